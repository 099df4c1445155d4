/*
 * Runs one set of checks over ten kinds of document states and categories, whose rows are entered
 * in a dialog built on DocumentLookupRowDialog. A test first hands its steps to imFenster and then
 * calls the kind's new or edit function; the steps act on the dialog while that call holds it
 * open, and the return value and the table are checked afterwards. The functions answer with the
 * row's ID, -2 when nothing was saved, -1 when a right is missing and 0 when another connection
 * holds the row. A second suite covers the days that just the states have, and the last tests
 * compare registrations and texts.
 */
#include "EditorsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotsKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotsStatusNeuBearbeiten01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragsKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragsStatusNeuBearbeiten01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftsKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/PurchaseOrderParts.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageStatusNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/09_Briefe/uFO_BriefKategorienNeuBearbeiten01.h"
#include "02_Bewegungsdaten/09_Briefe/uFO_BriefStatusNeuBearbeiten01.h"
#include "documents/editors/DocumentLookupRowDialog.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/SprachauswahlToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using namespace ferolt::documenteditors;
using Dialog = DocumentLookupRowDialog;

namespace {

// One kind of row as a test parameter. It holds plain pointers only, so the table below can be
// built before main without a database or a QApplication.
struct Mitglied
{
    // Becomes the suffix of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char *name;
    // A function rather than the description itself: it is called when a test runs, so this table
    // does not depend on the order in which static objects of other source files are built.
    const DocumentLookupRowMember &(*member)();
    // The flag says whether the dialog offers the days for a state. Categories have no days, and
    // their entries in the table drop it.
    int (*neu)(db::FbTransaction *, bool);
    int (*bearbeiten)(db::FbTransaction *, std::int32_t);
    // The class name with its namespaces, as Qt's meta-object reports it; it proves that the
    // kind's own dialog opened and not just the common base.
    const char *klasse;
};

// StateDays picks its states from here by position (0, 2, 5 and 8), so a new entry belongs at the
// end, or those indexes must move with it. The category functions take only a transaction; a
// lambda adapts each, and the unary plus turns it into the plain function pointer the field wants.
const Mitglied mitglieder[] = {
    {"Angebotsstatus", offerStateMember, ferolt::offers::AngebotsStatusNeu, ferolt::offers::AngebotsStatusBearbeiten,
     "ferolt::offers::TFO_AngebotsStatusNeuBearbeiten01"},
    {"Angebotskategorie", offerCategoryMember, +[](db::FbTransaction *t, bool) { return ferolt::offers::AngebotsKategorienNeu(t); },
     ferolt::offers::AngebotsKategorienBearbeiten, "ferolt::offers::TFO_AngebotsKategorienNeuBearbeiten01"},
    {"Auftragsstatus", orderStateMember, ferolt::orders::AuftragsStatusNeu, ferolt::orders::AuftragsStatusBearbeiten,
     "ferolt::orders::TFO_AuftragsStatusNeuBearbeiten01"},
    {"Auftragskategorie", orderCategoryMember, +[](db::FbTransaction *t, bool) { return ferolt::orders::AuftragsKategorienNeu(t); },
     ferolt::orders::AuftragsKategorienBearbeiten, "ferolt::orders::TFO_AuftragsKategorienNeuBearbeiten01"},
    {"Gutschriftskategorie", creditCategoryMember,
     +[](db::FbTransaction *t, bool) { return ferolt::creditnotes::GutschriftsKategorienNeu(t); },
     ferolt::creditnotes::GutschriftsKategorienBearbeiten, "ferolt::creditnotes::TFO_GutschriftsKategorienNeuBearbeiten01"},
    {"Briefstatus", letterStateMember, ferolt::letters::BriefStatusNeu, ferolt::letters::BriefStatusBearbeiten,
     "ferolt::letters::TFO_BriefStatusNeuBearbeiten01"},
    {"Briefkategorie", letterCategoryMember, +[](db::FbTransaction *t, bool) { return ferolt::letters::BriefKategorienNeu(t); },
     ferolt::letters::BriefKategorienBearbeiten, "ferolt::letters::TFO_BriefKategorienNeuBearbeiten01"},
    {"Bestellkategorie", purchaseOrderCategoryMember,
     +[](db::FbTransaction *t, bool) { return ferolt::purchaseorders::BestellKategorienNeu(t); },
     ferolt::purchaseorders::BestellKategorienBearbeiten, "ferolt::purchaseorders::TFO_BestellKategorienNeuBearbeiten01"},
    {"Preisanfragestatus", priceRequestStateMember, ferolt::pricerequests::PreisanfrageStatusNeu,
     ferolt::pricerequests::PreisanfrageStatusBearbeiten, "ferolt::pricerequests::TFO_PreisanfrageStatusNeuBearbeiten01"},
    {"Preisanfragekategorie", priceRequestCategoryMember,
     +[](db::FbTransaction *t, bool) { return ferolt::pricerequests::PreisanfrageKategorienNeu(t); },
     ferolt::pricerequests::PreisanfrageKategorienBearbeiten, "ferolt::pricerequests::TFO_PreisanfrageKategorienNeuBearbeiten01"},
};

class LookupRowDialogs : public EditorsTest, public ::testing::WithParamInterface<Mitglied>
{
protected:
    // Every test starts from the same rows: 1 is the default, 2 is an ordinary row, -12000 stands
    // for the system rows and 3, for states only, has 5 days. The base's SetUp has to run first,
    // as the statements need its database.
    void SetUp() override
    {
        EditorsTest::SetUp();
        const DocumentLookupRowMember &m = member();
        // The flag column holds -1 for yes and 0 for no. The column's name differs between states
        // and categories, so it comes from the description.
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01, %2) values (1, 'Offen', -1)").arg(m.table, m.defaultColumn));
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01, %2) values (2, 'Erledigt', 0)").arg(m.table, m.defaultColumn));
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01, %2) values (-12000, 'System', 0)").arg(m.table, m.defaultColumn));
        // Only the tables of states are given a DURATION; the same insert into a category table
        // would name a column the description does not promise.
        if (m.hasDuration)
            sql(QStringLiteral("insert into %1 (ID, LABEL_L01, %2, DURATION) values (3, 'Nachgefasst', 0, 5)").arg(m.table, m.defaultColumn));
        // The next ID drawn is 11, clear of the rows above. The tests rely on it: they look for
        // row 11 while the dialog is still open and has returned no ID yet.
        sql(QStringLiteral("set generator %1 to 10").arg(m.generator));
    }
    const DocumentLookupRowMember &member() const { return GetParam().member(); }
    // With imTest the value is read as the test's own transaction sees it, posted but uncommitted
    // rows included; without it only what has been committed is found. A row that does not exist
    // gives an invalid QVariant, which the tests use to show that it is gone.
    QVariant spalte(const char *spalte, int id, bool imTest = true)
    {
        const QString s = QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), member().table).arg(id);
        return imTest ? wert(s) : festerWert(s);
    }
    int neu(db::FbTransaction *t, bool tage = true) { return GetParam().neu(t, tage); }
};

