#pragma once

// The two configuration sections that this library's own code reads: the basic settings and the
// user's folders. This is their one definition; the configuration library loads, stores and
// checks them (its operations are declared here and defined there), so this library reads the
// plain values without linking the configuration.

#include "VocabularyEnums.h"
#include "VocabularyRecords.h"
#include "uUN_VorgangsTypen.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }
class TDatenSchreiber;
class CurrencySource;
namespace ferolt::ui { class PickItemList; }

struct TMahnstufe
{
    QString Name;
    double Gebuehr = 0.0;
    bool Aktiv = false;
};

struct TMahnstufen
{
    TMahnstufe Stufe1, Stufe2, Stufe3, Stufe4;
};

struct TVerzugsZinsen
{
    double ZinssatzPrivatkunden = 0.0;
    double ZinssatzGeschaeftskunden = 0.0;
    bool Aktiv = false;
};

// The company-wide basic settings (SYS_SETTINGS_GLOBAL 5-19, 500-536) and the number formats of
// amounts, quantities and percentages that the whole interface uses.
class TGrundEinstellungen
{
public:
    TGrundEinstellungen() = default;

    QString WaehrungsKuerzel;
    std::int32_t WaehrungsID = 0;
    TPreisFormat PreisFormat = pfWaehrungsZeichenVorangestellt;
    int StandardLieferzeitInTagen = 0;
    TPreisArt PreisArtVorgang = paBrutto;
    bool PreisArtImVorgangUmschaltbar = false;
    int NachkommaStellenEinzelpreis = 0;
    bool SchweizerRundungAktiviert = false;
    TVorgangsRundung RundungsArtInVorgaengen = vrPositionNachPreisart;
    TMahnstufen MahnStufen;
    TVerzugsZinsen Verzugszinsen;
    int NachkommaStellenMengen = 0;
    TUmwandlungsArt UmwandlungsArtInAngebote = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInAuftraege = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInLieferscheine = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInRechnungen = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInGutschriften = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInPreisanfragen = uaNurUmwandeln;
    TUmwandlungsArt UmwandlungsArtInBestellungen = uaNurUmwandeln;
    bool VorgaengeNachUmwandlungFuerBearbeitungSperren = false;
    TPositionsTyp StandardPositionsArt = ptNormal;
    TKontaktHerkunft StandardKundenHerkunft = khFreierKontakt;
    TKontaktArt StandardKundenart = kaKeineAngabe;
    TKontaktHerkunft StandardLieferantenHerkunft = khFreierKontakt;
    TKontaktArt StandardLieferantenArt = kaKeineAngabe;
    TBankkontoTyp StandardKontoartFuerZahlungsuebersicht = bktKeineAngabe;
    TProduktTyp StandardProduktTyp = ptKeineAngabe;
    QString SchriftArtProduktbeschreibungen;
    int SchriftGroesseProduktbeschreibungen = 0;
    int SchriftFarbeProduktbeschreibungen = 0;
    QString geSchriftArtTextbausteine;
    int geSchriftGroesseTextbausteine = 0;
    int SchriftFarbeTextbausteine = 0;
    TMindermengenBehandlungsOption MindermengenBehandlungsOption = mmboImVorgangAbfragen;
    std::int8_t geStandardvorgangBedarfsgenerierung = 0;
    std::int8_t geStandardvorgangBestandslevelPruefung = 0;

    // The number formats. The six amount formats are the base currency's of the currency list;
    // FormateAktualisieren sets them and the quantity formats (the loader and every reload of
    // the currency list call it).
    QString AnzeigeFormatBetraege;
    QString AnzeigeFormatBetraegeOhneWaehrung;
    QString AnzeigeFormatGesamtBetraege;
    QString AnzeigeFormatGesamtBetraegeOhneWaehrung;
    QString EditierFormatBetraege;
    QString FormatierungsFormatBetraege;
    QString AnzeigeFormatMengen = QStringLiteral("#,0.;-#,0.");
    QString EditierFormatMengen = QStringLiteral(",0.;-,0.");
    QString FormatierungsFormatMengen = QStringLiteral("%2.0f");
    QString AnzeigeFormatBetraegeKeinBenutzerRecht = QStringLiteral("---");
    QString AnzeigeFormatFuerProzentAngaben = QStringLiteral(",0.00 %;-,0.00 %");
    QString AnzeigeFormatFuerDynamischeProzentAngaben = QStringLiteral(",0.## %;-,0.## %");

    // The text-block font under its property names.
    const QString &SchriftArtTextbausteine() const { return geSchriftArtTextbausteine; }
    int SchriftGroesseTextbausteine() const { return geSchriftGroesseTextbausteine; }

    // ---- defined by the configuration library
    // The currency list whose base currency gives the amount formats (none: no symbol).
    void setWaehrungen(const CurrencySource *Waehrungen);
    void FormateAktualisieren();

    std::int8_t HoechsteAktiveMahnstufe() const;
    TMahnOptionen MahnOptionen(int Stufe) const;
    TMahnstufe HoleMahnStufeZuNummer(int StufenNummer) const;
    // 0, or 254 when filling failed; items: the raise entry (-1) when asked, then each active
    // level as "<name> (Stufe n)" with its number.
    std::uint8_t MahnstufenComboboxFuellen(ferolt::ui::PickItemList &ImageComboBoxProperties_Mahnstufen,
                                           const QString &GesuchteStufe, bool EintragMahnStufeErhoehenSichtbar) const;

    // 0; database errors pass to the caller.
    std::uint8_t GrundEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    // 0 written, 255 without a settings writer; makes the stored currency the table's default.
    std::uint8_t GrundEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);

