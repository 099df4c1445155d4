#include "TestPaintDevice.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/PlainTextRun.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QCoreApplication>
#include <QDate>
#include <QHeaderView>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QApplication>
#include <QtMath>
#include <functional>
#include <memory>

#include <algorithm>
#include <gtest/gtest.h>

using namespace grid;

namespace {

// The options the grid's body gives a cell of the size (text left, selection across the row).
QStyleOptionViewItem cellOptions(GridControl &grid, QSize size, bool selected, bool enabled = true)
{
    QStyleOptionViewItem opt;
    opt.initFrom(grid.body()->viewport());
    opt.widget = grid.body();
    opt.rect = QRect(QPoint(0, 0), size);
    opt.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    opt.showDecorationSelected = true;
    opt.state |= QStyle::State_Active;
    if (selected)
        opt.state |= QStyle::State_Selected;
    if (!enabled)
        opt.state &= ~QStyle::State_Enabled;
    return opt;
}

// Whether the grid's delegate paints the cell pixel for pixel as the style's own item painting.
bool paintsAsStyle(QStyledItemDelegate *delegate, const QStyleOptionViewItem &opt, const QModelIndex &index)
{
    QImage ours(opt.rect.size(), QImage::Format_ARGB32_Premultiplied), styles(ours.size(), ours.format());
    ours.fill(Qt::white);
    styles.fill(Qt::white);
    {
        QPainter p(&ours);
        delegate->paint(&p, opt, index);
    }
    {
        QPainter p(&styles);
        delegate->QStyledItemDelegate::paint(&p, opt, index);
    }
    return ours == styles;
}

// The grid draws its cells itself; each must look exactly as the style's own item painting of
// the same options draws it: text, number alignment, selection, eliding and line breaks.
TEST(CellPainting, CellsLookAsTheStyleDrawsThem)
{
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("NAME"), QStringLiteral("PREIS")}, &grid);
    model->appendRow({QStringLiteral("Bäckerei Müller"), 12.5});
    model->appendRow({QStringLiteral("Ein sehr langer Name, der in keine schmale Spalte passt"), 1234567.25});
    model->appendRow({QStringLiteral("Zeile eins\nZeile zwei"), -3});
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    view->addColumn(QStringLiteral("vNAME"), QStringLiteral("NAME"), QStringLiteral("Name"));
    view->addColumn(QStringLiteral("vPREIS"), QStringLiteral("PREIS"), QStringLiteral("Preis"));
    view->setDataModel(model);
    grid.resize(600, 300);
    grid.show();
    auto *delegate = static_cast<QStyledItemDelegate *>(grid.body()->itemDelegate());

    struct Case { int row, column, width; bool selected, enabled; int height = 22; };
    const Case cases[] = {
        {0, 0, 200, false, true}, {0, 1, 120, false, true}, {0, 0, 200, true, true}, {0, 1, 120, true, true},
        {0, 0, 200, false, false}, {1, 0, 90, false, true}, {1, 1, 40, true, true}, {1, 0, 400, false, true},
        {2, 0, 200, false, true}, {2, 1, 80, false, true},
        // Elided: selected, disabled, a number standing right, hardly any room, a cell lower than its line.
        {1, 0, 90, true, true}, {1, 0, 90, false, false}, {0, 0, 60, false, true}, {1, 1, 60, false, true},
        {1, 1, 12, false, true}, {0, 0, 4, false, true}, {1, 0, 90, false, true, 8}, {0, 0, 200, false, true, 8},
    };
    // Each case in every way of eliding.
    for (const Qt::TextElideMode mode : {Qt::ElideRight, Qt::ElideLeft, Qt::ElideMiddle, Qt::ElideNone}) {
        for (const Case &c : cases) {
            QStyleOptionViewItem opt = cellOptions(grid, QSize(c.width, c.height), c.selected, c.enabled);
            opt.textElideMode = mode;
            const QModelIndex index = grid.body()->model()->index(c.row, c.column);
            EXPECT_TRUE(paintsAsStyle(delegate, opt, index)) << "row " << c.row << ", column " << c.column << ", width " << c.width << ", height " << c.height
                                        << (c.selected ? ", selected" : "") << (c.enabled ? "" : ", disabled") << ", elide mode " << int(mode);
        }
    }
}

