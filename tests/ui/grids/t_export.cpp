/*
 * Runs the grid's CSV, XML, spreadsheet and PDF exports against real files and compares the
 * written bytes, the messages shown and the folder that would be opened. The database-bound tests
 * share one small table per suite, but build their own cursor, model, grid and view. Other tests
 * use an in-memory model, or a table of 10000 rows that the grid loads in part. An export asks
 * questions as it runs, so a ScriptedResponder has to be in scope before the call. Replaced hooks
 * (lookup reader, folder opener, spreadsheet opener) and the PATH variable outlive a test, so they
 * are put back afterwards.
 */
#include "ui/grids/GridExportCSV.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridPrint.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/GridExportFrame.h"
#include "ui/grids/GridExportValues.h"
#include "ui/grids/GridExportXML.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ItemsDatabase.h"
#include "LockHolder.h"
#include "Printers.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QDir>
#include <QDomDocument>
#include <QTemporaryDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace grid;
using ferolt::ui::ButtonNo;
using ferolt::ui::ButtonOk;
using ferolt::ui::ButtonYes;
using ferolt::ui::ScriptedResponder;

namespace {

// Kept apart from the file name so that tests can check either the full question through frageZu
// or just its ending.
const QString Frage = QStringLiteral("Möchten Sie den Speicherort der erstellten Datei öffnen?");
// The question after an export names the written file.
QString frageZu(const QString &datei)
{
    return QStringLiteral("Die Datei \"%1\" wurde erstellt.\n\n").arg(QDir::toNativeSeparators(datei)) + Frage;
}
// Opening shared by the failure messages. What follows depends on the cause: a column with invalid
// content, a file that is already open, or a reason in parentheses.
const QString Allgemein = QStringLiteral("Beim Erstellen der Export-Datei ist ein Fehler aufgetreten!");

// Rows with a quote, the other separator, two-line memos (CR LF and LF), lookup IDs, codes,
// "ab" prices, a null row and a hidden column.
const char *const ExportScript =
    "CREATE TABLE GRID_EXPORT (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), GRP VARCHAR(10),\n"
    "  NOTE BLOB SUB_TYPE TEXT, PRICELISTID INTEGER, PAYMENT_STATE SMALLINT, DEFAULTSALEPRICE DOUBLE PRECISION,\n"
    "  AMOUNT DOUBLE PRECISION, CREATED TIMESTAMP, SECRET VARCHAR(20), PICTURE BLOB SUB_TYPE 0, DOC BLOB SUB_TYPE 0);\n"
    "INSERT INTO GRID_EXPORT VALUES (1, 'Schraube \"M4\"', 'A', 'Zeile 1' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Zeile 2',\n"
    "  7, 30, -12.5, 3.14159, '2024-01-02 00:00:00', 'geheim', x'89504E47', NULL);\n"
    "INSERT INTO GRID_EXPORT VALUES (2, 'Mutter|Stahl', 'A', 'eins' || ASCII_CHAR(10) || 'zwei', 0, 25, 5, 1234.5,\n"
    "  '2024-01-03 10:30:00', 'geheim', x'FFD8FF', NULL);\n"
    "INSERT INTO GRID_EXPORT VALUES (3, 'Bolzen <&>', 'B', NULL, 999, NULL, NULL, NULL, NULL, 'geheim', NULL, NULL);\n"
    "COMMIT;\n";

// Fixture for exports from a data-bound view. Its three rows are chosen so that a rule shows in
// one row and its counterpart in another, for example a price of -12.5 beside one of 5, or
// midnight beside 10:30.
class ExportFiles : public ::testing::Test
{
protected:
    // Built once, because creating a database is slow compared with an export. Changes that a test
    // commits therefore stay for later tests; the rich text test writes to DOC, a column the
    // standard view does not include.
    static void SetUpTestSuite()
    {
        database = new testsupport::FreshDatabase(
            QList<db::SqlScript>{{QStringLiteral("export.sql"), QString::fromUtf8(ExportScript)}});
    }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }
    static testsupport::FreshDatabase *database;

    void SetUp() override
    {
        // Knows price list 7 and nothing else, so row 1 gets a name and row 3 with ID 999 is not
        // found. The "(keine Angabe)" expected for ID 0 in row 2 does not come from this reader,
        // which would answer "(nicht gefunden)".
        setExportNachschlageLeser([](ExportNachschlageListe liste, qint32 id) {
            if (liste == ExportNachschlageListe::Preislisten && id == 7)
                return QStringLiteral("Großhandel");
            return QStringLiteral("(nicht gefunden)");
        });
        // Records the folder instead of starting a file manager. The lambda holds this, so
        // TearDown has to put the previous opener back before the fixture is destroyed.
        previousOpener = setExportOrdnerOeffner([this](const QString &ordner) { opened << ordner; });
        // The sort order matters, since the tests address rows by position: lines[1] in the CSV is
        // ID 1 and RECORD_0 in an ungrouped XML export is ID 1.
        query.sql().setText(QStringLiteral("select * from GRID_EXPORT order by ID"));
        model.setDataSet(&query);
        view = grid.addView(ViewKind::DBTable, QStringLiteral("tvExport"));
        view->setDataModel(&model);
        const char *const cols[][2] = {{"ID", "Nr."}, {"NAME", "Bezeichnung"}, {"GRP", "Gruppe"}, {"NOTE", "Notiz"},
                                       {"PRICELISTID", "Preisliste"}, {"PAYMENT_STATE", "Status"},
                                       {"DEFAULTSALEPRICE", "VK"}, {"AMOUNT", "Betrag"}, {"CREATED", "Angelegt"},
                                       {"SECRET", "Geheim"}};
        // Columns are created in the order in which the exports are expected to write them. The
        // caption becomes the CSV header, while the XML of this view uses the field name.
        for (const auto &c : cols)
            view->addColumn(QStringLiteral("col") + QLatin1String(c[0]), QLatin1String(c[0]), QString::fromUtf8(c[1]));
        view->columnByFieldName("NOTE")->setEditorKind(EditorKind::Memo);
        // The column stays in the view with its values loaded, so its absence from Header and from
        // the XML element names proves that hidden columns are skipped.
        view->columnByFieldName("SECRET")->setVisible(false);
        model.open();
    }
    void TearDown() override
    {
        // An empty function removes the reader, so lookups in later tests do not depend on this
        // fixture's price list.
        setExportNachschlageLeser({});
        setExportOrdnerOeffner(previousOpener);
    }

