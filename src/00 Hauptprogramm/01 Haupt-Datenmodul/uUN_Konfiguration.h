#pragma once

#include <QString>

// The parts of the configuration sections that the foundation reads; the configuration model
// owns and loads them.

// Basic settings: display and edit formats of amounts and quantities, text-module font.
struct TGrundEinstellungen
{
    QString AnzeigeFormatGesamtBetraege;
    QString AnzeigeFormatGesamtBetraegeOhneWaehrung;
    QString AnzeigeFormatBetraege;
    QString AnzeigeFormatBetraegeOhneWaehrung;
    QString EditierFormatBetraege;
    QString AnzeigeFormatMengen;
    QString EditierFormatMengen;
    QString AnzeigeFormatFuerDynamischeProzentAngaben;
    QString FormatierungsFormatBetraege;
    QString geSchriftArtTextbausteine;
    int geSchriftGroesseTextbausteine = 10;
};

// Folder settings of the user.
struct TPfadEinstellungen
{
    QString pePfadDokumenteMitMandant; // the company's document folder, with closing "/"
    QString pePfadDateiExport;         // the user's export folder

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
};
