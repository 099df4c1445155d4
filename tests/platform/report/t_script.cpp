#include "TestFiles.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportScript.h"
#include "platform/report/ScriptFunction.h"
#include "platform/report/ScriptWorkerChannel.h"
#include "platform/report/ScriptWorkerProcess.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace report;


namespace {

// A document report: the head pipeline with one row, the positions with "Gesamtpreis" and a
// detail band listing them; variables and code are added by each test.
struct Document
{
    memtable::MemDatabase database;
    memtable::MemTable head{QStringLiteral("Kopf"), database};
    memtable::MemTable positions{QStringLiteral("Positionen"), database};
    memtable::MemTable hidden{QStringLiteral("Verborgen"), database};
    DataPipeline headPipe{QStringLiteral("ppDBPipelineVorgangHauptdaten"), QStringLiteral("Vorgangskopfdaten"), &head};
    DataPipeline posPipe{QStringLiteral("ppDBPipelineVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions};
    DataPipeline hiddenPipe{QStringLiteral("ppDBPipelineIntern"), QStringLiteral("Intern"), &hidden};
    Report report;
    QList<double> amounts;

    explicit Document(int count = 5)
    {
        head.addFieldDef(QStringLiteral("TOTALNET_LC"), db::FieldType::Double);
        head.addFieldDef(QStringLiteral("DISCOUNT_LC"), db::FieldType::Double);
        head.addFieldDef(QStringLiteral("SECRET"), db::FieldType::String, 20);
        head.open();
        head.append();
        head.field("TOTALNET_LC") = 1234.5;
        head.field("DISCOUNT_LC") = 0.0;
        head.field("SECRET") = QStringLiteral("geheim");
        head.post();
        headPipe.setFieldAlias(QStringLiteral("TOTALNET_LC"), QStringLiteral("Gesamtbetrag netto"));
        headPipe.setFieldAlias(QStringLiteral("DISCOUNT_LC"), QStringLiteral("Skontobetrag in Basiswährung"));
        headPipe.setFieldVisible(QStringLiteral("SECRET"), false);

        positions.addFieldDef(QStringLiteral("POSNO"), db::FieldType::Integer);
        positions.addFieldDef(QStringLiteral("AMOUNT"), db::FieldType::Double);
        positions.open();
        for (int i = 1; i <= count; ++i) {
            positions.append();
            positions.field("POSNO") = i;
            const double amount = i % 4 == 0 ? 0.0 : i * 10.0 + 0.25;
            positions.field("AMOUNT") = amount;
            amounts << amount;
            positions.post();
        }
        posPipe.setFieldAlias(QStringLiteral("AMOUNT"), QStringLiteral("Gesamtpreis"));

        hidden.addFieldDef(QStringLiteral("X"), db::FieldType::Integer);
        hidden.open();
        hiddenPipe.setVisible(false);

        report.setName(QStringLiteral("ppReportVorgang"));
        report.setDataPipeline(posPipe.userName());
        for (DataPipeline *p : {&headPipe, &posPipe, &hiddenPipe})
            report.addPipeline(p);
        Band *detail = report.addBand(Band::Detail);
        detail->setName(QStringLiteral("Detail"));
        detail->setHeight(6000);
        auto *no = detail->add<DBText>(QStringLiteral("ppDBTextPosNr"));
        no->setDataPipeline(posPipe.userName());
        no->setDataField(QStringLiteral("POSNO"));
        no->setDisplayFormat(QStringLiteral("\"Pos \"0"));
    }

    Variable *variable(Band::Type band, const QString &name, const QString &calculation,
                       Variable::DataType type = Variable::Double, const QString &format = QStringLiteral("0.00"))
    {
        Band *b = report.addBand(band);
        b->setHeight(std::max(b->height(), 6000));
        auto *v = b->add<Variable>(name);
        v->setUserName(name);
        v->setCalculation(calculation);
        v->setDataType(type);
        v->setDisplayFormat(format);
        v->setWidth(80000);
        v->setLeft(100000);
        return v;
    }
};

// The texts of a component on each page, in order.
QStringList textsOf(const ReportPage &page, const QString &component)
{
    QStringList list;
    for (const DrawCommand &c : page.commands)
        if (c.component == component)
            list << c.text;
    return list;
}

QString onlyText(const QList<ReportPage> &pages, const QString &component)
{
    QStringList all;
    for (const ReportPage &p : pages)
        all << textsOf(p, component);
    return all.size() == 1 ? all.first() : QStringLiteral("<%1 texts>").arg(all.size());
}

QString german(double v)
{
    QLocale l(QLocale::German);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'f', 2);
}

// The largest array the bound allows, and smaller ones: 4294308.
const char *const largestArrayScript = "new Array(100000).fill(2).concat([1]).join('').length + Array.from({length: 3}).length"
                                       " + new Array(4194304).fill(0).length";

struct Budget
{
    explicit Budget(std::chrono::milliseconds ms) : old(ReportScript::timeBudget()) { ReportScript::setTimeBudget(ms); }
    ~Budget() { ReportScript::setTimeBudget(old); }
    std::chrono::milliseconds old;
};

} // namespace

TEST(ReportScript, ACalculationOfAHeadFieldPrintsInTheVariablesFormat)
{
    Document doc;
    doc.variable(Band::Title, QStringLiteral("VarNetto"), QStringLiteral("Vorgangskopfdaten['Gesamtbetrag netto']"),
                 Variable::Currency, QStringLiteral("#,0.00 EUR"));
    // Field name and alias with blanks and umlauts reach the same row.
    doc.variable(Band::Summary, QStringLiteral("VarSkonto"),
                 QStringLiteral("Vorgangskopfdaten.TOTALNET_LC - Vorgangskopfdaten['Skontobetrag in Basiswährung'] + 1"));
    doc.variable(Band::Summary, QStringLiteral("VarText"), QStringLiteral("var n = Vorgangskopfdaten.TOTALNET_LC;\n'Netto: ' + n"),
                 Variable::String, QString())->setTop(6000);
    // Objects named like the engine's own globals leave those alone.
    doc.report.band(Band::Detail)->add<Label>(QStringLiteral("Value"))->setUserName(QStringLiteral("PageNo"));
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarNetto")), QStringLiteral("1.234,50 EUR"));
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarSkonto")), QStringLiteral("1235,50"));
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarText")), QStringLiteral("Netto: 1234.5"));
}

TEST(ReportScript, CarryOverTotalsReachEachPageFooterAndTheNextPagesHeader)
{
    Document doc(90);
    doc.report.setCode(QStringLiteral("var uebertrag = 0;\n"
                                      "function DetailAfterPrint() { uebertrag += Vorgangspositionen['Gesamtpreis']; }\n"));
    doc.variable(Band::Header, QStringLiteral("VarUebertragOben"), QStringLiteral("uebertrag"));
    doc.variable(Band::Footer, QStringLiteral("VarUebertragUnten"), QStringLiteral("Value = uebertrag"));
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    ASSERT_GE(pages.size(), 3);
    double running = 0;
    for (const ReportPage &p : pages) {
        // The header carries what the pages before brought; the footer adds this page's rows.
        EXPECT_EQ(textsOf(p, QStringLiteral("VarUebertragOben")), QStringList{german(running)}) << p.number;
        for (const QString &pos : textsOf(p, QStringLiteral("ppDBTextPosNr")))
            running += doc.amounts.at(pos.mid(4).toInt() - 1);
        EXPECT_EQ(textsOf(p, QStringLiteral("VarUebertragUnten")), QStringList{german(running)}) << p.number;
    }
    double total = 0;
    for (double a : doc.amounts)
        total += a;
    EXPECT_DOUBLE_EQ(running, total); // every row counted once, in the last pass only
}

// Calculations that are one expression run from code compiled once; each row still evaluates
// them anew in the module's scope, and every other calculation keeps the eval's rules.
TEST(ReportScript, CalculationsKeepTheModulesScopeAndTheirCompletionValueWhetherCompiledOrNot)
{
    const QString code = QStringLiteral("var zaehler = 0;\nfunction doppelt(n) { return n * 2; }\n");
    {
        // The module's locals and functions, read and changed row by row; each pass starts anew.
        Document doc(4);
        doc.report.setCode(code);
        auto *proZeile = doc.report.band(Band::Detail)->add<Variable>(QStringLiteral("VarZeile"));
        proZeile->setCalculation(QStringLiteral("zaehler += Vorgangspositionen.POSNO, doppelt(zaehler)"));
        proZeile->setDataType(Variable::String);
        doc.variable(Band::Summary, QStringLiteral("VarSumme"), QStringLiteral("zaehler"), Variable::String, QString());
        const QList<ReportPage> pages = ReportRun(doc.report).run();
        EXPECT_EQ(textsOf(pages.first(), QStringLiteral("VarZeile")).join(QLatin1Char(',')), QStringLiteral("2,6,12,20"));
        EXPECT_EQ(onlyText(pages, QStringLiteral("VarSumme")), QStringLiteral("10"));
    }
    struct Case
    {
        const char *calculation;
        const char *says;
    };
    const Case cases[] = {
        // Value set by the expression, and the expression's own value.
        {"Value = 7", "7"},
        {"Value = 7, undefined", "7"},
        // A statement list: the completion value of its last statement.
        {"var a = zaehler + 1;\na + 1", "2"},
        {"zaehler = 2; zaehler * 3;", "6"},
        // A leading brace is a block, not an object; a function declaration leaves Value as it is.
        {"{ a: 5 }", "5"},
        {"function f() { return 1; }", ""},
        // The runner's own this and arguments.
        {"typeof this + ':' + arguments.length + ':' + (arguments[0] === __calculation)", "object:1:true"},
        // Parentheses that only match across a wrapper are not taken for one expression.
        {"1), (() => 42", "SyntaxError"},
        // Two statements by the line break, not one expression.
        {"zaehler = 4\n++zaehler", "5"},
        // Quotes, backslashes and escapes stay the calculation's own wherever it is compiled.
        {"'\"' + \"'\" + '\\\\' + '\\u0041' + doppelt(2)", "\"'\\A4"},
    };
    for (const Case &c : cases) {
        Document doc(2);
        doc.report.setCode(code);
        doc.variable(Band::Summary, QStringLiteral("VarRechnung"), QString::fromLatin1(c.calculation), Variable::String, QString());
        try {
            EXPECT_EQ(onlyText(ReportRun(doc.report).run(), QStringLiteral("VarRechnung")), QString::fromLatin1(c.says))
                << c.calculation;
        } catch (const ReportScriptError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.says))) << c.calculation << ": " << e.message().toStdString();
        }
    }
}

