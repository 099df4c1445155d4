#pragma once

// What the contact editors share around their dialogs: the main data module, the transaction
// in use (the caller's, or a no-wait snapshot of the editor's own, so the retrying post can
// retry a row another workstation holds), the commit that rolls back and reports when it fails,
// the record lock decision, and the closing protocol of the window.

#include <QString>
#include <functional>
#include <memory>

class TFO_HauptdatenModulDM;
namespace db {
class EditorTransaction;
class FbTransaction;
class RecordLockScope;
}

namespace ferolt::contacts {

// Raises FeroltException without the main data module.
TFO_HauptdatenModulDM &editorMainModule();
std::unique_ptr<db::EditorTransaction> makeEditorTransaction(db::FbTransaction *borrowed);
// Commits an own transaction; false (rolled back, the error shown) when the commit fails.
bool commitEditor(db::EditorTransaction &transaction);

// The dialogs that create a lookup entry from a pick list ("-n-"), which the master-data dialogs
// install: the new entry's ID, below 1 when nothing was created. Until then a pick of "-n-" acts as
// a cancelled dialog.
struct LookupEntryDialogs
{
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> AnredeNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> TitelNeuAnlegen;
    std::function<int(db::FbTransaction *, int Art)> BriefanredeNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> LandNeuAnlegen;
};
LookupEntryDialogs &lookupEntryDialogs();

// The result "Abbrechen" closes an editor with (the close box gives QDialog::Rejected).
inline constexpr int AbbrechenErgebnis = 2;

enum class EditorLock { Held, ReadOnly, Refused };
// A read-only caller's transaction opens read-only without a test. Otherwise the record lock
// test: held (released by the scope), opened read-only when the user chose so, else refused (the
// choice "Nicht öffnen" and a dialog closed without a choice alike).
EditorLock takeEditorLock(db::FbTransaction *transaction, const QString &table, int id, bool offerReadOnly,
                          db::RecordLockScope &lock);

// "Speichern" (Accepted) closes when validate passes; the close box (Rejected) with changes asks
// whether to save them; anything else closes. The result to close with, or -1 to stay open.
int editorClosingDecision(int requested, bool changed, const std::function<bool()> &validate);

} // namespace ferolt::contacts
