// Bringing calculated sales prices up to date: recalculating stored calculations into their
// calculation and sales price rows, and finding what a changed purchase price feeds.

#include "uUN_Preiskalkulation.h"
#include "uUN_Preise.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"


namespace ferolt::products {

namespace {

// Thema and Vorbereiten title the progress window in both recalculation methods, while Zweiter is
// the shared second paragraph of the two notices shown before a run.
const QString Thema = QStringLiteral("Kalkulierte VK-Preise neu berechnen");
const QString Vorbereiten = QStringLiteral("vorbereiten...");
const QString Zweiter = QStringLiteral("Das Programm wird versuchen, die betroffenen VK-Preise neu zu berechnen. Bitte überprüfen Sie "
                                       "anschließend das Ergebnis und passen Sie die einzelnen Kalkulationen bei Bedarf an.");

// Ends the progress window on every path when this run started it.
struct EigeneFortschrittsAnzeige
{
    // Stays false when another run already shows the window or the caller only wants updates, so
    // that a nested recalculation doesn't close a window it didn't open.
    bool eigene = false;
    ~EigeneFortschrittsAnzeige()
    {
        if (eigene)
            FortschrittsAnzeigeBeenden();
    }
};

// The calculations of the product whose PARTS name the cheapest or the average purchase price:
// they hold no, or only the then-cheapest, reference, and every purchase price of the product
// can change them.
void KalkulationenMitMinimumOderDurchschnitt(db::FbTransaction *t, std::int32_t ProduktID, TDatensatzIDs &VKPreisIDs)
{
    // PARTS is matched as text in the loop, so the query narrows only by product and reads each of
    // its calculations.
    TempCursor c = detail::openCursor(t,
                                      {QStringLiteral("select PRICEID, PARTS"), QStringLiteral("from BAS_PRODUCT_PRICE_CALCULATIONS"),
                                       QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID)")},
                                      {{"PRODUCTID", ProduktID}});
    for (; !c->eof(); c->next()) {
        const QString parts = c->field(QStringLiteral("PARTS")).asString();
        // A substring test without regard to case, so longer component names that contain one of
        // the two match as well. addUnique keeps a price ID that the caller has already collected
        // from appearing twice.
        if (parts.contains(QLatin1String("PREIS_MIN"), Qt::CaseInsensitive)
            || parts.contains(QLatin1String("PREIS_DSCHNITT"), Qt::CaseInsensitive))
            detail::addUnique(VKPreisIDs, c->field(QStringLiteral("PRICEID")).asInteger());
    }
}

} // namespace

// Needs an evaluated FAktuelleKalkulation and all three queries standing on its rows, as the loop
// in KalkulierteVKPreiseNeuBerechnen leaves them. The calculation row is posted first, and when
// that fails the sales price row isn't touched.
bool TVKPreisKalkulationen::ErgebnisseSchreiben(const QString &Land)
{
    const TVKPreisKalkulation &k = FAktuelleKalkulation;
    db::FbQuery &kalk = *FIBOQueryKalkulation;
    kalk.edit();
    // The calculation row takes the EW amounts, while the sales price row further down takes the
    // FW amounts of the same evaluation.
    kalk.field(QStringLiteral("CALCULATEDPRICE")).setDouble(k.VKPreisNeuEW);
    // A negative profit is a result too; null only when none can be determined.
    kalk.field(QStringLiteral("CALCULATEDPROFIT")).setValue(FRohertragErmittelt ? QVariant(k.RohertragNeuEW) : QVariant());
    kalk.field(QStringLiteral("EXCHANGERATE")).setDouble(k.Wechselkurs);
    // The formula is assigned only when its text differs from the stored one.
    if (kalk.field(QStringLiteral("FORMULA")).asString() != k.Formel)
        kalk.field(QStringLiteral("FORMULA")).setString(k.Formel);
    // After a failed post the pending edit is dropped, so that the caller's loop doesn't move to
    // the next calculation with this row still in edit mode.
    if (DatensatzPostenMitWiederholung(&kalk, MeldungPreiskalkulationSpeichern, true) != 0) {
        kalk.cancel();
        return false;
    }
    const db::Field &code = FIBOQueryProduktdaten->field(QStringLiteral("VATCODE"));
    // A product without a VAT code counts as 0 percent, which makes net and gross equal.
    const double satz = code.isNull() ? 0.0 : detail::vatRate(FTransaktion, code.asInteger(), Land);
    db::FbQuery &preis = *FIBOQueryAktuellerPreis;
    preis.edit();
    companycontext::stampAudit(preis, false);
    // The price kind says which of the two amounts was calculated, and the other is derived from
    // it. At 19 percent a gross 119 gives 119 / 119 * 100 = 100 net, and a net 100 gives 119 / 100
    // * 100 = 119 gross.
    if (k.Preisart == paBrutto) {
        preis.field(QStringLiteral("PRICE_GROSS")).setDouble(k.VKPreisNeuFW);
        preis.field(QStringLiteral("PRICE_NET")).setDouble(k.VKPreisNeuFW / (100.0 + satz) * 100.0);
    } else {
        preis.field(QStringLiteral("PRICE_NET")).setDouble(k.VKPreisNeuFW);
        preis.field(QStringLiteral("PRICE_GROSS")).setDouble((100.0 + satz) / 100.0 * k.VKPreisNeuFW);
    }
    preis.field(QStringLiteral("PROFIT")).setDouble(k.RohertragNeuFW);
    if (DatensatzPostenMitWiederholung(&preis, MeldungPreiseSpeichern, true) != 0) {
        preis.cancel();
        return false;
    }
    // Reached only after both posts succeeded, so the list names just products whose price row was
    // really written, each once however many of its prices changed.
    detail::addUnique(FProduktIDsDerNeuKalkuliertenVKPreise, k.ProduktID);
    return true;
}

// For each selected calculation the price and product rows are opened, the product is locked, and
// the calculation is loaded, evaluated and written. A row whose price or product is missing, or
// whose formula gives no result, is passed over and the run still returns 0. Ending with 253 or
// 254 leaves the rows already written as they are, since nothing here commits or rolls back.
std::uint8_t TVKPreisKalkulationen::KalkulierteVKPreiseNeuBerechnen(std::int32_t PreisID, std::int32_t ProduktID,
                                                                   bool FortschrittAnzeigen)
{
    // Basic settings and VAT rates are fetched on this transaction only when the configuration
    // hasn't been loaded yet; without a global object the step is skipped.
    TKonfiguration *konfiguration = Global() ? Global()->glKonfiguration.get() : nullptr;
    if (konfiguration && !konfiguration->KonfigurationGeladen()) {
        if (konfiguration->GrundEinstellungen())
            konfiguration->GrundEinstellungen()->GrundEinstellungenAusDatenbankHolen(FTransaktion);
        if (konfiguration->MehrwertSteuerSaetze())
            konfiguration->MehrwertSteuerSaetze()->MehrwertSteuerSaetzeAusDatenbankHolen(FTransaktion);
    }
    const QString land = detail::companyCountry(FTransaktion);

    if (PreisID > 0)
        KalkulationOeffnen(PreisID);
    else
        KalkulationenAuswaehlen(ProduktID);
    db::FbQuery &kalk = *FIBOQueryKalkulation;

    EigeneFortschrittsAnzeige fortschritt;
    // Comes after the selection because the record count is the window's maximum. A window that is
    // already open is reused and left open at the end.
    if (FortschrittAnzeigen && !FortschrittsAnzeigeFenster()) {
        FortschrittsAnzeigeStarten(Thema, Vorbereiten, true, double(kalk.recordCount()), false);
        fortschritt.eigene = true;
    }
    if (kalk.isEmpty())
        return 0;

    TFO_HauptdatenModulDM &dm = detail::dm();
    const QString produkte = QStringLiteral("BAS_PRODUCTS");
    int zaehler = 0;
    for (kalk.first(); !kalk.eof(); kalk.next()) {
        db::FbQuery &preis = *FIBOQueryAktuellerPreis;
        // The price query keeps its statement and is closed, given the new ID and reopened for
        // each calculation, so later steps find the matching row in FIBOQueryAktuellerPreis.
        preis.close();
        preis.param(QStringLiteral("ID")).setInteger(kalk.field(QStringLiteral("PRICEID")).asInteger());
        preis.open();
        if (preis.isEmpty())
            continue;
        // Tested before the product is locked or anything is written, so a cancel takes effect
        // between two calculations and never halfway through one.
        if (FortschrittAnzeigen && FortschrittAbgebrochen)
            return 253;
        db::FbQuery &produkt = *FIBOQueryProduktdaten;
        produkt.close();
        const std::int32_t produktID = kalk.field(QStringLiteral("PRODUCTID")).asInteger();
        produkt.param(QStringLiteral("ID")).setInteger(produktID);
        produkt.open();
        // Read before the test for a missing product, so that the progress display also counts a
        // calculation whose product is gone, then with an empty number.
        const QString nummer = produkt.isEmpty() ? QString() : produkt.field(QStringLiteral("PRODUCTNO")).asString();
        if (FortschrittAnzeigen)
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Kalkulierte VK-Preise für Produkt Nr. %1 neu berechnen").arg(nummer), true,
                                             ++zaehler);
        if (produkt.isEmpty())
            continue;
        // Declared inside the loop body, so a lock it holds belongs to one calculation and doesn't
        // pile up over a run through many products.
        db::RecordLockScope sperre;
        if (produktID != ProduktID) {
            if (dm.DatenSatzInBearbeitung(FTransaktion, produkte, produktID, false, false) != 0) {
                // Price kind 0 is shown with its gross amount, any other with its net amount. The
                // figure is the stored price, as nothing has been recalculated yet for this row.
                const bool brutto = kalk.field(QStringLiteral("PRICEKIND")).asInteger() == 0;
                const double betrag = preis.field(brutto ? QStringLiteral("PRICE_GROSS") : QStringLiteral("PRICE_NET")).asDouble();
                MeldungWarnung(QStringLiteral("Die zu aktualisierende Kalkulation zum VK-Preis i.H.v. %1 des Produkts Nr. %2 wird derzeit "
                                              "von einem anderen Benutzer bearbeitet.")
                                   .arg(detail::amountText(betrag, false), nummer)
                               + QStringLiteral("\n\r\n\r")
                               + dm.BenutzerDatensatzSperrung().BenutzerInformationenZuSperreHolen(produktID, produkte).trimmed()
                               + QStringLiteral("\n\r\n\r")
                               + QStringLiteral("Die Kalkulationen dieses Produkts werden nicht automatisch angepasst. Bitte prüfen Sie "
                                                "diese anschließend manuell."));
                return 254;
            }
            // The release is registered only after the lock was obtained. The lambda copies the ID
            // and the table name because it runs later than this block.
            sperre.hold([produktID, produkte] { detail::dm().LoescheSperrDatensatz(produkte, produktID); });
        }
        // The reset comes before the load, so that no value of the previous calculation carries
        // over into this one.
        AktuelleKalkulationInitialisieren();
        AktuelleKalkulationLaden();
        // Evaluated without messages, because a dialog for each faulty formula would stop a long
        // run. Any code other than 0 leaves both rows unchanged.
        if (AktuelleKalkulationDurchfuehren(false) == 0)
            ErgebnisseSchreiben(land);
    }
    return 0;
}

