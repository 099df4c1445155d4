/*
 * Looks for captions a person could not read, by geometry and by colour. unreadableTexts renders
 * the window once, walks its child widgets and hands each to the check for its kind; these append
 * their findings to one shared list. The checks work out the room a text needs from font metrics
 * and the room it has from the widget or its style. For enabled buttons the rendered image is also
 * sampled through renderedContrast. A label, button or group box that passed is finally tested for
 * being cut by a parent.
 */
#include "TextFit.h"

#include "platform/ui/SharedStyles.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <climits>
#include <map>

namespace testsupport {

namespace {

// The literal ampersands are parked under a control character while the mnemonic marks are
// removed: "Save && E&xit" ends as "Save & Exit". Removing the single marks first would take both
// kinds.
QString shown(QString text)
{
    // "&&" is a literal ampersand, a single "&" marks the mnemonic and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    return text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
}

// Falls back to the class name, so a widget without an object name can still be told apart by
// kind.
QString name(const QWidget *w, const QString &text)
{
    const QString object = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return QStringLiteral("%1 \"%2\"").arg(object, text);
}

// Whether the widget's whole rectangle is on the screen of its window: not cut by a parent (a
// scroll area's viewport, a too small page).
bool wholeInView(const QWidget *w, const QWidget *window)
{
    // The rectangle starts in the widget's own coordinates, and each step moves it into the
    // parent's before comparing. A widget 80 wide at x 30 covers 30 to 109 and so is cut by a
    // parent 100 wide.
    QRect r = w->rect();
    for (const QWidget *p = w; p && p != window; p = p->parentWidget()) {
        r.translate(p->pos());
        if (!p->parentWidget())
            break;
        if (!p->parentWidget()->rect().contains(r))
            return false;
    }
    return true;
}

// Lines are measured one by one, because a line break starts a new line and the longest one
// decides.
int textWidth(const QFontMetrics &fm, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

// The label's text needs: plain with the font's metrics, rich text laid out as Qt lays it out.
QSize labelTextSize(const QLabel *l, int width)
{
    // With AutoText the format depends on the content, so the text itself is asked.
    const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        // The document's own margin would otherwise count as room the text needs.
        doc.setDocumentMargin(0);
        doc.setHtml(l->text());
        if (l->wordWrap())
            doc.setTextWidth(width);
        // A wrapped document reports the width its lines use, which exceeds the given width when
        // something in it cannot be broken.
        return QSize(qCeil(l->wordWrap() ? doc.idealWidth() : doc.size().width()), qCeil(doc.size().height()));
    }
    const QFontMetrics fm = l->fontMetrics();
    // The height is left practically unlimited, so the box grows to as many lines as the width
    // forces.
    if (l->wordWrap())
        return fm.boundingRect(QRect(0, 0, width, INT_MAX), int(l->alignment()) | Qt::TextWordWrap, l->text()).size();
    // One line break means two lines, hence the added 1.
    return QSize(textWidth(fm, l->text()), fm.height() * int(l->text().count(QLatin1Char('\n')) + 1));
}

void checkLabel(const QLabel *l, QStringList &faults)
{
    if (l->text().trimmed().isEmpty())
        return;
    const int m = l->margin();
    QRect r = l->contentsRect().adjusted(m, m, -m, -m);
    // A negative indent, Qt's default, is not counted here; a positive one is taken from the left
    // side alone.
    if (l->indent() > 0)
        r.adjust(l->indent(), 0, 0, 0);
    // The room is reduced by margin and indent first, since a wrapped text's height depends on the
    // width left for it.
    const QSize need = labelTextSize(l, r.width());
    // The bounding box of wrapped lines is a pixel taller than the lines Qt lays out.
    if (need.width() > r.width() || need.height() > r.height() + 1)
        faults << QStringLiteral("%1 needs %2x%3, has %4x%5")
                      .arg(name(l, l->text()))
                      .arg(need.width())
                      .arg(need.height())
                      .arg(r.width())
                      .arg(r.height());
}

// The rectangle a button's caption is drawn in, as the style lays it out.
QRect captionRect(const QAbstractButton *b, int &iconRoom)
{
    // Set before the branches, so the caller has a defined value on each way out. A null rectangle
    // as the result means that no caption is drawn.
    iconRoom = 0;
    if (auto *c = qobject_cast<const QCheckBox *>(b); c || qobject_cast<const QRadioButton *>(b)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        return b->style()->subElementRect(c ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
    }
    if (qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        o.icon = b->icon();
        o.iconSize = b->iconSize();
        if (auto *p = qobject_cast<const QPushButton *>(b); p->menu())
            o.features |= QStyleOptionButton::HasMenu;
        // The contents rectangle holds icon and caption together, so the icon's share is reported
        // to the caller, who adds it to the need.
        if (!b->icon().isNull())
            iconRoom = b->iconSize().width() + 4;
        QRect r = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
        // The menu arrow takes its room from the right end of the contents.
        if (o.features & QStyleOptionButton::HasMenu)
            r.adjust(0, 0, -b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b), 0);
        return r;
    }
    if (auto *t = qobject_cast<const QToolButton *>(b)) {
        // Following the style is treated as icon only when there is an icon, and as a caption when
        // there is none.
        if (t->toolButtonStyle() == Qt::ToolButtonIconOnly || (t->toolButtonStyle() == Qt::ToolButtonFollowStyle && !t->icon().isNull()))
            return {};
        if (!t->icon().isNull() && t->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
            iconRoom = t->iconSize().width() + 4;
        const int rand = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + 1;
        QRect r = b->rect().adjusted(rand, rand, -rand, -rand);
        // A separate arrow part exists in this popup mode; in the others the caption keeps the
        // full width.
        if (t->menu() && t->popupMode() == QToolButton::MenuButtonPopup)
            r.adjust(0, 0, -b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b), 0);
        return r;
    }
    // A button drawn by the program (the glass button): its caption in the rectangle within its
    // frame.
    const int rand = b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 2;
    return b->rect().adjusted(rand, 0, -rand, 0);
}

QColor commonest(const QImage &image, const QRect &r)
{
    std::map<QRgb, int> counts;
    // Alpha is forced to opaque, so pixels that differ in alpha alone count as one colour.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb best = 0;
    int most = -1;
    // The map is ordered by colour value and the comparison is strict, so in a tie the lower value
    // wins and the result does not vary between runs.
    for (const auto &[rgb, n] : counts)
        if (n > most)
            best = rgb, most = n;
    return QColor::fromRgb(best);
}

} // namespace

// The contrast of a caption on its body as rendered: the body is the commonest colour of the
// caption's rectangle, the caption the colour that stands out from it most.
double renderedContrast(const QImage &image, const QRect &r)
{
    // Pixels outside the image cannot be read, so the rectangle is clipped first.
    const QRect inside = r.intersected(image.rect());
    // With nothing to measure the answer is 21, the highest contrast ratio there is (black on
    // white), so it does not count as a fault.
    if (inside.isEmpty())
        return 21;
    const QColor body = commonest(image, inside);
    // 1 is the ratio of two equal colours; a rectangle of a single colour keeps it.
    double best = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            best = std::max(best, ferolt::ui::contrastRatio(QColor::fromRgb(image.pixel(x, y)), body));
    return best;
}

namespace {

void checkButton(const QAbstractButton *b, const QImage &image, const QWidget *window, QStringList &faults)
{
    const QString text = shown(b->text());
    if (text.trimmed().isEmpty())
        return;
    int iconRoom = 0;
    const QRect r = captionRect(b, iconRoom);
    if (r.isNull())
        return;
    const int need = textWidth(b->fontMetrics(), text) + iconRoom;
    // The width is held against the caption's rectangle, the height against the whole button.
    if (need > r.width() || b->fontMetrics().height() > b->height())
        faults << QStringLiteral("%1 needs %2, has %3").arg(name(b, text)).arg(need).arg(r.width());
    if (!b->isEnabled() || qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b))
        return;
    // The caption's middle part on the rendered window.
    const QRect onWindow(b->mapTo(window, r.topLeft()), r.size());
    // Narrowing to the needed width keeps the sample near the text. A rectangle from x 10 to 109
    // has its centre at 59; with a need of 40 the sample runs from 39 to 78.
    const int w = std::min(r.width(), need);
    const QRect caption(onWindow.center().x() - w / 2, onWindow.top(), w, onWindow.height());
    if (const double c = renderedContrast(image, caption); c < 4.5)
        faults << QStringLiteral("%1 contrast %2").arg(name(b, text)).arg(c, 0, 'f', 2);
}

void checkHeader(const QHeaderView *h, QStringList &faults)
{
    auto *grid = qobject_cast<const grid::GridHeaderView *>(h);
    const int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int s = 0; s < h->count(); ++s) {
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0)
            continue;
        const int size = h->sectionSize(s);
        // The program's own grid header says itself what it shows at a given size, so a shortened
        // text is found by comparison instead of by measuring.
        if (grid) {
            const QString text = grid->sectionText(s);
            if (!text.isEmpty() && grid->shownText(s, size) != text)
                faults << QStringLiteral("%1 shows \"%2\" in %3").arg(name(h, text), grid->shownText(s, size)).arg(size);
            continue;
        }
        const QString text = h->model() ? h->model()->headerData(s, h->orientation()).toString() : QString();
        if (text.isEmpty())
            continue;
        // The sort mark counts only in the section that carries it. A title of 50 pixels with
        // margins of 8 and a mark of 12 needs 70, too much for a section of 60.
        const int need = textWidth(h->fontMetrics(), text) + margins
                         + (h->isSortIndicatorShown() && h->sortIndicatorSection() == s
                                ? h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) : 0);
        // A section's size is its width in a horizontal header but its height in a vertical one,
        // so there the font's height is compared.
        if (h->orientation() == Qt::Horizontal ? need > size : h->fontMetrics().height() > size)
            faults << QStringLiteral("%1 needs %2, has %3").arg(name(h, text)).arg(need).arg(size);
    }
}

