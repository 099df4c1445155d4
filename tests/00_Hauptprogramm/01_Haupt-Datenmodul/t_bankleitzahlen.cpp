/*
 * Tests how the bank-code table is filled from two file formats, a semicolon-separated one and the
 * Bundesbank's fixed-width one, both directly and while a company database is created. Good files
 * are checked down to single rows: IDs in file order from 1, missing BICs filled in, dates and
 * character sets converted. Bad files must be refused with the number of the line and leave the
 * table as it was. Helpers write the files into temporary folders, and a guard object points the
 * process-wide globals at such a folder where a test needs an installation.
 */
#include "FreshDatabase.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/BankCodeDirectory.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankErstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// A heading, four data rows and an empty line, which does not count. The rows cover both ways of
// writing a date, a quoted field with a semicolon and doubled quotes, a branch whose BIC is
// missing but stands in the row above with the same bank code, and a bank without any BIC.
const QByteArray Verzeichnis = "BANKGROUP;BANKCODE;PAN;BIC;BANKNAME;SHORT_NAME;CITY;VALID_UNTIL\r\n"
                               "1;10000000;20100;MARKDEF1100;Bundesbank;BBk Berlin;Berlin;2016-03-06\r\n"
                               "1;10010010;10010;PBNKDEFFXXX;Postbank;Postbank Berlin;Berlin;06.03.2016\r\n"
                               "2;10010010;10010;;\"Postbank; Filiale \"\"Mitte\"\"\";Postbank Berlin;Berlin;2016-03-06\r\n"
                               "\r\n"
                               "2;87096214;88040;;Volksbank Chemnitz (Gf P2);Volksbank Chemnitz;Chemnitz, Sachs;2016-03-06\r\n";

// Writes under the file name the program itself looks for, so the same helper serves direct
// reading and an installation's folder. A second call replaces the content; the file is closed
// when the function returns.
QString schreiben(testsupport::TempFolder &ordner, const QByteArray &inhalt)
{
    const QString datei = ordner.file(QString::fromLatin1(BankleitzahlenDateiName));
    QFile f(datei);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    return datei;
}

QVariant wert(db::FbConnection &c, const QString &sql)
{
    return firstValue(&c, nullptr, sql);
}

// The program's globals with its folder, for as long as the test runs.
struct Programm
{
    explicit Programm(testsupport::TempFolder &ordner) : global(ordner.path())
    {
        // The folder's path comes without a closing slash, and this field is given one.
        global.glPfade->pfFrontend = ordner.path() + QLatin1Char('/');
        setGlobal(&global);
    }
    // The globals hold a bare pointer to the member below, so it is withdrawn before that member
    // is destroyed.
    ~Programm() { setGlobal(nullptr); }
    TGlobal global;
};

} // namespace

TEST(Bankleitzahlen, TheDirectoryReplacesTheExtractOfTheSchema)
{
    testsupport::FreshDatabase db;
    // The extract of a new database: the Bundesbank and branches carrying their bank's BIC.
    EXPECT_EQ(wert(db.connection(), "select BANKNAME || '/' || BIC from SYS_BANKCODES where BANKCODE = 10000000").toString(),
              "Bundesbank/MARKDEF1100");
    EXPECT_EQ(wert(db.connection(), "select count(*) from SYS_BANKCODES where BANKGROUP = 2 and BIC = 'PBNKDEFFXXX'").toInt(), 2);

    testsupport::TempFolder ordner;
    // The return value is the number of rows stored: four, without the heading and the empty line.
    EXPECT_EQ(BankleitzahlenEinlesen(db.connection(), schreiben(ordner, Verzeichnis)), 4);
    // Four and not more: the rows that came with the schema are gone.
    EXPECT_EQ(wert(db.connection(), "select count(*) from SYS_BANKCODES").toInt(), 4);
    // The third data row has ID 3. Its quotes are resolved, and its empty BIC is taken from row 2,
    // which has the same bank code 10010010.
    EXPECT_EQ(wert(db.connection(), "select BANKNAME || '/' || BIC from SYS_BANKCODES where ID = 3").toString(),
              "Postbank; Filiale \"Mitte\"/PBNKDEFFXXX");
    // No row with this bank code has a BIC, so there is nothing to fill in and the field stays
    // null.
    EXPECT_TRUE(wert(db.connection(), "select BIC from SYS_BANKCODES where ID = 4").isNull());
    // Row 2 writes its date as 06.03.2016, the others as 2016-03-06; both forms arrive as the same
    // day.
    EXPECT_EQ(wert(db.connection(), "select VALID_UNTIL from SYS_BANKCODES where ID = 2").toDate(), QDate(2016, 3, 6));
    // LOCATION and INSERTUSER have no column in the file; the reader supplies them.
    EXPECT_EQ(wert(db.connection(), "select PAN || '/' || LOCATION || '/' || INSERTUSER from SYS_BANKCODES where ID = 1").toString(),
              "20100/1000/-100");
    // The next row the program adds gets the following ID.
    EXPECT_EQ(wert(db.connection(), "select gen_id(SYS_BANKCODES_PRIMARYKEY, 1) from RDB$DATABASE").toInt(), 5);
}

