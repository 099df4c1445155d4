// The value-mapping pages of the processing tab, steps 2 to 19: one page class driven by a table
// of the steps. A page shows the mapping table(s) of its step in grids, offers the modes of the
// step (read values, another column or the country, one value for all), asks the processing
// object whether the choice is complete and hands the choice over.

#include "ImportOptionsseiten.h"

#include "uFO_DatenimportNeuBearbeiten01.h"
#include "uUN_Datenverarbeitung.h"
#include "uUN_ImportTabellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeitenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

// The hook lives in a function-local static, so it exists from the first call on, whatever the
// order in which other static objects start. Callers get a reference: assigning to it installs the
// filler of the processing grid's columns, and while it is empty listenFuellen skips that part.
std::function<void(const QString &, const ferolt::ui::PickItemList &)> &VerarbeitungsGridSpalteFuellen()
{
    static std::function<void(const QString &, const ferolt::ui::PickItemList &)> f;
    return f;
}

namespace wertezuordnungsseiten {

using ferolt::ui::ImageComboBox;
using ferolt::ui::PickItemList;

// Relies on the contact kinds lying next to each other in the enum, from idaKunden to
// idaAllgemeineKontakte; a kind inserted between them counts as a contact everywhere here.
bool kontakt(TImportDatenArt a) { return a >= idaKunden && a <= idaAllgemeineKontakte; }
bool person(TImportDatenArt a) { return kontakt(a) || a == idaAnsprechpartner; }

// Einzeln is a page with radio buttons of which one mode applies; Drei is a page of three grids
// side by side without radio buttons, where each grid has to be complete.
enum class Form { Einzeln, Drei };

// One page: its step, form, the kinds it writes the step's flag for, the object names of its
// controls (radio buttons, direct combo, grids; empty: the page has none) and the captions.
struct Seite
{
    // The step number ties everything together: it indexes the tab sheets, the option pages and
    // the step flags, names the mapping tables and selects the cases in the functions below.
    int schritt;
    Form form;
    // Also decides whether listenFuellen fills the lists (the fixed lists excepted) and whether a
    // new entry may be created, not just whether the flag is written.
    bool (*fuer)(TImportDatenArt);
    // A null andere leaves out the middle column of the page. Step 9 forms the name of its second
    // combo from direktCombo with a "2" appended.
    const char *manuell, *andere, *direkt, *direktCombo;
    // The position in this array is the grid slot of the page and also picks the mapping table of
    // the step. Single pages use slot 0, steps 4 and 9 slot 1 as well.
    const char *grids[3];
    const char *andereText;
    const char *gridTexte[3];
};

bool fuer2(TImportDatenArt a) { return kontakt(a) || a == idaProdukte; }
bool fuer5(TImportDatenArt a) { return kontakt(a) || a == idaAnschriften; }
// Besides gating step 9 as a whole, this is asked again in Uebernehmen before a direct price list
// counts as complete.
bool fuer9(TImportDatenArt a) { return kontakt(a) || a == idaProdukte || a == idaEKPreise || a == idaVKPreise; }
bool produkte(TImportDatenArt a) { return a == idaProdukte; }

const char *const AndereFelder = "Zuordnung anhand anderer Felder durchführen";

// The pages keep references to these entries, so the table has to outlive them, which its static
// storage ensures. A new row also needs its cases in listeFuellen, vorgabe and gridSpalten, and an
// entry in NeueEintraege if its list offers new rows.
const Seite Seiten[] = {
    {2, Form::Einzeln, fuer2, "cxRadioButtonEingeleseneArtTypWerteZuordnen", "cxRadioButtonArtTypZuordnungAnhandAndererFelder",
     "cxRadioButtonDirekteArtTypZuordnung", "cxImageComboBoxArtUndTypAuswahlDirekteZuordnung", {"cxGridArtTypZuordnung"}, AndereFelder, {}},
    {3, Form::Einzeln, fuer2, "cxRadioButtonEingeleseneKategorienWerteZuordnen", nullptr, "cxRadioButtonDirekteKategorieZuordnung",
     "cxImageComboBoxKategorieAuswahlDirekteZuordnung", {"cxGridKategoriezuordnung"}, nullptr, {}},
    {4, Form::Einzeln, kontakt, "cxRadioButtonEingeleseneUStBefreiungWerteZuordnen", "cxRadioButtonUStBefreiungZuordnungAnhandAndererFelder",
     "cxRadioButtonDirekteUStBefreiungZuordnung", "cxImageComboBoxUStBefreiungAuswahlDirekteZuordnung",
     {"cxGridUStBefreiungZuordnung", "cxGridUStBefreiungLaenderZuordnung"}, "Zuordnung anhand des Landes durchführen", {}},
    {5, Form::Drei, fuer5, nullptr, nullptr, nullptr, nullptr,
     {"cxGridHauptanschriftLandZuordnung", "cxGridLieferanschriftLandZuordnung", "cxGridRechnungsanschriftLandZuordnung"}, nullptr,
     {"Landzuordnung Hauptanschrift:", "Landzuordnung Lieferanschrift:", "Landzuordnung Rechnungsanschrift:"}},
    {6, Form::Einzeln, kontakt, "cxRadioButtonEingeleseneLieferbedingungenWerteZuordnen", nullptr,
     "cxRadioButtonDirekteLieferbedingungZuordnung", "cxImageComboBoxLieferbedingungAuswahlDirekteZuordnung",
     {"cxGridLieferbedingungZuordnung"}, nullptr, {}},
    {7, Form::Einzeln, kontakt, "cxRadioButtonEingeleseneZahlungsbedingungenWerteZuordnen", nullptr,
     "cxRadioButtonDirekteZahlungsbedingungZuordnung", "cxImageComboBoxZahlungsbedingungAuswahlDirekteZuordnung",
     {"cxGridZahlungsbedingungZuordnung"}, nullptr, {}},
    {8, Form::Einzeln, kontakt, "cxRadioButtonEingeleseneKontaktBriefanredenWerteZuordnen", nullptr,
     "cxRadioButtonDirekteKontaktBriefanredeZuordnung", "cxImageComboBoxKontaktBriefanredeAuswahlDirekteZuordnung",
     {"cxGridKontaktBriefanredeZuordnung"}, nullptr, {}},
    {9, Form::Einzeln, fuer9, "cxRadioButtonEingelesenePreislistenWerteZuordnen", nullptr, "cxRadioButtonDirektePreislisteZuordnung",
     "cxImageComboBoxPreislisteAuswahlDirekteZuordnung", {"cxGridPreislistezuordnung", "cxGridPreislistezuordnung2"}, nullptr, {}},
    {10, Form::Einzeln, kontakt, "cxRadioButtonEingeleseneSprachenWerteZuordnen", nullptr, "cxRadioButtonDirekteSprachZuordnung",
     "cxImageComboBoxSprachAuswahlDirekteZuordnung", {"cxGridSprachzuordnung"}, nullptr, {}},
    {11, Form::Drei, person, nullptr, nullptr, nullptr, nullptr,
     {"cxGridHauptansprechpartnerAnredenZuordnung", "cxGridLieferansprechpartnerAnredenZuordnung",
      "cxGridRechnungsansprechpartnerAnredenZuordnung"},
     nullptr,
     {"Anredenzuordnung Hauptansprechpartner:", "Anredenzuordnung Lieferansprechpartner:", "Anredenzuordnung Rechnungsansprechpartner:"}},
    {12, Form::Drei, person, nullptr, nullptr, nullptr, nullptr,
     {"cxGridHauptansprechpartnerBriefanredenZuordnung", "cxGridLieferansprechpartnerBriefanredenZuordnung",
      "cxGridRechnungsansprechpartnerBriefanredenZuordnung"},
     nullptr,
     {"Briefanredenzuordnung Hauptansprechpartner:", "Briefanredenzuordnung Lieferansprechpartner:",
      "Briefanredenzuordnung Rechnungsansprechpartner:"}},
    {13, Form::Drei, person, nullptr, nullptr, nullptr, nullptr,
     {"cxGridHauptansprechpartnerTitelZuordnung", "cxGridLieferansprechpartnerTitelZuordnung",
      "cxGridRechnungsansprechpartnerTitelZuordnung"},
     nullptr,
     {"Titelzuordnung Hauptansprechpartner:", "Titelzuordnung Lieferansprechpartner:", "Titelzuordnung Rechnungsansprechpartner:"}},
    {14, Form::Drei, person, nullptr, nullptr, nullptr, nullptr,
     {"cxGridHauptansprechpartnerGeschlechtZuordnung", "cxGridLieferansprechpartnerGeschlechtZuordnung",
      "cxGridRechnungsansprechpartnerGeschlechtZuordnung"},
     nullptr,
     {"Geschlechtzuordnung Hauptansprechpartner:", "Geschlechtzuordnung Lieferansprechpartner:",
      "Geschlechtzuordnung Rechnungsansprechpartner:"}},
    {15, Form::Einzeln, produkte, "cxRadioButtonEingeleseneEKVerfuegbarkeitWerteZuordnen",
     "cxRadioButtonEKVerfuegbarkeitZuordnungAnhandAndererFelder", "cxRadioButtonDirekteEKVerfuegbarkeitZuordnung",
     "cxImageComboBoxEKVerfuegbarkeitDirekteZuordnung", {"cxGridEKVerfuegbarkeitZuordnung"}, AndereFelder, {}},
    {16, Form::Einzeln, produkte, "cxRadioButtonEingeleseneVKVerfuegbarkeitWerteZuordnen",
     "cxRadioButtonVKVerfuegbarkeitZuordnungAnhandAndererFelder", "cxRadioButtonDirekteVKVerfuegbarkeitZuordnung",
     "cxImageComboBoxVKVerfuegbarkeitDirekteZuordnung", {"cxGridVKVerfuegbarkeitZuordnung"}, AndereFelder, {}},
    {17, Form::Einzeln, produkte, "cxRadioButtonEingeleseneMwStSaetzeWerteZuordnen", nullptr, "cxRadioButtonDirekteMwStSatzZuordnung",
     "cxImageComboBoxMwStSatzAuswahlDirekteZuordnung", {"cxGridMwStSatzzuordnung"}, nullptr, {}},
    {18, Form::Einzeln, produkte, "cxRadioButtonEingeleseneEinheitenWerteZuordnen", nullptr, "cxRadioButtonDirekteEinheitZuordnung",
     "cxImageComboBoxEinheitAuswahlDirekteZuordnung", {"cxGridEinheitzuordnung"}, nullptr, {}},
    {19, Form::Einzeln, produkte, "cxRadioButtonEingeleseneBestandsfuehrungWerteZuordnen",
     "cxRadioButtonBestandsfuehrungZuordnungAnhandAndererFelder", "cxRadioButtonDirekteBestandsfuehrungZuordnung",
     "cxImageComboBoxBestandsfuehrungDirekteZuordnung", {"cxGridBestandsfuehrungZuordnung"}, AndereFelder, {}},
};

// The two values of the fixed lists (steps 2, 15, 16, 19) and their texts.
struct FesteListe
{
    // Points to string literals in UTF-8; listeFuellen converts them with fromUtf8, so the umlauts
    // survive.
    const char *erster;
    int ersterWert;
    const char *zweiter;
    int zweiterWert;
};
// Returns false and leaves l untouched for a step without a fixed list. The answer does not depend
// on whether the step applies to the kind; in step 2 every kind but products gets the person and
// company texts.
bool festeListe(int schritt, TImportDatenArt art, FesteListe &l)
{
    switch (schritt) {
    case 2:
        l = art == idaProdukte ? FesteListe{"Ware", 1, "Dienstleistung", 2} : FesteListe{"Privatperson", 1, "Unternehmen", 2};
        return true;
    case 15: l = {"Einkaufsprodukte", -1, "Keine Einkaufsprodukte", 0}; return true;
    case 16: l = {"Verkaufsprodukte", -1, "Keine Verkaufsprodukte", 0}; return true;
    case 19: l = {"Bestandsgeführte Produkte", -1, "Keine bestandsgeführte Produkte", 0}; return true;
    default: return false;
    }
}

// Empty when the global object, the configuration or the company details are not there, so callers
// need no checks of their own.
QString firmenLand()
{
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    return k && k->FirmenAngaben() ? k->FirmenAngaben()->faLand : QString();
}

// The price type of a price-list step's list for the kind (list 1: purchase lists of products).
TProduktPreistyp preistyp(TImportDatenArt art, int liste)
{
    // Products have two price lists per step: list 0 gives sales prices, list 1 purchase prices.
    // For other kinds the list number is ignored and the kind alone decides.
    return art == idaProdukte ? (liste == 1 ? pptEinkaufspreise : pptVerkaufspreise) : ImportDatenArtZuProduktPreistyp(art);
}

// The targets of a step's list for the kind (list 1: price lists of purchase), through the
// lookup's own fill; GridSpalte for the processing grid's column.
void listeFuellen(int schritt, TImportDatenArt art, int liste, bool gridSpalte, PickItemList &p)
{
    // Clearing first lets callers reuse one list object for several fills. It also means that a
    // step without a case, or a call before the lookup lists exist, ends with an empty list
    // instead of the previous step's items.
    p.clear();
    FesteListe f;
    if (festeListe(schritt, art, f)) {
        p.add(QString::fromUtf8(f.erster), f.ersterWert);
        p.add(QString::fromUtf8(f.zweiter), f.zweiterWert);
        return;
    }
    // The values are texts here, not numbers, and none of them stands for a new entry or a
    // separator; auswahl therefore treats step 14 like the fixed lists.
    if (schritt == 14) {
        p.add(QStringLiteral("(keine Angabe)"), QStringLiteral("0"));
        p.add(QStringLiteral("männlich"), QStringLiteral("1"));
        p.add(QStringLiteral("weiblich"), QStringLiteral("2"));
        return;
    }
    const ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    if (!l)
        return;
    QString s;
    switch (schritt) {
    case 3:
        if (art == idaProdukte)
            l->ksdProduktKategorien.ComboboxFuellen(p, s, 0, gridSpalte);
        else
            l->ksdKontaktkategorien.ComboboxFuellen(p, ImportDatenArtZuKontaktTyp(art), s, 0, gridSpalte);
        break;
    case 4: l->ksdUmsatzSteuerBefreiung.ComboboxFuellen(p, s, 0, gridSpalte); break;
    // The mapping columns show no text for the empty value, the processing grid's do.
    case 5: l->ksdLaender.ComboboxFuellen(p, s, 0, true, gridSpalte); break;
    case 6: l->ksdLieferkonditionen.ComboboxFuellen(p, s, 0, gridSpalte); break;
    case 7: l->ksdZahlungskonditionen.ComboboxFuellen(p, s, 0, gridSpalte); break;
    // Steps 8 and 12 read the same lookup and differ in the flag: true for the contact's own
    // letter salutation, false for that of the contact persons. The new-row dialogs make the same
    // distinction with 1 and 0.
    case 8: l->ksdBriefanreden.ComboboxFuellen(p, s, 0, true, spDeutsch); break;
    case 9: l->ksdPreislisten.ComboboxFuellen(p, preistyp(art, liste), gridSpalte, s, 0, gridSpalte); break;
    // Takes no gridSpalte, so the mapping column and the processing grid's column get the same
    // items.
    case 10: l->ksdSprachen.ComboboxFuellen(p, spDeutsch, false); break;
    case 11: l->ksdAnreden.ComboboxFuellen(p, s, 0, spDeutsch); break;
    case 12: l->ksdBriefanreden.ComboboxFuellen(p, s, 0, false, spDeutsch); break;
    case 13: l->ksdTitel.ComboboxFuellen(p, s, 0, spDeutsch); break;
    case 17: l->ksdMehrwertSteuerSaetze.ComboboxFuellen(p, s, 0, firmenLand(), gridSpalte); break;
    case 18: l->ksdProduktEinheiten.ComboboxFuellen(p, s, 0, gridSpalte); break;
    default: break;
    }
}

// The processing grid's columns a step's list also fills.
QStringList gridSpalten(int schritt, TImportDatenArt art)
{
    // Step 9 is missing on purpose of the structure: its column names depend on the list and a
    // running number, so listenFuellen builds them itself. A step without a case returns an empty
    // list and fills no column through this way.
    switch (schritt) {
    case 3: return {art == idaProdukte ? QStringLiteral("PRODUCTCATEGORY") : QStringLiteral("CONTACT_CATEGORY")};
    case 4: return {QStringLiteral("VATEXEMPTIONID")};
    case 5:
        if (art == idaAnschriften)
            return {QStringLiteral("COUNTRY")};
        return {QStringLiteral("MAIN_ADDRESS_COUNTRY"), QStringLiteral("DEL_ADDRESS_COUNTRY"), QStringLiteral("INV_ADDRESS_COUNTRY")};
    case 6: return {QStringLiteral("DELIVERY_CONDITIONID")};
    case 7: return {QStringLiteral("PAYMENT_CONDITIONID")};
    case 8: return {QStringLiteral("SALUTATORY_ADDRESS")};
    case 10: return {QStringLiteral("TEMPLATE_LANGUAGE")};
    case 17: return {QStringLiteral("VATCODE")};
    case 18: return {QStringLiteral("ENTITYCODE")};
    default: return {};
    }
}

// The direct combo's default for the kind; invalid: none.
QVariant vorgabe(int schritt, TImportDatenArt art, int liste, db::FbTransaction *t)
{
    const ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    // Turns a missing default, an ID below 1, into 0, the value of the lookup's "nothing chosen"
    // item. An ID of 7 stays 7, while -1 becomes 0.
    const auto abEins = [](std::int32_t id) { return QVariant(id >= 1 ? int(id) : 0); };
    switch (schritt) {
    // For contacts 2 is "Unternehmen" from the fixed list. Products get no default, so the combo
    // starts without a selection.
    case 2: return art == idaProdukte ? QVariant() : QVariant(2);
    case 3:
        if (!l)
            return 0;
        if (art == idaProdukte)
            return abEins(l->ksdProduktKategorien.StandardProduktKategorie().pkID);
        // The default case serves idaAllgemeineKontakte and also any kind not named here.
        switch (art) {
        case idaKunden: return abEins(l->ksdKontaktkategorien.StandardKundenKategorie().ktkID);
        case idaLieferanten: return abEins(l->ksdKontaktkategorien.StandardLieferantenKategorie().ktkID);
        case idaInteressenten: return abEins(l->ksdKontaktkategorien.StandardInteressentenKategorie().ktkID);
        default: return abEins(l->ksdKontaktkategorien.StandardAllgemeineKontakteKategorie().ktkID);
        }
    case 4: return l ? abEins(l->ksdUmsatzSteuerBefreiung.StandardUmsatzsteuerBefreiungsgrund().ubgID) : QVariant(0);
    case 6:
    case 7:
    case 15:
    // For steps 6 and 7 the 0 means nothing chosen, but for 15 and 19 it is a real value of the
    // fixed list: "Keine Einkaufsprodukte" and "Keine bestandsgeführte Produkte".
    case 19: return 0;
    // Invalid like "no default", yet listenFuellen makes an exception for step 8 and selects the
    // null entry with it.
    case 8: return QVariant();
    case 9: return StandardPreislisteZuPreistyp(preistyp(art, liste));
    case 10: return 1;
    // The value -1 is "Verkaufsprodukte" in the fixed list, not the new-entry item that -1 marks
    // in lookup lists.
    case 16: return -1;
    case 17: return StandardMehrwertSteuerCode(t);
    case 18: return l ? abEins(l->ksdProduktEinheiten.StandardProduktEinheit().peID) : QVariant(0);
    default: return {};
    }
}

// The new-row dialog of a lookup step: its result (an ID, for VAT the standard code), below 1
// when nothing was created; text lists map the new ID to its text afterwards. An empty dialog
// of the master-data hooks acts as a cancelled one.
struct NeuerEintrag
{
    int schritt;
    // Decides how neuAnlegen finds the new row in the refilled list: by the item's tag when the
    // values are texts, by the value itself when they are IDs.
    bool texte;   // the list's values are texts ("-n-", "-t-")
    bool vorgabe; // the read value may be proposed as the name
    // A plain function pointer, which the lambdas of the table can convert to because they capture
    // nothing; all they need comes in as arguments.
    int (*oeffnen)(db::FbTransaction *t, TImportDatenArt art, int liste, const QString &vorgabe);
};

// The -2 for an empty hook lies below 1, the limit under which neuAnlegen takes the dialog as
// cancelled. No entry is made and the target is reset.
template <typename F, typename... A>
int aufrufen(const F &dialog, A &&...argumente)
{
    return dialog ? dialog(std::forward<A>(argumente)...) : -2;
}

// Steps 5 and 10 have no entry although their lists come from lookups; choosing a new-entry item
// there would make neuAnlegen return invalid, which resets the target. The fixed lists and step 14
// never get that far, since auswahl reports each of their values as a plain one.
const NeuerEintrag NeueEintraege[] = {
    {3, false, true,
     [](db::FbTransaction *t, TImportDatenArt art, int, const QString &v) {
         return art == idaProdukte ? int(ferolt::products::ProduktKategorieNeu(t, v))
                                   : ferolt::contacts::KontaktKategorieNeu(t, std::uint8_t(ImportDatenArtZuKontaktTyp(art)), v);
     }},
    {4, false, false,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().UmsatzsteuerbefreiungNeuAnlegen, t);
     }},
    {6, false, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().LieferKonditionNeuAnlegen, t, v);
     }},
    // 255: no category preset, the user chooses it in the dialog.
    {7, false, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen, t, 255, v);
     }},
    {8, true, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         // The 1 selects the contact's letter salutation; step 12 passes 0 to the same dialog. It
         // has to agree with the flag in listeFuellen, or the new row would be looked for in the
         // other list.
         return aufrufen(ferolt::contacts::lookupEntryDialogs().BriefanredeNeuAnlegen, t, 1, v);
     }},
    {9, false, true,
     [](db::FbTransaction *t, TImportDatenArt art, int liste, const QString &v) {
         return int(ferolt::products::PreislisteNeu(t, std::uint8_t(preistyp(art, liste)), v));
     }},
    {11, true, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen, t, v);
     }},
    {12, true, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().BriefanredeNeuAnlegen, t, 0, v);
     }},
    {13, true, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().TitelNeuAnlegen, t, v);
     }},
    // A set for the own company's country; its result is the standard code the lists hold.
    {17, false, false,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen, t, firmenLand());
     }},
    {18, false, true,
     [](db::FbTransaction *t, TImportDatenArt, int, const QString &v) {
         return aufrufen(ferolt::contacts::lookupEntryDialogs().ProduktEinheitNeuAnlegen, t, v);
     }},
};

