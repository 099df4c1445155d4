/*
 * Runs one product editing session from opening to commit or rollback, and keeps the product,
 * price and storage rows consistent while a window edits them. ProduktNeu and ProduktBearbeiten
 * build the data module, open a savepoint in the caller's transaction or start an own one, load
 * the row and call the window through a hook. Accepting leads to the fixed save sequence in
 * Speichern, anything else to Verwerfen, and Aufraeumen closes both ways. During editing, field
 * change signals fill in quantity, currency, discount and the net or gross counterpart, and a
 * changed purchase price makes the sales calculations check themselves. The queries share one
 * transaction, so rows must be posted before anything reads them back and queries closed before a
 * rollback.
 */
#include "uFO_ProduktNeuBearbeitenDM.h"

#include "ProductQueries.h"
#include "uUN_Preise.h"
#include "uUN_Preiskalkulation.h"
#include "uUN_ProduktKontaktZuordnungen.h"
#include "uUN_ProduktVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QApplication>
#include <QDate>
#include <QDialog>

namespace ferolt::products {

// The hook through which the window layer plugs itself in: one shared instance, made on the first
// call and returned by reference so that a caller can fill it. Fenster treats an unfilled hook as
// a cancelled window.
ProduktEditorFenster &produktEditorFenster()
{
    static ProduktEditorFenster fenster;
    return fenster;
}

// Same pattern as the window hook, for the function that supplies text variable values. Left
// unfilled, pub_TextvariablenFuellen yields no values and returns 0.
ProduktTextvariablenFueller &produktTextvariablenFueller()
{
    static ProduktTextvariablenFueller fueller;
    return fueller;
}

namespace {

const QString Produkte = QStringLiteral("BAS_PRODUCTS");
constexpr std::int32_t EingebauterNummernKreisProduktNeuBearbeitenDM = -104;
// A clash round more than this is no clash any more but a fault.
constexpr int HoechstensRunden = 100;

// Null before the global object or its configuration exists, so callers test the pointer and fall
// back to defaults.
TKonfiguration *konfigurationProduktNeuBearbeitenDM() { return Global() ? Global()->glKonfiguration.get() : nullptr; }

// Shows the hourglass until the scope ends.
} // namespace

// With a transaction given, the editor works inside it and never commits it; with null it makes
// its own. The own transaction is only created here, Beginnen starts it later, which leaves
// SchreibschutzSetzen time to change its options.
TFO_ProduktNeuBearbeitenDM::TFO_ProduktNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent) : QObject(parent)
{
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    m_verbindung = c.connection;
    if (Transaktion) {
        ZuVerwendendeTransaktion = Transaktion;
    } else {
        db::TransactionOptions o;
        // A snapshot shows the data as it was when the transaction started, so commits from other
        // workstations do not alter what is on screen while the editor is open.
        o.isolation = db::Isolation::Snapshot;
        // Another workstation's reserved number is a conflict at once, not a wait.
        o.wait = false;
        // A null IB_TransactionProdukt is how the rest of the code recognises that the caller owns
        // the transaction; Festschreiben, Verwerfen and SchreibschutzSetzen rely on it.
        IB_TransactionProdukt = std::make_unique<db::FbTransaction>(m_verbindung, o);
        ZuVerwendendeTransaktion = IB_TransactionProdukt.get();
    }
    // Builds a query on the shared transaction. The generator link supplies the ID of an appended
    // row, so code such as StandardPreisZeileEinfuegen can read the ID before the row is posted.
    auto neu = [this](bool live, const QString &generator) {
        auto q = std::make_unique<db::FbQuery>(m_verbindung, ZuVerwendendeTransaktion);
        q->setLive(live);
        if (!generator.isEmpty())
            q->setGeneratorLinks({QStringLiteral("ID=") + generator});
        return q;
    };
    IBOQueryProdukt = neu(true, QStringLiteral("BAS_PROD_PRIMARYKEY"));
    IBOQueryProdukt->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS") << QStringLiteral("where (ID = :ID)");
    // A fixed valuation price has a meaning only with valuation kind 4. With another kind a
    // leftover price is cleared on each post, and DatensatzPruefung demands the price when the
    // kind is 4.
    connect(IBOQueryProdukt.get(), &db::DataSet::beforePost, this, [this] {
        db::FbQuery &p = *IBOQueryProdukt;
        if (p.field(QStringLiteral("VALUATION_KIND_PURCHASE")).asInteger() != 4)
            p.field(QStringLiteral("VALUATION_PRICE_PURCHASE")).clear();
        if (p.field(QStringLiteral("VALUATION_KIND_SALE")).asInteger() != 4)
            p.field(QStringLiteral("VALUATION_PRICE_SALE")).clear();
    });
    // Changes made by code count too, which is why ProduktNeu and ProduktBearbeiten reset
    // DatenWurdenGeaendert just before the window opens.
    connect(IBOQueryProdukt.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });

    IBOQueryBAS_PRODUCTS_PRICES = neu(true, QStringLiteral("BAS_PROD_PRI_PRIMARYKEY"));
    IBOQueryBAS_PRODUCTS_PRICES->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
                                       << QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID) and (PRICELISTID = :PRICELISTID)");
    connect(IBOQueryBAS_PRODUCTS_PRICES.get(), &db::DataSet::beforePost, this,
            [this] { companycontext::stampAudit(*IBOQueryBAS_PRODUCTS_PRICES, false); });
    // Each field change in a price row goes through this one handler, including changes the
    // handler itself causes. The flags tested in kontaktGeaendert and betragGeaendert stop it from
    // running in circles.
    connect(IBOQueryBAS_PRODUCTS_PRICES.get(), &db::DataSet::fieldChanged, this, &TFO_ProduktNeuBearbeitenDM::preisFeldGeaendert);

    IBOQueryProduktLagerortZuordnung = neu(true, QStringLiteral("BAS_PROD_STOR_COND_PRIMARYKEY"));
    IBOQueryProduktLagerortZuordnung->sql()
        << QStringLiteral("select * from BAS_PRODUCT_STORAGE_CONDITIONS where (ID > 0) and (PRODUCTID = :PRODUCTID) and "
                          "(STORAGE_AREA_ID = :STORAGE_AREA_ID)");
    // Fills what a new storage row needs besides its storage area, so
    // pub_ProduktLagerortZuordnungAnlegen sets only STORAGE_AREA_ID. ProduktID() is read when the
    // row is made, not when the connection is set up.
    connect(IBOQueryProduktLagerortZuordnung.get(), &db::DataSet::newRecord, this, [this] {
        db::FbQuery &l = *IBOQueryProduktLagerortZuordnung;
        companycontext::stampAudit(l, true);
        l.field(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
        l.field(QStringLiteral("SALE_INSTANCE_LEVEL_CHECK")).setInteger(-1);
        l.field(QStringLiteral("ALLOW_NEGATIVE_STOCK")).setInteger(-1);
    });

    // Besides the customers, the list contains the contact with ID -1, the value price rows carry
    // when they hold for everyone.
    IBOQueryKunden = neu(false, {});
    IBOQueryKunden->sql() << QStringLiteral("select C.ID, C.CONTACTTYPE, C.NAME1, A.CITY, C.CONTACTNO, C.NAME2, C.NAME3, C.DISCOUNT")
                          << QStringLiteral("from BAS_CONTACTS C left join BAS_CONTACT_ADDRESSES A on (A.ID = C.MAIN_ADDRESSID)")
                          << QStringLiteral("where ((C.CONTACTTYPE = 1) and (C.ID > 0)) or (C.ID = -1)") << QStringLiteral("order by C.NAME1");
    // Only suppliers with a purchase condition for this product appear, plus the contact -1. The
    // product is a parameter, so the query can be opened only after lieferanten() has set it.
    IBOQueryLieferanten = neu(false, {});
    IBOQueryLieferanten->sql()
        << QStringLiteral("select C.ID, C.CONTACTTYPE, C.NAME1, A.CITY, C.CONTACTNO, C.NAME2, C.NAME3, C.DISCOUNT, A.COUNTRY")
        << QStringLiteral("from BAS_CONTACTS C left join BAS_CONTACT_ADDRESSES A on (A.ID = C.MAIN_ADDRESSID)")
        << QStringLiteral("where ((C.CONTACTTYPE = 2) and (C.ID > 0) and C.ID in (select CONTACTID from BAS_PRODUCT_PURCHASE_CONDITIONS "
                          "where PRODUCTID = :PRODUCTID)) or (C.ID = -1)")
        << QStringLiteral("order by C.NAME1");

    // The default price list wins when it has an ID above 0, otherwise the system list of the same
    // price type is used. Without lookup lists neither member is set here.
    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        const lookups::TPreislisten &listen = l->ksdPreislisten;
        ZuVerwendenePreisListenID_Verkauf = listen.StandardPreisListeVerkauf().prlID > 0 ? listen.StandardPreisListeVerkauf().prlID
                                                                                         : listen.SystemPreislistenIDZuPreistyp(pptVerkaufspreise);
        ZuVerwendenePreisListenID_Einkauf = listen.StandardPreisListeEinkauf().prlID > 0 ? listen.StandardPreisListeEinkauf().prlID
                                                                                         : listen.SystemPreislistenIDZuPreistyp(pptEinkaufspreise);
    }
}

