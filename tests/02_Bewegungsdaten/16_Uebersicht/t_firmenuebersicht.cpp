// The start page on the demo company at Saturday 14.05.2016 10:00: figures, states, top ten,
// turnover comparison, appointments and the navigation to the lists.

#include "ForeignLocale.h"
#include "DemoCompany.h"
#include "OwnTransactionRead.h"
#include "TestFiles.h"
#include "Verkaufsbelege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/06_Mahnungen/uUN_MahnungsVorgang.h"
#include "02_Bewegungsdaten/16_Uebersicht/uFR_FirmenUebersicht01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QBarCategoryAxis>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QScopeGuard>
#include <QValueAxis>
#include <gtest/gtest.h>

using namespace ferolt::startpage;

namespace {

// Checks the start page against one demo database that the whole suite shares, with the clock, the
// user and the rights under the tests' control. Each test gets a new data module; it inserts rows
// by SQL or through a helper, lets the module read its figures or opens the page on it, and
// compares the result with sums worked out by hand. Clicks on the page arrive in a recorded list
// instead of opening other windows. Inserted rows outlast the test that wrote them, so tests
// delete them, compare with a count taken beforehand, or use months and IDs of their own.
const QDateTime Jetzt(QDate(2016, 5, 14), QTime(10, 0));

// One call of the page's navigation handler: the target list, the filter for it and a day. The day
// is valid only for a jump into the calendar.
struct Klick
{
    int bereich, status;
    QDate datum;
};

class FirmenUebersicht : public ::testing::Test
{
protected:
    // The database is built once for the suite and not for each test. Session data is loaded only
    // if that worked; SetUp reports the failure otherwise.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (firma->created())
            ferolt::lookups::loadSessionData(*Global());
    }
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        // Stops the test here when the database could not be made, before the connection below is
        // used.
        ASSERT_TRUE(firma && firma->created());
        // Calendar entries written with user -102 are therefore the user's own, and those of user
        // 1 belong to somebody else.
        currentuser::setSource([] { return -102; });
        // The rights check is shared by the whole program. The replacement captures this fixture,
        // so TearDown has to put the old one back before the fixture goes.
        alteRechte = gridAktionsDienste().rechtErteilt;
        // Looks into the set at each call, so a test can withdraw a right while the page is open
        // and see it take effect at the next refresh or click.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
        dm = std::make_unique<TFR_FirmenUebersichtDM>(&firma->dm->IB_ConnectionMain);
        // Every "today", "this year" and "last year" of the module hangs on this clock; some tests
        // move it to another month.
        dm->Uhr = [] { return Jetzt; };
        dm->OnFavoritenClickEvent = [this](QObject *, int b, int s, const QDate &d) { klicks.push_back({b, s, d}); };
    }
    void TearDown() override
    {
        // The page was built on a reference to the data module, so it has to go first.
        seite.reset();
        dm.reset();
        currentuser::setSource({});
        gridAktionsDienste().rechtErteilt = alteRechte;
    }
    void sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }
    // Gives the ID of the n-th product by ascending ID, counted from 1. A smaller n therefore
    // means a smaller ID, which the order of two equal turnovers in the top ten depends on.
    int produkt(int n)
    {
        return int(db::Field::toInt64(firstValue(&firma->dm->IB_ConnectionMain, nullptr, QStringLiteral("select ID from BAS_PRODUCTS where ID > 0 order by ID rows %1 to %1").arg(n)), QString()));
    }
    // Writes one calendar entry. A rule turns it into a recurring one (EVENTTYPE 1), and the
    // all-day flag sets OPTIONS to 1. An all-day entry is passed with its end at midnight of the
    // following day.
    void termin(int id, int benutzer, const char *betreff, const QDateTime &start, const QDateTime &ende, bool ganztaegig = false,
                const QString &regel = {})
    {
        sql(QStringLiteral("insert into MOV_CALENDAR_ENTRIES (ID, USERID, CAPTION, S_START, FINISH, EVENTTYPE, OPTIONS, S_STATE, ITEMKIND, "
                           "RECURRENCEINFO) values (%1, %2, '%3', '%4', '%5', %6, %7, %8, 0, %9)")
                .arg(id)
                .arg(benutzer)
                .arg(QString::fromUtf8(betreff))
                .arg(start.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
                .arg(ende.toString(QStringLiteral("dd.MM.yyyy hh:mm")))
                .arg(regel.isEmpty() ? 0 : 1)
                .arg(ganztaegig ? 1 : 0)
                .arg(ganztaegig ? 0 : 2)
                .arg(regel.isEmpty() ? QStringLiteral("null") : "'" + regel + "'"));
    }
    // Returns -1 when the module has no row with this label, which keeps a missing figure apart
    // from one that is 0.
    double kennzahl(const QString &label) const
    {
        for (const TKennzahl &k : dm->Kennzahlen)
            if (k.LABEL == label)
                return k.AMOUNT;
        return -1;
    }
    // Gives the index into Kennzahlen, which is also the number the page's action takes to find
    // its figure; -1 if there is no such row.
    int kennzahlZeile(const QString &label) const
    {
        for (size_t i = 0; i < dm->Kennzahlen.size(); ++i)
            if (dm->Kennzahlen[i].LABEL == label)
                return int(i);
        return -1;
    }
    // Lists the lines below one day of the appointment tree: group 0 is today, 1 tomorrow, 2 the
    // day after. A group that does not exist gives an empty list. The page has to be open.
    QStringList gruppe(int g) const
    {
        QStringList t;
        QTreeWidgetItem *item = seite->Termine->topLevelItem(g);
        for (int i = 0; item && i < item->childCount(); ++i)
            t << item->child(i)->text(0);
        return t;
    }
    // The turnover axis' labels as shown left of the plot, from the bottom up.
    static QStringList wertachse(TFR_FirmenUebersicht01 &s)
    {
        // The chart places its labels while events are processed; read earlier, their positions
        // would not be final.
        QApplication::processEvents();
        QChart *chart = static_cast<QChartView *>(s.Diagramm)->chart();
        const double links = chart->mapToScene(chart->plotArea().topLeft()).x();
        // Scene coordinates grow downwards. With the negated height as key the map sorts the
        // lowest label first: labels at 300 and 20 get the keys -300 and -20.
        QMap<double, QString> vonUnten;
        for (QGraphicsItem *item : chart->scene()->items())
            if (auto *t = dynamic_cast<QGraphicsTextItem *>(item);
                t && t->isVisible() && !t->toPlainText().isEmpty() && t->sceneBoundingRect().right() <= links + 1)
                vonUnten.insert(-t->sceneBoundingRect().center().y(), t->toPlainText());
        return vonUnten.values();
    }
    // Replaces the page of an earlier call. The new page is built before the old one is destroyed,
    // and references from the earlier call end with it.
    TFR_FirmenUebersicht01 &oeffnen(int breite = 1280)
    {
        seite = std::make_unique<TFR_FirmenUebersicht01>(*dm);
        seite->resize(breite, 760);
        seite->show();
        return *seite;
    }

    static testsupport::DemoCompany *firma;
    // Starts with every right these tests need. A test takes one away by its name, and the next
    // test has the full set again because the fixture is built anew.
    QSet<QString> rechte{"xAuswertungen_UmsatzauswertungAnzeigen", "xRechnungen_ListeAnzeigen", "xAngebote_ListeAnzeigen",
                         "xKalender_FremdeTermineAnzeigen", "xMahnungen_Neu", "xAuftraege_ListeAnzeigen",
                         "xLieferscheine_ListeAnzeigen", "xBestellungen_ListeAnzeigen", "xPreisanfragen_ListeAnzeigen",
                         "xAuswertungen_RohgewinnauswertungAnzeigen", "xBestellvorschlaege_ListeAnzeigen",
                         "xBestandsuebersicht_ListeAnzeigen", "xBriefe_ListeAnzeigen", "xProdukte_PreiseEinsehen"};
    std::function<bool(const QString &)> alteRechte;
    std::unique_ptr<TFR_FirmenUebersichtDM> dm;
    std::unique_ptr<TFR_FirmenUebersicht01> seite;
    std::vector<Klick> klicks;
};

testsupport::DemoCompany *FirmenUebersicht::firma = nullptr;

