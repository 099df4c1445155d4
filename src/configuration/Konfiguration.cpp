/*
 * Owns one section object per settings area and moves the settings between database and memory.
 * Loading calls the sections one after another. Storing opens a writer for the local table, then
 * one for the global table, and calls the sections marked through
 * VeraenderteKonfigurationsBereichRegistrieren plus three that need no mark. A second, separate
 * set of marks, set by AenderungRegistrieren, names data to be reloaded into the process-wide
 * instance.
 */
#include "Konfiguration.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "GlobalAccess.h"
#include "uUN_AnmeldeEinstellungen.h"
#include "uUN_AusgabeEinstellungen.h"
#include "uUN_DokumentenVerwaltung.h"
#include "uUN_DruckUndExportOptionen.h"
#include "uUN_FaxDruckerTreiber.h"
#include "uUN_Konfiguration_FirmenAngaben.h"
#include "uUN_GridEinstellungen.h"
#include "uUN_IndividuelleFelder.h"
#include "uUN_KalenderEinstellungen.h"
#include "uUN_Konfigurationsroutinen.h"
#include "uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "uUN_StandardKontakte.h"
#include "uUN_TabellenFilterEinstellungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenSchreiber.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

using namespace ferolt::configuration;

namespace {

// One writer phase of store-all: the writer is held in kfDatenSchreiber while the phase runs
// and ended and freed on every path.
class WriterPhase
{
public:
    // If preparing the writer throws, kfDatenSchreiber has not been set yet, so nothing is left to
    // undo although the destructor does not run.
    WriterPhase(TKonfiguration &k, db::FbTransaction *t, const QString &table)
        : m_k(k), m_writer(TDatenSchreiber::BereiteDatenSchreiberVor(t, table))
    {
        m_k.kfDatenSchreiber = m_writer.get();
    }
    ~WriterPhase()
    {
        // Cleared before the writer is given away, so the configuration does not point at a writer
        // that is already gone.
        m_k.kfDatenSchreiber = nullptr;
        // A destructor is noexcept by default, so an exception leaving it would end the program.
        try {
            TDatenSchreiber::BeendeDatenSchreibVorgang(std::move(m_writer));
        } catch (...) {
            // Ending a phase that already failed must not hide the first error.
        }
    }
    TDatenSchreiber *get() const { return m_writer.get(); }

private:
    TKonfiguration &m_k;
    std::unique_ptr<TDatenSchreiber> m_writer;
};

} // namespace

// Only builds the sections and clears both mark lists; the stored values come later with
// HoleAlleEinstellungenAusDatenbank, and kfKonfigurationGeladen stays false until then.
TKonfiguration::TKonfiguration(const CurrencySource *Waehrungen, PrinterSource printers)
{
    kfPfadEinstellungen = std::make_unique<TPfadEinstellungen>();
    kfAnzahlKopien = std::make_unique<TAnzahlKopien>();
    kfPDFErstellung = std::make_unique<TPDFErstellung>();
    kfScannerEinstellungen = std::make_unique<TScannerEinstellungen>();
    kfStandardDatenbank = std::make_unique<TStandardDatenbank>();
    kfAnsichtsBereich = std::make_unique<TAnsichtsBereich>();
    kfOnlineUpdate = std::make_unique<TOnlineUpdate>();
    kfInternetProxy = std::make_unique<TInternetProxy>();
    kfKalender = std::make_unique<TKalender>();
    kfNetzwerkOptimierung = std::make_unique<TNetzwerkOptimierung>();
    kfSMSVersand = std::make_unique<TSMSVersand>();
    kfFirmenAngaben = std::make_unique<TFirmenAngaben>();
    kfBankKonten = std::make_unique<TBankKonten>();
    kfGrundEinstellungen = std::make_unique<TGrundEinstellungen>();
    // Handed over before any load, so the currency list is in place when the basic settings are
    // first read.
    kfGrundEinstellungen->setWaehrungen(Waehrungen);
    kfKalenderBeschriftung = std::make_unique<TKalenderBeschriftung>();
    kfKalenderArbeitswoche = std::make_unique<TKalenderArbeitsWoche>();
    kfStandardKontakte = std::make_unique<TStandardKontakte>();
    kfMehrwertSteuerSaetze = std::make_unique<TMehrwertSteuerSaetze>();
    kfIndividuelleFelder = std::make_unique<TIndividuelleFelder>();
    kfDokumentenVerwaltung = std::make_unique<TDokumentenVerwaltung>();
    kfGridEinstellungen = std::make_unique<TGridEinstellungen>();
    kfDruckUndExportOptionen = std::make_unique<TDruckUndExportOptionen>();
    // The printer source is moved away here, so no section created further down may use it.
    kfFaxDruckerTreiber = std::make_unique<TFaxDruckerTreiber>(std::move(printers));
    kfTabellenFilterEinstellungen = std::make_unique<TTabellenFilterEinstellungen>();
    kfProformaRechnungsDruck = std::make_unique<TProformaRechnungsDruck>();
    kfProformaGutschriftenDruck = std::make_unique<TProformaGutschriftenDruck>();
    kfSmartFokus = std::make_unique<TSmartFokus>();
    AenderungsListeZuruecksetzen();
    VeraenderteBereicheZuruecksetzen();
}

