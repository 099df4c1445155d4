#include "uFO_AngebotNeuBearbeiten01.h"

namespace ferolt::offers {

namespace {

TFO_AngebotNeuBearbeitenDM &sitzung()
{
    static TFO_AngebotNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_AngebotNeuBearbeiten01::TFO_AngebotNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(0, Transaktion, parent)
{
}

TFO_AngebotNeuBearbeitenDM::TFO_AngebotNeuBearbeitenDM() : documenteditors::DocumentEditorSession(0) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_AngebotNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_AngebotNeuBearbeiten01>(Transaktion);
}

int AngebotNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int AngebotBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void AngebotEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::offers
