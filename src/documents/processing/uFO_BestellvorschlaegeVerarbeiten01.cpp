/*
 * Turns open purchase proposals into purchase orders through a modal wizard of three steps: tick
 * products, give each a supplier, confirm a summary. The entry function checks the rights, sets up
 * the data module and shows the form, which fills itself on first show. Each change of the ticks
 * rebuilds the proposal list and takes record locks on the proposals in it. Saving hands the
 * locked proposals to the data module, which has the orders made and marks the proposals whose
 * supplier got one. Both product grids and the data module's loops share one in-memory table, so
 * its cursor, filter and tick column are common state.
 */
#include "uFO_BestellvorschlaegeVerarbeiten01.h"

#include "ModalFormSeam.h"
#include "documents/model/DocumentEditorEntries.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/KeypadSelectionKeys.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"

#include <QAction>
#include <QDateTime>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ferolt::processing {

namespace {

// Names the table under which record locks are both taken and released. AuswahlGeaendert and
// sperrenFreigeben have to pass the same name, or a lock would stay behind after the wizard
// closes.
const QString TabelleBestellvorschlaegeVerarbeiten = QStringLiteral("MOV_PURCHASE_QUEUES");

// IDs of our own integer list, never text from outside.
QString idListe(const TProduktIDs &ids)
{
    // Builds the inside of an SQL in list, so the ids 3 and 7 become "3,7". An empty list gives an
    // empty text, and "in ()" is not valid SQL; callers therefore test for an empty list before
    // they use this.
    QStringList teile;
    for (int id : ids)
        teile << QString::number(id);
    return teile.join(QLatin1Char(','));
}

} // namespace

// Hands out one shared object by reference, so whatever is assigned to it here stays in force for
// later runs of the wizard. It is passed to FormularModalZeigen when the form is shown.
BestellvorschlaegeFenster &bestellvorschlaegeFenster()
{
    static BestellvorschlaegeFenster f;
    return f;
}

// Holds a replaceable way to pick a supplier. While it is empty, the wizard opens the contact
// selection dialog; once a function is assigned, LieferantAuswaehlen calls that with the current
// transaction and takes its return value as the contact id.
LieferantenAuswahl &bestellvorschlagLieferantenAuswahl()
{
    static LieferantenAuswahl a;
    return a;
}

// ---- data module

