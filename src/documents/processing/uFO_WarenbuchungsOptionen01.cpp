/*
 * Lets the user enter what has arrived for the undelivered positions of a purchase order and turns
 * the entries into stock bookings and delivery data. The positions are read once into two memory
 * tables, split by whether the product is kept in stock, and from then on the grids edit only
 * those tables. Each change of CHANGE_AMOUNT runs aenderungsRegel, which derives the delivered and
 * open quantities, after which the form recomputes totals and delivery status. Accepting the form
 * collects the rows with a receipt into two lists, which WarenbuchungsOptionenAnzeigen hands to
 * its caller; the database itself is not written here.
 */
#include "uFO_WarenbuchungsOptionen01.h"

#include "GridLanguageColumn.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"

#include "ModalFormSeam.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"

#include <QApplication>
#include <QDateTime>
#include <algorithm>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {

// These names also go into the SQL text of the memory queries through tableName(), so they must
// stay valid as bare identifiers.
const QString TabelleOben = QStringLiteral("BestandsgefuehrteProdukteWarenbuchungen");
const QString TabelleUnten = QStringLiteral("SonstigeProdukte");

// Describes one field of the memory tables. The length is given for strings and is 0 for the other
// types.
struct Spalte
{
    const char *name;
    db::FieldType typ;
    int laenge;
};
// The columns of the position query, then the two of the dialog.
const Spalte Spalten[] = {
    {"ID", db::FieldType::Integer, 0},
    {"INSTANCECHAIN_ID", db::FieldType::Integer, 0},
    {"POSID", db::FieldType::Integer, 0},
    {"POSNO", db::FieldType::String, 20},
    {"POSTYPE", db::FieldType::SmallInt, 0},
    {"PRODUCTID", db::FieldType::Integer, 0},
    {"KEEP_STOCK_RECORD", db::FieldType::SmallInt, 0},
    {"PRODUCTNO", db::FieldType::String, 100},
    {"PRODUCT_BRIEF_DESCRIPTION_L01", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L02", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L03", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L04", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L05", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L06", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L07", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L08", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L09", db::FieldType::String, 255},
    {"PRODUCT_BRIEF_DESCRIPTION_L10", db::FieldType::String, 255},
    {"ENTITYCODE", db::FieldType::Integer, 0},
    {"INPUTAMOUNT", db::FieldType::Double, 0},
    {"AMOUNT", db::FieldType::Double, 0},
    {"DELIVERY_DATE", db::FieldType::DateTime, 0},
    {"DELIVERY_INPUTAMOUNT", db::FieldType::Double, 0},
    {"DELIVERY_AMOUNT", db::FieldType::Double, 0},
    {"DELIVERY_COMPLETE", db::FieldType::SmallInt, 0},
    {"OPEN_AMOUNT", db::FieldType::Double, 0},
    {"STORAGE_AREA_ID", db::FieldType::SmallInt, 0},
    {"CHANGE_AMOUNT", db::FieldType::Double, 0},
};
// The number of leading entries in Spalten that the position query also delivers, ID to
// OPEN_AMOUNT. The loader copies exactly these by name, so a column added to the query belongs
// before STORAGE_AREA_ID and raises this number; counting too far would ask the query for a field
// it does not have.
constexpr int AnzahlAbfrageSpalten = 26;

// Captions for the description slots 2 to 8, read as Sprachen[slot - 2]; the order is therefore
// tied to the slot numbers.
const char *const Sprachen[] = {"Englisch", "Französisch", "Russisch", "Türkisch", "Chinesisch", "Spanisch", "Italienisch"};

// Tells whether at least one of the ten description slots holds text; blanks alone count as empty.
// The slot number is padded to two digits, so slot 3 gives "L03" and slot 10 gives "L10".
bool beschreibungVorhanden(db::DataSet &q, const QString &praefix)
{
    for (int slot = 1; slot <= 10; ++slot)
        if (!q.field(praefix + QStringLiteral("L%1").arg(slot, 2, 10, QLatin1Char('0'))).asString().trimmed().isEmpty())
            return true;
    return false;
}

} // namespace

WarenbuchungsOptionenFenster &warenbuchungsOptionenFenster()
{
    static WarenbuchungsOptionenFenster f;
    return f;
}

