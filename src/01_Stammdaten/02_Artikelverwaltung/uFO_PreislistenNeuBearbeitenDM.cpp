/*
 * Creates and edits price lists through the shared lookup-row routines. Each entry point checks
 * its right first, prepares a data module and passes a lambda that builds the window once it is
 * needed. check() then decides whether the label is acceptable. The module lives on the stack of
 * the entry point, so window and row work must be over when the routine returns.
 */
#include "uFO_PreislistenNeuBearbeitenDM.h"

#include "uFO_PreislistenNeuBearbeiten01.h"

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"

namespace ferolt::products {

namespace {
// Used for new and existing lists alike: table, key column, error text and the list refresh come
// from here.
const LookupRowKind Preislisten{QStringLiteral("SUP_PRICELISTS"), QStringLiteral("SUP_PRICELISTS_PRIMARYKEY"),
                                QStringLiteral("PreislistenNeu"), QStringLiteral("PreislistenBearbeiten"),
                                QStringLiteral("Fehler beim Speichern der Preisliste aufgetreten. [%s]"),
                                ksdaPreislistenAktualisieren};
}

TFO_PreislistenNeuBearbeitenDM::TFO_PreislistenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LookupRowModule(Preislisten, Transaktion)
{
}

// Returns the name of the faulty field, or an empty string when the row may be saved. A label of
// blanks trims to nothing and is refused without asking the database; otherwise it is tested
// together with its price type and the row's own id.
QString TFO_PreislistenNeuBearbeitenDM::check()
{
    db::FbQuery &q = row();
    const QString name = q.field(QStringLiteral("LABEL")).asString().trimmed();
    if (name.isEmpty()
        || !IstPreislisteEindeutig(transaction(), q.field(QStringLiteral("PRICETYPE")).asInteger(), rowId(), name)) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_PRICELISTS.LABEL"));
        return QStringLiteral("LABEL");
    }
    return {};
}

std::int32_t PreislisteNeu(db::FbTransaction *Transaktion, std::uint8_t Preistyp, const QString &Bezeichnung)
{
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_PreislistenNeuBearbeitenDM dm(Transaktion);
    // Must be set before the window is built, which offers the type choice only when none was
    // given.
    dm.pub_UebergebenerPreistyp = TProduktPreistyp(Preistyp);
    dm.priv_UebergebeneBezeichnungDerNeuenPreisliste = Bezeichnung;
    return runLookupRowNew(
        dm,
        [&](db::FbQuery &q) {
            // A blank name leaves the field untouched for the user to fill.
            if (!Bezeichnung.trimmed().isEmpty())
                q.field(QStringLiteral("LABEL")).setString(Bezeichnung);
            // Without a given type the row starts with 2, the sales list, and the user can still
            // switch it.
            q.field(QStringLiteral("PRICETYPE")).setInteger(Preistyp == pptKeineAngabe ? 2 : Preistyp);
            q.field(QStringLiteral("DEFAULT_LIST")).setInteger(0);
            q.field(QStringLiteral("IS_SYSTEM")).setInteger(0);
        },
        [&] { return std::make_unique<TFO_PreislistenNeuBearbeiten01>(dm); });
}

// Has to run before the contact editor uses this entry. It passes an empty label, so the name is
// left to the user.
void PreislistenEditorInstallieren()
{
    contacts::lookupEntryDialogs().PreislisteNeu = [](db::FbTransaction *t, int preistyp) {
        return PreislisteNeu(t, std::uint8_t(preistyp), QString());
    };
}

std::int32_t PreislisteBearbeiten(db::FbTransaction *Transaktion, std::int32_t PreislistenID)
{
    // Editing is a right of its own (the creation right does not cover it).
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_PreislistenNeuBearbeitenDM dm(Transaktion);
    // Set before the window is built, because its constructor locks the price type in edit mode.
    dm.pub_Bearbeitungsmodus = true;
    return runLookupRowEdit(dm, PreislistenID, [&] { return std::make_unique<TFO_PreislistenNeuBearbeiten01>(dm); });
}

} // namespace ferolt::products
