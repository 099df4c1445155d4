// The data a list template is designed with: master-data lists with every column and linked,
// empty sub-lists, evaluations from the registered query, and the missing-template report.

#include "ListenFixture.h"

#include "platform/report/Band.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "reporting/documents/ZahlungsAbfragen.h"
#include "reporting/lists/uFO_ListendruckDM.h"
#include "reporting/uFO_ReportingDM.h"

namespace {

using namespace ferolt::reporting;

// These tests look at the data module as the template designer sees it: which pipelines are on
// offer, how they are linked, and which columns their tables have, even where there are no rows.
class ListendruckDesigner : public ListenTest
{
protected:
    void TearDown() override
    {
        // The registered query is global, and the ones set here capture local variables of the
        // test by reference. It has to go before anything could call it again; the shared
        // reporting module is released ahead of the base fixture as well.
        setAuswertungsAbfrage({});
        ReportingDatenmodulFreigeben();
        ListenTest::TearDown();
    }
    // Returns the visible pipelines in the fixed order of this list, not in the order the module
    // created them. Expected lists must follow the same order to compare equal.
    static QStringList sichtbar(const TFO_ListendruckDM &dm)
    {
        QStringList l;
        for (const char *n : {"Auswertungsdaten", "Daten_der_Druckvorlage", "Gekaufte_Produkte", "Gelieferte_Produkte",
                              "Kontaktkonto_Daten", "Erstellte_Vorgaenge", "Ansprechpartner", "Anschriften", "Bankverbindungen",
                              "Produktbilder", "Verkaufspreise", "Einkaufspreise", "Lieferbedingung", "Zahlungsbedingung"})
            if (dm.Pipeline(QLatin1String(n))->isVisible())
                l << QLatin1String(n);
        return l;
    }
};

// For master data the designer needs columns to place, not records. Each case names the pipelines
// expected to be visible, the links of the sub-lists to the main table, and a column that proves
// the main table was built.
TEST_F(ListendruckDesigner, MasterDataListsOfferEveryColumnAndTheirLinkedEmptySubLists)
{
    // The template row given to Aktivieren. It backs the pipeline Daten_der_Druckvorlage, which is
    // why that one appears in every expected list here.
    auto zeile = abfrage(QStringLiteral("select * from BAS_REPORTING_LISTS where ID = 28"));
    struct Fall
    {
        TAuswertungsDatenArt art;
        QStringList sichtbar;
        QList<QPair<const char *, const char *>> links; // sub-list, detail field
        // Null skips the check of the evaluation table, as for the inventories, where only the
        // template data is expected to be visible.
        const char *spalte;                             // a column of the evaluation table
    };
    const QString vorlage = QStringLiteral("Daten_der_Druckvorlage");
    const QList<Fall> faelle{
        {adaStammdatenKunden,
         {vorlage, QStringLiteral("Gekaufte_Produkte"), QStringLiteral("Kontaktkonto_Daten"), QStringLiteral("Erstellte_Vorgaenge"),
          QStringLiteral("Ansprechpartner"),
          QStringLiteral("Anschriften"), QStringLiteral("Bankverbindungen"), QStringLiteral("Verkaufspreise")},
         {{"Anschriften", "CONTACTID"}, {"Gekaufte_Produkte", "INSTANCE_CONTACTID"}, {"Verkaufspreise", "CONTACTID"},
          {"Kontaktkonto_Daten", "CONTACTID"}},
         "CONTACTKIND_LABEL"},
        {adaStammdatenProdukte,
         {vorlage, QStringLiteral("Gekaufte_Produkte"), QStringLiteral("Gelieferte_Produkte"), QStringLiteral("Produktbilder"),
          QStringLiteral("Verkaufspreise"), QStringLiteral("Einkaufspreise")},
         {{"Gelieferte_Produkte", "POSITION_PRODUCTID"}, {"Gekaufte_Produkte", "POSITION_PRODUCTID"}, {"Produktbilder", "PRODUCTID"},
          {"Einkaufspreise", "PRODUCTID"}},
         "ID"},
        {adaInventuren, {vorlage}, {}, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.art));
        TFO_ListendruckDM dm(QStringLiteral("_Uebersicht"));
        EXPECT_EQ(dm.Aktivieren(trans.get(), 28, f.art, aaKeineAngabe, repaStammdatenlisten, zeile.get(), true), 0);
        // 255 means that no evaluation data was fetched. For these kinds it is the expected answer
        // and no failure: the columns are there all the same.
        EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 255);
        // Auswertungsdaten is missing from all expected lists, although its table is open with
        // columns in the master-data cases. After this call its pipeline is not visible.
        EXPECT_EQ(sichtbar(dm), f.sichtbar);
        memtable::MemTable &auswertung = *dm.Tabelle(QStringLiteral("Auswertungsdaten"));
        // The suffix given to the constructor ends up in the table name, which keeps the tables of
        // several modules apart.
        EXPECT_EQ(auswertung.tableName(), QStringLiteral("Auswertungsdaten_Uebersicht"));
        if (f.spalte) {
            // The placeholder ID gives the columns, no rows.
            ASSERT_TRUE(auswertung.isOpen());
            EXPECT_EQ(auswertung.recordCount(), 0);
            EXPECT_GE(auswertung.fieldIndex(QLatin1String(f.spalte)), 0);
        }
        for (const auto &[name, detail] : f.links) {
            SCOPED_TRACE(name);
            report::DataPipeline *p = dm.Pipeline(QLatin1String(name));
            EXPECT_EQ(p->master(), dm.Pipeline(QStringLiteral("Auswertungsdaten")));
            // The link always starts at ID of the evaluation table; only the detail field differs.
            // For customers, Gekaufte_Produkte is tied by INSTANCE_CONTACTID, for products by
            // POSITION_PRODUCTID.
            EXPECT_EQ(p->masterLinks(), (report::DataPipeline::FieldLinks{{QStringLiteral("ID"), QLatin1String(detail)}}));
            if (p->isVisible()) {
                // The sub-list is empty but knows its fields, so they can be placed in a template.
                EXPECT_EQ(dm.Tabelle(QLatin1String(name))->recordCount(), 0);
                EXPECT_FALSE(p->allFields().isEmpty());
            }
        }
    }
}

