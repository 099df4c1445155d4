/*
 * Holds an inventory's head and positions as two live queries on one transaction, and carries the
 * steps from creating positions through counting and valuation to booking the differences.
 * InventurNeu and InventurBearbeiten build the data module, open the head, then the positions, and
 * hand both to the window. The window works on the same module, so the write protection, the
 * change flag and the number in use are shared state. The steps post rows but do not commit: the
 * changes last only if the window is accepted and Speichern succeeds. In a caller's transaction
 * even then the last word is the caller's.
 */
#include "uFO_InventurNeuBearbeitenDM.h"
#include "uFO_FehlenderIstBestandBehandlungsOptionen01.h"
#include "uFO_InventurNeuBearbeiten01.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDialog>
#include <QSet>
#include <cmath>

namespace ferolt::processing {

namespace {

const QString Kopftabelle = QStringLiteral("MOV_INVENTORIES");
const QString MeldungKopf = QStringLiteral("Fehler beim Speichern der Inventurdaten aufgetreten. [%s]");
const QString MeldungPositionen = QStringLiteral("Fehler beim Speichern der Inventurpositionen aufgetreten. [%s]");
// %1 takes the line breaks and %2 the old number in quotes; both are filled in InventurBearbeiten.
const QString HinweisOhneNummernKreis = QStringLiteral(
    "Zu dieser Inventur ist eine Inventurnummer hinterlegt, zu der es keinen Nummernkreis gibt. Es wurde deshalb eine neue "
    "Nummer aus dem Standardnummernkreis ermittelt.%1Die hinterlegte Nummer %2 wird beim Speichern mit der neuermittelten "
    "Nummer überschrieben.");
// More clashes than this in a row are no clash any more but a fault.
constexpr int HoechstensRunden = 10;

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
// Only the value totals of the head go through it, not the rows and not the amounts.
double runden2(double v) { return std::round(v * 100.0) / 100.0; }

// The columns the new-position statement fills itself.
const QStringList &gefuellteSpalten()
{
    // The order is binding: the insert pairs these names by position with the list of values in
    // pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren. A name added, removed or
    // moved here needs the same change there. The list also keeps these columns out of the search
    // for required columns without a default.
    static const QStringList s = {QStringLiteral("ID"),          QStringLiteral("LOCATION"),      QStringLiteral("INSERTUSER"),
                                  QStringLiteral("INSERTDATE"),  QStringLiteral("EDITUSER"),      QStringLiteral("EDITDATE"),
                                  QStringLiteral("INVENTORYID"), QStringLiteral("STORAGE_AREA_ID"), QStringLiteral("PRODUCTID"),
                                  QStringLiteral("PRODUCTNO"),   QStringLiteral("PRODUCT_BRIEF_DESCRIPTION"),
                                  QStringLiteral("PRICENET_P"),  QStringLiteral("PRICENET_S"),   QStringLiteral("ESTIMATED_AMOUNT")};
    return s;
}

// Fills a freshly appended head. It runs once after the append and is also handed to the number
// search, which needs it to fill the record again under another number, so it must set everything
// a new head requires.
void kopfVorbelegen(db::FbQuery &k, const QString &nummer)
{
    companycontext::stampAudit(k, true);
    const QDateTime jetzt = QDateTime::currentDateTime();
    k.field(QStringLiteral("STORAGE_AREA_ID")).setInteger(1);
    k.field(QStringLiteral("INVENTORY_TYPE")).setInteger(1);
    k.field(QStringLiteral("INVENTORY_STATE")).setInteger(tisGestartet);
    k.field(QStringLiteral("STARTED_AT")).setDateTime(jetzt);
    k.field(QStringLiteral("USERID")).setInteger(currentuser::id());
    // The key date starts as the last millisecond of 31 December of the current year: an inventory
    // begun in March 2025 gets 31.12.2025 23:59:59.999.
    k.field(QStringLiteral("PERIOD_END_DATE")).setDateTime(QDateTime(QDate(QDate::currentDate().year(), 12, 31), QTime(23, 59, 59, 999)));
    // No number stays null: the unique key lets several empty ones be.
    if (!nummer.isEmpty())
        k.field(QStringLiteral("INVENTORYNO")).setString(nummer);
}

// Runs the window modally and gives back its dialog code. A function put into inventurFenster
// takes the window's place completely and must return the same kind of code, since the caller
// compares it with QDialog::Accepted.
int Fenster(TFO_InventurNeuBearbeitenDM &dm)
{
    if (const InventurFenster &f = inventurFenster())
        return f(dm);
    TFO_InventurNeuBearbeiten01 w(dm);
    return w.exec();
}

// Shows the window; saves and commits after "Speichern": the ID. Else -2, and the scopes undo
// what the window did: the savepoint in the caller's transaction, the data module its own.
std::int32_t zeigenUndAbschliessen(TFO_InventurNeuBearbeitenDM &dm, db::SavepointScope &savepoint)
{
    // The ID is read before the commit, because InventurID asks the open head and gives 0 once
    // that is closed.
    const int modal = Fenster(dm);
    const std::int32_t id = dm.InventurID();
    // The order of the tests matters: Speichern runs only for an accepted window without write
    // protection, and not a second time if the window has already saved, which Gespeichert tells.
    if (modal == QDialog::Accepted && !dm.SchreibschutzAktiv && (dm.Gespeichert || dm.Speichern())) {
        try {
            // The pointer is set only if the module made its own transaction. With a caller's
            // transaction nothing is committed here; the savepoint is kept and the entries stay
            // part of the caller's work.
            if (dm.IB_TransactionInventur && dm.IB_TransactionInventur->isActive())
                dm.IB_TransactionInventur->commit();
            // Kept only after the commit went through, so a commit that throws leaves the
            // savepoint to be undone as well.
            savepoint.keep();
            return id;
        } catch (const FeroltException &e) {
            MeldungAnwendungsfehlerMitDetails(QStringLiteral("Fehler beim Speichern der Inventurdaten aufgetreten."), e.message());
        }
    }
    // Reached by a cancelled window, by write protection, by a failed save and by a failed commit
    // alike; the caller cannot tell them apart by the value.
    return -2;
}

} // namespace

// A value outside the five steps gives an empty text, not an error.
QString InventurStatusText(int Status)
{
    switch (Status) {
    case tisGestartet: return QStringLiteral("Gestartet");
    case tisZaehlungGestartet: return QStringLiteral("Zählung gestartet");
    case tisEintragungGestartet: return QStringLiteral("Eintragung gestartet");
    case tisBewertungDurchgefuehrt: return QStringLiteral("Bewertung durchgeführt");
    case tisGebuchtAbgeschlossen: return QStringLiteral("Gebucht / abgeschlossen");
    default: return QString();
    }
}

// This and the two functions below give a reference to one static object each, so an assignment
// through it holds for the whole process until it is assigned again. Empty at first, which here
// means that the real window and the real question are used.
InventurFenster &inventurFenster()
{
    static InventurFenster f;
    return f;
}

FehlenderIstBestandAbfrage &fehlenderIstBestandAbfrage()
{
    static FehlenderIstBestandAbfrage a;
    return a;
}

InventurProduktAuswahl &inventurProduktAuswahl()
{
    static InventurProduktAuswahl a;
    return a;
}

TFO_InventurNeuBearbeitenDM::TFO_InventurNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent) : QObject(parent)
{
    m_verbindung = companycontext::require(Transaktion).connection;
    // Decides who owns the work. A given transaction is only borrowed: IB_TransactionInventur
    // stays null, and the places that commit or roll back test for that. Everything else uses
    // ZuVerwendendeTransaktion and need not know the difference.
    if (Transaktion) {
        ZuVerwendendeTransaktion = Transaktion;
    } else {
        db::TransactionOptions o;
        // With a snapshot the queries see one state of the database for the whole life of the
        // window, plus the module's own changes.
        o.isolation = db::Isolation::Snapshot;
        // A head held by another workstation is a conflict at once, not a wait.
        o.wait = false;
        // It starts with the first statement.
        IB_TransactionInventur = std::make_unique<db::FbTransaction>(m_verbindung, o);
        ZuVerwendendeTransaktion = IB_TransactionInventur.get();
    }
    IBOQueryInventurkopf = std::make_unique<db::FbQuery>(m_verbindung, ZuVerwendendeTransaktion);
    IBOQueryInventurkopf->sql() << QStringLiteral("select * from MOV_INVENTORIES where (ID = :ID)");
    IBOQueryInventurkopf->setLive(true);
    IBOQueryInventurkopf->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("MOV_INVENTORIES_PRIMARYKEY"));
    // Every field written to the head counts as a change, defaults set by code too. That is why
    // VorgabenNachOeffnen clears the flag after opening.
    connect(IBOQueryInventurkopf.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });

    IBOQueryInventurpositionen = std::make_unique<db::FbQuery>(m_verbindung, ZuVerwendendeTransaktion);
    IBOQueryInventurpositionen->sql()
        << QStringLiteral("select * from MOV_INVENTORIES_POSITIONS where INVENTORYID = :INVENTORYID order by PRODUCTID");
    IBOQueryInventurpositionen->setLive(true);
    // The same generator feeds the gen_id call of the mass insert, so rows appended through this
    // query and rows inserted by statement draw their IDs from one sequence.
    IBOQueryInventurpositionen->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("MOV_INVENTORIES_POS_PRIMARYKEY"));
    // The handler fires for the columns istBestandGeaendert writes as well; the test for the name
    // ends the chain there. Without it, setting DIFFERENCE_AMOUNT would call the calculation
    // again.
    connect(IBOQueryInventurpositionen.get(), &db::DataSet::fieldChanged, this, [this](const QString &name) {
        if (name.compare(QLatin1String("ACTUAL_AMOUNT"), Qt::CaseInsensitive) == 0)
            istBestandGeaendert();
    });
    // A row appended through the query takes its stamps and its inventory from the head, so the
    // head must be open by then. The mass insert does not pass through here and supplies these
    // columns as parameters.
    connect(IBOQueryInventurpositionen.get(), &db::DataSet::newRecord, this, [this] {
        db::FbQuery &p = positionen();
        db::FbQuery &k = kopf();
        for (const char *f : {"LOCATION", "INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE"})
            p.field(QLatin1String(f)).setValue(k.field(QLatin1String(f)).value());
        p.field(QStringLiteral("INVENTORYID")).setInteger(InventurID());
    });
    connect(IBOQueryInventurpositionen.get(), &db::DataSet::beforePost, this,
            [this] { companycontext::stampAudit(positionen(), false); });
}

