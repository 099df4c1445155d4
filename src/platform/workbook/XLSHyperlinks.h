#pragma once

#include "XLSCells.h"

#include <QByteArray>
#include <QString>

namespace xls {

// The kind of an automatic link, decided from its text.
TCellHyperlinkType ResolveHyperlinkType(const QString &text, TCellHyperlinkType type);
// The HLINK body after its 8-byte cell range.
QByteArray BuildHLinkBody(const QString &text, TCellHyperlinkType type);

struct THLinkData
{
    int RowFirst = 0;
    int RowLast = 0;
    int ColumnFirst = 0;
    int ColumnLast = 0;
    QString Text;
    TCellHyperlinkType Type = hltAuto;
};
// A whole HLINK body, cell range included; a short or inconsistent body raises EXLS_INVALIDHLINK.
THLinkData ParseHLinkBody(const QByteArray &body);

} // namespace xls
