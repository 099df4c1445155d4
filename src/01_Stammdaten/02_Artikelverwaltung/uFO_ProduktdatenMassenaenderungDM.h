#pragma once

// The mass change of product data: one set of changes applied to every product (kind 0) or
// price row (kind 1) that matches the filter, or the recalculation of the calculations in
// foreign currencies after changed exchange rates (kind 2), in one transaction the user keeps
// ("Schließen") or discards. Conditions are built from check-list tags, combo values and
// constants only; typed values go into the rows as field values.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemDatabase;
class MemQuery;
class MemTable;
}

namespace ferolt::products {

class TProduktKontaktZuordnungen;
class TVKPreisKalkulationen;

enum TProduktDatenMassenAenderung : std::uint8_t { pdmaAllgemein, pdmaPreise, pdmaPreiseNachWaehrungsupdate };

// A check list's ticked tags out of its item count: no condition when none or all are ticked.
struct TAuswahlFilter
{
    QList<int> Angehakt;
    int Anzahl = 0;
    bool schraenktEin() const { return !Angehakt.isEmpty() && Angehakt.size() < Anzahl; }
};

struct TMassenaenderungsFilter
{
    TAuswahlFilter Kategorien;
    int Produkttyp = 0;       // 0 any, 1 goods, 2 services
    int Einkaufsprodukt = -2; // -2 any, -1 yes, 0 no
    int Verkaufsprodukt = -2;
    int Bestandsgefuehrt = -2;
    int Aktiv = -2;
    TAuswahlFilter Einheiten;
    QList<int> Inhalte;       // 1..23 filled, 101..123 empty
    // Price rows (kind 1).
    TAuswahlFilter Preislisten;
    TAuswahlFilter Waehrungen;
    int Preistyp = 0;         // 0 any, 1 purchase, 2 sales
    int Gueltigkeit = 0;      // 0 any, 1 for everybody, 2 contact-specific
};

struct TAllgemeineAenderungen
{
    int Produkttyp = 0;        // 0 unchanged
    int Einkaufsprodukt = -2;  // -2 unchanged
    int Verkaufsprodukt = -2;
    int Bestandsgefuehrt = -2;
    int Aktiv = -2;
    int Kategorie = -3;        // below 0 unchanged
    int Einheit = -3;
};

struct TPreisAenderungen
{
    int Preisoption = 0;  // 0 unchanged, 1 raise net, 2 lower net, 3 raise gross, 4 lower gross
    double Betrag = 0.0;
    double Prozent = 0.0;
    int Rabattoption = 0; // 0 unchanged, 1 raise, 2 lower, 3 remove
    double RabattProzent = 0.0;
};

// Services force not purchase, sales, not stock-kept (filter and change options).
void DienstleistungenErzwingen(TMassenaenderungsFilter &Filter);
void DienstleistungenErzwingen(TAllgemeineAenderungen &Aenderungen);
// The product conditions, each to be appended as " and (" + condition + ")".
QStringList ProduktBedingungen(const TMassenaenderungsFilter &Filter);
QStringList PreisBedingungen(const TMassenaenderungsFilter &Filter);

class TFO_ProduktdatenMassenaenderungDM : public QObject
{
    Q_OBJECT
public:
    TFO_ProduktdatenMassenaenderungDM(db::FbTransaction *Transaktion, TProduktDatenMassenAenderung Art, const TDatensatzIDs &ProduktIDs);
    ~TFO_ProduktdatenMassenaenderungDM() override;

    db::FbTransaction *pub_ZuVerwendendeTransaktion() const;
    TProduktDatenMassenAenderung pub_ProduktDatenMassenAenderungsArt = pdmaAllgemein;
    TDatensatzIDs pub_DatensatzIDs;
    // The dialog was closed during the run, which it then discards: no word of success.
    bool pub_LaufAbgebrochen = false;
    TDatensatzIDs pub_IDsDerGeaendertenEKPreise;
    std::unique_ptr<TProduktKontaktZuordnungen> pub_ProduktKontaktZuordnungen;
    std::unique_ptr<TVKPreisKalkulationen> pub_VKPreiskalkulationen;

