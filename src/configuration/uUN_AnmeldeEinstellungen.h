#pragma once

// Logon, view-area, online-update, proxy, reminder, network and SMS settings of the user.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

// The automatic logon, kept in [LogonSettings] of "Ferolt.ini". The password is held in clear in
// memory only; the file holds it enciphered with the installation key.
class TStandardDatenbank
{
public:
    bool sdAutomatischAnmelden = false;
    std::uint8_t sdMandantenNummer = 0;
    QString sdAnmeldeName;
    QString sdAnmeldeKennwort;

    bool AutomatischAnmelden() const { return sdAutomatischAnmelden; }
    void setAutomatischAnmelden(bool on) { sdAutomatischAnmelden = on; }
    std::uint8_t Mandant() const { return sdMandantenNummer; }
    void setMandant(std::uint8_t n) { sdMandantenNummer = n; }
    const QString &AnmeldeName() const { return sdAnmeldeName; }
    void setAnmeldeName(const QString &n) { sdAnmeldeName = n; }
    const QString &AnmeldeKennwort() const { return sdAnmeldeKennwort; }
    void setAnmeldeKennwort(const QString &k) { sdAnmeldeKennwort = k; }

    // "Ferolt.ini" in TGlobal's INI folder.
    static QString IniDatei();
    // Off unless AutoLogin is "TRUE" in any case and the company number is 0-9; 255 always.
    std::uint8_t AnmeldeDatenAusINIDateiLesen();
    // 0 written; 254 the file could not be written (a password that cannot be enciphered is
    // not written in clear), with sdSchreibFehler saying so for the user.
    std::uint8_t AnmeldeDatenInINIDateiSchreiben();
    // Why the last write failed, as the user is told; empty after one that succeeded.
    QString sdSchreibFehler;
};

class TAnsichtsBereich
{
public:
    TAnsichtsBereichSpeicherTyp abSpeicherTyp = abstAutomatisch;
    TIndexAnsichtsBereich abIndexAnsichtsBereichFest = iabUnbekannt;
    TIndexAnsichtsBereich abIndexAnsichtsBereichStandard = iabUnbekannt;

    TAnsichtsBereichSpeicherTyp SpeicherTyp() const { return abSpeicherTyp; }
    void setSpeicherTyp(TAnsichtsBereichSpeicherTyp t) { abSpeicherTyp = t; }
    TIndexAnsichtsBereich IndexAnsichtsBereich() const { return abIndexAnsichtsBereichFest; }
    void setIndexAnsichtsBereich(TIndexAnsichtsBereich i) { abIndexAnsichtsBereichFest = i; }
    TIndexAnsichtsBereich IndexAnsichtsBereichStandard() const { return abIndexAnsichtsBereichStandard; }

    std::uint8_t AnsichtsBereichOptionenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t AnsichtsBereichOptionenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
    // Keeps the area and writes the user's row 61 (inserted when missing); 0, or 254 when it
    // could not be written.
    std::uint8_t ZuletztAngezeigtenBereichSpeichern(db::FbTransaction *Transaktion, TIndexAnsichtsBereich IndexBereich);

    // Whether the logged-on user holds a right, asked by the right's name
    // ("xKunden_ListeAnzeigen", ...).
    using RechtErteilt = std::function<bool(const QString &Recht)>;
    // The stored area when the user may open it, else the first allowed area of the fallback
    // order, else iabBenutzerAnmeldung.
    TIndexAnsichtsBereich HoleAktuellenAnsichtsBereichIndex(const RechtErteilt &Rechte) const;
    static bool BereichAnzeigenErlaubt(TIndexAnsichtsBereich Bereich, const RechtErteilt &Rechte);
};

enum TOnlineUpdatePruefungsTyp : quint8 {
    optNiemals, optAutomatischVersionUndHauptversion, optAutomatischVersion, optEingabeAufforderung
};

class TOnlineUpdate
{
public:
    TOnlineUpdatePruefungsTyp ouPruefungsTyp = optNiemals;
    std::int32_t ouTagesIntervall = 0;
    QDateTime ouLastcheck = QDateTime::currentDateTime();

    TOnlineUpdatePruefungsTyp PruefungsTyp() const { return ouPruefungsTyp; }
    std::int32_t Tagesintervall() const { return ouTagesIntervall; }
    const QDateTime &Lastcheck() const { return ouLastcheck; }

    std::uint8_t OnlineUpdateEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    // Without a writer it prepares one of its own; 255 only when none can be prepared.
    std::uint8_t OnlineUpdateEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

class TInternetProxy
{
public:
    bool ipAktiviert = false;
    QString ipAdresse;
    std::int32_t ipPort = 0;
    QString ipAnmeldeName;
    QString ipAnmeldeKennwort; // in clear in memory; enciphered in the row
    // The row as read when this workstation's key does not open it (another workstation stored
    // it): written back while the proxy stays on and no password was typed here.
    QString ipKennwortAndererSchluessel;

    std::uint8_t InternetProxyEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t InternetProxyEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

class TKalender
{
public:
    bool klErinnerungAktiv = false;
    bool ErinnerungAktiv() const { return klErinnerungAktiv; }
    std::uint8_t KalenderEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t KalenderEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

class TNetzwerkOptimierung
{
public:
    bool noAktiv = false;
    std::int32_t noAnzahlDatensaetze = 0;
    std::uint8_t NetzwerkOptimierungEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t NetzwerkOptimierungEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                     TDatenSchreiber *DatenSchreiber);
};

// Kept in memory only: nothing is loaded or stored.
class TSMSVersand
{
public:
    QString svAnbieter;
    QString svBenutzer;
    QString svKennwort;
    std::uint8_t SMSVersandEinstellungenAusDatenbankHolen(db::FbTransaction *) { return 0; }
    std::uint8_t SMSVersandEinstellungenInDatenbankSpeichern(db::FbTransaction *, TDatenSchreiber *) { return 255; }
};

} // namespace ferolt::configuration
