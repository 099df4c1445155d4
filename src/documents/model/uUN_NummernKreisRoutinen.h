#pragma once

// Stateless questions about number-range rules (SUP_NUMERATION_RULES) and about the numbers
// already given out (the numbers table of each number-range kind). Every routine runs in the
// transaction passed (none: the main transaction); database errors reach the caller.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class FbCursor;
class FbQuery;
class FbTransaction;
}

namespace ferolt::documents {

// A read cursor on the company connection in the transaction (none: the main transaction).
std::unique_ptr<db::FbCursor> NummernKreisCursor(db::FbTransaction *Transaktion);

TNummernkreisTyp NummernKreisArtZuNummernkreisTyp(TNummernKreisArt Art);
// Stored RULE_TYPE: 1 documents; every other value master data.
TNummernkreisTyp IntegerZuNummernkreisTyp(int Wert);
// The built-in rule of a kind, -(100 + kind); it gives out no number.
std::int32_t SystemNummernKreisIDZuNummernKreisArt(TNummernKreisArt Art);
int QuartalZuDatum(const QDate &Datum);
// A number of the parts at places 1 to 5 with the separators between them, on that day: "<JAHR>",
// "<MONAT>", "<TAG>", "<QUARTAL>" and then "<NUMMER>" (the running number) replaced, each
// everywhere and case-sensitively, wherever they stand (a part or a separator).
QString NummerZusammensetzen(const std::array<QString, 5> &AnPosition, const std::array<QString, 4> &Trennzeichen,
                             const QString &LaufendeNummer, const QDate &Heute);

// The numbers table, its generator, its record column, the numbered table and its date column
// of a kind; empty for a kind outside 0..13.
struct TNummernKreisTabellen
{
    QString Tabelle, Generator, VorgangsFeld, BasisTabelle, DatumsFeld;
};
TNummernKreisTabellen NummernKreisTabellenZuArt(int Art);

bool IstNummernKreisBezeichnungSchonVorhanden(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                              const QString &Bezeichnung, TNummernKreisArt Art);
std::int32_t HoleEinteiligenNummernKreisZuArt(TNummernKreisArt Art);
bool IstNummernKreisEinteilig(db::FbTransaction *Transaktion, std::int32_t NummernKreisID);
std::int32_t HoleSachbearbeiterZuNummernKreis(db::FbTransaction *Transaktion, std::int32_t NummernKreisID);
bool IstAndererStandardNummernKreisVorhanden(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                             TNummernKreisArt Art);
// False, nothing reset, when another user has the old default open in an editor (the lock
// message names the holder): the caller takes its own rule's default flag back.
bool AndereStandardNummernKreiseZuruecksetzen(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                              TNummernKreisArt Art);
// The default rule; else the first by label (which may be the built-in rule); -1 when none.
std::int32_t HoleStandardNummernKreisIDZuArt(db::FbTransaction *Transaktion, TNummernKreisArt Art);
// Contact rule before user rule before default rule before the first rule by label (never the
// built-in one unless it is the default); -1 when none.
std::int32_t ErmittleNummernKreisIDZuArt(db::FbTransaction *Transaktion, TNummernKreisArt Art, std::int32_t BenutzerID,
                                         std::int32_t KontaktID);
std::int32_t HoleNummernKreisIDZuSachbearbeiter(db::FbTransaction *Transaktion, std::int32_t BenutzerID,
                                                TNummernKreisArt Art);
std::int32_t HoleNummernKreisIDZuKontakt(db::FbTransaction *Transaktion, TNummernKreisArt Art, std::int32_t KontaktID);

bool IstNummernKreisInVerwendung(db::FbTransaction *Transaktion, std::int32_t NummernKreisID, int Art);
// -1 when the record has no numbers row.
std::int32_t HoleNummernKreisIDZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art);
std::int64_t HoleNumerischenWertZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art);
// Invalid when the record has no numbers row.
QDateTime HoleVerwendetAmZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art);

// Posts the new row of Datenmenge at once, so that its unique key UniqueKey decides between
// workstations. While another workstation has taken the number, NaechsteNummer() makes the next
// one; a fresh row is appended, NeueZeile() fills it and the number goes into NummernFeld. At most
// Runden posts. Empty when posted; else the message of the error that stopped it (row cancelled).
std::optional<QString> MitFreierNummerBuchen(db::FbQuery &Datenmenge, const QString &UniqueKey, const QString &NummernFeld,
                                             int Runden, const std::function<QString()> &NaechsteNummer,
                                             const std::function<void()> &NeueZeile);

} // namespace ferolt::documents