// The explicit resets fix the order of destruction; left to the language, it would follow the
// order in which the members are declared.
TFO_ProduktNeuBearbeitenDM::~TFO_ProduktNeuBearbeitenDM()
{
    // The queries go before the transaction they use.
    IBOQueryProdukt.reset();
    IBOQueryBAS_PRODUCTS_PRICES.reset();
    IBOQueryProduktLagerortZuordnung.reset();
    IBOQueryKunden.reset();
    IBOQueryLieferanten.reset();
    pub_VKPreiskalkulationen.reset();
    pub_ProduktKontaktZuordnungen.reset();
}

// Returns 0 while the product query is closed or empty, so it can be called at any time. The
// const_cast is there only because field() is used through a non-const object.
std::int32_t TFO_ProduktNeuBearbeitenDM::ProduktID() const
{
    const db::FbQuery &p = *IBOQueryProdukt;
    return p.isOpen() && !p.isEmpty() ? const_cast<db::FbQuery &>(p).field(QStringLiteral("ID")).asInteger() : 0;
}

// Delivers the ID of the base currency, not an amount; callers convert it back to int for the
// CURRENCY field. A missing configuration or an ID below 1 gives currency 1.
double TFO_ProduktNeuBearbeitenDM::basisWaehrung() const
{
    const TKonfiguration *k = konfigurationProduktNeuBearbeitenDM();
    const int id = k && k->GrundEinstellungen() ? k->GrundEinstellungen()->WaehrungsID : 1;
    return id < 1 ? 1 : id;
}

// Opened at the first request and then kept open, since the customer list does not depend on the
// product, unlike the supplier list.
db::FbQuery &TFO_ProduktNeuBearbeitenDM::kunden()
{
    if (!IBOQueryKunden->isOpen())
        IBOQueryKunden->open();
    return *IBOQueryKunden;
}

db::FbQuery &TFO_ProduktNeuBearbeitenDM::lieferanten()
{
    // Reopened each time: an assignment made meanwhile adds its supplier.
    IBOQueryLieferanten->close();
    IBOQueryLieferanten->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
    IBOQueryLieferanten->open();
    return *IBOQueryLieferanten;
}

// Sets the defaults of a new product and leaves PRODUCTNO to the caller. ProduktNeu also hands it
// to the number reservation as a callback, so it must stay repeatable and must not depend on
// values from an earlier run.
void TFO_ProduktNeuBearbeitenDM::ProduktInitialisieren()
{
    db::FbQuery &p = *IBOQueryProdukt;
    companycontext::stampAudit(p, true);
    const TKonfiguration *k = konfigurationProduktNeuBearbeitenDM();
    const lookups::LookupLists *l = lookups::LookupLists::current();
    auto setze = [&p](const char *name, const QVariant &v) { p.field(QLatin1String(name)).setValue(v); };
    // Without a configuration the type becomes 0, which DatensatzPruefung refuses because it
    // requires at least 1. The user then has to choose a type before saving.
    setze("PRODUCTTYPE", k && k->GrundEinstellungen() ? int(k->GrundEinstellungen()->StandardProduktTyp) : 0);
    setze("IS_ACTIVE", -1);
    setze("IS_PURCHASEPRODUCT", 0);
    setze("IS_SALEPRODUCT", -1);
    setze("PRODUCTCATEGORY", l ? std::max(0, l->ksdProduktKategorien.StandardProduktKategorie().pkID) : 0);
    setze("ENTITYCODE", l ? std::max(0, l->ksdProduktEinheiten.StandardProduktEinheit().peID) : 0);
    int code = 0;
    // The default VAT code depends on the current year and the company's country. A negative
    // result is stored as 0 below.
    if (k && k->MehrwertSteuerSaetze())
        code = k->MehrwertSteuerSaetze()->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(
            ZuVerwendendeTransaktion, QDate::currentDate().year(), detail::companyCountry(ZuVerwendendeTransaktion));
    setze("VATCODE", std::max(0, code));
    setze("DEFAULTPURCHASEPRICE", 0.0);
    setze("DEFAULTSALEPRICE", 0.0);
    setze("KEEP_STOCK_RECORD", 0);
    setze("DEMAND_GENERATION_KIND", 0);
    setze("DEMAND_GENERATION_INSTANCE", -1);
    setze("VALUATION_KIND_PURCHASE", 1);
    setze("VALUATION_PERCENTAGE_PURCHASE", 100);
    setze("VALUATION_KIND_SALE", 1);
    setze("VALUATION_PERCENTAGE_SALE", 100);
    setze("QUANTITY_SCALE", 1);
    setze("IMPORTED", 0);
}

// Only an own transaction is switched to read-only; in a caller's transaction the read-only
// queries alone do the job. ProduktBearbeiten passes this to the lock step, which runs before
// Beginnen, so the option is in place when the transaction starts.
void TFO_ProduktNeuBearbeitenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    if (IB_TransactionProdukt) {
        db::TransactionOptions o = IB_TransactionProdukt->options();
        o.readOnly = true;
        IB_TransactionProdukt->setOptions(o);
    }
    for (db::FbQuery *q : {IBOQueryProdukt.get(), IBOQueryBAS_PRODUCTS_PRICES.get(), IBOQueryProduktLagerortZuordnung.get()})
        q->setReadOnly(true);
}

// Checks the product before saving and returns an empty string when nothing is missing.
// SteuerElementZuordnung collects every failed field as table.field for the window, while the
// return value holds the last one found. It puts the row into edit state, as the audit stamp
// writes to it.
QString TFO_ProduktNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.clear();
    QString ergebnis;
    auto fehler = [&](const char *feld) {
        ergebnis = QString::fromLatin1(feld);
        SteuerElementZuordnung << ergebnis;
    };
    db::FbQuery &p = *IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    companycontext::stampAudit(p, false);
    if (ZuVerwendendeProduktnummer.trimmed().isEmpty()) {
        fehler("BAS_PRODUCTS.PRODUCTNO");
    } else {
        // The number is stored for this product as part of the check. A result of -100 counts as a
        // refused number and is reported on the PRODUCTNO field, like a blank one.
        AktNummernKreis.setVorgangsID(ProduktID());
        if (AktNummernKreis.AktuelleNummerSpeichern(ZuVerwendendeTransaktion, ZuVerwendendeNummernKreisID, ProduktID(), nkaProdukte,
                                                    ZuVerwendendeProduktnummer, ktKeineAngabe) == -100)
            fehler("BAS_PRODUCTS.PRODUCTNO");
    }
    if (IstRvfFeldLeer(&p.field(QStringLiteral("DESCRIPTION_L01"))) || p.field(QStringLiteral("DESCRIPTION_L01")).isNull())
        fehler("BAS_PRODUCTS.DESCRIPTION_L01");
    if (p.field(QStringLiteral("PRODUCTTYPE")).asInteger() < 1)
        fehler("BAS_PRODUCTS.PRODUCTTYPE");
    if (p.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString().trimmed().isEmpty())
        fehler("BAS_PRODUCTS.BRIEF_DESCRIPTION_L01");
    if (p.field(QStringLiteral("VALUATION_KIND_PURCHASE")).asInteger() == 4 && p.field(QStringLiteral("VALUATION_PRICE_PURCHASE")).isNull())
        fehler("BAS_PRODUCTS.VALUATION_PRICE_PURCHASE");
    if (p.field(QStringLiteral("VALUATION_KIND_SALE")).asInteger() == 4 && p.field(QStringLiteral("VALUATION_PRICE_SALE")).isNull())
        fehler("BAS_PRODUCTS.VALUATION_PRICE_SALE");
    return ergebnis;
}

