/*
 * Drives the contact category editor through its entry functions KontaktKategorieNeu and
 * KontaktKategorieBearbeiten and compares their results with the stored rows. These calls run the
 * window modally, so a test first hands imFenster the steps to carry out, then makes the call, and
 * checks once it has returned. The steps must close the window themselves if a save is refused. A
 * positive result is the ID of the saved category, -2 means the window was aborted and -1 that the
 * right was missing. The fixture gives each test the same two categories and a right check it can
 * switch off.
 */
#include "ContactFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace ferolt::contacts;

namespace {

// Starts each test with category 1, "Großkunde", the default of contact type 1, and category 2,
// "Hersteller", of type 2 without a default flag.
class KategorieEditorTest : public ContactTest
{
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        // Reads recht at the moment of the check, so a test withdraws the right simply by setting
        // the member to false. Any right other than this one is refused.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return recht && r == QLatin1String("xKleintammdaten_Neu"); };
        sql("insert into SUP_CONTACT_CATEGORIES (ID, CONTACTTYPE, LABEL_L01, DEFAULT_CATEGORY) values (1, 1, 'Großkunde', -1)");
        sql("insert into SUP_CONTACT_CATEGORIES (ID, CONTACTTYPE, LABEL_L01, DEFAULT_CATEGORY) values (2, 2, 'Hersteller', 0)");
        // The rows above were inserted with fixed IDs, so the generator is moved past them. New
        // categories therefore get IDs above 2, which is what the "greater than 2" checks rely on.
        sql("set generator SUP_CONT_CAT_PRIMARYKEY to 2");
    }
    void TearDown() override
    {
        // The hook captures this and lives in a global object, so it must go before the fixture is
        // destroyed.
        gridAktionsDienste().rechtErteilt = {};
        ContactTest::TearDown();
    }
    // Types a label and saves; what the window showed goes to meldung.
    void speichernMit(const QString &text)
    {
        // The steps run later, when the window is open and this method has long returned; text is
        // therefore captured by value.
        imFenster([this, text](QWidget *w) {
            auto *f = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
            f->Bezeichnung()->setText(text);
            // QLineEdit emits textEdited for user input but not for setText, so the signal is sent
            // by hand to make the change count as typed.
            emit f->Bezeichnung()->textEdited(text);
            f->accept();
            // A window still visible after accept() means the save was refused. It is then
            // aborted, as the modal call would otherwise not return.
            offen = f->isVisible();
            if (offen)
                f->done(editors::ResultAbort);
        });
    }
    bool recht = true;
    bool offen = false;
};

TEST_F(KategorieEditorTest, LabelsAreUniqueWithinATypeOnlyAndABlankPresetIsNotTaken)
{
    speichernMit(QStringLiteral(" großkunde "));
    // " großkunde " clashes with "Großkunde" of type 1, so neither case nor surrounding blanks
    // make a label different.
    EXPECT_EQ(KontaktKategorieNeu(nullptr, 1, QString()), -2);
    EXPECT_TRUE(offen);
    speichernMit(QStringLiteral(" großkunde "));
    const int id = KontaktKategorieNeu(nullptr, 2, QString());
    EXPECT_GT(id, 2);
    EXPECT_FALSE(offen);
    // The same text is accepted for type 2 and stored with its blanks as typed: they are ignored
    // in the comparison, not cut off on saving.
    EXPECT_EQ(zahl("select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = ' großkunde ' and CONTACTTYPE = 2"), 1);

    // Set to a non-empty value so that the empty string expected below can come from nothing but
    // the window.
    QString vorbelegt = QStringLiteral("x");
    imFenster([&](QWidget *w) {
        vorbelegt = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w)->Bezeichnung()->text();
        qobject_cast<QDialog *>(w)->done(editors::ResultAbort);
    });
    EXPECT_EQ(KontaktKategorieNeu(nullptr, 1, QStringLiteral("   ")), -2);
    EXPECT_EQ(vorbelegt, QString());

    recht = false;
    dialoge->clear();
    // Without the right the call ends with -1 and one message; no window steps are set up because
    // none is expected to open.
    EXPECT_EQ(KontaktKategorieNeu(nullptr, 1, QString()), -1);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte")));
}

TEST_F(KategorieEditorTest, MovingTheDefaultAsksAndNoKeepsTheOldOne)
{
    // "No" comes first because it leaves category 1 as the default, so the "Yes" round starts from
    // the same state. Expected flags for new and old category: 0 and -1 after "No", -1 and 0 after
    // "Yes".
    for (const int antwort : {ferolt::ui::ButtonNo, ferolt::ui::ButtonYes}) {
        imFenster([](QWidget *w) {
            auto *f = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
            f->Bezeichnung()->setText(QStringLiteral("Stammkunde"));
            emit f->Bezeichnung()->textEdited(f->Bezeichnung()->text());
            f->Standard()->click();
            f->accept();
        });
        // The question comes up inside accept(), which runs during the call below, so the answer
        // has to be waiting before it.
        dialoge->queue(antwort);
        const int id = KontaktKategorieNeu(nullptr, 1, QString());
        ASSERT_GT(id, 0);
        EXPECT_EQ(zahl(QStringLiteral("select DEFAULT_CATEGORY from SUP_CONTACT_CATEGORIES where ID = %1").arg(id)),
                  antwort == ferolt::ui::ButtonYes ? -1 : 0);
        EXPECT_EQ(zahl("select DEFAULT_CATEGORY from SUP_CONTACT_CATEGORIES where ID = 1"), antwort == ferolt::ui::ButtonYes ? 0 : -1);
        // Frees the label "Stammkunde" for the second round; labels must be unique within a type.
        sql(QStringLiteral("delete from SUP_CONTACT_CATEGORIES where ID = %1").arg(id));
    }
}

