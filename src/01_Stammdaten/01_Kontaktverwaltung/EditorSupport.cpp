#include "EditorSupport.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DbError.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDialog>

namespace ferolt::contacts {

TFO_HauptdatenModulDM &editorMainModule()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return *m;
}

std::unique_ptr<db::EditorTransaction> makeEditorTransaction(db::FbTransaction *borrowed)
{
    auto t = std::make_unique<db::EditorTransaction>(&editorMainModule().IB_ConnectionMain, borrowed);
    if (db::FbTransaction *own = t->own()) {
        db::TransactionOptions o = own->options();
        o.wait = false;
        own->setOptions(o);
    }
    return t;
}

bool commitEditor(db::EditorTransaction &transaction)
{
    try {
        transaction.commitOwn();
        return true;
    } catch (const db::DbError &e) {
        try {
            transaction.rollbackOwn();
        } catch (const db::DbError &) {
            // The failed commit's message is the one the user needs.
        }
        MeldungFehler(e.message());
        return false;
    }
}

LookupEntryDialogs &lookupEntryDialogs()
{
    static LookupEntryDialogs dialogs;
    return dialogs;
}

} // namespace ferolt::contacts