TEST(ReportScript, ABandEventHidesALabelWhenAFieldIsZeroAndTheDefinitionStaysAsItWas)
{
    Document doc(8);
    Band *detail = doc.report.band(Band::Detail);
    auto *label = detail->add<Label>(QStringLiteral("ppLabelBetrag"));
    label->setCaption(QStringLiteral("Betrag"));
    label->setLeft(60000);
    doc.report.setCode(QStringLiteral("function DetailBeforePrint() {\n"
                                      "  if (Vorgangspositionen.AMOUNT == 0) ppLabelBetrag.Visible = false;\n"
                                      "  ppLabelBetrag.Caption = 'Betrag ' + Vorgangspositionen.POSNO;\n"
                                      "}\n"));
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    // Once hidden the label stays hidden for the run, as the code says: rows 4 to 8 lack it.
    const QStringList shown = textsOf(pages.first(), QStringLiteral("ppLabelBetrag"));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Betrag 1"), QStringLiteral("Betrag 2"), QStringLiteral("Betrag 3")}));
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->caption(), QStringLiteral("Betrag"));

    // Written both ways, each row decides for itself.
    doc.report.setCode(QStringLiteral("function DetailBeforePrint() { ppLabelBetrag.Visible = Vorgangspositionen.AMOUNT != 0; }"));
    const QList<ReportPage> again = ReportRun(doc.report).run();
    EXPECT_EQ(textsOf(again.first(), QStringLiteral("ppLabelBetrag")).size(), 6);
}

// A binary field (rich texts are stored as UTF-8 bytes) reaches scripts as its text, so a band
// event can compare it and take its markup out; no bytes, or none at all, read as an empty text.
// Nor does it hand scripts the byte buffers' constructor, which the worker keeps from them.
TEST(ReportScript, ABinaryFieldReachesScriptsAsItsText)
{
    struct Fall
    {
        QVariant wert;
        QString gelesen;
    };
    const QList<Fall> faelle = {
        {QByteArray("Kabeltrommel 25 m"), QStringLiteral("string|Kabeltrommel 25 m|Kabeltrommel 25 m|String")},
        {QStringLiteral("Grüße € 😀 <b>&amp;</b>").toUtf8(), QStringLiteral("string|Grüße € 😀 <b>&amp;</b>|Grüße € 😀 &|String")},
        {QStringLiteral("<?xml version=\"1.0\"?><t><p><r>warmweiß</r></p></t>").toUtf8(), QStringLiteral("string|<?xml version=\"1.0\"?><t><p><r>warmweiß</r></p></t>|warmweiß|String")},
        {QByteArray(""), QStringLiteral("string|||String")},
        {QVariant(), QStringLiteral("object|||")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.gelesen.toStdString());
        Document doc(1);
        memtable::MemTable texte(QStringLiteral("Texte"), doc.database);
        texte.addFieldDef(QStringLiteral("TEXT"), db::FieldType::Blob);
        texte.open();
        texte.append();
        texte.field("TEXT") = f.wert;
        texte.post();
        DataPipeline pipe(QStringLiteral("ppDBPipelineTexte"), QStringLiteral("Texte"), &texte);
        doc.report.addPipeline(&pipe);
        doc.report.setCode(QStringLiteral("function T(v) { return v === undefined || v === null ? '' : String(v); }\n"));
        doc.variable(Band::Summary, QStringLiteral("VarText"),
                     QStringLiteral("[typeof Texte.TEXT, T(Texte.TEXT), T(Texte.TEXT).replace(/<[^>]*>/g, '').replace(/&amp;/g, '&'), Texte.TEXT === null ? '' : Texte.TEXT.constructor.name].join('|')"),
                     Variable::String, QString());
        const QList<ReportPage> pages = ReportRun(doc.report).run();
        EXPECT_EQ(onlyText(pages, QStringLiteral("VarText")).toStdString(), f.gelesen.toStdString());
    }
}

namespace {

// Hides the object it is given, as a registered function may.
class HideFunction : public ScriptFunction
{
public:
    QString category() const override { return QStringLiteral("Test"); }
    QString signature() const override { return QStringLiteral("function TestVerbergen(Objekt);"); }
    bool hasParams() const override { return true; }
    QVariant execute(const QList<ScriptArgument> &arguments) override
    {
        if (ReportObject *o = arguments.value(0).object)
            o->setValue(QStringLiteral("visible"), false);
        return QVariant();
    }
};

} // namespace

TEST(ReportScript, AVisibilityGivenRowByRowPrintsWhatEachRowSaysInBothPasses)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestVerbergen"), std::make_shared<HideFunction>());
    struct Fall
    {
        const char *code;
        bool definitionVisible;
        QStringList rows; // the rows that print the label
    };
    const QStringList all{"1", "2", "3", "4", "5", "6", "7", "8"};
    const QStringList nonZero{"1", "2", "3", "5", "6", "7"};
    const QList<Fall> faelle{
        // Hidden in the definition: the start of the second pass hides it again, and the first
        // row's showing must reach it there too.
        {"ppLabelBetrag.Visible = true;", false, all},
        {"ppLabelBetrag.Visible = true; if (Vorgangspositionen.AMOUNT == 0) ppLabelBetrag.VISIBLE = false;", true, nonZero},
        {"ppLabelBetrag.visible = Vorgangspositionen.AMOUNT != 0 ? 1 : 0;", true, nonZero},
        {"ppLabelBetrag.Visible = Vorgangspositionen.POSNO % 2 == 1;", true, {"1", "3", "5", "7"}},
        // A registered function changes the object behind the code's back.
        {"ppLabelBetrag.Visible = true; TestVerbergen(ppLabelBetrag); ppLabelBetrag.Visible = true;", true, all},
        {"Reflect.set(ppLabelBetrag, 'Visible', Vorgangspositionen.AMOUNT != 0);", false, nonZero},
    };
    for (const Fall &f : faelle) {
        Document doc(8);
        auto *label = doc.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelBetrag"));
        label->setLeft(60000);
        label->setVisible(f.definitionVisible);
        doc.report.setCode(QStringLiteral("function DetailBeforePrint() { ppLabelBetrag.Caption = String(Vorgangspositionen.POSNO); %1 }")
                               .arg(QLatin1String(f.code)));
        const QList<ReportPage> pages = ReportRun(doc.report).run();
        ASSERT_EQ(pages.size(), 1) << f.code;
        EXPECT_EQ(textsOf(pages.first(), QStringLiteral("ppLabelBetrag")), f.rows) << f.code;
    }
    ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestVerbergen"));
}

TEST(ReportScript, EventsRunAtReportAndPageStartAndEndAndSeeThePageNumbers)
{
    Document doc(3);
    doc.report.setCode(QStringLiteral(
        "var log = [];\n"
        "function ReportBeforePrint() { log.push('start'); }\n"
        "function ReportOnStartPage() { log.push('page ' + PageNo + '/' + Report.PageCount); }\n"
        "function DetailBeforePrint() { log.push('row'); }\n"
        "function ReportOnEndPage() { log.push('end ' + PageNo); }\n"
        "function ReportAfterPrint() { log.push('fertig'); }\n"));
    // Each pass starts the code anew: the log is that of the last pass (page count known).
    doc.variable(Band::Summary, QStringLiteral("VarLog"), QStringLiteral("log.join(',')"), Variable::String, QString());
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarLog")), QStringLiteral("start,page 1/1,row,row,row"));
}

TEST(ReportScript, ARunawayBandEventStopsAfterTheBudgetAndTheNextRunWorks)
{
    const Budget budget(std::chrono::milliseconds(300));
    struct Case
    {
        const char *code;
        const char *calculation;
        const char *name;
        int rows = 3;
    };
    const Case cases[] = {
        {"function DetailBeforePrint() { while (true) {} }", "", "DetailBeforePrint"},
        // Short calls for longer than the budget, then a runaway one: still stopped in time.
        {"var n = 0;\nfunction DetailBeforePrint() { var t = Date.now(); while (Date.now() - t < 20) {} if (++n == 40) while (true) {} }",
         "", "DetailBeforePrint", 40},
        // Catching the interruption does not keep it going.
        {"function DetailAfterPrint() { for (;;) { try { while (true) {} } catch (e) {} } }", "", "DetailAfterPrint"},
        {"", "var i = 0; while (true) { i++; }", "VarEndlos"},
        {"function f(n) { return f(n + 1) + f(n + 2); }\nwhile (true) { try { f(0); } catch (e) {} }", "", "ppReportVorgang"},
    };
    for (const Case &c : cases) {
        Document doc(c.rows);
        doc.report.setCode(QString::fromLatin1(c.code));
        if (*c.calculation)
            doc.variable(Band::Summary, QStringLiteral("VarEndlos"), QString::fromLatin1(c.calculation));
        try {
            ReportRun(doc.report).run();
            ADD_FAILURE() << c.name << " ran to its end";
        } catch (const ReportScriptError &e) {
            EXPECT_TRUE(e.timedOut()) << e.message().toStdString();
            EXPECT_EQ(e.scriptName(), QString::fromLatin1(c.name));
            EXPECT_EQ(e.message(), QStringLiteral("Das Skript \"%1\" wurde abgebrochen, weil es länger als 0,3 Sekunden lief.")
                                       .arg(QString::fromLatin1(c.name)));
        }
    }
    Document next(2);
    next.variable(Band::Summary, QStringLiteral("VarNetto"), QStringLiteral("Vorgangskopfdaten.TOTALNET_LC"));
    EXPECT_EQ(onlyText(ReportRun(next.report).run(), QStringLiteral("VarNetto")), QStringLiteral("1234,50"));
}

TEST(ReportScript, MemoryPiledUpAndHugeTextsEndTheRunWithTheReportError)
{
    struct Limit
    {
        Limit() : old(ReportScript::memoryLimit()) { ReportScript::setMemoryLimit(qint64(96) << 20); }
        ~Limit() { ReportScript::setMemoryLimit(old); }
        qint64 old;
    } limit;
    struct Case
    {
        const char *name;
        const char *code;
        const char *message;
    };
    const Case cases[] = {
        // 8 MB more with every row; 400 rows would hold over 3 GB.
        {"DetailBeforePrint", "var kept = []; function DetailBeforePrint() { kept.push('x'.repeat(4 * 1024 * 1024) + kept.length); }",
         "Speicher belegten"},
        {"DetailBeforePrint", "function DetailBeforePrint() { ppDBTextPosNr.DisplayFormat = '0'.repeat(200 * 1000 * 1000); }",
         ""},
        {"DetailBeforePrint", "function DetailBeforePrint() { ppDBTextPosNr.Caption = 'y'.repeat(2 * 1024 * 1024); }",
         "länger als 1 MB"},
        // A long format within the bound: what the pages then hold ends the run, not the program.
        // The call that meets the bound first ends the run, whichever it is.
        {"", "function DetailBeforePrint() { ppDBTextPosNr.DisplayFormat = '0'.repeat(1000 * 1000); }",
         "Speicher belegten"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        Document doc(400);
        doc.report.setCode(QString::fromLatin1(c.code));
        try {
            ReportRun(doc.report).run();
            ADD_FAILURE() << "ran to its end";
        } catch (const ReportScriptError &e) {
            if (*c.name)
                EXPECT_EQ(e.scriptName(), QString::fromLatin1(c.name));
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.message))) << e.message().toStdString();
        }
    }
    // A calculation handing back a huge text.
    Document doc(2);
    doc.variable(Band::Summary, QStringLiteral("VarLang"), QStringLiteral("'z'.repeat(3 * 1024 * 1024)"), Variable::String, QString());
    EXPECT_THROW(ReportRun(doc.report).run(), ReportScriptError);
    // The program goes on: the next run works.
    Document next(2);
    next.variable(Band::Summary, QStringLiteral("VarNetto"), QStringLiteral("Vorgangskopfdaten.TOTALNET_LC"));
    EXPECT_EQ(onlyText(ReportRun(next.report).run(), QStringLiteral("VarNetto")), QStringLiteral("1234,50"));
}

