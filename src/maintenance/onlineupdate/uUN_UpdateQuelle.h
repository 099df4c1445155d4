#pragma once

// Where updates come from: the deployment's address (an https:// base, http:// only to this
// machine, or a folder), the paths below it, and the one check every control file passes before
// anything of it is used: a detached Ed25519 signature against the program's public key.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QIODevice;

namespace ferolt::onlineupdate {

struct TAbruf;

// The signing key the program ships (raw Ed25519 public key, hexadecimal).
inline constexpr const char *UpdateSchluesselStandard = "aa91d4b5dfb085d0e9f028a75cb391ee548083adb512ded756156abc8676b727";
// [Onlineupdate] "Quelle" of Ferolt.fip; empty when the deployment sets none.
QString UpdateQuelleAusEinstellungen(const QString &fipDatei);
// [Onlineupdate] "Schluessel" of Ferolt.fip names a file holding another key (64 hexadecimal
// digits; a relative name lies in the program folder). The built-in key without the setting;
// empty (every signature fails) when the named file cannot be read.
QByteArray UpdateSchluesselAusEinstellungen(const QString &fipDatei);

// A signature file holds the 64 signature bytes, raw or in Base64.
bool SignaturGueltig(const QByteArray &inhalt, const QByteArray &signaturDatei, const QByteArray &schluessel);
// Lower-case hexadecimal SHA-256 of bytes.
QByteArray Sha256Hex(const QByteArray &inhalt);

class TUpdateQuelle
{
public:
    // Status of Laden beyond the download's: no permission for online services.
    enum : int { NichtErlaubt = 245 };

    TUpdateQuelle(QString adresse, QByteArray schluessel, std::function<bool()> erlaubt, bool interneTests, QString hauptversion);

    bool Konfiguriert() const { return !m_adresse.isEmpty(); }
    bool IstOrdner() const { return m_ordner; }
    const QByteArray &Schluessel() const { return m_schluessel; }
    // "updates/" + main version + "/" (internal tests: "updates/InterneTests/" + main version + "/").
    QString VersionsOrdner() const;
    // A path relative to the source turned into its full address (URL or file name).
    QString Adresse(const QString &relativ) const;
    // A file path of a control file made relative to the source: backslashes become "/", and a
    // path that is absolute, has "..", or names another host gives an empty text.
    QString RelativerPfad(const QString &pfad, const QString &basisOrdner) const;

    // 0 read; NichtErlaubt (no request was made), or the codes of Abrufen.
    int Laden(const QString &relativ, QByteArray &inhalt) const;
    int LadenInDatei(const QString &relativ, QIODevice &ziel, const TAbruf &abruf) const;
    // A control file and its ".sig" beside it, loaded and verified: 0; 253 signature wrong or
    // missing; others as Laden.
    int SigniertLaden(const QString &relativ, QByteArray &inhalt, QByteArray &signatur) const;
    // The version folders offered: "Versionen.txt" in the main-version folder (one version a
    // line), or the sub-folders of a folder source.
    QStringList VersionenAuflisten() const;

    // Requests made over the network (none while the permission is off).
    int Anfragen() const { return m_anfragen; }

private:
    QString m_adresse;
    QByteArray m_schluessel;
    std::function<bool()> m_erlaubt;
    bool m_interneTests = false;
    QString m_hauptversion;
    bool m_ordner = false;
    mutable int m_anfragen = 0;
};

} // namespace ferolt::onlineupdate
