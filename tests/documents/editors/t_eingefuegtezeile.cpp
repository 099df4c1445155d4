// A row made by "Neue Zeile einfügen" takes what a person types into it as the first row does.

#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/02_Auftraege/uFR_AuftragNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace ferolt::processing;
using ferolt::documenteditors::DocumentEditingFrameBase;

namespace {

// Types products and quantities into the positions grid of a new document through key and mouse
// events and compares an inserted row with the first one. One demo company serves the whole suite,
// while each test gets its own transaction, host widget and processing object, and TearDown rolls
// the transaction back. The parameter pairs a document kind with the number of a partner to type
// into it. neuesDokument opens the editor frame, the tests look up its widgets by object name, and
// tasten sends keys to whichever widget has the focus, so the host window must be active before a
// row is typed.
struct EinfuegeArt
{
    int art;
    const char *partner;
};

class EingefuegteZeile : public ::testing::TestWithParam<EinfuegeArt>
{
protected:
    // Runs once for the suite. If the company could not be created it returns early, and SetUp
    // then fails the tests one by one.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (!firma->created())
            return;
        ferolt::lookups::loadSessionData(*Global());
        // These registrations match the seven kinds of the instantiation below; a kind added there
        // belongs here too.
        AngebotsBearbeitungRegistrieren();
        AuftragsBearbeitungRegistrieren();
        LieferscheinBearbeitungRegistrieren();
        RechnungsBearbeitungRegistrieren();
        GutschriftsBearbeitungRegistrieren();
        BestellungsBearbeitungRegistrieren();
        PreisanfrageBearbeitungRegistrieren();
    }
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown, which is why TearDown checks
        // its pointers before use.
        ASSERT_TRUE(firma && firma->created());
        db::TransactionOptions o;
        // Without waiting, a lock conflict is reported at once instead of holding up the test run.
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain, o);
        trans->start();
        host = std::make_unique<QWidget>();
        // A layout made with a parent installs itself on that widget and is owned by it, so no
        // pointer is kept.
        new QVBoxLayout(host.get());
        host->resize(1400, 900);
        host->show();
        // The current user is fixed for the length of one test; TearDown sets an empty source
        // again so that the next test does not inherit it.
        currentuser::setSource([] { return -102; });
    }
    void TearDown() override
    {
        currentuser::setSource({});
        if (verarbeitung)
            verarbeitung->AlleDatenModuleFreigeben();
        // The order goes from user to used: first the modules, then their processing object, then
        // the host of the frames, and the transaction they were opened with last.
        verarbeitung.reset();
        host.reset();
        if (trans && trans->isActive())
            trans->rollback();
        trans.reset();
    }
    // Reads inside the test's own transaction, so uncommitted rows are seen. Without a row it
    // returns an invalid QVariant, which toInt turns into 0.
    QVariant wert(const QString &select)
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << select;
        q.open();
        return q.eof() ? QVariant() : q.fieldByIndex(0).value();
    }
    // A new document of the kind under test, opened as the list's "Neu..." opens it.
    DocumentEditingFrameBase *neuesDokument()
    {
        // The fixture keeps the processing object because the returned frame hangs on its module.
        // A second call in the same test destroys the first object, so pointers taken from it must
        // not be used afterwards.
        verarbeitung = std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(GetParam().art));
        if (verarbeitung->newDocument(trans.get(), {}, host.get()) != 0)
            return nullptr;
        // A module or frame of another type ends as null here, and the tests assert on that.
        auto *m = dynamic_cast<PositionDocumentModule *>(verarbeitung->moduleAt(0));
        return m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }
    // The tool button a person clicks for "Neue Zeile einfügen".
    static QToolButton *neueZeileKnopf(QWidget *f)
    {
        // The button is found by the action it carries, not by a name of its own.
        QAction *neueZeile = f->findChild<QAction *>(QStringLiteral("ActionLeerePositionEinfuegen"));
        for (QToolButton *b : f->findChildren<QToolButton *>())
            if (b->defaultAction() == neueZeile)
                return b;
        return nullptr;
    }
    static void tasten(const QString &text)
    {
        // The focus is asked for again at each character, because a key can open a cell editor
        // that takes the following ones. The cast to char suits ASCII text such as "P-30001".
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    }

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<TVorgangsVerarbeitung> verarbeitung;
};

testsupport::DemoCompany *EingefuegteZeile::firma = nullptr;

