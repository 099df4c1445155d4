// An order of 300 positions of the demo company, each the start of its chain, converted into a
// delivery note and that delivery note into an invoice through the document processing, all
// positions chosen; against the bare inserts of the very rows the conversions wrote (heads,
// positions, chain rows) through prepared statements, in the same run. Each round rolls back.
// Prints the medians of ten rounds, the split by step and the ratio (goal 3x).

#include "../editors/EditorBench.h"
#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbEmbeddedEngine.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/LocalTimeZone.h"
#include "../support/BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace ferolt::documents;
using namespace ferolt::processing;

namespace {

// Runs two document conversions in one transaction, rolls them back and compares their time with
// replaying the same rows as plain inserts. main first commits a test order and its chains; in a
// first round umwandeln() reads back what it wrote, and basis() inserts those rows again in each
// later round. The callback optionen() stands in for the options dialog and learns the target kind
// from the global g_auswahl, which must therefore be set before each conversion. Calls of
// zaehlen() around both sides give the pages and transactions used.
constexpr int AuftragsID = 900;
constexpr int Runden = 10;

db::FbConnection &verbindung(testsupport::DemoCompany &f) { return f.dm->IB_ConnectionMain; }

// Every position of the order its own chain, as a saved order has them.
void kettenAnlegen(db::FbConnection &c)
{
    // Both statements need the same transaction: the insert reads the chain numbers the update has
    // just set. Position 12 would get chain 500012, whose row names that position and its order
    // (type 1) as the start.
    db::FbTransaction t(&c);
    t.start();
    c.executeImmediate(QStringLiteral("update MOV_ORDERS_POSITIONS set INSTANCECHAIN_ID = ID + 500000 where ORDERID = %1").arg(AuftragsID), &t);
    c.executeImmediate(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, "
                                      "STARTING_INSTANCE_TYPE) select INSTANCECHAIN_ID, ID, ORDERID, 1 from MOV_ORDERS_POSITIONS "
                                      "where ORDERID = %1")
                           .arg(AuftragsID),
                       &t);
    // Chain numbers drawn later lie beyond 900,000, clear of those given above as long as position
    // IDs stay below 400,000.
    c.executeImmediate(QStringLiteral("set generator MOV_INSTANCECHAINS_PRIMARYKEY to 900000"), &t);
    // Committed, because the rounds roll back only their own transactions and each must find the
    // chains again.
    t.commit();
}

// Kinds other than 1 (order), 2 (delivery note) and 3 (invoice) set nothing. An existing document
// needs both flags, so with angelegt the function calls itself once more with false: kind 1 sets
// AuftragBereitsAngelegt and then Auftrag.
void flagge(TZuErzeugendeVorgaenge &z, TVorgangsArt art, bool angelegt)
{
    if (art == 1)
        (angelegt ? z.AuftragBereitsAngelegt : z.Auftrag) = true;
    else if (art == 2)
        (angelegt ? z.LieferscheinBereitsAngelegt : z.Lieferschein) = true;
    else if (art == 3)
        (angelegt ? z.RechnungBereitsAngelegt : z.Rechnung) = true;
    if (angelegt)
        flagge(z, art, false);
}

// What the options dialog answers: every position of the source, its whole amount, into the target.
struct Auswahl
{
    TVorgangsArt quelle = 0, ziel = 0;
};
// The callback has no state of its own, so umwandeln() leaves the target here before each
// conversion.
Auswahl g_auswahl;

