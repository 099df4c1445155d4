// The offer of the upgrade at start, the upgrade window and its run over the companies.

#include "UpgradeFixture.h"

#include "maintenance/upgrade/uFO_DatenbankUpgrade01.h"
#include "maintenance/upgrade/UpgradeGemeinsam.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "maintenance/updates/uFR_UpdatesVersion2DM.h"
#include "maintenance/updates/uFR_UpdatesVersion3DM.h"
#include "maintenance/updates/uUN_UpdateSchrittModul.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTimer>

// No database is needed here: the step text depends on the key alone. Table names are recognised
// by their beginning, whatever their case, while the three steps that are no tables must match
// whole.
TEST(SchrittText, SchluesselUndBeschriftung)
{
    // The last pair differs from the known step "DateienUebernehmen" by one trailing X and so
    // falls to the general text, just as the unknown "XYZ" does. "bas_contact_persons" shows that
    // a lower-case table name still gives the customer text.
    const std::pair<const char *, const char *> faelle[] = {
        {"SUP_X", "Aktueller Schritt: Kleinstammdaten werden verarbeitet"},
        {"MOV_INVOICES_POSITIONS", "Aktueller Schritt: Rechnungen werden verarbeitet"},
        {"bas_contact_persons", "Aktueller Schritt: Kundendaten werden verarbeitet"},
        {"MOV_ORDERS", "Aktueller Schritt: Aufträge werden verarbeitet"},
        {"StrukturPruefung", "Aktueller Schritt: Struktur wird überprüft"},
        {"DateienUebernehmen", "Aktueller Schritt: Export- und Archivdateien werden verarbeitet"},
        {"EinstellungenUebernehmen", "Aktueller Schritt: Einstellungen werden verarbeitet"},
        {"XYZ", "Aktueller Schritt: Daten werden verarbeitet"},
        {"DateienUebernehmenX", "Aktueller Schritt: Daten werden verarbeitet"},
    };
    // The expected texts hold umlauts, so both strings are read as UTF-8. The key goes into the
    // failure output because the loop would not otherwise show which pair failed.
    for (const auto &[schluessel, text] : faelle)
        EXPECT_EQ(SchrittTextErmitteln(QString::fromUtf8(schluessel)), QString::fromUtf8(text)) << schluessel;
}

// Puts a complete version-1 installation, a temporary folder with an ini file and company
// databases, beside the fixture's own program installation. Tests then change one condition, open
// the window, select the source and trigger its action; they judge the run by the recorded
// messages, the program's ini file and the database contents.
class UpgradeFensterTest : public UpgradeFixture
{
protected:
    using UpgradeFixture::UpgradeFixture;
    // The order matters: the base set-up provides the target and the source database, then come
    // the global objects and the source's ini entries, and the logon is last so that it meets the
    // finished state.
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        // The data module gives up its source connection before the source file is copied and
        // before a window run works with that file.
        dm->QuelleTrennen();
        TGlobal &g = inst.installation().global();
        g.glInstallation = std::make_unique<TInstallation>(programm.path());
        g.glInstallation->isInstallationsart = isaEinzelplatz;
        // The list is emptied so that exactly one source remains. It is entry 0 here but index 1
        // in the window's combo box, where index 0 holds the prompt to choose an installation.
        g.glInstallation->isWeitereInstallierteFeroltVersionen.clear();
        installation.Versionsnummer = QStringLiteral("1.0.0.29");
        installation.Bezeichnung = QStringLiteral("Ferolt Warenwirtschaft 1");
        // The window looks for the source's ini file in this folder, which is why eintrag() writes
        // its sections there and why removing that file later makes the source check fail.
        installation.Datenverzeichnis = daten.path() + QLatin1Char('/');
        installation.Installationsart = isaEinzelplatz;
        g.glInstallation->isWeitereInstallierteFeroltVersionen << installation;
        auto *b = new TBenutzer;
        // The upgrade action needs this right. It is granted for all tests of the class, and
        // OhneRechtNichtsGeschrieben takes it away again.
        b->bnRechte->xSonstiges_DatenbankupdateDurchfuehren.RechtErteilt = true;
        g.glBenutzer = asService(b);
        // The source installation: company 0 the fixture's, 1 at an older version, 2 without its file.
        QFile::copy(quelle(), daten.file(QStringLiteral("KOPUDB1.fdb")));
        {
            db::FbConnection c;
            // The fixture's parameters are reused and just the file is exchanged, so the copy is
            // opened the same way as the original source.
            db::ConnectionParams p = quellParameter();
            p.database = daten.file(QStringLiteral("KOPUDB1.fdb"));
            c.attach(p);
            c.executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '1.0.0.28' where ID = -10"));
            c.detach();
        }
        eintrag(0, QStringLiteral("Firma Eins"), quelle());
        eintrag(1, QStringLiteral("Firma Zwei"), daten.file(QStringLiteral("KOPUDB1.fdb")));
        eintrag(2, QStringLiteral("Firma Drei"), daten.path() + QStringLiteral("/fehlt.fdb"));
        // The run calls this function for each company it transfers. Left empty it changes no
        // option and opens no dialog; tests replace it to step into the middle of a run, by
        // throwing an error or by probing the source.
        dm->OptionenAbfragen = [](TFO_DatenbankUpgradeDM &) {};
        dbs().Abmelden();
        anmelden();
    }
    // Adds or overwrites the section "Database n" in the source's ini file, with the full file
    // name under both path keys. The file itself is neither created nor checked, so a company may
    // name a missing database; a test that needs one must copy it there first.
    void eintrag(int n, const QString &name, const QString &datei)
    {
        const QString ini = daten.file(QStringLiteral("Ferolt.ini"));
        const QString s = QStringLiteral("Database %1").arg(n);
        IniWertSchreiben(ini, s, QStringLiteral("DBName"), name);
        IniWertSchreiben(ini, s, QStringLiteral("DatabasePath"), datei);
        IniWertSchreiben(ini, s, QStringLiteral("DatabaseCompletePath"), datei);
        IniWertSchreiben(ini, s, QStringLiteral("ServerType"), QStringLiteral("Local"));
    }
    // Reads the stored state of the upgrade offer afresh from the program's ini file. Empty means
    // that the question is still open, "1" is written after a successful upgrade and "2" after the
    // answer that declines for good.
    QString upgrv2() { return IniWertLesen(inst.installation().iniFile(), QStringLiteral("System Configuration"), QStringLiteral("UPGRV2")); }
    // Turns the company list into comparable text: an enabled, checked company gives "Firma Eins
    // [x]", a disabled, unchecked one ends in " [ ] aus". One comparison thus covers the order,
    // text, check mark and enabled state of every entry.
    QStringList liste(TFO_DatenbankUpgrade01 &f)
    {
        QStringList l;
        for (int i = 0; i < f.cxCheckListBoxZuBeruecksichtigendeMandanten->count(); ++i) {
            QListWidgetItem *it = f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(i);
            l << it->text() + (it->checkState() == Qt::Checked ? QStringLiteral(" [x]") : QStringLiteral(" [ ]")) +
                     ((it->flags() & Qt::ItemIsEnabled) ? QString() : QStringLiteral(" aus"));
        }
        return l;
    }

    // The program folder serves the global installation object, the data folder the version-1
    // source. Both belong to the fixture, so each test gets fresh ones.
    testsupport::TempFolder programm;
    testsupport::TempFolder daten;
    // Kept as a member so that a test can empty the global list and append the same source again.
    TWeitereInstallierteFeroltVersion installation;
};

