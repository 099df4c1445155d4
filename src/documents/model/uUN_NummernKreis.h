#pragma once

// TNummernKreis: one number range at work. It loads a rule with its template into a layout,
// finds the next free number for a document date, takes over a typed number, records every
// number given out in the numbers table of its kind (re-checking against other workstations),
// tells whether a changed date needs a new number, compares periods and lists gaps.

#include "NumberLayout.h"
#include "uUN_NummernKreisVorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <cstdint>
#include <optional>

namespace db { class FbTransaction; }

namespace ferolt::documents {

enum TNummernKreisDatumsArt : quint8 {
    nkdaKeinDatum,
    nkdaNeueNummerInnerhalbEinesJahres,
    nkdaNeueNummerInnerhalbEinesMonats,
    nkdaNeueNummerInnerhalbEinesTages,
    nkdaNeueNummerInnerhalbEinesQuartals
};

class TNummernKreis
{
public:
    std::int32_t ID() const { return nkID; }
    std::int32_t VorgangsID() const { return nkVorgangsID; }
    void setVorgangsID(std::int32_t v) { nkVorgangsID = v; }
    TFormel &Formel() { return nkFormel; }
    const TFormel &Formel() const { return nkFormel; }
    const TNummernKreisVorlage &Vorlage() const { return nkVorlage; }
    TNummernkreisTyp Typ() const { return nkTyp; }
    TNummernKreisArt Art() const { return nkArt; }
    const QString &Bezeichnung() const { return nkBezeichnung; }
    std::int32_t ZugeordneterKontakt() const { return nkZugeordneterKontakt; }
    std::int32_t ZugeordneterSachbearbeiter() const { return nkZugeordneterSachbearbeiter; }
    bool IstStandard() const { return nkIstStandard; }
    const QDateTime &WurdeVerkleinertAm() const { return nkWurdeVerkleinertAm; }
    // Invalid: not set (today is used).
    const QDateTime &ErstellDatumDesVorgangs() const { return nkErstellDatumDesVorgangs; }
    void setErstellDatumDesVorgangs(const QDateTime &d) { nkErstellDatumDesVorgangs = d; }
    const QString &RegularExpression() const { return nkRegularExpression; }
    QByteArray RegularExpressionRaw() const { return nkRegularExpression.toUtf8(); }
    TNummernKreisDatumsArt DatumsArt() const { return nkDatumsArt; }
    int AnzahlAktiveTeile() const { return nkAnzahlAktiveTeile; }
    // The complete number for the document date and the current running value.
    QString KompletteNummer() const;
    // Whether the numeric part stands at the highest value a range can give: nothing follows it.
    bool HoechsterWertErreicht() const;
    // Steps the numeric part on by one (the number was taken meanwhile) and gives the new number;
    // at the highest value the number stays.
    QString NummerWeiterzaehlen();
    // Tells the user the range has no number left and is to be replaced.
    void KeineFreieNummerMelden() const;
    // The same after a clash with another workstation, and past every value the range's numbers
    // table holds committed by now (read on the main transaction, not the caller's snapshot):
    // counting on by one from a stale start loses every round to a workstation that keeps saving.
    QString NummerNachKonfliktWeiterzaehlen();
    // "Die ermittelte Nummer ist nicht mehr frei. ...": the number was taken since it was chosen.
    static void NummerNichtMehrFreiMelden();

    // Empty for a rule ID below 1, a kind without tables or a rule without a row.
    QString ErmittleNaechsteNummer(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                   TNummernKreisArt AktuelleNummernKreisArt, std::int32_t VorgangsID,
                                   const QDateTime &DatumDesVorgangs, const QString &BeizubehaltendeNummer = {});
    std::int64_t ErmittleNaechsteLaufendeNummer(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                                TNummernKreisArt AktuelleNummernKreisArt);
    QString ErmittleNaechsteNummerZuVorhandenemNummernkreis(db::FbTransaction *Transaktion,
                                                            const TNummernKreis &NummernkreisAlsGrundlage);
    // 0 accepted; 249 lower and no reset, 250 cancelled, 251 taken, 253 not a number, 254 empty.
    std::uint8_t UebernehmeNeueFortlaufendeNummer(db::FbTransaction *Transaktion, const QString &KompletteNummer,
                                                  const QDateTime &DatumDesVorgangs, bool FehlermeldungAnzeigen);
    // The numbers row's ID; -1000 when the number was taken meanwhile and a new one was drawn;
    // -2 for a kind without numbers table.
    std::int32_t AktuelleNummerSpeichern(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                         std::int32_t VerknuepfungsID, TNummernKreisArt AktuelleNummernKreisArt,
                                         TKontaktTyp KontaktTyp, bool UebergebeneTransaktionZurDublettenPruefungNehmen);
    // -100 when the number exists on another contact or product.
    std::int32_t AktuelleNummerSpeichern(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                         std::int32_t VerknuepfungsID, TNummernKreisArt AktuelleNummernKreisArt,
                                         const QString &AktuelleVorgangsNummer, TKontaktTyp KontaktTyp);
    // 0 loaded, 255 no numbers row or no rule.
    std::uint8_t UebernehmeNummernkreisEinstellungenZuVorgangsID(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                                                 TNummernKreisArt AktuelleNummernKreisArt);
    bool SollNeueNummerZumGeaendertenVorgangsdatumErmitteltWerden(const QDate &AltesVorgangsdatum,
                                                                  const QDate &NeuesVorgangsdatum) const;
    bool SindLueckenInDenVergebenenNummernVorhanden(db::FbTransaction *Transaktion, QString &FehlendeZaehler);

