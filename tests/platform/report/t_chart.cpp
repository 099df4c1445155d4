// Charts laid out as draw commands: bars in proportion, a pie that closes the circle, an empty
// pipeline that draws only the axes, the rows of a detail pipeline per master row, the kinds of
// chart, and a PDF that holds the chart as vectors.

#include "TestFiles.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/ChartComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace report;

namespace {

// Twelve months with their turnover (100, 200, ... 1200), or none.
struct Monate
{
    // Members are built in this order and destroyed in reverse. The table takes the database and
    // the pipeline takes a pointer to the table, so moving a line up would hand over something not
    // yet constructed.
    memtable::MemDatabase db;
    memtable::MemTable tabelle{QStringLiteral("Monate"), db};
    DataPipeline pipeline{QStringLiteral("ppDBPipelineAuswertungsdaten"), QStringLiteral("Auswertungsdaten"), &tabelle};
    Report report;
    // Set once by the constructor to the chart that the summary band creates. The fixture never
    // deletes it, and tests use it to change the chart before the first run.
    DBChart *chart = nullptr;

    // With zeilen = 0 the loop adds nothing and the table stays open without rows, which is the
    // empty pipeline case. The chart is fully configured either way.
    explicit Monate(int zeilen, ChartComponent::ChartType art = ChartComponent::Bar)
    {
        tabelle.addFieldDef(QStringLiteral("MONAT"), db::FieldType::String, 10);
        tabelle.addFieldDef(QStringLiteral("UMSATZ"), db::FieldType::Double);
        tabelle.addFieldDef(QStringLiteral("KOSTEN"), db::FieldType::Double);
        tabelle.open();
        // Counting starts at 1, so no month has a turnover of zero: row 3 is "M3" with 300
        // turnover and 50 costs. The costs stay flat to give a second series that differs from the
        // first.
        for (int i = 1; i <= zeilen; ++i) {
            tabelle.append();
            tabelle.field("MONAT") = QStringLiteral("M%1").arg(i);
            tabelle.field("UMSATZ") = 100.0 * i;
            tabelle.field("KOSTEN") = 50.0;
            tabelle.post();
        }
        report.addPipeline(&pipeline);
        Band *summe = report.addBand(Band::Summary);
        // Lengths are micrometres. The band is 100 mm high and the chart ends at 5 + 90 = 95 mm,
        // so it lies inside the band.
        summe->setHeight(100000);
        chart = summe->add<DBChart>(QStringLiteral("ppDBChart1"));
        chart->setLeft(10000);
        chart->setTop(5000);
        chart->setWidth(180000);
        chart->setHeight(90000);
        // Background and legend are switched off because the tests count Shape commands. Legend
        // swatches are shapes too, so with them a count of bars would no longer be the count of
        // months.
        chart->setTransparent(true);
        chart->setShowLegend(false);
        chart->setChartType(art);
        // The chart finds its pipeline by the user name, "Auswertungsdaten", not by the component
        // name given first in the pipeline's constructor.
        chart->setDataPipeline(pipeline.userName());
        chart->setCategoryField(QStringLiteral("MONAT"));
        chart->setValueFields({QStringLiteral("UMSATZ")});
    }
    // Does a complete new run on every call and returns the chart's commands of all pages as one
    // flat list, leaving out those of other components. Page borders are lost. Tests compare
    // results of separate calls, so repeated runs must lay the chart out alike.
    QList<DrawCommand> befehle()
    {
        ReportRun run(report);
        const QList<ReportPage> pages = run.run();
        QList<DrawCommand> l;
        for (const ReportPage &p : pages)
            for (const DrawCommand &c : p.commands)
                if (c.component == chart->name())
                    l << c;
        return l;
    }
};

// Keeps the drawing order, which the tests rely on when they pick commands by index, such as
// polyline 0 for the value axis and polyline 1 for the category axis.
QList<DrawCommand> nurArt(const QList<DrawCommand> &l, DrawCommand::Kind k)
{
    QList<DrawCommand> r;
    for (const DrawCommand &c : l)
        if (c.kind == k)
            r << c;
    return r;
}

} // namespace

