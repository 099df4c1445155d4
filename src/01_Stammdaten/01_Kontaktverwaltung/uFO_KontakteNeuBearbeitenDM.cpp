/*
 * Backs the editor for one contact (customer, supplier or other type): a data module holds the
 * datasets of contact, main address, main person, bank accounts and prices, and two entry
 * procedures, KontaktNeu and KontaktBearbeiten, run the dialog around it. The module's own queries
 * share one transaction, so what one dataset posts is visible to the others before commit. A new
 * contact row is stored before the window opens, because person, address and lists need its ID.
 * After OK the order is post, delete price rows without a product, write the price history,
 * confirm the contact number, commit. Any failing step makes the entry procedure return -2 without
 * keeping its savepoint.
 */
#include "uFO_KontakteNeuBearbeitenDM.h"

#include "EditorSupport.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"

#include <QDateTime>

#include <algorithm>

namespace ferolt::contacts {

namespace {

// Top of a stack of living data modules. The constructor saves the former value in m_vorher and
// the destructor puts it back, so an editor opened from within another one takes over for its
// lifetime. This holds only while modules are destroyed in the reverse order of their creation.
TFO_KontakteNeuBearbeitenDM *aktuell = nullptr;

// Rounds of the first save of a new contact while its number is taken.
constexpr int MaxNummernRunden = 100;

TFO_HauptdatenModulDM &hauptDM() { return editorMainModule(); }

const lookups::LookupLists *listenKontakteNeuBearbeitenDM() { return lookups::LookupLists::current(); }

std::unique_ptr<db::FbQuery> liveQuery(const QStringList &lines, const QString &generator = {})
{
    // The query gets the connection here but no transaction yet; TransaktionZuweisen hands that
    // out once all queries exist. With an empty generator name the ID column stays unlinked, which
    // suits the datasets that are switched to read-only afterwards.
    auto q = std::make_unique<db::FbQuery>(&hauptDM().IB_ConnectionMain);
    for (const QString &l : lines)
        q->sql() << l;
    q->setLive(true);
    if (!generator.isEmpty())
        q->addGeneratorLink(QStringLiteral("ID"), generator);
    return q;
}

void oeffnenMit(db::FbQuery &q, const QString &param, int wert)
{
    // Closing first makes the following open run the select again with the new parameter value,
    // also when the dataset was already open for another contact.
    q.close();
    q.param(param).setInteger(wert);
    q.open();
}

QString getrimmt(db::DataSet &d, const char *feld) { return d.field(QLatin1String(feld)).asString().trimmed(); }

// Writes the trimmed text back, or NULL for an empty one.
void trimmen(db::DataSet &d, const char *feld)
{
    // Writes only when the stored text would differ, so a field that is fine as it is raises no
    // fieldChanged and does not mark the contact as changed. For example " Abc " becomes "Abc", a
    // text of blanks becomes NULL, and "Abc" or NULL is left alone.
    db::Field &f = d.field(QLatin1String(feld));
    const QString t = f.asString().trimmed();
    if (t.isEmpty()) {
        if (!f.isNull())
            f.clear();
    } else if (t != f.asString()) {
        f.setString(t);
    }
}

// The contact error list of the field, and the result of the check.
void fehler(TSteuerElementFeldNamenZuOrdnung &zuordnung, QString &ergebnis, const QString &feld)
{
    // The assignment collects each failing field, while the result is overwritten by each call. If
    // both NAME1 and CONTACTNO are empty, both are collected and the check returns
    // BAS_CONTACTS.CONTACTNO, the later one.
    zuordnung.AddFehler(feld);
    ergebnis = feld;
}

} // namespace

KontaktEditorDienste &kontaktEditorDienste()
{
    // One shared set of callbacks for the whole program. Both FensterAnzeigen and
    // PreisHistorieSchreiben may be unset; their callers in this unit test for that before
    // calling.
    static KontaktEditorDienste dienste;
    return dienste;
}

TFO_KontakteNeuBearbeitenDM::TFO_KontakteNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    // The wrapper decides whether the editor works on the caller's transaction or on one of its
    // own; eigeneTransaktion tells which. ZuVerwendendeTransaktion is only a plain pointer into it
    // and must not be used after m_transaktion is gone.
    m_transaktion = makeEditorTransaction(Transaktion);
    ZuVerwendendeTransaktion = m_transaktion->get();

