/*
 * Checks how a report is laid out into pages and how those pages are drawn, by building small
 * reports in code and comparing texts, boxes and page numbers with values worked out by hand. Most
 * tests start from an invoice over an in-memory table, change a band or component, let a ReportRun
 * lay it out and search the draw commands of the returned pages; some also write a PDF and read it
 * back with the poppler tools. Lengths are thousandths of a millimetre, so 15000 is 15 mm.
 * Expected positions are sums of margin, header and band heights, so a change to the invoice's
 * heights or amounts changes the expectations of many tests at once.
 */
#include "TestPaintDevice.h"
#include "FreshDatabase.h"
#include "platform/db/FbQuery.h"
#include "RecordingDevice.h"
#include "TestFiles.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/PrintDevice.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "platform/report/TextMetrics.h"
#include "platform/richtext/RichTextFormat.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>
#include <QFontInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Runs a command-line tool to its end and returns what it wrote to standard output, read as UTF-8.
// Error output is not part of the result, so a failed expectation shows only the standard output.
QString run(const QString &program, const QStringList &args, int *exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    // The call blocks the test for at most 120 seconds, given here in milliseconds.
    p.waitForFinished(120000);
    // The exit code has no meaning after a crash, so -1 is reported then; a caller that expects 0
    // fails in both cases.
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One tool stands for the whole package: callers go on to use pdfinfo and pdftoppm as well once
// pdftotext is found. Tests check their page lists first and ask this only before the part that
// needs a PDF read back.
bool havePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// An invoice-like report over positions (POSNO, GRP, TEXT, AMOUNT) with "Seite n von N" in the
// header, the positions in the detail band, a sum per group and in the summary.
struct Invoice
{
    // The order of these members matters: the table is built on the database and the pipeline on
    // the table, and the report is given the pipeline's address. Members are destroyed in reverse
    // order, so the report goes before what it points to.
    memtable::MemDatabase database;
    memtable::MemTable positions{QStringLiteral("Positionen"), database};
    // The second name is the one userName() returns. Components, the report itself and the
    // mail-merge tokens address the pipeline by it and not by the component name before it.
    DataPipeline pipeline{QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions};
    Report report;
    // The sum over all appended rows, kept so that a test can compare the summary's printed sum
    // without adding the amounts again.
    double total = 0;

    // Fills the table with count rows and builds header, detail, footer, summary and page style
    // around them. With perGroup 0 all rows share GRP 0; a count of 0 gives an empty table under
    // the same layout.
    explicit Invoice(int count, int perGroup = 0)
    {
        positions.addFieldDef(QStringLiteral("POSNO"), db::FieldType::Integer);
        positions.addFieldDef(QStringLiteral("GRP"), db::FieldType::Integer);
        positions.addFieldDef(QStringLiteral("TEXT"), db::FieldType::String, 60);
        positions.addFieldDef(QStringLiteral("AMOUNT"), db::FieldType::Double);
        positions.open();
        for (int i = 1; i <= count; ++i) {
            positions.append();
            // Six-digit numbers from 100001 on serve as search keys: each occurs in one row only
            // and cannot be mistaken for an article number, an amount or a page number.
            positions.field("POSNO") = 100000 + i;
            // Integer division numbers the groups from 0. With perGroup 8, rows 1 to 8 get 0 and
            // row 9 gets (9 - 1) / 8 = 1. Equal values stand next to each other, which a group
            // that breaks on a change of value relies on.
            positions.field("GRP") = perGroup ? (i - 1) / perGroup : 0;
            positions.field("TEXT") = QStringLiteral("Artikel %1").arg(i);
            // Row 1 has 1.75, row 2 has 3.00, row 4 has 5.50; row 97 falls back to 0.50 and the
            // series begins again. All amounts are multiples of a quarter, which a double holds
            // exactly, so sums can be compared as printed text without rounding trouble.
            const double amount = (i % 97) * 1.25 + 0.5;
            positions.field("AMOUNT") = amount;
            total += amount;
            positions.post();
        }
        report.setName(QStringLiteral("ppReportVorgang"));
        // The report is told by user name which pipeline drives its detail band, and the pipeline
        // itself is then registered, so that the same name can also be found for the fields.
        report.setDataPipeline(pipeline.userName());
        report.addPipeline(&pipeline);

        Band *header = report.addBand(Band::Header);
        header->setHeight(15000);
        auto *page = header->add<SystemVariable>(QStringLiteral("ppSystemVariableSeite"));
        // The total number of pages is known only after a layout, so a report with this variable
        // needs a counting pass before the pass whose pages are returned.
        page->setVariableType(SystemVariable::PageNoOfCount);
        page->setLeft(150000);
        page->setWidth(40000);
        auto *title = header->add<Label>(QStringLiteral("ppLabelTitel"));
        title->setCaption(QStringLiteral("Rechnung"));
        title->setWidth(60000);

        Band *detail = report.addBand(Band::Detail);
        detail->setHeight(5000);
        // Adds one column to the detail band. Each column is 40000 wide and starts at the band's
        // top; an empty format leaves the value's plain text.
        auto field = [&](const char *name, const char *f, int left, const QString &format) {
            auto *t = detail->add<DBText>(QString::fromLatin1(name));
            t->setDataPipeline(pipeline.userName());
            t->setDataField(QString::fromLatin1(f));
            t->setLeft(left);
            t->setWidth(40000);
            t->setDisplayFormat(format);
        };
        field("ppDBTextPosNr", "POSNO", 0, QString());
        field("ppDBTextText", "TEXT", 30000, QString());
        // Thousands separators and two decimals, printed in the German manner: 1234.5 becomes
        // "1.234,50".
        field("ppDBTextBetrag", "AMOUNT", 120000, QStringLiteral("#,0.00"));

        Band *footer = report.addBand(Band::Footer);
        footer->setHeight(10000);
        footer->add<Label>(QStringLiteral("ppLabelFuss"))->setCaption(QStringLiteral("Fußzeile"));

        Band *summary = report.addBand(Band::Summary);
        summary->setHeight(8000);
        auto *sum = summary->add<DBCalc>(QStringLiteral("ppDBCalcSumme"));
        sum->setDataPipeline(pipeline.userName());
        sum->setDataField(QStringLiteral("AMOUNT"));
        // The quoted part of a format is printed literally before the number, so the sum and its
        // word form one text. Four rows give "Summe 14,50", which tests can look up as a whole.
        sum->setDisplayFormat(QStringLiteral("\"Summe \"#,0.00"));
        sum->setLeft(100000);
        sum->setWidth(60000);

        // The page style covers the whole sheet and is drawn before everything else on its page.
        // Its label lies 80 mm from the left and 140 mm from the top of the sheet, margins not
        // counted.
        Band *style = report.addBand(Band::PageStyle);
        style->setHeight(report.paperHeight());
        auto *mark = style->add<Label>(QStringLiteral("ppLabelEntwurf"));
        mark->setCaption(QStringLiteral("ENTWURF"));
        mark->setTop(140000);
        mark->setLeft(80000);
        mark->setWidth(60000);
        // Appending leaves the table on its last row, so it is put back on the first one before a
        // test uses it.
        positions.first();
    }

    // Adds a group on GRP with a sum in its footer. The calculation finds its group by the field
    // name, and without the reset group it would go on adding over the whole report as the
    // summary's sum does.
    void addGroupSum()
    {
        Group *g = report.addGroup(QStringLiteral("GRP"));
        g->footer()->setHeight(6000);
        auto *sum = g->footer()->add<DBCalc>(QStringLiteral("ppDBCalcGruppe"));
        sum->setDataPipeline(pipeline.userName());
        sum->setDataField(QStringLiteral("AMOUNT"));
        sum->setResetGroup(QStringLiteral("GRP"));
        sum->setDisplayFormat(QStringLiteral("\"Gruppe \"0.00"));
        sum->setWidth(60000);
    }
};

// A stretching memo of numbered lines ("<prefix> 1" ...) in the band.
Memo *addNumberedMemo(ComponentContainer *band, const QString &name, const QString &prefix, int lines)
{
    // The caller still has to set top, left and width. Each numbered line ends up as a text
    // command of its own, so a test can ask for exactly "Zeile 7" and learn on which page that
    // line stands.
    auto *memo = band->add<Memo>(name);
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QStringLiteral("%1 %2").arg(prefix).arg(i);
    // Line feeds break a text even where word wrap is off, so the number of lines does not depend
    // on the memo's width as long as each line fits it.
    memo->setText(text.join('\n'));
    memo->setStretch(true);
    return memo;
}

// The pages on which a text occurs.
QList<int> pagesWith(const QList<ReportPage> &pages, const QString &text)
{
    // Compares whole texts, not parts of them: "Artikel 1" does not find "Artikel 10". A page is
    // listed once even if the text stands on it several times, so a list of one entry says nothing
    // about duplicates within that page.
    QList<int> list;
    for (const ReportPage &p : pages)
        if (p.texts().contains(text))
            list << p.number;
    return list;
}

} // namespace

// Takes a long report through the whole chain, from layout to a PDF read back by other programs.
// It shows that no row is lost between pages and that the page count printed is that of the
// finished document.
TEST(ReportLayout, ThousandPositionsToPdfWithPageCountsAndSum)
{
    Invoice inv(1000);
    ReportRun runner(inv.report);
    const QList<ReportPage> pages = runner.run();
    const int n = int(pages.size());
    ASSERT_GT(n, 10);
    testsupport::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("Rechnung.pdf"));
    writePdf(pages, pdf, {QStringLiteral("Rechnung 4711"), QStringLiteral("Ferolt")});
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The line end after the number belongs to the pattern; without it an expected 2 would also
    // match 25 pages.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(n)))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Title:\\s+Rechnung 4711")))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Stops at the first position not found instead of reporting up to a thousand failures with
    // the same cause.
    for (int i = 1; i <= 1000; ++i)
        ASSERT_TRUE(text.contains(QString::number(100000 + i))) << i;
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von %1").arg(n)));
    // One arg() call replaces both places marked %1, so this looks for the last page, such as
    // "Seite 20 von 20".
    EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(n)));
    // The count is 0 while the first pass runs, so this text would mean that a page of the
    // counting pass had reached the document.
    EXPECT_FALSE(text.contains(QStringLiteral("von 0")));
    // The locale writes the thousands separator as the display format does. The thousand amounts
    // add up to 47025 x 1.25 + 1000 x 0.5 = 59281.25, printed as "Summe 59.281,25".
    const QString sum = QStringLiteral("Summe ") + QLocale(QLocale::German).toString(inv.total, 'f', 2);
    EXPECT_TRUE(text.contains(sum)) << sum.toStdString();
    int code = -1;
    // Ten dots per inch are enough, since only the number of images counts. pdftoppm writes one
    // file per page and puts the page number after the prefix, so the files are counted with a
    // pattern.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), pdf, folder.file(QStringLiteral("s"))}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("s-*.png")}).size(), n);
}

// A firm's own list with a field below the rows: the group footer and the summary show the
// last row's value beside their sums, also read from the template file; they printed the next
// group's row, and at the end nothing.
TEST(ReportLayout, FieldsBelowTheRowsShowTheLastRowFromATemplateFile)
{
    testsupport::TempFolder folder;
    const QString file = folder.file(QStringLiteral("Liste.fkrf"));
    {
        // The inner block ends the designed report's life before the second one prints, so the
        // file is the only way its group and extra fields can reach the output.
        Invoice designed(6, 3);
        designed.addGroupSum();
        // Adds a plain field, not a calculation, to a band below the rows. It stands to the right
        // of the sum, so pdftotext puts both on one line of its layout.
        const auto lastText = [&](Band *band, const char *name) {
            auto *t = band->add<DBText>(QString::fromLatin1(name));
            t->setDataPipeline(designed.pipeline.userName());
            t->setDataField(QStringLiteral("TEXT"));
            t->setLeft(60000);
            t->setWidth(40000);
        };
        lastText(designed.report.groups().first()->footer(), "ppDBTextGruppeLetzte");
        lastText(designed.report.band(Band::Summary), "ppDBTextSummeLetzte");
        designed.report.reportTemplate().saveToFile(file);
    }
    // This invoice has neither the group nor the two extra fields from its constructor. They
    // appear only if the template brings them, and the data is found again through the pipeline's
    // user name.
    Invoice printed(6, 3);
    printed.report.reportTemplate().loadFromFile(file);
    const QString pdf = folder.file(QStringLiteral("Liste.pdf"));
    writePdf(ReportRun(printed.report).run(), pdf, {});
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    const QStringList lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split('\n');
    // Returns the first line that holds the text, with its runs of spaces reduced to one. If no
    // line holds it the result is empty, and the expectation on it fails.
    const auto lineWith = [&](const QString &text) {
        for (const QString &l : lines)
            if (l.contains(text))
                return l.simplified();
        return QString();
    };
    const auto money = [](double v) { return QLocale(QLocale::German).toString(v, 'f', 2); };
    double first = 0, second = 0;
    // The first group adds 1.75 + 3.00 + 4.25 = 9.00, the second 5.50 + 6.75 + 8.00 = 20.25,
    // together 29.25.
    for (int i = 1; i <= 6; ++i)
        (i <= 3 ? first : second) += (i % 97) * 1.25 + 0.5;
    // The group's format has no thousands separator while the summary's has one, hence the two
    // ways of writing the expected number.
    EXPECT_TRUE(lineWith(QStringLiteral("Gruppe ") + QString::number(first, 'f', 2).replace('.', ',')).contains(QStringLiteral("Artikel 3")))
        << lines.join('\n').toStdString();
    EXPECT_TRUE(lineWith(QStringLiteral("Gruppe ") + QString::number(second, 'f', 2).replace('.', ',')).contains(QStringLiteral("Artikel 6")));
    EXPECT_TRUE(lineWith(QStringLiteral("Summe ") + money(first + second)).contains(QStringLiteral("Artikel 6")));
}

// The same list over a Firebird cursor that reads only forwards: the fields below the rows
// show the last row too; they printed the next group's row, and at the end nothing.
TEST(ReportLayout, FieldsBelowTheRowsShowTheLastRowOfAForwardOnlyCursor)
{
    // The rows are the same six as in the test before, but they live in a database table, and a
    // cursor over it cannot step back to the row before the group change.
    testsupport::FreshDatabase db;
    db.connection().executeImmediate(QStringLiteral(
        "create table T_POS (POSNO integer not null primary key, GRP integer, TEXT varchar(60), AMOUNT double precision)"));
    // arg() writes a double with a decimal point whatever the system's locale, as SQL needs it.
    // The group comes from integer division: rows 1 to 3 get 0, rows 4 to 6 get 1.
    for (int i = 1; i <= 6; ++i)
        db.connection().executeImmediate(QStringLiteral("insert into T_POS values (%1, %2, 'Artikel %3', %4)")
                                             .arg(100000 + i)
                                             .arg((i - 1) / 3)
                                             .arg(i)
                                             .arg((i % 97) * 1.25 + 0.5));
    // The in-memory table stays empty here. It only gives the invoice its layout; the rows come
    // from the cursor set on the pipeline further down.
    Invoice printed(0);
    printed.addGroupSum();
    const auto lastText = [&](Band *band, const char *name) {
        auto *t = band->add<DBText>(QString::fromLatin1(name));
        t->setDataPipeline(printed.pipeline.userName());
        t->setDataField(QStringLiteral("TEXT"));
        t->setLeft(60000);
        t->setWidth(40000);
    };
    lastText(printed.report.groups().first()->footer(), "ppDBTextGruppeLetzte");
    lastText(printed.report.band(Band::Summary), "ppDBTextSummeLetzte");
    // The first column too: the copy holds every column of the row.
    auto *nummer = printed.report.band(Band::Summary)->add<DBText>(QStringLiteral("ppDBTextSummeNummer"));
    nummer->setDataPipeline(printed.pipeline.userName());
    nummer->setDataField(QStringLiteral("POSNO"));
    nummer->setLeft(20000);
    nummer->setWidth(30000);
    db::FbCursor cursor(&db.connection());
    // The query names the same columns as the in-memory table, so the fields find theirs. The
    // order by POSNO also keeps the rows of a group together.
    cursor.sql() << "select POSNO, GRP, TEXT, AMOUNT from T_POS order by POSNO";
    cursor.open();
    // Only the source behind the pipeline changes. The components go on addressing it by its user
    // name, so the layout needs no change.
    printed.pipeline.setDataSet(&cursor);
    const QList<ReportPage> pages = ReportRun(printed.report).run();
    QStringList texts;
    for (const ReportPage &p : pages)
        texts << p.texts();
    const auto money = [](double v) { return QString::number(v, 'f', 2).replace('.', ','); };
    double first = 0, second = 0;
    for (int i = 1; i <= 6; ++i)
        (i <= 3 ? first : second) += (i % 97) * 1.25 + 0.5;
    // Looks at the text drawn directly after the given one. Within a band the components are drawn
    // in the order they were added, so a sum is followed by the field added after it. A text that
    // is absent or last gives an empty string and fails the comparison.
    const auto after = [&](const QString &text) {
        const qsizetype i = texts.indexOf(text);
        return i >= 0 && i + 1 < texts.size() ? texts.at(i + 1) : QString();
    };
    EXPECT_EQ(after(QStringLiteral("Gruppe ") + money(first)), QStringLiteral("Artikel 3")) << texts.join('|').toStdString();
    EXPECT_EQ(after(QStringLiteral("Gruppe ") + money(second)), QStringLiteral("Artikel 6"));
    EXPECT_EQ(after(QStringLiteral("Summe ") + QLocale(QLocale::German).toString(first + second, 'f', 2)), QStringLiteral("Artikel 6"));
    // Each article stands once in its detail row. Article 3 stands again in the first group's
    // footer, and article 6 in the second group's footer and in the summary, hence 1, 2 and 3
    // times. A footer showing the wrong row would raise another article's count.
    for (int i = 1; i <= 6; ++i)
        EXPECT_EQ(texts.count(QStringLiteral("Artikel %1").arg(i)), i == 6 ? 3 : i == 3 ? 2 : 1) << i;
    // Once in the sixth detail row and once in the summary.
    EXPECT_EQ(texts.count(QStringLiteral("100006")), 2) << texts.join('|').toStdString();
}

