#pragma once

// The data module behind the number-range template wizard: the working state of one template
// (parts, separators, flags, the four value tables and the pick lists of contacts and users),
// the loading of a stored template, the check of the part labels and the writing of the template
// with its value rows once per chosen kind. It lives while its wizard is open; the entries below
// create it, show the wizard and commit or undo what the wizard saved.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "documents/model/uUN_NummernKreisVorlage.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QDialog;
class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemDatabase;
class MemTable;
}

namespace ferolt::numberranges {

using documents::TNummernKreisVorlage;
using documents::TNummernKreisVorlageTeil;

class TFO_NummernkreisVerwaltungNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_NummernkreisVerwaltungNeuBearbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_NummernkreisVerwaltungNeuBearbeitenDM() override;

    // The one instance while a wizard is open; none otherwise.
    static TFO_NummernkreisVerwaltungNeuBearbeitenDM *instance();

    // Parts 1..5 being edited and as loaded (n = 1..5).
    TNummernKreisVorlageTeil &Teil(int n) { return m_teile.at(std::size_t(n - 1)); }
    const TNummernKreisVorlageTeil &Teil(int n) const { return m_teile.at(std::size_t(n - 1)); }
    TNummernKreisVorlageTeil &GespeicherterTeil(int n) { return m_gespeichert.at(std::size_t(n - 1)); }
    // Separators 1..4.
    QString &TrennZeichen(int n) { return m_trennZeichen.at(std::size_t(n - 1)); }
    // The contact kind of a contact-bound part's values (n = 1..4), ktKeineAngabe until known.
    TKontaktTyp &pub_TeilKontaktTyp(int n) { return m_kontaktTypen.at(std::size_t(n - 1)); }

    TNummernKreisArt NummernKreisArt = nkaKunden;
    bool Bearbeiten = false;
    std::int32_t ZuBearbeitungsID = 0;
    bool NummernkreisVorlageWirdSchonVerwendet = false;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    bool pub_KundenInDerDatenbankVorhanden = false;
    bool pub_LieferantenInDerDatenbankVorhanden = false;

    TNummernKreisVorlage &NummernKreisVorlage() { return *m_vorlage; }
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() { return *m_zuordnung; }
    // The value table of part n (1..4): ID, CHECKED, CUSTID, USERID, VALUE1..VALUE3.
    memtable::MemTable &PART(int n) const { return *m_tabellen.at(std::size_t(n - 1)); }
    // "select ID, CONTACTTYPE, SALUTATION, TITLE, NAME1, NAME2, NAME3 from BAS_CONTACTS ..."
    db::FbQuery &KontaktAuswahl() const { return *m_kontakte; }
    // "select ID, SALUTATION, TITLE, NAME1, NAME2 from BAS_USERS ..."
    db::FbQuery &BenutzerAuswahl() const { return *m_benutzer; }
    db::FbTransaction *ZuVerwendendeTransaktion() const;
    // The caller's transaction; null when the module works in its own.
    db::FbTransaction *AufruferTransaktion() const;
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }

    // Restricts the contact pick list to one contact kind and names the contact columns after it.
    void pub_KontaktdatenFiltern(TKontaktTyp AnzuzeigenderKontaktTyp);
    // ID and last name of the contacts the filter lets through (all without one).
    QList<QPair<int, QString>> GefilterteKontakte();
    // The field name of the last faulty label ("SUP_NUMERATION_TEMPLATES.LABEL_PARTn"), empty when
    // all are sound. Page 0 checks all four parts, page 1 parts 1 and 2, page 2 parts 3 and 4.
    QString DatensatzPruefung(int SeitenIndex);
    // Writes the template once per kind of the template object, with its value rows: 0 written;
    // 253 a row could not be posted (its message shown) and nothing of this save stays.
    std::uint8_t VorlageInDatenBankSpeichern();

    // --- used by the entries
    // Opens the four value tables empty.
    void WerteTabellenOeffnen();
    // Fills every table up to six rows and puts it on its first row.
    void WerteTabellenAuffuellen();
    void WerteTabellenSchliessen();
    // Loads the template row into the parts and separators; false when there is none.
    bool VorlageLaden(std::int32_t ID);
    // Loads the template's value rows into the four tables, padded to six rows each.
    void WerteLaden(std::int32_t ID);
    // The pick lists, opened by the wizard when it shows.
    void AuswahlListenOeffnen();
    // The transaction and every query read-only.
    void SchreibschutzSetzen();

private:
    std::array<TNummernKreisVorlageTeil, 5> m_teile;
    std::array<TNummernKreisVorlageTeil, 5> m_gespeichert;
    std::array<QString, 4> m_trennZeichen;
    std::array<TKontaktTyp, 4> m_kontaktTypen{};
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<TNummernKreisVorlage> m_vorlage;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_zuordnung;
    std::unique_ptr<memtable::MemDatabase> m_speicher;
    std::array<std::unique_ptr<memtable::MemTable>, 4> m_tabellen;
    std::unique_ptr<db::FbQuery> m_kontakte;
    std::unique_ptr<db::FbQuery> m_benutzer;
    std::unique_ptr<db::FbQuery> m_vorlagen;
    std::unique_ptr<db::FbQuery> m_positionen;
    int m_naechsteZeile = 0;
    TKontaktTyp m_kontaktFilter = ktKeineAngabe;
};

// The wizard the entries show on the data module; it closes with Accepted only after it saved.
// Without a registered one the wizard of this library is shown.
using VorlagenAssistentFabrik = std::function<std::unique_ptr<QDialog>(TFO_NummernkreisVerwaltungNeuBearbeitenDM &)>;
// Registers (or with an empty one restores the built-in) factory; returns the one it replaces.
VorlagenAssistentFabrik VorlagenAssistentRegistrieren(VorlagenAssistentFabrik Fabrik);

// New template with the kind preselected: 0 saved, 254 left without saving, 253 without the
// right to edit the global settings.
int NummernKreisVorlageNeuAnlegen(db::FbTransaction *Transaktion, TNummernKreisArt Art);
// A stored template: its ID saved, -2 left without saving, 0 not opened (held by another user
// and not opened read-only, or no such template), -1 without the right.
int NummernKreisVorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::numberranges
