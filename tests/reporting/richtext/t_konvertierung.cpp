// Variables of stored rich texts turned into values and back into fields: runs side by side,
// tables in tables, lists, hidden variables without a value, the hints, and the replacement in
// the texts of a saved document.
#include "RichTextFixture.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "platform/db/FbQuery.h"
#include "platform/report/ReportRenderer.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/richtext/TextvariablenKonvertierung.h"

#include <QPdfDocument>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

using namespace ferolt::reporting;
namespace rt = ferolt::richtext;

namespace {

// Builds small documents, converts them with one converter per test and checks text and formats
// afterwards.
class Konvertierung : public DemoTest
{
protected:
    // The array has eight slots; a call such as {"RE-7"} fills the first and leaves the others
    // empty.
    static TTextvariableWert wertFuer(const QString &code, const QString &label, std::array<QString, 8> werte, bool mehrsprachig = false)
    {
        TTextvariableWert w;
        w.Textvariable.tvCode = code;
        w.Textvariable.tvBezeichnung = label;
        w.Textvariable.tvWertMehrsprachig = mehrsprachig;
        w.Wert = werte;
        return w;
    }
    // The document converted through its stored bytes, read back.
    void werteEinsetzen(QTextDocument &d, const TTextvariablenWerte &w, TSprache s = spDeutsch)
    {
        // Goes through the stored byte form in both directions, so a property lost in storing
        // would show up as well.
        const std::optional<QByteArray> neu = k.WerteEinsetzen(rt::toBytes(d), w, s);
        // No result means that nothing was replaced, which the callers of this helper do not
        // expect.
        ASSERT_TRUE(neu.has_value());
        d.clear();
        ASSERT_TRUE(rt::fromBytes(*neu, d));
    }

    // Gathers names for its hints over several conversions until they are reset, so calls within
    // one test influence each other.
    TTextvariablenKonvertierung k;
};

// Neighbouring fields must be told apart by code and instance number, not by position or by a
// shared beginning of their codes.
TEST_F(Konvertierung, NeighbouringVariablesEachGetTheirOwnValue)
{
    TTextvariablenWerte datum;
    // A fixed date makes the texts predictable: 5 March 2026 gives "5.3.2026" and "5.3.26", which
    // stand without a gap in the first case.
    ASSERT_EQ(ferolt::lookups::LookupLists::current()->ksdTextvariablen.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(
                  datum, {tvaSonstiges}, QDateTime(QDate(2026, 3, 5), QTime(9, 7))),
              0);
    const TTextvariablenWerte nummer{wertFuer("INSTANCE_INSTANCENO", "Vorgang: Nummer", {"RE-7"})};

    struct Fall { const char *was; QString code1, code2; int instanz1, instanz2; TTextvariablenWerte werte; QString text; int felder; };
    const Fall faelle[] = {
        {"two date codes, one the other's beginning", "CURRENT_DATE_d_m_yyyy", "CURRENT_DATE_d_m_yy", 0, 0, datum, "Am 5.3.20265.3.26.", 2},
        {"one code twice, two fields", "INSTANCE_INSTANCENO", "INSTANCE_INSTANCENO", 1, 2, nummer, "Am RE-7RE-7.", 2},
        // Without numbers of their own two fields of one code are one run, as stored before.
        {"one code twice, older text", "INSTANCE_INSTANCENO", "INSTANCE_INSTANCENO", 0, 0, nummer, "Am RE-7.", 1},
    };
    for (const Fall &f : faelle) {
        QTextDocument d;
        QTextCursor c(&d);
        c.insertText(QStringLiteral("Am "));
        feld(c, f.code1, QStringLiteral("{a}"), f.instanz1);
        feld(c, f.code2, QStringLiteral("{b}"), f.instanz2);
        c.insertText(QStringLiteral("."));
        // The placeholders {a} and {b} must disappear completely, since only the code decides what
        // is inserted.
        werteEinsetzen(d, f.werte);
        EXPECT_EQ(d.toPlainText(), f.text) << f.was;
        EXPECT_EQ(variablen(d).size(), f.felder) << f.was;

        // Back to fields: one "{label}" run per variable with the same codes.
        k.TextvariablenFelderEinblenden(d);
        const auto felder = variablen(d);
        // Asserted, because the first and last entries are read next.
        ASSERT_EQ(felder.size(), f.felder) << f.was;
        EXPECT_EQ(felder[0].first, f.code1) << f.was;
        EXPECT_EQ(felder.last().first, f.code2) << f.was;
        // The label comes from the lookup lists and not from the value list, so the placeholder
        // text typed above does not return.
        const QString label = ferolt::lookups::LookupLists::current()->ksdTextvariablen.HoleBezeichnungZuCode(f.code1);
        EXPECT_EQ(felder[0].second, QLatin1Char('{') + label + QLatin1Char('}')) << f.was;
        // The first fragment is "Am ", which must not take on the format of the field next to it.
        const QTextCharFormat ff = d.begin().begin().fragment().charFormat();
        EXPECT_FALSE(ff.hasProperty(rt::TextVariableCode)) << "the text before stays plain";
    }
}

// A field is black on silver, but its value takes the look of the text beside it. Both are
// protected against editing.
TEST_F(Konvertierung, FieldsValuesAndHiddenRunsCarryTheirFormats)
{
    QTextDocument d;
    QTextCursor c(&d);
    QTextCharFormat rot;
    rot.setForeground(QColor(Qt::red));
    c.insertText(QStringLiteral("Nr. "), rot);
    feld(c, QStringLiteral("INSTANCE_INSTANCENO"), QStringLiteral("{x}"), 1);
    k.TextvariablenFelderEinblenden(d);
    QTextCursor at(&d);
    // charFormat() describes the character before the cursor. "Nr. " fills positions 0 to 3, so
    // position 5 gives the first character of the field.
    at.setPosition(5);
    const QTextCharFormat feldFormat = at.charFormat();
    EXPECT_EQ(feldFormat.foreground().color(), QColor(Qt::black));
    EXPECT_EQ(feldFormat.background().color(), QColor(192, 192, 192));
    EXPECT_TRUE(feldFormat.boolProperty(rt::ProtectedRun));

    werteEinsetzen(d, {wertFuer("INSTANCE_INSTANCENO", "Vorgang: Nummer", {"RE-7"})});
    at = QTextCursor(&d);
    // The value "RE-7" starts at position 4, so position 6 lies inside it and gives the format of
    // its "E".
    at.setPosition(6);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(Qt::red)) << "the value takes the neighbour's colour";
    EXPECT_FALSE(at.charFormat().hasProperty(QTextFormat::BackgroundBrush));
    EXPECT_TRUE(at.charFormat().boolProperty(rt::ProtectedRun));
    EXPECT_FALSE(at.charFormat().boolProperty(rt::HiddenRun));
}

