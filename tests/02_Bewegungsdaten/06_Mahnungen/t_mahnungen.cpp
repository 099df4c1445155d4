// The dunning letter and its routines: interest periods and default interest, the take-over from
// an invoice and from the previous letter through the real conversions on the demo company's
// levels, numbering against a second connection, the collective dunnings of a run and the print
// list. Every test works in a transaction of its own that is rolled back.
#include "BelegDruck.h"
#include "DemoCompany.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"

#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "reporting/documents/ZahlungsAbfragen.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <ctime>

using namespace ferolt::dunning;

namespace {

// Checks dunning letters from the bare arithmetic up to the printed page. The first tests call the
// period, interest and collective routines directly; the MahnungTest ones store invoices, turn
// them into letters through TVorgangsUmwandlung and compare the columns of MOV_DUNNINGS or the
// printed text. Times are written as text and read by t() as local time, and the clock the letters
// use is the fixture's jetzt, which a test moves forward between letters. Lists held in memory and
// rows committed for a second connection are not undone by a rollback, so the tests that touch
// them restore them.
QDateTime t(const char *text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd.MM.yyyy HH:mm")); }

// One expected period: its start and end as text for t(), the whole days it counts and the length
// of its calendar year, 365 or 366.
struct Periode
{
    const char *von, *bis;
    int tage, tageImJahr;
};

struct ZeitraumFall
{
    const char *name, *anfang, *ende;
    QList<Periode> erwartet;
};

} // namespace

// The result is a day count with a sign: from 20.03. 00:00 back to 10.03. 12:00 is nine and a half
// days, cut toward zero to -9. Code that works with the periods has to deal with a negative count
// itself.
TEST(Zinszeitraeume, SplitByCalendarYear)
{
    // A period that is cut at the year's end stops at 31.12. 00:00 but counts that day in full.
    // From 15.12.2015 to 31.12. gives 17 days and from 01.01. to 15.01.2016 gives 14, together the
    // 31 days overdue. A remainder without a whole day makes no period: 31.12. to 01.01. 00:00
    // yields one entry only.
    const ZeitraumFall faelle[] = {
        {"across new year", "15.12.2015 00:00", "15.01.2016 10:00",
         {{"15.12.2015 00:00", "31.12.2015 00:00", 17, 365}, {"01.01.2016 00:00", "15.01.2016 10:00", 14, 366}}},
        {"a full leap year inside", "15.11.2015 00:00", "20.02.2017 09:00",
         {{"15.11.2015 00:00", "31.12.2015 00:00", 47, 365},
          {"01.01.2016 00:00", "31.12.2016 00:00", 366, 366},
          {"01.01.2017 00:00", "20.02.2017 09:00", 50, 365}}},
        {"one day over new year", "31.12.2015 00:00", "01.01.2016 00:00", {{"31.12.2015 00:00", "31.12.2015 00:00", 1, 365}}},
        {"same year", "01.03.2016 00:00", "16.03.2016 00:30", {{"01.03.2016 00:00", "16.03.2016 00:30", 15, 366}}},
        {"end before start", "20.03.2016 00:00", "10.03.2016 12:00", {{"20.03.2016 00:00", "10.03.2016 12:00", -9, 366}}},
        // A due date keeps the clock time its invoice was saved at: the periods still add up to the
        // whole days overdue.
        {"due at noon, over new year", "01.12.2026 12:15", "03.01.2027 12:20",
         {{"01.12.2026 12:15", "31.12.2026 00:00", 31, 365}, {"01.01.2027 00:00", "03.01.2027 12:20", 2, 365}}},
        {"due on 31 December at noon", "31.12.2026 12:15", "03.01.2027 12:30",
         {{"31.12.2026 12:15", "31.12.2026 00:00", 1, 365}, {"01.01.2027 00:00", "03.01.2027 12:30", 2, 365}}},
    };
    for (const ZeitraumFall &f : faelle) {
        SCOPED_TRACE(f.name);
        TZinsZeitraeume z;
        z.append(TZinsZeitraum{}); // cleared first
        EXPECT_EQ(ErmittleZinsZeitraeume(z, t(f.anfang), t(f.ende)), 0);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(z.size(), f.erwartet.size());
        for (int i = 0; i < z.size(); ++i) {
            EXPECT_EQ(z[i].AnfangsDatum, t(f.erwartet[i].von)) << i;
            EXPECT_EQ(z[i].EndDatum, t(f.erwartet[i].bis)) << i;
            EXPECT_EQ(z[i].AnzahlTage, f.erwartet[i].tage) << i;
            EXPECT_EQ(z[i].AnzahlTageImJahr, f.erwartet[i].tageImJahr) << i;
            EXPECT_EQ(z[i].IstSchaltjahr, f.erwartet[i].tageImJahr == 366) << i;
        }
    }
}

// The interest is amount times rate times days over the days of the year, summed over the periods
// and rounded once at the end. For 700.00 at 5 % that is 35 * 31 / 365 = 2.973 plus 35 * 31 / 366
// = 2.964, so 5.94; rounding each period first would give 5.93.
TEST(Verzugszinsen, OnTheOpenAmountFromTheDueDate)
{
    struct Fall
    {
        double offen;
        float satz;
        const char *faellig, *jetzt;
        double zins;
    };
    // The 113.92 is 90 * 47 / 365 for 2015, a full 90 for the leap year and 90 * 50 / 365 for
    // 2017. An amount or a day count below zero must give 0.00. The last case has both below zero,
    // and their plain product would be a positive interest.
    const Fall faelle[] = {
        {1000.00, 5.0f, "01.12.2015 00:00", "01.02.2016 12:00", 8.48},
        {700.00, 5.0f, "01.12.2015 00:00", "01.02.2016 12:00", 5.94},
        {1000.00, 5.0f, "15.03.2016 00:00", "15.03.2016 18:00", 0.00},  // not a whole day overdue
        {1000.00, 5.0f, "15.03.2016 00:00", "16.03.2016 00:30", 0.14},  // one day of 366
        {1000.00, 9.0f, "15.11.2015 00:00", "20.02.2017 09:00", 113.92},
        {1190.00, 5.12f, "30.06.2016 00:00", "30.09.2016 00:00", 15.32}, // the rate in single precision
        {-50.00, 5.0f, "01.12.2015 00:00", "01.02.2016 12:00", 0.00},   // overpaid
        {1000.00, 5.0f, "01.03.2016 00:00", "01.02.2016 00:00", 0.00},  // due later
        {-50.00, 5.0f, "01.03.2016 00:00", "01.02.2016 00:00", 0.00},   // overpaid and due later: no negative days
    };
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(VerzugszinsBerechnen(f.offen, f.satz, t(f.faellig), t(f.jetzt)), f.zins) << f.offen << " " << f.jetzt;
}

// Days are counted on the calendar: a clock change between the due date and now moves neither the
// day count nor the interest, in a zone with daylight saving as in one without.
TEST(Verzugszinsen, CalendarDaysAcrossAClockChange)
{
    const QByteArray vorher = qgetenv("TZ");
    // An empty TZ and one that is not set are different states, and the value alone cannot tell
    // them apart, so the flag is kept for the restore at the end.
    const bool hatteZone = qEnvironmentVariableIsSet("TZ");
    for (const char *zone : {"Europe/Berlin", "UTC"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        // The C library takes over the changed TZ here. The times of the cases are built by t()
        // afterwards, in the zone of this pass.
        tzset();
        struct Fall
        {
            const char *faellig, *jetzt;
            int tage;
            double zins;
        };
        // Each case lies where counting elapsed hours would go wrong in Berlin. From 20.03. 10:00
        // to 28.03. 10:30 only 7 days and 23.5 hours pass, yet 8 days count. From 29.10. 10:00 to
        // 30.10. 09:30 it is 24.5 hours, yet no whole day on the calendar.
        const Fall faelle[] = {
            {"20.03.2016 10:00", "28.03.2016 10:30", 8, 1.09},  // over the spring change
            {"26.03.2016 10:00", "27.03.2016 10:30", 1, 0.14},  // the day of the change itself
            {"26.03.2016 10:00", "27.03.2016 09:30", 0, 0.00},  // not yet a whole day
            {"29.10.2016 10:00", "30.10.2016 09:30", 0, 0.00},  // the autumn change adds no day
            {"29.10.2016 10:00", "31.10.2016 10:00", 2, 0.27},
        };
        for (const Fall &f : faelle) {
            SCOPED_TRACE(f.jetzt);
            TZinsZeitraeume z;
            ErmittleZinsZeitraeume(z, t(f.faellig), t(f.jetzt));
            ASSERT_EQ(z.size(), 1);
            EXPECT_EQ(z[0].AnzahlTage, f.tage);
            EXPECT_DOUBLE_EQ(VerzugszinsBerechnen(1000.00, 5.0f, t(f.faellig), t(f.jetzt)), f.zins);
        }
        // A range over new year counts both of its periods on the calendar too.
        TZinsZeitraeume z;
        // October to December makes 92 days. The second period ends half an hour into 28.03., the
        // day after the change: by elapsed hours it would be 86 days and 23.5 hours, on the
        // calendar it is 87.
        ErmittleZinsZeitraeume(z, t("01.10.2015 00:00"), t("28.03.2016 00:30"));
        ASSERT_EQ(z.size(), 2);
        EXPECT_EQ(z[0].AnzahlTage, 92);
        EXPECT_EQ(z[1].AnzahlTage, 87);
    }
    // The zone belongs to the whole process, so later tests would otherwise read their times in
    // the last zone of the loop.
    if (hatteZone)
        qputenv("TZ", vorher);
    else
        qunsetenv("TZ");
    tzset();
}

// Adding returns the row of the contact: contact 7 gets row 0, contact 8 row 1, and further
// invoices of contact 7 return 0 again. The order of adding decides which invoice leads the row,
// here 11, whatever order the letters are made in afterwards.
TEST(Sammelmahnungen, RowsPerContactWithTheFirstLetterAsHead)
{
    TSammelMahnungsAktualisierung s;
    // An item starts with its invoice and contact only; the ids of its own letter and of the
    // head's letter are -1 until the letters exist.
    const auto item = [](int rechnung, int kontakt) { return SammelMahnungsItem{rechnung, -1, -1, kontakt}; };
    // Contact 0 is no contact: the item is refused with -1 and takes up no row, as the list size
    // of 2 below shows.
    EXPECT_EQ(s.SammelMahnungHinzufuegen(0, item(1, 0)), -1);
    EXPECT_EQ(s.SammelMahnungHinzufuegen(7, item(11, 7)), 0);
    EXPECT_EQ(s.SammelMahnungHinzufuegen(8, item(21, 8)), 1);
    EXPECT_EQ(s.SammelMahnungHinzufuegen(7, item(12, 7)), 0);
    EXPECT_EQ(s.SammelMahnungHinzufuegen(7, item(12, 7)), 0); // the same invoice once
    EXPECT_EQ(s.SammelMahnungHinzufuegen(7, item(13, 7)), 0);
    ASSERT_EQ(s.Liste().size(), 2);
    ASSERT_EQ(s.Liste()[0].size(), 3);

    // Letters of later invoices first: nothing links until the head's letter exists.
    s.SammelMahnungAktualisieren(12, 102, -1);
    EXPECT_EQ(s.Liste()[0][1].MahnungsID, 102);
    EXPECT_EQ(s.Liste()[0][1].HauptMahnungsID, -1);
    // Once the head's letter 101 is known, the letter reported before it and the one reported
    // after it both point to 101, while the head itself keeps -1. Invoices -5 and 99 stand in no
    // row, and reporting a letter for them must not disturb the links.
    s.SammelMahnungAktualisieren(11, 101, -1);
    s.SammelMahnungAktualisieren(13, 103, -1);
    s.SammelMahnungAktualisieren(-5, 999, -1);
    s.SammelMahnungAktualisieren(99, 999, -1);
    EXPECT_EQ(s.Liste()[0][0].HauptMahnungsID, -1);
    EXPECT_EQ(s.Liste()[0][1].HauptMahnungsID, 101);
    EXPECT_EQ(s.Liste()[0][2].HauptMahnungsID, 101);

    // Many contacts: the ones far down the list link like the first.
    TSammelMahnungsAktualisierung viele;
    // Contact k gets the invoices 10k and 10k + 1, so no invoice number occurs twice. The last
    // contact, 300, holds 3000 and 3001 in row 299.
    for (int k = 1; k <= 300; ++k) {
        viele.SammelMahnungHinzufuegen(k, item(k * 10, k));
        viele.SammelMahnungHinzufuegen(k, item(k * 10 + 1, k));
    }
    viele.SammelMahnungAktualisieren(3000, 5000, -1);
    viele.SammelMahnungAktualisieren(3001, 5001, -1);
    EXPECT_EQ(viele.Liste()[299][1].HauptMahnungsID, 5000);
}

// Base of the tests that need a database. The demo company is built once for the suite, and each
// test starts its own transaction on the main connection, which TearDown rolls back if it is still
// active. That is why invoice ids may repeat between tests. A test that commits has to remove its
// rows itself.
class MahnungTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created()) {
            ferolt::lookups::loadSessionData(*Global());
            MahnwesenRegistrieren();
        }
    }
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
        trans->start();
        // The lambda reads jetzt at each call, so a test changes the date of the next letter by
        // assigning the member.
        setzeMahnungsUhr([this] { return jetzt; });
    }
    void TearDown() override
    {
        // The clock hook captures this and has to go before the fixture is destroyed.
        setzeMahnungsUhr({});
        if (trans && trans->isActive())
            trans->rollback();
        trans.reset();
    }

    // Runs within trans, so the change is seen by later calls on trans and disappears with its
    // rollback.
    void sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s, trans.get()); }
    // Reads through the test's own transaction and therefore sees rows that are not committed yet.
    // Only the first value of the result counts.
    QVariant wert(const QString &select)
    {
        return firstValue(&firma->dm->IB_ConnectionMain, trans.get(), select);
    }
    double betrag(const QString &select) { return wert(select).toDouble(); }

    // An invoice of Alpenblick Hotel GmbH (a business customer) over 1000.00, due on 01.12.2015,
    // with a payment of 300.00 booked on it.
    int rechnung(int id, double bezahlt = 300.00, int waehrung = 1, double kurs = 1)
    {
        // The due date comes from the invoice date plus PAYDAYS: 17.11.2015 and 14 days give
        // 01.12.2015. Own-currency totals are fixed at 1000, the foreign ones are 1000 times the
        // rate, so a rate of 1.1 stores 1100. Net equals gross, so no VAT enters the expected
        // sums.
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, PRICEKIND, "
                           "CURRENCY, EXCHANGERATE, PAYDAYS, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
                           "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED) values "
                           "(%1, '17.11.2015', 'RE-T%1', 3, 2, 'Alpenblick Hotel GmbH', 1, %2, %3, 14, 1000, %4, 1000, %4, "
                           "1000, %4, 10, 0, -1)")
                .arg(id)
                .arg(waehrung)
                .arg(kurs)
                .arg(1000 * kurs));
        sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, CANCELLED) "
                           "values (gen_id(MOV_INVOICES_POS_PRIMARYKEY, 1), %1, 1, '1', 0, 1, 1, 0)")
                .arg(id));
        // With an amount of 0 no payment row is written at all, which leaves the invoice wholly
        // unpaid.
        if (bezahlt != 0)
            sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT) values (gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), %1, %2)")
                    .arg(id)
                    .arg(bezahlt));
        return id;
    }
    // Without an argument the level stays at -1 and the conversion picks it: 1 for a letter from
    // an invoice, the next one for a letter from a letter. The fee is not set either and then
    // comes from the level, as the 5.00 and 10.00 of the chain test show.
    TMahnOptionen optionen(int stufe = -1)
    {
        TMahnOptionen o;
        o.MahnStufe = std::int8_t(stufe);
        o.VerzugszinsenBerechnen = true;
        o.ZinssatzPrivat = 9;
        o.ZinssatzGeschaeftlich = 5;
        return o;
    }
    // Counts the stored letters of an invoice, to prove that a failed conversion left none behind.
    int mahnungen(int rechnungsID)
    {
        return wert(QStringLiteral("select count(*) from MOV_DUNNINGS where INVOICEID = %1").arg(rechnungsID)).toInt();
    }

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    QDateTime jetzt = t("01.02.2016 12:00");
};