// Each condition that suppresses the offer is tried with the others fulfilled: an unknown kind of
// installation, a source that is not version 1, no source, and an earlier answer. A result of 0
// alone would not show this, as declining also gives 0; the empty list of requests proves that
// nobody was asked.
TEST_F(UpgradeFensterTest, AngebotNurMitVersion1UndOhneFruehereAntwort)
{
    TInstallation &i = *Global()->glInstallation;
    i.isInstallationsart = isaUnbekannt;
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 0);
    i.isInstallationsart = isaEinzelplatz;
    i.isWeitereInstallierteFeroltVersionen[0].Versionsnummer = QStringLiteral("2.0.2.8");
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 0);
    i.isWeitereInstallierteFeroltVersionen.clear();
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 0);
    EXPECT_TRUE(antworten.requests().isEmpty());
    i.isWeitereInstallierteFeroltVersionen << installation;
    for (const char *stand : {"1", "2", "3"}) {
        IniWertSchreiben(inst.installation().iniFile(), QStringLiteral("System Configuration"), QStringLiteral("UPGRV2"), QLatin1String(stand));
        EXPECT_EQ(DatenbankUpgradeAnbieten(), 0) << stand;
    }
    EXPECT_TRUE(antworten.requests().isEmpty());

    IniWertSchreiben(inst.installation().iniFile(), QStringLiteral("System Configuration"), QStringLiteral("UPGRV2"), QString());
    // The answer has to be queued before the call, because the question is answered inside it.
    // Offset 1 is the second button, "Nein, diesmal nicht", which stores nothing, so the next
    // start asks again.
    antworten.queue(ferolt::ui::FirstCustomButton + 1);
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 0);
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().customButtons,
              (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein, diesmal nicht"), QStringLiteral("Nein, generell nicht")}));
    EXPECT_TRUE(upgrv2().isEmpty());
    // Offset 2 is "Nein, generell nicht". It stores "2", and the call after it must return without
    // a question.
    antworten.queue(ferolt::ui::FirstCustomButton + 2);
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 0);
    EXPECT_EQ(upgrv2(), QStringLiteral("2"));
    // Drops the recorded questions, so that the check below sees just those of the next call.
    antworten.clear();
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 0);
    EXPECT_TRUE(antworten.requests().isEmpty());

    // "Ja" opens the window; closed at once it ends without an upgrade.
    IniWertSchreiben(inst.installation().iniFile(), QStringLiteral("System Configuration"), QStringLiteral("UPGRV2"), QString());
    antworten.queue(ferolt::ui::FirstCustomButton);
    QString titel;
    // The window is modal and the call does not return until it closes. The timer is therefore set
    // beforehand and fires in the window's own event loop, where the title is noted while the
    // window still exists.
    QTimer::singleShot(0, [&] {
        auto *f = qobject_cast<TFO_DatenbankUpgrade01 *>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        titel = f->windowTitle();
        f->ActionSchliessen->trigger();
    });
    // 254 tells the caller that the window was opened but closed without an upgrade, as distinct
    // from the 0 of a declined or suppressed offer.
    EXPECT_EQ(DatenbankUpgradeAnbieten(), 254);
    EXPECT_EQ(titel, QStringLiteral("Upgrade der Datenbank"));
}