// Day figures, the turnover comparison and the top ten from one set of invoices and a credit
// note (none of the demo's documents lies in 2015 or 2016): the evaluations' figures, a credit
// note lowering the turnover of its own date.
TEST_F(FirmenUebersicht, UmsatzRohertragVergleichUndTopZehn)
{
    dm->KennzahlenAktualisieren();
    EXPECT_EQ(kennzahl("Umsatz heute:"), -1) << "no invoice today: no row, not a row with 0";
    EXPECT_EQ(kennzahl("Rohertrag heute:"), -1);

    const int a = produkt(1), b = produkt(2), c = produkt(3);
    testsupport::Verkaufsbelege belege(firma->dm->IB_ConnectionMain);
    // Writes an invoice with a single line of quantity 1 and returns what position() gives for
    // that line, since a credit note has to name the line it takes back.
    auto rechnung = [&](const char *datum, int p, double netto, double gewinn, bool storniert = false) {
        const QDateTime d = QDateTime::fromString(QString::fromLatin1(datum), QStringLiteral("dd.MM.yyyy HH:mm"));
        return belege.position(belege.rechnung(d, 3, QStringLiteral("Kunde"), 0, storniert), p, 1, netto, gewinn);
    };
    rechnung("14.05.2016 09:00", a, 40, 12);
    // Cancelled: neither its 99 of turnover nor its 20 of profit may appear in any sum below.
    rechnung("14.05.2016 09:30", a, 99, 20, true);
    const int maerz = rechnung("10.03.2016 12:00", b, 70, 20);
    belege.position(belege.rechnung(QDateTime(QDate(2016, 3, 10), QTime(12, 0)), 3, QStringLiteral("Kunde")), c, 1, 30, 10);
    rechnung("05.03.2015 00:00", a, 80, 10);
    rechnung("15.05.2016 00:00", c, 7, 7); // tomorrow at midnight: not today
    rechnung("14.05.2016 00:00", c, 3, 1);  // today's first moment counts
    rechnung("01.01.2015 00:00", b, 5, 1);  // last year's first moment
    rechnung("31.12.2016 23:59", b, 2, 1);  // this year's last minute
    // Today a tenth of March's product b is credited: today's turnover and May's fall by it, and
    // today's gross profit by a tenth of that invoice's 20.
    belege.gutschrift(QDateTime(QDate(2016, 5, 14), QTime(8, 0)), maerz, 0.1, 7);

    dm->KennzahlenAktualisieren();
    // 40 from nine o'clock and 3 from midnight, less the credit of 7, makes 36. The 7 dated 15 May
    // is not part of today.
    EXPECT_DOUBLE_EQ(kennzahl("Umsatz heute:"), 40 + 3 - 7);
    // The credit takes back a tenth of the quantity and with it a tenth of the line's profit of
    // 20, so 12 + 1 - 2 = 11.
    EXPECT_NEAR(kennzahl("Rohertrag heute:"), 12 + 1 - 2, 1e-9) << "the cancelled invoice's profit stays out";

    dm->UmsatzEntwicklungAktualisieren();
    // All twelve months are present, including those without any turnover.
    ASSERT_EQ(dm->UmsatzEntwicklung.size(), 12u);
    for (const TUmsatzMonat &m : dm->UmsatzEntwicklung) {
        // March has 70 + 30 = 100 and is not lowered by the credit, which belongs to May. May has
        // 40 + 7 + 3 - 7 = 43, December the 2 from its last minute.
        const double dies = m.ID == 3 ? 70 + 30 : m.ID == 5 ? 40 + 7 + 3 - 7 : m.ID == 12 ? 2 : 0;
        EXPECT_DOUBLE_EQ(m.REVENUE_THIS_YEAR, dies) << m.ID;
        EXPECT_DOUBLE_EQ(m.REVENUE_LAST_YEAR, m.ID == 3 ? 80 : m.ID == 1 ? 5 : 0) << m.ID;
        EXPECT_EQ(m.MONTH, QLocale(QLocale::German, QLocale::Germany).monthName(m.ID, QLocale::ShortFormat));
    }

    dm->TopFlopProdukteAktualisieren();
    ASSERT_EQ(dm->TopFlopProdukte.size(), 10u);
    // The ID is the rank, counted from 1 without gaps, also on rows that hold no product.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dm->TopFlopProdukte[size_t(i)].ID, i + 1);
    EXPECT_EQ(dm->TopFlopProdukte[0].PRODUCTID, b);
    // Product b: 70 in March, less the 7 credited, plus 2 in December, makes 65. Its 5 of January
    // 2015 belongs to the other year.
    EXPECT_DOUBLE_EQ(dm->TopFlopProdukte[0].REVENUE_LC, 70 - 7 + 2);
    db::FbQuery name(&firma->dm->IB_ConnectionMain);
    name.sql() << QStringLiteral("select BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = %1").arg(b);
    name.open();
    EXPECT_EQ(dm->TopFlopProdukte[0].BRIEF_DESCRIPTION_L01, name.fieldByIndex(0).asString());
    EXPECT_EQ(dm->TopFlopProdukte[1].PRODUCTID, a);
    EXPECT_DOUBLE_EQ(dm->TopFlopProdukte[1].REVENUE_LC, 40);
    EXPECT_EQ(dm->TopFlopProdukte[2].PRODUCTID, c);
    // Product c also reaches 40, level with a. The expected order puts a, the smaller ID, first.
    EXPECT_DOUBLE_EQ(dm->TopFlopProdukte[2].REVENUE_LC, 30 + 7 + 3);
    // Three products sold, so ranks 4 to 10 are filler rows that keep the list at ten.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(dm->TopFlopProdukte[size_t(i)].leer, i >= 3) << i;

    // The page: chart series titled with the years, in month order.
    TFR_FirmenUebersicht01 &s = oeffnen();
    // Series 0 is last year and series 1 this year; the values in both are indexed from 0, so 2 is
    // March and 4 is May.
    EXPECT_EQ(s.SerieTitel(0), "2015");
    EXPECT_EQ(s.SerieTitel(1), "2016");
    ASSERT_EQ(s.SerieWerte(0).size(), 12u);
    EXPECT_DOUBLE_EQ(s.SerieWerte(0)[2], 80);
    EXPECT_DOUBLE_EQ(s.SerieWerte(1)[2], 100);
    EXPECT_DOUBLE_EQ(s.SerieWerte(1)[4], 40 + 7 + 3 - 7);
    EXPECT_EQ(s.GridTopProdukte->topLevelItemCount(), 10);
    EXPECT_EQ(s.GridTopProdukte->topLevelItem(9)->text(0), "10");
    EXPECT_TRUE(s.GridTopProdukte->topLevelItem(0)->text(2).startsWith("65,00")) << s.GridTopProdukte->topLevelItem(0)->text(2).toStdString();
    EXPECT_TRUE(s.GridTopProdukte->topLevelItem(3)->text(2).isEmpty());
    EXPECT_EQ(s.RzLabelTop10Produkte->text(), "Top-10-Produkte 2016");
    EXPECT_EQ(s.LabelTitel->text(), QStringLiteral("Firmenübersicht vom 14.05.2016"));

    // Without the turnover right: figures, chart and top ten stay empty, the states show.
    rechte.remove("xAuswertungen_UmsatzauswertungAnzeigen");
    // Reads everything again under the reduced rights; taking the right away does not by itself
    // change the page.
    s.FrameAktualisieren();
    EXPECT_EQ(s.GridKennzahlen->topLevelItemCount(), 0);
    EXPECT_EQ(s.GridTopProdukte->topLevelItemCount(), 0);
    EXPECT_TRUE(s.SerieTitel(0).isEmpty());
    EXPECT_GT(s.GridVorgangsstatus->topLevelItemCount(), 0);

    // Invoice lines are found through the number of their invoice, so they have to be deleted
    // before the invoices are.
    sql(QStringLiteral("delete from MOV_CREDITS_POSITIONS where CREDITNO starting with 'GU-T'"));
    sql(QStringLiteral("delete from MOV_CREDITS where CREDITNO starting with 'GU-T'"));
    sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where INVOICEID in (select ID from MOV_INVOICES where INVOICENO starting with 'RE-T')"));
    sql(QStringLiteral("delete from MOV_INVOICES where INVOICENO starting with 'RE-T'"));
}

