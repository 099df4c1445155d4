#include "FreshDatabase.h"
#include "ModalSteps.h"
#include "LocalHttpServer.h"
#include "LocalProxy.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"

#include "maintenance/onlineupdate/uFO_OnlineErlaubnisAnzeigen01.h"
#include "maintenance/onlineupdate/uUN_Herunterladen.h"
#include "maintenance/onlineupdate/uUN_Onlineupdate.h"
#include "maintenance/onlineupdate/uUN_WaehrungsUpdate.h"

#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace ferolt::onlineupdate;

namespace {

// The bank's file in its format: USD, CHF and a rate of 1.
QByteArray kursDatei(const char *datum = "2024-03-15", const char *usd = "1.0876")
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                          "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">\n"
                          "<gesmes:subject>Reference rates</gesmes:subject>\n"
                          "<gesmes:Sender currency='none' rate='n/a'><gesmes:name>European Central Bank</gesmes:name></gesmes:Sender>\n"
                          "<Cube>\n<Cube time='%1'>\n<Cube currency='USD' rate='%2'/>\n<Cube currency='CHF' rate='0.9712'/>\n"
                          "<Cube currency='XYZ' rate='1'/>\n</Cube>\n</Cube>\n</gesmes:Envelope>\n")
        .arg(QLatin1String(datum), QLatin1String(usd))
        .toUtf8();
}

// The path the bank's file is served under.
const QString KursPfad = QStringLiteral("/stats/eurofxref/eurofxref-daily.xml");

// The local server with the bank's file.
struct KursServer : testsupport::LocalHttpServer
{
    KursServer() { serve(KursPfad, kursDatei()); }
    QString adresse() const { return address(KursPfad); }
};

// The main data module on a fresh company with the euro (1), the dollar (2, 1.1), a franc stored
// as "chf" and a yen the file lacks; the installation's INI file in the program folder.
class OnlineDienste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        haupt = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        haupt->IB_ConnectionMain.attach(datenbank.params());
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &haupt->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &haupt->IB_TransactionMain;
        for (const char *z : {"(1, 'EUR', 'Euro', 'EUR', 1)", "(2, '$', 'Dollar', 'USD', 1.1)", "(3, 'Fr', 'Franken', 'chf', 1.0)",
                              "(4, 'Y', 'Yen', 'JPY', 160)"})
            sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, EXCHANGERATE) values %1").arg(QLatin1String(z)));
        Global()->glInstallation->isOnlineDiensteNutzen = true;
        jetzt = QDateTime(QDate(2024, 3, 15), QTime(17, 0));
    }
    void TearDown() override
    {
        dialoge.reset();
        haupt.reset();
    }
    void sql(const QString &s)
    {
        db::FbTransaction t(&haupt->IB_ConnectionMain);
        t.start();
        haupt->IB_ConnectionMain.executeImmediate(s, &t);
        t.commit();
    }
    QVariant wert(const QString &s) { return wertInEigenerTransaktion(&haupt->IB_ConnectionMain, s); }
    double kurs(int id) { return wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = %1").arg(id)).toDouble(); }
    QString datumsZeile() { return wert(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 10000")).toString(); }
    // The fetcher as the program makes it, with the test's clock, address and permission.
    TWaehrungsUpdate::Umgebung umgebung()
    {
        TWaehrungsUpdate::Umgebung u = TWaehrungsUpdate::ProgrammUmgebung();
        u.InternetPruefen = [] { return 0; };
        u.Jetzt = [this] { return jetzt; };
        u.Adresse = [this] { return server.adresse(); };
        u.EigenerWaehrungsCode = [this] { return wert(QStringLiteral("select CURRENCY_CODE from SUP_CURRENCIES where ID = 1")).toString(); };
        // The main connection: this test runs on one thread.
        u.DatumLesen = [] {
            QString w;
            EinstellungsWertLesen(nullptr, 10000, true, w);
            return w;
        };
        u.DatumSchreiben = [](const QString &w) { EinstellungsWertSchreiben(nullptr, 10000, true, w); };
        return u;
    }
    // The same with the program's own rule for the own currency, on the main connection.
    TWaehrungsUpdate::Umgebung umgebungMitEigenerWaehrung()
    {
        TWaehrungsUpdate::Umgebung u = umgebung();
        u.EigenerWaehrungsCode = [this] {
            db::FbTransaction t(&haupt->IB_ConnectionMain);
            const QString code = EigeneWaehrungLesen(haupt->IB_ConnectionMain, t).Code;
            t.commit();
            return code;
        };
        return u;
    }
    void frankenAlsEigeneWaehrung()
    {
        sql("update SUP_CURRENCIES set CURRENCY_CODE = 'CHF', DEFAULT_CURRENCY = -1 where ID = 3");
        sql("update SUP_CURRENCIES set DEFAULT_CURRENCY = 0 where ID <> 3");
        sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) "
            "values (503, 'Währung', '3', 'Grundeinstellungen') matching (ID)");
    }
    QString ini() const { return programm.path() + QStringLiteral("/Ferolt.ini"); }
    QString iniWert() const { return IniWertLesen(ini(), QStringLiteral("System Configuration"), QStringLiteral("OnlineDiensteAktivieren")); }

    testsupport::TempFolder programm;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<TFO_HauptdatenModulDM> haupt;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonCancel);
    testsupport::ModalSteps fenster;
    KursServer server;
    QDateTime jetzt;
};

