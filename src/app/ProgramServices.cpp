/*
 * Ties the program's separate libraries together by putting callbacks into their hook objects and
 * registries, and takes those connections apart again at the end. The ProgramServices constructor
 * does the connecting: it sets up configuration and lookup lists, then fills the main window's
 * page table, the editors' dialog slots and the reporting, payment and stock hooks. Most of this
 * work runs later, when a hook is called, and many hooks then ask Global() for the current
 * configuration or user. The destructor releases pages and data modules, empties hooks and drops
 * the configuration last. installMasterDataServices is a separate entry for the contact and
 * product libraries.
 */
#include "ProgramServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/ContactEditorServices.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"

#include "FavouriteServices.h"
#include "reporting/workshop/uFO_VorlagenBearbeitung01.h"
#include "evaluations/contactdocuments/uFR_StatistikKontaktVorgaengeAnzeigenDM.h"
#include "MailServices.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "configuration/translation/uFO_UebersetzungNeuBearbeiten01.h"
#include "configuration/translation/uFO_UebersetzungNeuBearbeitenDM.h"

#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/02_Auftraege/uFR_AuftragNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/03_Lieferscheine/DeliveryNoteParts.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_Lieferscheine01.h"
#include "02_Bewegungsdaten/04_Rechnungen/InvoiceParts.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/07_Bestellungen/PurchaseOrderParts.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_Bestellungen01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_Preisanfragen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/Einrichtung/uFO_EinrichtungsDialogAnzeigen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_Servicefunktionen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_PasswortZurueckSetzen01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/12_Bankdaten/uFO_BankenListeAnzeigen01.h"
#include "02_Bewegungsdaten/01_Angebote/OfferParts.h"
#include "02_Bewegungsdaten/02_Auftraege/OrderParts.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_Angebote01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFR_Auftraege01.h"
#include "02_Bewegungsdaten/05_Gutschriften/CreditNoteParts.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_Gutschriften01.h"
#include "02_Bewegungsdaten/09_Briefe/LetterParts.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_Briefe01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"
#include "02_Bewegungsdaten/16_Uebersicht/uFR_FirmenUebersicht01.h"
#include "documents/editors/DocumentEditorPages.h"
#include "documents/editors/DocumentLookupRowDialog.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_Mahnungen01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_Zahlungseingaenge01.h"
#include "02_Bewegungsdaten/11_Kontostand/uFR_KontaktKontoStatus01.h"
#include "02_Bewegungsdaten/11_Kontostand/uUN_KontaktKontoStatus.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungenZuVorgangVerwalten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_ZahlungenZuVorgangVerwalten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungseingangNeuBearbeiten01.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "reporting/documents/ZahlungsAbfragen.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankKontoNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_AnsprechpartnerDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_KontakteDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowListWindow.h"
#include "import/uFO_ProduktbeschreibungenFormatierenDM.h"
#include "03_Kleinstammdaten/window/uFO_KleinStammdatenAnzeigenDM.h"
#include "03_Kleinstammdaten/window/KleinstammdatenAktionen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_KalkulationsvorlagenNeuBearbeitenDM.h"
#include "reporting/richtext/uFO_TextbausteinNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductPositionPages.h"
#include "01_Stammdaten/02_Artikelverwaltung/ProductStockServices.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_GekaufteProdukteDerKundenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_GelieferteProdukteDerLieferantenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_VerkaufspreisKalkulationNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFR_ProdukteDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preiskalkulation.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKontaktZuordnungNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/GridExportLookups.h"
#include "03_Kleinstammdaten/dialogs/uFO_AnredenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_BriefanredenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_LandNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_LieferKonditionenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_MehrwertSteuerSatzNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_ProduktEinheitenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_TitelNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_UmsatzsteuerbefreiungenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_WaehrungNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_ZahlungsBedingungenNeuBearbeiten01.h"
#include "maintenance/onlineupdate/uFO_OnlineErlaubnisAnzeigen01.h"
#include "maintenance/onlineupdate/uUN_Herunterladen.h"
#include "maintenance/onlineupdate/uUN_Onlineupdate.h"
#include "maintenance/onlineupdate/uUN_OnlineupdateProzess.h"
#include "maintenance/onlineupdate/uUN_WaehrungsUpdate.h"
#include "maintenance/uUN_DemodatenAktualisieren.h"
#include "maintenance/uFO_DatenbankReorganisationAnzeigen01.h"
#include "maintenance/uFR_DatenbankUpdateDM.h"
#include "maintenance/updates/uFR_UpdatesVersion2DM.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/PeriodFilterServices.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/ConfigurationService.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/uUN_StandardKontakte.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "configuration/dialog/uFR_Konfiguration_G_DruckUndExportOptionen01.h"
#include "configuration/dialog/uFR_Konfiguration_G_Firmendaten01.h"
#include "configuration/dialog/uFR_Konfiguration_G_Standardwerte01.h"
#include "configuration/numberranges/NumberRangeListPage.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeitenDM.h"
#include "configuration/numberranges/uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/dialog/uFR_Konfiguration_L_Ausgabeoptionen01.h"
#include "configuration/dialog/uFR_Konfiguration_L_NetzwerkInternet01.h"
#include "configuration/dialog/uFR_Konfiguration_L_Tabellen01.h"
#include "configuration/dialog/IndividualFieldsPage.h"
#include "configuration/dialog/uFR_Konfiguration_G_Dokumentenverwaltung01.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "documents/processing/uFO_InventurNeuBearbeitenDM.h"
#include "documents/processing/uFR_Inventuren01.h"
#include "documents/processing/uFR_Warenbuchungen01.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"
#include "documents/processing/uFR_Bestellvorschlaege01.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung_Abfragen.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_RichEditPopup01.h"
#include "maintenance/uUN_DatenbankWartungsRoutinen.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"
#include "reporting/documentstore/uFO_DokumentenKategorieNeuBearbeiten01.h"
#include "reporting/documentstore/uFR_Dokumentenverwaltung01.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"
#include "reporting/documents/uFO_VorgangsVorschauAnzeigen01.h"
#include "reporting/documents/uUN_AusgewaehlteVorgaengeAusgeben.h"
#include "reporting/uFO_ReportingDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "reporting/uUN_BenutzerdefinierteDesignerDialoge.h"
#include "reporting/uUN_Designvorgang.h"
#include "reporting/workshop/uFR_BriefpapierUndDruckvorlagen01.h"
#include "reporting/uUN_BenutzerdefiniertesVorschauPlugin.h"
#include "reporting/uUN_RAPFunktionen.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "maintenance/backup/uFO_Datensicherung01.h"
#include "maintenance/backup/uFO_DatensicherungsTaskNeuBearbeiten01.h"
#include "maintenance/backup/uFO_Datenwiederherstellung01.h"
#include "maintenance/backup/uFR_DatensicherungsUndWiederherstellungsVorlagen01.h"
#include "evaluations/uFO_ListenUndAuswertungenDM.h"
#include "evaluations/uFR_ListenUndAuswertungen01.h"
#include "evaluations/calendar/uFR_Kalender01.h"
#include "evaluations/calendar/uUN_KalenderErinnerungsFenster.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "reporting/lists/uFO_ListendruckDM.h"
#include "evaluations/uUN_StatistikFilterKriterien.h"

#include <QApplication>
#include <QPointer>
#include "maintenance/upgrade/UpgradeTabellenRoutinen.h"
#include "maintenance/upgrade/uFO_DatenbankUpgrade01.h"

#include <QScopeGuard>
#include <QMap>
#include <QSet>

