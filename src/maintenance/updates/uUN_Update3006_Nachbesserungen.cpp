#include "uUN_Update3006_Nachbesserungen.h"

#include "uFR_UpdatesVersion2DM.h"
#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

void Update3006_Nachbesserungen(db::FbTransaction &t)
{
    WarenbuchungenPruefen(t, true);

    // The user's own variables stay; the generator stays where the user's rows put it.
    {
        db::FbQuery q(t.connection(), &t);
        q.sql() << QStringLiteral("delete from SUP_TEXT_VARIABLES where IS_SYSTEM = -1");
        q.execute();
    }
    SchemaSkriptAusfuehren(t, QStringLiteral("181_text_variables.sql"),
                           [](const QString &s) { return s.startsWith(QLatin1String("INSERT INTO SUP_TEXT_VARIABLES"), Qt::CaseInsensitive); });

    // The designer's names of the linked documents, the processing figures and the print
    // template's flags of linked documents.
    SchemaSkriptAusfuehren(t, QStringLiteral("627_report_dictionary_documents.sql"), [](const QString &s) {
        return s.contains(QLatin1String("VALUES ('SP_INSTANCECHAINS_POSITIONS_UNF', ")) ||
               s.contains(QLatin1String("VALUES ('PROCESS_DETAILS', ")) ||
               s.contains(QLatin1String("VALUES ('BAS_REPORTING_PRINTTEMPLATES', 'SHOW_RELATED_"));
    });
}
