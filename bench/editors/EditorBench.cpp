/*
 * Times how long a stored document takes to open, change and save, and sets that against plain SQL
 * on the same rows. laufen fills in the kind's table names, creates the demo company and has
 * dokumentAnlegen store one copy; each round then runs editorRunde, modulRunde and basisRunde on
 * that copy. They share one connection and one document, so each has to commit and let go before
 * the next begins. Row and page figures come from Firebird's monitoring tables as running totals,
 * so a result is the difference of two readings.
 */
#include "EditorBench.h"

#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "../support/BenchMedian.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace editorbench {

// The stored (not computed) columns of a table.
QStringList spalten(db::FbConnection &c, db::FbTransaction *t, const QString &tabelle)
{
    db::FbQuery q(&c, t);
    // Computed columns are left out because the list also serves as the target list of an insert,
    // where Firebird refuses them. The trim removes the blank padding of system names, which would
    // otherwise break the lookups by name in dokumentAnlegen.
    q.sql() << QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                              "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = :T and f.RDB$COMPUTED_BLR is null order by r.RDB$FIELD_POSITION");
    q.param(QStringLiteral("T")).setString(tabelle);
    QStringList s;
    for (q.open(); !q.eof(); q.next())
        s << q.fieldByIndex(0).asString();
    return s;
}

namespace {

// Both the number of positions stored and the row count at which editorRunde takes the grid as
// filled, so the two cannot drift apart.
constexpr int Positionen = 300;
// Measured rounds, numbered from 1. Round 0 is the warm-up, and the page rounds continue at 11.
constexpr int Runden = 10;
constexpr int KopieID = 900;

db::FbConnection &verbindung(testsupport::DemoCompany &f) { return f.dm->IB_ConnectionMain; }

// First column of the first row, or 0 when the select returns no row. The text is run as it
// stands, so callers put their values into it beforehand.
qint64 einWert64(db::FbConnection &c, db::FbTransaction *t, const QString &select)
{
    db::FbQuery q(&c, t);
    q.sql() << select;
    q.open();
    return q.eof() ? 0 : q.fieldByIndex(0).asInt64();
}

// Narrows to int, which suits IDs and counts here; generator values are read through einWert64.
int einWert(db::FbConnection &c, db::FbTransaction *t, const QString &select) { return int(einWert64(c, t, select)); }

} // namespace

