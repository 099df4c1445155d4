#pragma once

// The data behind the contact editor: the contact row with its main address and main person,
// all its addresses and persons, its bank accounts and its own prices. KontaktNeu and
// KontaktBearbeiten prepare the rows, show the editor window through the window hook, then save
// or discard. With a caller's transaction everything runs under a savepoint of it; without one
// in a snapshot transaction of the module's own, committed after OK. While the window is open
// the module is reachable through instance().

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class DataSet;
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemTable;
}

namespace ferolt::contacts {

class TFO_KontakteNeuBearbeitenDM;

// What the editor needs of a product-contact assignment (kept by the products library).
struct TKontaktZuordnungsDaten
{
    std::int32_t ProduktID = 0;
    std::int32_t Waehrung = -1111;
    std::int32_t Mengenstaffelung = -1111;
    double MehrwertSteuerSatz = -1111.1111;
};

// What a sales-price calculation gives its row: the old amount of its kind and the old profit,
// in the base currency.
struct TKalkulationsErgebnis
{
    bool Netto = true;
    double VKPreisAltEW = 0;
    double RohertragAltEW = 0;
};

// Kinds of a purchase-price change handed to the sales-price calculations.
enum TEKPreisAenderungsTyp : std::uint8_t { ekpaetPreisAenderung, ekpaetWaehrungAenderung };

// What the contact editor reaches above this library: its window (modal result 1 OK, 2 cancel),
// the product assignments, the VAT rate of a price, the price history, the sales-price
// calculations and the data sheets. Until they are installed: no window (cancel), no assignment,
// 0 %, and nothing to write or check.
struct KontaktEditorDienste
{
    // Before returning 1 the window calls EingabenUebernehmen and stays open while it fails.
    std::function<int(TFO_KontakteNeuBearbeitenDM &)> FensterAnzeigen;
    std::function<std::optional<TKontaktZuordnungsDaten>(db::FbTransaction *, std::int32_t ProduktID,
                                                         std::int32_t KontaktID, TKontaktTyp)>
        ZuordnungHolen;
    // Only asks: ZuordnungHolen opens the window for a new assignment when there is none.
    std::function<bool(db::FbTransaction *, std::int32_t ProduktID, std::int32_t KontaktID)> IstZuordnungVorhanden;
    std::function<double(db::FbTransaction *, TProduktPreistyp, std::int32_t ProduktID, std::int32_t KontaktID)>
        MehrwertSteuerSatz;
    std::function<void(db::FbTransaction *, std::int32_t KontaktID)> PreisHistorieSchreiben;
    // 0 when the calculations were checked (and adapted).
    std::function<int(db::FbTransaction *, const QList<std::int32_t> &PreisIDs, TEKPreisAenderungsTyp)>
        KalkulationenPruefen;
    std::function<bool(db::FbTransaction *, std::int32_t PreisID)> IstKalkulationVorhanden;
    // The prices tab: the assignment dialog of product and contact (edits or creates it; none
    // when cancelled), its deletion with the question and the contact's prices of the product
    // (0 when deleted), the sales-price calculation of a price row (none when cancelled) and its
    // deletion (0 when deleted), the calculated sales prices that use a purchase price, and the
    // product pick of a kind (the product, or below 1 when cancelled). Empty: acts as cancelled.
    std::function<std::optional<TKontaktZuordnungsDaten>(db::FbTransaction *, std::int32_t ProduktID, std::int32_t KontaktID,
                                                         TKontaktTyp)>
        ZuordnungBearbeiten;
    std::function<int(db::FbTransaction *, std::int32_t ProduktID, std::int32_t KontaktID)> ZuordnungLoeschen;
    std::function<std::optional<TKalkulationsErgebnis>(db::FbTransaction *, std::int32_t PreisID)> KalkulationBearbeiten;
    std::function<int(db::FbTransaction *, std::int32_t PreisID, bool MeldungAnzeigen)> KalkulationLoeschen;
    std::function<QList<int>(db::FbTransaction *, std::int32_t EKPreisID)> KalkulationenZuEKPreis;
    std::function<std::int32_t(db::FbTransaction *, TDatenArt)> ProduktAuswaehlen;
};
KontaktEditorDienste &kontaktEditorDienste();

namespace kontaktmeldungen {
inline const QString Kontaktdaten = QStringLiteral("Fehler beim Speichern der Kontaktdaten aufgetreten. [%s]");
inline const QString Hauptanschrift = QStringLiteral("Fehler beim Speichern der Hauptanschrift aufgetreten. [%s]");
inline const QString Hauptansprechpartner = QStringLiteral("Fehler beim Speichern des Hauptansprechpartners aufgetreten. [%s]");
inline const QString Bankkonto = QStringLiteral("Fehler beim Speichern des Bankkontos aufgetreten. [%s]");
inline const QString Preise = QStringLiteral("Fehler beim Speichern der Preise aufgetreten. [%s]");
inline const QString Produktpreise = QStringLiteral("Fehler beim Speichern der Produktpreise aufgetreten. [%s]");
inline const QString Verkaufspreise = QStringLiteral("Fehler beim Speichern der Verkaufspreise aufgetreten. [%s]");
inline const QString AnschriftenEinlesen = QStringLiteral("Beim Einlesen der ausgewählten Anschriften ist ein Fehler aufgetreten!");
// Spelled right (the old text read "Bei diesem Konakt ist").
inline const QString OhneNummernkreis = QStringLiteral(
    "Bei diesem Kontakt ist eine Kontaktnummer hinterlegt, zu der es keinen Nummernkreis gibt.Es wurde deshalb eine neue "
    "Nummer aus dem Standardnummernkreis ermittelt.%sDie hinterlegte Nummer %s wird beim Speichern mit der neuermittelten "
    "Nummer überschrieben.");
} // namespace kontaktmeldungen

class TFO_KontakteNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    // Transaktion: the caller's, or none for the module's own snapshot transaction.
    explicit TFO_KontakteNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_KontakteNeuBearbeitenDM() override;