TEST_P(LookupRowDialogs, TheLabelIsRequiredAndUniqueAmongTheUserRows)
{
    const bool status = member().hasDuration;
    // The steps are only stored here. They run once neu() below has opened the dialog, so they
    // must be given before that call.
    imFenster<Dialog>([&](Dialog *f) {
        EXPECT_EQ(QString::fromLatin1(f->metaObject()->className()), QLatin1String(GetParam().klasse));
        EXPECT_EQ(f->windowTitle(), member().caption);
        // The panel with the days exists for states only; for a category the pointer stays null
        // and must not be followed.
        EXPECT_EQ(f->RzPanelAnzahlTage != nullptr, status);
        tippen(f->cxDBTextEditName, QStringLiteral("   "));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "a label of blanks";
        EXPECT_TRUE(f->balloon().isShowing());
        EXPECT_EQ(f->balloon().text(), member().nameHint);
        // Row 2 is called "Erledigt": with the blanks cut off and case ignored, this is the same
        // label.
        tippen(f->cxDBTextEditName, QStringLiteral("  erLEDigt "));
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "another row's label up to case and blanks";
        tippen(f->cxDBTextEditName, QStringLiteral("System"));
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible()) << "a system row's label is free";
    });
    const int id = neu(trans.get());
    EXPECT_EQ(id, 11);
    EXPECT_EQ(spalte("LABEL_L01", id).toString(), QStringLiteral("System"));
    EXPECT_EQ(spalte(qPrintable(member().defaultColumn), id).toInt(), 0);
    EXPECT_EQ(spalte("INSERTUSER", id).toInt(), 7);
    EXPECT_TRUE(trans->isActive());
    EXPECT_FALSE(spalte("ID", id, false).isValid()) << "the caller's transaction commits";
}

