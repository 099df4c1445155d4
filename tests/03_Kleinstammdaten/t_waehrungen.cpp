/*
 * Checks TWaehrungen, which loads the currencies, derives display and edit formats from the base
 * currency and setting 508, and fills pick lists and check lists. Each database test replaces the
 * rows of SUP_CURRENCIES, logs on and reloads before it reads. The row flagged as base currency
 * decides StandardWaehrung and its formats; without such a row the formats have no symbol. One
 * test runs without a database and covers the fallback values and the list of changed exchange
 * rates.
 */
#include "CompanyInstallation.h"

#include "03_Kleinstammdaten/uUN_Waehrungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

using ferolt::lookups::TWaehrungen;
using testsupport::CompanyInstallation;

namespace {

class Currencies : public ::testing::Test
{
protected:
    Currencies() : inst({{0, QStringLiteral("Demodaten")}}) {}

    // Format 0 puts the symbol before the amount, 1 and 2 put it after. The base flag is -1 or 0.
    // QString::arg writes the rate with a point whatever the locale, so 1.05 is a valid SQL
    // number.
    void row(int id, const char *symbol, const char *name, const char *code, double rate, int format, int base)
    {
        inst.ownerExecute(0, QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCY, CURRENCYNAME, CURRENCY_CODE, "
                                            "EXCHANGERATE, CURRENCY_FORMAT, DEFAULT_CURRENCY) values (%1, '%2', '%3', '%4', %5, %6, %7)")
                                 .arg(id).arg(QString::fromUtf8(symbol), QString::fromUtf8(name), QString::fromUtf8(code))
                                 .arg(rate).arg(format).arg(base));
    }
    // Sets the number of decimals for amounts. The old row is deleted first, so that the insert
    // cannot clash with a row of the same ID.
    void setting508(const char *value)
    {
        inst.ownerExecute(0, QStringLiteral("delete from SYS_SETTINGS_GLOBAL where ID = 508"));
        inst.ownerExecute(0, QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '%1')")
                                 .arg(QString::fromUtf8(value)));
    }
    void logon() { ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0)); }

    CompanyInstallation inst;
    TWaehrungen w;
};

TEST_F(Currencies, BaseCurrencyAfterTheAmount)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    row(1, "EUR", "Euro", "EUR", 1.0, 1, -1);
    row(2, "Fr.", "Schweizer Franken", "CHF", 1.05, 0, 0);
    setting508("2");
    logon();
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);

    const auto &base = w.StandardWaehrung();
    EXPECT_EQ(base.wrID, 1);
    // The part before the semicolon is for positive amounts, the part after it for negative ones.
    // The quotes make the symbol plain text, so its letters are not read as format signs.
    EXPECT_EQ(base.wrAnzeigeFormatBetraege, QStringLiteral("#,0.00 \"EUR\";-#,0.00 \"EUR\""));
    EXPECT_EQ(ferolt::format::formatFloat(base.wrAnzeigeFormatBetraege, -1234.5), QStringLiteral("-1.234,50 EUR"));
    EXPECT_EQ(base.wrFormatBetraegeFuerFormatierung, QStringLiteral("%2.2f EUR"));

    // The point of "Fr." stays part of the symbol.
    const auto chf = w.wrgHoleEintrag(2);
    // The negative sign stays with the number, after the symbol: "Fr. -3,50".
    EXPECT_EQ(ferolt::format::formatFloat(chf.wrAnzeigeFormatBetraege, -3.5), QStringLiteral("Fr. -3,50"));
    EXPECT_DOUBLE_EQ(w.WechselKursZuWaehrungsID(2), 1.05);
    // An unknown ID and 0 both give the rate 1.0, so an amount multiplied or divided by it stays
    // the same.
    EXPECT_DOUBLE_EQ(w.WechselKursZuWaehrungsID(99), 1.0);
    EXPECT_DOUBLE_EQ(w.WechselKursZuWaehrungsID(0), 1.0);
    EXPECT_EQ(w.WaehrungsCodeZuWaehrungsID(2), QStringLiteral("CHF"));
    // ID 0 stands for no currency and gives an entry with an empty name.
    EXPECT_EQ(w.wrgHoleEintrag(0).wrBezeichnung, QString());

    // Special entries first, then the rows by name.
    ASSERT_EQ(w.WaehrungsListe().size(), 5);
    EXPECT_EQ(w.WaehrungsListe().at(0).wrBezeichnung, QStringLiteral("(Fremdwährung auswählen)"));
    EXPECT_EQ(w.WaehrungsListe().at(2).wrBezeichnung, QString(42, QLatin1Char('-')));
    EXPECT_EQ(w.WaehrungsListe().at(3).wrBezeichnung, QStringLiteral("Euro"));

    // Removes the currency code and the blanks around the amount. The comparison respects case, so
    // "chf" stays in the text.
    EXPECT_EQ(w.WaehrungAusTextEntfernen(QStringLiteral(" 12,50 CHF ")), QStringLiteral("12,50"));
    EXPECT_EQ(w.WaehrungAusTextEntfernen(QStringLiteral("12,50 chf")), QStringLiteral("12,50 chf"));
}