TEST_F(KategorieEditorTest, ALanguageSwitchPostsInsideTheSavepointAndCancelLeavesNothing)
{
    // The caller owns this transaction and passes it in, so the editor has to undo its own work
    // without ending it.
    db::FbTransaction aufrufer(&dm->IB_ConnectionMain);
    aufrufer.start();
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
        f->Bezeichnung()->setText(QStringLiteral("Händler"));
        emit f->Bezeichnung()->textEdited(f->Bezeichnung()->text());
        f->SprachauswahlToolBar()->Button(2)->click();
        EXPECT_EQ(f->Bindung().fieldOf(f->Bezeichnung()), QStringLiteral("LABEL_L02"));
        // Reads through the caller's transaction, because the row is not committed and another
        // transaction would not see it. A count of 1 shows that the language switch has already
        // written the first label.
        db::FbCursor c(&dm->IB_ConnectionMain, &aufrufer);
        c.sql() << "select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Händler'";
        c.open();
        EXPECT_EQ(c.fieldByIndex(0).asInteger(), 1);
        f->Bezeichnung()->setText(QStringLiteral("Dealer"));
        emit f->Bezeichnung()->textEdited(f->Bezeichnung()->text());
        f->done(editors::ResultAbort);
    });
    EXPECT_EQ(KontaktKategorieNeu(&aufrufer, 1, QString()), -2);
    // Committing makes anything the aborted window left behind permanent, so the count of 2, the
    // fixture's own rows, proves that nothing was.
    aufrufer.commit();
    EXPECT_EQ(zahl("select count(*) from SUP_CONTACT_CATEGORIES"), 2);
}

TEST_F(KategorieEditorTest, ARowHeldByASecondConnectionKeepsTheDialogOpenAndNothingIsCommitted)
{
    auto zweite = datenbank.attachAnother();
    db::FbTransaction fremd(zweite.get());
    // The update stays uncommitted, so the second connection holds row 1 until the rollback below
    // and the editor cannot write it.
    fremd.start();
    {
        db::FbQuery q(zweite.get(), &fremd);
        q.sql() << "update SUP_CONTACT_CATEGORIES set LABEL_L02 = 'fremd' where ID = 1";
        q.execute();
    }
    bool offen = false;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
        f->Bezeichnung()->setText(QStringLiteral("Großkunde neu"));
        emit f->Bezeichnung()->textEdited(f->Bezeichnung()->text());
        f->accept();
        offen = f->isVisible();
        f->done(editors::ResultAbort);
    });
    EXPECT_EQ(KontaktKategorieBearbeiten(nullptr, 1), -2);
    EXPECT_TRUE(offen);
    // Lets go of the row and discards the foreign change before the label is checked; "Großkunde"
    // must still stand there, not the text typed in the editor.
    fremd.rollback();
    EXPECT_EQ(zahl("select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Großkunde'"), 1);
}

} // namespace

// A label refused as taken is mended in place by keys and saved with the next click on
// "Speichern": one click, the dialog closes and the category is there.
TEST_F(KategorieEditorTest, ARefusedLabelTypedAgainIsSavedByTheNextClick)
{
    int klicks = 0;
    // Both flags start with the opposite of what is expected, so steps that never ran cannot pass
    // for success.
    bool nachErstemKlickOffen = false, nachZweitemKlickOffen = true;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
        QPushButton *speichern = nullptr;
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Speichern"))
                speichern = b;
        ASSERT_NE(speichern, nullptr);
        // Real key events are used here instead of setText, so the field emits textEdited by
        // itself, just as it does for a user.
        QTest::keyClicks(f->Bezeichnung(), QStringLiteral(" großkunde "));
        QTest::mouseClick(speichern, Qt::LeftButton);
        ++klicks;
        nachErstemKlickOffen = f->isVisible();
        // Selecting the refused text lets the next keys replace it; otherwise they would be added
        // to it.
        f->Bezeichnung()->selectAll();
        QTest::keyClicks(f->Bezeichnung(), QStringLiteral("Handwerksbetriebe"));
        QTest::mouseClick(speichern, Qt::LeftButton);
        ++klicks;
        nachZweitemKlickOffen = f->isVisible();
        if (f->isVisible())
            f->done(editors::ResultAbort);
    });
    const int id = KontaktKategorieNeu(nullptr, 1, QString());
    EXPECT_EQ(klicks, 2);
    EXPECT_TRUE(nachErstemKlickOffen);
    EXPECT_FALSE(nachZweitemKlickOffen);
    EXPECT_GT(id, 2);
    EXPECT_EQ(zahl("select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Handwerksbetriebe' and CONTACTTYPE = 1"), 1);
}

// A key typed after a refused save takes the balloon away; the field keeps the key.
TEST_F(KategorieEditorTest, AKeyTypedAfterARefusedSaveHidesTheBalloon)
{
    bool gezeigt = false, nachTaste = true;
    QString text;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
        QTest::keyClicks(f->Bezeichnung(), QStringLiteral(" großkunde "));
        klicken(f, "Speichern");
        gezeigt = f->Balloon()->isShowing();
        // The key lands behind the trailing blank, turning " großkunde " into " großkunde x". This
        // shows that hiding the balloon does not swallow the key.
        QTest::keyClick(f->Bezeichnung(), Qt::Key_X);
        nachTaste = f->Balloon()->isShowing();
        text = f->Bezeichnung()->text();
        f->done(editors::ResultAbort);
    });
    KontaktKategorieNeu(nullptr, 1, QString());
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(nachTaste);
    EXPECT_EQ(text, QStringLiteral(" großkunde x"));
}
