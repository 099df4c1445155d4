#pragma once

// The catalogue of active text variables: the variable chooser's pick lists, the label of a
// code, and for a caller the variables of the kinds it wants with their values, the current
// date and time already filled in.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }
namespace ferolt::ui { class PickItemList; }

namespace ferolt::lookups {

struct CheckPickList;

using TTextvariablenListe = QList<TTextvariable>;

class TTextvariablen
{
public:
    // 0 loaded, 254 the database failed (the list keeps the special entries and what was read).
    std::uint8_t TextvariablenListeAktualisieren(db::FbTransaction *Transaktion);

    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Textvariablen, QString &GesuchteTextvariable,
                                 std::int32_t GesuchteID, bool GridSpalte) const;
    // The ten categories with their numbers as values, in either mode.
    static std::uint8_t ComboboxFuellen_TextvariablenKategorien(ui::PickItemList &ImageComboBoxProperties_TextvariablenKategorien,
                                                                bool GridSpalte);
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_Textvariablen,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_Textvariablen,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;

    // The label of the variable with that code (letter case ignored); the code itself when none.
    QString HoleBezeichnungZuCode(const QString &ZuVariableCode) const;

    // The variables of the wanted kinds with a value record each: 0, 254 none of those kinds,
    // 255 catalogue not loaded.
    std::uint8_t VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(TTextvariablenWerte &TextvariablenWerte,
                                                                      TVerfuegbareTextvariablen VerfuegbareTextvariablen) const;
    // The same at a given moment.
    std::uint8_t VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(TTextvariablenWerte &TextvariablenWerte,
                                                                      TVerfuegbareTextvariablen VerfuegbareTextvariablen,
                                                                      const QDateTime &Jetzt) const;

    // The value of a date or time variable at that moment (codes compared exactly, the "_OTU"
    // variants as their base code); false for every other code.
    static bool DatumsUndZeitWert(const QString &Code, const QDateTime &Jetzt, QString &Wert);

    const TTextvariablenListe &TextvariablenListe() const { return tvTextvariablenListe; }

private:
    TTextvariablenListe tvTextvariablenListe;
};

} // namespace ferolt::lookups