// Replacement has to reach cells of a table within a table, and a value with a line break has to
// split its block and be joined again later.
TEST_F(Konvertierung, VariablesInNestedTablesAndMultiLineValuesInLists)
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertTable(1, 2);
    c.insertText(QStringLiteral("aussen"));
    c.movePosition(QTextCursor::NextCell);
    // Inserted at the cursor, which stands in the second cell of the outer table.
    c.insertTable(1, 1);
    c.insertText(QStringLiteral("innen "));
    feld(c, QStringLiteral("INSTANCE_INSTANCENO"), QStringLiteral("{x}"), 1);
    werteEinsetzen(d, {wertFuer("INSTANCE_INSTANCENO", "Vorgang: Nummer", {"RE-7"})});
    EXPECT_TRUE(d.toPlainText().contains(QStringLiteral("innen RE-7"))) << d.toPlainText().toStdString();

    // A value of two lines in a list item: the second line is a block of its own, outside the list.
    QTextDocument l;
    QTextCursor lc(&l);
    lc.createList(QTextListFormat::ListDisc);
    lc.insertText(QStringLiteral("Punkt: "));
    feld(lc, QStringLiteral("ADDRESS_STREET"), QStringLiteral("{x}"), 1);
    lc.insertText(QStringLiteral(" Ende"));
    // The "\r\n" counts as one break, so the value makes two blocks and not three.
    werteEinsetzen(l, {wertFuer("ADDRESS_STREET", "Kontakt: Anschrift - Straße", {"Hauptstr. 1\r\nHinterhaus"})});
    ASSERT_EQ(l.blockCount(), 2);
    EXPECT_EQ(l.firstBlock().text(), QStringLiteral("Punkt: Hauptstr. 1"));
    EXPECT_NE(l.firstBlock().textList(), nullptr);
    // The text after the field moves along with the second line.
    EXPECT_EQ(l.lastBlock().text(), QStringLiteral("Hinterhaus Ende"));
    EXPECT_EQ(l.lastBlock().textList(), nullptr);
    // Back to one field in one block.
    k.TextvariablenFelderEinblenden(l);
    // Going back to the field also removes the break that the value brought in, so " Ende" returns
    // to the list item.
    EXPECT_EQ(l.toPlainText(), QStringLiteral("Punkt: {Kontakt: Anschrift - Straße} Ende"));
}

