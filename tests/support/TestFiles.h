#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A fresh temporary folder for one test, removed afterwards.
class TempFolder
{
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    // Absolute path of a file name inside the folder.
    QString file(const QString &name) const;
    // Writes bytes to a file inside the folder and returns its path.
    QString write(const QString &name, const QByteArray &bytes) const;

private:
    QTemporaryDir m_dir;
};

QByteArray readFile(const QString &path);
// "rw-------" for a file only its owner reads and writes: the owner, group and others bits.
QString modeText(const QString &path);
// Source tree root, for fixtures kept beside the tests.
QString sourceDir();

// The text of a PDF file as pdftotext lays it out.
QString pdfText(const QString &pdf);
// A word of a PDF with its box in points from the page's top left, as pdftotext -bbox gives it.
struct PdfWort
{
    QString text;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double hoehe() const { return y1 - y0; }
};
// The words of the PDF's pages (one page when seite is 1 or more) in reading order.
QList<PdfWort> pdfWoerter(const QString &pdf, int seite = 0);
// The first word of that text, or none.
const PdfWort *pdfWort(const QList<PdfWort> &woerter, const QString &text);

} // namespace testsupport
