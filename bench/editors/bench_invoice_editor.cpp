// An invoice of 300 positions through "RechnungBearbeiten" and "Speichern", against bare reads
// and the bare write of the same rows.
#include "EditorBench.h"

#include "02_Bewegungsdaten/04_Rechnungen/InvoiceParts.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"

int main(int argc, char **argv)
{
    editorbench::Art a;
    a.kind = 3;
    a.name = QStringLiteral("Invoice editor");
    a.nummer = QStringLiteral("RE-90000");
    a.bearbeiten = ferolt::invoices::RechnungBearbeiten;
    a.historie = true;
    return editorbench::laufen(argc, argv, a, [] {
        RechnungsBearbeitungRegistrieren();
        ferolt::invoices::registerInvoiceParts();
    });
}
