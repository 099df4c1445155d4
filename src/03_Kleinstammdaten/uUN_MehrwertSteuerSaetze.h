#pragma once

// The VAT pick list: the rates valid this year, one entry per rate slot of each country's row,
// the VAT code (1 to 4) as ID; code 0 stands for no tax.

#include "CheckPickList.h"

#include <QList>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::lookups {

struct TMehrwertSteuerSatz
{
    std::int32_t msID = 0;
    std::int32_t msLandID = 0;
    QString msBezeichnung;
    double msWert = 0.0;
};
using TMehrwertSteuerSatzListe = QList<TMehrwertSteuerSatz>;

class TMehrwertSteuerSaetze
{
public:
    // The rows valid in the current year of the local clock. 0, or 254 when reading failed.
    std::uint8_t MehrwertSteuerSatzListeAktualisieren(db::FbTransaction *Transaktion);
    // The same for another year (the current one is the program's case).
    std::uint8_t MehrwertSteuerSatzListeAktualisierenFuerJahr(db::FbTransaction *Transaktion, int Jahr);
    const TMehrwertSteuerSatzListe &MehrwertSteuerSatzListe() const { return mssMehrwertSteuerSatzListe; }

    // The codes of the country of LaenderCode; the sought label only from that country's
    // entries and the special entries.
    std::uint8_t ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_MehrwertSteuerSaetze,
                                 QString &GesuchterMehrwertSteuerSatz, std::int32_t GesuchteID, const QString &LaenderCode,
                                 bool GridSpalte) const;
    std::uint8_t CheckListBoxFuellen(CheckPickList &CheckListbox_MehrwertSteuerSaetze,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;
    std::uint8_t CheckComboBoxFuellen(CheckPickList &CheckComboBox_MehrwertSteuerSaetze,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen) const;
    // The percentage of the code this year in that country, read from the database; 0 for code
    // 0, an unknown code or no valid row.
    double SteuerSatzZuSteuerCodeUndLaenderCode(std::int32_t ZuSteuerCode, const QString &LaenderCode) const;

    // The installation's format for VAT rates ("%2.2f %%") applied to a rate.
    static QString formatiereSatz(double prozent);

private:
    TMehrwertSteuerSatzListe mssMehrwertSteuerSatzListe;
};

} // namespace ferolt::lookups
