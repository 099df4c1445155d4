// Grouping by dropping a header on the group box, the column chooser and the preview line.

#include "platform/ui/grid/GridColumnChooser.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridLayoutStorage.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include <gtest/gtest.h>

using namespace grid;

namespace {

struct Page : ::testing::Test
{
    UnboundTableModel model{{"ID", "NAME", "COUNTRY", "NOTE"}};
    GridControl grid;
    GridView *view = nullptr;
    GridColumn *name = nullptr, *country = nullptr, *id = nullptr, *note = nullptr;

    void SetUp() override
    {
        model.setValueTypes({"Integer", "String", "String", "String"});
        model.setRows({{1, "Äpfel", "DE", "frisch vom Hof"}, {2, "Birnen", "AT", "Lager 3"}, {3, "Kiwi", "DE", {}}});
        view = grid.addView(ViewKind::Table, "tv");
        view->setDataModel(&model);
        id = view->addColumn("colID", "ID", "Nr.");
        name = view->addColumn("colNAME", "NAME", "Name");
        country = view->addColumn("colCOUNTRY", "COUNTRY", "Land");
        note = view->addColumn("colNOTE", "NOTE", "Notiz");
        view->setGroupByBox(true);
        grid.resize(600, 400);
        grid.show();
        QCoreApplication::processEvents();
    }

    // Sends a column drop as a drag from elsewhere delivers it.
    static bool drop(QWidget *target, GridColumn *c, QPoint at = {5, 5})
    {
        QMimeData mime;
        mime.setData(ColumnMimeType, c->name().toUtf8());
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &dropped);
        return dropped.isAccepted();
    }
};

} // namespace

// A click on a caption sorts by its column, a second click the other way; a column that does not
// sort keeps the order.
TEST_F(Page, AClickOnACaptionSortsByItsColumnAndASecondTurnsTheOrder)
{
    QHeaderView *h = grid.body()->header();
    const auto klicken = [&](GridColumn *c) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, {h->sectionViewportPosition(c->sourceColumn()) + 5, h->height() / 2});
        QCoreApplication::processEvents();
    };
    const auto namen = [&] {
        QStringList n;
        for (int r = 0; r < view->rowCount(); ++r)
            n << view->displayText(r, name);
        return n;
    };
    klicken(name);
    EXPECT_EQ(view->sortedColumns(), QList<GridColumn *>{name});
    EXPECT_EQ(namen(), (QStringList{"Äpfel", "Birnen", "Kiwi"}));
    klicken(name);
    EXPECT_EQ(name->sortOrder(), soDescending);
    EXPECT_EQ(namen(), (QStringList{"Kiwi", "Birnen", "Äpfel"}));
    view->clearSorting();
    country->setSorting(false);
    klicken(country);
    EXPECT_TRUE(view->sortedColumns().isEmpty());
}

TEST_F(Page, HeaderDroppedOnTheGroupBoxGroupsByItsColumnInDropOrder)
{
    ASSERT_TRUE(drop(grid.groupBox(), country));
    EXPECT_EQ(view->groupedColumns(), QList<GridColumn *>{country});
    EXPECT_EQ(view->rowKind(0), RowKind::Group);
    EXPECT_FALSE(country->visible()); // grouped columns are hidden while grouped
    QCoreApplication::processEvents();

    // Dropped left of the country chip, the name becomes the outer group.
    ASSERT_TRUE(drop(grid.groupBox(), name, {0, 5}));
    EXPECT_EQ(view->groupedColumns(), (QList<GridColumn *>{name, country}));

    view->ungroupAll();
    EXPECT_TRUE(country->visible());
    EXPECT_TRUE(name->visible());

    QMimeData other;
    other.setText("colNAME");
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &other, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid.groupBox(), &enter);
    EXPECT_FALSE(enter.isAccepted()); // plain text is no column
}