// Switches the shared price query to another price list. False means that the row being edited
// could not be posted: the query then still shows the old list, and the caller must not act as if
// the new one were open.
bool TFO_ProduktNeuBearbeitenDM::PreiseOeffnen(std::int32_t PreislistenID, const QString &Meldung)
{
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    // A row that did not post stays as typed; reopening would drop it.
    if (q.isEditing() && DatensatzPostenMitWiederholung(&q, Meldung, true) != 0)
        return false;
    q.close();
    q.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
    q.param(QStringLiteral("PRICELISTID")).setInteger(PreislistenID);
    q.open();
    return true;
}

// Appends a price row for every contact (CONTACTID -1) in the base currency. The result is 253
// when the price list cannot be opened because an edited row did not post.
int TFO_ProduktNeuBearbeitenDM::StandardPreisZeileEinfuegen(std::int32_t ZuPreisliste, TProduktPreistyp Preistyp)
{
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    if ((!q.isOpen() || q.param(QStringLiteral("PRICELISTID")).asInteger() != ZuPreisliste) && !PreiseOeffnen(ZuPreisliste))
        return 253;
    // While the flag is set, EKPreisAenderungPruefen returns at once. Otherwise filling a purchase
    // row field by field could post it half filled and start the calculation check.
    priv_NeuePreiszeileWirdAngefuegt = true;
    q.append();
    companycontext::stampAudit(q, true);
    // The price type is set before CONTACTID because kontaktGeaendert reads it to choose between
    // the sales and the purchase rules.
    q.field(QStringLiteral("PRICETYPE")).setInteger(Preistyp);
    q.field(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
    q.field(QStringLiteral("PRICELISTID")).setInteger(ZuPreisliste);
    q.field(QStringLiteral("CURRENCY")).setInteger(int(basisWaehrung()));
    q.field(QStringLiteral("QUANTITY")).setDouble(0);
    q.field(QStringLiteral("PRICE_GROSS")).setDouble(0);
    q.field(QStringLiteral("PRICE_NET")).setDouble(0);
    q.field(QStringLiteral("CONTACTID")).setInteger(-1);
    q.field(QStringLiteral("IMPORTED")).setInteger(0);
    const std::int32_t id = q.field(QStringLiteral("ID")).asInteger();
    // The quantity is read back instead of assuming the 0 set above: setting CONTACTID runs the
    // contact handler, which puts the next free tier in its place. UnberuehrteStandardZeile later
    // compares with this value.
    const double menge = q.field(QStringLiteral("QUANTITY")).asDouble();
    if (DatensatzPostenMitWiederholung(&q, MeldungPreiseSpeichern, true) == 0)
        m_angefuegteStandardZeilen.insert(id, menge);
    priv_NeuePreiszeileWirdAngefuegt = false;
    return 0;
}

// Proposes the quantity of the next price tier: the highest stored quantity for product, contact
// and price list plus one step. With a step of 5 and stored tiers up to 10 it gives 15; with no
// stored tier it gives the step itself, 5.
double TFO_ProduktNeuBearbeitenDM::ErmittleNaechsteMenge(std::int32_t ZuKontaktID, std::int32_t ZuPreislistenID)
{
    const db::Field &staffel = IBOQueryProdukt->field(QStringLiteral("QUANTITY_SCALE"));
    const double produktStaffel = staffel.isNull() || staffel.asInteger() < 1 ? 1.0 : staffel.asInteger();
    double schritt = 1.0;
    // On the purchase list the product's own step is not used. The step comes from the supplier's
    // assignment, and it is 1 for prices that hold for every supplier.
    if (ZuPreislistenID == ZuVerwendenePreisListenID_Einkauf) {
        if (ZuKontaktID >= 1) {
            const TProduktKontaktZuordnung z =
                pub_ProduktKontaktZuordnungen->HoleZuordnungZuProduktIDUndKontaktID(ProduktID(), ZuKontaktID, ktLieferanten);
            if (z.ID == KeinWertInteger) {
                // No assignment, and none made in its dialog: the price holds for every supplier.
                IBOQueryBAS_PRODUCTS_PRICES->field(QStringLiteral("CONTACTID")).setInteger(-1);
                ZuKontaktID = -1;
            } else {
                schritt = z.Mengenstaffelung > 0 ? z.Mengenstaffelung : 1;
            }
        }
    } else if (ZuKontaktID < 1) {
        // A sales price takes the product's step unless the customer has an assignment. Asking for
        // the assignment first means the lookup, which can bring up its dialog, runs only when
        // there is one to find.
        schritt = produktStaffel;
    } else if (pub_ProduktKontaktZuordnungen->IstZuordnungBereitsVorhanden(ProduktID(), ZuKontaktID)) {
        const TProduktKontaktZuordnung z =
            pub_ProduktKontaktZuordnungen->HoleZuordnungZuProduktIDUndKontaktID(ProduktID(), ZuKontaktID, ktKunden);
        schritt = z.Mengenstaffelung > 0 ? z.Mengenstaffelung : 1;
    } else {
        schritt = produktStaffel;
    }
    // ZuKontaktID may have become -1 above, so the maximum is then taken over the general prices.
    // A maximum over no rows is null and arrives as an empty text, the case handled next.
    const QString maximum =
        FeldwertLesen(ZuVerwendendeTransaktion, QStringLiteral("max(QUANTITY)"), QStringLiteral("BAS_PRODUCTS_PRICES"),
                      QStringLiteral("(PRODUCTID = %1) and (CONTACTID = %2) and (PRICELISTID = %3) and (ID > 0)")
                          .arg(ProduktID())
                          .arg(ZuKontaktID)
                          .arg(ZuPreislistenID))
            .trimmed();
    if (maximum.isEmpty())
        return schritt;
    bool ok = false;
    const double m = maximum.toDouble(&ok);
    // A maximum that cannot be read as a number gives quantity 0.
    return ok ? m + schritt : 0.0;
}

// Sends a changed price field to its rule: the contact sets quantity, currency and discount, net
// and gross compute each other, and a discount only triggers the purchase price check. Other
// fields have no consequence here.
void TFO_ProduktNeuBearbeitenDM::preisFeldGeaendert(const QString &name)
{
    if (name == QLatin1String("CONTACTID")) {
        // Leaving the contact cell unchanged writes the same contact again: the row keeps its tier,
        // or a price typed from 1 would be stored from the next tier while the grid still shows 1.
        const db::Field &f = IBOQueryBAS_PRODUCTS_PRICES->field(name);
        if (!f.oldValue().isNull() && f.oldValue().toInt() == f.asInteger())
            return;
        kontaktGeaendert();
    }
    else if (name == QLatin1String("PRICE_NET"))
        betragGeaendert(true);
    else if (name == QLatin1String("PRICE_GROSS"))
        betragGeaendert(false);
    else if (name == QLatin1String("DISCOUNT")) {
        const db::Field &f = IBOQueryBAS_PRODUCTS_PRICES->field(name);
        EKPreisAenderungPruefen(f.oldValue(), f.value());
    }
}

// Applies the terms of the newly chosen contact to the price row. The sales part ends with its own
// return; the purchase part also checks the calculations, since a price that changes its supplier
// can alter what they are based on.
void TFO_ProduktNeuBearbeitenDM::kontaktGeaendert()
{
    if (priv_PreisKontaktIDWirdGeaendert)
        return;
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    // Resets both flags on every way out, the early returns and exceptions included. A flag left
    // set would silence all later contact changes.
    struct Waechter
    {
        TFO_ProduktNeuBearbeitenDM *dm;
        ~Waechter()
        {
            dm->priv_PreisKontaktIDWirdGeaendert = false;
            dm->priv_EKPreisVerwendungInKalkulationenGeprueft = false;
        }
    } waechter{this};
    priv_PreisKontaktIDWirdGeaendert = true;
    const bool verkauf = q.field(QStringLiteral("PRICETYPE")).asInteger() == pptVerkaufspreise;
    const std::int32_t kontakt = q.field(QStringLiteral("CONTACTID")).asInteger();
    const int basis = int(basisWaehrung());
    // A customer's discount is copied only when it is above 0, so a customer without one leaves
    // the row's discount as it is. The currency comes from the assignment when it names one of 1
    // or more, otherwise it is the base currency.
    if (verkauf) {
        q.field(QStringLiteral("QUANTITY")).setDouble(ErmittleNaechsteMenge(kontakt, ZuVerwendenePreisListenID_Verkauf));
        if (kontakt < 1) {
            q.field(QStringLiteral("CURRENCY")).setInteger(basis);
            return;
        }
        db::FbQuery &k = kunden();
        if (k.locate(QStringLiteral("ID"), kontakt) && k.field(QStringLiteral("DISCOUNT")).asDouble() > 0)
            q.field(QStringLiteral("DISCOUNT")).setDouble(k.field(QStringLiteral("DISCOUNT")).asDouble());
        int waehrung = basis;
        if (pub_ProduktKontaktZuordnungen->IstZuordnungBereitsVorhanden(ProduktID(), kontakt)) {
            const TProduktKontaktZuordnung z = pub_ProduktKontaktZuordnungen->HoleZuordnungZuProduktIDUndKontaktID(ProduktID(), kontakt, ktKunden);
            if (z.ID != KeinWertInteger && z.Waehrung >= 1)
                waehrung = z.Waehrung;
        }
        q.field(QStringLiteral("CURRENCY")).setInteger(waehrung);
        return;
    }
    q.field(QStringLiteral("QUANTITY")).setDouble(ErmittleNaechsteMenge(kontakt, ZuVerwendenePreisListenID_Einkauf));
    // ErmittleNaechsteMenge may have put the contact back to -1 when no assignment exists, so the
    // contact is read again. Using the earlier value would give the row the terms of a supplier it
    // no longer belongs to.
    const std::int32_t jetzt = q.field(QStringLiteral("CONTACTID")).asInteger();
    if (jetzt < 1) {
        q.field(QStringLiteral("CURRENCY")).setInteger(basis);
    } else {
        db::FbQuery &l = lieferanten();
        if (l.locate(QStringLiteral("ID"), jetzt) && l.field(QStringLiteral("DISCOUNT")).asDouble() > 0)
            q.field(QStringLiteral("DISCOUNT")).setDouble(l.field(QStringLiteral("DISCOUNT")).asDouble());
        const TProduktKontaktZuordnung z = pub_ProduktKontaktZuordnungen->HoleZuordnungZuProduktIDUndKontaktID(ProduktID(), jetzt, ktLieferanten);
        if (z.ID != KeinWertInteger)
            q.field(QStringLiteral("CURRENCY")).setInteger(z.Waehrung >= 1 ? z.Waehrung : basis);
    }
    // Setting the discount above can already have run this check through preisFeldGeaendert. The
    // flag avoids running it a second time for the same contact change.
    if (!priv_EKPreisVerwendungInKalkulationenGeprueft) {
        const db::Field &f = q.field(QStringLiteral("CONTACTID"));
        EKPreisAenderungPruefen(f.oldValue(), f.value());
    }
}

// Computes the other amount from the one that was changed. At a rate of 19 a net price of 100
// gives 100 * 1.19 = 119 gross, and 119 gross gives 119 / 119 * 100 = 100 net.
void TFO_ProduktNeuBearbeitenDM::betragGeaendert(bool netto)
{
    if (TempBetragWirdEditiert)
        return;
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    const db::Field &geaendert = q.field(netto ? QStringLiteral("PRICE_NET") : QStringLiteral("PRICE_GROSS"));
    const double betrag = geaendert.asDouble();
    // Writing the counterpart fires its own change signal. Without this flag net and gross would
    // go on recomputing each other.
    TempBetragWirdEditiert = true;
    if (betrag == 0.0) {
        // A price of 0 beside a gross of 119 would be no price at all.
        q.field(netto ? QStringLiteral("PRICE_GROSS") : QStringLiteral("PRICE_NET")).setDouble(0.0);
    } else {
        const int typ = q.field(QStringLiteral("PRICETYPE")).asInteger();
        const std::int32_t kontakt = q.field(QStringLiteral("CONTACTID")).asInteger();
        double satz = 0.0;
        // A purchase price for every supplier has no supplier's rate: it takes the product's, as
        // a sales price does (a gross equal to the net would be no gross price at all).
        if (typ == pptVerkaufspreise || kontakt < 1) {
            satz = detail::vatRate(ZuVerwendendeTransaktion, IBOQueryProdukt->field(QStringLiteral("VATCODE")).asInteger(),
                                   detail::companyCountry(ZuVerwendendeTransaktion));
        } else {
            // A purchase price for one supplier uses the VAT code and country of that supplier's
            // assignment, which may differ from those of the product.
            const detail::VatCode v = detail::vatCodeOfAssignment(ZuVerwendendeTransaktion, ProduktID(), kontakt);
            satz = detail::vatRate(ZuVerwendendeTransaktion, v.code, v.country);
        }
        if (netto)
            q.field(QStringLiteral("PRICE_GROSS")).setDouble(betrag * ((satz + 100.0) / 100.0));
        else
            q.field(QStringLiteral("PRICE_NET")).setDouble(betrag / (satz + 100.0) * 100.0);
    }
    TempBetragWirdEditiert = false;
    // Comes after the counterpart is written, because the check posts the row: net and gross have
    // to reach the database together.
    EKPreisAenderungPruefen(geaendert.oldValue(), geaendert.value());
}

// Lets the sales calculations react to a changed purchase price. Sales rows, unchanged values and
// rows just being appended are ignored. Posting ends the edit state, so the row is put back into
// it at the end unless the editor is write-protected.
void TFO_ProduktNeuBearbeitenDM::EKPreisAenderungPruefen(const QVariant &alt, const QVariant &neu)
{
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    if (q.field(QStringLiteral("PRICETYPE")).asInteger() != pptEinkaufspreise || alt == neu || priv_NeuePreiszeileWirdAngefuegt)
        return;
    // The calculations read the stored prices: with the row unsaved they would read the old one.
    if (pub_KalkulationsRelevanteQueriesSpeichern() != 0)
        return;
    pub_IDsDerGeaendertenEKPreise = {q.field(QStringLiteral("ID")).asInteger()};
    if (pub_VKPreiskalkulationen->KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(pub_IDsDerGeaendertenEKPreise,
                                                                                     ekpaetPreisAenderung, true, false, false) == 0)
        priv_EKPreisVerwendungInKalkulationenGeprueft = true;
    // The row goes on being edited in the window.
    if (!q.isEditing() && !q.isEmpty() && !SchreibschutzAktiv)
        q.edit();
}

// Posts the product and then the price row, if they are being edited, and returns 0 or the code of
// the first failure. On failure the row stays with its typed values, and callers must stop there.
int TFO_ProduktNeuBearbeitenDM::pub_KalkulationsRelevanteQueriesSpeichern()
{
    // The first row that does not post stops it: the prices are not written beside an unsaved product.
    for (db::FbQuery *q : {IBOQueryProdukt.get(), IBOQueryBAS_PRODUCTS_PRICES.get()})
        if (q->isEditing()) {
            const std::uint8_t r = DatensatzPostenMitWiederholung(q, q == IBOQueryProdukt.get() ? MeldungProduktSpeichern : MeldungPreiseSpeichern, true);
            if (r != 0)
                return r;
        }
    return 0;
}

// Returns false for an empty list or when a row does not post. Both rows go back into edit state
// before the preview opens, so the user can continue typing afterwards.
bool TFO_ProduktNeuBearbeitenDM::pub_DatenblattDrucken(const QVector<int> &ProduktIDs)
{
    if (ProduktIDs.isEmpty())
        return false;
    db::FbQuery &p = *IBOQueryProdukt;
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    const auto posten = [](db::FbQuery &z, const QString &meldung) {
        return !z.isEditing() || DatensatzPostenMitWiederholung(&z, meldung, true) == 0;
    };
    // The sheet reads the stored rows: one that does not post (its message says why) would print the old data.
    if (!posten(p, QStringLiteral("Fehler beim Speichern der Produktdaten aufgetreten. [%s]")) || !posten(q, MeldungPreiseSpeichern))
        return false;
    if (!SchreibschutzAktiv) {
        if (!p.isEditing() && !p.isEmpty())
            p.edit();
        if (q.isOpen() && !q.isEditing() && !q.isEmpty())
            q.edit();
    }
    ProduktListeVorschauAnzeigen(ZuVerwendendeTransaktion, ProduktIDs);
    return true;
}

// True means that nothing typed is left unposted in the product, price and storage rows. Write
// protection gives false, even when there is nothing to post.
bool TFO_ProduktNeuBearbeitenDM::pub_ZeilenPosten()
{
    if (SchreibschutzAktiv || pub_KalkulationsRelevanteQueriesSpeichern() != 0)
        return false;
    // Stock levels that did not post when typed would go with the closing queries.
    db::FbQuery &l = *IBOQueryProduktLagerortZuordnung;
    return !l.isEditing() || DatensatzPostenMitWiederholung(&l, MeldungProduktSpeichern, true) == 0;
}

// Drops the pending edits but leaves the queries open, unlike AbfragenSchliessen. Rows that were
// already posted are not touched; only a rollback takes those back.
void TFO_ProduktNeuBearbeitenDM::pub_ZeilenVerwerfen()
{
    for (db::FbQuery *q : {IBOQueryProdukt.get(), IBOQueryBAS_PRODUCTS_PRICES.get(), IBOQueryProduktLagerortZuordnung.get()})
        if (q->isEditing())
            q->cancel();
}

// The old values are cleared first, so an unfilled hook cannot leave behind the values of an
// earlier call.
int TFO_ProduktNeuBearbeitenDM::pub_TextvariablenFuellen(const TVerfuegbareTextvariablen &VerfuegbareTextvariablen)
{
    pub_TextvariablenWerte.clear();
    const ProduktTextvariablenFueller &f = produktTextvariablenFueller();
    return f ? f(ZuVerwendendeTransaktion, ProduktID(), VerfuegbareTextvariablen, pub_TextvariablenWerte) : 0;
}

// Posts one row of a bulk change. False means that the whole savepoint was undone, so the caller
// has to return at once instead of going on with the next row or calling keep().
bool TFO_ProduktNeuBearbeitenDM::PreisZeilePosten(db::FbQuery &Zeilen, db::SavepointScope &AlleOderKeine)
{
    if (DatensatzPostenMitWiederholung(&Zeilen, MeldungProduktpreiseSpeichern, true) == 0)
        return true;
    // A row another workstation holds: the rows adjusted before it go back too, no price is half changed.
    if (Zeilen.isEditing())
        Zeilen.cancel();
    AlleOderKeine.undo();
    return false;
}

// Opens all price rows of the product across all price lists, in a query of its own. KontaktID 0
// means no filter, while -1 selects the general prices. The shared price query is left closed, so
// PreiseOeffnen must run before the grid can show prices again. Null means that the edited row did
// not post.
std::unique_ptr<db::FbQuery> TFO_ProduktNeuBearbeitenDM::allePreiszeilen(std::int32_t KontaktID, const QString &Meldung)
{
    db::FbQuery &q = *IBOQueryBAS_PRODUCTS_PRICES;
    // A row that did not post stays as typed; closing would drop it.
    if (q.isEditing() && DatensatzPostenMitWiederholung(&q, Meldung, true) != 0)
        return nullptr;
    q.close();
    auto alle = std::make_unique<db::FbQuery>(m_verbindung, ZuVerwendendeTransaktion);
    alle->setLive(true);
    alle->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
                << QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID)");
    if (KontaktID != 0)
        alle->sql() << QStringLiteral("and (CONTACTID = :CONTACTID)");
    // Parameters after the last line: a new line parses the statement afresh.
    alle->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
    if (KontaktID != 0)
        alle->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    alle->open();
    return alle;
}

