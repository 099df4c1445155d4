/*
 * Tests the changes that TReportvorlage makes to a report in memory: adapting it to another
 * document kind, switching language, currency or fonts, listing fixed texts and writing them back,
 * and repairing calculations. Dokument builds a small report with bands, nested sub-reports and
 * pipelines over memory tables; a test places components in it, calls a method and reads the same
 * components again. Two questions run through the tests: how deep into nested sub-reports a method
 * goes, and what becomes of a field name that the pipeline does not have. The last test covers the
 * pro forma note, which needs only the page measurements of a report.
 */
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/SubReport.h"
#include "platform/report/TextComponents.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QDir>

using namespace report;

namespace {

// A document report with the print pipelines of the program (component names as the print
// data names them), each over a table with the given columns.
struct Dokument
{
    // Members are destroyed in reverse order, so the report goes first, then the pipelines it was
    // given, then the tables they read, and the database last. Another order would leave pointers
    // to destroyed objects.
    memtable::MemDatabase datenbank;
    std::vector<std::unique_ptr<memtable::MemTable>> tabellen;
    std::vector<std::unique_ptr<DataPipeline>> pipelines;
    Report report;
    Band *band;

    Dokument()
    {
        // The names of the report and its bands are part of the test data: the list of fixed texts
        // contains them, and writing back finds a text by them.
        report.setName(QStringLiteral("ppReportVorgang"));
        band = report.addBand(Band::Detail);
        band->setName(QStringLiteral("ppDetailBand1"));
    }
    DataPipeline &pipeline(const QString &name, const QString &userName, const QStringList &felder)
    {
        // The table stays empty and all its columns are text, because the methods under test need
        // to know which fields exist and not what is in them.
        auto t = std::make_unique<memtable::MemTable>(userName, datenbank);
        for (const QString &f : felder)
            t->addFieldDef(f, db::FieldType::String, 40);
        t->open();
        pipelines.push_back(std::make_unique<DataPipeline>(name, userName, t.get()));
        // Moving the unique_ptr does not move the table itself, so the pointer handed to the
        // pipeline above stays valid.
        tabellen.push_back(std::move(t));
        report.addPipeline(pipelines.back().get());
        return *pipelines.back();
    }
    static DBText *feld(Band &b, const QString &pipeline, const QString &feld)
    {
        // The pipeline is given by its user name, such as Vorgangskopfdaten. Neither pipeline nor
        // field has to exist, and several tests use names that do not.
        auto *t = b.add<DBText>();
        t->setDataPipeline(pipeline);
        t->setDataField(feld);
        return t;
    }
    DBText *feld(const QString &pipeline, const QString &f) { return feld(*band, pipeline, f); }
    // A sub-report in the band of the report, with a detail band.
    static SubReport *unterbericht(Band &b, const QString &userName = QString())
    {
        // The child report gets a detail band at once, because bandVon() dereferences that band
        // without looking.
        auto *s = b.add<SubReport>();
        s->setUserName(userName);
        s->childReport()->addBand(Band::Detail);
        return s;
    }
    static Band &bandVon(SubReport *s) { return *s->childReport()->band(Band::Detail); }
};

using VorlagenAnpassenTest = ReportingTest;

// A row of the table is one field, a column one document kind, and the cell holds the field's name
// in that kind, empty if the kind has none. Rows 6 to 15 are the delivery texts in languages 1 to
// 10 and rows 16 to 25 the payment texts, so payment text L10 is in row 15 + 10 = 25. Building the
// table twice must not double its 27 rows.
TEST_F(VorlagenAnpassenTest, ReplaceableFieldTable)
{
    TReportvorlage v;
    v.ErsetzbareFelderAufbauen();
    v.ErsetzbareFelderAufbauen();
    ASSERT_EQ(v.rpvErsetzbareFelder.size(), 27u);
    const auto &t = v.rpvErsetzbareFelder;
    EXPECT_EQ(t[0][repaDruckvorlagenPreisanfragen].FeldName, QStringLiteral("PRICEINQUIRYID"));
    EXPECT_TRUE(t[0][repaDruckvorlagenMahnungen].FeldName.isEmpty());
    EXPECT_TRUE(t[0][repaDruckvorlagenBriefe].FeldName.isEmpty());
    EXPECT_EQ(t[6][repaDruckvorlagenAngebote].FeldName, QStringLiteral("SUP_DELIVERY_CONDITIONS.TEXT_OFFERS_L01"));
    EXPECT_EQ(t[15][repaDruckvorlagenBestellungen].FeldName, QStringLiteral("SUP_DELIVERY_CONDITIONS.TEXT_PURCHASE_ORDERS_L10"));
    EXPECT_TRUE(t[15][repaDruckvorlagenGutschriften].FeldName.isEmpty());
    EXPECT_EQ(t[16][repaDruckvorlagenGutschriften].FeldName, QStringLiteral("SUP_PAYMENT_CONDITIONS.TEXT_CREDITS_L01"));
    EXPECT_EQ(t[25][repaDruckvorlagenMahnungen].FeldName, QStringLiteral("SUP_PAYMENT_CONDITIONS.TEXT_DUNNINGS_L10"));
    // In the last row a price request has a different name for the contact number than a dunning
    // letter.
    EXPECT_EQ(t[26][repaDruckvorlagenPreisanfragen].FeldName, QStringLiteral("CONTACTNO_EXTERNAL"));
    EXPECT_EQ(t[26][repaDruckvorlagenMahnungen].FeldName, QStringLiteral("CONTACTNO"));
}

// A field name is looked up under the old kind and replaced by the name the new kind uses, but
// only if the pipeline has a column of that name. Otherwise the text loses its field. INVOICENO
// becomes OFFERNO, for example, while INVOICE_CATEGORY is emptied, since the head pipeline has no
// such column for offers.
TEST_F(VorlagenAnpassenTest, AdaptationToAnotherKind)
{
    // One adaptation from kind von to kind nach, with the pipeline and field of a text before it
    // and the field expected after it. An empty erwartet means that the text is left without a
    // field.
    struct Fall
    {
        TReportArt von, nach;
        QString pipeline, feld, erwartet;
    };
    const QString kopf = QStringLiteral("Vorgangskopfdaten");
    const QString liefer = QStringLiteral("Lieferbedingung");
    const QString zahlung = QStringLiteral("Zahlungsbedingung");
    const QString pos = QStringLiteral("Vorgangspositionen");
    const QString kontakt = QStringLiteral("Kontaktdaten");
    const auto R = repaDruckvorlagenRechnungen, A = repaDruckvorlagenAngebote, M = repaDruckvorlagenMahnungen,
               B = repaDruckvorlagenBestellungen;
    // An empty cell for the new kind clears a field even if the pipeline still has the old column,
    // as INVOICEID shows for dunning letters. The condition texts keep their language number:
    // TEXT_INVOICES_L03 becomes TEXT_PURCHASE_ORDERS_L03, but L04 is emptied, because the delivery
    // pipeline below has no purchase order text for it.
    const QList<Fall> faelle = {
        {R, A, kopf, QStringLiteral("INVOICENO"), QStringLiteral("OFFERNO")},
        {R, A, kopf, QStringLiteral("INVOICE_DATE"), QStringLiteral("OFFER_DATE")},
        {R, A, kopf, QStringLiteral("INVOICE_STATE"), QStringLiteral("OFFER_STATE")},
        {A, R, kopf, QStringLiteral("ESTIMATED_DELIVERY_DATE"), QString()},
        {R, M, kopf, QStringLiteral("INVOICEID"), QString()},
        {R, M, kopf, QStringLiteral("INVOICE_STATE"), QString()},
        {R, M, kopf, QStringLiteral("INVOICE_CATEGORY"), QString()},
        {A, M, kopf, QStringLiteral("ESTIMATED_DELIVERY_DATE"), QString()},
        {R, M, kopf, QStringLiteral("INVOICENO"), QStringLiteral("DUNNINGNO")},
        {R, B, kopf, QStringLiteral("CONTACTNO"), QStringLiteral("CONTACTNO_EXTERNAL")},
        // The target column must exist in the pipeline.
        {R, A, kopf, QStringLiteral("INVOICE_CATEGORY"), QString()},
        {R, A, kopf, QStringLiteral("NOTE"), QStringLiteral("NOTE")},
        {R, B, liefer, QStringLiteral("TEXT_INVOICES_L03"), QStringLiteral("TEXT_PURCHASE_ORDERS_L03")},
        {R, B, liefer, QStringLiteral("TEXT_INVOICES_L04"), QString()},
        {R, M, zahlung, QStringLiteral("TEXT_INVOICES_L10"), QStringLiteral("TEXT_DUNNINGS_L10")},
        {R, B, zahlung, QStringLiteral("TEXT_INVOICES_L03"), QStringLiteral("TEXT_PURCHASE_ORDERS_L03")},
        // Credit notes have no delivery-condition texts.
        {R, repaDruckvorlagenGutschriften, liefer, QStringLiteral("TEXT_INVOICES_L03"), QString()},
        // Positions and other pipelines keep fields they have.
        {R, A, pos, QStringLiteral("INVOICEID"), QStringLiteral("INVOICEID")},
        {R, A, kontakt, QStringLiteral("INVOICENO"), QStringLiteral("INVOICENO")},
        // A field its pipeline lacks goes through the whole table.
        {R, A, liefer, QStringLiteral("INVOICENO"), QString()},
        {R, A, kontakt, QStringLiteral("INVOICE_DATE"), QStringLiteral("OFFER_DATE")},
        // No pipeline: no field.
        {R, A, QString(), QStringLiteral("INVOICENO"), QString()},
        {R, A, QStringLiteral("Unbekannt"), QStringLiteral("INVOICENO"), QString()},
    };
    for (const Fall &f : faelle) {
        // The adaptation changes the report in place, so each case needs a new one.
        Dokument d;
        // The columns of each pipeline decide the results above. The head has old and new names
        // side by side, so a field there is not renamed merely because its old column is missing.
        d.pipeline(QStringLiteral("ppDBPipelineVorgangHauptdaten"), kopf,
                   {QStringLiteral("INVOICENO"), QStringLiteral("OFFERNO"), QStringLiteral("OFFER_DATE"),
                    QStringLiteral("OFFER_STATE"), QStringLiteral("INVOICE_DATE"), QStringLiteral("INVOICE_STATE"),
                    QStringLiteral("INVOICEID"), QStringLiteral("INVOICE_CATEGORY"), QStringLiteral("DUNNINGNO"),
                    QStringLiteral("ESTIMATED_DELIVERY_DATE"), QStringLiteral("CONTACTNO"),
                    QStringLiteral("CONTACTNO_EXTERNAL"), QStringLiteral("NOTE")});
        d.pipeline(QStringLiteral("ppDBPipelineLieferbedingung"), liefer,
                   {QStringLiteral("TEXT_INVOICES_L03"), QStringLiteral("TEXT_PURCHASE_ORDERS_L03"),
                    QStringLiteral("TEXT_INVOICES_L04")});
        d.pipeline(QStringLiteral("ppDBPipelineZahlungsbedingung"), zahlung,
                   {QStringLiteral("TEXT_INVOICES_L10"), QStringLiteral("TEXT_DUNNINGS_L10"),
                    QStringLiteral("TEXT_INVOICES_L03"), QStringLiteral("TEXT_PURCHASE_ORDERS_L03")});
        d.pipeline(QStringLiteral("ppDBPipelineVorgangspositionen"), pos, {QStringLiteral("INVOICEID"), QStringLiteral("OFFERID")});
        // Contact data has INVOICENO, so that field stays as it is. It lacks INVOICE_DATE, so that
        // name goes through the table and becomes OFFER_DATE, which it has. In the delivery
        // pipeline INVOICENO fails both ways, since OFFERNO is missing there too, and ends up
        // empty.
        d.pipeline(QStringLiteral("ppDBPipelineKontaktdaten"), kontakt,
                   {QStringLiteral("INVOICENO"), QStringLiteral("OFFERNO"), QStringLiteral("OFFER_DATE")});
        // The field on the main report and two sub-report levels down.
        DBText *oben = d.feld(f.pipeline, f.feld);
        SubReport *s1 = Dokument::unterbericht(*d.band);
        SubReport *s2 = Dokument::unterbericht(Dokument::bandVon(s1));
        DBText *unten = Dokument::feld(Dokument::bandVon(s2), f.pipeline, f.feld);
        TReportvorlage v(f.nach);
        // The final false leaves fixed captions alone; the test of the price request captions
        // covers both values.
        EXPECT_EQ(v.ImportierteVorlageAnDieZielReportArtAnpassen(&d.report, f.von, f.nach, false), 0);
        // All cases fail at the same two lines, so the message has to say which one it was.
        const std::string fall = QStringLiteral("%1->%2 %3.%4").arg(f.von).arg(f.nach).arg(f.pipeline, f.feld).toStdString();
        EXPECT_EQ(oben->dataField(), f.erwartet) << fall;
        EXPECT_EQ(unten->dataField(), f.erwartet) << fall;
    }
}

// The groups here have no pipeline to be checked against, so the table alone decides: INVOICENO
// becomes DUNNINGNO without any such column at hand, and INVOICE_STATE, which dunning letters do
// not have, becomes empty.
TEST_F(VorlagenAnpassenTest, AdaptationOfGroupsAndNothingForAnAbsentReport)
{
    Dokument d;
    d.report.addGroup(QStringLiteral("INVOICENO"));
    d.report.addGroup(QStringLiteral("INVOICE_STATE"));
    d.report.addGroup(QString());
    d.report.addGroup(QStringLiteral("invoiceno"));
    TReportvorlage v;
    v.ImportierteVorlageAnDieZielReportArtAnpassen(&d.report, repaDruckvorlagenRechnungen, repaDruckvorlagenMahnungen, false);
    QStringList namen;
    for (Group *g : d.report.groups())
        namen << g->breakName();
    // An empty break name is not the dunning letter's empty id cell; the match is exact.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("DUNNINGNO"), QString(), QString(), QStringLiteral("invoiceno")}));
    // Without a report there is nothing to adapt, and the result is 0 as after a successful run.
    EXPECT_EQ(v.ImportierteVorlageAnDieZielReportArtAnpassen(nullptr, repaDruckvorlagenRechnungen,
                                                             repaDruckvorlagenAngebote, true),
              0);
}

// A template turned into a price request shows the previous price where the unit price was and the
// current price where the total was. A label is found by its own user name together with that of
// its sub-report, ignoring case in both. The name has to match whole in the column headings, while
// in the amounts it is enough if it contains the pattern, as xLabelEinzelpreisPreisart does.
TEST_F(VorlagenAnpassenTest, PriceRequestCaptions)
{
    // The user names of sub-report and label, the language of the template, and the caption
    // expected afterwards. Alt is the caption set beforehand, so it means that the label was not
    // touched.
    struct Fall
    {
        TSprache sprache;
        QString sub, label, erwartet;
    };
    // Italian gets the German text, as there is none of its own for it. The captions in the
    // amounts end with a colon, those in the column headings do not.
    const QList<Fall> faelle = {
        {spDeutsch, QStringLiteral("SpaltenUeberschriften"), QStringLiteral("LabelSpalteEinzelpreis"), QStringLiteral("Preis bisher")},
        {spEnglisch, QStringLiteral("spaltenueberschriften"), QStringLiteral("labelspalteeinzelpreis"), QStringLiteral("prev. price")},
        {spFranzoesisch, QStringLiteral("SpaltenUeberschriften"), QStringLiteral("LabelSpalteGesamtbetrag"), QStringLiteral("actuel prix")},
        {spEnglisch, QStringLiteral("SpaltenUeberschriften"), QStringLiteral("LabelSpalteGesamtbetrag"), QStringLiteral("current price")},
        {spItalienisch, QStringLiteral("SpaltenUeberschriften"), QStringLiteral("LabelSpalteGesamtbetrag"), QStringLiteral("Preis aktuell")},
        {spDeutsch, QStringLiteral("PositionsBetraegeNetto"), QStringLiteral("ppLabelEinzelpreisPreisart2"), QStringLiteral("Preis bisher:")},
        {spEnglisch, QStringLiteral("positionsbetraegebrutto"), QStringLiteral("LABELGESAMTPREISPREISART"), QStringLiteral("current price:")},
        {spFranzoesisch, QStringLiteral("PositionsBetraegeBrutto"), QStringLiteral("xLabelEinzelpreisPreisart"), QStringLiteral("ancien prix:")},
        // Names that must match whole stay alone when they only contain it.
        {spDeutsch, QStringLiteral("SpaltenUeberschriften"), QStringLiteral("LabelSpalteEinzelpreis2"), QStringLiteral("Alt")},
        {spDeutsch, QStringLiteral("Andere"), QStringLiteral("LabelSpalteEinzelpreis"), QStringLiteral("Alt")},
    };
    for (const Fall &f : faelle) {
        // Each case runs with the captions switched on and off. Switched off, even a matching
        // label has to keep its old text.
        for (const bool fest : {true, false}) {
            Dokument d;
            SubReport *s = Dokument::unterbericht(*d.band, f.sub);
            auto *l = Dokument::bandVon(s).add<Label>();
            l->setUserName(f.label);
            l->setCaption(QStringLiteral("Alt"));
            // On the main report a label of that name stays.
            auto *haupt = d.band->add<Label>();
            haupt->setUserName(f.label);
            haupt->setCaption(QStringLiteral("Alt"));
            TReportvorlage v(repaDruckvorlagenPreisanfragen);
            // The language of the captions comes from the template object, so it has to be set
            // before the call.
            v.rpvSprache = f.sprache;
            v.ImportierteVorlageAnDieZielReportArtAnpassen(&d.report, repaDruckvorlagenAngebote,
                                                           repaDruckvorlagenPreisanfragen, fest);
            EXPECT_EQ(l->caption(), fest ? f.erwartet : QStringLiteral("Alt")) << f.label.toStdString() << fest;
            EXPECT_EQ(haupt->caption(), QStringLiteral("Alt"));
        }
    }
    // Only a price request gets them.
    Dokument d;
    auto *l = Dokument::bandVon(Dokument::unterbericht(*d.band, QStringLiteral("SpaltenUeberschriften"))).add<Label>();
    l->setUserName(QStringLiteral("LabelSpalteEinzelpreis"));
    TReportvorlage v(repaDruckvorlagenBestellungen);
    v.ImportierteVorlageAnDieZielReportArtAnpassen(&d.report, repaDruckvorlagenAngebote, repaDruckvorlagenBestellungen, true);
    // The label never had a caption, so an empty one shows that a purchase order leaves it alone.
    EXPECT_TRUE(l->caption().isEmpty());
}

// The reset follows sub-reports for two levels, so s1 and s2 lose their template file name, while
// s3 on the third level keeps it.
TEST_F(VorlagenAnpassenTest, SubReportTemplateNamesTwoLevelsDown)
{
    Dokument d;
    SubReport *s1 = Dokument::unterbericht(*d.band);
    SubReport *s2 = Dokument::unterbericht(Dokument::bandVon(s1));
    SubReport *s3 = Dokument::unterbericht(Dokument::bandVon(s2));
    auto *region = d.band->add<Region>();
    // A sub-report inside a region is not a direct child of the band, but it has to be found all
    // the same.
    SubReport *inRegion = region->add<SubReport>();
    for (SubReport *s : {s1, s2, s3, inRegion})
        s->setTemplateFileName(QStringLiteral("teil.fkrf"));
    TReportvorlage v;
    EXPECT_EQ(v.TemplateNameAllerSubreportsZuruecksetzen(&d.report), 0);
    EXPECT_TRUE(s1->templateFileName().isEmpty());
    EXPECT_TRUE(s2->templateFileName().isEmpty());
    EXPECT_TRUE(inRegion->templateFileName().isEmpty());
    EXPECT_EQ(s3->templateFileName(), QStringLiteral("teil.fkrf"));
    EXPECT_EQ(v.TemplateNameAllerSubreportsZuruecksetzen(nullptr), 0);
}

// _L01 in a field name becomes _L02, and the pipeline decides whether the new name is used. If it
// has the new column, the field is renamed; if it has only the old one, the field is emptied; if
// it has neither, the new name is kept. A text without a pipeline loses its field. In code and
// calculations the same language appears in words, as "in Sprache 1".
TEST_F(VorlagenAnpassenTest, LanguageSwitch)
{
    Dokument d;
    const QString kopf = QStringLiteral("Vorgangskopfdaten");
    d.pipeline(QStringLiteral("ppDBPipelineVorgangHauptdaten"), kopf,
               {QStringLiteral("TEXT_L01"), QStringLiteral("TEXT_L02"), QStringLiteral("NOTE_L01"), QStringLiteral("X_L02_L01"),
                QStringLiteral("X_L01_L02")});
    // The suffix is found in lower case as well but is written in upper case, and the rest of the
    // name is left alone: text_l01 becomes text_L02.
    DBText *text = d.feld(kopf, QStringLiteral("text_l01"));
    DBText *ohne = d.feld(kopf, QStringLiteral("NOTE_L01"));
    // The suffix occurs twice here, and the pipeline has a column for either replacement,
    // X_L02_L01 and X_L01_L02. The result therefore shows which of the two was exchanged.
    DBText *doppelt = d.feld(kopf, QStringLiteral("X_L01_L01"));
    // This field is already in the new language and must come through unchanged.
    DBText *anders = d.feld(kopf, QStringLiteral("TEXT_L02"));
    DBText *keinePipeline = d.feld(QString(), QStringLiteral("TEXT_L01"));
    DBText *unbekannt = d.feld(kopf, QStringLiteral("EXEMPTION_TEXT_L01"));
    SubReport *s = Dokument::unterbericht(*d.band);
    DBText *unten = Dokument::feld(Dokument::bandVon(s), kopf, QStringLiteral("TEXT_L01"));
    auto *var = Dokument::bandVon(s).add<Variable>();
    var->setCalculation(QStringLiteral("Value = Vorgangskopfdaten['Text in Sprache 1'];"));
    Group *g = d.report.addGroup(QStringLiteral("TEXT_L01"));
    // Only the first of the three texts may change. Language 10 begins with the same characters as
    // language 1 but is another language, and in the code, unlike in field names, upper and lower
    // case count.
    d.report.setCode(QStringLiteral("var a = 'Text in Sprache 1';\nvar b = 'Text in Sprache 10';\nvar c = 'IN SPRACHE 1';"));
    TReportvorlage v;
    EXPECT_EQ(v.AenderungenNachSprachenwechselDurchfuehren(&d.report, spDeutsch, spEnglisch), 0);
    EXPECT_EQ(text->dataField(), QStringLiteral("text_L02"));
    EXPECT_EQ(ohne->dataField(), QString()) << "the pipeline has no NOTE_L02";
    EXPECT_EQ(doppelt->dataField(), QStringLiteral("X_L02_L01")) << "the first occurrence";
    EXPECT_EQ(anders->dataField(), QStringLiteral("TEXT_L02"));
    EXPECT_EQ(keinePipeline->dataField(), QString());
    EXPECT_EQ(unbekannt->dataField(), QStringLiteral("EXEMPTION_TEXT_L02")) << "the data at hand lack both: it is kept, in the new language";
    EXPECT_EQ(unten->dataField(), QStringLiteral("TEXT_L02"));
    EXPECT_EQ(g->breakName(), QStringLiteral("TEXT_L02"));
    EXPECT_EQ(d.report.code(),
              QStringLiteral("var a = 'Text in Sprache 2';\nvar b = 'Text in Sprache 10';\nvar c = 'IN SPRACHE 1';"));
    EXPECT_EQ(var->calculation(), QStringLiteral("Value = Vorgangskopfdaten['Text in Sprache 2'];"));
}

// The target currency alone gives the direction: for the base currency _FC becomes _LC and
// FOREIGN_CURRENCY_NAME becomes LOCAL_CURRENCY_NAME, for the foreign currency it goes the other
// way round.
TEST_F(VorlagenAnpassenTest, CurrencySwitchBothWays)
{
    Dokument d;
    const QString kopf = QStringLiteral("Vorgangskopfdaten");
    d.pipeline(QStringLiteral("ppDBPipelineVorgangHauptdaten"), kopf,
               {QStringLiteral("TOTAL_LC"), QStringLiteral("TOTAL_FC"), QStringLiteral("LOCAL_CURRENCY_NAME"),
                QStringLiteral("FOREIGN_CURRENCY_NAME"), QStringLiteral("VAT_FC")});
    DBText *summe = d.feld(kopf, QStringLiteral("TOTAL_FC"));
    DBText *name = d.feld(kopf, QStringLiteral("FOREIGN_CURRENCY_NAME"));
    // The pipeline has neither DISCOUNT_FC nor DISCOUNT_LC. The language switch keeps a name in
    // that situation, but the currency switch empties it.
    DBText *fehlt = d.feld(kopf, QStringLiteral("DISCOUNT_FC"));
    DBText *mwst = d.feld(kopf, QStringLiteral("VAT_FC"));
    // The suffix is recognised in lower case too and comes out in upper case, so TOTAL_fc becomes
    // TOTAL_LC.
    Group *g = d.report.addGroup(QStringLiteral("TOTAL_fc"));
    // The currency appears at the end of a longer name, in brackets, and with nothing but "in"
    // before it; all three forms have to be translated.
    d.report.setCode(QStringLiteral("a = K['Summe in Fremdwährung'] + K['Währungscode (Fremdwährung)'] + K['in Fremdwährung'];"));
    TReportvorlage v;
    EXPECT_EQ(v.AenderungenNachWaehrungsartwechselDurchfuehren(&d.report, waBasiswaehrung), 0);
    EXPECT_EQ(summe->dataField(), QStringLiteral("TOTAL_LC"));
    EXPECT_EQ(name->dataField(), QStringLiteral("LOCAL_CURRENCY_NAME"));
    EXPECT_EQ(fehlt->dataField(), QString());
    EXPECT_EQ(mwst->dataField(), QString()) << "no VAT_LC in the pipeline";
    EXPECT_EQ(g->breakName(), QStringLiteral("TOTAL_LC"));
    EXPECT_EQ(d.report.code(),
              QStringLiteral("a = K['Summe in Basiswährung'] + K['Währungscode (Basiswährung)'] + K['in Basiswährung'];"));
    // The way back restores the fields that have a counterpart. A field emptied on the way there
    // has lost its name and cannot return.
    v.AenderungenNachWaehrungsartwechselDurchfuehren(&d.report, waFremdwaehrung);
    EXPECT_EQ(summe->dataField(), QStringLiteral("TOTAL_FC"));
    EXPECT_EQ(name->dataField(), QStringLiteral("FOREIGN_CURRENCY_NAME"));
    EXPECT_EQ(d.report.code(),
              QStringLiteral("a = K['Summe in Fremdwährung'] + K['Währungscode (Fremdwährung)'] + K['in Fremdwährung'];"));
}

// Changing fonts also touches the report designer's settings file, whose name contains the user's
// number. The fixture therefore moves the settings folder to a temporary one and fixes the current
// user at 7, which gives RBuilder.00007.
class SchriftTest : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        // Global() is shared by all tests in the process, so the old folder is kept and put back.
        // Later tests would otherwise point to a temporary folder that is gone.
        altSettings = Global()->glPfade->pfSettings;
        Global()->glPfade->pfSettings = einstellungen.path() + QLatin1Char('/');
        currentuser::setSource([] { return 7; });
    }
    void TearDown() override
    {
        // Takes back both changes before the base fixture is torn down, in the reverse order of
        // SetUp.
        currentuser::setSource({});
        Global()->glPfade->pfSettings = altSettings;
        ReportingTest::TearDown();
    }
    testsupport::TempFolder einstellungen;
    QString altSettings;
};

