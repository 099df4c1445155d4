/*
 * Stages import files into the SYS_IMPORT tables and checks the rows, the questions asked, the
 * return codes and the log. A file is written to a temporary folder, vorbereiten takes
 * TImportVorgang through the wizard's steps up to the field mapping, and
 * EinlesenUndZwischenspeichern then reads, converts and inserts in the fixture's transaction.
 * Tests read the tables through that same transaction and so see uncommitted rows. The customer
 * sheet is rebuilt in several other formats that have to stage the same rows as its CSV text.
 * Broken rules and failed inserts come back as negative codes, an encrypted file as
 * TImportDateiFehler.
 */
#include "import/uUN_Datenimport.h"

#include "DemoCompany.h"
#include "TestFiles.h"
#include "import/uUN_Importlog.h"
#include "import/readers/MdbSourceReader.h"
#include "import/uUN_Quellvorschau.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "readers/WorkbookFiles.h"

#include <QDate>
#include <QScopeGuard>
#include <QFile>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <xlsxwriter.h>
#include <shapefil.h>
#include <gtest/gtest.h>

using ferolt::ui::DialogRequest;
using ferolt::ui::ScriptedResponder;

namespace {

// Four data lines, three of them staged: the third repeats the first company with another country
// code and empty amounts, the last holds only separators. 31.02.1980 provokes the one question.
// Row indexes and counts in the tests depend on this order, and kundenZellen splits naively, so no
// cell may contain a semicolon or an inner quote. When editing, mind that a hex escape takes in
// every hex digit behind it: a letter from a to f directly after one would become part of it.
const QByteArray kundenCsv = "\xEF\xBB\xBF"
                             "Nr;Firma;Vorname;Nachname;Anrede;Land;PLZ;Ort;Rabatt;Limit;Telefon;Geburtstag\r\n"
                             ";\"M\xC3\xBCller & S\xC3\xB6hne GmbH\";;\"M\xC3\xBCller\";Herr;DE;10115;Berlin;\"5,5\";\"1.000,00 \xE2\x82\xAC\";(030) 123/456;\r\n"
                             "K-10000;;Anna;\"O'Neil\";Frau;Deutschland;80331;M\xC3\xBCnchen;12.5;-500;;31.02.1980\r\n"
                             ";\"M\xC3\xBCller & S\xC3\xB6hne GmbH\";;M\xC3\xBCller;Herr;DEU;10115;Berlin;;;;\r\n"
                             ";;;;;;;;;;;\r\n";

// One target per column, in the order of the caption line, because vorbereiten pairs them by
// position. Vorname goes to MAIN_PERSON_NAME2 and Nachname to MAIN_PERSON_NAME1; the order is
// intended.
const QStringList kundenFelder{"CONTACTNO", "NAME1", "MAIN_PERSON_NAME2", "MAIN_PERSON_NAME1", "MAIN_PERSON_SALUTATION_STR",
                               "MAIN_ADDRESS_COUNTRY_STR", "MAIN_ADDRESS_ZIPCODE", "MAIN_ADDRESS_CITY", "DISCOUNT",
                               "INVOICELIMIT", "MAIN_ADDRESS_PHONE1", "MAIN_PERSON_BIRTHDAY"};

class DatenimportTest : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    testsupport::TempFolder ordner;
    std::unique_ptr<db::FbTransaction> t;
    TImportLog log;
    std::unique_ptr<TImportVorgang> v;
    QTabWidget tabs;

    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        t = std::make_unique<db::FbTransaction>(&firma.dm->IB_ConnectionMain);
        t->start();
        v = std::make_unique<TImportVorgang>(t.get(), &log);
        v->VisuellerImport = true;
    }
    void TearDown() override
    {
        // v was given pointers to t and log, so it goes before the transaction is ended. The
        // rollback discards the staged rows.
        v.reset();
        if (t->isActive())
            t->rollback();
    }
    QString datei(const QString &name, const QByteArray &inhalt)
    {
        const QString pfad = ordner.path() + "/" + name;
        // WriteOnly truncates, so a name used twice replaces the earlier file. The QFile is closed
        // by its destructor, which puts the whole content on disk before the caller uses the path.
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return pfad;
    }
    // Data kind, file and preview as the wizard sets them; the fields mapped to the columns in order.
    void vorbereiten(TImportDatenArt art, TImportDatenFormat format, const QString &pfad, const QStringList &felder,
                     bool ueberschriften = true)
    {
        // The steps build on each other: kind, format and file have to be set before the preview
        // supplies the source fields, and the old mapping is cleared before the target grid is
        // built. An empty name leaves its column unmapped, and the loop ends with the shorter of
        // the two lists. A source field is addressed by its ifFeldIndex, which is not taken to
        // equal i.
        v->ImportDatenArtSetzen(art);
        v->ImportDatenFormatSetzen(format);
        v->ImportDateiSetzen(pfad);
        v->QuellStringGridsVorbereiten(&tabs);
        v->QuellStringGridAktualisieren(ueberschriften);
        v->FeldzuordnungZuruecksetzen();
        v->ZielStringGridVorbereiten();
        for (int i = 0; i < felder.size() && i < v->QuellFelder().size(); ++i)
            if (!felder.at(i).isEmpty())
                ASSERT_TRUE(v->QuellFeldZuordnen(felder.at(i), v->QuellFelder().at(i).ifFeldIndex)) << felder.at(i).toStdString();
    }
    QList<QVariantList> zeilen(const QString &tabelle, const QStringList &spalten, const QString &ordnung = " order by ID")
    {
        // Goes through t, since the staged rows are not committed. Sorting by ID lets z[0] stand
        // for the first staged line; for count(*) the order is passed empty, because ID is not
        // available to sort an aggregate by.
        db::FbCursor c(&firma.dm->IB_ConnectionMain, t.get());
        c.sql() << "select " + spalten.join(",") + " from " + tabelle + ordnung;
        c.open();
        QList<QVariantList> ergebnis;
        for (; !c.eof(); c.next()) {
            QVariantList z;
            for (int i = 0; i < spalten.size(); ++i)
                z << c.fieldByIndex(i).value();
            ergebnis << z;
        }
        return ergebnis;
    }
    qint64 anzahl(const QString &tabelle) { return zeilen(tabelle, {"count(*)"}, QString()).value(0).value(0).toLongLong(); }
    QString logText() const { return log.ilLogDatei.join("\n"); }
};

