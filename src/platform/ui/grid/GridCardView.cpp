/*
 * Shows the records of a GridView as cards on the view's own row model and selection model, so
 * both share one selection. The list lays out cells of equal size, and a delegate paints each one
 * from the GridView's visible columns and display texts. The height worked out in cardHeight() and
 * the lines drawn in paint() rest on the same margins and line height, so they must change
 * together.
 */
#include "GridCardView.h"

#include "GridView.h"
#include "platform/ui/SharedStyles.h"

#include <QPainter>
#include <algorithm>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

namespace grid {

namespace {

class CardDelegate : public QStyledItemDelegate
{
public:
    explicit CardDelegate(GridCardView *cards) : QStyledItemDelegate(cards), m_cards(cards) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return {m_cards->view()->cardWidth(), m_cards->cardHeight()};
    }

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        GridView *v = m_cards->view();
        // The cell is larger than the card: the indent on each side leaves a gap of twice
        // cardIndent, 8 pixels, between neighbours.
        const QRect r = option.rect.adjusted(GridCardView::cardIndent, GridCardView::cardIndent, -GridCardView::cardIndent,
                                             -GridCardView::cardIndent);
        const CardStyle st = m_cards->styleOf(index.row());
        const auto pick = [](const QColor &own, const QColor &fallback) { return own.isValid() ? own : fallback; };
        p->save();
        p->fillRect(r, pick(st.background, option.palette.base().color()));
        p->setPen(pick(st.border, option.palette.mid().color()));
        // A one pixel pen draws a rectangle one pixel beyond its width and height, so it is shrunk
        // to keep the border inside the filled area.
        p->drawRect(r.adjusted(0, 0, -1, -1));
        const QColor text = pick(st.text, option.palette.text().color());
        const QColor caption = pick(st.caption, text);
        const int lh = option.fontMetrics.height();
        const int w = r.width() - 8;
        int y = r.top() + 2;
        for (GridColumn *c : v->visibleColumns()) {
            const QString head = c->caption() + QStringLiteral(": ");
            const QString value = v->displayText(index.row(), c);
            // Caption and value are elided as one string and then split at the caption's length.
            // If the cut falls inside the caption, the first part holds the ellipsis and the value
            // part is empty.
            const QString whole = option.fontMetrics.elidedText(head + value, Qt::ElideRight, w);
            const QString shownHead = whole.left(int(head.size()));
            p->setPen(caption);
            p->drawText(QRect(r.left() + 4, y, w, lh), Qt::AlignLeft | Qt::AlignVCenter, shownHead);
            const int headWidth = option.fontMetrics.horizontalAdvance(shownHead);
            p->setPen(text);
            p->drawText(QRect(r.left() + 4 + headWidth, y, std::max(0, w - headWidth), lh), Qt::AlignLeft | Qt::AlignVCenter,
                        whole.mid(int(head.size())));
            y += lh;
        }
        p->restore();
    }

private:
    GridCardView *m_cards;
};

} // namespace

GridCardView::GridCardView(GridView *view, QWidget *parent) : QListView(parent), m_view(view)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The list view does not take ownership of a delegate; its parent, this view, deletes it.
    setItemDelegate(new CardDelegate(this));
    setModel(view->rowModel());
    // Must follow setModel(), which installs a fresh selection model and would replace the shared
    // one.
    setSelectionModel(view->selectionModel());
    connect(view, &GridView::layoutChanged, viewport(), qOverload<>(&QWidget::update));
}

CardStyle GridCardView::styleOf(int row) const
{
    CardStyle st = cardStyle ? cardStyle(row) : CardStyle{};
    // The page's border colour survives selection; background, caption and text are replaced.
    if (selectionModel() && selectionModel()->isSelected(model()->index(row, modelColumn()))) {
        // A selected card in the highlight; its text stands out from it even where a palette's
        // highlighted text does not.
        const QColor highlight = palette().color(QPalette::Highlight);
        st.background = highlight;
        st.text = ferolt::ui::legibleTextColour(palette().color(QPalette::HighlightedText), highlight);
        st.caption = st.text;
    }
    return st;
}

int GridCardView::cardHeight() const
{
    // Five visible columns at a line height of 16 give 80 + 4 + 8 + 2 = 94 pixels.
    return int(m_view->visibleColumns().size()) * fontMetrics().height() + 4 + 2 * cardIndent + 2 * cardBorderWidth;
}

} // namespace grid