TEST(Bankleitzahlen, ABadLineIsRefusedWithItsNumberAndNothingOfTheFileIsKept)
{
    // Each row breaks one rule and is otherwise valid, with a fragment of the expected message.
    // The missing field, for example, leaves 7 of 8, and the short name has 28 characters where 27
    // are allowed.
    const struct
    {
        const char *name;
        QByteArray zeile;
        const char *meldung;
    } faelle[] = {
        {"name of 60 characters", "1;20000000;;;" + QByteArray(60, 'x') + ";Kurz;Ort;2016-03-06",
         "Zeile 3 der Bankleitzahlendatei"},
        {"short name too long", "1;20000000;;;Bank;" + QByteArray(28, 'k') + ";Ort;2016-03-06", "länger als 27 Zeichen"},
        {"bank code of 4 digits", "1;2000;;;Bank;Kurz;Ort;2016-03-06", "Die Bankleitzahl muss aus 8 Ziffern bestehen."},
        {"group 3", "3;20000000;;;Bank;Kurz;Ort;2016-03-06", "Die Bankgruppe muss 1 oder 2 sein."},
        {"missing field", "1;20000000;;;Bank;Kurz;Ort", "gefunden wurden 7"},
        {"bad date", "1;20000000;;;Bank;Kurz;Ort;31.02.2016", "Das Datum \"31.02.2016\" ist ungültig."},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // A new database for each case, so no case can lean on what the one before left behind.
        testsupport::FreshDatabase db;
        const int vorher = wert(db.connection(), "select count(*) from SYS_BANKCODES").toInt();
        // An increment of 0 reads the generator without moving it. Firebird's generators stand
        // outside transactions, so a rollback would not take an increase back; the comparison at
        // the end therefore checks something the row count cannot show.
        const int generator = wert(db.connection(), "select gen_id(SYS_BANKCODES_PRIMARYKEY, 0) from RDB$DATABASE").toInt();
        testsupport::TempFolder ordner;
        const QByteArray inhalt = "1;10000000;20100;MARKDEF1100;Bundesbank;BBk Berlin;Berlin;2016-03-06\n"
                                  "2;10000000;20100;;Bundesbank;BBk Berlin;Berlin;2016-03-06\n" + f.zeile + "\n";
        try {
            BankleitzahlenEinlesen(db.connection(), schreiben(ordner, inhalt));
            ADD_FAILURE() << "no refusal";
        } catch (const FeroltException &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(f.meldung))) << e.message().toStdString();
            EXPECT_TRUE(e.message().startsWith(QLatin1String("Zeile 3 "))) << e.message().toStdString();
        }
        // The earlier rows must be back too, since a successful reading replaces them.
        EXPECT_EQ(wert(db.connection(), "select count(*) from SYS_BANKCODES").toInt(), vorher);
        EXPECT_EQ(wert(db.connection(), "select count(*) from SYS_BANKCODES where BANKCODE = 20000000").toInt(), 0);
        EXPECT_EQ(wert(db.connection(), "select gen_id(SYS_BANKCODES_PRIMARYKEY, 0) from RDB$DATABASE").toInt(), generator);
    }
}

