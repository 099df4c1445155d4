// The shipped templates on a fresh company: rows, files, defaults, and what a later logon adds.

#include "ReportingFixture.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/report/Band.h"
#include "platform/report/Component.h"
#include "platform/report/Report.h"
#include "platform/report/ReportScript.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "tools/systemvorlagen/SystemvorlagenEntwurf.h"

#include <QDir>
#include <QFile>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QProcess>

namespace {

using ferolt::configuration::TDruckUndExportOptionen;

TEST(Systemvorlagen, CheckedInBodiesAreTheGeneratorsOutput)
{
    const QList<systemvorlagen::Entwurf> &entwuerfe = systemvorlagen::Entwuerfe();
    // The loop uses one index for both lists, so their lengths have to agree before it starts.
    // Their order has to agree as well, since entry i is compared with entry i.
    ASSERT_EQ(entwuerfe.size(), Systemvorlagen().size());
    for (int i = 0; i < entwuerfe.size(); ++i) {
        const TSystemvorlage &v = Systemvorlagen()[i];
        EXPECT_EQ(v.ReportArt, entwuerfe[i].Art);
        EXPECT_EQ(v.VorlagenName, entwuerfe[i].Name);
        EXPECT_EQ(v.Ressource, QStringLiteral(":/systemvorlagen/") + entwuerfe[i].Ressource);
        // Compared inside EXPECT_TRUE, so a difference prints the hint below instead of two whole
        // template bodies.
        EXPECT_TRUE(SystemvorlagenKoerper(v) == systemvorlagen::EntwurfKoerper(entwuerfe[i]))
            << "src/reporting/systemvorlagen/" << entwuerfe[i].Ressource.toStdString()
            << " differs from the generator's output: run SystemvorlagenGenerator src/reporting/systemvorlagen";
        // An empty list means the check found no errors. The report built here is a temporary that
        // lives until the end of the statement, long enough for the check.
        EXPECT_TRUE(report::checkScriptSyntax(*systemvorlagen::EntwurfBauen(entwuerfe[i])).isEmpty()) << v.VorlagenName.toStdString();
    }
    // The demo letterhead's two pages alike.
    const QList<systemvorlagen::Entwurf> &demo = systemvorlagen::DemoEntwuerfe();
    ASSERT_EQ(demo.size(), DemoBriefpapierSeiten().size());
    for (int i = 0; i < demo.size(); ++i) {
        const TSystemvorlage &v = DemoBriefpapierSeiten()[i];
        // For the demo pages the resource and the body are compared, but not kind and name as
        // above.
        EXPECT_EQ(v.Ressource, QStringLiteral(":/systemvorlagen/") + demo[i].Ressource);
        EXPECT_TRUE(SystemvorlagenKoerper(v) == systemvorlagen::DemoEntwurfKoerper(demo[i]))
            << "src/reporting/systemvorlagen/" << demo[i].Ressource.toStdString()
            << " differs from the generator's output: run SystemvorlagenGenerator src/reporting/systemvorlagen";
        EXPECT_TRUE(report::checkScriptSyntax(*systemvorlagen::DemoEntwurfBauen(demo[i])).isEmpty());
    }
    // The SEPA mandate form alike.
    const systemvorlagen::Entwurf &mandat = systemvorlagen::MandatsEntwurf();
    EXPECT_EQ(Mandatsvorlage().ReportArt, mandat.Art);
    EXPECT_EQ(Mandatsvorlage().VorlagenName, mandat.Name);
    EXPECT_EQ(Mandatsvorlage().Ressource, QStringLiteral(":/systemvorlagen/") + mandat.Ressource);
    EXPECT_TRUE(SystemvorlagenKoerper(Mandatsvorlage()) == systemvorlagen::MandatsEntwurfKoerper())
        << "src/reporting/systemvorlagen/" << mandat.Ressource.toStdString()
        << " differs from the generator's output: run SystemvorlagenGenerator src/reporting/systemvorlagen";
    EXPECT_TRUE(report::checkScriptSyntax(*systemvorlagen::MandatsEntwurfBauen()).isEmpty());
}

// Every band of a shipped template is as high as its objects reach, so that the designer shows
// each object in its own band (a title band of no height drew the address field over the bands
// below it). The letterhead stays out: its one band is the printable height, and its footer lies
// in the page's bottom margin below.
TEST(Systemvorlagen, EveryBandHoldsItsObjects)
{
    // A copy, because the mandate form is added to the list for this test.
    QList<systemvorlagen::Entwurf> entwuerfe = systemvorlagen::Entwuerfe();
    entwuerfe << systemvorlagen::MandatsEntwurf();
    for (const systemvorlagen::Entwurf &e : std::as_const(entwuerfe)) {
        // A negative VorgangsArt marks the drafts to pass over, which is how the letterhead drops
        // out.
        if (e.VorgangsArt < 0)
            continue;
        SCOPED_TRACE(e.Name.toStdString());
        // The mandate form has its own builder and is recognised by its VorgangsArt. That value
        // therefore has to stay unique among the drafts, or another one would be built as the
        // mandate.
        const std::unique_ptr<report::Report> r =
            e.VorgangsArt == systemvorlagen::MandatsEntwurf().VorgangsArt ? systemvorlagen::MandatsEntwurfBauen() : systemvorlagen::EntwurfBauen(e);
        for (report::Band *b : r->bands())
            for (report::Component *c : b->componentList()) {
                // Names the object in a failure, in addition to the template named above.
                SCOPED_TRACE(c->name().toStdString());
                EXPECT_GE(c->top(), 0);
                // An object at 5000 that is 4000 high needs a band of at least 9000.
                EXPECT_LE(c->top() + c->height(), b->height());
            }
    }
}

// Gives the tests short ways to ask what a logon has left in the database and on disk. The tables
// store true as -1, so IS_SYSTEM = -1 selects the shipped rows.
class SystemvorlagenTest : public ReportingTest
{
protected:
    TDruckUndExportOptionen &optionen() { return *Global()->glKonfiguration->DruckUndExportOptionen(); }
    // Counts shipped rows, not those a test or a company added. The table name goes into the
    // statement as it is, so pass literals.
    int zeilen(const char *tabelle)
    {
        return zahl(QStringLiteral("select count(*) from %1 where IS_SYSTEM = -1").arg(QLatin1String(tabelle)));
    }
    // Relies on one shipped row per kind. A version offered beside an edited template has
    // IS_SYSTEM = 0 and is not found here.
    int vorlagenID(TReportArt art)
    {
        return zahl(QStringLiteral("select ID from BAS_REPORTING_PRINTTEMPLATES where IS_SYSTEM = -1 and KIND = %1").arg(int(art)));
    }
    // Takes the file name from the row, so a check on the path also checks what the row says.
    // Letterheads live in a table of their own, with the name in FILENAME_PAGE1. The folder is
    // added according to the kind.
    QString vorlagenDatei(TReportArt art)
    {
        const QString name = art == repaBriefpapierDruckvorlagen
                                 ? text(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where IS_SYSTEM = -1"))
                                 : text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where IS_SYSTEM = -1 and KIND = %1")
                                            .arg(int(art)));
        return DruckvorlagenDateinameMitPfadBilden(name, art);
    }
};

TEST_F(SystemvorlagenTest, FirstLogonAddsRowsFilesAndDefaultsAndALaterOneOnlyWhatIsMissing)
{
    const TSystemvorlagenErgebnis erstes = SystemvorlagenBereitstellen(nullptr);
    // Nine templates and one letterhead, each with one row and one file.
    EXPECT_EQ(erstes.NeueZeilen, 10);
    EXPECT_EQ(erstes.GeschriebeneDateien.size(), 10);
    EXPECT_TRUE(erstes.FehlgeschlageneDateien.isEmpty());
    EXPECT_EQ(zeilen("BAS_REPORTING_PRINTTEMPLATES"), 9);
    EXPECT_EQ(zeilen("BAS_REPORTING_LAYOUTS"), 1);
    // The count equals the number of shipped rows, so each of them meets all the conditions.
    EXPECT_EQ(zahl("select count(*) from BAS_REPORTING_PRINTTEMPLATES where FINALIZED = -1 and TEMPLATE_VERSION = 1 "
                   "and LANGUAGE = 1 and SHOW_COLUMN_PRODUCTNO = -1 and PROGRAM_VERSION is not null"),
              9);
    EXPECT_EQ(zahl("select SHOW_PRICES from BAS_REPORTING_PRINTTEMPLATES where KIND = 5"), 0); // delivery notes
    // Price inquiries show no prices either, while credit notes do, with -1 for true.
    EXPECT_EQ(zahl(QStringLiteral("select SHOW_PRICES from BAS_REPORTING_PRINTTEMPLATES where KIND = %1")
                       .arg(int(repaDruckvorlagenPreisanfragen))),
              0);
    EXPECT_EQ(zahl(QStringLiteral("select SHOW_PRICES from BAS_REPORTING_PRINTTEMPLATES where KIND = %1")
                       .arg(int(repaDruckvorlagenGutschriften))),
              -1);

    // Loads each file the way a template is loaded elsewhere, so the header, the body and the
    // folder are checked together.
    for (const TSystemvorlage &v : Systemvorlagen()) {
        SCOPED_TRACE(v.VorlagenName.toStdString());
        const QString datei = vorlagenDatei(v.ReportArt);
        ASSERT_TRUE(QFileInfo::exists(datei)) << datei.toStdString();
        // absolutePath ends without a slash and ReportArtOrdner with one, hence the slash added
        // here.
        EXPECT_EQ(QFileInfo(datei).absolutePath() + QLatin1Char('/'), ReportArtOrdner(v.ReportArt));
        // Declared before t, so the report is still there when t, which is assigned to it, is
        // destroyed.
        report::Report r;
        TReportvorlage t(v.ReportArt);
        t.ReportZuweisen(&r);
        t.VorlageLaden(datei);
        // The file begins with a TVorlagenInfo header in front of the body, and this mark shows
        // that it was read as one.
        EXPECT_EQ(t.VorlagenInfo().HeaderID, TVorlagenInfo::Kennung);
        EXPECT_TRUE(t.VorlagenInfo().Systemvorlage);
        EXPECT_TRUE(t.VorlagenInfo().Abgeschlossen);
        EXPECT_EQ(t.VorlagenInfo().ReportArt, v.ReportArt);
        EXPECT_FALSE(r.bands().isEmpty());
    }
    // German defaults: each kind's template, the letterhead for every kind.
    const int briefpapier = zahl("select ID from BAS_REPORTING_LAYOUTS where IS_SYSTEM = -1");
    // The second argument is the number of the document kind, not the TReportArt stored in KIND.
    // Invoices, for example, are 3 here and 6 in the table.
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 0), vorlagenID(repaDruckvorlagenAngebote));
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 3), vorlagenID(repaDruckvorlagenRechnungen));
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 4), vorlagenID(repaDruckvorlagenGutschriften));
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 6), vorlagenID(repaDruckvorlagenBriefe));
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 7), vorlagenID(repaDruckvorlagenBestellungen));
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 8), vorlagenID(repaDruckvorlagenPreisanfragen));
    // Zero means no default: the logon sets up the German ones and leaves English alone.
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spEnglisch, 3), 0);
    // Nine kinds of document, 0 to 8, share the one letterhead. The 1 stands for German.
    for (int art = 0; art <= 8; ++art)
        EXPECT_EQ(standardBriefpapierInDatenbank(1, art), briefpapier) << art;

    // A second logon writes nothing.
    const QDateTime geschrieben = QFileInfo(vorlagenDatei(repaDruckvorlagenRechnungen)).lastModified();
    const TSystemvorlagenErgebnis zweites = SystemvorlagenBereitstellen(nullptr);
    EXPECT_EQ(zweites.NeueZeilen, 0);
    EXPECT_TRUE(zweites.GeschriebeneDateien.isEmpty());
    // The time of the last change would also reveal a file rewritten with the same content.
    EXPECT_EQ(QFileInfo(vorlagenDatei(repaDruckvorlagenRechnungen)).lastModified(), geschrieben);

    // A removed file of a system row is back, under the row's name; nothing else is written.
    ASSERT_TRUE(QFile::remove(vorlagenDatei(repaDruckvorlagenLieferscheine)));
    const TSystemvorlagenErgebnis drittes = SystemvorlagenBereitstellen(nullptr);
    EXPECT_EQ(drittes.NeueZeilen, 0);
    // The expected path is built from the row, so the restored file has to carry the name the row
    // already had.
    EXPECT_EQ(drittes.GeschriebeneDateien, QStringList{vorlagenDatei(repaDruckvorlagenLieferscheine)});
    EXPECT_EQ(zeilen("BAS_REPORTING_PRINTTEMPLATES"), 9);
}

