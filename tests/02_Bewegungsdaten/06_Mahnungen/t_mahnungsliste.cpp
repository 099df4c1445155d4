// The dunning list page, its selection dialog and the dunning wizard's offers and run on the demo
// company: rows, tabs and masked amounts, output and deletion around letters another workstation
// holds, the rights of every action, and the wizard's lists, skip rule and collective run.
#include "BelegDruck.h"
#include "DemoCompany.h"
#include "OwnTransactionRead.h"
#include "SummaryColumns.h"
#include "TestScreen.h"
#include "TestFiles.h"
#include "TextFit.h"

#include "ModalSteps.h"
#include "ZahlTippen.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungAuswahlAnzeigen01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungBearbeiten01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_MahnungBearbeitenFrame01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeuListen.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFR_Mahnungen01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_Mahnungen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenLoeschen.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QVBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QMap>
#include <QMenu>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <algorithm>
#include <iostream>
#include <optional>

using namespace ferolt::dunning;

namespace {

// Drives the real dunning list, its selection dialog and the wizard on a demo database that the
// tests of a suite share, so SetUp and TearDown put back what a test may change: rights, output
// hooks, clock, locks and rows. Test rows are written with committed SQL and results are read back
// in separate transactions, as the list itself reads. Fixed test rows take IDs from 7000 up, which
// lets TearDown remove them by range and leave the demo's own letter alone. The derived
// MahnungsAssistentTest adds invoices around a fixed clock for the wizard, whose data module is
// filled, then locked and checked, then told what to skip, then run. Modal windows block the
// calling test, so the steps inside them are queued before the call that opens them.
class MahnungslisteTest : public ::testing::Test
{
protected:
    // Runs for this suite and again for MahnungsAssistentTest, which inherits it, so each of the
    // two suites works on a company created for it. Session data and the dunning registration
    // follow only when the company was created; otherwise the assertion in SetUp reports the
    // failure for each test.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created()) {
            ferolt::lookups::loadSessionData(*Global());
            MahnwesenRegistrieren();
        }
    }
    static void TearDownTestSuite()
    {
        // The frame and the dunning registration go before the company, because the frame reads
        // over the company's connection. Setting the pointer to null afterwards lets the check in
        // SetUp tell a missing company from a live one.
        MahnungenFrameFreigeben();
        MahnwesenEntfernen();
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        // Grants a right unless the test has put its name into verweigert. The list is looked up
        // at the moment of the question, so a test may add or clear a right while a frame or
        // window already exists.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        TTabellenfilter *f = glTabellenfilter();
        // The criteria of the dunning overview are made current first, because the option on the
        // next line is set on the object this call selects. With the period unrestricted, letters
        // of whatever date are listed and the tests do not depend on the day they run.
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaMahnungen);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        // A copy of the hooks as they stand before the test; TearDown writes it back, so a test
        // may replace a hook without undoing it. A hook left behind would hold references to the
        // locals of a finished test.
        ausgaben = outputHooks();
        // Requests of an earlier test would otherwise still be found by gemeldet or counted by the
        // tests that look at the number of requests.
        firma->dialoge.clear();
    }
    void TearDown() override
    {
        // The order matters: the frame goes before the rows it shows are deleted, and the foreign
        // lock object goes before its connection is detached, because it was built on that
        // connection.
        MahnungenFrameFreigeben();
        outputHooks() = ausgaben;
        fremd.reset();
        if (zweite) {
            zweite->detach();
            zweite.reset();
        }
        // The second condition catches the letters the wizard made, whose IDs the program draws
        // itself and which may lie below 7000: a letter made for invoice 7101 goes by its
        // INVOICEID. A letter made for one of the demo's own invoices matches neither condition
        // and has to be removed by the test that made it.
        sql("delete from MOV_DUNNINGS where (ID >= 7000) or (INVOICEID >= 7000)");
        sql("delete from MOV_INVOICES where ID >= 7000");
        // Drops the rights function together with a print function a test may have set; both are
        // lambdas that refer to this fixture or to locals of the test and must not outlive them.
        gridAktionsDienste() = GridAktionsDienste();
        // An empty function ends the fixed "now" that MahnungsAssistentTest installs, so the next
        // test of either suite starts on the real time.
        setzeMahnungsUhr({});
    }

    // Committed on the main connection: the list reads in a transaction of its own.
    void sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }
    // Reads one value in a fresh transaction, so each call sees what the program has committed up
    // to then. Work still pending in another transaction does not show; a test that wants to see
    // it has to query on that transaction itself.
    QVariant wert(const QString &select)
    {
        return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, select);
    }
    // Inserts a letter that belongs to no invoice (INVOICEID -1). With kopf 0 it is a single
    // letter, otherwise kopf is the number its collective letter is grouped under. The contact is
    // passed as text so that "null" can stand for a free customer. The numbered placeholder
    // repeats: ID 7004 also gives 'MA-T7004' and 'Kunde 7004'.
    void mahnung(int id, int kopf = 0, const char *kontakt = "3", double gebuehr = 5)
    {
        sql(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, DUNNING_NAME_L01, "
                           "DUNNING_FEE_LC, TOTALGROSS_LC, TOTALGROSS_REDUCED_LC, MAIN_COLLECTIONID, LOCKED, INVOICEID) values "
                           "(%1, 'MA-T%1', current_timestamp, %2, 'Kunde %1', 1, 'Zahlungserinnerung', %3, 100, 100, %4, 0, -1)")
                .arg(id)
                .arg(QLatin1String(kontakt))
                .arg(gebuehr)
                .arg(kopf));
    }
    // Shows the page inside the fixture's panel and returns the program's one list frame. Calling
    // it again after MahnungenFrameFreigeben builds a new frame, which is how a test gets one that
    // reads changed rights or settings.
    TFR_Mahnungen01 *zeigen()
    {
        MahnungenFrameAnzeigen(nullptr, &panel);
        return MahnungenFrame();
    }
    // Finds the view row of a letter by its ID and passes over group rows, which carry no record.
    // The result is -1 when the view has no such row, for example for a letter of a collective
    // dunning while the tab of the single letters is shown. Row numbers change with sorting,
    // grouping and filters, so they are looked up anew and not kept.
    int zeile(TFR_Mahnungen01 *f, int id) const
    {
        grid::GridView *v = f->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Data && v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                return r;
        return -1;
    }
    // Selects exactly the named letters. The focus is set first and the selection cleared after
    // it, so that a row selected by moving the focus does not stay in the set. At least one ID is
    // needed, since the first one takes the focus. A letter that is not shown fails the test with
    // its ID.
    void waehlen(TFR_Mahnungen01 *f, std::initializer_list<int> ids)
    {
        grid::GridView *v = f->view();
        v->expandAll();
        v->setFocusedRowIndex(zeile(f, *ids.begin()));
        v->clearSelection();
        for (int id : ids) {
            const int r = zeile(f, id);
            ASSERT_GE(r, 0) << id;
            v->selectRow(r, true);
        }
    }
    // Gives the text the user reads, not the stored value: currency format, "Ja"/"Nein" and the
    // dashes of masked amounts exist only in the displayed text.
    QString anzeige(TFR_Mahnungen01 *f, int id, const char *feld) const
    {
        grid::GridView *v = f->view();
        return v->displayText(zeile(f, id), v->columnByFieldName(QLatin1String(feld)));
    }
    // Another workstation holds the letter.
    void anderswoBearbeitet(int id, const char *tabelle = "MOV_DUNNINGS")
    {
        // The second connection and its lock object are made at the first call and kept until
        // TearDown. A test can therefore hold several records at once and later ask over the same
        // connection whether the program has let go of its own locks.
        if (!zweite) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma->dm->IB_ConnectionMain.params());
            fremd = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        }
        // A result of 0 means that the lock was obtained. The other checks of foreign locks in
        // these tests read the number the same way.
        ASSERT_EQ(fremd->IstDatensatzInBearbeitung(nullptr, id, QLatin1String(tabelle), false, false), 0);
    }
    // Looks for the text as a part of the messages recorded since the last clear, so a test can
    // name the decisive sentence without the rest of the message.
    bool gemeldet(const QString &text) const
    {
        for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
            if (r.text.contains(text))
                return true;
        return false;
    }
    // The demo letter's ID is assigned when the company is created, so it is looked up by the
    // letter's number and not written into the tests.
    int demoID() { return wert(QStringLiteral("select ID from MOV_DUNNINGS where DUNNINGNO = 'MA-60001'")).toInt(); }

    static testsupport::DemoCompany *firma;
    // Names of the rights the program is refused during the test; empty means that everything is
    // granted.
    QStringList verweigert;
    // Parent widget of the list frame. TearDown frees the frame while this widget still exists;
    // tests that click with the mouse have to show it first.
    QWidget panel;
    OutputHooks ausgaben;
    // Stands for another workstation. It is declared before fremd, so if the members are destroyed
    // without TearDown's reset the lock object still goes first, as members are destroyed in
    // reverse order.
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> fremd;
};

testsupport::DemoCompany *MahnungslisteTest::firma = nullptr;

// The grid's menu names the letter's actions as the page's own order has them, the preview
// before the print; "Weitere Funktionen" prints first.
TEST_F(MahnungslisteTest, TheGridMenuOffersThePreviewBeforeThePrint)
{
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    // Joins the captions of the visible actions and leaves out separators, so one comparison
    // covers both the order and the set. The popup menu is compared by its beginning because
    // further entries follow there; "Weitere Funktionen" is compared whole.
    const auto texte = [](QMenu *m) {
        QStringList t;
        for (QAction *a : m->actions())
            if (!a->isSeparator() && a->isVisible())
                t << a->text();
        return t.join(QLatin1Char('|'));
    };
    EXPECT_TRUE(texte(f->popupMenu()).startsWith(QStringLiteral(
        "Bearbeiten...|Löschen|Auswahl in Druckvorschau anzeigen|Auswahl drucken|Sammelmahnung drucken")))
        << texte(f->popupMenu()).toStdString();
    EXPECT_EQ(texte(f->furtherFunctionsMenu()), QStringLiteral("Auswahl drucken|Auswahl in Druckvorschau anzeigen|Sammelmahnung drucken"));
}

// A firm that prices its products to three decimals still reads its letters' totals to the cent
// in the list, in every amount column and the footer; the pick of one letter shows the amount
// format with the price decimals.
TEST_F(MahnungslisteTest, WithThreePriceDecimalsTheListShowsTotalsToTheCent)
{
    // The unit-price decimals as the configuration stores them.
    const auto stellen = [this](const char *n) {
        // Three steps that belong together: the setting is stored, the currency list is read again
        // and then the formats are worked out anew. The last two keep their results in memory, so
        // the stored value alone would not reach the grids.
        sql(QStringLiteral("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE) "
                           "values (508, 'Nachkommastellen für EditFormat', '%1') matching (ID)")
                .arg(QLatin1String(n)));
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(&t);
        t.commit();
        Global()->glKonfiguration->GrundEinstellungen()->FormateAktualisieren();
    };
    stellen("3");
    // Puts two decimals back on every way out of the test, including a failed ASSERT that returns
    // early. The company is shared by the suite, and later tests expect amounts such as "5,00 €".
    const auto zurueck = qScopeGuard([&] { stellen("2"); });
    // Makes sure that the third decimal has really arrived in the amount format. Without it the
    // expectations of two decimals below would pass even if the setting had no effect.
    ASSERT_EQ(Global()->glKonfiguration->GrundEinstellungen()->AnzeigeFormatBetraege.count(QLatin1Char('0')), 8)
        << Global()->glKonfiguration->GrundEinstellungen()->AnzeigeFormatBetraege.toStdString();
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    const int demo = demoID();
    ASSERT_GE(zeile(f, demo), 0);
    EXPECT_EQ(anzeige(f, demo, "DUNNING_FEE_LC"), QStringLiteral("5,00 €"));
    EXPECT_EQ(anzeige(f, demo, "TOTALGROSS_LC"), QStringLiteral("405,00 €"));
    const QString fuss = f->view()->footerTextForColumn(f->view()->columnByFieldName(QStringLiteral("DUNNING_FEE_LC")));
    EXPECT_TRUE(fuss.endsWith(QStringLiteral(",00 €"))) << fuss.toStdString();
    MahnungenFrameFreigeben();

    QString imAuswahlfenster;
    // MahnungAuswaehlen returns only when its dialog closes. The timer with interval 0 fires
    // inside the dialog's own event loop, reads the amount and closes the dialog with "Abbrechen";
    // it therefore has to be set before the call.
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFO_MahnungAuswahlAnzeigen01 *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        grid::GridView *v = d->frame()->view();
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == demo)
                imAuswahlfenster = v->displayText(r, v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC")));
        d->ActionAbbrechen->trigger();
    });
    TAusgewaehlterVorgang v;
    MahnungAuswaehlen(nullptr, v);
    // The same letter reads "405,00 €" in the list and "405,000 €" here, because the pick follows
    // the amount format with the price decimals.
    EXPECT_EQ(imAuswahlfenster, QStringLiteral("405,000 €"));
}

TEST_F(MahnungslisteTest, ListsTheDemoLetterFreeCustomersAndCollectiveDunnings)
{
    // Three letters under the collective number 7002 and one letter without a contact. The single
    // tab therefore counts two entries, the demo's letter and 7004, and the collective tab three.
    mahnung(7001, 7002);
    mahnung(7002, 7002);
    mahnung(7003, 7002);
    mahnung(7004, 0, "null");
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    const int demo = demoID();
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Mahnungen (2 Einträge)"));
    ASSERT_GE(zeile(f, demo), 0);
    EXPECT_EQ(anzeige(f, demo, "DUNNINGNO"), QStringLiteral("MA-60001"));
    EXPECT_EQ(anzeige(f, demo, "DUNNING_LEVEL"), QStringLiteral("1"));
    EXPECT_EQ(anzeige(f, demo, "DUNNING_NAME_L01"), QStringLiteral("Zahlungserinnerung"));
    EXPECT_EQ(anzeige(f, demo, "NAME1"), QStringLiteral("Alpenblick Hotel GmbH"));
    EXPECT_TRUE(anzeige(f, demo, "DUNNING_FEE_LC").startsWith(QStringLiteral("5,00"))) << anzeige(f, demo, "DUNNING_FEE_LC").toStdString();
    // A letter to a free customer (no contact) is listed too.
    EXPECT_GE(zeile(f, 7004), 0);
    EXPECT_LT(zeile(f, 7001), 0);

    f->cxTabMahnungen->setCurrentIndex(1);
    grid::GridView *v = f->view();
    // The collective tab puts its records under one group row per collective number, whose caption
    // carries the number of letters: "Sammelmahnung 7002 (3)".
    EXPECT_EQ(v->recordCount(), 3);
    QStringList gruppen;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group)
            gruppen << v->groupCaption(r);
    ASSERT_EQ(gruppen.size(), 1);
    EXPECT_TRUE(gruppen[0].startsWith(QStringLiteral("Sammelmahnung 7002 (3)"))) << gruppen[0].toStdString();
    // "Sammelmahnung drucken" wants exactly one row of the collective tab.
    waehlen(f, {7001});
    // Works out the state of the actions for the selection just made in code, so that the next
    // line does not read the state of the selection before.
    f->ActionsDeAktivieren();
    EXPECT_TRUE(f->ActionSammelmahnungDrucken->isEnabled());
    waehlen(f, {7001, 7002});
    f->ActionsDeAktivieren();
    EXPECT_FALSE(f->ActionSammelmahnungDrucken->isEnabled());
    // Back by a click on the tab: the single letters' columns, none headed by a field's name.
    panel.show();
    // The click is aimed at the middle of the tab's rectangle, which needs a shown and laid out
    // panel. It takes the way a user takes, unlike setCurrentIndex above.
    QTest::mouseClick(f->cxTabMahnungen, Qt::LeftButton, {}, f->cxTabMahnungen->tabRect(0).center());
    ASSERT_EQ(f->cxTabMahnungen->currentIndex(), 0);
    EXPECT_EQ(f->view()->recordCount(), 2);
    // The column with the collective number still exists here, as the grouping of the other tab
    // needs it, but it must not show among the single letters.
    EXPECT_FALSE(f->view()->columnByFieldName(QStringLiteral("MAIN_COLLECTIONID"))->visible());
    // A visible column whose caption equals its field name would be one that was given no heading
    // for the user when the tabs changed.
    for (grid::GridColumn *c : f->view()->columns())
        if (c->visible())
            EXPECT_NE(c->caption(), c->fieldName()) << c->fieldName().toStdString();
}

// The collective tab, clicked, shows the collective letters' columns in their order, without the
// date and the contact person of the single letters; back on the single tab the date groups again.
TEST_F(MahnungslisteTest, TheCollectiveTabShowsItsColumnsWithoutDateAndPerson)
{
    mahnung(7001, 7002);
    mahnung(7002, 7002);
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    panel.show();
    // Collects the captions of the visible columns at the time of the call, so the same function
    // serves both tabs.
    const auto gezeigt = [f] {
        QStringList l;
        for (grid::GridColumn *c : f->view()->columns())
            if (c->visible())
                l << c->caption();
        return l;
    };
    QTest::mouseClick(f->cxTabMahnungen, Qt::LeftButton, {}, f->cxTabMahnungen->tabRect(1).center());
    ASSERT_EQ(f->cxTabMahnungen->currentIndex(), 1);
    const QStringList sammel = gezeigt();
    EXPECT_FALSE(sammel.contains(QStringLiteral("Datum"))) << sammel.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(sammel.contains(QStringLiteral("AP Nachname"))) << sammel.join(QLatin1Char('|')).toStdString();
    for (const char *spalte : {"Mahnungs-Nr.", "Mahnstufe", "Bezeichnung Mahnstufe", "SB Nachname", "Name", "Bruttobetrag",
                               "Mahngebühr", "Verzugszinsen"})
        EXPECT_TRUE(sammel.contains(QString::fromUtf8(spalte))) << spalte;
    QTest::mouseClick(f->cxTabMahnungen, Qt::LeftButton, {}, f->cxTabMahnungen->tabRect(0).center());
    ASSERT_EQ(f->cxTabMahnungen->currentIndex(), 0);
    EXPECT_TRUE(gezeigt().contains(QStringLiteral("AP Nachname")));
    // Stops at the first group row whose caption starts with "Datum". One such row is enough to
    // show that the date grouping of the single tab is back after the visit to the other tab.
    bool nachDatum = false;
    for (int r = 0; r < f->view()->rowCount() && !nachDatum; ++r)
        nachDatum = f->view()->rowKind(r) == grid::RowKind::Group && f->view()->groupCaption(r).startsWith(QStringLiteral("Datum"));
    EXPECT_TRUE(nachDatum) << "the single letters group by their date";
}

