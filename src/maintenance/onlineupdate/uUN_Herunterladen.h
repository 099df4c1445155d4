#pragma once

// The one way the online services fetch something: an HTTP(S) request with a short
// reachability test, a size limit, progress, cancelling and, for large files, writing straight
// into a file. Only HTTPS goes out; plain HTTP only to this machine, where tests serve.

#include <QByteArray>
#include <QNetworkProxy>
#include <QString>
#include <atomic>
#include <functional>
#include <optional>

class QIODevice;
class QUrl;

namespace ferolt::onlineupdate {

// https:// to any host, http:// only to 127.0.0.1 or localhost.
bool AbrufAdresseZulaessig(const QUrl &adresse);

enum : int {
    AbrufErledigt = 0,
    AbrufAbgebrochen = 246,
    // The configured proxy refused the request (407: user or password not accepted).
    AbrufProxyAbgelehnt = 247,
    AbrufNichtErreichbar = 254,
    AbrufFehlgeschlagen = 255
};

inline constexpr const char *MeldungProxyAbgelehnt =
    "Der Proxyserver hat die Verbindung abgelehnt. Bitte prüfen Sie Benutzer und Kennwort des Proxys "
    "(Einstellungen, \"Konfiguration...\", \"Netzwerk & Internet\").";

struct TAbruf
{
    // More bytes than this end the request as failed; 0 sets no limit.
    qint64 HoechsteGroesse = 0;
    // No answer within this time: the server counts as not reachable.
    int VerbindungsZeitlimitMs = 1200;
    // Set from elsewhere (the window's cancel button), read every 50 ms.
    const std::atomic_bool *Abbrechen = nullptr;
    std::function<void(qint64 empfangen, qint64 gesamt)> Fortschritt;
    // When given the bytes go there as they arrive, and the answer stays empty.
    QIODevice *Ziel = nullptr;
    // The rule the address and every redirect target must pass (empty: AbrufAdresseZulaessig).
    std::function<bool(const QUrl &)> AdresseZulaessig;
    // A copy of the proxy settings for a request off the main thread (empty: EingestellterProxy()).
    std::optional<QNetworkProxy> Proxy;
};

// The workstation's proxy (Einstellungen, "Netzwerk & Internet") while it is on, else none; reads
// the settings, so on the main thread only.
QNetworkProxy EingestellterProxy();

// Goes through the workstation's proxy (Einstellungen, "Netzwerk & Internet") while it is on,
// directly otherwise.
// AbrufErledigt with the answer; AbrufNichtErreichbar, AbrufFehlgeschlagen (also an address not
// allowed, a redirect to one, an HTTP status other than 200, too many bytes or a write that fails),
// AbrufProxyAbgelehnt or AbrufAbgebrochen.
int Abrufen(const QString &adresse, const TAbruf &abruf, QByteArray &antwort);

} // namespace ferolt::onlineupdate