// Copies rows inside the database with "insert ... select" from the same table: the column list
// names the targets, and the select list is the same list with some names replaced by literals.
// Columns not replaced carry over unchanged, whatever the table holds. The table and column names
// in a must be filled first, and the kind needs at least one demo document with positions.
// Everything is committed together at the end.
void dokumentAnlegen(db::FbConnection &c, const Art &a)
{
    db::FbTransaction t(&c);
    t.start();
    // The head ID with the most positions; on a tie the lower ID wins, so every run copies the
    // same document.
    const int quelle = einWert(c, &t, QStringLiteral("select first 1 %1 from %2 group by %1 order by count(*) desc, %1").arg(a.kopfID, a.positionen));
    QStringList k = spalten(c, &t, a.kopf);
    // Starts as the plain column names, then single entries become values. With columns ID, X and
    // the number column, the select list turns into 900,X,'RE-90000'.
    QStringList kWerte = k;
    kWerte.replace(k.indexOf(QStringLiteral("ID")), QString::number(KopieID));
    kWerte.replace(k.indexOf(a.nummerFeld), QStringLiteral("'%1'").arg(a.nummer));
    // Not every head table has to have this column: indexOf gives -1 when it is missing and the
    // replacement is skipped. Where it exists, the copy starts with 0 whatever the source row
    // held.
    const int gesperrt = k.indexOf(QStringLiteral("LOCKED"));
    if (gesperrt >= 0)
        kWerte.replace(gesperrt, QStringLiteral("0"));
    c.executeImmediate(QStringLiteral("insert into %1 (%2) select %3 from %1 where ID = %4").arg(a.kopf, k.join(u','), kWerte.join(u',')).arg(quelle), &t);

    const QStringList p = spalten(c, &t, a.positionen);
    const int n = einWert(c, &t, QStringLiteral("select count(*) from %1 where %2 = %3").arg(a.positionen, a.kopfID).arg(quelle));
    // The source IDs are collected before the inserts, because those add rows to the very table
    // this query reads.
    QList<int> quellPositionen;
    {
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select ID from %1 where %2 = %3 order by POSID").arg(a.positionen, a.kopfID).arg(quelle);
        for (q.open(); !q.eof(); q.next())
            quellPositionen << q.fieldByIndex(0).asInteger();
    }
    Q_ASSERT(n == quellPositionen.size());
    // Copies take start + 1 to start + 300. With a highest ID of 50, start is 51 and the new rows
    // get 52 to 351.
    const int start = einWert(c, &t, QStringLiteral("select max(ID) from %1").arg(a.positionen)) + 1;
    // Source positions are used in turn until 300 exist. With 3 of them, i = 1 and i = 4 both copy
    // index 0, and i = 300 copies index 299 % 3 = 2.
    for (int i = 1; i <= Positionen; ++i) {
        QStringList w = p;
        w.replace(p.indexOf(QStringLiteral("ID")), QString::number(start + i));
        w.replace(p.indexOf(a.kopfID), QString::number(KopieID));
        w.replace(p.indexOf(QStringLiteral("POSID")), QString::number(i));
        // Quoted as text, unlike the numeric POSID above, though both carry the same running
        // number.
        w.replace(p.indexOf(QStringLiteral("POSNO")), QStringLiteral("'%1'").arg(i));
        c.executeImmediate(QStringLiteral("insert into %1 (%2) select %3 from %1 where ID = %4")
                               .arg(a.positionen, p.join(u','), w.join(u','))
                               .arg(quellPositionen.at((i - 1) % quellPositionen.size())),
                           &t);
    }
    // Two lines of description in every position.
    db::FbQuery q(&c, &t);
    // The description goes in as a parameter because it is formatted rich text in bytes, not
    // something to splice into the statement. One query object serves all 300 rows; only the two
    // values change.
    q.sql() << QStringLiteral("update %1 set PRODUCT_DESCRIPTION_L01 = :T where ID = :ID").arg(a.positionen);
    for (int i = 1; i <= Positionen; ++i) {
        q.param(QStringLiteral("T")).setBytes(
            ferolt::richtext::fromPlainText(QStringLiteral("Erste Zeile der Beschreibung %1\nZweite Zeile der Beschreibung").arg(i)));
        q.param(QStringLiteral("ID")).setInteger(start + i);
        q.execute();
    }
    // Rows the editor adds get IDs above the copies.
    const ferolt::documents::DocumentKindTraits &traits = *ferolt::documents::VorgangsArtTraits(a.kind);
    // Continuing the example with start 51, the position generator is set to 1351, well above the
    // last copy at 351. The head generator goes to 1900, above the copy's 900.
    c.executeImmediate(QStringLiteral("set generator %1 to %2").arg(traits.PositionsGenerator).arg(start + Positionen + 1000), &t);
    c.executeImmediate(QStringLiteral("set generator %1 to %2").arg(traits.KopfGenerator).arg(KopieID + 1000), &t);
    t.commit();
}