// A header pulled on a slant out of the header onto the group box above is dragged as its column:
// the header does not place the section where the pointer went sideways. Inside the header a
// sideways pull still moves the column.
TEST_F(Page, AHeaderPulledOnASlantOntoTheGroupBoxIsNotMovedInTheHeader)
{
    QHeaderView *h = grid.body()->header();
    QWidget *vp = h->viewport();
    ASSERT_TRUE(grid.groupBox()->isVisible());
    ASSERT_LT(grid.groupBox()->geometry().bottom(), h->mapTo(&grid, QPoint(0, 0)).y() + 1) << "the group box stands above the header";
    const auto mitte = [&](GridColumn *c) { return h->sectionViewportPosition(c->sourceColumn()) + h->sectionSize(c->sourceColumn()) / 2; };
    const int vorher = h->visualIndex(country->sourceColumn());
    const QPoint start(mitte(country), h->height() / 2);
    QTest::mousePress(vp, Qt::LeftButton, {}, start);
    // Sideways first, past the middle of the next column, then up just out of the header.
    const int weiter = h->sectionViewportPosition(note->sourceColumn()) + h->sectionSize(note->sourceColumn()) - 3;
    QTest::mouseMove(vp, QPoint(weiter, start.y()));
    QTest::mouseMove(vp, QPoint(weiter, -3));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(weiter, -3));
    QCoreApplication::processEvents();
    EXPECT_EQ(h->visualIndex(country->sourceColumn()), vorher) << "the column stays where it was";
    EXPECT_TRUE(view->sortedColumns().isEmpty()) << "nor is the list sorted by it";

    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(mitte(country), h->height() / 2));
    QTest::mouseMove(vp, QPoint(mitte(country) + 10, h->height() / 2));
    QTest::mouseMove(vp, QPoint(h->sectionViewportPosition(note->sourceColumn()) + h->sectionSize(note->sourceColumn()) - 3, h->height() / 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(note->sourceColumn()) + h->sectionSize(note->sourceColumn()) - 3, h->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_EQ(h->visualIndex(country->sourceColumn()), vorher + 1) << "inside the header the pull moves the column";
}

// The group box shows a chip per grouped column with its caption, in group order, or the hint
// without any; a column added or changed elsewhere leaves the box's widgets as they are.
TEST_F(Page, TheGroupBoxShowsTheGroupedColumnsAndOnlyTheirChangesRemakeIt)
{
    const auto shown = [this] {
        QStringList texts;
        for (QWidget *w : grid.groupBox()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (auto *chip = qobject_cast<QPushButton *>(w))
                texts << chip->objectName() + ":" + chip->text();
            else if (auto *label = qobject_cast<QLabel *>(w))
                texts << label->text();
        }
        return texts;
    };
    const QString hint = QStringLiteral("Ziehen Sie eine Spaltenüberschrift hierher, um nach dieser Spalte zu gruppieren");
    EXPECT_EQ(shown(), QStringList{hint});
    QPointer<QLabel> label = grid.groupBox()->findChild<QLabel *>();
    view->addColumn("colEXTRA", "NOTE", "Extra");
    note->setCaption("Bemerkung");
    EXPECT_EQ(label.data(), grid.groupBox()->findChild<QLabel *>()) << "the hint is kept";

    ASSERT_TRUE(drop(grid.groupBox(), country));
    ASSERT_TRUE(drop(grid.groupBox(), name, {0, 5}));
    EXPECT_EQ(shown(), (QStringList{"colNAMEGroup:Name", "colCOUNTRYGroup:Land"}));
    QPointer<QPushButton> chip = grid.groupBox()->findChild<QPushButton *>("colNAMEGroup");
    note->setCaption("Notiz");
    EXPECT_EQ(chip.data(), grid.groupBox()->findChild<QPushButton *>("colNAMEGroup")) << "the chip is kept";

    struct Step { const char *what; std::function<void()> change; QStringList expected; };
    const Step steps[] = {
        {"a grouped column's caption", [this] { country->setCaption("Staat"); }, {"colNAMEGroup:Name", "colCOUNTRYGroup:Staat"}},
        {"ungrouped", [this] { view->ungroup(name); }, {"colCOUNTRYGroup:Staat"}},
        {"another view", [this] {
             GridView *other = grid.addView(ViewKind::Table, "tv2");
             other->setDataModel(&model);
             other->setGroupByBox(true);
             other->addColumn("colNOTE2", "NOTE", "Notiz");
             grid.setActiveView(other);
         }, {hint}},
        {"back", [this] { grid.setActiveView(view); }, {"colCOUNTRYGroup:Staat"}},
        {"none grouped", [this] { view->ungroupAll(); }, {hint}},
    };
    for (const Step &s : steps) {
        s.change();
        QCoreApplication::processEvents();
        EXPECT_EQ(shown(), s.expected) << s.what;
    }
}

TEST_F(Page, ColumnChooserListsHiddenCustomisableColumnsAndShowsThemAgain)
{
    country->setVisible(false);
    id->setVisible(false);
    id->setVisibleForCustomization(false); // the page keeps it out of reach
    view->setCustomizationFormVisible(true);
    GridColumnChooser *chooser = grid.columnChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_TRUE(chooser->isVisible());
    ASSERT_EQ(chooser->list()->count(), 1);
    EXPECT_EQ(chooser->list()->item(0)->text(), "Land");

    // A header section dropped on the chooser hides its column and lists it.
    ASSERT_TRUE(drop(chooser, note));
    EXPECT_FALSE(note->visible());
    EXPECT_EQ(chooser->list()->count(), 2);

    emit chooser->list()->itemDoubleClicked(chooser->list()->item(0));
    EXPECT_TRUE(country->visible());
    EXPECT_EQ(chooser->list()->count(), 1);

    // Dropped from the chooser on the header the column is shown before the target section.
    QHeaderView *h = grid.body()->header();
    ASSERT_TRUE(drop(h->viewport(), note, {h->sectionViewportPosition(name->sourceColumn()) + 2, 5}));
    EXPECT_TRUE(note->visible());
    EXPECT_LT(view->columns().indexOf(note), view->columns().indexOf(name));

    chooser->close();
    EXPECT_FALSE(view->customizationFormVisible());
}

TEST_F(Page, PreviewLineAddsARowLineAndPaintsWithoutTouchingTheCells)
{
    const int plain = grid.rowHeight();
    note->setVisible(false);
    view->setPreviewColumn(note);
    view->setPreviewVisible(true);
    QCoreApplication::processEvents();
    EXPECT_GT(grid.rowHeight(), plain);
    QImage shot(grid.size(), QImage::Format_ARGB32);
    grid.render(&shot); // paints the preview of a record without a note as well
    EXPECT_EQ(view->displayText(0, name), "Äpfel");

    view->setPreviewVisible(false);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.rowHeight(), plain);
}