TEST_F(SystemvorlagenTest, ConfiguredDefaultsStayAndOnlyTheKindsAskedForAreProvided)
{
    // The company has its own invoice template 77 as the default for kind 3, and letterhead 55 for
    // kind 2, before the shipped ones arrive.
    druckvorlage(77, repaDruckvorlagenRechnungen, QStringLiteral("Meine Rechnung"), 1);
    standardDruckvorlage(1, 3, 77);
    standardBriefpapier(1, 2, 55);
    // Two kinds are asked for, so two rows are added: the invoice template and the letterhead.
    const TSystemvorlagenErgebnis e = SystemvorlagenBereitstellen(nullptr, {repaDruckvorlagenRechnungen, repaBriefpapierDruckvorlagen});
    EXPECT_EQ(e.NeueZeilen, 2);
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 3), 77);
    EXPECT_EQ(standardBriefpapierInDatenbank(1, 2), 55);
    // Kind 3 had no letterhead, so it gets the shipped one, while kind 2 above keeps 55.
    EXPECT_NE(standardBriefpapierInDatenbank(1, 3), 0);
    // Row 77 is not a shipped one and does not count here.
    EXPECT_EQ(zeilen("BAS_REPORTING_PRINTTEMPLATES"), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_REPORTING_PRINTTEMPLATES where IS_SYSTEM = -1 and KIND = 6"), 1);
}

