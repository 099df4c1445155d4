#pragma once

// The dialog "Warenbuchungen verwalten": the goods-receipt frame of one purchase order on its
// own, writing stock rows, positions and header state; "Abbrechen" undoes the whole visit.

#include "uFR_WarenbuchungenZuVorgangVerwalten01.h"

#include <QObject>
#include <functional>
#include <memory>

namespace db { class FbTransaction; }

namespace ferolt::processing {

class TFO_WarenbuchungenZuVorgangVerwaltenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_WarenbuchungenZuVorgangVerwaltenDM(db::FbTransaction *Transaktion);
    ~TFO_WarenbuchungenZuVorgangVerwaltenDM() override;
    db::FbTransaction *transaktion() const;

    bool SchreibschutzAktiv = false;
    documents::TVorgangsArt pub_ZuVerwendendeVorgangsArt = 7;
    std::int32_t pub_ZuVerwendendeVorgangsID = 0;
    bool pub_AufrufAusDerVorgangsmaske = false;
    db::FbTransaction *pub_ZuVerwendendeTransaktion = nullptr;
    std::unique_ptr<db::FbTransaction> IB_TransactionWarenbuchung;
};

class TFO_WarenbuchungenZuVorgangVerwalten01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_WarenbuchungenZuVorgangVerwalten01(TFO_WarenbuchungenZuVorgangVerwaltenDM &dm, QWidget *parent = nullptr);
    ~TFO_WarenbuchungenZuVorgangVerwalten01() override;

    // Builds the frame in its panel (done when shown; tests call it before driving the frame).
    void FrameAufbauen();

    TFR_WarenbuchungenZuVorgangVerwaltenDM *ZeigerAufWarenbuchungsDatenModul = nullptr;
    TFR_WarenbuchungenZuVorgangVerwalten01 *ZeigerAufWarenbuchungsFrame = nullptr;
    QWidget *PanelFrame = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    TFO_WarenbuchungenZuVorgangVerwaltenDM &m_dm;
};

// The form shown for the data module, returning its modal result. Empty: exec() of the form.
using WarenbuchungenVerwaltenFenster = std::function<int(TFO_WarenbuchungenZuVorgangVerwalten01 &)>;
WarenbuchungenVerwaltenFenster &warenbuchungenVerwaltenFenster();

// 0 saved, 254 cancelled (everything done in the dialog undone), 255 not a purchase order (7).
std::uint8_t WarenbuchungenZuVorgangVerwalten(db::FbTransaction *Transaktion, std::int32_t VorgangsID, documents::TVorgangsArt VorgangsArt,
                                              bool AufrufAusDerVorgangsmaske);

// The purchase-order list's goods receipt: the options dialog, then the receipts, positions and
// header state written in the list's transaction, committed when all went well and rolled back
// otherwise. 0 booked, 255 cancelled or nothing entered, 254 failed (message shown).
std::uint8_t WareneingangZurBestellungErfassen(db::FbTransaction *Transaktion, std::int32_t BestellungsID, bool VollstaendigeLieferung);

} // namespace ferolt::processing
