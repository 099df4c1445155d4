/*
 * Feeds small files, built as bytes in the code, to the CSV and XML readers and compares tables,
 * rows, row numbers and errors with what is expected. The helper lesen writes the bytes to a
 * temporary folder, opens them with the reader it is given and reads table 0 into a Gelesen; csv
 * does the same with a new CsvReader. Where a check needs preview, dataRowCount or an early stop,
 * the test calls the reader itself, after a successful open. The last test checks germanNumber,
 * which needs no reader.
 */
#include "import/readers/CsvReader.h"
#include "import/readers/XmlReaders.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

using namespace ferolt::import;

namespace {

// The result of one open and read. zeilen and nummern run in parallel: the callback appends to
// both, so nummern[i] belongs to zeilen[i]. After a failed open the lists are empty and encoding
// is still Automatic.
struct Gelesen
{
    SourceError fehler;
    QList<SourceTable> tabellen;
    QList<QStringList> zeilen;
    QList<int> nummern;
    TextEncoding encoding = TextEncoding::Automatic;
};

// fehler is the error of open if that fails, otherwise the one of read. The reader belongs to the
// caller and can be asked for more afterwards, when the folder object of this function is already
// gone.
Gelesen lesen(SourceReader &reader, const QByteArray &bytes, const SourceOptions &optionen = {}, bool skipFirst = false)
{
    testsupport::TempFolder ordner;
    Gelesen g;
    g.fehler = reader.open(ordner.write("quelle", bytes), optionen);
    if (g.fehler.failed())
        return g;
    g.tabellen = reader.tables();
    g.encoding = reader.encoding();
    // Returning true asks for the next row; a false would end the read early.
    g.fehler = reader.read(0, skipFirst, [&](int nr, const QStringList &zellen) {
        g.zeilen << zellen;
        g.nummern << nr;
        return true;
    });
    return g;
}

Gelesen csv(const QByteArray &bytes, SourceOptions optionen = {}, bool skipFirst = false)
{
    CsvReader r;
    return lesen(r, bytes, optionen, skipFirst);
}

// Sets separator and qualifier and leaves the other options, the encoding among them, at their
// defaults.
SourceOptions mit(QChar sep, QChar quote = QLatin1Char('"'))
{
    SourceOptions o;
    o.separator = sep;
    o.qualifier = quote;
    return o;
}

QString u(const char *t) { return QString::fromUtf8(t); }

} // namespace

TEST(CsvReader, TableOfCases)
{
    // Rows are padded to the widest record: "a;b;" has three cells and ";;;d" four, so "c" becomes
    // four cells too. In "empty lines" the record " ; " is dropped as blank, but its two cells
    // still make the table two columns wide. Trimming reaches inside the quotes as well: "  b "
    // gives "b".
    const struct
    {
        const char *name;
        QByteArray bytes;
        SourceOptions optionen;
        QList<QStringList> zeilen;
    } faelle[] = {
        {"semicolon", "a;b\n1;2\n", mit(';'), {{"a", "b"}, {"1", "2"}}},
        {"comma", "a,\"b,c\"\n", mit(','), {{"a", "b,c"}}},
        {"apostrophe", "'x;y';z\n", mit(';', '\''), {{"x;y", "z"}}},
        {"tab", "a\tb c\n", mit('\t'), {{"a", "b c"}}},
        {"blank", "a b  c\n", mit(' '), {{"a", "b", "", "c"}}},
        {"quoted", u("\"Müller & Söhne; GmbH\";Köln\n").toUtf8(), mit(';'), {{u("Müller & Söhne; GmbH"), u("Köln")}}},
        {"line break and doubled", "\"zwei\r\nZeilen\";\"sagt \"\"ja\"\"\"\n", mit(';'),
         {{"zwei\r\nZeilen", "sagt \"ja\""}}},
        {"CRLF", "a;b\r\nc;d\r\n", mit(';'), {{"a", "b"}, {"c", "d"}}},
        {"LF", "a;b\nc;d", mit(';'), {{"a", "b"}, {"c", "d"}}},
        {"CR", "a;b\rc;d\r", mit(';'), {{"a", "b"}, {"c", "d"}}},
        {"empty lines", "a\n\n ; \nb\n", mit(';'), {{"a", ""}, {"b", ""}}},
        {"one column", "eins\nzwei\n", mit(';'), {{"eins"}, {"zwei"}}},
        {"ragged and trailing separator", "a;b;\nc\n;;;d\n", mit(';'),
         {{"a", "b", "", ""}, {"c", "", "", ""}, {"", "", "", "d"}}},
        {"trimmed", "  a  ; \"  b \" \n", mit(';'), {{"a", "b"}}},
    };
    for (const auto &f : faelle) {
        const Gelesen g = csv(f.bytes, f.optionen);
        ASSERT_FALSE(g.fehler.failed()) << f.name << " " << g.fehler.message.toStdString();
        EXPECT_EQ(g.zeilen, f.zeilen) << f.name;
        // Has to hold before tabellen[0] is used below; ASSERT leaves the test, EXPECT would run
        // on into the index.
        ASSERT_EQ(g.tabellen.size(), 1) << f.name;
        EXPECT_EQ(g.tabellen[0].name, "Blatt 1");
        EXPECT_EQ(g.tabellen[0].columnCount, f.zeilen.value(0).size()) << f.name;
    }
    const Gelesen leer = csv("\n\n");
    EXPECT_TRUE(leer.zeilen.isEmpty());
    // The row number is the line a record starts on, line breaks inside quotes counted.
    EXPECT_EQ(csv("a;b\n\nc;d\n").nummern, (QList<int>{1, 3}));
    EXPECT_EQ(csv("a\n\"x\ny\"\nb\n").nummern, (QList<int>{1, 2, 4}));
    // CR and LF together are one line break. Counted singly they would give 1, 3 and 7 here.
    EXPECT_EQ(csv("a\r\n\"x\r\ny\"\r\nb\r\n").nummern, (QList<int>{1, 2, 4}));
    // A lone CR counts as a line break too, inside the quotes and outside.
    EXPECT_EQ(csv("\"x\ry\"\rb\r").nummern, (QList<int>{1, 3}));
}

