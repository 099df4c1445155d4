/*
 * Runs the background tasks against a fresh database and checks what they leave in the tables. The
 * fixture gives the task list an environment function and a rate source with fixed rates, so
 * neither the network nor today's date decides a result. A test first commits its rows with sql,
 * then lets laufenLassen start a task and pump the event loop until the list is empty, and only
 * then reads back with wert. Callbacks and signals are caught in local variables, to show what a
 * run reported besides its changes in the database.
 */
#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "OwnTransactionRead.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMap>
#include <QMutex>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The company schema has every table the runs read.
QList<db::SqlScript> schemaMitStammdaten() { return db::schemaScripts(); }

// Stands in for the rate source. Both methods return 0 for success and another number for failure,
// and the counter lets a test prove that the source was not asked at all.
class FesteKurse : public TWechselkursQuelle
{
public:
    // The fetch is counted even when it fails.
    int WechselKurseHolen() override { ++abrufe; return lesbar ? 0 : 255; }
    int ErmittleWechselKursZuWaehrungsCode(const QString &code, double &kurs) const override
    {
        // For an unknown code kurs keeps its old content, so the caller has to look at the return
        // value first.
        if (!kurse.contains(code))
            return 254;
        kurs = kurse.value(code);
        return 0;
    }
    QMap<QString, double> kurse;
    bool lesbar = true;
    int abrufe = 0;
};

// gtest builds a new fixture object for each test, so each one starts with its own database, rate
// source and task list.
class ThreadAufgabenTest : public ::testing::Test
{
protected:
    ThreadAufgabenTest() : datenbank(schemaMitStammdaten())
    {
        quelle = std::make_shared<FesteKurse>();
        aufgaben.KursQuelle = quelle;
        // The function reads heute and the connection parameters when it is called, not when it is
        // set. A test can therefore change the date between two runs without setting the function
        // again.
        aufgaben.UmgebungErmitteln = [this] {
            TThreadAufgabenUmgebung u;
            u.Verbindung = datenbank.params();
            u.HauptverbindungVerbunden = true;
            u.OnlineDiensteNutzen = true;
            u.InternetPruefen = [] { return 0; };
            u.Heute = heute;
            return u;
        };
    }
    // Commits each statement at once. A run is given connection parameters, not this transaction,
    // and could not see rows that are still uncommitted.
    void sql(const QString &text)
    {
        db::FbTransaction t(&datenbank.connection());
        db::FbQuery q(&datenbank.connection(), &t);
        q.sql() << text;
        q.execute();
        t.commit();
    }
    QVariant wert(const QString &text)
    {
        return firstValue(&datenbank.connection(), nullptr, text);
    }
    // Runs one task to its end. Signals queued for this thread arrive only while events are
    // processed, so a plain sleep in the loop would not do; after 20 seconds the wait is given up.
    void laufenLassen(TThreadAufgabenTyp typ)
    {
        // With false the task starts by itself; ListRulesAndStop passes true and finds it waiting.
        aufgaben.ThreadAufgabeAnlegen(typ, false);
        QElapsedTimer uhr;
        uhr.start();
        while (aufgaben.Anzahl() > 0 && uhr.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // A failed ASSERT leaves only this method, and the calling test goes on with its checks.
        ASSERT_EQ(aufgaben.Anzahl(), 0) << "the task did not end";
        // One more round, for events still queued when the list became empty.
        QCoreApplication::processEvents();
    }

    // The order of the members matters: they are destroyed from the last to the first, so the task
    // list goes before the database it works on.
    testsupport::FreshDatabase datenbank;
    std::shared_ptr<FesteKurse> quelle;
    TThreadAufgaben aufgaben;
    // Has to be a working day, because the rate run is skipped at the weekend. The age of
    // documents does not hang on it: the inserts count back from the database's own clock.
    QDate heute = QDate(2026, 12, 15); // a Tuesday
};

} // namespace