TEST(BandedGrid, BandCaptionsSpanTheirColumnsWhichShowBandByBand)
{
    UnboundTableModel model{{"ID", "NAME", "COUNTRY", "PRICE"}};
    model.setRows({{1, "Äpfel", "DE", 2.5}});
    GridControl grid;
    GridView *view = grid.addView(ViewKind::BandedTable, "bv");
    view->setDataModel(&model);
    view->addBand("Artikel");
    view->addBand("Preise");
    GridColumn *price = view->addColumn("colPRICE", "PRICE", "Preis");
    GridColumn *name = view->addColumn("colNAME", "NAME", "Name");
    GridColumn *country = view->addColumn("colCOUNTRY", "COUNTRY", "Land");
    price->setBandIndex(1);
    name->setColIndex(0);
    country->setColIndex(1);
    for (GridColumn *c : {price, name, country})
        c->setWidth(100);
    view->columnLayoutChanged();
    grid.resize(600, 300);
    grid.show();
    QCoreApplication::processEvents();

    // The price column was added first but shows after the columns of the first band.
    EXPECT_EQ(grid.orderedColumns(), (QList<GridColumn *>{name, country, price}));
    // Sections show the columns' captions, not the model's field names.
    auto *header = static_cast<GridHeaderView *>(grid.body()->header());
    QStringList texts;
    for (int visual = 0; visual < header->count(); ++visual)
        if (!header->isSectionHidden(header->logicalIndex(visual)))
            texts << header->sectionText(header->logicalIndex(visual));
    EXPECT_EQ(texts, (QStringList{"Name", "Land", "Preis"}));
    // Too narrow a section keeps the caption's beginning and cuts its end.
    const int nameSection = name->sourceColumn();
    EXPECT_EQ(header->shownText(nameSection, 300), QStringLiteral("Name"));
    const QString knapp = header->shownText(nameSection, header->fontMetrics().horizontalAdvance(QStringLiteral("Name")));
    EXPECT_TRUE(knapp.startsWith(QLatin1Char('N')) && knapp.endsWith(QChar(0x2026))) << knapp.toStdString();
    // A caption in a header font of its own is cut to fit in that font.
    QFont gross = header->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.5);
    name->setHeaderStyle({gross, Qt::black});
    const int breite = header->fontMetrics().horizontalAdvance(QStringLiteral("Name")) + 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString fett = header->shownText(nameSection, breite);
    EXPECT_TRUE(fett.endsWith(QChar(0x2026))) << fett.toStdString();
    EXPECT_LE(QFontMetrics(gross).horizontalAdvance(fett), breite) << fett.toStdString();
    name->setHeaderStyle({});
    ASSERT_TRUE(grid.bandHeader()->isVisible());
    const QRect artikel = grid.bandHeader()->bandRect(0), preise = grid.bandHeader()->bandRect(1);
    EXPECT_EQ(artikel.width(), 200);
    EXPECT_EQ(preise.width(), 100);
    EXPECT_EQ(preise.left(), artikel.right() + 1);

    // A hidden band hides its columns.
    view->bands()[1]->setVisible(false);
    view->columnLayoutChanged();
    QCoreApplication::processEvents();
    EXPECT_TRUE(grid.body()->header()->isSectionHidden(price->sourceColumn()));
    EXPECT_TRUE(grid.bandHeader()->bandRect(1).isEmpty());
}

