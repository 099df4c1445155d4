/*
 * Runs the quote editor as document kind 0. The free entries go through one shared session object,
 * which asks fensterErzeugen for the window when it needs one. The window itself adds the minimum
 * size, the tab colour and the state stamp on copies to the family's behaviour.
 */
#include "uFO_AngebotNeuBearbeiten01.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/db/DataSet.h"

namespace ferolt::offers {

namespace {

TFO_AngebotNeuBearbeitenDM &sitzung()
{
    // Built on the first call and kept until the program ends, so new, edit and the installed
    // entries work on the same session.
    static TFO_AngebotNeuBearbeitenDM s;
    return s;
}

} // namespace

TFO_AngebotNeuBearbeiten01::TFO_AngebotNeuBearbeiten01(db::FbTransaction *Transaktion, QWidget *parent)
    : documenteditors::DocumentEditorWindow(0, Transaktion, parent)
{
    // The head pages and the grid need their room: 1024 x 740 with a frame, which a 1024 x 768 screen still holds.
    setMinimumSize(1004, 704);
    shownTabColourSetzen(Qt::red);
}

TFO_AngebotNeuBearbeitenDM::TFO_AngebotNeuBearbeitenDM() : documenteditors::DocumentEditorSession(0) {}

std::unique_ptr<documenteditors::DocumentEditorWindow> TFO_AngebotNeuBearbeitenDM::fensterErzeugen(db::FbTransaction *Transaktion)
{
    // No parent is given, so the returned pointer is the owner of the window.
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

void TFO_AngebotNeuBearbeiten01::copyStamp(processing::DocumentEditingModule &Kopie, const QString &)
{
    // A copy without head data, or whose head lacks the state field, stays as it is.
    db::DataSet *k = Kopie.KopfDaten();
    if (!k || !k->findField(QStringLiteral("OFFER_STATE")))
        return;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // No loaded lists give 0, and a negative default is raised to 0 below: -1 becomes 0, while 3
    // stays 3.
    const int standard = l ? l->ksdAngebotsStatuus.StandardAngebotsStatus().asID : 0;
    k->field(QStringLiteral("OFFER_STATE")).setInteger(standard < 0 ? 0 : standard);
}

} // namespace ferolt::offers
