/*
 * Tests the two functions that report scripts can call: one reads a rich text field through a
 * pipeline as plain text, the other sets the display formats of a report's data texts and
 * carry-over variables from the settings. Document builds a small report over in-memory tables,
 * and Formats supplies settings whose strings reveal which of them was used. Each function is
 * first called directly from C++. It is then called from a script inside a report run, which needs
 * the functions registered while the run lasts.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRun.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/uUN_RAPFunktionen.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Registration lasts as long as the object lives. The destructor also runs when an ASSERT leaves
// the test early, so the next test starts with nothing registered.
struct RapFunktionenAngemeldet
{
    RapFunktionenAngemeldet() { RAPFunktionenRegistrieren(); }
    ~RapFunktionenAngemeldet() { RAPFunktionenAbmelden(); }
};

// Basic settings and one foreign currency (ID 7) with formats that tell where they came from.
struct Formats
{
    TGrundEinstellungen grund;
    TWaehrung usd;

    Formats()
    {
        grund.AnzeigeFormatGesamtBetraege = QStringLiteral("#,0.00 EUR");
        grund.AnzeigeFormatGesamtBetraegeOhneWaehrung = QStringLiteral("#,0.00");
        grund.AnzeigeFormatBetraege = QStringLiteral("Pos EUR");
        grund.AnzeigeFormatBetraegeOhneWaehrung = QStringLiteral("Pos");
        usd.wrID = 7;
        usd.wrAnzeigeFormatGerundeteBetraege = QStringLiteral("#,0.00 USD");
        usd.wrAnzeigeFormatGerundeteBetraegeOhneWaehrung = QStringLiteral("USD ohne");
    }

    // The returned function holds a pointer to this object, so Formats has to outlive whatever is
    // built from it. It reads grund at the time of the call, so a format changed later takes
    // effect without a new source. Waehrung 7 hands over usd, and any other ID hands over nullptr,
    // meaning no foreign currency.
    TraFESetDisplayFormat::TFeldFormatQuelle source()
    {
        return [this](TVorgangsFeldFormate &f, int art, int waehrung) {
            VorgangsFeldFormateErmitteln(f, art, grund, waehrung == usd.wrID ? &usd : nullptr);
            return true;
        };
    }
};

// A document report: head, positions and contact pipelines; data texts on each, and the
// carry-over variables inside a sub-report.
struct Document
{
    // The order of the members matters: the tables take the database, the pipelines point at the
    // tables and the report refers to the pipelines. Destruction runs the other way round, so the
    // report goes first and the database last.
    memtable::MemDatabase database;
    memtable::MemTable head{QStringLiteral("Kopf"), database};
    memtable::MemTable positions{QStringLiteral("Positionen"), database};
    memtable::MemTable contact{QStringLiteral("Kontakt"), database};
    DataPipeline headPipe{QStringLiteral("ppDBPipelineVorgangHauptdaten"), QStringLiteral("Vorgangskopfdaten"), &head};
    DataPipeline posPipe{QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions};
    DataPipeline contactPipe{QStringLiteral("ppDBPipelineKontaktdaten"), QStringLiteral("Kontaktdaten"), &contact};
    Report report;
    // Pointers to components that the bands create below, kept so the tests can ask for their
    // formats. headMissing is null after dropMissing.
    DBText *headTotal, *headPercent, *headMissing, *posTotal, *contactTotal;
    Variable *oben, *unten, *other;

    // Printing needs every field to exist.
    void dropMissing()
    {
        // take hands the component over to the caller, so it has to be deleted here.
        delete report.band(Band::Title)->components().take(headMissing);
        headMissing = nullptr;
    }

    Document()
    {
        // The same total exists in own (LC) and foreign currency (FC), so the format test can tell
        // which of the two a component follows.
        for (const char *f : {"TOTALNET_LC", "TOTALNET_FC", "VAT1_PERCENT"})
            head.addFieldDef(QString::fromLatin1(f), db::FieldType::Double);
        head.addFieldDef(QStringLiteral("NOTE"), db::FieldType::Blob);
        head.addFieldDef(QStringLiteral("INTERNAL"), db::FieldType::Blob);
        head.open();
        head.append();
        head.field("TOTALNET_LC") = 1234.5;
        head.field("TOTALNET_FC") = 1000.0;
        head.field("VAT1_PERCENT") = 19.0;
        // The spaces in front and the blank and line breaks at the end are there to be trimmed.
        // The line break between the two sentences has to survive.
        head.field("NOTE") = ferolt::richtext::fromPlainText(QStringLiteral("  Lieferung frei Haus\nZahlbar sofort \n\n"));
        head.field("INTERNAL") = ferolt::richtext::fromPlainText(QStringLiteral("nur intern"));
        head.post();
        // FEPlainText looks a field up by this alias, not by its name NOTE. INTERNAL gets an alias
        // too but is hidden, so it shows that a matching alias alone is not enough.
        headPipe.setFieldAlias(QStringLiteral("NOTE"), QStringLiteral("Hinweis zum Vorgang"));
        headPipe.setFieldAlias(QStringLiteral("INTERNAL"), QStringLiteral("Intern"));
        headPipe.setFieldVisible(QStringLiteral("INTERNAL"), false);
        positions.addFieldDef(QStringLiteral("TOTALNET_LC"), db::FieldType::Double);
        positions.open();
        // The contact table carries the same field name as the other two, so the pipeline alone
        // decides whether its text gets a format.
        contact.addFieldDef(QStringLiteral("TOTALNET_LC"), db::FieldType::Double);
        contact.open();

        report.setName(QStringLiteral("ppReportVorgang"));
        for (DataPipeline *p : {&headPipe, &posPipe, &contactPipe})
            report.addPipeline(p);
        Band *title = report.addBand(Band::Title);
        title->setHeight(20000);
        // Each text starts with the format "alt", so a test can tell a component that was left
        // alone from one that was set.
        auto text = [&](DataPipeline &p, const char *field) {
            auto *t = title->add<DBText>();
            t->setDataPipeline(p.userName());
            t->setDataField(QString::fromLatin1(field));
            t->setDisplayFormat(QStringLiteral("alt"));
            t->setWidth(60000);
            return t;
        };
        headTotal = text(headPipe, "totalnet_lc"); // field names ignore case
        headPercent = text(headPipe, "VAT1_PERCENT");
        headMissing = text(headPipe, "GROSSPROFIT_LC"); // a format exists, the pipeline lacks the field
        posTotal = text(posPipe, "TOTALNET_LC");
        contactTotal = text(contactPipe, "TOTALNET_LC");
        // The variables sit one level down in a child report, so the function has to descend into
        // sub-reports to reach them.
        SubReport *sub = report.addBand(Band::Summary)->add<SubReport>(QStringLiteral("ppSubReportUebertrag"));
        Band *subBand = sub->childReport()->addBand(Band::Detail);
        oben = subBand->add<Variable>(QStringLiteral("Variable1"));
        // The carry-over variables are recognised by their user names, not by Variable1 and
        // Variable2. One is written in mixed case and one in lower case, because case must not
        // matter.
        oben->setUserName(QStringLiteral("VarUebertragOben"));
        unten = subBand->add<Variable>(QStringLiteral("Variable2"));
        unten->setUserName(QStringLiteral("varuebertragunten"));
        other = subBand->add<Variable>(QStringLiteral("Variable3"));
        // The control: it lies in the same band as the other two, but its user name is not one of
        // a carry-over variable, so it has to stay at "alt".
        other->setUserName(QStringLiteral("VarSonstiges"));
        for (Variable *v : {oben, unten, other})
            v->setDisplayFormat(QStringLiteral("alt"));
    }
};

} // namespace

TEST(RAPFunktionen, TheRegistryListsBothFunctionsWithTheirSignaturesUnderBenutzerdefiniert)
{
    {
        // The inner block ends the registration before the last two checks, which expect the
        // lookups to find nothing any more.
        RapFunktionenAngemeldet registered;
        // The whole list is compared, so an additional function in this category or a different
        // order fails here too.
        EXPECT_EQ(ScriptFunctionRegistry::names(QStringLiteral("Benutzerdefiniert")),
                  (QStringList{QStringLiteral("FEPlainText"), QStringLiteral("FESetDisplayFormat")}));
        const auto plain = ScriptFunctionRegistry::function(QStringLiteral("FEPlainText"));
        const auto format = ScriptFunctionRegistry::function(QStringLiteral("FESetDisplayFormat"));
        // Both results are dereferenced below, so a missing function has to end the test here.
        ASSERT_TRUE(plain && format);
        EXPECT_EQ(plain->signature(), QStringLiteral("function FEPlainText(CurrentPipeline: TppDBPipeline; FieldAlias: string): string;"));
        EXPECT_EQ(format->signature(),
                  QStringLiteral("procedure FESetDisplayFormat(CurrentReport: TppCustomReport; CurrencyKind: integer; "
                                 "InstanceType: integer; InstanceID: integer; ForeignCurrencyID: integer; "
                                 "DisplayFormatWithCurrency: boolean);"));
        EXPECT_TRUE(plain->hasParams() && format->hasParams());
        EXPECT_EQ(format->category(), QStringLiteral("Benutzerdefiniert"));
    }
    EXPECT_FALSE(ScriptFunctionRegistry::function(QStringLiteral("FEPlainText")));
    EXPECT_FALSE(ScriptFunctionRegistry::function(QStringLiteral("FESetDisplayFormat")));
}

TEST(RAPFunktionen, FEPlainTextGivesTheTrimmedTextAndNothingForWhatItCannotRead)
{
    RapFunktionenAngemeldet registered;
    Document doc;
    doc.head.first();
    EXPECT_EQ(TraFEPlainText::PlainText(&doc.headPipe, QStringLiteral("Hinweis zum Vorgang")),
              QStringLiteral("Lieferung frei Haus\nZahlbar sofort"));
    // The alias is found whatever its case.
    EXPECT_EQ(TraFEPlainText::PlainText(&doc.headPipe, QStringLiteral("hinweis zum vorgang")),
              QStringLiteral("Lieferung frei Haus\nZahlbar sofort"));
    // An unknown alias, the alias of the hidden field and no alias at all. QString() equals an
    // empty string in Qt, so the check accepts a null result as well as an empty one.
    for (const QString &alias : {QStringLiteral("Gibt es nicht"), QStringLiteral("Intern"), QString()})
        EXPECT_EQ(TraFEPlainText::PlainText(&doc.headPipe, alias), QString()) << alias.toStdString();
    EXPECT_EQ(TraFEPlainText::PlainText(nullptr, QStringLiteral("Hinweis zum Vorgang")), QString());
    // Damaged bytes of the stored format give nothing rather than half a text.
    doc.head.edit();
    QByteArray damaged = ferolt::richtext::fromPlainText(QStringLiteral("Text"));
    // The first half stays, so the stored value begins like a proper one and breaks off in the
    // middle.
    damaged.chop(damaged.size() / 2);
    doc.head.field("NOTE") = damaged;
    doc.head.post();
    EXPECT_EQ(TraFEPlainText::PlainText(&doc.headPipe, QStringLiteral("Hinweis zum Vorgang")), QString());

    // From a script, with the pipeline as the object the script sees.
    Document scripted;
    scripted.dropMissing();
    auto *v = scripted.report.band(Band::Title)->add<Variable>(QStringLiteral("VarHinweis"));
    // The bars separate four calls: a good one, an unknown alias, a null pipeline and no
    // arguments. The last three have to add an empty string, which leaves three bars in a row
    // after the text.
    v->setCalculation(QStringLiteral("'[' + FEPlainText(Vorgangskopfdaten, 'Hinweis zum Vorgang') + '|'"
                                     " + FEPlainText(Vorgangskopfdaten, 'Unbekannt') + '|' + FEPlainText(null, 'x') + '|'"
                                     " + FEPlainText() + ']'"));
    v->setWidth(150000);
    v->setWordWrap(true);
    v->setAutoSize(true);
    // The pieces are joined with line breaks, so the check holds whether the run draws the two
    // lines in one command or in two.
    QStringList texts;
    for (const ReportPage &p : ReportRun(scripted.report).run())
        for (const DrawCommand &c : p.commands)
            if (c.component == QLatin1String("VarHinweis"))
                texts << c.text;
    EXPECT_EQ(texts.join(QLatin1Char('\n')), QStringLiteral("[Lieferung frei Haus\nZahlbar sofort|||]"));
}

TEST(RAPFunktionen, FESetDisplayFormatSetsTheFormatsOfTheDocumentsPipelinesOnly)
{
    Formats formats;
    // This instance gets its own source, so the test needs neither the registration nor the
    // program's settings.
    const TraFESetDisplayFormat function(formats.source());
    // The cases fill the members by position. The four strings are the formats expected on
    // headTotal, headPercent, posTotal and both carry-over variables.
    struct Case
    {
        int currencyKind, instanceType, currency;
        bool withCurrency;
        const char *head, *percent, *position, *carryOver;
    };
    // In the first case currency 0 is not 7, so the formats come from grund: the total's format
    // for the head and the carry-over, "Pos EUR" for the positions. The percent format is not
    // among the strings in Formats and is the same with and without currency.
    const Case cases[] = {
        {0, 3, 0, true, "#,0.00 EUR", ",0.## %;-,0.## %", "Pos EUR", "#,0.00 EUR"},
        {0, 3, 0, false, "#,0.00", ",0.## %;-,0.## %", "Pos", "#,0.00"},
        // Foreign currency: the carry-over takes the foreign total's format; the head text
        // shows the own-currency field and keeps its own format.
        {1, 0, 7, true, "#,0.00 EUR", ",0.## %;-,0.## %", "Pos EUR", "#,0.00 USD"},
        {1, 0, 7, false, "#,0.00", ",0.## %;-,0.## %", "Pos", "USD ohne"},
        // Kinds outside the stored ones change nothing.
        {0, 9, 0, true, "alt", "alt", "alt", "alt"},
        {0, -1, 0, true, "alt", "alt", "alt", "alt"},
    };
    for (const Case &c : cases) {
        // A new report for each case, because formats set by the case before would hide a
        // component that was left alone.
        Document doc;
        function.DisplayFormatSetzen(&doc.report, c.currencyKind, c.instanceType, 4711, c.currency, c.withCurrency);
        // Names the case in a failure, for instance "1/0/mit" for the third one.
        const std::string at = std::to_string(c.currencyKind) + "/" + std::to_string(c.instanceType) + "/" + (c.withCurrency ? "mit" : "ohne");
        EXPECT_EQ(doc.headTotal->displayFormat(), QString::fromUtf8(c.head)) << at;
        EXPECT_EQ(doc.headPercent->displayFormat(), QString::fromUtf8(c.percent)) << at;
        EXPECT_EQ(doc.posTotal->displayFormat(), QString::fromUtf8(c.position)) << at;
        EXPECT_EQ(doc.oben->displayFormat(), QString::fromUtf8(c.carryOver)) << at;
        EXPECT_EQ(doc.unten->displayFormat(), QString::fromUtf8(c.carryOver)) << at;
        EXPECT_EQ(doc.other->displayFormat(), QStringLiteral("alt")) << at;
        EXPECT_EQ(doc.contactTotal->displayFormat(), QStringLiteral("alt")) << at;
        EXPECT_EQ(doc.headMissing->displayFormat(), QStringLiteral("alt")) << at;
    }

    // An empty format keeps the one the component has.
    formats.grund.AnzeigeFormatGesamtBetraegeOhneWaehrung.clear();
    // The function sees the cleared string because its source reads formats at each call. Without
    // currency, head total and carry-over share that string and stay at "alt", while the positions
    // take theirs from another setting.
    Document doc;
    function.DisplayFormatSetzen(&doc.report, 0, 3, 0, 0, false);
    EXPECT_EQ(doc.headTotal->displayFormat(), QStringLiteral("alt"));
    EXPECT_EQ(doc.oben->displayFormat(), QStringLiteral("alt"));
    EXPECT_EQ(doc.posTotal->displayFormat(), QStringLiteral("Pos"));
    function.DisplayFormatSetzen(nullptr, 0, 3, 0, 0, false); // no report: nothing to do

    // Without the head pipeline the carry-over variables keep theirs.
    Document noHead;
    noHead.report.removePipeline(&noHead.headPipe);
    function.DisplayFormatSetzen(&noHead.report, 0, 3, 0, 0, true);
    EXPECT_EQ(noHead.oben->displayFormat(), QStringLiteral("alt"));
    EXPECT_EQ(noHead.posTotal->displayFormat(), QStringLiteral("Pos EUR"));
}

TEST(RAPFunktionen, FESetDisplayFormatFromAScriptNeverRaisesAndUsesTheProgramsSettings)
{
    Formats formats;
    // The source refers to the local formats, so it has to be taken back before the test ends.
    // Keep the checks in between non-fatal, because an ASSERT would return before the reset.
    setGrundEinstellungenQuelle([&] { return &formats.grund; });
    RapFunktionenAngemeldet registered;
    Document doc;
    doc.dropMissing();
    doc.headTotal->setDataField(QStringLiteral("TOTALNET_LC"));
    // The first two calls have no arguments or arguments of the wrong type. If either raised, the
    // third would not run and the text would not print in the expected format.
    doc.report.setCode(QStringLiteral("function ReportBeforePrint() {\n"
                                      "  FESetDisplayFormat();\n"
                                      "  FESetDisplayFormat('kein Bericht', 'x', {}, null);\n"
                                      "  FESetDisplayFormat(Report, 0, 3, 12, 0, true);\n"
                                      "}\n"));
    QStringList texts;
    for (const ReportPage &p : ReportRun(doc.report).run())
        for (const DrawCommand &c : p.commands)
            if (c.component == doc.headTotal->name())
                texts << c.text;
    // The value 1234.5 in the format "#,0.00 EUR": the comma asks for thousands grouping and the
    // point for decimals, and both print with German separators.
    EXPECT_EQ(texts, QStringList{QStringLiteral("1.234,50 EUR")});
    setGrundEinstellungenQuelle({});
}