// A date's group row says what each of its sums adds up, only for the columns shown, and the
// column "Verzugszinsen" holds the interest charged.
TEST_F(MahnungslisteTest, TheGroupRowNamesItsSumsAndTheInterestColumnHoldsTheAmount)
{
    // The gross of 100, the fee of 7.50 and the interest of 3.25 are three different figures, so a
    // sum printed under the wrong name in the group row would be noticed.
    mahnung(7005, 0, "3", 7.5);
    // The flag and the amounts are set together: -1 switches interest on for this letter, and the
    // amount is written in the own and in the foreign currency.
    sql("update MOV_DUNNINGS set DEFAULT_INTEREST_ACTIVE = -1, DEFAULT_INTEREST_AMOUNT_LC = 3.25, DEFAULT_INTEREST_AMOUNT_FC = 3.25 "
        "where ID = 7005");
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    // The column is looked up by the caption the user reads, and its field is checked afterwards.
    // That way a heading placed over the percentage field instead of the amount would fail here.
    grid::GridColumn *zinsen = nullptr;
    for (grid::GridColumn *c : v->columns())
        if (c->visible() && c->caption() == QStringLiteral("Verzugszinsen"))
            zinsen = c;
    ASSERT_NE(zinsen, nullptr);
    EXPECT_EQ(zinsen->fieldName(), QStringLiteral("DEFAULT_INTEREST_AMOUNT_LC"));
    EXPECT_TRUE(anzeige(f, 7005, "DEFAULT_INTEREST_AMOUNT_LC").startsWith(QStringLiteral("3,25"))) << anzeige(f, 7005, "DEFAULT_INTEREST_AMOUNT_LC").toStdString();
    QString gruppe;
    // Each group row above the letter overwrites the one before it, so what remains is the caption
    // of the nearest group above, which is the group the letter belongs to.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group && r < zeile(f, 7005))
            gruppe = v->groupCaption(r);
    for (const char *t : {"Bruttobetrag: 100,00", "Mahngebühr: 7,50", "Verzugszinsen: 3,25"})
        EXPECT_TRUE(gruppe.contains(QString::fromUtf8(t))) << t << " in " << gruppe.toStdString();
    // Sums of hidden columns (foreign currency, net) stay out of the row.
    EXPECT_EQ(gruppe.count(QLatin1Char(':')), 5) << gruppe.toStdString(); // "Datum : ..." and four sums
}

TEST_F(MahnungslisteTest, WithoutTheRightToSeeAmountsEveryAmountReadsDashes)
{
    verweigert << QStringLiteral("xMahnungen_BetraegeEinsehen");
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    const int demo = demoID();
    // The right only covers the amounts: the letters stay listed and both amount fields read
    // dashes in place of a figure.
    for (const char *feld : {"DUNNING_FEE_LC", "TOTALGROSS_LC"})
        EXPECT_EQ(anzeige(f, demo, feld), QStringLiteral("---")) << feld;
    grid::GridView *v = f->view();
    // The footer is checked as well, because a sum over masked amounts would give them away; with
    // one letter in the list it would even be that letter's fee.
    EXPECT_EQ(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("DUNNING_FEE_LC"))), QStringLiteral("---"));
}

TEST_F(MahnungslisteTest, PrintingSkipsTheHeldLetterAndMarksThePrintedOne)
{
    mahnung(7011);
    mahnung(7012);
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    QList<int> gedruckt;
    // Takes the place of the real output. It notes which letters reach it and calls nach for each,
    // as the output does after a letter has been printed. The numbers 5 and 6 are the layout and
    // template IDs that must turn up in the letter's record. The return value 0 reports success.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &nach) {
        for (const TVorschauVorgaenge &v : l) {
            gedruckt << v.ID;
            // Kind 5 is the dunning letter, 3 the invoice; the same numbers separate the two in
            // the wizard's preselection.
            EXPECT_EQ(v.Art, 5);
            EXPECT_EQ(v.Bezeichnung, QStringLiteral("MA"));
            nach(v.Art, v.ID, 5, 6, true, false);
        }
        return 0;
    };
    // The lock is taken after the list has loaded, so the list still offers letter 7012 and the
    // print itself has to find out that it is held.
    anderswoBearbeitet(7012);
    waehlen(f, {7011, 7012});
    f->ActionDrucken->trigger();
    EXPECT_EQ(gedruckt, QList<int>{7011});
    EXPECT_TRUE(gemeldet(QStringLiteral("Eine Mahnung kann nicht gedruckt werden, weil es von einem anderen Benutzer bearbeitet wird.")));
    // One string covers three fields: -1 for the letter marked as issued, then the layout ID 5 and
    // the template ID 6 handed to the callback.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED || '/' || LASTPRINTLAYOUTID || '/' || LASTPRINTTEMPLATEID from MOV_DUNNINGS where ID = 7011"))
                  .toString(),
              QStringLiteral("-1/5/6"));
    // The held letter was left out of the output and must therefore also keep LOCKED at 0.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_DUNNINGS where ID = 7012")).toInt(), 0);
    // The print's own lock is gone: another workstation may take the letter now.
    TBenutzerDatensatzSperrung dritte(zweite.get());
    // The question is asked over the second connection, since it is about what another workstation
    // would get; 0 means that the print no longer holds letter 7011.
    EXPECT_EQ(dritte.IstDatensatzInBearbeitung(nullptr, 7011, QStringLiteral("MOV_DUNNINGS"), false, false), 0);

    // A failed output writes no mark.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &nach) {
        // The callback reports the letter as printed, but the output as a whole ends with 255. The
        // mark must therefore depend on the final return value and not on the callback alone.
        nach(l.first().Art, l.first().ID, 7, 8, true, false);
        return 255;
    };
    mahnung(7013);
    // Letter 7013 was inserted after the frame had loaded. Without the refresh it would have no
    // row and waehlen would fail.
    f->FrameAktualisieren(4, 0);
    waehlen(f, {7013});
    f->ActionDrucken->trigger();
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_DUNNINGS where ID = 7013")).toInt(), 0);
}

TEST_F(MahnungslisteTest, DeletingGoesAroundTheHeldLetter)
{
    mahnung(7021);
    mahnung(7022);
    mahnung(7023);
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    anderswoBearbeitet(7022);
    waehlen(f, {7021, 7022, 7023});
    // Answers the confirmation that the delete action asks for. The answer has to be queued before
    // the trigger, because the question comes up during it.
    firma->dialoge.queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    // Letter 7023 stands after the held one in the selection. That it is gone too shows that the
    // deletion passes over a held letter and goes on, instead of stopping there or taking
    // everything back.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS where ID in (7021, 7023)")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS where ID = 7022")).toInt(), 1);
    EXPECT_TRUE(gemeldet(QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!")));
}

TEST_F(MahnungslisteTest, EveryActionWithoutItsRightOnlyTellsSo)
{
    // Two letters under one collective number, so the collective tab has rows to choose. With the
    // demo's letter the table holds three, the count compared after each action.
    mahnung(7031, 7031);
    mahnung(7032, 7031);
    struct Fall
    {
        const char *recht;
        int tab;
        // A pointer to the frame's member and not to an action, because each round builds a new
        // frame and the actions of the last one are gone.
        QAction *TFR_Mahnungen01::*aktion;
    };
    const Fall faelle[] = {
        {"xMahnungen_Neu", 0, &TFR_Mahnungen01::ActionNeu},
        {"xMahnungen_Bearbeiten", 0, &TFR_Mahnungen01::ActionBearbeiten},
        {"xMahnungen_Loeschen", 0, &TFR_Mahnungen01::ActionLoeschen},
        {"xMahnungen_Ausgabe", 0, &TFR_Mahnungen01::ActionDrucken},
        {"xMahnungen_VorschauAnzeigen", 0, &TFR_Mahnungen01::ActionVorschau},
        {"xMahnungen_Ausgabe", 1, &TFR_Mahnungen01::ActionSammelmahnungDrucken},
    };
    bool ausgegeben = false;
    // Takes whatever arguments the hook passes and only notes that something was put out. The
    // print and the preview share the flag, so neither may run without its right.
    const auto ausgabe = [&](auto &&...) {
        ausgegeben = true;
        return 0;
    };
    outputHooks().AusgewaehlteVorgaengeAusgeben = ausgabe;
    outputHooks().VorgangsVorschauAnzeigen = [&](auto &&...) {
        ausgegeben = true;
        return 0;
    };
    for (const Fall &fall : faelle) {
        // One right is missing per round while the others are granted, so the refusal can only
        // come from the right named in the case. "xMahnungen_Ausgabe" appears twice, for the print
        // of a selection and for that of a collective letter on the other tab.
        verweigert = QStringList{QString::fromLatin1(fall.recht)};
        TFR_Mahnungen01 *f = zeigen();
        ASSERT_NE(f, nullptr);
        f->cxTabMahnungen->setCurrentIndex(fall.tab);
        waehlen(f, {fall.tab == 0 ? demoID() : 7031});
        // Cleared just before the trigger, so that exactly one request afterwards is the refusal
        // itself. A confirmation question or a window following it would make it two.
        firma->dialoge.clear();
        (f->*fall.aktion)->trigger();
        ASSERT_EQ(firma->dialoge.requests().size(), 1) << fall.recht;
        EXPECT_FALSE(ausgegeben) << fall.recht;
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt(), 3) << fall.recht;
        // The next round needs a frame that is built while its own right is missing.
        MahnungenFrameFreigeben();
    }
}

TEST_F(MahnungslisteTest, TheSelectionDialogReturnsTheChosenLetter)
{
    // An archived letter: it exists in the table, but the dialog must not offer it. The loop below
    // checks each row that is not the wanted one against its number.
    mahnung(7041);
    sql("update MOV_DUNNINGS set ARCHIV = -1 where ID = 7041");
    // Queues the steps for one opening of the dialog. The number and the choice are captured by
    // value, because the timer runs only after this function has returned and its parameters are
    // gone.
    const auto waehleUndUebernimm = [](const QString &nummer, bool uebernehmen) {
        QTimer::singleShot(0, [nummer, uebernehmen] {
            auto *d = qobject_cast<TFO_MahnungAuswahlAnzeigen01 *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            grid::GridView *v = d->frame()->view();
            int gefunden = -1;
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->value(r, v->columnByFieldName(QStringLiteral("DUNNINGNO"))).toString() == nummer)
                    gefunden = r;
                else
                    EXPECT_NE(v->value(r, v->columnByFieldName(QStringLiteral("DUNNINGNO"))).toString(), QStringLiteral("MA-T7041"));
            ASSERT_GE(gefunden, 0);
            v->setFocusedRowIndex(gefunden);
            v->clearSelection();
            v->selectRow(gefunden, true);
            // Brings "Übernehmen" up to the row selected in code before it is triggered.
            d->ActionsDeAktivieren();
            (uebernehmen ? d->ActionUebernehmen : d->ActionAbbrechen)->trigger();
        });
    };
    TAusgewaehlterVorgang v;
    waehleUndUebernimm(QStringLiteral("MA-60001"), true);
    // The return value and the filled structure must agree: both carry the letter's ID, and the
    // kind is 5. The clerk's title is expected to be empty although the other fields are filled.
    const int id = MahnungAuswaehlen(nullptr, v);
    EXPECT_EQ(id, demoID());
    EXPECT_EQ(v.Art, 5);
    EXPECT_EQ(v.ID, id);
    EXPECT_EQ(v.Nummer, QStringLiteral("MA-60001"));
    EXPECT_EQ(v.KontaktName, QStringLiteral("Alpenblick Hotel GmbH"));
    EXPECT_TRUE(v.SachbearbeiterTitel.isEmpty());
    EXPECT_TRUE(v.Datum.isValid());

    TAusgewaehlterVorgang unberuehrt;
    // A marker in the caller's structure. Cancelling returns -2 and must leave it alone, so a
    // caller can keep its earlier choice.
    unberuehrt.Nummer = QStringLiteral("vorher");
    waehleUndUebernimm(QStringLiteral("MA-60001"), false);
    EXPECT_EQ(MahnungAuswaehlen(nullptr, unberuehrt), -2);
    EXPECT_EQ(unberuehrt.Nummer, QStringLiteral("vorher"));
}

// The strip hidden on the list page stays reachable in the pick: its "Zeitraumfilter" shows the
// strip again, one step on per click, and its menu hides it.
TEST_F(MahnungslisteTest, TheSelectionDialogsPeriodButtonShowsTheHiddenStrip)
{
    panel.show();
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    // Both the list page and the dialog have a button of this object name. The search starts at
    // the widget given, so the two are not mixed up.
    const auto zeitraumKnopf = [](QWidget *w) { return w->findChild<QToolButton *>(QStringLiteral("ButtonZeitraumfilter")); };
    // Takes the way over the button's own menu, as a user would; a menu without this entry leaves
    // the strip as it is and the expectations below then fail.
    const auto ausblenden = [](QToolButton *k) {
        for (QAction *a : k->menu()->actions())
            if (a->text() == QStringLiteral("Ausblenden"))
                a->trigger();
    };
    ASSERT_NE(zeitraumKnopf(f), nullptr);
    ausblenden(zeitraumKnopf(f));
    // Set as the last step inside the dialog. It tells a dialog that was really checked from one
    // whose steps ended early or did not run.
    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<TFO_MahnungAuswahlAnzeigen01 *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        // Closes the dialog on each way out of the steps, also after a failed ASSERT. Without it
        // the modal call below would not return and the test run would hang.
        const auto schliessen = qScopeGuard([d] { d->ActionAbbrechen->trigger(); });
        TFR_TabellenfilterZeitraum01 *leiste = TabellenfilterZeitraumFrame(d);
        ASSERT_NE(leiste, nullptr);
        EXPECT_TRUE(leiste->AdvSmoothPanelDetailliert->isHidden()) << "hidden as on the page";
        QToolButton *k = zeitraumKnopf(d);
        ASSERT_NE(k, nullptr);
        EXPECT_TRUE(k->isVisible());
        EXPECT_EQ(k->text(), QStringLiteral("Zeitraumfilter"));
        QTest::mouseClick(k, Qt::LeftButton, {}, QPoint(5, k->height() / 2));
        EXPECT_FALSE(leiste->AdvSmoothPanelDetailliert->isHidden()) << "the whole strip after one click";
        EXPECT_FALSE(leiste->AdvSmoothPanelSchnellauswahl->isHidden());
        ausblenden(k);
        EXPECT_TRUE(leiste->AdvSmoothPanelDetailliert->isHidden());
        gesehen = true;
    });
    TAusgewaehlterVorgang v;
    EXPECT_EQ(MahnungAuswaehlen(nullptr, v), -2);
    EXPECT_TRUE(gesehen);
}

// The period strip above the list, used as a person does: "Aktueller Monat" clicked shows this
// month's letters, a letter made today among them; the month box stepped back by key shows the
// month before, forward again this month; "Aktueller Tag" today's letters only.
TEST_F(MahnungslisteTest, ThePeriodStripShowsTheLettersOfTheMonthAndDayChosen)
{
    mahnung(7301);
    const QDate heute = wert(QStringLiteral("select DUNNING_DATE from MOV_DUNNINGS where ID = 7301")).toDateTime().date();
    // Compares the database's date with that of the test process. If the two differ, for example
    // around midnight, "today" and "this month" would mean different things to the list and to the
    // expectations.
    ASSERT_EQ(heute, QDate::currentDate());
    const int demo = demoID();
    // The demo letter's date depends on the day of the run. It is read here, so that each step can
    // work out whether this letter belongs in the chosen period too.
    const QDate demoDatum = wert(QStringLiteral("select DUNNING_DATE from MOV_DUNNINGS where ID = %1").arg(demo)).toDateTime().date();
    panel.show();
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    TFR_TabellenfilterZeitraum01 *leiste = TabellenfilterZeitraumFrame(f->window());
    ASSERT_NE(leiste, nullptr);
    // Finds a quick selection button by its caption; a missing one gives null, which is asserted
    // once before the first click.
    const auto knopf = [&](const char *text) {
        for (ferolt::ui::FeroltButton *b : leiste->schnellauswahlKnoepfe)
            if (b->text() == QString::fromUtf8(text))
                return b;
        return static_cast<ferolt::ui::FeroltButton *>(nullptr);
    };
    // Checks one state of the strip in three ways: whether today's letter shows, whether the
    // demo's letter shows, and whether the title's count equals the data rows. The title changes
    // its wording for one row, "(1 Eintrag)" against "(2 Einträge)". Pending events are handled
    // first, so that the new period has reached the grid.
    const auto zeigt = [&](const char *wann, bool heutige, bool demoBrief) {
        SCOPED_TRACE(wann);
        QCoreApplication::processEvents();
        f->view()->expandAll();
        EXPECT_EQ(zeile(f, 7301) >= 0, heutige) << f->titleBar()->title()->text().toStdString();
        EXPECT_EQ(zeile(f, demo) >= 0, demoBrief) << f->titleBar()->title()->text().toStdString();
        int zeilen = 0;
        for (int r = 0; r < f->view()->rowCount(); ++r)
            zeilen += f->view()->rowKind(r) == grid::RowKind::Data ? 1 : 0;
        EXPECT_TRUE(f->titleBar()->title()->text().contains(zeilen == 1 ? QStringLiteral("(1 Eintrag)") : QStringLiteral("(%1 Einträge)").arg(zeilen)))
            << f->titleBar()->title()->text().toStdString();
        EXPECT_GE(zeilen, int(heutige) + int(demoBrief));
    };
    const auto gleicherMonat = [](const QDate &a, const QDate &b) { return a.year() == b.year() && a.month() == b.month(); };

    ASSERT_NE(knopf("Aktueller Monat"), nullptr);
    QTest::mouseClick(knopf("Aktueller Monat"), Qt::LeftButton);
    // The month box has to follow the button, otherwise the step by key below would start from
    // another month.
    EXPECT_EQ(leiste->cxImageComboBoxMonat->value().toInt(), heute.month());
    zeigt("this month", true, gleicherMonat(demoDatum, heute));

    leiste->cxImageComboBoxMonat->setFocus();
    QTest::keyClick(leiste->cxImageComboBoxMonat, Qt::Key_Up);
    // In January heute.month() - 1 would be 0, so stepping back and forward is checked from
    // February on. In March the box goes from 3 to 2, where today's letter must vanish, and back
    // to 3, where it must return.
    if (heute.month() > 1) {
        EXPECT_EQ(leiste->cxImageComboBoxMonat->value().toInt(), heute.month() - 1);
        zeigt("the month before", false, gleicherMonat(demoDatum, heute.addMonths(-1)));
        leiste->cxImageComboBoxMonat->setFocus();
        QTest::keyClick(leiste->cxImageComboBoxMonat, Qt::Key_Down);
        EXPECT_EQ(leiste->cxImageComboBoxMonat->value().toInt(), heute.month());
        zeigt("this month again", true, gleicherMonat(demoDatum, heute));
    }

    QTest::mouseClick(knopf("Aktueller Tag"), Qt::LeftButton);
    zeigt("today", true, demoDatum == heute);
    QTest::mouseClick(knopf("Gestern"), Qt::LeftButton);
    // The counter-check for a single day: a letter made today must not appear under yesterday,
    // while the demo's letter does if it happens to carry that date.
    zeigt("yesterday", false, demoDatum == heute.addDays(-1));
}

