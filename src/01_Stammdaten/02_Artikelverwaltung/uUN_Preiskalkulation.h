#pragma once

// The stored sales-price calculations of price rows: loading one with its components resolved
// into current values, evaluating it, writing the results into the calculation row and the
// sales price row, finding the calculations that use a purchase price, deleting one, and the
// in-memory log of changed results and missing reference prices. Each caller makes its own
// instance on its own transaction.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::products {

class TKalkulation;
struct TPreisZeile;

enum TKalkulationslogEintragstyp : quint8 { kletKeineAngabe, kletAenderungVorhanden, kletReferenzPreisNichtVorhanden };
enum TEKPreisAenderungsTyp : quint8 { ekpaetKeineAngabe, ekpaetPreisAenderung, ekpaetPreisLoeschung, ekpaetWaehrungAenderung };

struct TBestandteilEintrag
{
    int ID = 0;
    QString Bezeichnung;
    QString ReferenzWert;
    QString AnzeigeWert;
    QString Wert; // locale number text; empty when no value was found
};
using TBestandteilDetails = QList<TBestandteilEintrag>;

struct TVKPreisKalkulation
{
    std::int32_t ID = KeinWertInteger;
    std::int32_t PreisID = KeinWertInteger;
    std::int32_t ProduktID = KeinWertInteger;
    TPreisArt Preisart = paNetto;
    double VKPreisAltEW = 0.0;
    double VKPreisNeuEW = 0.0;
    double VKPreisAltFW = 0.0;
    double VKPreisNeuFW = 0.0;
    double RohertragAltEW = 0.0;
    double RohertragNeuEW = 0.0;
    double RohertragAltFW = 0.0;
    double RohertragNeuFW = 0.0;
    double Wechselkurs = 1.0;
    QStringList Formelbestandteile;
    QString Formel;
    TBestandteilDetails FormelbestandteileDetailliert;
};

struct TKalkulationsLogeintrag
{
    std::int32_t KalkulationsID = 0;
    std::int32_t ProduktID = 0;
    QString Produktnummer;
    QString ProduktBezeichnung;
    std::int32_t VKPreisID = 0;
    TPreisArt Preisart = paNetto;
    std::int32_t PreislistenID = 0;
    std::int32_t KontaktID = 0;
    double Menge = 0.0;
    std::int32_t ReferenzPreisID = 0;
    std::int32_t Waehrung = 0;
    double VKPreisAltEW = 0.0;
    double VKPreisNeuEW = 0.0;
    double VKPreisAltFW = 0.0;
    double VKPreisNeuFW = 0.0;
    double RohertragAltEW = 0.0;
    double RohertragNeuEW = 0.0;
    double RohertragAltFW = 0.0;
    double RohertragNeuFW = 0.0;
    TKalkulationslogEintragstyp Eintragstyp = kletKeineAngabe;
};
using TKalkulationsLogeintraege = QList<TKalkulationsLogeintrag>;

// The calculation editor's entries: each returns the calculation's ID after saving, -2 after
// cancel. Empty until the editor's library installs them (editing then changes nothing).
struct VerkaufspreisKalkulationEditor
{
    std::function<int(db::FbTransaction *, std::int32_t PreisID)> Neu;
    std::function<int(db::FbTransaction *, std::int32_t KalkulationsID)> Bearbeiten;
};
VerkaufspreisKalkulationEditor &verkaufspreisKalkulationEditor();
// The log window; empty until its library installs it (nothing is shown).
using KalkulationsLogFenster = std::function<void(db::FbTransaction *, const TKalkulationsLogeintraege &)>;
KalkulationsLogFenster &kalkulationsLogFenster();

inline const QString MeldungPreiskalkulationSpeichern = QStringLiteral("Fehler beim Speichern der Preiskalkulation aufgetreten. [%s]");

class TVKPreisKalkulationen
{
public:
    // Transaktion: none means the main transaction.
    explicit TVKPreisKalkulationen(db::FbTransaction *Transaktion);
    ~TVKPreisKalkulationen();
    TVKPreisKalkulationen(const TVKPreisKalkulationen &) = delete;
    TVKPreisKalkulationen &operator=(const TVKPreisKalkulationen &) = delete;

