#include "uFO_BestellungNeuBearbeiten01.h"

namespace ferolt::purchaseorders {

namespace {

TFO_BestellungNeuBearbeitenDM &sitzung()
{
    static TFO_BestellungNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_BestellungNeuBearbeiten01::TFO_BestellungNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(7, Transaktion, parent)
{
}

TFO_BestellungNeuBearbeitenDM::TFO_BestellungNeuBearbeitenDM() : documenteditors::DocumentEditorSession(7) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_BestellungNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_BestellungNeuBearbeiten01>(Transaktion);
}

int BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int BestellungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void BestellungEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::purchaseorders
