#pragma once

// The cached currency table with the amount formats of every currency and the base currency.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrencyRecord.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }
namespace ferolt::ui { class PickItemList; }

namespace ferolt::lookups {

using TWaehrung = ::TWaehrung;
using TWaehrungsListe = QList<TWaehrung>;

using TGeaenderterWechselkurs = ::TGeaenderterWechselkurs;
using TGeaenderteWechselkurse = QList<TGeaenderterWechselkurs>;

class TWaehrungen : public CurrencySource
{
public:
    TWaehrungen() = default;

    // 0 loaded, 254 the database failed (the list keeps what was read, at least the special
    // entries). The base currency is taken anew from the table on every reload.
    std::uint8_t WaehrungsListeAktualisieren(db::FbTransaction *Transaktion);
    // Called after every reload (the basic settings take the base currency's formats anew).
    void setNachAktualisierung(std::function<void()> f) override { m_nachAktualisierung = std::move(f); }

    // Pick lists: 0 filled, 254 the list is empty, 253 filling failed. The base currency gives
    // no item unless MitEigenwaehrung; the sought name is that of the last entry of GesuchteID.
    std::uint8_t ComboboxFuellen(ferolt::ui::PickItemList &ImageComboBoxProperties_Waehrungen, QString &GesuchteWaehrung,
                                 std::int32_t GesuchteID, bool MitEigenwaehrung, bool SollStandardWaehrungAusgewaehltWerden,
                                 bool GridSpalte) const;
    // Items tagged with the ID ("(keine Einschränkung)" -1, "(keine Angabe)" 0 first when asked),
    // all unchecked. StatesString is set when the list has more than 64 entries (the box then
    // keeps its value as one state character per item).
    std::uint8_t CheckListBoxFuellen(ferolt::ui::PickItemList &CheckListbox_Waehrungen,
                                     bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen,
                                     bool *StatesString = nullptr) const;
    std::uint8_t CheckComboBoxFuellen(ferolt::ui::PickItemList &CheckComboBox_Waehrungen,
                                      bool Eintrag_KeineEinschraenkung_Hinzufuegen, bool Eintrag_KeineAngabe_Hinzufuegen,
                                      bool *StatesString = nullptr) const;

    const TWaehrungsListe &WaehrungsListe() const { return wrgWaehrungsListe; }
    const TWaehrung &StandardWaehrung() const override { return wrgStandardWaehrung; }
    int AnzahlNachkommaStellenPreisFuerAnzeige() const { return wrgAnzahlNachkommaStellenPreisFuerAnzeige; }
    int AnzahlNachkommaStellenPreisFuerEditierung() const { return wrgAnzahlNachkommaStellenPreisFuerEditierung; }

    TWaehrung wrgHoleEintrag(std::int32_t WaehrungsID) const;
    TWaehrung Eintraege(std::int32_t WaehrungsID) const { return wrgHoleEintrag(WaehrungsID); }
    QString WaehrungZuWaehrungsID(std::int32_t ZuID) const;
    QString WaehrungsCodeZuWaehrungsID(std::int32_t ZuID) const;
    QString WaehrungsKuerzelZuWaehrungsID(std::int32_t ZuID) const override;
    double WechselKursZuWaehrungsID(std::int32_t ZuID) const;
    QString WaehrungAusTextEntfernen(const QString &Text) const;

    // The rate changes of the latest rate update; safe to call from the rate task's thread.
    void GeaenderteWechselkurseInitialisieren();
    void GeaendertenWechselkursHinzufuegen(const TGeaenderterWechselkurs &GeaenderterWechselkurs);
    TGeaenderteWechselkurse GeaenderteWechselkurse() const;

    // The six formats of an entry for its symbol, position and the decimals given.
    static void FormateSetzen(TWaehrung &eintrag, int nachkommaStellen);

private:
    std::uint8_t laden(db::FbTransaction *Transaktion);
    void standardWaehrungUebernehmen();
    const TWaehrung *letzterEintrag(std::int32_t id) const;

    TWaehrungsListe wrgWaehrungsListe;
    TWaehrung wrgStandardWaehrung;
    int wrgAnzahlNachkommaStellenPreisFuerAnzeige = 2;
    int wrgAnzahlNachkommaStellenPreisFuerEditierung = 2;
    TGeaenderteWechselkurse wrgGeaenderteWechselkurse;
    mutable QMutex m_wechselkursSperre;
    std::function<void()> m_nachAktualisierung;
};

} // namespace ferolt::lookups
