/*
 * Shows and maintains the goods receipts of one purchase order, either on its own or as a page
 * inside the order's editor. The data module holds three queries (bookings, order head, totals of
 * the positions) on one transaction, the host's if it gives one. The frame reads its labels from
 * them and runs the two changes, recording and deleting, each under a savepoint. After a change
 * the host is told the new delivery state through an event and the data is read again. The free
 * functions at the end create, refresh and release module and frame as a pair; the module must
 * exist before the frame and outlive it.
 */
#include "uFR_WarenbuchungenZuVorgangVerwalten01.h"

#include <optional>

#include "GridLanguageColumn.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uFO_WarenbuchungsOptionen01.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/ListTitleBar.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace ferolt::processing {

namespace {

// The exception's text goes into the details as UTF-8, while the message itself stays in the
// user's words.
void fehlerMelden(const QString &text, const std::exception &e)
{
    MeldungAnwendungsfehlerMitDetails(text, QString::fromUtf8(e.what()));
}

} // namespace

// ---- data module

TFR_WarenbuchungenZuVorgangVerwaltenDM::TFR_WarenbuchungenZuVorgangVerwaltenDM()
{
    // The module's own transaction, for hosts that pass none. Read committed lets a refresh see
    // what other workstations have committed meanwhile, without a new transaction.
    db::FbConnection *c = &hauptdatenModul().IB_ConnectionMain;
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    IB_TransactionWarenbuchungenZuVorgangVerwalten = std::make_unique<db::FbTransaction>(c, o);
    IBOQueryWarenbuchungen = std::make_unique<db::FbQuery>(c);
    IBOQueryBestellung = std::make_unique<db::FbQuery>(c);
    IBOQueryBestellpositionen = std::make_unique<db::FbQuery>(c);
    // The inner join adds the position number, so a booking whose position no longer exists does
    // not appear. Kind 7 is the purchase order; without that condition, documents of other kinds
    // with the same ID would be mixed in. The order by ID puts the latest booking last.
    IBOQueryWarenbuchungen->sql() << QStringLiteral("select VIE_STOCK_RECORDS.*, p.POSNO from VIE_STOCK_RECORDS")
                                  << QStringLiteral("inner join MOV_PURCHASE_ORDERS_POSITIONS p on (p.ID = VIE_STOCK_RECORDS.INSTANCE_POSID)")
                                  << QStringLiteral("where (VIE_STOCK_RECORDS.INSTANCE_ID = :PURCHASE_ORDERID) and "
                                                    "(VIE_STOCK_RECORDS.INSTANCE_TYPE = 7)")
                                  << QStringLiteral("order by VIE_STOCK_RECORDS.ID");
    IBOQueryWarenbuchungen->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("MOV_STOCK_RECORDS_PRIMARYKEY"));
    IBOQueryBestellung->sql() << QStringLiteral("select ID, PURCHASE_ORDERNO as INSTANCENO, cast(PURCHASE_ORDER_DATE as date) as INSTANCE_DATE, "
                                                "PURCHASE_ORDER_STATE, PURCHASE_ORDER_DELIVERYSTATE,")
                              << QStringLiteral("USERID, CONTACTID, NAME1, NAME2, CREDITORNO, DELIVERY_CONDITIONID, DESIRED_DELIVERY_DATE")
                              << QStringLiteral("from MOV_PURCHASE_ORDERS where (ID = :ID)");
    // A sum over no rows is null in SQL; coalesce turns it into 0, so an order without positions
    // shows zero amounts. The condition on the positions is the same as in
    // pub_PositionsLieferdatenListeFuellen and has to stay so, or labels and computed state would
    // count different positions.
    IBOQueryBestellpositionen->sql()
        << QStringLiteral("select coalesce(sum(AMOUNT), 0) as TOTAL_AMOUNT, coalesce(sum(DELIVERY_AMOUNT), 0) as TOTAL_DELIVERY_AMOUNT, "
                          "coalesce(sum(OPEN_AMOUNT), 0) as TOTAL_OPEN_AMOUNT")
        << QStringLiteral("from MOV_PURCHASE_ORDERS_POSITIONS where (PURCHASE_ORDERID = :PURCHASE_ORDERID) and (POSTYPE in (0, 1)) and ") +
               BeschriebenePositionBedingung(QString());
    Modell = std::make_unique<grid::DatasetModel>();
    Modell->setKeyFieldName(QStringLiteral("ID"));
    // Comes last, because it hands the transaction to the three queries, which must exist by then.
    TransaktionSetzen(nullptr);
}

TFR_WarenbuchungenZuVorgangVerwaltenDM::~TFR_WarenbuchungenZuVorgangVerwaltenDM()
{
    // The model goes first, since it works on the bookings query. The queries are closed before
    // the commit, so none is open when the transaction ends. A host's transaction is left alone:
    // ending it is the host's business.
    Modell.reset();
    for (db::FbQuery *q : {IBOQueryWarenbuchungen.get(), IBOQueryBestellung.get(), IBOQueryBestellpositionen.get()})
        q->close();
    if (IB_TransactionWarenbuchungenZuVorgangVerwalten->isActive())
        IB_TransactionWarenbuchungenZuVorgangVerwalten->commit();
}

