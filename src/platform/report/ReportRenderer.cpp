#include "ReportRenderer.h"

#include "Component.h"
#include "GraphicComponents.h"
#include "ReportError.h"
#include "TextMetrics.h"

#include "platform/richtext/RichTextFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace report {

namespace {

int textFlags(int alignment)
{
    switch (alignment) {
    case Component::AlignRight: return Qt::AlignRight;
    case Component::AlignCenter: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// One decoded image per picture: decoding once per page is slow, and the PDF writer stores an
// image that it sees again (the same image object) only once.
QImage decoded(const QByteArray &bytes)
{
    static QHash<QByteArray, QImage> cache;
    auto it = cache.constFind(bytes);
    if (it != cache.constEnd())
        return it.value();
    if (cache.size() > 64)
        cache.clear();
    return cache.insert(bytes, QImage::fromData(bytes)).value();
}

// Where the commands drawn so far on a page may have put paint, kept in rows of the page for a
// quick look-up. Bounds carry two device pixels for antialiased edges.
class DrawnArea
{
public:
    explicit DrawnArea(double rowHeight) : m_rowHeight(rowHeight) {}

    void add(const QRectF &r)
    {
        if (m_everywhere)
            return;
        const QRectF wide = r.adjusted(-2, -2, 2, 2);
        const int first = row(wide.top()), last = row(wide.bottom());
        if (last - first > 1000) {
            m_everywhere = true;
            return;
        }
        if (last >= int(m_rows.size()))
            m_rows.resize(last + 1);
        for (int i = first; i <= last; ++i)
            m_rows[i].push_back(wide);
    }
    void addEverywhere() { m_everywhere = true; }

    bool touches(const QRectF &r) const
    {
        if (m_everywhere)
            return true;
        const int last = std::min(row(r.bottom()), int(m_rows.size()) - 1);
        for (int i = row(r.top()); i <= last; ++i)
            for (const QRectF &q : m_rows[i])
                if (q.intersects(r))
                    return true;
        return false;
    }

private:
    int row(double y) const { return int(std::clamp(std::floor(y / m_rowHeight), 0.0, 1e6)); }

    double m_rowHeight;
    bool m_everywhere = false;
    std::vector<std::vector<QRectF>> m_rows;
};

// Where a text line drawn in its box may put ink (device units), a null box for none; empty when
// it cannot be bounded.
std::optional<QRectF> textInk(const DrawCommand &c, LineInkTable &table, const QRectF &box, double s)
{
    const std::optional<LineInk> line = table.of(c.text);
    if (!line)
        return std::nullopt;
    if (line->ink.isEmpty())
        return QRectF();
    const double advance = line->advance * s, trailing = line->trailing * s;
    // The left end of the line: alignment may count the trailing spaces or not.
    double from = box.left(), to = box.left();
    if (c.alignment == Component::AlignRight) {
        from = box.right() - advance;
        to = from + trailing;
    } else if (c.alignment == Component::AlignCenter) {
        from = box.left() + (box.width() - advance) / 2;
        to = from + trailing / 2;
    }
    // A device of low resolution may round each glyph's advance to whole pixels.
    const double mx = double(c.text.size()) + 0.01 * advance, my = 0.01 * box.height();
    return QRectF(QPointF(from + line->ink.left() * s - mx, box.top() + line->ink.top() * s - my),
                  QPointF(to + line->ink.right() * s + mx, box.top() + line->ink.bottom() * s + my));
}

} // namespace

void renderPage(QPainter &p, const ReportPage &page, const QColor &background)
{
    const double s = p.device()->logicalDpiX() / 25400.0;
    auto rect = [&](const QRect &r) { return QRectF(r.left() * s, r.top() * s, r.width() * s, r.height() * s); };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Texts one after the other mostly share font and colour. Setting a font makes a new device
    // font whose engine the next text looks up again, so font and pen are set only on a change.
    std::optional<QFont> textFont;
    std::optional<QColor> textPen; // none once a line or shape set a pen of its own
    // A text's fill in the background colour over nothing drawn before changes no pixel; left out,
    // it spares the PDF writer a brush and a pen switch per text. What is drawn before the last
    // such fill is tracked for it.
    auto bare = [&](const DrawCommand &c) {
        return c.kind == DrawCommand::Text && c.fill.isValid() && c.fill.rgb() == background.rgb();
    };
    qsizetype lastBare = -1;
    if (background.isValid())
        for (qsizetype i = page.commands.size() - 1; i >= 0 && lastBare < 0; --i)
            if (bare(page.commands[i]))
                lastBare = i;
    bool tracking = false;
    DrawnArea drawn(5000 * s);
    LineInkTable *inkTable = nullptr;
    auto drawnAt = [&](const QRectF &r, double pen) {
        if (tracking)
            drawn.add(r.normalized().adjusted(-pen, -pen, pen, pen));
    };
    for (qsizetype i = 0; i < page.commands.size(); ++i) {
        const DrawCommand &c = page.commands[i];
        const QRectF box = rect(c.box);
        tracking = i < lastBare;
        switch (c.kind) {
        case DrawCommand::Text:
            if (c.fill.isValid() && !(i <= lastBare && bare(c) && !drawn.touches(box))) {
                p.fillRect(box, c.fill);
                drawnAt(box, 0);
            }
            if (!textFont || !(*textFont == c.font) || textFont->resolveMask() != c.font.resolveMask()) {
                p.setFont(substitutedFont(c.font));
                textFont = c.font;
                inkTable = nullptr;
            }
            if (tracking) {
                if (!inkTable)
                    inkTable = &lineInkTable(c.font);
                if (const std::optional<QRectF> ink = textInk(c, *inkTable, box, s)) {
                    if (!ink->isNull())
                        drawn.add(*ink);
                } else
                    drawn.addEverywhere();
            }
            if (!textPen || *textPen != c.color) {
                p.setPen(c.color);
                textPen = c.color;
            }
            p.drawText(box, textFlags(c.alignment) | Qt::AlignTop | Qt::TextDontClip, c.text);
            break;
        case DrawCommand::RichText: {
            // Drawn from the document the layout measured, scaled to the device: the lines break
            // where the layout broke them on every device, and the text is not parsed again.
            const std::shared_ptr<QTextDocument> doc = measuredRichText(c.bytes, c.font, c.box.width());
            const double k = referenceScale(p.device()->logicalDpiX());
            p.save();
            p.translate(box.topLeft());
            p.scale(k, k);
            doc->drawContents(&p, c.stretch ? QRectF() : QRectF(0, 0, box.width() / k, box.height() / k));
            p.restore();
            if (!c.stretch)
                drawnAt(box, 0);
            else if (tracking)
                drawn.addEverywhere();
            break;
        }
        case DrawCommand::Picture: {
            const QImage image = decoded(c.bytes);
            if (image.isNull())
                break;
            QRectF target = box;
            if (!c.stretch) {
                target.setSize(QSizeF(std::min(box.width(), image.width() * s * 25400.0 / 96.0),
                                      std::min(box.height(), image.height() * s * 25400.0 / 96.0)));
            } else if (c.keepAspect) {
                const QSizeF size = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
                target = QRectF(box.topLeft(), size);
            }
            p.drawImage(target, image);
            drawnAt(target, 0);
            break;
        }
        case DrawCommand::Line:
            textPen.reset();
            p.setPen(QPen(c.color, std::max(0.0, c.penWidth * s)));
            p.drawLine(box.topLeft(), box.bottomRight());
            drawnAt(QRectF(box.topLeft(), box.bottomRight()), c.penWidth * s);
            break;
        case DrawCommand::Shape: {
            textPen.reset();
            p.setPen(c.penWidth > 0 ? QPen(c.color, c.penWidth * s) : QPen(Qt::NoPen));
            p.setBrush(c.fill.isValid() ? QBrush(c.fill) : QBrush(Qt::NoBrush));
            switch (c.shapeType) {
            case Shape::Ellipse:
            case Shape::Circle: p.drawEllipse(box); break;
            case Shape::RoundRect:
            case Shape::RoundSquare: p.drawRoundedRect(box, 10, 10, Qt::RelativeSize); break;
            default: p.drawRect(box);
            }
            drawnAt(box, c.penWidth * s);
            break;
        }
        case DrawCommand::Polyline:
        case DrawCommand::Polygon: {
            QPolygonF points;
            for (const QPoint &pt : c.points)
                points << QPointF(pt.x() * s, pt.y() * s);
            textPen.reset();
            p.setPen(c.penWidth > 0 ? QPen(c.color, c.penWidth * s) : QPen(Qt::NoPen));
            if (c.kind == DrawCommand::Polyline) {
                p.setBrush(Qt::NoBrush);
                p.drawPolyline(points);
            } else {
                p.setBrush(c.fill.isValid() ? QBrush(c.fill) : QBrush(Qt::NoBrush));
                p.drawPolygon(points);
            }
            // Joins of sharp corners reach beyond half the pen.
            drawnAt(points.boundingRect(), 2 * c.penWidth * s);
            break;
        }
        case DrawCommand::Pie:
            textPen.reset();
            p.setPen(c.penWidth > 0 ? QPen(c.color, c.penWidth * s) : QPen(Qt::NoPen));
            p.setBrush(c.fill.isValid() ? QBrush(c.fill) : QBrush(Qt::NoBrush));
            p.drawPie(box, c.startAngle, c.spanAngle);
            drawnAt(box, c.penWidth * s);
            break;
        }
    }
    p.restore();
}

QImage renderImage(const ReportPage &page, double dpi)
{
    const double s = dpi / 25400.0;
    QImage image(int(std::lround(page.width * s)), int(std::lround(page.height * s)), QImage::Format_RGB32);
    const int dpm = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dpm);
    image.setDotsPerMeterY(dpm);
    image.fill(Qt::white);
    QPainter p(&image);
    renderPage(p, page, Qt::white);
    return image;
}

void writePdf(const QList<ReportPage> &pages, const QString &path, const PdfSettings &settings)
{
    QPdfWriter writer(path);
    writer.setTitle(settings.title);
    writer.setCreator(settings.creator);
    writer.setResolution(1200);
    auto pageSize = [](const ReportPage &page) {
        return QPageSize(QSizeF(page.width / 1000.0, page.height / 1000.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    };
    if (!pages.isEmpty())
        writer.setPageSize(pageSize(pages.first()));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p;
    if (!p.begin(&writer))
        throw ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(path));
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            writer.setPageSize(pageSize(pages[i]));
            writer.newPage();
        }
        renderPage(p, pages[i], Qt::white); // a PDF page shows the paper behind
    }
    if (!p.end() || !QFile::exists(path))
        throw ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(path));
}

} // namespace report
