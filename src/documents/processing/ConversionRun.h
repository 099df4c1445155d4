#pragma once

// What the conversions and the collective documents share inside this library: the scope of one
// run and the calls every run makes alike.

#include "uUN_VorgangsVerarbeitung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QString>
#include <optional>

namespace ferolt::processing {

// One run from the document objects on: at its end, on every way out, the objects go, the
// locks of the linked documents are released and the cursor is restored.
struct TVorgangsUmwandlung::Lauf
{
    explicit Lauf(TVorgangsUmwandlung &u) : umwandlung(u) {}
    ~Lauf();
    Lauf(const Lauf &) = delete;
    Lauf &operator=(const Lauf &) = delete;

    TVorgangsUmwandlung &umwandlung;
    std::optional<HourglassCursor> sanduhr;
};

// Whether the flags ask for a document of the kind that is not made already.
bool ZuErzeugen(const TZuErzeugendeVorgaenge &Liste, documents::TVorgangsArt VorgangsArt);
bool Angefordert(const TZuErzeugendeVorgaenge &Liste, documents::TVorgangsArt VorgangsArt);

// The target's take-over from the source with the contact record of its side (credit notes
// take none).
std::int8_t DatenUebernehmen(documents::PositionDocument &Ziel, const documents::PositionDocument &Quelle,
                             documents::TVorgangskettenPositionen &Ketten, TKunde &Kunde, TLieferant &Lieferant);

// "<short code or name> Nr. <number>".
QString VorgangsBezeichnungMitNummer(const QString &NameOderKuerzel, const QString &Nummer);

// The public entry of one kind: the run of its family with the kind filled in.
#define FEROLT_CONVERSION_ENTRY(Methode, Art, Liste, Lauf)                                                              \
    int TVorgangsUmwandlung::Methode(db::FbTransaction *Transaktion, documents::TVorgangsVerarbeitungsAktion Aktion,    \
                                     std::int32_t VorgangsID, TUmwandlungsArt &UmwandlungsArt, documents::Liste &Ergebnis, \
                                     const documents::TErstellteVorgangsListe &BereistGesperrteVorgaenge, bool Optionen, \
                                     bool AusListe)                                                                    \
    {                                                                                                                   \
        return Lauf(Art, Transaktion, Aktion, VorgangsID, UmwandlungsArt, Ergebnis, BereistGesperrteVorgaenge, Optionen, \
                    AusListe);                                                                                          \
    }

} // namespace ferolt::processing