// All three queries move to the same transaction, so head, totals and bookings are read in the
// same context. A read-only transaction from the host switches on the write protection by itself,
// even if the caller did not ask for it.
void TFR_WarenbuchungenZuVorgangVerwaltenDM::TransaktionSetzen(db::FbTransaction *Transaktion)
{
    m_transaktion = Transaktion ? Transaktion : IB_TransactionWarenbuchungenZuVorgangVerwalten.get();
    for (db::FbQuery *q : {IBOQueryWarenbuchungen.get(), IBOQueryBestellung.get(), IBOQueryBestellpositionen.get()})
        q->setTransaction(m_transaktion);
    if (Transaktion && Transaktion->options().readOnly)
        SchreibschutzSetzen();
}

db::FbTransaction *TFR_WarenbuchungenZuVorgangVerwaltenDM::transaktion() const { return m_transaktion; }

// There is no way back: once set, the protection stays for the life of the module, also when it is
// reused for another order.
void TFR_WarenbuchungenZuVorgangVerwaltenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    for (db::FbQuery *q : {IBOQueryWarenbuchungen.get(), IBOQueryBestellung.get(), IBOQueryBestellpositionen.get()})
        q->setReadOnly(true);
}

void TFR_WarenbuchungenZuVorgangVerwaltenDM::kopfGeoeffnet()
{
    db::FbQuery &k = *IBOQueryBestellung;
    // Without an order the values of the one read before stay as they are; DatenOeffnen notices
    // the empty head and reports it.
    if (k.eof())
        return;
    pub_ZuVerwendendeKontaktID = k.field(QStringLiteral("CONTACTID")).asInteger();
    pub_ZuVerwendendeVorgangsNummer = k.field(QStringLiteral("INSTANCENO")).asString();
    pub_ZuVerwendendesVorgangsDatum = k.field(QStringLiteral("INSTANCE_DATE")).asDateTime();
    // Only 10, 20, 30 and 40 are states; anything else counts as open.
    pub_LieferStatus = TLieferStatus(IntZuLieferStatus(k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger()));
}

// Reads head and totals again for the current order. As a side effect pub_LieferStatus is
// overwritten with the stored state, so a caller that knows a newer one has to set it again
// afterwards.
int TFR_WarenbuchungenZuVorgangVerwaltenDM::pub_VorgangsdatenAktualisieren()
{
    db::FbQuery &k = *IBOQueryBestellung;
    k.close();
    k.param(QStringLiteral("ID")).setInteger(pub_ZuVerwendendeVorgangsID);
    k.open();
    kopfGeoeffnet();
    db::FbQuery &p = *IBOQueryBestellpositionen;
    p.close();
    p.param(QStringLiteral("PURCHASE_ORDERID")).setInteger(pub_ZuVerwendendeVorgangsID);
    p.open();
    return 0;
}

// The model is tied to the query on the first call and keeps it. The query is closed before the
// new ID goes in, and it is opened through the model, which gets the statement as its base text.
int TFR_WarenbuchungenZuVorgangVerwaltenDM::pub_WarenbuchungenAktualisieren()
{
    db::FbQuery &q = *IBOQueryWarenbuchungen;
    if (Modell->dataSet() != &q)
        Modell->setDataSet(&q);
    q.close();
    q.param(QStringLiteral("PURCHASE_ORDERID")).setInteger(pub_ZuVerwendendeVorgangsID);
    Modell->setBaseSql(q.sql().text());
    Modell->open();
    return 0;
}

// False means that there is no such order, and the bookings are then not read at all. The head
// must be read first, because this decision rests on it.
bool TFR_WarenbuchungenZuVorgangVerwaltenDM::DatenOeffnen()
{
    pub_VorgangsdatenAktualisieren();
    if (IBOQueryBestellung->eof())
        return false;
    // A document's editor reads the bookings when their page is first shown.
    if (!pub_AufrufAusDerVorgangsmaske)
        pub_WarenbuchungenAktualisieren();
    return true;
}

