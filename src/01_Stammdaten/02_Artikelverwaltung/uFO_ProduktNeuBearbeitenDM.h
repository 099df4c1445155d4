#pragma once

// The data behind the product editor: creating (with the number reserved at once), locking,
// checking and saving a product with its prices, assignments and storage rows, and every rule
// of a price row (net and gross, the next quantity tier, a contact's currency and discount, VAT
// changes). The window works on this module; it is made through a factory its library installs.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "documents/model/uUN_NummernKreis.h"
#include "uUN_Preise.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
class SavepointScope;
}

namespace ferolt::products {

class TProduktKontaktZuordnungen;
class TVKPreisKalkulationen;
struct TProduktKontaktZuordnung;
class TFO_ProduktNeuBearbeitenDM;

// The editor window: shows itself modally on the module and returns its modal result
// (QDialog::Accepted for "Speichern"). Empty until the window's library installs it; the
// entries then end as cancelled.
using ProduktEditorFenster = std::function<int(TFO_ProduktNeuBearbeitenDM &)>;
ProduktEditorFenster &produktEditorFenster();

// The text variables of a product, filled by the text-variable library; an empty set until it
// installs its filler.
using ProduktTextvariablenFueller =
    std::function<int(db::FbTransaction *, std::int32_t ProduktID, const TVerfuegbareTextvariablen &, TTextvariablenWerte &)>;
ProduktTextvariablenFueller &produktTextvariablenFueller();

inline const QString MeldungProduktSpeichern = QStringLiteral("Fehler beim Speichern des Produkts aufgetreten. [%s]");
inline const QString MeldungProduktpreiseSpeichern = QStringLiteral("Fehler beim Speichern der Produktpreise aufgetreten. [%s]");
// The hint on a stored number no range gave.
inline const QString HinweisNummerOhneNummernkreis = QStringLiteral(
    "Zu diesem Produkt ist eine Produktnummer hinterlegt, zu der es keinen Nummernkreis gibt. Es wurde deshalb eine neue Nummer "
    "aus dem Standardnummernkreis ermittelt.%1Die hinterlegte Nummer %2 wird beim Speichern mit der neuermittelten Nummer "
    "überschrieben.");

class TFO_ProduktNeuBearbeitenDM : public QObject
{
    Q_OBJECT
public:
    // Transaktion: the caller's; none gives the module's own snapshot transaction.
    explicit TFO_ProduktNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_ProduktNeuBearbeitenDM() override;

    std::unique_ptr<db::FbTransaction> IB_TransactionProdukt;
    db::FbTransaction *ZuVerwendendeTransaktion = nullptr;
    std::unique_ptr<db::FbQuery> IBOQueryProdukt;
    std::unique_ptr<db::FbQuery> IBOQueryBAS_PRODUCTS_PRICES;
    std::unique_ptr<db::FbQuery> IBOQueryProduktLagerortZuordnung;
    std::unique_ptr<db::FbQuery> IBOQueryKunden;
    std::unique_ptr<db::FbQuery> IBOQueryLieferanten;

    bool SchreibschutzAktiv = false;
    bool pub_Bearbeitungsmodus = false;
    bool DatenWurdenGeaendert = false;
    documents::TNummernKreis AktNummernKreis;
    std::int32_t ZuVerwendendeNummernKreisID = 0;
    QString ZuVerwendendeProduktnummer;
    std::int32_t ZuVerwendenePreisListenID_Verkauf = 0;
    std::int32_t ZuVerwendenePreisListenID_Einkauf = 0;
    bool KurzBeschreibungKannUeberschriebenWerden = false;
    std::unique_ptr<TProduktKontaktZuordnungen> pub_ProduktKontaktZuordnungen;
    std::unique_ptr<TVKPreisKalkulationen> pub_VKPreiskalkulationen;
    TDatensatzIDs pub_IDsDerGeaendertenEKPreise;
    TTextvariablenWerte pub_TextvariablenWerte;
    bool pub_GelieferteProdukteVerfuegbar = true;
    bool pub_GekaufteProdukteVerfuegbar = true;
    // The fields the last check found faulty ("BAS_PRODUCTS.PRODUCTNO", ...), in check order.
    QStringList SteuerElementZuordnung;

    std::int32_t ProduktID() const;

