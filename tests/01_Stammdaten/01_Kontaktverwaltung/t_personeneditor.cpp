/*
 * Opens the person dialog through AnsprechpartnerNeu and AnsprechpartnerBearbeiten and checks it
 * from inside while it is open and through the database once it has closed. Both calls return only
 * after the dialog is gone, so a test first hands imFenster the function that will work the dialog
 * and then makes the call. The result tells how it ended: an id above 0 for a stored new person,
 * -2 for an aborted dialog, 0 when the user declined to open a locked record. What is known only
 * while the dialog is open is kept in local flags and checked afterwards.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTabBar>
#include <QTabWidget>

using namespace ferolt::contacts;

namespace {

// Contact 1 (business) with person 10 (responsibility 1) named by its main address 10 (kind 1)
// and its delivery address 11 (kind 2); salutations and letter salutations loaded.
class PersonenEditorTest : public ContactTest
{
protected:
    // The session data is loaded last because it has to pick up the salutations inserted here. A
    // fatal failure in SetUp skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ContactTest::SetUp();
        // Both lists count from 1 in the same order, so "Herr" and "Sehr geehrter Herr" get 1,
        // "Frau" and its letter salutation 2, "Familie" and its own 3.
        int id = 1;
        for (const char *a : {"Herr", "Frau", "Familie"})
            sql(QStringLiteral("insert into SUP_SALUTATIONS (ID, LABEL_L01) values (%1, '%2')").arg(id++).arg(QLatin1String(a)));
        // The fixture's own letter salutations in place of the schema's four.
        sql("delete from SUP_SALUTATORY_ADDRESSES");
        id = 1;
        for (const char *b : {"Sehr geehrter Herr", "Sehr geehrte Frau", "Sehr geehrte Familie"})
            sql(QStringLiteral("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, IS_PERSONAL, DEFAULT_SALUT_ADDRESS) "
                               "values (%1, '%2', -1, 0)").arg(id++).arg(QLatin1String(b)));
        kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Firma"));
        person(10, 1, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Berg"), QStringLiteral("Jan"), 1);
        // The main address of a contact has ten times its id, so contact 1 owns address 10. That
        // row must exist by now: an update that matches no row changes nothing and raises no
        // error.
        sql("update BAS_CONTACT_ADDRESSES set PERSONID = 10 where ID = 10");
        anschrift(11, 1, 2, QStringLiteral("Lager"), QStringLiteral("Potsdam"), 10);
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse, so the session data goes while the base fixture still stands.
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Choosing a salutation takes two steps: the value is set in code, then activated is emitted
    // by hand, because that signal stands for a choice made by the user and the dialog's follow-up
    // changes hang on it. A failed assertion leaves only this helper, and the calling function
    // goes on.
    static void anredeWaehlen(TFO_AnsprechpartnerNeuBearbeiten01 *f, const QString &anrede)
    {
        ASSERT_TRUE(f->Anrede()->setValue(anrede));
        emit f->Anrede()->activated(f->Anrede()->currentIndex());
    }
    // Reads the current record of the dialog's own query and not the widget, so a check proves
    // that an entry has reached the data that will be saved.
    static QVariant wert(TFO_AnsprechpartnerNeuBearbeiten01 *f, const char *spalte)
    {
        return f->DM().IBOQueryAnsprechpartner().field(QLatin1String(spalte)).value();
    }
};

TEST_F(PersonenEditorTest, ANewPersonsResponsibilityComesFromWhereItWasOpened)
{
    // The new persons are written in this transaction of the caller, which is never committed. The
    // check has to read through the same transaction, since no other one sees the uncommitted
    // rows, and the final rollback removes them.
    db::FbTransaction aufrufer(&dm->IB_ConnectionMain);
    aufrufer.start();
    struct Fall
    {
        std::uint8_t adressArt;
        int zustaendigkeit;
        bool aenderbar;
    };
    // With address kind 255 the dialog starts at responsibility 1 and lets the user change it;
    // with kind 3 it starts at 3 and the field is locked.
    for (const Fall f : {Fall{255, 1, true}, Fall{3, 3, false}}) {
        imFenster([&](QWidget *w) {
            auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
            EXPECT_EQ(e->Zustaendigkeit()->value().toInt(), f.zustaendigkeit);
            EXPECT_EQ(e->Zustaendigkeit()->isEnabled(), f.aenderbar);
            // Typed with a blank on either side to show that saving trims the name: the row read
            // below holds "Neu".
            tippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral(" Neu "));
            e->accept();
        });
        const int id = AnsprechpartnerNeu(&aufrufer, 1, kaGeschaeftlich, 1, f.adressArt);
        ASSERT_GT(id, 0);
        db::FbCursor c(&dm->IB_ConnectionMain, &aufrufer);
        c.sql() << QStringLiteral("select RESPONSIBILITY, NAME1 from BAS_CONTACT_PERSONS where ID = %1").arg(id);
        c.open();
        EXPECT_EQ(c.fieldByIndex(0).asInteger(), f.zustaendigkeit);
        EXPECT_EQ(c.fieldByIndex(1).asString(), QStringLiteral("Neu"));
    }
    aufrufer.rollback();
}

TEST_F(PersonenEditorTest, SalutationGenderAndLetterSalutationFollowEachOther)
{
    imFenster([&](QWidget *w) {
        auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        // One choice moves three things: the gender column to 2, the letter salutation to the one
        // for "Frau", and the checked button to number 2.
        anredeWaehlen(e, QStringLiteral("Frau"));
        EXPECT_EQ(wert(e, "GENDER").toInt(), 2);
        EXPECT_EQ(wert(e, "SALUTATORY_ADDRESS").toString(), QStringLiteral("Sehr geehrte Frau"));
        EXPECT_TRUE(e->Geschlecht()->button(2)->isChecked());
        // Gender back to none clears "Herr" ...
        e->Geschlecht()->button(1)->click();
        EXPECT_EQ(wert(e, "SALUTATION").toString(), QStringLiteral("Herr"));
        EXPECT_EQ(wert(e, "SALUTATORY_ADDRESS").toString(), QStringLiteral("Sehr geehrter Herr"));
        // "Herr" belongs to a gender and is cleared with it, letter salutation included, and both
        // columns become null. "Familie" below fits no single gender, so the same click leaves it
        // alone.
        e->Geschlecht()->button(0)->click();
        EXPECT_TRUE(wert(e, "SALUTATION").isNull());
        EXPECT_TRUE(wert(e, "SALUTATORY_ADDRESS").isNull());
        // ... and keeps "Familie".
        anredeWaehlen(e, QStringLiteral("Familie"));
        EXPECT_EQ(wert(e, "SALUTATORY_ADDRESS").toString(), QStringLiteral("Sehr geehrte Familie"));
        e->Geschlecht()->button(0)->click();
        EXPECT_EQ(wert(e, "SALUTATION").toString(), QStringLiteral("Familie"));
        // "-n-" without the master-data dialogs acts as a cancelled dialog.
        ASSERT_TRUE(e->Anrede()->setValue(QStringLiteral("-n-")));
        emit e->Anrede()->activated(e->Anrede()->currentIndex());
        EXPECT_TRUE(wert(e, "SALUTATION").isNull());
        // An abort has to leave no row behind: the call returns -2 and contact 1 still has just
        // the person from SetUp.
        e->done(editors::ResultAbort);
    });
    EXPECT_EQ(AnsprechpartnerNeu(nullptr, 1, kaGeschaeftlich, 1, 255), -2);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_PERSONS where CONTACTID = 1"), 1);
}

TEST_F(PersonenEditorTest, NumbersAndTheSurnameAreCheckedAndAFailedCheckKeepsTheDialogOpen)
{
    // Starts as false so that the test also fails if the function inside the dialog never runs.
    bool offen = false;
    imFenster([&](QWidget *w) {
        auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        // The slash is dropped from the mobile number while typing, in the field and in the record
        // alike: "0171/234" becomes "0171234".
        tippen(e->Feld(QStringLiteral("MOBILE")), QStringLiteral("0171/234"));
        EXPECT_EQ(e->Feld(QStringLiteral("MOBILE"))->text(), QStringLiteral("0171234"));
        EXPECT_EQ(wert(e, "MOBILE").toString(), QStringLiteral("0171234"));
        tippen(e->Feld(QStringLiteral("PHONE1")), QStringLiteral("(030) 12"));
        tippen(e->Feld(QStringLiteral("PHONE2")), QStringLiteral("030 12-"));
        // DatensatzPruefung names one failing column at a time. Here PHONE1 and the empty surname
        // are wrong as well, yet PHONE2 is reported, for its trailing hyphen. Once PHONE2 is
        // emptied, which is allowed, PHONE1 follows for its brackets, and NAME1 comes after both.
        EXPECT_EQ(e->DM().DatensatzPruefung(), QStringLiteral("BAS_CONTACT_PERSONS.PHONE2"));
        tippen(e->Feld(QStringLiteral("PHONE2")), QString());
        EXPECT_EQ(e->DM().DatensatzPruefung(), QStringLiteral("BAS_CONTACT_PERSONS.PHONE1"));
        tippen(e->Feld(QStringLiteral("PHONE1")), QStringLiteral("+49 30 12-3"));
        e->accept();
        // Has to be recorded here, between the refused and the successful accept, because the
        // dialog no longer exists when the outer call returns.
        offen = e->isVisible() && e->Balloon()->isShowing();
        EXPECT_EQ(e->DM().DatensatzPruefung(), QStringLiteral("BAS_CONTACT_PERSONS.NAME1"));
        tippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral("  Weber "));
        e->accept();
    });
    const int id = AnsprechpartnerNeu(nullptr, 1, kaGeschaeftlich, 1, 255);
    EXPECT_TRUE(offen);
    ASSERT_GT(id, 0);
    // Joining the columns checks three values at once. In SQL a null part makes the whole text
    // null, so a missing number fails the comparison too.
    EXPECT_EQ(text(QStringLiteral("select NAME1 || '/' || PHONE1 || '/' || MOBILE from BAS_CONTACT_PERSONS where ID = %1").arg(id)),
              QStringLiteral("Weber/+49 30 12-3/0171234"));
}

TEST_F(PersonenEditorTest, AResponsibilityChangeDetachesOtherKindsAndCancelRestoresThem)
{
    imFenster([&](QWidget *w) {
        auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        ASSERT_TRUE(e->Zustaendigkeit()->setValue(2));
        emit e->Zustaendigkeit()->activated(e->Zustaendigkeit()->currentIndex());
        // The change is not committed yet, so it can be read only through the transaction the
        // dialog itself works in.
        db::FbCursor c(&dm->IB_ConnectionMain, e->DM().ZuVerwendendeTransaktion());
        // list() joins the rows as they arrive, which is why the inner select sorts them. The
        // expected "10:0,11:10" reads as address:person: address 10, of kind 1, has lost its
        // person, while address 11, of kind 2, keeps person 10, matching the new responsibility 2.
        c.sql() << "select list(ID || ':' || PERSONID) from (select ID, PERSONID from BAS_CONTACT_ADDRESSES where CONTACTID = 1 order by ID)";
        c.open();
        EXPECT_EQ(c.fieldByIndex(0).asString(), QStringLiteral("10:0,11:10"));
        e->done(editors::ResultAbort);
    });
    EXPECT_EQ(AnsprechpartnerBearbeiten(nullptr, 10, kaGeschaeftlich, true, 1), -2);
    // After the abort address 10 names person 10 again, and the lock taken for editing has been
    // given back.
    EXPECT_EQ(zahl("select PERSONID from BAS_CONTACT_ADDRESSES where ID = 10"), 10);
    EXPECT_EQ(zahl("select count(*) from SYS_USER_LOCKINGS"), 0);
}

TEST_F(PersonenEditorTest, APrivateContactHasNoPrivatePageAndAReadOnlyDialogOnlyCancels)
{
    imFenster([&](QWidget *w) {
        auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        // With a single page left there is nothing to switch between, so the tab bar is hidden and
        // page 1 is disabled as well.
        EXPECT_FALSE(e->Seiten()->tabBar()->isVisible());
        EXPECT_FALSE(e->Seiten()->isTabEnabled(1));
        e->done(editors::ResultAbort);
    });
    EXPECT_EQ(AnsprechpartnerBearbeiten(nullptr, 10, kaPrivat, true, 1), -2);

    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // A result of 0 means the second connection now holds the lock on person 10. It keeps it to
    // the end of the test, so the three openings below each meet a record in use.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 10, QStringLiteral("BAS_CONTACT_PERSONS"), false, false), 0);
    imFenster([&](QWidget *w) {
        auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        EXPECT_TRUE(e->DM().SchreibschutzAktiv);
        EXPECT_FALSE(e->SpeichernAktion()->isEnabled());
        EXPECT_FALSE(e->Feld(QStringLiteral("NAME1"))->isEnabled());
        // In a dialog opened read-only, accepting ends like cancelling, so the call below returns
        // -2 although accept was used.
        e->accept();
    });
    // The answer is queued before the call because the question about the lock comes before the
    // dialog. Only this first answer opens a dialog, so the function given to imFenster above is
    // used up here; the next two calls return 0 without one.
    dialoge->queue(100); // "Schreibgeschützt öffnen"
    EXPECT_EQ(AnsprechpartnerBearbeiten(nullptr, 10, kaGeschaeftlich, true, 1), -2);
    dialoge->queue(101); // "Nicht öffnen"
    EXPECT_EQ(AnsprechpartnerBearbeiten(nullptr, 10, kaGeschaeftlich, true, 1), 0);
    dialoge->queue(2); // the lock dialog closed without a choice
    EXPECT_EQ(AnsprechpartnerBearbeiten(nullptr, 10, kaGeschaeftlich, true, 1), 0);
}

TEST_F(PersonenEditorTest, ARowHeldByASecondConnectionKeepsTheDialogOpenAndNothingIsCommitted)
{
    auto zweite = datenbank.attachAnother();
    db::FbTransaction fremd(zweite.get());
    fremd.start();
    {
        // The update stays uncommitted, so the other connection holds the row. It touches
        // FIRM_POSITION while the dialog changes NAME1: Firebird detects the conflict per row, not
        // per column, so the save fails all the same.
        db::FbQuery q(zweite.get(), &fremd);
        q.sql() << "update BAS_CONTACT_PERSONS set FIRM_POSITION = 'fremd' where ID = 10";
        q.execute();
    }
    bool offen = false;
    imFenster([&](QWidget *w) {
        auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        tippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral("Anders"));
        e->accept();
        offen = e->isVisible();
        // The dialog stays open after the failed save and has to be closed explicitly, or the
        // outer call would not return.
        e->done(editors::ResultAbort);
    });
    EXPECT_EQ(AnsprechpartnerBearbeiten(nullptr, 10, kaGeschaeftlich, true, 1), -2);
    EXPECT_TRUE(offen);
    fremd.rollback();
    EXPECT_EQ(text("select NAME1 from BAS_CONTACT_PERSONS where ID = 10"), QStringLiteral("Berg"));
}

// The private address has the place search of every address: "..." beside "PLZ:" and "Ort:"
// opens the place list, and the place taken is stored. "Nachname:", the one required text,
// is in bold.
TEST_F(PersonenEditorTest, ThePrivateAddressHasThePlaceSearchAndTheLastNameLabelIsBold)
{
    orte({{"83022", "Rosenheim"}, {"83059", "Kolbermoor"}});
    // From here on the name means this counter and hides the fixture's function of the same name,
    // so the places have to be inserted before it.
    int orte = 0;
    bool fett = false;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        ASSERT_NE(f, nullptr);
        QLineEdit *nachname = f->Feld(QStringLiteral("NAME1"));
        auto *form = qobject_cast<QFormLayout *>(nachname->parentWidget()->layout());
        ASSERT_NE(form, nullptr);
        // The label is looked up through the form layout, which ties it to its field, so the check
        // does not depend on the label's text.
        auto *beschriftung = qobject_cast<QLabel *>(form->labelForField(nachname));
        ASSERT_NE(beschriftung, nullptr);
        fett = beschriftung->font().bold();
        tippen(nachname, QStringLiteral("Lindner"));
        // A real click on the second tab, because the search button can be visible and clickable
        // only when its page is the current one.
        QTest::mouseClick(f->Seiten()->tabBar(), Qt::LeftButton, {}, f->Seiten()->tabBar()->tabRect(1).center());
        ASSERT_EQ(f->Seiten()->currentIndex(), 1);
        auto *knopf = f->findChild<QPushButton *>(QStringLiteral("PRIV_CITYSuchen"));
        ASSERT_NE(knopf, nullptr);
        ASSERT_TRUE(knopf->isVisible());
        ASSERT_NE(f->findChild<QPushButton *>(QStringLiteral("PRIV_ZIPCODESuchen")), nullptr);
        // Registered from inside the running dialog, since the place list is a second window that
        // opens on top of it with the click below.
        imFenster([&](QWidget *l) {
            auto *o = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(l);
            ASSERT_NE(o, nullptr);
            orte = o->Ansicht()->recordCount();
            // Finds the row by its displayed text, so the test does not rely on the list's sort
            // order. F10 then takes the focused row and closes the list.
            for (int r = 0; r < o->Ansicht()->rowCount(); ++r)
                if (o->Ansicht()->displayText(r, o->Ansicht()->columnByFieldName(QStringLiteral("CITY"))) == QStringLiteral("Kolbermoor"))
                    o->Ansicht()->setFocusedRowIndex(r);
            QTest::keyClick(o, Qt::Key_F10);
        });
        // Returns only when the place list has closed, so the chosen city can be read from the
        // field right after it.
        QTest::mouseClick(knopf, Qt::LeftButton);
        EXPECT_EQ(f->Feld(QStringLiteral("PRIV_CITY"))->text(), QStringLiteral("Kolbermoor"));
        klicken(f, "Speichern");
    });
    const int person = AnsprechpartnerNeu(nullptr, 1, kaGeschaeftlich, 1, 255);
    ASSERT_GT(person, 0);
    EXPECT_TRUE(fett);
    EXPECT_EQ(orte, 2);
    // The postcode was never typed. That 83059 is stored with Kolbermoor shows that taking a place
    // fills both columns.
    EXPECT_EQ(text(QStringLiteral("select PRIV_ZIPCODE || ' ' || PRIV_CITY from BAS_CONTACT_PERSONS where ID = %1").arg(person)),
              QStringLiteral("83059 Kolbermoor"));
}

// A refused save's balloon goes with the next key the person types.
TEST_F(PersonenEditorTest, AKeyHidesTheBalloonOfARefusedSave)
{
    // Both flags start with the opposite of the expected value, so neither check can pass unless
    // the function in the dialog has run.
    bool gezeigt = false, nachTaste = true;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
        ASSERT_NE(f, nullptr);
        // The surname is still empty, so this save is refused and the balloon appears.
        klicken(f, "Speichern");
        gezeigt = f->isVisible() && f->Balloon()->isShowing();
        QTest::keyClick(f->Feld(QStringLiteral("NAME1")), Qt::Key_L);
        nachTaste = f->Balloon()->isShowing();
        klicken(f, "Abbrechen");
    });
    EXPECT_EQ(AnsprechpartnerNeu(nullptr, 1, kaGeschaeftlich, 1, 255), -2);
    EXPECT_TRUE(gezeigt);
    EXPECT_FALSE(nachTaste);
}

} // namespace
