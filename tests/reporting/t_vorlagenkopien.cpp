/*
 * Checks the duplication of document, letterhead and list templates, where a copy is a new
 * database row plus a new file in the folder of the target kind. The tests create a source row and
 * its file, call one of the duplicate methods on a TReportvorlage, and then compare the row, the
 * file names the object reports and the file contents. A positive result is the id of the new row,
 * and a negative one means that nothing was copied. Row and file belong together: when either
 * cannot be made, neither may remain.
 */
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbError.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Adds helpers to the reporting fixture that look at files and row counts directly, so the results
// are not judged by the code under test.
class VorlagenKopieTest : public ReportingTest
{
protected:
    QByteArray inhalt(const QString &pfad)
    {
        QFile f(pfad);
        // The marker keeps a missing file distinct from an empty one and shows up readably in a
        // failed comparison.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    int zeilen(const QString &tabelle) { return zahl(QStringLiteral("select count(*) from %1").arg(tabelle)); }
    QStringList dateien(const QString &unterordner)
    {
        // Sorted by name, so the list can be compared with a fixed expected order.
        return QDir(vorlagen() + unterordner).entryList(QDir::Files, QDir::Name);
    }
    // A document template of the kind with a file of its own content; group 50, version 3.
    void vorlage(int id, int art, const QString &name, int abgeschlossen = 0)
    {
        druckvorlage(id, art, name, spDeutsch, -1, -1, abgeschlossen);
        // The content carries the id, so a copy can be traced to its source: template 100 holds
        // "Vorlage 100".
        datei(ReportArtUnterordner(TReportArt(art)), QStringLiteral("dv%1.fkrf").arg(id), "Vorlage " + QByteArray::number(id));
        // The values are chosen to tell copied columns from reset ones. PROGRAM_VERSION 2.9 has to
        // survive in the copy, while DELETED = -1 has to come out as 0.
        sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set TEMPLATE_GROUPID = 50, TEMPLATE_VERSION = 3, "
                           "PROGRAM_VERSION = '2.9', SHOW_PRICES = -1, COLOR_POSITIONS_ODD = 255, "
                           "SHOW_RELATED_INSTANCES_COMPLETE = '1010101', DELETED = -1 where ID = %1").arg(id));
    }
};

TEST_F(VorlagenKopieTest, DocumentTemplateAsNextVersionAndAsNewTemplate)
{
    vorlage(100, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung Standard"));
    struct Fall
    {
        bool naechsteVersion;
        QString name;
        int version;
        bool gleicheGruppe;
    };
    // As the next version the copy keeps name and group 50 and goes from version 3 to 4. As a new
    // template it gets an empty name, version 1 and a group other than 50.
    for (const Fall &f : {Fall{true, QStringLiteral("Rechnung Standard"), 4, true}, Fall{false, QString(), 1, false}}) {
        TReportvorlage v(repaDruckvorlagenRechnungen);
        const std::int32_t id = v.VorgangsDruckvorlageDuplizieren(nullptr, 100, f.naechsteVersion);
        // Stops on a failed copy, because the queries below need the id of a real row.
        ASSERT_GT(id, 0) << f.naechsteVersion;
        ASSERT_NE(id, 100);
        const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id);
        EXPECT_EQ(text(QStringLiteral("select TEMPLATE_NAME") + zeile), f.name.isEmpty() ? QString() : f.name);
        EXPECT_EQ(zahl(QStringLiteral("select TEMPLATE_VERSION") + zeile), f.version);
        const int gruppe = zahl(QStringLiteral("select TEMPLATE_GROUPID") + zeile);
        if (f.gleicheGruppe)
            EXPECT_EQ(gruppe, 50);
        else
            EXPECT_NE(gruppe, 50);
        EXPECT_EQ(zahl(QStringLiteral("select KIND") + zeile), repaDruckvorlagenRechnungen);
        EXPECT_EQ(text(QStringLiteral("select PROGRAM_VERSION") + zeile), QStringLiteral("2.9")) << "the source's";
        EXPECT_EQ(zahl(QStringLiteral("select SHOW_PRICES") + zeile), -1);
        EXPECT_EQ(zahl(QStringLiteral("select CURRENCY_KIND") + zeile), 1);
        EXPECT_EQ(zahl(QStringLiteral("select COLOR_POSITIONS_ODD") + zeile), 255);
        EXPECT_EQ(text(QStringLiteral("select SHOW_RELATED_INSTANCES_COMPLETE") + zeile), QStringLiteral("1010101"));
        // One query covers three flags. With flags stored as 0 or -1 the sum cannot cancel out, so
        // 0 means that none is set.
        EXPECT_EQ(zahl(QStringLiteral("select IS_SYSTEM + ARCHIV + DELETED") + zeile), 0);
        EXPECT_EQ(zahl(QStringLiteral("select FINALIZED") + zeile), 0);
        EXPECT_EQ(zahl(QStringLiteral("select iif(cast(INSERTDATE as date) = current_date, 1, 0)") + zeile), 1) << "stamped";
        // The file is named for the source's name, the new group, id and version.
        const QString name = QStringLiteral("Rechnung Standard_%1_%2_1_%3.fkrf").arg(gruppe).arg(id).arg(f.version);
        EXPECT_EQ(text(QStringLiteral("select FILENAME") + zeile), name);
        EXPECT_EQ(v.DateiNameSeite1(), name);
        EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/") + name), QByteArray("Vorlage 100"));
    }
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("04/dv100.fkrf")), QByteArray("Vorlage 100")) << "source untouched";
}