// Texts the grid draws from their characters' glyphs, without shaping them, look exactly as the
// style's item painting draws them: plain names, umlauts, kerned capitals, numbers standing right,
// in several fonts, selected or not; texts that need the shaper (ligatures, other scripts, right
// to left, too wide to stand whole) take Qt's layout and look as the style draws them too.
TEST(CellPainting, TextsDrawnFromTheirGlyphsLookAsTheStyleDrawsThem)
{
    enum Way { OwnGlyphs, Shaped, Either };
    struct Text { QString text; Way way; };
    const Text texts[] = {
        {QStringLiteral("Kunde 123"), OwnGlyphs},
        {QStringLiteral("Bäckerei Müller"), OwnGlyphs},
        {QStringLiteral("Hauptstraße 12, 10115 Berlin"), OwnGlyphs},
        {QStringLiteral("ÄÖÜ äöü ß ÿ Ø ç"), OwnGlyphs},
        {QStringLiteral("AVATAR Tee Wolf Yacht LTV"), OwnGlyphs},
        {QStringLiteral("Zwei  Leerzeichen"), OwnGlyphs},
        {QStringLiteral("K-S1000042"), OwnGlyphs},
        {QStringLiteral("Schifffahrt fliegt"), Either},
        {QStringLiteral(" führend"), Shaped},
        {QStringLiteral("12,50 €"), Shaped},
        {QStringLiteral("שלום עולם"), Shaped},
        {QStringLiteral("Kunde שלום 12"), Shaped},
        {QStringLiteral("مرحبا بالعالم"), Shaped},
        {QStringLiteral("Cafe\u0301 e\u0308"), Shaped},
        {QStringLiteral("Ein sehr langer Name, der in keine schmale Spalte passt"), OwnGlyphs},
        {QStringLiteral("Weich\u00adtrennung"), Shaped},
        {QStringLiteral("Preis\u00a0netto"), OwnGlyphs},
        {QStringLiteral("Spalte\tzwei"), Shaped},
    };
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("NAME"), QStringLiteral("PREIS")}, &grid);
    const double numbers[] = {12.5, -3, 1234567.25, 0.01};
    for (std::size_t i = 0; i < std::size(texts); ++i)
        model->appendRow({texts[i].text, numbers[i % std::size(numbers)]});
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    view->addColumn(QStringLiteral("vNAME"), QStringLiteral("NAME"), QStringLiteral("Name"));
    view->addColumn(QStringLiteral("vPREIS"), QStringLiteral("PREIS"), QStringLiteral("Preis"));
    view->setDataModel(model);
    grid.resize(600, 300);
    grid.show();
    auto *delegate = static_cast<QStyledItemDelegate *>(grid.body()->itemDelegate());
    QFont bold = grid.body()->viewport()->font(), large = bold, italic = bold, underlined = bold, spaced = bold, noKerning = bold;
    bold.setBold(true);
    large.setPointSize(15);
    italic.setItalic(true);
    // Fonts whose lines or spacing Qt's layout draws: their texts are shaped.
    underlined.setUnderline(true);
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    noKerning.setKerning(false);
    const QFont own[] = {grid.body()->viewport()->font(), bold, large, italic};
    for (const QFont &font : {own[0], own[1], own[2], own[3], underlined, spaced, noKerning}) {
        const bool ownFont = std::find(std::begin(own), std::end(own), font) != std::end(own);
        for (std::size_t row = 0; row < std::size(texts); ++row) {
            PlainTextRun run;
            if (!ownFont)
                EXPECT_FALSE(plainTextRun(font, texts[row].text, run)) << qPrintable(font.toString());
            else if (texts[row].way != Either)
                EXPECT_EQ(plainTextRun(font, texts[row].text, run), texts[row].way == OwnGlyphs) << qPrintable(texts[row].text);
            for (const int column : {0, 1})
                for (const int width : {60, 160, 420})
                    for (const bool selected : {false, true}) {
                        QStyleOptionViewItem opt = cellOptions(grid, QSize(width, 30), selected);
                        opt.font = font;
                        opt.textElideMode = Qt::ElideRight;
                        const QModelIndex index = grid.body()->model()->index(int(row), column);
                        EXPECT_TRUE(paintsAsStyle(delegate, opt, index)) << qPrintable(index.data().toString()) << ", font " << qPrintable(font.toString())
                                                    << ", width " << width << (selected ? ", selected" : "");
                    }
        }
    }
}

// Empty cells and ticks of a yes/no column, drawn by the grid without the style's item painting,
// look as that draws them: ticked, not ticked and empty, selected or not, enabled or not, in
// cells of several sizes, twice each (the second from the tick kept once drawn).
TEST(CellPainting, EmptyCellsAndTicksLookAsTheStyleDrawsThem)
{
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("NAME"), QStringLiteral("AKTIV")}, &grid);
    model->appendRow({QVariant(), -1});
    model->appendRow({QString(), 0});
    model->appendRow({QStringLiteral("x"), QVariant()});
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    view->addColumn(QStringLiteral("vNAME"), QStringLiteral("NAME"), QStringLiteral("Name"));
    view->addColumn(QStringLiteral("vAKTIV"), QStringLiteral("AKTIV"), QStringLiteral("Aktiv"))->setEditorKind(EditorKind::CheckBox);
    view->setDataModel(model);
    grid.resize(600, 300);
    grid.show();
    auto *delegate = static_cast<QStyledItemDelegate *>(grid.body()->itemDelegate());
    struct Case { int row, column, width, height; };
    const Case cases[] = {{0, 0, 120, 22}, {1, 0, 60, 20}, {0, 1, 60, 22}, {1, 1, 60, 22}, {2, 1, 60, 22},
                          {0, 1, 30, 18}, {1, 1, 14, 12}, {0, 1, 200, 40}};
    for (int round = 0; round < 2; ++round)
        for (const Case &c : cases)
            for (const bool selected : {false, true})
                for (const bool enabled : {true, false}) {
                    const QStyleOptionViewItem opt = cellOptions(grid, QSize(c.width, c.height), selected, enabled);
                    const QModelIndex index = grid.body()->model()->index(c.row, c.column);
                    EXPECT_TRUE(paintsAsStyle(delegate, opt, index)) << "round " << round << ", row " << c.row << ", column " << c.column << ", " << c.width
                                                << "x" << c.height << (selected ? ", selected" : "") << (enabled ? "" : ", disabled");
                }
}

} // namespace

