/*
 * Defines the value records that carry contacts, documents, payments, products, dialog settings
 * and program parameters, with list types for many of them. Larger records contain smaller ones by
 * value, so copying a customer copies its addresses, bank details and contact persons too. A
 * default-built record holds the in-class start values, while Initialisieren, where there is one,
 * sets a second start state that can differ, so a reader has to know which of the two it got. The
 * free functions at the end fill dialog input, field formats and pick lists that the caller owns.
 */
#pragma once

#include "DataFieldType.h"
#include "VocabularyEnums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct TPreis;
struct TGrundEinstellungen;
struct TWaehrung;

// The plain records that subsystems hand to each other. A record is a value; its only behaviour
// is an initialiser that sets the no-value markers (fields it does not name keep their values).

// The dunning options of a dunning letter (a record of the document model; it moves to the document model's vocabulary with it).
struct TMahnOptionen
{
    bool StandardMahnoptionenVerwenden = false;
    std::int8_t MahnStufe = 0;
    double MahnGebuehr = 0.0;
    bool VerzugszinsenBerechnen = false;
    // The rates are float while the fee is a double. A value such as 8.12 is not the same number
    // in both types, so 8.12f == 8.12 is false; convert before comparing.
    float ZinssatzPrivat = 0.0f;
    float ZinssatzGeschaeftlich = 0.0f;
    bool SammelMahnungAktiv = false;
};

// Contact records

struct TAnschrift
{
    qint32 AnschriftID = 0;
    // This start value holds for a default-built address only; Initialisieren turns it into
    // atHauptAdresse.
    TAnschriftTyp AnschriftTyp = atKeineAngabe;
    qint32 AnsprechpartnerID = 0;
    TDokumentenAnschriftsFormat FormatID = dafKeineAngabe;
    QString Firmenname, Namenszusatz, Strasse, Ort, PLZ, Land;
    void Initialisieren();
};

// Holds strings alone, without an ID of its own, so assigning a default-built record clears it
// completely.
struct TPrivatAnschrift
{
    QString Strasse, Ort, PLZ, Land;
};

struct TKommunikationsdaten
{
    QString Telefon1, Telefon2, Handy, Fax, EMail1, EMail2, Webseite;
};

// Has the fields of TKommunikationsdaten except Webseite. It is a separate type, so neither can be
// assigned to the other.
struct TPrivatKommunikationsdaten
{
    QString Telefon1, Telefon2, Handy, Fax, EMail1, EMail2;
};

struct TPrivatdaten
{
    TPrivatAnschrift Anschrift;
    TPrivatKommunikationsdaten Kommunikationsdaten;
};

// There is no Initialisieren here. TKunde::Initialisieren assigns a default-built record and then
// sets ID to KeinWertInteger; a reset elsewhere has to do both to reach the same state.
struct TBankverbindung
{
    qint32 ID = 0;
    QString Land, Kontoinhaber, Bankname, BLZ, Kontonummer, IBAN, SWIFT_BIC;
};

struct TAnsprechPartner
{
    qint32 PersonID = 0;
    QString Anrede, Briefanrede, Titel, Nachname, Vorname, Position;
    TGeschlecht Geschlecht = gsKeineAngabe;
    // The person's own Initialisieren skips this; TGemeinsameKontaktdaten and TKunde clear it from
    // outside.
    TPrivatdaten Privatdaten;
    void Initialisieren();
};