TEST_F(OnlineDienste, TheDaysRatesReplaceTheStoredOnesOnceADay)
{
    TWaehrungsUpdate update(umgebung());
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    EXPECT_EQ(server.requests, 1);
    EXPECT_EQ(update.WechselKursListe().size(), 2) << "the rate of 1 is not taken";
    double k = 0;
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("usd"), k), 0);
    EXPECT_DOUBLE_EQ(k, 1.0876);
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("XYZ"), k), 255);
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QString(), k), 254);
    EXPECT_EQ(update.AktualisiereAlleWechselKurse(), 0);
    EXPECT_DOUBLE_EQ(kurs(2), 1.0876);
    EXPECT_DOUBLE_EQ(kurs(3), 0.9712) << "codes match in any case";
    EXPECT_DOUBLE_EQ(kurs(1), 1.0) << "the own currency stays";
    EXPECT_DOUBLE_EQ(kurs(4), 160.0) << "a code the file lacks";
    EXPECT_EQ(datumsZeile(), QStringLiteral("2024-03-15"));
    EXPECT_EQ(update.LetzterUpdateZeitpunkt().date(), QDate(2024, 3, 15));

    // The same day: the held rates stand, no request goes out.
    EXPECT_EQ(update.WechselKurseHolen(), 255);
    EXPECT_EQ(server.requests, 1);
    // The next day the new file replaces the rates.
    jetzt = jetzt.addDays(1);
    server.serve(KursPfad, kursDatei("2024-03-16", "1.0901"));
    EXPECT_EQ(update.WechselKurseHolen(), 0);
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("USD"), k), 0);
    EXPECT_DOUBLE_EQ(k, 1.0901);
    EXPECT_EQ(datumsZeile(), QStringLiteral("2024-03-16"));

    // In the morning the bank's file still carries yesterday's date: fetched once that day all the same.
    jetzt = QDateTime(QDate(2024, 3, 18), QTime(8, 0));
    server.serve(KursPfad, kursDatei("2024-03-15", "1.0950"));
    EXPECT_EQ(update.WechselKurseHolen(), 0);
    EXPECT_EQ(update.WechselKurseHolen(), 255);
    EXPECT_EQ(server.requests, 3);
    EXPECT_EQ(datumsZeile(), QStringLiteral("2024-03-16")) << "an older file date is not stored";
}