// ---- the wizard

// A preselection of invoices and letters, each by its ID and kind.
ferolt::documents::TVorgangsEintraege auswahl(const QList<int> &rechnungen, const QList<int> &mahnungen = {})
{
    ferolt::documents::TVorgangsEintraege l;
    // Kind 3 marks invoices and 5 letters. The kind has to go with the ID, because both are
    // numbered apart and the same number may exist as an invoice and as a letter.
    for (const auto &[ids, art] : {std::pair{rechnungen, 3}, std::pair{mahnungen, 5}})
        for (int id : ids) {
            ferolt::documents::TVorgangsEintrag e;
            e.VorgangsID = id;
            e.VorgangsArt = TVorgangsArt(art);
            l << e;
        }
    return l;
}

// The demo's invoices fall due as their payment conditions say: none whose condition gives days
// is due on its own date, and each carries its condition's days and cash discount, which its print
// states in the condition's words.
TEST_F(MahnungslisteTest, TheDemosInvoicesCarryThePaymentDaysOfTheirConditions)
{
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES I join SUP_PAYMENT_CONDITIONS P on P.ID = I.PAYMENT_CONDITIONID "
                                  "where (I.ID > 0) and (P.PAYDAYS > 0) and (coalesce(I.PAYDAYS, 0) = 0)"))
                  .toInt(),
              0);
    // In SQL a comparison with a missing value is neither true nor false, so an invoice without
    // payment days is not counted here; the query before catches that case with coalesce.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES I join SUP_PAYMENT_CONDITIONS P on P.ID = I.PAYMENT_CONDITIONID "
                                  "where (I.ID > 0) and (I.PAYDAYS <> P.PAYDAYS)"))
                  .toInt(),
              0);
    // Lists the numbers of the deviating invoices instead of counting them, so that a failure
    // names them. Without a match the list is null, which becomes the empty string expected here.
    EXPECT_EQ(wert(QStringLiteral("select list(I.INVOICENO) from MOV_INVOICES I join SUP_PAYMENT_CONDITIONS P on P.ID = I.PAYMENT_CONDITIONID "
                                  "where (I.ID > 0) and ((coalesce(I.TRADE_DISCOUNT_PERCENTAGE, 0) <> coalesce(P.CASHDISCOUNT_PERC, 0)) "
                                  "or (coalesce(I.TRADE_DISCOUNT_DAYS, 0) <> coalesce(P.CASHDISCOUNT_DAYS, 0)))"))
                  .toString()
                  .toStdString(),
              std::string());
    // RE-40004's 400,00 less the 2 % it prints.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select TOTALGROSS_TRADE_REDUCED_LC from MOV_INVOICES where INVOICENO = 'RE-40004'")).toDouble(), 392.0);
    EXPECT_EQ(wert(QStringLiteral("select PAYDAYS from MOV_INVOICES where INVOICENO = 'RE-40002'")).toInt(), 30);
    EXPECT_EQ(wert(QStringLiteral("select TRADE_DISCOUNT_DAYS from MOV_INVOICES where INVOICENO = 'RE-40002'")).toInt(), 14);
    // Three days after its date the wizard does not offer it as due today.
    const int id = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40002'")).toInt();
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    for (const TAusgewaehlterMahnungsVorgang &v : dm.OffeneRechnungen)
        if (v.VorgangsID == id)
            EXPECT_NE(v.Faelligkeit, QStringLiteral("heute fällig"));
}

// The cancelled RE-40005 keeps its payment state "offen" beside "storniert" in the list, but the
// wizard offers it to no one, not even when it is chosen in the list with an open invoice.
TEST_F(MahnungslisteTest, TheWizardNeverOffersTheCancelledInvoice)
{
    const int storniert = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40005'")).toInt();
    const int offen = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40002'")).toInt();
    ASSERT_GT(storniert, 0);
    // State 10 is an open payment and INVOICE_STATE 1 the cancellation. Both are asserted, because
    // the case is only worth testing while the invoice looks open by its payment state.
    ASSERT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(storniert)).toInt(), 10);
    ASSERT_EQ(wert(QStringLiteral("select INVOICE_STATE from MOV_INVOICES where ID = %1").arg(storniert)).toInt(), 1);
    // Once with the wizard's own offer and once with the cancelled invoice in the preselection,
    // since the preselection must not bring it back.
    for (const bool gewaehlt : {false, true}) {
        SCOPED_TRACE(gewaehlt ? "chosen in the list" : "no choice");
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen(gewaehlt ? auswahl({storniert, offen}) : ferolt::documents::TVorgangsEintraege{});
        bool angeboten = false, anderes = false;
        for (const TAusgewaehlterMahnungsVorgang &v : dm.OffeneRechnungen) {
            angeboten |= v.VorgangsID == storniert;
            // The open invoice has to be found as well. Otherwise an empty offer would pass as
            // proof that the cancelled one is left out.
            anderes |= v.VorgangsID == offen;
        }
        EXPECT_FALSE(angeboten);
        EXPECT_TRUE(anderes) << "the open invoice beside it is offered";
    }
}

class MahnungsAssistentTest : public MahnungslisteTest
{
protected:
    // An invoice of the contact, dated days before the wizard's "now", with PAYDAYS to pay.
    void rechnung(int id, int kontakt, int tageAlt, int zahlungsziel)
    {
        // The date is counted back from 20.04.2016 10:00, the same moment SetUp gives the wizard
        // as its "now", so ages come out exact to the minute: 14 days old with 14 days to pay
        // falls due precisely now. The invoice is open (state 10), not cancelled, has 119 gross
        // and no extra days before the first dunning.
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, PRICEKIND, CURRENCY, "
                           "EXCHANGERATE, PAYDAYS, DAYS_DUNNING1, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, "
                           "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED, INVOICE_STATE) values "
                           "(%1, dateadd(-%2 day to timestamp '20.04.2016 10:00'), 'RE-T%1', %3, 2, 'Kunde %3', 1, 1, 1, %4, 0, "
                           "100, 100, 119, 119, 119, 119, 10, 0, -1, 0)")
                .arg(id)
                .arg(tageAlt)
                .arg(kontakt)
                .arg(zahlungsziel));
        // Gives the invoice one position; its ID comes from the generator, so it cannot collide
        // with a position already there.
        sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT, CANCELLED) "
                           "values (gen_id(MOV_INVOICES_POS_PRIMARYKEY, 1), %1, 1, '1', 0, 1, 1, 0)")
                .arg(id));
    }
    void SetUp() override
    {
        MahnungslisteTest::SetUp();
        // Each test starts without stored grid layouts and leaves none behind.
        formulareVorher = Global()->glPfade->pfSettingsFormStorage;
        // The path is used with a closing slash, which QTemporaryDir does not supply. Stored
        // layouts of one test would otherwise change the columns, widths or grouping another test
        // expects.
        Global()->glPfade->pfSettingsFormStorage = formulare.path() + QStringLiteral("/");
        // A fixed "now" makes the due states and interest days independent of the day of the run.
        // Tests that go through the list of the current month switch back to the real time
        // themselves.
        setzeMahnungsUhr([] { return QDateTime(QDate(2016, 4, 20), QTime(10, 0)); });
        rechnung(7101, 3, 30, 14);  // due long ago
        rechnung(7102, 3, 5, 14);   // due in nine days
        rechnung(7103, 3, 14, 14);  // first-dunning date is now
        rechnung(7104, 4, 60, 14);  // dunned at level 2
        sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
            "(7201, 'MA-T7201', timestamp '01.04.2016 10:00', 4, 'Kunde 4', 1, 7104, 119)");
        sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
            "(7202, 'MA-T7202', timestamp '10.04.2016 10:00', 4, 'Kunde 4', 2, 7104, 119)");
    }
    void TearDown() override
    {
        // The setting must not point to the temporary directory any longer, as that directory is
        // removed together with the fixture.
        Global()->glPfade->pfSettingsFormStorage = formulareVorher;
        MahnungslisteTest::TearDown();
    }
    // One directory per test, deleted with its content when the fixture is destroyed.
    QTemporaryDir formulare;
    QString formulareVorher;
    // The view row of a record by its ID (-1 when not shown).
    static int datenZeile(grid::GridView *v, int id)
    {
        // The counterpart of zeile for the wizard's grids: it works on a view instead of the list
        // frame, since the wizard has two grids.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Data && v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                return r;
        return -1;
    }
    // This overload hides the one of the base class, which takes the list frame. Tests of this
    // class that read the list therefore call MahnungslisteTest::anzeige by its full name.
    static QString anzeige(grid::GridView *v, int id, const char *feld)
    {
        return v->displayText(datenZeile(v, id), v->columnByFieldName(QLatin1String(feld)));
    }
    // Shortcuts reach only an active window.
    static void zeigenUndAktivieren(QWidget &w)
    {
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    // Returns a pointer into the list, or null when the wizard does not offer the record. The
    // pointer holds only as long as the list is neither filled again nor destroyed.
    static const TAusgewaehlterMahnungsVorgang *finde(const TAusgewaehlteMahnungsVorgangsListe &l, int id)
    {
        for (const TAusgewaehlterMahnungsVorgang &v : l)
            if (v.VorgangsID == id)
                return &v;
        return nullptr;
    }
};

TEST_F(MahnungsAssistentTest, OffersInvoicesByDueStateAndTheHighestLetterBelowTheTopLevel)
{
    TFO_MahnungNeuDM dm;
    // The preselection also names the ID 999999, for which there is no invoice. It must neither
    // appear nor disturb the tick on 7103.
    dm.MemTableFuellen(auswahl({7103, 999999}));
    struct Fall
    {
        int id;
        const char *zustand;
        bool ausgewaehlt;
    };
    // Against the clock of 20.04.2016: 7101 is 30 days old with 14 to pay, so it is 16 days
    // overdue. 7102 is 5 days old and has nine days left. 7103 has reached its limit to the minute
    // and already counts as due. Only 7103 was preselected and carries a tick.
    for (const Fall &fall : {Fall{7101, "heute fällig", false}, Fall{7102, "demnächst fällig", false}, Fall{7103, "heute fällig", true}}) {
        const TAusgewaehlterMahnungsVorgang *v = finde(dm.OffeneRechnungen, fall.id);
        ASSERT_NE(v, nullptr) << fall.id;
        EXPECT_EQ(v->Faelligkeit, QString::fromUtf8(fall.zustand)) << fall.id;
        EXPECT_EQ(v->Ausgewaehlt, fall.ausgewaehlt) << fall.id;
    }
    // "heute fällig" comes first.
    int letzteHeute = -1, ersteDemnaechst = 1 << 30;
    // Goes through the offer once and keeps the last index of the due invoices and the first index
    // of the others. When the last due one stands before the first other one, the two kinds are
    // not mixed.
    for (int i = 0; i < dm.OffeneRechnungen.size(); ++i)
        (dm.OffeneRechnungen[i].Faelligkeit == QStringLiteral("heute fällig") ? letzteHeute : ersteDemnaechst) =
            dm.OffeneRechnungen[i].Faelligkeit == QStringLiteral("heute fällig") ? i : std::min(ersteDemnaechst, i);
    EXPECT_LT(letzteHeute, ersteDemnaechst);
    // The dunned invoice is not offered; its highest letter (level 2 of 3 active) is.
    EXPECT_EQ(finde(dm.OffeneRechnungen, 7104), nullptr);
    // Letter 7201 stands at level 1 of an invoice that already has a letter at level 2. Raising it
    // again would repeat a level, so only the highest letter is offered.
    EXPECT_EQ(finde(dm.Mahnungen, 7201), nullptr);
    ASSERT_NE(finde(dm.Mahnungen, 7202), nullptr);
    EXPECT_EQ(finde(dm.Mahnungen, 7202)->Mahnstufe, 2);

    // Skip rule: a fixed level 2 leaves the level-2 letter; raising by one takes it.
    dm.Mahnungen[int(finde(dm.Mahnungen, 7202) - dm.Mahnungen.data())].Ausgewaehlt = true;
    // Returns how many ticked letters are left to raise. For the fixed level 2 the letter at level
    // 2 is already there, so 0 remain; with -1, one level up, it goes from 2 to 3 and counts as 1.
    EXPECT_EQ(dm.UeberspringenBestimmen(2), 0);
    EXPECT_EQ(dm.UeberspringenBestimmen(-1), 1);
}

TEST_F(MahnungsAssistentTest, ARunMakesCollectiveLettersAndRaisesTheChosenLetter)
{
    TFO_MahnungNeuDM dm;
    // The two invoices belong to the same customer 3, the letter to customer 4. Only the invoices
    // can therefore be joined into one collective letter.
    dm.MemTableFuellen(auswahl({7101, 7103}, {7202}));
    ASSERT_TRUE(dm.AuswahlSperrenUndPruefen());
    TMahnOptionen o;
    // -1 stands for "one level higher than now"; an invoice without a letter gets level 1 that
    // way.
    o.MahnStufe = -1;
    o.SammelMahnungAktiv = true;
    ASSERT_EQ(dm.UeberspringenBestimmen(-1), 1);
    // What the progress window shows while the passes run (it lets pending events through).
    QStringList fortschritt;
    // A timer with interval 0 fires whenever the run lets events through, so it samples the
    // progress window while MahnungenErstellen has not yet returned. Repeated samples of the same
    // state are noted once.
    QTimer beobachter;
    beobachter.setInterval(0);
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        // The window exists only during a pass, so null is the normal case before and between the
        // passes.
        if (TFO_FortschrittsAnzeige01 *w = FortschrittsAnzeigeFenster()) {
            const QString zeile = w->RzLabelThema->text() + QStringLiteral(" | ") + w->cxLabelAktuellerVorgang->text()
                                  + QStringLiteral(" | ") + QString::number(w->AdvSmoothProgressBarFortschritt->maximum());
            if (!fortschritt.contains(zeile))
                fortschritt << zeile;
        }
    });
    beobachter.start();
    const QList<std::int32_t> neu = dm.MahnungenErstellen(o);
    beobachter.stop();
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
    // Each line joins the subject, the current record and the bar's maximum. The bar counts per
    // pass: 2 for the two invoices, then 1 for the single letter, and not 3 throughout.
    for (const char *z : {"Ausgewählte Rechnungen werden verarbeitet... | Rechnung 1 von 2 | 2",
                          "Ausgewählte Rechnungen werden verarbeitet... | Rechnung 2 von 2 | 2",
                          "Ausgewählte Mahnungen werden verarbeitet... | Mahnung 1 von 1 | 1"})
        EXPECT_TRUE(fortschritt.contains(QString::fromUtf8(z))) << z << "\n" << fortschritt.join(QLatin1Char('\n')).toStdString();
    // The IDs come in the order of the passes, the invoices first and the raised letters after
    // them. The index checks below rely on it.
    ASSERT_EQ(neu.size(), 3);
    const auto feld = [&](int id, const char *f) {
        return wert(QStringLiteral("select %1 from MOV_DUNNINGS where ID = %2").arg(QLatin1String(f)).arg(id));
    };
    EXPECT_EQ(feld(neu[0], "INVOICEID").toInt(), 7101);
    EXPECT_EQ(feld(neu[1], "INVOICEID").toInt(), 7103);
    // The first letter of the customer is the head of the collection and carries its own ID as
    // MAIN_COLLECTIONID; the second points to it.
    EXPECT_EQ(feld(neu[0], "MAIN_COLLECTIONID").toInt(), neu[0]);
    EXPECT_EQ(feld(neu[1], "MAIN_COLLECTIONID").toInt(), neu[0]);
    EXPECT_EQ(feld(neu[2], "INVOICEID").toInt(), 7104);
    EXPECT_EQ(feld(neu[2], "DUNNING_LEVEL").toInt(), 3);
    // Committed: another workstation reads the three letters.
    db::FbConnection andere;
    // A separate connection sees committed rows only. Reading over the main connection could not
    // tell a finished run from one whose transaction is still open.
    andere.attach(firma->dm->IB_ConnectionMain.params());
    {
        // The query and the transaction end with this block, before the connection they use is
        // detached.
        db::FbTransaction t(&andere);
        t.start();
        db::FbQuery q(&andere, &t);
        q.sql() << QStringLiteral("select count(*) from MOV_DUNNINGS where ID in (%1, %2, %3)").arg(neu[0]).arg(neu[1]).arg(neu[2]);
        q.open();
        EXPECT_EQ(q.fieldByIndex(0).value().toInt(), 3);
        q.close();
        t.commit();
    }
    andere.detach();
}

