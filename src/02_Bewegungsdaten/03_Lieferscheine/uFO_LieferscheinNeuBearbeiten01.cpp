#include "uFO_LieferscheinNeuBearbeiten01.h"

namespace ferolt::deliverynotes {

namespace {

TFO_LieferscheinNeuBearbeitenDM &sitzung()
{
    static TFO_LieferscheinNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_LieferscheinNeuBearbeiten01::TFO_LieferscheinNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(2, Transaktion, parent)
{
}

TFO_LieferscheinNeuBearbeitenDM::TFO_LieferscheinNeuBearbeitenDM() : documenteditors::DocumentEditorSession(2) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_LieferscheinNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_LieferscheinNeuBearbeiten01>(Transaktion);
}

int LieferscheinNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void LieferscheinEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::deliverynotes