// Turns rows of the grid's model into booking records. An empty ID list means every row of the
// model, so a caller that wants "nothing selected" to do nothing must test that itself, as
// WarenbuchungenLoeschen does.
int TFR_WarenbuchungenZuVorgangVerwaltenDM::pub_WarenbuchungsListeFuellen(TWarenbuchungen &Warenbuchungen, const QVariantList &IDs)
{
    Warenbuchungen.clear();
    grid::DatasetModel &m = *Modell;
    const auto wert = [&m](int zeile, const char *feld) { return m.value(zeile, m.fieldIndex(QLatin1String(feld))); };
    for (int zeile = 0; zeile < m.rowCount(); ++zeile) {
        if (!IDs.isEmpty() && !IDs.contains(wert(zeile, "ID")))
            continue;
        TWarenbuchung b;
        InitialisiereWarenbuchung(b);
        b.ID = wert(zeile, "ID").toInt();
        b.ProduktID = wert(zeile, "PRODUCTID").toInt();
        b.BuchungsDatum = wert(zeile, "RECORD_DATE").toDateTime();
        b.BuchungsTyp = TBestandsAenderungsTyp(wert(zeile, "RECORD_TYPE").toInt());
        b.LagerortIDQuelle = wert(zeile, "STORAGE_AREA_ID_SOURCE").toInt();
        b.LagerortIDZiel = wert(zeile, "STORAGE_AREA_ID_TARGET").toInt();
        b.BestellPosID = wert(zeile, "INSTANCE_POSID").toInt();
        // The kind comes from the module and not from the row; the statement has already limited
        // the rows to it.
        b.VorgangsArt = pub_ZuVerwendendeVorgangsArt;
        b.VorgangsID = wert(zeile, "INSTANCE_ID").toInt();
        b.Anzahl = wert(zeile, "AMOUNT").toDouble();
        b.ResultierendeAnzahl = wert(zeile, "RESULTING_AMOUNT").toDouble();
        b.Anmerkungen = wert(zeile, "NOTES").toString();
        // The database stores true as -1 here, so a test for 1 would make every booking irrelevant
        // to stock.
        b.Bestandsfuehrungsrelevant = wert(zeile, "STOCK_RELEVANT").toInt() == -1;
        Warenbuchungen << b;
    }
    return 0;
}

// Works out what the order's positions look like once the given bookings are taken back, and
// writes nothing. The stored amounts must still include these bookings, otherwise they would be
// subtracted twice. An empty list gives -1 and leaves LieferStatus as the caller set it.
int TFR_WarenbuchungenZuVorgangVerwaltenDM::pub_PositionsLieferdatenListeFuellen(const TWarenbuchungen &Warenbuchungen,
                                                                                 documents::TPositionsLieferdatenListe &Lieferdaten,
                                                                                 TLieferStatus &LieferStatus)
{
    Lieferdaten.clear();
    if (Warenbuchungen.isEmpty())
        return -1;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(transaktion());
    c->sql() << QStringLiteral("select ID, AMOUNT, DELIVERY_DATE, DELIVERY_INPUTAMOUNT, DELIVERY_AMOUNT, OPEN_AMOUNT")
             << QStringLiteral("from MOV_PURCHASE_ORDERS_POSITIONS where (PURCHASE_ORDERID = :PURCHASE_ORDERID) and (POSTYPE in (0, 1)) and ") +
                    BeschriebenePositionBedingung(QString());
    c->param(QStringLiteral("PURCHASE_ORDERID")).setInteger(pub_ZuVerwendendeVorgangsID);
    c->open();
    double bestellt = 0;
    // The ordered amounts are kept beside the list, because the loop over the bookings needs them
    // to work out what is open again.
    QHash<std::int32_t, double> mengen;
    for (; !c->eof(); c->next()) {
        documents::TPositionsLieferdaten l;
        documents::InitialisierePositionsLieferdaten(l);
        l.PositionsID = c->field(QStringLiteral("ID")).asInteger();
        l.VorgangsID = pub_ZuVerwendendeVorgangsID;
        l.VorgangsArt = 7;
        // A null date leaves the value from the initialisation, so "not delivered yet" does not
        // turn into some date.
        if (!c->field(QStringLiteral("DELIVERY_DATE")).isNull())
            l.Lieferdatum = c->field(QStringLiteral("DELIVERY_DATE")).asDateTime();
        l.Liefermenge_Eingegeben = c->field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble();
        l.Liefermenge_Errechnet = c->field(QStringLiteral("DELIVERY_AMOUNT")).asDouble();
        l.NochZuLiefern = c->field(QStringLiteral("OPEN_AMOUNT")).asDouble();
        l.IstKomplettGeliefert = l.NochZuLiefern == 0;
        const double menge = c->field(QStringLiteral("AMOUNT")).asDouble();
        mengen.insert(l.PositionsID, menge);
        bestellt += menge;
        Lieferdaten << l;
    }
    // Several bookings of one position are subtracted one after the other, never below zero.
    // Example: 10 ordered, 10 delivered, a booking of 4 taken back gives 6 delivered and 4 open,
    // so the position is incomplete and loses its date. With 12 delivered and 2 taken back, 10
    // remain delivered, 0 are open and the date stays.
    for (const TWarenbuchung &b : Warenbuchungen)
        for (documents::TPositionsLieferdaten &l : Lieferdaten) {
            if (l.PositionsID != b.BestellPosID)
                continue;
            l.Liefermenge_Eingegeben = std::max(0.0, l.Liefermenge_Eingegeben - b.Anzahl);
            l.Liefermenge_Errechnet = std::max(0.0, l.Liefermenge_Errechnet - b.Anzahl);
            l.NochZuLiefern = std::max(0.0, mengen.value(l.PositionsID) - l.Liefermenge_Errechnet);
            // Taking back part of an over-delivery leaves the position complete, with its date.
            l.IstKomplettGeliefert = l.NochZuLiefern == 0;
            if (!l.IstKomplettGeliefert)
                l.Lieferdatum = QDateTime();
        }
    double offen = 0;
    for (const documents::TPositionsLieferdaten &l : Lieferdaten)
        offen += l.NochZuLiefern;
    // The ordered amount is tested first, since an order of nothing also has nothing open and
    // would otherwise count as completely delivered. Example with 15 ordered: 0 open is complete,
    // 4 open is partial, 15 open is an open order.
    if (!(bestellt > 0))
        LieferStatus = tlsOffen;
    else if (offen == 0)
        LieferStatus = tlsVollstaendigGeliefert;
    else
        LieferStatus = offen != bestellt ? tlsTeilweiseGeliefert : tlsOffen;
    return 0;
}