// Recomputes the gross of all sales prices after a change of VAT rate, for example net 200 at a
// rate of 7 to 214. Purchase prices and rows with net 0 are skipped. Returns 0 when done, 254
// without any price rows and 253 when a row could not be posted.
std::uint8_t TFO_ProduktNeuBearbeitenDM::pub_MehrwertSteuerDerPreiseAktualisieren(double MehrwertSteuerSatz)
{
    const auto zeilen = allePreiszeilen(0, MeldungPreiseSpeichern);
    if (!zeilen)
        return 253;
    db::FbQuery &alle = *zeilen;
    if (alle.isEmpty())
        return 254;
    db::SavepointScope alleOderKeine(ZuVerwendendeTransaktion, QStringLiteral("ProduktPreiseAnpassen"));
    for (; !alle.eof(); alle.next()) {
        const double netto = alle.field(QStringLiteral("PRICE_NET")).asDouble();
        if (netto == 0.0 || alle.field(QStringLiteral("PRICETYPE")).asInteger() != pptVerkaufspreise)
            continue;
        alle.edit();
        alle.field(QStringLiteral("PRICE_GROSS")).setDouble(netto * ((MehrwertSteuerSatz + 100.0) / 100.0));
        companycontext::stampAudit(alle, false);
        if (!PreisZeilePosten(alle, alleOderKeine))
            return 253;
    }
    // Reached only when every changed row was posted; a failure has left the method before this
    // point with everything undone.
    alleOderKeine.keep();
    return 0;
}

