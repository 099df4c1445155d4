#include "MainWindowFixture.h"
#include "ModalSteps.h"
#include "TestServer.h"

#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_KennwortNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GuardedApplication.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"

#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/HeadPanels.h"
#include "ProgramServices.h"
#include "ZelleTippen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

namespace {

bool imAnmeldebereich(const TFO_HauptFenster01 &fenster) { return fenster.AktuellerAnsichtsbereichsIndex == iabBenutzerAnmeldung; }

// The demo company of the main window's tests on the test's own server (slot 0, alias KOPUDB0),
// as a workstation reaches its company.
class ServerRestart : public MainWindowTest
{
protected:
    void SetUp() override
    {
        if (!testsupport::TestServer::available())
            GTEST_SKIP() << "no Firebird server installed";
        const QString datei = ordner.path() + QStringLiteral("/Database/KOPUDB0.fdb");
        server = std::make_unique<testsupport::TestServer>(QMap<QString, QString> {{QStringLiteral("KOPUDB0"), datei}});
        ASSERT_TRUE(server->isRunning()) << qPrintable(server->problem());
        const DatabaseAccounts konten = DatabaseAccounts::fromIni(iniDatei());
        server->createUser(datei, konten.programUser, konten.programPassword);
        const QString s = QStringLiteral("Database 0");
        IniWertSchreiben(iniDatei(), s, QStringLiteral("ServerType"), QStringLiteral("Remote"));
        IniWertSchreiben(iniDatei(), s, QStringLiteral("ServerIP"), QStringLiteral("127.0.0.1/%1").arg(server->port()));
    }
    // The window goes before its server.
    void TearDown() override
    {
        if (fenster)
            fenster->close();
        fenster.reset();
    }
    std::unique_ptr<testsupport::TestServer> server;
};

const QString kUnterbrochen = QStringLiteral("Die Verbindung zur Datenbank des Mandanten ist unterbrochen");

// The server restarted while the workstation is logged on: the next action that meets the lost
// attachment says so in German (once, not at every keystroke), and after logging off and on again
// the company works on the server that is back.
TEST_F(ServerRestart, TheNextActionSaysSoAndLoggingOnAgainWorksOnceTheServerIsBack)
{
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    ASSERT_FALSE(imAnmeldebereich(*fenster));
    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    ASSERT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    ASSERT_FALSE(datenbanken.dbAktiveDatenbank->IstLokal());

    ASSERT_TRUE(server->restart()) << qPrintable(server->problem());

    // A click whose handler reads the company, as a list or an editor does, ends at the event loop.
    QPushButton knopf(QStringLiteral("Aktualisieren"));
    int gelesen = 0;
    QObject::connect(&knopf, &QPushButton::clicked, [&] {
        db::FbQuery q(datenbanken.dbAktiveDatenbank->dbIB_Connection, datenbanken.dbAktiveDatenbank->dbIB_Transaction);
        q.sql() << QStringLiteral("select count(*) from BAS_USERS");
        q.open();
        ++gelesen;
    });
    knopf.show();
    const auto klicken = [&] {
        return GuardedApplication::deliverGuarded(&knopf, [&] {
            QTest::mouseClick(&knopf, Qt::LeftButton);
            return true;
        });
    };
    const qsizetype vorher = dialoge.requests().size();
    EXPECT_FALSE(klicken());
    ASSERT_EQ(dialoge.requests().size(), vorher + 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(kUnterbrochen)) << qPrintable(dialoge.last().text);
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("neu an")));
    // The next ones are not said again.
    EXPECT_FALSE(klicken());
    EXPECT_EQ(dialoge.requests().size(), vorher + 1);

    // Logged off with the lock and on again by keys: the company is attached anew.
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_TRUE(imAnmeldebereich(*fenster));
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_FALSE(imAnmeldebereich(*fenster)) << qPrintable(dialoge.last().text);
    EXPECT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(klicken());
    EXPECT_EQ(gelesen, 1);

    // Lost once more: said once more.
    ASSERT_TRUE(server->restart()) << qPrintable(server->problem());
    const qsizetype danach = dialoge.requests().size();
    EXPECT_FALSE(klicken());
    ASSERT_EQ(dialoge.requests().size(), danach + 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(kUnterbrochen));
}

