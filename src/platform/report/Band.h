#pragma once

// A band of a report: title, header, detail, footer, summary, page summary, the header and
// footer of a group, and the page-style band drawn under each page.

#include "Component.h"

namespace report {

class Group;

class Band : public ReportObject, public ComponentContainer
{
    Q_OBJECT
    Q_CLASSINFO("lengths", "height")
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(int height READ height WRITE setHeight)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(bool staticHeight READ staticHeight WRITE setStaticHeight)
    Q_PROPERTY(bool designLocked READ designLocked WRITE setDesignLocked)
public:
    enum Type { Title, Header, Detail, Footer, Summary, PageSummary, GroupHeader, GroupFooter, PageStyle };
    Q_ENUM(Type)

    explicit Band(Type type, QObject *parent = nullptr);
    ~Band() override;

    Type type() const { return m_type; }
    QString kind() const override { return kindOf(m_type); }
    static QString kindOf(Type type);
    // The type of a kind name; false when the name is none.
    static bool typeOfKind(const QString &kind, Type *type);

    Report *report() const override;
    // The group of a group header or footer.
    Group *group() const;

    const QString &caption() const { return m_caption; }
    void setCaption(const QString &c) { m_caption = c; }
    int height() const { return m_height; }
    void setHeight(int v) { m_height = v; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool v) { m_visible = v; }
    // Prints with its designed height instead of growing with its contents.
    bool staticHeight() const { return m_staticHeight; }
    void setStaticHeight(bool v) { m_staticHeight = v; }
    // The designer neither moves nor resizes it.
    bool designLocked() const { return m_designLocked; }
    void setDesignLocked(bool v) { m_designLocked = v; }


private:
    Type m_type;
    QString m_caption;
    int m_height = 0;
    bool m_visible = true;
    bool m_staticHeight = false;
    bool m_designLocked = false;
};

} // namespace report
