// CSV and XML export of 65,000 rows and 10 columns (texts, numbers, a date, a lookup and a coded
// column) from a list in grid mode, fetch included, beside a bare loop that writes the same
// file from the same query with QTextStream and QXmlStreamWriter.

#include "FreshDatabase.h"
#include "ui/grids/GridExportCSV.h"
#include "ui/grids/GridExportFrame.h"
#include "ui/grids/GridExportValues.h"
#include "ui/grids/GridExportXML.h"
#include "platform/db/FbQuery.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace grid;

namespace {

// The number of records the script inserts, and with it the size of every file written here.
constexpr int Rows = 65000;
// The position of each column matters: feldText chooses the format by index, so a column moved
// here has to move there and in Fields too.
const QString Select = QStringLiteral(
    "select ID, NAME, NOTE, COUNTRY, PRICE, AMOUNT, QTY, CREATED, PRICELISTID, PAYMENT_STATE from EXPORT_ITEMS");
// Headings and element names of the bare files and field names of the grid columns, in the order
// of the select list.
const char *const Fields[] = {"ID", "NAME", "NOTE", "COUNTRY", "PRICE", "AMOUNT", "QTY", "CREATED", "PRICELISTID",
                              "PAYMENT_STATE"};

// One database for all four cases, made on the first call and kept until the program ends. The
// callers fetch it before their loops, so its filling is not timed.
testsupport::FreshDatabase &database()
{
    static std::unique_ptr<testsupport::FreshDatabase> db;
    if (!db) {
        // The values are chosen to reach the branches of feldText: PRICELISTID runs from 0 to 9,
        // with 0 for "no entry", and PAYMENT_STATE through 10, 20 up to 60. Record 10, for
        // example, has PRICE 10.5, PRICELISTID 0 and PAYMENT_STATE 10 * (4 + 1) = 50.
        const QString script = QStringLiteral(
            "CREATE TABLE EXPORT_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), NOTE VARCHAR(100),\n"
            "  COUNTRY VARCHAR(2), PRICE NUMERIC(15,2), AMOUNT DOUBLE PRECISION, QTY INTEGER, CREATED TIMESTAMP,\n"
            "  PRICELISTID INTEGER, PAYMENT_STATE SMALLINT);\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= %1) DO BEGIN\n"
            "    INSERT INTO EXPORT_ITEMS VALUES (:I, 'Artikel ' || :I, 'Bemerkung zu Artikel ' || :I,\n"
            "      CASE MOD(:I, 3) WHEN 0 THEN 'DE' WHEN 1 THEN 'AT' ELSE 'CH' END, MOD(:I, 100) + 0.5,\n"
            "      :I / 7.0, MOD(:I, 50), DATEADD(MOD(:I, 30) DAY TO TIMESTAMP '2024-01-01 10:00:00'),\n"
            "      MOD(:I, 10), 10 * (MOD(:I, 6) + 1));\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n").arg(Rows);
        db = std::make_unique<testsupport::FreshDatabase>(QList<db::SqlScript>{{QStringLiteral("items.sql"), script}});
    }
    return *db;
}

// Gives the name of a price list by its number: 4 gives "Export". Entry 0 only fills the place,
// since 0, negative numbers and those from 10 up give the "not found" text. The grid export gets
// the same function through runExport, so both sides draw on one set of names.
QString preisliste(qint32 id)
{
    static const QStringList names = {"-", "Endkunden", "Händler", "Großhandel", "Export", "Aktion", "Intern",
                                      "Schule", "Verein", "Sonder"};
    return id > 0 && id < names.size() ? names[id] : QStringLiteral("(nicht gefunden)");
}

// The list page: a DB table view in grid mode with a buffer of 100 rows.
struct Page
{
    // Wires the page from the data upwards: the query gets its text, the model the query, the view
    // the model, and then one column is added per field. Nothing is opened here; runExport does
    // that in its loop.
    explicit Page(db::FbConnection &c) : query(&c)
    {
        query.sql().setText(Select);
        model.setDataSet(&query);
        view = grid.addView(ViewKind::DBTable, QStringLiteral("tvItems"));
        view->setDataModel(&model);
        for (const char *f : Fields)
            view->addColumn(QStringLiteral("col") + QLatin1String(f), QLatin1String(f), QLatin1String(f));
        view->setGridModeBufferCount(100);
        view->setGridMode(true);
    }
    // Keep this order: members are destroyed from the last to the first, so the grid goes before
    // the model it shows, and the model before the query it reads.
    db::FbCursor query;
    DatasetModel model;
    GridControl grid;
    GridView *view;
};

// The same texts as the export, written straight from the query.
QString zahl(double v)
{
    // Two decimals, then trailing zeros and a bare point are cut and the point becomes a comma:
    // 7.5 goes "7.50", "7.5", "7,5". For 100 the zeros are cut only as far as the point, "100.",
    // which then goes as well and leaves "100"; without the fixed decimals the loop would eat into
    // whole numbers.
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// Turns field f of the current record into its text, by the position in Select. Both bare loops
// use it for every cell, so a change here alters the CSV and the XML file alike.
QString feldText(db::FbCursor &q, int f)
{
    const db::Field &field = q.fieldByIndex(f);
    switch (f) {
    case 4:
    case 5: return zahl(field.asDouble());
    case 7: return field.asDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // Zero is caught before the lookup because it means no entry; preisliste would answer it with
    // "(nicht gefunden)".
    case 8: return field.asInteger() == 0 ? QStringLiteral("(keine Angabe)") : preisliste(field.asInteger());
    case 9: {
        static const char *const words[] = {"offen", "teilweise bezahlt", "vollständig bezahlt", "in Prüfung",
                                            "uneinbringbar", "Mahnung fällig"};
        // Codes are the tens from 10 to 60: 30 gives index 30 / 10 - 1 = 2, "vollständig bezahlt".
        // The remainder turns away values such as 35, and the range turns away 0 and 70, which are
        // multiples of ten too but lie outside the array.
        const int code = field.asInteger();
        return code % 10 == 0 && code >= 10 && code <= 60 ? QString::fromUtf8(words[code / 10 - 1])
                                                          : QStringLiteral("(keine Angabe)");
    }
    default: return field.asString();
    }
}

void BM_BareCsv(benchmark::State &state)
{
    auto &db = database();
    testsupport::TempFolder folder;
    for (auto _ : state) {
        db::FbCursor q(&db.connection());
        q.sql().setText(Select);
        q.open();
        QFile file(folder.file(QStringLiteral("bare.csv")));
        file.open(QIODevice::WriteOnly);
        // Declared after the file, so it is destroyed first and writes out its buffer while the
        // file still exists. That happens at the end of each pass, inside the timed part.
        QTextStream out(&file);
        // Has to be set before the first output, since the mark belongs at the very start of the
        // file.
        out.setGenerateByteOrderMark(true);
        // The separator goes with the opening quote of every field but the first, so a line reads
        // "ID";"NAME" with no semicolon at either end. Values are written between the quotes
        // unchanged; the generated texts hold no quotes themselves.
        for (int f = 0; f < 10; ++f)
            out << (f ? ";\"" : "\"") << Fields[f] << '"';
        out << "\r\n";
        for (; !q.eof(); q.next()) {
            for (int f = 0; f < 10; ++f)
                out << (f ? ";\"" : "\"") << feldText(q, f) << '"';
            out << "\r\n";
        }
    }
}

void BM_BareXml(benchmark::State &state)
{
    auto &db = database();
    testsupport::TempFolder folder;
    for (auto _ : state) {
        db::FbCursor q(&db.connection());
        q.sql().setText(Select);
        q.open();
        QFile file(folder.file(QStringLiteral("bare.xml")));
        file.open(QIODevice::WriteOnly);
        QXmlStreamWriter xml(&file);
        xml.setAutoFormatting(true);
        xml.writeStartDocument(QStringLiteral("1.0"));
        xml.writeStartElement(QStringLiteral("GRID_EXPORT"));
        // The counter goes into the element name, so the records run from RECORD_0 to
        // RECORD_64999. It has to advance together with the cursor.
        for (int i = 0; !q.eof(); q.next(), ++i) {
            xml.writeStartElement(QStringLiteral("RECORD_%1").arg(i));
            for (int f = 0; f < 10; ++f)
                xml.writeTextElement(QLatin1String(Fields[f]), feldText(q, f));
            xml.writeEndElement();
        }
        // Also closes GRID_EXPORT, the one element still open.
        xml.writeEndDocument();
    }
}

// The frame shared by the two grid cases: it sets the hooks, builds the page once and calls the
// given export in every pass. The callable gets the grid and the temporary folder, and chooses its
// own options and file name.
template <class Export>
void runExport(benchmark::State &state, Export &&exportieren)
{
    auto &db = database();
    // Whatever list is asked for, the answer comes from preisliste, so no lookup table is needed
    // in the database.
    setExportNachschlageLeser([](ExportNachschlageListe, qint32 id) { return preisliste(id); });
    setExportOrdnerOeffner([](const QString &) {});
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonNo);
    testsupport::TempFolder folder;
    // Building the page lies outside the loop and is not timed; only opening the model, exporting
    // and clearing the answers are.
    Page page(db.connection());
    for (auto _ : state) {
        page.model.open(); // the page as shown: the first 100 rows
        exportieren(page.grid, folder);
        answers.clear();
    }
}

void BM_GridCsv(benchmark::State &state)
{
    runExport(state, [](GridControl &grid, testsupport::TempFolder &folder) {
        TExportOptionenCSV o;
        // The options are set to their starting values before use, and anew in every pass, so one
        // export cannot change the settings of the next.
        ExportOptionenCSVInitialisieren(o);
        GridNachCSVExportieren(&grid, o, folder.file(QStringLiteral("CSV/grid.csv")));
    });
}

void BM_GridXml(benchmark::State &state)
{
    runExport(state, [](GridControl &grid, testsupport::TempFolder &folder) {
        GridNachXMLExportieren(&grid, folder.file(QStringLiteral("XML/grid.xml")));
    });
}

} // namespace

// Each bare case stands directly before the grid case of the same format, which puts the figures
// to compare side by side. The fixed count replaces the library's own search for a number of
// iterations.
BENCHMARK(BM_BareCsv)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridCsv)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareXml)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridXml)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char **argv)
{
    // Must come before QApplication, which reads the variable when it is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program starts: the local time zone read once, not at every timestamp fetched.
    ferolt::os::readLocalTimeZoneOnce();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