// Selecting the source runs the whole check. The cases go from a usable source to a wrong
// installation version and a missing ini file, each with its own window so that no earlier status
// carries over.
TEST_F(UpgradeFensterTest, QuellpruefungVersionenUndMandanten)
{
    TFO_DatenbankUpgrade01 f(*dm);
    EXPECT_EQ(f.cxImageComboBoxVersion1Installationen->itemText(0), QStringLiteral("(Quellinstallation auswählen)"));
    EXPECT_EQ(f.cxImageComboBoxVersion1Installationen->itemText(1), QStringLiteral("Ferolt Warenwirtschaft 1"));
    EXPECT_FALSE(f.ActionUpgradeDurchfuehren->isEnabled());

    // Choosing an entry reads the source's ini file and tries each company database; list, version
    // label, status and action follow from that.
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    EXPECT_EQ(liste(f), (QStringList{QStringLiteral("Firma Eins [x]"), QStringLiteral("Firma Zwei (falsche Version: 1.0.0.28) [ ] aus"),
                                     QStringLiteral("Firma Drei: (keine Verbindung möglich) [ ] aus")}));
    EXPECT_EQ(f.RzLabelAusgewahlteVersionsnummer->text(), QStringLiteral("Versionsnummer der ausgewählten Installation: 1.0.0.29"));
    EXPECT_TRUE(f.ActionUpgradeDurchfuehren->isEnabled());
    // Unchecking the last usable company disables the action but is no fault of the source, so the
    // status text must stay as the check left it.
    const QString vorher = f.RzLabelStatus->text();
    f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(f.ActionUpgradeDurchfuehren->isEnabled());
    EXPECT_EQ(f.RzLabelStatus->text(), vorher);

    // Another 1.0 version: red, the status on the required version.
    Global()->glInstallation->isWeitereInstallierteFeroltVersionen[0].Versionsnummer = QStringLiteral("1.0.0.20");
    TFO_DatenbankUpgrade01 alt(*dm);
    alt.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    EXPECT_EQ(alt.RzLabelAusgewahlteVersionsnummer->text(), QStringLiteral("Versionsnummer der ausgewählten Installation: 1.0.0.20"));
    EXPECT_TRUE(alt.RzLabelAusgewahlteVersionsnummer->styleSheet().contains(QStringLiteral("red")));
    EXPECT_TRUE(alt.RzLabelStatus->text().contains(QStringLiteral("nicht die benötigte Versionsnummer")));
    EXPECT_FALSE(alt.ActionUpgradeDurchfuehren->isEnabled());

    // Without the source's Ferolt.ini.
    Global()->glInstallation->isWeitereInstallierteFeroltVersionen[0].Versionsnummer = QStringLiteral("1.0.0.29");
    QFile::remove(daten.file(QStringLiteral("Ferolt.ini")));
    TFO_DatenbankUpgrade01 ohne(*dm);
    ohne.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    EXPECT_TRUE(ohne.RzLabelStatus->text().startsWith(QStringLiteral("Die Datei \"%1\"").arg(daten.file(QStringLiteral("Ferolt.ini")))));
    EXPECT_TRUE(ohne.RzLabelStatus->text().endsWith(QStringLiteral("Das Upgrade wurde nicht durchgeführt.")));
    EXPECT_FALSE(ohne.ActionUpgradeDurchfuehren->isEnabled());
}

// The plain successful run. trigger() returns when the run is over, so messages, database and ini
// file can be checked directly after it.
TEST_F(UpgradeFensterTest, EinMandantErfolgreich)
{
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    ASSERT_TRUE(f.ActionUpgradeDurchfuehren->isEnabled());
    f.ActionUpgradeDurchfuehren->trigger();
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().last().startsWith(QStringLiteral("Das Upgrade wurde erfolgreich durchgeführt.")))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("mit dem Datenbank-Update auf Version 3.0.2.8 fort.")));
    EXPECT_TRUE(dm->pub_UpgradeErfolgreichDurchgefuehrt);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(inst.value(QStringLiteral("select NAME1 from BAS_CONTACTS where ID = 1")).toString(), QStringLiteral("Müller Haustechnik"));
    EXPECT_DOUBLE_EQ(inst.value(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 1")).toDouble(), 12.5);
    EXPECT_EQ(upgrv2(), QStringLiteral("1"));
    // The program is logged on again, the source online and free.
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 0);
    // The run shuts the source down while it copies. A new connection that succeeds shows that it
    // was brought online again and that the data module no longer blocks it.
    db::FbConnection c;
    EXPECT_NO_THROW(c.attach(quellParameter()));
}

// A workstation still on the local source: gfix refuses the shutdown, and the person is told why.
TEST_F(UpgradeFensterTest, EineVerweigerteAbschaltungDerQuelleNenntIhrenGrund)
{
    // Only a call whose first argument is -shut fails, with the tool's message on the error
    // output. Other calls succeed, so the refused shutdown is the one failure the run meets.
    inst.fakeTool(QStringLiteral("gfix"), "[ \"$1\" = -shut ] && { echo 'database shutdown unsuccessful' >&2; exit 1; }\nexit 0\n");
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    f.ActionUpgradeDurchfuehren->trigger();
    ASSERT_FALSE(meldungen().isEmpty());
    // The whole text is compared, because it must carry the company, the cause in plain words and
    // the result, not the tool's English output.
    EXPECT_EQ(meldungen().last(), QStringLiteral("Die Quelldatenbank \"Firma Eins\" konnte nicht heruntergefahren werden.\r\n"
                                                 "Die Datenbank wird noch von einem anderen Programm verwendet.\r\n\r\nBitte beenden Sie "
                                                 "dieses Programm und versuchen Sie es erneut.\r\nDas Upgrade wurde nicht durchgeführt."))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(dm->pub_UpgradeErfolgreichDurchgefuehrt);
    EXPECT_TRUE(upgrv2().isEmpty());
    werkzeuge();
}

