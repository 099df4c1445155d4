#pragma once

// The "Dokumente" tab of a document editor: the documents the editor holds on the left (the pane
// collapses when there is one), the store frame of the one chosen on the right.

#include "VorgangsAuswahlListe.h"

#include <QPointer>

class TFR_Dokumentenverwaltung01;
class TFR_VorgangsDokumentenVorschauAnzeigenDM;
namespace db { class FbTransaction; }
namespace grid { class GridControl; class GridView; class DatasetModel; }

class TFR_VorgangsDokumentenVorschauAnzeigen01 : public TVorgangsAuswahlFrame
{
    Q_OBJECT
public:
    TFR_VorgangsDokumentenVorschauAnzeigen01(TFR_VorgangsDokumentenVorschauAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFR_VorgangsDokumentenVorschauAnzeigen01() override;

    // Caption, columns and the left pane after the list or its state changed.
    void FrameAktualisieren(int Aktualisierungsart, std::int32_t AktuelleDatensatzID);
    void FrameAktivieren(bool Aktiv);
    // Points the store frame at a document (made in the right pane when missing).
    void DokumentenverwaltungZeigen(TVorgangsArt Art, std::int32_t ID, bool Schreibgeschuetzt);
    // Fills the list and focuses the document the editor names.
    void ListeFuellen(const TVorschauVorgangsListe &Liste);

    TFR_Dokumentenverwaltung01 *dokumentenverwaltung() const;

    grid::GridControl *cxGridVorgangsDokumentenVorschauAnzeigen;

private:
    void zeileGewechselt(int Zeile);

    TFR_VorgangsDokumentenVorschauAnzeigenDM &m_dm;
    QPointer<TFR_Dokumentenverwaltung01> m_dokumente;
};

// The entries the editors call: make the tab's frame (once), refresh it with the editor's list,
// free it with the store frame inside.
void VorgangsDokumentenVorschauFrameErzeugen(db::FbTransaction *Transaktion, QWidget *TabSheet, TVorgangsArt VorgangsArt,
                                             std::int32_t AktuelleDatensatzID, const TVorschauVorgangsListe &Vorgangsliste,
                                             bool GemischteAnsicht, bool BearbeitungsSpalteAnzeigen);
void VorgangsDokumentenVorschauFrameAktualisieren(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t AktuelleDatensatzID,
                                                  const TVorschauVorgangsListe &Vorgangsliste, bool GemischteAnsicht,
                                                  bool BearbeitungsSpalteAnzeigen);
void VorgangsDokumentenVorschauFrameFreigeben();
// The module and the frame while they exist (the editor sets the module's two events).
TFR_VorgangsDokumentenVorschauAnzeigenDM *VorgangsDokumentenVorschauDatenmodul();
TFR_VorgangsDokumentenVorschauAnzeigen01 *VorgangsDokumentenVorschauFrame();
