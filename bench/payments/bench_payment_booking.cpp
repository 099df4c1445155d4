// One payment booked against 50 open invoices of one contact among 100,000 invoices, as the
// payment editor writes an assignment per invoice (prefill from the open-invoice list, header
// with the first, a final-payment line and the invoice's state each), beside the bare writes of
// the same rows in the same run: one header, 50 lines, 50 state updates. Each iteration works
// in a transaction of its own that is rolled back.

#include "BenchInvoices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/LocalTimeZone.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Shared by the fixture and both benchmarks: the rows prepared, the passes of each booking loop
// and the count checked afterwards all follow from it.
constexpr int Anzahl = 50;
// The IDs run without gaps from here: with 50 invoices, 100001 to 100050.
constexpr int ErsteRechnung = 100001; // the open ones come first

// Built once and shared by both benchmarks. Both leave it as they found it by rolling back, so
// their order of running doesn't change what they read.
struct Firma
{
    testsupport::DemoCompany demo;
    int konto = 0, kontakt = 0;
    Firma()
    {
        db::FbConnection &c = benchfixture::demoMitRechnungen(demo);
        kontakt = benchfixture::ersterKontakt(c);
        // The open-invoice list joins the process information of the invoices booked here.
        c.executeImmediate(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                          "update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID) values (%2 + :i) "
                                          "matching (INSTANCE_ID); i = i + 1; end end")
                               .arg(Anzahl)
                               .arg(ErsteRechnung));
        ferolt::lookups::loadSessionData(*Global());
        db::FbTransaction t(&c);
        t.start();
        db::FbQuery q(&c, &t);
        // An aggregate without grouping gives one row, so the field can be read without asking for
        // the end of the set.
        q.sql() << QStringLiteral("select min(ID) from BAS_BANKINGACCOUNTS where ID > 0");
        q.open();
        konto = q.fieldByIndex(0).asInteger();
        q.close();
        t.commit();
    }
};

// Holds the fixture in a pointer rather than as a plain static object, so that main can destroy it
// at a chosen moment.
std::unique_ptr<Firma> &firmaSlot()
{
    static std::unique_ptr<Firma> f;
    return f;
}

// Builds the fixture on the first call. The benchmarks call it ahead of their loops, which keeps
// the building out of the measured time.
Firma &firma()
{
    if (!firmaSlot())
        firmaSlot() = std::make_unique<Firma>();
    return *firmaSlot();
}

void BM_BookOnePaymentAgainst50Invoices(benchmark::State &state)
{
    Firma &f = firma();
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    for (auto _ : state) {
        // A transaction per iteration: the rollback at its end makes the 50 invoices open again,
        // without which the next iteration would find them paid.
        db::FbTransaction t(&c);
        t.start();
        // Stays 0 until the first invoice is booked, then carries the payment's ID, so that the
        // other 49 assignments go to the same payment.
        std::int32_t zahlung = 0;
        for (int i = 0; i < Anzahl; ++i) {
            const std::int32_t id = ErsteRechnung + i;
            ferolt::payments::TZahlung z;
            // Anything but 0 counts as a failed read. The break leaves only the inner loop; the
            // error test below it ends the outer one.
            if (ferolt::payments::ZahlungZuRechnungVorbelegen(&t, id, z) != 0) {
                state.SkipWithError("invoice not read");
                break;
            }
            z.BankKontoID = f.konto;
            // The first pass has no payment yet and hands over -1000; later passes hand over the
            // ID that the first save returned.
            z.ID = zahlung > 0 ? zahlung : -1000;
            TZahlungsZuordnungsOptionen o;
            // The prefill has to come before the assignments below, which replace some of its
            // values and use the open amount it supplies.
            ferolt::payments::ZahlungsZuordnungsOptionenVorbelegen(&t, o, id, 3, false, z.Datum);
            o.Schlusszahlung_Eintragen = true;
            o.Schlusszahlung_Betrag = o.OffenerBetragDesVorgangs;
            // The payment is treated as covering this and all later invoices at this invoice's
            // open amount. With 100 open each, the first pass goes from 5000 to 4900 and the last
            // from 100 to 0. The figures join up from pass to pass only while the open amounts are
            // equal.
            o.NichtZugeordneterBetragDerZahlung = o.OffenerBetragDesVorgangs * (Anzahl - i);
            o.NeuerNichtZugeordneterBetragDerZahlung = o.OffenerBetragDesVorgangs * (Anzahl - i - 1);
            // 20 as long as invoices are still to come, 30 on the last pass (i = 49), where the
            // unassigned rest reaches 0.
            o.NeuerZahlungsZuordnungsStatus = i + 1 == Anzahl ? 30 : 20;
            o.NeuerZahlungsStatusDesVorgangs = 30; // as the dialog decides for a final payment
            // The fourth argument is true on the first pass only, while no payment ID is known.
            const std::int32_t r = ferolt::payments::ZahlungNachZuordnungsOptionenSpeichern(&t, z, o, zahlung <= 0, true, true, true);
            if (r <= 0) {
                state.SkipWithError("not booked");
                break;
            }
            zahlung = r;
        }
        // SkipWithError marks the run as failed but doesn't leave a loop, so the transaction is
        // undone and the outer loop left here.
        if (state.error_occurred()) {
            t.rollback();
            break;
        }
        // The check and the rollback are kept out of the measured time.
        state.PauseTiming();
        // Runs in the booking's own transaction, since the uncommitted states can't be seen from
        // another one.
        db::FbQuery q(&c, &t);
        q.sql() << QStringLiteral("select count(*) from MOV_INVOICES where ID between %1 and %2 and PAYMENT_STATE = 30")
                       .arg(ErsteRechnung)
                       .arg(ErsteRechnung + Anzahl - 1);
        q.open();
        const bool bezahlt = q.fieldByIndex(0).asInteger() == Anzahl;
        q.close();
        // Comes before the result is judged, so that a failed check leaves no rows behind either.
        t.rollback();
        if (!bezahlt) {
            state.SkipWithError("not every invoice paid");
            break;
        }
        state.ResumeTiming();
    }
}

