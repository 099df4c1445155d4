#pragma once

// The products list page of the main window and, with its second view and query, the stock
// overview: search, group, open the product editor, copy, delete, start documents for the
// chosen products, print data sheets and start the mass changes.

#include "ui/grids/ListPage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "uUN_ProduktVerwaltung.h"

#include <functional>

class QAction;
class QMenu;

namespace db {
class FbTransaction;
}

namespace ferolt::products {

// What the list calls in libraries above the products; empty until they register.
struct ProduktListenHooks
{
    // Transaction or none, product IDs or none for all, import mode: 1 kept, 2 discarded.
    std::function<std::uint8_t(db::FbTransaction *, const TDatensatzIDs &, bool)> ProduktbeschreibungenFormatieren;
};
ProduktListenHooks &produktListenHooks();

class TFR_ProdukteDM : public ListPageData
{
public:
    TFR_ProdukteDM();
    // daProdukte or daBestandsuebersicht: the statement of that list.
    void DatenArtSetzen(TDatenArt Art);
    TDatenArt pub_ZuVerwendendeDatenArt = daProdukte;
    // The data sheet of the products (the list preview hook).
    void pub_DatenblattDrucken(const TReferenzIDs &ProduktIDs);
};

class TFR_Produkte01 : public ListPageFrame
{
    Q_OBJECT
public:
    TFR_Produkte01(TFR_ProdukteDM &dm, QWidget *parent = nullptr);
    ~TFR_Produkte01() override;

    void ActionsDeAktivieren() override;
    // The products of the selection a document of the kind may take (0..4 sales, 7, 8
    // purchases); the others are named in a warning.
    void AusgewaehlteProdukteErmitteln(TVorgangsProduktListe &Liste, int VorgangsArt);

    grid::GridView *cxGridProdukteDBTableViewProdukte = nullptr;
    grid::GridView *cxGridProdukteDBTableViewProdukteBestand = nullptr;
    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionDatenblattDrucken = nullptr;
    QAction *ActionProduktKopieren = nullptr;
    QAction *ActionProduktbeschreibungenFormatieren = nullptr;
    QAction *ActionPreisaenderungenDurchfuehren = nullptr;
    QAction *ActionSonstigeMassenaenderungenDurchfuehren = nullptr;
    // By document kind 0, 1, 2, 3, 4, 7, 8.
    QList<QAction *> VorgangNeuActions;
    QMenu *MenuNeuerVorgang = nullptr;

    void Neu();
    void Bearbeiten();
    void Kopieren();
    void Loeschen();
    void VorgangNeu(int VorgangsArt);
    void Massenaenderung(int Art);
    // The descriptions of all products in one font, with the database to the program alone.
    void ProduktbeschreibungenFormatieren();

    // The VAT, unit and category columns from the lookup lists and the user columns from the
    // user list, again after anything that may have added to them (new, edit, documents, mass
    // changes).
    void LookupSpaltenFuellen();

    // The stock view's footer sums over every stock-kept product while only a page is loaded.
    void BestandsSummenSetzen(grid::GridView *v);

private:
    void ansichtenAufbauen();
    // Runs the call (which may take the database down) and opens the list again after it.
    void mitNeuemAnmelden(const std::function<void()> &Aufruf);
    TFR_ProdukteDM &m_dm;
};

// The main window's entry routines.
void ProdukteListeVorbereiten();
QWidget *ProdukteListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, TDatenArt DatenArt);
void ProdukteListeSchliessen();
void ProdukteListeFreigeben();
TFR_Produkte01 *ProdukteListe();

} // namespace ferolt::products
