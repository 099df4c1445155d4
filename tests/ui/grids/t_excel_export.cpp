/*
 * Exports grids to Excel workbooks and checks the files from outside: with xlrd through a Python
 * script, with the project's own workbook reader, and with LibreOffice where it is installed. One
 * database is shared by all tests of the suite, while folder, recorded paths and hooks are set up
 * anew for each test. A test usually builds a list over a query, installs a scripted responder,
 * calls the export and reads the file back. Row 0 of a sheet holds the captions, so data and group
 * rows start at index 1.
 */
#include "FreshDatabase.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridExportFrame.h"
#include "platform/workbook/XLSNumberFormats.h"
#include "platform/workbook/XLSValueFormatter.h"
#include "platform/workbook/XLSWorkbook.h"
#include "platform/db/FbTransaction.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// Encodes a plain red picture of the given size in memory, so that the tests need no image file.
QByteArray pngBytes(int w, int h)
{
    QImage bild(w, h, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    bild.save(&b, "PNG");
    return bytes;
}

// Reads a workbook back with xlrd (formatting information on) as JSON: per sheet the rows of
// cells (value, bold, fill pattern and colour, format string, horizontal alignment) and the
// column widths and row heights in pixels.
QJsonArray readBack(const QString &file)
{
    // Type 0 is an empty cell, fill pattern 1 a solid fill, horizontal alignment 3 right; vertical
    // alignment 0 is top and 2 bottom. A column or row without a size record of its own yields -1.
    static const char *script = R"PY(
import json, sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = []
for s in b.sheets():
    rows = []
    for r in range(s.nrows):
        cells = []
        for c in range(s.ncols):
            cell = s.cell(r, c)
            xf = b.xf_list[cell.xf_index]
            font = b.font_list[xf.font_index]
            fmt = b.format_map[xf.format_key].format_str if xf.format_key in b.format_map else ''
            cells.append({'v': cell.value, 't': cell.ctype, 'bold': bool(font.bold) or font.weight >= 700,
                          'pattern': xf.background.fill_pattern, 'bg': xf.background.pattern_colour_index,
                          'rgb': list(b.colour_map.get(xf.background.pattern_colour_index) or []),
                          'fmt': fmt, 'halign': xf.alignment.hor_align, 'valign': xf.alignment.vert_align})
        rows.append(cells)
    widths = [s.colinfo_map[c].width if c in s.colinfo_map else -1 for c in range(s.ncols)]
    heights = [s.rowinfo_map[r].height if r in s.rowinfo_map else -1 for r in range(s.nrows)]
    out.append({'name': s.name, 'rows': rows, 'widths': widths, 'heights': heights})
print(json.dumps(out))
)PY";
    QProcess p;
    // With -c the script itself is not counted as an argument, so the file arrives as sys.argv[1].
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    p.waitForFinished(60000);
    const QByteArray err = p.readAllStandardError();
    // Any error output counts as a failure, but the function still returns. If the script broke
    // off, the array is empty, which is why callers that go on to index sheets should check the
    // size first.
    if (!err.isEmpty())
        ADD_FAILURE() << err.toStdString();
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

// A product list: name, two prices with one display format, a quantity, a memo, a picture and
// a null column.
class ExcelExport : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // ID 2 is the only row with a negative sale price (-12.5); the others hold ID + 0.25. IDs
        // 1 and 2 share one group, the remaining 118 are in "Rest". PICTURE and LEER are not
        // inserted and stay null. The view pairs 120 rows with 25 to get 3,000, and its key A.ID *
        // 1000 + B.ID stays unique because B.ID is below 1000.
        const QString script = QStringLiteral(
            "CREATE TABLE XLS_ITEMS (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(60), GRUPPE VARCHAR(60),\n"
            "  DEFAULTSALEPRICE DOUBLE PRECISION, PURCHASE DOUBLE PRECISION, QTY INTEGER, NOTE VARCHAR(200),\n"
            "  PICTURE BLOB SUB_TYPE 0, LEER VARCHAR(10));\n"
            "SET TERM ^ ;\n"
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN\n"
            "  WHILE (I <= 120) DO BEGIN\n"
            "    INSERT INTO XLS_ITEMS (ID, NAME, GRUPPE, DEFAULTSALEPRICE, PURCHASE, QTY, NOTE) VALUES (:I,\n"
            "      'Artikel ' || :I, CASE WHEN :I <= 2 THEN 'CONTACT_LABEL_WITH_NO 4711' ELSE 'Rest' END,\n"
            "      CASE WHEN :I = 2 THEN -12.5 ELSE :I + 0.25 END, :I * 2.0, :I, 'Zeile eins' || ASCII_CHAR(10) || 'zwei');\n"
            "    I = I + 1;\n"
            "  END\n"
            "END^\n"
            "SET TERM ; ^\n"
            "COMMIT;\n"
            // 3,000 rows for the progress, which is looked at every 1,000 rows.
            "CREATE VIEW XLS_VIELE (ID, NAME, GRUPPE, DEFAULTSALEPRICE, PURCHASE, QTY, NOTE, PICTURE, LEER) AS\n"
            "  SELECT A.ID * 1000 + B.ID, A.NAME, A.GRUPPE, A.DEFAULTSALEPRICE, A.PURCHASE, A.QTY, A.NOTE, A.PICTURE, A.LEER\n"
            "  FROM XLS_ITEMS A CROSS JOIN XLS_ITEMS B WHERE B.ID <= 25;\n"
            "COMMIT;\n");
        // Created once for the suite, so changes made by one test are seen by those after it; the
        // picture test writes only to rows 5 and 6.
        database = new testsupport::FreshDatabase(QList<db::SqlScript>{{QStringLiteral("xls.sql"), script}});
    }
    static void TearDownTestSuite() { delete database; database = nullptr; }
    static testsupport::FreshDatabase *database;

    void SetUp() override
    {
        // The setters return the previous hook, which TearDown puts back. In between, the path of
        // a finished export is only recorded and no program or folder window opens.
        geoeffnetVorher = setExcelDateiOeffner([this](const QString &d) { geoeffnet << d; });
        ordnerVorher = setExportOrdnerOeffner([](const QString &) {});
    }
    void TearDown() override
    {
        setExcelDateiOeffner(geoeffnetVorher);
        setExportOrdnerOeffner(ordnerVorher);
        // The row limit per sheet is not part of the fixture, so a value set in one test would
        // otherwise carry over into the next.
        setExcelZeilenJeBlatt(0);
    }
    // A product grid over the rows that meet a condition. The columns get the sheet indexes 0 to 6
    // in the order they are added: name, group, sale price, purchase price, quantity, memo, empty
    // column. ID and PICTURE are selected but get no column here, so a test can add the picture as
    // column 7.
    struct Liste
    {
        explicit Liste(db::FbConnection &c, const QString &bedingung, const QString &tabelle = QStringLiteral("XLS_ITEMS"))
            : query(&c)
        {
            // Sorting by ID fixes the row positions the tests rely on: without groups, ID n stands
            // in sheet row n when the condition starts at 1.
            query.sql().setText(QStringLiteral("select ID, NAME, GRUPPE, DEFAULTSALEPRICE, PURCHASE, QTY, NOTE, PICTURE, "
                                               "LEER from ") + tabelle + QStringLiteral(" where ") + bedingung
                                + QStringLiteral(" order by ID"));
            model.setDataSet(&query);
            view = grid.addView(ViewKind::DBTable, QStringLiteral("tv"));
            view->setDataModel(&model);
            name = view->addColumn(QStringLiteral("colName"), QStringLiteral("NAME"), QStringLiteral("Bezeichnung"));
            gruppe = view->addColumn(QStringLiteral("colGruppe"), QStringLiteral("GRUPPE"), QStringLiteral("Gruppe"));
            preis = view->addColumn(QStringLiteral("colPreis"), QStringLiteral("DEFAULTSALEPRICE"), QStringLiteral("VK"));
            ek = view->addColumn(QStringLiteral("colEK"), QStringLiteral("PURCHASE"), QStringLiteral("EK"));
            menge = view->addColumn(QStringLiteral("colMenge"), QStringLiteral("QTY"), QStringLiteral("Menge"));
            notiz = view->addColumn(QStringLiteral("colNotiz"), QStringLiteral("NOTE"), QStringLiteral("Notiz"));
            leer = view->addColumn(QStringLiteral("colLeer"), QStringLiteral("LEER"), QStringLiteral("Leer"));
            preis->editor().displayFormat = QStringLiteral("#,0.00 €");
            ek->editor().displayFormat = QStringLiteral("#,0.00 €");
            notiz->setEditorKind(EditorKind::Memo);
            name->setWidth(150);
            grid.resize(900, 500);
            grid.show();
            // Opened last, when the columns, their formats and the editor kinds are in place.
            model.open();
        }
        // The model is declared after the cursor and the grid after the model, so each is
        // destroyed before the one it reads from.
        db::FbCursor query;
        DatasetModel model;
        GridControl grid;
        GridView *view;
        GridColumn *name, *gruppe, *preis, *ek, *menge, *notiz, *leer;
    };
    QString ziel(const QString &name) const { return ordner.file(QStringLiteral("XLS/") + name); }

    testsupport::TempFolder ordner;
    QStringList geoeffnet;
    ExcelDateiOeffner geoeffnetVorher;
    ExportOrdnerOeffner ordnerVorher;
};