    QString target(const QString &name) const { return folder.path() + QStringLiteral("/Export/") + name; }
    static QString text(const QString &path) { return QString::fromUtf8(testsupport::readFile(path)); }
    // The grid exported as XML to the path and read back.
    QDomDocument xmlExport(const QString &path)
    {
        // The export ends with the question about the folder, so the caller needs a
        // ScriptedResponder in scope. Parsing the result also checks that the file is well-formed.
        GridNachXMLExportieren(&grid, path);
        QDomDocument doc;
        EXPECT_TRUE(doc.setContent(testsupport::readFile(path))) << path.toStdString();
        return doc;
    }
    // The CSV text after its byte-order mark.
    static QString csv(const QString &path)
    {
        // The mark is the three bytes EF BB BF. It is cut from the bytes before decoding, so
        // comparisons start directly at the first field.
        const QByteArray bytes = testsupport::readFile(path);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString();
        return QString::fromUtf8(bytes.mid(3));
    }

    // The order of these members matters, as they are destroyed in reverse: the grid goes before
    // the model it shows, and the model before the cursor it reads. The cursor takes the
    // connection of the shared database, which SetUpTestSuite has created before a fixture object
    // exists.
    testsupport::TempFolder folder;
    db::FbCursor query{&database->connection()};
    DatasetModel model;
    GridControl grid;
    GridView *view = nullptr;
    QStringList opened;
    ExportOrdnerOeffner previousOpener;
};

testsupport::FreshDatabase *ExportFiles::database = nullptr;

// Nine captions for ten columns, because "Geheim" is hidden. Fields are quoted and separated by
// semicolons as the default options have it, so tests with other options spell out their own
// header.
const QString Header = QStringLiteral(
    "\"Nr.\";\"Bezeichnung\";\"Gruppe\";\"Notiz\";\"Preisliste\";\"Status\";\"VK\";\"Betrag\";\"Angelegt\"\r\n");

TEST_F(ExportFiles, CsvWithTheDefaultOptionsWritesQuotedFieldsAndHintsAtRemovedQualifiers)
{
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    ScriptedResponder answers(ButtonOk);
    // Answers are queued in the order in which the dialogs appear: Ok for the hint about removed
    // characters, then Yes for the folder. With the two swapped, the folder question would get Ok
    // instead of Yes.
    answers.queue(ButtonOk);
    answers.queue(ButtonYes);
    GridNachCSVExportieren(&grid, o, target(QStringLiteral("CSV/Artikel.csv")));

    const QByteArray bytes = testsupport::readFile(target(QStringLiteral("CSV/Artikel.csv")));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)),
              Header
                  + QStringLiteral("\"1\";\"Schraube M4\";\"A\";\"Zeile 1\tZeile 2\";\"Großhandel\";\"vollständig bezahlt\";"
                                   "\"ab 12,5\";\"3,14\";\"02.01.2024\"\r\n"
                                   "\"2\";\"Mutter|Stahl\";\"A\";\"eins\tzwei\";\"(keine Angabe)\";\"(keine Angabe)\";\"5\";"
                                   "\"1234,5\";\"03.01.2024 10:30:00\"\r\n"
                                   "\"3\";\"Bolzen <&>\";\"B\";\"\";\"(nicht gefunden)\";\"\";\"\";\"\";\"\"\r\n"));
    // The hint follows the saved file, then the question; Yes opens the folder.
    ASSERT_EQ(answers.requests().size(), 2);
    // Row 1 triggers the hint: Schraube "M4" contains the qualifier itself, and its quotes are
    // dropped from the field rather than doubled.
    EXPECT_TRUE(answers.requests()[0].text.startsWith("Einige Werte enthielten Zeichen, die dem Texterkennungszeichen"));
    EXPECT_EQ(answers.requests()[0].caption, "Hinweis...");
    EXPECT_EQ(answers.requests()[1].text, frageZu(target(QStringLiteral("CSV/Artikel.csv"))));
    // The opener receives the folder holding the file, not the path of the file.
    EXPECT_EQ(opened, QStringList{target(QStringLiteral("CSV"))});
}

TEST_F(ExportFiles, CsvOptionsChooseSeparatorQualifierAndLineBreaks)
{
    // One combination of options with its expected output. The field anderesInhalt has an effect
    // when anderes is set, and hint tells whether a message about removed characters comes before
    // the final question.
    struct Case
    {
        const char *name;
        bool semikolon, anderes;
        const char *anderesInhalt, *qualifier;
        bool umbrueche;
        QStringList expectedLines; // header and the three rows, CR LF split
        bool hint;
    };
    // Five entries for a header and three rows: the memo of row 1 keeps its CR LF, so splitting at
    // CR LF cuts that row in two. The memo of row 2 has a bare LF and stays in one entry. With an
    // empty qualifier the quotes around M4 remain and no hint appears.
    const QStringList bare = {
        "Nr.;Bezeichnung;Gruppe;Notiz;Preisliste;Status;VK;Betrag;Angelegt",
        "1;Schraube \"M4\";A;Zeile 1", "Zeile 2;Großhandel;vollständig bezahlt;ab 12,5;3,14;02.01.2024",
        "2;Mutter|Stahl;A;eins\nzwei;(keine Angabe);(keine Angabe);5;1234,5;03.01.2024 10:30:00",
        "3;Bolzen <&>;B;;(nicht gefunden);;;;"};
    // The chosen separator is taken out of the values even though they are quoted: "Mutter|Stahl"
    // becomes "MutterStahl". That alone causes the hint here, since no value contains the
    // apostrophe used as qualifier.
    const QStringList pipe = {
        "'Nr.'|'Bezeichnung'|'Gruppe'|'Notiz'|'Preisliste'|'Status'|'VK'|'Betrag'|'Angelegt'",
        "'1'|'Schraube \"M4\"'|'A'|'Zeile 1\tZeile 2'|'Großhandel'|'vollständig bezahlt'|'ab 12,5'|'3,14'|'02.01.2024'",
        "'2'|'MutterStahl'|'A'|'eins\tzwei'|'(keine Angabe)'|'(keine Angabe)'|'5'|'1234,5'|'03.01.2024 10:30:00'",
        "'3'|'Bolzen <&>'|'B'|''|'(nicht gefunden)'|''|''|''|''"};
    // The qualifier "m" is found in "M4" without regard to case, but only exact "m"s go.
    const QStringList none = {
        "mNr.mmBezeichnungmmGruppemmNotizmmPreislistemmStatusmmVKmmBetragmmAngelegtm",
        "m1mmSchraube \"M4\"mmAmmZeile 1\tZeile 2mmGroßhandelmmvollständig bezahltmmab 12,5mm3,14mm02.01.2024m",
        "m2mmMutter|StahlmmAmmeins\tzweimm(keine Angabe)mm(keine Angabe)mm5mm1234,5mm03.01.2024 10:30:00m",
        "m3mmBolzen <&>mmBmmmm(nicht gefunden)mmmmmmmmm"};
    // The three cases cover the semicolon, a custom separator and neither of the two. In the last
    // one fields meet directly, so the closing and opening qualifiers appear as "mm".
    const Case cases[] = {
        {"empty qualifier, breaks kept", true, false, "", "", false, bare, false},
        {"other separator", false, true, "|", "'", true, pipe, true},
        {"no separator", false, false, "", "m", true, none, true},
    };
    for (const Case &c : cases) {
        TExportOptionenCSV o;
        o.Trennzeichen_Semikolon = c.semikolon;
        o.Trennzeichen_Anderes = c.anderes;
        o.Trennzeichen_Anderes_Inhalt = QString::fromUtf8(c.anderesInhalt);
        o.Texterkennungszeichen = QString::fromUtf8(c.qualifier);
        o.ZeilenumbruecheEntfernen = c.umbrueche;
        // No is the answer to whatever is asked, the hint included, so one responder fits cases
        // with one dialog and with two.
        ScriptedResponder answers(ButtonNo);
        const QString file = target(QStringLiteral("CSV/%1.csv").arg(QString::fromUtf8(c.name)));
        GridNachCSVExportieren(&grid, o, file);
        QString written = csv(file);
        ASSERT_TRUE(written.endsWith("\r\n")) << c.name;
        // The file ends with a line break. Without cutting it, the split would give an extra empty
        // entry at the end and the lists would not match.
        written.chop(2);
        EXPECT_EQ(written.split("\r\n"), c.expectedLines) << c.name;
        // The question about the folder accounts for one request, the hint for a second.
        EXPECT_EQ(answers.requests().size(), c.hint ? 2 : 1) << c.name;
        EXPECT_TRUE(answers.last().text.startsWith(QStringLiteral("Die Datei \"")) && answers.last().text.endsWith(Frage))
            << c.name;
        EXPECT_TRUE(opened.isEmpty());
    }
}