// The part that customers, suppliers, prospects and general contacts have in common; each of those
// embeds one by value. Its Initialisieren replaces the whole record first, so a new string field
// is covered without further work, while a new number that needs a marker has to be set there.
struct TGemeinsameKontaktdaten
{
    qint32 ID = 0;
    TKontaktArt Kontaktart = kaKeineAngabe;
    QString Nummer_intern, Nummer_extern, Anrede, Briefanrede, Titel, NachnameFirmenname, Vorname, Namenszusatz;
    TAnschrift Hauptanschrift;
    TKommunikationsdaten Kommunikationsdaten;
    TAnsprechPartner Hauptansprechpartner;
    qint32 Kategorie = 0;
    // Sixteen bits wide, so it gets KeinWertKurz rather than KeinWertInteger; test it against the
    // short marker.
    qint16 SpracheSchriftverkehr = 0;
    QString Anmerkungen;
    // Twenty separate members, not an array: code that handles them by number has to map the
    // number to the member itself.
    QString IndividuellesFeld01;
    QString IndividuellesFeld02;
    QString IndividuellesFeld03;
    QString IndividuellesFeld04;
    QString IndividuellesFeld05;
    QString IndividuellesFeld06;
    QString IndividuellesFeld07;
    QString IndividuellesFeld08;
    QString IndividuellesFeld09;
    QString IndividuellesFeld10;
    QString IndividuellesFeld11;
    QString IndividuellesFeld12;
    QString IndividuellesFeld13;
    QString IndividuellesFeld14;
    QString IndividuellesFeld15;
    QString IndividuellesFeld16;
    QString IndividuellesFeld17;
    QString IndividuellesFeld18;
    QString IndividuellesFeld19;
    QString IndividuellesFeld20;
    bool Archiviert = false;
    void Initialisieren();
};

// Besides the main contact it holds three further sets of address, communication data and person,
// for deliveries, invoices and mailings. The sets are present in every record, and no field flags
// one as unused.
struct TKunde
{
    TGemeinsameKontaktdaten GemeinsameKontaktdaten;
    qint32 Preisliste_ID = 0;
    QString Debitornummer;
    // After Initialisieren this holds KeinWertDouble, as does LimitOffeneRechnungen; test for that
    // marker before calculating with either.
    double VoreingestellterRabatt = 0;
    // The flag and the payment-term IDs below it are independent values: setting it to false does
    // not clear the IDs.
    bool VomStandardAbweichendeZahlungsbedingungenVerwenden = false;
    qint32 StandardZahlungsbedingungFuerAngebote = 0, StandardZahlungsbedingungFuerAuftraege = 0,
           StandardZahlungsbedingungFuerLieferscheine = 0, StandardZahlungsbedingungFuerRechnungen = 0,
           StandardZahlungsbedingungFuerGutschriften = 0, StandardZahlungsbedingungFuerMahnungen = 0;
    bool VomStandardAbweichendeLieferbedingungenVerwenden = false;
    qint32 StandardLieferbedingungFuerAngebote = 0, StandardLieferbedingungFuerAuftraege = 0,
           StandardLieferbedingungFuerLieferscheine = 0, StandardLieferbedingungFuerRechnungen = 0;
    TBankverbindung StandardBankverbindung;
    qint32 UmsatzsteuerBefreiung_ID = 0;
    QString UmsatzsteuerIdentnummer;
    TAnschrift StandardAnschrift_Lieferungen;
    TKommunikationsdaten Kommunikationsdaten_Lieferungen;
    TAnsprechPartner StandardAnsprechpartner_Lieferungen;
    TAnschrift StandardAnschrift_Rechnungen;
    TKommunikationsdaten Kommunikationsdaten_Rechnungen;
    TAnsprechPartner StandardAnsprechpartner_Rechnungen;
    TAnschrift StandardAnschrift_MailingMarketing;
    TKommunikationsdaten Kommunikationsdaten_MailingMarketing;
    TAnsprechPartner StandardAnsprechpartner_MailingMarketing;
    double LimitOffeneRechnungen = 0;
    void Initialisieren();
};

// Has standard terms for price enquiries and orders only, and unlike TKunde no extra address sets
// and no bank record.
struct TLieferant
{
    TGemeinsameKontaktdaten GemeinsameKontaktdaten;
    QString Kreditornummer;
    double VoreingestellterRabatt = 0;
    bool VomStandardAbweichendeZahlungsbedingungenVerwenden = false;
    qint32 StandardZahlungsbedingungFuerPreisanfragen = 0, StandardZahlungsbedingungFuerBestellungen = 0;
    bool VomStandardAbweichendeLieferbedingungenVerwenden = false;
    qint32 StandardLieferbedingungFuerPreisanfragen = 0, StandardLieferbedingungFuerBestellungen = 0;
    qint32 UmsatzsteuerBefreiung_ID = 0;
    QString UmsatzsteuerIdentnummer;
    void Initialisieren();
};