TEST(ReportChart, ADBChartOverTwelveMonthsDrawsTwelveBarsInProportionOnACommonBase)
{
    Monate m(12);
    const QList<DrawCommand> balken = nurArt(m.befehle(), DrawCommand::Shape);
    ASSERT_EQ(balken.size(), 12);
    // QRect::bottom() is top + height - 1, the last unit inside the box. This is why the axis is
    // expected at bottom + 1 further down.
    const int basis = balken.first().box.bottom();
    const double hoechster = balken.last().box.height();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        // Each bar is measured against the last one, the highest. For i = 2 the turnover is 300 of
        // 1200, so the ratio must be 3 / 12 = 0.25; the tolerance leaves room for rounding to
        // whole units.
        EXPECT_NEAR(balken.at(i).box.height() / hoechster, (i + 1) / 12.0, 0.005);
        EXPECT_EQ(balken.at(i).box.bottom(), basis);
        // Strictly greater, so neighbouring bars may neither overlap nor share an edge column. The
        // first bar has no predecessor.
        if (i > 0)
            EXPECT_GT(balken.at(i).box.left(), balken.at(i - 1).box.right());
        // Colour goes by series, not by category: with one series all twelve bars carry palette
        // entry 0.
        EXPECT_EQ(balken.at(i).fill, ChartComponent::paletteColor(0));
    }
    // Right of the value axis, standing on the category axis.
    const QList<DrawCommand> achsen = nurArt(m.befehle(), DrawCommand::Polyline);
    // Stops the test before the indexed access below if an axis is absent.
    ASSERT_EQ(achsen.size(), 2);
    const int wertachse = achsen.at(0).points.first().x(), kategorieachse = achsen.at(1).points.first().y();
    for (const DrawCommand &b : balken) {
        EXPECT_GT(b.box.left(), wertachse);
        EXPECT_EQ(b.box.bottom() + 1, kategorieachse);
        EXPECT_LE(b.box.right(), achsen.at(1).points.last().x());
    }
    // The month names are the categories below the bars.
    QStringList texte;
    for (const DrawCommand &t : nurArt(m.befehle(), DrawCommand::Text))
        texte << t.text;
    EXPECT_TRUE(texte.contains(QStringLiteral("M1")) && texte.contains(QStringLiteral("M12")));
    // The value axis runs from 0 to the highest month.
    EXPECT_TRUE(texte.contains(QStringLiteral("0")) && texte.contains(QStringLiteral("1.200"))) << texte.join(u'|').toStdString();
}

TEST(ReportChart, APieClosesTheCircleAndAnEmptyPipelineDrawsOnlyTheAxes)
{
    Monate torte(5, ChartComponent::Pie);
    const QList<DrawCommand> stuecke = nurArt(torte.befehle(), DrawCommand::Pie);
    ASSERT_EQ(stuecke.size(), 5);
    int summe = 0;
    for (const DrawCommand &s : stuecke)
        summe += s.spanAngle;
    // Qt measures pie angles in sixteenths of a degree, so a full circle is 5760. The sign of a
    // span gives its direction, hence the absolute value. The turnovers 100 to 500 add up to 1500,
    // so the slices take 384, 768, 1152, 1536 and 1920, which is exactly 5760.
    EXPECT_EQ(std::abs(summe), 360 * 16);
    // Slices follow each other: one starts where the one before ends.
    for (int i = 1; i < stuecke.size(); ++i)
        EXPECT_EQ(stuecke.at(i).startAngle, stuecke.at(i - 1).startAngle + stuecke.at(i - 1).spanAngle);
    // The last slice stands for 500 and the first for 100: 1920 / 384 = 5.
    EXPECT_NEAR(double(stuecke.last().spanAngle) / stuecke.first().spanAngle, 5.0, 0.01);

    // No rows means no highest value to scale by, and the layout must still come through and
    // deliver its axes.
    Monate leer(0);
    const QList<DrawCommand> l = leer.befehle();
    EXPECT_TRUE(nurArt(l, DrawCommand::Shape).isEmpty());
    EXPECT_EQ(nurArt(l, DrawCommand::Polyline).size(), 2); // value and category axis
}