namespace {

// Records the texts a widget draws, with where each starts and how wide it runs.
class TextRecorder : public QPaintDevice
{
public:
    struct Drawn
    {
        QString text;
        qreal left, width;
    };
    QVector<Drawn> drawn;

    QPaintEngine *paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric m) const override { return testDeviceMetric(m, 2000, 200, 96); }

private:
    struct Engine : QPaintEngine
    {
        TextRecorder *owner;
        explicit Engine(TextRecorder *o) : QPaintEngine(AllFeatures), owner(o) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPath(const QPainterPath &) override {}
        void drawTextItem(const QPointF &p, const QTextItem &ti) override
        {
            owner->drawn.push_back({ti.text(), p.x(), ti.width()});
        }
        Type type() const override { return User; }
    };
    mutable Engine m_engine{this};
};

} // namespace

TEST(GridFooterPainting, ASumWiderThanItsColumnIsElidedAndANarrowOneShownWhole)
{
    UnboundTableModel model{{"ID", "NAME", "AMOUNT"}};
    model.setValueTypes({"Integer", "String", "Float"});
    model.setRows({{1, "Weber", 107.10}, {2, "Alpenblick", 142800.0}, {3, "Müller", 1862.23}});
    GridControl grid;
    GridView *v = grid.addView(ViewKind::Table, "tv");
    v->setDataModel(&model);
    v->addColumn("colNAME", "NAME", "Name");
    GridColumn *amount = v->addColumn("colAMOUNT", "AMOUNT", "Betrag");
    v->setFooter(true);
    v->footerSummaries.push_back({amount, SummaryKind::Sum, {}});
    grid.resize(600, 300);
    grid.show();
    QCoreApplication::processEvents();
    auto *footer = grid.findChild<GridFooter *>();
    ASSERT_TRUE(footer && footer->isVisible());
    const QString whole = v->footerTextForColumn(amount);
    ASSERT_TRUE(whole.startsWith("144")) << qPrintable(whole);

    const QFontMetrics fm(footer->font());
    for (const int width : {fm.horizontalAdvance(whole) + 20, fm.horizontalAdvance(whole) / 2}) {
        amount->setWidth(width);
        QCoreApplication::processEvents();
        const int left = grid.body()->geometry().left() + grid.body()->viewport()->geometry().left() - footer->x() + grid.columnX(amount);
        const int right = left + grid.body()->header()->sectionSize(amount->sourceColumn());
        TextRecorder shown;
        footer->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        ASSERT_EQ(shown.drawn.size(), 1) << "width " << width;
        const auto &d = shown.drawn.front();
        if (width > fm.horizontalAdvance(whole)) {
            EXPECT_EQ(d.text, whole);
        } else {
            // The leading digits stay; the cut is shown, as in the cells.
            EXPECT_TRUE(d.text.endsWith(QChar(0x2026))) << qPrintable(d.text);
            EXPECT_TRUE(whole.startsWith(d.text.chopped(1))) << qPrintable(d.text);
        }
        EXPECT_GE(d.left, left) << "width " << width;
        EXPECT_LE(d.left + d.width, right) << "width " << width;
    }
}

// A labelled sum wider than its column reaches left over the columns without a sum, so its
// label and value are read whole; it stops at a column with a sum of its own.
TEST(GridFooterPainting, ALabelledSumReachesOverTheColumnsWithoutASum)
{
    UnboundTableModel model{{"ID", "NAME", "COUNT", "AMOUNT"}};
    model.setValueTypes({"Integer", "String", "Integer", "Float"});
    model.setRows({{1, "Weber", 1, 107.10}, {2, "Alpenblick", 2, -400.0}});
    GridControl grid;
    GridView *v = grid.addView(ViewKind::Table, "tv");
    v->setDataModel(&model);
    GridColumn *name = v->addColumn("colNAME", "NAME", "Name");
    GridColumn *count = v->addColumn("colCOUNT", "COUNT", "Anzahl");
    GridColumn *amount = v->addColumn("colAMOUNT", "AMOUNT", "Betrag");
    v->setFooter(true);
    v->footerSummaries.push_back({amount, SummaryKind::Sum, QStringLiteral("Summe aller Kontenstände: %s")});
    grid.resize(700, 300);
    grid.show();
    QCoreApplication::processEvents();
    auto *footer = grid.findChild<GridFooter *>();
    ASSERT_TRUE(footer && footer->isVisible());
    const QString whole = v->footerTextForColumn(amount);
    ASSERT_TRUE(whole.startsWith(QStringLiteral("Summe aller Kontenstände: "))) << qPrintable(whole);
    const QFontMetrics fm(footer->font());
    name->setWidth(fm.horizontalAdvance(whole));
    count->setWidth(40);
    amount->setWidth(fm.horizontalAdvance(whole) / 2);
    QCoreApplication::processEvents();
    const auto gezeigt = [&] {
        TextRecorder shown;
        footer->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
        return shown.drawn;
    };
    auto drawn = gezeigt();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.front().text, whole) << "read whole over the columns without a sum";
    // A sum of its own in the column beside it: the label is cut at that column, the cut shown.
    v->footerSummaries.push_back({count, SummaryKind::Sum, {}});
    footer->update();
    drawn = gezeigt();
    ASSERT_EQ(drawn.size(), 2u);
    const auto betrag = std::find_if(drawn.begin(), drawn.end(), [](const auto &d) { return d.text.startsWith(QStringLiteral("Summe")); });
    ASSERT_NE(betrag, drawn.end());
    EXPECT_TRUE(betrag->text.endsWith(QChar(0x2026))) << qPrintable(betrag->text);
}