TFO_BestellvorschlaegeVerarbeitenDM::TFO_BestellvorschlaegeVerarbeitenDM(db::FbTransaction *Transaktion)
    : EditorTransaktion(&hauptdatenModul().IB_ConnectionMain, Transaktion),
      IBOQueryProdukte(std::make_unique<db::FbQuery>(&hauptdatenModul().IB_ConnectionMain, EditorTransaktion.get())),
      IBOQueryBestellvorschlaege(std::make_unique<db::FbQuery>(&hauptdatenModul().IB_ConnectionMain, EditorTransaktion.get())),
      Speicher(std::make_unique<memtable::MemDatabase>()),
      Produktauswahl(std::make_unique<memtable::MemTable>(QStringLiteral("Produktauswahl"), *Speicher)),
      SQLMemQueryProduktauswahl(std::make_unique<memtable::MemQuery>(*Speicher))
{
    // Sums the missing amounts of the open proposals per product, so three proposals over 2, 3 and
    // 5 pieces become one row with 10. The text is only set here; ProduktauswahlFuellen opens the
    // query, once the transaction has been started.
    IBOQueryProdukte->sql() << QStringLiteral("select PRODUCTID, PRODUCTNO, sum(MISSING_AMOUNT) as TOTAL_MISSING_AMOUNT")
                            << QStringLiteral("from MOV_PURCHASE_QUEUES") << QStringLiteral("where QUEUE_STATE  = 0")
                            << QStringLiteral("group by PRODUCTID, PRODUCTNO");
    memtable::MemTable &m = *Produktauswahl;
    // Ticks are stored as -1 for chosen and 0 for not chosen. The updates in AuswahlSetzen, the
    // filter of step 2 and the loops over this table all compare with exactly -1, so another
    // non-zero value would count as not chosen.
    m.addFieldDef(QStringLiteral("SELECTED"), db::FieldType::SmallInt);
    m.addFieldDef(QStringLiteral("PRODUCTID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("PRODUCTNO"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION"), db::FieldType::String, 50);
    m.addFieldDef(QStringLiteral("TOTAL_MISSING_AMOUNT"), db::FieldType::Double);
    m.addFieldDef(QStringLiteral("CONTACTID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("CONTACTLABEL"), db::FieldType::String, 255);
    m.addFieldDef(QStringLiteral("RELATION_EXISTS"), db::FieldType::SmallInt);
    m.addFieldDef(QStringLiteral("AMOUNT_TO_ORDER"), db::FieldType::Double);
    m.addFieldDef(QStringLiteral("PURCHASE_PRICE"), db::FieldType::Double);
    m.createTable();
    m.open();
}

// Both queries run in the editor transaction, so they are closed before it is rolled back. The
// rollback concerns a transaction of the module's own; one handed in by the caller is left to the
// caller.
TFO_BestellvorschlaegeVerarbeitenDM::~TFO_BestellvorschlaegeVerarbeitenDM()
{
    IBOQueryProdukte->close();
    IBOQueryBestellvorschlaege->close();
    EditorTransaktion.rollbackOwn();
}

// Rebuilds the product table from the database in two passes. The first copies each summed product
// with no supplier and the full missing amount as order amount; the second proposes a supplier and
// lets LieferantSetzen work out name, amount and price.
void TFO_BestellvorschlaegeVerarbeitenDM::ProduktauswahlFuellen()
{
    memtable::MemTable &m = *Produktauswahl;
    SpeicherTabelleLeeren(&m);
    if (!m.isOpen())
        m.open();
    db::FbQuery &q = *IBOQueryProdukte;
    q.close();
    q.open();
    // One cursor serves the whole loop: its SQL is set once, and each round closes it, sets the
    // new id and opens it again. Without the close it would still stand on the previous product's
    // result.
    TempCursor p = hauptdatenModul().HoleFreienTEMPCursor(EditorTransaktion.get());
    p->sql() << QStringLiteral("select ID, BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = :ID");
    for (q.first(); !q.eof(); q.next()) {
        const std::int32_t id = q.field(QStringLiteral("PRODUCTID")).asInteger();
        p->close();
        p->param(QStringLiteral("ID")).setInteger(id);
        p->open();
        m.append();
        // Products the caller asked for start out ticked. The list comes from
        // pub_AuszuwaehlendeProdukte, which therefore has to be set before the form is shown; an
        // empty list leaves everything unticked.
        m.field(QStringLiteral("SELECTED")).setInteger(pub_AuszuwaehlendeProdukte.contains(id) ? -1 : 0);
        m.field(QStringLiteral("PRODUCTID")).setInteger(id);
        m.field(QStringLiteral("PRODUCTNO")).setString(q.field(QStringLiteral("PRODUCTNO")).asString());
        // A product id that has no row in BAS_PRODUCTS still gets its line, with an empty
        // description, so its proposals stay visible and can be processed.
        m.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION")).setString(p->eof() ? QString() : p->field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString());
        m.field(QStringLiteral("TOTAL_MISSING_AMOUNT")).setDouble(q.field(QStringLiteral("TOTAL_MISSING_AMOUNT")).asDouble());
        // Contact 0 means that no supplier has been chosen yet. AlleMitLieferant relies on this
        // and refuses ticked rows whose contact id is not above 0.
        m.field(QStringLiteral("CONTACTID")).setInteger(0);
        m.field(QStringLiteral("RELATION_EXISTS")).setInteger(0);
        m.field(QStringLiteral("AMOUNT_TO_ORDER")).setDouble(q.field(QStringLiteral("TOTAL_MISSING_AMOUNT")).asDouble());
        m.post();
    }
    q.close();
    // Each product comes with its cheapest supplier proposed; the user may choose another.
    QList<QPair<std::int32_t, double>> produkte;
    // The ids and amounts are copied out first because LieferantSetzen moves the cursor of this
    // same table with locate and edits the row. Calling it inside this loop would disturb the walk
    // through the rows.
    for (m.first(); !m.eof(); m.next())
        produkte.push_back({m.field(QStringLiteral("PRODUCTID")).asInteger(), m.field(QStringLiteral("TOTAL_MISSING_AMOUNT")).asDouble()});
    for (const auto &[produkt, menge] : produkte)
        if (const std::int32_t lieferant = LieferantVorschlagen(produkt, menge); lieferant > 0)
            LieferantSetzen(produkt, lieferant);
    m.first();
}

// Returns the contact id of the cheapest supplier for this product and amount, or 0 if no purchase
// condition fits. The first contact is taken even without a price, any later one with a price
// replaces it, and after that only a strictly lower price wins. With A unpriced, B at 4.20, C at
// 3.90 and D at 3.90 the choice goes A, B, C and stays with C, as D is not lower.
std::int32_t TFO_BestellvorschlaegeVerarbeitenDM::LieferantVorschlagen(std::int32_t ProduktID, double Menge)
{
    TempCursor z = hauptdatenModul().HoleFreienTEMPCursor(EditorTransaktion.get());
    z->sql() << QStringLiteral("select b.CONTACTID from BAS_PRODUCT_PURCHASE_CONDITIONS b")
             << QStringLiteral("join BAS_CONTACTS c on c.ID = b.CONTACTID")
             << QStringLiteral("where (b.ID > 0) and (b.PRODUCTID = :PRODUCTID) and (c.CONTACTTYPE = 2)") << QStringLiteral("order by b.ID");
    z->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    z->open();
    std::int32_t bester = 0;
    double besterPreis = 0;
    for (; !z->eof(); z->next()) {
        const std::int32_t kontakt = z->field(QStringLiteral("CONTACTID")).asInteger();
        products::TPreisZeile preis;
        // The price is asked for the given amount, since it may depend on the quantity. During
        // filling that is the missing amount; LieferantSetzen asks again once a supplier's minimum
        // has been applied.
        products::HolePreisZuProduktIDUndKontaktID(EditorTransaktion.get(), 1, ProduktID, kontakt, Menge, true, preis);
        const bool hatPreis = preis.PreisID > 0;
        if (bester == 0 || (hatPreis && (besterPreis <= 0 || preis.PreisNetto < besterPreis))) {
            bester = kontakt;
            besterPreis = hatPreis ? preis.PreisNetto : 0;
        }
    }
    return bester;
}

// Sets or clears the tick by an SQL update on the in-memory table, which avoids moving its cursor
// row by row. An empty product list means all rows, not none, so a caller whose list may turn out
// empty has to return before calling. The refresh afterwards makes the open table show the new
// values.
void TFO_BestellvorschlaegeVerarbeitenDM::AuswahlSetzen(bool Ausgewaehlt, const TProduktIDs &Produkte)
{
    memtable::MemQuery &q = *SQLMemQueryProduktauswahl;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("update Produktauswahl set SELECTED = %1").arg(Ausgewaehlt ? -1 : 0);
    if (!Produkte.isEmpty())
        q.sql() << QStringLiteral("where PRODUCTID in (%1)").arg(idListe(Produkte));
    q.execute();
    Produktauswahl->refresh();
}

// Collects the ids of the ticked products in a list of its own, which callers can walk while they
// edit the table. It moves the table's cursor to the end. A row still being edited is posted
// first, so that its pending values are counted and not lost by the move.
TProduktIDs TFO_BestellvorschlaegeVerarbeitenDM::AusgewaehlteProdukte()
{
    TProduktIDs ids;
    memtable::MemTable &m = *Produktauswahl;
    if (m.isEditing())
        m.post();
    for (m.first(); !m.eof(); m.next())
        if (m.field(QStringLiteral("SELECTED")).asInteger() == -1)
            ids << m.field(QStringLiteral("PRODUCTID")).asInteger();
    return ids;
}

// Writes the SQL for the open proposals of the ticked products but does not open the query;
// AuswahlGeaendert passes the text on to the grid's model, which does. The order by ID also fixes
// the order in which the record locks are taken.
void TFO_BestellvorschlaegeVerarbeitenDM::VorschlaegeFiltern()
{
    const TProduktIDs gewaehlt = AusgewaehlteProdukte();
    // Used to leave out the in list when everything is ticked: with 4 of 4 products chosen the
    // state condition alone is enough, with 3 of 4 the ids are listed.
    const int alle = int(Produktauswahl->recordCount());
    db::FbQuery &q = *IBOQueryBestellvorschlaege;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select ID, QUEUE_STATE, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION, SOURCE_INSTANCETYPE, "
                              "SOURCE_INSTANCENO, SOURCE_POSNO, MISSING_AMOUNT, PROCESSING_DATE")
            << QStringLiteral("from MOV_PURCHASE_QUEUES") << QStringLiteral("where QUEUE_STATE = 0");
    // With nothing ticked the query still needs a valid text that brings no proposals of the
    // listed products. An empty in list would be a syntax error, so a fixed product id takes its
    // place.
    if (gewaehlt.isEmpty())
        q.sql() << QStringLiteral("and PRODUCTID = -10000");
    else if (gewaehlt.size() < alle)
        q.sql() << QStringLiteral("and PRODUCTID in (%1)").arg(idListe(gewaehlt));
    q.sql() << QStringLiteral("order by ID");
}

// Gives one product a supplier and derives everything that depends on it: label, whether a
// purchase condition exists, order amount and price. A product that is not in the table is left
// alone without a message. The database reads use cursors of their own, so the table stays on the
// located row until the edit begins.
void TFO_BestellvorschlaegeVerarbeitenDM::LieferantSetzen(std::int32_t ProduktID, std::int32_t KontaktID)
{
    memtable::MemTable &m = *Produktauswahl;
    if (!m.locate(QStringLiteral("PRODUCTID"), ProduktID))
        return;
    QString name;
    if (KontaktID > 0) {
        TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(EditorTransaktion.get());
        c->sql() << QStringLiteral("select ID, NAME1, NAME2, NAME3 from BAS_CONTACTS where ID = :ID");
        c->param(QStringLiteral("ID")).setInteger(KontaktID);
        c->open();
        // The label is NAME2, a space, then NAME1. Trimming removes the leading space that is left
        // when NAME2 is empty, so " Meier" becomes "Meier".
        if (!c->eof())
            name = (c->field(QStringLiteral("NAME2")).asString() + QLatin1Char(' ') + c->field(QStringLiteral("NAME1")).asString()).trimmed();
    }
    const double fehl = m.field(QStringLiteral("TOTAL_MISSING_AMOUNT")).asDouble();
    bool zuordnung = false;
    double menge = fehl;
    if (KontaktID > 0) {
        TempCursor z = hauptdatenModul().HoleFreienTEMPCursor(EditorTransaktion.get());
        z->sql() << QStringLiteral("select ID, PRODUCTID, CONTACTID, CURRENCY, DELIVERY_PERIOD, MIN_PURCHASE_VALUE, SMALL_QUANTITY_SURCHARGE, "
                                   "QUANTITY_SCALE, VATCODE, ENTITYCODE, NOTES")
                 << QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS")
                 << QStringLiteral("where (BAS_PRODUCT_PURCHASE_CONDITIONS.ID > 0) and (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)");
        z->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
        z->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
        z->open();
        if (!z->eof()) {
            zuordnung = true;
            const double mindest = z->field(QStringLiteral("MIN_PURCHASE_VALUE")).asDouble();
            // The order amount is raised to the supplier's minimum but never lowered. With 3
            // pieces missing and a minimum of 10, 10 are ordered; with 12 missing it stays at 12.
            // Each change of supplier starts again from the missing amount, so an earlier
            // supplier's minimum does not linger.
            menge = fehl >= mindest ? fehl : mindest;
        }
    }
    m.edit();
    m.field(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    m.field(QStringLiteral("CONTACTLABEL")).setString(name);
    m.field(QStringLiteral("RELATION_EXISTS")).setInteger(zuordnung ? -1 : 0);
    m.field(QStringLiteral("AMOUNT_TO_ORDER")).setDouble(menge);
    products::TPreisZeile preis;
    // This has to come after the minimum has been applied, because the price is looked up for the
    // amount that will really be ordered.
    if (KontaktID > 0)
        products::HolePreisZuProduktIDUndKontaktID(EditorTransaktion.get(), 1, ProduktID, KontaktID, menge, true, preis);
    // Without a price record the field is cleared instead of set to 0, so the grid can tell an
    // unknown price from a price of zero, and a price from the previous supplier disappears.
    if (preis.PreisID > 0)
        m.field(QStringLiteral("PURCHASE_PRICE")).setDouble(preis.PreisNetto);
    else
        m.field(QStringLiteral("PURCHASE_PRICE")).clear();
    m.post();
}

// Checks the ticked rows only; unticked products may lack a supplier. With no row ticked it
// returns true, so it says nothing about whether there is anything to order. It stops at the first
// gap and leaves the cursor there.
bool TFO_BestellvorschlaegeVerarbeitenDM::AlleMitLieferant()
{
    memtable::MemTable &m = *Produktauswahl;
    for (m.first(); !m.eof(); m.next())
        if (m.field(QStringLiteral("SELECTED")).asInteger() == -1 && m.field(QStringLiteral("CONTACTID")).asInteger() <= 0)
            return false;
    return true;
}

// Builds the text of the last step from the ticked rows, testing the tick itself because the table
// is not filtered in that step. The count of proposals comes from the caller, as only the form
// knows which ones it has locked.
QString TFO_BestellvorschlaegeVerarbeitenDM::Zusammenfassung(int AnzahlVorschlaege)
{
    memtable::MemTable &m = *Produktauswahl;
    QSet<int> lieferanten;
    QStringList details;
    int produkte = 0;
    for (m.first(); !m.eof(); m.next()) {
        if (m.field(QStringLiteral("SELECTED")).asInteger() != -1)
            continue;
        ++produkte;
        // The set keeps each supplier once, and its size is reported as the number of orders.
        // Three products from suppliers 5, 5 and 8 read as 3 products and 2 orders.
        lieferanten.insert(m.field(QStringLiteral("CONTACTID")).asInteger());
        // The leading empty string puts a blank line before each product. Both texts go into one
        // arg call, which fills them in a single pass; chained calls would replace a "%2" that
        // happened to occur inside a product number.
        details << QString() << QStringLiteral("Produkt Nr. %1, %2:").arg(m.field(QStringLiteral("PRODUCTNO")).asString(),
                                                                      m.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION")).asString())
                << QStringLiteral("Wird bestellt bei: %1").arg(m.field(QStringLiteral("CONTACTLABEL")).asString())
                << QStringLiteral("Fehlbestand aus den Bestellvorschlägen: %1").arg(MengeAlsText(m.field(QStringLiteral("TOTAL_MISSING_AMOUNT")).asDouble()))
                << QStringLiteral("Bestellmenge nach Berücksichtigung der lieferantenspezifischen Einstellungen: %1")
                       .arg(MengeAlsText(m.field(QStringLiteral("AMOUNT_TO_ORDER")).asDouble()));
    }
    if (produkte == 0)
        return QStringLiteral("Es wurden keine Produkte bzw. Bestellvorschläge zur Weiterverarbeitung ausgewählt.");
    QStringList zeilen;
    if (produkte == 1)
        zeilen << QStringLiteral("Für 1 Produkt wird eine Bestellung erzeugt.");
    else if (lieferanten.size() == 1)
        zeilen << QStringLiteral("Für %1 Produkte wird eine Bestellung erzeugt.").arg(produkte);
    else
        zeilen << QStringLiteral("Für %1 Produkte werden %2 Bestellungen erzeugt.").arg(produkte).arg(lieferanten.size());
    zeilen << (AnzahlVorschlaege == 1 ? QStringLiteral("Davon ist 1 Bestellvorschlag betroffen.")
                                      : QStringLiteral("Davon sind %1 Bestellvorschläge betroffen.").arg(AnzahlVorschlaege));
    zeilen << QString(78, QLatin1Char('_'));
    return (zeilen + details).join(QLatin1Char('\n'));
}

// Has the orders made for the ticked products and then marks the matching proposals as processed.
// It returns false only if no product is ticked; true does not mean that orders were saved, which
// shows in pub_ErstellteBestellungen. The proposals passed in should be those whose locks this
// wizard holds.
bool TFO_BestellvorschlaegeVerarbeitenDM::Verarbeiten(const documents::TListeDerAusgewaehltenVorgaenge &Vorschlaege)
{
    pub_KontaktListeFuerBestellungen.clear();
    pub_ProduktListeFuerBestellungen.clear();
    pub_ErstellteBestellungen.clear();
    pub_Druckoptionen = vdoNichtDrucken;
    memtable::MemTable &m = *Produktauswahl;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(EditorTransaktion.get());
    c->sql() << QStringLiteral("select ID, NAME1, NAME2, NAME3 from BAS_CONTACTS where ID = :ID");
    // Remembers the suppliers already looked up, so each is read and added to the contact list
    // once, however many products go to it. The product is appended before this test, because each
    // ticked product must reach the order list.
    QSet<int> gesehen;
    for (m.first(); !m.eof(); m.next()) {
        if (m.field(QStringLiteral("SELECTED")).asInteger() != -1)
            continue;
        TNeuesVorgangsProdukt p;
        p.ID = m.field(QStringLiteral("PRODUCTID")).asInteger();
        p.Produkttyp = ptWare;
        p.ProduktNummer = m.field(QStringLiteral("PRODUCTNO")).asString();
        p.Menge = m.field(QStringLiteral("AMOUNT_TO_ORDER")).asDouble();
        p.Kurzbeschreibung = m.field(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION")).asString();
        p.KontaktID = m.field(QStringLiteral("CONTACTID")).asInteger();
        pub_ProduktListeFuerBestellungen << p;
        if (gesehen.contains(p.KontaktID))
            continue;
        gesehen.insert(p.KontaktID);
        c->close();
        c->param(QStringLiteral("ID")).setInteger(p.KontaktID);
        c->open();
        if (c->eof())
            continue;
        TNeuerVorgangsKontakt k;
        k.ID = p.KontaktID;
        k.Vornamen = c->field(QStringLiteral("NAME2")).asString();
        k.Nachname = c->field(QStringLiteral("NAME1")).asString();
        k.Namenszusatz = c->field(QStringLiteral("NAME3")).asString();
        pub_KontaktListeFuerBestellungen << k;
    }
    if (pub_ProduktListeFuerBestellungen.isEmpty())
        return false;
    if (!RechtErteilt("xBestellungen_Neu"))
        return true;
    const documents::TGespeicherteBestellungen gespeichert =
        documents::BestellungNeu(EditorTransaktion.get(), pub_KontaktListeFuerBestellungen, pub_ProduktListeFuerBestellungen);
    // Only the proposals of products whose supplier's purchase order was saved are processed.
    QSet<int> lieferanten;
    // Reads back which suppliers really got an order. With product 1 from supplier 5 and product 2
    // from supplier 8, and only the order for 5 saved, the proposals of product 1 are marked and
    // those of product 2 stay open for a later run.
    for (const documents::TGespeicherteBestellung &b : gespeichert) {
        lieferanten.insert(b.LieferantID);
        documents::TAusgewaehlterVorgang v;
        v.ID = b.BestellungsID;
        v.VorgangsArt = 7;
        v.KontaktID = b.LieferantID;
        pub_ErstellteBestellungen << v;
    }
    if (gespeichert.isEmpty())
        return true;
    // Proposals carry a product id but no supplier, so this map leads from one to the other. A
    // product missing from it yields -1, which cannot be a supplier chosen in step 2, as the
    // wizard demands ids above 0 there.
    QHash<int, int> lieferantZuProdukt;
    for (const TNeuesVorgangsProdukt &p : pub_ProduktListeFuerBestellungen)
        lieferantZuProdukt.insert(p.ID, p.KontaktID);
    TempQuery u = hauptdatenModul().HoleFreieTEMPQuery(EditorTransaktion.get());
    // The condition on QUEUE_STATE keeps a proposal that has meanwhile left the open state from
    // being marked and stamped a second time. The same parameter fills both date columns, and the
    // time is taken once before the loop so that all proposals of one run carry the same stamp.
    u->sql() << QStringLiteral("update MOV_PURCHASE_QUEUES set QUEUE_STATE = 1, PROCESSING_DATE = :PROCESSING_DATE, EDITDATE = :PROCESSING_DATE")
             << QStringLiteral("where (ID = :ID) and (QUEUE_STATE = 0)");
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const documents::TAusgewaehlterVorgang &v : Vorschlaege) {
        if (!lieferanten.contains(lieferantZuProdukt.value(v.ProduktID, -1)))
            continue;
        u->param(QStringLiteral("ID")).setInteger(v.ID);
        u->param(QStringLiteral("PROCESSING_DATE")).setDateTime(jetzt);
        u->execute();
    }
    // Commits only a transaction the module opened itself. Inside a caller's transaction the
    // orders and marks stay pending, and the caller decides whether they last.
    if (EditorTransaktion.owned() && EditorTransaktion.own()->isActive())
        EditorTransaktion.commitOwn();
    return true;
}

// ---- the grids' rows: the tick of step 1 is the one editable cell

class TFO_BestellvorschlaegeVerarbeiten01::Model : public grid::DatasetModel
{
public:
    // Serves two grids over the same table: with auswahl true the tick column can be edited, with
    // false the grid is read-only. The key field has to be PRODUCTID, since setData turns a row
    // into a product id through it.
    Model(TFO_BestellvorschlaegeVerarbeiten01 *form, bool auswahl) : grid::DatasetModel(form), m_form(form), m_auswahl(auswahl)
    {
        setKeyFieldName(QStringLiteral("PRODUCTID"));
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        if (m_auswahl && index.column() == fieldIndex(QStringLiteral("SELECTED")))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Sends the tick through AuswahlSetzen instead of writing to the dataset, then rereads the
    // rows and lets the form rebuild proposals and locks. That order matters, because
    // AuswahlGeaendert reads the ticks back from the table.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!m_auswahl || role != Qt::EditRole || index.column() != fieldIndex(QStringLiteral("SELECTED")))
            return false;
        // Accepts the -1 stored in the table as well as a boolean or the text "true", which toInt
        // alone would read as 0.
        const bool an = value.toInt() != 0 || value.toBool();
        m_form->m_dm.AuswahlSetzen(an, {keyValue(index.row()).toInt()});
        reread();
        m_form->AuswahlGeaendert();
        return true;
    }

private:
    TFO_BestellvorschlaegeVerarbeiten01 *m_form;
    bool m_auswahl;
};

// ---- wizard

TFO_BestellvorschlaegeVerarbeiten01::TFO_BestellvorschlaegeVerarbeiten01(TFO_BestellvorschlaegeVerarbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_BestellvorschlaegeVerarbeiten01"));
    setWindowTitle(QStringLiteral("Bestellvorschläge verarbeiten"));
    setModal(true);
    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);
    auto *schritte = new QGroupBox(QStringLiteral("Schritte"), this);
    auto *sl = new QVBoxLayout(schritte);
    const QString namen[3] = {QStringLiteral("Produktauswahl"), QStringLiteral("Lieferantenauswahl und weitere Optionen"),
                              QStringLiteral("Zusammenfassung")};
    for (int i = 0; i < 3; ++i) {
        LabelSchritt[i] = new QLabel(namen[i], schritte);
        sl->addWidget(LabelSchritt[i]);
    }
    sl->addStretch(1);
    mitte->addWidget(schritte);
    PageControl = new QStackedWidget(this);
    mitte->addWidget(PageControl, 1);

    // Creates a grid with one table view and returns the view, while the grid itself goes into the
    // member passed by reference. The object name set here also becomes part of the name of the
    // grid's layout file, so renaming a grid drops its saved layout.
    const auto gridAnlegen = [this](QWidget *eltern, const QString &name, grid::GridControl *&g) {
        g = new grid::GridControl(eltern);
        g->setObjectName(name);
        grid::GridView *v = g->addView(grid::ViewKind::DBTable, name + QStringLiteral("DBTableView"));
        v->setGroupByBox(false);
        return v;
    };
    // Adds a column bound to a dataset field. A hidden column is also kept out of the
    // customization list, so the user cannot bring technical fields such as ids into view.
    const auto spalte = [](grid::GridView *v, const char *feld, const QString &titel, bool sichtbar = true) {
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(feld), QLatin1String(feld), titel);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(sichtbar);
        return c;
    };

    // Step 1
    auto *seite1 = new QWidget(PageControl);
    auto *l1 = new QVBoxLayout(seite1);
    LabelHinweis = new QLabel(seite1);
    LabelHinweis->setWordWrap(true);
    l1->addWidget(LabelHinweis);
    cxGridProdukteDBTableView = gridAnlegen(seite1, QStringLiteral("cxGridProdukte"), cxGridProdukte);
    cxGridProdukteDBTableView->setKeyFieldName(QStringLiteral("PRODUCTID"));
    cxGridProdukteDBTableView->setFilterRowVisible(true);
    cxGridProdukteDBTableView->editing = true;
    spalte(cxGridProdukteDBTableView, "SELECTED", QStringLiteral("Auswahl"))->setEditorKind(grid::EditorKind::CheckBox);
    spalte(cxGridProdukteDBTableView, "PRODUCTNO", QStringLiteral("Produkt-Nr."));
    spalte(cxGridProdukteDBTableView, "PRODUCT_BRIEF_DESCRIPTION", QStringLiteral("Kurzbezeichnung"));
    MengenSpalteEinrichten(spalte(cxGridProdukteDBTableView, "TOTAL_MISSING_AMOUNT", QStringLiteral("Fehlbestand gesamt")));
    for (const char *f : {"PRODUCTID", "CONTACTID", "CONTACTLABEL", "RELATION_EXISTS", "AMOUNT_TO_ORDER", "PURCHASE_PRICE"})
        spalte(cxGridProdukteDBTableView, f, QLatin1String(f), false);
    l1->addWidget(cxGridProdukte, 2);
    auto *links = new QHBoxLayout;
    const auto verweis = [this, links](const QString &text, auto wirkung) {
        QAction *a = nullptr;
        ferolt::ui::addActionLink(links, this, text, a);
        connect(a, &QAction::triggered, this, wirkung);
        return a;
    };
    verweis(QStringLiteral("Alle auswählen"), [this] {
        m_dm.AuswahlSetzen(true);
        m_produkte->reread();
        AuswahlGeaendert();
    });
    verweis(QStringLiteral("Alle zurücksetzen"), [this] {
        m_dm.AuswahlSetzen(false);
        m_produkte->reread();
        AuswahlGeaendert();
    });
    // Applies the tick to the rows marked in the grid. The early return is essential: an empty
    // list passed to AuswahlSetzen would change all products instead of none.
    const auto markierte = [this](bool an) {
        TProduktIDs ids;
        for (const QVariant &k : cxGridProdukteDBTableView->selectedKeys())
            ids << k.toInt();
        if (ids.isEmpty())
            return;
        m_dm.AuswahlSetzen(an, ids);
        m_produkte->reread();
        AuswahlGeaendert();
    };
    QAction *plus = verweis(QStringLiteral("+ Auswahl aktivieren"), [markierte] { markierte(true); });
    QAction *minus = verweis(QStringLiteral("- Auswahl deaktivieren"), [markierte] { markierte(false); });
    ferolt::ui::KeypadSelectionKeys::install(this, plus, minus);
    links->addStretch(1);
    l1->addLayout(links);
    l1->addWidget(new QLabel(QStringLiteral("Bestellvorschläge zu Produktauswahl"), seite1));
    cxGridVorschlaegeDBTableView = gridAnlegen(seite1, QStringLiteral("cxGridVorschlaege"), cxGridVorschlaege);
    cxGridVorschlaegeDBTableView->setKeyFieldName(QStringLiteral("ID"));
    spalte(cxGridVorschlaegeDBTableView, "PRODUCTNO", QStringLiteral("Produkt-Nr."));
    spalte(cxGridVorschlaegeDBTableView, "PRODUCT_BRIEF_DESCRIPTION", QStringLiteral("Kurzbezeichnung"));
    grid::GridColumn *art = spalte(cxGridVorschlaegeDBTableView, "SOURCE_INSTANCETYPE", QStringLiteral("Vorgangsart"));
    art->setEditorKind(grid::EditorKind::ImageComboBox);
    art->editor().imageItems << grid::ImageComboItem{1, -1, QStringLiteral("Auftrag")} << grid::ImageComboItem{2, -1, QStringLiteral("Lieferschein")}
                             << grid::ImageComboItem{3, -1, QStringLiteral("Rechnung")};
    spalte(cxGridVorschlaegeDBTableView, "SOURCE_INSTANCENO", QStringLiteral("Vorgangsnummer"));
    spalte(cxGridVorschlaegeDBTableView, "SOURCE_POSNO", QStringLiteral("Pos.-Nr."));
    MengenSpalteEinrichten(spalte(cxGridVorschlaegeDBTableView, "MISSING_AMOUNT", QStringLiteral("Fehlbestand")));
    for (const char *f : {"ID", "QUEUE_STATE", "PRODUCTID", "PROCESSING_DATE"})
        spalte(cxGridVorschlaegeDBTableView, f, QLatin1String(f), false);
    l1->addWidget(cxGridVorschlaege, 1);
    PageControl->addWidget(seite1);

    // Step 2
    auto *seite2 = new QWidget(PageControl);
    auto *l2 = new QVBoxLayout(seite2);
    auto *alle = new QHBoxLayout;
    alle->addWidget(new QLabel(QStringLiteral("Sie können einen Lieferanten für alle Produkte auf einmal auswählen und/oder einzeln pro Produkt"),
                               seite2),
                    1);
    auto *alleKnopf = new QPushButton(QStringLiteral("..."), seite2);
    // The 0 stands for no single product, and LieferantAuswaehlen then gives the chosen supplier
    // to all ticked products.
    connect(alleKnopf, &QPushButton::clicked, this, [this] { LieferantAuswaehlen(0); });
    alle->addWidget(alleKnopf);
    l2->addLayout(alle);
    cxGridLieferantenDBTableView = gridAnlegen(seite2, QStringLiteral("cxGridLieferanten"), cxGridLieferanten);
    cxGridLieferantenDBTableView->setKeyFieldName(QStringLiteral("PRODUCTID"));
    spalte(cxGridLieferantenDBTableView, "PRODUCTNO", QStringLiteral("Produkt-Nr."));
    spalte(cxGridLieferantenDBTableView, "PRODUCT_BRIEF_DESCRIPTION", QStringLiteral("Kurzbezeichnung"));
    spalte(cxGridLieferantenDBTableView, "CONTACTLABEL", QStringLiteral("Lieferant"));
    grid::GridColumn *zuordnung = spalte(cxGridLieferantenDBTableView, "RELATION_EXISTS", QStringLiteral("*"));
    zuordnung->setEditorKind(grid::EditorKind::ImageComboBox);
    // These values have to match what LieferantSetzen writes to RELATION_EXISTS: -1 if a purchase
    // condition links product and supplier, 0 if not.
    zuordnung->editor().imageItems << grid::ImageComboItem{-1, -1, QStringLiteral("vorhanden")}
                                   << grid::ImageComboItem{0, -1, QStringLiteral("nicht vorhanden")};
    MengenSpalteEinrichten(spalte(cxGridLieferantenDBTableView, "AMOUNT_TO_ORDER", QStringLiteral("Bestellmenge")));
    // The price reads as prices do elsewhere ("4,20 €", not "4,2").
    grid::GridColumn *ek = spalte(cxGridLieferantenDBTableView, "PURCHASE_PRICE", QStringLiteral("EK-Preis"));
    // There may be no active settings, in which case the column keeps its default number format.
    if (const TGrundEinstellungen *ge = AktiveGrundEinstellungen())
        ek->editor().displayFormat = ge->AnzeigeFormatBetraege;
    ek->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char *f : {"SELECTED", "PRODUCTID", "TOTAL_MISSING_AMOUNT", "CONTACTID"})
        spalte(cxGridLieferantenDBTableView, f, QLatin1String(f), false);
    l2->addWidget(cxGridLieferanten, 1);
    auto *einzeln = new QPushButton(QStringLiteral("Lieferant wählen..."), seite2);
    // A marked row goes before the focused one, and of several marked rows only the first is used.
    // With neither, the button does nothing.
    connect(einzeln, &QPushButton::clicked, this, [this] {
        const QVariantList k = cxGridLieferantenDBTableView->selectedKeys();
        const int fokus = cxGridLieferantenDBTableView->focusedRecordIndex();
        if (!k.isEmpty())
            LieferantAuswaehlen(k.first().toInt());
        else if (fokus >= 0)
            LieferantAuswaehlen(m_lieferanten->keyValue(fokus).toInt());
    });
    l2->addWidget(einzeln, 0, Qt::AlignLeft);
    l2->addWidget(new QLabel(QStringLiteral("* Vorhandensein einer Zuordnung des ausgewählten Lieferanten zum jeweiligen Produkt:"), seite2));
    PageControl->addWidget(seite2);

    // Step 3
    cxMemoZusammenfassung = new QPlainTextEdit(PageControl);
    cxMemoZusammenfassung->setReadOnly(true);
    PageControl->addWidget(cxMemoZusammenfassung);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    // Creates a button together with a function key that clicks it. QPushButton::click does
    // nothing on a disabled button but still works on a hidden one, so the handlers have to check
    // the step or the visibility themselves, as Weiter and done do.
    const auto knopf = [this, unten](const QString &text, Qt::Key taste) {
        auto *b = new QPushButton(text, this);
        // Return in a field presses the button of the step (Weiter, on the last step Speichern).
        b->setAutoDefault(false);
        auto *a = new QAction(text, this);
        a->setShortcut(QKeySequence(taste));
        addAction(a);
        connect(a, &QAction::triggered, b, &QPushButton::click);
        unten->addWidget(b);
        return b;
    };
    ButtonZurueck = knopf(QStringLiteral("Zurück"), Qt::Key_F7);
    ButtonWeiter = knopf(QStringLiteral("Weiter"), Qt::Key_F8);
    ButtonSpeichern = knopf(QStringLiteral("Speichern"), Qt::Key_F10);
    ButtonAbbrechen = knopf(QStringLiteral("Abbrechen"), Qt::Key_F11);
    haupt->addLayout(unten);
    connect(ButtonZurueck, &QPushButton::clicked, this, &TFO_BestellvorschlaegeVerarbeiten01::Zurueck);
    connect(ButtonWeiter, &QPushButton::clicked, this, &TFO_BestellvorschlaegeVerarbeiten01::Weiter);
    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });

    // The models are created here but get their datasets only in Vorbereiten and SchrittSetzen,
    // after the product table has been filled.
    m_produkte = new Model(this, true);
    m_lieferanten = new Model(this, false);
    m_vorschlaege = new grid::DatasetModel(this);
    m_vorschlaege->setKeyFieldName(QStringLiteral("ID"));
    // Layouts are loaded after all columns have been added, so that there is something to apply
    // them to. Each grid has its own file, the form's layout name followed by a dot and the grid's
    // name, and the destructor saves under the same names.
    for (grid::GridControl *g : {cxGridProdukte, cxGridVorschlaege, cxGridLieferanten}) {
        const QString datei = listLayoutFile(this);
        if (!datei.isEmpty())
            GridLayoutLaden(g, datei + QLatin1Char('.') + g->objectName());
        GridSpeicherOptionenRegistrieren(g);
    }
    resize(900, 640);
}

