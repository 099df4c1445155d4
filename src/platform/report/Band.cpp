/*
 * Links a band's type to its kind name through the enum's meta data and finds its report through
 * its parent, which is either a group or the report itself.
 */
#include "Band.h"

#include "Group.h"
#include "Report.h"

#include <QMetaEnum>

namespace report {

Band::Band(Type type, QObject *parent) : ReportObject(parent), ComponentContainer(this), m_type(type)
{
    m_height = type == PageStyle ? 0 : 13229;
}

Band::~Band() = default;

QString Band::kindOf(Type type)
{
    return QString::fromLatin1(QMetaEnum::fromType<Type>().valueToKey(type)) + QStringLiteral("Band");
}

bool Band::typeOfKind(const QString &kind, Type *type)
{
    if (!kind.endsWith(QStringLiteral("Band")))
        return false;
    bool ok; // keyToValue sets it
    // "DetailBand" is looked up as "Detail"; on an unknown name *type stays untouched.
    const int v = QMetaEnum::fromType<Type>().keyToValue(kind.chopped(4).toLatin1().constData(), &ok);
    if (ok)
        *type = Type(v);
    return ok;
}

Group *Band::group() const
{
    return qobject_cast<Group *>(parent());
}

Report *Band::report() const
{
    if (Group *g = group())
        return g->report();
    return qobject_cast<Report *>(parent());
}

} // namespace report
