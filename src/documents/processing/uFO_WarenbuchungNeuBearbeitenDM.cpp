/*
 * Carries a manual stock booking from the rights check to the commit. The two entry functions
 * append or open a row of MOV_STOCK_RECORDS and hand over to a shared routine that shows the
 * window and then posts or cancels. The data module owns the query and offers the window its
 * checks and the current stock. Window, rights check and product picker sit behind replaceable
 * function objects, returned by reference so that an assignment installs them. When an existing
 * booking is edited, lock, savepoint and row are taken in that order before the window appears.
 */
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "uFO_WarenbuchungNeuBearbeiten01.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/grid/GridColumn.h"

#include <QDateTime>
#include <QDialog>
#include <QStringList>

namespace ferolt::processing {

namespace {

const QString TabelleWarenbuchungNeuBearbeitenDM = QStringLiteral("MOV_STOCK_RECORDS");

int fenster(TFO_WarenbuchungNeuBearbeitenDM &dm)
{
    // An installed function takes the place of the window and has to return a dialog result such
    // as QDialog::Accepted.
    if (const WarenbuchungFenster &f = warenbuchungFenster())
        return f(dm);
    TFO_WarenbuchungNeuBearbeiten01 w(dm);
    return w.exec();
}

// Shows the window and keeps or drops the row: the ID when saved, -2 otherwise.
std::int32_t zeigenUndAbschliessen(TFO_WarenbuchungNeuBearbeitenDM &dm, db::SavepointScope &savepoint)
{
    db::FbQuery &q = dm.zeile();
    const int modal = fenster(dm);
    if (modal == QDialog::Accepted && !dm.SchreibschutzAktiv) {
        // Posting comes before the commit, and a failure leaves before commitOwn() and keep() are
        // reached. A row that is not being edited has nothing to post and goes straight to the
        // commit.
        if (q.isEditing()
            && DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern der Warenbuchung aufgetreten. [%s]"), true) != 0) {
            q.cancel();
            return -2;
        }
        const std::int32_t id = q.field(QStringLiteral("ID")).asInteger();
        dm.EditorTransaktion.commitOwn();
        savepoint.keep();
        return id;
    }
    if (q.isEditing())
        q.cancel();
    return -2;
}

} // namespace

WarenbuchungFenster &warenbuchungFenster()
{
    // Created on the first call and shared by all callers; it starts empty, so the built-in window
    // is used until something is assigned.
    static WarenbuchungFenster f;
    return f;
}

WarenbuchungRechtPruefung &warenbuchungRechtPruefung()
{
    static WarenbuchungRechtPruefung p;
    return p;
}

bool RechtErteilt(const char *Recht)
{
    const WarenbuchungRechtPruefung &p = warenbuchungRechtPruefung();
    // With no check installed every right is refused.
    return p && p(QLatin1String(Recht));
}

void MengenSpalteEinrichten(grid::GridColumn *Spalte)
{
    // Not a currency column: one without a format of its own would read in euro.
    Spalte->editor().displayFormat = MengenFormat();
}

void MengenFelderFormatieren(db::FbQuery &Abfrage, std::initializer_list<const char *> Felder)
{
    // Prepared first so that the columns are known to fieldIndex(); names the query does not have
    // are skipped, so one list of names can serve several queries.
    Abfrage.prepare();
    const QString format = MengenFormat();
    for (const char *f : Felder)
        if (Abfrage.fieldIndex(QLatin1String(f)) >= 0)
            Abfrage.setFieldDisplay(QLatin1String(f), QString(), format);
}

double MengeGerundet(double Wert)
{
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    // The number of decimal places is passed negated, so 3 places go in as -3; without settings 2
    // places are assumed.
    return documents::KaufmaennischRunden(-(ge ? ge->NachkommaStellenMengen : 2), Wert);
}

WarenbuchungProduktAuswahl &warenbuchungProduktAuswahl()
{
    static WarenbuchungProduktAuswahl a;
    return a;
}

TFO_WarenbuchungNeuBearbeitenDM::TFO_WarenbuchungNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : EditorTransaktion(&hauptdatenModul().IB_ConnectionMain, Transaktion)
{
    IBOQueryWarenbuchung = std::make_unique<db::FbQuery>(&hauptdatenModul().IB_ConnectionMain, EditorTransaktion.get());
    IBOQueryWarenbuchung->sql() << QStringLiteral("select *") << QStringLiteral("from MOV_STOCK_RECORDS")
                                << QStringLiteral("where (ID = :ID);");
    IBOQueryWarenbuchung->setLive(true);
    IBOQueryWarenbuchung->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("MOV_STOCK_RECORDS_PRIMARYKEY"));
}

