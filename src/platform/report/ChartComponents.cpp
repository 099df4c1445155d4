/*
 * Turns chart data into a flat list of draw commands. Chart parses its typed series and DBChart
 * reads pipeline rows, both into the same ChartData, which drawCommands then lays out. It works
 * from the outside in: background, title and legend each take their share of the inner rectangle,
 * and the pie or the axes with their plot get what is left. Commands are appended in painting
 * order, so a later one lies over an earlier one.
 */
#include "ChartComponents.h"

#include "DataPipeline.h"
#include "TextMetrics.h"

#include "platform/format/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr int Rand = 1500;      // inner margin of the chart's box
constexpr int Marke = 3000;     // legend's colour square
constexpr int Voll = 360 * 16;  // a full circle in sixteenths of a degree

DrawCommand text(const QRect &box, const QString &t, const QFont &font, const QColor &color, int alignment)
{
    DrawCommand c;
    c.kind = DrawCommand::Text;
    c.box = box;
    c.text = t;
    c.font = font;
    c.color = color;
    c.alignment = alignment;
    return c;
}

DrawCommand flaeche(const QRect &box, const QColor &fill)
{
    DrawCommand c;
    c.kind = DrawCommand::Shape;
    c.box = box;
    c.fill = fill;
    return c;
}

DrawCommand linie(const QPoint &von, const QPoint &bis, const QColor &color)
{
    DrawCommand c;
    c.kind = DrawCommand::Polyline;
    c.points = QPolygon{von, bis};
    c.box = QRect(von, bis).normalized();
    c.color = color;
    c.penWidth = 265;
    return c;
}

// A series shorter than the category list counts as 0 for the missing places, so callers may loop
// over the categories without a check.
double wert(const ChartSeries &s, int i) { return i < s.values.size() ? s.values.at(i) : 0.0; }

} // namespace

QColor ChartComponent::paletteColor(int index)
{
    static const QRgb farben[] = {0x4472c4, 0xed7d31, 0xa5a5a5, 0xffc000, 0x5b9bd5, 0x70ad47, 0x264478, 0x9e480e};
    // The colours repeat after the eighth: index 8 gives the first again. QColor built from a QRgb
    // ignores the alpha byte, so these entries are opaque.
    return QColor(farben[std::size_t(index) % std::size(farben)]);
}