// Adds nothing to the shared contact data. Having its own type keeps it from being mixed up with
// TAllgemeinerKontakt, which has the same content.
struct TInteressent
{
    TGemeinsameKontaktdaten GemeinsameKontaktdaten;
    void Initialisieren();
};

struct TAllgemeinerKontakt
{
    TGemeinsameKontaktdaten GemeinsameKontaktdaten;
    void Initialisieren();
};

struct TZuLoeschenderKontakt
{
    qint32 KontaktID = 0;
    TKontaktTyp KontaktTyp = ktKeineAngabe;
};
using TZuLoeschendeKontaktliste = QList<TZuLoeschenderKontakt>;

// Document, payment and product records

struct TZuErzeugendeVorgaenge
{
    // Two flags for each of eight document kinds. They are independent, so all four combinations
    // can occur, and whoever fills the record has to keep them consistent.
    bool Angebot = false, AngeboteBereitsAngelegt = false, Auftrag = false, AuftragBereitsAngelegt = false,
         Lieferschein = false, LieferscheinBereitsAngelegt = false, Rechnung = false, RechnungBereitsAngelegt = false,
         Gutschrift = false, GutschriftBereitsAngelegt = false, Mahnung = false, MahnungBereitsAngelegt = false,
         Preisanfrage = false, PreisanfrageBereitsAngelegt = false, Bestellung = false, BestellungBereitsAngelegt = false;
};

struct TAusgewaehlterVorgang
{
    // A default-built record says 0 here and Initialisieren says 9, so the two start states are
    // not interchangeable.
    TVorgangsArt Art = 0;
    qint32 ID = 0;
    QString Nummer;
    QDateTime Datum;
    QString KontaktName, SachbearbeiterAnrede, SachbearbeiterTitel, SachbearbeiterVorname, SachbearbeiterNachname;
    void Initialisieren();
};

struct TZuordnungsvorgangFuerZahlungen
{
    qint32 ID = 0;
    // Initialisieren sets -1 in place of 0, which keeps an empty record apart from kind 0:
    // VorgangsFeldFormateErmitteln treats 0 as a kind of its own and gives it profit fields.
    TVorgangsArt Art = 0;
    QString Nummer;
    QDateTime Datum;
    qint32 KontaktID = 0;
    QString EmpfaengerAuftraggeber;
    qint32 Zahlungsbedingung = 0;
    double SkontoInProzent = 0;
    qint16 SkontoVerfuegbarkeitInTagen = 0;
    double SkontobetragEigenwaehrung = 0, SkontobetragFremdwaehrung = 0;
    qint16 ZahlungszielInTagen = 0, Zahlungsstatus = 0;
    qint8 Waehrung = 0;
    // Initialisieren sets 1, which leaves an amount unchanged in a conversion. A default-built
    // record has 0, and multiplying or dividing by that gives zero or infinity, so set the rate
    // before using it.
    double Wechselkurs = 0;
    double BruttoZahlbetragEigenwaehrung = 0, BruttoZahlbetragFremdwaehrung = 0, BereitsBezahlterBetrag = 0,
           OffenerBetrag = 0;
    qint32 FibuErloeskontoMwStSatz0 = 0, FibuErloeskontoMwStSatz1 = 0, FibuErloeskontoMwStSatz2 = 0,
           FibuErloeskontoMwStSatz3 = 0, FibuErloeskontoMwStSatz4 = 0;
    void Initialisieren();
};
using TListeZuordnungsvorgaengeFuerZahlungen = QList<TZuordnungsvorgangFuerZahlungen>;

