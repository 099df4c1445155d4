#pragma once

// The document-store categories of one kind of record at a time (the kind of the last load),
// with the folder number under which their files lie.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <optional>

namespace db { class FbTransaction; }
namespace ferolt::ui { class PickItemList; }

namespace ferolt::lookups {

struct CheckPickList;

struct TDokumentKategorieDaten
{
    std::int32_t dkID = 0;
    QString dkBezeichnung;
    std::int32_t dkOrdnernummer = 0; // equal to the ID for the special entries
};
using TDokumentKategorienListe = QList<TDokumentKategorieDaten>;

// A folder number as the document store writes it: at least four digits with leading zeros.
QString KategorieOrdnernummerFormatieren(std::int32_t Ordnernummer);

class TDokumentKategorien
{
public:
    // The active categories of the kind by folder number: 0, or 254 when reading failed (the
    // special entries and the rows read so far stay).
    std::uint8_t DokumentKategorienListeAktualisieren(db::FbTransaction *Transaktion, TDokumentArt DokumentArt);
    // Loads the kind of the last load again; 0 and nothing when none was loaded yet.
    std::uint8_t LetzteArtNeuLaden(db::FbTransaction *Transaktion);

    // Every entry gives an item valued with its folder number; categories read "(0012) name".
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_DokumentKategorien,
                                 QString &GesuchteDokumentKategorie, std::int32_t GesuchteID,
                                 std::int32_t &GesuchteOrdnerNummer) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_DokumentKategorien,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_DokumentKategorien,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;

    const TDokumentKategorienListe &DokumentKategorienListe() const { return dkDokumentKategorienListe; }

private:
    TDokumentKategorienListe dkDokumentKategorienListe;
    std::optional<TDokumentArt> dkGeladeneArt;
};

} // namespace ferolt::lookups
