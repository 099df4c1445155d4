/*
 * Holds the choice of source positions for a conversion or a collective document in a memory
 * table, from the reading of database views to the finished result lists. Positions are read kind
 * by kind through one cursor, reduced to what is still open and appended as rows with four columns
 * for each target kind. After that the work is done by SQL on the memory table: ticks, target
 * amounts and states are set by statements, and the table is then refreshed. A row still in edit
 * has to be posted before such a statement runs. The order of ZielVorgangsArten is shared by the
 * arrays, the summing queries and the status result, so an index means the same target kind
 * throughout.
 */
#include "uFO_TeilSammelVorgangOptionenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <QStringList>

#include <algorithm>

namespace ferolt::processing {

using namespace documents;

namespace {

// The memory table is created under this name and the SQL texts address it by the same constant,
// so both sides stay in step.
const QString QuellTabelle = QStringLiteral("QuellVorgangspositionen");

// Gives the view that lists the processable positions of a source kind. The reader puts the result
// straight into its from clause without checking for null, so a kind added to QuellArten needs a
// case here too.
const char *ViewZuArt(TVorgangsArt art)
{
    switch (art) {
    case 0: return "VIE_PROCESSABLE_OFF_POSITIONS";
    case 1: return "VIE_PROCESSABLE_ORD_POSITIONS";
    case 2: return "VIE_PROCESSABLE_DEL_POSITIONS";
    case 3: return "VIE_PROCESSABLE_INV_POSITIONS";
    case 4: return "VIE_PROCESSABLE_CRED_POSITIONS";
    case 7: return "VIE_PROCESSABLE_PORD_POSITIONS";
    case 8: return "VIE_PROCESSABLE_PRINQ_POSITIONS";
    default: return nullptr;
    }
}

// The table's source columns and the view columns they take.
const std::pair<const char *, const char *> Uebernahme[] = {
    {"SOURCE_INSTANCE_TYPE", "INSTANCE_TYPE"},
    {"SOURCE_INSTANCE_ID", "INSTANCE_ID"},
    {"SOURCE_INSTANCE_DATE", "INSTANCE_DATE"},
    {"SOURCE_INSTANCE_NO", "INSTANCE_NO"},
    {"SOURCE_INSTANCE_LABEL", "INSTANCE_LABEL"},
    {"SOURCE_POS_INSTANCECHAIN_ID", "POSITION_INSTANCECHAIN_ID"},
    {"SOURCE_POSID", "POSITION_ID"},
    {"SOURCE_POSNO", "POSITION_POSNO"},
    {"SOURCE_POSTYPE", "POSITION_POSTYPE"},
    {"SOURCE_POS_PRODUCTID", "POSITION_PRODUCTID"},
    {"SOURCE_POS_PRODUCTNO", "POSITION_PRODUCTNO"},
    {"SOURCE_POS_PRODUCTTYPE", "POSITION_PRODUCTTYPE"},
    {"SOURCE_POS_BRIEF_DESCRIPTION", "POSITION_BRIEF_DESCRIPTION_L01"},
};

// The view names the contact "NAME1; NAME2"; a private person reads as the contact's name rule
// gives it ("Klara Weber").
QString BezeichnungMitKontaktName(db::FbCursor &c)
{
    const QString text = c.field(QStringLiteral("INSTANCE_LABEL")).asString();
    if (c.field(QStringLiteral("INSTANCE_CONTACTKIND")).asInteger() != kaPrivat)
        return text;
    const QString name1 = c.field(QStringLiteral("INSTANCE_CONTACT_NAME1")).asString();
    const QString name2 = c.field(QStringLiteral("INSTANCE_CONTACT_NAME2")).asString();
    // Rebuilds the tail exactly as the view appends it, including the "; " that appears only with
    // a second name. With NAME2 empty the expected tail is " FOR_CONTACT " and NAME1 alone.
    const QString ansicht = (name1.isEmpty() ? QString() : QStringLiteral(" FOR_CONTACT ") + name1)
                            + (name2.isEmpty() ? QString() : QStringLiteral("; ") + name2);
    // The label is changed only when it really ends in the expected tail. With both names empty,
    // or with a label that ends differently, the view's text stays as it is, because chopping by
    // length would otherwise cut into other words.
    if (ansicht.isEmpty() || !text.endsWith(ansicht))
        return text;
    return text.chopped(ansicht.size()) + QStringLiteral(" FOR_CONTACT ")
           + contacts::KontaktName(kaPrivat, name1, name2, QString());
}

// The sales kinds in the order a chain runs through them: quote, order, delivery note, invoice.
int SalesStep(TVorgangsArt Art) { return Art >= 0 && Art <= 3 ? int(Art) : -1; }

// What is left of a position for each target kind (in the order of ZielVorgangsArten): for a
// sales kind further down the chain, no more than the kinds between have left too, since what a
// later document of the chain took over is offered by that document (an order delivered into a
// note is billed through the note, not beside it).
std::array<double, 7> OffeneMengen(db::FbCursor &c, TVorgangsArt Quelle)
{
    // Example for a quote as source with 5 left for an order, 8 for a delivery note and 10 for an
    // invoice: the order keeps 5, the delivery note gets min(8, 5) = 5 and the invoice min(10, 5,
    // 8) = 5. For an order as source only the delivery note lies before the invoice, so the
    // order's own column does not limit anything.
    const auto &arten = ZielVorgangsArten();
    std::array<double, 7> offen{};
    for (size_t i = 0; i < arten.size(); ++i)
        offen[i] = c.field(arten[i].verarbeitbar()).asDouble();
    // A source outside the sales chain gives -1 and gets the view's amounts unreduced. The fill
    // routine uses this on purpose by passing -1 for a plain conversion.
    const int von = SalesStep(Quelle);
    if (von < 0)
        return offen;
    std::array<double, 7> ergebnis = offen;
    for (size_t i = 0; i < arten.size(); ++i) {
        const int nach = SalesStep(arten[i].Art);
        // Targets that lie before the source, are the source kind itself or stand outside the
        // chain fail nach > von at once and keep their amount.
        for (size_t j = 0; nach > von && j < arten.size(); ++j)
            if (const int zwischen = SalesStep(arten[j].Art); zwischen > von && zwischen < nach)
                ergebnis[i] = std::min(ergebnis[i], offen[j]);
    }
    return ergebnis;
}

// The source kinds in the order they are read.
const TVorgangsArt QuellArten[7] = {0, 1, 2, 3, 4, 7, 8};

} // namespace

// The table of target kinds, from which the column names, captions and SQL for each kind are
// derived. The order of its entries is a contract: OffeneMengen, the Status array and the columns
// read by index in the summing queries all count in it. Kind 8 stands before kind 7, so a position
// in this table must not be taken for the kind's number.
const std::array<TZielVorgangsArt, 7> &ZielVorgangsArten()
{
    static const std::array<TZielVorgangsArt, 7> arten = {{
        {0, QStringLiteral("OFFER"), QStringLiteral("OFFERS"), QStringLiteral("OFFERS"), QStringLiteral("ANZAHL_ANGEBOT"), QStringLiteral("AN"), true},
        {1, QStringLiteral("ORDER"), QStringLiteral("ORDERS"), QStringLiteral("ORDERS"), QStringLiteral("ANZAHL_AUFTRAG"), QStringLiteral("AF"), true},
        {2, QStringLiteral("DELIVERY"), QStringLiteral("DELIVERIES"), QStringLiteral("DELIVERIES"), QStringLiteral("ANZAHL_LIEFERSCHEIN"), QStringLiteral("LS"), true},
        {3, QStringLiteral("INVOICE"), QStringLiteral("INVOICES"), QStringLiteral("INVOICES"), QStringLiteral("ANZAHL_RECHNUNG"), QStringLiteral("RE"), true},
        {4, QStringLiteral("CREDIT"), QStringLiteral("CREDITS"), QStringLiteral("CREDITS"), QStringLiteral("ANZAHL_GUTSCHRIFT"), QStringLiteral("GU"), true},
        {8, QStringLiteral("PRICEINQUIRY"), QStringLiteral("PRCINQUIRIES"), QStringLiteral("PRICEINQUIRIES"), QStringLiteral("ANZAHL_PREISANFRAGE"), QStringLiteral("PA"), false},
        {7, QStringLiteral("PURCHORDER"), QStringLiteral("PURCHORDERS"), QStringLiteral("PURCHASEORDERS"), QStringLiteral("ANZAHL_BESTELLUNG"), QStringLiteral("BE"), false},
    }};
    return arten;
}

// Looks a kind up by its number and returns null for one that is no target. The pointer leads into
// the static table, so it stays valid and its distance from the start of the array is the index of
// the kind, which pub_SQLMemTableFuellen uses.
const TZielVorgangsArt *ZielVorgangsArt(TVorgangsArt Art)
{
    for (const TZielVorgangsArt &z : ZielVorgangsArten())
        if (z.Art == Art)
            return &z;
    return nullptr;
}

// Includes kind 4, unlike SalesStep, which ends at 3: a credit note belongs to the sales side but
// is no step of the chain.
bool IstVerkaufsVorgangsArt(TVorgangsArt Art) { return Art >= 0 && Art <= 4; }

// Builds the memory table and the query on the same Speicher, which is what lets the SQL reach the
// table's rows. The field definitions come before createTable, and the signals are connected after
// it.
TFO_TeilSammelVorgangOptionenDM::TFO_TeilSammelVorgangOptionenDM(QObject *parent)
    : QObject(parent),
      Speicher(std::make_unique<memtable::MemDatabase>()),
      SQLMemTableQuellVorgangspositionen(std::make_unique<memtable::MemTable>(QuellTabelle, *Speicher)),
      SQLMemQueryQuellVorgangspositionen(std::make_unique<memtable::MemQuery>(*Speicher))
{
    const auto firma = companycontext::active(nullptr);
    db::TransactionOptions o;
    // A snapshot shows one state of the database for as long as the transaction runs, so positions
    // of several kinds read one after another fit together even if other users save meanwhile.
    // Nothing is written through it.
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    IB_TransactionTeilSammelVorgang = std::make_unique<db::FbTransaction>(firma.connection, o);
    IB_CursorQuellVorgangspositionen = std::make_unique<db::FbCursor>(firma.connection, IB_TransactionTeilSammelVorgang.get());

    using FT = db::FieldType;
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    m.addFieldDef(QStringLiteral("ENTRYID"), FT::Integer);
    m.addFieldDef(QStringLiteral("SELECTED"), FT::Boolean);
    m.addFieldDef(QStringLiteral("SOURCE_INSTANCE_TYPE"), FT::SmallInt);
    m.addFieldDef(QStringLiteral("SOURCE_INSTANCE_ID"), FT::Integer);
    m.addFieldDef(QStringLiteral("SOURCE_INSTANCE_DATE"), FT::DateTime);
    m.addFieldDef(QStringLiteral("SOURCE_INSTANCE_NO"), FT::String, 100);
    m.addFieldDef(QStringLiteral("SOURCE_INSTANCE_LABEL"), FT::String, 512);
    m.addFieldDef(QStringLiteral("SOURCE_POS_INSTANCECHAIN_ID"), FT::Integer);
    m.addFieldDef(QStringLiteral("SOURCE_POSID"), FT::Integer);
    m.addFieldDef(QStringLiteral("SOURCE_POSNO"), FT::String, 20);
    m.addFieldDef(QStringLiteral("SOURCE_POSTYPE"), FT::SmallInt);
    m.addFieldDef(QStringLiteral("SOURCE_POS_INPUTAMOUNT"), FT::Double);
    m.addFieldDef(QStringLiteral("SOURCE_POS_AMOUNT"), FT::Double);
    m.addFieldDef(QStringLiteral("SOURCE_POS_PRODUCTID"), FT::Integer);
    m.addFieldDef(QStringLiteral("SOURCE_POS_PRODUCTNO"), FT::String, 100);
    m.addFieldDef(QStringLiteral("SOURCE_POS_PRODUCTTYPE"), FT::SmallInt);
    m.addFieldDef(QStringLiteral("SOURCE_POS_BRIEF_DESCRIPTION"), FT::Memo);
    m.addFieldDef(QStringLiteral("SOURCE_POS_PRODUCT_PURCHASEABLE"), FT::Boolean);
    m.addFieldDef(QStringLiteral("SOURCE_POS_PRODUCT_SALEABLE"), FT::Boolean);
    // Four columns for each target kind: the amount still available, its state, the amount as
    // typed and the amount to be processed. The last two are kept apart so that a typed amount can
    // be told from one filled in by a statement.
    for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
        m.addFieldDef(z.verarbeitbar(), FT::Double);
        m.addFieldDef(z.status(), FT::SmallInt);
        m.addFieldDef(z.zielEingabe(), FT::Double);
        m.addFieldDef(z.zielMenge(), FT::Double);
    }
    m.createTable();

