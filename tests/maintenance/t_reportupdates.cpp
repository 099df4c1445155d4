/*
 * Runs the version 2 and version 3 adaptation of user print templates against a test database and
 * a temporary template folder. A template consists of a table row and a file; the fixture writes
 * both, and the tests load the saved file afresh, so they see what was stored rather than what is
 * in memory. Rows that must be left alone are recognised by their old edit date, their files by
 * unchanged bytes. The last test runs the adaptation inside a whole update pass whose step fails,
 * to see the file restored.
 */
#include "UpdateFixture.h"

#include "maintenance/updates/uUN_ReportUpdates.h"
#include "maintenance/updates/uUN_UpdateSchrittModul.h"
#include "maintenance/updates/uFR_UpdatesVersion2DM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "reporting/uUN_Reportvorlage.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString Kopf = QStringLiteral("Vorgangskopfdaten");
const QString Pos = QStringLiteral("Vorgangspositionen");

// A data text on a pipeline.
struct Feld
{
    QString name, pipeline, feld, format;
};

// A user document template of our format: its code, its data texts, and a sub-report with code
// and texts of its own.
struct TestVorlage
{
    // With both unterCode and unterFelder empty, the template gets no sub-report at all.
    QString code;
    std::vector<Feld> felder;
    QString unterCode;
    std::vector<Feld> unterFelder;
};

// Puts all texts into one new detail band. The band is added even for an empty list, and anlegen()
// relies on that when it places the sub-report in the first band. Component name and user name are
// made equal, so a text goes by the same name either way.
void felderSetzen(report::Report &r, const std::vector<Feld> &felder)
{
    report::Band *b = r.addBand(report::Band::Detail);
    for (const Feld &f : felder) {
        auto *t = b->add<report::DBText>(f.name);
        t->setUserName(f.name);
        t->setDataPipeline(f.pipeline);
        t->setDataField(f.feld);
        t->setDisplayFormat(f.format);
    }
}

class ReportUpdatesTest : public UpdateFixture
{
protected:
    // The order matters: the configuration is installed on the global object that the base set-up
    // has to provide, and the template path can be set only once the configuration is there. From
    // then on the adaptation works in the test's folder.
    void SetUp() override
    {
        UpdateFixture::SetUp();
        anmelden();
        ferolt::configuration::installConfiguration(*Global());
        Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorlagen.path() + QLatin1Char('/');
        // Templates of the kinds adapted here are the test's own only.
        inst.execute(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES"));
        // The system template is there in every test of this fixture. The adaptation has to pass
        // it over, and it must not count when the question is whether there is a user template.
        inst.execute(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME, TEMPLATE_NAME, "
                                    "TEMPLATE_GROUPID, EDITDATE) values (900, 6, -1, 'system.fkrf', 'System', 1, '2020-01-01')"));
    }
    void TearDown() override
    {
        // The registered step bodies outlast a test, and the last one captures local variables by
        // reference; left in place, a later update pass could call it after they are gone.
        updateSchrittKoerper().clear();
        if (TGlobal *g = Global())
            g->glKonfiguration.reset();
        UpdateFixture::TearDown();
    }
    // Has to agree with the FILENAME that anlegen() stores, since the adaptation finds the file
    // through the row.
    QString datei(int id, TReportArt art) const
    {
        return vorlagen.path() + QLatin1Char('/') + ReportArtUnterordner(art) + QStringLiteral("v%1.fkrf").arg(id);
    }
    // The row and, unless without a file, the file.
    void anlegen(int id, TReportArt art, const TestVorlage &v, bool mitDatei = true)
    {
        // The first arg() fills every %1, the second the kind: id 10 gives the file v10.fkrf, the
        // name "Vorlage 10" and group 10. User 0 and the date in 2020 are the marks of a row
        // nobody has changed.
        inst.execute(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, IS_SYSTEM, FILENAME, TEMPLATE_NAME, "
                                    "TEMPLATE_GROUPID, LANGUAGE, EDITUSER, EDITDATE) values (%1, %2, 0, 'v%1.fkrf', 'Vorlage %1', %1, 1, 0, "
                                    "'2020-01-01 10:00:00')")
                         .arg(id)
                         .arg(int(art)));
        if (!mitDatei)
            return;
        report::Report r;
        r.setCode(v.code);
        felderSetzen(r, v.felder);
        if (!v.unterCode.isEmpty() || !v.unterFelder.empty()) {
            auto *s = r.bands().first()->add<report::SubReport>(QStringLiteral("SubReport1"));
            s->childReport()->setCode(v.unterCode);
            felderSetzen(*s->childReport(), v.unterFelder);
        }
        TReportvorlage tv(art);
        // The kind is stored in the report itself, which has to happen before the file is written
        // below.
        tv.ReportZuweisen(&r);
        TVorlagenInfo info;
        tv.VorlagenInfoInitialisieren(info);
        info.ReportArt = std::int16_t(art);
        tv.VorlagenInfoSetzen(info);
        QDir().mkpath(QFileInfo(datei(id, art)).absolutePath());
        r.reportTemplate().saveToFile(datei(id, art));
    }
    // The saved file read back.
    std::unique_ptr<report::Report> lesen(int id, TReportArt art)
    {
        auto r = std::make_unique<report::Report>();
        TReportvorlage tv(art);
        tv.ReportZuweisen(r.get());
        tv.VorlageLaden(datei(id, art));
        return r;
    }
    static report::Component *komponente(const report::Report &r, const QString &name)
    {
        return report::findComponent(r, name);
    }
    QString editDate(int id)
    {
        return inst.value(QStringLiteral("select EDITDATE from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(id)).toString();
    }

    testsupport::TempFolder vorlagen;
};

} // namespace

