/*
 * Reads, writes and lists an object's settings by name through Qt's meta-object, so a subclass
 * needs only to declare its properties. value() and setValue() look the name up with
 * propertyIndex() and throw ReportError when it is unknown. setValue() first fits the value to the
 * property's type, asking enumOf() whether names or numbers of an enumeration apply. isLength()
 * answers from the class infos, not from the property itself.
 */
#include "ReportObject.h"

#include "ReportError.h"

#include <QHash>
#include <QMetaProperty>
#include <QSet>

namespace report {

ReportObject::ReportObject(QObject *parent) : QObject(parent) {}

ReportObject::~ReportObject() = default;

void ReportObject::setName(const QString &name)
{
    m_name = name;
}

int ReportObject::propertyIndex(const QString &name) const
{
    const QMetaObject *mo = metaObject();
    const QByteArray key = name.toLatin1();
    // An unknown name gives -1, which lies below the offset as well, so the one test turns away
    // both cases.
    const int index = mo->indexOfProperty(key.constData());
    // QObject's objectName is not part of the model.
    if (index < ReportObject::staticMetaObject.propertyOffset())
        return -1;
    return index;
}

QStringList ReportObject::propertyNames() const
{
    QStringList names;
    const QMetaObject *mo = metaObject();
    // Base class properties have the lower indexes: name, userName and tag come first, then those
    // of the subclasses.
    for (int i = ReportObject::staticMetaObject.propertyOffset(); i < mo->propertyCount(); ++i)
        names << QString::fromLatin1(mo->property(i).name());
    return names;
}

bool ReportObject::hasProperty(const QString &name) const
{
    return propertyIndex(name) >= 0;
}

QVariant ReportObject::value(const QString &name) const
{
    const int index = propertyIndex(name);
    if (index < 0)
        throw ReportError(QStringLiteral("Das Objekt \"%1\" (%2) hat keine Eigenschaft \"%3\".").arg(m_name, kind(), name));
    return metaObject()->property(index).read(this);
}

void ReportObject::setValue(const QString &name, const QVariant &value)
{
    const int index = propertyIndex(name);
    if (index < 0)
        throw ReportError(QStringLiteral("Das Objekt \"%1\" (%2) hat keine Eigenschaft \"%3\".").arg(m_name, kind(), name));
    const QMetaProperty p = metaObject()->property(index);
    QVariant v = value;
    bool ok = true;
    QMetaEnum e;
    if (enumOf(p, &e)) {
        // A text must be a key in its exact case: "Landscape" gives 1, while "landscape" and "1"
        // fail.
        if (v.typeId() == QMetaType::QString)
            v = e.keyToValue(v.toString().toLatin1().constData(), &ok);
        else
            v = v.toInt(&ok);
        // Only a number that has a key passes; for Orientation 0 and 1 do, 2 does not.
        if (ok && !e.valueToKey(v.toInt()))
            ok = false;
        if (ok)
            v = QVariant(p.metaType(), v.constData());
    } else if (v.metaType() != p.metaType()) {
        ok = v.convert(p.metaType());
    }
    // The message quotes value because a failed conversion may already have overwritten v.
    if (!ok || !p.write(this, v))
        throw ReportError(QStringLiteral("Der Wert \"%1\" passt nicht zur Eigenschaft \"%2\" des Objekts \"%3\".")
                              .arg(value.toString(), name, m_name));
}

bool ReportObject::enumOf(const QMetaProperty &p, QMetaEnum *result)
{
    if (p.isEnumType()) {
        *result = p.enumerator();
        return true;
    }
    const QMetaType type = p.metaType();
    if (!(type.flags() & QMetaType::IsEnumeration) || !type.metaObject())
        return false;
    // The type name carries its scopes but the enumerator is listed without them:
    // "report::Report::Units" becomes "Units".
    QByteArray name = type.name();
    name = name.mid(name.lastIndexOf(':') + 1);
    const int index = type.metaObject()->indexOfEnumerator(name.constData());
    if (index < 0)
        return false;
    *result = type.metaObject()->enumerator(index);
    return true;
}

bool ReportObject::isLength(const QString &name) const
{
    // Asked for every property a template loads: each class's lengths are gathered once.
    thread_local QHash<const QMetaObject *, QSet<QString>> lengthsOf;
    const QMetaObject *mo = metaObject();
    auto it = lengthsOf.constFind(mo);
    if (it == lengthsOf.constEnd()) {
        QSet<QString> lengths;
        // The count takes in the base classes, so a subclass keeps inherited lengths and adds its
        // own. For a Report marginTop is a length, copies is not.
        for (int i = 0; i < mo->classInfoCount(); ++i) {
            const QMetaClassInfo info = mo->classInfo(i);
            if (qstrcmp(info.name(), "lengths") == 0)
                for (const QString &n : QString::fromLatin1(info.value()).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    lengths.insert(n);
        }
        it = lengthsOf.insert(mo, lengths);
    }
    return it->contains(name);
}

} // namespace report