TFO_BestellvorschlaegeVerarbeiten01::~TFO_BestellvorschlaegeVerarbeiten01()
{
    // Whatever way the wizard ends, the record locks still held are released here. They last
    // through saving, so other users are kept off the proposals while Verarbeiten marks them.
    sperrenFreigeben();
    for (grid::GridControl *g : {cxGridProdukte, cxGridVorschlaege, cxGridLieferanten}) {
        const QString datei = listLayoutFile(this);
        if (!datei.isEmpty())
            GridLayoutSpeichern(g, datei + QLatin1Char('.') + g->objectName());
    }
    // The views let go of their models before Qt deletes the form's children, so no view is left
    // pointing at a model that is already gone.
    for (grid::GridView *v : {cxGridProdukteDBTableView, cxGridVorschlaegeDBTableView, cxGridLieferantenDBTableView})
        v->setDataModel(nullptr);
}

void TFO_BestellvorschlaegeVerarbeiten01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    Vorbereiten();
}

// Runs once, although Qt may send several show events, for instance when a window is restored; a
// second run would throw away the user's ticks and suppliers. The table is filled before the
// models are attached, and AuswahlGeaendert comes last because it reads the ticks and sets the
// final state of the buttons.
void TFO_BestellvorschlaegeVerarbeiten01::Vorbereiten()
{
    if (m_vorbereitet)
        return;
    m_vorbereitet = true;
    m_dm.ProduktauswahlFuellen();
    LabelHinweis->setText(m_dm.pub_DirektVerarbeitung
                              ? QStringLiteral("In Folge der Bedarfsermittlung sollen entsprechend Ihren Vorgaben zu folgenden Produkten "
                                               "Direktbestellungen erzeugt werden:")
                              : QStringLiteral("In dieser Liste sind Produkte aufgelistet, zu denen es Bestellvorschläge gibt. Wählen Sie hier "
                                               "die Produkte aus, um die Bestellvorschläge für diese Produkte zu Bestellungen zu verarbeiten."));
    m_produkte->setDataSet(m_dm.Produktauswahl.get());
    cxGridProdukteDBTableView->setDataModel(m_produkte);
    m_vorschlaege->setDataSet(m_dm.IBOQueryBestellvorschlaege.get());
    cxGridVorschlaegeDBTableView->setDataModel(m_vorschlaege);
    SchrittSetzen(0);
    AuswahlGeaendert();
}

