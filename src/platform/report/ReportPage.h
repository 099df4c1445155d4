#pragma once

// A laid-out page: a retained list of draw commands in micrometres, in drawing order. The
// renderers draw them on any device; exporters read them.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPolygon>
#include <QRect>
#include <QString>

namespace report {

struct DrawCommand
{
    enum Kind { Text, RichText, Picture, Line, Shape, Polyline, Polygon, Pie };
    Kind kind = Text;
    QRect box;          // micrometres from the page's top left corner
    QString text;       // Text: one line
    QByteArray bytes;   // RichText: the rich-text layer's bytes; Picture: PNG or JPEG
    QFont font;
    QColor color = Qt::black; // text or pen colour
    QColor fill;              // background, invalid for none
    int alignment = 0;        // Component::Alignment
    int penWidth = 0;         // micrometres
    int shapeType = 0;        // Shape::ShapeType
    bool keepAspect = false;
    bool stretch = false;
    bool fitsBox = false; // Text: of a box that neither grows nor wraps (ends before its neighbour)
    QPolygon points;    // Polyline, Polygon: micrometres on the page
    int startAngle = 0; // Pie: sixteenths of a degree, counter-clockwise from three o'clock
    int spanAngle = 0;
    QString component; // component name, for tests and exporters

    // Moves the command on the page, its points with it.
    void translate(int dx, int dy)
    {
        box.translate(dx, dy);
        points.translate(dx, dy);
    }
};

struct ReportPage
{
    int number = 0; // absolute, from 1
    int width = 0;  // micrometres
    int height = 0;
    QList<DrawCommand> commands;

    // The texts of the page in drawing order (for exporters and tests).
    QStringList texts() const;
};

} // namespace report