TEST_F(DatenimportTest, CustomersFixtureStagesThreeRowsWithConvertedValuesAndTheLogSections)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonCancel);
    vorbereiten(idaKunden, idfCSV, datei("kunden.csv", kundenCsv), kundenFelder);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();

    // The indexes below are positions in this column list. In the first line "5,5" becomes 5.5 and
    // "1.000,00 €" becomes 1000, while the second line writes 12.5 with a dot. The country is kept
    // as the text of the cell, DEU in the third line, and is not resolved at this stage.
    const auto z = zeilen("SYS_IMPORT_CONTACTS", {"CONTACTTYPE", "IMPORT_MODE", "CONTACTNO", "NAME1", "MAIN_PERSON_NAME1",
                                                   "DISCOUNT", "INVOICELIMIT", "MAIN_ADDRESS_PHONE1", "MAIN_PERSON_BIRTHDAY",
                                                   "MAIN_ADDRESS_COUNTRY_STR"});
    ASSERT_EQ(z.size(), 3);
    for (const auto &r : z) {
        EXPECT_EQ(r[0].toInt(), 1);
        EXPECT_EQ(r[1].toInt(), 0);
    }
    EXPECT_TRUE(z[0][2].isNull());
    EXPECT_EQ(z[0][3].toString(), "Müller & Söhne GmbH");
    EXPECT_DOUBLE_EQ(z[0][5].toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(z[0][6].toDouble(), 1000.0);
    EXPECT_EQ(z[0][7].toString(), "(030) 123/456");
    EXPECT_EQ(z[1][2].toString(), "K-10000");
    EXPECT_EQ(z[1][4].toString(), "O'Neil");
    EXPECT_DOUBLE_EQ(z[1][5].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(z[1][6].toDouble(), -500.0);
    EXPECT_TRUE(z[1][8].isNull());
    // An empty cell stays null although the column has a default.
    EXPECT_TRUE(z[2][6].isNull());
    EXPECT_EQ(z[2][9].toString(), "DEU");

    const QString text = logText();
    EXPECT_TRUE(text.contains("\"31.02.1980\"") && text.contains("Hauptansprechpartner: Geburtsdatum") &&
                text.contains("nicht vom Typ \"Datum / Uhrzeit\""))
        << text.toStdString();
    // The impossible date was asked about once.
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.contains("31.02.1980"));
    EXPECT_EQ(dialoge.last().customButtons,
              (QStringList{"Aktuellen Wert ignorieren", "Alle Werte ignorieren", "Zwischenspeicherung abbrechen"}));
    // The line breaks around the last word pick the heading on a line of its own and not the same
    // word inside a sentence. indexOf gives -1 for a missing section, which the chained comparison
    // below rules out for each of the three.
    const qsizetype zuordnung = text.indexOf("Feldzuordnung"), einlesen = text.indexOf("Einlesevorgang"),
                    speichern = text.indexOf("\nZwischenspeicherung\n");
    EXPECT_TRUE(zuordnung > 0 && einlesen > zuordnung && speichern > einlesen) << text.toStdString();
    EXPECT_TRUE(text.contains("Zielfeld \"Kontakt: Firmenname\" <-> Quellfeld \"Firma\" (Spalte 2)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Erste Zeile enthält Überschriften"));
    EXPECT_TRUE(text.contains("Eingelesene Datensätze: 3"));
    EXPECT_TRUE(text.endsWith("Zwischengespeicherte Datensätze: 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Trennzeichen: ;") && text.contains("Zeichensatz: UTF-8")) << text.toStdString();

    // Mandatory fields of customers, and what received a source column.
    QStringList pflicht, eingelesen;
    for (const TImportFeld &f : v->PflichtFelder()[idaKunden - 1])
        pflicht << f.ifFeldName;
    for (const TImportFeld &f : v->EingeleseneFelder()[idaKunden - 1])
        eingelesen << f.ifFeldName;
    EXPECT_EQ(pflicht, (QStringList{"NAME1", "MAIN_PERSON_NAME1"}));
    EXPECT_EQ(eingelesen.size(), 12);

    // Staging twice without emptying doubles the rows; emptying takes them all.
    log.LogDateiLeeren();
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0);
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 6);
    v->ImportTabellenLeeren();
    for (const char *tabelle : {"SYS_IMPORT_CONTACTS", "SYS_IMPORT_PERSONS", "SYS_IMPORT_ADDRESSES", "SYS_IMPORT_PRODUCTS",
                                "SYS_IMPORT_PRICES"})
        EXPECT_EQ(anzahl(tabelle), 0) << tabelle;
}

// Test columns of every type the conversion knows, on the products' staging table.
class WerteTest : public DatenimportTest
{
protected:
    void SetUp() override
    {
        // The columns are added before the base SetUp starts t and creates the import run, so both
        // begin with the extended table. The limits matter for the cases below: smallint ends at
        // 32767 and decimal(5,2) at 999.99.
        firma.dm->IB_ConnectionMain.executeImmediate(
            "alter table SYS_IMPORT_PRODUCTS add T_DOUBLE double precision, add T_INT integer, add T_SMALL smallint, "
            "add T_DEC decimal(5,2), add T_DATE date");
        DatenimportTest::SetUp();
    }
};