// State 5 is due after 30 days. Letter 1 is exactly 30 days old and gets it, so the limit itself
// counts; letter 2 with 29 days does not. Letters 3 and -4 are far older but exempt, one by its
// flag, the other by its negative ID.
TEST_F(ThreadAufgabenTest, LetterStateAgesOldLettersOnly)
{
    sql("insert into SUP_LETTER_STATES (ID, DURATION) values (1, 0)");
    sql("insert into SUP_LETTER_STATES (ID, DURATION) values (5, 30)");
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, LETTER_STATE, ALWAYS_VALID) values (1, dateadd(-30 day to current_timestamp), 1, 0)");
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, LETTER_STATE, ALWAYS_VALID) values (2, dateadd(-29 day to current_timestamp), 1, 0)");
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, LETTER_STATE, ALWAYS_VALID) values (3, dateadd(-90 day to current_timestamp), 1, -1)");
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, LETTER_STATE, ALWAYS_VALID) values (-4, dateadd(-90 day to current_timestamp), 1, 0)");
    // Starts at -1 so that a missing signal can be told from a reported count of 0.
    int gemeldet = -1;
    QObject::connect(&aufgaben, &TThreadAufgaben::VorgangsStatusAktualisiert, [&](int n) { gemeldet = n; });
    laufenLassen(tatVorgangsStatuus);
    EXPECT_EQ(wert("select LETTER_STATE from MOV_LETTERS where ID = 1").toInt(), 5);
    EXPECT_EQ(wert("select LETTER_STATE from MOV_LETTERS where ID = 2").toInt(), 1);
    EXPECT_EQ(wert("select LETTER_STATE from MOV_LETTERS where ID = 3").toInt(), 1) << "always valid";
    EXPECT_EQ(wert("select LETTER_STATE from MOV_LETTERS where ID = -4").toInt(), 1) << "system row";
    // The signal carries the number of changed rows: of the four letters only one got a new state.
    EXPECT_EQ(gemeldet, 1);
}

// Offer 1 with 70 days has passed both limits, 10 and 60, and must end in the state with the
// longer one. Offer 2 with 20 days has passed only the first.
TEST_F(ThreadAufgabenTest, LaterStateWinsForOldEnoughDocuments)
{
    sql("insert into SUP_OFFER_STATES (ID, DURATION) values (2, 10)");
    sql("insert into SUP_OFFER_STATES (ID, DURATION) values (3, 60)");
    sql("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE) values (1, dateadd(-70 day to current_timestamp), 0)");
    sql("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE) values (2, dateadd(-20 day to current_timestamp), 0)");
    laufenLassen(tatVorgangsStatuus);
    EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 1").toInt(), 3);
    EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 2").toInt(), 2);
}

// States whose IDs fall as their days rise: the state list's order (days) decides, not the ID.
// Once from the tables, once from the caches' lists the task was given.
TEST_F(ThreadAufgabenTest, TheStatesAgeInTheOrderOfTheStateListNotByID)
{
    // Ages of 70, 20 and 5 days meet limits of 10 days (state 3) and 60 days (state 2). Going by
    // days, offer 1 gets 3 and then 2. Going by ID it would get 2 first and end at 3, which is
    // what this test would catch.
    sql("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE) values (1, dateadd(-70 day to current_timestamp), 0)");
    sql("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE) values (2, dateadd(-20 day to current_timestamp), 0)");
    sql("insert into MOV_OFFERS (ID, OFFER_DATE, OFFER_STATE) values (3, dateadd(-5 day to current_timestamp), 0)");
    for (const bool ausDenCaches : {false, true}) {
        // Both rounds start from the same state; otherwise the second could pass on the results of
        // the first.
        sql("update MOV_OFFERS set OFFER_STATE = 0");
        sql("delete from SUP_OFFER_STATES");
        if (ausDenCaches) {
            // The tables hold no offer state: only the given list can age the offers.
            const auto tabellen = aufgaben.UmgebungErmitteln;
            aufgaben.UmgebungErmitteln = [tabellen] {
                TThreadAufgabenUmgebung u = tabellen();
                TVorgangsStatusListen l;
                // Index 1 is the list for offers. Each pair is a state ID and its days, the same
                // two states that the other branch writes into the table.
                l[1] = {{3, 10}, {2, 60}};
                u.StatusListen = l;
                return u;
            };
        } else {
            sql("insert into SUP_OFFER_STATES (ID, DURATION, LABEL_L01) values (3, 10, 'Nachfassen')");
            sql("insert into SUP_OFFER_STATES (ID, DURATION, LABEL_L01) values (2, 60, 'Abgelaufen')");
        }
        laufenLassen(tatVorgangsStatuus);
        EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 1").toInt(), 2) << ausDenCaches;
        EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 2").toInt(), 3) << ausDenCaches;
        EXPECT_EQ(wert("select OFFER_STATE from MOV_OFFERS where ID = 3").toInt(), 0) << ausDenCaches;
    }
}

