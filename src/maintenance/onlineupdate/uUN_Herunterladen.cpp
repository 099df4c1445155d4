/*
 * Fetches one address over HTTP(S) and turns the outcome into one of the Abruf codes. Abrufen
 * behaves like a plain blocking call: it starts the request, runs a local event loop until the
 * reply has finished, and then judges the flags its handlers have set. One address rule covers the
 * first address and each redirect target. Because events are processed during the wait, other
 * slots of the calling thread can run before the call returns.
 */
#include "uUN_Herunterladen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace ferolt::onlineupdate {

// The host must match as a whole, so for plain HTTP a name that merely begins with "localhost" is
// refused, as is "::1".
bool AbrufAdresseZulaessig(const QUrl &adresse)
{
    if (!adresse.isValid() || adresse.host().isEmpty())
        return false;
    const QString schema = adresse.scheme().toLower();
    const QString host = adresse.host().toLower();
    return schema == QLatin1String("https")
        || (schema == QLatin1String("http") && (host == QLatin1String("127.0.0.1") || host == QLatin1String("localhost")));
}

// Qt's HTTP proxy sends plain HTTP as an absolute URI and tunnels HTTPS with CONNECT; the user
// and password answer the proxy's Basic challenge and never travel inside the tunnel.
QNetworkProxy EingestellterProxy()
{
    TGlobal *g = Global();
    const configuration::TInternetProxy *p = g && g->glKonfiguration ? g->glKonfiguration->InternetProxy() : nullptr;
    // The port range is checked before the cast to quint16, which would turn 65537 into port 1.
    if (!p || !p->ipAktiviert || p->ipAdresse.trimmed().isEmpty() || p->ipPort < 1 || p->ipPort > 65535)
        return QNetworkProxy(QNetworkProxy::NoProxy);
    return QNetworkProxy(QNetworkProxy::HttpProxy, p->ipAdresse.trimmed(), quint16(p->ipPort), p->ipAnmeldeName, p->ipAnmeldeKennwort);
}

int Abrufen(const QString &adresse, const TAbruf &abruf, QByteArray &antwort)
{
    antwort.clear();
    const QUrl url(adresse);
    const auto zulaessig = [&abruf](const QUrl &u) { return abruf.AdresseZulaessig ? abruf.AdresseZulaessig(u) : AbrufAdresseZulaessig(u); };
    if (!zulaessig(url))
        return AbrufFehlgeschlagen;
    QNetworkAccessManager netz;
    // Off means direct, whatever the environment's proxy variables say.
    netz.setProxy(abruf.Proxy ? *abruf.Proxy : EingestellterProxy());
    QNetworkRequest anfrage(url);
    anfrage.setTransferTimeout(30000);
    // A redirect is followed only to an address the same rule allows.
    anfrage.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply *reply = netz.get(anfrage);
    bool umgeleitetVerboten = false;
    // Under the user-verified policy the reply waits for redirectAllowed(). The target may be
    // relative, so it is resolved against the current address before the rule sees it.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [&, reply](const QUrl &ziel) {
        if (zulaessig(reply->url().resolved(ziel))) {
            emit reply->redirectAllowed();
            return;
        }
        umgeleitetVerboten = true;
        reply->abort();
    });
    QEventLoop schleife;
    bool erreicht = false;
    bool zuGross = false;
    bool schreibFehler = false;
    bool abgebrochen = false;
    qint64 empfangenGesamt = 0;
    QTimer verbindung;
    verbindung.setSingleShot(true);
    QTimer abbruch;
    // The size is tested before the bytes are stored: with a limit of 100 and 90 received, a
    // further 20 make 110, and that part is dropped.
    const auto lesen = [&] {
        const QByteArray teil = reply->readAll();
        empfangenGesamt += teil.size();
        if (abruf.HoechsteGroesse > 0 && empfangenGesamt > abruf.HoechsteGroesse) {
            zuGross = true;
            reply->abort();
            return;
        }
        if (abruf.Ziel) {
            if (abruf.Ziel->write(teil) != teil.size()) {
                schreibFehler = true;
                reply->abort();
            }
        } else {
            antwort += teil;
        }
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &schleife, [&] {
        erreicht = true;
        verbindung.stop();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &schleife, [&] {
        erreicht = true;
        verbindung.stop();
        lesen();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &schleife, [&](qint64 empfangen, qint64 gesamt) {
        if (abruf.Fortschritt)
            abruf.Fortschritt(empfangen, gesamt);
    });
    QObject::connect(reply, &QNetworkReply::finished, &schleife, &QEventLoop::quit);
    // Runs out only while neither headers nor data have come. The abort then leaves erreicht
    // false, which below means "not reachable" and not "failed".
    QObject::connect(&verbindung, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(&abbruch, &QTimer::timeout, &schleife, [&] {
        if (abruf.Abbrechen && *abruf.Abbrechen) {
            abgebrochen = true;
            reply->abort();
        }
    });
    verbindung.start(abruf.VerbindungsZeitlimitMs);
    abbruch.start(50);
    // A quit() sent before exec() would have no effect, and the loop would then wait for a finish
    // that has already happened.
    if (!reply->isFinished())
        schleife.exec();
    abbruch.stop();
    verbindung.stop();
    // Picks up bytes that arrived after the last readyRead. This can still set zuGross or
    // schreibFehler, so the flags are judged only afterwards.
    if (!zuGross && !schreibFehler && reply->isOpen())
        lesen();
    const QNetworkReply::NetworkError fehler = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    const auto ergebnis = [&](int code) {
        if (code != AbrufErledigt)
            antwort.clear();
        return code;
    };
    // Cancelling comes first, since the abort it causes also ends in OperationCanceledError and
    // would otherwise be reported as not reachable or failed.
    if (abgebrochen || (abruf.Abbrechen && *abruf.Abbrechen))
        return ergebnis(AbrufAbgebrochen);
    if (zuGross || schreibFehler || umgeleitetVerboten)
        return ergebnis(AbrufFehlgeschlagen);
    if (fehler == QNetworkReply::ProxyAuthenticationRequiredError)
        return ergebnis(AbrufProxyAbgelehnt);
    if (fehler == QNetworkReply::ConnectionRefusedError || fehler == QNetworkReply::HostNotFoundError
        || (fehler == QNetworkReply::OperationCanceledError && !erreicht))
        return ergebnis(AbrufNichtErreichbar);
    if (fehler != QNetworkReply::NoError || status != 200)
        return ergebnis(AbrufFehlgeschlagen);
    return AbrufErledigt;
}

} // namespace ferolt::onlineupdate