TEST_P(LookupRowDialogs, ASecondRowOfOneLabelInOneDocumentTransactionIsRefused)
{
    // Two sets of steps for two calls: the first belongs to the first neu() below, the second to
    // the next one.
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Messe"));
        f->speichernAction()->trigger();
    });
    // Starts as false, so the expectation at the end also fails if the second dialog never opened.
    bool zweiteOffen = false;
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("messe"));
        f->speichernAction()->trigger();
        zweiteOffen = f->isVisible();
    });
    // The first row is posted but not committed. The second dialog can see it only because both
    // work in the same transaction, so a check made over another connection would miss it.
    EXPECT_GT(neu(trans.get(), false), 0);
    EXPECT_EQ(neu(trans.get(), false), -2);
    EXPECT_TRUE(zweiteOffen);
}

TEST_P(LookupRowDialogs, AnotherDefaultIsResetAtOnceAndComesBackOnCancel)
{
    // The stored question has a %s where the dialog puts an empty line; the same replacement here
    // gives the text as it is shown.
    QString frage = member().defaultQuestion;
    frage.replace(QStringLiteral("%s"), QStringLiteral("\r\n\r\n"));
    imFenster<Dialog>([&](Dialog *f) {
        // The answer has to wait before the click, because the question is asked and answered
        // inside it. After No the tick is gone again and row 1 is untouched.
        dialoge->queue(ferolt::ui::ButtonNo);
        f->cxDBCheckBoxStandard->click();
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked());
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->requests().last().text, frage);
        EXPECT_EQ(spalte(qPrintable(member().defaultColumn), 1).toInt(), -1);
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        EXPECT_TRUE(f->cxDBCheckBoxStandard->isChecked());
        EXPECT_EQ(spalte(qPrintable(member().defaultColumn), 1).toInt(), 0) << "reset at once in the transaction";
        f->abbrechenAction()->trigger();
    });
    // Row 2 is edited, yet Yes has already written to row 1. The cancel therefore has to take back
    // a change to a row other than the edited one, without ending the caller's transaction.
    EXPECT_EQ(GetParam().bearbeiten(trans.get(), 2), -2);
    EXPECT_EQ(spalte(qPrintable(member().defaultColumn), 1).toInt(), -1);
    EXPECT_EQ(spalte(qPrintable(member().defaultColumn), 2).toInt(), 0);
}

TEST_P(LookupRowDialogs, ALanguageSwitchPostsAndACancelStillRemovesTheRow)
{
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Neu"));
        // Changing the language posts the record, so row 11 stands in the table before anything
        // was saved. The one name field then shows the other language's label.
        f->SprachauswahlToolBar->Button(2)->click();
        tippen(f->cxDBTextEditName, QStringLiteral("New"));
        f->SprachauswahlToolBar->Button(1)->click();
        EXPECT_EQ(spalte("LABEL_L02", 11).toString(), QStringLiteral("New")) << "posted in the transaction";
        EXPECT_EQ(f->cxDBTextEditName->text(), QStringLiteral("Neu"));
        f->abbrechenAction()->trigger();
    });
    // Closing the form is not enough on cancel, as the row was already posted: it has to be
    // removed again while the caller's transaction stays open for the rest of the document.
    EXPECT_EQ(neu(trans.get()), -2);
    EXPECT_FALSE(spalte("ID", 11).isValid());
    EXPECT_TRUE(trans->isActive());
}