testsupport::DemoCompany *MahnungTest::firma = nullptr;

// The letter takes the rate of its customer's kind; a customer of no stated kind counts as a
// company, as its address block does.
TEST_F(MahnungTest, TheInterestRateIsTheOneOfTheCustomersKind)
{
    // The two rates in optionen() differ, 9 for private and 5 for business customers, so the
    // stored percentage tells which one was taken. The kinds are SQL text because null has to be
    // written as well.
    const struct
    {
        const char *art;
        double satz;
    } faelle[] = {{"1", 9}, {"2", 5}, {"0", 5}, {"null", 5}};
    // Each case needs an invoice of its own, since an invoice that has a letter is not taken over
    // again.
    int id = 9101;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.art);
        const int re = rechnung(id++);
        sql(QStringLiteral("update MOV_INVOICES set CONTACT_KIND = %1 where ID = %2").arg(QLatin1String(f.art)).arg(re));
        ferolt::processing::TVorgangsUmwandlung umwandlung;
        std::int32_t mahnung = 0;
        ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, mahnung, optionen()), 0);
        EXPECT_DOUBLE_EQ(betrag(QStringLiteral("select DEFAULT_INTEREST_PERCENT from MOV_DUNNINGS where ID = %1").arg(mahnung)), f.satz);
        EXPECT_GT(betrag(QStringLiteral("select DEFAULT_INTEREST_AMOUNT_LC from MOV_DUNNINGS where ID = %1").arg(mahnung)), 0);
    }
}

