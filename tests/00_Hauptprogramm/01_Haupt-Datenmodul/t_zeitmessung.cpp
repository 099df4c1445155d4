#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include "ForeignLocale.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>

// A measured duration reads in seconds with a decimal comma, in its line of the log as well, on a
// machine set up in English too: it read "1.5" beside the program's German numbers.
TEST(Zeitmessung, DieDauerStehtInSekundenMitDezimalkomma)
{
    ForeignLocale englisch;
    const struct
    {
        std::int64_t ticks;
        const char *dauer;
    } faelle[] = {{1500, "1,5"}, {2000, "2"}, {1234, "1,234"}, {999, "0,999"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.dauer);
        TZeitmessung z;
        z.zmFaktor = 1000;
        z.zmAnfangszeit = 5000;
        z.zmEndzeit = 5000 + f.ticks;
        EXPECT_EQ(z.DauerErmitteln(false, QStringLiteral("Import")), QString::fromLatin1(f.dauer));
        ASSERT_EQ(z.zmProtokoll.size(), 1);
        EXPECT_EQ(z.zmProtokoll.first(), QStringLiteral("Import\t") + QString::fromLatin1(f.dauer));
    }
}

// Asked for, the duration shows in a plain message with its place; a counter without a frequency
// counts in seconds rather than dividing by zero.
TEST(Zeitmessung, DieMeldungZeigtOrtUndDauer)
{
    ForeignLocale englisch;
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    TZeitmessung z;
    z.zmFaktor = 1000;
    z.zmEndzeit = 2500;
    EXPECT_EQ(z.DauerErmitteln(true, QStringLiteral("Export")), QStringLiteral("2,5"));
    ASSERT_EQ(antworten.requests().size(), 1);
    EXPECT_EQ(antworten.last().text, QStringLiteral("Export\t2,5"));
    z.zmFaktor = 0;
    z.zmEndzeit = 3;
    EXPECT_EQ(z.DauerErmitteln(false, QString()), QStringLiteral("3"));
    EXPECT_EQ(z.zmProtokoll.last(), QStringLiteral("3"));
    EXPECT_EQ(antworten.requests().size(), 1) << "no message unless asked for";
}