namespace {

// Asked afresh by each hook instead of being captured once, so a hook always sees the
// configuration that is current when it runs. The result is a borrowed pointer, and null both
// before a configuration exists and after the destructor has reset it, so callers test it first.
TKonfiguration *konfiguration()
{
    TGlobal *g = Global();
    return g ? g->glKonfiguration.get() : nullptr;
}

// A right of the logged-on user by its field name ("xKunden_ListeAnzeigen").
bool rechtErteilt(const QString &name)
{
    // Global() has to exist when a right is tested, as it is used here without a test. A missing
    // user is an ordinary case, for example before logon, and means that the right is refused.
    const TBenutzer *b = Global()->glBenutzer.get();
    if (!b)
        return false;
    // The catalogue pairs a field name with a pointer to the matching member of the rights record.
    // The name must match exactly, upper and lower case included. On a match the member pointer is
    // applied to the user's own record, so a new right needs a catalogue entry and no change here.
    for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
        if (name == QLatin1String(e.FeldName))
            return ((*b->bnRechte).*(e.Feld)).RechtErteilt;
    // A name that the catalogue does not know counts as refused. A misspelt name therefore shows
    // up as a function that nobody may use, not as one that is open to all.
    return false;
}

// Document printing reads the payment figures through the payments library.
class PaymentPrintQueries : public ferolt::reporting::ZahlungsAbfragen
{
public:
    // The description comes from the record alone. The transaction belongs to the interface and is
    // left unnamed because no query is made through it here.
    QString KontaktKontoBeschreibungErmitteln(db::FbTransaction *, const ferolt::reporting::TKontaktKontoDatensatz &d) override
    {
        return ferolt::contactaccount::KontaktKontoBeschreibungErmitteln(d);
    }
    std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *t, std::int32_t id, TPreis &betrag) override
    {
        return ferolt::payments::HoleOffenenBetragZuRechnung(t, id, betrag);
    }
    std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *t, std::int32_t id, std::int32_t art,
                                                                   TPreis &betrag) override
    {
        return ferolt::payments::HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(t, id, art, betrag);
    }
    double HoleKontoSaldoVorDatum(db::FbTransaction *t, std::int32_t konto, const QDateTime &datum) override
    {
        return ferolt::payments::HoleKontoSaldoVorDatum(t, konto, datum);
    }
    // The interface wants four separate figures while the payments library fills one record, so
    // this method unpacks it. The library also takes the record before the two dates, an order
    // that differs from the interface.
    std::uint8_t HoleZahlungsbestandSummen(db::FbTransaction *t, std::int32_t konto, const QDateTime &von, const QDateTime &bis,
                                           double &ein, double &aus, double &einOffen, double &ausOffen) override
    {
        ferolt::payments::TZahlungsbestandSummen s;
        const std::uint8_t r = ferolt::payments::HoleZahlungsbestandSummen(t, konto, s, von, bis);
        // The four figures are copied whatever the result code says, so the outputs are
        // overwritten even when the query did not succeed. A caller has to judge them by the
        // returned code.
        ein = s.SummeEinnahmen;
        aus = s.SummeAusgaben;
        einOffen = s.SummeEinnahmenNichtZugeordnet;
        ausOffen = s.SummeAusgabenNichtZugeordnet;
        return r;
    }
    std::uint8_t KontoBewegungenImZeitraumOeffnen(db::FbCursor &c, const QDateTime &von, const QDateTime &bis) override
    {
        return ferolt::payments::KontoBewegungenImZeitraumOeffnen(c, von, bis);
    }
};

} // namespace