    connect(&m, &db::DataSet::afterOpen, this, &TFO_TeilSammelVorgangOptionenDM::anzeigeEinstellen);
    connect(&m, &db::DataSet::fieldChanged, this, &TFO_TeilSammelVorgangOptionenDM::zielMengeGeaendert);
    // Moving to another row sets the flag as well, so a set flag does not prove that a value was
    // changed.
    auto geaendert = [this] { DatenWurdenGeaendert = true; };
    connect(&m, &db::DataSet::fieldChanged, this, geaendert);
    connect(&m, &db::DataSet::dataChanged, this, geaendert);
    connect(&m, &db::DataSet::afterScroll, this, geaendert);
    connect(&m, &db::DataSet::afterPost, this, geaendert);

    SpeicherTabelleLeeren(&m);
}

TFO_TeilSammelVorgangOptionenDM::~TFO_TeilSammelVorgangOptionenDM() { Schliessen(); }

// Switches reading to a transaction of the caller, or back to the own one with null. The pointer
// is only kept, not owned, so the caller's transaction has to live as long as it is used here.
void TFO_TeilSammelVorgangOptionenDM::TransaktionUebernehmen(db::FbTransaction *Transaktion)
{
    m_fremdeTransaktion = Transaktion;
    // The cursor is closed first because an open result belongs to the transaction it was read in.
    IB_CursorQuellVorgangspositionen->close();
    IB_CursorQuellVorgangspositionen->setTransaction(Transaktion ? Transaktion : IB_TransactionTeilSammelVorgang.get());
}

