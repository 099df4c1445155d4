// The folders, files and local settings of a version-1 installation.

#include "UpgradeFixture.h"

#include "maintenance/upgrade/UpgradeDateienUndEinstellungen.h"
#include "maintenance/upgrade/uFO_DatenbankUpgradePfadauswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include <sys/stat.h>

// Fixture for the parts of the upgrade that deal with files and local settings. A test fills the
// source database and the temporary folders, then calls single steps such as
// QuellBenutzerPfadeErmitteln, DateienUebernehmen and EinstellungenUebernehmen, or the whole
// lauf(). Results are read from the path lists in dm, the files below zielPfade, the progress
// tuples in fortschritt and the messages.
class DateienTest : public UpgradeFixture
{
protected:
    void SetUp() override
    {
        // The base comes first, since everything below already works through dm, the source
        // database and inst.
        UpgradeFixture::SetUp();
        dm->pub_AktuelleQuellinstallation.Datenverzeichnis = daten.path();
        // The archive and export test puts its files below a subfolder "0" to match this number
        // and expects those below "1" to stay behind.
        dm->pub_NummerDerAktivenDatenbank = 0;
        // Leftover rows would add users to the path lists, whose sizes the tests check; after this
        // only ordnerSetzen decides who has folders.
        quelleAusfuehren(QStringLiteral("delete from SYS_SETTINGS_LOCAL"));
        TGlobal &g = inst.installation().global();
        // g is a reference, so these paths change the installation's own global state. The
        // settings test builds its expected targets from the same programm folder.
        g.glPfade->pfSettings = programm.path() + QStringLiteral("/Settings/");
        g.glPfade->pfSettingsFormStorage = programm.path() + QStringLiteral("/Settings/FormStorage/");
    }
    // The four folders of a user in the source (Windows separators, as version 1 stored them).
    void ordnerSetzen(int benutzer, const QString &wurzel, int erste)
    {
        const QString w = QString(wurzel).replace(QLatin1Char('/'), QLatin1Char('\\'));
        // Each call uses four consecutive IDs, so starting at 10 gives 10 to 13. Callers in one
        // test pass starts ten apart to keep the numbers from meeting.
        int id = erste;
        for (const auto &[typ, name] : {std::pair{1, "Vorlagen"}, std::pair{5, "Dokumente"}, std::pair{6, "Archiv"}, std::pair{58, "Export"}})
            quelleAusfuehren(QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (%1, %2, %3, '%4\\%5\\')")
                                 .arg(id++).arg(benutzer).arg(typ).arg(w, QLatin1String(name)));
    }
    QString iniDatei() { return inst.installation().iniFile(); }

    testsupport::TempFolder daten;    // the version-1 data folder
    testsupport::TempFolder quellen;  // the version-1 users' folders
    testsupport::TempFolder programm; // this program's settings
};

// Two users with identical folders leave nothing to choose: both stay in the list of all users,
// but one entry is enough for the list to be used.
TEST_F(DateienTest, GleicheOrdnerAllerBenutzerOhneDialog)
{
    ordnerSetzen(5, quellen.path(), 10);
    ordnerSetzen(7, quellen.path(), 20);
    bool gezeigt = false;
    // The timer fires in the next event loop that runs. If a dialog did open, that would be its
    // own loop, so the dialog is noted and closed and the test fails instead of waiting for input.
    QTimer::singleShot(0, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            gezeigt = true;
            w->close();
        }
    });
    ASSERT_EQ(QuellBenutzerPfadeErmitteln(*dm), 0);
    // Without a dialog the timer is still pending here. It has to fire now, while gezeigt exists,
    // because the lambda holds a reference to this local variable.
    QApplication::processEvents();
    EXPECT_FALSE(gezeigt);
    ASSERT_EQ(dm->priv_AlleQuellBenutzerPfade.size(), 2u);
    ASSERT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade.size(), 1u);
    // Of the two equal sets the one of user 5 is kept, not that of user 7.
    EXPECT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade[0].BenutzerID, 5);
    EXPECT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade[0].BenutzerName, QStringLiteral("Anna Schmidt"));
}