TEST_F(ReportUpdatesTest, Version2RenamesTheOldFieldNamesInAnyCaseAlsoInASubReportAndLeavesSystemTemplates)
{
    TestVorlage v;
    // The field name is written in small letters here and with capitals in the sub-report's code;
    // both must be found.
    v.code = QStringLiteral("function DetailBeforePrint() {\n  var k = vorgangskopfdaten['interne kontaktnummer'];\n}\n");
    v.unterCode = QStringLiteral("function Kopf() {\n  var k = Vorgangskopfdaten['Interne Kontaktnummer'] + Vorgangspositionen['Externe Produktnummer'];\n}\n");
    v.felder = {{QStringLiteral("DBText1"), Kopf, QStringLiteral("INVOICENO"), QString()}};
    anlegen(10, repaDruckvorlagenRechnungen, v);
    // Not a report at all, so loading and saving this file could not leave the same bytes behind.
    const QByteArray system = "kein Bericht";
    QDir().mkpath(vorlagen.path() + QStringLiteral("/04"));
    QFile f(vorlagen.path() + QStringLiteral("/04/system.fkrf"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(system);
    f.close();

    // A file of another program's format is left alone like a missing one.
    anlegen(11, repaDruckvorlagenRechnungen, v, false);
    QFile fremd(datei(11, repaDruckvorlagenRechnungen));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write(QByteArray("TPF0\x0bTppReport\x0appReport1", 28));
    fremd.close();
    const QByteArray fremdVorher = testsupport::readFile(fremd.fileName());

    EXPECT_EQ(DruckvorlagenAnpassenVersion2(nullptr, 0), 0);
    EXPECT_EQ(testsupport::readFile(fremd.fileName()), fremdVorher);
    EXPECT_TRUE(editDate(11).startsWith(QStringLiteral("2020-01-01")));
    auto r = lesen(10, repaDruckvorlagenRechnungen);
    // Only the field name in the brackets is replaced. The pipeline keeps the spelling of the
    // template, small here and with a capital in the sub-report.
    EXPECT_TRUE(r->code().contains(QStringLiteral("vorgangskopfdaten['Kontaktnummer']"))) << r->code().toStdString();
    EXPECT_FALSE(r->code().contains(QStringLiteral("ontaktnummer']"), Qt::CaseSensitive) && r->code().contains(QStringLiteral("interne")));
    const QString unter = report::subReports(*r).first()->childReport()->code();
    EXPECT_TRUE(unter.contains(QStringLiteral("Vorgangskopfdaten['Kontaktnummer'] + Vorgangspositionen['Produktnummer 2']")))
        << unter.toStdString();
    EXPECT_NE(editDate(10), QStringLiteral("2020-01-01 10:00:00"));
    // The row was written with user 0, so the logged-on user's number can only come from the
    // adaptation.
    EXPECT_EQ(inst.value(QStringLiteral("select EDITUSER from BAS_REPORTING_PRINTTEMPLATES where ID = 10")).toInt(), currentuser::id());
    EXPECT_EQ(testsupport::readFile(f.fileName()), system);
    EXPECT_TRUE(editDate(900).startsWith(QStringLiteral("2020-01-01")));
}

TEST_F(ReportUpdatesTest, Version3RewritesCodeAndBindingsByKind)
{
    // Each of the three kinds gets bindings its own rules change and some they must leave alone.
    // An offer and an order both bind OPEN_AMOUNT, for example, and only the order's may move.
    TestVorlage angebot;
    angebot.code = QStringLiteral("function DetailBeforePrint() {\n  var t = Vorgangskopfdaten['Gültigkeitsdauer 1'];\n"
                                  "  var u = vorgangskopfdaten['Gültigkeitsdauer 2'];\n}\n");
    angebot.felder = {{QStringLiteral("Dauer"), Kopf, QStringLiteral("duration_state1"), QString()},
                      {QStringLiteral("Rabatt"), Pos, QStringLiteral("DISCOUNT_AMOUNT_NET_LC"), QStringLiteral("#,0.00;-#,0.00")},
                      {QStringLiteral("Offen"), Pos, QStringLiteral("OPEN_AMOUNT"), QString()}};
    anlegen(20, repaDruckvorlagenAngebote, angebot);

    TestVorlage auftrag;
    // The old field was compared with -1 for yes and 0 for no. The new one is a status in which 2
    // means fully delivered, so "== -1" has to become "== 2" and "== 0" has to become "!= 2".
    auftrag.code = QStringLiteral("function DetailBeforePrint() {\n  if (Vorgangspositionen['Auftrag komplett geliefert'] == -1) {\n    a();\n  }\n"
                                  "  if (Vorgangspositionen['Auftrag komplett geliefert'] == 0) {\n    b();\n  }\n}\n"
                                  "function DetailAfterPrint() {\n  c();\n}\n"
                                  "function PositionOnDrawCommandCreate() {\n  GlobalProcedureUebertragUnten();\n}\n");
    // "Ohne" has no pipeline, and its offer number must be cleared all the same.
    // "PositionMitProdukt" is the component whose KeepTogether the rewritten code asks about.
    auftrag.felder = {{QStringLiteral("PositionMitProdukt"), Pos, QStringLiteral("PRODUCTNO"), QString()},
                      {QStringLiteral("Offen"), Pos, QStringLiteral("OPEN_AMOUNT"), QString()},
                      {QStringLiteral("Angebot"), Pos, QStringLiteral("OFFERPOSID"), QString()},
                      {QStringLiteral("Ohne"), QString(), QStringLiteral("OFFERNO"), QString()}};
    anlegen(21, repaDruckvorlagenAuftraege, auftrag);

    TestVorlage gutschrift;
    gutschrift.felder = {{QStringLiteral("Rechnung"), Pos, QStringLiteral("INVOICENO"), QString()}};
    anlegen(22, repaDruckvorlagenGutschriften, gutschrift);
    anlegen(23, repaDruckvorlagenLieferscheine, angebot, false);

    // The result stays 0 although the file of row 23 is missing: one missing file does not stop
    // the others from being adapted.
    EXPECT_EQ(DruckvorlagenAnpassenVersion3(nullptr, 0), 0);

    auto a = lesen(20, repaDruckvorlagenAngebote);
    const QString tage = QStringLiteral("Vorgangskopfdaten['Anzahl in Tagen nach denen der Status automatisch gesetzt wird']");
    EXPECT_TRUE(a->code().contains(QStringLiteral("var t = ") + tage)) << a->code().toStdString();
    // Found in any case, replaced only where written exactly.
    EXPECT_TRUE(a->code().contains(QStringLiteral("vorgangskopfdaten['Gültigkeitsdauer 2']")));
    EXPECT_EQ(komponente(*a, QStringLiteral("Dauer"))->dataField(), QStringLiteral("DURATION"));
    // The part for negative numbers loses its minus sign, so a discount of -5 is printed as 5.00.
    EXPECT_EQ(komponente(*a, QStringLiteral("Rabatt"))->displayFormat(), QStringLiteral("#,0.00;#,0.00"));
    EXPECT_EQ(komponente(*a, QStringLiteral("Offen"))->dataField(), QStringLiteral("OPEN_AMOUNT")); // an order's rule only

    auto o = lesen(21, repaDruckvorlagenAuftraege);
    const QString code = o->code();
    EXPECT_TRUE(code.contains(QStringLiteral("if (Vorgangspositionen['Umwandlungsstatus (Lieferscheine)'] == 2) {"))) << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("if (Vorgangspositionen['Umwandlungsstatus (Lieferscheine)'] != 2) {")));
    EXPECT_FALSE(code.contains(QStringLiteral("komplett geliefert")));
    // The call now stands in two functions under opposite conditions: after the existing code of
    // DetailAfterPrint if the component is kept together, otherwise in PositionOnDrawCommandCreate
    // where it was. So only one of the two places makes it.
    EXPECT_TRUE(code.contains(QStringLiteral("  c();\n  if (PositionMitProdukt.KeepTogether) {\n    GlobalProcedureUebertragUnten();\n  }\n}")))
        << code.toStdString();
    EXPECT_TRUE(code.contains(QStringLiteral("if (!PositionMitProdukt.KeepTogether) {\n    GlobalProcedureUebertragUnten();\n  }")));
    EXPECT_EQ(komponente(*o, QStringLiteral("Offen"))->dataField(), QStringLiteral("PROCESSABLE_AMOUNT_DELIVERIES"));
    EXPECT_EQ(komponente(*o, QStringLiteral("Offen"))->dataPipeline(), Pos); // only a credit note's invoice number moves
    EXPECT_EQ(komponente(*o, QStringLiteral("Angebot"))->dataField(), QString());
    EXPECT_EQ(komponente(*o, QStringLiteral("Ohne"))->dataField(), QString());

    auto g = lesen(22, repaDruckvorlagenGutschriften);
    // For a credit note the field alone would not do: the related invoice number lies in the
    // document head, so the pipeline changes from the positions to the head as well.
    EXPECT_EQ(komponente(*g, QStringLiteral("Rechnung"))->dataField(), QStringLiteral("RELATED_INVOICENO"));
    EXPECT_EQ(komponente(*g, QStringLiteral("Rechnung"))->dataPipeline(), Kopf);

    for (int id : {20, 21, 22})
        EXPECT_NE(editDate(id), QStringLiteral("2020-01-01 10:00:00")) << id;
    EXPECT_TRUE(editDate(23).startsWith(QStringLiteral("2020-01-01"))); // its file is missing
}