db::FbTransaction *TFO_TeilSammelVorgangOptionenDM::Transaktion() const
{
    return m_fremdeTransaktion ? m_fremdeTransaktion : IB_TransactionTeilSammelVorgang.get();
}

// Also called by the destructor. Closing is not final: pub_SQLMemTableFuellen opens the memory
// table again when it finds it closed.
void TFO_TeilSammelVorgangOptionenDM::Schliessen()
{
    if (IB_CursorQuellVorgangspositionen)
        IB_CursorQuellVorgangspositionen->close();
    if (SQLMemTableQuellVorgangspositionen)
        SQLMemTableQuellVorgangspositionen->close();
    if (SQLMemQueryQuellVorgangspositionen)
        SQLMemQueryQuellVorgangspositionen->close();
}

// Connected to the table's afterOpen, so captions and formats are set anew at each opening and the
// amount format is the one MengenFormat gives at that time.
void TFO_TeilSammelVorgangOptionenDM::anzeigeEinstellen()
{
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    const QString format = MengenFormat();
    const std::pair<const char *, const char *> texte[] = {
        {"SOURCE_INSTANCE_TYPE", "Vorgangsart"}, {"SOURCE_INSTANCE_DATE", "Datum"},   {"SOURCE_INSTANCE_NO", "Vorgangs-Nr."},
        {"SOURCE_POSNO", "Pos."},                 {"SOURCE_POSTYPE", "Art"},           {"SOURCE_POS_AMOUNT", "Menge"},
        {"SOURCE_POS_PRODUCTNO", "Produkt-Nr."},  {"SOURCE_POS_PRODUCTTYPE", "Produkt-Typ"},
        {"SOURCE_POS_BRIEF_DESCRIPTION", "Kurzbezeichnung"}};
    for (const auto &[feld, text] : texte)
        m.setFieldDisplay(QLatin1String(feld), QString::fromUtf8(text), QString());
    // The typed and the processed amount of a kind share one caption, for example "Menge (LS)",
    // and the amount format; the available amount gets a caption of its own and no format.
    for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
        m.setFieldDisplay(z.verarbeitbar(), QStringLiteral("verfügbar (%1)").arg(z.Kuerzel), QString());
        m.setFieldDisplay(z.zielEingabe(), QStringLiteral("Menge (%1)").arg(z.Kuerzel), format);
        m.setFieldDisplay(z.zielMenge(), QStringLiteral("Menge (%1)").arg(z.Kuerzel), format);
    }
}

// Reacts to a change in one of the target amount columns: the amount is noted as typed and the row
// is ticked, since an amount in an unticked row would not reach the results. The writes made here
// go to other columns, so a further change signal from them matches no target column and the
// reaction ends there.
void TFO_TeilSammelVorgangOptionenDM::zielMengeGeaendert(const QString &Feld)
{
    for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
        if (Feld.compare(z.zielMenge(), Qt::CaseInsensitive) != 0)
            continue;
        memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
        if (!m.isEditing())
            m.edit();
        m.field(z.zielEingabe()).setValue(m.field(z.zielMenge()).value());
        if (!m.field(QStringLiteral("SELECTED")).asBool())
            m.field(QStringLiteral("SELECTED")).setBool(true);
        return;
    }
}