// The flag is off when the call comes from a document's editor, which posts the delivery state
// together with its own document. The caller provides the savepoint around this.
int TFR_WarenbuchungenZuVorgangVerwaltenDM::pub_WarenbuchungenEintragen(const TWarenbuchungen &Warenbuchungen,
                                                                        const documents::TPositionsLieferdatenListe &Lieferdaten,
                                                                        TLieferStatus NeuerLieferStatus)
{
    return WarenbuchungenSchreiben(transaktion(), Warenbuchungen, !pub_AufrufAusDerVorgangsmaske, Lieferdaten, NeuerLieferStatus);
}

// Asks the user before anything is deleted. 254 means the user declined, 253 that the deletion
// failed and its message was shown; the caller stops on both without a message of its own.
int TFR_WarenbuchungenZuVorgangVerwaltenDM::pub_WarenbuchungenLoeschen(const TWarenbuchungen &Warenbuchungen)
{
    if (FrageDatenLoeschen() != ui::ButtonYes)
        return 254;
    if (WareneingangZuruecksetzen(transaktion(), pub_ZuVerwendendeVorgangsID, 7, !pub_AufrufAusDerVorgangsmaske, Warenbuchungen) != 0) {
        MeldungFehler(QStringLiteral("Die ausgewählten Warenbuchungen konnten nicht gelöscht werden."));
        return 253;
    }
    return 0;
}

// ---- frame

