#pragma once

// The editing frame of one open purchase order: the supplier frame of the family with the
// purchase order's captions and the page "Wareneingänge", on which goods of the order are
// received inside the document's transaction.

#include "documents/editors/SupplierEditingFrameBase.h"
#include "documents/model/uUN_VorgangsTypen.h"
#include "documents/processing/uUN_Warenbuchungen.h"

class TFR_BestellungNeuBearbeitenFrameDM;
namespace ferolt::processing {
class TFR_WarenbuchungenZuVorgangVerwaltenDM;
class TFR_WarenbuchungenZuVorgangVerwalten01;
}

class TFR_BestellungNeuBearbeitenFrame01 : public ferolt::documenteditors::SupplierEditingFrameBase
{
    Q_OBJECT
public:
    TFR_BestellungNeuBearbeitenFrame01(QWidget *host, TFR_BestellungNeuBearbeitenFrameDM &Modul);
    ~TFR_BestellungNeuBearbeitenFrame01() override;

    // The receipts page's update: the head's delivery state and the positions' delivery data.
    void LieferdatenInPositionenEintragen(ferolt::processing::TLieferStatus LieferStatus, const ferolt::documents::TPositionsLieferdatenListe &Liste);
    // The receipts page read again (after posting, on a language change); made first when the
    // page is shown for the first time.
    void WareneingaengeAktualisieren();
    // The receipts page set up for the order shown: a new one (also a copy) gets the hint only.
    void WareneingaengeEinrichten();
    QWidget *WareneingaengeSeite() const { return m_seite; }
    // The receipts page's frame: none before the page was first shown, none for a new order.
    ferolt::processing::TFR_WarenbuchungenZuVorgangVerwalten01 *WareneingaengeFrame() const { return m_wbFrame; }

protected:
    void extraPages(ferolt::documenteditors::HeadPager &Seiten) override;
    void extraSetupSteps() override;
    // The purchase order's editing switch; receiving goods stays possible unless read-only.
    void setUserEditingEnabled(bool Aktiv) override;
    void takeOverPaymentTerms(std::int32_t ID) override;
    void takeOverDeliveryTerms(std::int32_t ID) override;
    void dokumentLoslassen() override;
    void modulAngebunden() override;

private:
    // Every post and save of the module reports a new delivery state.
    void lieferstatusVerfolgen();

    TFR_BestellungNeuBearbeitenFrameDM *m_bestellung; // the module of the document shown
    QWidget *m_seite = nullptr;
    ferolt::processing::TFR_WarenbuchungenZuVorgangVerwaltenDM *m_wbDM = nullptr;
    ferolt::processing::TFR_WarenbuchungenZuVorgangVerwalten01 *m_wbFrame = nullptr;
    ferolt::documenteditors::PageMadeWhenShown m_wareneingaenge;
};