struct TZahlungsZuordnungsOptionen
{
    TZahlungsZuordnungsArt ZahlungsZuordnungsArt = zzaKeineAngabe;
    double OffenerBetragDesVorgangs = 0, SkontoBetragDesVorgangs = 0;
    bool SkontoZeitraumGueltig = false;
    double NichtZugeordneterBetragDerZahlung = 0;
    bool KontaktInStammdatenGespeichert = false, ZahlungsHerkunft_Abfragen = false;
    qint32 ZahlungsHerkunft_KontenID = 0;
    // Availability and choice are separate flags: the _OptionVerfuegbar one does not switch its
    // _Eintragen partner on or off. Schlusszahlung and Anzahlung have no availability flag of
    // their own.
    bool RegulaereZahlung_OptionVerfuegbar = false, Schlusszahlung_Eintragen = false;
    double Schlusszahlung_Betrag = 0;
    bool Anzahlung_Eintragen = false;
    double Anzahlung_Betrag = 0;
    bool Skonto_OptionVerfuegbar = false, Skonto_Eintragen = false;
    double Skonto_Betrag = 0;
    bool Bankgebuehr_OptionVerfuegbar = false, Bankgebuehr_Eintragen = false;
    double Bankgebuehr_Betrag = 0;
    bool Provision_OptionVerfuegbar = false, Provision_Eintragen = false;
    double Provision_Betrag = 0;
    bool Guthaben_OptionVerfuegbar = false, Guthaben_Eintragen = false;
    double Guthaben_Betrag = 0;
    bool Zuschlag_OptionVerfuegbar = false, Zuschlag_Eintragen = false;
    double Zuschlag_Betrag = 0;
    // This is 0 in a default-built record but 10 after Initialisieren.
    quint8 NeuerZahlungsStatusDesVorgangs = 0;
    quint8 NeuerZahlungsZuordnungsStatus = 0;
    double NeuerNichtZugeordneterBetragDerZahlung = 0;
    void Initialisieren();
};

struct TVorschauVorgaenge
{
    qint32 ID = 0;
    TVorgangsArt Art = 0;
    QString Bezeichnung, Nummer;
    QDateTime Datum;
    QString Vorname, Nachname, NamensZusatz;
    qint32 ZuletztAngezeigteVorlagenID = 0, ZuletztAngezeigteBriefpapierID = 0;
    bool SchreibGeschuetzt = false, Ausgegeben = false;
    double RechnungslimitBetrag = 0;
    bool RechnungslimitHinweisAnzeigen = false;
};
using TVorschauVorgangsListe = QList<TVorschauVorgaenge>;

struct TStornierung
{
    qint32 VorgangsID = 0;
    QString VorgangsNummer;
    bool Storniert = false, DatensatzGesperrt = false, DatensatzSperreLoeschen = false;
};
using TStornierungsListe = QList<TStornierung>;

// Unlike TStornierung it carries the document kind besides the ID, so one list can mix documents
// of different kinds.
struct TEntsperrung
{
    TVorgangsArt VorgangsArt = 0;
    qint32 VorgangsID = 0;
    bool DatensatzGesperrt = false, DatensatzSperreLoeschen = false;
};
using TEntsperrungsListe = QList<TEntsperrung>;

struct TSperrVorgang
{
    QString Tabellenname;
    qint32 DatensatzID = 0;
};
using TSperrVorgaenge = QList<TSperrVorgang>;

struct TNeuerVorgangsKontakt
{
    qint32 ID = 0;
    QString Vornamen, Nachname, Namenszusatz;
};
using TVorgangsKontaktListe = QList<TNeuerVorgangsKontakt>;

struct TNeuesVorgangsProdukt
{
    qint32 ID = 0;
    TProduktTyp Produkttyp = ptKeineAngabe;
    QString ProduktNummer;
    double Menge = 0;
    QString Kurzbeschreibung;
    qint32 KontaktID = 0;
};
using TVorgangsProduktListe = QList<TNeuesVorgangsProdukt>;

struct TAusgewaehltesProdukt
{
    qint32 ID = 0;
    QString Nummer, KurzBezeichnung;
    double Menge = 0;
    qint32 MehrwertSteuerCode = 0, LagerortID = 0;
    double IndividuellerEKBewertungspreis = 0, IndividuellerVKBewertungspreis = 0;
};
using TProduktStapel = QList<TAusgewaehltesProdukt>;

struct TBedarfsgenerierungsEintrag
{
    qint32 ProduktID = 0;
    QString ProduktNummer, Kurzbeschreibung;
    double Fehlbestand = 0;
    qint32 PositionsID = 0;
    QString Positionsnummer;
    TVorgangsArt VorgangsArt = 0;
    QString Vorgangsnummer;
    qint8 AuszufuehrendeAktion = 0;
    void Initialisieren();
};
using TBedarfsgenerierungsEintraege = QList<TBedarfsgenerierungsEintrag>;

