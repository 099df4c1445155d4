// The backup engine's templates in memory and its file selection, on real company databases of a
// temporary installation with real folders.

#include "ZweitesProgramm.h"
#include "CompanyInstallation.h"
#include "FreshDatabase.h"
#include "DemoCompany.h"
#include "OwnTransactionRead.h"
#include "SmallDisk.h"
#include "TestFiles.h"
#include "TextFit.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "ui/colours/ColourEngineService.h"
#include "ui/colours/uUN_FarbEngine.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "maintenance/backup/BackupFortschritt.h"
#include "maintenance/backup/BackupOrdner.h"
#include "maintenance/backup/uFO_Datensicherung01.h"
#include "maintenance/backup/uFO_Datenwiederherstellung01.h"
#include "maintenance/backup/uUN_BackupEintraege.h"
#include "maintenance/SicherungsArbeitsordner.h"
#include "maintenance/onlineupdate/uUN_OnlineupdateProzess.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "maintenance/uUN_GBak.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "platform/archive/BackupArchive.h"
#include "platform/memtable/MemTable.h"
#include "platform/os/RegistryStore.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/WinColor.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QThread>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QAction>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QHeaderView>
#include <QGroupBox>
#include <QHeaderView>
#include <QStackedWidget>
#include <QToolButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <tuple>
#include <zip.h>

using testsupport::CompanyInstallation;
using testsupport::readFile;

namespace {

ino_t inode(const QString &pfad)
{
    struct stat st{};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_ino : 0;
}

// The permission bits of a file or folder (-1 when it is not there).
int modus(const QString &pfad)
{
    struct stat st{};
    return ::stat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void schreiben(const QString &pfad, const QByteArray &inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

void datei(const QString &pfad, const QByteArray &inhalt = "x")
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

class StatusLines : public BackupFortschritt
{
public:
    void StatusZeile(const QString &z) override { zeilen << z; }
    QStringList zeilen;
};

QStringList fehlerTexte(const QList<TFehler> &liste)
{
    QStringList l;
    for (const TFehler &f : liste)
        l << f.Fehler;
    return l;
}

class BackupAuswahl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        inst = std::make_unique<CompanyInstallation>(firmen);
        dm = std::make_unique<TFO_HauptdatenModulDM>(inst->folder());
        testsupport::firmenEinrichten(*dm, inst->folder(), inst->databaseFolder());
        ASSERT_TRUE(Global()->glDatenbanken->Anmelden(0));
        sicherungsModul = std::make_unique<TFO_DatensicherungDM>();
        D = daten.path() + QStringLiteral("/D/");
        R = daten.path() + QStringLiteral("/R/");
        S = daten.path() + QStringLiteral("/S/");
        Global()->glPfade->pfSettings = S;
        Global()->glPfade->pfDateiIcons = daten.path() + QStringLiteral("/F/");
    }
    void TearDown() override
    {
        sicherungsModul.reset();
        if (Global())
            Global()->glDatenbanken->Abmelden();
        dm.reset();
        inst.reset();
    }
    void sql(int firma, const QString &s) { inst->ownerExecute(firma, s); }
    void benutzer(int firma, int id, const QString &name, const QString &vorname = QString())
    {
        sql(firma, QStringLiteral("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, HIDDEN) values (%1, '%2', '%3', 'u%1', 0)")
                       .arg(id)
                       .arg(name, vorname));
    }
    void ordner(int firma, int benutzerId, int art, const QString &pfad)
    {
        sql(firma, QStringLiteral("update or insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) "
                                  "values (%1, %2, %3, '%4') matching (ID)")
                       .arg(benutzerId * 100 + art)
                       .arg(benutzerId)
                       .arg(art)
                       .arg(pfad));
    }
    // Company 0 with users 5 and 6 sharing the documents folder, 5 with the reports folder.
    void firmaNull()
    {
        benutzer(0, 5, QStringLiteral("Berg"), QStringLiteral("Jan"));
        benutzer(0, 6, QStringLiteral("Krause"), QStringLiteral("Eva"));
        ordner(0, 5, 5, D);
        ordner(0, 5, 1, R);
        ordner(0, 6, 5, D);
        sql(0, QStringLiteral("insert into BAS_REPORTING_LISTS (ID, LIST_GROUPID, FILENAME, IS_SYSTEM) values (900, 1, 'Liste.fkrf', -1)"));
        datei(D + QStringLiteral("0/01/Angebot.pdf"), "Angebot!");
        datei(D + QStringLiteral("0/01/sub/.hidden"), "versteckt");
        datei(D + QStringLiteral("1/fremd.pdf"));
        datei(R + QStringLiteral("0/RIDIREZUZ_3_3_1_1.FKRF"));
        datei(R + QStringLiteral("0/Eigene.fkrf"), "eigene Vorlage");
        datei(R + QStringLiteral("0/Liste.fkrf"));
        datei(S + QStringLiteral("Colors/a.fcf"), "farben");
    }
    static TMandantenTemplateAuswahl auswahl(const char *name, int nummer, const char *vorlage)
    {
        TMandantenTemplateAuswahl a;
        a.MandantenName = QString::fromUtf8(name);
        a.MandantenNummer = nummer;
        a.AusgewaehltesTemplate = QString::fromUtf8(vorlage);
        return a;
    }
    // The wizard's rows and selection, then the two steps of the selection.
    QStringList liste(TBackupEintraege &e, const QList<TMandantenTemplateAuswahl> &firmen)
    {
        e.AusgewaehlteMandanten = firmen;
        for (int i = 0; i < firmen.size(); ++i)
            e.Mandanten[size_t(i)] = firmen[i];
        e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
        EXPECT_EQ(e.HolePfadeAusDatenbank(), 0);
        EXPECT_FALSE(dm->IB_ConnectionMain.isConnected());
        e.ListeZuSpeichernderDateienErstellen();
        QStringList namen;
        for (const TBackupDateiEintrag &b : std::as_const(e.BackupDateiEintraege))
            namen << b.DateiPfadRelativ;
        return namen;
    }

    QList<CompanyInstallation::Slot> firmen{{0, QStringLiteral("Firma Null")}, {1, QStringLiteral("Firma Eins")}, {2, QStringLiteral("Firma Zwei")}};
    std::unique_ptr<CompanyInstallation> inst;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<TFO_DatensicherungDM> sicherungsModul;
    testsupport::TempFolder daten;
    QString D, R, S;
};

QStringList namen(const TDatensicherungsTemplates &t)
{
    QStringList n;
    for (const TTemplate &v : t.ListeTemplates)
        n << v.Name;
    return n;
}

} // namespace

TEST_F(BackupAuswahl, AnEmptyTableGivesTheTwoBuiltInTemplates)
{
    sql(0, QStringLiteral("delete from SUP_BACKUP_TEMPLATES"));
    TDatensicherungsTemplates t;
    EXPECT_EQ(t.HoleTemplatesAusDatenbank(), 255);
    ASSERT_EQ(t.AnzahlVorlagen(), 2);
    EXPECT_EQ(namen(t), (QStringList{QStringLiteral("Alles Sichern"), QStringLiteral("Alles Wiederherstellen")}));
    EXPECT_EQ(t.ListeTemplates[0].TemplateType, 2);
    EXPECT_EQ(t.ListeTemplates[1].TemplateType, 1);
    for (const TTemplate &v : t.ListeTemplates) {
        EXPECT_EQ(v.ID, 0);
        EXPECT_TRUE(v.DokumenteSichern && v.ArchiveSichern && v.FileIconsSichern && v.ExportsSichern && v.LabelPrintingTemplatesSichern &&
                    v.MailMergeTemplatesSichern && v.NewsletterTemplatesSichern && v.ReportsSichern && v.SettingsSichern && v.DatenbankSichern);
        EXPECT_FALSE(v.PrintTemplatesSichern);
    }
    // The read logs the company on again: it is connected afterwards.
    EXPECT_TRUE(dm->IB_ConnectionMain.isConnected());
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0);
}

TEST_F(BackupAuswahl, TheSchemasTemplatesAreFoundByPositionNameAndId)
{
    TDatensicherungsTemplates t;
    EXPECT_EQ(t.HoleTemplatesAusDatenbank(), 0);
    EXPECT_EQ(namen(t), (QStringList{QStringLiteral("Alles Sichern"), QStringLiteral("Alles Wiederherstellen"), QStringLiteral("Datenbank sichern"),
                                     QStringLiteral("Datenbank und Dokumente sichern"), QStringLiteral("Datenbank und Dokumente wiederherstellen"),
                                     QStringLiteral("Datenbank wiederherstellen")}));
    TTemplate v;
    t.dstHoleVorlageZuNamen(QStringLiteral("alles sichern"), v);
    EXPECT_EQ(v.ID, 1);
    EXPECT_TRUE(v.SettingsSichern);
    t.dstHoleVorlageZuNamen(QStringLiteral("Datenbank sichern"), v);
    EXPECT_EQ(v.ID, 3);
    EXPECT_TRUE(v.DatenbankSichern);
    EXPECT_FALSE(v.DokumenteSichern);

    // Rows added on another attachment are seen by the next read; the later one of two names
    // differing in case wins.
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS) values (30, 'Kopie', 2, -1)"));
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS) values (31, 'KOPIE', 1, -1)"));
    EXPECT_EQ(t.HoleTemplatesAusDatenbank(), 0);
    ASSERT_EQ(t.AnzahlVorlagen(), 8);
    const int kopie = int(namen(t).indexOf(QStringLiteral("Kopie"))), KOPIE = int(namen(t).indexOf(QStringLiteral("KOPIE")));
    ASSERT_GE(kopie, 0);
    ASSERT_GE(KOPIE, 0);
    t.dstHoleVorlageZuNamen(QStringLiteral("kopie"), v);
    EXPECT_EQ(v.ID, kopie > KOPIE ? 30 : 31);

    // A twin in other case that an older dialog let in takes no other template's place: the name
    // written exactly so wins, and a backup looks among the backup templates only.
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS) values (32, 'alles sichern', 2, -1)"));
    EXPECT_EQ(t.HoleTemplatesAusDatenbank(), 0);
    for (const auto &[name, id, datenbank] : {std::tuple{"Alles Sichern", 1, true}, std::tuple{"alles sichern", 32, false},
                                               std::tuple{"KOPIE", 30, false}, std::tuple{"Data_Complete_Backup", 0, true}}) {
        const TTemplate s = t.SicherungsVorlageZuNamen(QString::fromUtf8(name));
        EXPECT_EQ(s.ID, id) << name;
        EXPECT_EQ(s.DatenbankSichern, datenbank) << name;
        EXPECT_EQ(s.TemplateType, 2) << name;
    }
    EXPECT_TRUE(t.SicherungsVorlageZuNamen(QStringLiteral("Data_Complete_Backup")).SettingsSichern);
    t.dstHoleVorlageZuNamen(QStringLiteral("KOPIE"), v, 1);
    EXPECT_EQ(v.ID, 31);
    sql(0, QStringLiteral("delete from SUP_BACKUP_TEMPLATES where ID = 32"));
    EXPECT_EQ(t.HoleTemplatesAusDatenbank(), 0);

    // An unknown position or name leaves the caller's record.
    TTemplate vorher;
    vorher.Name = QStringLiteral("vorher");
    vorher.ID = 77;
    for (int pos : {t.AnzahlVorlagen(), -1, 300}) {
        TTemplate r = vorher;
        t.dstVorlageHolen(pos, r);
        EXPECT_EQ(r.Name, QStringLiteral("vorher")) << pos;
    }
    TTemplate r = vorher;
    t.dstHoleVorlageZuNamen(QStringLiteral("Gibt es nicht"), r);
    EXPECT_EQ(r.ID, 77);
    t.dstVorlageHolen(0, r);
    EXPECT_EQ(r.Name, QStringLiteral("Alles Sichern"));
    EXPECT_EQ(t.dstHoleNameZuID(5), QStringLiteral("Datenbank und Dokumente sichern"));
    EXPECT_EQ(t.dstHoleNameZuID(99), QString());
}

TEST_F(BackupAuswahl, TheListsOfferBackupTemplatesAndTheRestoreTemplatesThatFit)
{
    TDatensicherungsTemplates t;
    ASSERT_EQ(t.HoleTemplatesAusDatenbank(), 0);
    ferolt::ui::PickItemList box;
    EXPECT_EQ(t.ComboBoxFuellen(box), 0);
    EXPECT_EQ(box.descriptions(), (QStringList{QStringLiteral("Alles Sichern"), QStringLiteral("Datenbank sichern"),
                                               QStringLiteral("Datenbank und Dokumente sichern")}));
    EXPECT_EQ(box.at(0).value.toInt(), 1);
    EXPECT_EQ(box.at(1).value.toInt(), 3);
    EXPECT_EQ(box.at(2).value.toInt(), 5);
    EXPECT_EQ(TDatensicherungsTemplates::ComboBoxPruefen(box, QStringLiteral("Datenbank sichern")), 0);
    EXPECT_EQ(TDatensicherungsTemplates::ComboBoxPruefen(box, QStringLiteral("datenbank sichern")), 255);
    EXPECT_EQ(TDatensicherungsTemplates::ComboBoxPruefen(box, QString()), 255);

    const QStringList alle{QStringLiteral("Alles Wiederherstellen"), QStringLiteral("Datenbank und Dokumente wiederherstellen"),
                           QStringLiteral("Datenbank wiederherstellen")};
    struct Fall
    {
        const char *sicherung;
        QStringList angeboten;
    };
    const Fall faelle[] = {
        // A restore template never asks for more than the backup holds.
        {"Datenbank und Dokumente sichern", {alle[1], alle[2]}},
        {"Datenbank sichern", {alle[2]}},
        {"Alles Sichern", alle},
        {"Data_Complete_Backup", alle},
        {"Gibt es nicht", alle},
    };
    for (const Fall &f : faelle) {
        int auswahl = 7;
        EXPECT_EQ(t.ComboBoxRestoreFuellen(box, auswahl, QString::fromUtf8(f.sicherung)), 0);
        EXPECT_EQ(box.descriptions(), f.angeboten) << f.sicherung;
        EXPECT_EQ(auswahl, 0) << f.sicherung;
    }
    // A box filled again holds the list once; a list without restore templates offers none and selects none.
    EXPECT_EQ(t.ComboBoxFuellen(box), 0);
    EXPECT_EQ(t.ComboBoxFuellen(box), 0);
    EXPECT_EQ(box.descriptions().size(), 3);
    TDatensicherungsTemplates nurSicherung;
    nurSicherung.ListeTemplates = {TDatensicherungsTemplates::EingebauteVorlagen().first()};
    int auswahl = 7;
    EXPECT_EQ(nurSicherung.ComboBoxRestoreFuellen(box, auswahl, QStringLiteral("Alles Sichern")), 0);
    EXPECT_TRUE(box.isEmpty());
    EXPECT_EQ(auswahl, -1);
}

TEST_F(BackupAuswahl, TheFilesOfACompanyAreListedOnceWithTheirEntryNames)
{
    firmaNull();
    StatusLines status;
    TBackupEintraege e(&status);
    EXPECT_EQ(liste(e, {auswahl("Firma Null", 0, "Alles Sichern")}),
              (QStringList{QStringLiteral("Settings/Colors/a.fcf"), QStringLiteral("Documents/0/01/Angebot.pdf"),
                           QStringLiteral("Documents/0/01/sub/.hidden"), QStringLiteral("Reports/0/Eigene.fkrf")}));
    EXPECT_EQ(e.beAnzahlEintraege, 4);
    EXPECT_EQ(e.beGroesseAllerDateien, qint64(6 + 8 + 9 + 14));
    EXPECT_TRUE(e.AusgewaehlteMandanten[0].MandantVerfuegbar);
    ASSERT_EQ(e.MandantenListeBenutzerPfade.size(), 1);
    const TMandantListeBenutzerPfade &m = e.MandantenListeBenutzerPfade[0];
    EXPECT_EQ(m.MandantenName, QStringLiteral("Firma Null"));
    EXPECT_EQ(m.MandantenTemplate, QStringLiteral("Alles Sichern"));
    EXPECT_FALSE(m.DatenbankVersion.isEmpty());
    ASSERT_EQ(m.ListeBenutzerPfade.size(), 2);
    EXPECT_EQ(m.ListeBenutzerPfade[0].ID, 5);
    EXPECT_EQ(m.ListeBenutzerPfade[0].Name, QStringLiteral("Berg"));
    EXPECT_EQ(m.ListeBenutzerPfade[0].Vorname, QStringLiteral("Jan"));
    EXPECT_EQ(m.ListeBenutzerPfade[0].PfadReports, R);
    EXPECT_EQ(m.ListeBenutzerPfade[1].PfadDokumente, D);
    EXPECT_EQ(m.ListeBenutzerPfade[1].PfadReports, QString());
    EXPECT_EQ(e.BackupDateiEintraege[1].DateiPfadAbsolut, D + QStringLiteral("0/01/Angebot.pdf"));
    EXPECT_EQ(e.BackupDateiEintraege[1].DateiName, QStringLiteral("Angebot.pdf"));
    EXPECT_EQ(status.zeilen.first(), QStringLiteral("Lese Datei ein: a.fcf"));
    EXPECT_EQ(status.zeilen.size(), 4);

    // A user's folder inside another one's: its files are listed once, under the first folder.
    ordner(0, 6, 5, D + QStringLiteral("0/sub/"));
    datei(D + QStringLiteral("0/sub/0/x.pdf"));
    TBackupEintraege zwei;
    const QStringList n = liste(zwei, {auswahl("Firma Null", 0, "Alles Sichern")});
    EXPECT_EQ(n.count(QStringLiteral("Documents/0/sub/0/x.pdf")), 1) << n.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(n.size(), 5);

    // The unattended run writes no status lines and takes no wizard row's template.
    StatusLines still;
    TBackupEintraege autom(&still);
    autom.AutomatischeSicherung = true;
    liste(autom, {auswahl("Firma Null", 0, "Alles Sichern")});
    EXPECT_TRUE(still.zeilen.isEmpty());
    EXPECT_EQ(autom.MandantenListeBenutzerPfade[0].MandantenTemplate, QString());
    EXPECT_EQ(autom.beAnzahlEintraege, 5);
}

TEST_F(BackupAuswahl, WhatTheCollectionLeavesOut)
{
    firmaNull();
    benutzer(1, 7, QStringLiteral("Lang"));
    ordner(1, 7, 5, D);
    datei(D + QStringLiteral("1/b.pdf"));
    const QString archiv = D + QStringLiteral("0/Sicherung/");
    datei(archiv + QStringLiteral("Backup2020-01-01-00-00-00.fkbr"));
    datei(archiv + QStringLiteral("Backup2020-01-02-00-00-00.fkbr.part"));
    datei(D + QStringLiteral("0/01/halb.fkbr.part"));
    ASSERT_TRUE(QFile::link(D, D + QStringLiteral("0/01/schleife")));
    ASSERT_TRUE(QFile::link(D + QStringLiteral("0/01/Angebot.pdf"), D + QStringLiteral("0/01/verweis.pdf")));
    // Company 2's database file is gone.
    benutzer(2, 8, QStringLiteral("Fort"));
    ordner(2, 8, 5, D);
    datei(D + QStringLiteral("2/weg.pdf"));
    ASSERT_TRUE(QFile::remove(inst->databaseFile(2)));

    TBackupEintraege e;
    e.BackupSpeicherPfad = archiv;
    const QStringList n = liste(e, {auswahl("Firma Null", 0, "Alles Sichern"), auswahl("Firma Eins", 1, "Alles Sichern"),
                                    auswahl("Firma Zwei", 2, "Alles Sichern")});
    EXPECT_EQ(n, (QStringList{QStringLiteral("Settings/Colors/a.fcf"), QStringLiteral("Documents/0/01/Angebot.pdf"),
                              QStringLiteral("Documents/0/01/sub/.hidden"), QStringLiteral("Reports/0/Eigene.fkrf"),
                              QStringLiteral("Documents/1/b.pdf"), QStringLiteral("Documents/1/fremd.pdf")}));
    EXPECT_TRUE(e.AusgewaehlteMandanten[1].MandantVerfuegbar);
    EXPECT_FALSE(e.AusgewaehlteMandanten[2].MandantVerfuegbar);
    EXPECT_EQ(e.MandantenListeBenutzerPfade.size(), 2);

    // No company selected: nothing, total 0.
    TBackupEintraege leer;
    EXPECT_TRUE(liste(leer, {}).isEmpty());
    EXPECT_EQ(leer.beGroesseAllerDateien, 0);
    EXPECT_EQ(leer.beAnzahlEintraege, 0);
}

// Each folder by its own switch: the invoice archive by the archive switch, the documents by theirs.
TEST_F(BackupAuswahl, TheArchiveFolderGoesByTheArchiveSwitchAndTheDocumentsByTheirs)
{
    firmaNull();
    const QString A = daten.path() + QStringLiteral("/A/");
    ordner(0, 5, 6, A);
    datei(A + QStringLiteral("0/Rechnung.pdf"));
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_ARCHIVE) values (30, 'Nur Archiv', 2, -1)"));
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS) values (31, 'Nur Dokumente', 2, -1)"));
    struct Fall
    {
        const char *vorlage;
        QStringList erwartet;
    };
    for (const Fall &f : {Fall{"Nur Dokumente",
                               {QStringLiteral("Documents/0/01/Angebot.pdf"), QStringLiteral("Documents/0/01/sub/.hidden")}},
                          Fall{"Nur Archiv", {QStringLiteral("Archive/0/Rechnung.pdf")}}}) {
        SCOPED_TRACE(f.vorlage);
        TBackupEintraege e;
        EXPECT_EQ(liste(e, {auswahl("Firma Null", 0, f.vorlage)}), f.erwartet);
    }
}

// The INI folder inside a folder that is saved: Ferolt.ini and the key file stay out, the
// folders below it do not.
TEST_F(BackupAuswahl, FeroltIniAndTheKeyFileAreNeverInAnArchive)
{
    firmaNull();
    const QString vorher = Global()->glPfade->pfINIDatei;
    Global()->glPfade->pfINIDatei = S;
    datei(S + QStringLiteral("Ferolt.ini"), "[Database 0]");
    datei(S + QStringLiteral("Ferolt.key"), "geheim");
    TBackupEintraege e;
    const QStringList n = liste(e, {auswahl("Firma Null", 0, "Alles Sichern")});
    Global()->glPfade->pfINIDatei = vorher;
    EXPECT_FALSE(n.contains(QStringLiteral("Settings/Ferolt.ini"))) << n.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(n.contains(QStringLiteral("Settings/Ferolt.key")));
    EXPECT_TRUE(n.contains(QStringLiteral("Settings/Colors/a.fcf")));
}

TEST_F(BackupAuswahl, ACancelStopsTheListing)
{
    firmaNull();
    class Abbruch : public BackupFortschritt
    {
    public:
        TBackupEintraege *e = nullptr;
        void StatusZeile(const QString &) override { e->BackUpAbgebroch = true; }
    } abbruch;
    TBackupEintraege e(&abbruch);
    abbruch.e = &e;
    EXPECT_EQ(liste(e, {auswahl("Firma Null", 0, "Alles Sichern")}).size(), 1);
    EXPECT_EQ(e.beAnzahlEintraege, 0);
}

TEST_F(BackupAuswahl, TheSummaryCountsSizesAndFreeSpace)
{
    firmaNull();
    TBackupEintraege e;
    e.BackupSpeicherPfad = daten.path() + QStringLiteral("/noch/nicht/da/");
    liste(e, {auswahl("Firma Null", 0, "Alles Sichern")});
    QStringList z;
    e.ZusammenfassungErstellenAuswahl(z, true);
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0], QStringLiteral("Anzahl an Dateien die gesichert werden: 4"));
    EXPECT_EQ(z[1], QStringLiteral("Größe aller zu sichernden Dateien: 37 Byte"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Freier Speicher auf dem Datenträger: \\d+ (Byte|KB|MB|GB|TB)$")).match(z[2]).hasMatch())
        << z[2].toStdString();
}

TEST(BackupGroessen, SizesScaleInStepsOf1024AboveTenThousand)
{
    const std::pair<qint64, const char *> faelle[] = {
        {0, "0 Byte"},          {10000, "10000 Byte"}, {10001, "9 KB"},         {10240001, "10000 KB"},
        {10249232, "9 MB"},     {15000000, "14 MB"},   {1073741824, "1024 MB"}, {qint64(20000) << 30, "19 TB"},
        // Past terabytes there is no unit: the text ends with the blank.
        {qint64(20000) << 40, "19 "},
    };
    for (const auto &[bytes, text] : faelle)
        EXPECT_EQ(TBackupEintraege::DateiGroessenUmrechnung(bytes), QString::fromUtf8(text)) << bytes;
}

TEST(BackupDemo, BelegeSichernTakesTheThreeStoredFilesOnce)
{
    testsupport::TempFolder programm;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    const DemoInstallation demo = ensureDemoInstallation(programm.path());
    if (!demo.databaseCreated)
        GTEST_SKIP() << "no demo database";
    TFO_HauptdatenModulDM dm(programm.path());
    ASSERT_TRUE(testsupport::logOnDemoThroughIni(dm, programm.path(), demo));
    TFO_DatensicherungDM modul;
    TBackupEintraege e;
    TMandantenTemplateAuswahl a;
    a.MandantenName = QStringLiteral("Demodaten");
    a.AusgewaehltesTemplate = QStringLiteral("Belege sichern");
    e.AusgewaehlteMandanten = {a};
    e.Mandanten[0] = a;
    e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    e.HolePfadeAusDatenbank();
    e.ListeZuSpeichernderDateienErstellen();
    ASSERT_EQ(e.MandantenListeBenutzerPfade.size(), 1);
    QStringList benutzer;
    for (const TBenutzerPfade &b : e.MandantenListeBenutzerPfade[0].ListeBenutzerPfade)
        benutzer << QStringLiteral("%1 %2").arg(b.ID).arg(b.Name);
    EXPECT_EQ(benutzer, (QStringList{QStringLiteral("-102 Administrator"), QStringLiteral("1 Lager")}));
    QStringList n;
    for (const TBackupDateiEintrag &b : std::as_const(e.BackupDateiEintraege))
        n << b.DateiPfadRelativ;
    EXPECT_EQ(n, (QStringList{QStringLiteral("Documents/0/01/0002/1/Rahmenvertrag 2026.pdf"), QStringLiteral("Documents/0/09/0001/2/Lieferfoto.png"),
                              QStringLiteral("Documents/0/13/0001/1/Preisliste 2027.pdf")}));
    EXPECT_FALSE(dm.IB_ConnectionMain.isConnected());
}

// ---- the archive writer

namespace {

class BackupSchreiben : public BackupAuswahl
{
protected:
    void SetUp() override
    {
        BackupAuswahl::SetUp();
        firmaNull();
        QFile::remove(D + QStringLiteral("0/01/sub/.hidden"));
        QFile::remove(D + QStringLiteral("1/fremd.pdf"));
        benutzer(1, 7, QStringLiteral("Lang"), QStringLiteral("Ute"));
        ordner(1, 7, 5, D);
        datei(D + QStringLiteral("1/b.pdf"), "Beleg");
        sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS, SAVE_ARCHIVE, SAVE_EXPORTS) "
                              "values (23, 'Belege sichern', 2, -1, -1, -1)"));
        ziel = daten.path() + QStringLiteral("/Sicherung/");
    }
    // Selection and writing as the wizard does it, at 07.03.2014 18:05:09.
    bool sichern(TBackupEintraege &e, const QList<TMandantenTemplateAuswahl> &firmen, int regler = 1)
    {
        e.BackupSpeicherPfad = ziel;
        e.Uhr = [] { return QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)); };
        liste(e, firmen);
        return e.DateienInBackupDateienSpeichern(regler, true);
    }
    QStringList eintraege(const QString &archiv)
    {
        archive::ArchiveReader r;
        QStringList n;
        if (r.open(archiv))
            for (const archive::EntryInfo &i : r.entries())
                n << i.name;
        return n;
    }
    QStringList imZiel() const { return QDir(ziel).entryList(QDir::Files | QDir::Hidden); }
    void gbakErsetzen(const QByteArray &rumpf)
    {
        const QString pfad = werkzeuge.file(QStringLiteral("gbak"));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + rumpf);
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        Global()->glPfade->pfGBakDatei = werkzeuge.path() + QLatin1Char('/');
    }

    // Another installed version whose data folder is `datenordner` (the registry store's root set).
    void andereInstallation(const QString &datenordner, int version = 2)
    {
        const QString programm = daten.path() + QStringLiteral("/andere%1/").arg(version);
        QDir().mkpath(programm);
        datei(programm + QStringLiteral("Ferolt.fip"), "[InstallPaths]\nRoot=" + datenordner.toUtf8() + "\n");
        const QString schluessel =
            QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Ferolt Warenwirtschaft %1_is1").arg(version);
        RegistryStore::writeString(RegistryRoot::LocalMachine, schluessel, QStringLiteral("InstallLocation"), programm);
        RegistryStore::writeString(RegistryRoot::LocalMachine, schluessel, QStringLiteral("DisplayVersion"), QStringLiteral("%1.0.2.8").arg(version));
        Global()->glInstallation->SucheWeitereInstallationen(daten.path() + QStringLiteral("/diese/"));
    }

    QString ziel;
    testsupport::TempFolder werkzeuge;
};

