/*
 * Opens and closes the frame around a text block window: test the right, obtain the transaction,
 * run the window, then settle its row. The caller holds the transaction and savepoint scopes and
 * passes them to the closing step.
 */
#include "TextbausteinEditorScopes.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QDialog>

namespace ferolt::reporting {

bool textbausteinRecht(const QString &recht)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    // With no rights function installed the right counts as not granted.
    if (erteilt && erteilt(recht))
        return true;
    MeldungFehlendeRechte();
    return false;
}

std::unique_ptr<db::EditorTransaction> textbausteinTransaktion(db::FbTransaction *borrowed)
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    auto t = std::make_unique<db::EditorTransaction>(&m->IB_ConnectionMain, borrowed);
    // own is null when a borrowed transaction is in use, so the caller's options are never changed
    // here.
    if (db::FbTransaction *own = t->own()) {
        db::TransactionOptions o = own->options();
        o.wait = false;
        own->setOptions(o);
    }
    return t;
}

bool textbausteinAbschliessen(int modalErgebnis, db::DataSet &Zeile, db::EditorTransaction &Transaktion,
                              db::SavepointScope &Savepoint, bool Schreibschutz)
{
    // Read-only wins over OK: such a window commits nothing.
    if (modalErgebnis != QDialog::Accepted || Schreibschutz) {
        if (Zeile.isEditing())
            Zeile.cancel();
        return false;
    }
    try {
        Transaktion.commitOwn();
    } catch (const db::DbError &e) {
        // A failing rollback is swallowed so that it cannot replace the commit error reported
        // below.
        try {
            Transaktion.rollbackOwn();
        } catch (const db::DbError &) {
            // The failed commit's message is the one the user needs.
        }
        MeldungFehler(e.message());
        return false;
    }
    // Reached only after the commit went through; keeping the savepoint earlier would stop its
    // scope from undoing the changes after a failed commit.
    Savepoint.keep();
    return true;
}

} // namespace ferolt::reporting