// The stock figures of one product.
struct TBestandsInformationen
{
    // The record does not derive one figure from another, so code that changes one has to update
    // those that depend on it.
    double GesamtAufLager = 0;
    double GesamtReserviert = 0;
    double GesamtVerfuegbar = 0;
    double GesamtBestellt = 0;
    double GesamtVorgemerkt = 0;
};

// Type and name form the key together: TOTALNET_LC exists both as a header and as a position
// field. EditierFormat is empty for header fields, percentages and amounts without an editing
// format, so a reader has to expect that.
struct TVorgangsFeldFormat
{
    TVorgangsFeldTyp FeldTyp = vftKeineAngabe;
    QString FeldName, AnzeigeFormatMitWaehrung, AnzeigeFormatOhneWaehrung, EditierFormat;
};
using TVorgangsFeldFormate = QList<TVorgangsFeldFormat>;

// Document store, file dialog and parameter records

struct TDokumentdatensatz
{
    qint32 ID = 0;
    // Default-built records say dkaAlle, initialised ones dkaKunden.
    TDokumentArt DokumentArt = dkaAlle;
    qint32 ReferenzID = 0;
    QString ReferenzBezeichnung, ReferenzBezeichnung_Lang, ReferenzUnterverzeichnis, Kategorie;
    qint32 KategorieOrdnernummer = 0;
    QString Dateiname, Dateiendung;
    qint32 Iconhandle = 0, IconID = 0, IconIndex = 0;
    QString Dateityp, DateipfadRelativ, DateipfadAbsolut, DateiHash;
    bool Verwiesen = false, BeimDruckenBeruecksichtigen = false, BeimEMailversandBeruecksichtigen = false;
    QString Anmerkungen;
    TDokumentImportOption ImportOption = dioKeineAngabe;
    void Initialisieren();
};

struct TDokumentAuswahlOptionen
{
    // The two start states are opposites: the display flags are all false in a default-built
    // record and all true after Initialisieren.
    bool BetriebsinterneDokumenteAnzeigen = false, KontaktDokumenteAnzeigen = false;
    qint32 KontaktID = 0;
    bool VorgangsDokumenteAnzeigen = false;
    TVorgangsArt VorgangsArt = 0;
    qint32 VorgangsID = 0;
    bool ProduktDokumenteAnzeigen = false;
    std::vector<qint32> ProduktIDs;
    bool AuswahlMoeglichkeitVerfuegbar = false;
    TDokumentAuswahlAufrufStelle DokumentAuswahlAufrufStelle = daasKeineAngabe;
    void Initialisieren();
};

struct TKontextMenuEintraege
{
    bool NeuenrOrdnerSichtbar = false, NeueVerknuepfungSichtbar = false, EintraegeZumNeuAnlegenSichtbar = false;
};

// The OeffnenDialogParameter functions below overwrite the whole record, so a caller's own
// settings, such as DateiFilterString, have to be made after the preset call.
struct TOeffnenDialogEingabeParameter
{
    bool AbbrechenButtonSichtbar = false, NeuanlegenOrdnerButtonSichtbar = false, LoeschenOrdnerButtonSichtbar = false,
         AusschneidenOrdnerButtonSichtbar = false, KopierenOrdnerButtonSichtbar = false,
         EinfuegenOrdnerButtonSichtbar = false;
    TAuswahlAnzeigeTyp AuswahlAnzeigeTyp = aatNurOrdner;
    bool KontextMenueAnzeigen = false;
    QString RootVerzeichnisUebergeben;
    bool RootVerzeichnisEbeneNichtUebergehbar = false, RootVerzeichnisErzwingen = false;
    QString UebergabeFormularCaption, UebergabeFormularTitel;
    TKontextMenuEintraege KontextMenuEintraege;
    bool DateiMultiAuswahl = false;
    // The start value is a real calling place rather than a none value, so a record filled by hand
    // that leaves this field out names user administration as its caller.
    TDateiAuswahlAufrufStelle DateiAuswahlAufrufStelle = daasBenutzerverwaltung;
    TDateiFilterTyp DateiFilterTyp = dftAlleDateien;
    QString DateiFilterString;
    bool NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen = false, NeuErstellteDateienLöschen = false;
    TAuswahlRueckgabeTyp AuswahlRueckgabeTyp = artNurOrdner;
    bool VerknuepfungenAlsDateiBehandeln = false, DateienUndOrdnerUmbenennbar = false;
};