testsupport::FreshDatabase *ExcelExport::database = nullptr;

} // namespace

TEST_F(ExcelExport, RowsCaptionsFormatsAndSizesFollowTheGrid)
{
    Liste l(database->connection(), QStringLiteral("ID <= 3"));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("liste.xls")), daProdukte);
    // The finished file is passed to the opener exactly once, with its full path.
    ASSERT_EQ(geoeffnet, QStringList{ziel(QStringLiteral("liste.xls"))});
    const QJsonArray blaetter = readBack(ziel(QStringLiteral("liste.xls")));
    ASSERT_EQ(blaetter.size(), 1);
    const QJsonObject b = blaetter[0].toObject();
    EXPECT_EQ(b[QStringLiteral("name")].toString(), QStringLiteral("liste")) << "the sheet is named after the list";
    const QJsonArray zeilen = b[QStringLiteral("rows")].toArray();
    ASSERT_EQ(zeilen.size(), 4);
    // Row and column of the sheet, with the caption row as row 0.
    auto zelle = [&](int r, int c) { return zeilen[r].toArray()[c].toObject(); };
    EXPECT_EQ(zelle(0, 0)[QStringLiteral("v")].toString(), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(zelle(0, 6)[QStringLiteral("v")].toString(), QStringLiteral("Leer"));
    EXPECT_EQ(zelle(1, 0)[QStringLiteral("v")].toString(), QStringLiteral("Artikel 1"));
    EXPECT_EQ(zelle(3, 4)[QStringLiteral("v")].toDouble(), 3.0);
    // A negative default price: right-aligned "ab " text; a positive one a number in its format.
    EXPECT_EQ(zelle(2, 2)[QStringLiteral("v")].toString(), QStringLiteral("ab 12,50"));
    // Right-aligned, so that the text for -12.5 lines up with the numbers of the column.
    EXPECT_EQ(zelle(2, 2)[QStringLiteral("halign")].toInt(), 3);
    EXPECT_DOUBLE_EQ(zelle(1, 2)[QStringLiteral("v")].toDouble(), 1.25);
    EXPECT_EQ(zelle(1, 2)[QStringLiteral("fmt")].toString(), QStringLiteral("#,0.00 €"));
    EXPECT_EQ(zelle(1, 3)[QStringLiteral("fmt")].toString(), QStringLiteral("#,0.00 €"));
    // The memo wraps... and every written cell stands at the top.
    EXPECT_EQ(zelle(1, 5)[QStringLiteral("valign")].toInt(), 0);
    // A null cell is empty and has no format of its own.
    EXPECT_EQ(zelle(1, 6)[QStringLiteral("t")].toInt(), 0);
    // Bottom is the format's default alignment, which shows that the export left the null cell
    // alone; the written cells are set to top.
    EXPECT_EQ(zelle(1, 6)[QStringLiteral("valign")].toInt(), 2);
    // Widths follow the grid's pixels (xlrd gives 1/256 character units).
    const QJsonArray breiten = b[QStringLiteral("widths")].toArray();
    // Only the order is compared: the name column was set to 150 pixels, the group column kept its
    // default width.
    EXPECT_GT(breiten[0].toInt(), breiten[1].toInt());
    const QJsonArray hoehen = b[QStringLiteral("heights")].toArray();
    if (l.grid.rowHeight() > 0) {
        // Row heights are stored in twips, 1/20 of a point. At 96 dpi a pixel is 0.75 points,
        // hence 15 twips: a row of 20 pixels gives 300.
        EXPECT_EQ(hoehen[1].toInt(), l.grid.rowHeight() * 15);
    }

    // Two columns of one display format share one format entry.
    xls::TXLSFile zurueck;
    zurueck.OpenFile(ziel(QStringLiteral("liste.xls")));
    int eintraege = 0;
    // Counts the format entries with this text in the whole workbook, so a second entry made for
    // the purchase column would raise the sum to 2.
    for (int i = 0; i < zurueck.Workbook().FormatStrings().FormatsCount(); ++i)
        eintraege += zurueck.Workbook().FormatStrings().GetFormat(i).FormatString.compare(QStringLiteral("#,0.00 €"), Qt::CaseInsensitive) == 0;
    EXPECT_EQ(eintraege, 1);
}

