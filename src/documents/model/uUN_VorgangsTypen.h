#pragma once

// The vocabulary of the documents: kind codes, the plain records that documents, positions,
// editors, processing and dunning exchange, their initialisers, the currency question and the
// ordering of created documents. Records hold values only and are copied by value; their
// default state is the initial state the initialisers give.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

namespace ferolt::lookups { class TWaehrungen; }

namespace ferolt::documents {

// The shared types the foundation holds already.
using ::TMahnungsArt;
using ::TPositionsTyp;
using ::TPreis;
using ::TVorgangsArt; // signed byte; -1 (stored as 0xFF) is no document, 10 a stocktaking

inline constexpr TVorgangsArt KeineVorgangsArt = -1;

enum TVorgangsStatus : quint8 { vsNormal, vsSchreibgeschuetzt, vsGesperrt, vsStorniert, vsGutgeschrieben };
enum TVorgangsVerarbeitungsAktion : quint8 {
    vvaKeineAngabe, vvaVorgangUmwandeln, vvaVorgangKopieren, vvaSammelVorgangErstellen
};
enum TVorgangVerknuepfungsArt : quint8 { vvaNichtVerknuepft, vvaZiel, vvaQuelle };
enum TWaehrungsbehandlungVorgaenge : quint8 {
    wbvgKeineAngabe, wbvgVorgangswaehrungUmstellen, wbvgVorgangswaehrungBeibehalten
};

// The totals of one document.
struct TGesamtWerte
{
    double GesamtBetragNettoEigen = 0, GesamtBetragNettoFremd = 0;
    double GesamtBetragBruttoEigen = 0, GesamtBetragBruttoFremd = 0;
    double GesamtBetragReduziertBruttoEigen = 0, GesamtBetragReduziertBruttoFremd = 0;
    double GesamtRabattNettoEigen = 0, GesamtRabattNettoFremd = 0;
    double GesamtRabattBruttoEigen = 0, GesamtRabattBruttoFremd = 0;
    double RohGewinnEigen = 0, RohGewinnFremd = 0;
    double BetragMehrwertSteuerSatz0Eigen = 0, BetragMehrwertSteuerSatz0Fremd = 0;
    double MehrwertSteuersatz1InProzent = 0;
    double ZuVersteuernderBetragMehrwertSteuerSatz1Eigen = 0, ZuVersteuernderBetragMehrwertSteuerSatz1Fremd = 0;
    double MehrwertSteuerBetragMehrwertSteuerSatz1Eigen = 0, MehrwertSteuerBetragMehrwertSteuerSatz1Fremd = 0;
    double MehrwertSteuersatz2InProzent = 0;
    double ZuVersteuernderBetragMehrwertSteuerSatz2Eigen = 0, ZuVersteuernderBetragMehrwertSteuerSatz2Fremd = 0;
    double MehrwertSteuerBetragMehrwertSteuerSatz2Eigen = 0, MehrwertSteuerBetragMehrwertSteuerSatz2Fremd = 0;
    double MehrwertSteuersatz3InProzent = 0;
    double ZuVersteuernderBetragMehrwertSteuerSatz3Eigen = 0, ZuVersteuernderBetragMehrwertSteuerSatz3Fremd = 0;
    double MehrwertSteuerBetragMehrwertSteuerSatz3Eigen = 0, MehrwertSteuerBetragMehrwertSteuerSatz3Fremd = 0;
    double MehrwertSteuersatz4InProzent = 0;
    double ZuVersteuernderBetragMehrwertSteuerSatz4Eigen = 0, ZuVersteuernderBetragMehrwertSteuerSatz4Fremd = 0;
    double MehrwertSteuerBetragMehrwertSteuerSatz4Eigen = 0, MehrwertSteuerBetragMehrwertSteuerSatz4Fremd = 0;
    double GesamtGewichtNetto = 0, GesamtGewichtBrutto = 0;
};

// The VAT slots of a document head (columns VAT0_* to VAT4_*), paired as the schema writes down:
// ZuVersteuernderBetrag (the gross amount of the rate) is VATn_AMOUNT_GROSS, SteuerBetrag (its
// VAT) is VATn_AMOUNT_NET. The revenue accounts are not stored and stay 0.
struct TVorgangMehrwertSteuer
{
    std::int32_t MwStSatz0ErloesKonto = 0;
    double MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung = 0;
    double MwStSatz0ZuVersteuernderBetragOhneMwStFremdwaehrung = 0;
    std::int32_t MwStSatz1ErloesKonto = 0;
    float MwStSatz1InProzent = 0;
    double MwStSatz1SteuerBetragEigenwaehrung = 0, MwStSatz1SteuerBetragFremdwaehrung = 0;
    double MwStSatz1ZuVersteuernderBetragEigenwaehrung = 0, MwStSatz1ZuVersteuernderBetragFremdwaehrung = 0;
    std::int32_t MwStSatz2ErloesKonto = 0;
    float MwStSatz2InProzent = 0;
    double MwStSatz2SteuerBetragEigenwaehrung = 0, MwStSatz2SteuerBetragFremdwaehrung = 0;
    double MwStSatz2ZuVersteuernderBetragEigenwaehrung = 0, MwStSatz2ZuVersteuernderBetragFremdwaehrung = 0;
    std::int32_t MwStSatz3ErloesKonto = 0;
    float MwStSatz3InProzent = 0;
    double MwStSatz3SteuerBetragEigenwaehrung = 0, MwStSatz3SteuerBetragFremdwaehrung = 0;
    double MwStSatz3ZuVersteuernderBetragEigenwaehrung = 0, MwStSatz3ZuVersteuernderBetragFremdwaehrung = 0;
    std::int32_t MwStSatz4ErloesKonto = 0;
    float MwStSatz4InProzent = 0;
    double MwStSatz4SteuerBetragEigenwaehrung = 0, MwStSatz4SteuerBetragFremdwaehrung = 0;
    double MwStSatz4ZuVersteuernderBetragEigenwaehrung = 0, MwStSatz4ZuVersteuernderBetragFremdwaehrung = 0;
};

// The clerk of a document (USER_* head columns).
struct TVorgangsBenutzer
{
    QString Anrede;
    std::int32_t ID = -1;
    QString Nachname, Titel, Vorname;
};

// The customer or supplier of a document with the address stored in its head.
struct TVorgangsKontakt
{
    QString Anrede, Briefanrede;
    std::int16_t Art = -1; // ordinal of TKontaktArt
    std::int32_t ID = -1;
    QString Land, Nachname, Namenszusatz, PostLeitzahl, Stadt, Strasse, Titel, Vorname;
    std::int32_t AnschriftID = 0;
};

// The contact person of a document (PERSON_* head columns; the letter salutation is not stored).
struct TVorgangsPerson
{
    QString Anrede, Briefanrede;
    std::int32_t ID = -1;
    QString Nachname, Titel, Vorname;
};

// INDIVIDUAL01 to INDIVIDUAL20 of a head or position: Feld[0] is Feld01.
struct TIndividuelleFelder
{
    std::array<QString, 20> Feld;
};

// PRODUCT_BRIEF_DESCRIPTION_L01 to _L10: Sprache[0] is Sprache01 (German); slots 9 and 10 carry
// no language.
struct TKurzBeschreibung
{
    std::array<QString, 10> Sprache;
};

// The quantity that prices a position (AMOUNT) and five values for price formulas (not stored).
struct TVorgangsPreisBerechnung
{
    double vpbMengeFuerPreisberechnung = 0;
    double vpbWertFuerPreisberechnungFormel1 = 0, vpbWertFuerPreisberechnungFormel2 = 0,
           vpbWertFuerPreisberechnungFormel3 = 0, vpbWertFuerPreisberechnungFormel4 = 0,
           vpbWertFuerPreisberechnungFormel5 = 0;
};

// The bank details of an invoice, credit note or order; the references are not stored.
struct TVorgangBankDaten
{
    QString BankName, BLZ, KontoInhaber, KontoNummer;
    QDateTime UeberweisungsTermin;
    QString VerwendungsZweck1, VerwendungsZweck2;
};

// The dunning settings of one invoice.
struct TVorgangsMahnwesen
{
    bool Deaktiviert = false;
    QString DeaktivierungsGrund;
    std::int32_t ZahlungsErinnerungTage = 0, Mahnstufe1Tage = 0, Mahnstufe2Tage = 0, Mahnstufe3Tage = 0;
};

// One interest period of a default-interest calculation.
struct TZinsZeitraum
{
    QDateTime AnfangsDatum, EndDatum;
    std::int32_t AnzahlTage = 0, AnzahlTageImJahr = 0;
    bool IstSchaltjahr = false;
};
using TZinsZeitraeume = QList<TZinsZeitraum>;

// A document chosen in a dunning run.
struct TAusgewaehlterMahnungsVorgang
{
    std::int32_t VorgangsID = 0;
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    QString VorgangsNummer;
    std::int32_t Mahnstufe = 0, KontaktID = 0;
    bool Neu = false, WurdeErstellt = false, DatensatzGesperrt = false, DatensatzSperreLoeschen = false,
         MahnstufeGroesserOderGleichAuswahl = false;
};
using TAusgewaehlteMahnungsVorgangsListe = QList<TAusgewaehlterMahnungsVorgang>;

// A document linked with the current one.
struct TVorgangsEintrag
{
    std::int32_t VorgangsID = 0;
    QString VorgangsNummer;
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    QDateTime VorgangsDatum;
    TVorgangVerknuepfungsArt VerknuepfungsArt = vvaNichtVerknuepft;
    bool DatensatzGesperrt = false;
};
using TVorgangsEintraege = QList<TVorgangsEintrag>;

// One link of a position along a document chain.
struct TVorgangskettenPosition
{
    std::int32_t VorgangskettenID = 0;
    TVorgangsArt QuellVorgangsArt = KeineVorgangsArt;
    std::int32_t QuellVorgangsID = 0;
    QString QuellVorgangsNummer;
    QDateTime QuellVorgangsDatum;
    std::int32_t QuellPositionsID = 0;
    TVorgangsArt ZielVorgangsArt = KeineVorgangsArt;
    std::int32_t ZielVorgangsID = 0, ZielPositionsID = 0;
    double VerarbeiteteAnzahlEingegeben = 0, VerarbeiteteAnzahl = 0;
    QDateTime LieferDatum;
    std::int32_t LieferAnschriftID = 0;
};
using TVorgangskettenPositionen = QList<TVorgangskettenPosition>;

// The delivery state of one position.
struct TPositionsLieferdaten
{
    std::int32_t PositionsID = 0, VorgangsID = 0;
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    QDateTime Lieferdatum;
    double Liefermenge_Eingegeben = 0, Liefermenge_Errechnet = 0;
    bool IstKomplettGeliefert = false;
    double NochZuLiefern = 0;
};
using TPositionsLieferdatenListe = QList<TPositionsLieferdaten>;

// A document that an operation created or opened.
struct TErstellterVorgang
{
    std::int32_t VorgangsID = 0;
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    QString Vorgangsnummer;
    bool Neu = false;
    TSprache Sprache = spAlle;
    // For the stock and demand check: only the positions of these products (the others are as
    // they were checked before); none at all when the list is empty.
    bool NurProdukte = false;
    QList<std::int32_t> Produkte;
};
using TErstellteVorgangsListe = QList<TErstellterVorgang>;

// An entry chosen in a document selection dialog or among the order proposals.
struct TAusgewaehlterVorgang
{
    std::int32_t ID = 0;
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    QString VorgangsNummer;
    std::int32_t ProduktID = 0;
    QString ProduktNummer, Kurzbeschreibung;
    double Bestellmenge = 0;
    std::int32_t KontaktID = 0;
    bool DatensatzGesperrt = false, DatensatzSperreLoeschen = false;
};
using TListeDerAusgewaehltenVorgaenge = QList<TAusgewaehlterVorgang>;

// One document tab of an editor window.
struct TVorgangsTabSheetItem
{
    std::int32_t VorgangsID = 0;
    QString VorgangsNummer;
    TVorgangsArt VorgangsArt = KeineVorgangsArt;
    std::int32_t TabSheetIndex = 0, PositionInVorgangsKette = 0, ParentItemIndex = 0, ParentVorgangsID = 0;
    TVorgangsArt ParentVorgangsArt = KeineVorgangsArt;
    std::int32_t ParentTabSheetIndex = 0;
    bool BasisVorgang = false, Geloescht = false;
};
using TVorgangsTabSheetItemList = QList<TVorgangsTabSheetItem>;
using TVorgangsTabSheetList = QList<TVorgangsTabSheetItemList>;

// The result of the price determination of one position.
struct TPositionsPreisErgebnis
{
    double RabattProzentual = 0;
    TPreis EinzelPreisNetto, EinzelPreisRabattiertNetto, EinzelPreisBrutto, EinzelPreisRabattiertBrutto;
    TPreis EinkaufsPreis;
    TPreis GesamtPreisNetto, GesamtPreisRabattiertNetto, GesamtPreisBrutto, GesamtPreisRabattiertBrutto;
    TPreis Rohertrag;
    std::int32_t MehrwertSteuerCode = 0;
    std::int32_t Waehrung = 0;
    double Wechselkurs = 1.0;
};

// What taking a product's assignment to a contact into a position reports back.
struct TProduktKontaktKonditionen
{
    TMindermengenOption MindermengenOption = mmoKeineAngabe;
    QDateTime LieferDatum;
};

// Initialisers: each puts its record into the initial state (no ID and no kind: -1).
void InitialisierePreis(TPreis &Preis);
void InitialisiereVorgangsBenutzer(TVorgangsBenutzer &Benutzer);
void InitialisiereVorgangsKontakt(TVorgangsKontakt &Kontakt);
void InitialisiereVorgangsPerson(TVorgangsPerson &Person);
void InitialisiereIndividuelleFelder(TIndividuelleFelder &Felder);
void InitialisiereKurzBeschreibung(TKurzBeschreibung &KurzBeschreibung);
void InitialisiereVorgangsPreisBerechnung(TVorgangsPreisBerechnung &PreisBerechnung);
void InitialisiereVorgangMehrwertSteuer(TVorgangMehrwertSteuer &MehrwertSteuer);
void InitialisiereVorgangBankDaten(TVorgangBankDaten &BankDaten);
void InitialisiereVorgangsMahnwesen(TVorgangsMahnwesen &Mahnwesen);
void InitialisierePositionsLieferdaten(TPositionsLieferdaten &Lieferdaten);
void InitialisiereVorgangskettenPosition(TVorgangskettenPosition &KettenPosition);
void InitialisierePositionsPreisErgebnis(TPositionsPreisErgebnis &Ergebnis);
void InitialisiereProduktKontaktKonditionen(TProduktKontaktKonditionen &Konditionen);

// Asks whether the document switches to the currency of a product price (1) or keeps its own
// and converts the price (2); every end of the dialog other than the first button keeps it.
// The names come from the given currency list (none: the session's lookup lists).
TWaehrungsbehandlungVorgaenge ErfrageWaehrungsbehandlungVorgang(std::int32_t PreisWaehrungsID,
                                                                 std::int32_t VorgangsWaehrungsID,
                                                                 const ferolt::lookups::TWaehrungen *Waehrungen = nullptr);

// Index of the first entry of the smallest kind (kinds compare signed); -1 for an empty list.
int IndexDerKleinstenVorgangsArt(const TErstellteVorgangsListe &Liste);

// After a conversion: a non-empty list gets the source document (kind and ID, when the ID is
// 0 or more) appended and is ordered by kind, stable within a kind. 0.
std::uint8_t ErstellteVorgangsListeErgaenzenUndSortieren(TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                                        TErstellteVorgangsListe &Liste);

} // namespace ferolt::documents