// The top ten names what sold this year: a product whose credit note took back its whole turnover,
// or more than it, is no top product and leaves its rank to the next one.
TEST_F(FirmenUebersicht, EinGanzGutgeschriebenesProduktIstKeinTopProdukt)
{
    // A scope guard also runs when an ASSERT leaves the test early. The documents have to go,
    // since they would change the turnover figures of other tests.
    const auto aufraeumen = qScopeGuard([&] {
        sql(QStringLiteral("delete from MOV_CREDITS_POSITIONS where CREDITNO starting with 'GU-T'"));
        sql(QStringLiteral("delete from MOV_CREDITS where CREDITNO starting with 'GU-T'"));
        sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where INVOICEID in (select ID from MOV_INVOICES where INVOICENO starting with 'RE-T')"));
        sql(QStringLiteral("delete from MOV_INVOICES where INVOICENO starting with 'RE-T'"));
    });
    const int a = produkt(1), b = produkt(2), c = produkt(3);
    testsupport::Verkaufsbelege belege(firma->dm->IB_ConnectionMain);
    const QDateTime maerz(QDate(2016, 3, 10), QTime(12, 0)), april(QDate(2016, 4, 2), QTime(9, 0));
    // Both products would rank on their invoices alone: a with 50, c with 20. After the credits a
    // stands at 0 and c at 20 - 25 = -5, so b leads with only 15.
    const int ganz = belege.position(belege.rechnung(maerz, 3, QStringLiteral("Kunde")), a, 2, 50, 10);
    const int mehr = belege.position(belege.rechnung(maerz, 3, QStringLiteral("Kunde")), c, 1, 20, 5);
    belege.position(belege.rechnung(maerz, 3, QStringLiteral("Kunde")), b, 1, 15, 5);
    // a wholly credited in April; c credited at more than it was invoiced for this year.
    belege.gutschrift(april, ganz, 2, 50);
    belege.gutschrift(april, mehr, 1, 25);

    dm->TopFlopProdukteAktualisieren();
    ASSERT_EQ(dm->TopFlopProdukte.size(), 10u);
    EXPECT_EQ(dm->TopFlopProdukte[0].PRODUCTID, b);
    EXPECT_DOUBLE_EQ(dm->TopFlopProdukte[0].REVENUE_LC, 15);
    // The products that dropped out leave no gap: rank 1 is b, and the nine ranks after it are
    // empty.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(dm->TopFlopProdukte[size_t(i)].ID, i + 1);
        EXPECT_EQ(dm->TopFlopProdukte[size_t(i)].leer, i >= 1) << i;
    }
    // The year runs from its first moment to its last: next year's first moment is none of it. Read
    // again, the ten ranks are ten.
    const int d = produkt(4), e = produkt(5);
    // The two edges of the year: midnight on 1 January 2016 counts, the same moment in 2017 does
    // not. Were it counted, product e would lead the list with 90.
    belege.position(belege.rechnung(QDateTime(QDate(2016, 1, 1), QTime(0, 0)), 3, QStringLiteral("Kunde")), d, 1, 12, 2);
    belege.position(belege.rechnung(QDateTime(QDate(2017, 1, 1), QTime(0, 0)), 3, QStringLiteral("Kunde")), e, 1, 90, 9);
    dm->TopFlopProdukteAktualisieren();
    // The second read must replace the rows of the first; added to them, the list would hold
    // twenty.
    dm->TopFlopProdukteAktualisieren();
    ASSERT_EQ(dm->TopFlopProdukte.size(), 10u);
    EXPECT_EQ(dm->TopFlopProdukte[0].PRODUCTID, b);
    EXPECT_EQ(dm->TopFlopProdukte[1].PRODUCTID, d);
    EXPECT_DOUBLE_EQ(dm->TopFlopProdukte[1].REVENUE_LC, 12);
    EXPECT_TRUE(dm->TopFlopProdukte[2].leer);
    TFR_FirmenUebersicht01 &s = oeffnen();
    ASSERT_EQ(s.GridTopProdukte->topLevelItemCount(), 10);
    EXPECT_TRUE(s.GridTopProdukte->topLevelItem(0)->text(2).startsWith("15,00")) << s.GridTopProdukte->topLevelItem(0)->text(2).toStdString();
    // Ranks 3 to 10 show their number only, with product and amount left blank.
    for (int i = 2; i < 10; ++i)
        EXPECT_TRUE(s.GridTopProdukte->topLevelItem(i)->text(1).isEmpty() && s.GridTopProdukte->topLevelItem(i)->text(2).isEmpty()) << i;
}

// A day whose credit note outweighs its invoices is a day below zero: the start page shows its
// turnover and gross profit as the evaluations do, and the chart reaches down to the month.
TEST_F(FirmenUebersicht, EinTagUnterNullZeigtSeineZahlenUndDasDiagrammReichtHinab)
{
    const auto aufraeumen = qScopeGuard([&] {
        sql(QStringLiteral("delete from MOV_CREDITS_POSITIONS where CREDITNO starting with 'GU-T'"));
        sql(QStringLiteral("delete from MOV_CREDITS where CREDITNO starting with 'GU-T'"));
        sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where INVOICEID in (select ID from MOV_INVOICES where INVOICENO starting with 'RE-T')"));
        sql(QStringLiteral("delete from MOV_INVOICES where INVOICENO starting with 'RE-T'"));
    });
    // A June no other case writes to: sold in May, wholly credited today.
    dm->Uhr = [] { return QDateTime(QDate(2016, 6, 20), QTime(10, 0)); };
    testsupport::Verkaufsbelege belege(firma->dm->IB_ConnectionMain);
    // The sale lies in May and its credit in June, so each month gets one side of it: May +70,
    // June -70. The profit of 20 is taken back in full as well, which makes today's gross profit
    // -20.
    const int mai = belege.position(belege.rechnung(QDateTime(QDate(2016, 5, 2), QTime(9, 0)), 3, QStringLiteral("Kunde")), produkt(1), 1, 70, 20);
    belege.gutschrift(QDateTime(QDate(2016, 6, 20), QTime(8, 0)), mai, 1, 70);

    TFR_FirmenUebersicht01 &s = oeffnen();
    QStringList kennzahlen;
    // The iterator visits the group headings as well as the figures; trimming takes the blanks off
    // the ends of the joined text.
    for (QTreeWidgetItemIterator it(s.GridKennzahlen); *it; ++it)
        kennzahlen << ((*it)->text(0) + QLatin1Char('|') + (*it)->text(1)).trimmed();
    EXPECT_TRUE(kennzahlen.contains(QStringLiteral("Umsatz heute:|-70,00 €"))) << kennzahlen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(kennzahlen.contains(QStringLiteral("Rohertrag heute:|-20,00 €"))) << kennzahlen.join(QLatin1Char(',')).toStdString();

    QChart *chart = static_cast<QChartView *>(s.Diagramm)->chart();
    const auto achsen = chart->axes(Qt::Vertical);
    ASSERT_EQ(achsen.size(), 1);
    auto *y = qobject_cast<QValueAxis *>(achsen.first());
    ASSERT_NE(y, nullptr);
    // Index 5 is June.
    EXPECT_DOUBLE_EQ(s.SerieWerte(1).at(5), -70);
    // Fixing the bottom of the axis at 0 would leave June outside the plot, so both ends are
    // checked against the data.
    EXPECT_LE(y->min(), -70) << "June's point lies below the chart";
    EXPECT_GE(y->max(), 70) << "May's point lies above the chart";
    const QStringList beschriftungen = wertachse(s);
    ASSERT_FALSE(beschriftungen.isEmpty());
    // The lowest and the highest label have to name the ends of the axis. The plain number is
    // comparable because these ends stay below a thousand and need no dot.
    EXPECT_EQ(beschriftungen.first(), QString::number(y->min(), 'f', 0)) << beschriftungen.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(beschriftungen.last(), QString::number(y->max(), 'f', 0)) << beschriftungen.join(QStringLiteral(", ")).toStdString();
}

// The turnover axis writes its amounts as the page's figures do: "2.000", not "2000".
TEST_F(FirmenUebersicht, UmsatzachseSchreibtTausenderMitPunkt)
{
    const auto aufraeumen = qScopeGuard([&] {
        sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where INVOICEID in (select ID from MOV_INVOICES where INVOICENO starting with 'RE-T')"));
        sql(QStringLiteral("delete from MOV_INVOICES where INVOICENO starting with 'RE-T'"));
    });
    // July, so that no other test's turnover shares the month and moves the axis.
    dm->Uhr = [] { return QDateTime(QDate(2016, 7, 20), QTime(10, 0)); };
    testsupport::Verkaufsbelege belege(firma->dm->IB_ConnectionMain);
    belege.position(belege.rechnung(QDateTime(QDate(2016, 7, 4), QTime(9, 0)), 3, QStringLiteral("Kunde")), produkt(1), 1, 25000, 2000);

    const QStringList beschriftungen = wertachse(oeffnen());
    // 25.000 € in July, the axis a tenth higher on round steps.
    EXPECT_EQ(beschriftungen, (QStringList{QStringLiteral("0"), QStringLiteral("10.000"), QStringLiteral("20.000"), QStringLiteral("30.000")}))
        << beschriftungen.join(QStringLiteral(", ")).toStdString();
}

