#pragma once

// What the lists and editors use of the print, preview and document-store subsystem. That
// subsystem fills the entries at start; while an entry is empty its callers leave the matching
// action disabled (or, for the delete step, treat the record as having no documents).

#include "VocabularyConstants.h"
#include "VocabularyEnums.h"
#include "VocabularyRecords.h"

#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>

namespace db {
class DataSet;
class FbTransaction;
}
namespace memtable {
class MemTable;
}

// The answers of one delete run kept across its records: the table state (below 2 not yet
// counted, 2 rows there, 3 none), whether the user chose to export and where, and whether asked.
struct TDokumenteLoeschenZustand
{
    int Zustand = 0;
    bool ExportGewaehlt = false;
    QString ExportOrdner;
    bool Gefragt = false;
};

// Called for every output document: kind, ID, letter paper, template, output done, pro forma.
using TVorgangsdruckSperrEvent =
    std::function<void(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, std::int32_t BriefpapierID,
                       std::int32_t VorgangsDruckvorlagenID, bool VorgangAusgegeben, bool Proformadruck)>;

struct OutputHooks
{
    // The list preview of a data sheet or list: the rows in one of cursor, query or in-memory
    // table (or, for data sheets, the listed contacts' or products' IDs): 1 closed with
    // "Schließen", else 2.
    std::function<int(db::FbTransaction *Transaktion, db::DataSet *Cursor, db::DataSet *Query, memtable::MemTable *MemTable,
                      TAuswertungsDatenArt AuswertungsDatenArt, TAuswertungsArt AuswertungsArt, const TReferenzIDs &IDs)>
        ListenVorschauAnzeigen;
    // The document-store folders of a record being deleted: 250 cancelled, 251 kept, 252 no
    // export folder, 253 a copy failed, 0..2 done, 254 an error. Callers roll back on 250, 252,
    // 253 and 254 and above.
    std::function<std::uint8_t(db::FbTransaction *Transaktion, TDokumentArt DokumentArt, std::int32_t ID,
                               TDokumenteLoeschenZustand &Zustand)>
        DokumenteBeimLoeschenDesDatensatzesBehandeln;
    // The preview of the listed documents: 1 closed with OK, else 2.
    std::function<int(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool GemischteArten,
                      TVorschauVorgangsListe &Liste)>
        VorgangsVorschauAnzeigen;
    // Output without preview: 0 when something was output, 255 otherwise.
    std::function<int(db::FbTransaction *Transaktion, TVorschauVorgangsListe &Liste, TExportAusgabeArt AusgabeArt,
                      int ProformaBehandlung, const ::TVorgangsdruckSperrEvent &NachAusgabe)>
        AusgewaehlteVorgaengeAusgeben;
};

// The one set of hooks of the process.
OutputHooks &outputHooks();

// The document-store step of a delete; 0 (nothing to handle) while the hook is empty.
std::uint8_t DokumenteBeimLoeschenDesDatensatzesBehandeln(db::FbTransaction *Transaktion, TDokumentArt DokumentArt,
                                                         std::int32_t ID, TDokumenteLoeschenZustand &Zustand);
