#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QLineEdit>

using namespace ferolt::contacts;

namespace {

// Places of Germany, Austria and Switzerland, one with an apostrophe.
class OrtsucheTest : public ContactTest
{
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        int id = 0;
        for (const auto &[land, plz, ort, region] : std::initializer_list<std::tuple<const char *, const char *, const char *, int>>{
                 {"DE", "10115", "Berlin", 11}, {"DE", "10117", "Berlin", 11}, {"DE", "14467", "Potsdam", 12},
                 {"DE", "15230", "Frankfurt (Oder)", 12}, {"DE", "60311", "Frankfurt am Main", 6}, {"AT", "1010", "Wien", 9},
                 {"AT", "5020", "Salzburg", 5}, {"CH", "8001", "Zürich", 1}, {"CH", "1201", "Genève", 25},
                 {"DE", "56068", "Koblenz", 7}, {"DE", "99999", "L'Isle", 16}})
            sql(QStringLiteral("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (%1, '%2', '%3', %4, %5)")
                    .arg(++id).arg(QLatin1String(land), QLatin1String(plz), q(QString::fromUtf8(ort))).arg(region));
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    std::int8_t suche(QString land, QString plz, QString ort)
    {
        std::int32_t code = 0;
        const std::int8_t r = geoDaten().OrtPLZErmitteln(nullptr, land, plz, ort, code, 0);
        ergebnis = land + QLatin1Char('|') + plz + QLatin1Char('|') + ort + QLatin1Char('|') + QString::number(code);
        return r;
    }
    QString ergebnis;
};

TEST_F(OrtsucheTest, TheDirectSearchTakesTheOnlyPlaceOverAndLeavesEverythingElseUnchanged)
{
    installGeoDaten();
    ASSERT_TRUE(Global()->glGeoDaten);
    EXPECT_EQ(suche(QString(), QStringLiteral("144"), QString()), 1);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|14467|Potsdam|12"));
    EXPECT_EQ(suche(QStringLiteral("CH"), QString(), QStringLiteral("Zür")), 1);
    EXPECT_EQ(ergebnis, QStringLiteral("CH|8001|Zürich|1"));
    // A new postcode with the old city finds nothing and changes nothing.
    EXPECT_EQ(suche(QStringLiteral("DE"), QStringLiteral("60311"), QStringLiteral("Potsdam")), 0);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|60311|Potsdam|0"));
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("L'Isle")), 1);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|99999|L'Isle|16"));
    // A quote in the value stays inside the parameter.
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("x') or (1=1")), 0);
}

TEST_F(OrtsucheTest, SeveralPlacesOpenTheListOrderedByCountryAndCityAndCancelChangesNothing)
{
    QStringList orte;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < f->Ansicht()->recordCount(); ++i)
            orte << f->Ansicht()->value(i, f->Ansicht()->columnByFieldName(QStringLiteral("CITY"))).toString();
        f->reject();
    });
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("furt")), -3);
    EXPECT_EQ(orte, QStringList({"Frankfurt (Oder)", "Frankfurt am Main"}));
    EXPECT_EQ(ergebnis, QStringLiteral("||furt|0"));

    // A country alone opens the list of its places; taking a row over fills everything.
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        EXPECT_EQ(f->Ansicht()->recordCount(), 2);
        EXPECT_TRUE(f->Uebernehmen()->isEnabled());
        f->Ansicht()->setFocusedRowIndex(1);
        f->Uebernehmen()->trigger();
    });
    EXPECT_EQ(suche(QStringLiteral("AT"), QString(), QString()), 2);
    EXPECT_EQ(ergebnis, QStringLiteral("AT|1010|Wien|9"));
}

TEST_F(OrtsucheTest, TheListFiltersInTheGridWithWildcardsRegionsAndReset)
{
    struct Schritt
    {
        const char *ort;
        QStringList orte;
    };
    QStringList gesehen;
    const auto orte = [](TFO_OrteUndPLZListeAnzeigen01 *f) {
        QStringList o;
        for (int i = 0; i < f->Ansicht()->recordCount(); ++i)
            o << f->Ansicht()->value(i, f->Ansicht()->columnByFieldName(QStringLiteral("CITY"))).toString();
        return o;
    };
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Ansicht()->recordCount(), 2);
        // "?" stands for one character, "%" for any; case does not count. Each change filters
        // the whole table, not the two places the search opened with.
        for (const Schritt &s : {Schritt{"FRANK?URT", {"Frankfurt (Oder)", "Frankfurt am Main"}}, Schritt{"p%dam", {"Potsdam"}},
                                 Schritt{"z?rich", {"Zürich"}}, Schritt{"b", {"Berlin", "Berlin", "Koblenz", "Salzburg"}}}) {
            SCOPED_TRACE(s.ort);
            f->Ort()->setText(QString::fromUtf8(s.ort));
            emit f->Ort()->textEdited(f->Ort()->text());
            QStringList o = orte(f);
            o.sort();
            EXPECT_EQ(o, s.orte);
            EXPECT_EQ(f->Uebernehmen()->isEnabled(), !s.orte.isEmpty());
        }
        // A region sets its country and narrows the list to its places.
        f->Ort()->clear();
        emit f->Ort()->textEdited(QString());
        ASSERT_TRUE(f->Region()->setValue(3));
        emit f->Region()->activated(f->Region()->currentIndex());
        EXPECT_EQ(f->Land()->value().toString(), QStringLiteral("DE"));
        EXPECT_EQ(orte(f), QStringList({"Berlin", "Berlin"}));
        EXPECT_TRUE(f->Zuruecksetzen()->isEnabled());
        f->Zuruecksetzen()->trigger();
        EXPECT_EQ(f->Ansicht()->recordCount(), 11);
        EXPECT_FALSE(f->Zuruecksetzen()->isEnabled());
        f->reject();
    });
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("furt")), -3);
}

} // namespace
