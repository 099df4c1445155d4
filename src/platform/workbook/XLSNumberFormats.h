#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace xls {

struct TNumberFormat
{
    quint16 ifmt = 0;
    QString FormatString;
};

// First format index a caller-added format gets; 0..163 belong to built-in formats.
constexpr int FirstUserFormatIndex = 164;

// The workbook's table of number formats: the 36 built-ins, then the added ones.
class TFormatStrings
{
public:
    TFormatStrings();
    int AddFormat(const QString &format);
    int AddOrFindFormat(const QString &format);
    int AddFormatAndIfmt(const QString &format, int ifmt);
    TNumberFormat GetFormat(int position) const;
    int FormatsCount() const { return int(FFormats.size()); }
    QString GetFormatByIfmt(int ifmt) const;
    int GetIndexByIfmt(int ifmt) const;
    int MaxIfmt() const { return FMaxIfmt; }

private:
    QList<TNumberFormat> FFormats;
    int FMaxIfmt = 0;
};

bool IsUserFormatIndex(int ifmt);
// "general", "double", "integer", "date", "text" or empty.
QByteArray BuiltInFormatKind(int ifmt);
QByteArray FormatKind(const QString &format);
QString LocalBuiltInFormat(int ifmt);
QString FormatValueAsText(const QVariant &value, int ifmt, const QString &format);

} // namespace xls
