#pragma once

#include <QListView>

namespace grid {

class GridView;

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

private:
    GridView *m_view;
};

} // namespace grid