TEST(CsvReader, HeaderOnlyPreviewAndCounts)
{
    CsvReader r;
    testsupport::TempFolder ordner;
    ASSERT_FALSE(r.open(ordner.write("k.csv", "Name;Ort;PLZ\n"), {}).failed());
    ASSERT_EQ(r.tables().size(), 1);
    // A CSV table is captioned by column number. The text of the first row does not become the
    // caption, even where that row is a heading; leaving it out is up to skipFirst.
    EXPECT_EQ(r.tables()[0].captions, (QStringList{"1", "2", "3"}));
    // Starts at -1 so that the expected 0 can come from dataRowCount alone.
    qint64 n = -1;
    r.dataRowCount(0, true, n);
    EXPECT_EQ(n, 0);
    r.dataRowCount(0, false, n);
    EXPECT_EQ(n, 1);

    QByteArray zwoelf;
    for (int i = 1; i <= 12; ++i)
        zwoelf += "Zeile " + QByteArray::number(i) + ";x\n";
    // The same reader opens a second file, so the counts and rows below must come from this one
    // and not from k.csv.
    ASSERT_FALSE(r.open(ordner.write("z.csv", zwoelf), {}).failed());
    QList<PreviewRow> vorschau;
    r.preview(0, 10, vorschau);
    ASSERT_EQ(vorschau.size(), 10);
    // The preview begins with the very first row: had it skipped a heading, the tenth row would be
    // "Zeile 11".
    EXPECT_EQ(vorschau[9].cells, (QStringList{"Zeile 10", "x"}));
    r.dataRowCount(0, true, n);
    EXPECT_EQ(n, 11);
    QStringList erste;
    // The false stops the read after one row. If it were ignored, erste would be overwritten up to
    // "Zeile 12".
    r.read(0, true, [&](int, const QStringList &z) {
        erste = z;
        return false;
    });
    EXPECT_EQ(erste.value(0), "Zeile 2");
}

