#pragma once

// Deleting the rows of a condition except those another user edits: the IDs are collected,
// each is put to the record-lock test, and one delete statement leaves the locked ones out.

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace db {
class FbQuery;
class FbTransaction;
}

struct TLoeschDatensatz
{
    std::int32_t ID = 0;
    bool Gesperrt = false;
};
using TLoeschDatensatzListe = std::vector<TLoeschDatensatz>;

struct TLoeschOptionen
{
    bool Schalter1 = false; // carried for the callers, not consulted
    bool Nachfragen = false;
    bool MeldungenAnzeigen = false;
    bool Schalter4 = false; // carried for the callers, not consulted
    bool OhneSperrpruefung = false;
};

void LoeschOptionenSetzen(TLoeschOptionen &Optionen, bool Schalter1, bool Nachfragen, bool MeldungenAnzeigen,
                          bool Schalter4, bool OhneSperrpruefung);
void LoeschOptionenOhneSperrpruefungSetzen(TLoeschOptionen &Optionen, bool Schalter1, bool Nachfragen);

// 1 deleted (also when nothing was selected); 0 the user declined; 252 the IDs could not be
// selected or the delete statement failed (nothing deleted); 253 deleted except the rows other
// users edit; 254 every selected row is edited by another user; 255 not connected. An empty
// condition means every row of the table, each put to the lock test. Bedingung is a program
// fragment without "where"; user input never goes into it.
std::uint8_t DatensaetzeLoeschen(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                                 const TLoeschOptionen &Optionen);

// 0 rows found, 253 none, 254 database error, 255 blank table. An empty condition selects all rows.
std::uint8_t LoeschDatensatzListeHolen(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                                       TLoeschDatensatzListe &Liste);
// Adds " and (ID <> n)" for each locked entry, at most ten to a line; false without query,
// statement or entries.
bool GesperrteDatensaetzeAusschliessen(const TLoeschDatensatzListe &Liste, db::FbQuery *Query);
int AnzahlGesperrterDatensaetze(const TLoeschDatensatzListe &Liste);

// The selected rows of a VAT-code grid: the value of its first column per row and, when the
// grid has an IS_SYSTEM column, that value per row.
struct TAusgewaehlteZeilen
{
    QList<QVariant> ErsteSpalte;
    bool HatSystemSpalte = false;
    QList<QVariant> IstSystem;
};
// Deletes the VAT code ID (after the question), or with ID below 1 the selected rows; true when
// at least one was deleted.
bool MehrwertSteuerSaetzeLoeschen(db::FbTransaction *Transaktion, int ID, const TAusgewaehlteZeilen *Auswahl);