// A new document's date is a timestamp; its date column writes a whole-day date cell, not a
// serial with the time as a fraction, and an amount column its pattern.
TEST_F(ExcelExport, ADateColumnWritesADateCellWithoutTheTimeOfDay)
{
    db::FbCursor query(&database->connection());
    // The values are constants; the table with ID = 1 only supplies exactly one row.
    query.sql().setText(QStringLiteral("select ID, CAST('2026-12-30 17:45:45' AS TIMESTAMP) AS CREATED, "
                                       "CAST(107.1 AS DOUBLE PRECISION) AS TOTAL from XLS_ITEMS where ID = 1"));
    DatasetModel model;
    model.setDataSet(&query);
    GridControl grid;
    GridView *view = grid.addView(ViewKind::DBTable, QStringLiteral("tv"));
    view->setDataModel(&model);
    view->addColumn(QStringLiteral("colDatum"), QStringLiteral("CREATED"), QStringLiteral("Datum"))
        ->setEditorKind(EditorKind::Date);
    view->addColumn(QStringLiteral("colBetrag"), QStringLiteral("TOTAL"), QStringLiteral("Betrag"))
        ->setEditorKind(EditorKind::Currency);
    model.open();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    GridNachExcelExportieren(&grid, ziel(QStringLiteral("Rechnungen.xls")), daProdukte);

    xls::TXLSFile zurueck;
    zurueck.OpenFile(ziel(QStringLiteral("Rechnungen.xls")));
    xls::TWorkbook &wb = zurueck.Workbook();
    // Row 1 is the first row below the captions, column 0 the date.
    xls::TCell *datum = wb.Sheets().Item(0)->Cells().FindCell(1, 0);
    ASSERT_NE(datum, nullptr);
    const QVariant wert = datum->Value();
    // A serial counts whole days and keeps the time as a fraction; 17:45:45 would add about 0.74
    // and fail the comparison.
    EXPECT_DOUBLE_EQ(xls::DateTimeToSerial(wert), xls::DateTimeToSerial(QDate(2026, 12, 30))) << wert.toString().toStdString();
    EXPECT_EQ(xls::FormatKind(wb.FormatStrings().GetFormat(datum->FormatStringIndex()).FormatString), "date");
    xls::TCell *betrag = wb.Sheets().Item(0)->Cells().FindCell(1, 1);
    ASSERT_NE(betrag, nullptr);
    // The column has no display format of its own, so the pattern comes from its currency editor
    // kind.
    EXPECT_EQ(wb.FormatStrings().GetFormat(betrag->FormatStringIndex()).FormatString, QStringLiteral("#,0.00 €"));
    // Nothing but the export itself in its folder.
    EXPECT_EQ(QDir(ordner.file(QStringLiteral("XLS"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Rechnungen.xls")});
}

TEST_F(ExcelExport, GroupRowsAreBoldAndShadedAndProductCaptionsGetTheirLabel)
{
    // The four rows fall into two groups of two: IDs 1 and 2 under the contact label, 3 and 4
    // under "Rest".
    Liste l(database->connection(), QStringLiteral("ID <= 4"));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    l.view->groupBy(l.gruppe);
    // The export follows what the grid shows, so the groups must be open for the detail rows to be
    // written.
    l.view->expandAll();
    GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("gruppen.xls")), daGekaufteProdukteDerKunden);
    QJsonArray zeilen = readBack(ziel(QStringLiteral("gruppen.xls")))[0].toObject()[QStringLiteral("rows")].toArray();
    // Captions, two group rows and four detail rows. Row 1 is the first group row and row 2 its
    // first detail row.
    ASSERT_EQ(zeilen.size(), 1 + 2 + 4);
    const QJsonObject gruppe = zeilen[1].toArray()[0].toObject();
    // The placeholder in the group value is replaced because of the list kind passed to the
    // export; the same group keeps its raw text further down, where daProdukte is passed.
    EXPECT_TRUE(gruppe[QStringLiteral("v")].toString().contains(QStringLiteral("Kunde Nr. 4711")))
        << gruppe[QStringLiteral("v")].toString().toStdString();
    EXPECT_TRUE(gruppe[QStringLiteral("bold")].toBool());
    // The shading covers the whole width of the group row, not just the cell with the caption.
    for (const QJsonValue &z : zeilen[1].toArray()) {
        EXPECT_EQ(z.toObject()[QStringLiteral("pattern")].toInt(), 1);
        // Palette entry 15 of the library is silver.
        EXPECT_EQ(z.toObject()[QStringLiteral("rgb")].toArray(), (QJsonArray{192, 192, 192}));
    }
    EXPECT_FALSE(zeilen[2].toArray()[0].toObject()[QStringLiteral("bold")].toBool());

    // Elsewhere the caption stays; a collapsed group writes its group row only.
    l.view->collapseAll();
    GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("zu.xls")), daProdukte);
    zeilen = readBack(ziel(QStringLiteral("zu.xls")))[0].toObject()[QStringLiteral("rows")].toArray();
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[1].toArray()[0].toObject()[QStringLiteral("v")].toString().contains(QStringLiteral("CONTACT_LABEL_WITH_NO")));
}

