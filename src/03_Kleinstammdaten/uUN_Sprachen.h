#pragma once

// The fixed list of document languages with their names in German or English.

#include "CheckPickList.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <array>
#include <cstdint>

namespace ferolt::lookups {

// Nine languages (0 all, 1 German .. 8 Italian) by eight display languages: language L shown
// in display language D lies at L * 8 + (D - 1).
using TSprachenTabelle = std::array<QString, 72>;

class TSprachen
{
public:
    std::uint8_t SprachenAktualisieren();
    const TSprachenTabelle &SprachenTabelle() const { return spSprachenTabelle; }

    // The name of a language in a display language; a display language outside 1 to 8 shows
    // the German names.
    QString Name(int sprache, TSprache anzeigeSprache) const;

    // GesuchteSprache is the display language of the names; it selects no item.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Sprachen, TSprache GesuchteSprache,
                                 bool Eintrag_Alle_Hinzufuegen) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListBox_Sprachen, TSprache GesuchteSprache, bool AlleAuswaehlen,
                                     bool Eintrag_Alle_Hinzufuegen) const;
    // The number of the language whose German name matches (case of A to Z ignored); 0 if none.
    std::int32_t IDZuBezeichnung(const QString &AktuelleBezeichnung) const;
    // The number 0 to 8 written in the text; 0 for anything else.
    std::int32_t IDalsZahlZuIDalsText(const QString &AktuelleIDalsText) const;

private:
    TSprachenTabelle spSprachenTabelle;
};

} // namespace ferolt::lookups
