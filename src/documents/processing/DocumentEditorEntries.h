#pragma once

// The entries of the document editors that other parts of document processing open: the
// delivery-note and invoice editors and the purchase-order editor. Each editor installs its
// entry when it arrives; until then an entry opens nothing and answers as a cancelled editor.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QList>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::processing {

// A document the caller hands to an editor: its ID and whether it is being edited elsewhere.
struct TBestellItem
{
    std::int32_t ID = 0;
    bool InBearbeitung = false;
};
using TBestellListe = QList<TBestellItem>;
using TEditorVorgangsListe = QList<TBestellItem>;

// A purchase order the user saved in a new-order editor run, with its supplier.
struct TGespeicherteBestellung
{
    std::int32_t BestellungsID = 0;
    std::int32_t LieferantID = 0;
};
using TGespeicherteBestellungen = QList<TGespeicherteBestellung>;

constexpr int EditorOk = 1;
constexpr int EditorAbgebrochen = -2;

struct DocumentEditorEntries
{
    // (transaction or none, documents, open linked documents, further documents): 1 after OK,
    // -2 after cancel.
    std::function<int(db::FbTransaction *, const TEditorVorgangsListe &, bool, const TEditorVorgangsListe &)>
        LieferscheinBearbeiten, RechnungBearbeiten, BestellungBearbeiten;
    // (transaction or none, one new purchase order per contact, their products): the purchase
    // orders the user saved, each with its supplier; empty when nothing was saved.
    std::function<TGespeicherteBestellungen(db::FbTransaction *, const TVorgangsKontaktListe &,
                                            const TVorgangsProduktListe &)>
        BestellungNeu;
};

// The installed entries; an editor sets its own members.
DocumentEditorEntries &documentEditorEntries();

int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Lieferscheine,
                           bool VerknuepfteVorgaengeOeffnen, const TEditorVorgangsListe &WeitereVorgaenge);
int RechnungBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Rechnungen,
                       bool VerknuepfteVorgaengeOeffnen, const TEditorVorgangsListe &WeitereVorgaenge);
int BestellungBearbeiten(db::FbTransaction *Transaktion, const TBestellListe &Bestellungen,
                         bool VerknuepfteVorgaengeOeffnen, const TEditorVorgangsListe &WeitereVorgaenge);
TGespeicherteBestellungen BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe &Kontakte,
                                        const TVorgangsProduktListe &Produkte);

} // namespace ferolt::processing