// Reads in the conversion's own transaction, because the delivery note to be invoiced is not
// committed yet and no other transaction could see it. The answer goes back through the reference
// parameters.
std::uint8_t optionen(db::FbTransaction *t, std::int32_t quellID, TVorgangsArt quellArt, std::int32_t, TVorgangsArt &,
                      TZuErzeugendeVorgaenge &flaggen, TVorgangsEintraege &, TVorgangskettenPositionen &ketten, TUmwandlungsArt &art,
                      bool, bool)
{
    const DocumentKindTraits &traits = *VorgangsArtTraits(quellArt);
    // Cleared first, so nothing of an earlier answer remains. Converting the order then sets
    // AuftragBereitsAngelegt, Auftrag and Lieferschein.
    flaggen = TZuErzeugendeVorgaenge{};
    flagge(flaggen, quellArt, true);
    flagge(flaggen, g_auswahl.ziel, false);
    art = uaNurUmwandeln;
    ketten.clear();
    db::FbQuery q(t->connection(), t);
    // The loop reads the columns by position: 0 position, 1 chain, 2 amount, 3 amount as entered,
    // 4 document number. Table and column names come from the kind's traits, so one statement
    // serves orders and delivery notes alike.
    q.sql() << QStringLiteral("select p.ID, p.INSTANCECHAIN_ID, p.AMOUNT, p.INPUTAMOUNT, h.%1 from %2 p join %3 h on h.ID = p.%4 "
                              "where p.%4 = :ID order by p.POSID")
                   .arg(traits.VorgangsNummerFeldname, traits.VorgangsPositionsTabelle, traits.VorgangsKopfTabelle,
                        traits.VorgangsIDFeldname);
    q.param(QStringLiteral("ID")).setInteger(quellID);
    for (q.open(); !q.eof(); q.next()) {
        TVorgangskettenPosition k;
        InitialisiereVorgangskettenPosition(k);
        k.VorgangskettenID = q.fieldByIndex(1).asInteger();
        k.QuellVorgangsArt = quellArt;
        k.QuellVorgangsID = quellID;
        k.QuellVorgangsNummer = q.fieldByIndex(4).asString();
        k.QuellPositionsID = q.fieldByIndex(0).asInteger();
        k.ZielVorgangsArt = g_auswahl.ziel;
        k.VerarbeiteteAnzahl = q.fieldByIndex(2).asDouble();
        k.VerarbeiteteAnzahlEingegeben = q.fieldByIndex(3).asDouble();
        ketten << k;
    }
    return 0;
}

// The rows one conversion wrote, to insert them bare.
struct Zeilen
{
    QString tabelle;
    // Each row in werte holds its values in the order of spalten, and basis() binds them by that
    // position.
    QStringList spalten;
    QList<QVariantList> werte;
};

// Must run in the transaction that wrote the rows and before its rollback, as they are never
// committed.
Zeilen lesen(db::FbConnection &c, db::FbTransaction *t, const QString &tabelle, const QString &bedingung)
{
    Zeilen z{tabelle, editorbench::spalten(c, t, tabelle), {}};
    db::FbQuery q(&c, t);
    // The condition goes in as it stands, so callers can append an order by to it.
    q.sql() << QStringLiteral("select %1 from %2 where %3").arg(z.spalten.join(u','), tabelle, bedingung);
    for (q.open(); !q.eof(); q.next()) {
        QVariantList zeile;
        for (int i = 0; i < q.fieldCount(); ++i)
            zeile << q.fieldByIndex(i).value();
        z.werte << zeile;
    }
    return z;
}

struct Runde
{
    double lieferschein = 0, rechnung = 0; // ms
    QList<Zeilen> geschrieben;             // filled when asked
    // True only when both conversions returned 0 and each made exactly one document; an early
    // return leaves it false.
    bool ok = false;
};

Runde umwandeln(db::FbConnection &c, bool zeilenMerken)
{
    Runde r;
    db::FbTransaction t(&c);
    t.start();
    TVorgangsUmwandlung umwandlung;
    const TErstellteVorgangsListe keine;
    QElapsedTimer uhr;
    // The clock starts with the transaction already open and is read before the rollback, so
    // neither is counted. The query of the options callback is.
    uhr.start();
    g_auswahl = {1, 2};
    TUmwandlungsArt art = uaNurUmwandeln;
    TErstellteVorgangsListe erstellt;
    const int a = umwandlung.AuftragUmwandeln(&t, vvaVorgangUmwandeln, AuftragsID, art, erstellt, keine, false, false);
    r.lieferschein = uhr.nsecsElapsed() / 1e6;
    // Without a delivery note there is nothing to invoice, so the round ends here.
    if (a != 0 || erstellt.size() != 1) {
        std::fprintf(stderr, "order conversion: %d, %d documents\n", a, int(erstellt.size()));
        t.rollback();
        return r;
    }
    // Taken now, because erstellt is emptied below so that its size counts the invoice alone.
    const int lieferschein = erstellt.at(0).VorgangsID;
    uhr.restart();
    g_auswahl = {2, 3};
    erstellt.clear();
    const int b = umwandlung.LieferscheinUmwandeln(&t, vvaVorgangUmwandeln, lieferschein, art, erstellt, keine, false, false);
    r.rechnung = uhr.nsecsElapsed() / 1e6;
    r.ok = b == 0 && erstellt.size() == 1;
    if (!r.ok)
        std::fprintf(stderr, "delivery note conversion: %d, %d documents\n", b, int(erstellt.size()));
    if (r.ok && zeilenMerken) {
        const int rechnung = erstellt.at(0).VorgangsID;
        // basis() inserts in this order, so heads go in before their positions. The target type
        // separates the chain rows of delivery notes (2) from those of invoices (3), since the two
        // tables can use the same ID.
        r.geschrieben << lesen(c, &t, QStringLiteral("MOV_DELIVERIES"), QStringLiteral("ID = %1").arg(lieferschein))
                      << lesen(c, &t, QStringLiteral("MOV_DELIVERIES_POSITIONS"), QStringLiteral("DELIVERYID = %1 order by POSID").arg(lieferschein))
                      << lesen(c, &t, QStringLiteral("MOV_INSTANCECHAINS_POSITIONS"),
                               QStringLiteral("TARGET_INSTANCE_TYPE = 2 and TARGET_INSTANCE_ID = %1 order by ID").arg(lieferschein))
                      << lesen(c, &t, QStringLiteral("MOV_INVOICES"), QStringLiteral("ID = %1").arg(rechnung))
                      << lesen(c, &t, QStringLiteral("MOV_INVOICES_POSITIONS"), QStringLiteral("INVOICEID = %1 order by POSID").arg(rechnung))
                      << lesen(c, &t, QStringLiteral("MOV_INSTANCECHAINS_POSITIONS"),
                               QStringLiteral("TARGET_INSTANCE_TYPE = 3 and TARGET_INSTANCE_ID = %1 order by ID").arg(rechnung));
    }
    // Leaves the order unconverted for the next round. Numbers drawn from generators are not given
    // back, so IDs taken from them keep rising.
    t.rollback();
    return r;
}

