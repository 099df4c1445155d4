#include "uUN_UnbekannterClient.h"

#include "uUN_EmailVersandFehlercodes.h"
#include "uUN_EmailVersandFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <QTextDocumentFragment>
#include <QUrl>

TUnbekannterClient::TUnbekannterClient(const QString &clientName, const QString &programm, const QString &xdgEmail,
                                       const QString &versandOrdner)
    : TEMailClient(clientName), m_xdgEmail(xdgEmail), m_versandOrdner(versandOrdner)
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
    // xdg-email reads "--subject" through the shell's echo, which eats "-n" and backslash
    // sequences: the subject goes encoded in a mailto: address it takes as it stands.
    if (!n.Betreff.isEmpty())
        args << QStringLiteral("mailto:?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(n.Betreff));
    for (const QString &a : n.CC)
        args << QStringLiteral("--cc") << a;
    for (const QString &a : n.BCC)
        args << QStringLiteral("--bcc") << a;
    // xdg-email takes the text only on its command line (and hands it on as a mailto: body, on the
    // mail program's), which every local user reads: the text goes as a private file attached to
    // the message instead. The addresses, the subject and the paths stay visible there.
    QStringList anhaenge = n.Anhaenge;
    const QString text = n.Html ? QTextDocumentFragment::fromHtml(n.Text).toPlainText() : n.Text;
    if (!text.isEmpty()) {
        std::uint8_t fehler = 0;
        const QString datei = NachrichtentextDateiSchreiben(m_versandOrdner, QStringLiteral("Nachricht.txt"), text, fehler);
        if (datei.isEmpty())
            return fehler;
        anhaenge << datei;
    }
    for (const QString &a : std::as_const(anhaenge))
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