// Open and unprinted quotes, and the dunning letters due, counted on top of the demo's rows.
TEST_F(FirmenUebersicht, OffeneUndUngedruckteAngeboteUndAnstehendeMahnungen)
{
    dm->KennzahlenAktualisieren();
    // A figure that is missing comes back as -1. Raised to 0 it can serve as the starting count
    // for the comparison below.
    const double offen = std::max(0.0, kennzahl("Offene Angebote:")), ungedruckt = std::max(0.0, kennzahl("Nicht gedruckte Angebote:"));
    const double mahnungen = std::max(0.0, kennzahl("Anstehende Mahnungen:"));
    // id, successor state, archived, locked
    const struct { int id, nachfolger, archiv, gesperrt; } angebote[] = {
        {9101, 3, 0, 0}, {9102, 3, 0, -1}, {9103, 3, -1, 0}, {9104, 1, 0, 0}};
    // State 3 stands for no successor here. Open are 9101 and 9102; unprinted, meaning not locked,
    // are 9101 and 9104. The archived 9103 counts for neither, so each of the two figures rises by
    // 2.
    for (const auto &a : angebote) {
        sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, CONTACTID, NAME1, ARCHIV, LOCKED, OFFER_STATE) values "
                           "(%1, 'AN-U%1', '10.05.2016', 3, 'Kunde', %2, %3, 0)")
                .arg(a.id)
                .arg(a.archiv)
                .arg(a.gesperrt));
        // Works whether or not the quote already has a process row. The column for orders carries
        // the state that varies; the others stay at 3.
        sql(QStringLiteral("update or insert into MOV_PROCESS_INFO_OFFERS (INSTANCE_ID, PROCESS_STATE_OFFERS, PROCESS_STATE_ORDERS, "
                           "PROCESS_STATE_DELIVERIES, PROCESS_STATE_INVOICES, PROCESS_STATE_CREDITS, PROCESS_STATE_PURCHASEORDERS, "
                           "PROCESS_STATE_PRICEINQUIRIES) values (%1, 3, %2, 3, 3, 3, 3, 3) matching (INSTANCE_ID)")
                .arg(a.id)
                .arg(a.nachfolger));
    }
    // Due for a first letter: 110 yes, 111 not yet, 112 dunning off; 113 has a level-1 letter, 114 the highest.
    const struct { int id; const char *datum; int aus; } rechnungen[] = {
        {9110, "01.04.2016", 0}, {9111, "10.05.2016", 0}, {9112, "01.04.2016", -1}, {9113, "01.03.2016", 0}, {9114, "01.02.2016", 0}};
    // Payment has 14 days and the first letter 10. For 1 April even both together end on 25 April,
    // before today's 14 May. For 10 May the 14 days alone reach 24 May, so nothing is due yet.
    for (const auto &r : rechnungen) {
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, PRICEKIND, CURRENCY, "
                           "EXCHANGERATE, PAYDAYS, DAYS_DUNNING1, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                           "TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED, INVOICE_STATE, DUNNING_INACTIVE) values (%1, '%2', 'RE-M%1', 3, 2, "
                           "'Kunde', 1, 1, 1, 14, 10, 1, 1, 1, 1, 1, 1, 10, 0, -1, 0, %3)")
                .arg(r.id)
                .arg(QLatin1String(r.datum))
                .arg(r.aus));
        sql(QStringLiteral("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID, PROCESS_STATE_CREDITS) values (%1, 3) matching (INSTANCE_ID)").arg(r.id));
    }
    // The highest level is a setting of the company, so it is asked for here; 3 stands in when
    // there are no settings.
    const int hoechste = AktiveGrundEinstellungen() ? AktiveGrundEinstellungen()->HoechsteAktiveMahnstufe() : 3;
    sql(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) "
                       "values (9213, 'MA-U1', '01.04.2016', 3, 'Kunde', 1, 9113, 1)"));
    sql(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, TOTALGROSS_LC) "
                       "values (9214, 'MA-U2', '01.04.2016', 3, 'Kunde', %1, 9114, 1)")
            .arg(hoechste));

    dm->KennzahlenAktualisieren();
    EXPECT_DOUBLE_EQ(kennzahl("Offene Angebote:"), offen + 2) << "open: not archived and no successor";
    EXPECT_DOUBLE_EQ(kennzahl("Nicht gedruckte Angebote:"), ungedruckt + 2) << "unlocked and not archived";
    // The two are 9110, due for its first letter, and 9113, due for the one after level 1. Invoice
    // 9114 has had the highest level, so no further letter follows.
    EXPECT_DOUBLE_EQ(kennzahl("Anstehende Mahnungen:"), mahnungen + 2);
    EXPECT_EQ(dm->Kennzahlen.front().ID, 1);

    // The dunning figure's button runs the wizard, not a list.
    TFR_FirmenUebersicht01 &s = oeffnen();
    int laeufe = 0;
    // Takes the place of the wizard: it only counts its runs and returns 0, with no letters
    // chosen.
    s.MahnungNeuAusfuehren = [&](QList<int> &, int &) { return ++laeufe, 0; };
    s.ActionUebersichtZuKennzahlAnzeigen(kennzahlZeile("Anstehende Mahnungen:"));
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(klicks.empty());

    // Print choice: the letters are marked printed with letterhead and template and committed;
    // nothing output rolls back.
    const auto gesperrt = [&](int id) {
        db::FbQuery q(&firma->dm->IB_ConnectionMain);
        q.sql() << QStringLiteral("select LOCKED, LASTPRINTLAYOUTID, LASTPRINTTEMPLATEID from MOV_DUNNINGS where ID = %1").arg(id);
        q.open();
        return QStringLiteral("%1/%2/%3").arg(q.fieldByIndex(0).asInteger()).arg(q.fieldByIndex(1).asInteger()).arg(q.fieldByIndex(2).asInteger());
    };
    // Starts both letters from known values, so that each later reading shows what the action did.
    sql("update MOV_DUNNINGS set LOCKED = 0, LASTPRINTLAYOUTID = 0, LASTPRINTTEMPLATEID = 0 where ID in (9213, 9214)");
    // The hooks are shared by the whole program, so a copy of them is kept and put back at the end
    // of this part.
    OutputHooks alt = outputHooks();
    QList<int> ausgegeben;
    bool nichtsAusgegeben = true;
    // Plays the printing: it reports each letter as printed with 5 and 7 and only then returns its
    // result. 255 means nothing was output, so the marks already set through the callback have to
    // be undone.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &gedruckt) {
        for (const TVorschauVorgaenge &v : l) {
            ausgegeben << v.ID;
            gedruckt(v.Art, v.ID, 5, 7, true, false);
        }
        return nichtsAusgegeben ? 255 : 0;
    };
    // The comma expression fills in the two letters and the print choice and then returns 2.
    // Choice 2 prints; choice 1, used further down, opens the preview.
    s.MahnungNeuAusfuehren = [](QList<int> &briefe, int &druck) { return briefe = {9213, 9214}, druck = 2, 2; };
    s.ActionAnstehendeMahnungenAnzeigen();
    EXPECT_EQ(ausgegeben, (QList<int>{9213, 9214}));
    EXPECT_EQ(gesperrt(9213), "0/0/0") << "nothing output: rolled back";
    // From here the printing reports success, and the same action has to commit the marks.
    nichtsAusgegeben = false;
    s.ActionAnstehendeMahnungenAnzeigen();
    EXPECT_EQ(gesperrt(9213), "-1/5/7");
    EXPECT_EQ(gesperrt(9214), "-1/5/7");
    TVorschauVorgangsListe vorschau;
    int erster = 0;
    // Keeps the first document's ID and a copy of the whole list, so that both can be checked
    // after the action has returned.
    outputHooks().VorgangsVorschauAnzeigen = [&](TVorgangsArt art, std::int32_t id, bool, TVorschauVorgangsListe &l) {
        EXPECT_EQ(art, 5);
        erster = id;
        vorschau = l;
        return 1;
    };
    s.MahnungNeuAusfuehren = [](QList<int> &briefe, int &druck) { return briefe = {9213, 9214}, druck = 1, 2; };
    s.ActionAnstehendeMahnungenAnzeigen();
    EXPECT_EQ(erster, 9213);
    ASSERT_EQ(vorschau.size(), 2);
    // The wizard passed on IDs only; number and name in the preview list have to be read from the
    // letters' rows.
    EXPECT_EQ(vorschau[0].Nummer, "MA-U1");
    EXPECT_EQ(vorschau[1].Nummer, "MA-U2");
    EXPECT_EQ(vorschau[0].Nachname, "Kunde");
    outputHooks() = alt;

    // Without the right only the missing-rights message.
    rechte.remove("xMahnungen_Neu");
    laeufe = 0;
    s.MahnungNeuAusfuehren = [&](QList<int> &, int &) { return ++laeufe, 0; };
    {
        // Answers the message box, which would otherwise wait for a user. The braces limit the
        // responder to this one call.
        ferolt::ui::ScriptedResponder antwort{ferolt::ui::ButtonOk};
        s.ActionAnstehendeMahnungenAnzeigen();
    }
    EXPECT_EQ(laeufe, 0);
}