// The safety copy comes before any change to the target. When it fails, the run must end there,
// which the comparison of all exported tables proves.
TEST_F(UpgradeFensterTest, FehlgeschlageneSicherungLaesstDasZielUnberuehrt)
{
    const QMap<QString, QStringList> vorher = export_();
    inst.fakeTool(QStringLiteral("gbak"), "echo 'gbak: ERROR: Testfehler'; exit 1\n");
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    f.ActionUpgradeDurchfuehren->trigger();
    // The program's entry took the source's name before the run.
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Die Sicherung der Zieldatenbank \"Firma Eins\" ist fehlgeschlagen. Das Upgrade wurde nicht "
                                                    "durchgeführt.")))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(dm->pub_UpgradeErfolgreichDurchgefuehrt);
    EXPECT_TRUE(upgrv2().isEmpty());
    werkzeuge();
    // The program's own connection is closed before the file is exported.
    dbs().Abmelden();
    EXPECT_EQ(export_(), vorher);
}

// Version 1 kept the firm in slot 3; this program has only its demo company: the upgrade makes the
// slot's company database and fills it, as the window's warning promises nothing else.
TEST_F(UpgradeFensterTest, EinMandantOhneZieldatenbankWirdAngelegtUndUebernommen)
{
    ASSERT_TRUE(QFile::copy(quelle(), daten.file(QStringLiteral("KOPUDB3.fdb"))));
    eintrag(3, QStringLiteral("Firma Vier"), daten.file(QStringLiteral("KOPUDB3.fdb")));
    // The path is noted and must still be free, as the later check for its existence would
    // otherwise say nothing about the run.
    const QString ziel = inst.installation().databaseFile(3);
    ASSERT_FALSE(QFileInfo::exists(ziel));
    const QString demoVersion = version();
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    ASSERT_EQ(f.cxCheckListBoxZuBeruecksichtigendeMandanten->count(), 4);
    ASSERT_EQ(f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(3)->text(), QStringLiteral("Firma Vier"));
    // Companies 1 and 2 are disabled already, one for its version and one for its missing file.
    // With company 0 unchecked, slot 3 alone is left for the run.
    f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(0)->setCheckState(Qt::Unchecked);
    ASSERT_TRUE(f.ActionUpgradeDurchfuehren->isEnabled());
    // The window's step line as it is repainted while the run goes on.
    QStringList vorgaenge;
    // An interval of 0 lets the timer fire whenever the run processes events. Each reading of the
    // label is kept only if it differs from the one before, which gives the sequence of steps
    // without repeats.
    QTimer mitschrift;
    QObject::connect(&mitschrift, &QTimer::timeout, [&] {
        const QString t = f.RzLabelAktuellerVorgang->text();
        if (vorgaenge.isEmpty() || vorgaenge.last() != t)
            vorgaenge << t;
    });
    mitschrift.start(0);
    f.ActionUpgradeDurchfuehren->trigger();
    mitschrift.stop();
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().last().startsWith(QStringLiteral("Das Upgrade wurde erfolgreich durchgeführt.")))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(vorgaenge.contains(QStringLiteral("Datenbank für den Mandanten \"Firma Vier\" wird angelegt...")))
        << vorgaenge.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(upgrv2(), QStringLiteral("1"));
    // Slot 3 was filled, yet the program ends up logged on to the company it had before the run.
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 0);
    // Slot 0 was not chosen: the demo company is as it was.
    EXPECT_EQ(version(), demoVersion);
    dbs().Abmelden();
    ASSERT_TRUE(QFileInfo::exists(ziel));
    // The new database is opened directly as a file, without the program's logon, so the contact
    // found there must come from the transfer itself.
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(ziel));
    db::FbTransaction t(&c);
    db::FbCursor q(&c, &t);
    q.sql() << QStringLiteral("select NAME1 from BAS_CONTACTS where ID = 1");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByIndex(0).asString(), QStringLiteral("Müller Haustechnik"));
    q.close();
    t.commit();
}

