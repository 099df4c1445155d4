#pragma once

// TKonfiguration: the in-memory copy of every setting of the open company database and of the
// logged-on user, one section object per settings area. Loaded after logon, stored area by area
// as the configuration dialog marks them.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace db { class FbTransaction; }
class CurrencySource;
class TDatenSchreiber;
class TGrundEinstellungen;
class TPfadEinstellungen;

namespace ferolt::configuration {
class TAnzahlKopien;
class TPDFErstellung;
class TScannerEinstellungen;
class TStandardDatenbank;
class TAnsichtsBereich;
class TOnlineUpdate;
class TInternetProxy;
class TKalender;
class TNetzwerkOptimierung;
class TSMSVersand;
class TFirmenAngaben;
class TBankKonten;
class TKalenderBeschriftung;
class TKalenderArbeitsWoche;
class TStandardKontakte;
class TMehrwertSteuerSaetze;
class TIndividuelleFelder;
class TDokumentenVerwaltung;
class TGridEinstellungen;
class TDruckUndExportOptionen;
class TFaxDruckerTreiber;
class TTabellenFilterEinstellungen;
class TProformaRechnungsDruck;
class TProformaGutschriftenDruck;
class TSmartFokus;
} // namespace ferolt::configuration

class TKonfiguration
{
public:
    // The installed printers (for the fax driver's pick list); none: Qt's printer information.
    using PrinterSource = std::function<QStringList()>;

    // Creates the 27 sections in roster order. The basic settings take their amount formats
    // from the base currency of the given list.
    explicit TKonfiguration(const CurrencySource *Waehrungen = nullptr, PrinterSource printers = {});
    ~TKonfiguration();
    TKonfiguration(const TKonfiguration &) = delete;
    TKonfiguration &operator=(const TKonfiguration &) = delete;

    static constexpr int AnzahlAenderungen = 2;
    static constexpr int AnzahlBereiche = 22;

    std::array<bool, AnzahlAenderungen> kfAenderungsListe{};
    std::array<bool, AnzahlBereiche> kfVeraenderteKonfigurationsBereiche{};
    bool kfEinstellungenGeaendert = false;
    bool kfKonfigurationGeladen = false;
    std::int32_t kfBenutzerID = 0;
    // Only while store-all runs.
    TDatenSchreiber *kfDatenSchreiber = nullptr;

    bool EinstellungenGeaendert() const { return kfEinstellungenGeaendert; }
    bool KonfigurationGeladen() const { return kfKonfigurationGeladen; }

    TPfadEinstellungen *PfadEinstellungen() const { return kfPfadEinstellungen.get(); }
    ferolt::configuration::TAnzahlKopien *AnzahlKopien() const { return kfAnzahlKopien.get(); }
    ferolt::configuration::TPDFErstellung *PDFErstellung() const { return kfPDFErstellung.get(); }
    ferolt::configuration::TScannerEinstellungen *ScannerEinstellungen() const { return kfScannerEinstellungen.get(); }
    ferolt::configuration::TStandardDatenbank *StandardDatenbank() const { return kfStandardDatenbank.get(); }
    ferolt::configuration::TAnsichtsBereich *AnsichtsBereich() const { return kfAnsichtsBereich.get(); }
    ferolt::configuration::TOnlineUpdate *OnlineUpdate() const { return kfOnlineUpdate.get(); }
    ferolt::configuration::TInternetProxy *InternetProxy() const { return kfInternetProxy.get(); }
    ferolt::configuration::TKalender *Kalender() const { return kfKalender.get(); }
    ferolt::configuration::TNetzwerkOptimierung *NetzwerkOptimierung() const { return kfNetzwerkOptimierung.get(); }
    ferolt::configuration::TSMSVersand *SMSVersand() const { return kfSMSVersand.get(); }
    ferolt::configuration::TFirmenAngaben *FirmenAngaben() const { return kfFirmenAngaben.get(); }
    ferolt::configuration::TBankKonten *BankKonten() const { return kfBankKonten.get(); }
    TGrundEinstellungen *GrundEinstellungen() const { return kfGrundEinstellungen.get(); }
    ferolt::configuration::TKalenderBeschriftung *KalenderBeschriftung() const { return kfKalenderBeschriftung.get(); }
    ferolt::configuration::TKalenderArbeitsWoche *KalenderArbeitswoche() const { return kfKalenderArbeitswoche.get(); }
    ferolt::configuration::TStandardKontakte *StandardKontakte() const { return kfStandardKontakte.get(); }
    ferolt::configuration::TMehrwertSteuerSaetze *MehrwertSteuerSaetze() const { return kfMehrwertSteuerSaetze.get(); }
    ferolt::configuration::TIndividuelleFelder *IndividuelleFelder() const { return kfIndividuelleFelder.get(); }
    ferolt::configuration::TDokumentenVerwaltung *DokumentenVerwaltung() const { return kfDokumentenVerwaltung.get(); }
    ferolt::configuration::TGridEinstellungen *GridEinstellungen() const { return kfGridEinstellungen.get(); }
    ferolt::configuration::TDruckUndExportOptionen *DruckUndExportOptionen() const { return kfDruckUndExportOptionen.get(); }
    ferolt::configuration::TFaxDruckerTreiber *FaxDruckerTreiber() const { return kfFaxDruckerTreiber.get(); }
    ferolt::configuration::TTabellenFilterEinstellungen *TabellenFilterEinstellungen() const
    {
        return kfTabellenFilterEinstellungen.get();
    }
    ferolt::configuration::TProformaRechnungsDruck *ProformaRechnungsdruck() const { return kfProformaRechnungsDruck.get(); }
    ferolt::configuration::TProformaGutschriftenDruck *ProformaGutschriftenDruck() const
    {
        return kfProformaGutschriftenDruck.get();
    }
    ferolt::configuration::TSmartFokus *SmartFokus() const { return kfSmartFokus.get(); }