TEST(Bankleitzahlen, ANewCompanyDatabaseTakesTheInstallationsDirectory)
{
    testsupport::TempFolder programm;
    // From here on the creation of a database finds its directory through the globals, in this
    // folder.
    Programm installation(programm);
    schreiben(programm, Verzeichnis);
    testsupport::TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("KOPUDB3.fdb"));
    FirmenDatenbankErstellen(testsupport::embeddedParams(pfad));
    {
        db::FbConnection c;
        c.attach(testsupport::embeddedParams(pfad));
        EXPECT_EQ(wert(c, "select count(*) from SYS_BANKCODES").toInt(), 4);
        c.detach();
    }
    // A refused directory leaves no company database behind.
    schreiben(programm, Verzeichnis + "9;1;;;;;;\r\n");
    // The directory now ends with a line of bank group 9, so the same creation must fail.
    const QString zweite = ordner.file(QStringLiteral("KOPUDB4.fdb"));
    EXPECT_THROW(FirmenDatenbankErstellen(testsupport::embeddedParams(zweite)), FeroltException);
    // The caller gets the exception and finds no half-made file to clear away.
    EXPECT_FALSE(QFile::exists(zweite));
}

namespace {

// The Bundesbank's directory of the system's bank-code package, read beside the program's reading.
struct Bundesbankzeile
{
    // Kept as raw bytes in the file's own character set; the test compares only plain ASCII values
    // of them.
    QByteArray blz, merkmal, name, bic;
};
QList<Bundesbankzeile> bundesbankZeilen(const QString &datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    QList<Bundesbankzeile> zeilen;
    // Cuts by fixed columns: 8 for the code, 1 for the feature, 58 for the name, and 11 for the
    // BIC from 139, which is 8+1+58+5+35+27+5. A usable line thus needs 150 bytes, which also
    // drops the empty piece after the last newline.
    for (const QByteArray &z : f.readAll().split('\n'))
        if (z.size() >= 150)
            zeilen.append({z.left(8), z.mid(8, 1), z.mid(9, 58).trimmed(), z.mid(139, 11).trimmed()});
    return zeilen;
}

} // namespace

TEST(Bankleitzahlen, ANewCompanyHoldsEveryRowOfTheBundesbanksDirectory)
{
    const QString datei = BundesbankVerzeichnisDatei(QString::fromLatin1(BundesbankVerzeichnisOrdnerStandard));
    ASSERT_FALSE(datei.isEmpty()) << "the package libktoblzcheck1v5 is not installed";
    const QList<Bundesbankzeile> zeilen = bundesbankZeilen(datei);
    // Guards the comparisons below: with an empty list the counts could agree at 0 and prove
    // nothing.
    ASSERT_GT(zeilen.size(), 10000);
    testsupport::TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("KOPUDB5.fdb"));
    // No installation is set up in this test, so the rows have to come from the system's directory
    // that was just read.
    FirmenDatenbankErstellen(testsupport::embeddedParams(pfad));
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(pfad));
    EXPECT_EQ(wert(c, "select count(*) from SYS_BANKCODES").toInt(), zeilen.size());
    EXPECT_EQ(wert(c, "select count(*) from SYS_BANKCODES where BANKGROUP = 1").toInt(),
              std::count_if(zeilen.begin(), zeilen.end(), [](const Bundesbankzeile &z) { return z.merkmal == "1"; }));
    // The generator stands at the last ID given out, so the next row follows on without a clash.
    EXPECT_EQ(wert(c, "select gen_id(SYS_BANKCODES_PRIMARYKEY, 0) from RDB$DATABASE").toInt(), zeilen.size());
    // The edition's day is part of the file name: in blz_20240304.txt the eight characters from
    // position 4 are 20240304. Every row carries that day.
    const QDate stand = QDate::fromString(QFileInfo(datei).fileName().mid(4, 8), QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(wert(c, "select count(*) from SYS_BANKCODES where VALID_UNTIL = '" + stand.toString(Qt::ISODate) + "'").toInt(),
              zeilen.size());
    EXPECT_EQ(wert(c, "select ID || '/' || BANKGROUP || '/' || BANKNAME || '/' || BIC || '/' || SHORT_NAME || '/' || CITY || '/' || PAN "
                      "from SYS_BANKCODES where BANKCODE = 10000000").toString(),
              QStringLiteral("1/1/Bundesbank/MARKDEF1100/BBk Berlin/Berlin/20100"));
    // A branch without its own BIC takes its bank's by the fill: Deutsche Kreditbank, Chemnitz.
    int zweig = -1;
    for (int i = 0; i < zeilen.size() && zweig < 0; ++i)
        if (zeilen[i].merkmal == "2" && zeilen[i].bic.isEmpty() && zeilen[i].blz == "12030000")
            zweig = i;
    // Without a match the index stays -1 and the query below would ask for ID 0.
    ASSERT_GE(zweig, 0);
    // List positions count from 0 and IDs from 1, so position 41 is ID 42. This holds because rows
    // are stored in the order of the file.
    EXPECT_EQ(wert(c, QStringLiteral("select BIC from SYS_BANKCODES where ID = %1").arg(zweig + 1)).toString(), QStringLiteral("BYLADEM1001"));
    // An umlaut as the Bundesbank writes it (ISO-8859-1).
    EXPECT_EQ(wert(c, "select first 1 BANKNAME || '/' || CITY from SYS_BANKCODES where BANKCODE = 21050170 and BANKGROUP = 1").toString(),
              QStringLiteral("Förde Sparkasse/Kiel"));
    c.detach();
}