// Posts a row that is still being edited, so that the statement or query that follows works on its
// current values. It does nothing when the table is closed or not in edit, so callers need not
// check first.
void TFO_TeilSammelVorgangOptionenDM::offeneBearbeitungSpeichern()
{
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    if (m.isOpen() && m.isEditing())
        m.post();
}

// Runs one statement on the memory table through the shared query. This closes any result that
// abfrage returned before, so a result must be read to its end before a statement is run. The
// table itself shows the change after tabelleAktualisieren.
void TFO_TeilSammelVorgangOptionenDM::ausfuehren(const QString &Anweisung)
{
    memtable::MemQuery &q = *SQLMemQueryQuellVorgangspositionen;
    q.close();
    q.sql().clear();
    q.sql() << Anweisung;
    q.execute();
}

// Returns the one shared query, opened on the given lines. The reference is good until the next
// abfrage or ausfuehren, so callers read what they need and close it before they start another.
memtable::MemQuery &TFO_TeilSammelVorgangOptionenDM::abfrage(const QStringList &Zeilen, const QList<std::pair<QString, int>> &Parameter)
{
    memtable::MemQuery &q = *SQLMemQueryQuellVorgangspositionen;
    q.close();
    q.sql().clear();
    for (const QString &z : Zeilen)
        q.sql() << z;
    // Parameters are set after the text is complete, since their names come from it. They are
    // bound as integers only; a text or date value would need another overload.
    for (const auto &[name, wert] : Parameter)
        q.param(name).setInteger(wert);
    q.open();
    return q;
}

void TFO_TeilSammelVorgangOptionenDM::tabelleAktualisieren()
{
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    if (!m.isOpen())
        return;
    // The current row is remembered by its ENTRYID, because a row's position can shift when a
    // statement has deleted rows above it. An empty table gives a null value and no search.
    const QVariant aktuell = m.isEmpty() ? QVariant() : m.field(QStringLiteral("ENTRYID")).value();
    m.refresh();
    if (!aktuell.isNull())
        m.locate(QStringLiteral("ENTRYID"), aktuell);
    emit zeilenGeaendert();
}

// Rereads one source kind, or with KeineVorgangsArt each kind in turn. Rows of a kind are deleted
// before the list of chosen kinds is checked, so calling this after a kind was taken off the list
// simply removes its rows. Ticks and typed amounts of a reread kind are lost, while rows of the
// other kinds stay.
void TFO_TeilSammelVorgangOptionenDM::pub_QuellVorgangspositionenEinlesen(TVorgangsArt QuellVorgangsArt)
{
    db::FbCursor &c = *IB_CursorQuellVorgangspositionen;
    for (const TVorgangsArt t : QuellArten) {
        if (QuellVorgangsArt != KeineVorgangsArt && QuellVorgangsArt != t)
            continue;
        offeneBearbeitungSpeichern();
        ausfuehren(QStringLiteral("delete from %1 where SOURCE_INSTANCE_TYPE = %2").arg(QuellTabelle).arg(int(t)));
        tabelleAktualisieren();
        if (!pub_ListeDerAusgewaehltenQuellVorgangsarten.contains(t))
            continue;
        c.close();
        c.sql().clear();
        // The contact kind comes from a subselect on the contacts and is needed by
        // BezeichnungMitKontaktName to decide whether the label is reworded. Columns that the fill
        // routine reads have to be named here or be added by the loop below.
        QString spalten = QStringLiteral(
            "select INSTANCE_TYPE, INSTANCE_ID, INSTANCE_DATE, INSTANCE_NO, INSTANCE_LABEL, POSITION_INSTANCECHAIN_ID, POSITION_ID, "
            "POSITION_POSNO, POSITION_POSTYPE, POSITION_INPUTAMOUNT, POSITION_AMOUNT, POSITION_PRODUCTID, POSITION_PRODUCTNO, "
            "POSITION_PRODUCTTYPE, POSITION_BRIEF_DESCRIPTION_L01, POSITION_PRODUCT_PURCHASEABLE, POSITION_PRODUCT_SALEABLE, "
            "INSTANCE_CONTACT_NAME1, INSTANCE_CONTACT_NAME2, "
            "(select CONTACTKIND from BAS_CONTACTS where ID = INSTANCE_CONTACTID) as INSTANCE_CONTACTKIND");
        for (const TZielVorgangsArt &z : ZielVorgangsArten())
            spalten += QStringLiteral(", ") + z.verarbeitbar() + QStringLiteral(", ") + z.status();
        c.sql() << spalten << QStringLiteral("from ") + QLatin1String(ViewZuArt(t));
        // The document and the contact are the program's integers; the dates go in as parameters.
        QStringList bedingungen;
        if (pub_QuellVorgangsID > 0)
            bedingungen << QStringLiteral("(INSTANCE_ID = %1)").arg(pub_QuellVorgangsID);
        // The contact filter applies only when source and target are on the same side, sales or
        // purchasing, as a customer's ID says nothing about suppliers. With target 7 and a contact
        // set, sources 7 and 8 are narrowed to that contact while orders of kind 1 are read for
        // all contacts.
        const bool selbeSeite = IstVerkaufsVorgangsArt(t) ? IstVerkaufsVorgangsArt(pub_ZielVorgangsArt)
                                                           : pub_ZielVorgangsArt == 7 || pub_ZielVorgangsArt == 8;
        if (pub_QuellKontaktID > 0 && selbeSeite)
            bedingungen << QStringLiteral("(INSTANCE_CONTACTID = %1)").arg(pub_QuellKontaktID);
        // The period counts only when both ends are valid; a single date does not filter. Both
        // ends are inclusive, so the upper one has to carry the end of its day.
        const bool datum = pub_QuellDatumVom.isValid() && pub_QuellDatumBis.isValid();
        if (datum)
            bedingungen << QStringLiteral("((INSTANCE_DATE >= :DATE_FROM) and (INSTANCE_DATE <= :DATE_TO))");
        if (!bedingungen.isEmpty())
            c.sql() << QStringLiteral("where ") + bedingungen.join(QStringLiteral(" and "));
        // The reading order decides the ENTRYID of the rows, and the result lists are sorted by
        // that. Positions of one document therefore stay together and in order.
        c.sql() << QStringLiteral("order by INSTANCE_ID, POSITION_POSID");
        if (datum) {
            c.param(QStringLiteral("DATE_FROM")).setDateTime(pub_QuellDatumVom);
            c.param(QStringLiteral("DATE_TO")).setDateTime(pub_QuellDatumBis);
        }
        c.open();
        // Reads from the cursor just opened, so the call has to stand between open and close.
        pub_SQLMemTableFuellen();
        c.close();
    }
}

