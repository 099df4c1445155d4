#pragma once

// Background tasks: after a logon one start-up task ages the document states and, on weekdays,
// stores the day's exchange rates. Each task works on a connection of its own, reads what it
// needs from the database itself and hands its results to the main thread by queued signals.

#include "platform/db/FbConnection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QNetworkProxy>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// From the vocabulary (kept out of this header: moc compiles every moc file of the folder in one
// unit, where the vocabulary header meets a second declaration of one of its enumerations).
enum TThreadAufgabenTyp : quint8;

// A currency whose rate the exchange-rate run changed while prices in it exist.
struct TGeaenderterWechselkurs
{
    qint32 gwkWaehrungsID = 0;
    QString gwkWaehrungsSymbol;
    QString gwkWaehrungsBezeichnung;
    QString gwkWaehrungsCode;
    double gwkWechselKursAlt = 0;
    double gwkWechselKursNeu = 0;
};
Q_DECLARE_METATYPE(TGeaenderterWechselkurs)

// Where the exchange-rate run gets the day's rates. Called on the task's thread.
class TWechselkursQuelle
{
public:
    virtual ~TWechselkursQuelle() = default;
    // 0 when the rates could be read.
    virtual int WechselKurseHolen() = 0;
    // The same through that proxy, a copy the caller's thread owns (a source that fetches nothing
    // has no use for it).
    virtual int WechselKurseHolen(const QNetworkProxy &Proxy)
    {
        Q_UNUSED(Proxy);
        return WechselKurseHolen();
    }
    // 0 and the rate when the code was among the fetched rates.
    virtual int ErmittleWechselKursZuWaehrungsCode(const QString &waehrungsCode, double &kurs) const = 0;
    // The program ends: a running fetch should give up. May be called from any thread.
    virtual void Abbrechen() {}
    // The date of the last rates taken over; invalid when there were none.
    virtual QDateTime LetzterUpdateZeitpunkt() const { return {}; }
    // True when the rates held were fetched on that day (or carry its date), so a fetch that made
    // no request still has the day's rates to write.
    virtual bool HeutigeKurseGehalten(const QDate &Heute) const { return LetzterUpdateZeitpunkt().date() == Heute; }
    // Why the last fetch failed, when there is more to tell the user than that (a sentence);
    // empty otherwise.
    virtual QString AbrufHinweis() const { return {}; }
};

// The company's own currency: the one its settings name (as the set-up and the configuration
// keep it), else the one marked as default, else ID 1. A firm set up in francs keeps the euro as
// ID 1 and its francs in another row.
struct TEigeneWaehrung
{
    std::int32_t ID = 1;
    QString Code;
};
TEigeneWaehrung EigeneWaehrungLesen(db::FbConnection &Verbindung, db::FbTransaction &Transaktion);

// The one writer of fetched rates: every currency but the company's own (above) whose code the
// source knows gets the source's rate as delivered, except a rate of 1 and one that is no
// positive finite number. Returns the changed currencies that prices use (for the mass change).
// The caller commits. With NichtGespeichert a row that cannot be written (another workstation
// holds it) keeps its rate and its currency name is added there; without, the error passes on.
QList<TGeaenderterWechselkurs> WechselKurseInWaehrungenSchreiben(db::FbConnection &Verbindung, db::FbTransaction &Transaktion,
                                                                 const TWechselkursQuelle &Quelle,
                                                                 QStringList *NichtGespeichert = nullptr);

// A document state with a number of days, as the state run ages it.
struct TStatusMitTagen
{
    qint32 id = 0;
    int tage = 0;
};

// The state lists of letters, quotes, orders, delivery notes and price requests, in this order
// (the order the state run takes the kinds).
using TVorgangsStatusListen = std::array<QList<TStatusMitTagen>, 5>;

// What the lookup caches give a new task: their state lists (in the caches' order, which decides
// which of two states wins) and the currency cache's list of changed rates. The lookup library
// installs it while its caches live.
struct TThreadAufgabenCaches
{
    std::function<TVorgangsStatusListen()> StatusListen;
    std::function<void()> GeaenderteWechselkurseInitialisieren;
    std::function<void(const TGeaenderterWechselkurs &)> GeaendertenWechselkursHinzufuegen;
};
void ThreadAufgabenCachesSetzen(TThreadAufgabenCaches caches);
const TThreadAufgabenCaches &ThreadAufgabenCaches();

