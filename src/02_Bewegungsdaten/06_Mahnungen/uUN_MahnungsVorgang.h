#pragma once

// The dunning letter as a document: head only, made from an unpaid invoice or from the
// invoice's latest letter with the options of the dunning run. The take-over works out level,
// fee, default interest, the amounts due and the level's texts; the save inserts a row of
// MOV_DUNNINGS with a number of the dunning number range. The dunning editor keeps one as the
// stored version of the letter it edits.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/processing/DunningConversionFactory.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace ferolt::documents {
struct GeleseneZeilen;
}

namespace ferolt::dunning {

using documents::TKurzBeschreibung;

// The moment "now" of the interest: the clock, replaceable for tests (none: the system clock).
void setzeMahnungsUhr(std::function<QDateTime()> Uhr);
QDateTime MahnungsJetzt();

// Default interest on the open amount from the due date to now, over the calendar-year periods,
// rounded to cents; 0 when nothing is overdue or the amount is not positive. The one formula of
// the take-over and of the dunning editor.
double VerzugszinsBerechnen(double OffenerBetrag, float ZinssatzProzent, const QDateTime &FaelligAm, const QDateTime &Jetzt);

class TMahnungsVorgang : public processing::DunningDocument
{
public:
    explicit TMahnungsVorgang(db::FbTransaction *Transaktion);
    ~TMahnungsVorgang() override;

    // A dunning letter has no positions.
    std::uint8_t EntferntePositionenLoeschen(std::int32_t) override { return 0; }
    // 0; -12 ID below 1; -11 no such letter.
    std::int8_t HoleDaten(std::int32_t AktuelleVorgangsID) override;
    std::int8_t HoleNeueVorgangsNummer(bool NeueNummerSpeichern, bool NummerWarBereitsVergeben) override;
    // Inserts the letter and gives it its number: 0; -5 no number could be written (the caller
    // rolls back); else -(|ID| + 10).
    std::int32_t VorgangSpeichern(bool KopfDatenSpeichern) override;
    std::int8_t VorgangZuruecksetzen() override;
    // Writes the row loaded back over the letter's row: 0, else -(|ID| + 10).
    std::int8_t GespeicherteVersionWiederherstellen() override;
    // 0; 254 no source; 253 the invoice has a letter already; -13 the automatic next level is
    // not active.
    std::int8_t UebernehmeDatenAusVorgang(const documents::TStandardVorgang *AktuellerVorgang,
                                          const TMahnOptionen &MitMahnOptionen) override;
    std::uint8_t TextvariablenErsetzen() override { return TextvariablenErsetzenZuVorgangsArt(5); }
    // Copies the dunning fields of another letter; nothing for other classes.
    void Assign(const documents::TStandardVorgang *AktuellerVorgang);

    // The interest of the letter's open amount as of now (0 when the letter charges none).
    void VerzugszinsenBerechnen();

    FEROLT_DOC_PROPERTY(TPreis, mavMahnGebuehr, MahnGebuehr)
    FEROLT_DOC_PROPERTY(TKurzBeschreibung, mavMahnstufeBezeichnung, MahnstufeBezeichnung)
    FEROLT_DOC_PROPERTY(std::int32_t, mavMahnstufeNummer, MahnstufeNummer)
    FEROLT_DOC_PROPERTY(TMahnungsArt, mavMahnungsArt, MahnungsArt)
    FEROLT_DOC_PROPERTY(bool, mavVerzugszinsenAktiv, VerzugszinsenAktiv)
    FEROLT_DOC_PROPERTY(float, mavVerzugszinssatz, Verzugszinssatz)
    FEROLT_DOC_PROPERTY(TPreis, mavVerzugszinsBetrag, VerzugszinsBetrag)
    FEROLT_DOC_PROPERTY(QDateTime, mavVerzugszinsDatum, VerzugszinsDatum)
    FEROLT_DOC_PROPERTY(QDateTime, mavRechnungsDatum, RechnungsDatum)
    FEROLT_DOC_PROPERTY(std::int32_t, mavRechnungsID, RechnungsID)
    FEROLT_DOC_PROPERTY(QString, mavRechnungsNummer, RechnungsNummer)
    FEROLT_DOC_PROPERTY(TPreis, mavRechnungsBetrag, RechnungsBetrag)
    FEROLT_DOC_PROPERTY(std::int32_t, mavRechnungsFremdwaehrung, RechnungsFremdwaehrung)
    FEROLT_DOC_PROPERTY(std::int16_t, mavZahlungsZielRechnung, ZahlungsZielRechnung)
    FEROLT_DOC_PROPERTY(std::int16_t, mavZahlungsKondition, ZahlungsKondition)
    FEROLT_DOC_PROPERTY(std::int16_t, mavZahlungsZiel, ZahlungsZiel)
    FEROLT_DOC_PROPERTY(std::int16_t, mavZahlungsStatus, ZahlungsStatus)
    FEROLT_DOC_PROPERTY(float, mavSkontoInProzent, MahnungSkontoInProzent)
    FEROLT_DOC_PROPERTY(TMahnOptionen, mavMahnoptionen, Mahnoptionen)
    FEROLT_DOC_PROPERTY(std::int32_t, mavSkontoInTagen, MahnungSkontoInTagen)
    FEROLT_DOC_PROPERTY(TPreis, mavGesamtBetragBruttoMitAnzahlungen, GesamtBetragBruttoMitAnzahlungen)
    FEROLT_DOC_PROPERTY(std::int32_t, mavSammelMahnungsID, SammelMahnungsID)
    FEROLT_DOC_PROPERTY(TPreis, mavRechnungsBetragOffen, RechnungsBetragOffen)

private:
    // The dunning's payment condition: 0; 253 no such row; 254 none and no default.
    std::uint8_t ZahlungsKonditionLaden();
    std::int32_t speichern();
    void kopfLesen(db::DataSet &Zeile);
    void kopfSchreiben(db::DataSet &Zeile);
    void stufenTexteLaden(int Stufe);

    std::unique_ptr<documents::GeleseneZeilen> mavGelesen;
};

} // namespace ferolt::dunning
