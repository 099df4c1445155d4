#pragma once

#include "XLSCellRefs.h"
#include "XLSError.h"

#include <QString>

class QIODevice;

namespace xls {

class TSheet;

// A rectangle of a sheet as an HTML table with one style class per distinct cell style.
class TXLSWriterHTML
{
public:
    explicit TXLSWriterHTML(TSheet *sheet) : FSheet(sheet) {}
    void Save(const QString &fileName, const TRangeRect &rect);
    void SaveToStream(QIODevice &stream, const TRangeRect &rect);

private:
    TSheet *FSheet;
};

// A rectangle of a sheet as comma-separated text with quoted values or as tab-separated text.
class TXLSWriterTXT
{
public:
    explicit TXLSWriterTXT(TSheet *sheet) : FSheet(sheet) {}
    void Save(const QString &fileName, TTXTFileType type, const TRangeRect &rect);
    void SaveToStream(QIODevice &stream, TTXTFileType type, const TRangeRect &rect);

private:
    TSheet *FSheet;
};

} // namespace xls
