/*
 * Checks how the data module's rate update writes fetched exchange rates to SUP_CURRENCIES, what
 * it reports and when it leaves the table as it was. The fixture swaps the shared services for
 * lambdas that read its own members, so a test sets the day, the online switch, the internet
 * result or the source and then calls pub_WechselkurseAktualisieren. Two tests plug in the real
 * TWaehrungsUpdate with a local HTTP server, one of them behind a local proxy; the others use a
 * source that counts its fetches. The call returns 0 on success and -1 otherwise, and the stored
 * rates are read back by SQL.
 */
#include "DemoDialogFixture.h"
#include "LocalHttpServer.h"
#include "LocalProxy.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "maintenance/onlineupdate/uUN_Herunterladen.h"
#include "maintenance/onlineupdate/uUN_WaehrungsUpdate.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDateTime>
#include <QMap>

using namespace ferolt::lookupwindow;

namespace {

// Rates as the fetched file gives them; counts the fetches.
struct Kurse : TWechselkursQuelle
{
    QMap<QString, double> kurse;
    // Returned unchanged by WechselKurseHolen: 0 for a fetch that worked, 255 for rates already
    // held; the failure case uses 3.
    int ergebnis = 0;
    int abrufe = 0;
    // Invalid until a test sets it, which stands for a source that has not fetched yet.
    QDateTime gehalten;
    QDateTime LetzterUpdateZeitpunkt() const override { return gehalten; }
    int WechselKurseHolen() override
    {
        // Counted before the result is known, so a failed fetch counts as well.
        ++abrufe;
        return ergebnis;
    }
    int ErmittleWechselKursZuWaehrungsCode(const QString &code, double &kurs) const override
    {
        // An unknown code leaves kurs untouched and answers -1. This is the path of the yen, which
        // no test gives a rate.
        if (!kurse.contains(code))
            return -1;
        kurs = kurse.value(code);
        return 0;
    }
};

class WechselkursTest : public DemoDialogTest
{
protected:
    void SetUp() override
    {
        DemoDialogTest::SetUp();
        quelle = std::make_shared<Kurse>();
        quelle->kurse = {{QStringLiteral("USD"), 1.0850}, {QStringLiteral("CHF"), 0.9612}};
        // wechselkursDienste() hands out the shared object itself, so its content is copied before
        // the lines below overwrite it.
        vorher = wechselkursDienste();
        wechselkursDienste().Heute = [this] { return heute; };
        // Builds the environment anew on each call. Changes a test makes to online, internet or
        // quelle after SetUp therefore still take effect.
        wechselkursDienste().Umgebung = [this] {
            TThreadAufgabenUmgebung u;
            u.HauptverbindungVerbunden = true;
            u.OnlineDiensteNutzen = online;
            u.InternetPruefen = [this] { return internet; };
            u.KursQuelle = quelle;
            return u;
        };
        // Appends each call's list as one element: massen.size() is the number of calls and
        // massen[0].size() the number of currencies in the first.
        wechselkursDienste().Massenaenderung = [this](const QList<TGeaenderterWechselkurs> &k) { massen << k; };
        // Starts at 0.95 while the source has 0.9612, so a successful update must show in row 50.
        sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) "
                           "values (50, 'Fr.', 'Franken', 'CHF', 0.95)"));
        // The source has no rate for this row, so 160.5 has to survive each update.
        sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) "
                           "values (51, 'Y', 'Yen', 'jpy', 160.5)"));
        dm = std::make_unique<TFO_KleinStammdatenAnzeigenDM>();
    }
    void TearDown() override
    {
        // The data module goes while the services still point to this fixture. They are restored
        // next, because their lambdas hold this and must not outlive the test.
        dm.reset();
        wechselkursDienste() = vorher;
        DemoDialogTest::TearDown();
    }
    // Asks the database instead of the data module, so the tests see what was really stored.
    double kurs(int id) { return wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = %1").arg(id)).toDouble(); }
    QStringList meldungen() const
    {
        QStringList m;
        for (const auto &r : dialoge().requests())
            m << r.text;
        return m;
    }

    std::shared_ptr<Kurse> quelle;
    TWechselkursDienste vorher;
    // A Monday, so that the weekend rule does not apply unless a test picks another day.
    QDate heute{2024, 4, 22};
    bool online = true;
    // Result of the internet test: 0 lets the update go on, 1 ends it, and 254 means that the test
    // could not tell.
    int internet = 0;
    QList<QList<TGeaenderterWechselkurs>> massen;
    std::unique_ptr<TFO_KleinStammdatenAnzeigenDM> dm;
};