// Different folders make the step ask. The first half takes a choice in the dialog, the second
// closes it without choosing.
TEST_F(DateienTest, VerschiedeneOrdnerImDialogGewaehlt)
{
    ordnerSetzen(5, quellen.path() + QStringLiteral("/anna"), 10);
    ordnerSetzen(7, quellen.path() + QStringLiteral("/bernd"), 20);
    // Chosen: the second user; shown before, the first one's folders.
    QStringList namen, archiv;
    // Queued before the call, because the call does not return until the dialog is done; the
    // lambda runs inside the dialog's event loop. The ASSERT in it leaves only the lambda, so a
    // missing dialog shows up below as empty lists.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFO_DatenbankUpgradePfadauswahl01 *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        for (int i = 0; i < d->cxComboBoxAuswahlBenutzer->count(); ++i)
            namen << d->cxComboBoxAuswahlBenutzer->itemText(i);
        archiv << d->cxLabelArchivPfad->text();
        // Index 1 is the second name, Bernd Kaiser. Reading the label before and after shows that
        // the displayed folders follow the selection.
        d->cxComboBoxAuswahlBenutzer->setCurrentIndex(1);
        archiv << d->cxLabelArchivPfad->text();
        d->ActionUebernehmen->trigger();
    });
    ASSERT_EQ(QuellBenutzerPfadeErmitteln(*dm), 0);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Anna Schmidt"), QStringLiteral("Bernd Kaiser")}));
    ASSERT_EQ(archiv.size(), 2);
    EXPECT_TRUE(archiv[0].endsWith(QStringLiteral("anna\\Archiv\\"))) << archiv[0].toStdString();
    EXPECT_TRUE(archiv[1].endsWith(QStringLiteral("bernd\\Archiv\\")));
    ASSERT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade.size(), 1u);
    EXPECT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade[0].BenutzerID, 7);

    // Closed: the administrator's folders, or none when he has no settings.
    for (const bool mitAdministrator : {false, true}) {
        // The pass without the administrator must come first, since the rows inserted for -102
        // stay in the table. Users 5 and 7 still differ in both passes, so the dialog opens each
        // time.
        if (mitAdministrator)
            ordnerSetzen(-102, quellen.path() + QStringLiteral("/chef"), 30);
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        // Closing the dialog counts as an answer, not as an error: the step still returns 0 and
        // only the list to be used differs.
        ASSERT_EQ(QuellBenutzerPfadeErmitteln(*dm), 0);
        if (mitAdministrator) {
            ASSERT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade.size(), 1u);
            EXPECT_EQ(dm->priv_ZuVerwendendeQuellBenutzerPfade[0].BenutzerID, -102);
        } else {
            // User 7 was in this list after the choice above, so the step has to reset the list on
            // every call rather than add to it.
            EXPECT_TRUE(dm->priv_ZuVerwendendeQuellBenutzerPfade.empty());
        }
    }
}

