#pragma once

// The number-range rules of one number-range kind at a time (the kind of the last load), for
// the number-range combo boxes of every editor that numbers a record.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace db { class FbTransaction; }
namespace ferolt::ui { class PickItemList; }

namespace ferolt::lookups {

struct CheckPickList;

struct TNummernkreisDaten
{
    std::int32_t nkID = 0;
    QString nkBezeichnung;
    bool nkIstStandard = false;
    std::int32_t nkKontaktID = 0;
    std::int32_t nkBenutzerID = 0;
};
using TNummernKreisListe = QList<TNummernkreisDaten>;

class TNummernKreise
{
public:
    // The rules of the kind by label; for the contact kinds and products also the built-in rule
    // -(100 + kind). 0, or 254 when reading failed (the special entries and the rows read stay).
    std::uint8_t NummernkreisListeAktualisieren(db::FbTransaction *Transaktion, TNummernKreisArt NummernKreisArt);
    // Loads the kind of the last load again; 0 and nothing when none was loaded yet.
    std::uint8_t LetzteArtNeuLaden(db::FbTransaction *Transaktion);

    // Without MitAuswahlEintrag the entry 0 gives no item.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_NummernKreise, QString &GesuchterNummernkreis,
                                 std::int32_t GesuchteID, bool MitAuswahlEintrag) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_NummernKreise,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_NummernKreise,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;

    // Asks the database, not the loaded list: the default rule of the kind, 0 when none.
    static std::int32_t StandardNummernKreisIDZuNummernKreisArt(db::FbTransaction *Transaktion,
                                                                TNummernKreisArt ZuNummernKreisart);

    const TNummernKreisListe &NummernKreisListe() const { return nkNummernKreisListe; }

private:
    TNummernKreisListe nkNummernKreisListe;
    std::optional<TNummernKreisArt> nkGeladeneArt;
};

} // namespace ferolt::lookups