// One module is switched through several kinds in turn. The main table must follow each switch
// with the columns of the new query and must not keep those of the kind before.
TEST_F(ListendruckDesigner, EvaluationsComeFromTheRegisteredQueryAndSwitchWithTheKind)
{
    auto zeile = abfrage(QStringLiteral("select * from BAS_REPORTING_LISTS where ID = 28"));
    QList<QPair<int, int>> gefragt;
    // A registered query writes its SQL, opens the cursor itself and returns 0. For a kind it does
    // not serve it returns 255 and leaves the cursor closed. Each request is noted first, so
    // refused ones are on record too.
    setAuswertungsAbfrage([&](TAuswertungsDatenArt art, TAuswertungsArt aa, db::FbCursor &c, TDataSetRecords &) -> std::uint8_t {
        gefragt << qMakePair(int(art), int(aa));
        if (art == adaUmsatz && aa == aaMonatsuebersicht)
            c.sql() << QStringLiteral("select cast(3 as integer) as INVOICE_MONTH_NUMBER, cast('März' as varchar(30)) as "
                                      "INVOICE_MONTH_LONG, cast('Mrz' as varchar(10)) as INVOICE_MONTH_SHORT, "
                                      "cast(120.5 as double precision) as REVENUE from RDB$DATABASE");
        else if (art == adaOffenePostenListe && aa == aaRechnungen)
            c.sql() << QStringLiteral("select INVOICENO, ID from MOV_INVOICES order by ID");
        else
            return 255;
        c.open();
        return 0;
    });
    TFO_ListendruckDM dm(QStringLiteral("_Verwaltung"));
    dm.Aktivieren(trans.get(), 28, adaUmsatz, aaMonatsuebersicht, repaListenFuerUmsatzauswertungen, zeile.get(), false);
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 0);
    // This reference is used again after the switch to open items: the table is rebuilt in place
    // and not replaced by another object.
    memtable::MemTable &t = *dm.Tabelle(QStringLiteral("Auswertungsdaten"));
    EXPECT_EQ(t.recordCount(), 12); // the one month and the eleven completed
    // The first two columns come from the query, the last two are system fields added to the
    // evaluation.
    for (const char *s : {"INVOICE_MONTH_NUMBER", "REVENUE", "FILTER_TEXT", "MANDATOR_NAME"})
        EXPECT_GE(t.fieldIndex(QLatin1String(s)), 0) << s;

    // Open invoices: rebuilt with that query's columns.
    EXPECT_EQ(dm.Aktualisieren(adaOffenePostenListe, aaRechnungen, repaListenFuerFinanzen), 0);
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 0);
    EXPECT_GE(t.fieldIndex(QStringLiteral("INVOICENO")), 0);
    // REVENUE belonged to the monthly evaluation; finding it here would mean that the old
    // structure had survived the switch.
    EXPECT_LT(t.fieldIndex(QStringLiteral("REVENUE")), 0);
    // No rows are completed for open invoices, so the count equals that of the invoice table.
    EXPECT_EQ(t.recordCount(), wert(QStringLiteral("select count(*) from MOV_INVOICES")).toInt());

    // A kind the query does not serve, and no query at all: nothing, 255.
    dm.Aktualisieren(adaAuftragseingang, aaVorschau, repaListenFuerAuftragseingangauswertungen);
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 255);
    EXPECT_FALSE(dm.Pipeline(QStringLiteral("Auswertungsdaten"))->isVisible());
    setAuswertungsAbfrage({});
    // The same kinds that gave twelve rows above now give nothing, which shows that the result
    // depended on the registered query alone.
    dm.Aktualisieren(adaUmsatz, aaMonatsuebersicht, repaListenFuerUmsatzauswertungen);
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 255);
    // The forecast of order inflow is no evaluation of its own: the query was never asked for it.
    EXPECT_FALSE(gefragt.contains(qMakePair(int(adaAuftragseingang), int(aaVorschau))));
}

