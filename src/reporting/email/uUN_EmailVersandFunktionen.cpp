/*
 * Supplies the steps a send is built from: finding the mail program, turning a message into the
 * form that is handed over, preparing files in a private folder, running the program and reporting
 * failures. The functions share no variables; what links them is the folder on disk, which must
 * exist before attachments or the message text are put into it. Both writers pick a free name, so
 * neither replaces a file of the other. The two reporting functions show their message and return
 * the matching status, which callers can pass straight on.
 */
#include "uUN_EmailVersandFunktionen.h"

#include "uUN_EmailVersandFehlercodes.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DesktopEntries.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/os/PrivateFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

int StandardEmailProgrammErmitteln(TEmailProgramm &p)
{
    // The fields are filled after the last check, so a return of -1 leaves an empty record and not
    // the values of an earlier call.
    p = TEmailProgramm();
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return -1;
    QProcess abfrage;
    abfrage.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    // waitForFinished is also false when xdg-mime could not be started, so that case needs no test
    // of its own.
    if (!abfrage.waitForFinished(10000) || abfrage.exitStatus() != QProcess::NormalExit || abfrage.exitCode() != 0)
        return -1;
    const QString id = QString::fromUtf8(abfrage.readAllStandardOutput()).trimmed();
    // Empty output means that no handler is set. A desktop file id has no slash; anything with one
    // is a path and is refused.
    if (id.isEmpty() || id.contains(QLatin1Char('/')))
        return -1;
    const QString datei = DesktopDateiFinden(id);
    QString name, programm;
    if (datei.isEmpty() || !DesktopEintragLesen(datei, name, programm))
        return -1;
    // A desktop entry may name its program barely, such as "thunderbird", or with a full path. The
    // bare name is looked up on PATH; a full path is kept and has to pass the executable test
    // below.
    const QString pfad = QFileInfo(programm).isAbsolute() ? programm : QStandardPaths::findExecutable(programm);
    if (pfad.isEmpty() || !QFileInfo(pfad).isExecutable())
        return -1;
    p.Programm = pfad;
    p.Bezeichnung = name;
    p.DesktopDatei = id;
    return 0;
}

bool EmailAdresseGueltig(const QString &a)
{
    const int at = a.indexOf(QLatin1Char('@'));
    if (at < 0 || a.contains(QLatin1String("..")))
        return false;
    const QString lokal = a.left(at);
    const QString domain = a.mid(at + 1);
    if (lokal.isEmpty() || domain.size() < 4)
        return false;
    // At least two characters must follow the first dot. "a.de" has size 4 and its dot at 1, which
    // is below 2, so it passes; "ab.d" has the dot at 2 and is refused.
    const int punkt = domain.indexOf(QLatin1Char('.'));
    if (punkt < 0 || punkt >= domain.size() - 2)
        return false;
    auto buchstabeOderZiffer = [](QChar c) {
        const ushort u = c.unicode();
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    };
    static const QString lokaleZeichen = QStringLiteral("!#$%&'*+-./=?^_`{|}~");
    for (const QChar c : lokal)
        if (!buchstabeOderZiffer(c) && !lokaleZeichen.contains(c))
            return false;
    for (const QChar c : domain)
        if (!buchstabeOderZiffer(c) && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('_'))
            return false;
    return true;
}

QString EmailTextFuellen(QString text, const QStringList &werte)
{
    int von = 0;
    for (const QString &w : werte) {
        const int i = text.indexOf(QLatin1String("%s"), von);
        if (i < 0)
            break;
        text.replace(i, 2, w);
        // The search goes on behind the inserted value, so a "%s" inside a value is not filled in
        // turn: "%s in %s" with "a%s" and "b" gives "a%s in b". Surplus values are ignored,
        // surplus placeholders stay.
        von = i + int(w.size());
    }
    return text;
}