TEST_F(OnlineDienste, AnOwnCurrencyOtherThanTheEuroGetsRatesPerItsUnit)
{
    sql("update SUP_CURRENCIES set CURRENCY_CODE = 'CHF' where ID = 1");
    sql("update SUP_CURRENCIES set CURRENCY_CODE = 'EUR' where ID = 3");
    TWaehrungsUpdate update(umgebung());
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    double k = 0;
    ASSERT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("USD"), k), 0);
    EXPECT_EQ(k, 1.0876 / 0.9712) << "unrounded";
    ASSERT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("EUR"), k), 0);
    EXPECT_EQ(k, 1.0 / 0.9712);
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("CHF"), k), 255);
    update.AktualisiereAlleWechselKurse();
    EXPECT_DOUBLE_EQ(kurs(2), 1.0876 / 0.9712);
    EXPECT_DOUBLE_EQ(kurs(3), 1.0 / 0.9712);

    // A file without the own currency gives no rates at all.
    sql("update SUP_CURRENCIES set CURRENCY_CODE = 'GBP' where ID = 1");
    TWaehrungsUpdate ohne(umgebung());
    EXPECT_EQ(ohne.WechselKurseHolen(), 255);
    EXPECT_TRUE(ohne.WechselKursListe().isEmpty());
}

// A firm set up in francs, as the set-up leaves it: the euro stays row 1, the francs it made are
// another row, named in the settings and marked as default. Its rates count per franc, the euro
// among them, and the francs keep their rate of 1.
TEST_F(OnlineDienste, AFirmSetUpInFrancsGetsTheEuroPerFrancAndKeepsItsFrancsAtOne)
{
    frankenAlsEigeneWaehrung();
    TWaehrungsUpdate update(umgebungMitEigenerWaehrung());
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    double k = 0;
    ASSERT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("EUR"), k), 0);
    EXPECT_EQ(k, 1.0 / 0.9712);
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("CHF"), k), 255);
    EXPECT_EQ(update.AktualisiereAlleWechselKurse(), 0);
    EXPECT_DOUBLE_EQ(kurs(3), 1.0) << "the own francs";
    EXPECT_DOUBLE_EQ(kurs(1), 1.0 / 0.9712) << "the euro per franc";
    EXPECT_DOUBLE_EQ(kurs(2), 1.0876 / 0.9712);
    EXPECT_DOUBLE_EQ(kurs(4), 160.0);

    // Without the setting the default mark names the own currency; without either, row 1.
    sql("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '' where ID = 503");
    {
        db::FbTransaction t(&haupt->IB_ConnectionMain);
        EXPECT_EQ(EigeneWaehrungLesen(haupt->IB_ConnectionMain, t).ID, 3);
        t.commit();
    }
    sql("update SUP_CURRENCIES set DEFAULT_CURRENCY = 0");
    {
        db::FbTransaction t(&haupt->IB_ConnectionMain);
        const TEigeneWaehrung w = EigeneWaehrungLesen(haupt->IB_ConnectionMain, t);
        EXPECT_EQ(w.ID, 1);
        EXPECT_EQ(w.Code, QStringLiteral("EUR"));
        t.commit();
    }
}

// The program holds one source for every company: the rates fetched while a euro firm was open
// are worked out anew for a firm in francs opened the same day, without a second request.
TEST_F(OnlineDienste, TheRatesHeldForOneCompanyAreWorkedOutAnewForTheNextOne)
{
    TWaehrungsUpdate update(umgebungMitEigenerWaehrung());
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    frankenAlsEigeneWaehrung();
    EXPECT_EQ(update.WechselKurseHolen(), 255) << "held";
    EXPECT_EQ(server.requests, 1);
    EXPECT_TRUE(update.HeutigeKurseGehalten(jetzt.date()));
    EXPECT_EQ(update.AktualisiereAlleWechselKurse(), 0);
    EXPECT_DOUBLE_EQ(kurs(1), 1.0 / 0.9712) << "the euro per franc";
    EXPECT_DOUBLE_EQ(kurs(2), 1.0876 / 0.9712);
    EXPECT_DOUBLE_EQ(kurs(3), 1.0) << "the own francs";
}