// ---- data module

TFO_WarenbuchungsOptionenDM::TFO_WarenbuchungsOptionenDM(db::FbTransaction *Transaktion)
    : EditorTransaktion(&hauptdatenModul().IB_ConnectionMain, Transaktion),
      IBOQueryBestellungsPositionen(std::make_unique<db::FbQuery>(&hauptdatenModul().IB_ConnectionMain, EditorTransaktion.get())),
      Speicher(std::make_unique<memtable::MemDatabase>()),
      SQLMemTableBestandsgefuehrteProdukte(std::make_unique<memtable::MemTable>(TabelleOben, *Speicher)),
      SQLMemTableSonstigeProdukte(std::make_unique<memtable::MemTable>(TabelleUnten, *Speicher)),
      SQLMemQuerySummen(std::make_unique<memtable::MemQuery>(*Speicher)),
      SQLMemQueryEingaenge(std::make_unique<memtable::MemQuery>(*Speicher))
{
    // The left join keeps positions whose product has no row in BAS_PRODUCTS. The selected names
    // must match the first entries of Spalten, because the loader looks the fields up by those
    // names.
    db::FbQuery &q = *IBOQueryBestellungsPositionen;
    q.sql() << QStringLiteral("select p.ID, p.INSTANCECHAIN_ID, p.POSID, p.POSNO, p.POSTYPE, p.PRODUCTID, b.KEEP_STOCK_RECORD, p.PRODUCTNO,")
            << QStringLiteral("p.PRODUCT_BRIEF_DESCRIPTION_L01, p.PRODUCT_BRIEF_DESCRIPTION_L02, p.PRODUCT_BRIEF_DESCRIPTION_L03, "
                              "p.PRODUCT_BRIEF_DESCRIPTION_L04, p.PRODUCT_BRIEF_DESCRIPTION_L05,")
            << QStringLiteral("p.PRODUCT_BRIEF_DESCRIPTION_L06, p.PRODUCT_BRIEF_DESCRIPTION_L07, p.PRODUCT_BRIEF_DESCRIPTION_L08, "
                              "p.PRODUCT_BRIEF_DESCRIPTION_L09, p.PRODUCT_BRIEF_DESCRIPTION_L10,")
            << QStringLiteral("p.ENTITYCODE, p.INPUTAMOUNT, p.AMOUNT, p.DELIVERY_DATE, p.DELIVERY_INPUTAMOUNT, p.DELIVERY_AMOUNT, "
                              "p.DELIVERY_COMPLETE, p.OPEN_AMOUNT")
            << QStringLiteral("from MOV_PURCHASE_ORDERS_POSITIONS p")
            << QStringLiteral("left join BAS_PRODUCTS b on (b.ID = p.PRODUCTID)")
            << QStringLiteral("where (p.PURCHASE_ORDERID = :PURCHASE_ORDERID) and (p.POSTYPE in (0, 1)) and (p.DELIVERY_COMPLETE = 0)")
            << QStringLiteral("order by p.POSID");
    for (memtable::MemTable *t : {SQLMemTableBestandsgefuehrteProdukte.get(), SQLMemTableSonstigeProdukte.get()}) {
        for (const Spalte &s : Spalten)
            t->addFieldDef(QLatin1String(s.name), s.typ, s.laenge);
        t->createTable();
        t->open();
        // Hooking the rule to the field change instead of to the grid makes it apply to every way
        // of setting the quantity: the preset while loading, EingangSetzen and typing in a cell.
        QObject::connect(t, &db::DataSet::fieldChanged, t, [this, t](const QString &name) {
            if (name.compare(QLatin1String("CHANGE_AMOUNT"), Qt::CaseInsensitive) == 0)
                aenderungsRegel(*t);
        });
    }
}

TFO_WarenbuchungsOptionenDM::~TFO_WarenbuchungsOptionenDM()
{
    // The query is closed before the transaction it reads in is ended. This module only reads from
    // the database, so there is nothing to commit.
    IBOQueryBestellungsPositionen->close();
    EditorTransaktion.rollbackOwn();
}