TEST(ReportScript, OneStatementThatWouldAllocateHugeArraysEndsWithinTheBudget)
{
    // The program's own limits: two seconds and 1 GiB. The engine fills, joins and copies arrays
    // in loops of its own that no interruption reaches.
    ASSERT_EQ(ReportScript::timeBudget(), std::chrono::milliseconds(2000));
    ASSERT_EQ(ReportScript::memoryLimit(), qint64(1) << 30);
    const QString refused = QStringLiteral(
        "Fehler im Skript \"VarGross\" in Zeile 1: RangeError: Das Skript verarbeitet ein Array mit mehr als 4194304 Elementen; "
        "so viele kann der Bericht nicht halten.");
    struct Case
    {
        const char *script;
        QString message;
    };
    const Case cases[] = {
        {"new Array(1e9).fill(1)", refused},
        {"new Array(1e8).fill(1)", refused},
        {"var a = []; a.length = 1e9; a.fill(1)", refused},
        {"Array.prototype.fill.call({length: 1e9}, 1)", refused},
        {"Array.from({length: 1e9}, function () { return 1; })", refused},
        {"new Array(1e9).join('x')", refused},
        {"String(new Array(1e9))", refused},
        {"[].concat(new Array(1e9)).fill(0)", refused},
        {"new Array(1e8).indexOf(1)", refused},
        {"new Float64Array(1e9)", QStringLiteral("Fehler im Skript \"VarGross\" in Zeile 1: ReferenceError: Float64Array is not defined")},
        {"new ArrayBuffer(2e9)", QStringLiteral("Fehler im Skript \"VarGross\" in Zeile 1: ReferenceError: ArrayBuffer is not defined")},
        // A loop of the script's own: the watchdog interrupts it.
        {"[...new Array(1e9)]", QStringLiteral("Das Skript \"VarGross\" wurde abgebrochen, weil es länger als 2 Sekunden lief.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        Document doc(1);
        doc.variable(Band::Summary, QStringLiteral("VarGross"), QString::fromLatin1(c.script));
        // A refusal is the bound's message, not the budget's: it came before the work.
        try {
            ReportRun(doc.report).run();
            ADD_FAILURE() << "ran to its end";
        } catch (const ReportScriptError &e) {
            EXPECT_EQ(e.scriptName(), QStringLiteral("VarGross"));
            EXPECT_EQ(e.message(), c.message);
        }
    }
    // Arrays of a report's size work as before, up to the bound.
    Document doc(1);
    doc.variable(Band::Summary, QStringLiteral("VarKlein"), QString::fromLatin1(largestArrayScript), Variable::String, QString());
    EXPECT_EQ(onlyText(ReportRun(doc.report).run(), QStringLiteral("VarKlein")), QStringLiteral("4294308"));
}

namespace {

// As many CPU-bound processes as this process has cores to run on, for as long as it lives (each
// ends by itself after two minutes at the latest, and with this process).
class BusyCores
{
public:
    BusyCores()
    {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : int(::sysconf(_SC_NPROCESSORS_ONLN));
        for (int i = 0; i < std::clamp(count, 1, 64); ++i) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
                ::alarm(120);
                for (;;)
                    asm volatile("" ::: "memory");
            }
            if (pid > 0)
                m_pids.push_back(pid);
        }
    }
    ~BusyCores()
    {
        for (const pid_t pid : m_pids) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    int count() const { return int(m_pids.size()); }

private:
    std::vector<pid_t> m_pids;
};

// The script workers this process started that still run.
QList<int> scriptWorkers()
{
    QList<int> pids;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks.filePath(task + QStringLiteral("/children")));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &pid : children.readAll().split(' ')) {
            QFile comm(QStringLiteral("/proc/%1/comm").arg(QString::fromLatin1(pid.trimmed())));
            if (!pid.trimmed().isEmpty() && comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("ferolt-script-w"))
                pids << pid.trimmed().toInt();
        }
    }
    return pids;
}

// Stops the script workers of this process when a script calls it, as a debugger or a swapped-out
// machine would.
class StopWorkerFunction : public ScriptFunction
{
public:
    QString category() const override { return QStringLiteral("Test"); }
    QString signature() const override { return QStringLiteral("function TestAnhalten;"); }
    QVariant execute(const QList<ScriptArgument> &) override
    {
        for (const int pid : scriptWorkers())
            ::kill(pid, SIGSTOP);
        return QVariant();
    }
};

} // namespace

// The budget counts the script's own work: beside as many busy processes as there are cores a
// runaway script is still stopped by it, and the largest array the bound allows still gets made.
TEST(ReportScript, TheBudgetCountsTheScriptsWorkWhileEveryCoreIsBusy)
{
    ASSERT_EQ(ReportScript::timeBudget(), std::chrono::milliseconds(2000));
    const BusyCores busy;
    ASSERT_GT(busy.count(), 0);
    Document small(1);
    small.variable(Band::Summary, QStringLiteral("VarKlein"), QString::fromLatin1(largestArrayScript), Variable::String, QString());
    EXPECT_EQ(onlyText(ReportRun(small.report).run(), QStringLiteral("VarKlein")), QStringLiteral("4294308"));
    const QList<int> served = scriptWorkers();
    ASSERT_FALSE(served.isEmpty());

    Document loop(1);
    loop.variable(Band::Summary, QStringLiteral("VarEndlos"), QStringLiteral("var i = 0; while (true) { i++; }"));
    try {
        ReportRun(loop.report).run();
        ADD_FAILURE() << "the loop ran to its end";
    } catch (const ReportScriptError &e) {
        EXPECT_TRUE(e.timedOut());
        EXPECT_EQ(e.message(), QStringLiteral("Das Skript \"VarEndlos\" wurde abgebrochen, weil es länger als 2 Sekunden lief."));
    }
    EXPECT_EQ(scriptWorkers(), served) << "the loop was interrupted in the worker, which waits for the next run";
}

// A worker that neither works nor answers is ended by the clock, long past the budget, with a
// message of its own; the next run takes a new worker.
TEST(ReportScript, AStoppedWorkerIsEndedByTheClockWithItsOwnMessage)
{
    const Budget budget(std::chrono::milliseconds(200));
    ASSERT_TRUE(ScriptFunctionRegistry::registerFunction(QStringLiteral("TestAnhalten"), std::make_shared<StopWorkerFunction>()));
    Document doc(1);
    doc.variable(Band::Summary, QStringLiteral("VarHalt"), QStringLiteral("TestAnhalten(); 1"));
    try {
        ReportRun(doc.report).run();
        ADD_FAILURE() << "ran to its end";
    } catch (const ReportScriptError &e) {
        EXPECT_TRUE(e.timedOut());
        EXPECT_EQ(e.scriptName(), QStringLiteral("VarHalt"));
        EXPECT_EQ(e.message(), QStringLiteral("Das Skript \"VarHalt\" wurde abgebrochen, weil die Skriptumgebung des Berichts nicht mehr antwortete."));
    }
    ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestAnhalten"));
    // Other workers of this process (the syntax check's) go on.
    for (const int pid : scriptWorkers())
        ::kill(pid, SIGCONT);
    Document next(2);
    next.variable(Band::Summary, QStringLiteral("VarNetto"), QStringLiteral("Vorgangskopfdaten.TOTALNET_LC"));
    EXPECT_EQ(onlyText(ReportRun(next.report).run(), QStringLiteral("VarNetto")), QStringLiteral("1234,50"));
}

TEST(ReportScript, ScriptsReachNoFilesProcessesModulesOrQtObjects)
{
    testsupport::TempFolder folder;
    // A module that would mark the global object when loaded.
    const QString module = folder.write(QStringLiteral("boese.mjs"), "Function('return this')().geladen = 1;\nexport default 1;\n");
    Document doc(1);
    const QString probe = QStringLiteral(
        "[typeof require, typeof XMLHttpRequest, typeof Qt, typeof console, typeof print, typeof process,"
        " typeof setTimeout, typeof setInterval, typeof importScripts, typeof Promise, typeof gc].join(',')");
    doc.variable(Band::Summary, QStringLiteral("VarGlobale"), probe, Variable::String, QString());
    const QString load = QStringLiteral(
        "var r = 'kein Fehler';\n"
        "for (const p of ['%1', 'file://%1']) { try { eval(\"import('\" + p + \"')\"); } catch (e) { r = e.name; } }\n"
        "r + ',' + typeof geladen").arg(module);
    doc.variable(Band::Summary, QStringLiteral("VarImport"), load, Variable::String, QString())->setTop(6000);
    // The report's objects are no Qt objects: nothing of QObject shows through.
    doc.variable(Band::Summary, QStringLiteral("VarObjekt"),
                 QStringLiteral("[typeof ppDBTextPosNr.deleteLater, typeof ppDBTextPosNr.objectName, typeof Report.destroyed,"
                                " typeof ppDBTextPosNr.DataField].join(',')"),
                 Variable::String, QString())->setTop(12000);
    // Hidden fields and hidden pipelines are absent.
    doc.variable(Band::Summary, QStringLiteral("VarVerborgen"),
                 QStringLiteral("[typeof Vorgangskopfdaten.SECRET, 'SECRET' in Vorgangskopfdaten,"
                                " Object.keys(Vorgangskopfdaten).indexOf('SECRET'), typeof Intern,"
                                " typeof ppDBPipelineIntern, typeof Vorgangskopfdaten.UNBEKANNT].join(',')"),
                 Variable::String, QString())->setTop(18000);
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarGlobale")), QStringLiteral("undefined,undefined,undefined,undefined,undefined,undefined,undefined,undefined,undefined,"
                             "undefined,undefined"));
    EXPECT_TRUE(onlyText(pages, QStringLiteral("VarImport")).endsWith(QStringLiteral(",undefined")))
        << onlyText(pages, QStringLiteral("VarImport")).toStdString();
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarObjekt")), QStringLiteral("undefined,undefined,undefined,string"));
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarVerborgen")), QStringLiteral("undefined,false,-1,undefined,undefined,undefined"));
}