QList<DrawCommand> ChartComponent::drawCommands(const ChartData &data, const QRect &box) const
{
    QList<DrawCommand> out;
    if (!isTransparent())
        out << flaeche(box, color());
    const QFont f = font();
    const int zeile = lineHeight(f);
    QRect innen = box.adjusted(Rand, Rand, -Rand, -Rand);
    if (!m_title.isEmpty()) {
        out << text(QRect(innen.left(), innen.top(), innen.width(), zeile), m_title, f, fontColor(), AlignCenter);
        innen.setTop(innen.top() + zeile + Rand);
    }
    auto farbe = [&](int i) {
        const QColor c = i < data.series.size() ? data.series.at(i).color : QColor();
        return c.isValid() ? c : paletteColor(i);
    };
    // The legend names the series, a pie's legend its categories.
    QStringList eintraege;
    if (m_type == Pie)
        eintraege = data.categories;
    else
        for (const ChartSeries &s : data.series)
            eintraege << s.name;
    if (m_legend && !eintraege.isEmpty()) {
        int breit = 0;
        for (const QString &e : eintraege)
            breit = std::max(breit, textWidth(e, f));
        // The legend takes at most a third of the width. With 60000 inside and a longest name of
        // 10000 it gets 10000 + 3000 + 3000 = 16000; a name of 20000 would need 26000 and is held
        // to 20000.
        const int legende = std::min(innen.width() / 3, breit + Marke + 2 * Rand);
        int y = innen.top();
        for (int i = 0; i < eintraege.size(); ++i, y += zeile) {
            const int x = innen.right() - legende + Rand;
            out << flaeche(QRect(x, y + (zeile - Marke) / 2, Marke, Marke), m_type == Pie ? paletteColor(i) : farbe(i));
            out << text(QRect(x + Marke + Rand / 2, y, legende - Marke - Rand, zeile), eintraege.at(i), f, fontColor(), AlignLeft);
        }
        // Must follow the legend's loop, which measures from the old right edge; from here on the
        // pie or plot keeps clear of the legend.
        innen.setRight(innen.right() - legende);
    }

    if (m_type == Pie) {
        // A pie shows the first series only, and negative values count as 0.
        const ChartSeries leer;
        const ChartSeries &s = data.series.isEmpty() ? leer : data.series.first();
        double summe = 0;
        for (int i = 0; i < data.categories.size(); ++i)
            summe += std::max(0.0, wert(s, i));
        // Without a positive value there is no pie, and the division by the sum below is never
        // reached.
        if (summe <= 0)
            return out;
        const int d = std::min(innen.width(), innen.height());
        const QRect kreis(innen.left() + (innen.width() - d) / 2, innen.top() + (innen.height() - d) / 2, d, d);
        // Each slice ends where the running total puts it, so the slices close the circle exactly.
        double bisher = 0;
        // In QPainter's angle convention this is twelve o'clock, and the negative spans run
        // clockwise. Values 1 and 3 give a slice from 1440 spanning -1440 and one from 0 spanning
        // -4320.
        int start = 90 * 16;
        for (int i = 0; i < data.categories.size(); ++i) {
            const double v = std::max(0.0, wert(s, i));
            if (v <= 0)
                continue;
            const int von = int(std::lround(bisher / summe * Voll));
            bisher += v;
            const int bis = int(std::lround(bisher / summe * Voll));
            DrawCommand c;
            c.kind = DrawCommand::Pie;
            c.box = kreis;
            // Coloured by the category's place, not by the count of slices drawn, so skipped
            // categories don't shift the colours away from the legend.
            c.fill = paletteColor(i);
            c.color = Qt::white;
            c.penWidth = 200;
            c.startAngle = start - von;
            c.spanAngle = -(bis - von);
            out << c;
        }
        return out;
    }

    // Axes: value labels on the left, categories and the category title below.
    const int n = int(data.categories.size());
    const bool gestapelt = m_type == StackedBar;
    // Both ends start at 0, so the zero line lies within the axis: values 5 to 9 give an axis from
    // 0 to 9.
    double lo = 0, hi = 0;
    for (int i = 0; i < n; ++i) {
        double plus = 0, minus = 0;
        for (const ChartSeries &s : data.series) {
            const double v = wert(s, i);
            // Positive and negative values stack apart: 3, -2 and 4 reach up to 7 and down to -2.
            if (gestapelt)
                (v >= 0 ? plus : minus) += v;
            else
                hi = std::max(hi, v), lo = std::min(lo, v);
        }
        if (gestapelt)
            hi = std::max(hi, plus), lo = std::min(lo, minus);
    }
    // With no data or only zeros the range would be empty and y() would divide by zero.
    if (hi <= lo)
        hi = lo + 1;
    const QString format = displayFormat().isEmpty() ? QStringLiteral("#,##0.##") : displayFormat();
    const QString oben = ferolt::format::formatFloat(format, hi), unten = ferolt::format::formatFloat(format, lo);
    if (!m_valueTitle.isEmpty()) {
        out << text(QRect(innen.left(), innen.top(), innen.width(), zeile), m_valueTitle, f, fontColor(), AlignLeft);
        innen.setTop(innen.top() + zeile);
    }
    const int skala = std::max(textWidth(oben, f), textWidth(unten, f)) + Rand;
    // Half a line stays free on top because the upper label is centred on the plot's edge. Below,
    // one line is for the categories and a second for their title, if there is one.
    QRect plot = innen.adjusted(skala, zeile / 2, 0, -(zeile + (m_categoryTitle.isEmpty() ? 0 : zeile)));
    if (plot.width() <= 0 || plot.height() <= 0)
        return out;
    auto y = [&](double v) { return plot.bottom() - int(std::lround((v - lo) / (hi - lo) * plot.height())); };
    const int basis = y(0);
    out << text(QRect(innen.left(), plot.top() - zeile / 2, skala - Rand, zeile), oben, f, fontColor(), AlignRight);
    out << text(QRect(innen.left(), plot.bottom() - zeile / 2, skala - Rand, zeile), unten, f, fontColor(), AlignRight);
    out << linie(QPoint(plot.left(), plot.top()), QPoint(plot.left(), plot.bottom()), fontColor());
    out << linie(QPoint(plot.left(), basis), QPoint(plot.right(), basis), fontColor());
    if (!m_categoryTitle.isEmpty())
        out << text(QRect(plot.left(), plot.bottom() + zeile, plot.width(), zeile), m_categoryTitle, f, fontColor(), AlignCenter);
    if (n == 0)
        return out;
    const int gruppe = plot.width() / n;
    for (int i = 0; i < n; ++i)
        out << text(QRect(plot.left() + i * gruppe, plot.bottom() + Rand / 2, gruppe, zeile), data.categories.at(i), f, fontColor(),
                    AlignCenter);
    // At least 1, because the bar width is divided by it even when there is no series.
    const int m = std::max<int>(1, int(data.series.size()));
    switch (m_type) {
    case Bar:
    case StackedBar: {
        // Bars side by side share eight tenths of the category's width, with a tenth free on each
        // side: for a width of 10000 and two series each bar is 4000 wide, at 1000 and 5000. A
        // stacked bar is 6000 wide, at 2000.
        const int breite = gestapelt ? gruppe * 6 / 10 : gruppe * 8 / 10 / m;
        for (int i = 0; i < n; ++i) {
            const int x0 = plot.left() + i * gruppe + (gestapelt ? (gruppe - breite) / 2 : gruppe / 10);
            double plus = 0, minus = 0;
            for (int k = 0; k < data.series.size(); ++k) {
                const double v = wert(data.series.at(k), i);
                double a = 0, b = v;
                if (gestapelt) {
                    // A reference, so the running total moves on with each series: 3, -2 and 4
                    // become bars from 0 to 3, 0 to -2 and 3 to 7.
                    double &stapel = v >= 0 ? plus : minus;
                    a = stapel;
                    b = stapel += v;
                }
                const int x = gestapelt ? x0 : x0 + k * breite;
                const int y1 = y(std::max(a, b)), y2 = y(std::min(a, b));
                // A bar without height on the page, such as that of a zero value, is left out.
                if (y2 > y1)
                    out << flaeche(QRect(x, y1, breite, y2 - y1), farbe(k));
            }
        }
        break;
    }
    case LineChart:
    case Area:
        for (int k = 0; k < data.series.size(); ++k) {
            QPolygon punkte;
            for (int i = 0; i < n; ++i)
                punkte << QPoint(plot.left() + i * gruppe + gruppe / 2, y(wert(data.series.at(k), i)));
            DrawCommand c;
            c.kind = m_type == Area ? DrawCommand::Polygon : DrawCommand::Polyline;
            c.color = farbe(k);
            c.penWidth = 500;
            if (m_type == Area) {
                // Closes the area along the zero line. last() and first() need a point, which the
                // return for n == 0 above ensures.
                punkte << QPoint(punkte.last().x(), basis) << QPoint(punkte.first().x(), basis);
                QColor fill = farbe(k);
                fill.setAlpha(170);
                c.fill = fill;
            }
            c.points = punkte;
            c.box = punkte.boundingRect();
            out << c;
        }
        break;
    // Pies have returned above; the case only completes the switch.
    case Pie: break;
    }
    return out;
}