// The same rows written bare: the header, then per invoice its open amount read, one line and
// its state.
void Baseline_BareWritesOfTheSameRows(benchmark::State &state)
{
    Firma &f = firma();
    db::FbConnection &c = f.demo.dm->IB_ConnectionMain;
    for (auto _ : state) {
        db::FbTransaction t(&c);
        t.start();
        int zahlung = 0;
        {
            db::FbQuery id(&c, &t);
            // The lines need the header's ID, so it is drawn first. A Firebird generator isn't set
            // back by a rollback, so each iteration gets a new ID.
            id.sql() << QStringLiteral("select gen_id(MOV_PAYMENTS_PRIMARYKEY, 1) from RDB$DATABASE");
            id.open();
            zahlung = id.fieldByIndex(0).asInteger();
        }
        db::FbQuery kopf(&c, &t);
        // The header is written in its final state (30, nothing unassigned), so no later update of
        // it is needed.
        kopf.sql() << QStringLiteral("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, CATEGORY, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, "
                                     "CURRENCY, EXCHANGERATE, PAYMENT_DATE, PAYMENT_TEXT, ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT, "
                                     "DELETE_FROM_INSTANCE) values (:ID, 1, 1, :KONTO, 0, 0, 1, 1, current_timestamp, 'Zahlung', 30, 0, "
                                     "-1)");
        kopf.param(QStringLiteral("ID")).setInteger(zahlung);
        kopf.param(QStringLiteral("KONTO")).setInteger(f.konto);
        kopf.execute();
        // Declared outside the loop, so that each statement's text is set once and the 50 passes
        // change only the parameters.
        db::FbQuery offen(&c, &t), zeile(&c, &t), status(&c, &t);
        offen.sql() << QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_INVOICES where ID = :ID");
        zeile.sql() << QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, PAYCONDITION, PAYMENT_DATE, INVOICEID, CREDITID, "
                                      "CONTACTID, AMOUNT, AMOUNT_TYPE, VATCODE, VATPERC, BALANCE_CLEARED) values "
                                      "(gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), :ZAHLUNG, 0, current_timestamp, :ID, 0, :KONTAKT, "
                                      ":BETRAG, 7, -1, 0, 0)");
        status.sql() << QStringLiteral("update MOV_INVOICES set PAYMENT_STATE = 30, IGNORE_SET_AS_PAYED = 0 where ID = :ID");
        for (int i = 0; i < Anzahl; ++i) {
            const int id = ErsteRechnung + i;
            // Ends the previous pass's result before the parameter changes and the query is opened
            // again.
            offen.close();
            offen.param(QStringLiteral("ID")).setInteger(id);
            offen.open();
            // Read for each invoice and written to its line, so the amounts needn't be equal here.
            const double betrag = offen.fieldByIndex(0).asDouble();
            zeile.param(QStringLiteral("ZAHLUNG")).setInteger(zahlung);
            zeile.param(QStringLiteral("ID")).setInteger(id);
            zeile.param(QStringLiteral("KONTAKT")).setInteger(f.kontakt);
            zeile.param(QStringLiteral("BETRAG")).setDouble(betrag);
            zeile.execute();
            status.param(QStringLiteral("ID")).setInteger(id);
            status.execute();
        }
        offen.close();
        state.PauseTiming();
        t.rollback();
        state.ResumeTiming();
    }
}

} // namespace

// The iteration count is fixed at ten for both, so neither is repeated until a minimum time is
// reached.
BENCHMARK(Baseline_BareWritesOfTheSameRows)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BookOnePaymentAgainst50Invoices)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept; otherwise no display is needed. It must be set
    // before QApplication is constructed, which reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts.
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroys the fixture while the QApplication still exists. Left to the static's own end, it
    // would go only after main had returned and the application object was gone.
    firmaSlot().reset();
    return 0;
}
