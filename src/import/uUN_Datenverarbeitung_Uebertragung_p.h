#pragma once

// The statement builder the transfers share: the column list of one target table and the
// generated insert (explicit column list) or update (SET only of the columns it writes) of one
// staged row, every value bound.

#include "uUN_Datenverarbeitung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class ImportScript;
namespace memtable {
class MemTable;
}

// The value of a column the transfer decides itself.
struct TSonderwert
{
    enum Art { Keiner, Wert, Auslassen };
    Art art = Keiner;
    QVariant wert;
    // Whether a partial update writes it.
    bool teilweiseSchreiben = false;
};

class TZiel
{
public:
    using Sonderspalte = std::function<TSonderwert(const QString &Spalte)>;

    // Reads the column list of the table (once per transfer and table).
    void Laden(const QString &Tabelle);
    const QString &Tabelle() const { return tabelle; }
    const QStringList &Spalten() const { return spalten; }

    // Adds the statement of the row to the script: ID and IMPORTED, the audit columns, the
    // special columns, then the row's value of the same name or the column's substitute. A
    // partial update leaves out what Eingelesen denies. Values of the columns in Vertraulich
    // are logged masked. False after the message when a column gets no value.
    bool AnweisungBauen(TImportModus Art, qint32 ID, db::DataSet &Zeile, const Sonderspalte &Sonder,
                        const std::function<bool(const QString &)> &Eingelesen, ImportScript &Script,
                        const QSet<QString> &Vertraulich = {}) const;

    // By the existing records: an update (partial for mode 3) when the ID is among them, else
    // an insert.
    static TImportModus ArtNachReferenz(const QSet<qint32> &Vorhanden, qint32 ID, qint32 ImportModus);

private:
    enum class Rolle : std::uint8_t { Id, Imported, Verwaltung, Wert };
    QString tabelle;
    QStringList spalten;
    // Per column, read once: what it is and its description.
    std::vector<Rolle> rollen;
    std::vector<TVerwaltungsFeld> verwaltung;
    std::vector<TSpaltenBeschreibung> beschreibungen;
    // The fields of the row's dataset by column, found again for another dataset (the pointer
    // clears when it is destroyed) or when its columns change.
    mutable QPointer<db::DataSet> gebunden;
    mutable QList<db::FieldInfo> gebundeneSpalten;
    mutable std::vector<const db::Field *> felder;
};

// A price row's key as the transfer compares it: type, product, list, contact and the quantity
// in hundredths as NUMERIC(9,2) stores it; the currency where the match asks for it (else -1).
struct TPreisSchluessel
{
    int Typ = 0;
    qint32 Produkt = 0, Preisliste = 0, Kontakt = 0, Waehrung = -1;
    qint64 Menge = 0;
    bool operator==(const TPreisSchluessel &o) const
    {
        return Typ == o.Typ && Produkt == o.Produkt && Preisliste == o.Preisliste && Kontakt == o.Kontakt && Waehrung == o.Waehrung
               && Menge == o.Menge;
    }
};
inline size_t qHash(const TPreisSchluessel &k, size_t seed = 0)
{
    return qHashMulti(seed, k.Typ, k.Produkt, k.Preisliste, k.Kontakt, k.Waehrung, k.Menge);
}
inline qint64 MengeInHundertsteln(double Menge) { return qRound64(Menge * 100.0); }

// The fields of price slot nn (1 to 5) and of its product in the staged product rows' dataset,
// found once for the whole walk: the slot's ten (Namen, as preisSlotSpalten gives them), then ID, IMPORT_MODE, PRODUCTID,
// VATCODE and QUANTITY_SCALE. Valid while the dataset keeps its columns.
struct TSlotFelder
{
    bool Einkauf = true;
    int nn = 1;
    QStringList Namen;
    const db::Field *Slot[10] = {};
    const db::Field *ID = nullptr, *Modus = nullptr, *Produkt = nullptr, *MwSt = nullptr, *Staffelung = nullptr;
    static TSlotFelder Binden(db::DataSet &Produkte, bool Einkauf, int nn, const QStringList &Namen);
};

