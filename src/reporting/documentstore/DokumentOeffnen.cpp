#include "DokumentOeffnen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {

std::function<bool(const QUrl &)> &oeffner()
{
    static std::function<bool(const QUrl &)> f;
    return f;
}

bool oeffnen(const QUrl &url) { return oeffner() ? oeffner()(url) : QDesktopServices::openUrl(url); }

// xdg-open starts programs and launcher files; such a stored file must not run from a click.
bool wuerdeAusgefuehrt(const QFileInfo &info)
{
    return info.isExecutable() || info.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0;
}

// Without a program for the type xdg-open gives up on stderr only and nothing shows: the user
// is told what is missing. A test's own opener decides for itself.
bool keinProgrammGesagt(const QString &pfad) { return !oeffner() && MeldungKeinProgrammFuerDatei(pfad); }

} // namespace

void setDokumentOeffner(std::function<bool(const QUrl &)> f) { oeffner() = std::move(f); }

bool DateipfadOeffnen(const QString &Datei)
{
    const QFileInfo info(Datei);
    const QString ordner = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (Datei.trimmed().isEmpty() || !QFileInfo(ordner).isDir() || keinProgrammGesagt(ordner))
        return false;
    return oeffnen(QUrl::fromLocalFile(ordner));
}

bool DokumentOeffnen(const QString &Datei)
{
    const QFileInfo info(Datei.trimmed());
    if (!info.isFile())
        return false;
    if (wuerdeAusgefuehrt(info))
        return DateipfadOeffnen(info.absoluteFilePath());
    if (keinProgrammGesagt(info.absoluteFilePath()))
        return false;
    if (oeffnen(QUrl::fromLocalFile(info.absoluteFilePath())))
        return true;
    MeldungFehler(QStringLiteral("Die Datei \"%1\" konnte nicht geöffnet werden.").arg(info.absoluteFilePath()));
    return false;
}