// Brings the prices of one contact in line with its assignment, the gross through the VAT rate and
// the currency directly. The result codes are those of pub_MehrwertSteuerDerPreiseAktualisieren.
std::uint8_t TFO_ProduktNeuBearbeitenDM::pub_KontaktspezifischePreiseAktualisieren(const TProduktKontaktZuordnung &AktuelleZuordnung)
{
    const auto kontaktZeilen = allePreiszeilen(AktuelleZuordnung.KontaktID, MeldungPreiseSpeichern);
    if (!kontaktZeilen)
        return 253;
    db::FbQuery &zeilen = *kontaktZeilen;
    if (zeilen.isEmpty())
        return 254;
    pub_IDsDerGeaendertenEKPreise.clear();
    db::SavepointScope alleOderKeine(ZuVerwendendeTransaktion, QStringLiteral("ProduktPreiseAnpassen"));
    for (; !zeilen.eof(); zeilen.next()) {
        bool geaendert = false;
        const double netto = zeilen.field(QStringLiteral("PRICE_NET")).asDouble();
        zeilen.edit();
        if (netto != 0.0) {
            zeilen.field(QStringLiteral("PRICE_GROSS")).setDouble(netto * ((AktuelleZuordnung.MehrwertSteuerSatz + 100.0) / 100.0));
            geaendert = true;
        }
        // Only a changed currency puts a purchase price on the list for the calculations. The
        // recomputed gross does not, because the net price stays as it was.
        if (zeilen.field(QStringLiteral("CURRENCY")).asInteger() != AktuelleZuordnung.Waehrung) {
            zeilen.field(QStringLiteral("CURRENCY")).setInteger(AktuelleZuordnung.Waehrung);
            geaendert = true;
            if (zeilen.field(QStringLiteral("PRICETYPE")).asInteger() == pptEinkaufspreise)
                pub_IDsDerGeaendertenEKPreise.push_back(zeilen.field(QStringLiteral("ID")).asInteger());
        }
        // A row with net 0 and the right currency has nothing to store. Cancelling it avoids a
        // needless post and a new audit stamp.
        if (!geaendert) {
            zeilen.cancel();
            continue;
        }
        companycontext::stampAudit(zeilen, false);
        if (!PreisZeilePosten(zeilen, alleOderKeine)) {
            // The rows have gone back to their old values, so the collected IDs no longer stand
            // for changed prices.
            pub_IDsDerGeaendertenEKPreise.clear();
            return 253;
        }
    }
    alleOderKeine.keep();
    // Runs after all rows are stored, so the calculations see the new currency in every row, not
    // only in the first ones.
    if (!pub_IDsDerGeaendertenEKPreise.empty()
        && pub_VKPreiskalkulationen->KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(pub_IDsDerGeaendertenEKPreise,
                                                                                        ekpaetWaehrungAenderung, true, false, false) == 0)
        priv_EKPreisVerwendungInKalkulationenGeprueft = true;
    return 0;
}