    // Loads every section in roster order (AufrufArt 0; any other loads nothing). 0. A
    // database error passes to the caller and leaves KonfigurationGeladen as it was.
    std::uint8_t HoleAlleEinstellungenAusDatenbank(db::FbTransaction *Transaktion, std::uint8_t AufrufArt);
    // Writes the marked sections and those always written, clears the store marks. 0. Does
    // not commit.
    std::uint8_t SpeichereAlleEinstellungenInDatenbank(db::FbTransaction *Transaktion);
    // Fills empty folder rows of all users, reloads the folders when one was filled, and copies
    // them into TGlobal's folder set. 0.
    std::uint8_t AktualisiereBenutzerBezogenePfade(db::FbTransaction *Transaktion);
    void AenderungRegistrieren(TKonfigurationAenderungen AktuellerBereich);
    void VeraenderteKonfigurationsBereichRegistrieren(TVeraenderteKonfigurationsBereiche AktuellerBereich);
    // Reloads what the reload marks ask for, on the process-wide instance; clears the marks. 0.
    std::uint8_t GeaenderteKonfigurationsDatenAktualisieren(db::FbTransaction *Transaktion);

    // The currency list whose base currency the amount formats follow.
    void setWaehrungen(const CurrencySource *Waehrungen);

private:
    void AenderungsListeZuruecksetzen();
    void VeraenderteBereicheZuruecksetzen();
    bool markiert(TVeraenderteKonfigurationsBereiche b) const { return kfVeraenderteKonfigurationsBereiche[b]; }

    std::unique_ptr<TPfadEinstellungen> kfPfadEinstellungen;
    std::unique_ptr<ferolt::configuration::TAnzahlKopien> kfAnzahlKopien;
    std::unique_ptr<ferolt::configuration::TPDFErstellung> kfPDFErstellung;
    std::unique_ptr<ferolt::configuration::TScannerEinstellungen> kfScannerEinstellungen;
    std::unique_ptr<ferolt::configuration::TStandardDatenbank> kfStandardDatenbank;
    std::unique_ptr<ferolt::configuration::TAnsichtsBereich> kfAnsichtsBereich;
    std::unique_ptr<ferolt::configuration::TOnlineUpdate> kfOnlineUpdate;
    std::unique_ptr<ferolt::configuration::TInternetProxy> kfInternetProxy;
    std::unique_ptr<ferolt::configuration::TKalender> kfKalender;
    std::unique_ptr<ferolt::configuration::TNetzwerkOptimierung> kfNetzwerkOptimierung;
    std::unique_ptr<ferolt::configuration::TSMSVersand> kfSMSVersand;
    std::unique_ptr<ferolt::configuration::TFirmenAngaben> kfFirmenAngaben;
    std::unique_ptr<ferolt::configuration::TBankKonten> kfBankKonten;
    std::unique_ptr<TGrundEinstellungen> kfGrundEinstellungen;
    std::unique_ptr<ferolt::configuration::TKalenderBeschriftung> kfKalenderBeschriftung;
    std::unique_ptr<ferolt::configuration::TKalenderArbeitsWoche> kfKalenderArbeitswoche;
    std::unique_ptr<ferolt::configuration::TStandardKontakte> kfStandardKontakte;
    std::unique_ptr<ferolt::configuration::TMehrwertSteuerSaetze> kfMehrwertSteuerSaetze;
    std::unique_ptr<ferolt::configuration::TIndividuelleFelder> kfIndividuelleFelder;
    std::unique_ptr<ferolt::configuration::TDokumentenVerwaltung> kfDokumentenVerwaltung;
    std::unique_ptr<ferolt::configuration::TGridEinstellungen> kfGridEinstellungen;
    std::unique_ptr<ferolt::configuration::TDruckUndExportOptionen> kfDruckUndExportOptionen;
    std::unique_ptr<ferolt::configuration::TFaxDruckerTreiber> kfFaxDruckerTreiber;
    std::unique_ptr<ferolt::configuration::TTabellenFilterEinstellungen> kfTabellenFilterEinstellungen;
    std::unique_ptr<ferolt::configuration::TProformaRechnungsDruck> kfProformaRechnungsDruck;
    std::unique_ptr<ferolt::configuration::TProformaGutschriftenDruck> kfProformaGutschriftenDruck;
    std::unique_ptr<ferolt::configuration::TSmartFokus> kfSmartFokus;
};