namespace {

// The rows of the table this attachment has updated so far.
qint64 aktualisierteZeilen(db::FbConnection &c, const QString &tabelle)
{
    // Firebird freezes the monitoring tables at their first read in a transaction, so each reading
    // needs a fresh one; a reused transaction would return the old numbers.
    db::FbTransaction t(&c);
    t.start();
    db::FbQuery q(&c, &t);
    // The sum always yields one row, and coalesce turns "table not touched yet" into 0, so no
    // end-of-data check is needed. The figure grows over the life of the attachment; callers
    // subtract an earlier reading.
    q.sql() << QStringLiteral("select coalesce(sum(r.MON$RECORD_UPDATES), 0) from MON$TABLE_STATS s join MON$RECORD_STATS r on "
                              "r.MON$STAT_ID = s.MON$RECORD_STAT_ID join MON$ATTACHMENTS a on a.MON$STAT_ID = s.MON$STAT_ID where "
                              "s.MON$STAT_GROUP = 1 and a.MON$ATTACHMENT_ID = current_connection and s.MON$TABLE_NAME = :T");
    q.param(QStringLiteral("T")).setString(tabelle);
    q.open();
    const qint64 n = q.fieldByIndex(0).asInt64();
    q.close();
    t.rollback();
    return n;
}

// Phases of one editor round, in the order they happen. ok tells whether the round got as far as a
// filled grid and a non-negative result.
struct Zeiten
{
    double oeffnen = 0, grid = 0, aendern = 0, speichern = 0; // ms
    qint64 positionenGeschrieben = 0;
    bool ok = false;
};

// Row count of the fullest grid in the dialog, 0 if it has none. Taking the maximum avoids having
// to know which of several grids shows the positions.
int rowsOf(QDialog *d)
{
    int n = 0;
    for (grid::GridView *g : d->findChildren<grid::GridView *>())
        n = std::max(n, g->rowCount());
    return n;
}

// The edit entry runs the window modally and returns after it closes, so the round is driven from
// inside: a timer set up beforehand fires in the window's own event loop, waits for the rows,
// makes the change and clicks the buttons.
Zeiten editorRunde(testsupport::DemoCompany &f, const Art &a, int runde)
{
    Zeiten z;
    const qint64 vorher = aktualisierteZeilen(verbindung(f), a.positionen);
    QElapsedTimer uhr;
    qint64 gezeigt = 0, gefuellt = 0, geaendert = 0, geklickt = 0;
    QTimer warten;
    // An interval of 0 fires whenever the event loop has worked off its pending events, so the
    // window is looked at as often as possible without holding up its loading.
    warten.setInterval(0);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        // Gives null while no modal window is open or while another kind of dialog is in front;
        // the next timer pass then looks again.
        auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        // Zero doubles as "not seen yet", so only the first sighting is recorded while later
        // passes wait for the rows.
        if (!gezeigt)
            gezeigt = uhr.nsecsElapsed();
        if (rowsOf(w) < Positionen)
            return;
        // Stopped before the change is scheduled, otherwise a further pass would schedule the
        // change and the save a second time.
        warten.stop();
        gefuellt = uhr.nsecsElapsed();
        // Runs in an event pass of its own, after the timer's handler has returned, and is dropped
        // if the window is destroyed first. The window pointer is captured by value because it is
        // local to the outer handler; the times live in editorRunde, which is still waiting for
        // the window.
        QTimer::singleShot(0, w, [&, w] {
            ferolt::processing::DocumentEditingModule *m = w->modulVonTab(0);
            db::DataSet *p = m ? m->PositionsDaten() : nullptr;
            if (p) {
                p->first();
                p->edit();
                // The amount depends on the round so that the save has something to write: round 3
                // enters 13 where round 2 left 12.
                p->field(QStringLiteral("INPUTAMOUNT")).setDouble(10 + runde);
                p->field(QStringLiteral("AMOUNT")).setDouble(10 + runde);
                p->post();
            }
            geaendert = uhr.nsecsElapsed();
            geklickt = geaendert;
            w->ButtonSpeichern->click();
            // A window still visible after the save is closed through its cancel button, as the
            // modal call below would not return otherwise.
            if (w->isVisible())
                w->ButtonAbbrechen->click();
        });
    });
    warten.start();
    uhr.start();
    // Blocks until the window is closed. No transaction is passed in, and the list holds just the
    // one copied document.
    const int ergebnis = a.bearbeiten(nullptr, {{KopieID, false}}, false, {});
    const qint64 ende = uhr.nsecsElapsed();
    if (gefuellt == 0)
        std::fprintf(stderr, "round %d: result %d, shown %d\n", runde, ergebnis, gezeigt > 0);
    warten.stop();
    // Needs both a non-negative result and a grid that reached all rows; a window that opened but
    // never filled does not count.
    z.ok = ergebnis >= 0 && gefuellt > 0;
    // Nanoseconds to milliseconds: 2,500,000 ns become 2.5. The clock started just before the edit
    // entry, so this first phase includes building the window.
    z.oeffnen = gezeigt / 1e6;
    z.grid = (gefuellt - gezeigt) / 1e6;
    z.aendern = (geaendert - gefuellt) / 1e6;
    // Runs from the click until the edit entry has returned, so closing the window is part of it.
    z.speichern = (ende - geklickt) / 1e6;
    // Read after the clock was stopped, so the monitoring query costs no measured time. It counts
    // row updates, not distinct rows: one row updated twice counts as 2.
    z.positionenGeschrieben = aktualisierteZeilen(verbindung(f), a.positionen) - vorher;
    return z;
}

