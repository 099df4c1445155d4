/*
 * Runs formulas through TKalkulation and checks the return code, the result and the text of the
 * refusal. A typed formula first passes FormelNormalisieren, then setFormel hands it over and
 * KalkulationDurchfuehren evaluates it against the parameters added before. The codes are 0 for a
 * result, 251 for a division by zero, 252 for a refused formula with its reason in Fehlerdetail,
 * 253 for no parameters and 254 for a blank formula. Parameters stay in the object from one
 * formula to the next until ParameterZuruecksetzen, so the order of steps matters where a test
 * reuses it.
 */
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Kalkulation.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>
#include <limits>

using namespace ferolt::products;

namespace {

// Rows with code 251 or 254 fill both of the last fields with values no check reads.
struct Fall
{
    const char *formel;
    int code;
    double ergebnis;    // for 0
    const char *detail; // for 252
};

TEST(Kalkulation, FormulasAfterNormalisationEvaluateOrAreRefusedWithAReason)
{
    // Positions in the messages count from 1 in the normalised text: in "MAX(NPREIS_AP; 20)" the
    // name fills signs 5 to 13, so the semicolon is sign 14.
    const Fall faelle[] = {
        {"npreis_ap * 1,5", 0, 15, ""},
        {"NPREIS_AP div 4", 0, 2.5, ""},
        {"2 + 3 * NPREIS_AP - -1", 0, 33, ""},
        {"(2 + 3) * BPREIS_AP / 4", 0, 15, ""},
        // Numbers end at the first sign that is no digit, with or without blanks around it.
        {"1,5*NPREIS_AP+.25", 0, 15.25, ""},
        {"12*3/4-2", 0, 7, ""},
        {"2*(3+4)-1,75", 0, 12.25, ""},
        {"MAX(NPREIS_AP; 20)", 252, 0, "Unerwartetes Zeichen ';' an Stelle 14"},
        {"NPREIS_AP * (2", 252, 0, "Schließende Klammer fehlt"},
        // A bracket not closed before another sign names that sign.
        {"(2 3) * NPREIS_AP", 252, 0, "Unerwartetes Zeichen '3' an Stelle 4"},
        {"NPREIS_AP * GEHEIM", 252, 0, "Unbekannter Name: GEHEIM"},
        {"NPREIS_AP *", 252, 0, "Unerwartetes Ende der Formel"},
        {"2 * ;", 252, 0, "Unerwartetes Zeichen ';' an Stelle 5"},
        {"NPREIS_AP + .", 252, 0, "Unerwartetes Zeichen '.' an Stelle 13"},
        {"NPREIS_AP; x := 1", 252, 0, "Unerwartetes Zeichen ';' an Stelle 10"},
        {"NPREIS_AP / (BPREIS_AP - 12)", 251, 0, ""},
        {"0 / 0", 251, 0, ""},
        {"   ", 254, 0, ""},
    };
    // Records any dialog, so the check after the loop can show that a calculation built with false
    // stays silent.
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.formel);
        TKalkulation k(false);
        k.ParameterHinzufuegen({QStringLiteral("NPREIS_AP"), 10.0});
        k.ParameterHinzufuegen({QStringLiteral("BPREIS_AP"), 12.0});
        // The first row tells the two apart: it gives 10 * 1.5 = 15 and not 148.5, so names match
        // without regard to case and the search ends at the earlier entry.
        k.ParameterHinzufuegen({QStringLiteral("npreis_ap"), 99.0}); // the first of equal names wins
        // A start value that no row expects shows whether a failed run wrote the result: 252
        // leaves it, 251 sets it to 0.
        k.setErgebnis(-7);
        k.setFormel(FormelNormalisieren(QString::fromUtf8(f.formel)));
        EXPECT_EQ(k.KalkulationDurchfuehren(), f.code);
        if (f.code == 0) {
            EXPECT_DOUBLE_EQ(k.Ergebnis(), f.ergebnis);
        }
        if (f.code == 252) {
            EXPECT_EQ(k.Fehlerdetail(), QString::fromUtf8(f.detail));
            EXPECT_DOUBLE_EQ(k.Ergebnis(), -7); // kept
        }
        if (f.code == 251) {
            EXPECT_DOUBLE_EQ(k.Ergebnis(), 0);
        }
    }
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

