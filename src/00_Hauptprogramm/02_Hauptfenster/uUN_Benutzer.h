#pragma once

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/PickList.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TBenutzerrechte;
namespace db {
class DataSet;
class FbTransaction;
}

// Built-in user IDs.
constexpr int BenutzerIDSystem = -100;
constexpr int BenutzerIDSuperuser = -101;
constexpr int BenutzerIDAdministrator = -102;
constexpr int BenutzerIDVorlage = 0;
constexpr int BenutzerIDKeiner = -1000;

// Result codes of the logon check (returned as std::uint8_t). Of type int, so that a check
// prints them as numbers, not as raw bytes.
enum : int {
    baAngemeldet = 0,
    baUnbekannterName = 250,
    baFalschesKennwort = 251,
    baNameUndKennwortFehlen = 252,
    baNameFehlt = 253,
    baKennwortFehlt = 254,
    baKeinBenutzer = 255,
};

// The logon area's message for a result of BenutzerAnmelden; empty for a logon.
QString BenutzerAnmeldenMeldung(std::uint8_t ergebnis);

class TBenutzer
{
public:
    TBenutzer();
    ~TBenutzer();
    TBenutzer(const TBenutzer &) = delete;
    TBenutzer &operator=(const TBenutzer &) = delete;

    std::int32_t bnID = BenutzerIDSuperuser;
    QString bnAnrede;
    QString bnTitel;
    QString bnVorname;
    QString bnNachName = QStringLiteral("(SUPERUSER)");
    QString bnTelefon;
    QString bnFax;
    QString bnHandy;
    QString bnEmail;
    QString bnAbteilung;
    QString bnPosition;
    QString bnAnmeldeName;
    // The stored password verifier (never a password); see PasswordVerifier.h.
    QString bnKennwort;
    QString bnZeichen;
    QString bnSchluessel;
    std::int32_t bnGruppenID = 1;
    QString bnGruppenName;
    bool bnVersteckt = false;
    QImage bnUnterschrift;
    QImage bnFoto;
    QStringList bnAnmerkungen;
    std::unique_ptr<TBenutzerrechte> bnRechte;

    QString GetAnmerkungen() const { return bnAnmerkungen.join(QLatin1Char('\n')); }

    // Copies every field of the given user into this one and loads the rights of its group.
    // 254 when no user is given, 0 otherwise; database failures of the rights pass on.
    std::uint8_t BenutzerUebernehmen(const TBenutzer *AktuellerBenutzer);
    // Makes a user "no user". 254 when none is given, else 0.
    static std::uint8_t BenutzerDatenZuruecksetzen(TBenutzer *Benutzer);

    // Fills the fields from a BAS_USERS row (group label and pictures aside).
    void AusDatensatzLesen(db::DataSet &row);
};

class TBenutzerListe : public TBenutzerNamenQuelle
{
public:
    TBenutzerListe();
    ~TBenutzerListe();

    std::vector<std::unique_ptr<TBenutzer>> blBenutzerListe;

    // Reloads all users of the logged-on company database; returns 0. Failures pass on.
    std::uint8_t BenutzerListeAktualisieren(db::FbTransaction *Transaktion = nullptr);

    TBenutzer *blHoleBenutzerdatenZuID(int BenutzerID) const;
    TBenutzer *BenutzerdatenZuID(int BenutzerID) const { return blHoleBenutzerdatenZuID(BenutzerID); }
    QString HoleAnmeldeNamenVonID(int AktuelleBenutzerID) const;
    int HoleIDVonAnmeldeName(const QString &AktuellerAnmeldeName) const;
    QString AnmeldeNameZuBenutzerName(const QString &AktuellerBenutzerName) const;
    int AnzahlAktiverBenutzer() const;
    // The users as pick items (value: the ID), hidden ones too: salutation, title and first name
    // each when asked for and not empty, then the last name; the system and the super user only
    // when asked for. Lists below the main window reach it through BenutzerNamenFuellen.
    void ComboboxFuellen(ferolt::ui::PickItemList &Liste, bool MitAnrede, bool MitTitel, bool MitVorname, bool MitSYSTEM,
                         bool MitSUPERUSER) const;
    void BenutzerNamenFuellen(ferolt::ui::PickItemList &Liste) const override
    {
        ComboboxFuellen(Liste, false, false, true, false, false);
    }

    // The logon check. On success the user is copied into `angemeldet` (with its rights)
    // and the last logon is written to the INI file of `iniOrdner` for `datenbankNummer`.
    std::uint8_t BenutzerAnmelden(const QString &AktuellerAnmeldeName, const QString &AktuellesKennwort,
                                  TBenutzer &angemeldet, const QString &iniOrdner, int datenbankNummer) const;

    // Writes [LastLogonSettings]; 254 when the INI file does not exist.
    static std::uint8_t LetzteAnmeldungSpeichern(const QString &iniOrdner, const QString &anmeldeName,
                                                 int datenbankNummer);
};

inline void TBenutzerListe::ComboboxFuellen(ferolt::ui::PickItemList &Liste, bool MitAnrede, bool MitTitel, bool MitVorname,
                                            bool MitSYSTEM, bool MitSUPERUSER) const
{
    Liste.clear();
    for (const auto &b : blBenutzerListe) {
        if ((b->bnID == BenutzerIDSystem && !MitSYSTEM) || (b->bnID == BenutzerIDSuperuser && !MitSUPERUSER))
            continue;
        QString text;
        for (const auto &[mit, teil] : {std::pair{MitAnrede, &b->bnAnrede}, std::pair{MitTitel, &b->bnTitel}, std::pair{MitVorname, &b->bnVorname}})
            if (mit && !teil->trimmed().isEmpty())
                text += teil->trimmed() + QLatin1Char(' ');
        if (!b->bnNachName.trimmed().isEmpty())
            text += b->bnNachName.trimmed();
        Liste.add(text.trimmed(), b->bnID);
    }
}
