/*
 * Turns one rule description into SQL text and runs nothing itself. Parts 1 and 5 of the template
 * and the optional columns of the rule row all follow from whether a leading part is given, so
 * both inserts must be changed together.
 */
#include "NumberRules.h"

namespace testsupport {

QStringList NummernRegelAnlegen(const NummernRegel &r)
{
    const bool vorne = !r.Teil.isEmpty();
    QString cols = QStringLiteral("ID, ASSIGNED_TO"), vals = QStringLiteral("%1, %2").arg(r.ID).arg(r.Art);
    QString rcols = QStringLiteral("ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, PART1");
    QString rvals = QStringLiteral("%1, '%2', 1, %1, %3, %4, %5, %6, 1")
                        .arg(r.ID)
                        .arg(r.Bezeichnung)
                        .arg(r.Art)
                        .arg(r.KontaktID)
                        .arg(r.BenutzerID)
                        .arg(r.Standard ? -1 : 0);
    // Parts 2 to 4 are always switched off with position -1. With "<JAHR>" part 1 gets index 3 and
    // position 1, the number in part 5 gets position 2, and the rule row gets PART2 '<JAHR>' with
    // separator '-'.
    for (int k = 1; k <= 4; ++k) {
        const bool aktiv = vorne && k == 1;
        cols += QStringLiteral(", PART%1_ACTIVE, PART%1_LABEL, PART%1_DEFAULT_INDEX, PART%1_POSITION").arg(k);
        // Index 3 is the year, 0 a text of the rule.
        vals += aktiv ? QStringLiteral(", -1, 'T1', %1, 1").arg(r.Teil == QLatin1String("<JAHR>") ? 3 : 0) : QStringLiteral(", 0, NULL, 0, -1");
    }
    if (vorne) {
        rcols += QStringLiteral(", PART2, SEPERATOR1");
        rvals += QStringLiteral(", '%1', '-'").arg(r.Teil);
    }
    cols += QStringLiteral(", PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION");
    // Without a leading part the number moves up to position 1.
    vals += QStringLiteral(", -1, '<NUMMER>', 4, %1").arg(vorne ? 2 : 1);
    return {QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (%1) values (%2)").arg(cols, vals),
            QStringLiteral("insert into SUP_NUMERATION_RULES (%1) values (%2)").arg(rcols, rvals)};
}

} // namespace testsupport