TFO_InventurNeuBearbeitenDM::~TFO_InventurNeuBearbeitenDM()
{
    // Rolled back, not only dropped, so that what waits for a rollback runs too. The queries
    // close with it, an unposted row goes.
    try {
        // A borrowed transaction is left alone, and after a commit there is nothing active to
        // undo. An exception may not leave a destructor, as that would end the program, hence the
        // catch for everything.
        if (IB_TransactionInventur && IB_TransactionInventur->isActive())
            IB_TransactionInventur->rollback();
    } catch (...) {
        // Nothing of an unsaved inventory is worth more than closing the window.
    }
}

// Gives 0 while the head is closed, so it can be called at any time; the statements that filter by
// inventory need it after the head is open.
std::int32_t TFO_InventurNeuBearbeitenDM::InventurID() const
{
    return kopf().isOpen() ? kopf().field(QStringLiteral("ID")).asInteger() : 0;
}

int TFO_InventurNeuBearbeitenDM::Status() const
{
    return kopf().isOpen() ? kopf().field(QStringLiteral("INVENTORY_STATE")).asInteger() : 0;
}

// Changes the field only. The head stays in editing, and the new state reaches the database with
// the next post of the head, in Speichern or in the valuation. Abschliessen relies on the head
// being in editing after this call.
void TFO_InventurNeuBearbeitenDM::StatusSetzen(TInventurStatus Status)
{
    if (SchreibschutzAktiv)
        return;
    db::FbQuery &k = kopf();
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("INVENTORY_STATE")).setInteger(Status);
}