// Appends the cursor's positions to the memory table without clearing it; the caller has already
// removed the old rows of the kind. Several tests drop positions with nothing left to pass on
// before a row is made. The guard object turns the controls on again on each way out.
std::uint8_t TFO_TeilSammelVorgangOptionenDM::pub_SQLMemTableFuellen()
{
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    db::FbCursor &c = *IB_CursorQuellVorgangspositionen;
    m.disableControls();
    struct Freigabe
    {
        memtable::MemTable &m;
        ~Freigabe() { m.enableControls(); }
    } freigabe{m};
    if (!m.isOpen())
        m.open();
    if (!c.isOpen() || c.isEmpty())
        return 0;
    for (c.first(); !c.eof(); c.next()) {
        const int posTyp = c.field(QStringLiteral("POSITION_POSTYPE")).asInteger();
        const TVorgangsArt art = TVorgangsArt(c.field(QStringLiteral("INSTANCE_TYPE")).asInteger());
        // A plain conversion offers what its Part's states say; a collective document, which
        // gathers the later documents of the chain beside it, holds back what they took over.
        const std::array<double, 7> offen = OffeneMengen(c, pub_SammelVorgangWirdErstellt ? art : TVorgangsArt(-1));
        // Adds up what is left for target kinds other than the position's own. An order position
        // with 3 left for kind 1, 5 left for kind 4 and nothing else gives 0, as both amounts are
        // skipped, and the position is not offered.
        double rest = 0;
        for (size_t i = 0; i < offen.size(); ++i) {
            const TZielVorgangsArt &z = ZielVorgangsArten()[i];
            // What is left to credit counts only for an invoice.
            if (z.Art == art || (z.Art == 4 && art != 3))
                continue;
            rest += offen[i];
        }
        // Positions of type 2 are kept whatever is left, and further down they get no source
        // amounts.
        if (posTyp != 2 && rest <= 0)
            continue;
        // A collective document offers what is not yet fully passed on into its own kind: the
        // position's state for that kind, of which the list's state of the document is the
        // summary. Something left for another kind offered a fully invoiced note for invoicing.
        if (pub_SammelVorgangWirdErstellt && art != pub_ZielVorgangsArt)
            if (const TZielVorgangsArt *z = ZielVorgangsArt(pub_ZielVorgangsArt); z && c.field(z->status()).asInteger() == 2)
                continue;
        // Nor what the chain has taken on into a kind between, which that document offers itself.
        if (pub_SammelVorgangWirdErstellt && posTyp != 2 && art != pub_ZielVorgangsArt)
            if (const TZielVorgangsArt *z = ZielVorgangsArt(pub_ZielVorgangsArt);
                z && offen[size_t(z - ZielVorgangsArten().data())] <= 0)
                continue;
        auto von = [&c](const char *spalte) { return c.field(QLatin1String(spalte)).value(); };
        m.append();
        // The counter runs on over all reads, so a number is not used twice while rows of other
        // kinds remain. Numbers must be 1 or more, because pub_ZuVerarbeitendeMengenAktualisieren
        // takes a smaller one to mean all rows.
        m.field(QStringLiteral("ENTRYID")).setInteger(m_naechsteEntryID++);
        // A plain conversion starts with its positions ticked, except types 3 and 4; a collective
        // document starts with none ticked, so the user picks them.
        m.field(QStringLiteral("SELECTED")).setBool(!pub_SammelVorgangWirdErstellt && posTyp != 3 && posTyp != 4);
        for (const auto &[ziel, quelle] : Uebernahme)
            m.field(QLatin1String(ziel)).setValue(von(quelle));
        // Has to follow the copying loop, which has just put the view's own label into this
        // column.
        m.field(QStringLiteral("SOURCE_INSTANCE_LABEL")).setString(BezeichnungMitKontaktName(c));
        if (posTyp != 2) {
            m.field(QStringLiteral("SOURCE_POS_INPUTAMOUNT")).setValue(von("POSITION_INPUTAMOUNT"));
            m.field(QStringLiteral("SOURCE_POS_AMOUNT")).setValue(von("POSITION_AMOUNT"));
        }
        // The view's flag counts as true only when it is -1; another value, 1 included, reads as
        // false.
        m.field(QStringLiteral("SOURCE_POS_PRODUCT_PURCHASEABLE"))
            .setBool(c.field(QStringLiteral("POSITION_PRODUCT_PURCHASEABLE")).asInteger() == -1);
        m.field(QStringLiteral("SOURCE_POS_PRODUCT_SALEABLE")).setBool(c.field(QStringLiteral("POSITION_PRODUCT_SALEABLE")).asInteger() == -1);
        for (size_t i = 0; i < offen.size(); ++i) {
            const TZielVorgangsArt &z = ZielVorgangsArten()[i];
            // A null in the view stays null instead of turning into 0, so the row keeps the
            // difference between no amount stated and nothing left. Otherwise the amount reduced
            // by OffeneMengen is stored, not the view's.
            const QVariant stand = c.field(z.verarbeitbar()).value();
            m.field(z.verarbeitbar()).setValue(stand.isNull() ? stand : QVariant(offen[i]));
            m.field(z.status()).setValue(c.field(z.status()).value());
        }
        m.post();
    }
    emit zeilenGeaendert();
    return 0;
}