// The same document through the kind's editing module alone, in a host widget of its own: the
// reads up to the frame's creation (the frame's first child event), the frame, its first show,
// the same change, the module's save and the commit.
struct ModulZeiten
{
    double daten = 0, frame = 0, zeigen = 0, speichern = 0, commit = 0; // ms
};

// Notes when the watched widget gets its first child. uhr has to be set and running before that
// happens.
class KindZeit : public QObject
{
public:
    QElapsedTimer *uhr = nullptr;
    qint64 erstes = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Later children leave the first time untouched. The event itself is passed on, so
        // watching does not change how the host behaves.
        if (e->type() == QEvent::ChildAdded && !erstes)
            erstes = uhr->nsecsElapsed();
        return QObject::eventFilter(o, e);
    }
};

// schritt, when given, is called between the steps, outside the timed parts: "open", "opened",
// "typed", "saved", "committed", "release", "released".
using Schritt = std::function<void(const char *)>;

// Works without the window, with a transaction owned by this function, so that the module's save
// and the commit can be timed apart. Restarting the clock after each callback keeps the callback's
// own work out of the figures.
ModulZeiten modulRunde(testsupport::DemoCompany &f, const Art &a, int runde, const Schritt &schritt = {})
{
    const auto melden = [&](const char *name) {
        if (schritt)
            schritt(name);
    };
    ModulZeiten z;
    db::FbTransaction t(&verbindung(f));
    t.start();
    QWidget host;
    QElapsedTimer uhr;
    KindZeit kind;
    kind.uhr = &uhr;
    // Installed before the module is opened, since the frame's creation inside Bearbeiten is the
    // moment to catch.
    host.installEventFilter(&kind);
    std::unique_ptr<ferolt::processing::DocumentEditingModule> m = ferolt::processing::createDocumentEditingModule(a.kind);
    ferolt::processing::BearbeitenOptionen o;
    o.Transaktion = &t;
    o.ListenIndex = 0;
    o.BearbeitungsID = KopieID;
    o.EingebettetIn = &host;
    o.EindeutigeNummer = 1;
    melden("open");
    uhr.start();
    m->Bearbeiten(o);
    const qint64 gebaut = uhr.nsecsElapsed();
    host.resize(1400, 900);
    host.show();
    // show() leaves layout and painting to the event loop; handling those events here brings them
    // into the time of the first show.
    QApplication::processEvents();
    const qint64 gezeigt = uhr.nsecsElapsed();
    // If the first child came at 40 ms and Bearbeiten returned at 65 ms, the reads get 40 and the
    // frame 25. Without any child event the whole time counts as reads and the frame gets 0.
    const qint64 frameStart = kind.erstes ? kind.erstes : gebaut;
    z.daten = frameStart / 1e6;
    z.frame = (gebaut - frameStart) / 1e6;
    z.zeigen = (gezeigt - gebaut) / 1e6;
    melden("opened");
    if (db::DataSet *p = m->PositionsDaten()) {
        p->first();
        p->edit();
        p->field(QStringLiteral("INPUTAMOUNT")).setDouble(10 + runde);
        p->field(QStringLiteral("AMOUNT")).setDouble(10 + runde);
        p->post();
    }
    melden("typed");
    uhr.restart();
    m->Speichern(false);
    z.speichern = uhr.nsecsElapsed() / 1e6;
    melden("saved");
    uhr.restart();
    t.commit();
    z.commit = uhr.nsecsElapsed() / 1e6;
    melden("committed");
    // Let go as the editor's registry does: handlers off, data closed, the lock row gone.
    if (ferolt::processing::DocumentEditingFrame *fr = m->Frame()) {
        fr->GridViewEreignisseWechseln(false);
        fr->DataSourceZuweisungenEntfernen();
    }
    m->KopfDaten()->close();
    if (m->PositionsDaten())
        m->PositionsDaten()->close();
    // A reading point separate from "committed", so that closing the data sets is not charged to
    // the lock release.
    melden("release");
    f.dm->LoescheSperrDatensatz(a.kopf, KopieID);
    melden("released");
    // As the editor's registry lets a document go: the kind's next open gets the frame back.
    m->FrameAufbewahren();
    return z;
}

