// The generic rule of the version-1 transfer (five lookup tables, 50,000 rows in all) beside the same
// rows written through one prepared insert per table with the values bound by position (no rules,
// no row check). Both read the same source and write the same target; each run is rolled back.

#include "FreshDatabase.h"

#include "maintenance/upgrade/uFO_DatenbankUpgradeDM.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <QStringList>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Declared ahead of its definition because zeilen() loops over the same list.
const QStringList &Tabellen();

// The rows with ID > 0 the five tables hold in the transaction.
qint64 zeilen(db::FbConnection &c, db::FbTransaction &t)
{
    // Counting runs in the caller's transaction, so rows written but not committed are included;
    // the sum is compared with 5 * 10000 = 50000.
    qint64 n = 0;
    for (const QString &tabelle : Tabellen()) {
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select count(*) from %1 where ID > 0").arg(tabelle);
        q.open();
        n += q.fieldByIndex(0).asInteger();
    }
    return n;
}

constexpr int ZeilenJeTabelle = 10000;
const QStringList &Tabellen()
{
    // Built on the first call and shared by reference afterwards. The names go into the SQL text
    // as they are, so an entry must be a plain table name with the columns the fill statement
    // uses.
    static const QStringList t{"SUP_CONTACT_CATEGORIES", "SUP_TITLES", "SUP_PRODUCT_CATEGORIES", "SUP_OFFER_CATEGORIES",
                               "SUP_ORDER_CATEGORIES"};
    return t;
}

// Source, target and the data module between them. The module is declared last and so destroyed
// first, while the two databases it is connected to still exist.
struct Datenbanken
{
    Datenbanken()
    {
        // Each table gets the IDs 1001 to 11000, all inside the "ID > 0" filter used for reading,
        // deleting and counting. The first arg() fills %1 with the row count, the second %2 with
        // the table name.
        for (const QString &t : Tabellen())
            quelle.connection().executeImmediate(QStringLiteral(
                "execute block as declare i integer = 1; begin\n"
                "  while (i <= %1) do begin\n"
                "    insert into %2 (ID, LOCATION, INSERTUSER, EDITUSER, LABEL_L01, LABEL_L02) values (:i + 1000, 1000, -100, -100,\n"
                "      'Müller Bezeichnung ' || :i, 'Label ' || :i);\n"
                "    i = i + 1; end\n"
                "end")
                                                     .arg(ZeilenJeTabelle)
                                                     .arg(t));
        dm = std::make_unique<TFO_DatenbankUpgradeDM>(&ziel.connection());
        db::ConnectionParams p = testsupport::embeddedParams(quelle.path());
        // The umlaut in the source labels makes the character set of this second attachment
        // matter; it is set before attaching.
        p.charset = QStringLiteral("UTF8");
        dm->IB_ConnectionQuellinstallation->attach(p);
    }
    testsupport::FreshDatabase quelle;
    testsupport::FreshDatabase ziel;
    std::unique_ptr<TFO_DatenbankUpgradeDM> dm;
};

// The static is built on the first call. Both benchmarks call this ahead of their loop, so filling
// the source stays out of the measured time.
Datenbanken &datenbanken()
{
    static Datenbanken d;
    return d;
}

void BM_TabelleUebernehmen(benchmark::State &state)
{
    Datenbanken &d = datenbanken();
    for (auto _ : state) {
        d.dm->IB_TransactionDatenbankUpgrade->start();
        // A result other than 0 counts as failure. SkipWithError only marks the run and does not
        // return, so the rollback below is still reached.
        for (const QString &t : Tabellen())
            if (d.dm->TabelleUebernehmen(t) != 0)
                state.SkipWithError("TabelleUebernehmen");
        d.dm->pub_QueriesSchliessen();
        // The exact comparison catches missing rows as well as extra ones, and has to come before
        // the rollback removes what it counts.
        if (zeilen(d.ziel.connection(), *d.dm->IB_TransactionDatenbankUpgrade) != qint64(ZeilenJeTabelle) * Tabellen().size())
            state.SkipWithError("Zeilenzahl");
        d.dm->IB_TransactionDatenbankUpgrade->rollback();
        // This loop never starts the source transaction itself, so it ends it only if it is open.
        if (d.dm->IB_TransactionQuellinstallation->isActive())
            d.dm->IB_TransactionQuellinstallation->commit();
    }
    state.counters["zeilen"] = double(ZeilenJeTabelle) * double(Tabellen().size());
}

void BM_VorbereitetesEinfuegen(benchmark::State &state)
{
    Datenbanken &d = datenbanken();
    db::FbConnection &q = *d.dm->IB_ConnectionQuellinstallation;
    db::FbConnection &z = d.ziel.connection();
    for (auto _ : state) {
        db::TransactionOptions lesen;
        lesen.readOnly = true;
        db::FbTransaction tq(&q, lesen);
        db::FbTransaction tz(&z);
        for (const QString &t : Tabellen()) {
            // Rows the target already holds would spoil the exact count. The delete belongs to tz
            // and is undone with the inserts.
            z.executeImmediate(QStringLiteral("delete from %1 where ID > 0").arg(t), &tz);
            db::FbQuery quelle(&q, &tq);
            quelle.sql() << QStringLiteral("select * from %1 where ID > 0").arg(t);
            quelle.open();
            QStringList spalten, platz;
            // Column i of the source is paired with parameter :Pi, so three columns would give
            // ":P0,:P1,:P2". The insert names its columns explicitly and does not depend on the
            // column order of the target.
            for (int i = 0; i < quelle.fieldCount(); ++i) {
                spalten << quelle.fieldByIndex(i).name();
                platz << QStringLiteral(":P%1").arg(i);
            }
            db::FbQuery einfuegen(&z, &tz);
            einfuegen.sql() << QStringLiteral("insert into %1 (%2) values (%3)").arg(t, spalten.join(QLatin1Char(',')), platz.join(QLatin1Char(',')));
            // Prepared once per table and then executed for each of its 10,000 rows.
            einfuegen.prepare();
            for (; !quelle.eof(); quelle.next()) {
                // Binding by index works because the parameters stand in the statement in the same
                // order as the source fields.
                for (int i = 0; i < quelle.fieldCount(); ++i)
                    einfuegen.paramByIndex(i).setValue(quelle.fieldByIndex(i).value());
                einfuegen.execute();
            }
        }
        if (zeilen(z, tz) != qint64(ZeilenJeTabelle) * Tabellen().size())
            state.SkipWithError("Zeilenzahl");
        tz.rollback();
        tq.commit();
    }
    state.counters["zeilen"] = double(ZeilenJeTabelle) * double(Tabellen().size());
}

// Benchmarks run in the order of registration, so without a filter this one triggers the building
// of the shared databases.
BENCHMARK(BM_VorbereitetesEinfuegen)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TabelleUebernehmen)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the variable when the application object is constructed, so it must be set before
    // that; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
