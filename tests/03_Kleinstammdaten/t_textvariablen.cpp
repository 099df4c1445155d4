/*
 * Checks TTextvariablen: loading the catalogue of text variables, filling the choosers from it,
 * and building value records for chosen kinds. The catalogue tests log on, reload the list from
 * SUP_TEXT_VARIABLES and then read it, while the categories and the date values come from static
 * methods that need no loaded list. Value records join both parts: they take the variables of the
 * wanted kinds from the loaded list and fill in the date codes for a given moment.
 */
#include "CompanyInstallation.h"

#include "03_Kleinstammdaten/CheckPickList.h"
#include "03_Kleinstammdaten/uUN_Textvariablen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/PickList.h"

#include <gtest/gtest.h>

using ferolt::lookups::TTextvariablen;
using testsupport::CompanyInstallation;

namespace {

class TextVariables : public ::testing::Test
{
protected:
    TextVariables() : inst({{0, QStringLiteral("Demodaten")}}) {}
    void logon() { ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0)); }

    // Finds a record by its exact code, or gives nullptr. The pointer leads into the list passed
    // in, so it holds only as long as that list is not changed.
    const TTextvariableWert *wert(const TTextvariablenWerte &werte, const char *code)
    {
        for (const TTextvariableWert &w : werte)
            if (w.Textvariable.tvCode == QLatin1String(code))
                return &w;
        return nullptr;
    }

    CompanyInstallation inst;
    TTextvariablen tv;
};

TEST_F(TextVariables, TheShippedCatalogueFillsTheChooser)
{
    logon();
    ASSERT_EQ(tv.TextvariablenListeAktualisieren(nullptr), 0);
    // 193 active rows of the catalogue after the three special entries.
    const auto &liste = tv.TextvariablenListe();
    ASSERT_EQ(liste.size(), 196);
    EXPECT_EQ(liste.at(0).tvBezeichnung, QStringLiteral("(Textvariable einfügen)"));
    EXPECT_EQ(liste.at(1).tvBezeichnung, QStringLiteral("<neue Textvariable anlegen...>"));
    EXPECT_EQ(liste.at(2).tvBezeichnung, QString(42, QLatin1Char('-')));
    EXPECT_TRUE(liste.at(0).tvSystemVariable);
    for (const TTextvariable &t : liste)
        EXPECT_FALSE(t.tvCode.endsWith(QLatin1String("_OTU"))) << "inactive row loaded: " << t.tvCode.toStdString();

    // The lookup by code ignores case, unlike DatumsUndZeitWert further down. An unknown code
    // comes back unchanged, so the caller always has something to show.
    EXPECT_EQ(tv.HoleBezeichnungZuCode(QStringLiteral("current_date_WEEK")), QStringLiteral("Aktuelles Datum: Kalenderwoche"));
    EXPECT_EQ(tv.HoleBezeichnungZuCode(QStringLiteral("NO_SUCH_CODE")), QStringLiteral("NO_SUCH_CODE"));
    EXPECT_EQ(tv.HoleBezeichnungZuCode(QString()), QString());

    ferolt::ui::PickItemList items;
    QString gesucht = QStringLiteral("unverändert");
    // No entry has ID 4711, so the sought name keeps its old value and the call still succeeds.
    EXPECT_EQ(tv.ComboboxFuellen(items, gesucht, 4711, false), 0);
    EXPECT_EQ(items.count(), 196);
    EXPECT_EQ(gesucht, QStringLiteral("unverändert"));
    // The short form drops two of the three special entries: 196 - 2 = 194. ID -1 belongs to one
    // of the dropped entries, yet its name is still found, because the search runs over the whole
    // list.
    EXPECT_EQ(tv.ComboboxFuellen(items, gesucht, -1, true), 0);
    EXPECT_EQ(items.count(), 194);
    EXPECT_EQ(items.at(0).description, QStringLiteral("(Textvariable einfügen)"));
    EXPECT_EQ(gesucht, QStringLiteral("<neue Textvariable anlegen...>"));

    ferolt::lookups::CheckPickList check;
    EXPECT_EQ(tv.CheckListBoxFuellen(check, true), 0);
    ASSERT_EQ(check.items.count(), 194);
    // The remaining special entry carries tag -1, which keeps it apart from the catalogue rows.
    EXPECT_EQ(check.items.at(0).tag, -1);
    EXPECT_EQ(check.format, ferolt::lookups::CheckValueFormat::StatesString);

    // Index 3 is the first catalogue row after the special entries. The reference stays valid
    // because the list is not reloaded before the end of the test.
    const TTextvariable &produkt = liste.at(3);
    EXPECT_EQ(produkt.tvCode, QStringLiteral("POSITION_PRODUCTNO"));
    EXPECT_EQ(produkt.tvArt, tvaProduktdaten);
    EXPECT_EQ(produkt.tvKategorie, tvkAllgemein);
}