TEST_F(ExcelExport, PicturesAreScaledAndABadBlobWritesNoFile)
{
    struct Fall
    {
        // Picture width and height, then column width and row height.
        int w, h, spalte, zeile;
        QSize erwartet;
    };
    // A picture wider than its column is scaled to the column width, even if it then exceeds the
    // row: 400 to 100 is a quarter, so 200 becomes 50 in a row of 20. If the width fits, the row
    // height decides: 400 to 80 is a fifth, so 100 becomes 20, and 40 x 40 becomes 20 x 20. A
    // picture that fits both ways, such as 50 x 20, keeps its size.
    const Fall faelle[] = {{400, 200, 100, 20, QSize(100, 50)}, {100, 400, 200, 80, QSize(20, 80)},
                           {50, 20, 100, 20, QSize(50, 20)}, {40, 40, 100, 20, QSize(20, 20)}};
    for (const Fall &f : faelle)
        EXPECT_EQ(ExcelBildGroesse(f.w, f.h, f.spalte, f.zeile), f.erwartet) << f.w << "x" << f.h;
    // One pair of parentheses goes, as does the part up to the colon, and the product label is
    // replaced by its German text.
    EXPECT_EQ(ExcelGruppenTitel(QStringLiteral("((CONTACT_LABEL : POSITION_PRODUCT_LABEL_WITH_NO 3))"), daGelieferteProdukteDerLieferanten),
              QStringLiteral("(Produkt Nr. 3)"));

    {
        // Committed before the lists below are opened, since their cursors are not given this
        // transaction.
        db::FbTransaction t(&database->connection());
        t.start();
        db::FbQuery q(&database->connection(), &t);
        q.sql().setText(QStringLiteral("update XLS_ITEMS set PICTURE = :P where ID = 5"));
        q.param(QStringLiteral("P")).setBytes(pngBytes(400, 200));
        q.execute();
        q.sql().setText(QStringLiteral("update XLS_ITEMS set PICTURE = :P where ID = 6"));
        // These bytes cannot be decoded as an image and stand for a damaged picture.
        q.param(QStringLiteral("P")).setBytes(QByteArray("kein Bild, nur Text"));
        q.execute();
        t.commit();
    }
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    {
        Liste l(database->connection(), QStringLiteral("ID = 5"));
        GridColumn *bild = l.view->addColumn(QStringLiteral("colBild"), QStringLiteral("PICTURE"), QStringLiteral("Bild"));
        bild->setEditorKind(EditorKind::BlobImage);
        bild->setWidth(100);
        GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("bild.xls")), daProdukte);
        ASSERT_TRUE(QFileInfo::exists(ziel(QStringLiteral("bild.xls"))));
        xls::TXLSFile zurueck;
        zurueck.OpenFile(ziel(QStringLiteral("bild.xls")));
        xls::TXLSImages &bilder = zurueck.Workbook().Sheets().Item(0)->Images();
        ASSERT_EQ(bilder.Count(), 1);
        // Counted from 0: the picture column follows the seven columns of the list, and row 1 is
        // the first below the captions.
        EXPECT_EQ(bilder.Item(0)->LeftColumn(), 7);
        EXPECT_EQ(bilder.Item(0)->TopRow(), 1);
    }
    {
        Liste l(database->connection(), QStringLiteral("ID = 6"));
        GridColumn *bild = l.view->addColumn(QStringLiteral("colBild"), QStringLiteral("PICTURE"), QStringLiteral("Bild"));
        bild->setEditorKind(EditorKind::BlobImage);
        // Drops the dialogs of the first export, so that the check below concerns this one alone.
        antworten.clear();
        GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("kaputt.xls")), daProdukte);
        // One unreadable picture ends the whole export: no partial file is left and no dialog
        // tells of it.
        EXPECT_FALSE(QFileInfo::exists(ziel(QStringLiteral("kaputt.xls"))));
        EXPECT_TRUE(antworten.requests().isEmpty());
    }
}

