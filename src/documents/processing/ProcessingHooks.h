#pragma once

// Routines of neighbouring parts that the registry calls and that arrive with them: the writer
// of the document history, installed by its owner at program start (until then no entry is
// written and 0 is answered), and the count of later credit notes, which is the document
// classes' own unless a test installs another.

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

// 0 written, 254 failed.
using HistoryWriter = std::function<std::int8_t(const TVorgangshistorieEintrag &Eintrag)>;
void setHistoryWriter(HistoryWriter Writer);
std::int8_t VorgangshistorieEintragSchreiben(const TVorgangshistorieEintrag &Eintrag);

// The number of credit notes with a higher ID than GutschriftsID, the listed ones not counted.
using LaterCreditNotesCounter = std::function<int(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                                  const documents::TVorgangsEintraege &Ausgenommen)>;
void setLaterCreditNotesCounter(LaterCreditNotesCounter Counter);
int AnzahlSpaetererGutschriften(db::FbTransaction *Transaktion, std::int32_t GutschriftsID,
                                const documents::TVorgangsEintraege &Ausgenommen);

} // namespace ferolt::processing
