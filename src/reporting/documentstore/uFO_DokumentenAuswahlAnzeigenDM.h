#pragma once

// The data of the document picker: the stored documents of the firm, a contact, a business
// document and its products in one in-memory table, the ticks the user sets there and the files
// handed back to the caller.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"

#include <QStringList>
#include <memory>

namespace db {
class FbTransaction;
}
namespace memtable {
class MemDatabase;
class MemTable;
class MemQuery;
} // namespace memtable

class TFO_DokumentenAuswahlAnzeigenDM
{
public:
    TFO_DokumentenAuswahlAnzeigenDM();
    ~TFO_DokumentenAuswahlAnzeigenDM();
    TFO_DokumentenAuswahlAnzeigenDM(const TFO_DokumentenAuswahlAnzeigenDM &) = delete;
    TFO_DokumentenAuswahlAnzeigenDM &operator=(const TFO_DokumentenAuswahlAnzeigenDM &) = delete;

    // Reads the store rows the options ask for into the table, on the caller's transaction or an
    // own read-only one; the number of rows.
    int DokumenteLaden(db::FbTransaction *Transaktion);
    // The picker checks nothing; the error marks are cleared.
    QString DatensatzPruefung();

    // Ticks the row (ID, KIND); false when there is none.
    bool AuswahlSetzen(int ID, int Art, bool Ausgewaehlt);
    int AnzahlAusgewaehlterDokumente();
    // FILEPATH + FILENAME of every ticked row, trimmed, where the file exists.
    QStringList AusgewaehlteDateien();
    // The row's full path (FILEPATH + FILENAME).
    static QString DateiDerZeile(const QString &Dateipfad, const QString &Dateiname);

    memtable::MemTable &SQLMemTableDokumentAuswahl() { return *m_tabelle; }
    // Ends the own transaction (it only read).
    void TransaktionBeenden();

    bool DatenWurdenGeaendert = false;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    TDokumentAuswahlOptionen pub_DokumentAuswahlOptionen;
    TAuswahlDokumenArt pub_AuswahlDokumenArt = adkaBetriebsintern;
    QStringList pub_AusgewaehlteDokumente;
    QString pub_TemporaeresZipArchivZumLoeschen;

private:
    memtable::MemQuery &ausgewaehlteOeffnen(const QString &auswahl, const QString &bedingung);
    void zeileAnhaengen(int art, int referenzID, const QString &referenz, const QString &kategorie, int ordner,
                        const QString &dateiname, const QString &dateiendung, const QString &dateipfad, bool verwiesen,
                        const QString &anmerkungen);

    std::unique_ptr<memtable::MemDatabase> m_speicher;
    std::unique_ptr<memtable::MemTable> m_tabelle;
    std::unique_ptr<memtable::MemQuery> m_abfrage;
    std::unique_ptr<db::FbTransaction> IB_TransactionDokumentAuswahl;
};