TEST_F(WechselkursTest, MontagSpeichertDieKurseUndRuftDieMassenaenderungEinmal)
{
    // Row 1 is the firm's own currency here and is missing in the source, so its rate must come
    // out as it went in.
    const double euro = kurs(1);
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), 0);
    EXPECT_DOUBLE_EQ(kurs(2), 1.085);
    EXPECT_DOUBLE_EQ(kurs(50), 0.9612);
    EXPECT_DOUBLE_EQ(kurs(51), 160.5);
    EXPECT_DOUBLE_EQ(kurs(1), euro);
    // These two have to stop the test, as the elements are accessed next. Two rates changed, but
    // only the dollar is passed on.
    ASSERT_EQ(massen.size(), 1);
    ASSERT_EQ(massen[0].size(), 1); // CHF has no prices
    const TGeaenderterWechselkurs &k = massen[0][0];
    EXPECT_EQ(k.gwkWaehrungsID, 2);
    EXPECT_EQ(k.gwkWaehrungsSymbol, QStringLiteral("$"));
    EXPECT_EQ(k.gwkWaehrungsBezeichnung, QStringLiteral("US-Dollar"));
    EXPECT_EQ(k.gwkWaehrungsCode, QStringLiteral("USD"));
    // Old and new rate travel together: 1.1 was stored before the call and 1.085 comes from the
    // source.
    EXPECT_DOUBLE_EQ(k.gwkWechselKursAlt, 1.1);
    EXPECT_DOUBLE_EQ(k.gwkWechselKursNeu, 1.085);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WechselkursTest, GehalteneKurseDesTagesWerdenVerwendet)
{
    // The source answers 255 without a request when it holds today's rates.
    quelle->ergebnis = 255;
    // The same day as heute; the time of day makes no difference to the result expected here.
    quelle->gehalten = QDateTime(QDate(2024, 4, 22), QTime(9, 0));
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), 0);
    EXPECT_DOUBLE_EQ(kurs(2), 1.085);
    // Held rates of another day are no answer.
    sql(QStringLiteral("update SUP_CURRENCIES set EXCHANGERATE = 1.1 where ID = 2"));
    // Three days before heute. The answer 255 and the rates are the same as above, only the day
    // differs, and that alone turns the result into -1. The dollar was set back to 1.1 before, so
    // a wrong write would show.
    quelle->gehalten = QDateTime(QDate(2024, 4, 19), QTime(9, 0));
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), -1);
    EXPECT_DOUBLE_EQ(kurs(2), 1.1);
}

TEST_F(WechselkursTest, OhneKurseBleibtAllesWieEsWar)
{
    // meldung is the beginning of the expected text. abrufe shows how far the update came: the
    // weekend, the missing release and the missing internet stop it before the fetch, so only the
    // failed fetch counts 1.
    struct Fall { const char *name; QDate tag; bool online; int internet; int abruf; const char *meldung; int abrufe; };
    const Fall faelle[] = {
        {"Samstag", QDate(2024, 4, 20), true, 0, 0, "Am Wochenende stellt die Europäische Zentralbank keine Wechselkurs-Aktualisierungen bereit.", 0},
        {"Sonntag", QDate(2024, 4, 21), true, 0, 0, "Am Wochenende stellt", 0},
        {"ohne Freigabe", QDate(2024, 4, 22), false, 0, 0, "Die Nutzung der Onlinedienste ist nicht freigegeben", 0},
        {"Abruf gescheitert", QDate(2024, 4, 22), true, 0, 3, "Die aktuellen Wechselkurse konnten nicht abgerufen werden. Es wurden keine Wechselkurse geändert.", 1},
        {"kein Internet", QDate(2024, 4, 22), true, 1, 0, "Die aktuellen Wechselkurse konnten nicht abgerufen werden.", 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        heute = f.tag;
        online = f.online;
        internet = f.internet;
        quelle->ergebnis = f.abruf;
        // The source and the recorded dialogues live as long as the fixture, so both are cleared
        // for each case; otherwise the counts would add up.
        quelle->abrufe = 0;
        dialoge().clear();
        EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), -1);
        ASSERT_EQ(meldungen().size(), 1);
        // Compares only the beginning, because some cases name just the first words of the
        // message. The umlauts in the table require the conversion from UTF-8.
        EXPECT_TRUE(meldungen()[0].startsWith(QString::fromUtf8(f.meldung))) << meldungen()[0].toStdString();
        EXPECT_EQ(quelle->abrufe, f.abrufe);
        EXPECT_DOUBLE_EQ(kurs(2), 1.1);
        EXPECT_DOUBLE_EQ(kurs(50), 0.95);
    }
    // Checked once for all cases: without new rates the mass change must not be called at all.
    EXPECT_TRUE(massen.isEmpty());
    // The test that cannot tell goes on to the fetch.
    internet = 254;
    // Day, switch and result are set again in full, so this part does not depend on the last case
    // of the table.
    heute = QDate(2024, 4, 22);
    online = true;
    quelle->ergebnis = 0;
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), 0);
    EXPECT_DOUBLE_EQ(kurs(50), 0.9612);
}

