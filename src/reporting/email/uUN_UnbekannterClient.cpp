#include "uUN_UnbekannterClient.h"

#include "uUN_EmailVersandFehlercodes.h"
#include "uUN_EmailVersandFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <QTextDocumentFragment>

TUnbekannterClient::TUnbekannterClient(const QString &clientName, const QString &programm, const QString &xdgEmail)
    : TEMailClient(clientName), m_xdgEmail(xdgEmail)
{
    ecInstallationspfad = programm;
    ecMAPIArt = mpaSimpleMAPI;
}

std::uint8_t TUnbekannterClient::EmailSenden(const TEmailversandEinstellungen &e)
{
    TVersandNachricht n;
    // An address that starts like an option would be read as one.
    MAPINachrichtFuellen(ecNachricht, e, n, [](const QString &a) { return !a.startsWith(QLatin1Char('-')); });
    const QString grund = ZeilenumbruchPruefen(n);
    if (!grund.isEmpty())
        return VersandFehlerMelden(grund);
    QStringList args{QStringLiteral("--utf8")};
    for (const QString &a : n.CC)
        args << QStringLiteral("--cc") << a;
    for (const QString &a : n.BCC)
        args << QStringLiteral("--bcc") << a;
    if (!n.Betreff.isEmpty())
        args << QStringLiteral("--subject") << n.Betreff;
    // xdg-email carries plain text only, and takes no file for it: its command line, and that of
    // the mail program it starts, show the addresses, the subject, the text and the attachments'
    // paths to every local user (Thunderbird is started directly, with the text in a private file).
    const QString text = n.Html ? QTextDocumentFragment::fromHtml(n.Text).toPlainText() : n.Text;
    if (!text.isEmpty())
        args << QStringLiteral("--body") << text;
    for (const QString &a : n.Anhaenge)
        args << QStringLiteral("--attach") << a;
    args << n.An;
    const TProgrammLauf lauf = EmailProgrammStarten(m_xdgEmail, args, true);
    if (!lauf.Gestartet) {
        MeldungFehler(EmailTextFuellen(MAPIFehlertextHolen(31), {ecClientBezeichnung.isEmpty() ? QStringLiteral("xdg-email") : ecClientBezeichnung}));
        return 251;
    }
    // 3: xdg-email found no program for the message; its page of tried programs is for the ErrorLog.
    if (lauf.ExitCode == 3)
        return KeinEmailProgrammMelden(QStringLiteral("xdg-email: Exitcode 3\n") + lauf.Fehlerausgabe, false);
    if (lauf.ExitCode != 0)
        return VersandFehlerMelden(QStringLiteral("xdg-email: Exitcode %1").arg(lauf.ExitCode) +
                                   (lauf.Fehlerausgabe.isEmpty() ? QString() : QLatin1Char('\n') + lauf.Fehlerausgabe));
    return 0;
}
