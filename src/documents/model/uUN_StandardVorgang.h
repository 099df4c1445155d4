#pragma once

// The in-memory document of any kind: the head fields every kind shares, the positions, the
// texts in ten language slots and the transaction it reads and writes in (given, never owned,
// never committed). Reading and writing the common head and position columns is written once
// here, told apart by kind; the per-kind classes add their own columns and the six operations.

#include "DocumentTexts.h"
#include "uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace db {
class DataSet;
class FbTransaction;
}

// A field of the Part's name with its property (the name without the field's prefix).
#define FEROLT_DOC_PROPERTY(Type, Field, Name)                                                                         \
public:                                                                                                                \
    const Type &Name() const { return Field; }                                                                         \
    Type &Name() { return Field; }                                                                                     \
    void set##Name(const Type &v) { Field = v; }                                                                       \
                                                                                                                       \
private:                                                                                                               \
    Type Field{};

namespace ferolt::documents {

// One position (line) of a document.
class TStandardVorgangsPosition
{
public:
    TStandardVorgangsPosition();
    virtual ~TStandardVorgangsPosition();
    TStandardVorgangsPosition(const TStandardVorgangsPosition &) = delete;
    TStandardVorgangsPosition &operator=(const TStandardVorgangsPosition &) = delete;

    // Resets the position to an empty normal position (each kind's class adds its own fields). 0.
    virtual std::int8_t InitialisierePosition() = 0;

    // Whether the position counts as empty; no position at all counts as empty.
    static bool IstPositionLeer(const TStandardVorgangsPosition *Position);
    bool IstPositionLeer() const { return IstPositionLeer(this); }

    // The quantity as entered (INPUTAMOUNT) and the quantity as last read, so that a write keeps
    // the entered quantity while the quantity is unchanged.
    void merkeGeleseneMengen(double Menge, double EingegebeneMenge);
    double zuSchreibendeEingegebeneMenge() const;

protected:
    // The base fields of the initialisation contract; the classes' overrides call it first.
    void BasisPositionInitialisieren();