// Frees the sections in the order they were created; left to the members themselves, they would go
// in reverse order of declaration. The body has to stand in this unit, because the header only
// forward-declares the section types and unique_ptr needs the complete type to delete one.
TKonfiguration::~TKonfiguration()
{
    kfPfadEinstellungen.reset();
    kfAnzahlKopien.reset();
    kfPDFErstellung.reset();
    kfScannerEinstellungen.reset();
    kfStandardDatenbank.reset();
    kfAnsichtsBereich.reset();
    kfOnlineUpdate.reset();
    kfInternetProxy.reset();
    kfKalender.reset();
    kfNetzwerkOptimierung.reset();
    kfSMSVersand.reset();
    kfFirmenAngaben.reset();
    kfBankKonten.reset();
    kfGrundEinstellungen.reset();
    kfKalenderBeschriftung.reset();
    kfKalenderArbeitswoche.reset();
    kfStandardKontakte.reset();
    kfMehrwertSteuerSaetze.reset();
    kfIndividuelleFelder.reset();
    kfDokumentenVerwaltung.reset();
    kfGridEinstellungen.reset();
    kfDruckUndExportOptionen.reset();
    kfFaxDruckerTreiber.reset();
    kfTabellenFilterEinstellungen.reset();
    kfProformaRechnungsDruck.reset();
    kfProformaGutschriftenDruck.reset();
    kfSmartFokus.reset();
}

void TKonfiguration::setWaehrungen(const CurrencySource *Waehrungen)
{
    kfGrundEinstellungen->setWaehrungen(Waehrungen);
}

// An exception from a section stops the run: the sections before it hold new values, those after
// it keep their old ones, and the two flags at the end are not reached.
std::uint8_t TKonfiguration::HoleAlleEinstellungenAusDatenbank(db::FbTransaction *t, std::uint8_t AufrufArt)
{
    // Taken over for any AufrufArt and before the first section, so the user number is already the
    // new one if a load throws.
    kfBenutzerID = currentuser::id();
    if (AufrufArt == 0) {
        kfPfadEinstellungen->PfadeAusDatenbankHolen(t);
        kfAnzahlKopien->AnzahlKopienAusDatenbankHolen(t);
        kfPDFErstellung->PDFEinstellungenAusDatenbankHolen(t);
        kfScannerEinstellungen->ScannerEinstellungenAusDatenbankHolen(t);
        // Unlike its neighbours this call takes no transaction, as the logon data come from the
        // INI file.
        kfStandardDatenbank->AnmeldeDatenAusINIDateiLesen();
        kfAnsichtsBereich->AnsichtsBereichOptionenAusDatenbankHolen(t);
        kfOnlineUpdate->OnlineUpdateEinstellungenAusDatenbankHolen(t);
        kfInternetProxy->InternetProxyEinstellungenAusDatenbankHolen(t);
        kfKalender->KalenderEinstellungenAusDatenbankHolen(t);
        kfNetzwerkOptimierung->NetzwerkOptimierungEinstellungenAusDatenbankHolen(t);
        kfSMSVersand->SMSVersandEinstellungenAusDatenbankHolen(t);
        kfFirmenAngaben->FirmenAngabenAusDatenbankHolen(t);
        kfBankKonten->BankKontenAusDatenbankHolen(t);
        kfGrundEinstellungen->GrundEinstellungenAusDatenbankHolen(t);
        kfKalenderBeschriftung->KalenderBeschriftungAusDatenbankHolen(t);
        kfKalenderArbeitswoche->KalenderArbeitswocheAusDatenbankHolen(t);
        kfStandardKontakte->StandardKontakteAusDatenbankHolen(t);
        kfMehrwertSteuerSaetze->MehrwertSteuerSaetzeAusDatenbankHolen(t);
        kfIndividuelleFelder->IndividuelleFelderAusDatenbankHolen(t);
        kfDokumentenVerwaltung->DokumentenVerwaltungsEinstellungenAusDatenbankHolen(t);
        kfGridEinstellungen->GridEinstellungenAusDatenbankHolen(t);
        kfDruckUndExportOptionen->DruckUndExportOptionenAusDatenbankHolen(t);
        kfFaxDruckerTreiber->FaxDruckerTreiberAusDatenbankHolen(t);
        kfTabellenFilterEinstellungen->TabellenFilterAusDatenbankHolen(t);
        kfProformaRechnungsDruck->ProformaRechnungsEinstellungenAusDatenbankHolen(t);
        kfProformaGutschriftenDruck->ProformaGutschriftenEinstellungenAusDatenbankHolen(t);
        kfSmartFokus->SmartFokusEinstellungenAusDatenbankHolen(t);
    }
    // Freshly loaded settings count as unchanged. The store marks in
    // kfVeraenderteKonfigurationsBereiche are not cleared by a load.
    kfEinstellungenGeaendert = false;
    kfKonfigurationGeladen = true;
    return 0;
}