TEST(Bankleitzahlen, WithoutAnyDirectoryTheCompanyIsMadeWithoutBankCodes)
{
    // One folder plays the installation, without a bank-code file of its own; the other stays
    // empty and is named as the place of the directory.
    testsupport::TempFolder programm, leer;
    Programm installation(programm);
    // The directory's folder is a setting of the installation.
    QFile fip(programm.file(QStringLiteral("Ferolt.fip")));
    fip.open(QIODevice::WriteOnly);
    fip.write("[Bankleitzahlen]\r\nVerzeichnis=" + leer.path().toUtf8() + "\r\n");
    // Closed before the setting is read, so that the text is in the file and not still in the
    // buffer.
    fip.close();
    EXPECT_EQ(BundesbankVerzeichnisOrdner(), leer.path());
    testsupport::TempFolder ordner;
    const QString pfad = ordner.file(QStringLiteral("KOPUDB6.fdb"));
    FirmenDatenbankErstellen(testsupport::embeddedParams(pfad));
    db::FbConnection c;
    c.attach(testsupport::embeddedParams(pfad));
    // Zero, and not the extract that a fresh database of the schema starts with: a missing
    // directory is no error, but leaves the table empty.
    EXPECT_EQ(wert(c, "select count(*) from SYS_BANKCODES").toInt(), 0);
    c.detach();
}

namespace {

// One line of the Bundesbank's fixed-width directory (168 characters and CRLF).
QByteArray bundesbankZeile(const QByteArray &blz, char merkmal, const QByteArray &name, const QByteArray &bic)
{
    // Padding with truncation keeps every later column in its place whatever the length of the
    // arguments. The parts up to the BIC make 150 characters and the closing constant 18, together
    // 168.
    const QByteArray z = blz.leftJustified(8, ' ', true) + merkmal + name.leftJustified(58, ' ', true) + "10591"
                         + QByteArray("Berlin").leftJustified(35, ' ') + QByteArray("BBk Berlin").leftJustified(27, ' ') + "20100"
                         + bic.leftJustified(11, ' ', true) + "09011380U000000000";
    return z + "\r\n";
}

} // namespace