// Three letters of one invoice made by the wizard today: the list of this month shows them as
// it opens, and its footer and its date group ask for the invoice's open debt once, as the latest
// letter states it.
TEST_F(MahnungsAssistentTest, TheListOfThePeriodShowsTheWizardsLettersAtOnceAndOwesEachInvoiceOnce)
{
    setzeMahnungsUhr({});
    // Moved to 90 days before the real today. With 14 days to pay it is long overdue on the real
    // clock, so the wizard offers it.
    sql("update MOV_INVOICES set INVOICE_DATE = dateadd(-90 day to current_timestamp) where ID = 7101");
    QList<std::int32_t> briefe;
    // The first round turns the invoice into a letter, the next two raise the letter just made.
    // The data module is created anew in each round, because the offer has to include the new
    // letter and the locks of the round before have to be gone.
    for (int stufe = 0; stufe < 3; ++stufe) {
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen(briefe.isEmpty() ? auswahl({7101}) : auswahl({}, {briefe.last()}));
        ASSERT_TRUE(dm.AuswahlSperrenUndPruefen()) << stufe;
        TMahnOptionen o;
        o.MahnStufe = -1;
        dm.UeberspringenBestimmen(-1);
        const QList<std::int32_t> neu = dm.MahnungenErstellen(o);
        ASSERT_EQ(neu.size(), 1) << stufe;
        briefe << neu.first();
    }
    const auto offen = [&](int id) {
        return wert(QStringLiteral("select TOTALGROSS_DEPOSIT_REDUCED_LC from MOV_DUNNINGS where ID = %1").arg(id)).toDouble();
    };
    // The figures have to differ; if all three letters asked for the same sum, taking the first
    // letter instead of the latest would go unnoticed.
    ASSERT_GT(offen(briefe[2]), offen(briefe[0])) << "each level adds its fee";

    // The period as the strip keeps it: this year, this month.
    TTabellenfilter *filter = glTabellenfilter();
    filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaMahnungen);
    // The option alone does not hold the period: the year and the month are set as separate
    // criteria, as the strip leaves them behind when the user picks the current month.
    TUebersichtsFilterKriterienZeitraum *k = filter->tfAktuelleUebersichtsFilterKriterienZeitraum;
    k->ufkzDatumsOption = tfzdoAktuellerMonat;
    k->FuegeFilterKriterium_Jahr_Hinzu(1, QDate::currentDate().year(), QString::number(QDate::currentDate().year()));
    k->FuegeFilterKriterium_Monat_Hinzu(QDate::currentDate().month(), QDate::currentDate().month(), QString());
    const int demo = demoID();
    const QDateTime demoDatum = wert(QStringLiteral("select DUNNING_DATE from MOV_DUNNINGS where ID = %1").arg(demo)).toDateTime();
    // Whether the demo's letter falls into this month depends on the day of the run, so the counts
    // and sums below add it only when it does.
    const bool demoImMonat = demoDatum.date().year() == QDate::currentDate().year() && demoDatum.date().month() == QDate::currentDate().month();
    // The second round opens the page after it was closed at the end of the first. The letters and
    // the sums must be the same without touching the strip.
    for (int oeffnen = 0; oeffnen < 2; ++oeffnen) {
        SCOPED_TRACE(oeffnen);
        panel.show();
        TFR_Mahnungen01 *f = zeigen();
        ASSERT_NE(f, nullptr);
        QCoreApplication::processEvents();
        grid::GridView *v = f->view();
        v->expandAll();
        for (int id : briefe)
            EXPECT_GE(zeile(f, id), 0) << id << " " << f->titleBar()->title()->text().toStdString();
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Mahnungen (%1 Einträge)").arg(3 + (demoImMonat ? 1 : 0)));
        grid::GridColumn *rest = v->columnByFieldName(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_LC"));
        ASSERT_NE(rest, nullptr);
        int spalte = -1;
        // The footer values are read by the number of the summary and not by column, so the number
        // is looked up first.
        for (int i = 0; i < v->footerSummaries.size(); ++i)
            if (v->footerSummaries[i].column == rest)
                spalte = i;
        ASSERT_GE(spalte, 0);
        // The letters are three demands for one debt, so only the latest counts. If they asked for
        // 124, 134 and 149, the footer would have to read 149 and not the 407 of a plain sum.
        const double erwartet = offen(briefe[2]) + (demoImMonat ? offen(demo) : 0.0);
        EXPECT_NEAR(v->footerValue(spalte).toDouble(), erwartet, 0.005);
        // So does the date group that holds them: the row above the letters of today.
        const auto gruppeVon = [&](int id) {
            // Goes upwards from the letter's row to the nearest group row of the outermost level.
            // It gives -1 for a letter that is not shown, since the loop then does not start.
            for (int r = zeile(f, id); r >= 0; --r)
                if (v->rowKind(r) == grid::RowKind::Group && v->rowLevel(r) == 0)
                    return r;
            return -1;
        };
        const int gruppe = gruppeVon(briefe[0]);
        ASSERT_GE(gruppe, 0);
        EXPECT_EQ(gruppeVon(briefe[2]), gruppe);
        int gruppenSpalte = -1;
        for (int i = 0; i < v->groupSummaries.size(); ++i)
            if (v->groupSummaries[i].column == rest)
                gruppenSpalte = i;
        ASSERT_GE(gruppenSpalte, 0);
        // The demo's letter adds to this group only if it carries the same date; being in the same
        // month is enough for the footer but not for the group.
        const bool demoInGruppe = demoImMonat && gruppeVon(demo) == gruppe;
        EXPECT_NEAR(v->groupSummaryValues(gruppe).value(gruppenSpalte).toDouble(),
                    offen(briefe[2]) + (demoInGruppe ? offen(demo) : 0.0), 0.005);
        // The fees of all three letters still add up: each was charged.
        grid::GridColumn *gebuehr = v->columnByFieldName(QStringLiteral("DUNNING_FEE_LC"));
        for (int i = 0; i < v->footerSummaries.size(); ++i)
            if (v->footerSummaries[i].column == gebuehr)
                EXPECT_NEAR(v->footerValue(i).toDouble(),
                            wert(QStringLiteral("select sum(DUNNING_FEE_LC) from MOV_DUNNINGS where ID in (%1, %2, %3)%4")
                                     .arg(briefe[0]).arg(briefe[1]).arg(briefe[2])
                                     .arg(demoImMonat ? QStringLiteral(" or ID = %1").arg(demo) : QString())).toDouble(),
                            0.005);
        // Left for another page and opened again.
        MahnungenFrameSchliessen();
    }
}

TEST_F(MahnungsAssistentTest, PaidAndDunningInactiveInvoicesAreNeverOffered)
{
    rechnung(7105, 5, 40, 14);
    rechnung(7106, 6, 40, 14);
    // Payment state 30 is the paid invoice. Both invoices also have a letter of level 1, so the
    // wizard could offer them on its first page or through their letter on the second; both ways
    // have to be closed.
    sql("update MOV_INVOICES set PAYMENT_STATE = 30 where ID = 7105");
    sql("update MOV_INVOICES set DUNNING_INACTIVE = -1 where ID = 7106");
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7205, 'MA-T7205', timestamp '01.04.2016 10:00', 5, 'Kunde 5', 1, 7105, 119)");
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7206, 'MA-T7206', timestamp '01.04.2016 10:00', 6, 'Kunde 6', 1, 7106, 119)");
    TFO_MahnungNeuDM dm;
    // All four are even preselected, which must not lift the exclusion.
    dm.MemTableFuellen(auswahl({7105, 7106}, {7205, 7206}));
    for (int id : {7105, 7106})
        EXPECT_EQ(finde(dm.OffeneRechnungen, id), nullptr) << id;
    for (int id : {7205, 7206})
        EXPECT_EQ(finde(dm.Mahnungen, id), nullptr) << id;
    // Letter 7202 is still offered, so the letters are missing above because of their invoices and
    // not because the list is empty.
    EXPECT_NE(finde(dm.Mahnungen, 7202), nullptr);
}

TEST_F(MahnungsAssistentTest, AnInvoiceHeldElsewhereStopsTheRunBeforeAnythingIsMade)
{
    anderswoBearbeitet(7101, "MOV_INVOICES");
    const int vorher = wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt();
    {
        // The block ends the life of the data module before the checks that follow, because its
        // locks are released with it.
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen(auswahl({7101, 7103}));
        // One held invoice refuses the whole selection: 7103 is free, yet no letter is made for it
        // either.
        EXPECT_FALSE(dm.AuswahlSperrenUndPruefen());
        EXPECT_TRUE(gemeldet(QStringLiteral("Rechnung Nr. RE-T7101 konnte aufgrund einer Sperre durch einen anderen Benutzer nicht "
                                            "angemahnt werden.")));
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt(), vorher);
    // The wizard's own locks went with it.
    TBenutzerDatensatzSperrung dritte(zweite.get());
    EXPECT_EQ(dritte.IstDatensatzInBearbeitung(nullptr, 7103, QStringLiteral("MOV_INVOICES"), false, false), 0);
}

// "Neu..." of the list: the wizard names its four steps and marks the one shown, its choice is a
// tick a click sets, and after the run the list's actions follow the letters it now lists.
TEST_F(MahnungsAssistentTest, TheStepPanelTheTickAndTheListsActionsAfterTheRun)
{
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    panel.resize(1200, 700);
    panel.show();
    const int vorher = wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt();
    bool gelaufen = false;
    testsupport::ModalSteps schritte;
    // These steps run inside the wizard that the click on "Neu..." opens further down, and the
    // last of them saves and closes it.
    schritte.add([&](QDialog *d) {
        auto *w = qobject_cast<TFO_MahnungNeu01 *>(d);
        ASSERT_NE(w, nullptr);
        gelaufen = true;
        EXPECT_EQ(w->cxGroupBoxSchritte->title(), QStringLiteral("Schritte"));
        EXPECT_TRUE(w->cxGroupBoxSchritte->isVisible());
        const QStringList namen{"Auswahl von offenen Rechnungen", "Auswahl von Mahnungen", "Optionen für Mahnvorgang", "Zusammenfassung"};
        // Checks all four steps for one page: the names stay the same, bold text belongs to the
        // current step alone, and its sign differs from that of each other step.
        const auto markiert = [&](int seite) {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(w->cxLabelSchritt[i]->text(), namen[i]);
                EXPECT_EQ(w->cxLabelSchritt[i]->font().bold(), i == seite) << seite << " " << i;
                if (i != seite)
                    EXPECT_NE(w->cxImageSchritt[i]->text(), w->cxImageSchritt[seite]->text()) << "the current step has its own sign";
            }
        };
        markiert(0);

        // The choice column is a tick; a click on it ticks the invoice.
        grid::GridView *v = w->cxGridRechnungenView;
        const int r = datenZeile(v, 7101);
        ASSERT_GE(r, 0);
        grid::GridColumn *auswahl = v->columnByFieldName(QStringLiteral("SELECTED"));
        ASSERT_TRUE(auswahl->visible());
        EXPECT_EQ(auswahl->caption(), QStringLiteral("Auswahl"));
        auto *body = w->cxGridRechnungen->body();
        auto *delegat = qobject_cast<grid::GridDelegate *>(body->itemDelegate());
        ASSERT_NE(delegat, nullptr);
        // Asks the delegate for the options it would draw the cell with. This shows whether the
        // user sees a check box without text, which the cell's value alone cannot tell.
        const QModelIndex zelle = body->model()->index(r, auswahl->sourceColumn());
        QStyleOptionViewItem option;
        option.initFrom(body);
        QStyleOptionViewItem gezeichnet = delegat->cellOption(option, zelle);
        EXPECT_TRUE(gezeichnet.features & QStyleOptionViewItem::HasCheckIndicator);
        EXPECT_TRUE(gezeichnet.text.isEmpty()) << gezeichnet.text.toStdString();
        // The state before the click is noted, so the test holds whether the invoice starts ticked
        // or not.
        const bool vorherAn = gezeichnet.checkState == Qt::Checked;
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        gezeichnet = delegat->cellOption(option, body->model()->index(r, auswahl->sourceColumn()));
        EXPECT_NE(gezeichnet.checkState == Qt::Checked, vorherAn) << "a click turns the tick";
        // If the first click took the tick away, a second one sets it again; the run below needs
        // at least one chosen invoice to make a letter.
        if (gezeichnet.checkState != Qt::Checked)
            QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());

        for (int seite = 1; seite < 4; ++seite) {
            QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
            markiert(seite);
        }
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    QPushButton *neu = nullptr;
    // The button is found by its caption among the visible ones, as the page may hold other push
    // buttons.
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Neu...") && b->isVisible())
            neu = b;
    ASSERT_NE(neu, nullptr);
    QTest::mouseClick(neu, Qt::LeftButton);
    EXPECT_TRUE(gelaufen);
    EXPECT_GT(wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt(), vorher);
    ASSERT_GT(f->view()->recordCount(), 0);
    // The frame worked out its actions before the wizard opened. After the run it has to do so
    // again for the letters now listed, or both would keep the earlier state.
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(f->ActionLoeschen->isEnabled());
}

TEST_F(MahnungsAssistentTest, TheWindowWalksFourPagesAndSummarises)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    // Going back on the first page and on from the last one leave the page where it is; the
    // buttons cannot run out of the range 0 to 3.
    w.Zurueck();
    EXPECT_EQ(w.cxPageControl->currentIndex(), 0);
    for (int i = 0; i < 3; ++i)
        w.Weiter();
    EXPECT_EQ(w.cxPageControl->currentIndex(), 3);
    w.Weiter();
    EXPECT_EQ(w.cxPageControl->currentIndex(), 3);
    EXPECT_EQ(w.cxMemoZusammenfassung->toPlainText(),
              QStringLiteral("Es wurden weder Rechnungen noch Mahnungen zur Weiterverarbeitung ausgewählt."));
    // With nothing chosen there is no run to start, so saving is switched off together with the
    // message.
    EXPECT_FALSE(w.ButtonSpeichern->isEnabled());

    // "+" ticks the rows marked on page 1; the fee of "raise by one" reads "unterschiedlich".
    w.Zurueck();
    w.Zurueck();
    w.Zurueck();
    // The key press below needs an active window, and the grid of page 1 has to be the page on
    // show, hence the three steps back before.
    zeigenUndAktivieren(w);
    grid::GridView *v = w.cxGridRechnungenView;
    const int r = datenZeile(v, 7101);
    ASSERT_GE(r, 0);
    v->setFocusedRowIndex(r);
    v->clearSelection();
    v->selectRow(r);
    QTest::keyClick(w.cxGridRechnungen->body(), Qt::Key_Plus, Qt::KeypadModifier);
    for (int i = 0; i < 3; ++i)
        w.Weiter();
    EXPECT_TRUE(w.ButtonSpeichern->isEnabled());
    // With "raise by one" the level, and with it the fee, may differ from letter to letter, so the
    // summary names no amount.
    EXPECT_TRUE(w.cxMemoZusammenfassung->toPlainText().contains(QStringLiteral("Mahngebühr: \tunterschiedlich")));
    // Interest rates in German figures.
    w.Zurueck();
    // The values are set on page 3 and the summary is written when page 4 is entered again. 5 must
    // come out as "5,00 %" and 9.5 as "9,50 %".
    w.Allgemein.Zinsen->setChecked(true);
    w.Allgemein.ZinsPrivat->setValue(5);
    w.Allgemein.ZinsGeschaeftlich->setValue(9.5);
    w.Weiter();
    const QString zusammenfassung = w.cxMemoZusammenfassung->toPlainText();
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Für Privatkunden: \t\t5,00 %"))) << zusammenfassung.toStdString();
    EXPECT_TRUE(zusammenfassung.contains(QStringLiteral("Für Geschäftskunden: \t9,50 %"))) << zusammenfassung.toStdString();
    // On the options page the same case shows as the text beside a fee field that takes no input.
    EXPECT_FALSE(w.cxLabelGebuehrVersch->isHidden());
    EXPECT_FALSE(w.cxEditMahngebuehr->isEnabled());
    bool satz = false;
    for (const QLabel *l : w.findChildren<QLabel *>())
        satz = satz || l->text() == QStringLiteral("Es werden nun neue Mahnungen mit den folgenden Einstellungen erstellt.");
    EXPECT_TRUE(satz);
}

// The options page read whole: "Mahngebühr:" and "versch." of a level raised by one, and every
// other text, at the window's opening size and at the smallest the window may be made.
TEST_F(MahnungsAssistentTest, TheOptionsPageShowsTheFeeAndItsVariesWhole)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({7101}, {7202}));
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    for (int i = 0; i < 2; ++i)
        w.Weiter();
    ASSERT_EQ(w.cxPageControl->currentIndex(), 2);
    // The entries of the level list carry the level as their data, with -1 for "raise by one"; the
    // position in the list is looked up and not assumed.
    const int erhoehen = w.Allgemein.Mahnstufe->findData(-1);
    ASSERT_GE(erhoehen, 0);
    w.Allgemein.Mahnstufe->setFocus();
    // Moves by keys as a user does. The second condition ends the loop at the last entry, so that
    // a key without effect there cannot keep it running.
    while (w.Allgemein.Mahnstufe->currentIndex() != erhoehen && w.Allgemein.Mahnstufe->currentIndex() < w.Allgemein.Mahnstufe->count() - 1)
        QTest::keyClick(w.Allgemein.Mahnstufe, w.Allgemein.Mahnstufe->currentIndex() < erhoehen ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(w.Allgemein.Mahnstufe->currentIndex(), erhoehen);
    // The opening size and the smallest size the layout allows. Texts that fit at first may be cut
    // in the narrow window, which is why both are tried.
    for (const QSize groesse : {w.size(), w.minimumSizeHint()}) {
        SCOPED_TRACE(groesse.width());
        w.resize(groesse);
        QTest::qWait(100); // the layouts settle
        ASSERT_TRUE(w.Allgemein.Versch->isVisible());
        // Collects the texts of the window that cannot be read whole; the list goes into the
        // failure message line by line.
        const QStringList fehler = testsupport::unreadableTexts(&w);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    }
}

// A caption is grey exactly while the field it names is: the fee beside "versch.", the rates
// while no interest is charged, the deviating group while it is off.
TEST_F(MahnungsAssistentTest, TheOptionsCaptionsGoGreyWithTheirFields)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({7101}, {7202}));
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    for (int i = 0; i < 2; ++i)
        QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(w.cxPageControl->currentIndex(), 2);
    // The wanted entry must exist, as the loop ends only on reaching it. Moving by keys sends the
    // signals the window reacts to when a user chooses a level.
    const auto stufeWaehlen = [](QComboBox *c, int wert) {
        const int ziel = c->findData(wert);
        ASSERT_GE(ziel, 0);
        c->setFocus();
        while (c->currentIndex() != ziel)
            QTest::keyClick(c, c->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
    };
    // A check box reacts on its box and text and not across its whole width. The click therefore
    // goes to the left edge and not to the middle of a box stretched by the layout.
    const auto klicken = [](QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); };
    // Compares each caption with its field and not with a fixed state, so the same check serves
    // every combination. The fixed expectations beside the calls make sure that the states do
    // change.
    const auto pruefen = [](const TFO_MahnungNeu01::TMahnOptionenFelder &f, const char *fall) {
        SCOPED_TRACE(fall);
        EXPECT_EQ(f.GebuehrLabel->isEnabled(), f.Gebuehr->isEnabled());
        EXPECT_EQ(f.ZinsPrivatLabel->isEnabled(), f.ZinsPrivat->isEnabled());
        EXPECT_EQ(f.ZinsGeschaeftlichLabel->isEnabled(), f.ZinsGeschaeftlich->isEnabled());
    };
    stufeWaehlen(w.Allgemein.Mahnstufe, -1);
    EXPECT_FALSE(w.Allgemein.GebuehrLabel->isEnabled());
    pruefen(w.Allgemein, "raised by one");
    stufeWaehlen(w.Allgemein.Mahnstufe, 2);
    EXPECT_TRUE(w.Allgemein.GebuehrLabel->isEnabled());
    pruefen(w.Allgemein, "level 2");
    // The box starts as the firm's configuration has it, so it is cleared only if it is set.
    if (w.Allgemein.Zinsen->isChecked())
        klicken(w.Allgemein.Zinsen);
    EXPECT_FALSE(w.Allgemein.ZinsPrivatLabel->isEnabled());
    pruefen(w.Allgemein, "no interest");
    klicken(w.Allgemein.Zinsen);
    EXPECT_TRUE(w.Allgemein.ZinsPrivatLabel->isEnabled());
    pruefen(w.Allgemein, "interest");
    EXPECT_FALSE(w.Abweichend.GebuehrLabel->isEnabled());
    EXPECT_FALSE(w.Abweichend.ZinsGeschaeftlichLabel->isEnabled());
    pruefen(w.Abweichend, "deviating off");
    // Switching the deviating group on must also bring its captions back, not just its fields.
    klicken(w.cxCheckAbweichend);
    ASSERT_TRUE(w.cxCheckAbweichend->isChecked());
    EXPECT_TRUE(w.Abweichend.GebuehrLabel->isEnabled());
    pruefen(w.Abweichend, "deviating on");
}

