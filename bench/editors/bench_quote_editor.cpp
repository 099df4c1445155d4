// A stored quote of 300 positions through "AngebotBearbeiten" and "Speichern", against bare reads
// and the bare write of the same rows.
#include "EditorBench.h"

#include "02_Bewegungsdaten/01_Angebote/OfferParts.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"

int main(int argc, char **argv)
{
    editorbench::Art a;
    a.kind = 0;
    a.name = QStringLiteral("Quote editor");
    a.nummer = QStringLiteral("AN-90000");
    a.bearbeiten = ferolt::offers::AngebotBearbeiten;
    return editorbench::laufen(argc, argv, a, [] {
        AngebotsBearbeitungRegistrieren();
        ferolt::offers::registerOfferParts();
    });
}