ChartData Chart::data() const
{
    ChartData d;
    d.categories = m_categories;
    for (const QString &eintrag : m_series) {
        const QStringList teile = eintrag.split(QLatin1Char(';'));
        ChartSeries s;
        s.name = teile.value(0);
        s.color = QColor(teile.value(1));
        // Text that is no number becomes 0 and keeps its place, so later values stay with their
        // categories: "A;;1,5;;2" gives 1.5, 0 and 2. Its empty colour is invalid and leads to the
        // palette.
        for (int i = 2; i < teile.size(); ++i)
            s.values << QLocale::c().toDouble(teile.at(i).trimmed().replace(QLatin1Char(','), QLatin1Char('.')));
        d.series << s;
    }
    return d;
}

ChartData DBChart::collect(DataPipeline &pipeline) const
{
    ChartData d;
    for (int k = 0; k < m_valueFields.size(); ++k) {
        const auto feld = pipeline.findField(m_valueFields.at(k));
        // An unknown field lends its own name to the series. A missing colour entry gives an
        // invalid colour, hence the palette's.
        d.series << ChartSeries{feld ? feld->alias : m_valueFields.at(k), QColor(m_colors.value(k)), {}};
    }
    db::DataSet *ds = pipeline.dataSet();
    if (!ds || !ds->isOpen())
        return d;
    // Taken before the loop, which moves the dataset's current row.
    const auto marke = ds->bookmark();
    for (bool ok = pipeline.first(); ok && !pipeline.eof(); ok = pipeline.next()) {
        d.categories << pipeline.value(m_categoryField).toString();
        // The loop over the fields above has added a series for each k, in the same order.
        for (int k = 0; k < m_valueFields.size(); ++k)
            d.series[k].values << pipeline.value(m_valueFields.at(k)).toDouble();
    }
    // An empty dataset has no row to go back to.
    if (marke >= 0)
        ds->gotoBookmark(marke);
    return d;
}

ChartData DBChart::sampleData() const
{
    ChartData d{{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, {}};
    const QStringList felder = m_valueFields.isEmpty() ? QStringList{QStringLiteral("Wert")} : m_valueFields;
    // The values vary with the series so that they can be told apart: 3, 5, 4 for the first, 4, 4,
    // 4 for the second.
    for (int k = 0; k < felder.size(); ++k)
        d.series << ChartSeries{felder.at(k), QColor(m_colors.value(k)), {3.0 + k, 5.0 - k, 4.0}};
    return d;
}

} // namespace report