    FEROLT_DOC_PROPERTY(TPreis, svpEinkaufsPreis, EinkaufsPreis)
    FEROLT_DOC_PROPERTY(TPreis, svpEinzelPreisBrutto, EinzelPreisBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svpEinzelPreisNetto, EinzelPreisNetto)
    FEROLT_DOC_PROPERTY(TPreis, svpEinzelPreisRabattiertBrutto, EinzelPreisRabattiertBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svpEinzelPreisRabattiertNetto, EinzelPreisRabattiertNetto)
    FEROLT_DOC_PROPERTY(TPreis, svpGesamtPreisBrutto, GesamtPreisBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svpGesamtPreisNetto, GesamtPreisNetto)
    FEROLT_DOC_PROPERTY(TPreis, svpGesamtPreisRabatiertBrutto, GesamtPreisRabattiertBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svpGesamtPreisRabattiertNetto, GesamtPreisRabattiertNetto)
    FEROLT_DOC_PROPERTY(double, svpEinzelGewichtBrutto, EinzelGewichtBrutto)
    FEROLT_DOC_PROPERTY(double, svpEinzelGewichtNetto, EinzelGewichtNetto)
    FEROLT_DOC_PROPERTY(double, svpGesamtGewichtBrutto, GesamtGewichtBrutto)
    FEROLT_DOC_PROPERTY(double, svpGesamtGewichtNetto, GesamtGewichtNetto)
    FEROLT_DOC_PROPERTY(TIndividuelleFelder, svpIndividuelleFelder, IndividuelleFelder)
    FEROLT_DOC_PROPERTY(std::int32_t, svpMehrwertSteuerSatzID, MehrwertSteuerSatzID)
    FEROLT_DOC_PROPERTY(double, svpMenge, Menge)
    FEROLT_DOC_PROPERTY(std::int32_t, svpPositionsID, PositionsID)
    FEROLT_DOC_PROPERTY(std::int32_t, svpPositionsNummerIntern, PositionsNummerIntern)
    FEROLT_DOC_PROPERTY(QString, svpPositionsNummer, PositionsNummer)
    FEROLT_DOC_PROPERTY(bool, svpPositionsNummerBearbeitet, PositionsNummerBearbeitet)
    FEROLT_DOC_PROPERTY(TPositionsTyp, svpPositionsTyp, PositionsTyp)
    FEROLT_DOC_PROPERTY(TVorgangsPreisBerechnung, svpPreisBerechnung, PreisBerechnung)
    FEROLT_DOC_PROPERTY(TKurzBeschreibung, svpProduktKurzBeschreibung, ProduktKurzBeschreibung)
public:
    TProduktBeschreibung &ProduktBeschreibung() { return *svpProduktBeschreibung; }
    const TProduktBeschreibung &ProduktBeschreibung() const { return *svpProduktBeschreibung; }

private:
    std::unique_ptr<TProduktBeschreibung> svpProduktBeschreibung;
    FEROLT_DOC_PROPERTY(std::int32_t, svpProduktEinheitID, ProduktEinheitID)
    FEROLT_DOC_PROPERTY(std::int32_t, svpProduktID, ProduktID)
    FEROLT_DOC_PROPERTY(TProduktTyp, svpProduktTyp, ProduktTyp)
    FEROLT_DOC_PROPERTY(QString, svpProduktNummerDesKontaktes, ProduktNummerDesKontaktes)
    FEROLT_DOC_PROPERTY(QString, svpProduktNummerExtern, ProduktNummerExtern)
    FEROLT_DOC_PROPERTY(QString, svpProduktNummerIntern, ProduktNummerIntern)
    FEROLT_DOC_PROPERTY(TPreis, svpRabattBetragNetto, RabattBetragNetto)
    FEROLT_DOC_PROPERTY(TPreis, svpRabattBetragBrutto, RabattBetragBrutto)
    FEROLT_DOC_PROPERTY(double, svpRabattProzentual, RabattProzentual)
    FEROLT_DOC_PROPERTY(TPreis, svpRohertrag, Rohertrag)
    FEROLT_DOC_PROPERTY(double, svpVolumen, Volumen)
    FEROLT_DOC_PROPERTY(std::int32_t, svpPreisWaehrung, PreisWaehrung)
    FEROLT_DOC_PROPERTY(double, svpPreisWechselkurs, PreisWechselkurs)
    FEROLT_DOC_PROPERTY(TMindermengenOption, svpMindermengenOption, MindermengenOption)
    FEROLT_DOC_PROPERTY(std::int32_t, svpVorgangsID, VorgangsID)
    FEROLT_DOC_PROPERTY(QString, svpVorgangsNummer, VorgangsNummer)
    FEROLT_DOC_PROPERTY(std::int32_t, svpVorgangskettenID, VorgangskettenID)

    bool m_mengenGelesen = false;
    double m_geleseneMenge = 0, m_geleseneEingegebeneMenge = 0;
};

// The document of any kind. Abstract: the kinds implement the six operations.
class TStandardVorgang
{
public:
    explicit TStandardVorgang(db::FbTransaction *Transaktion);
    virtual ~TStandardVorgang();
    TStandardVorgang(const TStandardVorgang &) = delete;
    TStandardVorgang &operator=(const TStandardVorgang &) = delete;

    virtual std::uint8_t EntferntePositionenLoeschen(std::int32_t VorgangsID) = 0;
    virtual std::int8_t HoleDaten(std::int32_t AktuelleVorgangsID) = 0;
    virtual std::int8_t HoleNeueVorgangsNummer(bool NeueNummerSpeichern, bool NummerWarBereitsVergeben) = 0;
    virtual std::int32_t VorgangSpeichern(bool KopfDatenSpeichern) = 0;
    virtual std::int8_t VorgangZuruecksetzen() = 0;
    virtual std::int8_t GespeicherteVersionWiederherstellen() = 0;

    void SpeicherFreigeben() {}
    // Every common head field back to its empty value: IDs -1, texts, records and lists empty,
    // amounts, flags and the date 0, net prices. The kinds' own fields are theirs to reset.
    void KopfInitialisieren();

    // Positions
    int AnzahlPositionen() const { return int(svPositionsListe.size()); }
    TStandardVorgangsPosition *svpHolePosition(int Index) const;
    void PositionslisteLeeren();
    bool PositionsIDVorhanden(std::int32_t PositionsID) const;

