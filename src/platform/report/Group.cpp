/*
 * Gives a group its two bands and finds its report through the QObject parent.
 */
#include "Group.h"

#include "Band.h"
#include "Report.h"

namespace report {

Group::Group(QObject *parent)
    : ReportObject(parent), m_header(new Band(Band::GroupHeader, this)), m_footer(new Band(Band::GroupFooter, this))
{
}

Group::~Group() = default;

Report *Group::report() const
{
    // Null while the group has no parent, or one that is no Report.
    return qobject_cast<Report *>(parent());
}

} // namespace report