TEST_F(ReportUpdatesTest, NoUserTemplateGivesOne)
{
    // Only the system row is in the table here. The 1 says that there was no user template to
    // adapt, against 0 where templates were worked through.
    EXPECT_EQ(DruckvorlagenAnpassenVersion2(nullptr, 0), 1);
    EXPECT_EQ(DruckvorlagenAnpassenVersion3(nullptr, 0), 1);
}

TEST_F(ReportUpdatesTest, AStepThatAdaptsATemplateAndThenFailsGetsTheOldFileBackByteForByte)
{
    TestVorlage angebot;
    angebot.code = QStringLiteral("function DetailBeforePrint() {\n  var t = Vorgangskopfdaten['Gültigkeitsdauer 1'];\n}\n");
    anlegen(30, repaDruckvorlagenAngebote, angebot);
    const QByteArray vorher = testsupport::readFile(datei(30, repaDruckvorlagenAngebote));
    QByteArray mitten;
    updateSchrittModule().Version3 = [] { return std::unique_ptr<TUpdateSchrittModul>(new TFR_UpdatesVersion3DM); };
    updateSchrittKoerper()[QStringLiteral("3.0.0.1")] = [&](TUpdateSchrittKontext &k) {
        if (DruckvorlagenAnpassenVersion3(&k.Transaktion(), 0) != 0)
            return std::uint8_t(254);
        // Read between the adaptation and the failure. Without this copy, the comparison at the
        // end would also pass if the file had never been changed.
        mitten = testsupport::readFile(datei(30, repaDruckvorlagenAngebote));
        throw FeroltException(QStringLiteral("Testfehler nach den Druckvorlagen"));
        return std::uint8_t(0);
    };
    EXPECT_EQ(durchlauf(), 255);
    EXPECT_NE(mitten, vorher);
    EXPECT_TRUE(mitten.contains("Anzahl in Tagen"));
    EXPECT_EQ(testsupport::readFile(datei(30, repaDruckvorlagenAngebote)), vorher);
    // The failed step must not leave its number behind, so the database still counts as being at
    // the version before it.
    EXPECT_EQ(version(), QStringLiteral("2.0.2.8"));
}
