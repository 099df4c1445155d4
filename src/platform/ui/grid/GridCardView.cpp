#include "GridCardView.h"

#include "GridView.h"

#include <QPainter>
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
        const QRect r = option.rect.adjusted(GridCardView::cardIndent, GridCardView::cardIndent, -GridCardView::cardIndent,
                                             -GridCardView::cardIndent);
        p->save();
        p->fillRect(r, (option.state & QStyle::State_Selected) ? option.palette.highlight() : option.palette.base());
        p->setPen(option.palette.mid().color());
        p->drawRect(r.adjusted(0, 0, -1, -1));
        p->setPen((option.state & QStyle::State_Selected) ? option.palette.highlightedText().color() : option.palette.text().color());
        const int lh = option.fontMetrics.height();
        int y = r.top() + 2;
        for (GridColumn *c : v->visibleColumns()) {
            const QString text = c->caption() + QStringLiteral(": ") + v->displayText(index.row(), c);
            p->drawText(QRect(r.left() + 4, y, r.width() - 8, lh), Qt::AlignLeft | Qt::AlignVCenter,
                        option.fontMetrics.elidedText(text, Qt::ElideRight, r.width() - 8));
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
    setItemDelegate(new CardDelegate(this));
    setModel(view->rowModel());
    setSelectionModel(view->selectionModel());
    connect(view, &GridView::layoutChanged, viewport(), qOverload<>(&QWidget::update));
}

int GridCardView::cardHeight() const
{
    return int(m_view->visibleColumns().size()) * fontMetrics().height() + 4 + 2 * cardIndent + 2 * cardBorderWidth;
}

} // namespace grid