void TFO_TeilSammelVorgangOptionenDM::pub_ListeDerAusgewaehltenQuellVorgangsartenLeeren()
{
    pub_ListeDerAusgewaehltenQuellVorgangsarten.clear();
}

// Only notes the kind; its rows arrive with the next pub_QuellVorgangspositionenEinlesen. Noting a
// kind twice does not read it twice, since the reader goes through its own fixed list and merely
// asks whether the kind is contained.
void TFO_TeilSammelVorgangOptionenDM::pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(TVorgangsArt Art)
{
    pub_ListeDerAusgewaehltenQuellVorgangsarten << Art;
}

// Removes the rows but leaves the kind in the list of chosen kinds, so a later reading brings them
// back unless the list is changed too.
void TFO_TeilSammelVorgangOptionenDM::pub_QuellPositionenZuVorgangsArtLoeschen(TVorgangsArt Art)
{
    if (!SQLMemTableQuellVorgangspositionen->isOpen())
        return;
    offeneBearbeitungSpeichern();
    ausfuehren(QStringLiteral("delete from %1 where SOURCE_INSTANCE_TYPE = %2").arg(QuellTabelle).arg(int(Art)));
    tabelleAktualisieren();
}

// Returns a reference, so the same function serves for reading and setting a flag. Numbers without
// a case of their own end at the flags of kind 8, so callers must pass only kinds from
// ZielVorgangsArten.
bool &TFO_TeilSammelVorgangOptionenDM::erzeugungsFlag(TVorgangsArt Art, bool bereitsAngelegt)
{
    TZuErzeugendeVorgaenge &v = pub_ZuErzeugendeVorgaenge;
    switch (Art) {
    case 0: return bereitsAngelegt ? v.AngeboteBereitsAngelegt : v.Angebot;
    case 1: return bereitsAngelegt ? v.AuftragBereitsAngelegt : v.Auftrag;
    case 2: return bereitsAngelegt ? v.LieferscheinBereitsAngelegt : v.Lieferschein;
    case 3: return bereitsAngelegt ? v.RechnungBereitsAngelegt : v.Rechnung;
    case 4: return bereitsAngelegt ? v.GutschriftBereitsAngelegt : v.Gutschrift;
    case 7: return bereitsAngelegt ? v.BestellungBereitsAngelegt : v.Bestellung;
    default: return bereitsAngelegt ? v.PreisanfrageBereitsAngelegt : v.Preisanfrage;
    }
}

void TFO_TeilSammelVorgangOptionenDM::pub_ZuErzeugendenVorgangAktivierenDeaktivieren(TVorgangsArt Art, bool Aktiv)
{
    if (ZielVorgangsArt(Art))
        erzeugungsFlag(Art, false) = Aktiv;
}

bool TFO_TeilSammelVorgangOptionenDM::erzeugungAktiv(const TZielVorgangsArt &z) const
{
    // The cast is there because erzeugungsFlag returns a writable reference; the flag is only read
    // here. The target of the collective document counts as active even when its flag is not set.
    return const_cast<TFO_TeilSammelVorgangOptionenDM *>(this)->erzeugungsFlag(z.Art, false) || z.Art == pub_ZielVorgangsArt;
}

// Fills or clears target amounts in three ways. EntryID below 1 with a target kind handles that
// column in the whole table. EntryID below 1 with KeineVorgangsArt brings the active kinds into
// line with the ticks and ignores Fuellen. An EntryID from 1 up handles the active kinds of that
// one row and ignores Art. Returns 255 when it did nothing because the form is being built or an
// update is already running, otherwise 0.
std::uint8_t TFO_TeilSammelVorgangOptionenDM::pub_ZuVerarbeitendeMengenAktualisieren(std::int32_t EntryID, TVorgangsArt Art,
                                                                                    bool Fuellen)
{
    if (pub_FormularWirdErzeugt || pub_ZuVerarbeitendeMengenWerdenAktualisiert)
        return 255;
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    pub_ZuVerarbeitendeMengenWerdenAktualisiert = true;
    m.disableControls();
    // Resets the running flag and the controls on each way out. If the flag stayed set, later
    // calls would return 255 and no amount would be updated again.
    struct Ende
    {
        TFO_TeilSammelVorgangOptionenDM &dm;
        ~Ende()
        {
            dm.SQLMemTableQuellVorgangspositionen->enableControls();
            dm.pub_ZuVerarbeitendeMengenWerdenAktualisiert = false;
        }
    } ende{*this};
    offeneBearbeitungSpeichern();

    // A fill or a clear also drops an amount typed before, so what was entered never
    // outlives the amount it belonged to.
    auto fuellen = [](const TZielVorgangsArt &z, const QString &bedingung) {
        return QStringLiteral("update %1 set %2 = %3, %4 = null where %5")
            .arg(QuellTabelle, z.zielMenge(), z.verarbeitbar(), z.zielEingabe(), bedingung);
    };
    auto leeren = [](const TZielVorgangsArt &z, const QString &bedingung) {
        return QStringLiteral("update %1 set %2 = null, %3 = null%4")
            .arg(QuellTabelle, z.zielMenge(), z.zielEingabe(), bedingung.isEmpty() ? QString() : QStringLiteral(" where ") + bedingung);
    };
    QStringList anweisungen;
    const TZielVorgangsArt *einzeln = ZielVorgangsArt(Art);
    // Filling a single kind overwrites amounts already present in ticked rows: with 7 available
    // and 3 typed, the row ends at 7 with no typed amount. Clearing empties the column in unticked
    // rows as well.
    if (EntryID < 1 && einzeln) {
        if (Fuellen)
            anweisungen << fuellen(*einzeln, QStringLiteral("(SELECTED = 1) and ") + einzeln->produktBedingung());
        else
            anweisungen << leeren(*einzeln, QString());
    } else if (EntryID < 1) {
        // Here only empty amounts are filled, so a typed 3 of 7 stays 3 while an empty cell
        // becomes 7. Unticked rows then lose their amounts in the active kinds.
        if (Art == KeineVorgangsArt) {
            for (const TZielVorgangsArt &z : ZielVorgangsArten())
                if (erzeugungAktiv(z))
                    anweisungen << fuellen(z, QStringLiteral("(SELECTED = 1) and (%1 is null) and %2").arg(z.zielMenge(), z.produktBedingung()));
            for (const TZielVorgangsArt &z : ZielVorgangsArten())
                if (erzeugungAktiv(z))
                    anweisungen << leeren(z, QStringLiteral("(SELECTED = 0)"));
        }
    } else {
        // The row's tick is not part of the condition, so the caller decides by Fuellen whether
        // the row gets amounts. Amounts already there are kept when filling.
        for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
            if (!erzeugungAktiv(z))
                continue;
            if (Fuellen)
                anweisungen << fuellen(z, QStringLiteral("(ENTRYID = %1) and (%2 is null) and %3").arg(EntryID).arg(z.zielMenge(), z.produktBedingung()));
            else
                anweisungen << leeren(z, QStringLiteral("(ENTRYID = %1)").arg(EntryID));
        }
    }
    // The statements are collected first and run in a row, so the table is refreshed and the
    // change announced once rather than after each statement.
    for (const QString &a : anweisungen)
        ausfuehren(a);
    tabelleAktualisieren();
    return 0;
}