// Global() must already exist, since it is dereferenced from the first statement on. The
// configuration and lookup lists come first, and the hooks follow. Many steps only store a
// function, so the logon need not have happened yet: user, configuration and main window are
// looked up when the function is called.
ProgramServices::ProgramServices()
{
    // The one set of lookup lists, kept for the program's run; each logon reloads it.
    ferolt::configuration::installConfiguration(*Global(), &ferolt::lookups::installLookupLists(*Global()).ksdWaehrungen);
    // The nested call above fixes an order: the lookup lists must be installed before the
    // configuration, because the configuration receives the address of their currency list.
    // Splitting the two calls is possible only in that order.
    ferolt::lookups::installGridExportLookups();
    ListenUndAuswertungenInstallieren();
    // The list print runs an evaluation's query with the criteria shown last.
    ferolt::reporting::setAuswertungsAbfrage([](TAuswertungsDatenArt DatenArt, TAuswertungsArt Art, db::FbCursor &Cursor,
                                                ferolt::reporting::TDataSetRecords &Zusaetzlich) {
        // The cursor is handed on by address, so the evaluation opens the caller's own cursor, and
        // the extra records go into the caller's list. The lambda holds no state of its own.
        return AuswertungErmitteln(DatenArt, Art, nullptr, &Cursor, Zusaetzlich);
    });
    ferolt::lookups::installPositionClipboardVatCode();
    RAPFunktionenRegistrieren();
    BenutzerdefiniertesVorschauPluginRegistrieren();
    BenutzerdefinierteDesignerDialogeRegistrieren();
    ferolt::lookups::installPeriodFilterServices();
    ferolt::processing::installProcessingServices();
    AngebotsBearbeitungRegistrieren();
    AuftragsBearbeitungRegistrieren();
    LieferscheinBearbeitungRegistrieren();
    RechnungsBearbeitungRegistrieren();
    BestellungsBearbeitungRegistrieren();
    PreisanfrageBearbeitungRegistrieren();
    // A reference to the one shared object, so the assignments below reach each grid that asks
    // gridAktionsDienste(). A copy here would leave the grids without these services.
    GridAktionsDienste &grid = gridAktionsDienste();
    grid.rechtErteilt = rechtErteilt;
    grid.exportOrdner = [] {
        // Read at each export, because the folder depends on the company and can change with the
        // next logon. Without a configuration or path settings the answer is an empty string,
        // which callers must take as no known folder.
        TKonfiguration *k = konfiguration();
        return k && k->PfadEinstellungen() ? k->PfadEinstellungen()->DateiExportMitMandant() : QString();
    };
    grid.exportZielWaehlen = &ExportZielImDialogWaehlen;
    grid.benutzer = [](QString &vorname, QString &nachname) {
        // Without a logged-on user both strings stay as the caller passed them. A caller that
        // wants empty names in that case has to pass empty strings.
        if (const TBenutzer *b = Global()->glBenutzer.get()) {
            vorname = b->bnVorname;
            nachname = b->bnNachName;
        }
    };
    // Manual stock bookings test the user's rights and pick their product from the stock-kept
    // products of the booking's storage area.
    ferolt::processing::warenbuchungRechtPruefung() = rechtErteilt;
    // The parent widget offered by the hook is not used. The storage area is passed on as the last
    // argument and narrows the products on offer.
    ferolt::processing::warenbuchungProduktAuswahl() = [](QWidget *, std::int32_t lagerort) {
        std::int32_t id = 0;
        // Only result 1 counts as a choice. Other results become -1, so the caller needs to test
        // one number: product 25 chosen gives 25, a cancelled window gives -1 even if id was
        // changed in between.
        return ferolt::products::ProduktAuswaehlen(nullptr, id, daWarenbuchungen, 0, lagerort) == 1 ? id : -1;
    };
    // The product editor's stock page books in the editor's transaction.
    ferolt::products::produktWarenbuchung() = [](QWidget *, db::FbTransaction *t, int produkt, int buchung) {
        // One hook serves both cases, told apart by the booking number. Booking 17 opens that
        // booking for editing, while 0 or a negative number starts a new one for the product. Both
        // use the transaction handed in, so the booking stands or falls with the editor's other
        // changes.
        return buchung > 0 ? ferolt::processing::WarenbuchungBearbeiten(t, buchung, produkt) : ferolt::processing::WarenbuchungNeu(t, produkt);
    };
    // The product windows' stock figures and stock values.
    ferolt::products::produktBestandsInformationen() = [](db::FbTransaction *t, std::int32_t produkt, TBestandsInformationen &info) {
        return int(ferolt::processing::HoleBestandsInformationen(t, produkt, info));
    };
    // The service is handed over as a shared pointer and no copy is kept here. The destructor
    // passes nullptr to make the documents library let go of it.
    ferolt::documents::setDocumentTextVariables(std::make_shared<ferolt::reporting::DocumentTextVariablesService>());
    ferolt::payments::ZahlungsDiensteRegistrieren();
    // The payment windows for the lists that do not link the payments library.
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangVerwalten = [](db::FbTransaction *t, std::int32_t id, TVorgangsArt art) {
        // The hook has three arguments and the payments function four. The last one is fixed to
        // false for all lists that come in through this hook.
        return ferolt::payments::ZahlungenZuVorgangVerwalten(t, id, art, false);
    };
    ferolt::documents::paymentEditorHooks().ZahlungseingangNeu = ferolt::payments::ZahlungseingangNeu;
    ferolt::documents::paymentEditorHooks().ZahlungseingangBearbeiten = ferolt::payments::ZahlungseingangBearbeiten;
    // The payments page of the invoice editor: the page's data module lives and goes with its frame.
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameErzeugen = ferolt::payments::ZahlungsSeiteFuerEditorErzeugen;
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameAktualisieren = ferolt::payments::ZahlungsSeiteFuerEditorAktualisieren;
    // Deleting the frame also deletes its child objects, which is how the page's data module goes
    // with it. A null pointer is allowed, as delete then does nothing. The flag is part of the
    // hook's signature and has no effect here.
    ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameFreigeben = [](QWidget *w, bool) { delete w; };
    ferolt::documents::paymentEditorHooks().MahnungNeu = ferolt::dunning::MahnungNeu;
    // The object has no fields and passes each call straight on, so one instance can serve all
    // print jobs.
    ferolt::reporting::setZahlungsAbfragen(std::make_shared<PaymentPrintQueries>());
    // After the payments' reads: the dunning reads stand on them.
    ferolt::dunning::MahnwesenRegistrieren();
    // A plain function is stored in the slot, so the products library can fill text variables
    // without linking the reporting library. The destructor empties the slot again.
    ferolt::products::produktTextvariablenFueller() = ferolt::reporting::ProduktTextvariablenWerteLesen;
    ferolt::products::produktListenHooks().ProduktbeschreibungenFormatieren = ProduktbeschreibungenFormatieren;
    // The rich-text pop-up of the product lists gets the full formatting toolbar.
    richTextToolbarFactory() = [](QTextEdit *editor, QToolBar *panel) -> QObject * {
        // The controller is created without a parent and no pointer to it is kept here. The
        // returned pointer is the caller's handle on it.
        auto *controller = new ferolt::reporting::TFO_RichViewControllerDM;
        // The options are a local copy of the standard set, so the colour choice switched on below
        // applies to this pop-up and leaves the standard for other toolbars alone.
        ferolt::reporting::TRichViewEditToolBarOptionen o = ferolt::reporting::RichViewEditToolBarStandardOptionen();
        o.rvetboFarbAuswahlUebercxColorComboBox = true;
        controller->RichViewEditToolbarRegistrieren(editor, panel, {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, o,
                                                    ferolt::reporting::rvetbvProduktbeschreibung);
        return controller;
    };
    ferolt::products::produktLagerwert() = [](db::FbTransaction *t, double &ek, double &vk) {
        return int(ferolt::processing::ErmittleLagerwert(t, ek, vk));
    };
    // All entries written through h land in the one shared hook object of the main window. The
    // destructor replaces that object as a whole, so an entry added here needs no clearing line of
    // its own there.
    MainWindowHooks &h = mainWindowHooks();
    // The upgrade from version 1 writes into the logged-on user's folders.
    DatenbankUpgradeRegistrieren();
    // The pointer leads into the configuration and is good only as long as that configuration
    // lives. It is fetched at each call for this reason and must not be stored across a logon.
    // Before a configuration exists the answer is null.
    UpgradeProgrammPfade() = []() -> const TPfadEinstellungen * {
        TGlobal *g = Global();
        return g && g->glKonfiguration ? g->glKonfiguration->PfadEinstellungen() : nullptr;
    };
    // This is the same function that the product editor's stock page uses, but with no outer
    // transaction and product 0, so the booking starts without a given product.
    h.WarenbuchungErfassen = [] { ferolt::processing::WarenbuchungNeu(nullptr, 0); };
    h.InventurErfassen = [] { ferolt::processing::InventurNeu(nullptr); };
    h.DatenimportNeuBearbeiten = [] { DatenimportNeuBearbeiten(); };
    // The stock overviews: every booking, and the inventories with their positions.
    h.Seiten[size_t(iabWarenbuchungen)].anzeigen = [](QWidget *panel, int, int, int) -> QWidget * {
        // Each page entry takes the panel and three numbers, of which a page names only those it
        // uses. Showing the list comes first and the frame is fetched afterwards, because the main
        // window needs the widget that the first call has put into the panel.
        ferolt::processing::WarenbuchungenListeAnzeigen(nullptr, panel);
        return ferolt::processing::WarenbuchungenFrame();
    };
    // Closing a page and releasing it are two different calls. Leaving the work area ends in the
    // Schliessen function, while the Freigeben function is called from the destructor. A new page
    // of this kind needs both.
    h.Seiten[size_t(iabWarenbuchungen)].schliessen = [] { ferolt::processing::WarenbuchungenListeSchliessen(); };
    h.Seiten[size_t(iabInventuren)].anzeigen = [](QWidget *panel, int, int, int) -> QWidget * {
        ferolt::processing::InventurenListeAnzeigen(nullptr, panel);
        return ferolt::processing::InventurenFrame();
    };
    h.Seiten[size_t(iabInventuren)].schliessen = [] { ferolt::processing::InventurenListeSchliessen(); };
    // The backup and restore templates.
    h.Seiten[size_t(iabDatensicherungsVorlagen)].anzeigen = [](QWidget *panel, int, int, int) -> QWidget * {
        // The same two steps as for the stock overviews: the show call takes the panel, and the
        // frame is fetched from its own function for the main window.
        DatensicherungsVorlagenAnzeigen(nullptr, panel);
        return DatensicherungsVorlagenFrame();
    };
    h.Seiten[size_t(iabDatensicherungsVorlagen)].schliessen = [] { DatensicherungsVorlagenFrameFreigeben(); };
    // The print-layout workshop: every letterhead and document template.
    h.Seiten[size_t(iabDruckLayoutWerkstatt)].anzeigen = [](QWidget *panel, int, int, int) -> QWidget * {
        return ferolt::workshop::BriefpapierUndDruckvorlagenFrameErzeugen(panel, false);
    };
    h.Seiten[size_t(iabDruckLayoutWerkstatt)].schliessen = [] { ferolt::workshop::BriefpapierUndDruckvorlagenFrameFreigeben(); };
    // The payments of an own account.
    h.Seiten[size_t(iabZahlungen)].anzeigen = [](QWidget *panel, int, int, int) -> QWidget * {
        return ferolt::payments::ZahlungseingaengeFrameAnzeigen(panel);
    };
    h.Seiten[size_t(iabZahlungen)].schliessen = [] { ferolt::payments::ZahlungseingaengeFrameSchliessen(); };
    // The evaluation pages, each in the content panel with the filter bar on top.
    h.Seiten[size_t(iabAuswertungenUmsatz)].anzeigen = [](QWidget *panel, int, int, int) {
        // The evaluation entries return the widget of the open call directly and let the lambda
        // deduce its return type. Pages that return a derived frame through a second call spell
        // out QWidget * instead.
        return UmsatzAuswertungOeffnen(nullptr, panel, sfkpOben);
    };
    h.Seiten[size_t(iabAuswertungenUmsatz)].schliessen = [] { UmsatzAuswertungSchliessen(); };
    h.Seiten[size_t(iabAuswertungenAuftragseingang)].anzeigen = [](QWidget *panel, int, int, int) {
        return AuftragseingangAuswertungOeffnen(nullptr, panel, sfkpOben);
    };
    h.Seiten[size_t(iabAuswertungenAuftragseingang)].schliessen = [] { AuftragseingangAuswertungSchliessen(); };
    h.Seiten[size_t(iabAuswertungenRohertrag)].anzeigen = [](QWidget *panel, int, int, int) {
        return RohertragAuswertungOeffnen(nullptr, panel, sfkpOben);
    };
    h.Seiten[size_t(iabAuswertungenRohertrag)].schliessen = [] { RohertragAuswertungSchliessen(); };
    h.Seiten[size_t(iabAuswertungenOffenePosten)].anzeigen = [](QWidget *panel, int, int, int) {
        return OPListeAuswertungOeffnen(nullptr, panel, sfkpOben);
    };
    h.Seiten[size_t(iabAuswertungenOffenePosten)].schliessen = [] { OPListeAuswertungSchliessen(); };
    // The calendar: kalender1 is the day to go to as a Julian day (0: today).
    h.Seiten[size_t(iabKalender)].anzeigen = [](QWidget *panel, int, int kalender1, int) -> QWidget * {
        // A number above 0 is turned back into a date, for example 2451545 into 1 January 2000.
        // With 0 or less an invalid QDate is passed, which the calendar takes as today.
        return ferolt::calendar::KalenderAnzeigen(panel, kalender1 > 0 ? QDate::fromJulianDay(kalender1) : QDate());
    };
    h.Seiten[size_t(iabKalender)].schliessen = [] { ferolt::calendar::KalenderFrameSchliessen(); };
    ferolt::calendar::KalenderEditorKlassenRegistrieren();
    // The reminder window follows the reminders of the logged-on user.
    if (Global()->glKalenderErinnerungen)
        ferolt::calendar::KalenderErinnerungenEinrichten(*Global()->glKalenderErinnerungen);
    // This and the two calls after it only register, so no page is opened here. Their pages are
    // built when a user asks for them.
    ferolt::contactaccount::KontaktKontoRegistrieren();
    ferolt::processing::InventurenJahresbereichRegistrieren();
    ferolt::processing::BestellvorschlaegeJahresbereichRegistrieren();
    // Runs at each logon and so must be repeatable. With no configuration the settings are
    // skipped, yet the reporting module, the file icons and the templates are still prepared. The
    // order matters: settings before the user's paths, and the old reporting module gone before
    // the new one is made.
    h.KonfigurationLaden = [] {
        if (TKonfiguration *k = konfiguration()) {
            k->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
            k->AktualisiereBenutzerBezogenePfade(nullptr);
        }
        // Each logon gives the reporting data module the data dictionary of its company.
        ReportingDatenmodulFreigeben();
        // Without the release just before it, a second logon would go on with the module of the
        // company used earlier.
        ReportingDatenmodulBereitstellen(nullptr);
        DateiIconsBereitstellen(nullptr);
        // A fresh company gets the shipped templates; a later logon adds only what is missing.
        SystemvorlagenBereitstellen(nullptr);
    };
    // The rights test is handed in, so the starting area is chosen with the logged-on user's
    // rights in view. Without a configuration there is nothing to choose from and the logon area
    // is the answer.
    h.HoleAktuellenAnsichtsBereichIndex = [] {
        TKonfiguration *k = konfiguration();
        return k ? int(k->AnsichtsBereich()->HoleAktuellenAnsichtsBereichIndex(rechtErteilt)) : int(iabBenutzerAnmeldung);
    };
    // The number is cast to the enumeration without a range test, so the main window must pass a
    // real area index. Without a configuration the call does nothing.
    h.ZuletztAngezeigtenBereichSpeichern = [](int bereich) {
        if (TKonfiguration *k = konfiguration())
            k->AnsichtsBereich()->ZuletztAngezeigtenBereichSpeichern(nullptr, TIndexAnsichtsBereich(bereich));
    };
    h.StartBereichAutomatischSpeichern = [] {
        TKonfiguration *k = konfiguration();
        // Asking k first keeps the second half from using a null pointer. With no configuration
        // the answer is true, the same as for the automatic setting.
        return !k || k->AnsichtsBereich()->SpeicherTyp() == abstAutomatisch;
    };
    // Backup and restore enter through one call; its wizards register with the entry.
    h.DatensicherungAufrufen = [](int art) {
        // Only the flag goes back to the main window. It starts as false, so a run that never sets
        // it reports no older version. The kind is narrowed to eight bits and therefore has to lie
        // between 0 and 255.
        bool aeltereVersion = false;
        DatensicherungAufrufen(std::uint8_t(art), aeltereVersion);
        return aeltereVersion;
    };
    DatensicherungsAssistentenRegistrieren();
    // "Einstellungen" → "Automatische Datensicherung...": the row of the logged-on company and
    // the program's crontab task.
    h.DatensicherungsTaskNeuBearbeiten = [] { DatensicherungsTaskBearbeiten(nullptr, 1); };
    // The day's exchange rates: one source for the background task and the currency windows,
    // fetching only with the user's permission.
    if (TGlobal *g = Global()) {
        // One object is shared by Global() and the background task, so both see the same last
        // update time. The local pointer ends with this block, and the shared pointers keep the
        // source alive. The background task is optional, hence the inner test.
        auto kurse = std::make_shared<ferolt::onlineupdate::TWaehrungsUpdate>();
        g->glWechselKurse = kurse;
        if (g->glThreadAufgaben) {
            g->glThreadAufgaben->KursQuelle = kurse;
            g->glThreadAufgaben->ProxyLesen = ferolt::onlineupdate::EingestellterProxy;
        }
    }
    // The currency windows get the time through Global() instead of holding the source themselves.
    // Before a source exists they receive an invalid QDateTime.
    ferolt::lookupdialogs::letzteWechselkursAktualisierung() = [] {
        TGlobal *g = Global();
        return g && g->glWechselKurse ? g->glWechselKurse->LetzterUpdateZeitpunkt() : QDateTime();
    };
    h.OnlineErlaubnisAbfragen = [](bool nurWennNichtGesetzt) { ferolt::onlineupdate::OnlineErlaubnisAbfragen(nurWennNichtGesetzt); };
    h.OnlineupdateMitAdminRechtenStarten = [](bool warten, bool nurPruefen, bool &neuStarten) {
        // The exit code starts at -1 so that a start which never delivers one is not mistaken for
        // a request to restart. neuStarten is written on each call, whatever the caller had in it,
        // while the result code r travels back separately.
        int ende = -1;
        const std::uint8_t r = ferolt::onlineupdate::OnlineupdateAusHauptprogrammStarten(warten, nurPruefen, ende);
        neuStarten = ende == ferolt::onlineupdate::NeustartExitCode;
        return r;
    };
    h.PruefeObUpdatesVorhanden = [](std::function<void(const QString &)> gefunden) {
        // The callback is moved on, not copied, since the hook has no further use for it.
        ferolt::onlineupdate::AutomatischeOnlineUpdatePruefung(std::move(gefunden));
    };
    h.DemodatenAktualisieren = [] { DemodatenAktualisieren(); };
    // The update page takes the content area while it runs; what was shown there comes back.
    h.DatenbankUpdateDurchfuehren = [] {
        // The main window may be missing. Then panel stays null, nothing is hidden and the update
        // page is shown without a parent.
        TFO_HauptFenster01 *w = TFO_HauptFenster01::instance();
        QWidget *panel = w ? w->PanelContainer : nullptr;
        // Guarded pointers, because a hidden page may be deleted while the update runs. Such an
        // entry turns null by itself and is skipped when the pages are shown again. Plain pointers
        // would dangle.
        QList<QPointer<QWidget>> verborgen;
        if (panel) {
            // Only direct children need hiding, as a hidden widget takes its descendants with it.
            // Only visible ones are remembered, so a page that was hidden before the update stays
            // hidden after it.
            for (QWidget *c : panel->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (c->isVisible()) {
                    verborgen << c;
                    c->hide();
                }
            // With updates switched off on the panel the update page would not be painted, so they
            // are switched on before it appears.
            panel->setUpdatesEnabled(true);
        }
        // The guard runs on each way out of the lambda, an exception included. It releases the
        // update page first and shows the old pages afterwards, so the two never share the panel.
        // The list is captured by value, which gives the guard its own copy.
        const auto freigeben = qScopeGuard([verborgen] {
            DatenbankUpdateFreigeben();
            for (const QPointer<QWidget> &c : verborgen)
                if (c)
                    c->show();
        });
        // The page must be there before the run starts, as the next call works without any
        // argument for it. The run's result is computed before the guard takes the page away.
        DatenbankUpdateAnzeigen(nullptr, panel);
        return DatenbankUpdateDurchfuehren();
    };
    h.DatenbankReorganisationAnzeigen = [] { DatenbankReorganisationAnzeigen(); };
    UpdateModuleRegistrieren();
    // The record is filled completely and then handed over in one piece. Changing this local
    // variable after setDienste would not be a way to alter the service functions. The destructor
    // hands over an empty record.
    servicefunktionen::Dienste dienste;
    dienste.GeneratorenAbgleichen = [](db::FbTransaction *t) { return int(AlleGeneratorenAufMaxIDSetzen(t)); };
    dienste.PasswortZuruecksetzenAnzeigen = PasswortZuruecksetzenAnzeigen;
    dienste.VorlagenBearbeitungAnzeigen = ferolt::workshop::VorlagenBearbeitungAnzeigen;
    servicefunktionen::setDienste(dienste);
    // The eight calls from here on register the document kinds. The lookup dialogs further down
    // find such registrations by table name when a user opens them, not while this constructor
    // runs.
    ferolt::offers::registerOfferParts();
    ferolt::orders::registerOrderParts();
    ferolt::creditnotes::registerCreditNoteParts();
    ferolt::letters::registerLetterParts();
    ferolt::deliverynotes::registerDeliveryNoteParts();
    ferolt::invoices::registerInvoiceParts();
    ferolt::purchaseorders::registerPurchaseOrderParts();
    ferolt::pricerequests::PreisanfrageEintraegeInstallieren();
    // Every small lookup list opens in the small-master-data window; the purchase-price templates
    // (48) keep their own list.
    h.KleinStammdatenFensterAnzeigen = [](int gruppe) {
        // Group 48 is handled before the general window sees it. The test for existing groups
        // below makes the same exception, and the two must stay in step: otherwise the entry would
        // be offered without its window or the window would exist without being offered.
        if (gruppe == 48) {
            ferolt::products::KalkulationsvorlagenAnzeigen(nullptr, klktEinkaufspreiskalkulation);
            return;
        }
        ferolt::lookupwindow::KleinStammdatenFensterAnzeigen(gruppe);
    };
    {
        // The dialogs the small-master-data window opens, by table.
        namespace ld = ferolt::lookupdialogs;
        namespace pr = ferolt::products;
        using ferolt::lookupwindow::TKleinstammdatenEintrag;
        // Each table name maps to a pair of functions. The first creates a row and gets the
        // group's extra number, such as a kind or type. The second edits a row and gets its id
        // followed by that number. The key must equal the table name letter for letter, or the
        // window finds no dialog.
        auto &e = ferolt::lookupwindow::kleinstammdatenEintraege();
        // The extra number is the kind of contact category for a new row. Editing ignores it,
        // because the row is found by its id.
        e[QStringLiteral("SUP_CONTACT_CATEGORIES")] = {
            [](int art) { return ferolt::contacts::KontaktKategorieNeu(nullptr, std::uint8_t(art), QString()); },
            [](int id, int) { return ferolt::contacts::KontaktKategorieBearbeiten(nullptr, id); }};
        // A country has no kind, so the extra number is dropped in both functions. The tables
        // below that leave the argument unnamed work in the same way.
        e[QStringLiteral("SUP_COUNTRIES")] = {[](int) { return ld::LandNeuAnlegen(nullptr); },
                                              [](int id, int) { return ld::LandBearbeiten(nullptr, id); }};
        e[QStringLiteral("SUP_CURRENCIES")] = {[](int) { return ld::WaehrungNeuAnlegen(nullptr); },
                                               [](int id, int) { return ld::WaehrungBearbeiten(nullptr, id); }};
        e[QStringLiteral("SUP_DELIVERY_CONDITIONS")] = {[](int) { return ld::LieferKonditionNeuAnlegen(nullptr, QString()); },
                                                        [](int id, int) { return ld::LieferKonditionBearbeiten(nullptr, id); }};
        e[QStringLiteral("SUP_PRODUCT_ENTITIES")] = {[](int) { return ld::ProduktEinheitNeuAnlegen(nullptr, QString()); },
                                                     [](int id, int) { return ld::ProduktEinheitBearbeiten(nullptr, id); }};
        e[QStringLiteral("SUP_SALUTATIONS")] = {[](int) { return ld::AnredeNeuAnlegen(nullptr, QString()); },
                                                [](int id, int) { return ld::AnredeBearbeiten(nullptr, id); }};
        e[QStringLiteral("SUP_TITLES")] = {[](int) { return ld::TitelNeuAnlegen(nullptr, QString()); },
                                           [](int id, int) { return ld::TitelBearbeiten(nullptr, id); }};
        // The middle argument is fixed to false here. The editors' own entry for the same dialog
        // further down sets it from its kind number instead.
        e[QStringLiteral("SUP_SALUTATORY_ADDRESSES")] = {[](int) { return ld::BriefanredeNeuAnlegen(nullptr, false, QString()); },
                                                         [](int id, int) { return ld::BriefanredeBearbeiten(nullptr, id); }};
        e[QStringLiteral("SUP_VAT_EXEMPTION_REASONS")] = {[](int) { return ld::UmsatzsteuerbefreiungNeuAnlegen(nullptr); },
                                                          [](int id, int) { return ld::UmsatzsteuerbefreiungBearbeiten(nullptr, id); }};
        // The price list dialogs, like the other product dialogs below, return their own result
        // types, so the results are converted to int to fit the table's functions.
        e[QStringLiteral("SUP_PRICELISTS")] = {[](int) { return int(pr::PreislisteNeu(nullptr, 0, QString())); },
                                               [](int id, int) { return int(pr::PreislisteBearbeiten(nullptr, id)); }};
        e[QStringLiteral("SUP_PRODUCT_CATEGORIES")] = {[](int) { return int(pr::ProduktKategorieNeu(nullptr, QString())); },
                                                       [](int id, int) { return int(pr::ProduktKategorieBearbeiten(nullptr, id)); }};
        // The extra number is cast to the calculation type without a range test, so the window has
        // to pass a valid one.
        e[QStringLiteral("SUP_CALCULATION_TEMPLATES")] = {
            [](int typ) { return int(pr::KalkulationsvorlageNeu(nullptr, TKalkulationsTyp(typ))); },
            [](int id, int) { return int(pr::KalkulationsvorlageBearbeiten(nullptr, id)); }};
        // KIND 1 to 9 of the templates are the document kinds 0 to 8 of the dialog.
        e[QStringLiteral("SUP_TEXT_TEMPLATES")] = {
            [](int kind) { return ferolt::reporting::TextbausteinNeuAnzeigen(nullptr, kind - 1); },
            [](int id, int) { return ferolt::reporting::TextbausteinBearbeitenAnzeigen(nullptr, id); }};
        e[QStringLiteral("SUP_DOCUMENT_CATEGORIES")] = {
            [](int art) { return DokumentenKategorieNeuAnzeigen(nullptr, TDokumentArt(art)); },
            [](int id, int) { return DokumentenKategorieBearbeitenAnzeigen(nullptr, id); }};
        // The categories and states of the document kinds register with their kinds.
        for (const char *t : {"SUP_OFFER_CATEGORIES", "SUP_OFFER_STATES", "SUP_ORDER_CATEGORIES", "SUP_ORDER_STATES",
                              "SUP_DELIVERY_CATEGORIES", "SUP_DELIVERY_STATES", "SUP_INVOICE_CATEGORIES", "SUP_CREDIT_CATEGORIES",
                              "SUP_LETTER_CATEGORIES", "SUP_LETTER_STATES", "SUP_PURCHASE_ORDER_CATEGORIES",
                              "SUP_PRICE_INQUIRY_CATEGORIES", "SUP_PRICE_INQUIRY_STATES"}) {
            // The lambdas outlive the loop, so each holds its own QString copy of the table name.
            // A reference to tabelle would point to a string that is gone after the pass.
            const QString tabelle = QLatin1String(t);
            e[tabelle] = {[tabelle](int) {
                              // The registration is looked up at the moment of use, which makes
                              // the order of registering and filling this table unimportant. If
                              // the table has no entry, or its entry has no function for a new
                              // row, the result is -2 and no dialog opens.
                              const auto *d = ferolt::documenteditors::documentLookupRowEntry(tabelle);
                              return d && d->Neu ? d->Neu(nullptr, true) : -2;
                          },
                          [tabelle](int id, int) {
                              // The same fallback for editing. The two functions are tested one by
                              // one, so a kind may offer a dialog for new rows without one for
                              // editing, or the reverse.
                              const auto *d = ferolt::documenteditors::documentLookupRowEntry(tabelle);
                              return d && d->Bearbeiten ? d->Bearbeiten(nullptr, id) : -2;
                          }};
        }
        // The one entry whose editing dialog also needs the extra number: the category goes along
        // with the id.
        e[QStringLiteral("SUP_PAYMENT_CONDITIONS")] = {
            [](int kategorie) { return ld::ZahlungsBedingungNeuAnlegen(nullptr, kategorie, QString()); },
            [](int id, int kategorie) { return ld::ZahlungsBedingungBearbeiten(nullptr, id, kategorie); }};
    }
    // Group 48 has its own list and is therefore answered here, before the window's own groups are
    // asked.
    h.KleinStammdatenGruppeVorhanden = [](int gruppe) {
        return gruppe == 48 || ferolt::lookupwindow::KleinStammdatenGruppeVorhanden(gruppe);
    };
    h.DatensicherungVorhanden = [](int art) {
        const DatensicherungsFenster &f = datensicherungsFenster();
        // Kind 1 asks for the backup window and kind 2 for the restore window. Other numbers give
        // false. The slots are read at each call, so a window registered later is found too.
        return art == 1 ? bool(f.Sicherung) : art == 2 ? bool(f.Wiederherstellung) : false;
    };
    // The products list and the stock overview are one page with two queries.
    for (const TIndexAnsichtsBereich bereich : {iabProdukte, iabBestandsuebersicht}) {
        // The area is captured by value, giving each pass its own callback. For iabProdukte it
        // opens the list with daProdukte, for iabBestandsuebersicht with daBestandsuebersicht.
        // Both areas close through the same function, as they share the page.
        h.Seiten[size_t(bereich)].anzeigen = [bereich](QWidget *panel, int, int, int) {
            return ferolt::products::ProdukteListeAnzeigen(nullptr, panel, bereich == iabProdukte ? daProdukte : daBestandsuebersicht);
        };
        h.Seiten[size_t(bereich)].schliessen = [] { ferolt::products::ProdukteListeSchliessen(); };
    }
    for (const TIndexAnsichtsBereich bereich : {iabKunden, iabLieferanten}) {
        // Customers and suppliers share one page in the same manner, and only the contact type
        // differs: iabKunden gives ktKunden, iabLieferanten gives ktLieferanten.
        h.Seiten[size_t(bereich)].anzeigen = [bereich](QWidget *panel, int, int, int) {
            return ferolt::contacts::KontakteListeAnzeigen(nullptr, panel, bereich == iabKunden ? ktKunden : ktLieferanten);
        };
        h.Seiten[size_t(bereich)].schliessen = [] { ferolt::contacts::KontakteListeSchliessen(); };
    }
    h.Seiten[size_t(iabAnsprechpartner)].anzeigen = [](QWidget *panel, int, int, int) {
        return ferolt::contacts::AnsprechpartnerListeAnzeigen(nullptr, panel);
    };
    h.Seiten[size_t(iabAnsprechpartner)].schliessen = [] { ferolt::contacts::AnsprechpartnerListeSchliessen(); };
    h.Seiten[size_t(iabGelieferteProdukteDerLieferanten)].anzeigen = [](QWidget *panel, int, int, int) {
        return ferolt::products::GelieferteProdukteDerLieferantenAnzeigen(nullptr, panel, daLieferanten, 0, true, false);
    };
    h.Seiten[size_t(iabGelieferteProdukteDerLieferanten)].schliessen = [] {
        ferolt::products::GelieferteProdukteDerLieferantenSchliessen();
    };
    h.Seiten[size_t(iabGekaufteProdukteDerKunden)].anzeigen = [](QWidget *panel, int, int, int) {
        return ferolt::products::GekaufteProdukteDerKundenAnzeigen(nullptr, panel, daKunden, 0, true, false);
    };
    h.Seiten[size_t(iabGekaufteProdukteDerKunden)].schliessen = [] { ferolt::products::GekaufteProdukteDerKundenSchliessen(); };
    ferolt::products::ProduktPositionsSeitenAnbieterInstallieren();
    // The order proposals: all from the menu (-1), the open ones from the start page (-2).
    h.Seiten[size_t(iabBestellvorschlaege)].anzeigen = [](QWidget *panel, int status, int, int) {
        return ferolt::processing::BestellvorschlaegeListeAnzeigen(nullptr, panel, status, {});
    };
    h.Seiten[size_t(iabBestellvorschlaege)].schliessen = [] { ferolt::processing::BestellvorschlaegeListeSchliessen(); };
    // Quotes and orders: the status filter of the company overview; a conversion's switch of the
    // work area goes through the main window.
    const auto vorgangsAnsichtWechseln = [](ferolt::documents::TVorgangsArt art) {
        // The main window is looked up when the switch is asked for, so the lists hold no pointer
        // to it and a request without a main window is ignored. The lambda captures nothing and
        // can be copied freely into the page entries below.
        if (TFO_HauptFenster01 *w = TFO_HauptFenster01::instance())
            w->VorgangsAnsichtWechseln(w, int(art));
    };
    h.Seiten[size_t(iabAngebote)].anzeigen = [vorgangsAnsichtWechseln](QWidget *panel, int status, int, int) {
        // The list is shown before its data module is asked for, since the module may not exist
        // until then. The event is set again at each showing, so a module made anew also gets it.
        // Without it a conversion could not move the user to the new document's list.
        QWidget *w = ferolt::offers::AngeboteListeAnzeigen(nullptr, panel, status);
        if (ferolt::offers::TFR_AngeboteDM *d = ferolt::offers::AngeboteDaten())
            d->AnsichtsWechselEvent = vorgangsAnsichtWechseln;
        return w;
    };
    h.Seiten[size_t(iabAngebote)].schliessen = [] { ferolt::offers::AngeboteListeSchliessen(); };
    h.Seiten[size_t(iabAuftraege)].anzeigen = [vorgangsAnsichtWechseln](QWidget *panel, int status, int, int) {
        QWidget *w = ferolt::orders::AuftraegeListeAnzeigen(nullptr, panel, status);
        if (ferolt::orders::TFR_AuftraegeDM *d = ferolt::orders::AuftraegeDaten())
            d->AnsichtsWechselEvent = vorgangsAnsichtWechseln;
        return w;
    };
    h.Seiten[size_t(iabAuftraege)].schliessen = [] { ferolt::orders::AuftraegeListeSchliessen(); };
    // Credit notes and letters take the status filter like the other documents, but no switch of
    // the work area is connected to them here.
    h.Seiten[size_t(iabGutschriften)].anzeigen = [](QWidget *panel, int status, int, int) {
        return ferolt::creditnotes::GutschriftenListeAnzeigen(nullptr, panel, status);
    };
    h.Seiten[size_t(iabGutschriften)].schliessen = [] { ferolt::creditnotes::GutschriftenListeSchliessen(); };
    h.Seiten[size_t(iabBriefe)].anzeigen = [](QWidget *panel, int status, int, int) {
        return ferolt::letters::BriefeListeAnzeigen(nullptr, panel, status);
    };
    h.Seiten[size_t(iabBriefe)].schliessen = [] { ferolt::letters::BriefeListeSchliessen(); };
    // The start page: its figures and rows open their lists through the main window.
    h.Seiten[size_t(iabUebersischt)].anzeigen = [](QWidget *panel, int, int, int) -> QWidget * {
        ferolt::startpage::TFR_FirmenUebersicht01 *f = ferolt::startpage::FirmenUebersichtAnzeigen(nullptr, panel);
        // The events belong to the data module and are set after the page has been shown. If there
        // is no module, the page still appears, but without these two connections to the main
        // window.
        if (ferolt::startpage::TFR_FirmenUebersichtDM *d = ferolt::startpage::FirmenUebersichtDM()) {
            d->OnFavoritenClickEvent = [](QObject *, int bereich, int status, const QDate &datum) {
                // A valid date travels as its Julian day number and an invalid one as 0. For 1
                // January 2000 the main window gets 2451545 and the calendar page turns it back
                // into that date. With 0 the calendar opens at today.
                if (TFO_HauptFenster01 *w = TFO_HauptFenster01::instance())
                    w->AnsichtsbereichWechseln(bereich, status, false, datum.isValid() ? int(datum.toJulianDay()) : 0, 0);
            };
            d->OnFavoritenChangeEvent = [](QObject *) {
                if (TFO_HauptFenster01 *w = TFO_HauptFenster01::instance())
                    w->FavoritenAnzeigen();
            };
        }
        return f;
    };
    h.Seiten[size_t(iabUebersischt)].schliessen = [] { ferolt::startpage::FirmenUebersichtSchliessen(); };
    h.Seiten[size_t(iabMahnungen)].anzeigen = [](QWidget *panel, int, int, int) {
        return ferolt::dunning::MahnungenFrameAnzeigen(nullptr, panel);
    };
    h.Seiten[size_t(iabMahnungen)].schliessen = [] { ferolt::dunning::MahnungenFrameSchliessen(); };
    h.Seiten[size_t(iabLieferscheine)].anzeigen = [vorgangsAnsichtWechseln](QWidget *panel, int status, int, int) {
        // The same order as for quotes: show the list, then connect its data module, then return
        // the widget. Invoices, purchase orders and price inquiries below follow it too.
        QWidget *w = ferolt::deliverynotes::LieferscheineListeAnzeigen(nullptr, panel, status);
        if (ferolt::deliverynotes::TFR_LieferscheineDM *d = ferolt::deliverynotes::LieferscheineDaten())
            d->AnsichtsWechselEvent = vorgangsAnsichtWechseln;
        return w;
    };
    h.Seiten[size_t(iabLieferscheine)].schliessen = [] { ferolt::deliverynotes::LieferscheineListeSchliessen(); };
    h.Seiten[size_t(iabRechnungen)].anzeigen = [vorgangsAnsichtWechseln](QWidget *panel, int status, int, int) {
        QWidget *w = ferolt::invoices::RechnungenListeAnzeigen(nullptr, panel, status);
        if (ferolt::invoices::TFR_RechnungenDM *d = ferolt::invoices::RechnungenDaten())
            d->AnsichtsWechselEvent = vorgangsAnsichtWechseln;
        return w;
    };
    h.Seiten[size_t(iabRechnungen)].schliessen = [] { ferolt::invoices::RechnungenListeSchliessen(); };
    h.Seiten[size_t(iabBestellungen)].anzeigen = [vorgangsAnsichtWechseln](QWidget *panel, int status, int, int) {
        QWidget *w = ferolt::purchaseorders::BestellungenListeAnzeigen(nullptr, panel, status);
        if (ferolt::purchaseorders::TFR_BestellungenDM *d = ferolt::purchaseorders::BestellungenDaten())
            d->AnsichtsWechselEvent = vorgangsAnsichtWechseln;
        return w;
    };
    h.Seiten[size_t(iabBestellungen)].schliessen = [] { ferolt::purchaseorders::BestellungenListeSchliessen(); };
    h.Seiten[size_t(iabPreisanfragen)].anzeigen = [vorgangsAnsichtWechseln](QWidget *panel, int status, int, int) {
        QWidget *w = ferolt::pricerequests::PreisanfragenListeAnzeigen(nullptr, panel, status);
        if (ferolt::pricerequests::TFR_PreisanfragenDM *d = ferolt::pricerequests::PreisanfragenDaten())
            d->AnsichtsWechselEvent = vorgangsAnsichtWechseln;
        return w;
    };
    h.Seiten[size_t(iabPreisanfragen)].schliessen = [] { ferolt::pricerequests::PreisanfragenListeSchliessen(); };
    h.EinrichtungsDialogAnzeigen = [] { return int(EinrichtungsDialogAnzeigen(nullptr)); };
    // The configuration dialog and the pages built so far; the callers hand in no transaction.
    ferolt::configurationdialog::DruckUndExportOptionenSeiteRegistrieren();
    ferolt::configurationdialog::AusgabeoptionenSeiteRegistrieren();
    ferolt::configurationdialog::NetzwerkInternetSeiteRegistrieren();
    ferolt::configurationdialog::FirmendatenSeiteRegistrieren();
    ferolt::configurationdialog::StandardwerteSeiteRegistrieren();
    // The default contacts of the documents carry the main address block of their contact.
    ferolt::configuration::TStandardKontakte::setAnschriftQuelle([](db::FbTransaction *t, std::int32_t id) {
        // A temporary address object is enough, as only the finished text block is returned. The
        // query runs in the transaction of the caller.
        return TAdresse().DokumentenHauptAnschrift(t, id, dafKeineAngabe);
    });
    ferolt::configurationdialog::TabellenSeiteRegistrieren();
    ferolt::configurationdialog::IndividuelleFelderSeitenRegistrieren();
    ferolt::configurationdialog::DokumentenverwaltungSeiteRegistrieren();
    ferolt::numberranges::NummernkreisSeitenRegistrieren();
    // The number range pages reach these two dialogs through the entries set here.
    ferolt::numberranges::nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen = ferolt::numberranges::NummernKreisVorlageNeuAnlegen;
    ferolt::numberranges::nummernKreisVorlagenEintraege().NummernKreisVorlageBearbeiten = ferolt::numberranges::NummernKreisVorlageBearbeiten;
    // One function serves the main window and the contact editors, so both open the same dialog at
    // the page and group they name.
    const auto konfigurationsDialog = [](int seite, int gruppe) {
        return int(ferolt::configurationdialog::KonfigurationsDialogAnzeigen(nullptr, seite, gruppe));
    };
    h.KonfigurationsDialogAnzeigen = konfigurationsDialog;
    ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen = konfigurationsDialog;
    // The translation dialog: its window, and the menu entry with no transaction and cleared options.
    ferolt::translation::UebersetzungsFensterEinrichten();
    h.UebersetzungenNeuBearbeiten = [] {
        // The options are made anew for each opening, so choices from an earlier call do not carry
        // over. Initialisieren has to run before they are used.
        TUebersetzungsOptionen optionen;
        optionen.Initialisieren();
        ferolt::translation::UebersetzungBearbeiten(nullptr, optionen);
    };
    // This reference and the later direct calls of einrichtungsDienste() mean the same object. The
    // destructor replaces it as a whole.
    EinrichtungsDienste &einrichtung = einrichtungsDienste();
    einrichtung.TelefonnummerBereinigen = ferolt::contacts::TelefonnummerBereinigen;
    einrichtung.OrtPLZErmitteln = [](db::FbTransaction *t, QString &land, QString &plz, QString &ort) {
        // The search also reports a region, which the set-up has no field for. The local variable
        // takes it and is forgotten. Country, postcode and place are references and may be changed
        // for the caller.
        std::int32_t region = 0;
        return int(ferolt::contacts::geoDaten().OrtPLZErmitteln(t, land, plz, ort, region, 0));
    };
    einrichtung.OrtUndPLZSuchen = [](db::FbTransaction *t, QString &land, QString &plz, QString &ort) {
        std::int32_t region = 0;
        return ferolt::contacts::OrtUndPLZSuchen(t, land, plz, ort, region, 0);
    };
    einrichtung.BankKontoNeu = [](db::FbTransaction *t, int kontakt, const QString &land) {
        return ferolt::bankaccounts::BankKontoNeu(t, kontakt, land);
    };
    einrichtung.BankKontoBearbeiten = ferolt::bankaccounts::BankKontoBearbeiten;
    // The editors' slot passes no country, unlike the set-up's slot above, so the shorter form of
    // the call is used.
    ferolt::contacts::lookupEntryDialogs().BankKontoNeu = [](db::FbTransaction *t, int kontakt) {
        return ferolt::bankaccounts::BankKontoNeu(t, kontakt);
    };
    ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten = ferolt::bankaccounts::BankKontoBearbeiten;
    ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen = ferolt::lookupdialogs::AnredeNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().TitelNeuAnlegen = ferolt::lookupdialogs::TitelNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().ProduktEinheitNeuAnlegen = ferolt::lookupdialogs::ProduktEinheitNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().BriefanredeNeuAnlegen = [](db::FbTransaction *t, int art, const QString &vorgabe) {
        // The editors pass a kind as a number and the dialog wants a yes or no. Kind 1 becomes
        // true, while 0, 2 and all others become false.
        return ferolt::lookupdialogs::BriefanredeNeuAnlegen(t, art == 1, vorgabe);
    };
    ferolt::contacts::lookupEntryDialogs().WaehrungNeuAnlegen = ferolt::lookupdialogs::WaehrungNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen = ferolt::lookupdialogs::ZahlungsBedingungNeuAnlegen;
    einrichtungsDienste().WaehrungNeuAnlegen = ferolt::lookupdialogs::WaehrungNeuAnlegen;
    // "<neuen Nummernkreis anlegen...>" of the editors' and the first-run set-up's number ranges.
    ferolt::contacts::lookupEntryDialogs().NummernKreisNeuAnlegen = [](db::FbTransaction *t, int art) {
        // The editors know the kind only as a number, so it is converted here. The set-up's slot
        // below takes the function as it is.
        return ferolt::numberranges::NummernKreisNeuAnlegen(t, IntZuNummernKreisArt(art));
    };
    einrichtungsDienste().NummernKreisNeuAnlegen = ferolt::numberranges::NummernKreisNeuAnlegen;
    // The new country takes no preset name.
    ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen = [](db::FbTransaction *t, const QString &) {
        return ferolt::lookupdialogs::LandNeuAnlegen(t);
    };
    einrichtungsDienste().LandNeuAnlegen = ferolt::lookupdialogs::LandNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen = ferolt::lookupdialogs::MehrwertSteuerSatzNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzBearbeiten = ferolt::lookupdialogs::MehrwertSteuerSatzBearbeiten;
    ferolt::contacts::lookupEntryDialogs().LieferKonditionNeuAnlegen = ferolt::lookupdialogs::LieferKonditionNeuAnlegen;
    ferolt::contacts::lookupEntryDialogs().UmsatzsteuerbefreiungNeuAnlegen = ferolt::lookupdialogs::UmsatzsteuerbefreiungNeuAnlegen;
    ferolt::products::ProduktKontaktZuordnungEditorInstallieren();
    ferolt::products::KalkulationsEditorenInstallieren();
    // Paired with releaseMailServices in the destructor.
    installMailServices();
    DokumentenverwaltungDiensteInstallieren();
    DokumentenverwaltungSeitenInstallieren();
    ferolt::documenteditors::VorschauSeiteInstallieren();
    ferolt::documenteditors::DokumentenSeiteInstallieren();
    h.Seiten[size_t(iabDokumentenVerwaltung)].anzeigen = [](QWidget *panel, int, int, int) {
        return DokumentenverwaltungFrameErzeugen(nullptr, panel, dkaAlle, 0, false);
    };
    h.Seiten[size_t(iabDokumentenVerwaltung)].schliessen = [] { DokumentenverwaltungFrameFreigeben(); };
    ferolt::products::PreislistenEditorInstallieren();
    // The two output hooks are emptied one by one in the destructor, so another hook set here
    // needs its own line there.
    outputHooks().VorgangsVorschauAnzeigen = ferolt::reporting::VorgangsVorschauAnzeigen;
    outputHooks().AusgewaehlteVorgaengeAusgeben = ferolt::reporting::AusgewaehlteVorgaengeAusgeben;
    // Company 0 stands for no configuration, so callers need no null test of their own.
    h.StandardMandantenNummer = [] {
        TKonfiguration *k = konfiguration();
        return k ? int(k->StandardDatenbank()->Mandant()) : 0;
    };
    installFavouriteServices();
    // The contact editor's tab "Erstellte Vorgänge".
    ferolt::contactdocuments::KontaktVorgaengeSeiteRegistrieren();
}

// Must run while the main data module and its connection still exist, because the pages and data
// modules released here work on that connection. Hooks are emptied so that nothing calls into a
// released part. The configuration goes last, as code called before it may still ask for its
// settings.
ProgramServices::~ProgramServices()
{
    // Its cursor works on the main connection: gone before the main data module.
    ferolt::reporting::setAuswertungsAbfrage({});
    // The four evaluations are released before the data module that follows them. Keep new
    // evaluations above that call as well.
    UmsatzAuswertungFreigeben();
    AuftragseingangAuswertungFreigeben();
    RohertragAuswertungFreigeben();
    OPListeAuswertungFreigeben();
    ListenUndAuswertungenDMFreigeben();
    ferolt::startpage::FirmenUebersichtFreigeben();
    ferolt::calendar::KalenderFreigeben();
    // The callback is cut before the reminder window is released. The reminders themselves stay
    // alive in Global(), and with the callback still set they could call into a window that is
    // gone.
    if (TGlobal *g = Global(); g && g->glKalenderErinnerungen)
        g->glKalenderErinnerungen->ErinnerungenSchalten = {};
    ferolt::calendar::KalenderErinnerungenFreigeben();
    releaseMailServices();
    releaseFavouriteServices();
    ferolt::contactdocuments::KontaktVorgaengeSeiteAbmelden();
    // This slot and the next are not assigned directly in the constructor, yet they are emptied
    // here along with the output hooks it does set.
    outputHooks().DokumenteBeimLoeschenDesDatensatzesBehandeln = {};
    ferolt::processing::referenzTabelleZuDokumentArt() = {};
    outputHooks().VorgangsVorschauAnzeigen = {};
    outputHooks().AusgewaehlteVorgaengeAusgeben = {};
    ferolt::products::ProdukteListeFreigeben();
    BenutzerdefiniertesVorschauPluginAbmelden();
    BenutzerdefinierteDesignerDialogeAbmelden();
    RAPFunktionenAbmelden();
    // The list pages' data modules use the main data module's connection.
    ferolt::contacts::KontakteListeFreigeben();
    ferolt::contacts::AnsprechpartnerListeFreigeben();
    ferolt::products::ProduktPositionsSeitenFreigeben();
    // Replacing the object empties all its slots at once, the page table included, and destroys
    // what their lambdas captured. From here on the main window can no longer open a page that is
    // being released below.
    mainWindowHooks() = MainWindowHooks();
    einrichtungsDienste() = EinrichtungsDienste();
    ferolt::processing::WarenbuchungenListeFreigeben();
    ferolt::processing::InventurenListeFreigeben();
    ferolt::offers::AngeboteListeFreigeben();
    ferolt::orders::AuftraegeListeFreigeben();
    ferolt::creditnotes::GutschriftenListeFreigeben();
    ferolt::letters::BriefeListeFreigeben();
    ferolt::deliverynotes::LieferscheineListeFreigeben();
    ferolt::invoices::RechnungenListeFreigeben();
    ferolt::purchaseorders::BestellungenListeFreigeben();
    ferolt::pricerequests::PreisanfragenListeFreigeben();
    // Slots are emptied by assigning {}. Code that uses them has to expect an empty slot from now
    // on.
    ferolt::processing::warenbuchungRechtPruefung() = {};
    ferolt::processing::warenbuchungProduktAuswahl() = {};
    ferolt::products::produktWarenbuchung() = {};
    ferolt::products::produktBestandsInformationen() = {};
    ferolt::products::produktLagerwert() = {};
    ferolt::products::produktTextvariablenFueller() = {};
    ferolt::documents::setDocumentTextVariables(nullptr);
    // The payment page is released before the payment services are removed, and the print queries
    // that pass through to the same library are dropped right after.
    ferolt::payments::ZahlungseingaengeFrameFreigeben();
    ferolt::payments::ZahlungsDiensteEntfernen();
    ferolt::reporting::setZahlungsAbfragen(nullptr);
    ferolt::dunning::MahnungenFrameFreigeben();
    ferolt::contactaccount::KontaktKontoStatusFrameFreigeben();
    ferolt::dunning::MahnwesenEntfernen();
    richTextToolbarFactory() = {};
    ferolt::products::produktKontaktZuordnungEditor() = ferolt::products::ProduktKontaktZuordnungEditor();
    ferolt::products::verkaufspreisKalkulationEditor() = {};
    ferolt::products::kalkulationsLogFenster() = {};
    // The contact editors' dialogs are cleared slot by slot, not as a whole object. A new
    // assignment to lookupEntryDialogs() in the constructor therefore needs a matching line in
    // this group.
    ferolt::contacts::lookupEntryDialogs().PreislisteNeu = {};
    ferolt::contacts::lookupEntryDialogs().BankKontoNeu = {};
    ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten = {};
    ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen = {};
    ferolt::configuration::TStandardKontakte::setAnschriftQuelle({});
    ferolt::translation::UebersetzungsFensterSetzen({});
    ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().TitelNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().ProduktEinheitNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().BriefanredeNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().WaehrungNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().NummernKreisNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzBearbeiten = {};
    ferolt::contacts::lookupEntryDialogs().LieferKonditionNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().UmsatzsteuerbefreiungNeuAnlegen = {};
    ferolt::contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen = {};
    // An empty function here ends the currency windows' access to the time of the last update.
    ferolt::lookupdialogs::letzteWechselkursAktualisierung() = {};
    servicefunktionen::setDienste(servicefunktionen::Dienste());
    // Goes with the main data module, whose connection its tables use.
    ReportingDatenmodulFreigeben();
    gridAktionsDienste() = GridAktionsDienste();
    // A missing Global() is accepted here. The session data is released first and the
    // configuration after it. From then on konfiguration() returns null, and callbacks that still
    // exist take their fallback branch.
    if (TGlobal *g = Global()) {
        ferolt::lookups::releaseSessionData(*g);
        g->glKonfiguration.reset();
    }
}

// Not called by the constructor or destructor above, so the program has to call it separately. It
// only installs the contact, bank data and product parts and reports no result.
void installMasterDataServices()
{
    ferolt::contacts::installAddressBlocks();
    ferolt::contacts::installDocumentContactServices();
    ferolt::contacts::installGeoDaten();
    ferolt::bankdata::installBankDaten();
    ferolt::contacts::installContactEditorWindow();
    // This entry comes from the products library although it serves the contact editor, which is
    // why it stands apart from the contacts calls above.
    ferolt::products::installContactEditorServices();
    ferolt::products::installProductEditorWindow();
}
