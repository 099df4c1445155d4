/*
 * Checks the search for places by country, postcode and city, both directly and through its list
 * window. The fixture stores eleven places and loads the session data; suche then runs one search
 * and packs the values it wrote back into ergebnis. Where several places match, the search opens a
 * window and does not return until it is closed, so a test hands its clicks to imFenster before it
 * starts the search. suche returns 1 for a place taken over directly, 2 for one chosen in the
 * list, 0 for none and -3 after cancelling.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridExportCSV.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace ferolt::contacts;

namespace {

// Places of Germany, Austria and Switzerland, one with an apostrophe.
class OrtsucheTest : public ContactTest
{
protected:
    // The base fixture comes first because the inserts need its database. A fatal failure in here
    // makes the test framework skip the test body, but TearDown still runs.
    void SetUp() override
    {
        ContactTest::SetUp();
        int id = 0;
        // The city goes through q, which supplies the quotes, so the statement has none around
        // that value and L'Isle can be stored. Berlin appears twice with different postcodes, and
        // two cities contain "furt", which gives the searches below more than one hit.
        for (const auto &[land, plz, ort, region] : std::initializer_list<std::tuple<const char *, const char *, const char *, int>>{
                 {"DE", "10115", "Berlin", 11}, {"DE", "10117", "Berlin", 11}, {"DE", "14467", "Potsdam", 12},
                 {"DE", "15230", "Frankfurt (Oder)", 12}, {"DE", "60311", "Frankfurt am Main", 6}, {"AT", "1010", "Wien", 9},
                 {"AT", "5020", "Salzburg", 5}, {"CH", "8001", "Zürich", 1}, {"CH", "1201", "Genève", 25},
                 {"DE", "56068", "Koblenz", 7}, {"DE", "99999", "L'Isle", 16}})
            sql(QStringLiteral("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (%1, '%2', '%3', %4, %5)")
                    .arg(++id).arg(QLatin1String(land), QLatin1String(plz), q(QString::fromUtf8(ort))).arg(region));
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    // Goes in reverse order of SetUp: the session data is released while the base fixture is still
    // up.
    void TearDown() override
    {
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Takes its texts by value, because the search writes into them by reference and the callers
    // pass literals. The result reads country|postcode|city|region; the region starts at 0, so a
    // trailing "|0" shows that no place was taken over.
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
    // Only 14467 begins with 144, so the start of a postcode is enough, and country, city and
    // region are filled in as well.
    EXPECT_EQ(suche(QString(), QStringLiteral("144"), QString()), 1);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|14467|Potsdam|12"));
    EXPECT_EQ(suche(QStringLiteral("CH"), QString(), QStringLiteral("Zür")), 1);
    EXPECT_EQ(ergebnis, QStringLiteral("CH|8001|Zürich|1"));
    // A new postcode with the old city finds nothing and changes nothing.
    EXPECT_EQ(suche(QStringLiteral("DE"), QStringLiteral("60311"), QStringLiteral("Potsdam")), 0);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|60311|Potsdam|0"));
    // An apostrophe in the typed city has to find its place and must not break the statement.
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("L'Isle")), 1);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|99999|L'Isle|16"));
    // A quote in the value stays inside the parameter.
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("x') or (1=1")), 0);
}

TEST_F(OrtsucheTest, SeveralPlacesOpenTheListOrderedByCountryAndCityAndCancelChangesNothing)
{
    QStringList orte;
    // The window opens inside suche further down, so the steps have to be registered first. They
    // must also close it, since the search waits for that.
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        ASSERT_NE(f, nullptr);
        for (int i = 0; i < f->Ansicht()->recordCount(); ++i)
            orte << f->Ansicht()->value(i, f->Ansicht()->columnByFieldName(QStringLiteral("CITY"))).toString();
        f->reject();
    });
    // "furt" matches in the middle of a name. Cancelling gives -3 and leaves the typed text as it
    // was.
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("furt")), -3);
    // Both places are in Germany, so the city decides the order, and the bracket sorts before the
    // letter a.
    EXPECT_EQ(orte, QStringList({"Frankfurt (Oder)", "Frankfurt am Main"}));
    EXPECT_EQ(ergebnis, QStringLiteral("||furt|0"));

    // A country alone opens the list of its places; taking a row over fills everything.
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        EXPECT_EQ(f->Ansicht()->recordCount(), 2);
        EXPECT_TRUE(f->Uebernehmen()->isEnabled());
        // Row 1 is Wien although it was stored before Salzburg, because the list is ordered by
        // city.
        f->Ansicht()->setFocusedRowIndex(1);
        f->Uebernehmen()->trigger();
    });
    EXPECT_EQ(suche(QStringLiteral("AT"), QString(), QString()), 2);
    EXPECT_EQ(ergebnis, QStringLiteral("AT|1010|Wien|9"));
}

TEST_F(OrtsucheTest, TheListFiltersInTheGridWithWildcardsRegionsAndReset)
{
    // One filter text with the cities it must leave over, written in sorted order and with
    // duplicates.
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
        // The window opens with the two hits for "furt"; the filters below then reach places
        // outside these two.
        EXPECT_EQ(f->Ansicht()->recordCount(), 2);
        // "?" stands for one character, "%" for any; case does not count. Each change filters
        // the whole table, not the two places the search opened with.
        for (const Schritt &s : {Schritt{"FRANK?URT", {"Frankfurt (Oder)", "Frankfurt am Main"}}, Schritt{"p%dam", {"Potsdam"}},
                                 Schritt{"z?rich", {"Zürich"}}, Schritt{"b", {"Berlin", "Berlin", "Koblenz", "Salzburg"}}}) {
            SCOPED_TRACE(s.ort);
            f->Ort()->setText(QString::fromUtf8(s.ort));
            // QLineEdit sends textEdited only for typing and not for setText, so the test sends it
            // by hand. Without it the list would not be filtered.
            emit f->Ort()->textEdited(f->Ort()->text());
            QStringList o = orte(f);
            // Sorting makes the comparison independent of the order in the grid.
            o.sort();
            EXPECT_EQ(o, s.orte);
            EXPECT_EQ(f->Uebernehmen()->isEnabled(), !s.orte.isEmpty());
        }
        // A region sets its country and narrows the list to its places.
        f->Ort()->clear();
        emit f->Ort()->textEdited(QString());
        // 3 is the box's own key for Berlin and not the region number 11 that the place rows
        // carry. The country is not set by the test; it has to follow from the region.
        ASSERT_TRUE(f->Region()->setValue(3));
        emit f->Region()->activated(f->Region()->currentIndex());
        EXPECT_EQ(f->Land()->value().toString(), QStringLiteral("DE"));
        EXPECT_EQ(orte(f), QStringList({"Berlin", "Berlin"}));
        EXPECT_TRUE(f->Zuruecksetzen()->isEnabled());
        f->Zuruecksetzen()->trigger();
        // Resetting shows the eleven stored places, not the two the window was opened with. With
        // no filter left the action switches itself off.
        EXPECT_EQ(f->Ansicht()->recordCount(), 11);
        EXPECT_FALSE(f->Zuruecksetzen()->isEnabled());
        f->reject();
    });
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("furt")), -3);
}

// Enter takes the focused place over from the city edit and from the grid, the grid's menu
// exports the list, and the window comes back with the size and columns it was closed with.
TEST_F(OrtsucheTest, EnterTakesThePlaceOverTheMenuExportsAndTheWindowKeepsSizeAndColumns)
{
    // Window settings and exports go into this temporary folder, so the test neither reads nor
    // changes real ones. The export lambda below holds a reference to it and has to be removed
    // before the folder goes out of scope.
    testsupport::TempFolder ablage;
    const QString formulare = ablage.path() + QStringLiteral("/FormStorage/");
    setFormStorageLocation({formulare, 5});
    Global()->glPfade->pfSettingsFormStorage = formulare;
    gridAktionsDienste().exportOrdner = [&] { return ablage.path() + QStringLiteral("/Export/"); };
    // Stands in for the dialog with the CSV options; returning 0 lets the export go on without
    // asking.
    setCSVExportParameterDialog([](TExportOptionenCSV &) { return 0; });
    const auto spalte = [](TFO_OrteUndPLZListeAnzeigen01 *f, const char *feld) {
        return f->Ansicht()->columnByFieldName(QLatin1String(feld));
    };

    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        ASSERT_NE(f, nullptr);
        // The menu has to be built before its entries can be looked up by name.
        f->GridMenuAufbauen();
        for (const char *eintrag : {"Drucken", "ExportMSExcel", "ExportCSV", "ExportPDF", "ExportXML"}) {
            auto *a = f->GridMenu()->findChild<QAction *>(QLatin1String(eintrag));
            ASSERT_NE(a, nullptr) << eintrag;
            EXPECT_TRUE(a->isEnabled()) << eintrag;
        }
        EXPECT_EQ(f->GridMenu()->findChild<QAction *>(QStringLiteral("FilterZeile")), nullptr);
        f->GridMenu()->findChild<QAction *>(QStringLiteral("ExportCSV"))->trigger();
        // Size and column are changed before the window closes, because closing is what stores
        // them for the second opening below.
        f->resize(700, 450);
        spalte(f, "CITY_EXTRANAME")->setVisible(false);
        // Row 1 is Frankfurt am Main. Enter is sent to the city edit, yet it must take the focused
        // row of the grid and not the typed text.
        f->Ansicht()->setFocusedRowIndex(1);
        f->Ort()->setFocus();
        QTest::keyClick(f->Ort(), Qt::Key_Return);
        EXPECT_FALSE(f->isVisible()) << "Enter in the city edit takes the place over";
    });
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("furt")), 2);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|60311|Frankfurt am Main|6"));
    // The export puts the file into a CSV subfolder of the export folder. It must hold the place
    // in row 0 too, although row 1 was the one taken over.
    QFile csv(ablage.path() + QStringLiteral("/Export/CSV/Orte und Postleitzahlen.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(csv.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Frankfurt (Oder)")) && inhalt.contains(QStringLiteral("15230"))) << inhalt.toStdString();

    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        // A new window has to come up with the size and the hidden column of the previous one,
        // while the CITY column stays visible.
        EXPECT_EQ(f->size(), QSize(700, 450));
        EXPECT_FALSE(spalte(f, "CITY_EXTRANAME")->visible());
        EXPECT_TRUE(spalte(f, "CITY")->visible());
        f->Ansicht()->setFocusedRowIndex(0);
        f->Ansicht()->selectRow(0, false);
        grid::GridControl *g = f->findChild<grid::GridControl *>();
        ASSERT_NE(g, nullptr);
        // The key has to go to the grid's body, the widget that handles the keys inside the grid.
        // Row 0 is Frankfurt (Oder), so the result shows which row was taken.
        g->body()->setFocus();
        QTest::keyClick(g->body(), Qt::Key_Return);
        EXPECT_FALSE(f->isVisible()) << "Enter in the grid takes the place over";
    });
    EXPECT_EQ(suche(QString(), QString(), QStringLiteral("furt")), 2);
    EXPECT_EQ(ergebnis, QStringLiteral("DE|15230|Frankfurt (Oder)|12"));

    // An empty list can only be cancelled: Enter does nothing.
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
        EXPECT_EQ(f->Ansicht()->recordCount(), 0);
        QTest::keyClick(f->Ort(), Qt::Key_Return);
        EXPECT_TRUE(f->isVisible());
        f->reject();
    });
    // No stored place belongs to XX, so the list opens empty. OrtUndPLZSuchen is called directly
    // here and reports the cancelled window with -1, where suche gives -3.
    QString land = QStringLiteral("XX"), plz, ort;
    std::int32_t code = 0;
    EXPECT_EQ(OrtUndPLZSuchen(nullptr, land, plz, ort, code, 0), -1);

    // These settings outlive the test. Left in place, later tests would call a lambda whose folder
    // object is gone and store their windows under a deleted path.
    setCSVExportParameterDialog({});
    gridAktionsDienste().exportOrdner = {};
    Global()->glPfade->pfSettingsFormStorage.clear();
    setFormStorageLocation({});
}

} // namespace

// A firm made in the program has no places yet: the search says so instead of opening an empty
// list of some country, and the typed values stay.
TEST_F(OrtsucheTest, AFirmWithoutPlacesIsToldSoAndKeepsWhatWasTyped)
{
    // SetUp has stored the places already, so they are removed again to get an empty table.
    sql(QStringLiteral("delete from SYS_POSTALCODES"));
    bool geoeffnet = false;
    // No window is expected here. Should one open, it is noted and closed, so that the test fails
    // instead of waiting forever.
    imFenster([&](QWidget *w) {
        geoeffnet = true;
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    });
    // Earlier messages are dropped, so the count of one below belongs to this search alone.
    dialoge->clear();
    QString land = QStringLiteral("DE"), plz = QStringLiteral("791"), ort;
    std::int32_t code = 0;
    // The return value is the same -1 as for a cancelled list, so a caller handles both alike;
    // only the message tells the user the difference.
    EXPECT_EQ(OrtUndPLZSuchen(nullptr, land, plz, ort, code, 0), -1);
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Für diese Firma sind noch keine Postleitzahlen und Orte hinterlegt.\n\r"
                                                   "Bitte geben Sie Postleitzahl und Ort selbst ein."));
    // The unfinished postcode 791 stays as typed and the city stays empty, so the user can go on
    // typing by hand.
    EXPECT_EQ(land + QLatin1Char('|') + plz + QLatin1Char('|') + ort, QStringLiteral("DE|791|"));
}