TEST_F(Page, GroupRowsPaintTheirCaptionBandWhenTheLastColumnIsHidden)
{
    // Hidden first and last columns, as a list page has them: the group row still spans the shown ones.
    id->setVisible(false);
    note->setVisible(false);
    view->groupBy(country);
    QCoreApplication::processEvents();
    ASSERT_EQ(view->rowKind(0), RowKind::Group);
    QImage shot(grid.size(), QImage::Format_ARGB32);
    shot.fill(Qt::white);
    grid.render(&shot);
    const QRect row = grid.body()->visualRect(grid.body()->model()->index(0, name->sourceColumn()));
    ASSERT_TRUE(row.isValid());
    const QPoint inBody = grid.body()->viewport()->mapTo(&grid, QPoint(grid.body()->viewport()->width() - 20, row.center().y()));
    EXPECT_EQ(shot.pixelColor(inBody), QColor(0xe4, 0xec, 0xf7));
}

// Lists open at their first column: focusing a row, reopening the rows or restoring a layout
// never scrolls the body sideways, even when the rows' first source column is hidden at the end.
TEST(GridStartPosition, FocusedRowsAndNewRowsKeepTheFirstColumnInView)
{
    QStringList fields{"ID"};
    for (int i = 1; i <= 12; ++i)
        fields << QStringLiteral("F%1").arg(i);
    UnboundTableModel model{fields};
    QVector<QVector<QVariant>> rows;
    for (int r = 0; r < 50; ++r) {
        QVector<QVariant> row{r};
        for (int i = 1; i <= 12; ++i)
            row << QStringLiteral("Wert %1/%2").arg(r).arg(i);
        rows << row;
    }
    model.setRows(rows);
    GridControl grid;
    GridView *view = grid.addView(ViewKind::Table, "tv");
    view->setDataModel(&model);
    GridColumn *id = view->addColumn("colID", "ID", "Nr.");
    for (int i = 1; i <= 12; ++i)
        view->addColumn(QStringLiteral("colF%1").arg(i), QStringLiteral("F%1").arg(i), QStringLiteral("Spalte %1").arg(i))->setWidth(150);
    view->moveColumn(id, 12);
    id->setVisible(false);
    grid.resize(500, 300);
    grid.show();
    QCoreApplication::processEvents();
    auto *body = grid.findChild<GridBody *>();
    ASSERT_NE(body, nullptr);
    ASSERT_GT(body->horizontalScrollBar()->maximum(), 0) << "wider than the window";

    for (int row : {0, 3, 40, 7}) {
        SCOPED_TRACE(row);
        view->setFocusedRowIndex(row);
        QCoreApplication::processEvents();
        EXPECT_EQ(body->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(body->header()->offset(), 0);
    }

    body->horizontalScrollBar()->setValue(body->horizontalScrollBar()->maximum());
    view->setFocusedRowIndex(12);
    EXPECT_EQ(body->horizontalScrollBar()->value(), body->horizontalScrollBar()->maximum()) << "a row focus keeps where the user scrolled";
    model.setRows(rows);
    QCoreApplication::processEvents();
    EXPECT_EQ(body->horizontalScrollBar()->value(), 0) << "new rows open at the first column";

    body->horizontalScrollBar()->setValue(300);
    IniText ini;
    grid.storeLayout(ini);
    grid.restoreLayout(ini);
    EXPECT_EQ(body->horizontalScrollBar()->value(), 0) << "a restored layout opens at the first column";
}