TEST_F(OnlineDienste, ADamagedAnswerChangesNothing)
{
    TWaehrungsUpdate update(umgebung());
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    update.AktualisiereAlleWechselKurse();
    const QByteArray ganz = kursDatei("2024-03-18", "1.2");
    const struct
    {
        const char *fall;
        QByteArray antwort;
    } faelle[] = {{"cut off", ganz.left(ganz.size() / 2)},
                  {"abc", kursDatei("2024-03-18", "abc")},
                  {"negative", kursDatei("2024-03-18", "-2")},
                  {"no date", QByteArray(kursDatei("2024-03-18")).replace(" time='2024-03-18'", "")},
                  {"no xml", QByteArray("<html>Wartungsarbeiten</html>")},
                  {"infinite", kursDatei("2024-03-18", "inf")},
                  {"zero", kursDatei("2024-03-18", "0")},
                  {"rate without currency", QByteArray(kursDatei("2024-03-18")).replace("currency='CHF' ", "")},
                  {"dated 2099", kursDatei("2099-01-01", "1.2")},
                  {"dated two days ahead", kursDatei("2024-03-20", "1.2")}};
    jetzt = jetzt.addDays(3);
    for (const auto &f : faelle) {
        server.serve(KursPfad, f.antwort);
        const int vorher = server.requests;
        EXPECT_EQ(update.WechselKurseHolen(), 255) << f.fall;
        EXPECT_EQ(server.requests, vorher + 1) << f.fall;
        double k = 0;
        EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("USD"), k), 0) << f.fall;
        EXPECT_DOUBLE_EQ(k, 1.0876) << f.fall << ": the held list stays";
        update.AktualisiereAlleWechselKurse();
        EXPECT_DOUBLE_EQ(kurs(2), 1.0876) << f.fall;
        EXPECT_EQ(datumsZeile(), QStringLiteral("2024-03-15")) << f.fall;
    }
}

// A future date left in row 10000 would make any rates held count as current for good.
TEST_F(OnlineDienste, AStoredDateInTheFutureDoesNotStopTheNextDaysFetch)
{
    sql("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE) values (10000, 'Wechselkurse', '2099-01-01') matching (ID)");
    TWaehrungsUpdate update(umgebung());
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    EXPECT_EQ(datumsZeile(), QStringLiteral("2024-03-15"));
    EXPECT_FALSE(update.HeutigeKurseGehalten(jetzt.date().addDays(1)));
    // The next day's file is fetched; one dated the day after the workstation's (time zones) is taken.
    jetzt = jetzt.addDays(1);
    server.serve(KursPfad, kursDatei("2024-03-17", "1.0901"));
    ASSERT_EQ(update.WechselKurseHolen(), 0);
    EXPECT_EQ(server.requests, 2);
    double k = 0;
    EXPECT_EQ(update.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("USD"), k), 0);
    EXPECT_DOUBLE_EQ(k, 1.0901);
    EXPECT_EQ(datumsZeile(), QStringLiteral("2024-03-17"));
}

