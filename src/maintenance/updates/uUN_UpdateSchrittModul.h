#pragma once

// The family of update step modules: a list of numbered migrations, each reached from exactly one
// predecessor version, run as a chain from the database's version on the update transaction. A
// step runs in one frame (commit, reconnect, its body under one guard, bank hook, template stamp,
// version write); its body is registered by the version's migration. A step without a body
// refuses, so a database is never stamped with a version whose changes were not made.

#include "maintenance/uFR_DatenbankUpdateDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
struct SqlScript;
}


class TUpdateSchrittModulBasis;

// What a step's body works with.
class TUpdateSchrittKontext
{
public:
    TUpdateSchrittKontext(TUpdateSchrittModulBasis &modul, const TUpdateVersion &schritt);

    db::FbTransaction &Transaktion() const;
    const TUpdateVersion &Schritt() const { return m_schritt; }
    // Progress mark k of the step's units.
    void Fortschritt(int k);
    void Commit();
    // A script of the step's migration folder by name ("IB_Script_2002_1"), or one given whole.
    void Skript(const QString &name);
    void Skript(const db::SqlScript &skript);
    // The closing actions: bank hook (its non-zero result ends the step), the template stamp
    // unless asked to skip it, the version write. The frame runs them when the body did not.
    std::uint8_t Abschluss(bool StempelSetzen = true);
    bool AbschlussGelaufen() const { return m_abgeschlossen; }
    // A body that runs the closing actions in an order of its own says so here.
    void AbschlussSelbstGelaufen() { m_abgeschlossen = true; }
    TUpdateSchrittModulBasis &Modul() const { return m_modul; }

private:
    TUpdateSchrittModulBasis &m_modul;
    const TUpdateVersion &m_schritt;
    bool m_abgeschlossen = false;
};

// A step's body: 0, or the status that ends the step.
using TUpdateSchrittKoerper = std::function<std::uint8_t(TUpdateSchrittKontext &)>;
// The registered bodies by the version they reach.
std::map<QString, TUpdateSchrittKoerper> &updateSchrittKoerper();

// The SQL files of a migration folder (db/migrations/<version>/), in file-name order; empty
// when the program carries none.
std::vector<db::SqlScript> MigrationsSkripte(const QString &Version);

class TUpdateSchrittModulBasis : public TUpdateSchrittModul
{
public:
    TUpdateSchrittModulBasis();
    ~TUpdateSchrittModulBasis() override;

    void Vorbereiten(db::FbTransaction *Transaktion) override;
    int HoleGesamtSchritte(const QString &ZuVersionsNummer) override { return AnzahlGesamtSchritte(ZuVersionsNummer); }
    std::uint8_t UpdatesDurchfuehren() override;
    // One step through the frame with its registered body, whatever the database's version.
    std::uint8_t UpdateAuf(const QString &Nummer);

    // The units after the last entry of that version; without one: UnbekannteVersionSchritte().
    int AnzahlGesamtSchritte(const QString &ZuVersionsNummer) const;
    void UpdateFortschrittMelden(const QString &AktuelleVersion, int AktuellerSchritt, int GesamtAnzahlSchritte);

    db::FbTransaction &Transaktion() const;
    // The version whose step runs the bank-data hook (the last entry marked for it).
    QString VersionFuerAusfuehrungVonBankdatenUpdate;
    // The bank-data work of that step; 0 or the status that ends it. Empty: nothing to do.
    std::function<std::uint8_t(db::FbTransaction &)> BankdatenUpdate;
    std::uint8_t BankdatenUpdateAusfuehren(const QString &Version);
    // Commits the update transaction and attaches the active company anew as the database owner:
    // 0, or 253 when the commit raised (the connection is attached again).
    std::uint8_t CommitUndNeuAnmelden();

    TUpdateVersionListe VersionsListe;
    // The version each entry of the list runs from.
    QStringList VorgaengerListe;
    std::unique_ptr<db::FbTransaction> IB_TransactionUpdates;
    std::unique_ptr<db::FbQuery> IBOQueryUpdates;

protected:
    void EintragHinzufuegen(const QString &Vorher, const QString &Nummer, int Einheiten, bool Bankdaten = false);
    virtual void VersionsListeAufbauen() = 0;
    virtual int UnbekannteVersionSchritte() const = 0;
    // After a successful chain in which these steps ran.
    virtual void NachDenSchritten(const std::vector<QString> &Gelaufen) { (void)Gelaufen; }
    // A step with no registered body.
    virtual std::uint8_t SchrittOhneKoerper(const TUpdateVersion &Schritt);

private:
    struct Programmkonto
    {
        db::FbConnection *verbindung;
        QString benutzer, kennwort;
    };
    void AlsEigentuemerAnmelden(db::FbConnection &c);
    void ProgrammkontoZuruecksetzen();
    std::optional<Programmkonto> m_programmkonto;
    std::uint8_t SchrittAusfuehren(const TUpdateVersion &Schritt, const TUpdateSchrittKoerper &Koerper);
};

// A module that the driver owns while it is the global instance of its kind.
template <class T> class TGlobalesUpdateModul : public T
{
public:
    explicit TGlobalesUpdateModul(T *&global) : m_global(global) { m_global = this; }
    ~TGlobalesUpdateModul() override
    {
        if (m_global == this)
            m_global = nullptr;
    }

private:
    T *&m_global;
};

// "Update-Schritt %s muss über eine gesonderte Upgrade-Datei stattfinden", 255.
std::uint8_t UpdateSchrittVerweigern(const QString &Version);