// Builds Ziel from scratch and does not fail: unusable addresses are collected and left out, the
// rest goes on. Whether a recipient remains is not checked here.
void MAPINachrichtFuellen(const TEmailNachricht &n, const TEmailversandEinstellungen &e, TVersandNachricht &z,
                          const std::function<bool(const QString &)> &tragbar)
{
    z = TVersandNachricht();
    auto uebernehmen = [&](const QStringList &quelle, QStringList &ziel) {
        for (const QString &roh : quelle) {
            const QString a = roh.trimmed();
            if (a.isEmpty())
                continue;
            // A line break would start a header of its own in the mail program's input.
            const bool ok = EmailAdresseGueltig(a) && !a.contains(QLatin1Char('\n')) && !a.contains(QLatin1Char('\r')) &&
                            (!tragbar || tragbar(a));
            (ok ? ziel : z.UngueltigeAdressen) << a;
        }
    };
    // The three lists keep their roles, but their rejected addresses share one list, so the user
    // sees a single message for all of them.
    uebernehmen(n.enEmpfaenger, z.An);
    uebernehmen(n.enCCEmpfaenger, z.CC);
    uebernehmen(n.enBCEmpfaenger, z.BCC);
    z.Betreff = n.enBetreff.trimmed();
    // The signature is joined as it stands, so it must already be in the format of the message;
    // SignaturImFormat does that conversion.
    const bool signatur = e.SignaturVerwenden && !n.enSignatur.isEmpty();
    switch (n.enFormat) {
    case efHTML:
        z.Html = true;
        // Mail programs drop what follows "</html>", so the signature goes inside the body.
        z.Text = signatur ? QStringLiteral("<html><body>") + n.enText + QStringLiteral("<br><br>") + n.enSignatur +
                                QStringLiteral("</body></html>")
                          : n.FormatiereHTMLText();
        break;
    case efRichText:
        z.Html = true;
        z.Text = signatur ? n.enText + QStringLiteral("\n\n") + n.enSignatur : n.enText;
        break;
    case efPlainText:
        z.Text = signatur ? n.enText + QStringLiteral("\n\n") + n.enSignatur : n.enText;
        break;
    }
    for (const QString &roh : n.enAnhaenge) {
        const QString pfad = roh.trimmed();
        if (!pfad.isEmpty() && QFileInfo(pfad).isFile())
            z.Anhaenge << pfad;
    }
    if (!z.UngueltigeAdressen.isEmpty() && e.MeldungenAnzeigen)
        MeldungFehler(EmailTextFuellen(MAPIFehlertextHolen(29), {z.UngueltigeAdressen.join(QLatin1Char('\n'))}));
}

QString VersandOrdnerAnlegen()
{
    const QString basis = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/Mailversand");
    QDir dir(basis);
    // The age is that of the folder's last change, such as a file added to it. The week leaves the
    // mail program time to read files after the send has returned.
    const QDateTime grenze = QDateTime::currentDateTime().addDays(-7);
    for (const QFileInfo &alt : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (alt.lastModified() < grenze)
            QDir(alt.absoluteFilePath()).removeRecursively();
    // A random name keeps hand-overs apart, even when two run at once. Id128 writes 32 hex digits
    // without braces or hyphens.
    const QString ordner = basis + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::Id128);
    if (!QDir().mkpath(ordner))
        return {};
    // mkpath creates folders with the user's default rights, which may let others read; the
    // execute bit is needed to enter the folder.
    const auto privat = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    QFile::setPermissions(basis, privat);
    QFile::setPermissions(ordner, privat);
    return ordner;
}

QStringList AnhaengeKopieren(const QStringList &anhaenge, const QString &ordner, QStringList &fehlgeschlagen)
{
    QStringList kopien;
    for (const QString &a : anhaenge) {
        const QFileInfo quelle(a);
        QString ziel = ordner + QLatin1Char('/') + quelle.fileName();
        // Attachments from different directories may share a name: the second "Rechnung.pdf"
        // becomes "Rechnung (2).pdf". Just the last suffix is split off, so "a.tar.gz" becomes
        // "a.tar (2).gz". A free name is needed because QFile::copy does not overwrite.
        for (int n = 2; QFileInfo::exists(ziel); ++n)
            ziel = ordner + QStringLiteral("/%1 (%2)").arg(quelle.completeBaseName()).arg(n) +
                   (quelle.suffix().isEmpty() ? QString() : QLatin1Char('.') + quelle.suffix());
        // A copy takes the source's mode; the mail program runs as the user and needs no more.
        if (QFile::copy(a, ziel) && ferolt::os::makePrivateFile(ziel))
            kopien << ziel;
        else
            fehlgeschlagen << a;
    }
    return kopien;
}