    // Empty when the product may be saved, else the name of the last faulty field.
    QString DatensatzPruefung();
    // Appends and posts a general price row of the list (amounts 0, the next tier). 0.
    int StandardPreisZeileEinfuegen(std::int32_t ZuPreisliste, TProduktPreistyp Preistyp);
    // Whether the price row is a default row this editor appended that nobody touched (its values
    // by field name); such rows go on saving.
    bool UnberuehrteStandardZeile(std::int32_t ID, const std::function<QVariant(const QString &)> &Wert) const;
    double ErmittleNaechsteMenge(std::int32_t ZuKontaktID, std::int32_t ZuPreislistenID);
    int pub_TextvariablenFuellen(const TVerfuegbareTextvariablen &VerfuegbareTextvariablen);
    // 0, 254 without price rows: the gross sales prices at the new rate; 253 when a row did not
    // post (the message was shown), and then no price changed.
    std::uint8_t pub_MehrwertSteuerDerPreiseAktualisieren(double MehrwertSteuerSatz);
    // 0, 254 when the contact has no price of the product: its rows follow the assignment; 253
    // when a row did not post (the message was shown), and then no price changed.
    std::uint8_t pub_KontaktspezifischePreiseAktualisieren(const TProduktKontaktZuordnung &AktuelleZuordnung);
    // 0, or the post routine's status of the first row that did not post (the others are not posted).
    int pub_KalkulationsRelevanteQueriesSpeichern();
    // Posts pending product and price edits, puts both back into edit and shows the list preview
    // of the products; false (nothing shown) for an empty list or when an edit did not post (its
    // message was shown).
    bool pub_DatenblattDrucken(const QVector<int> &ProduktIDs);
    // "Speichern": posts the product row, the price row and the storage row being edited. False when one still
    // fails after its retries (its message was shown): the window then stays open.
    bool pub_ZeilenPosten();
    // Takes back the pending edits, so a post still waiting for a held row has nothing to post.
    void pub_ZeilenVerwerfen();
    int pub_ProduktLagerortZuordnungAnlegen(std::int32_t LagerortID);
    int pub_ProduktLagerortZuordnungenLoeschen();
    bool pub_ExistiertProduktLagerortZuordnungZuLagerortID(std::int32_t LagerortID);

    // Opens the price rows of a list (the window's price pages).
    // False when a pending edit of the shown list did not post (Meldung shown): the list stays.
    bool PreiseOeffnen(std::int32_t PreislistenID, const QString &Meldung = MeldungPreiseSpeichern);
    void SchreibschutzSetzen();

    // The save steps of both entries.
    void LeerePreiszeilenLoeschen();
    void KlartextBeschreibungenUebernehmen();
    void PreisHistorienAktualisieren();
    void StandardPreiseAktualisieren();
    void AbfragenSchliessen();
    // Sets the product's defaults into the open row.
    void ProduktInitialisieren();

private:
    void preisFeldGeaendert(const QString &name);
    void kontaktGeaendert();
    void betragGeaendert(bool netto);
    void EKPreisAenderungPruefen(const QVariant &alt, const QVariant &neu);
    double basisWaehrung() const;
    db::FbQuery &kunden();
    // Opens the storage row of the area; false (nothing opened) when no stock is kept.
    bool lagerortZeileOeffnen(std::int32_t LagerortID);
    // Posts a pending price edit, closes the price grid's query and opens every price row of the
    // product (of the contact, when not 0) as a live query; none when the pending edit did not post.
    std::unique_ptr<db::FbQuery> allePreiszeilen(std::int32_t KontaktID, const QString &Meldung);
    // Posts one adjusted row of such a query; false when it did not post, and then everything
    // since the savepoint is taken back.
    bool PreisZeilePosten(db::FbQuery &Zeilen, db::SavepointScope &AlleOderKeine);
    db::FbQuery &lieferanten();

    db::FbConnection *m_verbindung = nullptr;
    bool TempBetragWirdEditiert = false;
    bool priv_PreisKontaktIDWirdGeaendert = false;
    bool priv_EKPreisVerwendungInKalkulationenGeprueft = false;
    bool priv_NeuePreiszeileWirdAngefuegt = false;
    // The default rows this editor appended, with the tier they got: untouched ones go on saving.
    QMap<std::int32_t, double> m_angefuegteStandardZeilen;
};

// The new product's ID; -2 when cancelled or when its number could not be reserved.
int ProduktNeu(db::FbTransaction *Transaktion);
// The product's ID after saving; -2 when cancelled; 0 when locked elsewhere and not opened.
int ProduktBearbeiten(db::FbTransaction *Transaktion, std::int32_t ProduktID, bool GelieferteProdukteVerfuegbar,
                      bool GekaufteProdukteVerfuegbar);

} // namespace ferolt::products
