/*
 * Reads the users in one query and returns pairs of ID and display name, sorted by USERNAME even
 * where NAME1 is shown.
 */
#include "BenutzerNamen.h"
#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbQuery.h"

namespace ferolt::processing {

QList<QPair<int, QString>> BenutzerNamen()
{
    QList<QPair<int, QString>> namen;
    TempCursor c = hauptdatenModul().HoleFreienTEMPCursor(nullptr);
    c->sql() << QStringLiteral("select ID, USERNAME, NAME1 from BAS_USERS order by USERNAME");
    for (c->open(); !c->eof(); c->next()) {
        // Trimmed before the test, so a NAME1 of blanks counts as empty and USERNAME is taken
        // instead.
        const QString n = c->field(QStringLiteral("NAME1")).asString().trimmed();
        namen << qMakePair(c->field(QStringLiteral("ID")).asInteger(), n.isEmpty() ? c->field(QStringLiteral("USERNAME")).asString() : n);
    }
    return namen;
}

} // namespace ferolt::processing