// Null means the step cannot create entries. The pointer goes into a static table and stays valid.
const NeuerEintrag *neuerEintragDesSchritts(int schritt)
{
    for (const NeuerEintrag &e : NeueEintraege)
        if (e.schritt == schritt)
            return &e;
    return nullptr;
}

// The new-entry item and the separator of a lookup list.
bool istNeu(const QVariant &v) { return v == QVariant(-1) || v == QVariant(QStringLiteral("-n-")); }
// Lists of IDs mark the separator with -2 and the new-entry item with -1, lists of texts with
// "-t-" and "-n-". Testing both forms lets one pair of functions serve either sort of list.
bool istTrenner(const QVariant &v) { return v == QVariant(-2) || v == QVariant(QStringLiteral("-t-")); }

// What a chosen target of a step's list is, for the grids and the direct combos alike. Only the
// lookup lists have the two items: the fixed lists use -1 as a value of their own.
enum class Auswahl { Wert, Neu, Trenner };
// In step 16 a value of -1 is "Verkaufsprodukte" and comes back as Wert; in step 6 the same -1
// comes back as Neu and opens the dialog. Without the check of the fixed lists, choosing sales
// products would be taken for a new entry.
Auswahl auswahl(int schritt, TImportDatenArt art, const QVariant &v)
{
    FesteListe fest;
    if (festeListe(schritt, art, fest) || schritt == 14)
        return Auswahl::Wert;
    return istNeu(v) ? Auswahl::Neu : istTrenner(v) ? Auswahl::Trenner : Auswahl::Wert;
}

