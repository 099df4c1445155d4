/*
 * Checks the conversions between stored integers, enumerations and texts against tables of
 * expected values. Small helpers bring the results into one comparable form: enumerations become
 * int, and a raised AssertionFailed becomes the number -1000 or an appended "!". The tests
 * therefore show for each probed value whether a routine keeps it, replaces it by a default or
 * raises the assertion. Several tables are indexed by the number being converted, so the order of
 * their entries matters. The closing tests cover keywords and document folders.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

#include "platform/core/FeroltException.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_AdressRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

// One row: a conversion, the values it keeps, and what every other value gives (-1000 marks the
// assertion failure). Values -3..70 and a few far ones are probed.
struct IntConversion
{
    const char *name;
    std::function<int(int)> convert;
    std::vector<int> kept; // values mapped to themselves
    // Held as int, so that an enumeration constant, a plain number or Assertion can stand here.
    int fallback;
    bool sixteenBit = false; // the routine takes a 16-bit argument
};
// No row lists this number as a kept value and it is not among the probes, so a raised assertion
// cannot be taken for a value that was passed through.
constexpr int Assertion = -1000;

// Turns only AssertionFailed into a number. A different exception leaves the helper and fails the
// test.
int probe(const IntConversion &c, int v)
{
    try {
        return c.convert(v);
    } catch (const AssertionFailed &) {
        return Assertion;
    }
}

// The routines return many different enumeration types. The cast gives them one signature, so they
// fit into a single table.
template <typename F>
std::function<int(int)> asInt(F f)
{
    return [f](int v) { return int(f(v)); };
}

// Built once on the first call and then shared by reference. A gap in a kept list can simply be
// the fallback itself: IntZuBearbeitungsStatus lists 2 and 4 and falls back to 3, so 3 also comes
// back as 3. Rows that end in true wrap the routine in a lambda which narrows the argument
// visibly.
const std::vector<IntConversion> &conversions()
{
    static const std::vector<IntConversion> rows = {
        {"IntZuNummernKreisArt", asInt(IntZuNummernKreisArt), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, nkaKunden},
        {"IntZuKontaktArt", asInt(IntZuKontaktArt), {0, 1}, kaGeschaeftlich},
        {"IntZuKontaktTyp", asInt(IntZuKontaktTyp), {0, 2, 3, 4}, ktKunden},
        {"IntZuKontaktHerkunft", asInt(IntZuKontaktHerkunft), {1}, khFreierKontakt},
        {"IntZuAnschriftTyp", asInt(IntZuAnschriftTyp), {0, 2, 3, 4, 5}, atHauptAdresse},
        {"IntZuDokumentenAnschriftsFormat", asInt(IntZuDokumentenAnschriftsFormat), {1, 2, 3, 4, 5}, dafKeineAngabe},
        {"IntZuGeschlecht", asInt(IntZuGeschlecht), {1, 2}, gsKeineAngabe},
        {"IntZuDokumentArt", asInt(IntZuDokumentArt), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, dkaAlle},
        {"IntZuVorgangsArt", asInt(IntZuVorgangsArt), {0, 1, 2, 3, 4, 5, 6, 7, 8}, -1},
        {"IntZuReportArt", asInt(IntZuReportArt), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, repaKeineAngabe},
        {"IntZuUmwandlungsArt", asInt(IntZuUmwandlungsArt), {1, 2}, uaNurUmwandeln},
        {"IntZuBearbeitungsStatus", asInt(IntZuBearbeitungsStatus), {2, 4}, 3},
        {"IntZuPreisArt", asInt(IntZuPreisArt), {0}, paNetto},
        {"IntZuProduktPreistyp", asInt(IntZuProduktPreistyp), {0, 1, 2}, Assertion},
        {"IntZuSeitenVerwendungsOption", asInt(IntZuSeitenVerwendungsOption), {1, 2, 3}, 1},
        {"IntZuIndexAnsichtsBereich", asInt(IntZuIndexAnsichtsBereich),
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34},
         iabUnbekannt},
        {"IntZuAuswertungsDatenArt", asInt(IntZuAuswertungsDatenArt), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, adaKeineAngabe},
        {"IntZuPositionsTyp", asInt(IntZuPositionsTyp), {1, 2, 3, 4}, ptNormal},
        {"IntZuBankkontoTyp", asInt([](int v) { return IntZuBankkontoTyp(qint16(v)); }), {1, 2, 3, 4}, bktKeineAngabe, true},
        {"IntZuZahlungsTyp", asInt([](int v) { return IntZuZahlungsTyp(qint16(v)); }), {1, 2}, 0, true},
        {"IntZuTabellenfilterZeitraumAnsichtsOption", asInt([](int v) { return IntZuTabellenfilterZeitraumAnsichtsOption(qint16(v)); }),
         {1, 2, 3}, tfzaoAusgeblendet, true},
        {"IntZuTabellenfilterZeitraumDatumsOption", asInt([](int v) { return IntZuTabellenfilterZeitraumDatumsOption(qint16(v)); }),
         {0, 2, 3, 4, 5, 6}, tfzdoAktuellerMonat, true},
        {"IntZuZahlungsKategorie", asInt(IntZuZahlungsKategorie), {1, 2, 3, 4, 5}, 0},
        {"IntZuMahnungsArt", asInt(IntZuMahnungsArt), {1, 2}, maKeineAngabe},
        {"IntZuBetragsTyp", asInt(IntZuBetragsTyp), {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0},
        {"IntZuZahlungsStatus", asInt(IntZuZahlungsStatus), {10, 20, 30, 40, 50, 60}, 10},
        {"IntZuLieferStatus", asInt(IntZuLieferStatus), {10, 20, 30, 40}, 10},
        {"IntZuKalenderAnsichtstyp", asInt(IntZuKalenderAnsichtstyp), {0, 1, 2, 3, 4, 5}, 0},
        {"IntZuOnlineUpdateEintragsTyp", asInt(IntZuOnlineUpdateEintragsTyp), {0, 1, 2, 3, 4, 5, 6}, ouetAnwendung},
        {"IntZuPDFErzeugungsArt", asInt(IntZuPDFErzeugungsArt), {1, 2, 3}, peaKeineAngabe},
        {"IntZuTextvariablenArt", asInt(IntZuTextvariablenArt), {1, 2, 3, 4}, tvaKeineAngabe},
        {"IntZuTextvariablenKategorie", asInt(IntZuTextvariablenKategorie), {1, 2, 3, 4, 5, 6, 7, 8, 9}, tvkKeineAngabe},
        {"IntZuWaehrungsart", asInt(IntZuWaehrungsart), {1}, waBasiswaehrung},
        {"IntZuProduktTyp", asInt(IntZuProduktTyp), {0, 1, 2}, Assertion},
        {"IntZuKalkulationsTyp", asInt(IntZuKalkulationsTyp), {0, 1, 2, 3}, Assertion},
        {"IntZuFeldAnzeigeFormat", asInt(IntZuFeldAnzeigeFormat), {0, 1, 2, 3, 4}, Assertion},
        {"IntZuMindermengenBehandlungsOption", asInt(IntZuMindermengenBehandlungsOption), {0, 1, 2, 3}, Assertion},
        {"IntZuMindermengenOption", asInt(IntZuMindermengenOption), {0, 1, 2, 3}, Assertion},
        {"IntZuBestandsEKBewertungsArt", asInt(IntZuBestandsEKBewertungsArt), {0, 1, 2, 3, 4, 5}, Assertion},
        {"IntZuBestandsVKBewertungsArt", asInt(IntZuBestandsVKBewertungsArt), {0, 1, 2, 3, 4}, Assertion},
        {"IntZuInventurStatus", asInt(IntZuInventurStatus), {0, 1, 2, 3, 4, 5}, Assertion},
        {"IntZuBestandsAenderungsTyp", asInt(IntZuBestandsAenderungsTyp), {0, 1, 2, 3, 4, 5, 6, 7, 8}, Assertion},
        {"IntZuBedarfsAktion", asInt(IntZuBedarfsAktion), {-1, 0, 1, 2}, Assertion},
        {"IntZuImportModus", asInt(IntZuImportModus), {0, 1, 2, 3, 4}, imKeineAngabe},
        {"IntZuImportDatenArt", asInt(IntZuImportDatenArt), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Assertion},
        {"IntZuImportDatenFormat", asInt(IntZuImportDatenFormat), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, Assertion},
        {"IntZuTextPruefArt", asInt(IntZuTextPruefArt), {0, 1, 2, 3, 4, 5}, Assertion},
        {"ImportDatenArtPruefen", asInt(ImportDatenArtPruefen), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, Assertion},
    };
    return rows;
}

} // namespace

TEST(StoredIntegers, EveryConversionKeepsItsRangeAndFallsBackOutsideIt)
{
    std::vector<int> probes;
    for (int v = -3; v <= 70; ++v)
        probes.push_back(v);
    // The far values catch comparisons on too few bits. Narrowed to 16 bits, 65537 becomes 1 and
    // -65536 becomes 0, while a routine that takes a full int has to treat both as out of range.
    probes.insert(probes.end(), {-1111, 255, 256, 1000, 65537, -65536});
    for (const IntConversion &c : conversions()) {
        for (int v : probes) {
            // The expectation is narrowed in the same way as the argument. IntZuBankkontoTyp at
            // 65537 is expected to give 1, whereas IntZuMahnungsArt at the same value gives its
            // fallback.
            const int arg = c.sixteenBit ? int(qint16(v)) : v;
            const bool kept = std::find(c.kept.begin(), c.kept.end(), arg) != c.kept.end();
            // The message names the routine and the probe as it was before narrowing, because the
            // loop covers many pairs.
            EXPECT_EQ(probe(c, v), kept ? arg : c.fallback) << c.name << "(" << v << ")";
        }
    }
}

TEST(StoredIntegers, MappingsThatAreNotIdentity)
{
    // Reading accepts any nonzero number as true, but writing yields -1. A stored 7 therefore
    // becomes true and would be written back as -1.
    EXPECT_EQ(IntZuBoolean(0), false);
    EXPECT_EQ(IntZuBoolean(-1), true);
    EXPECT_EQ(IntZuBoolean(7), true);
    EXPECT_EQ(BooleanZuInt(true), -1);
    EXPECT_EQ(BooleanZuInt(false), 0);
    // The stored number is one below the category: 0 to 4 become 1 to 5. The value 5 is already
    // outside and falls back to 1, the same result as for 0.
    for (int v = 0; v <= 4; ++v)
        EXPECT_EQ(IntZuZahlungskonditionsKategorie(v), v + 1);
    EXPECT_EQ(IntZuZahlungskonditionsKategorie(5), 1);
    // The language number is read as a 16-bit value.
    EXPECT_EQ(IntZuSprache(65536 + 3), spFranzoesisch);
    // Numbers outside the known languages, on either side, give German.
    EXPECT_EQ(IntZuSprache(9), spDeutsch);
    EXPECT_EQ(IntZuSprache(-1), spDeutsch);
    // 32 is the last number that is kept; 33 already gives aaKeineAngabe.
    EXPECT_EQ(IntZuAuswertungsArt(32), aaInventurBewertungsliste);
    EXPECT_EQ(IntZuAuswertungsArt(33), aaKeineAngabe);
    EXPECT_EQ(IntZuPositionsTyp(5), ptNormal); // a page break reads as a normal position
}

TEST(StoredIntegers, RoundTripOfEveryOrdinal)
{
    // Zero is the one number in this range that is not kept by itself but means iabUnbekannt.
    for (int v = 0; v <= 34; ++v)
        EXPECT_EQ(int(IntZuIndexAnsichtsBereich(v)), v == 0 ? int(iabUnbekannt) : v);
    // Converting twice must change nothing, so a value that was read, stored and read again stays
    // the same.
    for (int v = 0; v <= 10; ++v)
        EXPECT_EQ(int(IntZuImportDatenArt(int(IntZuImportDatenArt(v)))), v);
    // The literals fix the numeric values of these constants. If a change to an enumeration shifts
    // one of them, the line fails even though the conversions may still agree with each other, and
    // numbers already stored would then mean something else.
    EXPECT_EQ(int(iabBestandsuebersicht), 34);
    EXPECT_EQ(int(daBestandsuebersicht), 30);
    EXPECT_EQ(int(uaBestandsuebersicht), 40);
    EXPECT_EQ(int(etvhSammelVorgangAus), 26);
    EXPECT_EQ(int(ksdaPreisanfrageStatuusAktualisieren), 32);
    EXPECT_EQ(int(vkfb_G_StandardBriefpapiere), 21);
    EXPECT_EQ(int(daasDatenimport), 24);
    EXPECT_EQ(int(eaaEmail_Gnostice_PDF), 14);
    EXPECT_EQ(int(aaInventurBewertungsliste), 32);
}

TEST(Numbers, TextZuCardinal)
{
    // Blanks around the number are ignored. 4294967295 is the largest 32-bit value and passes, one
    // more is refused. A minus sign is accepted and wraps: -5 becomes 4294967291.
    struct Case { const char *text; bool ok; quint32 value; };
    const Case cases[] = {{" 4294967295 ", true, 4294967295u}, {"4294967296", false, 99}, {"-5", true, quint32(-5)},
                          {"", false, 99}, {"   ", false, 99}, {"abc", false, 99}, {"12a", false, 99}, {"0", true, 0}};
    for (const Case &c : cases) {
        // Set anew for each row. A refused text has to leave the variable alone, which shows as 99
        // in the table.
        quint32 v = 99;
        EXPECT_EQ(TextZuCardinal(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(Numbers, ShortStringAndAddressAndSqlTypes)
{
    // The result holds at most 255 bytes, so 300 characters are cut, and the earlier content "alt"
    // is replaced.
    QByteArray shortText = "alt";
    TextZuShortString(QString(300, QLatin1Char('x')), shortText);
    EXPECT_EQ(shortText.size(), 255);
    TextZuShortString(QStringLiteral("Grüße €"), shortText);
    // One byte per character in the Windows-1252 code page. The literal is split before the letter
    // e because that letter would otherwise be read as part of the hexadecimal escape.
    EXPECT_EQ(shortText, QByteArray("Gr\xFC\xDF" "e \x80"));
    TextZuShortString(QStringLiteral("\u0394\u4E2D"), shortText); // Greek and Chinese letters are not in the page
    EXPECT_EQ(shortText, QByteArray("??"));

    TDokumentenAnschrift_DIN5008 a;
    a.Zeile4_Anschrift = QStringLiteral("Firma");
    a.Zeile9_Anschrift = QStringLiteral("DE");
    EXPECT_EQ(DokumentenAnschriftZuText(a), QStringLiteral("\r\n\r\n\r\nFirma\r\n\r\n\r\n\r\n\r\nDE"));

    // The type name is matched without regard to case, and a length or precision in brackets may
    // follow. BIGINT and a CHAR without a length are expected as ftUnknown, so neither raises an
    // assertion nor passes as a related type.
    struct Case { const char *type; TFieldType expected; };
    const Case cases[] = {{"INTEGER", ftInteger}, {"smallint", ftSmallint}, {"TIMESTAMP", ftDateTime},
                          {"VARCHAR(80)", ftWideString}, {"DOUBLE PRECISION", ftFloat}, {"DECIMAL(18,4)", ftFloat},
                          {"BLOB SUB_TYPE 1", ftBlob}, {"NUMERIC(15,2)", ftFloat}, {"BOOLEAN", ftBoolean},
                          {"DATE", ftDate}, {"BIGINT", ftUnknown}, {"CHAR", ftUnknown}};
    for (const Case &c : cases)
        EXPECT_EQ(SQLTypZuFeldTyp(QLatin1String(c.type)), c.expected) << c.type;
}

namespace {
// The counterpart of probe for calls that need no argument: the caller binds the value in a
// lambda, so enumerations of any type can be tested.
template <typename F>
int probeEnum(F f)
{
    try {
        return int(f());
    } catch (const AssertionFailed &) {
        return Assertion;
    }
}
} // namespace

// The expected values are computed by adding i to the first constant. This holds only while the
// four contact kinds stand next to each other, in the same order, in each of the target
// enumerations. For i = 2, ktInteressenten has to give nkaKunden + 2.
TEST(EnumToEnum, ContactKindMappings)
{
    const int contactKinds[] = {ktKunden, ktLieferanten, ktInteressenten, ktAllgemeineKontakte};
    for (int i = 0; i < 4; ++i) {
        const auto kt = TKontaktTyp(contactKinds[i]);
        EXPECT_EQ(KontaktTypZuNummernKreisArt(kt), TNummernKreisArt(nkaKunden + i));
        EXPECT_EQ(NummernKreisArtZuKontaktTyp(TNummernKreisArt(nkaKunden + i)), kt);
        EXPECT_EQ(KontaktTypZuDatenArt(kt), TDatenArt(daKunden + i));
        EXPECT_EQ(KontaktTypZuIndexAnsichtsBereich(kt), TIndexAnsichtsBereich(iabKunden + i));
        EXPECT_EQ(KontaktTypZuUebersichtsArt(kt), TUebersichtsArt(uaKunden + i));
        EXPECT_EQ(DokumentArtZuKontaktTyp(TDokumentArt(dkaKunden + i)), kt);
    }
    // The price type has no such order and is listed singly. Two contact kinds have no price type
    // and give pptKeineAngabe, which differs from ktKeineAngabe as input: that raises the
    // assertion below.
    EXPECT_EQ(KontaktTypZuProduktPreistyp(ktKunden), pptVerkaufspreise);
    EXPECT_EQ(KontaktTypZuProduktPreistyp(ktLieferanten), pptEinkaufspreise);
    EXPECT_EQ(KontaktTypZuProduktPreistyp(ktInteressenten), pptKeineAngabe);
    EXPECT_EQ(KontaktTypZuProduktPreistyp(ktAllgemeineKontakte), pptKeineAngabe);
    // Values without a counterpart have to raise the assertion. The lambdas cast to int because
    // the routines return different types and share one vector.
    for (auto f : std::vector<std::function<int()>>{
             [] { return int(KontaktTypZuNummernKreisArt(ktKeineAngabe)); },
             [] { return int(NummernKreisArtZuKontaktTyp(nkaProdukte)); },
             [] { return int(KontaktTypZuProduktPreistyp(ktKeineAngabe)); },
             [] { return int(KontaktTypZuDatenArt(ktKeineAngabe)); },
             [] { return int(KontaktTypZuIndexAnsichtsBereich(TKontaktTyp(5))); },
             [] { return int(KontaktTypZuUebersichtsArt(ktKeineAngabe)); },
             [] { return int(DokumentArtZuKontaktTyp(dkaProdukte)); }})
        EXPECT_EQ(probeEnum(f), Assertion);
}

TEST(EnumToEnum, DocumentKindMappings)
{
    // This table and the next two belong together: position v holds the report kind, the document
    // kind and the key of the same transaction kind. An entry moved in one of them breaks the
    // match with the others.
    const int reportKinds[] = {repaDruckvorlagenAngebote, repaDruckvorlagenAuftraege, repaDruckvorlagenLieferscheine,
                               repaDruckvorlagenRechnungen, repaDruckvorlagenGutschriften, repaDruckvorlagenMahnungen,
                               repaDruckvorlagenBriefe, repaDruckvorlagenBestellungen, repaDruckvorlagenPreisanfragen};
    const int documentKinds[] = {dkaAngebote, dkaAuftraege, dkaLieferscheine, dkaRechnungen, dkaGutschriften,
                                 dkaMahnungen, dkaBriefe, dkaBestellungen, dkaPreisanfragen};
    // Apart from the 0 at the start, the key is v - 256, for example -251 for v = 5.
    const int keys[] = {0, -255, -254, -253, -252, -251, -250, -249, -248};
    for (int v = 0; v <= 8; ++v) {
        EXPECT_EQ(VorgangsArtZuReportArt(v), reportKinds[v]);
        EXPECT_EQ(VorgangsArtZuDokumentArt(v), documentKinds[v]);
        EXPECT_EQ(ReportArtZuVorgangsArtSchluessel(TReportArt(reportKinds[v])), keys[v]);
    }
    // Number 10 is accepted here although 9 is not, so the valid numbers have a gap. For 9 the
    // report kind is repaKeineAngabe, while the document kind raises the assertion.
    EXPECT_EQ(VorgangsArtZuReportArt(10), repaInventurlisten);
    EXPECT_EQ(VorgangsArtZuReportArt(9), repaKeineAngabe);
    EXPECT_EQ(VorgangsArtZuReportArt(-1), repaKeineAngabe);
    EXPECT_EQ(probeEnum([] { return VorgangsArtZuDokumentArt(9); }), Assertion);
    // Fits the same pattern as the keys above: 10 - 256 is -246. A report kind without a
    // transaction gives -1.
    EXPECT_EQ(ReportArtZuVorgangsArtSchluessel(repaInventurlisten), -246);
    EXPECT_EQ(ReportArtZuVorgangsArtSchluessel(repaStammdatenlisten), -1);

    EXPECT_EQ(AuswertungsDatenArtZuReportArt(adaUmsatz), repaListenFuerUmsatzauswertungen);
    EXPECT_EQ(AuswertungsDatenArtZuReportArt(adaAuftragseingang), repaListenFuerAuftragseingangauswertungen);
    EXPECT_EQ(AuswertungsDatenArtZuReportArt(adaRohgewinn), repaListenFuerRohertragauswertungen);
    EXPECT_EQ(AuswertungsDatenArtZuReportArt(adaOffenePostenListe), repaListenFuerFinanzen);
    EXPECT_EQ(AuswertungsDatenArtZuReportArt(adaInventuren), repaInventurlisten);
    // A kind of evaluation without a list of its own gives repaKeineAngabe and raises nothing.
    EXPECT_EQ(AuswertungsDatenArtZuReportArt(adaKosten), repaKeineAngabe);

    EXPECT_EQ(DokumentArtZuDateiAuswahlAufrufStelle(dkaAlle), daasDokumentenverwaltung);
    EXPECT_EQ(DokumentArtZuDateiAuswahlAufrufStelle(dkaKunden), daasDokumentenverwaltungKunden);
    EXPECT_EQ(DokumentArtZuDateiAuswahlAufrufStelle(dkaBriefe), daasDokumentenverwaltungBriefe);
    EXPECT_EQ(DokumentArtZuDateiAuswahlAufrufStelle(dkaBetriebsintern), daasDokumentenverwaltungBetriebsintern);
    EXPECT_EQ(DokumentArtZuDateiAuswahlAufrufStelle(dkaBestellungen), daasDokumentenverwaltungBestellungen);
    EXPECT_EQ(DokumentArtZuDateiAuswahlAufrufStelle(dkaPreisanfragen), daasDokumentenverwaltungPreisanfragen);
}

TEST(EnumToEnum, DocumentShortCodes)
{
    // Only the first two letters count, in either case, so "re-2024-001" and "RE" give the same
    // key. Blanks are not trimmed: " RE" is unknown and gives -1, as does an empty text. The keys
    // are those of DocumentKindMappings, where -253 stands at position 3.
    struct Case { const char *text; int key; };
    const Case cases[] = {{"re-2024-001", -253}, {"RE", -253}, {"AN100", 0}, {"af", -255}, {"LS1", -254},
                          {"Gu", -252}, {"MA", -251}, {"BR", -250}, {"PA", -248}, {"BE", -249}, {"XY", -1},
                          {"", -1}, {" RE", -1}};
    for (const Case &c : cases)
        EXPECT_EQ(VorgangsKuerzelZuVorgangsArtSchluessel(QLatin1String(c.text)), c.key) << c.text;
}

TEST(EnumToEnum, SmallTables)
{
    // Index 0 stays 0, and from 1 to 57 the key is the index minus 256, so 57 gives -199. Numbers
    // on both sides of this range give -1.
    EXPECT_EQ(KleinstammdatenIndexZuUebersetzungsSchluessel(0), 0);
    EXPECT_EQ(KleinstammdatenIndexZuUebersetzungsSchluessel(1), -255);
    EXPECT_EQ(KleinstammdatenIndexZuUebersetzungsSchluessel(57), -199);
    EXPECT_EQ(KleinstammdatenIndexZuUebersetzungsSchluessel(58), -1);
    EXPECT_EQ(KleinstammdatenIndexZuUebersetzungsSchluessel(-1), -1);
    // Indexed by the language number. Several languages share the 0, for example 4 to 6, so the
    // mapping cannot be reversed.
    const int reportLanguages[] = {0, 5, 3, 4, 0, 0, 0, 9, 6};
    for (int sp = 0; sp <= 8; ++sp)
        EXPECT_EQ(SpracheZuReportSprache(TSprache(sp)), reportLanguages[sp]);
    // Indexed by the stored view type; the types 4 and 5 fall back to the same view as 0.
    const int views[] = {0, 3, 1, 2, 0, 0};
    for (int t = 0; t <= 5; ++t)
        EXPECT_EQ(KalenderAnsichtstypZuAnsicht(t), views[t]);
}

TEST(EnumToEnum, ImportKinds)
{
    // Rows by idaKeineAngabe..idaWebshopBestellungen; -1000 is the assertion.
    const int numberRanges[] = {Assertion, nkaKunden, nkaLieferanten, nkaInteressenten, nkaAllgemeineKontakte,
                                Assertion, Assertion, nkaProdukte, Assertion, Assertion, Assertion};
    // Rows 5 to 10 have no contact kind, but that is a regular answer here, while the number range
    // for the same rows raises the assertion except at row 7.
    const int contactKinds[] = {ktKeineAngabe, ktKunden, ktLieferanten, ktInteressenten, ktAllgemeineKontakte,
                                ktKeineAngabe, ktKeineAngabe, ktKeineAngabe, ktKeineAngabe, ktKeineAngabe, ktKeineAngabe};
    const int priceTypes[] = {pptKeineAngabe, pptVerkaufspreise, pptEinkaufspreise, pptKeineAngabe, pptKeineAngabe,
                              pptKeineAngabe, pptKeineAngabe, pptKeineAngabe, pptEinkaufspreise, pptVerkaufspreise,
                              pptKeineAngabe};
    // Here only the last row raises the assertion. Row 6 counts as customer data although it has
    // neither a contact kind nor a number range.
    const int dataKinds[] = {daKeineAngabe, daKunden, daLieferanten, daInteressenten, daAllgemeineKontakte,
                             daAnsprechpartner, daKunden, daProdukte, daProdukte, daProdukte, Assertion};
    // The tables have 11 entries, 0 to 10, and the loop goes one further to test a value past the
    // end. The flag beyond is checked first, so element 11 is never read.
    for (int i = 0; i <= 11; ++i) {
        const auto a = TImportDatenArt(i);
        const bool beyond = i == 11;
        EXPECT_EQ(probeEnum([a] { return ImportDatenArtZuNummernKreisArt(a); }), beyond ? Assertion : numberRanges[i]) << i;
        EXPECT_EQ(probeEnum([a] { return ImportDatenArtZuKontaktTyp(a); }), beyond ? Assertion : contactKinds[i]) << i;
        EXPECT_EQ(probeEnum([a] { return ImportDatenArtZuProduktPreistyp(a); }), beyond ? Assertion : priceTypes[i]) << i;
        EXPECT_EQ(probeEnum([a] { return ImportDatenArtZuDatenArt(a); }), beyond ? Assertion : dataKinds[i]) << i;
    }
}

TEST(EnumToEnum, ViewAreasAndFilters)
{
    // These areas are known but show no single kind of data. They have to give daKeineAngabe
    // quietly, whereas iabUnbekannt and 35, one past the last area, raise the assertion.
    const TIndexAnsichtsBereich none[] = {iabUebersischt, iabKassenbuch, iabBenutzerAnmeldung, iabAuswertungenUmsatz,
                                          iabAuswertungenOffenePosten, iabAuswertungenAuftragseingang,
                                          iabAuswertungenRohertrag};
    for (TIndexAnsichtsBereich b : none)
        EXPECT_EQ(AnsichtsBereichZuDatenArt(b), daKeineAngabe) << int(b);
    EXPECT_EQ(AnsichtsBereichZuDatenArt(iabKunden), daKunden);
    EXPECT_EQ(AnsichtsBereichZuDatenArt(iabKalender), daKalender);
    EXPECT_EQ(AnsichtsBereichZuDatenArt(iabGelieferteProdukteDerLieferanten), daGelieferteProdukteDerLieferanten);
    EXPECT_EQ(AnsichtsBereichZuDatenArt(iabBestandsuebersicht), daBestandsuebersicht);
    EXPECT_EQ(probeEnum([] { return AnsichtsBereichZuDatenArt(iabUnbekannt); }), Assertion);
    EXPECT_EQ(probeEnum([] { return AnsichtsBereichZuDatenArt(TIndexAnsichtsBereich(35)); }), Assertion);

    // This list and the next name the exceptions. A kind that stands in neither is expected to use
    // the period filter, so a new kind of data fails this test unless it uses that filter or is
    // added here.
    const TDatenArt alphabet[] = {daKunden, daLieferanten, daInteressenten, daAllgemeineKontakte, daProdukte,
                                  daDatensicherungsVorlagen, daDokumentenVerwaltung, daAnsprechpartner,
                                  daDruckLayoutWerkstatt, daBestandsuebersicht};
    const TDatenArt noFilter[] = {daKeineAngabe, daKleinStammdaten, daKontaktKontoStatus, daVorgangsHistorie,
                                  daGekaufteProdukteDerKunden, daGelieferteProdukteDerLieferanten};
    // Runs over the whole range up to 30, the value of daBestandsuebersicht; 31 has to raise the
    // assertion. No kind stands in both lists, so the order of the two inner loops does not
    // matter.
    for (int a = 0; a <= 30; ++a) {
        TTabellenfilterArt expected = tfaZeitraum;
        for (TDatenArt x : alphabet)
            if (x == a) expected = tfaAlphabet;
        for (TDatenArt x : noFilter)
            if (x == a) expected = tfaKeineAngabe;
        EXPECT_EQ(DatenArtZuTabellenfilterArt(TDatenArt(a)), expected) << a;
    }
    EXPECT_EQ(probeEnum([] { return DatenArtZuTabellenfilterArt(TDatenArt(31)); }), Assertion);

    // Samples for each of the three filters. Unlike the routine above, this one answers
    // uaKeineAngabe with tfaKeineAngabe and without an assertion.
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaAnsprechpartner), tfaAlphabet);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaDokumenteFuerProformaRechnungen), tfaAlphabet);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaBestandsuebersicht), tfaAlphabet);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaAngebote), tfaZeitraum);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaPreisanfragen), tfaZeitraum);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaHelpdeskTickets), tfaZeitraum);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaWarenbuchungen), tfaZeitraum);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaKontaktKontoStatus), tfaKeineAngabe);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaKalender), tfaKeineAngabe);
    EXPECT_EQ(UebersichtsArtZuTabellenfilterArt(uaKeineAngabe), tfaKeineAngabe);
}

namespace {
// Calls a text routine on a text that holds "vorher" and reports the text afterwards, with
// "!" appended when the assertion was raised.
template <typename F>
QString textOf(F f)
{
    // Starting with a text makes three outcomes distinguishable: "vorher" means the routine left
    // it alone, an empty result means it was cleared, and anything else was written by the
    // routine.
    QString text = QStringLiteral("vorher");
    try {
        f(text);
    } catch (const AssertionFailed &) {
        // Appended to what the routine had written before it raised. "(keine Angabe)!" therefore
        // means that the default was set first, and a lone "!" that the text had been cleared.
        text += QLatin1Char('!');
    }
    return text;
}
} // namespace

TEST(EnumToText, DefaultsUnchangedAndAssertions)
{
    // Each call is wrapped in a lambda, because the routines differ in their arguments: some take
    // a number, some an enumeration, some an extra flag.
    struct Case { std::function<void(QString &)> call; const char *expected; };
    // The routines treat unknown values in different ways, and the rows fix this for each one.
    // SprachNummerZuText leaves the text unchanged for 9, SpracheZuText gives "Deutsch" for 12,
    // LieferStatusZuText clears it for 50, and ProduktTypZuText sets its default for 3 and then
    // raises the assertion.
    const Case cases[] = {
        {[](QString &t) { KontaktArtZuText(1, t); }, "Privatperson"},
        {[](QString &t) { KontaktArtZuText(2, t); }, "Unternehmen"},
        {[](QString &t) { KontaktArtZuText(9, t); }, "(keine Angabe)"},
        {[](QString &t) { DokumentenAnschriftsFormatZuText(5, t); }, "DIN5008 Persönlich"},
        {[](QString &t) { DokumentenAnschriftsFormatZuText(0, t); }, "(keine Angabe)"},
        {[](QString &t) { SprachNummerZuText(0, t); }, "(alle)"},
        {[](QString &t) { SprachNummerZuText(3, t); }, "Französisch"},
        {[](QString &t) { SprachNummerZuText(9, t); }, "vorher"},
        {[](QString &t) { SpracheZuText(spItalienisch, t); }, "Italienisch"},
        {[](QString &t) { SpracheZuText(TSprache(12), t); }, "Deutsch"},
        {[](QString &t) { ZahlungsStatusZuText(60, t); }, "Mahnung fällig"},
        {[](QString &t) { ZahlungsStatusZuText(15, t); }, ""},
        {[](QString &t) { LieferStatusZuText(30, t); }, "vollständig geliefert"},
        {[](QString &t) { LieferStatusZuText(50, t); }, ""},
        {[](QString &t) { BetragsTypZuText(9, t); }, "Schlusszahlung - Guthabenverrechnung"},
        {[](QString &t) { BetragsTypZuText(10, t); }, "Kursdifferenz"},
        {[](QString &t) { BetragsTypZuText(0, t); }, ""},
        {[](QString &t) { ZahlungsBelegTypZuText(4, t); }, "Guthabenminderung"},
        {[](QString &t) { ZahlungsBelegTypZuText(6, t); }, "!"},
        {[](QString &t) { AnschriftTypZuText(3, false, t); }, "Rechnungsanschrift"},
        {[](QString &t) { AnschriftTypZuText(4, true, t); }, "Mailing- und Marketinganschriften"},
        {[](QString &t) { AnschriftTypZuText(5, true, t); }, ""},
        {[](QString &t) { AnsprechpartnerTypZuText(4, t); }, "Mailing / Marketing"},
        {[](QString &t) { AnsprechpartnerTypZuText(0, t); }, "(keine Angabe)"},
        {[](QString &t) { ProduktTypZuText(2, t); }, "Dienstleistung"},
        {[](QString &t) { ProduktTypZuText(3, t); }, "(keine Angabe)!"},
        {[](QString &t) { DatenArtZuText(daAllgemeineKontakte, t); }, "Allgemeiner Kontakt"},
        {[](QString &t) { DatenArtZuText(daPreisanfragen, t); }, "Preisanfrage"},
        {[](QString &t) { DatenArtZuText(daZahlungen, t); }, ""},
        {[](QString &t) { DatenArtZuText(TDatenArt(31), t); }, "!"},
        {[](QString &t) { DatenArtZuKuerzel(daInteressenten, t); }, "INT"},
        {[](QString &t) { DatenArtZuKuerzel(daBestellungen, t); }, "BE"},
        {[](QString &t) { DatenArtZuKuerzel(daProdukte, t); }, ""},
        {[](QString &t) { DatenArtZuKuerzel(TDatenArt(40), t); }, "!"},
        {[](QString &t) { ImportModusZuText(3, t); }, "Aktualisieren (teilweise)"},
        {[](QString &t) { ImportModusZuText(5, t); }, "(keine Angabe)!"},
        {[](QString &t) { ImportDatenArtZuText(10, t); }, "Shop-Bestellungen"},
        {[](QString &t) { ImportDatenArtZuText(0, t); }, ""},
        {[](QString &t) { ImportDatenArtZuText(11, t); }, "!"},
        {[](QString &t) { ImportDatenFormatZuDateiMaske(idfXMLDoc, t); }, "*.xml"},
        {[](QString &t) { ImportDatenFormatZuDateiMaske(idfHTML, t); }, "*.html;*.htm"},
        {[](QString &t) { ImportDatenFormatZuDateiMaske(idfDatanorm, t); }, "*.loe"},
        {[](QString &t) { ImportDatenFormatZuDateiMaske(idfKeineAngabe, t); }, ""},
        {[](QString &t) { ImportDatenFormatZuDateiMaske(TImportDatenFormat(14), t); }, "!"},
        {[](QString &t) { FeldTypZuText(ftFixedWideChar, t); }, "Textfeld"},
        {[](QString &t) { FeldTypZuText(ftLargeint, t); }, "Ganzzahl"},
        {[](QString &t) { FeldTypZuText(ftBoolean, t); }, "Boolescher Wert"},
        {[](QString &t) { FeldTypZuText(ftBCD, t); }, "Fließkommazahl"},
        {[](QString &t) { FeldTypZuText(ftTimeStamp, t); }, "Datum / Uhrzeit"},
        {[](QString &t) { FeldTypZuText(ftBlob, t); }, ""},
        {[](QString &t) { FeldTypZuText(ftGuid, t); }, "!"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaBriefpapierDruckvorlagen, t); }, "00/"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaDruckvorlagenBestellungen, t); }, "08/"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaDruckvorlagenPreisanfragen, t); }, "09/"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaListenFuerFinanzen, t); }, "54/"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaListenFuerRohertragauswertungen, t); }, "55/"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaInventurlisten, t); }, "56/"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaBriefpapierListen, t); }, "vorher"},
        {[](QString &t) { ReportArtZuVorlagenOrdner(repaKeineAngabe, t); }, "vorher"},
        {[](QString &t) { FensterStatusZuText(2, t); }, "wsMaximized"},
        {[](QString &t) { FensterStatusZuText(3, t); }, "vorher"},
        {[](QString &t) { UebersichtsArtZuText(uaKontaktKontoStatus, true, t); }, "Kundenkonten"},
        {[](QString &t) { UebersichtsArtZuText(uaAuftraege, true, t); }, "Aufträge"},
        {[](QString &t) { UebersichtsArtZuText(uaDokumenteFuerBriefe, false, t); }, "Dokument"},
        {[](QString &t) { UebersichtsArtZuText(uaKassenbuch, true, t); }, "Zahlungen"},
        {[](QString &t) { UebersichtsArtZuText(uaKeineAngabe, true, t); }, "Daten"},
        {[](QString &t) { UebersichtsArtZuText(uaKalender, true, t); }, "Daten!"},
        {[](QString &t) { UebersichtsArtZuText(TUebersichtsArt(41), false, t); }, "Daten!"},
    };
    int row = 0;
    // The expected texts are read as UTF-8 because many of them contain umlauts.
    for (const Case &c : cases)
        EXPECT_EQ(textOf(c.call), QString::fromUtf8(c.expected)) << "row " << row++;
    // This routine returns its text instead of filling a parameter, so it needs no helper; an
    // unknown number gives an empty string.
    EXPECT_EQ(VorgangsArtZuText(1), QStringLiteral("Aufträge"));
    EXPECT_EQ(VorgangsArtZuText(9), QString());
}

TEST(Keywords, WindowStateAndBackupCall)
{
    // The names of the constants are matched without regard to case. A word that is not such a
    // name, like "maximiert", gives the normal window state.
    EXPECT_EQ(TextZuFensterStatus(QStringLiteral("wsMaximized")), wsMaximized);
    EXPECT_EQ(TextZuFensterStatus(QStringLiteral("WSMINIMIZED")), wsMinimized);
    EXPECT_EQ(TextZuFensterStatus(QStringLiteral("maximiert")), wsNormal);
    EXPECT_EQ(TextZuBackupRestoreAufrufArt(QStringLiteral("restore")), braaRestore);
    EXPECT_EQ(TextZuBackupRestoreAufrufArt(QStringLiteral("Backup")), braaBackup);
    EXPECT_EQ(TextZuBackupRestoreAufrufArt(QStringLiteral("automatic")), braaAutomatisch);
    // The trailing blank is not trimmed, so the word is not recognised, although case does not
    // matter in the lines above.
    EXPECT_EQ(TextZuBackupRestoreAufrufArt(QStringLiteral("Restore ")), braaKeineAngabe);
}

TEST(Lookups, DocumentFolderOfAKind)
{
    TPfadEinstellungen pfade;
    // The base path ends with a slash, and the subfolder is appended directly to it.
    pfade.pePfadDokumenteMitMandant = QStringLiteral("/daten/Dokumente/");
    // dkaAlle stands for the base folder itself and gets no subfolder.
    EXPECT_EQ(HoleDokumentenOrdner(pfade, dkaAlle), QStringLiteral("/daten/Dokumente/"));
    EXPECT_EQ(HoleDokumentenOrdner(pfade, dkaKunden), pfade.DokumenteMitMandant_Kunden());
    EXPECT_EQ(HoleDokumentenOrdner(pfade, dkaBetriebsintern), pfade.DokumenteMitMandant_Betriebsintern());
    // Written out in full, so that the name of the subfolder and the slash at its end are fixed
    // independently of the path methods used above.
    EXPECT_EQ(HoleDokumentenOrdner(pfade, dkaPreisanfragen), QStringLiteral("/daten/Dokumente/15/"));
}