// "Anstehende Mahnungen:" counts what its button's wizard then lists as due today and offers to
// raise: also an invoice of no product lines, which has no process info.
TEST_F(FirmenUebersicht, DerMahnungenZaehlerIstWasDerAssistentAnbietet)
{
    // The dunning clock is not part of the fixture, so it has to be reset here or later tests
    // would go on running with it.
    const auto aufraeumen = qScopeGuard([&] {
        sql(QStringLiteral("delete from MOV_INVOICES where ID in (9130, 9131, 9132)"));
        ferolt::dunning::setzeMahnungsUhr({});
    });
    // The wizard has a clock apart from the data module's. Both must stand at the same moment for
    // the two counts to agree.
    ferolt::dunning::setzeMahnungsUhr([] { return Jetzt; });
    // 9130 and 9131 due long ago (9131 exempt from dunning), 9132 not due yet.
    const struct { int id; const char *datum; const char *aus; } rechnungen[] = {
        {9130, "01.03.2016", "0"}, {9131, "01.03.2016", "-1"}, {9132, "12.05.2016", "0"}};
    for (const auto &r : rechnungen)
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, CONTACTID, CONTACT_KIND, NAME1, PRICEKIND, CURRENCY, "
                           "EXCHANGERATE, PAYDAYS, DAYS_DUNNING1, TOTALNET_LC, TOTALNET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                           "TOTALGROSS_REDUCED_FC, PAYMENT_STATE, CANCELLED, LOCKED, INVOICE_STATE, DUNNING_INACTIVE) values (%1, '%2', 'RE-N%1', 3, 2, "
                           "'Kunde', 1, 1, 1, 14, 10, 1, 1, 1, 1, 1, 1, 10, 0, -1, 0, %3)")
                .arg(r.id)
                .arg(QLatin1String(r.datum), QLatin1String(r.aus)));
    // Makes sure of the premise: these invoices have no process row, so a count that required one
    // would miss 9130.
    ASSERT_EQ(db::Field::toInt64(firstValue(&firma->dm->IB_ConnectionMain, nullptr,
                                            QStringLiteral("select count(*) from MOV_PROCESS_INFO_INVOICES where INSTANCE_ID in (9130, 9131)")),
                                 QString()),
              0);

    ferolt::dunning::TFO_MahnungNeuDM assistent;
    // Fills the wizard's lists without showing its window.
    assistent.MemTableFuellen({});
    QSet<int> heute;
    for (const auto &v : assistent.OffeneRechnungen)
        if (v.Faelligkeit == QStringLiteral("heute fällig"))
            heute.insert(v.VorgangsID);
    // Of the three only 9130 is offered: 9131 is exempt, and 9132 from 12 May is still inside its
    // 14 days to pay.
    EXPECT_TRUE(heute.contains(9130) && !heute.contains(9131) && !heute.contains(9132));

    dm->KennzahlenAktualisieren();
    // The figure covers first letters and follow-up letters. It is compared with the wizard's own
    // lists and not with a fixed number, since invoices from other tests may be among them.
    EXPECT_DOUBLE_EQ(kennzahl("Anstehende Mahnungen:"), double(heute.size() + assistent.Mahnungen.size()));
}

// Document states per kind, and their buttons.
TEST_F(FirmenUebersicht, VorgaengeJeStatus)
{
    dm->VorgangsstatusEinlesen();
    // Gives 0 for a state without a row, so that the count before inserting can be added to
    // directly.
    const auto anzahl = [&](int art, int status) {
        for (const TVorgangsstatusZeile &z : dm->Vorgangsstatus)
            if (z.INSTANCE_TYPE == art && z.STATE == status)
                return z.COUNT;
        return 0;
    };
    const int eins = anzahl(0, 1), drei = anzahl(0, 3);
    // Two quotes in state 1, one in state 3 and one in state 0. All are inserted as archived,
    // which takes them out of the open quotes but not out of this list.
    const struct { int id, status; } angebote[] = {{9301, 1}, {9302, 1}, {9303, 3}, {9304, 0}};
    for (const auto &a : angebote)
        sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, CONTACTID, NAME1, ARCHIV, LOCKED, OFFER_STATE) values "
                           "(%1, 'AN-S%1', '10.05.2016', 3, 'Kunde', -1, 0, %2)")
                .arg(a.id)
                .arg(a.status));
    dm->VorgangsstatusEinlesen();
    EXPECT_EQ(anzahl(0, 1), eins + 2) << "archived ones count too";
    EXPECT_EQ(anzahl(0, 3), drei + 1);
    EXPECT_EQ(anzahl(0, 0), 0) << "no row for state 0";

    TFR_FirmenUebersicht01 &s = oeffnen();
    QStringList gruppen;
    for (int i = 0; i < s.GridVorgangsstatus->topLevelItemCount(); ++i)
        gruppen << s.GridVorgangsstatus->topLevelItem(i)->text(0);
    EXPECT_EQ(gruppen.first(), "Angebote");
    QStringList kennzahlGruppen;
    for (int i = 0; i < s.GridKennzahlen->topLevelItemCount(); ++i)
        kennzahlGruppen << s.GridKennzahlen->topLevelItem(i)->text(0);
    EXPECT_TRUE(kennzahlGruppen.contains("Verkauf"));

    // A quote state row leads to the quotes with that state.
    int zeile = -1;
    for (size_t i = 0; i < dm->Vorgangsstatus.size(); ++i)
        if (dm->Vorgangsstatus[i].INSTANCE_TYPE == 0 && dm->Vorgangsstatus[i].STATE == 3)
            zeile = int(i);
    ASSERT_GE(zeile, 0);
    // Each button is named after the index of its row in the module's list and not after its place
    // in the tree, so the row is looked up first.
    auto *knopf = s.GridVorgangsstatus->findChild<QToolButton *>(QStringLiteral("Status%1").arg(zeile));
    ASSERT_TRUE(knopf);
    // A real mouse click tests that the button is connected, not just the action behind it.
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(klicks.size(), 1u);
    EXPECT_EQ(klicks[0].bereich, int(iabAngebote));
    // A state row passes its own state as the filter, whereas the key figures pass negative
    // numbers.
    EXPECT_EQ(klicks[0].status, 3);

    // Without the quotes' list right neither their figures nor their states show.
    rechte.remove("xAngebote_ListeAnzeigen");
    s.FrameAktualisieren();
    EXPECT_EQ(kennzahl("Offene Angebote:"), -1);
    EXPECT_EQ(kennzahl("Nicht gedruckte Angebote:"), -1);
    // The other kinds keep their figures: a right covers its own documents only.
    EXPECT_GT(kennzahl("Offene Rechnungen:"), 0);
    for (const TVorgangsstatusZeile &z : dm->Vorgangsstatus)
        EXPECT_NE(z.INSTANCE_TYPE, 0);
    EXPECT_NE(s.GridVorgangsstatus->topLevelItem(0)->text(0), "Angebote");
    sql("delete from MOV_OFFERS where ID between 9301 and 9304");
}