TEST_F(TextVariables, CategoriesAreZeroToNineInEitherMode)
{
    // The grid flag must not change the result: both modes give ten items whose value equals their
    // position.
    for (bool grid : {false, true}) {
        ferolt::ui::PickItemList items;
        ASSERT_EQ(TTextvariablen::ComboboxFuellen_TextvariablenKategorien(items, grid), 0);
        ASSERT_EQ(items.count(), 10);
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(items.at(k).value.toInt(), k);
        EXPECT_EQ(items.at(1).description, QStringLiteral("Datum und Uhrzeit"));
        EXPECT_EQ(items.at(9).description, QStringLiteral("Zahlungsbedingungen"));
    }
}

TEST(TextVariableDates, ValuesOfTheDateAndTimeCodes)
{
    // One-digit day, month, hour, minute and second show which codes pad with zeros. The day is a
    // Friday and lies in ISO week 53 of 2020, because that week's Thursday is 31 December; Monday
    // 4 January then starts week 1.
    const QDateTime neujahr(QDate(2021, 1, 1), QTime(9, 5, 7));
    // One case: a code, the moment to format and the expected text. An empty QTime next to a valid
    // date means midnight. The quarter cases sit on the boundary, 31 March giving 1 and 1 April
    // giving 2. The short month has a point in dd_mmm_yyyy ("01. Jan. 2021") but none in
    // d_mmm_yyyy ("24. Dez 2021").
    struct Fall
    {
        const char *code;
        QDateTime moment;
        const char *wert;
    } faelle[] = {
        {"CURRENT_DATE_d_m_yy", neujahr, "1.1.21"},
        {"CURRENT_DATE_d_m_yyyy", neujahr, "1.1.2021"},
        {"CURRENT_DATE_d_mm_yy", neujahr, "1.01.21"},
        {"CURRENT_DATE_dd_mm_yy", neujahr, "01.01.21"},
        {"CURRENT_DATE_dd_mm_yyyy", neujahr, "01.01.2021"},
        {"CURRENT_DATE_dd_mmm_yyyy", neujahr, "01. Jan. 2021"},
        {"CURRENT_DATE_yyyy_mm_dd", neujahr, "2021-01-01"},
        {"CURRENT_DATE_dddd_d_mmmm_yyyy", neujahr, "Freitag, 1. Januar 2021"},
        {"CURRENT_DATE_d_mmmm_yyyy", QDateTime(QDate(2021, 3, 9), QTime()), "9. März 2021"},
        {"CURRENT_DATE_d_mmm_yyyy", QDateTime(QDate(2021, 12, 24), QTime()), "24. Dez 2021"},
        {"CURRENT_DATE_week", neujahr, "53"},
        {"CURRENT_DATE_week", QDateTime(QDate(2021, 1, 4), QTime()), "1"},
        {"CURRENT_DATE_quartal", QDateTime(QDate(2021, 3, 31), QTime(23, 59)), "1"},
        {"CURRENT_DATE_quartal", QDateTime(QDate(2021, 4, 1), QTime()), "2"},
        {"CURRENT_DATE_quartal", QDateTime(QDate(2021, 12, 31), QTime()), "4"},
        {"CURRENT_DATE_day_of_week", QDateTime(QDate(2021, 1, 3), QTime()), "Sonntag"},
        {"CURRENT_TIME_HH_mm_ss", neujahr, "09:05:07"},
        {"CURRENT_TIME_HH_mm", neujahr, "09:05"},
        {"CURRENT_TIME_HH_mm_hours", neujahr, "09:05 Uhr"},
        {"CURRENT_DATE_week_OTU", neujahr, "53"},
        {"CURRENT_TIME_HH_mm_hours_OTU", neujahr, "09:05 Uhr"},
    };
    for (const Fall &f : faelle) {
        QString wert;
        EXPECT_TRUE(TTextvariablen::DatumsUndZeitWert(QLatin1String(f.code), f.moment, wert)) << f.code;
        // The expected texts hold umlauts, as in "9. März 2021", and so are read as UTF-8.
        EXPECT_EQ(wert, QString::fromUtf8(f.wert)) << f.code;
    }
    QString wert;
    // Codes are compared with case here, so the lower-case spelling is refused, as is a code that
    // is not about date or time.
    EXPECT_FALSE(TTextvariablen::DatumsUndZeitWert(QStringLiteral("current_date_week"), neujahr, wert));
    EXPECT_FALSE(TTextvariablen::DatumsUndZeitWert(QStringLiteral("POSITION_PRODUCTNO"), neujahr, wert));
}

