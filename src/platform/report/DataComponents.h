/*
 * The classes add little of their own to Component: each gives its kind name, reports itself
 * data-aware and declares the properties it exposes. Accessors named in a property but not defined
 * here are inherited from Component. The definition format walks the declared properties through
 * the meta-object, so a property line is what gets a setting stored and read back under that name.
 */
#pragma once

// The data-aware components: each shows a field of a pipeline (by the pipeline's user name).

#include "Component.h"

namespace report {

// Only the value of blankWhenZero is kept in this class; the other seven properties work on
// settings held by Component.
class DBText : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(QString hyperlink READ hyperlink WRITE setHyperlink)
    Q_PROPERTY(bool blankWhenZero READ blankWhenZero WRITE setBlankWhenZero)
public:
    using Component::Component;
    // Definitions store this text as the component's kind and look it up in the factory's table on
    // reading, so it has to stay the same as the name there or stored reports no longer load.
    QString kind() const override { return QStringLiteral("DBText"); }
    bool isDataAware() const override { return true; }
    bool blankWhenZero() const { return m_blankWhenZero; }
    void setBlankWhenZero(bool v) { m_blankWhenZero = v; }

private:
    // The default also applies to a definition that lacks the property, because the reader sets
    // only the properties it finds.
    bool m_blankWhenZero = false;
};

class DBMemo : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("DBMemo"); }
    bool isDataAware() const override { return true; }
};

class DBRichText : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool ownFonts READ ownFonts WRITE setOwnFonts)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("DBRichText"); }
    bool isDataAware() const override { return true; }
};

// A sum, count, minimum, maximum or average of a field over the rows printed.
class DBCalc : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(CalcType calcType READ calcType WRITE setCalcType)
    Q_PROPERTY(QString resetGroup READ resetGroup WRITE setResetGroup)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    enum CalcType { Sum, Count, Minimum, Maximum, Average };
    // Puts the key names into the meta-object. Definitions store an enum by its key, such as
    // "Average", so the enumerators may change their order, but a stored key that no longer exists
    // is refused on reading.
    Q_ENUM(CalcType)
    using Component::Component;
    QString kind() const override { return QStringLiteral("DBCalc"); }
    bool isDataAware() const override { return true; }
    CalcType calcType() const { return m_calcType; }
    void setCalcType(CalcType t) { m_calcType = t; }
    // Break name of the group at whose start the value begins again; empty: never.
    const QString &resetGroup() const { return m_resetGroup; }
    // Stored as given; nothing here checks that a group of that name exists.
    void setResetGroup(const QString &g) { m_resetGroup = g; }

private:
    CalcType m_calcType = Sum;
    QString m_resetGroup;
};

// Only the graphic type and the centring are kept here; stretching, aspect and automatic size use
// the accessors of Component.
class DBImage : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString dataPipeline READ dataPipeline WRITE setDataPipeline)
    Q_PROPERTY(QString dataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString graphicType READ graphicType WRITE setGraphicType)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
    Q_PROPERTY(bool keepAspect READ keepAspect WRITE setKeepAspect)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("DBImage"); }
    bool isDataAware() const override { return true; }
    // "PNG", "JPEG" or empty (recognised from the bytes).
    const QString &graphicType() const { return m_graphicType; }
    void setGraphicType(const QString &t) { m_graphicType = t; }
    bool center() const { return m_center; }
    void setCenter(bool v) { m_center = v; }

private:
    QString m_graphicType;
    bool m_center = false;
};

} // namespace report