TEST_F(WerteTest, NumbersAndDatesAreReadInGermanFormOrAskedAboutAndNulled)
{
    struct Fall
    {
        const char *spalte, *eingabe;
        QVariant erwartet;
        bool frage;
    };
    // A null erwartet means that the cell is staged as null, frage that the user is asked. A dot
    // before exactly three digits separates thousands, so 1.234 gives 1234, while 12.5 is a
    // decimal and 1.5 is therefore refused for the integer column. Digits count on both sides of
    // the comma: 1234567890123,45 has 13 + 2 = 15 and passes, 12345678901234,56 has 16 and does
    // not.
    const QList<Fall> faelle = {
        {"T_DOUBLE", "1.234,56 €", 1234.56, false}, {"T_DOUBLE", "12 %", 12.0, false},
        {"T_DOUBLE", "EUR 5,00", 5.0, false},       {"T_DOUBLE", "12.5", 12.5, false},
        {"T_DOUBLE", "1.234", 1234.0, false},       {"T_DOUBLE", "abc", QVariant(), true},
        {"T_DOUBLE", "1 234,56", 1234.56, false},
        // A double keeps 15 significant digits: a longer amount is refused, not moved by a cent.
        {"T_DOUBLE", "1234567890123,45", 1234567890123.45, false}, {"T_DOUBLE", "12345678901234,56", QVariant(), true},
        {"T_INT", "1.000", 1000, false},            {"T_INT", "1,5", QVariant(), true},
        {"T_INT", "1.5", QVariant(), true},         {"T_SMALL", "70000", QVariant(), true},
        {"T_DEC", "1.234,5", QVariant(), true},     {"T_DEC", "99,5", 99.5, false},
        {"T_DATE", "31.12.24", QDate(2024, 12, 31), false}, {"T_DATE", "1.1.45", QDate(1945, 1, 1), false},
        {"T_DATE", "2024-12-31", QDate(2024, 12, 31), false}, {"T_DATE", "32.1.2024", QVariant(), true},
        // Two-digit years up to 29 are this century's.
        {"T_DATE", "1.1.29", QDate(2029, 1, 1), false}, {"T_DATE", "1.1.30", QDate(1930, 1, 1), false},
        // A turn at 69/70 would put the birthdays of the fifties and sixties into the future.
        {"T_DATE", "31.12.69", QDate(1969, 12, 31), false}, {"T_DATE", "1.1.70", QDate(1970, 1, 1), false},
        {"T_DATE", "31.12.99", QDate(1999, 12, 31), false}, {"T_DATE", "1.1.00", QDate(2000, 1, 1), false},
        // DECIMAL(5,2) holds 999,99; Firebird would store 1000 itself, so the check is the only guard.
        {"T_DEC", "1.000,00", QVariant(), true},    {"T_DEC", "999,99", 999.99, false},
        // More decimals than DECIMAL(5,2) keeps are refused, not rounded away.
        {"T_DEC", "0,001", QVariant(), true},       {"T_DEC", "0,125", QVariant(), true},
        {"T_DEC", "12,30", 12.3, false},
        {"T_DOUBLE", "zwanzig Euro", QVariant(), true},
    };
    const QStringList spalten{"T_DOUBLE", "T_INT", "T_SMALL", "T_DEC", "T_DATE"};
    QByteArray csv = "Bez;D;I;S;R;Dat\n";
    for (const Fall &f : faelle) {
        // One line per case, with the value in its own column and the other test columns empty.
        // The shift by one skips Bez: for T_SMALL indexOf gives 2 and the value lands in zeile[3].
        // Rows come back in file order, so row i of the result belongs to case i.
        QStringList zeile{"Artikel", "", "", "", "", ""};
        zeile[spalten.indexOf(f.spalte) + 1] = QString::fromUtf8(f.eingabe);
        csv += zeile.join(";").toUtf8() + "\n";
    }
    ScriptedResponder dialoge(ferolt::ui::ButtonCancel);
    vorbereiten(idaProdukte, idfCSV, datei("werte.csv", csv), {"BRIEF_DESCRIPTION_L01", "T_DOUBLE", "T_INT", "T_SMALL", "T_DEC", "T_DATE"});
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    const auto z = zeilen("SYS_IMPORT_PRODUCTS", spalten);
    ASSERT_EQ(z.size(), faelle.size());
    int fragen = 0;
    for (int i = 0; i < faelle.size(); ++i) {
        const Fall &f = faelle[i];
        const QVariant ist = z[i][spalten.indexOf(f.spalte)];
        // The bool adds 0 or 1, so the sum is the number of questions expected: 11 of the 31 cases
        // ask.
        fragen += f.frage;
        if (f.erwartet.isNull())
            EXPECT_TRUE(ist.isNull()) << f.eingabe << " " << ist.toString().toStdString();
        else if (f.erwartet.typeId() == QMetaType::QDate)
            EXPECT_EQ(ist.toDate(), f.erwartet.toDate()) << f.eingabe;
        else
            EXPECT_NEAR(ist.toDouble(), f.erwartet.toDouble(), 1e-9) << f.eingabe;
    }
    // Closing the question without an answer keeps asking.
    EXPECT_EQ(dialoge.requests().size(), fragen);
    const QString text = logText();
    // A dot before three digits can be read two ways. The value is staged without a question, but
    // the log records how it was understood.
    EXPECT_EQ(text.count("wurde der Wert \"1.234\" als 1234 gelesen."), 1) << text.toStdString();
    EXPECT_TRUE(text.contains("den Wert \"70000\", der außerhalb des Wertebereichs des Feldes \"T_SMALL\" liegt.")) << text.toStdString();
    EXPECT_TRUE(text.contains("den Wert \"1.234,5\", der außerhalb des Wertebereichs")) << text.toStdString();
    EXPECT_TRUE(text.contains("den Wert \"1.000,00\", der außerhalb des Wertebereichs")) << text.toStdString();
    EXPECT_TRUE(text.contains("den Wert \"0,001\", der mehr Nachkommastellen hat, als das Feld \"T_DEC\" aufnehmen kann (2).")) << text.toStdString();
    EXPECT_TRUE(text.contains("den Wert \"12345678901234,56\", der mehr als 15 gültige Stellen hat und im Feld \"T_DOUBLE\" nicht genau "
                              "gespeichert werden kann.")) << text.toStdString();
    // The question quotes the cell as read, its currency word included.
    EXPECT_TRUE(text.contains("den Wert \"zwanzig Euro\", der in das Feld")) << text.toStdString();
}