TEST_F(ExcelExport, CancelKeepsTheRowsWrittenAndLongListsGoOnFurtherSheets)
{
    // The condition holds for all 3,000 rows of the view.
    Liste l(database->connection(), QStringLiteral("ID > 0"), QStringLiteral("XLS_VIELE"));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    // The progress window's cancel button, pressed when it shows the 1,001st row.
    QStringList gezeigt;
    // With interval 0 the timer fires whenever events are processed. The export runs in this same
    // thread, so the handler gets its turn only when the export lets events through.
    QTimer abbrechen;
    abbrechen.setInterval(0);
    QObject::connect(&abbrechen, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            for (QLabel *label : w->findChildren<QLabel *>())
                if (label->isVisible() && label->text().startsWith(QStringLiteral("Datensatz "))) {
                    // The timer can fire many times while one text is showing; only a change of
                    // text is recorded.
                    if (gezeigt.isEmpty() || gezeigt.last() != label->text())
                        gezeigt << label->text();
                    // Setting the flag stands in for a press of the button. It happens while row
                    // 1001 is announced but not yet written.
                    if (label->text().startsWith(QStringLiteral("Datensatz 1001 ")))
                        FortschrittAbgebrochen = true;
                }
    });
    abbrechen.start();
    GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("abbruch.xls")), daProdukte);
    // Stopped before the second export, which must run to its end.
    abbrechen.stop();
    const int zeilen = readBack(ziel(QStringLiteral("abbruch.xls")))[0].toObject()[QStringLiteral("rows")].toArray().size();
    // The captions and the first 1,000 rows; cancelling keeps the file and drops the rows from
    // 1001 on.
    EXPECT_EQ(zeilen, 1 + 1000);
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Datensatz 1 von 3000 wird exportiert..."),
                                    QStringLiteral("Datensatz 1001 von 3000 wird exportiert...")}));

    Liste alle(database->connection(), QStringLiteral("ID > 0"));
    // 120 rows at 50 to a sheet make three sheets of 50, 50 and 20 rows.
    setExcelZeilenJeBlatt(50);
    GridNachExcelExportieren(&alle.grid, ziel(QStringLiteral("blaetter.xls")), daProdukte);
    const QJsonArray blaetter = readBack(ziel(QStringLiteral("blaetter.xls")));
    ASSERT_EQ(blaetter.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QJsonArray z = blaetter[i].toObject()[QStringLiteral("rows")].toArray();
        EXPECT_EQ(z[0].toArray()[0].toObject()[QStringLiteral("v")].toString(), QStringLiteral("Bezeichnung"));
        // The captions are repeated on each sheet and do not count towards the limit: 51, 51 and
        // 21 rows in all.
        EXPECT_EQ(z.size(), i < 2 ? 51 : 21);
        EXPECT_EQ(blaetter[i].toObject()[QStringLiteral("name")].toString(),
                  i == 0 ? QStringLiteral("blaetter") : QStringLiteral("blaetter %1").arg(i + 1));
        // The sheets join without a gap or a repeated row: they begin with articles 1, 51 and 101.
        EXPECT_EQ(z[1].toArray()[0].toObject()[QStringLiteral("v")].toString(),
                  QStringLiteral("Artikel %1").arg(i * 50 + 1));
    }
}