// The same rows inserted by prepared statements, one per table, in one transaction; the
// triggers' process information put off to the end as a document's save does (amEnde) or not.
double basis(db::FbConnection &c, const QList<Zeilen> &zeilen, bool amEnde)
{
    // Unlike in umwandeln(), starting the transaction is timed here; the rollback is not.
    QElapsedTimer uhr;
    uhr.start();
    db::FbTransaction t(&c);
    t.start();
    // The variable belongs to this transaction, so it is set anew in each call and does not reach
    // a run with amEnde false.
    if (amEnde)
        c.executeImmediate(QStringLiteral("execute block as declare r integer; begin "
                                          "r = rdb$set_context('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1'); end"),
                           &t);
    for (const Zeilen &z : zeilen) {
        QStringList platz;
        // param() wants the names without the colon, which mid(1) removes below: :P3 becomes P3.
        for (int i = 0; i < z.spalten.size(); ++i)
            platz << QStringLiteral(":P%1").arg(i);
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("insert into %1 (%2) values (%3)").arg(z.tabelle, z.spalten.join(u','), platz.join(u','));
        // Prepared once per table and executed once per row, so the cost of parsing does not grow
        // with the rows.
        q.prepare();
        for (const QVariantList &zeile : z.werte) {
            for (int i = 0; i < zeile.size(); ++i)
                q.param(platz.at(i).mid(1)).setValue(zeile.at(i));
            q.execute();
        }
    }
    // The postponed work runs before the clock is read, so its cost is moved, not left out.
    if (amEnde)
        c.executeImmediate(QStringLiteral("execute procedure SP_PROCESS_INFO_LATER_RUN"), &t);
    const double ms = uhr.nsecsElapsed() / 1e6;
    // Takes the rows out again, so the next call can insert the same IDs without a key conflict.
    t.rollback();
    return ms;
}

// Pages the connection wrote and transactions started since the database was opened, and the
// connection's page cache, read in a transaction of their own (the monitoring tables hold still
// within one).
struct Zaehler
{
    double seiten = 0, transaktionen = 0, cache = 0;
};

Zaehler zaehlen(db::FbConnection &c)
{
    db::FbTransaction t(&c);
    t.start();
    db::FbQuery q(&c, &t);
    // The page writes are those of this connection alone, but the next transaction number belongs
    // to the whole database, so transactions of other connections would count too.
    q.sql() << QStringLiteral("select i.MON$PAGE_WRITES, d.MON$NEXT_TRANSACTION, d.MON$PAGE_BUFFERS from MON$DATABASE d "
                              "cross join MON$ATTACHMENTS a join MON$IO_STATS i on i.MON$STAT_ID = a.MON$STAT_ID "
                              "where a.MON$ATTACHMENT_ID = current_connection");
    q.open();
    const Zaehler z{q.fieldByIndex(0).asDouble(), q.fieldByIndex(1).asDouble(), q.fieldByIndex(2).asDouble()};
    t.commit();
    return z;
}