TEST_P(LookupRowDialogs, TheRefusedNamesMarkGoesOnceAValidGermanNameIsTyped)
{
    imFenster<Dialog>([&](Dialog *f) {
        QLineEdit *name = f->cxDBTextEditName;
        // Taken before the first refusal, while the field still has its usual colour; each later
        // check compares against it.
        const QColor normal = name->palette().color(QPalette::Base);
        const auto markiert = [&] { return name->palette().color(QPalette::Base) != normal; };
        // The name is typed in the second language only. Save is then refused for the empty German
        // name, and the dialog goes back to German so that the person sees the field meant.
        f->SprachauswahlToolBar->Button(2)->click();
        QTest::keyClicks(name, QStringLiteral("Tools"));
        f->speichernAction()->trigger();
        ASSERT_TRUE(f->isVisible()) << "the German name is empty";
        EXPECT_TRUE(markiert());
        EXPECT_TRUE(name->text().isEmpty()) << "the German name is shown";
        QTest::keyClicks(name, QStringLiteral("Werk"));
        EXPECT_FALSE(markiert()) << "a German name is typed";
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(name, Qt::Key_Backspace);
        EXPECT_TRUE(markiert()) << "the name is empty again";
        // Checked anew with each key: the mark is expected once the whole word stands there, equal
        // to row 2's label.
        QTest::keyClicks(name, QStringLiteral("Erledigt"));
        EXPECT_TRUE(markiert()) << "another row's name";
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Werkzeuge"));
        EXPECT_FALSE(markiert());
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    const int id = neu(trans.get());
    EXPECT_EQ(id, 11);
    EXPECT_EQ(spalte("LABEL_L01", id).toString(), QStringLiteral("Werkzeuge"));
    EXPECT_EQ(spalte("LABEL_L02", id).toString(), QStringLiteral("Tools"));
}

TEST_P(LookupRowDialogs, WithoutACallersTransactionTheDialogCommitsOrRollsBackItsOwn)
{
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Eigen"));
        f->speichernAction()->trigger();
    });
    // Without a caller's transaction nobody else would commit, so the row must be found from
    // outside as soon as the call returns.
    EXPECT_EQ(neu(nullptr), 11);
    EXPECT_EQ(spalte("LABEL_L01", 11, false).toString(), QStringLiteral("Eigen"));
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Anders"));
        f->close();
    });
    // The steps with the close run only inside the next call, so the answer is still queued in
    // time.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(GetParam().bearbeiten(nullptr, 11), -2) << "the close box asks; No discards";
    EXPECT_EQ(spalte("LABEL_L01", 11, false).toString(), QStringLiteral("Eigen"));
}

TEST_P(LookupRowDialogs, RightsAndLocksDecideWhetherTheDialogOpens)
{
    // No window opens here: one would be closed by the steps' watchdog and fail the test.
    verweigert = {QStringLiteral("xKleintammdaten_Neu"), QStringLiteral("xKleintammdaten_Bearbeiten")};
    // Both calls are refused before a window opens, with and without a transaction, and each shows
    // one message, which makes the two requests counted below.
    EXPECT_EQ(neu(trans.get()), -1);
    EXPECT_EQ(GetParam().bearbeiten(nullptr, 1), -1);
    EXPECT_EQ(dialoge->requests().size(), 2);
    // The rights are given back, so that the 0 expected further down can only come from the lock.
    verweigert.clear();

    // The second connection plays another person at work. It is declared before the lock object
    // that uses it and so outlives it.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The 0 means that the row was free; the call has now locked it for the second connection.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 2, member().table, false, false), 0);
    EXPECT_EQ(GetParam().bearbeiten(nullptr, 2), 0);
    // A refused attempt must leave the other person's lock in place.
    EXPECT_TRUE(andere.HaeltSperre(2, member().table));
}

TEST_P(LookupRowDialogs, AFailedFinalPostLeavesNoRow)
{
    // The trigger lets the dialog's own checks pass and makes the database refuse the insert,
    // which is the only way to reach the failure of the last post.
    sql(QStringLiteral("create exception E_TEST_PRUEFUNG 'Abgelehnt'"));
    sql(QStringLiteral("create trigger T_TEST_PRUEFUNG for %1 before insert as begin exception E_TEST_PRUEFUNG; end")
            .arg(member().table));
    bool offen = false;
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Abgelehnt"));
        f->speichernAction()->trigger();
        offen = f->isVisible();
    });
    EXPECT_EQ(neu(nullptr), -2);
    EXPECT_TRUE(offen) << "the message was shown and the dialog stayed";
    // Read from outside the dialog's transaction: the failed save must not have committed
    // anything.
    EXPECT_FALSE(spalte("ID", 11, false).isValid());
}

