/*
 * Holds the basic settings as public fields and offers lookups for dunning levels and format
 * strings on top of them. A new object starts with zeros, empty texts and switches that are off;
 * the real values arrive with GrundEinstellungenAusDatenbankHolen(). Since the fields are open, a
 * change in memory reaches the database only through GrundEinstellungenInDatenbankSpeichern(). The
 * currency list is referred to and not owned.
 */
#pragma once

// The company-wide basic settings and the number formats of amounts, quantities and percentages.

#include "00 Hauptprogramm/01 Haupt-Datenmodul/VocabularyEnums.h"
#include "00 Hauptprogramm/01 Haupt-Datenmodul/uUN_VorgangsTypen.h"

#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;
namespace ferolt::lookups { class TWaehrungen; }

namespace ferolt::configuration {

// A default-constructed level has no name, no fee and is inactive, which lets it stand for "no
// such level" in HoleMahnStufeZuNummer().
struct TMahnstufe
{
    QString Name;
    double Gebuehr = 0.0;
    bool Aktiv = false;
};

// The levels are named members, so access by number needs a list of pointers. Another level would
// have to be added to those lists and to the loops that stop at 4.
struct TMahnstufen
{
    TMahnstufe Stufe1, Stufe2, Stufe3, Stufe4;
};

// One switch covers both rates, and a rate may be set while the switch is off.
struct TVerzugsZinsen
{
    double ZinssatzPrivatkunden = 0.0;
    double ZinssatzGeschaeftskunden = 0.0;
    bool Aktiv = false;
};

struct TMahnOptionenGrund
{
    bool StandardMahnoptionenVerwenden = false;
    // 0 is no level, because levels are numbered from 1 to 4.
    std::int8_t MahnStufe = 0;
    double MahnGebuehr = 0.0;
    bool VerzugszinsenBerechnen = false;
    // A float keeps about seven significant digits, so a rate of 5.1 taken from the double in
    // TVerzugsZinsen no longer compares equal to it.
    float ZinssatzPrivat = 0.0f;
    float ZinssatzGeschaeftlich = 0.0f;
    bool SammelMahnungAktiv = false;
};

class TGrundEinstellungen
{
public:
    // The amount formats come from the base currency of this list.
    explicit TGrundEinstellungen(const ferolt::lookups::TWaehrungen *Waehrungen = nullptr);
    // Only the pointer is kept, so the list has to outlive this object or be replaced in time.
    void setWaehrungen(const ferolt::lookups::TWaehrungen *Waehrungen) { m_waehrungen = Waehrungen; }

    QString WaehrungsKuerzel;
    std::int32_t WaehrungsID = 0;
    TPreisFormat PreisFormat = pfWaehrungsZeichenVorangestellt;
    // The 0 is only the state before loading; row 500 has a default of 30 days.
    int StandardLieferzeitInTagen = 0;
    TPreisArt PreisArtVorgang = paBrutto;
    bool PreisArtImVorgangUmschaltbar = false;
    int NachkommaStellenEinzelpreis = 0;
    bool SchweizerRundungAktiviert = false;
    TVorgangsRundung RundungsArtInVorgaengen = vrPositionNachPreisart;
    TMahnstufen MahnStufen;
    TVerzugsZinsen Verzugszinsen;
    // Counted apart from the decimals of unit prices, so quantities may show 3 places while prices
    // show 2.
    int NachkommaStellenMengen = 0;
    TUmwandlungsArt UmwandlungsArtInAngebote = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInAuftraege = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInLieferscheine = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInRechnungen = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInGutschriften = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInPreisanfragen = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInBestellungen = uaNurUmwandeln;
    bool VorgaengeNachUmwandlungFuerBearbeitungSperren = false;
    TPositionsTyp StandardPositionsArt = ptNormal;
    TKontaktHerkunft StandardKundenHerkunft = khFreierKontakt;
    TKontaktArt StandardKundenart = kaKeineAngabe;
    TKontaktHerkunft StandardLieferantenHerkunft = khFreierKontakt;
    TKontaktArt StandardLieferantenArt = kaKeineAngabe;
    TBankkontoTyp StandardKontoartFuerZahlungsuebersicht = bktKeineAngabe;
    TProduktTyp StandardProduktTyp = ptKeineAngabe;
    QString SchriftArtProduktbeschreibungen;
    int SchriftGroesseProduktbeschreibungen = 0;
    int SchriftFarbeProduktbeschreibungen = 0;
    QString SchriftArtTextbausteine;
    int SchriftGroesseTextbausteine = 0;
    int SchriftFarbeTextbausteine = 0;
    TMindermengenBehandlungsOption MindermengenBehandlungsOption = mmboImVorgangAbfragen;
    // Signed because -1 means no document kind; 0 is already a kind of its own.
    std::int8_t geStandardvorgangBedarfsgenerierung = 0;
    std::int8_t geStandardvorgangBestandslevelPruefung = 0;

    std::int8_t HoechsteAktiveMahnstufe() const;
    TMahnOptionenGrund MahnOptionen(int Stufe) const;
    TMahnstufe HoleMahnStufeZuNummer(int StufenNummer) const;

    // Formats of amounts of the base currency (empty before the currencies were loaded).
    QString AnzeigeFormatBetraege() const;
    QString AnzeigeFormatBetraegeOhneWaehrung() const;
    QString AnzeigeFormatGesamtBetraege() const;
    QString AnzeigeFormatGesamtBetraegeOhneWaehrung() const;
    QString EditierFormatBetraege() const;
    QString FormatierungsFormatBetraege() const;
    QString AnzeigeFormatBetraegeKeinBenutzerRecht() const { return QStringLiteral("---"); }
    QString AnzeigeFormatMengen() const;
    QString EditierFormatMengen() const;
    QString FormatierungsFormatMengen() const;
    QString AnzeigeFormatFuerProzentAngaben() const { return QStringLiteral(",0.00 %;-,0.00 %"); }
    // The # marks an optional digit where 0 marks a fixed one: 2.5 comes out with two decimals in
    // the format above and with one here.
    QString AnzeigeFormatFuerDynamischeProzentAngaben() const { return QStringLiteral(",0.## %;-,0.## %"); }

    // 0; database errors pass to the caller.
    std::int8_t GrundEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    // 0 written, 255 without a settings writer; makes the stored currency the table's default.
    std::uint8_t GrundEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);

private:
    struct Row;
    template <typename F> void forEachRow(F &&f);

    const ferolt::lookups::TWaehrungen *m_waehrungen = nullptr;
};

} // namespace ferolt::configuration