struct Basis
{
    double lesen = 0, schreiben = 0; // ms
};

// Every value of every row, as a reader that shows them would touch them.
qint64 anfassen(db::FbQuery &q)
{
    // Counts the values that are valid. The count itself matters little; what matters is that
    // value() is called for every field, so fetching and converting them falls into the read time.
    qint64 n = 0;
    for (q.open(); !q.eof(); q.next())
        for (int i = 0; i < q.fieldCount(); ++i)
            n += q.fieldByIndex(i).value().isValid();
    return n;
}

// The save's history entry, written by the history's own writer: one insert of the row.
void historienZeile(db::FbTransaction &t, const Art &a)
{
    // Uses the caller's transaction, so the entry becomes permanent with the caller's commit and
    // adds none of its own.
    ferolt::processing::TVorgangshistorieEintrag e;
    e.VorgangsArt = a.kind;
    e.VorgangsID = KopieID;
    e.VorgangsNummer = a.nummer;
    e.EintragsTyp = etvhSpeicherung;
    ferolt::processing::VorgangshistorieEintragSchreiben(e, &t);
}

// The yardstick for both ratios: the reads and writes a save cannot do without, through the same
// database layer but without module or window. Starting the transaction and preparing the
// statements are inside the times. mitHistorie adds the history entry before the commit.
Basis basisRunde(testsupport::DemoCompany &f, const Art &a, int runde, bool mitHistorie = false)
{
    db::FbConnection &c = verbindung(f);
    Basis b;
    QElapsedTimer uhr;
    uhr.start();
    db::FbTransaction t(&c);
    t.start();
    QStringList lesungen{
        QStringLiteral("select * from %1 where ID = :ID").arg(a.kopf),
        QStringLiteral("select * from %1 where %2 = :ID order by POSID").arg(a.positionen, a.kopfID),
        // The lookups: the products, units and VAT codes of the positions, the contact, the conditions.
        QStringLiteral("select * from BAS_PRODUCTS where ID in (select PRODUCTID from %1 where %2 = :ID)").arg(a.positionen, a.kopfID),
        QStringLiteral("select * from BAS_CONTACTS where ID = (select CONTACTID from %1 where ID = :ID)").arg(a.kopf),
        QStringLiteral("select * from SUP_PRODUCT_ENTITIES"),
        QStringLiteral("select * from SUP_VATCODES"),
        QStringLiteral("select * from SUP_PAYMENT_CONDITIONS"),
        QStringLiteral("select * from SUP_DELIVERY_CONDITIONS"),
    };
    lesungen += a.weitereLesungen;
    qint64 n = 0;
    for (const QString &s : std::as_const(lesungen)) {
        db::FbQuery q(&c, &t);
        q.sql() << s;
        // The general lookup tables are read whole and have no :ID, so the parameter is set just
        // where the text contains it.
        if (s.contains(QLatin1String(":ID")))
            q.param(QStringLiteral("ID")).setInteger(KopieID);
        n += anfassen(q);
    }
    b.lesen = uhr.nsecsElapsed() / 1e6;
    uhr.restart();
    // Finds the position with the lowest POSID. This small select lies after the restart and so
    // belongs to the write time.
    const int erste = einWert(c, &t, QStringLiteral("select first 1 ID from %1 where %2 = %3 order by POSID").arg(a.positionen, a.kopfID).arg(KopieID));
    {
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("update %1 set INPUTAMOUNT = :M, AMOUNT = :M where ID = :ID").arg(a.positionen);
        q.param(QStringLiteral("M")).setDouble(10 + runde);
        q.param(QStringLiteral("ID")).setInteger(erste);
        q.execute();
    }
    {
        db::FbQuery q(&c, &t);
        // Adding 0 makes the database write the head row while its total stays the same, so rounds
        // can be repeated without the document drifting.
        q.sql() << QStringLiteral("update %1 set TOTALNET_LC = TOTALNET_LC + :D where ID = :ID").arg(a.kopf);
        q.param(QStringLiteral("D")).setDouble(0);
        q.param(QStringLiteral("ID")).setInteger(KopieID);
        q.execute();
    }
    if (mitHistorie)
        historienZeile(t, a);
    t.commit();
    b.schreiben = uhr.nsecsElapsed() / 1e6;
    Q_UNUSED(n);
    return b;
}