// The customer import from the menu of a workstation whose company lies on the server: alone on
// it, the import has the database to itself while its wizard is open (a logon meanwhile is refused)
// and leaves it online with the workstation logged on again.
TEST_F(ServerRestart, TheImportFromTheMenuHasTheServersDatabaseToItselfAndGivesItBack)
{
    const auto hookVorher = std::exchange(mainWindowHooks().DatenimportNeuBearbeiten, [] { DatenimportNeuBearbeiten(); });
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TDatenbanken &datenbanken = *Global()->glDatenbanken;
    ASSERT_FALSE(datenbanken.dbAktiveDatenbank->IstLokal());
    datenbanken.dbZugang.sysdbaPassword = server->sysdbaPassword();
    bool assistent = false;
    int andereAnmeldung = 0;
    const db::ConnectionParams b = datenbanken.dbAktiveDatenbank->dbIB_Connection->params();
    const auto fensterVorher = std::exchange(datenimportFenster(), [&](TFO_DatenimportNeuBearbeitenDM &) {
        assistent = true;
        db::FbConnection andere;
        andere.setParams(b);
        andereAnmeldung = DatenbankVerbindungsfehlerAnalysieren(andere);
        return 2;
    });
    const auto zurueck = qScopeGuard([&] {
        datenimportFenster() = fensterVorher;
        mainWindowHooks().DatenimportNeuBearbeiten = hookVorher;
    });
    dialoge.clear();
    ASSERT_TRUE(fenster->Aktion(QStringLiteral("ActionDatenimport")));
    ASSERT_TRUE(fenster->Aktion(QStringLiteral("ActionDatenimport"))->isEnabled());
    fenster->Aktion(QStringLiteral("ActionDatenimport"))->trigger();
    for (const auto &r : dialoge.requests())
        ADD_FAILURE() << qPrintable(r.text);
    EXPECT_TRUE(assistent);
    EXPECT_LT(andereAnmeldung, 0) << "another workstation cannot log on meanwhile";
    EXPECT_EQ(datenbanken.dbNummerAktiveDatenbank, 0);
    ASSERT_TRUE(datenbanken.dbAktiveDatenbank->dbIB_Connection->isConnected());
    db::FbConnection danach;
    danach.setParams(b);
    EXPECT_EQ(DatenbankVerbindungsfehlerAnalysieren(danach), 0);
}

// The demo company's user "Lager" (group 10) logged on at this workstation while the administrator
// works at another one, on the same server company.
class RightsFromAnotherWorkstation : public ServerRestart
{
protected:
    // Workstation A writes as the administrator's group and user editors save, and commits.
    void amArbeitsplatzA(const QStringList &anweisungen)
    {
        db::FbConnection a;
        a.attach(Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection->params());
        db::FbTransaction t(&a);
        for (const QString &sql : anweisungen) {
            db::FbQuery q(&a, &t);
            q.sql() << sql;
            q.execute();
        }
        t.commit();
        a.detach();
    }
    void amArbeitsplatzA(const QString &sql) { amArbeitsplatzA(QStringList{sql}); }
    static int rechtID(TBenutzerrecht TBenutzerrechte::*feld)
    {
        for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
            if (e.Feld == feld)
                return e.RechtID;
        return 0;
    }
    static bool darfBenutzerVerwalten() { return Global()->glBenutzer->bnRechte->xMitarbeiterverwaltung_Anzeigen.RechtErteilt; }
    // The change comes through the event loop, as before a person's next click.
    static bool kommtAn(bool darf)
    {
        QElapsedTimer uhr;
        uhr.start();
        while (darfBenutzerVerwalten() != darf && uhr.elapsed() < 15000)
            QTest::qWait(50);
        return darfBenutzerVerwalten() == darf;
    }
    static QString gruppenName(int id)
    {
        db::FbQuery q(Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection,
                      Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Transaction);
        q.sql() << QStringLiteral("select LABEL from SUP_USER_GROUPS where ID = %1").arg(id);
        q.open();
        return q.fieldByIndex(0).asString();
    }
    // The user box at the bottom left, once the change has come through the event loop.
    bool benutzerfeldNennt(int gruppe)
    {
        const QString soll = QStringLiteral("(") + gruppenName(gruppe) + QLatin1Char(')');
        QElapsedTimer uhr;
        uhr.start();
        while (fenster->RzLabelBenutzerGruppe->text() != soll && uhr.elapsed() < 15000)
            QTest::qWait(50);
        return fenster->RzLabelBenutzerGruppe->text() == soll;
    }
};

