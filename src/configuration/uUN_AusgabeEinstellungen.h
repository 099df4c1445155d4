#pragma once

// The user's output preferences: copies per document kind, PDF creation with its font list,
// the scanner, pro-forma print of invoices and credit notes, and smart focus.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace db { class FbTransaction; }
class TDatenSchreiber;

namespace ferolt::configuration {

class TAnzahlKopien
{
public:
    std::int32_t akBenutzerID = 0;
    std::int32_t akAngebote = 0;
    std::int32_t akAuftraege = 0;
    std::int32_t akLieferscheine = 0;
    std::int32_t akRechnungen = 0;
    std::int32_t akMahnungen = 0;
    std::int32_t akGutschriften = 0;
    std::int32_t akBriefe = 0;
    std::int32_t akPreisanfragen = 0;
    std::int32_t akBestellungen = 0;

    std::int32_t Angebote() const { return akAngebote; }
    std::int32_t Auftraege() const { return akAuftraege; }
    std::int32_t Lieferscheine() const { return akLieferscheine; }
    std::int32_t Rechnungen() const { return akRechnungen; }
    std::int32_t Mahnungen() const { return akMahnungen; }
    std::int32_t Gutschriften() const { return akGutschriften; }
    std::int32_t Briefe() const { return akBriefe; }
    std::int32_t Preisanfragen() const { return akPreisanfragen; }
    std::int32_t Bestellungen() const { return akBestellungen; }

    // 254 below 1 or above 255; the index follows the dialog (0 quotes ... 4 dunning letters,
    // 5 credit notes, 6 letters, 7 purchase orders, 8 price requests); another index sets nothing.
    std::uint8_t SetzeAnzahlKopien(int AktuelleAnzahl, int VorgangsIndex);
    // By document kind code; 1 for any other code.
    std::uint8_t HoleAnzahlKopienZuVorgangsArt(int VorgangsArt) const;

    std::uint8_t AnzahlKopienAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t AnzahlKopienInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

struct TAufloesungFarbtiefe
{
    std::int32_t PixelPerInch = 0;
    std::uint8_t IndexFarbtiefe = 0; // bits: 1, 4, 8, 15, 16, 24 or 32
};

class TPDFErstellung
{
public:
    QString peDateiNameDerGewaehltenSchriftarten;
    TAufloesungFarbtiefe peAF_PDFExport;
    TAufloesungFarbtiefe peAF_EmailVersand;
    TAufloesungFarbtiefe peAF_RechnungsArchiv;
    TPDFErzeugungsArt peErzeugungsArt = peaKeineAngabe;
    QStringList ListeGewahlteSchriftarten;
    // Why the last save could not write the font list; empty when it did.
    QString peSchriftartenFehler;

    const QString &DateiNameDerGewaehltenSchriftarten() const { return peDateiNameDerGewaehltenSchriftarten; }
    const TAufloesungFarbtiefe &AufloesungUndFarbtiefe_PDFExport() const { return peAF_PDFExport; }
    const TAufloesungFarbtiefe &AufloesungUndFarbtiefe_EmailVersand() const { return peAF_EmailVersand; }
    const TAufloesungFarbtiefe &AufloesungUndFarbtiefe_RechnungsArchiv() const { return peAF_RechnungsArchiv; }
    // The image format for the depth; a depth outside the offered ones gives 24 bit.
    QImage::Format ImagePixelFormat_PDFExport() const { return pixelFormat(peAF_PDFExport.IndexFarbtiefe); }
    QImage::Format ImagePixelFormat_EmailVersand() const { return pixelFormat(peAF_EmailVersand.IndexFarbtiefe); }
    QImage::Format ImagePixelFormat_RechnungsArchiv() const { return pixelFormat(peAF_RechnungsArchiv.IndexFarbtiefe); }
    TPDFErzeugungsArt ErzeugungsArt() const { return peErzeugungsArt; }