// A thousand documents read as a German writes the number: "1.000", in the figures and the states.
TEST_F(FirmenUebersicht, TausendVorgaengeMitTausenderpunkt)
{
    const auto aufraeumen = qScopeGuard([&] { sql("delete from MOV_OFFERS where ID between 20001 and 21000"); });
    // One block run by the server inserts the thousand rows, 20001 to 21000. Unlocked and not
    // archived, they raise the unprinted quotes, and with state 2 they land in a single state row.
    sql(QStringLiteral("execute block as declare i integer = 20001; begin while (i <= 21000) do begin "
                       "insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, CONTACTID, NAME1, ARCHIV, LOCKED, OFFER_STATE) "
                       "values (:i, 'AN-K' || :i, '10.05.2016', 3, 'Kunde', 0, 0, 2); i = i + 1; end end"));
    TFR_FirmenUebersicht01 &s = oeffnen();
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    // Looks at rows below a group only, so a heading with the same text cannot be mistaken for the
    // figure.
    const auto zeigt = [](QTreeWidget *grid, const QString &label) {
        for (QTreeWidgetItemIterator it(grid); *it; ++it)
            if ((*it)->parent() && (*it)->text(0) == label)
                return (*it)->text(1);
        return QString();
    };
    const double ungedruckt = kennzahl("Nicht gedruckte Angebote:");
    ASSERT_GE(ungedruckt, 1000);
    EXPECT_EQ(zeigt(s.GridKennzahlen, "Nicht gedruckte Angebote:"), deutsch.toString(qint64(ungedruckt)));
    const TVorgangsstatusZeile *zeile = nullptr;
    for (const TVorgangsstatusZeile &z : dm->Vorgangsstatus)
        if (z.INSTANCE_TYPE == 0 && z.STATE == 2)
            zeile = &z;
    ASSERT_TRUE(zeile);
    ASSERT_GE(zeile->COUNT, 1000);
    EXPECT_EQ(zeigt(s.GridVorgangsstatus, zeile->LABEL), deutsch.toString(qint64(zeile->COUNT)));
    // The comparison above takes its text from the locale; this line makes sure that there really
    // is a dot in it.
    EXPECT_TRUE(zeigt(s.GridVorgangsstatus, zeile->LABEL).contains(QLatin1Char('.')));

    // Each state stands under its own kind's group (the demo has letters' states beside the quotes').
    const QMap<int, QString> gruppeDerArt{{0, "Angebote"}, {1, "Aufträge"}, {2, "Lieferscheine"}, {6, "Briefe"}, {8, "Preisanfragen"}};
    QStringList erwartet, gezeigt;
    // The expected list keeps the module's order, so the page must match in sequence as well as in
    // grouping. A kind missing from the map would give an empty group name and fail the
    // comparison.
    for (const TVorgangsstatusZeile &z : dm->Vorgangsstatus)
        erwartet << gruppeDerArt.value(z.INSTANCE_TYPE) + QStringLiteral(" / ") + z.LABEL;
    for (int g = 0; g < s.GridVorgangsstatus->topLevelItemCount(); ++g)
        for (int i = 0; i < s.GridVorgangsstatus->topLevelItem(g)->childCount(); ++i)
            gezeigt << s.GridVorgangsstatus->topLevelItem(g)->text(0) + QStringLiteral(" / ") +
                           s.GridVorgangsstatus->topLevelItem(g)->child(i)->text(0);
    EXPECT_EQ(gezeigt, erwartet);
    QSet<int> arten;
    for (const TVorgangsstatusZeile &z : dm->Vorgangsstatus)
        arten << z.INSTANCE_TYPE;
    // With a single kind every state would stand under the right group by necessity, so the check
    // needs at least two.
    EXPECT_GE(arten.size(), 2);
}

TEST_F(FirmenUebersicht, TermineDerDreiTageUndMarkierteTage)
{
    // A Saturday, so the three groups of the page are Saturday 14, Sunday 15 and Monday 16 May.
    const QDate heute = Jetzt.date();
    const auto um = [](const QDate &d, int h) { return QDateTime(d, QTime(h, 0)); };
    termin(9401, -102, "Einzeltermin", um(heute, 8), um(heute, 9));
    // The series begins on Sunday 1 May. It is daily but limited to Saturdays, so it falls on 7
    // May and again today at nine.
    termin(9402, -102, "Serie", um(heute.addDays(-13), 9), um(heute.addDays(-13), 10), false, "FREQ=DAILY;BYDAY=SA");
    termin(9403, -102, "Inventur", QDateTime(heute, QTime(0, 0)), QDateTime(heute.addDays(1), QTime(0, 0)), true);
    // Weekly on Sundays since 3 April, which puts it on 15 May and also marks 22 May further down.
    termin(9404, -102, "Sonntagsrunde", um(QDate(2016, 4, 3), 11), um(QDate(2016, 4, 3), 12), false, "FREQ=WEEKLY;BYDAY=SU");
    termin(9405, 1, "Lager", um(heute, 14), um(heute, 15));
    termin(9406, -102, "Betriebsausflug", QDateTime(QDate(2016, 5, 18), QTime(0, 0)), QDateTime(QDate(2016, 5, 19), QTime(0, 0)), true);

    TFR_FirmenUebersicht01 &s = oeffnen();
    EXPECT_EQ(s.Termine->topLevelItem(0)->text(0), "Heute");
    // All-day entries come first, then the others by their hour, with the occurrence of a series
    // sorted in like a single entry. The entry of user 1 shows because the right to other users'
    // entries is granted.
    EXPECT_EQ(gruppe(0), (QStringList{"Ganztägig: Inventur", "08:00 Uhr: Einzeltermin", "09:00 Uhr: Serie", "14:00 Uhr: Lager"}));
    EXPECT_EQ(gruppe(1), (QStringList{"11:00 Uhr: Sonntagsrunde"}));
    EXPECT_EQ(gruppe(2), (QStringList{"keine Termine gefunden"}));

    // An all-day entry to midnight marks its day only.
    EXPECT_TRUE(dm->TagHatTermin(QDate(2016, 5, 18)));
    EXPECT_FALSE(dm->TagHatTermin(QDate(2016, 5, 19)));
    // Monday has nothing: neither series falls on it and the all-day entry comes two days later.
    EXPECT_FALSE(dm->TagHatTermin(QDate(2016, 5, 16)));
    EXPECT_TRUE(dm->TagHatTermin(QDate(2016, 5, 22)));
    // Days with an entry are set in bold in the calendar, and the day on which the all-day entry
    // merely ends is not.
    EXPECT_EQ(s.RzCalendar1->dateTextFormat(QDate(2016, 5, 18)).fontWeight(), QFont::Bold);
    EXPECT_NE(s.RzCalendar1->dateTextFormat(QDate(2016, 5, 19)).fontWeight(), QFont::Bold);

    // Other users' entries only with the right.
    rechte.remove("xKalender_FremdeTermineAnzeigen");
    s.FrameAktualisieren();
    EXPECT_FALSE(gruppe(0).contains("14:00 Uhr: Lager"));
    EXPECT_EQ(gruppe(0).size(), 3);

    // A double click on a day opens the calendar there.
    emit s.RzCalendar1->activated(QDate(2016, 5, 16));
    ASSERT_EQ(klicks.size(), 1u);
    EXPECT_EQ(klicks[0].bereich, int(iabKalender));
    // A jump to the calendar has a day and no state, hence -1.
    EXPECT_EQ(klicks[0].status, -1);
    EXPECT_EQ(klicks[0].datum, QDate(2016, 5, 16));

    sql("delete from MOV_CALENDAR_ENTRIES where ID between 9401 and 9406");
}

TEST_F(FirmenUebersicht, KalenderBlaetternUndSchmaleSeite)
{
    // Wide enough for both calendars whole beside each other.
    TFR_FirmenUebersicht01 &s = oeffnen(1400);
    EXPECT_TRUE(s.RzCalendar2->isVisible());
    s.RzCalendar1->setCurrentPage(2016, 11);
    s.RzCalendar1->setCurrentPage(2016, 12);
    // The second calendar shows the month after the first, so December leads into January of the
    // next year.
    EXPECT_EQ(s.RzCalendar2->yearShown(), 2017);
    EXPECT_EQ(s.RzCalendar2->monthShown(), 1);
    // The link works in both directions: turning the second one back to December takes the first
    // to November.
    s.RzCalendar2->setCurrentPage(2016, 12);
    EXPECT_EQ(s.RzCalendar1->monthShown(), 11);

    s.resize(700, 760);
    // The second calendar is hidden or shown in response to the resize, so the events have to be
    // processed before asking.
    QApplication::processEvents();
    EXPECT_FALSE(s.RzCalendar2->isVisible());
    s.resize(1400, 760);
    QApplication::processEvents();
    EXPECT_TRUE(s.RzCalendar2->isVisible());
}