    IBOQueryKontakte = liveQuery({QStringLiteral("select * from BAS_CONTACTS where ID = :ID")}, QStringLiteral("BAS_CONT_PRIMARYKEY"));
    IBOQueryHauptanschrift = liveQuery({QStringLiteral("select * from BAS_CONTACT_ADDRESSES where ID = :ID")},
                                       QStringLiteral("BAS_CONT_ADDR_PRIMARYKEY"));
    IBOQueryAlleAnschriften = liveQuery({QStringLiteral("select * from BAS_CONTACT_ADDRESSES where CONTACTID = :CONTACTID "
                                                        "order by ADDRESS_KIND, ID")},
                                        QStringLiteral("BAS_CONT_ADDR_PRIMARYKEY"));
    IBOQueryHauptansprechpartner = liveQuery({QStringLiteral("select * from BAS_CONTACT_PERSONS where ID = :ID")},
                                             QStringLiteral("BAS_CONT_PERS_PRIMARYKEY"));
    // The contact's own persons only: the empty choice (ID 0) belongs to the pick lists, which
    // are filled apart, not to the persons grid.
    IBOQueryAnsprechpartner = liveQuery({QStringLiteral("select *"), QStringLiteral("from BAS_CONTACT_PERSONS"),
                                         QStringLiteral("where (CONTACTID = :CONTACTID)"), QStringLiteral("order by NAME1")});
    // liveQuery has made the query live; this turns it back into a plain list. It got no generator
    // either, so persons are not added through this dataset.
    IBOQueryAnsprechpartner->setLive(false);
    IBOQueryAnsprechpartner->setReadOnly(true);
    // Accounts marked as deleted stay in the table and are filtered out here, so a missing row in
    // the list does not mean that it is missing in the database.
    IBOQueryBAS_BANKINGACCOUNTS = liveQuery(
        {QStringLiteral("select ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, ACCOUNT_TYPE, KIND, STATE, CONTACTID, "
                        "COUNTRY, LABEL, BANKING_ACCOUNTOWNER,"),
         QStringLiteral("BANKING_ACCOUNTNO, BANKNAME, BANKCODE, BANKING_IBAN, BANKING_SWIFT_BIC, FINANCIALACCOUNT, DEFAULT_ACCOUNT"),
         QStringLiteral("from BAS_BANKINGACCOUNTS"),
         QStringLiteral("where (DELETED = 0) and (KIND = 2) and (CONTACTID = :CONTACTID)")},
        QStringLiteral("BAS_BANKACC_PRIMARYKEY"));
    // Needs both CONTACTID and PRICELISTID set before it is opened: one contact can have prices in
    // several price lists, and the editor shows those of one list at a time.
    IBOQueryBAS_PRODUCTS_PRICES = liveQuery({QStringLiteral("select *"), QStringLiteral("from BAS_PRODUCTS_PRICES"),
                                             QStringLiteral("where (ID > 0) and (CONTACTID = :CONTACTID) and (PRICELISTID = :PRICELISTID)"),
                                             QStringLiteral("order by ID")},
                                            QStringLiteral("BAS_PROD_PRI_PRIMARYKEY"));
    // The bound is -1 and not 0, so a product row with ID 0 would be listed too, unlike in the
    // price and purchase condition queries, which start above 0.
    IBOQueryProdukte = liveQuery({QStringLiteral("select *"), QStringLiteral("from BAS_PRODUCTS"), QStringLiteral("where (ID > -1)"),
                                  QStringLiteral("order by BRIEF_DESCRIPTION_L01")},
                                 QStringLiteral("BAS_PROD_PRIMARYKEY"));
    // The contact's own product number and text stand beside ours, which come from the join as
    // OWN_PRODUCTNO and OWN_BRIEF_DESCRIPTION_L01. It is an inner join, so a condition whose
    // product row does not exist does not appear.
    IBOQueryProduktKontaktZuordnung = liveQuery(
        {QStringLiteral("select BAS_PRODUCT_PURCHASE_CONDITIONS.ID, BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTID, "
                        "BAS_PRODUCT_PURCHASE_CONDITIONS.CONTACTID, BAS_PRODUCT_PURCHASE_CONDITIONS.CURRENCY,"),
         QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS.DELIVERY_PERIOD, BAS_PRODUCT_PURCHASE_CONDITIONS.MIN_PURCHASE_VALUE, "
                        "BAS_PRODUCT_PURCHASE_CONDITIONS.SMALL_QUANTITY_SURCHARGE,"),
         QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS.QUANTITY_SCALE, BAS_PRODUCT_PURCHASE_CONDITIONS.VATCODE, "
                        "BAS_PRODUCT_PURCHASE_CONDITIONS.ENTITYCODE, BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTNO,"),
         QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS.DESCRIPTION_L01, BAS_PRODUCT_PURCHASE_CONDITIONS.BRIEF_DESCRIPTION_L01, "
                        "BAS_PRODUCT_PURCHASE_CONDITIONS.NOTES,"),
         QStringLiteral("BAS_PRODUCTS.PRODUCTNO as OWN_PRODUCTNO, BAS_PRODUCTS.BRIEF_DESCRIPTION_L01 as OWN_BRIEF_DESCRIPTION_L01"),
         QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS"),
         QStringLiteral("join BAS_PRODUCTS on (BAS_PRODUCTS.ID = BAS_PRODUCT_PURCHASE_CONDITIONS.PRODUCTID)"),
         QStringLiteral("where (BAS_PRODUCT_PURCHASE_CONDITIONS.ID > 0) and (BAS_PRODUCT_PURCHASE_CONDITIONS.CONTACTID = :CONTACTID) "
                        "and (BAS_PRODUCT_PURCHASE_CONDITIONS.CONTACTTYPE = :CONTACTTYPE)"),
         QStringLiteral("order by OWN_BRIEF_DESCRIPTION_L01")});
    // Written only through the assignment access of the products.
    IBOQueryProduktKontaktZuordnung->setLive(false);
    IBOQueryProduktKontaktZuordnung->setReadOnly(true);

    // Only the structure is set up here; the table is neither opened nor filled in the
    // constructor. It lives in memory, so it takes no transaction and is missing from
    // TransaktionZuweisen.
    SQLMemTableAusgewaehlteAnschriften = std::make_unique<memtable::MemTable>(QStringLiteral("AusgewaehlteAnschriften"));
    memtable::MemTable &m = *SQLMemTableAusgewaehlteAnschriften;
    m.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("ADDRESS_KIND"), db::FieldType::SmallInt);
    m.addFieldDef(QStringLiteral("PERSONID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("ADDRESSFORMATID"), db::FieldType::SmallInt);
    for (const char *f : {"COMPANYNAME1", "COMPANYNAME2", "STREET"})
        m.addFieldDef(QLatin1String(f), db::FieldType::String, 150);
    m.addFieldDef(QStringLiteral("COUNTRY"), db::FieldType::String, 5);
    m.addFieldDef(QStringLiteral("ZIPCODE"), db::FieldType::String, 30);
    m.addFieldDef(QStringLiteral("CITY"), db::FieldType::String, 50);
    for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX"})
        m.addFieldDef(QLatin1String(f), db::FieldType::String, 50);
    for (const char *f : {"EMAIL1", "EMAIL2", "WEBSITE"})
        m.addFieldDef(QLatin1String(f), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("xPERSONDATA"), db::FieldType::String, 255);

    // Both calls go through the query pointers without testing them, so they must stay behind the
    // creation of the last query. A new query has to be added to TransaktionZuweisen,
    // DatenmengenSchliessen and the destructor as well.
    TransaktionZuweisen();
    verbinden();
    m_vorher = aktuell;
    aktuell = this;
}

TFO_KontakteNeuBearbeitenDM::~TFO_KontakteNeuBearbeitenDM()
{
    // Handed back before anything is torn down, so instance() does not return a module whose
    // datasets are already going away.
    aktuell = m_vorher;
    // The datasets go before the transaction they run on.
    IBOQueryKontakte.reset();
    IBOQueryHauptanschrift.reset();
    IBOQueryAlleAnschriften.reset();
    IBOQueryHauptansprechpartner.reset();
    IBOQueryAnsprechpartner.reset();
    IBOQueryBAS_BANKINGACCOUNTS.reset();
    IBOQueryBAS_PRODUCTS_PRICES.reset();
    IBOQueryProdukte.reset();
    IBOQueryProduktKontaktZuordnung.reset();
}

// The innermost open contact editor, or null when none is open.
TFO_KontakteNeuBearbeitenDM *TFO_KontakteNeuBearbeitenDM::instance() { return aktuell; }

bool TFO_KontakteNeuBearbeitenDM::eigeneTransaktion() const { return m_transaktion->owned(); }

void TFO_KontakteNeuBearbeitenDM::eigeneTransaktionZuruecksetzen() { m_transaktion->rollbackOwn(); }

// False means the commit did not succeed; the entry procedures then return -2 and leave the
// savepoint unkept.
bool TFO_KontakteNeuBearbeitenDM::eigeneTransaktionFestschreiben() { return commitEditor(*m_transaktion); }

void TFO_KontakteNeuBearbeitenDM::TransaktionZuweisen()
{
    for (db::FbQuery *q : {IBOQueryKontakte.get(), IBOQueryHauptanschrift.get(), IBOQueryAlleAnschriften.get(),
                           IBOQueryHauptansprechpartner.get(), IBOQueryAnsprechpartner.get(), IBOQueryBAS_BANKINGACCOUNTS.get(),
                           IBOQueryBAS_PRODUCTS_PRICES.get(), IBOQueryProdukte.get(), IBOQueryProduktKontaktZuordnung.get()})
        q->setTransaction(ZuVerwendendeTransaktion);
}

void TFO_KontakteNeuBearbeitenDM::verbinden()
{
    // A field change in one of these five datasets counts as a change of the contact. The signal
    // fires for values set by code as well as for typed ones, which is why the entry procedures
    // reset DatenWurdenGeaendert after their initial filling.
    for (db::FbQuery *q : {IBOQueryKontakte.get(), IBOQueryHauptanschrift.get(), IBOQueryAlleAnschriften.get(),
                           IBOQueryHauptansprechpartner.get(), IBOQueryAnsprechpartner.get()})
        connect(q, &db::DataSet::fieldChanged, this, [this] { geaendert(); });
    connect(IBOQueryKontakte.get(), &db::DataSet::fieldChanged, this, &TFO_KontakteNeuBearbeitenDM::kontaktFeldGeaendert);
    // Remembers the discount at the moments when the row holds a settled value, and not while it
    // is typed. Opened with 5 and changed to 10, these handlers leave m_rabatt at 5 until the
    // post, so the old value is still at hand during the change. The test for an open, non-empty
    // dataset guards the field access.
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterEdit, &db::DataSet::afterPost, &db::DataSet::afterCancel})
        connect(IBOQueryKontakte.get(), signal, this, [this] {
            if (IBOQueryKontakte->isOpen() && !IBOQueryKontakte->isEmpty())
                m_rabatt = IBOQueryKontakte->field(QStringLiteral("DISCOUNT")).value();
        });
    db::FbQuery *preise = IBOQueryBAS_PRODUCTS_PRICES.get();
    connect(preise, &db::DataSet::fieldChanged, this, &TFO_KontakteNeuBearbeitenDM::preisFeldGeaendert);
    // The remembered price values must belong to the current row, so they are taken again whenever
    // the row changes, is created, starts an edit, or is posted or cancelled.
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterScroll, &db::DataSet::afterEdit, &db::DataSet::newRecord,
                        &db::DataSet::afterPost, &db::DataSet::afterCancel})
        connect(preise, signal, this, &TFO_KontakteNeuBearbeitenDM::preisWerteMerken);
    // Price rows do not pass through DatensatzPruefung, which stamps the contact. Tying the stamp
    // to beforePost covers each way a price row gets posted. The flag is false for changes and
    // true where the initialising methods stamp new rows.
    connect(preise, &db::DataSet::beforePost, this, [preise] { companycontext::stampAudit(*preise, false); });
    // Formats are set after each open, when the fields of the result exist. Without active
    // settings the method leaves early and the fields keep their default display.
    connect(preise, &db::DataSet::afterOpen, this, [preise] {
        const TGrundEinstellungen *g = AktiveGrundEinstellungen();
        if (!g)
            return;
        for (const char *f : {"PRICE_GROSS", "PRICE_NET", "PROFIT"})
            preise->setFieldDisplay(QLatin1String(f), QString(), g->AnzeigeFormatBetraege);
        preise->setFieldDisplay(QStringLiteral("QUANTITY"), QString(), MengenFormat());
        preise->setFieldDisplay(QStringLiteral("DISCOUNT"), QString(), QStringLiteral("0.00 %"));
    });
}