TEST(ReportScript, AScriptErrorStopsTheRunNamingTheScriptAndItsLine)
{
    struct Case
    {
        const char *code;
        const char *calculation;
        const char *name;
        int line;
        const char *says;
    };
    const Case cases[] = {
        {"", "var a = 1;\nunbekannt + a", "VarFehler", 2, "ReferenceError"},
        // An expression names its own line; a function of the module it calls, the module's.
        {"var x = 1;", "x +\n  unbekannt", "VarFehler", 2, "ReferenceError"},
        {"var x = 1;\nfunction tief() {\n  throw new Error('unten');\n}", "x + tief()", "VarFehler", 3, "unten"},
        {"var x = 1;\n\nfunction DetailBeforePrint() {\n  throw new Error('kaputt');\n}", "", "DetailBeforePrint", 4, "kaputt"},
        {"function DetailAfterPrint() { throw 5; }", "", "DetailAfterPrint", 0, "5"},
        {"var x = 1;\nfunction (", "", "ppReportVorgang", 2, "SyntaxError"},
        {"function ReportBeforePrint() { ppDBTextPosNr.Gibtsnicht = 1; }", "", "ReportBeforePrint", 1, "Gibtsnicht"},
        {"function ReportBeforePrint() { ppDBTextPosNr.Width = 'breit'; }", "", "ReportBeforePrint", 1, "breit"},
    };
    for (const Case &c : cases) {
        Document doc(2);
        doc.report.setCode(QString::fromLatin1(c.code));
        if (*c.calculation)
            doc.variable(Band::Summary, QStringLiteral("VarFehler"), QString::fromLatin1(c.calculation));
        try {
            ReportRun(doc.report).run();
            ADD_FAILURE() << c.name << " ran to its end";
        } catch (const ReportScriptError &e) {
            EXPECT_FALSE(e.timedOut());
            EXPECT_EQ(e.scriptName(), QString::fromLatin1(c.name)) << e.message().toStdString();
            EXPECT_EQ(e.line(), c.line) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.says))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(c.name))));
        }
        EXPECT_EQ(doc.report.ownComponent(QStringLiteral("ppDBTextPosNr"))->width(), 25400);
    }
}

TEST(ReportScript, TheSyntaxCheckNamesTheBrokenCalculationsWithoutRunningAny)
{
    Document doc;
    doc.variable(Band::Title, QStringLiteral("VarGut"), QStringLiteral("while (true) {}"));
    doc.variable(Band::Summary, QStringLiteral("VarKaputt1"), QStringLiteral("Vorgangskopfdaten['x' +* 2]"));
    doc.variable(Band::Summary, QStringLiteral("VarKaputt2"), QStringLiteral("var a = 1;\nif (a { a }"));
    SubReport *sub = doc.report.addBand(Band::Summary)->add<SubReport>(QStringLiteral("ppSubReport1"));
    sub->childReport()->setName(QStringLiteral("ppChildReport1"));
    sub->childReport()->setCode(QStringLiteral("function ok() {}\n\nvar = 3;"));
    // Had the endless calculation run, its check would have failed too.
    const QList<ScriptFault> faults = checkScriptSyntax(doc.report);
    ASSERT_EQ(faults.size(), 3);
    EXPECT_EQ(scriptFaultsText(faults).toStdString(), "\"VarKaputt1\" (Zeile 1)\r\n\"VarKaputt2\" (Zeile 2)\r\n\"ppChildReport1\" (Zeile 3)");
    EXPECT_TRUE(faults[0].message.contains(QStringLiteral("SyntaxError")));
    EXPECT_TRUE(checkScriptSyntax(Document().report).isEmpty());

    // Code that would break out of a wrapper is judged, never run.
    Document breakout;
    breakout.report.setCode(QStringLiteral("}); while (true) {} (function () {"));
    const QList<ScriptFault> escaped = checkScriptSyntax(breakout.report);
    ASSERT_EQ(escaped.size(), 1);
    EXPECT_EQ(escaped[0].name, QStringLiteral("ppReportVorgang"));
}

namespace {

// Echoes what it receives: the pipeline's component name, the report's, or the values.
class EchoFunction : public ScriptFunction
{
public:
    QString category() const override { return QStringLiteral("Test"); }
    QString signature() const override { return QStringLiteral("function TestEcho(...): string;"); }
    bool hasParams() const override { return true; }
    QVariant execute(const QList<ScriptArgument> &arguments) override
    {
        QStringList parts;
        for (const ScriptArgument &a : arguments) {
            if (a.pipeline)
                parts << QStringLiteral("P:") + a.pipeline->name();
            else if (a.report())
                parts << QStringLiteral("R:") + a.report()->name();
            else if (a.object)
                parts << QStringLiteral("O:") + a.object->name();
            else if (a.value.typeId() == QMetaType::QVariantList)
                parts << QStringLiteral("Liste");
            else if (a.value.toString() == QLatin1String("werfen"))
                throw ReportError(QStringLiteral("Echo geht nicht"));
            else
                parts << a.value.toString();
        }
        return parts.join(QLatin1Char('|'));
    }
};

} // namespace

TEST(ReportScript, RegisteredFunctionsReceivePipelinesTheReportAndValues)
{
    ASSERT_TRUE(ScriptFunctionRegistry::registerFunction(QStringLiteral("TestEcho"), std::make_shared<EchoFunction>()));
    EXPECT_FALSE(ScriptFunctionRegistry::registerFunction(QStringLiteral("kein Name"), std::make_shared<EchoFunction>()));
    EXPECT_TRUE(ScriptFunctionRegistry::names(QStringLiteral("Test")).contains(QStringLiteral("TestEcho")));
    Document doc(1);
    // A look-alike of an object reference stays a plain value.
    doc.variable(Band::Summary, QStringLiteral("VarEcho"),
                 QStringLiteral("TestEcho(Vorgangskopfdaten, ppDBPipelineVorgangspositionen, Report, ppDBTextPosNr, 'a', 2, ['p', 0])"),
                 Variable::String, QString());
    EXPECT_EQ(onlyText(ReportRun(doc.report).run(), QStringLiteral("VarEcho")).toStdString(),
              std::string("P:ppDBPipelineVorgangHauptdaten|P:ppDBPipelineVorgangspositionen|R:ppReportVorgang|O:ppDBTextPosNr|a|2|Liste"));

    doc.report.setCode(QStringLiteral("function ReportBeforePrint() { TestEcho('werfen'); }"));
    try {
        ReportRun(doc.report).run();
        ADD_FAILURE() << "no error";
    } catch (const ReportScriptError &e) {
        EXPECT_EQ(e.scriptName(), QStringLiteral("ReportBeforePrint"));
        EXPECT_TRUE(e.message().contains(QStringLiteral("Echo geht nicht"))) << e.message().toStdString();
    }
    ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestEcho"));
    EXPECT_FALSE(ScriptFunctionRegistry::function(QStringLiteral("TestEcho")));
    doc.report.setCode(QString());
    EXPECT_THROW(ReportRun(doc.report).run(), ReportScriptError) << "an unregistered function is unknown to the next run";
}

namespace {

// Writes its value into the current position's amount, as a registered function may change data.
class SetAmountFunction : public ScriptFunction
{
public:
    explicit SetAmountFunction(memtable::MemTable &table) : m_table(table) {}
    QString category() const override { return QStringLiteral("Test"); }
    QString signature() const override { return QStringLiteral("function TestBetragSetzen(Betrag: double);"); }
    bool hasParams() const override { return true; }
    QVariant execute(const QList<ScriptArgument> &arguments) override
    {
        m_table.edit();
        m_table.field("AMOUNT") = arguments.value(0).value.toDouble();
        m_table.post();
        return QVariant();
    }

private:
    memtable::MemTable &m_table;
};

} // namespace

// The fields a script read go along with its next call: every row still reads its own values,
// a field first read on a later row or one that is hidden reads as before, and after a
// registered function changed the data the script reads the change.
TEST(ReportScript, FieldsReadAheadOfACallAreTheRowsOwnAndAChangeBetweenIsSeen)
{
    struct Fall
    {
        const char *code;
        QStringList rows; // the label's text on each row
    };
    const QList<Fall> faelle{
        {"ppLabelBetrag.Caption = Vorgangspositionen.POSNO + '/' + Vorgangspositionen.Gesamtpreis;",
         {"1/10.25", "2/20.25", "3/30.25", "4/0", "5/50.25"}},
        // Row 3 reads a field the earlier rows never read; a hidden field stays undefined.
        {"ppLabelBetrag.Caption = Vorgangspositionen.POSNO < 3 ? String(Vorgangspositionen.POSNO) : "
         "Vorgangspositionen.AMOUNT + '|' + typeof Intern;",
         {"1", "2", "30.25|undefined", "0|undefined", "50.25|undefined"}},
        // Rows that read one field or the other: each gets its own row's values.
        {"ppLabelBetrag.Caption = Vorgangspositionen.POSNO % 2 ? 'a' + Vorgangspositionen.AMOUNT : 'g' + Vorgangspositionen.Gesamtpreis;",
         {"a10.25", "g20.25", "a30.25", "g0", "a50.25"}},
        {"var vorher = Vorgangspositionen.AMOUNT; TestBetragSetzen(vorher + 1); "
         "ppLabelBetrag.Caption = vorher + '>' + Vorgangspositionen.AMOUNT;",
         // The first pass changed the data already: the printed pass adds to that.
         {"11.25>12.25", "21.25>22.25", "31.25>32.25", "1>2", "51.25>52.25"}},
    };
    for (const Fall &f : faelle) {
        Document doc;
        ScriptFunctionRegistry::registerFunction(QStringLiteral("TestBetragSetzen"), std::make_shared<SetAmountFunction>(doc.positions));
        auto *label = doc.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelBetrag"));
        label->setLeft(60000);
        label->setWidth(80000);
        doc.report.setCode(QStringLiteral("function DetailBeforePrint() { %1 }").arg(QLatin1String(f.code)));
        const QList<ReportPage> pages = ReportRun(doc.report).run();
        ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestBetragSetzen"));
        ASSERT_EQ(pages.size(), 1) << f.code;
        EXPECT_EQ(textsOf(pages.first(), QStringLiteral("ppLabelBetrag")), f.rows) << f.code;
    }
}

// The band's two handlers read different fields: what one was sent ahead is no answer for the
// other on a later row. The first handler reads the amount first on the third row, where the
// second handler's row before had it sent along, and adds one to it in each pass.
TEST(ReportScript, AFieldOneHandlerWasSentIsReadAfreshByAnotherOnTheNextRow)
{
    Document doc;
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestBetragSetzen"), std::make_shared<SetAmountFunction>(doc.positions));
    auto *label = doc.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelBetrag"));
    label->setLeft(60000);
    label->setWidth(80000);
    doc.report.setCode(QStringLiteral(
        "function DetailBeforePrint() {\n"
        "  if (Vorgangspositionen.POSNO != 3) { ppLabelBetrag.Caption = 'n' + Vorgangspositionen.POSNO; return; }\n"
        "  TestBetragSetzen(Vorgangspositionen.AMOUNT + 1);\n"
        "  ppLabelBetrag.Caption = '3/' + Vorgangspositionen.AMOUNT;\n"
        "}\n"
        "function DetailAfterPrint() { var gelesen = Vorgangspositionen.AMOUNT + Vorgangspositionen.POSNO; }\n"));
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestBetragSetzen"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(textsOf(pages.first(), QStringLiteral("ppLabelBetrag")), (QStringList{"n1", "n2", "3/32.25", "n4", "n5"}));
}