TEST_F(VorlagenKopieTest, CopyToAnotherKindReadsTheSourceFolderAndWritesTheTargetFolder)
{
    // The source lies in 04/ as an invoice. The object created below is for credit notes, so its
    // kind, not the source's, decides the new row's KIND and the folder 05/.
    vorlage(100, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung"));
    // The credit-note default of the source's language finalises the copy; the invoice default
    // would not.
    standardDruckvorlage(spDeutsch, 3, 100);
    TReportvorlage v(repaDruckvorlagenGutschriften);
    const std::int32_t id = v.VorgangsDruckvorlageDuplizieren(nullptr, 100, false);
    ASSERT_GT(id, 0);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id);
    EXPECT_EQ(zahl(QStringLiteral("select KIND") + zeile), repaDruckvorlagenGutschriften);
    EXPECT_EQ(zahl(QStringLiteral("select FINALIZED") + zeile), 0);
    // Has to run before the second copy, which puts another file into 05/.
    EXPECT_EQ(dateien(QStringLiteral("05/")), QStringList{v.DateiNameSeite1()});
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("05/") + v.DateiNameSeite1()), QByteArray("Vorlage 100"));

    standardDruckvorlage(spDeutsch, 4, 100);
    TReportvorlage w(repaDruckvorlagenGutschriften);
    const std::int32_t id2 = w.VorgangsDruckvorlageDuplizieren(nullptr, 100, true);
    EXPECT_EQ(zahl(QStringLiteral("select FINALIZED from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id2)), -1);
}

TEST_F(VorlagenKopieTest, LetterheadCopiesBothPagesAndIsFinalisedAsADefault)
{
    briefpapier(100, QStringLiteral("Kopfbogen"), spEnglisch, 0);
    // Replaces the content of page 2, because page 1 holds just "x" and swapped pages would
    // otherwise go unnoticed.
    datei(QStringLiteral("00/"), QStringLiteral("bp100_2.fkrf"), "Seite 2");
    sql(QStringLiteral("update BAS_REPORTING_LAYOUTS set LAYOUT_VERSION = 2, PROGRAM_VERSION = '1.0', USE_FOLDINGMARK = -1, "
                       "ADDRESSROW = 'Firma - Weg 1', TEMPLATE_HEADER_HEIGHT = 12.5, USAGESCHEMA_PAGE2 = 3 where ID = 100"));
    // The default of its own language for some kind; another language's default counts not.
    standardBriefpapier(spEnglisch, 7, 100);
    TReportvorlage v(repaBriefpapierDruckvorlagen);
    const std::int32_t id = v.BriefpapierDruckVorlageDuplizieren(nullptr, 100, true);
    ASSERT_GT(id, 0);
    ASSERT_NE(id, 100);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_LAYOUTS where ID = %1").arg(id);
    EXPECT_EQ(zahl(QStringLiteral("select FINALIZED") + zeile), -1);
    EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_VERSION") + zeile), 3);
    EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_GROUPID") + zeile), 100);
    EXPECT_EQ(zahl(QStringLiteral("select LANGUAGE") + zeile), spEnglisch);
    EXPECT_EQ(text(QStringLiteral("select LAYOUT_NAME") + zeile), QStringLiteral("Kopfbogen"));
    // A letterhead copy is stamped with the current program version, unlike a document template,
    // which keeps the one of its source.
    EXPECT_EQ(text(QStringLiteral("select PROGRAM_VERSION") + zeile), QString::fromLatin1(DatenbankProgrammVersion));
    EXPECT_EQ(zahl(QStringLiteral("select USE_FOLDINGMARK") + zeile), -1);
    EXPECT_EQ(text(QStringLiteral("select ADDRESSROW") + zeile), QStringLiteral("Firma - Weg 1"));
    // Scaled by ten so that the half survives the integer query: 12.5 becomes 125.
    EXPECT_EQ(zahl(QStringLiteral("select cast(TEMPLATE_HEADER_HEIGHT * 10 as integer)") + zeile), 125);
    EXPECT_EQ(zahl(QStringLiteral("select USAGESCHEMA_PAGE2") + zeile), 3);
    EXPECT_EQ(zahl(QStringLiteral("select USAGEOPTION_PAGE1") + zeile), 2);
    // The two names differ in the page number alone, which stands between id and version: _1_3 for
    // page 1 and _2_3 for page 2.
    const QString seite1 = QStringLiteral("Kopfbogen_100_%1_1_3.fkrf").arg(id);
    const QString seite2 = QStringLiteral("Kopfbogen_100_%1_2_3.fkrf").arg(id);
    EXPECT_EQ(text(QStringLiteral("select FILENAME_PAGE1") + zeile), seite1);
    EXPECT_EQ(text(QStringLiteral("select FILENAME_PAGE2") + zeile), seite2);
    EXPECT_EQ(v.DateiNameSeite1(), seite1);
    EXPECT_EQ(v.DateiNameSeite2(), seite2);
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("00/") + seite1), QByteArray("x"));
    EXPECT_EQ(inhalt(vorlagen() + QStringLiteral("00/") + seite2), QByteArray("Seite 2"));

    // Without a page-2 file the copy has none; not a default: the source's FINALIZED.
    QFile::remove(vorlagen() + QStringLiteral("00/bp100_2.fkrf"));
    // Taking the default away again leaves the source's own FINALIZED, which is 0, to decide.
    // Without this step the copy would come out finalised as before.
    standardBriefpapier(spEnglisch, 7, 0);
    TReportvorlage w(repaBriefpapierDruckvorlagen);
    const std::int32_t id2 = w.BriefpapierDruckVorlageDuplizieren(nullptr, 100, false);
    const QString zeile2 = QStringLiteral(" from BAS_REPORTING_LAYOUTS where ID = %1").arg(id2);
    EXPECT_EQ(zahl(QStringLiteral("select LAYOUT_VERSION") + zeile2), 1);
    EXPECT_EQ(zahl(QStringLiteral("select FINALIZED") + zeile2), 0);
    EXPECT_EQ(text(QStringLiteral("select LAYOUT_NAME") + zeile2), QString());
    EXPECT_EQ(text(QStringLiteral("select FILENAME_PAGE2") + zeile2), QString());
    EXPECT_TRUE(w.DateiNameSeite2().isEmpty());

    // A source id without a row gives -2 here, while the list method below answers the same
    // situation with -3.
    EXPECT_EQ(w.BriefpapierDruckVorlageDuplizieren(nullptr, 999, true), -2);
}