QString text(const char *s) { return QString::fromUtf8(s); }

// A mapping grid: SOURCEVALUE and TARGETVALUE of a mapping table, the target chosen from the
// step's list and written at once.
struct Zuordnungsgrid
{
    // Null marks a slot the page does not use, so loops over all three slots test it first. The
    // grid belongs to its parent widget and the model to the grid; these are plain pointers
    // without ownership.
    grid::GridControl *grid = nullptr;
    grid::GridView *view = nullptr;
    grid::DatasetModel *modell = nullptr;
    QLabel *beschriftung = nullptr;
    // The table is looked up by this name at the processing object for every write and every row
    // check, so that no table pointer is stored here.
    QString tabelle;
};

// Vorbereiten brings the page up to date with the data and the kind; from then on each choice of
// the user ends in Uebernehmen, which enables the controls that fit the mode, judges completeness
// and passes the options on. QObject is a base so that the signal connections end with the page
// object. The widgets belong to the tab sheet, not to this object.
class TWertezuordnungsseite : public QObject, public TVerarbeitungsOptionsseite
{
public:
    TWertezuordnungsseite(TFO_DatenimportNeuBearbeiten01 &Fenster, const Seite &s);
    void Vorbereiten() override;
    void Uebernehmen() override;

private:
    // May return null, which each caller checks; the result is fetched anew for each use and not
    // kept in the page.
    TVerarbeitungsVorgang *vorgang() const;
    // Asked from the window each time, because lists, labels and completeness all depend on the
    // kind that is current at that moment.
    TImportDatenArt art() const { return m_fenster.ImportDatenArtDerSeite(); }
    void gridAnlegen(int i, QWidget *eltern, QLayout *ziel);
    void zielSchreiben(int i, int record, const QVariant &wert);
    void listenFuellen(bool vorgaben);
    QVariant neuAnlegen(int liste, const QString &vorgabe);
    QVariant zurueckgesetzt(bool manuell) const;
    void direktGewaehlt(ImageComboBox *c, int liste);
    ImageComboBox *combo(QWidget *eltern, const QString &name);
    static void abwaehlen(QRadioButton *r);
    bool zeilen(int i) const;