// A column that formats its own cells (the products' sale price) shows its places in the workbook
// as in the list (1.234,50; one place where the cell shows one), not as the bare number (1234,5).
TEST_F(ExcelExport, AColumnFormattingItsOwnCellsKeepsThePlacesItShows)
{
    Liste l(database->connection(), QStringLiteral("ID <= 2"));
    // Liste gave both price columns a display format; it is cleared so that the callback alone
    // determines what the cells show.
    l.ek->editor().displayFormat.clear();
    // For ID 1 the purchase price is 2.0, and 2.0 * 617.25 = 1234.5 is shown as "1.234,50", a text
    // with a thousands separator and two places.
    l.ek->editor().onGetDisplayText = [](const QVariant &v) { return QLocale(QLocale::German).toString(v.toDouble() * 617.25, 'f', 2); };
    l.preis->editor().displayFormat.clear();
    l.preis->editor().onGetDisplayText = [](const QVariant &v) { return QLocale(QLocale::German).toString(v.toDouble(), 'f', 1); };
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    GridNachExcelExportieren(&l.grid, ziel(QStringLiteral("selbst.xls")), daProdukte);
    const QJsonArray zeilen = readBack(ziel(QStringLiteral("selbst.xls")))[0].toObject()[QStringLiteral("rows")].toArray();
    ASSERT_EQ(zeilen.size(), 3);
    auto zelle = [&](int r, int c) { return zeilen[r].toArray()[c].toObject(); };
    // The cell keeps the field's value 2.0, not the 1234.5 of the shown text; from that text only
    // the pattern is taken.
    EXPECT_EQ(zelle(1, 3)[QStringLiteral("v")].toDouble(), 2.0);
    EXPECT_EQ(zelle(1, 3)[QStringLiteral("fmt")].toString(), QStringLiteral("#,##0.00"));
    // The sale price 1.25 is shown with one place and no separator, so the pattern has neither a
    // second place nor grouping.
    EXPECT_EQ(zelle(1, 2)[QStringLiteral("fmt")].toString(), QStringLiteral("0.0"));
}