// CSV writes data rows that are visible, whereas XML numbers its records by visible row and leaves
// those of group rows empty. Record numbers therefore follow positions in the view, not positions
// in the data.
TEST_F(ExportFiles, GroupRowsAndCollapsedGroupsAreNotWrittenToCsvButCountedInXml)
{
    // Grouping would otherwise take GRP out of the visible columns, and the output would no longer
    // match Header.
    view->setGroupingHidesColumns(false);
    view->groupBy(view->columnByFieldName("GRP"));
    view->expandAll();
    // Two group rows plus three data rows. Collapsing group A hides its two data rows, which
    // leaves group A, group B and row 3.
    ASSERT_EQ(view->rowCount(), 5);
    view->collapseRow(0); // group A
    ASSERT_EQ(view->rowCount(), 3);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    ScriptedResponder answers(ButtonNo);
    GridNachCSVExportieren(&grid, o, target(QStringLiteral("CSV/g.csv")));
    EXPECT_EQ(csv(target(QStringLiteral("CSV/g.csv"))),
              Header + "\"3\";\"Bolzen <&>\";\"B\";\"\";\"(nicht gefunden)\";\"\";\"\";\"\";\"\"\r\n");

    const QString xmlFile = target(QStringLiteral("XML/g.xml"));
    const QDomDocument doc = xmlExport(xmlFile);
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.tagName(), "GRID_EXPORT");
    const QDomNodeList records = root.childNodes();
    ASSERT_EQ(records.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(records.at(i).toElement().tagName(), QStringLiteral("RECORD_%1").arg(i));
    // Records 0 and 1 stand for the two group rows, so the data row with ID 3 becomes RECORD_2.
    EXPECT_FALSE(records.at(0).hasChildNodes());
    EXPECT_FALSE(records.at(1).hasChildNodes());
    const QDomElement row = records.at(2).toElement();
    QStringList names;
    for (QDomElement e = row.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        names << e.tagName();
    // Elements carry the field names and not the captions, in column order and without SECRET.
    EXPECT_EQ(names, (QStringList{"ID", "NAME", "GRP", "NOTE", "PRICELISTID", "PAYMENT_STATE", "DEFAULTSALEPRICE",
                                  "AMOUNT", "CREATED"}));
    EXPECT_EQ(row.firstChildElement("NAME").text(), "Bolzen <&>");
    EXPECT_EQ(row.firstChildElement("PRICELISTID").text(), "(nicht gefunden)");
    // A null gives an empty element, not a missing one.
    EXPECT_TRUE(row.firstChildElement("NOTE").text().isEmpty());
    // text() is empty for an absent element too, so the element itself has to be checked to tell a
    // null value from a dropped column.
    EXPECT_FALSE(row.firstChildElement("AMOUNT").isNull());
    // Checked on the raw bytes, because the declaration and the line breaks cannot be judged from
    // the parsed elements.
    EXPECT_TRUE(testsupport::readFile(xmlFile).startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GRID_EXPORT>\n"));
}

// Amounts keep the places their column shows, a date column its date without the time of day
// (a new document's timestamp); a column without a pattern keeps the short form.
TEST_F(ExportFiles, AmountsWithTheColumnsPlacesAndDateColumnsWithoutTimeInCsvAndXml)
{
    // Three sources of formatting: the currency editor gives two places (1234.5 becomes
    // "1234,50"), the pattern "#,0.000" gives three (5 becomes "5,000"), and the date editor drops
    // 10:30 from row 2. The thousands of 1234,50 are not grouped.
    view->columnByFieldName("AMOUNT")->setEditorKind(EditorKind::Currency);
    view->columnByFieldName("DEFAULTSALEPRICE")->editor().displayFormat = QStringLiteral("#,0.000");
    view->columnByFieldName("CREATED")->setEditorKind(EditorKind::Date);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    // Without a qualifier the line endings can be compared as plain text. The default options
    // still turn memo breaks into tabs, so a row stays on one line and lines[1] is row 1.
    o.Texterkennungszeichen.clear();
    ScriptedResponder answers(ButtonNo);
    GridNachCSVExportieren(&grid, o, target(QStringLiteral("CSV/d.csv")));
    const QStringList lines = csv(target(QStringLiteral("CSV/d.csv"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    // The "ab" prefix and the column's places combine: -12.5 is written as "ab 12,500", without
    // its minus sign.
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(";ab 12,500;3,14;02.01.2024"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral(";5,000;1234,50;03.01.2024"))) << lines[2].toStdString();

    const QDomElement second = xmlExport(target(QStringLiteral("XML/d.xml"))).documentElement().childNodes().at(1).toElement();
    EXPECT_EQ(second.firstChildElement("AMOUNT").text(), "1234,50");
    EXPECT_EQ(second.firstChildElement("DEFAULTSALEPRICE").text(), "5,000");
    EXPECT_EQ(second.firstChildElement("CREATED").text(), "03.01.2024");
}

// Two rows hold picture bytes, yet one message is expected, and it names the column by its
// caption. Values must be converted before the target is touched, because not even the folder
// "bad" may exist afterwards.
TEST_F(ExportFiles, AnUnconvertibleCellIsReportedOnceByColumnAndNothingIsWritten)
{
    GridColumn *picture = view->addColumn("colPICTURE", "PICTURE", "Bild");
    // The unary plus turns both lambdas into plain function pointers. Two lambdas have different
    // types, and the braced list needs a single one to be deduced.
    for (auto exporter : {+[](GridControl *g, const QString &f) {
                              TExportOptionenCSV o;
                              ExportOptionenCSVInitialisieren(o);
                              GridNachCSVExportieren(g, o, f);
                          },
                          +[](GridControl *g, const QString &f) { GridNachXMLExportieren(g, f); }}) {
        ScriptedResponder answers(ButtonOk);
        exporter(&grid, target(QStringLiteral("bad/x.txt")));
        ASSERT_EQ(answers.requests().size(), 1);
        EXPECT_TRUE(answers.last().text.startsWith(
            Allgemein + "\r\nEine oder mehrere Spalten enthalten ungültige Inhalte.\r\n\r\nDies könnte z.B. bei Bildern"));
        EXPECT_TRUE(answers.last().text.contains("Spalte \"Bild\""));
        EXPECT_FALSE(QFileInfo::exists(target(QStringLiteral("bad"))));
    }
    // As a picture column it gives an empty value.
    picture->setEditorKind(EditorKind::BlobImage);
    ScriptedResponder answers(ButtonNo);
    GridNachXMLExportieren(&grid, target(QStringLiteral("XML/bild.xml")));
    EXPECT_EQ(answers.requests().size(), 1);
    const QString xml = text(target(QStringLiteral("XML/bild.xml")));
    // Both spellings of an empty element are equivalent in XML, so the test accepts either one.
    EXPECT_TRUE(xml.contains("<PICTURE></PICTURE>") || xml.contains("<PICTURE/>")) << xml.toStdString();
}

// Three ways for a write to fail: a path component is a file, the target is itself a folder, or
// the folder refuses new files. One message has to appear in each case, and no folder question
// after it.
TEST_F(ExportFiles, AFailedWriteShowsTheReasonLeavesNoFileAndAsksNothing)
{
    // This regular file stands where the first case needs a folder, so the folders below it cannot
    // be created.
    const QString blocker = folder.write(QStringLiteral("Datei"), "kein Ordner");
    // Creates a folder that bears the name of the target file, which cannot be replaced by a file
    // while it exists.
    QDir().mkpath(target(QStringLiteral("CSV/Artikel.csv")));
    struct Case { QString path; QString reason; };
    QList<Case> cases = {{blocker + "/CSV/Artikel.csv", "kann nicht angelegt werden"},
                         {target(QStringLiteral("CSV/Artikel.csv")), "Artikel.csv"}};
    const QString readOnly = folder.path() + "/nurLesen";
    QDir().mkpath(readOnly);
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (geteuid() != 0) // the superuser writes into read-only folders
        cases.push_back({readOnly + "/Artikel.csv", "nurLesen"});
    for (const Case &c : cases) {
        TExportOptionenCSV o;
        ExportOptionenCSVInitialisieren(o);
        ScriptedResponder answers(ButtonOk);
        GridNachCSVExportieren(&grid, o, c.path);
        ASSERT_EQ(answers.requests().size(), 1) << c.path.toStdString();
        EXPECT_TRUE(answers.last().text.startsWith(Allgemein + "\r\n\r\n(")) << answers.last().text.toStdString();
        EXPECT_TRUE(answers.last().text.contains(c.reason)) << answers.last().text.toStdString();
        // isFile is used instead of an existence check, because the second path does exist, as a
        // folder.
        EXPECT_FALSE(QFileInfo(c.path).isFile());
    }
    EXPECT_TRUE(QFileInfo(target(QStringLiteral("CSV/Artikel.csv"))).isDir());
    // An empty listing also rules out leftover temporary files from the failed attempt.
    EXPECT_EQ(QDir(readOnly).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    // Write permission is returned so that the temporary folder can be cleared away.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A file another program holds open (as LibreOffice does) is left as it is, in every format.
TEST_F(ExportFiles, AFileOpenInAnotherProgramIsReportedAndLeftAsItIs)
{
    // A plain function pointer is enough here, since the exporters capture nothing and receive the
    // grid and the path as arguments.
    struct Case { const char *name; void (*exporter)(GridControl *, const QString &); };
    const Case cases[] = {
        {"CSV/offen.csv",
         [](GridControl *g, const QString &f) {
             TExportOptionenCSV o;
             ExportOptionenCSVInitialisieren(o);
             GridNachCSVExportieren(g, o, f);
         }},
        {"XML/offen.xml", [](GridControl *g, const QString &f) { GridNachXMLExportieren(g, f); }},
        {"XLS/offen.xls", [](GridControl *g, const QString &f) { GridNachExcelExportieren(g, f, daProdukte); }},
    };
    QStringList started;
    // Replaced so that no spreadsheet program starts during the test. The recorder refers to the
    // local list, so the former opener has to return before the function ends.
    const ExcelDateiOeffner excelVorher = setExcelDateiOeffner([&started](const QString &d) { started << d; });
    for (const Case &c : cases) {
        // The file exists with known content before the export, which makes it possible to tell an
        // untouched file from one that was truncated or replaced.
        const QString path = folder.write(QStringLiteral("Export/") + QLatin1String(c.name), "alt");
        ScriptedResponder answers(ButtonOk);
        {
            // The inner block limits the lock to the first export. The holder is gone at its
            // closing brace, and the second export then meets a free file.
            LockHolder other(path);
            ASSERT_TRUE(other.holding());
            c.exporter(&grid, path);
        }
        ASSERT_EQ(answers.requests().size(), 1) << c.name;
        EXPECT_EQ(answers.last().text, Allgemein + "\r\nDie Datei ist möglicherweise bereits geöffnet.");
        EXPECT_EQ(testsupport::readFile(path), QByteArray("alt")) << c.name;
        // Closed there, the same export writes it.
        ScriptedResponder again(ButtonNo);
        c.exporter(&grid, path);
        EXPECT_NE(testsupport::readFile(path), QByteArray("alt")) << c.name;
    }
    // The spreadsheet export runs twice but is recorded once: the attempt on the locked file must
    // not open the old content.
    EXPECT_EQ(started, QStringList{target(QStringLiteral("XLS/offen.xls"))}) << "the spreadsheet opens only once written";
    setExcelDateiOeffner(excelVorher);
}

// Colon, quotes and question mark are removed from the name, while spaces and the folder part
// stay. In the long name 100 letters are cut to 76, which with ".csv" makes 80 characters. A name
// without an extension is left without one.
TEST_F(ExportFiles, TheTargetNameIsCleanedAndCutKeepingItsExtension)
{
    struct Case { QString given; QString written; };
    const QString dir = folder.path() + "/Export/CSV/";
    const Case cases[] = {
        {dir + "Preise: \"neu\"?.csv", dir + "Preise neu.csv"},
        {dir + QString(100, 'a') + ".csv", dir + QString(76, 'a') + ".csv"},
        {dir + "ohne", dir + "ohne"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExportZielDatei(c.given), c.written);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    ScriptedResponder answers(ButtonNo);
    // The uncleaned name is passed on purpose: the export has to apply the same rule as
    // ExportZielDatei, so the file appears under the shortened name.
    GridNachCSVExportieren(&grid, o, cases[1].given);
    EXPECT_TRUE(QFileInfo::exists(cases[1].written));
    // An existing file is replaced.
    GridNachCSVExportieren(&grid, o, cases[1].given);
    // Two exports to the same name leave a single file, so no numbered copy and no temporary file
    // is added.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
}

// The same field is read through two editor kinds, and its rows hold two formats: the bytes
// written by ferolt::richtext in row 1 and plain RTF in row 2. Both columns have to give the same
// text for both formats.
TEST_F(ExportFiles, RichTextColumnsGiveTheirPlainText)
{
    QTextDocument d;
    d.setHtml(QStringLiteral("<p><b>Fett</b> und normal</p><p>zweiter Absatz</p>"));
    // The updates run in a transaction of their own. It is committed first and the model is opened
    // again afterwards, since the rows loaded in SetUp still hold DOC as null.
    db::FbTransaction t(&database->connection());
    t.start();
    db::FbQuery q(&database->connection(), &t);
    q.sql().setText(QStringLiteral("update GRID_EXPORT set DOC = :DOC where ID = 1"));
    q.param("DOC").setBytes(ferolt::richtext::toBytes(d));
    q.execute();
    q.sql().setText(QStringLiteral("update GRID_EXPORT set DOC = :DOC where ID = 2"));
    q.param("DOC").setBytes(QByteArray("{\\rtf1\\ansi Hallo RTF\\par}"));
    q.execute();
    t.commit();
    model.open();
    // Hides the standard columns, so a line consists of just the two document columns added next.
    for (auto *c : view->columns())
        c->setVisible(false);
    GridColumn *doc = view->addColumn("colDOC", "DOC", "Dokument");
    doc->setEditorKind(EditorKind::RichViewBlob);
    GridColumn *rtf = view->addColumn("colRTF", "DOC", "RTF");
    rtf->setEditorKind(EditorKind::RichEdit);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    // Keeps the paragraph break visible as LF. The later split at CR LF does not cut it, so
    // lines[1] still holds the whole first row.
    o.ZeilenumbruecheEntfernen = false;
    ScriptedResponder answers(ButtonNo);
    GridNachCSVExportieren(&grid, o, target("CSV/rt.csv"));
    const QStringList lines = csv(target("CSV/rt.csv")).split("\r\n");
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[1], "\"Fett und normal\nzweiter Absatz\";\"Fett und normal\nzweiter Absatz\"");
    EXPECT_EQ(lines[2], "\"Hallo RTF\";\"Hallo RTF\"");
    // Row 3 has no document, and a null gives empty text in both columns rather than an error.
    EXPECT_EQ(lines[3], "\"\";\"\"");
    // Without an ID column the stored document cannot be read.
    view->setKeyFieldName("ID");
    GridColumn *id = view->columnByFieldName("ID");
    // Binding the ID column to NAME leaves no column for the key field. In the export before, the
    // ID column was hidden and the document was still written, so visibility is not what counts.
    // The check covers the first column, the one with the RichViewBlob editor.
    id->setFieldName("NAME");
    GridNachCSVExportieren(&grid, o, target("CSV/rt2.csv"));
    EXPECT_TRUE(csv(target("CSV/rt2.csv")).split("\r\n").value(1).startsWith("\"\";"));
}

// Each way a value breaks its line becomes one tab in the CSV row; a row without a break keeps
// its text.
TEST(ExportUnbound, EveryKindOfLineBreakInAValueBecomesOneTab)
{
    // LF CR counts as one break just like CR LF; treating the characters one by one would give two
    // tabs. The last entry has a space and guards against replacing ordinary white space.
    const struct
    {
        const char *wert, *zeile;
    } faelle[] = {{"a\r\nb", "\"a\tb\""}, {"a\n\rb", "\"a\tb\""}, {"a\nb", "\"a\tb\""}, {"a\rb", "\"a\tb\""},
                  {"a b", "\"a b\""}};
    UnboundTableModel model({"A"});
    for (const auto &f : faelle)
        model.appendRow({QString::fromLatin1(f.wert)});
    GridControl grid;
    GridView *view = grid.addView(ViewKind::Table, "tvFrei");
    view->setDataModel(&model);
    view->addColumn(QStringLiteral("c0"), QStringLiteral("A"), QStringLiteral("Text"));
    view->refreshRows();
    testsupport::TempFolder folder;
    ScriptedResponder answers(ButtonNo);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    GridNachCSVExportieren(&grid, o, folder.file("umbrueche.csv"));
    const QStringList zeilen = QString::fromUtf8(testsupport::readFile(folder.file("umbrueche.csv")).mid(3)).split("\r\n");
    // Seven entries for five values. A break left in a field as CR LF would raise this number, and
    // the comparison by index below would then go wrong.
    ASSERT_EQ(zeilen.size(), int(std::size(faelle)) + 2) << "the header, a row per value and the empty end";
    for (int i = 0; i < int(std::size(faelle)); ++i)
        EXPECT_EQ(zeilen.at(i + 1).toStdString(), faelle[i].zeile) << i;
}

TEST(ExportUnbound, EditorRulesApplyAndCaptionsBecomeValidElementNames)
{
    // Answers any ID with a conspicuous text. If the unbound view applied the lookup rule after
    // all, "NAME" would appear in place of the expected "7".
    setExportNachschlageLeser([](ExportNachschlageListe, qint32) { return QStringLiteral("NAME"); });
    // The column names match fields that have special rules in a data-bound view, which shows that
    // the name alone does not trigger them: -12.5 stays "-12,5" without "ab", and payment state 1
    // stays "1".
    UnboundTableModel model({"A", "DEFAULTSALEPRICE", "PRICELISTID", "PAYMENT_STATE", "E", "F", "G"});
    model.appendRow({QStringLiteral("x < y & z\x01"), -12.5, 7, 1, true, 2.0, QDate(2024, 5, 6)});
    model.appendRow({QVariant(), QVariant(), QVariant(), QVariant(), false, QVariant(), QVariant()});
    GridControl grid;
    GridView *view = grid.addView(ViewKind::Table, "tvFrei");
    view->setDataModel(&model);
    // Each caption breaks or tests a naming rule: an umlaut or sharp s, a leading digit, the
    // reserved prefix "xml", characters not allowed in names, and a blank. In "Preis (€)" the
    // space, both brackets and the euro sign become four underscores.
    const char *const captions[] = {"Straße Nr", "1. Quartal", "xmlWert", "Preis (€)", "Häkchen", "Auswahl", " "};
    const char *const fields[] = {"A", "DEFAULTSALEPRICE", "PRICELISTID", "PAYMENT_STATE", "E", "F", "G"};
    QList<GridColumn *> cols;
    for (int i = 0; i < 7; ++i)
        cols << view->addColumn(QStringLiteral("c%1").arg(i), QLatin1String(fields[i]), QString::fromUtf8(captions[i]));
    cols[4]->setEditorKind(EditorKind::CheckBox);
    cols[5]->setEditorKind(EditorKind::LookupComboBox);
    // A lookup combo writes the text that belongs to the value, so 2.0 is exported as "Zwei". The
    // image combo below has a text as well, but writes its value 1.
    cols[5]->editor().lookupItems = {{2.0, QStringLiteral("Zwei")}};
    cols[3]->setEditorKind(EditorKind::ImageComboBox);
    cols[3]->editor().imageItems = {{1, 0, QStringLiteral("Bild eins")}};
    view->refreshRows();
    ASSERT_EQ(view->rowCount(), 2);

    testsupport::TempFolder folder;
    ScriptedResponder answers(ButtonNo);
    // No lookup, code or price rule outside data-bound views; image combos write their value.
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    GridNachCSVExportieren(&grid, o, folder.file("frei.csv"));
    // The control character stays in the CSV text; it is removed for XML alone.
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(folder.file("frei.csv")).mid(3)).split("\r\n").value(1),
              "\"x < y & z\x01\";\"-12,5\";\"7\";\"1\";\"Ja\";\"Zwei\";\"06.05.2024\"");

    const QString file = folder.file("frei.xml");
    GridNachXMLExportieren(&grid, file);
    // Shows that XmlElementName itself keeps the sharp s. The "Strasse_Nr" expected below
    // therefore comes from a replacement the export makes in the caption, apart from this
    // function.
    EXPECT_EQ(XmlElementName("Straße_Nr"), "Straße_Nr");
    QXmlStreamReader r(testsupport::readFile(file));
    QStringList names;
    QString first;
    int records = 0;
    while (!r.atEnd()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (r.name().startsWith(QLatin1String("RECORD_"))) {
            // Names are collected in the first record alone, so the second one, whose values are
            // mostly null, does not add them again.
            ++records;
        } else if (records == 1 && r.name() != QLatin1String("GRID_EXPORT")) {
            names << r.name().toString();
            // Reads up to the closing tag of the field, so the next turn of the loop continues
            // with the following sibling.
            const QString t = r.readElementText();
            if (first.isNull())
                first = t;
        }
    }
    // The loop also ends when the reader meets malformed XML, so the error has to be ruled out
    // before the collected names mean anything.
    ASSERT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_EQ(records, 2);
    EXPECT_EQ(names, (QStringList{"Strasse_Nr", "_1._Quartal", "_xmlWert", "Preis____", "Haekchen", "Auswahl", "_"}));
    // "<" and "&" read back; the control character XML forbids is gone.
    EXPECT_EQ(first, "x < y & z");
    // xmllint reads every file.
    QProcess lint;
    // Needs xmllint to be found through PATH; if it cannot be started, waiting for it fails and so
    // does the test.
    lint.start("xmllint", {"--noout", file});
    ASSERT_TRUE(lint.waitForFinished());
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    setExportNachschlageLeser({});
}

// Some pairs mark the edges. 2.675 gives "2,68" although its binary value lies slightly below the
// half. -0.001 becomes "0" without a minus sign, but as a price -0.004 becomes "ab 0", so the sign
// is judged before rounding. 3.14159 as a price has no "ab", because it is positive.
TEST(ExportValues, NumbersAreRoundedAndWrittenWithTheDecimalComma)
{
    struct Case { double value; bool price; const char *text; };
    for (const Case c : {Case{-12.5, true, "ab 12,5"}, Case{3.14159, false, "3,14"}, Case{3.14159, true, "3,14"},
                         Case{0.0, true, "0"}, Case{1234.5, false, "1234,5"}, Case{2.675, false, "2,68"},
                         Case{-5, true, "ab 5"}, Case{-5, false, "-5"}, Case{-0.001, false, "0"},
                         Case{1234567.891, false, "1234567,89"}, Case{-0.004, true, "ab 0"}})
        EXPECT_EQ(ExportZahlAlsText(c.value, c.price), QString::fromUtf8(c.text)) << c.value;
    EXPECT_EQ(ExportWertAlsText(QDateTime(QDate(2024, 1, 2), QTime(0, 0))), "02.01.2024");
    EXPECT_EQ(ExportWertAlsText(QDateTime(QDate(2024, 1, 2), QTime(9, 5, 7))), "02.01.2024 09:05:07");
    EXPECT_EQ(ExportWertAlsText(qint64(-7)), "-7");
    // Raw bytes have no text form and raise an exception instead of giving an empty or garbled
    // field.
    EXPECT_THROW(ExportWertAlsText(QByteArray("\x89PNG")), std::invalid_argument);
}

// With no reader set, an ID other than 0 is reported as not found, while 0 still means that
// nothing was chosen. CURRENCY gives no text, since it is not treated as a lookup field.
TEST(ExportValues, WithoutTheListsIdsAreNotFound)
{
    setExportNachschlageLeser({});
    struct Case { const char *field; int id; const char *text; };
    for (const Case c : {Case{"PRICELISTID", 5, "(nicht gefunden)"}, Case{"PRICELISTID", 0, "(keine Angabe)"},
                         Case{"ENTITYCODE", 0, "(keine Angabe)"}, Case{"ENTITYCODE", 4, "(nicht gefunden)"},
                         Case{"CURRENCY", 3, ""}}) {
        QVariant text;
        NachschlageIDAlsText(QString::fromLatin1(c.field), c.id, text);
        EXPECT_EQ(text.toString(), QString::fromUtf8(c.text)) << c.field << c.id;
    }
    QVariant text;
    // A value that is not a number cannot be an ID, so it is rejected instead of being taken as 0,
    // which would read as "(keine Angabe)".
    EXPECT_THROW(NachschlageIDAlsText(QStringLiteral("VATCODE"), QStringLiteral("zwei"), text), std::invalid_argument);
}

TEST(ExportValues, XmlNamesAndTextsAreAlwaysValid)
{
    struct Case { const char *given, *name; };
    // An invalid character becomes one underscore, including the emoji, although QString stores it
    // as two units. A digit, a hyphen or "xml" in any case at the start gets an underscore in
    // front. The literal with the no-break space is split before "b", since "b" would otherwise be
    // read as part of the hex escape.
    for (const Case c : {Case{"NAME", "NAME"}, Case{"", "_"}, Case{"9", "_9"}, Case{"XML_DATA", "_XML_DATA"},
                         Case{"a:b c/d", "a_b_c_d"}, Case{"-x", "_-x"}, Case{"Größe", "Größe"}, Case{"a\xC2\xA0" "b", "a_b"}, Case{"\xF0\x9F\x98\x80", "_"}, Case{"Preis \xE2\x82\xAC", "Preis__"}})
        EXPECT_EQ(XmlElementName(QString::fromUtf8(c.given)), QString::fromUtf8(c.name)) << c.given;
    // Tab and line feed are allowed in XML and stay. Two control characters, a lone surrogate and
    // U+FFFE are not, and they are dropped without a substitute.
    EXPECT_EQ(XmlText(QString::fromUtf8("a\tb\nc\x01\x1F") + QChar(0xD800) + QChar(0xFFFE) + "d"), "a\tb\ncd");
    // A complete surrogate pair is a valid character, so surrogates may not be removed one by one.
    EXPECT_EQ(XmlText(QString::fromUtf8("\xF0\x9F\x98\x80")), QString::fromUtf8("\xF0\x9F\x98\x80"));
}

// Fixture with a table far larger than what the grid loads at once. Building 10000 rows is costly,
// so the suite shares them; the tests here just read.
class ExportGridMode : public ::testing::Test
{
protected:
    // release() hands the database over to the static pointer, which TearDownTestSuite then has to
    // delete.
    static void SetUpTestSuite() { database = makeItemsDatabase(10000).release(); }
    static void TearDownTestSuite()
    {
        delete database;
        database = nullptr;
    }
    static testsupport::FreshDatabase *database;
};

testsupport::FreshDatabase *ExportGridMode::database = nullptr;

// An export has to write all 10000 rows although the grid holds 100 of them, and must leave no
// trace in the grid: grid mode stays on and the focus stays on the same row.
TEST_F(ExportGridMode, EveryRowIsWrittenAndTheGridStaysInGridMode)
{
    ItemsGrid g(database->connection());
    GridModusNachDatensatzanzahlSetzen(&g.grid, true);
    GridStandardEinstellungenSetzen(&g.grid, nullptr);
    GridServerSortierungEinrichten(&g.grid, QStringLiteral("GRID_ITEMS"));
    g.model.open();
    ASSERT_TRUE(g.view->gridMode());
    // Confirms the starting point: were the rows loaded completely, the test would pass without
    // covering partial loading.
    ASSERT_EQ(g.view->rowCount(), 100);
    g.view->setFocusedRowIndex(42);

    testsupport::TempFolder folder;
    ScriptedResponder answers(ButtonNo);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    GridNachCSVExportieren(&g.grid, o, folder.file("CSV/items.csv"));
    const QStringList lines = QString::fromUtf8(testsupport::readFile(folder.file("CSV/items.csv"))).split("\r\n");
    // The byte-order mark is not cut off here. It sticks to the header in lines[0], so the rows
    // from lines[1] on are unaffected.
    ASSERT_EQ(lines.size(), 10002); // header, rows, the empty rest after the last line end
    EXPECT_EQ(lines[1], "\"1\";\"Artikel 1\";\"AT\";\"1,5\";\"02.01.2024 10:00:00\"");
    EXPECT_EQ(lines[10000], "\"10000\";\"spezial-öl 10000\";\"AT\";\"0,5\";\"11.01.2024 10:00:00\"");
    EXPECT_TRUE(g.view->gridMode());
    EXPECT_EQ(g.view->focusedRowIndex(), 42);

    GridNachXMLExportieren(&g.grid, folder.file("XML/items.xml"));
    // Streamed and counted, since building a document tree for 10000 records is not needed to
    // count them.
    QXmlStreamReader r(testsupport::readFile(folder.file("XML/items.xml")));
    int records = 0;
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name().startsWith(QLatin1String("RECORD_")))
            ++records;
    EXPECT_FALSE(r.hasError());
    EXPECT_EQ(records, 10000);
    EXPECT_TRUE(g.view->gridMode());
}

// The two formats differ for card views: the CSV file holds nothing but its byte-order mark, not
// even a header, while the XML file has one empty record for each row.
TEST(ExportCards, ACardViewGivesNoValuesButItsEmptyRecords)
{
    UnboundTableModel model({"A"});
    model.appendRow({QStringLiteral("eins")});
    model.appendRow({QStringLiteral("zwei")});
    GridControl grid;
    GridView *view = grid.addView(ViewKind::Card, "cvKarten");
    view->setDataModel(&model);
    view->addColumn("rowA", "A", "A");
    testsupport::TempFolder folder;
    ScriptedResponder answers(ButtonNo);
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    GridNachCSVExportieren(&grid, o, folder.file("k.csv"));
    EXPECT_EQ(testsupport::readFile(folder.file("k.csv")), QByteArray("\xEF\xBB\xBF"));
    GridNachXMLExportieren(&grid, folder.file("k.xml"));
    const QString xml = QString::fromUtf8(testsupport::readFile(folder.file("k.xml")));
    EXPECT_TRUE(xml.contains("<RECORD_0/>") && xml.contains("<RECORD_1/>") && !xml.contains("eins")) << xml.toStdString();
}

} // namespace

// Without a program for the written file or its folder (PATH holds only an xdg-mime that knows
// none): the grid's spreadsheet and PDF exports name the file and its folder, "Ja" to opening the
// folder names the folder; nothing else runs.
TEST(ExportOrdnerOhneProgramm, JaSagtWelcherOrdnerNichtGeoeffnetWerdenKann)
{
    QTemporaryDir ordner;
    const QString bin = ordner.filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    QFile mime(bin + QStringLiteral("/xdg-mime"));
    ASSERT_TRUE(mime.open(QIODevice::WriteOnly));
    // Answers a file type query with the type for a folder or a general file, and prints nothing
    // for other requests, which means that no default program is known. The script works with the
    // reduced PATH because it names /bin/sh in full and its commands are shell built-ins.
    mime.write("#!/bin/sh\nif [ \"$2\" = filetype ]; then\n  if [ -d \"$3\" ]; then echo inode/directory; else echo application/octet-stream; fi\n"
               "fi\nexit 0\n");
    mime.close();
    mime.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    UnboundTableModel model({"A"});
    model.appendRow({QStringLiteral("Kabel")});
    GridControl grid;
    GridView *view = grid.addView(ViewKind::Table, "tvArtikel");
    view->setDataModel(&model);
    view->addColumn("colA", "A", "Artikel");
    const QString dateiText = QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das die Datei \"%1\" öffnen kann.\n\n"
                                             "Sie finden die Datei im Ordner \"%2\".\n\n"
                                             "Bitte legen Sie in Ihrer Arbeitsumgebung ein Standardprogramm für diese Art von Dateien fest.");
    struct Fall
    {
        const char *was;
        QString datei;
        // std::function instead of a function pointer, because the spreadsheet and PDF cases
        // capture the grid.
        std::function<void(const QString &)> ausgeben;
        QString meldung;
    };
    const QString csv = ordner.filePath(QStringLiteral("Artikel.csv")), xls = ordner.filePath(QStringLiteral("Artikel.xls")),
                  pdf = ordner.filePath(QStringLiteral("Artikel.pdf"));
    // The first case asks about the folder without exporting anything, so its file is created
    // empty beforehand.
    QFile(csv).open(QIODevice::WriteOnly);
    const Fall faelle[] = {
        {"Ja to the folder", csv, [](const QString &d) { ExportOrdnerOeffnenFragen(d); },
         QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das den Ordner \"%1\" öffnen kann.").arg(ordner.path())},
        {"spreadsheet", xls, [&](const QString &d) { GridNachExcelExportieren(&grid, d, daProdukte); }, dateiText.arg(QStringLiteral("Artikel.xls"), ordner.path())},
        {"PDF", pdf,
         [&](const QString &d) {
             TGridDruckOptionen o;
             o.DateiName = d;
             // Showing the PDF is what leads to the search for a program, and thereby to the
             // expected message.
             o.PDFNachErzeugungAnzeigen = true;
             GridNachPDFExportieren(&grid, o);
         },
         dateiText.arg(QStringLiteral("Artikel.pdf"), ordner.path())},
    };
    // PATH applies to the whole process, and the xmllint check elsewhere depends on it, so the old
    // value is kept and put back after the loop. The loop uses EXPECT checks, which do not leave
    // the function early and skip that step.
    const QByteArray pfad = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ScriptedResponder antworten(ButtonOk);
        // The folder case needs a Yes to its question to reach the opening step. The other cases
        // are answered with Ok throughout, so they report the file and do not try the folder.
        if (QString::fromUtf8(f.was).startsWith(QLatin1String("Ja")))
            antworten.queue(ButtonYes);
        f.ausgeben(f.datei);
        QStringList texte;
        for (const auto &r : antworten.requests())
            texte << r.text;
        // Looks through all recorded messages, because the wanted one does not have the same
        // position in the three cases: after the folder question in the first, among the export's
        // own dialogs in the others.
        EXPECT_TRUE(std::any_of(texte.cbegin(), texte.cend(), [&](const QString &t) { return t.startsWith(f.meldung); }))
            << texte.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(texte.contains(frageZu(f.datei))) << "the open-folder question follows";
    }
    qputenv("PATH", pfad);
}

