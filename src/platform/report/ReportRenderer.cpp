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
#include <cmath>
#include <optional>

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

} // namespace

void renderPage(QPainter &p, const ReportPage &page)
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
    for (const DrawCommand &c : page.commands) {
        const QRectF box = rect(c.box);
        switch (c.kind) {
        case DrawCommand::Text:
            if (c.fill.isValid())
                p.fillRect(box, c.fill);
            if (!textFont || !(*textFont == c.font) || textFont->resolveMask() != c.font.resolveMask()) {
                p.setFont(substitutedFont(c.font));
                textFont = c.font;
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
            break;
        }
        case DrawCommand::Line:
            textPen.reset();
            p.setPen(QPen(c.color, std::max(0.0, c.penWidth * s)));
            p.drawLine(box.topLeft(), box.bottomRight());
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
            break;
        }
        case DrawCommand::Pie:
            textPen.reset();
            p.setPen(c.penWidth > 0 ? QPen(c.color, c.penWidth * s) : QPen(Qt::NoPen));
            p.setBrush(c.fill.isValid() ? QBrush(c.fill) : QBrush(Qt::NoBrush));
            p.drawPie(box, c.startAngle, c.spanAngle);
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
    renderPage(p, page);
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
        renderPage(p, pages[i]);
    }
    if (!p.end() || !QFile::exists(path))
        throw ReportError(QStringLiteral("Die PDF-Datei \"%1\" kann nicht geschrieben werden.").arg(path));
}

} // namespace report
