#pragma once

// The components that print a text of their own: label, memo, system variable, variable and
// the text drawing the program places on a page at run time.

#include "Component.h"

namespace report {

class Label : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
    Q_PROPERTY(QString hyperlink READ hyperlink WRITE setHyperlink)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("Label"); }
    const QString &caption() const { return m_caption; }
    void setCaption(const QString &c) { m_caption = c; }

private:
    QString m_caption;
};

class Memo : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool stretch READ stretch WRITE setStretch)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("Memo"); }
    // The lines, joined by line feeds.
    const QString &text() const { return m_text; }
    void setText(const QString &t) { m_text = t; }

private:
    QString m_text;
};

// Page number, page count, print date and the like, filled in while printing.
class SystemVariable : public Component
{
    Q_OBJECT
    Q_PROPERTY(VariableType variableType READ variableType WRITE setVariableType)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
public:
    enum VariableType { PrintDateTime, PrintDate, PrintTime, PageNo, PageCount, PageNoOfCount, DocumentName, DataRowNo };
    Q_ENUM(VariableType)
    using Component::Component;
    QString kind() const override { return QStringLiteral("SystemVariable"); }
    VariableType variableType() const { return m_type; }
    void setVariableType(VariableType t) { m_type = t; }

private:
    VariableType m_type = PrintDateTime;
};

// A value the report's code computes (its calculation) for each print of the component.
class Variable : public Component
{
    Q_OBJECT
    Q_PROPERTY(DataType dataType READ dataType WRITE setDataType)
    Q_PROPERTY(QString calculation READ calculation WRITE setCalculation)
    Q_PROPERTY(QString resetGroup READ resetGroup WRITE setResetGroup)
    Q_PROPERTY(QString displayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
public:
    enum DataType { String, Integer, Double, Currency, Date, DateTime, Boolean };
    Q_ENUM(DataType)
    using Component::Component;
    QString kind() const override { return QStringLiteral("Variable"); }
    DataType dataType() const { return m_dataType; }
    void setDataType(DataType t) { m_dataType = t; }
    const QString &calculation() const { return m_calculation; }
    void setCalculation(const QString &c) { m_calculation = c; }
    // Break name of the group at whose start the value begins again; empty: never.
    const QString &resetGroup() const { return m_resetGroup; }
    void setResetGroup(const QString &g) { m_resetGroup = g; }

private:
    DataType m_dataType = String;
    QString m_calculation;
    QString m_resetGroup;
};

// A text drawn onto a page while printing (the pro-forma title, for example).
class TextDrawing : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(bool isMemo READ isMemo WRITE setMemo)
    Q_PROPERTY(Component::Alignment alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool autoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool wordWrap READ wordWrap WRITE setWordWrap)
public:
    using Component::Component;
    QString kind() const override { return QStringLiteral("TextDrawing"); }
    const QString &text() const { return m_text; }
    void setText(const QString &t) { m_text = t; }
    bool isMemo() const { return m_memo; }
    void setMemo(bool v) { m_memo = v; }

private:
    QString m_text;
    bool m_memo = false;
};

} // namespace report