TFR_WarenbuchungenZuVorgangVerwalten01::TFR_WarenbuchungenZuVorgangVerwalten01(TFR_WarenbuchungenZuVorgangVerwaltenDM &dm, QWidget *parent)
    : FeroltFrame(parent), ZeigerAufDatenModul(&dm), m_dm(dm)
{
    setObjectName(QStringLiteral("FR_WarenbuchungenZuVorgangVerwalten01"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);

    auto *status = new QGroupBox(QStringLiteral("Vorgangsstatus"), this);
    status->setObjectName(QStringLiteral("TabSheetBestellung"));
    status->setAccessibleName(QStringLiteral("Bestellung"));
    auto *form = new QFormLayout(status);
    // Creates one labelled row and stores the value label in the member passed by reference. Plain
    // text keeps characters such as "<" in a name from being taken as markup.
    const auto zeile = [&](const QString &titel, QLabel *&label) {
        label = new QLabel(status);
        label->setTextFormat(Qt::PlainText);
        form->addRow(titel, label);
    };
    zeile(QStringLiteral("Bestellte Anzahl:"), LabelBestellteAnzahl);
    zeile(QStringLiteral("bereits geliefert:"), LabelBereitsGeliefert);
    zeile(QStringLiteral("noch zu liefern:"), LabelNochZuLiefern);
    zeile(QStringLiteral("Liefertermin:"), LabelLiefertermin);
    zeile(QStringLiteral("Lieferstatus:"), LabelLieferstatus);
    zeile(QStringLiteral("Lieferkondition:"), LabelLieferkondition);
    haupt->addWidget(status);

    cxGridWarenbuchungen = new grid::GridControl(this);
    cxGridWarenbuchungen->setObjectName(QStringLiteral("cxGridWarenbuchungen"));
    haupt->addWidget(cxGridWarenbuchungen, 1);
    grid::GridView *v = cxGridWarenbuchungen->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridWarenbuchungenDBTableView"));
    cxGridWarenbuchungenDBTableView = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    // The two flags are independent: a column can be hidden at first yet offered in the chooser,
    // or be missing from both. The name is the view's name followed by the field, for example
    // cxGridWarenbuchungenDBTableViewPOSNO.
    auto spalte = [v](const QString &feld, const QString &titel, bool sichtbar = true, bool angeboten = true) {
        grid::GridColumn *c = v->addColumn(v->name() + feld, feld, titel);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(angeboten);
        return c;
    };
    // The grid lays its columns out once, for all of them.
    v->beginUpdate();
    spalte(QStringLiteral("RECORD_DATE"), QStringLiteral("Eingetragen am"));
    grid::GridColumn *typ = spalte(QStringLiteral("RECORD_TYPE"), QStringLiteral("Eintragstyp"), false);
    // The column shows a text for the stored code 3, the goods receipt from purchasing, which is
    // what the bookings of an order are.
    typ->setEditorKind(grid::EditorKind::ImageComboBox);
    typ->editor().imageItems << grid::ImageComboItem{3, -1, QStringLiteral("Wareneingang (Einkauf)")};
    spalte(QStringLiteral("INSTANCE_TYPE"), QStringLiteral("Herkunft"), false);
    spalte(QStringLiteral("POSNO"), QStringLiteral("Pos."));
    spalte(QStringLiteral("PRODUCTNO"), QStringLiteral("Produkt-Nr."));
    spalte(QStringLiteral("PRODUCTCATEGORY"), QStringLiteral("Produktkategorie"), false);
    spalte(QStringLiteral("BRIEF_DESCRIPTION_L01"), QStringLiteral("Kurzbezeichnung"));
    // Creates L02 to L10, hidden at first. Slots 9 and 10 exist as columns but are not offered,
    // because slot <= 8 fails for them. SpracheEinrichten picks the one to show.
    for (int slot = 2; slot <= 10; ++slot)
        spalte(QStringLiteral("BRIEF_DESCRIPTION_L%1").arg(slot, 2, 10, QLatin1Char('0')), QStringLiteral("Kurzbezeichnung"), false, slot <= 8);
    // The source area stays hidden and out of the chooser; the target area is the one offered.
    // The areas by name ("Hauptlager"), not by their ID.
    ui::PickItemList orte;
    LagerorteFuellen(orte);
    BildListeSetzen(spalte(QStringLiteral("STORAGE_AREA_ID_SOURCE"), QStringLiteral("Quell-Lagerort"), false, false), orte);
    BildListeSetzen(spalte(QStringLiteral("STORAGE_AREA_ID_TARGET"), QStringLiteral("Ziel-Lagerort"), false, false), orte);
    // In the quantity format of the labels above the grid ("20,00", not "20").
    MengenSpalteEinrichten(spalte(QStringLiteral("AMOUNT"), QStringLiteral("Anzahl")));
    MengenSpalteEinrichten(spalte(QStringLiteral("RESULTING_AMOUNT"), QStringLiteral("Neuer Bestand"), false, false));
    spalte(QStringLiteral("NOTES"), QStringLiteral("Anmerkungen"), false);
    // Keys and technical fields, neither shown nor offered.
    for (const char *f : {"ID", "LOCATION", "INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE", "INSTANCE_ID", "INSTANCE_POSID",
                          "INSTANCECHAIN_ID", "PRODUCTID", "STOCK_RELEVANT"})
        spalte(QLatin1String(f), QLatin1String(f), false, false);
    v->endUpdate();

    auto *leiste = new QHBoxLayout;
    leiste->addStretch(1);
    // Makes an action and its button as a pair. A plain push button does not follow an action, so
    // a click is passed on to the action and the action's enabled state is copied back. The lambda
    // copies the two pointers, so it does not depend on the reference parameters after the call.
    const auto knopf = [&](const QString &text, QAction *&aktion, QPushButton *&button) {
        aktion = new QAction(text, this);
        button = new QPushButton(text, this);
        connect(button, &QPushButton::clicked, aktion, &QAction::trigger);
        connect(aktion, &QAction::changed, button, [button, aktion] { button->setEnabled(aktion->isEnabled()); });
        leiste->addWidget(button);
    };
    knopf(QStringLiteral("Wareneingänge erfassen..."), ActionWareneingaengeErfassen, ButtonWareneingaengeErfassen);
    knopf(QStringLiteral("1:1 Komplettlieferung..."), ActionKomplettlieferung, ButtonKomplettlieferung);
    knopf(QStringLiteral("Ausgewählte Warenbuchung(en) löschen"), ActionWarenbuchungenLoeschen, ButtonWarenbuchungenLoeschen);
    haupt->addLayout(leiste);
    // Both ways of recording share one method; the flag tells the dialog whether the complete
    // delivery is wanted.
    connect(ActionWareneingaengeErfassen, &QAction::triggered, this, [this] { WareneingaengeErfassen(false); });
    connect(ActionKomplettlieferung, &QAction::triggered, this, [this] { WareneingaengeErfassen(true); });
    connect(ActionWarenbuchungenLoeschen, &QAction::triggered, this, &TFR_WarenbuchungenZuVorgangVerwalten01::WarenbuchungenLoeschen);

    // The layout is loaded once every column exists, since it can only apply to columns already
    // there. An empty file name means that there is no layout to load.
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridWarenbuchungen, layoutDatei);
    GridSpeicherOptionenRegistrieren(cxGridWarenbuchungen);
    // Deleting depends on the selection and on the number of rows, so both signals lead to the
    // same update.
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AktionenAktualisieren(); });
    connect(v, &grid::GridView::rowsChanged, this, [this] { AktionenAktualisieren(); });
    // The model is attached after the signals are connected, so that a row change it causes
    // already reaches AktionenAktualisieren.
    v->setDataModel(dm.Modell.get());
}

TFR_WarenbuchungenZuVorgangVerwalten01::~TFR_WarenbuchungenZuVorgangVerwalten01()
{
    // The layout is saved while the view still has its columns. The model is detached afterwards,
    // because it belongs to the data module and the view must not keep a pointer to it.
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(cxGridWarenbuchungen, layoutDatei);
    cxGridWarenbuchungenDBTableView->setDataModel(nullptr);
}

