#pragma once

// An inventory from its start to its closing: the head and its positions (one per counted
// product with the stock the journal says it should have), the counted values, the valuation
// at the valuation prices and the closing, which books the differences. Everything runs in the
// inventory's own transaction (or in the caller's inside a savepoint) and stays only when the
// window is saved.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
} // namespace db

namespace ferolt::processing {

enum TInventurStatus : std::uint8_t {
    tisKeineAngabe = 0,
    tisGestartet = 1,
    tisZaehlungGestartet = 2,
    tisEintragungGestartet = 3,
    tisBewertungDurchgefuehrt = 4,
    tisGebuchtAbgeschlossen = 5
};
QString InventurStatusText(int Status);

// The rule of the kind without a formula: the user types the number.
constexpr std::int32_t InventurOhneNummernKreis = -113;

class TFO_InventurNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_InventurNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_InventurNeuBearbeitenDM() override;

    db::FbQuery &kopf() const { return *IBOQueryInventurkopf; }
    db::FbQuery &positionen() const { return *IBOQueryInventurpositionen; }
    std::int32_t InventurID() const;
    int Status() const;
    void StatusSetzen(TInventurStatus Status);
    void SchreibschutzSetzen();

    // The field of the last fault ("MOV_INVENTORIES.INVENTORYNO"), empty when it may be saved.
    QString DatensatzPruefung();
    // 0 done, 252 the inserts failed, 253 a required column without value, 255 no products.
    std::uint8_t pub_SkriptZumErzeugenDerInventurpositionenErstellenUndAusfuehren(const TProduktStapel &AusgewahelteProduktStapel);
    void pub_EintragungStarten();
    // 0, or 254 on any failure.
    std::uint8_t pub_BewertungDurchfuehren();
    void pub_ZaehlDatumswerteImKopfAktualisieren();
    // Settles the positions without counted stock before a valuation; false: no valuation now.
    bool FehlendeIstBestaendeBehandeln();
    // Books the differences and closes: 0; -1 while read-only, 254 when a position cannot be
    // posted, else the booking's result (the state stays).
    int Abschliessen();
    // Posts head and positions and stores the number with its re-check; false (after the
    // message) when a post failed: nothing is committed and the window stays open.
    bool Speichern();
    // The counted value of a position, as the grid enters it (null clears it).
    // True when the positions stand on the written row afterwards.
    bool IstBestandEintragen(std::int32_t PositionsID, const QVariant &Wert);
    // The IDs of the products already in the inventory.
    QList<std::int32_t> ProduktIDs() const;

    std::unique_ptr<db::FbTransaction> IB_TransactionInventur;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    std::unique_ptr<db::FbQuery> IBOQueryInventurkopf;
    std::unique_ptr<db::FbQuery> IBOQueryInventurpositionen;
    QString ZuVerwendendeInventurnummer;
    std::int32_t ZuVerwendendeNummernKreisID = 0;
    documents::TNummernKreis AktNummernKreis;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    // Set by a successful Speichern: the entry only commits.
    bool Gespeichert = false;
    std::int32_t pub_AktuellerZaehlwertBenutzer = 0;
    QDate pub_AktuellesZaehlwertDatum;
    QString pub_AuszufuehrendeSkriptAktion;

signals:
    // The positions were written below the grid (new rows, valuation, settling).
    void positionenGeaendert();

private:
    bool NummerBeiAndererInventur(const QString &Nummer);
    void istBestandGeaendert();
    bool positionenPosten();
    db::FbConnection *m_verbindung = nullptr;
};

// The window shown for the data module, returning its modal result (1 saved). Empty: the
// window TFO_InventurNeuBearbeiten01 (tests put a scripted one in).
using InventurFenster = std::function<int(TFO_InventurNeuBearbeitenDM &)>;
InventurFenster &inventurFenster();
// How positions without a counted stock are settled: 0 and the option, 255 cancelled. Empty:
// the dialog TFO_FehlenderIstBestandBehandlungsOptionen01.
using FehlenderIstBestandAbfrage = std::function<std::uint8_t(TFehlenderIstBestandBehandlungsOption &)>;
FehlenderIstBestandAbfrage &fehlenderIstBestandAbfrage();
// The products chosen for new positions: stock-kept products of the storage area (-1 all)
// that are not in the inventory yet. Empty: the products' batch pick in inventory mode.
using InventurProduktAuswahl = std::function<TProduktStapel(QWidget *Eltern, std::int32_t LagerortID,
                                                            const QList<std::int32_t> &OhneProduktIDs)>;
InventurProduktAuswahl &inventurProduktAuswahl();

// The new inventory's ID after saving, -2 otherwise.
std::int32_t InventurNeu(db::FbTransaction *Transaktion);
// The ID after saving, -2 after cancel, 0 when it is held by another user and not opened.
std::int32_t InventurBearbeiten(db::FbTransaction *Transaktion, std::int32_t InventurID);

} // namespace ferolt::processing
