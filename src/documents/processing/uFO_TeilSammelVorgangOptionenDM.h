#pragma once

// The data behind the options of a conversion and of a collective document: the positions of
// the offered source documents with what is still processable into each of the seven kinds
// (read from the kinds' processable-position views), the amounts the user takes over per
// target kind, the states these leave, and the three results the conversion consumes: the
// kinds to create, the chain positions with amounts and the chosen source documents. It writes
// nothing to the database.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

namespace db {
class FbCursor;
class FbTransaction;
} // namespace db
namespace memtable {
class MemDatabase;
class MemQuery;
class MemTable;
} // namespace memtable

namespace ferolt::processing {

// One of the seven kinds a position goes into, in the order the choice is walked: quote, order,
// delivery note, invoice, credit note, price request, purchase order.
struct TZielVorgangsArt
{
    documents::TVorgangsArt Art;
    QString Ziel;         // TARGET_<Ziel>_AMOUNT / _INPUTAMOUNT
    QString Verarbeitbar; // PROCESSABLE_AMOUNT_<Verarbeitbar>
    QString Status;       // PROCESS_STATE_<Status>
    QString Anzahl;       // alias of the sum ("ANZAHL_ANGEBOT")
    QString Kuerzel;      // of the column labels ("AN")
    bool Verkauf;         // a sales kind (needs a saleable product), else a purchase kind
    QString zielMenge() const { return QStringLiteral("TARGET_%1_AMOUNT").arg(Ziel); }
    QString zielEingabe() const { return QStringLiteral("TARGET_%1_INPUTAMOUNT").arg(Ziel); }
    QString verarbeitbar() const { return QStringLiteral("PROCESSABLE_AMOUNT_") + Verarbeitbar; }
    QString status() const { return QStringLiteral("PROCESS_STATE_") + Status; }
    QString produktBedingung() const
    {
        return Verkauf ? QStringLiteral("(SOURCE_POS_PRODUCT_SALEABLE = 1)") : QStringLiteral("(SOURCE_POS_PRODUCT_PURCHASEABLE = 1)");
    }
};
const std::array<TZielVorgangsArt, 7> &ZielVorgangsArten();
// The entry of a kind, none for the kinds that are no targets.
const TZielVorgangsArt *ZielVorgangsArt(documents::TVorgangsArt Art);
bool IstVerkaufsVorgangsArt(documents::TVorgangsArt Art);

class TFO_TeilSammelVorgangOptionenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_TeilSammelVorgangOptionenDM(QObject *parent = nullptr);
    ~TFO_TeilSammelVorgangOptionenDM() override;

    // The caller's transaction replaces the module's own for reading the sources.
    void TransaktionUebernehmen(db::FbTransaction *Transaktion);
    // The transaction the sources are read in (pick lists of the dialog use it too).
    db::FbTransaction *Transaktion() const;

    void pub_QuellVorgangspositionenEinlesen(documents::TVorgangsArt QuellVorgangsArt);
    std::uint8_t pub_SQLMemTableFuellen();
    void pub_ListeDerAusgewaehltenQuellVorgangsartenLeeren();
    void pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(documents::TVorgangsArt Art);
    void pub_QuellPositionenZuVorgangsArtLoeschen(documents::TVorgangsArt Art);
    void pub_ZuErzeugendenVorgangAktivierenDeaktivieren(documents::TVorgangsArt Art, bool Aktiv);
    // 0, or 255 when nothing was done (the dialog is being built, or an update runs).
    std::uint8_t pub_ZuVerarbeitendeMengenAktualisieren(std::int32_t EntryID, documents::TVorgangsArt Art, bool Fuellen);
    bool pub_ZuVerarbeitendeMengenVorhanden();
    // The summary state per kind in the order of ZielVorgangsArten(); 0, or 254 (array
    // untouched) when the table is not open.
    std::uint8_t pub_StatusDerZielVorgaengeErmitteln(std::array<std::uint8_t, 7> &Status);
    void pub_PositionAuswahlAktualisieren(::TAuswahlAktualisierungsTyp Typ);
    bool pub_ExistierenAusgewaehltePositionenZuVorgang(documents::TVorgangsArt Art, std::int32_t VorgangsID);
    std::uint8_t pub_ListeMitVorgangskettenVorgaengenFuellen();
    std::uint8_t pub_ListeMitVorgangskettenPositionenFuellen();
    void AusgewaehlteQuellVorgaengeErmitteln(documents::TVorgangsEintraege &Liste);
    // The field of the last fault; the options have none.
    QString DatensatzPruefung();
    // Closes the cursor, the table and the query (before the module goes).
    void Schliessen();