void TFO_KontakteNeuBearbeitenDM::geaendert()
{
    // In a read-only view nothing may ask the user to save, so changes made by code while the view
    // is filled are not counted.
    if (!SchreibschutzAktiv)
        DatenWurdenGeaendert = true;
}

std::int32_t TFO_KontakteNeuBearbeitenDM::KontaktID() const
{
    // Gives 0 as soon as the contact dataset is closed or empty. Code that needs the ID, such as
    // the delete of price rows, must run before DatenmengenSchliessen.
    return IBOQueryKontakte->isOpen() && !IBOQueryKontakte->isEmpty() ? IBOQueryKontakte->field(QStringLiteral("ID")).asInteger() : 0;
}

int TFO_KontakteNeuBearbeitenDM::sprache() const
{
    // Limits the language to 1 or more: a converted value of 0 becomes 1, and 2 stays 2. The
    // contact dataset must be open, as the field is read without a test.
    return std::max(1, int(IntZuSprache(IBOQueryKontakte->field(QStringLiteral("TEMPLATE_LANGUAGE")).asInteger())));
}

// ---------------------------------------------------------------------------------------------
// Defaults of new rows

void TFO_KontakteNeuBearbeitenDM::NeuenKontaktInitialisieren()
{
    // Runs once from KontaktNeu and is also handed to the numbered save in neuenKontaktSpeichern,
    // which can call it again. It must therefore be repeatable and take CONTACTNO from
    // ZuVerwendendeKontaktnummer, the value that is moved on when a number is taken.
    db::FbQuery &k = *IBOQueryKontakte;
    companycontext::stampAudit(k, true);
    const auto set = [&k](const char *f, const QVariant &v) { k.field(QLatin1String(f)).setValue(v); };
    set("CONTACTTYPE", int(ZuVerwendenderKontaktTyp));
    set("CONTACTNO", ZuVerwendendeKontaktnummer);
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    const lookups::LookupLists *l = listenKontakteNeuBearbeitenDM();
    // Settings and lookup lists may both be absent; the row then still gets usable values. Only
    // kaPrivat leads to CONTACTKIND 1, and anything else, including a missing setting, leads to 2.
    // A negative category ID is stored as 0.
    const bool lieferant = ZuVerwendenderKontaktTyp == ktLieferanten;
    const TKontaktArt art = g ? (lieferant ? g->StandardLieferantenArt : g->StandardKundenart) : kaKeineAngabe;
    set("CONTACTKIND", art == kaPrivat ? 1 : 2);
    int kategorie = 0;
    if (l)
        kategorie = lieferant ? l->ksdKontaktkategorien.StandardLieferantenKategorie().ktkID
                              : l->ksdKontaktkategorien.StandardKundenKategorie().ktkID;
    set("CONTACT_CATEGORY", std::max(kategorie, 0));

    // First all condition columns get 0, then the defaults of the lookup lists replace those that
    // apply. So the columns have a defined value even when the lists are missing or a default has
    // no positive ID.
    for (const char *f : {"DIFFERING_PAYMENT_CONDITIONS", "PAYMENT_CONDITIONID_OFFERS", "PAYMENT_CONDITIONID_ORDERS",
                          "PAYMENT_CONDITIONID_DELIVERIES", "PAYMENT_CONDITIONID_INVOICES", "PAYMENT_CONDITIONID_DUNNINGS",
                          "PAYMENT_CONDITIONID_CREDITS", "PAYMENT_CONDITIONID_PRI_INQUIR", "PAYMENT_CONDITIONID_PURCH_ORD",
                          "DIFFERING_DELIVERY_CONDITIONS", "DELIVERY_CONDITIONID_OFFERS", "DELIVERY_CONDITIONID_ORDERS",
                          "DELIVERY_CONDITIONID_DELIVERIES", "DELIVERY_CONDITIONID_INVOICES",
                          "DELIVERY_CONDITIONID_PRI_INQUIR", "DELIVERY_CONDITIONID_PURCH_ORD"})
        set(f, 0);
    if (l) {
        auto &z = const_cast<lookups::TZahlungskonditionen &>(l->ksdZahlungskonditionen);
        const auto &lk = l->ksdLieferkonditionen;
        const auto wenn = [&](const char *f, int id) {
            if (id > 0)
                set(f, id);
        };
        // Customers get the defaults for sales documents, suppliers those for price inquiries and
        // purchase orders. The columns of the other side, and all of them for further contact
        // types, keep the 0 set above.
        if (ZuVerwendenderKontaktTyp == ktKunden) {
            wenn("PAYMENT_CONDITIONID_OFFERS", z.StandardZahlungskonditionFuerAngebote().szknID);
            wenn("PAYMENT_CONDITIONID_ORDERS", z.StandardZahlungsKonditionFuerAuftraege().szknID);
            wenn("PAYMENT_CONDITIONID_DELIVERIES", z.StandardZahlungsKonditionFuerLieferscheine().szknID);
            wenn("PAYMENT_CONDITIONID_INVOICES", z.StandardZahlungsKonditionFuerRechnungen().szknID);
            wenn("PAYMENT_CONDITIONID_DUNNINGS", z.StandardZahlungsKonditionFuerMahnungen().szknID);
            wenn("PAYMENT_CONDITIONID_CREDITS", z.StandardZahlungsKonditionFuerGutschriften().szknID);
            wenn("DELIVERY_CONDITIONID_OFFERS", lk.StandardLieferKonditionFuerAngebote().slknID);
            wenn("DELIVERY_CONDITIONID_ORDERS", lk.StandardLieferKonditionFuerAuftraege().slknID);
            wenn("DELIVERY_CONDITIONID_DELIVERIES", lk.StandardLieferKonditionFuerLieferscheine().slknID);
            wenn("DELIVERY_CONDITIONID_INVOICES", lk.StandardLieferKonditionFuerRechnungen().slknID);
        } else if (lieferant) {
            wenn("PAYMENT_CONDITIONID_PRI_INQUIR", z.StandardZahlungsKonditionFuerPreisanfragen().szknID);
            wenn("PAYMENT_CONDITIONID_PURCH_ORD", z.StandardZahlungsKonditionFuerBestellungen().szknID);
            wenn("DELIVERY_CONDITIONID_PRI_INQUIR", lk.StandardLieferKonditionFuerPreisanfragen().slknID);
            wenn("DELIVERY_CONDITIONID_PURCH_ORD", lk.StandardLieferKonditionFuerBestellungen().slknID);
        }
    }
    // Other contact types get no price list here, so PRICELISTID stays as the new row brought it.
    if (ZuVerwendenderKontaktTyp == ktKunden || lieferant) {
        int liste = 0;
        if (l)
            liste = lieferant ? l->ksdPreislisten.StandardPreisListeEinkauf().prlID : l->ksdPreislisten.StandardPreisListeVerkauf().prlID;
        set("PRICELISTID", std::max(liste, 0));
    }
    set("VATEXEMPTIONID", 0);
    set("DISCOUNT", 0);
    set("TEMPLATE_LANGUAGE", 1);
    set("IS_ACTIVE", -1);
    set("IMPORTED", 0);
}

