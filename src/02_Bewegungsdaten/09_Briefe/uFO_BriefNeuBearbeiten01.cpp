#include "uFO_BriefNeuBearbeiten01.h"

namespace ferolt::letters {

namespace {

TFO_BriefNeuBearbeitenDM &sitzung()
{
    static TFO_BriefNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_BriefNeuBearbeiten01::TFO_BriefNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(6, Transaktion, parent)
{
}

TFO_BriefNeuBearbeitenDM::TFO_BriefNeuBearbeitenDM() : documenteditors::DocumentEditorSession(6) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_BriefNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_BriefNeuBearbeiten01>(Transaktion);
}

int BriefNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int BriefBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void BriefEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::letters