    std::unique_ptr<db::FbTransaction> IB_TransactionTeilSammelVorgang;
    std::unique_ptr<db::FbCursor> IB_CursorQuellVorgangspositionen;
    std::unique_ptr<memtable::MemDatabase> Speicher;
    std::unique_ptr<memtable::MemTable> SQLMemTableQuellVorgangspositionen;
    std::unique_ptr<memtable::MemQuery> SQLMemQueryQuellVorgangspositionen;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;

    documents::TVorgangsArt pub_QuellVorgangsArt = documents::KeineVorgangsArt;
    std::int32_t pub_QuellVorgangsID = 0;
    std::int32_t pub_QuellKontaktID = 0;
    QDateTime pub_QuellDatumVom, pub_QuellDatumBis;
    documents::TVorgangsArt pub_ZielVorgangsArt = documents::KeineVorgangsArt;
    bool pub_SammelVorgangWirdErstellt = false;
    TZuErzeugendeVorgaenge pub_ZuErzeugendeVorgaenge;
    documents::TVorgangskettenPositionen pub_VorgangskettenPositionen;
    QList<documents::TVorgangsArt> pub_ListeDerAusgewaehltenQuellVorgangsarten;
    TUmwandlungsArt pub_UmwandlungsArt = uaNurUmwandeln;
    bool pub_BearbeitungsOptionenAnzeigen = false;
    bool pub_EK_VK_UmwandlungZulassen = false;
    bool pub_QuellVorgangBetragGroesserNull = true;
    bool pub_FormularWirdErzeugt = false;
    bool pub_ZuVerarbeitendeMengenWerdenAktualisiert = false;
    bool DatenWurdenGeaendert = false;

signals:
    // Rows were replaced as a whole (read, filled, re-selected); views re-read them.
    void zeilenGeaendert();

private:
    bool erzeugungAktiv(const TZielVorgangsArt &z) const;
    bool &erzeugungsFlag(documents::TVorgangsArt Art, bool bereitsAngelegt);
    void offeneBearbeitungSpeichern();
    void ausfuehren(const QString &Anweisung);
    // The module's query opened on the lines, with integer parameters.
    memtable::MemQuery &abfrage(const QStringList &Zeilen, const QList<std::pair<QString, int>> &Parameter = {});
    // Re-reads the table's rows and keeps the current row where it can.
    void tabelleAktualisieren();
    void zielMengeGeaendert(const QString &Feld);
    void anzeigeEinstellen();

    db::FbTransaction *m_fremdeTransaktion = nullptr;
    std::int32_t m_naechsteEntryID = 1;
};

// The options dialog over a new data module: 0 confirmed (the out arguments written), 254
// otherwise. ZielVorgangsArt none: a conversion of the source; else a collective document of
// that kind (source ID 0, the contact 0 for any).
std::uint8_t TeilSammelVorgangOptionenAnzeigen(db::FbTransaction *Transaktion, std::int32_t QuellVorgangsID,
                                              documents::TVorgangsArt QuellVorgangsArt, std::int32_t QuellKontaktID,
                                              documents::TVorgangsArt &ZielVorgangsArt,
                                              TZuErzeugendeVorgaenge &ZuErzeugendeVorgaenge,
                                              documents::TVorgangsEintraege &ListeDerAusgewaehltenQuellVorgaenge,
                                              documents::TVorgangskettenPositionen &VorgangskettenPositionen,
                                              TUmwandlungsArt &UmwandlungsArt, bool BearbeitungsOptionenAnzeigen,
                                              bool EK_VK_UmwandlungZulassen);

} // namespace ferolt::processing
