#include "uUN_TypUmwandlungsroutinen.h"

#include "AnsiCodePage.h"
#include "VocabularyConstants.h"
#include "platform/core/FeroltException.h"
#include "uUN_AdressRoutinen.h"
#include "uUN_Konfiguration.h"

#include <initializer_list>

namespace {

[[noreturn]] void assertion() { throw AssertionFailed(); }

bool inRange(qint32 v, qint32 lo, qint32 hi) { return v >= lo && v <= hi; }

bool oneOf(qint32 v, std::initializer_list<qint32> values)
{
    for (qint32 x : values)
        if (x == v)
            return true;
    return false;
}

// Identity within lo..hi, else the fallback.
template <typename E>
E identity(qint32 v, qint32 lo, qint32 hi, E fallback)
{
    return inRange(v, lo, hi) ? E(v) : fallback;
}

// Identity within lo..hi, else the assertion failure.
template <typename E>
E identityOrAssert(qint32 v, qint32 lo, qint32 hi)
{
    if (!inRange(v, lo, hi))
        assertion();
    return E(v);
}

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

} // namespace

// Stored integer to enumeration

TNummernKreisArt IntZuNummernKreisArt(qint32 w) { return identity(w, 1, 13, nkaKunden); }
TKontaktArt IntZuKontaktArt(qint32 w) { return identity(w, 0, 1, kaGeschaeftlich); }
TKontaktTyp IntZuKontaktTyp(qint32 w) { return oneOf(w, {0, 2, 3, 4}) ? TKontaktTyp(w) : ktKunden; }
TKontaktHerkunft IntZuKontaktHerkunft(qint32 w) { return w == 1 ? khKontaktAusStammdaten : khFreierKontakt; }
TAnschriftTyp IntZuAnschriftTyp(qint32 w) { return oneOf(w, {0, 2, 3, 4, 5}) ? TAnschriftTyp(w) : atHauptAdresse; }
TDokumentenAnschriftsFormat IntZuDokumentenAnschriftsFormat(qint32 w) { return identity(w, 1, 5, dafKeineAngabe); }
TGeschlecht IntZuGeschlecht(qint32 w) { return identity(w, 1, 2, gsKeineAngabe); }
TDokumentArt IntZuDokumentArt(qint32 w) { return identity(w, 1, 15, dkaAlle); }
TVorgangsArt IntZuVorgangsArt(qint32 w) { return inRange(w, 0, 8) ? TVorgangsArt(w) : TVorgangsArt(-1); }
TReportArt IntZuReportArt(qint32 w) { return identity(w, 1, 18, repaKeineAngabe); }
TUmwandlungsArt IntZuUmwandlungsArt(qint32 w) { return identity(w, 1, 2, uaNurUmwandeln); }
qint32 IntZuBearbeitungsStatus(qint32 w) { return oneOf(w, {2, 4}) ? w : 3; }
TPreisArt IntZuPreisArt(qint32 w) { return w == 0 ? paBrutto : paNetto; }
TProduktPreistyp IntZuProduktPreistyp(qint32 w) { return identityOrAssert<TProduktPreistyp>(w, 0, 2); }
bool IntZuBoolean(qint32 w) { return w != 0; }
qint32 IntZuZahlungskonditionsKategorie(qint32 w) { return inRange(w, 0, 4) ? w + 1 : 1; }
TSprache IntZuSprache(qint32 w) { return identity(qint32(qint16(w)), 0, 8, spDeutsch); }
qint32 IntZuSeitenVerwendungsOption(qint32 w) { return inRange(w, 1, 3) ? w : 1; }
TIndexAnsichtsBereich IntZuIndexAnsichtsBereich(qint32 w) { return identity(w, 1, 34, iabUnbekannt); }
TAuswertungsDatenArt IntZuAuswertungsDatenArt(qint32 w) { return identity(w, 1, 16, adaKeineAngabe); }
TAuswertungsArt IntZuAuswertungsArt(qint32 w) { return identity(w, 1, 32, aaKeineAngabe); }
TPositionsTyp IntZuPositionsTyp(qint32 w) { return identity(w, 1, 4, ptNormal); }
TBankkontoTyp IntZuBankkontoTyp(qint16 w) { return identity(w, 1, 4, bktKeineAngabe); }
qint32 IntZuZahlungsTyp(qint16 w) { return inRange(w, 1, 2) ? w : 0; }
TTabellenfilterZeitraumAnsichtsOption IntZuTabellenfilterZeitraumAnsichtsOption(qint16 w)
{
    return identity(w, 1, 3, tfzaoAusgeblendet);
}
TTabellenfilterZeitraumDatumsOption IntZuTabellenfilterZeitraumDatumsOption(qint16 w)
{
    return oneOf(w, {0, 2, 3, 4, 5, 6}) ? TTabellenfilterZeitraumDatumsOption(w) : tfzdoAktuellerMonat;
}
qint32 IntZuZahlungsKategorie(qint32 w) { return inRange(w, 1, 5) ? w : 0; }
TMahnungsArt IntZuMahnungsArt(qint32 w) { return identity(w, 1, 2, maKeineAngabe); }
qint32 IntZuBetragsTyp(qint32 w) { return inRange(w, -1, 10) ? w : 0; }
qint32 IntZuZahlungsStatus(qint32 w) { return oneOf(w, {10, 20, 30, 40, 50, 60}) ? w : 10; }
qint32 IntZuLieferStatus(qint32 w) { return oneOf(w, {10, 20, 30, 40}) ? w : 10; }
qint32 IntZuKalenderAnsichtstyp(qint32 w) { return inRange(w, 0, 5) ? w : 0; }
TOnlineUpdateEintragsTyp IntZuOnlineUpdateEintragsTyp(qint32 w) { return identity(w, 0, 6, ouetAnwendung); }
TPDFErzeugungsArt IntZuPDFErzeugungsArt(qint32 w) { return identity(w, 1, 3, peaKeineAngabe); }
TTextvariablenArt IntZuTextvariablenArt(qint32 w) { return identity(w, 1, 4, tvaKeineAngabe); }
TTextvariablenKategorie IntZuTextvariablenKategorie(qint32 w) { return identity(w, 1, 9, tvkKeineAngabe); }
TWaehrungsart IntZuWaehrungsart(qint32 w) { return w == 1 ? waFremdwaehrung : waBasiswaehrung; }
TProduktTyp IntZuProduktTyp(qint32 w) { return identityOrAssert<TProduktTyp>(w, 0, 2); }
TKalkulationsTyp IntZuKalkulationsTyp(qint32 w) { return identityOrAssert<TKalkulationsTyp>(w, 0, 3); }
TFeldAnzeigeFormat IntZuFeldAnzeigeFormat(qint32 w) { return identityOrAssert<TFeldAnzeigeFormat>(w, 0, 4); }
TMindermengenBehandlungsOption IntZuMindermengenBehandlungsOption(qint32 w)
{
    return identityOrAssert<TMindermengenBehandlungsOption>(w, 0, 3);
}
TMindermengenOption IntZuMindermengenOption(qint32 w) { return identityOrAssert<TMindermengenOption>(w, 0, 3); }
TBestandsEKBewertungsArt IntZuBestandsEKBewertungsArt(qint32 w)
{
    return identityOrAssert<TBestandsEKBewertungsArt>(w, 0, 5);
}
TBestandsVKBewertungsArt IntZuBestandsVKBewertungsArt(qint32 w)
{
    return identityOrAssert<TBestandsVKBewertungsArt>(w, 0, 4);
}
qint32 IntZuInventurStatus(qint32 w) { return identityOrAssert<qint32>(w, 0, 5); }
TBestandsAenderungsTyp IntZuBestandsAenderungsTyp(qint32 w) { return identityOrAssert<TBestandsAenderungsTyp>(w, 0, 8); }
qint8 IntZuBedarfsAktion(qint32 w) { return identityOrAssert<qint8>(w, -1, 2); }
// A stored mode outside 0 to 4 reads as none.
TImportModus IntZuImportModus(qint32 w) { return inRange(w, 0, 4) ? TImportModus(w) : imKeineAngabe; }
TImportDatenArt IntZuImportDatenArt(qint32 w) { return identityOrAssert<TImportDatenArt>(w, 0, 10); }
TImportDatenFormat IntZuImportDatenFormat(qint32 w) { return identityOrAssert<TImportDatenFormat>(w, 0, 13); }
TTextPruefArt IntZuTextPruefArt(qint32 w) { return identityOrAssert<TTextPruefArt>(w, 0, 5); }
TImportDatenArt ImportDatenArtPruefen(qint32 w) { return identityOrAssert<TImportDatenArt>(w, 0, 10); }