TEST_F(MahnungTest, ChainOfLettersAddsFeesAndReplacesInterest)
{
    // The invoice is 1000.00 with 300.00 paid, so interest runs on 700.00 while the letter's total
    // starts from the full 1000.00.
    const int re = rechnung(9001);
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    std::int32_t erste = 0, zweite = 0, dritte = 0, vierte = 0;
    ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, erste, optionen()), 0);
    const QString w = QStringLiteral(" from MOV_DUNNINGS where ID = %1");
    EXPECT_EQ(wert("select DUNNING_LEVEL" + w.arg(erste)).toInt(), 1);
    EXPECT_DOUBLE_EQ(betrag("select DUNNING_FEE_LC" + w.arg(erste)), 5.00);
    EXPECT_DOUBLE_EQ(betrag("select DEFAULT_INTEREST_AMOUNT_LC" + w.arg(erste)), 5.94);
    // The total is 1000.00 plus the fee of 5.00 and the interest of 5.94. The reduced amount below
    // takes off the 300.00 already paid.
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_LC" + w.arg(erste)), 1010.94);
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_DEPOSIT_REDUCED_LC" + w.arg(erste)), 710.94);
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_TRADE_REDUCED_LC" + w.arg(erste)), 1010.94); // no discount on a letter
    EXPECT_DOUBLE_EQ(betrag("select TOTALNET_LC" + w.arg(erste)), 1010.94);
    EXPECT_DOUBLE_EQ(betrag("select VAT0_AMOUNT_NET_LC" + w.arg(erste)), 10.94); // fee and interest carry no VAT
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_INVOICE_LC" + w.arg(erste)), 1000.00);
    EXPECT_DOUBLE_EQ(betrag("select DEFAULT_INTEREST_PERCENT" + w.arg(erste)), 5.00);
    EXPECT_EQ(wert("select DUNNING_NAME_L01" + w.arg(erste)).toString(), QStringLiteral("Zahlungserinnerung"));
    EXPECT_EQ(wert("select INVOICENO" + w.arg(erste)).toString(), QStringLiteral("RE-T9001"));
    EXPECT_TRUE(wert("select DUNNINGNO" + w.arg(erste)).toString().startsWith(QStringLiteral("MA-")));
    EXPECT_EQ(wert("select LOCKED" + w.arg(erste)).toInt(), 0);
    EXPECT_EQ(wert("select DUNNING_DATE" + w.arg(erste)).toDateTime(), jetzt);

    // A second letter comes from the latest one, a month later.
    jetzt = t("01.03.2016 12:00");
    ASSERT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), erste, zweite, optionen()), 0);
    EXPECT_EQ(wert("select DUNNING_LEVEL" + w.arg(zweite)).toInt(), 2);
    EXPECT_DOUBLE_EQ(betrag("select DUNNING_FEE_LC" + w.arg(zweite)), 10.00);
    // Interest is worked out afresh from the due date: 35 * 31 / 365 plus 35 * 60 / 366 gives
    // 8.71.
    EXPECT_DOUBLE_EQ(betrag("select DEFAULT_INTEREST_AMOUNT_LC" + w.arg(zweite)), 8.71);
    // Fees pile up, interest is exchanged: 1010.94 plus the new fee of 10.00, minus the old 5.94,
    // plus 8.71 makes 1023.71. Adding the new interest on top of the old would charge the first
    // two months twice.
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_LC" + w.arg(zweite)), 1023.71);
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_DEPOSIT_REDUCED_LC" + w.arg(zweite)), 723.71);
    EXPECT_EQ(HoleMahnstufeZuRechnung(trans.get(), re), QStringLiteral("1. Mahnung"));
    EXPECT_EQ(wert("select DUNNING_NAME_L01" + w.arg(zweite)).toString(), QStringLiteral("1. Mahnung"));

    TMahnungsListe andere;
    // The letter passed in is left out of its own list, so only the first one comes back.
    EXPECT_EQ(HoleAndereMahnungenZuRechnung(trans.get(), zweite, re, andere), 0);
    ASSERT_EQ(andere.size(), 1);
    EXPECT_EQ(andere[0].ID, erste);
    EXPECT_DOUBLE_EQ(andere[0].Mahngebuehr.Eigenwaehrung, 5.00);
    ferolt::reporting::TMahnungsEintraege druck;
    // The same question asked through the reporting interface, which has to find the same single
    // letter.
    EXPECT_EQ(ferolt::reporting::zahlungsAbfragen().HoleAndereMahnungenZuRechnung(trans.get(), zweite, re, druck), 0);
    ASSERT_EQ(druck.size(), 1);
    EXPECT_EQ(druck[0].MahnStufe, 1);

    // The invoice is taken over once only.
    ferolt::documents::TRechnungsVorgang quelle(trans.get());
    ASSERT_EQ(quelle.HoleDaten(re), 0);
    TMahnungsVorgang nochmal(trans.get());
    // The codes are compared as unsigned bytes, so a code held as -3 in a signed byte reads as
    // 253. An invoice that already has a letter gives 253, a missing source 254.
    EXPECT_EQ(std::uint8_t(nochmal.UebernehmeDatenAusVorgang(&quelle, optionen())), 253);
    EXPECT_EQ(std::uint8_t(nochmal.UebernehmeDatenAusVorgang(nullptr, optionen())), 254);

    // After level 3 the next level is off: nothing is stored.
    ASSERT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), zweite, dritte, optionen()), 0);
    EXPECT_EQ(wert("select DUNNING_LEVEL" + w.arg(dritte)).toInt(), 3);
    // Every level has its name and its texts.
    EXPECT_EQ(wert("select DUNNING_NAME_L01" + w.arg(dritte)).toString(), QStringLiteral("2. Mahnung"));
    for (const char *text : {"LEADIN_TEXT_L01", "LEADOUT_TEXT_L01"})
        EXPECT_FALSE(wert(QStringLiteral("select %1").arg(QLatin1String(text)) + w.arg(dritte)).toByteArray().isEmpty()) << text;
    EXPECT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), dritte, vierte, optionen()), -13);
    // The refused fourth letter must not have left a row: the count stays at the three letters of
    // levels 1 to 3.
    EXPECT_EQ(mahnungen(re), 3);
}