// Runs after the constructor, and again when an existing frame is used for another order. It comes
// after the layout was loaded, so the visibility set here wins over a saved one.
void TFR_WarenbuchungenZuVorgangVerwalten01::NachDemErstellen()
{
    grid::GridView *v = cxGridWarenbuchungenDBTableView;
    // The constructor creates this column hidden and as "Ziel-Lagerort". A receipt has just this
    // one area of interest, so here it becomes plain "Lagerort" and visible.
    if (grid::GridColumn *ziel = v->columnByFieldName(QStringLiteral("STORAGE_AREA_ID_TARGET"))) {
        ziel->setCaption(QStringLiteral("Lagerort"));
        ziel->setVisible(true);
        ziel->setVisibleForCustomization(true);
    }
    StatusAnzeigen();
    SpracheEinrichten(m_dm.pub_ZuVerwendendeSprache);
    // The stock after each booking is for the built-in user only.
    const bool eingebaut = currentuser::id() == -100;
    if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("RESULTING_AMOUNT"))) {
        c->setVisible(eingebaut);
        c->setVisibleForCustomization(eingebaut);
    }
    AktionenAktualisieren();
}

// The language actually used is remembered, because the recording dialog gets it too.
void TFR_WarenbuchungenZuVorgangVerwalten01::SpracheEinrichten(TSprache Sprache)
{
    priv_ZuletztVerwendeteSprache = SprachSpalteEinrichten({cxGridWarenbuchungenDBTableView}, QStringLiteral("BRIEF_DESCRIPTION_"), Sprache);
}