TEST_F(DateienTest, DokumenteMitRelativemPfadUndIhreDateien)
{
    ordnerSetzen(5, quellen.path(), 10);
    quellen.write(QStringLiteral("Dokumente/Kunden/Vertrag.pdf"), "Vertrag");
    // This file is found if the ".." in row 3 is merely dropped, since "geheim.txt" then lies
    // directly in the documents folder. The check on the target name below would notice the copy.
    quellen.write(QStringLiteral("Dokumente/geheim.txt"), "nicht kopieren");
    // The inserts name no columns and so depend on this order; the last two values are the stored
    // path and REFERENCED.
    quelleAusfuehren(QStringLiteral("create table BAS_CONTACT_DOCUMENTS (ID integer not null primary key, LOCATION integer, REFERENCEID integer, "
                                    "FILENAME varchar(100), FILEPATH varchar(500), REFERENCED smallint)"));
    const auto zeile = [this](int id, const QString &pfad, int verweis) {
        quelleAusfuehren(QStringLiteral("insert into BAS_CONTACT_DOCUMENTS values (%1, 1000, 1, 'x', '%2', %3)").arg(id).arg(pfad).arg(verweis));
    };
    // The relative path is what follows the last "\\Documents\\".
    zeile(1, QStringLiteral("C:\\Programme\\Ferolt Warenwirtschaft_1\\Daten\\Documents\\Kunden\\Vertrag.pdf"), 0);
    // With no "Documents" folder in its path and REFERENCED already -1, this row is a link and has
    // to come through unchanged.
    zeile(2, QStringLiteral("D:\\Ablage\\Preisliste.xls"), -1);
    zeile(3, QStringLiteral("C:\\Programme\\Ferolt Warenwirtschaft_1\\Documents\\..\\geheim.txt"), 0);
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();

    const auto feld = [this](int id, const char *spalte) {
        return inst.value(QStringLiteral("select %1 from BAS_CONTACT_DOCUMENTS where ID = %2").arg(QLatin1String(spalte)).arg(id));
    };
    // The stored path becomes relative with forward slashes, and the same text appended to
    // pePfadDokumente is where the copy lies.
    EXPECT_EQ(feld(1, "FILEPATH").toString(), QStringLiteral("Kunden/Vertrag.pdf"));
    EXPECT_EQ(testsupport::readFile(zielPfade.pePfadDokumente + QStringLiteral("Kunden/Vertrag.pdf")), QByteArray("Vertrag"));
    EXPECT_EQ(feld(2, "FILEPATH").toString(), QStringLiteral("D:\\Ablage\\Preisliste.xls"));
    EXPECT_EQ(feld(2, "REFERENCED").toInt(), -1);
    // A path climbing out of the folder: a link to what was stored, nothing written.
    EXPECT_EQ(feld(3, "REFERENCED").toInt(), -1);
    EXPECT_FALSE(QFileInfo::exists(zielPfade.pePfadDokumente + QStringLiteral("geheim.txt")));
    EXPECT_FALSE(QFileInfo::exists(zielPfade.pePfadDokumente + QStringLiteral("../geheim.txt")));

    QString r;
    // The first path has the marker folder but climbs out after it, the second has no marker at
    // all; both are refused. Drive and installation folder in front of the marker do not matter,
    // as the X: path shows.
    EXPECT_FALSE(DokumentPfadRelativ(QStringLiteral("\\Documents\\..\\..\\etc\\passwd"), r));
    EXPECT_FALSE(DokumentPfadRelativ(QStringLiteral("/etc/passwd"), r));
    EXPECT_TRUE(DokumentPfadRelativ(QStringLiteral("X:\\Ferolt Warenwirtschaft_2\\Documents\\a\\b.txt"), r));
    EXPECT_EQ(r, QStringLiteral("a/b.txt"));
    // "Documents" occurs twice here. Cutting at the first would give
    // 0/Kunden/Documents/Vertrag.pdf, cutting at the last leaves just Vertrag.pdf.
    EXPECT_TRUE(DokumentPfadRelativ(QStringLiteral("C:\\Ferolt Warenwirtschaft_1\\Documents\\0\\Kunden\\Documents\\Vertrag.pdf"), r));
    EXPECT_EQ(r, QStringLiteral("Vertrag.pdf"));
}

