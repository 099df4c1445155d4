#include "uUN_UnbekannterClient.h"

#include "uUN_EmailVersandFehlercodes.h"
#include "uUN_EmailVersandFunktionen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <QFileInfo>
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
    MAPINachrichtFuellen(ecNachricht, e, n);
    const QString grund = ZeilenumbruchPruefen(n);
    if (!grund.isEmpty())
        return VersandFehlerMelden(grund);
    // xdg-email reads its options (subject, addresses, attachment paths) through the shell's echo,
    // which eats "-n" and backslash sequences: all of it goes encoded in one mailto: address,
    // which it takes as it stands.
    QStringList felder;
    const auto feld = [&felder](const char *name, const QString &wert) {
        felder << QLatin1String(name) + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(wert, "@/"));
    };
    for (const QString &a : n.An)
        feld("to", a);
    for (const QString &a : n.CC)
        feld("cc", a);
    for (const QString &a : n.BCC)
        feld("bcc", a);
    if (!n.Betreff.isEmpty())
        feld("subject", n.Betreff);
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
    // The attachments are files (MAPINachrichtFuellen); xdg-email took them by their full path.
    for (const QString &a : std::as_const(anhaenge))
        feld("attach", QFileInfo(a).absoluteFilePath());
    const QStringList args{QStringLiteral("--utf8"), QStringLiteral("mailto:?") + felder.join(QLatin1Char('&'))};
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