    TFO_DatenimportNeuBearbeiten01 &m_fenster;
    // Refers to an entry of the static table, never to a temporary.
    const Seite &m_s;
    QWidget *m_seite;
    Zuordnungsgrid m_grids[3];
    // All three stay null on a three-grid page, and m_andere also where the step has no middle
    // choice. Code that touches them has to rule out those pages first.
    QRadioButton *m_manuell = nullptr, *m_andere = nullptr, *m_direkt = nullptr;
    QButtonGroup *m_gruppe = nullptr;
    // m_anderePanel is null in step 4 too, where a second grid takes the place of the search
    // fields; Uebernehmen relies on that.
    QWidget *m_anderePanel = nullptr, *m_direktPanel = nullptr;
    ImageComboBox *m_quellfeld = nullptr, *m_pruefoption = nullptr, *m_andereZiel = nullptr;
    QLineEdit *m_suchtext = nullptr;
    // The second combo exists in step 9 alone, for the purchase price list of products.
    ImageComboBox *m_direktCombo = nullptr, *m_direktCombo2 = nullptr;
    QLabel *m_direktLabel = nullptr, *m_direktLabel2 = nullptr;
    // True while code, not the user, changes the controls. The handlers then do nothing, so no
    // half-filled page is evaluated and passed on.
    bool m_fuellt = false;
};

