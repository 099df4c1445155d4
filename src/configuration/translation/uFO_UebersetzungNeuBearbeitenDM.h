#pragma once

// The data of the translation dialog: one live query per translatable table in the dialog's
// transaction (its own snapshot, or the caller's under a savepoint), the record locks it holds,
// the page, group and language being edited, the checks of the current row and the saving. The
// entry UebersetzungBearbeiten runs the dialog in one unit of work.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}

namespace ferolt::translation {

struct TSperrVorgang
{
    QString Tabellenname;
    qint32 DatensatzID = 0;
};
using TSperrVorgaenge = QList<TSperrVorgang>;

class TFO_UebersetzungNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    // Number of tables (the canonical order of uebersetzungsTabellen()).
    static constexpr int AnzahlTabellen = 24;

    explicit TFO_UebersetzungNeuBearbeitenDM(db::FbTransaction *Transaktion);
    // Reloads the lookup caches that posts marked (also after a rollback).
    ~TFO_UebersetzungNeuBearbeitenDM() override;

    // The module of the running dialog; null outside UebersetzungBearbeiten.
    static TFO_UebersetzungNeuBearbeitenDM *instance();

    std::uint8_t pub_AktuelleSprache = 1;
    bool DatenWurdenGeaendert = false;
    TUebersetzungsOptionen pub_UebersetzungsOptionen;
    bool SchreibschutzAktiv = false;
    TSperrVorgaenge pub_ListeSperrVorgaenge;
    TTextvariablenWerte pub_TextvariablenWerte;
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() const { return *m_zuordnung; }

    // Opens and positions the query of the current page (or group); -1 when it has no table.
    int pub_HoleDatenFuerUebersetzungstyp();
    // Posts pending edits of all queries or of the current one; -1 when a post failed or raised.
    std::int8_t pub_QuerriesSpeichern(bool AlleSpeichern, bool AnschliessendAufEditSchalten);
    // 0 registered (or held already); -2 another user holds the record.
    std::int8_t pub_SperrVorgangHinzufuegen(const QString &Tabellenname, qint32 DatensatzID, bool SperrungPruefenDurchfuehren);
    // The text-variable values of the current product; 0 when they are available.
    std::uint8_t pub_TextvariablenFuellen(TVerfuegbareTextvariablen VerfuegbareTextvariablen);
    // Checks the current record of pages 1 to 4; Meldung names the last faulty field.
    void DatensatzPruefung(QString &Meldung);
    // Checks the current row of the current group; true when valid or not on page 5.
    bool DatensatzpruefungEditierbareGrids();

    // The query of a table (created on first use; "IBOQuery" + table name).
    db::FbQuery &query(int tabelle);
    bool queryVorhanden(int tabelle) const { return m_queries[size_t(tabelle)] != nullptr; }
    // The table of the current page or group; -1 for none.
    int aktuelleTabelle() const;
    // The query of the current page or group, when it has a table.
    db::FbQuery *aktuelleQuery();
    // Whether the current row of a table may not be changed: the start record opened read-only,
    // a row another user holds, products without the right to edit them.
    bool zeileSchreibgeschuetzt(int tabelle);
    bool istSchreibgeschuetzt(int tabelle, qint32 id) const;
    bool produkteBearbeitbar() const { return m_produkteBearbeitbar; }
    db::FbTransaction *transaktion() const;
    db::FbTransaction *aufruferTransaktion() const;
    // Marks a row as not to be changed (the start record opened read-only).
    void schreibschutzVormerken(int tabelle, qint32 id) { m_schreibgeschuetzt.insert({tabelle, id}); }
    // Commits or rolls back the dialog's own transaction (a caller's one is left alone).
    void eigeneBestaetigen();
    void eigeneVerwerfen();
    // Releases every lock of the list.
    void alleSperrenFreigeben();
    // Cancels the edits of all queries, or closes them, in the canonical order.
    void alleAbbrechen();
    void alleSchliessen();
    // Whether a row in edit state differs from what is stored.
    static bool zeileGeaendert(const db::FbQuery &q);

    // The start record of a table from the options (contact categories: by the group).
    int startId(int tabelle) const;

private:
    void schreibschutzAnwenden(int tabelle);
    bool labelGueltig(int tabelle, db::FbQuery &q);
    template <typename Fn>
    void intern(Fn &&fn);

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_zuordnung;
    std::array<std::unique_ptr<db::FbQuery>, AnzahlTabellen> m_queries;
    std::array<bool, AnzahlTabellen> m_postGeaendert{};
    QSet<QPair<int, qint32>> m_schreibgeschuetzt;
    bool m_produkteBearbeitbar = true;
    bool m_intern = false;
};

// What shows the window: gets the module, returns the window's modal result (QDialog::Accepted
// saves). The dialog's library installs it; without one the dialog is cancelled.
using UebersetzungsFenster = std::function<int(TFO_UebersetzungNeuBearbeitenDM &)>;
void UebersetzungsFensterSetzen(UebersetzungsFenster fenster);

// 1 saved, -2 cancelled, 0 the start record is held and was not opened, -1 without the right to
// edit small master data.
int UebersetzungBearbeiten(db::FbTransaction *Transaktion, TUebersetzungsOptionen &Optionen);

} // namespace ferolt::translation