void TFO_KontakteNeuBearbeitenDM::NeueHauptanschriftInitialisieren()
{
    // Expects an appended row and a contact that is already saved, since CONTACTID comes from
    // KontaktID(), which is 0 without a contact row. The row is posted at once and reopened for
    // editing, so that its ID can be linked from the contact.
    db::FbQuery &a = *IBOQueryHauptanschrift;
    companycontext::stampAudit(a, true);
    a.field(QStringLiteral("ADDRESS_KIND")).setInteger(1);
    a.field(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    // Only a start value: KontaktNeu replaces it with the ID of the main person and posts the row
    // a second time.
    a.field(QStringLiteral("PERSONID")).setInteger(0);
    a.field(QStringLiteral("ADDRESSFORMATID")).setInteger(dafDIN5008_2005);
    if (const lookups::LookupLists *l = listenKontakteNeuBearbeitenDM(); l && !l->ksdLaender.StandardLand().lISOCodeAlpha2.isEmpty())
        a.field(QStringLiteral("COUNTRY")).setString(l->ksdLaender.StandardLand().lISOCodeAlpha2);
    a.field(QStringLiteral("IMPORTED")).setInteger(0);
    DatensatzPostenMitWiederholung(&a, kontaktmeldungen::Hauptanschrift, true);
    inBearbeitung(a);
}

void TFO_KontakteNeuBearbeitenDM::NeuenHauptansprechpartnerInitialisieren()
{
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    companycontext::stampAudit(p, true);
    p.field(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    p.field(QStringLiteral("RESPONSIBILITY")).setInteger(1);
    // Marks the person as created by the program. As long as this is -1 and the contact is of kind
    // 1, DatensatzPruefung keeps the person in step with the contact's name, title and phone data.
    p.field(QStringLiteral("AUTOCREATED")).setInteger(-1);
    if (const lookups::LookupLists *l = listenKontakteNeuBearbeitenDM(); l && !l->ksdBriefanreden.StandardBriefanrede().banrBezeichnung.isEmpty())
        p.field(QStringLiteral("SALUTATORY_ADDRESS")).setString(l->ksdBriefanreden.StandardBriefanrede().banrBezeichnung);
    p.field(QStringLiteral("IMPORTED")).setInteger(0);
    DatensatzPostenMitWiederholung(&p, kontaktmeldungen::Hauptansprechpartner, true);
    inBearbeitung(p);
}

// ---------------------------------------------------------------------------------------------
// Check and save

QString TFO_KontakteNeuBearbeitenDM::DatensatzPruefung()
{
    // Not a pure check: it also stamps, trims and copies values between contact, address and
    // person, but leaves posting to DatenSpeichern. The error list is emptied first, so marks from
    // an earlier attempt do not remain. An empty result means that all fields passed.
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    QString ergebnis;
    db::FbQuery &k = *IBOQueryKontakte;
    db::FbQuery &a = *IBOQueryHauptanschrift;
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    inBearbeitung(k);
    companycontext::stampAudit(k, false);

    // Restores missing links to main person and main address from the datasets that are open. A
    // link that is already set is not touched, and a row without a positive ID is not linked.
    if (k.field(QStringLiteral("MAIN_PERSONID")).asInteger() == 0 && p.isOpen() && !p.isEmpty()
        && p.field(QStringLiteral("ID")).asInteger() > 0)
        k.field(QStringLiteral("MAIN_PERSONID")).setInteger(p.field(QStringLiteral("ID")).asInteger());
    if (k.field(QStringLiteral("MAIN_ADDRESSID")).asInteger() == 0 && a.isOpen() && !a.isEmpty()
        && a.field(QStringLiteral("ID")).asInteger() > 0)
        k.field(QStringLiteral("MAIN_ADDRESSID")).setInteger(a.field(QStringLiteral("ID")).asInteger());

    trimmen(k, "NAME1");
    if (getrimmt(k, "NAME1").isEmpty())
        fehler(SteuerElementZuordnung, ergebnis, QStringLiteral("BAS_CONTACTS.NAME1"));

    trimmen(k, "CONTACTNO");
    const QString nummer = getrimmt(k, "CONTACTNO");
    if (nummer.isEmpty()) {
        fehler(SteuerElementZuordnung, ergebnis, QStringLiteral("BAS_CONTACTS.CONTACTNO"));
    } else {
        // The number checked and recorded is the one the row stores.
        ZuVerwendendeKontaktnummer = nummer;
        // Records the typed number in the editor's transaction. Only the result -100 counts here
        // as an input error on CONTACTNO; a number found taken at the end is dealt with in
        // KontaktnummerBestaetigen.
        if (AktNummernkreis.AktuelleNummerSpeichern(ZuVerwendendeTransaktion, ZuVerwendendeNummernKreisID, KontaktID(),
                                                    KontaktTypZuNummernKreisArt(ZuVerwendenderKontaktTyp),
                                                    ZuVerwendendeKontaktnummer, ZuVerwendenderKontaktTyp)
            == -100)
            fehler(SteuerElementZuordnung, ergebnis, QStringLiteral("BAS_CONTACTS.CONTACTNO"));
    }

    for (const char *f : {"SALUTATION", "TITLE", "NAME2", "NAME3"})
        trimmen(k, f);
    if (a.isOpen() && !a.isEmpty()) {
        inBearbeitung(a);
        for (const char *f : {"STREET", "COUNTRY", "ZIPCODE", "CITY"})
            trimmen(a, f);
        // For kind 2 the address carries the company name: COMPANYNAME1 follows NAME1 and
        // COMPANYNAME2 follows NAME3, not NAME2. An empty NAME3 clears the second line, while an
        // empty NAME1, already reported as an error, leaves the first line as it was. For other
        // kinds both lines are cleared, so changing the kind leaves no old company name in the
        // address.
        if (k.field(QStringLiteral("CONTACTKIND")).asInteger() == 2) {
            const QString name1 = getrimmt(k, "NAME1");
            if (!name1.isEmpty())
                a.field(QStringLiteral("COMPANYNAME1")).setString(name1);
            const QString name3 = getrimmt(k, "NAME3");
            if (name3.isEmpty())
                a.field(QStringLiteral("COMPANYNAME2")).clear();
            else
                a.field(QStringLiteral("COMPANYNAME2")).setString(name3);
        } else {
            a.field(QStringLiteral("COMPANYNAME1")).clear();
            a.field(QStringLiteral("COMPANYNAME2")).clear();
        }
        for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX"}) {
            trimmen(a, f);
            const QString t = getrimmt(a, f);
            // The number is only compared with its cleaned form and not replaced by it: if
            // cleaning would change anything, the field is reported and the user corrects it. An
            // empty number passes.
            if (!t.isEmpty() && TelefonnummerBereinigen(t) != t)
                fehler(SteuerElementZuordnung, ergebnis, QStringLiteral("BAS_CONTACT_ADDRESSES.") + QLatin1String(f));
        }
    }

    // Only a person created by the program is overwritten from the contact, and only for kind 1. A
    // person with another AUTOCREATED value keeps its own data.
    if (k.field(QStringLiteral("CONTACTKIND")).asInteger() == 1 && p.isOpen() && !p.isEmpty()
        && p.field(QStringLiteral("AUTOCREATED")).asInteger() == -1) {
        inBearbeitung(p);
        const QString anrede = getrimmt(k, "SALUTATION");
        if (anrede.isEmpty())
            p.field(QStringLiteral("SALUTATION")).clear();
        else
            p.field(QStringLiteral("SALUTATION")).setString(anrede);
        pub_HauptansprechpartnerGeschlechtSetzen();
        pub_HauptansprechpartnerBriefanredeSetzen();
        // Copies only texts that are not empty, so clearing a title or a phone number in the
        // contact leaves the person's value in place. SALUTATION above is different: emptied in
        // the contact, it is cleared in the person too.
        const auto wenn = [](db::DataSet &ziel, const char *zf, const QString &wert) {
            if (!wert.isEmpty())
                ziel.field(QLatin1String(zf)).setString(wert);
        };
        wenn(p, "TITLE", getrimmt(k, "TITLE"));
        wenn(p, "NAME1", getrimmt(k, "NAME1"));
        wenn(p, "NAME2", getrimmt(k, "NAME2"));
        if (a.isOpen() && !a.isEmpty())
            for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX", "EMAIL1", "EMAIL2"})
                wenn(p, f, getrimmt(a, f));
    }
    return ergebnis;
}

std::uint8_t TFO_KontakteNeuBearbeitenDM::DatenSpeichern(bool WiederInBearbeitung)
{
    std::uint8_t ergebnis = 0;
    // The contact comes first because the rows after it refer to it by CONTACTID. The texts are
    // the messages shown when a post of that dataset fails.
    const std::pair<db::FbQuery *, const QString *> reihe[] = {
        {IBOQueryKontakte.get(), &kontaktmeldungen::Kontaktdaten},
        {IBOQueryHauptanschrift.get(), &kontaktmeldungen::Hauptanschrift},
        {IBOQueryHauptansprechpartner.get(), &kontaktmeldungen::Hauptansprechpartner},
        {IBOQueryBAS_BANKINGACCOUNTS.get(), &kontaktmeldungen::Bankkonto},
        {IBOQueryBAS_PRODUCTS_PRICES.get(), &kontaktmeldungen::Preise},
    };
    for (const auto &[q, meldung] : reihe) {
        if (!q->isOpen() || !q->isEditing())
            continue;
        const std::uint8_t r = DatensatzPostenMitWiederholung(q, *meldung, true);
        // A failed post does not stop the loop: the remaining datasets are still tried, and the
        // first error code is the one returned. If the address gives 3 and the prices give 5, the
        // result is 3; 0 means that each post went through.
        if (r != 0) {
            if (ergebnis == 0)
                ergebnis = r;
            continue;
        }
        // Puts a posted row back into edit mode when the window stays open, as for printing the
        // sheet. Rows whose post failed do not get here.
        if (WiederInBearbeitung && !q->isEmpty())
            q->edit();
    }
    return ergebnis;
}

bool TFO_KontakteNeuBearbeitenDM::EingabenUebernehmen(QString *FehlerFeld)
{
    // A read-only view counts as accepted without check or save, and FehlerFeld is then not
    // written.
    if (SchreibschutzAktiv)
        return true;
    const QString feld = DatensatzPruefung();
    // Set on success too, to an empty text. A false result with an empty field name therefore
    // means that the check passed and the saving failed.
    if (FehlerFeld)
        *FehlerFeld = feld;
    if (!feld.isEmpty())
        return false;
    return DatenSpeichern(false) == 0;
}

void TFO_KontakteNeuBearbeitenDM::AenderungenVerwerfen()
{
    // Takes back only what has not been posted yet. Rows already posted, such as the first save of
    // a new contact, are undone through the transaction or the savepoint, so the entry procedures
    // do more than call this.
    for (db::FbQuery *q : {IBOQueryKontakte.get(), IBOQueryHauptanschrift.get(), IBOQueryHauptansprechpartner.get(),
                           IBOQueryBAS_BANKINGACCOUNTS.get(), IBOQueryBAS_PRODUCTS_PRICES.get(),
                           IBOQueryProduktKontaktZuordnung.get(), IBOQueryProdukte.get()})
        if (q->isOpen() && q->isEditing())
            q->cancel();
}

void TFO_KontakteNeuBearbeitenDM::DatenmengenSchliessen()
{
    for (db::FbQuery *q : {IBOQueryKontakte.get(), IBOQueryHauptanschrift.get(), IBOQueryAlleAnschriften.get(),
                           IBOQueryHauptansprechpartner.get(), IBOQueryAnsprechpartner.get(), IBOQueryBAS_BANKINGACCOUNTS.get(),
                           IBOQueryBAS_PRODUCTS_PRICES.get(), IBOQueryProdukte.get(), IBOQueryProduktKontaktZuordnung.get()})
        q->close();
    SQLMemTableAusgewaehlteAnschriften->close();
}

void TFO_KontakteNeuBearbeitenDM::SchreibschutzSetzen()
{
    // The flag does more than the read-only datasets: it also stops change tracking, makes
    // EingabenUebernehmen skip saving and keeps KontaktBearbeiten from switching the contact to
    // edit mode. It is set before the datasets are opened.
    SchreibschutzAktiv = true;
    for (db::FbQuery *q : {IBOQueryKontakte.get(), IBOQueryHauptanschrift.get(), IBOQueryHauptansprechpartner.get(),
                           IBOQueryAlleAnschriften.get(), IBOQueryAnsprechpartner.get(), IBOQueryBAS_BANKINGACCOUNTS.get()})
        q->setReadOnly(true);
}

void TFO_KontakteNeuBearbeitenDM::PreiszeilenOhneProduktLoeschen()
{
    db::FbQuery &preise = *IBOQueryBAS_PRODUCTS_PRICES;
    // A price row still being edited is posted first, so that the delete statement can see it, and
    // the dataset is closed because it would otherwise go on showing rows that are gone. The
    // contact dataset must still be open, as its ID limits the delete to this contact.
    if (preise.isOpen() && preise.isEditing())
        DatensatzPostenMitWiederholung(&preise, kontaktmeldungen::Produktpreise, true);
    preise.close();
    TempQuery q = hauptDM().HoleFreieTEMPQuery(ZuVerwendendeTransaktion);
    q->sql() << QStringLiteral("delete from BAS_PRODUCTS_PRICES")
             << QStringLiteral("where (ID > 0) and (CONTACTID = :CONTACTID) and (PRODUCTID = 0)");
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    q->execute();
}

bool TFO_KontakteNeuBearbeitenDM::KontaktnummerBestaetigen()
{
    const TNummernKreisArt art = KontaktTypZuNummernKreisArt(ZuVerwendenderKontaktTyp);
    AktNummernkreis.setVorgangsID(KontaktID());
    // The result -1000 says that the number was taken in the meantime and that the range has drawn
    // another one. If 1004 was typed and is gone, the range may now hold 1005, which is written to
    // the row and posted again below. With any other result the row stays as it is.
    if (AktNummernkreis.AktuelleNummerSpeichern(ZuVerwendendeTransaktion, ZuVerwendendeNummernKreisID, KontaktID(), art,
                                                ZuVerwendenderKontaktTyp, false)
        != -1000)
        return true;
    db::FbQuery &k = *IBOQueryKontakte;
    inBearbeitung(k);
    ZuVerwendendeKontaktnummer = AktNummernkreis.KompletteNummer();
    k.field(QStringLiteral("CONTACTNO")).setString(ZuVerwendendeKontaktnummer);
    return DatensatzPostenMitWiederholung(&k, kontaktmeldungen::Kontaktdaten, true) == 0;
}

QString TFO_KontakteNeuBearbeitenDM::UeberschriftZusatzZusammensetzen() const
{
    if (!IBOQueryKontakte->isOpen() || IBOQueryKontakte->isEmpty())
        return {};
    // Builds for example "(Muster, 1004)" for the window title. An empty part is left out together
    // with its comma, giving "(1004)", and with both empty there are no brackets at all.
    QStringList teile;
    for (const char *f : {"NAME1", "CONTACTNO"}) {
        const QString t = IBOQueryKontakte->field(QLatin1String(f)).asString();
        if (!t.isEmpty())
            teile << t;
    }
    return teile.isEmpty() ? QString() : QStringLiteral("(") + teile.join(QStringLiteral(", ")) + QLatin1Char(')');
}

void TFO_KontakteNeuBearbeitenDM::pub_DatenblattDrucken(const QVector<int> &KontaktIDs)
{
    if (KontaktIDs.isEmpty())
        return;
    DatenSpeichern(true);
    // In the editor's transaction: the sheet shows what was just typed.
    KontaktdetailsVorschauAnzeigen(ZuVerwendendeTransaktion, ZuVerwendenderKontaktTyp, KontaktIDs);
}

// ---------------------------------------------------------------------------------------------
// Entry procedures

namespace {

// Reloads the lookup lists marked as changed, and hands the module's global reference back.
struct EditorEnde
{
    // The guard must be declared after the module and the savepoint. It is then destroyed first,
    // while the module still lives, and closes the datasets before the savepoint ends.
    TFO_KontakteNeuBearbeitenDM &dm;
    ~EditorEnde()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        try {
            dm.DatenmengenSchliessen();
            if (TGlobal *g = Global(); g && g->glKleinstammdaten)
                g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(dm.ZuVerwendendeTransaktion);
        } catch (const FeroltException &) {
            // The caller's result stands; a failed reload shows its lists unchanged.
        }
    }
};

int fensterZeigen(TFO_KontakteNeuBearbeitenDM &dm, HourglassCursor &sanduhr)
{
    // The hourglass must be gone before the window opens, as the call lasts until the user closes
    // it. Without a window callback the result is 2, and since callers accept only 1 as OK, this
    // acts like a cancel.
    sanduhr.ende();
    const auto &fenster = kontaktEditorDienste().FensterAnzeigen;
    return fenster ? fenster(dm) : 2;
}

// After OK: everything posted, placeholder prices gone, history written, number confirmed.
bool nachOKSpeichern(TFO_KontakteNeuBearbeitenDM &dm)
{
    // The order matters: prices must be posted before rows without a product can be deleted, and
    // the history runs after that so that it meets only the remaining rows. The number comes last
    // because it can change the contact row once more. On false the caller discards everything.
    if (dm.DatenSpeichern(false) != 0)
        return false;
    dm.PreiszeilenOhneProduktLoeschen();
    if (kontaktEditorDienste().PreisHistorieSchreiben)
        kontaktEditorDienste().PreisHistorieSchreiben(dm.ZuVerwendendeTransaktion, dm.KontaktID());
    return dm.KontaktnummerBestaetigen();
}

// The first save of the new contact row; a taken number steps on. False (message shown) when it
// could not be saved.
bool neuenKontaktSpeichern(TFO_KontakteNeuBearbeitenDM &dm, std::int32_t systemRegel)
{
    const std::optional<QString> fehler = ferolt::documents::MitFreierNummerBuchen(
        *dm.IBOQueryKontakte, QStringLiteral("UK_BAS_CONTACTS"), QStringLiteral("CONTACTNO"), MaxNummernRunden,
        [&] {
            // Chooses the next number when the current one collides with the unique key. Under the
            // built-in rule there is no range to count on, so a dash is appended: a taken "X"
            // becomes "X-", then "X--". This is a stopgap, as KontaktNeu clears the number before
            // the window opens. Other rules let the range count on.
            dm.ZuVerwendendeKontaktnummer = dm.ZuVerwendendeNummernKreisID == systemRegel
                                                ? dm.ZuVerwendendeKontaktnummer + QLatin1Char('-')
                                                : dm.AktNummernkreis.NummerWeiterzaehlen();
            return dm.ZuVerwendendeKontaktnummer;
        },
        [&] { dm.NeuenKontaktInitialisieren(); });
    if (fehler)
        MeldungHinweis(QString(kontaktmeldungen::Kontaktdaten).replace(QStringLiteral("%s"), *fehler));
    return !fehler;
}

} // namespace

