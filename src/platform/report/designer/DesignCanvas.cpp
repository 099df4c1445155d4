/*
 * Draws the bands of a report as a stack of captions and white areas and turns mouse, keyboard and
 * drops into calls on the DesignSession. relayout computes a row per band, and hit tests, painting
 * and component rectangles all rest on those rows. A press chooses a gesture, moves only change
 * the preview, and finishDrag converts the result from pixels to micrometres and hands it to the
 * session. The session's changed signal then empties the cached drawings and lays the rows out
 * again; selection changes only repaint.
 */
#include "DesignCanvas.h"

#include "DataTree.h"
#include "DesignSession.h"

#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Region.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/SubReport.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUndoStack>

namespace report::designer {

namespace {

// The gesture of the held left button: mousePressEvent picks it, finishDrag applies it and goes
// back to None. The canvas follows one gesture at a time.
enum class Drag { None, Placing, Moving, Resizing, Rubber, BandEdge };

// The offset of the component's container from its band's top left corner (regions add theirs).
QPoint containerOffset(const Component *c)
{
    // Sums the positions of all enclosing regions: inside a region at left 2000 that lies in one
    // at left 10000, the offset is 12000. The component's own position is not included.
    QPoint offset;
    for (Region *r = c->region(); r; r = r->region())
        offset += QPoint(r->left(), r->top());
    return offset;
}

QRect geometryOf(const Component *c)
{
    return QRect(c->left(), c->top(), c->width(), c->height());
}

// The components of a list and of its regions, in drawing order.
void flatten(const QList<Component *> &list, QList<Component *> &out)
{
    // A region comes before its contents, so they are painted over it, and the backward walk in
    // componentAt meets them first.
    for (Component *c : list) {
        out << c;
        if (auto *r = qobject_cast<Region *>(c))
            flatten(r->componentList(), out);
    }
}

// Looks at every enclosing region, not just the nearest. Contents of a region that moves go along
// with it; placing them as well would shift them twice.
bool insideSelectedRegion(const Component *c, const QList<Component *> &selection)
{
    for (Region *r = c->region(); r; r = r->region())
        if (selection.contains(r))
            return true;
    return false;
}

} // namespace

struct DesignCanvas::Private
{
    // Vertical position of one band in widget pixels; areaTop is captionTop plus CaptionHeight.
    // Valid only until the next relayout.
    struct Row
    {
        Band *band;
        int captionTop;
        int areaTop;
        int areaHeight;
    };
    QList<Row> rows;
    // Drawing commands per band, in micrometres from the band's top left corner. They do not
    // depend on the zoom, so a zoom change keeps them; a change in the session drops them all.
    QHash<const Band *, QList<DrawCommand>> drawings;
    // Goes null by itself when the band is deleted; currentBand also checks that the band still
    // has a row.
    QPointer<Band> current;

    Drag drag = Drag::None;
    // Both points are widget pixels; their difference is the distance dragged so far.
    QPoint start;
    QPoint now;
    Band *dragBand = nullptr;
    // The component the gesture started on: when moving, its corner is the one snapped, and when
    // resizing, it alone changes.
    Component *primary = nullptr;
    int handle = -1;
    // Set when a press with Shift or Ctrl changed the selection, so that the same press does not
    // start a move.
    bool toggled = false;