TEST_F(MahnungsAssistentTest, DeviatingInvoiceOptionsGoToTheInvoicesAndThePreviewShowsAHeldInvoiceReadOnly)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({7101}, {7202}));
    TFO_MahnungNeu01 w(dm);
    // Off: the deviating controls are disabled and the invoices take the general options.
    EXPECT_FALSE(w.Abweichend.Mahnstufe->isEnabled());
    EXPECT_EQ(w.Abweichend.Mahnstufe->currentData().toInt(), 1);
    // An invoice without a letter has no level to raise, so the deviating options offer fixed
    // levels and start at 1; the entry "raise by one" is missing there.
    EXPECT_EQ(w.Abweichend.Mahnstufe->findData(-1), -1);
    // The argument true asks for the options of the invoices. While the deviating group is off
    // they are the general ones, here -1.
    EXPECT_EQ(w.MahnOptionenLesen(true).MahnStufe, -1);
    w.cxCheckAbweichend->setChecked(true);
    EXPECT_TRUE(w.Abweichend.Mahnstufe->isEnabled());
    EXPECT_TRUE(w.Abweichend.Gebuehr->isEnabled());
    w.Abweichend.Mahnstufe->setCurrentIndex(w.Abweichend.Mahnstufe->findData(2));
    w.Abweichend.Zinsen->setChecked(false);
    EXPECT_FALSE(w.Abweichend.ZinsPrivat->isEnabled());
    // With the group on, the two calls part: level 2 for the invoices, still one level up for the
    // letters.
    EXPECT_EQ(w.MahnOptionenLesen(true).MahnStufe, 2);
    EXPECT_EQ(w.MahnOptionenLesen(false).MahnStufe, -1);
    for (int i = 0; i < 3; ++i)
        w.Weiter();
    const QString text = w.cxMemoZusammenfassung->toPlainText();
    // The summary has one part for the invoices and one for the letters. Cutting the text at the
    // start of the second part shows in which of them the fee varies: the fixed level 2 has one
    // fee, the raised letters do not.
    const qsizetype rechnungsTeil = text.indexOf(QStringLiteral("Für diese Rechnung wird nun"));
    const qsizetype mahnungsTeil = text.indexOf(QStringLiteral("Für diese Mahnung wird nun"));
    ASSERT_GE(rechnungsTeil, 0);
    ASSERT_GT(mahnungsTeil, rechnungsTeil);
    EXPECT_FALSE(text.mid(rechnungsTeil, mahnungsTeil - rechnungsTeil).contains(QStringLiteral("unterschiedlich")));
    EXPECT_TRUE(text.mid(mahnungsTeil).contains(QStringLiteral("unterschiedlich")));

    // The run: the invoice's letter at the deviating level 2, the letter raised by one; no progress window stays.
    ASSERT_TRUE(dm.AuswahlSperrenUndPruefen());
    ASSERT_EQ(dm.UeberspringenBestimmen(-1), 1);
    // The general options come first and those of the invoices second. Given alone, as in other
    // tests, the first set serves both.
    const QList<std::int32_t> neu = dm.MahnungenErstellen(w.MahnOptionenLesen(false), w.MahnOptionenLesen(true));
    ASSERT_EQ(neu.size(), 2);
    EXPECT_EQ(wert(QStringLiteral("select DUNNING_LEVEL from MOV_DUNNINGS where ID = %1").arg(neu[0])).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select DUNNING_LEVEL from MOV_DUNNINGS where ID = %1").arg(neu[1])).toInt(), 3);
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
}

// "Sammelmahnung erstellen" of the general options joins one customer's letters however the
// invoices' own options are set; the invoices' own box joins them too, with the general one off.
TEST_F(MahnungsAssistentTest, EitherCollectiveBoxJoinsTheLettersOfOneCustomer)
{
    const auto klicken = [](QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); };
    struct Fall
    {
        // The first three are the boxes to click: the general collective box, the switch of the
        // deviating group and that group's own collective box. The last says whether customer 3's
        // two letters are expected to be joined.
        bool allgemein, abweichend, abweichendSammel, gemeinsam;
    };
    // Beside customer 3's two invoices one of customer 5 alone and two of free customers (no contact):
    // none of these is joined.
    rechnung(7105, 5, 30, 14);
    rechnung(7106, 0, 30, 14);
    rechnung(7107, 0, 30, 14);
    const QList<int> rechnungen{7101, 7103, 7105, 7106, 7107};
    // In turn: the general box with a deviating group that does not ask for it, the group's own
    // box alone, the general box alone, and neither box. Only the last leaves the letters apart.
    for (const Fall &fall : {Fall{true, true, false, true}, Fall{false, true, true, true}, Fall{true, false, false, true},
                             Fall{false, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << fall.allgemein << fall.abweichend << fall.abweichendSammel);
        // A dunned invoice is no longer offered for a first letter, so the letters of the round
        // before are removed to give each round the same five invoices.
        sql("delete from MOV_DUNNINGS where INVOICEID in (7101, 7103, 7105, 7106, 7107)");
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<TFO_MahnungNeu01 *>(d);
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
            QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
            if (fall.allgemein)
                klicken(w->Allgemein.Sammel);
            if (fall.abweichend)
                klicken(w->cxCheckAbweichend);
            if (fall.abweichendSammel)
                klicken(w->Abweichend.Sammel);
            // The clicks turn the boxes from their starting state, so the state reached is checked
            // before the run relies on it.
            EXPECT_EQ(w->Allgemein.Sammel->isChecked(), fall.allgemein);
            EXPECT_EQ(w->Abweichend.Sammel->isChecked(), fall.abweichendSammel);
            QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        });
        QList<std::int32_t> neu;
        TVorgangsDruckOptionen druck = vdoNichtDrucken;
        // MahnungNeu opens the wizard and returns when the queued steps have closed it; a positive
        // result is a finished run, and neu then holds one letter per invoice.
        ASSERT_GT(MahnungNeu(nullptr, auswahl(rechnungen), neu, druck), 0);
        EXPECT_EQ(schritte.pending(), 0);
        ASSERT_EQ(neu.size(), rechnungen.size());
        const auto sammel = [&](int rechnung) {
            return wert(QStringLiteral("select MAIN_COLLECTIONID from MOV_DUNNINGS where INVOICEID = %1").arg(rechnung)).toInt();
        };
        // The head of the collection is the letter of the first invoice. A letter that was not
        // joined has 0 here.
        const int kopf = wert(QStringLiteral("select ID from MOV_DUNNINGS where INVOICEID = 7101")).toInt();
        EXPECT_EQ(sammel(7101), fall.gemeinsam ? kopf : 0);
        EXPECT_EQ(sammel(7103), fall.gemeinsam ? kopf : 0);
        // 7105 is its customer's only invoice. 7106 and 7107 share the contact number 0, yet that
        // means "no contact" and not one customer, so they must not be joined with each other.
        for (int einzeln : {7105, 7106, 7107})
            EXPECT_EQ(sammel(einzeln), 0) << einzeln;
        // The third invoice of customer 3 was not chosen: it has no letter.
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS where INVOICEID = 7102")).toInt(), 0);
    }
}

TEST_F(MahnungsAssistentTest, ThePreviewOfPageOneListsTheMarkedInvoicesAndFreesItsLocks)
{
    TVorschauVorgangsListe gezeigt;
    // Keeps a copy of the list, since the reference it gets belongs to the caller. The kind has to
    // be 3, as page 1 previews invoices.
    outputHooks().VorgangsVorschauAnzeigen = [&](TVorgangsArt art, std::int32_t, bool, TVorschauVorgangsListe &liste) {
        EXPECT_EQ(int(art), 3);
        gezeigt = liste;
        return 1;
    };
    anderswoBearbeitet(7101, "MOV_INVOICES");
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    grid::GridView *v = w.cxGridRechnungenView;
    v->clearSelection();
    for (int id : {7101, 7103}) {
        ASSERT_GE(datenZeile(v, id), 0) << id;
        v->selectRow(datenZeile(v, id), true);
    }
    // First without the right to preview invoices: the action runs but no list reaches the hook.
    // The same window is then tried with the right granted.
    verweigert = {QStringLiteral("xRechnungen_VorschauAnzeigen")};
    w.ActionDruckvorschau->trigger();
    EXPECT_TRUE(gezeigt.isEmpty());
    verweigert.clear();
    w.ActionDruckvorschau->trigger();
    ASSERT_EQ(gezeigt.size(), 2);
    for (const TVorschauVorgaenge &v : gezeigt) {
        // The invoice held elsewhere is shown all the same, but marked as read-only; the free one
        // can be worked on in the preview.
        EXPECT_EQ(v.SchreibGeschuetzt, v.ID == 7101) << v.ID;
        EXPECT_EQ(int(v.Art), 3) << v.ID;
    }
    // Its own lock is gone afterwards.
    TBenutzerDatensatzSperrung dritte(zweite.get());
    // The preview locked 7103 for its time on show. The question over the second connection shows
    // that the lock ended with it.
    EXPECT_EQ(dritte.IstDatensatzInBearbeitung(nullptr, 7103, QStringLiteral("MOV_INVOICES"), false, false), 0);
    // Not on page 2.
    gezeigt.clear();
    w.Weiter();
    // Page 2 lists letters. The marks on page 1 still exist there, so the action has to go by the
    // page and not by the marks.
    w.ActionDruckvorschau->trigger();
    EXPECT_TRUE(gezeigt.isEmpty());
}


TEST_F(MahnungsAssistentTest, TheListsAreGridsGroupedByDueStateAndTheNextDunningDay)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    grid::GridView *v = w.cxGridRechnungenView;
    ASSERT_TRUE(v->grouped());
    // Each invoice under the caption of the group row above it; "heute fällig" comes first.
    QStringList gruppen;
    // Remembers for each invoice the caption of the last group row passed. A data row standing
    // before any group would get an empty text here, because value gives a default outside the
    // list.
    QMap<int, QString> gruppeVon;
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) == grid::RowKind::Group)
            gruppen << v->groupCaption(r);
        else
            gruppeVon[v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt()] = gruppen.value(gruppen.size() - 1);
    }
    ASSERT_EQ(gruppen.size(), 2) << gruppen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gruppen[0].contains(QStringLiteral("heute fällig"))) << gruppen[0].toStdString();
    EXPECT_TRUE(gruppen[1].contains(QStringLiteral("demnächst fällig"))) << gruppen[1].toStdString();
    for (const auto &[id, gruppe] : {std::pair{7101, 0}, std::pair{7102, 1}, std::pair{7103, 0}})
        EXPECT_EQ(gruppeVon.value(id), gruppen[gruppe]) << id;
    EXPECT_FALSE(gruppeVon.contains(7104));
    // Filling the grid must not lose a record: the view counts as many as the data module holds.
    EXPECT_EQ(v->recordCount(), dm.OffeneRechnungen.size());

    // The letters by the day their next level is due, with the caption the user knows.
    grid::GridView *m = w.cxGridMahnungenView;
    ASSERT_TRUE(m->grouped());
    EXPECT_EQ(m->groupedColumns().value(0)->fieldName(), QStringLiteral("NEXT_DUNNING_DATE"));
    EXPECT_EQ(m->columnByFieldName(QStringLiteral("NEXT_DUNNING_DATE"))->caption(), QStringLiteral("Nächste Mahnung am"));
    ASSERT_GE(datenZeile(m, 7202), 0);
    EXPECT_EQ(anzeige(m, 7202, "DUNNINGNO"), QStringLiteral("MA-T7202"));
    EXPECT_EQ(anzeige(m, 7202, "DUNNING_LEVEL"), QStringLiteral("2"));
    EXPECT_EQ(datenZeile(m, 7201), -1);

    // Both lists show the filter row; the captions read as the user sees them.
    EXPECT_TRUE(v->filterRowVisible());
    EXPECT_TRUE(m->filterRowVisible());
    QStringList titel;
    for (const QGroupBox *g : w.findChildren<QGroupBox *>())
        titel << g->title();
    EXPECT_TRUE(titel.contains(QStringLiteral("Liste der offenen Rechnungen"))) << titel.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(titel.contains(QStringLiteral("Liste der vorhandenen Mahnungen")));

    // The popup: the preview (page 1 only) and the shared view options.
    const auto eintraege = [](QMenu *menu) {
        // The signal is sent by hand, because the menu brings its entries and their state up to
        // date when it is about to open. A disabled entry gets "(aus)" appended, so one text
        // comparison tells both its presence and its state.
        emit menu->aboutToShow();
        QStringList texte;
        for (QAction *a : menu->actions()) {
            texte << a->text() + (a->isEnabled() ? QString() : QStringLiteral("(aus)"));
            if (a->menu() && a->text() == QStringLiteral("Ansicht-Optionen") && !a->menu()->actions().isEmpty())
                texte << QStringLiteral("Ansicht-Optionen gefüllt");
        }
        return texte;
    };
    const QStringList seite1 = eintraege(w.cxGridRechnungen->popupMenu());
    EXPECT_TRUE(seite1.contains(QStringLiteral("Druckvorschau anzeigen..."))) << seite1.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seite1.contains(QStringLiteral("Ansicht-Optionen gefüllt"))) << seite1.join(QLatin1Char('|')).toStdString();
    w.Weiter();
    const QStringList seite2 = eintraege(w.cxGridMahnungen->popupMenu());
    EXPECT_TRUE(seite2.contains(QStringLiteral("Druckvorschau anzeigen...(aus)"))) << seite2.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seite2.contains(QStringLiteral("Ansicht-Optionen gefüllt")));
    w.Zurueck();

    // A filter narrows the rows; only the tick column takes an edit, and a tick reaches the run.
    v->setFilterValue(v->columnByFieldName(QStringLiteral("INVOICENO")), QStringLiteral("RE-T7103"));
    v->expandAll();
    EXPECT_EQ(v->recordCount(), 1);
    const int r = datenZeile(v, 7103);
    ASSERT_GE(r, 0);
    // The cell of the name does not open for input, although the grid takes ticks.
    EXPECT_FALSE(w.cxGridRechnungen->editCell(r, v->columnByFieldName(QStringLiteral("NAME1"))));
    QAbstractItemModel *daten = v->dataModel();
    // The data model numbers its columns by its field list and not by the order the user sees in
    // the grid.
    const int spalteName = int(static_cast<MahnungsVorgangsModell *>(daten)->Felder().indexOf(QStringLiteral("NAME1")));
    const int spalteAuswahl = int(static_cast<MahnungsVorgangsModell *>(daten)->Felder().indexOf(QStringLiteral("SELECTED")));
    // The row of the view is not the record's place in the data: the filter and the group rows
    // shift it. The model and dm.OffeneRechnungen share the record number obtained here.
    const int satz = v->rowRecordIndex(r);
    // The model itself refuses the change as well, so nothing but the tick reaches the data module
    // whatever way the edit comes.
    EXPECT_FALSE(daten->setData(daten->index(satz, spalteName), QStringLiteral("anders")));
    EXPECT_EQ(dm.OffeneRechnungen[satz].Name, QStringLiteral("Kunde 3"));
    EXPECT_TRUE(daten->setData(daten->index(satz, spalteAuswahl), true));
    // The tick goes straight into the data module's list, the one the run works from; there is no
    // separate step that takes the grid's choice over.
    EXPECT_TRUE(dm.OffeneRechnungen[satz].Ausgewaehlt);
    EXPECT_EQ(anzeige(v, 7103, "SELECTED"), QStringLiteral("Ja"));
    for (int i = 0; i < 3; ++i)
        w.Weiter();
    // The filter has no part in the count: one invoice is ticked, and the summary uses the
    // singular for it.
    EXPECT_TRUE(w.cxMemoZusammenfassung->toPlainText().startsWith(QStringLiteral("Es ist eine Rechnung ausgewählt")));
}