const QList<TMandantenTemplateAuswahl> zweiFirmen()
{
    TMandantenTemplateAuswahl a, b;
    a.MandantenName = QStringLiteral("Firma Null");
    a.AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    b.MandantenName = QStringLiteral("Firma Eins");
    b.MandantenNummer = 1;
    b.AusgewaehltesTemplate = QStringLiteral("Belege sichern");
    return {a, b};
}

} // namespace

TEST_F(BackupSchreiben, TwoCompaniesGoIntoOneCheckedArchive)
{
    const ino_t inodeVorher = inode(inst->databaseFile(0));
    // While the archive is written no ".fkbr" exists yet.
    class Waehrend : public BackupFortschritt
    {
    public:
        std::function<QStringList()> ordner;
        QStringList gesehen;
        void StatusZeile(const QString &z) override
        {
            if (z.startsWith(QStringLiteral("Schreibe Datei")) || z.startsWith(QStringLiteral("Folgende Datenbank")))
                gesehen << ordner();
        }
    } waehrend;
    waehrend.ordner = [this] { return imZiel(); };
    TBackupEintraege e(&waehrend);
    e.Kommentar = {QStringLiteral("Erste Zeile"), QStringLiteral("Zweite Zeile"), QStringLiteral("Dritte Zeile")};
    sichern(e, zweiFirmen());
    const QString archiv = ziel + QStringLiteral("Backup2014-03-07-18-05-09.fkbr");
    EXPECT_EQ(e.BackupDatei, archiv);
    ASSERT_FALSE(waehrend.gesehen.isEmpty());
    for (const QString &n : std::as_const(waehrend.gesehen))
        EXPECT_FALSE(n.endsWith(QLatin1String(".fkbr"))) << n.toStdString();
    ASSERT_EQ(imZiel(), QStringList{QStringLiteral("Backup2014-03-07-18-05-09.fkbr")});
    EXPECT_EQ(eintraege(archiv),
              (QStringList{QStringLiteral("Settings/Colors/a.fcf"), QStringLiteral("Documents/0/01/Angebot.pdf"), QStringLiteral("Reports/0/Eigene.fkrf"),
                           QStringLiteral("Documents/1/b.pdf"), QStringLiteral("Database 0"), QStringLiteral("BackupInfo.ini"),
                           QStringLiteral("Kommentar.txt"), QStringLiteral("Manifest.sha256")}));
    EXPECT_EQ(e.BackupDateiPruefen(), 0);
    EXPECT_EQ(e.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_EQ(e.AnzahlFehlerhafterDatenbanken, 0);
    EXPECT_TRUE(e.FehlerListe.isEmpty());
    EXPECT_TRUE(e.DatenbankFehlerListe.isEmpty());

    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(archiv));
    EXPECT_EQ(r.created(), QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
    QByteArray kommentar, info;
    ASSERT_TRUE(r.readEntry(QStringLiteral("Kommentar.txt"), kommentar));
    EXPECT_EQ(kommentar, QByteArray("Sicherungsart: Benutzerdefiniert\r\n\r\n"
                                    "Mandant: Firma Null     -     Gew\xc3\xa4hlte Vorlage: Alles Sichern\r\n"
                                    "Mandant: Firma Eins     -     Gew\xc3\xa4hlte Vorlage: Belege sichern\r\n\r\n"
                                    "Kommentar zu dieser Sicherung:\r\nErste Zeile\r\nZweite Zeile\r\nDritte Zeile\r\n"));
    ASSERT_TRUE(r.readEntry(QStringLiteral("BackupInfo.ini"), info));
    const QStringList zeilen = QString::fromUtf8(info).split(QStringLiteral("\r\n"));
    const QString version = e.MandantenListeBenutzerPfade[0].DatenbankVersion;
    QStringList golden{QStringLiteral("[VersionsNummer]"), QStringLiteral("DatenBankVersion=") + e.MandantenListeBenutzerPfade[1].DatenbankVersion,
                       zeilen.value(2), QStringLiteral("FeroltVersion=3.0.2.8"), QString()};
    ASSERT_TRUE(zeilen.value(2).startsWith(QStringLiteral("FireBirdVersion=")));
    struct B
    {
        int c, j;
        const char *firma;
        int nummer;
        const char *vorlage, *name, *vorname;
        int id;
        QString dokumente, reports;
    };
    const B benutzer[] = {{0, 0, "Firma Null", 0, "Alles Sichern", "Berg", "Jan", 5, D, R},
                          {0, 1, "Firma Null", 0, "Alles Sichern", "Krause", "Eva", 6, D, QString()},
                          {1, 0, "Firma Eins", 1, "Belege sichern", "Lang", "Ute", 7, D, QString()}};
    for (const B &b : benutzer)
        golden << QStringLiteral("[Mandant %1 / Benutzer %2]").arg(b.c).arg(b.j) << QStringLiteral("Mandanten_Name=") + QString::fromUtf8(b.firma)
               << QStringLiteral("Mandanten_Nummer=%1").arg(b.nummer) << QStringLiteral("Mandanten_Template=") + QString::fromUtf8(b.vorlage)
               << QStringLiteral("Benutzer_Name=") + QString::fromUtf8(b.name) << QStringLiteral("Benutzer_Vorname=") + QString::fromUtf8(b.vorname)
               << QStringLiteral("Benutzer_ID=%1").arg(b.id) << QStringLiteral("Benutzer_Dokumente=") + b.dokumente
               << QStringLiteral("Benutzer_Reports=") + b.reports << QStringLiteral("Benutzer_Archive=") << QStringLiteral("Benutzer_Exports=")
               << QStringLiteral("Benutzer_NewsletterTemplates=") << QStringLiteral("Benutzer_LabelPrintingTemplates=")
               << QStringLiteral("Benutzer_MailMergeTemplates=") << QStringLiteral("Benutzer_Onlineupdate=")
               << QStringLiteral("Mandanten_DatenbankVersion=") + version << QStringLiteral("Mandanten_Firma=")
               << QStringLiteral("Mandanten_Firma_Schluessel=") << QString();
    const char *vorlagen[][2] = {{"Alles Sichern", "2"},
                                 {"Alles Wiederherstellen", "1"},
                                 {"Belege sichern", "2"},
                                 {"Datenbank sichern", "2"},
                                 {"Datenbank und Dokumente sichern", "2"},
                                 {"Datenbank und Dokumente wiederherstellen", "1"},
                                 {"Datenbank wiederherstellen", "1"}};
    const char *flaggen[] = {"-1 -1 -1 -1 -1 -1 -1 -1 -1 -1", "-1 -1 -1 -1 -1 -1 -1 -1 -1 -1", "-1 -1 0 0 0 0 0 -1 0 0",
                             "0 0 0 0 0 0 0 0 0 -1",          "-1 -1 0 0 0 0 -1 0 0 -1",       "-1 -1 0 0 0 0 -1 0 0 -1",
                             "0 0 0 0 0 0 0 0 0 -1"};
    const char *schluessel[] = {"SaveDocuments", "SaveArchive", "SaveFileIcons", "SaveLabelPrinting", "SaveMailMerge",
                                "SaveNewsletter", "SaveReports", "SaveExports", "SaveSettings", "SaveDatabase"};
    for (int t = 0; t < 7; ++t) {
        golden << QStringLiteral("[Template %1]").arg(t) << QStringLiteral("TemplateName=") + QString::fromUtf8(vorlagen[t][0])
               << QStringLiteral("TemplateType=") + QLatin1String(vorlagen[t][1]);
        const QStringList f = QString::fromLatin1(flaggen[t]).split(QLatin1Char(' '));
        for (int k = 0; k < 10; ++k)
            golden << QLatin1String(schluessel[k]) + QLatin1Char('=') + f[k];
        golden << QString();
    }
    golden << QString() << QStringLiteral("[ProgrammInformationen]") << QStringLiteral("InstallationsPfad=") + inst->folder()
           << QStringLiteral("AnzahlMandanten=2") << QStringLiteral("AnzahlBenutzer_Mandant0=2") << QStringLiteral("AnzahlBenutzer_Mandant1=1")
           << QStringLiteral("AnzahlTemplates=7") << QString();
    EXPECT_EQ(zeilen, golden) << info.toStdString();

    // The database entry restores with the source's rows; the live database stayed where it was.
    const QString fbk = daten.file(QStringLiteral("Database 0.fbk"));
    ASSERT_TRUE(r.extractEntry(QStringLiteral("Database 0"), fbk));
    const QString probe = daten.file(QStringLiteral("probe.fdb"));
    QProcess gbak;
    gbak.start(QStringLiteral("gbak"), {QStringLiteral("-c"), fbk, probe});
    ASSERT_TRUE(gbak.waitForFinished(120000));
    ASSERT_EQ(gbak.exitCode(), 0) << gbak.readAll().toStdString();
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(probe));
    db::FbCursor q(&c);
    q.sql() << QStringLiteral("select (select count(*) from SUP_BACKUP_TEMPLATES), (select count(*) from BAS_USERS where ID in (5, 6)) from RDB$DATABASE");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 7);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 2);
    q.close();
    c.detach();
    EXPECT_EQ(inode(inst->databaseFile(0)), inodeVorher);
    // Logged on again to the company logged on last; nothing left in the user-data folder.
    EXPECT_TRUE(dm->IB_ConnectionMain.isConnected());
    EXPECT_TRUE(QDir(inst->folder()).entryList({QStringLiteral("Datensicherung-*"), QStringLiteral("*.fbk")}, QDir::AllEntries).isEmpty());
}

// An archive and every working copy on the way to it hold the company's data: they are their
// owner's alone (0600, a folder made for them 0700), whatever umask the program was started with.
TEST_F(BackupSchreiben, TheArchiveAndItsWorkingCopiesAreTheOwnersAloneUnderAnyUmask)
{
    class Modi : public BackupFortschritt
    {
    public:
        QString wurzel;
        QMap<QString, int> gesehen; // file (relative) -> its permission bits, as last seen
        void StatusZeile(const QString &) override
        {
            QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                const QString n = QDir(wurzel).relativeFilePath(f);
                if (n.endsWith(QLatin1String(".fbk")) || n.contains(QLatin1String(".fkbr")) || n.startsWith(QLatin1String("Datensicherung-")) ||
                    QFileInfo(f).fileName().startsWith(QLatin1String("Database ")))
                    gesehen[n] = modus(f);
            }
        }
    };
    for (const mode_t maske : {mode_t(022), mode_t(000)}) {
        SCOPED_TRACE(maske);
        const QString ordner = daten.path() + QStringLiteral("/Sicherung%1/Neu/").arg(int(maske));
        Modi modi;
        modi.wurzel = inst->folder();
        const mode_t vorher = ::umask(maske);
        TBackupEintraege e(&modi);
        ziel = ordner;
        sichern(e, zweiFirmen());
        ::umask(vorher);
        ASSERT_TRUE(QFileInfo::exists(e.BackupDatei));
        EXPECT_EQ(modus(e.BackupDatei), 0600);
        EXPECT_EQ(modus(ordner), 0700);
        EXPECT_EQ(modus(QFileInfo(QDir::cleanPath(ordner)).absolutePath()), 0700);
        EXPECT_TRUE(std::any_of(modi.gesehen.keyBegin(), modi.gesehen.keyEnd(), [](const QString &n) { return n.endsWith(QLatin1String(".fbk")); }))
            << "no working copy of the database seen: " << QStringList(modi.gesehen.keys()).join(QLatin1Char(' ')).toStdString();
        for (auto it = modi.gesehen.cbegin(); it != modi.gesehen.cend(); ++it)
            EXPECT_EQ(it.value(), 0600) << it.key().toStdString();
    }
}

TEST_F(BackupSchreiben, WithoutACommentAndAtTheLevels)
{
    TBackupEintraege e;
    sichern(e, {zweiFirmen()[1]}, 2);
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(e.BackupDatei));
    QByteArray kommentar;
    r.readEntry(QStringLiteral("Kommentar.txt"), kommentar);
    EXPECT_TRUE(kommentar.endsWith("\r\n\r\nKein Kommentar eingetragen\r\n")) << kommentar.toStdString();
    EXPECT_FALSE(eintraege(e.BackupDatei).contains(QStringLiteral("Database 1")));
}