// A private customer's letter raised to level 3: each level's print is headed by its name, carries
// the salutation and the level's own lead-in, the invoice's 1.000,00 and the fees of the letters before.
TEST_F(MahnungTest, EachLevelOfAPrivateCustomersLetterPrintsItsNameSalutationAndTexts)
{
    // Of Klara Weber with her main person, as the editor stores an invoice of a private customer.
    const int re = rechnung(9002);
    sql(QStringLiteral("update MOV_INVOICES set CONTACTID = 2, CONTACT_KIND = 1, SALUTATION = 'Frau', NAME1 = 'Weber', NAME2 = 'Klara', "
                       "PERSONID = 3, PERSON_SALUTATION = 'Frau', PERSON_NAME1 = 'Weber', PERSON_NAME2 = 'Klara' where ID = %1")
            .arg(re));
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    struct Stufe
    {
        const char *name;
        const char *einleitung; // the start of the level's lead-in
        const char *frueher;    // the fees of the letters before
    };
    // A letter is for one invoice: the reminder names it in the singular.
    const Stufe stufen[] = {{"Zahlungserinnerung", "sicher haben Sie übersehen, dass folgende Rechnung noch offen ist:", "0,00"},
                            {"1. Mahnung", "leider konnten wir", "5,00"},
                            {"2. Mahnung", "trotz unserer Mahnung", "15,00"}};
    std::int32_t vorige = 0;
    QStringList einleitungen;
    for (const Stufe &st : stufen) {
        SCOPED_TRACE(st.name);
        std::int32_t id = 0;
        // The first pass converts the invoice, later ones the letter made in the pass before,
        // which vorige carries along.
        ASSERT_EQ(vorige == 0 ? umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, id, optionen())
                              : umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), vorige, id, optionen()),
                  0);
        vorige = id;
        // Moves the clock on, so the letter of the next pass is dated a month later.
        jetzt = jetzt.addMonths(1);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), 5, id, ordner.path());
        const QString nummer = wert(QStringLiteral("select DUNNINGNO from MOV_DUNNINGS where ID = %1").arg(id)).toString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(st.name) + QStringLiteral(" Nr. ") + nummer)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Sehr geehrte Frau Weber"))) << text.toStdString();
        // A brace left in the print would be a placeholder that was never replaced.
        EXPECT_FALSE(text.contains(QLatin1Char('{'))) << "every text variable filled\n" << text.toStdString();
        for (const QString &muster : {QStringLiteral("Rechnungsbetrag\\s+1\\.000,00\\n"),
                                      QStringLiteral("Mahngebühren früherer Mahnungen\\s+") + QString::fromUtf8(st.frueher) + QStringLiteral("\\n")})
            EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
        // The lead-in: the lines between the heading and the claim.
        const qsizetype von = text.indexOf(QStringLiteral("Sehr geehrte")), bis = text.indexOf(QStringLiteral("Rechnungs-Nr."), von);
        ASSERT_TRUE(von >= 0 && bis > von) << text.toStdString();
        // Line breaks of the page layout are folded into single spaces, so a phrase is found even
        // where the print wraps it.
        const QString einleitung = text.mid(von, bis - von).simplified();
        EXPECT_GT(einleitung.size(), QStringLiteral("Sehr geehrte Frau Weber,").size()) << "a lead-in follows the salutation";
        EXPECT_TRUE(einleitung.contains(QString::fromUtf8(st.einleitung))) << einleitung.toStdString();
        EXPECT_FALSE(einleitungen.contains(einleitung)) << "each level its own text: " << einleitung.toStdString();
        einleitungen << einleitung;
    }
}

