/*
 * Applies one set of changes to many products or prices inside a single transaction. The filter
 * becomes a list of SQL conditions, a live query opens the matching rows, and each row is edited
 * and posted in turn, leaving out products that another user holds open. The kind of run given to
 * the constructor decides which in-memory table is filled or which calculation helpers exist, so a
 * run method has to match that kind. The run methods do not validate their input;
 * AenderungsoptionenPruefen is a separate step that belongs before them. Posted rows stay
 * undecided until Beenden keeps or discards them, and the destructor discards if nobody decided.
 */
#include "uFO_ProduktdatenMassenaenderungDM.h"

#include "ProductQueries.h"
#include "uFO_ProduktNeuBearbeitenDM.h"
#include "uUN_Preise.h"
#include "uUN_Preiskalkulation.h"
#include "uUN_ProduktKontaktZuordnungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace ferolt::products {

namespace {

// The constructor sets this savepoint and Beenden releases it or rolls back to it, so both have to
// use the same name.
const QString Savepoint = QStringLiteral("ProduktMassenaenderung");

// Tags 3 and 7 on PRODUCTCATEGORY give "PRODUCTCATEGORY = 3 or PRODUCTCATEGORY = 7". The result
// carries no parentheses of its own and is empty for an empty list, so callers ask schraenktEin
// first and leave the bracketing to bedingungenText.
QString liste(const QList<int> &tags, const char *spalte)
{
    QStringList teile;
    for (int t : tags)
        teile << QStringLiteral("%1 = %2").arg(QLatin1String(spalte)).arg(t);
    return teile.join(QStringLiteral(" or "));
}

// The value passed as egal means "do not filter". It has to lie outside the stored values, which
// is why callers pass -2: both 0 and -1 are real column values here.
void flag(QStringList &b, int wert, int egal, const char *spalte)
{
    if (wert != egal)
        b << QStringLiteral("%1 = %2").arg(QLatin1String(spalte)).arg(wert);
}

QString inhaltsSpalte(int tag)
{
    // The number is padded to two digits, so tag 3 gives INDIVIDUAL03 and tag 20 gives
    // INDIVIDUAL20. A tag outside 1 to 23 gives an empty name, which the filter skips.
    if (tag >= 1 && tag <= 20)
        return QStringLiteral("INDIVIDUAL%1").arg(tag, 2, 10, QLatin1Char('0'));
    switch (tag) {
    case 21: return QStringLiteral("WEIGHT_NET");
    case 22: return QStringLiteral("WEIGHT_GROSS");
    case 23: return QStringLiteral("NOTES");
    default: return {};
    }
}

// Each condition gets its own parentheses because it may contain "or", which binds more weakly
// than "and". The text starts with " and", so it can only follow an existing condition; the
// callers put "(ID > 0)" or a similar term in front.
QString bedingungenText(const QStringList &b)
{
    QString s;
    for (const QString &t : b)
        s += QStringLiteral(" and (") + t + QLatin1Char(')');
    return s;
}

// Stamps the audit fields before the post, so that they are written with the same row. A row still
// in edit mode afterwards was not saved; the exception then ends the whole loop in the run method,
// which reports it.
bool posten(db::FbQuery &q, const QString &meldung)
{
    companycontext::stampAudit(q, false);
    DatensatzPostenMitWiederholung(&q, meldung, true);
    if (q.isEditing())
        throw FeroltException(QStringLiteral("Der Datensatz konnte nicht gespeichert werden."));
    return true;
}

const QString Produkttabelle = QStringLiteral("BAS_PRODUCTS");
const TDatensatzNummer Produktnummer{QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt Nr. %1")};

// The products of the condition that another user holds open in the product editor: a mass
// change under an open editor is written over by its save, so they are left out.
QSet<int> fremdGehalteneProdukte(db::FbTransaction *t, const QString &Bedingung, QList<TFremdGehaltenerDatensatz> &gehalten)
{
    // The list is kept for the closing message to the user, while the set built from it serves the
    // lookup for each row in the loops.
    gehalten = DatensaetzeInFremdemEditor(t, Produkttabelle, Bedingung);
    QSet<int> ids;
    for (const TFremdGehaltenerDatensatz &d : std::as_const(gehalten))
        ids.insert(d.ID);
    return ids;
}

} // namespace

// Product type 2 fixes the other criteria: no purchase product, no stock record, a sales product,
// and price type 2. Values chosen by the caller are overwritten. ProduktBedingungen and
// PreisBedingungen use the filter as it is passed, so this only has an effect when it runs before
// them.
void DienstleistungenErzwingen(TMassenaenderungsFilter &Filter)
{
    if (Filter.Produkttyp != 2)
        return;
    Filter.Einkaufsprodukt = 0;
    Filter.Bestandsgefuehrt = 0;
    Filter.Verkaufsprodukt = -1;
    Filter.Preistyp = 2;
}

// The same rule for the new values. It turns fields that were left at -2, "unchanged", into real
// changes, so switching a product to type 2 also rewrites its three flags.
void DienstleistungenErzwingen(TAllgemeineAenderungen &Aenderungen)
{
    if (Aenderungen.Produkttyp != 2)
        return;
    Aenderungen.Einkaufsprodukt = 0;
    Aenderungen.Verkaufsprodukt = -1;
    Aenderungen.Bestandsgefuehrt = 0;
}

// Returns separate conditions that all have to hold; an empty list selects all products. The
// column names carry no table prefix, since the same text is used in the product query, in the
// check for foreign editors and in the subselect of the price run.
QStringList ProduktBedingungen(const TMassenaenderungsFilter &f)
{
    QStringList b;
    if (f.Kategorien.schraenktEin())
        b << liste(f.Kategorien.Angehakt, "PRODUCTCATEGORY");
    if (f.Produkttyp != 0)
        b << QStringLiteral("PRODUCTTYPE = %1").arg(f.Produkttyp);
    flag(b, f.Einkaufsprodukt, -2, "IS_PURCHASEPRODUCT");
    flag(b, f.Verkaufsprodukt, -2, "IS_SALEPRODUCT");
    flag(b, f.Bestandsgefuehrt, -2, "KEEP_STOCK_RECORD");
    flag(b, f.Aktiv, -2, "IS_ACTIVE");
    if (f.Einheiten.schraenktEin())
        b << liste(f.Einheiten.Angehakt, "ENTITYCODE");
    QStringList inhalte;
    // A tag above 100 asks for the opposite: 21 becomes "WEIGHT_NET is not null" and 121 becomes
    // "WEIGHT_NET is null". The parts are joined with "and", so ticking both 21 and 121 matches no
    // product.
    for (int tag : f.Inhalte) {
        const QString spalte = inhaltsSpalte(tag > 100 ? tag - 100 : tag);
        if (!spalte.isEmpty())
            inhalte << spalte + (tag > 100 ? QStringLiteral(" is null") : QStringLiteral(" is not null"));
    }
    if (!inhalte.isEmpty())
        b << inhalte.join(QStringLiteral(" and "));
    return b;
}

// Counterpart of ProduktBedingungen for the columns of the price table. Gueltigkeit 1 takes prices
// without a contact (CONTACTID = -1), 2 takes those of a particular contact, and other values set
// no limit.
QStringList PreisBedingungen(const TMassenaenderungsFilter &f)
{
    QStringList b;
    if (f.Preislisten.schraenktEin())
        b << liste(f.Preislisten.Angehakt, "PRICELISTID");
    if (f.Waehrungen.schraenktEin())
        b << liste(f.Waehrungen.Angehakt, "CURRENCY");
    if (f.Preistyp != 0)
        b << QStringLiteral("PRICETYPE = %1").arg(f.Preistyp);
    if (f.Gueltigkeit == 1)
        b << QStringLiteral("CONTACTID = -1");
    else if (f.Gueltigkeit == 2)
        b << QStringLiteral("CONTACTID > 0");
    return b;
}

// A transaction in auto-commit mode is not handed on, because each statement would then be final
// at once and Beenden could not discard the run as a whole. Any other transaction passed in is
// offered for borrowing.
TFO_ProduktdatenMassenaenderungDM::TFO_ProduktdatenMassenaenderungDM(db::FbTransaction *Transaktion, TProduktDatenMassenAenderung Art,
                                                                     const TDatensatzIDs &ProduktIDs)
    : pub_ProduktDatenMassenAenderungsArt(Art), pub_DatensatzIDs(ProduktIDs),
      m_transaktion(contacts::makeEditorTransaction(Transaktion && Transaktion->autoCommit() ? nullptr : Transaktion)),
      m_speicher(std::make_unique<memtable::MemDatabase>())
{
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    db::FbTransaction *t = m_transaktion->get();
    m_produkte = std::make_unique<db::FbQuery>(c.connection, t);
    m_produkte->setLive(true);
    m_produkte->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRIMARYKEY")});
    m_preise = std::make_unique<db::FbQuery>(c.connection, t);
    m_preise->setLive(true);
    m_preise->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRI_PRIMARYKEY")});
    // A borrowed transaction may already contain work of its owner. The savepoint marks where this
    // module starts, so discarding undoes only what came after it; it therefore has to be set
    // before the first write.
    if (m_transaktion->borrowed()) {
        t->savepoint(Savepoint);
        m_savepoint = true;
    }
    // Both in-memory tables are created for every kind of run and only their filling differs, so
    // the queries and checks on them find a table even where it has no rows.
    m_inhalte = std::make_unique<memtable::MemTable>(QStringLiteral("AenderungsoptionenInhaltsoptionen"), *m_speicher);
    m_inhalte->addFieldDef(QStringLiteral("ITEM_TAG"), db::FieldType::Integer);
    m_inhalte->addFieldDef(QStringLiteral("ITEM_LABEL"), db::FieldType::String, 100);
    m_inhalte->addFieldDef(QStringLiteral("UPDATE_ACTION"), db::FieldType::SmallInt);
    m_inhalte->addFieldDef(QStringLiteral("UPDATE_VALUE"), db::FieldType::String, 255);
    m_inhalte->createTable();
    m_kurse = std::make_unique<memtable::MemTable>(QStringLiteral("GeaenderteWechselkurse"), *m_speicher);
    m_kurse->addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    m_kurse->addFieldDef(QStringLiteral("CURRENCY"), db::FieldType::String, 3);
    m_kurse->addFieldDef(QStringLiteral("CURRENCYNAME"), db::FieldType::String, 30);
    m_kurse->addFieldDef(QStringLiteral("CURRENCY_CODE"), db::FieldType::String, 3);
    m_kurse->addFieldDef(QStringLiteral("EXCHANGERATE_OLD"), db::FieldType::Double);
    m_kurse->addFieldDef(QStringLiteral("EXCHANGERATE_NEW"), db::FieldType::Double);
    m_kurse->createTable();
    m_pruefungen = std::make_unique<memtable::MemQuery>(*m_speicher);
    // The calculation helpers are created only in the last branch. The price run uses
    // pub_VKPreiskalkulationen without testing it, so it depends on the module having been built
    // for that kind.
    if (Art == pdmaPreiseNachWaehrungsupdate)
        GeaenderteWechselkurseLaden();
    else if (Art == pdmaAllgemein)
        InhaltsoptionenLaden();
    else {
        pub_ProduktKontaktZuordnungen = std::make_unique<TProduktKontaktZuordnungen>(t, false);
        pub_VKPreiskalkulationen = std::make_unique<TVKPreisKalkulationen>(t);
    }
}

TFO_ProduktdatenMassenaenderungDM::~TFO_ProduktdatenMassenaenderungDM()
{
    // Beenden sets this flag itself, so an explicit decision is not followed by a second one here.
    // The exception is caught because one leaving a destructor would terminate the program.
    if (!m_beendet) {
        try {
            Beenden(false);
        } catch (const std::exception &) {
            // Leaving without a decision discards; the rollback's own failure changes nothing.
        }
    }
}

db::FbTransaction *TFO_ProduktdatenMassenaenderungDM::pub_ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

// Fills the table from scratch, so a second call drops the actions and values entered so far.
// Individual fields appear only if they are activated for products; the rows for weights and notes
// are always offered.
void TFO_ProduktdatenMassenaenderungDM::InhaltsoptionenLaden()
{
    memtable::MemTable &t = *m_inhalte;
    SpeicherTabelleLeeren(&t);
    if (!t.isOpen())
        t.open();
    auto zeile = [&t](int tag, const QString &label) {
        t.append();
        t.field(QStringLiteral("ITEM_TAG")).setInteger(tag);
        t.field(QStringLiteral("ITEM_LABEL")).setString(label);
        // Action 0 leaves the column alone, 1 writes the value, and any other action empties the
        // column.
        t.field(QStringLiteral("UPDATE_ACTION")).setInteger(0);
        t.post();
    };
    // Row n changes INDIVIDUALnn; the configuration counts its fields from 0.
    for (int n = 1; n <= 20; ++n)
        if (configuration::TIndividuelleFelder::IstIndividuellesFeldAktiviert(n - 1, daProdukte))
            zeile(n, QStringLiteral("Individuelles Feld %1 (%2)")
                         .arg(n)
                         .arg(configuration::TIndividuelleFelder::HoleFeldBeschriftungZuFeldnummerUndDatenart(n - 1, daProdukte)));
    zeile(21, QStringLiteral("Nettogewicht"));
    zeile(22, QStringLiteral("Bruttogewicht"));
    zeile(23, QStringLiteral("Anmerkungen"));
    t.first();
}

void TFO_ProduktdatenMassenaenderungDM::GeaenderteWechselkurseLaden()
{
    memtable::MemTable &t = *m_kurse;
    SpeicherTabelleLeeren(&t);
    if (!t.isOpen())
        t.open();
    // Without lookup lists the table stays open but empty, and the recalculation for foreign
    // currencies then returns 1 instead of failing.
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    for (const TGeaenderterWechselkurs &k : l->ksdWaehrungen.GeaenderteWechselkurse()) {
        t.append();
        t.field(QStringLiteral("ID")).setInteger(k.gwkWaehrungsID);
        // The texts are cut to the widths defined in the constructor: 3 characters for symbol and
        // code, 30 for the name.
        t.field(QStringLiteral("CURRENCY")).setString(k.gwkWaehrungsSymbol.left(3));
        t.field(QStringLiteral("CURRENCYNAME")).setString(k.gwkWaehrungsBezeichnung.left(30));
        t.field(QStringLiteral("CURRENCY_CODE")).setString(k.gwkWaehrungsCode.left(3));
        t.field(QStringLiteral("EXCHANGERATE_OLD")).setDouble(k.gwkWechselKursAlt);
        t.field(QStringLiteral("EXCHANGERATE_NEW")).setDouble(k.gwkWechselKursNeu);
        t.post();
    }
    t.first();
}

void TFO_ProduktdatenMassenaenderungDM::InhaltsoptionSetzen(int Tag, int Aktion, const QString &Wert)
{
    memtable::MemTable &t = *m_inhalte;
    // A tag without a row, such as that of an individual field that is not activated, is ignored.
    if (!t.locate({QStringLiteral("ITEM_TAG")}, {Tag}))
        return;
    t.edit();
    t.field(QStringLiteral("UPDATE_ACTION")).setInteger(Aktion);
    // Only "Ändern auf" keeps a value.
    t.field(QStringLiteral("UPDATE_VALUE")).setString(Aktion == 1 ? Wert.trimmed() : QString());
    t.post();
}

bool TFO_ProduktdatenMassenaenderungDM::pub_SindInhaltsbezogeneAenderungsoptionenKorrektAusgefuellt()
{
    // The check reads the table through a query, so a row the user is still editing has to be
    // posted first or its latest input would not be seen.
    if (m_inhalte->isEditing())
        m_inhalte->post();
    memtable::MemQuery &q = *m_pruefungen;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from AenderungsoptionenInhaltsoptionen where UPDATE_ACTION = 1");
    q.open();
    bool ok = true;
    // Ends at the first faulty row, so the user gets one message at a time.
    for (; ok && !q.eof(); q.next()) {
        const QString wert = q.field(QStringLiteral("UPDATE_VALUE")).asString().trimmed();
        const int tag = q.field(QStringLiteral("ITEM_TAG")).asInteger();
        if (wert.isEmpty()) {
            MeldungHinweis(QStringLiteral("Inhaltsbezogene Änderungsoptionen sind nicht korrekt ausgefüllt.\r\n\r\nEinträge mit der Aktion "
                                          "\"Ändern auf\" müssen einen Wert in der Spalte \"Neuer Wert\" haben."));
            ok = false;
        } else if (tag == 21 || tag == 22) {
            bool zahl = false;
            // The run converts the weights with the same function but does not ask whether the
            // conversion worked. This check is what stops text such as "abc" before it reaches a
            // weight column.
            detail::fromLocaleNumber(wert, &zahl);
            if (!zahl) {
                MeldungHinweis(QStringLiteral("Eines der Gewichtsfelder ist nicht korrekt ausgefüllt.\r\n\r\nDer Wert in der Spalte "
                                              "\"Neuer Wert\" muss vom Typ Fließkommazahl sein."));
                ok = false;
            }
        }
    }
    q.close();
    return ok;
}

// Counts the emptying actions as well, unlike the check above, which looks only at action 1
// because only that one needs a value.
bool TFO_ProduktdatenMassenaenderungDM::pub_SindInhaltsbezogeneAenderungsoptionenVorhanden()
{
    memtable::MemQuery &q = *m_pruefungen;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from AenderungsoptionenInhaltsoptionen where UPDATE_ACTION <> 0");
    q.open();
    const bool vorhanden = !q.eof();
    q.close();
    return vorhanden;
}

// Tells the user why a run cannot start and returns false in that case. A run after a currency
// update takes no options and passes at once.
bool TFO_ProduktdatenMassenaenderungDM::AenderungsoptionenPruefen(const TAllgemeineAenderungen &a, const TPreisAenderungen &p)
{
    const QString keine = QStringLiteral("Sie haben keine Änderungsoptionen festgelegt, so dass eine Aktualisierung nicht durchgeführt "
                                         "werden kann.");
    switch (pub_ProduktDatenMassenAenderungsArt) {
    case pdmaPreiseNachWaehrungsupdate:
        return true;
    case pdmaPreise:
        // An option alone is not enough: it needs a positive amount or percentage. Discount option
        // 3 is the exception, since it removes the discount and needs no number.
        if ((p.Preisoption != 0 && (p.Betrag > 0 || p.Prozent > 0)) || ((p.Rabattoption == 1 || p.Rabattoption == 2) && p.RabattProzent > 0)
            || p.Rabattoption == 3)
            return true;
        MeldungHinweis(keine);
        return false;
    case pdmaAllgemein:
        break;
    }
    if (!pub_SindInhaltsbezogeneAenderungsoptionenKorrektAusgefuellt())
        return false;
    // "Unchanged" is coded differently by field: 0 for the product type, -2 for the flags, and a
    // negative number for category and unit. A flag of 0 is therefore a real change to "no", and
    // category 0 is a real category.
    if (pub_SindInhaltsbezogeneAenderungsoptionenVorhanden() || a.Produkttyp != 0 || a.Einkaufsprodukt != -2 || a.Verkaufsprodukt != -2
        || a.Bestandsgefuehrt != -2 || a.Aktiv != -2 || a.Kategorie >= 0 || a.Einheit >= 0)
        return true;
    MeldungHinweis(keine);
    return false;
}

// Closes the query before replacing its text and leaves it open on the result. The condition on ID
// is always present, which gives the text from bedingungenText something to attach to even when no
// filter is set.
void TFO_ProduktdatenMassenaenderungDM::ProduktFilterAnwenden(const TMassenaenderungsFilter &Filter)
{
    db::FbQuery &q = *m_produkte;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS") << QStringLiteral("where (ID > 0)");
    const QString b = bedingungenText(ProduktBedingungen(Filter));
    if (!b.isEmpty())
        q.sql() << b;
    q.open();
}

bool TFO_ProduktdatenMassenaenderungDM::AllgemeineAenderungenDurchfuehren(const TMassenaenderungsFilter &Filter,
                                                                         const TAllgemeineAenderungen &Eingabe, const Fortschritt &Schritt)
{
    // The rule for product type 2 is applied to a copy, so the caller's input stays as entered.
    // The filter is not adjusted here.
    TAllgemeineAenderungen a = Eingabe;
    DienstleistungenErzwingen(a);
    db::FbQuery &q = *m_produkte;
    try {
        ProduktFilterAnwenden(Filter);
        if (q.isEmpty()) {
            MeldungHinweis(QStringLiteral("Zu den angegebenen Filterkriterien wurden keine Produkte gefunden."));
            q.close();
            return false;
        }
        // The sign of the tag carries the action: tag 21 with action 1 is stored as 21, with any
        // other action as -21. This is unambiguous because tags start at 1. The options are
        // collected once, so the loop over the products does not have to query the table again.
        QList<QPair<int, QString>> inhalte;
        {
            memtable::MemQuery &m = *m_pruefungen;
            if (m_inhalte->isEditing())
                m_inhalte->post();
            m.close();
            m.sql().clear();
            m.sql() << QStringLiteral("select * from AenderungsoptionenInhaltsoptionen where UPDATE_ACTION <> 0");
            m.open();
            for (; !m.eof(); m.next())
                inhalte << qMakePair(m.field(QStringLiteral("ITEM_TAG")).asInteger() * (m.field(QStringLiteral("UPDATE_ACTION")).asInteger() == 1 ? 1 : -1),
                                     m.field(QStringLiteral("UPDATE_VALUE")).asString());
            m.close();
        }
        int anzahl = 0;
        for (q.first(); !q.eof(); q.next())
            ++anzahl;
        // An ID list narrows the filter further, so its size replaces the row count as the total
        // for the progress display. An empty list means that all products of the filter are
        // processed.
        if (!pub_DatensatzIDs.empty())
            anzahl = int(pub_DatensatzIDs.size());
        QList<TFremdGehaltenerDatensatz> gehalten;
        const QSet<int> fremd = fremdGehalteneProdukte(pub_ZuVerwendendeTransaktion(),
                                                       QStringLiteral("(ID > 0)") + bedingungenText(ProduktBedingungen(Filter)), gehalten);
        // The query for foreign editors knows only the filter. Products outside the ID list are
        // removed here so that the closing message does not name products this run would not have
        // touched.
        if (!pub_DatensatzIDs.empty())
            gehalten.removeIf([this](const TFremdGehaltenerDatensatz &d) {
                return std::find(pub_DatensatzIDs.begin(), pub_DatensatzIDs.end(), d.ID) == pub_DatensatzIDs.end();
            });
        int n = 0;
        for (q.first(); !q.eof(); q.next()) {
            const int id = q.field(QStringLiteral("ID")).asInteger();
            if (!pub_DatensatzIDs.empty() && std::find(pub_DatensatzIDs.begin(), pub_DatensatzIDs.end(), id) == pub_DatensatzIDs.end())
                continue;
            // Counted before the test for foreign editors, so a product that is left out still
            // moves the progress forward.
            if (Schritt)
                Schritt(++n, anzahl);
            if (fremd.contains(id))
                continue;
            q.edit();
            if (a.Produkttyp != 0)
                q.field(QStringLiteral("PRODUCTTYPE")).setInteger(a.Produkttyp);
            if (a.Einkaufsprodukt != -2) {
                q.field(QStringLiteral("IS_PURCHASEPRODUCT")).setInteger(a.Einkaufsprodukt);
                // A product that is no longer purchased must not keep generating demand, so its
                // demand settings are reset together with the flag.
                if (a.Einkaufsprodukt == 0) {
                    q.field(QStringLiteral("DEMAND_GENERATION_KIND")).setInteger(0);
                    q.field(QStringLiteral("DEMAND_GENERATION_INSTANCE")).setInteger(-1);
                }
            }
            if (a.Verkaufsprodukt != -2)
                q.field(QStringLiteral("IS_SALEPRODUCT")).setInteger(a.Verkaufsprodukt);
            if (a.Bestandsgefuehrt != -2)
                q.field(QStringLiteral("KEEP_STOCK_RECORD")).setInteger(a.Bestandsgefuehrt);
            if (a.Aktiv != -2)
                q.field(QStringLiteral("IS_ACTIVE")).setInteger(a.Aktiv);
            if (a.Kategorie >= 0)
                q.field(QStringLiteral("PRODUCTCATEGORY")).setInteger(a.Kategorie);
            if (a.Einheit >= 0)
                q.field(QStringLiteral("ENTITYCODE")).setInteger(a.Einheit);
            // Undoes the sign coding: the absolute value gives the column and a positive sign
            // means "write". Weights are stored as numbers, everything else as text.
            for (const auto &[tagMitAktion, wert] : std::as_const(inhalte)) {
                const int tag = std::abs(tagMitAktion);
                const bool aendern = tagMitAktion > 0;
                db::Field &f = q.field(inhaltsSpalte(tag));
                if (!aendern)
                    f.clear();
                else if (tag == 21 || tag == 22)
                    f.setDouble(detail::fromLocaleNumber(wert));
                else
                    f.setString(wert);
            }
            posten(q, MeldungProduktdatenSpeichern);
        }
        q.close();
        // Shown after the loop and before the success message, so the user learns which products
        // were left out.
        MeldungDatensaetzeInFremdemEditor(pub_ZuVerwendendeTransaktion(), Produkttabelle, gehalten, Produktnummer);
        // An aborted run suppresses only this message. The result is still true, so it does not by
        // itself tell an aborted run from a complete one.
        if (!pub_LaufAbgebrochen)
            MeldungHinweis(QStringLiteral("Aktualisierung der Produktdaten wurde erfolgreich durchgeführt."));
        return true;
    } catch (const std::exception &e) {
        // Drops the row that could not be saved. Rows posted earlier in the loop stay in the
        // transaction until Beenden decides about them.
        if (q.isOpen() && q.isEditing())
            q.cancel();
        q.close();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Während der Aktualisierung ist ein Fehler aufgetreten."), QString::fromUtf8(e.what()));
        return false;
    }
}

void TFO_ProduktdatenMassenaenderungDM::GeaendertenEKPreisMerken(std::int32_t PreisID) { detail::addUnique(pub_IDsDerGeaendertenEKPreise, PreisID); }

// Derives the other half of a net and gross pair for the current row of m_preise, which has to be
// in edit mode. Direction 0 takes a gross value and writes net, any other takes net and writes
// gross. The VAT rate is looked up for each row because it depends on price type, product and
// contact.
void TFO_ProduktdatenMassenaenderungDM::GegenpreisBerechnen(int Richtung, double Wert)
{
    db::FbQuery &q = *m_preise;
    const std::int32_t kontakt = q.field(QStringLiteral("CONTACTID")).asInteger();
    const int typ = q.field(QStringLiteral("PRICETYPE")).asInteger();
    const detail::VatCode code = detail::vatCodeOfPrice(pub_ZuVerwendendeTransaktion(), std::uint8_t(typ),
                                                        q.field(QStringLiteral("PRODUCTID")).asInteger(), kontakt);
    const double satz = detail::vatRate(pub_ZuVerwendendeTransaktion(), code.code, code.country);
    // With a rate of 19, gross 119 gives 119 / 119 * 100 = 100 net, and net 100 gives 119 / 100 *
    // 100 = 119 gross.
    if (Richtung == 0)
        q.field(QStringLiteral("PRICE_NET")).setDouble(Wert / (satz + 100.0) * 100.0);
    else
        q.field(QStringLiteral("PRICE_GROSS")).setDouble((satz + 100.0) / 100.0 * Wert);
}

// Writes one side of the price, brings the other into line and notes changed purchase prices. It
// only fills fields; posting is left to the caller.
void TFO_ProduktdatenMassenaenderungDM::PreisSchreiben(bool Netto, double Wert)
{
    db::FbQuery &q = *m_preise;
    db::Field &f = q.field(Netto ? QStringLiteral("PRICE_NET") : QStringLiteral("PRICE_GROSS"));
    // Read before the field is overwritten, since the comparison below needs the former value.
    const double alt = f.asDouble();
    f.setDouble(Wert);
    // A price brought to 0 takes its counterpart with it (else net 0 would stand beside gross 119).
    if (Wert == 0.0)
        q.field(Netto ? QStringLiteral("PRICE_GROSS") : QStringLiteral("PRICE_NET")).setDouble(0.0);
    else
        GegenpreisBerechnen(Netto ? 1 : 0, Wert);
    // Only purchase prices (type 1) whose value really changed are noted, so an unchanged price
    // does not cause sales prices to be recalculated.
    if (q.field(QStringLiteral("PRICETYPE")).asInteger() == 1 && alt != Wert)
        GeaendertenEKPreisMerken(q.field(QStringLiteral("ID")).asInteger());
}

// Returns -1 if no purchase price changed, 0 if the recalculation reported success and 254 for any
// other outcome.
int TFO_ProduktdatenMassenaenderungDM::pub_KalkulationenZuGeaendertenEKPreisenNeuBerechnen()
{
    if (pub_IDsDerGeaendertenEKPreise.empty())
        return -1;
    return pub_VKPreiskalkulationen->KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(pub_IDsDerGeaendertenEKPreise, ekpaetPreisAenderung,
                                                                                         false, false, false)
                   == 0
               ? 0
               : 254;
}

void TFO_ProduktdatenMassenaenderungDM::pub_PreisAenderungenEintragen(const TDatensatzIDs &ProduktIDs)
{
    for (qint32 id : ProduktIDs)
        PreisHistorieSchreiben(pub_ZuVerwendendeTransaktion(), id, 0, true);
}

// Works in two passes, purchase prices first and sales prices second, because calculated sales
// prices build on purchase prices. Returns false if no price matches or an error occurs.
bool TFO_ProduktdatenMassenaenderungDM::PreisAenderungenDurchfuehren(const TMassenaenderungsFilter &Filter, const TPreisAenderungen &p,
                                                                    const Fortschritt &Schritt)
{
    db::FbQuery &q = *m_preise;
    try {
        // The product filter becomes a subselect inside the price condition, so a price has to
        // satisfy both filters. The complete condition is used again below to find the products
        // held by other users.
        const QString produkte = QStringLiteral("select ID from BAS_PRODUCTS where (ID > 0)") + bedingungenText(ProduktBedingungen(Filter));
        const QString preise = QStringLiteral("(ID > 0) and (PRODUCTID in (%1))").arg(produkte) + bedingungenText(PreisBedingungen(Filter));
        auto oeffnen = [&] {
            q.close();
            q.sql().clear();
            q.sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES") << QStringLiteral("where ") + preise;
            q.sql() << QStringLiteral("order by ID");
            q.open();
        };
        oeffnen();
        // Counts both price types, and n runs on across the two passes: 5 purchase and 7 sales
        // prices give the steps 1 to 12.
        int anzahl = 0;
        for (q.first(); !q.eof(); q.next())
            ++anzahl;
        if (anzahl == 0) {
            MeldungHinweis(QStringLiteral("Zu den angegebenen Filterkriterien wurden keine Preise gefunden."));
            q.close();
            return false;
        }
        // The prices of a product open in another user's editor go with that editor's save.
        QList<TFremdGehaltenerDatensatz> gehalten;
        const QSet<int> fremd = fremdGehalteneProdukte(
            pub_ZuVerwendendeTransaktion(), QStringLiteral("ID in (select PRODUCTID from BAS_PRODUCTS_PRICES where %1)").arg(preise), gehalten);
        pub_VKPreiskalkulationen->KalkulationsLogZuruecksetzen();
        const int stellen = detail::unitPricePlaces();
        // Signs are dropped because the option alone decides between raising and lowering. The
        // discount is also limited to 100 percent.
        const double betrag = std::abs(p.Betrag), prozent = std::abs(p.Prozent);
        const double rabatt = std::min(std::abs(p.RabattProzent), 100.0);
        TDatensatzIDs produktIDs;
        int n = 0;
        for (int typ : {1, 2}) {
            // Before the second pass the sales prices that depend on changed purchase prices are
            // recalculated. The query is closed for this and opened again, so that the pass reads
            // the recalculated rows and not the earlier ones.
            if (typ == 2) {
                q.close();
                pub_KalkulationenZuGeaendertenEKPreisenNeuBerechnen();
                oeffnen();
            }
            for (q.first(); !q.eof(); q.next()) {
                if (q.field(QStringLiteral("PRICETYPE")).asInteger() != typ)
                    continue;
                if (Schritt)
                    Schritt(++n, anzahl);
                if (fremd.contains(q.field(QStringLiteral("PRODUCTID")).asInteger()))
                    continue;
                // The discount is changed for calculated sales prices too, since the test for a
                // calculation comes only afterwards.
                if (p.Rabattoption != 0) {
                    q.edit();
                    db::Field &r = q.field(QStringLiteral("DISCOUNT"));
                    // With a change of 10, option 1 turns 95 into 100 because of the limit. Option
                    // 2 turns 15 into 5 and 10 into 0, but empties a discount of 5 because the
                    // result would be negative. Option 3 always empties the field.
                    if (p.Rabattoption == 1)
                        r.setDouble(std::min(r.asDouble() + rabatt, 100.0));
                    else if (p.Rabattoption == 2 && r.asDouble() - rabatt >= 0.0)
                        r.setDouble(r.asDouble() - rabatt);
                    else
                        r.clear();
                }
                const std::int32_t id = q.field(QStringLiteral("ID")).asInteger();
                // Calculated sales prices follow their calculation, never the price option.
                const bool qualifiziert = typ == 1 || !pub_VKPreiskalkulationen->IstKalkulationBereitsVorhanden(id);
                if (p.Preisoption != 0 && qualifiziert) {
                    // The discount step may already have put the row into edit mode.
                    if (!q.isEditing())
                        q.edit();
                    // Collects products for the price history and the standard prices. A row where
                    // only the discount changes does not add its product.
                    detail::addUnique(produktIDs, q.field(QStringLiteral("PRODUCTID")).asInteger());
                    // Options 1 and 2 work on the net price, the higher ones on gross; 1 and 3
                    // raise, the others lower. Option 4 with 10 percent turns gross 119 into
                    // 107.10, and at 19 percent VAT the net price becomes 90.
                    const bool netto = p.Preisoption <= 2;
                    const double basis = q.field(netto ? QStringLiteral("PRICE_NET") : QStringLiteral("PRICE_GROSS")).asDouble();
                    double wert = basis;
                    const bool erhoehen = p.Preisoption == 1 || p.Preisoption == 3;
                    // If both an amount and a percentage are given, the amount wins and the
                    // percentage is ignored.
                    if (betrag > 0)
                        wert = erhoehen ? basis + betrag : basis - betrag;
                    else if (prozent > 0)
                        wert = erhoehen ? basis * ((100.0 + prozent) / 100.0) : basis * ((100.0 - prozent) / 100.0);
                    // A price of 5 lowered by 8 ends at 0 and not at -3; PreisSchreiben then sets
                    // the other side to 0 as well.
                    wert = std::max(wert, 0.0);
                    // Rounded before it is written, so that the counterpart is derived from the
                    // value actually stored.
                    PreisSchreiben(netto, documents::KaufmaennischRunden(-stellen, wert));
                }
                // Rows that neither option touched were never put into edit mode and are not
                // written.
                if (q.isEditing())
                    posten(q, MeldungProduktpreiseSpeichern);
            }
        }
        q.close();
        MeldungDatensaetzeInFremdemEditor(pub_ZuVerwendendeTransaktion(), Produkttabelle, gehalten, Produktnummer);
        pub_VKPreiskalkulationen->KalkulationsLogAnzeigen();
        // History and standard prices come last, when both passes have posted their rows, and
        // cover each product once.
        pub_PreisAenderungenEintragen(produktIDs);
        StandardPreiseEintragen(pub_ZuVerwendendeTransaktion(), produktIDs, false);
        if (!pub_LaufAbgebrochen)
            MeldungHinweis(QStringLiteral("Aktualisierung der Preise wurde erfolgreich durchgeführt."));
        return true;
    } catch (const std::exception &e) {
        // Only the unsaved row is dropped here. Prices already posted, and sales prices
        // recalculated between the passes, remain until Beenden discards or keeps them.
        if (q.isOpen() && q.isEditing())
            q.cancel();
        q.close();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Während der Aktualisierung ist ein Fehler aufgetreten."), QString::fromUtf8(e.what()));
        return false;
    }
}

// Returns 1 if there are no changed exchange rates, 2 if no calculation is affected and 0 after
// recalculating. Unlike the two runs above it catches nothing, so errors reach the caller.
int TFO_ProduktdatenMassenaenderungDM::pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen()
{
    if (m_kurse->isEmpty())
        return 1;
    // A local object is used because the constructor does not create pub_VKPreiskalkulationen for
    // a run after a currency update.
    TVKPreisKalkulationen k(pub_ZuVerwendendeTransaktion());
    k.KalkulationsLogZuruecksetzen();
    TDatensatzIDs preise, produkte;
    for (m_kurse->first(); !m_kurse->eof(); m_kurse->next()) {
        TDatensatzIDs p, pr;
        VKPreisKalkulationenInFremdwaehrungErmitteln(pub_ZuVerwendendeTransaktion(), m_kurse->field(QStringLiteral("ID")).asInteger(), p, pr);
        // The selection does not depend on the currency: each calculation once.
        for (qint32 id : p)
            detail::addUnique(preise, id);
        for (qint32 id : pr)
            detail::addUnique(produkte, id);
    }
    if (preise.empty())
        return 2;
    // Starts only when the prices of all currencies have been collected, so a price found under
    // two currencies is not recalculated twice.
    for (qint32 id : preise)
        k.KalkulierteVKPreiseNeuBerechnen(id, 0, false);
    k.KalkulationsLogAnzeigen();
    StandardPreiseEintragen(pub_ZuVerwendendeTransaktion(), produkte, false);
    return 0;
}

bool TFO_ProduktdatenMassenaenderungDM::Beenden(bool Behalten)
{
    // Set before anything can throw, so that the destructor does not try a second time after a
    // failure in here.
    m_beendet = true;
    db::FbTransaction *t = m_transaktion->get();
    // Open edits are settled before the transaction ends: posted when keeping, cancelled when
    // discarding. After a commit or rollback they could no longer belong to this run.
    for (db::FbQuery *q : {m_produkte.get(), m_preise.get()})
        if (q->isOpen()) {
            if (q->isEditing())
                Behalten ? (void)DatensatzPostenMitWiederholung(q, q == m_produkte.get() ? MeldungProduktdatenSpeichern : MeldungProduktpreiseSpeichern, true)
                         : q->cancel();
            q->close();
        }
    bool ok = true;
    if (Behalten) {
        // Releasing the savepoint only merges the changes into the borrowed transaction. Whether
        // they become permanent is decided by the owner's commit.
        if (m_savepoint)
            t->releaseSavepoint(Savepoint);
        else
            m_transaktion->commitOwn();
    } else if (m_savepoint) {
        // Rolling back to a savepoint undoes the later changes but leaves the savepoint itself in
        // place, so it is released separately. Work the owner did before this module was created
        // is preserved.
        t->rollbackToSavepoint(Savepoint);
        t->releaseSavepoint(Savepoint);
    } else {
        m_transaktion->rollbackOwn();
    }
    // Runs after the transaction has been settled, and for both outcomes. The global object or its
    // lookup data may be absent, in which case the refresh is skipped.
    if (TGlobal *g = Global(); g && g->glKleinstammdaten) {
        g->glKleinstammdaten->AenderungRegistrieren(ksdaProduktKategorienAktualisieren);
        g->glKleinstammdaten->AenderungRegistrieren(ksdaProduktEinheitenAktualisieren);
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(m_transaktion->borrowed());
    }
    return ok;
}

} // namespace ferolt::products