// "Kopf auf neuer Seite wiederholen": a group's header stands again at the top of each page its
// rows go on onto, below the page header; without the setting it stands once.
TEST(ReportLayout, AGroupsHeaderRepeatsOnEachPageItsRowsGoOnOnto)
{
    for (const bool repeat : {true, false}) {
        // One group of 100 rows and one of 50, so that the first has to go on over a page end.
        Invoice inv(150, 100);
        Group *g = inv.report.addGroup(QStringLiteral("GRP"));
        // The setting is the only difference between the two rounds of the loop; header, caption
        // and rows are the same.
        g->setReprintHeader(repeat);
        g->header()->setHeight(6000);
        auto *k = g->header()->add<Label>(QStringLiteral("ppLabelSpalten"));
        k->setCaption(QStringLiteral("Pos. Text Betrag"));
        k->setWidth(60000);
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        ASSERT_GE(pages.size(), 4);
        // The first group's rows fill more than two pages. Repeated, the header stands on every
        // page with rows; else on the pages where its groups begin.
        QList<int> expected;
        // The expected pages are taken from the rows actually printed, not from a fixed number of
        // rows per page, so the test holds for any paper height that gives at least four pages.
        for (const ReportPage &p : pages) {
            const QStringList t = p.texts();
            const bool rows = std::any_of(t.cbegin(), t.cend(), [](const QString &x) { return x.startsWith(QLatin1String("Artikel")); });
            // The condition covers the whole rest of the line: when repeating, a page counts if it
            // has rows; otherwise it counts if it holds row 1 or row 101, the first rows of the
            // two groups.
            if (repeat ? rows : t.contains(QStringLiteral("Artikel 1")) || t.contains(QStringLiteral("Artikel 101")))
                expected << p.number;
        }
        // Secures the expectation itself: when repeating, every page has rows; without it there
        // are two pages, so both groups begin on different ones.
        ASSERT_EQ(expected.size(), repeat ? int(pages.size()) : 2);
        EXPECT_EQ(pagesWith(pages, QStringLiteral("Pos. Text Betrag")), expected) << repeat;
        // Each header lies below the page header and above the page's first row.
        for (const ReportPage &p : pages) {
            // -1 stands for not found on this page. The first row is the smallest top among the
            // article texts, which does not depend on the order of the commands.
            int kopf = -1, ersteZeile = -1;
            for (const DrawCommand &c : p.commands) {
                if (c.component == QLatin1String("ppLabelSpalten"))
                    kopf = c.box.top();
                if (c.component == QLatin1String("ppDBTextText") && (ersteZeile < 0 || c.box.top() < ersteZeile))
                    ersteZeile = c.box.top();
            }
            // A page without the header or without rows has nothing to compare, which is the case
            // for pages in the middle of a group when the header is not repeated.
            if (kopf >= 0 && ersteZeile >= 0) {
                EXPECT_GE(kopf, inv.report.marginTop() + 15000) << p.number;
                EXPECT_LT(kopf, ersteZeile) << p.number;
            }
        }
    }
}

// Looks at the places where a page end can do damage: a group footer must not be lost or run into
// the margin, a detail band must move as a whole, and a stretching memo must be divided between
// its lines.
TEST(ReportLayout, GroupFootersBandsThatDoNotFitAndMemosThatStretchOverAPageBreak)
{
    Invoice inv(24, 8);
    inv.addGroupSum();
    // Three groups, each too high for the rest of its page after the first: one page each.
    inv.report.band(Band::Detail)->setHeight(25000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_GE(pages.size(), 3);
    int footers = 0;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands) {
            // Holds for every component, page footer included. QRect::bottom() is top + height -
            // 1, so a box that ends exactly at the margin passes.
            EXPECT_LE(c.box.bottom(), p.height - inv.report.marginBottom()) << c.component.toStdString();
            // The comparison adds 1 or 0, so the variable counts the group sums drawn over all
            // pages.
            footers += c.component == QLatin1String("ppDBCalcGruppe");
        }
    EXPECT_EQ(footers, 3);
    // Rows 1 to 8 add up to 36 x 1.25 + 8 x 0.5 = 49.00, so the text looked for is "Gruppe 49,00".
    double first = 0;
    for (int i = 1; i <= 8; ++i)
        first += (i % 97) * 1.25 + 0.5;
    EXPECT_FALSE(pagesWith(pages, QStringLiteral("Gruppe ") + QString::number(first, 'f', 2).replace('.', ',')).isEmpty());
    // Detail bands never straddle a page: each position's three texts lie on one page.
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + i)), pagesWith(pages, QStringLiteral("Artikel %1").arg(i)));

    // A memo of 40 lines at the end of a nearly full page goes on on the next page.
    Invoice memoReport(30);
    Memo *memo = addNumberedMemo(memoReport.report.band(Band::Summary), QStringLiteral("ppMemoText"), QStringLiteral("Zeile"), 40);
    // The memo begins below the summary's designed height of 8000, so the band has to grow to hold
    // it at all. It also leaves the sum at the top of the band free.
    memo->setTop(9000);
    memo->setWidth(80000);
    const QList<ReportPage> memoPages = ReportRun(memoReport.report).run();
    const QList<int> startPage = pagesWith(memoPages, QStringLiteral("Zeile 1"));
    const QList<int> endPage = pagesWith(memoPages, QStringLiteral("Zeile 40"));
    ASSERT_EQ(startPage.size(), 1);
    ASSERT_EQ(endPage.size(), 1);
    // The first and the last line lie on neighbouring pages, so the memo is divided and not moved
    // as a whole.
    EXPECT_EQ(endPage[0], startPage[0] + 1);
    // One page for each line means that none was lost at the cut and none was printed on both
    // sides of it.
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(pagesWith(memoPages, QStringLiteral("Zeile %1").arg(i)).size(), 1) << i;
}

// Handlers may change components while the report runs. What the start handler sets must already
// hold for the page that begins, and what the end handler adds must lie on top of that page.
TEST(ReportLayout, PageHandlersChangeTheirPageAndThePageStyleLiesUnderneath)
{
    Invoice inv(300);
    Component *title = findComponent(inv.report, QStringLiteral("ppLabelTitel"));
    Band *header = inv.report.band(Band::Header);
    ReportRun runner(inv.report);
    QList<int> headerHeights;
    // The handler runs before the page's bands are placed, in each pass anew. It has to set both
    // branches each time, because the values it leaves behind stay in the components for the next
    // page.
    runner.setOnStartPage([&](ReportRun &r) {
        title->setVisible(r.pageNo() != 1);
        header->setHeight(r.pageNo() == 1 ? 15000 : 30000);
        headerHeights << header->height();
    });
    // The command is appended to the page as it stands at its end, so it becomes the last one and
    // is drawn over all others. Its box is counted from the corner of the sheet.
    runner.setOnEndPage([&](ReportRun &r) {
        DrawCommand c;
        c.text = QStringLiteral("Proformarechnung");
        c.box = QRect(60000, 5000, 90000, 8000);
        c.font = QFont(QStringLiteral("Arial"), 18);
        c.color = Qt::blue;
        r.currentPage().commands << c;
    });
    const QList<ReportPage> pages = runner.run();
    ASSERT_GT(pages.size(), 2);
    // The title is hidden on page 1 only, so the first page that has it is 2 and one page in all
    // lacks it.
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Rechnung")).first(), 2);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Rechnung")).size(), pages.size() - 1);
    for (const ReportPage &p : pages) {
        // Commands are drawn in list order, so the first one lies underneath everything else. This
        // is what makes the page style a background.
        EXPECT_EQ(p.commands.first().text, "ENTWURF") << p.number;
        EXPECT_EQ(p.commands.last().text, "Proformarechnung") << p.number;
        // INT_MAX stands for a page without rows, such as a last page that holds only the summary;
        // such a page is left out of the comparison.
        int firstDetail = INT_MAX;
        for (const DrawCommand &c : p.commands)
            if (c.component == QLatin1String("ppDBTextPosNr"))
                firstDetail = std::min(firstDetail, c.box.top());
        if (firstDetail != INT_MAX) {
            // The first row begins where the header ends, so a header height set in the handler
            // must have moved it on the same page.
            EXPECT_EQ(firstDetail, inv.report.marginTop() + (p.number == 1 ? 15000 : 30000)) << p.number;
        }
    }
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    testsupport::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("p.pdf"));
    writePdf(pages, pdf, {});
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_EQ(text.count(QStringLiteral("Proformarechnung")), pages.size());
}

// The handler's decision depends on the page count, and the count depends on the room the handler
// leaves. The run has to repeat its layout until the count it printed is the count it got.
TEST(ReportLayout, AStartPageHandlerThatDependsOnThePageCountPrintsTheRealCount)
{
    // A letterhead shown by page range: from page X = 2 up to the last Y = 1 pages excluded. Its
    // header reserves more room, so showing it changes the page count.
    Invoice inv(1);
    Band *detail = inv.report.band(Band::Detail);
    detail->setHeight(200000); // about one page per row
    Invoice five(5);
    // A row of 200 mm leaves no room for a second one on its page, so five rows fill five pages.
    five.report.band(Band::Detail)->setHeight(200000);
    Band *header = five.report.band(Band::Header);
    // The letterhead is a child report in the page style, so showing or hiding this one component
    // switches everything it holds.
    auto *letterhead = five.report.band(Band::PageStyle)->add<SubReport>(QStringLiteral("ppSubReportBriefpapier"));
    letterhead->setTag(1);
    letterhead->childReport()->addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabelBriefkopf"))->setCaption(QStringLiteral("Briefkopf"));
    ReportRun runner(five.report);
    runner.setOnStartPage([&](ReportRun &r) {
        // In the first pass the count is still 0, so rest is 0 - 1 - 2 = -3 and every page from 2
        // on shows the letterhead. With a count of 5, rest is 2: pages 2 to 4 show it, since 4 <=
        // 2 + 2, and page 5 does not.
        const int page = r.pageNo(), x = 2, y = 1, n = r.pageCount();
        const int rest = n - y - x;
        const bool visible = page >= x && (rest <= 0 || page <= rest + x);
        letterhead->setVisible(visible);
        // The header's height follows the letterhead, so the two must be set together; otherwise
        // the rows would begin inside it or leave a gap.
        header->setHeight(visible ? 40000 : 15000);
    });
    const QList<ReportPage> pages = runner.run();
    const int n = int(pages.size());
    EXPECT_EQ(n, 5);
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Briefkopf")), (QList<int>{2, 3, 4}));
    for (const ReportPage &p : pages)
        EXPECT_TRUE(p.texts().contains(QStringLiteral("Seite %1 von %2").arg(p.number).arg(n))) << p.number;
    // Two passes are the normal case, and at most two more are made while the count still changes.
    EXPECT_LE(runner.passNo(), 4);
}

// Image and PDF are made from the same list of commands. The test finds one position number in
// both and compares its place with the box the layout gave it.
TEST(ReportLayout, ImageAndPdfShowTheSamePagesAtTheSamePositions)
{
    Invoice inv(60);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    const QImage image = renderImage(pages.first(), 96);
    // 210 mm are 210 / 25.4 x 96 = 793.7 dots, rounded to 794.
    EXPECT_EQ(image.width(), qRound(210.0 / 25.4 * 96));
    // Something was drawn where the first position number lies.
    const DrawCommand *posNo = nullptr;
    // The pointer refers to a command inside pages, which stays unchanged until the end of the
    // test.
    for (const DrawCommand &c : pages.first().commands)
        if (c.text == QLatin1String("100001"))
            posNo = &c;
    ASSERT_TRUE(posNo);
    bool ink = false;
    // Converts thousandths of a millimetre into dots: an inch has 25400 of them, so 10000 are
    // about 37.8 dots at 96 per inch.
    const double s = 96 / 25400.0;
    // Only the left 10 mm of the box are searched, where a left-aligned number has to begin. A
    // number drawn at the other end of its box would not be found.
    for (int x = int(posNo->box.left() * s); x < int((posNo->box.left() + 10000) * s); ++x)
        for (int y = int(posNo->box.top() * s); y < int(posNo->box.bottom() * s); ++y)
            ink |= image.pixelColor(x, y) != Qt::white;
    EXPECT_TRUE(ink);
    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    testsupport::TempFolder folder;
    const QString pdf = folder.file(QStringLiteral("b.pdf"));
    writePdf(pages, pdf, {});
    // With -bbox pdftotext writes each word with its corner coordinates in points; -f and -l
    // restrict it to the first page, the one the command comes from.
    const QString bbox = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                           QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>100001</word>"));
    const QRegularExpressionMatch m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.left(2000).toStdString();
    // A point is 1/72 inch, so the value times 25.4 / 72 gives millimetres. A tenth of a
    // millimetre is allowed as difference between the glyph and its box.
    const double xMm = m.captured(1).toDouble() * 25.4 / 72;
    EXPECT_NEAR(xMm, posNo->box.left() / 1000.0, 0.1);
    const int pdfPages = int(run(QStringLiteral("pdfinfo"), {pdf}).section(QStringLiteral("Pages:"), 1).trimmed().section('\n', 0, 0).toInt());
    EXPECT_EQ(pdfPages, pages.size());
}

namespace {

// A parts list under each invoice position: a child report over its own table, linked by POSNO.
struct PartsSubReport
{
    // Table and pipeline live in this object, while the invoice's report is handed a plain pointer
    // to the pipeline. The object therefore has to exist as long as the report is run, and it is
    // declared after the invoice whose database it uses.
    memtable::MemTable details;
    std::unique_ptr<DataPipeline> parts;
    SubReport *sub = nullptr;
    DBText *part = nullptr;

    // The pairs are position number and part. They may come in any order; within one position the
    // parts print in the order given here.
    PartsSubReport(Invoice &inv, std::initializer_list<std::pair<int, const char *>> rows)
        : details(QStringLiteral("Stueckliste"), inv.database)
    {
        details.addFieldDef(QStringLiteral("POSNO"), db::FieldType::Integer);
        details.addFieldDef(QStringLiteral("PART"), db::FieldType::String, 40);
        details.open();
        for (const auto &[pos, name] : rows) {
            details.append();
            details.field("POSNO") = pos;
            details.field("PART") = QString::fromUtf8(name);
            details.post();
        }
        parts = std::make_unique<DataPipeline>(QStringLiteral("ppDBPipelineStueckliste"), QStringLiteral("Stueckliste"), &details);
        // Links the parts to the invoice's pipeline by the pair of POSNO columns, so that a pass
        // over the parts sees only those of the current position. Without the link each position
        // would list all parts.
        parts->setMaster(&inv.pipeline, {{QStringLiteral("POSNO"), QStringLiteral("POSNO")}});
        inv.report.addPipeline(parts.get());
        sub = inv.report.band(Band::Detail)->add<SubReport>(QStringLiteral("ppSubReportTeile"));
        // The sub-report begins exactly at the detail band's designed bottom and has no height of
        // its own. The band thus grows by what the child prints and keeps its 5000 for a child
        // that prints nothing.
        sub->setTop(5000);
        sub->setHeight(0);
        sub->childReport()->setDataPipeline(QStringLiteral("Stueckliste"));
        Band *childDetail = sub->childReport()->addBand(Band::Detail);
        childDetail->setHeight(4000);
        part = childDetail->add<DBText>(QStringLiteral("ppDBTextTeil"));
        part->setDataPipeline(QStringLiteral("Stueckliste"));
        part->setDataField(QStringLiteral("PART"));
        part->setLeft(30000);
    }
};

} // namespace

// The parts are given mixed up, and position 100002 has none. The output must still put each part
// under its position and go on after a position without parts.
TEST(ReportLayout, AMasterDetailSubReportPrintsEachMastersRowsUnderIt)
{
    Invoice inv(3);
    PartsSubReport teile(inv, {{100003, "Schraube"}, {100001, "Bein"}, {100001, "Platte"}, {100003, "Mutter"}});
    DBText *part = teile.part;

    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    QStringList order;
    QList<int> tops;
    // Only the position number and the part are collected, in the order they were drawn, so the
    // list shows which part follows which position.
    for (const DrawCommand &c : pages.first().commands)
        if (c.component == QLatin1String("ppDBTextPosNr") || c.component == QLatin1String("ppDBTextTeil")) {
            order << c.text;
            tops << c.box.top();
        }
    EXPECT_EQ(order, (QStringList{"100001", "Bein", "Platte", "100002", "100003", "Schraube", "Mutter"}));
    // Order of drawing alone would not show an overlap of bands, so the tops must also go down the
    // page without a step back.
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end()));

    // A field the pipeline does not have ends the run with a ReportError that names the component,
    // so that a template's author can find it. FAIL() catches a run that ends without the error.
    part->setDataField(QStringLiteral("FEHLT"));
    try {
        ReportRun(inv.report).run();
        FAIL();
    } catch (const ReportError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("ppDBTextTeil"))) << e.message().toStdString();
    }
}


// The sub-report's summary under each master's rows shows that master's last row, not the empty end.
TEST(ReportLayout, ASubReportsSummaryShowsTheLastRowOfItsMaster)
{
    Invoice inv(3);
    PartsSubReport teile(inv, {{100003, "Schraube"}, {100001, "Bein"}, {100001, "Platte"}, {100003, "Mutter"}});
    // The summary belongs to the child report, so it is printed once for each position and not
    // once at the end of the invoice.
    Band *summary = teile.sub->childReport()->addBand(Band::Summary);
    summary->setHeight(4000);
    auto *last = summary->add<DBText>(QStringLiteral("ppDBTextTeilZuletzt"));
    last->setDataPipeline(QStringLiteral("Stueckliste"));
    last->setDataField(QStringLiteral("PART"));
    last->setLeft(80000);

    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    QStringList order;
    for (const DrawCommand &c : pages.first().commands)
        if (c.component == QLatin1String("ppDBTextPosNr") || c.component == QLatin1String("ppDBTextTeilZuletzt"))
            order << c.text;
    // Position 100002 has no parts: its summary is printed all the same, with an empty text. It
    // must not show "Platte", the last part of the position before.
    EXPECT_EQ(order, (QStringList{"100001", "Platte", "100002", "", "100003", "Mutter"}));
}

// printReport lays the report out and hands pages and job data to a device. The first half looks
// at the job through a recording device and needs no tools; the second prints into a file.
TEST(ReportLayout, APrintDeviceReceivesTheJobOfTheReport)
{
    Invoice inv(80);
    inv.report.setPrinterName(QStringLiteral("Fax-Drucker"));
    inv.report.setCopies(3);
    inv.report.setDocumentName(QStringLiteral("Rechnung 4711"));
    RecordingDevice device;
    int finished = 0;
    // The lambda counts the signal, and the count is read directly after printReport returns, so
    // the device has to report the end by then and only once.
    QObject::connect(&device, &PrintDevice::finished, [&] { ++finished; });
    printReport(inv.report, device);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(device.job.printerName, "Fax-Drucker");
    EXPECT_EQ(device.job.copies, 3);
    EXPECT_EQ(device.job.documentName, "Rechnung 4711");
    EXPECT_EQ(device.job.paperWidth, 210000);
    ASSERT_FALSE(device.printed.isEmpty());
    // The last page must name itself as the last, which shows that the device gets the pages of
    // the final pass.
    EXPECT_TRUE(device.printed.last().texts().contains(
        QStringLiteral("Seite %1 von %1").arg(device.printed.size())));

    if (!havePoppler())
        GTEST_SKIP() << "poppler-utils missing";
    testsupport::TempFolder folder;
    PrinterDevice printer;
    printer.setOutputFileName(folder.file(QStringLiteral("druck.pdf")));
    int done = 0;
    QObject::connect(&printer, &PrintDevice::finished, [&] { ++done; });
    printReport(inv.report, printer);
    EXPECT_EQ(done, 1);
    // A file takes no number of copies: it holds the pages three times.
    const QString info = run(QStringLiteral("pdfinfo"), {folder.file(QStringLiteral("druck.pdf"))});
    // Three copies were set on the report, so the file has three times the pages the recording
    // device received.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(3 * device.printed.size())))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {folder.file(QStringLiteral("druck.pdf")), QStringLiteral("-")});
    // The numbering begins again with each copy instead of running on to three times the count.
    EXPECT_EQ(text.count(QStringLiteral("Seite 1 von %1").arg(device.printed.size())), 3) << text.toStdString();
}

