/*
 * Keeps the settings of the fixed-content components as Qt properties on top of Component, so that
 * generic code can read and set them by name through the meta-object. The setters only store the
 * value, without a check or a change signal, so a caller that shows the component has to refresh
 * it itself. Each class names itself through kind(), and the inherited constructors leave the
 * members at the defaults written beside them. PageBreak adds no data of its own.
 */
#pragma once

// The components with a fixed content that is not plain text: rich text, image, shape, line and
// the page break.

#include "Component.h"

#include <QByteArray>

namespace report {

// Only richText and mailMerge are stored in this class; the accessors behind stretch and ownFonts
// are inherited through Component.
class RichText : public Component
{
    Q_OBJECT
    Q_PROPERTY(QByteArray richText READ richText WRITE setRichText)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool mailMerge READ mailMerge WRITE setMailMerge)
    Q_PROPERTY(bool ownFonts READ ownFonts WRITE setOwnFonts)
public:
    using Component::Component;
    // The kind is written with the object in a template file, so a change to this string changes
    // the file format.
    QString kind() const override { return QStringLiteral("RichText"); }
    // Tokens "<<Pipeline.Alias>>" in the text print as the field's current value.
    bool mailMerge() const { return m_mailMerge; }
    void setMailMerge(bool v) { m_mailMerge = v; }
    // The bytes of the program's rich-text format.
    const QByteArray &richText() const { return m_richText; }
    void setRichText(const QByteArray &b) { m_richText = b; }
    // Works from m_richText alone: mailMerge is not consulted, so switching it does not change the
    // result.
    QString plainText() const;

private:
    QByteArray m_richText;
    bool m_mailMerge = false;
};

// Only the picture bytes and the centring are stored here; the accessors for stretch, keepAspect,
// autoSize and hyperlink are inherited through Component.
class Image : public Component
{
    Q_OBJECT
    Q_PROPERTY(QByteArray picture READ picture WRITE setPicture)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool keepAspect READ keepAspect WRITE setKeepAspect)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(QString hyperlink READ hyperlink WRITE setHyperlink)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("Image"); }
    // PNG or JPEG bytes as stored.
    const QByteArray &picture() const { return m_picture; }
    // The bytes are not decoded here, so data that is no picture goes unnoticed at this point.
    void setPicture(const QByteArray &b) { m_picture = b; }
    bool center() const { return m_center; }
    void setCenter(bool v) { m_center = v; }

private:
    QByteArray m_picture;
    bool m_center = false;
};

// The class info names penWidth as a length, because its int type alone would not tell a length
// from a plain number.
class Shape : public Component
{
    Q_OBJECT
    Q_CLASSINFO("lengths", "penWidth")
    Q_PROPERTY(ShapeType shapeType READ shapeType WRITE setShapeType)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
    Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)
public:
    // Q_ENUM makes these names known to the meta-object, so renaming a value also changes the text
    // it is looked up by.
    enum ShapeType { Rectangle, RoundRect, Ellipse, Circle, Square, RoundSquare };
    Q_ENUM(ShapeType)
    using Component::Component;
    QString kind() const override { return QStringLiteral("Shape"); }
    ShapeType shapeType() const { return m_shape; }
    void setShapeType(ShapeType s) { m_shape = s; }
    const QColor &penColor() const { return m_penColor; }
    void setPenColor(const QColor &c) { m_penColor = c; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int v) { m_penWidth = v; }

private:
    ShapeType m_shape = Rectangle;
    QColor m_penColor = Qt::black;
    int m_penWidth = 265;
};

// Has no end points of its own: position picks the edge, so moving or resizing the component moves
// the line with it.
class Line : public Component
{
    Q_OBJECT
    Q_CLASSINFO("lengths", "penWidth")
    Q_PROPERTY(Position position READ position WRITE setPosition)
    Q_PROPERTY(Style style READ style WRITE setStyle)
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
    Q_PROPERTY(int penWidth READ penWidth WRITE setPenWidth)
public:
    // Which edge of its rectangle the line is drawn along.
    enum Position { Top, Bottom, Left, Right };
    Q_ENUM(Position)
    enum Style { Solid, Dash, Dot, DoubleLine };
    Q_ENUM(Style)
    using Component::Component;
    QString kind() const override { return QStringLiteral("Line"); }
    Position position() const { return m_position; }
    void setPosition(Position p) { m_position = p; }
    Style style() const { return m_style; }
    void setStyle(Style s) { m_style = s; }
    const QColor &penColor() const { return m_penColor; }
    void setPenColor(const QColor &c) { m_penColor = c; }
    int penWidth() const { return m_penWidth; }
    void setPenWidth(int v) { m_penWidth = v; }

private:
    Position m_position = Top;
    Style m_style = Solid;
    QColor m_penColor = Qt::black;
    int m_penWidth = 265;
};

// Starts a new page where it stands.
class PageBreak : public Component
{
    Q_OBJECT
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("PageBreak"); }
};

} // namespace report