TEST_F(BackupSchreiben, AVanishedFileIsNamedAndTheRestStored)
{
    TBackupEintraege e;
    StatusLines status;
    e.beFortschritt = &status;
    e.BackupSpeicherPfad = ziel;
    liste(e, {zweiFirmen()[1], [] {
                  TMandantenTemplateAuswahl a;
                  a.MandantenName = QStringLiteral("Firma Null");
                  a.AusgewaehltesTemplate = QStringLiteral("Belege sichern");
                  return a;
              }()});
    const qint64 vorher = e.beGroesseAllerDateien;
    ASSERT_TRUE(QFile::remove(D + QStringLiteral("0/01/Angebot.pdf")));
    e.DateienInBackupDateienSpeichern(1, true);
    ASSERT_EQ(e.FehlerListe.size(), 1);
    EXPECT_EQ(e.FehlerListe[0].FehlerhafteDatei, D + QStringLiteral("0/01/Angebot.pdf"));
    EXPECT_TRUE(status.zeilen.contains(QStringLiteral("--- Ein Fehler beim Sichern der Datei Angebot.pdf ist aufgetreten")));
    EXPECT_EQ(e.beGroesseAllerDateien, vorher - 8);
    EXPECT_EQ(e.AnzahlFehlerfreierDateien, 1);
    EXPECT_EQ(e.BackupDateiPruefen(), 0);
    EXPECT_EQ(eintraege(e.BackupDatei), (QStringList{QStringLiteral("Documents/1/b.pdf"), QStringLiteral("BackupInfo.ini"),
                                                     QStringLiteral("Kommentar.txt"), QStringLiteral("Manifest.sha256")}));

    // Nothing saved at all: no archive.
    ASSERT_TRUE(QFile::remove(D + QStringLiteral("1/b.pdf")));
    TBackupEintraege leer;
    leer.BackupSpeicherPfad = daten.path() + QStringLiteral("/leer/");
    leer.BackupDateiEintraege = e.BackupDateiEintraege;
    leer.BackupDateiEintraege.removeAt(0);
    leer.DateienInBackupDateienSpeichern(1, true);
    EXPECT_TRUE(QDir(leer.BackupSpeicherPfad).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(BackupSchreiben, AFailedDatabaseKeepsTheArchiveOfWhatSucceededMarkedIncomplete)
{
    // Company 1's database fails; company 0 goes through the real gbak.
    const QByteArray db1 = inst->databaseFile(1).toUtf8();
    struct Fall
    {
        const char *was;
        QByteArray gbak;
        const char *zeile;
    };
    const Fall faelle[] = {
        // The fresh file does not restore: found now, not when it is needed.
        {"proof fails", "case \"$1 $*\" in -b*) ;; *Backup1.fbk*) echo 'gbak: ERROR: restore failed'; exit 1;; esac\nexec gbak \"$@\"\n",
         "gbak: ERROR: restore failed"},
        {"backup fails", "case \"$*\" in *'" + db1 + "'*) echo 'gbak: ERROR: unavailable database'; exit 1;; esac\nexec gbak \"$@\"\n",
         "gbak: ERROR: unavailable database"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        QDir(ziel).removeRecursively();
        gbakErsetzen(f.gbak);
        StatusLines zeilen;
        TBackupEintraege e(&zeilen);
        QList<TMandantenTemplateAuswahl> firmen = zweiFirmen();
        firmen[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
        sichern(e, firmen);
        EXPECT_EQ(e.AnzahlFehlerhafterDatenbanken, 1);
        EXPECT_EQ(e.AnzahlFehlerfreierDatenbanken, 1);
        const QStringList fehler = fehlerTexte(e.DatenbankFehlerListe);
        EXPECT_TRUE(fehler.contains(QString::fromUtf8(f.zeile))) << fehler.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(QFileInfo::exists(inst->folder() + QStringLiteral("ErrorLog/Datensicherung07.03.2014.LOG")));
        // The good company's archive stays, checked, without the failed database.
        ASSERT_EQ(imZiel(), QStringList{QStringLiteral("Backup2014-03-07-18-05-09.fkbr")});
        EXPECT_EQ(e.BackupDateiPruefen(), 0);
        const QStringList n = eintraege(e.BackupDatei);
        EXPECT_TRUE(n.contains(QStringLiteral("Database 0"))) << n.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(n.contains(QStringLiteral("Database 1"))) << n.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(n.contains(QStringLiteral("Documents/1/b.pdf")));
        // Its facts name only the company whose database it holds, and say it is incomplete.
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(e.BackupDatei));
        QByteArray info;
        ASSERT_TRUE(r.readEntry(QStringLiteral("BackupInfo.ini"), info));
        EXPECT_TRUE(info.contains("\r\nAnzahlMandanten=1\r\nAnzahlBenutzer_Mandant0=2\r\nUnvollstaendig=-1\r\n")) << info.toStdString();
        EXPECT_TRUE(info.contains("Mandanten_Nummer=0\r\n"));
        EXPECT_FALSE(info.contains("Mandanten_Nummer=1")) << info.toStdString();
        EXPECT_FALSE(info.contains("[Mandant 1 /")) << info.toStdString();
        EXPECT_TRUE(zeilen.zeilen.contains(SicherungUnvollstaendig)) << zeilen.zeilen.join(QLatin1Char('\n')).toStdString();
    }
}

// Company 1's backup is made and proved, then cannot be read into the archive: a failed
// database, said as one, while company 0 stays in the archive.
TEST_F(BackupSchreiben, ADatabaseBackupTheArchiveCannotTakeIsAFailedDatabase)
{
    gbakErsetzen("gbak \"$@\"\nrc=$?\n[ \"$1\" = -c ] && case \"$3\" in *Backup1.fbk) rm -f \"$3\";; esac\nexit $rc\n");
    StatusLines zeilen;
    TBackupEintraege e(&zeilen);
    QList<TMandantenTemplateAuswahl> firmen = zweiFirmen();
    firmen[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    sichern(e, firmen);
    EXPECT_EQ(e.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_EQ(e.AnzahlFehlerhafterDatenbanken, 1);
    ASSERT_EQ(e.DatenbankFehlerListe.size(), 1);
    EXPECT_EQ(e.DatenbankFehlerListe[0].FehlerhafteDatei, QStringLiteral("Database 1"));
    EXPECT_TRUE(e.DatenbankFehlerListe[0].Fehler.startsWith(
        QStringLiteral("Die Sicherung der Datenbank konnte nicht in die Sicherungsdatei geschrieben werden: ")))
        << e.DatenbankFehlerListe[0].Fehler.toStdString();
    static const QRegularExpression fehlerZeile(QStringLiteral("^--- Ein Fehler beim Sichern der Datenbank .+ ist aufgetreten$"));
    EXPECT_EQ(zeilen.zeilen.filter(fehlerZeile).size(), 1) << zeilen.zeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zeilen.zeilen.contains(SicherungUnvollstaendig)) << zeilen.zeilen.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(e.BackupDateiPruefen(), 0);
    const QStringList n = eintraege(e.BackupDatei);
    EXPECT_TRUE(n.contains(QStringLiteral("Database 0"))) << n.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(n.contains(QStringLiteral("Database 1"))) << n.join(QLatin1Char(' ')).toStdString();
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(e.BackupDatei));
    QByteArray info;
    ASSERT_TRUE(r.readEntry(QStringLiteral("BackupInfo.ini"), info));
    EXPECT_TRUE(info.contains("Mandanten_Nummer=0\r\n")) << info.toStdString();
    EXPECT_FALSE(info.contains("Mandanten_Nummer=1")) << info.toStdString();
    EXPECT_TRUE(info.contains("\r\nUnvollstaendig=-1\r\n")) << info.toStdString();
}

TEST_F(BackupSchreiben, AnArchiveWithoutItsOnlyDatabaseAndWithoutFilesIsNotKept)
{
    gbakErsetzen("echo 'gbak: ERROR: unavailable database'\nexit 1\n");
    TBackupEintraege e;
    TMandantenTemplateAuswahl a = zweiFirmen()[0];
    a.AusgewaehltesTemplate = QStringLiteral("Datenbank sichern");
    sichern(e, {a});
    EXPECT_EQ(e.AnzahlFehlerhafterDatenbanken, 1);
    EXPECT_TRUE(imZiel().isEmpty()) << imZiel().join(QLatin1Char(' ')).toStdString();
}

TEST_F(BackupSchreiben, PasswordsGoOnlyIntoTheToolsEnvironment)
{
    TDatenbanken &d = *Global()->glDatenbanken;
    const DatabaseAccounts vorher = d.dbZugang;
    d.dbZugang.sysdbaPassword = QStringLiteral("Marke-SYSDBA-4711");
    d.dbZugang.programPassword = QStringLiteral("Marke-Programm-0815");
    const auto ohneMarke = [](const QByteArray &b) { return !b.contains("Marke-"); };
    {
        // A sound run with the real tools: no entry carries a password.
        StatusLines zeilen;
        TBackupEintraege e(&zeilen);
        sichern(e, zweiFirmen());
        ASSERT_EQ(e.BackupDateiPruefen(), 0);
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(e.BackupDatei));
        for (const archive::EntryInfo &i : r.entries()) {
            QByteArray inhalt;
            ASSERT_TRUE(r.readEntry(i.name, inhalt)) << i.name.toStdString();
            EXPECT_TRUE(ohneMarke(inhalt)) << i.name.toStdString();
        }
        EXPECT_TRUE(ohneMarke(zeilen.zeilen.join(QLatin1Char('\n')).toUtf8()));
    }
    // A failing tool: its arguments, the error log and the status lines name no password; the
    // environment, where it belongs, has it.
    const QString argumente = werkzeuge.file(QStringLiteral("argumente.txt"));
    const QString umgebung = werkzeuge.file(QStringLiteral("umgebung.txt"));
    gbakErsetzen("printf '%s\\n' \"$@\" >> '" + argumente.toUtf8() + "'\necho \"$ISC_PASSWORD\" >> '" + umgebung.toUtf8() +
                 "'\necho 'gbak: ERROR: unavailable database'\nexit 1\n");
    StatusLines zeilen;
    TBackupEintraege e(&zeilen);
    sichern(e, zweiFirmen());
    EXPECT_EQ(e.AnzahlFehlerhafterDatenbanken, 1);
    const QByteArray log = testsupport::readFile(inst->folder() + QStringLiteral("ErrorLog/Datensicherung07.03.2014.LOG"));
    EXPECT_TRUE(log.contains("gbak: ERROR: unavailable database"));
    EXPECT_TRUE(ohneMarke(log));
    EXPECT_FALSE(testsupport::readFile(argumente).isEmpty());
    EXPECT_TRUE(ohneMarke(testsupport::readFile(argumente)));
    EXPECT_TRUE(testsupport::readFile(umgebung).contains("Marke-SYSDBA-4711"));
    EXPECT_TRUE(ohneMarke(zeilen.zeilen.join(QLatin1Char('\n')).toUtf8()));
    d.dbZugang = vorher;
}

TEST_F(BackupSchreiben, AFullDiskLeavesTheEarlierArchiveAndNoNewFile)
{
    testsupport::SmallDisk disk(20);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk (needs root)";
    ziel = disk.folder();
    const QByteArray frueher = QByteArray(1024 * 1024, 'a');
    datei(ziel + QStringLiteral("Backup2014-03-01-08-00-00.fkbr"), frueher);
    // More than the disk holds, and incompressible.
    QByteArray gross(24 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator zufall(7);
    zufall.fillRange(reinterpret_cast<quint32 *>(gross.data()), gross.size() / 4);
    datei(D + QStringLiteral("0/01/Gross.bin"), gross);
    TBackupEintraege e;
    sichern(e, zweiFirmen());
    EXPECT_EQ(imZiel(), QStringList{QStringLiteral("Backup2014-03-01-08-00-00.fkbr")});
    EXPECT_EQ(testsupport::readFile(ziel + QStringLiteral("Backup2014-03-01-08-00-00.fkbr")), frueher);
    QStringList fehler;
    for (const TFehler &f : std::as_const(e.FehlerListe))
        fehler << f.Fehler;
    ASSERT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(fehler.last().startsWith(QStringLiteral("Die Sicherungsdatei konnte nicht geschrieben werden: ")))
        << fehler.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(fehler.last().size(), int(qstrlen("Die Sicherungsdatei konnte nicht geschrieben werden: ")));
    EXPECT_NE(e.BackupDateiPruefen(), 0);
}

TEST_F(BackupSchreiben, TheFullCheckOfAWrittenArchive)
{
    TBackupEintraege e;
    sichern(e, zweiFirmen());
    ASSERT_EQ(e.BackupDateiPruefen(), 0);
    const QString archiv = e.BackupDatei;
    const QByteArray gesund = testsupport::readFile(archiv);
    const auto schreiben = [&](const QByteArray &b) {
        QFile f(archiv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    struct Fall
    {
        const char *was;
        std::function<QByteArray()> inhalt;
        int code;
    };
    const Fall faelle[] = {
        // The middle of the archive lies in the database's data.
        {"one data byte flipped", [&] { QByteArray b = gesund; b[b.size() / 2] = char(b[b.size() / 2] ^ 0x10); return b; }, 253},
        {"cut to half", [&] { return gesund.left(gesund.size() / 2); }, 254},
        {"a text file", [] { return QByteArray("Keine Sicherung\r\n"); }, 254},
    };
    for (const Fall &f : faelle) {
        schreiben(f.inhalt());
        EXPECT_EQ(e.BackupDateiPruefen(), f.code) << f.was;
    }
    // An entry replaced with another content: its CRC is right, the manifest's sum is not.
    schreiben(gesund);
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(archiv).constData(), 0, &fehler);
    ASSERT_NE(za, nullptr);
    static const char anderer[] = "anderer Beleg";
    zip_source_t *s = zip_source_buffer(za, anderer, sizeof anderer - 1, 0);
    ASSERT_EQ(zip_file_replace(za, zip_uint64_t(zip_name_locate(za, "Documents/1/b.pdf", 0)), s, 0), 0);
    ASSERT_EQ(zip_close(za), 0);
    EXPECT_EQ(e.BackupDateiPruefen(), 253);
}

TEST_F(BackupSchreiben, ACancelLeavesNothingAndAStalePartAndAKilledRunsScratchGoNextTime)
{
    // What a killed run leaves in the user-data folder: its gbak copy and a proof's scratch database.
    const QString benutzerDaten = Global()->glPfade->pfBenutzerDaten;
    datei(benutzerDaten + QStringLiteral("Datensicherung-k1LL3d/Backup0.fbk"), "gbak-Kopie");
    datei(benutzerDaten + QStringLiteral("Datensicherung-k1LL3d/Sicherungspruefung-Ab12Cd/Pruefung.fdb"), "Pruefdatenbank");
    QDir().mkpath(ziel);
    datei(ziel + QStringLiteral("Backup2013-01-01-00-00-00.fkbr.part"), "alt");
    datei(ziel + QStringLiteral("Backup2013-01-01-00-00-00.fkbr.part.x3Yz7Q"), "alt");
    datei(ziel + QStringLiteral("Backup2012-01-01-00-00-00.fkbr"), "frueher");
    class Abbruch : public BackupFortschritt
    {
    public:
        TBackupEintraege *e = nullptr;
        QString bei;
        void StatusZeile(const QString &z) override
        {
            if (z.startsWith(bei))
                e->BackUpAbgebroch = true;
        }
    };
    for (const char *bei : {"Schreibe Datei: Angebot.pdf", "Folgende Datenbank wird gesichert"}) {
        SCOPED_TRACE(bei);
        Abbruch abbruch;
        TBackupEintraege e(&abbruch);
        abbruch.e = &e;
        abbruch.bei = QString::fromUtf8(bei);
        sichern(e, {zweiFirmen()[0]});
        EXPECT_EQ(imZiel(), QStringList{QStringLiteral("Backup2012-01-01-00-00-00.fkbr")});
        EXPECT_EQ(readFile(ziel + QStringLiteral("Backup2012-01-01-00-00-00.fkbr")), QByteArray("frueher"));
        EXPECT_TRUE(e.FehlerListe.isEmpty());
        EXPECT_TRUE(QDir(benutzerDaten).entryList({QStringLiteral("Datensicherung-*")}, QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
}

namespace {

// The kill tests: this binary's child test `kindTest` on the parent's installation, killed with
// SIGKILL at the status line `bei`, with more of its environment ("NAME=value"); false (with the
// child's output) when it ended otherwise.
::testing::AssertionResult kindBisZumAbbruch(const char *kindTest, const QString &bei, const CompanyInstallation &inst, const QString &ziele,
                                             const QStringList &mehrUmgebung = {})
{
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    // The parent may run as one shard of the binary; the child runs its one test whichever shard holds it.
    umgebung.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    umgebung.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    umgebung.insert(QStringLiteral("FEROLT_TEST_ABBRUCH"), bei);
    umgebung.insert(QStringLiteral("FEROLT_TEST_ORDNER"), inst.folder());
    umgebung.insert(QStringLiteral("FEROLT_TEST_DATENBANKEN"), inst.databaseFolder());
    umgebung.insert(QStringLiteral("FEROLT_TEST_ZIELE"), ziele);
    for (const QString &v : mehrUmgebung)
        umgebung.insert(v.section(QLatin1Char('='), 0, 0), v.section(QLatin1Char('='), 1));
    QProcess kind;
    kind.setProcessEnvironment(umgebung);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(kindTest)});
    const bool fertig = kind.waitForFinished(120000);
    if (!fertig)
        kind.kill();
    kind.waitForFinished();
    if (fertig && kind.exitStatus() == QProcess::CrashExit)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << kind.readAll().toStdString();
}

// The kill tests' child: the parent's installation, logged on to company 0, and the status line
// it is killed at; empty when the test runs on its own.
struct KindInstallation
{
    const QString bei = qEnvironmentVariable("FEROLT_TEST_ABBRUCH");
    const QString ziele = qEnvironmentVariable("FEROLT_TEST_ZIELE");
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<TFO_DatensicherungDM> modul;
    bool einrichten()
    {
        const QString ordner = qEnvironmentVariable("FEROLT_TEST_ORDNER");
        dm = std::make_unique<TFO_HauptdatenModulDM>(ordner);
        testsupport::firmenEinrichten(*dm, ordner, qEnvironmentVariable("FEROLT_TEST_DATENBANKEN"));
        if (!Global()->glDatenbanken->Anmelden(0))
            return false;
        modul = std::make_unique<TFO_DatensicherungDM>();
        Global()->glPfade->pfSettings = ziele + QStringLiteral("/S/");
        Global()->glPfade->pfDateiIcons = ziele + QStringLiteral("/F/");
        return true;
    }
};

// Kills the process at the status line named; the lines seen before.
class AbbruchBeiZeile : public BackupFortschritt
{
public:
    explicit AbbruchBeiZeile(QString zeile) : bei(std::move(zeile)) {}
    QString bei;
    QStringList gesehen;
    void StatusZeile(const QString &z) override
    {
        gesehen << z;
        if (z == bei)
            ::raise(SIGKILL);
    }
};

} // namespace

// A backup of two companies run by a child process (this binary, the test below) and killed with
// SIGKILL at its steps: the earlier archive stays as it was and no new one stands half written;
// after the next start no copy of a company database is left in the user-data folder or the
// temporary folder; the next run writes the whole archive.
TEST_F(BackupSchreiben, AKilledBackupOfTwoCompaniesLeavesTheEarlierArchiveAndTheNextStartNoCopy)
{
    QList<TMandantenTemplateAuswahl> firmen = zweiFirmen();
    firmen[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    const QString frueher = ziel + QStringLiteral("Backup2013-01-01-00-00-00.fkbr");
    {
        QDir().mkpath(ziel);
        archive::ArchiveWriter w(frueher, QDateTime(QDate(2013, 1, 1), QTime(0, 0)));
        w.addData("[ProgrammInformationen]\r\nAnzahlMandanten=0\r\n", QStringLiteral("BackupInfo.ini"), archive::LevelNormal);
        QList<archive::ArchiveWriter::Failure> f;
        ASSERT_TRUE(w.close(f));
    }
    const QByteArray frueherInhalt = readFile(frueher);
    Global()->glDatenbanken->Abmelden();
    const QString temp = daten.path() + QStringLiteral("/tmp/");
    QDir().mkpath(temp);
    // Names of copies of a company database: gbak's and the proofs' scratch databases.
    const QStringList kopien{QStringLiteral("Datensicherung-*"), QStringLiteral("*.fbk"), QStringLiteral("*.fdb")};
    // The companies' own databases aside.
    const QString datenbanken = backupOrdner(inst->databaseFolder());
    const auto reste = [&](const QString &wo) {
        QStringList l;
        QDirIterator it(wo, kopien, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (const QString n = it.next(); !n.startsWith(datenbanken))
                l << n;
        return l.join(QLatin1Char(' ')).toStdString();
    };
    for (const char *bei : {"Schreibe Datei: Angebot.pdf", "Die Datenbank Firma Null wurde gesichert.",
                            "Die Datenbank Firma Eins wurde gesichert.", "Sicherung der Datenbanken abgeschlossen."}) {
        SCOPED_TRACE(bei);
        ASSERT_TRUE(kindBisZumAbbruch("BackupSchreibenKind.BisZumAbbruch", QString::fromUtf8(bei), *inst, daten.path(),
                                      {QStringLiteral("TMPDIR=") + temp, QStringLiteral("TMP=") + temp, QStringLiteral("FIREBIRD_TMP=") + temp}));
        // The next start.
        ferolt::onlineupdate::UnterbrocheneLaeufeBeenden(inst->folder(), {});
        EXPECT_EQ(reste(inst->folder()), "");
        EXPECT_EQ(reste(temp), "");
        EXPECT_EQ(readFile(frueher), frueherInhalt);
        EXPECT_EQ(QDir(ziel).entryList({QStringLiteral("*.fkbr")}, QDir::Files), QStringList{QStringLiteral("Backup2013-01-01-00-00-00.fkbr")});
    }
    EXPECT_EQ(archive::checkArchive(frueher).code, 0);
    // The next run: the whole archive, and nothing of the killed runs beside it.
    ASSERT_TRUE(Global()->glDatenbanken->Anmelden(0));
    TBackupEintraege e;
    sichern(e, firmen);
    EXPECT_EQ(e.BackupDateiPruefen(), 0);
    const QStringList n = eintraege(e.BackupDatei);
    EXPECT_TRUE(n.contains(QStringLiteral("Database 0")) && n.contains(QStringLiteral("Database 1"))) << n.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(imZiel(), (QStringList{QStringLiteral("Backup2013-01-01-00-00-00.fkbr"), QStringLiteral("Backup2014-03-07-18-05-09.fkbr")}));
    EXPECT_EQ(reste(inst->folder()), "");
}

// A running backup's scratch stays, whoever sweeps (the start or another program's backup); what a
// run left that holds nothing goes once no backup runs.
TEST(SicherungsArbeitsordner, OnlyScratchNoRunningBackupHoldsIsSwept)
{
    testsupport::TempFolder t;
    const QString daten = t.path() + QLatin1Char('/');
    datei(daten + QStringLiteral("Datensicherung-k1LL3d/Backup0.fbk"), "gbak-Kopie");
    {
        auto laufend = std::make_unique<TSicherungsArbeitsordner>(daten);
        ASSERT_TRUE(laufend->isValid());
        EXPECT_FALSE(QFileInfo::exists(daten + QStringLiteral("Datensicherung-k1LL3d")));
        datei(laufend->ordner() + QStringLiteral("Backup0.fbk"), "laufend");
        datei(daten + QStringLiteral("Datensicherung-zw31te/Backup1.fbk"), "verwaist");
        ferolt::onlineupdate::UnterbrocheneLaeufeBeenden(daten, {});
        TSicherungsArbeitsordner zweiter(daten);
        EXPECT_TRUE(zweiter.isValid());
        EXPECT_EQ(readFile(laufend->ordner() + QStringLiteral("Backup0.fbk")), QByteArray("laufend"));
        EXPECT_TRUE(QFileInfo::exists(daten + QStringLiteral("Datensicherung-zw31te/Backup1.fbk")));
        // The first ends; the second still holds its scratch.
        datei(zweiter.ordner() + QStringLiteral("Backup0.fbk"), "zweiter");
        laufend.reset();
        ferolt::onlineupdate::UnterbrocheneLaeufeBeenden(daten, {});
        EXPECT_EQ(readFile(zweiter.ordner() + QStringLiteral("Backup0.fbk")), QByteArray("zweiter"));
    }
    EXPECT_TRUE(QDir(daten).entryList({QStringLiteral("Datensicherung-??????")}, QDir::Dirs).size() == 1);
    ferolt::onlineupdate::UnterbrocheneLaeufeBeenden(daten, {});
    EXPECT_EQ(QDir(daten).entryList({QStringLiteral("Datensicherung-??????")}, QDir::Dirs), QStringList());
}

// The kill test's child: the backup of both companies of the parent's installation, killed at the
// status line named.
TEST(BackupSchreibenKind, BisZumAbbruch)
{
    KindInstallation kind;
    if (kind.bei.isEmpty())
        GTEST_SKIP() << "only as the child of the kill test";
    ASSERT_TRUE(kind.einrichten());
    AbbruchBeiZeile abbruch(kind.bei);
    TBackupEintraege e(&abbruch);
    QList<TMandantenTemplateAuswahl> firmen = zweiFirmen();
    firmen[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    e.AusgewaehlteMandanten = firmen;
    for (int i = 0; i < firmen.size(); ++i)
        e.Mandanten[size_t(i)] = firmen[i];
    e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    ASSERT_EQ(e.HolePfadeAusDatenbank(), 0);
    e.ListeZuSpeichernderDateienErstellen();
    e.BackupSpeicherPfad = kind.ziele + QStringLiteral("/Sicherung/");
    e.Uhr = [] { return QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)); };
    e.DateienInBackupDateienSpeichern(1, true);
    FAIL() << "not killed at " << kind.bei.toStdString() << "; seen: " << abbruch.gesehen.join(QLatin1Char('|')).toStdString();
}

TEST_F(BackupSchreiben, ACancelWhileTheClosedArchiveIsCheckedAndProvedLeavesNoArchive)
{
    QDir().mkpath(ziel);
    // The unfinished archive exists under its own name only once the close has written it.
    class Abbruch : public BackupFortschritt
    {
    public:
        TBackupEintraege *e = nullptr;
        QString teil;
        void NachrichtenVerarbeiten() override
        {
            if (!teil.isEmpty() && QFileInfo::exists(teil))
                e->BackUpAbgebroch = true;
        }
    } abbruch;
    TBackupEintraege e(&abbruch);
    abbruch.e = &e;
    abbruch.teil = ziel + QStringLiteral("Backup2014-03-07-18-05-09.fkbr.part");
    EXPECT_FALSE(sichern(e, {zweiFirmen()[0]}));
    EXPECT_TRUE(e.BackUpAbgebroch);
    EXPECT_TRUE(imZiel().isEmpty()) << imZiel().join(QLatin1Char(' ')).toStdString();
}

TEST_F(BackupSchreiben, OldArchivesOfTheSameKindBeyondTheNewestGo)
{
    QDir().mkpath(ziel);
    for (int tag = 1; tag <= 5; ++tag)
        datei(ziel + QStringLiteral("Backup2013-01-0%1-00-00-00.fkbr").arg(tag));
    datei(ziel + QStringLiteral("Backup2013-01-01-00-00-00 (Autobackup).fkbr"));
    datei(ziel + QStringLiteral("Backup2013-01-02-00-00-00 (Autobackup).fkbr"));
    datei(ziel + QStringLiteral("Backup-Notizen.txt"));
    TBackupEintraege e;
    e.AlteSicherungenBehalten = 3;
    sichern(e, {zweiFirmen()[1]});
    QStringList erwartet{QStringLiteral("Backup-Notizen.txt"), QStringLiteral("Backup2013-01-01-00-00-00 (Autobackup).fkbr"),
                         QStringLiteral("Backup2013-01-02-00-00-00 (Autobackup).fkbr"), QStringLiteral("Backup2013-01-04-00-00-00.fkbr"),
                         QStringLiteral("Backup2013-01-05-00-00-00.fkbr"), QStringLiteral("Backup2014-03-07-18-05-09.fkbr")};
    EXPECT_EQ(imZiel(), erwartet);
    // A run with a database error keeps its incomplete archive and removes nothing.
    gbakErsetzen("echo 'gbak: ERROR: unavailable database'\nexit 1\n");
    TBackupEintraege f;
    f.AlteSicherungenBehalten = 1;
    sichern(f, {zweiFirmen()[0]});
    erwartet << QStringLiteral("Backup2014-03-07-18-05-10.fkbr");
    EXPECT_EQ(imZiel(), erwartet);
    EXPECT_EQ(TBackupEintraege::AlteSicherungenEntfernen(ziel, 0, false), 0);
    EXPECT_EQ(TBackupEintraege::AlteSicherungenEntfernen(ziel, 1, true), 1);
}

// ---- the restore

namespace {

class Wiederherstellen : public BackupSchreiben
{
protected:
    // An archive of Firma Null with everything.
    QString sicherung()
    {
        TBackupEintraege e;
        sichern(e, {zweiFirmen()[0]});
        EXPECT_EQ(e.BackupDateiPruefen(), 0);
        return e.BackupDatei;
    }
    TRestoreMandant mandant(int nummer = 0, const char *vorlage = "Alles Wiederherstellen")
    {
        TRestoreMandant m;
        m.MandantenName = QStringLiteral("Firma Null");
        m.MandantenNummer = nummer;
        TDatensicherungsTemplates t;
        t.ListeTemplates = TDatensicherungsTemplates::EingebauteVorlagen();
        t.dstHoleVorlageZuNamen(QString::fromUtf8(vorlage), m.MandantenTemplate);
        return m;
    }
    void zurueck(TBackupEintraege &r, const QString &archiv, const QString &version = QStringLiteral("3.0.0.1"))
    {
        r.AusgewaehlteRestoreDatei = archiv;
        if (r.RestoreMandant.isEmpty())
            r.RestoreMandant = {mandant()};
        if (r.RestorePfade.Dokumente.isEmpty()) {
            r.RestorePfade.Dokumente = D;
            r.RestorePfade.Reports = R;
        }
        r.DateienAusBackupDateiRuecksichern(version);
    }
    // One value of a company database, read through an attachment of its own.
    QVariant wert(int firma, const QString &select)
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(inst->databaseFile(firma)));
        const QVariant v = firstValue(&c, nullptr, select);
        c.detach();
        return v;
    }
    int zahl(int firma, const QString &select) { return wert(firma, select).toInt(); }
    QString text(int firma, const QString &select) { return wert(firma, select).toString(); }
    // After a refused restore: no database restored, the file the same, the marker row still in it.
    void nichtsAngefasst(const TBackupEintraege &r, ino_t datenbankVorher, int marke)
    {
        EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken + r.AnzahlFehlerhafterDatenbanken, 0);
        EXPECT_EQ(inode(inst->databaseFile(0)), datenbankVorher);
        EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = %1").arg(marke)), 1);
    }
    // The archive restored with its documents onto the disk: refused for want of room before
    // anything is written there (what lay there stays alone), the database untouched.
    void ohnePlatzVerweigert(const testsupport::SmallDisk &disk, const QString &archiv, int marke, const QStringList &aufDerDisk)
    {
        sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (%1, 'Marke', 2)").arg(marke));
        const ino_t vorher = inode(inst->databaseFile(0));
        TBackupEintraege r;
        r.RestorePfade.Dokumente = disk.folder();
        r.RestorePfade.Reports = R;
        zurueck(r, archiv);
        ASSERT_EQ(r.DateiFehlerEntpacken.size(), 1);
        const QString &fehler = r.DateiFehlerEntpacken[0].Fehler;
        EXPECT_TRUE(fehler.startsWith(QStringLiteral("Auf dem Datenträger von \"%1\" fehlen ").arg(QDir::cleanPath(disk.folder())))) << fehler.toStdString();
        EXPECT_TRUE(fehler.endsWith(QStringLiteral(" für die Wiederherstellung. Es wurde nichts wiederhergestellt; Ihre Daten sind unverändert.")));
        EXPECT_EQ(QDir(disk.folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), aufDerDisk);
        nichtsAngefasst(r, vorher, marke);
    }
    // Every file below these folders with its bytes (the error log aside).
    static QStringList dateienMitInhalt(const QStringList &wurzeln)
    {
        QStringList l;
        for (const QString &wurzel : wurzeln) {
            QDirIterator it(wurzel, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString n = it.next();
                if (!n.contains(QLatin1String("ErrorLog")))
                    l << n + QLatin1Char(' ') + QString::fromLatin1(QCryptographicHash::hash(readFile(n), QCryptographicHash::Sha256).toHex());
            }
        }
        l.sort();
        return l;
    }
    // A question read, then answered with its button as a person does.
    static void beantworten(QDialog *d, const char *knopf, QString &frage)
    {
        if (auto *box = qobject_cast<QMessageBox *>(d))
            frage = box->text();
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text().remove(QLatin1Char('&')) == QLatin1String(knopf)) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << knopf;
        d->reject();
    }
    // A crafted archive (fresh manifest) of these entries.
    QString gebaut(const QList<QPair<QString, QByteArray>> &eintraege, const QStringList &verweise = {})
    {
        const QString pfad = daten.file(QStringLiteral("gebaut.fkbr"));
        QFile::remove(pfad);
        {
            archive::ArchiveWriter w(pfad);
            for (const auto &[name, inhalt] : eintraege)
                w.addData(inhalt, name, archive::LevelNormal);
            QList<archive::ArchiveWriter::Failure> f;
            EXPECT_TRUE(w.close(f));
        }
        if (!verweise.isEmpty()) {
            int fehler = 0;
            zip_t *za = zip_open(QFile::encodeName(pfad).constData(), 0, &fehler);
            for (const QString &v : verweise)
                zip_file_set_external_attributes(za, zip_uint64_t(zip_name_locate(za, v.toUtf8().constData(), 0)), 0, ZIP_OPSYS_UNIX,
                                                 zip_uint32_t(0120777) << 16);
            zip_close(za);
        }
        EXPECT_EQ(archive::checkArchive(pfad).code, 0);
        return pfad;
    }
};

} // namespace

TEST_F(Wiederherstellen, ARoundTripBringsFilesAndDatabaseBack)
{
    const QString archiv = sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (40, 'Danach', 2)"));
    sql(0, QStringLiteral("update BAS_USERS set NAME1 = 'Umbenannt' where ID = 5"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    ASSERT_TRUE(QFile::remove(R + QStringLiteral("0/Eigene.fkrf")));
    TBackupEintraege r;
    zurueck(r, archiv);
    EXPECT_TRUE(r.DateiFehlerEntpacken.isEmpty()) << (r.DateiFehlerEntpacken.isEmpty() ? "" : r.DateiFehlerEntpacken[0].Fehler.toStdString());
    QStringList dbFehler;
    for (const TFehler &f : std::as_const(r.DatenbankFehlerListe))
        dbFehler << f.FehlerhafteDatei + QLatin1Char(':') + f.Fehler;
    EXPECT_TRUE(dbFehler.isEmpty()) << dbFehler.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("Angebot!"));
    EXPECT_EQ(readFile(R + QStringLiteral("0/Eigene.fkrf")), QByteArray("eigene Vorlage"));
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_TRUE(r.DatenbankRueckgesichert);
    Global()->glDatenbanken->Abmelden();
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 40")), 0);
    EXPECT_EQ(text(0, QStringLiteral("select NAME1 from BAS_USERS where ID = 5")), QStringLiteral("Berg"));
    // Nothing of the run left in the user-data folder.
    EXPECT_TRUE(QDir(inst->folder()).entryList({QStringLiteral("Database *")}, QDir::Files).isEmpty());
}

// Company 0's archive whose database entry is renamed to company 1's: the archive's facts name
// no company 1, so nothing is replaced, neither company's database nor a file.
TEST_F(Wiederherstellen, ADatabaseEntryOfAnotherCompanyIsRefusedBeforeAnythingIsReplaced)
{
    QList<QPair<QString, QByteArray>> eintraege;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(sicherung()));
        for (const archive::EntryInfo &e : r.entries()) {
            if (e.name == archive::ManifestName)
                continue;
            QByteArray inhalt;
            ASSERT_TRUE(r.readEntry(e.name, inhalt));
            eintraege.append({e.name == QLatin1String("Database 0") ? QStringLiteral("Database 1") : e.name, inhalt});
        }
    }
    const QString archiv = gebaut(eintraege);
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (41, 'Null', 2)"));
    sql(1, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (42, 'Eins', 2)"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    const ino_t null = inode(inst->databaseFile(0)), eins = inode(inst->databaseFile(1));
    TBackupEintraege r;
    TRestoreMandant zweiter = mandant(1);
    zweiter.MandantenName = QStringLiteral("Firma Eins");
    r.RestoreMandant = {mandant(), zweiter};
    zurueck(r, archiv);
    ASSERT_EQ(r.DateiFehlerEntpacken.size(), 1);
    EXPECT_EQ(r.DateiFehlerEntpacken[0].Fehler,
              QStringLiteral("Die Sicherungsdatei \"gebaut.fkbr\" enthält die Datenbank \"Database 1\", doch laut ihren Angaben "
                             "(BackupInfo.ini) wurde kein Mandant Nr. 1 gesichert. Die Datenbank gehört zu einem anderen Mandanten. "
                             "Es wurde nichts wiederhergestellt; Ihre Daten sind unverändert."));
    nichtsAngefasst(r, null, 41);
    EXPECT_EQ(inode(inst->databaseFile(1)), eins);
    EXPECT_EQ(zahl(1, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 42")), 1);
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("geändert"));
}

// Facts and entry names agree, but the database holds another company's data (entries swapped):
// its own company row tells, in the restored side copy, before the chosen company is replaced.
TEST_F(Wiederherstellen, ADatabaseHoldingAnotherCompanysDataIsRefusedBeforeItReplacesTheChosenOne)
{
    sql(0, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1) values (1, 'Null GmbH') matching (ID)"));
    sql(1, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1) values (1, 'Eins KG') matching (ID)"));
    QString quelle;
    {
        TBackupEintraege e;
        QList<TMandantenTemplateAuswahl> firmen = zweiFirmen();
        firmen[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
        sichern(e, firmen);
        ASSERT_EQ(e.BackupDateiPruefen(), 0);
        quelle = e.BackupDatei;
    }
    QList<QPair<QString, QByteArray>> eintraege;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(quelle));
        for (const archive::EntryInfo &e : r.entries()) {
            if (e.name == archive::ManifestName)
                continue;
            QByteArray inhalt;
            ASSERT_TRUE(r.readEntry(e.name, inhalt));
            if (e.name == QLatin1String("BackupInfo.ini"))
                EXPECT_TRUE(inhalt.contains("Mandanten_Firma=Eins KG\r\n")) << inhalt.toStdString();
            const QString name = e.name == QLatin1String("Database 0")   ? QStringLiteral("Database 1")
                                 : e.name == QLatin1String("Database 1") ? QStringLiteral("Database 0")
                                                                         : e.name;
            eintraege.append({name, inhalt});
        }
    }
    const QString archiv = gebaut(eintraege);
    sql(1, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (42, 'Eins', 2)"));
    datei(D + QStringLiteral("1/b.pdf"), "geändert");
    const ino_t eins = inode(inst->databaseFile(1));
    TRestoreMandant zweiter = mandant(1);
    zweiter.MandantenName = QStringLiteral("Firma Eins");
    {
        TBackupEintraege r;
        r.RestoreMandant = {zweiter};
        zurueck(r, archiv);
        EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 0);
        EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
        const QStringList fehler = fehlerTexte(r.DatenbankFehlerListe);
        EXPECT_TRUE(fehler.contains(QStringLiteral(
            "gbak: ERROR: Die Datenbank \"Database 1\" der Sicherungsdatei enthält die Daten der Firma \"Null GmbH\", laut den Angaben "
            "der Sicherung (BackupInfo.ini) gehört sie aber zum Mandanten Nr. 1 \"Firma Eins\" mit der Firma \"Eins KG\". Sie wurde "
            "nicht wiederhergestellt; die bisherige Datenbank bleibt erhalten.")))
            << fehler.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(inode(inst->databaseFile(1)), eins);
        EXPECT_EQ(text(1, QStringLiteral("select NAME1 from BAS_COMPANY where ID = 1")), QStringLiteral("Eins KG"));
        EXPECT_EQ(zahl(1, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 42")), 1);
        EXPECT_EQ(readFile(D + QStringLiteral("1/b.pdf")), QByteArray("geändert"));
        EXPECT_FALSE(QFileInfo::exists(inst->databaseFile(1) + QStringLiteral(".restore")));
    }
    // The archive as written restores company 1 from its own data.
    TBackupEintraege r;
    r.RestoreMandant = {zweiter};
    zurueck(r, quelle);
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_EQ(zahl(1, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 42")), 0);
    EXPECT_EQ(readFile(D + QStringLiteral("1/b.pdf")), QByteArray("Beleg"));
}

// The archive's own facts can be rewritten, and another installation's company 0 is not this
// one's: the firm the restored copy holds is compared with the one the company holds now, the
// user is asked naming both, and "Nein" leaves the company byte for byte. "Ja" replaces it.
TEST_F(Wiederherstellen, ARestoreOfAnotherFirmOverACompanyAsksNamingBothAndNeinLeavesItAlone)
{
    sql(0, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1, TAXIDENTNO) values (1, 'Null GmbH', 'DE111') matching (ID)"));
    sql(1, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1, TAXIDENTNO) values (1, 'Eins KG', 'DE222') matching (ID)"));
    QList<QPair<QString, QByteArray>> inhalt;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(sicherung()));
        for (const archive::EntryInfo &e : r.entries()) {
            QByteArray b;
            ASSERT_TRUE(r.readEntry(e.name, b));
            if (e.name != archive::ManifestName)
                inhalt.append({e.name, b});
        }
    }
    // The database as the archive's first entry: every target of the run counts.
    std::stable_partition(inhalt.begin(), inhalt.end(), [](const QPair<QString, QByteArray> &e) { return e.first == QLatin1String("Database 0"); });
    ASSERT_EQ(inhalt.first().first, QStringLiteral("Database 0"));
    struct Fall
    {
        const char *wie;
        int mandant;           // the company replaced
        bool umgeschrieben;    // entry and facts rewritten to company 1, the firm left out
        const char *firmaJetzt; // company 0's firm now ("" leaves it)
        const char *schluesselJetzt;
        const char *bisher;     // the firm named as this installation's
        const char *gesichert;  // and as the archive's
    };
    for (const Fall &f : {Fall{"umgeschriebene BackupInfo.ini", 1, true, "", "", "Eins KG", "Null GmbH"},
                          Fall{"andere Installation", 0, false, "Andere AG", "DE111", "Andere AG", "Null GmbH"},
                          Fall{"gleicher Name, anderer Schlüssel", 0, false, "Null GmbH", "DE999", "Null GmbH, Nr. DE999", "Null GmbH, Nr. DE111"}}) {
        SCOPED_TRACE(f.wie);
        if (*f.firmaJetzt)
            sql(0, QStringLiteral("update BAS_COMPANY set NAME1 = '%1', TAXIDENTNO = '%2' where ID = 1").arg(QString::fromUtf8(f.firmaJetzt), QString::fromUtf8(f.schluesselJetzt)));
        QList<QPair<QString, QByteArray>> eintraege;
        for (auto [name, b] : inhalt) {
            if (f.umgeschrieben && name == QLatin1String("Database 0"))
                name = QStringLiteral("Database 1");
            if (f.umgeschrieben && name == QLatin1String("BackupInfo.ini")) {
                b.replace("Mandanten_Nummer=0\r\n", "Mandanten_Nummer=1\r\n");
                b = QString::fromUtf8(b).remove(QRegularExpression(QStringLiteral("Mandanten_Firma(_Schluessel)?=[^\r\n]*\r\n"))).toUtf8();
                EXPECT_FALSE(b.contains("Mandanten_Firma"));
            }
            eintraege.append({name, b});
        }
        const QString archiv = gebaut(eintraege);
        datei(D + QStringLiteral("%1/01/Angebot.pdf").arg(f.mandant), "geändert");
        TRestoreMandant m = mandant(f.mandant);
        m.MandantenName = QStringLiteral("Firma Null");
        for (const int antwort : {int(ferolt::ui::ButtonNo), int(ferolt::ui::ButtonYes)}) {
            SCOPED_TRACE(antwort == ferolt::ui::ButtonNo ? "Nein" : "Ja");
            Global()->glDatenbanken->Abmelden();
            const QByteArray vorher = readFile(inst->databaseFile(f.mandant));
            const ino_t knoten = inode(inst->databaseFile(f.mandant));
            QString frage;
            testsupport::ModalSteps schritte;
            schritte.add([&frage, antwort](QDialog *d) { beantworten(d, antwort == ferolt::ui::ButtonNo ? "Nein" : "Ja", frage); });
            TBackupEintraege r;
            r.RestoreMandant = {m};
            zurueck(r, archiv);
            EXPECT_EQ(schritte.pending(), 0) << "not asked";
            EXPECT_TRUE(frage.contains(QStringLiteral("Firma \"%1\"").arg(QString::fromUtf8(f.gesichert)))) << frage.toStdString();
            EXPECT_TRUE(frage.contains(QStringLiteral("Firma \"%1\"").arg(QString::fromUtf8(f.bisher)))) << frage.toStdString();
            Global()->glDatenbanken->Abmelden();
            if (antwort == ferolt::ui::ButtonNo) {
                EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 0);
                EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
                EXPECT_EQ(inode(inst->databaseFile(f.mandant)), knoten);
                EXPECT_TRUE(readFile(inst->databaseFile(f.mandant)) == vorher) << "the company's database changed";
                EXPECT_TRUE(QDir(inst->folder()).entryList({QStringLiteral("Datensicherung-*")}, QDir::Dirs).isEmpty());
                EXPECT_EQ(readFile(D + QStringLiteral("%1/01/Angebot.pdf").arg(f.mandant)), QByteArray("geändert"));
                EXPECT_FALSE(QFileInfo::exists(inst->databaseFile(f.mandant) + QStringLiteral(".restore")));
            } else {
                EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
                EXPECT_EQ(text(f.mandant, QStringLiteral("select NAME1 from BAS_COMPANY where ID = 1")), QStringLiteral("Null GmbH"));
            }
        }
        // Put back as it was for the next case.
        sql(f.mandant, QStringLiteral("update BAS_COMPANY set NAME1 = '%1', TAXIDENTNO = '%2' where ID = 1")
                           .arg(f.mandant == 1 ? QStringLiteral("Eins KG") : QStringLiteral("Null GmbH"), f.mandant == 1 ? QStringLiteral("DE222") : QStringLiteral("DE111")));
    }
    // The same firm, or a company that holds none yet (a new installation), is not asked about.
    for (const char *firma : {"Null GmbH", ""}) {
        SCOPED_TRACE(firma);
        sql(0, QStringLiteral("update BAS_COMPANY set NAME1 = '%1', TAXIDENTNO = '' where ID = 1").arg(QString::fromUtf8(firma)));
        TBackupEintraege r;
        zurueck(r, gebaut(inhalt));
        EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
    }
}

// Two companies restored, the second over a company that now holds another firm: its question
// comes before anything is written (the first company's database, settings, templates and
// documents as they were when it is asked) and names both companies as the company management
// lists them; "Nein" leaves every file and both databases byte for byte.
TEST_F(Wiederherstellen, TheQuestionOfAnotherFirmComesBeforeAnythingIsWrittenAndNeinLeavesEverything)
{
    sql(0, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1, TAXIDENTNO) values (1, 'Null GmbH', 'DE111') matching (ID)"));
    sql(1, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1, TAXIDENTNO) values (1, 'Eins KG', 'DE222') matching (ID)"));
    QList<TMandantenTemplateAuswahl> beide = zweiFirmen();
    beide[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    TBackupEintraege s;
    sichern(s, beide);
    ASSERT_EQ(s.BackupDateiPruefen(), 0);
    ASSERT_TRUE(eintraege(s.BackupDatei).contains(QStringLiteral("Database 1")));
    // Since then: company 1 holds another firm, and every file of the installation changed.
    sql(1, QStringLiteral("update BAS_COMPANY set NAME1 = 'Andere AG', TAXIDENTNO = 'DE333' where ID = 1"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    datei(D + QStringLiteral("1/b.pdf"), "geändert");
    datei(R + QStringLiteral("0/Eigene.fkrf"), "geändert");
    datei(Global()->glPfade->pfSettings + QStringLiteral("Colors/a.fcf"), "geändert");
    Global()->glDatenbanken->Abmelden();
    // Every file of the installation with its bytes.
    const auto abbild = [this] { return dateienMitInhalt({inst->folder()}); };
    const QStringList vorher = abbild();
    ASSERT_FALSE(vorher.isEmpty());
    QString frage;
    QStringList beimFragen;
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        beimFragen = abbild();
        beantworten(d, "Nein", frage);
    });
    TBackupEintraege r;
    TRestoreMandant eins = mandant(1);
    eins.MandantenName = QStringLiteral("Firma Eins");
    r.RestoreMandant = {mandant(0), eins};
    zurueck(r, s.BackupDatei);
    EXPECT_EQ(schritte.pending(), 0) << "not asked";
    EXPECT_EQ(beimFragen, vorher) << "written before the question";
    EXPECT_EQ(frage, QStringLiteral("Der Mandant Nr. 1 \"Firma Eins\" der Sicherungsdatei enthält die Daten der Firma \"Eins KG\", der Mandant Nr. 1 "
                                    "\"%1\" dieser Installation führt aber die Firma \"Andere AG\".\n\nSoll die Datenbank der Firma \"Andere AG\" "
                                    "wirklich durch die der Firma \"Eins KG\" ersetzt werden?")
                         .arg(Global()->glDatenbanken->dbHoleDatenbank(1)->dbDatenbankName));
    EXPECT_FALSE(frage.contains(QStringLiteral("Database 1")));
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 0);
    EXPECT_EQ(r.AnzahlFehlerfreierDateien, 0);
    Global()->glDatenbanken->Abmelden();
    EXPECT_EQ(abbild(), vorher) << "\"Nein\" left a change";
    EXPECT_EQ(text(1, QStringLiteral("select NAME1 from BAS_COMPANY where ID = 1")), QStringLiteral("Andere AG"));
}

// Where the archive's facts do not tell the firms apart (an older writer named no firm, or no key,
// or the firm here has the same name with another key), the archive's database itself is read
// before anything is written: the question names both firms, "Nein" leaves every file and both
// databases byte for byte, "Ja" restores them.
TEST_F(Wiederherstellen, WhereTheFactsCannotTellTheFirmsApartTheArchivesDatabaseIsReadBeforeAnythingIsWritten)
{
    sql(0, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1, TAXIDENTNO) values (1, 'Null GmbH', 'DE111') matching (ID)"));
    sql(1, QStringLiteral("update or insert into BAS_COMPANY (ID, NAME1, TAXIDENTNO) values (1, 'Eins KG', 'DE222') matching (ID)"));
    QList<TMandantenTemplateAuswahl> beide = zweiFirmen();
    beide[1].AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
    TBackupEintraege s;
    sichern(s, beide);
    ASSERT_EQ(s.BackupDateiPruefen(), 0);
    QList<QPair<QString, QByteArray>> inhalt;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(s.BackupDatei));
        for (const archive::EntryInfo &e : r.entries()) {
            QByteArray b;
            ASSERT_TRUE(r.readEntry(e.name, b));
            if (e.name != archive::ManifestName)
                inhalt.append({e.name, b});
        }
    }
    // Every file of the installation and of its folders (documents, templates, settings) with its bytes.
    const auto abbild = [this] { return dateienMitInhalt({inst->folder(), daten.path()}); };
    struct Fall
    {
        const char *wie;
        const char *ohne;        // the facts' lines left out of the archive
        const char *firmaJetzt;  // company 1's firm here
        const char *schluesselJetzt;
        const char *gesichert;   // the firm named as the archive's
        const char *bisher;      // and as this installation's
    };
    for (const Fall &f : {Fall{"ältere Sicherung ohne Firma", "Mandanten_Firma(_Schluessel)?=[^\r\n]*\r\n", "Andere AG", "DE333", "Eins KG", "Andere AG"},
                          Fall{"gleicher Name, anderer Schlüssel", "", "Eins KG", "DE999", "Eins KG, Nr. DE222", "Eins KG, Nr. DE999"},
                          Fall{"gleicher Name, Sicherung ohne Schlüssel", "Mandanten_Firma_Schluessel=[^\r\n]*\r\n", "Eins KG", "DE999",
                               "Eins KG, Nr. DE222", "Eins KG, Nr. DE999"}}) {
        SCOPED_TRACE(f.wie);
        QList<QPair<QString, QByteArray>> eintraege;
        for (auto [name, b] : inhalt) {
            if (name == QLatin1String("BackupInfo.ini")) {
                EXPECT_TRUE(b.contains("Mandanten_Firma_Schluessel=DE222\r\n"));
                if (*f.ohne)
                    b = QString::fromUtf8(b).remove(QRegularExpression(QString::fromUtf8(f.ohne))).toUtf8();
            }
            eintraege.append({name, b});
        }
        const QString archiv = gebaut(eintraege);
        for (const bool ja : {false, true}) {
            SCOPED_TRACE(ja ? "Ja" : "Nein");
            sql(1, QStringLiteral("update BAS_COMPANY set NAME1 = '%1', TAXIDENTNO = '%2' where ID = 1")
                       .arg(QString::fromUtf8(f.firmaJetzt), QString::fromUtf8(f.schluesselJetzt)));
            datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
            datei(D + QStringLiteral("1/b.pdf"), "geändert");
            datei(Global()->glPfade->pfSettings + QStringLiteral("Colors/a.fcf"), "geändert");
            Global()->glDatenbanken->Abmelden();
            const QStringList vorher = abbild();
            QString frage;
            QStringList beimFragen;
            testsupport::ModalSteps schritte;
            schritte.add([&](QDialog *d) {
                beimFragen = abbild();
                beantworten(d, ja ? "Ja" : "Nein", frage);
            });
            TBackupEintraege r;
            TRestoreMandant eins = mandant(1);
            eins.MandantenName = QStringLiteral("Firma Eins");
            r.RestoreMandant = {mandant(0), eins};
            zurueck(r, archiv);
            EXPECT_EQ(schritte.pending(), 0) << "not asked";
            EXPECT_EQ(beimFragen.join(QLatin1Char('\n')).toStdString(), vorher.join(QLatin1Char('\n')).toStdString()) << "written before the question";
            EXPECT_EQ(frage, QStringLiteral("Der Mandant Nr. 1 \"Firma Eins\" der Sicherungsdatei enthält die Daten der Firma \"%1\", der Mandant "
                                            "Nr. 1 \"%2\" dieser Installation führt aber die Firma \"%3\".\n\nSoll die Datenbank der Firma \"%3\" "
                                            "wirklich durch die der Firma \"%1\" ersetzt werden?")
                                 .arg(QString::fromUtf8(f.gesichert), Global()->glDatenbanken->dbHoleDatenbank(1)->dbDatenbankName,
                                      QString::fromUtf8(f.bisher)));
            Global()->glDatenbanken->Abmelden();
            if (!ja) {
                EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 0);
                EXPECT_EQ(r.AnzahlFehlerfreierDateien, 0);
                EXPECT_EQ(abbild().join(QLatin1Char('\n')).toStdString(), vorher.join(QLatin1Char('\n')).toStdString()) << "\"Nein\" left a change";
                EXPECT_TRUE(QDir(inst->folder()).entryList({QStringLiteral("Datensicherung-*"), QStringLiteral("Sicherungspruefung-*")}, QDir::Dirs).isEmpty());
                EXPECT_EQ(text(1, QStringLiteral("select NAME1 || '/' || TAXIDENTNO from BAS_COMPANY where ID = 1")),
                          QStringLiteral("%1/%2").arg(QString::fromUtf8(f.firmaJetzt), QString::fromUtf8(f.schluesselJetzt)));
            } else {
                EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 2);
                EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 0);
                EXPECT_EQ(text(1, QStringLiteral("select NAME1 || '/' || TAXIDENTNO from BAS_COMPANY where ID = 1")), QStringLiteral("Eins KG/DE222"));
                EXPECT_NE(readFile(D + QStringLiteral("1/b.pdf")), QByteArray("geändert"));
            }
        }
    }
}