// What a task takes with it from the main thread when it is created; nothing of this changes
// while the task runs.
struct TThreadAufgabenUmgebung
{
    // A copy of the caches' state lists; without caches the run reads the state tables in the
    // caches' order itself.
    std::optional<TVorgangsStatusListen> StatusListen;
    // The currency cache's list of changed rates: emptied and filled by the run, emptied again
    // on the main thread once the mass change has read it.
    std::function<void()> GeaenderteWechselkurseInitialisieren;
    std::function<void(const TGeaenderterWechselkurs &)> GeaendertenWechselkursHinzufuegen;
    // The active company database as the main connection reaches it (the task forces UTF8).
    db::ConnectionParams Verbindung;
    bool HauptverbindungVerbunden = false;
    bool OnlineDiensteNutzen = false;
    // 0 when the internet is reachable.
    std::function<int()> InternetPruefen;
    std::shared_ptr<TWechselkursQuelle> KursQuelle;
    // The workstation's proxy, copied on the main thread when the task is made: the main thread
    // reloads the settings after "Speichern" while the task may fetch.
    std::optional<QNetworkProxy> Proxy;
    // The day the weekday rule looks at.
    QDate Heute;
};

// The active company of the main data module, the installation's online-services switch and the
// system's internet test.
TThreadAufgabenUmgebung AktiveFirmaUmgebung();

// Whether the exchange-rate run refuses a fetched rate: only a positive finite number is stored.
bool WechselkursUngueltig(double kurs);

class TThreadAufgabe : public QThread
{
    Q_OBJECT
public:
    TThreadAufgabe(TThreadAufgabenTyp typ, TThreadAufgabenUmgebung umgebung, QObject *parent = nullptr);
    ~TThreadAufgabe() override;

    TThreadAufgabenTyp taAufgabenTyp;
    // Set once the body has begun.
    std::atomic_bool taWirdAusgefuehrt{false};
    int taIntervallInSekunden = 0;
    QDateTime taLetzterAusfuehrungsZeitPunkt;

    void StarteAufgabe();
    Priority Prioritaet = IdlePriority;

    // The runs themselves, on the calling thread; each builds and frees its own connection.
    // Rows changed by the document-state run, -1 when it did not run.
    int VorgangsStatusAktualisieren();
    // True when rates were stored.
    bool WechselKurseAktualisieren();

signals:
    // Queued to the main thread.
    void VorgangsStatusAktualisiert(int geaenderteZeilen);
    void WechselKurseAktualisiert(const QList<TGeaenderterWechselkurs> &geaenderteKurse);
    void OnlineUpdatePruefenSchritt();

protected:
    void run() override;

private:
    bool abbruchGewuenscht() const;

    TThreadAufgabenUmgebung m_umgebung;
};

class TThreadAufgaben : public QObject
{
    Q_OBJECT
public:
    explicit TThreadAufgaben(QObject *parent = nullptr);
    ~TThreadAufgaben() override;

    // Index of the new task in the list.
    int ThreadAufgabeAnlegen(TThreadAufgabenTyp AufgabenTyp, bool NichtAutomatischStarten,
                             QThread::Priority Prioritaet = QThread::IdlePriority);
    void StarteThreadAufgabe(int AufgabenIndex);
    void TerminiereThreadAufgabe(int AufgabenIndex);
    // Asks every task to stop and waits for it; the list is empty afterwards. Before a logoff,
    // a company switch and at the end of the program.
    void TerminiereAlleThreadAufgaben();
    TThreadAufgabe *tanHoleThreadAufgabe(int Index) const;
    int Anzahl() const { return int(tanThreadAufgabenListe.size()); }
    // Listed tasks that run now.
    int AnzahlAktiv() const;

    // What a new task takes with it; by default the active company of the main data module.
    std::function<TThreadAufgabenUmgebung()> UmgebungErmitteln;
    // The rate source of the exchange-rate runs.
    std::shared_ptr<TWechselkursQuelle> KursQuelle;
    // The workstation's proxy as it stands now; each new task gets a copy of it.
    std::function<QNetworkProxy()> ProxyLesen;
    // Run on the main thread with the changed rates of currencies that have prices (the product
    // mass change after an exchange-rate update); nothing when none changed.
    std::function<void(const QList<TGeaenderterWechselkurs> &)> ProduktdatenMassenaenderung;
    // The last changed rates a run handed over.
    const QList<TGeaenderterWechselkurs> &GeaenderteWechselkurse() const { return m_geaenderteKurse; }

    // Tasks in the order they were made; a finished task leaves the list.
    std::vector<TThreadAufgabe *> tanThreadAufgabenListe;

signals:
    void VorgangsStatusAktualisiert(int geaenderteZeilen);
    void WechselKurseAktualisiert();
    void OnlineUpdatePruefenSchritt();

private:
    void aufgabeBeendet(TThreadAufgabe *aufgabe);
    void kurseUebernehmen(const QList<TGeaenderterWechselkurs> &kurse);

    QList<TGeaenderterWechselkurs> m_geaenderteKurse;
};
