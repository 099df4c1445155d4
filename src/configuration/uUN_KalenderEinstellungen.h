#pragma once

// The calendar's appointment kinds (SUP_CALENDAR_LABELS) and the working week (global rows
// 3000-3006).

#include <QList>
#include <QString>
#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

struct TTerminBeschriftung
{
    std::int32_t ID = -1;
    QString OriginalBeschriftung;
    QString BenutzerBeschriftung;
    std::int32_t Farbe = 0; // 0x00BBGGRR
};
using TBeschriftungsListe = QList<TTerminBeschriftung>;

// The labels the calendar offers for appointments: one per kind with an ID above 0, in list
// order (what the calendar view takes its label list from).
struct TKalenderLabel
{
    QString Beschriftung;
    std::int32_t Farbe = 0;
};
QList<TKalenderLabel> &KalenderLabels();

class TKalenderBeschriftung
{
public:
    int kbAnzahl = 0;
    TBeschriftungsListe kbBeschriftungsListe;

    int Anzahl() const { return int(kbBeschriftungsListe.size()); }
    // A copy of entry Nummer, the empty label (ID -1) outside the list.
    TTerminBeschriftung kbHoleBeschriftung(int Nummer) const;
    // Replaces entry Nummer; outside the list nothing changes.
    void kbSetzeBeschriftung(int Nummer, const TTerminBeschriftung &Beschriftung);
    TTerminBeschriftung Beschriftungen(int Nummer) const { return kbHoleBeschriftung(Nummer); }

    int SetzeKalenderLabels() const;
    std::uint8_t KalenderBeschriftungAusDatenbankHolen(db::FbTransaction *Transaktion);
    // Writes the list into its table (the settings writer is not used); 0.
    std::uint8_t KalenderBeschriftungInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

class TKalenderArbeitsWoche
{
public:
    bool kawMontag = true;
    bool kawDienstag = true;
    bool kawMittwoch = true;
    bool kawDonnerstag = true;
    bool kawFreitag = true;
    bool kawSamstag = false;
    bool kawSonntag = false;

    // A database without the rows makes every day a working day.
    std::uint8_t KalenderArbeitswocheAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t KalenderArbeitswocheInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

} // namespace ferolt::configuration