// Without variables the converter and the service return no bytes at all, so a caller can tell
// that there is nothing to write back. Empty input is treated the same way.
TEST_F(Konvertierung, TextsWithoutVariablesStayUntouched)
{
    const QByteArray ohne = rt::fromPlainText(QStringLiteral("Vielen Dank für Ihren Auftrag."));
    EXPECT_FALSE(k.WerteEinsetzen(ohne, {}, spDeutsch).has_value());
    EXPECT_FALSE(k.WerteEinsetzen(QByteArray(), {}, spDeutsch).has_value());
    DocumentTextVariablesService dienst;
    EXPECT_FALSE(dienst.replace(ohne, 1).has_value());
    QTextDocument leer;
    EXPECT_FALSE(TTextvariablenKonvertierung::RichViewEnthaeltTextvariablen(leer));
}

TEST_F(Konvertierung, AnEmptyEnglishValueIsHiddenAndReported)
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Anrede: "));
    feld(c, QStringLiteral("CONTACT_SALUTATORY_ADDRESS"), QStringLiteral("{x}"), 1);
    c.insertText(QStringLiteral(" Gruss"));
    // Marked as multilingual with only the first, German slot filled, so English finds no value.
    const TTextvariablenWerte w{wertFuer("CONTACT_SALUTATORY_ADDRESS", "Kontakt: Briefanrede", {"Sehr geehrte Damen und Herren"}, true)};
    const QByteArray vorher = rt::toBytes(d);
    const std::optional<QByteArray> englisch = k.WerteEinsetzen(vorher, w, spEnglisch);
    ASSERT_TRUE(englisch.has_value());
    QTextDocument e;
    ASSERT_TRUE(rt::fromBytes(*englisch, e));
    // The variable survives, hidden, as its label.
    ASSERT_EQ(variablen(e).size(), 1);
    // The label is kept in the document under its code, so the variable can still be filled later.
    EXPECT_EQ(variablen(e)[0].second, QStringLiteral("{Kontakt: Briefanrede}"));
    // Two spaces remain, one from each side of the hidden run.
    EXPECT_EQ(rt::toPlainText(*englisch), QStringLiteral("Anrede:  Gruss"));
    EXPECT_FALSE(rt::toHtml(*englisch).contains(QStringLiteral("Briefanrede")));

    // Nor does the print show it.
    testsupport::TempFolder ordner;
    report::ReportPage seite;
    seite.number = 1;
    seite.width = 210000;
    seite.height = 297000;
    report::DrawCommand text;
    text.kind = report::DrawCommand::RichText;
    text.box = QRect(20000, 20000, 150000, 50000);
    // The converted bytes go to the renderer as they are, including the hidden run.
    text.bytes = *englisch;
    seite.commands.append(text);
    const QString pdf = ordner.file(QStringLiteral("t.pdf"));
    report::writePdf({seite}, pdf, {});
    QPdfDocument gelesen;
    ASSERT_EQ(gelesen.load(pdf), QPdfDocument::Error::None);
    const QString gedruckt = gelesen.getAllText(0).text();
    // Proves that the text was drawn at all; otherwise the missing label below would say nothing.
    EXPECT_TRUE(gedruckt.contains(QStringLiteral("Gruss"))) << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains(QStringLiteral("Briefanrede"))) << gedruckt.toStdString();

    // Twice in the same pass the hint names it once, with the document.
    ASSERT_TRUE(k.WerteEinsetzen(vorher, w, spEnglisch).has_value());
    // Drops earlier messages, so the count starts from zero.
    firma.dialoge.clear();
    // The kind 3 appears in the hint as "Rechnung", followed by the number passed here.
    k.HinweisZuVariablenOhneWerteAnzeigen(3, QStringLiteral("RE-40002"));
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_EQ(firma.dialoge.last().text,
              QStringLiteral("Für folgende Textvariablen zu Rechnung Nr. RE-40002 konnten keine Werte ermittelt werden:\r\n"
                             "{Kontakt: Briefanrede} (Englisch)"));
    // The German slot has a value: shown, not hidden.
    const std::optional<QByteArray> deutsch = k.WerteEinsetzen(vorher, w, spDeutsch);
    EXPECT_EQ(rt::toPlainText(*deutsch), QStringLiteral("Anrede: Sehr geehrte Damen und Herren Gruss"));
    // Forgets the gathered names, so the next request for the hint has nothing to show and opens
    // no dialog.
    k.HinweistextZuruecksetzen();
    firma.dialoge.clear();
    k.HinweisZuVariablenOhneWerteAnzeigen(3, QStringLiteral("RE-40002"));
    EXPECT_TRUE(firma.dialoge.requests().isEmpty());
}

