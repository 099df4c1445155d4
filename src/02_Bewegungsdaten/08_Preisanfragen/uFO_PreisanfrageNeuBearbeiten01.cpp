/*
 * Ties the common document editor to price requests, kind 8. The entries go to one shared session,
 * which creates the editor window through fensterErzeugen whenever its base asks for one.
 */
#include "uFO_PreisanfrageNeuBearbeiten01.h"

namespace ferolt::pricerequests {

namespace {

TFO_PreisanfrageNeuBearbeitenDM &preisanfragenSitzung()
{
    // Created on first use and kept, so new, edit and the installing of the entries work on the
    // same session.
    static TFO_PreisanfrageNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_PreisanfrageNeuBearbeiten01::TFO_PreisanfrageNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(8, Transaktion, parent)
{
    // The supplier head, its pages and the grid need their room: 1024 x 740 with the window's frame.
    setMinimumSize(1008, 704);
    shownTabColourSetzen(Qt::red);
}

// Accepts kinds 0 to 4 and 7: 4 and 7 give true, while 5, 6 and the price request's own 8 give
// false.
bool TFO_PreisanfrageNeuBearbeiten01::linkedKind(documents::TVorgangsArt Art) const { return (Art >= 0 && Art <= 4) || Art == 7; }

TFO_PreisanfrageNeuBearbeitenDM::TFO_PreisanfrageNeuBearbeitenDM() : documenteditors::DocumentEditorSession(8) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_PreisanfrageNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    // The window gets no parent; the returned pointer owns it.
    return std::make_unique<TFO_PreisanfrageNeuBearbeiten01>(Transaktion);
}

int PreisanfrageNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte)
{
    return preisanfragenSitzung().Neu(Transaktion, Kontakte, Produkte);
}

int PreisanfrageBearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                           const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    return preisanfragenSitzung().Bearbeiten(Transaktion, Vorgaenge, VerknuepfteOeffnen, WeitereVorgaenge);
}

void PreisanfrageEintraegeInstallieren() { preisanfragenSitzung().eintraegeInstallieren(); }

} // namespace ferolt::pricerequests