// The letter takes the level's standard lead-in and closing texts in each language and the
// payment condition's terms.
TEST_F(MahnungTest, TakeOverBringsTheLevelsTextsAndThePaymentTerms)
{
    const int re = rechnung(9003);
    const int kondition = wert("select min(ID) from SUP_PAYMENT_CONDITIONS where PAYDAYS > 0").toInt();
    ASSERT_GT(kondition, 0);
    // The invoice from rechnung() names no payment condition, so one with a payment period is set
    // for the letter to take over.
    sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = %1 where ID = %2").arg(kondition).arg(re));
    // The demo texts stop at English; the last language gets its own for level 1.
    sql("update SUP_TEXT_TEMPLATES set LEADIN_TEXT_L08 = 'Gentili signori', LEADOUT_TEXT_L08 = 'Distinti saluti' "
        "where KIND = 6 and DUNNING_LEVEL = 1 and DEFAULT_TEMPLATE = -1");
    auto &texte = ferolt::lookups::LookupLists::current()->ksdStandardText;
    // The take-over is compared with the texts of this in-memory list. It is reloaded through
    // trans to include the Italian texts just written, which are not committed.
    ASSERT_EQ(texte.TexteAktualisieren(trans.get()), 0);
    ferolt::documents::TRechnungsVorgang quelle(trans.get());
    ASSERT_EQ(quelle.HoleDaten(re), 0);
    struct Fall
    {
        int stufe, sprache;
    };
    // Level 2 has no Italian case, because only the template of level 1 was given texts in that
    // language above.
    for (const Fall f : {Fall{1, spDeutsch}, Fall{1, spEnglisch}, Fall{1, spItalienisch}, Fall{2, spDeutsch}, Fall{2, spEnglisch}}) {
        SCOPED_TRACE(QStringLiteral("level %1 language %2").arg(f.stufe).arg(f.sprache).toStdString());
        TMahnOptionen o = optionen(f.stufe);
        o.MahnGebuehr = 5.00;
        TMahnungsVorgang m(trans.get());
        // The same invoice is taken over in each of the five passes and still returns 0: filling
        // the object stores no letter that would stand in the way of the next one.
        ASSERT_EQ(m.UebernehmeDatenAusVorgang(&quelle, o), 0);
        QByteArray einleitung, schluss;
        texte.HoleStandardEinleitungsTextZuMahnstufeUndSprache(f.stufe, f.sprache, &einleitung);
        texte.HoleStandardSchlussTextZuMahnstufeUndSprache(f.stufe, f.sprache, &schluss);
        // Without these checks two empty texts would compare equal and the case would prove
        // nothing.
        ASSERT_FALSE(einleitung.isEmpty());
        ASSERT_FALSE(schluss.isEmpty());
        EXPECT_EQ(m.VorgangsTexte().EinleitungsText(f.sprache), einleitung);
        EXPECT_EQ(m.VorgangsTexte().SchlussText(f.sprache), schluss);

        ASSERT_EQ(m.ZahlungsArtID(), kondition);
        const QString k = QStringLiteral(" from SUP_PAYMENT_CONDITIONS where ID = %1").arg(m.ZahlungsArtID());
        const int tage = wert("select PAYDAYS" + k).toInt();
        EXPECT_GT(tage, 0);
        EXPECT_EQ(m.ZahlungsZiel(), tage);
        EXPECT_EQ(m.MahnungSkontoInTagen(), wert("select CASHDISCOUNT_DAYS" + k).toInt());
        EXPECT_EQ(m.ZahlungsStatus(), wert("select SET_AS_PAYED" + k).toInt());
    }
    // The rollback removes the changed templates from the database but not from the list in
    // memory. Reloading it in the new transaction keeps the Italian texts out of later tests.
    trans->rollback();
    trans->start();
    texte.TexteAktualisieren(trans.get());
}