// Meant to run before the queries are opened, as InventurBearbeiten does it: the rollback ends
// what the own transaction has begun, and the read-only option then applies to its next start. A
// borrowed transaction keeps its options; there the flag and the two read-only queries do the
// work.
void TFO_InventurNeuBearbeitenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    if (IB_TransactionInventur) {
        db::TransactionOptions o = IB_TransactionInventur->options();
        o.readOnly = true;
        if (IB_TransactionInventur->isActive())
            IB_TransactionInventur->rollback();
        IB_TransactionInventur->setOptions(o);
    }
    kopf().setReadOnly(true);
    positionen().setReadOnly(true);
}

// Reads from the database, not from the positions query, so the cursor the grid shows does not
// move. Positions inserted in this transaction are found before any commit; a row still being
// edited is not.
QList<std::int32_t> TFO_InventurNeuBearbeitenDM::ProduktIDs() const
{
    QList<std::int32_t> ids;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(ZuVerwendendeTransaktion);
    c->sql() << QStringLiteral("select PRODUCTID from MOV_INVENTORIES_POSITIONS where (INVENTORYID = :INVENTORYID) and "
                               "(PRODUCTID is not null)");
    c->param(QStringLiteral("INVENTORYID")).setInteger(InventurID());
    for (c->open(); !c->eof(); c->next())
        ids << c->field(QStringLiteral("PRODUCTID")).asInteger();
    return ids;
}

void TFO_InventurNeuBearbeitenDM::istBestandGeaendert()
{
    // Only a change of the count calls this, and it writes other columns only.
    db::FbQuery &p = positionen();
    // An empty count means not counted yet and is not the same as 0: it empties the difference,
    // while a count of 0 against a stock of 10 gives -10. Rounding serves only as the test for
    // zero; a difference that passes it is stored unrounded.
    const db::Field &ist = p.field(QStringLiteral("ACTUAL_AMOUNT"));
    if (ist.isNull())
        p.field(QStringLiteral("DIFFERENCE_AMOUNT")).clear();
    else {
        // A count equal to the shown stock of 0.1 + 0.2 differs by binary noise only: a difference shown as 0 books nothing.
        const double differenz = ist.asDouble() - p.field(QStringLiteral("ESTIMATED_AMOUNT")).asDouble();
        p.field(QStringLiteral("DIFFERENCE_AMOUNT")).setDouble(MengeGerundet(differenz) == 0 ? 0.0 : differenz);
    }
    // Who counted and when comes from the defaults chosen for the entry, who recorded it from the
    // login, so the two users may differ. The count has a day but no time and is stored as the
    // start of that day; an invalid date leaves COUNTED_AT as it was.
    p.field(QStringLiteral("COUNTED_BY")).setInteger(pub_AktuellerZaehlwertBenutzer);
    if (pub_AktuellesZaehlwertDatum.isValid())
        p.field(QStringLiteral("COUNTED_AT")).setDateTime(pub_AktuellesZaehlwertDatum.startOfDay());
    p.field(QStringLiteral("RECORDED_BY")).setInteger(currentuser::id());
    p.field(QStringLiteral("RECORDED_AT")).setDateTime(QDateTime::currentDateTime());
}

// Enters one count by the position's ID. Setting ACTUAL_AMOUNT triggers istBestandGeaendert
// through the field signal, so the difference and the stamps are in the row before it is posted;
// they need not be set here.
bool TFO_InventurNeuBearbeitenDM::IstBestandEintragen(std::int32_t PositionsID, const QVariant &Wert)
{
    if (SchreibschutzAktiv)
        return false;
    db::FbQuery &p = positionen();
    if (!p.locate(QStringLiteral("ID"), PositionsID))
        return false;
    p.edit();
    p.field(QStringLiteral("ACTUAL_AMOUNT")).setValue(Wert);
    DatensatzPostenMitWiederholung(&p, MeldungPositionen, true);
    if (Status() != tisEintragungGestartet)
        StatusSetzen(tisEintragungGestartet);
    DatenWurdenGeaendert = true;
    // Success is read from the query itself: the row must have left editing and the cursor must
    // still stand on the position asked for.
    return !p.isEditing() && p.field(QStringLiteral("ID")).asInteger() == PositionsID;
}

// The inventory's own row is left out, otherwise a number already stored with it would count as
// taken each time it is checked.
bool TFO_InventurNeuBearbeitenDM::NummerBeiAndererInventur(const QString &Nummer)
{
    db::FbQuery q(m_verbindung, ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select count(*) as ANZAHL from MOV_INVENTORIES where (INVENTORYNO = :NR) and (ID <> :ID)");
    q.param(QStringLiteral("NR")).setString(Nummer);
    q.param(QStringLiteral("ID")).setInteger(InventurID());
    q.open();
    return q.field(QStringLiteral("ANZAHL")).asInteger() > 0;
}

// Marks every field that fails but returns only the last one, as each failure overwrites the
// result. With number and label both missing both are marked, and the answer is
// MOV_INVENTORIES.INVENTORYLABEL. An empty answer means the head may be saved. The head is left in
// editing in either case.
QString TFO_InventurNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &k = kopf();
    if (!k.isEditing())
        k.edit();
    companycontext::stampAudit(k, false);
    QString ergebnis;
    const auto fehler = [&](const char *feld) {
        ergebnis = QStringLiteral("MOV_INVENTORIES.") + QLatin1String(feld);
        SteuerElementZuordnung.AddFehler(ergebnis);
    };
    ZuVerwendendeInventurnummer = ZuVerwendendeInventurnummer.trimmed();
    // Only a typed number is written to the head and recorded here. One drawn from a number range
    // already stands in the head and is recorded by Speichern.
    if (ZuVerwendendeInventurnummer.isEmpty()) {
        fehler("INVENTORYNO");
    } else if (ZuVerwendendeNummernKreisID == InventurOhneNummernKreis) {
        k.field(QStringLiteral("INVENTORYNO")).setString(ZuVerwendendeInventurnummer);
        // A typed number another inventory holds is marked here; the unique key would only
        // refuse it at the post, in the engine's words.
        if (NummerBeiAndererInventur(ZuVerwendendeInventurnummer)
            || AktNummernKreis.AktuelleNummerSpeichern(ZuVerwendendeTransaktion, InventurOhneNummernKreis, InventurID(), nkaInventuren,
                                                       ZuVerwendendeInventurnummer, ktKeineAngabe)
                   == -100)
            fehler("INVENTORYNO");
    }
    // A label of blanks only counts as missing.
    if (k.field(QStringLiteral("INVENTORYLABEL")).asString().trimmed().isEmpty())
        fehler("INVENTORYLABEL");
    return ergebnis;
}