private:
    const CurrencySource *m_waehrungen = nullptr;
};

// The basic settings of the process-wide configuration, for code of this library (which does not
// link the configuration); null until the configuration library installs its source.
const TGrundEinstellungen *AktiveGrundEinstellungen();
void setGrundEinstellungenQuelle(std::function<const TGrundEinstellungen *()> quelle);

enum TPfadTyp : quint8 {
    ptUnbekannt, ptDruckvorlagen, ptNewsletterVorlagen, ptSeriendruckVorlagen, ptEtikettendruckVorlagen,
    ptDokumente, ptVorgangsArchiv, ptDateiExport, ptOnlineupdate
};

// The logged-on user's working folders (SYS_SETTINGS_LOCAL 1-6, 58, 59) and their per-company
// forms (the folder plus the open company's number). Folders end in "/".
class TPfadEinstellungen
{
public:
    QString pePfadDruckvorlagen;
    QString pePfadNewsletterVorlagen;
    QString pePfadSeriendruckVorlagen;
    QString pePfadEtikettendruckVorlagen;
    QString pePfadDokumente;
    QString pePfadVorgangsArchiv;
    QString pePfadDateiExport;
    QString pePfadOnlineupdate;
    QString pePfadDruckvorlagenMitMandant;
    QString pePfadNewsletterVorlagenMitMandant;
    QString pePfadSeriendruckVorlagenMitMandant;
    QString pePfadEtikettendruckVorlagenMitMandant;
    QString pePfadDokumenteMitMandant;
    QString pePfadVorgangsArchivMitMandant;
    QString pePfadDateiExportMitMandant;

    const QString &DruckVorlagen() const { return pePfadDruckvorlagen; }
    const QString &NewsletterVorlagen() const { return pePfadNewsletterVorlagen; }
    const QString &SeriendruckVorlagen() const { return pePfadSeriendruckVorlagen; }
    const QString &EtikettendruckVorlagen() const { return pePfadEtikettendruckVorlagen; }
    const QString &Dokumente() const { return pePfadDokumente; }
    const QString &VorgangsArchiv() const { return pePfadVorgangsArchiv; }
    const QString &DateiExport() const { return pePfadDateiExport; }
    const QString &Onlineupdate() const { return pePfadOnlineupdate; }
    const QString &DruckVorlagenMitMandant() const { return pePfadDruckvorlagenMitMandant; }
    const QString &NewsletterVorlagenMitMandant() const { return pePfadNewsletterVorlagenMitMandant; }
    const QString &SeriendruckVorlagenMitMandant() const { return pePfadSeriendruckVorlagenMitMandant; }
    const QString &EtikettendruckVorlagenMitMandant() const { return pePfadEtikettendruckVorlagenMitMandant; }
    const QString &DokumenteMitMandant() const { return pePfadDokumenteMitMandant; }
    const QString &VorgangsArchivMitMandant() const { return pePfadVorgangsArchivMitMandant; }
    const QString &DateiExportMitMandant() const { return pePfadDateiExportMitMandant; }

    // The company document folder with the kind's two-digit sub-folder and a closing "/".
    QString DokumenteMitMandant(int unterordner) const
    {
        return pePfadDokumenteMitMandant + QStringLiteral("%1/").arg(unterordner, 2, 10, QLatin1Char('0'));
    }
    QString DokumenteMitMandant_Kunden() const { return DokumenteMitMandant(1); }
    QString DokumenteMitMandant_Lieferanten() const { return DokumenteMitMandant(2); }
    QString DokumenteMitMandant_Interessenten() const { return DokumenteMitMandant(3); }
    QString DokumenteMitMandant_AllgemeineKontakte() const { return DokumenteMitMandant(4); }
    QString DokumenteMitMandant_Produkte() const { return DokumenteMitMandant(5); }
    QString DokumenteMitMandant_Angebote() const { return DokumenteMitMandant(6); }
    QString DokumenteMitMandant_Auftraege() const { return DokumenteMitMandant(7); }
    QString DokumenteMitMandant_Lieferscheine() const { return DokumenteMitMandant(8); }
    QString DokumenteMitMandant_Rechnungen() const { return DokumenteMitMandant(9); }
    QString DokumenteMitMandant_Mahnungen() const { return DokumenteMitMandant(10); }
    QString DokumenteMitMandant_Gutschriften() const { return DokumenteMitMandant(11); }
    QString DokumenteMitMandant_Briefe() const { return DokumenteMitMandant(12); }
    QString DokumenteMitMandant_Betriebsintern() const { return DokumenteMitMandant(13); }
    QString DokumenteMitMandant_Bestellungen() const { return DokumenteMitMandant(14); }
    QString DokumenteMitMandant_Preisanfragen() const { return DokumenteMitMandant(15); }

    // ---- defined by the configuration library
    // 0; also sets TGlobal's file-icon folder and derives the per-company folders.
    std::uint8_t PfadeAusDatenbankHolen(db::FbTransaction *Transaktion);
    // 0 written, 255 without a settings writer; creates the company sub-folders 0-9.
    std::uint8_t PfadeInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
    // 0, 254 the folder does not exist, 253 not on a network drive where one is required.
    static std::uint8_t PruefePfad(const QString &AktuellerPfad);
    std::uint8_t SetzeDruckVorlagenPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeNewsletterVorlagenPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeSeriendruckVorlagenPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeEtikettendruckVorlagenPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeDokumentenPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeVorgangsArchivPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeDateiExportPfad(const QString &AktuellerPfad);
    std::uint8_t SetzeOnlineupdatePfad(const QString &AktuellerPfad);
    std::uint8_t SetzePfadZurueck(TPfadTyp Pfadtyp);
};