TEST_F(MahnungTest, LoadsTheStoredLetterAndWritesItBack)
{
    const int id = wert("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'").toInt();
    ASSERT_GT(id, 0);
    TMahnungsVorgang m(trans.get());
    // An id of 0 and an id without a row are told apart by their codes, -12 and -11. The object
    // can still load a real letter afterwards.
    EXPECT_EQ(m.HoleDaten(0), -12);
    EXPECT_EQ(m.HoleDaten(987654), -11);
    ASSERT_EQ(m.HoleDaten(id), 0);
    EXPECT_EQ(m.MahnstufeNummer(), 1);
    EXPECT_EQ(m.RechnungsNummer(), QStringLiteral("RE-40004"));
    EXPECT_DOUBLE_EQ(m.MahnGebuehr().Eigenwaehrung, 5.00);
    EXPECT_EQ(m.MahnungsArt(), maEinzelmahnung);
    const QString re = QString::number(m.RechnungsID());
    EXPECT_EQ(HoleMahnstufeZuRechnung(trans.get(), m.RechnungsID()), QStringLiteral("Zahlungserinnerung"));
    EXPECT_TRUE(HoleMahnungsInfoText(id).startsWith(QStringLiteral("Mahnungsnummer: MA-60001\r\nMahnungsdatum:     ")));
    EXPECT_TRUE(HoleMahnungsInfoText(987654).isEmpty());

    // The editor's stored copy restores what a change overwrote, number and date untouched.
    sql(QStringLiteral("update MOV_DUNNINGS set DUNNING_FEE_LC = 99, DUNNING_LEVEL = 3, DUNNING_TYPE = 2, MAIN_COLLECTIONID = 5 "
                       "where ID = %1").arg(id));
    // Writes back what HoleDaten had read into m, so the load must come before the change that it
    // is to undo.
    EXPECT_EQ(m.GespeicherteVersionWiederherstellen(), 0);
    EXPECT_DOUBLE_EQ(betrag(QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = %1").arg(id)), 5.00);
    EXPECT_EQ(wert(QStringLiteral("select DUNNING_LEVEL from MOV_DUNNINGS where ID = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select DUNNING_TYPE from MOV_DUNNINGS where ID = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select MAIN_COLLECTIONID from MOV_DUNNINGS where ID = %1").arg(id)).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select DUNNINGNO from MOV_DUNNINGS where ID = %1").arg(id)).toString(), QStringLiteral("MA-60001"));
    TMahnungsVorgang leer(trans.get());
    // An object that never loaded a letter has no copy to write back and reports an error below
    // zero.
    EXPECT_LT(leer.GespeicherteVersionWiederherstellen(), 0);

    std::int16_t von = 0, bis = 0;
    QDateTime erstes, letztes;
    ASSERT_EQ(HoleJahresBereichMahnungen(von, bis, erstes, letztes, QString(), true), 0);
    EXPECT_GT(von, 2000);
    // The end of the range is the last moment of its day, so a letter dated at noon on that day
    // still falls inside.
    EXPECT_EQ(letztes.time(), QTime(23, 59, 59, 999));
}

TEST_F(MahnungTest, ForeignCurrencyLetterWorksInBothCurrencies)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE) values (77, 'US-Dollar', 'USD', '$', 1.1)");
    // The conversion needs the currency in the list held in memory, and the new row is visible
    // only through trans.
    ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(trans.get());
    // 1000.00 own, 1100.00 foreign; 100.00 paid (110.00 foreign).
    const int re = rechnung(9002, 100.00, 77, 1.1);
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    std::int32_t id = 0;
    TMahnOptionen o = optionen(1);
    o.MahnGebuehr = 5.00;
    const int r = umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, id, o);
    const QString w = QStringLiteral(" from MOV_DUNNINGS where ID = %1").arg(id);
    // The results are collected first and compared after the clean-up, so a failing check cannot
    // leave currency 77 in the shared list.
    QList<double> ist;
    for (const char *spalte : {"DUNNING_FEE_LC", "DUNNING_FEE_FC", "DEFAULT_INTEREST_AMOUNT_LC", "DEFAULT_INTEREST_AMOUNT_FC",
                               "TOTALGROSS_LC", "TOTALGROSS_FC", "TOTALNET_FC", "VAT0_AMOUNT_NET_FC",
                               "TOTALGROSS_DEPOSIT_REDUCED_LC", "TOTALGROSS_DEPOSIT_REDUCED_FC"})
        ist << betrag(QStringLiteral("select ") + QString::fromLatin1(spalte) + w);
    trans->rollback();
    trans->start();
    ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(trans.get());
    ASSERT_EQ(r, 0);
    // Foreign interest is not the rounded own amount times the rate: 7.63 * 1.1 would be 8.39. It
    // is 5 % on 990.00 open, 49.5 * (31 / 365 + 31 / 366) = 8.40. The foreign total is then
    // 1100.00 + 5.50 + 8.40 = 1113.90, and 110.00 paid leaves 1003.90.
    const QList<double> soll{5.00, 5.50, 7.63, 8.40, 1012.63, 1113.90, 1113.90, 13.90, 912.63, 1003.90};
    ASSERT_EQ(ist.size(), soll.size());
    for (int i = 0; i < soll.size(); ++i)
        EXPECT_DOUBLE_EQ(ist[i], soll[i]) << i;
}

TEST_F(MahnungTest, ResetEmptiesTheLetter)
{
    const int id = wert("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'").toInt();
    TMahnungsVorgang m(trans.get());
    ASSERT_EQ(m.HoleDaten(id), 0);
    // Starts from a loaded letter, so each value checked below has to be cleared and is not just
    // still unset. Ids go back to -1, as 0 would not mark them as empty, while amounts, level and
    // rate go to 0.
    EXPECT_EQ(m.VorgangZuruecksetzen(), 0);
    EXPECT_EQ(m.VorgangsID(), -1);
    EXPECT_EQ(m.MahnstufeNummer(), 0);
    EXPECT_EQ(m.RechnungsID(), -1);
    EXPECT_TRUE(m.RechnungsNummer().isEmpty());
    EXPECT_DOUBLE_EQ(m.MahnGebuehr().Eigenwaehrung, 0);
    EXPECT_EQ(m.MahnungsArt(), maKeineAngabe);
    EXPECT_FALSE(m.VerzugszinsenAktiv());
    EXPECT_EQ(m.Verzugszinssatz(), 0.0f);
    EXPECT_EQ(m.Kontakt().ID, -1);
    EXPECT_DOUBLE_EQ(m.BetragRabattiertBrutto().Eigenwaehrung, 0);
    EXPECT_FALSE(m.Gesperrt());
    EXPECT_EQ(m.WaehrungsID(), -1);
    EXPECT_FALSE(m.VorgangsDatum().isValid());
    EXPECT_TRUE(m.VorgangsNummer().isEmpty());
}