// Fills the labels from the queries as they stand and reads nothing itself, so the queries have to
// be refreshed before. The state comes from pub_LieferStatus and not from the head, which lets a
// state not yet stored be shown.
void TFR_WarenbuchungenZuVorgangVerwalten01::StatusAnzeigen()
{
    db::FbQuery &p = *m_dm.IBOQueryBestellpositionen;
    db::FbQuery &k = *m_dm.IBOQueryBestellung;
    const bool mengen = p.isOpen() && !p.eof();
    LabelBestellteAnzahl->setText(mengen ? MengeAlsText(p.field(QStringLiteral("TOTAL_AMOUNT")).asDouble()) : QString());
    LabelBereitsGeliefert->setText(mengen ? MengeAlsText(p.field(QStringLiteral("TOTAL_DELIVERY_AMOUNT")).asDouble()) : QString());
    LabelNochZuLiefern->setText(mengen ? MengeAlsText(p.field(QStringLiteral("TOTAL_OPEN_AMOUNT")).asDouble()) : QString());
    const bool kopf = k.isOpen() && !k.eof();
    // An order without a desired date gives an invalid date and leaves the label empty.
    const QDateTime termin = kopf ? k.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDateTime() : QDateTime();
    LabelLiefertermin->setText(termin.isValid() ? termin.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
    QString text;
    LieferStatusZuText(m_dm.pub_LieferStatus, text);
    LabelLieferstatus->setText(text);
    // Two cases look alike but differ: an ID below 1 means no condition was chosen and shows
    // "(k.A.)", while an ID of 1 or more that the lookup table does not contain leaves the label
    // empty.
    const int kondition = kopf ? k.field(QStringLiteral("DELIVERY_CONDITIONID")).asInteger() : 0;
    QString bezeichnung = QStringLiteral("(k.A.)");
    if (kondition >= 1) {
        bezeichnung.clear();
        if (lookups::LookupLists *l = lookups::LookupLists::current())
            for (const auto &e : l->ksdLieferkonditionen.table())
                if (lookups::TLieferkonditionen::idOf(e) == kondition)
                    bezeichnung = lookups::TLieferkonditionen::labelOf(e);
    }
    LabelLieferkondition->setText(bezeichnung);
}

void TFR_WarenbuchungenZuVorgangVerwalten01::AktionenAktualisieren()
{
    const bool schreibbar = !m_dm.SchreibschutzAktiv;
    ActionWareneingaengeErfassen->setEnabled(schreibbar);
    ActionKomplettlieferung->setEnabled(schreibbar);
    grid::GridView *v = cxGridWarenbuchungenDBTableView;
    // Deleting needs a selected row in addition to write access; recording does not, as it starts
    // from the order.
    ActionWarenbuchungenLoeschen->setEnabled(schreibbar && v->rowCount() > 0 && v->selectedRecordCount() > 0);
}

void TFR_WarenbuchungenZuVorgangVerwalten01::WareneingaengeErfassen(bool VollstaendigeLieferung)
{
    // The protection is tested again although the actions are disabled under it, because this
    // method can also be called directly.
    if (m_dm.SchreibschutzAktiv)
        return;
    // A completely delivered order takes no further receipts. This is tested before the right, so
    // the user learns of the state even without being allowed to record.
    if (m_dm.pub_LieferStatus == tlsVollstaendigGeliefert) {
        QString status;
        LieferStatusZuText(tlsVollstaendigGeliefert, status);
        MeldungHinweis(QStringLiteral("Der Lieferstatus des Vorgangs ist \"%1\".\n\nAus diesem Grund können keine Wareneingänge zu diesem "
                                      "Vorgang erfasst werden.")
                           .arg(status));
        return;
    }
    if (!RechtErteilt("xWarenbuchungen_Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    TWarenbuchungen buchungen;
    documents::TPositionsLieferdatenListe lieferdaten;
    // The state starts as the present one and is passed to the dialog together with the empty
    // lists. Any result but 0 ends here, before a savepoint is set or anything is written.
    TLieferStatus neu = m_dm.pub_LieferStatus;
    if (WarenbuchungsOptionenAnzeigen(m_dm.transaktion(), m_dm.pub_ZuVerwendendeVorgangsID, buchungen, priv_ZuletztVerwendeteSprache,
                                      lieferdaten, neu, VollstaendigeLieferung) != 0)
        return;
    // One receipt is written whole or not at all; earlier steps of the host stay.
    db::SavepointScope savepoint(m_dm.transaktion(), QStringLiteral("WarenbuchungNeu"));
    try {
        const int r = m_dm.pub_WarenbuchungenEintragen(buchungen, lieferdaten, neu);
        // Minus one ends without a message, any other failure with one. Both leave before
        // savepoint.keep(), so nothing of the receipt is kept.
        if (r == -1)
            return;
        if (r != 0) {
            MeldungFehler(QStringLiteral("Die Wareneingänge konnten nicht gespeichert werden."));
            return;
        }
        savepoint.keep();
    } catch (const std::exception &e) {
        // Undone before the message appears, so that half a receipt does not stay in the
        // transaction while the message box waits for the user.
        savepoint.undo();
        fehlerMelden(QStringLiteral("Beim Speichern der Wareneingänge ist ein Fehler aufgetreten!"), e);
        return;
    }
    // The new state is set before the labels are drawn the first time, so they already show it
    // when the host is told.
    m_dm.pub_LieferStatus = neu;
    m_dm.pub_WarenbuchungenAktualisieren();
    // The statement sorts by ID, so in that order the last row is the booking just made, and it
    // gets the focus. An empty list has no row to focus.
    if (const int n = cxGridWarenbuchungenDBTableView->rowCount(); n > 0)
        cxGridWarenbuchungenDBTableView->setFocusedRowIndex(n - 1);
    StatusAnzeigen();
    // The host gets the new state and the delivery data of the positions, so it can take them over
    // into its own rows.
    if (m_dm.pub_VorgangsAktualisierungsEvent)
        m_dm.pub_VorgangsAktualisierungsEvent(this, neu, lieferdaten);
    // Reading the head again brings back the stored state over the one set above.
    m_dm.pub_VorgangsdatenAktualisieren();
    // An editor that did not post the state yet still holds the new one.
    m_dm.pub_LieferStatus = neu;
    StatusAnzeigen();
    AktionenAktualisieren();
}

// Order of events: protection, right, selection, then question and deletion under a savepoint,
// then the message to the host, and last the refresh. Whatever stops it before the refresh leaves
// the display as it was.
void TFR_WarenbuchungenZuVorgangVerwalten01::WarenbuchungenLoeschen()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    if (!RechtErteilt("xWarenbuchungen_Loeschen")) {
        MeldungFehlendeRechte();
        return;
    }
    // The keys must be tested for emptiness here, because pub_WarenbuchungsListeFuellen takes an
    // empty list to mean every row.
    const QVariantList ids = cxGridWarenbuchungenDBTableView->selectedKeys();
    if (ids.isEmpty())
        return;
    // The bookings are copied out of the model before the deletion, since their amounts and
    // positions are needed afterwards to work out the new delivery data.
    TWarenbuchungen buchungen;
    cxGridWarenbuchungenDBTableView->beginUpdate();
    m_dm.pub_WarenbuchungsListeFuellen(buchungen, ids);
    cxGridWarenbuchungenDBTableView->endUpdate();
    if (buchungen.isEmpty())
        return;
    db::SavepointScope savepoint(m_dm.transaktion(), QStringLiteral("WarenbuchungLoeschen"));
    // Stays empty unless a host was told a new state; the refresh below uses that to decide
    // whether the state it has just read may stand.
    std::optional<TLieferStatus> gemeldet;
    try {
        const int r = m_dm.pub_WarenbuchungenLoeschen(buchungen);
        // The user said no, or the deletion failed (its message shown): nothing changes.
        if (r != 0)
            return;
        // Needed only inside a document's editor, whose positions are still unsaved. Standing
        // alone, the page gets the new amounts and state by reading the order again.
        if (m_dm.pub_VorgangsAktualisierungsEvent && m_dm.pub_AufrufAusDerVorgangsmaske) {
            documents::TPositionsLieferdatenListe lieferdaten;
            TLieferStatus status = m_dm.pub_LieferStatus;
            m_dm.pub_PositionsLieferdatenListeFuellen(buchungen, lieferdaten, status);
            gemeldet = status;
            m_dm.pub_VorgangsAktualisierungsEvent(this, status, lieferdaten);
        }
        // Kept only after the host has handled the event, so an exception thrown there also takes
        // back the deletion.
        savepoint.keep();
    } catch (const std::exception &e) {
        savepoint.undo();
        fehlerMelden(QStringLiteral("Beim Löschen der Warenbuchungen ist ein Fehler aufgetreten!"), e);
        return;
    }
    m_dm.pub_WarenbuchungenAktualisieren();
    m_dm.pub_VorgangsdatenAktualisieren();
    // The editor posts the state with its document: the stored head still holds the one before.
    if (gemeldet)
        m_dm.pub_LieferStatus = *gemeldet;
    StatusAnzeigen();
    AktionenAktualisieren();
}

// ---- entries

std::uint8_t WarenbuchungenZuVorgangFrameErzeugen(TFR_WarenbuchungenZuVorgangVerwaltenDM *&DatenModul,
                                                 TFR_WarenbuchungenZuVorgangVerwalten01 *&Frame, db::FbTransaction *Transaktion,
                                                 bool /*Skalieren: the window hooks scale every frame*/, TSprache Sprache,
                                                 bool Schreibschutz, bool AufrufAusDerVorgangsmaske, documents::TVorgangsArt VorgangsArt,
                                                 std::int32_t VorgangsID, QWidget *Host)
{
    // Other kinds are refused before anything is created, so both pointers stay as the caller
    // passed them.
    if (VorgangsArt != 7)
        return 255;
    HourglassCursor sanduhr;
    // An existing module is reused for the next order. Its order ID, kind and language are set
    // before DatenOeffnen, which reads with them.
    if (!DatenModul)
        DatenModul = new TFR_WarenbuchungenZuVorgangVerwaltenDM;
    TFR_WarenbuchungenZuVorgangVerwaltenDM &dm = *DatenModul;
    dm.pub_ZuVerwendendeVorgangsArt = VorgangsArt;
    dm.pub_ZuVerwendendeVorgangsID = VorgangsID;
    dm.pub_AufrufAusDerVorgangsmaske = AufrufAusDerVorgangsmaske;
    dm.pub_ZuVerwendendeSprache = Sprache;
    dm.TransaktionSetzen(Transaktion);
    // Adds to the protection that a read-only transaction may already have set; passing false here
    // does not lift it.
    if (Schreibschutz)
        dm.SchreibschutzSetzen();
    dm.DatenWurdenGeaendert = false;
    if (!dm.DatenOeffnen()) {
        // The hourglass ends before the message, so the user does not answer it under a waiting
        // cursor. The module created above stays in DatenModul on this way out, and the caller
        // still has to release it.
        sanduhr.ende();
        MeldungHinweis(QStringLiteral("Es wurde %1 mit der ID %2 gefunden.").arg(QStringLiteral("keine Bestellung")).arg(VorgangsID));
        return 254;
    }
    // A new frame is put into the host's layout, or into a new one without margins if the host has
    // none. Without a host it is created without a parent and not placed. An existing frame stays
    // where it is and is only set up again for the new order.
    if (!Frame) {
        Frame = new TFR_WarenbuchungenZuVorgangVerwalten01(dm, Host);
        Frame->NachDemErstellen();
        if (Host && Host->layout())
            Host->layout()->addWidget(Frame);
        else if (Host) {
            auto *l = new QVBoxLayout(Host);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(Frame);
        }
    } else {
        Frame->NachDemErstellen();
    }
    return 0;
}

// A booking still being edited is posted when Modus is 1 and dropped otherwise. If that fails the
// result is -1, but module and frame are released all the same, so the caller need not try again.
int WarenbuchungenZuVorgangDatenmodulFreigeben(TFR_WarenbuchungenZuVorgangVerwaltenDM *&DatenModul,
                                               TFR_WarenbuchungenZuVorgangVerwalten01 *&Frame, int Modus)
{
    int ergebnis = 0;
    try {
        if (DatenModul) {
            db::FbQuery &q = *DatenModul->IBOQueryWarenbuchungen;
            if (q.isEditing())
                Modus == 1 ? q.post() : q.cancel();
        }
    } catch (...) {
        ergebnis = -1;
    }
    // The frame goes first, because its destructor detaches the view from the model inside the
    // module. Both pointers are set to null, which makes the create function build a new pair next
    // time and a second release harmless.
    delete Frame;
    Frame = nullptr;
    delete DatenModul;
    DatenModul = nullptr;
    return ergebnis;
}

// Reads the data first and then draws, since the labels take their values from the queries. For a
// page inside an editor this is also how the bookings get read that DatenOeffnen left out. A
// module without a frame is refreshed too.
void WarenbuchungenZuVorgangAktualisieren(TFR_WarenbuchungenZuVorgangVerwaltenDM *DatenModul, TFR_WarenbuchungenZuVorgangVerwalten01 *Frame,
                                          TSprache Sprache)
{
    if (!DatenModul)
        return;
    DatenModul->pub_ZuVerwendendeSprache = Sprache;
    DatenModul->pub_VorgangsdatenAktualisieren();
    DatenModul->pub_WarenbuchungenAktualisieren();
    if (Frame) {
        Frame->StatusAnzeigen();
        Frame->SpracheEinrichten(Sprache);
        Frame->AktionenAktualisieren();
    }
}

} // namespace ferolt::processing