TEST_F(VorlagenKopieTest, ListTemplateTakesTheObjectsKinds)
{
    liste(100, repaListenFuerFinanzen, 3, 4, QStringLiteral("Offene Posten"));
    // Kind and both statistic values differ from those of the source (3 and 4), so 5 and 6 in the
    // new row can only come from the object.
    TReportvorlage v(repaListenFuerUmsatzauswertungen, TAuswertungsDatenArt(5), TAuswertungsArt(6));
    const std::int32_t id = v.ListenDruckvorlageDuplizieren(nullptr, 100, true);
    ASSERT_GT(id, 0);
    const QString zeile = QStringLiteral(" from BAS_REPORTING_LISTS where ID = %1").arg(id);
    EXPECT_EQ(zahl(QStringLiteral("select KIND") + zeile), repaListenFuerUmsatzauswertungen);
    EXPECT_EQ(zahl(QStringLiteral("select STATISTIC_TYPE") + zeile), 5);
    EXPECT_EQ(zahl(QStringLiteral("select STATISTIC_SUBTYPE") + zeile), 6);
    EXPECT_EQ(zahl(QStringLiteral("select LIST_VERSION") + zeile), 2);
    EXPECT_EQ(zahl(QStringLiteral("select FINALIZED") + zeile), -1);
    EXPECT_EQ(text(QStringLiteral("select PROGRAM_VERSION") + zeile), QString::fromLatin1(DatenbankProgrammVersion));
    // The copy is filed under the object's kind as well, and it is the sole file there.
    EXPECT_EQ(dateien(QStringLiteral("52/")), QStringList{v.DateiNameSeite1()});
    EXPECT_EQ(v.ListenDruckvorlageDuplizieren(nullptr, 999, true), -3);
}

