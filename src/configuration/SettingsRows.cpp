/*
 * Binds fields of a settings section to numbered rows of the local or global settings table. A
 * section builds its row list with flag, text, decimal or custom; a row carries one callback that
 * takes stored text into the field and one that turns the field back into text. load and store
 * then walk the list in the order of adding. The callbacks of flag, text and decimal hold
 * references, so those fields must outlive the row list.
 */
#include "SettingsRows.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"

namespace ferolt::configuration {

// Surrounding blanks are allowed, so " 42 " gives 42. On failure, as with "4x" or an empty text,
// value is left untouched.
bool parseInteger(const QString &text, long long &value)
{
    bool ok = false;
    const long long v = text.trimmed().toLongLong(&ok, 10);
    if (ok)
        value = v;
    return ok;
}

SettingsRows::SettingsRows(SettingsTable table, const QString &category) : m_table(table), m_category(category) {}

// Applies to rows added afterwards, since add copies the current category into the row.
SettingsRows &SettingsRows::category(const QString &text)
{
    m_category = text;
    return *this;
}

SettingsRows &SettingsRows::add(int number, RowKind kind, const char *label, const QString &defaultText,
                                std::function<void(const QString &)> read, std::function<QString()> write)
{
    m_rows.push_back({number, kind, defaultText, QString::fromUtf8(label), m_category, std::move(read), std::move(write), {}});
    return *this;
}

SettingsRows &SettingsRows::flag(int number, const char *label, bool &field, bool defaultValue)
{
    return add(number, RowKind::Flag, label, flagText(defaultValue),
               [&field, defaultValue](const QString &t) {
                   long long v = 0;
                   // Stored "-1" is true and any other number, such as 0 or 1, is false; text that
                   // is not a number gives the default.
                   field = parseInteger(t, v) ? v == -1 : defaultValue;
               },
               [&field] { return flagText(field); });
}

SettingsRows &SettingsRows::text(int number, const char *label, QString &field, const QString &defaultValue)
{
    return add(number, RowKind::Text, label, defaultValue,
               [&field, defaultValue](const QString &t) { field = t.isEmpty() ? defaultValue : t; },
               [&field] { return field; });
}

SettingsRows &SettingsRows::decimal(int number, const char *label, double &field, double defaultValue)
{
    // Fifteen significant digits keep 0.1 as "0.1", and QString::number writes a decimal point
    // whatever the locale.
    return add(number, RowKind::Decimal, label, QString::number(defaultValue, 'g', 15),
               [&field, defaultValue](const QString &t) {
                   bool ok = false;
                   const double v = ferolt::format::parseStoredDecimal(t, &ok);
                   field = ok ? v : defaultValue;
               },
               [&field] { return QString::number(field, 'g', 15); });
}

// No default is kept for such a row, so the read callback must itself cope with the empty text it
// gets for a missing row.
SettingsRows &SettingsRows::custom(int number, RowKind kind, const char *label, std::function<void(const QString &)> read,
                                   std::function<QString()> write)
{
    return add(number, kind, label, QString(), std::move(read), std::move(write));
}

// Belongs to the row added last, so it has to follow that row's call directly; with no rows the
// hook is dropped.
SettingsRows &SettingsRows::afterWrite(std::function<void(db::FbTransaction *)> hook)
{
    if (!m_rows.empty())
        m_rows.back().afterWrite = std::move(hook);
    return *this;
}

std::uint8_t SettingsRows::load(db::FbTransaction *Transaktion) const
{
    const auto d = companycontext::active(Transaktion);
    // With no active company each row is read as empty, which puts the fields on their defaults
    // instead of leaving old values.
    if (!d) {
        for (const SettingsRow &r : m_rows)
            r.read(QString());
        return 0;
    }
    db::FbQuery q(d.connection, d.transaction);
    if (m_table == SettingsTable::Local)
        q.sql() << QStringLiteral("select ID, USERID, SETTING_TYPE, SETTING_VALUE") << QStringLiteral("from SYS_SETTINGS_LOCAL")
                << QStringLiteral("where (SETTING_TYPE = :SETTING_TYPE) and (USERID = :USERID)");
    else
        q.sql() << QStringLiteral("select ID, SETTING_VALUE") << QStringLiteral("from SYS_SETTINGS_GLOBAL")
                << QStringLiteral("where (ID = :ID)");
    const int user = currentuser::id();
    for (const SettingsRow &r : m_rows) {
        if (m_table == SettingsTable::Local) {
            q.param(QStringLiteral("SETTING_TYPE")).setInteger(r.number);
            q.param(QStringLiteral("USERID")).setInteger(user);
        } else {
            q.param(QStringLiteral("ID")).setInteger(r.number);
        }
        // One query object serves all rows: parameters are set, the query opened, the first record
        // read and the query closed again before the next row.
        q.open();
        const QString value = q.eof() ? QString() : q.field(QStringLiteral("SETTING_VALUE")).asString();
        q.close();
        r.read(value);
    }
    return 0;
}

std::uint8_t SettingsRows::store(db::FbTransaction *Transaktion, TDatenSchreiber *w) const
{
    // 255 reports a missing writer; nothing has been written by then.
    if (!w)
        return 255;
    const int user = currentuser::id();
    const QStringList texte = {QStringLiteral("SETTING_LABEL"), QStringLiteral("SETTING_VALUE"), QStringLiteral("CATEGORY")};
    for (const SettingsRow &r : m_rows) {
        if (m_table == SettingsTable::Local) {
            // Local rows are found by setting number and user together, so each user has a
            // separate row for the same setting.
            w->BeginneSchreibVorgang({{QStringLiteral("SETTING_TYPE"), r.number}, {QStringLiteral("USERID"), user}},
                                     dsmInsertOrEdit);
            w->SchreibeInteger({user, r.number}, {QStringLiteral("USERID"), QStringLiteral("SETTING_TYPE")}, dsmInsertOrEdit);
        } else {
            w->BeginneSchreibVorgang({{QStringLiteral("ID"), r.number}}, dsmInsertOrEdit);
            // A new global row keeps its fixed number, not one of the generator.
            w->SchreibeInteger({r.number}, {QStringLiteral("ID")}, dsmInsertOrEdit);
        }
        w->SchreibeString({r.label, r.write(), r.category}, texte, dsmInsertOrEdit);
        w->BeendeSchreibVorgang();
        // Runs once the row's own write operation has ended, before the next row begins.
        if (r.afterWrite)
            r.afterWrite(Transaktion);
    }
    return 0;
}

} // namespace ferolt::configuration