// The restore template's file categories decide what comes back: a category it leaves out keeps
// the files that lie there now, the others are restored.
TEST_F(Wiederherstellen, ACategoryTheTemplateLeavesOutKeepsItsFiles)
{
    const QString archiv = sicherung();
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    datei(R + QStringLiteral("0/Eigene.fkrf"), "neuer als das Archiv");
    TBackupEintraege r;
    TRestoreMandant m = mandant();
    ASSERT_TRUE(m.MandantenTemplate.ReportsSichern) << "the built-in template restores everything";
    m.MandantenTemplate.ReportsSichern = false;
    r.RestoreMandant = {m};
    zurueck(r, archiv);
    EXPECT_TRUE(r.DateiFehlerEntpacken.isEmpty());
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("Angebot!")) << "documents are restored";
    EXPECT_EQ(readFile(R + QStringLiteral("0/Eigene.fkrf")), QByteArray("neuer als das Archiv")) << "print templates stay";
}

TEST_F(Wiederherstellen, ACompanyMissingInTheIniGetsItsEntryOrIsLeftToTheCompanyManagement)
{
    TBackupEintraege s;
    sichern(s, {auswahl("Firma Null", 0, "Alles Sichern"), auswahl("Firma Eins", 1, "Alles Sichern")});
    ASSERT_EQ(s.BackupDateiPruefen(), 0);
    const QString archiv = s.BackupDatei;
    TDatenbanken &d = *Global()->glDatenbanken;
    auto fehlt = [&] {
        d.Abmelden();
        ASSERT_TRUE(IniSektionLoeschen(inst->iniFile(), QStringLiteral("Database 1")));
        d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
        ASSERT_FALSE(d.KannDatenBankAktiviertWerden(1));
    };
    auto beide = [this](TBackupEintraege &r) {
        TRestoreMandant eins = mandant(1);
        eins.MandantenName = QStringLiteral("Firma Eins");
        r.RestoreMandant = {mandant(0), eins};
        r.RestorePfade.Dokumente = daten.path() + QStringLiteral("/Neu/D/");
        r.RestorePfade.Reports = R;
    };
    auto fehler = [](const TBackupEintraege &r) {
        QStringList l;
        for (const TFehler &f : std::as_const(r.DatenbankFehlerListe))
            l << f.FehlerhafteDatei + QLatin1Char(':') + f.Fehler;
        return l.join(QLatin1Char('|')).toStdString();
    };
    const QString datei1 = inst->databaseFile(1);

    // Entry and file gone: the entry is made from the active one, the database restored into it.
    fehlt();
    QFile::remove(datei1);
    {
        TBackupEintraege r;
        beide(r);
        zurueck(r, archiv);
        EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 2) << fehler(r);
        EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 0);
    }
    EXPECT_EQ(IniWertLesen(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DBName")), QStringLiteral("Firma Eins"));
    EXPECT_EQ(IniWertLesen(inst->iniFile(), QStringLiteral("Database 1"), QStringLiteral("DatabaseCompletePath")), datei1);
    EXPECT_TRUE(datei1.endsWith(QStringLiteral("/Database/KOPUDB1.fdb")));
    d.Abmelden();
    EXPECT_EQ(text(1, QStringLiteral("select NAME1 from BAS_USERS where ID = 7")), QStringLiteral("Lang"));
    // Its user's documents folder follows the new target.
    EXPECT_EQ(text(1, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 7 and SETTING_TYPE = 5")),
              daten.path() + QStringLiteral("/Neu/D/"));

    // The entry cannot be written (no Ferolt.ini): the hint and the company management, cancelled;
    // company 1 keeps its database and folders, company 0 is restored.
    fehlt();
    sql(1, QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = '/vorher/' where USERID = 7 and SETTING_TYPE = 5"));
    const QByteArray vorher = readFile(datei1);
    const QString iniKopie = inst->iniFile() + QStringLiteral(".weg");
    ASSERT_TRUE(QFile::rename(inst->iniFile(), iniKopie));
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    int verwaltung = 0;
    mainWindowHooks().MandantenverwaltungAnzeigen = [&verwaltung](bool &) {
        ++verwaltung;
        return 3;
    };
    TBackupEintraege r;
    beide(r);
    zurueck(r, archiv);
    mainWindowHooks().MandantenverwaltungAnzeigen = {};
    ASSERT_TRUE(QFile::rename(iniKopie, inst->iniFile()));
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.startsWith(QStringLiteral("Der wiederherzustellende Mandant Nr. 1 \"Firma Eins\", ist derzeit nicht eingerichtet.")))
        << dialoge.last().text.toStdString();
    EXPECT_EQ(verwaltung, 1);
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1) << fehler(r);
    EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
    EXPECT_NE(fehler(r).find("Der Mandant Nr. 1 ist in dieser Installation nicht eingerichtet."), std::string::npos) << fehler(r);
    EXPECT_EQ(readFile(datei1), vorher);
    d.Abmelden();
    EXPECT_EQ(text(1, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 7 and SETTING_TYPE = 5")), QStringLiteral("/vorher/"));
}

// A read-only "Ferolt.ini" is named as the cause; the company management, which could not write it
// either, stays closed; the file, the missing company's database and every file stay as they were.
TEST_F(Wiederherstellen, AReadOnlyIniIsNamedAndTheMissingCompanyIsNotHalfSetUp)
{
    TBackupEintraege s;
    sichern(s, {auswahl("Firma Null", 0, "Alles Sichern"), auswahl("Firma Eins", 1, "Alles Sichern")});
    ASSERT_EQ(s.BackupDateiPruefen(), 0);
    TDatenbanken &d = *Global()->glDatenbanken;
    d.Abmelden();
    ASSERT_TRUE(IniSektionLoeschen(inst->iniFile(), QStringLiteral("Database 1")));
    d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
    ASSERT_FALSE(d.KannDatenBankAktiviertWerden(1));
    const QString ini = inst->iniFile();
    const QString datei1 = inst->databaseFile(1);
    const QByteArray db1Vorher = readFile(datei1);
    const auto schreibbar = QFile::permissions(ini);
    ASSERT_TRUE(QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    const auto zurueckSetzen = qScopeGuard([&] { QFile::setPermissions(ini, schreibbar); });
    const QByteArray iniVorher = readFile(ini);
    ferolt::ui::ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    int verwaltung = 0;
    mainWindowHooks().MandantenverwaltungAnzeigen = [&verwaltung](bool &) {
        ++verwaltung;
        return 1;
    };
    const auto ohneHaken = qScopeGuard([] { mainWindowHooks().MandantenverwaltungAnzeigen = {}; });
    TBackupEintraege r;
    TRestoreMandant eins = mandant(1);
    eins.MandantenName = QStringLiteral("Firma Eins");
    r.RestoreMandant = {mandant(0), eins};
    r.RestorePfade.Dokumente = daten.path() + QStringLiteral("/Neu/D/");
    r.RestorePfade.Reports = R;
    zurueck(r, s.BackupDatei);

    const QString ursache = QStringLiteral("Der Mandant \"Firma Eins\" konnte nicht in die Datei \"%1\" eingetragen werden.").arg(ini);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text, ursache);
    EXPECT_EQ(verwaltung, 0);
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
    ASSERT_FALSE(r.DatenbankFehlerListe.isEmpty());
    EXPECT_EQ(r.DatenbankFehlerListe.last().Fehler, ursache);
    EXPECT_EQ(readFile(ini), iniVorher);
    EXPECT_EQ(readFile(datei1), db1Vorher);
    EXPECT_TRUE(QDir(daten.path() + QStringLiteral("/Neu/D/")).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty())
        << "no file is restored beside the failed database";
}

TEST_F(Wiederherstellen, TheArchivesProvedBackupIsNotValidatedTwiceOtherRestoresAre)
{
    const QString archiv = sicherung();
    // The tools write their command lines, then become the real ones.
    const QString zeilen = werkzeuge.file(QStringLiteral("cmdline"));
    for (const char *name : {"gbak", "gfix"}) {
        const QString echt = QStandardPaths::findExecutable(QString::fromLatin1(name));
        ASSERT_FALSE(echt.isEmpty()) << name;
        QFile f(werkzeuge.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\necho \"$(basename $0) $*\" >> '%1'\nexec '%2' \"$@\"\n").arg(zeilen, echt).toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    TPfade &p = *Global()->glPfade;
    const QString gbakVorher = p.pfGBakDatei, gfixVorher = p.pfGFixDatei;
    p.pfGBakDatei = p.pfGFixDatei = werkzeuge.path() + QLatin1Char('/');
    TBackupEintraege r;
    zurueck(r, archiv);
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
    QByteArray aufrufe = readFile(zeilen);
    EXPECT_TRUE(aufrufe.contains("gbak -c -rep")) << aufrufe.toStdString();
    EXPECT_TRUE(aufrufe.contains("gfix -online")) << aufrufe.toStdString();
    EXPECT_FALSE(aufrufe.contains("gfix -v -full")) << aufrufe.toStdString();

    // Any other backup with its checksum (the update's safety backup) is validated once restored.
    QFile::remove(zeilen);
    TDatenbanken &d = *Global()->glDatenbanken;
    d.Abmelden();
    TGBak g;
    g.SetzeDatenbank(*d.dbHoleDatenbank(0));
    g.gbBenutzerDaten = daten.path() + QStringLiteral("/Update/");
    g.ErstelleSicherungsDatei(0, true);
    ASSERT_TRUE(QFileInfo::exists(PruefsummenDatei(g.SicherungsDatei(0))));
    g.StelleSicherungWiederherBackup(0, true);
    EXPECT_FALSE(g.Datenbankfehler) << g.Log.join(QLatin1Char('\n')).toStdString();
    aufrufe = readFile(zeilen);
    EXPECT_TRUE(aufrufe.contains("gfix -v -full")) << aufrufe.toStdString();
    p.pfGBakDatei = gbakVorher;
    p.pfGFixDatei = gfixVorher;
}

TEST_F(Wiederherstellen, IntoNewTargetsTheUsersFoldersFollow)
{
    sql(0, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (9002, 5, 2, '/alt/news/')"));
    sql(0, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (9006, 5, 6, '/alt/archiv/')"));
    sql(0, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (9058, 5, 58, '/alt/export/')"));
    sql(0, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (9059, 5, 59, '')"));
    sql(0, QStringLiteral("insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) values (9106, 6, 6, '')"));
    const QString archiv = sicherung();
    const QString N = daten.path() + QStringLiteral("/Neu/");
    TBackupEintraege r;
    r.RestorePfade.Dokumente = N + QStringLiteral("D/");
    r.RestorePfade.Reports = N + QStringLiteral("R/");
    r.RestorePfade.Archiv = N + QStringLiteral("A/");
    r.RestorePfade.FExports = N + QStringLiteral("E/");
    r.RestorePfade.OnlineUpdate = N + QStringLiteral("U/");
    zurueck(r, archiv);
    EXPECT_EQ(readFile(N + QStringLiteral("D/0/01/Angebot.pdf")), QByteArray("Angebot!"));
    EXPECT_EQ(readFile(N + QStringLiteral("R/0/Eigene.fkrf")), QByteArray("eigene Vorlage"));
    Global()->glDatenbanken->Abmelden();
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 6 and SETTING_TYPE = 5")), N + QStringLiteral("D/"));
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 5 and SETTING_TYPE = 1")), N + QStringLiteral("R/"));
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where USERID = 5 and SETTING_TYPE = 2")), QStringLiteral("/alt/news/"));
    // Archive and exports follow where a folder was set; the online-update folder always; an
    // empty archive setting stays empty.
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where ID = 9006")), N + QStringLiteral("A/"));
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where ID = 9058")), N + QStringLiteral("E/"));
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where ID = 9059")), N + QStringLiteral("U/"));
    EXPECT_EQ(text(0, QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_LOCAL where ID = 9106")), QString());
}

TEST_F(Wiederherstellen, ADamagedArchiveChangesNothing)
{
    const QString archiv = sicherung();
    const QByteArray heil = readFile(archiv);
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (41, 'Marke', 2)"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "neuer Stand");
    const ino_t vorher = inode(inst->databaseFile(0));
    struct Fall
    {
        const char *was;
        std::function<void()> schaden;
    };
    const Fall faelle[] = {
        {"flipped byte", [&] {
             QByteArray b = heil;
             // The entry's deflated data follows its local header, name and extra field.
             const qsizetype kopf = b.indexOf(QByteArray("Documents/0/01/Angebot.pdf")) - 30;
             const int extra = quint8(b[kopf + 28]) | (quint8(b[kopf + 29]) << 8);
             const qsizetype daten = kopf + 30 + 26 + extra;
             b[daten + 1] = char(b[daten + 1] ^ 0x40);
             schreiben(archiv, b);
         }},
        {"cut at 90 %", [&] { schreiben(archiv, heil.left(heil.size() * 9 / 10)); }},
        // Through libzip: the zip's own CRC is right, only the manifest tells.
        {"right CRC, wrong SHA-256", [&] {
             schreiben(archiv, heil);
             int fehler = 0;
             zip_t *za = zip_open(QFile::encodeName(archiv).constData(), 0, &fehler);
             static const char anderer[] = "anderes Angebot";
             zip_source_t *q = zip_source_buffer(za, anderer, sizeof anderer - 1, 0);
             zip_file_replace(za, zip_uint64_t(zip_name_locate(za, "Documents/0/01/Angebot.pdf", 0)), q, 0);
             zip_close(za);
         }},
        {"manifest missing", [&] {
             schreiben(archiv, heil);
             int fehler = 0;
             zip_t *za = zip_open(QFile::encodeName(archiv).constData(), 0, &fehler);
             zip_delete(za, zip_uint64_t(zip_name_locate(za, "Manifest.sha256", 0)));
             zip_close(za);
         }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        f.schaden();
        TBackupEintraege r;
        zurueck(r, archiv);
        ASSERT_EQ(r.DateiFehlerEntpacken.size(), 1);
        EXPECT_TRUE(r.DateiFehlerEntpacken[0].Fehler.contains(QStringLiteral("ist beschädigt oder unvollständig")));
        EXPECT_TRUE(r.DateiFehlerEntpacken[0].Fehler.endsWith(QStringLiteral("Es wurde nichts wiederhergestellt; Ihre Daten sind unverändert.")));
        EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("neuer Stand"));
        nichtsAngefasst(r, vorher, 41);
    }
}

TEST_F(Wiederherstellen, DamageInTheLastEntryLeavesNoTraceOfTheEntriesUnpackedBeforeIt)
{
    const QString archiv = sicherung();
    QString letzter;
    {
        archive::ArchiveReader leser;
        ASSERT_TRUE(leser.open(archiv));
        const QList<archive::EntryInfo> alle = leser.entries();
        ASSERT_GE(alle.size(), 3);
        letzter = alle[alle.size() - 2].name; // before the manifest
    }
    QByteArray b = readFile(archiv);
    const qsizetype kopf = b.indexOf(letzter.toUtf8()) - 30;
    ASSERT_GT(kopf, 0);
    const int extra = quint8(b[kopf + 28]) | (quint8(b[kopf + 29]) << 8);
    const qsizetype daten0 = kopf + 30 + letzter.toUtf8().size() + extra;
    b[daten0 + 1] = char(b[daten0 + 1] ^ 0x40);
    schreiben(archiv, b);
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (46, 'Marke', 2)"));
    auto dateien = [](const QString &ordner) {
        QStringList l;
        for (QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            l << it.next();
        l.sort();
        return l;
    };
    const QStringList berichteVorher = dateien(R);
    const ino_t vorher = inode(inst->databaseFile(0));
    TBackupEintraege r;
    r.RestorePfade.Dokumente = daten.path() + QStringLiteral("/Neu/Tief/D/");
    r.RestorePfade.Reports = R;
    zurueck(r, archiv);
    ASSERT_EQ(r.DateiFehlerEntpacken.size(), 1);
    EXPECT_TRUE(r.DateiFehlerEntpacken[0].Fehler.contains(QStringLiteral("ist beschädigt oder unvollständig (%1)").arg(letzter)))
        << r.DateiFehlerEntpacken[0].Fehler.toStdString();
    // Neither the new folders nor a temporary file in the old ones, nor the working copy.
    EXPECT_FALSE(QFileInfo::exists(daten.path() + QStringLiteral("/Neu")));
    EXPECT_EQ(dateien(R), berichteVorher);
    EXPECT_TRUE(QDir(inst->folder()).entryList({QStringLiteral("Database *")}, QDir::Files).isEmpty());
    nichtsAngefasst(r, vorher, 46);
}

TEST_F(Wiederherstellen, AWorkingCopyChangedAfterItsCheckIsNotRestored)
{
    const QString archiv = sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (47, 'Marke', 2)"));
    TDatenbanken &d = *Global()->glDatenbanken;
    d.Abmelden();
    const ino_t vorher = inode(inst->databaseFile(0));
    TGBak g;
    g.SetzeDatenbank(*d.dbHoleDatenbank(0));
    g.gbSicherungBewiesen = true;
    const QString kopie = g.gbBenutzerDaten + QStringLiteral("Database 0");
    archive::StagedExtraction x;
    const int k = x.add(QStringLiteral("Database 0"), kopie, false);
    ASSERT_EQ(x.run(archiv).code, 0);
    g.gbGepruefteSumme = x.sum(k);
    g.gbGepruefteDatei = x.identity(k);
    // One byte other, the size the same; the change time's grain is the kernel's tick.
    QThread::msleep(50);
    {
        QFile f(kopie);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        char c = 0;
        f.getChar(&c);
        f.seek(f.size() / 2);
        f.putChar(char(c ^ 1));
    }
    g.StelleSicherungWiederher(0, true);
    EXPECT_TRUE(g.Datenbankfehler);
    EXPECT_TRUE(g.Log.join(QLatin1Char('\n')).contains(QStringLiteral("ihre Prüfsumme stimmt nicht"))) << g.Log.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(inode(inst->databaseFile(0)), vorher);
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 47")), 1);
}

TEST_F(Wiederherstellen, ATargetDiskWithoutRoomRefusesBeforeAnythingIsWritten)
{
    testsupport::SmallDisk disk(20);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk (needs root)";
    QByteArray gross(24 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator zufall(5);
    zufall.fillRange(reinterpret_cast<quint32 *>(gross.data()), gross.size() / 4);
    datei(D + QStringLiteral("0/01/Gross.bin"), gross);
    ohnePlatzVerweigert(disk, sicherung(), 43, {});
}

TEST_F(Wiederherstellen, AFullTargetDiskRefusesEvenASmallArchive)
{
    testsupport::SmallDisk disk(4);
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk (needs root)";
    disk.fill(0);
    ASSERT_EQ(QStorageInfo(disk.folder()).bytesAvailable(), 0);
    ohnePlatzVerweigert(disk, sicherung(), 44, {QStringLiteral("fuellung")});
}

TEST_F(Wiederherstellen, ACancelDuringASlowGbakEndsItAndLeavesTheDatabaseOnline)
{
    const QString archiv = sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (44, 'Marke', 2)"));
    const QString pidDatei = werkzeuge.file(QStringLiteral("gbak.pid"));
    // A gbak left to run its course marks its end; a cancelled one never gets there.
    const QString ende = werkzeuge.file(QStringLiteral("gbak.ende"));
    gbakErsetzen("echo $$ > '" + pidDatei.toUtf8() + "'\nsleep 30 </dev/null >/dev/null 2>&1\ntouch '" + ende.toUtf8() + "'\n");
    StatusLines zeilen;
    TBackupEintraege r(&zeilen);
    // The wizard's cancel once gbak runs.
    QTimer abbruch;
    QObject::connect(&abbruch, &QTimer::timeout, [&] {
        if (QFileInfo::exists(pidDatei) && !r.BackUpAbgebroch)
            r.BackUpAbgebroch = true;
    });
    abbruch.start(50);
    zurueck(r, archiv);
    ASSERT_TRUE(r.BackUpAbgebroch);
    EXPECT_FALSE(QFileInfo::exists(ende)) << "gbak was waited out, not ended";
    // gbak is gone.
    const QByteArray pid = readFile(pidDatei).trimmed();
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(pid)));
    EXPECT_FALSE(zeilen.zeilen.contains(QStringLiteral("Datenwiederherstellung abgeschlossen.")));
    Global()->glDatenbanken->Abmelden();
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 44")), 1);
}

TEST_F(Wiederherstellen, NamesFromTheArchiveAreNeverTrusted)
{
    gbakErsetzen("touch '" + daten.file(QStringLiteral("gbak-gerufen")).toUtf8() + "'\nexit 1\n");
    const QString archiv = gebaut({{QStringLiteral("Documents/0/../../x"), "raus"},
                                   {QStringLiteral("/tmp/y"), "absolut"},
                                   {QStringLiteral("Documents/0/link"), "/etc/passwd"},
                                   {QStringLiteral("Documents/0/x/Settings/y"), "nur Dokument"},
                                   {QStringLiteral("Documents/0/Database 0.pdf"), "eine Datei"},
                                   {QStringLiteral("Documents/2/a"), "anderer Mandant"},
                                   {QStringLiteral("Documents/0/Thumbs.db"), "nie"}},
                                  {QStringLiteral("Documents/0/link")});
    const QString S2 = daten.path() + QStringLiteral("/S2/");
    Global()->glPfade->pfSettings = S2;
    TBackupEintraege r;
    zurueck(r, archiv);
    QStringList fehler;
    for (const TFehler &f : std::as_const(r.DateiFehlerEntpacken))
        fehler << f.FehlerhafteDatei;
    EXPECT_EQ(fehler, (QStringList{QStringLiteral("Documents/0/../../x"), QStringLiteral("/tmp/y"), QStringLiteral("Documents/0/link")}));
    EXPECT_FALSE(QFileInfo::exists(daten.path() + QStringLiteral("/x")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/y")));
    EXPECT_FALSE(QFileInfo::exists(D + QStringLiteral("0/link")));
    EXPECT_EQ(readFile(D + QStringLiteral("0/x/Settings/y")), QByteArray("nur Dokument"));
    EXPECT_FALSE(QFileInfo::exists(S2 + QStringLiteral("y")));
    EXPECT_EQ(readFile(D + QStringLiteral("0/Database 0.pdf")), QByteArray("eine Datei"));
    EXPECT_FALSE(QFileInfo::exists(daten.file(QStringLiteral("gbak-gerufen"))));
    EXPECT_FALSE(QFileInfo::exists(D + QStringLiteral("2/a")));
    EXPECT_FALSE(QFileInfo::exists(D + QStringLiteral("0/Thumbs.db")));
    EXPECT_EQ(r.AnzahlFehlerfreierDateien, 2);

    // A link inside the target folder is not written through.
    ASSERT_TRUE(QFile::link(daten.path(), D + QStringLiteral("0/weiter")));
    const QString zwei = gebaut({{QStringLiteral("Documents/0/weiter/z"), "durch den Verweis"}});
    TBackupEintraege s;
    zurueck(s, zwei);
    EXPECT_FALSE(QFileInfo::exists(daten.path() + QStringLiteral("/z")));
    EXPECT_EQ(s.DateiFehlerEntpacken.size(), 1);
}

TEST_F(Wiederherstellen, ColoursAndSkinsOfA20ArchiveStayOut)
{
    const QString archiv = gebaut({{QStringLiteral("Settings/Colors/a"), "a"}, {QStringLiteral("Settings/Skins/b"), "b"},
                                   {QStringLiteral("Settings/FormStorage/c"), "c"}});
    for (const auto &[version, erwartet] : {std::pair{"2.0.1.4", 1}, std::pair{"3.0.0.1", 3}}) {
        const QString S2 = daten.path() + QStringLiteral("/S-%1/").arg(QLatin1String(version));
        Global()->glPfade->pfSettings = S2;
        TBackupEintraege r;
        TRestoreMandant zweiter = mandant(1);
        r.RestoreMandant = {mandant(), zweiter};
        zurueck(r, archiv, QString::fromLatin1(version));
        int da = 0;
        for (const char *n : {"Colors/a", "Skins/b", "FormStorage/c"})
            da += QFileInfo::exists(S2 + QLatin1String(n)) ? 1 : 0;
        EXPECT_EQ(da, erwartet) << version;
        EXPECT_TRUE(QFileInfo::exists(S2 + QStringLiteral("FormStorage/c")));
        EXPECT_EQ(r.AnzahlFehlerfreierDateien, erwartet) << "once per entry";
    }
}

// A restore into a second installation: the archive's colour file is enciphered with the first
// installation's keys, which no archive holds. It leaves this installation's own file, so the next
// start reads its colours without a warning; a colour file this installation can read (its own,
// or a plain one) is taken over enciphered with its keys.
TEST_F(Wiederherstellen, AColourFileOfAnotherInstallationLeavesThisOnesAndTheStartWarnsNot)
{
    testsupport::TempFolder schluessel;
    const QByteArray farben = ferolt::colours::shippedColourFile();
    ASSERT_TRUE(farben.startsWith("[TForm0]"));
    const auto verschluesselt = [&](const QByteArray &klar) {
        const QString t = schluessel.file(QStringLiteral("t.clr"));
        EXPECT_EQ(writeEncipheredFile(t, klar), 0);
        return readFile(t);
    };
    cipherkeys::setKeyFile(schluessel.file(QStringLiteral("erste/Ferolt.key")));
    const QByteArray fremd = verschluesselt(farben + "\r\n; erste Installation\r\n");
    cipherkeys::setKeyFile(schluessel.file(QStringLiteral("zweite/Ferolt.key")));
    const auto zuruecksetzen = qScopeGuard([] { cipherkeys::setKeyFile(QString()); });
    const QString C = S + QStringLiteral("Colors/");
    ASSERT_EQ(ferolt::colours::installShippedColourFile(C), 0);
    const QString eigene = C + QStringLiteral("6-weis-weis-Rand.clr"); // the shipped one
    ASSERT_TRUE(QFileInfo::exists(eigene)) << QDir(C).entryList().join(QLatin1Char(',')).toStdString();
    const QByteArray eigeneVorher = readFile(eigene);
    const QString archiv = gebaut({{QStringLiteral("Settings/Colors/6-weis-weis-Rand.clr"), fremd},
                                   {QStringLiteral("Settings/Colors/Gleich.clr"), verschluesselt(farben + "\r\n; zweite\r\n")},
                                   {QStringLiteral("Settings/Colors/Klar.clr"), farben}});
    TBackupEintraege r;
    StatusLines zeilen;
    r.beFortschritt = &zeilen;
    zurueck(r, archiv);
    EXPECT_TRUE(r.DateiFehlerEntpacken.isEmpty());
    EXPECT_EQ(readFile(eigene), eigeneVorher);
    EXPECT_TRUE(zeilen.zeilen.contains(QStringLiteral("Die Farbeinstellungen \"Settings/Colors/6-weis-weis-Rand.clr\" der Sicherung stammen aus einer "
                                                      "anderen Installation; es bleiben die Farbeinstellungen dieser Installation.")))
        << zeilen.zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.AnzahlFehlerfreierDateien, 2);
    EXPECT_EQ(PruefeDateiVerschluesselt(C + QStringLiteral("Klar.clr"), QStringLiteral("[TForm0]")), 1) << "stored enciphered";
    // The start reads each colour file without the warning.
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    for (const char *name : {"6-weis-weis-Rand.clr", "Gleich.clr", "Klar.clr"}) {
        SCOPED_TRACE(name);
        TFarbEngine engine;
        engine.setPfad(C);
        EXPECT_EQ(engine.LeseIniDateiAus(QLatin1String(name)), 0);
        EXPECT_TRUE(engine.FarbeinstellungenVerfuegbar());
    }
    EXPECT_TRUE(dialoge.requests().isEmpty()) << dialoge.requests().first().text.toStdString();
    QByteArray gleich;
    ASSERT_EQ(readSettingsFile(C + QStringLiteral("Gleich.clr"), QStringLiteral("[TForm0]"), gleich), 0);
    EXPECT_TRUE(gleich.endsWith("; zweite\r\n"));
}

TEST_F(Wiederherstellen, AFailedGbakKeepsTheOldDatabaseOnline)
{
    const QString archiv = sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (42, 'Marke', 2)"));
    gbakErsetzen("echo 'gbak: ERROR: kaputt'\nexit 1\n");
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    TBackupEintraege r;
    zurueck(r, archiv);
    // The archive's files do not come without their database.
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("geändert"));
    EXPECT_EQ(r.AnzahlFehlerfreierDateien, 0);
    EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
    EXPECT_FALSE(r.DatenbankRueckgesichert);
    QStringList fehler;
    for (const TFehler &f : std::as_const(r.DatenbankFehlerListe))
        fehler << f.FehlerhafteDatei + QLatin1Char('|') + f.Fehler;
    EXPECT_TRUE(fehler.contains(QStringLiteral("|gbak: ERROR: kaputt"))) << fehler.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(fehler.contains(QStringLiteral("Database 0|")));
    Global()->glDatenbanken->Abmelden();
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 42")), 1);
}

// Another program on this computer holds the company's file: the restore refuses that database
// before it replaces anything, says why in words rather than gfix's exit code, and takes none of
// the archive's files.
TEST_F(Wiederherstellen, ASecondProgramOnTheFileIsNamedInWordsAndNothingIsReplaced)
{
    const QString archiv = sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (43, 'Marke', 2)"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    const ino_t vorher = inode(inst->databaseFile(0));
    Global()->glDatenbanken->Abmelden();
    testsupport::ZweitesProgramm zweites;
    ASSERT_TRUE(zweites.oeffnen(inst->databaseFile(0)));
    TBackupEintraege r;
    zurueck(r, archiv);
    zweites.beenden();
    QStringList fehler;
    for (const TFehler &f : std::as_const(r.DatenbankFehlerListe))
        fehler << f.FehlerhafteDatei + QLatin1Char('|') + f.Fehler;
    EXPECT_EQ(fehler, (QStringList{QStringLiteral("|gbak: ERROR: Die Datenbank konnte für die Wiederherstellung nicht heruntergefahren werden: "
                                                  "Ein anderes Programm auf diesem Rechner hat die Datenbank geöffnet, etwa die Ferolt "
                                                  "Warenwirtschaft in einem zweiten Fenster.\r\n\r\nBitte beenden Sie dieses Programm und "
                                                  "versuchen Sie es erneut.\r\n\r\nSie wurde nicht wiederhergestellt; die bisherige "
                                                  "Datenbank bleibt unverändert."),
                                   QStringLiteral("Database 0|")}))
        << fehler.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
    EXPECT_FALSE(r.DatenbankRueckgesichert);
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("geändert"));
    EXPECT_EQ(inode(inst->databaseFile(0)), vorher);
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 43")), 1);
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from MON$DATABASE where MON$SHUTDOWN_MODE = 0")), 1) << "online";
}

// A restore whose database fails takes none of the archive's files: the folders it made for
// them go again, a folder that was there before stays, empty or not.
TEST_F(Wiederherstellen, AFailedRestoreRemovesTheFoldersItMadeAndOnlyThose)
{
    const QString archiv = sicherung();
    gbakErsetzen("echo 'gbak: ERROR: kaputt'\nexit 1\n");
    const QString N = daten.path() + QStringLiteral("/Neu/");
    const QString leer = daten.path() + QStringLiteral("/Leer/");
    ASSERT_TRUE(QDir().mkpath(leer));
    TBackupEintraege r;
    r.RestorePfade.Dokumente = N + QStringLiteral("D/");
    r.RestorePfade.Reports = leer;
    zurueck(r, archiv);
    EXPECT_EQ(r.AnzahlFehlerhafterDatenbanken, 1);
    EXPECT_EQ(r.AnzahlFehlerfreierDateien, 0);
    EXPECT_FALSE(QFileInfo::exists(N)) << "made by the restore";
    EXPECT_TRUE(QFileInfo(leer).isDir()) << "there before";
    EXPECT_EQ(QDir(leer).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

// A restore killed at its steps (the child below, on this installation): after the next logon the
// database is online and either the old one beside the old files or the restored one; the
// archive's files never stand beside the old database. The next run restores all and leaves no
// working copy or side file behind.
TEST_F(Wiederherstellen, AKilledRestoreLeavesNoArchiveFileBesideTheOldDatabaseAndTheNextRunCompletes)
{
    // The logon's note that it ended a shutdown left behind is answered.
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    const QString archiv = sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (45, 'Marke', 2)"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    struct Fall
    {
        const char *zeile;
        bool restauriert;
    };
    // The temporary files of the archive's files beside their targets.
    const auto temporaere = [&] {
        QStringList l;
        QDirIterator it(daten.path(), {QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            l << it.next();
        return l;
    };
    bool temporaereGesehen = false;
    for (const Fall &f : {Fall{"Entpacke: Reports/0/Eigene.fkrf", false}, Fall{"Fahre Datenbank Firma Null herunter.", false},
                          Fall{"Wiederherstellen der Datenbank Firma Null", false},
                          Fall{"Wiederherstellen der Datenbank Firma Null abgeschlossen.", true}}) {
        SCOPED_TRACE(f.zeile);
        Global()->glDatenbanken->Abmelden();
        ASSERT_TRUE(kindBisZumAbbruch("WiederherstellenKind.BisZumAbbruch", QString::fromUtf8(f.zeile), *inst, daten.path(),
                                      {QStringLiteral("FEROLT_TEST_ARCHIV=") + archiv}));
        // The next start's logon ends a shutdown the killed run left.
        ASSERT_TRUE(Global()->glDatenbanken->Anmelden(0));
        Global()->glDatenbanken->Abmelden();
        EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 45")), f.restauriert ? 0 : 1);
        EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("geändert"));
        temporaereGesehen = temporaereGesehen || !temporaere().isEmpty();
    }
    EXPECT_TRUE(temporaereGesehen);
    TBackupEintraege r;
    zurueck(r, archiv);
    // What the killed runs unpacked beside the targets went with the next run.
    EXPECT_EQ(temporaere(), QStringList());
    EXPECT_EQ(r.AnzahlFehlerfreierDatenbanken, 1);
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("Angebot!"));
    EXPECT_TRUE(QDir(inst->folder()).entryList({QStringLiteral("Database *")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(inst->databaseFolder()).entryList({QStringLiteral("*.restore")}, QDir::Files).isEmpty());
}

// The kill test's child: the restore of the parent's installation, killed at the status line named.
TEST(WiederherstellenKind, BisZumAbbruch)
{
    KindInstallation kind;
    if (kind.bei.isEmpty())
        GTEST_SKIP() << "only as the child of the kill test";
    ASSERT_TRUE(kind.einrichten());
    const QString ziele = kind.ziele;
    AbbruchBeiZeile abbruch(kind.bei);
    TBackupEintraege r(&abbruch);
    r.AusgewaehlteRestoreDatei = qEnvironmentVariable("FEROLT_TEST_ARCHIV");
    TRestoreMandant m;
    m.MandantenName = QStringLiteral("Firma Null");
    m.MandantenNummer = 0;
    TDatensicherungsTemplates t;
    t.ListeTemplates = TDatensicherungsTemplates::EingebauteVorlagen();
    t.dstHoleVorlageZuNamen(QStringLiteral("Alles Wiederherstellen"), m.MandantenTemplate);
    r.RestoreMandant = {m};
    r.RestorePfade.Dokumente = ziele + QStringLiteral("/D/");
    r.RestorePfade.Reports = ziele + QStringLiteral("/R/");
    r.DateienAusBackupDateiRuecksichern(QStringLiteral("3.0.0.1"));
    FAIL() << "not killed at " << kind.bei.toStdString();
}

// The overall bar: an entry's share of the whole, none for an empty one.
TEST(WiederherstellenFortschritt, AnEntrysShareOfTheBarAndNoneWithoutSize)
{
    TBackupEintraege e;
    e.beDateiProzentRestore = 30;
    EXPECT_DOUBLE_EQ(e.SolveForYGesamtRestore(50, 200), 7.5);
    EXPECT_DOUBLE_EQ(e.SolveForYGesamtRestore(0, 0), 0);
}

// ---- the restore selection lists

namespace {

class RestoreListen : public BackupSchreiben
{
protected:
    void SetUp() override
    {
        BackupSchreiben::SetUp();
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        RegistryStore::setRootFolder(daten.path() + QStringLiteral("/registry"));
    }
    void TearDown() override
    {
        RegistryStore::setRootFolder(QString());
        dialoge.reset();
        BackupSchreiben::TearDown();
    }
    // An archive of the given information file, written by the container as the writer writes it.
    QString gebaut(const QString &name, const QByteArray &info, const QByteArray &kommentar = "Sicherungsart: Benutzerdefiniert\r\n")
    {
        QDir().mkpath(ziel);
        archive::ArchiveWriter w(ziel + name, QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
        w.addData(info, QStringLiteral("BackupInfo.ini"), archive::LevelNormal);
        w.addData(kommentar, QStringLiteral("Kommentar.txt"), archive::LevelNormal);
        QList<archive::ArchiveWriter::Failure> f;
        EXPECT_TRUE(w.close(f));
        return ziel + name;
    }
    QStringList archivZeilen()
    {
        memtable::MemTable &t = *sicherungsModul->SQLMemTableBackupDateien;
        QStringList l;
        for (t.first(); !t.eof(); t.next())
            l << t.field(QStringLiteral("ID")).asString() + QLatin1Char(' ') + t.field(QStringLiteral("BACKUP_FILENAME")).asString();
        return l;
    }
    // Rows of the folder table: "client user name | backup | proposal".
    QStringList pfadZeilen()
    {
        memtable::MemTable &t = *sicherungsModul->SQLMemTableRestorePfadAuswahl;
        QStringList l;
        for (t.first(); !t.eof(); t.next())
            l << QStringLiteral("%1 %2 %3 | %4 | %5")
                     .arg(t.field(QStringLiteral("RESTORE_CLIENT")).asInteger())
                     .arg(t.field(QStringLiteral("RESTORE_USERID")).asInteger())
                     .arg(t.field(QStringLiteral("RESTORE_NAME")).asString(), t.field(QStringLiteral("RESTORE_BACKUPPATH")).asString(),
                          t.field(QStringLiteral("RESTORE_RESTOREPATH")).asString());
        return l;
    }
    // A company section of an information file with one user's folders.
    static QString sektion(int c, int u, int id, const QString &dokumente, const QString &version = QStringLiteral("3.0.0.1"))
    {
        return QStringLiteral("[Mandant %1 / Benutzer %2]\r\nMandanten_Nummer=%1\r\nMandanten_Name=Firma %1\r\nMandanten_DatenbankVersion=%5\r\n"
                              "Benutzer_ID=%3\r\nBenutzer_Dokumente=%4\r\nBenutzer_Exports=\r\nBenutzer_Reports=\r\nBenutzer_Archive=\r\n"
                              "Benutzer_Onlineupdate=\r\n")
            .arg(c)
            .arg(u)
            .arg(id)
            .arg(dokumente, version);
    }
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
};

} // namespace

TEST_F(RestoreListen, TheArchivesOfAFolderWithTheirFactsAndACutOneWarns)
{
    TBackupEintraege a;
    a.Kommentar = {QStringLiteral("Monatsende")};
    sichern(a, {zweiFirmen()[1]});
    ASSERT_EQ(a.BackupDateiPruefen(), 0);
    // B: a whole backup without comment, with the writer's texts.
    TBackupEintraege b;
    gebaut(QStringLiteral("Backup2014-03-08-09-00-00.fkbr"), a.BackupInfoText(), b.KommentarText(false));
    const QByteArray ganz = testsupport::readFile(a.BackupDatei);
    datei(ziel + QStringLiteral("Backup2014-03-07-20-00-00.fkbr"), ganz.left(ganz.size() / 2));
    datei(ziel + QStringLiteral("Backup2014-03-09-10-00-00.fkbr.part"), ganz);
    datei(ziel + QStringLiteral("notiz.txt"), "Notiz");

    TBackupEintraege r;
    r.beRestorePfad = ziel;
    EXPECT_EQ(r.RestoreGridFuellen(), 0);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Warnung..."));
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Beim Einlesen der Sicherungsdateien ist ein Fehler aufgetreten!\n\r\n\r"
                                                   "Die Datei \"Backup2014-03-07-20-00-00.fkbr\" ist beschädigt oder unvollständig."));
    EXPECT_EQ(archivZeilen(), (QStringList{QStringLiteral("1 Backup2014-03-07-18-05-09.fkbr"), QStringLiteral("2 Backup2014-03-08-09-00-00.fkbr")}));
    memtable::MemTable &t = *sicherungsModul->SQLMemTableBackupDateien;
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_DATE")).asDateTime(), QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_SIZE")).asString(), TBackupEintraege::DateiGroessenUmrechnung(ganz.size()));
    // The user's files alone: not the databases, the information file, the comment or the manifest.
    archive::ArchiveReader leser;
    ASSERT_TRUE(leser.open(a.BackupDatei));
    int dateien = 0;
    for (const archive::EntryInfo &i : leser.entries())
        dateien += i.name.contains(QLatin1Char('/')) ? 1 : 0;
    EXPECT_GT(dateien, 0);
    EXPECT_LT(dateien, int(leser.entries().size()) - 1);
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_FILECOUNT")).asInteger(), dateien);
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_DATABASE_VERSION")).asString(), QStringLiteral("3.0.2.8"));
    EXPECT_FALSE(t.field(QStringLiteral("BACKUP_FEROLT_VERSION")).asString().isEmpty());
    EXPECT_TRUE(t.field(QStringLiteral("BACKUP_COMMENTS")).asString().endsWith(QStringLiteral("Kommentar zu dieser Sicherung:\r\nMonatsende")));
    t.next();
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_COMMENTS")).asString(), QStringLiteral("Sicherungsart: Gesamtsicherung\r\n\r\nKein Kommentar eingetragen"));

    // A second call lists the same rows again; Cancel ends the listing at the cut file.
    dialoge->clear();
    r.RestoreGridFuellen();
    EXPECT_EQ(archivZeilen().size(), 2);
    dialoge->queue(ferolt::ui::ButtonCancel);
    r.RestoreGridFuellen();
    EXPECT_EQ(archivZeilen(), QStringList{QStringLiteral("1 Backup2014-03-07-18-05-09.fkbr")});
    // An empty folder: no row.
    r.beRestorePfad = daten.path() + QStringLiteral("/leer/");
    QDir().mkpath(r.beRestorePfad);
    r.RestoreGridFuellen();
    EXPECT_TRUE(archivZeilen().isEmpty());
}

// A whole zip archive of another program named like a backup is told as such, not as a damaged backup.
TEST_F(RestoreListen, AZipArchiveOfAnotherProgramIsNamedAsSuchAndACutBackupAsDamaged)
{
    TBackupEintraege a;
    sichern(a, {zweiFirmen()[1]});
    ASSERT_EQ(a.BackupDateiPruefen(), 0);
    const QByteArray ganz = testsupport::readFile(a.BackupDatei);
    // The same zip with another program's archive comment in place of our marker.
    QByteArray fremd = ganz;
    const qsizetype marke = fremd.lastIndexOf("FKBR");
    ASSERT_GT(marke, 0);
    fremd.replace(marke, 4, "ABCD");
    datei(ziel + QStringLiteral("Backup2014-03-07-20-00-00.fkbr"), ganz.left(ganz.size() / 2));
    datei(ziel + QStringLiteral("Backup2014-03-07-21-00-00.fkbr"), fremd);

    TBackupEintraege r;
    r.beRestorePfad = ziel;
    EXPECT_EQ(r.RestoreGridFuellen(), 0);
    ASSERT_EQ(dialoge->requests().size(), 2);
    const QString kopf = QStringLiteral("Beim Einlesen der Sicherungsdateien ist ein Fehler aufgetreten!\n\r\n\r");
    EXPECT_EQ(dialoge->requests()[0].text, kopf + QStringLiteral("Die Datei \"Backup2014-03-07-20-00-00.fkbr\" ist beschädigt oder unvollständig."));
    EXPECT_EQ(dialoge->requests()[1].text, kopf + QStringLiteral("Die Datei \"Backup2014-03-07-21-00-00.fkbr\" ist keine Sicherungsdatei der "
                                                                 "Ferolt Warenwirtschaft, sondern ein Zip-Archiv eines anderen Programms."));
    EXPECT_EQ(archivZeilen(), (QStringList{QStringLiteral("1 Backup2014-03-07-18-05-09.fkbr")}));
}

TEST_F(RestoreListen, TheHighestCompanyVersionIsTheArchivesDatabaseVersion)
{
    gebaut(QStringLiteral("Backup2014-03-07-18-05-09.fkbr"),
           (QStringLiteral("[VersionsNummer]\r\nDatenBankVersion=2.0.2.8\r\n") + sektion(0, 0, 5, QString(), QStringLiteral("2.0.2.8")) +
            sektion(1, 0, 7, QString(), QStringLiteral("3.0.0.1")) + QStringLiteral("[ProgrammInformationen]\r\nAnzahlMandanten=2\r\n"))
               .toUtf8());
    TBackupEintraege r;
    r.beRestorePfad = ziel;
    r.RestoreGridFuellen();
    memtable::MemTable &t = *sicherungsModul->SQLMemTableBackupDateien;
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_DATABASE_VERSION")).asString(), QStringLiteral("3.0.0.1"));
}

TEST_F(RestoreListen, FiveFolderRowsPerCompanyAndUserWithTheirProposals)
{
    const QString vorhanden = daten.path() + QStringLiteral("/Belege/");
    QDir().mkpath(vorhanden);
    QString info = QStringLiteral("[ProgrammInformationen]\r\nAnzahlMandanten=3\r\nAnzahlBenutzer_Mandant0=2\r\nAnzahlBenutzer_Mandant1=3\r\n"
                                  "AnzahlBenutzer_Mandant2=0\r\n");
    info += sektion(0, 0, 5, vorhanden) + sektion(0, 1, 6, daten.path() + QStringLiteral("/fehlt"));
    for (int u = 0; u < 3; ++u)
        info += sektion(1, u, 10 + u, QString());
    info += QStringLiteral("[Mandant 2 / Benutzer 0]\r\nMandanten_Nummer=2\r\nMandanten_Name=Ohne Benutzer\r\n");
    TBackupEintraege r;
    r.AusgewaehlteRestoreDatei = gebaut(QStringLiteral("Backup2014-03-07-18-05-09.fkbr"), info.toUtf8());
    Global()->glPfade->pfBenutzerDaten = daten.path() + QStringLiteral("/basis/");
    Global()->glPfade->pfNetzwerkDatenverzeichnis.clear();
    QDir().mkpath(daten.path() + QStringLiteral("/basis/Documents"));
    const QStringList vorher = QDir(Global()->glPfade->pfBenutzerDaten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(r.RestoreGridPfadeFuellen(), 0);
    const QStringList zeilen = pfadZeilen();
    ASSERT_EQ(zeilen.size(), 25);
    SCOPED_TRACE(zeilen.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^0 "))).size(), 10);
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^1 "))).size(), 15);
    const QString basis = daten.path() + QStringLiteral("/basis/");
    // An existing backup folder proposes itself; a missing one the installation's own folder of
    // its kind (here the documents and the logged-on user's update folder), when it has one.
    const QString update = TBackupEintraege::EigenerOrdner(QStringLiteral("Onlineupdate"));
    ASSERT_FALSE(update.isEmpty());
    EXPECT_EQ(zeilen.mid(0, 5), (QStringList{QStringLiteral("0 5 Dokumente | %1 | %1").arg(vorhanden), QStringLiteral("0 5 Export-Dateien |  | "),
                                             QStringLiteral("0 5 Druckvorlagen |  | "), QStringLiteral("0 5 Rechnungsarchiv |  | "),
                                             QStringLiteral("0 5 Onlineupdate |  | ") + update}));
    EXPECT_EQ(zeilen[5], QStringLiteral("0 6 Dokumente | %1/fehlt/ | %2Documents/").arg(daten.path(), basis));
    EXPECT_EQ(zeilen[10], QStringLiteral("1 10 Dokumente |  | %1Documents/").arg(basis));
    // The company without users keeps its name in the information; no rows.
    EXPECT_TRUE(QString::fromUtf8(r.SicherungsInfo).contains(QStringLiteral("Mandanten_Name=Ohne Benutzer")));
    EXPECT_FALSE(r.KomplexePfadZuweisung);
    // Nothing was extracted into the user-data folder.
    EXPECT_EQ(QDir(Global()->glPfade->pfBenutzerDaten).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), vorher);

    // Inside another installed version's data folder: not proposed, the installation's own instead.
    andereInstallation(daten.path());
    r.RestoreGridPfadeFuellen();
    SCOPED_TRACE(pfadZeilen().join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(pfadZeilen()[0], QStringLiteral("0 5 Dokumente | %1 | %2Documents/").arg(vorhanden, basis));
    QDir(basis + QStringLiteral("Documents")).removeRecursively();
    r.RestoreGridPfadeFuellen();
    EXPECT_EQ(pfadZeilen()[0], QStringLiteral("0 5 Dokumente | %1 | ").arg(vorhanden));
}

TEST_F(RestoreListen, AnOlderArchivesSingleUserCountGoesToTheFirstCompany)
{
    // The older layout: one "AnzahlBenutzer" for the archive, beside a per-company count it wins over.
    QString info = QStringLiteral("[ProgrammInformationen]\r\nAnzahlMandanten=2\r\nAnzahlBenutzer=2\r\nAnzahlBenutzer_Mandant1=1\r\n"
                                  "AnzahlTemplates=0\r\n");
    info += sektion(0, 0, 5, QString()) + sektion(0, 1, 6, QString()) + sektion(1, 0, 7, QString());
    TBackupEintraege r;
    r.AusgewaehlteRestoreDatei = gebaut(QStringLiteral("Backup2014-03-07-18-05-09.fkbr"), info.toUtf8());
    Global()->glPfade->pfBenutzerDaten = daten.path() + QStringLiteral("/basis/");
    Global()->glPfade->pfNetzwerkDatenverzeichnis.clear();
    EXPECT_EQ(r.RestoreGridPfadeFuellen(), 0);
    const QStringList zeilen = pfadZeilen();
    SCOPED_TRACE(zeilen.join(QLatin1Char('\n')).toStdString());
    ASSERT_EQ(zeilen.size(), 10);
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^0 5 "))).size(), 5);
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^0 6 "))).size(), 5);
    // The wizard still reads the company count from the information.
    EXPECT_TRUE(QString::fromUtf8(r.SicherungsInfo).contains(QStringLiteral("AnzahlMandanten=2")));
}

TEST_F(RestoreListen, WithTheCurrentUsersFoldersAnEqualFolderIsKeptAndAMissingOneLeftToTheUser)
{
    const QString archiv = daten.path() + QStringLiteral("/altesArchiv/");
    QString info = QStringLiteral("[ProgrammInformationen]\r\nAnzahlMandanten=1\r\nAnzahlBenutzer_Mandant0=1\r\n");
    info += QStringLiteral("[Mandant 0 / Benutzer 0]\r\nMandanten_Nummer=0\r\nBenutzer_ID=5\r\nBenutzer_Dokumente=%1\r\nBenutzer_Reports=%2\r\n"
                           "Benutzer_Archive=%3\r\nBenutzer_Exports=\r\nBenutzer_Onlineupdate=\r\n")
                .arg(D, R, archiv);
    TBackupEintraege r;
    r.AusgewaehlteRestoreDatei = gebaut(QStringLiteral("Backup2014-03-07-18-05-09.fkbr"), info.toUtf8());
    Global()->glPfade->pfBenutzerDaten = daten.path() + QStringLiteral("/basis/");
    r.AusgewaehlteMandanten = {auswahl("Firma Null", 0, "Alles Sichern")};
    r.Mandanten[0] = r.AusgewaehlteMandanten[0];
    r.RestoreGridPfadeFuellen();
    const QStringList zeilen = pfadZeilen();
    ASSERT_EQ(zeilen.size(), 5);
    // The reports folder equals user 5's: kept. The archive folder is missing everywhere: nothing.
    EXPECT_EQ(zeilen[2], QStringLiteral("0 5 Druckvorlagen | %1 | %1").arg(R));
    EXPECT_EQ(zeilen[3], QStringLiteral("0 5 Rechnungsarchiv | %1 | ").arg(archiv));
    EXPECT_TRUE(r.KomplexePfadZuweisung);
}

TEST_F(RestoreListen, AFolderOfAnotherInstallationIsFoundAsAFolder)
{
    andereInstallation(QStringLiteral("/srv/Daten/"));
    struct Fall
    {
        const char *pfad;
        bool gehoert;
    };
    for (const Fall &f : {Fall{"", false}, Fall{"/srv/Daten/Documents/", true}, Fall{"/SRV/daten/x", true}, Fall{"/srv/Daten2/", false},
                          Fall{"/srv/Daten", true}})
        EXPECT_EQ(TBackupEintraege::GehoertPfadZuEinerAnderenFeroltInstallation(QString::fromUtf8(f.pfad)), f.gehoert) << f.pfad;
    // Another version without a data folder never matches.
    Global()->glInstallation->isWeitereInstallierteFeroltVersionen.first().Datenverzeichnis.clear();
    EXPECT_FALSE(TBackupEintraege::GehoertPfadZuEinerAnderenFeroltInstallation(QStringLiteral("/srv/Daten/Documents/")));
    EXPECT_FALSE(TBackupEintraege::GehoertPfadZuEinerAnderenFeroltInstallation(QStringLiteral("/")));
}

// ---- the backup wizard

namespace {

class Assistent : public BackupSchreiben
{
protected:
    void SetUp() override
    {
        BackupSchreiben::SetUp();
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        QDir().mkpath(ziel);
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = {};
        dialoge.reset();
        BackupSchreiben::TearDown();
    }
    // Boxes 1 to 3 as given (an empty template: unticked), to page 4.
    void bisZusammenfassung(TFO_Datensicherung01 &f, const QStringList &vorlagen)
    {
        f.ActionWeiter->trigger();
        f.cxRadioButtonBenutzerdefiniert->click();
        for (int i = 0; i < 3; ++i) {
            if (vorlagen[i].isEmpty())
                f.CheckBoxMandant[size_t(i)]->click();
            else
                f.ComboBoxMandant[size_t(i)]->setCurrentText(vorlagen[i]);
        }
        f.ActionWeiter->trigger();
        f.cxTextEditSicherungspfad->setText(ziel);
        f.ActionWeiter->trigger();
    }
    QStringList archive() const { return QDir(ziel).entryList({QStringLiteral("*.fkbr*")}, QDir::Files | QDir::Hidden); }

    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    QStringList verweigert;
};

} // namespace

TEST_F(Assistent, TheSettingsAndSummaryPagesShowTheirFieldsUnderTheirGroups)
{
    TFO_Datensicherung01 f;
    const auto gruppe = [](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(p))
                return g->title();
        return QString();
    };
    bisZusammenfassung(f, {QStringLiteral("Alles Sichern"), QString(), QString()});
    EXPECT_EQ(gruppe(f.cxTextEditSicherungspfad), QStringLiteral("Speicherpfad der Sicherungsdatei"));
    EXPECT_EQ(gruppe(f.KommentarMemo), QStringLiteral("Optionale Einstellungen"));
    EXPECT_EQ(gruppe(f.TrackBar), QStringLiteral("Optionale Einstellungen"));
    ASSERT_EQ(f.aktuelleSeite(), 4);
    auto *beachten = f.findChild<QGroupBox *>(QStringLiteral("GroupBoxBitteBeachten"));
    ASSERT_TRUE(beachten);
    EXPECT_EQ(beachten->title(), QStringLiteral("Bitte beachten Sie..."));
    EXPECT_TRUE(beachten->findChildren<QLabel *>().first()->text().startsWith(
        QStringLiteral("Während des Datensicherungsvorgangs bitten wir Sie keine Daten")));
}

TEST_F(Assistent, TheCompaniesAndTheChecksOfThePages)
{
    TFO_Datensicherung01 f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(f.CheckBoxMandant[size_t(i)]->isChecked());
        EXPECT_FALSE(f.CheckBoxMandant[size_t(i)]->isEnabled());
        EXPECT_EQ(f.ComboBoxMandant[size_t(i)]->currentText(), QStringLiteral("Alles Sichern"));
    }
    EXPECT_EQ(f.CheckBoxMandant[0]->text(), QStringLiteral("Firma Null"));
    EXPECT_EQ(f.CheckBoxMandant[3]->text(), QStringLiteral("<Kein Mandant eingerichtet>"));
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 2);
    f.cxRadioButtonBenutzerdefiniert->click();
    EXPECT_TRUE(f.CheckBoxMandant[1]->isEnabled());
    EXPECT_TRUE(f.ComboBoxMandant[1]->isEnabled());
    EXPECT_FALSE(f.CheckBoxMandant[3]->isEnabled());
    f.CheckBoxMandant[1]->click();
    EXPECT_FALSE(f.ComboBoxMandant[1]->isEnabled());
    for (int i : {0, 2})
        f.CheckBoxMandant[size_t(i)]->click();
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 2);
    EXPECT_TRUE(f.balloon().isShowing());
    EXPECT_EQ(f.balloon().control(), f.CheckBoxMandant[0]);
    EXPECT_EQ(f.balloon().text(), QStringLiteral("Bitte wählen Sie mindestens einen Mandanten aus."));

    // "Datenbank sichern" and "Belege sichern": one warning for both, then page 3.
    f.CheckBoxMandant[0]->click();
    f.CheckBoxMandant[1]->click();
    f.ComboBoxMandant[0]->setCurrentText(QStringLiteral("Datenbank sichern"));
    f.ComboBoxMandant[1]->setCurrentText(QStringLiteral("Belege sichern"));
    dialoge->clear();
    f.ActionWeiter->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Achtung, Dokumente und Druckvorlagen werden so gespeichert")));
    EXPECT_EQ(f.aktuelleSeite(), 3);

    f.cxTextEditSicherungspfad->setText(QStringLiteral(" ") + ziel);
    dialoge->clear();
    f.ActionWeiter->trigger();
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(f.aktuelleSeite(), 3);
    EXPECT_EQ(f.balloon().control(), f.cxTextEditSicherungspfad);
    EXPECT_EQ(ferolt::ui::controlColor(f.cxTextEditSicherungspfad), ferolt::ui::fromWinColor(8421631));
    for (const QString &falsch : {QString(), daten.path() + QStringLiteral("/fehlt")}) {
        f.cxTextEditSicherungspfad->setText(falsch);
        dialoge->clear();
        f.ActionWeiter->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Das angegebene Zielverzeichnis existiert nicht!"));
        EXPECT_EQ(f.aktuelleSeite(), 3);
    }
    f.cxTextEditSicherungspfad->setText(ziel);
    f.KommentarMemo->setPlainText(QStringLiteral("Monatsende"));
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_EQ(f.ActionWeiter->text(), QStringLiteral("Starten"));
    EXPECT_EQ(f.cxMemoZusammenfassung->toPlainText(),
              QStringLiteral("Gewählte Sicherungsart: Benutzerdefiniert\n\nFirma Null: Datenbank sichern\nFirma Eins: Belege sichern\n\n"
                             "Sicherungspfad: ") + ziel + QStringLiteral("\n\nAngehängter Kommentar:\nMonatsende"));
    f.ActionZurueck->trigger();
    EXPECT_EQ(f.ActionWeiter->text(), QStringLiteral("Weiter"));

    // The close box of the shown window on page 2: abort, nothing asked.
    f.ActionZurueck->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 2);
    f.show();
    QSignalSpy fertig(&f, &QDialog::finished);
    dialoge->clear();
    f.close();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 3);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_TRUE(f.isHidden());
}

namespace {

// A firm that set up its companies in slots 0 and 2 and never used slot 1.
class AssistentLuecke : public BackupAuswahl
{
protected:
    AssistentLuecke() { firmen = {{0, QStringLiteral("Firma Null")}, {2, QStringLiteral("Firma Zwei")}}; }
    void SetUp() override
    {
        BackupAuswahl::SetUp();
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        QDir().mkpath(ziel);
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = {};
        dialoge.reset();
        BackupAuswahl::TearDown();
    }
    QString ziel = daten.path() + QStringLiteral("/Sicherung/");
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
};

} // namespace

TEST_F(AssistentLuecke, TheCompanyOfSlotTwoWithoutSlotOneIsOfferedAndSaved)
{
    TFO_Datensicherung01 f;
    EXPECT_EQ(f.CheckBoxMandant[1]->text(), QStringLiteral("<Kein Mandant eingerichtet>"));
    EXPECT_EQ(f.CheckBoxMandant[2]->text(), QStringLiteral("Firma Zwei"));
    EXPECT_TRUE(f.CheckBoxMandant[2]->isChecked());
    EXPECT_EQ(f.ComboBoxMandant[2]->currentText(), QStringLiteral("Alles Sichern"));
    f.ActionWeiter->trigger();
    f.cxRadioButtonBenutzerdefiniert->click();
    EXPECT_TRUE(f.CheckBoxMandant[2]->isEnabled());
    EXPECT_FALSE(f.CheckBoxMandant[1]->isEnabled());
    f.cxRadioButtonGesamtsicherung->click();
    f.ActionWeiter->trigger();
    f.cxTextEditSicherungspfad->setText(ziel);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 4);
    EXPECT_EQ(f.cxMemoZusammenfassung->toPlainText(),
              QStringLiteral("Gewählte Sicherungsart: Gesamtsicherung\n\nZu sichernde Mandanten:\nFirma Null\nFirma Zwei\n\nSicherungspfad: ") + ziel +
                  QStringLiteral("\n"));
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Datensicherung erfolgreich abgeschlossen."));
    const QList<TMandantenTemplateAuswahl> &gewaehlt = f.BackupEintraege().AusgewaehlteMandanten;
    ASSERT_EQ(gewaehlt.size(), 2);
    EXPECT_EQ(gewaehlt[1].MandantenName, QStringLiteral("Firma Zwei"));
    EXPECT_EQ(gewaehlt[1].MandantenNummer, 2);
    const QStringList archive = QDir(ziel).entryList({QStringLiteral("*.fkbr")}, QDir::Files);
    ASSERT_EQ(archive.size(), 1);
    archive::ArchiveReader r;
    ASSERT_TRUE(r.open(ziel + archive.first()));
    QStringList namen;
    for (const archive::EntryInfo &i : r.entries())
        namen << i.name;
    EXPECT_TRUE(namen.contains(QStringLiteral("Database 0"))) << namen.join(u' ').toStdString();
    EXPECT_TRUE(namen.contains(QStringLiteral("Database 2"))) << namen.join(u' ').toStdString();
}

TEST_F(Assistent, ARunEndsOnTheResultPage)
{
    TFO_Datensicherung01 f;
    bisZusammenfassung(f, {QString(), QStringLiteral("Belege sichern"), QString()});
    ASSERT_EQ(f.aktuelleSeite(), 4);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.cxLabelAnzahl->text(), QStringLiteral("Anzahl an Dateien: 1"));
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 6);
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Datensicherung erfolgreich abgeschlossen."));
    EXPECT_EQ(archive(), QStringList{QStringLiteral("Backup") + QFileInfo(f.BackupEintraege().BackupDatei).completeBaseName().mid(6) +
                                     QStringLiteral(".fkbr")});
    EXPECT_TRUE(f.WerteDatenbanken->text().contains(QStringLiteral("Anzahl gesicherter Datenbanken: 0")));
    QSignalSpy fertig(&f, &QDialog::finished);
    f.ActionSchliessen->trigger();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 1);
}

// While the run works, its details stand in the help column beside the page: what is saved and the
// warning to leave the program's folder alone; the page itself shows the steps and their lines.
TEST_F(Assistent, TheRunsDetailsAndTheWarningStandInTheHelpColumnOfTheProgressPage)
{
    TFO_Datensicherung01 f;
    auto *warnung = f.findChild<QLabel *>(QStringLiteral("LabelWarnungVerzeichnis"));
    ASSERT_NE(warnung, nullptr);
    EXPECT_EQ(warnung->text(), QStringLiteral("Während des Datensicherungsvorgangs bitten wir Sie keine Daten aus dem Verzeichnis der "
                                              "Ferolt Warenwirtschaft zu löschen,  zu verschieben oder zu bearbeiten, da sonst Fehler "
                                              "auftreten können."));
    bisZusammenfassung(f, {QString(), QStringLiteral("Belege sichern"), QString()});
    ASSERT_EQ(f.aktuelleSeite(), 4);
    EXPECT_FALSE(warnung->isVisibleTo(&f));
    EXPECT_FALSE(f.cxLabelAnzahl->isVisibleTo(&f));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    EXPECT_EQ(f.GruppenHilfe->text(), QStringLiteral("Details zur Datensicherung:"));
    for (QWidget *w : std::initializer_list<QWidget *>{f.cxLabelAnzahl, f.cxLabelGroesse, warnung}) {
        EXPECT_TRUE(w->isVisibleTo(&f));
        EXPECT_FALSE(f.PageControl->isAncestorOf(w)) << "beside the page, not on it";
    }
    EXPECT_EQ(f.cxLabelAnzahl->text(), QStringLiteral("Anzahl an Dateien: 1"));
    auto *gruppe = qobject_cast<QGroupBox *>(f.cxMemoStatus->parentWidget());
    ASSERT_NE(gruppe, nullptr);
    EXPECT_EQ(gruppe->title(), QStringLiteral("Fortschritt"));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_FALSE(warnung->isVisibleTo(&f));
    EXPECT_FALSE(f.cxLabelGroesse->isVisibleTo(&f));
}

TEST_F(Assistent, ADatabaseAndDocumentsOfTwoCompaniesGoIntoTheArchiveAndTheResultCountsThem)
{
    TFO_Datensicherung01 f;
    bisZusammenfassung(f, {QStringLiteral("Datenbank sichern"), QStringLiteral("Belege sichern"), QString()});
    ASSERT_EQ(f.aktuelleSeite(), 4);
    datei(D + QStringLiteral("1/c.pdf"), QByteArray(20000, 'c'));
    f.ActionWeiter->trigger();
    const QString seiteAnzahl = f.cxLabelAnzahl->text(), seiteGroesse = f.cxLabelGroesse->text();
    EXPECT_EQ(f.cxProgressBarFortschrittGesamt->value(), 100);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_FALSE(f.ActionWeiter->isVisible()) << "the result page ends the wizard";
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Datensicherung erfolgreich abgeschlossen."));
    const TBackupEintraege &e = f.BackupEintraege();
    EXPECT_EQ(eintraege(e.BackupDatei), (QStringList{QStringLiteral("Documents/1/b.pdf"), QStringLiteral("Documents/1/c.pdf"), QStringLiteral("Database 0"),
                                                     QStringLiteral("BackupInfo.ini"), QStringLiteral("Kommentar.txt"), QStringLiteral("Manifest.sha256")}));
    // One count and one size of the files: the page, the protocol and the restore list agree;
    // the database has its own lines.
    const QString groesse = TBackupEintraege::DateiGroessenUmrechnung(QFileInfo(D + QStringLiteral("1/b.pdf")).size() + 20000);
    EXPECT_EQ(groesse, QStringLiteral("19 KB"));
    EXPECT_EQ(seiteAnzahl, QStringLiteral("Anzahl an Dateien: 2"));
    EXPECT_EQ(seiteGroesse, QStringLiteral("Größe aller Dateien: ") + groesse);
    const QString protokoll = f.WerteDateien->text();
    EXPECT_TRUE(protokoll.startsWith(QStringLiteral("Anzahl der gesicherten Dateien: 2\nGröße aller gesicherten Dateien: ") + groesse + QLatin1Char('\n')))
        << protokoll.toStdString();
    const QString datenbank = TBackupEintraege::DateiGroessenUmrechnung(e.GroesseDerDatenbanken());
    EXPECT_EQ(f.WerteDatenbanken->text(), QStringLiteral("Anzahl gesicherter Datenbanken: 1\nGröße der gesicherten Datenbanken: ") + datenbank +
                                              QStringLiteral("\nAnzahl fehlerhafter Datenbanken: 0"));
    TBackupEintraege liste;
    liste.beRestorePfad = ziel;
    liste.RestoreGridFuellen();
    memtable::MemTable &t = *sicherungsModul->SQLMemTableBackupDateien;
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("BACKUP_FILECOUNT")).asInteger(), 2);
    // The ratio is the archive against all it holds, files and database, in German notation.
    const double verhaeltnis = double(QFileInfo(e.BackupDatei).size()) / double(QFileInfo(D + QStringLiteral("1/b.pdf")).size() + 20000 + e.GroesseDerDatenbanken()) * 100;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Komprimierungsverhältnis: (\\d+),(\\d\\d) %\n")).match(protokoll);
    ASSERT_TRUE(m.hasMatch()) << protokoll.toStdString();
    EXPECT_NEAR((m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble(), verhaeltnis, 0.006);
}