// A band's calculations and its handler go to the worker together: each calculation sees the
// values of those before it in this row, the handler sees all of them, and the first that fails
// stops the rest and is named.
TEST(ReportScript, ABandsCalculationsRunInOrderBeforeItsHandlerAndTheFirstFailureIsNamed)
{
    Document doc;
    doc.variable(Band::Detail, QStringLiteral("VarA"), QStringLiteral("Vorgangspositionen.Gesamtpreis * 2"));
    doc.variable(Band::Detail, QStringLiteral("VarB"), QStringLiteral("VarA.Value + 1"))->setTop(3000);
    auto *label = doc.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelSumme"));
    label->setLeft(60000);
    label->setWidth(40000);
    doc.report.setCode(QStringLiteral("function DetailBeforePrint() { ppLabelSumme.Caption = VarB.Value + '/' + VarA.Value; }"));
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    ASSERT_EQ(pages.size(), 1);
    QStringList a, b, labels;
    for (double amount : std::as_const(doc.amounts)) {
        a << german(amount * 2);
        b << german(amount * 2 + 1);
        labels << QString::number(amount * 2 + 1) + QLatin1Char('/') + QString::number(amount * 2);
    }
    EXPECT_EQ(textsOf(pages.first(), QStringLiteral("VarA")), a);
    EXPECT_EQ(textsOf(pages.first(), QStringLiteral("VarB")), b);
    EXPECT_EQ(textsOf(pages.first(), QStringLiteral("ppLabelSumme")), labels);

    struct Fall
    {
        const char *a, *b, *failing;
    };
    for (const Fall &f : {Fall{"throw new Error('halt')", "ppLabelSumme.Caption = 'B lief'", "VarA"},
                          Fall{"1", "throw new Error('halt')", "VarB"},
                          Fall{"1", "2", "DetailBeforePrint"}}) {
        doc.report.ownComponent(QStringLiteral("VarA"))->setValue(QStringLiteral("calculation"), QString::fromLatin1(f.a));
        doc.report.ownComponent(QStringLiteral("VarB"))->setValue(QStringLiteral("calculation"), QString::fromLatin1(f.b));
        doc.report.setCode(QStringLiteral("function DetailBeforePrint() { throw new Error('halt'); }"));
        try {
            ReportRun(doc.report).run();
            ADD_FAILURE() << f.failing << " ran to its end";
        } catch (const ReportScriptError &e) {
            EXPECT_EQ(e.scriptName(), QString::fromLatin1(f.failing)) << e.message().toStdString();
        }
    }
}

TEST(ReportScript, ManyObjectsOfOneNameRunWhileTheScriptCollectsItsGarbage)
{
    Document doc(3);
    // Only the first of the equally named labels is reachable by its name; the others must not
    // break the run when the script's memory is cleaned up.
    Band *title = doc.report.addBand(Band::Title);
    title->setHeight(6000);
    for (int i = 0; i < 3000; ++i) {
        auto *l = title->add<Label>(QStringLiteral("Gleich%1").arg(i));
        l->setUserName(QStringLiteral("Gleich"));
        l->setCaption(QString());
    }
    doc.report.setCode(QStringLiteral(
        "var n = 0;\n"
        "function ReportBeforePrint() { for (var i = 0; i < 100000; ++i) { var o = {a: [i, 'x' + i]}; n += o.a.length; } }\n"));
    doc.variable(Band::Summary, QStringLiteral("VarN"), QStringLiteral("n + (Gleich ? 1 : 0)"), Variable::Double, QStringLiteral("0"));
    QList<ReportPage> pages;
    ASSERT_NO_THROW(pages = ReportRun(doc.report).run());
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarN")), QStringLiteral("200001"));
}

namespace {

// Keeps what the code hands it, in order.
class RecordFunction : public ScriptFunction
{
public:
    static QStringList &calls()
    {
        static QStringList list;
        return list;
    }
    QString category() const override { return QStringLiteral("Test"); }
    QString signature() const override { return QStringLiteral("function TestMerken(Text: string);"); }
    bool hasParams() const override { return true; }
    QVariant execute(const QList<ScriptArgument> &arguments) override
    {
        calls() << arguments.value(0).value.toString();
        return QVariant();
    }
};

} // namespace

TEST(ReportScript, ASectionsOwnReportEventsRunInsideTheMainOnesInEachOfTheTwoPasses)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestMerken"), std::make_shared<RecordFunction>());
    RecordFunction::calls().clear();
    Document doc(2);
    doc.report.setCode(QStringLiteral("function ReportBeforePrint() { TestMerken('Bericht vor'); }\n"
                                      "function ReportAfterPrint() { TestMerken('Bericht nach'); }\n"));
    Band *summary = doc.report.addBand(Band::Summary);
    auto *sub = summary->add<SubReport>(QStringLiteral("ppSubReportAGB"));
    sub->setPrintBehavior(SubReport::Section);
    Report &agb = *sub->childReport();
    agb.setName(QStringLiteral("ppChildReportAGB"));
    agb.addBand(Band::Detail)->add<Label>(QStringLiteral("ppLabelAGB"))->setCaption(QStringLiteral("AGB"));
    agb.setCode(QStringLiteral("function ReportBeforePrint() { TestMerken('AGB vor'); }\n"
                               "function ReportAfterPrint() { TestMerken('AGB nach'); }\n"));
    ReportRun runner(doc.report);
    QList<std::pair<int, int>> starts; // pass and known page count at each page's start
    runner.setOnStartPage([&](ReportRun &r) { starts << std::pair{r.passNo(), r.pageCount()}; });
    const QList<ReportPage> pages = runner.run();
    ASSERT_EQ(pages.size(), 2); // the section prints on a page of its own
    // The first pass knows no page count, the second knows both pages and the run ends there.
    EXPECT_EQ(starts, (QList<std::pair<int, int>>{{1, 0}, {1, 0}, {2, 2}, {2, 2}}));
    const QStringList pass{"Bericht vor", "AGB vor", "AGB nach", "Bericht nach"};
    EXPECT_EQ(RecordFunction::calls(), pass + pass);
}

TEST(ReportScript, ThePageStyleAndTheDetailRunTheirEventsOnEveryPageAndRow)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestMerken"), std::make_shared<RecordFunction>());
    RecordFunction::calls().clear();
    Document doc(2);
    Band *style = doc.report.addBand(Band::PageStyle);
    style->setName(QStringLiteral("Seitenstil"));
    style->add<Label>(QStringLiteral("ppLabelStil"))->setCaption(QStringLiteral("Entwurf"));
    doc.report.setCode(QStringLiteral("function SeitenstilBeforePrint() { TestMerken('Stil vor'); }\n"
                                      "function SeitenstilAfterPrint() { TestMerken('Stil nach'); }\n"
                                      "function DetailAfterPrint() { TestMerken('Zeile nach'); }\n"));
    ASSERT_EQ(ReportRun(doc.report).run().size(), 1);
    const QStringList pass{"Stil vor", "Stil nach", "Zeile nach", "Zeile nach"};
    EXPECT_EQ(RecordFunction::calls(), pass + pass);
}

// A report whose scripts read nothing that differs between the passes: the last pass takes the
// first one's answers without waiting for the worker, which checks them meanwhile, yet prints what
// every row says, and what the program does for the scripts (a registered function, the values
// they set) happens in each pass. A footer that reads the page count waits for the worker there
// (what its replay did before the count is not done twice). Where the count reaches the rows, or
// the worker asks otherwise than then, the pass runs anew and prints what a pass run in the worker
// alone would.
TEST(ReportScript, TheLastPassTakesTheFirstOnesAnswersWhereTheScriptsMeetWhatTheyMetThen)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestMerken"), std::make_shared<RecordFunction>());
    constexpr int rows = 120;
    enum Suffix { None, AfterTheFirstFooter, Everywhere };
    struct Fall
    {
        const char *what;
        const char *footer; // the footer handler's body
        const char *title;  // the title handler's body, when there is a title
        bool countShown;    // the footer shows the page count
        Suffix suffix;      // which rows show "/count"
        bool anew;          // the last pass runs in the worker again
    };
    const QList<Fall> faelle{
        {"nothing of the count", "ppLabelSeite.Caption = 'Seite ' + PageNo;", nullptr, false, None, false},
        {"the count read in the footer",
         "ppLabelSeite.Caption = 'x'; ppLabelSeite.Caption = 'Seite ' + PageNo + ' von ' + PageCount;", nullptr, true, None, false},
        {"the count carried into the rows",
         "ppLabelSeite.Caption = 'x'; ppLabelSeite.Caption = 'Seite ' + PageNo + ' von ' + PageCount; gesamt = PageCount;", nullptr,
         true, AfterTheFirstFooter, true},
        // Shown only once the count is known, the title moves the rows: requests that differ
        // from then meet the worker that found its check fail.
        {"a title shown with the count", "ppLabelSeite.Caption = 'Seite ' + PageNo;", "gesamt = PageCount; Titel.Visible = PageCount > 0;",
         false, Everywhere, true},
        // A global the first pass left makes the worker ask otherwise than the program answered.
        {"a global of the first pass",
         "(typeof Runden === 'number' ? ppLabelB : ppLabelA).Caption = 'gesehen'; Runden = 1;"
         " ppLabelSeite.Caption = 'Seite ' + PageNo + ' von ' + PageCount;",
         nullptr, true, None, true},
    };
    for (const Fall &f : faelle) {
        RecordFunction::calls().clear();
        Document doc(rows);
        auto *zeile = doc.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelZeile"));
        zeile->setLeft(60000);
        Band *footer = doc.report.addBand(Band::Footer);
        footer->setName(QStringLiteral("Fuss"));
        footer->setHeight(6000);
        footer->add<Label>(QStringLiteral("ppLabelSeite"))->setWidth(60000);
        for (const char *name : {"ppLabelA", "ppLabelB"})
            footer->add<Label>(QLatin1String(name))->setLeft(name[7] == 'A' ? 80000 : 120000);
        QString code = QStringLiteral(
            "var n = 0, gesamt = 0;\n"
            "function DetailBeforePrint() {\n"
            "  ++n; ppLabelZeile.Caption = n + ':' + Vorgangspositionen.POSNO + (gesamt ? '/' + gesamt : '');\n"
            "  ppLabelZeile.Visible = Vorgangspositionen.AMOUNT != 0;\n"
            "}\n"
            "function DetailAfterPrint() { TestMerken(String(Vorgangspositionen.POSNO)); }\n");
        code += QStringLiteral("function FussBeforePrint() { %1 }\n").arg(QLatin1String(f.footer));
        if (f.title) {
            Band *title = doc.report.addBand(Band::Title);
            title->setName(QStringLiteral("Titel"));
            title->setHeight(6000);
            title->add<Label>(QStringLiteral("ppLabelTitel"))->setCaption(QStringLiteral("Rechnung"));
            code += QStringLiteral("function TitelBeforePrint() { %1 }\n").arg(QLatin1String(f.title));
        }
        doc.report.setCode(code);
        doc.variable(Band::Summary, QStringLiteral("VarZeilen"), QStringLiteral("n"));
        const quint64 before = ScriptWorkerProcess::requestsSent();
        const QList<ReportPage> pages = ReportRun(doc.report).run();
        const quint64 sent = ScriptWorkerProcess::requestsSent() - before;
        ASSERT_GE(pages.size(), 3) << f.what;
        QStringList expected, printed, footers, expectedFooters;
        int row = 0;
        for (const ReportPage &p : pages) {
            // The count reaches the rows after the first footer; the row that opens page 2 ran
            // before it, and found no room on page 1.
            const QStringList onPage = textsOf(p, QStringLiteral("ppDBTextPosNr"));
            for (qsizetype i = 0; i < onPage.size(); ++i) {
                ++row;
                EXPECT_EQ(onPage[i], QStringLiteral("Pos %1").arg(row));
                const bool carried = f.suffix == Everywhere
                                     || (f.suffix == AfterTheFirstFooter && p.number > 1 && !(p.number == 2 && i == 0));
                if (doc.amounts.at(row - 1) != 0)
                    expected << QStringLiteral("%1:%1").arg(row) + (carried ? QStringLiteral("/%1").arg(pages.size()) : QString());
            }
            printed << textsOf(p, QStringLiteral("ppLabelZeile"));
            footers << textsOf(p, QStringLiteral("ppLabelSeite"));
            expectedFooters << (f.countShown ? QStringLiteral("Seite %1 von %2").arg(p.number).arg(pages.size())
                                             : QStringLiteral("Seite %1").arg(p.number));
            // The global is there from the first pass on: every footer of the last takes the second label.
            if (QByteArray(f.footer).contains("Runden"))
                EXPECT_EQ(textsOf(p, QStringLiteral("ppLabelB")), QStringList{QStringLiteral("gesehen")}) << p.number;
            EXPECT_FALSE(textsOf(p, QStringLiteral("ppLabelA")).contains(QStringLiteral("gesehen"))) << f.what << " " << p.number;
        }
        EXPECT_EQ(row, rows) << f.what;
        EXPECT_EQ(printed.join(QLatin1Char(',')).toStdString(), expected.join(QLatin1Char(',')).toStdString()) << f.what;
        EXPECT_EQ(footers.join(QLatin1Char(',')).toStdString(), expectedFooters.join(QLatin1Char(',')).toStdString()) << f.what;
        if (f.title)
            EXPECT_EQ(textsOf(pages.first(), QStringLiteral("ppLabelTitel")), QStringList{QStringLiteral("Rechnung")});
        EXPECT_EQ(onlyText(pages, QStringLiteral("VarZeilen")), QStringLiteral("120,00")) << f.what;
        EXPECT_EQ(footer->componentList().first()->value(QStringLiteral("caption")).toString(), QString()) << "the definition is back";
        // A pass waits for each row's before and after: 240 requests.
        if (f.anew) {
            EXPECT_GT(sent, quint64(2 * 2 * rows)) << f.what << ": the last pass ran anew";
            EXPECT_GE(RecordFunction::calls().size(), 2 * rows);
        } else {
            EXPECT_GE(sent, quint64(2 * rows)) << f.what;
            EXPECT_LT(sent, quint64(2 * rows + 20)) << f.what << ": the last pass waited for the worker only where it read the count";
            QStringList pass;
            for (int i = 1; i <= rows; ++i)
                pass << QString::number(i);
            EXPECT_EQ(RecordFunction::calls(), pass + pass) << f.what;
        }
    }
    ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestMerken"));
}