// What the attachment has done so far: its page counters, per table the rows it wrote, and the
// values of the generators.
struct Stand
{
    qint64 geschrieben = 0, markiert = 0;
    // unterschied labels the three numbers by their place in the list, so stand must fill them in
    // this order.
    QMap<QString, QList<qint64>> tabellen; // inserted, updated, deleted
    QMap<QString, qint64> generatoren;
};

// Takes a snapshot of the running totals in a transaction of its own, which also makes the
// monitoring tables show current figures. It can be called while another transaction on the
// connection is open, as seitenRunde does between the steps of a save.
Stand stand(db::FbConnection &c)
{
    Stand s;
    db::TransactionOptions o;
    o.readOnly = true;
    db::FbTransaction t(&c, o);
    t.start();
    {
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select i.MON$PAGE_WRITES, i.MON$PAGE_MARKS from MON$IO_STATS i join MON$ATTACHMENTS a on "
                                  "a.MON$STAT_ID = i.MON$STAT_ID where a.MON$ATTACHMENT_ID = current_connection");
        q.open();
        s.geschrieben = q.fieldByIndex(0).asInt64();
        s.markiert = q.fieldByIndex(1).asInt64();
    }
    {
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select trim(s.MON$TABLE_NAME), r.MON$RECORD_INSERTS, r.MON$RECORD_UPDATES, r.MON$RECORD_DELETES "
                                  "from MON$TABLE_STATS s join MON$RECORD_STATS r on r.MON$STAT_ID = s.MON$RECORD_STAT_ID join "
                                  "MON$ATTACHMENTS a on a.MON$STAT_ID = s.MON$STAT_ID where s.MON$STAT_GROUP = 1 and "
                                  "a.MON$ATTACHMENT_ID = current_connection");
        for (q.open(); !q.eof(); q.next())
            s.tabellen.insert(q.fieldByIndex(0).asString(),
                              {q.fieldByIndex(1).asInt64(), q.fieldByIndex(2).asInt64(), q.fieldByIndex(3).asInt64()});
    }
    // Names are gathered first, then each generator gets its own select, because its name has to
    // stand in the statement text and cannot be a parameter.
    QStringList namen;
    {
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
        for (q.open(); !q.eof(); q.next())
            namen << q.fieldByIndex(0).asString();
    }
    for (const QString &n : std::as_const(namen))
        s.generatoren.insert(n, einWert64(c, &t, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(n)));
    t.rollback();
    return s;
}

// Prints one line with what happened between two snapshots, leaving out whatever stayed the same.
void unterschied(const char *schritt, const Stand &vorher, const Stand &nachher)
{
    std::printf("  %-32s pages written %3lld, marked %3lld;", schritt, nachher.geschrieben - vorher.geschrieben,
                nachher.markiert - vorher.markiert);
    for (auto i = nachher.tabellen.cbegin(); i != nachher.tabellen.cend(); ++i) {
        // System and monitoring tables are skipped, which also keeps the snapshots' own reading
        // out of the list.
        if (i.key().startsWith(QLatin1String("MON$")) || i.key().startsWith(QLatin1String("RDB$")))
            continue;
        // A table first touched between the snapshots is missing from the earlier one and counts
        // from zero. From {2, 5, 0} to {3, 5, 0} the line shows "ins 1".
        const QList<qint64> a = vorher.tabellen.value(i.key(), {0, 0, 0});
        QStringList d;
        const char *art[] = {"ins", "upd", "del"};
        for (int k = 0; k < 3; ++k)
            if (const qint64 n = i.value().at(k) - a.at(k))
                d << QStringLiteral("%1 %2").arg(QLatin1String(art[k])).arg(n);
        if (!d.isEmpty())
            std::printf(" %s(%s)", qPrintable(i.key()), qPrintable(d.join(u' ')));
    }
    for (auto i = nachher.generatoren.cbegin(); i != nachher.generatoren.cend(); ++i)
        if (const qint64 n = i.value() - vorher.generatoren.value(i.key(), i.value()))
            std::printf(" gen %s(+%lld)", qPrintable(i.key()), static_cast<long long>(n));
    std::printf("\n");
}