INSTANTIATE_TEST_SUITE_P(Mitglieder, LookupRowDialogs, ::testing::ValuesIn(mitglieder),
                         [](const auto &info) { return std::string(info.param.name); });

// A suite of its own, so that these tests run for the four states only. It inherits the rows set
// up above, among them row 3 with its 5 days.
class StateDays : public LookupRowDialogs
{
};

TEST_P(StateDays, DaysAreUniqueZeroIsNullAndATimedStateIsNoDefault)
{
    imFenster<Dialog>([&](Dialog *f) {
        // Asks whether the panel itself is shown within the dialog, whatever the state of the
        // window around it.
        ASSERT_TRUE(f->RzPanelAnzahlTage->isVisibleTo(f));
        tippen(f->cxDBTextEditName, QStringLiteral("Nachfassen"));
        // Row 3 already has 5 days. The label is free, so the refusal that follows can only be due
        // to the days.
        f->cxDBSpinEditAnzahlTage->setValue(5);
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isEnabled());
        f->speichernAction()->trigger();
        EXPECT_TRUE(f->isVisible()) << "two states of 5 days";
        EXPECT_EQ(f->balloon().text().left(20), QStringLiteral("Bitte geben Sie hier"));
        f->cxDBSpinEditAnzahlTage->setValue(0);
        EXPECT_TRUE(f->cxDBCheckBoxStandard->isEnabled());
        // Row 1 is the default, so the tick asks first and needs its Yes.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->cxDBCheckBoxStandard->click();
        f->cxDBSpinEditAnzahlTage->setValue(3);
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isChecked()) << "days clear the default";
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isEnabled());
        // Back at 0 the switch can be used again but stays off: the default lost to the 3 days
        // does not return, hence the 0 in DEFAULT_STATE below.
        f->cxDBSpinEditAnzahlTage->setValue(0);
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(neu(trans.get(), true), 11);
    EXPECT_TRUE(spalte("DURATION", 11).isNull()) << "0 days are stored as null";
    EXPECT_EQ(spalte("DEFAULT_STATE", 11).toInt(), 0);
}