TEST_F(Currencies, ThreeDecimalsFromSettingTotalsKeepTwo)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    row(1, "EUR", "Euro", "EUR", 1.0, 2, -1);
    setting508("3");
    logon();
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    const auto &base = w.StandardWaehrung();
    // Setting 508 gives three decimals for single amounts, with and without symbol and for
    // editing. The formats for rounded amounts below keep two whatever the setting says.
    EXPECT_EQ(base.wrAnzeigeFormatBetraegeOhneWaehrung, QStringLiteral("#,0.000;-#,0.000"));
    EXPECT_EQ(base.wrEditierFormatBetraege, QStringLiteral(",0.000;-,0.000"));
    EXPECT_EQ(base.wrAnzeigeFormatGerundeteBetraege, QStringLiteral("#,0.00 \"EUR\";-#,0.00 \"EUR\""));
    EXPECT_EQ(base.wrAnzeigeFormatGerundeteBetraegeOhneWaehrung, QStringLiteral("#,0.00;-#,0.00"));
    // Three decimals are kept, so 1.2345 is shown as 1,235, with the symbol after it as format 2
    // asks.
    EXPECT_EQ(ferolt::format::formatFloat(base.wrAnzeigeFormatBetraege, 1.2345), QStringLiteral("1,235 EUR"));
}

TEST_F(Currencies, NoBaseCurrencyGivesFormatsWithoutSymbol)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    row(1, "EUR", "Euro", "EUR", 1.0, 1, -1);
    // This value is not a number, so the count of decimals falls back to 2.
    setting508("kein");
    logon();
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    EXPECT_EQ(w.StandardWaehrung().wrID, 1);
    EXPECT_EQ(w.AnzahlNachkommaStellenPreisFuerAnzeige(), 2);

    // The base flag removed: the next reload forgets the old base currency.
    inst.ownerExecute(0, QStringLiteral("update SUP_CURRENCIES set DEFAULT_CURRENCY = 0"));
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    // The reload has to reset the base currency first. Otherwise ID 1 and its "EUR" formats would
    // survive, because no row is flagged any more to replace them.
    EXPECT_EQ(w.StandardWaehrung().wrID, 0);
    EXPECT_EQ(w.StandardWaehrung().wrAnzeigeFormatBetraege, QStringLiteral("#,0.00;-#,0.00"));
    EXPECT_EQ(ferolt::format::formatFloat(w.StandardWaehrung().wrAnzeigeFormatBetraege, 5.0), QStringLiteral("5,00"));
}

TEST(CurrencyList, WithoutDatabaseKeepsTheSpecialEntries)
{
    TWaehrungen w;
    // The reload reports 254 but still leaves a usable object: three special entries and formats
    // with two decimals and no symbol.
    EXPECT_EQ(w.WaehrungsListeAktualisieren(nullptr), 254);
    EXPECT_EQ(w.WaehrungsListe().size(), 3);
    EXPECT_EQ(w.StandardWaehrung().wrAnzeigeFormatBetraege, QStringLiteral("#,0.00;-#,0.00"));
    // Changed rates are collected in a list of their own, which grows by one entry per call here
    // until GeaenderteWechselkurseInitialisieren empties it.
    w.GeaendertenWechselkursHinzufuegen({3, QStringLiteral("$"), QStringLiteral("Dollar"), QStringLiteral("USD"), 1.1, 1.2});
    EXPECT_EQ(w.GeaenderteWechselkurse().size(), 1);
    w.GeaenderteWechselkurseInitialisieren();
    EXPECT_TRUE(w.GeaenderteWechselkurse().isEmpty());
}