// A section is a child report that leaves the flow of its band and prints on pages with its own
// paper setup and page bands. Page numbering, in contrast, is shared with the invoice.
TEST(ReportLayout, SectionSubReportsPrintOnPagesOfTheirOwnAndCountAcrossThem)
{
    // The section in the title band comes before the positions, in the summary band after them.
    for (const Band::Type holder : {Band::Title, Band::Summary}) {
        SCOPED_TRACE(holder == Band::Title ? "title" : "summary");
        Invoice inv(3);
        // The invoice already has a summary but no title band, so the band is taken if it exists
        // and added otherwise.
        Band *band = inv.report.band(holder) ? inv.report.band(holder) : inv.report.addBand(holder);
        band->setHeight(std::max(band->height(), 8000));
        band->add<Label>(QStringLiteral("ppLabelVorSektion"))->setCaption(QStringLiteral("Vor der Sektion"));
        auto *sub = band->add<SubReport>(QStringLiteral("ppSubReportAGB"));
        // This setting makes the child report a section. Otherwise it would print inside the band,
        // as the parts lists do.
        sub->setPrintBehavior(SubReport::Section);
        sub->setTop(4000);
        Report &agb = *sub->childReport();
        // The section's pages are wider than high and the invoice's are not, so the shape of a
        // page tells to which report it belongs, on the page and in the PDF alike.
        agb.setOrientation(Report::Landscape);
        Band *head = agb.addBand(Band::Header);
        head->setHeight(12000);
        head->add<Label>(QStringLiteral("ppLabelAGBKopf"))->setCaption(QStringLiteral("Allgemeine Geschäftsbedingungen"));
        auto *no = head->add<SystemVariable>(QStringLiteral("ppSystemVariableAGBSeite"));
        no->setVariableType(SystemVariable::PageNoOfCount);
        no->setLeft(200000);
        no->setWidth(50000);
        agb.addBand(Band::Footer)->setHeight(8000);
        agb.band(Band::Footer)->add<Label>(QStringLiteral("ppLabelAGBFuss"))->setCaption(QStringLiteral("AGB-Fuß"));
        addNumberedMemo(agb.addBand(Band::Detail), QStringLiteral("ppMemoAGB"), QStringLiteral("Paragraf"), 60)->setWidth(200000);

        ReportRun runner(inv.report);
        QList<int> handledAsSection; // pages whose start-page handler saw the section's report
        runner.setOnStartPage([&](ReportRun &r) {
            // pageReport() is the report whose setup the current page uses. Only the second pass
            // is recorded, or each page would be listed once per pass.
            if (&r.pageReport() == &agb && r.passNo() == 2)
                handledAsSection << r.pageNo();
        });
        const QList<ReportPage> pages = runner.run();
        const int n = int(pages.size());
        const QList<int> agbPages = pagesWith(pages, QStringLiteral("Allgemeine Geschäftsbedingungen"));
        ASSERT_GE(agbPages.size(), 2); // 60 lines do not fit one landscape page
        EXPECT_EQ(handledAsSection, agbPages);
        const QList<int> mainPages = pagesWith(pages, QStringLiteral("Rechnung"));
        // The header titles of the two reports divide the pages between them: with none left over
        // and none counted twice, the two numbers add up to n.
        EXPECT_EQ(int(agbPages.size() + mainPages.size()), n);
        const QList<int> positions = pagesWith(pages, QStringLiteral("100001"));
        ASSERT_EQ(positions.size(), 1);
        if (holder == Band::Title) {
            // Cover page, the section's pages, then the positions on a new page of the invoice.
            EXPECT_EQ(pagesWith(pages, QStringLiteral("Vor der Sektion")), QList<int>{1});
            // The band holding the section is finished on page 1, the section begins on page 2,
            // and the positions wait for the page after its end.
            EXPECT_EQ(agbPages.first(), 2);
            EXPECT_EQ(positions.first(), agbPages.last() + 1);
            EXPECT_EQ(mainPages, (QList<int>{1, n}));
        } else {
            // The section in the last band leaves no empty invoice page behind it.
            EXPECT_EQ(mainPages, QList<int>{1});
            EXPECT_EQ(agbPages.last(), n);
        }
        for (const ReportPage &p : pages) {
            SCOPED_TRACE(p.number);
            // Page numbers and "n von N" run on across the section's pages, in either header.
            EXPECT_TRUE(p.texts().contains(QStringLiteral("Seite %1 von %2").arg(p.number).arg(n)));
            // Each expectation below compares in both directions: the invoice's footer and page
            // style must be absent from the section's pages as well as present on its own.
            const bool section = agbPages.contains(p.number);
            // The section's own page setup, header, footer and page style (it has none).
            EXPECT_EQ(p.width > p.height, section);
            EXPECT_EQ(p.texts().contains(QStringLiteral("AGB-Fuß")), section);
            EXPECT_EQ(p.texts().contains(QStringLiteral("Fußzeile")), !section);
            EXPECT_EQ(p.texts().contains(QStringLiteral("ENTWURF")), !section);
        }
        for (int i = 1; i <= 60; ++i)
            EXPECT_EQ(pagesWith(pages, QStringLiteral("Paragraf %1").arg(i)).size(), 1) << i;
        if (holder == Band::Summary) {
            const QString sum = QStringLiteral("Summe ") + QLocale(QLocale::German).toString(inv.total, 'f', 2);
            // The sum stands in the same band as the section but in front of it, so it stays on
            // the invoice's page: 1.75 + 3.00 + 4.25 = 9.00.
            EXPECT_EQ(pagesWith(pages, sum), QList<int>{1});
        }
        // The file checks run for the title case alone, whose pages change from portrait to
        // landscape and back.
        if (holder != Band::Title || !havePoppler())
            continue;
        // The PDF device and the printer give each page its own size.
        testsupport::TempFolder folder;
        const QString pdf = folder.file(QStringLiteral("agb.pdf")), printed = folder.file(QStringLiteral("druck.pdf"));
        writePdf(pages, pdf, {});
        PrinterDevice printer;
        printer.setOutputFileName(printed);
        // The job comes from the portrait invoice, yet each page must keep its own size; the
        // printer may not force the job's paper on the section.
        printer.print(pages, printJobOf(inv.report));
        for (const QString &file : {pdf, printed}) {
            SCOPED_TRACE(file.toStdString());
            const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                                 QString::number(n), file});
            for (int i = 1; i <= n; ++i) {
                // pdfinfo prints one line per page with width and height in points when it is
                // given a page range. Only the comparison of the two counts here, not their
                // values.
                const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([0-9.]+) x ([0-9.]+)").arg(i)).match(info);
                ASSERT_TRUE(m.hasMatch()) << info.toStdString();
                EXPECT_EQ(m.captured(1).toDouble() > m.captured(2).toDouble(), agbPages.contains(i)) << i;
            }
            const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
            EXPECT_TRUE(text.contains(QStringLiteral("Seite 2 von %1").arg(n)));
            EXPECT_TRUE(text.contains(QStringLiteral("Paragraf 60")));
        }
    }
}

// Old templates name fonts that the machine may not have. The mapping has to lead to a font with
// the same widths where there is one, or wrapping and page breaks would differ; the test needs the
// named substitutes to be installed.
TEST(ReportLayout, TemplateFontsMapToInstalledMetricCompatibleFonts)
{
    const struct
    {
        // Upper and lower case and a script suffix such as CE or TUR make no difference to the
        // mapping. A family the mapping does not know, like WST_Germ, gets DejaVu Sans, and
        // Liberation Sans stays itself.
        const char *family;
        const char *expected;
    } cases[] = {
        {"Arial", "Liberation Sans"},       {"arial", "Liberation Sans"},
        {"Arial CE", "Liberation Sans"},    {"MS Sans Serif", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"}, {"Times New Roman TUR", "Liberation Serif"},
        {"Courier New", "Liberation Mono"}, {"Courier", "Liberation Mono"},
        {"Calibri", "Carlito"},             {"Tahoma", "DejaVu Sans"},
        {"Georgia", "DejaVu Serif"},        {"Lucida Console", "DejaVu Sans Mono"},
        {"WST_Germ", "DejaVu Sans"},        {"Liberation Sans", "Liberation Sans"},
    };
    for (const auto &c : cases) {
        const QString family = QString::fromLatin1(c.family);
        EXPECT_EQ(substituteFamily(family), QString::fromLatin1(c.expected)) << c.family;
        // The font drawn is the one the table names, not a stand-in fontconfig picked.
        EXPECT_EQ(QFontInfo(substitutedFont(QFont(family, 10))).family(), QString::fromLatin1(c.expected)) << c.family;
    }
    // A missing metric-compatible font falls back to the DejaVu face of its kind.
    const QString cambria = substituteFamily(QStringLiteral("Cambria"));
    EXPECT_TRUE(cambria == QLatin1String("Caladea") ? QFontDatabase::hasFamily(cambria) : cambria == QLatin1String("DejaVu Serif"))
        << cambria.toStdString();
    // Every font name templates use lands on an installed family.
    const QStringList templateFonts = QStringLiteral(
        "Arial|Arial Baltic|Arial Black|Arial CE|Arial CYR|Arial Greek|Arial TUR|Comic Sans MS|Courier|Courier New|"
        "Courier New Baltic|Courier New CE|Courier New CYR|Courier New Greek|Courier New TUR|Estrangelo Edessa|Fixedsys|"
        "Franklin Gothic Medium|Gautami|Georgia|Impact|Kartika|Latha|Lucida Console|Lucida Sans|Lucida Sans Unicode|"
        "Mangal|Marlett|Microsoft Sans Serif|Modern|MS Sans Serif|MS Serif|MV Boli|Palatino Linotype|Raavi|Roman|Script|"
        "Shruti|Small Fonts|Sylfaen|Symbol|System|Tahoma|Terminal|Times New Roman|Times New Roman Baltic|"
        "Times New Roman CE|Times New Roman CYR|Times New Roman Greek|Times New Roman TUR|Trebuchet MS|Tunga|Verdana|"
        "Vrinda|Webdings|Wingdings|WST_Czec|WST_Engl|WST_Fren|WST_Germ|WST_Ital|WST_Span|WST_Swed").split('|');
    // The number guards the long literal: a separator lost while editing would join two names into
    // one that still maps to something.
    ASSERT_EQ(templateFonts.size(), 63);
    for (const QString &f : templateFonts) {
        const QString to = substituteFamily(f);
        // None of these names may come back unchanged, and the second check makes sure that the
        // replacement can be drawn on this machine.
        EXPECT_NE(to, f) << f.toStdString();
        EXPECT_TRUE(QFontDatabase::hasFamily(to)) << f.toStdString() << " -> " << to.toStdString();
    }
}

// A wrapped word wider than its box breaks where the box ends, after a hyphen there when it has
// one; it ran on whole over the next column.
TEST(ReportLayout, AWordWiderThanItsBoxBreaksInsideIt)
{
    // Measurements depend on the font, so the widths here are chosen for Arial 9 as it is
    // substituted on the machine.
    const QFont f(QStringLiteral("Arial"), 9);
    const struct
    {
        QString text;
        // The width of the box in thousandths of a millimetre, the unit in which textWidth()
        // answers.
        int breite;
    } faelle[] = {{QStringLiteral("ZK-2027-4471-8801953"), 22000},
                  {QStringLiteral("ZK2027447188019531234"), 15000},
                  {QStringLiteral("Nr. ZK-2027-4471-8801953 blau"), 22000}};
    for (const auto &c : faelle) {
        // The last argument switches word wrap on; with false only line feeds break a text.
        const QStringList zeilen = wrapText(c.text, f, c.breite, true);
        EXPECT_GT(zeilen.size(), 1) << c.text.toStdString();
        for (const QString &z : zeilen)
            EXPECT_LE(textWidth(z, f), c.breite) << c.text.toStdString() << ": " << z.toStdString();
        // Put together again, the lines must give the text without a lost or doubled character.
        // Spaces are taken out on both sides because one at a break is dropped.
        EXPECT_EQ(zeilen.join(QString()).remove(QLatin1Char(' ')), QString(c.text).remove(QLatin1Char(' ')));
    }
    for (const auto &c : faelle)
        for (const QString &z : wrapText(c.text, f, c.breite, true))
            EXPECT_FALSE(z.isEmpty()) << c.text.toStdString();
    // After the last hyphen or slash that fits, else after the last character that fits.
    EXPECT_EQ(wrapText(QStringLiteral("ZK-2027-4471-8801953"), f, 22000, true),
              (QStringList{QStringLiteral("ZK-2027-4471-"), QStringLiteral("8801953")}));
    const QStringList pfad = wrapText(QStringLiteral("AB/CD/EF/GH/IJ/KL/MN/OP/QR/ST"), f, 15000, true);
    ASSERT_GT(pfad.size(), 1);
    EXPECT_TRUE(pfad.first().endsWith(QLatin1Char('/'))) << pfad.join(QLatin1Char('|')).toStdString();
    // The box of 1 mm is narrower than a single W. Each line still takes one character, which
    // keeps the wrapping moving forward and lets it end.
    EXPECT_EQ(wrapText(QStringLiteral("WWW"), f, 1000, true), (QStringList{QStringLiteral("W"), QStringLiteral("W"), QStringLiteral("W")}));
    // A hyphen at the very beginning is no place to break, as it would leave a line holding
    // nothing else. The first line therefore has to hold more than one character.
    EXPECT_EQ(wrapText(QStringLiteral("-123456789012345678901234567890"), f, 15000, true).first().size() > 1, true);
    // A word that fits its line alone goes to the next line whole, as before.
    const int breite = textWidth(QStringLiteral("ZK-2027"), f) + 100;
    EXPECT_EQ(wrapText(QStringLiteral("Nr. ZK-2027"), f, breite, true), (QStringList{QStringLiteral("Nr."), QStringLiteral("ZK-2027")}));
    EXPECT_EQ(wrapText(QStringLiteral("ZK-1"), f, 22000, true), QStringList{QStringLiteral("ZK-1")});
}

// Text measurements are kept and used again, so a result must not be handed out for a question
// that differs in font, width or wrap. Many questions about one text are mixed here to provoke
// such a mix-up.
TEST(ReportLayout, RememberedMeasurementsBelongToTheirFontWidthAndWrap)
{
    // The same text asked again in another font, width or wrap gets its own measurement.
    const QString text = QStringLiteral("Ein langer Positionstext, der auf schmalen Spalten umbricht");
    QFont klein(QStringLiteral("Arial"), 8), gross(QStringLiteral("Arial"), 16), fett(QStringLiteral("Arial"), 8);
    fett.setBold(true);
    // The first round may measure afresh; the second asks the same again after all the other
    // questions, when the answers can come from memory.
    for (int round = 0; round < 2; ++round) {
        EXPECT_LT(textWidth(text, klein), textWidth(text, gross)) << round;
        // Family and size are the same here and only the weight differs, so the weight has to be
        // part of what tells two measurements apart.
        EXPECT_LT(textWidth(text, klein), textWidth(text, fett)) << round;
        EXPECT_LT(lineHeight(klein), lineHeight(gross)) << round;
        EXPECT_LT(wrapText(text, klein, 40000, true).size(), wrapText(text, gross, 40000, true).size()) << round;
        EXPECT_LT(wrapText(text, klein, 80000, true).size(), wrapText(text, klein, 30000, true).size()) << round;
        // Without wrap a text wider than its box stays on one line; the width then has no
        // influence on the result.
        EXPECT_EQ(wrapText(text, klein, 30000, false), QStringList{text}) << round;
        // Unwrapped, line feeds still break.
        EXPECT_EQ(wrapText(QStringLiteral("Zeile 1\r\nZeile 2\nZeile 3"), klein, 30000, false),
                  (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2"), QStringLiteral("Zeile 3")}))
            << round;
        // An empty text has one empty line, not none, so it still takes the height of a line.
        EXPECT_EQ(wrapText(QString(), klein, 30000, false), QStringList{QString()}) << round;
    }
    // Line heights asked in turns, and of a font equal to one asked before, are each font's own.
    const int h8 = lineHeight(klein), h16 = lineHeight(gross);
    // Built by another path but equal to the small font above. It must get the same height, while
    // the large font asked in between keeps its own.
    QFont nochmal(QStringLiteral("Arial"));
    nochmal.setPointSize(8);
    for (const auto &[font, height] : {std::pair{klein, h8}, {gross, h16}, {nochmal, h8}, {gross, h16}, {fett, lineHeight(fett)}})
        EXPECT_EQ(lineHeight(font), height) << font.pointSize();
    EXPECT_NE(h8, h16);
}

// Two fields show the same column in different formats. If a formatted text were remembered by its
// value alone, the second field would print the first one's text.
TEST(ReportLayout, TheSameNumberInTwoFormatsKeepsEachFormatInBothPasses)
{
    Invoice inv(30);
    Band *detail = inv.report.band(Band::Detail);
    auto *zweiStellen = detail->add<DBText>(QStringLiteral("ppDBTextBetragGanz"));
    zweiStellen->setDataPipeline(inv.pipeline.userName());
    zweiStellen->setDataField(QStringLiteral("AMOUNT"));
    zweiStellen->setLeft(160000);
    zweiStellen->setWidth(30000);
    // Literal text and no decimals: 1.75 is rounded up and printed as "EUR 2".
    zweiStellen->setDisplayFormat(QStringLiteral("\"EUR \"0"));
    ReportRun runner(inv.report);
    const QList<ReportPage> pages = runner.run();
    QStringList texts;
    for (const ReportPage &p : pages)
        texts << p.texts();
    // Position 1: 1.25 + 0.5; the page count makes the layout pass twice.
    EXPECT_TRUE(texts.contains(QStringLiteral("1,75"))) << texts.join('|').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("EUR 2"))) << texts.join('|').toStdString();
    // This text would be the literal of one format with the decimals of the other.
    EXPECT_FALSE(texts.contains(QStringLiteral("EUR 1,75")));
}

// Checks both sides of a limit: a band that fits to the last micrometre must stay, the next one
// must go, and neither a hidden band nor a group's page break may produce an empty page.
TEST(ReportLayout, ABandThatExactlyFillsTheRoomLeftStaysOnItsPageAndAGroupPageBreakSkipsTheFirstRow)
{
    // Room for exactly ten detail bands: margins 10000, header 15000, ten x 5000, footer 10000.
    Invoice exact(20);
    exact.report.setMarginTop(10000);
    exact.report.setMarginBottom(10000);
    // The sum is 95000. Header and top margin take the first 25000 and the footer begins at 75000,
    // so 50000 are left for the rows.
    exact.report.setPaperHeight(10000 + 15000 + 10 * 5000 + 10000 + 10000);
    const QList<ReportPage> pages = ReportRun(exact.report).run();
    struct Fall
    {
        int position, page;
    };
    // Rows 10 and 11 lie on the two sides of the first page end and row 20 fills the second page
    // completely.
    for (const Fall &f : {Fall{1, 1}, Fall{10, 1}, Fall{11, 2}, Fall{20, 2}})
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + f.position)), QList<int>{f.page}) << f.position;
    // The summary no longer fits behind the twentieth position.
    EXPECT_EQ(pages.size(), 3);
    // Without a summary, a last band that exactly fills its page leaves no empty page behind.
    exact.report.band(Band::Summary)->setVisible(false);
    EXPECT_EQ(ReportRun(exact.report).run().size(), 2);

    // A group that starts a new page does so between groups, never before the report's first row.
    Invoice grouped(24, 8);
    grouped.addGroupSum();
    // The page changes when GRP changes, so 24 rows in groups of eight need three pages although
    // they would fit fewer.
    grouped.report.groups().first()->setNewPage(true);
    Band *groupHeader = grouped.report.groups().first()->header();
    groupHeader->setHeight(5000);
    groupHeader->add<Label>(QStringLiteral("ppLabelGruppenkopf"))->setCaption(QStringLiteral("Gruppenkopf"));
    const QList<ReportPage> groupPages = ReportRun(grouped.report).run();
    for (const Fall &f : {Fall{1, 1}, Fall{8, 1}, Fall{9, 2}, Fall{16, 2}, Fall{17, 3}, Fall{24, 3}})
        EXPECT_EQ(pagesWith(groupPages, QString::number(100000 + f.position)), QList<int>{f.page}) << f.position;
    // Three groups on three pages: there is no empty page before the first group and none after
    // the last.
    EXPECT_EQ(groupPages.size(), 3);
    // Each group, the first one too, opens with its header.
    EXPECT_EQ(pagesWith(groupPages, QStringLiteral("Gruppenkopf")), (QList<int>{1, 2, 3}));
}

