#pragma once

// The window data module of a document kind and its two entries: a new document per listed
// contact (or one without contacts) and the editor on listed documents. Each entry works in the
// caller's transaction under a savepoint "<Kind>Neu"/"<Kind>Bearbeiten" (kept after OK, undone
// after cancel and on exceptions), or in a snapshot of its own that is committed after OK only.
// One window per entry call. Results: the highest ID of the kind's documents (new) or 1 (edit)
// after OK, -2 after cancel or when nothing could be opened.

#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <memory>

namespace ferolt::documenteditors {

class DocumentEditorWindow;

class DocumentEditorSession
{
public:
    explicit DocumentEditorSession(documents::TVorgangsArt Art);
    virtual ~DocumentEditorSession();

    documents::TVorgangsArt art() const { return m_art; }

    int Neu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte, const TVorgangsProduktListe *Produkte);
    int Bearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge, bool VerknuepfteOeffnen,
                   const documents::TErstellteVorgangsListe &WeitereVorgaenge);

    // Puts both entries of the kind into documentEditorEntries(), running on this session.
    void eintraegeInstallieren();

protected:
    // The kind's window (its subclass); the base window by default.
    virtual std::unique_ptr<DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion);
    // After OK was committed: the products the OK path's stock-and-demand check left to order
    // directly go to the purchase-proposal step (orders, delivery notes, invoices); does not
    // change the result.
    virtual void afterOkCommitted(DocumentEditorWindow &Fenster);
    // The products a new document of the listed contact starts with (all of them by default).
    virtual TVorgangsProduktListe produkteFuerKontakt(const TVorgangsProduktListe &Produkte, qint32 /*KontaktID*/) const
    {
        return Produkte;
    }

private:
    int ausfuehren(DocumentEditorWindow &Fenster, db::FbTransaction *Transaktion, bool eigene, bool Neu);

    documents::TVorgangsArt m_art;
};

} // namespace ferolt::documenteditors