// Releases only locks that this wizard took, marked by DatensatzSperreLoeschen. An entry that
// another user holds is also in the list but lacks the mark, so the foreign lock is left
// untouched. Calling it again with an empty list does no harm.
void TFO_BestellvorschlaegeVerarbeiten01::sperrenFreigeben()
{
    for (documents::TAusgewaehlterVorgang &v : AusgewaehlteBestellvorschlaege)
        if (v.DatensatzSperreLoeschen) {
            hauptdatenModul().LoescheSperrDatensatz(TabelleBestellvorschlaegeVerarbeiten, v.ID);
            v.DatensatzSperreLoeschen = false;
        }
    AusgewaehlteBestellvorschlaege.clear();
}

// Has to run after each change of the ticks. It drops the old locks, loads the proposals for the
// new selection and locks them one by one. If the third of five is held by someone else, the first
// two stay locked, the third is listed as blocked, the loop ends, and Weiter stays disabled until
// the ticks change.
void TFO_BestellvorschlaegeVerarbeiten01::AuswahlGeaendert()
{
    sperrenFreigeben();
    // False unless something is ticked and each of its proposals could be locked.
    // knoepfeAktualisieren reads it to enable Weiter on the first step and Speichern on the last.
    m_alleGesperrt = false;
    m_dm.VorschlaegeFiltern();
    m_vorschlaege->setBaseSql(m_dm.IBOQueryBestellvorschlaege->sql().text());
    m_vorschlaege->open();
    const bool gewaehlt = !m_dm.AusgewaehlteProdukte().isEmpty();
    if (gewaehlt) {
        m_alleGesperrt = true;
        const auto wert = [this](int zeile, const char *feld) { return m_vorschlaege->value(zeile, m_vorschlaege->fieldIndex(QLatin1String(feld))); };
        for (int zeile = 0; zeile < m_vorschlaege->rowCount(); ++zeile) {
            documents::TAusgewaehlterVorgang v;
            v.ID = wert(zeile, "ID").toInt();
            v.VorgangsArt = documents::KeineVorgangsArt;
            v.VorgangsNummer = wert(zeile, "SOURCE_INSTANCENO").toString();
            v.ProduktID = wert(zeile, "PRODUCTID").toInt();
            v.ProduktNummer = wert(zeile, "PRODUCTNO").toString();
            v.Kurzbeschreibung = wert(zeile, "PRODUCT_BRIEF_DESCRIPTION").toString();
            v.Bestellmenge = wert(zeile, "MISSING_AMOUNT").toDouble();
            if (hauptdatenModul().DatenSatzInBearbeitung(m_dm.EditorTransaktion.get(), TabelleBestellvorschlaegeVerarbeiten, v.ID, false, false) != 0) {
                v.DatensatzGesperrt = true;
                AusgewaehlteBestellvorschlaege << v;
                const QString text = QStringLiteral("Die Bestellvorschläge zu mindestens einem der ausgewählten Produkte können aufgrund einer "
                                                    "Sperre durch einen anderen Benutzer nicht verarbeitet werden werden.");
                // A result of -1 from the detailed lock message leads to the general one, so the
                // user is told in either case why the selection cannot go on.
                if (MeldungDatensatzGesperrt(text, TabelleBestellvorschlaegeVerarbeiten, v.ID, false) == -1)
                    MeldungDatensatzInBearbeitung(text, false);
                m_alleGesperrt = false;
                break;
            }
            // Set only once the lock check has returned 0. From here on the mark means that this
            // wizard owns the lock, and it decides what is released, counted in the summary and
            // handed to Verarbeiten.
            v.DatensatzSperreLoeschen = true;
            AusgewaehlteBestellvorschlaege << v;
        }
    }
    knoepfeAktualisieren();
}