TEST_F(ThreadAufgabenTest, ChangedRatesGoThroughTheCurrencyCacheWhichIsEmptiedAfterTheRun)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (2, '$', 'US-Dollar', 'USD', 1.05)");
    // A currency reaches the mass change only if a price uses it; without this row the callback
    // below would have nothing to show.
    sql("insert into BAS_PRODUCTS_PRICES (ID, CURRENCY) values (1, 2)");
    quelle->kurse = {{"USD", 1.10}};
    // The cache's list as the currency cache keeps it; the run works on its own thread.
    struct Liste
    {
        // The run fills the list on its own thread while the test reads it on this one, so each
        // access takes the lock.
        QMutex sperre;
        // The empty entry must be gone before the first rate is added, or the mass change would
        // see two.
        QList<TGeaenderterWechselkurs> kurse{TGeaenderterWechselkurs{}}; // left from an earlier run
        QStringList protokoll;
    };
    // Shared ownership, because the lambdas stay in the task list, which lives in the fixture and
    // outlasts this test body.
    auto liste = std::make_shared<Liste>();
    const auto vorher = aufgaben.UmgebungErmitteln;
    aufgaben.UmgebungErmitteln = [vorher, liste] {
        TThreadAufgabenUmgebung u = vorher();
        u.GeaenderteWechselkurseInitialisieren = [liste] {
            QMutexLocker l(&liste->sperre);
            liste->kurse.clear();
            liste->protokoll << QStringLiteral("leeren");
        };
        u.GeaendertenWechselkursHinzufuegen = [liste](const TGeaenderterWechselkurs &k) {
            QMutexLocker l(&liste->sperre);
            liste->kurse.append(k);
            liste->protokoll << k.gwkWaehrungsCode;
        };
        return u;
    };
    QList<TGeaenderterWechselkurs> gesehen;
    // Captures local variables by reference, so no run may call it once the test body has ended.
    aufgaben.ProduktdatenMassenaenderung = [&](const QList<TGeaenderterWechselkurs> &k) {
        QMutexLocker l(&liste->sperre);
        gesehen = liste->kurse; // the mass change reads the cache's list
        EXPECT_EQ(k.size(), liste->kurse.size());
    };
    laufenLassen(tatWaehrungsKurseAktualisieren);
    ASSERT_EQ(gesehen.size(), 1);
    EXPECT_EQ(gesehen[0].gwkWaehrungsCode, QStringLiteral("USD"));
    EXPECT_DOUBLE_EQ(gesehen[0].gwkWechselKursNeu, 1.10);
    // The order is the point: cleared before the run, filled with the one changed rate, cleared
    // again at the end. The second clearing must come after the mass change, which still found its
    // entry in the list.
    EXPECT_EQ(liste->protokoll, (QStringList{"leeren", "USD", "leeren"}));
    EXPECT_TRUE(liste->kurse.isEmpty());
}

TEST_F(ThreadAufgabenTest, RatesFromTheSourceUpdateCurrencies)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (1, 'EUR', 'Euro', 'EUR', 1)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (2, '$', 'US-Dollar', 'USD', 1.05)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (3, 'CHF', 'Franken', 'CHF', 0.95)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (4, 'XXX', 'Unbekannt', 'XXX', 2)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (5, 'NaN', 'Kaputt', 'BAD', 3)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (6, 'NEG', 'Negativ', 'NEG', 4)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (7, 'ONE', 'Eins', 'ONE', 7)");
    sql("insert into BAS_PRODUCTS_PRICES (ID, CURRENCY) values (1, 2)");
    // EUR gets a rate of 2.0 on purpose, to show that currency ID 1 is left alone even when the
    // source offers something else. XXX is missing here, so the source answers with an error for
    // it.
    quelle->kurse = {{"EUR", 2.0}, {"USD", 1.10}, {"CHF", 0.97},
                     {"BAD", std::numeric_limits<double>::quiet_NaN()}, {"NEG", -1.5}, {"ONE", 1.0}};
    QList<TGeaenderterWechselkurs> massenaenderung;
    // Copies the list, since the checks look at it after the run is over.
    aufgaben.ProduktdatenMassenaenderung = [&](const QList<TGeaenderterWechselkurs> &k) { massenaenderung = k; };
    // The task of the program start updates rates and also ages the document states;
    // NoRateRunAtTheWeekendOrOffline checks that second half.
    laufenLassen(tatProgrammStartAktualisierungen);

    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 1").toDouble(), 1.0) << "ID 1 untouched";
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 2").toDouble(), 1.10);
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 3").toDouble(), 0.97);
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 4").toDouble(), 2.0) << "not delivered";
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 5").toDouble(), 3.0) << "NaN refused";
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 6").toDouble(), 4.0) << "negative refused";
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 7").toDouble(), 7.0) << "rate 1 skipped";
    // Only the currency with prices goes to the mass change.
    ASSERT_EQ(massenaenderung.size(), 1);
    EXPECT_EQ(massenaenderung[0].gwkWaehrungsID, 2);
    EXPECT_EQ(massenaenderung[0].gwkWaehrungsCode, QStringLiteral("USD"));
    // The old rate has to travel with the new one, as the table already holds 1.10 by now.
    EXPECT_DOUBLE_EQ(massenaenderung[0].gwkWechselKursAlt, 1.05);
    EXPECT_DOUBLE_EQ(massenaenderung[0].gwkWechselKursNeu, 1.10);
}

