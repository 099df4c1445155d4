/*
 * Reads and writes single SYS_SETTINGS_GLOBAL rows by their fixed ID. Reading goes through text,
 * with globalInteger converting what globalValue returns; writing uses a TDatenSchreiber that the
 * caller supplies, with one write operation per row.
 */
#include "GlobalSettingsRows.h"

#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"

namespace ferolt::configuration {

QString globalValue(db::FbTransaction *Transaktion, int id)
{
    QString text;
    EinstellungsWertLesen(Transaktion, id, true, text);
    return text;
}

int globalInteger(db::FbTransaction *Transaktion, int id, int defaultValue)
{
    bool ok = false;
    const int v = globalValue(Transaktion, id).toInt(&ok);
    // "12" gives 12; an empty text, "12a" or a number too large for int gives the default.
    return ok ? v : defaultValue;
}

bool writeGlobalRow(TDatenSchreiber &writer, int id, const QString &label, const QString &value,
                    const QString &category)
{
    if (!writer.BeginneSchreibVorgang({{QStringLiteral("ID"), id}}, dsmInsertOrEdit))
        return false;
    // A new global row keeps its fixed number, not one of the generator.
    const bool ok = writer.SchreibeInteger({id}, {QStringLiteral("ID")}, dsmInsertOrEdit)
        && writer.SchreibeString({label, value, category},
                                 {QStringLiteral("SETTING_LABEL"), QStringLiteral("SETTING_VALUE"), QStringLiteral("CATEGORY")},
                                 dsmInsertOrEdit);
    // The end call stands left of && so that it runs even when a column was refused; the result is
    // true only if both succeeded.
    return writer.BeendeSchreibVorgang() && ok;
}

} // namespace ferolt::configuration
