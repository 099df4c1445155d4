/*
 * Loads stored sales price calculations, fills each part of their formula with current purchase
 * prices or weights, evaluates the formula and works out price and gross profit in own and foreign
 * currency. Loading comes first: it sets the IDs and old values that the part lookup, the
 * evaluation and the log entries read from the one shared current calculation. Part values travel
 * as locale-formatted text, and an empty text means that no value was found. Differences between
 * old and new results, and references to missing prices, gather in a log shown on request. Dialogs
 * are reached through callbacks that may be unset.
 */
#include "uUN_Preiskalkulation.h"

#include "CalculationParts.h"
#include "ProductQueries.h"
#include "uUN_Kalkulation.h"
#include "uUN_Preise.h"
#include "uUN_ProduktVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/EditorScopes.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

#include <QRegularExpression>

namespace ferolt::products {

using detail::fromLocaleNumber;
using detail::localeNumber;

// One object for the whole program, created on the first call and returned by reference, so
// callbacks set on it are seen by every later caller. Neu and Bearbeiten are tested before use
// below; while they are unset, creating or editing is simply skipped.
VerkaufspreisKalkulationEditor &verkaufspreisKalkulationEditor()
{
    static VerkaufspreisKalkulationEditor editor;
    return editor;
}

KalkulationsLogFenster &kalkulationsLogFenster()
{
    static KalkulationsLogFenster fenster;
    return fenster;
}

namespace {

// Holds the select list without a from clause; both methods that open the calculation query append
// their own from and where. AktuelleKalkulationLaden reads its fields by these names, so a column
// dropped here breaks loading.
const QString Spalten = QStringLiteral(
    "select ID, PRICEID, PRODUCTID, PRICEKIND, PARTS, FORMULA, CALCULATEDPRICE, CALCULATEDPROFIT, EXCHANGERATE");
const QString Tabelle = QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS");

// Plain substring search that ignores case, so a short name such as NPREIS also matches inside
// NPREIS_AP.
bool enthaelt(const QString &text, const char *teil) { return text.contains(QLatin1String(teil), Qt::CaseInsensitive); }

} // namespace

// Builds a label and a bare number for a purchase price, with the discount taken off. The rate
// counts foreign units per own unit: a price of 100 at rate 2 with 10 % discount gives basis 50,
// Wert 45 and a foreign amount of 90 in brackets. Without valid product and price IDs both outputs
// stay empty.
void EKPreisAnzeigeErmitteln(db::FbTransaction *Transaktion, const TPreisZeile &PreisZeile, bool Netto, QString &AnzeigeWert,
                             QString &Wert)
{
    AnzeigeWert.clear();
    Wert.clear();
    if (PreisZeile.ProduktID <= 0 || PreisZeile.PreisID <= 0)
        return;
    // A failing rate or product lookup is not reported but leaves both texts empty. The
    // calculation later takes the empty Wert as a missing value and stops, instead of reckoning
    // with a wrong price.
    try {
        const double kurs = PreisZeile.Waehrung > 0 ? detail::rateOf(PreisZeile.Waehrung) : 1.0;
        QString text;
        HoleProduktBezeichnung(Transaktion, PreisZeile.ProduktID, true, false, false, text);
        if (!text.isEmpty())
            text += QStringLiteral("; ");
        text += Netto ? QStringLiteral("EK-Preis netto") : QStringLiteral("EK-Preis brutto");
        const double preis = Netto ? PreisZeile.PreisNetto : PreisZeile.PreisBrutto;
        const double basis = kurs != 1.0 ? preis / kurs : preis;
        double wert = basis, eigen = preis;
        if (PreisZeile.Rabatt > 0.0) {
            text += QStringLiteral(" rabattiert (%1 %2)").arg(localeNumber(PreisZeile.Rabatt), QStringLiteral("%"));
            wert = (100.0 - PreisZeile.Rabatt) / 100.0 * basis;
            eigen = (100.0 - PreisZeile.Rabatt) / 100.0 * preis;
        }
        text += QStringLiteral(": ") + detail::amountText(wert);
        // The foreign amount is added only if the rate differs from 1; otherwise it would repeat
        // the same figure.
        if (kurs != 1.0)
            text += QStringLiteral(" (") + detail::amountTextInCurrency(eigen, PreisZeile.Waehrung) + QLatin1Char(')');
        Wert = localeNumber(wert);
        AnzeigeWert = text;
    } catch (const std::exception &) {
        AnzeigeWert.clear();
        Wert.clear();
    }
}

// Variant for the cheapest and the average price, where the label names no product. The discount
// appears only in the label and the amount is not reduced by it here. Exceptions from the rate
// lookup reach the caller, unlike in EKPreisAnzeigeErmitteln.
void EKPreisAnzeigeOhneProduktErmitteln(const TPreisZeile &PreisZeile, bool Netto, QString &AnzeigeWert, QString &Wert)
{
    AnzeigeWert.clear();
    Wert.clear();
    const double kurs = PreisZeile.Waehrung > 0 ? detail::rateOf(PreisZeile.Waehrung) : 1.0;
    QString text = Netto ? QStringLiteral("EK-Preis netto") : QStringLiteral("EK-Preis brutto");
    const double preis = Netto ? PreisZeile.PreisNetto : PreisZeile.PreisBrutto;
    const double wert = kurs != 1.0 ? preis / kurs : preis;
    if (PreisZeile.Rabatt > 0.0)
        text += QStringLiteral(" rabattiert (%1 %2)").arg(localeNumber(PreisZeile.Rabatt), QStringLiteral("%"));
    text += QStringLiteral(": ") + detail::amountText(wert);
    if (kurs != 1.0)
        text += QStringLiteral(" (") + detail::amountTextInCurrency(preis, PreisZeile.Waehrung) + QLatin1Char(')');
    Wert = localeNumber(wert);
    AnzeigeWert = text;
}

// Finds the sales prices whose calculation refers to a given purchase price. The reference sits
// inside the PARTS text, so the rows are read one by one and the text is taken apart here. With
// VorherLeeren false the hits are appended, and the result is then also true if the list already
// held entries.
bool KalkulationenZuEKPreisIDErmitteln(db::FbTransaction *Transaktion, std::int32_t EKPreisID, TDatensatzIDs &VKPreisIDs,
                                       bool VorherLeeren)
{
    if (VorherLeeren)
        VKPreisIDs.clear();
    TempCursor c = detail::openCursor(Transaktion, {QStringLiteral("select PRICEID, PARTS"), QStringLiteral("from BAS_PRODUCT_PRICE_CALCULATIONS"),
                                                    QStringLiteral("where ID > 0")});
    for (; !c->eof(); c->next()) {
        const QString parts = c->field(QStringLiteral("PARTS")).asString();
        for (const QString &z : partsLines(parts)) {
            if (!enthaelt(z, "NPREIS_"))
                continue;
            const QStringList felder = z.split(QLatin1Char('|'));
            // The third field between the bars is the referenced price ID: a line with 4711 there
            // matches EKPreisID 4711. Lines with fewer fields are skipped, and text that is no
            // number becomes -1, which matches no positive ID. A calculation with two matching
            // lines adds its PRICEID twice.
            if (felder.size() >= 3 && detail::intOr(felder.at(2), -1) == EKPreisID)
                VKPreisIDs.push_back(c->field(QStringLiteral("PRICEID")).asInteger());
        }
    }
    return !VKPreisIDs.empty();
}

// Connection and transaction both come from the company context, and the three queries share them.
// The product and price queries get their fixed SQL here and later only change the ID parameter,
// while the calculation query has its SQL rewritten on each opening.
TVKPreisKalkulationen::TVKPreisKalkulationen(db::FbTransaction *Transaktion)
{
    const companycontext::CompanyDatabase d = companycontext::require(Transaktion);
    FTransaktion = d.transaction;
    FIBOQueryKalkulation = std::make_unique<db::FbQuery>(d.connection, d.transaction);
    FIBOQueryKalkulation->setLive(true);
    FIBOQueryKalkulation->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRICE_CALCS_PRIMARYKEY")});
    FIBOQueryProduktdaten = std::make_unique<db::FbQuery>(d.connection, d.transaction);
    FIBOQueryProduktdaten->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRIMARYKEY")});
    FIBOQueryAktuellerPreis = std::make_unique<db::FbQuery>(d.connection, d.transaction);
    FIBOQueryAktuellerPreis->setLive(true);
    FIBOQueryAktuellerPreis->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRI_PRIMARYKEY")});
    FIBOQueryAktuellerPreis->sql() << QStringLiteral("select ID, EDITUSER, EDITDATE, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, PRICE_GROSS, PRICE_NET, PROFIT")
                                   << QStringLiteral("from BAS_PRODUCTS_PRICES where ID = :ID");
    FIBOQueryProduktdaten->sql() << QStringLiteral("select ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE")
                                 << QStringLiteral("from BAS_PRODUCTS where ID = :ID");
    FKalkulation = std::make_unique<TKalkulation>(true);
    AktuelleKalkulationInitialisieren();
}

TVKPreisKalkulationen::~TVKPreisKalkulationen() = default;

// Resets the calculation and the profit flag but leaves the log entries alone, so they gather over
// all calculations handled by the same object.
void TVKPreisKalkulationen::AktuelleKalkulationInitialisieren()
{
    FAktuelleKalkulation = TVKPreisKalkulation{};
    FRohertragErmittelt = false;
}

// Puts the shared calculation query on the row of one sales price. Closing it first gives up the
// former row, so callers post a pending edit before they come here.
void TVKPreisKalkulationen::KalkulationOeffnen(std::int32_t PreisID)
{
    db::FbQuery &q = *FIBOQueryKalkulation;
    q.close();
    q.sql().clear();
    q.sql() << Spalten << QStringLiteral("from BAS_PRODUCT_PRICE_CALCULATIONS where PRICEID = :PRICEID");
    q.param(QStringLiteral("PRICEID")).setInteger(PreisID);
    q.open();
}

// Opens all calculations of one product, or every calculation if ProduktID is 0 or negative. The
// always-true style condition on ID lets the product filter be added with "and".
void TVKPreisKalkulationen::KalkulationenAuswaehlen(std::int32_t ProduktID)
{
    db::FbQuery &q = *FIBOQueryKalkulation;
    q.close();
    q.sql().clear();
    q.sql() << Spalten << QStringLiteral("from BAS_PRODUCT_PRICE_CALCULATIONS where (ID > 0)");
    if (ProduktID > 0) {
        q.sql() << QStringLiteral("and (PRODUCTID = :PRODUCTID)");
        q.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    }
    q.open();
}

// Uses a cursor of its own, so the shared calculation query keeps its row. The result 0 stands for
// no calculation as well as for a failed query; callers can't tell the two apart.
std::int32_t TVKPreisKalkulationen::KalkulationsIDZuPreisID(std::int32_t PreisID)
{
    try {
        TempCursor c = detail::openCursor(FTransaktion, {QStringLiteral("select ID"), QStringLiteral("from BAS_PRODUCT_PRICE_CALCULATIONS"),
                                                         QStringLiteral("where (PRICEID = :PRICEID)")},
                                          {{"PRICEID", PreisID}});
        if (!detail::hasRow(*c) || c->field(QStringLiteral("ID")).isNull())
            return 0;
        return c->field(QStringLiteral("ID")).asInteger();
    } catch (const std::exception &) {
        return 0;
    }
}

// Besides answering, this leaves the calculation query open on the price. HoleKalkulationZuPreisID
// and KalkulationZuPreisIDLoeschen rely on that and read the row straight afterwards.
bool TVKPreisKalkulationen::IstKalkulationBereitsVorhanden(std::int32_t PreisID)
{
    KalkulationOeffnen(PreisID);
    return !FIBOQueryKalkulation->isEmpty();
}

// Copies the current row of the calculation query into FAktuelleKalkulation; returns 254 if the
// query is closed or empty, and 0 otherwise.
std::uint8_t TVKPreisKalkulationen::AktuelleKalkulationLaden()
{
    db::FbQuery &q = *FIBOQueryKalkulation;
    if (!q.isOpen() || q.isEmpty())
        return 254;
    TVKPreisKalkulation &k = FAktuelleKalkulation;
    k.ID = q.field(QStringLiteral("ID")).asInteger();
    k.ProduktID = q.field(QStringLiteral("PRODUCTID")).asInteger();
    k.PreisID = q.field(QStringLiteral("PRICEID")).asInteger();
    k.Preisart = q.field(QStringLiteral("PRICEKIND")).asInteger() == 0 ? paBrutto : paNetto;
    const double preis = q.field(QStringLiteral("CALCULATEDPRICE")).asDouble();
    const double rohertrag = q.field(QStringLiteral("CALCULATEDPROFIT")).asDouble();
    const double kurs = q.field(QStringLiteral("EXCHANGERATE")).asDouble();
    // The stored price and profit are in own currency, and the foreign values follow from the
    // stored rate: 10 at rate 1.5 gives 15. They must be set before the parts are resolved,
    // because a log entry written there copies them.
    k.VKPreisAltEW = preis;
    k.VKPreisAltFW = kurs * preis;
    k.RohertragAltEW = rohertrag;
    k.RohertragAltFW = kurs * rohertrag;
    k.Wechselkurs = kurs;
    k.Formelbestandteile = partsLines(q.field(QStringLiteral("PARTS")).asString());
    k.Formel = q.field(QStringLiteral("FORMULA")).asString();
    FormelbestandteileErmitteln();
    return 0;
}

// Rebuilds the detailed list with one entry per parts line. A break inside a case leaves only the
// switch, so a part without a value is still appended, with an empty Wert. That empty value is
// what makes AktuelleKalkulationDurchfuehren return 254.
void TVKPreisKalkulationen::FormelbestandteileErmitteln()
{
    TVKPreisKalkulation &k = FAktuelleKalkulation;
    k.FormelbestandteileDetailliert.clear();
    for (const QString &z : std::as_const(k.Formelbestandteile)) {
        const PartsLine teile = parsePartsLine(z);
        TBestandteilEintrag e;
        e.ID = teile.id;
        e.Bezeichnung = teile.name;
        const QString name = teile.name.toUpper();
        const bool netto = name == QLatin1String("NPREIS_AP") || name == QLatin1String("NPREIS_BP");
        switch (teile.id) {
        case 0:
        case 1: {
            TPreisZeile zeile;
            bool gefunden = false;
            const bool mitReferenz = !teile.reference.isEmpty();
            // An explicit reference wins over the price list. Without one, only id 0 falls back to
            // the standard purchase list, or to list 0 if no standard is known; id 1 stays without
            // a value. Mind the differing success codes: the lookup by price ID reports 0, the one
            // by list reports 1.
            if (mitReferenz) {
                gefunden = PreisZeileZuPreisIDHolen(FTransaktion, detail::intOr(teile.reference, 0), zeile) == 0;
            } else if (teile.id == 0) {
                const lookups::LookupLists *l = lookups::LookupLists::current();
                int liste = l ? l->ksdPreislisten.StandardPreisListeEinkauf().prlID : -1;
                if (liste == -1)
                    liste = 0;
                gefunden = PreisZuPreislisteHolen(FTransaktion, pptEinkaufspreise, k.ProduktID, liste, zeile) == 1;
            }
            if (!gefunden) {
                // Only a reference that leads nowhere is logged. A part without a reference that
                // finds no price passes silently and is noticed through its empty value.
                if (mitReferenz && enthaelt(teile.name, "NPREIS_"))
                    KalkulationsLogeintragHinzufuegen(detail::intOr(teile.reference, 0), kletReferenzPreisNichtVorhanden);
                break;
            }
            e.ReferenzWert = QString::number(zeile.PreisID);
            EKPreisAnzeigeErmitteln(FTransaktion, zeile, netto, e.AnzeigeWert, e.Wert);
            break;
        }
        case 3: {
            TProduktGewichte g;
            if (ProduktGewichteHolen(FTransaktion, k.ProduktID, g) != 0)
                break;
            if (name == QLatin1String("NGEWICHT")) {
                e.AnzeigeWert = QStringLiteral("Nettogewicht") + QStringLiteral(": ") + localeNumber(g.Netto);
                e.Wert = localeNumber(g.Netto);
            } else {
                e.AnzeigeWert = QStringLiteral("Bruttogewicht") + QStringLiteral(": ") + localeNumber(g.Brutto);
                e.Wert = localeNumber(g.Brutto);
            }
            break;
        }
        case 4:
        case 5: {
            TPreisZeile zeile;
            // To the firm's places of unit prices, as its purchase prices stand: at two places a
            // purchase price of 0,111 entered the formula as 0,11.
            const bool gefunden = teile.id == 4
                                      ? GuenstigstenPreisErmitteln(FTransaktion, k.ProduktID, pptEinkaufspreise,
                                                                   std::uint8_t(detail::unitPricePlaces()), true, zeile) == 0
                                      : DurchschnittlichenEinkaufspreisErmitteln(FTransaktion, k.ProduktID, zeile, true) == 0;
            if (!gefunden)
                break;
            // Only the cheapest price belongs to a single price row, so only it gets a reference;
            // the average has none.
            if (teile.id == 4)
                e.ReferenzWert = QString::number(zeile.PreisID);
            const bool n = name == QLatin1String("NPREIS_MIN") || name == QLatin1String("NPREIS_DSCHNITT");
            EKPreisAnzeigeOhneProduktErmitteln(zeile, n, e.AnzeigeWert, e.Wert);
            break;
        }
        // Any other id gives an entry with a name but no value, and so blocks the calculation.
        default:
            break;
        }
        k.FormelbestandteileDetailliert.append(e);
    }
}

// Opens the product and price rows that belong to the current calculation. A query already
// standing on the right ID is left as it is, which saves a round trip but also means its values
// are not read again.
void TVKPreisKalkulationen::ZeilenZurAktuellenKalkulationOeffnen()
{
    auto oeffnen = [](db::FbQuery &q, std::int32_t id) {
        if (q.isOpen() && !q.isEmpty() && q.field(QStringLiteral("ID")).asInteger() == id)
            return;
        q.close();
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
    };
    oeffnen(*FIBOQueryProduktdaten, FAktuelleKalkulation.ProduktID);
    oeffnen(*FIBOQueryAktuellerPreis, FAktuelleKalkulation.PreisID);
}

// Takes a snapshot of the current calculation together with product and price data. If the product
// or price row is missing, those fields keep their defaults and the entry is still added. Entries
// for a missing reference arise while loading, before any evaluation, so their new price and
// profit are not results of that calculation.
void TVKPreisKalkulationen::KalkulationsLogeintragHinzufuegen(std::int32_t ReferenzPreisID, TKalkulationslogEintragstyp Typ)
{
    const TVKPreisKalkulation &k = FAktuelleKalkulation;
    // Outside a recalculation the rows are read by the calculation's own IDs.
    ZeilenZurAktuellenKalkulationOeffnen();
    TKalkulationsLogeintrag e;
    e.KalkulationsID = k.ID;
    e.ProduktID = k.ProduktID;
    e.VKPreisID = k.PreisID;
    e.Preisart = k.Preisart;
    if (db::FbQuery &p = *FIBOQueryProduktdaten; !p.isEmpty()) {
        e.Produktnummer = p.field(QStringLiteral("PRODUCTNO")).asString();
        e.ProduktBezeichnung = p.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString();
    }
    if (db::FbQuery &v = *FIBOQueryAktuellerPreis; !v.isEmpty()) {
        e.PreislistenID = v.field(QStringLiteral("PRICELISTID")).asInteger();
        e.KontaktID = v.field(QStringLiteral("CONTACTID")).asInteger();
        e.Menge = v.field(QStringLiteral("QUANTITY")).asDouble();
        e.Waehrung = v.field(QStringLiteral("CURRENCY")).asInteger();
    }
    // The reference matters only for a missing price; for a change entry it is forced to 0.
    e.ReferenzPreisID = Typ == kletReferenzPreisNichtVorhanden ? ReferenzPreisID : 0;
    e.VKPreisAltEW = k.VKPreisAltEW;
    e.VKPreisNeuEW = k.VKPreisNeuEW;
    e.VKPreisAltFW = k.VKPreisAltFW;
    e.VKPreisNeuFW = k.VKPreisNeuFW;
    e.RohertragAltEW = k.RohertragAltEW;
    e.RohertragNeuEW = k.RohertragNeuEW;
    e.RohertragAltFW = k.RohertragAltFW;
    e.RohertragNeuFW = k.RohertragNeuFW;
    e.Eintragstyp = Typ;
    FKalkulationsLogeintraege.append(e);
}

// Derives the gross profit as sales price P minus purchase price E minus the part named _BP,
// rounded to two places: 100 - 60 - 5.5 gives 34.5. The callback supplies the value for a name
// found in the formula. On false, Rohertrag is 0 and must not be read as a real profit.
bool RohertragAusFormelErmitteln(double P, const QString &f, const std::function<double(const char *Name)> &wert, double &Rohertrag)
{
    Rohertrag = 0.0;
    // A formula mixing net and gross prices is refused, since their difference would be no
    // meaningful profit.
    if (P <= 0.0 || f.trimmed().isEmpty() || (enthaelt(f, "NPREIS") && enthaelt(f, "BPREIS")))
        return false;
    double E = 0.0, B = 0.0;
    int anzahl = 0;
    for (const char *name : {"NPREIS_AP", "BPREIS_AP", "NPREIS_LB", "BPREIS_LB", "NPREIS_MIN", "BPREIS_MIN", "NPREIS_DSCHNITT",
                             "BPREIS_DSCHNITT"}) {
        if (!enthaelt(f, name))
            continue;
        E = wert(name);
        // Two different purchase price names leave it open which one to subtract, so no profit is
        // given. The same name used twice counts once.
        if (++anzahl > 1)
            return false;
    }
    // At most one of the two names can match here, because mixed net and gross formulas have
    // already been turned away.
    for (const char *name : {"NPREIS_BP", "BPREIS_BP"})
        if (enthaelt(f, name))
            B = wert(name);
    // One positive amount is enough; only when neither is above zero is there nothing to subtract.
    if (E <= 0.0 && B <= 0.0)
        return false;
    Rohertrag = documents::KaufmaennischRunden(-2, P - E - B);
    return true;
}

// Feeds the formula's names from the resolved parts. The first entry with that name wins,
// regardless of case, and a name without an entry counts as 0.
bool TVKPreisKalkulationen::RohertragErmitteln(double P, double &Rohertrag) const
{
    return RohertragAusFormelErmitteln(P, FAktuelleKalkulation.Formel, [this](const char *name) {
        for (const TBestandteilEintrag &e : FAktuelleKalkulation.FormelbestandteileDetailliert)
            if (e.Bezeichnung.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return fromLocaleNumber(e.Wert);
        return 0.0;
    }, Rohertrag);
}

// Evaluates the loaded calculation. Returns 0 on success, 254 if a part has no value, or else the
// code of the calculator. The new price and profit are set only on success, so callers must check
// the result first.
int TVKPreisKalkulationen::AktuelleKalkulationDurchfuehren(bool MitMeldungen)
{
    TVKPreisKalkulation &k = FAktuelleKalkulation;
    FKalkulation->setMeldungenBeiFehlernAnzeigen(MitMeldungen);
    FKalkulation->ParameterZuruecksetzen();
    k.Formel = FormelNormalisieren(k.Formel);
    db::FbQuery &q = *FIBOQueryKalkulation;
    // Brings the stored formula into the normal form too, but only puts the row into edit mode. It
    // is posted later, by the isEditing checks in the methods that move to another price.
    if (q.isOpen() && !q.isEmpty()) {
        const QString gespeichert = q.field(QStringLiteral("FORMULA")).asString();
        if (!gespeichert.isEmpty() && FormelNormalisieren(gespeichert) != gespeichert) {
            q.edit();
            q.field(QStringLiteral("FORMULA")).setString(FormelNormalisieren(gespeichert));
        }
    }
    // Every part of the list needs a value, even one the formula doesn't mention.
    for (const TBestandteilEintrag &e : std::as_const(k.FormelbestandteileDetailliert)) {
        if (e.Wert.isEmpty())
            return 254;
        FKalkulation->ParameterHinzufuegen({e.Bezeichnung, fromLocaleNumber(e.Wert)});
    }
    FKalkulation->setFormel(k.Formel);
    if (const int r = FKalkulation->KalkulationDurchfuehren(); r != 0)
        return r;
    // Rounding happens in own currency, to the places set for unit prices; the foreign price is
    // the rounded price times the rate and is not rounded again.
    k.VKPreisNeuEW = documents::KaufmaennischRunden(-detail::unitPricePlaces(), FKalkulation->Ergebnis());
    ZeilenZurAktuellenKalkulationOeffnen();
    // Without a price row, currency 1 is assumed, and IDs up to 1 count as own currency with rate
    // 1. For others the current rate replaces the stored one: 12.50 at 1.2 gives 15.
    const int waehrung = FIBOQueryAktuellerPreis->isEmpty() ? 1 : FIBOQueryAktuellerPreis->field(QStringLiteral("CURRENCY")).asInteger();
    k.Wechselkurs = waehrung <= 1 ? 1.0 : detail::rateOf(waehrung);
    k.VKPreisNeuFW = k.VKPreisNeuEW * k.Wechselkurs;
    // On failure the profit becomes 0, so the flag is needed to tell an unknown profit from a true
    // zero.
    FRohertragErmittelt = RohertragErmitteln(k.VKPreisNeuEW, k.RohertragNeuEW);
    k.RohertragNeuFW = k.RohertragNeuEW * k.Wechselkurs;
    // The old foreign values use the stored rate, the new ones the current rate. A changed rate
    // alone therefore gives an entry: price 10 with 1.1 stored and 1.2 now compares 11 with 12.
    if (k.VKPreisNeuEW != k.VKPreisAltEW || k.VKPreisNeuFW != k.VKPreisAltFW || k.RohertragNeuEW != k.RohertragAltEW
        || k.RohertragNeuFW != k.RohertragAltFW)
        KalkulationsLogeintragHinzufuegen(0, kletAenderungVorhanden);
    if (MitMeldungen)
        MeldungHinweis(QStringLiteral("Die Kalkulation wurde erfolgreich durchgeführt."));
    return 0;
}

// Returns a copy of the calculation for a price and offers to create one through the editor if
// there is none. For an ID of 0 or less, or if nothing was created, the copy is an empty
// calculation.
TVKPreisKalkulation TVKPreisKalkulationen::HoleKalkulationZuPreisID(std::int32_t PreisID)
{
    AktuelleKalkulationInitialisieren();
    if (PreisID > 0) {
        // Must come before IstKalkulationBereitsVorhanden, which closes the query and with it the
        // row still being edited.
        if (FIBOQueryKalkulation->isEditing())
            DatensatzPostenMitWiederholung(FIBOQueryKalkulation.get(), MeldungPreiskalkulationSpeichern, true);
        if (IstKalkulationBereitsVorhanden(PreisID)) {
            AktuelleKalkulationLaden();
        } else if (const auto &neu = verkaufspreisKalkulationEditor().Neu; neu && neu(FTransaktion, PreisID) > 0) {
            // The query was opened before the new row existed, so it has to be opened again to see
            // it.
            KalkulationOeffnen(PreisID);
            AktuelleKalkulationLaden();
        }
    }
    return FAktuelleKalkulation;
}

// Opens the editor for an existing calculation or a new one. The calculation is loaded only if the
// editor returns a positive value; after a cancelled edit the caller gets an empty calculation
// even though one is stored.
TVKPreisKalkulation TVKPreisKalkulationen::KalkulationZuPreisIDBearbeiten(std::int32_t PreisID)
{
    AktuelleKalkulationInitialisieren();
    if (PreisID > 0) {
        if (FIBOQueryKalkulation->isEditing())
            DatensatzPostenMitWiederholung(FIBOQueryKalkulation.get(), MeldungPreiskalkulationSpeichern, true);
        const VerkaufspreisKalkulationEditor &editor = verkaufspreisKalkulationEditor();
        // Stays negative if no editor callback is set or no ID is found, so nothing is loaded
        // then.
        int ergebnis = -2;
        if (IstKalkulationBereitsVorhanden(PreisID)) {
            const std::int32_t id = KalkulationsIDZuPreisID(PreisID);
            if (id != 0 && editor.Bearbeiten)
                ergebnis = editor.Bearbeiten(FTransaktion, id);
        } else if (editor.Neu) {
            ergebnis = editor.Neu(FTransaktion, PreisID);
        }
        if (ergebnis > 0) {
            KalkulationOeffnen(PreisID);
            AktuelleKalkulationLaden();
        }
    }
    return FAktuelleKalkulation;
}

// Result codes: 0 deleted, 255 no valid price or the question was declined, 254 no calculation for
// the price, 252 the record is being edited by another user, 253 the delete failed.
std::uint8_t TVKPreisKalkulationen::KalkulationZuPreisIDLoeschen(std::int32_t PreisID, bool MeldungAnzeigen)
{
    if (PreisID <= 0)
        return 255;
    if (MeldungAnzeigen && FrageJaNein(QStringLiteral("Möchten Sie wirklich die ausgewählte Preiskalkulation löschen?")) != ui::ButtonYes)
        return 255;
    if (FIBOQueryKalkulation->isEditing())
        DatensatzPostenMitWiederholung(FIBOQueryKalkulation.get(), MeldungPreiskalkulationSpeichern, true);
    if (!IstKalkulationBereitsVorhanden(PreisID))
        return 254;
    db::FbQuery &q = *FIBOQueryKalkulation;
    const std::int32_t id = q.field(QStringLiteral("ID")).asInteger();
    TFO_HauptdatenModulDM &dm = detail::dm();
    if (dm.DatenSatzInBearbeitung(FTransaktion, Tabelle, id, false, false) != 0) {
        // Price and product number are read only to word the warning; the kind of price decides
        // between the net and the gross column.
        const bool netto = q.field(QStringLiteral("PRICEKIND")).asInteger() != 0;
        const double betrag =
            FeldwertLesen(FTransaktion, netto ? QStringLiteral("PRICE_NET") : QStringLiteral("PRICE_GROSS"), QStringLiteral("BAS_PRODUCTS_PRICES"),
                          QStringLiteral("ID = %1").arg(PreisID))
                .toDouble();
        const QString nummer = FeldwertLesen(FTransaktion, QStringLiteral("PRODUCTNO"), QStringLiteral("BAS_PRODUCTS"),
                                             QStringLiteral("ID = %1").arg(q.field(QStringLiteral("PRODUCTID")).asInteger()));
        MeldungWarnung(QStringLiteral("Die zu entfernende Kalkulation zum VK-Preis i.H.v. %1 des Produkts Nr. %2 wird derzeit von einem "
                                      "anderen Benutzer bearbeitet.")
                           .arg(detail::amountText(betrag, false), nummer)
                       + QStringLiteral("\n\r\n\r") + dm.BenutzerDatensatzSperrung().BenutzerInformationenZuSperreHolen(id, Tabelle).trimmed()
                       + QStringLiteral("\n\r\n\r") + QStringLiteral("Der Vorgang wird abgebrochen."));
        return 252;
    }
    // The scope object takes over releasing the record lock, so the success and the failure return
    // below need no release of their own. The ID is captured by value because the query it came
    // from is closed next.
    db::RecordLockScope sperre([id] { detail::dm().LoescheSperrDatensatz(Tabelle, id); });
    q.close();
    try {
        TempCursor c = dm.HoleFreienTEMPCursor(FTransaktion);
        c->sql() << QStringLiteral("delete from BAS_PRODUCT_PRICE_CALCULATIONS") << QStringLiteral("where (PRICEID = :PRICEID)");
        c->param(QStringLiteral("PRICEID")).setInteger(PreisID);
        c->execute();
    } catch (const FeroltException &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Löschen der Preiskalkulation ist ein Fehler aufgetreten!"), e.message());
        return 253;
    }
    return 0;
}

// Does nothing if the log is empty or no window callback is set. The entries stay in the list
// after being shown.
void TVKPreisKalkulationen::KalkulationsLogAnzeigen()
{
    if (FKalkulationsLogeintraege.isEmpty())
        return;
    if (const KalkulationsLogFenster &fenster = kalkulationsLogFenster())
        fenster(FTransaktion, FKalkulationsLogeintraege);
}

} // namespace ferolt::products