// The font name goes to every text, but the size changes only where it equals the given old size.
// An empty name leaves the family as it is, and a size of 0 on either side leaves all sizes alone.
TEST_F(SchriftTest, SizesChangeOnlyFromTheGivenOneAndTheDesignerFileGetsTheName)
{
    auto label = [](Band &b, int groesse) {
        auto *l = b.add<Label>();
        // QFont::family() returns the name that was asked for, so the checks do not depend on
        // which fonts are installed.
        QFont f(QStringLiteral("Courier"));
        f.setPointSize(groesse);
        l->setFont(f);
        return l;
    };
    struct Fall
    {
        QString schrift;
        int von, auf;
        QList<int> erwartet; // sizes of 9, 10, 11 and the sub-report's 10
    };
    // With 10 to 12, the sizes 9, 10, 11 and 10 become 9, 12, 11 and 12: the neighbours stay, and
    // the label in the sub-report follows. The last case changes 10 to 10, so only the font name
    // can differ afterwards.
    const QList<Fall> faelle = {
        {QStringLiteral("Arial"), 10, 12, {9, 12, 11, 12}},
        {QString(), 10, 12, {9, 12, 11, 12}},
        {QStringLiteral("Arial"), 0, 12, {9, 10, 11, 10}},
        {QStringLiteral("Arial"), 10, 0, {9, 10, 11, 10}},
        {QStringLiteral("Arial"), 10, 10, {9, 10, 11, 10}},
    };
    const QString datei = einstellungen.path() + QStringLiteral("/RBuilder.00007");
    for (const Fall &f : faelle) {
        Dokument d;
        // The labels have to be in the order of erwartet, because the loop below compares them by
        // index.
        QList<Label *> labels{label(*d.band, 9), label(*d.band, 10), label(*d.band, 11)};
        SubReport *s = Dokument::unterbericht(*d.band);
        labels << label(Dokument::bandVon(s), 10);
        auto *dbText = d.feld(QStringLiteral("P"), QStringLiteral("F"));
        // Takes the font of the label with size 10, so the expected size is the second value of
        // the case, as the check below uses it.
        dbText->setFont(labels[1]->font());
        auto *linie = d.band->add<Line>();
        const QFont linienSchrift = linie->font();
        TReportvorlage v;
        EXPECT_EQ(v.SchrifteinstellungenAendern(&d.report, f.schrift, f.von, f.auf), 0);
        for (int i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->font().pointSize(), f.erwartet[i]) << f.von << " " << f.auf << " " << i;
            EXPECT_EQ(labels[i]->font().family(), f.schrift.isEmpty() ? QStringLiteral("Courier") : f.schrift);
        }
        EXPECT_EQ(dbText->font().pointSize(), f.erwartet[1]);
        EXPECT_EQ(linie->font(), linienSchrift) << "a line has no text";
        // The designer's file is its own to create.
        EXPECT_FALSE(QFileInfo::exists(datei));
    }
    // An empty file is enough: once it exists, the font name is written into it. The temporary
    // QFile closes it at the end of the statement, so it is not held open during the call.
    QFile(datei).open(QIODevice::WriteOnly);
    Dokument d;
    TReportvorlage v;
    EXPECT_EQ(v.SchrifteinstellungenAendern(&d.report, QStringLiteral("Liberation Sans"), 10, 12), 0);
    EXPECT_EQ(IniWertLesen(datei, QStringLiteral("Format"), QStringLiteral("DefaultFontName")), QStringLiteral("Liberation Sans"));
}