    // Head data. The read takes the cursor's current row; the write sets the columns of a row
    // in edit or insert state and does not post. 0, or 254 without cursor or data set.
    std::uint8_t KopfDatenLesen(db::DataSet *AktuellerCursor, TVorgangsArt VorgangsArt, std::int32_t VorgangsID);
    std::uint8_t KopfDatenSchreiben(db::DataSet *DataSet, TVorgangsArt VorgangsArt);
    // The head of another document, made new: ID -1, no number, now, no template, unlocked. 0,
    // or 254 without a source.
    std::uint8_t KopfDatenUebernehmen(const TStandardVorgang *Quelle);
    // The condition texts that kind prints: 0, or 254 when the condition has no row.
    std::uint8_t ZahlungsKonditionsTexteHolen(TVorgangsArt VorgangsArt);
    std::uint8_t LieferKonditionsTexteHolen(TVorgangsArt VorgangsArt);
    // Replaces the text variables in the stored texts of the saved document. 255.
    std::uint8_t TextvariablenErsetzenZuVorgangsArt(TVorgangsArt VorgangsArt);
    // Computes the totals from the stored positions and writes them into the head row: 0
    // written, 255 no head row, else the failed post's status (252 locked, 253 other).
    std::uint8_t GesamtWerteSpeichern(TVorgangsArt VorgangsArt);

    // Position rows: the read takes the cursor's current row; the write sets the columns of a
    // row in edit or insert state and does not post.
    std::uint8_t PositionsDatenLesen(db::DataSet *AktuellerCursor, TStandardVorgangsPosition *Position,
                                     TVorgangsArt VorgangsArt, std::int32_t VorgangsID);
    std::uint8_t PositionsDatenSchreiben(db::DataSet *DataSet, TStandardVorgangsPosition *Position,
                                         TVorgangsArt VorgangsArt);

    db::FbTransaction *ZuVerwendendeTransaktion() const { return svZuVerwendendeTransaktion; }
    QStringList &Bemerkungen() { return svBemerkungen; }
    const QStringList &Bemerkungen() const { return svBemerkungen; }
    TVorgangsTexte &VorgangsTexte() { return *svVorgangsTexte; }
    const TVorgangsTexte &VorgangsTexte() const { return *svVorgangsTexte; }
    TZahlungsArtTexte &ZahlungsArtTexte() { return *svZahlungsArtTexte; }
    const TZahlungsArtTexte &ZahlungsArtTexte() const { return *svZahlungsArtTexte; }
    TLieferbedingungsTexte &LieferbedingungsTexte() { return *svLieferbedingungsTexte; }
    const TLieferbedingungsTexte &LieferbedingungsTexte() const { return *svLieferbedingungsTexte; }
    // ALWAYS_VALID as read; written back unchanged.
    bool ImmerGueltig() const { return svImmerGueltig; }

protected:
    // Appends a position of the kind's class; its index.
    int PositionAnhaengen(std::unique_ptr<TStandardVorgangsPosition> Position);
    TVorgangsEintraege svListeDerVerknuepftenVorgaenge;

private:
    db::FbTransaction *svZuVerwendendeTransaktion = nullptr;
    QStringList svBemerkungen;
    std::unique_ptr<TVorgangsTexte> svVorgangsTexte;
    std::unique_ptr<TZahlungsArtTexte> svZahlungsArtTexte;
    std::unique_ptr<TLieferbedingungsTexte> svLieferbedingungsTexte;
    std::vector<std::unique_ptr<TStandardVorgangsPosition>> svPositionsListe;
    bool svImmerGueltig = false;

