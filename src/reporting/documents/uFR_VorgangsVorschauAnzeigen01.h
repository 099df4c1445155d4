#pragma once

// The document preview frame: the documents a host can preview on the left, the print frame of
// the one chosen on the right. The editors' "Vorschau" tab and the preview window show it; there
// is one in the program.

#include "reporting/documentstore/VorgangsAuswahlListe.h"

namespace db {
class FbTransaction;
}

namespace ferolt::reporting {

class TFR_VorgangsVorschauAnzeigenDM;

class TFR_VorgangsVorschauAnzeigen01 : public TVorgangsAuswahlFrame
{
public:
    TFR_VorgangsVorschauAnzeigen01(TFR_VorgangsVorschauAnzeigenDM &dm, QWidget *parent);
    ~TFR_VorgangsVorschauAnzeigen01() override;

    // Caption, columns and the left pane after the list or its state changed (arguments unused).
    void FrameAktualisieren(std::uint8_t Aktualsierungsart, std::int32_t AktuelleDatensatzID);
    void FrameAktivieren(bool Aktiv);
    void ActionsDeAktivieren() {}
    void ListeFuellen(const TVorschauVorgangsListe &Liste);
    // Re-targets the print frame at the focused row and tells the host.
    void VorgangWechseln();
    // The print frame inside, or none.
    QWidget *Druckframe() const;

private:
    TFR_VorgangsVorschauAnzeigenDM &m_dm;
};

// The entries of the editors and the preview window. Transaktion may be none.
void VorgangsVorschauFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Panel, TVorgangsArt VorgangsArt, std::int32_t AktuelleDatensatzID,
                                   const TVorschauVorgangsListe &VorgangsListe, bool GemischteVorgangsAnsicht,
                                   bool SollBearbeitungsSpalteAngezeigtWerden, bool AusgabeWegenLeererVorgaengeNichtMoeglich);
void VorgangsVorschauFrameAktualisieren(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                        std::int32_t VorlagenID, std::int32_t BriefpapierID, const TVorschauVorgangsListe &VorgangsListe,
                                        bool GemischteVorgangsAnsicht, bool SollBearbeitungsSpalteAngezeigtWerden,
                                        bool AusgabeWegenLeererVorgaengeNichtMoeglich);
void VorgangsVorschauFrameFreigeben();
TFR_VorgangsVorschauAnzeigenDM *VorgangsVorschauDatenmodul();
TFR_VorgangsVorschauAnzeigen01 *VorgangsVorschauFrame();

} // namespace ferolt::reporting
