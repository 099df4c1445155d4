#pragma once

// The entries of the document editors that lists and other editors open: a new document per
// listed contact (with the listed products), and the editor on listed documents, by document
// kind. Each editor installs its entries when it arrives; until then an entry opens nothing,
// answers as a cancelled editor, and callers keep their matching action disabled.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QList>
#include <array>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::documents {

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

// Kinds 0 quote .. 8 price request (5 dunning letters have no entries here).
constexpr int AnzahlEditorArten = 9;

// (transaction or none, contacts or none, products or none): the ID of the last document made
// (above 0) after OK, -2 after cancel.
using VorgangNeuEintrag = std::function<int(db::FbTransaction *, const TVorgangsKontaktListe *,
                                            const TVorgangsProduktListe *)>;
// (transaction or none, documents, open linked documents, further documents of any kind): 1
// after OK, -2 after cancel.
using VorgangBearbeitenEintrag = std::function<int(db::FbTransaction *, const TEditorVorgangsListe &, bool,
                                                   const TErstellteVorgangsListe &)>;

struct DocumentEditorEntries
{
    // By document kind. A purchase order made here goes through BestellungNeu when its own
    // entry is empty.
    std::array<VorgangNeuEintrag, AnzahlEditorArten> Neu;
    std::array<VorgangBearbeitenEintrag, AnzahlEditorArten> Bearbeiten;
    // The purchase-order editor's run for new orders: the orders the user saved, each with its
    // supplier; empty when nothing was saved.
    std::function<TGespeicherteBestellungen(db::FbTransaction *, const TVorgangsKontaktListe &,
                                            const TVorgangsProduktListe &)>
        BestellungNeu;

    // The pick of one document of a kind for lower libraries (document store, templates): the
    // chosen document's ID with the record filled, -2 when nothing was taken.
    std::array<std::function<int(db::FbTransaction *, ::TAusgewaehlterVorgang &)>, AnzahlEditorArten> Auswahl;
};

// The installed entries; an editor sets its own members.
DocumentEditorEntries &documentEditorEntries();

// Whether a kind has its entry; the calls answer -2 (cancelled) without one.
bool VorgangNeuVorhanden(TVorgangsArt VorgangsArt);
bool VorgangBearbeitenVorhanden(TVorgangsArt VorgangsArt);
int VorgangNeu(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte,
               const TVorgangsProduktListe *Produkte);
int VorgangBearbeiten(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, const TEditorVorgangsListe &Vorgaenge,
                      bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge = {});

// The installed pick of the kind; -2 without one.
int VorgangAuswahlAnzeigen(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, ::TAusgewaehlterVorgang &Vorgang);

int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Lieferscheine,
                           bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge);
int RechnungBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Rechnungen,
                       bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge);
int BestellungBearbeiten(db::FbTransaction *Transaktion, const TBestellListe &Bestellungen,
                         bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge);
TGespeicherteBestellungen BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe &Kontakte,
                                        const TVorgangsProduktListe &Produkte);

} // namespace ferolt::documents