// The settings page at the window's opening size: its texts whole and the compression slider as
// wide as the page, not its handle alone; the protocol's texts whole too.
TEST_F(Assistent, TheSliderHasThePagesWidthAndTheTextsFit)
{
    TFO_Datensicherung01 f;
    f.show();
    bisZusammenfassung(f, {QString(), QStringLiteral("Belege sichern"), QString()});
    f.ActionZurueck->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 3);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::unreadableTexts(&f).join(QStringLiteral(" | ")).toStdString(), "");
    EXPECT_GT(f.TrackBar->width(), f.cxTextEditSicherungspfad->width() / 2) << f.TrackBar->width();
    const QList<QToolButton *> knoepfe = f.findChildren<QToolButton *>();
    EXPECT_EQ(std::count_if(knoepfe.cbegin(), knoepfe.cend(), [](const QToolButton *k) { return k->text() == QStringLiteral("..."); }), 1)
        << "the folder button shows its dots";
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::unreadableTexts(&f).join(QStringLiteral(" | ")).toStdString(), "");
}

TEST_F(Assistent, AFileErrorIsShownAndLogged)
{
    TFO_Datensicherung01 f;
    bisZusammenfassung(f, {QString(), QStringLiteral("Belege sichern"), QString()});
    datei(D + QStringLiteral("1/c.pdf"), "zweiter");
    // Listed at the start, gone when its turn comes.
    f.BackupEintraege().beFortschritt = nullptr;
    class Loeschen : public BackupFortschritt
    {
    public:
        QString weg;
        void StatusZeile(const QString &z) override
        {
            if (z.startsWith(QStringLiteral("Schreibe Datei: b.pdf")))
                QFile::remove(weg);
        }
    } loeschen;
    loeschen.weg = D + QStringLiteral("1/c.pdf");
    f.BackupEintraege().beFortschritt = &loeschen;
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Es sind Fehler aufgetreten."));
    EXPECT_EQ(f.GruppeDateien->text(), QStringLiteral("Dateien sichern") + QString(82, QLatin1Char(' ')) + QStringLiteral("1 Fehler"));
    EXPECT_TRUE(f.cxButtonFehlerProtokoll->isEnabled());
    const QStringList protokoll = f.FehlerProtokollText().split(QLatin1Char('\n'));
    EXPECT_EQ(protokoll.value(0), QStringLiteral("Fehlerhafte Dateien: "));
    EXPECT_EQ(protokoll.value(3), QStringLiteral("Dateienfehler Nr. 1/1"));
    EXPECT_EQ(protokoll.value(4), D + QStringLiteral("1/c.pdf"));
}