TEST_F(MahnungsAssistentTest, KeypadPlusAndMinusTickTheMarkedRowsAndTheLinksTheWholeList)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    grid::GridView *v = w.cxGridRechnungenView;
    const auto markieren = [](grid::GridView *view, std::initializer_list<int> ids) {
        view->clearSelection();
        for (int id : ids)
            view->selectRow(datenZeile(view, id), true);
    };
    // The IDs are sorted, so the comparison does not depend on the order of the offer, which goes
    // by the due state.
    const auto getickt = [](const TAusgewaehlteMahnungsVorgangsListe &l) {
        QList<int> ids;
        for (const TAusgewaehlterMahnungsVorgang &x : l)
            if (x.Ausgewaehlt)
                ids << x.VorgangsID;
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    QWidget *koerper = w.cxGridRechnungen->body();
    koerper->setFocus();
    // No marked row: nothing changes.
    v->clearSelection();
    QTest::keyClick(koerper, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(getickt(dm.OffeneRechnungen).isEmpty());
    markieren(v, {7101, 7102});
    QTest::keyClick(koerper, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(getickt(dm.OffeneRechnungen), (QList<int>{7101, 7102}));
    // The marks stay: "-" right after takes the ticks back.
    EXPECT_EQ(v->selectedRecordCount(), 2);
    // Works without marking the rows again, because setting the ticks must leave the marks in
    // place.
    QTest::keyClick(koerper, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_TRUE(getickt(dm.OffeneRechnungen).isEmpty());
    QTest::keyClick(koerper, Qt::Key_Plus, Qt::KeypadModifier);
    markieren(v, {7102});
    // Both rows were ticked by the "+" before, then only 7102 was marked, so the "-" leaves 7101
    // ticked.
    QTest::keyClick(koerper, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(getickt(dm.OffeneRechnungen), (QList<int>{7101}));
    EXPECT_EQ(anzeige(v, 7101, "SELECTED"), QStringLiteral("Ja"));
    EXPECT_EQ(anzeige(v, 7102, "SELECTED"), QStringLiteral("Nein"));
    // The plain "+" of the main keys types, it does not tick.
    markieren(v, {7103});
    QTest::keyClick(koerper, Qt::Key_Plus);
    // 7103 was marked but is not in the list, so the main keyboard's "+" did not act as the
    // keypad's does.
    EXPECT_EQ(getickt(dm.OffeneRechnungen), (QList<int>{7101}));

    // Page 2: the links work on the letters only, and return to the row that was current.
    w.Weiter();
    grid::GridView *m = w.cxGridMahnungenView;
    m->setFocusedRowIndex(datenZeile(m, 7202));
    w.ActionAlleAuswaehlen->trigger();
    EXPECT_EQ(getickt(dm.Mahnungen).size(), dm.Mahnungen.size());
    EXPECT_FALSE(dm.Mahnungen.isEmpty());
    // Ticking the whole list touches every record, yet the user must find the current row where it
    // was.
    EXPECT_EQ(m->focusedRowIndex(), datenZeile(m, 7202));
    // The links act on the list of the page shown: the ticks of page 1 are as they were.
    EXPECT_EQ(getickt(dm.OffeneRechnungen), (QList<int>{7101}));
    markieren(m, {7202});
    QTest::keyClick(w.cxGridMahnungen->body(), Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_FALSE(getickt(dm.Mahnungen).contains(7202));
    w.ActionAlleZuruecksetzen->trigger();
    EXPECT_TRUE(getickt(dm.Mahnungen).isEmpty());
    // Back on page 1 "Alle auswählen" ticks every invoice, also those a filter hides.
    w.Zurueck();
    v->setFilterValue(v->columnByFieldName(QStringLiteral("INVOICENO")), QStringLiteral("RE-T7101"));
    w.ActionAlleAuswaehlen->trigger();
    // The filter leaves one row to see, but the number of ticked invoices equals the whole offer.
    EXPECT_EQ(getickt(dm.OffeneRechnungen).size(), dm.OffeneRechnungen.size());
    // Pages 3 and 4 have no list: the keys change nothing there.
    w.ActionAlleZuruecksetzen->trigger();
    w.Weiter();
    w.Weiter();
    markieren(v, {7101});
    // The row on page 1 is marked and the key is sent to its grid, while page 4 is shown. The tick
    // must still not be set, so the page decides and not the focus.
    QTest::keyClick(w.cxGridRechnungen, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(getickt(dm.OffeneRechnungen).isEmpty());
}

TEST_F(MahnungsAssistentTest, AmountsAreMaskedByEachKindsRightInOwnAndForeignCurrency)
{
    struct Fall
    {
        const char *verweigert;
        bool rechnungenVerdeckt;
        bool mahnungenVerdeckt;
    };
    // A foreign currency with amounts of its own: 130.50 and 109.50 differ from the 119 and 100 in
    // the firm's currency, so the two columns cannot be mixed up unnoticed.
    sql("update MOV_INVOICES set CURRENCY = 2, TOTALGROSS_REDUCED_FC = 130.5, TOTALNET_FC = 109.5 where ID = 7101");
    sql("update MOV_DUNNINGS set CURRENCY = 2, TOTALGROSS_FC = 130.5 where ID = 7202");
    // Invoices and letters each have a right of their own. Taking one away masks that list and
    // must leave the amounts of the other readable.
    for (const Fall &fall : {Fall{"", false, false}, Fall{"xRechnungen_BetraegeEinsehen", true, false},
                             Fall{"xMahnungen_BetraegeEinsehen", false, true}}) {
        verweigert = QStringList{QString::fromLatin1(fall.verweigert)};
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen({});
        TFO_MahnungNeu01 w(dm);
        // Tests both directions: a masked field reads exactly "---", a free one has a text that is
        // not the dashes. An empty cell counts as neither.
        const auto pruefen = [&](grid::GridView *v, int id, std::initializer_list<const char *> felder, bool verdeckt) {
            for (const char *f : felder) {
                const QString text = anzeige(v, id, f);
                if (verdeckt)
                    EXPECT_EQ(text, QStringLiteral("---")) << fall.verweigert << " " << f;
                else
                    EXPECT_TRUE(!text.isEmpty() && text != QStringLiteral("---")) << fall.verweigert << " " << f << " " << text.toStdString();
            }
        };
        pruefen(w.cxGridRechnungenView, 7101, {"TOTALNET_LC", "TOTALNET_FC", "TOTALGROSS_REDUCED_LC", "TOTALGROSS_REDUCED_FC"},
                fall.rechnungenVerdeckt);
        pruefen(w.cxGridMahnungenView, 7202, {"TOTALGROSS_LC", "TOTALGROSS_FC"}, fall.mahnungenVerdeckt);
        if (!fall.rechnungenVerdeckt) {
            EXPECT_TRUE(anzeige(w.cxGridRechnungenView, 7101, "TOTALGROSS_REDUCED_LC").contains(QStringLiteral("119,00")));
            EXPECT_TRUE(anzeige(w.cxGridRechnungenView, 7101, "TOTALGROSS_REDUCED_FC").contains(QStringLiteral("130,50")));
        }
    }
}

TEST_F(MahnungsAssistentTest, EachListKeepsTheUsersLayout)
{
    ASSERT_TRUE(formulare.isValid());
    // The switches belong to the whole program, so they are kept here and written back at the end.
    // All are turned on, because otherwise a part of the layout might not be stored.
    const GridStoredPropertySwitches schalter = glGridViewEreignisse().gridEinstellungen;
    glGridViewEreignisse().gridEinstellungen = GridStoredPropertySwitches::allOn();
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    QString dateiRechnungen, dateiMahnungen;
    {
        // The layout is stored when the window is destroyed, so the block has to end before the
        // files are looked for. The file names are asked while the window still exists, since they
        // are formed from it and the grid's name.
        TFO_MahnungNeu01 w(dm);
        w.cxGridRechnungenView->columnByFieldName(QStringLiteral("STREET"))->setVisible(false);
        w.cxGridMahnungenView->columnByFieldName(QStringLiteral("NAME1"))->setWidth(222);
        dateiRechnungen = listLayoutFile(&w, w.cxGridRechnungen->objectName());
        dateiMahnungen = listLayoutFile(&w, w.cxGridMahnungen->objectName());
    }
    // The two grids need separate files; sharing one would give one list the columns of the other.
    EXPECT_NE(dateiRechnungen, dateiMahnungen);
    EXPECT_TRUE(QFileInfo::exists(dateiRechnungen)) << dateiRechnungen.toStdString();
    EXPECT_TRUE(QFileInfo::exists(dateiMahnungen)) << dateiMahnungen.toStdString();
    {
        TFO_MahnungNeu01 w(dm);
        // The new window on the same data has to find both changes again: the hidden column in the
        // first grid and the width of 222 in the second.
        EXPECT_FALSE(w.cxGridRechnungenView->columnByFieldName(QStringLiteral("STREET"))->visible());
        EXPECT_TRUE(w.cxGridMahnungenView->columnByFieldName(QStringLiteral("STREET")) == nullptr);
        EXPECT_EQ(w.cxGridMahnungenView->columnByFieldName(QStringLiteral("NAME1"))->width(), 222);
        EXPECT_TRUE(w.cxGridRechnungenView->columnByFieldName(QStringLiteral("NAME1"))->visible());
        // The grouping stays as stored.
        EXPECT_TRUE(w.cxGridRechnungenView->grouped());
    }
    glGridViewEreignisse().gridEinstellungen = schalter;
}

TEST_F(MahnungsAssistentTest, WithDunningLevelOneInactiveNoLetterIsOffered)
{
    TMahnstufe &eins = Global()->glKonfiguration->GrundEinstellungen()->MahnStufen.Stufe1;
    const bool vorher = eins.Aktiv;
    // Switched off only while the offer is put together and put back right after it, before the
    // first expectation, as the configuration is shared by the following tests.
    eins.Aktiv = false;
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({}, {7202}));
    eins.Aktiv = vorher;
    // Letter 7202 was even preselected and stands at level 2, but without an active level 1 no
    // letter is raised at all.
    EXPECT_TRUE(dm.Mahnungen.isEmpty());
    // The invoices are offered all the same.
    EXPECT_NE(finde(dm.OffeneRechnungen, 7101), nullptr);
}

TEST_F(MahnungsAssistentTest, TheEntryRefusesWithoutTheRightAndACancelWritesNothing)
{
    const int vorher = wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt();
    // Starts with an entry in it, so that the check below can tell whether the refused call
    // empties the list for its caller.
    QList<std::int32_t> neu{1};
    TVorgangsDruckOptionen druck = vdoDirektdruck;
    verweigert = {QStringLiteral("xMahnungen_Neu")};
    EXPECT_EQ(MahnungNeu(nullptr, auswahl({7101}), neu, druck), -2);
    EXPECT_TRUE(neu.isEmpty());
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    EXPECT_EQ(firma->dialoge.requests().last().caption, QStringLiteral("Fehlende Rechte..."));
    verweigert.clear();
    // "Abbrechen" of the shown window, on a caller's transaction: -2, nothing written, the caller's work kept.
    db::FbTransaction aufrufer(&firma->dm->IB_ConnectionMain);
    // The caller has work of its own pending on this transaction. The wizard gets the same
    // transaction and must neither commit it nor roll it back when the user cancels.
    aufrufer.start();
    db::FbQuery q(&firma->dm->IB_ConnectionMain, &aufrufer);
    q.sql() << QStringLiteral("update MOV_INVOICES set NAME1 = 'vor dem Assistenten' where ID = 7102");
    q.execute();
    // Fires in the wizard's event loop and looks for it among the top-level windows, as the call
    // below gives no pointer to it.
    QTimer::singleShot(0, [] {
        for (QWidget *f : QApplication::topLevelWidgets())
            if (auto *w = qobject_cast<TFO_MahnungNeu01 *>(f); w && w->isVisible())
                w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(MahnungNeu(&aufrufer, auswahl({7101}), neu, druck), -2);
    // Read on the caller's own transaction, where the pending change is visible. If the wizard had
    // rolled back, the old name would stand here.
    db::FbQuery n(&firma->dm->IB_ConnectionMain, &aufrufer);
    n.sql() << QStringLiteral("select NAME1 from MOV_INVOICES where ID = 7102");
    n.open();
    EXPECT_EQ(n.fieldByIndex(0).value().toString(), QStringLiteral("vor dem Assistenten"));
    n.close();
    // Ends the test's change without storing it, so invoice 7102 keeps its name.
    aufrufer.rollback();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS")).toInt(), vorher);
}


TEST_F(MahnungsAssistentTest, LetterDatesGroupAndFilterByTheDay)
{
    rechnung(7107, 7, 60, 14);
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7207, 'MA-T7207', timestamp '10.04.2016 15:00', 7, 'Kunde 7', 1, 7107, 119)");
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    grid::GridView *m = w.cxGridMahnungenView;
    grid::GridColumn *datum = m->columnByFieldName(QStringLiteral("DUNNING_DATE"));
    // The grid comes grouped by the next dunning date; that grouping has to go first, or the
    // letter date would only become a second level below it.
    m->ungroupAll();
    m->groupBy(datum);
    m->expandAll();
    // 10:00 and 15:00 of one day are one group.
    int gruppen = 0, zeilen = 0;
    for (int r = 0; r < m->rowCount(); ++r) {
        // Counts the groups of 10.04.2016 and the letters whose numbers start with MA-T720. These
        // are 7202 and 7207; 7201 also fits the pattern but is not offered, as 7202 stands above
        // it.
        if (m->rowKind(r) == grid::RowKind::Group)
            gruppen += m->groupCaption(r).contains(QStringLiteral("10.04.2016")) ? 1 : 0;
        else if (m->displayText(r, m->columnByFieldName(QStringLiteral("DUNNINGNO"))).startsWith(QStringLiteral("MA-T720")))
            ++zeilen;
    }
    EXPECT_EQ(gruppen, 1);
    EXPECT_EQ(zeilen, 2);
    m->ungroupAll();
    // The filter value is a date without a time and has to find both the letter of 10:00 and that
    // of 15:00.
    m->setFilterValue(datum, QDate(2016, 4, 10));
    EXPECT_EQ(m->recordCount(), 2);
}


TEST_F(MahnungsAssistentTest, TheNextDunningDayFollowsTheLettersLevelAndCondition)
{
    sql("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, PAYDAYS, DAYS_DUNNING2, DAYS_DUNNING3, DAYS_DUNNING4) values "
        "(7301, 'Mahntage', 14, 7, 11, 13)");
    // The payment conditions are kept in memory, so the new one is unknown to the wizard until the
    // session data is read again. The same call after the deletion removes it from there.
    ferolt::lookups::loadSessionData(*Global());
    TMahnstufe &vier = Global()->glKonfiguration->GrundEinstellungen()->MahnStufen.Stufe4;
    const bool vorher = vier.Aktiv;
    // A letter at the highest active level has no next one and is not offered. Level 4 has to be
    // active for 7209 at level 3 to appear.
    vier.Aktiv = true;
    rechnung(7108, 8, 60, 14);
    rechnung(7109, 9, 60, 14);
    rechnung(7110, 10, 60, 14);
    // A letter under a condition without days to the next level has no next date, not its own.
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7210, 'MA-T7210', timestamp '06.04.2016 11:00', 10, 'Kunde 10', 1, 7110, 119)");
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7208, 'MA-T7208', timestamp '01.04.2016 15:00', 8, 'Kunde 8', 1, 7108, 119)");
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7209, 'MA-T7209', timestamp '05.04.2016 09:00', 9, 'Kunde 9', 3, 7109, 119)");
    sql("update MOV_DUNNINGS set PAYMENT_CONDITIONID = 7301 where ID in (7202, 7208, 7209)");
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    // The configuration, the condition and the session data are put back as soon as the offer is
    // filled, before assertions that could leave the test early.
    vier.Aktiv = vorher;
    sql("delete from SUP_PAYMENT_CONDITIONS where ID = 7301");
    ferolt::lookups::loadSessionData(*Global());
    // The days are taken from the column of the next level: 7208 at level 1 adds 7 to 01.04. and
    // gives 08.04., 7202 at level 2 adds 11 to 10.04. and gives 21.04., 7209 at level 3 adds 13 to
    // 05.04. and gives 18.04. The time of day is dropped. 7210 has no such condition and therefore
    // no date.
    for (const auto &[id, tag] : {std::pair{7208, QDate(2016, 4, 8)}, std::pair{7202, QDate(2016, 4, 21)}, std::pair{7209, QDate(2016, 4, 18)},
                                  std::pair{7210, QDate()}}) {
        const TAusgewaehlterMahnungsVorgang *v = finde(dm.Mahnungen, id);
        ASSERT_NE(v, nullptr) << id;
        EXPECT_EQ(v->NaechsteMahnung, tag.isValid() ? QDateTime(tag, QTime()) : QDateTime()) << id;
    }
}


TEST_F(MahnungsAssistentTest, EachListShowsItsColumnsAndPrintsLandscapeFittedToThePage)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    // Joins the captions in the order shown, so both a missing column and a changed order fail the
    // comparison.
    const auto sichtbar = [](grid::GridView *v) {
        QStringList t;
        for (grid::GridColumn *c : v->visibleColumns())
            t << c->caption();
        return t.join(QLatin1Char('|'));
    };
    // The grouped column shows in the group rows only.
    EXPECT_EQ(sichtbar(w.cxGridRechnungenView),
              QStringLiteral("Auswahl|Z|Nr.|Datum|SB Nachname|Nachname|Straße|Ort|AP Nachname|Nettobetrag|Bruttobetrag"));
    EXPECT_EQ(sichtbar(w.cxGridMahnungenView),
              QStringLiteral("Auswahl|Nr.|Datum|Stufe|SB Nachname|Nachname|Stadt|AP Nachname|Bruttobetrag|Noch zu zahlen"));

    std::optional<TGridDruckOptionen> gedruckt;
    // Catches the options instead of printing. The optional stays empty if the entry does not lead
    // to a print, which is asserted before its values are read.
    gridAktionsDienste().drucken = [&](grid::GridControl *, const TGridDruckOptionen &o) { gedruckt = o; };
    QMenu *menu = w.cxGridRechnungen->popupMenu();
    // The submenu with the print entry is filled when the menu is about to open, so the signal has
    // to come before the search.
    emit menu->aboutToShow();
    QAction *drucken = nullptr;
    for (QAction *a : menu->actions())
        if (a->menu())
            for (QAction *b : a->menu()->actions())
                if (b->text() == QStringLiteral("Drucken..."))
                    drucken = b;
    ASSERT_NE(drucken, nullptr);
    drucken->trigger();
    ASSERT_TRUE(gedruckt.has_value());
    // "Drucken..." goes to the printer dialog and not to a page preview, without the filter bar,
    // in landscape and scaled to the page, under the list's own title.
    EXPECT_FALSE(gedruckt->SeitenVorschauAnzeigen);
    EXPECT_TRUE(gedruckt->DruckOptionenAnzeigen);
    EXPECT_FALSE(gedruckt->FilterLeisteAnzeigen);
    EXPECT_TRUE(gedruckt->AufSeiteEinpassen);
    EXPECT_EQ(gedruckt->SeitenAusrichtung, poLandscape);
    EXPECT_EQ(gedruckt->TabellenName, QStringLiteral("Offene Rechnungen"));
}


// A letter of a part-paid invoice (460,53 and its fee 5,00, 250,00 paid): the wizard and the list
// give the sum it asks for, 215,53, as the letter prints it; the gross stays beside it.
TEST_F(MahnungsAssistentTest, TheWizardAndTheListGiveTheSumTheLetterAsksFor)
{
    // The figures fit together: 460.53 and the fee of 5 give 465.53, and less the 250 paid 215.53.
    // Gross and open sum differ, so a column filled from the wrong one would show.
    sql("update MOV_DUNNINGS set DUNNING_FEE_LC = 5, TOTALGROSS_INVOICE_LC = 460.53, TOTALGROSS_LC = 465.53, "
        "TOTALGROSS_DEPOSIT_REDUCED_LC = 215.53, DUNNING_DATE = current_timestamp where ID = 7202");
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    const TAusgewaehlterMahnungsVorgang *v = finde(dm.Mahnungen, 7202);
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->NochZuZahlen, 215.53);
    TFO_MahnungNeu01 w(dm);
    w.cxGridMahnungenView->expandAll();
    EXPECT_EQ(anzeige(w.cxGridMahnungenView, 7202, "TOTALGROSS_DEPOSIT_REDUCED_LC"), QStringLiteral("215,53 €"));
    EXPECT_EQ(anzeige(w.cxGridMahnungenView, 7202, "TOTALGROSS_LC"), QStringLiteral("465,53 €"));

    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    f->view()->expandAll();
    grid::GridColumn *c = f->view()->columnByFieldName(QStringLiteral("TOTALGROSS_DEPOSIT_REDUCED_LC"));
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->visible());
    EXPECT_EQ(c->caption(), QStringLiteral("Noch zu zahlen"));
    EXPECT_TRUE(MahnungslisteTest::anzeige(f, 7202, "TOTALGROSS_DEPOSIT_REDUCED_LC").startsWith(QStringLiteral("215,53")))
        << MahnungslisteTest::anzeige(f, 7202, "TOTALGROSS_DEPOSIT_REDUCED_LC").toStdString();
}

