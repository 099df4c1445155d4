/*
 * Dispatches requests to open a document editor to callbacks held in one process-wide table,
 * indexed by document kind. Editors fill the table through documentEditorEntries, and callers go
 * through the functions here, which check the kind and the callback before they call it. A kind
 * out of range and an empty entry both end as a cancelled editor, so a caller cannot tell these
 * from a real cancel by the result; the two Vorhanden functions answer that beforehand. Purchase
 * orders have a second entry with a richer result, used as a fallback for new documents.
 */
#include "DocumentEditorEntries.h"

namespace ferolt::documents {

namespace {
constexpr TVorgangsArt Lieferschein = 2, Rechnung = 3, Bestellung = 7;

// Must pass before a kind is cast to std::size_t: a code of -1 would become a huge index into the
// arrays.
bool gueltig(TVorgangsArt a) { return a >= 0 && a < AnzahlEditorArten; }
} // namespace

DocumentEditorEntries &documentEditorEntries()
{
    // Built on the first call, so an editor may install its entries even during static
    // initialisation. Only this construction is guarded by the language; later reads and writes of
    // the members take no lock.
    static DocumentEditorEntries e;
    return e;
}

bool VorgangNeuVorhanden(TVorgangsArt VorgangsArt)
{
    if (!gueltig(VorgangsArt))
        return false;
    const DocumentEditorEntries &e = documentEditorEntries();
    // Mirrors the two ways VorgangNeu can serve a purchase order. Both must change together, or an
    // action is enabled that opens nothing.
    return bool(e.Neu[std::size_t(VorgangsArt)]) || (VorgangsArt == Bestellung && bool(e.BestellungNeu));
}

bool VorgangBearbeitenVorhanden(TVorgangsArt VorgangsArt)
{
    return gueltig(VorgangsArt) && bool(documentEditorEntries().Bearbeiten[std::size_t(VorgangsArt)]);
}

int VorgangNeu(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte,
               const TVorgangsProduktListe *Produkte)
{
    if (!gueltig(VorgangsArt))
        return EditorAbgebrochen;
    const DocumentEditorEntries &e = documentEditorEntries();
    // The kind's own entry wins and gets the pointers as they came, null included. For purchase
    // orders BestellungNeu is then not called.
    if (const auto &f = e.Neu[std::size_t(VorgangsArt)])
        return f(Transaktion, Kontakte, Produkte);
    if (VorgangsArt == Bestellung && e.BestellungNeu) {
        // This entry takes references, so a null list is passed as an empty one. Only the ID of
        // the last order survives here: saved orders 41 and 42 give 42, and an empty list gives
        // EditorAbgebrochen.
        const TGespeicherteBestellungen b =
            e.BestellungNeu(Transaktion, Kontakte ? *Kontakte : TVorgangsKontaktListe{}, Produkte ? *Produkte : TVorgangsProduktListe{});
        return b.isEmpty() ? EditorAbgebrochen : b.last().BestellungsID;
    }
    return EditorAbgebrochen;
}

int VorgangBearbeiten(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, const TEditorVorgangsListe &Vorgaenge,
                      bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge)
{
    // Covers the range as well as the empty entry, so the index below is valid and no empty
    // std::function is called, which would throw std::bad_function_call.
    if (!VorgangBearbeitenVorhanden(VorgangsArt))
        return EditorAbgebrochen;
    return documentEditorEntries().Bearbeiten[std::size_t(VorgangsArt)](Transaktion, Vorgaenge, VerknuepfteVorgaengeOeffnen,
                                                                        WeitereVorgaenge);
}

int VorgangAuswahlAnzeigen(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, ::TAusgewaehlterVorgang &Vorgang)
{
    // The range check stands first, so a kind out of range never reaches the array. On this path
    // Vorgang is left untouched.
    if (!gueltig(VorgangsArt) || !documentEditorEntries().Auswahl[std::size_t(VorgangsArt)])
        return EditorAbgebrochen;
    return documentEditorEntries().Auswahl[std::size_t(VorgangsArt)](Transaktion, Vorgang);
}

int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Lieferscheine,
                           bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge)
{
    return VorgangBearbeiten(Lieferschein, Transaktion, Lieferscheine, VerknuepfteVorgaengeOeffnen, WeitereVorgaenge);
}

int RechnungBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Rechnungen,
                       bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge)
{
    return VorgangBearbeiten(Rechnung, Transaktion, Rechnungen, VerknuepfteVorgaengeOeffnen, WeitereVorgaenge);
}

int BestellungBearbeiten(db::FbTransaction *Transaktion, const TBestellListe &Bestellungen,
                         bool VerknuepfteVorgaengeOeffnen, const TErstellteVorgangsListe &WeitereVorgaenge)
{
    // TBestellListe and TEditorVorgangsListe are aliases of the same list type, so the orders pass
    // through without conversion.
    return VorgangBearbeiten(Bestellung, Transaktion, Bestellungen, VerknuepfteVorgaengeOeffnen, WeitereVorgaenge);
}

TGespeicherteBestellungen BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe &Kontakte,
                                        const TVorgangsProduktListe &Produkte)
{
    const DocumentEditorEntries &e = documentEditorEntries();
    // Goes straight to the purchase-order entry and ignores Neu[7], unlike VorgangNeu, because
    // only this entry returns all saved orders with their suppliers. An empty list means either no
    // entry or nothing saved.
    return e.BestellungNeu ? e.BestellungNeu(Transaktion, Kontakte, Produkte) : TGespeicherteBestellungen{};
}

} // namespace ferolt::documents