TEST_F(SystemvorlagenTest, AFileThatCannotBeWrittenIsReportedAndWrittenAtTheNextLogon)
{
    // The invoices' folder is taken by a file.
    const QString ordner = ReportArtOrdner(repaDruckvorlagenRechnungen);
    // The parent folder has to exist, or the blocking file could not be created in it.
    QDir().mkpath(vorlagen());
    {
        // Without its trailing slash the folder's path serves as a file name, so the folder cannot
        // be created while the file is there. The block closes the file before the logon runs.
        QFile sperre(ordner.chopped(1));
        ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    }
    const TSystemvorlagenErgebnis e = SystemvorlagenBereitstellen(nullptr);
    // Fatal, because the checks below take the first entry of this list.
    ASSERT_EQ(e.FehlgeschlageneDateien.size(), 1);
    // The message has to name the template and, in the next check, the file, so the user can tell
    // what is missing.
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Rechnung (Standard)"))) << dialoge->last().text.toStdString();
    EXPECT_TRUE(dialoge->last().text.contains(QFileInfo(e.FehlgeschlageneDateien.first()).fileName()));
    EXPECT_EQ(zeilen("BAS_REPORTING_PRINTTEMPLATES"), 9); // the row stays

    ASSERT_TRUE(QFile::remove(ordner.chopped(1)));
    const TSystemvorlagenErgebnis spaeter = SystemvorlagenBereitstellen(nullptr);
    // The row stayed from the failed attempt, so the second logon writes the file and adds no row.
    // Its path has to be the one reported as failed.
    EXPECT_EQ(spaeter.NeueZeilen, 0);
    EXPECT_EQ(spaeter.GeschriebeneDateien, e.FehlgeschlageneDateien);
    EXPECT_TRUE(QFileInfo::exists(vorlagenDatei(repaDruckvorlagenRechnungen)));
}

} // namespace