// On success Fehler is left untouched, so the caller has to judge by the returned path and read
// Fehler when that is empty.
QString NachrichtentextDateiSchreiben(const QString &ordner, const QString &name, const QString &text, std::uint8_t &fehler)
{
    // An attachment of the same name in the folder stays as it is.
    const QFileInfo art(name);
    QString datei = ordner + QLatin1Char('/') + name;
    for (int n = 2; QFileInfo::exists(datei); ++n)
        datei = ordner + QStringLiteral("/%1 (%2).%3").arg(art.completeBaseName()).arg(n).arg(art.suffix());
    QFile f(datei);
    // The order matters: an empty folder would make the path "/name" at the file system's root, so
    // it is tested before opening, and the rights are narrowed before the text is written.
    if (ordner.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || f.write(text.toUtf8()) < 0) {
        fehler = VersandFehlerMelden(QStringLiteral("Der Nachrichtentext konnte nicht geschrieben werden: %1").arg(datei));
        return {};
    }
    return datei;
}

TProgrammLauf EmailProgrammStarten(const QString &programm, const QStringList &argumente, bool warten)
{
    TProgrammLauf lauf;
    if (!warten) {
        // The detached program outlives this one. ExitCode stays 0 here and says nothing about its
        // result.
        lauf.Gestartet = QProcess::startDetached(programm, argumente);
        return lauf;
    }
    QProcess p;
    // A program that asks for input meets the end of the file at once and does not wait for an
    // answer.
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(programm, argumente);
    // Gestartet stays false, which tells a program that could not be run from one that ran and
    // failed.
    if (!p.waitForStarted(10000))
        return lauf;
    lauf.Gestartet = true;
    // xdg-email returns once the mail program has the message; a minute is generous.
    if (!p.waitForFinished(60000)) {
        // The short wait after the kill lets the process end before p is destroyed.
        p.kill();
        p.waitForFinished(2000);
        lauf.ExitCode = -1;
        lauf.Fehlerausgabe = QStringLiteral("Zeitüberschreitung");
        return lauf;
    }
    // After a crash the exit code has no meaning, so -1 stands for it, as for the timeout.
    lauf.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    lauf.Fehlerausgabe = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    return lauf;
}

QString ZeilenumbruchPruefen(const TVersandNachricht &n)
{
    auto umbruch = [](const QString &t) { return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r')); };
    if (umbruch(n.Betreff))
        return QStringLiteral("Der Betreff enthält einen Zeilenumbruch.");
    // File names may contain line breaks on Linux. simplified() turns them into spaces, so the
    // shown name stays on one line.
    for (const QString &a : n.Anhaenge)
        if (umbruch(a))
            return QStringLiteral("Der Name des Anhangs \"%1\" enthält einen Zeilenumbruch.").arg(QFileInfo(a).fileName().simplified());
    return {};
}

std::uint8_t VersandFehlerMelden(const QString &detail)
{
    MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim E-Mailversand ist ein Fehler aufgetreten!"), detail);
    return 251;
}

std::uint8_t KeinEmailProgrammMelden(const QString &detail, bool xdgEmailFehlt)
{
    // The detail goes to the log alone; the user's message is the same with or without it.
    if (!detail.isEmpty())
        TFehlerProtokoll::FehlerProtokollieren(QStringLiteral("E-Mail-Versand"), detail, QStringLiteral("KeinEmailProgrammMelden"));
    // Said in the terms of this system: what to set up, and where.
    MeldungFehler(QStringLiteral("Es wurde kein E-Mail-Programm gefunden. Bitte richten Sie in Ihrer Arbeitsumgebung ein "
                                 "Standard-E-Mail-Programm ein (zum Beispiel Thunderbird; in den Einstellungen der "
                                 "Arbeitsumgebung unter \"Standardanwendungen\" bzw. \"Bevorzugte Anwendungen\", Eintrag "
                                 "\"E-Mail\") und versuchen Sie den Versand dann erneut.") +
                  (xdgEmailFehlt ? QStringLiteral("\n\nIst kein Programm eingerichtet, installieren Sie bitte außerdem das Paket "
                                                  "xdg-utils, damit E-Mails über xdg-email versandt werden können.")
                                 : QString()));
    return 249;
}