    struct GeladeneRegel;

private:
    // Through the connection's cache of loaded rules; a rule read afresh is regelLesen.
    bool NummernKreisLaden(db::FbTransaction *Transaktion, std::int32_t NummernKreisID);
    bool regelLesen(db::FbTransaction *Transaktion, std::int32_t NummernKreisID);
    void regelUebernehmen(std::int32_t NummernKreisID, const GeladeneRegel &Regel);
    // The next value of a never-restarting range whose rule is loaded as it stands, without a reset
    // or from a kept value: the rule taken over and the value set. None when the rule must be read
    // (again) or the range needs the search.
    std::optional<std::int64_t> obenMitGeladenerRegel(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                                      TNummernKreisArt Art, std::optional<qint64> Behalten = {});
    TNummernKreisDatumsArt ErmittleDatumsArt() const;
    QDate belegDatum() const;
    std::int64_t ErmittleNaechstenNumerischenWert(db::FbTransaction *Transaktion, TNummernKreisArt Art,
                                                  const QString &BeizubehaltendeNummer);
    std::int64_t ErmittleAktuellenNumerischenWert(db::FbTransaction *Transaktion, TNummernKreisArt Art);
    bool IstNumerischerWertVergeben(db::FbTransaction *Transaktion, bool NeuOeffnen, std::int64_t Wert);
    // Whether another record of a never-restarting range holds the value: one indexed look.
    bool IstWertBeiAnderemVergeben(db::FbTransaction *Transaktion, std::int64_t Wert);
    // The first free value from Wert on for a never-restarting range of its own when the taken
    // values from Wert up to the top leave no gap; none otherwise.
    std::optional<std::int64_t> ersterFreierWertOhneLuecke(db::FbTransaction *Transaktion, std::int64_t Wert);
    std::uint8_t NeueFortlaufendeNummerPruefen(db::FbTransaction *Transaktion, std::int64_t Wert);
    void VerkleinertAmSetzen(db::FbTransaction *Transaktion, const QDateTime &Datum);
    std::int32_t nummerSchreiben(db::FbTransaction *Transaktion, std::int32_t FuerNummernKreisID,
                                 std::int32_t VerknuepfungsID, TNummernKreisArt Art, TKontaktTyp KontaktTyp);
    bool IstNummerInStammdatenVergeben(std::int32_t VorgangsID, const QString &Nummer, TNummernKreisArt Art,
                                       std::int32_t NummernKreisID);

    std::int32_t nkID = 0;
    std::int32_t nkVorlagenID = 0;
    std::int32_t nkVorgangsID = 0;
    TFormel nkFormel;
    TNummernKreisVorlage nkVorlage;
    QString nkRegularExpression;
    TNummernkreisTyp nkTyp = nktStammdaten;
    TNummernKreisArt nkArt = nkaKunden;
    TNummernKreisDatumsArt nkDatumsArt = nkdaKeinDatum;
    QString nkBezeichnung;
    std::int32_t nkZugeordneterKontakt = 0;
    std::int32_t nkZugeordneterSachbearbeiter = 0;
    bool nkIstStandard = false;
    QDateTime nkWurdeVerkleinertAm;
    int nkAnzahlAktiveTeile = 0;
    QDateTime nkErstellDatumDesVorgangs;
    // The running values of the rule held by other records, read once for the step-up of a
    // never-restarting range; reset at each search and each re-check.
    std::optional<QSet<qint64>> nkVergebeneWerte;
    std::int64_t nkVergebeneAb = 0; // the lowest value the set holds
};

// -1, 0, 1 by period and running value; -128 when the periods cannot be compared.
std::int8_t VergleicheNummernKreisZeitraeume(const TNummernKreis &A, const TNummernKreis &B);

} // namespace ferolt::documents