// Fills both tables afresh from the order in pub_VorgangsID, which has to be set beforehand
// together with pub_VollstaendigeLieferung. Returns 0 on success, 255 when a table could not be
// emptied and 254 when reading failed.
std::uint8_t TFO_WarenbuchungsOptionenDM::BestellpositionenEinlesen()
{
    memtable::MemTable &oben = *SQLMemTableBestandsgefuehrteProdukte;
    memtable::MemTable &unten = *SQLMemTableSonstigeProdukte;
    if (SpeicherTabelleLeeren(&oben) != 0 || SpeicherTabelleLeeren(&unten) != 0)
        return 255;
    m_positionen.clear();
    try {
        for (memtable::MemTable *t : {&oben, &unten}) {
            t->setFiltered(false);
            if (!t->isOpen())
                t->open();
        }
        db::FbQuery &q = *IBOQueryBestellungsPositionen;
        q.close();
        q.param(QStringLiteral("PURCHASE_ORDERID")).setInteger(pub_VorgangsID);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            // A position without text in any language slot is shown in neither grid and therefore
            // counts in neither the totals nor the bookings.
            if (!beschreibungVorhanden(q, QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_")))
                continue;
            // Only the value -1 marks a product as kept in stock; a position with another value
            // goes to the lower table.
            memtable::MemTable &t = q.field(QStringLiteral("KEEP_STOCK_RECORD")).asInteger() == -1 ? oben : unten;
            const std::int32_t id = q.field(QStringLiteral("ID")).asInteger();
            // Remembers the delivered and open quantities as the database has them. The row's own
            // fields are overwritten by aenderungsRegel, which needs these starting values for
            // every later change.
            m_positionen.insert(id, {q.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), q.field(QStringLiteral("OPEN_AMOUNT")).asDouble()});
            t.append();
            for (int i = 0; i < AnzahlAbfrageSpalten; ++i) {
                const QString name = QLatin1String(Spalten[i].name);
                t.field(name).setValue(q.field(name).value());
            }
            // Replaces the date just copied from the position with the current time, as the
            // proposed delivery date of this receipt.
            t.field(QStringLiteral("DELIVERY_DATE")).setDateTime(QDateTime::currentDateTime());
            // Storage area 1 is the preset. The upper grid lets the user change it; in the lower
            // one it is not editable, so those bookings keep 1.
            t.field(QStringLiteral("STORAGE_AREA_ID")).setInteger(1);
            const double offen = q.field(QStringLiteral("OPEN_AMOUNT")).asDouble();
            // Must follow the copying of the fields, because setting the quantity runs the rule,
            // which finds the position by the row's ID and overwrites the copied quantities. With
            // 4 delivered and 6 open the preset is 6, and the row then shows 10 delivered and 0
            // open.
            if (pub_VollstaendigeLieferung && offen > 0)
                t.field(QStringLiteral("CHANGE_AMOUNT")).setDouble(offen);
            t.post();
        }
        q.close();
        for (memtable::MemTable *t : {&oben, &unten})
            t->first();
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Einlesen der Vorgangspositionen ist ein Fehler aufgetreten!"),
                                          QString::fromUtf8(e.what()));
        // Drops a half-filled row. Rows posted before the error remain in the tables, so the
        // caller must not go on after a result other than 0.
        for (memtable::MemTable *t : {&oben, &unten})
            if (t->isEditing())
                t->cancel();
        return 254;
    }
    return 0;
}

bool TFO_WarenbuchungsOptionenDM::PositionSuchen(memtable::MemTable &Tabelle, std::int32_t PositionsID)
{
    // Moving to another record needs the current edit finished first; posting it keeps what was
    // entered.
    if (Tabelle.isEditing())
        Tabelle.post();
    return Tabelle.locate(QStringLiteral("ID"), PositionsID);
}

// Enters a receipt without the grid and returns false when the table has no such position. The
// quantity passes through aenderungsRegel like a typed one, so a negative value is replaced there.
bool TFO_WarenbuchungsOptionenDM::EingangSetzen(memtable::MemTable &Tabelle, std::int32_t PositionsID, double Menge)
{
    if (!PositionSuchen(Tabelle, PositionsID))
        return false;
    Tabelle.edit();
    Tabelle.field(QStringLiteral("CHANGE_AMOUNT")).setDouble(Menge);
    Tabelle.post();
    return true;
}