// A run for the demo's part-paid invoice RE-40003 (460,53, 250,00 paid) with interest: the new
// letter's fee, interest and sum to pay are one figure each in the wizard's second page, the list,
// the editor and the printed letter, which also names what was paid.
TEST_F(MahnungsAssistentTest, ALetterOfAPartPaidInvoiceShowsOneFeeInterestAndSumEverywhere)
{
    const int rechnungID = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40003'")).toInt();
    ASSERT_GT(rechnungID, 0);
    const double brutto = wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_INVOICES where ID = %1").arg(rechnungID)).toDouble();
    const double bezahlt = wert(QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(rechnungID)).toDouble();
    // The amounts are part of the demo's data and the test's arithmetic rests on them; a changed
    // demo company is reported here and not as a wrong sum later.
    ASSERT_DOUBLE_EQ(brutto, 460.53);
    ASSERT_DOUBLE_EQ(bezahlt, 250.00);
    // Forty days on, so that the invoice is overdue and earns interest.
    setzeMahnungsUhr([] { return QDateTime(QDate::currentDate().addDays(40), QTime(10, 0)); });
    QList<std::int32_t> neu;
    // The letter belongs to one of the demo's own invoices and its ID may lie below 7000, so
    // TearDown would leave it behind. The destructor removes it on each way out. It holds a
    // reference to the list and therefore sees the ID that the run enters later.
    struct Aufraeumen
    {
        db::FbConnection &c;
        QList<std::int32_t> &ids;
        ~Aufraeumen()
        {
            for (const std::int32_t id : ids) {
                c.executeImmediate(QStringLiteral("delete from MOV_DUNNINGS_NUMERATIONS where DUNNINGID = %1").arg(id));
                c.executeImmediate(QStringLiteral("delete from MOV_DUNNINGS where ID = %1").arg(id));
            }
        }
    } aufraeumen{firma->dm->IB_ConnectionMain, neu};
    {
        // The block releases the data module's locks before the same invoice and its letter are
        // read again by the wizard, the list and the editor.
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen(auswahl({rechnungID}));
        ASSERT_NE(finde(dm.OffeneRechnungen, rechnungID), nullptr);
        ASSERT_TRUE(dm.AuswahlSperrenUndPruefen());
        TMahnOptionen o;
        o.MahnStufe = -1;
        o.VerzugszinsenBerechnen = true;
        o.ZinssatzPrivat = 5;
        o.ZinssatzGeschaeftlich = 9;
        neu = dm.MahnungenErstellen(o);
    }
    ASSERT_EQ(neu.size(), 1);
    const int id = neu[0];
    const auto spalte = [&](const char *f) {
        return wert(QStringLiteral("select %1 from MOV_DUNNINGS where ID = %2").arg(QLatin1String(f)).arg(id)).toDouble();
    };
    const double gebuehr = spalte("DUNNING_FEE_LC"), zinsen = spalte("DEFAULT_INTEREST_AMOUNT_LC");
    const double summe = spalte("TOTALGROSS_DEPOSIT_REDUCED_LC");
    EXPECT_DOUBLE_EQ(gebuehr, 5.00) << "the first level's fee";
    EXPECT_GT(zinsen, 0) << "interest on the overdue open amount";
    // 460.53 less 250.00 leaves 210.53 open; with the fee of 5.00 the letter asks 215.53 plus the
    // interest. The later parts compare their display with this stored sum.
    EXPECT_NEAR(summe, brutto - bezahlt + gebuehr + zinsen, 0.005) << "open amount, fee and interest";
    const QLocale de(QLocale::German);
    // Formats in German whatever the default locale of the test process is, with the currency sign
    // the grids append.
    const auto euro = [&](double b) { return de.toString(b, 'f', 2) + QStringLiteral(" €"); };

    // The wizard's second page.
    {
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen({});
        const TAusgewaehlterMahnungsVorgang *v = finde(dm.Mahnungen, id);
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->NochZuZahlen, summe, 0.005);
        TFO_MahnungNeu01 w(dm);
        w.cxGridMahnungenView->expandAll();
        EXPECT_EQ(anzeige(w.cxGridMahnungenView, id, "TOTALGROSS_DEPOSIT_REDUCED_LC"), euro(summe));
    }
    // The list.
    {
        TFR_Mahnungen01 *f = zeigen();
        ASSERT_NE(f, nullptr);
        f->view()->expandAll();
        EXPECT_EQ(MahnungslisteTest::anzeige(f, id, "TOTALGROSS_DEPOSIT_REDUCED_LC"), euro(summe));
        EXPECT_EQ(MahnungslisteTest::anzeige(f, id, "DUNNING_FEE_LC"), euro(gebuehr));
        EXPECT_EQ(MahnungslisteTest::anzeige(f, id, "DEFAULT_INTEREST_AMOUNT_LC"), euro(zinsen));
        // The frame is released before the editor opens the same letter on its own transaction.
        MahnungenFrameFreigeben();
    }
    // The editor.
    db::FbTransaction t(&firma->dm->IB_ConnectionMain);
    // The editor and the print share this transaction; it is rolled back after the print, so
    // neither leaves a change in the letter.
    t.start();
    {
        TAusgabeMarken marken;
        TFO_MahnungBearbeiten01 w(&t, marken);
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(5, id));
        auto *f = w.tabs()->widget(w.dokumentTab(0))->findChild<TFR_MahnungBearbeitenFrame01 *>();
        ASSERT_NE(f, nullptr);
        // Its invoice details tell what is open of the invoice; the letter's sum stands on the letter.
        EXPECT_EQ(f->NochZuZahlen->text(), euro(brutto - bezahlt));
        EXPECT_EQ(f->cxDBLabelVerzugszinsen->text(), euro(zinsen));
        EXPECT_DOUBLE_EQ(f->cxDBCurrencyEditMahngebuehr->value(), gebuehr);
        // Closes the editor's documents without saving, before the window and the transaction it
        // works on come to an end.
        w.AlleAbbrechen();
    }
    // The printed letter.
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(&t, 5, id, ordner.path());
    t.rollback();
    // Looks for the caption, blanks and the amount at the end of a line. The line end belongs to
    // the pattern, so an amount that merely begins with the same digits does not pass. Both texts
    // are escaped, as amounts may contain dots.
    const auto zeile = [&](const char *beschriftung, double b) {
        const QString muster = QRegularExpression::escape(QString::fromUtf8(beschriftung)) + QStringLiteral("\\s+")
                               + QRegularExpression::escape(de.toString(b, 'f', 2)) + QStringLiteral("\\n");
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    };
    zeile("Rechnungsbetrag", brutto);
    zeile("bereits bezahlt", bezahlt);
    zeile("Mahngebühr", gebuehr);
    zeile("Verzugszinsen", zinsen);
    zeile("Noch zu zahlen", summe);
    EXPECT_TRUE(text.contains(QStringLiteral("Zahlungserinnerung Nr. "))) << text.toStdString();
}

TEST_F(MahnungsAssistentTest, AFixedLevelSkipsTheLettersAtOrAboveItAndTheSummaryCountsTheRest)
{
    // A second letter at level 1 beside 7202 at level 2, so the fixed level 2 treats the two
    // differently.
    rechnung(7108, 8, 60, 14);
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7208, 'MA-T7208', timestamp '01.04.2016 15:00', 8, 'Kunde 8', 1, 7108, 119)");
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({}, {7202, 7208}));
    TFO_MahnungNeu01 w(dm);
    struct Fall
    {
        int stufe;
        const char *zeile;
    };
    // At the fixed level 2 only 7208 can still be raised and the summary speaks of one letter.
    // With -1 both go one level up, and it speaks of two.
    for (const Fall &fall : {Fall{2, "Es ist eine Mahnung ausgewählt"}, Fall{-1, "Es sind 2 Mahnungen ausgewählt."}}) {
        w.cxComboMahnstufe->setCurrentIndex(w.cxComboMahnstufe->findData(fall.stufe));
        ASSERT_GE(w.cxComboMahnstufe->currentIndex(), 0) << fall.stufe;
        for (int i = 0; i < 3; ++i)
            w.Weiter();
        EXPECT_TRUE(w.cxMemoZusammenfassung->toPlainText().startsWith(QString::fromUtf8(fall.zeile)))
            << fall.stufe << "\n" << w.cxMemoZusammenfassung->toPlainText().toStdString();
        EXPECT_TRUE(w.ButtonSpeichern->isEnabled());
        // The level-2 letter is skipped only at the fixed level 2.
        EXPECT_EQ(finde(dm.Mahnungen, 7202)->MahnstufeGroesserOderGleichAuswahl, fall.stufe == 2);
        EXPECT_FALSE(finde(dm.Mahnungen, 7208)->MahnstufeGroesserOderGleichAuswahl);
        // Goes back to page 1 for the next round; the summary is written anew on the way forward,
        // so it follows the changed level.
        for (int i = 0; i < 3; ++i)
            w.Zurueck();
    }
    // A fixed level shows its fee.
    w.cxComboMahnstufe->setCurrentIndex(w.cxComboMahnstufe->findData(2));
    EXPECT_TRUE(w.cxEditMahngebuehr->isEnabled());
    EXPECT_TRUE(w.cxLabelGebuehrVersch->isHidden());
}

} // namespace

// The first-dunning date is the invoice date plus the payment term plus the first dunning days;
// a missing term or missing dunning days count as none.
TEST_F(MahnungsAssistentTest, AMissingFirstDunningTermCountsAsNoDays)
{
    // The terms are kept as text, so that "null" can be written into the statement like a number.
    struct Fall
    {
        int id, tageAlt;
        const char *zahlungsziel, *mahnTage, *zustand;
    };
    const Fall faelle[] = {
        {7105, 14, "14", "null", "heute fällig"},    // due at the wizard's "now"
        {7106, 14, "14", "1", "demnächst fällig"},   // one dunning day still to go
        {7107, 0, "null", "null", "heute fällig"},   // neither term: dunnable on its date
        {7108, 13, "14", "null", "demnächst fällig"} // the term alone not yet over
    };
    for (const Fall &f : faelle) {
        // The helper writes a number of payment days and 0 dunning days; the update that follows
        // replaces both with the values of the case, including the missing ones.
        rechnung(f.id, 3, f.tageAlt, 14);
        sql(QStringLiteral("update MOV_INVOICES set PAYDAYS = %2, DAYS_DUNNING1 = %3 where ID = %1")
                .arg(f.id)
                .arg(QLatin1String(f.zahlungsziel), QLatin1String(f.mahnTage)));
    }
    // All four invoices stand in the same offer, so one fill is enough. Each has to be present
    // before its state is read.
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    for (const Fall &f : faelle) {
        const TAusgewaehlterMahnungsVorgang *v = finde(dm.OffeneRechnungen, f.id);
        ASSERT_NE(v, nullptr) << f.id;
        EXPECT_EQ(v->Faelligkeit, QString::fromUtf8(f.zustand)) << f.id;
    }
}

namespace {

// "Auswahl mahnen" on the invoice list: the wizard ticks the invoices chosen there and no letter,
// even one whose ID equals a chosen invoice's (invoices and letters are numbered apart).
TEST_F(MahnungsAssistentTest, AuswahlMahnenTicksTheChosenInvoicesAndNoLetterOfTheSameID)
{
    // Letters 7101 and 7103, each the highest of an invoice of its own, share the IDs of the
    // invoices chosen below; the demo's MA-60001 shares the ID of the paid RE-40001.
    rechnung(7105, 5, 60, 14);
    // The two invoices carry the letters that share the IDs 7101 and 7103. Those letters must not
    // belong to the invoices of the same number, or these would count as dunned and not be
    // offered.
    rechnung(7106, 6, 60, 14);
    for (const auto &[brief, zuRechnung] : {std::pair{7101, 7105}, std::pair{7103, 7106}})
        sql(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, "
                           "TOTALGROSS_LC) values (%1, 'MA-T%1', timestamp '01.04.2016 10:00', 5, 'Kunde 5', 1, %2, 119)")
                .arg(brief)
                .arg(zuRechnung));
    for (int id : {7101, 7103})
        sql(QStringLiteral("insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID) values (%1)").arg(id));
    const int re1 = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40001'")).toInt();
    ASSERT_EQ(re1, demoID()) << "the demo's letter and its first invoice share one ID";
    // New letters get IDs above this one. Together with the limit of 7000 it separates the letters
    // of this run from the demo's and from those inserted here.
    const int vorher = wert(QStringLiteral("select max(ID) from MOV_DUNNINGS where ID < 7000")).toInt();

    // The invoice list reaches the wizard through this hook. It is cleared again after the run, as
    // hooks of this kind are not among those TearDown restores.
    ferolt::documents::paymentEditorHooks().MahnungNeu = MahnungNeu;
    TTabellenfilter *filter = glTabellenfilter();
    filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaRechnungen);
    // The invoice list has a period of its own, apart from the dunning list's that SetUp opens up.
    // Without it the invoices of 2016 would be missing.
    filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    QWidget fenster;
    fenster.resize(1400, 900);
    auto *layout = new QVBoxLayout(&fenster);
    auto *ablage = new QWidget;
    layout->addWidget(ablage);
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, ablage, -1);
    ferolt::invoices::TFR_Rechnungen01 *liste = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(liste, nullptr);
    zeigenUndAktivieren(fenster);
    // The invoices marked in the list, an open one focused (a paid one offers no dunning).
    grid::GridView *v = liste->view();
    v->clearSelection();
    v->setFocusedRowIndex(datenZeile(v, 7101));
    for (int id : {7101, re1, 7103}) {
        ASSERT_GE(datenZeile(v, id), 0) << id;
        v->selectRow(datenZeile(v, id), true);
    }
    liste->ActionsDeAktivieren();
    QVector<int> gewaehlt = liste->selectedIds();
    std::sort(gewaehlt.begin(), gewaehlt.end());
    // Makes sure that the paid invoice is really part of the choice, since its ID is the one that
    // equals the demo letter's.
    ASSERT_EQ(gewaehlt, (QVector<int>{re1, 7101, 7103}));

    QList<int> rechnungenAngehakt, briefeAngehakt, briefeAngeboten;
    // Reads the ticks from the grid as the user sees them, "Ja" in the choice column. With the
    // third argument it also collects every letter offered, which shows later that the letters of
    // the same IDs were there to be ticked by mistake.
    const auto angehakt = [](grid::GridView *g, QList<int> &ids, QList<int> *alle = nullptr) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->rowKind(r) == grid::RowKind::Data) {
                const int id = g->value(r, g->columnByFieldName(QStringLiteral("ID"))).toInt();
                if (alle)
                    *alle << id;
                if (g->displayText(r, g->columnByFieldName(QStringLiteral("SELECTED"))) == QStringLiteral("Ja"))
                    ids << id;
            }
        std::sort(ids.begin(), ids.end());
    };
    testsupport::ModalSteps schritte;
    // The rows are expanded before reading, so that no group hides a record. The letters are read
    // after the step to page 2, then the wizard is taken through to the save.
    schritte.add([&](QDialog *d) {
        auto *w = qobject_cast<TFO_MahnungNeu01 *>(d);
        ASSERT_NE(w, nullptr);
        w->cxGridRechnungenView->expandAll();
        angehakt(w->cxGridRechnungenView, rechnungenAngehakt);
        QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
        w->cxGridMahnungenView->expandAll();
        angehakt(w->cxGridMahnungenView, briefeAngehakt, &briefeAngeboten);
        QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
        QTest::mouseClick(w->ButtonWeiter, Qt::LeftButton);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    });
    ASSERT_TRUE(liste->ActionRechnungenAnmahnen->isEnabled());
    ASSERT_TRUE(liste->ActionRechnungenAnmahnen->isVisible());
    liste->ActionRechnungenAnmahnen->trigger();
    EXPECT_EQ(schritte.pending(), 0);
    ferolt::documents::paymentEditorHooks().MahnungNeu = {};
    ferolt::invoices::RechnungenListeFreigeben();

    EXPECT_EQ(rechnungenAngehakt, (QList<int>{7101, 7103})) << "the paid RE-40001 is not offered";
    for (int id : {re1, 7101, 7103})
        EXPECT_TRUE(briefeAngeboten.contains(id)) << "letter " << id << " is offered";
    EXPECT_TRUE(briefeAngehakt.isEmpty()) << "no letter was chosen";
    // Only the chosen invoices' first letters were made; no letter was raised.
    const auto neue = [&](const QString &bedingung) {
        // Gives invoice and level of each new letter in one text, sorted by invoice:
        // "7101/1,7103/1" stands for two first letters and nothing else.
        return wert(QStringLiteral("select list(INVOICEID || '/' || DUNNING_LEVEL) from (select INVOICEID, DUNNING_LEVEL from MOV_DUNNINGS "
                                   "where %1 order by INVOICEID)")
                        .arg(bedingung))
            .toString()
            .toStdString();
    };
    EXPECT_EQ(neue(QStringLiteral("ID > %1 and ID < 7000").arg(vorher)), "7101/1,7103/1");
    // Counts the letters of the three invoices behind the letters of the same IDs. A letter raised
    // by mistake would have added a fourth.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_DUNNINGS where INVOICEID in (select INVOICEID from MOV_DUNNINGS where ID in "
                                  "(%1, 7101, 7103))")
                       .arg(re1))
                  .toInt(),
              3)
        << "the letters of the same IDs keep their level";
    // Removes the new letters' numbers before the letters, while the same range of IDs still
    // describes both.
    sql(QStringLiteral("delete from MOV_DUNNINGS_NUMERATIONS where DUNNINGID > %1 and DUNNINGID < 7000").arg(vorher));
    sql(QStringLiteral("delete from MOV_DUNNINGS where ID > %1 and ID < 7000").arg(vorher));
    sql("delete from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID in (7101, 7103)");
}

} // namespace