TEST_F(Currencies, PickListsOfferTheCurrencies)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    row(1, "EUR", "Euro", "EUR", 1.0, 1, -1);
    row(2, "Fr.", "Schweizer Franken", "CHF", 1.05, 0, 0);
    row(3, "$", "US-Dollar", "USD", 1.1, 0, 0);
    logon();
    ferolt::ui::PickItemList items;
    QString gesucht = QStringLiteral("unverändert");
    EXPECT_EQ(w.ComboboxFuellen(items, gesucht, 2, false, false, false), 254); // not loaded yet
    EXPECT_TRUE(items.isEmpty());
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);

    // Without the own currency; the sought name is found also for the skipped base currency.
    EXPECT_EQ(w.ComboboxFuellen(items, gesucht, 1, false, false, false), 0);
    EXPECT_EQ(gesucht, QStringLiteral("Euro"));
    // Three special entries plus the two foreign currencies; the Euro is left out as the base
    // currency.
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(Fremdwährung auswählen)"), QStringLiteral("<neue Währung anlegen...>"),
                                                 QString(42, QLatin1Char('-')), QStringLiteral("Schweizer Franken"),
                                                 QStringLiteral("US-Dollar")}));
    // The value of an item is the currency ID and not its position: position 3 holds ID 2.
    EXPECT_EQ(items.at(3).value.toInt(), 2);
    // The first flag adds the base currency, giving 3 + 3 = 6 items, and the second changes the
    // prompt to the one for choosing a base currency.
    w.ComboboxFuellen(items, gesucht, 99, true, true, false);
    EXPECT_EQ(gesucht, QStringLiteral("Euro")); // an unknown ID leaves it
    EXPECT_EQ(items.at(0).description, QStringLiteral("(Standardwährung auswählen)"));
    EXPECT_EQ(items.count(), 6);
    // The last flag shortens the three special entries to "(k.A.)".
    w.ComboboxFuellen(items, gesucht, 0, true, false, true);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(k.A.)"), QStringLiteral("Euro"), QStringLiteral("Schweizer Franken"),
                                                 QStringLiteral("US-Dollar")}));

    // Starts as true, so that the false below proves the method sets it for a short list.
    bool states = true;
    EXPECT_EQ(w.CheckListBoxFuellen(items, true, true, &states), 0);
    EXPECT_FALSE(states);
    ASSERT_EQ(items.count(), 5);
    // The two special entries carry tags -1 and 0, and the currencies carry their ID, so the Euro
    // has tag 1. Together that makes five unchecked-by-tag distinguishable items.
    EXPECT_EQ(items.at(0).tag, -1);
    EXPECT_EQ(items.at(1).tag, 0);
    EXPECT_EQ(items.at(2).description, QStringLiteral("Euro")); // the base currency included
    EXPECT_EQ(items.at(2).tag, 1);
    EXPECT_FALSE(items.at(2).checked);
    // Without special entries three items remain, so the call replaces the five old ones and does
    // not append to them.
    EXPECT_EQ(w.CheckComboBoxFuellen(items, false, false, &states), 0);
    EXPECT_EQ(items.count(), 3);
}

// The currencies read in German order of their names, not after "Z" for an umlaut or a small
// letter; with two base currencies the later in that order is the base currency.
TEST_F(Currencies, TheListReadsInGermanOrder)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    row(1, "EUR", "Euro", "EUR", 1.0, 1, -1);
    // The small first letter and the second base flag are both intended. Sorted by character code,
    // this row would come after "Ungarischer Forint" and would then win as the base currency.
    row(2, "£", "britisches Pfund", "GBP", 0.85, 0, -1);
    row(3, "Ft", "Ungarischer Forint", "HUF", 390.0, 1, 0);
    row(4, "öS", "Österreichischer Schilling", "ATS", 13.76, 1, 0);
    logon();
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    ferolt::ui::PickItemList items;
    QString gesucht;
    ASSERT_EQ(w.ComboboxFuellen(items, gesucht, 0, true, false, true), 0);
    EXPECT_EQ(items.descriptions(), (QStringList{QStringLiteral("(k.A.)"), QStringLiteral("britisches Pfund"), QStringLiteral("Euro"),
                                                 QStringLiteral("Österreichischer Schilling"), QStringLiteral("Ungarischer Forint")}));
    // Both ID 2 and ID 1 are flagged. Rows are read in name order and a later flag replaces an
    // earlier one, so the Euro wins over "britisches Pfund".
    EXPECT_EQ(w.StandardWaehrung().wrID, 1);
}

TEST_F(Currencies, ManyCurrenciesSwitchTheCheckListToStates)
{
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES"));
    // Writes 62 currencies named W01 to W62, none of them the base currency. The temporary byte
    // arrays live until the call to row has ended, so the pointers passed to it stay valid.
    for (int i = 1; i <= 62; ++i)
        row(i, "X", QStringLiteral("W%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData(),
            QStringLiteral("C%1").arg(i).toUtf8().constData(), 1.0, 0, 0);
    logon();
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    ferolt::ui::PickItemList items;
    bool states = false;
    // The switch lies between 61 and 62 currencies: 62 set states to true, and after one row is
    // deleted and the list reloaded, 61 set it back to false.
    w.CheckListBoxFuellen(items, false, false, &states);
    EXPECT_TRUE(states);
    inst.ownerExecute(0, QStringLiteral("delete from SUP_CURRENCIES where ID = 62"));
    ASSERT_EQ(w.WaehrungsListeAktualisieren(nullptr), 0);
    w.CheckListBoxFuellen(items, false, false, &states);
    EXPECT_FALSE(states);
}

} // namespace