// A sum whose column the list's right edge cuts is read whole at that edge, over the columns
// without a sum; before, only its first characters stood in the cut column ("1.").
TEST(GridFooterPainting, ASumWhoseColumnTheRightEdgeCutsIsReadWholeThere)
{
    UnboundTableModel model{{"ID", "NAME", "AMOUNT"}};
    model.setValueTypes({"Integer", "String", "Float"});
    model.setRows({{1, "Weber", 107.10}, {2, "Alpenblick", 1499.80}});
    GridControl grid;
    GridView *v = grid.addView(ViewKind::Table, "tv");
    v->setDataModel(&model);
    v->addColumn("colNAME", "NAME", "Name");
    GridColumn *amount = v->addColumn("colAMOUNT", "AMOUNT", "Bruttobetrag");
    v->setFooter(true);
    v->footerSummaries.push_back({amount, SummaryKind::Sum, {}});
    grid.resize(600, 300);
    grid.show();
    QCoreApplication::processEvents();
    auto *footer = grid.findChild<GridFooter *>();
    ASSERT_TRUE(footer && footer->isVisible());
    const QString whole = v->footerTextForColumn(amount);
    ASSERT_TRUE(whole.startsWith(QStringLiteral("1"))) << qPrintable(whole);
    const QFontMetrics fm(footer->font());
    const int sicht = grid.body()->viewport()->width();
    v->columns().front()->setWidth(sicht - fm.horizontalAdvance(whole) / 3);
    amount->setWidth(fm.horizontalAdvance(whole) * 2);
    QCoreApplication::processEvents();
    const int rechts = grid.body()->geometry().left() + grid.body()->viewport()->geometry().left() - footer->x() + sicht;
    TextRecorder shown;
    footer->render(&shown, QPoint(), QRegion(), QWidget::DrawChildren);
    ASSERT_EQ(shown.drawn.size(), 1u);
    EXPECT_EQ(shown.drawn.front().text, whole);
    EXPECT_LE(shown.drawn.front().left + shown.drawn.front().width, rechts) << "inside the list";
}

namespace {

// A one-line row holds capitals with umlauts whole: its height leaves the font's line spacing
// and the ink of "ÖÜÄ" room inside the cell, and the dots of a drawn "Ö" stay inside the row.
TEST(CellPainting, OneLineRowsAreTallEnoughForCapitalsWithUmlauts)
{
    for (const int punkte : {8, 9, 10, 12}) {
        GridControl grid;
        QFont schrift = grid.font();
        schrift.setPointSize(punkte);
        grid.setFont(schrift);
        auto *model = new UnboundTableModel({QStringLiteral("NAME")}, &grid);
        model->appendRow({QStringLiteral("Ölschläger")});
        model->appendRow({QStringLiteral("Österreich")});
        // Each name with its capital's dots and without: the dots read above the plain capital.
        const QStringList paare{QStringLiteral("Ömür"), QStringLiteral("Omür"), QStringLiteral("Übelhör"), QStringLiteral("Ubelhör")};
        for (const QString &name : paare)
            model->appendRow({name});
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        view->addColumn(QStringLiteral("vNAME"), QStringLiteral("NAME"), QStringLiteral("Name"))->setWidth(200);
        view->setDataModel(model);
        grid.resize(400, 200);
        grid.show();
        const QFontMetrics fm(grid.body()->font());
        const int hoehe = grid.rowHeight();
        const QRect tinte = fm.tightBoundingRect(QStringLiteral("ÖÜÄ"));
        EXPECT_GE(hoehe, fm.lineSpacing()) << punkte << " pt";
        EXPECT_GE(hoehe, tinte.height() + 2) << punkte << " pt: ink " << tinte.height();

        // The ink of the first row's text, drawn as the grid draws it, starts below the row's top:
        // nothing of the dots of "Ö" is cut at the cell's edge.
        const QRect zelle = grid.body()->visualRect(grid.body()->model()->index(0, 0));
        QImage bild(grid.body()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        bild.fill(Qt::white);
        grid.body()->viewport()->render(&bild);
        int oben = -1;
        for (int y = zelle.top(); y <= zelle.bottom() && oben < 0; ++y)
            for (int x = zelle.left(); x < zelle.left() + 30 && x < bild.width(); ++x)
                if (qGray(bild.pixel(x, y)) < 240) {
                    oben = y;
                    break;
                }
        ASSERT_GE(oben, 0) << punkte << " pt";
        EXPECT_GT(oben, zelle.top()) << punkte << " pt: the dots of Ö are cut at the row's top";

        // The first ink of a row's capital, counted from the row's top; -1 for none.
        const auto ersteTinte = [&](int zeile) {
            const QRect r = grid.body()->visualRect(grid.body()->model()->index(zeile, 0));
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x < r.left() + 14 && x < bild.width(); ++x)
                    if (qGray(bild.pixel(x, y)) < 200)
                        return y - r.top();
            return -1;
        };
        for (int i = 0; i < paare.size(); i += 2) {
            const int mitPunkten = ersteTinte(2 + i), ohne = ersteTinte(3 + i);
            ASSERT_GE(ohne, 0) << punkte << " pt " << paare[i + 1].toStdString();
            EXPECT_GT(mitPunkten, 0) << punkte << " pt " << paare[i].toStdString();
            EXPECT_LT(mitPunkten, ohne - 1) << punkte << " pt: the dots of " << paare[i].toStdString() << " are not drawn";
        }
    }
}

} // namespace