// Shows a step and prepares its data; steps count from 0 and values outside 0 to 2 are clamped. It
// can also be called for the current step to refresh it, as LieferantAuswaehlen does.
void TFO_BestellvorschlaegeVerarbeiten01::SchrittSetzen(int Schritt)
{
    m_schritt = std::clamp(Schritt, 0, 2);
    PageControl->setCurrentIndex(m_schritt);
    for (int i = 0; i < 3; ++i) {
        QFont f = LabelSchritt[i]->font();
        f.setBold(i == m_schritt);
        LabelSchritt[i]->setFont(f);
    }
    memtable::MemTable &m = *m_dm.Produktauswahl;
    if (m_schritt == 1) {
        // Step 2 shows only ticked products by filtering the shared table, not a copy. The filter
        // therefore has to come off again on the other steps, or the product grid of step 1 would
        // lose its unticked rows when the user goes back.
        m.setFilter(QStringLiteral("SELECTED = -1"));
        m.setFiltered(true);
        m_lieferanten->setDataSet(&m);
        cxGridLieferantenDBTableView->setDataModel(m_lieferanten);
        m_lieferanten->reread();
        // A row stands focused, so "Lieferant wählen..." has a product without a click into the grid.
        if (cxGridLieferantenDBTableView->focusedRecordIndex() < 0 && cxGridLieferantenDBTableView->rowCount() > 0)
            cxGridLieferantenDBTableView->setFocusedRowIndex(0);
    } else {
        m.setFiltered(false);
        m_produkte->reread();
    }
    if (m_schritt == 2) {
        int n = 0;
        // Counts only proposals locked by this wizard, the same ones done passes on, so the number
        // in the summary agrees with what is handed over for processing.
        for (const documents::TAusgewaehlterVorgang &v : AusgewaehlteBestellvorschlaege)
            n += v.DatensatzSperreLoeschen ? 1 : 0;
        cxMemoZusammenfassung->setPlainText(m_dm.Zusammenfassung(n));
    }
    knoepfeAktualisieren();
}

