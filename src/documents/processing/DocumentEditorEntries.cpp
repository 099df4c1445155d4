/*
 * Keeps the installable entries of the document editors in one process-wide object and forwards
 * each open call to the matching one. The free functions share their names with the struct's
 * members: callers use the functions, editors assign the members. A call made before the
 * assignment returns EditorAbgebrochen, or an empty list for BestellungNeu, instead of invoking an
 * empty std::function.
 */
#include "DocumentEditorEntries.h"

namespace ferolt::processing {

DocumentEditorEntries &documentEditorEntries()
{
    // Built on first use, so an editor may install its entry even during another source file's
    // static initialisation.
    static DocumentEditorEntries e;
    return e;
}

int LieferscheinBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Lieferscheine,
                           bool VerknuepfteVorgaengeOeffnen, const TEditorVorgangsListe &WeitereVorgaenge)
{
    const auto &f = documentEditorEntries().LieferscheinBearbeiten;
    return f ? f(Transaktion, Lieferscheine, VerknuepfteVorgaengeOeffnen, WeitereVorgaenge) : EditorAbgebrochen;
}

int RechnungBearbeiten(db::FbTransaction *Transaktion, const TEditorVorgangsListe &Rechnungen,
                       bool VerknuepfteVorgaengeOeffnen, const TEditorVorgangsListe &WeitereVorgaenge)
{
    const auto &f = documentEditorEntries().RechnungBearbeiten;
    return f ? f(Transaktion, Rechnungen, VerknuepfteVorgaengeOeffnen, WeitereVorgaenge) : EditorAbgebrochen;
}

int BestellungBearbeiten(db::FbTransaction *Transaktion, const TBestellListe &Bestellungen,
                         bool VerknuepfteVorgaengeOeffnen, const TEditorVorgangsListe &WeitereVorgaenge)
{
    const auto &f = documentEditorEntries().BestellungBearbeiten;
    return f ? f(Transaktion, Bestellungen, VerknuepfteVorgaengeOeffnen, WeitereVorgaenge) : EditorAbgebrochen;
}

TGespeicherteBestellungen BestellungNeu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe &Kontakte,
                                        const TVorgangsProduktListe &Produkte)
{
    const auto &f = documentEditorEntries().BestellungNeu;
    return f ? f(Transaktion, Kontakte, Produkte) : TGespeicherteBestellungen{};
}

} // namespace ferolt::processing