TEST_F(DateienTest, ZweiDokumenteMitDemselbenRelativenPfadBehaltenBeideIhreDatei)
{
    // Only what follows the last "Documents" folder is kept, so files of two folders can meet in
    // one name: the later one is numbered instead of overwriting the first one's file.
    ordnerSetzen(5, quellen.path(), 10);
    quelleAusfuehren(QStringLiteral("create table BAS_CONTACT_DOCUMENTS (ID integer not null primary key, LOCATION integer, REFERENCEID integer, "
                                    "FILENAME varchar(100), FILEPATH varchar(500), REFERENCED smallint)"));
    // Rows 1 and 3 name the same file, row 2 a different one with the same file name. So one run
    // covers both the clash and the repeat.
    const QList<std::pair<QString, QByteArray>> zeilen = {{QStringLiteral("Kunden"), "Vertrag Kunde"},
                                                          {QStringLiteral("Lieferanten"), "Vertrag Lieferant"},
                                                          {QStringLiteral("Kunden"), "Vertrag Kunde"}};
    for (int i = 0; i < zeilen.size(); ++i) {
        // The extra "Documents" level makes all three rows shrink to "Vertrag.pdf". These paths
        // use forward slashes, so the marker has to be recognised with either separator.
        const QString ordner = quellen.path() + QStringLiteral("/Dokumente/") + zeilen[i].first + QStringLiteral("/Documents/");
        quellen.write(QStringLiteral("Dokumente/") + zeilen[i].first + QStringLiteral("/Documents/Vertrag.pdf"), zeilen[i].second);
        quelleAusfuehren(QStringLiteral("insert into BAS_CONTACT_DOCUMENTS values (%1, 1000, 1, 'Vertrag.pdf', '%2', 0)")
                             .arg(i + 1)
                             .arg(ordner + QStringLiteral("Vertrag.pdf")));
    }
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    const auto pfad = [this](int id) {
        return inst.value(QStringLiteral("select FILEPATH from BAS_CONTACT_DOCUMENTS where ID = %1").arg(id)).toString();
    };
    EXPECT_EQ(pfad(1), QStringLiteral("Vertrag.pdf"));
    // The number goes before the extension, so the file keeps its type. Which row gets it depends
    // on the order of the rows: here row 1 takes the plain name first.
    EXPECT_EQ(pfad(2), QStringLiteral("Vertrag (2).pdf"));
    // The same source file again keeps the name it was given.
    EXPECT_EQ(pfad(3), QStringLiteral("Vertrag.pdf"));
    EXPECT_EQ(testsupport::readFile(zielPfade.pePfadDokumente + QStringLiteral("Vertrag.pdf")), QByteArray("Vertrag Kunde"));
    EXPECT_EQ(testsupport::readFile(zielPfade.pePfadDokumente + QStringLiteral("Vertrag (2).pdf")), QByteArray("Vertrag Lieferant"));
}

