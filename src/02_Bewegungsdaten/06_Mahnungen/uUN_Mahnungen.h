#pragma once

// The small reads on the dunning letters that other parts of the program use (level beside an
// invoice, fees of earlier letters, the lock text, the year range, the print list), the split of
// an interest period into calendar years and the linking of the letters of one dunning run into
// collective dunnings (MAIN_COLLECTIONID: 0 a single letter; in a collective dunning every
// member, the head included, holds the head's ID).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_VorgangsTypen.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }

namespace ferolt::dunning {

using documents::TZinsZeitraeume;
using documents::TZinsZeitraum;

struct MahnungsItem
{
    std::int32_t ID = 0;
    bool InBearbeitung = false;
    std::uint8_t Mahnstufe = 0;
    TPreis Mahngebuehr; // rounded to cents
};
using TMahnungsListe = QList<MahnungsItem>;

// "Mahnungsnummer: ..." CR LF "Mahnungsdatum: ..."; empty when the letter does not exist.
QString HoleMahnungsInfoText(std::int32_t MahnungsID);
// The name of the highest level the invoice was dunned with (ties: the latest letter); empty
// when it has no letter.
QString HoleMahnstufeZuRechnung(db::FbTransaction *Transaktion, std::int32_t RechnungsID);
// Splits start..end into calendar-year periods with their whole days. 0.
// Days from one date-time to another as the calendar counts them: whole calendar days plus the
// difference of the times of day, so a clock change in between moves neither.
double KalenderTage(const QDateTime &Von, const QDateTime &Bis);
std::int32_t GanzeKalenderTage(const QDateTime &Von, const QDateTime &Bis);

std::uint8_t ErmittleZinsZeitraeume(TZinsZeitraeume &Zeitraeume, const QDateTime &Anfang, const QDateTime &Ende);
// Whether other letters name this one as their head.
bool IstHauptMahnungEinerSammelMahnung(db::FbTransaction *Transaktion, std::int32_t MahnungsID);
// The invoice's letters other than the one given: 0, or 254 and an empty list when there are none.
std::uint8_t HoleAndereMahnungenZuRechnung(db::FbTransaction *Transaktion, std::int32_t OhneMahnungsID,
                                           std::int32_t RechnungsID, TMahnungsListe &Liste);
// The years and the first and last date of the letters: 0, or 254 when there is none.
std::uint8_t HoleJahresBereichMahnungen(std::int16_t &ErstesJahr, std::int16_t &LetztesJahr, QDateTime &ErstesDatum,
                                        QDateTime &LetztesDatum, const QString &Bedingung, bool GanzeTage);
// The letter and the members of its collective dunning that no other user holds, read in the
// transaction: 0, or 254 when none is left (a hint names the skipped ones).
std::uint8_t ErstelleDruckListeZuMahnung(db::FbTransaction *Transaktion, std::int32_t MahnungsID,
                                         TVorschauVorgangsListe &Liste);

struct SammelMahnungsItem
{
    std::int32_t RechnungsID = -1;
    std::int32_t MahnungsID = -1;
    std::int32_t HauptMahnungsID = -1;
    std::int32_t KontaktID = -1;
};
using TSammelMahnungen = QList<SammelMahnungsItem>;      // the invoices of one contact, in order added
using TListeSammelMahnungen = QList<TSammelMahnungen>;

// The collective dunnings of one wizard run: the invoices per contact, the letters made for
// them, and the write of MAIN_COLLECTIONID before the run commits.
class TSammelMahnungsAktualisierung
{
public:
    void InitialisiereListe() { smaListeDerSammelMahnungen.clear(); }
    // The contact's row index; -1 for a contact ID below 1. An invoice already in the row is not
    // added twice.
    int SammelMahnungHinzufuegen(std::int32_t ZuKontaktID, const SammelMahnungsItem &SammelMahnung);
    // Records the letter made for the invoice; once the row's first invoice has its letter, the
    // others point to it as their head.
    void SammelMahnungAktualisieren(std::int32_t ZuRechnungsID, std::int32_t MahnungsID, std::int32_t HauptMahnungsID);
    // Writes MAIN_COLLECTIONID of every linked letter and its head in the transaction given (the
    // run's, so the rows it made are seen).
    void TrageIDsFuerSammelMahnungenEin(db::FbTransaction *Transaktion);

    const TListeSammelMahnungen &Liste() const { return smaListeDerSammelMahnungen; }

private:
    TListeSammelMahnungen smaListeDerSammelMahnungen;
};

// Connects the dunning letters at start: the letter class behind the conversions, the dunning
// reads of document printing and the year range of the dunning list.
void MahnwesenRegistrieren();
void MahnwesenEntfernen();

} // namespace ferolt::dunning