// The administrator takes "Benutzerverwaltung" from the clerk's group at workstation A: at this
// workstation the clerk, still logged on, is refused "Benutzerverwaltung..." with the missing-rights
// message. Given back, or the clerk moved to the administrators' group, it opens again, without
// logging on anew. Before, the rights read at the logon held until the next logon.
TEST_F(RightsFromAnotherWorkstation, ARightTakenOrGivenThereHoldsHereWithoutANewLogon)
{
    int geoeffnet = 0;
    const auto hookVorher = std::exchange(mainWindowHooks().BenutzerverwaltungAnzeigen, [&] {
        ++geoeffnet;
        return 254;
    });
    const auto zurueck = qScopeGuard([&] { mainWindowHooks().BenutzerverwaltungAnzeigen = hookVorher; });
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Lager"), QStringLiteral("Ferolt")));
    ASSERT_FALSE(imAnmeldebereich(*fenster));
    ASSERT_EQ(Global()->glBenutzer->bnID, 1);
    ASSERT_FALSE(Global()->glDatenbanken->dbAktiveDatenbank->IstLokal());
    QAction *verwaltung = fenster->Aktion(QStringLiteral("ActionBenutzerVerwaltungAnzeigen"));
    ASSERT_TRUE(verwaltung);
    verwaltung->trigger();
    ASSERT_EQ(geoeffnet, 1);
    const int recht = rechtID(&TBenutzerrechte::xMitarbeiterverwaltung_Anzeigen);
    ASSERT_GT(recht, 0);
    // The quote list on screen listens to its own event on the same attachment, as a list page does.
    db::FbQuery angebote(Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection,
                         Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Transaction);
    angebote.sql() << QStringLiteral("select count(*) from MOV_OFFERS");
    angebote.open();
    ASSERT_GE(Global()->glEventRegistrierung->EventHinzufuegen(QStringLiteral("MOV_OFFERS"), &angebote), 0);
    ASSERT_TRUE(Global()->glEventRegistrierung->Aktivieren(true));
    QTest::qWait(500);

    // At A a quote is saved in the moment the right goes: both events come at once.
    amArbeitsplatzA({QStringLiteral("update MOV_OFFERS set EDITDATE = EDITDATE where ID = (select min(ID) from MOV_OFFERS where ID > 0)"),
                     QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 10 and RIGHTID = %1").arg(recht)});
    ASSERT_TRUE(kommtAn(false));
    dialoge.clear();
    verwaltung->trigger();
    EXPECT_EQ(geoeffnet, 1);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("nicht über die nötigen Rechte"))) << qPrintable(dialoge.last().text);

    amArbeitsplatzA(QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, GROUPID, RIGHTID) "
                                   "values (next value for SUP_GRANT_USERRIGH_PRIMARYKEY, 1000, -102, current_timestamp, -102, "
                                   "current_timestamp, 10, %1)").arg(recht));
    ASSERT_TRUE(kommtAn(true));
    verwaltung->trigger();
    EXPECT_EQ(geoeffnet, 2);

    // Taken away again, and the clerk moved to the administrators: theirs hold.
    amArbeitsplatzA(QStringLiteral("delete from SUP_GRANTED_USERRIGHTS where GROUPID = 10 and RIGHTID = %1").arg(recht));
    ASSERT_TRUE(kommtAn(false));
    amArbeitsplatzA(QStringLiteral("update BAS_USERS set USERGROUPID = -2 where ID = 1"));
    ASSERT_TRUE(kommtAn(true));
    EXPECT_EQ(Global()->glBenutzer->bnGruppenID, -2);
    verwaltung->trigger();
    EXPECT_EQ(geoeffnet, 3);
    Global()->glEventRegistrierung->EventLoeschen(QStringLiteral("MOV_OFFERS"), &angebote);
}