// For each purchase price the sales prices that depend on it are collected, reduced to distinct
// IDs and recalculated one by one. A deletion (ekpaetPreisLoeschung) collects them too but
// recalculates nothing. The log is emptied at the start and, with dialogs on, shown at the end
// even when the run stopped early.
std::uint8_t TVKPreisKalkulationen::KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(
    const TDatensatzIDs &EKPreisIDs, TEKPreisAenderungsTyp EKPreisAenderungsTyp, bool DialogeAnzeigen,
    bool FortschrittsAnzeigeVerwenden, bool FortschrittsAnzeigeNurAktualisieren)
{
    if (EKPreisIDs.empty())
        return 255;
    KalkulationsLogZuruecksetzen();
    EigeneFortschrittsAnzeige fortschritt;
    // When the caller only wants updates, its own window is used and neither started nor ended
    // here.
    if (FortschrittsAnzeigeVerwenden && !FortschrittsAnzeigeNurAktualisieren) {
        FortschrittsAnzeigeStarten(Thema, Vorbereiten, true, double(EKPreisIDs.size()), false);
        fortschritt.eigene = true;
    }
    const bool neuBerechnen = EKPreisAenderungsTyp == ekpaetPreisAenderung || EKPreisAenderungsTyp == ekpaetWaehrungAenderung;
    // Collected over the whole call: the editors read it once afterwards for the history.
    if (neuBerechnen)
        FProduktIDsDerNeuKalkuliertenVKPreise.clear();
    std::uint8_t ergebnis = 0;
    bool hinweisGezeigt = false;
    int position = 0;
    for (const std::int32_t ekPreisID : EKPreisIDs) {
        ++position;
        TDatensatzIDs vkPreise;
        KalkulationenZuEKPreisIDErmitteln(FTransaktion, ekPreisID, vkPreise, true);
        const std::int32_t produktID =
            FeldwertLesenAlsInteger(FTransaktion, QStringLiteral("PRODUCTID"), QStringLiteral("BAS_PRODUCTS_PRICES"),
                                   QStringLiteral("ID = %1").arg(ekPreisID));
        // Only a recalculation needs these extra prices, and the lookup needs a product, so a
        // purchase price without a product ID adds none.
        if (neuBerechnen && produktID > 0)
            KalkulationenMitMinimumOderDurchschnitt(FTransaktion, produktID, vkPreise);
        // A calculation that names the purchase price in two net lines is listed twice, so 7, 7, 9
        // becomes 7, 9 and each price is recalculated once.
        TDatensatzIDs eindeutig;
        for (const std::int32_t id : vkPreise)
            detail::addUnique(eindeutig, id);
        if (!eindeutig.empty()) {
            // The notice appears once per call, before the first recalculation, however many
            // purchase prices are affected.
            if (DialogeAnzeigen && !hinweisGezeigt) {
                if (EKPreisAenderungsTyp == ekpaetPreisAenderung)
                    MeldungHinweis(QStringLiteral("Der geänderte EK-Preis wird in Kalkulationen der VK-Preise verwendet!") +
                                   QStringLiteral("\n\r\n\r") + Zweiter);
                else if (EKPreisAenderungsTyp == ekpaetWaehrungAenderung)
                    // Spelled right (the old text read "hat Auswrikungen").
                    MeldungHinweis(QStringLiteral("Die Währung der Produkt-Lieferant-Zuordnung hat sich geändert und hat Auswirkungen auf "
                                                  "EK-Preise, die in Kalkulationen der VK-Preise verwendet werden!") +
                                   QStringLiteral("\n\r\n\r") + Zweiter);
                hinweisGezeigt = true;
            }
            if (neuBerechnen) {
                for (const std::int32_t vkPreisID : eindeutig) {
                    // The purchase price's product is passed as the one the caller edits, so only
                    // calculations of other products are lock-tested. Progress is off because this
                    // method counts purchase prices in the window itself.
                    ergebnis = KalkulierteVKPreiseNeuBerechnen(vkPreisID, produktID, false);
                    // Leaves only the inner loop; the test after the progress update ends the
                    // outer one, and the code is kept as the return value.
                    if (ergebnis != 0)
                        break;
                }
            }
        }
        if (FortschrittsAnzeigeVerwenden)
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Verarbeiten des Datensatzes %1 von %2").arg(position).arg(EKPreisIDs.size()),
                                             true, position);
        // A cancel (253) or a product locked elsewhere (254, warned already) ends the run.
        if (ergebnis != 0)
            break;
    }
    if (DialogeAnzeigen) {
        // The progress window is hidden while the log is shown and brought back afterwards, which
        // also holds for a window the caller opened.
        if (FortschrittsAnzeigeVerwenden)
            FortschrittsAnzeigeVerbergen();
        KalkulationsLogAnzeigen();
        if (FortschrittsAnzeigeVerwenden)
            FortschrittsAnzeigeEinblenden();
    }
    return ergebnis;
}

} // namespace ferolt::products