TEST(CsvReader, EncodingsAreFoundOrNamed)
{
    const QByteArray utf8 = u("Müller;1\n").toUtf8();
    QByteArray utf16;
    utf16 += "\xFF\xFE";
    // Low byte first, then the high one: "ü" is U+00FC and becomes FC 00. The bytes are added one
    // at a time because most high bytes here are zero, and a C string would end at the first of
    // them.
    for (const QChar c : u("Müller;1\r\n"))
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    const struct
    {
        const char *name;
        QByteArray bytes;
        TextEncoding erwartet;
    } faelle[] = {{"utf-8", utf8, TextEncoding::Utf8},
                  {"utf-8 mark", "\xEF\xBB\xBF" + utf8, TextEncoding::Utf8},
                  {"utf-16le mark", utf16, TextEncoding::Utf16LE},
                  {"windows-1252", "M\xFCller;1\n", TextEncoding::Windows1252}};
    // No encoding is chosen here, so the reader has to settle on one itself. The byte FC cannot
    // occur in UTF-8, which leaves the last case to Windows-1252.
    for (const auto &f : faelle) {
        const Gelesen g = csv(f.bytes);
        ASSERT_FALSE(g.fehler.failed()) << f.name;
        // This also shows that a byte order mark is taken off: left in, it would be part of the
        // first cell.
        EXPECT_EQ(g.zeilen.value(0).value(0), u("Müller")) << f.name;
        EXPECT_EQ(g.encoding, f.erwartet) << f.name;
    }
    EXPECT_EQ(textEncodingName(TextEncoding::Windows1252), "Windows-1252");

    SourceOptions gewaehlt;
    gewaehlt.encoding = TextEncoding::Utf8;
    Gelesen g = csv("a;b\nc;d\nM\xFCller;1\n", gewaehlt);
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::Encoding);
    EXPECT_EQ(g.fehler.message, "Die Datei ist nicht im Zeichensatz UTF-8 gespeichert (Zeile 3).");
    EXPECT_EQ(g.fehler.row, 3);

    gewaehlt.encoding = TextEncoding::Ibm850;
    EXPECT_EQ(csv("M\x81ller\n", gewaehlt).zeilen.value(0).value(0), u("Müller"));
    gewaehlt.encoding = TextEncoding::Iso8859_15;
    // The byte A4 is the euro sign in ISO 8859-15 and "¤" in Windows-1252, where the euro sign is
    // 80. The two checks together tell the encodings apart.
    EXPECT_EQ(csv("\xA4 5 \xE4\n", gewaehlt).zeilen.value(0).value(0), u("€ 5 ä"));
    gewaehlt.encoding = TextEncoding::Windows1252;
    EXPECT_EQ(csv("\x80 5 \xE4\xA4\n", gewaehlt).zeilen.value(0).value(0), u("€ 5 ä¤"));

    // Zero bytes are no text in the sense of the reader: the kind is Encoding, but the message
    // names no character set.
    g = csv(QByteArray(64, '\0'));
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::Encoding);
    EXPECT_EQ(g.fehler.message, "Die Datei ist keine Textdatei.");
}

TEST(CsvReader, FaultsAreNamedInGerman)
{
    Gelesen g = csv("a;b\nc;d\ne;f\ng;\"offen\nh;i\n");
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::Damaged);
    EXPECT_EQ(g.fehler.row, 4);
    EXPECT_EQ(g.fehler.message,
              u("Zeile 4: Ein Textfeld ist nicht abgeschlossen (das schließende Anführungszeichen fehlt)."));
    // lesen fills tabellen between open and read, so an empty list shows that open itself found
    // the fault.
    EXPECT_TRUE(g.tabellen.isEmpty());

    // One "x" and maxColumns separators make maxColumns + 1 cells, one too many: with a limit of
    // 3, "x;;;" would be four.
    QByteArray breit = "x";
    for (int i = 0; i < SourceLimits::maxColumns; ++i)
        breit += ";";
    g = csv(breit);
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::TooLarge);
    EXPECT_TRUE(g.fehler.message.startsWith(u("Die Datei ist zu groß: "))) << g.fehler.message.toStdString();

    // A single cell one byte over the limit, with no separator or line break in it.
    g = csv(QByteArray(SourceLimits::maxCellBytes + 1, 'a'));
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::TooLarge);

    CsvReader r;
    EXPECT_EQ(r.open("/nicht/da.csv", {}).kind, SourceErrorKind::NotFound);
}