using ferolt::bench::median;

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts: its own engine mode (one page cache per attachment), the time zone.
    QTemporaryDir engine;
    // Chosen before the demo company opens its database. An empty result does not stop the run and
    // is only noted beside the cache size at the end.
    const bool programmModus = !db::useSharedEmbeddedEngine(engine.path()).isEmpty();
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    testsupport::DemoCompany firma;
    // Exit code 1 stands for a failed set-up, 2 for a failed conversion.
    if (!firma.created()) {
        std::fprintf(stderr, "demo company not made\n");
        return 1;
    }
    installProcessingServices();
    ferolt::contacts::installDocumentContactServices();
    ferolt::lookups::loadSessionData(*Global());
    setConversionOptionsDialog(optionen);

    editorbench::Art a;
    a.kind = 1;
    const DocumentKindTraits &traits = *VorgangsArtTraits(a.kind);
    a.nummer = QStringLiteral("AU-90000");
    a.kopf = traits.VorgangsKopfTabelle;
    a.positionen = traits.VorgangsPositionsTabelle;
    a.kopfID = traits.VorgangsIDFeldname;
    a.nummerFeld = traits.VorgangsNummerFeldname;
    // No ID is handed over here, so AuftragsID has to match the one this call gives the order.
    editorbench::dokumentAnlegen(verbindung(firma), a);
    kettenAnlegen(verbindung(firma));

    // One round of each first: caches and prepared statements; the rows for the baseline.
    const Runde erste = umwandeln(verbindung(firma), true);
    if (!erste.ok)
        return 2;
    // Head tables do not end in _POSITIONS and the chain rows' table starts with MOV_INSTANCE, so
    // both add 0. With each position carried over one for one, 300 + 300 give 600.
    int positionen = 0;
    for (const Zeilen &z : erste.geschrieben)
        positionen += z.tabelle.endsWith(QLatin1String("_POSITIONS")) && !z.tabelle.startsWith(QLatin1String("MOV_INSTANCE")) ? z.werte.size() : 0;
    basis(verbindung(firma), erste.geschrieben, true);

    std::vector<double> lieferschein, rechnung, gesamt, bare, sofort, seiten, seitenBasis, transaktionen;
    bool ok = true;
    for (int i = 0; i < Runden; ++i) {
        const Zaehler vorher = zaehlen(verbindung(firma));
        const Runde r = umwandeln(verbindung(firma), false);
        // Each counting starts a transaction too. If the first counting is number 101, the round
        // 102 and this counting 103, the difference is 2; less 1 it leaves the round's own.
        const Zaehler nachher = zaehlen(verbindung(firma));
        seiten.push_back(nachher.seiten - vorher.seiten);
        // The counting's own transaction left out.
        transaktionen.push_back(nachher.transaktionen - vorher.transaktionen - 1);
        // A failed round still enters the medians; this flag shows it in the last printed line and
        // in the exit code.
        ok = ok && r.ok;
        lieferschein.push_back(r.lieferschein);
        rechnung.push_back(r.rechnung);
        gesamt.push_back(r.lieferschein + r.rechnung);
        // Counted afresh instead of reusing nachher, so both page differences include the end of
        // one counting transaction.
        const Zaehler basisVorher = zaehlen(verbindung(firma));
        bare.push_back(basis(verbindung(firma), erste.geschrieben, true));
        seitenBasis.push_back(zaehlen(verbindung(firma)).seiten - basisVorher.seiten);
        // Run after the page count, so its writes are in neither figure.
        sofort.push_back(basis(verbindung(firma), erste.geschrieben, false));
    }
    // The total is the median of the sums, so it need not equal the medians of the two steps added
    // up.
    const double g = median(gesamt), b = median(bare);
    std::printf("Order -> delivery note -> invoice, 300 positions, medians of %d rounds (ms)\n", Runden);
    std::printf("  positions written (delivery note + invoice)  %8d\n", positionen);
    std::printf("  order -> delivery note                       %8.2f\n", median(lieferschein));
    std::printf("  delivery note -> invoice                     %8.2f\n", median(rechnung));
    std::printf("  conversions total                            %8.2f\n", g);
    std::printf("  bare inserts of the same rows                %8.2f\n", b);
    std::printf("  (the same, process information per row       %8.2f)\n", median(sofort));
    std::printf("  pages written per round: conversions / bare  %8.0f / %.0f\n", median(seiten), median(seitenBasis));
    std::printf("  transactions started per round (conversions) %8.0f\n", median(transaktionen));
    std::printf("  page cache of the connection (pages)         %8.0f%s\n", zaehlen(verbindung(firma)).cache,
                programmModus ? "" : " (engine as installed, not the program's mode)");
    // 240 ms against 100 ms prints 2.40x; a baseline of 0 prints 0.00x instead of dividing by it.
    // The goal is only printed, and missing it does not change the exit code.
    std::printf("  ratio                                        %8.2fx (goal <= 3x)\n", b > 0 ? g / b : 0.0);
    std::printf("  every round converted                        %s\n", ok ? "yes" : "NO");
    return ok ? 0 : 2;
}
