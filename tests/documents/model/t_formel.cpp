/*
 * Exercises TFormel without a database: it parses layout texts into parts and separators, renders
 * numbers for a date and a value, builds the pattern that checks a number, and finds a part by its
 * placeholder. Parts carry a position counted from 1, separators the gap they stand in, and -1
 * marks one that is not in use. The case tables get their layouts either from setFormatVorlage or
 * by hand from layout(), and compare the resulting text or state.
 */
#include "documents/model/NumberLayout.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace ferolt::documents;

namespace {

struct PartState
{
    // Goes together with used: an unused part is expected at -1, not at 0.
    int position;
    bool used;
};

// The state of a new TFormel and also the one a refused layout text leaves: identifiers set,
// values -1, separators empty, nothing in use.
void expectReset(const TFormel &f)
{
    EXPECT_EQ(f.NumerischerAnteil().Bezeichner, QStringLiteral("<NA>"));
    EXPECT_EQ(f.NumerischerAnteil().AktuellerWert, -1);
    EXPECT_EQ(f.NumerischerAnteil().StartWert, -1);
    EXPECT_EQ(f.NumerischerAnteil().Position, -1);
    EXPECT_FALSE(f.NumerischerAnteil().WirdVerwendet);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(f.AlphaNumerischerAnteil(k).Bezeichner, QStringLiteral("<AA%1>").arg(k));
        EXPECT_EQ(f.AlphaNumerischerAnteil(k).Position, -1);
        EXPECT_FALSE(f.AlphaNumerischerAnteil(k).WirdVerwendet);
        EXPECT_EQ(f.TrennZeichen(k).Bezeichner, QStringLiteral("<TZ%1>").arg(k));
        EXPECT_TRUE(f.TrennZeichen(k).Inhalt.isEmpty());
        EXPECT_EQ(f.TrennZeichen(k).Position, -1);
        EXPECT_FALSE(f.TrennZeichen(k).WirdVerwendet);
    }
}