TEST_F(DatenimportTest, TooLongTextsAreCutAfterTheQuestionOrStopTheStaging)
{
    // 60 characters, but 120 bytes in UTF-8. The cut at 50 therefore has to count characters;
    // counted in bytes only 25 would be left.
    const QString lang(60, QChar(u'ä'));
    QByteArray csv = "Nr;Bez\n";
    for (int i = 1; i <= 3; ++i)
        csv += "A-" + QByteArray::number(i) + ";" + lang.toUtf8() + "\n";
    const QString pfad = datei("lang.csv", csv);
    // Every run starts from an empty staging table: the rollback drops the rows of the run before,
    // and start reuses the same transaction object, to which v still points. The queued codes
    // stand for the buttons: 100 for this value, 101 for the remaining ones too, 102 for stopping.
    // The number of requests is returned because the responder ends with the run.
    const auto lauf = [&](QList<int> antworten) {
        t->rollback();
        t->start();
        log.LogDateiLeeren();
        auto d = std::make_unique<ScriptedResponder>(ferolt::ui::ButtonCancel);
        for (int a : antworten)
            d->queue(a);
        vorbereiten(idaProdukte, idfCSV, pfad, {"PRODUCTNO", "BRIEF_DESCRIPTION_L01"});
        const int ergebnis = v->EinlesenUndZwischenspeichern();
        return std::make_pair(ergebnis, int(d->requests().size()));
    };
    // "Aktuellen Wert anpassen" cuts and asks again for the next value.
    auto [e1, f1] = lauf({100, 100, 100});
    EXPECT_EQ(e1, 0);
    EXPECT_EQ(f1, 3);
    auto z = zeilen("SYS_IMPORT_PRODUCTS", {"BRIEF_DESCRIPTION_L01"});
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0][0].toString(), lang.left(50));
    // "Alle Werte anpassen" cuts the rest silently, each logged.
    auto [e2, f2] = lauf({101});
    EXPECT_EQ(e2, 0);
    EXPECT_EQ(f2, 1);
    EXPECT_EQ(logText().count("zu lang ist und deswegen bei Fortsetzung auf 50 Zeichen gekürzt wird."), 3);
    EXPECT_EQ(zeilen("SYS_IMPORT_PRODUCTS", {"BRIEF_DESCRIPTION_L01"}).value(2).value(0).toString(), lang.left(50));
    // "Zwischenspeicherung abbrechen": -4, nothing staged, the log ends with the answer.
    auto [e3, f3] = lauf({100, 102});
    EXPECT_EQ(e3, -4);
    EXPECT_EQ(f3, 2);
    EXPECT_EQ(anzahl("SYS_IMPORT_PRODUCTS"), 0);
    EXPECT_EQ(log.ilLogDatei.last(), "Zwischenspeicherung abbrechen");
}

TEST_F(DatenimportTest, IgnoringAllWrongValuesAsksOnceAndCancellingStagesNothing)
{
    QByteArray csv = "Bez;Geb\n";
    for (int i = 0; i < 4; ++i)
        csv += "Firma;kein Datum\n";
    const QString pfad = datei("falsch.csv", csv);
    {
        ScriptedResponder d(ferolt::ui::ButtonCancel);
        // One answer for four wrong dates: 101 also covers the values after it, so a single
        // request is recorded and no row is dropped.
        d.queue(101);
        vorbereiten(idaKunden, idfCSV, pfad, {"NAME1", "MAIN_PERSON_BIRTHDAY"});
        EXPECT_EQ(v->EinlesenUndZwischenspeichern(), 0);
        EXPECT_EQ(d.requests().size(), 1);
        EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 4);
    }
    {
        ScriptedResponder d(ferolt::ui::ButtonCancel);
        d.queue(100);
        d.queue(102);
        log.LogDateiLeeren();
        // Works with the file and mapping left by the block above. The earlier "ignore all" does
        // not carry over, since two questions are asked again, and cancelling takes back only the
        // rows of this call: the four from the first one stay.
        EXPECT_EQ(v->EinlesenUndZwischenspeichern(), -4);
        EXPECT_EQ(d.requests().size(), 2);
        EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 4);
        EXPECT_EQ(log.ilLogDatei.last(), "Zwischenspeicherung abbrechen");
    }
}

TEST_F(DatenimportTest, AFailingRowRollsTheWholeCallBackAndLogsItWithTheIbanMasked)
{
    // "is distinct from" is also true for a null name, so only 'Firma 7' violates the constraint.
    // t began before the table was altered, hence the commit and new start: the staging is to run
    // in a transaction that began with the constraint in place.
    firma.dm->IB_ConnectionMain.executeImmediate(
        "alter table SYS_IMPORT_CONTACTS add constraint T_KEIN_SIEBEN check (NAME1 is distinct from 'Firma 7')");
    t->commit();
    t->start();
    QByteArray csv = "Firma;IBAN\n";
    for (int i = 1; i <= 20; ++i)
        csv += "Firma " + QByteArray::number(i) + ";DE89370400440532013000\n";
    ScriptedResponder d(ferolt::ui::ButtonOk);
    vorbereiten(idaKunden, idfCSV, datei("iban.csv", csv), {"NAME1", "BANKING_IBAN"});
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), -5);
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 0);
    ASSERT_FALSE(d.requests().isEmpty());
    EXPECT_TRUE(d.last().text.contains("Beim Zwischenspeichern der Daten ist ein Fehler aufgetreten!") ||
                d.last().instruction.contains("Beim Zwischenspeichern der Daten ist ein Fehler aufgetreten!"));
    const QString text = logText();
    EXPECT_TRUE(text.contains("Fehler in Zeile Nr. 7: \"insert into SYS_IMPORT_CONTACTS values (")) << text.toStdString();
    EXPECT_TRUE(text.contains("'Firma 7'"));
    EXPECT_TRUE(text.contains("Fehlermeldung: "));
    EXPECT_FALSE(text.contains("DE89370400440532013000"));
    EXPECT_TRUE(text.contains("3000'"));
}

