#include "ContactOutputServices.h"

#include <QDesktopServices>

namespace ferolt::contacts {

namespace {

ContactOutputServices *installed = nullptr;

std::function<bool(const QUrl &)> &opener()
{
    static std::function<bool(const QUrl &)> f = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return f;
}

} // namespace

int ContactOutputServices::DokumentenAuswahlAnzeigen(db::FbTransaction *, const TDokumentAuswahlOptionen &,
                                                     QStringList &, QString &Archiv)
{
    Archiv.clear();
    return 1;
}

int ContactOutputServices::EmailSenden(const TEmailNachricht &Nachricht)
{
    // One recipient in a URL the desktop hands to the mail program; nothing goes to a shell.
    // No recipient: the mail program opens without one and asks.
    if (Nachricht.Empfaenger.size() > 1)
        return 255;
    return opener()(Nachricht.Empfaenger.isEmpty() ? QUrl(QStringLiteral("mailto:")) : mailtoUrl(Nachricht.Empfaenger.first())) ? 0 : 249;
}

ContactOutputServices &contactOutputServices()
{
    static ContactOutputServices defaults;
    return installed ? *installed : defaults;
}

void setContactOutputServices(ContactOutputServices *services) { installed = services; }

QUrl mailtoUrl(const QString &adresse)
{
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + QUrl::toPercentEncoding(adresse, QByteArrayLiteral("@")),
                             QUrl::StrictMode);
}

void setUrlOpener(std::function<bool(const QUrl &)> f)
{
    if (f)
        opener() = std::move(f);
    else
        opener() = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
}

bool WebadresseOeffnen(const QString &Adresse)
{
    const QString t = Adresse.trimmed();
    if (t.isEmpty())
        return false;
    const QUrl url(t.contains(QStringLiteral("://")) ? t : QStringLiteral("http://") + t, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    return opener()(url);
}

} // namespace ferolt::contacts