// With automatic width the columns share the body, none narrower than its caption: a long
// caption beside short ones stays whole in a narrow grid (the body scrolls), and in a wide one
// the columns fill the body in the shares of their widths; a column that cannot be sized keeps its width.
TEST(HeaderSizing, AutomaticWidthKeepsEveryCaptionWhole)
{
    const QStringList captions = {QStringLiteral("Nr."), QStringLiteral("Zahlungsdatum"), QStringLiteral("Bruttobetrag"),
                                  QStringLiteral("Empfänger/Auftraggeber"), QStringLiteral("PLZ"), QStringLiteral("AF")};
    struct Case { int gridWidth; bool sorted; };
    for (const Case &f : {Case{320, false}, Case{320, true}, Case{700, true}, Case{1600, false}}) {
        SCOPED_TRACE(f.gridWidth);
        GridControl grid;
        QStringList fields;
        for (int i = 0; i < captions.size(); ++i)
            fields << QStringLiteral("F%1").arg(i);
        auto *model = new UnboundTableModel(fields, &grid);
        model->appendRow({1, QStringLiteral("30.12.2026"), 12.5, QStringLiteral("Weber"), QStringLiteral("10117"), 3});
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        QList<GridColumn *> columns;
        for (int i = 0; i < captions.size(); ++i)
            columns << view->addColumn(QStringLiteral("v") + fields[i], fields[i], captions[i]);
        columns[3]->setWidth(200);
        columns.last()->setWidth(26);
        columns.last()->setHorzSizing(false);
        view->setColumnAutoWidth(true);
        view->setDataModel(model);
        if (f.sorted)
            view->sortBy(columns[1], soAscending, false);
        grid.resize(f.gridWidth, 200);
        grid.show();
        QCoreApplication::processEvents();
        auto *header = static_cast<GridHeaderView *>(grid.body()->header());
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        int sum = 0;
        for (GridColumn *c : columns) {
            const int s = c->sourceColumn();
            const int width = header->sectionSize(s);
            sum += width;
            if (!c->horzSizing()) {
                EXPECT_EQ(width, 26);
                continue;
            }
            EXPECT_GE(width, header->fontMetrics().horizontalAdvance(c->caption()) + margins) << c->caption().toStdString();
            EXPECT_EQ(header->shownText(s, width), c->caption()) << width << " " << header->captionWidth(s);
        }
        const int body = grid.body()->viewport()->width();
        if (f.gridWidth >= 1600) {
            EXPECT_EQ(sum, body) << "a wide grid is filled";
            EXPECT_GT(header->sectionSize(columns[3]->sourceColumn()), header->sectionSize(columns[4]->sourceColumn()) + 100);
        } else {
            EXPECT_GE(sum, body);
        }
    }
}