// A state set after 200 days: typed as a person types it, stored as typed (the column holds far more
// than a byte).
TEST_P(StateDays, TwoHundredDaysAreTypedAndStored)
{
    imFenster<Dialog>([&](Dialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Nach langer Zeit"));
        QSpinBox *tage = f->cxDBSpinEditAnzahlTage;
        // With the shown number selected, the digits replace it instead of being added to it.
        tage->setFocus();
        tage->selectAll();
        QTest::keyClicks(tage, QStringLiteral("200"));
        QTest::keyClick(tage, Qt::Key_Tab);
        EXPECT_EQ(tage->value(), 200);
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(neu(trans.get(), true), 11);
    EXPECT_EQ(spalte("DURATION", 11).toInt(), 200);
}

// A person types the name, Tab, the days, Tab: the number lands in the days and is stored.
TEST_P(StateDays, TabFromTheNameLeadsToTheDays)
{
    imFenster<Dialog>([&](Dialog *f) {
        // A widget has the focus only in the active window, and hasFocus() below depends on it.
        f->activateWindow();
        f->cxDBTextEditName->setFocus();
        QTest::keyClicks(f->cxDBTextEditName, QStringLiteral("Nachgefragt"));
        QTest::keyClick(f->cxDBTextEditName, Qt::Key_Tab);
        EXPECT_TRUE(f->cxDBSpinEditAnzahlTage->hasFocus());
        // Sent to whatever has the focus, not to the days directly, so a wrong tab order cannot go
        // unnoticed. Arriving by Tab selects the number there, and 14 replaces it.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("14"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(f->cxDBSpinEditAnzahlTage->value(), 14);
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isEnabled()) << "a timed state is no default, so Tab passes the switch";
        f->speichernAction()->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    EXPECT_EQ(neu(trans.get(), true), 11);
    EXPECT_EQ(spalte("DURATION", 11).toInt(), 14);
}

TEST_P(StateDays, FromADocumentNoDaysAreOfferedButAnExistingStateAlwaysShowsThem)
{
    // The heights come from two separate openings. Both start at 0, so the comparison at the end
    // fails if either dialog did not open.
    int hoeheOhne = 0, hoeheMit = 0;
    imFenster<Dialog>([&](Dialog *f) {
        EXPECT_FALSE(f->RzPanelAnzahlTage->isVisibleTo(f));
        hoeheOhne = f->height();
        tippen(f->cxDBTextEditName, QStringLiteral("Ohne Tage"));
        f->speichernAction()->trigger();
    });
    EXPECT_EQ(neu(trans.get(), false), 11);
    imFenster<Dialog>([&](Dialog *f) {
        EXPECT_TRUE(f->RzPanelAnzahlTage->isVisibleTo(f));
        EXPECT_EQ(f->cxDBSpinEditAnzahlTage->value(), 5);
        EXPECT_FALSE(f->cxDBCheckBoxStandard->isEnabled());
        hoeheMit = f->height();
    });
    // Row 3 is the state with 5 days; editing takes no flag, so the days are shown in any case.
    EXPECT_EQ(GetParam().bearbeiten(trans.get(), 3), -2);
    EXPECT_LT(hoeheOhne, hoeheMit);
}

// Angebotsstatus, Auftragsstatus, Briefstatus and Preisanfragestatus, by their place in the table.
INSTANTIATE_TEST_SUITE_P(Status, StateDays, ::testing::Values(mitglieder[0], mitglieder[2], mitglieder[5], mitglieder[8]),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(EditorsTest, TheEntriesAreRegisteredByTable)
{
    // Both registrations come before the loop, which expects the entries of the purchase tables to
    // be there already.
    ferolt::purchaseorders::registerPurchaseOrderParts();
    PreisanfrageBearbeitungRegistrieren();
    for (const char *t : {"SUP_OFFER_STATES", "SUP_OFFER_CATEGORIES", "SUP_ORDER_STATES", "SUP_ORDER_CATEGORIES", "SUP_CREDIT_CATEGORIES",
                          "SUP_LETTER_STATES", "SUP_LETTER_CATEGORIES", "SUP_PURCHASE_ORDER_CATEGORIES",
                          "SUP_PRICE_INQUIRY_STATES", "SUP_PRICE_INQUIRY_CATEGORIES"}) {
        const DocumentLookupRowEntry *e = documentLookupRowEntry(QString::fromLatin1(t));
        ASSERT_NE(e, nullptr) << t;
        EXPECT_TRUE(e->Neu && e->Bearbeiten);
    }
}

// Ticking "als Standard festlegen" while another row is the default asks in the words of the
// kind's own dialog.
TEST_F(EditorsTest, TheDefaultQuestionOfTheCreditNoteAndLetterDialogsReadsAsTheirOwn)
{
    const struct
    {
        const char *tabelle, *spalte;
        int (*neu)(db::FbTransaction *);
        const char *frage;
    } faelle[] = {
        {"SUP_LETTER_STATES", "DEFAULT_STATE", [](db::FbTransaction *t) { return ferolt::letters::BriefStatusNeu(t, false); },
         "Es gibt bereits einen anderen Standardstatus.\r\n\r\nMöchten Sie diesen Briefstatus wirklich als neuen Standard setzen?"},
        {"SUP_LETTER_CATEGORIES", "DEFAULT_CATEGORY", ferolt::letters::BriefKategorienNeu,
         "Es gibt bereits eine andere Standardbriefkategorie.\r\n\r\nMöchten Sie diese Briefkategorie wirklich als neuen Standard "
         "setzen?"},
        {"SUP_CREDIT_CATEGORIES", "DEFAULT_CATEGORY", ferolt::creditnotes::GutschriftsKategorienNeu,
         "Es gibt bereits eine andere Standardgutschriftskategorie.\r\n\r\nMöchten Sie diese Gutschriftskategorie wirklich als "
         "neuen Standard setzen?"},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.tabelle);
        // Another row has to be the default, or ticking the switch would have nothing to ask
        // about.
        sql(QStringLiteral("insert into %1 (ID, LABEL_L01, %2) values (900, 'Standard', -1)").arg(QLatin1String(c.tabelle), QLatin1String(c.spalte)));
        QString gefragt;
        imFenster<Dialog>([&](Dialog *f) {
            // Drops the requests of the kinds before, so that the last one can only come from this
            // click.
            dialoge->clear();
            dialoge->queue(ferolt::ui::ButtonNo);
            f->cxDBCheckBoxStandard->click();
            // Without a question the text stays empty and the comparison below fails; last() on an
            // empty list would break off the run instead.
            if (!dialoge->requests().isEmpty())
                gefragt = dialoge->requests().last().text;
            f->abbrechenAction()->trigger();
        });
        EXPECT_EQ(c.neu(trans.get()), -2);
        EXPECT_EQ(gefragt, QString::fromUtf8(c.frage));
    }
}

// Needs no fixture: the descriptions are plain texts and numbers, read without a database or a
// window.
TEST(PurchaseLookupRows, TheTextsNameTheirKind)
{
    struct Fall
    {
        const DocumentLookupRowMember &m;
        const char *caption, *savepoint, *wechsel, *frage, *hinweis;
    };
    const Fall faelle[] = {
        {purchaseOrderCategoryMember(), "Bestellkategorien", "BestellKategorien", "der Bestellkategorie",
         "Es gibt bereits eine andere StandardBestellkategorie.", "der Bestellkategorie in"},
        {priceRequestStateMember(), "Preisanfragestatus", "PreisanfrageStatus", "des Preisanfragestatus",
         "Es gibt bereits einen anderen StandardPreisanfragestatus.", "des Preisanfragestatus in"},
        {priceRequestCategoryMember(), "Preisanfragekategorien", "PreisanfrageKategorien", "der Preisanfragekategorie",
         "Es gibt bereits eine andere StandardPreisanfragekategorie.", "der Preisanfragekategorie in"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.caption);
        EXPECT_EQ(f.m.caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(f.m.savepointNew, QString::fromUtf8(f.savepoint) + QStringLiteral("Neu"));
        // Savepoint names stay within the engine's 31 characters.
        EXPECT_LE(f.m.savepointEdit.size(), 31);
        EXPECT_TRUE(f.m.savepointEdit.endsWith(QStringLiteral("Bearbeiten")));
        // arg() fills only the %1 with the article and the kind; the [%s] stays in the stored text
        // as the place for the error's own message.
        EXPECT_EQ(f.m.switchPostMessage, QStringLiteral("Fehler beim Speichern %1 aufgetreten. [%s]").arg(QString::fromUtf8(f.wechsel)));
        EXPECT_TRUE(f.m.defaultQuestion.startsWith(QString::fromUtf8(f.frage))) << qPrintable(f.m.defaultQuestion);
        EXPECT_TRUE(f.m.nameHint.contains(QString::fromUtf8(f.hinweis))) << qPrintable(f.m.nameHint);
    }
    EXPECT_EQ(priceRequestStateMember().daysSuffix, QStringLiteral("Tagen ab Preisanfragedatum gesetzt."));
    EXPECT_EQ(priceRequestStateMember().labelWidth, 30);
    EXPECT_EQ(priceRequestCategoryMember().labelWidth, 50);
}

// The sales categories as their dialogs write them: the kind's word joined by its "s".
TEST(SalesLookupRows, TheCategoryTextsJoinTheKindsWordWithItsS)
{
    struct Fall
    {
        const DocumentLookupRowMember &m;
        const char *caption, *kategorie;
    };
    const Fall faelle[] = {
        {offerCategoryMember(), "Angebotskategorien", "Angebotskategorie"},
        {orderCategoryMember(), "Auftragskategorien", "Auftragskategorie"},
        {letterCategoryMember(), "Briefkategorien", "Briefkategorie"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.caption);
        const QString k = QString::fromUtf8(f.kategorie);
        EXPECT_EQ(f.m.caption, QString::fromUtf8(f.caption));
        EXPECT_EQ(f.m.switchPostMessage, QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [%s]").arg(k));
        // Just the first sentence is compared; what follows it in the hint may differ.
        EXPECT_TRUE(f.m.nameHint.startsWith(QStringLiteral("Bitte geben Sie den Namen der %1 in dieses Feld ein.").arg(k)))
            << qPrintable(f.m.nameHint);
    }
}

} // namespace
