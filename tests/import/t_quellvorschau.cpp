/*
 * Shows import files of different formats in the wizard's source preview and checks the resulting
 * tabs, grid cells, headings and offered source fields. An Assistent holds the tab control, the
 * first grid, the preview and a temporary folder; its zeigen makes the reader for a format,
 * prepares the preview with it and keeps it. Tests then read back tab texts, cells and field
 * names. One Assistent shows several files in a row, so a later file also proves that the tabs and
 * fields of the one before were replaced. The fault test calls the preview directly and compares
 * with the state before.
 */
#include "import/ImportStringGrid.h"
#include "import/readers/MdbSourceReader.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "import/uUN_Quellvorschau.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickList.h"

#include "TestFiles.h"
#include "readers/WorkbookFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <shapefil.h>
#include <xlsxwriter.h>

using namespace ferolt::import;

namespace {

QString q8(const char *t) { return QString::fromUtf8(t); }

// The wizard's tab control with its first tab and grid.
struct Assistent
{
    QTabWidget tabs;
    // Created without a parent; the layout of the constructor's page takes it over, so the tab
    // control deletes it together with the page.
    ImportStringGrid *erstes = new ImportStringGrid;
    TQuellVorschau vorschau;
    testsupport::TempFolder ordner;
    Assistent()
    {
        auto *seite = new QWidget;
        (new QVBoxLayout(seite))->addWidget(erstes);
        tabs.addTab(seite, QStringLiteral("Blatt 1"));
        vorschau.ErstesTabellenblattSetzen(erstes);
        tabs.resize(800, 500);
    }
    void zeigen(TImportDatenFormat format, const QString &datei)
    {
        // The assignment frees the reader of the file shown before; the member keeps the new one
        // alive after the call, for as long as the preview shows its file.
        leser = ImportLeserAnlegen(format);
        vorschau.QuellStringGridsVorbereiten(&tabs, format, *leser, datei, {}, false);
    }
    QStringList reiter() const
    {
        QStringList r;
        for (int i = 0; i < tabs.count(); ++i)
            r << tabs.tabText(i);
        return r;
    }
    QStringList felder() const
    {
        // The names in the order offered. A position here is not a column index: the headings A;;C
        // give the two names A and C, and C has ifFeldIndex 2.
        QStringList f;
        for (const TImportFeld &x : vorschau.QuellFelder())
            f << x.ifFeldName;
        return f;
    }
    std::unique_ptr<SourceReader> leser;
};

// Twelve columns, with the umlauts and the euro sign as escaped UTF-8 bytes. The first row has no
// number and quotes its decimal commas, the second has no firm and a day that does not exist, so
// empty, quoted and unusable values all pass through the preview.
const QByteArray kunden = "Nr;Firma;Vorname;Nachname;Anrede;Land;PLZ;Ort;Rabatt;Limit;Telefon;Geburtstag\n"
                          ";\"M\xC3\xBCller & S\xC3\xB6hne GmbH\";;\"M\xC3\xBCller\";Herr;DE;10115;Berlin;\"5,5\";\"1.000,00 \xE2\x82\xAC\";(030) 123/456;\n"
                          "K-10000;;Anna;\"O'Neil\";Frau;Deutschland;80331;M\xC3\xBCnchen;12.5;-500;;31.02.1980\n";

} // namespace