// Derives the delivered and open quantities of the current row from its receipt. It starts from
// the values remembered at loading, not from the row, so repeated entries do not add up: with 4
// delivered and 6 open, entering 2 gives 6 and 4, and correcting it to 3 gives 7 and 3.
void TFO_WarenbuchungsOptionenDM::aenderungsRegel(memtable::MemTable &t)
{
    // The rule may itself set CHANGE_AMOUNT, which raises the same signal again; the flag stops
    // that inner call.
    if (m_inRegel)
        return;
    const auto it = m_positionen.constFind(t.field(QStringLiteral("ID")).asInteger());
    if (it == m_positionen.constEnd())
        return;
    m_inRegel = true;
    double eingang = t.field(QStringLiteral("CHANGE_AMOUNT")).asDouble();
    // A negative receipt falls back to the preset: the open quantity for a complete delivery,
    // otherwise 0. The corrected value is written back so that row and derived quantities agree.
    if (eingang < 0) {
        eingang = pub_VollstaendigeLieferung && it->offen > 0 ? it->offen : 0;
        t.field(QStringLiteral("CHANGE_AMOUNT")).setDouble(eingang);
    }
    const double geliefert = it->geliefert + eingang;
    t.field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(geliefert);
    t.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).setDouble(geliefert);
    // An entry above the open quantity is an over-delivery: the position is then complete.
    t.field(QStringLiteral("OPEN_AMOUNT")).setDouble(std::max(0.0, it->offen - eingang));
    m_inRegel = false;
}

// Adds up both tables and derives the order's new delivery status. With 10 ordered, 10 still open
// means open, 6 means partly delivered and 0 means completely delivered. Over-delivery of one
// position does not offset another, since the rule never lets an open quantity fall below 0.
void TFO_WarenbuchungsOptionenDM::pub_VerbleibendeLiefermengenUndLieferstatusErmitteln()
{
    pub_BestellteAnzahl = 0;
    pub_ZuLieferndeAnzahl = 0;
    for (memtable::MemTable *t : {SQLMemTableBestandsgefuehrteProdukte.get(), SQLMemTableSonstigeProdukte.get()}) {
        // The sums are read by a query on the table, so a pending edit is posted first to be
        // counted.
        if (t->isEditing())
            t->post();
        memtable::MemQuery &q = *SQLMemQuerySummen;
        q.close();
        q.sql().clear();
        q.sql() << QStringLiteral("select sum(AMOUNT) as GESAMTANZAHL, sum(OPEN_AMOUNT) as OFFENE_ANZAHL from ") + t->tableName();
        q.open();
        if (!q.eof()) {
            pub_BestellteAnzahl += q.field(QStringLiteral("GESAMTANZAHL")).asDouble();
            pub_ZuLieferndeAnzahl += q.field(QStringLiteral("OFFENE_ANZAHL")).asDouble();
        }
        q.close();
    }
    // Zero is tested first because it decides the case in which both sums are 0: that counts as
    // completely delivered, although the two numbers are equal.
    if (pub_ZuLieferndeAnzahl == 0)
        pub_NeuerLieferstatusDesVorgangs = tlsVollstaendigGeliefert;
    else if (pub_ZuLieferndeAnzahl != pub_BestellteAnzahl)
        pub_NeuerLieferstatusDesVorgangs = tlsTeilweiseGeliefert;
    else
        pub_NeuerLieferstatusDesVorgangs = tlsOffen;
}