TEST(Kalkulation, MaxTakesTwoNumbersAndAParameterNamedMaxHidesIt)
{
    TKalkulation k(false);
    k.ParameterHinzufuegen({QStringLiteral("NGEWICHT"), 2.0});
    // These formulas skip FormelNormalisieren, which turns "1,5" into "1.5"; here the comma
    // separates the arguments.
    k.setFormel(QStringLiteral("max(NGEWICHT, 3) * 2"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 0);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 6);
    k.setFormel(QStringLiteral("MAX(1, 2, 3)"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
    EXPECT_EQ(k.Fehlerdetail(), QStringLiteral("MAX erwartet zwei Zahlen"));
    // 8 - 2 = 6: the greater value stands first in both calls.
    k.setFormel(QStringLiteral("MAX(NGEWICHT * 4, 5) - MAX(NGEWICHT, 1)"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 0);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 6) << "the first one when it is the greater";
    k.setFormel(QStringLiteral("MAX(1, 2 3)"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
    EXPECT_EQ(k.Fehlerdetail(), QStringLiteral("Unerwartetes Zeichen '3' an Stelle 10"));
    k.setFormel(QStringLiteral("MAX(1, 2"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
    EXPECT_EQ(k.Fehlerdetail(), QStringLiteral("Schließende Klammer fehlt"));
    // Without brackets and without a parameter of that name the word is refused; once the
    // parameter exists, it reads as 5.
    k.setFormel(QStringLiteral("MAX"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
    k.ParameterHinzufuegen({QStringLiteral("MAX"), 5.0});
    k.setFormel(QStringLiteral("MAX + 1"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 0);
    EXPECT_DOUBLE_EQ(k.Ergebnis(), 6);
}

TEST(Kalkulation, NoParametersTooLongOrTooDeepAndNonNumbersAreRefused)
{
    TKalkulation k(false);
    k.setFormel(QStringLiteral("1 + 1"));
    // The formula uses no name, yet an empty parameter list is refused before anything is
    // evaluated.
    EXPECT_EQ(k.KalkulationDurchfuehren(), 253);
    k.ParameterHinzufuegen({QStringLiteral("NPREIS_AP"), QStringLiteral("zehn")});
    k.setFormel(QStringLiteral("NPREIS_AP"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
    // Needed before the name is added again: the earlier entry with "zehn" would be found first.
    k.ParameterZuruecksetzen();
    k.ParameterHinzufuegen({QStringLiteral("NPREIS_AP"), 1});
    const QString tief = QString(65, QLatin1Char('(')) + QStringLiteral("1") + QString(65, QLatin1Char(')'));
    const QString ok = QString(60, QLatin1Char('(')) + QStringLiteral("1") + QString(60, QLatin1Char(')'));
    // Signs in a row count as nesting too: 81 characters are far from too long.
    const QString minus = QString(80, QLatin1Char('-')) + QStringLiteral("1");
    // 1 + 500 * 4 = 2001 characters, one more than allowed.
    const QString lang = QStringLiteral("1") + QStringLiteral(" + 1").repeated(500);
    for (const QString &f : {tief, minus, lang}) {
        k.setFormel(f);
        EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
        EXPECT_EQ(k.Fehlerdetail(), QStringLiteral("Die Formel ist zu lang oder zu tief verschachtelt."));
    }
    k.setFormel(ok);
    EXPECT_EQ(k.KalkulationDurchfuehren(), 0);
    // There is no exponent notation.
    k.setFormel(QStringLiteral("1e5"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
}

TEST(Kalkulation, WithMessagesEachFailureTellsTheUser)
{
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    TKalkulation k(true);
    k.setFormel(QStringLiteral(" "));
    // No parameters exist yet either, so the blank formula is tested first.
    EXPECT_EQ(k.KalkulationDurchfuehren(), 254);
    EXPECT_EQ(dialoge.last().text, kalkulation::FormelFehlt);
    k.setFormel(QStringLiteral("1"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 253);
    EXPECT_EQ(dialoge.last().text, kalkulation::ParameterFehlen);
    k.ParameterHinzufuegen({QStringLiteral("NPREIS_AP"), 0.0});
    k.setFormel(QStringLiteral("1 / NPREIS_AP"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 251);
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("Division durch 0")));
    k.setFormel(QStringLiteral("NPREIS_AP +"));
    EXPECT_EQ(k.KalkulationDurchfuehren(), 252);
    const ferolt::ui::DialogRequest &r = dialoge.last();
    // The reason may stand in either part of the dialog, so both are searched.
    EXPECT_TRUE((r.text + r.expandedText).contains(QStringLiteral("Unerwartetes Ende der Formel")));
}

TEST(Kalkulation, NormalisationRunsItsThreePassesOnce)
{
    EXPECT_EQ(FormelNormalisieren(QStringLiteral("a div b")), QStringLiteral("a / b"));
    // Four blanks become two: pairs are replaced in a single pass, not until one blank is left.
    EXPECT_EQ(FormelNormalisieren(QStringLiteral("1,5 *    2")), QStringLiteral("1.5 *  2"));
    EXPECT_EQ(FormelNormalisieren(QStringLiteral("DIV")), QStringLiteral("DIV"));
}

} // namespace

namespace {

TEST(Kalkulation, TheLimitsHoldToTheSignAndNamesMayBeginWithAnUnderscore)
{
    // One object serves all rows, so an accepted formula after a refused one also proves that the
    // old Fehlerdetail is cleared.
    TKalkulation k(false);
    k.ParameterHinzufuegen({QStringLiteral("_RABATT"), 3});
    struct Fall
    {
        QString formel;
        int code;
        double ergebnis;
    };
    // 63 brackets in one another are the deepest formula, 2000 signs the longest.
    const Fall faelle[] = {
        {QString(63, QLatin1Char('(')) + QStringLiteral("1") + QString(63, QLatin1Char(')')), 0, 1},
        {QString(64, QLatin1Char('(')) + QStringLiteral("1") + QString(64, QLatin1Char(')')), 252, 0},
        {QStringLiteral("10") + QStringLiteral("+1").repeated(999), 0, 1009},
        {QStringLiteral("100") + QStringLiteral("+1").repeated(999), 252, 0},
        {QStringLiteral("_RABATT * 2"), 0, 6},
    };
    for (const Fall &f : faelle) {
        // The start and the length identify a row without printing thousands of characters.
        SCOPED_TRACE(f.formel.left(20).toStdString() + " ... " + std::to_string(f.formel.size()));
        k.setFormel(f.formel);
        EXPECT_EQ(k.KalkulationDurchfuehren(), f.code);
        if (f.code == 0) {
            EXPECT_DOUBLE_EQ(k.Ergebnis(), f.ergebnis);
            EXPECT_TRUE(k.Fehlerdetail().isEmpty()) << "a good run after a refused one names no fault";
        }
    }
}

} // namespace