// FEROLT_BENCH_PAGES=1: the pages each step of one save writes and the rows and generators behind
// them (the open, the amount typed, the module's save, the document's commit, the lock release),
// against the bare write. The counters' own read-only transactions add pages: the start of each
// writes the database header, its end leaves the TIP page to the next commit. Writes to the
// temporary file of the deferred process information's table are counted too (not forced). Which
// pages they are: strace -y -e pwrite64 (the page type is the first byte of the 8 KB written).
void seitenRunde(testsupport::DemoCompany &f, const Art &a, int runde)
{
    db::FbConnection &c = verbindung(f);
    QMap<QString, Stand> nach;
    // Each step name stores one snapshot, and the lines below pair two of them. The names must
    // match those modulRunde reports: with operator[] a misspelt one would yield an empty snapshot
    // instead of an error.
    modulRunde(f, a, runde, [&](const char *name) {
        nach.insert(QLatin1String(name), stand(c));
        // A mark between the steps for a trace of the writes (strace -e pwrite64,write).
        std::fprintf(stderr, "step %s\n", name);
    });
    std::printf("%s, pages of one save (round %d)\n", qPrintable(a.name), runde);
    unterschied("open (lock row, reads)", nach[QStringLiteral("open")], nach[QStringLiteral("opened")]);
    unterschied("amount typed (row posted)", nach[QStringLiteral("opened")], nach[QStringLiteral("typed")]);
    unterschied("module save", nach[QStringLiteral("typed")], nach[QStringLiteral("saved")]);
    unterschied("document commit", nach[QStringLiteral("saved")], nach[QStringLiteral("committed")]);
    unterschied("lock release", nach[QStringLiteral("release")], nach[QStringLiteral("released")]);
    const Stand vorBasis = stand(c);
    basisRunde(f, a, runde);
    unterschied("bare write and its commit", vorBasis, stand(c));
    if (a.historie) {
        const Stand vorHistorie = stand(c);
        basisRunde(f, a, runde, true);
        unterschied("same with the history entry", vorHistorie, stand(c));
    }
}

using ferolt::bench::median;

} // namespace