TEST_F(MahnungTest, NumberClashTakesTheNextNumberAndABlockedRangeFails)
{
    db::FbConnection zweite;
    zweite.attach(firma->dm->IB_ConnectionMain.params());
    // Runs a statement on the second connection and commits it at once, as another workstation
    // would. The rollback of trans does not undo it.
    const auto fremd = [&zweite](const QString &s) {
        db::FbTransaction tr(&zweite);
        tr.start();
        zweite.executeImmediate(s, &tr);
        tr.commit();
    };
    // Another workstation stored MA-60002 without booking it in the range.
    fremd("insert into MOV_DUNNINGS (ID, DUNNINGNO, INVOICEID) values (-501, 'MA-60002', -1)");
    const int re = rechnung(9003);
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    std::int32_t id = 0;
    const int r = umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, id, optionen());
    const QString nummer = wert(QStringLiteral("select DUNNINGNO from MOV_DUNNINGS where ID = %1").arg(id)).toString();
    // Takes back the first letter together with its number MA-60003, which the loop below then
    // occupies from the other connection.
    trans->rollback();
    trans->start();

    // Every number of the range is taken: the letter fails after the bounded tries and leaves nothing.
    for (int n = 60003; n <= 60070; ++n)
        fremd(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, INVOICEID) values (%1, 'MA-%2', -1)").arg(-n).arg(n));
    const int re2 = rechnung(9004);
    // Clears the recorded messages, so the text read after the call can only come from the failed
    // conversion.
    firma->dialoge.clear();
    std::int32_t id2 = 0;
    const int r2 = umwandlung.RechnungUmwandelnInMahnung(trans.get(), re2, id2, optionen());
    const int uebrig = mahnungen(re2);
    const QString meldung = firma->dialoge.requests().isEmpty() ? QString() : firma->dialoge.last().text;
    // These rows are committed and have to be deleted by hand. It happens before the first
    // expectation, so the range is free again whatever the checks say.
    fremd("delete from MOV_DUNNINGS where ID < 0");

    EXPECT_EQ(r, 0);
    EXPECT_EQ(nummer, QStringLiteral("MA-60003"));
    EXPECT_EQ(r2, -5);
    EXPECT_EQ(uebrig, 0);
    EXPECT_EQ(meldung, QStringLiteral("Keine freie Mahnungsnummer gefunden."));
}

TEST_F(MahnungTest, CollectiveDunningLinksOnTheRunsTransactionAndPrintsWhatIsFree)
{
    // Letter 101 belongs to invoice 1101 and so on up to 104 and 1104, which lets the later steps
    // derive one id from the other by 1000.
    for (int id : {101, 102, 103, 104})
        sql(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, INVOICEID, NAME1, LOCKED) values (%1, 'MA-T%1', %2, 'A', 0)")
                .arg(id)
                .arg(id + 1000));
    TSammelMahnungsAktualisierung s;
    for (int re : {1101, 1102, 1103})
        s.SammelMahnungHinzufuegen(42, SammelMahnungsItem{re, -1, -1, 42});
    s.SammelMahnungHinzufuegen(43, SammelMahnungsItem{1104, -1, -1, 43}); // one invoice: a single letter
    for (int re : {1101, 1102, 1103, 1104})
        s.SammelMahnungAktualisieren(re, re - 1000, -1);
    // Only now are the links written to the database, through trans. The head carries its own id
    // in MAIN_COLLECTIONID as well, so all three letters of contact 42 are found by 101; the
    // single letter of contact 43 keeps 0.
    s.TrageIDsFuerSammelMahnungenEin(trans.get());
    for (int id : {101, 102, 103})
        EXPECT_EQ(wert(QStringLiteral("select MAIN_COLLECTIONID from MOV_DUNNINGS where ID = %1").arg(id)).toInt(), 101) << id;
    EXPECT_EQ(wert("select MAIN_COLLECTIONID from MOV_DUNNINGS where ID = 104").toInt(), 0);
    EXPECT_TRUE(IstHauptMahnungEinerSammelMahnung(trans.get(), 101));
    EXPECT_FALSE(IstHauptMahnungEinerSammelMahnung(trans.get(), 104));

    // The rows must be seen by the second connection's lock check: commit them for this part.
    trans->commit();
    trans->start();
    TVorschauVorgangsListe liste;
    EXPECT_EQ(ErstelleDruckListeZuMahnung(trans.get(), 101, liste), 0);
    EXPECT_EQ(liste.size(), 3);
    // The list holds the program's locks of what it prints until the caller lets them go.
    const auto freigeben = [] {
        // Without this release the locks of one round would still stand when the second user asks
        // for a letter in the next.
        for (int id : {101, 102, 103})
            firma->dm->LoescheSperrDatensatz(QStringLiteral("MOV_DUNNINGS"), id);
    };
    freigeben();
    trans->rollback();
    trans->start();

    db::FbConnection zweite;
    zweite.attach(firma->dm->IB_ConnectionMain.params());
    int eins = -1, eintraege = -1, alle = -1;
    QString hinweisEins, hinweisZwei, hinweisAlle;
    {
        TBenutzerDatensatzSperrung andere(&zweite);
        // The return value 0 says that nobody else is working on the record, and the call also
        // leaves it locked for the second user, as the shorter print list shows.
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 102, QStringLiteral("MOV_DUNNINGS"), false, false), 0);
        firma->dialoge.clear();
        ErstelleDruckListeZuMahnung(trans.get(), 101, liste);
        eins = int(liste.size());
        hinweisEins = firma->dialoge.requests().isEmpty() ? QString() : firma->dialoge.last().text;
        freigeben();
        trans->rollback();
        trans->start();
        // The lock on 102 is still held, so now two of the three letters are taken: one entry is
        // left and the message speaks of 2.
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 103, QStringLiteral("MOV_DUNNINGS"), false, false), 0);
        firma->dialoge.clear();
        ErstelleDruckListeZuMahnung(trans.get(), 101, liste);
        eintraege = int(liste.size());
        hinweisZwei = firma->dialoge.requests().isEmpty() ? QString() : firma->dialoge.last().text;
        freigeben();
        trans->rollback();
        trans->start();
        // With the head locked too nothing can be printed. The call then answers 254 and a message
        // of its own instead of an empty list with 0.
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 101, QStringLiteral("MOV_DUNNINGS"), false, false), 0);
        firma->dialoge.clear();
        // No release follows this round, as the list got no letter it could have locked.
        alle = ErstelleDruckListeZuMahnung(trans.get(), 101, liste);
        hinweisAlle = firma->dialoge.requests().isEmpty() ? QString() : firma->dialoge.last().text;
        trans->rollback();
        trans->start();
    }
    // The letters were committed for the second connection, so a rollback no longer removes them;
    // the delete is committed as well, ahead of the expectations.
    sql("delete from MOV_DUNNINGS where ID between 101 and 104");
    trans->commit();
    trans->start();

    EXPECT_EQ(eins, 2);
    EXPECT_EQ(hinweisEins, QStringLiteral("Eine Mahnung kann nicht gedruckt werden, weil es von einem anderen Benutzer bearbeitet wird."));
    EXPECT_EQ(eintraege, 1);
    EXPECT_EQ(hinweisZwei, QStringLiteral("2 Mahnungen können nicht gedruckt werden, weil sie von anderen Benutzern bearbeitet werden."));
    EXPECT_EQ(alle, 254);
    EXPECT_TRUE(hinweisAlle.startsWith(QStringLiteral("Alle Mahnungen"))) << hinweisAlle.toStdString();
}