// The product texts the kind's clean-ups trim.
inline constexpr std::initializer_list<const char *> ProduktTexteZumTrimmen{"BRIEF_DESCRIPTION_L01", "PLAIN_DESCRIPTION_L01", "PRODUCTNO",
                                                                            "PRODUCTNO_EXTERNAL"};

// A product-contact assignment a slot of a product this run inserts needs.
struct TOffeneZuordnung
{
    qint32 Produkt = 0, Kontakt = 0;
    TKontaktTyp KontaktTyp = ktKeineAngabe;
    qint32 Waehrung = 0;
    QString Nummer;
};

// What one transfer keeps besides the script.
struct TVerarbeitungsVorgang::TUebertragung
{
    TUebertragung();
    ~TUebertragung();
    TZiel ziel;
    // Alias (target column) to the staging column it was selected from.
    QHash<QString, QString> aliase;
    // The records of the current target written by this script: a person or address two slots
    // of a contact name is written once, by the first slot (a complete update from the second
    // would rewrite it with that slot's empty values).
    QSet<qint32> geschrieben;

    // ---- prices
    // The database's time at the transfer's start (EDITDATE is the database's time too).
    QDateTime startZeit;
    QList<qint32> produktIDs, aktualisierteEKPreise, mwstProdukte;
    QList<TOffeneZuordnung> offeneZuordnungen;
    // The last products walk met no staged row the kind's clean-ups change: none with a storage
    // condition, none of its products to be trimmed. Taken by the clean-ups that follow it.
    bool produkteOhneAufraeumen = false;
    // The rows of each price slot (0 to 9 as the passes run) as the products walk read them, in
    // the columns of the slot's pass, with the ID, contact, currency and quantity its
    // preparation decided; only rows that end with a price ID. The staged rows, two hundred
    // columns wide, are read once for the products and all their slots.
    std::vector<std::vector<QVariant>> slotZeilen[10];
    // The slots any row gives a price ID: the others need no pass.
    bool slotBenutzt[10] = {};
    // Keys of the price rows this transfer inserts.
    QSet<TPreisSchluessel> preiszeilen;
    // 0 not asked, 2 keep, 4 round, 5 cancel.
    quint8 nachkommastellenEntscheidung = 0;
    // The existing price rows, read once: full key (with currency) to ID, and the keys without
    // currency.
    bool preiseGelesen = false;
    QHash<TPreisSchluessel, qint32> preise;
    QSet<TPreisSchluessel> preisSchluessel;
    // Products by case-folded number: ID, VAT code, quantity scale.
    bool produkteGelesen = false;
    QHash<QString, qint32> produktNummern;
    QHash<qint32, QPair<int, int>> produktDaten;
    QHash<QPair<qint32, int>, bool> kontaktVorhanden;
    QHash<QPair<QString, int>, qint32> kontaktNummern;
    QHash<QString, qint32> waehrungen;
    QHash<QString, double> mwstSaetze;
    // The decimals of each price value met, counted once (counting formats the value).
    QHash<double, int> nachkommastellen;
    std::unique_ptr<ferolt::products::TProduktKontaktZuordnungen> zuordnungen;
    std::unique_ptr<ferolt::products::TVKPreisKalkulationen> kalkulationen;
    void preiseVergessen()
    {
        preiseGelesen = produkteGelesen = false;
        preise.clear();
        preisSchluessel.clear();
        produktNummern.clear();
        produktDaten.clear();
        kontaktVorhanden.clear();
        kontaktNummern.clear();
        waehrungen.clear();
        mwstSaetze.clear();
        nachkommastellen.clear();
    }
    void zielLaden(TVerarbeitungsVorgang &v, const QString &tabelle)
    {
        ziel.Laden(tabelle);
        v.DatensatzreferenzOeffnen(tabelle);
        geschrieben.clear();
    }
};