// Null is passed for the template row. Its pipeline then has neither a data set nor visibility,
// while the module still builds its tables and the two reports.
TEST_F(ListendruckDesigner, WithoutTemplateRowNothingIsCompleteAndTheMissingReportIsLaidOut)
{
    TFO_ListendruckDM dm;
    dm.Aktivieren(trans.get(), 28, adaStammdatenKunden, aaKeineAngabe, repaStammdatenlisten, nullptr, false);
    EXPECT_FALSE(dm.Pipeline(QStringLiteral("Daten_der_Druckvorlage"))->isVisible());
    EXPECT_FALSE(dm.Pipeline(QStringLiteral("Daten_der_Druckvorlage"))->dataSet());
    // Working out the availability again must not bring up a pipeline without a data set. It does
    // make Auswertungsdaten visible, for which an open table is enough, even without rows.
    dm.PipelinesVerfuegbarkeitAktualisieren();
    EXPECT_FALSE(dm.Pipeline(QStringLiteral("Daten_der_Druckvorlage"))->isVisible());
    EXPECT_TRUE(dm.Pipeline(QStringLiteral("Auswertungsdaten"))->isVisible()); // open, with its columns
    // The condition tables keep their names.
    TFO_ListendruckDM zweite(QStringLiteral("_Verwaltung"));
    EXPECT_EQ(zweite.Tabelle(QStringLiteral("Lieferbedingung"))->tableName(), QStringLiteral("LieferbedingungFuerAuswertungen"));
    for (const char *n : {"Auswertungsdaten", "Gekaufte_Produkte", "Gelieferte_Produkte", "Kontaktkonto_Daten", "Erstellte_Vorgaenge",
                          "Ansprechpartner", "Anschriften", "Bankverbindungen", "Produktbilder", "Verkaufspreise", "Einkaufspreise"})
        EXPECT_TRUE(zweite.Tabelle(QLatin1String(n))->tableName().endsWith(QStringLiteral("_Verwaltung"))) << n;
    EXPECT_EQ(zweite.Tabelle(QStringLiteral("Zahlungsbedingung"))->tableName(), QStringLiteral("ZahlungsbedingungFuerAuswertungen"));
    // The table name is not simply the pipeline name with a suffix: the pipeline Anschriften reads
    // from AnschriftsDatenFuerAuswertungen_Verwaltung.
    EXPECT_EQ(zweite.Tabelle(QStringLiteral("Anschriften"))->tableName(), QStringLiteral("AnschriftsDatenFuerAuswertungen_Verwaltung"));

    report::Report &liste = dm.ppReportListendruck();
    EXPECT_EQ(liste.paperWidth(), 210000);
    EXPECT_EQ(liste.marginLeft(), 6350);
    report::Report &r = dm.ppReportFehlendeListendruckvorlage();
    report::Band *kopf = r.band(report::Band::Header);
    // The next line goes through the pointer, so a missing header has to end the test here.
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->height(), 188119);
    report::Memo &m = dm.ppMemoHinweisFehlendeDaten();
    // Putting the four values into a QRect compares position and size in one step and shows them
    // together on a mismatch.
    EXPECT_EQ(QRect(m.left(), m.top(), m.width(), m.height()), QRect(20638, 55033, 156104, 74348));
    EXPECT_EQ(m.text(), QStringLiteral("(keine Daten vorhanden)"));
    QString hinweis;
    TFO_ListendruckDM::BildeHinweistextBeiFehlendenListendruckvorlagen(hinweis);
    EXPECT_EQ(hinweis, QStringLiteral("Für diese Auswertung konnten keine Druckvorlagen gefunden werden!"));
}