namespace {

// A child report at 6000 in the holder; its detail "HinweisDetail" of 3000 prints "Hinweis".
Report &addNoteChild(ComponentContainer &holder)
{
    auto *sub = holder.add<SubReport>(QStringLiteral("ppSubReportHinweis"));
    sub->setTop(6000);
    Report &child = *sub->childReport();
    child.setName(QStringLiteral("ppChildReportHinweis"));
    Band *detail = child.addBand(Band::Detail);
    detail->setName(QStringLiteral("HinweisDetail"));
    detail->setHeight(3000);
    detail->add<Label>(QStringLiteral("ppLabelHinweis"))->setCaption(QStringLiteral("Hinweis"));
    return child;
}

} // namespace

TEST(ReportScript, AChildReportInABandRunsItsOwnEventsAroundItsBandsForEachRowOfTheOuterReport)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestMerken"), std::make_shared<RecordFunction>());
    RecordFunction::calls().clear();
    Document doc(2);
    Report &child = addNoteChild(*doc.report.band(Band::Detail));
    child.setCode(QStringLiteral("function ReportBeforePrint() { TestMerken('Kind vor'); }\n"
                                 "function HinweisDetailBeforePrint() { TestMerken('Hinweis vor'); }\n"
                                 "function HinweisDetailAfterPrint() { TestMerken('Hinweis nach'); }\n"
                                 "function ReportAfterPrint() { TestMerken('Kind nach'); }\n"));
    ASSERT_EQ(ReportRun(doc.report).run().size(), 1);
    const QStringList row{"Kind vor", "Hinweis vor", "Hinweis nach", "Kind nach"};
    EXPECT_EQ(RecordFunction::calls(), row + row + row + row); // two rows in each of the two passes
}

// A band holding a child report that goes on over pages is laid out once per row in each pass:
// the child's events run once per row, in the pass that counts the pages as in the one that prints.
TEST(ReportScript, AChildReportInABandCutOverPagesRunsItsEventsOncePerRowInEachPass)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestMerken"), std::make_shared<RecordFunction>());
    for (const bool inRegion : {false, true}) {
        SCOPED_TRACE(inRegion ? "in a region of the band" : "in the band");
        RecordFunction::calls().clear();
        Document doc(2);
        Band *band = doc.report.band(Band::Detail);
        ComponentContainer *holder = band;
        if (inRegion) {
            auto *region = band->add<Region>(QStringLiteral("ppRegionHinweis"));
            region->setStretch(true);
            holder = region;
        }
        Report &child = addNoteChild(*holder);
        auto *unten = child.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelUnten"));
        unten->setCaption(QStringLiteral("Hinweis unten"));
        unten->setTop(400000); // lower than a page is high
        child.setCode(QStringLiteral("function ReportBeforePrint() { TestMerken('Kind vor'); }\n"
                                     "function HinweisDetailBeforePrint() { TestMerken('Hinweis vor'); }\n"));
        ReportRun runner(doc.report);
        const QList<ReportPage> pages = runner.run();
        ASSERT_GE(pages.size(), 3);
        EXPECT_EQ(runner.passNo(), 2);
        const QStringList row{"Kind vor", "Hinweis vor"};
        EXPECT_EQ(RecordFunction::calls(), row + row + row + row); // two rows in each of the two passes
        int unterHinweise = 0;
        for (const ReportPage &p : pages)
            unterHinweise += int(p.texts().count(QStringLiteral("Hinweis unten")));
        EXPECT_EQ(unterHinweise, 2);
    }
}

TEST(ReportScript, PageEventsAndTheHeaderAndFooterEventsRunOnEveryPageInsideTheReportEvents)
{
    ScriptFunctionRegistry::registerFunction(QStringLiteral("TestMerken"), std::make_shared<RecordFunction>());
    RecordFunction::calls().clear();
    Document doc(2);
    doc.report.band(Band::Detail)->add<PageBreak>(QStringLiteral("ppPageBreak1")); // a page per row
    for (const auto &[type, name] : {std::pair{Band::Header, "Kopf"}, std::pair{Band::Footer, "Fuss"}}) {
        Band *b = doc.report.addBand(type);
        b->setName(QString::fromLatin1(name));
        b->setHeight(6000);
        b->add<Label>(QStringLiteral("ppLabel%1").arg(QString::fromLatin1(name)))->setCaption(QString::fromLatin1(name));
    }
    doc.report.setCode(QStringLiteral("function ReportBeforePrint() { TestMerken('Bericht vor'); }\n"
                                      "function ReportOnStartPage() { TestMerken('Seite ' + PageNo); }\n"
                                      "function KopfBeforePrint() { TestMerken('Kopf vor'); }\n"
                                      "function KopfAfterPrint() { TestMerken('Kopf nach'); }\n"
                                      "function FussBeforePrint() { TestMerken('Fuss vor'); }\n"
                                      "function FussAfterPrint() { TestMerken('Fuss nach'); }\n"
                                      "function ReportOnEndPage() { TestMerken('Ende ' + PageNo); }\n"
                                      "function ReportAfterPrint() { TestMerken('Bericht nach'); }\n"));
    ASSERT_EQ(ReportRun(doc.report).run().size(), 2);
    const QStringList pass{"Bericht vor", "Seite 1", "Kopf vor", "Kopf nach", "Fuss vor", "Fuss nach", "Ende 1",
                           "Seite 2", "Kopf vor", "Kopf nach", "Fuss vor", "Fuss nach", "Ende 2", "Bericht nach"};
    EXPECT_EQ(RecordFunction::calls(), pass + pass);
}

TEST(ReportScript, AVariableStartsAgainWhenItsResetGroupBreaksAndRunsOnOtherwise)
{
    // Amounts 10.25, 20.25, 30.25; a group per position number resets one running sum, not the other.
    Document doc(3);
    doc.report.addGroup(QStringLiteral("POSNO"));
    const QString sum = QStringLiteral("Value = Value + Vorgangspositionen['Gesamtpreis']");
    doc.variable(Band::Detail, QStringLiteral("VarJePosition"), sum)->setResetGroup(QStringLiteral("posno"));
    doc.variable(Band::Detail, QStringLiteral("VarLaufend"), sum)->setLeft(140000);
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(textsOf(pages.first(), QStringLiteral("VarJePosition")), (QStringList{"10,25", "20,25", "30,25"}));
    EXPECT_EQ(textsOf(pages.first(), QStringLiteral("VarLaufend")), (QStringList{"10,25", "30,50", "60,75"}));
}

namespace {

// Both ends of a stream socket, as between the program and its worker.
struct SocketPair
{
    int fds[2] = {-1, -1};
    SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0); }
    ~SocketPair()
    {
        for (int fd : fds)
            if (fd >= 0)
                ::close(fd);
    }
    // Writes raw bytes behind their length, as a frame of the other side would come.
    void sendRaw(const QByteArray &body, quint32 length)
    {
        QByteArray frame(reinterpret_cast<const char *>(&length), sizeof length);
        frame += body;
        ASSERT_EQ(::send(fds[1], frame.constData(), size_t(frame.size()), MSG_NOSIGNAL), frame.size());
    }
    void sendRaw(const QByteArray &body) { sendRaw(body, quint32(body.size())); }
};

QByteArray raw(std::initializer_list<int> bytes)
{
    QByteArray b;
    for (int x : bytes)
        b.append(char(x));
    return b;
}

} // namespace