TEST_F(ThreadAufgabenTest, NoRateRunAtTheWeekendOrOffline)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values (2, '$', 'US-Dollar', 'USD', 1.05)");
    sql("insert into SUP_LETTER_STATES (ID, DURATION) values (5, 30)");
    sql("insert into MOV_LETTERS (ID, LETTER_DATE, LETTER_STATE) values (1, dateadd(-40 day to current_timestamp), 0)");
    quelle->kurse = {{"USD", 1.2}};
    bool dialog = false;
    aufgaben.ProduktdatenMassenaenderung = [&](const QList<TGeaenderterWechselkurs> &) { dialog = true; };
    // A Saturday and a Sunday. Only the rates pause on these days, the ageing of states does not.
    for (const QDate &wochenende : {QDate(2026, 12, 19), QDate(2026, 12, 20)}) {
        heute = wochenende;
        laufenLassen(tatProgrammStartAktualisierungen);
    }
    // The source was not even asked, which is stricter than an unchanged rate.
    EXPECT_EQ(quelle->abrufe, 0);
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 2").toDouble(), 1.05);
    EXPECT_EQ(wert("select LETTER_STATE from MOV_LETTERS where ID = 1").toInt(), 5) << "states age at the weekend";

    // A Monday, so now the date permits the run and the unreadable source alone must keep the old
    // rate.
    heute = QDate(2026, 12, 21);
    quelle->lesbar = false;
    laufenLassen(tatWaehrungsKurseAktualisieren);
    EXPECT_DOUBLE_EQ(wert("select EXCHANGERATE from SUP_CURRENCIES where ID = 2").toDouble(), 1.05);
    EXPECT_FALSE(dialog);
}

TEST_F(ThreadAufgabenTest, ListRulesAndStop)
{
    // The return value is the index of the new task, and true adds it without starting it.
    const int i = aufgaben.ThreadAufgabeAnlegen(tatIdle, true);
    EXPECT_EQ(i, 0);
    // An ASSERT, because the task is dereferenced further down.
    ASSERT_NE(aufgaben.tanHoleThreadAufgabe(0), nullptr);
    EXPECT_EQ(aufgaben.tanHoleThreadAufgabe(1), nullptr);
    EXPECT_EQ(aufgaben.tanHoleThreadAufgabe(-1), nullptr);
    aufgaben.StarteThreadAufgabe(7); // beyond the list: nothing
    EXPECT_EQ(aufgaben.AnzahlAktiv(), 0);
    EXPECT_FALSE(aufgaben.tanHoleThreadAufgabe(0)->taWirdAusgefuehrt);
    aufgaben.ThreadAufgabeAnlegen(tatVorgangsStatuus, true);
    // Stopping must also clear out tasks that never ran; both tasks here are still waiting.
    aufgaben.TerminiereAlleThreadAufgaben();
    EXPECT_EQ(aufgaben.Anzahl(), 0);
}

// The main connection is reported as up, so it is the run's own connection that fails. The task
// must still leave the list, which laufenLassen checks, and must send no signal, not even a count
// of 0.
TEST_F(ThreadAufgabenTest, UnreachableDatabaseEndsQuietly)
{
    aufgaben.UmgebungErmitteln = [] {
        TThreadAufgabenUmgebung u;
        u.Verbindung.database = QStringLiteral("/nonexistent/folder/KOPUDB9.fdb");
        u.Verbindung.user = QStringLiteral("SYSDBA");
        u.HauptverbindungVerbunden = true;
        return u;
    };
    int gemeldet = -1;
    QObject::connect(&aufgaben, &TThreadAufgaben::VorgangsStatusAktualisiert, [&](int n) { gemeldet = n; });
    laufenLassen(tatVorgangsStatuus);
    EXPECT_EQ(gemeldet, -1);
}

// NaN needs a check of its own: each ordered comparison with it is false, so a plain test for zero
// or less would let it through. Infinity is positive and would pass such a test as well.
TEST(WechselkursPruefung, OnlyPositiveFiniteRates)
{
    EXPECT_FALSE(WechselkursUngueltig(1.1));
    EXPECT_TRUE(WechselkursUngueltig(0));
    EXPECT_TRUE(WechselkursUngueltig(-2));
    EXPECT_TRUE(WechselkursUngueltig(std::numeric_limits<double>::infinity()));
    EXPECT_TRUE(WechselkursUngueltig(std::numeric_limits<double>::quiet_NaN()));
}
