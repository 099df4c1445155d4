#pragma once

// Helpers of the editing data module's files: walks over a dataset's rows that find the current
// row again and switch the controls back on, on every path, and the two-digit slot names.

#include "platform/db/DataSet.h"

#include <QString>

namespace ferolt::processing::detail {

template <typename F>
void UeberAlleZeilen(db::DataSet &d, F &&f)
{
    const QVariant id = d.isEmpty() ? QVariant() : d.field(QStringLiteral("ID")).value();
    d.disableControls();
    struct Zurueck
    {
        db::DataSet &d;
        QVariant id;
        ~Zurueck()
        {
            if (!id.isNull() && d.isOpen() && !d.isEditing())
                d.locate(QStringLiteral("ID"), id);
            d.enableControls();
        }
    } zurueck{d, id};
    f();
}

inline QString Slot(const char *Praefix, int n)
{
    return QLatin1String(Praefix) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Posts a position; a row its after-post left in edit (its new chain ID) is posted once more.
inline void Posten(db::DataSet &d)
{
    d.post();
    if (d.isEditing())
        d.post();
}

// LOCATION and both audit pairs of a new row.
void AuditSetzen(db::DataSet &d);
// A "%s" message format filled.
QString Meldung(const QString &Format, const QString &Text);

} // namespace ferolt::processing::detail