TEST_F(OnlineDienste, NoPermissionNoRequestAndNothingListeningIs254)
{
    Global()->glInstallation->isOnlineDiensteNutzen = false;
    TWaehrungsUpdate update(umgebung());
    EXPECT_EQ(update.WechselKurseHolen(), 255);
    EXPECT_EQ(server.requests, 0);
    Global()->glInstallation->isOnlineDiensteNutzen = true;

    // A port nobody listens on.
    quint16 frei = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0));
        frei = s.serverPort();
    }
    TWaehrungsUpdate::Umgebung u = umgebung();
    u.Adresse = [frei] { return QStringLiteral("http://127.0.0.1:%1/x.xml").arg(frei); };
    TWaehrungsUpdate niemand(u);
    EXPECT_EQ(niemand.WechselKurseHolen(), 254);

    // No internet, or an address that is not this machine over plain HTTP: nothing goes out.
    TWaehrungsUpdate::Umgebung offline = umgebung();
    offline.InternetPruefen = [] { return 253; };
    EXPECT_EQ(TWaehrungsUpdate(offline).WechselKurseHolen(), 255);
    EXPECT_EQ(server.requests, 0);
    // A system that cannot tell (no network manager): the request goes out and decides.
    TWaehrungsUpdate::Umgebung unbekannt = umgebung();
    unbekannt.InternetPruefen = [] { return 254; };
    EXPECT_EQ(TWaehrungsUpdate(unbekannt).WechselKurseHolen(), 0);
    EXPECT_EQ(server.requests, 1);
    EXPECT_FALSE(WechselkursQuelleZulaessig(QUrl(QStringLiteral("http://www.ecb.europa.eu/x.xml"))));
    EXPECT_FALSE(WechselkursQuelleZulaessig(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_TRUE(WechselkursQuelleZulaessig(QUrl(QString::fromLatin1(WechselkursQuelleStandard))));
    EXPECT_TRUE(WechselkursQuelleZulaessig(QUrl(server.adresse())));

    // The deployment setting names the source; without it the bank's file.
    const QString fip = programm.path() + QStringLiteral("/Ferolt.fip");
    EXPECT_EQ(WechselkursQuelleAusEinstellungen(fip), QString::fromLatin1(WechselkursQuelleStandard));
    IniWertSchreiben(fip, QStringLiteral("Wechselkurse"), QStringLiteral("Quelle"), server.adresse());
    EXPECT_EQ(WechselkursQuelleAusEinstellungen(fip), server.adresse());
}

// A redirect goes only where the first address could go: over plain HTTP to 127.0.0.1, never to
// another address of this machine or beyond (the update's fetch is the same one).
TEST_F(OnlineDienste, ARedirectIsFollowedOnlyToAnAddressTheRuleAllows)
{
    QTcpServer fremd;
    ASSERT_TRUE(fremd.listen(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    // It would serve the rates as well: only the rule keeps the request away.
    int verbindungen = 0;
    QObject::connect(&fremd, &QTcpServer::newConnection, [&] {
        ++verbindungen;
        QTcpSocket *s = fremd.nextPendingConnection();
        QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
            const QByteArray body = kursDatei();
            s->write("HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            s->disconnectFromHost();
        });
    });
    testsupport::LocalHttpServer::Answer weg{QByteArray(), 302};
    weg.location = QStringLiteral("http://127.0.0.2:%1%2").arg(fremd.serverPort()).arg(KursPfad).toUtf8();
    server.answers[QStringLiteral("/weg")] = weg;
    testsupport::LocalHttpServer::Answer hier{QByteArray(), 302};
    hier.location = server.adresse().toUtf8();
    server.answers[QStringLiteral("/hier")] = hier;
    TWaehrungsUpdate::Umgebung u = umgebung();
    u.Adresse = [this] { return server.address(QStringLiteral("/weg")); };
    EXPECT_EQ(TWaehrungsUpdate(u).WechselKurseHolen(), 255);
    QCoreApplication::processEvents();
    EXPECT_EQ(verbindungen, 0);
    EXPECT_FALSE(fremd.hasPendingConnections());
    u.Adresse = [this] { return server.address(QStringLiteral("/hier")); };
    EXPECT_EQ(TWaehrungsUpdate(u).WechselKurseHolen(), 0);
}

// The workstation's proxy as the configuration page leaves it after "Übernehmen".
ferolt::configuration::TInternetProxy &proxyEinstellung()
{
    if (!Global()->glKonfiguration)
        ferolt::configuration::installConfiguration(*Global());
    return *Global()->glKonfiguration->InternetProxy();
}

TEST_F(OnlineDienste, WithTheProxyOnTheRatesGoThroughItWithItsCredentialsAndOffDirectly)
{
    testsupport::LocalProxy proxy;
    proxy.zugang = "lager:Geheim 7";
    ferolt::configuration::TInternetProxy &p = proxyEinstellung();
    p.ipAktiviert = true;
    p.ipAdresse = QStringLiteral("127.0.0.1");
    p.ipPort = proxy.port();
    p.ipAnmeldeName = QStringLiteral("lager");
    p.ipAnmeldeKennwort = QStringLiteral("Geheim 7");

    TWaehrungsUpdate ueberProxy(umgebung());
    EXPECT_EQ(ueberProxy.WechselKurseHolen(), 0);
    EXPECT_EQ(server.requests, 1);
    const QByteArray zeile = "GET " + server.adresse().toLatin1() + " HTTP/1.1";
    ASSERT_FALSE(proxy.anfragezeilen.isEmpty());
    EXPECT_EQ(proxy.anfragezeilen.last(), zeile);
    EXPECT_EQ(proxy.anmeldungen.last(), "Basic " + QByteArray("lager:Geheim 7").toBase64());
    double usd = 0;
    EXPECT_EQ(ueberProxy.ErmittleWechselKursZuWaehrungsCode(QStringLiteral("USD"), usd), 0);
    EXPECT_DOUBLE_EQ(usd, 1.0876);

    // HTTPS goes through the proxy as a tunnel to the host and port, with the same credentials:
    // the name is never looked up here (it exists nowhere).
    QByteArray antwort;
    EXPECT_NE(Abrufen(QStringLiteral("https://kurse.ferolt.invalid/eurofxref-daily.xml"), TAbruf{}, antwort), AbrufErledigt);
    ASSERT_FALSE(proxy.anfragezeilen.isEmpty());
    EXPECT_EQ(proxy.anfragezeilen.last(), "CONNECT kurse.ferolt.invalid:443 HTTP/1.1");
    EXPECT_EQ(proxy.anmeldungen.last(), "Basic " + QByteArray("lager:Geheim 7").toBase64());

    // Switched off the request goes directly; the proxy sees nothing more.
    const qsizetype gesehen = proxy.anfragezeilen.size();
    p.ipAktiviert = false;
    jetzt = jetzt.addDays(1);
    TWaehrungsUpdate direkt(umgebung());
    EXPECT_EQ(direkt.WechselKurseHolen(), 0);
    EXPECT_EQ(server.requests, 2);
    EXPECT_EQ(proxy.anfragezeilen.size(), gesehen);
}

TEST_F(OnlineDienste, AProxyThatRefusesTheCredentialsIsSaidInTheUpdateWindowsText)
{
    testsupport::LocalProxy proxy;
    ferolt::configuration::TInternetProxy &p = proxyEinstellung();
    p.ipAktiviert = true;
    p.ipAdresse = QStringLiteral("127.0.0.1");
    p.ipPort = proxy.port();
    p.ipAnmeldeName = QStringLiteral("lager");
    p.ipAnmeldeKennwort = QStringLiteral("falsch");

    QByteArray antwort;
    EXPECT_EQ(Abrufen(server.adresse(), TAbruf{}, antwort), AbrufProxyAbgelehnt);
    EXPECT_EQ(server.requests, 0);
    EXPECT_FALSE(proxy.anfragezeilen.isEmpty());

    TOnlineupdate::Umgebung u = TOnlineupdate::ProgrammUmgebung();
    u.Quelle = server.address(QStringLiteral("/"));
    u.OnlineDiensteErlaubt = [] { return true; };
    u.Version = QStringLiteral("3.0.0.1");
    u.Hauptversion = QStringLiteral("3");
    u.Installationsart = isaEinzelplatz;
    TOnlineupdate ou(u);
    ou.ErmittleUpdateArt();
    EXPECT_EQ(ou.ouUpdateArt, uaUpdateInfoFehlt);
    EXPECT_EQ(ou.ouFehlermeldung, QString::fromUtf8(MeldungProxyAbgelehnt));
    EXPECT_EQ(server.requests, 0);
    p.ipAktiviert = false;
}

TEST_F(OnlineDienste, TheBackgroundTaskStoresTheRatesThroughThisSourceOnWorkingDaysOnly)
{
    // The task's thread: no main connection there, the stored date stays in memory.
    TWaehrungsUpdate::Umgebung u = umgebung();
    u.EigenerWaehrungsCode = [] { return QStringLiteral("EUR"); };
    u.DatumLesen = [] { return QString(); };
    u.DatumSchreiben = [](const QString &) {};
    auto quelle = std::make_shared<TWaehrungsUpdate>(u);
    TThreadAufgaben aufgaben;
    aufgaben.KursQuelle = quelle;
    QDate heute(2024, 3, 16); // a Saturday
    aufgaben.UmgebungErmitteln = [&] {
        TThreadAufgabenUmgebung e;
        e.Verbindung = datenbank.params();
        e.HauptverbindungVerbunden = true;
        e.OnlineDiensteNutzen = true;
        e.InternetPruefen = [] { return 0; };
        e.Heute = heute;
        return e;
    };
    const auto laufen = [&] {
        aufgaben.ThreadAufgabeAnlegen(tatWaehrungsKurseAktualisieren, false);
        QElapsedTimer uhr;
        uhr.start();
        while (aufgaben.Anzahl() > 0 && uhr.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(aufgaben.Anzahl(), 0);
    };
    laufen();
    EXPECT_EQ(server.requests, 0);
    EXPECT_DOUBLE_EQ(kurs(2), 1.1);
    heute = QDate(2024, 3, 13); // a Wednesday
    laufen();
    EXPECT_EQ(server.requests, 1);
    EXPECT_DOUBLE_EQ(kurs(2), 1.0876);
}

// The task's thread never reads the workstation's settings, which the main thread reloads after
// "Speichern": it fetches through the proxy as it stood when the task was made.
TEST_F(OnlineDienste, TheBackgroundTaskFetchesThroughTheProxyAsItStoodWhenTheTaskWasMade)
{
    testsupport::LocalProxy proxy;
    proxy.zugang = "lager:Geheim 7";
    ferolt::configuration::TInternetProxy &p = proxyEinstellung();
    p.ipAktiviert = true;
    p.ipAdresse = QStringLiteral("127.0.0.1");
    p.ipPort = proxy.port();
    p.ipAnmeldeName = QStringLiteral("lager");
    p.ipAnmeldeKennwort = QStringLiteral("Geheim 7");
    TWaehrungsUpdate::Umgebung u = umgebung();
    u.EigenerWaehrungsCode = [] { return QStringLiteral("EUR"); };
    u.DatumLesen = [] { return QString(); };
    u.DatumSchreiben = [](const QString &) {};
    TThreadAufgaben aufgaben;
    aufgaben.KursQuelle = std::make_shared<TWaehrungsUpdate>(u);
    aufgaben.ProxyLesen = EingestellterProxy;
    aufgaben.UmgebungErmitteln = [&] {
        TThreadAufgabenUmgebung e;
        e.Verbindung = datenbank.params();
        e.HauptverbindungVerbunden = true;
        e.OnlineDiensteNutzen = true;
        e.InternetPruefen = [] { return 0; };
        e.Heute = QDate(2024, 3, 13);
        return e;
    };
    const int aufgabe = aufgaben.ThreadAufgabeAnlegen(tatWaehrungsKurseAktualisieren, true);
    // Saved meanwhile: the proxy switched off.
    p.ipAktiviert = false;
    p.ipAdresse.clear();
    aufgaben.StarteThreadAufgabe(aufgabe);
    QElapsedTimer uhr;
    uhr.start();
    while (aufgaben.Anzahl() > 0 && uhr.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(aufgaben.Anzahl(), 0);
    EXPECT_EQ(server.requests, 1);
    ASSERT_FALSE(proxy.anfragezeilen.isEmpty()) << "went directly";
    EXPECT_EQ(proxy.anfragezeilen.last(), "GET " + server.adresse().toLatin1() + " HTTP/1.1");
    EXPECT_EQ(proxy.anmeldungen.last(), "Basic " + QByteArray("lager:Geheim 7").toBase64());
    EXPECT_DOUBLE_EQ(kurs(2), 1.0876);
}

TEST_F(OnlineDienste, ThePermissionIsAskedOnceAndStoredAtOnce)
{
    Global()->glInstallation->isOnlineDiensteNutzen = false;
    // No key: the dialog, "Nein" checked; "Ja" and "Übernehmen" store True.
    fenster.add([](QDialog *d) {
        auto *w = qobject_cast<TFO_OnlineErlaubnisAnzeigen01 *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Onlinedienste"));
        EXPECT_TRUE(w->cxRadioButtonOffline->isChecked());
        w->cxRadioButtonOnline->click();
        w->ActionUebernehmen->trigger();
    });
    EXPECT_EQ(OnlineErlaubnisAbfragen(true), 0);
    EXPECT_EQ(iniWert(), QStringLiteral("True"));
    EXPECT_TRUE(Global()->glInstallation->isOnlineDiensteNutzen);
    // Stored: no dialog at logon.
    EXPECT_EQ(OnlineErlaubnisAbfragen(true), 0);
    EXPECT_EQ(fenster.pending(), 0);

    // "Abbrechen" after a change stores nothing and asks nothing.
    fenster.add([](QDialog *d) {
        auto *w = qobject_cast<TFO_OnlineErlaubnisAnzeigen01 *>(d);
        EXPECT_TRUE(w->cxRadioButtonOnline->isChecked()) << "the stored choice";
        w->cxRadioButtonOffline->click();
        w->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(OnlineErlaubnisAbfragen(false), 254);
    EXPECT_EQ(iniWert(), QStringLiteral("True"));
    EXPECT_TRUE(dialoge->requests().isEmpty());

    // The close box after a change asks: Cancel keeps the dialog, No closes, Yes stores.
    fenster.add([this](QDialog *d) {
        auto *w = qobject_cast<TFO_OnlineErlaubnisAnzeigen01 *>(d);
        w->cxRadioButtonOffline->click();
        dialoge->queue(ferolt::ui::ButtonCancel);
        w->close();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.")));
        dialoge->queue(ferolt::ui::ButtonNo);
        w->close();
        EXPECT_FALSE(w->isVisible());
    });
    EXPECT_EQ(OnlineErlaubnisAbfragen(false), 254);
    EXPECT_EQ(iniWert(), QStringLiteral("True"));
    fenster.add([this](QDialog *d) {
        auto *w = qobject_cast<TFO_OnlineErlaubnisAnzeigen01 *>(d);
        w->cxRadioButtonOffline->click();
        dialoge->queue(ferolt::ui::ButtonYes);
        w->close();
    });
    EXPECT_EQ(OnlineErlaubnisAbfragen(false), 0);
    EXPECT_EQ(iniWert(), QStringLiteral("False"));
    EXPECT_FALSE(Global()->glInstallation->isOnlineDiensteNutzen);

    // With "False" stored nothing is asked at logon and no rate is fetched.
    EXPECT_EQ(OnlineErlaubnisAbfragen(true), 0);
    EXPECT_EQ(fenster.pending(), 0);
    EXPECT_EQ(TWaehrungsUpdate(umgebung()).WechselKurseHolen(), 255);
    EXPECT_EQ(server.requests, 0);
}

TEST_F(OnlineDienste, AChoiceThatCannotBeStoredIsSaid)
{
    // The INI file cannot be written (here a folder stands in its place).
    ASSERT_TRUE(QDir().mkpath(ini()));
    Global()->glInstallation->isOnlineDiensteNutzen = true;
    fenster.add([](QDialog *d) {
        auto *w = qobject_cast<TFO_OnlineErlaubnisAnzeigen01 *>(d);
        ASSERT_NE(w, nullptr);
        w->cxRadioButtonOffline->click();
        w->ActionUebernehmen->trigger();
    });
    EXPECT_EQ(OnlineErlaubnisAbfragen(false), 0);
    // The choice holds for this run, and the person learns that it is not kept.
    EXPECT_FALSE(Global()->glInstallation->isOnlineDiensteNutzen);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Die Einstellung konnte nicht gespeichert werden"))) << dialoge->last().text.toStdString();
    EXPECT_TRUE(dialoge->last().text.contains(ini())) << dialoge->last().text.toStdString();
}

} // namespace