// Builds the controls once and connects them, without any data; tables, lists and defaults come
// with Vorbereiten. The tab sheet of the step has to exist already.
TWertezuordnungsseite::TWertezuordnungsseite(TFO_DatenimportNeuBearbeiten01 &Fenster, const Seite &s)
    : m_fenster(Fenster), m_s(s),
      m_seite(Fenster.RzTabSheetVerarbeitungsschritt[s.schritt])
{
    auto *aussen = new QVBoxLayout(m_seite);
    // Copied into the connections below, so it may capture nothing but this; a reference to a
    // local would dangle once the constructor returns.
    const auto evaluieren = [this] {
        if (!m_fuellt)
            Uebernehmen();
    };
    if (s.form == Form::Drei) {
        auto *reihe = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            auto *spalte = new QVBoxLayout;
            m_grids[i].beschriftung = new QLabel(text(s.gridTexte[i]), m_seite);
            spalte->addWidget(m_grids[i].beschriftung);
            gridAnlegen(i, m_seite, spalte);
            reihe->addLayout(spalte);
        }
        aussen->addLayout(reihe);
        // Leaves the radio buttons, the group and the combos null. On these pages a change of a
        // target in a grid is the user action that triggers an evaluation, through zielSchreiben.
        return;
    }
    m_gruppe = new QButtonGroup(this);
    auto *reihe = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    m_manuell = new QRadioButton(QStringLiteral("Eingelesene Werte manuell zuordnen"), m_seite);
    m_manuell->setObjectName(text(s.manuell));
    m_gruppe->addButton(m_manuell);
    links->addWidget(m_manuell);
    gridAnlegen(0, m_seite, links);
    reihe->addLayout(links, 1);
    if (s.andere) {
        auto *mitte = new QVBoxLayout;
        m_andere = new QRadioButton(text(s.andereText), m_seite);
        m_andere->setObjectName(text(s.andere));
        m_gruppe->addButton(m_andere);
        mitte->addWidget(m_andere);
        // The VAT exemption is derived from the country, so its middle choice shows a second
        // mapping grid instead of a condition on a field.
        if (s.schritt == 4) {
            gridAnlegen(1, m_seite, mitte);
        } else {
            m_anderePanel = new QWidget(m_seite);
            auto *g = new QGridLayout(m_anderePanel);
            m_quellfeld = combo(m_anderePanel, QStringLiteral("Quellfeld"));
            m_pruefoption = combo(m_anderePanel, QStringLiteral("Pruefoption"));
            // The order matters: Uebernehmen recognises "nicht leer ist" by its position 2, while
            // the stored value is the check kind that it turns back with IntZuTextPruefArt. An
            // item inserted before the third would shift that test.
            PickItemList pruef;
            pruef.add(QStringLiteral("folgendem Text entspricht"), int(tpaEntpsricht));
            pruef.add(QStringLiteral("folgenden Text enthält"), int(tpaEnthaelt));
            pruef.add(QStringLiteral("nicht leer ist"), int(tpaLaengeGroesser0));
            m_pruefoption->setItems(pruef);
            m_pruefoption->setCurrentIndex(0);
            m_suchtext = new QLineEdit(m_anderePanel);
            m_suchtext->setObjectName(QStringLiteral("Suchkriterium"));
            m_andereZiel = combo(m_anderePanel, QStringLiteral("AuswahlZuordnungAnhandAndererFelder"));
            g->addWidget(new QLabel(QStringLiteral("Wenn der Inhalt des Feldes"), m_anderePanel), 0, 0);
            g->addWidget(m_quellfeld, 0, 1);
            g->addWidget(m_pruefoption, 1, 1);
            g->addWidget(m_suchtext, 2, 1);
            g->addWidget(new QLabel(s.schritt == 2 ? QStringLiteral("handelt es sich um ein(e)") : QStringLiteral("handelt es sich um"),
                                    m_anderePanel),
                         3, 0);
            g->addWidget(m_andereZiel, 3, 1);
            g->setRowStretch(4, 1);
            mitte->addWidget(m_anderePanel, 1);
            // The text is evaluated at every keystroke. The combos use activated, which Qt sends
            // for choices of the user alone, so filling them from code raises nothing.
            connect(m_suchtext, &QLineEdit::textChanged, this, evaluieren);
            for (ImageComboBox *c : {m_quellfeld, m_pruefoption, m_andereZiel})
                connect(c, &QComboBox::activated, this, evaluieren);
        }
        reihe->addLayout(mitte, 1);
    }
    auto *rechts = new QVBoxLayout;
    m_direkt = new QRadioButton(QStringLiteral("Zuordnung direkt durchführen"), m_seite);
    m_direkt->setObjectName(text(s.direkt));
    m_gruppe->addButton(m_direkt);
    rechts->addWidget(m_direkt);
    m_direktPanel = new QWidget(m_seite);
    auto *d = new QVBoxLayout(m_direktPanel);
    m_direktLabel = new QLabel(QStringLiteral("Für alle Datensätze gilt:"), m_direktPanel);
    d->addWidget(m_direktLabel);
    m_direktCombo = combo(m_direktPanel, text(s.direktCombo));
    d->addWidget(m_direktCombo);
    connect(m_direktCombo, &QComboBox::activated, this, [this] { direktGewaehlt(m_direktCombo, 0); });
    // Products carry sales and purchase prices, hence a second combo for list 1 and a second grid
    // below the first. Both are built for every kind, and Vorbereiten hides them when the kind is
    // not products.
    if (s.schritt == 9) {
        m_direktLabel2 = new QLabel(QStringLiteral("Alle EK-Preise gehören zur Preisliste"), m_direktPanel);
        d->addWidget(m_direktLabel2);
        m_direktCombo2 = combo(m_direktPanel, text(s.direktCombo) + QLatin1Char('2'));
        d->addWidget(m_direktCombo2);
        connect(m_direktCombo2, &QComboBox::activated, this, [this] { direktGewaehlt(m_direktCombo2, 1); });
        gridAnlegen(1, m_seite, links);
    }
    d->addStretch();
    rechts->addWidget(m_direktPanel, 1);
    reihe->addLayout(rechts, 1);
    aussen->addLayout(reihe);
    // Changing the mode toggles two buttons, the old one off and the new one on. Reacting to the
    // one switched on evaluates the page once, and it does so when the new choice is already in
    // place. Unchecking through abwaehlen alone therefore evaluates nothing.
    for (QAbstractButton *b : m_gruppe->buttons())
        connect(b, &QAbstractButton::toggled, this, [evaluieren](bool an) {
            if (an)
                evaluieren();
        });
}

ImageComboBox *TWertezuordnungsseite::combo(QWidget *eltern, const QString &name)
{
    auto *c = new ImageComboBox(eltern);
    c->setObjectName(name);
    return c;
}

void TWertezuordnungsseite::gridAnlegen(int i, QWidget *eltern, QLayout *ziel)
{
    Zuordnungsgrid &g = m_grids[i];
    // The table names of the step come in the order of the slots, so slot i of the page shows
    // table i.
    g.tabelle = TVerarbeitungsVorgang::Zuordnungstabellennamen(m_s.schritt).value(i);
    g.grid = new grid::GridControl(eltern);
    g.grid->setObjectName(text(m_s.grids[i]));
    g.view = g.grid->addView(grid::ViewKind::DBTable, g.grid->objectName() + QStringLiteral("DBTableView"));
    g.view->setGroupByBox(false);
    g.view->setFilterRowVisible(false);
    g.view->setColumnAutoWidth(true);
    g.view->editing = true;
    // Rows are identified by their source value, as in zielSchreiben, which writes to the first
    // row with the same text.
    g.view->setKeyFieldName(QStringLiteral("SOURCEVALUE"));
    g.view->addColumn(g.grid->objectName() + QStringLiteral("SOURCEVALUE"), QStringLiteral("SOURCEVALUE"), QStringLiteral("Quellwerte"));
    grid::GridColumn *ziel_ = g.view->addColumn(g.grid->objectName() + QStringLiteral("TARGETVALUE"), QStringLiteral("TARGETVALUE"),
                                                QStringLiteral("Zielwerte"));
    ziel_->setEditorKind(grid::EditorKind::ImageComboBox);
    ziel_->editor().clearKey = Qt::Key_Delete;
    // No data set yet: Vorbereiten binds it the first time the page is prepared, after the
    // processing object has built the value lists.
    g.modell = new grid::DatasetModel(g.grid);
    g.modell->setKeyFieldName(QStringLiteral("SOURCEVALUE"));
    // The source values are fixed and only targets may change. Uebernehmen enables the grid when
    // its mode is chosen, so a grid of another mode can be seen but not edited.
    g.modell->cellEditable = [this, i](int, int column) {
        return m_grids[i].grid->isEnabled() && m_grids[i].modell->fieldNames().value(column) == QLatin1String("TARGETVALUE");
    };
    // Writing goes through zielSchreiben instead of straight into the data set, because a chosen
    // item can mean a new entry or a reset, and because the page has to be evaluated afterwards.
    g.modell->cellWriter = [this, i](int record, int, const QVariant &wert) {
        zielSchreiben(i, record, wert);
        return true;
    };
    // Delete clears the target of the focused row even without an open editor. An invalid value
    // counts as a plain one in auswahl and is null, so the field is cleared. An index below 0
    // means that no row has the focus.
    g.view->onKeyDown = [this, i](grid::GridView *v, int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete && m_grids[i].grid->isEnabled() && v->focusedRecordIndex() >= 0)
            zielSchreiben(i, v->focusedRecordIndex(), QVariant());
    };
    ziel->addWidget(g.grid);
}