TEST_F(DatenimportTest, AssignmentRulesAndEmptyMappingsEndBeforeReading)
{
    ScriptedResponder d(ferolt::ui::ButtonOk);
    const QString pfad = datei("p.csv", "Nr;Name;Typ\n1;Meier;1\n");
    // A contact person has to be tied to a contact: NAME1 alone is refused, and so is CONTACTNO
    // without the contact type. Both end with -2. For purchase prices CONTACT_PRODUCTNO is enough
    // as product assignment, so the same file passes with it and fails without it.
    vorbereiten(idaAnsprechpartner, idfCSV, pfad, {"", "NAME1", ""});
    EXPECT_EQ(v->EinlesenUndZwischenspeichern(), -2);
    EXPECT_TRUE(d.last().text.startsWith("Für Ansprechpartner gelten Felder")) << d.last().text.toStdString();
    vorbereiten(idaAnsprechpartner, idfCSV, pfad, {"CONTACTNO", "NAME1", ""});
    EXPECT_EQ(v->EinlesenUndZwischenspeichern(), -2);
    EXPECT_TRUE(d.last().text.contains("Kontakttyp")) << d.last().text.toStdString();

    const QString preise = datei("pr.csv", "Nr;Netto\nL-1;5\n");
    vorbereiten(idaEKPreise, idfCSV, preise, {"CONTACT_PRODUCTNO", "PRICE_NET"});
    EXPECT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    EXPECT_EQ(anzahl("SYS_IMPORT_PRICES"), 1);
    vorbereiten(idaEKPreise, idfCSV, preise, {"", "PRICE_NET"});
    EXPECT_EQ(v->EinlesenUndZwischenspeichern(), -2);
    EXPECT_TRUE(d.last().text.startsWith("Für Preise gelten Felder für die Produktzuordnung"));

    vorbereiten(idaKunden, idfCSV, pfad, {});
    EXPECT_EQ(v->EinlesenUndZwischenspeichern(), -3);
    EXPECT_EQ(d.last().text, "Es wurde keine Feldzuordnung vorgenommen. Die Daten können nicht eingelesen werden.");

    const int vorher = int(d.requests().size());
    // The file has captions but no data line. The source fields are set by hand so that a mapping
    // exists in any case; without one the result would be -3. Here -4 means that there was nothing
    // to stage, and unlike the cases above it comes without a message.
    vorbereiten(idaKunden, idfCSV, datei("leer.csv", "Nr;Name\n"), {"", "NAME1"});
    v->QuellFelderSetzen({TImportFeld{"Nr", "Nr", "1", {}, 0}, TImportFeld{"Name", "Name", "2", {}, 1}}, true);
    ASSERT_TRUE(v->QuellFeldZuordnen("NAME1", 1));
    EXPECT_EQ(v->EinlesenUndZwischenspeichern(), -4);
    EXPECT_EQ(d.requests().size(), vorher);
}

TEST_F(DatenimportTest, IndividualLabelsEncodingsOptionsAndFileChoice)
{
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, t.get());
        // The labels are written in t and not committed, so they can be found only by reads in
        // that transaction. Customers and suppliers share the field names but not the rows:
        // INDIVIDUAL05 takes its label from ID 5 for customers and from ID 25 for suppliers. The
        // label of ID 6 merely repeats the generic field name and must not show up in the note.
        q.sql() << "update or insert into SYS_INDIVIDUAL_FIELDS (ID, LABEL, ISACTIVE) values (:ID, :L, -1) matching (ID)";
        for (const auto &[id, label] : QList<QPair<int, QString>>{{5, "Branche"}, {25, "Lieferantengruppe"}, {6, "Individuelles Feld 06"}}) {
            q.param("ID").setInteger(id);
            q.param("L").setString(label);
            q.execute();
        }
    }
    // Sets up the target fields afresh for the given kind, because the notes depend on it. locate
    // moves the table to the row of the field, and the value is then read from that current row.
    const auto notiz = [&](TImportDatenArt art, const QString &feld) {
        v->ImportDatenArtSetzen(art);
        v->FeldzuordnungZuruecksetzen();
        v->ZielStringGridVorbereiten();
        memtable::MemTable &m = v->SQLMemTableFeldZuordnung();
        EXPECT_TRUE(m.locate("FIELDNAME", feld));
        return m.field("NOTES").asString();
    };
    EXPECT_TRUE(notiz(idaKunden, "INDIVIDUAL05").endsWith("Branche")) << notiz(idaKunden, "INDIVIDUAL05").toStdString();
    EXPECT_TRUE(notiz(idaLieferanten, "INDIVIDUAL05").endsWith("Lieferantengruppe"));
    EXPECT_FALSE(notiz(idaKunden, "INDIVIDUAL06").contains("Individuelles Feld 06"));

    v->ImportDatenFormatSetzen(idfCSV);
    // A separator may come as a character or as a word, here "tab", "Space" and "Semikolon". A
    // qualifier that is not exactly one character, empty or "ab" here, falls back to the double
    // quote. Afterwards the options are set again explicitly, so the files below do not depend on
    // the last case.
    const struct
    {
        const char *trenner, *text;
        QChar s, q;
    } optionen[] = {{",", "'", ',', '\''}, {"tab", "", '\t', '"'}, {"Space", "\"", ' ', '"'}, {"Semikolon", "ab", ';', '"'}};
    for (const auto &o : optionen) {
        v->CSVOptionenSetzen(o.trenner, o.text);
        EXPECT_EQ(v->Optionen().separator, o.s) << o.trenner;
        EXPECT_EQ(v->Optionen().qualifier, o.q) << o.trenner;
    }
    v->CSVOptionenSetzen(";", "\"");

    ScriptedResponder d(ferolt::ui::ButtonCancel);
    log.LogDateiLeeren();
    // \xFC is ü in Windows-1252, but followed by a plain letter it is no valid UTF-8. The reader
    // therefore has to settle on the other character set, and the log names the one it used.
    vorbereiten(idaKunden, idfCSV, datei("ansi.csv", "Firma;Name\nM\xFCller GmbH;M\xFCller\n"), {"NAME1", "MAIN_PERSON_NAME1"});
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0);
    EXPECT_EQ(zeilen("SYS_IMPORT_CONTACTS", {"MAIN_PERSON_NAME1"}).value(0).value(0).toString(), "Müller");
    EXPECT_TRUE(logText().contains("Zeichensatz: Windows-1252")) << logText().toStdString();

    // The file dialog: the format's mask, the last existing file wins, cancel -1.
    const QString a = datei("a.csv", "x"), b = datei("b.csv", "y");
    ferolt::ui::DialogAnswer antwort;
    antwort.result = ferolt::ui::ButtonOk;
    antwort.files = {a, b, ordner.path() + "/fehlt.csv"};
    d.queue(antwort);
    EXPECT_EQ(v->ImportdateiAuswaehlen(), 0);
    EXPECT_TRUE(d.last().filter.contains("*.csv"));
    EXPECT_EQ(v->ImportDatei(), b);
    d.queue(ferolt::ui::ButtonCancel);
    EXPECT_EQ(v->ImportdateiAuswaehlen(), -1);
    EXPECT_EQ(v->ImportDatei(), b);
}

} // namespace

