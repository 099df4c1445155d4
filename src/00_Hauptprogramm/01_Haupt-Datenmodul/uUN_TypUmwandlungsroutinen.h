#pragma once

#include "DataFieldType.h"
#include "VocabularyEnums.h"
#include "uUN_Datenimport.h"
#include "uUN_VorgangsTypen.h"

#include <QByteArray>
#include <QString>

struct TDokumentenAnschrift_DIN5008;
struct TPfadEinstellungen;

// Conversions of stored integers, enumerations, texts and keywords. Each routine meets a value
// outside its range in one way: a fixed default, the assertion failure (AssertionFailed), or
// (text routines) by leaving the caller's text as it was. The text routines take the result
// text by reference for that reason.

// Stored integer to enumeration
TNummernKreisArt IntZuNummernKreisArt(qint32 wert);
TKontaktArt IntZuKontaktArt(qint32 wert);
TKontaktTyp IntZuKontaktTyp(qint32 wert);
TKontaktHerkunft IntZuKontaktHerkunft(qint32 wert);
TAnschriftTyp IntZuAnschriftTyp(qint32 wert);
TDokumentenAnschriftsFormat IntZuDokumentenAnschriftsFormat(qint32 wert);
TGeschlecht IntZuGeschlecht(qint32 wert);
TDokumentArt IntZuDokumentArt(qint32 wert);
TVorgangsArt IntZuVorgangsArt(qint32 wert);          // 0..8; anything else -1 (none)
TReportArt IntZuReportArt(qint32 wert);
TUmwandlungsArt IntZuUmwandlungsArt(qint32 wert);
qint32 IntZuBearbeitungsStatus(qint32 wert);
TPreisArt IntZuPreisArt(qint32 wert);
TProduktPreistyp IntZuProduktPreistyp(qint32 wert);
bool IntZuBoolean(qint32 wert);
qint32 IntZuZahlungskonditionsKategorie(qint32 wert); // 0..4 give 1..5; anything else 1
TSprache IntZuSprache(qint32 wert);                    // 0..8; anything else spDeutsch
qint32 IntZuSeitenVerwendungsOption(qint32 wert);     // 1..3; anything else 1
TIndexAnsichtsBereich IntZuIndexAnsichtsBereich(qint32 wert);
TAuswertungsDatenArt IntZuAuswertungsDatenArt(qint32 wert);
TAuswertungsArt IntZuAuswertungsArt(qint32 wert);
TPositionsTyp IntZuPositionsTyp(qint32 wert);
TBankkontoTyp IntZuBankkontoTyp(qint16 wert);
qint32 IntZuZahlungsTyp(qint16 wert);
TTabellenfilterZeitraumAnsichtsOption IntZuTabellenfilterZeitraumAnsichtsOption(qint16 wert);
TTabellenfilterZeitraumDatumsOption IntZuTabellenfilterZeitraumDatumsOption(qint16 wert);
qint32 IntZuZahlungsKategorie(qint32 wert);
TMahnungsArt IntZuMahnungsArt(qint32 wert);
qint32 IntZuBetragsTyp(qint32 wert);
qint32 IntZuZahlungsStatus(qint32 wert);              // 10..60; anything else 10 (open)
qint32 IntZuLieferStatus(qint32 wert);                // 10..40; anything else 10 (open)
qint32 IntZuKalenderAnsichtstyp(qint32 wert);         // 0..5; anything else 0
TOnlineUpdateEintragsTyp IntZuOnlineUpdateEintragsTyp(qint32 wert); // anything else ouetAnwendung
TPDFErzeugungsArt IntZuPDFErzeugungsArt(qint32 wert);
TTextvariablenArt IntZuTextvariablenArt(qint32 wert);
TTextvariablenKategorie IntZuTextvariablenKategorie(qint32 wert);
TWaehrungsart IntZuWaehrungsart(qint32 wert);
TProduktTyp IntZuProduktTyp(qint32 wert);
TKalkulationsTyp IntZuKalkulationsTyp(qint32 wert);
TFeldAnzeigeFormat IntZuFeldAnzeigeFormat(qint32 wert);
TMindermengenBehandlungsOption IntZuMindermengenBehandlungsOption(qint32 wert);
TMindermengenOption IntZuMindermengenOption(qint32 wert);
TBestandsEKBewertungsArt IntZuBestandsEKBewertungsArt(qint32 wert);
TBestandsVKBewertungsArt IntZuBestandsVKBewertungsArt(qint32 wert);
qint32 IntZuInventurStatus(qint32 wert);
TBestandsAenderungsTyp IntZuBestandsAenderungsTyp(qint32 wert);
qint8 IntZuBedarfsAktion(qint32 wert);
TImportModus IntZuImportModus(qint32 wert);
TImportDatenArt IntZuImportDatenArt(qint32 wert);
TImportDatenFormat IntZuImportDatenFormat(qint32 wert);
TTextPruefArt IntZuTextPruefArt(qint32 wert);
TImportDatenArt ImportDatenArtPruefen(qint32 wert);

