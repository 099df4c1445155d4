#include "uUN_Update3011_Nummernlaeufe.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbTransaction.h"

#include <QRegularExpression>

void Update3011_Nummernlaeufe(db::FbTransaction &t)
{
    // The table, its triggers and the runs of the numbers as they stand.
    SchemaSkriptAusfuehren(t, QStringLiteral("838_numeration_runs.sql"));
    // The designer's names of the documents' computed invoice amounts, as the dictionary has them.
    SchemaSkriptAusfuehren(t, QStringLiteral("627_report_dictionary_documents.sql"), [](const QString &s) {
        static const QRegularExpression berechnet(QStringLiteral(
            "VALUES \\('MOV_[A-Z_]+', '(CUSTOMER_CREDIT|DEPOSIT|OPEN_TOTALGROSS_REDUCED|TOTALNET_BEFORE_DISCOUNT)_(FC|LC)', "));
        return berechnet.match(s).hasMatch();
    });
}