TEST(DataPackageReader, FieldsRowsAndTypes)
{
    // The second field carries its name in FieldName instead of attrname and must be found as
    // well. The nested field SUB is one column; its inner field X adds none.
    QByteArray xml = "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
                     "<FIELD attrname=\"NAME\" fieldtype=\"string\" WIDTH=\"50\"/>"
                     "<FIELD FieldName=\"DATUM\" fieldtype=\"date\"/>"
                     "<FIELD attrname=\"PREIS\" fieldtype=\"r8\"/>"
                     "<FIELD attrname=\"AKTIV\" fieldtype=\"boolean\"/>"
                     "<FIELD attrname=\"ZEIT\" fieldtype=\"dateTime\"/>"
                     "<FIELD attrname=\"SUB\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"X\" fieldtype=\"i4\"/></FIELDS></FIELD>"
                     "</FIELDS><PARAMS/></METADATA><ROWDATA>"
                     "<ROW NAME=\"M&#228;rz\" DATUM=\"20241231\" PREIS=\"12.50\" AKTIV=\"TRUE\" ZEIT=\"20241231T12:30:05000\">"
                     "<SUB><ROWDATA><ROW X=\"1\"/></ROWDATA></SUB></ROW>"
                     "<ROW NAME=\" b \" PREIS=\"-3\" AKTIV=\"FALSE\"/>";
    // Rows 3 to 11 have a NAME and nothing else. With the two above they make eleven, one more
    // than the preview asks for.
    for (int i = 3; i <= 11; ++i)
        xml += "<ROW NAME=\"n" + QByteArray::number(i) + "\"/>";
    xml += "</ROWDATA></DATAPACKET>";
    DataPackageReader r;
    const Gelesen g = lesen(r, xml);
    ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
    ASSERT_EQ(g.tabellen.size(), 1);
    EXPECT_EQ(g.tabellen[0].name, "Blatt 1");
    EXPECT_EQ(g.tabellen[0].captions, (QStringList{"NAME", "DATUM", "PREIS", "AKTIV", "ZEIT", "SUB"}));
    ASSERT_EQ(g.zeilen.size(), 11);
    // The value 12.50 loses its last zero and gets a decimal comma, TRUE becomes -1, and the
    // seconds "05000" are 5 seconds and 000 milliseconds. The nested rows appear as an empty cell
    // and not as further rows.
    EXPECT_EQ(g.zeilen[0], (QStringList{u("März"), "31.12.2024", "12,5", "-1", "31.12.2024 12:30:05", ""}));
    // DATUM and ZEIT are missing in this row and come as empty cells, so the later values keep
    // their columns.
    EXPECT_EQ(g.zeilen[1], (QStringList{"b", "", "-3", "0", "", ""}));
    QList<PreviewRow> vorschau;
    r.preview(0, 10, vorschau);
    EXPECT_EQ(vorschau.size(), 10);
}

TEST(DataPackageReader, HostileAndBrokenDocuments)
{
    // Nested entities: refused at the DTD, before anything is expanded.
    QByteArray bombe = "<?xml version=\"1.0\"?>\n<!DOCTYPE DATAPACKET [<!ENTITY a \"aaaaaaaaaaaaaaaaaaaa\">";
    // Each entity refers ten times to the one before it, from b up to j. Expanded, &j; would be 10
    // to the power of 9 copies of a.
    for (int i = 1; i <= 9; ++i)
        bombe += "<!ENTITY " + QByteArray(1, char('a' + i)) + " \"" +
                 QByteArray("&") + char('a' + i - 1) + ";" + QByteArray("&") + char('a' + i - 1) + ";&" + char('a' + i - 1) +
                 ";&" + char('a' + i - 1) + ";&" + char('a' + i - 1) + ";&" + char('a' + i - 1) + ";&" + char('a' + i - 1) +
                 ";&" + char('a' + i - 1) + ";&" + char('a' + i - 1) + ";&" + char('a' + i - 1) + ";\">";
    bombe += "]>\n<DATAPACKET><ROWDATA><ROW NAME=\"&j;\"/></ROWDATA></DATAPACKET>";
    const struct
    {
        const char *name;
        QByteArray bytes;
        SourceErrorKind art;
        const char *anfang;
    } faelle[] = {
        {"dtd", bombe, SourceErrorKind::Damaged, "Die XML-Datei enthält eine Dokumenttypdefinition"},
        {"external", "<?xml version=\"1.0\"?><!DOCTYPE x SYSTEM \"file:///etc/passwd\"><DATAPACKET/>", SourceErrorKind::Damaged,
         "Die XML-Datei enthält eine Dokumenttypdefinition"},
        {"truncated", "<?xml version=\"1.0\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\"/></FIELDS></METADATA><ROWDATA><ROW A=\"1\"",
         SourceErrorKind::Damaged, "Die XML-Datei ist"},
        {"other root", "<dataroot/>", SourceErrorKind::Damaged, "Die Datei ist kein XML-Datenpaket"},
        {"encoding", "<?xml version=\"1.0\" encoding=\"KOI8-R\"?><DATAPACKET/>", SourceErrorKind::Encoding, "Der Zeichensatz"},
    };
    for (const auto &f : faelle) {
        DataPackageReader r;
        const Gelesen g = lesen(r, f.bytes);
        EXPECT_EQ(g.fehler.kind, f.art) << f.name;
        EXPECT_TRUE(g.fehler.message.startsWith(u(f.anfang))) << f.name << ": " << g.fehler.message.toStdString();
        // No row may have reached the callback before the fault was found, also where the document
        // breaks off inside its first row.
        EXPECT_TRUE(g.zeilen.isEmpty()) << f.name;
    }
    DataPackageReader r;
    // A wrong root element is a fault of the whole document, so the row is 0 and names no line.
    EXPECT_EQ(lesen(r, "<dataroot/>").fehler.row, 0);
}