// Unknown codes are reported right during conversion, unlike missing values, which wait for the
// hint to be requested.
TEST_F(Konvertierung, AnUnknownVariableIsReportedOncePerPass)
{
    QTextDocument d;
    QTextCursor c(&d);
    feld(c, QStringLiteral("GIBT_ES_NICHT"), QStringLiteral("{x}"), 1);
    c.insertText(QStringLiteral(" und "));
    // The same code under another instance number must not cause a second report.
    feld(c, QStringLiteral("GIBT_ES_NICHT"), QStringLiteral("{x}"), 2);
    const QByteArray text = rt::toBytes(d);
    firma.dialoge.clear();
    // 300 passes with two unknown fields each meet the code 600 times, but only one message may
    // appear.
    for (int position = 0; position < 300; ++position)
        ASSERT_TRUE(k.WerteEinsetzen(text, {}, spDeutsch).has_value());
    ASSERT_EQ(firma.dialoge.requests().size(), 1);
    EXPECT_EQ(firma.dialoge.last().text, QStringLiteral("Folgende Textvariablen werden nicht unterstützt:\r\nGIBT_ES_NICHT"));
    // An unknown variable leaves no visible text, so only the words between the two fields remain.
    EXPECT_EQ(rt::toPlainText(*k.WerteEinsetzen(text, {}, spDeutsch)), QStringLiteral(" und "));
    k.HinweistextZuruecksetzen();
    ASSERT_TRUE(k.WerteEinsetzen(text, {}, spDeutsch).has_value());
    // After the reset the same code counts as new and is reported once more.
    EXPECT_EQ(firma.dialoge.requests().size(), 2);
}

// Covers the whole way from a field stored in an invoice to the value written back by the document
// class.
TEST_F(Konvertierung, TheStoredTextsOfAnInvoiceGetTheirValues)
{
    QTextDocument d;
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Kunde "));
    feld(c, QStringLiteral("CONTACT_CONTACTNO"), QStringLiteral("{Kontakt: Nummer}"), 1);
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        // Written in the test's own transaction and never committed, so the rollback in TearDown
        // restores the invoice.
        q.sql() << QStringLiteral("update MOV_INVOICES set LEADIN_TEXT_L01 = :T where INVOICENO = 'RE-40002'");
        q.param(QStringLiteral("T")).setBytes(rt::toBytes(d));
        q.execute();
    }
    // The expected number is read from the contact's row instead of being fixed in the test.
    const QString nummer = wert("select CONTACTNO from BAS_CONTACTS where ID = 5").toString();
    ASSERT_FALSE(nummer.isEmpty());
    // The service is registered globally; the previous one is returned and put back after the
    // call.
    const auto alt = ferolt::documents::setDocumentTextVariables(std::make_shared<DocumentTextVariablesService>());
    // Has to work in the same transaction, or it would not see the uncommitted text.
    ferolt::documents::TRechnungsVorgang v(trans.get());
    // The ID must be that of the invoice changed above by its number, as the check at the end
    // reads the row with ID 2.
    v.setVorgangsID(2);
    v.TextvariablenErsetzenZuVorgangsArt(3);
    ferolt::documents::setDocumentTextVariables(alt);
    // Read through the same transaction again, so the check sees what the replacement has stored.
    EXPECT_EQ(rt::toPlainText(wert("select LEADIN_TEXT_L01 from MOV_INVOICES where ID = 2").toByteArray()),
              QStringLiteral("Kunde ") + nummer);
}

} // namespace