// Points the storage query at one storage area. It does nothing and returns false for a product
// without stock records (KEEP_STOCK_RECORD other than -1). If the edited row does not post, the
// query stays where it is, and the result is true only when that row already belongs to the
// requested area.
bool TFO_ProduktNeuBearbeitenDM::lagerortZeileOeffnen(std::int32_t LagerortID)
{
    if (IBOQueryProdukt->field(QStringLiteral("KEEP_STOCK_RECORD")).asInteger() != -1)
        return false;
    db::FbQuery &l = *IBOQueryProduktLagerortZuordnung;
    // A row that did not post stays as typed; reopening would drop it.
    if (l.isEditing() && DatensatzPostenMitWiederholung(&l, MeldungProduktSpeichern, true) != 0)
        return l.param(QStringLiteral("STORAGE_AREA_ID")).asInteger() == LagerortID;
    l.close();
    l.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
    l.param(QStringLiteral("STORAGE_AREA_ID")).setInteger(LagerortID);
    l.open();
    return true;
}

// Makes the storage row only when the product keeps stock records and the area has no row yet, so
// repeated calls create no duplicates.
int TFO_ProduktNeuBearbeitenDM::pub_ProduktLagerortZuordnungAnlegen(std::int32_t LagerortID)
{
    db::FbQuery &l = *IBOQueryProduktLagerortZuordnung;
    if (lagerortZeileOeffnen(LagerortID) && l.isEmpty()) {
        l.append();
        l.field(QStringLiteral("STORAGE_AREA_ID")).setInteger(LagerortID);
        DatensatzPostenMitWiederholung(&l, MeldungProduktSpeichern, true);
    }
    return 0;
}

// Not a pure question: it posts a pending storage row and leaves the query open on the requested
// area.
bool TFO_ProduktNeuBearbeitenDM::pub_ExistiertProduktLagerortZuordnungZuLagerortID(std::int32_t LagerortID)
{
    return lagerortZeileOeffnen(LagerortID) && !IBOQueryProduktLagerortZuordnung->isEmpty();
}

// Removes the rows of all storage areas in one statement. A pending edit is cancelled instead of
// posted, as its row is about to go, and the query is closed so that it does not keep showing
// deleted rows. Returns 255 when the delete fails.
int TFO_ProduktNeuBearbeitenDM::pub_ProduktLagerortZuordnungenLoeschen()
{
    db::FbQuery &l = *IBOQueryProduktLagerortZuordnung;
    if (l.isEditing())
        l.cancel();
    l.close();
    TempCursor c = detail::dm().HoleFreienTEMPCursor(ZuVerwendendeTransaktion);
    c->sql() << QStringLiteral("delete from BAS_PRODUCT_STORAGE_CONDITIONS where PRODUCTID = :PRODUCTID");
    c->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID());
    try {
        c->execute();
    } catch (const FeroltException &) {
        return 255;
    }
    return 0;
}

// Tells whether a row is still as StandardPreisZeileEinfuegen made it. The values come through a
// callback, so the caller decides where they are read from. A row remembered with quantity 1
// counts as untouched while it has contact -1, quantity 1 and no amounts; a discount of 5 makes it
// touched.
bool TFO_ProduktNeuBearbeitenDM::UnberuehrteStandardZeile(std::int32_t ID, const std::function<QVariant(const QString &)> &Wert) const
{
    const auto it = m_angefuegteStandardZeilen.constFind(ID);
    if (it == m_angefuegteStandardZeilen.constEnd() || Wert(QStringLiteral("CONTACTID")).toInt() != -1
        || Wert(QStringLiteral("QUANTITY")).toDouble() != *it)
        return false;
    for (const char *f : {"DISCOUNT", "PROFIT", "PRICE_GROSS", "PRICE_NET"})
        if (const QVariant v = Wert(QLatin1String(f)); !v.isNull() && v.toDouble() != 0.0)
            return false;
    return true;
}

void TFO_ProduktNeuBearbeitenDM::LeerePreiszeilenLoeschen()
{
    // This call comes before the test for remembered rows and has an effect of its own: it posts
    // the edited price row and closes the shared query, so the steps after it in Speichern read
    // stored prices.
    const auto zeilen = allePreiszeilen(0, MeldungProduktpreiseSpeichern);
    if (!zeilen || m_angefuegteStandardZeilen.isEmpty())
        return;
    db::FbQuery &alle = *zeilen;
    // Only the rows this editor appended and nobody touched; a 0.00 price set on purpose earlier stays.
    // Also at the scale's first tier (2 and more), though the rule names only 0 and 1: kept, its
    // 0.00 would be the price of 2 pieces and more in every document.
    alle.first();
    // The loop relies on remove() leaving the cursor on the following row. An extra next() there
    // would skip a row unchecked.
    while (!alle.eof()) {
        if (UnberuehrteStandardZeile(alle.field(QStringLiteral("ID")).asInteger(),
                                     [&](const QString &feld) { return alle.field(feld).value(); }))
            alle.remove();
        else
            alle.next();
    }
    m_angefuegteStandardZeilen.clear();
}