// Flags and numbers
qint32 BooleanZuInt(bool wert);
bool TextZuCardinal(const QString &text, quint32 &wert);
// At most 255 characters in the program's 8-bit code page (characters outside it become "?").
void TextZuShortString(const QString &text, QByteArray &kurzText);
QString DokumentenAnschriftZuText(const TDokumentenAnschrift_DIN5008 &anschrift);
TFieldType SQLTypZuFeldTyp(const QString &typName);

// Enumeration to enumeration
TNummernKreisArt KontaktTypZuNummernKreisArt(TKontaktTyp typ);
TKontaktTyp NummernKreisArtZuKontaktTyp(TNummernKreisArt art);
TProduktPreistyp KontaktTypZuProduktPreistyp(TKontaktTyp typ);
TDatenArt KontaktTypZuDatenArt(TKontaktTyp typ);
TIndexAnsichtsBereich KontaktTypZuIndexAnsichtsBereich(TKontaktTyp typ);
TUebersichtsArt KontaktTypZuUebersichtsArt(TKontaktTyp typ);
TKontaktTyp DokumentArtZuKontaktTyp(TDokumentArt art);
TDateiAuswahlAufrufStelle DokumentArtZuDateiAuswahlAufrufStelle(TDokumentArt art);
TDokumentArt VorgangsArtZuDokumentArt(qint32 vorgangsArt);
TReportArt VorgangsArtZuReportArt(qint32 vorgangsArt);
TReportArt AuswertungsDatenArtZuReportArt(TAuswertungsDatenArt art);
qint32 ReportArtZuVorgangsArtSchluessel(TReportArt art);
qint32 VorgangsKuerzelZuVorgangsArtSchluessel(const QString &text);
qint32 KleinstammdatenIndexZuUebersetzungsSchluessel(qint32 index);
qint32 SpracheZuReportSprache(TSprache sprache);
qint32 KalenderAnsichtstypZuAnsicht(qint32 typ);
TNummernKreisArt ImportDatenArtZuNummernKreisArt(TImportDatenArt art);
TKontaktTyp ImportDatenArtZuKontaktTyp(TImportDatenArt art);
TProduktPreistyp ImportDatenArtZuProduktPreistyp(TImportDatenArt art);
TDatenArt ImportDatenArtZuDatenArt(TImportDatenArt art);
TDublettenDatenArt ImportDatenArtZuDublettenDatenArt(TImportDatenArt art);
TImportDatenArt DublettenDatenArtZuImportDatenArt(TDublettenDatenArt art);
TDatenArt DublettenDatenArtZuDatenArt(TDublettenDatenArt art);
QString DublettenDatenArtZuText(TDublettenDatenArt art);
TDatenArt AnsichtsBereichZuDatenArt(TIndexAnsichtsBereich bereich);
TTabellenfilterArt DatenArtZuTabellenfilterArt(TDatenArt art);
TTabellenfilterArt UebersichtsArtZuTabellenfilterArt(TUebersichtsArt art);

// Enumeration to text
void KontaktArtZuText(qint32 art, QString &text);
void DokumentenAnschriftsFormatZuText(qint32 format, QString &text);
void SprachNummerZuText(qint16 nummer, QString &text);
void SpracheZuText(TSprache sprache, QString &text);
void ZahlungsStatusZuText(qint32 status, QString &text);
void LieferStatusZuText(qint32 status, QString &text);
void BetragsTypZuText(qint32 typ, QString &text);
void ZahlungsBelegTypZuText(qint32 typ, QString &text);
void AnschriftTypZuText(qint32 typ, bool plural, QString &text);
void AnsprechpartnerTypZuText(qint32 typ, QString &text);
void ProduktTypZuText(qint32 typ, QString &text);
void DatenArtZuText(TDatenArt art, QString &text);
void DatenArtZuKuerzel(TDatenArt art, QString &text);
void ImportModusZuText(qint32 modus, QString &text);
void ImportDatenArtZuText(qint32 art, QString &text);
void ImportDatenFormatZuDateiMaske(TImportDatenFormat format, QString &text);
void FeldTypZuText(TFieldType typ, QString &text);
void ReportArtZuVorlagenOrdner(TReportArt art, QString &text);
void FensterStatusZuText(qint32 status, QString &text);
void UebersichtsArtZuText(TUebersichtsArt art, bool plural, QString &text);
QString VorgangsArtZuText(qint32 vorgangsArt);

// Keywords to enumeration
TWindowState TextZuFensterStatus(const QString &text);
TBackupRestoreAufrufArt TextZuBackupRestoreAufrufArt(const QString &text);

// The document folder of a document kind.
QString HoleDokumentenOrdner(const TPfadEinstellungen &pfade, TDokumentArt art);