// LibreOffice opens the written list and shows every cell as the list holds it.
TEST_F(ExcelExport, LibreOfficeReadsEveryCellOfTheList)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    // The replacement has exactly 12 characters, so the text keeps its length of 300, with umlauts
    // and the euro sign at its start.
    const QString lang = QString(300, QLatin1Char('x')).replace(0, 12, QStringLiteral("Größe € äöü "));
    db::FbCursor query(&database->connection());
    // RDB$DATABASE is Firebird's system table with a single row, which gives one data row of
    // constants. The postcode and the number are texts with leading zeros, which would be lost if
    // they were written as numbers.
    query.sql().setText(QStringLiteral(
        "select CAST('Müller & Söhne, Straße € 5' AS VARCHAR(60)) AS NAME, CAST('01234' AS VARCHAR(10)) AS PLZ, "
        "CAST('0815' AS VARCHAR(10)) AS NR, CAST(-1234.5 AS DOUBLE PRECISION) AS BETRAG, "
        "CAST('2026-02-28' AS DATE) AS DATUM, CAST(19.0 AS DOUBLE PRECISION) AS MWST, "
        "CAST(-7 AS DOUBLE PRECISION) AS SATZ, CAST(5 AS DOUBLE PRECISION) AS ANTEIL, CAST('2026-12-30 17:45:45' AS TIMESTAMP) AS ERFASST, "
        "CAST('2026-12-29 00:00:00' AS TIMESTAMP) AS GEAENDERT, CAST(NULL AS VARCHAR(10)) AS LEER, CAST('%1' AS VARCHAR(400)) AS LANG, CAST(7 AS INTEGER) AS MENGE "
        "from RDB$DATABASE").arg(lang));
    DatasetModel model;
    model.setDataSet(&query);
    GridControl grid;
    GridView *view = grid.addView(ViewKind::DBTable, QStringLiteral("tv"));
    view->setDataModel(&model);
    view->addColumn(QStringLiteral("colName"), QStringLiteral("NAME"), QStringLiteral("Name"));
    view->addColumn(QStringLiteral("colPlz"), QStringLiteral("PLZ"), QStringLiteral("PLZ"));
    view->addColumn(QStringLiteral("colNr"), QStringLiteral("NR"), QStringLiteral("Nr."));
    view->addColumn(QStringLiteral("colBetrag"), QStringLiteral("BETRAG"), QStringLiteral("Betrag"))->editor().displayFormat =
        QStringLiteral("#,0.00 €");
    view->addColumn(QStringLiteral("colDatum"), QStringLiteral("DATUM"), QStringLiteral("Datum"))->setEditorKind(EditorKind::Date);
    // In a workbook format a bare percent sign multiplies the value by 100, so 19.0 would appear
    // as 1900.00 %. The export has to write the sign as plain text for 19.00 % to come out.
    view->addColumn(QStringLiteral("colMwst"), QStringLiteral("MWST"), QStringLiteral("MwSt"))->editor().displayFormat =
        QStringLiteral("0.00 %");
    // Two sections, one for positive and one for negative numbers; -7 must come out with a single
    // minus sign.
    view->addColumn(QStringLiteral("colSatz"), QStringLiteral("SATZ"), QStringLiteral("Satz"))->editor().displayFormat =
        QStringLiteral(",0.0 %;-,0.0 %");
    // Here the sign is already quoted and must not be quoted a second time.
    view->addColumn(QStringLiteral("colAnteil"), QStringLiteral("ANTEIL"), QStringLiteral("Anteil"))->editor().displayFormat =
        QStringLiteral("0 \"%\"");
    // No editor kind is set for this column and the next, so the value decides: 17:45:45 is shown
    // with its time, midnight in the next column as a date only.
    view->addColumn(QStringLiteral("colErfasst"), QStringLiteral("ERFASST"), QStringLiteral("Erfasst"));
    view->addColumn(QStringLiteral("colGeaendert"), QStringLiteral("GEAENDERT"), QStringLiteral("Geändert"));
    view->addColumn(QStringLiteral("colLeer"), QStringLiteral("LEER"), QStringLiteral("Leer"));
    view->addColumn(QStringLiteral("colLang"), QStringLiteral("LANG"), QStringLiteral("Lang"))->setEditorKind(EditorKind::Memo);
    view->addColumn(QStringLiteral("colMenge"), QStringLiteral("MENGE"), QStringLiteral("Menge"));
    model.open();
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    GridNachExcelExportieren(&grid, ziel(QStringLiteral("Kunden.xls")), daKunden);
    ASSERT_TRUE(QFileInfo::exists(ziel(QStringLiteral("Kunden.xls"))));

    QProcess p;
    // The profile lies in the test's folder, so the run neither depends on the user's settings nor
    // changes them.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + ordner.file(QStringLiteral("profil")),
                      QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                      QStringLiteral("--outdir"), ordner.file(QStringLiteral("csv")), ziel(QStringLiteral("Kunden.xls"))});
    // The wait is long because LibreOffice first has to set up the new profile.
    ASSERT_TRUE(p.waitForFinished(120000));
    QFile csv(ordner.file(QStringLiteral("csv/Kunden.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << p.readAllStandardError().toStdString();
    // None of the exported texts contains a line break, so each line of the file is one row of the
    // sheet.
    const QStringList zeilen = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0].trimmed(), QStringLiteral("Name,PLZ,Nr.,Betrag,Datum,MwSt,Satz,Anteil,Erfasst,Geändert,Leer,Lang,Menge"));
    // LibreOffice's profile shows numbers and dates in its own (English) way; a percent sign of the
    // list stays the sign after the number, and a time the list shows stays in the cell's format.
    EXPECT_EQ(zeilen[1].trimmed(), QStringLiteral("\"Müller & Söhne, Straße € 5\",01234,0815,\"-1,234.50 €\",2/28/2026,19.00 %,-7.0 %,5 %,30.12.2026 17:45:45,12/29/2026,,") + lang
                                       + QStringLiteral(",7"));
}