// The administrator moves the clerk to another group at workstation A: the user box here names the
// new group at once, as his rights follow it. Before, it named the old one until the next logon.
TEST_F(RightsFromAnotherWorkstation, AClerkMovedThereIsNamedWithHisNewGroupHere)
{
    int geoeffnet = 0;
    const auto hookVorher = std::exchange(mainWindowHooks().BenutzerverwaltungAnzeigen, [&] {
        ++geoeffnet;
        return 254;
    });
    const auto zurueck = qScopeGuard([&] { mainWindowHooks().BenutzerverwaltungAnzeigen = hookVorher; });
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Lager"), QStringLiteral("Ferolt")));
    ASSERT_EQ(fenster->RzLabelBenutzerGruppe->text(), QStringLiteral("(") + gruppenName(10) + QLatin1Char(')'));
    ASSERT_NE(gruppenName(-2), gruppenName(10));
    amArbeitsplatzA(QStringLiteral("update BAS_USERS set USERGROUPID = -2 where ID = 1"));
    ASSERT_TRUE(kommtAn(true));
    EXPECT_TRUE(benutzerfeldNennt(-2)) << qPrintable(fenster->RzLabelBenutzerGruppe->text());
    // Moved, not deleted: his next click does what it does, and he stays logged on.
    dialoge.clear();
    QTest::mouseClick(fenster->cxButtonBenutzerverwaltung, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_TRUE(dialoge.requests().isEmpty());
    EXPECT_FALSE(imAnmeldebereich(*fenster));
}

// The administrator deletes the clerk at workstation A ("Löschen" hides him in the unassigned
// group): his next click here does not do what it would, he is told and logged off, and the
// logon area takes his keys. Before, he went on working with the unassigned group's rights.
TEST_F(RightsFromAnotherWorkstation, AClerkDeletedThereIsToldAtHisNextClickAndLoggedOff)
{
    int geoeffnet = 0;
    const auto hookVorher = std::exchange(mainWindowHooks().BenutzerverwaltungAnzeigen, [&] {
        ++geoeffnet;
        return 254;
    });
    const auto zurueck = qScopeGuard([&] { mainWindowHooks().BenutzerverwaltungAnzeigen = hookVorher; });
    starten();
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Lager"), QStringLiteral("Ferolt")));
    ASSERT_FALSE(imAnmeldebereich(*fenster));
    // Even a group that may do everything leaves a deleted user nothing.
    amArbeitsplatzA(QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, GROUPID, RIGHTID) "
                                   "select next value for SUP_GRANT_USERRIGH_PRIMARYKEY, 1000, -102, current_timestamp, -102, "
                                   "current_timestamp, -3, RIGHTID from SUP_GRANTED_USERRIGHTS where GROUPID = -2"));
    ASSERT_TRUE(darfBenutzerVerwalten());
    dialoge.clear();
    amArbeitsplatzA(QStringLiteral("update BAS_USERS set HIDDEN = -1, USERGROUPID = -3 where ID = 1"));
    ASSERT_TRUE(kommtAn(false)) << "a deleted user keeps no rights";
    // Told at his next action, not in the middle of what he does.
    EXPECT_TRUE(dialoge.requests().isEmpty());
    EXPECT_FALSE(imAnmeldebereich(*fenster));

    QTest::mouseClick(fenster->cxButtonBenutzerverwaltung, Qt::LeftButton);
    EXPECT_EQ(geoeffnet, 0);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text, QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Sie werden jetzt vom Programm abgemeldet."));
    EXPECT_TRUE(imAnmeldebereich(*fenster));
    EXPECT_EQ(fenster->RzLabelBenutzerGruppe->text(), QStringLiteral("(keine Angabe)"));

    TFR_BenutzerAnmeldung01 *frame = BenutzerAnmeldungFrame();
    ASSERT_NE(frame, nullptr);
    frame->cxPopupEditBenutzerName->clear();
    frame->cxPopupEditBenutzerName->setFocus();
    QTest::keyClicks(frame->cxPopupEditBenutzerName, QStringLiteral("Verkauf"));
    EXPECT_EQ(frame->cxPopupEditBenutzerName->text(), QStringLiteral("Verkauf"));
    EXPECT_EQ(dialoge.requests().size(), 1);
}