    FEROLT_DOC_PROPERTY(bool, svArchiviert, Archiviert)
    FEROLT_DOC_PROPERTY(TVorgangsBenutzer, svBenutzer, Benutzer)
    FEROLT_DOC_PROPERTY(TPreis, svBetragBrutto, BetragBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svBetragNetto, BetragNetto)
    FEROLT_DOC_PROPERTY(TPreis, svBetragGesamtRabattNetto, BetragGesamtRabattNetto)
    FEROLT_DOC_PROPERTY(TPreis, svBetragGesamtRabattBrutto, BetragGesamtRabattBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svBetragRabattiertBrutto, BetragRabattiertBrutto)
    FEROLT_DOC_PROPERTY(TPreis, svBetragSkontoAbzugBrutto, BetragSkontoAbzugBrutto)
    FEROLT_DOC_PROPERTY(QString, svDebitorKreditorNummer, DebitorKreditorNummer)
    FEROLT_DOC_PROPERTY(std::int32_t, svDruckVorlageID, DruckVorlageID)
    FEROLT_DOC_PROPERTY(std::int32_t, svBriefPapierID, BriefPapierID)
    FEROLT_DOC_PROPERTY(float, svGesamtRabattInProzent, GesamtRabattInProzent)
    FEROLT_DOC_PROPERTY(bool, svGesperrt, Gesperrt)
    FEROLT_DOC_PROPERTY(TIndividuelleFelder, svIndividuelleFelder, IndividuelleFelder)
    FEROLT_DOC_PROPERTY(TVorgangsKontakt, svKontakt, Kontakt)
    FEROLT_DOC_PROPERTY(TVorgangMehrwertSteuer, svMehrwertSteuerBetraege, MehrwertSteuerBetraege)
    FEROLT_DOC_PROPERTY(TVorgangsPerson, svPerson, Person)
    FEROLT_DOC_PROPERTY(TPreisArt, svPreisArt, PreisArt)
    FEROLT_DOC_PROPERTY(TPreis, svRohertrag, Rohertrag)
    FEROLT_DOC_PROPERTY(QDateTime, svVorgangsDatum, VorgangsDatum)
    FEROLT_DOC_PROPERTY(std::int32_t, svVorgangsID, VorgangsID)
    FEROLT_DOC_PROPERTY(QString, svVorgangsNummer, VorgangsNummer)
    FEROLT_DOC_PROPERTY(std::int32_t, svWaehrungsID, WaehrungsID)
    FEROLT_DOC_PROPERTY(double, svWechselKurs, WechselKurs)
    FEROLT_DOC_PROPERTY(std::int32_t, svZahlungsArtID, ZahlungsArtID)
    FEROLT_DOC_PROPERTY(std::int32_t, svLieferbedingungsID, LieferbedingungsID)
    FEROLT_DOC_PROPERTY(double, svSkontoInProzent, SkontoInProzent)
    FEROLT_DOC_PROPERTY(std::int32_t, svAnzahlTageSkonto, AnzahlTageSkonto)
    FEROLT_DOC_PROPERTY(TPreis, svSkontoBetrag, SkontoBetrag)
    FEROLT_DOC_PROPERTY(std::int32_t, svUmsatzsteuerbefreiungID, UmsatzsteuerbefreiungID)
    FEROLT_DOC_PROPERTY(QString, svUmsatzSteuerIdentifikationsNummer, UmsatzSteuerIdentifikationsNummer)
    FEROLT_DOC_PROPERTY(double, svGewichtBrutto, GewichtBrutto)
    FEROLT_DOC_PROPERTY(double, svGewichtNetto, GewichtNetto)

    std::uint8_t konditionsTexteHolen(const QString &Tabelle, std::int32_t KonditionsID, TVorgangsArt VorgangsArt,
                                      DocumentTextSlots &Ziel);
};

// The ID of the default payment condition of the kind in the lookup lists; -1 when none.
std::int32_t StandardZahlungsKonditionIDZuVorgangsArt(TVorgangsArt VorgangsArt);

// Record readers: each fills a fresh record from the cursor's current row and copies it into
// the argument. 0, or 254 without a cursor (the argument is then unchanged).
std::uint8_t VorgangsBenutzerLesen(db::DataSet *AktuellerCursor, TVorgangsBenutzer &Benutzer);
std::uint8_t IndividuelleFelderLesen(db::DataSet *AktuellerCursor, TIndividuelleFelder &Felder);
std::uint8_t VorgangsKontaktLesen(db::DataSet *AktuellerCursor, TVorgangsKontakt &Kontakt);
std::uint8_t VorgangsPersonLesen(db::DataSet *AktuellerCursor, TVorgangsPerson &Person);
std::uint8_t VorgangMehrwertSteuerLesen(db::DataSet *AktuellerCursor, TVorgangMehrwertSteuer &MehrwertSteuer);
std::uint8_t VorgangBankDatenLesen(db::DataSet *AktuellerCursor, TVorgangBankDaten &BankDaten);
// AMOUNT into the pricing quantity, the five formula values 0. 0, or 254 without a cursor.
std::uint8_t VorgangsPreisBerechnungLesen(db::DataSet *AktuellerCursor, TVorgangsPreisBerechnung &PreisBerechnung);

} // namespace ferolt::documents
