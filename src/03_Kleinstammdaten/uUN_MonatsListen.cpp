/*
 * Fills caller-owned pick lists with the months of the database and with the day numbers of one
 * month. Both month fillers empty the target first, read the rows afresh through the same reader
 * and then copy them in, so nothing is kept between calls. The day filler needs no database and
 * works from the calendar alone. All three report 0; a database error leaves as an exception.
 */
#include "uUN_MonatsListen.h"

#include "LookupListFamily.h"

#include "platform/db/FbQuery.h"

#include <QDate>

namespace ferolt::lookups {

namespace {

struct Monat
{
    int id;
    QString lang;
    QString kurz;
};

// Gives an empty list both when no company connection is available and when the table has no rows,
// so the callers cannot tell the two apart.
QList<Monat> monateLesen(db::FbTransaction *Transaktion)
{
    db::FbConnection *c = nullptr;
    db::FbTransaction *t = nullptr;
    if (!companyConnection(Transaktion, c, t))
        return {};
    QList<Monat> monate;
    db::FbCursor q(c, t);
    q.sql() << QStringLiteral("select ID, DESCRIPTION_LONG01, DESCRIPTION_SHORT01 ")
            << QStringLiteral("from SYS_MONTHS where ID > 0 order by ID");
    q.open();
    for (; !q.eof(); q.next())
        monate.append({rowInteger(q, QStringLiteral("ID")), rowText(q, QStringLiteral("DESCRIPTION_LONG01")),
                       rowText(q, QStringLiteral("DESCRIPTION_SHORT01"))});
    q.close();
    return monate;
}

QString alleText() { return QStringLiteral("(alle)"); }

} // namespace

std::uint8_t FuelleMonatsCheckComboBox(db::FbTransaction *Transaktion, CheckPickList &box,
                                       bool Eintrag_KeineEinschraenkung_Hinzufuegen)
{
    // Cleared before the read, so an exception from the database leaves an empty box rather than
    // the old months.
    box.items.clear();
    const QList<Monat> monate = monateLesen(Transaktion);
    if (monate.isEmpty())
        return 0;
    if (Eintrag_KeineEinschraenkung_Hinzufuegen)
        box.items.add(keineEinschraenkungText(), QVariant(0), -1, 0);
    for (const Monat &m : monate)
        box.items.add(m.lang, QVariant(m.id), -1, m.id);
    return 0;
}

std::uint8_t FuelleMonatsComboBox(db::FbTransaction *Transaktion, ui::PickItemList &box, bool Eintrag_Alle_Hinzufuegen)
{
    box.clear();
    const QList<Monat> monate = monateLesen(Transaktion);
    if (monate.isEmpty())
        return 0;
    if (Eintrag_Alle_Hinzufuegen)
        box.add(alleText(), QVariant(0), -1, 0);
    for (const Monat &m : monate)
        box.add(m.lang, QVariant(m.id), -1, m.id);
    return 0;
}

std::uint8_t FuelleZahlenComboBox(ui::PickItemList &box, std::int16_t Jahr, std::int16_t Monat,
                                  bool Eintrag_Alle_Hinzufuegen)
{
    box.clear();
    if (Eintrag_Alle_Hinzufuegen)
        box.add(alleText(), QVariant(0), -1, 0);
    // The range check comes before the date is built. February 2024 gives 29 days and so "01" to
    // "29"; month 13 adds no days, though a requested "(alle)" stays.
    if (Jahr > 0 && Monat >= 1 && Monat <= 12) {
        const int tage = QDate(Jahr, Monat, 1).daysInMonth();
        for (int d = 1; d <= tage; ++d)
            box.add(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), QVariant(d), -1, d);
    }
    return 0;
}

} // namespace ferolt::lookups