// A band that no page can hold must not wait for a page with more room. It begins where it is and
// is divided between its components, with a fresh header on each page.
TEST(ReportLayout, ABandTallerThanAPageBeginsUnderTheFirstHeaderAndIsCutBetweenItsComponents)
{
    // Room of 50000 per page; the only position's detail band holds six parts of 25000 one under the other.
    Invoice inv(1);
    inv.report.setMarginTop(10000);
    inv.report.setMarginBottom(10000);
    // The header ends at 25000 and the footer begins at 75000, so two parts of 25000 fill a page
    // exactly.
    inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
    Band *detail = inv.report.band(Band::Detail);
    detail->setHeight(6 * 25000);
    for (int i = 0; i < 6; ++i) {
        // Shapes keep their designed height; texts are drawn line by line.
        auto *part = detail->add<Shape>(QStringLiteral("ppShapeTeil%1").arg(i + 1));
        // The first part begins 6000 lower and is 6000 shorter. It leaves the line with the
        // position's texts free and still ends at 25000 as the grid of the others needs.
        part->setTop(i * 25000 + (i == 0 ? 6000 : 0));
        part->setHeight(i == 0 ? 19000 : 25000);
        part->setWidth(40000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    // Each part that ends exactly at the page's end stays on it, at the place the band gives it.
    struct Fall
    {
        int part, page, top;
    };
    // Part 1 stands at 25000 + 6000 = 31000. Part 3 begins at 50000 in the band, which is where
    // the first page is used up, so it starts page 2 under the header at 25000.
    for (const Fall &f : {Fall{1, 1, 31000}, Fall{2, 1, 50000}, Fall{3, 2, 25000}, Fall{4, 2, 50000}, Fall{5, 3, 25000},
                          Fall{6, 3, 50000}}) {
        SCOPED_TRACE(f.part);
        const QString name = QStringLiteral("ppShapeTeil%1").arg(f.part);
        // All finds are collected, so a part drawn on two pages fails as clearly as one in the
        // wrong place.
        QList<std::pair<int, QPoint>> placed;
        for (const ReportPage &p : pages)
            for (const DrawCommand &c : p.commands)
                if (c.component == name)
                    placed.append({p.number, c.box.topLeft()});
        EXPECT_EQ(placed, (QList<std::pair<int, QPoint>>{{f.page, QPoint(inv.report.marginLeft(), f.top)}}));
    }
    // The texts at the top of the band belong to its first piece and are not repeated when the
    // band goes on.
    EXPECT_EQ(pagesWith(pages, QStringLiteral("100001")), QList<int>{1});
}

namespace {

// Every text a component printed, over all pages, in order.
QStringList allTextsOf(const QList<ReportPage> &pages, const QString &component)
{
    // Only commands of the kind Text count, so rich texts and pictures are left out. A component
    // that prints several lines adds one entry for each, and a component printed in every row adds
    // entries row by row.
    QStringList list;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.component == component && c.kind == DrawCommand::Text)
                list << c.text;
    return list;
}

// Adds a calculation over the whole report to the summary, since no reset group is set. Three
// decimals make its texts differ from those of the invoice's own sum.
DBCalc *addCalc(Invoice &inv, const QString &name, DBCalc::CalcType type, const QString &field, int top)
{
    auto *calc = inv.report.band(Band::Summary)->add<DBCalc>(name);
    calc->setDataPipeline(inv.pipeline.userName());
    calc->setDataField(field);
    calc->setCalcType(type);
    calc->setDisplayFormat(QStringLiteral("0.000"));
    calc->setTop(top);
    calc->setWidth(40000);
    return calc;
}

} // namespace

// A row without an amount tells the kinds of calculation apart: it may count as a row, but it must
// not lower a minimum to 0 or increase the divisor of an average.
TEST(ReportLayout, CalculationsOfEveryKindOverTheRowsAndOverNone)
{
    struct Fall
    {
        const char *name;
        DBCalc::CalcType type;
        // An empty field name makes Count count rows; with a name it counts the rows that have a
        // value in that column.
        const char *field;
        const char *overFour, *overNone;
    };
    // The amounts of the four positions: 1.75, 3.00, 4.25 and 5.50; a last row without an amount
    // counts as a row only.
    const Fall faelle[] = {
        {"ppDBCalcSum", DBCalc::Sum, "AMOUNT", "14,500", "0,000"},
        {"ppDBCalcCount", DBCalc::Count, "AMOUNT", "4", "0"},
        {"ppDBCalcRows", DBCalc::Count, "", "5", "1"},
        {"ppDBCalcMin", DBCalc::Minimum, "AMOUNT", "1,750", "0,000"},
        {"ppDBCalcMax", DBCalc::Maximum, "AMOUNT", "5,500", "0,000"},
        {"ppDBCalcAverage", DBCalc::Average, "AMOUNT", "3,625", "0,000"},
    };
    for (const int rows : {4, 0}) {
        Invoice inv(rows);
        // Only POSNO is set, so the amount of this row is null. In the second round it is the only
        // row there is, and the report runs over a row without any amount.
        inv.positions.append();
        inv.positions.field("POSNO") = 199999;
        inv.positions.post();
        inv.positions.first();
        // Six calculations stand one below the other from 5000 to 30000, so the band is made high
        // enough for all of them.
        inv.report.band(Band::Summary)->setHeight(40000);
        int top = 0;
        for (const Fall &f : faelle)
            addCalc(inv, QString::fromLatin1(f.name), f.type, QString::fromLatin1(f.field), top += 5000);
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        // The average is 14.50 / 4 = 3.625; with the empty row in the divisor it would be 2.900.
        // Where no amount exists at all, the sum, minimum, maximum and average print zero.
        for (const Fall &f : faelle)
            EXPECT_EQ(allTextsOf(pages, QString::fromLatin1(f.name)), QStringList{QString::fromLatin1(rows ? f.overFour : f.overNone)})
                << f.name << " over " << rows;
    }
}

// Groups 0 and 1 give the blank setting both a zero to hide and a number to keep. The same column
// without the setting shows that the zeros are there.
TEST(ReportLayout, RowNumbersCountFromOneAndBlankWhenZeroHidesOnlyZeros)
{
    Invoice inv(4, 2); // groups 0, 0, 1, 1
    Band *detail = inv.report.band(Band::Detail);
    detail->add<SystemVariable>(QStringLiteral("ppSystemVariableZeile"))->setVariableType(SystemVariable::DataRowNo);
    for (const auto &[name, blank] : {std::pair{"ppDBTextGruppeLeer", true}, std::pair{"ppDBTextGruppe", false}}) {
        auto *t = detail->add<DBText>(QString::fromLatin1(name));
        t->setDataPipeline(inv.pipeline.userName());
        t->setDataField(QStringLiteral("GRP"));
        t->setBlankWhenZero(blank);
        t->setLeft(blank ? 170000 : 180000);
        t->setWidth(10000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppSystemVariableZeile")), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextGruppe")), (QStringList{"0", "0", "1", "1"}));
    QStringList shown = allTextsOf(pages, QStringLiteral("ppDBTextGruppeLeer"));
    // Empty texts are taken out first, so the check holds whether a hidden zero is drawn as an
    // empty text or not drawn at all.
    shown.removeAll(QString());
    EXPECT_EQ(shown, (QStringList{"1", "1"}));
}

// Tokens of the form <<pipeline.field>> in a rich text are replaced by the values of the current
// row. Two components hold the same text, and only one of them merges.
TEST(ReportLayout, AMailMergeRichTextPrintsTheFieldsOfEachRow)
{
    Invoice inv(2);
    // A field is found by its alias and by its name.
    inv.pipeline.setFieldAlias(QStringLiteral("POSNO"), QStringLiteral("Positionsnummer"));
    Band *detail = inv.report.band(Band::Detail);
    const QByteArray text = ferolt::richtext::fromPlainText(QStringLiteral(
        "Pos. <<Vorgangspositionen.Positionsnummer>>/<<Vorgangspositionen.POSNO>>: <<Vorgangspositionen.TEXT>> <<Vorgangspositionen.FEHLT>> <<Fremd.POSNO>>"));
    for (const auto &[name, merge] : {std::pair{"ppRichTextSerie", true}, std::pair{"ppRichTextFest", false}}) {
        auto *r = detail->add<RichText>(QString::fromLatin1(name));
        r->setRichText(text);
        // The switch belongs to the component, so tokens in a rich text without it are ordinary
        // text.
        r->setMailMerge(merge);
        r->setLeft(merge ? 60000 : 90000);
        r->setWidth(30000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    QStringList merged, fixed;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.kind == DrawCommand::RichText)
                (c.component == QLatin1String("ppRichTextSerie") ? merged : fixed) << ferolt::richtext::toPlainText(c.bytes);
    // Unknown fields and pipelines keep their token.
    EXPECT_EQ(merged, (QStringList{QStringLiteral("Pos. 100001/100001: Artikel 1 <<Vorgangspositionen.FEHLT>> <<Fremd.POSNO>>"),
                                   QStringLiteral("Pos. 100002/100002: Artikel 2 <<Vorgangspositionen.FEHLT>> <<Fremd.POSNO>>")}));
    // Two rows print the fixed text twice, with all its tokens untouched. A merge that changed the
    // stored text instead of a copy would show here or in the second row.
    EXPECT_EQ(fixed, (QStringList(2, ferolt::richtext::toPlainText(text))));
}

// Either of the two settings is enough to let a memo show all its lines. The table is empty, yet
// the summary that holds the memo is printed.
TEST(ReportLayout, AMemoStretchesOnlyWhenItStretchesOrSizesItselfAndIsCutOtherwise)
{
    struct Fall
    {
        bool stretch, autoSize;
        int lines;
    };
    // A box one line high: a memo that neither stretches nor sizes itself shows its first line.
    for (const Fall &f : {Fall{false, false, 1}, Fall{true, false, 5}, Fall{false, true, 5}, Fall{true, true, 5}}) {
        Invoice inv(0);
        Memo *memo = addNumberedMemo(inv.report.band(Band::Summary), QStringLiteral("ppMemoText"), QStringLiteral("Zeile"), 5);
        memo->setStretch(f.stretch);
        memo->setAutoSize(f.autoSize);
        // The designed height is far less than any line, and the memo prints its first line
        // nonetheless. All further lines come from stretching or sizing itself.
        memo->setHeight(1);
        memo->setWidth(100000);
        QStringList erwartet;
        for (int i = 1; i <= f.lines; ++i)
            erwartet << QStringLiteral("Zeile %1").arg(i);
        EXPECT_EQ(allTextsOf(ReportRun(inv.report).run(), QStringLiteral("ppMemoText")), erwartet)
            << "stretch " << f.stretch << " autoSize " << f.autoSize;
    }
}

// A band divided over pages has to leave the layout at the end of its last piece. A position taken
// from the band's full height of 125000 would lie far outside the page.
TEST(ReportLayout, WhatFollowsABandCutOverPagesStartsWhereItsLastPartEnds)
{
    // As above with five parts: the last page holds the fifth part from 25000 to 50000.
    Invoice inv(1);
    inv.report.setMarginTop(10000);
    inv.report.setMarginBottom(10000);
    inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
    Band *detail = inv.report.band(Band::Detail);
    detail->setHeight(5 * 25000);
    for (int i = 0; i < 5; ++i) {
        auto *part = detail->add<Shape>(QStringLiteral("ppShapeTeil%1").arg(i + 1));
        part->setTop(i * 25000);
        part->setHeight(25000);
        part->setWidth(40000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 3);
    QList<std::pair<int, int>> summe;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.component == QLatin1String("ppDBCalcSumme"))
                summe.append({p.number, c.box.top()});
    // 125000 fill two pages of 50000 and 25000 of the third. The summary follows at 25000 + 25000
    // = 50000, and its sum stands at the band's top.
    EXPECT_EQ(summe, (QList<std::pair<int, int>>{{3, 50000}}));
}

// The break is a component in the detail band and takes effect after the band, so each row closes
// its page. The summary then needs a page of its own.
TEST(ReportLayout, APageBreakEndsThePageAfterItsBand)
{
    Invoice inv(3);
    inv.report.band(Band::Detail)->add<PageBreak>(QStringLiteral("ppPageBreak1"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + i)), QList<int>{i}) << i;
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Summe 9,00")), QList<int>{4});
    EXPECT_EQ(pages.size(), 4);
    // Nothing after the last break: no empty page behind it.
    inv.report.band(Band::Summary)->setVisible(false);
    // With nothing left to print the last break has no effect. The printed count shows it too: the
    // third page calls itself 3 of 3, so the counting pass came to the same result.
    const QList<ReportPage> ohne = ReportRun(inv.report).run();
    EXPECT_EQ(ohne.size(), 3);
    EXPECT_EQ(pagesWith(ohne, QStringLiteral("Seite 3 von 3")), QList<int>{3});
}

// The rows below the sub-report have to move down by what each position's child really printed.
// The distances between the position numbers show the height of each grown band.
TEST(ReportLayout, ABandGrowsByItsChildReportsRowsBelowTheSubReportsTop)
{
    Invoice inv(3);
    PartsSubReport teile(inv, {{100001, "Bein"}, {100001, "Platte"}, {100003, "Schraube"}});
    SubReport *sub = teile.sub;
    // The texts and labels are kept lower than their bands, so that the designed heights of 4000
    // and 2000 decide and no band grows because of its content.
    teile.part->setHeight(3000);
    // The child's summary and footer follow its rows, 2000 each.
    for (const auto &[type, text] : {std::pair{Band::Summary, "Teile Ende"}, std::pair{Band::Footer, "Teile Fuss"}}) {
        Band *b = sub->childReport()->addBand(type);
        b->setHeight(2000);
        auto *l = b->add<Label>(QStringLiteral("ppLabel%1").arg(int(type)));
        l->setCaption(QString::fromLatin1(text));
        l->setHeight(1000);
        l->setLeft(60000);
    }

    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    // The child's summary and footer print the same text under each position, so one text can have
    // several tops.
    QMultiHash<QString, int> tops;
    for (const DrawCommand &c : pages.first().commands)
        if (c.kind == DrawCommand::Text)
            tops.insert(c.text, c.box.top());
    // Meant for texts that occur once on the page; for the repeated ones the tops are read as a
    // list.
    const auto top = [&](const char *text) { return tops.value(QString::fromLatin1(text)); };
    // The detail band of 5000 holds the sub-report at 5000: two parts make it 5000 + 2 x 4000 + 2 x 2000.
    EXPECT_EQ(top("100002") - top("100001"), 17000);
    // Position 100002 has no parts, but the child's summary and footer are printed nonetheless:
    // 5000 + 0 x 4000 + 2 x 2000 = 9000.
    EXPECT_EQ(top("100003") - top("100002"), 9000);
    EXPECT_EQ(top("Bein") - top("100001"), 5000);
    EXPECT_EQ(top("Platte") - top("100001"), 9000);
    EXPECT_EQ(top("Schraube") - top("100003"), 5000);
    EXPECT_EQ(tops.count(QStringLiteral("Teile Ende")), 3);
    EXPECT_EQ(tops.count(QStringLiteral("Teile Fuss")), 3);
    // The hash returns its values in no fixed order, so they are sorted before they are compared
    // from top to bottom.
    QList<int> ende = tops.values(QStringLiteral("Teile Ende")), fuss = tops.values(QStringLiteral("Teile Fuss"));
    std::sort(ende.begin(), ende.end());
    std::sort(fuss.begin(), fuss.end());
    // The summary follows the parts: 5000 + 2 x 4000 = 13000 under the first position, 5000 under
    // the one without parts and 9000 under the last. The footer stands 2000 lower each time.
    EXPECT_EQ(ende, (QList<int>{top("100001") + 13000, top("100002") + 5000, top("100003") + 9000}));
    EXPECT_EQ(fuss, (QList<int>{top("100001") + 15000, top("100002") + 7000, top("100003") + 11000}));
}