// Flags and numbers

qint32 BooleanZuInt(bool w) { return w ? -1 : 0; }

bool TextZuCardinal(const QString &text, quint32 &wert)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v > qint64(4294967295LL))
        return false;
    wert = quint32(quint64(v) & 0xFFFFFFFFu);
    return true;
}

void TextZuShortString(const QString &text, QByteArray &kurzText)
{
    kurzText.clear();
    for (QChar c : text.left(255))
        kurzText.append(UnicodeZuAnsiZeichen(c));
}

QString DokumentenAnschriftZuText(const TDokumentenAnschrift_DIN5008 &a)
{
    return QStringList{a.Zeile1_Anmerkung, a.Zeile2_Anmerkung, a.Zeile3_Anmerkung, a.Zeile4_Anschrift,
                       a.Zeile5_Anschrift, a.Zeile6_Anschrift, a.Zeile7_Anschrift, a.Zeile8_Anschrift,
                       a.Zeile9_Anschrift}
        .join(QLatin1String("\r\n"));
}

TFieldType SQLTypZuFeldTyp(const QString &typName)
{
    const auto has = [&](const char *word) { return typName.contains(QLatin1String(word), Qt::CaseInsensitive); };
    if (has("INTEGER")) return ftInteger;
    if (has("SMALLINT")) return ftSmallint;
    if (has("TIMESTAMP")) return ftDateTime;
    if (has("VARCHAR")) return ftWideString;
    if (has("DOUBLE PRECISION") || has("DECIMAL")) return ftFloat;
    if (has("BLOB")) return ftBlob;
    if (has("NUMERIC")) return ftFloat;
    if (has("BOOLEAN")) return ftBoolean;
    if (has("DATE")) return ftDate;
    return ftUnknown;
}