namespace {

// The customers sheet's cells, its caption row first: the quotes of the file taken off.
QList<QStringList> kundenZellen()
{
    QList<QStringList> zeilen;
    // mid(3) takes off the three bytes in front of the caption row, which would otherwise stick to
    // the first caption and get into the field names of the DBF and XML files. SkipEmptyParts
    // drops only the empty piece behind the last line break. The line of separators is kept as
    // twelve empty cells, so the result has the caption row and four data rows.
    for (const QString &zeile : QString::fromUtf8(kundenCsv.mid(3)).split("\r\n", Qt::SkipEmptyParts)) {
        QStringList z;
        for (QString zelle : zeile.split(';'))
            z << (zelle.startsWith('"') ? zelle.mid(1).chopped(1) : zelle);
        zeilen << z;
    }
    return zeilen;
}

// The customers sheet as table XML of an OpenDocument spreadsheet.
QString odsTabelle()
{
    QString xml = "<table:table table:name=\"Kunden\">";
    for (const QStringList &zeile : kundenZellen()) {
        xml += "<table:table-row>";
        for (QString zelle : zeile) {
            // The company name contains an ampersand, which would break the XML unescaped. Empty
            // cells are still written as elements, so the cells behind them keep their column.
            // Amounts and dates are typed as strings too, so the conversion gets the same text as
            // from the CSV file.
            zelle = zelle.toHtmlEscaped();
            xml += zelle.isEmpty() ? QString("<table:table-cell/>")
                                   : "<table:table-cell office:value-type=\"string\"><text:p>" + zelle + "</text:p></table:table-cell>";
        }
        xml += "</table:table-row>";
    }
    return xml + "</table:table>";
}

} // namespace

TEST_F(DatenimportTest, TheSameSheetAsOpenDocumentStagesTheSameValues)
{
    ScriptedResponder d(ferolt::ui::ButtonCancel);
    const QString ods = ordner.path() + "/kunden.ods";
    importtest::writeOds(ods, odsTabelle());
    vorbereiten(idaKunden, idfODS, ods, kundenFelder);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    const QStringList spalten{"NAME1", "MAIN_PERSON_NAME1", "DISCOUNT", "INVOICELIMIT", "MAIN_PERSON_BIRTHDAY", "CONTACTNO"};
    const auto ausOds = zeilen("SYS_IMPORT_CONTACTS", spalten);
    // Staging appends, so the table is emptied before the CSV file is read; otherwise the second
    // query would return both sets. The rows of the first file are already held in ausOds, and the
    // comparison covers the null values too.
    v->ImportTabellenLeeren();
    log.LogDateiLeeren();
    vorbereiten(idaKunden, idfCSV, datei("kunden.csv", kundenCsv), kundenFelder);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0);
    EXPECT_EQ(ausOds, zeilen("SYS_IMPORT_CONTACTS", spalten));
    EXPECT_EQ(ausOds.size(), 3);
}

TEST_F(DatenimportTest, AnEncryptedWorkbookRaisesTheFileErrorByKind)
{
    const QString pfad = datei("geheim.xlsx", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\0'));
    v->ImportDatenArtSetzen(idaKunden);
    v->ImportDatenFormatSetzen(idfXlsx);
    v->ImportDateiSetzen(pfad);
    try {
        v->QuellStringGridsVorbereiten(&tabs);
        FAIL() << "no error";
    } catch (const TImportDateiFehler &e) {
        EXPECT_EQ(e.Art, ferolt::import::SourceErrorKind::Encrypted);
    }
    // Staging the same file without a preview gives the same error.
    v->ZielStringGridVorbereiten();
    // Without a preview no source fields are supplied, so one is set by hand. The 2 at its end is
    // the ifFeldIndex that QuellFeldZuordnen is given on the next line; the two have to agree.
    v->QuellFelderSetzen({TImportFeld{"Firma", "Firma", "B", {}, 2}}, true);
    ASSERT_TRUE(v->QuellFeldZuordnen("NAME1", 2));
    try {
        v->EinlesenUndZwischenspeichern();
        FAIL() << "no error";
    } catch (const TImportDateiFehler &e) {
        EXPECT_EQ(e.Art, ferolt::import::SourceErrorKind::Encrypted);
    }
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 0);
}