TEST(Quellvorschau, CsvOneTabHeadingsAndSourceFields)
{
    Assistent a;
    a.zeigen(idfCSV, a.ordner.write(QStringLiteral("kunden.csv"), kunden));
    EXPECT_EQ(a.reiter(), (QStringList{"Blatt 1"}));
    // isVisibleTo asks whether the bar would show once its parent does. The tab control has not
    // been shown yet, so isVisible would be false here in either case and prove nothing.
    EXPECT_FALSE(a.tabs.tabBar()->isVisibleTo(&a.tabs));
    EXPECT_EQ(a.vorschau.AktuellesQuellStringGrid(), a.erstes);
    EXPECT_EQ(a.vorschau.AktuellerQuellArbeitsblattName(), "Blatt 1");
    // Without headings every column is named by the caption row.
    EXPECT_EQ(a.erstes->fixedRows(), 1);
    EXPECT_EQ(a.felder().mid(0, 3), (QStringList{"1", "2", "3"}));
    EXPECT_FALSE(a.vorschau.ErsteZeileEnthaeltUeberschriften());

    // Two rounds, because switching the headings on and off must be reversible: a caption row
    // added twice or headings left over from the first round would show in the second.
    for (int runde = 0; runde < 2; ++runde) {
        a.vorschau.QuellStringGridAktualisieren(true);
        EXPECT_EQ(a.erstes->fixedRows(), 2);
        EXPECT_TRUE(a.vorschau.ErsteZeileEnthaeltUeberschriften());
        EXPECT_EQ(a.felder().size(), 12);
        EXPECT_EQ(a.felder().mid(0, 3), (QStringList{"Nr", "Firma", "Vorname"}));
        ferolt::ui::PickItemList liste;
        a.vorschau.FuelleComboboxFuerQuellFeldAuswahl(liste);
        ASSERT_EQ(liste.count(), 12);
        EXPECT_EQ(liste.at(0).description, "Nr");
        EXPECT_EQ(liste.at(0).value.toString(), "0");
        EXPECT_EQ(liste.at(1).description, "Firma");
        EXPECT_EQ(liste.at(1).value.toString(), "1");
        // Index and address count differently: Firma is the second column, so its index, and with
        // it the value in the pick list, is 1, while its address is the 2 that the caption row
        // shows.
        EXPECT_EQ(a.vorschau.QuellFelder().at(1).ifFeldAdresse, "2");
        a.vorschau.QuellStringGridAktualisieren(false);
        EXPECT_EQ(a.erstes->fixedRows(), 1);
        EXPECT_EQ(a.felder().value(1), "2");
    }

    // A column whose heading is empty is not offered.
    a.zeigen(idfCSV, a.ordner.write(QStringLiteral("luecke.csv"), "A;;C\n1;2;3\n"));
    a.vorschau.QuellStringGridAktualisieren(true);
    EXPECT_EQ(a.felder(), (QStringList{"A", "C"}));
    EXPECT_EQ(a.vorschau.QuellFelder().at(1).ifFeldIndex, 2);

    // Filled means the caption row and at least one file row: a file of headings alone can be
    // told so.
    a.zeigen(idfCSV, a.ordner.write(QStringLiteral("eine.csv"), "A;B\n"));
    EXPECT_TRUE(a.vorschau.IstQuellStringGridGefuellt());
    EXPECT_TRUE(a.vorschau.EnthaeltDaten());
    a.zeigen(idfCSV, a.ordner.write(QStringLiteral("leer.csv"), ""));
    EXPECT_FALSE(a.vorschau.IstQuellStringGridGefuellt());
    EXPECT_FALSE(a.vorschau.EnthaeltDaten());
    a.zeigen(idfCSV, a.ordner.write(QStringLiteral("zwei.csv"), "A;B\n1;2\n"));
    EXPECT_TRUE(a.vorschau.IstQuellStringGridGefuellt());

    // Column 5 is selected and the reset clears it.
    a.zeigen(idfCSV, a.ordner.write(QStringLiteral("kunden.csv"), kunden));
    a.tabs.show();
    a.vorschau.QuellStringGridSpalteAuswaehlen(5);
    EXPECT_EQ(a.erstes->selectedColumnList(), (QList<int>{5}));
    // The caption row is fixed and never selected.
    EXPECT_FALSE(a.erstes->selectionModel()->isSelected(a.erstes->model()->index(0, 5)));
    a.vorschau.QuellStringGridAuswahlZuruecksetzen();
    EXPECT_TRUE(a.erstes->selectedColumnList().isEmpty());
}