// Typed as a person types: the product's number, Tab, the quantity, Return. An inserted row is
// priced as the first row is, and no message about a missing price takes the quantity typed
// next; between rows as well as at the end.
TEST_P(EingefuegteZeile, TakesTheProductAndQuantityTypedIntoItAsTheFirstRowDoes)
{
    const EinfuegeArt a = GetParam();
    DocumentEditingFrameBase *f = neuesDokument();
    ASSERT_NE(f, nullptr);
    auto *nummer = f->findChild<QLineEdit *>(QStringLiteral("cxTextEditSucheKundennummer"));
    ASSERT_NE(nummer, nullptr);
    nummer->setFocus();
    // The partner comes before the first row, because the prices compared later are those for this
    // partner.
    QTest::keyClicks(nummer, QString::fromLatin1(a.partner));
    QTest::keyClick(nummer, Qt::Key_Return);
    auto *g = f->findChild<ferolt::editors::PositionsGrid *>();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridBody *body = g->gridControl()->body();
    grid::GridColumn *produkt = v->columnByName(QStringLiteral("PRODUCTID"));
    grid::GridColumn *menge = v->columnByName(QStringLiteral("AMOUNT"));
    grid::GridColumn *preis = v->columnByName(QStringLiteral("PRICENET_LC"));
    grid::GridColumn *gesamt = v->columnByName(QStringLiteral("TOTALNET_REDUCED_LC"));
    grid::GridColumn *mwst = v->columnByName(QStringLiteral("VATCODE"));
    ASSERT_TRUE(produkt && menge && preis && gesamt && mwst);
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // typing below relies on it.
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // The quantity and unit price the row shows once the product's number and Tab are typed.
    std::pair<double, double> nachTab;
    // An ASSERT in this lambda leaves the lambda, not the test, so the code after the call still
    // runs.
    const auto zeileTippen = [&](int zeile, const char *produktNr, const char *anzahl) {
        const QModelIndex zelle = body->model()->index(zeile, produkt->sourceColumn());
        // A cell outside the visible part has no usable rectangle to click, so it is scrolled into
        // view first.
        body->scrollTo(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        tasten(QString::fromLatin1(produktNr));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(g->gridControl()->cellEditor(), nullptr) << "Menge takes the keys at once";
        // Taken before the quantity is typed, so it holds what the product number alone put into
        // the row.
        nachTab = {v->value(zeile, menge).toDouble(), v->value(zeile, preis).toDouble()};
        tasten(QString::fromLatin1(anzahl));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    zeileTippen(0, "P-30001", "5");
    // Copied because the next zeileTippen overwrites nachTab.
    const std::pair<double, double> ersteZeileNachTab = nachTab;
    // A row inserted before the first one takes its place: the first row's texts as typed.
    const QString ersteMenge = v->displayText(0, menge), ersteMwst = v->displayText(0, mwst);
    EXPECT_EQ(ersteZeileNachTab.first, 1.0) << "a row starts with one piece";
    zeileTippen(1, "P-30002", "6");
    const double stueckpreis = v->value(0, preis).toDouble();
    // The first row holds 5 pieces, so a fifth of its total is the total per piece. With a total
    // of 50.00 that is 10.00, and an inserted row of 3 must then show 30.00.
    const double proStueck = v->value(0, gesamt).toDouble() / 5;
    ASSERT_GT(stueckpreis, 0.0) << "the demo's product has its price for this partner";

    QToolButton *knopf = neueZeileKnopf(f);
    ASSERT_NE(knopf, nullptr);
    struct Fall
    {
        const char *wo;
        int vorZeile; // the row clicked before the insert; -1 the last filled row
        const char *anzahl;
    };
    for (const Fall &fall : {Fall{"before the first row", 0, "3"}, Fall{"at the end", -1, "4"}}) {
        SCOPED_TRACE(fall.wo);
        int vor = fall.vorZeile;
        // For -1 the loop keeps the last row that has a product and passes over empty ones. The
        // search runs afresh because the insert of the case before has shifted the rows.
        if (vor < 0)
            for (int r = 0; r < v->rowCount(); ++r)
                if (!v->value(r, produkt).isNull())
                    vor = r;
        const QModelIndex z = body->model()->index(vor, menge->sourceColumn());
        // The click gives the grid the row at which the button then inserts.
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(z).center());
        QTest::mouseClick(knopf, Qt::LeftButton);
        QCoreApplication::processEvents();
        // The insert moves the focus to the new row, so its index comes from the grid and need not
        // be worked out from the clicked row.
        const int neu = g->fokusZeile();
        ASSERT_GE(neu, 0);
        ASSERT_TRUE(v->value(neu, produkt).isNull()) << "the inserted row is empty";
        // Messages recorded up to here do not count; those that follow are reported below with
        // their text.
        const qsizetype gefragt = firma->dialoge.requests().size();
        zeileTippen(neu, "P-30001", fall.anzahl);
        // Compares the doubles exactly, since the same product for the same partner must give the
        // same values in both rows.
        EXPECT_EQ(nachTab, ersteZeileNachTab) << "after Tab the product is priced for one piece, as in the first row";
        for (qsizetype i = gefragt; i < firma->dialoge.requests().size(); ++i)
            ADD_FAILURE() << "asked while typing: " << firma->dialoge.requests().at(i).text.toStdString();
        EXPECT_EQ(g->gridControl()->cellEditor(), nullptr) << "the quantity editor is closed";
        const double anzahl = QString::fromLatin1(fall.anzahl).toDouble();
        // The expected text is the first row's with its 5 exchanged, so a text such as "5,00"
        // becomes "3,00". This works as long as the first row is typed with 5 and its text holds
        // no other 5.
        EXPECT_EQ(v->displayText(neu, menge), QString(ersteMenge).replace(QLatin1Char('5'), QString::fromLatin1(fall.anzahl)))
            << "shown as the first row shows its quantity";
        EXPECT_DOUBLE_EQ(v->value(neu, menge).toDouble(), anzahl);
        EXPECT_DOUBLE_EQ(v->value(neu, preis).toDouble(), stueckpreis) << "priced as the first row";
        // Half a cent of tolerance, because the value per piece comes from a division.
        EXPECT_NEAR(v->value(neu, gesamt).toDouble(), anzahl * proStueck, 0.005);
        EXPECT_EQ(v->displayText(neu, mwst), ersteMwst) << "the product's VAT rate, as in the first row";
    }
}

// Applies to the TEST_P cases of this suite wherever they stand, also to the one after it. The
// names become Art0, Art1 and so on; they must be unique, so a kind can appear once.
INSTANTIATE_TEST_SUITE_P(Arten, EingefuegteZeile,
                         ::testing::Values(EinfuegeArt{0, "K-10001"}, EinfuegeArt{1, "K-10001"}, EinfuegeArt{2, "K-10001"},
                                           EinfuegeArt{3, "K-10001"}, EinfuegeArt{4, "K-10001"}, EinfuegeArt{7, "L-20001"},
                                           EinfuegeArt{8, "L-20001"}),
                         [](const ::testing::TestParamInfo<EinfuegeArt> &i) { return std::string("Art") + std::to_string(i.param.art); });

} // namespace