// A report with fixed texts in two bands and a sub-report.
struct TexteDokument : Dokument
{
    // Both fax labels have the same component name but sit in different reports. The one with tag
    // 1 is neither listed nor overwritten; the one without the tag is treated like any other text.
    Label *titel, *fax, *faxOhneTag, *unten;
    Memo *memo;
    Band *kopf;
    SubReport *sub;
    TexteDokument()
    {
        // The list shows a caption only up to its first colon. "Rechnung: Standard" is listed as
        // Rechnung, "Detail: Positionen" as Detail, and ":Kopf" as an empty text.
        report.setCaption(QStringLiteral("Rechnung: Standard"));
        kopf = report.addBand(Band::Header);
        kopf->setName(QStringLiteral("ppHeaderBand1"));
        kopf->setCaption(QStringLiteral(":Kopf"));
        band->setCaption(QStringLiteral("Detail: Positionen"));
        titel = kopf->add<Label>(QStringLiteral("ppLabelTitel"));
        titel->setUserName(QStringLiteral("Titel"));
        titel->setCaption(QStringLiteral("Rechnung"));
        fax = kopf->add<Label>(QStringLiteral("ppLabelFormatierteFaxnummer"));
        fax->setTag(1);
        fax->setCaption(QStringLiteral("0431 123"));
        // The memo sits inside a region, so listing and writing back both have to look into
        // regions to reach it.
        auto *region = band->add<Region>(QStringLiteral("ppRegion1"));
        memo = region->add<Memo>(QStringLiteral("ppMemoHinweis"));
        memo->setText(QStringLiteral("Zahlbar sofort\nohne Abzug"));
        // A text bound to a field has no fixed content and must not turn up in the list.
        feld(QStringLiteral("P"), QStringLiteral("F"));
        sub = unterbericht(*band);
        sub->childReport()->setName(QStringLiteral("ppChildReport1"));
        bandVon(sub).setName(QStringLiteral("ppDetailBand2"));
        unten = bandVon(sub).add<Label>(QStringLiteral("ppLabelMenge"));
        unten->setCaption(QStringLiteral("Menge"));
        faxOhneTag = bandVon(sub).add<Label>(QStringLiteral("ppLabelFormatierteFaxnummer"));
        faxOhneTag->setCaption(QStringLiteral("Fax"));
    }
};

