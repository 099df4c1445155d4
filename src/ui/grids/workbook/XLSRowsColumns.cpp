#include "XLSRowsColumns.h"

namespace xls {

QByteArray TRows::GetItemKey(const TCustomXLSItem *item) const { return WordKey(static_cast<const TRow *>(item)->Row()); }

TRow *TRows::FindRow(int row) { return static_cast<TRow *>(findByKey(WordKey(row))); }

TRow *TRows::GetRow(int row)
{
    if (row < 0 || row > 65535)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TRow *stored = FindRow(row))
        return stored;
    return static_cast<TRow *>(keepTemporary(std::make_unique<TRow>(this, FCommon, row)));
}

QByteArray TColumns::GetItemKey(const TCustomXLSItem *item) const
{
    return WordKey(static_cast<const TColumn *>(item)->Column());
}

TColumn *TColumns::FindColumn(int column) { return static_cast<TColumn *>(findByKey(WordKey(column))); }

TColumn *TColumns::GetColumn(int column)
{
    if (column < 0 || column > 255)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TColumn *stored = FindColumn(column))
        return stored;
    return static_cast<TColumn *>(keepTemporary(std::make_unique<TColumn>(this, FCommon, column)));
}

} // namespace xls
