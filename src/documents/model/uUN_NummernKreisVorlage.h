#pragma once

// A number-range template: which of five parts are active, their labels, what feeds them and
// where they stand (parts 1..4 fixed, part 5 the running number), with the kinds it serves.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

class QComboBox;
namespace db { class FbTransaction; }
namespace ferolt::ui { class CheckListBox; }
namespace grid { class GridView; }
namespace memtable { class MemTable; }

namespace ferolt::documents {

struct TNummernKreisVorlageTeil
{
    bool Aktiv = false;
    QString Bezeichnung;
    bool ZuKontakt = false;
    bool ZuSachbearbeiter = false;
    bool ZuDatum = false;
    QString Platzhalter;
    std::int32_t Position = -1;
};

class TNummernKreisVorlage
{
public:
    bool Bearbeitung() const { return nkvBearbeitung; }
    std::int32_t ID() const { return nkvID; }
    const QStringList &VorgangsListe() const { return nkvVorgangsListe; }
    int AnzahlVorgaenge() const { return int(nkvVorgangsListe.size()); }
    void setVorgangsListe(const QList<TNummernKreisArt> &Arten);
    // n = 1..5
    const TNummernKreisVorlageTeil &Teil(int n) const { return nkvTeile.at(std::size_t(n - 1)); }
    TNummernKreisVorlageTeil &Teil(int n) { return nkvTeile.at(std::size_t(n - 1)); }

    // 0 loaded; 254 no row (the parts stay as they were).
    std::uint8_t HoleVorlageAusDatebank(db::FbTransaction *Transaktion, std::int32_t VorlagenID);
    // 0, or 254 for a part number outside 1..5.
    std::uint8_t WerteSetzen(int ZuTeilNummer, bool Aktiv, const QString &Bezeichnung, bool ZuKontakt,
                             bool ZuSachbearbeiter, bool ZuDatum, const QString &Platzhalter, std::int32_t Position);
    // The kind of an entry of the kind list; customers outside the list or for a non-number.
    TNummernKreisArt nkvHoleVorgangsItem(int ItemIndex) const;
    // Another active part among 1..4 bound to a user or a contact.
    bool IstStandardSchonGesetzt(int Ausgenommen) const;

    // Kind list from the combo box's caption, then (when given) from the checked captions of the
    // check group in item order. 0, or -1 when neither control is given.
    int SetzeVorgaenge(QComboBox *AktuelleImageComboBox, ferolt::ui::CheckListBox *AktuelleCheckGroup);
    // The part choices of one position: "(keine Angabe)", "(Variabler Teil)" and the labels of the
    // active parts 1..4, less what the other boxes have chosen. Returns 0.
    int FuelleComboBox(QComboBox *AktuelleComboBox, QComboBox *ComboBox1, QComboBox *ComboBox2, QComboBox *ComboBox3,
                       QComboBox *ComboBox4, QComboBox *ComboBox5) const;
    // The date choices of one part, less what the other boxes have chosen. Returns 0.
    int FuelleComboBoxDatumsWerte(QComboBox *AktuelleComboBox, QComboBox *ComboBox1, QComboBox *ComboBox2,
                                  QComboBox *ComboBox3, QComboBox *ComboBox4) const;
    // No table, or no row with a non-blank text in the part's value column.
    bool IstMemTableLeer(int TeilIndex, memtable::MemTable *AktuelleSQLMemTable) const;
    // Whether the value (case-insensitive) or ID already stands in another row of the grid's
    // in-memory table; then the current row's column is cleared and posted.
    bool IstWertSchonVorhanden(int TeilNummer, grid::GridView *AktuellerGridView, const QString &AktuellerWert) const;
    bool IstKontaktSchonVorhanden(int TeilNummer, grid::GridView *AktuellerGridView, std::int32_t AktuelleKontaktID) const;
    bool IstSachbearbeiterSchonVorhanden(int TeilNummer, grid::GridView *AktuellerGridView,
                                         std::int32_t AktuelleSachbearbeiterID) const;

private:
    std::int32_t nkvID = -1;
    bool nkvBearbeitung = false;
    QStringList nkvVorgangsListe;
    std::array<TNummernKreisVorlageTeil, 5> nkvTeile;
};

std::uint8_t InitialisiereVorlagenTeil(TNummernKreisVorlageTeil &Teil);
bool IstNummernKreisVorlageInVerwendung(db::FbTransaction *Transaktion, std::int32_t VorlagenID);
QString HoleVorlagenTeilWert(db::FbTransaction *Transaktion, std::int32_t VorlagenID, int TeilIndex);
// Whether a stored template of one of the kinds (not the edited one) has the same set of active
// labels of parts 1 to 4, trimmed and in any case.
bool IstGleicheNummernKreisVorlageVorhanden(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                            const TNummernKreisVorlage &Vorlage);
QString SchabloneZuNummernKreisArtText(TNummernKreisArt Art);
TNummernKreisArt SchabloneZuNummernKreisArt(const QString &Schablone);
// " AND ((COLUMN = 5) OR (COLUMN = 8));" from the program's own kinds; empty for none.
QString HoleArtenBedingung(const QList<TNummernKreisArt> &Arten, const QString &Feldname);
bool SindAlleBezeichnungenEnthalten(const QStringList &A, const QStringList &B);
// Mode 0 the value column, mode 1 the ID column of a part 1..4 in the wizard's value table.
QString HoleWerteFeldName(const TNummernKreisVorlage &Vorlage, int TeilNummer, int Modus);
QString DatumsAuswahlZuPlatzhalter(const QString &Auswahl);

} // namespace ferolt::documents
