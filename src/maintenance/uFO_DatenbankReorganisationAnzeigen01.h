#pragma once

// The reorganisation of the active company database: a backup-and-restore cycle that rebuilds it,
// then every record lock removed and the generators set to the highest keys. One run per dialog.

#include "platform/ui/FormBase.h"

#include <QObject>
#include <cstdint>
#include <memory>

class QAction;
class QLabel;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class FeroltButton;
}

class TFO_DatenbankReorganisationAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_DatenbankReorganisationAnzeigenDM(QObject *parent = nullptr);
    ~TFO_DatenbankReorganisationAnzeigenDM() override;

    std::unique_ptr<db::FbTransaction> IB_TransactionDatenbankReorganisation;
    std::unique_ptr<db::FbQuery> IBOQueryDatenbankReorganisation;
};

class TFO_DatenbankReorganisationAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_DatenbankReorganisationAnzeigen01(QWidget *parent = nullptr);
    ~TFO_DatenbankReorganisationAnzeigen01() override;

    void ActionRegorganisationDurchfuehrenExecute();
    void ActionSchliessenExecute();

    QLabel *RzLabelAktuellerVorgang = nullptr;
    QAction *ActionRegorganisationDurchfuehren = nullptr;
    QAction *ActionSchliessen = nullptr;
    ferolt::ui::FeroltButton *AdvGlassButtonFerolt1 = nullptr;
    ferolt::ui::FeroltButton *AdvGlassButtonFeroltSchliessen = nullptr;
    ferolt::ui::BalloonHint *JvBalloonHintInfo = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void vorgangAnzeigen(const QString &schritt);
};

// 1 when the dialog closed with "Schließen", else 2.
int DatenbankReorganisationAnzeigen();
