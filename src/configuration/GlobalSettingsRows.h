#pragma once

// Reading and writing the rows of SYS_SETTINGS_GLOBAL that a configuration section owns.

#include <QString>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

// SETTING_VALUE of a row; empty when missing.
QString globalValue(db::FbTransaction *Transaktion, int id);
// The value as a strict decimal integer; the default when missing or not a number.
int globalInteger(db::FbTransaction *Transaktion, int id, int defaultValue);
// Writes (or inserts) one row with its fixed ID; false when the writer refused it.
bool writeGlobalRow(TDatenSchreiber &writer, int id, const QString &label, const QString &value,
                    const QString &category);
inline QString flagText(bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); }

} // namespace ferolt::configuration
