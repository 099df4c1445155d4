#pragma once

// The field rules every print pipeline shares: hiding the audit and system columns, hiding by
// name, showing one language slot of a prefix, and the aliases found through the fields' origins.

#include <QString>
#include <QStringList>
#include <functional>

namespace report {
class DataPipeline;
}

namespace ferolt::reporting::pipelinefelder {

// LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, ARCHIV, LOCKED, LASTPRINTTEMPLATEID,
// LASTPRINTLAYOUTID, IMPORTED, INSTANCECHAIN_ID.
const QStringList &systemFelder();
void StandardFelderAusblenden(report::DataPipeline *Pipeline);
// Hides every field of the pipeline whose name is in the list (ignoring case); others stay.
void perListeAusblenden(report::DataPipeline *Pipeline, const QStringList &Namen);
// For slot 01 to 10: the field prefix + slot, where the pipeline has it, is visible exactly for
// the slot given.
void sprachRegel(report::DataPipeline *Pipeline, const QString &Praefix, int Sprache);
// For every visible field whose origin has a table and a column (split at the first point):
// the alias the look-up gives, when it gives one.
void aliasesSetzen(report::DataPipeline *Pipeline, const std::function<QString(const QString &, const QString &)> &alias);

} // namespace ferolt::reporting::pipelinefelder
