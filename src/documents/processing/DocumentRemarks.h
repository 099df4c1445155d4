#pragma once

// The notes of a document's customer and of the products in its positions while the document is
// open: one in-memory table per open document (named from the kind's prefix and the head ID),
// one row per (data kind, ID). Rows that came in while the document was being edited pop up once
// in a text window; rows present when a stored document opened never do.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TFO_Textanzeige01;
namespace db { class FbTransaction; }
namespace memtable { class MemTable; }

namespace ferolt::processing {

class DocumentRemarks
{
public:
    // Positionstabelle and IDFeld name the kind's positions (MOV_OFFERS_POSITIONS, OFFERID).
    DocumentRemarks(const QString &Positionstabelle, const QString &IDFeld);
    ~DocumentRemarks(); // the table is dropped with its rows
    DocumentRemarks(const DocumentRemarks &) = delete;
    DocumentRemarks &operator=(const DocumentRemarks &) = delete;

    // Names the table of a document (made with its first row); earlier rows of another name go.
    void TabelleBenennen(const QString &Name);
    const QString &TabellenName() const { return m_name; }
    // Whether new rows pop up later (false while a stored document is loaded).
    void HinweiseAnzeigen(bool Anzeigen) { m_hinweiseAnzeigen = Anzeigen; }
    // The kind the document's contact is entered as (daKunden, daLieferanten; a letter's by
    // the contact's type).
    void KontaktDatenArtSetzen(TDatenArt Art) { m_kontaktArt = Art; }
    TDatenArt KontaktDatenArt() const { return m_kontaktArt; }
    // Called after every change of the rows (the frame refreshes its page and announces).
    std::function<void()> Geaendert;

    // Enters or updates the remark of (DatenArt, ID); Nummer gives a product's label.
    void Eintragen(TDatenArt DatenArt, int ID, const QString &Anmerkungstext, const QString &Nummer = {});
    // Rebuilds the table from the customer's and the stored positions' products' notes.
    void Laden(db::FbTransaction *Transaktion, int KontaktID, int VorgangsID);
    // Deletes the contact rows of another contact or kind (any contact kind) and the product rows
    // whose product no stored position holds (daProdukte); daKeineAngabe both.
    void OhneZuordnungAustragen(db::FbTransaction *Transaktion, TDatenArt DatenArt, int KontaktID, int VorgangsID);
    bool SindAnmerkungenZuKontaktVorhanden() const;
    bool SindAnmerkungenZuProduktVorhanden(int ProduktID) const;
    int Anzahl() const;
    // The text of the rows not shown yet (empty: nothing new); marks them shown.
    QString NeueHinweiseEntnehmen();
    // Shows the rows not shown yet in the text window, once.
    void NeueHinweiseAnzeigen();
    // The text window the notes pop up in, filled with the text (shown modal by the call above).
    static std::unique_ptr<TFO_Textanzeige01> Hinweisfenster(const QString &Text, QWidget *Besitzer);

    memtable::MemTable *Tabelle() const { return m_tabelle.get(); }

    // Tests put a step here that gets the window's text instead of the modal window.
    static std::function<void(const QString &)> &textfensterSeam();

private:
    int zaehlen(const QString &Bedingung, int DatenArt, int ID = 0) const;
    void melden() const
    {
        if (Geaendert)
            Geaendert();
    }

    QString m_positionstabelle;
    QString m_idFeld;
    QString m_name;
    bool m_hinweiseAnzeigen = true;
    TDatenArt m_kontaktArt = daKunden;
    bool m_angelegt = false; // the table is made in the in-memory database
    std::unique_ptr<memtable::MemTable> m_tabelle;
};

} // namespace ferolt::processing