TEST_F(FirmenUebersicht, KennzahlFuehrtZurListeNurMitRecht)
{
    TFR_FirmenUebersicht01 &s = oeffnen();
    // Every figure's group, target list and filter, by its label; IDs count from 1 in build order.
    const struct { const char *label; int gruppe, bereich, status; } erwartet[] = {
        {"EK-Warenwert:", 0, iabBestandsuebersicht, -1}, {"VK-Warenwert:", 0, iabBestandsuebersicht, -1},
        {"Offene Preisanfragen:", 1, iabPreisanfragen, -2}, {"Nicht gedruckte Preisanfragen:", 1, iabPreisanfragen, -4},
        {"Offene Bestellungen:", 1, iabBestellungen, -2}, {"Nicht gedruckte Bestellungen:", 1, iabBestellungen, -4},
        {"Offene Bestellvorschläge:", 1, iabBestellvorschlaege, -2}, {"Offene Angebote:", 2, iabAngebote, -2},
        {"Nicht gedruckte Angebote:", 2, iabAngebote, -4}, {"Offene Aufträge:", 2, iabAuftraege, -2},
        {"Nicht gedruckte Aufträge:", 2, iabAuftraege, -4}, {"Offene Lieferscheine:", 2, iabLieferscheine, -2},
        {"Nicht gedruckte Lieferscheine:", 2, iabLieferscheine, -4}, {"Offene Rechnungen:", 3, iabRechnungen, -2},
        {"Nicht gedruckte Rechnungen:", 3, iabRechnungen, -4}, {"Anstehende Mahnungen:", 3, iabMahnungen, -2}};
    // Counts the figures that have a match in the table. The day's turnover and gross profit are
    // not in it, so the comparison further down also needs a database without any invoice on 14
    // May 2016.
    int gefunden = 0;
    for (size_t i = 0; i < dm->Kennzahlen.size(); ++i) {
        const TKennzahl &k = dm->Kennzahlen[i];
        EXPECT_EQ(k.ID, int(i) + 1);
        // A figure with nothing to count has no row at all.
        EXPECT_GT(k.AMOUNT, 0);
        for (const auto &e : erwartet)
            if (k.LABEL == QString::fromUtf8(e.label)) {
                ++gefunden;
                EXPECT_EQ(k.ENTRY_TYPE, e.gruppe) << e.label;
                EXPECT_EQ(k.DATA_TYPE, e.bereich) << e.label;
                EXPECT_EQ(k.STATE, e.status) << e.label;
            }
    }
    EXPECT_EQ(gefunden, int(dm->Kennzahlen.size())) << "no figure with another label";
    // The table holds sixteen labels; those whose count is 0 in the demo data may be absent.
    EXPECT_GE(gefunden, 12) << "the demo has most of the figures";
    const int zeile = kennzahlZeile("Offene Rechnungen:");
    ASSERT_GE(zeile, 0) << "the demo has open invoices";
    s.ActionUebersichtZuKennzahlAnzeigen(zeile);
    ASSERT_EQ(klicks.size(), 1u);
    EXPECT_EQ(klicks[0].bereich, int(iabRechnungen));
    EXPECT_EQ(klicks[0].status, -2);
    // Only the calendar gets a day; for a list the date stays invalid.
    EXPECT_FALSE(klicks[0].datum.isValid());

    rechte.remove("xRechnungen_ListeAnzeigen");
    int meldungen = 0;
    {
        ferolt::ui::ScriptedResponder antwort{ferolt::ui::ButtonOk};
        // The page was not refreshed after the right was taken away, so the row is still there.
        // The click itself has to check the right and answer with a message.
        s.ActionUebersichtZuKennzahlAnzeigen(zeile);
        meldungen = int(antwort.requests().size());
    }
    EXPECT_EQ(klicks.size(), 1u);
    EXPECT_EQ(meldungen, 1);

    // Unassigned: a click does nothing.
    dm->OnFavoritenClickEvent = {};
    rechte.insert("xRechnungen_ListeAnzeigen");
    // Calling an empty std::function would throw, so the page has to test the handler first. The
    // right is granted again to make the missing handler the only reason why nothing happens.
    s.ActionUebersichtZuKennzahlAnzeigen(zeile);
    EXPECT_EQ(klicks.size(), 1u);
}

// The stock values are sums of prices: a user who may open the stock overview but not see prices
// (its value columns read "---") finds them on the start page neither.
TEST_F(FirmenUebersicht, WarenwerteNurMitDemRechtPreiseZuSehen)
{
    const auto labels = [this] {
        QStringList l;
        for (const TKennzahl &k : dm->Kennzahlen)
            l << k.LABEL;
        return l;
    };
    // The first pass shows that the demo data has both stock values. Only then does their absence
    // in the second pass say something about the right.
    for (const bool recht : {true, false}) {
        SCOPED_TRACE(recht);
        if (!recht)
            rechte.remove("xProdukte_PreiseEinsehen");
        // Removes the old page before the next is made, so the two never exist side by side.
        seite.reset();
        TFR_FirmenUebersicht01 &s = oeffnen();
        QStringList gezeigt;
        for (QTreeWidgetItemIterator it(s.GridKennzahlen); *it; ++it)
            gezeigt << (*it)->text(0);
        for (const char *label : {"EK-Warenwert:", "VK-Warenwert:"}) {
            // Checked in the module and on the page: the values must not even be read into the
            // list, not merely hidden from view.
            EXPECT_EQ(labels().contains(QLatin1String(label)), recht) << label;
            EXPECT_EQ(gezeigt.contains(QLatin1String(label)), recht) << label << " " << gezeigt.join(u'|').toStdString();
        }
        EXPECT_TRUE(labels().contains(QStringLiteral("Offene Rechnungen:")));
    }
}

} // namespace

namespace {

// The main window's entries: one frame, re-parented on each display, detached on close.
TEST_F(FirmenUebersicht, AnzeigenSchliessenUndFreigeben)
{
    // These functions keep a page and a data module of their own, apart from the ones the fixture
    // holds.
    QWidget panel1, panel2;
    TFR_FirmenUebersicht01 *f = FirmenUebersichtAnzeigen(nullptr, &panel1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->parentWidget(), &panel1);
    ASSERT_TRUE(FirmenUebersichtDM());
    FirmenUebersichtSchliessen();
    // Without a parent the page outlives the panel it was shown in; a child widget would be
    // deleted together with it.
    EXPECT_EQ(f->parentWidget(), nullptr);
    EXPECT_EQ(FirmenUebersichtAnzeigen(nullptr, &panel2), f);
    EXPECT_EQ(f->parentWidget(), &panel2);
    // Ends the shared page and its data module. It comes while the second panel still exists, so
    // the last line can see that the page has left it.
    FirmenUebersichtFreigeben();
    EXPECT_EQ(FirmenUebersichtDM(), nullptr);
    EXPECT_TRUE(panel2.findChildren<TFR_FirmenUebersicht01 *>().isEmpty());
}

} // namespace

// Every label of the turnover axis stands whole inside the chart, the top one ("1.000") too: its
// upper half lay above the chart's edge and was cut off.
TEST_F(FirmenUebersicht, DieObersteBeschriftungDerUmsatzachseStehtGanzImDiagramm)
{
    TFR_FirmenUebersicht01 &s = oeffnen(827);
    // Opening always uses a height of 760, so the smaller height is set afterwards.
    s.resize(827, 690);
    QApplication::processEvents();
    auto *view = static_cast<QChartView *>(s.Diagramm);
    // Painting the view once brings the layout of the labels up to date before they are measured.
    view->grab();
    QChart *chart = view->chart();
    const double links = chart->mapToScene(chart->plotArea().topLeft()).x();
    const QRect sichtbar = view->viewport()->rect();
    int beschriftungen = 0;
    for (QGraphicsItem *item : chart->scene()->items())
        if (auto *t = dynamic_cast<QGraphicsTextItem *>(item);
            t && t->isVisible() && !t->toPlainText().isEmpty() && t->sceneBoundingRect().right() <= links + 1) {
            // The ink of the text: its font's line inside the item's margin.
            const QFontMetricsF fm(t->font());
            // The item's rectangle includes an empty margin that may pass the edge without
            // anything being cut. Only the area of the text itself is compared with the visible
            // part.
            const double rand = t->document()->documentMargin();
            const QRectF tinte = t->mapRectToScene(QRectF(rand, rand, fm.horizontalAdvance(t->toPlainText()), fm.height()));
            const QRect imBild = view->mapFromScene(tinte).boundingRect();
            EXPECT_TRUE(sichtbar.contains(imBild)) << t->toPlainText().toStdString() << " at " << imBild.y() << ".." << imBild.bottom();
            ++beschriftungen;
        }
    // Without this the test would also pass if the loop found no label at all.
    EXPECT_GE(beschriftungen, 3);
}