    db::FbQuery &IBOQueryBAS_PRODUCTS() const { return *m_produkte; }
    db::FbQuery &IBOQueryBAS_PRODUCTS_PRICES() const { return *m_preise; }
    memtable::MemTable &SQLMemTableAenderungsoptionenInhaltsoptionen() const { return *m_inhalte; }
    memtable::MemTable &SQLMemTableGeaenderteWechselkurse() const { return *m_kurse; }

    // The content options: user-defined fields activated for products, the weights, the notes.
    void InhaltsoptionenLaden();
    void GeaenderteWechselkurseLaden();
    // Sets the action (and the value for action 1) of the content row of the tag.
    void InhaltsoptionSetzen(int Tag, int Aktion, const QString &Wert = QString());

    bool pub_SindInhaltsbezogeneAenderungsoptionenKorrektAusgefuellt();
    bool pub_SindInhaltsbezogeneAenderungsoptionenVorhanden();
    // True when the run may start (the message was shown otherwise).
    bool AenderungsoptionenPruefen(const TAllgemeineAenderungen &Aenderungen, const TPreisAenderungen &Preise);

    // The runs; true on success. Fortschritt gets the row number and the count.
    using Fortschritt = std::function<void(int n, int Anzahl)>;
    bool AllgemeineAenderungenDurchfuehren(const TMassenaenderungsFilter &Filter, const TAllgemeineAenderungen &Aenderungen,
                                           const Fortschritt &Schritt = {});
    bool PreisAenderungenDurchfuehren(const TMassenaenderungsFilter &Filter, const TPreisAenderungen &Preise,
                                      const Fortschritt &Schritt = {});
    // 0 done, 1 no changed rate, 2 nothing to recalculate.
    int pub_VKPreisKalkulationenInFremdwaehrungNeuBerechnen();
    int pub_KalkulationenZuGeaendertenEKPreisenNeuBerechnen();
    void pub_PreisAenderungenEintragen(const TDatensatzIDs &ProduktIDs);

    // Writes a price and its counterpart by the row's VAT rate (a 0 sets the counterpart to 0);
    // a changed purchase price is remembered.
    void PreisSchreiben(bool Netto, double Wert);
    void GegenpreisBerechnen(int Richtung, double Wert);

    // Ends the dialog: keeps (commit of the own transaction) or discards everything.
    bool Beenden(bool Behalten);

private:
    void ProduktFilterAnwenden(const TMassenaenderungsFilter &Filter);
    void GeaendertenEKPreisMerken(std::int32_t PreisID);

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_produkte;
    std::unique_ptr<db::FbQuery> m_preise;
    std::unique_ptr<memtable::MemDatabase> m_speicher;
    std::unique_ptr<memtable::MemTable> m_inhalte;
    std::unique_ptr<memtable::MemTable> m_kurse;
    std::unique_ptr<memtable::MemQuery> m_pruefungen;
    bool m_savepoint = false;
    bool m_beendet = false;
};

// The dialog: 1 left with "Schließen", 2 otherwise.
int ProduktdatenMassenaenderungDurchfuehren(db::FbTransaction *Transaktion, TProduktDatenMassenAenderung Art,
                                            const TDatensatzIDs &ProduktIDs);

// The page's entry: the right is tested before anything is taken down; then the company
// database is shut to single-user mode with this program logged on again (other users are asked
// to log off first), the dialog runs, and the database always comes up again with the logon, also
// after a failure. 1 "Schließen", 2 otherwise, -1 refused, -2 the database could not be taken down.
int ProduktMassenaenderungStarten(TProduktDatenMassenAenderung Art);

// A shutdown that failed or left the program without its logon.
inline const QString MeldungNichtHeruntergefahren =
    QStringLiteral("Die Datenbank konnte für die Massenänderung nicht heruntergefahren werden.\r\n\r\nEs wurden keine Daten geändert.");
inline const QString MeldungProduktdatenSpeichern = QStringLiteral("Fehler beim Speichern der Produktdaten aufgetreten. [%s]");

} // namespace ferolt::products
