#pragma once

// The cancellation dialog of the kinds that are cancelled, not deleted (invoices, purchase
// orders): a ticked box and a reason, written into every listed document that is not held
// elsewhere. The kinds differ by a row of traits; their class names are thin subclasses.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"

#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
#include <QList>
#include <QPair>
class QPlainTextEdit;
class QPushButton;
namespace db { class FbTransaction; }

namespace ferolt::documenteditors {

struct DocumentCancellationTraits
{
    QString objectName;    // "FO_RechnungStornierenAnzeigen01"
    QString caption;       // "Rechnung stornieren"
    QString checkText;     // "Die Rechnung soll storniert werden."
    QString hint;          // a framed hint under the reason (rich text), none when empty
    QString table;         // "MOV_INVOICES"
    QString stateColumn;   // "INVOICE_STATE", set to 1 with the cancellation
    QString savepoint;     // "RechnungStornierenAnzeigen"
    int historyKind = -1;  // the kind whose history gets a cancellation entry; -1 none
    int height = 375;
};

class DocumentCancellationDialog : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    // Checked and reason start from the first document read.
    DocumentCancellationDialog(const DocumentCancellationTraits &Traits, bool Storniert, const QString &Grund, QWidget *parent = nullptr);

    QCheckBox *cxCheckBoxStorniert = nullptr;
    QPlainTextEdit *cxMemoStornierungsGrund = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

    void reject() override;
};

using MakeCancellationDialog = std::function<std::unique_ptr<DocumentCancellationDialog>(bool Storniert, const QString &Grund)>;

// The dialog for the listed documents in the caller's transaction (under the kind's savepoint;
// none: a snapshot of its own, committed on OK). Held and vanished documents are skipped; the
// others get EDITUSER, EDITDATE, CANCELLED -1, the reason and state 1 (and the history entry of
// the kind). 1 saved, 2 otherwise (everything of the dialog undone, also on an exception).
std::uint8_t documentCancellationShow(const DocumentCancellationTraits &Traits, const MakeCancellationDialog &makeDialog,
                                      db::FbTransaction *Transaktion, const TStornierungsListe &Liste);

class DocumentListFrame;

// "Stornieren" on a list page: the selected documents that may be cancelled (not output as pro
// forma, not cancelled, state 0, and the kind's own conditions) locked by the page, the dialog in
// the page's writing transaction, then the kind's step for every cancelled document under a
// savepoint of its own (invoices: payments go; purchase orders: receipts go). A document whose
// step fails is taken back; one commit at the end, an exception rolls everything back. The page's
// locks go on every path. True when the dialog saved.
struct DocumentCancellationRun
{
    const DocumentCancellationTraits *traits = nullptr;
    MakeCancellationDialog makeDialog;
    QString numberField;
    QString question;                          // asked first (Yes goes on)
    QList<QPair<QString, int>> alsoRequired;   // further column values a candidate has
    QString heldMessage;                       // the only candidate is held elsewhere
    QString oneConflict, manyConflicts;        // "%1": the count
    QString oneStepLock, manyStepLocks;        // the step found something held (254)
    QString stepError;                         // any other failure of a step (once)
    QString stepSavepoint;
    std::function<std::uint8_t(db::FbTransaction *, std::int32_t)> afterCancelled;
};
bool documentCancellationRun(DocumentListFrame &page, const DocumentCancellationRun &run);

} // namespace ferolt::documenteditors