// The width a column's caption needs follows its caption, its own header font and the header's
// font, however often it was asked before.
TEST(HeaderSizing, TheCaptionWidthFollowsCaptionAndFonts)
{
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("A"), QStringLiteral("B")}, &grid);
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    GridColumn *a = view->addColumn(QStringLiteral("vA"), QStringLiteral("A"), QStringLiteral("Nr."));
    GridColumn *b = view->addColumn(QStringLiteral("vB"), QStringLiteral("B"), QStringLiteral("Nr."));
    view->setColumnAutoWidth(true);
    view->setDataModel(model);
    grid.resize(400, 150);
    grid.show();
    QCoreApplication::processEvents();
    auto *header = static_cast<GridHeaderView *>(grid.body()->header());
    const auto expected = [header](const QString &text, const QFont &font) {
        const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        return qCeil(QFontMetricsF(font).horizontalAdvance(text)) + 1 + margins
               + header->fontMetrics().horizontalAdvance(QStringLiteral("\u25B29"));
    };
    QFont gross = header->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    struct Step { const char *what; std::function<void()> change; QString caption; bool ownFont; };
    const Step steps[] = {
        {"first", [] {}, QStringLiteral("Nr."), false},
        {"a longer caption", [a] { a->setCaption(QStringLiteral("Kundennummer")); }, QStringLiteral("Kundennummer"), false},
        {"a header font of its own", [a, gross] { a->setHeaderStyle({gross, Qt::black}); }, QStringLiteral("Kundennummer"), true},
        {"that font gone", [a] { a->setHeaderStyle({}); }, QStringLiteral("Kundennummer"), false},
        {"the header's font larger", [header, gross] { header->setFont(gross); }, QStringLiteral("Kundennummer"), false},
        {"the caption back", [a] { a->setCaption(QStringLiteral("Nr.")); }, QStringLiteral("Nr."), false},
    };
    for (const Step &s : steps) {
        s.change();
        QCoreApplication::processEvents();
        const int width = header->captionWidth(a->sourceColumn());
        EXPECT_EQ(width, expected(s.caption, s.ownFont ? gross : header->font())) << s.what;
        EXPECT_EQ(header->captionWidth(b->sourceColumn()), expected(QStringLiteral("Nr."), header->font())) << s.what;
        EXPECT_GE(header->sectionSize(a->sourceColumn()), width) << s.what;
    }
}