int KontaktNeu(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp)
{
    // Returns the ID of the new contact, or -2 when no number is available, saving fails or the
    // user cancels. The objects below are destroyed in reverse order: datasets closed, savepoint
    // ended, module and its transaction released.
    HourglassCursor sanduhr;
    TFO_KontakteNeuBearbeitenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("KontakteNeu"));
    EditorEnde ende{dm};
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion;

    dm.ZuVerwendenderKontaktTyp = KontaktTyp;
    dm.pub_Preistyp = KontaktTypZuProduktPreistyp(KontaktTyp);
    const TNummernKreisArt art = KontaktTypZuNummernKreisArt(KontaktTyp);
    const std::int32_t systemRegel = ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(art);
    dm.ZuVerwendendeNummernKreisID = ferolt::documents::ErmittleNummernKreisIDZuArt(t, art, currentuser::id(), 0);
    // Without any rule the built-in one applies: its number is typed, and the numbers table
    // takes only rules that exist.
    if (dm.ZuVerwendendeNummernKreisID < 0)
        dm.ZuVerwendendeNummernKreisID = systemRegel;
    dm.ZuVerwendendeKontaktnummer =
        dm.AktNummernkreis.ErmittleNaechsteNummer(t, dm.ZuVerwendendeNummernKreisID, art, 0, QDateTime::currentDateTime());
    // A rule that gives no number (none left; the range told why) makes no contact under the
    // range's stale running value.
    if (dm.ZuVerwendendeNummernKreisID > 0 && dm.ZuVerwendendeKontaktnummer.isEmpty())
        return -2;

    db::FbQuery &k = *dm.IBOQueryKontakte;
    // Opens the query on an ID used only to get a dataset without an existing contact in it, to
    // which the new row is appended. Person and address below are opened the same way.
    k.param(QStringLiteral("ID")).setInteger(-10000);
    k.open();
    k.append();
    dm.NeuenKontaktInitialisieren();
    k.field(QStringLiteral("CONTACTNO")).setString(dm.AktNummernkreis.KompletteNummer());
    dm.ZuVerwendendeKontaktnummer = dm.AktNummernkreis.KompletteNummer();
    if (!neuenKontaktSpeichern(dm, systemRegel)) {
        dm.AenderungenVerwerfen();
        return -2;
    }
    // Records the drawn number against the contact's ID, which exists only now that the row is
    // saved. The built-in rule is left out because it has no entry in the numbers table.
    if (dm.ZuVerwendendeNummernKreisID != systemRegel
        && dm.AktNummernkreis.AktuelleNummerSpeichern(t, dm.ZuVerwendendeNummernKreisID, dm.KontaktID(), art, KontaktTyp, false)
               == -1000) {
        // Taken meanwhile: the row carries the number the range drew instead.
        dm.ZuVerwendendeKontaktnummer = dm.AktNummernkreis.KompletteNummer();
        k.edit();
        k.field(QStringLiteral("CONTACTNO")).setString(dm.ZuVerwendendeKontaktnummer);
    }
    inBearbeitung(k);
    dm.pub_ZuVerwendenePreisListenID = k.field(QStringLiteral("PRICELISTID")).asInteger();

    // The person is created before the address because the address stores the person's ID. Both
    // need the contact's ID, and the contact in turn gets the links to both, so it is posted again
    // after them.
    db::FbQuery &p = *dm.IBOQueryHauptansprechpartner;
    p.param(QStringLiteral("ID")).setInteger(-10000);
    p.open();
    p.append();
    dm.NeuenHauptansprechpartnerInitialisieren();
    const int personID = p.field(QStringLiteral("ID")).asInteger();
    k.field(QStringLiteral("MAIN_PERSONID")).setInteger(personID);

    db::FbQuery &a = *dm.IBOQueryHauptanschrift;
    a.param(QStringLiteral("ID")).setInteger(-10000);
    a.open();
    a.append();
    dm.NeueHauptanschriftInitialisieren();
    a.field(QStringLiteral("PERSONID")).setInteger(personID);
    DatensatzPostenMitWiederholung(&a, kontaktmeldungen::Hauptanschrift, true);
    inBearbeitung(a);
    k.field(QStringLiteral("MAIN_ADDRESSID")).setInteger(a.field(QStringLiteral("ID")).asInteger());
    DatensatzPostenMitWiederholung(&k, kontaktmeldungen::Kontaktdaten, true);
    inBearbeitung(k);
    // The lists of the tabs follow the new row, so what its sub-editors add shows at once.
    for (db::FbQuery *liste : {dm.IBOQueryAnsprechpartner.get(), dm.IBOQueryAlleAnschriften.get(), dm.IBOQueryBAS_BANKINGACCOUNTS.get()})
        oeffnenMit(*liste, QStringLiteral("CONTACTID"), dm.KontaktID());

    // With the built-in rule the user types the number. The row was stored with a stopgap only to
    // satisfy the unique key; the field is now emptied, and DatensatzPruefung rejects it until
    // something is entered.
    if (dm.ZuVerwendendeNummernKreisID == systemRegel) {
        dm.ZuVerwendendeKontaktnummer.clear();
        k.field(QStringLiteral("CONTACTNO")).clear();
    }
    dm.pub_KontaktKontoStatusVerfuegbar = true;
    dm.pub_GelieferteGekaufteProdukteVerfuegbar = true;
    // The filling above has raised fieldChanged many times. Resetting the flag directly before the
    // window makes it stand for the user's changes only.
    dm.DatenWurdenGeaendert = false;

    // Saving is tried only after OK. A cancel and a failed save end alike: open edits are dropped,
    // then the own transaction is reset, which also removes the rows stored before the window
    // opened.
    if (fensterZeigen(dm, sanduhr) != 1 || !nachOKSpeichern(dm)) {
        dm.AenderungenVerwerfen();
        dm.eigeneTransaktionZuruecksetzen();
        return -2;
    }
    // Read while the dataset is still open, since KontaktID() gives 0 on a closed one.
    const std::int32_t id = dm.KontaktID();
    if (!dm.eigeneTransaktionFestschreiben())
        return -2;
    savepoint.keep();
    return id;
}

