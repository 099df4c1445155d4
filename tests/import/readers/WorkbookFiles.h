#pragma once

// Writers of workbook fixtures for the import tests, independent of the readers under test.

#include <QByteArray>
#include <QList>
#include <QString>

namespace importtest {

struct ZipEntry
{
    QString name;
    QByteArray bytes;
    bool stored = false;
};

// A zip archive of the entries in order, through libzip.
void writeZip(const QString &path, const QList<ZipEntry> &entries);
// A zip archive of one entry written byte by byte, with the sizes it declares (method 8, deflated data).
QByteArray rawZip(const QString &name, const QByteArray &deflated, quint32 declaredSize, quint32 crc);

// An OpenDocument spreadsheet: "mimetype" stored first, a manifest (with encryption data when asked)
// and content.xml holding the given table:table elements.
void writeOds(const QString &path, const QString &tables, bool encryptedManifest = false);

// The test workbook as .xlsx through libxlsxwriter: sheets "Artikel", "Leer", "Preise" and the hidden
// "Versteckt" (see the reader tests for the cells).
void writeXlsxFixture(const QString &path);
// The same three filled sheets as BIFF8 through the workbook library, optionally with a password.
void writeXlsFixture(const QString &path, const QString &password = QString());

// One sheet "Kunden" as BIFF8 through the workbook library, every non-empty cell a text.
void writeXlsSheet(const QString &path, const QList<QStringList> &rows);

// Sheets of those names as BIFF8 through the workbook library, each with its name in A1; the
// selected ones marked as an office program marks the sheet it was saved on.
void writeXlsSheets(const QString &path, const QStringList &names, const QStringList &selected);

// A BIFF5 workbook ("Book" stream, as office programs of the nineties saved it) of two sheets:
// "Alt" with "Müller", 0.05 formatted "0%" and 10, and "Zweite" with "x".
// With a wrong dimensions record, libfreexl answers success without a handle.
QByteArray biff5Workbook(bool wrongDimensions = false);

// One sheet whose first row holds Wert once in each number format, column by column.
void writeFormattedNumbers(const QString &path, double value, const QStringList &formatCodes);

// Products and customers as a workbook program with English settings saves them: a hidden first
// sheet "Alt", the active sheet "Artikel" or "Kunden". Products (headings Nr, Bezeichnung, Bestand,
// EK, VK): A-1 2.5 / 14.988 / =D2*1.5, A-2 10 / 2.17 / =D3*2.5, A-3 0.75, A-4 40; stock and purchase
// prices shown "#,##0.000", sale prices "#,##0.00". Customers (Firma, Nachname, Ort, PLZ,
// Geburtstag, Rabatt): 01.02.1980 and 29.02.2000 shown "mm/dd/yy", then the same dates shown
// "dd.mm.yyyy"; discounts 12 % and 12.5 % as percentage cells ("0%" and "0.00%"), then as the
// plain numbers 12 and 12.5 ("0.00").
void writeEnglishProducts(const QString &path);
void writeEnglishCustomers(const QString &path);

// A firm's own product list: one sheet "Artikel" with the headings Nr, Bezeichnung and VK (shown
// "#,##0.00"); a row without number leaves its first cell empty.
struct ProductRow
{
    QString number, name;
    double price;
};
void writeProductList(const QString &path, const QList<ProductRow> &rows);

// The .xlsx file converted by LibreOffice into its own .ods, .xlsx and .xls in folder; empty paths
// (and the test skips) without soffice.
struct OfficeFiles
{
    QString ods, xlsx, xls;
};
OfficeFiles savedByLibreOffice(const QString &xlsx, const QString &folder);

} // namespace importtest
