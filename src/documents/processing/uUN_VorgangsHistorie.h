#pragma once

// The document history: the one writer of MOV_INSTANCES_HISTORY and the record it takes.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::processing {

// One entry of the document history.
struct TVorgangshistorieEintrag
{
    documents::TVorgangsArt VorgangsArt = documents::KeineVorgangsArt;
    std::int32_t VorgangsID = 0;
    QString VorgangsNummer;
    TEintragsTypVorgangsHistorie EintragsTyp = etvhKeineAngabe;
    QString EintragsGrund;
};

// Appends one entry; 0 written, 254 failed (the failure goes to the exception log, never to the
// caller). Without a transaction the entry is committed at once on the main auto-committing
// transaction and outlives a rollback of the caller's work; with one it stays or goes with it.
std::uint8_t VorgangshistorieEintragSchreiben(const TVorgangshistorieEintrag &Eintrag,
                                              db::FbTransaction *Transaktion = nullptr);

// Replaces the writer (tests record the entries instead); empty restores the database writer.
using HistoryWriter = std::function<std::uint8_t(const TVorgangshistorieEintrag &Eintrag, db::FbTransaction *Transaktion)>;
void setHistoryWriter(HistoryWriter Writer);

// The label of an entry type as the history list shows it.
QString EintragsTypBezeichnung(int EintragsTyp);

} // namespace ferolt::processing
