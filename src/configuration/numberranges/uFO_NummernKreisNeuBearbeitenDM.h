#pragma once

// The data of the number-range rule dialog: the rule row (SUP_NUMERATION_RULES) in the caller's
// transaction or an own one, the templates of its kind with the values each part offers, the
// binding of the rule to a contact or user that the chosen values carry, the preview of today's
// number, the default flag, the record check and the duplicate test; and the two entries.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}

namespace ferolt::numberranges {

// Today for the preview; tests set their own day.
std::function<QDate()> &nummernKreisHeute();

// One template row of the kind as the dialog reads it.
struct TNummernKreisVorlagenZeile
{
    std::int32_t ID = 0;
    std::array<bool, 5> Aktiv{};
    std::array<QString, 5> Bezeichnung;
    std::array<int, 5> Position{{-1, -1, -1, -1, -1}};
    std::array<QString, 4> Trennzeichen;
};

// "(ID) " and each active part's label with its separator, the running part last, in part order.
QString VorlagenBezeichnung(const TNummernKreisVorlagenZeile &Vorlage);
// The number the template gives with the part texts (parts 1-4) and the start value on that day;
// the placeholders are replaced in the order year, month, day, quarter, running number.
QString NummernKreisVorschau(const TNummernKreisVorlagenZeile &Vorlage, const std::array<QString, 4> &Teile,
                             const QString &Startwert, const QDate &Heute);

// A value a part offers, with the contact or user it belongs to (0 for none).
struct TNummernKreisTeilWert
{
    QString Wert;
    std::int32_t KontaktID = 0;
    std::int32_t BenutzerID = 0;
};

namespace nummernkreismeldungen {
extern const QString KeineVorschau;     // "( keine Vorschau möglich )"
extern const QString NichtAktiv;        // "(nicht aktiv)"
extern const QString AndererStandard;   // "Es gibt bereits einen anderen Standardnummernkreis für %s.%sMöchten ..."
extern const QString Dublette;          // "Ein Nummernkreis mit den gleichen Bestandteilen ..."
extern const QString DubletteTitel;     // "Fehler..."
extern const QString Speichern;         // "Fehler beim Speichern des Nummernkreises aufgetreten. [%s]"
extern const QString Schreibgeschuetzt; // "(* schreibgeschützt *)"
} // namespace nummernkreismeldungen

class TFO_NummernKreisNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_NummernKreisNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_NummernKreisNeuBearbeitenDM() override;

    db::FbTransaction *ZuVerwendendeTransaktion() const;
    db::EditorTransaction &Transaktion() { return *m_transaktion; }
    db::FbQuery &IBOQueryNummernKreis() { return *m_regel; }

    // Reads the templates of TempNummernKreisArt; the list points at the rule's template, else at
    // its first row.
    void VorlagenOeffnen();
    const QList<TNummernKreisVorlagenZeile> &Vorlagen() const { return m_vorlagen; }
    // The row the template list points at; none for an empty list.
    const TNummernKreisVorlagenZeile *AktuelleVorlage() const;
    int AktuelleVorlagenZeile() const { return m_aktuell; }
    // Whether the rule names a template of the list.
    bool VorlageGewaehlt() const;
    // The values part n (1-4) offers for the template the list points at.
    const QList<TNummernKreisTeilWert> &TeilWerte(int n) const { return m_werte[size_t(n - 1)]; }

    // The user chose a template (by its row): the rule takes its ID and separators, a new rule the
    // single values of its parts, and the binding is made again.
    void VorlageWaehlen(int Zeile);
    // The user chose a value of part n (1-4); empty clears the part.
    void TeilWaehlen(int n, const QString &Wert);
    // The rule's part value n (1-4): PART(n+1).
    QString TeilWert(int n) const;
    // CONTACTID and USERID from the chosen values alone.
    void BindungErmitteln();

    // The preview for the start value as typed.
    QString Vorschau(const QString &Startwert) const;

    // After the default flag changed: the question, and Yes resets the others at once.
    void StandardGesetzt();
    // The field of the last error, empty when the row passes.
    QString DatensatzPruefung();
    bool IstNummernKreisSchonVorhanden();
    bool IstSystemNummernKreis() const;
    // Whether numbers of the rule are stored (editing only).
    bool NummernVorhanden() const { return m_nummernVorhanden; }
    void NummernVorhandenErmitteln();

    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    TNummernKreisArt TempNummernKreisArt = nkaKunden;
    TNummernkreisTyp TempNummernKreisTyp = nktStammdaten;
    bool TempBearbeitung = false;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;

private:
    void WerteLesen();

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_regel;
    QList<TNummernKreisVorlagenZeile> m_vorlagen;
    std::array<QList<TNummernKreisTeilWert>, 4> m_werte;
    int m_aktuell = -1;
    bool m_nummernVorhanden = false;
};

// A new rule of the kind: its ID when saved, -2 when cancelled, -1 without the right.
int NummernKreisNeuAnlegen(db::FbTransaction *Transaktion, TNummernKreisArt NummernKreisArt);
// The rule: its ID when saved, -2 when cancelled or read-only, 0 when it was not opened (held
// elsewhere and not opened, or no such rule), -1 without the right.
int NummernKreisBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::numberranges
