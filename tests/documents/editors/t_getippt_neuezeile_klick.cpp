// The empty last row of a document's positions invites "Klicken Sie hier um einen neue Position
// anzulegen": the click opens a cell of it, and what the person then types makes the position.

#include "GetipptFixture.h"

#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "documents/editors/PositionsGrid.h"

#include <QLineEdit>

namespace {

using NeueZeileKlicken = Getippt;

TEST_F(NeueZeileKlicken, AClickOnTheInvitingRowOpensACellForTheNewPosition)
{
    // The clicked cell, or the product number where the clicked one takes nothing (the row number).
    struct Fall
    {
        const char *geklickt, *offen, *getippt, *gezeigt;
    } faelle[] = {{"AMOUNT", "AMOUNT", "3", "3,00"}, {"POSID", "PRODUCTID", "P-30001", "P-30001"}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.geklickt);
        ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        auto *f = w.findChild<DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        partnerTippen(*f, "K-10001");
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridView *v = g->view();
        ASSERT_EQ(v->rowCount(), 1);
        ASSERT_EQ(v->rowCaption(0), QStringLiteral("Klicken Sie hier um einen neue Position anzulegen"));
        grid::GridControl *gc = g->gridControl();
        QTreeView *body = gc->body();
        const QModelIndex zelle = body->model()->index(0, v->columnByName(QString::fromLatin1(fall.geklickt))->sourceColumn());
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        QWidget *editor = gc->cellEditor();
        ASSERT_NE(editor, nullptr) << "the click opens a cell to type into";
        EXPECT_EQ(gc->columnOfSection(body->currentIndex().column())->name(), QString::fromLatin1(fall.offen));
        QLineEdit *e = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->hasFocus());
        QTest::keyClicks(e, QString::fromLatin1(fall.getippt));
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(v->displayText(0, v->columnByName(QString::fromLatin1(fall.offen))), QString::fromLatin1(fall.gezeigt));
        EXPECT_TRUE(v->rowCaption(0).isEmpty());
        w.AlleAbbrechen();
    }
}

} // namespace