// Derives the state of all buttons from the step and the locks, and has to be called after either
// changes. Weiter depends on the locks only on the first step. Speichern also needs at least one
// locked proposal: ticked products whose proposals are all gone leave m_alleGesperrt true with a
// count of 0.
void TFO_BestellvorschlaegeVerarbeiten01::knoepfeAktualisieren()
{
    ButtonZurueck->setEnabled(m_schritt > 0);
    ButtonWeiter->setVisible(m_schritt < 2);
    ButtonWeiter->setEnabled(m_schritt != 0 || m_alleGesperrt);
    ButtonSpeichern->setVisible(m_schritt == 2);
    int n = 0;
    for (const documents::TAusgewaehlterVorgang &v : AusgewaehlteBestellvorschlaege)
        n += v.DatensatzSperreLoeschen ? 1 : 0;
    // Without the purchase-order editor there is nobody to hand the orders to.
    ButtonSpeichern->setEnabled(m_schritt == 2 && n > 0 && m_alleGesperrt && bool(documents::documentEditorEntries().BestellungNeu));
    ButtonWeiter->setDefault(m_schritt < 2);
    ButtonSpeichern->setDefault(m_schritt == 2);
}

void TFO_BestellvorschlaegeVerarbeiten01::Weiter()
{
    // The function key can still click Weiter on the last step, where the button is hidden but
    // enabled. This test stops it there.
    if (!ButtonWeiter->isEnabled() || ButtonWeiter->isHidden())
        return;
    if (m_schritt == 1 && !m_dm.AlleMitLieferant()) {
        MeldungHinweis(QStringLiteral("Bei mindestens einem der ausgewählten Produkte ist kein Lieferant angegeben worden.\n\r\n\r"
                                      "Bitte vervollständigen Sie Ihre Angaben."));
        return;
    }
    SchrittSetzen(m_schritt + 1);
}

