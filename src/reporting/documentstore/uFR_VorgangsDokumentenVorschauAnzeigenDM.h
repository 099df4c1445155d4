#pragma once

// The data of the "Dokumente" tab of a document editor: the short list of the documents the
// editor holds (an in-memory table), the one shown, and the transaction the embedded store frame
// works in (the editor's, else a read-only one of its own).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <functional>
#include <memory>

namespace db { class FbTransaction; }
namespace memtable { class MemTable; }
class TVorgangsAuswahlTabelle;

class TFR_VorgangsDokumentenVorschauAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    TFR_VorgangsDokumentenVorschauAnzeigenDM();
    ~TFR_VorgangsDokumentenVorschauAnzeigenDM() override;

    // The editor's transaction; null keeps the module's own.
    void TransaktionBinden(db::FbTransaction *Transaktion);
    db::FbTransaction *Transaktion();

    memtable::MemTable &SQLMemTableVorgangsListeDokumentenVorschau() const;
    TVorgangsAuswahlTabelle &VorgangsListe() const { return *m_liste; }
    // Fills the table from the list; the row of the document shown is current afterwards (also
    // when filling stopped half-way). The row index of that document, -1 when it is not listed.
    int ListeFuellen(const TVorschauVorgangsListe &Liste);

    // "Wählen Sie hier die Rechnung aus, deren Dokumente Sie einsehen möchten." for the kind.
    QString AuswahlTitel() const;
    // The caption of the number column: "Rechnungs-Nr.", "Vorgangs-Nr." in the mixed view.
    QString NummernSpaltenTitel() const;

    std::int32_t UebergebeneVorgangsID = 0;
    TVorgangsArt ZuVerwendendeVorgangsArt = 0;
    bool GemischteVorgangsAnsicht = false;
    int AnzahlVorgaenge = 0;
    bool SollBearbeitungsSpalteAngezeigtWerden = false;
    std::function<void(QObject *Sender, TVorgangsArt Art, std::int32_t ID)> VorgangsWechselEvent;
    std::function<void(QObject *Sender, TVorgangsArt Art, std::int32_t ID)> VorgangsBearbeitungEvent;

private:
    std::unique_ptr<TVorgangsAuswahlTabelle> m_liste;
    std::unique_ptr<db::FbTransaction> m_eigene;
    db::FbTransaction *m_uebergeben = nullptr;
};