// A company made for the free slot 3 whose transfer then fails goes again: no empty company under
// the version-1 name stays registered, and the slot is free for the next try.
TEST_F(UpgradeFensterTest, EinAngelegterMandantGehtWiederWennSeineUebernahmeScheitert)
{
    ASSERT_TRUE(QFile::copy(quelle(), daten.file(QStringLiteral("KOPUDB3.fdb"))));
    eintrag(3, QStringLiteral("Firma Vier"), daten.file(QStringLiteral("KOPUDB3.fdb")));
    const QString ziel = inst.installation().databaseFile(3);
    const QString ini = inst.installation().iniFile();
    // The two cases fail at different points: the safety backup stops before any data is copied,
    // while the error thrown from the options callback arises within the transfer. In both, the
    // company made shortly before has to be undone.
    struct Fall
    {
        const char *name;
        bool sicherungScheitert;
        QString meldung;
    };
    const QList<Fall> faelle = {
        {"safety backup", true, QStringLiteral("Die Sicherung der Zieldatenbank \"Firma Vier\" ist fehlgeschlagen. Das Upgrade wurde nicht durchgeführt.")},
        {"transfer", false, QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten.") + upgrade::Zeilenwechsel +
                                QStringLiteral("Der ursprüngliche Zustand wurde wiederhergestellt.")},
    };
    // The second pass depends on the first having cleaned up: it needs the same free slot and the
    // same missing file again.
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Messages of the previous pass would otherwise satisfy the search for the expected text.
        antworten.clear();
        if (fall.sicherungScheitert)
            inst.fakeTool(QStringLiteral("gbak"), "echo 'gbak: ERROR: Testfehler'; exit 1\n");
        else
            dm->OptionenAbfragen = [](TFO_DatenbankUpgradeDM &) { throw std::runtime_error("Testfehler der Übernahme"); };
        {
            // The window lives in its own block, so it is gone before the traces of the run are
            // checked and the next pass opens another.
            TFO_DatenbankUpgrade01 f(*dm);
            f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
            ASSERT_EQ(f.cxCheckListBoxZuBeruecksichtigendeMandanten->count(), 4);
            f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(0)->setCheckState(Qt::Unchecked);
            f.ActionUpgradeDurchfuehren->trigger();
            EXPECT_NE(f.result(), QDialog::Accepted);
        }
        // Both kinds of failure are taken back here, whichever was set, so that the next pass
        // meets its own failure alone.
        werkzeuge();
        dm->OptionenAbfragen = [](TFO_DatenbankUpgradeDM &) {};
        EXPECT_TRUE(meldungen().contains(fall.meldung)) << meldungen().join(QStringLiteral(" | ")).toStdString();
        // A company leaves traces in three places, all of which must go: the database file, the
        // ini section and the program's list in memory.
        EXPECT_FALSE(QFileInfo::exists(ziel));
        EXPECT_TRUE(IniWertLesen(ini, QStringLiteral("Database 3"), QStringLiteral("DBName")).isEmpty());
        EXPECT_TRUE(IniWertLesen(ini, QStringLiteral("Database 3"), QStringLiteral("DatabasePath")).isEmpty());
        // The list may return no entry or one with a blank name; both count as a free slot. The
        // null check has to come before the access to the name.
        EXPECT_EQ(dbs().dbHoleDatenbank(3) ? dbs().dbHoleDatenbank(3)->dbDatenbankAlias.trimmed() : QString(), QString());
        EXPECT_TRUE(upgrv2().isEmpty());
        EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 0);
    }
}

// A Ferolt.ini the program cannot write takes no new company: said so, and the database made for
// it is gone again instead of filled and reported as upgraded while no company names it.
TEST_F(UpgradeFensterTest, EinSchreibgeschuetztesFerolt_iniNimmtKeinenNeuenMandantenAuf)
{
    ASSERT_TRUE(QFile::copy(quelle(), daten.file(QStringLiteral("KOPUDB3.fdb"))));
    eintrag(3, QStringLiteral("Firma Vier"), daten.file(QStringLiteral("KOPUDB3.fdb")));
    const QString ziel = inst.installation().databaseFile(3);
    const QString ini = inst.installation().iniFile();
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    ASSERT_EQ(f.cxCheckListBoxZuBeruecksichtigendeMandanten->count(), 4);
    f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(0)->setCheckState(Qt::Unchecked);
    const auto schreibbar = QFile::permissions(ini);
    // The file is made read-only after the window has checked the source, so the first thing to
    // suffer is the run's attempt to enter the new company.
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    // The guard must have a name: as an unnamed temporary it would restore the permissions at
    // once. Bound to the test's scope, it also runs when an ASSERT leaves the test early.
    const auto zurueck = qScopeGuard([&] { QFile::setPermissions(ini, schreibbar); });
    // The bytes are kept for comparison, since a refused entry must not leave half a section
    // behind either.
    const QByteArray vorher = testsupport::readFile(ini);
    f.ActionUpgradeDurchfuehren->trigger();
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Der Mandant \"Firma Vier\" konnte nicht in die Datei \"%1\" eingetragen werden."
                                                    "\r\nDas Upgrade wurde nicht durchgeführt.").arg(ini)))
        << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_FALSE(meldungen().join(QLatin1Char('|')).contains(QStringLiteral("erfolgreich")));
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_EQ(testsupport::readFile(ini), vorher);
    EXPECT_TRUE(upgrv2().isEmpty());
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 0);
}