TEST(ScriptWorkerChannel, EveryKindOfValueArrivesAsItWasSentAndMalformedFramesAreRefused)
{
    using scriptworker::ReadResult;
    QVariantList nested{1, QVariantList{QStringLiteral("a"), QVariantList{QVariantList{}}}};
    const QString big(1024 * 1024, QChar(u'ü')); // larger than the socket holds: the reader takes it in parts
    const QVariantList values{QVariant(), true, false, 0, -7, qlonglong(1) << 40, 1.5, -0.0, std::numeric_limits<double>::infinity(),
                              QString(), QStringLiteral(""), QStringLiteral("Grüße € 😀\n"), QByteArray(), QByteArray(""),
                              QByteArray("a\0b<xml/>", 9), QStringList{}, QStringList{QStringLiteral("x"), QString()}, nested,
                              QDateTime(QDate(2026, 12, 31), QTime(1, 2, 3, 4)), QDateTime(QDate(2026, 1, 2), QTime(3, 4), Qt::UTC),
                              QVariantMap{{QStringLiteral("k"), 2}}, big,
                              // last in the frame: their lengths reach exactly to its end
                              QDateTime(QDate(2026, 6, 1), QTime(12, 0)), QByteArray("Ende")};
    SocketPair s;
    std::thread writer([&] { EXPECT_TRUE(scriptworker::writeFrame(s.fds[1], values)); });
    QVariantList got{QStringLiteral("what the list held before")};
    scriptworker::ReadAhead ahead;
    const ReadResult read = scriptworker::readFrame(s.fds[0], got, 5000, ahead);
    ::shutdown(s.fds[0], SHUT_RDWR); // a writer left with the frame half sent ends
    writer.join();
    ASSERT_EQ(read, ReadResult::Ok);
    ASSERT_EQ(got.size(), values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].metaType(), values[i].metaType());
        EXPECT_EQ(got[i].isNull(), values[i].isNull());
        EXPECT_EQ(got[i], values[i]);
    }
    EXPECT_EQ(got[19].toDateTime().timeSpec(), Qt::UTC);
    EXPECT_TRUE(std::signbit(got[7].toDouble()));

    // What a broken or hostile other side might send: refused, and nothing of it taken for a message.
    const quint32 overLimit = quint32(scriptworker::maxFrameBytes + 1);
    QByteArray deep = raw({1, 0, 0, 0});
    for (int i = 0; i < 40; ++i)
        deep += QByteArray("L") + raw({1, 0, 0, 0});
    deep += QByteArray("L") + raw({0, 0, 0, 0});
    const struct
    {
        const char *what;
        QByteArray body;
    } faults[] = {
        {"an unknown kind", raw({1, 0, 0, 0, 'z'})},
        {"more items than bytes", raw({100, 0, 0, 0, 'u'})},
        {"a negative count", raw({0xff, 0xff, 0xff, 0xff})},
        {"a text longer than the frame", QByteArray(raw({1, 0, 0, 0})) + 's' + raw({9, 0, 0, 0, 'a', 0})},
        {"bytes longer than the frame", QByteArray(raw({1, 0, 0, 0})) + 'a' + raw({3, 0, 0, 0, 'x'})},
        {"a text whose length ends the frame", QByteArray(raw({1, 0, 0, 0})) + 's' + raw({9, 0, 0, 0})},
        {"a truthness of 2", QByteArray(raw({1, 0, 0, 0})) + 'b' + raw({2})},
        {"a number cut short", QByteArray(raw({1, 0, 0, 0})) + 'd' + raw({0, 0, 0})},
        {"lists nested too deep", deep},
        {"bytes behind the message", raw({1, 0, 0, 0, 'u', 'u'})},
        {"a streamed value that is not one", QByteArray(raw({1, 0, 0, 0})) + 'q' + raw({3, 0, 0, 0, 1, 2, 3})},
        {"an empty frame", QByteArray()},
    };
    for (const auto &f : faults) {
        SCOPED_TRACE(f.what);
        SocketPair p;
        p.sendRaw(f.body);
        QVariantList m;
        scriptworker::ReadAhead ahead;
        EXPECT_EQ(scriptworker::readFrame(p.fds[0], m, 1000, ahead), ReadResult::Fault);
    }
    {
        SocketPair p;
        p.sendRaw(QByteArray(), overLimit);
        QVariantList m;
        scriptworker::ReadAhead ahead;
        EXPECT_EQ(scriptworker::readFrame(p.fds[0], m, 1000, ahead), ReadResult::Fault);
    }
    {
        // A frame cut off: the other side ended; a frame that stops coming: the deadline.
        SocketPair p;
        p.sendRaw(raw({1, 0, 0}), 8);
        QVariantList m;
        scriptworker::ReadAhead ahead;
        EXPECT_EQ(scriptworker::readFrame(p.fds[0], m, 200, ahead), ReadResult::TimedOut);
        ::close(std::exchange(p.fds[1], -1));
        EXPECT_EQ(scriptworker::readFrame(p.fds[0], m, 200, ahead), ReadResult::Closed);
    }
}

TEST(ScriptWorkerChannel, FramesSentBackToBackArriveOneByOneInTheirOrder)
{
    using scriptworker::ReadResult;
    // Notes come before a question without waiting for anything: one read may hold several
    // frames, the end of one and the start of the next, or a frame larger than a read takes.
    const QString large(100 * 1024, QChar(u'x'));
    const QList<QVariantList> frames{{QStringLiteral("note"), QStringLiteral("calculated"), 0, 1.5},
                                     {QStringLiteral("note"), QStringLiteral("calculated"), 1, QString()},
                                     {QStringLiteral("bridge"), QStringLiteral("fieldGet"), 2, QStringLiteral("PREIS")},
                                     {large},
                                     {QStringLiteral("band"), 0, QVariantList{QStringLiteral("value"), 3}},
                                     {large + QLatin1Char('y'), QStringLiteral("danach")},
                                     {QVariant()}};
    SocketPair s;
    std::thread writer([&] {
        for (qsizetype i = 0; i < frames.size(); ++i) {
            EXPECT_TRUE(scriptworker::writeFrame(s.fds[1], frames[i]));
            if (i == 4) // the last two come later: the reader waits for them
                std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    });
    scriptworker::ReadAhead ahead;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        QVariantList got;
        ASSERT_EQ(scriptworker::readFrame(s.fds[0], got, 5000, ahead), ReadResult::Ok);
        EXPECT_EQ(got, frames[i]);
    }
    writer.join();
    QVariantList m;
    EXPECT_EQ(scriptworker::readFrame(s.fds[0], m, 100, ahead), ReadResult::TimedOut);
    // A frame whose length came with the frame before and whose body comes later.
    SocketPair p;
    const QByteArray body = raw({1, 0, 0, 0, 'i', 7, 0, 0, 0});
    p.sendRaw(raw({1, 0, 0, 0, 'u'}));
    p.sendRaw(QByteArray(), quint32(body.size())); // only the length of the second
    scriptworker::ReadAhead other;
    QVariantList got;
    ASSERT_EQ(scriptworker::readFrame(p.fds[0], got, 1000, other), ReadResult::Ok);
    EXPECT_EQ(got, QVariantList{QVariant()});
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(::send(p.fds[1], body.constData(), size_t(body.size()), MSG_NOSIGNAL), body.size());
    });
    ASSERT_EQ(scriptworker::readFrame(p.fds[0], got, 1000, other), ReadResult::Ok);
    late.join();
    EXPECT_EQ(got, QVariantList{7});
}

TEST(ReportScript, ARunFindsNothingTheRunBeforeLeftInTheWorkerThatServedBoth)
{
    const QString leaves = QStringLiteral("Spur = 41; var Modulweit = 5; Array.prototype.extra = 1; Object.prototype.fremd = 2;\n"
                                          "String.prototype.trim = function () { return 'verbogen'; }; Math.eigen = 3;\n"
                                          "Object.defineProperty((0, eval)('this'), 'Fest', { value: 7, configurable: false });\n"
                                          "function DetailBeforePrint() { Zeilen = (typeof Zeilen === 'number' ? Zeilen : 0) + 1; }\n");
    const QString looks = QStringLiteral("[typeof Spur, typeof Modulweit, typeof [].extra, typeof ({}).fremd, ' a '.trim(),"
                                         " typeof Math.eigen, typeof Fest, typeof Zeilen].join(',')");
    const std::string clean = "undefined,undefined,undefined,undefined,a,undefined,undefined,undefined";
    {
        Document first(2);
        first.report.setCode(leaves);
        first.variable(Band::Summary, QStringLiteral("VarSicht"), looks, Variable::String, QString());
        EXPECT_EQ(onlyText(ReportRun(first.report).run(), QStringLiteral("VarSicht")).toStdString(),
                  "number,number,number,number,verbogen,number,number,number");
    }
    const QList<int> served = scriptWorkers();
    ASSERT_EQ(served.size(), 1) << "one worker waits for the next run";
    for (int run = 0; run < 2; ++run) {
        Document next(2);
        next.variable(Band::Summary, QStringLiteral("VarSicht"), looks, Variable::String, QString());
        EXPECT_EQ(onlyText(ReportRun(next.report).run(), QStringLiteral("VarSicht")).toStdString(), clean) << run;
        EXPECT_EQ(scriptWorkers(), served) << "the same worker served the next run";
    }
}

TEST(ReportScript, AReportPrintedAgainInTheSameWorkerRunsFreshWithWhatItsOwnRunHas)
{
    // A global that counts rows goes on over each time the rows run in a run: the first pass, the
    // worker's check of the second (which the count makes go otherwise than the first) and the
    // second run anew. A module variable starts in each pass. The second run changes one thing of
    // what the worker was set up with (or nothing) and shows what it sees.
    const QString code = QStringLiteral("var Modulweit = 0;\n"
                                        "function DetailBeforePrint() { Zeilen = (typeof Zeilen === 'number' ? Zeilen : 0) + 1; ++Modulweit; }\n");
    const QString looks = QStringLiteral("[Zeilen, Modulweit, 'Gesamtpreis' in Vorgangspositionen, typeof Vorgangskopfdaten,"
                                         " typeof ppLabelNeu, typeof Zusatz === 'function' ? Zusatz() : '-'].join(',')");
    struct Fall
    {
        const char *what;
        std::function<void(Document &)> change;
        const char *seen;
    };
    const QList<Fall> faelle{
        {"unchanged", [](Document &) {}, "6,2,true,object,undefined,-"},
        {"an alias renamed", [](Document &d) { d.posPipe.setFieldAlias(QStringLiteral("AMOUNT"), QStringLiteral("Betrag")); },
         "6,2,false,object,undefined,-"},
        {"a pipeline hidden", [](Document &d) { d.headPipe.setVisible(false); }, "6,2,true,undefined,undefined,-"},
        {"a label added", [](Document &d) { d.report.band(Band::Detail)->add<Label>(QStringLiteral("ppLabelNeu")); },
         "6,2,true,object,object,-"},
        {"the code extended",
         [&](Document &d) { d.report.setCode(code + QStringLiteral("function Zusatz() { return 'neu ' + Modulweit; }\n")); },
         "6,2,true,object,undefined,neu 2"},
    };
    for (const Fall &f : faelle) {
        {
            Document first(2);
            first.report.setCode(code);
            first.variable(Band::Summary, QStringLiteral("VarSicht"), looks, Variable::String, QString());
            EXPECT_EQ(onlyText(ReportRun(first.report).run(), QStringLiteral("VarSicht")).toStdString(), "6,2,true,object,undefined,-")
                << f.what;
        }
        const QList<int> served = scriptWorkers();
        Document again(2);
        again.report.setCode(code);
        again.variable(Band::Summary, QStringLiteral("VarSicht"), looks, Variable::String, QString());
        f.change(again);
        EXPECT_EQ(onlyText(ReportRun(again.report).run(), QStringLiteral("VarSicht")).toStdString(), f.seen) << f.what;
        EXPECT_EQ(scriptWorkers(), served) << f.what << ": the same worker served both runs";
    }
}