// Tells whether a ticked row has something to process in at least one target kind. A closed table
// counts as no.
bool TFO_TeilSammelVorgangOptionenDM::pub_ZuVerarbeitendeMengenVorhanden()
{
    if (!SQLMemTableQuellVorgangspositionen->isOpen())
        return false;
    offeneBearbeitungSpeichern();
    QStringList summen;
    for (const TZielVorgangsArt &z : ZielVorgangsArten())
        summen << QStringLiteral("total(%1)").arg(z.zielMenge());
    memtable::MemQuery &q = abfrage({QStringLiteral("select ") + summen.join(QStringLiteral(", ")), QStringLiteral("from ") + QuellTabelle,
                                     QStringLiteral("where (SELECTED = 1)")});
    bool vorhanden = false;
    for (int i = 0; i < 7 && !q.eof(); ++i)
        vorhanden = vorhanden || q.fieldByIndex(i).asDouble() > 0;
    q.close();
    return vorhanden;
}

// Works out a state for each row and target kind and then one for each kind over the whole table,
// ticked or not. It overwrites the states loaded from the view, so the status columns afterwards
// show what the present choice would lead to. Returns 254 and leaves Status untouched when the
// table is closed.
std::uint8_t TFO_TeilSammelVorgangOptionenDM::pub_StatusDerZielVorgaengeErmitteln(std::array<std::uint8_t, 7> &Status)
{
    memtable::MemTable &m = *SQLMemTableQuellVorgangspositionen;
    if (!m.isOpen())
        return 254;
    offeneBearbeitungSpeichern();
    m.disableControls();
    struct Freigabe
    {
        memtable::MemTable &m;
        ~Freigabe() { m.enableControls(); }
    } freigabe{m};
    for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
        const QString verfuegbar = QStringLiteral("coalesce(%1, 0)").arg(z.verarbeitbar());
        const QString ziel = QStringLiteral("coalesce(%1, 0)").arg(z.zielMenge());
        // For a position of 10 with 10 available: a target of 10 gives 2, as nothing stays open; a
        // target of 0 gives 3, as the whole position stays open; a target of 4 leaves 6 and gives
        // 4. With only 6 available and no target the state is 4 too, since 6 is less than the
        // position's 10.
        ausfuehren(QStringLiteral("update %1 set %2 = case when %3 = 0 then 2 when %3 <= %4 then 2 "
                                  "when %3 - %4 >= coalesce(SOURCE_POS_AMOUNT, 0) then 3 else 4 end")
                       .arg(QuellTabelle, z.status(), verfuegbar, ziel));
    }
    tabelleAktualisieren();

    QStringList spalten;
    for (const TZielVorgangsArt &z : ZielVorgangsArten())
        spalten << QStringLiteral("count(distinct %1), total(%1)").arg(z.status());
    memtable::MemQuery &q = abfrage({QStringLiteral("select count(ENTRYID), ") + spalten.join(QStringLiteral(", ")), QStringLiteral("from ") + QuellTabelle});
    const qint64 zeilen = q.fieldByIndex(0).asInt64();
    for (int i = 0; i < 7; ++i) {
        // When a kind has a single state in all rows, the sum divided by the number of rows is
        // that state: three rows with 2 give 6 / 3 = 2. Mixed states give 4, and so does an empty
        // table, which also keeps the division from meeting zero. Column 0 is the row count, so
        // for i = 2 the distinct count is in column 5 and the sum in column 6.
        const bool einheitlich = q.fieldByIndex(1 + 2 * i).asInt64() == 1 && zeilen > 0;
        Status[std::size_t(i)] = einheitlich ? std::uint8_t(qint64(q.fieldByIndex(2 + 2 * i).asDouble()) / zeilen) : 4;
    }
    q.close();
    return 0;
}

// Ticks, unticks or inverts all rows at once. Only SELECTED is written; the target amounts follow
// when pub_ZuVerarbeitendeMengenAktualisieren is called afterwards.
void TFO_TeilSammelVorgangOptionenDM::pub_PositionAuswahlAktualisieren(::TAuswahlAktualisierungsTyp Typ)
{
    if (!SQLMemTableQuellVorgangspositionen->isOpen())
        return;
    offeneBearbeitungSpeichern();
    const QString wert = Typ == ::aatAktivieren ? QStringLiteral("1") : Typ == ::aatDeaktivieren ? QStringLiteral("0") : QStringLiteral("not SELECTED");
    ausfuehren(QStringLiteral("update %1 set SELECTED = %2").arg(QuellTabelle, wert));
    tabelleAktualisieren();
}