// A file already lying in the free slot's place is nobody's company here: it is neither replaced nor filled.
TEST_F(UpgradeFensterTest, EineFremdeDateiAmPlatzDesMandantenBleibtUnberuehrt)
{
    ASSERT_TRUE(QFile::copy(quelle(), daten.file(QStringLiteral("KOPUDB3.fdb"))));
    eintrag(3, QStringLiteral("Firma Vier"), daten.file(QStringLiteral("KOPUDB3.fdb")));
    const QString ziel = inst.installation().databaseFile(3);
    {
        QFile f(ziel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("fremd");
    }
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    ASSERT_EQ(f.cxCheckListBoxZuBeruecksichtigendeMandanten->count(), 4);
    f.cxCheckListBoxZuBeruecksichtigendeMandanten->item(0)->setCheckState(Qt::Unchecked);
    f.ActionUpgradeDurchfuehren->trigger();
    // The complete list is compared rather than the last message: the run has to stop at this
    // finding, with no further report of a backup, a failure or a success.
    EXPECT_EQ(meldungen(), (QStringList{QStringLiteral("Für den Mandanten \"Firma Vier\" liegt bereits die Datei \"%1\" vor, die in diesem "
                                                       "Programm keinem Mandanten zugeordnet ist. Bitte richten Sie den Mandanten zuerst in der "
                                                       "Mandantenverwaltung ein.\r\nDas Upgrade wurde nicht durchgeführt.").arg(ziel)}));
    EXPECT_EQ(testsupport::readFile(ziel), QByteArray("fremd"));
    EXPECT_TRUE(IniWertLesen(inst.installation().iniFile(), QStringLiteral("Database 3"), QStringLiteral("DBName")).isEmpty());
    EXPECT_TRUE(upgrv2().isEmpty());
    EXPECT_EQ(dbs().dbNummerAktiveDatenbank, 0);
    // The refused run leaves the window usable, so it can still be closed.
    EXPECT_TRUE(f.ActionSchliessen->isEnabled());
}

TEST_F(UpgradeFensterTest, OhneRechtNichtsGeschrieben)
{
    Global()->glBenutzer->bnRechte->xSonstiges_DatenbankupdateDurchfuehren.RechtErteilt = false;
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    f.ActionUpgradeDurchfuehren->trigger();
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(inst.count(QStringLiteral("BAS_CONTACTS"), QStringLiteral("where ID > 0")), 0);
    EXPECT_TRUE(upgrv2().isEmpty());
}

TEST_F(UpgradeFensterTest, OptionenDialog)
{
    // The variables carry values in and out. The start values differ from most of the expected
    // results, so a dialog that wrote nothing back would be noticed.
    bool brief = false, einkauf = true, verkauf = false;
    TProduktTyp typ = ptKeineAngabe;
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TFO_DatenbankUpgradeOptionen01 *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // The company name is inserted into marked-up text, so its ampersand must arrive escaped;
        // left raw, it could be read as the start of an entity.
        EXPECT_TRUE(d->HTMLabelMandantHinweis->text().contains(QStringLiteral("<b>Firma &amp; Co</b>")));
        d->cxCheckBoxEinkaufsprodukte->setChecked(true);
        // A service cannot be a purchased product: choosing it takes back the check mark set just
        // before and disables the box. The order of these two lines is what shows both effects.
        d->cxRadioButtonDienstleistung->setChecked(true);
        EXPECT_FALSE(d->cxCheckBoxEinkaufsprodukte->isChecked());
        EXPECT_FALSE(d->cxCheckBoxEinkaufsprodukte->isEnabled());
        d->cxRadioButtonBriefanredeAllgemein->setChecked(true);
        d->ActionUebernehmen->trigger();
    });
    EXPECT_EQ(DatenbankUpgradeOptionenAnzeigen(QStringLiteral("Firma & Co"), brief, typ, einkauf, verkauf), 0);
    EXPECT_FALSE(brief);
    EXPECT_EQ(typ, ptDienstleistung);
    EXPECT_FALSE(einkauf);
    EXPECT_TRUE(verkauf);
    QTimer::singleShot(0, [] { qobject_cast<TFO_DatenbankUpgradeOptionen01 *>(QApplication::activeModalWidget())->ActionAbbrechen->trigger(); });
    // Cancelling returns 254 but still writes the defaults. The variables come from the first
    // call, so the salutation turns from false to true and the type from service to goods, while
    // the two flags already hold their default values.
    EXPECT_EQ(DatenbankUpgradeOptionenAnzeigen(QStringLiteral("X"), brief, typ, einkauf, verkauf), 254);
    EXPECT_TRUE(brief);
    EXPECT_EQ(typ, ptWare);
    EXPECT_FALSE(einkauf);
    EXPECT_TRUE(verkauf);
}