TEST_F(Assistent, ACancelDuringTheRunLeavesNoArchive)
{
    TFO_Datensicherung01 f;
    bisZusammenfassung(f, {QStringLiteral("Alles Sichern"), QString(), QString()});
    dialoge->queue(ferolt::ui::ButtonYes);
    QTimer abbruch;
    QObject::connect(&abbruch, &QTimer::timeout, [&] {
        if (f.aktuelleSeite() == 5 && f.cxMemoStatus->toPlainText().contains(QStringLiteral("Folgende Datenbank"))) {
            abbruch.stop();
            f.ActionAbbrechen->trigger();
        }
    });
    abbruch.start(0);
    f.ActionWeiter->trigger();
    abbruch.stop();
    EXPECT_EQ(f.aktuelleSeite(), 6);
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Datensicherung durch den Benutzer abgebrochen."));
    EXPECT_FALSE(f.cxLabelBackupAbbruch->isHidden());
    EXPECT_TRUE(archive().isEmpty()) << archive().join(QLatin1Char(' ')).toStdString();
    QSignalSpy fertig(&f, &QDialog::finished);
    f.ActionSchliessen->trigger();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 3);
}

TEST_F(Assistent, WithoutTheRightNothingIsWritten)
{
    verweigert << QStringLiteral("xSonstiges_DatensicherungDurchfuehren");
    TFO_Datensicherung01 f;
    bisZusammenfassung(f, {QString(), QStringLiteral("Belege sichern"), QString()});
    dialoge->clear();
    f.ActionWeiter->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_TRUE(archive().isEmpty());
    // The close box on a page before the run: abort.
    QSignalSpy fertig(&f, &QDialog::finished);
    f.close();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 3);
}

TEST_F(Assistent, FolderAndCompressionComeBackForTheSameUserAndTheFolderButtonFillsTheEdit)
{
    const FormStorageLocation vorher = formStorageLocation();
    const QString speicher = daten.path() + QStringLiteral("/FormStorage/");
    setFormStorageLocation({speicher, 7});
    {
        TFO_Datensicherung01 f;
        EXPECT_EQ(f.TrackBar->value(), 1);
        f.cxTextEditSicherungspfad->setText(ziel);
        f.TrackBar->setValue(2);
    }
    {
        TFO_Datensicherung01 f;
        EXPECT_EQ(f.cxTextEditSicherungspfad->text(), ziel);
        EXPECT_EQ(f.TrackBar->value(), 2);

        // The folder dialog starts in the edit's folder; the chosen one comes back with a closing "/".
        const QString anderer = daten.path() + QStringLiteral("/Anderer");
        QDir().mkpath(anderer);
        ferolt::ui::DialogAnswer gewaehlt;
        gewaehlt.result = ferolt::ui::ButtonOk;
        gewaehlt.files = {anderer};
        dialoge->clear();
        dialoge->queue(gewaehlt);
        f.ActionPfadAuswahl->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().kind, ferolt::ui::DialogKind::Folder);
        EXPECT_EQ(dialoge->last().caption, QStringLiteral("Speicherort für Datensicherung"));
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Bitte geben Sie einen Ordner an, in dem Sie die Datensicherungsdatei abspeichern möchten"));
        EXPECT_EQ(dialoge->last().directory, ziel);
        EXPECT_EQ(f.cxTextEditSicherungspfad->text(), anderer + QLatin1Char('/'));
        // Cancelled: the edit keeps its folder.
        dialoge->queue(ferolt::ui::ButtonCancel);
        f.ActionPfadAuswahl->trigger();
        EXPECT_EQ(f.cxTextEditSicherungspfad->text(), anderer + QLatin1Char('/'));
    }
    // Another user starts with the window's own values.
    setFormStorageLocation({speicher, 8});
    {
        TFO_Datensicherung01 f;
        EXPECT_TRUE(f.cxTextEditSicherungspfad->text().isEmpty());
        EXPECT_EQ(f.TrackBar->value(), 1);
    }
    setFormStorageLocation({speicher, 7});
    {
        TFO_Datensicherung01 f;
        EXPECT_EQ(f.cxTextEditSicherungspfad->text(), daten.path() + QStringLiteral("/Anderer/"));
    }
    setFormStorageLocation(vorher);
}

// ---- the restore wizard

namespace {

class RestoreAssistent : public Wiederherstellen
{
protected:
    void SetUp() override
    {
        Wiederherstellen::SetUp();
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        RegistryStore::setRootFolder(daten.path() + QStringLiteral("/registry"));
        Global()->glInstallation->isWeitereInstallierteFeroltVersionen.clear();
        // A data folder of its own: the proposals come from the archive alone.
        Global()->glPfade->pfBenutzerDaten = daten.path() + QStringLiteral("/basis/");
        Global()->glPfade->pfNetzwerkDatenverzeichnis.clear();
    }
    void TearDown() override
    {
        Global()->glInstallation->isWeitereInstallierteFeroltVersionen.clear();
        RegistryStore::setRootFolder(QString());
        gridAktionsDienste().rechtErteilt = {};
        dialoge.reset();
        Wiederherstellen::TearDown();
    }
    // From page 1 of the wizard over the archive of the folder `ziel` and a whole restore to page 4.
    void bisZuDenPfaden(TFO_Datenwiederherstellung01 &f)
    {
        f.ActionWeiter->trigger();
        f.cxTextEditRestorePfad->setText(ziel);
        f.SicherungenAuflisten();
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), 3);
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), 4);
    }
    // Page 2 shown, the folder `ziel` typed and listed with Return, as a person does.
    void archiveAuflisten(TFO_Datenwiederherstellung01 &f)
    {
        f.show();
        f.ActionWeiter->trigger();
        f.cxTextEditRestorePfad->setText(ziel);
        QTest::keyClick(f.cxTextEditRestorePfad, Qt::Key_Return);
    }
    // The shown rows of the path grid: "kind | target | red".
    static QStringList pfadListe(const TFO_Datenwiederherstellung01 &f)
    {
        QStringList l;
        for (int r = 0; r < f.PfadListe->rowCount(); ++r)
            l << f.PfadListe->item(r, 0)->text() + QStringLiteral(" | ") + f.PfadListe->item(r, 1)->text() +
                     (f.PfadListe->item(r, 1)->foreground().color() == Qt::red ? QStringLiteral(" | rot") : QString());
        return l;
    }
    static QStringList gesichertePfade(const TFO_Datenwiederherstellung01 &f)
    {
        QStringList l;
        for (const QLabel *b : f.LabelGesichertePfade)
            l << b->text();
        return l;
    }
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
};

} // namespace