namespace {

// The logon after an update: a shipped file the firm left alone (an earlier shipped body) takes
// the new one; a file the firm edited stays as it is, and the shipped one is offered beside it
// as a new version of its group, once.
TEST_F(SystemvorlagenTest, TheLogonAfterAnUpdateRenewsUntouchedShippedFilesAndOffersTheNewOneBesideAnEditedOne)
{
    ASSERT_EQ(SystemvorlagenBereitstellen(nullptr).NeueZeilen, 10);
    // The header of today's file. An earlier body is put behind it, so the file differs from the
    // shipped one in its body alone.
    const QByteArray kopf = SystemvorlagenDatei(Systemvorlagen().first()).left(TVorlagenInfo::Groesse);
    QFile frueher(testsupport::sourceDir() + QStringLiteral("/tests/reporting/briefpapier-frueher.xml"));
    ASSERT_TRUE(frueher.open(QIODevice::ReadOnly));
    const QByteArray alt = kopf + frueher.readAll();
    // The ASSERT leaves this lambda, not the test. The file is closed on return, so its content is
    // on disk before the next logon reads it.
    const auto schreiben = [](const QString &datei, const QByteArray &inhalt) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
    };
    // A file that cannot be opened gives an empty array, which then fails the comparison with the
    // expected content.
    const auto lesen = [](const QString &datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString briefpapier = vorlagenDatei(repaBriefpapierDruckvorlagen);
    const QString angebot = vorlagenDatei(repaDruckvorlagenAngebote);
    schreiben(briefpapier, alt);
    QByteArray bearbeitet = SystemvorlagenDatei(Systemvorlagen()[1]);
    // Both words have seven letters, so the file keeps its size and the content alone gives the
    // edit away.
    bearbeitet.replace("Angebot", "Offerte");
    // If the word ever disappears from the template, replace changes nothing and the test would go
    // on with an untouched file. This stops it.
    ASSERT_NE(bearbeitet, SystemvorlagenDatei(Systemvorlagen()[1]));
    // The edit above relies on the quote template being the second in the list.
    ASSERT_EQ(Systemvorlagen()[1].ReportArt, repaDruckvorlagenAngebote);
    schreiben(angebot, bearbeitet);

    const TSystemvorlagenErgebnis e = SystemvorlagenBereitstellen(nullptr);
    // The two cases are counted apart: the renewed letterhead counts as an updated file, and the
    // quote template offered beside the edited one counts as a new row.
    EXPECT_EQ(e.AktualisierteDateien, 1);
    EXPECT_TRUE(lesen(briefpapier) == SystemvorlagenDatei(Systemvorlagen().first())) << "the untouched letterhead is renewed";
    EXPECT_TRUE(lesen(angebot) == bearbeitet) << "the edited quote template stays";
    EXPECT_EQ(e.NeueZeilen, 1);
    // The offered version is stored with IS_SYSTEM = 0, so the number of shipped rows stays at
    // nine.
    EXPECT_EQ(zeilen("BAS_REPORTING_PRINTTEMPLATES"), 9);
    // The group ties the versions of one template together, so the offered row is found through
    // the group of the shipped one.
    const int gruppe = zahl(QStringLiteral("select TEMPLATE_GROUPID from BAS_REPORTING_PRINTTEMPLATES where ID = %1")
                                .arg(vorlagenID(repaDruckvorlagenAngebote)));
    // The first logon stored version 1, so the offered one has to be version 2, under the same
    // name but no longer as a system row.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where TEMPLATE_GROUPID = %1 and "
                                  "IS_SYSTEM = 0 and TEMPLATE_VERSION = 2 and TEMPLATE_NAME = 'Angebot (Standard)'")
                       .arg(gruppe)),
              1);
    // The new file's name is not known here, so it is read from the row that was added to the
    // group.
    const QString neben = DruckvorlagenDateinameMitPfadBilden(
        text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where TEMPLATE_GROUPID = %1 and IS_SYSTEM = 0")
                 .arg(gruppe)),
        repaDruckvorlagenAngebote);
    EXPECT_TRUE(lesen(neben) == SystemvorlagenDatei(Systemvorlagen()[1])) << "the shipped one beside it";
    EXPECT_EQ(optionen().StandardDruckVorlagenID(spDeutsch, 0), vorlagenID(repaDruckvorlagenAngebote)) << "the default stays";

    // The next logon has nothing more to do.
    const TSystemvorlagenErgebnis danach = SystemvorlagenBereitstellen(nullptr);
    // The edited file still differs from the shipped one, yet no second offer follows, because the
    // group already has it.
    EXPECT_EQ(danach.NeueZeilen, 0);
    EXPECT_EQ(danach.AktualisierteDateien, 0);
    EXPECT_TRUE(danach.GeschriebeneDateien.isEmpty());

    // An edited letterhead alike: kept, the shipped one as version 2 of its group.
    QByteArray briefpapierBearbeitet = SystemvorlagenDatei(Systemvorlagen().first());
    // A single blank at the end is enough for the file to count as edited.
    briefpapierBearbeitet.append(' ');
    schreiben(briefpapier, briefpapierBearbeitet);
    const TSystemvorlagenErgebnis brief = SystemvorlagenBereitstellen(nullptr);
    EXPECT_EQ(brief.NeueZeilen, 1);
    EXPECT_TRUE(lesen(briefpapier) == briefpapierBearbeitet);
    // Letterheads have their own version and group columns, so the row is looked up separately.
    // The inner select finds the group of the shipped letterhead.
    const QString nebenBrief = DruckvorlagenDateinameMitPfadBilden(
        text(QStringLiteral("select FILENAME_PAGE1 from BAS_REPORTING_LAYOUTS where IS_SYSTEM = 0 and LAYOUT_VERSION = 2 and "
                            "LAYOUT_GROUPID = (select LAYOUT_GROUPID from BAS_REPORTING_LAYOUTS where IS_SYSTEM = -1)")),
        repaBriefpapierDruckvorlagen);
    EXPECT_TRUE(lesen(nebenBrief) == SystemvorlagenDatei(Systemvorlagen().first())) << nebenBrief.toStdString();
}

} // namespace