struct TDateiSystemEintrag
{
    QString Name, Pfad;
    // Needs 64 bits, since a qint32 would end at 2,147,483,647 bytes, just under 2 GiB.
    qint64 GroesseInByte = 0;
    QString Typ, KomplettPfad;
};
using TDateiSystemEintraege = QList<TDateiSystemEintrag>;

struct TAnwendungsParameter
{
    bool SollBackupAusgefuehrtWerden = false;
    QString EinstellungsPfad;
};

struct TBackupParameter
{
    TBackupRestoreAufrufArt AufrufArt = braaKeineAngabe;
    bool KomplettAutomatischeSicherung = false;
    // Template(n) gives access to these by number. One more field has to be added to the table in
    // that method as well, and its upper limit of 9 raised.
    qint32 Template0 = 0, Template1 = 0, Template2 = 0, Template3 = 0, Template4 = 0, Template5 = 0, Template6 = 0,
           Template7 = 0, Template8 = 0, Template9 = 0;
    QString BackupPfad, ProtokollPfad, RestoreDatei;
    // "-bp_KeepBackups": automatic backups kept after a sound run (0 keeps all).
    qint32 AnzahlSicherungenBehalten = 0;
    // Template0 .. Template9 by number.
    qint32 &Template(int n);
    qint32 Template(int n) const;
};

struct TOnlineUpdateParameter
{
    bool UpdateDurchfuehren = false, AutoCheck = false, MutexNichtUeberpruefen = false;
    qint32 NummerDatenbank = 0, BenutzerID = 0;
    // The private file the main program hands the update process ("-op_Handoff").
    QString Uebergabe;
};

// Other records

struct TUpdateVersion
{
    // The number is text, and a plain string comparison puts "10" before "9"; compare the parts as
    // numbers to find the newer version.
    QString Nummer;
    qint32 AnzahlUpdateSchritte = 0;
    bool BankdatenUpdate = false, PostleitzahlenUpdaten = false;
};
using TUpdateVersionListe = QList<TUpdateVersion>;

struct TBenutzerNachricht
{
    TBenutzerNachrichtsTyp NachrichtsTyp = bntAllgemein;
    QString Text;
    QDateTime Datum;
    bool Aktiv = false;
    qint32 Prioritaet = 0;
};
using TListeBenutzerNachrichten = QList<TBenutzerNachricht>;

struct TUebersetzungsOptionen
{
    TUebersetzungsTyp ueoUebersetzungsTyp = uetKeineAngabe;
    // Initialisieren sets 255, the largest quint8 value, where a default-built record has 0.
    quint8 ueoKleinstammdatenArt = 0;
    // These IDs are 0 after Initialisieren as well; KeinWertInteger is not used in this record, so
    // test for 0.
    qint32 ueoID_Produkt = 0, ueoID_Textbaustein = 0, ueoID_Lieferbedingung = 0, ueoID_Zahlungsbedingung = 0,
           ueoID_Kundenkategorie = 0, ueoID_Lieferantenkategorie = 0, ueoID_Produktkategorie = 0,
           ueoID_Produkteinheit = 0, ueoID_Angebotskategorie = 0, ueoID_Angebotsstatus = 0,
           ueoID_Auftragskategorie = 0, ueoID_Auftragsstatus = 0, ueoID_Lieferscheinkategorie = 0,
           ueoID_Lieferscheinstatus = 0, ueoID_Rechnungskategorie = 0, ueoID_Gutschriftskategorie = 0,
           ueoID_Briefkategorie = 0, ueoID_Briefstatus = 0, ueoID_Land = 0, ueoID_Anrede = 0, ueoID_Titel = 0;
    void Initialisieren();
};

struct TTextbausteinSprachAuswahl
{
    bool Deutsch = false, Englisch = false, Franzoesisch = false, Russisch = false, Tuerkisch = false,
         Chinesisch = false, Spanisch = false, Italienisch = false;
    void Initialisieren();
};