TEST_F(RestoreAssistent, FromTheArchiveListToTheRestoredData)
{
    const QString archiv = sicherung();
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    TFO_Datenwiederherstellung01 f;
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 2);
    f.cxTextEditRestorePfad->setText(daten.path() + QStringLiteral("/leer"));
    f.SicherungenAuflisten();
    dialoge->clear();
    f.ActionWeiter->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Bitte wählen Sie eine Datensicherung aus"));
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Ungültige Auswahl"));
    EXPECT_EQ(f.aktuelleSeite(), 2);

    datei(ziel + QStringLiteral("Backup2015-01-01-00-00-00.fkbr.part"), "unfertig");
    f.cxTextEditRestorePfad->setText(ziel);
    f.SicherungenAuflisten();
    ASSERT_EQ(f.ArchivListe->rowCount(), 1);
    EXPECT_EQ(f.ArchivListe->item(0, 1)->text(), QFileInfo(archiv).fileName());
    EXPECT_EQ(f.ArchivListe->item(0, 3)->text(), QStringLiteral("3")); // the three files; not the database or the two texts
    EXPECT_EQ(f.ArchivListe->horizontalHeaderItem(4)->text(), QStringLiteral("Datenbank Version"));
    // Every header and value shows whole.
    QHeaderView *kopf = f.ArchivListe->horizontalHeader();
    for (int c = 0; c < f.ArchivListe->columnCount(); ++c) {
        EXPECT_GE(kopf->sectionSize(c), kopf->sectionSizeHint(c)) << f.ArchivListe->horizontalHeaderItem(c)->text().toStdString();
        EXPECT_GT(kopf->sectionSize(c), f.ArchivListe->fontMetrics().horizontalAdvance(f.ArchivListe->item(0, c)->text()))
            << f.ArchivListe->item(0, c)->text().toStdString();
    }
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 3);
    EXPECT_EQ(f.CheckBoxMandant[0]->text(), QStringLiteral("Firma Null"));
    EXPECT_TRUE(f.CheckBoxMandant[0]->isChecked());
    EXPECT_FALSE(f.CheckBoxMandant[0]->isEnabled());
    f.cxRadioButtonBenutzerdefiniert->click();
    EXPECT_TRUE(f.CheckBoxMandant[0]->isEnabled());
    EXPECT_EQ(f.ComboBoxMandant[0]->count(), 3);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 4);
    ASSERT_EQ(f.PfadListe->rowCount(), 5);
    EXPECT_EQ(f.PfadListe->item(0, 1)->text(), D);
    EXPECT_EQ(f.PfadListe->item(2, 1)->text(), R);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    EXPECT_EQ(f.ActionWeiter->text(), QStringLiteral("Starten"));
    EXPECT_TRUE(f.cxMemoZusammenfassung->toPlainText().contains(
        QStringLiteral("Der Mandant Nr. 0 \"Firma Null\" dieser Installation wird durch die Sicherung ersetzt.")));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_TRUE(f.LabelProtokoll->text().startsWith(QStringLiteral("Datenwiederherstellung erfolgreich abgeschlossen."))) << f.LabelProtokoll->text().toStdString();
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("Angebot!"));
    EXPECT_EQ(f.Fortschritt->value(), 100);
    EXPECT_FALSE(f.ActionAbbrechen->isVisible() || f.ActionAbbrechen->isEnabled());
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 7);
    QSignalSpy fertig(&f, &QDialog::finished);
    f.ActionSchliessen->trigger();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 1);
}

// An older installation wrote its comment in the Windows code page: it reads as written, and a
// UTF-8 comment still reads as UTF-8.
// Clicked through as a person does, each page shows its group on the left with its help text and
// its own groups, captions and texts.
TEST_F(RestoreAssistent, EachPageShowsItsGroupItsHelpAndItsTexts)
{
    const QString archiv = sicherung();
    TFO_Datenwiederherstellung01 f;
    f.show();
    const auto klicken = [&f](const char *knopf) {
        for (QPushButton *b : f.findChildren<QPushButton *>())
            if (b->text() == QLatin1String(knopf) && b->isVisible() && b->isEnabled()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << knopf;
    };
    // The group and help on the left, then what the page shows: group titles, labels, buttons,
    // check boxes and the first item of each list.
    const auto texte = [&f] {
        QStringList l;
        for (QLabel *b : f.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            l << b->text();
        QWidget *seite = f.findChild<QStackedWidget *>()->currentWidget();
        for (QWidget *w : seite->findChildren<QWidget *>()) {
            if (auto *g = qobject_cast<QGroupBox *>(w))
                l << g->title();
            else if (auto *b = qobject_cast<QLabel *>(w))
                l << b->text();
            else if (auto *k = qobject_cast<QAbstractButton *>(w))
                l << k->text();
            else if (auto *c = qobject_cast<QComboBox *>(w))
                l << c->itemText(0);
        }
        return l;
    };
    struct Seite
    {
        int nummer;
        const char *weiter; // the button that leads there
        QStringList zeigt;
    };
    const QList<Seite> seiten = {
        {1, nullptr,
         {"Willkommen", "Mit Hilfe des Datenwiederherstellungs-Assistenten der Ferolt Warenwirtschaft können Sie in nur wenigen Schritten Ihre "
                        "zuvor angelegten Datensicherung wiederherstellen."}},
        {2, "Weiter",
         {"Datensicherungsauswahl", "Datensicherung auswählen",
          "Bitte wählen Sie die Sicherungsdatei aus, auf deren Datenbestand Sie Ihre lokalen Daten und Datenbanken zurücksetzen möchten."}},
        {3, "Weiter",
         {"Wiederherstellungsart",
          "Wählen Sie hier aus, auf welche Art Ihre Datensicherung wiederhergestellt werden soll.\n\nBei der Gesamtwiederherstellung werden alle "
          "lokalen Daten sowie alle Datenbanken auf den Stand der Sicherungsdatei zurückgesetzt, sofern diese Bestandteil der ausgewählten "
          "Sicherung waren.\n\nBei der benutzerdefinierten Wiederherstellung können Sie auswählen welche Mandanten und welche Daten Sie speziell "
          "wiederherstellen möchten.",
          "Bitte wählen Sie die Art der Datenwiederherstellung aus.", "Gesamte Datensicherung wiederherstellen",
          "Benutzerdefinierte Wiederherstellung", "Firma Null", "<Kein Mandant eingerichtet>", "<Keine Vorlagenauswahl möglich>"}},
        {4, "Weiter",
         {"Pfadeinstellungen",
          "Hier können Sie die Pfade einstellen, in welche Sie die Dateien aus der Datensicherung wiederherstellen möchten.\n\nDazu können Sie im "
          "oberen Bereich einen Mandanten und einen Benutzer auswählen, dessen Pfadeinstellungen Sie als Vorlage nehmen möchten.\n\nAnschließend "
          "können Sie im unteren Bereich die Pfade einstellen.",
          "Gesicherte Pfadeinstellungen", "Pfadeinstellungen für die Datenwiederherstellung"}},
        {5, "Weiter", {"Zusammenfassung", "Ihre Einstellungen zusammengefasst", "Bitte beachten Sie..."}},
        {6, "Starten",
         {"Fortschritt", "Die Datenwiederherstellung wird nun durchgeführt.\nDieser Vorgang kann je nach Anzahl der Daten mehrere Minuten in Anspruch nehmen.",
          "Aktueller Vorgang :", "Gesamtfortschritt :"}},
        {7, "Weiter",
         {"Protokoll", "Zusammenfassung der Datenwiederherstellung", "Datenwiederherstellung erfolgreich abgeschlossen.", "Dateien wiederherstellen",
          "Anzahl der wiederhergestellten Dateien: 3\nAnzahl fehlerhafter Dateien: 0", "Datenbanken wiederherstellen",
          "Anzahl wiederhergestellter Datenbanken: 1\nAnzahl fehlerhafter Datenbanken: 0", "Pfad der Sicherungsdatei",
          "Es wurde folgende Datensicherung zur Wiederherstellung verwendet :"}},
    };
    for (const Seite &s : seiten) {
        SCOPED_TRACE(s.nummer);
        if (s.weiter)
            klicken(s.weiter);
        // "Schliessen" comes with the end of the run.
        EXPECT_EQ(f.ActionSchliessen->isVisible(), s.nummer >= 6);
        if (s.nummer == 2) {
            f.cxTextEditRestorePfad->clear();
            QTest::keyClicks(f.cxTextEditRestorePfad, ziel);
            QTest::keyClick(f.cxTextEditRestorePfad, Qt::Key_Return);
        }
        ASSERT_EQ(f.aktuelleSeite(), s.nummer);
        const QStringList gezeigt = texte();
        for (const QString &t : s.zeigt)
            EXPECT_TRUE(gezeigt.contains(t)) << t.toStdString() << "\n in: " << gezeigt.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(f.cxMemoZusammenfassung->toPlainText().section(QLatin1Char('\n'), 2, 2),
              QStringLiteral("Ausgewählte Rücksicherungsart: Gesamte Datensicherung wiederherstellen"));
    EXPECT_EQ(f.cxTextRestorePfad->text(), archiv);
    // After the run both bars stand full, and there is no way back.
    EXPECT_EQ(f.FortschrittVorgang->value(), 100);
    EXPECT_FALSE(f.ActionZurueck->isVisible() || f.ActionZurueck->isEnabled());
}

// An archive of an older layout names one user count for all companies, which goes to the first:
// the path page's user list holds that company's users and the grid their folder rows.
TEST_F(RestoreAssistent, AnOlderArchivesUserCountGivesThePathPageItsUsers)
{
    QList<QPair<QString, QByteArray>> inhalt;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(sicherung()));
        for (const archive::EntryInfo &e : r.entries()) {
            QByteArray b;
            ASSERT_TRUE(r.readEntry(e.name, b));
            if (e.name == QLatin1String("BackupInfo.ini")) {
                ASSERT_TRUE(b.contains("AnzahlBenutzer_Mandant0=2\r\n"));
                b.replace("AnzahlBenutzer_Mandant0=2\r\n", "AnzahlBenutzer=2\r\n");
            }
            if (e.name != archive::ManifestName)
                inhalt.append({e.name, b});
        }
    }
    gebaut(inhalt);
    TFO_Datenwiederherstellung01 f;
    f.ActionWeiter->trigger();
    f.cxTextEditRestorePfad->setText(daten.path() + QLatin1Char('/'));
    f.SicherungenAuflisten();
    ASSERT_EQ(f.ArchivListe->rowCount(), 1);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 3);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 4);
    QStringList benutzer;
    for (int i = 0; i < f.cxComboBoxRestoreAuswahlBenutzer->count(); ++i)
        benutzer << f.cxComboBoxRestoreAuswahlBenutzer->itemText(i);
    EXPECT_EQ(benutzer, (QStringList{QStringLiteral("Berg Jan"), QStringLiteral("Krause Eva")}));
    EXPECT_EQ(f.PfadListe->rowCount(), 5);
}

TEST_F(RestoreAssistent, TheCommentOfAnArchiveReadsInTheCodePageItWasWrittenIn)
{
    const QString quelle = sicherung();
    QList<QPair<QString, QByteArray>> inhalt;
    {
        archive::ArchiveReader r;
        ASSERT_TRUE(r.open(quelle));
        for (const archive::EntryInfo &e : r.entries()) {
            QByteArray b;
            ASSERT_TRUE(r.readEntry(e.name, b));
            if (e.name != archive::ManifestName && e.name != QLatin1String("Kommentar.txt"))
                inhalt.append({e.name, b});
        }
    }
    ASSERT_TRUE(QFile::remove(quelle));
    const struct
    {
        const char *datei;
        QByteArray kommentar;
    } archive[] = {{"Backup2014-03-01-10-00-00.fkbr", QByteArray("Sicherung f\xfcr M\xe4rz \x80 \x84Gro\xdf\x93")},
                   {"Backup2014-03-02-10-00-00.fkbr", QByteArray("Sicherung f\xc3\xbcr M\xc3\xa4rz \xe2\x82\xac \xe2\x80\x9eGro\xc3\x9f\xe2\x80\x9c")}};
    for (const auto &a : archive) {
        archive::ArchiveWriter w(ziel + QString::fromLatin1(a.datei), QDateTime(QDate(2014, 3, 1), QTime(10, 0)));
        for (const auto &[name, b] : inhalt)
            w.addData(b, name, archive::LevelNormal);
        w.addData(a.kommentar, QStringLiteral("Kommentar.txt"), archive::LevelNormal);
        QList<archive::ArchiveWriter::Failure> f;
        ASSERT_TRUE(w.close(f));
    }
    TFO_Datenwiederherstellung01 f;
    archiveAuflisten(f);
    ASSERT_EQ(f.ArchivListe->rowCount(), 2);
    for (int zeile = 0; zeile < 2; ++zeile) {
        SCOPED_TRACE(f.ArchivListe->item(zeile, 1)->text().toStdString());
        QTest::mouseClick(f.ArchivListe->viewport(), Qt::LeftButton, {}, f.ArchivListe->visualItemRect(f.ArchivListe->item(zeile, 1)).center());
        EXPECT_EQ(f.LabelKommentar->text(), QStringLiteral("Sicherung für März € „Groß“"));
    }
}

// The archive list has its filter row: what is typed over a column keeps the rows whose cell holds
// it, the shown row is the chosen one, and an empty field shows every row again.
TEST_F(RestoreAssistent, TheFilterRowOverTheArchiveListNarrowsItsRows)
{
    const QString erste = QFileInfo(sicherung()).fileName();
    const QString zweite = QFileInfo(sicherung()).fileName();
    ASSERT_NE(erste, zweite);
    TFO_Datenwiederherstellung01 f;
    archiveAuflisten(f);
    ASSERT_EQ(f.ArchivListe->rowCount(), 2);
    const auto gezeigt = [&f] {
        QStringList l;
        for (int r = 0; r < f.ArchivListe->rowCount(); ++r)
            if (!f.ArchivListe->isRowHidden(r))
                l << f.ArchivListe->item(r, 1)->text();
        return l;
    };
    QLineEdit *name = f.findChild<QLineEdit *>(QStringLiteral("ArchivFilter1"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    // Over its column.
    const QRect spalte = f.ArchivListe->visualItemRect(f.ArchivListe->item(0, 1));
    EXPECT_EQ(name->mapTo(&f, QPoint(0, 0)).x(), f.ArchivListe->viewport()->mapTo(&f, QPoint(spalte.left(), 0)).x());
    QTest::keyClicks(name, zweite.mid(zweite.size() - 10, 5));
    EXPECT_EQ(gezeigt(), QStringList{zweite});
    EXPECT_EQ(f.ArchivListe->item(f.ArchivListe->currentRow(), 1)->text(), zweite);
    QTest::keyClicks(f.findChild<QLineEdit *>(QStringLiteral("ArchivFilter0")), QStringLiteral("1999"));
    EXPECT_TRUE(gezeigt().isEmpty());
    dialoge->clear();
    f.ActionWeiter->trigger();
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Bitte wählen Sie eine Datensicherung aus"));
    f.findChild<QLineEdit *>(QStringLiteral("ArchivFilter0"))->clear();
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(gezeigt().size(), 2);
}

TEST_F(RestoreAssistent, TheWholeRestoreTakesEverythingWhateverTemplateSortsFirst)
{
    // A restore template of the user's that takes the documents only, sorted before the built-in ones.
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS, SAVE_REPORTS, "
                          "SAVE_ARCHIVE, SAVE_FILEICONS, SAVE_LABELPRINTING, SAVE_MAILMERGE, SAVE_NEWSLETTER, SAVE_EXPORTS, "
                          "SAVE_SETTINGS, SAVE_DATABASE) values (41, 'Adressbelege zurueck', 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0)"));
    sicherung();
    // What was done after the backup: a row, a changed document, a lost print template.
    sql(0, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Nach der Sicherung')"));
    datei(D + QStringLiteral("0/01/Angebot.pdf"), "geändert");
    ASSERT_TRUE(QFile::remove(R + QStringLiteral("0/Eigene.fkrf")));
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    ASSERT_TRUE(f.cxRadioButtonGesamt->isChecked());
    ASSERT_EQ(f.ComboBoxMandant[0]->itemText(0), QStringLiteral("Adressbelege zurueck"));
    ASSERT_EQ(f.ComboBoxMandant[0]->currentText(), QStringLiteral("Adressbelege zurueck"));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    EXPECT_FALSE(f.cxMemoZusammenfassung->toPlainText().contains(QStringLiteral("Adressbelege zurueck")));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_TRUE(f.LabelProtokoll->text().startsWith(QStringLiteral("Datenwiederherstellung erfolgreich abgeschlossen."))) << f.LabelProtokoll->text().toStdString();
    EXPECT_TRUE(f.WerteDatenbanken->text().startsWith(QStringLiteral("Anzahl wiederhergestellter Datenbanken: 1\n"))) << f.WerteDatenbanken->text().toStdString();
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 0);
    EXPECT_EQ(readFile(D + QStringLiteral("0/01/Angebot.pdf")), QByteArray("Angebot!"));
    EXPECT_TRUE(QFile::exists(R + QStringLiteral("0/Eigene.fkrf")));
}

// The whole backup through its wizard, with a user's template that saves documents only sorted
// first and a twin of "Alles Sichern" in other case that an older dialog let in: every company's
// database goes into the archive, the run says so, and the whole restore puts all three back.
TEST_F(RestoreAssistent, TheWholeBackupSavesEveryDatabaseWhateverTemplatesTheUserMade)
{
    for (const char *zeile : {"(41, 'Adressbelege', 2, -1)", "(42, 'alles sichern', 2, -1)"})
        sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS) values ") +
                   QString::fromUtf8(zeile));
    QDir().mkpath(ziel);
    {
        TFO_Datensicherung01 f;
        ASSERT_EQ(f.ComboBoxMandant[0]->itemText(0), QStringLiteral("Adressbelege"));
        f.ActionWeiter->trigger();
        ASSERT_TRUE(f.cxRadioButtonGesamtsicherung->isChecked());
        f.ActionWeiter->trigger();
        f.cxTextEditSicherungspfad->setText(ziel);
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), 4);
        f.ActionWeiter->trigger();
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), 6);
        EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Datensicherung erfolgreich abgeschlossen."));
        EXPECT_TRUE(f.WerteDatenbanken->text().startsWith(QStringLiteral("Anzahl gesicherter Datenbanken: 3\n"))) << f.WerteDatenbanken->text().toStdString();
        const QStringList inhalt = eintraege(f.BackupEintraege().BackupDatei);
        for (const char *e : {"Database 0", "Database 1", "Database 2", "Documents/0/01/Angebot.pdf", "Reports/0/Eigene.fkrf", "Settings/Colors/a.fcf"})
            EXPECT_TRUE(inhalt.contains(QString::fromUtf8(e))) << e;
    }
    // Done after the backup, in every company.
    for (int firma = 0; firma < 3; ++firma)
        sql(firma, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (4711, 'Nach der Sicherung')"));
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    ASSERT_TRUE(f.cxRadioButtonGesamt->isChecked());
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_TRUE(f.LabelProtokoll->text().startsWith(QStringLiteral("Datenwiederherstellung erfolgreich abgeschlossen."))) << f.LabelProtokoll->text().toStdString();
    EXPECT_TRUE(f.WerteDatenbanken->text().startsWith(QStringLiteral("Anzahl wiederhergestellter Datenbanken: 3\n"))) << f.WerteDatenbanken->text().toStdString();
    for (int firma = 0; firma < 3; ++firma)
        EXPECT_EQ(zahl(firma, QStringLiteral("select count(*) from SYS_SETTINGS_GLOBAL where ID = 4711")), 0) << firma;
}

// A company the run cannot reach keeps its database out of the archive: never a success.
TEST_F(Assistent, ACompanyThatCannotBeReachedIsNoSuccess)
{
    TFO_Datensicherung01 f;
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    f.cxTextEditSicherungspfad->setText(ziel);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 4);
    ASSERT_TRUE(QFile::rename(inst->databaseFile(2), inst->databaseFile(2) + QStringLiteral(".weg")));
    f.ActionWeiter->trigger();
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Es sind Fehler aufgetreten."));
    EXPECT_TRUE(f.WerteDatenbanken->text().startsWith(QStringLiteral("Anzahl gesicherter Datenbanken: 2\n"))) << f.WerteDatenbanken->text().toStdString();
    EXPECT_TRUE(f.FehlerProtokollText().contains(QStringLiteral("Die Anmeldung am Mandanten \"Firma Zwei\" ist fehlgeschlagen."))) << f.FehlerProtokollText().toStdString();
    QFile::rename(inst->databaseFile(2) + QStringLiteral(".weg"), inst->databaseFile(2));
}

TEST_F(RestoreAssistent, AnIncompleteArchiveIsNamedSoInTheListAndWhenChosen)
{
    struct Case
    {
        const char *was;
        QByteArray info;
    };
    const QByteArray firma = "[Mandant 0 / Benutzer 0]\r\nMandanten_Name=Firma Null\r\nMandanten_Nummer=0\r\nMandanten_Template=Alles Sichern\r\n"
                             "Benutzer_ID=\r\n\r\n[Template 0]\r\nTemplateName=Alles Sichern\r\nTemplateType=2\r\nSaveDocuments=-1\r\n"
                             "SaveDatabase=-1\r\n\r\n";
    const Case faelle[] = {
        {"marked when written",
         "[VersionsNummer]\r\nDatenBankVersion=3.0.0.1\r\n\r\n[ProgrammInformationen]\r\nAnzahlMandanten=0\r\nUnvollstaendig=-1\r\n"
         "AnzahlTemplates=0\r\n"},
        {"a company's database is missing",
         "[VersionsNummer]\r\nDatenBankVersion=3.0.0.1\r\n\r\n" + firma +
             "[ProgrammInformationen]\r\nAnzahlMandanten=1\r\nAnzahlBenutzer_Mandant0=0\r\nAnzahlTemplates=1\r\n"},
    };
    for (const Case &c : faelle) {
        SCOPED_TRACE(c.was);
        const QString archiv = gebaut({{QStringLiteral("BackupInfo.ini"), c.info}, {QStringLiteral("Kommentar.txt"), "Sicherungsart: Gesamtsicherung"}});
        TFO_Datenwiederherstellung01 f;
        f.ActionWeiter->trigger();
        f.cxTextEditRestorePfad->setText(QFileInfo(archiv).absolutePath());
        f.SicherungenAuflisten();
        int zeile = -1;
        for (int r = 0; r < f.ArchivListe->rowCount(); ++r)
            if (f.ArchivListe->item(r, 1)->text().startsWith(QStringLiteral("gebaut.fkbr")))
                zeile = r;
        ASSERT_GE(zeile, 0);
        EXPECT_EQ(f.ArchivListe->item(zeile, 1)->text(), QStringLiteral("gebaut.fkbr (unvollständig)"));
        EXPECT_EQ(f.ArchivListe->item(zeile, 1)->foreground().color(), QColor(Qt::red));
        f.ArchivListe->setCurrentCell(zeile, 0);
        EXPECT_TRUE(f.LabelKommentar->text().startsWith(SicherungUnvollstaendig)) << f.LabelKommentar->text().toStdString();
        dialoge->clear();
        f.ActionWeiter->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Die Sicherungsdatei \"gebaut.fkbr\" ist unvollständig: sie enthält nicht die "
                                                       "Datenbanken aller Mandanten, die gesichert werden sollten. Wiederhergestellt "
                                                       "werden kann nur, was sie enthält."));
        EXPECT_EQ(f.aktuelleSeite(), 3);
    }
    // A whole archive carries no mark.
    const QString archiv = sicherung();
    TFO_Datenwiederherstellung01 f;
    f.ActionWeiter->trigger();
    f.cxTextEditRestorePfad->setText(ziel);
    f.SicherungenAuflisten();
    ASSERT_EQ(f.ArchivListe->rowCount(), 1);
    EXPECT_EQ(f.ArchivListe->item(0, 1)->text(), QFileInfo(archiv).fileName());
}

TEST_F(RestoreAssistent, TheArchiveFolderHasItsFolderDialog)
{
    sicherung();
    TFO_Datenwiederherstellung01 f;
    f.show();
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 2);
    f.cxTextEditRestorePfad->setText(daten.path() + QStringLiteral("/leer"));
    f.SicherungenAuflisten();
    ASSERT_EQ(f.ArchivListe->rowCount(), 0);
    auto *knopf = f.findChild<QToolButton *>(QStringLiteral("ButtonPfadAuswahlDatensicherungsDatei"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("..."));
    dialoge->clear();
    ferolt::ui::DialogAnswer a;
    a.result = ferolt::ui::ButtonOk;
    a.files = {QDir::cleanPath(ziel)};
    dialoge->queue(a);
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_GE(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->requests().first().caption, QStringLiteral("Datensicherungsverzeichnis"));
    EXPECT_EQ(f.cxTextEditRestorePfad->text(), ziel);
    EXPECT_EQ(f.ArchivListe->rowCount(), 1);
}

TEST_F(RestoreAssistent, ADamagedArchiveIsRefusedWhenChosen)
{
    const QString archiv = sicherung();
    QByteArray b = readFile(archiv);
    const qsizetype kopf = b.indexOf(QByteArray("Documents/0/01/Angebot.pdf")) - 30;
    const int extra = quint8(b[kopf + 28]) | (quint8(b[kopf + 29]) << 8);
    b[kopf + 30 + 26 + extra + 1] = char(b[kopf + 30 + 26 + extra + 1] ^ 0x40);
    schreiben(archiv, b);
    TFO_Datenwiederherstellung01 f;
    f.ActionWeiter->trigger();
    f.cxTextEditRestorePfad->setText(ziel);
    f.SicherungenAuflisten();
    dialoge->clear();
    f.ActionWeiter->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("ist beschädigt oder unvollständig"))) << dialoge->last().text.toStdString();
    EXPECT_EQ(f.aktuelleSeite(), 2);
}

// A listing that stops at a message shows the list's captions whole behind it.
TEST_F(RestoreAssistent, TheArchiveListsCaptionsStandWholeBehindAListingsMessage)
{
    QByteArray fremd = readFile(sicherung());
    const qsizetype marke = fremd.lastIndexOf("FKBR");
    ASSERT_GT(marke, 0);
    fremd.replace(marke, 4, "ABCD");
    datei(ziel + QStringLiteral("Backup2015-02-02-10-00-00.fkbr"), fremd);
    TFO_Datenwiederherstellung01 f;
    f.resize(900, 600);
    QStringList abgeschnitten;
    dialoge->setInspector([&](const ferolt::ui::DialogRequest &) {
        QHeaderView *kopf = f.ArchivListe->horizontalHeader();
        for (int c = 0; c < kopf->count(); ++c)
            if (kopf->sectionSize(c) < kopf->sectionSizeHint(c))
                abgeschnitten << f.ArchivListe->horizontalHeaderItem(c)->text();
    });
    // The folder proposed on the way to the list page holds the foreign archive: the first listing stops at once.
    Global()->glPfade->pfBenutzerDaten = ziel;
    f.show();
    f.ActionWeiter->trigger();
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->requests()[0].text.contains(QStringLiteral("sondern ein Zip-Archiv eines anderen Programms")));
    EXPECT_EQ(abgeschnitten, QStringList());
}