// Closed here, while the transaction it reads through still exists.
TFO_WarenbuchungNeuBearbeitenDM::~TFO_WarenbuchungNeuBearbeitenDM() { IBOQueryWarenbuchung->close(); }

void TFO_WarenbuchungNeuBearbeitenDM::SchreibschutzSetzen()
{
    // The flag is for the window's controls, while the read-only query guards the row itself.
    SchreibschutzAktiv = true;
    IBOQueryWarenbuchung->setReadOnly(true);
}

double TFO_WarenbuchungNeuBearbeitenDM::AktuellerBestand() const
{
    db::FbQuery &q = zeile();
    // Asked anew on each call for the product the row holds at that moment, so PRODUCTID must be
    // written before a quantity is computed.
    return ErmittleLagerbestand(transaktion(), q.field(QStringLiteral("PRODUCTID")).asInteger(),
                                q.field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).asInteger(), 0, documents::KeineVorgangsArt,
                                q.field(QStringLiteral("ID")).asInteger());
}

QString TFO_WarenbuchungNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &q = zeile();
    if (!q.isEditing())
        q.edit();
    companycontext::stampAudit(q, false);
    QString ergebnis;
    // Each failing field is registered, but the result is overwritten each time and ends up naming
    // the last one: if product and amount are missing, both are marked and
    // MOV_STOCK_RECORDS.AMOUNT is returned. An empty result means the row passed.
    const auto fehler = [&](const char *feld) {
        ergebnis = QStringLiteral("MOV_STOCK_RECORDS.") + QLatin1String(feld);
        SteuerElementZuordnung.AddFehler(ergebnis);
    };
    // Zero counts as missing, so a booking that changes nothing is refused.
    const auto leer = [&](const char *feld) { return q.field(QLatin1String(feld)).isNull() || q.field(QLatin1String(feld)).asDouble() == 0; };
    if (leer("RECORD_TYPE"))
        fehler("RECORD_TYPE");
    if (leer("PRODUCTID"))
        fehler("PRODUCTID");
    if (leer("AMOUNT"))
        fehler("AMOUNT");
    // Tested for NULL alone, because a booking may well bring the stock down to 0.
    if (q.field(QStringLiteral("RESULTING_AMOUNT")).isNull())
        fehler("RESULTING_AMOUNT");
    return ergebnis;
}

std::uint8_t TFO_WarenbuchungNeuBearbeitenDM::pub_ProduktLagerortEinstellungenPruefen()
{
    db::FbQuery &q = zeile();
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(transaktion());
    c->sql() << QStringLiteral("select MIN_STOCK_LEVEL, MAX_STOCK_LEVEL, WARN_LEVEL_INCOMING_GOODS, WARN_LEVEL_OUTGOING_GOODS, "
                               "ALLOW_NEGATIVE_STOCK")
             << QStringLiteral("from BAS_PRODUCT_STORAGE_CONDITIONS")
             << QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID) and (STORAGE_AREA_ID = :STORAGE_AREA_ID)");
    c->param(QStringLiteral("PRODUCTID")).setInteger(q.field(QStringLiteral("PRODUCTID")).asInteger());
    c->param(QStringLiteral("STORAGE_AREA_ID")).setInteger(q.field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).asInteger());
    c->open();
    // No settings for this product in this storage area means no limits, and a negative stock
    // passes too.
    if (c->eof())
        return 0;
    const double anzahl = q.field(QStringLiteral("AMOUNT")).asDouble();
    const double ergebnisBestand = q.field(QStringLiteral("RESULTING_AMOUNT")).asDouble();
    QStringList zeilen;
    // Adds a line when the limit has a value and the resulting stock meets the condition; a NULL
    // limit is no limit.
    const auto grenze = [&](const char *spalte, const char *text, auto erreicht) {
        const db::Field &f = c->field(QLatin1String(spalte));
        if (!f.isNull() && erreicht(f.asDouble()))
            zeilen << QString::fromUtf8(text).arg(MengeAlsText(f.asDouble()));
    };
    if (anzahl <= 0) {
        // Reaching the warning level is enough, but the minimum has to be undercut: with a warning
        // level of 10 and a minimum of 5, a resulting stock of 5 reports the first and 4 reports
        // both.
        grenze("WARN_LEVEL_OUTGOING_GOODS", "- der Meldebestand in Höhe von %1 erreicht wird", [&](double w) { return w >= ergebnisBestand; });
        grenze("MIN_STOCK_LEVEL", "- der Mindestbestand in Höhe von %1 unterschritten wird", [&](double w) { return w > ergebnisBestand; });
    } else {
        grenze("WARN_LEVEL_INCOMING_GOODS", "- der Meldebestand in Höhe von %1 erreicht wird", [&](double w) { return w <= ergebnisBestand; });
        // The maximum itself is still allowed: with a limit of 100, a stock of 100 adds no line
        // here and 101 does.
        grenze("MAX_STOCK_LEVEL", "- der Höchstbestand in Höhe von %1 überschritten wird", [&](double w) { return w < ergebnisBestand; });
    }
    std::uint8_t ergebnis = 0;
    if (ergebnisBestand < 0) {
        zeilen << QStringLiteral("- der daraus resultierende Bestand negativ ist");
        if (c->field(QStringLiteral("ALLOW_NEGATIVE_STOCK")).asInteger() != 0) {
            zeilen << QString() << QStringLiteral("Negativer Bestand ist entsprechend den Einstellungen der aktuellen "
                                                  "Produkt-Lagerort-Zuordnung zugelassen.");
        } else {
            zeilen << QString() << QStringLiteral("Dadurch, dass die Einstellungen der aktuellen Produkt-Lagerort-Zuordnung "
                                                  "keinen negativen Bestand zulassen, kann die Warenbuchung nicht gespeichert werden.");
            // The one value that stops the booking; the other findings are hints.
            ergebnis = 254;
        }
    }
    if (zeilen.isEmpty())
        return 0;
    const QString text = QStringLiteral("Die aktuelle Warenbuchung führt dazu, dass\n") + zeilen.join(QLatin1Char('\n'));
    if (ergebnis == 254)
        MeldungFehlerMitTitel(text, QStringLiteral("Fehler..."));
    else
        MeldungHinweis(text, QStringLiteral("Hinweis..."));
    return ergebnis;
}