TEST_F(DatenimportTest, TheDemoInstallationsCustomerSampleStagesItsThreeRows)
{
    const QString pfad = firma.programm.path() + "/Import/Beispiele/Kunden_Beispiel.csv";
    ASSERT_TRUE(QFile::exists(pfad));
    ASSERT_TRUE(QFile::exists(firma.programm.path() + "/Import/Beispiele/Produkte_Beispiel.csv"));
    ScriptedResponder d(ferolt::ui::ButtonCancel);
    // The empty name leaves the first column unmapped, the others follow the column order of the
    // sample. The sample has to convert without a single question, which the last check of the
    // test confirms, so a change to the sample file or to the conversion rules shows up here.
    vorbereiten(idaKunden, idfCSV, pfad,
                {"", "NAME1", "MAIN_PERSON_SALUTATION_STR", "MAIN_PERSON_NAME2", "MAIN_PERSON_NAME1", "MAIN_ADDRESS_STREET",
                 "MAIN_ADDRESS_ZIPCODE", "MAIN_ADDRESS_CITY", "MAIN_ADDRESS_COUNTRY_STR", "MAIN_ADDRESS_PHONE1", "DISCOUNT",
                 "CONTACT_CATEGORY_STR", "BANKING_ACCOUNTOWNER", "BANKING_IBAN", "BANKING_SWIFT_BIC", "BANKNAME"});
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    const auto z = zeilen("SYS_IMPORT_CONTACTS",
                          {"NAME1", "MAIN_PERSON_NAME1", "DISCOUNT", "BANKING_IBAN", "MAIN_ADDRESS_CITY", "BANKING_ACCOUNTOWNER", "BANKNAME"});
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0][0].toString(), "Bäckerei Sonnenschein GmbH");
    EXPECT_EQ(z[0][1].toString(), "O'Neil");
    EXPECT_DOUBLE_EQ(z[0][2].toDouble(), 5.5);
    EXPECT_EQ(z[0][3].toString(), "DE89370400440532013000");
    EXPECT_EQ(z[0][5].toString(), "Bäckerei Sonnenschein GmbH") << "the account holder the transfer needs for the account";
    EXPECT_EQ(z[0][6].toString(), "Commerzbank");
    EXPECT_TRUE(z[1][5].isNull() || z[1][5].toString().isEmpty());
    EXPECT_EQ(z[1][4].toString(), "Berlin");
    EXPECT_EQ(z[2][1].toString(), "Mustermann");
    EXPECT_TRUE(d.requests().isEmpty());
}

TEST_F(DatenimportTest, TheSameSheetAsXlsxStagesTheSameValues)
{
    ScriptedResponder d(ferolt::ui::ButtonCancel);
    const QString xlsx = ordner.path() + "/kunden.xlsx";
    {
        lxw_workbook *mappe = workbook_new(xlsx.toUtf8().constData());
        lxw_worksheet *blatt = workbook_add_worksheet(mappe, "Kunden");
        int r = 0;
        // Each filled cell is written as text, amounts and dates included. Empty cells are not
        // written, but c still advances, so the cells behind them stay in their column. The last
        // line thus adds no cell at all.
        for (const QStringList &zeile : kundenZellen()) {
            int c = 0;
            for (const QString &zelle : zeile) {
                if (!zelle.isEmpty())
                    worksheet_write_string(blatt, lxw_row_t(r), lxw_col_t(c), zelle.toUtf8().constData(), nullptr);
                ++c;
            }
            ++r;
        }
        // Closing writes the file and frees the workbook, so it has to happen before the import
        // opens the path.
        ASSERT_EQ(workbook_close(mappe), LXW_NO_ERROR);
    }
    vorbereiten(idaKunden, idfXlsx, xlsx, kundenFelder);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    const QStringList spalten{"NAME1", "MAIN_PERSON_NAME1", "DISCOUNT", "INVOICELIMIT", "MAIN_PERSON_BIRTHDAY", "CONTACTNO",
                              "MAIN_ADDRESS_PHONE1"};
    const auto ausXlsx = zeilen("SYS_IMPORT_CONTACTS", spalten);
    v->ImportTabellenLeeren();
    log.LogDateiLeeren();
    vorbereiten(idaKunden, idfCSV, datei("kunden.csv", kundenCsv), kundenFelder);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0);
    EXPECT_EQ(ausXlsx, zeilen("SYS_IMPORT_CONTACTS", spalten));
    EXPECT_EQ(ausXlsx.size(), 3);
}

namespace {

// The customers sheet as a dBASE table of text fields named after the captions, UTF-8 by its .cpg file.
QString kundenDbf(const QString &pfad)
{
    const QList<QStringList> zellen = kundenZellen();
    DBFHandle h = DBFCreateEx(QFile::encodeName(pfad).constData(), "UTF-8");
    // dBASE field names hold at most ten characters: GEBURTSTAG uses exactly ten, so a longer
    // caption would not come through whole. The width of 40 counts bytes, of which an umlaut takes
    // two. As the captions become field names, line r of the sheet is written to record r - 1.
    for (const QString &name : zellen[0])
        DBFAddField(h, name.toUpper().toLatin1().constData(), FTString, 40, 0);
    for (int r = 1; r < zellen.size(); ++r)
        for (int c = 0; c < zellen[r].size(); ++c)
            DBFWriteStringAttribute(h, r - 1, c, zellen[r][c].toUtf8().constData());
    DBFClose(h);
    return pfad;
}

// The same as a data package: one string field per caption, one ROW per line, empty cells left out.
QByteArray kundenXml()
{
    const QList<QStringList> zellen = kundenZellen();
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const QString &name : zellen[0])
        xml += "<FIELD attrname=\"" + name.toUtf8() + "\" fieldtype=\"string\" WIDTH=\"40\"/>";
    xml += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
    // The captions serve as attribute names, so they have to be valid XML names without spaces and
    // equal to the attrname of their field. A missing attribute stands for an empty cell, and the
    // last line becomes a ROW without attributes.
    for (int r = 1; r < zellen.size(); ++r) {
        xml += "<ROW";
        for (int c = 0; c < zellen[r].size(); ++c)
            if (!zellen[r][c].isEmpty())
                xml += " " + zellen[0][c].toUtf8() + "=\"" + zellen[r][c].toHtmlEscaped().toUtf8() + "\"";
        xml += "/>";
    }
    return xml + "</ROWDATA></DATAPACKET>";
}

} // namespace