// Enumeration to enumeration

TNummernKreisArt KontaktTypZuNummernKreisArt(TKontaktTyp t)
{
    switch (t) {
    case ktKunden: return nkaKunden;
    case ktLieferanten: return nkaLieferanten;
    case ktInteressenten: return nkaInteressenten;
    case ktAllgemeineKontakte: return nkaAllgemeineKontakte;
    default: assertion();
    }
}

TKontaktTyp NummernKreisArtZuKontaktTyp(TNummernKreisArt a)
{
    switch (a) {
    case nkaKunden: return ktKunden;
    case nkaLieferanten: return ktLieferanten;
    case nkaInteressenten: return ktInteressenten;
    case nkaAllgemeineKontakte: return ktAllgemeineKontakte;
    default: assertion();
    }
}

TProduktPreistyp KontaktTypZuProduktPreistyp(TKontaktTyp t)
{
    switch (t) {
    case ktKunden: return pptVerkaufspreise;
    case ktLieferanten: return pptEinkaufspreise;
    case ktInteressenten:
    case ktAllgemeineKontakte: return pptKeineAngabe;
    default: assertion();
    }
}

TDatenArt KontaktTypZuDatenArt(TKontaktTyp t)
{
    if (!inRange(t, ktKunden, ktAllgemeineKontakte))
        assertion();
    return TDatenArt(daKunden + (t - ktKunden));
}

TIndexAnsichtsBereich KontaktTypZuIndexAnsichtsBereich(TKontaktTyp t)
{
    if (!inRange(t, ktKunden, ktAllgemeineKontakte))
        assertion();
    return TIndexAnsichtsBereich(iabKunden + (t - ktKunden));
}

TUebersichtsArt KontaktTypZuUebersichtsArt(TKontaktTyp t)
{
    if (!inRange(t, ktKunden, ktAllgemeineKontakte))
        assertion();
    return TUebersichtsArt(uaKunden + (t - ktKunden));
}

TKontaktTyp DokumentArtZuKontaktTyp(TDokumentArt a)
{
    if (!inRange(a, dkaKunden, dkaAllgemeineKontakte))
        assertion();
    return TKontaktTyp(ktKunden + (a - dkaKunden));
}

TDateiAuswahlAufrufStelle DokumentArtZuDateiAuswahlAufrufStelle(TDokumentArt a)
{
    if (inRange(a, dkaKunden, dkaBriefe))
        return TDateiAuswahlAufrufStelle(daasDokumentenverwaltungKunden + (a - dkaKunden));
    switch (a) {
    case dkaBetriebsintern: return daasDokumentenverwaltungBetriebsintern;
    case dkaBestellungen: return daasDokumentenverwaltungBestellungen;
    case dkaPreisanfragen: return daasDokumentenverwaltungPreisanfragen;
    default: return daasDokumentenverwaltung;
    }
}

