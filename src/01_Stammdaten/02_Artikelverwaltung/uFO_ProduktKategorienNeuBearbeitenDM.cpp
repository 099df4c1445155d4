/*
 * Creates and edits product categories through the shared lookup-row routines. Each entry point
 * checks its right, prepares the data module on its own stack and passes a lambda that builds the
 * window. check() guards the German name before saving.
 */
#include "uFO_ProduktKategorienNeuBearbeitenDM.h"

#include "uFO_ProduktKategorienNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"

namespace ferolt::products {

namespace {
// Used for new and existing categories alike, so both work on the same table, key and error text.
const LookupRowKind Kategorien{QStringLiteral("SUP_PRODUCT_CATEGORIES"), QStringLiteral("SUP_PROD_CAT_PRIMARYKEY"),
                               QStringLiteral("ProduktKategorienNeu"), QStringLiteral("ProduktKategorienBearbeiten"),
                               QStringLiteral("Fehler beim Speichern der Kategorie aufgetreten. [%s]"),
                               ksdaProduktKategorienAktualisieren};
}

TFO_ProduktKategorienNeuBearbeitenDM::TFO_ProduktKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LookupRowModule(Kategorien, Transaktion)
{
}

// Returns the faulty field, or an empty string when the row is fine. Only the German name is
// tested: a blank one is refused without a query, while names in other languages may stay empty or
// repeat.
QString TFO_ProduktKategorienNeuBearbeitenDM::check()
{
    const QString name = row().field(QStringLiteral("LABEL_L01")).asString().trimmed();
    if (name.isEmpty() || !IstProduktKategorieEindeutig(transaction(), rowId(), name, 1)) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_PRODUCT_CATEGORIES.LABEL_L01"));
        return QStringLiteral("LABEL_L01");
    }
    return {};
}

std::int32_t ProduktKategorieNeu(db::FbTransaction *Transaktion, const QString &Bezeichnung)
{
    // The right is tested before the module exists, so a refusal touches no row.
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_ProduktKategorienNeuBearbeitenDM dm(Transaktion);
    dm.pub_UebergebenBezeichnungDerNeuenKategorie = Bezeichnung;
    return runLookupRowNew(
        dm,
        [&](db::FbQuery &q) {
            // A blank name leaves the field unset for the user to fill; any other text is taken
            // over as passed.
            if (!Bezeichnung.trimmed().isEmpty())
                q.field(QStringLiteral("LABEL_L01")).setString(Bezeichnung);
            // A new category starts as an ordinary one; setting the flag in the window leads to
            // the question about an existing default.
            q.field(QStringLiteral("DEFAULT_CATEGORY")).setInteger(0);
        },
        [&] { return std::make_unique<TFO_ProduktKategorienNeuBearbeiten01>(dm); });
}

std::int32_t ProduktKategorieBearbeiten(db::FbTransaction *Transaktion, std::int32_t KategorieID)
{
    // Editing is a right of its own (the creation right does not cover it).
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    // Declared here so that it outlives the window, which the lambda builds with a reference to
    // it.
    TFO_ProduktKategorienNeuBearbeitenDM dm(Transaktion);
    return runLookupRowEdit(dm, KategorieID, [&] { return std::make_unique<TFO_ProduktKategorienNeuBearbeiten01>(dm); });
}

} // namespace ferolt::products