// The summary's values stand in one column: "Mahngebühr:" is wider than one tab stop, its value
// starts where the level's and the interest rates' do.
TEST_F(MahnungsAssistentTest, TheSummaryShowsItsValuesInOneColumn)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    grid::GridView *v = w.cxGridRechnungenView;
    const int r = datenZeile(v, 7101);
    ASSERT_GE(r, 0);
    v->setFocusedRowIndex(r);
    v->clearSelection();
    v->selectRow(r);
    QTest::keyClick(w.cxGridRechnungen->body(), Qt::Key_Plus, Qt::KeypadModifier);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    // Interest has to be switched on, because the two rates are the lines whose values must line
    // up with the fee's.
    QTest::mouseClick(w.Allgemein.Zinsen, Qt::LeftButton, {}, QPoint(6, w.Allgemein.Zinsen->height() / 2));
    ASSERT_TRUE(w.Allgemein.Zinsen->isChecked());
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(w.cxPageControl->currentIndex(), 3);
    QCoreApplication::processEvents();
    const QString text = w.cxMemoZusammenfassung->toPlainText();
    // The fee is followed by one tab and the private rate by two. The number of tabs differs with
    // the width of the caption, so only the place where the values end up can show whether they
    // line up.
    ASSERT_TRUE(text.contains(QStringLiteral("Mahngebühr: \t"))) << text.toStdString();
    ASSERT_TRUE(text.contains(QStringLiteral("Für Privatkunden: \t\t"))) << text.toStdString();
    // Measures where the values start in the shown text. One entry means that they share a column;
    // otherwise the message describes the columns found.
    const auto spalten = testsupport::summaryValueColumns(w.cxMemoZusammenfassung);
    EXPECT_EQ(spalten.size(), 1) << testsupport::describeColumns(spalten).toStdString();
    testsupport::bildSichern(&w, "dunning-summary");
}

// A person goes through the wizard by keys: Return in the level's list goes on to the summary.
TEST_F(MahnungsAssistentTest, ReturnInAFieldGoesOnToTheNextStep)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    // Two steps lead to the options page; Return is sent to the level's list there and has to act
    // like "Weiter" instead of staying in the field.
    ASSERT_EQ(w.cxPageControl->currentIndex(), 2);
    ASSERT_TRUE(w.Allgemein.Mahnstufe->isEnabled());
    w.Allgemein.Mahnstufe->setFocus();
    QTest::keyClick(w.Allgemein.Mahnstufe, Qt::Key_Return);
    EXPECT_EQ(w.cxPageControl->currentIndex(), 3);
}

// A part payment booked on a dunned invoice after its letter was written: the list's "Noch zu
// zahlen", its footer and the wizard's proposal of the next level ask only what is left; taking
// the payment away again asks the whole letter again.
TEST_F(MahnungsAssistentTest, APaymentAfterTheLetterLowersWhatTheListAndTheProposalStillAsk)
{
    // On the real time, because the letter and the payment are both dated by the run of the test
    // and the invoice is moved back to be overdue now.
    setzeMahnungsUhr({});
    sql("update MOV_INVOICES set INVOICE_DATE = dateadd(-90 day to current_timestamp) where ID = 7101");
    std::int32_t brief = 0;
    {
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen(auswahl({7101}));
        ASSERT_TRUE(dm.AuswahlSperrenUndPruefen());
        TMahnOptionen o;
        o.MahnStufe = -1;
        dm.UeberspringenBestimmen(-1);
        const QList<std::int32_t> neu = dm.MahnungenErstellen(o);
        ASSERT_EQ(neu.size(), 1);
        brief = neu.first();
    }
    const auto offen = [&] {
        return wert(QStringLiteral("select TOTALGROSS_DEPOSIT_REDUCED_LC from MOV_DUNNINGS where ID = %1").arg(brief)).toDouble();
    };
    const double gesamt = wert(QStringLiteral("select TOTALGROSS_LC from MOV_DUNNINGS where ID = %1").arg(brief)).toDouble();
    ASSERT_GE(gesamt, 119.0);
    // Before the payment the letter asks for its whole total, so the drop seen later can only come
    // from the payment.
    ASSERT_NEAR(offen(), gesamt, 0.005);
    // Payments above this ID are the ones made here; the guard below deletes them and their
    // positions even when an assertion ends the test early.
    const int letzteZahlung = wert(QStringLiteral("select coalesce(max(ID), 0) from MOV_PAYMENTS")).toInt();
    const auto aufraeumen = qScopeGuard([&] {
        sql("delete from MOV_PAYMENT_POSITIONS where INVOICEID = 7101");
        sql(QStringLiteral("delete from MOV_PAYMENTS where ID > %1").arg(letzteZahlung));
    });

    // 50,00 € paid on the invoice, as its list's "Neue Zahlung erfassen..." books a down payment.
    const auto zahlen = [&] {
        using namespace ferolt::payments;
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        TZahlung z;
        EXPECT_EQ(ZahlungZuRechnungVorbelegen(&t, 7101, z), 0);
        z.ID = -1000;
        z.BankKontoID = wert(QStringLiteral("select min(ID) from BAS_BANKINGACCOUNTS where ID > 0")).toInt();
        // The same amount appears three times: as the payment's value, as its part not yet
        // assigned and as the down payment. All 50 go to the invoice and nothing stays unassigned.
        z.ZahlungsBetrag = TPreis{50.0, 50.0};
        TZahlungsZuordnungsOptionen o;
        o.Initialisieren();
        o.NichtZugeordneterBetragDerZahlung = 50.0;
        o.Anzahlung_Eintragen = true;
        o.Anzahlung_Betrag = 50.0;
        const std::int32_t id = ZahlungNachZuordnungsOptionenSpeichern(&t, z, o, true, true, true, true);
        // Committed before the function returns, as the letter's figure is then read in other
        // transactions.
        t.commit();
        return id;
    };
    ASSERT_GT(zahlen(), 0);
    // The stored figure of the letter itself follows the payment. For a letter over 124 it would
    // be 74.
    EXPECT_NEAR(offen(), gesamt - 50.0, 0.005);
    panel.show();
    TFR_Mahnungen01 *f = zeigen();
    ASSERT_NE(f, nullptr);
    f->view()->expandAll();
    const QLocale de(QLocale::German);
    EXPECT_EQ(anzeige(f->view(), brief, "TOTALGROSS_DEPOSIT_REDUCED_LC"), de.toString(gesamt - 50.0, 'f', 2) + QStringLiteral(" €"));
    {
        TFO_MahnungNeuDM dm;
        dm.MemTableFuellen(auswahl({}, {brief}));
        const TAusgewaehlterMahnungsVorgang *v = finde(dm.Mahnungen, brief);
        ASSERT_NE(v, nullptr);
        // A further letter would ask for the rest as well, so the proposal has to take the lowered
        // figure and not the total the letter was written with.
        EXPECT_NEAR(v->NochZuZahlen, gesamt - 50.0, 0.005);
    }
    MahnungenFrameFreigeben();

    {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        std::int32_t gesperrt = 0;
        // Deletes the payments of the invoice as the program does. 0 means that it went through;
        // the letter must then ask for its full total again.
        ASSERT_EQ(ferolt::payments::ZahlungenZuVorgangLoeschen(&t, 7101, ferolt::payments::VorgangsArtRechnung, true, gesperrt, false), 0);
        t.commit();
    }
    EXPECT_NEAR(offen(), gesamt, 0.005);

    // The letter being saved on another workstation does not hold the payment up: it is booked,
    // and the letter keeps its figure until that editor works it out anew.
    db::FbConnection anderswo;
    anderswo.attach(firma->dm->IB_ConnectionMain.params());
    {
        db::FbTransaction t(&anderswo);
        t.start();
        db::FbQuery q(&anderswo, &t);
        q.sql() << QStringLiteral("update MOV_DUNNINGS set NOTES = 'in Arbeit' where ID = %1").arg(brief);
        // The change stays uncommitted, so the other connection keeps the letter's row to itself
        // while the payment is booked.
        q.execute();
        // The payment must go through although the letter's row cannot be written. The 50 are
        // booked on the invoice, and the letter still shows its full total, as nobody could change
        // it.
        EXPECT_GT(zahlen(), 0);
        EXPECT_NEAR(wert(QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS where INVOICEID = 7101")).toDouble(), 50.0, 0.005);
        EXPECT_NEAR(offen(), gesamt, 0.005);
        // Gives the row free without keeping the note, before the connection is detached.
        t.rollback();
    }
    anderswo.detach();
}

// The program reads numbers in German: fees and rates typed into the options in German or English
// notation are the ones the letters charge, and the summary shows them as typed.
TEST_F(MahnungsAssistentTest, FeesAndRatesTypedInEitherNotationAreTheLettersOwn)
{
    // The default locale counts for the whole process, so the old one is kept and put back by the
    // destructor, also when an assertion returns early.
    const QLocale vorher;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Zurueck
    {
        QLocale l;
        ~Zurueck() { QLocale::setDefault(l); }
    } zurueck{vorher};
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({7101}, {7202}));
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(w.cxPageControl->currentIndex(), 2);
    // Marks the whole content before typing, so the digits replace the old value including its
    // suffix and are not added to it.
    const auto tippen = [](QDoubleSpinBox *feld, const char *text) {
        ASSERT_TRUE(feld->isEnabled());
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QString::fromLatin1(text));
    };
    w.Allgemein.Mahnstufe->setCurrentIndex(w.Allgemein.Mahnstufe->findData(3));
    // Typed past the cent: the fee is kept to the cent.
    tippen(w.Allgemein.Gebuehr, "7.4949");
    QTest::mouseClick(w.cxCheckAbweichend, Qt::LeftButton, {}, QPoint(5, w.cxCheckAbweichend->height() / 2));
    ASSERT_TRUE(w.cxCheckAbweichend->isChecked());
    // Here the dot groups thousands and the comma separates the decimals, giving 1234.50. In
    // "4.25" and "7.4949" the dot is the decimal sign; the field has to tell the two apart.
    tippen(w.Abweichend.Gebuehr, "1.234,5");
    if (!w.Abweichend.Zinsen->isChecked())
        QTest::mouseClick(w.Abweichend.Zinsen, Qt::LeftButton, {}, QPoint(5, w.Abweichend.Zinsen->height() / 2));
    tippen(w.Abweichend.ZinsPrivat, "4.25");
    tippen(w.Abweichend.ZinsGeschaeftlich, "8,75");
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    const QString text = w.cxMemoZusammenfassung->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Mahngebühr: \t1.234,50"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Für Privatkunden: \t\t4,25 %"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Mahngebühr: \t7,49"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Für Geschäftskunden: \t8,75 %"))) << text.toStdString();

    ASSERT_TRUE(dm.AuswahlSperrenUndPruefen());
    // The letter stands at level 2 and can go to the fixed level 3, so one letter remains to be
    // raised.
    ASSERT_EQ(dm.UeberspringenBestimmen(3), 1);
    const QList<std::int32_t> neu = dm.MahnungenErstellen(w.MahnOptionenLesen(false), w.MahnOptionenLesen(true));
    ASSERT_EQ(neu.size(), 2);
    // The invoice's letter (a business customer) and the raised one, as stored.
    EXPECT_NEAR(wert(QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = %1").arg(neu[0])).toDouble(), 1234.5, 0.001);
    // The business rate of 8.75 is expected. The private rate of 4.25 was typed as well and would
    // show here if the kind of customer were read wrongly.
    EXPECT_NEAR(wert(QStringLiteral("select DEFAULT_INTEREST_PERCENT from MOV_DUNNINGS where ID = %1").arg(neu[0])).toDouble(), 8.75, 0.001);
    // The fee must be stored as 7.49. The typed 7.4949 kept in full would differ by 0.0049, well
    // above the tolerance.
    EXPECT_NEAR(wert(QStringLiteral("select DUNNING_FEE_LC from MOV_DUNNINGS where ID = %1").arg(neu[1])).toDouble(), 7.49, 0.0001);
    EXPECT_EQ(wert(QStringLiteral("select DUNNING_LEVEL from MOV_DUNNINGS where ID = %1").arg(neu[1])).toInt(), 3);
}

// The summary tells the fee as the letters charge it: in the firm's amount format with its
// currency, for the chosen level and for a fee typed over it.
TEST_F(MahnungsAssistentTest, TheSummaryTellsTheFeeWithTheFirmsCurrency)
{
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen(auswahl({7101}, {7202}));
    TFO_MahnungNeu01 w(dm);
    zeigenUndAktivieren(w);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(w.cxPageControl->currentIndex(), 2);
    // Level 3 chosen by keys (the letter stands at 2): its configured fee goes into the field.
    w.Allgemein.Mahnstufe->setFocus();
    const int stufe3 = w.Allgemein.Mahnstufe->findData(3);
    ASSERT_GT(stufe3, 0);
    while (w.Allgemein.Mahnstufe->currentIndex() < stufe3)
        QTest::keyClick(w.Allgemein.Mahnstufe, Qt::Key_Down);
    // The configured fee of level 3 is read from the field and not written into the test, so the
    // expectation follows the configuration.
    const double gebuehr = w.Allgemein.Gebuehr->value();
    ASSERT_GT(gebuehr, 0);
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    ASSERT_EQ(w.cxPageControl->currentIndex(), 3);
    // Built with a dot and then turned to a comma, so it does not depend on the locale: a fee of
    // 7.5 is expected as "7,50 €".
    const QString soll = QStringLiteral("Mahngebühr: \t%1 \u20ac").arg(QString::number(gebuehr, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    QString text = w.cxMemoZusammenfassung->toPlainText();
    // Twice, because the summary has a part for the invoice and one for the letter, and both take
    // the general options here.
    EXPECT_EQ(text.count(soll), 2) << text.toStdString();

    QTest::mouseClick(w.ButtonZurueck, Qt::LeftButton);
    zahlTippen(w.Allgemein.Gebuehr, QStringLiteral("12,5"));
    QTest::mouseClick(w.ButtonWeiter, Qt::LeftButton);
    text = w.cxMemoZusammenfassung->toPlainText();
    // The typed fee replaces that of the level in both parts: "12,5" is shown as "12,50 €".
    EXPECT_EQ(text.count(QStringLiteral("Mahngebühr: \t12,50 \u20ac")), 2) << text.toStdString();
}

// Both option groups start with the firm's default interest: the box as configured, the two rates
// with their percent sign.
TEST_F(MahnungsAssistentTest, TheInterestOptionsStartWithTheFirmsDefaultInterest)
{
    TGrundEinstellungen *g = Global()->glKonfiguration->GrundEinstellungen();
    ASSERT_NE(g, nullptr);
    // A copy of the firm's interest settings; the destructor writes it back, since the
    // configuration outlives the test.
    const auto vorher = g->Verzugszinsen;
    struct Zurueck
    {
        TGrundEinstellungen *g;
        decltype(g->Verzugszinsen) v;
        ~Zurueck() { g->Verzugszinsen = v; }
    } zurueck{g, vorher};
    TFO_MahnungNeuDM dm;
    dm.MemTableFuellen({});
    for (const bool aktiv : {true, false}) {
        SCOPED_TRACE(aktiv);
        g->Verzugszinsen.Aktiv = aktiv;
        g->Verzugszinsen.ZinssatzPrivatkunden = 4.5;
        g->Verzugszinsen.ZinssatzGeschaeftskunden = 8.25;
        // The window takes the defaults over when it is created, so a new one is needed in each
        // round after the configuration has been changed.
        TFO_MahnungNeu01 w(dm);
        // The deviating group is checked too, although it is switched off at the start: its values
        // must be right as soon as the user turns it on.
        for (const auto *f : {&w.Allgemein, &w.Abweichend}) {
            EXPECT_EQ(f->Zinsen->isChecked(), aktiv);
            EXPECT_DOUBLE_EQ(f->ZinsPrivat->value(), 4.5);
            EXPECT_DOUBLE_EQ(f->ZinsGeschaeftlich->value(), 8.25);
            EXPECT_EQ(f->ZinsPrivat->suffix(), QStringLiteral(" %"));
            EXPECT_EQ(f->ZinsGeschaeftlich->suffix(), QStringLiteral(" %"));
        }
        EXPECT_EQ(w.MahnOptionenLesen(false).VerzugszinsenBerechnen, aktiv);
    }
}

// A dunned invoice turned wholly into credit notes owes nothing: its letter is not offered for a
// next level, as the invoice itself is not offered for a first letter; a partly credited one is.
TEST_F(MahnungsAssistentTest, ALetterOfAWhollyCreditedInvoiceIsNotRaised)
{
    rechnung(7109, 9, 60, 14);
    rechnung(7110, 10, 60, 14);
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7209, 'MA-T7209', timestamp '01.04.2016 10:00', 9, 'Kunde 9', 1, 7109, 119)");
    sql("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) values "
        "(7210, 'MA-T7210', timestamp '01.04.2016 10:00', 10, 'Kunde 10', 1, 7110, 119)");
    // State 2 is the invoice credited in whole, state 4 the one credited in part. The two letters
    // are alike otherwise, so the difference in the offer comes from this state.
    sql("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (7109, 2) matching (INSTANCE_ID)");
    sql("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (7110, 4) matching (INSTANCE_ID)");
    TFO_MahnungNeuDM dm;
    // Both letters are preselected. The choice must not bring back the letter of the credited
    // invoice, while the other one appears with its tick.
    dm.MemTableFuellen(auswahl({}, {7209, 7210}));
    EXPECT_EQ(finde(dm.Mahnungen, 7209), nullptr);
    ASSERT_NE(finde(dm.Mahnungen, 7210), nullptr);
    EXPECT_TRUE(finde(dm.Mahnungen, 7210)->Ausgewaehlt);
    // No credit state is entered for this letter's invoice, and it has to be offered just the
    // same.
    EXPECT_NE(finde(dm.Mahnungen, 7202), nullptr);
}