namespace {

// The boxes a component drew, over all pages, with their page numbers.
QList<std::pair<int, QRect>> boxesOf(const QList<ReportPage> &pages, const QString &component)
{
    // Takes commands of any kind, unlike allTextsOf(), so it also finds lines, shapes and frames.
    // Boxes are counted from the corner of the sheet, which is why expected values contain the
    // margins.
    QList<std::pair<int, QRect>> list;
    for (const ReportPage &p : pages)
        for (const DrawCommand &c : p.commands)
            if (c.component == component)
                list.append({p.number, c.box});
    return list;
}

} // namespace

// A line component has a box like any other, but only one side of it is drawn. The command's box
// has to shrink to that side, with no height for a horizontal line and no width for a vertical
// one.
TEST(ReportLayout, ALineRunsAlongTheSideOfItsBoxThatItsPositionNames)
{
    Invoice inv(1);
    Band *title = inv.report.addBand(Band::Title);
    title->setHeight(20000);
    struct Fall
    {
        Line::Position position;
        QRect box; // relative to the band, box 30000 x 8000 at (20000, 4000)
    };
    // The box runs from 20000 to 50000 and from 4000 to 12000. Top and bottom keep the width of
    // 30000, left and right the height of 8000.
    const Fall faelle[] = {
        {Line::Top, QRect(20000, 4000, 30000, 0)},
        {Line::Bottom, QRect(20000, 12000, 30000, 0)},
        {Line::Left, QRect(20000, 4000, 0, 8000)},
        {Line::Right, QRect(50000, 4000, 0, 8000)},
    };
    for (const Fall &f : faelle) {
        auto *line = title->add<Line>(QStringLiteral("ppLine%1").arg(int(f.position)));
        line->setPosition(f.position);
        line->setLeft(20000);
        line->setTop(4000);
        line->setWidth(30000);
        line->setHeight(8000);
    }
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    // The title follows the header of 15000 on the first page.
    const QPoint band(inv.report.marginLeft(), inv.report.marginTop() + 15000);
    for (const Fall &f : faelle)
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppLine%1").arg(int(f.position))),
                  (QList<std::pair<int, QRect>>{{1, f.box.translated(band)}}))
            << int(f.position);
}

// A region is a container with a frame. If it stretches, its height follows its content; if not,
// the content sticks out and neither the frame nor the band follows it.
TEST(ReportLayout, AStretchingRegionDrawsItsFrameAroundWhatItHoldsAndTheBandGrowsWithIt)
{
    struct Fall
    {
        bool stretch;
        int frameHeight, nextRow; // the next position's row, below the first one's
    };
    // A region of 5000 at 2000 holding a shape of 20000 at 1000. The band of 5000 grows to the
    // region's bottom at 7000; stretched to 21000, the region takes it to 23000.
    for (const Fall &f : {Fall{false, 5000, 7000}, Fall{true, 21000, 23000}}) {
        SCOPED_TRACE(f.stretch);
        Invoice inv(2);
        Band *detail = inv.report.band(Band::Detail);
        auto *region = detail->add<Region>(QStringLiteral("ppRegionRahmen"));
        region->setLeft(60000);
        region->setTop(2000);
        region->setWidth(50000);
        region->setHeight(5000);
        region->setPenWidth(300);
        // Stretched, the region reaches to the bottom of the shape: 1000 + 20000 = 21000. Lying at
        // 2000, it then takes the band to 23000, where the second row begins.
        region->setStretch(f.stretch);
        auto *inner = region->add<Shape>(QStringLiteral("ppShapeInnen"));
        inner->setLeft(1000);
        inner->setTop(1000);
        inner->setWidth(10000);
        inner->setHeight(20000);
        // Any pen draws a frame; a transparent region without one draws none.
        for (const auto &[name, pen] : {std::pair{"ppRegionHaarlinie", 1}, std::pair{"ppRegionOhneRahmen", 0}}) {
            auto *r = detail->add<Region>(QString::fromLatin1(name));
            r->setLeft(120000);
            r->setHeight(3000);
            r->setPenWidth(pen);
        }
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        const int row1 = inv.report.marginTop() + 15000;
        const int left = inv.report.marginLeft();
        // Two rows draw the hairline frame twice. The region with a pen width of 0 leaves no
        // command, so there is nothing invisible in the list either.
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppRegionHaarlinie")).size(), 2);
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppRegionOhneRahmen")).size(), 0);
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppRegionRahmen")),
                  (QList<std::pair<int, QRect>>{{1, QRect(left + 60000, row1 + 2000, 50000, f.frameHeight)},
                                                {1, QRect(left + 60000, row1 + f.nextRow + 2000, 50000, f.frameHeight)}}));
        // The shape's place adds up through both containers: 60000 + 1000 from the left and 2000 +
        // 1000 from the top of the row. Its height stays 20000 in both cases, so a region that
        // does not stretch does not cut it.
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppShapeInnen")).first(),
                  (std::pair<int, QRect>{1, QRect(left + 61000, row1 + 3000, 10000, 20000)}));
    }
}

