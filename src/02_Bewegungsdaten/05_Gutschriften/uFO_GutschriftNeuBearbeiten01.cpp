#include "uFO_GutschriftNeuBearbeiten01.h"

namespace ferolt::creditnotes {

namespace {

TFO_GutschriftNeuBearbeitenDM &sitzung()
{
    static TFO_GutschriftNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_GutschriftNeuBearbeiten01::TFO_GutschriftNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(4, Transaktion, parent)
{
}

TFO_GutschriftNeuBearbeitenDM::TFO_GutschriftNeuBearbeitenDM() : documenteditors::DocumentEditorSession(4) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_GutschriftNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_GutschriftNeuBearbeiten01>(Transaktion);
}

int GutschriftNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int GutschriftBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void GutschriftEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::creditnotes