    // The module of the open contact editor; null when none is open.
    static TFO_KontakteNeuBearbeitenDM *instance();

    // The record check before OK: empty, or the field ("TABLE.COLUMN") of the last failed check.
    QString DatensatzPruefung();
    // The window's OK: the check and the posts of the contact, main address, main person, bank
    // accounts and prices. False (the window stays open) when the check names a field (given
    // back in FehlerFeld) or a post still fails after its retries (its message was shown).
    bool EingabenUebernehmen(QString *FehlerFeld = nullptr);
    QString UeberschriftZusatzZusammensetzen() const;
    void pub_DatenblattDrucken(const QVector<int> &KontaktIDs);

    // ---- persons, addresses, prices (the window's events)
    std::uint8_t AutomatischenHauptansprechpartnerBeiPrivatkontaktAnlegen();
    std::uint8_t AutomatischenHauptansprechpartnerBeiFirmenkontaktAnlegen();
    std::uint8_t AusgewaehlteAnschriftenEinlesen();
    std::uint8_t AusgewaehlteAnschriftenFiltern(std::int32_t GesuchteAdressID);
    std::uint8_t AnsprechpartnerVerknuepfungenAktualisieren(std::int32_t AlteAnsprechpartnerID,
                                                            std::int32_t NeueAnsprechpartnerID);
    std::uint8_t AnschriftVerknuepfungenAktualisieren(std::int32_t AlteAnschriftID, std::int32_t NeueAnschriftID,
                                                      std::int32_t NeueAnsprechpartnerID);
    // 0 when a place was found and written into the main address, 1 otherwise.
    std::uint8_t GeoDatenSetzen(TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ, const QString &Ort,
                                std::int32_t RegionID);
    void pub_HauptansprechpartnerGeschlechtSetzen();
    void pub_HauptansprechpartnerBriefanredeSetzen();
    void pub_AnsprechpartnerdatenNachSprachenaenderungAktualisieren();
    std::uint8_t pub_StandardPreisZeileEinfuegen(std::int32_t ZuPreisliste, TProduktPreistyp Preistyp);
    double pub_ErmittleNaechsteMenge(std::int32_t ZuProduktID, std::int32_t ZuPreislistenID);
    void pub_ProduktDatenmengeFuerPreiseOeffnen();
    std::uint8_t pub_KontaktspezifischePreiseAktualisieren(const TKontaktZuordnungsDaten &AktuelleZuordnung);
    std::uint8_t pub_KalkulationsRelevanteQueriesSpeichern();
    // The linked person of an address row as "NAME1, NAME2" from the loaded persons.
    QString xPERSONDATA(const db::DataSet &Anschrift) const;
    // Opens the price rows of the contact for a price list.
    void PreiseOeffnen(std::int32_t PreislistenID);