// Appends one booking and one delivery record for each row with a receipt, in the same order in
// both lists. The booking carries only this receipt, the delivery record the totals after it: with
// 4 delivered and 6 open, a receipt of 2 gives Anzahl 2, Liefermenge_Errechnet 6 and NochZuLiefern
// 4.
void TFO_WarenbuchungsOptionenDM::tabelleUebernehmen(memtable::MemTable &Tabelle, bool Bestandsgefuehrt)
{
    if (Tabelle.isEditing())
        Tabelle.post();
    memtable::MemQuery &q = *SQLMemQueryEingaenge;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select * from ") + Tabelle.tableName() + QStringLiteral(" where CHANGE_AMOUNT > 0");
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        TWarenbuchung b;
        InitialisiereWarenbuchung(b);
        b.ProduktID = q.field(QStringLiteral("PRODUCTID")).asInteger();
        // The booking is dated at the moment of acceptance, whereas the delivery date below comes
        // from the row, where the lower grid lets the user change it.
        b.BuchungsDatum = QDateTime::currentDateTime();
        b.BuchungsTyp = tbaetWareneingangEinkauf;
        b.LagerortIDQuelle = b.LagerortIDZiel = q.field(QStringLiteral("STORAGE_AREA_ID")).asInteger();
        b.BestellPosID = q.field(QStringLiteral("ID")).asInteger();
        b.VorgangskettenID = q.field(QStringLiteral("INSTANCECHAIN_ID")).asInteger();
        b.VorgangsArt = 7;
        b.VorgangsID = pub_VorgangsID;
        b.Anzahl = q.field(QStringLiteral("CHANGE_AMOUNT")).asDouble();
        b.Bestandsfuehrungsrelevant = Bestandsgefuehrt;
        pub_Warenbuchungen << b;

        documents::TPositionsLieferdaten l;
        documents::InitialisierePositionsLieferdaten(l);
        l.PositionsID = b.BestellPosID;
        l.VorgangsID = pub_VorgangsID;
        l.VorgangsArt = 7;
        l.Lieferdatum = q.field(QStringLiteral("DELIVERY_DATE")).asDateTime();
        l.Liefermenge_Eingegeben = q.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble();
        l.Liefermenge_Errechnet = q.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble();
        l.NochZuLiefern = q.field(QStringLiteral("OPEN_AMOUNT")).asDouble();
        // Over-delivery also ends up here as complete, because the rule caps the open quantity at
        // 0.
        l.IstKomplettGeliefert = l.NochZuLiefern == 0;
        pub_PositionsLieferdatenListe << l;
    }
    q.close();
}

void TFO_WarenbuchungsOptionenDM::pub_WarenbuchungsOptionenUebernehmen()
{
    // Emptying the lists first discards what the caller passed in and keeps a second call from
    // entering the same receipts twice.
    pub_Warenbuchungen.clear();
    pub_PositionsLieferdatenListe.clear();
    tabelleUebernehmen(*SQLMemTableBestandsgefuehrteProdukte, true);
    tabelleUebernehmen(*SQLMemTableSonstigeProdukte, false);
}

// ---- the grids' rows: the editable cells write into the memory table

class TFO_WarenbuchungsOptionen01::Model : public grid::DatasetModel
{
public:
    Model(TFO_WarenbuchungsOptionen01 *form, memtable::MemTable &tabelle, QStringList editierbar)
        : grid::DatasetModel(form), m_form(form), m_tabelle(tabelle), m_editierbar(std::move(editierbar))
    {
        // The key lets setData translate a grid row into the position's record through keyValue().
        setKeyFieldName(QStringLiteral("ID"));
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        const QStringList namen = fieldNames();
        if (index.column() >= 0 && index.column() < namen.size() && m_editierbar.contains(namen.at(index.column())))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        const QStringList namen = fieldNames();
        // Checks the column against the same list as flags(), so a write that does not come from a
        // cell editor is refused as well.
        if (role != Qt::EditRole || index.column() < 0 || index.column() >= namen.size() || !m_editierbar.contains(namen.at(index.column())))
            return false;
        const QString feld = namen.at(index.column());
        // A negative receipt is refused with a message instead of silently becoming 0; the
        // cell keeps what it held.
        if (feld == QLatin1String("CHANGE_AMOUNT") && value.toDouble() < 0) {
            MeldungHinweis(QStringLiteral("Die gelieferte Anzahl darf nicht negativ sein. Bitte geben Sie 0 oder eine positive Anzahl ein."));
            return false;
        }
        // The table's current record need not be the row being edited, so the record is found by
        // its key before it is changed.
        if (!m_tabelle.locate(QStringLiteral("ID"), keyValue(index.row())))
            return false;
        m_tabelle.edit();
        if (feld == QLatin1String("CHANGE_AMOUNT"))
            m_tabelle.field(feld).setDouble(value.toDouble());
        else
            m_tabelle.field(feld).setValue(value);
        m_tabelle.post();
        // The rule has changed further fields of the record, which the grid shows only after the
        // rows are read again.
        reread();
        // Only the quantity affects the totals; a new storage area or delivery date leaves the
        // labels as they are.
        if (feld == QLatin1String("CHANGE_AMOUNT"))
            m_form->SummenAnzeigen();
        return true;
    }

private:
    TFO_WarenbuchungsOptionen01 *m_form;
    memtable::MemTable &m_tabelle;
    QStringList m_editierbar;
};

