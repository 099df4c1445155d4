/*
 * Connects the main window's favourites with the user's favourites list and gives each action
 * index the editor or routine it starts. installFavouriteServices fills the main window's hooks
 * and registers one function per index; these run later, when a favourite is chosen.
 * releaseFavouriteServices removes the registered actions again.
 */
#include "FavouriteServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungseingangNeuBearbeiten01.h"
#include "02_Bewegungsdaten/16_Uebersicht/uUN_Favoriten.h"
#include "configuration/Konfiguration.h"
#include "configuration/favourites/uFO_FavoritenNeuBearbeitenDM.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/processing/uFO_InventurNeuBearbeitenDM.h"

#include <QListWidget>

namespace {

// The kind's editor for a new document (kinds as TVorgangsArt counts them).
void neuerVorgang(int index, TVorgangsArt art)
{
    // The kind is captured by value, since the action runs long after this function has returned.
    // Index and kind follow no common formula (1200 is kind 0, 1300 is kind 3), so each pair is
    // written out below.
    FavoritAktionRegistrieren(index, [art] {
        ferolt::documents::VorgangNeu(art, nullptr, nullptr, nullptr);
        return false;
    });
}

bool datensicherung(int art)
{
    // The main window is looked up when the action runs, not when it is registered; without one
    // the answer is false and nothing is started.
    TFO_HauptFenster01 *f = TFO_HauptFenster01::instance();
    return f && f->DatensicherungMitAbmeldung(art);
}

} // namespace

void installFavouriteServices()
{
    MainWindowHooks &h = mainWindowHooks();
    h.FavoritenNeuBearbeiten = [] { return FavoritenBearbeiten(nullptr, faoHauptfenster, &FavoritenDesBenutzers()); };
    h.FavoritenAnzeigen = [](QListWidget *liste) {
        // The file is read before each filling, so the list shows the stored favourites and not an
        // earlier state in memory.
        FavoritenDesBenutzers().HoleFavoritenAusDatei();
        FavoritenDesBenutzers().FuelleFavoritenIncxListView(liste, faoHauptfenster);
    };
    h.FavoritAktionsIndex = TFavoriten::HoleIndexDerAuszufuehrendenAktion;
    h.FavoritAktionAusfuehren = TFavoriten::ActionNeuZuIndexAusfuehren;
    h.FavoritZuBereich = TFavoriten::HoleBezeichnungDerAuszufuehrendenAktion;

    // The comma operator drops the editor's result and returns false, so the action gives the same
    // answer whether a contact was created or not.
    FavoritAktionRegistrieren(1000, [] { return ferolt::contacts::KontaktNeu(nullptr, ktKunden), false; });
    FavoritAktionRegistrieren(1001, [] { return ferolt::contacts::KontaktNeu(nullptr, ktLieferanten), false; });
    FavoritAktionRegistrieren(1004, [] { return ferolt::products::ProduktNeu(nullptr), false; });
    neuerVorgang(1100, 6); // letters
    neuerVorgang(1200, 0); // quotes
    neuerVorgang(1201, 1); // orders
    neuerVorgang(1202, 2); // delivery notes
    neuerVorgang(1300, 3); // invoices
    neuerVorgang(1301, 4); // credit notes
    neuerVorgang(1500, 8); // price requests
    neuerVorgang(1501, 7); // purchase orders
    // The wizard's list of created letters and its print choice are of no use here.
    FavoritAktionRegistrieren(1302, [] {
        QList<std::int32_t> erstellt;
        TVorgangsDruckOptionen druck = vdoNichtDrucken;
        ferolt::dunning::MahnungNeu(nullptr, {}, erstellt, druck);
        return false;
    });
    FavoritAktionRegistrieren(1303, [] {
        // These values stand when the configuration or one of its two parts is missing: account 0
        // and no account type. Each part is tested by itself, so a missing bank account section
        // does not keep the default type from being used. Reading here and not at registration
        // lets a changed configuration take effect at once.
        std::int32_t konto = 0;
        TBankkontoTyp art = bktKeineAngabe;
        if (const TGlobal *g = Global(); g && g->glKonfiguration) {
            if (g->glKonfiguration->BankKonten())
                konto = g->glKonfiguration->BankKonten()->StandardFirmenKonto().Id;
            if (g->glKonfiguration->GrundEinstellungen())
                art = g->glKonfiguration->GrundEinstellungen()->StandardKontoartFuerZahlungsuebersicht;
        }
        ferolt::payments::ZahlungseingangNeu(nullptr, konto, art);
        return false;
    });
    // Unlike the editors, these two actions pass on the result of their routine.
    FavoritAktionRegistrieren(1400, [] { return datensicherung(1); });
    FavoritAktionRegistrieren(1401, [] { return datensicherung(2); });
    FavoritAktionRegistrieren(1600, [] { return ferolt::processing::InventurNeu(nullptr), false; });
}

// The hooks set in installFavouriteServices are not reset here; they hold plain functions and
// lambdas without captures, and so no pointer to an object that may be gone.
void releaseFavouriteServices() { FavoritAktionenEntfernen(); }
