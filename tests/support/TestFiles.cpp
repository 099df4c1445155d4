/*
 * Gives tests their files and reads results back: a temporary folder per test, whole files,
 * permission bits and the words of a PDF. The PDF helpers run pdftotext and parse its standard
 * output, so they depend on that program being installed. Most failures come back as an empty or
 * partial result and not as an error, so a test has to check the content.
 */
#include "TestFiles.h"

#include <QProcess>
#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/ferolt-test-XXXXXX"))
{
    // Without its folder (a full disk) every path would start at the root: a test's stubs would
    // land in /bin. Stop the run instead.
    if (!m_dir.isValid())
        qFatal("no temporary folder for the test: %s", qPrintable(m_dir.errorString()));
}

QString TempFolder::file(const QString &name) const { return m_dir.filePath(name); }

QString TempFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString path = file(name);
    // A name may contain subfolders: "a/b.txt" gets its folder "a" made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // The path is returned even when the file can't be opened. An existing file is overwritten.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A file that can't be opened and an empty one both give an empty array.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString modeText(const QString &path)
{
    // QFileInfo follows symbolic links, so a link reports its target's bits, and one whose target
    // is gone counts as missing.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("(fehlt)");
    const QFileDevice::Permissions p = info.permissions();
    QString t;
    // Owner, group, others in this order: mode 0640 gives "rw-r-----".
    for (const auto &[r, w, x] : {std::tuple{QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner},
                                  std::tuple{QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup},
                                  std::tuple{QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther}})
        t += QLatin1String(p & r ? "r" : "-") + QLatin1String(p & w ? "w" : "-") + QLatin1String(p & x ? "x" : "-");
    return t;
}

// The environment variable wins over the path compiled in; the default applies only when the
// variable is not set at all.
QString sourceDir() { return qEnvironmentVariable("FEROLT_SOURCE_DIR", QStringLiteral(FEROLT_SOURCE_DIR_DEFAULT)); }

QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // The result is not checked: if the program is missing the text is empty, and after 30 seconds
    // only what has arrived is returned.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QList<PdfWort> pdfWoerter(const QString &pdf, int seite)
{
    QStringList args{QStringLiteral("-bbox")};
    // Page 2 becomes "-f 2 -l 2"; with 0 both options are left out and pdftotext takes every page.
    if (seite > 0)
        args << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // Depends on the exact attribute order of the -bbox output. A word's text can't hold a bare
    // "<", as it is escaped there, so the last group ends at the closing tag.
    static const QRegularExpression wort(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<PdfWort> l;
    for (auto it = wort.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        l << PdfWort{text, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()};
    }
    return l;
}

// The pointer leads into the list given, so keep that list alive and unchanged while using it; a
// list returned straight into the call would be gone after the statement.
const PdfWort *pdfWort(const QList<PdfWort> &woerter, const QString &text)
{
    for (const PdfWort &w : woerter)
        if (w.text == text)
            return &w;
    return nullptr;
}

} // namespace testsupport
