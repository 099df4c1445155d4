#pragma once

#include <QColor>
#include <QListView>
#include <functional>

namespace grid {

class GridView;

// The look of one card; an invalid colour keeps the palette's.
struct CardStyle
{
    QColor background;
    QColor border;
    QColor caption; // the caption part of each row ("caption: value")
    QColor text;
};

// Cards of a card view: one card per record with a line "caption: value" for each visible
// card row (column), CardWidth wide, on the same models as the table views.
class GridCardView : public QListView
{
    Q_OBJECT
public:
    explicit GridCardView(GridView *view, QWidget *parent = nullptr);
    GridView *view() const { return m_view; }
    // Height of one card: a line per visible row plus the border.
    int cardHeight() const;
    static constexpr int cardIndent = 4;
    static constexpr int cardBorderWidth = 1;

    // The style of the card of a view row (a page marks some cards); none: the palette.
    std::function<CardStyle(int row)> cardStyle;
    // The style the card of a view row is painted with (a selected card's included).
    CardStyle styleOf(int row) const;

private:
    GridView *m_view;
};

} // namespace grid
