#pragma once

// The modal choice of one text variable to insert into a rich text: the active variables of
// the catalogue, one tab per kind offered, grouped by category.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class TGridActionsBereitstellen;
namespace db { class FbQuery; class FbTransaction; }
namespace grid { class DatasetModel; class GridControl; class GridView; }

namespace ferolt::reporting {

class TFO_TextvariablenAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_TextvariablenAuswahlAnzeigenDM(QObject *parent = nullptr);
    ~TFO_TextvariablenAuswahlAnzeigenDM() override;

    // Only the rows of that kind when > 0; every active row otherwise.
    void pub_DatenFiltern(int Art);

    std::unique_ptr<db::FbTransaction> IB_TransactionReadOnly;
    std::unique_ptr<db::FbQuery> IBOQueryTextvariablen;
    TVerfuegbareTextvariablen pub_VerfuegbareTextvariablen;
};

class TFO_TextvariablenAuswahlAnzeigen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_TextvariablenAuswahlAnzeigen01(TFO_TextvariablenAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_TextvariablenAuswahlAnzeigen01() override;

    QTabWidget *RzPageControlTextvariablen = nullptr;
    grid::GridControl *cxGridTextvariablen = nullptr;
    grid::GridView *AktuellerView = nullptr;
    QLabel *titel = nullptr;
    QPushButton *ButtonUebernehmen = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

    // Sets up the grid as the window opens (called by its first show).
    void anzeigen();
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void seiteGewechselt(int seite);
    void titelSetzen();
    void uebernehmenAktualisieren();
    void filterMitPlatzhaltern();

    TFO_TextvariablenAuswahlAnzeigenDM &m_dm;
    grid::DatasetModel *m_model = nullptr;
    QMenu *m_popup = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    bool priv_FormularWirdAngezeigt = false;
    bool m_angezeigt = false;
    bool m_filterSetzen = false;
};

// Fills the record with the chosen variable and returns its ID; -2 when cancelled (the record
// stays as it was).
int TextvariableAuswaehlen(TTextvariable &Textvariable, TVerfuegbareTextvariablen Arten, QWidget *owner = nullptr);

} // namespace ferolt::reporting
