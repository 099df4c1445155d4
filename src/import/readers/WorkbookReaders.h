#pragma once

#include "import/readers/SourceReader.h"

#include <QPair>

namespace ferolt::import {

// The readers of workbooks keep each sheet as its stored cells and show them by their display texts;
// a number or date cell also hands on the value it holds.
class WorkbookReader : public SourceReader
{
protected:
    struct SheetCell
    {
        int column = 0; // from 0
        QString text;
        QString value; // see SourceReader::readWithValues; empty for text cells
    };
    struct SheetRow
    {
        int no = 0;
        QList<SheetCell> cells;
    };
    struct Sheet
    {
        QString name;
        QList<SheetRow> rows;
        int columns = 0;
        QList<int> widths;
        QHash<int, int> heights;
        bool hidden = false;
    };
    SourceError rows(int table, const RawSink &each) override;
    // The sheets become the tables, captioned A, B, ...; without withEmpty only those with columns.
    void publish(bool withEmpty);

    QList<Sheet> m_sheets;
    int m_activeSheet = -1; // the sheet the file was saved on, when it says
    QList<int> m_tableSheet;
};

// Office Open XML workbooks (.xlsx).
class XlsxReader : public WorkbookReader
{
protected:
    SourceError load(const QByteArray &data) override;
};

// OpenDocument spreadsheets (.ods).
class OdsReader : public WorkbookReader
{
protected:
    SourceError load(const QByteArray &data) override;
};

// BIFF8 workbooks (.xls) through the workbook library, older ones through libfreexl in the helper
// ferolt-xls-reader beside the program.
class XlsReader : public WorkbookReader
{
protected:
    SourceError load(const QByteArray &data) override;

private:
    SourceError loadBiff8(const QByteArray &data);
    SourceError loadOlder(const QByteArray &data);
};

// "A", "B", ... "Z", "AA", ... of a column index from 0.
QString columnLetters(int column);
// A number's display text in a number format, German: General keeps whole numbers to 15 digits.
QString workbookNumberText(double value, int formatId, const QString &formatCode);
// A date serial as its value form: "yyyy-MM-dd", with a time "yyyy-MM-ddTHH:mm:ss".
QString workbookDateValue(double serial);

} // namespace ferolt::import