TEST(AccessXmlReader, SchemaOrderMissingFieldsAndFurtherTables)
{
    // dataroot stays open here and is closed at the end of daten, so that the schema can be put in
    // between or left out.
    const QByteArray kopf = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<dataroot xmlns:od=\"urn:schemas-microsoft-com:officedata\" "
                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" generated=\"2024-12-31T10:00:00\">";
    const QByteArray schema =
        "<xsd:schema><xsd:element name=\"dataroot\"><xsd:complexType><xsd:sequence>"
        "<xsd:element ref=\"Kunden\" minOccurs=\"0\" maxOccurs=\"unbounded\"/></xsd:sequence></xsd:complexType></xsd:element>"
        "<xsd:element name=\"Kunden\"><xsd:complexType><xsd:sequence><xsd:element name=\"Name\" type=\"xsd:string\"/>"
        "<xsd:element name=\"Seit\" type=\"xsd:dateTime\"/><xsd:element name=\"Umsatz\" type=\"xsd:double\"/>"
        "</xsd:sequence></xsd:complexType></xsd:element></xsd:schema>";
    const QByteArray daten = "<Kunden><Name>M&#252;ller</Name><Seit>2024-12-31T00:00:00</Seit><Umsatz>1234.50</Umsatz></Kunden>"
                             "<Kunden><Name> Meier </Name><Umsatz>-3</Umsatz></Kunden>"
                             "<Kunden><Seit>2024-01-02T08:15:00</Seit></Kunden>"
                             "<Orte><Ort>Bonn</Ort></Orte></dataroot>";
    // A time of midnight is dropped and any other is shown with seconds. The fields missing in the
    // second and third record are empty cells.
    const QList<QStringList> erwartet = {{u("Müller"), "31.12.2024", "1234,5"}, {"Meier", "", "-3"}, {"", "02.01.2024 08:15:00", ""}};
    // With the schema the columns can come from its Kunden element; without it they must follow
    // from the records, of which the first has all three fields. Both ways have to give the same
    // table, and Orte is not offered as a second one.
    for (const bool mitSchema : {true, false}) {
        AccessXmlReader r;
        const Gelesen g = lesen(r, kopf + (mitSchema ? schema : QByteArray()) + daten);
        ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
        ASSERT_EQ(g.tabellen.size(), 1);
        EXPECT_EQ(g.tabellen[0].name, "Kunden");
        EXPECT_EQ(g.tabellen[0].captions, (QStringList{"Name", "Seit", "Umsatz"})) << mitSchema;
        EXPECT_EQ(g.zeilen, erwartet) << mitSchema;
    }
    AccessXmlReader r;
    Gelesen g = lesen(r, "<?xml version=\"1.0\" encoding=\"windows-1252\"?><dataroot><T><N>M\xFCller</N></T></dataroot>");
    ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
    EXPECT_EQ(g.zeilen.value(0).value(0), u("Müller"));
    EXPECT_EQ(g.encoding, TextEncoding::Windows1252);
    // The reader that has just succeeded is used again; the unfinished second record makes the
    // whole document damaged.
    g = lesen(r, "<dataroot><T><N>x</N></T><T><N>");
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::Damaged);
}

TEST(ReaderValues, GermanNumbers)
{
    // The value is rewritten as text, without digit grouping or exponent. The 18 digits would not
    // survive a double, whose nearest value ends in 680 instead of 678. Negative zero loses its
    // sign, and what is no number comes back unchanged.
    const struct
    {
        const char *ein, *aus;
    } faelle[] = {{"12.50", "12,5"}, {"-3", "-3"}, {"0.1", "0,1"}, {"1234567.25", "1234567,25"},
                  {"123456789012345678", "123456789012345678"}, {"0.000001", "0,000001"}, {"-0.0", "0"},
                  {"abc", "abc"}};
    for (const auto &f : faelle)
        EXPECT_EQ(germanNumber(f.ein), f.aus) << f.ein;
}