TDokumentArt VorgangsArtZuDokumentArt(qint32 v)
{
    static const TDokumentArt map[] = {dkaAngebote, dkaAuftraege, dkaLieferscheine, dkaRechnungen, dkaGutschriften,
                                       dkaMahnungen, dkaBriefe, dkaBestellungen, dkaPreisanfragen};
    if (!inRange(v, 0, 8))
        assertion();
    return map[v];
}

TReportArt VorgangsArtZuReportArt(qint32 v)
{
    static const TReportArt map[] = {repaDruckvorlagenAngebote, repaDruckvorlagenAuftraege,
                                     repaDruckvorlagenLieferscheine, repaDruckvorlagenRechnungen,
                                     repaDruckvorlagenGutschriften, repaDruckvorlagenMahnungen,
                                     repaDruckvorlagenBriefe, repaDruckvorlagenBestellungen,
                                     repaDruckvorlagenPreisanfragen};
    if (inRange(v, 0, 8))
        return map[v];
    return v == 10 ? repaInventurlisten : repaKeineAngabe;
}

TReportArt AuswertungsDatenArtZuReportArt(TAuswertungsDatenArt a)
{
    switch (a) {
    case adaUmsatz: return repaListenFuerUmsatzauswertungen;
    case adaAuftragseingang: return repaListenFuerAuftragseingangauswertungen;
    case adaRohgewinn: return repaListenFuerRohertragauswertungen;
    case adaOffenePostenListe: return repaListenFuerFinanzen;
    case adaInventuren: return repaInventurlisten;
    default: return repaKeineAngabe;
    }
}

qint32 ReportArtZuVorgangsArtSchluessel(TReportArt a)
{
    switch (a) {
    case repaDruckvorlagenAngebote: return 0;
    case repaDruckvorlagenAuftraege: return -255;
    case repaDruckvorlagenLieferscheine: return -254;
    case repaDruckvorlagenRechnungen: return -253;
    case repaDruckvorlagenGutschriften: return -252;
    case repaDruckvorlagenMahnungen: return -251;
    case repaDruckvorlagenBriefe: return -250;
    case repaDruckvorlagenBestellungen: return -249;
    case repaDruckvorlagenPreisanfragen: return -248;
    case repaInventurlisten: return -246;
    default: return -1;
    }
}

qint32 VorgangsKuerzelZuVorgangsArtSchluessel(const QString &text)
{
    static const struct { const char *code; qint32 key; } codes[] = {
        {"AN", 0}, {"AF", -255}, {"LS", -254}, {"RE", -253}, {"GU", -252},
        {"MA", -251}, {"BR", -250}, {"PA", -248}, {"BE", -249}};
    for (const auto &c : codes)
        if (text.startsWith(QLatin1String(c.code), Qt::CaseInsensitive))
            return c.key;
    return -1;
}

qint32 KleinstammdatenIndexZuUebersetzungsSchluessel(qint32 i)
{
    if (i == 0)
        return 0;
    return inRange(i, 1, 57) ? i - 256 : -1;
}

qint32 SpracheZuReportSprache(TSprache sp)
{
    switch (sp) {
    case spDeutsch: return 5;
    case spEnglisch: return 3;
    case spFranzoesisch: return 4;
    case spSpanisch: return 9;
    case spItalienisch: return 6;
    default: return 0;
    }
}

