/*
 * Builds a one-entry list describing LibreOffice, with its version number and the programs whose
 * desktop files were found, and picks the newest installed entry from it. The list is built at the
 * first query and kept by the object, so a suite installed afterwards stays unnoticed by that
 * object. The program entries are filled from their desktop files even when soffice itself was not
 * found.
 */
#include "uUN_MicrosoftOfficePaket.h"

#include "DesktopEntries.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

void programmLesen(TMSOfficeApplication &app, const char *interneBezeichnung, const char *desktopDatei)
{
    // Starting from a blank entry means that the early returns below leave Installiert false.
    app = TMSOfficeApplication();
    app.InterneBezeichnung = QString::fromLatin1(interneBezeichnung);
    if (!desktopDatei)
        return;
    app.RegistryKey = QString::fromLatin1(desktopDatei);
    const QString pfad = DesktopDateiFinden(app.RegistryKey);
    QString name, programm;
    if (pfad.isEmpty())
        return;
    DesktopEintragLesen(pfad, name, programm);
    // A desktop file without a usable name counts as not installed.
    if (!name.trimmed().isEmpty()) {
        app.Name = name.trimmed();
        app.Installiert = true;
    }
}

} // namespace

void TMSOfficeSystem::VersionsListeAufbauen()
{
    m_aufgebaut = true;
    mosVersionsListe.clear();
    TMSOfficeVersion v;
    v.Name = QStringLiteral("LibreOffice");
    v.RegistrySubKey = QStringLiteral("soffice");
    const QString soffice = QStandardPaths::findExecutable(v.RegistrySubKey);
    if (!soffice.isEmpty()) {
        v.Installiert = true;
        QProcess p;
        // With the null device as input the started program cannot wait for something to be typed.
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(soffice, {QStringLiteral("--version")});
        // Blocks the caller for up to 20 seconds. After a timeout or a crash the number stays 0,
        // yet the suite still counts as installed.
        if (p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit) {
            const auto m = QRegularExpression(QStringLiteral("(\\d+)\\.(\\d+)")).match(QString::fromLocal8Bit(p.readAllStandardOutput()));
            if (m.hasMatch())
                v.InterneVersionsNummer = (m.captured(1) + QLatin1Char('.') + m.captured(2)).toFloat();
        }
    }
    // The suite's counterparts; the other four programs have none.
    programmLesen(v.Access, "Access", "libreoffice-base.desktop");
    programmLesen(v.Excel, "Excel", "libreoffice-calc.desktop");
    programmLesen(v.Groove, "Groove", nullptr);
    programmLesen(v.MSProject, "MS Project", nullptr);
    programmLesen(v.OneNote, "OneNote", nullptr);
    programmLesen(v.PowerPoint, "PowerPoint", "libreoffice-impress.desktop");
    programmLesen(v.Visio, "Visio", nullptr);
    programmLesen(v.Word, "Word", "libreoffice-writer.desktop");
    mosVersionsListe << v;
}

TMSOfficeVersion TMSOfficeSystem::NeuesteVersion()
{
    if (!m_aufgebaut)
        VersionsListeAufbauen();
    const TMSOfficeVersion *beste = nullptr;
    for (const TMSOfficeVersion &v : mosVersionsListe)
        if (v.Installiert && (!beste || v.InterneVersionsNummer > beste->InterneVersionsNummer))
            beste = &v;
    if (beste)
        return *beste;
    TMSOfficeVersion keine;
    keine.Name = QStringLiteral("nicht gefunden");
    for (TMSOfficeApplication *a : {&keine.Access, &keine.Excel, &keine.Groove, &keine.MSProject, &keine.OneNote,
                                    &keine.PowerPoint, &keine.Visio, &keine.Word})
        a->Installiert = false;
    return keine;
}
