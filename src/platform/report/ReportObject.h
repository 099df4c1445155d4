#pragma once

// The base of every object of a report definition: report, band, group and component. Each has
// a kind, a component name, a user name and a tag, and all its settings are Qt properties, so
// code and the designer read, write and list them by name.

#include <QList>
#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace report {

class Report;

// A property a newer program wrote that this one does not know: its element kept as read
// (as XML) and written back unchanged.
struct KeptProperty
{
    QString name;
    QString xml;
    bool operator==(const KeptProperty &o) const = default;
};

class ReportObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(QString userName READ userName WRITE setUserName)
    Q_PROPERTY(int tag READ tag WRITE setTag)
public:
    explicit ReportObject(QObject *parent = nullptr);
    ~ReportObject() override;

    // The kind as the definition format names it ("Label", "DetailBand", "Group", "Report").
    virtual QString kind() const = 0;

    // The component name that program code uses; unique among the objects of its report.
    const QString &name() const { return m_name; }
    virtual void setName(const QString &name);
    // The name the user gives in the designer (templates refer to it).
    const QString &userName() const { return m_userName; }
    void setUserName(const QString &name) { m_userName = name; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    // The report the object belongs to (itself for a report).
    virtual Report *report() const = 0;

    // Properties by name. Names are those of the Qt properties (without QObject's own);
    // an unknown name raises ReportError naming it, so does a value that does not convert.
    QStringList propertyNames() const;
    bool hasProperty(const QString &name) const;
    QVariant value(const QString &name) const;
    void setValue(const QString &name, const QVariant &value);
    // Properties measured in micrometres (written in millimetres by the definition format).
    bool isLength(const QString &name) const;

    // The enumeration of an enumeration property (also one declared in a base class's scope).
    static bool enumOf(const QMetaProperty &property, QMetaEnum *result);

    QList<KeptProperty> &keptProperties() { return m_kept; }
    const QList<KeptProperty> &keptProperties() const { return m_kept; }

protected:
    void setNameUnchecked(const QString &name) { m_name = name; }

private:
    int propertyIndex(const QString &name) const;

    QString m_name;
    QString m_userName;
    int m_tag = 0;
    QList<KeptProperty> m_kept;
};

} // namespace report
