#pragma once

// The letter as a document: head only, no number and no positions. The letter editor keeps one
// as the letter's stored state when it opens a stored letter, and writes it back when the
// editing is discarded inside a caller's transaction.

#include "DocumentTexts.h"
#include "uUN_StandardVorgang.h"

#include <memory>

namespace ferolt::documents {

struct GeleseneZeilen;

class TBriefVorgang : public TStandardVorgang
{
public:
    explicit TBriefVorgang(db::FbTransaction *Transaktion);
    ~TBriefVorgang() override;

    // A letter has neither positions nor a number.
    std::uint8_t EntferntePositionenLoeschen(std::int32_t) override { return 0; }
    std::int8_t HoleNeueVorgangsNummer(bool, bool) override { return 0; }
    // 0; -12 the ID is below 1; -13 no such letter.
    std::int8_t HoleDaten(std::int32_t AktuelleVorgangsID) override;
    // Stores the letter as a new row under a new ID: 0, else -(10 + |ID|) when the post gave up.
    std::int32_t VorgangSpeichern(bool KopfDatenSpeichern) override;
    // The common head emptied, category and state 0; bodies, subjects and "never expires" stay.
    std::int8_t VorgangZuruecksetzen() override;
    // Writes the row read back over the letter's row: 0, else -(10 + |ID|).
    std::int8_t GespeicherteVersionWiederherstellen() override;

    TBriefInhalt &Inhalt() { return *brvInhalt; }
    const TBriefInhalt &Inhalt() const { return *brvInhalt; }

    FEROLT_DOC_PROPERTY(TKurzBeschreibung, brvBetreff, Betreff)
    FEROLT_DOC_PROPERTY(bool, brvLaeuftNieAb, LaeuftNieAb)
    FEROLT_DOC_PROPERTY(std::int16_t, brvBriefsKategorie, BriefsKategorie)
    FEROLT_DOC_PROPERTY(std::int16_t, brvBriefsStatus, BriefsStatus)
    // The text block the letter was filled from; kept with the state so that a letter restored
    // after "Abbrechen" can take the same block again.
    FEROLT_DOC_PROPERTY(std::int32_t, brvTextVorlageID, TextVorlageID)

private:
    std::int32_t schreiben();

    std::unique_ptr<TBriefInhalt> brvInhalt;
    std::unique_ptr<GeleseneZeilen> brvGelesen;
};

} // namespace ferolt::documents