// The dunning letter of the build before it asked in the own currency: a company's untouched copy
// of it takes the shipped one at the next logon.
TEST_F(SystemvorlagenTest, TheLogonRenewsTheDunningLetterOfTheBuildBefore)
{
    ASSERT_EQ(SystemvorlagenBereitstellen(nullptr).NeueZeilen, 10);
    const TSystemvorlage *mahnung = nullptr;
    // Looks the dunning letter up by its kind, so its place in the list does not matter.
    for (const TSystemvorlage &v : Systemvorlagen())
        if (v.ReportArt == repaDruckvorlagenMahnungen)
            mahnung = &v;
    // The pointer is dereferenced below, so a missing dunning letter has to end the test here.
    ASSERT_TRUE(mahnung);
    QFile frueher(testsupport::sourceDir() + QStringLiteral("/tests/reporting/mahnung-frueher.xml"));
    ASSERT_TRUE(frueher.open(QIODevice::ReadOnly));
    const QString datei = vorlagenDatei(repaDruckvorlagenMahnungen);
    {
        // The block closes the file, so the whole content is on disk before the logon compares it.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Today's header with the earlier body behind it, as a company's untouched copy.
        f.write(SystemvorlagenDatei(*mahnung).left(TVorlagenInfo::Groesse) + frueher.readAll());
    }
    // The other nine files are still as the first logon wrote them, so one is renewed.
    EXPECT_EQ(SystemvorlagenBereitstellen(nullptr).AktualisierteDateien, 1);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == SystemvorlagenDatei(*mahnung));
}