TEST_F(TextVariables, ValueRecordsOfTheWantedKinds)
{
    TTextvariablenWerte werte;
    // Before any load the call gives 255. Once a list is loaded, an empty set of kinds or a
    // catalogue with nothing to offer gives 254.
    EXPECT_EQ(tv.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(werte, {tvaSonstiges}), 255);
    EXPECT_TRUE(werte.isEmpty());

    logon();
    // Adds a variable to the shipped catalogue. Its KIND 4 has to be among the kinds asked for
    // below, since MY_VALUE is expected in the result.
    inst.ownerExecute(0, QStringLiteral("insert into SUP_TEXT_VARIABLES (ID, KIND, CATEGORY, LABEL, CODE, IS_ACTIVE) "
                                        "values (300, 4, 2, 'Eigene Variable', 'MY_VALUE', -1)"));
    ASSERT_EQ(tv.TextvariablenListeAktualisieren(nullptr), 0);

    EXPECT_EQ(tv.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(werte, {}), 254);
    EXPECT_TRUE(werte.isEmpty());

    // A fixed moment makes the result independent of the clock; 1 January 2021 gives week 53
    // again.
    const QDateTime moment(QDate(2021, 1, 1), QTime(8, 30));
    ASSERT_EQ(tv.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(
                  werte, {tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert}, moment),
              0);
    const TTextvariableWert *woche = wert(werte, "CURRENT_DATE_week");
    ASSERT_NE(woche, nullptr);
    EXPECT_EQ(woche->Wert[0], QStringLiteral("53"));
    // The date value goes into the first place alone, and the other seven stay empty.
    for (int i = 1; i < 8; ++i)
        EXPECT_TRUE(woche->Wert[i].isEmpty());
    const TTextvariableWert *produkt = wert(werte, "POSITION_PRODUCTNO");
    ASSERT_NE(produkt, nullptr);
    // A product variable gets its record, but no value at this point.
    EXPECT_TRUE(produkt->Wert[0].isEmpty());
    ASSERT_NE(wert(werte, "MY_VALUE"), nullptr);
    // The three kinds asked for do not cover this code, so there must be no record for it.
    EXPECT_EQ(wert(werte, "INSTANCE_INSTANCENO"), nullptr);
    // Positive IDs prove that the special entries at the head of the list were left out.
    for (const TTextvariableWert &w : werte)
        EXPECT_GT(w.Textvariable.tvID, 0);

    // A catalogue of inactive rows only leaves the special entries; nothing to offer.
    inst.ownerExecute(0, QStringLiteral("update SUP_TEXT_VARIABLES set IS_ACTIVE = 0"));
    ASSERT_EQ(tv.TextvariablenListeAktualisieren(nullptr), 0);
    EXPECT_EQ(tv.TextvariablenListe().size(), 3);
    EXPECT_EQ(tv.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(werte, {tvaSonstiges}), 254);
}

} // namespace