// ---- form

TFO_WarenbuchungsOptionen01::TFO_WarenbuchungsOptionen01(TFO_WarenbuchungsOptionenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_WarenbuchungsOptionen01"));
    setWindowTitle(QStringLiteral("Warenbuchungen erfassen"));
    setModal(true);
    setMinimumSize(884, 730);

    auto *haupt = new QVBoxLayout(this);
    // The grid pointer is taken by reference, so each call fills the form member passed to it.
    auto gruppe = [this, haupt](const QString &titel, const QString &hinweis, grid::GridControl *&g, const QString &name, int dehnung) {
        auto *box = new QGroupBox(titel, this);
        box->setToolTip(hinweis);
        auto *l = new QVBoxLayout(box);
        g = new grid::GridControl(box);
        g->setObjectName(name);
        l->addWidget(g);
        haupt->addWidget(box, dehnung);
    };
    // "bestandsgeführten" with its umlaut, as every other caption writes it.
    gruppe(QStringLiteral("Positionen mit bestandsgeführten Produkten"),
           QStringLiteral("An dieser Stelle können Sie Angaben zu den gelieferten Mengen für bestandsgeführte Produkte machen."),
           cxGridBestandsgefuehrt, QStringLiteral("cxGridBestandsgefuehrt"), 2);
    gruppe(QStringLiteral("Positionen mit sonstigen Produkten"),
           QStringLiteral("An dieser Stelle können Sie Angaben zu den gelieferten Mengen für sonstige, nicht bestandsgeführte Produkte machen."),
           cxGridSonstige, QStringLiteral("cxGridSonstige"), 1);
    cxLabelVerbleibend = new QLabel(this);
    cxLabelLieferstatus = new QLabel(this);
    haupt->addWidget(cxLabelVerbleibend);
    haupt->addWidget(cxLabelLieferstatus);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    haupt->addLayout(unten);
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, QDialog::Rejected);
    ButtonSpeichern = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    leiste.cancelAction->setShortcut(QKeySequence(Qt::Key_F12));

    // Has to run before the views are created, since ansichtAnlegen copies the list of storage
    // areas into the column's editor.
    lagerorteLesen();
    cxGridBestandsgefuehrtDBTableView = ansichtAnlegen(cxGridBestandsgefuehrt, QStringLiteral("cxGridBestandsgefuehrtDBTableView"), true);
    cxGridSonstigeDBTableView = ansichtAnlegen(cxGridSonstige, QStringLiteral("cxGridSonstigeDBTableView"), false);
    m_modelOben = new Model(this, *dm.SQLMemTableBestandsgefuehrteProdukte, {QStringLiteral("CHANGE_AMOUNT"), QStringLiteral("STORAGE_AREA_ID")});
    m_modelUnten = new Model(this, *dm.SQLMemTableSonstigeProdukte, {QStringLiteral("CHANGE_AMOUNT"), QStringLiteral("DELIVERY_DATE")});
    // A stored layout is loaded once the columns exist and before the models are attached. An
    // empty file name means that no layout is loaded or, in the destructor, saved.
    for (grid::GridControl *g : {cxGridBestandsgefuehrt, cxGridSonstige}) {
        const QString datei = listLayoutFile(this, g->objectName());
        if (!datei.isEmpty())
            GridLayoutLaden(g, datei);
        GridSpeicherOptionenRegistrieren(g);
    }
    m_modelOben->setDataSet(dm.SQLMemTableBestandsgefuehrteProdukte.get());
    m_modelUnten->setDataSet(dm.SQLMemTableSonstigeProdukte.get());
    cxGridBestandsgefuehrtDBTableView->setDataModel(m_modelOben);
    cxGridSonstigeDBTableView->setDataModel(m_modelUnten);
    m_sprache = SprachSpalteEinrichten({cxGridBestandsgefuehrtDBTableView, cxGridSonstigeDBTableView},
                                       QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_"), dm.pub_ZuVerwendendeSprache);
    resize(884, 730);
}