TEST(ReportChart, EachKindDrawsItsShapesForEverySeries)
{
    struct Fall
    {
        ChartComponent::ChartType art;
        DrawCommand::Kind form;
        int anzahl; // for 4 months and 2 series
    };
    // Four months with two series give 8 bars, side by side or stacked. A line chart has one
    // polyline per series on top of the two axis polylines, and an area chart one polygon per
    // series.
    for (const Fall &f : {Fall{ChartComponent::Bar, DrawCommand::Shape, 8}, Fall{ChartComponent::StackedBar, DrawCommand::Shape, 8},
                          Fall{ChartComponent::LineChart, DrawCommand::Polyline, 2 + 2}, Fall{ChartComponent::Area, DrawCommand::Polygon, 2}}) {
        SCOPED_TRACE(int(f.art));
        Monate m(4, f.art);
        // Replaces the single series the fixture has set; the run reads the fields later, in
        // befehle().
        m.chart->setValueFields({QStringLiteral("UMSATZ"), QStringLiteral("KOSTEN")});
        // One colour for two series: the first takes it, and the second falls back to the palette
        // entry of its own position, 1, not to entry 0.
        m.chart->setSeriesColors({QStringLiteral("#112233")});
        const QList<DrawCommand> l = m.befehle();
        const QList<DrawCommand> formen = nurArt(l, f.form);
        EXPECT_EQ(formen.size(), f.anzahl);
        // Segments come month by month, so shape 0 is the turnover of the first month and shape 1
        // its costs.
        if (f.art == ChartComponent::StackedBar) {
            // The costs stand on the turnover of the same month.
            EXPECT_EQ(formen.at(1).box.left(), formen.at(0).box.left());
            EXPECT_EQ(formen.at(1).box.bottom() + 1, formen.at(0).box.top());
            // The first segment stands on the category axis.
            EXPECT_EQ(formen.at(0).box.bottom() + 1, nurArt(l, DrawCommand::Polyline).at(1).points.first().y());
            EXPECT_EQ(formen.at(0).fill, QColor(QStringLiteral("#112233")));
            EXPECT_EQ(formen.at(1).fill, ChartComponent::paletteColor(1));
        }
        // The axes are drawn before the series, so the last polyline is a data line, with one
        // point per month.
        if (f.art == ChartComponent::LineChart)
            EXPECT_EQ(formen.last().points.size(), 4);
    }

    // The typed chart: its series as written, the legend naming them.
    Report r;
    // This chart needs neither a pipeline nor a run: data() parses the typed texts and
    // drawCommands() lays them out directly.
    auto *c = r.addBand(Band::Summary)->add<Chart>(QStringLiteral("ppChart1"));
    c->setCategories({QStringLiteral("Nord"), QStringLiteral("Süd")});
    // Each text holds name, colour and then the values, separated by semicolons. The comma is the
    // decimal sign, so "1,5" becomes 1.5. An empty colour field yields an invalid QColor, and the
    // values still start in the third place.
    c->setSeries({QStringLiteral("2025;#ff0000;1,5;3"), QStringLiteral("2026;;2;4")});
    c->setTitle(QStringLiteral("Umsatz je Gebiet"));
    const ChartData d = c->data();
    ASSERT_EQ(d.series.size(), 2);
    EXPECT_EQ(d.series.at(0).values, (QList<double>{1.5, 3.0}));
    EXPECT_EQ(d.series.at(0).color, QColor(Qt::red));
    EXPECT_FALSE(d.series.at(1).color.isValid());
    QStringList texte;
    // The legend setting is left at its default here, and the series names are expected among the
    // texts.
    for (const DrawCommand &t : nurArt(c->drawCommands(d, QRect(0, 0, 150000, 80000)), DrawCommand::Text))
        texte << t.text;
    for (const char *t : {"Umsatz je Gebiet", "2025", "2026", "Nord", "Süd"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
}

TEST(ReportChart, ADetailPipelineGivesTheRowsOfTheMastersCurrentRow)
{
    memtable::MemDatabase db;
    memtable::MemTable kopf(QStringLiteral("Kopf"), db), zeilen(QStringLiteral("Zeilen"), db);
    kopf.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    kopf.open();
    zeilen.addFieldDef(QStringLiteral("KOPF"), db::FieldType::Integer);
    zeilen.addFieldDef(QStringLiteral("TEXT"), db::FieldType::String, 10);
    zeilen.addFieldDef(QStringLiteral("WERT"), db::FieldType::Double);
    zeilen.open();
    for (int k = 1; k <= 2; ++k) {
        kopf.append();
        kopf.field("ID") = k;
        kopf.post();
        // Master 1 gets two rows and master 2 gets four. The counts differ so that a chart showing
        // all six rows, or the rows of the wrong master, cannot pass.
        for (int i = 0; i < k * 2; ++i) {
            zeilen.append();
            zeilen.field("KOPF") = k;
            zeilen.field("TEXT") = QStringLiteral("%1-%2").arg(k).arg(i);
            // Starts at 1.0, so every row has a bar with a height.
            zeilen.field("WERT") = 1.0 + i;
            zeilen.post();
        }
    }
    DataPipeline master(QStringLiteral("ppMaster"), QStringLiteral("Kopf"), &kopf);
    DataPipeline detail(QStringLiteral("ppDetail"), QStringLiteral("Zeilen"), &zeilen);
    // The pair names the master's field first and the detail's field second: rows of Zeilen belong
    // to the current Kopf row when KOPF equals its ID.
    detail.setMaster(&master, {{QStringLiteral("ID"), QStringLiteral("KOPF")}});
    Report r;
    r.addPipeline(&master);
    r.addPipeline(&detail);
    // The report itself walks the master, so the detail band and the chart on it are printed once
    // per row of Kopf.
    r.setDataPipeline(QStringLiteral("Kopf"));
    Band *band = r.addBand(Band::Detail);
    band->setHeight(60000);
    auto *c = band->add<DBChart>(QStringLiteral("ppDBChart1"));
    c->setWidth(100000);
    c->setHeight(50000);
    c->setShowLegend(false);
    c->setTransparent(true);
    c->setDataPipeline(QStringLiteral("Zeilen"));
    c->setCategoryField(QStringLiteral("TEXT"));
    c->setValueFields({QStringLiteral("WERT")});
    ReportRun run(r);
    QList<int> balkenJeKopf;
    // Top of the first bar of the current chart. The start value is never compared, because the
    // empty list opens the first chart.
    int y = -1;
    for (const ReportPage &p : run.run())
        for (const DrawCommand &cmd : p.commands)
            if (cmd.kind == DrawCommand::Shape && cmd.component == c->name()) {
                // A new chart lies lower on the page.
                if (balkenJeKopf.isEmpty() || cmd.box.top() > y + 30000) {
                    balkenJeKopf << 0;
                    y = cmd.box.top();
                }
                ++balkenJeKopf.last();
            }
    EXPECT_EQ(balkenJeKopf, (QList<int>{2, 4}));
}

TEST(ReportChart, ThePdfHoldsTheChartAsVectors)
{
    Monate m(12, ChartComponent::Area);
    m.chart->setTitle(QStringLiteral("Umsatz"));
    m.chart->setShowLegend(true);
    ReportRun run(m.report);
    const QList<ReportPage> pages = run.run();
    testsupport::TempFolder ordner;
    const QString pdf = ordner.file(QStringLiteral("Diagramm.pdf"));
    writePdf(pages, pdf, {});
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // A raster picture in a PDF is an object whose dictionary names the subtype Image. The blank
    // between key and value is optional, so both spellings are searched.
    EXPECT_FALSE(bytes.contains("/Subtype /Image"));
    EXPECT_FALSE(bytes.contains("/Subtype/Image"));
    // The same page drawn as an image shows the area's colour.
    const QImage bild = renderImage(pages.first(), 50);
    bool farbe = false;
    for (int yy = 0; yy < bild.height() && !farbe; ++yy)
        for (int xx = 0; xx < bild.width() && !farbe; ++xx)
            farbe = qBlue(bild.pixel(xx, yy)) > 150 && qRed(bild.pixel(xx, yy)) < 160;
    EXPECT_TRUE(farbe);
}

TEST(ReportChart, EveryPartStaysInTheBoxBelowTheTitleAndBesideTheLegend)
{
    // The box does not begin at the origin, so a part laid out without adding the offset falls
    // outside it.
    const QRect box(20000, 30000, 160000, 90000);
    for (const auto art : {ChartComponent::Bar, ChartComponent::StackedBar, ChartComponent::LineChart, ChartComponent::Area,
                           ChartComponent::Pie}) {
        SCOPED_TRACE(int(art));
        Chart c;
        c.setChartType(art);
        c.setTransparent(false);
        c.setTitle(QStringLiteral("Umsatz 2026"));
        c.setCategoryAxisTitle(QStringLiteral("Monat"));
        c.setValueAxisTitle(QStringLiteral("Euro"));
        c.setCategories({QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mär")});
        c.setSeries({QStringLiteral("Umsatz;;300;150;450"), QStringLiteral("Kosten;;100;100;50")});
        const QList<DrawCommand> l = c.drawCommands(c.data(), box);
        ASSERT_FALSE(l.isEmpty());
        EXPECT_EQ(l.first().box, box); // the background
        // Both start at values that mean "not found"; the two assertions after the loop make sure
        // they were replaced.
        int titelUnten = 0, legendeLinks = box.right();
        for (const DrawCommand &t : l) {
            if (t.kind == DrawCommand::Text && t.text == QStringLiteral("Umsatz 2026"))
                titelUnten = t.box.bottom();
            // Legend swatches are told from other shapes only by their 3000 by 3000 size. The
            // leftmost one marks where the legend begins.
            if (t.kind == DrawCommand::Shape && t.box.width() == 3000 && t.box.height() == 3000)
                legendeLinks = std::min(legendeLinks, t.box.left());
        }
        ASSERT_GT(titelUnten, 0);
        ASSERT_LT(legendeLinks, box.right());
        // Starts at 1 because command 0 is the background, which covers the title and the legend
        // by design.
        for (int i = 1; i < l.size(); ++i) {
            const DrawCommand &d = l.at(i);
            // Lines and polygons carry their geometry in points, the other kinds in box.
            const QRect r = d.points.isEmpty() ? d.box : d.points.boundingRect();
            EXPECT_TRUE(box.contains(r)) << i << " " << r.left() << "," << r.top() << " " << r.width() << "x" << r.height();
            const bool legende = d.kind == DrawCommand::Shape && d.box.width() == 3000 && d.box.height() == 3000;
            // Texts only have to stay in the box, since the title and the legend names lie outside
            // the drawing room themselves.
            if (d.kind != DrawCommand::Text && !legende) {
                EXPECT_GT(r.top(), titelUnten) << i;
                EXPECT_LT(r.right(), legendeLinks) << i;
            }
        }
        if (art == ChartComponent::Pie) {
            // Centred in the room left of the legend.
            const QRect kreis = nurArt(l, DrawCommand::Pie).first().box;
            // The margins of 1500 on both sides cancel out, so this is the middle between the box
            // and the legend: with a legend at 150000 it would be (20000 + 150000) / 2 = 85000.
            const int raumMitte = (box.left() + 1500 + legendeLinks - 1500) / 2;
            EXPECT_NEAR(kreis.center().x(), raumMitte, 3000);
        }
    }
    // What the designer shows before data: a series per value field.
    DBChart db;
    db.setValueFields({QStringLiteral("UMSATZ"), QStringLiteral("KOSTEN")});
    EXPECT_EQ(db.sampleData().series.size(), 2);
    EXPECT_EQ(db.sampleData().series.first().name, QStringLiteral("UMSATZ"));
}
