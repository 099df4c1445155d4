/*
 * Fills the lookup tables of a test database, installs the lookups for grid export and checks
 * which text a grid cell's stored value turns into. Two families of columns are covered: those
 * whose ID is looked up in a list and those whose code stands for a fixed word. Each case asks the
 * two column predicates which family the field belongs to and then calls the matching converter.
 * The country list has to be loaded before the tax rows are inserted, because their COUNTRYID
 * comes from it.
 */
#include "CompanyInstallation.h"
#include "ui/grids/GridExportValues.h"
#include "Printers.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/GridExportLookups.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

TEST(ExportLookups, IdsBecomeTheNamesOfTheListsAndCodesTheirWords)
{
    testsupport::CompanyInstallation inst({{0, QStringLiteral("Demodaten")}});
    ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
    ferolt::lookups::LookupLists lists{*inst.global().glKleinstammdaten};
    ASSERT_EQ(lists.ksdLaender.LaenderlisteAktualisieren(nullptr), 0);
    const int de = lists.ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("DE"), spDeutsch);
    const int at = lists.ksdLaender.IDZuISOCodeAlpha2Holen(QStringLiteral("AT"), spDeutsch);
    const int year = QDate::currentDate().year();
    inst.ownerExecute(0, "insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE) values (7, 'Großhandel', 0)");
    inst.ownerExecute(0, "insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (9, 'Rolle', 0)");
    // Both tax rows are valid from 2000 to next year, so they cover the current date whenever the
    // test runs. They differ in country and rates, so a wrong pick shows in the text.
    inst.ownerExecute(0, QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, "
                                        "VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE) values "
                                        "(1, %1, 2000, %2, 19, 7, 0, 0, 1)").arg(de).arg(year + 1));
    inst.ownerExecute(0, QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, "
                                        "VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, STANDARD_VATCODE) values "
                                        "(2, %1, 2000, %2, 20, 10, 13, 0, 1)").arg(at).arg(year + 1));
    // Loaded only after the inserts, so that price list 7 and unit 9 are there to be read.
    ASSERT_EQ(lists.ksdPreislisten.PreislistenlisteAktualisieren(nullptr), 0);
    ASSERT_EQ(lists.ksdProduktEinheiten.ProduktEinheitenAktualisieren(nullptr), 0);
    ferolt::lookups::installGridExportLookups();
    // The company's country decides the VATCODE case: code 2 gives Austria's second rate, 10,
    // where the German row would give 7.
    inst.global().glInstallation->isLand = QStringLiteral("AT");

    struct Case { const char *field; QVariant value; const char *text; };
    // Field names with blanks around them or in lower case have to match too. Price list 0 and a
    // null value mean no entry, while the unknown ID 999 is reported as not found.
    const Case cases[] = {
        {" pricelistid ", 0, "(keine Angabe)"},
        {" pricelistid ", 7, "Großhandel"},
        {"PRICELISTID", 999, "(nicht gefunden)"},
        {"PRICELISTID", QVariant(), "(keine Angabe)"},
        {"ENTITYCODE", 0, "(keine Angabe)"},
        {"entitycode", 9, "Rolle"},
        {"VATCODE", 2, "10,00 %"}, // the company's country, this year
        {"VATCODE", 0, "0,00 %"},
        {"CURRENCY", 0, "(keine Angabe)"},
        {"CURRENCY", 12345, ""},
        {"PAYMENT_STATE", 25, "(keine Angabe)"},
        {"PAYMENT_STATE", 30, "vollständig bezahlt"},
        {"LANGUAGE", 9, "(keine Angabe)"},
        {" template_language", 3, "Französisch"},
        {"PROCESS_STATE_INVOICES", 4, "teilweise"},
        {"INSTANCETYPE", 0, "Rechnung"},
        {"ASSIGNEMENT_STATE", QStringLiteral("20"), "teilweise zugeordnet"},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromUtf8(c.field);
        // Fresh for each case, so no text is carried over from the case before.
        QVariant text;
        if (IstNachschlageIDSpalte(field))
            NachschlageIDAlsText(field, c.value, text);
        else if (IstCodeSpalte(field))
            CodeAlsText(field, c.value, text);
        EXPECT_EQ(text.toString(), QString::fromUtf8(c.text)) << c.field << " " << c.value.toString().toStdString();
    }
    EXPECT_FALSE(IstNachschlageIDSpalte(QStringLiteral("   ")));
    EXPECT_FALSE(IstCodeSpalte(QStringLiteral("NAME")));
    EXPECT_FALSE(IstCodeSpalte(QString()));
    // The reader is emptied while inst and lists, both locals of this test, still exist.
    setExportNachschlageLeser({});
}

} // namespace