void TFO_BestellvorschlaegeVerarbeiten01::Zurueck()
{
    if (m_schritt > 0)
        SchrittSetzen(m_schritt - 1);
}

// Lets the user pick a supplier and assigns it to one product, or to all ticked ones if ProduktID
// is 0. A cancelled choice leaves kontakt at 0, and the rows keep the supplier they had.
void TFO_BestellvorschlaegeVerarbeiten01::LieferantAuswaehlen(std::int32_t ProduktID)
{
    std::int32_t kontakt = 0;
    if (const LieferantenAuswahl &a = bestellvorschlagLieferantenAuswahl()) {
        kontakt = a(m_dm.EditorTransaktion.get());
    } else {
        TLieferant lieferant;
        qint32 id = 0;
        if (contacts::LieferantAuswaehlen(m_dm.EditorTransaktion.get(), id, lieferant, false, QString()) == 1)
            kontakt = id;
    }
    if (kontakt <= 0)
        return;
    if (ProduktID > 0) {
        m_dm.LieferantSetzen(ProduktID, kontakt);
    } else {
        // The ids come as a separate list, so LieferantSetzen may move the table's cursor and edit
        // rows without upsetting this loop. Minimum amount and price are worked out anew for each
        // product.
        for (int p : m_dm.AusgewaehlteProdukte())
            m_dm.LieferantSetzen(p, kontakt);
    }
    SchrittSetzen(m_schritt);
}