// Writes a plain text copy of each formatted description, DESCRIPTION_L01 into
// PLAIN_DESCRIPTION_L01 and so on. A slot whose description is null is skipped and keeps its
// present plain text.
void TFO_ProduktNeuBearbeitenDM::KlartextBeschreibungenUebernehmen()
{
    db::FbQuery &p = *IBOQueryProdukt;
    if (!p.isEditing())
        p.edit();
    // Slots 9 and 10 keep what they hold.
    for (int i = 1; i <= 8; ++i) {
        const db::Field &beschreibung = p.field(QStringLiteral("DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0')));
        if (beschreibung.isNull())
            continue;
        p.field(QStringLiteral("PLAIN_DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0'))).setString(RvfFeldAlsText(&beschreibung).trimmed());
    }
    DatensatzPostenMitWiederholung(&p, QStringLiteral("Fehler beim Speichern der Produktbeschreibung aufgetreten. [%s]"), true);
}

// Recalculated sales prices can belong to other products, and these get a history entry too. The
// product's own ID is skipped in the loop, as its entry was written just before.
void TFO_ProduktNeuBearbeitenDM::PreisHistorienAktualisieren()
{
    const std::int32_t id = ProduktID();
    PreisHistorieSchreiben(ZuVerwendendeTransaktion, id, 0, true);
    for (const std::int32_t andere : pub_VKPreiskalkulationen->ProduktIDsDerNeuKalkuliertenVKPreise())
        if (andere != id)
            PreisHistorieSchreiben(ZuVerwendendeTransaktion, andere, 0, true);
}

// The product is posted first because the default prices are written past the query and the row is
// then read again; an open edit would collide with that.
void TFO_ProduktNeuBearbeitenDM::StandardPreiseAktualisieren()
{
    db::FbQuery &p = *IBOQueryProdukt;
    if (p.isEditing())
        DatensatzPostenMitWiederholung(&p, MeldungProduktSpeichern, true);
    // The per-product form of the bulk routine; the row is read back so it stays current.
    StandardPreiseEintragen(ZuVerwendendeTransaktion, {ProduktID()}, true);
    p.refresh();
}

// Unsaved edits are dropped here, so whatever is to be kept must be posted before. Queries that
// were never opened are skipped.
void TFO_ProduktNeuBearbeitenDM::AbfragenSchliessen()
{
    for (db::FbQuery *q : {IBOQueryProdukt.get(), IBOQueryBAS_PRODUCTS_PRICES.get(), IBOQueryProduktLagerortZuordnung.get(),
                           IBOQueryKunden.get(), IBOQueryLieferanten.get()})
        if (q->isOpen()) {
            if (q->isEditing())
                q->cancel();
            q->close();
        }
}

namespace {

// Saves the number for the product with the re-check; a number taken meanwhile gives the next.
void NummerSpeichern(TFO_ProduktNeuBearbeitenDM &dm)
{
    // Runs after the row was posted and refreshed, hence the new edit() when the number changed. A
    // result of -1000 means that the range now holds a different number, which is copied into the
    // product so that both agree.
    db::FbQuery &p = *dm.IBOQueryProdukt;
    const std::int32_t id = dm.ProduktID();
    dm.AktNummernKreis.setVorgangsID(id);
    if (dm.AktNummernKreis.AktuelleNummerSpeichern(dm.ZuVerwendendeTransaktion, dm.ZuVerwendendeNummernKreisID, id, nkaProdukte,
                                                   ktKeineAngabe, true)
        == -1000) {
        p.edit();
        p.field(QStringLiteral("PRODUCTNO")).setString(dm.AktNummernKreis.KompletteNummer());
        DatensatzPostenMitWiederholung(&p, MeldungProduktSpeichern, true);
    }
}

// Commits an own transaction; a failure rolls back and tells why. False when it failed.
bool Festschreiben(TFO_ProduktNeuBearbeitenDM &dm)
{
    // In a caller's transaction nothing is committed; the changes become final only when the
    // caller commits.
    if (!dm.IB_TransactionProdukt)
        return true;
    try {
        dm.IB_TransactionProdukt->commit();
        return true;
    } catch (const FeroltException &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Fehler beim Speichern des Produkts aufgetreten."), e.message());
        // The user has already been told about the failed commit. A rollback that fails as well is
        // swallowed, so that the caller still gets its false.
        try {
            dm.IB_TransactionProdukt->rollback();
        } catch (const FeroltException &) {
        }
        return false;
    }
}

// Edits are cancelled and the queries closed before the rollback, so that none is left open on
// data that is being taken back. A caller's transaction returns only to the savepoint and keeps
// its earlier work.
void Verwerfen(TFO_ProduktNeuBearbeitenDM &dm, db::FbTransaction *Transaktion, const QString &savepoint)
{
    if (dm.IBOQueryProdukt->isEditing())
        dm.IBOQueryProdukt->cancel();
    dm.AbfragenSchliessen();
    if (Transaktion)
        Transaktion->rollbackToSavepoint(savepoint);
    else if (dm.IB_TransactionProdukt->isActive())
        dm.IB_TransactionProdukt->rollback();
}

// Ends each session that got past Beginnen, saved or not. Transaktion is null when the editor used
// its own transaction, which has been committed or rolled back by now, so the refresh of the
// master data does not run on it.
void Aufraeumen(TFO_ProduktNeuBearbeitenDM &dm, db::FbTransaction *Transaktion, const QString &savepoint)
{
    dm.AbfragenSchliessen();
    if (Transaktion) {
        try {
            Transaktion->releaseSavepoint(savepoint);
        } catch (const FeroltException &) {
        }
    }
    if (Global() && Global()->glKleinstammdaten)
        Global()->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(Transaktion);
}

// The savepoint in the caller's transaction, else the own transaction started, and the
// services that work on the transaction in use.
void Beginnen(TFO_ProduktNeuBearbeitenDM &dm, db::FbTransaction *Transaktion, const QString &savepoint)
{
    // Must run before the first query is opened: the savepoint has to come before all changes that
    // Verwerfen is to take back. The services are made afterwards, on a transaction that is ready.
    if (Transaktion)
        Transaktion->savepoint(savepoint);
    else
        dm.IB_TransactionProdukt->start();
    dm.pub_ProduktKontaktZuordnungen = std::make_unique<TProduktKontaktZuordnungen>(dm.ZuVerwendendeTransaktion, false);
    dm.pub_VKPreiskalkulationen = std::make_unique<TVKPreisKalkulationen>(dm.ZuVerwendendeTransaktion);
}

// The save sequence after "Speichern"; the product's ID, or -2 when the commit failed.
int Speichern(TFO_ProduktNeuBearbeitenDM &dm)
{
    // The order matters. Pending rows are posted first, and the untouched price rows go before
    // history and default prices are computed, or their 0.00 would enter both. The number is
    // settled last, just before the commit.
    db::FbQuery &p = *dm.IBOQueryProdukt;
    // The ID is taken up front, as it is the result handed to the caller once the commit has
    // succeeded.
    const std::int32_t id = dm.ProduktID();
    if (p.isEditing())
        DatensatzPostenMitWiederholung(&p, MeldungProduktSpeichern, true);
    dm.KlartextBeschreibungenUebernehmen();
    dm.LeerePreiszeilenLoeschen();
    dm.PreisHistorienAktualisieren();
    dm.StandardPreiseAktualisieren();
    NummerSpeichern(dm);
    return Festschreiben(dm) ? id : -2;
}

// Without an installed window the session counts as cancelled, so the caller discards its changes.
int Fenster(TFO_ProduktNeuBearbeitenDM &dm)
{
    const ProduktEditorFenster &f = produktEditorFenster();
    return f ? f(dm) : int(QDialog::Rejected);
}

} // namespace

// Creates a product and returns its ID, or -2 when it was cancelled, no number could be had or
// saving failed. The row is posted before the window opens, so cancelling has to roll back an
// existing row, not just drop an edit.
int ProduktNeu(db::FbTransaction *Transaktion)
{
    HourglassCursor sanduhr;
    const QString savepoint = QStringLiteral("ProduktNeu");
    TFO_ProduktNeuBearbeitenDM dm(Transaktion);
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
    Beginnen(dm, Transaktion, savepoint);

    dm.ZuVerwendendeNummernKreisID = documents::ErmittleNummernKreisIDZuArt(t, nkaProdukte, currentuser::id(), 0);
    // Without a range of its own the kind's built-in range serves: the user types the number.
    if (dm.ZuVerwendendeNummernKreisID == -1)
        dm.ZuVerwendendeNummernKreisID = EingebauterNummernKreisProduktNeuBearbeitenDM;
    dm.ZuVerwendendeProduktnummer =
        dm.AktNummernKreis.ErmittleNaechsteNummer(t, dm.ZuVerwendendeNummernKreisID, nkaProdukte, 0, QDateTime::currentDateTime());
    const bool eingebaut = dm.ZuVerwendendeNummernKreisID == EingebauterNummernKreisProduktNeuBearbeitenDM;
    // A rule that gives no number (none left; the range told why) makes no product under the
    // range's stale running value.
    if (!eingebaut && dm.ZuVerwendendeProduktnummer.isEmpty()) {
        Verwerfen(dm, Transaktion, savepoint);
        Aufraeumen(dm, Transaktion, savepoint);
        return -2;
    }
    dm.pub_GelieferteProdukteVerfuegbar = true;
    dm.pub_GekaufteProdukteVerfuegbar = true;

    db::FbQuery &p = *dm.IBOQueryProdukt;
    p.param(QStringLiteral("ID")).setInteger(-10000);
    // Opened only so that a row can be appended; the parameter is moved to the new product once
    // its ID is known.
    p.open();
    p.append();
    dm.ProduktInitialisieren();
    p.field(QStringLiteral("PRODUCTNO")).setString(dm.ZuVerwendendeProduktnummer);

    // The number is reserved by posting at once: the unique key decides between workstations.
    const std::optional<QString> fehler = documents::MitFreierNummerBuchen(
        p, QStringLiteral("UK_BAS_PRODUCTS"), QStringLiteral("PRODUCTNO"), HoechstensRunden,
        [&] {
            // Called for another number after a clash. The built-in range has no counter to
            // advance, so a hyphen is added each time: 17 becomes 17-, then 17--. A real range
            // counts on.
            dm.ZuVerwendendeProduktnummer =
                eingebaut ? dm.ZuVerwendendeProduktnummer + QLatin1Char('-') : dm.AktNummernKreis.NummerWeiterzaehlen();
            return dm.ZuVerwendendeProduktnummer;
        },
        [&] { dm.ProduktInitialisieren(); });
    if (fehler)
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Fehler beim Speichern des Produkts aufgetreten."), *fehler);
    const bool reserviert = !fehler;
    if (!reserviert) {
        if (p.isEditing())
            p.cancel();
        Verwerfen(dm, Transaktion, savepoint);
        Aufraeumen(dm, Transaktion, savepoint);
        return -2;
    }
    const std::int32_t id = dm.ProduktID();
    // From now on the query reads this row (a refresh after the default prices too).
    p.param(QStringLiteral("ID")).setInteger(id);
    if (!eingebaut) {
        // Ties the reserved number to the new product in its range. The built-in range is left
        // out, because its number is only a placeholder that is cleared below.
        dm.AktNummernKreis.setVorgangsID(id);
        dm.AktNummernKreis.AktuelleNummerSpeichern(t, dm.ZuVerwendendeNummernKreisID, id, nkaProdukte, ktKeineAngabe, true);
    }
    p.edit();
    // The placeholder has served to post the row. It is emptied so that the user types a number,
    // and DatensatzPruefung refuses to save while it is blank.
    if (eingebaut) {
        p.field(QStringLiteral("PRODUCTNO")).clear();
        dm.ZuVerwendendeProduktnummer.clear();
    }
    // The defaults and the number set above marked the data as changed. The reset makes the flag
    // stand for the user's own input.
    dm.DatenWurdenGeaendert = false;
    // For a new product the brief description may still follow the description; ProduktBearbeiten
    // switches this off so that a stored text is not overwritten.
    dm.KurzBeschreibungKannUeberschriebenWerden = true;
    sanduhr.ende();

    int ergebnis = -2;
    if (Fenster(dm) == QDialog::Accepted)
        ergebnis = Speichern(dm);
    else
        Verwerfen(dm, Transaktion, savepoint);
    Aufraeumen(dm, Transaktion, savepoint);
    return ergebnis;
}

// Opens an existing product and returns its ID after saving, 0 when the lock step refuses, and -2
// when the product does not exist, the window is cancelled, the editor is write-protected or the
// commit fails.
int ProduktBearbeiten(db::FbTransaction *Transaktion, std::int32_t ProduktID, bool GelieferteProdukteVerfuegbar,
                      bool GekaufteProdukteVerfuegbar)
{
    HourglassCursor sanduhr;
    const QString savepoint = QStringLiteral("ProduktBearbeiten");
    TFO_ProduktNeuBearbeitenDM dm(Transaktion);
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
    // Declared at function level so that the lock is held through the window, the save and the
    // cleanup, until the function returns.
    db::RecordLockScope sperre;
    // Comes before Beginnen, so the refusal can return without any savepoint or transaction to
    // clean up. The callback turns the session read-only instead of refusing it.
    if (!editors::openUnderLock(t, Produkte, ProduktID, sperre, [&] { dm.SchreibschutzSetzen(); }, editors::Unanswered::Refuses))
        return 0;
    Beginnen(dm, Transaktion, savepoint);
    dm.pub_GelieferteProdukteVerfuegbar = GelieferteProdukteVerfuegbar;
    dm.pub_GekaufteProdukteVerfuegbar = GekaufteProdukteVerfuegbar;

    db::FbQuery &p = *dm.IBOQueryProdukt;
    p.param(QStringLiteral("ID")).setInteger(ProduktID);
    p.open();
    if (p.isEmpty()) {
        Verwerfen(dm, Transaktion, savepoint);
        Aufraeumen(dm, Transaktion, savepoint);
        return -2;
    }
    if (!dm.SchreibschutzAktiv)
        p.edit();
    dm.ZuVerwendendeProduktnummer = p.field(QStringLiteral("PRODUCTNO")).asString();
    // A result of -1 means that the product was never tied to a number range. It then gets a
    // number from the default range, based on its insert date, and the user is told about the
    // change.
    dm.ZuVerwendendeNummernKreisID = documents::HoleNummernKreisIDZuVorgang(t, ProduktID, nkaProdukte);
    if (dm.ZuVerwendendeNummernKreisID != -1) {
        dm.AktNummernKreis.UebernehmeNummernkreisEinstellungenZuVorgangsID(t, ProduktID, nkaProdukte);
    } else {
        const std::int32_t standard = documents::HoleStandardNummernKreisIDZuArt(t, nkaProdukte);
        const QString neu = dm.AktNummernKreis.ErmittleNaechsteNummer(t, standard, nkaProdukte, ProduktID,
                                                                      p.field(QStringLiteral("INSERTDATE")).asDateTime());
        dm.ZuVerwendendeNummernKreisID = standard == -1 ? EingebauterNummernKreisProduktNeuBearbeitenDM : standard;
        // A default range that gives no number (the built-in one) leaves the stored number.
        if (!neu.isEmpty()) {
            MeldungHinweis(HinweisNummerOhneNummernkreis.arg(QStringLiteral("\r\n\r\n"),
                                                             QLatin1Char('"') + dm.ZuVerwendendeProduktnummer + QLatin1Char('"')));
            dm.ZuVerwendendeProduktnummer = neu;
            // Under write protection the row is not in edit state, so the new number is held in
            // ZuVerwendendeProduktnummer only.
            if (!dm.SchreibschutzAktiv)
                p.field(QStringLiteral("PRODUCTNO")).setString(neu);
        }
    }
    dm.pub_Bearbeitungsmodus = true;
    // As in ProduktNeu, the flag is reset after the last change made by code, here possibly the
    // new number.
    dm.DatenWurdenGeaendert = false;
    dm.KurzBeschreibungKannUeberschriebenWerden = false;
    sanduhr.ende();

    int ergebnis = -2;
    // Read-only: the window cannot save, and nothing is written whatever it returns.
    if (Fenster(dm) == QDialog::Accepted && !dm.SchreibschutzAktiv)
        ergebnis = Speichern(dm);
    else
        Verwerfen(dm, Transaktion, savepoint);
    Aufraeumen(dm, Transaktion, savepoint);
    return ergebnis;
}

} // namespace ferolt::products