TVerarbeitungsVorgang *TWertezuordnungsseite::vorgang() const
{
    return m_fenster.Verarbeitungsvorgang();
}

// True when the step's table holds at least one source value, which is what manual mapping needs.
// A missing processing object, an unused slot or an unknown table all count as no rows.
bool TWertezuordnungsseite::zeilen(int i) const
{
    TVerarbeitungsVorgang *p = vorgang();
    memtable::MemTable *t = p && m_grids[i].grid ? p->Zuordnungstabelle(m_grids[i].tabelle) : nullptr;
    return t && !t->isEmpty();
}

void TWertezuordnungsseite::zielSchreiben(int i, int record, const QVariant &wert)
{
    TVerarbeitungsVorgang *p = vorgang();
    Zuordnungsgrid &g = m_grids[i];
    memtable::MemTable *t = p ? p->Zuordnungstabelle(g.tabelle) : nullptr;
    if (!t)
        return;
    // From here on the row is known by its source text and no longer by its record index, since
    // the dialog and the refilling of the lists come in between.
    const QString quelle = g.modell->value(record, g.modell->fieldIndex(QStringLiteral("SOURCEVALUE"))).toString();
    QVariant ziel = wert;
    // The separator resets the target; the new-entry item creates the entry and maps it, or
    // resets when nothing was created.
    const Auswahl a = auswahl(m_s.schritt, art(), wert);
    if (a == Auswahl::Neu) {
        // A whole number is a code, not a name to propose.
        bool zahl = false;
        // "Stammkunde" is proposed as the name of the new entry, "12" or " 12 " is not. A value
        // such as "12a" does not convert completely and so is still proposed.
        quelle.trimmed().toLongLong(&zahl);
        // Only step 9 has a different list per grid. Elsewhere list 0 is right even for the third
        // grid.
        ziel = neuAnlegen(m_s.schritt == 9 ? i : 0, zahl ? QString() : quelle);
        if (!ziel.isValid())
            ziel = zurueckgesetzt(true);
    } else if (a == Auswahl::Trenner) {
        ziel = zurueckgesetzt(true);
    }
    // Runs through the table with its cursor and stops at the first match. A null target clears
    // the field instead of storing a value, so the row shows as not mapped.
    for (t->first(); !t->eof(); t->next())
        if (t->field(QStringLiteral("SOURCEVALUE")).asString() == quelle) {
            t->edit();
            if (ziel.isNull())
                t->field(QStringLiteral("TARGETVALUE")).clear();
            else
                t->field(QStringLiteral("TARGETVALUE")).setValue(ziel);
            t->post();
            break;
        }
    if (m_s.form == Form::Drei) {
        // Passes the choice on with the grid's number counted from 1, so slot 0 becomes 1; a
        // cleared target arrives as an empty text. All three models are read again afterwards, not
        // just the one the user edited.
        p->ZuordnungenAngleichen(m_s.schritt, i + 1, quelle, ziel.toString());
        for (Zuordnungsgrid &andere : m_grids)
            andere.modell->reread();
    } else {
        g.modell->reread();
    }
    // A single target can make the step complete or incomplete, so each write is followed by a new
    // evaluation.
    Uebernehmen();
}

// The reset target: manual cleared (letter-salutation grids "-"); direct 0 (contact letter
// salutation null).
QVariant TWertezuordnungsseite::zurueckgesetzt(bool manuell) const
{
    const int n = m_s.schritt;
    if (manuell)
        return n == 8 || n == 12 ? QVariant(QStringLiteral("-")) : QVariant();
    // Step 12 needs no exception here as it has for the grids, since a three-grid page has no
    // direct combo.
    return n == 8 ? QVariant() : QVariant(0);
}

// Opens the step's new-row dialog in the wizard's transaction; after a new row the caches are
// reloaded and every list of the page and the processing grid refilled. The new target, or
// invalid when nothing was created or the refilled list lacks it.
QVariant TWertezuordnungsseite::neuAnlegen(int liste, const QString &vorgabe)
{
    const NeuerEintrag *e = neuerEintragDesSchritts(m_s.schritt);
    TVerarbeitungsVorgang *p = vorgang();
    // Without an entry in the table, without a processing object or for a kind the step does not
    // serve, the answer is the same as after a cancelled dialog, and the callers reset the target.
    if (!e || !p || !m_s.fuer(art()))
        return {};
    db::FbTransaction *t = p->Transaktion();
    const int neu = e->oeffnen(t, art(), liste, e->vorgabe ? vorgabe : QString());
    if (neu < 1)
        return {};
    // Has to come before the lists are filled: they read the caches, and the new row would be
    // missing from a list filled earlier. The caches are read in the same transaction as the
    // dialog, so they can see the row before it is committed.
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(t);
    // With false the direct combos keep what the user chose; creating an entry from a grid must
    // not put them back to their defaults.
    listenFuellen(false);
    PickItemList l;
    listeFuellen(m_s.schritt, art(), liste, false, l);
    for (const ferolt::ui::PickItem &i : l.items()) {
        // In an ID list a new ID 42 is found as the value 42. In a text list the item with tag 42
        // is sought and its text returned; the new-entry and separator items are left out there,
        // so that their markers are never returned as a target.
        if (e->texte ? i.tag == neu && !istNeu(i.value) && !istTrenner(i.value) : i.value == QVariant(neu))
            return e->texte ? QVariant(i.value.toString()) : QVariant(neu);
    }
    return {};
}

void TWertezuordnungsseite::direktGewaehlt(ImageComboBox *c, int liste)
{
    if (m_fuellt)
        return;
    const Auswahl a = auswahl(m_s.schritt, art(), c->value());
    if (a != Auswahl::Wert) {
        // No name is proposed, because a direct choice belongs to no single source value. If
        // nothing was created, or the separator was chosen, the combo goes to its reset value and
        // does not stay on an item that is no target.
        const QVariant neu = a == Auswahl::Neu ? neuAnlegen(liste, QString()) : QVariant();
        c->setValue(neu.isValid() ? neu : zurueckgesetzt(false));
    }
    // Setting the value from code does not send activated, so the evaluation has to be called
    // here; it runs once, with the final value.
    Uebernehmen();
}

// An exclusive group does not let its checked button be unchecked, so exclusivity is lifted for a
// moment. Afterwards no button of the group is checked, which Vorbereiten can tell from an empty
// checkedButton.
void TWertezuordnungsseite::abwaehlen(QRadioButton *r)
{
    if (!r || !r->isChecked())
        return;
    QButtonGroup *g = r->group();
    g->setExclusive(false);
    r->setChecked(false);
    g->setExclusive(true);
}