// A firm set up in francs keeps the euro as row 1: the euro follows the rates, the francs named
// in its settings stay at 1 whatever the source lists for them.
TEST_F(WechselkursTest, InDerFrankenFirmaFolgtDerEuroUndDieFrankenBleibenBeiEins)
{
    sql(QStringLiteral("update SUP_CURRENCIES set EXCHANGERATE = 1, DEFAULT_CURRENCY = -1 where ID = 50"));
    // Leaves row 50 as the only one marked as default, in line with the setting 503 written next.
    sql(QStringLiteral("update SUP_CURRENCIES set DEFAULT_CURRENCY = 0 where ID <> 50"));
    sql(QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) "
                       "values (503, 'Währung', '50', 'Grundeinstellungen') matching (ID)"));
    // Lists the francs on purpose with 0.9612: row 50 must still hold 1, while the euro, which now
    // has a rate, moves to 1.0404.
    quelle->kurse = {{QStringLiteral("EUR"), 1.0404}, {QStringLiteral("USD"), 1.1288}, {QStringLiteral("CHF"), 0.9612}};
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), 0);
    EXPECT_DOUBLE_EQ(kurs(50), 1.0);
    EXPECT_DOUBLE_EQ(kurs(1), 1.0404);
    EXPECT_DOUBLE_EQ(kurs(2), 1.1288);
    EXPECT_DOUBLE_EQ(kurs(51), 160.5);
}

