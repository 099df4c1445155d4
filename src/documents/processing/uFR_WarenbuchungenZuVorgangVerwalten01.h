#pragma once

// The goods-receipt page of a purchase order: its delivery status and its receipt bookings, new
// receipts through the goods-receipt options and the deletion of chosen bookings. Hosted by the
// purchase-order editor (which holds the positions: only stock rows are written here and the
// editor hears of the new delivery data through its event) or by the dialog of its own (which
// writes positions and header too).

#include "uUN_Warenbuchungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <QVariantList>
#include <cstdint>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QPushButton;
namespace db { class FbQuery; class FbTransaction; }
namespace grid { class DatasetModel; class GridControl; class GridView; }

namespace ferolt::processing {

// The editor's update event: the new delivery state and the positions' delivery data.
using TVorgangsAktualisierungsEvent =
    std::function<void(QObject *Sender, TLieferStatus LieferStatus, const documents::TPositionsLieferdatenListe &PositionsLieferdatenListe)>;

class TFR_WarenbuchungenZuVorgangVerwaltenDM : public QObject
{
    Q_OBJECT
public:
    TFR_WarenbuchungenZuVorgangVerwaltenDM();
    ~TFR_WarenbuchungenZuVorgangVerwaltenDM() override;

    // Binds every query to the host's transaction (null: the module's own, read-only).
    void TransaktionSetzen(db::FbTransaction *Transaktion);
    db::FbTransaction *transaktion() const;
    void SchreibschutzSetzen();
    // Head, quantities and bookings; false when the purchase order is not found.
    bool DatenOeffnen();

    // The bookings of the grid rows (only those of the given IDs when any are given); 0.
    int pub_WarenbuchungsListeFuellen(TWarenbuchungen &Warenbuchungen, const QVariantList &IDs = {});
    // The positions' delivery data as they are after deleting the bookings; 0, -1 for an empty list.
    int pub_PositionsLieferdatenListeFuellen(const TWarenbuchungen &Warenbuchungen, documents::TPositionsLieferdatenListe &Lieferdaten,
                                            TLieferStatus &LieferStatus);
    int pub_WarenbuchungenEintragen(const TWarenbuchungen &Warenbuchungen, const documents::TPositionsLieferdatenListe &Lieferdaten,
                                    TLieferStatus NeuerLieferStatus);
    // 0 deleted, 254 the user said no, 253 the deletion failed (message shown; the caller undoes).
    int pub_WarenbuchungenLoeschen(const TWarenbuchungen &Warenbuchungen);
    int pub_WarenbuchungenAktualisieren();
    int pub_VorgangsdatenAktualisieren();
    QString DatensatzPruefung() { return {}; }

    std::unique_ptr<db::FbTransaction> IB_TransactionWarenbuchungenZuVorgangVerwalten;
    std::unique_ptr<db::FbQuery> IBOQueryWarenbuchungen;
    std::unique_ptr<db::FbQuery> IBOQueryBestellung;
    std::unique_ptr<db::FbQuery> IBOQueryBestellpositionen;
    std::unique_ptr<grid::DatasetModel> Modell;

    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    bool SchreibschutzAktiv = false;
    documents::TVorgangsArt pub_ZuVerwendendeVorgangsArt = 7;
    std::int32_t pub_ZuVerwendendeVorgangsID = 0;
    std::int32_t pub_ZuVerwendendeKontaktID = 0;
    QString pub_ZuVerwendendeVorgangsNummer;
    QDateTime pub_ZuVerwendendesVorgangsDatum;
    TLieferStatus pub_LieferStatus = tlsOffen;
    bool pub_AufrufAusDerVorgangsmaske = false;
    TVorgangsAktualisierungsEvent pub_VorgangsAktualisierungsEvent;
    TSprache pub_ZuVerwendendeSprache = spAlle;

private:
    void kopfGeoeffnet();
    db::FbTransaction *m_transaktion = nullptr;
};

class TFR_WarenbuchungenZuVorgangVerwalten01 : public ui::FeroltFrame
{
    Q_OBJECT
public:
    explicit TFR_WarenbuchungenZuVorgangVerwalten01(TFR_WarenbuchungenZuVorgangVerwaltenDM &dm, QWidget *parent = nullptr);
    ~TFR_WarenbuchungenZuVorgangVerwalten01() override;

    void NachDemErstellen();
    void StatusAnzeigen();
    void SpracheEinrichten(TSprache Sprache);
    void AktionenAktualisieren();

    // The three actions, as the buttons call them.
    void WareneingaengeErfassen(bool VollstaendigeLieferung);
    void WarenbuchungenLoeschen();

    TSprache priv_ZuletztVerwendeteSprache = spDeutsch;
    TFR_WarenbuchungenZuVorgangVerwaltenDM *ZeigerAufDatenModul = nullptr;

    grid::GridControl *cxGridWarenbuchungen = nullptr;
    grid::GridView *cxGridWarenbuchungenDBTableView = nullptr;
    QLabel *LabelBestellteAnzahl = nullptr;
    QLabel *LabelBereitsGeliefert = nullptr;
    QLabel *LabelNochZuLiefern = nullptr;
    QLabel *LabelLiefertermin = nullptr;
    QLabel *LabelLieferstatus = nullptr;
    QLabel *LabelLieferkondition = nullptr;
    QAction *ActionWareneingaengeErfassen = nullptr;
    QAction *ActionKomplettlieferung = nullptr;
    QAction *ActionWarenbuchungenLoeschen = nullptr;
    QPushButton *ButtonWareneingaengeErfassen = nullptr;
    QPushButton *ButtonKomplettlieferung = nullptr;
    QPushButton *ButtonWarenbuchungenLoeschen = nullptr;

private:
    bool nachgefuehrt() const;
    TFR_WarenbuchungenZuVorgangVerwaltenDM &m_dm;
};

// Builds the data module and, once, the frame in the host for a purchase order (type 7): 0 built,
// 255 another type (nothing built), 254 the order was not found (message shown, no frame).
std::uint8_t WarenbuchungenZuVorgangFrameErzeugen(TFR_WarenbuchungenZuVorgangVerwaltenDM *&DatenModul,
                                                 TFR_WarenbuchungenZuVorgangVerwalten01 *&Frame, db::FbTransaction *Transaktion,
                                                 bool Skalieren, TSprache Sprache, bool Schreibschutz, bool AufrufAusDerVorgangsmaske,
                                                 documents::TVorgangsArt VorgangsArt, std::int32_t VorgangsID, QWidget *Host);
// Mode 1 posts a pending edit of the bookings, any other cancels it; frees frame and module.
// 0, -1 when freeing failed.
int WarenbuchungenZuVorgangDatenmodulFreigeben(TFR_WarenbuchungenZuVorgangVerwaltenDM *&DatenModul,
                                               TFR_WarenbuchungenZuVorgangVerwalten01 *&Frame, int Modus);
void WarenbuchungenZuVorgangAktualisieren(TFR_WarenbuchungenZuVorgangVerwaltenDM *DatenModul,
                                          TFR_WarenbuchungenZuVorgangVerwalten01 *Frame, TSprache Sprache);

} // namespace ferolt::processing