TEST(TFormel, ParsesLayoutTexts)
{
    struct Case
    {
        const char *text;
        PartState na, aa1, aa2;
        const char *tz1;
        PartState tz1State;
        const char *tz2;
        PartState tz2State;
    };
    // In the first case <AA1> takes position 1, "-" gap 1 and <NA> position 2. Positions count the
    // recognised tokens only, while gaps count between all tokens: in <XX>-<na>+<NA> the running
    // part gets position 1 although the "+" before it lies in gap 2.
    const Case cases[] = {
        {"<AA1>-<NA>", {2, true}, {1, true}, {-1, false}, "-", {1, true}, "", {-1, false}},
        // Two tokens side by side: an empty separator that still takes its gap.
        {"<AA1><NA>", {2, true}, {1, true}, {-1, false}, "", {1, true}, "", {-1, false}},
        // Text after the last token is no separator.
        {"<NA>/", {1, true}, {-1, false}, {-1, false}, "", {-1, false}, "", {-1, false}},
        {"<AA1>-<AA2>/<NA>", {3, true}, {1, true}, {2, true}, "-", {1, true}, "/", {2, true}},
        // A separator after an empty one goes into its own gap.
        {"<AA1><AA2>-<NA>", {3, true}, {1, true}, {2, true}, "", {1, true}, "-", {2, true}},
        // Unknown tokens and lower case take no position; text before the first "<" spoils a token.
        {"<XX>-<na>+<NA>", {1, true}, {-1, false}, {-1, false}, "-", {1, true}, "+", {2, true}},
        {"RE<AA1>-<NA>", {1, true}, {-1, false}, {-1, false}, "-", {1, true}, "", {-1, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        TFormel f;
        ASSERT_EQ(f.setFormatVorlage(QString::fromUtf8(c.text)), 0);
        EXPECT_EQ(f.FormatVorlage(), QString::fromUtf8(c.text));
        EXPECT_EQ(f.NumerischerAnteil().Position, c.na.position);
        EXPECT_EQ(f.NumerischerAnteil().WirdVerwendet, c.na.used);
        EXPECT_EQ(f.AlphaNumerischerAnteil(1).Position, c.aa1.position);
        EXPECT_EQ(f.AlphaNumerischerAnteil(1).WirdVerwendet, c.aa1.used);
        EXPECT_EQ(f.AlphaNumerischerAnteil(2).Position, c.aa2.position);
        EXPECT_EQ(f.AlphaNumerischerAnteil(2).WirdVerwendet, c.aa2.used);
        EXPECT_EQ(f.TrennZeichen(1).Inhalt, QString::fromUtf8(c.tz1));
        EXPECT_EQ(f.TrennZeichen(1).Position, c.tz1State.position);
        EXPECT_EQ(f.TrennZeichen(1).WirdVerwendet, c.tz1State.used);
        EXPECT_EQ(f.TrennZeichen(2).Inhalt, QString::fromUtf8(c.tz2));
        EXPECT_EQ(f.TrennZeichen(2).Position, c.tz2State.position);
        EXPECT_EQ(f.TrennZeichen(2).WirdVerwendet, c.tz2State.used);
    }
}

TEST(TFormel, UnbalancedBracketsLeaveTheLayoutReset)
{
    TFormel f;
    expectReset(f);
    ASSERT_EQ(f.setFormatVorlage(QStringLiteral("<AA1>-<NA>")), 0);
    // The missing ">" is refused with 254. That clears the parts set by the good layout before it,
    // yet FormatVorlage() goes on returning the last good text, so text and parts no longer belong
    // together until the next successful call.
    EXPECT_EQ(f.setFormatVorlage(QStringLiteral("<AA1>-<NA")), 254);
    expectReset(f);
    EXPECT_EQ(f.FormatVorlage(), QStringLiteral("<AA1>-<NA>"));
    // Empty text changes nothing.
    ASSERT_EQ(f.setFormatVorlage(QStringLiteral("<NA>")), 0);
    EXPECT_EQ(f.setFormatVorlage(QString()), 0);
    EXPECT_EQ(f.NumerischerAnteil().Position, 1);
    EXPECT_EQ(f.FormatVorlage(), QStringLiteral("<NA>"));
}

// A layout of fixed parts (text, position) and separators, the running part at a position.
TFormel layout(std::initializer_list<std::pair<const char *, int>> fixed, int runningPosition,
               std::initializer_list<const char *> separators)
{
    TFormel f;
    int k = 1;
    // The fixed parts fill the numbers from 1 on in list order, of which there are four. Their
    // position is given apart, so number and position may differ.
    for (const auto &[text, position] : fixed) {
        f.AlphaNumerischerAnteil(k).AktuellerWert = QString::fromUtf8(text);
        f.AlphaNumerischerAnteil(k).Position = position;
        f.AlphaNumerischerAnteil(k).WirdVerwendet = true;
        ++k;
    }
    f.NumerischerAnteil().Position = runningPosition;
    f.NumerischerAnteil().WirdVerwendet = true;
    k = 1;
    // A separator has no position of its own to choose: the k-th one always goes into gap k, and
    // an empty text still occupies its gap.
    for (const char *s : separators) {
        f.TrennZeichen(k).Inhalt = QString::fromUtf8(s);
        f.TrennZeichen(k).Position = k;
        f.TrennZeichen(k).WirdVerwendet = true;
        ++k;
    }
    return f;
}

TEST(TFormel, RendersNumbers)
{
    struct Case
    {
        TFormel f;
        QDate date;
        qint64 value;
        const char *expected;
    };
    // In the second case "RE", the separator "-", the month of 9 March as "03", the separator "/"
    // and the value 5 give RE-03/5. Month and day are written with two digits, the quarter with
    // one, and the running value is not padded.
    const Case cases[] = {
        {layout({{"<JAHR>", 1}}, 2, {"-"}), QDate(2024, 5, 2), 17, "2024-17"},
        {layout({{"RE", 1}, {"<MONAT>", 2}}, 3, {"-", "/"}), QDate(2024, 3, 9), 5, "RE-03/5"},
        {layout({{"<QUARTAL>", 1}}, 2, {""}), QDate(2024, 11, 30), 1, "41"},
        {layout({{"<QUARTAL>", 1}}, 2, {"."}), QDate(2024, 10, 1), 1, "4.1"},
        {layout({{"<MONAT>-<TAG>", 1}}, 2, {"/"}), QDate(2025, 1, 7), 0, "01-07/0"},
        {layout({{"RE<JAHR><JAHR>", 1}}, 2, {"_"}), QDate(2024, 1, 1), 1000, "RE20242024_1000"},
        {layout({}, 1, {}), QDate(2024, 1, 1), 42, "42"},
        {layout({}, 1, {}), QDate(2024, 1, 1), -3, "-3"},
        // Nothing at position 2: TZ2 is never written.
        {layout({{"A", 1}}, 3, {"-", "/"}), QDate(2024, 1, 1), 9, "A-9"},
        // The separator after the last part in use does not follow.
        {layout({{"A", 1}}, 2, {"-", "/"}), QDate(2024, 1, 1), 9, "A-9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.f.NummerZusammensetzen(c.date, c.value, c.f.AnzahlVerwendeterTeile()), QString::fromUtf8(c.expected));

    // A parsed layout renders its separators in their gaps.
    TFormel parsed;
    ASSERT_EQ(parsed.setFormatVorlage(QStringLiteral("<AA1><AA2>-<NA>")), 0);
    parsed.AlphaNumerischerAnteil(1).AktuellerWert = QStringLiteral("A");
    parsed.AlphaNumerischerAnteil(2).AktuellerWert = QStringLiteral("B");
    EXPECT_EQ(parsed.NummerZusammensetzen(QDate(2024, 1, 1), 5, parsed.AnzahlVerwendeterTeile()), QStringLiteral("AB-5"));
}

TEST(TFormel, ValidationPatternTakesEveryFixedCharacterLiterally)
{
    struct Case
    {
        TFormel f;
        const char *matches;
        const char *fails;
    };
    // Each pair tells a literal character from its meaning in a regular expression: an unescaped
    // "." would let REX+12 through, and the "+" must really be there. The pattern is not anchored,
    // since "Nr. RE.+12" matches as well. Placeholders are filled from the date, so R<JAHR> in
    // 2024 refuses R2023-1.
    const Case cases[] = {
        {layout({{"RE.", 1}}, 2, {"+"}), "RE.+12", "REX+12"},
        {layout({{"RE.", 1}}, 2, {"+"}), "Nr. RE.+12", "RE.12"},
        {layout({{"[A]", 1}}, 2, {"-"}), "[A]-7", "A-7"},
        {layout({{"(x)*", 1}}, 2, {"|"}), "(x)*|3", "xx|3"},
        {layout({{"R<JAHR>", 1}}, 2, {"-"}), "R2024-1", "R2023-1"},
    };
    for (const Case &c : cases) {
        const QString pattern = c.f.PruefMusterZusammensetzen(QDate(2024, 6, 1), c.f.AnzahlVerwendeterTeile());
        const QRegularExpression re(pattern);
        ASSERT_TRUE(re.isValid()) << pattern.toStdString();
        EXPECT_TRUE(re.match(QString::fromUtf8(c.matches)).hasMatch()) << pattern.toStdString();
        EXPECT_FALSE(re.match(QString::fromUtf8(c.fails)).hasMatch()) << pattern.toStdString();
    }
    // The running part alone becomes a run of digits without anything around it.
    EXPECT_EQ(layout({}, 1, {}).PruefMusterZusammensetzen(QDate(2024, 1, 1), 1), QStringLiteral("[0-9]+"));
}

TEST(TFormel, FixedPartOfAPlaceholder)
{
    // The search ignores case: <jahr> finds the parts at 1 and 4 that hold <JAHR>, and the text
    // comes back as the part spells it.
    TFormel f = layout({{"<JAHR>", 1}, {"RE<JAHR>", 2}, {"<MONAT>", 3}, {"<JAHR>", 4}}, 5, {});
    const TFormelTeilFix teil = f.HoleFormelTeilZuPlatzhalter(QStringLiteral("<jahr>"));
    EXPECT_EQ(teil.Position, 4); // the last match wins
    EXPECT_EQ(teil.AktuellerWert, QStringLiteral("<JAHR>"));
    EXPECT_EQ(f.HoleFormelTeilZuPlatzhalter(QStringLiteral("<MONAT>")).Position, 3);
    const TFormelTeilFix keiner = f.HoleFormelTeilZuPlatzhalter(QStringLiteral("<TAG>"));
    // Not found is told by position 0 and an empty identifier, not by the -1 of an unused part, so
    // a caller has to test for that.
    EXPECT_EQ(keiner.Position, 0);
    EXPECT_FALSE(keiner.WirdVerwendet);
    EXPECT_TRUE(keiner.Bezeichner.isEmpty());
    EXPECT_EQ(f.SetzeAktuellenNumerischenWert(77), 0);
    EXPECT_EQ(f.NumerischerAnteil().AktuellerWert, 77);
}

} // namespace

namespace {

TEST(TFormel, RendersPlaceholdersOfAFixedPart)
{
    // The quarter is tried at its edges: 31 March still gives 1, 1 April gives 2, and October to
    // December give 4, which a plain division by 3 would miss (11 / 3 is 3). Unlike the search for
    // a part, rendering respects case, so <jahr> stays as it is.
    const struct
    {
        const char *text;
        QDate date;
        const char *expected;
    } cases[] = {
        {"<QUARTAL>", QDate(2024, 11, 15), "4"}, {"<QUARTAL>", QDate(2024, 10, 1), "4"},
        {"<QUARTAL>", QDate(2024, 12, 31), "4"}, {"<QUARTAL>", QDate(2024, 3, 31), "1"},
        {"<QUARTAL>", QDate(2024, 4, 1), "2"},   {"<MONAT>", QDate(2024, 1, 20), "01"},
        {"<TAG>", QDate(2024, 1, 5), "05"},      {"RE<JAHR>", QDate(2024, 7, 7), "RE2024"},
        {"<jahr>", QDate(2024, 7, 7), "<jahr>"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TFormel::FixenTeilDarstellen(QString::fromUtf8(c.text), c.date), QString::fromUtf8(c.expected))
            << c.text;
    // An invalid date falls back to the current day.
    EXPECT_EQ(TFormel::FixenTeilDarstellen(QStringLiteral("<JAHR>"), QDate()), QString::number(QDate::currentDate().year()));
}

} // namespace