// Writes the sections as they stand in memory, in two phases, one per settings table. Company
// data, bank accounts, VAT rates and individual fields are loaded by this class but have no store
// call here, so a change to them is not saved by this method.
std::uint8_t TKonfiguration::SpeichereAlleEinstellungenInDatenbank(db::FbTransaction *t)
{
    {
        // The inner block ends this writer before the one for the global table is prepared. Its
        // sections must therefore stay inside the block: w is valid only here, and it writes to
        // the local table.
        WriterPhase phase(*this, t, QStringLiteral("SYS_SETTINGS_LOCAL"));
        TDatenSchreiber *w = phase.get();
        if (markiert(vkfb_L_Pfadeinstellungen))
            kfPfadEinstellungen->PfadeInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_AnzahlKopienBeimAusdruck))
            kfAnzahlKopien->AnzahlKopienInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_PDFErstellung))
            kfPDFErstellung->PDFEinstellungenInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_ScannEinstellungen))
            kfScannerEinstellungen->ScannerEinstellungenInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_FaxEinstellungen))
            kfFaxDruckerTreiber->FaxDruckerTreiberInDatenbankSpeichern(t, w);
        // One mark can stand for two sections, as here for proforma invoices and credit notes and
        // further down for online update and proxy.
        if (markiert(vkfb_L_ProformaDruckEinstellungen)) {
            kfProformaRechnungsDruck->ProformaRechnungsEinstellungenInDatenbankSpeichern(t, w);
            kfProformaGutschriftenDruck->ProformaGutschriftenEinstellungenInDatenbankSpeichern(t, w);
        }
        if (markiert(vkfb_L_AnwendungsEinstellungen))
            kfSmartFokus->SmartFokusEinstellungenInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_ProgrammAnmeldung))
            kfAnsichtsBereich->AnsichtsBereichOptionenInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_Onlineupdate)) {
            kfOnlineUpdate->OnlineUpdateEinstellungenInDatenbankSpeichern(t, w);
            kfInternetProxy->InternetProxyEinstellungenInDatenbankSpeichern(t, w);
        }
        if (markiert(vkfb_L_ErinnerungsfunktionKalender))
            kfKalender->KalenderEinstellungenInDatenbankSpeichern(t, w);
        // These two are written on each call, whatever the marks say.
        kfNetzwerkOptimierung->NetzwerkOptimierungEinstellungenInDatenbankSpeichern(t, w);
        kfSMSVersand->SMSVersandEinstellungenInDatenbankSpeichern(t, w);
        if (markiert(vkfb_L_Gridspeicherung))
            kfGridEinstellungen->GridEinstellungenInDatenbankSpeichern(t, w);
        // Two marks lead to the same section; the joint test keeps it from being written twice
        // when both are set.
        if (markiert(vkfb_L_TabellenfilterAnzeige) || markiert(vkfb_L_TabellenfilterWerte))
            kfTabellenFilterEinstellungen->TabellenFilterInDatenbankSpeichern(t, w);
    }
    {
        WriterPhase phase(*this, t, QStringLiteral("SYS_SETTINGS_GLOBAL"));
        TDatenSchreiber *w = phase.get();
        // Needs no mark and gets neither the transaction nor the writer, although it stands in the
        // global phase.
        kfStandardDatenbank->AnmeldeDatenInINIDateiSchreiben();
        if (markiert(vkfb_G_Grundeinstellungen))
            kfGrundEinstellungen->GrundEinstellungenInDatenbankSpeichern(t, w);
        // Labels and working week share this mark, so a change in either writes both.
        if (markiert(vkfb_G_KalenderEinstellungen)) {
            kfKalenderBeschriftung->KalenderBeschriftungInDatenbankSpeichern(t, w);
            kfKalenderArbeitswoche->KalenderArbeitswocheInDatenbankSpeichern(t, w);
        }
        if (markiert(vkfb_G_Sonstiges))
            kfStandardKontakte->StandardKontakteInDatenbankSpeichern(t, w);
        if (markiert(vkfb_G_Dokumentenverwaltung))
            kfDokumentenVerwaltung->DokumentenVerwaltungsEinstellungenInDatenbankSpeichern(t, w);
        if (markiert(vkfb_G_StandardDruckvorlagen) || markiert(vkfb_G_StandardBriefpapiere))
            kfDruckUndExportOptionen->DruckUndExportOptionenInDatenbankSpeichern(t, w);
    }
    // Cleared last, because the tests above read these marks. An exception in either phase skips
    // this step and leaves the marks set for another attempt.
    VeraenderteBereicheZuruecksetzen();
    kfEinstellungenGeaendert = false;
    return 0;
}