// Each way of closing the dialog ends up here. Accepting counts only on the last step with
// Speichern enabled; otherwise the return skips the base call and the dialog stays open. Rejecting
// goes straight through, without touching orders or proposals.
void TFO_BestellvorschlaegeVerarbeiten01::done(int result)
{
    if (result == QDialog::Accepted) {
        if (m_schritt != 2 || !ButtonSpeichern->isEnabled())
            return;
        QList<documents::TAusgewaehlterVorgang> gesperrt;
        for (const documents::TAusgewaehlterVorgang &v : AusgewaehlteBestellvorschlaege)
            if (v.DatensatzSperreLoeschen)
                gesperrt << v;
        m_dm.Verarbeiten(gesperrt);
    }
    FeroltForm::done(result);
}

bool BestellvorschlaegeVerarbeitenErlaubt()
{
    // Processing the proposals is a right of its own besides making the purchase orders.
    return RechtErteilt("xBestellvorschlaege_Verarbeiten") && RechtErteilt("xBestellungen_Neu");
}

// Returns 1 if the user saved and -2 if the rights are missing or the wizard was cancelled.
// ErstellteBestellungen is emptied at the start, so the caller never sees old entries;
// Druckoptionen is written only on success.
int BestellvorschlaegeVerarbeiten(db::FbTransaction *Transaktion, documents::TListeDerAusgewaehltenVorgaenge &ErstellteBestellungen,
                                  TVorgangsDruckOptionen &Druckoptionen, bool DirektVerarbeitung, const TProduktIDs &Produkte)
{
    ErstellteBestellungen.clear();
    // Every way into the wizard (the list page, ordering directly from a sales document) asks here.
    if (!BestellvorschlaegeVerarbeitenErlaubt()) {
        MeldungFehlendeRechte();
        return -2;
    }
    HourglassCursor sanduhr;
    TFO_BestellvorschlaegeVerarbeitenDM dm(Transaktion);
    // Inside a caller's transaction the savepoint lets a cancel undo just the wizard's own work
    // and keep what the caller did before. Without one, the data module's own transaction is
    // started here and rolled back on cancel.
    db::SavepointScope savepoint(Transaktion, QStringLiteral("BestellvorschlaegeVerarbeiten"));
    if (!Transaktion)
        dm.EditorTransaktion.own()->start();
    // Both values have to be in place before the form is shown, because Vorbereiten reads them on
    // the first show event to preset the ticks and choose the hint text.
    dm.pub_AuszuwaehlendeProdukte = Produkte;
    dm.pub_DirektVerarbeitung = DirektVerarbeitung;
    const int modal = FormularModalZeigen<TFO_BestellvorschlaegeVerarbeiten01>(dm, bestellvorschlaegeFenster(), sanduhr);
    if (modal == QDialog::Accepted) {
        savepoint.keep();
        ErstellteBestellungen = dm.pub_ErstellteBestellungen;
        Druckoptionen = dm.pub_Druckoptionen;
        return 1;
    }
    savepoint.undo();
    dm.EditorTransaktion.rollbackOwn();
    // Only direct ordering needs this notice: the user came from another task and expected orders,
    // while the proposals stay open in the list.
    if (DirektVerarbeitung)
        MeldungHinweis(QStringLiteral("Direktbestellungen für ausgewählte Produkte, die in Folge der Bedarfsermittlung hätten erzeugt werden "
                                      "sollen, wurden durch den Abbruch nicht erzeugt.\n\r\n\rSie finden sie in der Bestellvorschlagsliste "
                                      "wieder."));
    return -2;
}

} // namespace ferolt::processing