// The table that carries the fixed texts out of a report and their translations back. It is left
// closed, so a test can still change its columns before opening it.
struct Uebersetzungen
{
    memtable::MemDatabase datenbank;
    memtable::MemTable tabelle{QStringLiteral("UEBERSETZUNGEN"), datenbank};
    Uebersetzungen()
    {
        for (const char *f : {"REPORT_NAME", "REPORT_CAPTION", "BAND_NAME", "BAND_CAPTION", "OBJECT_NAME", "OBJECT_USERNAME"})
            tabelle.addFieldDef(QString::fromLatin1(f), db::FieldType::String, 100);
        tabelle.addFieldDef(QStringLiteral("OBJECT_VALUE"), db::FieldType::Memo);
    }
    // Puts each row into one string with bars between the fields, so whole rows can be compared at
    // once; two bars in a row show an empty field. It moves the table's position to the end.
    QStringList zeilen()
    {
        QStringList l;
        for (tabelle.first(); !tabelle.eof(); tabelle.next()) {
            QStringList z;
            for (const char *f : {"REPORT_NAME", "REPORT_CAPTION", "BAND_NAME", "BAND_CAPTION", "OBJECT_NAME",
                                  "OBJECT_USERNAME", "OBJECT_VALUE"})
                z << tabelle.field(QString::fromLatin1(f)).asString();
            l << z.join(QLatin1Char('|'));
        }
        return l;
    }
};