// A row may name any file of this machine: only files below the version-1 installation's
// document folders (any user's) are copied; any other, also one a link inside leads to, is named
// in the upgrade's log and left where it is.
TEST_F(DateienTest, EinFremderDateipfadEinerZeileWirdNichtKopiertSondernProtokolliert)
{
    ordnerSetzen(5, quellen.path() + QStringLiteral("/anna"), 10);
    testsupport::TempFolder zuhause; // a folder of this machine outside the installation
    // The file has a "Documents" folder of its own, so its relative path "geheim.txt" is perfectly
    // valid. Only the place where it lies can rule it out.
    zuhause.write(QStringLiteral("Documents/geheim.txt"), "privat");
    zuhause.write(QStringLiteral("Documents/link.txt"), "auch privat");
    quellen.write(QStringLiteral("anna/Dokumente/Documents/Kunden/Vertrag.pdf"), "Vertrag");
    // A sibling whose name only begins like the documents folder lies outside it.
    quellen.write(QStringLiteral("anna/Dokumente2/Documents/nachbar.txt"), "nebenan");
    // By its text this path lies inside the documents folder, but the link leads into zuhause.
    // Comparing paths without following links would copy the private file.
    ASSERT_TRUE(QFile::link(zuhause.file(QStringLiteral("Documents/link.txt")), quellen.file(QStringLiteral("anna/Dokumente/Documents/link.txt"))));
    quelleAusfuehren(QStringLiteral("create table BAS_CONTACT_DOCUMENTS (ID integer not null primary key, LOCATION integer, REFERENCEID integer, "
                                    "FILENAME varchar(100), FILEPATH varchar(500), REFERENCED smallint)"));
    // One stored row with its expected outcome. For a refused file ziel is the place where a wrong
    // copy would have landed, which is then checked to be empty.
    struct Fall
    {
        int id;
        QString gespeichert;
        const char *ziel;      // in the new document store
        QByteArray inhalt;     // copied; empty: nothing there
        QString protokolliert; // the file named in the log; empty: none
    };
    const QList<Fall> faelle{
        {1, zuhause.file(QStringLiteral("Documents/geheim.txt")), "geheim.txt", {}, zuhause.file(QStringLiteral("Documents/geheim.txt"))},
        {2, quellen.file(QStringLiteral("anna/Dokumente/Documents/link.txt")), "link.txt", {}, quellen.file(QStringLiteral("anna/Dokumente/Documents/link.txt"))},
        {3, quellen.file(QStringLiteral("anna/Dokumente/Documents/Kunden/Vertrag.pdf")), "Kunden/Vertrag.pdf", "Vertrag", {}},
        {4, quellen.file(QStringLiteral("anna/Dokumente2/Documents/nachbar.txt")), "nachbar.txt", {}, quellen.file(QStringLiteral("anna/Dokumente2/Documents/nachbar.txt"))},
    };
    for (const Fall &f : faelle)
        quelleAusfuehren(QStringLiteral("insert into BAS_CONTACT_DOCUMENTS values (%1, 1000, 1, 'x', '%2', 0)").arg(f.id).arg(f.gespeichert));
    // Refused files do not fail the upgrade; the run returns 0 and the log alone tells of them.
    ASSERT_EQ(lauf(), 0) << meldungen().join(QStringLiteral(" | ")).toStdString();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.id);
        const QString ziel = zielPfade.pePfadDokumente + QLatin1String(f.ziel);
        if (f.inhalt.isEmpty())
            EXPECT_FALSE(QFileInfo::exists(ziel));
        else
            EXPECT_EQ(testsupport::readFile(ziel), f.inhalt);
        // The colon belongs to the search text, so that number 1 would not also find the lines of
        // a number such as 12.
        const QStringList zeilen = dm->pub_Protokoll.filter(QStringLiteral("Nr. %1:").arg(f.id));
        if (f.protokolliert.isEmpty()) {
            EXPECT_TRUE(zeilen.isEmpty()) << zeilen.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(zeilen.size(), 1) << dm->pub_Protokoll.join(QLatin1Char('|')).toStdString();
            // Beginning and end of the line are fixed, while the reason between them is left open,
            // as it may differ between a link and a path outside.
            EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("BAS_CONTACT_DOCUMENTS, Nr. %1: Die Datei \"%2\" ").arg(f.id).arg(f.protokolliert)))
                << zeilen[0].toStdString();
            EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral(" und wurde nicht übernommen."))) << zeilen[0].toStdString();
        }
    }
    EXPECT_EQ(testsupport::readFile(zuhause.file(QStringLiteral("Documents/geheim.txt"))), QByteArray("privat"));
    // The window writes the log into the user-data folder's error logs.
    const QString datei = dm->ProtokollSchreiben();
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_TRUE(datei.contains(QStringLiteral("/ErrorLog/DatenbankUpgrade"))) << datei.toStdString();
    EXPECT_TRUE(testsupport::readFile(datei).contains(zuhause.file(QStringLiteral("Documents/geheim.txt")).toUtf8()));
    QFile::remove(datei);
}

