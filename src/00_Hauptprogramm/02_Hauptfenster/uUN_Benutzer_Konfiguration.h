#pragma once

// The users of any registered company database, read over a connection of their own: for the
// automatic-logon settings, which may name a company other than the logged-on one. The stored
// password verifiers stay inside; a password is checked against them, never handed out.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QComboBox;
namespace db {
class FbConnection;
class FbTransaction;
}

struct TBenutzerEintrag
{
    QString Anrede;
    QString Titel;
    QString Nachname;
    QString Vorname;
    QString Telefon;
    QString Fax;
    QString EMail;
    QString Abteilung;
    QString Position;
    QString Benutzerkuerzel; // the logon name
    std::int32_t BenutzerGruppe = 0;
};

class TKonfigurationBenutzer
{
public:
    TKonfigurationBenutzer();
    ~TKonfigurationBenutzer();
    TKonfigurationBenutzer(const TKonfigurationBenutzer &) = delete;
    TKonfigurationBenutzer &operator=(const TKonfigurationBenutzer &) = delete;

    const std::vector<TBenutzerEintrag> &Liste() const { return bnListe; }
    int Anzahl() const { return bnAnzahl; }
    int DatenbankNummer() const { return bnDatenbankNummer; }
    // -1 unless the value lies in 0..9 and the connection could be pointed there.
    void setDatenbankNummer(int Value);

    // Points the own connection to company database Nummer; 0. Raises the INI-read exception
    // when Ferolt.ini does not exist.
    int DatenbankSetzen(int Nummer);
    // 0 read; 254 anything failed (the list is then empty). The logged-on company is read on the
    // main connection in the given transaction (a dialog's, which sees the users it made before
    // its save), else in the main transaction.
    int BenutzerAktualisieren(db::FbTransaction *Transaktion = nullptr);
    // 253 without a box, 254 with an empty list (the box unchanged), 0 filled.
    int BenutzerComboBoxFuellen(QComboBox *box) const;

    // Whether the password is that of the user with this logon name (letter case ignored).
    bool KennwortPruefen(const QString &AnmeldeName, const QString &Kennwort) const;
    // The logon name of the first entry with that display name; empty when there is none.
    QString AnmeldeNameZuBenutzerName(const QString &Anzeigename) const;
    // The display name "Nachname (Kürzel)" of the first entry with that logon name; empty when none.
    QString BenutzerNameZuAnmeldeName(const QString &AnmeldeName) const;

    static QString Anzeigename(const TBenutzerEintrag &e);
    // The own connection (disconnected except while it reads).
    db::FbConnection &Verbindung() const { return *bnIB_Connection; }

private:
    int eintragZuAnmeldeName(const QString &AnmeldeName) const;

    std::vector<TBenutzerEintrag> bnListe;
    std::vector<QString> m_pruefwerte; // the stored verifiers, one per entry
    int bnAnzahl = 0;
    int bnDatenbankNummer = -1;
    std::unique_ptr<db::FbConnection> bnIB_Connection;
    std::unique_ptr<db::FbTransaction> bnIB_Transaction;
};
