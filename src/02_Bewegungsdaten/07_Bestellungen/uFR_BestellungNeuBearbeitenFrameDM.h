#pragma once

// The editing data module of one open purchase order: the family's module on the supplier's
// side, with the delivery columns of the positions, the head's delivery state and the guard of
// rows whose goods were already received.

#include "documents/processing/PositionDocumentModule.h"

namespace ferolt::processing {
class EinkaufsKopfVorgaben;
enum TLieferStatus : std::uint8_t;
} // namespace ferolt::processing

class TFR_BestellungNeuBearbeitenFrameDM : public ferolt::processing::PositionDocumentModule
{
    Q_OBJECT
public:
    explicit TFR_BestellungNeuBearbeitenFrameDM(QObject *parent = nullptr);
    ~TFR_BestellungNeuBearbeitenFrameDM() override;

    std::int8_t Bearbeiten(const ferolt::processing::BearbeitenOptionen &Optionen) override;
    // The purchase order's editing frame in the host (none without a host).
    QWidget *createFrame(QWidget *host) override;

    const QString &ZuVerwendendeBestellnummer() const { return ZuVerwendendeNummer(); }
    ferolt::documents::PositionDocument *BestellungsKopie() const { return GespeicherteVersion(); }

    // The head's delivery state (10/20/30) from the stored rows, DELIVERY_DATE set once at 30
    // and cleared otherwise.
    void pub_LieferstatusImVorgangskopfAktualisieren(bool AufrufNachLoeschung);
    // The stored rows were written past the positions' dataset (goods receipts): the next
    // state is worked out from them again.
    void LieferstatusNeuErmitteln() { m_lieferstatusBekannt = false; }
    // Takes the goods receipts of a position back and opens its delivery columns again:
    // 0 done, -1 nothing done (no such row, or a receipt held by another user).
    std::int8_t pub_GeliefertePositionZuruecksetzen(std::int32_t PosID);
    // A payment or delivery condition into the head (the same one again keeps edited texts).
    void pub_EinstellungDerZahlungsArtUebernehmen(std::int32_t ZahlungsArtID);
    void pub_EinstellungDerLieferkonditionUebernehmen(std::int32_t LieferkonditionID);
    // The positions' desired delivery dates: without NeuErmitteln every row takes ReferenzDatum
    // (none when null); with it the rows whose product the supplier delivers in a known number
    // of days take ReferenzDatum plus those days, and the head the earliest of them. 0.
    int pub_GewuenschtenLieferTerminDerPositionenAktualisieren(const QDate &ReferenzDatum, bool NeuErmitteln);
    // The number of goods receipts booked on a position.
    int WarenbuchungenZurPosition(std::int32_t PosID) const;

Q_SIGNALS:
    // The delivery state was derived anew (the goods-receipt page follows).
    void LieferstatusAktualisiert();

protected:
    void newHeadDefaults(db::DataSet &Kopf) override;
    void afterCreated(const ferolt::processing::NeuOptionen &) override;
    ferolt::documents::TVorgangsStatus deriveStatus() const override;
    // A cancelled, credited or output order cannot take positions: no row to type into below its own.
    bool mayAppendEmptyRow() const override { return VorgangsStatus == ferolt::documents::vsNormal; }
    bool mayRestoreStoredVersion() const override { return VorgangsStatus == ferolt::documents::vsNormal; }
    std::int8_t kindSaveChecks() override;
    std::int8_t postFailureCode() const override { return -5; }
    void extraPositionDefaults(db::DataSet &Position) override;
    void beforePositionPost(db::DataSet &Position) override;
    void onAmountChanged(db::DataSet &Position) override;
    bool confirmPositionChange(bool Produkt) override;
    void afterPositionAmountsChanged(bool afterDelete) override;
    void afterProductTakeOver(db::DataSet &Position) override;
    void afterPositionsWrittenElsewhere(bool afterDelete) override;

private:
    // The head's delivery state, worked out anew only when a row it sums was added, deleted or
    // changed in type, amount, open amount or brief descriptions since the last time.
    void LieferstatusNachfuehren();
    void LieferstatusEintragen(ferolt::processing::TLieferStatus Status);

    std::unique_ptr<ferolt::processing::EinkaufsKopfVorgaben> m_vorgaben;
    bool m_lieferstatusBekannt = false;
    std::int32_t m_lieferstatusKopfID = 0;
    ferolt::processing::TLieferStatus m_lieferstatus{};
};

// Makes purchase orders openable in the editors (the registry's factory of kind 7).
void BestellungsBearbeitungRegistrieren();