void TWertezuordnungsseite::Vorbereiten()
{
    TVerarbeitungsVorgang *p = vorgang();
    const TImportDatenArt a = art();
    if (!p)
        return;
    m_fuellt = true;
    // Releases the flag on every way out, including the early return for kinds without price
    // lists.
    const auto frei = qScopeGuard([this] { m_fuellt = false; });
    const int n = m_s.schritt;
    if (n == 2)
        m_fenster.RzPageControlDatenverarbeitung->setTabText(m_fenster.SchrittTab(2), a == idaProdukte ? QStringLiteral("Produkttyp")
                                                                                  : QStringLiteral("Kontaktart"));
    // Comes before the grids, since the tables they show and the row checks below depend on the
    // value lists of this step and kind.
    p->WertelistenErstellen(n, a);
    for (Zuordnungsgrid &g : m_grids) {
        if (!g.grid)
            continue;
        // The first preparation binds the table and hooks the model into the view; later ones just
        // read the same table again. The model thus keeps the table object it was given at first.
        if (!g.modell->dataSet()) {
            g.modell->setDataSet(p->Zuordnungstabelle(g.tabelle));
            g.modell->open();
            g.view->setDataModel(g.modell);
        } else {
            g.modell->reread();
        }
    }
    // The source fields offered to "by another column": the kind's comparable fields (learnt
    // here when the processing grid has not asked for them yet).
    if (m_quellfeld && a >= idaKunden && a <= idaWebshopBestellungen && p->vervDublettenFelder[a - 1].isEmpty()) {
        TImportFelderGrid angeboten;
        TImportFelderIntern intern;
        // Fills the comparable fields through the pointer; the two local results are required by
        // the call and then dropped. The array counts from 0 and the kinds from 1, hence a - 1.
        ZielFelderErmitteln(p->Transaktion(), a, angeboten, &p->vervDublettenFelder, true, intern);
    }
    if (m_quellfeld) {
        PickItemList felder;
        if (a >= idaKunden && a <= idaWebshopBestellungen)
            for (const TImportFeld &f : p->vervDublettenFelder[a - 1])
                felder.add(f.ifFeldAlias, f.ifFeldName);
        // Keeps the user's source field across a refill. If the new list lacks it, nothing is
        // selected, and "by another field" is then incomplete until a field is chosen.
        const QVariant vorher = m_quellfeld->value();
        m_quellfeld->setItems(felder);
        if (!m_quellfeld->setValue(vorher))
            m_quellfeld->setCurrentIndex(-1);
    }
    if (m_s.form == Form::Drei) {
        // The enabled state of the label doubles as a record of whether the grid has rows:
        // Uebernehmen reads it to enable the grid.
        for (int i = 0; i < 3; ++i)
            m_grids[i].beschriftung->setEnabled(zeilen(i));
    } else {
        // In step 9 values in either price-list table are enough to offer manual mapping.
        m_manuell->setEnabled(zeilen(0) || (n == 9 && zeilen(1)));
        // A mode that lost its rows must not stay chosen, or the page would go on evaluating an
        // empty mapping table.
        if (!m_manuell->isEnabled())
            abwaehlen(m_manuell);
        if (n == 4) {
            m_andere->setEnabled(zeilen(1));
            if (!m_andere->isEnabled())
                abwaehlen(m_andere);
        }
    }
    if (n == 9) {
        const bool beide = a == idaProdukte;
        m_direktLabel->setText(beide ? QStringLiteral("Alle VK-Preise gehören zur Preisliste")
                                     : QStringLiteral("Für alle Datensätze gilt die Preisliste"));
        m_direktLabel2->setVisible(beide);
        m_direktCombo2->setVisible(beide);
        m_grids[1].grid->setVisible(beide);
        // Kinds without price lists stop before the lists are filled and before a direct choice
        // could be taken by default.
        if (!fuer9(a))
            return;
    }
    // With true every preparation puts the direct combos back to the defaults of the kind, since a
    // target kept from another kind need not exist in the new list.
    listenFuellen(true);
    // The file has no column for the step and the direct choice has its default: the page starts
    // with it, so that an import of the mandatory fields alone opens no page by hand.
    // The contact's letter salutation defaults to its null entry, the one of each contact person.
    const auto gesetzt = [n](ImageComboBox *c) {
        return c && c->currentIndex() >= 0 && (n == 8 || (c->value().isValid() && !c->value().isNull()));
    };
    // "By another field" needs the user's own settings; only the VAT exemption's follows the data.
    // The contact kind decides what a row is (a company or a person): it is never taken unasked.
    const bool nurDirekt = n != 2 && m_s.form != Form::Drei && !m_manuell->isEnabled() && !(n == 4 && m_andere && m_andere->isEnabled());
    // The page takes the direct choice by itself only if no mode is chosen yet, so a choice made
    // earlier is never replaced. The fill flag is still set here, so the check alone does not hand
    // anything over.
    if (nurDirekt && !m_gruppe->checkedButton() && gesetzt(m_direktCombo) && (!m_direktCombo2 || !m_direktCombo2->isVisible() || gesetzt(m_direktCombo2)))
        m_direkt->setChecked(true);
}

// The page's lists, its direct combos and the processing grid's columns of the step, from the
// caches; vorgaben: the direct combos take their defaults, else they keep their choice.
void TWertezuordnungsseite::listenFuellen(bool vorgaben)
{
    TVerarbeitungsVorgang *p = vorgang();
    const TImportDatenArt a = art();
    const int n = m_s.schritt;
    // Called both from Vorbereiten, with the flag set, and from neuAnlegen after a user action,
    // where it is not. Restoring the former value keeps an outer fill protected; clearing it would
    // let handlers run in the middle of a preparation.
    const bool vorher = m_fuellt;
    m_fuellt = true;
    const auto frei = qScopeGuard([this, vorher] { m_fuellt = vorher; });
    FesteListe fest;
    // The fixed lists need no lookup and are filled even for kinds the step does not serve; any
    // other step leaves its lists as they are for such kinds.
    if (!m_s.fuer(a) && !festeListe(n, a, fest))
        return;
    PickItemList liste;
    for (int i = 0; i < 3; ++i) {
        if (!m_grids[i].grid)
            continue;
        // In step 9 slot 0 gets the sales price lists and slot 1 the purchase price lists when
        // products are imported; on other pages all slots share list 0.
        listeFuellen(n, a, n == 9 ? i : 0, false, liste);
        BildListeSetzen(m_grids[i].view->columnByFieldName(QStringLiteral("TARGETVALUE")), liste);
    }
    // Accepts null, so the calls below need not know which combos the page has.
    const auto direktFuellen = [&](ImageComboBox *c, int l) {
        if (!c)
            return;
        listeFuellen(n, a, l, false, liste);
        // The first item of these lists is the lookup's "nothing chosen".
        if ((n == 3 || n == 4 || n == 6 || n == 7 || n == 18) && liste.count() > 0)
            liste[0].description = QStringLiteral("(keine Angabe)");
        // Read before the items are replaced, because the combo's current value belongs to the old
        // list.
        const QVariant alt = c->value();
        c->setItems(liste);
        if (!vorgaben) {
            c->setValue(alt);
            return;
        }
        const QVariant v = vorgabe(n, a, l, p->Transaktion());
        // Invalid normally means no default and leaves the combo without a selection. Step 8 is
        // the exception, where the invalid value selects the null entry.
        if (v.isValid() || n == 8)
            c->setValue(v);
        else
            c->setCurrentIndex(-1);
    };
    direktFuellen(m_direktCombo, 0);
    direktFuellen(m_direktCombo2, 1);
    direktFuellen(m_andereZiel, 0);
    if (VerarbeitungsGridSpalteFuellen()) {
        PickItemList spalte;
        if (n == 9) {
            if (a != idaProdukte) {
                listeFuellen(n, a, 0, true, spalte);
                VerarbeitungsGridSpalteFuellen()(QStringLiteral("PRICELISTID"), spalte);
            } else {
                for (int l = 0; l < 2; ++l) {
                    listeFuellen(n, a, l, true, spalte);
                    // Products have five price columns per list, with numbers of two digits: list
                    // 0 fills SALEPRICE_PRICELISTID_01 to _05, list 1 PURCHPRICE_PRICELISTID_01 to
                    // _05.
                    for (int nn = 1; nn <= 5; ++nn)
                        VerarbeitungsGridSpalteFuellen()((l ? QStringLiteral("PURCHPRICE_PRICELISTID_%1") : QStringLiteral("SALEPRICE_PRICELISTID_%1"))
                                                             .arg(nn, 2, 10, QLatin1Char('0')),
                                                         spalte);
                }
            }
        }
        for (const QString &s : gridSpalten(n, a)) {
            listeFuellen(n, a, 0, true, spalte);
            VerarbeitungsGridSpalteFuellen()(s, spalte);
        }
    }
}