// Lists the fixed texts of a report and then writes translated ones back from a second table. A
// row belongs to a text if report, band and object name all match.
TEST_F(VorlagenAnpassenTest, FixedTextsAreListedAndWrittenBack)
{
    TexteDokument d;
    Uebersetzungen u;
    TReportvorlage v;
    // A first call empties what an earlier run left.
    u.tabelle.open();
    u.tabelle.append();
    u.tabelle.field(QStringLiteral("OBJECT_NAME")).setString(QStringLiteral("alt"));
    u.tabelle.post();
    EXPECT_EQ(v.ZuUebersetzendeElementeEinlesen(&d.report, &u.tabelle, true), 0);
    // The header's text comes before the detail band's, although the detail band was created
    // first, and the sub-report's texts come last. The line break inside the memo is kept. The fax
    // label with tag 1, the bound text and the region itself have no row.
    const QStringList erwartet = {
        QStringLiteral("ppReportVorgang|Rechnung|ppHeaderBand1||ppLabelTitel|Titel|Rechnung"),
        QStringLiteral("ppReportVorgang|Rechnung|ppDetailBand1|Detail|ppMemoHinweis||Zahlbar sofort\nohne Abzug"),
        QStringLiteral("ppChildReport1||ppDetailBand2||ppLabelMenge||Menge"),
        QStringLiteral("ppChildReport1||ppDetailBand2||ppLabelFormatierteFaxnummer||Fax"),
    };
    EXPECT_EQ(u.zeilen(), erwartet);
    EXPECT_EQ(v.ZuUebersetzendeElementeEinlesen(&d.report, &u.tabelle, false), 0);
    EXPECT_EQ(u.zeilen().size(), 8) << "a later call appends";

    // Back: translated values by report, band and object name; the formatted fax number stays.
    Uebersetzungen w;
    w.tabelle.open();
    // Fills only the three names used for the search and the new value; the captions and the user
    // name are not needed for writing back.
    auto zeile = [&](const QString &report, const QString &band, const QString &objekt, const QString &wert) {
        w.tabelle.append();
        w.tabelle.field(QStringLiteral("REPORT_NAME")).setString(report);
        w.tabelle.field(QStringLiteral("BAND_NAME")).setString(band);
        w.tabelle.field(QStringLiteral("OBJECT_NAME")).setString(objekt);
        w.tabelle.field(QStringLiteral("OBJECT_VALUE")).setString(wert);
        w.tabelle.post();
    };
    zeile(QStringLiteral("ppReportVorgang"), QStringLiteral("ppHeaderBand1"), QStringLiteral("ppLabelTitel"), QStringLiteral("Invoice"));
    // A second row for the same label: the first one counts, so the caption has to be Invoice in
    // the end.
    zeile(QStringLiteral("ppReportVorgang"), QStringLiteral("ppHeaderBand1"), QStringLiteral("ppLabelTitel"), QStringLiteral("zweite"));
    zeile(QStringLiteral("ppReportVorgang"), QStringLiteral("ppHeaderBand1"), QStringLiteral("ppLabelFormatierteFaxnummer"),
          QStringLiteral("überschrieben"));
    zeile(QStringLiteral("ppReportVorgang"), QStringLiteral("ppDetailBand1"), QStringLiteral("ppMemoHinweis"), QStringLiteral("Due at once"));
    // This value must not end up in the region. Its caption, set to Rahmen below, is empty after
    // the call instead.
    zeile(QStringLiteral("ppReportVorgang"), QStringLiteral("ppDetailBand1"), QStringLiteral("ppRegion1"), QStringLiteral("egal"));
    // Another report's band: no match for the sub-report's label.
    zeile(QStringLiteral("ppReportVorgang"), QStringLiteral("ppDetailBand2"), QStringLiteral("ppLabelMenge"), QStringLiteral("Quantity"));
    // A row still being edited is posted first.
    w.tabelle.append();
    w.tabelle.field(QStringLiteral("REPORT_NAME")).setString(QStringLiteral("ppChildReport1"));
    w.tabelle.field(QStringLiteral("BAND_NAME")).setString(QStringLiteral("ppDetailBand2"));
    w.tabelle.field(QStringLiteral("OBJECT_NAME")).setString(QStringLiteral("ppLabelFormatierteFaxnummer"));
    w.tabelle.field(QStringLiteral("OBJECT_VALUE")).setString(QStringLiteral("Fax number"));
    auto *region = qobject_cast<Region *>(d.report.ownComponent(QStringLiteral("ppRegion1")));
    region->setCaption(QStringLiteral("Rahmen"));
    EXPECT_EQ(v.NeueInhalteInFesteTextelementeEintragen(&d.report, &w.tabelle, true), 0);
    EXPECT_EQ(d.titel->caption(), QStringLiteral("Invoice"));
    EXPECT_EQ(d.fax->caption(), QStringLiteral("0431 123"));
    EXPECT_EQ(d.memo->text(), QStringLiteral("Due at once"));
    EXPECT_EQ(region->caption(), QString());
    EXPECT_EQ(d.unten->caption(), QStringLiteral("Menge"));
    EXPECT_EQ(d.faxOhneTag->caption(), QStringLiteral("Fax number"));

    // The two methods answer a missing table with different codes, 255 for writing back and 254
    // for listing.
    EXPECT_EQ(v.NeueInhalteInFesteTextelementeEintragen(&d.report, nullptr, true), 255);
    EXPECT_EQ(v.ZuUebersetzendeElementeEinlesen(&d.report, nullptr, true), 254);
}