TEST(Bankleitzahlen, TheBundesbankFormatIsReadByItsColumnsAndABadLineRefusedWithItsNumber)
{
    testsupport::TempFolder ordner;
    // The date in this name returns below as VALID_UNTIL 2024-03-04.
    const QString datei = ordner.file(QStringLiteral("blz_20240304.txt"));
    const auto schreibenNach = [&](const QByteArray &inhalt) {
        QFile f(datei);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    };
    // Older editions stand beside it: the newest is read.
    schreibenNach(QByteArray());
    // Empty files are enough, since the choice goes by the name.
    for (const char *alt : {"blz_20190902.txt", "blz_20231204.txt"})
        QFile(ordner.file(QLatin1String(alt))).open(QIODevice::WriteOnly);
    EXPECT_EQ(BundesbankVerzeichnisDatei(ordner.path()), datei);
    // A folder that does not exist gives an empty name, not an exception.
    EXPECT_EQ(BundesbankVerzeichnisDatei(ordner.path() + QStringLiteral("/fehlt")), QString());

    testsupport::FreshDatabase db;
    // Byte F6 is an umlaut, and byte 80 must arrive as the euro sign, which it is in Windows-1252
    // but not in ISO-8859-1. The third line has no BIC and takes the one of the second, which has
    // the same bank code.
    const QByteArray gut = bundesbankZeile("10000000", '1', "Bundesbank", "MARKDEF1100")
                           + bundesbankZeile("21050170", '1', "F\xf6rde Sparkasse \x80", "NOLADE21KIE")
                           + bundesbankZeile("21050170", '2', "F\xf6rde Sparkasse", "");
    schreibenNach(gut);
    {
        // The reader works inside the caller's transaction; nothing lasts until the caller
        // commits.
        db::FbTransaction t(&db.connection());
        t.start();
        EXPECT_EQ(BundesbankVerzeichnisEinlesen(t, datei), 3);
        t.commit();
    }
    EXPECT_EQ(wert(db.connection(), "select list(BANKGROUP || '/' || BANKNAME || '/' || BIC || '/' || VALID_UNTIL, '|') from "
                                    "(select * from SYS_BANKCODES order by ID)")
                  .toString(),
              QStringLiteral("1/Bundesbank/MARKDEF1100/2024-03-04|1/Förde Sparkasse €/NOLADE21KIE/2024-03-04|"
                             "2/Förde Sparkasse/NOLADE21KIE/2024-03-04"));

    // All but the last keep the full line length, so that just the content is wrong: the 7-digit
    // code has a leading blank that holds the columns in place. The cut line has 13 characters
    // before its line end.
    const struct
    {
        const char *name;
        QByteArray zeile, meldung;
    } faelle[] = {
        {"feature 3", bundesbankZeile("20000000", '3', "Bank", ""), "Das Merkmal muss 1 oder 2 sein."},
        {"bank code with a letter", bundesbankZeile("2000000x", '1', "Bank", ""), "Die Bankleitzahl muss aus 8 Ziffern bestehen."},
        {"bank code of 7 digits", bundesbankZeile(" 2000000", '1', "Bank", ""), "Die Bankleitzahl muss aus 8 Ziffern bestehen."},
        {"bank code 0", bundesbankZeile("00000000", '1', "Bank", ""), "Die Bankleitzahl muss aus 8 Ziffern bestehen."},
        {"cut line", QByteArray("200000001Bank\r\n"), "kürzer als die 150 Zeichen"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        schreibenNach(gut + f.zeile);
        db::FbTransaction t(&db.connection());
        t.start();
        // Stays empty when nothing is thrown, so the checks below fail in that case as well.
        QString meldung;
        try {
            BundesbankVerzeichnisEinlesen(t, datei);
        } catch (const FeroltException &e) {
            meldung = e.message();
        }
        // After a refusal the transaction is still the caller's to end. The rollback leaves the
        // three rows committed above, and the next case starts from them.
        t.rollback();
        EXPECT_TRUE(meldung.startsWith(QStringLiteral("Zeile 4 des Bankleitzahlenverzeichnisses"))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QString::fromUtf8(f.meldung))) << meldung.toStdString();
        EXPECT_EQ(wert(db.connection(), "select count(*) from SYS_BANKCODES").toInt(), 3);
    }
}
