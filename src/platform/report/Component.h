#pragma once

// A component placed in a band or a region. Positions and sizes are micrometres. The storage for
// the settings that several kinds share (display format, autosize, word wrap, hyperlink, stretch,
// keep aspect, pipeline and field) lives here; each kind publishes as properties only those that
// apply to it, so the designer offers and the format writes exactly those.

#include "ReportObject.h"

#include <QColor>
#include <QFont>

namespace report {

class Band;
class Region;

class Component : public ReportObject
{
    Q_OBJECT
    Q_CLASSINFO("lengths", "left,top,width,height")
    Q_PROPERTY(int left READ left WRITE setLeft)
    Q_PROPERTY(int top READ top WRITE setTop)
    Q_PROPERTY(int width READ width WRITE setWidth)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QFont font READ font WRITE setFont)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(bool transparent READ isTransparent WRITE setTransparent)
public:
    enum Alignment { AlignLeft, AlignRight, AlignCenter, AlignJustify };
    Q_ENUM(Alignment)

    explicit Component(QObject *parent = nullptr);
    ~Component() override;

    void setName(const QString &name) override;
    Report *report() const override;
    // The band the component lies in (through its regions), or none.
    Band *band() const;
    // The region it lies in directly, or none.
    Region *region() const;

    int left() const { return m_left; }
    void setLeft(int v) { m_left = v; }
    int top() const { return m_top; }
    void setTop(int v) { m_top = v; }
    int width() const { return m_width; }
    void setWidth(int v) { m_width = v; }
    int height() const { return m_height; }
    void setHeight(int v) { m_height = v; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    const QFont &font() const { return m_font; }
    void setFont(const QFont &f) { m_font = f; }
    const QColor &fontColor() const { return m_fontColor; }
    void setFontColor(const QColor &c) { m_fontColor = c; }
    const QColor &color() const { return m_color; }
    void setColor(const QColor &c) { m_color = c; }
    bool isTransparent() const { return m_transparent; }
    void setTransparent(bool v) { m_transparent = v; }

    // Data-aware kinds show a field of a pipeline (named by the pipeline's user name).
    virtual bool isDataAware() const { return false; }
    const QString &dataPipeline() const { return m_dataPipeline; }
    void setDataPipeline(const QString &userName) { m_dataPipeline = userName; }
    const QString &dataField() const { return m_dataField; }
    void setDataField(const QString &field) { m_dataField = field; }

    // Shared settings; a kind publishes those that apply to it.
    const QString &displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &f) { m_displayFormat = f; }
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool v) { m_autoSize = v; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v) { m_wordWrap = v; }
    const QString &hyperlink() const { return m_hyperlink; }
    void setHyperlink(const QString &h) { m_hyperlink = h; }
    bool stretch() const { return m_stretch; }
    void setStretch(bool v) { m_stretch = v; }
    // A rich text prints its runs in their own font families instead of the component's.
    bool ownFonts() const { return m_ownFonts; }
    void setOwnFonts(bool v) { m_ownFonts = v; }
    bool keepAspect() const { return m_keepAspect; }
    void setKeepAspect(bool v) { m_keepAspect = v; }
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment a) { m_alignment = a; }

private:
    int m_left = 0;
    int m_top = 0;
    int m_width = 25400;
    int m_height = 4233;
    bool m_visible = true;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    QColor m_color = Qt::white;
    bool m_transparent = false;
    QString m_dataPipeline;
    QString m_dataField;
    QString m_displayFormat;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    QString m_hyperlink;
    bool m_stretch = false;
    bool m_ownFonts = false;
    bool m_keepAspect = false;
    Alignment m_alignment = AlignLeft;
};

// The ordered, owned components of a band or a region.
class ComponentList
{
public:
    explicit ComponentList(ReportObject *owner) : m_owner(owner) {}
    ~ComponentList();
    ComponentList(const ComponentList &) = delete;
    ComponentList &operator=(const ComponentList &) = delete;

    const QList<Component *> &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    Component *at(int i) const { return m_items.at(i); }
    // Takes the component over. An empty name becomes a free one of its kind ("Label1"); a
    // name already used in the report raises ReportError (and the component is deleted).
    Component *add(Component *component);
    // The same at that position of the drawing order (the designer's undo puts a component back
    // where it was).
    Component *insert(int index, Component *component);
    int indexOf(const Component *component) const { return int(m_items.indexOf(component)); }
    // Hands the component to the caller, no longer owned.
    Component *take(Component *component);
    void clear();

private:
    ReportObject *m_owner;
    QList<Component *> m_items;
};

// What bands and regions share: their components.
class ComponentContainer
{
public:
    ComponentList &components() { return m_components; }
    const QList<Component *> &componentList() const { return m_components.items(); }
    // Adds a new component of type T under the given name (empty: a free one).
    template<class T>
    T *add(const QString &name = QString())
    {
        T *c = new T;
        c->setName(name);
        return static_cast<T *>(m_components.add(c));
    }

protected:
    explicit ComponentContainer(ReportObject *owner) : m_components(owner) {}
    ~ComponentContainer() = default;
    ComponentList m_components;
};

} // namespace report
