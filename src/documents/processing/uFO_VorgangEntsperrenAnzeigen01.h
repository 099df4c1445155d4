#pragma once

// Lifting the lock that an output put on invoices, credit notes and purchase orders: the user
// ticks the option and gives a reason, which goes into each document's history.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace db { class FbTransaction; }
namespace ferolt::ui { class BalloonHint; }

namespace ferolt::processing {

struct TFO_VorgangEntsperrenAnzeigenDM;

class TFO_VorgangEntsperrenAnzeigen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_VorgangEntsperrenAnzeigen01(TFO_VorgangEntsperrenAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_VorgangEntsperrenAnzeigen01() override;

    void done(int result) override;

    QCheckBox *cxCheckBoxEntsperren = nullptr;
    QLabel *cxLabelGrund = nullptr;
    QPlainTextEdit *cxMemoGrund = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    QAction *ActionSpeichern = nullptr;
    QAction *ActionAbbrechen = nullptr;
    ui::BalloonHint *BalloonHint1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void aktionenAktualisieren();
    void entsperren();
    TFO_VorgangEntsperrenAnzeigenDM &m_dm;
};

// Shows the dialog for the listed documents (all of one type): 1 after "Speichern", 2 otherwise.
// With a transaction the work stays in it (inside a savepoint); without one the dialog commits
// its own.
int VorgaengeEntsperren(db::FbTransaction *Transaktion, const TEntsperrungsListe &Liste);

} // namespace ferolt::processing