// Without automatic width a column shows its whole caption until a width is set for it; a set
// width (by the program, a stored layout or a drag) stays as it is.
TEST(HeaderSizing, AColumnOfTheDefaultWidthShowsItsWholeCaption)
{
    GridControl grid;
    auto *model = new UnboundTableModel({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, &grid);
    GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
    GridColumn *lang = view->addColumn(QStringLiteral("vA"), QStringLiteral("A"), QStringLiteral("Kurzbezeichnung des Produkts"));
    GridColumn *kurz = view->addColumn(QStringLiteral("vB"), QStringLiteral("B"), QStringLiteral("Pos."));
    GridColumn *gesetzt = view->addColumn(QStringLiteral("vC"), QStringLiteral("C"), QStringLiteral("Eingetragen am"));
    gesetzt->setWidth(40);
    view->setDataModel(model);
    grid.resize(700, 200);
    grid.show();
    QCoreApplication::processEvents();
    auto *header = static_cast<GridHeaderView *>(grid.body()->header());
    const int langBreite = header->sectionSize(lang->sourceColumn());
    EXPECT_EQ(header->shownText(lang->sourceColumn(), langBreite), lang->caption());
    EXPECT_GT(langBreite, 100);
    EXPECT_EQ(header->sectionSize(kurz->sourceColumn()), 100);
    EXPECT_EQ(header->sectionSize(gesetzt->sourceColumn()), 40);
}

// A narrow list (a document list at 1024 × 768) shares out its width, but a date column keeps
// the width its date needs whole, in a date column and in a column of date-times alike.
TEST(HeaderSizing, ADateColumnShowsItsDateWholeInANarrowList)
{
    for (const bool zeitstempel : {false, true}) {
        SCOPED_TRACE(zeitstempel);
        GridControl grid;
        QStringList felder;
        for (int i = 0; i < 12; ++i)
            felder << QStringLiteral("F%1").arg(i);
        auto *model = new UnboundTableModel(felder, &grid);
        QStringList typen(12, QStringLiteral("String"));
        typen[1] = zeitstempel ? QStringLiteral("DateTime") : QStringLiteral("String");
        model->setValueTypes(typen);
        QVector<QVariant> zeile(12, QStringLiteral("Text"));
        zeile[1] = QDate(2027, 1, 1);
        model->appendRow(zeile);
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        GridColumn *datum = nullptr;
        for (int i = 0; i < 12; ++i) {
            GridColumn *c = view->addColumn(QStringLiteral("v%1").arg(i), felder[i], i == 1 ? QStringLiteral("Datum") : QStringLiteral("Spalte %1").arg(i));
            if (i == 1)
                datum = c;
        }
        if (!zeitstempel)
            datum->editor().kind = EditorKind::Date;
        view->setColumnAutoWidth(true);
        view->setDataModel(model);
        grid.resize(700, 150);
        grid.show();
        QCoreApplication::processEvents();
        const QString text = view->displayText(0, datum);
        ASSERT_TRUE(text.startsWith(QStringLiteral("01.01.2027"))) << text.toStdString();
        const int breite = grid.body()->header()->sectionSize(datum->sourceColumn());
        EXPECT_GE(breite, grid.body()->fontMetrics().horizontalAdvance(QStringLiteral("01.01.2027")) + 8) << "the year is cut";
    }
}

// A sorted column at the width its caption needs shows caption and sort mark side by side: the
// caption centred in the whole section ran into the mark. Sorted, it stands left of where it
// stands unsorted, by half the mark's room.
TEST(HeaderSizing, TheCaptionOfASortedColumnStandsBesideItsSortMark)
{
    const auto ersteTinte = [](bool sortiert) {
        GridControl grid;
        auto *model = new UnboundTableModel({QStringLiteral("A"), QStringLiteral("B")}, &grid);
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        GridColumn *nr = view->addColumn(QStringLiteral("vA"), QStringLiteral("A"), QStringLiteral("Mahnungs-Nr."));
        nr->setHeaderAlignment(Qt::AlignCenter);
        view->addColumn(QStringLiteral("vB"), QStringLiteral("B"), QStringLiteral("Mahnstufe"));
        view->setColumnAutoWidth(true);
        view->setDataModel(model);
        if (sortiert)
            view->sortBy(nr, soAscending, false);
        grid.resize(200, 150);
        grid.show();
        QCoreApplication::processEvents();
        QHeaderView *header = grid.body()->header();
        const QImage image = header->grab().toImage();
        const int left = header->sectionViewportPosition(nr->sourceColumn());
        const QRgb background = image.pixel(left + 2, 2);
        for (int x = left + 2; x < left + header->sectionSize(nr->sourceColumn()); ++x)
            for (int y = 3; y < image.height() - 3; ++y)
                if (qGray(image.pixel(x, y)) < qGray(background) - 60)
                    return x - left;
        return -1;
    };
    const int unsortiert = ersteTinte(false);
    const int sortiert = ersteTinte(true);
    ASSERT_GT(unsortiert, 0);
    EXPECT_LT(sortiert, unsortiert - 3) << "the caption stays where the sort mark needs its room";
}

// A caption stands where its column's header alignment puts it: left by default, amounts at the
// right edge above their figures, state columns centred.
TEST(HeaderSizing, TheCaptionStandsWhereItsColumnsHeaderAlignmentPutsIt)
{
    const auto tinte = [](Qt::Alignment ausrichtung, bool setzen) {
        GridControl grid;
        auto *model = new UnboundTableModel({QStringLiteral("A"), QStringLiteral("B")}, &grid);
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        GridColumn *betrag = view->addColumn(QStringLiteral("vA"), QStringLiteral("A"), QStringLiteral("Netto"));
        view->addColumn(QStringLiteral("vB"), QStringLiteral("B"), QStringLiteral("Name"));
        betrag->setWidth(160);
        if (setzen)
            betrag->setHeaderAlignment(ausrichtung);
        view->setDataModel(model);
        grid.resize(400, 150);
        grid.show();
        QCoreApplication::processEvents();
        QHeaderView *header = grid.body()->header();
        const QImage image = header->grab().toImage();
        const int left = header->sectionViewportPosition(betrag->sourceColumn());
        const int width = header->sectionSize(betrag->sourceColumn());
        const QRgb background = image.pixel(left + 2, 2);
        int first = -1, last = -1;
        for (int x = left + 2; x < left + width - 2; ++x)
            for (int y = 3; y < image.height() - 3; ++y)
                if (qGray(image.pixel(x, y)) < qGray(background) - 60) {
                    if (first < 0)
                        first = x - left;
                    last = x - left;
                }
        return std::make_tuple(first, last, width);
    };
    {
        const auto [first, last, width] = tinte({}, false);
        ASSERT_GT(first, 0);
        EXPECT_LT(first, 12) << "left by default";
        EXPECT_LT(last, width / 2);
    }
    {
        const auto [first, last, width] = tinte(Qt::AlignRight | Qt::AlignVCenter, true);
        ASSERT_GT(first, 0);
        EXPECT_GT(last, width - 14) << "at the right edge";
        EXPECT_GT(first, width / 2);
    }
    {
        const auto [first, last, width] = tinte(Qt::AlignCenter, true);
        ASSERT_GT(first, 0);
        EXPECT_NEAR((first + last) / 2.0, width / 2.0, 6) << "centred";
    }
}

// The width a caption needs is measured once per font and text: after each change (a longer
// caption, a bold column font, a larger header font, another style) it is the width a new grid
// of the same state measures, and the columns fit to it.
TEST(HeaderSizing, TheCaptionWidthFollowsEveryChangeOfCaptionFontAndStyle)
{
    struct Zustand
    {
        QString caption = QStringLiteral("Menge");
        bool fett = false;
        int punkte = 0; // the header's font size, 0: the application's
        bool andererStil = false;
    };
    std::unique_ptr<QStyle> stil(QStyleFactory::create(QStringLiteral("Windows")));
    ASSERT_TRUE(stil);
    const auto einrichten = [&](GridControl &grid, GridColumn *c, const Zustand &z) {
        c->setCaption(z.caption);
        GridColumn::Style s;
        if (z.fett) {
            s.font = grid.body()->header()->font();
            s.font.setBold(true);
            s.textColor = Qt::black;
        }
        c->setHeaderStyle(s);
        QFont f = QApplication::font();
        if (z.punkte)
            f.setPointSize(z.punkte);
        grid.body()->header()->setFont(f);
        grid.body()->header()->setStyle(z.andererStil ? stil.get() : QApplication::style());
    };
    // A grid of two columns, shown; the first column is the one measured.
    const auto zeigen = [](GridControl &grid, const std::function<void(GridColumn *)> &vorher) {
        auto *model = new UnboundTableModel({QStringLiteral("A"), QStringLiteral("B")}, &grid);
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        GridColumn *c = view->addColumn(QStringLiteral("vA"), QStringLiteral("A"), QStringLiteral("A"));
        view->addColumn(QStringLiteral("vB"), QStringLiteral("B"), QStringLiteral("Preis"));
        view->setColumnAutoWidth(true);
        view->setDataModel(model);
        vorher(c);
        grid.resize(260, 150);
        grid.show();
        QCoreApplication::processEvents();
        return c;
    };
    const auto neuesGrid = [&](const Zustand &z, const std::function<int(GridControl &, GridColumn *)> &messen) {
        GridControl grid;
        GridColumn *c = zeigen(grid, [&](GridColumn *neu) { einrichten(grid, neu, z); });
        return messen(grid, c);
    };
    const auto breite = [](GridControl &grid, GridColumn *c) {
        return static_cast<GridHeaderView *>(grid.body()->header())->captionWidth(c->sourceColumn());
    };

    GridControl grid;
    GridColumn *c = zeigen(grid, [](GridColumn *) {});
    Zustand z;
    const std::vector<std::pair<const char *, std::function<void()>>> schritte{
        {"start", [] {}},
        {"a longer caption", [&] { z.caption = QStringLiteral("Menge in der Lagereinheit des Produkts"); }},
        {"a bold column font", [&] { z.fett = true; }},
        {"a larger header font", [&] { z.punkte = 20; }},
        {"the plain column font again", [&] { z.fett = false; }},
        {"another style", [&] { z.andererStil = true; }},
        {"the first caption again", [&] { z.caption = QStringLiteral("Menge"); }},
    };
    int vorher = -1;
    for (const auto &[was, schritt] : schritte) {
        SCOPED_TRACE(was);
        schritt();
        einrichten(grid, c, z);
        QCoreApplication::processEvents();
        const int jetzt = breite(grid, c);
        EXPECT_EQ(jetzt, neuesGrid(z, breite));
        EXPECT_NE(jetzt, vorher);
        vorher = jetzt;
    }
}

// Columns added inside an update lay the grid out once, at its end, and the header is the one
// a grid whose columns came one by one shows: order, hidden columns and widths.
TEST(HeaderSizing, ColumnsAddedInAnUpdateLayTheGridOutOnceAsOneByOne)
{
    const auto aufbauen = [](GridControl &grid, bool gebuendelt, int &meldungen) {
        auto *model = new UnboundTableModel({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}, &grid);
        GridView *view = grid.addView(ViewKind::Table, QStringLiteral("v"));
        view->setColumnAutoWidth(true);
        view->setDataModel(model);
        grid.resize(500, 150);
        grid.show();
        QCoreApplication::processEvents();
        QObject::connect(view, &GridView::layoutChanged, &grid, [&meldungen] { ++meldungen; });
        if (gebuendelt)
            view->beginUpdate();
        view->addColumn(QStringLiteral("vC"), QStringLiteral("C"), QStringLiteral("Bezeichnung des Produkts"))->setWidth(200);
        view->addColumn(QStringLiteral("vA"), QStringLiteral("A"), QStringLiteral("Nr."));
        GridColumn *versteckt = view->addColumn(QStringLiteral("vD"), QStringLiteral("D"), QStringLiteral("Intern"));
        versteckt->setVisible(false);
        GridColumn *fest = view->addColumn(QStringLiteral("vB"), QStringLiteral("B"), QStringLiteral("Menge"));
        fest->setWidth(60);
        fest->setHorzSizing(false);
        if (gebuendelt)
            view->endUpdate();
        QCoreApplication::processEvents();
    };
    const auto kopf = [](GridControl &grid) {
        QHeaderView *h = grid.body()->header();
        QList<std::tuple<int, bool, int>> s;
        for (int v = 0; v < h->count(); ++v) {
            const int logisch = h->logicalIndex(v);
            s.append({logisch, h->isSectionHidden(logisch), h->sectionSize(logisch)});
        }
        return s;
    };
    GridControl einzeln, gebuendelt;
    int einzelnGemeldet = 0, gebuendeltGemeldet = 0;
    aufbauen(einzeln, false, einzelnGemeldet);
    aufbauen(gebuendelt, true, gebuendeltGemeldet);
    EXPECT_EQ(gebuendeltGemeldet, 1);
    EXPECT_GT(einzelnGemeldet, 1);
    EXPECT_EQ(kopf(gebuendelt), kopf(einzeln));
    QHeaderView *h = gebuendelt.body()->header();
    EXPECT_EQ(h->logicalIndex(0), 2) << "the column added first stands first";
    EXPECT_TRUE(h->isSectionHidden(3));
    EXPECT_EQ(h->sectionSize(1), 60);
}