TEST(Quellvorschau, WorkbooksShowATabPerSheet)
{
    Assistent a;
    const QString xlsx = a.ordner.file(QStringLiteral("mappe.xlsx"));
    importtest::writeXlsxFixture(xlsx);
    a.zeigen(idfXlsx, xlsx);
    EXPECT_EQ(a.reiter(), (QStringList{"Artikel", "Preise", "Versteckt"}));
    EXPECT_TRUE(a.tabs.tabBar()->isVisibleTo(&a.tabs));
    // The first tab and grid are the wizard's, renamed.
    EXPECT_EQ(a.vorschau.AktuellesQuellStringGrid(), a.erstes);
    EXPECT_EQ(a.vorschau.AktuellerQuellArbeitsblattName(), "Artikel");
    // Workbook grids begin with a fixed column for the row numbers. Sheet column A is therefore
    // grid column 1 and B is grid column 2, which is why the widths and captions below are read
    // one to the right.
    EXPECT_EQ(a.erstes->fixedCols(), 1);
    EXPECT_EQ(a.erstes->columnWidth(0), 30);
    // Column B is 30 characters wide (libxlsxwriter stores 30.71, 215 pixels), and stays so when the
    // headings are switched.
    EXPECT_EQ(a.erstes->columnWidth(2), 215);
    a.vorschau.QuellStringGridAktualisieren(true);
    EXPECT_EQ(a.erstes->columnWidth(2), 215);
    EXPECT_EQ(a.erstes->columnWidth(0), 30);
    EXPECT_EQ(a.felder().mid(0, 2), (QStringList{"Nr", "Bezeichnung"}));
    a.vorschau.QuellStringGridAktualisieren(false);
    EXPECT_EQ(a.erstes->cell(0, 1), "A");
    EXPECT_EQ(a.felder().mid(0, 2), (QStringList{"A", "B"}));
    EXPECT_EQ(a.vorschau.QuellFelder().at(0).ifFeldIndex, 1);

    const QString xls = a.ordner.file(QStringLiteral("mappe.xls"));
    importtest::writeXlsFixture(xls);
    a.zeigen(idfXLS, xls);
    // The same tab control showed another workbook a moment ago. Its tabs have to be renamed or
    // removed, not joined by the new ones, or more than three names would come back.
    EXPECT_EQ(a.reiter(), (QStringList{"Artikel", "Preise", "Lager"}));
    const QString ods = a.ordner.file(QStringLiteral("mappe.ods"));
    importtest::writeOds(ods, QStringLiteral("<table:table table:name=\"Eins\"/><table:table table:name=\"Zwei\"/><table:table table:name=\"Drei\"/>"));
    a.zeigen(idfODS, ods);
    EXPECT_EQ(a.reiter(), (QStringList{"Eins", "Zwei", "Drei"}));

    // 50 rows: the caption row and rows 1 to 10 with their numbers.
    const QString lang = a.ordner.file(QStringLiteral("lang.xlsx"));
    lxw_workbook *wb = workbook_new(lang.toLocal8Bit().constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Lang");
    // Column index 1 is B, so A stays empty for the whole sheet and must still get its place in
    // the grid. Row index 9 holds 10, which is expected in grid row 10 under B.
    for (int r = 0; r < 50; ++r)
        worksheet_write_number(ws, lxw_row_t(r), 1, r + 1, nullptr);
    workbook_close(wb);
    a.zeigen(idfXlsx, lang);
    EXPECT_EQ(a.reiter(), (QStringList{"Lang"}));
    ASSERT_EQ(a.erstes->rowCount(), 11);
    EXPECT_EQ(a.erstes->cell(0, 1), "A");
    EXPECT_EQ(a.erstes->cell(0, 2), "B");
    EXPECT_EQ(a.erstes->cell(1, 0), "1");
    EXPECT_EQ(a.erstes->cell(10, 0), "10");
    EXPECT_EQ(a.erstes->cell(10, 2), "10");
}

TEST(Quellvorschau, DbfXmlAndAccess)
{
    Assistent a;
    const QString dbf = a.ordner.file(QStringLiteral("t.dbf"));
    DBFHandle h = DBFCreate(dbf.toLocal8Bit().constData());
    DBFAddField(h, "NAME", FTString, 10, 0);
    for (int i = 0; i < 12; ++i)
        DBFWriteStringAttribute(h, i, 0, QByteArray("n" + QByteArray::number(i + 1)).constData());
    // DBF marks a deleted record and leaves it in the file. Index 2 is the third record, n3, and
    // the preview still shows it in grid row 3. Of the 12 records 10 are shown, which with the
    // caption row makes 11 rows.
    DBFMarkRecordDeleted(h, 2, 1);
    DBFClose(h);
    a.zeigen(idfDBF, dbf);
    EXPECT_EQ(a.reiter(), (QStringList{"Blatt 1"}));
    ASSERT_EQ(a.erstes->rowCount(), 11);
    EXPECT_EQ(a.erstes->cell(0, 0), "NAME");
    EXPECT_EQ(a.erstes->cell(3, 0), "n3");

    a.zeigen(idfXML, a.ordner.write(QStringLiteral("d.xml"),
                                    "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                                    "<FIELD FieldName=\"KUNDE\" fieldtype=\"string\"/><FIELD FieldName=\"ORT\" fieldtype=\"string\"/>"
                                    "</FIELDS></METADATA><ROWDATA><ROW KUNDE=\"a\" ORT=\"b\"/></ROWDATA></DATAPACKET>"));
    // The captions come from the field list in the METADATA part, in its order, and not from the
    // attributes of the first row.
    EXPECT_EQ(a.erstes->cell(0, 0), "KUNDE");
    EXPECT_EQ(a.erstes->cell(0, 1), "ORT");

    // The helper program is set on the class, not on one reader, so it is put back straight after
    // the read and later tests do not run with the substitute.
    MdbSourceReader::setHelperProgram(QStringLiteral(FEROLT_FAKE_MDB_READER));
    a.zeigen(idfACCESS, a.ordner.write(QStringLiteral("db.mdb"), "fuenf"));
    MdbSourceReader::setHelperProgram(QString());
    EXPECT_EQ(a.reiter(), (QStringList{"Kunden", "Artikel", "Preise"}));
    EXPECT_EQ(a.erstes->cell(0, 1), "Firma");
    EXPECT_EQ(a.erstes->cell(1, 1), q8("Müller & Söhne GmbH"));
}

TEST(Quellvorschau, FaultsLeaveTheTabsAndCloseTheProgress)
{
    Assistent a;
    const QString xlsx = a.ordner.file(QStringLiteral("mappe.xlsx"));
    importtest::writeXlsxFixture(xlsx);
    // A readable workbook comes first, so that there are tabs and a grid which the failing files
    // could disturb.
    a.zeigen(idfXlsx, xlsx);
    const QStringList vorher = a.reiter();
    const QString geheim = a.ordner.file(QStringLiteral("geheim.xls"));
    importtest::writeXlsFixture(geheim, QStringLiteral("geheim"));
    const QString ods = a.ordner.file(QStringLiteral("gut.ods"));
    importtest::writeOds(ods, QStringLiteral("<table:table table:name=\"A\"/>"));
    // A zip archive keeps its directory at the end. Cutting the file in half removes it, so the
    // first half can no longer be opened as a workbook.
    const QByteArray ganz = testsupport::readFile(ods);
    const struct
    {
        TImportDatenFormat format;
        QString datei;
        SourceErrorKind art;
    } faelle[] = {
        {idfXLS, geheim, SourceErrorKind::PasswordRequired},
        {idfXlsx, a.ordner.write(QStringLiteral("verschluesselt.xlsx"), QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\0')), SourceErrorKind::Encrypted},
        {idfODS, a.ordner.write(QStringLiteral("halb.ods"), ganz.left(ganz.size() / 2)), SourceErrorKind::Damaged},
    };
    for (const auto &f : faelle) {
        // A reader of its own for the failing file: a.leser belongs to the workbook still on show
        // and has to outlive this attempt.
        auto leser = ImportLeserAnlegen(f.format);
        try {
            a.vorschau.QuellStringGridsVorbereiten(&a.tabs, f.format, *leser, f.datei, {}, true);
            // Reached when nothing was thrown. ADD_FAILURE notes it and goes on, so the remaining
            // cases still run.
            ADD_FAILURE() << "no fault for " << f.datei.toStdString();
        } catch (const TImportDateiFehler &e) {
            EXPECT_EQ(e.Art, f.art);
            EXPECT_FALSE(e.message().isEmpty());
        }
        EXPECT_EQ(a.reiter(), vorher);
        EXPECT_EQ(a.vorschau.AktuellesQuellStringGrid(), a.erstes);
        // The exception leaves the preparation halfway, so the progress window has to close on
        // that path as well as on the normal one.
        EXPECT_FALSE(FortschrittsAnzeigeFenster()) << f.datei.toStdString();
    }
}

