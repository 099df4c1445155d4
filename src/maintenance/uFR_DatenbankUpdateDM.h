#pragma once

// The database update of an older company database: a safety backup, the version chain of the
// registered step modules (version 2, then version 3) on one update transaction, the generators
// set to the highest keys, and a backup-and-restore check; on any failure the safety backup (and
// every file a step replaced) is put back.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class TFR_DatenbankUpdate01;
namespace db {
class FbQuery;
class FbTransaction;
}

class TUpdateSchrittModul;
// Sender, the step's version, the unit just reached (1-based), the step's units.
using TUpdateProgress = std::function<void(TUpdateSchrittModul *Sender, const QString &AktuelleVersion,
                                           int AktuellerSchritt, int GesamtAnzahlSchritte)>;

// A module of update steps as the driver runs it.
class TUpdateSchrittModul
{
public:
    virtual ~TUpdateSchrittModul() = default;
    // Puts the transaction on the module's queries and scripts and builds its step list.
    virtual void Vorbereiten(db::FbTransaction *Transaktion) = 0;
    // The progress units from that version on.
    virtual int HoleGesamtSchritte(const QString &ZuVersionsNummer) = 0;
    // 0 success, 128 and above failure.
    virtual std::uint8_t UpdatesDurchfuehren() = 0;

    TUpdateProgress OnUpdateProgress;
};

// The step modules the driver runs, in their order; an empty entry runs nothing.
struct UpdateSchrittModule
{
    std::function<std::unique_ptr<TUpdateSchrittModul>()> Version2;
    std::function<std::unique_ptr<TUpdateSchrittModul>()> Version3;
};
UpdateSchrittModule &updateSchrittModule();

class TFR_DatenbankUpdateDM : public QObject
{
    Q_OBJECT
public:
    explicit TFR_DatenbankUpdateDM(QObject *parent = nullptr);
    ~TFR_DatenbankUpdateDM() override;

    std::unique_ptr<db::FbTransaction> IB_TransactionDatenbankUpdate; // snapshot, main connection
    std::unique_ptr<db::FbQuery> IBOQueryDatenbankUpdate;             // carries the transaction
    QString DateiNameDerDatenbankSicherung;
    QString VersionInDerDatenbank;
    int NummerDerZuAktualisierendenDatenbank = 0;

    std::uint8_t Durchfuehren(TFR_DatenbankUpdate01 *Seite);
    void DatenbankUpdateFortschritt(TUpdateSchrittModul *Sender, const QString &AktuelleVersion, int AktuellerSchritt,
                                    int GesamtAnzahlSchritte);

    // A file a step is about to replace outside the database: copied now, put back by the way
    // back, the copy deleted after success. False when it could not be copied.
    bool DateiVormerken(const QString &Datei);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// The data module and the page of the running update; null outside one.
TFR_DatenbankUpdateDM *FR_DatenbankUpdateDM();
TFR_DatenbankUpdate01 *FR_DatenbankUpdate01();

// Creates the data module and the page (placed in the panel, filling it) when there are none;
// a given transaction is put on the module's query.
void DatenbankUpdateAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel);
// 0 updated and checked; 255 refused or failed and put back; 250-254 the check failed.
std::uint8_t DatenbankUpdateDurchfuehren();
void DatenbankUpdateSeiteFreigeben();
void DatenbankUpdateFreigeben();

// For the step modules: registers a file with the running update (see DateiVormerken); true
// outside an update, where nothing needs to go back.
bool UpdateDateiVormerken(const QString &Datei);