bool TFO_InventurNeuBearbeitenDM::positionenPosten()
{
    // Nothing to post (closed, or no row in editing) counts as posted.
    return DatensatzPostenMitWiederholung(&positionen(), MeldungPositionen, true) == 0;
}

// Posts the head, then the open position, then records the number; the first failure ends it with
// false and Gespeichert stays unset. It does not commit. With a typed number DatensatzPruefung has
// to run before, because that is where the number gets into the head.
bool TFO_InventurNeuBearbeitenDM::Speichern()
{
    if (SchreibschutzAktiv)
        return false;
    db::FbQuery &k = kopf();
    if (k.isEditing() && DatensatzPostenMitWiederholung(&k, MeldungKopf, true) != 0)
        return false;
    if (!positionenPosten())
        return false;
    if (ZuVerwendendeNummernKreisID != InventurOhneNummernKreis) {
        AktNummernKreis.setVorgangsID(InventurID());
        // A number another workstation stored meanwhile: the range has drawn the next one.
        if (AktNummernKreis.AktuelleNummerSpeichern(ZuVerwendendeTransaktion, ZuVerwendendeNummernKreisID, InventurID(),
                                                    nkaInventuren, ktKeineAngabe, true)
            == -1000) {
            // The head was posted above and is out of editing, so it is opened again for the new
            // number and posted a second time. The member is changed too, so that both hold the
            // same number.
            ZuVerwendendeInventurnummer = AktNummernKreis.KompletteNummer();
            k.edit();
            k.field(QStringLiteral("INVENTORYNO")).setString(ZuVerwendendeInventurnummer);
            if (DatensatzPostenMitWiederholung(&k, MeldungKopf, true) != 0)
                return false;
        }
    }
    Gespeichert = true;
    return true;
}

