/*
 * Tests how companies are read from the INI file, logged on to, and reported on when a connection
 * or a database fails. The installation tests build a CompanyInstallation from a list of slots and
 * drive the TDatenbanken object that its global data holds. Messages meant for the user are caught
 * through the callbacks VerbindungsfehlerAnzeigen and KonsistenzfehlerAnzeigen, which have to be
 * set before Anmelden because the logon reports through them. A change to the INI file shows in
 * the entries of TDatenbanken after AktualisiereDatenbanken has run. The functions for error texts
 * and server addresses are checked by direct calls.
 */
#include "CompanyInstallation.h"
#include "OwnTransactionRead.h"
#include "TestServer.h"

#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/IniDocument.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using testsupport::CompanyInstallation;

namespace {

// The numbers 0 and 3 leave a gap, so code that takes a company's number for its position in the
// list fails here. The names come back in the entries and in the messages, as in "Firma Drei
// (Mandant 3)".
QList<CompanyInstallation::Slot> slots03()
{
    return {{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei")}};
}

// Holds the last connection message and how many came. A later message overwrites text and detail,
// so count is what reveals that one was shown twice.
struct ShownError
{
    QString text, detail;
    int count = 0;
};

// The callback keeps a reference to e, so e must stay alive as long as d may report an error.
// count runs on over several logons, as nothing here sets it back.
void captureErrors(TDatenbanken &d, ShownError &e)
{
    d.VerbindungsfehlerAnzeigen = [&e](const QString &t, const QString &detail) {
        e.text = t;
        e.detail = detail;
        ++e.count;
    };
}

// Overwrites the first pointer page of a table with zeros, as a failing disk would: the engine
// meets a page of the wrong type when it reads the table.
void zeigerSeiteBeschaedigen(const QString &datei, const QString &tabelle)
{
    // The page is looked up in a block of its own: the attachment is gone before the file is
    // opened for writing, so the engine holds no cached copy of the page that it could use or
    // write back.
    qint64 seite = -1, groesse = 0;
    {
        db::FbConnection c;
        db::ConnectionParams p;
        p.database = datei;
        p.user = QStringLiteral("SYSDBA");
        c.attach(p);
        db::FbCursor q(&c);
        // Page type 4 with sequence 0 is the table's first pointer page. The page size comes in
        // the same row because the byte offset needs both values.
        q.sql() << QStringLiteral("select p.RDB$PAGE_NUMBER, (select MON$PAGE_SIZE from MON$DATABASE) from RDB$PAGES p "
                                  "join RDB$RELATIONS r on r.RDB$RELATION_ID = p.RDB$RELATION_ID "
                                  "where r.RDB$RELATION_NAME = '%1' and p.RDB$PAGE_TYPE = 4 and p.RDB$PAGE_SEQUENCE = 0")
                       .arg(tabelle);
        q.open();
        // The ASSERT macros need a void function, and a failing one returns from this helper
        // alone; the calling test runs on.
        ASSERT_FALSE(q.eof());
        seite = q.fieldByIndex(0).asInteger();
        groesse = q.fieldByIndex(1).asInteger();
        q.close();
        c.detach();
    }
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Pages are numbered from 0, so page n begins at byte n * size: page 200 of 8192 bytes begins
    // at 1638400.
    ASSERT_TRUE(f.seek(seite * groesse));
    // Zeros make the page type "undefined", which the engine reports as a corrupt database; a
    // pattern with the encryption flag set reads as an encrypted page instead.
    ASSERT_EQ(f.write(QByteArray(int(groesse), '\0')), groesse);
}

// Reads BAS_USERS in the caller's transaction and therefore on the caller's connection. With the
// pointer page damaged it throws db::FbError; the count matters only for an intact table.
int benutzerZaehlen(db::FbTransaction *t)
{
    return int(db::Field::toInt64(firstValue(t->connection(), t, QStringLiteral("select count(*) from BAS_USERS")), QString()));
}

} // namespace

TEST(CompanyLogon, ADamagedDatabaseIsSaidAtOnceAndIsNoLogon)
{
    CompanyInstallation inst(slots03());
    TDatenbanken &d = *inst.global().glDatenbanken;
    ShownError verbindung;
    captureErrors(d, verbindung);
    QStringList meldungen;
    d.KonsistenzfehlerAnzeigen = [&](const QString &text, const QString &) { meldungen << text; };
    // Only this one table is hit. Attaching to the company still works, and the damage is met when
    // the table is read.
    zeigerSeiteBeschaedigen(inst.databaseFile(3), QStringLiteral("BAS_USERS"));

    // A step of the logon that only logs what fails, as the reloads of lists do.
    bool benutzerLesen = true;
    d.BenutzerListeNeuLaden = [&](db::FbTransaction *t) {
        // The exception ends here, so the refused logon below proves that the damage is noticed
        // where the query fails and not by an exception that reaches Anmelden.
        try {
            // The flag lets one handler serve both parts of the test: true reads the damaged table
            // during the logon, false lets the logon pass so that the damage is met later.
            if (benutzerLesen)
                benutzerZaehlen(t);
        } catch (const db::FbError &) {
        }
    };
    EXPECT_FALSE(d.Anmelden(3));
    EXPECT_EQ(d.dbNummerAktiveDatenbank, -1);
    EXPECT_FALSE(inst.mainConnection().isConnected());
    ASSERT_EQ(meldungen.size(), 1);
    // Compared with what the static function builds for the same label, so this check follows a
    // change of wording; the next one holds a phrase of the text fixed.
    EXPECT_EQ(meldungen.first(), TDatenbanken::KonsistenzfehlerMeldung(QStringLiteral("Firma Drei (Mandant 3)")));
    EXPECT_TRUE(meldungen.first().contains(QStringLiteral("Datensicherung zurück")));
    EXPECT_EQ(verbindung.count, 0); // no second message about the connection

    // While working: said once for the company, however often it is met.
    benutzerLesen = false;
    meldungen.clear();
    // The same damaged company opens now, because nothing reads BAS_USERS during this logon.
    ASSERT_TRUE(d.Anmelden(3));
    for (int i = 0; i < 3; ++i)
        EXPECT_THROW(benutzerZaehlen(&inst.mainTransaction()), db::FbError);
    // Three failed reads give one message, though each read still throws. The first logon had its
    // own message already, so a new logon reports afresh.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen.first().contains(QStringLiteral("\"Firma Drei (Mandant 3)\"")));
    d.Abmelden();

    // The healthy company is not affected.
    meldungen.clear();
    // Switched on again so that the users of company 0 are really read; without that the empty
    // message list would prove nothing.
    benutzerLesen = true;
    EXPECT_TRUE(d.Anmelden(0));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST(ConnectionErrorMessage, FirstKnownCodeWithItsNumber)
{
    EXPECT_EQ(VerbindungsfehlerMeldung(QStringLiteral("335544506")),
              QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil Sie gerade vom Administrator "
                             "heruntergefahren wird. [335544506]"));
    EXPECT_EQ(VerbindungsfehlerMeldung(QStringLiteral("335544528")),
              QStringLiteral("Es kann keine Verbindung zur Datenbank  aufgebaut werden, weil Sie vom Administrator "
                             "heruntergefahren wurde. [335544528]"));
    // The code is found inside other text: "xx335544721yy" yields the message for 335544721 with
    // that number in brackets.
    EXPECT_TRUE(VerbindungsfehlerMeldung(QStringLiteral("xx335544721yy")).endsWith(QLatin1String(" [335544721]")));
    // A second program window on the embedded company database.
    EXPECT_TRUE(VerbindungsfehlerMeldung(QStringLiteral("335545107"))
                    .startsWith(QStringLiteral("Die Datenbank dieses Mandanten ist bereits in einem anderen Programmfenster geöffnet.")));
    const QString unbekannt =
        QStringLiteral("Bei dem Versuch eine Verbindung zur Datenbank aufzubauen ist ein unbekannter Fehler aufgetreten.");
    // Without a known code the general text comes with no number in brackets. The second case has
    // the form of an error code but no text of its own.
    EXPECT_EQ(VerbindungsfehlerMeldung(QStringLiteral("0")), unbekannt);
    EXPECT_EQ(VerbindungsfehlerMeldung(QStringLiteral("335544472")), unbekannt);
}

TEST(CompanyEntries, ServerStringAndProtocol)
{
    TDatenbankServer s;
    EXPECT_EQ(s.HoleServerString(), QStringLiteral("127.0.0.1/6514"));
    // Set directly on the field with its blanks, which shows that building the server string trims
    // them.
    s.dbsServerAdresse = QStringLiteral(" 10.0.0.5 ");
    s.dbsServerPort = QStringLiteral("6514");
    EXPECT_EQ(s.HoleServerString(), QStringLiteral("10.0.0.5/6514"));
    // "remote" is accepted in lower case, while the INI file further down is given "Remote". An
    // empty type counts as local.
    EXPECT_EQ(ServerTypZuProtokoll(QStringLiteral("remote")), dbProtokollTCPIP);
    EXPECT_EQ(ServerTypZuProtokoll(QStringLiteral("Local")), dbProtokollLokal);
    EXPECT_EQ(ServerTypZuProtokoll(QString()), dbProtokollLokal);
}

// A server address takes its port as Firebird writes it ("host/3050"); without one the standard port.
TEST(CompanyEntries, TheServerAddressKeepsItsPort)
{
    // Input, expected host, expected port. What follows the slash is a port when it is a plain
    // number from 1 to 65535, with blanks around it allowed; otherwise the whole text stays the
    // host and 6514 is used. So "vm/65535" is split and "vm/65536" is not.
    const struct { const char *eingabe, *host, *port; } faelle[] = {
        {"vm/3050", "vm", "3050"},
        {" 10.0.0.5 / 3050 ", "10.0.0.5", "3050"},
        {"vm", "vm", "6514"},
        {"", "", "6514"},
        {"/3050", "", "3050"},          // the port alone: the standard address with it
        {"vm/", "vm/", "6514"},         // no port: a host as a whole
        {"vm/abc", "vm/abc", "6514"},
        {"vm/0", "vm/0", "6514"},
        {"vm/65536", "vm/65536", "6514"},
        {"vm/+3050", "vm/+3050", "6514"},
        {"vm/65535", "vm", "65535"},
    };
    for (const auto &f : faelle) {
        // Adds the input of the current row to a failure message, as the checks below are the same
        // for each row.
        SCOPED_TRACE(f.eingabe);
        const TServerAdresse a = ServerAdresseTeilen(QString::fromUtf8(f.eingabe));
        EXPECT_EQ(a.Host, QString::fromUtf8(f.host));
        EXPECT_EQ(a.Port, QString::fromUtf8(f.port));
    }
    // The second argument is the port taken when the address names none. An empty one stays empty,
    // so a caller can tell that no port was given.
    EXPECT_EQ(ServerAdresseTeilen(QStringLiteral("vm"), QString()).Port, QString());
    EXPECT_EQ(ServerAdresseMitPort(QStringLiteral("vm"), QStringLiteral("3050")), QStringLiteral("vm/3050"));
    // The standard port is left out when the address is put together, so a plain "vm" does not
    // come back as "vm/6514".
    EXPECT_EQ(ServerAdresseMitPort(QStringLiteral("vm"), QStringLiteral("6514")), QStringLiteral("vm"));
    EXPECT_EQ(ServerAdresseMitPort(QStringLiteral("vm"), QString()), QStringLiteral("vm"));

    // Read from the INI file, into the server string and the tools' access; written back as it was.
    CompanyInstallation inst(slots03());
    TDatenbanken &d = *inst.global().glDatenbanken;
    const QString s3 = QStringLiteral("Database 3");
    IniWertSchreiben(inst.iniFile(), s3, QStringLiteral("ServerType"), QStringLiteral("Remote"));
    IniWertSchreiben(inst.iniFile(), s3, QStringLiteral("ServerIP"), QStringLiteral("vm/3050"));
    // The entries in memory keep their old values until this reload, so the entry e3 is fetched
    // after it.
    d.AktualisiereDatenbanken(&inst.mainConnection(), &inst.mainTransaction());
    const TDatenbank &e3 = *d.dbHoleDatenbank(3);
    EXPECT_EQ(e3.dbServer->dbsServerAdresse, QStringLiteral("vm"));
    EXPECT_EQ(e3.dbServer->dbsServerPort, QStringLiteral("3050"));
    EXPECT_EQ(e3.dbServer->HoleServerString(), QStringLiteral("vm/3050"));
    const TDatenbankZugang zugang = DatenbankZugang(d, e3);
    EXPECT_EQ(zugang.Host, QStringLiteral("vm"));
    EXPECT_EQ(zugang.Port, 3050);
    TDatenbankINIEintrag eintrag;
    eintrag.dieName = QStringLiteral("Firma Drei");
    TServerINIEintrag server;
    ServerINIEintragLesen(inst.iniFile(), 3, server);
    // The server part read from slot 3 goes into a new slot 5. That covers the full circle:
    // "vm/3050" is split on reading and joined again on writing.
    ASSERT_EQ(DatenbankINIEintragSchreiben(inst.folder(), 5, eintrag, server), 0);
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 5"), QStringLiteral("ServerIP")), QStringLiteral("vm/3050"));
    // The same record with the standard port: ServerIP in the file then has to lose the port it
    // had.
    server.siePort = dbServerPortStandard;
    ASSERT_EQ(DatenbankINIEintragSchreiben(inst.folder(), 5, eintrag, server), 0);
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 5"), QStringLiteral("ServerIP")), QStringLiteral("vm"));
    // Without a port: the standard one.
    IniWertSchreiben(inst.iniFile(), s3, QStringLiteral("ServerIP"), QStringLiteral("vm"));
    d.AktualisiereDatenbanken(&inst.mainConnection(), &inst.mainTransaction());
    EXPECT_EQ(d.dbHoleDatenbank(3)->dbServer->HoleServerString(), QStringLiteral("vm/6514"));
}

TEST(CompanyEntries, ReadWriteAndActivatable)
{
    CompanyInstallation inst(slots03());
    TDatenbanken &d = *inst.global().glDatenbanken;
    // dbAnzahl counts the registered entries and is not the highest number: slots 0 and 3 make 2.
    EXPECT_EQ(d.dbAnzahl, 2);
    EXPECT_EQ(d.dbHoleDatenbank(3)->dbDatenbankName, QStringLiteral("Firma Drei"));
    EXPECT_EQ(d.dbHoleDatenbank(3)->dbDatenbankAlias, QStringLiteral("KOPUDB3"));
    EXPECT_EQ(d.dbHoleDatenbank(3)->dbServer->HoleServerString(), QStringLiteral("127.0.0.1/6514"));
    EXPECT_TRUE(d.IstDatenbankAktivierbar(3));
    EXPECT_FALSE(d.IstDatenbankAktivierbar(4));
    // A number without an entry gives nullptr, so the result needs a check wherever the number is
    // not known to be registered.
    EXPECT_EQ(d.dbHoleDatenbank(10), nullptr);

    // A remote entry needs only its name; a local one its file.
    TDatenbankINIEintrag e;
    e.dieName = QStringLiteral("Filiale");
    e.diePfad = QStringLiteral("/nirgends/KOPUDB5.fdb");
    TServerINIEintrag s;
    s.sieAdresse = QStringLiteral("192.168.1.9");
    s.sieProtokoll = dbProtokollTCPIP;
    EXPECT_EQ(DatenbankINIEintragSchreiben(inst.folder(), 5, e, s), 0);
    s.sieProtokoll = dbProtokollLokal;
    EXPECT_EQ(DatenbankINIEintragSchreiben(inst.folder(), 6, e, s), 0);
    // 254 is the result for a folder that does not exist, 253 below the one for a file that cannot
    // be written, and 0 means success.
    EXPECT_EQ(DatenbankINIEintragSchreiben(inst.folder() + QStringLiteral("fehlt/"), 6, e, s), 254);
    {
        // A read-only file takes no entry, and no part of one.
        const auto schreibbar = QFile::permissions(inst.iniFile());
        ASSERT_TRUE(QFile::setPermissions(inst.iniFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        EXPECT_EQ(DatenbankINIEintragSchreiben(inst.folder(), 7, e, s), 253);
        // The same entry again changes nothing in it and is no failure.
        EXPECT_EQ(DatenbankINIEintragSchreiben(inst.folder(), 6, e, s), 0);
        QFile::setPermissions(inst.iniFile(), schreibbar);
        EXPECT_FALSE(IniDocument::load(inst.iniFile()).hasSection(QStringLiteral("Database 7")));
    }
    // The remote entry was given "/nirgends/KOPUDB5.fdb"; the file keeps the alias alone, without
    // folder and extension.
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 5"), QStringLiteral("DatabasePath")),
              QStringLiteral("KOPUDB5"));
    EXPECT_EQ(IniWertLesen(inst.iniFile(), QStringLiteral("Database 6"), QStringLiteral("ServerIP")),
              QStringLiteral("127.0.0.1"));
    d.AktualisiereDatenbanken(&inst.mainConnection(), &inst.mainTransaction());
    // Slots 0, 3, 5 and 6 are registered. The refused slot 7 is not among them.
    EXPECT_EQ(d.dbAnzahl, 4);
    EXPECT_TRUE(d.IstDatenbankAktivierbar(5));
    EXPECT_FALSE(d.IstDatenbankAktivierbar(6));

    QStringList texte;
    d.ComboBoxMitListeDatenbankenFuellen(texte);
    ASSERT_EQ(texte.size(), 4);
    // The search wants the whole list text, name and file in brackets, and ignores case. The name
    // alone finds nothing and gives -1.
    EXPECT_EQ(d.DatenbankNummerZuDatenbankName(QStringLiteral("FIRMA DREI (") + inst.databaseFile(3).toUpper() + QLatin1Char(')')), 3);
    EXPECT_EQ(d.DatenbankNummerZuDatenbankName(QStringLiteral("Firma Drei")), -1);

    TDatenbanken fremd;
    // A missing INI file raises an exception and is not taken for an empty list of companies.
    fremd.dbZuBeauskunftendeINIDatei = inst.folder() + QStringLiteral("gibtsnicht.ini");
    EXPECT_THROW(fremd.AktualisiereDatenbanken(nullptr, nullptr), FeroltException);
}

TEST(CompanyLogon, EmbeddedSlotThreeAndDefaultSlot)
{
    CompanyInstallation inst(slots03());
    TDatenbanken &d = *inst.global().glDatenbanken;
    int benutzerGeladen = 0;
    // Counts how often the logon asks for the user list: one successful logon has to give one
    // call.
    d.BenutzerListeNeuLaden = [&](db::FbTransaction *) { ++benutzerGeladen; };

    ASSERT_TRUE(d.Anmelden(3));
    EXPECT_EQ(d.dbNummerAktiveDatenbank, 3);
    EXPECT_EQ(d.dbAktiveDatenbank->dbDatenbankNummer, 3);
    EXPECT_EQ(d.dbAktiveDatenbank->dbDatenbankName, QStringLiteral("Firma Drei"));
    EXPECT_EQ(d.dbAktiveDatenbank->dbVersion, QStringLiteral("3.0.2.8"));
    EXPECT_TRUE(d.dbAktiveDatenbank->IstVerbunden());
    // An embedded company is opened by the full path of its file, under the program's own account.
    EXPECT_EQ(inst.mainConnection().params().database, inst.databaseFile(3));
    EXPECT_EQ(inst.mainConnection().params().user, QStringLiteral("FEROLT"));
    EXPECT_EQ(benutzerGeladen, 1);

    EXPECT_FALSE(d.Wechseln(3)); // already active: nothing happens
    EXPECT_TRUE(d.dbAktiveDatenbank->IstVerbunden());
    // Wechseln goes from company 3 to company 0 without an Abmelden in between.
    EXPECT_TRUE(d.Wechseln(0));
    EXPECT_EQ(d.dbNummerAktiveDatenbank, 0);

    EXPECT_TRUE(d.Abmelden());
    EXPECT_EQ(d.dbNummerAktiveDatenbank, -1);
    EXPECT_FALSE(inst.mainConnection().isConnected());
    // As an argument -1 asks for the default company, which is slot 0 here. As
    // dbNummerAktiveDatenbank the same number means that no company is active.
    ASSERT_TRUE(d.Anmelden(-1));
    EXPECT_EQ(d.dbNummerAktiveDatenbank, 0);
}

// The import flags are read from each table that has the column; tables still missing (products)
// neither stop the logon nor set a flag.
TEST(CompanyLogon, ImportFlagsOfTheTablesThatExist)
{
    CompanyInstallation inst(slots03());
    // -1 in IMPORTED marks the row as imported. It is put into the contacts of company 0 alone, so
    // the other flags and company 3 have to stay false.
    inst.ownerExecute(0, QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, NAME1, IMPORTED) values (901, 0, 'Import', -1)"));
    TDatenbanken &d = *inst.global().glDatenbanken;
    ASSERT_TRUE(d.Anmelden(0));
    EXPECT_TRUE(d.dbAktiveDatenbank->dbImportierteKontakteVorhanden);
    EXPECT_FALSE(d.dbAktiveDatenbank->dbImportierteAnsprechpartnerVorhanden);
    EXPECT_FALSE(d.dbAktiveDatenbank->dbImportierteProdukteVorhanden);
    // Logging on straight to the next company has to read the flags anew; the one set by company 0
    // must not survive.
    ASSERT_TRUE(d.Anmelden(3));
    EXPECT_FALSE(d.dbAktiveDatenbank->dbImportierteKontakteVorhanden);
}

TEST(CompanyLogon, VersionWithoutRowTen)
{
    CompanyInstallation inst(slots03());
    // The version is kept in the row with ID -10. Without that row the logon still succeeds and
    // the version reads 0.0.0.0.
    inst.ownerExecute(3, QStringLiteral("delete from SYS_SETTINGS_GLOBAL where ID = -10"));
    TDatenbanken &d = *inst.global().glDatenbanken;
    ASSERT_TRUE(d.Anmelden(3));
    EXPECT_EQ(d.dbAktiveDatenbank->dbVersion, QStringLiteral("0.0.0.0"));
}

TEST(CompanyLogon, FileErrorIsRetriedAndReportedWithItsCode)
{
    CompanyInstallation inst(slots03());
    TDatenbanken &d = *inst.global().glDatenbanken;
    ShownError e;
    captureErrors(d, e);
    // The alias of slot 3 stands for a folder: an input/output error on every attempt.
    d.dbDatenbankOrdner = inst.folder() + QStringLiteral("kaputt/");
    // mkpath makes a folder under the very name of the database file, so the path exists but
    // cannot be opened as a file.
    QDir().mkpath(d.dbDatenbankOrdner + QStringLiteral("KOPUDB3.fdb"));
    EXPECT_FALSE(d.Anmelden(3));
    EXPECT_EQ(d.dbNummerAktiveDatenbank, -1);
    EXPECT_EQ(d.dbLetzteFehlerNummer, 335544344);
    // However many attempts the logon makes, the user gets one message.
    EXPECT_EQ(e.count, 1);
    EXPECT_EQ(e.text, QStringLiteral("Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Zugriff auf die "
                                     "Datenbank-Datei nicht erfolgreich war. [335544344]"));
    EXPECT_FALSE(e.detail.isEmpty());
}

TEST(CompanyLogon, UnreachableServerGivesTheNetworkMessage)
{
    CompanyInstallation inst({{3, QStringLiteral("Entfernt"), true, QStringLiteral("127.0.0.1")}});
    TDatenbanken &d = *inst.global().glDatenbanken;
    ShownError e;
    captureErrors(d, e);
    // Changed in the entry in memory and not in the INI file, so no AktualisiereDatenbanken may
    // come between this line and the logon: it would read the port afresh.
    d.dbHoleDatenbank(3)->dbServer->dbsServerPort = QStringLiteral("1"); // nobody listens there
    EXPECT_FALSE(d.Anmelden(3));
    EXPECT_EQ(d.dbLetzteFehlerNummer, 335544721);
    EXPECT_TRUE(e.text.endsWith(QLatin1String("weil beim Verbindungsversuch ein Netzwerkfehler aufgetreten ist. [335544721]")))
        << qPrintable(e.text);
}

TEST(CompanyLogon, SlotThreeOnAFirebirdServer)
{
    CompanyInstallation inst({{0, QStringLiteral("Demodaten")}, {3, QStringLiteral("Firma Drei"), true, QStringLiteral("127.0.0.1")}});
    // The remote slot's file lies in the database folder too; the server knows it as KOPUDB3.
    if (!testsupport::TestServer::available())
        GTEST_SKIP() << "no Firebird server installed";
    testsupport::TestServer server({{QStringLiteral("KOPUDB3"), inst.databaseFile(3)}});
    ASSERT_TRUE(server.isRunning()) << qPrintable(server.problem());
    TDatenbanken &d = *inst.global().glDatenbanken;
    // A server checks the account, unlike the embedded engine, so the program's user has to exist
    // there before the logon.
    server.createUser(inst.databaseFile(3), d.dbZugang.programUser, d.dbZugang.programPassword);
    d.dbHoleDatenbank(3)->dbServer->dbsServerPort = QString::number(server.port());
    ShownError e;
    captureErrors(d, e);

    ASSERT_TRUE(d.Anmelden(3)) << qPrintable(e.text + QLatin1Char(' ') + e.detail);
    EXPECT_EQ(inst.mainConnection().params().host, QStringLiteral("127.0.0.1"));
    // Over the network the database is named by its alias; the embedded logon passes the file's
    // path instead.
    EXPECT_EQ(inst.mainConnection().params().database, QStringLiteral("KOPUDB3"));
    EXPECT_EQ(d.dbAktiveDatenbank->dbVersion, QStringLiteral("3.0.2.8"));

    TBenutzerListe liste;
    liste.BenutzerListeAktualisieren();
    EXPECT_NE(liste.blHoleBenutzerdatenZuID(BenutzerIDAdministrator), nullptr);

    // Credentials the server refuses.
    d.Abmelden();
    // Changed after Abmelden, so the next logon has to attach again and meets the refusal.
    d.dbZugang.programPassword = QStringLiteral("falsch");
    EXPECT_FALSE(d.Anmelden(3));
    // The exact code is left open. What counts is that the message shown is the one belonging to
    // the code that was recorded.
    EXPECT_NE(d.dbLetzteFehlerNummer, 0);
    EXPECT_EQ(e.text, VerbindungsfehlerMeldung(QString::number(d.dbLetzteFehlerNummer)));
}
