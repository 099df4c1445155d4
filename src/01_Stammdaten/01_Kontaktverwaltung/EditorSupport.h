#pragma once

// What the contact editors share around their dialogs: the main data module, the transaction
// in use (the caller's, or a no-wait snapshot of the editor's own, so the retrying post can
// retry a row another workstation holds), the commit that rolls back and reports when it fails,
// and the record lock decision.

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

// The result "Abbrechen" closes an editor with (the close box gives QDialog::Rejected).
inline constexpr int AbbrechenErgebnis = 2;

enum class EditorLock { Held, ReadOnly, Refused };
// A read-only caller's transaction opens read-only without a test. Otherwise the record lock
// test: held (released by the scope), opened read-only when the user chose so, else refused (the
// choice "Nicht öffnen" and a dialog closed without a choice alike).
EditorLock takeEditorLock(db::FbTransaction *transaction, const QString &table, int id, bool offerReadOnly,
                          db::RecordLockScope &lock);

} // namespace ferolt::contacts