// Monday morning: the program's start fetched the bank's file, which still carries Friday's date.
// "Wechselkurse aktualisieren..." then writes the rates held (no second request) instead of
// saying they could not be fetched.
TEST_F(WechselkursTest, AmMorgenSchreibtDerKnopfDieBeimStartGeholtenKurse)
{
    testsupport::LocalHttpServer server;
    server.serve(QStringLiteral("/kurse.xml"),
                 QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><gesmes:Envelope "
                                   "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\"><Cube><Cube time='2024-04-19'>"
                                   "<Cube currency='USD' rate='1.0650'/><Cube currency='CHF' rate='0.9701'/></Cube></Cube>"
                                   "</gesmes:Envelope>"));
    ferolt::onlineupdate::TWaehrungsUpdate::Umgebung u;
    u.OnlineDiensteErlaubt = [] { return true; };
    u.InternetPruefen = [] { return 0; };
    // Monday at eight, whereas the served file is dated Friday, 19 April. The day of the fetch and
    // the day in the file thus differ.
    u.Jetzt = [] { return QDateTime(QDate(2024, 4, 22), QTime(8, 0)); };
    u.Adresse = [&server] { return server.address(QStringLiteral("/kurse.xml")); };
    u.EigenerWaehrungsCode = [] { return QStringLiteral("EUR"); };
    u.DatumLesen = [] { return QString(); };
    u.DatumSchreiben = [](const QString &) {};
    auto echt = std::make_shared<ferolt::onlineupdate::TWaehrungsUpdate>(u);
    ASSERT_EQ(echt->WechselKurseHolen(), 0) << "the fetch at the program's start";
    // Fixes the count at one before the button is tried, so the same number afterwards proves that
    // no second request was made.
    ASSERT_EQ(server.requests, 1);
    // Replaces the fixture's environment so that the button uses the very object that already
    // holds the rates. TearDown restores the services.
    wechselkursDienste().Umgebung = [&] {
        TThreadAufgabenUmgebung e;
        e.HauptverbindungVerbunden = true;
        e.OnlineDiensteNutzen = true;
        e.InternetPruefen = [] { return 0; };
        e.KursQuelle = echt;
        return e;
    };
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), 0);
    EXPECT_EQ(server.requests, 1);
    // 1.065 and 0.9701 occur only in the served file; the fixture's own source would have given
    // 1.085 and 0.9612.
    EXPECT_DOUBLE_EQ(kurs(2), 1.065);
    EXPECT_DOUBLE_EQ(kurs(50), 0.9701);
    EXPECT_TRUE(meldungen().isEmpty()) << meldungen().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WechselkursTest, EinProxyDerDieAnmeldungAblehntWirdGenannt)
{
    testsupport::LocalHttpServer server;
    server.serve(QStringLiteral("/kurse.xml"), QByteArrayLiteral("<Cube/>"));
    testsupport::LocalProxy proxy;
    // The configuration hangs on the global object and may already exist from elsewhere, so it is
    // installed only when absent.
    if (!Global()->glKonfiguration)
        ferolt::configuration::installConfiguration(*Global());
    // A reference into the shared configuration, not a copy: what is set here applies to the whole
    // process until it is switched off below.
    ferolt::configuration::TInternetProxy &p = *Global()->glKonfiguration->InternetProxy();
    p.ipAktiviert = true;
    p.ipAdresse = QStringLiteral("127.0.0.1");
    p.ipPort = proxy.port();
    p.ipAnmeldeName = QStringLiteral("lager");
    p.ipAnmeldeKennwort = QStringLiteral("falsch");
    ferolt::onlineupdate::TWaehrungsUpdate::Umgebung u;
    u.OnlineDiensteErlaubt = [] { return true; };
    u.InternetPruefen = [] { return 0; };
    u.Jetzt = [] { return QDateTime(QDate(2024, 4, 22), QTime(10, 0)); };
    u.Adresse = [&server] { return server.address(QStringLiteral("/kurse.xml")); };
    u.EigenerWaehrungsCode = [] { return QStringLiteral("EUR"); };
    u.DatumLesen = [] { return QString(); };
    u.DatumSchreiben = [](const QString &) {};
    auto echt = std::make_shared<ferolt::onlineupdate::TWaehrungsUpdate>(u);
    wechselkursDienste().Umgebung = [&] {
        TThreadAufgabenUmgebung e;
        e.HauptverbindungVerbunden = true;
        e.OnlineDiensteNutzen = true;
        e.InternetPruefen = [] { return 0; };
        e.KursQuelle = echt;
        return e;
    };
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), -1);
    // Switched off right after the call and ahead of the ASSERT, which could leave the test early
    // with the proxy still active.
    p.ipAktiviert = false;
    // Taken together, the two checks show that the request reached the proxy and went no further.
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(proxy.anfragezeilen.isEmpty());
    ASSERT_EQ(meldungen().size(), 1);
    // The reason given by the proxy stands between the two sentences of the general failure
    // message.
    EXPECT_EQ(meldungen()[0], QStringLiteral("Die aktuellen Wechselkurse konnten nicht abgerufen werden. ")
                                  + QString::fromUtf8(ferolt::onlineupdate::MeldungProxyAbgelehnt)
                                  + QStringLiteral(" Es wurden keine Wechselkurse geändert."));
    EXPECT_DOUBLE_EQ(kurs(2), 1.1);
}

TEST_F(WechselkursTest, GesperrteWaehrungWirdGenanntDieAnderenGespeichert)
{
    // A second connection with its own transaction plays another user, since a lock held by the
    // same transaction would not get in the way.
    db::FbConnection zweite;
    zweite.attach(verbindung().params());
    db::FbTransaction halter(&zweite);
    halter.start();
    // Writes the name onto itself: no value changes, but the uncommitted update keeps the row
    // locked for other transactions.
    zweite.executeImmediate(QStringLiteral("update SUP_CURRENCIES set CURRENCYNAME = CURRENCYNAME where ID = 2"), &halter);
    EXPECT_EQ(dm->pub_WechselkurseAktualisieren(), -1);
    // Only after the call, as the lock has to last throughout the update.
    halter.rollback();
    // The francs are stored although the call returned -1: one locked row does not undo the
    // others.
    EXPECT_DOUBLE_EQ(kurs(50), 0.9612);
    EXPECT_DOUBLE_EQ(kurs(2), 1.1);
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Der Wechselkurs der Währung \"US-Dollar\" konnte nicht gespeichert werden.")))
        << meldungen().join(QLatin1Char('\n')).toStdString();
}

} // namespace
