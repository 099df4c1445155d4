#include "uFO_AuftragNeuBearbeiten01.h"

namespace ferolt::orders {

namespace {

TFO_AuftragNeuBearbeitenDM &sitzung()
{
    static TFO_AuftragNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_AuftragNeuBearbeiten01::TFO_AuftragNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(1, Transaktion, parent)
{
}

TFO_AuftragNeuBearbeitenDM::TFO_AuftragNeuBearbeitenDM() : documenteditors::DocumentEditorSession(1) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_AuftragNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<TFO_AuftragNeuBearbeiten01>(Transaktion);
}

int AuftragNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return sitzung().Neu(Transaktion, Kontakte, Produkte);
}

int AuftragBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                     const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return sitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void AuftragEintraegeInstallieren() { sitzung().eintraegeInstallieren(); }

} // namespace ferolt::orders