// The order of the setup matters: table names, platform, application, demo company, then services
// and the kind's parts, session data, and last the document. Returns 0 when every measured round
// succeeded, 2 when one did not, and 1 when the demo company could not be created. The goals are
// printed but do not affect the exit code.
int laufen(int argc, char **argv, const Art &art, const std::function<void()> &registrieren)
{
    // A working copy, because the table and column names are filled in from the kind's traits
    // while the caller's object stays const.
    Art a = art;
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.kind);
    a.kopf = t.VorgangsKopfTabelle;
    a.positionen = t.VorgangsPositionsTabelle;
    a.kopfID = t.VorgangsIDFeldname;
    a.nummerFeld = t.VorgangsNummerFeldname;
    // Qt picks its platform plugin when the application object is constructed, so this must be set
    // before; the windows then need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    // Declared after the application object, so it is destroyed before it.
    testsupport::DemoCompany firma;
    if (!firma.created()) {
        std::fprintf(stderr, "demo company not made\n");
        return 1;
    }
    ferolt::processing::installProcessingServices();
    registrieren();
    ferolt::lookups::loadSessionData(*Global());
    // Answers every question for a right with yes, so the grids' actions do not depend on the
    // rights of a user.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    dokumentAnlegen(verbindung(firma), a);

    // One round of each first: caches, prepared statements, the window's first layout.
    editorRunde(firma, a, 0);
    basisRunde(firma, a, 0);
    if (a.historie)
        basisRunde(firma, a, 0, true);

    modulRunde(firma, a, 0);
    std::vector<double> mDaten, mFrame, mZeigen, mSpeichern, mCommit;
    std::vector<double> oeffnen, grid, aendern, speichern, editorLesen, lesen, schreiben, schreibenHistorie;
    qint64 geschrieben = 0;
    bool ok = true;
    // The three measurements alternate within each round instead of running in blocks, so a
    // machine that slows down during the run affects all of them alike.
    for (int r = 1; r <= Runden; ++r) {
        const Zeiten z = editorRunde(firma, a, r);
        // Once a round fails this stays false, whatever the later rounds do.
        ok = ok && z.ok;
        geschrieben = std::max(geschrieben, z.positionenGeschrieben);
        oeffnen.push_back(z.oeffnen);
        grid.push_back(z.grid);
        aendern.push_back(z.aendern);
        speichern.push_back(z.speichern);
        // Summed per round, because a median of sums is not the sum of medians: opens of 1, 2, 9
        // with grids of 9, 1, 2 give totals 10, 3, 11 and a median of 10, while the separate
        // medians add up to 4.
        editorLesen.push_back(z.oeffnen + z.grid);
        const ModulZeiten mz = modulRunde(firma, a, r);
        mDaten.push_back(mz.daten);
        mFrame.push_back(mz.frame);
        mZeigen.push_back(mz.zeigen);
        mSpeichern.push_back(mz.speichern);
        mCommit.push_back(mz.commit);
        const Basis b = basisRunde(firma, a, r);
        lesen.push_back(b.lesen);
        schreiben.push_back(b.schreiben);
        if (a.historie)
            schreibenHistorie.push_back(basisRunde(firma, a, r, true).schreiben);
    }
    // Unset, 0 or not a number all mean the normal output. The timed rounds have run by now and
    // serve as warm-up; the page rounds use 11 to 13, so their amounts differ from those stored
    // before.
    if (qEnvironmentVariableIntValue("FEROLT_BENCH_PAGES")) {
        for (int r = 1; r <= 3; ++r)
            seitenRunde(firma, a, Runden + r);
        return ok ? 0 : 2;
    }
    const double offen = median(editorLesen), basisLesen = median(lesen), save = median(speichern), basisSchreiben = median(schreiben);
    std::printf("%s, %d positions, medians of %d rounds (ms)\n", qPrintable(a.name), Positionen, Runden);
    std::printf("  editor open until shown (module, frame)   %8.2f\n", median(oeffnen));
    std::printf("  editor grid filled after shown            %8.2f\n", median(grid));
    std::printf("  editor open total                         %8.2f\n", offen);
    std::printf("  bare reads (head, positions, lookups)     %8.2f\n", basisLesen);
    // With 80 ms to open and 40 ms for the bare reads this prints 2.00x.
    std::printf("  open ratio                                %8.2fx (goal <= %.0fx)\n", offen / basisLesen, a.zielOeffnen);
    std::printf("  split: module reads until the frame        %8.2f\n", median(mDaten));
    std::printf("         frame with grid built               %8.2f\n", median(mFrame));
    // What remains after subtracting medians of the separate module rounds, so it is an estimate
    // and can even come out slightly negative.
    std::printf("         window, tabs, pages, show (rest)    %8.2f\n", offen - median(mDaten) - median(mFrame));
    std::printf("         (the frame alone: first show        %8.2f)\n", median(mZeigen));
    std::printf("  change of one amount                      %8.2f\n", median(aendern));
    std::printf("  editor save to commit                     %8.2f\n", save);
    std::printf("  split: module save                         %8.2f\n", median(mSpeichern));
    std::printf("         commit                              %8.2f\n", median(mCommit));
    std::printf("         window's save path (the rest)       %8.2f\n", save - median(mSpeichern) - median(mCommit));
    std::printf("  bare write (position, head, commit)       %8.2f\n", basisSchreiben);
    std::printf("  save ratio                                %8.2fx (goal <= %.0fx)\n", save / basisSchreiben, a.zielSpeichern);
    if (a.historie) {
        // The vector is filled just for kinds with a history entry, hence the median is taken
        // inside this branch.
        const double mitHistorie = median(schreibenHistorie);
        std::printf("  bare write with the save's history entry  %8.2f\n", mitHistorie);
        std::printf("  save ratio against it                     %8.2fx (goal <= %.0fx)\n", save / mitHistorie, a.zielSpeichern);
    }
    std::printf("  position rows updated by one save         %8lld\n", static_cast<long long>(geschrieben));
    std::printf("  every round opened, filled and saved      %s\n", ok ? "yes" : "NO");
    return ok ? 0 : 2;
}

} // namespace editorbench
