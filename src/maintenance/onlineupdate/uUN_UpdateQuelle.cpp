/*
 * Fetches update files from a folder or over the network and checks their Ed25519 signatures. The
 * settings functions supply the address and key with which a TUpdateQuelle is built. File contents
 * all pass through LadenInDatei, which alone chooses between copying and a network request; Laden
 * adds a size limit and SigniertLaden the signature check. Results are number codes, and content
 * counts only with the code for success.
 */
#include "uUN_UpdateQuelle.h"
#include "uUN_Herunterladen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <botan/ed25519.h>
#include <botan/pubkey.h>

namespace ferolt::onlineupdate {

namespace {

// A control file is a few kilobytes; the version list too.
constexpr qint64 HoechsteSteuerdateiGroesse = 4 * 1024 * 1024;

// fromHex skips characters that are not hex digits, so the sizes alone prove little: 64 characters
// with one "x" among them still give 32 bytes from 63 digits. Converting back and comparing
// catches this.
QByteArray schluesselAusHex(const QByteArray &text)
{
    const QByteArray hex = text.trimmed();
    const QByteArray roh = QByteArray::fromHex(hex);
    return hex.size() == 64 && roh.size() == 32 && roh.toHex() == hex.toLower() ? roh : QByteArray();
}

} // namespace

QString UpdateQuelleAusEinstellungen(const QString &fipDatei)
{
    return fipDatei.isEmpty() ? QString() : IniWertLesen(fipDatei, QStringLiteral("Onlineupdate"), QStringLiteral("Quelle")).trimmed();
}

// The built-in key applies only when no key file is named. A named file that cannot be read, or
// holds no valid key, gives an empty key, with which SignaturGueltig refuses everything.
QByteArray UpdateSchluesselAusEinstellungen(const QString &fipDatei)
{
    const QString name = fipDatei.isEmpty() ? QString() : IniWertLesen(fipDatei, QStringLiteral("Onlineupdate"), QStringLiteral("Schluessel")).trimmed();
    if (name.isEmpty())
        return schluesselAusHex(UpdateSchluesselStandard);
    // A relative name is taken from the settings file's folder, not from the working directory.
    const QString datei = QDir::isAbsolutePath(name) ? name : QFileInfo(fipDatei).absolutePath() + QLatin1Char('/') + name;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return schluesselAusHex(f.read(1024));
}

// Takes the signature as 64 raw bytes or as Base64 text. The size tells them apart, since 64 bytes
// encode to 88 characters. Undecodable text becomes empty and fails the second size test.
bool SignaturGueltig(const QByteArray &inhalt, const QByteArray &signaturDatei, const QByteArray &schluessel)
{
    if (schluessel.size() != 32)
        return false;
    QByteArray signatur = signaturDatei;
    if (signatur.size() != 64)
        signatur = QByteArray::fromBase64(signaturDatei.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (signatur.size() != 64)
        return false;
    // Botan reports unusable input by exceptions; here they count as an invalid signature, so
    // callers see only true or false.
    try {
        const Botan::Ed25519_PublicKey key(reinterpret_cast<const uint8_t *>(schluessel.constData()), size_t(schluessel.size()));
        Botan::PK_Verifier pruefer(key, "Pure");
        return pruefer.verify_message(reinterpret_cast<const uint8_t *>(inhalt.constData()), size_t(inhalt.size()),
                                      reinterpret_cast<const uint8_t *>(signatur.constData()), size_t(signatur.size()));
    } catch (const std::exception &) {
        return false;
    }
}

// Gives lower-case hex; a sum written in capitals must be lowered before it is compared.
QByteArray Sha256Hex(const QByteArray &inhalt)
{
    return QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex();
}

TUpdateQuelle::TUpdateQuelle(QString adresse, QByteArray schluessel, std::function<bool()> erlaubt, bool interneTests, QString hauptversion)
    : m_adresse(adresse.trimmed()), m_schluessel(std::move(schluessel)), m_erlaubt(std::move(erlaubt)), m_interneTests(interneTests),
      m_hauptversion(std::move(hauptversion))
{
    if (m_adresse.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        m_adresse = QUrl(m_adresse).toLocalFile();
    m_ordner = QDir::isAbsolutePath(m_adresse);
    if (!m_adresse.isEmpty() && !m_adresse.endsWith(QLatin1Char('/')))
        m_adresse += QLatin1Char('/');
}

// With main version "3" this is "updates/3/", for internal tests "updates/InterneTests/3/". The
// closing slash is needed because callers append file names directly.
QString TUpdateQuelle::VersionsOrdner() const
{
    return (m_interneTests ? QStringLiteral("updates/InterneTests/") : QStringLiteral("updates/")) + m_hauptversion + QLatin1Char('/');
}

QString TUpdateQuelle::Adresse(const QString &relativ) const
{
    return m_adresse + relativ;
}

// Turns a path into one relative to the source, or empty when it is refused. With the base
// "updates/3/", "a\b.zip" becomes "updates/3/a/b.zip", while "../b.zip" gives empty.
QString TUpdateQuelle::RelativerPfad(const QString &pfad, const QString &basisOrdner) const
{
    QString p = pfad.trimmed();
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.isEmpty())
        return {};
    // A full address is taken only below the source itself.
    if (p.contains(QLatin1String("://")) || p.startsWith(QLatin1Char('/'))) {
        // The prefix test relies on the closing slash of m_adresse: "/srv/up/" does not match
        // "/srv/upx/a".
        if (!p.startsWith(m_adresse))
            return {};
        p = p.mid(m_adresse.size());
    } else {
        p = basisOrdner + p;
    }
    // Empty parts come from double or closing slashes. "?" and "#" would end the path part of a
    // network address, and ".." could lead out of the source.
    const QStringList teile = p.split(QLatin1Char('/'));
    for (const QString &t : teile)
        if (t.isEmpty() || t == QLatin1String("..") || t == QLatin1String(".") || t.contains(QLatin1Char(':')) || t.contains(QLatin1Char('?'))
            || t.contains(QLatin1Char('#')))
            return {};
    return p;
}

// Loads into a buffer first, so inhalt stays empty on each failure and never holds part of a file.
int TUpdateQuelle::Laden(const QString &relativ, QByteArray &inhalt) const
{
    inhalt.clear();
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    TAbruf abruf;
    abruf.HoechsteGroesse = HoechsteSteuerdateiGroesse;
    const int r = LadenInDatei(relativ, puffer, abruf);
    if (r == AbrufErledigt)
        inhalt = puffer.data();
    return r;
}

// On failure or cancelling, ziel may already hold part of the file, so the caller must discard it.
int TUpdateQuelle::LadenInDatei(const QString &relativ, QIODevice &ziel, const TAbruf &abruf) const
{
    if (!Konfiguriert())
        return AbrufNichtErreichbar;
    // A folder source is read without asking m_erlaubt and is not counted in m_anfragen.
    if (m_ordner) {
        QFile f(Adresse(relativ));
        if (!f.open(QIODevice::ReadOnly))
            return AbrufFehlgeschlagen;
        const qint64 gesamt = f.size();
        qint64 gelesen = 0;
        while (!f.atEnd()) {
            if (abruf.Abbrechen && *abruf.Abbrechen)
                return AbrufAbgebrochen;
            const QByteArray teil = f.read(64 * 1024);
            if (teil.isEmpty() || ziel.write(teil) != teil.size())
                return AbrufFehlgeschlagen;
            gelesen += teil.size();
            // Tested after writing: at a limit of 4 MiB, 64 blocks pass and the 65th is written
            // before the call fails. A limit of 0 means none.
            if (abruf.HoechsteGroesse > 0 && gelesen > abruf.HoechsteGroesse)
                return AbrufFehlgeschlagen;
            if (abruf.Fortschritt)
                abruf.Fortschritt(gelesen, gesamt);
        }
        return AbrufErledigt;
    }
    // A missing permission callback counts as a refusal.
    if (!m_erlaubt || !m_erlaubt())
        return NichtErlaubt;
    ++m_anfragen;
    TAbruf mitZiel = abruf;
    mitZiel.Ziel = &ziel;
    QByteArray leer;
    return Abrufen(Adresse(relativ), mitZiel, leer);
}

// Use inhalt only when the result is 0; with the codes passed on from the signature's loading it
// still holds unchecked bytes.
int TUpdateQuelle::SigniertLaden(const QString &relativ, QByteArray &inhalt, QByteArray &signatur) const
{
    if (const int r = Laden(relativ, inhalt); r != AbrufErledigt)
        return r;
    const int r = Laden(relativ + QStringLiteral(".sig"), signatur);
    // These codes say that the signature could not be fetched, so they are passed on. Other
    // failures, such as a missing .sig file in a folder source, count as a bad signature and give
    // 253.
    if (r == NichtErlaubt || r == AbrufNichtErreichbar || r == AbrufAbgebrochen || r == AbrufProxyAbgelehnt)
        return r;
    if (r != AbrufErledigt || !SignaturGueltig(inhalt, signatur, m_schluessel)) {
        inhalt.clear();
        return 253;
    }
    return 0;
}

// An empty list can mean that there are no versions or that the list could not be loaded. Trimming
// also removes the carriage return of Windows line ends.
QStringList TUpdateQuelle::VersionenAuflisten() const
{
    QStringList namen;
    if (m_ordner) {
        UnterordnerAuflisten(Adresse(VersionsOrdner()), namen);
        return namen;
    }
    QByteArray liste;
    if (Laden(VersionsOrdner() + QStringLiteral("Versionen.txt"), liste) != AbrufErledigt)
        return {};
    for (const QByteArray &zeile : liste.split('\n'))
        if (const QString name = QString::fromUtf8(zeile).trimmed(); !name.isEmpty())
            namen << name;
    return namen;
}

} // namespace ferolt::onlineupdate