// The clerk types into an editor when the administrator deletes him at workstation A: whatever he
// answers when his logoff asks about the open window ("Abbrechen", then F10 to save; or "Ja"),
// nothing of it is stored, he is told that his input is not kept, and he is logged off.
// Before, "Abbrechen" left him logged on in the window, and "Ja" stored a new contact category
// of a deleted user.
TEST_F(RightsFromAnotherWorkstation, AClerkDeletedThereWhileEditingStoresNothingAndIsTold)
{
    const QString nichtGespeichert =
        QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Ihre Eingaben in \"%1\" werden nicht gespeichert.");
    // Read at workstation A, which sees what this one committed.
    const auto lesen = [&](const QString &sql) {
        db::FbConnection a;
        a.attach(Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection->params());
        db::FbTransaction t(&a);
        db::FbQuery q(&a, &t);
        q.sql() << sql;
        q.open();
        const QString s = q.fieldByIndex(0).asString();
        q.close();
        t.commit();
        a.detach();
        return s;
    };
    struct Fall {
        const char *name;
        std::function<void()> oeffnen;
        std::function<void(QDialog *)> tippen;
        QString gespeichert; // what the editor's save changes
        int antwort;
        bool dannF10;
    };
    const Fall faelle[] = {
        {"Kennwort ändern: Abbrechen, then F10",
         [&] { fenster->Aktion(QStringLiteral("ActionKennwortAendern"))->trigger(); },
         [](QDialog *d) {
             auto *k = qobject_cast<TFO_KennwortNeuBearbeiten01 *>(d);
             ASSERT_TRUE(k);
             QTest::keyClicks(k->cxTextEditBisherigesKennwort, QStringLiteral("Ferolt"));
             QTest::keyClicks(k->cxTextEditNeuesKennwort, QStringLiteral("Neu 12"));
             QTest::keyClicks(k->cxTextEditKennwortBestaetigung, QStringLiteral("Neu 12"));
         },
         QStringLiteral("select USERPASSWORD from BAS_USERS where ID = 1"), ferolt::ui::ButtonCancel, true},
        {"Kundenkategorie: Ja",
         [] { ferolt::contacts::KontaktKategorieNeu(nullptr, 1, QString()); },
         [](QDialog *d) {
             auto *k = qobject_cast<ferolt::contacts::TFO_KontaktKategorienNeuBearbeiten01 *>(d);
             ASSERT_TRUE(k);
             QTest::keyClicks(k->Bezeichnung(), QStringLiteral("Großhandel Nord"));
         },
         QStringLiteral("select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Großhandel Nord'"), ferolt::ui::ButtonYes, false},
    };
    // The program's right test of the master-data editors, as the program installs it.
    const auto rechtVorher = std::exchange(gridAktionsDienste().rechtErteilt, [](const QString &name) {
        return name == QLatin1String("xKleintammdaten_Neu") && Global()->glBenutzer->bnRechte->xKleintammdaten_Neu.RechtErteilt;
    });
    const auto rechtZurueck = qScopeGuard([&] { gridAktionsDienste().rechtErteilt = rechtVorher; });
    starten();
    // The clerk's group may make small master data, as a sales desk's does.
    amArbeitsplatzA(QStringLiteral("insert into SUP_GRANTED_USERRIGHTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, GROUPID, RIGHTID) "
                                   "values (next value for SUP_GRANT_USERRIGH_PRIMARYKEY, 1000, -102, current_timestamp, -102, current_timestamp, 10, %1)")
                        .arg(rechtID(&TBenutzerrechte::xKleintammdaten_Neu)));
    // Not deleted, he is asked as ever and "Ja" stores.
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Lager"), QStringLiteral("Ferolt")));
    {
        testsupport::ModalSteps steps;
        steps.add([&](QDialog *d) {
            faelle[1].tippen(d);
            dialoge.clear();
            dialoge.queue(ferolt::ui::ButtonYes);
            d->reject();
        });
        faelle[1].oeffnen();
        EXPECT_EQ(steps.pending(), 0);
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.")));
        EXPECT_EQ(lesen(faelle[1].gespeichert), QStringLiteral("1"));
        amArbeitsplatzA(QStringLiteral("delete from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Großhandel Nord'"));
    }
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        if (!imAnmeldebereich(*fenster))
            fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
        amArbeitsplatzA(QStringLiteral("update BAS_USERS set HIDDEN = 0, USERGROUPID = 10 where ID = 1"));
        ASSERT_TRUE(anmeldenTippen(QStringLiteral("Lager"), QStringLiteral("Ferolt")));
        ASSERT_TRUE(kommtAn(true));
        const QString vorher = lesen(f.gespeichert);
        QString titel;
        testsupport::ModalSteps steps;
        steps.add([&](QDialog *d) {
            titel = d->windowTitle();
            f.tippen(d);
            amArbeitsplatzA(QStringLiteral("update BAS_USERS set HIDDEN = -1, USERGROUPID = -3 where ID = 1"));
            ASSERT_TRUE(kommtAn(false));
            dialoge.clear();
            dialoge.queue(ferolt::ui::ButtonOk);
            dialoge.queue(f.antwort);
            const QPointer<QDialog> editor(d);
            QTest::mouseClick(d->focusWidget() ? d->focusWidget() : d, Qt::LeftButton);
            if (f.dannF10 && editor && editor->isVisible())
                QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor.data(), Qt::Key_F10);
            if (editor && editor->isVisible())
                editor->done(editors::ResultAbort);
        });
        f.oeffnen();
        QElapsedTimer uhr;
        uhr.start();
        while (!imAnmeldebereich(*fenster) && uhr.elapsed() < 15000)
            QTest::qWait(50);
        EXPECT_EQ(steps.pending(), 0);
        EXPECT_EQ(lesen(f.gespeichert), vorher) << "a deleted user stores nothing";
        QStringList texte;
        for (const auto &r : dialoge.requests())
            texte << r.text;
        EXPECT_TRUE(texte.contains(nichtGespeichert.arg(titel))) << qPrintable(texte.join(QLatin1Char('\n')));
        EXPECT_TRUE(imAnmeldebereich(*fenster));
    }
}