// Reads the state of the controls and leads it to three places: the options go to the processing
// object, the completeness to the step's flag, and the same completeness to the status of the
// page. It can run at any time and also does so for an incomplete page.
void TWertezuordnungsseite::Uebernehmen()
{
    TVerarbeitungsVorgang *p = vorgang();
    const TImportDatenArt a = art();
    if (!p || a == idaKeineAngabe)
        return;
    const int n = m_s.schritt;
    bool komplett = false;
    if (m_s.form == Form::Drei) {
        komplett = true;
        for (int i = 0; i < 3; ++i) {
            m_grids[i].grid->setEnabled(m_grids[i].beschriftung->isEnabled());
            // The call stands before komplett so that it is made for all three grids; the other
            // way round, the first incomplete grid would cut off the rest.
            komplett = p->WertezuordnungKomplett(n, a, i + 1) && komplett;
        }
        p->WertezuordnungsoptionenVerarbeiten(n, a);
    } else {
        m_grids[0].grid->setEnabled(m_manuell->isChecked());
        // isVisibleTo asks whether the grid would show within its page, so it also gives the right
        // answer while another tab is in front.
        if (n == 9)
            m_grids[1].grid->setEnabled(m_manuell->isChecked() && m_grids[1].grid->isVisibleTo(m_seite));
        if (n == 4)
            m_grids[1].grid->setEnabled(m_andere->isChecked());
        if (m_anderePanel) {
            m_anderePanel->setEnabled(m_andere->isChecked());
            // "Nicht leer ist" compares with no text, so the field is locked for it, and a text
            // already typed in stays.
            m_suchtext->setEnabled(m_pruefoption->currentIndex() != 2);
        }
        m_direktPanel->setEnabled(m_direkt->isChecked());
        // Stays at its initial state unless a mode is complete, and is passed on even then, so an
        // unfinished choice replaces an earlier finished one.
        TDatenZuordnungsoptionen o;
        if (m_manuell->isChecked()) {
            // Tables are counted from 1 here: 1 is the grid of the read values, 2 further down the
            // country grid of step 4.
            komplett = p->WertezuordnungKomplett(n, a, 1);
            if (komplett)
                o.dzoZuordnungsoption = dzoEingeleseneWerte;
        } else if (m_andere && m_andere->isChecked() && n == 4) {
            komplett = p->WertezuordnungKomplett(n, a, 2);
            if (komplett)
                o.dzoZuordnungsoption = dzoAndereFelder;
        } else if (m_andere && m_andere->isChecked()) {
            const bool nichtLeer = m_pruefoption->currentIndex() == 2;
            // A search text of blanks alone counts as empty. The check for a filled field needs no
            // text, just a source field.
            komplett = m_quellfeld->currentIndex() >= 0 && (!m_suchtext->text().trimmed().isEmpty() || nichtLeer);
            if (komplett) {
                o.dzoZuordnungsoption = dzoAndereFelder;
                o.dzoQuellfeld = m_quellfeld->value().toString();
                o.dzoTextPruefArt = IntZuTextPruefArt(m_pruefoption->value().toInt());
                o.dzoPruefText = m_suchtext->text().trimmed();
                o.dzoZielWert = m_andereZiel->value().toString();
                // Records that fail the condition get the other value of the fixed list. In step 2
                // a target of "2" gives the rest "1", and "1" gives "2"; in steps 15, 16 and 19
                // "-1" gives "0", and "0" gives "-1".
                if (n == 2)
                    o.dzoZielWertSonst = o.dzoZielWert != QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2");
                else
                    o.dzoZielWertSonst = o.dzoZielWert != QLatin1String("0") ? QStringLiteral("0") : QStringLiteral("-1");
            }
        } else if (m_direkt->isChecked() && n == 9) {
            // A price list must really be chosen; products need both.
            const bool erste = m_direktCombo->currentIndex() > 0;
            // Position 0 does not count as a chosen price list, and neither does no selection at
            // -1.
            komplett = a == idaProdukte ? erste && m_direktCombo2->currentIndex() > 0 : erste && fuer9(a);
            if (komplett) {
                o.dzoZuordnungsoption = dzoDirekteZuordnung;
                o.dzoZielWert = m_direktCombo->value().toString();
                // For products the two results share one option record: the sales list goes into
                // dzoZielWert and the purchase list into dzoZielWertSonst. Sales list 3 with
                // purchase list 5 is handed over as "3" and "5".
                if (a == idaProdukte)
                    o.dzoZielWertSonst = m_direktCombo2->value().toString();
            }
        } else if (m_direkt->isChecked()) {
            komplett = true;
            o.dzoZuordnungsoption = dzoDirekteZuordnung;
            const QVariant v = m_direktCombo->value();
            // The null entry of step 8 is passed as the word "null", which keeps it apart from an
            // empty text.
            o.dzoZielWert = n == 8 && v.isNull() ? QStringLiteral("null") : v.toString();
        }
        p->WertezuordnungsoptionenVerarbeiten(n, a, o);
    }
    // The enabled state may have changed above, so the grids in use are repainted.
    for (const Zuordnungsgrid &g : m_grids)
        if (g.grid)
            g.grid->update();
    // A kind the step does not serve keeps its flag untouched. The options are changed in a copy
    // and assigned back as a whole.
    if (m_s.fuer(a)) {
        TVerarbeitungsOptionen optionen = p->vervVerarbeitungsOptionen;
        optionen.voVerarbeitungsSchritte[a][size_t(n)].vsDurchfuehren = komplett;
        p->vervVerarbeitungsOptionen = optionen;
    }
    m_fenster.SeitenstatusSetzen(n, komplett);
}

} // namespace wertezuordnungsseiten

// Creates one page object per entry of the table and hands it to the window, which owns it from
// then on; an object already held for that step is deleted by reset. The tab sheets must have been
// created before, as the page constructor builds its layout on them. Places 0 and 1 are not filled
// here.
void WertezuordnungsseitenEinrichten(TFO_DatenimportNeuBearbeiten01 &Fenster)
{
    for (const wertezuordnungsseiten::Seite &s : wertezuordnungsseiten::Seiten) {
        auto *seite = new wertezuordnungsseiten::TWertezuordnungsseite(Fenster, s);
        Fenster.Optionsseiten[size_t(s.schritt)].reset(seite);
    }
}