// The opening size of the main window (1024 x 768) leaves the page about 827 x 690: the month
// calendars show every day name and the Sunday column, the chart every month label, the key
// figures every label whole.
TEST_F(FirmenUebersicht, BeiDerStartgroesseIstJedeBeschriftungGanz)
{
    TFR_FirmenUebersicht01 &s = oeffnen(827);
    s.resize(827, 690);
    QApplication::processEvents();

    // The calendar widget draws its days in a table inside it, which is the only way to get at the
    // column widths.
    auto *tabelle = s.RzCalendar1->findChild<QTableView *>();
    ASSERT_TRUE(tabelle);
    const QFontMetrics fm(tabelle->font());
    int breite = 0;
    for (int c = 0; c < tabelle->model()->columnCount(); ++c) {
        // The column of week numbers counts towards the total width, though its own text is not
        // measured.
        breite += tabelle->columnWidth(c);
        if (c == 0)
            continue; // the week numbers
        // Row 0 of the calendar's table holds the names of the days.
        const QString tag = tabelle->model()->data(tabelle->model()->index(0, c)).toString();
        EXPECT_GE(tabelle->columnWidth(c), fm.horizontalAdvance(tag) + 2) << tag.toStdString();
    }
    EXPECT_LE(breite, tabelle->viewport()->width()) << "the Sunday column shows whole";

    auto *chart = static_cast<QChartView *>(s.Diagramm)->chart();
    const auto achsen = chart->axes(Qt::Horizontal);
    ASSERT_EQ(achsen.size(), 1);
    auto *x = static_cast<QBarCategoryAxis *>(achsen.first());
    EXPECT_EQ(x->categories().size(), 12) << "the axis keeps distinct labels only";
    EXPECT_FALSE(x->truncateLabels()) << "the axis would cut them by its own measure";
    const QFontMetrics mfm(x->labelsFont());
    // The plot is shared out evenly, so each month has a twelfth of its width for its label.
    const double proMonat = chart->plotArea().width() / 12;
    for (const QString &m : x->categories()) {
        // A label that is turned takes up the height of its line along the axis and no longer the
        // length of its text.
        const double noetig = x->labelsAngle() == 0 ? mfm.horizontalAdvance(m) : mfm.height();
        EXPECT_LE(noetig, proMonat) << m.toStdString();
    }

    QTreeWidget *k = s.GridKennzahlen;
    const QFontMetrics kfm(k->font());
    int zeilen = 0;
    for (int g = 0; g < k->topLevelItemCount(); ++g)
        for (int i = 0; i < k->topLevelItem(g)->childCount(); ++i) {
            QTreeWidgetItem *z = k->topLevelItem(g)->child(i);
            // A child row is indented once; the cell keeps a small margin. A long label wraps
            // at its blank: its row is as high as the lines, each word fits.
            const int platz = k->columnWidth(0) - k->indentation() - 6;
            for (const QString &wort : z->text(0).split(QLatin1Char(' ')))
                EXPECT_GE(platz, kfm.horizontalAdvance(wort)) << z->text(0).toStdString();
            // The height of 1000 only stands for unlimited room; what comes back is the height the
            // wrapped label needs at this width.
            const QRect noetig = kfm.boundingRect(QRect(0, 0, platz, 1000), Qt::TextWordWrap, z->text(0));
            EXPECT_GE(k->visualItemRect(z).height(), noetig.height()) << z->text(0).toStdString();
            EXPECT_GE(k->columnWidth(1), kfm.horizontalAdvance(z->text(1))) << z->text(1).toStdString();
            ++zeilen;
        }
    // Makes sure that the loops had rows to measure.
    EXPECT_GT(zeilen, 5);
}

// Every month of the turnover chart shows its label under the axis, December too, however narrow
// the chart's column.
TEST_F(FirmenUebersicht, JederMonatDesDiagrammsStehtUnterDerAchse)
{
    // From a narrow page to a wide one. Each pass opens a new page, which ends the one before it.
    for (int breite : {700, 760, 827, 1280}) {
        SCOPED_TRACE(breite);
        TFR_FirmenUebersicht01 &s = oeffnen(breite);
        QApplication::processEvents();
        auto *view = static_cast<QChartView *>(s.Diagramm);
        view->grab();
        QStringList gezeigt;
        for (QGraphicsItem *item : view->scene()->items())
            if (auto *text = dynamic_cast<QGraphicsTextItem *>(item); text && text->isVisible())
                gezeigt << text->toPlainText();
        // The whole name has to appear: a label cut short with dots would not be equal to any of
        // these.
        for (const QString &monat : {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"})
            EXPECT_TRUE(gezeigt.contains(monat)) << monat.toStdString() << ": " << gezeigt.join(QLatin1Char(',')).toStdString();
    }
}

// The start page of a firm just made in the company management: its day's figures at nothing and
// "keine" where nothing is open, never blank boxes, and a chart axis of distinct round values.
TEST_F(FirmenUebersicht, EineLeereFirmaZeigtNullUndKeineUndEineAchseInGanzenSchritten)
{
    const QString datei = firma->programm.path() + QStringLiteral("/Database/KOPUDB2.fdb");
    createCompanyDatabase(datei, firma->demo.iniFile, firma->programm.path(), false);
    // The main connection on the new company for the test's length, as a logon to it puts it.
    db::FbConnection &haupt = firma->dm->IB_ConnectionMain;
    // A copy of the parameters, kept so that the guard below can bring the connection back to the
    // demo company.
    const db::ConnectionParams demo = haupt.params();
    db::ConnectionParams p = demo;
    p.database = datei;
    // Open work has to be ended before the connection is detached.
    if (firma->dm->IB_TransactionMain.isActive())
        firma->dm->IB_TransactionMain.commit();
    haupt.detach();
    haupt.attach(p);
    // The page and the module use this connection, so they go before it is switched back. TearDown
    // later finds both pointers empty, which does no harm. The guard matters to the whole suite,
    // since all tests share the connection.
    const auto zurueck = qScopeGuard([&] {
        seite.reset();
        dm.reset();
        if (firma->dm->IB_TransactionMain.isActive())
            firma->dm->IB_TransactionMain.commit();
        haupt.detach();
        haupt.attach(demo);
    });
    // Takes the place of the module from SetUp, so the clock has to be set again. No click handler
    // is set, as nothing is clicked here.
    dm = std::make_unique<TFR_FirmenUebersichtDM>(&haupt);
    dm->Uhr = [] { return Jetzt; };
    TFR_FirmenUebersicht01 &s = oeffnen();
    // The module has no figures at all, so the zeros and the "keine" below are put in by the page
    // itself.
    EXPECT_TRUE(dm->Kennzahlen.empty());
    QStringList kennzahlen;
    for (QTreeWidgetItemIterator it(s.GridKennzahlen); *it; ++it)
        kennzahlen << ((*it)->text(0) + QLatin1Char('|') + (*it)->text(1)).trimmed();
    ASSERT_GE(kennzahlen.size(), 3) << kennzahlen.join(QLatin1Char(',')).toStdString();
    // Entry 0 is the heading of the group, so the two figures of the day stand at 1 and 2.
    EXPECT_TRUE(kennzahlen.at(1).startsWith(QStringLiteral("Umsatz heute:|0,00"))) << kennzahlen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(kennzahlen.at(2).startsWith(QStringLiteral("Rohertrag heute:|0,00"))) << kennzahlen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(kennzahlen.contains(QStringLiteral("Offene Vorgänge:|keine"))) << kennzahlen.join(QLatin1Char(',')).toStdString();
    ASSERT_EQ(s.GridVorgangsstatus->topLevelItemCount(), 1);
    EXPECT_EQ(s.GridVorgangsstatus->topLevelItem(0)->text(0), QStringLiteral("keine"));

    QChart *chart = static_cast<QChartView *>(s.Diagramm)->chart();
    const auto achsen = chart->axes(Qt::Vertical);
    ASSERT_EQ(achsen.size(), 1);
    auto *y = qobject_cast<QValueAxis *>(achsen.first());
    ASSERT_NE(y, nullptr);
    QStringList beschriftungen;
    // Works out the value at each tick and rounds it to a whole number. An axis from 0 to 1 with
    // five ticks would read 0, 0, 0, 1, 1, and the set below would keep two of the five.
    for (int i = 0; i < y->tickCount(); ++i)
        beschriftungen << QString::asprintf("%.0f", y->min() + i * (y->max() - y->min()) / (y->tickCount() - 1));
    EXPECT_EQ(QSet<QString>(beschriftungen.begin(), beschriftungen.end()).size(), beschriftungen.size())
        << beschriftungen.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(y->min(), 0);

    // Without the right to the evaluations the key-figure box stays empty.
    rechte.remove("xAuswertungen_UmsatzauswertungAnzeigen");
    // The zeros belong to the evaluations as much as real amounts do, so they disappear with the
    // right.
    s.FrameAktualisieren();
    EXPECT_EQ(s.GridKennzahlen->topLevelItemCount(), 0);
}

// On a machine set up in English the page stays German: the months of the turnover chart and of
// its data are the German ones ("Mär", "Mai", "Okt"), not "Mar", "May", "Oct".
TEST_F(FirmenUebersicht, MonateAuchAufEinemEnglischEingerichtetenRechnerDeutsch)
{
    // Set before the module reads and the page is built, so that both work under the foreign
    // setting.
    ForeignLocale englisch;
    const QLocale deutsch(QLocale::German, QLocale::Germany);
    dm->UmsatzEntwicklungAktualisieren();
    ASSERT_EQ(dm->UmsatzEntwicklung.size(), 12u);
    for (const TUmsatzMonat &m : dm->UmsatzEntwicklung)
        EXPECT_EQ(m.MONTH, deutsch.monthName(m.ID, QLocale::ShortFormat)) << m.ID;
    TFR_FirmenUebersicht01 &s = oeffnen();
    auto *chart = static_cast<QChartView *>(s.Diagramm)->chart();
    const auto achsen = chart->axes(Qt::Horizontal);
    ASSERT_EQ(achsen.size(), 1);
    // Written out here and not taken from the locale, so the axis is held against fixed names and
    // not against the source the module is compared with above.
    const QStringList erwartet{"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    EXPECT_EQ(static_cast<QBarCategoryAxis *>(achsen.first())->categories(), erwartet)
        << static_cast<QBarCategoryAxis *>(achsen.first())->categories().join(QLatin1Char(',')).toStdString();
}