// An invoice as the editor saves it, dated with the clock time of the save, dunned after new year:
// the letter and its print charge interest for every day from the due date, none lost at new year.
TEST_F(MahnungTest, InterestOverNewYearCountsEveryDayOverdueOnTheLetterAndItsPrint)
{
    // With 5.00 fee and 700.00 open the letter asks 700 + 5 + 35 * 33 / 365 = 708.16 in the first
    // case and 700 + 5 + 35 * 3 / 365 = 705.29 in the second. One day lost at new year would show,
    // as 32 days give 3.07 and 2 days 0.19.
    const struct
    {
        const char *rechnungsdatum;
        const char *zins, *offen; // the letter's interest and what it asks for, as printed
    } faelle[] = {{"01.11.2026 12:15", "3,16", "708,16"},  // due 01.12.2026: 33 days, 700.00 at 5 %
                  {"01.12.2026 12:15", "0,29", "705,29"}}; // due 31.12.2026: 3 days
    jetzt = t("03.01.2027 12:20");
    int id = 9301;
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.rechnungsdatum);
        const int re = rechnung(id++);
        // Replaces the date and terms that rechnung() wrote: 30 days from 01.11. end on 01.12.,
        // from 01.12. on 31.12., each with the clock time 12:15.
        sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = timestamp '%1', PAYDAYS = 30 where ID = %2")
                .arg(t(f.rechnungsdatum).toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                .arg(re));
        ferolt::processing::TVorgangsUmwandlung umwandlung;
        std::int32_t mahnung = 0;
        ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, mahnung, optionen()), 0);
        // The number is formatted with two places and a decimal comma, so the stored amount and
        // the printed one are checked against the same text.
        EXPECT_EQ(QString::number(betrag(QStringLiteral("select DEFAULT_INTEREST_AMOUNT_LC from MOV_DUNNINGS where ID = %1").arg(mahnung)),
                                  'f', 2)
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                      .toStdString(),
                  f.zins);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), 5, mahnung, ordner.path());
        for (const QString &muster : {QStringLiteral("Verzugszinsen\\s+") + QLatin1String(f.zins) + QStringLiteral("\\n"),
                                      QStringLiteral("Noch zu zahlen\\s+") + QLatin1String(f.offen) + QStringLiteral("\\n")})
            EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    }
}

// Every letter of a chain printed again once the last one is made: each names the fees of the
// letters before it, none of those that came after.
TEST_F(MahnungTest, AReprintedLetterNamesOnlyTheFeesOfTheLettersBeforeIt)
{
    const int re = rechnung(9401);
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    QList<std::int32_t> briefe;
    // The clock is not moved in this test, so the three letters carry the same date, and the date
    // cannot tell which of them came first.
    for (int stufe = 1; stufe <= 3; ++stufe) {
        std::int32_t id = 0;
        ASSERT_EQ(briefe.isEmpty() ? umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, id, optionen())
                                   : umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), briefe.last(), id, optionen()),
                  0);
        briefe << id;
    }
    // The expected sums follow the level of the letter printed: level 1 has none before it, level
    // 2 the 5.00, level 3 the 5.00 and 10.00.
    const char *frueher[] = {"0,00", "5,00", "15,00"};
    for (int i = 0; i < briefe.size(); ++i) {
        SCOPED_TRACE(i + 1);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), 5, briefe[i], ordner.path());
        const QString muster = QStringLiteral("Mahngebühren früherer Mahnungen\\s+") + QLatin1String(frueher[i]) + QStringLiteral("\\n");
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    }
    // A second letter of level 2 beside the first one: the other of its level is not before it.
    std::int32_t daneben = 0;
    // The level is given as 2 here, where -1 would leave the choice to the conversion. This letter
    // is stored last, so counting whatever was made earlier would add the 10.00 of the other level
    // 2 letter; only the 5.00 of level 1 may appear.
    ASSERT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), briefe.first(), daneben, optionen(2)), 0);
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 5, daneben, ordner.path());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Mahngebühren früherer Mahnungen\\s+5,00\\n")))) << text.toStdString();
}

// Customer credit offset against an invoice after its first letter: the next letter asks what is
// still open after the offset, with its interest on that lower amount, and prints it so.
TEST_F(MahnungTest, TheNextLetterAfterACreditOffsetAsksOnlyWhatIsStillOpen)
{
    const int re = rechnung(9501);
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    std::int32_t erste = 0, zweite = 0;
    ASSERT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), re, erste, optionen()), 0);
    // 200.00 of credit kept for the customer from an earlier payment, offset against the invoice.
    sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CREDITID, CONTACTID, AMOUNT, AMOUNT_TYPE, BALANCE_CLEARED, "
                       "PAYMENT_DATE) values (gen_id(MOV_PAYMENT_POS_PRIMARYKEY, 1), 0, 0, 3, 200, 5, 0, '10.01.2016')"));
    // The credit belongs to contact 3, the customer that rechnung() puts on the invoice, and
    // covers 200.00 of the 700.00 still open.
    ASSERT_EQ(ferolt::payments::GuthabenMitRechnungVerrechnen(trans.get(), re, 3, false, true), 0);
    // The offset appears as payment rows of the invoice itself, so it lowers the open amount just
    // as the 300.00 paid before.
    EXPECT_DOUBLE_EQ(betrag(QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS where INVOICEID = %1 and AMOUNT_TYPE = 8").arg(re)),
                     200.00);

    jetzt = t("01.03.2016 12:00");
    ASSERT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), erste, zweite, optionen()), 0);
    const QString w = QStringLiteral(" from MOV_DUNNINGS where ID = %1").arg(zweite);
    // 500.00 open at 5 % from 01.12.2015: 31 days of 365 and 60 of 366.
    EXPECT_DOUBLE_EQ(betrag("select DEFAULT_INTEREST_AMOUNT_LC" + w), 6.22);
    // The first letter's 1010.94 with this fee of 10.00 and this interest in place of the first's 5.94.
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_LC" + w), 1021.22);
    // 300.00 paid and 200.00 offset are taken off the total: 1021.22 - 500.00 = 521.22.
    EXPECT_DOUBLE_EQ(betrag("select TOTALGROSS_DEPOSIT_REDUCED_LC" + w), 521.22);
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 5, zweite, ordner.path());
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Noch zu zahlen\\s+521,22")))) << text.toStdString();
}
