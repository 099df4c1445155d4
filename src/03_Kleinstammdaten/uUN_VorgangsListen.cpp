/*
 * Builds the queries and special rows for the category and state tables; the two specs share the
 * label columns and differ in the extra columns and the sort order.
 */
#include "uUN_VorgangsListen.h"

namespace ferolt::lookups {

namespace {
// Ends with a comma so that each spec can append its own columns.
const QString kLabelsVorgangsListen = QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, "
                                       "LABEL_L07, LABEL_L08, LABEL_L09, LABEL_L10, ");
}

LookupListSpec documentCategorySpec(const QString &table)
{
    // Of the rows with an ID below 1, only -12000 is read.
    return LookupListSpec{{kLabelsVorgangsListen + QStringLiteral("DEFAULT_CATEGORY"), QStringLiteral("from ") + table,
                           QStringLiteral("where (ID > 0) or (ID = -12000) order by LABEL_L01")},
                          QStringLiteral("(Kategorie auswählen)"), QStringLiteral("<neue Kategorie anlegen...>"), 32,
                          QStringLiteral("DEFAULT_CATEGORY")};
}

LookupListSpec documentStateSpec(const QString &table)
{
    // Manual states (0 days) first, then the timed ones by ascending days, so the state task
    // writes the longest elapsed state last.
    LookupListSpec s{{kLabelsVorgangsListen + QStringLiteral("DEFAULT_STATE, DURATION"), QStringLiteral("from ") + table,
                      QStringLiteral("where (ID > 0) or (ID = -12000) order by DURATION, LABEL_L01")},
                     QStringLiteral("(Status auswählen)"), QStringLiteral("<neuen Status anlegen...>"), 32,
                     QStringLiteral("DEFAULT_STATE")};
    // Sorting by label would undo the order by DURATION that the query sets up.
    s.germanOrder = false;
    return s;
}

} // namespace ferolt::lookups
