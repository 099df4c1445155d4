#pragma once

// What the contact editors share around their dialogs: the main data module, the transaction
// in use (the caller's, or a no-wait snapshot of the editor's own, so the retrying post can
// retry a row another workstation holds), the commit that rolls back and reports when it fails,
// and the dialogs that create lookup entries from the pick lists.

#include <QString>
#include <functional>
#include <memory>

class TFO_HauptdatenModulDM;
namespace db {
class EditorTransaction;
class FbTransaction;
}

namespace ferolt::contacts {

// Raises FeroltException without the main data module.
TFO_HauptdatenModulDM &editorMainModule();
std::unique_ptr<db::EditorTransaction> makeEditorTransaction(db::FbTransaction *borrowed);
// Commits an own transaction; false (rolled back, the error shown) when the commit fails.
bool commitEditor(db::EditorTransaction &transaction);

// The dialogs that create a lookup entry from a pick list ("-n-", -1), which the master-data dialogs
// install: the new entry's ID, below 1 when nothing was created. Until then a pick of "-n-" acts as
// a cancelled dialog.
struct LookupEntryDialogs
{
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> AnredeNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> TitelNeuAnlegen;
    std::function<int(db::FbTransaction *, int Art)> BriefanredeNeuAnlegen;
    std::function<int(db::FbTransaction *, const QString &Vorgabe)> LandNeuAnlegen;
    // The new entries of the contact editor's numeric lists.
    std::function<int(db::FbTransaction *, int NummernKreisArt)> NummernKreisNeuAnlegen;
    std::function<int(db::FbTransaction *)> UmsatzsteuerbefreiungNeuAnlegen;
    std::function<int(db::FbTransaction *, int Preistyp)> PreislisteNeu;
};
LookupEntryDialogs &lookupEntryDialogs();

} // namespace ferolt::contacts