// Creates one position for each chosen product with its expected stock. Gives 0 on success, 255
// for an empty choice or write protection, 253 if a required column cannot be filled and 252 if
// posting or inserting fails. All rows are inserted or none.
std::uint8_t TFO_InventurNeuBearbeitenDM::pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(
    const TProduktStapel &AusgewahelteProduktStapel)
{
    if (AusgewahelteProduktStapel.isEmpty() || SchreibschutzAktiv)
        return 255;
    if (!positionenPosten())
        return 252;
    // Its destructor ends the progress display on each way out of the method, by return or by
    // exception.
    struct Fortschritt
    {
        ~Fortschritt() { FortschrittsAnzeigeBeenden(); }
    } fortschritt;
    FortschrittsAnzeigeStarten(QStringLiteral("Inventur"), QStringLiteral("vorbereiten..."), false,
                               double(AusgewahelteProduktStapel.size()), false);

    // Columns the statement does not name get their declared default; a required one without
    // default gets the empty value of its type, and a type without one cannot be filled.
    QStringList spalten = gefuellteSpalten();
    // Fourteen values for the fourteen names of gefuellteSpalten, in the same order. The
    // procedure's parameters have names of their own with SP_ because they differ from the
    // columns' values: the row's storage area comes from the product, the procedure's from the
    // head.
    QStringList werte = {QStringLiteral("gen_id(MOV_INVENTORIES_POS_PRIMARYKEY, 1)"),
                         QStringLiteral(":LOCATION"),
                         QStringLiteral(":INSERTUSER"),
                         QStringLiteral(":INSERTDATE"),
                         QStringLiteral(":EDITUSER"),
                         QStringLiteral(":EDITDATE"),
                         QStringLiteral(":INVENTORYID"),
                         QStringLiteral(":STORAGE_AREA_ID"),
                         QStringLiteral(":PRODUCTID"),
                         QStringLiteral(":PRODUCTNO"),
                         QStringLiteral(":PRODUCT_BRIEF_DESCRIPTION"),
                         QStringLiteral(":PRICENET_P"),
                         QStringLiteral(":PRICENET_S"),
                         QStringLiteral("(select ESTIMATED_AMOUNT from SP_ESTIMATED_AMOUNT_IN_STOCK(:SP_PRODUCTID, :SP_KEYDATE, :SP_AREA))")};
    {
        // The block ends the cursor's life before the inserts begin.
        TempCursor info = hauptdatenModul().HoleFreienTEMPCursor(ZuVerwendendeTransaktion);
        info->sql() << QStringLiteral("select FIELD_NAME, FIELD_TYPE, FIELD_NULL, FIELD_DEFAULT from VIE_DETAILED_FIELD_INFORMATION")
                    << QStringLiteral("where RELATION_NAME = :RELATION_NAME order by FIELD_POSITION");
        info->param(QStringLiteral("RELATION_NAME")).setString(QStringLiteral("MOV_INVENTORIES_POSITIONS"));
        for (info->open(); !info->eof(); info->next()) {
            const QString name = info->field(QStringLiteral("FIELD_NAME")).asString().trimmed();
            // Passed over are columns the statement names already, those that may be null and
            // those with a default. What remains would make each insert fail: for a required
            // VARCHAR column without default, its name and '' are appended to the two lists.
            if (spalten.contains(name, Qt::CaseInsensitive) || info->field(QStringLiteral("FIELD_NULL")).asString() != QLatin1String("NO")
                || !info->field(QStringLiteral("FIELD_DEFAULT")).asString().trimmed().isEmpty())
                continue;
            // Character and decimal types are compared by their beginning, so a length or
            // precision after the name does no harm. A type that no branch knows leaves the value
            // empty and ends the step with 253, before any row is inserted.
            const QString typ = info->field(QStringLiteral("FIELD_TYPE")).asString();
            QString wert;
            if (typ.startsWith(QLatin1String("VARCHAR")) || typ.startsWith(QLatin1String("CHAR")))
                wert = QStringLiteral("''");
            else if (typ == QLatin1String("INTEGER") || typ == QLatin1String("SMALLINT") || typ == QLatin1String("BIGINT")
                     || typ == QLatin1String("BOOLEAN") || typ == QLatin1String("DOUBLE") || typ == QLatin1String("FLOAT")
                     || typ.startsWith(QLatin1String("NUMERIC")) || typ.startsWith(QLatin1String("DECIMAL")))
                wert = QStringLiteral("0");
            else if (typ == QLatin1String("TIMESTAMP"))
                wert = JetztAlsSqlText(); // the server's clock runs in its own zone
            if (wert.isEmpty()) {
                // Ended before the message so that the display does not stand beside it; the
                // destructor above calls it once more on return. The error path of the inserts
                // does the same.
                FortschrittsAnzeigeBeenden();
                MeldungFehler(QStringLiteral("Für das Feld \"%1\", das nicht ohne Wert gespeichert werden darf, konnte kein Wert "
                                             "ermittelt werden!\n\nDer Vorgang wird abgebrochen.")
                                  .arg(name));
                return 253;
            }
            spalten << name;
            werte << wert;
        }
    }

    db::FbTransaction *t = ZuVerwendendeTransaktion;
    pub_AuszufuehrendeSkriptAktion = QStringLiteral("Sollbestände werden ermittelt");
    try {
        // A row that fails takes back the rows before it.
        db::SavepointScope savepoint(t, QStringLiteral("InventurPositionen"));
        // No product text enters the statement: every value is a parameter.
        db::FbQuery ins(m_verbindung, t);
        // The text is built once and executed for each product with new parameters. Only column
        // names and the fixed values from above are joined into it; with two extra required
        // columns it names sixteen columns.
        ins.sql() << QStringLiteral("insert into MOV_INVENTORIES_POSITIONS (") + spalten.join(QStringLiteral(", ")) + QLatin1Char(')')
                  << QStringLiteral("values (") + werte.join(QStringLiteral(", ")) + QLatin1Char(')');
        db::FbQuery &k = kopf();
        // Up to the end of the key day: a count on that day finds its bookings on the shelf, and
        // leaving them out booked them a second time at closing.
        const QDateTime stichtag = k.field(QStringLiteral("PERIOD_END_DATE")).asDate().addDays(1).startOfDay();
        const QVariant bereich = k.field(QStringLiteral("STORAGE_AREA_ID")).value();
        int zeile = 0;
        for (const TAusgewaehltesProdukt &produkt : AusgewahelteProduktStapel) {
            const QDateTime jetzt = QDateTime::currentDateTime();
            ins.param(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
            ins.param(QStringLiteral("INSERTUSER")).setInteger(currentuser::id());
            ins.param(QStringLiteral("INSERTDATE")).setDateTime(jetzt);
            ins.param(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
            ins.param(QStringLiteral("EDITDATE")).setDateTime(jetzt);
            ins.param(QStringLiteral("INVENTORYID")).setInteger(InventurID());
            ins.param(QStringLiteral("STORAGE_AREA_ID")).setInteger(produkt.LagerortID);
            ins.param(QStringLiteral("PRODUCTID")).setInteger(produkt.ID);
            ins.param(QStringLiteral("PRODUCTNO")).setString(produkt.Nummer);
            ins.param(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION")).setString(produkt.KurzBezeichnung);
            // A price of 0 or less is stored as null, not as 0. The valuation takes null as the
            // sign to look up the product's price, whereas a stored 0 would value the row at
            // nothing.
            const auto preis = [&](const char *name, double wert) {
                if (wert > 0)
                    ins.param(QLatin1String(name)).setDouble(wert);
                else
                    ins.param(QLatin1String(name)).clear();
            };
            preis("PRICENET_P", produkt.IndividuellerEKBewertungspreis);
            preis("PRICENET_S", produkt.IndividuellerVKBewertungspreis);
            ins.param(QStringLiteral("SP_PRODUCTID")).setInteger(produkt.ID);
            ins.param(QStringLiteral("SP_KEYDATE")).setDateTime(stichtag);
            ins.param(QStringLiteral("SP_AREA")).setValue(bereich);
            ins.execute();
            FortschrittsAnzeigeAktualisieren(pub_AuszufuehrendeSkriptAktion, false, ++zeile);
        }
        // Reached only after the last product. An exception in between leaves the block without
        // it, and the savepoint takes back the rows inserted so far.
        savepoint.keep();
    } catch (const FeroltException &e) {
        pub_AuszufuehrendeSkriptAktion.clear();
        FortschrittsAnzeigeBeenden();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Erzeugen der Inventurpositionen ist ein Fehler aufgetreten."),
                                          e.message(), QStringLiteral("Der Vorgang wird abgebrochen."));
        return 252;
    }
    pub_AuszufuehrendeSkriptAktion.clear();
    // The rows came in through another query, so the positions query has to read again before the
    // signal tells the listeners to show them.
    positionen().refresh();
    DatenWurdenGeaendert = true;
    emit positionenGeaendert();
    return 0;
}

void TFO_InventurNeuBearbeitenDM::pub_EintragungStarten()
{
    if (!SchreibschutzAktiv)
        StatusSetzen(tisEintragungGestartet);
}

// Makes sure no position is without a count. True means all rows have one, whether from the start
// or filled in here; false means that posting failed, or that the user broke off or wants to enter
// the counts by hand.
bool TFO_InventurNeuBearbeitenDM::FehlendeIstBestaendeBehandeln()
{
    if (!positionenPosten())
        return false;
    db::FbQuery &p = positionen();
    // The IDs are collected first and the rows found again by ID, since the filling edits and
    // posts through the same cursor. Their number also sets the length of the progress display.
    QList<std::int32_t> offen;
    for (p.first(); !p.eof(); p.next())
        if (p.field(QStringLiteral("ACTUAL_AMOUNT")).isNull())
            offen << p.field(QStringLiteral("ID")).asInteger();
    p.first();
    if (offen.isEmpty())
        return true;
    // Entering by hand is the preset, so an answer that leaves the option untouched changes no
    // row.
    TFehlenderIstBestandBehandlungsOption option = fibboManuellEintragen;
    const FehlenderIstBestandAbfrage &abfrage = fehlenderIstBestandAbfrage();
    const std::uint8_t antwort = abfrage ? abfrage(option) : FehlenderIstBestandOptionenAbfragen(ZuVerwendendeTransaktion, option);
    if (antwort != 0 || option == fibboManuellEintragen)
        return false;
    struct Fortschritt
    {
        ~Fortschritt() { FortschrittsAnzeigeBeenden(); }
    } fortschritt;
    FortschrittsAnzeigeStarten(QStringLiteral("Inventur"), QStringLiteral("Ist-Bestände werden aktualisiert"), false,
                               double(offen.size()), false);
    int n = 0;
    for (const std::int32_t id : offen) {
        if (!p.locate(QStringLiteral("ID"), id))
            continue;
        p.edit();
        // With an expected stock of 12 the first option enters 12 and leaves a difference of 0;
        // the other enters 0 and gives -12. The difference is worked out by istBestandGeaendert
        // when the count is set, and the row gets the counting stamps too.
        const double wert = option == fibboAufSollBestandSetzen ? p.field(QStringLiteral("ESTIMATED_AMOUNT")).asDouble() : 0.0;
        p.field(QStringLiteral("ACTUAL_AMOUNT")).setDouble(wert);
        if (DatensatzPostenMitWiederholung(&p, MeldungPositionen, true) != 0)
            return false;
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Ist-Bestände werden aktualisiert"), false, ++n);
    }
    p.first();
    DatenWurdenGeaendert = true;
    emit positionenGeaendert();
    return true;
}

// Values each position at purchase and sales prices, writes the results to the rows and the totals
// to the head. Gives 0 on success and 254 for write protection or any failure. It can be run
// again: the totals start from 0 and the row values are overwritten.
std::uint8_t TFO_InventurNeuBearbeitenDM::pub_BewertungDurchfuehren()
{
    if (SchreibschutzAktiv)
        return 254;
    struct Fortschritt
    {
        ~Fortschritt() { FortschrittsAnzeigeBeenden(); }
    } fortschritt;
    try {
        if (!positionenPosten())
            return 254;
        db::FbQuery &p = positionen();
        FortschrittsAnzeigeStarten(QStringLiteral("Inventur"), QStringLiteral("Bewertung wird durchgeführt"), false,
                                   double(p.recordCount()), false);
        products::TBestandsBewertungsPreise preise(ZuVerwendendeTransaktion);
        // Slots 0 to 2 take the amounts, 3 to 5 the purchase values and 6 to 8 the sales values,
        // each as expected, actual, difference. The column names further down stand in the same
        // order.
        double summen[9] = {};
        int n = 0;
        for (p.first(); !p.eof(); p.next()) {
            p.edit();
            const std::int32_t produkt = p.field(QStringLiteral("PRODUCTID")).asInteger();
            const double mengen[3] = {p.field(QStringLiteral("ESTIMATED_AMOUNT")).asDouble(), p.field(QStringLiteral("ACTUAL_AMOUNT")).asDouble(),
                                      p.field(QStringLiteral("DIFFERENCE_AMOUNT")).asDouble()};
            // Handles one price side of the row; the last argument is the first slot of its
            // totals. A price of 2.50 with amounts 10, 7 and -3 gives 25.00, 17.50 and -7.50,
            // added to slots 3, 4 and 5 for the purchase side.
            const auto seite = [&](const char *preisSpalte, const char *endung, bool einkauf, int ab) {
                db::Field &pf = p.field(QLatin1String(preisSpalte));
                // Without a price of its own the row takes the product's; one not found is 0.
                if (pf.isNull()) {
                    // The price found is stored in the row, even if it is 0. A later valuation
                    // then finds a price there and keeps it, also when the product's price has
                    // changed meanwhile.
                    if (einkauf) {
                        preise.ErmittleEKBewertungspreis(produkt, true);
                        pf.setDouble(preise.EKBewertungspreis());
                    } else {
                        preise.ErmittleVKBewertungspreis(produkt, true);
                        pf.setDouble(preise.VKBewertungspreis());
                    }
                }
                const double preis = pf.asDouble();
                const char *namen[3] = {"ESTIMATED_STOCKVALUE_", "ACTUAL_STOCKVALUE_", "DIFFERENCE_STOCKVALUE_"};
                for (int i = 0; i < 3; ++i) {
                    const double wert = preis * mengen[i];
                    p.field(QLatin1String(namen[i]) + QLatin1String(endung)).setDouble(wert);
                    summen[ab + i] += wert;
                }
            };
            seite("PRICENET_P", "P", true, 3);
            seite("PRICENET_S", "S", false, 6);
            p.post();
            for (int i = 0; const double menge : mengen)
                summen[i++] += menge;
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Bewertung wird durchgeführt"), false, ++n);
        }
        p.first();
        db::FbQuery &k = kopf();
        if (!k.isEditing())
            k.edit();
        const char *spalten[9] = {"TOTAL_ESTIMATED_AMOUNT",        "TOTAL_ACTUAL_AMOUNT",          "TOTAL_DIFFERENCE_AMOUNT",
                                  "TOTAL_ESTIMATED_STOCKVALUE_P", "TOTAL_ACTUAL_STOCKVALUE_P",    "TOTAL_DIFFERENCE_STOCKVALUE_P",
                                  "TOTAL_ESTIMATED_STOCKVALUE_S", "TOTAL_ACTUAL_STOCKVALUE_S",    "TOTAL_DIFFERENCE_STOCKVALUE_S"};
        // Amounts are stored as summed; only values are rounded, and only as totals. Three rows
        // worth 0.004 each make 0.012 and so 0.01, where rounding row by row would give 0.
        for (int i = 0; i < 9; ++i)
            k.field(QLatin1String(spalten[i])).setDouble(i < 3 ? summen[i] : runden2(summen[i]));
        if (DatensatzPostenMitWiederholung(&k, MeldungKopf, true) != 0)
            return 254;
        // The post ended the editing; the head is opened again so that it can be changed further,
        // as before the valuation.
        k.edit();
    } catch (const FeroltException &e) {
        // A row whose post failed is still in editing. Cancelling drops its values, so the next
        // positionenPosten does not try to post it again.
        if (positionen().isEditing())
            positionen().cancel();
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Fehler beim Speichern der Inventurpositionen aufgetreten."), e.message());
        return 254;
    }
    DatenWurdenGeaendert = true;
    emit positionenGeaendert();
    return 0;
}

// Takes the first and last day counted over the positions: counts on 3, 4 and 5 January give the
// 3rd and the 5th. It reads stored rows, so an open position must be posted before, and it leaves
// the head in editing, unposted.
void TFO_InventurNeuBearbeitenDM::pub_ZaehlDatumswerteImKopfAktualisieren()
{
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(ZuVerwendendeTransaktion);
    c->sql() << QStringLiteral("select min(COUNTED_AT) as ZAEHLUNG_GESTARTET, max(COUNTED_AT) as ZAEHLUNG_BEENDET")
             << QStringLiteral("from MOV_INVENTORIES_POSITIONS") << QStringLiteral("where (INVENTORYID = :INVENTORYID)");
    c->param(QStringLiteral("INVENTORYID")).setInteger(InventurID());
    c->open();
    if (c->eof())
        return;
    db::FbQuery &k = kopf();
    if (!k.isEditing())
        k.edit();
    // An aggregate without grouping returns a row even if nothing was counted, with both values
    // null. Without these tests the dates already in the head would be wiped.
    if (!c->field(QStringLiteral("ZAEHLUNG_GESTARTET")).isNull())
        k.field(QStringLiteral("COUNTING_STARTED_AT")).setValue(c->field(QStringLiteral("ZAEHLUNG_GESTARTET")).value());
    if (!c->field(QStringLiteral("ZAEHLUNG_BEENDET")).isNull())
        k.field(QStringLiteral("COUNTING_FINISHED_AT")).setValue(c->field(QStringLiteral("ZAEHLUNG_BEENDET")).value());
}

// Books the differences first and marks the inventory as closed only if that gave 0; any other
// code is passed on and the state stays as it was. -1 stands for write protection, 254 for a
// position that could not be posted. Bookings and state become lasting only with the save and
// commit that follow the window.
int TFO_InventurNeuBearbeitenDM::Abschliessen()
{
    if (SchreibschutzAktiv)
        return -1;
    if (!positionenPosten())
        return 254;
    const int ergebnis = InventurdifferenzenBuchen(ZuVerwendendeTransaktion, InventurID());
    if (ergebnis != 0)
        return ergebnis;
    // Comes before the next line on purpose: it puts the head into editing, which writing
    // FINISHED_AT needs.
    StatusSetzen(tisGebuchtAbgeschlossen);
    kopf().field(QStringLiteral("FINISHED_AT")).setDateTime(QDateTime::currentDateTime());
    pub_ZaehlDatumswerteImKopfAktualisieren();
    return 0;
}

namespace {

// Shared last step before the window opens. The head must be open, since its ID selects the
// positions and its user becomes the default counter. The change flag is cleared last, so that
// defaults set on the way do not look like the user's entries.
void VorgabenNachOeffnen(TFO_InventurNeuBearbeitenDM &dm)
{
    db::FbQuery &p = dm.positionen();
    p.param(QStringLiteral("INVENTORYID")).setInteger(dm.InventurID());
    p.open();
    dm.pub_AktuellerZaehlwertBenutzer = dm.kopf().field(QStringLiteral("USERID")).asInteger();
    dm.pub_AktuellesZaehlwertDatum = QDate::currentDate();
    dm.DatenWurdenGeaendert = false;
}

} // namespace

// Stores a new head before the window opens, because the positions need its ID. Gives the ID after
// a successful save, otherwise -2; then the new head is undone along with everything else.
std::int32_t InventurNeu(db::FbTransaction *Transaktion)
{
    if (!RechtErteilt("xInventuren_Neu")) {
        MeldungFehlendeRechte();
        return -2;
    }
    HourglassCursor sanduhr;
    // Declared before the savepoint and so destroyed after it: the module's own transaction and
    // queries live until the savepoint has ended.
    TFO_InventurNeuBearbeitenDM dm(Transaktion);
    // Ends after the savepoint: the lists reload what stays of the window's entries.
    contacts::GeaenderteListenNeuLaden neuLaden(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("InventurNeu"));
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
    dm.ZuVerwendendeNummernKreisID = documents::ErmittleNummernKreisIDZuArt(t, nkaInventuren, currentuser::id(), 0);
    if (dm.ZuVerwendendeNummernKreisID <= 0) // no rule: the user types the number
        dm.ZuVerwendendeNummernKreisID = InventurOhneNummernKreis;
    const bool eingebaut = dm.ZuVerwendendeNummernKreisID == InventurOhneNummernKreis;
    dm.ZuVerwendendeInventurnummer =
        eingebaut ? QString()
                  : dm.AktNummernKreis.ErmittleNaechsteNummer(t, dm.ZuVerwendendeNummernKreisID, nkaInventuren, 0, QDateTime::currentDateTime());
    // A rule that gives no number (none left; the range told why) makes no inventory under the
    // range's stale running value.
    if (!eingebaut && dm.ZuVerwendendeInventurnummer.isEmpty())
        return -2;

    db::FbQuery &k = dm.kopf();
    k.param(QStringLiteral("ID")).setInteger(-10000);
    k.open();
    k.append();
    kopfVorbelegen(k, dm.ZuVerwendendeInventurnummer);
    // Posts the head and, if its number clashes with the unique key, tries again with the next
    // one. The first function supplies that number, the second fills the record anew with it. An
    // empty result means stored; otherwise it holds the error text.
    const std::optional<QString> fehler = documents::MitFreierNummerBuchen(
        k, QStringLiteral("UK_MOV_INVENTORIES"), QStringLiteral("INVENTORYNO"), HoechstensRunden,
        [&] {
            dm.ZuVerwendendeInventurnummer =
                eingebaut ? dm.ZuVerwendendeInventurnummer + QLatin1Char('-') : dm.AktNummernKreis.NummerWeiterzaehlen();
            return dm.ZuVerwendendeInventurnummer;
        },
        [&] { kopfVorbelegen(k, dm.ZuVerwendendeInventurnummer); });
    if (fehler) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Fehler beim Speichern der Inventurdaten aufgetreten."), *fehler);
        return -2;
    }
    const std::int32_t id = dm.InventurID();
    // The query was opened with another ID. With the new one set, reading it again finds the head
    // just stored.
    k.param(QStringLiteral("ID")).setInteger(id);
    if (!eingebaut) {
        dm.AktNummernKreis.AktuelleNummerSpeichern(t, dm.ZuVerwendendeNummernKreisID, id, nkaInventuren, ktKeineAngabe, true);
        // Takes over the number as it stands in the stored head, which can be a later one than the
        // number first drawn.
        dm.ZuVerwendendeInventurnummer = k.field(QStringLiteral("INVENTORYNO")).asString();
    }
    k.edit();
    // Without a rule the number is empty (an empty number never clashes): the user types it.
    if (!dm.ZuVerwendendeInventurnummer.isEmpty())
        k.field(QStringLiteral("INVENTORYLABEL")).setString(QStringLiteral("Inventur Nr. ") + dm.ZuVerwendendeInventurnummer);
    VorgabenNachOeffnen(dm);
    // Ended by hand, since the object lives until the function returns and the hourglass would
    // otherwise last as long as the window.
    sanduhr.ende();
    return zeigenUndAbschliessen(dm, savepoint);
}

// Opens a stored inventory, for editing or read-only. Gives its ID after a save, 0 if the lock
// step ends the opening, and -2 for missing rights, a head no longer there or a window left
// without saving.
std::int32_t InventurBearbeiten(db::FbTransaction *Transaktion, std::int32_t InventurID)
{
    if (!RechtErteilt("xInventuren_Bearbeiten")) {
        MeldungFehlendeRechte();
        return -2;
    }
    HourglassCursor sanduhr;
    TFO_InventurNeuBearbeitenDM dm(Transaktion);
    // The lock question wants the normal cursor.
    if (!(Transaktion && Transaktion->options().readOnly))
        sanduhr.ende();
    // Lives until the function returns, so the lock covers the whole time the window is open.
    db::RecordLockScope sperre;
    // The function passed in switches to write protection while the queries are still closed; the
    // steps after it test SchreibschutzAktiv before they edit.
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion, Kopftabelle, InventurID, sperre,
                                [&] { dm.SchreibschutzSetzen(); }, editors::Unanswered::Refuses))
        return 0;
    contacts::GeaenderteListenNeuLaden neuLaden(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("InventurBearbeiten"));
    db::FbTransaction *t = dm.ZuVerwendendeTransaktion;
    db::FbQuery &k = dm.kopf();
    k.param(QStringLiteral("ID")).setInteger(InventurID);
    k.open();
    if (k.isEmpty())
        return -2;
    if (!dm.SchreibschutzAktiv)
        k.edit();
    dm.ZuVerwendendeInventurnummer = k.field(QStringLiteral("INVENTORYNO")).asString();
    dm.ZuVerwendendeNummernKreisID = documents::HoleNummernKreisIDZuVorgang(t, InventurID, nkaInventuren);
    if (dm.ZuVerwendendeNummernKreisID != -1) {
        // Loads the settings of the range the number came from, so that Speichern records it there
        // again.
        dm.AktNummernKreis.UebernehmeNummernkreisEinstellungenZuVorgangsID(t, InventurID, nkaInventuren);
    } else {
        const std::int32_t standard = documents::HoleStandardNummernKreisIDZuArt(t, nkaInventuren);
        const bool mitRegel = standard > 0;
        // The number is drawn for the day the inventory was created, not for today as in
        // InventurNeu.
        const QString neu = mitRegel ? dm.AktNummernKreis.ErmittleNaechsteNummer(t, standard, nkaInventuren, InventurID,
                                                                                 k.field(QStringLiteral("INSERTDATE")).asDateTime())
                                     : QString();
        // Without a standard range the inventory is treated like one with a typed number: the
        // stored number stays in use and can be edited.
        dm.ZuVerwendendeNummernKreisID = mitRegel ? standard : InventurOhneNummernKreis;
        if (!neu.isEmpty()) {
            MeldungHinweis(HinweisOhneNummernKreis.arg(QStringLiteral("\r\n\r\n"),
                                                       QLatin1Char('"') + dm.ZuVerwendendeInventurnummer + QLatin1Char('"')));
            // The new number is taken into the member in either case, but into the head only if it
            // may be written. It becomes lasting with the save; cancelling leaves the old number
            // in the database.
            dm.ZuVerwendendeInventurnummer = neu;
            if (!dm.SchreibschutzAktiv)
                k.field(QStringLiteral("INVENTORYNO")).setString(neu);
        }
    }
    VorgabenNachOeffnen(dm);
    sanduhr.ende();
    return zeigenUndAbschliessen(dm, savepoint);
}

} // namespace ferolt::processing