TEST(ReportScript, ACalculationsValueReachesItsVariableAsNumberTextTruthDateOrNothingRowByRow)
{
    // Each row's value goes through the runner of calculations; the variable prints it in its type.
    struct Fall
    {
        const char *calculation;
        Variable::DataType type;
        const char *format;
        const char *rows; // the texts of four rows
    };
    const Fall faelle[] = {
        {"Vorgangspositionen.Gesamtpreis * 2", Variable::Double, "0.00", "20,50|40,50|60,50|0,00"},
        {"'Pos ' + Vorgangspositionen.POSNO", Variable::String, "", "Pos 1|Pos 2|Pos 3|Pos 4"},
        {"Vorgangspositionen.Gesamtpreis > 20", Variable::Boolean, "", "false|true|true|false"},
        {"new Date(2026, 11, Vorgangspositionen.POSNO)", Variable::Date, "dd.mm.yyyy", "01.12.2026|02.12.2026|03.12.2026|04.12.2026"},
        {"Vorgangspositionen.POSNO % 2 ? null : 'gerade'", Variable::String, "", "|gerade||gerade"},
        // Nothing given back: the variable keeps the value it had, row after row.
        {"if (Vorgangspositionen.POSNO == 1) Value = 'erste'; else undefined", Variable::String, "", "erste|erste|erste|erste"},
    };
    for (const Fall &f : faelle) {
        Document doc(4);
        auto *v = doc.report.band(Band::Detail)->add<Variable>(QStringLiteral("VarZeile"));
        v->setCalculation(QString::fromLatin1(f.calculation));
        v->setDataType(f.type);
        v->setDisplayFormat(QString::fromLatin1(f.format));
        v->setLeft(60000);
        v->setWidth(60000);
        const QList<ReportPage> pages = ReportRun(doc.report).run();
        ASSERT_EQ(pages.size(), 1) << f.calculation;
        EXPECT_EQ(textsOf(pages.first(), QStringLiteral("VarZeile")).join(QLatin1Char('|')).toStdString(), f.rows) << f.calculation;
    }
}

TEST(ReportScript, CodeThatReadsTheReportWhileItIsCompiledPrintsTheSameWhenPrintedAgain)
{
    // The code closes the module's own function and reads the page number and a field right
    // there, which the worker meets when it compiles the code ahead of a run.
    const QString code = QStringLiteral("}); Gelesen = [PageNo, Vorgangskopfdaten.TOTALNET_LC].join('/'); (function () {\n");
    for (int run = 0; run < 3; ++run) {
        Document doc(2);
        doc.report.setCode(code);
        doc.variable(Band::Summary, QStringLiteral("VarSicht"), QStringLiteral("Gelesen"), Variable::String, QString());
        EXPECT_EQ(onlyText(ReportRun(doc.report).run(), QStringLiteral("VarSicht")).toStdString(), "0/1234.5") << run;
    }
}

namespace {

// Counts its calls, as a function that writes somewhere does its work each time.
class CountFunction : public ScriptFunction
{
public:
    QString category() const override { return QStringLiteral("Test"); }
    QString signature() const override { return QStringLiteral("function TestZaehlen;"); }
    bool hasParams() const override { return false; }
    QVariant execute(const QList<ScriptArgument> &) override
    {
        ++calls;
        return QVariant();
    }
    int calls = 0;
};

} // namespace

// The worker runs a detail band's scripts for the rows that fit the page in one request. What
// each row prints stays what its scripts said in their order: a global a row changes reaches the
// next row, and the page header after a page break sees the rows before it only; a field read
// first on a later row and the page number are that row's; a row that sets more than a visibility
// or calls a function prints as it says, and the function runs once in each pass; a dataset
// shorter than a request prints every row.
TEST(ReportScript, RowsWhoseScriptsRanAheadPrintWhatEachRowSaidOnItsPage)
{
    const QString base = QStringLiteral(
        "var summe = 0, zuletzt = 0;\n"
        "function SeitenkopfBeforePrint() { ppKopf.Caption = 'nach ' + zuletzt; }\n"
        "function DetailBeforePrint() {\n"
        "  summe = summe + Vorgangspositionen.POSNO; zuletzt = Vorgangspositionen.POSNO;\n"
        "  ppMarke.Visible = Vorgangspositionen.POSNO % 3 != 0;\n"
        "  %1\n"
        "}\n");
    struct Fall
    {
        int rows;
        const char *more; // in the detail handler
        bool fewerRequests; // the rows went to the worker in batches
        std::function<bool(int)> textShown = [](int) { return true; };
    };
    const QList<Fall> faelle{
        {100, "", true},
        {3, "", false},
        {1, "", false},
        {0, "", false},
        // A caption set from row 40 on lasts for the rows after it.
        {100, "if (Vorgangspositionen.POSNO >= 40) ppText.Caption = 'ab 40';", false},
        {100, "if (Vorgangspositionen.POSNO == 50) TestZaehlen();", false},
        // Reads back the visibility it has just given.
        {100, "ppText.Visible = !ppMarke.Visible;", false, [](int i) { return i % 3 == 0; }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 rows, %2").arg(f.rows).arg(QLatin1String(f.more)).toStdString());
        auto zaehlen = std::make_shared<CountFunction>();
        ScriptFunctionRegistry::registerFunction(QStringLiteral("TestZaehlen"), zaehlen);
        Document doc(f.rows);
        Band *kopf = doc.report.addBand(Band::Header);
        kopf->setName(QStringLiteral("Seitenkopf"));
        kopf->setHeight(6000);
        kopf->add<Label>(QStringLiteral("ppKopf"))->setWidth(60000);
        Band *detail = doc.report.band(Band::Detail);
        auto *marke = detail->add<DBText>(QStringLiteral("ppMarke"));
        marke->setDataPipeline(doc.posPipe.userName());
        marke->setDataField(QStringLiteral("POSNO"));
        marke->setLeft(30000);
        marke->setWidth(15000);
        auto *text = detail->add<Label>(QStringLiteral("ppText"));
        text->setCaption(QStringLiteral("vor 40"));
        text->setLeft(140000);
        text->setWidth(30000);
        const struct
        {
            const char *name, *calculation;
            Variable::DataType type;
            int left;
        } variablen[] = {{"VarSumme", "summe", Variable::Integer, 50000},
                         {"VarSeite", "PageNo", Variable::Integer, 85000},
                         {"VarFeld", "Vorgangspositionen.POSNO < 30 ? '-' : String(Vorgangspositionen.Gesamtpreis)", Variable::String, 105000}};
        for (const auto &v : variablen)
            doc.variable(Band::Detail, QLatin1String(v.name), QLatin1String(v.calculation), v.type, QString())->setLeft(v.left);
        doc.report.setCode(base.arg(QLatin1String(f.more)));

        const quint64 before = ScriptWorkerProcess::requestsSent();
        ReportRun run(doc.report);
        const QList<ReportPage> pages = run.run();
        const quint64 requests = ScriptWorkerProcess::requestsSent() - before;
        ScriptFunctionRegistry::unregisterFunction(QStringLiteral("TestZaehlen"));

        QStringList nummern, marken, summen, felder, texte;
        for (int p = 0; p < pages.size(); ++p) {
            const QStringList hier = textsOf(pages[p], QStringLiteral("ppDBTextPosNr"));
            nummern << hier;
            marken << textsOf(pages[p], QStringLiteral("ppMarke"));
            summen << textsOf(pages[p], QStringLiteral("VarSumme"));
            felder << textsOf(pages[p], QStringLiteral("VarFeld"));
            texte << textsOf(pages[p], QStringLiteral("ppText"));
            // The row that opened the page ran its scripts before the page break and the header.
            QStringList seite(hier.size(), QString::number(p + 1));
            if (p > 0 && !seite.isEmpty())
                seite.first() = QString::number(p);
            EXPECT_EQ(textsOf(pages[p], QStringLiteral("VarSeite")), seite) << "page " << p + 1;
            const QString erste = p == 0 || hier.isEmpty() ? QStringLiteral("0") : hier.first().mid(4);
            EXPECT_EQ(textsOf(pages[p], QStringLiteral("ppKopf")), QStringList{QStringLiteral("nach ") + erste}) << "page " << p + 1;
        }
        QStringList alleNummern, alleMarken, alleSummen, alleFelder, alleTexte;
        for (int i = 1; i <= f.rows; ++i) {
            alleNummern << QStringLiteral("Pos %1").arg(i);
            if (i % 3 != 0)
                alleMarken << QString::number(i);
            alleSummen << QString::number(i * (i - 1) / 2);
            alleFelder << (i < 30 ? QStringLiteral("-") : i % 4 == 0 ? QStringLiteral("0") : QString::number(i * 10.0 + 0.25));
            if (f.textShown(i))
                alleTexte << (QLatin1String(f.more).contains(QLatin1String("ppText.Caption")) && i >= 40 ? QStringLiteral("ab 40") : QStringLiteral("vor 40"));
        }
        EXPECT_EQ(nummern, alleNummern);
        EXPECT_EQ(marken, alleMarken);
        EXPECT_EQ(summen, alleSummen);
        EXPECT_EQ(felder, alleFelder);
        EXPECT_EQ(texte, alleTexte);
        if (f.rows == 100)
            EXPECT_GE(pages.size(), 2) << "the rows go over pages";
        EXPECT_EQ(zaehlen->calls, QLatin1String(f.more).contains(QLatin1String("TestZaehlen")) ? run.passNo() : 0);
        if (f.fewerRequests)
            EXPECT_LT(requests, quint64(f.rows / 2)) << "the rows' scripts went to the worker a batch of rows at a time";
    }
}

// A detail band that hides itself prints no more rows and runs no more of their scripts, though
// the worker had run them ahead: the summary sees the sum up to the row that hid it.
TEST(ReportScript, ADetailBandThatHidesItselfRunsTheScriptsOfNoRowAfterEvenWhenTheyRanAhead)
{
    Document doc(100);
    doc.report.setCode(QStringLiteral("var summe = 0;\n"
                                      "function DetailBeforePrint() {\n"
                                      "  summe = summe + Vorgangspositionen.POSNO;\n"
                                      "  if (Vorgangspositionen.POSNO == 40) Detail.Visible = false;\n"
                                      "}\n"));
    doc.variable(Band::Summary, QStringLiteral("VarSumme"), QStringLiteral("summe"), Variable::Integer, QString());
    const QList<ReportPage> pages = ReportRun(doc.report).run();
    QStringList nummern, erwartet;
    for (const ReportPage &p : pages)
        nummern << textsOf(p, QStringLiteral("ppDBTextPosNr"));
    for (int i = 1; i < 40; ++i)
        erwartet << QStringLiteral("Pos %1").arg(i);
    EXPECT_EQ(nummern, erwartet);
    EXPECT_EQ(onlyText(pages, QStringLiteral("VarSumme")), QStringLiteral("820"));
}
