/*
 * Checks the DBF reader against tables built on the spot: shapelibTable writes ordinary ones
 * through shapelib, and dbfBytes lays out headers and records byte by byte for memo fields, FoxPro
 * types and false sizes. The tests put the table, and where needed a memo or code page file, into
 * a temporary folder, and liesDbf opens and reads it into one value of fault, rows and warnings.
 * One reader object is opened again and again within a test, so the checks also rely on open()
 * leaving nothing of the former table behind. Expected cells are in German form, with decimal
 * comma and day.month.year.
 */
#include "import/readers/DbfReader.h"

#include "TestFiles.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <shapefil.h>

using namespace ferolt::import;

namespace {

QString s8(const char *t) { return QString::fromUtf8(t); }

// A table through shapelib: NAME C(20), PREIS N(8,2), DATUM D, AKTIV L, one record per name.
QString shapelibTable(const testsupport::TempFolder &ordner, const QString &datei, const char *codePage,
                      const QList<QByteArray> &namen, const QList<int> &geloescht = {})
{
    const QString pfad = ordner.file(datei);
    DBFHandle h = DBFCreateEx(pfad.toLocal8Bit().constData(), codePage);
    DBFAddField(h, "NAME", FTString, 20, 0);
    DBFAddField(h, "PREIS", FTDouble, 8, 2);
    DBFAddNativeFieldType(h, "DATUM", 'D', 8, 0);
    DBFAddField(h, "AKTIV", FTLogical, 1, 0);
    for (int i = 0; i < namen.size(); ++i) {
        DBFWriteStringAttribute(h, i, 0, namen[i].constData());
        DBFWriteDoubleAttribute(h, i, 1, 12.5 + i);
        // The date goes in as eight raw characters, year first. Record 1 gets blanks instead,
        // which the reader must deliver as an empty cell.
        DBFWriteAttributeDirectly(h, i, 2, const_cast<char *>(i == 1 ? "        " : "20241231"));
        // Record 0 is true, 1 false and 2 undecided; later records are true again. A test of the
        // undecided value therefore needs at least three names.
        DBFWriteLogicalAttribute(h, i, 3, i == 2 ? '?' : (i == 1 ? 'F' : 'T'));
    }
    // Deletion only sets the flag in front of a record. Its values stay in the file, which is why
    // the preview can still show them.
    for (int i : geloescht)
        DBFMarkRecordDeleted(h, i, 1);
    // Closing writes out the last record and the header's record count, so the path is of use to a
    // reader only after this.
    DBFClose(h);
    return pfad;
}

// One field descriptor for dbfBytes. The length ends up in a single byte there, so a field of more
// than 255 characters needs its second length byte set by hand, as the 300-character test does.
struct DbfFeld
{
    const char *name;
    char type;
    int length, decimals = 0;
};

// A table of exact bytes, for the layouts and types shapelib does not write.
QByteArray dbfBytes(quint8 version, const QList<DbfFeld> &felder, const QList<QByteArray> &saetze, quint32 anzahl = quint32(-1), quint8 driver = 0x03)
{
    // A record is one deletion flag byte plus the field widths. The entries of saetze must bring
    // that flag themselves and be exactly this long, as nothing is padded or checked here.
    int laenge = 1;
    for (const DbfFeld &f : felder)
        laenge += f.length;
    const bool fox = version == 0x30;
    // 32 fixed bytes, 32 per field, the end mark of the list, and 263 more for version 0x30. One
    // field gives 65 bytes, or 328 with that version; the number goes to offset 8 as the place
    // where the first record starts.
    const int kopf = 32 + 32 * int(felder.size()) + 1 + (fox ? 263 : 0);
    QByteArray b(kopf, '\0');
    b[0] = char(version);
    // The largest quint32 means "count the records given". Another number is written as it is, so
    // a test can claim more records than follow.
    qToLittleEndian<quint32>(anzahl == quint32(-1) ? quint32(saetze.size()) : anzahl, b.data() + 4);
    qToLittleEndian<quint16>(quint16(kopf), b.data() + 8);
    qToLittleEndian<quint16>(quint16(laenge), b.data() + 10);
    // The language driver byte. Its default 0x03 stands for Windows-1252, and the dBASE III memo
    // test counts on that for the byte FC to become "ü".
    b[29] = char(driver);
    for (int i = 0; i < felder.size(); ++i) {
        char *d = b.data() + 32 + 32 * i;
        // qstrncpy ends the name with a zero, so at most ten characters of it fit the 11-byte
        // slot.
        qstrncpy(d, felder[i].name, 11);
        d[11] = felder[i].type;
        d[16] = char(felder[i].length);
        d[17] = char(felder[i].decimals);
    }
    b[32 + 32 * felder.size()] = 0x0D;
    for (const QByteArray &s : saetze)
        b += s;
    // The end mark is one more byte behind the last record; a test that cuts into a record has to
    // take it off first.
    b += '\x1A';
    return b;
}

// What one pass over a table gave. After a failed open() just fehler is filled, and rows and
// warnings stay empty.
struct DbfGelesen
{
    SourceError fehler;
    QList<QStringList> zeilen;
    QStringList warnungen;
};

DbfGelesen liesDbf(DbfReader &r, const QString &pfad)
{
    DbfGelesen g;
    g.fehler = r.open(pfad, {});
    if (g.fehler.failed())
        return g;
    // Taken before read(), so the warnings the tests expect, on a short file or an absent memo
    // file, have to come from open() already.
    g.warnungen = r.warnings();
    r.read(0, false, [&](int, const QStringList &z) {
        g.zeilen << z;
        return true;
    });
    return g;
}

QByteArray le32(qint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

} // namespace

// Byte 0x81 is "ü" in code page 850, which LDID/2 names, so the first name proves the decoding.
// One of the five records is deleted, hence four rows, with "Vier" directly after "Zwei".
TEST(DbfReader, DeletedRecordsCodePagesAndValues)
{
    testsupport::TempFolder ordner;
    const QString pfad = shapelibTable(ordner, QStringLiteral("kunden.dbf"), "LDID/2",
                                       {"M\x81ller", "Zwei", "Drei", "Vier", "F\x81nf"}, {2});
    DbfReader r;
    ASSERT_FALSE(r.open(pfad, {}).failed());
    ASSERT_EQ(r.tables().size(), 1);
    EXPECT_EQ(r.tables()[0].name, "Blatt 1");
    EXPECT_EQ(r.tables()[0].captions, (QStringList{"NAME", "PREIS", "DATUM", "AKTIV"}));
    EXPECT_EQ(r.encodingName(), "IBM850");
    EXPECT_EQ(r.encoding(), TextEncoding::Ibm850);

    // The preview shows the deleted third record with its flag; counting and reading leave it out.
    QList<PreviewRow> vorschau;
    r.preview(0, 10, vorschau);
    ASSERT_EQ(vorschau.size(), 5);
    EXPECT_TRUE(vorschau[2].deleted);
    EXPECT_FALSE(vorschau[1].deleted);
    EXPECT_EQ(vorschau[2].cells.value(0), "Drei");
    qint64 n = 0;
    r.dataRowCount(0, false, n);
    EXPECT_EQ(n, 4);
    const DbfGelesen g = liesDbf(r, pfad);
    ASSERT_EQ(g.zeilen.size(), 4);
    // The price keeps the field's two decimals and gets a decimal comma, the date is turned round
    // from 20241231, and true comes out as "-1", false as "0".
    EXPECT_EQ(g.zeilen[0], (QStringList{s8("Müller"), "12,50", "31.12.2024", "-1"}));
    EXPECT_EQ(g.zeilen[1], (QStringList{"Zwei", "13,50", "", "0"}));
    EXPECT_EQ(g.zeilen[2].value(0), "Vier");
    EXPECT_TRUE(g.warnungen.isEmpty());

    // "?" is no answer: empty.
    const QString fragezeichen = shapelibTable(ordner, QStringLiteral("f.dbf"), "LDID/3", {"a", "b", "c"});
    // Here the undecided third record is not deleted, so its row is delivered and the cell can be
    // checked.
    EXPECT_EQ(liesDbf(r, fragezeichen).zeilen[2].value(3), "");

    // The same byte 0xFC under different claims: "ü" in Windows-1252, "ь" in 1251, "³" in 850. A
    // code page file beats the driver byte, as "1251" does against LDID/3, and may hold a bare
    // number, "cp850" or "ANSI 1252". Driver byte 0 without such a file means Windows-1252.
    const struct
    {
        const char *codePage, *cpg;
        QString erwartet, name;
    } faelle[] = {{"LDID/3", nullptr, s8("Müller"), "Windows-1252"},
                  {"LDID/87", nullptr, s8("Müller"), "Windows-1252"},
                  {"LDID/201", nullptr, s8("Mьller"), "Windows-1251"},
                  {"LDID/3", "1251", s8("Mьller"), "Windows-1251"},
                  {"LDID/3", "cp850", s8("M³ller"), "IBM850"},
                  {"LDID/2", "ANSI 1252", s8("Müller"), "Windows-1252"},
                  {"LDID/2", "1258", s8("Müller"), "Windows-1258"},
                  {"LDID/0", nullptr, s8("Müller"), "Windows-1252"}};
    for (const auto &f : faelle) {
        const QString p = shapelibTable(ordner, QStringLiteral("cp.dbf"), f.codePage, {"M\xFCller"});
        // The cases share the name cp.dbf, so a code page file left from one round would decide
        // the encoding of the next. Both spellings are removed, this one before reading and the
        // capital one at the end of the round.
        QFile::remove(ordner.file(QStringLiteral("cp.cpg")));
        if (f.cpg)
            ordner.write(QStringLiteral("CP.CPG"), f.cpg);
        const DbfGelesen c = liesDbf(r, p);
        ASSERT_FALSE(c.fehler.failed()) << f.codePage;
        EXPECT_EQ(c.zeilen.value(0).value(0), f.erwartet) << f.codePage << " " << (f.cpg ? f.cpg : "");
        EXPECT_EQ(r.encodingName(), f.name) << f.codePage;
        QFile::remove(ordner.file(QStringLiteral("CP.CPG")));
    }
}

// A memo field holds a block number, and the text lies at that number times the block size. Each
// layout is built so that a wrong block size or byte order would miss the text.
TEST(DbfReader, MemoFilesOfThreeLayouts)
{
    testsupport::TempFolder ordner;
    DbfReader r;
    // dBASE III: 512-byte blocks, the text up to an end mark.
    {
        // The header fills block 0, so the text begins at byte 512, which is block 1.
        QByteArray dbt(512, '\0');
        dbt += QByteArray("Notiz mit \xFC", 11) + "\x1A\x1A";
        dbt.resize(1024, '\0');
        // A record is the flag, three characters for N and ten for the right-aligned block number.
        // The blank number in the second record means no memo: an empty cell and no warning.
        ordner.write(QStringLiteral("drei.dbf"), dbfBytes(0x83, {{"N", 'C', 3}, {"NOTIZ", 'M', 10}}, {" abc         1", " x            "}));
        // The capitals are deliberate input: where file names are case-sensitive, the reader must
        // still match DREI.DBT to drei.dbf.
        ordner.write(QStringLiteral("DREI.DBT"), dbt);
        const DbfGelesen g = liesDbf(r, ordner.file(QStringLiteral("drei.dbf")));
        ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
        EXPECT_EQ(g.zeilen, (QList<QStringList>{{"abc", s8("Notiz mit ü")}, {"x", ""}}));
        EXPECT_TRUE(g.warnungen.isEmpty());
    }
    // dBASE IV: blocks marked FF FF 08 00 with their length; block size in the header.
    {
        QByteArray dbt(1024, '\0');
        // With blocks of 1024 bytes, block 1 lies at byte 1024. A reader that assumed 512 would
        // land inside the header.
        qToLittleEndian<quint16>(1024, dbt.data() + 20);
        const QByteArray text = "vierte Version";
        // The length counts the eight bytes of the block's own head: 8 + 14 = 22 for this text.
        dbt += QByteArray("\xFF\xFF\x08\x00", 4) + le32(8 + int(text.size())) + text + "\x1A";
        dbt.resize(2048, '\0');
        ordner.write(QStringLiteral("vier.dbf"), dbfBytes(0x8B, {{"NOTIZ", 'M', 10}}, {"          1"}));
        ordner.write(QStringLiteral("vier.dbt"), dbt);
        const DbfGelesen g = liesDbf(r, ordner.file(QStringLiteral("vier.dbf")));
        EXPECT_EQ(g.zeilen, (QList<QStringList>{{"vierte Version"}}));
    }
    // FoxPro: big-endian header and blocks; the memo field holds a four-byte block number.
    {
        QByteArray fpt(512, '\0');
        // With blocks of 64 bytes the 512-byte header takes blocks 0 to 7, so the first memo is
        // block 8, the number put into the record below.
        qToBigEndian<quint16>(64, fpt.data() + 6);
        QByteArray block(8, '\0');
        qToBigEndian<quint32>(1, block.data());
        // This length is that of the text alone, 7 for "FoxPro!", unlike dBASE IV, which adds the
        // head.
        qToBigEndian<quint32>(7, block.data() + 4);
        fpt += block + "FoxPro!";
        fpt.resize(640, '\0');
        QByteArray satz = " ";
        satz += le32(8);
        satz += le32(-5);
        QByteArray d(8, '\0');
        qToLittleEndian(2.5, d.data());
        satz += d;
        QByteArray t(8, '\0');
        // A date-time is two numbers: the Julian day, then the milliseconds since midnight,
        // 45005000 for 12:30:05.
        qToLittleEndian<qint32>(qint32(QDate(2024, 12, 31).toJulianDay()), t.data());
        qToLittleEndian<qint32>((12 * 3600 + 30 * 60 + 5) * 1000, t.data() + 4);
        satz += t;
        QByteArray y(8, '\0');
        // Currency is a 64-bit integer counting ten-thousandths, so 125000 reads as 12,5.
        qToLittleEndian<qint64>(125000, y.data());
        satz += y;
        satz += QByteArray(4, '\0');
        ordner.write(QStringLiteral("fox.dbf"),
                     dbfBytes(0x30, {{"NOTIZ", 'M', 4}, {"MENGE", 'I', 4}, {"WERT", 'B', 8}, {"ZEIT", 'T', 8}, {"GELD", 'Y', 8}, {"BILD", 'G', 4}}, {satz}));
        ordner.write(QStringLiteral("Fox.Fpt"), fpt);
        const DbfGelesen g = liesDbf(r, ordner.file(QStringLiteral("fox.dbf")));
        ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
        EXPECT_EQ(g.zeilen, (QList<QStringList>{{"FoxPro!", "-5", "2,5", "31.12.2024 12:30:05", "12,5", ""}}));

        // Without the memo file the memos are empty, with one warning.
        QFile::remove(ordner.file(QStringLiteral("Fox.Fpt")));
        const DbfGelesen ohne = liesDbf(r, ordner.file(QStringLiteral("fox.dbf")));
        ASSERT_FALSE(ohne.fehler.failed());
        EXPECT_EQ(ohne.zeilen.value(0).value(0), "");
        EXPECT_EQ(ohne.zeilen.value(0).value(1), "-5");
        EXPECT_EQ(ohne.warnungen, (QStringList{s8("Die Memodatei zu der Tabelle fehlt; die Memofelder bleiben leer.")}));
    }
}

TEST(DbfReader, LongCharacterFieldsAndMemoBlocksPastTheEnd)
{
    testsupport::TempFolder ordner;
    DbfReader r;
    // FoxPro keeps a character field's length in two bytes; dBASE III's second byte means nothing.
    DbfFeld lang{"TEXT", 'C', 44, 1};
    QByteArray satz = " " + QByteArray(299, 'a') + "b";
    DbfGelesen g = liesDbf(r, ordner.write(QStringLiteral("lang.dbf"), [&] {
        // dbfBytes works out a record of 1 + 44 = 45 bytes, so both the record length and the
        // field width have to be patched to match satz.
        QByteArray b = dbfBytes(0x30, {{"TEXT", 'C', 44}}, {satz});
        // The record length and the descriptor's second length byte of a 300-character field.
        qToLittleEndian<quint16>(301, b.data() + 10);
        // The width becomes 1 * 256 + 44 = 300.
        b[32 + 17] = 1;
        return b;
    }()));
    ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
    EXPECT_EQ(g.zeilen.value(0).value(0).size(), 300);
    // The same bytes 44 and 1 in a dBASE III table: the width must stay 44, or the field N behind
    // it would not be found.
    QByteArray drei = dbfBytes(0x83, {lang, {"N", 'C', 2}}, {" " + QByteArray(44, 'x') + "ab"});
    g = liesDbf(r, ordner.write(QStringLiteral("drei.dbf"), drei));
    ASSERT_FALSE(g.fehler.failed()) << g.fehler.message.toStdString();
    EXPECT_EQ(g.zeilen.value(0), (QStringList{QString(44, QLatin1Char('x')), "ab"}));

    // Memo blocks whose length runs past the memo file's end are left empty.
    QByteArray fpt(512, '\0');
    qToBigEndian<quint16>(64, fpt.data() + 6);
    QByteArray block(8, '\0');
    qToBigEndian<quint32>(1, block.data());
    // The block declares 20 bytes but 15 follow: the text would end at 512 + 8 + 20 = 540 in a
    // file of 535 bytes.
    qToBigEndian<quint32>(20, block.data() + 4);
    fpt += block + QByteArray(15, 'y');
    ordner.write(QStringLiteral("ende.dbf"), dbfBytes(0x30, {{"M", 'M', 4}}, {" " + [] { QByteArray b(4, '\0'); qToLittleEndian<qint32>(8, b.data()); return b; }()}));
    ordner.write(QStringLiteral("ende.fpt"), fpt);
    g = liesDbf(r, ordner.file(QStringLiteral("ende.dbf")));
    ASSERT_FALSE(g.fehler.failed());
    EXPECT_EQ(g.zeilen.value(0).value(0), "");
    // A block number past the end.
    ordner.write(QStringLiteral("weit.dbf"), dbfBytes(0x30, {{"M", 'M', 4}}, {" " + [] { QByteArray b(4, '\0'); qToLittleEndian<qint32>(9, b.data()); return b; }()}));
    // Block 9 would start at 9 * 64 = 576, behind the end of the 535 bytes.
    ordner.write(QStringLiteral("weit.fpt"), fpt.left(64 * 9 + 4));
    EXPECT_EQ(liesDbf(r, ordner.file(QStringLiteral("weit.dbf"))).zeilen.value(0).value(0), "");
    // Up to the last byte it reads.
    qToBigEndian<quint32>(15, fpt.data() + 512 + 4);
    ordner.write(QStringLiteral("ende.fpt"), fpt);
    EXPECT_EQ(liesDbf(r, ordner.file(QStringLiteral("ende.dbf"))).zeilen.value(0).value(0), QString(15, QLatin1Char('y')));
    // dBASE IV: a block marked with its length beyond the file.
    QByteArray dbt(512, '\0');
    // The block declares 48 bytes including its head, while 12 are there.
    dbt += QByteArray("\xFF\xFF\x08\x00", 4) + le32(8 + 40) + "kurz";
    ordner.write(QStringLiteral("vier.dbf"), dbfBytes(0x8B, {{"M", 'M', 10}}, {"          1"}));
    ordner.write(QStringLiteral("vier.dbt"), dbt);
    EXPECT_EQ(liesDbf(r, ordner.file(QStringLiteral("vier.dbf"))).zeilen.value(0).value(0), "");
}

// A false header is judged by what can still be read: whole records are delivered with warnings,
// no whole record is a fault, and a header that contradicts itself is refused.
TEST(DbfReader, ShortAndLyingFiles)
{
    testsupport::TempFolder ordner;
    DbfReader r;
    // Numbers as the file writes them, with the leading zero a German reader expects.
    DbfGelesen zahlen = liesDbf(r, ordner.write(QStringLiteral("n.dbf"), dbfBytes(0x03, {{"N", 'N', 6, 2}}, {"   -.50", "    .25", "   +1.5", " ******"})));
    // An overflowed field ("******") is no number: the row is empty and not delivered.
    EXPECT_EQ(zahlen.zeilen, (QList<QStringList>{{"-0,50"}, {"0,25"}, {"1,5"}}));
    const QList<DbfFeld> felder{{"NAME", 'C', 10}};
    QByteArray ganz = dbfBytes(0x03, felder, {" eins      ", " zwei      ", " drei      "}, 5);
    // Takes off the end mark and five bytes of the third record, which leaves 6 of its 11 bytes
    // under a claim of five records.
    ganz.chop(1 + 5);
    DbfGelesen g = liesDbf(r, ordner.write(QStringLiteral("kurz.dbf"), ganz));
    ASSERT_FALSE(g.fehler.failed());
    EXPECT_EQ(g.zeilen, (QList<QStringList>{{"eins"}, {"zwei"}}));
    // The record cut short is named, not dropped without a word.
    EXPECT_EQ(g.warnungen, (QStringList{s8("Die Datei ist kürzer, als ihr Kopf angibt; 2 Datensätze wurden gelesen."),
                                        s8("Der Datensatz 3 ist unvollständig (6 von 11 Bytes) und wurde nicht gelesen.")}));

    g = liesDbf(r, ordner.write(QStringLiteral("leer.dbf"), dbfBytes(0x03, felder, {}, 3)));
    // Without a single whole record the shortness is a fault instead of a warning, in the same
    // words with a count of 0.
    EXPECT_EQ(g.fehler.kind, SourceErrorKind::Damaged);
    EXPECT_EQ(g.fehler.message, s8("Die Datei ist kürzer, als ihr Kopf angibt; 0 Datensätze wurden gelesen."));

    // 10^9 records claimed in about a kilobyte: what fits is read, nothing is sized by the claim.
    QList<QByteArray> saetze;
    for (int i = 0; i < 80; ++i)
        saetze << " " + QByteArray::number(i).leftJustified(10, ' ');
    g = liesDbf(r, ordner.write(QStringLiteral("luege.dbf"), dbfBytes(0x03, felder, saetze, 1000000000u)));
    EXPECT_FALSE(g.fehler.failed());
    EXPECT_EQ(g.zeilen.size(), 80);

    // Descriptors longer than the record, or no descriptor at all, are no dBASE table.
    QByteArray falsch = dbfBytes(0x03, felder, {" eins      "});
    // The record length becomes 5, while the flag and the one field need 11.
    qToLittleEndian<quint16>(5, falsch.data() + 10);
    EXPECT_EQ(liesDbf(r, ordner.write(QStringLiteral("f1.dbf"), falsch)).fehler.message, s8("Die Datei ist keine gültige dBASE-Datei."));
    EXPECT_EQ(liesDbf(r, ordner.write(QStringLiteral("f2.dbf"), "kein dBASE")).fehler.kind, SourceErrorKind::Damaged);
}