// An error while writing back does not reach the caller as an exception. It is shown in a dialog,
// and the call returns 254.
TEST_F(VorlagenAnpassenTest, WriteBackErrorIsShown)
{
    TexteDokument d;
    Uebersetzungen u; // without OBJECT_NAME: the search fails
    // The prepared columns can still be replaced because the table has not been opened. The single
    // empty row gives the search something to work on.
    u.tabelle.clearFieldDefs();
    u.tabelle.addFieldDef(QStringLiteral("REPORT_NAME"), db::FieldType::String, 100);
    u.tabelle.open();
    u.tabelle.append();
    u.tabelle.post();
    TReportvorlage v;
    EXPECT_EQ(v.NeueInhalteInFesteTextelementeEintragen(&d.report, &u.tabelle, true), 254);
    EXPECT_TRUE(dialoge->last().text.startsWith(
        QStringLiteral("Beim Speichern der neuen Inhalte bzw. der Übersetzungen ist ein Fehler aufgetreten!")))
        << dialoge->last().text.toStdString();
}

// Outdated or misspelt names in the report's code and its variables are replaced by the valid
// ones, some of them only for certain document kinds. The result is 1 if something was found, 0 if
// not, and 253 if no report was assigned.
TEST_F(VorlagenAnpassenTest, CalculationRepairs)
{
    // The document kind, the code before and after the repair, and the result expected from the
    // call.
    struct Fall
    {
        TReportArt art;
        QString vorher, nachher;
        int ergebnis;
    };
    const QString liefer = QStringLiteral("x = Vorgangskopfdaten['Lieferdatum'];");
    const QString datum = QStringLiteral("x = Vorgangskopfdaten['Datum des Vorgangs'];");
    const QString bestell = QStringLiteral("o = Vorgangspositionen['Option bei Unterschreitung der Mindestbestellmenge'];");
    const QString verkauf = QStringLiteral("o = Vorgangspositionen['Option bei Unterschreitung der Mindestverkaufsmenge'];");
    const auto L = repaDruckvorlagenLieferscheine, R = repaDruckvorlagenRechnungen, B = repaDruckvorlagenBestellungen;
    // The result reports a match and not a changed text: 'mehwertsteuersatz' in lower case is
    // found and gives 1, although it stays as it is. The delivery date is replaced for delivery
    // notes only; the same code in an invoice gives 0.
    const QList<Fall> faelle = {
        {L, liefer, datum, 1},
        {R, liefer, liefer, 0},
        {R, QStringLiteral("a = 'Mehwertsteuersatz' + 'Mehwertsteuersatz';"), QStringLiteral("a = 'Mehrwertsteuersatz' + 'Mehrwertsteuersatz';"), 1},
        // The match ignores case, the replacement does not.
        {R, QStringLiteral("a = 'mehwertsteuersatz';"), QStringLiteral("a = 'mehwertsteuersatz';"), 1},
        {R, QStringLiteral("u = 'Umsatzsteuer Identnummer';"), QStringLiteral("u = 'Umsatzsteuer-Identifikationsnummer';"), 1},
        {R, QStringLiteral("m = Vorgangspositionen['Produktmenge'];"), QStringLiteral("m = Vorgangspositionen['Menge'];"), 1},
        // The two option repairs run in order and only for their kinds: no swap back.
        {R, bestell, verkauf, 1},
        {B, verkauf, bestell, 1},
        {B, bestell, bestell, 0},
        {repaDruckvorlagenMahnungen, QStringLiteral("z = Vorgangskopfdaten['Zahlungsziel'];"),
         QStringLiteral("z = Zahlungsbedingung['Zahlungsziel'];"), 1},
    };
    for (const Fall &f : faelle) {
        Dokument d;
        // Puts other lines around the code under test. They have to come back unchanged, including
        // the line end of carriage return and line feed.
        d.report.setCode(QStringLiteral("// Kopf\n") + f.vorher + QStringLiteral("\r\nvar y = 1;"));
        TReportvorlage v(f.art);
        // The report has to be assigned first; the repair takes it from the object and not as an
        // argument.
        v.ReportZuweisen(&d.report);
        EXPECT_EQ(v.RAPCodePruefenAnpassen(true), f.ergebnis) << f.vorher.toStdString();
        EXPECT_EQ(d.report.code(), QStringLiteral("// Kopf\n") + f.nachher + QStringLiteral("\r\nvar y = 1;"));
    }
    // Variables of the report and of a sub-report one level down are repaired too.
    Dokument d;
    auto *oben = d.band->add<Variable>(QStringLiteral("Lieferdatum"));
    oben->setCalculation(liefer);
    SubReport *s = Dokument::unterbericht(*d.band);
    auto *unten = Dokument::bandVon(s).add<Variable>(QStringLiteral("Unten"));
    unten->setCalculation(liefer);
    SubReport *tief = Dokument::unterbericht(Dokument::bandVon(s));
    auto *ganzUnten = Dokument::bandVon(tief).add<Variable>(QStringLiteral("GanzUnten"));
    ganzUnten->setCalculation(liefer);
    TReportvorlage v(L);
    v.ReportZuweisen(&d.report);
    // Two variables are repaired and the result is still 1, so it is a yes or no and not a count.
    // With false there is no syntax check and no dialog, as the number of requests shows.
    EXPECT_EQ(v.RAPCodePruefenAnpassen(false), 1);
    EXPECT_EQ(oben->calculation(), datum);
    EXPECT_EQ(unten->calculation(), datum);
    EXPECT_EQ(ganzUnten->calculation(), liefer) << "one level of sub-reports";
    EXPECT_EQ(dialoge->requests().size(), 0);

    TReportvorlage ohne(L);
    EXPECT_EQ(ohne.RAPCodePruefenAnpassen(true), 253);
}

