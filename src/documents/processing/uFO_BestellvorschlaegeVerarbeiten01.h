#pragma once

// The wizard that turns order proposals into purchase orders: choose the products, a supplier
// per product, check the summary; "Speichern" hands products and suppliers to the purchase-order
// editor and marks as processed the proposals whose supplier's purchase order was saved.

#include "uUN_Bestellvorschlaege.h"

#include "documents/model/uUN_VorgangsTypen.h"
#include "platform/db/EditorScopes.h"
#include "platform/ui/FormBase.h"

#include <QSet>
#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
namespace db { class FbQuery; class FbTransaction; }
namespace grid { class DatasetModel; class GridControl; class GridView; }
namespace memtable { class MemDatabase; class MemTable; class MemQuery; }

namespace ferolt::processing {

class TFO_BestellvorschlaegeVerarbeitenDM
{
public:
    explicit TFO_BestellvorschlaegeVerarbeitenDM(db::FbTransaction *Transaktion);
    ~TFO_BestellvorschlaegeVerarbeitenDM();

    // One row per product with open proposals; the preselected products ticked, each with the
    // proposed supplier (LieferantVorschlagen).
    void ProduktauswahlFuellen();
    // Of the product's suppliers (its purchase conditions) the one with the lowest purchase price
    // for the quantity, those without a price last, then the older assignment; 0 for none.
    std::int32_t LieferantVorschlagen(std::int32_t ProduktID, double Menge);
    // Ticks or clears products (none given: all).
    void AuswahlSetzen(bool Ausgewaehlt, const TProduktIDs &Produkte = {});
    TProduktIDs AusgewaehlteProdukte();
    // The open proposals of the chosen products (all of them when every product is chosen).
    void VorschlaegeFiltern();
    // Supplier of a product (0 clears it); the order quantity follows the assignment, the
    // purchase price (PURCHASE_PRICE, empty without one) the supplier and the quantity.
    void LieferantSetzen(std::int32_t ProduktID, std::int32_t KontaktID);
    bool AlleMitLieferant();
    QString Zusammenfassung(int AnzahlVorschlaege);
    // Builds both lists and opens the purchase-order editor; false when nothing was chosen.
    bool Verarbeiten(const documents::TListeDerAusgewaehltenVorgaenge &Vorschlaege);

    db::EditorTransaction EditorTransaktion;
    std::unique_ptr<db::FbQuery> IBOQueryProdukte;
    std::unique_ptr<db::FbQuery> IBOQueryBestellvorschlaege;
    std::unique_ptr<memtable::MemDatabase> Speicher;
    std::unique_ptr<memtable::MemTable> Produktauswahl;
    std::unique_ptr<memtable::MemQuery> SQLMemQueryProduktauswahl;

    TProduktIDs pub_AuszuwaehlendeProdukte;
    bool pub_DirektVerarbeitung = false;
    TVorgangsKontaktListe pub_KontaktListeFuerBestellungen;
    TVorgangsProduktListe pub_ProduktListeFuerBestellungen;
    documents::TListeDerAusgewaehltenVorgaenge pub_ErstellteBestellungen;
    TVorgangsDruckOptionen pub_Druckoptionen = vdoNichtDrucken;
};

class TFO_BestellvorschlaegeVerarbeiten01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BestellvorschlaegeVerarbeiten01(TFO_BestellvorschlaegeVerarbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_BestellvorschlaegeVerarbeiten01() override;
    void done(int result) override;

    // What the wizard does when shown (tests call it on the form they drive).
    void Vorbereiten();
    // After a change of the products chosen: the proposals listed again and locked.
    void AuswahlGeaendert();
    void SchrittSetzen(int Schritt);
    int Schritt() const { return m_schritt; }
    TFO_BestellvorschlaegeVerarbeitenDM &datenModul() const { return m_dm; }
    void Weiter();
    void Zurueck();
    // Picks a supplier through the pick list for one product, or for all (ProduktID 0).
    void LieferantAuswaehlen(std::int32_t ProduktID);

    documents::TListeDerAusgewaehltenVorgaenge AusgewaehlteBestellvorschlaege;
    QLabel *LabelHinweis = nullptr;
    QLabel *LabelSchritt[3] = {};
    QStackedWidget *PageControl = nullptr;
    grid::GridControl *cxGridProdukte = nullptr;
    grid::GridView *cxGridProdukteDBTableView = nullptr;
    grid::GridControl *cxGridVorschlaege = nullptr;
    grid::GridView *cxGridVorschlaegeDBTableView = nullptr;
    grid::GridControl *cxGridLieferanten = nullptr;
    grid::GridView *cxGridLieferantenDBTableView = nullptr;
    QPlainTextEdit *cxMemoZusammenfassung = nullptr;
    QPushButton *ButtonZurueck = nullptr;
    QPushButton *ButtonWeiter = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    class Model;
    void sperrenFreigeben();
    void knoepfeAktualisieren();
    TFO_BestellvorschlaegeVerarbeitenDM &m_dm;
    Model *m_produkte = nullptr;
    grid::DatasetModel *m_vorschlaege = nullptr;
    Model *m_lieferanten = nullptr;
    int m_schritt = 0;
    bool m_alleGesperrt = false;
    bool m_vorbereitet = false;
};

using BestellvorschlaegeFenster = std::function<int(TFO_BestellvorschlaegeVerarbeiten01 &)>;
BestellvorschlaegeFenster &bestellvorschlaegeFenster();
// The supplier pick list: the chosen contact's ID, 0 when cancelled. Empty: the supplier list.
using LieferantenAuswahl = std::function<std::int32_t(db::FbTransaction *)>;
LieferantenAuswahl &bestellvorschlagLieferantenAuswahl();

// Whether the user may run the wizard: the right to process proposals and the one to order.
bool BestellvorschlaegeVerarbeitenErlaubt();

// 1 finished with "Speichern" (the purchase orders saved handed back, print option
// vdoNichtDrucken), -2 cancelled or refused (without the rights above, with the message on missing rights).
int BestellvorschlaegeVerarbeiten(db::FbTransaction *Transaktion, documents::TListeDerAusgewaehltenVorgaenge &ErstellteBestellungen,
                                  TVorgangsDruckOptionen &Druckoptionen, bool DirektVerarbeitung, const TProduktIDs &Produkte);

} // namespace ferolt::processing