// Kind and ID are compared together, because an ID alone does not say which kind of document is
// meant.
bool TFO_TeilSammelVorgangOptionenDM::pub_ExistierenAusgewaehltePositionenZuVorgang(TVorgangsArt Art, std::int32_t VorgangsID)
{
    if (!SQLMemTableQuellVorgangspositionen->isOpen())
        return false;
    offeneBearbeitungSpeichern();
    memtable::MemQuery &q = abfrage({QStringLiteral("select count(ENTRYID) from ") + QuellTabelle,
                                     QStringLiteral("where (SELECTED = 1) and (SOURCE_INSTANCE_TYPE = :ART) and (SOURCE_INSTANCE_ID = :ID)")},
                                    {{QStringLiteral("ART"), int(Art)}, {QStringLiteral("ID"), VorgangsID}});
    const bool da = !q.eof() && q.fieldByIndex(0).asInteger() > 0;
    q.close();
    return da;
}

// Sets the creation flags from the amounts actually present and so replaces what was switched on
// or off before. The sums cover unticked rows too.
std::uint8_t TFO_TeilSammelVorgangOptionenDM::pub_ListeMitVorgangskettenVorgaengenFuellen()
{
    offeneBearbeitungSpeichern();
    QStringList summen;
    for (const TZielVorgangsArt &z : ZielVorgangsArten())
        summen << QStringLiteral("total(%1) as %2").arg(z.zielMenge(), z.Anzahl);
    memtable::MemQuery &q = abfrage({QStringLiteral("select ") + summen.join(QStringLiteral(", ")), QStringLiteral("from ") + QuellTabelle});
    for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
        // The source document's own kind is part of the result even with no amount, and it alone
        // is marked as already existing.
        const bool eigene = z.Art == pub_QuellVorgangsArt;
        erzeugungsFlag(z.Art, false) = q.field(z.Anzahl).asDouble() > 0 || eigene;
        erzeugungsFlag(z.Art, true) = eigene;
    }
    q.close();
    return 0;
}

// Turns each ticked row into one entry for each target kind with an amount above 0, so a row with
// amounts for a delivery note and an invoice gives two entries. With an empty table it returns
// before the list is cleared, and the list keeps its content.
std::uint8_t TFO_TeilSammelVorgangOptionenDM::pub_ListeMitVorgangskettenPositionenFuellen()
{
    offeneBearbeitungSpeichern();
    memtable::MemQuery &q = abfrage({QStringLiteral("select * from ") + QuellTabelle, QStringLiteral("order by ENTRYID")});
    if (q.eof()) {
        q.close();
        return 0;
    }
    pub_VorgangskettenPositionen.clear();
    for (; !q.eof(); q.next()) {
        if (!q.field(QStringLiteral("SELECTED")).asBool())
            continue;
        for (const TZielVorgangsArt &z : ZielVorgangsArten()) {
            const double menge = q.field(z.zielMenge()).asDouble();
            if (menge <= 0)
                continue;
            TVorgangskettenPosition p;
            p.VorgangskettenID = q.field(QStringLiteral("SOURCE_POS_INSTANCECHAIN_ID")).asInteger();
            p.QuellVorgangsArt = TVorgangsArt(q.field(QStringLiteral("SOURCE_INSTANCE_TYPE")).asInteger());
            p.QuellVorgangsID = q.field(QStringLiteral("SOURCE_INSTANCE_ID")).asInteger();
            p.QuellVorgangsNummer = q.field(QStringLiteral("SOURCE_INSTANCE_NO")).asString();
            p.QuellVorgangsDatum = q.field(QStringLiteral("SOURCE_INSTANCE_DATE")).asDateTime();
            p.QuellPositionsID = q.field(QStringLiteral("SOURCE_POSID")).asInteger();
            p.ZielVorgangsArt = z.Art;
            const double eingabe = q.field(z.zielEingabe()).asDouble();
            // An amount filled in by a statement has no typed counterpart, so the processed amount
            // stands in for it: a filled 5 gives 5 for both values.
            p.VerarbeiteteAnzahlEingegeben = eingabe > 0 ? eingabe : menge;
            p.VerarbeiteteAnzahl = menge;
            pub_VorgangskettenPositionen << p;
        }
    }
    q.close();
    return 0;
}

// Lists each document with at least one ticked row once, in the order of its first such row. Rows
// of kind 1 with ID 40 twice and of kind 3 with ID 40 once give two entries, because kind and ID
// together identify a document.
void TFO_TeilSammelVorgangOptionenDM::AusgewaehlteQuellVorgaengeErmitteln(TVorgangsEintraege &Liste)
{
    Liste.clear();
    offeneBearbeitungSpeichern();
    memtable::MemQuery &q = abfrage({QStringLiteral("select SOURCE_INSTANCE_TYPE, SOURCE_INSTANCE_ID, SOURCE_INSTANCE_NO from ") + QuellTabelle,
                                     QStringLiteral("where (SELECTED = 1) order by ENTRYID")});
    for (; !q.eof(); q.next()) {
        const TVorgangsArt art = TVorgangsArt(q.fieldByIndex(0).asInteger());
        const int id = q.fieldByIndex(1).asInteger();
        bool vorhanden = false;
        for (const TVorgangsEintrag &e : Liste)
            vorhanden = vorhanden || (e.VorgangsArt == art && e.VorgangsID == id);
        if (vorhanden)
            continue;
        TVorgangsEintrag e;
        e.VorgangsID = id;
        e.VorgangsNummer = q.fieldByIndex(2).asString();
        e.VorgangsArt = art;
        Liste << e;
    }
    q.close();
}

QString TFO_TeilSammelVorgangOptionenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    return QString();
}

} // namespace ferolt::processing