std::int32_t WarenbuchungNeu(db::FbTransaction *Transaktion, std::int32_t ProduktID)
{
    if (!RechtErteilt("xWarenbuchungen_Neu")) {
        MeldungFehlendeRechte();
        return -2;
    }
    HourglassCursor sanduhr;
    TFO_WarenbuchungNeuBearbeitenDM dm(Transaktion);
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("WarenbuchungNeu"));
    dm.pub_NeueWarenbuchung = true;
    db::FbQuery &q = dm.zeile();
    // Meant to match no row: the query has to be open before append(), and nothing needs to be
    // loaded.
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    companycontext::stampAudit(q, true);
    q.field(QStringLiteral("RECORD_DATE")).setDateTime(QDateTime::currentDateTime());
    q.field(QStringLiteral("RECORD_TYPE")).setInteger(tbaetKeineAngabe);
    q.field(QStringLiteral("STORAGE_AREA_ID_SOURCE")).setInteger(1);
    q.field(QStringLiteral("STORAGE_AREA_ID_TARGET")).setInteger(1);
    q.field(QStringLiteral("INSTANCE_TYPE")).setInteger(documents::KeineVorgangsArt);
    q.field(QStringLiteral("STOCK_RELEVANT")).setInteger(-1);
    // 0 stands for no product given, so IDs of 0 or below leave the choice open, while a positive
    // one is locked in the window once its name is shown.
    dm.pub_UebergebeneProduktID = ProduktID > 0 ? ProduktID : 0;
    if (ProduktID > 0)
        q.field(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    dm.DatenWurdenGeaendert = false;
    sanduhr.ende();
    return zeigenUndAbschliessen(dm, savepoint);
}

std::int32_t WarenbuchungBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID, std::int32_t ProduktID)
{
    if (!RechtErteilt("xWarenbuchungen_Bearbeiten")) {
        MeldungFehlendeRechte();
        return -2;
    }
    HourglassCursor sanduhr;
    TFO_WarenbuchungNeuBearbeitenDM dm(Transaktion);
    // The lock question wants the normal cursor.
    if (!(Transaktion && Transaktion->options().readOnly))
        sanduhr.ende();
    db::RecordLockScope sperre;
    // The lock is sought before the row is read, so the values shown are those read under it. The
    // callback turns the editor into a read-only view, which then ends with -2; a refusal returns
    // 0, so callers can tell the two apart.
    if (!editors::openUnderLock(dm.transaktion(), TabelleWarenbuchungNeuBearbeitenDM, ID, sperre,
                                [&] { dm.SchreibschutzSetzen(); }, editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("WarenbuchungBearbeiten"));
    dm.pub_NeueWarenbuchung = false;
    dm.pub_UebergebeneProduktID = ProduktID > 0 ? ProduktID : 0;
    db::FbQuery &q = dm.zeile();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.isEmpty())
        return -2;
    // A row opened under write protection must not enter edit mode; zeigenUndAbschliessen() then
    // has nothing to cancel.
    if (!dm.SchreibschutzAktiv)
        q.edit();
    dm.DatenWurdenGeaendert = false;
    sanduhr.ende();
    return zeigenUndAbschliessen(dm, savepoint);
}

} // namespace ferolt::processing