TEST_F(VorlagenKopieTest, FailuresLeaveNeitherRowNorFile)
{
    vorlage(100, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung"));
    // Counted once before the attempts and compared once at the end, so a row left by any of them
    // shows up.
    const int vorher = zeilen(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"));
    // Uses a new object for each attempt, so no file name or folder carries over from the failure
    // before. The source stays template 100; only the target kind varies.
    auto versuch = [&](TReportArt art) {
        TReportvorlage v(art);
        return v.VorgangsDruckvorlageDuplizieren(nullptr, 100, true);
    };
    // The kind's folder cannot be made: a file stands where it would be.
    datei(QString(), QStringLiteral("05"));
    EXPECT_EQ(versuch(repaDruckvorlagenGutschriften), -3);
    // A target file of the copy's name is never overwritten (the next id is known: the
    // generator's next value).
    const int naechste = zahl(QStringLiteral("select gen_id(BAS_REP_PRINTTEMPL_PRIMARYKEY, 0) + 1 from RDB$DATABASE"));
    // Builds the name the next copy would get: group 50, the predicted id, page 1 and version 3 +
    // 1 = 4. If the prediction were wrong, the copy would succeed and the -3 below would fail.
    const QString belegt = datei(QStringLiteral("04/"), QStringLiteral("Rechnung_50_%1_1_4.fkrf").arg(naechste), "alt");
    EXPECT_EQ(versuch(repaDruckvorlagenRechnungen), -3);
    EXPECT_EQ(inhalt(belegt), QByteArray("alt"));
    // A source row whose file is gone, or whose file name leads out of the folder.
    QFile::rename(vorlagen() + QStringLiteral("04/dv100.fkrf"), vorlagen() + QStringLiteral("04/weg.fkrf"));
    EXPECT_EQ(versuch(repaDruckvorlagenRechnungen), -3);
    // The file outside the kind's folder really exists, so the refusal must come from the path and
    // not from a missing file.
    datei(QString(), QStringLiteral("geheim.fkrf"), "geheim");
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set FILENAME = '../geheim.fkrf' where ID = 100"));
    EXPECT_EQ(versuch(repaDruckvorlagenRechnungen), -3);
    // An object whose folder is not its kind's folder in the templates folder writes nothing.
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set FILENAME = 'weg.fkrf' where ID = 100"));
    testsupport::TempFolder fremd;
    TReportvorlage v(repaDruckvorlagenRechnungen);
    // Points the object at a folder that exists and is writable but is not the one for its kind.
    // It must still be empty afterwards.
    v.rpvPfad = fremd.path() + QLatin1Char('/');
    EXPECT_EQ(v.VorgangsDruckvorlageDuplizieren(nullptr, 100, true), -3);
    EXPECT_TRUE(QDir(fremd.path()).isEmpty());
    // Without a templates folder nothing is read or written.
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant.clear();
    TReportvorlage ohneOrdner(repaDruckvorlagenRechnungen);
    ohneOrdner.rpvPfad = vorlagen() + QStringLiteral("04/");
    EXPECT_EQ(ohneOrdner.VorgangsDruckvorlageDuplizieren(nullptr, 100, true), -3);
    EXPECT_EQ(zeilen(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")), vorher);
    // Just the blocking file and the renamed source remain. The expected order follows the sorting
    // by name, with "Rechnung" before "weg".
    EXPECT_EQ(dateien(QStringLiteral("04/")), (QStringList{belegt.section(QLatin1Char('/'), -1), QStringLiteral("weg.fkrf")}));
}

TEST_F(VorlagenKopieTest, ARowThatFailsToPostTakesItsFilesBack)
{
    briefpapier(100, QStringLiteral("Kopf"), spDeutsch);
    vorlage(101, repaDruckvorlagenRechnungen, QStringLiteral("Rechnung"));
    // The triggers below raise this exception on insert, so the source rows have to be created
    // before them. The failure then comes from the database, after the checks on source and
    // folders have passed.
    sql(QStringLiteral("create exception KEINE_KOPIE 'Keine Kopie'"));
    int n = 0;
    for (const QString &tabelle : {QStringLiteral("BAS_REPORTING_LAYOUTS"), QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")})
        sql(QStringLiteral("create trigger KEINE_KOPIE_%1 for %2 before insert as begin exception KEINE_KOPIE; end")
                .arg(++n).arg(tabelle));
    TReportvorlage b(repaBriefpapierDruckvorlagen);
    // A database error reaches the caller as an exception and not as a negative result, so callers
    // have to be ready for both.
    EXPECT_THROW(b.BriefpapierDruckVorlageDuplizieren(nullptr, 100, true), db::FbError);
    // Both source pages are still there and no copied page is left. The object must not report the
    // name of a file that was taken back either.
    EXPECT_EQ(dateien(QStringLiteral("00/")), (QStringList{QStringLiteral("bp100_1.fkrf"), QStringLiteral("bp100_2.fkrf")}));
    EXPECT_TRUE(b.DateiNameSeite1().isEmpty());
    TReportvorlage d(repaDruckvorlagenRechnungen);
    EXPECT_THROW(d.VorgangsDruckvorlageDuplizieren(nullptr, 101, false), db::FbError);
    EXPECT_EQ(dateien(QStringLiteral("04/")), QStringList{QStringLiteral("dv101.fkrf")});
}

} // namespace