void checkGroupBox(const QGroupBox *g, QStringList &faults)
{
    const QString text = shown(g->title());
    if (text.isEmpty())
        return;
    // QGroupBox::initStyleOption is protected, so the values that decide the title's place are
    // filled in here.
    QStyleOptionGroupBox o;
    o.initFrom(g);
    o.text = g->title();
    o.lineWidth = 1;
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame | (g->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    o.textAlignment = g->alignment();
    const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    const int need = textWidth(g->fontMetrics(), text);
    // The last column of a box 100 wide is 99, so a title whose right edge is at 100 already lies
    // outside.
    if (need > label.width() || label.left() < 0 || label.right() >= g->width())
        faults << QStringLiteral("%1 needs %2, has %3").arg(name(g, text)).arg(need).arg(std::min(label.width(), g->width()));
}

void checkTabBar(const QTabBar *bar, QStringList &faults)
{
    // The remaining shapes put the tabs on the left or right side, where another measurement
    // applies.
    const bool across = bar->shape() == QTabBar::RoundedNorth || bar->shape() == QTabBar::RoundedSouth
                        || bar->shape() == QTabBar::TriangularNorth || bar->shape() == QTabBar::TriangularSouth;
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString text = shown(bar->tabText(i));
        const QRect r = bar->tabRect(i);
        // Such a tab is reported once and not measured as well.
        if (!bar->rect().contains(r)) {
            faults << QStringLiteral("%1 is reached only by scrolling the tabs").arg(name(bar, text));
            continue;
        }
        if (text.isEmpty())
            continue;
        if (across) {
            int need = textWidth(bar->fontMetrics(), text) + space;
            if (!bar->tabIcon(i).isNull())
                need += bar->iconSize().width() + 4;
            // Widgets placed on a tab, such as a close button, share its width with the title.
            for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
                if (const QWidget *button = bar->tabButton(i, side); button && button->isVisible())
                    need += button->width();
            if (need > r.width())
                faults << QStringLiteral("%1 needs %2, has %3").arg(name(bar, text)).arg(need).arg(r.width());
        } else {
            // Tabs on a side read across, broken into lines within the tab.
            const QRect inner = r.adjusted(4, 2, -4, -2);
            // The height is open, so a title may take several lines; a single word wider than the
            // tab still shows up as too wide.
            const QRect need = bar->fontMetrics().boundingRect(QRect(0, 0, inner.width(), INT_MAX), Qt::AlignCenter | Qt::TextWordWrap, text);
            if (need.width() > inner.width() || need.height() > inner.height())
                faults << QStringLiteral("%1 needs %2x%3, has %4x%5")
                              .arg(name(bar, text))
                              .arg(need.width())
                              .arg(need.height())
                              .arg(inner.width())
                              .arg(inner.height());
        }
    }
}

} // namespace

