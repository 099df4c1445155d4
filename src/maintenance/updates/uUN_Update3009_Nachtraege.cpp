/*
 * Brings the schema up to this step by running scripts in the step's own transaction, the last one
 * narrowed by a predicate to one dictionary entry.
 */
#include "uUN_Update3009_Nachtraege.h"

#include "uFR_UpdatesVersion3DM.h"

#include "platform/db/FbTransaction.h"

std::uint8_t Update3009_Nachtraege(TUpdateSchrittKontext &k)
{
    db::FbTransaction &t = k.Transaktion();
    SchemaSkriptAusfuehren(t, QStringLiteral("501_document_name_widths.sql"));
    SchemaDefinitionenAusfuehren(t, QStringLiteral("700_process_info_logic.sql"));
    SchemaDefinitionenAusfuehren(t, QStringLiteral("806_contact_account.sql"));
    // The designer's name of the firm's formatted fax number.
    SchemaSkriptAusfuehren(t, QStringLiteral("627_report_dictionary_documents.sql"), [](const QString &s) {
        return s.contains(QLatin1String("VALUES ('BAS_COMPANY_ADDRESSES', 'FAX_FORMATTED', "));
    });
    // Other steps hand a non-zero result on as a stop.
    return 0;
}