TEST_F(RestoreAssistent, NewerAndVersionOneArchivesAreRefusedTheFolderComesBackAndF10ClosesWithOk)
{
    const FormStorageLocation vorher = formStorageLocation();
    setFormStorageLocation({daten.path() + QStringLiteral("/FormStorage/"), 7});
    struct Fall
    {
        const char *version;
        const char *anfang;
    };
    const Fall faelle[] = {
        {"9.0.0.0", "Die von Ihnen ausgewählte Sicherungsdatei wurde mit einer neueren Programmversion (9.0.0.0) erstellt als die, mit der Sie gerade arbeiten ("},
        {"1.0.3.2", "Die von Ihnen ausgewählte Sicherungsdatei wurde mit der Version 1 erstellt.\n\r\n\rDie Datenwiederherstellung in die Version 2 und höher"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.version);
        const QString ordner = daten.path() + QStringLiteral("/V") + QString::fromLatin1(fall.version) + QLatin1Char('/');
        QDir().mkpath(ordner);
        {
            archive::ArchiveWriter w(ordner + QStringLiteral("Backup2014-03-07-18-05-09.fkbr"), QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
            w.addData(QStringLiteral("[VersionsNummer]\r\nDatenBankVersion=%1\r\n[ProgrammInformationen]\r\nAnzahlMandanten=0\r\n")
                          .arg(QLatin1String(fall.version))
                          .toUtf8(),
                      QStringLiteral("BackupInfo.ini"), archive::LevelNormal);
            w.addData("Sicherungsart: Gesamtsicherung\r\n", QStringLiteral("Kommentar.txt"), archive::LevelNormal);
            QList<archive::ArchiveWriter::Failure> fehler;
            ASSERT_TRUE(w.close(fehler));
        }
        TFO_Datenwiederherstellung01 f;
        f.ActionWeiter->trigger();
        f.cxTextEditRestorePfad->setText(ordner);
        f.SicherungenAuflisten();
        dialoge->clear();
        f.ActionWeiter->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().caption, QStringLiteral("Ungültige Auswahl"));
        EXPECT_TRUE(dialoge->last().text.startsWith(QString::fromUtf8(fall.anfang))) << dialoge->last().text.toStdString();
        EXPECT_EQ(f.aktuelleSeite(), 2);
    }
    {
        // The last folder comes back for the same user; F10 closes with OK.
        TFO_Datenwiederherstellung01 f;
        EXPECT_EQ(f.cxTextEditRestorePfad->text(), daten.path() + QStringLiteral("/V1.0.3.2/"));
        QSignalSpy fertig(&f, &QDialog::finished);
        f.findChild<QAction *>(QStringLiteral("ActionSpeichern"))->trigger();
        ASSERT_EQ(fertig.size(), 1);
        EXPECT_EQ(fertig[0][0].toInt(), 1);
    }
    setFormStorageLocation(vorher);
}


// The result page names each failed database in front of its own error text.
TEST_F(RestoreAssistent, TheResultPageShowsEachDatabaseWithItsOwnErrorText)
{
    sicherung();
    gbakErsetzen("echo 'gbak: ERROR: kaputt'\necho 'gbak: ERROR: noch einmal'\nexit 1\n");
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    const QStringList zeilen = f.LabelProtokoll->text().split(QLatin1Char('\n'));
    ASSERT_EQ(zeilen.value(0), QStringLiteral("Es sind Fehler aufgetreten.")) << f.LabelProtokoll->text().toStdString();
    const int i = int(zeilen.indexOf(QStringLiteral("Database 0: gbak: ERROR: kaputt")));
    ASSERT_GE(i, 0) << f.LabelProtokoll->text().toStdString();
    EXPECT_EQ(zeilen.value(i + 1), QStringLiteral("gbak: ERROR: noch einmal"));
    for (const QString &z : zeilen)
        EXPECT_FALSE(z.startsWith(QLatin1Char(':')) || z.endsWith(QLatin1Char(':'))) << z.toStdString();
}

// A failed restore offers its error log on the result page; a person clicks it and reads each
// database error numbered, under the stage the run ended in.
TEST_F(RestoreAssistent, AFailedRestoreShowsItsErrorLogFromTheResultPage)
{
    sicherung();
    // The tool takes a moment, so the stage it runs in is seen.
    gbakErsetzen("sleep 0.5\necho 'gbak: ERROR: kaputt'\nexit 1\n");
    TFO_Datenwiederherstellung01 f;
    f.show();
    bisZuDenPfaden(f);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    QStringList stufen;
    QTimer beobachter;
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        if (stufen.value(stufen.size() - 1) != f.cxLabelVorgangRestore->text())
            stufen << f.cxLabelVorgangRestore->text();
    });
    beobachter.start(0);
    f.ActionWeiter->trigger();
    beobachter.stop();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_TRUE(stufen.contains(QStringLiteral("Wiederherstellen von Dateien"))) << stufen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(stufen.contains(QStringLiteral("Wiederherstellen von Datenbanken"))) << stufen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f.cxLabelVorgangRestore->text(), QStringLiteral("Datenwiederherstellung abgeschlossen"));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 7);
    auto *knopf = f.findChild<QPushButton *>(QStringLiteral("cxButtonFehlerProtokollRestore"));
    ASSERT_TRUE(knopf);
    ASSERT_TRUE(knopf->isVisible() && knopf->isEnabled());
    EXPECT_EQ(knopf->text(), QStringLiteral("Hier klicken um sich das Fehlerprotokoll anzeigen zu lassen"));
    QStringList gelesen;
    testsupport::whenModal<TFO_Textanzeige01>([&gelesen] {
        auto *t = qobject_cast<TFO_Textanzeige01 *>(QApplication::activeModalWidget());
        gelesen = t->ProtokollFeld->toPlainText().split(QLatin1Char('\n'));
        t->close();
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    // Below the window's own heading.
    const int dateien = int(gelesen.indexOf(QStringLiteral("Fehlerhafte Dateien: ")));
    ASSERT_GE(dateien, 0) << gelesen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gelesen.value(dateien + 1), QString(28, QLatin1Char('-')));
    const int db = int(gelesen.indexOf(QStringLiteral("Datenbankenfehler: ")));
    ASSERT_GE(db, 0) << gelesen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(gelesen.value(db + 1), QString(28, QLatin1Char('-')));
    const int erste = int(gelesen.indexOf(QRegularExpression(QStringLiteral("^Datenbankenfehler Nr\\. 1/\\d+$"))));
    ASSERT_GT(erste, db) << gelesen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(gelesen.mid(erste).contains(QStringLiteral("gbak: ERROR: kaputt"))) << gelesen.join(QLatin1Char('\n')).toStdString();
}

TEST_F(RestoreAssistent, ThePathPageFitsItsGridAndItsHintIntoTheOpeningSize)
{
    sicherung();
    TFO_Datenwiederherstellung01 f;
    f.show();
    bisZuDenPfaden(f);
    QCoreApplication::processEvents();
    const QWidget *hinweis = f.findChild<QLabel *>(QStringLiteral("HinweisPfade"));
    ASSERT_TRUE(hinweis);
    ASSERT_EQ(f.PfadListe->rowCount(), 5);
    // The hint starts below the grid, and the grid shows its five rows whole.
    const QRect gitter(f.PfadListe->mapTo(&f, QPoint(0, 0)), f.PfadListe->size());
    const QRect text(hinweis->mapTo(&f, QPoint(0, 0)), hinweis->size());
    EXPECT_GE(text.top(), gitter.bottom()) << text.top() << " " << gitter.bottom();
    EXPECT_GE(hinweis->height(), hinweis->heightForWidth(hinweis->width()));
    EXPECT_LE(f.PfadListe->visualRect(f.PfadListe->model()->index(4, 1)).bottom(), f.PfadListe->viewport()->height());
}

TEST_F(RestoreAssistent, ThePathPageShowsTheChosenUsersRowsAndRefusesAnotherInstallationsFolder)
{
    sicherung();
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    ASSERT_EQ(f.cxComboBoxRestoreAuswahlMandant->count(), 1);
    EXPECT_EQ(f.cxComboBoxRestoreAuswahlMandant->currentText(), QStringLiteral("Firma Null"));
    ASSERT_EQ(f.cxComboBoxRestoreAuswahlBenutzer->count(), 2);
    EXPECT_EQ(f.cxComboBoxRestoreAuswahlBenutzer->itemText(0), QStringLiteral("Berg Jan"));
    EXPECT_EQ(f.cxComboBoxRestoreAuswahlBenutzer->itemText(1), QStringLiteral("Krause Eva"));
    // User 5's five rows: his saved documents and reports folders exist and are proposed, so is
    // the installation's update folder; the empty targets are red.
    const QString update = TBackupEintraege::EigenerOrdner(QStringLiteral("Onlineupdate"));
    EXPECT_EQ(pfadListe(f), (QStringList{QStringLiteral("Dokumente | ") + D, QStringLiteral("Export-Dateien |  | rot"),
                                         QStringLiteral("Druckvorlagen | ") + R, QStringLiteral("Rechnungsarchiv |  | rot"),
                                         QStringLiteral("Onlineupdate | ") + update}));
    EXPECT_EQ(gesichertePfade(f), (QStringList{D, QString(), R, QString(), QString()}));
    f.cxComboBoxRestoreAuswahlBenutzer->setCurrentIndex(1);
    EXPECT_EQ(pfadListe(f), (QStringList{QStringLiteral("Dokumente | ") + D, QStringLiteral("Export-Dateien |  | rot"),
                                         QStringLiteral("Druckvorlagen |  | rot"), QStringLiteral("Rechnungsarchiv |  | rot"),
                                         QStringLiteral("Onlineupdate | ") + update}));
    EXPECT_EQ(gesichertePfade(f), (QStringList{D, QString(), QString(), QString(), QString()}));
    // A target typed in is kept in the table while the user changes.
    const QString exporte = daten.path() + QStringLiteral("/Export/");
    QDir().mkpath(exporte);
    f.PfadListe->item(1, 1)->setText(exporte);
    f.cxComboBoxRestoreAuswahlBenutzer->setCurrentIndex(0);
    EXPECT_EQ(f.PfadListe->item(1, 1)->text(), QString());
    f.cxComboBoxRestoreAuswahlBenutzer->setCurrentIndex(1);
    EXPECT_EQ(pfadListe(f)[1], QStringLiteral("Export-Dateien | ") + exporte);

    // Without other installed versions a missing target passes; the shown rows are the targets.
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    EXPECT_TRUE(f.cxMemoZusammenfassung->toPlainText().endsWith(
        QStringLiteral("Pfadeinstellungen für die Rücksicherung:\nDokumente: %1\nExport-Dateien: %2\nDruckvorlagen: \nRechnungsarchiv: \n"
                       "Onlineupdate: %3")
            .arg(D, exporte, update)))
        << f.cxMemoZusammenfassung->toPlainText().toStdString();
    const TRestorePfade &z = f.BackupEintraege().RestorePfade;
    EXPECT_EQ(z.Dokumente, D);
    EXPECT_EQ(z.FExports, exporte);
    EXPECT_EQ(z.Reports, QString());
    f.ActionZurueckExecute();
    ASSERT_EQ(f.aktuelleSeite(), 4);

    // With two other installed versions every shown row must be an existing folder outside their
    // data folders; the first fault stops the page with its balloon.
    const QString fremd = daten.path() + QStringLiteral("/fremd/");
    QDir().mkpath(fremd + QStringLiteral("Documents"));
    andereInstallation(daten.path() + QStringLiteral("/zweite/"), 2);
    andereInstallation(fremd, 4);
    ASSERT_EQ(Global()->glInstallation->isWeitereInstallierteFeroltVersionen.size(), 2);
    f.PfadListe->item(0, 1)->setText(fremd + QStringLiteral("Documents/"));
    dialoge->clear();
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_TRUE(f.balloon().isShowing());
    EXPECT_EQ(f.balloon().text(), QStringLiteral("Dieses Verzeichnis gehört zum Datenverzeichnis\n\reiner anderen Installation von Ferolt "
                                                 "Warenwirtschaft\n\rund kann daher nicht verwendet werden."));
    EXPECT_EQ(f.PfadListe->currentRow(), 0);
    f.PfadListe->item(0, 1)->setText(D);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_EQ(f.balloon().text(), QStringLiteral("Es muss ein existierendes Verzeichnis ausgewählt werden."));
    EXPECT_EQ(f.PfadListe->currentRow(), 2);
    f.PfadListe->item(2, 1)->setText(daten.path() + QStringLiteral("/fehlt/"));
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_EQ(f.PfadListe->currentRow(), 2);
    for (int r = 2; r < 5; ++r)
        f.PfadListe->item(r, 1)->setText(exporte);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 5);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(f.BackupEintraege().RestorePfade.Archiv, exporte);
}

// Two installations side by side, each made and entered as the program does at its start: in this
// one, an archive whose facts name the other's folders proposes none of them, the other's folder
// typed in is refused, and the hint names the folders in this system's form.
TEST_F(RestoreAssistent, ASecondInstallationProposesItsOwnFoldersAndRefusesTheOthers)
{
    const QString andere = daten.path() + QStringLiteral("/Andere/");
    QDir().mkpath(andere);
    ensureDemoInstallation(andere);
    TInstallation &diese = *Global()->glInstallation;
    const QString programm = Global()->glPfade->pfFrontend;
    EXPECT_EQ(diese.EigeneInstallationEintragen(andere, QStringLiteral("3.0.0.1")), QStringLiteral("Ferolt Warenwirtschaft_is1"));
    EXPECT_EQ(diese.EigeneInstallationEintragen(programm, QStringLiteral("3.0.0.1")), QStringLiteral("Ferolt Warenwirtschaft 02_is1"));
    // A start again finds its own entry.
    EXPECT_EQ(diese.EigeneInstallationEintragen(programm, QStringLiteral("3.0.0.1")), QStringLiteral("Ferolt Warenwirtschaft 02_is1"));
    diese.SucheWeitereInstallationen(programm);
    ASSERT_EQ(diese.AnzahlWeitererInstallierterFeroltVersionen(), 1);
    EXPECT_EQ(diese.isWeitereInstallierteFeroltVersionen[0].Datenverzeichnis, andere);
    EXPECT_EQ(diese.isWeitereInstallierteFeroltVersionen[0].Installationsart, isaEinzelplatz);

    // The company's folders were the other installation's when the archive was made.
    const QStringList ordnerDerAnderen{andere + QStringLiteral("Dokumente/"), andere + QStringLiteral("Export/"), andere + QStringLiteral("Reports/"),
                                       andere + QStringLiteral("Archiv/")};
    for (const QString &o : ordnerDerAnderen)
        QDir().mkpath(o);
    ordner(0, 5, 5, ordnerDerAnderen[0]);
    ordner(0, 5, 58, ordnerDerAnderen[1]);
    ordner(0, 5, 1, ordnerDerAnderen[2]);
    ordner(0, 5, 6, ordnerDerAnderen[3]);
    sicherung();
    // This installation's folders as a new one has them; the logged-on user's update folder.
    const QString daheim = Global()->glPfade->pfBenutzerDaten;
    const QStringList eigene{daheim + QStringLiteral("Dokumente/"), daheim + QStringLiteral("Export/"), daheim + QStringLiteral("Reports/"),
                             daheim + QStringLiteral("Archiv/")};
    for (const QString &o : eigene)
        QDir().mkpath(o);
    const QString update = TBackupEintraege::EigenerOrdner(QStringLiteral("Onlineupdate"));
    ASSERT_FALSE(update.isEmpty());
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    EXPECT_EQ(gesichertePfade(f), (QStringList{ordnerDerAnderen[0], ordnerDerAnderen[1], ordnerDerAnderen[2], ordnerDerAnderen[3], QString()}));
    // All five proposed, each this installation's own.
    EXPECT_EQ(pfadListe(f), (QStringList{QStringLiteral("Dokumente | ") + eigene[0], QStringLiteral("Export-Dateien | ") + eigene[1],
                                         QStringLiteral("Druckvorlagen | ") + eigene[2], QStringLiteral("Rechnungsarchiv | ") + eigene[3],
                                         QStringLiteral("Onlineupdate | ") + update}));
    // The hint names these folders, none of another installation's form.
    const QString hinweis = f.findChild<QLabel *>(QStringLiteral("HinweisPfade"))->text();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("\"%1\" (Druckvorlagen), \"%2\" (Dokumente), \"%3\" (Rechnungsarchiv), \"%4\" (Export-Dateien) "
                                                "und \"%5\" (Onlineupdate)")
                                     .arg(eigene[2], eigene[0], eigene[3], eigene[1], update)))
        << hinweis.toStdString();
    EXPECT_FALSE(hinweis.contains(QStringLiteral("../"))) << hinweis.toStdString();
    EXPECT_FALSE(hinweis.contains(QLatin1Char('\\'))) << hinweis.toStdString();
    // The proposals pass the check the other installation brings.
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 5) << f.balloon().text().toStdString();
    f.ActionZurueckExecute();
    ASSERT_EQ(f.aktuelleSeite(), 4);

    // The other installation's folder typed in: refused at its row.
    f.PfadListe->item(0, 1)->setText(ordnerDerAnderen[0]);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_EQ(f.balloon().text(), QStringLiteral("Dieses Verzeichnis gehört zum Datenverzeichnis\n\reiner anderen Installation von Ferolt "
                                                 "Warenwirtschaft\n\rund kann daher nicht verwendet werden."));
    EXPECT_EQ(f.PfadListe->currentRow(), 0);
    for (int r = 0; r < 5; ++r)
        f.PfadListe->item(r, 1)->setText(eigene[0]);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 5);
}

// An archive made by an installation this machine does not know (a copy, another PC): its facts
// name its data folder, whose folders are neither proposed nor written; the restore goes into
// this installation's folders.
TEST_F(RestoreAssistent, AnArchiveOfAnUnknownInstallationWritesNothingOutsideThisInstallationsFolders)
{
    const QString daheim = Global()->glPfade->pfBenutzerDaten;
    const QString andere = daten.path() + QStringLiteral("/Kopie/");
    const QStringList ordnerDerAnderen{andere + QStringLiteral("Dokumente/"), andere + QStringLiteral("Export/"), andere + QStringLiteral("Reports/"),
                                       andere + QStringLiteral("Archiv/")};
    for (const QString &o : ordnerDerAnderen)
        QDir().mkpath(o);
    datei(ordnerDerAnderen[0] + QStringLiteral("0/01/Brief.pdf"), "Brief!");
    ordner(0, 5, 5, ordnerDerAnderen[0]);
    ordner(0, 5, 58, ordnerDerAnderen[1]);
    ordner(0, 5, 1, ordnerDerAnderen[2]);
    ordner(0, 5, 6, ordnerDerAnderen[3]);
    Global()->glPfade->pfBenutzerDaten = andere;
    sicherung();
    Global()->glPfade->pfBenutzerDaten = daheim;
    ASSERT_EQ(Global()->glInstallation->AnzahlWeitererInstallierterFeroltVersionen(), 0) << "the other installation is unknown here";
    datei(ordnerDerAnderen[0] + QStringLiteral("0/01/Brief.pdf"), "geändert");
    const QStringList eigene{daheim + QStringLiteral("Dokumente/"), daheim + QStringLiteral("Export/"), daheim + QStringLiteral("Reports/"),
                             daheim + QStringLiteral("Archiv/")};
    for (const QString &o : eigene)
        QDir().mkpath(o);
    // Every file of the other installation's folder with its bytes and its inode.
    const auto abbild = [&andere] {
        QStringList l;
        QDirIterator it(andere, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString n = it.next();
            l << QDir(andere).relativeFilePath(n) + QLatin1Char(' ') + QString::number(inode(n)) + QLatin1Char(' ') +
                     QString::fromLatin1(readFile(n).toHex());
        }
        l.sort();
        return l;
    };
    const QStringList vorher = abbild();
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    EXPECT_EQ(gesichertePfade(f).mid(0, 4), ordnerDerAnderen);
    EXPECT_EQ(pfadListe(f).mid(0, 4), (QStringList{QStringLiteral("Dokumente | ") + eigene[0], QStringLiteral("Export-Dateien | ") + eigene[1],
                                                   QStringLiteral("Druckvorlagen | ") + eigene[2], QStringLiteral("Rechnungsarchiv | ") + eigene[3]}));
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5) << f.balloon().text().toStdString();
    // The other installation's folder typed in is refused as a registered one's is.
    f.ActionZurueckExecute();
    f.PfadListe->item(0, 1)->setText(ordnerDerAnderen[0]);
    f.ActionWeiter->trigger();
    EXPECT_EQ(f.aktuelleSeite(), 4);
    EXPECT_TRUE(f.balloon().text().startsWith(QStringLiteral("Dieses Verzeichnis gehört zum Datenverzeichnis"))) << f.balloon().text().toStdString();
    f.PfadListe->item(0, 1)->setText(eigene[0]);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 6);
    EXPECT_TRUE(f.LabelProtokoll->text().startsWith(QStringLiteral("Datenwiederherstellung erfolgreich abgeschlossen."))) << f.LabelProtokoll->text().toStdString();
    EXPECT_EQ(abbild(), vorher) << "the restore wrote into the other installation's folders";
    QDirIterator hier(eigene[0], {QStringLiteral("Brief.pdf")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(hier.hasNext()) << "the document did not come back into this installation's folder";
    EXPECT_EQ(readFile(hier.next()), QByteArray("Brief!"));
}

TEST_F(RestoreAssistent, ACancelDuringGbakAnsweredYesEndsOnTheResultPageWithTheDatabaseOnline)
{
    sicherung();
    sql(0, QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE) values (44, 'Marke', 2)"));
    const QString pidDatei = werkzeuge.file(QStringLiteral("gbak.pid"));
    const QString ende = werkzeuge.file(QStringLiteral("gbak.ende")); // reached only by a gbak left alone
    gbakErsetzen("echo $$ > '" + pidDatei.toUtf8() + "'\nsleep 30 </dev/null >/dev/null 2>&1\ntouch '" + ende.toUtf8() + "'\n");
    TFO_Datenwiederherstellung01 f;
    bisZuDenPfaden(f);
    f.ActionWeiter->trigger();
    ASSERT_EQ(f.aktuelleSeite(), 5);
    QSignalSpy fertig(&f, &QDialog::finished);
    bool abgebrochen = false;
    QTimer abbruch;
    QObject::connect(&abbruch, &QTimer::timeout, [&] {
        if (!QFileInfo::exists(pidDatei) || abgebrochen)
            return;
        // F10 while gbak works does nothing; "Abbrechen" asks, answered Yes.
        f.findChild<QAction *>(QStringLiteral("ActionSpeichern"))->trigger();
        EXPECT_FALSE(f.ActionZurueck->isEnabled());
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonYes);
        f.ActionAbbrechen->trigger();
        EXPECT_EQ(dialoge->requests().size(), 1);
        abgebrochen = true;
    });
    abbruch.start(50);
    f.ActionWeiter->trigger();
    abbruch.stop();
    ASSERT_TRUE(abgebrochen);
    EXPECT_FALSE(QFileInfo::exists(ende)) << "gbak was waited out, not ended";
    EXPECT_TRUE(fertig.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(readFile(pidDatei).trimmed())));
    EXPECT_EQ(f.aktuelleSeite(), 7);
    EXPECT_EQ(f.LabelProtokoll->text(), QStringLiteral("Datenwiederherstellung durch den Benutzer abgebrochen."));
    EXPECT_FALSE(f.cxLabelBackupAbbruchRestore->isHidden());
    EXPECT_TRUE(f.cxLabelBackupAbbruchRestore->styleSheet().contains(QStringLiteral("red")));
    f.ActionSchliessen->trigger();
    ASSERT_EQ(fertig.size(), 1);
    EXPECT_EQ(fertig[0][0].toInt(), 3);
    Global()->glDatenbanken->Abmelden();
    EXPECT_EQ(zahl(0, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ID = 44")), 1);
}

TEST_F(RestoreAssistent, AnArchiveFromTheCommandLineShowsItsFactsOnPageOneAndSkipsTheArchivePage)
{
    const QString archiv = sicherung();
    const QString text = daten.file(QStringLiteral("notiz.fkbr"));
    datei(text, "kein Archiv");
    const QString neuer = daten.file(QStringLiteral("neuer.fkbr"));
    {
        archive::ArchiveWriter w(neuer, QDateTime(QDate(2014, 3, 7), QTime(18, 5, 9)));
        w.addData("[Mandant 0 / Benutzer 0]\r\nMandanten_DatenbankVersion=9.0.0.0\r\n", QStringLiteral("BackupInfo.ini"), archive::LevelNormal);
        w.addData("Sicherungsart: Gesamtsicherung\r\n", QStringLiteral("Kommentar.txt"), archive::LevelNormal);
        QList<archive::ArchiveWriter::Failure> fehler;
        ASSERT_TRUE(w.close(fehler));
    }
    TStartParameter *vorher = StartParameter;
    struct Fall
    {
        QString datei;
        bool standard;
        const char *meldung;
    };
    for (const Fall &fall : {Fall{archiv, true, nullptr}, Fall{text, false, "ist beschädigt oder unvollständig"},
                             Fall{neuer, true, "mit einer neueren Programmversion (9.0.0.0)"}}) {
        SCOPED_TRACE(fall.datei.toStdString());
        TStartParameter p;
        p.StartParameterEinlesen({QStringLiteral("-bp_CallingType=restore"), QStringLiteral("-bp_RestoreFile=") + fall.datei});
        StartParameter = &p;
        TFO_Datenwiederherstellung01 f;
        StartParameter = vorher;
        ASSERT_TRUE(f.externerAufruf());
        EXPECT_TRUE(f.LabelInternerAufruf->isHidden());
        EXPECT_FALSE(f.RzPanelExternerAufruf->isHidden());
        EXPECT_EQ(f.cxTextEditExternerAufrufRestoreDatei->text(), fall.datei);
        const QString memo = f.cxMemoExternerAufrufRestoreKommentar->toPlainText();
        EXPECT_EQ(f.cxLabelExternWeiter->isHidden(), !fall.standard);
        dialoge->clear();
        f.ActionWeiter->trigger();
        if (!fall.standard)
            EXPECT_TRUE(memo.startsWith(QStringLiteral("Die von Ihnen ausgewählte Datei entspricht nicht dem Standard der Datensicherung")));
        if (fall.meldung) {
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_TRUE(dialoge->last().text.contains(QString::fromUtf8(fall.meldung))) << dialoge->last().text.toStdString();
            EXPECT_EQ(f.aktuelleSeite(), 1);
            continue;
        }
        EXPECT_TRUE(memo.startsWith(QStringLiteral("Sicherungsart: Benutzerdefiniert"))) << memo.toStdString();
        EXPECT_TRUE(memo.endsWith(QStringLiteral("\n\nDatensicherung wurde erstellt am 07.03.2014 um 18:05 Uhr.\nAnzahl gesicherter Dateien: 6")))
            << memo.toStdString();
        ASSERT_EQ(f.aktuelleSeite(), 3);
        EXPECT_EQ(f.CheckBoxMandant[0]->text(), QStringLiteral("Firma Null"));
        f.ActionZurueckExecute();
        EXPECT_EQ(f.aktuelleSeite(), 1);
        EXPECT_FALSE(f.ActionZurueck->isEnabled());
    }
}

TEST_F(RestoreAssistent, ARestoredCompanyOlderThanTheProgramSetsTheFlagForTheRestart)
{
    const QString archiv = sicherung();
    const QString programm = Global()->glFrontend->ftVersion;
    struct Fall
    {
        const char *programm;
        bool aelter;
    };
    // The archive's company has the schema's version; a program one step ahead finds it older.
    archive::ArchiveReader r;
    QByteArray info;
    ASSERT_TRUE(r.open(archiv) && r.readEntry(QStringLiteral("BackupInfo.ini"), info));
    const QString firma = TBackupEintraege::HoechsteDatenbankVersion(info);
    ASSERT_FALSE(firma.isEmpty());
    for (const Fall &fall : {Fall{"", false}, Fall{"99.0.0.0", true}}) {
        SCOPED_TRACE(fall.programm);
        Global()->glFrontend->ftVersion = *fall.programm ? QString::fromLatin1(fall.programm) : firma;
        sicherungsModul->AeltereDatenbankVersion = false;
        {
            TFO_Datenwiederherstellung01 f;
            bisZuDenPfaden(f);
            f.ActionWeiter->trigger();
            f.ActionWeiter->trigger();
            ASSERT_EQ(f.aktuelleSeite(), 6);
            ASSERT_TRUE(f.BackupEintraege().DatenbankRueckgesichert) << f.LabelProtokoll->text().toStdString();
        }
        EXPECT_EQ(sicherungsModul->AeltereDatenbankVersion, fall.aelter);
    }
    Global()->glFrontend->ftVersion = programm;
}

// A first restore looks where the user's backups went: the folder the backup wizard wrote to, its
// archive listed, and the "..." dialog opening there, not in the program's data folder.
TEST_F(RestoreAssistent, AFirstRestoreListsTheFolderTheBackupsWentToAndItsDialogOpensThere)
{
    const FormStorageLocation vorher = formStorageLocation();
    setFormStorageLocation({daten.path() + QStringLiteral("/FormStorage/"), 7});
    const QString archiv = sicherung();
    {
        TFO_Datensicherung01 b;
        b.show();
        QTest::keyClicks(b.cxTextEditSicherungspfad, ziel);
    }
    {
        TFO_Datenwiederherstellung01 f;
        f.show();
        ASSERT_TRUE(f.cxTextEditRestorePfad->text().isEmpty());
        f.ActionWeiter->trigger();
        ASSERT_EQ(f.aktuelleSeite(), 2);
        EXPECT_EQ(f.cxTextEditRestorePfad->text(), ziel);
        ASSERT_EQ(f.ArchivListe->rowCount(), 1);
        EXPECT_EQ(f.ArchivListe->item(0, 1)->text(), QFileInfo(archiv).fileName());
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonCancel);
        f.ActionPfadAuswahlDatensicherungsDatei->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().caption, QStringLiteral("Datensicherungsverzeichnis"));
        EXPECT_EQ(dialoge->last().directory, ziel);
    }
    // Without a backup folder of its own the data folder stays the start.
    setFormStorageLocation({daten.path() + QStringLiteral("/FormStorage/"), 8});
    {
        TFO_Datenwiederherstellung01 f;
        f.ActionWeiter->trigger();
        EXPECT_EQ(f.cxTextEditRestorePfad->text(), Global()->glPfade->pfBenutzerDaten);
    }
    setFormStorageLocation(vorher);
}