struct TTextvariable
{
    qint32 tvID = 0;
    TTextvariablenArt tvArt = tvaKeineAngabe;
    TTextvariablenKategorie tvKategorie = tvkKeineAngabe;
    QString tvBezeichnung, tvCode, tvBeschreibung, tvOperation;
    TFeldAnzeigeFormat tvAnzeigeFormat = fafKeineAngabe;
    bool tvSystemVariable = false, tvWertMehrsprachig = false, tvEinmaligeNutzung = false;
    void Initialisieren();
};

struct TTextvariableWert
{
    TTextvariable Textvariable;
    // Valid indexes are 0 to 7. The operator[] of std::array does no range check, so the language
    // number has to be checked before it is used here.
    std::array<QString, 8> Wert; // spDeutsch .. spItalienisch
};
using TTextvariablenWerte = QList<TTextvariableWert>;

// TImportFelderGrid and TImportFelderIntern below name the same list type, so the compiler does
// not keep them apart. The three std::array types hold ten such lists, indexed 0 to 9.
struct TImportFeld
{
    QString ifFeldName, ifFeldAlias, ifFeldAdresse, ifFeldInfo;
    qint32 ifFeldIndex = 0;
    TFieldType ifDatenTyp = ftUnknown;
    quint16 ifFeldGroesse = 0;
};
using TImportFelderGrid = QList<TImportFeld>;
using TImportFelderIntern = QList<TImportFeld>;
// One list per import kind.
using TPflichtFelder = std::array<QList<TImportFeld>, 10>;
using TEingeleseneFelder = std::array<QList<TImportFeld>, 10>;
using TDublettenFelder = std::array<QList<TImportFeld>, 10>;

// Writes KeinWertDouble into the own-currency and the foreign-currency amount; readers have to
// test for it before calculating.
void PreisWerteInitialisieren(TPreis &preis);

// Presets of the program's file dialog; each sets every field.
void OeffnenDialogParameterFuerBildauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                           const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                           const QString &rootVerzeichnis);
void OeffnenDialogParameterFuerDatenbankBildauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                                    const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                                    const QString &rootVerzeichnis);
// Limits the dialog to print templates and switches the context menu off.
void OeffnenDialogParameterFuerVorlagenauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                               const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                               const QString &rootVerzeichnis);
void OeffnenDialogParameterFuerBriefImport(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                           const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                           const QString &rootVerzeichnis);
// Plain choice of one file of any type, with the common values from which the other presets
// depart.
void OeffnenDialogParameterFuerDateiauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                            const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                            const QString &rootVerzeichnis);
// Turns on multiple selection and lets folders come back as well as files, so the caller has to be
// ready for both. It also sets the flags for deleting newly created files and folders.
void OeffnenDialogParameterFuerDokumentImport(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                              const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                              const QString &rootVerzeichnis);
// Shows and returns folders only and enables the button for new ones. As with document import, the
// flags for deleting newly created files and folders are set.
void OeffnenDialogParameterFuerOrdnerauswahl(TOeffnenDialogEingabeParameter &p, const QString &caption,
                                             const QString &titel, TDateiAuswahlAufrufStelle aufrufStelle,
                                             const QString &rootVerzeichnis);

// The hint of telephone and fax fields (kind 1); empty for other kinds.
QString ErlaubteZeichenHinweis(int art);

// The display formats of the amount fields of one document, own-currency fields first, then the
// same names with "_FC". The own-currency formats come from the basic settings; the foreign ones
// from the document's currency, or the own formats when there is none (currency 0 or no entry).
void VorgangsFeldFormateErmitteln(TVorgangsFeldFormate &formate, int vorgangsArt, const TGrundEinstellungen &grund,
                                  const TWaehrung *waehrung);

namespace ferolt::ui {
class PickItemList;
}

// Pick list of the start area: every work area the user may choose, value its ordinal.
// -1 without a list, else 0.
int StartAnsichtsBereichAuswahlFuellen(ferolt::ui::PickItemList *eigenschaften);
// Pick list of bank-account kinds (never online accounts), with the empty entry when asked.
int BankkontoTypAuswahlFuellen(ferolt::ui::PickItemList *eigenschaften, bool mitLeerEintrag);