    bool IstKalkulationBereitsVorhanden(std::int32_t PreisID);
    TVKPreisKalkulation HoleKalkulationZuPreisID(std::int32_t PreisID);
    TVKPreisKalkulation KalkulationZuPreisIDBearbeiten(std::int32_t PreisID);
    // 0 deleted; 255 ID not positive or declined; 254 none; 253 the delete failed; 252 locked
    // by another user.
    std::uint8_t KalkulationZuPreisIDLoeschen(std::int32_t PreisID, bool MeldungAnzeigen);
    void KalkulationsLogZuruecksetzen() { FKalkulationsLogeintraege.clear(); }
    void KalkulationsLogAnzeigen();
    const TKalkulationsLogeintraege &KalkulationsLogeintraege() const { return FKalkulationsLogeintraege; }
    const TDatensatzIDs &ProduktIDsDerNeuKalkuliertenVKPreise() const { return FProduktIDsDerNeuKalkuliertenVKPreise; }
    const TVKPreisKalkulation &AktuelleKalkulation() const { return FAktuelleKalkulation; }

    // One calculation (PreisID > 0), those of a product, or all. ProduktID is the product the
    // caller edits itself (never lock-tested). 0 done; 253 cancelled in the progress window; 254
    // stopped at a product another user edits (the warning was shown).
    std::uint8_t KalkulierteVKPreiseNeuBerechnen(std::int32_t PreisID, std::int32_t ProduktID, bool FortschrittAnzeigen);
    // Recalculates what the changed purchase prices feed (kinds 1 and 3). 0 done; 255 empty
    // list; 253 or 254 of a recalculation, which ends the run.
    std::uint8_t KalkulationenAufEKPreisVerwendungPruefenUndAnpassen(const TDatensatzIDs &EKPreisIDs,
                                                                    TEKPreisAenderungsTyp EKPreisAenderungsTyp,
                                                                    bool DialogeAnzeigen, bool FortschrittsAnzeigeVerwenden,
                                                                    bool FortschrittsAnzeigeNurAktualisieren);

    // Evaluates the current calculation: 0, or the evaluator's code (254 also for a component
    // without value). Public for the calculation editor.
    int AktuelleKalkulationDurchfuehren(bool MitMeldungen);

private:
    void AktuelleKalkulationInitialisieren();
    std::uint8_t AktuelleKalkulationLaden();
    void FormelbestandteileErmitteln();
    void KalkulationsLogeintragHinzufuegen(std::int32_t ReferenzPreisID, TKalkulationslogEintragstyp Typ);
    // The gross profit of P; false when none can be determined.
    bool RohertragErmitteln(double P, double &Rohertrag) const;
    void KalkulationOeffnen(std::int32_t PreisID);
    void KalkulationenAuswaehlen(std::int32_t ProduktID);
    // The product and sales price rows of the current calculation, opened when another is open.
    void ZeilenZurAktuellenKalkulationOeffnen();
    std::int32_t KalkulationsIDZuPreisID(std::int32_t PreisID);
    // Writes the results of the evaluated current calculation; false when a post failed.
    bool ErgebnisseSchreiben(const QString &Land);

    std::unique_ptr<db::FbQuery> FIBOQueryKalkulation;
    std::unique_ptr<db::FbQuery> FIBOQueryProduktdaten;
    std::unique_ptr<db::FbQuery> FIBOQueryAktuellerPreis;
    db::FbTransaction *FTransaktion = nullptr;
    TVKPreisKalkulation FAktuelleKalkulation;
    std::unique_ptr<TKalkulation> FKalkulation;
    TKalkulationsLogeintraege FKalkulationsLogeintraege;
    TDatensatzIDs FProduktIDsDerNeuKalkuliertenVKPreise;
    bool FRohertragErmittelt = false;
};

// Appends the sales price IDs whose calculations name the purchase price in a net line (twice
// for two such lines); true when the list is not empty afterwards.
bool KalkulationenZuEKPreisIDErmitteln(db::FbTransaction *Transaktion, std::int32_t EKPreisID, TDatensatzIDs &VKPreisIDs,
                                       bool VorherLeeren);

// The gross profit of the sales price P (own currency) of a formula: only for a formula of net or
// of gross names alone and at most one purchase price of the product, the base product's price
// beside it; Wert gives a component's value by name. False when there is none.
bool RohertragAusFormelErmitteln(double P, const QString &Formel, const std::function<double(const char *Name)> &Wert,
                                 double &Rohertrag);

// Display text and value of a purchase price row as a component shows it (net or gross, the
// discount applied, in the base currency, the row's own amount beside it for another currency).
void EKPreisAnzeigeErmitteln(db::FbTransaction *Transaktion, const TPreisZeile &PreisZeile, bool Netto,
                             QString &AnzeigeWert, QString &Wert);
// The same for a cheapest or average price, whose discount the lookup has applied already.
void EKPreisAnzeigeOhneProduktErmitteln(const TPreisZeile &PreisZeile, bool Netto, QString &AnzeigeWert, QString &Wert);

} // namespace ferolt::products
