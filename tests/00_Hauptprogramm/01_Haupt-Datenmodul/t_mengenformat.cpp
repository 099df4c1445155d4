#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

// The one quantity format of lists, editors and labels: the firm's, and before its settings are
// loaded (or when they hold none) the built-in whole numbers, never an empty pattern.
TEST(MengenFormat, TheFirmsQuantityFormatElseTheBuiltInOne)
{
    const auto zurueck = qScopeGuard([] { setGrundEinstellungenQuelle(nullptr); });
    setGrundEinstellungenQuelle(nullptr);
    EXPECT_EQ(MengenFormat(), QStringLiteral("#,0.;-#,0."));
    EXPECT_EQ(MengeAlsText(1250), QStringLiteral("1.250"));

    TGrundEinstellungen firma;
    firma.AnzeigeFormatMengen = QStringLiteral("#,0.000;-#,0.000");
    setGrundEinstellungenQuelle([&firma] { return &firma; });
    EXPECT_EQ(MengenFormat(), QStringLiteral("#,0.000;-#,0.000"));
    EXPECT_EQ(MengeAlsText(-2.5), QStringLiteral("-2,500"));

    firma.AnzeigeFormatMengen.clear();
    EXPECT_EQ(MengenFormat(), QStringLiteral("#,0.;-#,0.")) << "an empty pattern would show the bare number";
}