// Sets five of the seven folder kinds; FileIcons and NetworkData keep their values.
// setGlobalFolder drops the values when TGlobal has no folder set, and the result is 0 all the
// same.
std::uint8_t TKonfiguration::AktualisiereBenutzerBezogenePfade(db::FbTransaction *t)
{
    // Only a result of 0 leads to a reload. Otherwise the folders already in memory are copied, so
    // they must have been loaded earlier.
    if (LeerePfadEinstellungenFuellen(t) == 0)
        kfPfadEinstellungen->PfadeAusDatenbankHolen(t);
    setGlobalFolder(GlobalFolder::Reports, kfPfadEinstellungen->DruckVorlagen());
    setGlobalFolder(GlobalFolder::Newsletter, kfPfadEinstellungen->NewsletterVorlagen());
    setGlobalFolder(GlobalFolder::MailMerge, kfPfadEinstellungen->SeriendruckVorlagen());
    setGlobalFolder(GlobalFolder::Labels, kfPfadEinstellungen->EtikettendruckVorlagen());
    setGlobalFolder(GlobalFolder::Archive, kfPfadEinstellungen->VorgangsArchiv());
    return 0;
}

void TKonfiguration::AenderungRegistrieren(TKonfigurationAenderungen AktuellerBereich)
{
    // The list has two entries, so 0 and 1 can be marked; 2 or more is ignored instead of writing
    // past the array.
    if (AktuellerBereich < AnzahlAenderungen)
        kfAenderungsListe[AktuellerBereich] = true;
}

void TKonfiguration::VeraenderteKonfigurationsBereichRegistrieren(TVeraenderteKonfigurationsBereiche AktuellerBereich)
{
    // The same bound with 22 entries: 21 is the last value that can be marked and 22 is ignored.
    // markiert has no such test and relies on being called with fixed enumerators.
    if (AktuellerBereich < AnzahlBereiche)
        kfVeraenderteKonfigurationsBereiche[AktuellerBereich] = true;
}

// The marks are read from this object, but the reload goes to the instance held in TGlobal. A
// separate instance can thus collect marks and have the shared one refreshed; its own sections
// stay as they are.
std::uint8_t TKonfiguration::GeaenderteKonfigurationsDatenAktualisieren(db::FbTransaction *t)
{
    TGlobal *g = Global();
    TKonfiguration *prozessweit = g ? g->glKonfiguration.get() : nullptr;
    if (prozessweit) {
        if (kfAenderungsListe[kfaBankdatenAktualisieren])
            prozessweit->BankKonten()->BankKontenAusDatenbankHolen(t);
        if (kfAenderungsListe[kfaIndividuelleFelderAktualisieren])
            prozessweit->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(t);
    }
    // Also done when there is no process-wide instance and nothing was reloaded. An exception from
    // a reload skips it, so the marks survive.
    AenderungsListeZuruecksetzen();
    return 0;
}

void TKonfiguration::AenderungsListeZuruecksetzen() { kfAenderungsListe.fill(false); }

void TKonfiguration::VeraenderteBereicheZuruecksetzen() { kfVeraenderteKonfigurationsBereiche.fill(false); }