int KontaktBearbeiten(db::FbTransaction *Transaktion, std::int32_t KontaktID, bool KontaktKontoStatusVerfuegbar,
                      bool GelieferteGekaufteProdukteVerfuegbar)
{
    // Returns 0 when the record cannot be opened under its lock, -2 when the contact does not
    // exist, the user cancels or saving fails, and otherwise the contact's ID, also after a
    // read-only view.
    HourglassCursor sanduhr;
    TFO_KontakteNeuBearbeitenDM dm(Transaktion);
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
    db::RecordLockScope sperre;
    // Comes before any dataset is opened, because the callback may switch the module to read-only
    // and the rows must then not enter edit mode. The lock object lives until the procedure
    // returns and so covers the time the window is open.
    if (!editors::openUnderLock(t, QStringLiteral("BAS_CONTACTS"), KontaktID, sperre,
                                [&] { dm.SchreibschutzSetzen(); }, editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(Transaktion, QStringLiteral("KontakteBearbeiten"));
    EditorEnde ende{dm};

    db::FbQuery &k = *dm.IBOQueryKontakte;
    oeffnenMit(k, QStringLiteral("ID"), KontaktID);
    if (k.isEmpty())
        return -2;
    if (!dm.SchreibschutzAktiv)
        k.edit();
    // The type comes from the stored row and not from the caller. It has to be known before the
    // next lines, as price type and number range are derived from it.
    dm.ZuVerwendenderKontaktTyp = IntZuKontaktTyp(k.field(QStringLiteral("CONTACTTYPE")).asInteger());
    dm.pub_Preistyp = KontaktTypZuProduktPreistyp(dm.ZuVerwendenderKontaktTyp);
    dm.pub_ZuVerwendenePreisListenID = k.field(QStringLiteral("PRICELISTID")).asInteger();
    dm.ZuVerwendendeKontaktnummer = k.field(QStringLiteral("CONTACTNO")).asString();

    const TNummernKreisArt art = KontaktTypZuNummernKreisArt(dm.ZuVerwendenderKontaktTyp);
    dm.ZuVerwendendeNummernKreisID = ferolt::documents::HoleNummernKreisIDZuVorgang(t, KontaktID, art);
    dm.AktNummernkreis.UebernehmeNummernkreisEinstellungenZuVorgangsID(t, KontaktID, art);
    // The contact has no number range assigned. The user is told the old number, then the default
    // rule for this type is used, or the built-in one if there is none, and a new number is drawn
    // as of the day the contact was created.
    if (dm.ZuVerwendendeNummernKreisID == -1) {
        QString meldung = kontaktmeldungen::OhneNummernkreis;
        // The message has two placeholders, filled one after the other: the first becomes a blank
        // line, and the search then finds the second, which takes the old number in quotes. The
        // number goes in last, so a "%s" within it is not replaced.
        meldung.replace(meldung.indexOf(QStringLiteral("%s")), 2, QStringLiteral("\r\n\r\n"));
        meldung.replace(meldung.indexOf(QStringLiteral("%s")), 2, QLatin1Char('"') + dm.ZuVerwendendeKontaktnummer + QLatin1Char('"'));
        MeldungHinweis(meldung);
        dm.ZuVerwendendeNummernKreisID = ferolt::documents::HoleStandardNummernKreisIDZuArt(t, art);
        if (dm.ZuVerwendendeNummernKreisID < 0)
            dm.ZuVerwendendeNummernKreisID = ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(art);
        dm.ZuVerwendendeKontaktnummer = dm.AktNummernkreis.ErmittleNaechsteNummer(
            t, dm.ZuVerwendendeNummernKreisID, art, KontaktID, k.field(QStringLiteral("INSERTDATE")).asDateTime());
        // A read-only view must not write to the row, so there the new number is held only in the
        // module.
        if (!dm.SchreibschutzAktiv)
            k.field(QStringLiteral("CONTACTNO")).setString(dm.ZuVerwendendeKontaktnummer);
    }

    // Main address and main person are found through the links in the contact row. If a link leads
    // to no row the dataset is empty, which DatensatzPruefung and DatenSpeichern allow for.
    oeffnenMit(*dm.IBOQueryHauptanschrift, QStringLiteral("ID"), k.field(QStringLiteral("MAIN_ADDRESSID")).asInteger());
    oeffnenMit(*dm.IBOQueryHauptansprechpartner, QStringLiteral("ID"), k.field(QStringLiteral("MAIN_PERSONID")).asInteger());
    oeffnenMit(*dm.IBOQueryAnsprechpartner, QStringLiteral("CONTACTID"), KontaktID);
    oeffnenMit(*dm.IBOQueryAlleAnschriften, QStringLiteral("CONTACTID"), KontaktID);
    oeffnenMit(*dm.IBOQueryBAS_BANKINGACCOUNTS, QStringLiteral("CONTACTID"), KontaktID);
    dm.pub_Bearbeitungsmodus = true;
    dm.pub_KontaktKontoStatusVerfuegbar = KontaktKontoStatusVerfuegbar;
    dm.pub_GelieferteGekaufteProdukteVerfuegbar = GelieferteGekaufteProdukteVerfuegbar;
    dm.DatenWurdenGeaendert = false;

    const int modal = fensterZeigen(dm, sanduhr);
    // Tested before the window's result: whether closed by OK or cancel, a view returns the
    // contact's ID and saves nothing.
    if (dm.SchreibschutzAktiv) {
        // Nothing of a read-only view is written.
        dm.AenderungenVerwerfen();
        return KontaktID;
    }
    if (modal != 1 || !nachOKSpeichern(dm)) {
        dm.AenderungenVerwerfen();
        dm.eigeneTransaktionZuruecksetzen();
        return -2;
    }
    if (!dm.eigeneTransaktionFestschreiben())
        return -2;
    // Reached only after the commit has succeeded; each earlier return leaves the savepoint
    // unkept.
    savepoint.keep();
    return KontaktID;
}

} // namespace ferolt::contacts
