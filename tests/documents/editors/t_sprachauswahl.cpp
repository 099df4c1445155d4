// The positions grid's description language, chosen from the position tool bar's language menu as a
// person does: a view of the rows in another language, the document's own language untouched.

#include "GetipptFixture.h"

#include "documents/editors/PositionsGrid.h"

#include <QMenu>
#include <QTimer>
#include <QToolButton>

namespace {

using Sprachauswahl = Getippt;

// The language button clicked and its menu walked down to the n-th language, then Return.
void spracheWaehlen(DocumentEditingFrameBase *f, int schritte)
{
    // ASSERT_* returns from this helper only, so a missing or disabled button does not end the
    // calling test. It is then the caller's checks that fail.
    auto *knopf = f->findChild<QToolButton *>(QStringLiteral("RzToolButtonSprachAuswahl"));
    ASSERT_NE(knopf, nullptr);
    ASSERT_TRUE(knopf->isEnabled());
    // Queued before the click, because the keys have to arrive while the menu is open. The popup
    // is looked up inside the lambda since it does not exist until the click has opened it.
    QTimer::singleShot(0, [schritte] {
        auto *menue = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menue)
            return;
        // Nothing is highlighted when the menu opens, so the first Down lands on the first entry
        // and n presses on the n-th: 2 gives Englisch.
        for (int i = 0; i < schritte; ++i)
            QTest::keyClick(menue, Qt::Key_Down);
        QTest::keyClick(menue, Qt::Key_Return);
    });
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// Finds the entry by object name among the children of the menu on the button's default action,
// and returns that action's own icon for comparison.
QIcon russischeFlagge(QToolButton *knopf)
{
    return knopf->defaultAction()->menu()->findChild<QAction *>(QStringLiteral("ActionSpracheRussisch"))->icon();
}

QStringList sichtbareBeschreibungen(ferolt::editors::PositionsGrid &g)
{
    // Collects every visible one of the ten description columns, so a result with one name also
    // proves that the other nine are hidden.
    QStringList s;
    for (int n = 1; n <= 10; ++n) {
        // Padded to two digits to match the column names: 1 gives PRODUCT_DESCRIPTION_L01, 10
        // gives PRODUCT_DESCRIPTION_L10.
        const QString name = QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(n, 2, 10, QLatin1Char('0'));
        if (g.view()->columnByName(name)->visible())
            s << name;
    }
    return s;
}

TEST_F(Sprachauswahl, TheLanguageMenuShowsTheRowsInAnotherLanguageAndLeavesTheDocumentsLanguage)
{
    for (int art : {0, 3, 4}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        // A real product goes into the first row, so that there is content to lose when the view
        // changes.
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        // Remembered before the first menu choice and compared after it.
        const TSprache dokument = f->Modul().ZuVerwendendeSprache;
        auto *knopf = f->findChild<QToolButton *>(QStringLiteral("RzToolButtonSprachAuswahl"));
        ASSERT_NE(knopf, nullptr);
        EXPECT_EQ(knopf->text(), QStringLiteral("Sprache: Deutsch"));
        EXPECT_EQ(sichtbareBeschreibungen(*g), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L01")});

        // Down four times: Deutsch, Englisch, Französisch, Russisch.
        spracheWaehlen(f, 4);
        EXPECT_EQ(sichtbareBeschreibungen(*g), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L04")});
        EXPECT_EQ(g->view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L04"))->caption(), QStringLiteral("Beschreibung (Russisch)"));
        EXPECT_EQ(knopf->text(), QStringLiteral("Sprache: Russisch"));
        // Copies of one QIcon share a cache key, while icons built separately from the same
        // picture do not. The button must therefore carry the action's own icon.
        EXPECT_EQ(knopf->icon().cacheKey(), russischeFlagge(knopf).cacheKey()) << "the button shows the language's flag";
        auto *russisch = knopf->defaultAction()->menu()->findChild<QAction *>(QStringLiteral("ActionSpracheRussisch"));
        ASSERT_NE(russisch, nullptr);
        EXPECT_TRUE(russisch->isChecked());
        EXPECT_EQ(f->Modul().ZuVerwendendeSprache, dokument) << "only the view changed";
        EXPECT_EQ(g->positionen().field(QStringLiteral("PRODUCTNO")).asString(), QStringLiteral("P-30001")) << "the rows stay";

        // The same language again changes nothing; English shows its own column.
        spracheWaehlen(f, 4);
        EXPECT_EQ(sichtbareBeschreibungen(*g), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L04")});
        // Counted from the top again, not from Russisch: each opening of the menu starts without a
        // highlighted entry.
        spracheWaehlen(f, 2);
        EXPECT_EQ(sichtbareBeschreibungen(*g), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L02")});
        EXPECT_EQ(knopf->text(), QStringLiteral("Sprache: Englisch"));
    }
}

// A customer whose language is English turns the grid, the button and its menu to English.
TEST_F(Sprachauswahl, ACustomersLanguageIsShownOnTheButton)
{
    // Has to run before neuFuer, because the new document takes its language from the customer.
    // Language 2 corresponds to column L02.
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set TEMPLATE_LANGUAGE = 2 where CONTACTNO = 'K-10003'"),
                                                  trans.get());
    DocumentEditingFrameBase *f = neuFuer(0, "K-10003");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(sichtbareBeschreibungen(*g), QStringList{QStringLiteral("PRODUCT_DESCRIPTION_L02")});
    auto *knopf = f->findChild<QToolButton *>(QStringLiteral("RzToolButtonSprachAuswahl"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("Sprache: Englisch"));
    EXPECT_TRUE(knopf->defaultAction()->menu()->findChild<QAction *>(QStringLiteral("ActionSpracheEnglisch"))->isChecked());
}

} // namespace