TEST_F(DateienTest, ArchivUndExportDateienDesMandanten)
{
    ordnerSetzen(5, quellen.path(), 10);
    // DateienUebernehmen works on the folders chosen here, and without lauf() the test has to make
    // that call itself.
    ASSERT_EQ(QuellBenutzerPfadeErmitteln(*dm), 0);
    // Emptied before each call, so that back() can only be a tuple reported by that call. With no
    // files yet the step must still report, as 0 of 0.
    fortschritt.clear();
    EXPECT_EQ(DateienUebernehmen(*dm), 0);
    EXPECT_EQ(fortschritt.back(), (std::tuple{QStringLiteral("DateienUebernehmen"), 0, 0}));

    quellen.write(QStringLiteral("Archiv/0/2024/RE-1001.pdf"), "Rechnung");
    quellen.write(QStringLiteral("Export/0/kunden.csv"), "csv");
    quellen.write(QStringLiteral("Export/1/fremd.csv"), "anderer Mandant");
    fortschritt.clear();
    EXPECT_EQ(DateienUebernehmen(*dm), 0);
    EXPECT_EQ(testsupport::readFile(zielPfade.pePfadVorgangsArchiv + QStringLiteral("0/2024/RE-1001.pdf")), QByteArray("Rechnung"));
    EXPECT_EQ(testsupport::readFile(zielPfade.pePfadDateiExport + QStringLiteral("0/kunden.csv")), QByteArray("csv"));
    EXPECT_FALSE(QFileInfo::exists(zielPfade.pePfadDateiExport + QStringLiteral("1/fremd.csv")));
    // Two files were copied, the invoice and kunden.csv; fremd.csv of the other client is missing
    // from the total as well, not just skipped.
    EXPECT_EQ(fortschritt.back(), (std::tuple{QStringLiteral("DateienUebernehmen"), 2, 2}));
}

TEST_F(DateienTest, AnmeldedatenFavoritenUndFensterzustaende)
{
    const QString quellIni = daten.file(QStringLiteral("Ferolt.ini"));
    const auto setzen = [&](const char *s, const char *k, const QString &w) { IniWertSchreiben(quellIni, QLatin1String(s), QLatin1String(k), w); };
    setzen("LogonSettings", "AutoLogin", QStringLiteral("1"));
    setzen("LogonSettings", "DatabaseNo", QStringLiteral("2"));
    setzen("LogonSettings", "Username", QStringLiteral("anna"));
    // The password is stored in version 1's form and read back below with TextEntschluesseln, so
    // the step has to convert it; copying the value as it stands would not do.
    setzen("LogonSettings", "Password", version1Verschluesselt("geheim"));
    setzen("LastLogonSettings", "DatabaseNo", QStringLiteral("3"));
    setzen("LastLogonSettings", "Username", QStringLiteral("bernd"));
    daten.write(QStringLiteral("Settings/Favorites.xml"), "favoriten der version 1");
    daten.write(QStringLiteral("Settings/FormStorage/FO_KontaktNeuBearbeiten01.xml"), "fenster");
    daten.write(QStringLiteral("Settings/FormStorage/FO_ProduktNeuBearbeiten01.xml"), "produkt");
    // Decryption changes the file it is given, so it runs on a copy in a fresh folder. The source
    // is read with the second key and the target with the first; equal bytes mean the content was
    // re-encrypted. The source files hold plain words, so only equality is checked, not readable
    // text.
    const auto entschluesselt = [](const QString &pfad, bool zweiter) {
        testsupport::TempFolder t;
        const QString kopie = t.file(QStringLiteral("k"));
        QFile::copy(pfad, kopie);
        zweiter ? DateiEntschluesselnMitZweitemSchluessel(kopie) : DateiEntschluesseln(kopie);
        return testsupport::readFile(kopie);
    };

    EXPECT_EQ(EinstellungenUebernehmen(*dm), 0);
    const auto wert = [this](const char *s, const char *k) { return IniWertLesen(iniDatei(), QLatin1String(s), QLatin1String(k)); };
    EXPECT_EQ(wert("LogonSettings", "AutoLogin"), QStringLiteral("1"));
    EXPECT_EQ(wert("LogonSettings", "DatabaseNo"), QStringLiteral("2"));
    EXPECT_EQ(wert("LogonSettings", "Username"), QStringLiteral("anna"));
    EXPECT_EQ(TextEntschluesseln(wert("LogonSettings", "Password")), QStringLiteral("geheim"));
    EXPECT_EQ(wert("LastLogonSettings", "DatabaseNo"), QStringLiteral("3"));
    EXPECT_EQ(wert("LastLogonSettings", "Username"), QStringLiteral("bernd"));
    EXPECT_EQ(wert("System Configuration", "UPGRV2"), QStringLiteral("1"));
    const QString fav = programm.path() + QStringLiteral("/Settings/Favorites.xml");
    EXPECT_EQ(entschluesselt(fav, false), entschluesselt(daten.file(QStringLiteral("Settings/Favorites.xml")), true));
    EXPECT_EQ(entschluesselt(programm.path() + QStringLiteral("/Settings/FormStorage/FO_KontaktNeuBearbeiten01.xml"), false),
              entschluesselt(daten.file(QStringLiteral("Settings/FormStorage/FO_KontaktNeuBearbeiten01.xml")), true));
    // Window states are taken over selectively: the contact form's file arrives, the product
    // form's does not. That leaves the 2 of 2 below, the favorites and one window, with INI values
    // not counted.
    EXPECT_FALSE(QFileInfo::exists(programm.path() + QStringLiteral("/Settings/FormStorage/FO_ProduktNeuBearbeiten01.xml")));
    EXPECT_EQ(fortschritt.back(), (std::tuple{QStringLiteral("EinstellungenUebernehmen"), 2, 2}));
}

