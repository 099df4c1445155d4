#include "uUN_MozillaThunderbird.h"

#include "uUN_EmailVersandFehlercodes.h"
#include "uUN_EmailVersandFunktionen.h"
#include "uUN_MailSignaturen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include <QDir>
#include <QFile>
#include <QUrl>

TMozillaThunderbird::TMozillaThunderbird(const QString &programm, const QString &versandOrdner)
    : TEMailClient(QStringLiteral("Mozilla Thunderbird")), m_versandOrdner(versandOrdner)
{
    ecInstallationspfad = programm;
    ecMAPIArt = mpaSimpleMAPI;
}

QString TMozillaThunderbird::ComposeArgument(const QStringList &an, const QStringList &cc, const QStringList &bcc,
                                             const QString &betreff, bool html, const QString &textDatei,
                                             const QStringList &anhaenge)
{
    // Thunderbird splits the argument at commas outside single quotes; so quotes in the subject
    // become typographic ones, and attachment URLs have commas and quotes percent-encoded.
    QStringList felder;
    auto feld = [&](const char *name, const QString &wert) {
        if (!wert.isEmpty())
            felder << QStringLiteral("%1='%2'").arg(QLatin1String(name), wert);
    };
    feld("to", an.join(QLatin1Char(',')));
    feld("cc", cc.join(QLatin1Char(',')));
    feld("bcc", bcc.join(QLatin1Char(',')));
    feld("subject", QString(betreff).replace(QLatin1Char('\''), QChar(0x2019)));
    felder << (html ? QStringLiteral("format=html") : QStringLiteral("format=text"));
    if (!textDatei.isEmpty())
        felder << QStringLiteral("message=") + textDatei;
    QStringList urls;
    for (const QString &a : anhaenge)
        urls << QStringLiteral("file://") +
                    QString::fromLatin1(QUrl::toPercentEncoding(a, QByteArrayLiteral("/"), QByteArrayLiteral("',")));
    feld("attachment", urls.join(QLatin1Char(',')));
    return felder.join(QLatin1Char(','));
}

std::uint8_t TMozillaThunderbird::EmailSenden(const TEmailversandEinstellungen &e)
{
    // The user's own signature for new messages, in the body's format; without one the message
    // keeps what it brought.
    if (e.SignaturVerwenden) {
        const TMailSignatur sig = ThunderbirdSignatur(ThunderbirdStandardProfil(QDir::homePath() + QStringLiteral("/.thunderbird")));
        if (sig.Vorhanden())
            ecNachricht.enSignatur = SignaturImFormat(sig, ecNachricht.enFormat);
    }
    TVersandNachricht n;
    // Quotes and commas end an address in the compose argument.
    MAPINachrichtFuellen(ecNachricht, e, n, [](const QString &a) { return !a.contains(QLatin1Char('\'')) && !a.contains(QLatin1Char(',')); });
    const QString grund = ZeilenumbruchPruefen(n);
    if (!grund.isEmpty())
        return VersandFehlerMelden(grund);
    QString textDatei;
    if (!n.Text.isEmpty()) {
        std::uint8_t fehler = 0;
        textDatei = NachrichtentextDateiSchreiben(m_versandOrdner, n.Html ? QStringLiteral("Nachricht.html") : QStringLiteral("Nachricht.txt"),
                                                  n.Text, fehler);
        if (textDatei.isEmpty())
            return fehler;
    }
    // The compose window always opens: Thunderbird's command line cannot send unseen.
    const TProgrammLauf lauf = EmailProgrammStarten(
        ecInstallationspfad, {QStringLiteral("-compose"), ComposeArgument(n.An, n.CC, n.BCC, n.Betreff, n.Html, textDatei, n.Anhaenge)},
        false);
    if (!lauf.Gestartet) {
        MeldungFehler(EmailTextFuellen(MAPIFehlertextHolen(31), {ecClientBezeichnung}));
        return 251;
    }
    return 0;
}
