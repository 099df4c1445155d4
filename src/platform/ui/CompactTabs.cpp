/*
 * Narrows a tab bar by giving it a proxy style that halves one metric, the horizontal space around
 * a tab's title, and passes the others through.
 */
#include "CompactTabs.h"

#include <QProxyStyle>
#include <QTabBar>

namespace ferolt::ui {

namespace {

class CompactTabStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};

} // namespace

void compactTabs(QTabBar *bar)
{
    auto *style = new CompactTabStyle;
    // setStyle() does not take ownership, so the bar is made the parent and deletes the style.
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace ferolt::ui