namespace {

// What git prints for the arguments in the source folder; empty when it cannot run there.
QByteArray git(const QStringList &argumente)
{
    QProcess p;
    p.setWorkingDirectory(testsupport::sourceDir());
    p.start(QStringLiteral("git"), argumente);
    // A git that does not start, runs longer than a minute or ends with an error gives the same
    // empty result as one that prints nothing. Callers cannot tell these cases apart.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

} // namespace

// A company keeps the file of the build it was made with until the firm edits it: every body a
// shipped template has had in the history of its file is renewed at the next logon.
TEST_F(SystemvorlagenTest, TheLogonRenewsEveryBodyATemplateWasEverShippedWith)
{
    // Inside a repository this prints the path of its git folder. Empty output means there is no
    // repository or no git, and the test is skipped instead of failing.
    if (git({QStringLiteral("rev-parse"), QStringLiteral("--git-dir")}).isEmpty())
        GTEST_SKIP() << "no git history in " << testsupport::sourceDir().toStdString();
    ASSERT_EQ(SystemvorlagenBereitstellen(nullptr).NeueZeilen, 10);
    // Per template the earlier bodies, oldest last.
    QList<QList<QByteArray>> frueher;
    // Each pass adds exactly one list, so frueher[i] belongs to Systemvorlagen()[i]. The rounds
    // below depend on that.
    for (const TSystemvorlage &v : Systemvorlagen()) {
        // The resource path ends in the file name, which is the same in the source folder.
        const QString pfad = QStringLiteral("src/reporting/systemvorlagen/") + v.Ressource.section(QLatin1Char('/'), -1);
        QList<QByteArray> koerper;
        // Prints one commit hash per line, newest first. The line break after the last one leaves
        // an empty piece in the split, which the loop skips.
        const QList<QByteArray> staende = git({QStringLiteral("log"), QStringLiteral("--format=%H"), QStringLiteral("--"), pfad})
                                             .split('\n');
        for (const QByteArray &c : staende) {
            if (c.isEmpty())
                continue;
            // The file as it was in that commit, or empty if the commit removed it.
            const QByteArray k = git({QStringLiteral("show"), QString::fromLatin1(c) + QLatin1Char(':') + pfad});
            // Today's body and repeated ones are left out. A file that went through A, B, A and is
            // now C gives A and B, each tried once.
            if (!k.isEmpty() && k != SystemvorlagenKoerper(v) && !koerper.contains(k))
                koerper << k;
        }
        // Each template needs at least one earlier body in the history. A checkout that holds the
        // latest commit alone has none.
        ASSERT_FALSE(koerper.isEmpty()) << pfad.toStdString();
        frueher << koerper;
    }
    // Round by round each template's next earlier body, written as the program wrote it then.
    for (int runde = 0;; ++runde) {
        // Counts the files written in this round. With three earlier bodies at most, rounds 0 to 2
        // write something, and round 3 writes nothing and ends the loop.
        int geschrieben = 0;
        for (int i = 0; i < Systemvorlagen().size(); ++i) {
            // This template has run out of earlier bodies. Its file was renewed in an earlier
            // round and stays current.
            if (runde >= frueher[i].size())
                continue;
            const TSystemvorlage &v = Systemvorlagen()[i];
            // The file is closed at the end of each pass, so the logon below finds the complete
            // content.
            QFile f(vorlagenDatei(v.ReportArt));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(SystemvorlagenDatei(v).left(TVorlagenInfo::Groesse) + frueher[i][runde]);
            ++geschrieben;
        }
        if (geschrieben == 0)
            break;
        SCOPED_TRACE(runde);
        const TSystemvorlagenErgebnis e = SystemvorlagenBereitstellen(nullptr);
        // A body that is not recognised as a shipped one is treated like an edited file, and the
        // shipped template is added as a new version. A new row is therefore the sign of an
        // unknown body.
        EXPECT_EQ(e.NeueZeilen, 0) << "an untouched earlier body was taken for the firm's own";
        for (int i = 0; i < Systemvorlagen().size(); ++i) {
            // The same condition as when writing, so the files changed in this round are the ones
            // compared.
            if (runde >= frueher[i].size())
                continue;
            const TSystemvorlage &v = Systemvorlagen()[i];
            QFile f(vorlagenDatei(v.ReportArt));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // After the logon the file has to equal today's shipped one, header included. The MD5
            // in the message tells which earlier body was not renewed.
            EXPECT_TRUE(f.readAll() == SystemvorlagenDatei(v))
                << v.VorlagenName.toStdString() << " keeps the body of stamp "
                << QCryptographicHash::hash(frueher[i][runde], QCryptographicHash::Md5).toHex().toStdString();
        }
    }
}
