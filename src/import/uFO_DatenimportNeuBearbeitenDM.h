#pragma once

// The data module of one import run and its entry: the run object on the import transaction (or
// on a savepoint of the caller's), the number-range queries of the option pages, and what happens
// when the wizard closes: saved as a whole, or nothing of it kept.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class TDatenimport;
class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class FbQuery;
class FbTransaction;
}

class TFO_DatenimportNeuBearbeitenDM : public QObject
{
    Q_OBJECT
    struct Teile;
    std::unique_ptr<Teile> m_teile; // first: the references below lead into it

public:
    // With the caller's transaction the run works under the savepoint "DatenimportNeu" in it;
    // without, in the module's own snapshot transaction.
    explicit TFO_DatenimportNeuBearbeitenDM(db::FbTransaction *AufruferTransaktion);
    ~TFO_DatenimportNeuBearbeitenDM() override;

    static const QString Sicherungspunkt;

    db::FbTransaction &IB_TransactionDatenimport;
    db::FbQuery &IBOQueryNummernKreis;
    db::FbQuery &IBOQuerySUP_NUMERATION_TEMPLATES;
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung;
    bool DatenWurdenGeaendert = false;
    bool SchreibschutzAktiv = false;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    db::FbTransaction *AufruferTransaktion() const { return m_aufrufer; }
    TDatenimport *pub_Datenimport() const { return m_datenimport.get(); }

    // Empties the message and the error list; the wizard adds its checks behind it.
    void DatensatzPruefung(QString &Meldung);

private:
    db::FbTransaction *m_aufrufer;
    std::unique_ptr<TDatenimport> m_datenimport;
};

// The module of the run that is going on; none between runs.
TFO_DatenimportNeuBearbeitenDM *FO_DatenimportNeuBearbeitenDM();

// The wizard shown by DatenimportNeu: its modal result (1 "Speichern", anything else cancels).
// The wizard's module registers it; tests put a scripted one in its place.
using DatenimportFensterAufruf = std::function<int(TFO_DatenimportNeuBearbeitenDM &)>;
DatenimportFensterAufruf &datenimportFenster();

// The right the import needs where it runs: reorganising the company database.
bool DatenimportRechtVorhanden();

// One import run: 0 saved (with a caller's transaction: left in it, uncommitted); -1 the final
// commit failed (message and log, nothing kept); -2 cancelled, closed, or the right is missing.
int DatenimportNeu(db::FbTransaction *Transaktion);

// "Datenimport..." of the main window: the company database to itself around DatenimportNeu, up
// and logged on again on every path.
int DatenimportNeuBearbeiten();