// XLS, DBF and XML hold the same cells as the CSV file and stage the same values; the last, empty
// line is left out by every reader.
TEST_F(DatenimportTest, TheSameSheetAsXlsDbfAndXmlStagesTheSameValues)
{
    ScriptedResponder d(ferolt::ui::ButtonCancel);
    const QStringList spalten{"NAME1", "MAIN_PERSON_NAME1", "MAIN_PERSON_SALUTATION_STR", "DISCOUNT", "INVOICELIMIT",
                              "MAIN_PERSON_BIRTHDAY", "CONTACTNO", "MAIN_ADDRESS_PHONE1", "MAIN_ADDRESS_ZIPCODE"};
    vorbereiten(idaKunden, idfCSV, datei("kunden.csv", kundenCsv), kundenFelder);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0);
    const auto ausCsv = zeilen("SYS_IMPORT_CONTACTS", spalten);
    ASSERT_EQ(ausCsv.size(), 3);

    const QString xls = ordner.path() + "/kunden.xls";
    importtest::writeXlsSheet(xls, kundenZellen());
    // DBF and XML carry their field names apart from the rows, so their first row is already data
    // and ueberschriften is false; the XLS sheet has the captions as its first row. The trace
    // below names the format when a check fails, since the three share the same ones.
    struct Fall
    {
        const char *name;
        TImportDatenFormat format;
        QString pfad;
        bool ueberschriften;
    } faelle[] = {{"XLS", idfXLS, xls, true},
                  {"DBF", idfDBF, kundenDbf(ordner.path() + "/kunden.dbf"), false},
                  {"XML", idfXML, datei("kunden.xml", kundenXml()), false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        v->ImportTabellenLeeren();
        log.LogDateiLeeren();
        vorbereiten(idaKunden, f.format, f.pfad, kundenFelder, f.ueberschriften);
        ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
        const auto gelesen = zeilen("SYS_IMPORT_CONTACTS", spalten);
        EXPECT_EQ(gelesen, ausCsv);
        if (!gelesen.isEmpty())
            EXPECT_EQ(gelesen[0][0].toString(), "Müller & Söhne GmbH");
    }

    // The DBF file cut in its last record: the whole records are staged, and the log says what was lost.
    // Cut in the third record: its length from the header, the end mark and the empty last record off too.
    const QByteArray ganz = testsupport::readFile(ordner.path() + "/kunden.dbf");
    // Bytes 10 and 11 of a dBASE header hold the record length, low byte first; uchar keeps a byte
    // above 127 from turning negative. Here the length is 1 byte for the deletion mark + 12 fields
    // of 40 = 481. The cut removes 1 + 481 + 7 bytes, which leaves 474 of the 481 bytes of the
    // third record, the numbers expected in the log.
    const int laenge = uchar(ganz[10]) | uchar(ganz[11]) << 8;
    const QString kurz = datei("kurz.dbf", ganz.left(ganz.size() - 1 - laenge - 7));
    v->ImportTabellenLeeren();
    log.LogDateiLeeren();
    vorbereiten(idaKunden, idfDBF, kurz, kundenFelder, false);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    EXPECT_EQ(zeilen("SYS_IMPORT_CONTACTS", spalten).size(), 2);
    EXPECT_TRUE(logText().contains("Die Datei ist kürzer, als ihr Kopf angibt; 2 Datensätze wurden gelesen.")) << logText().toStdString();
    EXPECT_TRUE(logText().contains(QStringLiteral("Der Datensatz 3 ist unvollständig (%1 von %2 Bytes) und wurde nicht gelesen.")
                                       .arg(laenge - 7)
                                       .arg(laenge)))
        << logText().toStdString();
}

// The Access password reaches the helper on its standard input only: not on its command line, not in
// the log.
TEST_F(DatenimportTest, TheAccessPasswordGoesToTheHelperOnItsInputOnly)
{
    ferolt::import::MdbSourceReader::setHelperProgram(QStringLiteral(FEROLT_FAKE_MDB_READER));
    // The helper program is set statically and would otherwise stay set for the tests that follow.
    // The guard also resets it when an ASSERT leaves the test early.
    const auto zurueck = qScopeGuard([] { ferolt::import::MdbSourceReader::setHelperProgram(QString()); });
    ScriptedResponder d(ferolt::ui::ButtonCancel);
    const QString kennwort = "Geh3im!";
    v->AccessOptionenSetzen(kennwort);
    vorbereiten(idaKunden, idfACCESS, datei("kunden.mdb", "kennwort"), {"NAME1", "MAIN_PERSON_NAME1"}, false);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    const auto z = zeilen("SYS_IMPORT_CONTACTS", {"NAME1", "MAIN_PERSON_NAME1"});
    ASSERT_EQ(z.size(), 1);
    // The helper used here returns what it read from its input in the first column and its
    // arguments in the second. The staged row therefore shows which way the password went: it has
    // to be in the first and must be absent from the second, where the file name appears.
    EXPECT_EQ(z[0][0].toString(), kennwort) << "read by the helper from its input";
    EXPECT_TRUE(z[0][1].toString().contains("kunden.mdb"));
    EXPECT_FALSE(z[0][1].toString().contains(kennwort)) << "never an argument";
    EXPECT_FALSE(logText().contains(kennwort));

    // Without a password the helper's input is empty and it does not wait for one.
    v->ImportTabellenLeeren();
    // The password set above stays with v until it is replaced, so it is cleared before the second
    // run. NAME1 then comes back empty, which shows that nothing was sent to the helper.
    v->AccessOptionenSetzen(QString());
    vorbereiten(idaKunden, idfACCESS, datei("kunden.mdb", "kennwort"), {"NAME1", "MAIN_PERSON_NAME1"}, false);
    ASSERT_EQ(v->EinlesenUndZwischenspeichern(), 0) << logText().toStdString();
    EXPECT_TRUE(zeilen("SYS_IMPORT_CONTACTS", {"NAME1"}).value(0).value(0).toString().isEmpty());
}