    // ---- datasets
    std::unique_ptr<db::FbQuery> IBOQueryKontakte;
    std::unique_ptr<db::FbQuery> IBOQueryHauptanschrift;
    std::unique_ptr<db::FbQuery> IBOQueryAlleAnschriften;
    std::unique_ptr<db::FbQuery> IBOQueryHauptansprechpartner;
    std::unique_ptr<db::FbQuery> IBOQueryAnsprechpartner;
    std::unique_ptr<db::FbQuery> IBOQueryBAS_BANKINGACCOUNTS;
    std::unique_ptr<db::FbQuery> IBOQueryBAS_PRODUCTS_PRICES;
    std::unique_ptr<db::FbQuery> IBOQueryProdukte;
    std::unique_ptr<db::FbQuery> IBOQueryProduktKontaktZuordnung;
    std::unique_ptr<memtable::MemTable> SQLMemTableAusgewaehlteAnschriften;

    // ---- state
    TKontaktTyp ZuVerwendenderKontaktTyp = ktKunden;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    QString ZuVerwendendeKontaktnummer;
    std::int32_t ZuVerwendendeNummernKreisID = -1;
    ferolt::documents::TNummernKreis AktNummernkreis;
    TSteuerElementFeldNamenZuOrdnung SteuerElementZuordnung;
    bool SchreibschutzAktiv = false;
    bool DatenWurdenGeaendert = false;
    bool pub_Bearbeitungsmodus = false;
    TProduktPreistyp pub_Preistyp = pptKeineAngabe;
    std::int32_t pub_ZuVerwendenePreisListenID = 0;
    bool pub_KontaktKontoStatusVerfuegbar = true;
    bool pub_GelieferteGekaufteProdukteVerfuegbar = true;
    QList<std::int32_t> pub_IDsDerGeaendertenEKPreise;

    // ---- used by the entry procedures
    bool eigeneTransaktion() const;
    void eigeneTransaktionZuruecksetzen();
    // Commits the own transaction; false (rolled back, message shown) when the commit fails.
    bool eigeneTransaktionFestschreiben();
    void TransaktionZuweisen();
    void NeuenKontaktInitialisieren();
    void NeueHauptanschriftInitialisieren();
    void NeuenHauptansprechpartnerInitialisieren();
    void DatenmengenSchliessen();
    // 0 when every row in edit was posted; else the first failure's code (its message shown).
    std::uint8_t DatenSpeichern(bool WiederInBearbeitung);
    void AenderungenVerwerfen();
    void SchreibschutzSetzen();
    void PreiszeilenOhneProduktLoeschen();
    // The number of this contact after the save; false when it had to be written anew and that
    // failed.
    bool KontaktnummerBestaetigen();
    std::int32_t KontaktID() const;

private:
    void verbinden();
    void geaendert();
    void preisFeldGeaendert(const QString &Feld);
    void kontaktFeldGeaendert(const QString &Feld);
    void preisWerteMerken();
    double mehrwertSteuerSatzDerZeile();
    void EKPreisAenderungPruefen(const QVariant &Alt, const QVariant &Neu);
    std::uint8_t RabattInPreiszeilenUebernehmen(double Neu, double Alt);
    void PreisWaehrungVorbelegen();
    bool AnschriftInAuswahlUebernehmen();
    int sprache() const;
    void hauptansprechpartnerOeffnen();

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    TFO_KontakteNeuBearbeitenDM *m_vorher = nullptr;
    bool priv_ProduktpreisWirdEditiert = false;
    bool priv_EKPreisVerwendungInKalkulationenGeprueft = false;
    bool priv_NeuePreiszeileWirdAngefuegt = false;
    bool m_kontaktLaedt = false;
    QHash<QString, QVariant> m_preisWerte;
    QVariant m_rabatt;
};

// The new contact's ID, or -2 when cancelled or when it could not be saved.
int KontaktNeu(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp);
// The contact's ID after OK and whenever opened read-only, -2 when cancelled or not saved, 0 when
// another user holds it and the user declined to view it.
int KontaktBearbeiten(db::FbTransaction *Transaktion, std::int32_t KontaktID, bool KontaktKontoStatusVerfuegbar,
                      bool GelieferteGekaufteProdukteVerfuegbar);

} // namespace ferolt::contacts