// With the check switched on, calculations that cannot be parsed are reported by the name of their
// variable, and the sound one called Gut is not mentioned.
TEST_F(VorlagenAnpassenTest, CalculationsWithSyntaxErrorsAreReported)
{
    Dokument d;
    d.band->add<Variable>(QStringLiteral("Summe"))->setCalculation(QStringLiteral("Value = (1 + ;"));
    d.band->add<Variable>(QStringLiteral("Gut"))->setCalculation(QStringLiteral("Value = 1;"));
    SubReport *s = Dokument::unterbericht(*d.band);
    // This calculation has a misspelt name as well as a syntax error. The name is repaired all the
    // same, which is why the second call finds nothing more to do.
    Dokument::bandVon(s).add<Variable>(QStringLiteral("Netto"))->setCalculation(QStringLiteral("Value = Mehwertsteuersatz +;"));
    TReportvorlage v(repaDruckvorlagenRechnungen);
    v.ReportZuweisen(&d.report);
    // The result for faulty calculations, 254, takes precedence over the 1 for a repair, although
    // the name in Netto was repaired in the same call.
    EXPECT_EQ(v.RAPCodePruefenAnpassen(true), 254);
    ASSERT_EQ(dialoge->requests().size(), 2);
    // The main report and its sub-report each bring a dialog, and the names add up: the second one
    // repeats Summe and adds Netto.
    EXPECT_EQ(dialoge->requests()[0].text,
              QStringLiteral("In dieser Vorlage sind folgende fehlerhafte Berechnungen gefunden worden:\r\n\"Summe\""));
    EXPECT_EQ(dialoge->requests()[1].text,
              QStringLiteral("In dieser Vorlage sind folgende fehlerhafte Berechnungen gefunden worden:\r\n\"Summe\", \"Netto\""));
    // Without the check the same template is only repaired.
    dialoge->clear();
    EXPECT_EQ(v.RAPCodePruefenAnpassen(false), 0) << "already repaired";
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

// Kinds 3 and 4 have texts, and the correction flag makes a difference for kind 4 only: with it,
// kind 3 still gives the ordinary pro forma invoice. Spelling and wording follow the language.
TEST(ProformaHinweis, TextsByKindAndLanguageAndThePlace)
{
    struct Fall
    {
        int art;
        bool korrektur;
        TSprache sprache;
        QString text;
    };
    const QList<Fall> faelle = {
        {3, false, spDeutsch, QStringLiteral("- Proformarechnung -")},
        {3, true, spEnglisch, QStringLiteral("- Pro forma invoice -")},
        {4, true, spFranzoesisch, QStringLiteral("- Proforma-Korrekturrechnung -")},
        {4, true, spEnglisch, QStringLiteral("- Pro forma correction invoice -")},
        {4, false, spDeutsch, QStringLiteral("- Proformagutschrift -")},
        {4, false, spEnglisch, QStringLiteral("- Pro forma credit -")},
        {0, false, spDeutsch, QString()},
        {5, true, spEnglisch, QString()},
    };
    Report r;
    r.setPaperWidth(210000);
    r.setMarginLeft(20000);
    // Leaves 210000 - 20000 - 10001 = 179999 between the margins. The note is centred in that
    // width, and its position counts from the left margin, as the margin is not added to it.
    r.setMarginRight(10001);
    for (const Fall &f : faelle) {
        // Kinds 0 and 5 have no text, yet the note is created for them too, with the same font,
        // size and position, so the checks below hold for every case.
        const auto z = TReportvorlage::ProformaHinweisErzeugen(r, f.sprache, f.korrektur, f.art);
        ASSERT_TRUE(z);
        EXPECT_EQ(z->text(), f.text) << f.art;
        EXPECT_EQ(z->font().family(), QStringLiteral("Arial"));
        EXPECT_EQ(z->font().pointSize(), 18);
        EXPECT_EQ(z->fontColor(), QColor(0, 0, 255));
        EXPECT_TRUE(z->isTransparent());
        EXPECT_FALSE(z->isMemo());
        EXPECT_TRUE(z->wordWrap());
        EXPECT_TRUE(z->autoSize());
        EXPECT_EQ(z->height(), 39688);
        EXPECT_EQ(z->width(), 99219);
        EXPECT_EQ(z->top(), 5000);
        // (179999 - 99219) / 2, rounded toward zero.
        EXPECT_EQ(z->left(), 40390);
    }
}

} // namespace