QStringList unreadableTexts(QWidget *window)
{
    QStringList faults;
    // Rendered once before the loop, so the button checks sample the same picture.
    const QImage image = window->grab().toImage();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Dialogs and popups can be children of the window yet are windows of their own, and they
        // are not in its picture.
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        // Remembered so that the cut test below runs only if the widget's own check found nothing,
        // which avoids two lines for one widget.
        const int before = int(faults.size());
        if (auto *l = qobject_cast<QLabel *>(w))
            checkLabel(l, faults);
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            checkButton(b, image, window, faults);
        else if (auto *h = qobject_cast<QHeaderView *>(w))
            checkHeader(h, faults);
        else if (auto *t = qobject_cast<QTabBar *>(w))
            checkTabBar(t, faults);
        if (auto *g = qobject_cast<QGroupBox *>(w))
            checkGroupBox(g, faults);
        const bool text = qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QGroupBox *>(w);
        if (text && int(faults.size()) == before && !wholeInView(w, window)) {
            // The casts rest on the test above: what is neither label nor group box has to be a
            // button here.
            const QString caption = qobject_cast<QLabel *>(w) ? static_cast<QLabel *>(w)->text()
                                    : qobject_cast<QGroupBox *>(w) ? static_cast<QGroupBox *>(w)->title()
                                                                   : static_cast<QAbstractButton *>(w)->text();
            if (!caption.trimmed().isEmpty())
                faults << QStringLiteral("%1 is cut by its container").arg(name(w, shown(caption)));
        }
    }
    return faults;
}

} // namespace testsupport
