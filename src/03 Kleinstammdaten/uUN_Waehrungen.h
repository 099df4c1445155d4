#pragma once

// The cached currency table with the amount formats of every currency and the base currency.

#include "00 Hauptprogramm/01 Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::lookups {

struct TWaehrung
{
    std::int32_t wrID = 0;
    QString wrSymbol;
    QString wrBezeichnung;
    QString wrCode;
    double wrWechselKurs = 0.0;
    TPreisFormat wrFormat = pfWaehrungsZeichenVorangestellt;
    QString wrAnzeigeFormatBetraege;
    QString wrAnzeigeFormatBetraegeOhneWaehrung;
    QString wrAnzeigeFormatGerundeteBetraege;
    QString wrAnzeigeFormatGerundeteBetraegeOhneWaehrung;
    QString wrEditierFormatBetraege;
    QString wrFormatBetraegeFuerFormatierung;
    bool wrBasisWaehrung = false;
};
using TWaehrungsListe = QList<TWaehrung>;

struct TGeaenderterWechselkurs
{
    std::int32_t gwkWaehrungsID = 0;
    QString gwkWaehrungsSymbol;
    QString gwkWaehrungsBezeichnung;
    QString gwkWaehrungsCode;
    double gwkWechselKursAlt = 0.0;
    double gwkWechselKursNeu = 0.0;
};
using TGeaenderteWechselkurse = QList<TGeaenderterWechselkurs>;

class TWaehrungen
{
public:
    TWaehrungen() = default;

    // 0 loaded, 254 the database failed (the list keeps what was read, at least the special
    // entries). The base currency is taken anew from the table on every reload.
    std::uint8_t WaehrungsListeAktualisieren(db::FbTransaction *Transaktion);

    const TWaehrungsListe &WaehrungsListe() const { return wrgWaehrungsListe; }
    const TWaehrung &StandardWaehrung() const { return wrgStandardWaehrung; }
    int AnzahlNachkommaStellenPreisFuerAnzeige() const { return wrgAnzahlNachkommaStellenPreisFuerAnzeige; }
    int AnzahlNachkommaStellenPreisFuerEditierung() const { return wrgAnzahlNachkommaStellenPreisFuerEditierung; }

    TWaehrung wrgHoleEintrag(std::int32_t WaehrungsID) const;
    TWaehrung Eintraege(std::int32_t WaehrungsID) const { return wrgHoleEintrag(WaehrungsID); }
    QString WaehrungZuWaehrungsID(std::int32_t ZuID) const;
    QString WaehrungsCodeZuWaehrungsID(std::int32_t ZuID) const;
    QString WaehrungsKuerzelZuWaehrungsID(std::int32_t ZuID) const;
    double WechselKursZuWaehrungsID(std::int32_t ZuID) const;
    QString WaehrungAusTextEntfernen(const QString &Text) const;

    // The rate changes of the latest rate update; safe to call from the rate task's thread.
    void GeaenderteWechselkurseInitialisieren();
    void GeaendertenWechselkursHinzufuegen(const TGeaenderterWechselkurs &GeaenderterWechselkurs);
    TGeaenderteWechselkurse GeaenderteWechselkurse() const;

    // The six formats of an entry for its symbol, position and the decimals given.
    static void FormateSetzen(TWaehrung &eintrag, int nachkommaStellen);

private:
    const TWaehrung *letzterEintrag(std::int32_t id) const;

    TWaehrungsListe wrgWaehrungsListe;
    TWaehrung wrgStandardWaehrung;
    int wrgAnzahlNachkommaStellenPreisFuerAnzeige = 2;
    int wrgAnzahlNachkommaStellenPreisFuerEditierung = 2;
    TGeaenderteWechselkurse wrgGeaenderteWechselkurse;
    mutable QMutex m_wechselkursSperre;
};

} // namespace ferolt::lookups