namespace {

// A column that formats its cells itself (the document lists' amounts) writes its numbers with
// the places the cell shows; a cell that shows dashes instead of the amount writes the dashes.
TEST_F(ExportFiles, AColumnFormattingItsOwnCellsWritesThePlacesItShowsAndHidesWhatItHides)
{
    // The cell shows "1.234,50 €", but the export takes just the number of places from it and
    // writes "1234,50", with neither the grouping point nor the euro sign. Without this handler
    // the value would be "1234,5".
    view->columnByFieldName("AMOUNT")->editor().onGetDisplayText = [](const QVariant &v) {
        return QLocale(QLocale::German).toString(v.toDouble(), 'f', 2) + QStringLiteral(" €");
    };
    // Text without a number replaces the value completely. -12.5 is therefore not written as "ab
    // 12,5", and the hidden amount does not reach the file.
    view->columnByFieldName("DEFAULTSALEPRICE")->editor().onGetDisplayText = [](const QVariant &) { return QStringLiteral("---"); };
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    o.Texterkennungszeichen.clear();
    ScriptedResponder answers(ButtonNo);
    GridNachCSVExportieren(&grid, o, target(QStringLiteral("CSV/h.csv")));
    const QStringList lines = csv(target(QStringLiteral("CSV/h.csv"))).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(";---;3,14;"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral(";---;1234,50;"))) << lines[2].toStdString();
}

} // namespace