// A new document's only row is the input row, shown with its number and kind: "Neue Zeile
// einfügen" clicked once shows a new position at once, numbered and of the normal kind, ready for a
// product typed into it.
TEST_P(EingefuegteZeile, TheFirstClickOnANewDocumentShowsANewPosition)
{
    DocumentEditingFrameBase *f = neuesDokument();
    ASSERT_NE(f, nullptr);
    auto *g = f->findChild<ferolt::editors::PositionsGrid *>();
    ASSERT_NE(g, nullptr);
    grid::GridView *v = g->view();
    grid::GridColumn *nummer = v->columnByName(QStringLiteral("POSNO"));
    grid::GridColumn *art = v->columnByName(QStringLiteral("POSTYPE"));
    ASSERT_TRUE(nummer && art);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QToolButton *knopf = neueZeileKnopf(f);
    ASSERT_NE(knopf, nullptr);
    // Puts the whole grid into one text, rows parted by semicolons, such as "1|normale
    // Position;2|normale Position". One comparison then covers the number, the kind, the order and
    // the count of the rows, and the text serves as the failure message too.
    const auto gezeigt = [&] {
        QStringList z;
        for (int r = 0; r < v->rowCount(); ++r)
            z << v->displayText(r, nummer) + QLatin1Char('|') + v->displayText(r, art);
        return z.join(QLatin1Char(';')).toStdString();
    };
    EXPECT_EQ(gezeigt(), "1|normale Position") << "the input row shows what it holds";
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
    const int neu = g->fokusZeile();
    ASSERT_GE(neu, 0);
    const QString erste = v->displayText(neu, nummer);
    EXPECT_FALSE(erste.isEmpty()) << gezeigt();
    EXPECT_EQ(v->displayText(neu, art), QStringLiteral("normale Position")) << gezeigt();
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
    // Two clicks must leave two rows: the input row shown at the start does not stay as a third.
    ASSERT_EQ(v->rowCount(), 2) << gezeigt();
    const QString zweite = v->displayText(g->fokusZeile(), nummer);
    EXPECT_FALSE(zweite.isEmpty()) << gezeigt();
    EXPECT_NE(zweite, erste) << gezeigt();
    // The row of the second click must stand below that of the first.
    EXPECT_EQ(gezeigt(), (erste + QStringLiteral("|normale Position;") + zweite + QStringLiteral("|normale Position")).toStdString())
        << "each click shows its row";
}