TEST_F(UpgradeFensterTest, ArbeitsplatzUebernimmtNurDieEinstellungen)
{
    // A network workstation takes over only its own settings; the companies are the server's.
    const QMap<QString, QStringList> vorher = export_();
    IniWertSchreiben(daten.file(QStringLiteral("Ferolt.ini")), QStringLiteral("LastLogonSettings"), QStringLiteral("Username"), QStringLiteral("bernd"));
    // The kind of installation is changed after the normal set-up, so this run has the same usable
    // source as the others and differs in its role alone.
    Global()->glInstallation->isInstallationsart = isaArbeitsplatz;
    dm->pub_GlobaleDatenUebernehmen = false;
    {
        // The source's company list is shown and checked, yet not used.
        TFO_DatenbankUpgrade01 f(*dm);
        f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
        ASSERT_EQ(liste(f).value(0), QStringLiteral("Firma Eins [x]"));
        f.ActionUpgradeDurchfuehren->trigger();
        ASSERT_FALSE(meldungen().isEmpty());
        EXPECT_TRUE(meldungen().last().startsWith(QStringLiteral("Das Upgrade wurde erfolgreich durchgeführt.")))
            << meldungen().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_EQ(IniWertLesen(inst.installation().iniFile(), QStringLiteral("LastLogonSettings"), QStringLiteral("Username")), QStringLiteral("bernd"));
    EXPECT_EQ(upgrv2(), QStringLiteral("1"));
    // The program's entry keeps its name: nothing of the company was touched.
    EXPECT_EQ(IniWertLesen(inst.installation().iniFile(), QStringLiteral("Database 0"), QStringLiteral("DBName")), QStringLiteral("Firma Null"));
    // After the log-off the company database is exported again; equal tables show that the run
    // left the company data alone even though its list entry was checked.
    dbs().Abmelden();
    EXPECT_EQ(export_(), vorher);

    // A workstation installation as the source: no list, the action at once.
    Global()->glInstallation->isWeitereInstallierteFeroltVersionen[0].Installationsart = isaArbeitsplatz;
    TFO_DatenbankUpgrade01 f(*dm);
    f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
    EXPECT_TRUE(f.cxCheckListBoxZuBeruecksichtigendeMandanten->isHidden());
    EXPECT_EQ(f.cxCheckListBoxZuBeruecksichtigendeMandanten->count(), 0);
    EXPECT_TRUE(f.ActionUpgradeDurchfuehren->isEnabled());
}

// Targets at the program's version: the run takes each back to the shape of 2.0.2.8 itself.
class UpgradeVersion3Test : public UpgradeFensterTest
{
protected:
    // The flag is set in the constructor because the base SetUp(), which runs later, already
    // prepares the target according to it.
    UpgradeVersion3Test() { zielAuf2028 = false; }
    explicit UpgradeVersion3Test(const QList<testsupport::CompanyInstallation::Slot> &firmen) : UpgradeFensterTest(firmen)
    {
        zielAuf2028 = false;
    }
    // The update steps and conversions are registered in objects that outlive a single test. They
    // are emptied here, before the base tidies up, so that the next test does not run with them.
    void TearDown() override
    {
        updateSchrittKoerper().clear();
        version3Konvertierungen() = {};
        UpgradeFensterTest::TearDown();
    }
    // Reads the chain number that the version-3 update gives to linked positions. A null converts
    // to 0, so a caller that needs a real chain has to check for a value above 0.
    int kette(const char *tabelle, int id)
    {
        return inst.value(QStringLiteral("select INSTANCECHAIN_ID from %1 where ID = %2").arg(QLatin1String(tabelle)).arg(id)).toInt();
    }
};

TEST_F(UpgradeVersion3Test, DasFolgendeUpdateMachtAusDenVerknuepfungenEineKette)
{
    // While its company runs, the source is shut down: no second connection gets in.
    bool quelleGesperrt = false;
    // The options callback runs while the company is being processed, which makes it the place to
    // try a second connection. The expected outcome is the exception; it sets the flag that is
    // checked after the run.
    dm->OptionenAbfragen = [&](TFO_DatenbankUpgradeDM &) {
        db::FbConnection c;
        try {
            c.attach(quellParameter());
            c.detach();
        } catch (const std::exception &) {
            quelleGesperrt = true;
        }
    };
    {
        TFO_DatenbankUpgrade01 f(*dm);
        f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
        f.ActionUpgradeDurchfuehren->trigger();
        ASSERT_FALSE(meldungen().isEmpty());
        EXPECT_TRUE(meldungen().last().startsWith(QStringLiteral("Das Upgrade wurde erfolgreich durchgeführt.")))
            << meldungen().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(meldungen().last().contains(QStringLiteral("mit dem Datenbank-Update auf Version 3.0.2.8 fort.")));
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(quelleGesperrt);
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(upgrv2(), QStringLiteral("1"));
    // The same parameters that were refused during the run must work now, so the shutdown lasted
    // no longer than the run.
    db::FbConnection c;
    EXPECT_NO_THROW(c.attach(quellParameter()));
    c.detach();

    // The next logon runs the version-3 update on the copied data.
    UpdateModuleRegistrieren();
    dbs().Abmelden();
    ASSERT_EQ(durchlauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(version(), QStringLiteral("3.0.2.8"));
    // Offer position 10, order position 4 and invoice position 4 belong to one business case and
    // must share a number. Position 11 was not carried on and must have another, which rules out
    // one number for all.
    const int k = kette("MOV_OFFERS_POSITIONS", 10);
    EXPECT_GT(k, 0);
    EXPECT_EQ(kette("MOV_ORDERS_POSITIONS", 4), k);
    EXPECT_EQ(kette("MOV_INVOICES_POSITIONS", 4), k);
    EXPECT_NE(kette("MOV_OFFERS_POSITIONS", 11), k);
    // Position 10 went into the order whole; position 11 is still open.
    EXPECT_EQ(inst.value(QStringLiteral("select list(POSITION_ID || ':' || cast(PROCESSABLE_AMOUNT_ORDERS as integer), ' ') from (select * from "
                                        "MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID in (10, 11) order by POSITION_ID)")).toString(),
              QStringLiteral("10:0 11:4"));
    // The sale prices stand; the product's standard price follows the program's rule for more than
    // one sale price (the lowest, negative: "ab 11,00").
    EXPECT_EQ(inst.value(QStringLiteral("select list(cast(PRICE_NET as numeric(9, 2)) || '/' || PRICETYPE, ' ') from (select * from "
                                        "BAS_PRODUCTS_PRICES where PRODUCTID = 1 order by ID)")).toString(),
              QStringLiteral("12.50/2 11.00/2"));
    // The two sale prices are 12.50 and 11.00. The lower one is stored with a minus sign, so the
    // field goes from the 12.5 seen after a plain upgrade to -11.0.
    EXPECT_DOUBLE_EQ(inst.value(QStringLiteral("select DEFAULTSALEPRICE from BAS_PRODUCTS where ID = 1")).toDouble(), -11.0);
    EXPECT_EQ(upgrv2(), QStringLiteral("1"));
}

// Three companies, the second of which fails: the first stays upgraded, the second is put back,
// the third is not touched.
class UpgradeDreiMandantenTest : public UpgradeVersion3Test
{
protected:
    // Gives the program three companies of its own, so that each source company meets an existing
    // target and none has to be created.
    UpgradeDreiMandantenTest()
        : UpgradeVersion3Test({{0, QStringLiteral("Firma Null")}, {1, QStringLiteral("Firma Eins")}, {2, QStringLiteral("Firma Zwei")}})
    {
    }
    // The inherited set-up leaves source company 1 at a wrong version and company 2 without a
    // file. Both are made usable here, since the failure is to occur during the run and not in the
    // window's check.
    void SetUp() override
    {
        UpgradeVersion3Test::SetUp();
        {
            db::FbConnection c;
            db::ConnectionParams p = quellParameter();
            p.database = daten.file(QStringLiteral("KOPUDB1.fdb"));
            c.attach(p);
            c.executeImmediate(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '1.0.0.29' where ID = -10"));
            // The transfer cannot process this description and stops at the row, which the test
            // recognises by "BAS_PRODUCTS; ID: 7" in the messages.
            c.executeImmediate(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, DESCRIPTION_L01) values (7, 'P-7', 'kein RTF')"));
            c.detach();
        }
        // The copy is taken from the fixture's source and not from company 1, so it lacks the
        // failing product. The third company could be transferred; it stays as it is because the
        // run ends before it.
        ASSERT_TRUE(QFile::copy(quelle(), daten.file(QStringLiteral("KOPUDB2.fdb"))));
        eintrag(2, QStringLiteral("Firma Drei"), daten.file(QStringLiteral("KOPUDB2.fdb")));
        // Contact 99 does not occur in the source. It marks the targets, so a restored database
        // can be told from one that was merely emptied or refilled.
        for (int n : {1, 2}) {
            inst.installation().ownerExecute(n, QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '3.0.2.8' where ID = -10"));
            inst.installation().ownerExecute(n, QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, NAME1) values (99, 1, 'Markiert')"));
        }
        // A setting the program does not have yet, so the test can see whether the source's
        // settings were taken over.
        IniWertSchreiben(daten.file(QStringLiteral("Ferolt.ini")), QStringLiteral("LastLogonSettings"), QStringLiteral("Username"),
                         QStringLiteral("bernd"));
    }
};

TEST_F(UpgradeDreiMandantenTest, DerZweiteScheitertDerErsteBleibtDerDritteUnberuehrt)
{
    // The exports are taken per file before the run, and the marker is confirmed in each; without
    // it, equal tables afterwards would prove less.
    std::map<int, QMap<QString, QStringList>> vorher;
    for (int n : {1, 2}) {
        vorher[n] = export_(inst.installation().databaseFile(n));
        ASSERT_TRUE(vorher[n].value(QStringLiteral("BAS_CONTACTS")).join(QLatin1Char(' ')).contains(QStringLiteral("Markiert"))) << n;
    }
    {
        TFO_DatenbankUpgrade01 f(*dm);
        f.cxImageComboBoxVersion1Installationen->setCurrentIndex(1);
        // The companies are processed in this order, so the list must show all three as selected
        // for the second to be the one that fails between two others.
        ASSERT_EQ(liste(f), (QStringList{QStringLiteral("Firma Eins [x]"), QStringLiteral("Firma Zwei [x]"), QStringLiteral("Firma Drei [x]")}));
        f.ActionUpgradeDurchfuehren->trigger();
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
    const QString alle = meldungen().join(QStringLiteral(" | "));
    EXPECT_TRUE(meldungen().contains(QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten.") + upgrade::Zeilenwechsel +
                                     QStringLiteral("Der ursprüngliche Zustand wurde wiederhergestellt.")))
        << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("BAS_PRODUCTS; ID: 7"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("Das Upgrade wurde erfolgreich durchgeführt.")));
    // One failed company makes the whole run unsuccessful, although the first one was upgraded.
    // The offer therefore stays open and the settings are not taken over.
    EXPECT_FALSE(dm->pub_UpgradeErfolgreichDurchgefuehrt);
    // The settings wait for a run without error.
    EXPECT_TRUE(upgrv2().isEmpty());
    EXPECT_TRUE(IniWertLesen(inst.installation().iniFile(), QStringLiteral("LastLogonSettings"), QStringLiteral("Username")).isEmpty());

    // The first company was committed before the second began.
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
    EXPECT_EQ(inst.value(QStringLiteral("select NAME1 from BAS_CONTACTS where ID = 1")).toString(), QStringLiteral("Müller Haustechnik"));
    dbs().Abmelden();
    for (int n : {1, 2})
        EXPECT_EQ(export_(inst.installation().databaseFile(n)), vorher[n]) << n;
    // Every source is online again.
    for (const char *datei : {"KOPUDB1.fdb", "KOPUDB2.fdb"}) {
        // Covers the source that failed and the one that was not reached: an aborted run must
        // leave neither shut down.
        db::FbConnection c;
        db::ConnectionParams p = quellParameter();
        p.database = daten.file(QLatin1String(datei));
        EXPECT_NO_THROW(c.attach(p)) << datei;
    }
}