// Two sources are told apart here: the period overview of payments reads the account movements
// from the payment queries, and open items go to the evaluation query. Each source counts or notes
// its calls, so a request to the wrong one is noticed.
TEST_F(ListendruckDesigner, AccountMovementsComeFromThePaymentsPartForThePeriodOverviewOnly)
{
    struct Bewegungen : ZahlungsAbfragen
    {
        std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *, std::int32_t, TPreis &) override { return 254; }
        std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *, std::int32_t, std::int32_t,
                                                                       TPreis &) override
        {
            return 254;
        }
        // Keeps to the same contract as an evaluation query: fill in the SQL, open the cursor,
        // return 0. INVOICENO is selected so that the column can be recognised in the evaluation
        // table afterwards.
        std::uint8_t KontoBewegungenImZeitraumOeffnen(db::FbCursor &c, const QDateTime &, const QDateTime &) override
        {
            ++gefragt;
            c.sql() << QStringLiteral("select ID, INVOICENO from MOV_INVOICES");
            c.open();
            return 0;
        }
        int gefragt = 0;
    };
    auto bewegungen = std::make_shared<Bewegungen>();
    auto vorher = setZahlungsAbfragen(bewegungen);
    auto zeile = abfrage(QStringLiteral("select * from BAS_REPORTING_LISTS where ID = 28"));
    TFO_ListendruckDM dm;
    dm.Aktivieren(trans.get(), 28, adaZahlungen, aaZeitraumuebersicht, repaListenFuerFinanzen, zeile.get(), false);
    // No evaluation query is registered at this point, so the data can only have come from the
    // payment queries.
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 0);
    EXPECT_GE(dm.Tabelle(QStringLiteral("Auswertungsdaten"))->fieldIndex(QStringLiteral("INVOICENO")), 0);
    // Open items: invoices and credit notes go to the evaluation query, any other kind nowhere.
    QList<int> arten;
    setAuswertungsAbfrage([&](TAuswertungsDatenArt, TAuswertungsArt aa, db::FbCursor &c, TDataSetRecords &) -> std::uint8_t {
        arten << int(aa);
        c.sql() << QStringLiteral("select ID from MOV_CREDITS");
        c.open();
        return 0;
    });
    // The count so far is kept instead of expecting a fixed number. What matters is that the open
    // items below do not raise it, not how often the period overview asked.
    const int bisher = bewegungen->gefragt;
    dm.Aktualisieren(adaOffenePostenListe, aaGutschriften, repaListenFuerFinanzen);
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 0);
    dm.Aktualisieren(adaOffenePostenListe, aaKunden, repaListenFuerFinanzen);
    // Customers are no kind of open items, so the answer is 255 although a query is registered
    // that would serve whatever it is asked for.
    EXPECT_EQ(dm.ListendruckDatenFuerDesignerHolen(), 255);
    EXPECT_EQ(bewegungen->gefragt, bisher);
    EXPECT_TRUE(std::all_of(arten.begin(), arten.end(), [](int a) { return a == aaGutschriften; }));
    // all_of is also true for an empty list. Only this line proves that the credit notes reached
    // the query.
    EXPECT_FALSE(arten.isEmpty());
    // The checks in this test are all EXPECTs, which do not end it early, so the former payment
    // queries are put back even after a failed one.
    setZahlungsAbfragen(vorher);
}

} // namespace