TFO_WarenbuchungsOptionen01::~TFO_WarenbuchungsOptionen01()
{
    // The layouts are saved while the views still exist. Afterwards the views are detached from
    // their models, so that they hold no pointer to a model while the form's children are being
    // deleted.
    for (grid::GridControl *g : {cxGridBestandsgefuehrt, cxGridSonstige}) {
        const QString datei = listLayoutFile(this, g->objectName());
        if (!datei.isEmpty())
            GridLayoutSpeichern(g, datei);
    }
    cxGridBestandsgefuehrtDBTableView->setDataModel(nullptr);
    cxGridSonstigeDBTableView->setDataModel(nullptr);
}

// Builds the same set of columns for both grids; the flag only decides about the storage area
// column. Which cells can be edited is settled by the model, not here.
grid::GridView *TFO_WarenbuchungsOptionen01::ansichtAnlegen(grid::GridControl *g, const QString &name, bool bestandsgefuehrt)
{
    grid::GridView *v = g->addView(grid::ViewKind::DBTable, name);
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    v->editing = true;
    // The column name is made of the view name and the field name, which keeps it distinct between
    // the two grids.
    auto spalte = [v](const QString &feld, const QString &titel, bool sichtbar = true, bool angeboten = true) {
        grid::GridColumn *c = v->addColumn(v->name() + feld, feld, titel);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(angeboten);
        return c;
    };
    spalte(QStringLiteral("POSNO"), QStringLiteral("Pos."));
    spalte(QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."));
    spalte(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"), QStringLiteral("Kurzbezeichnung"));
    // Slot 2 takes the first language caption and slot 8 the last. Slots 9 and 10 have no language
    // name, so they get the plain caption and are also kept out of the column chooser.
    for (int slot = 2; slot <= 10; ++slot)
        spalte(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L%1").arg(slot, 2, 10, QLatin1Char('0')),
               slot <= 8 ? QStringLiteral("Kurzbezeichnung (%1)").arg(QString::fromUtf8(Sprachen[slot - 2])) : QStringLiteral("Kurzbezeichnung"),
               false, slot <= 8);
    spalte(QStringLiteral("ENTITYCODE"), QStringLiteral("Einheit"), false);
    // The quantities in the firm's quantity format, as the order's own receipts page shows them.
    MengenSpalteEinrichten(spalte(QStringLiteral("AMOUNT"), QStringLiteral("bestellt")));
    MengenSpalteEinrichten(spalte(QStringLiteral("DELIVERY_AMOUNT"), QStringLiteral("geliefert")));
    MengenSpalteEinrichten(spalte(QStringLiteral("OPEN_AMOUNT"), QStringLiteral("noch zu liefern")));
    MengenSpalteEinrichten(spalte(QStringLiteral("CHANGE_AMOUNT"), QStringLiteral("eingegangen")));
    spalte(QStringLiteral("DELIVERY_DATE"), QStringLiteral("Lieferdatum"))->setEditorKind(grid::EditorKind::Date);
    spalte(QStringLiteral("DELIVERY_COMPLETE"), QStringLiteral("komplett"), false)->setEditorKind(grid::EditorKind::CheckBox);
    // The storage area matters for stock only: offered above, hidden and out of the chooser below.
    grid::GridColumn *lager = spalte(QStringLiteral("STORAGE_AREA_ID"), QStringLiteral("Lagerort"), bestandsgefuehrt, bestandsgefuehrt);
    lager->setEditorKind(grid::EditorKind::ImageComboBox);
    lager->editor().imageItems = m_lagerorte;
    for (const char *f : {"ID", "INSTANCECHAIN_ID", "POSID", "POSTYPE", "PRODUCTID", "KEEP_STOCK_RECORD", "INPUTAMOUNT", "DELIVERY_INPUTAMOUNT"})
        spalte(QLatin1String(f), QLatin1String(f), false, false);
    return v;
}

// Reads the choices for the storage area column, in the transaction of the data module. It appends
// to the list, so a second call would double the entries.
void TFO_WarenbuchungsOptionen01::lagerorteLesen()
{
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(m_dm.EditorTransaktion.get());
    c->sql() << QStringLiteral("select ID, STORAGE_AREA_NO, LABEL_L01 from BAS_STORAGE_AREAS where (ID > 0) order by ID");
    c->open();
    for (; !c->eof(); c->next()) {
        const QString nummer = c->field(QStringLiteral("STORAGE_AREA_NO")).asString();
        const QString name = c->field(QStringLiteral("LABEL_L01")).asString();
        // Number and name are joined when both exist, for example "10" and "Nord" to "10 - Nord";
        // if one is empty, the other stands alone.
        m_lagerorte << grid::ImageComboItem{c->field(QStringLiteral("ID")).asInteger(), -1,
                                            nummer.isEmpty() ? name : name.isEmpty() ? nummer : nummer + QStringLiteral(" - ") + name};
    }
}

void TFO_WarenbuchungsOptionen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Only the first show sets things up; a later one must not reset the change flag or move the
    // focus. Computing the totals here makes the labels include quantities preset for a complete
    // delivery.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    m_dm.DatenWurdenGeaendert = false;
    cxGridBestandsgefuehrt->setFocus();
    SummenAnzeigen();
}

// Also refreshes pub_NeuerLieferstatusDesVorgangs, the status returned to the caller, so it has to
// run after each change of a quantity and not just for the labels.
void TFO_WarenbuchungsOptionen01::SummenAnzeigen()
{
    m_dm.pub_VerbleibendeLiefermengenUndLieferstatusErmitteln();
    QString status;
    LieferStatusZuText(m_dm.pub_NeuerLieferstatusDesVorgangs, status);
    cxLabelVerbleibend->setText(QStringLiteral("Verbleibende, noch zu liefernde Anzahl (gesamt): %1")
                                    .arg(MengeAlsText(m_dm.pub_ZuLieferndeAnzahl)));
    cxLabelLieferstatus->setText(QStringLiteral("Neuer Lieferstatus des Vorgangs: %1").arg(status));
}


void TFO_WarenbuchungsOptionen01::done(int result)
{
    // The lists are collected while the form is still open, and only on acceptance; otherwise the
    // module's lists stay as they were passed in.
    if (result == QDialog::Accepted)
        m_dm.pub_WarenbuchungsOptionenUebernehmen();
    FeroltForm::done(result);
}

std::uint8_t WarenbuchungsOptionenAnzeigen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TWarenbuchungen &Warenbuchungen,
                                           TSprache Sprache, documents::TPositionsLieferdatenListe &Lieferdaten,
                                           TLieferStatus &NeuerLieferStatus, bool VollstaendigeLieferung)
{
    HourglassCursor sanduhr;
    TFO_WarenbuchungsOptionenDM dm(Transaktion);
    // These values have to be set before the positions are read, because loading uses the order's
    // ID and the complete-delivery choice, and the form's constructor uses the language.
    dm.pub_VorgangsID = VorgangsID;
    dm.pub_Warenbuchungen = Warenbuchungen;
    dm.pub_PositionsLieferdatenListe = Lieferdaten;
    dm.pub_VollstaendigeLieferung = VollstaendigeLieferung;
    dm.pub_ZuVerwendendeSprache = Sprache;
    // A partial list is not offered for booking: after a load error the dialog stays closed.
    if (dm.BestellpositionenEinlesen() != 0)
        return 255;
    const int modal = FormularModalZeigen<TFO_WarenbuchungsOptionen01>(dm, warenbuchungsOptionenFenster(), sanduhr);
    if (modal != QDialog::Accepted)
        return 255;
    // The caller's variables are written only on this path; after a load error or a cancelled
    // dialog they keep their contents.
    Warenbuchungen = dm.pub_Warenbuchungen;
    NeuerLieferStatus = dm.pub_NeuerLieferstatusDesVorgangs;
    Lieferdaten = dm.pub_PositionsLieferdatenListe;
    return 0;
}

} // namespace ferolt::processing