qint32 KalenderAnsichtstypZuAnsicht(qint32 t)
{
    switch (t) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

TNummernKreisArt ImportDatenArtZuNummernKreisArt(TImportDatenArt a)
{
    switch (a) {
    case idaKunden: return nkaKunden;
    case idaLieferanten: return nkaLieferanten;
    case idaInteressenten: return nkaInteressenten;
    case idaAllgemeineKontakte: return nkaAllgemeineKontakte;
    case idaProdukte: return nkaProdukte;
    default: assertion();
    }
}

TKontaktTyp ImportDatenArtZuKontaktTyp(TImportDatenArt a)
{
    if (a > idaWebshopBestellungen)
        assertion();
    if (inRange(a, idaKunden, idaAllgemeineKontakte))
        return TKontaktTyp(ktKunden + (a - idaKunden));
    return ktKeineAngabe;
}

TProduktPreistyp ImportDatenArtZuProduktPreistyp(TImportDatenArt a)
{
    if (a > idaWebshopBestellungen)
        assertion();
    if (a == idaKunden || a == idaVKPreise)
        return pptVerkaufspreise;
    if (a == idaLieferanten || a == idaEKPreise)
        return pptEinkaufspreise;
    return pptKeineAngabe;
}

// The two kinds share their numbering.
TDublettenDatenArt ImportDatenArtZuDublettenDatenArt(TImportDatenArt a)
{
    return a <= idaWebshopBestellungen ? TDublettenDatenArt(a) : dbldaKeineAngabe;
}

TImportDatenArt DublettenDatenArtZuImportDatenArt(TDublettenDatenArt a)
{
    return a <= dbldaWebshopBestellungen ? TImportDatenArt(a) : idaKeineAngabe;
}

// Web-shop orders are never searched and have no list of their own.
TDatenArt DublettenDatenArtZuDatenArt(TDublettenDatenArt a)
{
    return a >= dbldaWebshopBestellungen ? daKeineAngabe : ImportDatenArtZuDatenArt(DublettenDatenArtZuImportDatenArt(a));
}

QString DublettenDatenArtZuText(TDublettenDatenArt a)
{
    QString text;
    ImportDatenArtZuText(DublettenDatenArtZuImportDatenArt(a), text);
    return text;
}

TDatenArt ImportDatenArtZuDatenArt(TImportDatenArt a)
{
    switch (a) {
    case idaKeineAngabe: return daKeineAngabe;
    case idaKunden:
    case idaAnschriften: return daKunden;
    case idaLieferanten: return daLieferanten;
    case idaInteressenten: return daInteressenten;
    case idaAllgemeineKontakte: return daAllgemeineKontakte;
    case idaAnsprechpartner: return daAnsprechpartner;
    case idaProdukte:
    case idaEKPreise:
    case idaVKPreise: return daProdukte;
    default: assertion();
    }
}

TDatenArt AnsichtsBereichZuDatenArt(TIndexAnsichtsBereich b)
{
    switch (b) {
    case iabKunden: return daKunden;
    case iabLieferanten: return daLieferanten;
    case iabInteressenten: return daInteressenten;
    case iabAllgemeineKontakte: return daAllgemeineKontakte;
    case iabProdukte: return daProdukte;
    case iabBriefe: return daBriefe;
    case iabKalender: return daKalender;
    case iabAngebote: return daAngebote;
    case iabAuftraege: return daAuftraege;
    case iabLieferscheine: return daLieferscheine;
    case iabRechnungen: return daRechnungen;
    case iabMahnungen: return daMahnungen;
    case iabGutschriften: return daGutschriften;
    case iabZahlungen: return daZahlungen;
    case iabDokumentenVerwaltung: return daDokumentenVerwaltung;
    case iabDatensicherungsVorlagen: return daDatensicherungsVorlagen;
    case iabDruckLayoutWerkstatt: return daDruckLayoutWerkstatt;
    case iabAnsprechpartner: return daAnsprechpartner;
    case iabKontaktKontoStatus: return daKontaktKontoStatus;
    case iabGekaufteProdukteDerKunden: return daGekaufteProdukteDerKunden;
    case iabBestellungen: return daBestellungen;
    case iabPreisanfragen: return daPreisanfragen;
    case iabGelieferteProdukteDerLieferanten: return daGelieferteProdukteDerLieferanten;
    case iabBestellvorschlaege: return daBestellvorschlaege;
    case iabInventuren: return daInventuren;
    case iabWarenbuchungen: return daWarenbuchungen;
    case iabBestandsuebersicht: return daBestandsuebersicht;
    case iabUebersischt:
    case iabKassenbuch:
    case iabBenutzerAnmeldung:
    case iabAuswertungenUmsatz:
    case iabAuswertungenOffenePosten:
    case iabAuswertungenAuftragseingang:
    case iabAuswertungenRohertrag: return daKeineAngabe;
    default: assertion();
    }
}

TTabellenfilterArt DatenArtZuTabellenfilterArt(TDatenArt a)
{
    if (a > daBestandsuebersicht)
        assertion();
    if (inRange(a, daKunden, daProdukte) || oneOf(a, {daDatensicherungsVorlagen, daDokumentenVerwaltung,
                                                      daAnsprechpartner, daDruckLayoutWerkstatt, daBestandsuebersicht}))
        return tfaAlphabet;
    if (oneOf(a, {daKeineAngabe, daKleinStammdaten, daKontaktKontoStatus, daVorgangsHistorie,
                  daGekaufteProdukteDerKunden, daGelieferteProdukteDerLieferanten}))
        return tfaKeineAngabe;
    return tfaZeitraum;
}

TTabellenfilterArt UebersichtsArtZuTabellenfilterArt(TUebersichtsArt a)
{
    if (inRange(a, uaKunden, uaProdukte) || inRange(a, uaDokumenteFuerKunden, uaDokumenteFuerProformaRechnungen)
        || a == uaBestandsuebersicht)
        return tfaAlphabet;
    if (inRange(a, uaAngebote, uaPreisanfragen)
        || oneOf(a, {uaZahlungseingaenge, uaKassenbuch, uaHelpdeskTickets, uaBestellvorschlaege, uaInventuren,
                     uaWarenbuchungen}))
        return tfaZeitraum;
    return tfaKeineAngabe;
}

// Enumeration to text

void KontaktArtZuText(qint32 art, QString &text)
{
    text = art == 1 ? s("Privatperson") : art == 2 ? s("Unternehmen") : s("(keine Angabe)");
}

void DokumentenAnschriftsFormatZuText(qint32 f, QString &text)
{
    static const char *texts[] = {"DIN5008", "DIN5008 ohne Land", "DIN5008 2005", "DIN5008 A1", "DIN5008 Persönlich"};
    text = inRange(f, 1, 5) ? s(texts[f - 1]) : s("(keine Angabe)");
}

void SprachNummerZuText(qint16 n, QString &text)
{
    if (n == 0)
        text = s("(alle)");
    else if (inRange(n, 1, 8))
        text = SprachNamen[TSprache(n)];
}

void SpracheZuText(TSprache sp, QString &text)
{
    if (sp == spAlle)
        text = s("(alle)");
    else if (inRange(sp, spDeutsch, spItalienisch))
        text = SprachNamen[sp];
    else
        text = s("Deutsch");
}

void ZahlungsStatusZuText(qint32 st, QString &text)
{
    text.clear();
    switch (st) {
    case 10: text = s("offen"); break;
    case 20: text = s("teilweise bezahlt"); break;
    case 30: text = s("vollständig bezahlt"); break;
    case 40: text = s("in Prüfung"); break;
    case 50: text = s("uneinbringbar"); break;
    case 60: text = s("Mahnung fällig"); break;
    default: break;
    }
}

void LieferStatusZuText(qint32 st, QString &text)
{
    text.clear();
    switch (st) {
    case 10: text = s("offen"); break;
    case 20: text = s("teilweise geliefert"); break;
    case 30: text = s("vollständig geliefert"); break;
    case 40: text = s("in Prüfung"); break;
    default: break;
    }
}

void BetragsTypZuText(qint32 t, QString &text)
{
    static const char *texts[] = {"Skonto", "Zuschlag", "Bankgebühr", "Provision", "Guthaben des Kunden", "Anzahlung",
                                  "Schlusszahlung", "Verrechnetes Guthaben", "Schlusszahlung - Guthabenverrechnung",
                                  "Kursdifferenz"};
    text = inRange(t, 1, 10) ? s(texts[t - 1]) : QString();
}

void ZahlungsBelegTypZuText(qint32 t, QString &text)
{
    static const char *texts[] = {"Rechnung", "Gutschrift", "Mahnung", "Zahlung", "Guthabenminderung",
                                  "Verrechnetes Guthaben"};
    text.clear();
    if (!inRange(t, 0, 5))
        assertion();
    text = s(texts[t]);
}

void AnschriftTypZuText(qint32 t, bool plural, QString &text)
{
    // "Rechnungsanschrift" spelled right (the old texts lost its "n").
    static const char *singular[] = {"Bereichsübergreifende Anschrift", "Lieferanschrift", "Rechnungsanschrift",
                                     "Mailing- und Marketinganschrift"};
    static const char *plurals[] = {"Bereichsübergreifende Anschriften", "Lieferanschriften", "Rechnungsanschriften",
                                    "Mailing- und Marketinganschriften"};
    text = inRange(t, 1, 4) ? s(plural ? plurals[t - 1] : singular[t - 1]) : QString();
}

void AnsprechpartnerTypZuText(qint32 t, QString &text)
{
    static const char *texts[] = {"Bereichsübergreifend", "Lieferungen", "Rechnungen", "Mailing / Marketing"};
    text = inRange(t, 1, 4) ? s(texts[t - 1]) : s("(keine Angabe)");
}

void ProduktTypZuText(qint32 t, QString &text)
{
    static const char *texts[] = {"(keine Angabe)", "Ware", "Dienstleistung"};
    text = s("(keine Angabe)");
    if (!inRange(t, 0, 2))
        assertion();
    text = s(texts[t]);
}

namespace {
// Singular names and short codes of the data kinds that have them.
struct DataKindText
{
    TDatenArt art;
    const char *text;
    const char *code;
};
const DataKindText dataKindTexts[] = {
    {daKunden, "Kunde", "KD"},           {daLieferanten, "Lieferant", "LF"},
    {daInteressenten, "Interessent", "INT"}, {daAllgemeineKontakte, "Allgemeiner Kontakt", "AKT"},
    {daProdukte, "Produkt", ""},         {daAngebote, "Angebot", "AN"},
    {daAuftraege, "Auftrag", "AF"},      {daLieferscheine, "Lieferschein", "LS"},
    {daRechnungen, "Rechnung", "RE"},    {daMahnungen, "Mahnung", "MA"},
    {daGutschriften, "Gutschrift", "GU"}, {daBriefe, "Brief", "BR"},
    {daPreisanfragen, "Preisanfrage", "PA"}, {daBestellungen, "Bestellung", "BE"},
};
} // namespace

void DatenArtZuText(TDatenArt a, QString &text)
{
    text.clear();
    if (a > daBestandsuebersicht)
        assertion();
    for (const auto &e : dataKindTexts)
        if (e.art == a)
            text = s(e.text);
}

void DatenArtZuKuerzel(TDatenArt a, QString &text)
{
    text.clear();
    if (a > daBestandsuebersicht)
        assertion();
    for (const auto &e : dataKindTexts)
        if (e.art == a)
            text = s(e.code);
}

void ImportModusZuText(qint32 m, QString &text)
{
    static const char *texts[] = {"(keine Angabe)", "Neu eintragen", "Aktualisieren (komplett)",
                                  "Aktualisieren (teilweise)", "Verwerfen"};
    text = s("(keine Angabe)");
    if (!inRange(m, 0, 4))
        assertion();
    text = s(texts[m]);
}

void ImportDatenArtZuText(qint32 a, QString &text)
{
    static const char *texts[] = {"", "Kunden", "Lieferanten", "Interessenten", "Allgemeine Kontakte",
                                  "Ansprechpartner", "Anschriften", "Produkte", "Einkaufspreise", "Verkaufspreise",
                                  "Shop-Bestellungen"};
    text.clear();
    if (!inRange(a, 0, 10))
        assertion();
    text = s(texts[a]);
}

void ImportDatenFormatZuDateiMaske(TImportDatenFormat f, QString &text)
{
    static const char *masks[] = {"", "*.xls", "*.xlsx", "*.ods", "*.odt", "*.dbf", "*.mdb", "*.csv", "*.xml",
                                  "*.xml", "*.txt", "*.html;*.htm", "*.docx", "*.loe"};
    text.clear();
    if (f > idfDatanorm)
        assertion();
    text = s(masks[f]);
}

void FeldTypZuText(TFieldType t, QString &text)
{
    text.clear();
    switch (t) {
    case ftString: case ftMemo: case ftFmtMemo: case ftFixedChar: case ftWideString: case ftFixedWideChar:
    case ftWideMemo:
        text = s("Textfeld");
        return;
    case ftSmallint: case ftInteger: case ftWord: case ftLargeint: case ftLongWord: case ftShortint: case ftByte:
        text = s("Ganzzahl");
        return;
    case ftBoolean:
        text = s("Boolescher Wert");
        return;
    case ftFloat: case ftCurrency: case ftBCD: case ftExtended: case ftSingle:
        text = s("Fließkommazahl");
        return;
    case ftDate: case ftTime: case ftDateTime: case ftTimeStamp:
        text = s("Datum / Uhrzeit");
        return;
    case ftBlob:
        return;
    default:
        assertion();
    }
}

void ReportArtZuVorlagenOrdner(TReportArt a, QString &text)
{
    auto folder = [](int n) { return QStringLiteral("%1/").arg(n, 2, 10, QLatin1Char('0')); };
    if (a == repaBriefpapierDruckvorlagen)
        text = folder(0);
    else if (inRange(a, repaDruckvorlagenAngebote, repaDruckvorlagenBestellungen))
        text = folder(1 + (a - repaDruckvorlagenAngebote));
    else if (a == repaDruckvorlagenPreisanfragen)
        text = folder(9);
    else if (inRange(a, repaStammdatenlisten, repaListenFuerFinanzen))
        text = folder(50 + (a - repaStammdatenlisten));
    else if (a == repaListenFuerRohertragauswertungen)
        text = folder(55);
    else if (a == repaInventurlisten)
        text = folder(56);
}

void FensterStatusZuText(qint32 st, QString &text)
{
    static const char *texts[] = {"wsNormal", "wsMinimized", "wsMaximized"};
    if (inRange(st, 0, 2))
        text = s(texts[st]);
}

void UebersichtsArtZuText(TUebersichtsArt a, bool plural, QString &text)
{
    text = s("Daten");
    auto pick = [&](const char *one, const char *many) { text = s(plural ? many : one); };
    if (inRange(a, uaDokumenteFuerKunden, uaDokumenteFuerProformaRechnungen)) {
        pick("Dokument", "Dokumente");
        return;
    }
    switch (a) {
    case uaKeineAngabe: pick("Daten", "Daten"); return;
    case uaKunden: pick("Kunde", "Kunden"); return;
    case uaLieferanten: pick("Lieferant", "Lieferanten"); return;
    case uaInteressenten: pick("Interessent", "Interessenten"); return;
    case uaAllgemeineKontakte: pick("Allgemeiner Kontakt", "Allgemeine Kontakte"); return;
    case uaAnsprechpartner: pick("Ansprechpartner", "Ansprechpartner"); return;
    case uaProdukte: pick("Produkt", "Produkte"); return;
    case uaAngebote: pick("Angebot", "Angebote"); return;
    case uaAuftraege: pick("Auftrag", "Aufträge"); return;
    case uaLieferscheine: pick("Lieferschein", "Lieferscheine"); return;
    case uaRechnungen: pick("Rechnung", "Rechnungen"); return;
    case uaGutschriften: pick("Gutschrift", "Gutschriften"); return;
    case uaMahnungen: pick("Mahnung", "Mahnungen"); return;
    case uaBriefe: pick("Brief", "Briefe"); return;
    case uaBestellungen: pick("Bestellung", "Bestellungen"); return;
    case uaPreisanfragen: pick("Preisanfrage", "Preisanfragen"); return;
    case uaZahlungseingaenge:
    case uaKassenbuch: pick("Zahlung", "Zahlungen"); return;
    case uaHelpdeskTickets: pick("Helpdesk-Ticket", "Helpdesk-Tickets"); return;
    case uaKontaktKontoStatus: pick("Kundenkonto", "Kundenkonten"); return;
    case uaGekaufteProdukteDerKunden: pick("Gekaufte Produkte des Kunden", "Gekaufte Produkte der Kunden"); return;
    case uaGelieferteProdukteDerLieferanten:
        pick("Gelieferte Produkte des Lieferanten", "Gelieferte Produkte der Lieferanten");
        return;
    case uaBestellvorschlaege: pick("Bestellvorschlag", "Bestellvorschläge"); return;
    case uaInventuren: pick("Inventur", "Inventuren"); return;
    case uaWarenbuchungen: pick("Warenbuchung", "Warenbuchungen"); return;
    case uaBestandsuebersicht: pick("Bestandsübersicht", "Bestandsübersicht"); return;
    default: assertion();
    }
}

QString VorgangsArtZuText(qint32 v) { return inRange(v, 0, 8) ? VorgangsArtNamen[v] : QString(); }

// Keywords to enumeration

TWindowState TextZuFensterStatus(const QString &text)
{
    const QString t = text.toUpper();
    if (t == QLatin1String("WSMAXIMIZED"))
        return wsMaximized;
    if (t == QLatin1String("WSMINIMIZED"))
        return wsMinimized;
    return wsNormal;
}

TBackupRestoreAufrufArt TextZuBackupRestoreAufrufArt(const QString &text)
{
    const QString t = text.toUpper();
    if (t == QLatin1String("RESTORE"))
        return braaRestore;
    if (t == QLatin1String("BACKUP"))
        return braaBackup;
    if (t == QLatin1String("AUTOMATIC"))
        return braaAutomatisch;
    return braaKeineAngabe;
}

QString HoleDokumentenOrdner(const TPfadEinstellungen &pfade, TDokumentArt art)
{
    if (inRange(art, dkaKunden, dkaPreisanfragen))
        return pfade.DokumenteMitMandant(art);
    return pfade.pePfadDokumenteMitMandant;
}