// The clerk has a new quote open in "Angebot neu / bearbeiten" when the administrator deletes him at
// workstation A; his very next input is F10 ("Speichern") in the active window: nothing is stored,
// he is told and logged off. Before, the shortcut fired past the deletion's notice and the window
// saved the quote of a deleted user.
TEST_F(RightsFromAnotherWorkstation, AClerkDeletedThereWhosNextKeyIsF10InADocumentWindowStoresNothing)
{
    const auto lesen = [&](const QString &sql) {
        db::FbConnection a;
        a.attach(Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection->params());
        db::FbTransaction t(&a);
        db::FbQuery q(&a, &t);
        q.sql() << sql;
        q.open();
        const QString s = q.fieldByIndex(0).asString();
        q.close();
        t.commit();
        a.detach();
        return s;
    };
    starten();
    installMasterDataServices();
    ProgramServices dienste;
    mainWindowHooks().OnlineErlaubnisAbfragen = {};
    Global()->glFensterRegistrierung->install();
    const auto abmelden = qScopeGuard([] {
        if (Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->uninstall();
    });
    ASSERT_TRUE(anmeldenTippen(QStringLiteral("Lager"), QStringLiteral("Ferolt")));
    ASSERT_TRUE(kommtAn(true));
    const QString angeboteVorher = lesen(QStringLiteral("select count(*) from MOV_OFFERS"));
    QString titel;
    bool getippt = false;
    testsupport::ModalSteps steps;
    steps.add([&](QDialog *d) {
        auto *editor = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
        ASSERT_NE(editor, nullptr) << d->metaObject()->className();
        titel = d->windowTitle();
        auto *beleg = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(
            editor->modulVonTab(editor->tabs()->currentIndex())->Frame());
        ASSERT_NE(beleg, nullptr);
        QLineEdit *kunde = beleg->Partner()->cxTextEditSucheKundennummer;
        tippen(kunde, QStringLiteral("K-10002"));
        QTest::keyClick(kunde, Qt::Key_Return);
        QApplication::processEvents();
        auto *positionen = beleg->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_NE(positionen, nullptr);
        zelleTippen(*positionen, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        amArbeitsplatzA(QStringLiteral("update BAS_USERS set HIDDEN = -1, USERGROUPID = -3 where ID = 1"));
        ASSERT_TRUE(kommtAn(false));
        // The window a person works in is the active one, so its shortcuts are live.
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        getippt = true;
        dialoge.clear();
        dialoge.queue(ferolt::ui::ButtonOk);
        const QPointer<QDialog> offen(d);
        QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_F10);
        if (offen && offen->isVisible())
            offen->done(editors::ResultAbort);
    });
    dialoge.queue(ferolt::ui::ButtonNo);
    fenster->Aktion(QStringLiteral("ActionAngeboteAnzeigen"))->trigger();
    leerlauf();
    for (QAbstractButton *b : fenster->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')) == QLatin1String("Neu...")) {
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
    QElapsedTimer uhr;
    uhr.start();
    while ((steps.pending() > 0 || !imAnmeldebereich(*fenster)) && uhr.elapsed() < 15000)
        QTest::qWait(50);
    ASSERT_TRUE(getippt);
    EXPECT_EQ(lesen(QStringLiteral("select count(*) from MOV_OFFERS")), angeboteVorher) << "a deleted user stores nothing";
    QStringList texte;
    for (const auto &r : dialoge.requests())
        texte << r.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Sie werden jetzt vom Programm abgemeldet.")))
        << qPrintable(texte.join(QLatin1Char('\n')));
    EXPECT_TRUE(texte.contains(
        QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Ihre Eingaben in \"%1\" werden nicht gespeichert.").arg(titel)))
        << qPrintable(texte.join(QLatin1Char('\n')));
    EXPECT_TRUE(imAnmeldebereich(*fenster));
}

} // namespace
