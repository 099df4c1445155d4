#pragma once

// The one access path to product-contact assignments (BAS_PRODUCT_PURCHASE_CONDITIONS: the
// contact's own number and conditions for a product): test, fetch, create, edit, delete, and
// the look-up by the contact's product number. New and changed assignments are filled in the
// assignment editor, reached through hooks its library installs; without it a missing
// assignment is not created (as when the user cancels). Also the quantity tiers of each
// customer among the prices of a product.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class DataSet;
class FbQuery;
class FbTransaction;
}

namespace ferolt::products {

struct TProduktKontaktZuordnung
{
    std::int32_t ID = -1111;
    std::int32_t ProduktID = -1111;
    std::int32_t KontaktID = -1111;
    TKontaktTyp KontaktTyp = ktKeineAngabe;
    std::int32_t Waehrung = -1111;
    std::int32_t LieferzeitInTagen = -1111;
    double Mindestbestellmenge = -1111.1111;
    double Mindermengenzuschlag = -1111.1111;
    std::int32_t Mengenstaffelung = -1111;
    std::int32_t MehrwertSteuerCode = -1111;
    double MehrwertSteuerSatz = -1111.1111;
    std::int32_t EinheitID = -1111;
    QString Produktnummer;
};

// The assignment editor's entries: each returns the assignment's ID after saving, -2 after
// cancel (0 when the record is locked).
struct ProduktKontaktZuordnungEditor
{
    std::function<int(db::FbTransaction *, std::int32_t ProduktID, std::int32_t KontaktID, TKontaktTyp, bool PreisBearbeitung)> Neu;
    std::function<int(db::FbTransaction *, std::int32_t ZuordnungID, bool PreisBearbeitung)> Bearbeiten;
    // Without a dialog, from the values of the record.
    std::function<int(db::FbTransaction *, std::int32_t ProduktID, std::int32_t KontaktID, const TProduktKontaktZuordnung &)>
        AusRecordAnlegen;
};
// The installed entries (empty ones until the editor's library installs its own).
ProduktKontaktZuordnungEditor &produktKontaktZuordnungEditor();

inline const QString MeldungZuordnungSpeichern =
    QStringLiteral("Fehler beim Speichern der Produkt-Lieferanten-Zuordnung aufgetreten. [%s]");
inline const QString FrageZuordnungLoeschen = QStringLiteral("Möchten Sie die ausgewählte Produkt-Lieferant-Zuordnung wirklich löschen?");
inline const QString HinweisPreiseLoeschen = QStringLiteral("Die dazugehörigen EK-Preise werden dabei gelöscht!");

class TProduktKontaktZuordnungen
{
public:
    // Without a transaction the main one.
    TProduktKontaktZuordnungen(db::FbTransaction *Transaktion, bool PreisBearbeitungZulassen);
    ~TProduktKontaktZuordnungen();
    TProduktKontaktZuordnungen(const TProduktKontaktZuordnungen &) = delete;
    TProduktKontaktZuordnungen &operator=(const TProduktKontaktZuordnungen &) = delete;

    bool IstZuordnungBereitsVorhanden(std::int32_t ProduktID, std::int32_t KontaktID);
    static void ZuordnungInitialisieren(TProduktKontaktZuordnung &ProduktKontaktZuordnung);
    // The empty state (ID -1111) when nothing was read; IDs below 1 run no query.
    TProduktKontaktZuordnung HoleZuordnungZuProduktIDUndKontaktID(std::int32_t ProduktID, std::int32_t KontaktID,
                                                                  TKontaktTyp KontaktTyp);
    TProduktKontaktZuordnung ZuordnungZuProduktIDUndKontaktIDBearbeiten(std::int32_t ProduktID, std::int32_t KontaktID,
                                                                        TKontaktTyp KontaktTyp);
    TProduktKontaktZuordnung ZuordnungZuProduktIDUndKontaktIDAusRecordAnlegen(std::int32_t ProduktID, std::int32_t KontaktID,
                                                                              const TProduktKontaktZuordnung &ProduktKontaktZuordnung);
    // 0 deleted (with the prices of product and contact), 255 no such assignment or a record
    // held elsewhere, 253 declined, 252 the deletion failed.
    std::uint8_t ZuordnungLoeschen(std::int32_t ProduktID, std::int32_t KontaktID, bool MeldungAnzeigen, bool PreiseLoeschen,
                                   TDatenArt Aufrufstelle);
    // 0, 254 without the query.
    std::uint8_t AuskunftVorbereiten_EindeutigeZuordnungZuProduktnummerDesKontakts();
    // The empty state unless exactly one assignment of the contact type has that number.
    TProduktKontaktZuordnung AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts(
        const QString &ProduktnummerDesKontakts, TKontaktTyp KontaktTyp);

    const TProduktKontaktZuordnung &AktuelleZuordnung() const { return FAktuelleZuordnung; }
    db::FbTransaction *Transaktion() const { return FTransaktion; }

private:
    TProduktKontaktZuordnung holen(std::int32_t ProduktID, std::int32_t KontaktID, TKontaktTyp KontaktTyp, bool bearbeiten,
                                   const TProduktKontaktZuordnung *record);
    void zuordnungOeffnen(std::int32_t ProduktID, std::int32_t KontaktID);
    void zuordnungLesen(db::DataSet &row, TKontaktTyp typ, TProduktKontaktZuordnung &ziel) const;

    db::FbTransaction *FTransaktion;
    std::unique_ptr<db::FbQuery> FIBOQuery;
    std::unique_ptr<db::FbQuery> FIBOQueryAuskunft;
    TProduktKontaktZuordnung FAktuelleZuordnung;
    bool FPreisBearbeitungZulassen;
};

// The quantity tiers of one customer as sort keys ("000010.0000").
struct TPreisListe
{
    std::int32_t Tag = 0;
    QStringList Schluessel;
};

class TKundenPreise
{
public:
    // Walks the price rows from the first and keeps its position; always false.
    bool UebernehmePreisGefuegeVonDataset(db::DataSet *AktuelleQuery);
    // The customer's highest tier + 1; 0 for a customer without tiers.
    double ErmittleNaechsteMengeZuKundenID(std::int32_t KundenID);
    // "%.6d%s%.4d" of the integer part, the separator and the fraction of the "%.4f" text.
    static QString Sortierschluessel(double Menge);

    QList<TPreisListe> kpListeKundenPreise;
};

} // namespace ferolt::products