    const Row *rowOf(const Band *b) const
    {
        for (const Row &r : rows)
            if (r.band == b)
                return &r;
        return nullptr;
    }
};

DesignCanvas::DesignCanvas(DesignSession &session, Report &report, QWidget *parent)
    : QWidget(parent), d(std::make_unique<Private>()), m_session(session), m_report(report)
{
    setObjectName(QStringLiteral("DesignCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(pal);
    // The drawings must go before the repaint, or the bands would still show the old texts and
    // positions.
    connect(&m_session, &DesignSession::changed, this, [this] {
        d->drawings.clear();
        relayout();
    });
    connect(&m_session, &DesignSession::selectionChanged, this, qOverload<>(&QWidget::update));
    relayout();
}

DesignCanvas::~DesignCanvas() = default;

void DesignCanvas::setZoom(double zoom)
{
    const double before = m_scale.zoom();
    m_scale.setZoom(zoom);
    // Read back and compared after setting, so a zoom that ends up unchanged causes neither a new
    // layout nor a signal.
    if (m_scale.zoom() == before)
        return;
    relayout();
    emit zoomChanged(m_scale.zoom());
}

int DesignCanvas::pageWidth() const
{
    // Landscape swaps the paper's sides: 210000 by 297000 with margins of 10000 left and right
    // gives a width of 277000. Margins that leave less than 1000 still give 1000.
    const int paper = m_report.orientation() == Report::Landscape ? m_report.paperHeight() : m_report.paperWidth();
    int breite = std::max(1000, paper - m_report.marginLeft() - m_report.marginRight());
    // Objects placed into the right margin (the shipped templates' columns reach it) are shown
    // whole, not cut at the printable width.
    for (Band *b : m_report.bands()) {
        QList<Component *> all;
        flatten(b->componentList(), all);
        for (Component *c : std::as_const(all))
            breite = std::max(breite, containerOffset(c).x() + c->left() + c->width());
    }
    return breite;
}

int DesignCanvas::contentHeight() const
{
    int h = 0;
    // Measured at zoom 1 whatever the current zoom is, with the captions added in pixels since
    // their height does not scale.
    const DesignScale one(1.0);
    for (Band *b : m_report.bands())
        h += CaptionHeight + one.toPixels(b->height());
    return h;
}

void DesignCanvas::setPlacingKind(const QString &kind)
{
    m_placing = kind;
    setCursor(kind.isEmpty() ? Qt::ArrowCursor : Qt::CrossCursor);
}

void DesignCanvas::relayout()
{
    d->rows.clear();
    int y = 0;
    for (Band *b : m_report.bands()) {
        int height = b->height();
        // While an edge is dragged the height comes from the mouse, not from the band, which stays
        // unchanged until finishDrag. At this point y is the top of the band's caption, so y +
        // CaptionHeight is where its area starts.
        if (d->drag == Drag::BandEdge && b == d->dragBand)
            height = std::max(DesignSession::minimumBandHeight(*b), m_session.snapped(m_scale.toMicrometres(d->now.y() - (y + CaptionHeight))));
        Private::Row row{b, y, y + CaptionHeight, m_scale.toPixels(height)};
        d->rows << row;
        // The next caption starts right at the band's lower edge, so a preview height moves all
        // bands below it.
        y = row.areaTop + row.areaHeight;
    }
    setFixedSize(m_scale.toPixels(pageWidth()) + 1, y + 1);
    update();
}

QSize DesignCanvas::sizeHint() const
{
    return size();
}

QRect DesignCanvas::bandRect(const Band *band) const
{
    const Private::Row *r = d->rowOf(band);
    // A null rectangle means the band has no row. A band of height 0 still has a width here and is
    // therefore not null, which componentRect relies on.
    return r ? QRect(0, r->areaTop, m_scale.toPixels(pageWidth()), r->areaHeight) : QRect();
}

QRect DesignCanvas::captionRect(const Band *band) const
{
    const Private::Row *r = d->rowOf(band);
    return r ? QRect(0, r->captionTop, m_scale.toPixels(pageWidth()), CaptionHeight) : QRect();
}

QRect DesignCanvas::componentRect(const Component *c) const
{
    const QRect area = bandRect(c->band());
    if (area.isNull())
        return QRect();
    // Offset and position are added in micrometres and converted once, so nested regions do not
    // add up rounding errors; only then comes the band's place in the widget.
    return m_scale.toPixels(geometryOf(c).translated(containerOffset(c))).translated(area.topLeft());
}

Band *DesignCanvas::bandAt(const QPoint &pos) const
{
    // A band of height 0 still owns one pixel line, so it can be hit. Captions belong to no area:
    // a point on one normally gives null.
    for (const Private::Row &r : d->rows)
        if (pos.y() >= r.areaTop && pos.y() < r.areaTop + std::max(1, r.areaHeight))
            return r.band;
    return nullptr;
}

Component *DesignCanvas::componentAt(const QPoint &pos) const
{
    Band *band = bandAt(pos);
    if (!band)
        return nullptr;
    QList<Component *> all;
    flatten(band->componentList(), all);
    // Backward through the drawing order, so the topmost component wins and a region's contents
    // win over the region. The extra pixel on each side makes thin lines easier to hit.
    for (auto it = all.crbegin(); it != all.crend(); ++it)
        if (componentRect(*it).adjusted(-1, -1, 1, 1).contains(pos))
            return *it;
    return nullptr;
}

Band *DesignCanvas::currentBand() const
{
    // A remembered band without a row on this canvas falls back to the detail band.
    if (d->current && d->rowOf(d->current))
        return d->current;
    return m_report.band(Band::Detail);
}

void DesignCanvas::setCurrentBand(Band *band)
{
    d->current = band;
}

namespace {

// The eight handles: corners and edge centres, clockwise from the top left.
QRect handleRect(const QRect &r, int i)
{
    const int s = DesignCanvas::HandleSize;
    // Index 0 is the top left corner, 2 the top right, 4 the bottom right, 6 the bottom left, odd
    // numbers the edge centres. Painting and finishDrag depend on this order: 0, 6 and 7 move the
    // left edge, 2, 3 and 4 the right one. QRect::right() is the last pixel inside, hence the + 1.
    const int xs[] = {r.left(), r.center().x(), r.right() + 1, r.right() + 1, r.right() + 1, r.center().x(), r.left(), r.left()};
    const int ys[] = {r.top(), r.top(), r.top(), r.center().y(), r.bottom() + 1, r.bottom() + 1, r.bottom() + 1, r.center().y()};
    return QRect(xs[i] - s / 2, ys[i] - s / 2, s, s);
}

} // namespace

void DesignCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int width = m_scale.toPixels(pageWidth());
    // The commands are drawn at the widget's logical resolution; this factor brings them to
    // ScreenDpi times the zoom, the scale of the rows and handles. Where both resolutions are
    // equal it is just the zoom.
    const double pre = m_scale.zoom() * ScreenDpi / std::max(1, logicalDpiX());
    const int gridPx = m_scale.toPixels(m_session.gridStep());
    for (const Private::Row &row : std::as_const(d->rows)) {
        Band *band = row.band;
        const QRect caption(0, row.captionTop, width, CaptionHeight);
        p.fillRect(caption, band->designLocked() ? QColor(0xd8, 0xd8, 0xd8) : QColor(0xe8, 0xe8, 0xf0));
        p.setPen(QColor(0x60, 0x60, 0x60));
        p.drawLine(caption.bottomLeft(), caption.bottomRight());
        QFont f = font();
        f.setPointSize(8);
        p.setFont(f);
        p.drawText(caption.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, bandCaption(*band));
        const QRect area(0, row.areaTop, width, row.areaHeight);
        p.fillRect(area, Qt::white);
        // Below 4 pixels the dots would stand too close to be of use, and drawing them would cost
        // the most.
        if (m_session.gridVisible() && gridPx >= 4) {
            p.setPen(QColor(0xb0, 0xb0, 0xb0));
            for (int y = 0; y < area.height(); y += gridPx)
                for (int x = 0; x < area.width(); x += gridPx)
                    p.drawPoint(x, area.top() + y);
        }
        p.save();
        p.setClipRect(area);
        auto drawing = d->drawings.find(band);
        if (drawing == d->drawings.end()) {
            QList<DrawCommand> cmds;
            QList<Component *> all;
            flatten(band->componentList(), all);
            auto value = [this](const Component &c) { return m_session.designValue(c); };
            for (Component *c : std::as_const(all)) {
                const QPoint offset = containerOffset(c);
                // Positions inside a region count from the region, so each component is drawn on
                // its own and its commands are moved by the offset of its regions.
                for (DrawCommand cmd : ReportRun::designDrawing({c}, value)) {
                    cmd.box.translate(offset);
                    cmds << cmd;
                }
            }
            drawing = d->drawings.insert(band, cmds);
        }
        p.translate(area.topLeft());
        p.scale(pre, pre);
        // Each text inside its own box: a field's name is wider than its column, and unclipped
        // the names of a row of narrow fields run into one unreadable line.
        const double s = p.device()->logicalDpiX() / 25400.0;
        for (const DrawCommand &cmd : drawing.value()) {
            ReportPage page;
            page.commands = {cmd};
            p.save();
            // Intersecting keeps the clip to the band's area in force; save and restore around
            // each command keep one text's clip from cutting the next.
            if (cmd.kind == DrawCommand::Text)
                p.setClipRect(QRectF(cmd.box.left() * s, cmd.box.top() * s, cmd.box.width() * s, cmd.box.height() * s),
                              Qt::IntersectClip);
            renderPage(p, page);
            p.restore();
        }
        p.restore();

        // Markers of what the print shows no outline of.
        p.save();
        p.setClipRect(area);
        QList<Component *> all;
        flatten(band->componentList(), all);
        for (Component *c : std::as_const(all)) {
            const QRect r = componentRect(c);
            // Components that are not visible in print stay selectable here and are told apart by
            // a reddish outline.
            QPen dotted(c->isVisible() ? QColor(0xa0, 0xa0, 0xa0) : QColor(0xe0, 0x80, 0x80), 0, Qt::DotLine);
            p.setPen(dotted);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            QString marker;
            if (auto *img = qobject_cast<Image *>(c); img && img->picture().isEmpty())
                marker = QStringLiteral("Bild");
            else if (qobject_cast<DBImage *>(c) || qobject_cast<DBRichText *>(c))
                marker = m_session.designText(*c);
            else if (auto *sub = qobject_cast<SubReport *>(c)) {
                p.fillRect(r, QColor(0xf0, 0xf4, 0xff));
                marker = QStringLiteral("Unterbericht: %1").arg(sub->userName().isEmpty() ? sub->name() : sub->userName());
            } else if (auto *region = qobject_cast<Region *>(c)) {
                p.setPen(QPen(QColor(0x60, 0x80, 0xc0), 0, Qt::DashLine));
                p.drawRect(r.adjusted(0, 0, -1, -1));
                marker = region->caption();
            } else if (qobject_cast<PageBreak *>(c)) {
                p.setPen(QPen(Qt::red, 0, Qt::DashLine));
                p.drawLine(0, r.top(), width, r.top());
                marker = QStringLiteral("Seitenumbruch");
            }
            if (!marker.isEmpty()) {
                p.setPen(QColor(0x40, 0x40, 0x80));
                QFont mf = font();
                // The marker shrinks with the zoom down to 5 points: at zoom 0.5 it would be 4 and
                // is drawn at 5.
                mf.setPointSizeF(std::max(5.0, 8 * m_scale.zoom()));
                p.setFont(mf);
                p.drawText(r.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, marker);
            }
        }
        p.restore();
    }

    // Selection handles and the rectangles of a drag in progress.
    p.setBrush(Qt::black);
    p.setPen(Qt::NoPen);
    for (Component *c : m_session.selection()) {
        // A selected component whose band has no row on this canvas gets no handles.
        if (!d->rowOf(c->band()))
            continue;
        const QRect r = componentRect(c);
        for (int i = 0; i < 8; ++i)
            p.drawRect(handleRect(r, i));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::blue, 0, Qt::DashLine));
    if (d->drag == Drag::Rubber || d->drag == Drag::Placing)
        p.drawRect(QRect(d->start, d->now).normalized());
    if (d->drag == Drag::Moving || d->drag == Drag::Resizing) {
        // The preview follows the mouse without snapping; finishDrag snaps, so the result can
        // differ slightly from the last rectangle shown.
        const QPoint delta = d->now - d->start;
        for (Component *c : m_session.selection()) {
            QRect r = componentRect(c);
            if (d->drag == Drag::Moving)
                r.translate(delta);
            else if (c == d->primary) {
                const int h = d->handle;
                if (h == 0 || h == 6 || h == 7) r.setLeft(r.left() + delta.x());
                if (h == 2 || h == 3 || h == 4) r.setRight(r.right() + delta.x());
                if (h == 0 || h == 1 || h == 2) r.setTop(r.top() + delta.y());
                if (h == 4 || h == 5 || h == 6) r.setBottom(r.bottom() + delta.y());
            }
            // An edge dragged past the opposite one turns the rectangle over; normalizing draws it
            // the right way round, as finishDrag stores it.
            p.drawRect(r.normalized());
        }
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event)
{
    // The order of the tests below decides what a press means: a chosen kind to place, then
    // handles, band edges, components, and last the rubber band.
    if (event->button() != Qt::LeftButton)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    d->start = d->now = pos;
    d->toggled = false;
    // A press on a caption makes its band current too, although bandAt finds nothing there.
    if (Band *b = bandAt(pos))
        d->current = b;
    else
        for (const Private::Row &r : std::as_const(d->rows))
            if (pos.y() >= r.captionTop && pos.y() < r.areaTop)
                d->current = r.band;
    // With a kind chosen the press does nothing else. On a caption no drag starts and the kind
    // stays chosen.
    if (!m_placing.isEmpty()) {
        if ((d->dragBand = bandAt(pos)))
            d->drag = Drag::Placing;
        return;
    }
    // Handles come before components because they reach beyond their component and may lie over a
    // neighbour.
    for (Component *c : m_session.selection()) {
        if (!d->rowOf(c->band()))
            continue;
        for (int i = 0; i < 8; ++i)
            if (handleRect(componentRect(c), i).adjusted(-1, -1, 1, 1).contains(pos)) {
                d->drag = Drag::Resizing;
                d->primary = c;
                d->handle = i;
                return;
            }
    }
    for (const Private::Row &r : std::as_const(d->rows))
        if (std::abs(pos.y() - (r.areaTop + r.areaHeight)) <= 3 && !r.band->designLocked()) {
            d->drag = Drag::BandEdge;
            d->dragBand = r.band;
            return;
        }
    const bool toggle = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (Component *c = componentAt(pos)) {
        QList<Component *> sel = m_session.selection();
        if (toggle) {
            if (sel.contains(c))
                sel.removeAll(c);
            else
                sel.append(c);
            d->toggled = true;
            m_session.setSelection(sel);
        } else if (!sel.contains(c)) {
            m_session.setSelection({c});
        }
        // Asks the session again, so only a component that really is in the selection starts a
        // move.
        if (!d->toggled && m_session.selection().contains(c)) {
            d->drag = Drag::Moving;
            d->primary = c;
        }
        return;
    }
    // With Shift or Ctrl the rubber band adds to the selection, without them it starts from an
    // empty one.
    if (!toggle)
        m_session.clearSelection();
    d->drag = Drag::Rubber;
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Mouse tracking is on, so moves arrive without a button pressed too; they only choose the
    // cursor.
    if (d->drag == Drag::None) {
        Qt::CursorShape shape = m_placing.isEmpty() ? Qt::ArrowCursor : Qt::CrossCursor;
        for (const Private::Row &r : std::as_const(d->rows))
            if (std::abs(pos.y() - (r.areaTop + r.areaHeight)) <= 3 && !r.band->designLocked())
                shape = Qt::SizeVerCursor;
        setCursor(shape);
        return;
    }
    d->now = pos;
    // The dragged edge shifts the bands below it, so the rows have to be computed again; for the
    // other gestures a repaint is enough.
    if (d->drag == Drag::BandEdge)
        relayout();
    update();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || d->drag == Drag::None)
        return;
    d->now = event->position().toPoint();
    finishDrag(d->now);
}

void DesignCanvas::finishDrag(const QPoint &pos)
{
    // Reset before anything is applied: the session's changed signal may run relayout meanwhile,
    // which must then take the band's real height and not the preview.
    const Drag drag = std::exchange(d->drag, Drag::None);
    const QPoint delta = pos - d->start;
    // Keeps a click with a slightly unsteady hand from moving anything: an offset of (1, 1) sums
    // to 2 and is a click, (2, 1) is a drag.
    const bool moved = delta.manhattanLength() >= 3;
    switch (drag) {
    case Drag::None: break;
    case Drag::Placing: {
        const QString kind = std::exchange(m_placing, QString());
        setCursor(Qt::ArrowCursor);
        Band *band = d->dragBand;
        if (!band)
            break;
        // A component placed into a region belongs to it.
        QObject *container = band;
        QPoint origin = bandRect(band).topLeft();
        // The point of the press decides on the region, not the release, and the position then
        // counts from the region's corner.
        if (auto *r = qobject_cast<Region *>(componentAt(d->start))) {
            container = r;
            origin = componentRect(r).topLeft();
        }
        auto toModel = [&](const QPoint &px) {
            const QPoint um = m_scale.toMicrometres(px - origin);
            return QPoint(m_session.snapped(um.x()), m_session.snapped(um.y()));
        };
        QRect rect;
        if (moved) {
            const QRect px = QRect(d->start, pos).normalized();
            const QPoint tl = toModel(px.topLeft());
            // bottomRight() is the last pixel inside, so one is added to get the outer edge. If
            // both corners snap to the same line, the size is still one grid step.
            const QPoint br = toModel(px.bottomRight() + QPoint(1, 1));
            rect = QRect(tl, QSize(std::max(br.x() - tl.x(), m_session.gridStep()), std::max(br.y() - tl.y(), m_session.gridStep())));
        } else {
            // A click gives only a position; the default QSize is invalid, which tells it apart
            // from a drawn rectangle.
            rect = QRect(toModel(d->start), QSize());
        }
        m_session.placeComponent(kind, container, rect);
        emit placed();
        break;
    }
    case Drag::Moving: {
        if (!moved || !d->primary)
            break;
        Component *primary = d->primary;
        Band *from = primary->band();
        Band *to = bandAt(pos);
        // Released on a caption or outside the bands, the components stay in their band.
        if (!to)
            to = from;
        QList<DesignSession::Placement> list;
        const QPoint primaryPx = componentRect(primary).topLeft() + delta;
        if (to == from) {
            // Only the primary component is snapped, and the others take its shift, so their
            // distances stay. If it goes from 1200 to 3400 and that snaps to 3000, the shift is
            // 1800 and a neighbour at 5100 lands on 6900.
            const QPoint um = m_scale.toMicrometres(primaryPx - bandRect(from).topLeft()) - containerOffset(primary);
            const QPoint shift = QPoint(m_session.snapped(um.x()), m_session.snapped(um.y())) - QPoint(primary->left(), primary->top());
            for (Component *c : m_session.selection())
                if (!insideSelectedRegion(c, m_session.selection()))
                    list.append({c, geometryOf(c).translated(shift), nullptr});
        } else {
            // Into another band: it becomes the parent, the positions keep their distances.
            const QPoint um = m_scale.toMicrometres(primaryPx - bandRect(to).topLeft());
            const QPoint target(m_session.snapped(um.x()), m_session.snapped(um.y()));
            const QPoint primaryAbs = containerOffset(primary) + QPoint(primary->left(), primary->top());
            for (Component *c : m_session.selection()) {
                if (insideSelectedRegion(c, m_session.selection()))
                    continue;
                const QPoint abs = containerOffset(c) + QPoint(c->left(), c->top());
                QRect r = geometryOf(c);
                // Both positions count from the band, regions included, because the new parent is
                // the band itself: a component at 2000 in a region at 10000 enters with 12000.
                r.moveTopLeft(target + abs - primaryAbs);
                list.append({c, r, to});
            }
        }
        m_session.placeComponents(list, QStringLiteral("Verschieben"));
        break;
    }
    case Drag::Resizing: {
        Component *c = d->primary;
        if (!c || !moved)
            break;
        QRect r = geometryOf(c);
        const QPoint um = m_scale.toMicrometres(delta);
        const int h = d->handle;
        // Right and bottom are computed as outer edges, since QRect::right() would be one less.
        // Only the edges the handle moves are snapped; the others keep their values even off the
        // grid.
        int left = r.left(), top = r.top(), right = r.left() + r.width(), bottom = r.top() + r.height();
        if (h == 0 || h == 6 || h == 7) left = m_session.snapped(left + um.x());
        if (h == 2 || h == 3 || h == 4) right = m_session.snapped(right + um.x());
        if (h == 0 || h == 1 || h == 2) top = m_session.snapped(top + um.y());
        if (h == 4 || h == 5 || h == 6) bottom = m_session.snapped(bottom + um.y());
        // Handles an edge dragged past the opposite one: left 5000 and right 3000 become left 3000
        // and width 2000.
        r = QRect(QPoint(std::min(left, right), std::min(top, bottom)), QSize(std::abs(right - left), std::abs(bottom - top)));
        m_session.placeComponents({{c, r, nullptr}}, QStringLiteral("Größe ändern"));
        break;
    }
    case Drag::Rubber: {
        const QRect band = QRect(d->start, pos).normalized();
        // Starts from the present selection and adds whatever the rectangle touches, in all bands;
        // a component need not lie wholly inside.
        QList<Component *> sel = m_session.selection();
        for (const Private::Row &row : std::as_const(d->rows)) {
            QList<Component *> all;
            flatten(row.band->componentList(), all);
            for (Component *c : std::as_const(all))
                if (band.intersects(componentRect(c)) && !sel.contains(c))
                    sel << c;
        }
        m_session.setSelection(sel);
        update();
        break;
    }
    case Drag::BandEdge: {
        Band *b = d->dragBand;
        const Private::Row *row = d->rowOf(b);
        if (b && row && moved)
            m_session.setBandHeight(b, m_session.snapped(m_scale.toMicrometres(pos.y() - row->areaTop)));
        // Needed even when no height was set, because the rows may still hold the preview.
        relayout();
        break;
    }
    }
    // These are plain pointers that do not notice a deletion, so they are kept only for the length
    // of a gesture.
    d->primary = nullptr;
    d->dragBand = nullptr;
    update();
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (auto *sub = qobject_cast<SubReport *>(componentAt(event->position().toPoint())))
        emit subReportOpened(sub);
}

void DesignCanvas::keyPressEvent(QKeyEvent *event)
{
    int dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -1; break;
    case Qt::Key_Right: dx = 1; break;
    case Qt::Key_Up: dy = -1; break;
    case Qt::Key_Down: dy = 1; break;
    case Qt::Key_Delete:
        m_session.deleteSelection();
        return;
    case Qt::Key_Escape:
        // Escape first gives up the chosen kind, with the same signal as after placing; only
        // without one does it clear the selection.
        if (!m_placing.isEmpty()) {
            setPlacingKind(QString());
            emit placed();
        } else {
            m_session.clearSelection();
        }
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (m_session.selection().isEmpty())
        return;
    // Shift resizes by the scale's pixel step; without it the arrows move, by that same step or
    // with Ctrl by a grid step.
    if (event->modifiers() & Qt::ShiftModifier) {
        const int step = m_scale.pixelStep();
        m_session.resizeSelection(dx * step, dy * step);
    } else {
        const int step = event->modifiers() & Qt::ControlModifier ? m_session.gridStep() : m_scale.pixelStep();
        m_session.moveSelection(dx * step, dy * step);
    }
}

bool DesignCanvas::focusNextPrevChild(bool next)
{
    // Tab walks the components in their order.
    const QList<Component *> all = allComponents(m_report, Depth::OwnReport);
    // Returning true even here keeps the focus on the canvas instead of passing it to the next
    // widget.
    if (all.isEmpty())
        return true;
    const QList<Component *> &sel = m_session.selection();
    int i = sel.isEmpty() ? -1 : int(all.indexOf(sel.last()));
    const int n = int(all.size());
    for (int tries = 0; tries < n; ++tries) {
        // Wraps at both ends: of three components, forward from 2 leads to 0, back from 0 or from
        // no selection (-1) to 2. A component the session does not take into the selection is
        // passed over, and n tries end the search.
        i = next ? (i + 1) % n : (i <= 0 ? n - 1 : i - 1);
        m_session.setSelection({all[i]});
        if (m_session.selection().contains(all[i]))
            break;
    }
    return true;
}

void DesignCanvas::contextMenuEvent(QContextMenuEvent *event)
{
    const QPoint pos = event->pos();
    ReportObject *target = nullptr;
    if (Component *c = componentAt(pos)) {
        // mousePressEvent ignores the right button, so the selection is adjusted here; a component
        // already selected keeps the whole selection for the menu.
        if (!m_session.selection().contains(c))
            m_session.setSelection({c});
        if (m_session.selection().contains(c))
            target = c;
    } else {
        for (const Private::Row &r : std::as_const(d->rows))
            if (pos.y() >= r.captionTop && pos.y() < r.areaTop + r.areaHeight)
                target = r.band;
    }
    if (target)
        emit contextMenuRequested(target, event->globalPos());
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QString::fromLatin1(FieldMimeType)))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent *event)
{
    // Captions and the space outside the bands refuse the drop.
    if (bandAt(event->position().toPoint()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent *event)
{
    const QPoint pos = event->position().toPoint();
    Band *band = bandAt(pos);
    const QStringList dragged = QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(FieldMimeType))).split(QLatin1Char('\n'));
    // Data without the field format is empty and splits into a single part, so it is refused here
    // as well.
    if (!band || dragged.size() != 2)
        return;
    d->current = band;
    m_session.placeField(dragged[0], dragged[1], band, m_scale.toMicrometres(pos - bandRect(band).topLeft()));
    event->acceptProposedAction();
}

} // namespace report::designer
