/*
 * Checks how a template gets its file name and folder, and how header and report body are written
 * to disk and read back. The name and folder tests call functions directly; the others bind a
 * TReportvorlage to a report::Report with ReportZuweisen and then load, save or create through it.
 * A template file is a header of 2408 bytes followed by the report definition, and the template
 * offset tells where the definition starts. Binding has to come first, because the header is
 * supplied by the bound object.
 */
#include "ReportingFixture.h"

#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextComponents.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QDir>
#include <QFile>

namespace {

using VorlagenDateiTest = ReportingTest;

TEST(Vorlagendateiname, NameGroupIdPageAndVersion)
{
    struct Fall
    {
        QString name;
        QString erwartet;
    };
    // 85 letters plus five characters make 90. The cut to 80 leaves letters only, so the result
    // has 80 + 13 = 93 characters.
    const QString neunzig = QString(85, QLatin1Char('a')) + QStringLiteral("b.c.d");
    // Separators, wildcards and dots are dropped; when nothing is left the result is empty instead
    // of a bare number suffix. In the last case 80 characters survive the cut, and losing the dot
    // then leaves 79.
    const QList<Fall> faelle = {
        {QStringLiteral("Inventur Zählliste"), QStringLiteral("Inventur Zählliste_26_26_1_1.fkrf")},
        {QStringLiteral("Re.Vorlage: A/B"), QStringLiteral("ReVorlage AB_26_26_1_1.fkrf")},
        {QStringLiteral("\\/:*\"?><|..."), QString()},
        {QString(), QString()},
        // Cut to 80 first: the dots beyond the cut never count, those inside are dropped.
        {QString(78, QLatin1Char('x')) + QStringLiteral(".y.zzzzzzzzz"), QString(78, QLatin1Char('x')) + QStringLiteral("y_26_26_1_1.fkrf")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(TReportvorlage::NeuenDateinamenDesReportsBilden(f.name, 26, 26, 1, 1), f.erwartet) << f.name.toStdString();
    // The last two arguments swap places in the name: version 3 and page 2 are passed in that
    // order but appear as _2_3. The 1, 1 used above could not show a mix-up.
    EXPECT_EQ(TReportvorlage::NeuenDateinamenDesReportsBilden(QStringLiteral("A"), 7, 9, 3, 2), QStringLiteral("A_7_9_2_3.fkrf"));
    EXPECT_EQ(TReportvorlage::NeuenDateinamenDesReportsBilden(neunzig, 1, 2, 3, 4).size(), 80 + QStringLiteral("_1_2_4_3.fkrf").size());
}

TEST_F(VorlagenDateiTest, KindsFoldersAndSafePaths)
{
    // Kind 2 maps to the templates folder itself, while 0 and 19 have no folder and give an empty
    // string, which a caller has to check before appending a file name.
    EXPECT_EQ(ReportArtOrdner(IntZuReportArt(0)), QString());
    EXPECT_EQ(ReportArtOrdner(IntZuReportArt(2)), vorlagen());
    EXPECT_EQ(ReportArtOrdner(IntZuReportArt(19)), QString());
    EXPECT_EQ(ReportArtOrdner(repaDruckvorlagenPreisanfragen), vorlagen() + QStringLiteral("09/"));
    EXPECT_EQ(ReportArtOrdner(repaInventurlisten), vorlagen() + QStringLiteral("56/"));
    EXPECT_EQ(ReportArtOrdner(repaListenFuerRohertragauswertungen), vorlagen() + QStringLiteral("55/"));

    // The folder must exist for the link created further down. Nothing here writes a.fkrf, so a
    // path is expected even for a file that is not there yet.
    QDir().mkpath(vorlagen() + QStringLiteral("01/"));
    EXPECT_EQ(DruckvorlagenDateinameMitPfadBilden(QStringLiteral("a.fkrf"), repaDruckvorlagenAngebote),
              vorlagen() + QStringLiteral("01/a.fkrf"));
    // An .rtm ending is replaced by .fkrf, so both spellings lead to the same file.
    EXPECT_EQ(DruckvorlagenDateinameMitPfadBilden(QStringLiteral("a.rtm"), repaDruckvorlagenAngebote),
              vorlagen() + QStringLiteral("01/a.fkrf"));
    EXPECT_EQ(DruckvorlagenDateinameMitPfadBilden(QString(), repaDruckvorlagenAngebote), QString());
    // A name out of a row never reaches outside the kind's folder.
    for (const QString &boese : {QStringLiteral("../x.fkrf"), QStringLiteral("../../etc/passwd"), QStringLiteral("02/a.fkrf"),
                                 QStringLiteral("/tmp/a.fkrf"), QStringLiteral("..\\x.fkrf"), QStringLiteral("..")})
        EXPECT_EQ(DruckvorlagenDateinameMitPfadBilden(boese, repaDruckvorlagenAngebote), QString()) << boese.toStdString();
    // The link's own name contains nothing that leads out of the folder. Refusing it takes a look
    // at the file system, not just at the text of the name.
    testsupport::TempFolder draussen;
    const QString ziel = draussen.write(QStringLiteral("fremd.fkrf"), "x");
    ASSERT_TRUE(QFile::link(ziel, vorlagen() + QStringLiteral("01/link.fkrf")));
    EXPECT_EQ(DruckvorlagenDateinameMitPfadBilden(QStringLiteral("link.fkrf"), repaDruckvorlagenAngebote), QString());
}

// A report with a label and a DB text carrying hyperlinks.
void fuellen(report::Report &r)
{
    report::Band *b = r.addBand(report::Band::Detail);
    b->add<report::Label>(QStringLiteral("Label1"))->setHyperlink(QStringLiteral("https://a.example"));
    b->add<report::DBText>(QStringLiteral("DBText1"))->setHyperlink(QStringLiteral("https://b.example"));
    // One pass is set explicitly, so that the 2 expected after saving is a real change.
    r.setPassCount(1);
}

// Header with umlauts, a euro sign, a negative number and a date with a time of day, so that the
// conversion to fixed-size bytes has something to get wrong.
TVorlagenInfo vollerKopf()
{
    TVorlagenInfo i;
    i.HeaderID = TVorlagenInfo::Kennung;
    i.VorlagenName = QStringLiteral("Rechnung Größe €");
    i.VorlagenVersion = 3;
    i.VorlagenGruppenID = 77;
    i.ProgrammVersion = QStringLiteral("3.0.0.1");
    i.ReportArt = repaDruckvorlagenRechnungen;
    i.AuswertungsDatenArt = 4;
    i.AuswertungsArt = 5;
    i.Sprache = spEnglisch;
    i.SeitenNr = 1;
    i.Erstellungsdatum = TVorlagenInfo::zuTageszahl(QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    i.Abgeschlossen = true;
    i.Systemvorlage = true;
    i.Kommentare = QStringLiteral("Kommentar");
    i.ZusatzinfoInteger = {1, -2, 3, 4, 5};
    i.ZusatzinfoString[4] = QStringLiteral("Fünf");
    i.ZusatzinfoBoolean[2] = true;
    i.ZusatzinfoDateTime[1] = 45000.25;
    return i;
}

TEST_F(VorlagenDateiTest, SavedTemplateKeepsItsHeaderAndItsBodyStartsAt2408)
{
    const TVorlagenInfo kopf = vollerKopf();
    const QByteArray bytes = kopf.alsBytes();
    // Stops on a wrong size, since the at() calls below need these positions to exist.
    ASSERT_EQ(bytes.size(), 2408);
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("8AE70000"));
    EXPECT_EQ(quint8(bytes.at(4)), 16); // length byte of the name, one byte per character
    // In Windows-1252 the characters ö, ß and € are the single bytes F6, DF and 80, so 16
    // characters take 16 bytes where UTF-8 would need 20. The literal is split because the e would
    // otherwise count as another hex digit of \xDF.
    EXPECT_EQ(bytes.mid(5, 16), QByteArray("Rechnung Gr\xF6\xDF" "e \x80"));
    // Fixed positions pin the file layout: a field added or resized in front of one of them would
    // shift what follows, and files already saved would be misread.
    EXPECT_EQ(bytes.at(524), char(repaDruckvorlagenRechnungen));
    EXPECT_EQ(bytes.at(530), char(spEnglisch));
    EXPECT_EQ(bytes.at(800), '\1');
    EXPECT_EQ(bytes.at(2362), '\1');
    EXPECT_EQ(TVorlagenInfo::ausTageszahl(kopf.Erstellungsdatum), QDateTime(QDate(2024, 3, 5), QTime(14, 30)));
    // Day 0 is 30 December 1899 and the fraction is the time of day, so noon on the 31st is 1 +
    // 0.5.
    EXPECT_DOUBLE_EQ(TVorlagenInfo::zuTageszahl(QDateTime(QDate(1899, 12, 31), QTime(12, 0))), 1.5);

    const QString pfad = vorlagen() + QStringLiteral("v.fkrf");
    report::Report r;
    fuellen(r);
    TReportvorlage v(repaDruckvorlagenRechnungen);
    v.ReportZuweisen(&r);
    v.VorlagenInfoSetzen(kopf);
    r.reportTemplate().saveToFile(pfad);
    EXPECT_EQ(r.passCount(), 2); // save start switches to two passes

    const QByteArray datei = testsupport::readFile(pfad);
    EXPECT_EQ(datei.left(2408), bytes);
    // The definition to compare with is made after saving, when r already has the two passes that
    // went into the file.
    EXPECT_EQ(datei.mid(2408), report::writeDefinition(r));

    report::Report zweiter;
    TReportvorlage w(repaDruckvorlagenRechnungen);
    w.ReportZuweisen(&zweiter);
    w.VorlageLaden(pfad);
    EXPECT_EQ(w.VorlagenInfo().alsBytes(), bytes);
    EXPECT_EQ(w.VorlagenInfo().VorlagenName, kopf.VorlagenName);
    EXPECT_EQ(zweiter.reportTemplate().offset(), 2408);
    ASSERT_TRUE(zweiter.band(report::Band::Detail));
    // Loading is expected to strip the hyperlinks that fuellen put on both components.
    for (report::Component *c : zweiter.band(report::Band::Detail)->componentList())
        EXPECT_TRUE(c->hyperlink().isEmpty()) << c->name().toStdString();
}

TEST_F(VorlagenDateiTest, FilesThatAreNoTemplatesAreRefused)
{
    report::Report quelle;
    fuellen(quelle);
    const QByteArray body = report::writeDefinition(quelle);
    TVorlagenInfo kopf;
    TReportvorlage(repaKeineAngabe).VorlagenInfoInitialisieren(kopf);
    QByteArray fremderKopf = kopf.alsBytes();
    // One changed byte in the identifier makes the header foreign, although its size and the body
    // stay right.
    fremderKopf[0] = '\x8B';
    const QList<QPair<QString, QByteArray>> faelle = {
        {QStringLiteral("andere Kennung"), fremderKopf + body},
        {QStringLiteral("fremder Inhalt"), kopf.alsBytes() + QByteArray("TPF0 ppReport1 \x01\x02\x03")},
        {QStringLiteral("zu kurz"), kopf.alsBytes().left(100)},
        {QStringLiteral("ohne Kopf"), body},
    };
    for (const auto &[name, inhalt] : faelle) {
        const QString pfad = vorlagenOrdner.write(QStringLiteral("f.fkrf"), inhalt);
        report::Report r;
        // Filled beforehand, so that the band check after the failed load shows that the old
        // content survived.
        fuellen(r);
        TReportvorlage v(repaDruckvorlagenAngebote);
        v.ReportZuweisen(&r);
        try {
            v.VorlageLaden(pfad);
            ADD_FAILURE() << "geladen: " << name.toStdString();
        } catch (const report::ReportError &e) {
            // The four causes share one message; the case name in the output tells them apart.
            EXPECT_EQ(e.message(), QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!\r\n\r\n"
                                                  "Die ausgewählte Vorlage ist ungültig."))
                << name.toStdString();
        }
        EXPECT_EQ(r.reportTemplate().offset(), 0) << name.toStdString();
        EXPECT_TRUE(r.band(report::Band::Detail)) << "the report keeps what it had: " << name.toStdString();
    }
}

TEST_F(VorlagenDateiTest, NewTemplatesAndRebinding)
{
    report::Report r;
    TReportvorlage brief(repaBriefpapierDruckvorlagen);
    brief.ReportZuweisen(&r);
    r.setPassCount(1);
    // Creating a template runs the bound object's handler, which for a letterhead sets the margins
    // and, as for saving, two passes and the header offset.
    r.reportTemplate().newTemplate();
    EXPECT_EQ(r.marginLeft(), 15000);
    EXPECT_EQ(r.marginTop(), 15000);
    EXPECT_EQ(r.marginRight(), 15000);
    EXPECT_EQ(r.marginBottom(), 15000);
    EXPECT_EQ(r.passCount(), 2);
    EXPECT_EQ(r.reportTemplate().offset(), 2408);
    EXPECT_EQ(brief.VorlagenInfo().HeaderID, TVorlagenInfo::Kennung);
    EXPECT_EQ(brief.VorlagenInfo().ReportArt, repaBriefpapierDruckvorlagen);

    report::Report andere;
    TReportvorlage liste(repaStammdatenlisten);
    liste.ReportZuweisen(&andere);
    andere.reportTemplate().newTemplate();
    // A list template leaves the margin at the default of a fresh report.
    EXPECT_EQ(andere.marginLeft(), report::Report().marginLeft());

    // The report bound to a second template object writes that one's header.
    TReportvorlage zweite(repaDruckvorlagenBriefe);
    zweite.ReportZuweisen(&r);
    TVorlagenInfo k = zweite.VorlagenInfo();
    k.VorlagenName = QStringLiteral("Zweite");
    zweite.VorlagenInfoSetzen(k);
    const QString pfad = vorlagen() + QStringLiteral("z.fkrf");
    r.reportTemplate().saveToFile(pfad);
    TVorlagenInfo gelesen;
    // Parsed from the raw bytes without a report, so the checks see what is in the file and not
    // what an object remembers.
    ASSERT_TRUE(gelesen.ausBytesLesen(testsupport::readFile(pfad)));
    EXPECT_EQ(gelesen.VorlagenName, QStringLiteral("Zweite"));
    EXPECT_EQ(gelesen.ReportArt, repaDruckvorlagenBriefe);

    // A template object gone leaves the report's events silent, not dangling.
    {
        // kurz takes over andere from liste and is destroyed at the end of the block while the
        // report lives on, so its handlers must be gone before the next newTemplate.
        TReportvorlage kurz(repaDruckvorlagenAngebote);
        kurz.ReportZuweisen(&andere);
    }
    EXPECT_NO_THROW(andere.reportTemplate().newTemplate());
}

} // namespace