// The band is printed once after the summary, not on every page. On a report of one page its place
// shows that it follows the summary directly instead of lying at the page's bottom.
TEST(ReportLayout, ThePageSummaryFollowsTheSummaryOnceAtTheEnd)
{
    Invoice inv(3);
    Band *pageSummary = inv.report.addBand(Band::PageSummary);
    pageSummary->setHeight(4000);
    pageSummary->add<Label>(QStringLiteral("ppLabelSchluss"))->setCaption(QStringLiteral("Ende der Rechnung"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    // Header 15000, three positions of 5000, the summary of 8000.
    QList<std::pair<int, QPoint>> placed;
    for (const auto &[page, box] : boxesOf(pages, QStringLiteral("ppLabelSchluss")))
        placed.append({page, box.topLeft()});
    EXPECT_EQ(placed, (QList<std::pair<int, QPoint>>{{1, QPoint(inv.report.marginLeft(), inv.report.marginTop() + 15000 + 3 * 5000 + 8000)}}));
}

// With one group inside another, a break of the inner group must not reset the outer group's sum,
// and neither break may touch the sum over all rows.
TEST(ReportLayout, EachCalculationStartsAgainOnlyWhenItsOwnGroupBreaks)
{
    // Groups 0 and 1 of four positions each (amounts 1.75, 3.00, 4.25, 5.50 | 6.75, 8.00, 9.25,
    // 10.50), inside them a group per position; the summary sums over all.
    Invoice inv(8, 4);
    inv.addGroupSum();
    // findComponent() returns the general component type, so the setting is made through its Qt
    // property. The name in lower case has to find the group on GRP.
    findComponent(inv.report, QStringLiteral("ppDBCalcGruppe"))->setProperty("resetGroup", QStringLiteral("grp")); // any case
    // The text is different in every row, so this group breaks after each of them and its sum is
    // just the row's own amount.
    Group *perPosition = inv.report.addGroup(QStringLiteral("TEXT"));
    perPosition->footer()->setHeight(5000);
    auto *own = perPosition->footer()->add<DBCalc>(QStringLiteral("ppDBCalcPosition"));
    own->setDataPipeline(inv.pipeline.userName());
    own->setDataField(QStringLiteral("AMOUNT"));
    own->setResetGroup(QStringLiteral("TEXT"));
    own->setDisplayFormat(QStringLiteral("\"Position \"0.00"));
    own->setWidth(60000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    // 1.75 + 3.00 + 4.25 + 5.50 = 14.50 and 6.75 + 8.00 + 9.25 + 10.50 = 34.50, together the 49.00
    // of the summary.
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBCalcGruppe")), (QStringList{"Gruppe 14,50", "Gruppe 34,50"}));
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBCalcPosition")),
              (QStringList{"Position 1,75", "Position 3,00", "Position 4,25", "Position 5,50", "Position 6,75", "Position 8,00",
                           "Position 9,25", "Position 10,50"}));
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBCalcSumme")), QStringList{"Summe 49,00"});
}

// Checks how often the layout is repeated. Each pass knows the count of the one before it, and the
// limit ends a report whose count would go on changing.
TEST(ReportLayout, TheRunPassesTwiceAndAtMostTwiceMoreWhileThePageCountStillChanges)
{
    // A page of 50000 room under the header; the summary is as many pages high as a start-page
    // handler makes it from the count it knows (the positions and the summary's own sum fit the first).
    struct Fall
    {
        const char *what;
        std::function<int(int)> summaryPages; // of the known count
        int passes, pages;
        QList<int> countsSeen; // by the first page's handler, pass by pass
    };
    const Fall faelle[] = {
        {"no handler", nullptr, 2, 1, {}},
        {"settles in the third pass", [](int n) { return std::min(n, 1); }, 3, 2, {0, 1, 2}},
        {"never settles", [](int n) { return n; }, 4, 4, {0, 1, 2, 3}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.what);
        Invoice inv(1);
        inv.report.setMarginTop(10000);
        inv.report.setMarginBottom(10000);
        inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
        Band *summary = inv.report.band(Band::Summary);
        ReportRun runner(inv.report);
        EXPECT_EQ(runner.passNo(), 0);
        EXPECT_EQ(runner.pageCount(), 0);
        QList<int> seen;
        // A std::function made from nullptr tests as false, so the first case runs without any
        // handler.
        if (f.summaryPages)
            runner.setOnStartPage([&](ReportRun &r) {
                if (r.pageNo() == 1)
                    seen << r.pageCount();
                // The height is set on every page to the same value within a pass, because the
                // known count does not change until the next one.
                summary->setHeight(f.summaryPages(r.pageCount()) * 50000);
            });
        // A second run of the same runner starts from an unknown count again.
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            seen.clear();
            const QList<ReportPage> pages = runner.run();
            EXPECT_EQ(runner.passNo(), f.passes);
            EXPECT_EQ(pages.size(), f.pages);
            EXPECT_EQ(seen, f.countsSeen);
        }
    }
}

// The child report has no data and no detail band, only a background such as a page of printed
// terms. It still has to take part in the page sequence with one page.
TEST(ReportLayout, ASectionWithOnlyAPageStyleStillPrintsAPageOfItsOwn)
{
    Invoice inv(3);
    auto *sub = inv.report.band(Band::Summary)->add<SubReport>(QStringLiteral("ppSubReportAGB"));
    sub->setPrintBehavior(SubReport::Section);
    Band *style = sub->childReport()->addBand(Band::PageStyle);
    style->add<Label>(QStringLiteral("ppLabelAGB"))->setCaption(QStringLiteral("Allgemeine Geschäftsbedingungen"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    EXPECT_EQ(pages.size(), 2);
    // The invoice fits page 1, so the section held by its summary comes on page 2.
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Allgemeine Geschäftsbedingungen")), QList<int>{2});
    EXPECT_EQ(pagesWith(pages, QStringLiteral("100003")), QList<int>{1});
}

// A numeric format on a text field must not turn the text into a number or into 0. The position
// numbers in the same rows show that formats do apply to numbers.
TEST(ReportLayout, ADisplayFormatLeavesTextsAsTheyAreInEveryRow)
{
    // Formats apply to numbers and dates only; a text keeps each row's own value.
    Invoice inv(3);
    // Both components are fetched by name as general components, so the format is set through the
    // property system.
    findComponent(inv.report, QStringLiteral("ppDBTextText"))->setProperty("displayFormat", QStringLiteral("#,0.00"));
    findComponent(inv.report, QStringLiteral("ppDBTextPosNr"))->setProperty("displayFormat", QStringLiteral("#,0"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextText")), (QStringList{"Artikel 1", "Artikel 2", "Artikel 3"}));
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextPosNr")), (QStringList{"100.001", "100.002", "100.003"}));
}

// A letter's text longer than its page goes on over the pages line by line: it starts where its
// band starts, every paragraph and every sentence of a paragraph longer than a page is printed
// once, and none runs into the bottom margin (where the letterhead's footer stands).
TEST(ReportLayout, AStretchingRichTextGoesOnOverThePagesLineByLine)
{
    QTextDocument doc;
    QTextCursor at(&doc);
    for (int i = 1; i <= 120; ++i) {
        // A new document already has one empty paragraph. A block is inserted only from the second
        // text on, or the document would begin with an empty line.
        if (i > 1)
            at.insertBlock();
        at.insertText(QStringLiteral("Absatz %1 der langen Beschreibung.").arg(i));
    }
    at.insertBlock();
    QString lang;
    // A single paragraph of 400 sentences is higher than a page, so cutting between paragraphs
    // cannot be enough here.
    for (int i = 1; i <= 400; ++i)
        lang += QStringLiteral("Satz %1 eines langen Absatzes. ").arg(i);
    at.insertText(lang);

    Invoice inv(1);
    auto *rich = inv.report.band(Band::Summary)->add<RichText>(QStringLiteral("ppRichTextBrief"));
    rich->setRichText(ferolt::richtext::toBytes(doc));
    rich->setFont(QFont(QStringLiteral("Arial"), 10));
    rich->setWidth(150000);
    // The text lies close under the top of the summary, on the first page behind the only
    // position, and has to begin there rather than on a fresh page.
    rich->setTop(2000);
    rich->setStretch(true);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_GE(pages.size(), 4);

    QList<QString> text; // the rich text's words per page
    for (const ReportPage &p : pages) {
        QString t;
        for (const DrawCommand &c : p.commands) {
            // Each page carries a rich text of its own with the piece that stands there, so the
            // pieces can be read back as plain text.
            if (c.kind == DrawCommand::RichText)
                t += ferolt::richtext::toPlainText(c.bytes) + QLatin1Char('\n');
            // Applies to every command of the page, so also to the piece of rich text, whose box
            // must end above the bottom margin.
            EXPECT_LE(c.box.bottom(), p.height - inv.report.marginBottom()) << "page " << p.number << " " << c.component.toStdString();
        }
        text << t;
    }
    EXPECT_TRUE(text.first().startsWith(QStringLiteral("Absatz 1 der"))) << "it starts on the band's page";
    EXPECT_TRUE(text.last().contains(QStringLiteral("Satz 400 eines")));
    // The pages' pieces one after the other are the text, nothing lost, nothing twice (a line may
    // end after "Satz" and the next page go on with "195").
    const auto ohneLeerraum = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    EXPECT_EQ(ohneLeerraum(text.join(QString())), ohneLeerraum(doc.toPlainText()));
}

// The height of a stretching rich text is decided by two measures, its formatted content and its
// plain text in the component's font. The content is chosen so that the second one is larger.
TEST(ReportLayout, AStretchingRichTextIsAtLeastAsHighAsItsLinesInTheComponentsFont)
{
    // Lines written in 6 pt in a component of 12 pt: the box keeps the lines of 12 pt, and the
    // summary holding it grows to its bottom.
    QTextDocument doc;
    QTextCursor at(&doc);
    QTextCharFormat small;
    small.setFontPointSize(6);
    for (int i = 1; i <= 10; ++i) {
        if (i > 1)
            at.insertBlock();
        at.insertText(QStringLiteral("Zeile %1 mit einem Hinweis, der in zwölf Punkt umbricht").arg(i), small);
    }
    const QByteArray bytes = ferolt::richtext::toBytes(doc);
    const QFont font(QStringLiteral("Arial"), 12);
    // Ten paragraphs that wrap in the component's font; in 6 pt they need much less room.
    const int lines = int(wrapText(ferolt::richtext::toPlainText(bytes), font, 100000, true).size());
    ASSERT_GT(lines, 10);
    const int high = lines * lineHeight(font);
    // Secures the other assumption: laid out in its own small font, the text needs less than ten
    // lines of the component's font, so its real height cannot explain the expected box.
    ASSERT_LT(richTextHeight(bytes, font, 100000), 10 * lineHeight(font));

    Invoice inv(1);
    auto *rich = inv.report.band(Band::Summary)->add<RichText>(QStringLiteral("ppRichTextHinweis"));
    rich->setRichText(bytes);
    rich->setFont(font);
    rich->setWidth(100000);
    rich->setTop(2000);
    rich->setStretch(true);
    // One that does not stretch keeps its designed box.
    auto *fixed = inv.report.band(Band::Summary)->add<RichText>(QStringLiteral("ppRichTextFest"));
    fixed->setRichText(bytes);
    fixed->setFont(font);
    fixed->setLeft(110000);
    fixed->setWidth(60000);
    // The same content in a fixed box of 6000, which must not grow although the neighbour in the
    // same band does.
    fixed->setHeight(6000);
    Band *pageSummary = inv.report.addBand(Band::PageSummary);
    // The page summary directly follows the summary, so its label shows where the grown band ends.
    pageSummary->add<Label>(QStringLiteral("ppLabelSchluss"))->setCaption(QStringLiteral("Ende"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    // The summary follows the header of 15000 and one position of 5000.
    const int summaryTop = inv.report.marginTop() + 15000 + 5000;
    EXPECT_EQ(boxesOf(pages, QStringLiteral("ppRichTextHinweis")),
              (QList<std::pair<int, QRect>>{{1, QRect(inv.report.marginLeft(), summaryTop + 2000, 100000, high)}}));
    EXPECT_EQ(boxesOf(pages, QStringLiteral("ppRichTextFest")),
              (QList<std::pair<int, QRect>>{{1, QRect(inv.report.marginLeft() + 110000, summaryTop, 60000, 6000)}}));
    const QList<std::pair<int, QRect>> after = boxesOf(pages, QStringLiteral("ppLabelSchluss"));
    ASSERT_EQ(after.size(), 1);
    // The band has to end at the bottom of the stretched text: its top of 2000 plus the calculated
    // height.
    EXPECT_EQ(after.first().second.top(), summaryTop + 2000 + high);
}

// The designer draws components without running the report. There is no page and no row, so
// positions stay relative to the band and values come from a function the caller passes in.
TEST(ReportLayout, TheDesignDrawingShowsComponentsAtTheirOwnPlaceWithTheDesignValues)
{
    Invoice inv(1);
    Band *detail = inv.report.band(Band::Detail);
    // The list is taken before the label and the rich text are added, so it holds the three fields
    // of the detail band; the two others are appended by hand.
    QList<Component *> components = detail->componentList();
    auto *label = detail->add<Label>(QStringLiteral("ppLabelEntwurfText"));
    label->setCaption(QStringLiteral("Betrag"));
    label->setLeft(7000);
    label->setTop(3000);
    components << label;
    auto *rich = detail->add<RichText>(QStringLiteral("ppRichTextEntwurf"));
    rich->setRichText(ferolt::richtext::fromPlainText(QStringLiteral("Eins\nZwei\nDrei\nVier\nFünf\nSechs")));
    rich->setStretch(true);
    rich->setLeft(50000);
    rich->setTop(1000);
    rich->setHeight(2000);
    components << rich;
    // The function is asked for the value of a data field. It may return numbers, which then go
    // through the component's display format: 1234.5 is shown as "1.234,50". The label keeps its
    // own caption.
    const QList<DrawCommand> drawn = ReportRun::designDrawing(components, [](const Component &c) -> QVariant {
        if (c.name() == QLatin1String("ppDBTextBetrag"))
            return 1234.5;
        if (c.name() == QLatin1String("ppDBTextPosNr"))
            return 100001;
        return QStringLiteral("Muster");
    });
    // The positions are those of the band, without the page's margins; formats as in the run.
    struct Fall
    {
        const char *component, *text;
        QPoint at;
    };
    for (const Fall &f : {Fall{"ppDBTextPosNr", "100001", {0, 0}}, Fall{"ppDBTextText", "Muster", {30000, 0}},
                          Fall{"ppDBTextBetrag", "1.234,50", {120000, 0}}, Fall{"ppLabelEntwurfText", "Betrag", {7000, 3000}}}) {
        // Text and place are compared as a list with one entry, so a component drawn twice would
        // fail as well.
        QList<std::pair<QString, QPoint>> found;
        for (const DrawCommand &c : drawn)
            if (c.component == QLatin1String(f.component))
                found.append({c.text, c.box.topLeft()});
        EXPECT_EQ(found, (QList<std::pair<QString, QPoint>>{{QString::fromUtf8(f.text), f.at}})) << f.component;
    }
    // Nothing to draw, and a component of no report.
    EXPECT_TRUE(ReportRun::designDrawing({}, {}).isEmpty());
    // This label belongs to no band and no report, so drawing must not depend on either of them.
    Label loose;
    loose.setName(QStringLiteral("ppLabelFrei"));
    loose.setCaption(QStringLiteral("Frei"));
    const QList<DrawCommand> alone = ReportRun::designDrawing({&loose}, {});
    ASSERT_EQ(alone.size(), 1);
    EXPECT_EQ(alone.first().text, QStringLiteral("Frei"));
    // The designer shows a stretching rich text in its designed box.
    QList<QRect> richBoxes;
    for (const DrawCommand &c : drawn)
        if (c.component == QLatin1String("ppRichTextEntwurf"))
            richBoxes << c.box;
    // Six lines would need more than 2000, but the box stays as designed. Otherwise the handles in
    // the designer would not match the drawing. The width was not set and is the default of 25400.
    EXPECT_EQ(richBoxes, QList<QRect>{QRect(50000, 1000, 25400, 2000)});
}

// The room for rows is worked out from the footer only while it is visible. Its 10000 are worth
// exactly two rows of 5000, so the page end moves from row 10 to row 12.
TEST(ReportLayout, AnInvisibleFooterLeavesItsRoomToTheBands)
{
    // Margins 10000, header 15000, room for ten positions of 5000 above a footer of 10000, or
    // twelve without it.
    struct Fall
    {
        bool footer;
        int lastOnFirstPage;
    };
    for (const Fall &f : {Fall{true, 10}, Fall{false, 12}}) {
        SCOPED_TRACE(f.footer);
        Invoice inv(20);
        inv.report.setMarginTop(10000);
        inv.report.setMarginBottom(10000);
        inv.report.setPaperHeight(10000 + 15000 + 10 * 5000 + 10000 + 10000);
        inv.report.band(Band::Footer)->setVisible(f.footer);
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        // The last row that fits and the first that does not are both checked, so a limit wrong by
        // one row is noticed in either direction.
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + f.lastOnFirstPage)), QList<int>{1});
        EXPECT_EQ(pagesWith(pages, QString::number(100000 + f.lastOnFirstPage + 1)), QList<int>{2});
        // With the footer, 20 rows fill two pages and the summary needs a third, so the footer is
        // expected on three pages.
        EXPECT_EQ(pagesWith(pages, QStringLiteral("Fußzeile")), (f.footer ? QList<int>{1, 2, 3} : QList<int>{}));
    }
}

// A page ended by a group must be closed like one that is full: its footer is printed and the end
// handler is called.
TEST(ReportLayout, AGroupThatStartsANewPageEndsThePageBeforeItWithTheFooter)
{
    Invoice grouped(24, 8);
    grouped.addGroupSum();
    grouped.report.groups().first()->setNewPage(true);
    ReportRun runner(grouped.report);
    QList<int> ended;
    runner.setOnEndPage([&](ReportRun &r) {
        // Handlers run in every pass, so only the second is recorded; this report needs no more
        // than two.
        if (r.passNo() == 2)
            ended << r.pageNo();
    });
    const QList<ReportPage> pages = runner.run();
    ASSERT_EQ(pages.size(), 3);
    // The last page is included: it ends with the report and not with a group change, and it needs
    // its footer as well.
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Fußzeile")), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ended, (QList<int>{1, 2, 3}));
}

// Inside a band a child report has no pages, so its title and header stand once above its rows,
// for each position anew. Its calculation has to start at zero for each position.
TEST(ReportLayout, AChildReportStacksTitleHeaderRowsAndSummaryAndCountsOnlyItsMastersRows)
{
    Invoice inv(3);
    PartsSubReport teile(inv, {{100001, "Bein"}, {100001, "Platte"}, {100003, "Schraube"}});
    Report &child = *teile.sub->childReport();
    teile.part->setHeight(3000);
    for (const auto &[type, text] : {std::pair{Band::Title, "Teile"}, std::pair{Band::Header, "Stückliste"}}) {
        Band *b = child.addBand(type);
        b->setHeight(2000);
        auto *l = b->add<Label>(QStringLiteral("ppLabelKind%1").arg(int(type)));
        l->setCaption(QString::fromUtf8(text));
        l->setHeight(1000);
        l->setLeft(60000);
    }
    Band *summary = child.addBand(Band::Summary);
    summary->setHeight(2000);
    auto *count = summary->add<DBCalc>(QStringLiteral("ppDBCalcTeile"));
    // Neither pipeline nor field is set, so the calculation counts the rows of the child report
    // that holds it. The invoice's three rows must not come in.
    count->setCalcType(DBCalc::Count);
    count->setHeight(1000);
    count->setLeft(60000);

    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_EQ(pages.size(), 1);
    // Each position's parts list: title at 5000 under the position, header at 7000, its parts
    // from 9000 in rows of 4000, then its own count.
    QList<std::pair<QString, int>> under; // text and its distance from the position above it
    // Commands come in the order they were drawn, so the position number seen last is the one the
    // child's texts belong to, and distances are taken from it.
    int position = 0;
    for (const DrawCommand &c : pages.first().commands) {
        if (c.kind != DrawCommand::Text)
            continue;
        if (c.component == QLatin1String("ppDBTextPosNr"))
            position = c.box.top();
        else if (c.component.startsWith(QLatin1String("ppLabelKind")) || c.component == QLatin1String("ppDBTextTeil")
                 || c.component == QLatin1String("ppDBCalcTeile"))
            under.append({c.text, c.box.top() - position});
    }
    // For two parts the rows stand at 9000 and 13000 and the count at 17000. Without parts the
    // count of 0 follows the header at once at 9000, which shows that all the child's bands print
    // without rows.
    EXPECT_EQ(under, (QList<std::pair<QString, int>>{{"Teile", 5000}, {"Stückliste", 7000}, {"Bein", 9000}, {"Platte", 13000},
                                                      {"2", 17000},
                                                      {"Teile", 5000}, {"Stückliste", 7000}, {"0", 9000},
                                                      {"Teile", 5000}, {"Stückliste", 7000}, {"Schraube", 9000}, {"1", 13000}}));
}

// The box matters for fills and for alignment, so it should shrink to the text only where a
// component asks for that. With word wrap the set width is needed as the place to wrap at.
TEST(ReportLayout, ATextBoxIsAsWideAsItsComponentUnlessItSizesItselfOnOneLine)
{
    struct Fall
    {
        bool autoSize, wordWrap, ownWidth;
    };
    const QFont font(QStringLiteral("Arial"), 10);
    const QString caption = QStringLiteral("Zwischensumme");
    // The caption is narrower than the component; otherwise the two expected widths could not be
    // told apart.
    ASSERT_LT(textWidth(caption, font), 60000);
    for (const Fall &f : {Fall{false, false, false}, Fall{true, false, true}, Fall{false, true, false}, Fall{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "autoSize " << f.autoSize << " wordWrap " << f.wordWrap);
        Invoice inv(1);
        auto *label = inv.report.band(Band::Summary)->add<Label>(QStringLiteral("ppLabelZwischensumme"));
        label->setCaption(caption);
        label->setFont(font);
        label->setLeft(20000);
        label->setWidth(60000);
        label->setAutoSize(f.autoSize);
        label->setWordWrap(f.wordWrap);
        const QList<std::pair<int, QRect>> boxes = boxesOf(ReportRun(inv.report).run(), QStringLiteral("ppLabelZwischensumme"));
        ASSERT_EQ(boxes.size(), 1);
        // The left edge stays where it was set in all four cases, so a text that sizes itself
        // shrinks from the right.
        EXPECT_EQ(boxes.first().second.left(), inv.report.marginLeft() + 20000);
        EXPECT_EQ(boxes.first().second.width(), f.ownWidth ? textWidth(caption, font) : 60000);
    }
}

// The decision to keep a band on a page is made with its designed height, but its content can be
// higher. What no longer fits moves on as a whole, while the rest of the band stays.
TEST(ReportLayout, APieceAtTheTopOfABandThatGrowsPastThePagesEndGoesOnTheNextPageWhole)
{
    // Room of 50000 under the header; eight positions of 5000 leave 10000. The summary of 8000
    // fits there as designed, but a shape at its top makes it grow: exactly to the page's end,
    // by one micrometre more, or by half its room.
    struct Fall
    {
        int height, page, top;
    };
    // Eight rows end at 25000 + 40000 = 65000 and the page's room ends at 75000. A height of 10000
    // ends exactly there; 10001 is one too many and the shape starts page 2 at 25000.
    for (const Fall &f : {Fall{10000, 1, 65000}, Fall{10001, 2, 25000}, Fall{20000, 2, 25000}}) {
        SCOPED_TRACE(f.height);
        Invoice inv(8);
        inv.report.setMarginTop(10000);
        inv.report.setMarginBottom(10000);
        inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
        // The shape is placed to the right of the sum, so the two do not overlap and each can be
        // judged by itself.
        auto *block = inv.report.band(Band::Summary)->add<Shape>(QStringLiteral("ppShapeBlock"));
        block->setLeft(120000);
        block->setWidth(40000);
        block->setHeight(f.height);
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        EXPECT_EQ(pages.size(), f.page);
        EXPECT_EQ(pagesWith(pages, QStringLiteral("100008")), QList<int>{1});
        // What fits stays on the page; the shape begins the next page under its header.
        EXPECT_EQ(pagesWith(pages, QStringLiteral("Summe 49,00")), QList<int>{1});
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppShapeBlock")),
                  (QList<std::pair<int, QRect>>{{f.page, QRect(inv.report.marginLeft() + 120000, f.top, 40000, f.height)}}));
    }
}

// A title band without height and content must not move the rows, not even by a minimum height:
// the first one still begins directly at the header's end.
TEST(ReportLayout, AnEmptyBandOfNoHeightTakesNoRoom)
{
    Invoice inv(1);
    inv.report.addBand(Band::Title)->setHeight(0);
    const QList<std::pair<int, QRect>> boxes = boxesOf(ReportRun(inv.report).run(), QStringLiteral("ppDBTextPosNr"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.first().second.top(), inv.report.marginTop() + 15000);
}

// In these formats mm is the month and nn the minute, unlike in Qt's own patterns, where the case
// of the letter decides. A format handed to Qt unchanged would print the wrong part.
TEST(ReportLayout, DateFormatsWriteMonthsAsMmAndMinutesAsNn)
{
    Invoice inv(1);
    memtable::MemTable dates(QStringLiteral("Termine"), inv.database);
    dates.addFieldDef(QStringLiteral("DAY"), db::FieldType::Date);
    dates.addFieldDef(QStringLiteral("AT"), db::FieldType::DateTime);
    dates.open();
    dates.append();
    dates.field("DAY") = QDate(2026, 3, 7);
    // Day, month, hour, minute and second all differ, so a mix-up of two parts shows in the text.
    dates.field("AT") = QDateTime(QDate(2026, 3, 7), QTime(14, 5, 9));
    dates.post();
    DataPipeline pipeline(QStringLiteral("ppDBPipelineTermine"), QStringLiteral("Termine"), &dates);
    // A report may hold several pipelines. The fields in the title name this one, while the
    // invoice's own pipeline goes on driving the rows.
    inv.report.addPipeline(&pipeline);
    Band *title = inv.report.addBand(Band::Title);
    struct Fall
    {
        const char *field, *format, *text;
    };
    const Fall faelle[] = {
        {"DAY", "", "07.03.2026"},
        {"DAY", "dd.mm.yyyy", "07.03.2026"},
        {"DAY", "yyyy-mm-dd", "2026-03-07"},
        {"AT", "", "07.03.2026 14:05:09"},
        {"AT", "dd.mm.yy hh:nn", "07.03.26 14:05"},
        {"AT", "nn:ss", "05:09"},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        // The running number gives each field its own name and, times 5000, its own line, so every
        // format can be found again in the output.
        auto *t = title->add<DBText>(QStringLiteral("ppDBTextTermin%1").arg(++n));
        t->setDataPipeline(QStringLiteral("Termine"));
        t->setDataField(QString::fromLatin1(f.field));
        t->setDisplayFormat(QString::fromLatin1(f.format));
        t->setTop(n * 5000);
    }
    title->setHeight((n + 1) * 5000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    // The counter starts again, because the second loop rebuilds the same names in the same order.
    n = 0;
    for (const Fall &f : faelle)
        EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextTermin%1").arg(++n)), QStringList{QString::fromLatin1(f.text)})
            << f.field << " " << f.format;
}

// The background is placed on the sheet and not in the printable area. Both margins are changed
// here, so a page style moved by either of them would be noticed.
TEST(ReportLayout, ThePageStyleLiesAtThePagesCornerWithoutTheMargins)
{
    Invoice inv(300);
    inv.report.setMarginLeft(15000);
    inv.report.setMarginTop(12000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    ASSERT_GT(pages.size(), 1);
    // One label is expected on each page at the same point, so a page without the background fails
    // too.
    QList<std::pair<int, QPoint>> placed, wanted;
    for (const auto &[page, box] : boxesOf(pages, QStringLiteral("ppLabelEntwurf")))
        placed.append({page, box.topLeft()});
    for (const ReportPage &p : pages)
        wanted.append({p.number, QPoint(80000, 140000)});
    EXPECT_EQ(placed, wanted);
}

// The height of a memo that stretches is the larger of its lines and its designed height. The
// second row's distance shows the height, since the memo begins at the band's top and is higher
// than the band's 5000.
TEST(ReportLayout, AStretchingMemoGrowsWithItsLinesButNeverEndsAboveItsDesignedHeight)
{
    const QFont font(QStringLiteral("Arial"), 10);
    // These two checks secure the cases below: ten lines must be more than the designed 20000 and
    // less than 60000 for the installed font.
    ASSERT_LT(10 * lineHeight(font), 60000);
    ASSERT_GT(10 * lineHeight(font), 20000);
    struct Fall
    {
        bool stretch;
        int lines, nextRow; // how far below the first position the second begins
    };
    // One that does not stretch ends where its box does, whatever its lines.
    for (const Fall &f : {Fall{true, 1, 20000}, Fall{true, 10, 10 * lineHeight(font)}, Fall{true, 20, 20 * lineHeight(font)},
                          Fall{false, 1, 20000}, Fall{false, 10, 20000}}) {
        SCOPED_TRACE(testing::Message() << f.lines << " lines, stretch " << f.stretch);
        Invoice inv(2);
        Memo *memo = addNumberedMemo(inv.report.band(Band::Detail), QStringLiteral("ppMemoText"), QStringLiteral("Zeile"), f.lines);
        memo->setFont(font);
        memo->setLeft(60000);
        memo->setWidth(60000);
        memo->setHeight(20000);
        memo->setStretch(f.stretch);
        const QList<std::pair<int, QRect>> rows = boxesOf(ReportRun(inv.report).run(), QStringLiteral("ppDBTextPosNr"));
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[1].second.top() - rows[0].second.top(), f.nextRow);
    }
}

// The page header is repeated on each page, so a section in it would call for new pages again and
// again. The sub-report is left out instead of being printed in place.
TEST(ReportLayout, ASectionSubReportInThePageHeaderIsNoSection)
{
    // Sections print after the band that holds them; a page header holds none.
    Invoice inv(3);
    auto *sub = inv.report.band(Band::Header)->add<SubReport>(QStringLiteral("ppSubReportKopf"));
    sub->setPrintBehavior(SubReport::Section);
    sub->childReport()->addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabelSektion"))->setCaption(QStringLiteral("Sektion"));
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    EXPECT_EQ(pages.size(), 1);
    // The text stands nowhere, neither in the header nor on a page of its own.
    EXPECT_EQ(pagesWith(pages, QStringLiteral("Sektion")), QList<int>{});
}

// The layout passes the picture's bytes on to the draw command without decoding them. The two
// arrays therefore only need to differ; they are not pictures that could be drawn.
TEST(ReportLayout, ImagesDrawTheirOwnPictureOrTheFieldsAndNothingWithoutOne)
{
    Invoice inv(1);
    memtable::MemTable logos(QStringLiteral("Logos"), inv.database);
    logos.addFieldDef(QStringLiteral("BILD"), db::FieldType::Blob);
    logos.open();
    // The lengths are given explicitly, so they have to be changed together with the texts.
    const QByteArray fromField("\x89PNG feld", 9), own("\x89PNG eigen", 10);
    logos.append();
    logos.field("BILD") = fromField;
    logos.post();
    logos.first();
    DataPipeline pipeline(QStringLiteral("ppDBPipelineLogos"), QStringLiteral("Logos"), &logos);
    inv.report.addPipeline(&pipeline);
    Band *title = inv.report.addBand(Band::Title);
    title->setHeight(20000);
    auto *mine = title->add<Image>(QStringLiteral("ppImageEigen"));
    mine->setPicture(own);
    mine->setKeepAspect(true);
    mine->setStretch(true);
    // This image gets no picture and is expected to leave no command at all.
    title->add<Image>(QStringLiteral("ppImageLeer"));
    auto *field = title->add<DBImage>(QStringLiteral("ppDBImageLogo"));
    field->setDataPipeline(QStringLiteral("Logos"));
    field->setDataField(QStringLiteral("BILD"));
    field->setLeft(100000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    QList<std::tuple<QString, QByteArray, bool, bool>> pictures;
    // Pictures are collected with their settings. The other branch makes sure that an image
    // component does not leave a command of another kind, such as an empty text.
    for (const DrawCommand &c : pages.first().commands)
        if (c.kind == DrawCommand::Picture)
            pictures.append({c.component, c.bytes, c.keepAspect, c.stretch});
        else
            EXPECT_FALSE(c.component.contains(QLatin1String("Image"))) << c.component.toStdString();
    // The flags come from each component: the first has both set, the field's image keeps the
    // defaults, which are off.
    EXPECT_EQ(pictures, (QList<std::tuple<QString, QByteArray, bool, bool>>{{"ppImageEigen", own, true, true},
                                                                          {"ppDBImageLogo", fromField, false, false}}));
}

// Header and footer alone give no reason for a page through rows, and the report has no data at
// all. One page is expected nonetheless, with a proper page count.
TEST(ReportLayout, AReportWithNothingButItsPageBandsPrintsOnePage)
{
    Report r;
    Band *header = r.addBand(Band::Header);
    header->add<Label>(QStringLiteral("ppLabelKopf"))->setCaption(QStringLiteral("Kopf"));
    auto *count = header->add<SystemVariable>(QStringLiteral("ppSystemVariableSeite"));
    count->setVariableType(SystemVariable::PageNoOfCount);
    count->setLeft(100000);
    r.addBand(Band::Footer)->add<Label>(QStringLiteral("ppLabelFuss"))->setCaption(QStringLiteral("Fuss"));
    const QList<ReportPage> pages = ReportRun(r).run();
    ASSERT_EQ(pages.size(), 1);
    for (const char *text : {"Kopf", "Seite 1 von 1", "Fuss"})
        EXPECT_TRUE(pages.first().texts().contains(QString::fromUtf8(text))) << text;
}

// The list of calculations belongs to a run, not to the runner. One added between two runs must be
// found, and the old sum must start from zero instead of adding to the first run's 14.50.
TEST(ReportLayout, ARunnerRunAgainAfterTheReportChangedUsesItsNewCalculations)
{
    Invoice inv(4); // amounts 1.75, 3.00, 4.25, 5.50
    ReportRun runner(inv.report);
    EXPECT_EQ(allTextsOf(runner.run(), QStringLiteral("ppDBCalcSumme")), QStringList{"Summe 14,50"});
    addCalc(inv, QStringLiteral("ppDBCalcMax"), DBCalc::Maximum, QStringLiteral("AMOUNT"), 4000);
    const QList<ReportPage> again = runner.run();
    EXPECT_EQ(allTextsOf(again, QStringLiteral("ppDBCalcSumme")), QStringList{"Summe 14,50"});
    EXPECT_EQ(allTextsOf(again, QStringLiteral("ppDBCalcMax")), QStringList{"5,500"});
}

// Formatted numbers may be remembered, as the same amounts come back every 97 rows. Comparing all
// thousand texts in order shows that none is taken from another value or the other format.
TEST(ReportLayout, EveryPositionPrintsItsOwnAmountInEveryFormat)
{
    // Ninety-seven different amounts repeat over a thousand positions, in two formats.
    Invoice inv(1000);
    auto *whole = inv.report.band(Band::Detail)->add<DBText>(QStringLiteral("ppDBTextBetragGanz"));
    whole->setDataPipeline(inv.pipeline.userName());
    whole->setDataField(QStringLiteral("AMOUNT"));
    whole->setDisplayFormat(QStringLiteral("0.000"));
    whole->setLeft(160000);
    whole->setWidth(30000);
    const QList<ReportPage> pages = ReportRun(inv.report).run();
    QStringList twoPlaces, threePlaces;
    for (int i = 1; i <= 1000; ++i) {
        const double amount = (i % 97) * 1.25 + 0.5;
        // The largest amount is 96 x 1.25 + 0.5 = 120.50, so no thousands separator can occur and
        // replacing the decimal point is enough.
        twoPlaces << QString::number(amount, 'f', 2).replace('.', ',');
        threePlaces << QString::number(amount, 'f', 3).replace('.', ',');
    }
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextBetrag")), twoPlaces);
    EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppDBTextBetragGanz")), threePlaces);
}

// No page can hold the shape, so moving it on again and again would never end. It is drawn once at
// the top of a page with its full height, and the layout goes on behind it.
TEST(ReportLayout, APieceTallerThanAPagePrintsFromTheTopOfAFreshPageAsFarAsItGoes)
{
    // Room of 50000 under the header for a shape of 80000: in the only position's band, which
    // begins the first page, or in the summary behind it, which goes on to a fresh page for it.
    struct Fall
    {
        Band::Type holder;
        int page, pages;
    };
    // In the detail band the shape already stands at the top of page 1 and stays. In the summary a
    // row is above it, so it moves to page 2, which gives it the most room there is.
    for (const Fall &f : {Fall{Band::Detail, 1, 2}, Fall{Band::Summary, 2, 3}}) {
        SCOPED_TRACE(int(f.holder));
        Invoice inv(1);
        inv.report.setMarginTop(10000);
        inv.report.setMarginBottom(10000);
        inv.report.setPaperHeight(10000 + 15000 + 50000 + 10000 + 10000);
        auto *giant = inv.report.band(f.holder)->add<Shape>(QStringLiteral("ppShapeRiese"));
        giant->setLeft(100000);
        giant->setWidth(40000);
        giant->setHeight(80000);
        const QList<ReportPage> pages = ReportRun(inv.report).run();
        // The box keeps its 80000 and runs past the footer's place; it is not cut into pieces as
        // texts are.
        EXPECT_EQ(boxesOf(pages, QStringLiteral("ppShapeRiese")),
                  (QList<std::pair<int, QRect>>{{f.page, QRect(inv.report.marginLeft() + 100000, 25000, 40000, 80000)}}));
        EXPECT_EQ(pagesWith(pages, QStringLiteral("100001")), QList<int>{1});
        // The band's last 30000 take the top of the page after the shape's.
        EXPECT_EQ(pages.size(), f.pages);
        if (f.holder == Band::Detail) {
            QList<std::pair<int, int>> summe;
            for (const auto &[page, box] : boxesOf(pages, QStringLiteral("ppDBCalcSumme")))
                summe.append({page, box.top()});
            // 50000 of the 80000 are used up on the first page. The remaining 30000 count on the
            // second, so the summary begins at 25000 + 30000 = 55000.
            EXPECT_EQ(summe, (QList<std::pair<int, int>>{{2, 25000 + 30000}}));
        }
    }
}

// Setting font and pen costs time, so the drawing leaves it out between equal texts. The test
// draws the page once as a whole and once command by command and compares the pixels.
TEST(ReportLayout, APageDrawnAtOnceLooksAsEachOfItsCommandsDrawnOnItsOwn)
{
    // Font and pen pass from one text to the next only where they are the same: texts in two
    // fonts and colours, with lines and shapes of other pens between them.
    auto text = [](int x, int y, const QFont &font, const QColor &color, const char *t) {
        DrawCommand c;
        c.kind = DrawCommand::Text;
        c.box = QRect(x, y, 80000, 6000);
        c.font = font;
        c.color = color;
        c.text = QString::fromLatin1(t);
        return c;
    };
    QFont bold(QStringLiteral("Arial"), 14);
    bold.setBold(true);
    const QFont plain(QStringLiteral("Times New Roman"), 10);
    ReportPage page;
    page.width = 100000;
    page.height = 80000;
    page.commands << text(2000, 2000, plain, Qt::black, "Erste Zeile") << text(2000, 9000, plain, Qt::black, "Zweite Zeile")
                  << text(2000, 16000, bold, Qt::red, "Rot und fett");
    DrawCommand line;
    line.kind = DrawCommand::Line;
    line.box = QRect(2000, 24000, 60000, 0);
    line.color = Qt::blue;
    line.penWidth = 800;
    // The text after the line has the same font and colour as the text before it. The line has
    // used another pen in between, so the colour has to be set again.
    page.commands << line << text(2000, 26000, bold, Qt::red, "Wieder rot nach der Linie");
    DrawCommand shape;
    shape.kind = DrawCommand::Shape;
    shape.box = QRect(2000, 34000, 30000, 8000);
    shape.color = Qt::darkGreen;
    shape.penWidth = 500;
    shape.fill = Qt::yellow;
    page.commands << shape << text(4000, 35000, bold, Qt::red, "Im Rahmen") << text(2000, 46000, plain, Qt::black, "Schwarz")
                  << text(2000, 53000, plain, Qt::darkMagenta, "Andere Farbe");
    // The underlined font differs from the plain one in nothing but the underline, and a plain
    // text in the same colour follows. A comparison of family and size alone would let the
    // underline pass on.
    QFont unterstrichen = plain;
    unterstrichen.setUnderline(true);
    page.commands << text(2000, 60000, unterstrichen, Qt::darkMagenta, "Unterstrichen") << text(2000, 67000, plain, Qt::darkMagenta, "Ohne");

    const QImage atOnce = renderImage(page, 150);
    // The reference image needs the same size, format and resolution. The resolution decides how
    // large a font given in points is drawn.
    QImage oneByOne(atOnce.size(), atOnce.format());
    oneByOne.setDotsPerMeterX(atOnce.dotsPerMeterX());
    oneByOne.setDotsPerMeterY(atOnce.dotsPerMeterY());
    oneByOne.fill(Qt::white);
    QPainter p(&oneByOne);
    const double s = 150 / 25400.0;
    for (const DrawCommand &c : std::as_const(page.commands)) {
        // Lines and shapes go through renderPage() on a page of their own, where nothing can be
        // left over from a command before. The texts are drawn by hand below, without the code
        // under test.
        if (c.kind != DrawCommand::Text) {
            ReportPage single = page;
            single.commands = {c};
            renderPage(p, single);
            continue;
        }
        // Each text in its own font and colour, as a page of that text alone draws it.
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(substitutedFont(c.font));
        p.setPen(c.color);
        // The box is converted into dots as fractions, without rounding. A text may run out of its
        // box, so clipping is off.
        p.drawText(QRectF(c.box.left() * s, c.box.top() * s, c.box.width() * s, c.box.height() * s),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, c.text);
        p.restore();
    }
    p.end();
    EXPECT_TRUE(atOnce == oneByOne);
    // And something of every colour is there.
    QSet<QRgb> colours;
    for (int y = 0; y < atOnce.height(); ++y)
        for (int x = 0; x < atOnce.width(); ++x)
            colours.insert(atOnce.pixel(x, y));
    for (const QColor c : {QColor(Qt::black), QColor(Qt::red), QColor(Qt::blue), QColor(Qt::darkGreen), QColor(Qt::darkMagenta)})
        EXPECT_TRUE(colours.contains(c.rgb())) << c.name().toStdString();
}

namespace {

// A device that counts the rectangles filled without a pen (the fills of texts) and draws nothing.
class FillCounter : public QPaintDevice
{
public:
    // Counting at the paint engine sees what the painter was really told to draw. In an image, a
    // white fill on white paper could not be seen.
    int fills() const { return m_engine.fills; }
    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    // The numbers are the page of the test below at 1200 dots per inch: 100000 / 25400 x 1200 =
    // 4724 and 40000 / 25400 x 1200 = 1890.
    int metric(PaintDeviceMetric m) const override { return testDeviceMetric(m, 4724, 1890, 1200); }

private:
    struct Engine : QPaintEngine
    {
        // The engine claims every feature, so QPainter passes the calls on as they are instead of
        // replacing them by others it works out itself.
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // The engine is told of a change of state before the next drawing call. The pen is kept,
        // because the drawing calls do not carry it.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen)
                pen = state.pen();
        }
        // Rectangles given in whole numbers arrive here as well, since the base class converts
        // them. A rectangle with a pen is a frame or shape and is not counted.
        void drawRects(const QRectF *, int count) override
        {
            if (pen.style() == Qt::NoPen)
                fills += count;
        }
        void drawPath(const QPainterPath &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawLines(const QLineF *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        Type type() const override { return User; }
        QPen pen;
        int fills = 0;
    };
    // paintEngine() is const but has to return an engine that can be changed, hence mutable.
    mutable Engine m_engine;
};

// Builds a text whose box is exactly one line high, so boxes one line apart touch without
// overlapping. An invalid colour, the default, means no fill.
DrawCommand textAt(int x, int y, int w, const QString &t, int alignment = Component::AlignLeft, QColor fill = QColor())
{
    DrawCommand c;
    c.kind = DrawCommand::Text;
    c.font = QFont(QStringLiteral("Arial"), 10);
    c.box = QRect(x, y, w, lineHeight(c.font));
    c.text = t;
    c.alignment = alignment;
    c.fill = fill;
    return c;
}

} // namespace

// Filling in the paper's colour is useless on empty paper but covers what was drawn before. The
// drawing may leave such a fill out only if it can show that nothing lies beneath; where it does
// not know the extent of something, it has to fill.
TEST(ReportLayout, AFillInThePapersColourIsLeftOutOnlyWhereNothingDrawnBeforeLiesBeneath)
{
    const int lh = lineHeight(QFont(QStringLiteral("Arial"), 10));
    const QColor white(Qt::white);
    DrawCommand picture;
    picture.kind = DrawCommand::Picture;
    picture.box = QRect(5000, 5000, 20000, 10000);
    picture.stretch = true;
    {
        // A real picture this time, since the pages are also drawn pixel by pixel below.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer b(&picture.bytes);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "PNG");
    }
    auto line = [](int x1, int y1, int x2, int y2, int pen) {
        DrawCommand c;
        c.kind = DrawCommand::Line;
        // The box is built from two corner points, so a horizontal or vertical line can be given
        // by its ends.
        c.box = QRect(QPoint(x1, y1), QPoint(x2, y2));
        c.penWidth = pen;
        return c;
    };
    DrawCommand frame;
    frame.kind = DrawCommand::Shape;
    frame.box = QRect(5000, 5000, 30000, 12000);
    frame.penWidth = 300;
    DrawCommand triangle;
    triangle.kind = DrawCommand::Polygon;
    // The tip lies at x = 40000. Half the pen would reach only to 40300, but the corner is so
    // sharp that the pen's mitre goes further, and a box that begins at 40500 counts as touched.
    triangle.points = QPolygon({QPoint(5000, 20000), QPoint(40000, 21000), QPoint(5000, 22000)});
    triangle.box = triangle.points.boundingRect();
    triangle.penWidth = 600;
    DrawCommand thickFrame = frame;
    // The frame's right edge lies at 35000 and half the pen of 2000 reaches to 36000, so a box
    // that begins at 35600 is touched by it.
    thickFrame.penWidth = 2000;
    auto rich = [](bool stretch) {
        DrawCommand c;
        c.kind = DrawCommand::RichText;
        c.font = QFont(QStringLiteral("Arial"), 10);
        c.box = QRect(5000, 5000, 30000, 8000);
        c.bytes = ferolt::richtext::fromPlainText(QStringLiteral("Ein Text mit Format"));
        // A rich text that does not stretch stays in its box, so its extent is known. A stretching
        // one can be longer than its box, and any fill after it has to be drawn, however far away.
        c.stretch = stretch;
        return c;
    };
    QFont underlined(QStringLiteral("Arial"), 10);
    underlined.setUnderline(true);
    DrawCommand underlinedText = textAt(5000, 5000, 20000, QStringLiteral("Unterstrichen"));
    underlinedText.font = underlined;

    struct Case
    {
        const char *name;
        QList<DrawCommand> commands;
        // Tells whether the fill of the last command must be drawn. Every case ends with a text
        // that has a fill, and the commands before it are what may lie beneath.
        bool lastFillDrawn;
    };
    const Case cases[] = {
        {"nothing drawn before", {textAt(5000, 5000, 30000, QStringLiteral("Menge"), 0, white)}, false},
        {"a row of numbers side by side",
         {textAt(5000, 5000, 20000, QStringLiteral("1.251,25"), Component::AlignRight, white),
          textAt(26000, 5000, 20000, QStringLiteral("2,50"), Component::AlignRight, white)},
         false},
        {"the row below, clear of the descenders",
         {textAt(5000, 5000, 30000, QStringLiteral("Ägypten gjpqy"), 0, white), textAt(5000, 5000 + lh, 30000, QStringLiteral("Zweite"), 0, white)},
         false},
        {"a row reaching up into the descenders",
         {textAt(5000, 5000, 30000, QStringLiteral("Ägypten gjpqy"), 0, white),
          textAt(5000, 5000 + lh * 85 / 100, 30000, QStringLiteral("Zweite"), 0, white)},
         true},
        {"a long text running into the next box",
         {textAt(5000, 5000, 10000, QStringLiteral("Eine lange Bezeichnung")), textAt(16000, 5000, 20000, QStringLiteral("Preis"), Component::AlignRight, white)},
         true},
        {"a right-aligned text running left into a box drawn later",
         {textAt(40000, 5000, 5000, QStringLiteral("1.234.567,89 EUR"), Component::AlignRight),
          textAt(5000, 5000, 20000, QStringLiteral("Links"), 0, white)},
         true},
        {"centred trailing spaces that may shift the text",
         {textAt(5000, 5000, 10000, QStringLiteral("Mitte mit Leerzeichen      "), Component::AlignCenter),
          textAt(16000, 5000, 20000, QStringLiteral("Rechts"), 0, white)},
         true},
        {"right-aligned trailing spaces that may shift the text",
         {textAt(5000, 5000, 30000, QStringLiteral("Rechts mit Leerzeichen           "), Component::AlignRight),
          textAt(35500, 5000, 20000, QStringLiteral("Daneben"), 0, white)},
         true},
        {"another colour's fill beneath, away from its text",
         {textAt(5000, 5000, 60000, QStringLiteral("Gelb"), 0, Qt::yellow), textAt(40000, 5000, 20000, QStringLiteral("Weiss"), 0, white)},
         true},
        {"a rich text beneath", {rich(false), textAt(10000, 6000, 20000, QStringLiteral("Darauf"), 0, white)}, true},
        {"a rich text beside", {rich(false), textAt(40000, 6000, 20000, QStringLiteral("Daneben"), 0, white)}, false},
        {"a stretching rich text: bounds unknown", {rich(true), textAt(50000, 30000, 20000, QStringLiteral("Fern"), 0, white)}, true},
        {"the outer half of a thick frame's pen", {thickFrame, textAt(35600, 8000, 20000, QStringLiteral("Am Rand"), 0, white)}, true},
        {"a picture beneath", {picture, textAt(10000, 8000, 20000, QStringLiteral("Logo"), 0, white)}, true},
        {"a picture beside", {picture, textAt(30000, 8000, 20000, QStringLiteral("Daneben"), 0, white)}, false},
        {"a line through the box", {line(5000, 9000, 60000, 9000, 500), textAt(10000, 8000, 20000, QStringLiteral("Linie"), 0, white)}, true},
        {"a line under the box by more than its pen",
         {line(5000, 9000 + lh + 600, 60000, 9000 + lh + 600, 500), textAt(10000, 9000, 20000, QStringLiteral("Linie"), 0, white)},
         false},
        {"a frame around the box", {frame, textAt(10000, 8000, 20000, QStringLiteral("Im Rahmen"), 0, white)}, true},
        {"the sharp corner of a polygon", {triangle, textAt(40500, 19500, 20000, QStringLiteral("Spitze"), 0, white)}, true},
        {"an underlined text: bounds unknown", {underlinedText, textAt(50000, 30000, 20000, QStringLiteral("Fern"), 0, white)}, true},
        {"a character outside the plain scripts: bounds unknown",
         {textAt(5000, 5000, 20000, QString::fromUtf8("\u05E9\u05DC\u05D5\u05DD")), textAt(50000, 30000, 20000, QStringLiteral("Fern"), 0, white)},
         true},
        {"a fill of another colour", {textAt(5000, 5000, 20000, QStringLiteral("Gelb"), 0, Qt::yellow)}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ReportPage page;
        page.width = 100000;
        page.height = 40000;
        page.commands = c.commands;
        // Counts the fills of all commands but the last, as the number to expect when nothing may
        // be left out.
        int fillsBefore = 0;
        for (qsizetype i = 0; i + 1 < page.commands.size(); ++i)
            fillsBefore += page.commands[i].kind == DrawCommand::Text && page.commands[i].fill.isValid() ? 1 : 0;
        auto fills = [](const ReportPage &pg, const QColor &background) {
            FillCounter counter;
            QPainter p(&counter);
            renderPage(p, pg, background);
            p.end();
            return counter.fills();
        };
        // The same page without its last command. The difference between the two counts is what
        // the last fill adds, whatever was decided about the earlier ones.
        ReportPage head = page;
        head.commands.removeLast();
        EXPECT_EQ(fills(page, Qt::white) - fills(head, Qt::white), c.lastFillDrawn ? 1 : 0);
        // Where nothing is known of the background, every fill is drawn.
        EXPECT_EQ(fills(page, QColor()), fillsBefore + 1);
        // And pixel for pixel the page looks as with every fill drawn.
        for (const double dpi : {96.0, 150.0, 600.0}) {
            // A glyph's first drawing at the layout's own resolution may be antialiased a little
            // differently from later ones: both sides are drawn after one drawing of the page.
            renderImage(page, dpi);
            const QImage left = renderImage(page, dpi);
            QImage all(left.size(), left.format());
            all.setDotsPerMeterX(left.dotsPerMeterX());
            all.setDotsPerMeterY(left.dotsPerMeterY());
            all.fill(Qt::white);
            QPainter p(&all);
            // Without a background colour all fills are drawn, which makes this image the
            // reference for the one with fills left out.
            renderPage(p, page);
            p.end();
            EXPECT_TRUE(left == all) << dpi;
        }
    }
}

// A text of a fixed box that would run on into the ink of the text beside it ends before it,
// in the PDF's words as on the page; ink far enough away (an amount at the far end of its box)
// leaves the text whole, and a right-aligned amount keeps its last digits.
TEST(ReportLayout, AFixedTextEndsBeforeTheInkOfItsNeighbour)
{
    struct Fall
    {
        const char *text;
        Component::Alignment ausrichtung;
        const char *nachbar;
        Component::Alignment nachbarAusrichtung;
        // What must be left of the text. The cut falls between words here, and it is made in the
        // layout already, so the page's commands show it as well as the PDF.
        const char *gedruckt;
    };
    // The name's box ends at 35000 and the neighbour's begins at 36000. The date begins right
    // there, so the last word has to go. The amount stands at the far end of its box near 76000,
    // and an empty neighbour has no ink, so the name stays whole.
    const Fall faelle[] = {
        {"Alpenblick Hotel GmbH", Component::AlignLeft, "29.11.2026", Component::AlignLeft, "Alpenblick Hotel"},
        {"Alpenblick Hotel GmbH", Component::AlignLeft, "4,90", Component::AlignRight, "Alpenblick Hotel GmbH"},
        {"Alpenblick Hotel GmbH", Component::AlignLeft, "", Component::AlignLeft, "Alpenblick Hotel GmbH"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.nachbar);
        Report r;
        Band *b = r.addBand(Band::Title);
        b->setHeight(10000);
        auto *name = b->add<Label>(QStringLiteral("ppLabelName"));
        name->setCaption(QString::fromUtf8(f.text));
        name->setFont(QFont(QStringLiteral("Arial"), 10));
        name->setLeft(10000);
        name->setWidth(25000);
        name->setHeight(5000);
        name->setAlignment(f.ausrichtung);
        auto *neben = b->add<Label>(QStringLiteral("ppLabelNeben"));
        neben->setCaption(QString::fromUtf8(f.nachbar));
        neben->setFont(QFont(QStringLiteral("Arial"), 10));
        neben->setLeft(36000);
        neben->setWidth(40000);
        neben->setHeight(5000);
        neben->setAlignment(f.nachbarAusrichtung);
        const QList<ReportPage> pages = ReportRun(r).run();
        // The pieces of the text are joined and trimmed, so a space left at the cut makes no
        // difference.
        EXPECT_EQ(allTextsOf(pages, QStringLiteral("ppLabelName")).join(QString()).trimmed(), QString::fromUtf8(f.gedruckt));
        if (!havePoppler() || !*f.nachbar)
            continue;
        testsupport::TempFolder folder;
        const QString pdf = folder.file(QStringLiteral("n.pdf"));
        writePdf(pages, pdf, {});
        // The start values lose against any real word: the name's end is looked for as a maximum,
        // the neighbour's beginning as a minimum.
        double nameEnde = 0, nebenAnfang = 1e9;
        for (const testsupport::PdfWort &w : testsupport::pdfWoerter(pdf)) {
            // A word from the PDF belongs to the name if the name contains it; every other word is
            // the neighbour's.
            if (QString::fromUtf8(f.text).contains(w.text))
                nameEnde = std::max(nameEnde, w.x1);
            else
                nebenAnfang = std::min(nebenAnfang, w.x0);
        }
        EXPECT_LT(nameEnde, nebenAnfang);
    }
}

// A right-aligned amount too wide for its box ends at its box and keeps its last digits before
// a text on its left.
TEST(ReportLayout, ARightAlignedAmountKeepsItsEndBesideALeftText)
{
    // The amount's box runs from 20000 to 30000 and is too narrow for the text. Being
    // right-aligned, the text would run out to the left, where the word ends at 19000.
    Report r;
    Band *b = r.addBand(Band::Title);
    b->setHeight(10000);
    auto *text = b->add<Label>(QStringLiteral("ppLabelText"));
    text->setCaption(QStringLiteral("Summe"));
    text->setLeft(0);
    text->setWidth(19000);
    text->setHeight(5000);
    text->setAlignment(Component::AlignRight);
    auto *betrag = b->add<Label>(QStringLiteral("ppLabelBetrag"));
    betrag->setCaption(QStringLiteral("123.456.789,00"));
    betrag->setLeft(20000);
    betrag->setWidth(10000);
    betrag->setHeight(5000);
    betrag->setAlignment(Component::AlignRight);
    const QString gedruckt = allTextsOf(ReportRun(r).run(), QStringLiteral("ppLabelBetrag")).join(QString());
    // What is printed has to be the end of the amount, so characters are dropped at its beginning.
    // The next check rules out an empty text, which would pass this one.
    EXPECT_TRUE(QStringLiteral("123.456.789,00").endsWith(gedruckt)) << gedruckt.toStdString();
    EXPECT_TRUE(gedruckt.endsWith(QStringLiteral(",00")));
    // The whole amount has 14 characters, so at least one must have been left out.
    EXPECT_LT(gedruckt.size(), 14);
}

// The first pass, which only counts the pages, finds the pages the printing pass fills: the run
// passes twice, the second pass knows the final count, and every page prints it.
TEST(ReportLayout, TheCountingPassFindsThePagesThePrintingPassFills)
{
    // The name serves as component name and as the text of the lines. The memo is returned for
    // further settings, so a case can hide it, move it or take its stretching away.
    auto memoIn = [](ComponentContainer *band, const char *name, int lines) {
        Memo *memo = addNumberedMemo(band, QString::fromLatin1(name), QString::fromLatin1(name), lines);
        memo->setLeft(60000);
        memo->setWidth(50000);
        return memo;
    };
    struct Fall
    {
        const char *what;
        // Changes the invoice before the run. Each case adds something whose height is known only
        // when a row's content is measured, which is where a simplified counting could go wrong.
        std::function<void(Invoice &)> setUp;
    };
    const Fall faelle[] = {
        {"a stretching memo in every row", [&](Invoice &inv) { memoIn(inv.report.band(Band::Detail), "Zeile", 3); }},
        {"a hidden stretching memo takes no room",
         [&](Invoice &inv) {
             memoIn(inv.report.band(Band::Detail), "Zeile", 3)->setVisible(false);
             // Printed, these 200 lines would take several pages, so counting a hidden memo would
             // show at once in the page count.
             memoIn(inv.report.band(Band::Summary), "Ende", 200)->setVisible(false);
         }},
        {"a field text wrapping in a box that sizes itself",
         [](Invoice &inv) {
             auto *t = inv.report.band(Band::Detail)->add<DBText>(QStringLiteral("ppDBTextSchmal"));
             t->setDataPipeline(inv.pipeline.userName());
             t->setDataField(QStringLiteral("TEXT"));
             t->setLeft(170000);
             // The column is only 6 mm wide, so the text has to wrap and the number of lines
             // depends on the value in the row.
             t->setWidth(6000);
             t->setWordWrap(true);
             t->setAutoSize(true);
         }},
        {"a stretching region around a memo",
         [&](Invoice &inv) {
             auto *region = inv.report.band(Band::Detail)->add<Region>(QStringLiteral("ppRegionRahmen"));
             region->setTop(1000);
             region->setWidth(120000);
             region->setHeight(3000);
             region->setStretch(true);
             region->setPenWidth(300);
             // The memo lies inside the region, and the region inside the band, so its height has
             // to pass through two containers.
             memoIn(region, "Zeile", 4)->setLeft(1000);
         }},
        {"a stretching rich text in the summary",
         [](Invoice &inv) {
             QTextDocument doc;
             QTextCursor at(&doc);
             for (int i = 1; i <= 120; ++i) {
                 if (i > 1)
                     at.insertBlock();
                 at.insertText(QStringLiteral("Hinweis %1").arg(i));
             }
             auto *rich = inv.report.band(Band::Summary)->add<RichText>(QStringLiteral("ppRichTextHinweis"));
             rich->setRichText(ferolt::richtext::toBytes(doc));
             rich->setTop(9000);
             rich->setWidth(100000);
             rich->setStretch(true);
         }},
        {"a memo cut over pages in the summary", [&](Invoice &inv) { memoIn(inv.report.band(Band::Summary), "Ende", 200)->setTop(9000); }},
        {"a memo that does not stretch keeps its box", [&](Invoice &inv) { memoIn(inv.report.band(Band::Detail), "Zeile", 30)->setStretch(false); }},
        {"a band event gives a label its height row by row",
         [](Invoice &inv) {
             auto *label = inv.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelHoch"));
             label->setCaption(QStringLiteral("hoch"));
             label->setLeft(170000);
             label->setWidth(10000);
             // The function in the report's code is found by the band's name followed by
             // BeforePrint, so the band has to be called Detail.
             inv.report.band(Band::Detail)->setName(QStringLiteral("Detail"));
             // Position 100001 leaves a remainder of 1 and gets 6000, the next two get 12000 and
             // 18000, and 100004 gets 0. The counting pass therefore has to run the event too, or
             // its rows would all be equally high.
             inv.report.setCode(QStringLiteral("function DetailBeforePrint() {\n"
                                               "  ppLabelHoch.Height = (Vorgangspositionen.POSNO % 4) * 6000;\n"
                                               "}\n"));
         }},
    };
    testsupport::TempFolder folder;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.what);
        Invoice inv(90);
        f.setUp(inv);
        ReportRun runner(inv.report);
        int counted = -1; // as the second pass knows it
        runner.setOnStartPage([&](ReportRun &r) {
            // In the second pass pageCount() is what the first one found, before any page of the
            // second is finished.
            if (r.passNo() == 2 && r.pageNo() == 1)
                counted = r.pageCount();
        });
        const QList<ReportPage> pages = runner.run();
        const int n = int(pages.size());
        EXPECT_GT(n, 1);
        // Two passes mean that no further one was needed. A wrong first count would be corrected
        // by a third pass and could otherwise stay unnoticed.
        EXPECT_EQ(runner.passNo(), 2);
        EXPECT_EQ(counted, n);
        for (const ReportPage &p : pages)
            EXPECT_TRUE(p.texts().contains(QStringLiteral("Seite %1 von %2").arg(p.number).arg(n))) << p.number;
        // Exactly one page for each position, so no row is lost or printed again where a page
        // ends.
        for (int i = 1; i <= 90; ++i)
            ASSERT_EQ(pagesWith(pages, QString::number(100000 + i)).size(), 1) << i;
        if (!havePoppler())
            continue;
        const QString pdf = folder.file(QStringLiteral("Rechnung.pdf"));
        writePdf(pages, pdf, {QStringLiteral("Rechnung"), QStringLiteral("Ferolt")});
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // Each page names the total once, so the PDF has to hold it as often as it has pages.
        EXPECT_EQ(text.count(QStringLiteral(" von %1").arg(n)), n);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1 von %1").arg(n)));
    }
}

namespace {

// A list's items as they stand in a rich text: the numbered ones' numbers, the others' texts.
QStringList listenZeilen(const QByteArray &bytes)
{
    // itemText() returns the number as the document counts it, such as "2.", so the result shows
    // how a reader would see the list. Paragraphs outside a list come without anything in front.
    QTextDocument d;
    ferolt::richtext::fromBytes(bytes, d);
    QStringList z;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        z << ((b.textList() ? b.textList()->itemText(b) + QLatin1Char(' ') : QString()) + b.text());
    return z;
}

QTextBlockFormat ersterAbsatz(const QByteArray &bytes)
{
    // Gives the format of the first paragraph, in which indent() is the step of indentation and
    // textIndent() the extra shift of the first line.
    QTextDocument d;
    ferolt::richtext::fromBytes(bytes, d);
    return d.begin().blockFormat();
}

} // namespace

// A numbered list divided at a page's end: the part above ends with its last whole item (no
// empty one), the rest counts on with the numbers hanging where the list's hung, and an item
// divided in its middle goes on under its text without a number.
TEST(ReportLayout, AListDividedAtAPageEndCountsOnInTheRest)
{
    const QFont schrift(QStringLiteral("Carlito"), 11);
    const int breite = 100000;
    // Writes an introduction and below it a numbered list. createList() makes the current
    // paragraph the first item, and each block inserted after it joins the same list.
    const auto liste = [](const QStringList &punkte, QTextDocument &d) {
        QTextCursor c(&d);
        c.insertText(QStringLiteral("Einleitung"));
        c.insertBlock();
        QTextListFormat f;
        f.setStyle(QTextListFormat::ListDecimal);
        // Two steps instead of one, so that a rest given the usual indent of a new list would be
        // noticed.
        f.setIndent(2);
        c.createList(f);
        for (int i = 0; i < punkte.size(); ++i) {
            if (i > 0)
                c.insertBlock();
            c.insertText(punkte[i]);
        }
    };
    // Repeated twelve times, the text runs over several lines at a width of 100 mm, so the second
    // item can be divided in its middle.
    const QString lang = QStringLiteral("Zweiter Punkt, ") + QStringLiteral("der über mehrere Zeilen läuft ").repeated(12);
    struct Fall
    {
        const char *name;
        QStringList punkte;
        QStringList oben; // the items that fit: the room is their height
        QStringList oben_erwartet, rest_erwartet;
        bool restNummeriert;
    };
    const Fall faelle[] = {
        {"cut between items", {QStringLiteral("Erster"), QStringLiteral("Zweiter"), QStringLiteral("Dritter")}, {QStringLiteral("Erster")},
         {QStringLiteral("Einleitung"), QStringLiteral("1. Erster")}, {QStringLiteral("2. Zweiter"), QStringLiteral("3. Dritter")}, true},
        {"cut in an item", {QStringLiteral("Erster"), lang, QStringLiteral("Dritter")}, {QStringLiteral("Erster"), QStringLiteral("Zweiter")},
         {}, {}, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QTextDocument d, passt;
        liste(f.punkte, d);
        liste(f.oben, passt);
        const QByteArray bytes = ferolt::richtext::toBytes(d);
        // The room is the height of a shorter document that should just fit, plus half a
        // millimetre, which is less than a further line.
        const int raum = stretchedRichTextHeight(ferolt::richtext::toBytes(passt), schrift, breite) + 500;
        const auto teile = splitRichText(bytes, schrift, breite, raum);
        // The result is empty when the text cannot be divided, so it is checked before both parts
        // are read.
        ASSERT_TRUE(teile);
        const QStringList oben = listenZeilen(teile->first), rest = listenZeilen(teile->second);
        if (!f.oben_erwartet.isEmpty()) {
            EXPECT_EQ(oben, f.oben_erwartet);
            EXPECT_EQ(rest, f.rest_erwartet);
        } else {
            // The divided item: its start above with its number, its rest below without one.
            ASSERT_GE(oben.size(), 3);
            EXPECT_TRUE(oben.last().startsWith(QStringLiteral("2. Zweiter Punkt"))) << oben.last().toStdString();
            ASSERT_EQ(rest.size(), 2);
            // Where the line ends depends on the font's widths, so the rest may begin with any of
            // the repeated words. What counts is that no number stands in front.
            EXPECT_TRUE(rest[0].startsWith(QStringLiteral("der ")) || rest[0].startsWith(QStringLiteral("läuft"))
                        || rest[0].startsWith(QStringLiteral("über")) || rest[0].startsWith(QStringLiteral("mehrere"))
                        || rest[0].startsWith(QStringLiteral("Zeilen")))
                << rest[0].toStdString();
            // The item after the divided one is the third of the list, so the rest may not begin
            // again with 1 or count the divided item twice.
            EXPECT_EQ(rest[1], QStringLiteral("3. Dritter"));
        }
        // The rest's first paragraph stands where the list's texts stand: at the list's indent,
        // its number hanging before it; a divided item's rest has no first-line indent.
        const QTextBlockFormat erster = ersterAbsatz(teile->second);
        // The indent of 2 comes from the list format given above and has to survive in both cases,
        // so that the texts stay in one line down the two pages.
        EXPECT_EQ(erster.indent(), 2);
        if (f.restNummeriert)
            EXPECT_LT(erster.textIndent(), 0);
        else
            EXPECT_EQ(erster.textIndent(), 0);
    }
}
