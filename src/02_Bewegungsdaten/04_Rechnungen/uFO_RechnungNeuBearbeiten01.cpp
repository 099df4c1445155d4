#include "uFO_RechnungNeuBearbeiten01.h"

namespace ferolt::invoices {

namespace {

TFO_RechnungNeuBearbeitenDM &sitzung()
{
    static TFO_RechnungNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_RechnungNeuBearbeiten01::TFO_RechnungNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(3, Transaktion, parent)
{
}

TFO_RechnungNeuBearbeitenDM::TFO_RechnungNeuBearbeitenDM() : documenteditors::DocumentEditorSession(3) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_RechnungNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_RechnungNeuBearbeiten01>(Transaktion);
}

int RechnungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int RechnungBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void RechnungEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::invoices