// No Ferolt.ini in the data folder means there is nothing to take over. The existing user name
// must not be overwritten with an empty value, and UPGRV2 is set all the same.
TEST_F(DateienTest, OhneQuellIniNichtsKopiertAberErledigt)
{
    IniWertSchreiben(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("Username"), QStringLiteral("bleibt"));
    EXPECT_EQ(EinstellungenUebernehmen(*dm), 0);
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("LogonSettings"), QStringLiteral("Username")), QStringLiteral("bleibt"));
    EXPECT_EQ(IniWertLesen(iniDatei(), QStringLiteral("System Configuration"), QStringLiteral("UPGRV2")), QStringLiteral("1"));
    EXPECT_EQ(fortschritt.back(), (std::tuple{QStringLiteral("EinstellungenUebernehmen"), 0, 0}));
}

TEST_F(DateienTest, NichtSchreibbarerEinstellungsordner)
{
    daten.write(QStringLiteral("Settings/Favorites.xml"), "favoriten");
    // Gives the step a value it has to write, so that it reaches the read-only INI.
    IniWertSchreiben(daten.file(QStringLiteral("Ferolt.ini")), QStringLiteral("LogonSettings"), QStringLiteral("Username"), QStringLiteral("anna"));
    // The program's INI may not be written.
    ::chmod(QFile::encodeName(iniDatei()).constData(), 0400);
    EXPECT_EQ(EinstellungenUebernehmen(*dm), 254);
    ::chmod(QFile::encodeName(iniDatei()).constData(), 0600);
    // The file's permissions are restored before this first ASSERT, which could otherwise leave
    // the test with the INI still read-only.
    ASSERT_FALSE(meldungen().isEmpty());
    EXPECT_TRUE(meldungen().last().contains(QStringLiteral("EinstellungenUebernehmen; ")));
    // After a failure the mark must stay unset, or the settings would count as taken over. The
    // value is readable again because of the restored permissions.
    EXPECT_TRUE(IniWertLesen(iniDatei(), QStringLiteral("System Configuration"), QStringLiteral("UPGRV2")).isEmpty());
}
