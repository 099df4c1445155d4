/*
 * Lets the rewrites of a template handle one report at a time, by finding its components, passing
 * its code and calculations through a function and telling which components carry a font.
 */
#include "uUN_ReportvorlageWalk.h"

#include "platform/report/DataComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"

namespace vorlagenwalk {

QList<report::Component *> eigeneKomponenten(const report::Report &r)
{
    return report::allComponents(r, report::Depth::OwnReport);
}

void berechnungenBearbeiten(report::Report &r, const std::function<QString(const QString &)> &aendern)
{
    // The code is set even when the function returns it unchanged; a caller that must know about
    // changes has to note them in its function, as RAPCodePruefenAnpassen() does.
    r.setCode(aendern(r.code()));
    for (report::Component *c : eigeneKomponenten(r))
        if (auto *v = qobject_cast<report::Variable *>(c))
            v->setCalculation(aendern(v->calculation()));
}

bool hatBerechnungen(const report::Report &r)
{
    if (!r.code().trimmed().isEmpty())
        return true;
    // Blank calculations do not count.
    for (report::Component *c : eigeneKomponenten(r))
        if (auto *v = qobject_cast<report::Variable *>(c); v && !v->calculation().trimmed().isEmpty())
            return true;
    return false;
}

bool hatSchrift(const report::Component &c)
{
    return qobject_cast<const report::Label *>(&c) || qobject_cast<const report::Memo *>(&c)
           || qobject_cast<const report::SystemVariable *>(&c) || qobject_cast<const report::Variable *>(&c)
           || qobject_cast<const report::TextDrawing *>(&c) || qobject_cast<const report::DBText *>(&c)
           || qobject_cast<const report::DBMemo *>(&c) || qobject_cast<const report::DBCalc *>(&c);
}

} // namespace vorlagenwalk
