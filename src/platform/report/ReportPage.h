#pragma once

// A laid-out page: a retained list of draw commands in micrometres, in drawing order. The
// renderers draw them on any device; exporters read them.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>

namespace report {

struct DrawCommand
{
    enum Kind { Text, RichText, Picture, Line, Shape };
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
    QString component; // component name, for tests and exporters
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
