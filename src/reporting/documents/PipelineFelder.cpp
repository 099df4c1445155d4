/*
 * Sets the visibility and aliases of a print pipeline's fields by name or origin, leaving the data
 * alone. Without a pipeline each rule does nothing. The name lists only hide, the language rule
 * can also show a field again, and aliases reach visible fields only, so visibility has to be
 * settled first.
 */
#include "PipelineFelder.h"

#include "platform/report/DataPipeline.h"

namespace ferolt::reporting::pipelinefelder {

const QStringList &systemFelder()
{
    static const QStringList felder = {QStringLiteral("LOCATION"),   QStringLiteral("INSERTUSER"),          QStringLiteral("INSERTDATE"),
                                       QStringLiteral("EDITUSER"),   QStringLiteral("EDITDATE"),            QStringLiteral("ARCHIV"),
                                       QStringLiteral("LOCKED"),     QStringLiteral("LASTPRINTTEMPLATEID"), QStringLiteral("LASTPRINTLAYOUTID"),
                                       QStringLiteral("IMPORTED"),   QStringLiteral("INSTANCECHAIN_ID")};
    return felder;
}

void StandardFelderAusblenden(report::DataPipeline *Pipeline) { perListeAusblenden(Pipeline, systemFelder()); }

void perListeAusblenden(report::DataPipeline *Pipeline, const QStringList &Namen)
{
    if (!Pipeline)
        return;
    for (const report::PipelineField &f : Pipeline->allFields())
        if (f.visible && Namen.contains(f.fieldName, Qt::CaseInsensitive))
            Pipeline->setFieldVisible(f.fieldName, false);
}

// With Sprache 3 only the field ending in 03 stays visible; a value outside 1 to 10 hides all
// slots found.
void sprachRegel(report::DataPipeline *Pipeline, const QString &Praefix, int Sprache)
{
    if (!Pipeline)
        return;
    for (int n = 1; n <= 10; ++n) {
        const QString name = Praefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (Pipeline->findField(name))
            Pipeline->setFieldVisible(name, n == Sprache);
    }
}

void aliasesSetzen(report::DataPipeline *Pipeline, const std::function<QString(const QString &, const QString &)> &alias)
{
    if (!Pipeline)
        return;
    for (const report::PipelineField &f : Pipeline->allFields()) {
        if (!f.visible)
            continue;
        const qsizetype punkt = f.origin.indexOf(QLatin1Char('.'));
        // Both sides of the first point need text: .ID and TABLE. are passed over, while A.B.C is
        // looked up as A and B.C.
        if (punkt <= 0 || punkt == f.origin.size() - 1)
            continue;
        const QString a = alias(f.origin.left(punkt), f.origin.mid(punkt + 1));
        if (!a.isEmpty())
            Pipeline->setFieldAlias(f.fieldName, a);
    }
}

} // namespace ferolt::reporting::pipelinefelder