    // 254 below 1 or above the field's range (colour depth above 255); index 0 export,
    // 1 e-mail, 2 invoice archive.
    std::uint8_t SetzePixelPerInch(int AktuellerPixelPerInchWert, int VorgangsIndex);
    std::uint8_t SetzeIndexFarbtiefe(int AktuellerIndexFarbtiefe, int VorgangsIndex);
    // 254 without a list; keeps the entries that are not blank.
    std::uint8_t SetzeGewaehlteSchriftarten(const QStringList *AktuelleListe);
    std::uint8_t SetzePDFErzeugungsArt(int Wert_NeuePDFErzeugungsArt);

    // The user's font list comes from "Fonts.<user>.fnt" in the settings folder, copied from the
    // template user's file when missing or blank.
    std::uint8_t PDFEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    // Saves the font list first (also without a writer); a file it cannot write leaves its reason
    // in peSchriftartenFehler.
    std::uint8_t PDFEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);

    static QString SchriftartenDateiName(int BenutzerID);
    static QImage::Format pixelFormat(int farbtiefe);
};

class TScannerEinstellungen
{
public:
    bool seScannerDialogAnzeigen = false;
    bool seDokumentInvertieren = false;
    std::int32_t seStandardAufloesungHoehe = 0;
    std::int32_t seStandardAufloesungBreite = 0;
    std::uint8_t seIndexFarbtiefe = 0;
    QString seStandardGrafikFormat;
    std::int32_t seStandardGrafikFormatFilterIndex = 0;

    bool ScannerDialogAnzeigen() const { return seScannerDialogAnzeigen; }
    bool DokumentInvertieren() const { return seDokumentInvertieren; }
    std::int32_t StandardAufloesungHoehe() const { return seStandardAufloesungHoehe; }
    std::int32_t StandardAufloesungBreite() const { return seStandardAufloesungBreite; }
    std::uint8_t IndexFarbtiefe() const { return seIndexFarbtiefe; }
    const QString &StandardGrafikFormat() const { return seStandardGrafikFormat; }
    std::int32_t StandardGrafikFormatFilterIndex() const { return seStandardGrafikFormatFilterIndex; }

    std::uint8_t SetzeScannerDialogAnzeigen(bool Anzeigen);
    std::uint8_t SetzeDokumentInvertieren(bool Invertieren);
    // 254 below 1; index 0 height, 1 width.
    std::uint8_t SetzeAufloesung(int AktuelleAufloesung, std::uint8_t WerteIndex);
    // 254 when negative or above 255.
    std::uint8_t SetzeFarbtiefe(int AktuellerIndexFarbtiefe);
    // 254 when blank.
    std::uint8_t SetzeStandardGrafikFormat(const QString &AktuellesGrafikFormat);

    std::uint8_t ScannerEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t ScannerEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

class TProformaRechnungsDruck
{
public:
    bool prdAktiviert = false;
    bool Aktiviert() const { return prdAktiviert; }
    void setAktiviert(bool on) { prdAktiviert = on; }
    std::uint8_t ProformaRechnungsEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t ProformaRechnungsEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                   TDatenSchreiber *DatenSchreiber);
};

class TProformaGutschriftenDruck
{
public:
    bool pgdAktiviert = false;
    bool Aktiviert() const { return pgdAktiviert; }
    void setAktiviert(bool on) { pgdAktiviert = on; }
    std::uint8_t ProformaGutschriftenEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t ProformaGutschriftenEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion,
                                                                      TDatenSchreiber *DatenSchreiber);
};

class TSmartFokus
{
public:
    bool sfAktiviert = false;
    bool Aktiviert() const { return sfAktiviert; }
    void setAktiviert(bool on) { sfAktiviert = on; }
    std::uint8_t SmartFokusEinstellungenAusDatenbankHolen(db::FbTransaction *Transaktion);
    std::uint8_t SmartFokusEinstellungenInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *DatenSchreiber);
};

} // namespace ferolt::configuration
