#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include "ForeignLocale.h"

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
