/*
 * Drives the lookup dialogs through their entry functions against a real database. A test first
 * queues a step for the window, then calls the entry function, which runs that step while its
 * dialog is open. The call returns the row's ID after a save, -2 after a cancel, -1 when the right
 * is refused and 0 when another user holds the row. Stored values are read in a transaction of
 * their own, so they show what was committed and not what the dialog has merely posted.
 */
#include "ProductFixture.h"
#include "HelpPages.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/dialogs/uFO_AnredenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_ProduktEinheitenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_TitelNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_ZahlungsBedingungenNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_KalkulationsvorlagenNeuBearbeitenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeitenDM.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "OwnTransactionRead.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace ferolt::lookupdialogs;
using ferolt::products::LabelRowDialog;
using ferolt::products::LabelRowMember;

namespace {

// Describes one of the three label dialogs, so that one test body can run over all of them. member
// supplies the table, the caption and the hint text, while neu and bearbeiten open the dialog for
// a new or an existing row.
struct Dialogart
{
    const char *name;
    // A function instead of a reference to the data, so it is called when a test needs it and not
    // while the constants below are initialised.
    const LabelRowMember &(*member)();
    int (*neu)(db::FbTransaction *, const QString &);
    int (*bearbeiten)(db::FbTransaction *, std::int32_t);
    // Compared with the class name from the window's meta object, so it has to carry the full
    // namespace.
    const char *klasse;
};

// The tests tell the dialogs apart by the addresses of these three constants. They must be passed
// by reference or pointer, because a copy would match none of them.
const Dialogart einheit{"Produkteinheit", productUnitMember, ProduktEinheitNeuAnlegen, ProduktEinheitBearbeiten,
                        "ferolt::lookupdialogs::TFO_ProduktEinheitenNeuBearbeiten01"};
const Dialogart anrede{"Anrede", salutationMember, AnredeNeuAnlegen, AnredeBearbeiten, "ferolt::lookupdialogs::TFO_AnredenNeuBearbeiten01"};
const Dialogart titel{"Titel", titleMember, TitelNeuAnlegen, TitelBearbeiten, "ferolt::lookupdialogs::TFO_TitelNeuBearbeiten01"};

// Adds a small, known set of units, salutations and titles to the product fixture, so the tests
// can rely on fixed IDs and names.
class SimpleLookupDialogs : public ProductEditorTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the inserts below need its database.
        ProductEditorTest::SetUp();
        // The demo company's rows, and one system row per table.
        sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, LABEL_L02, DEFAULT_ENTITY) values (1, 'Stück', 'piece', -1)");
        // DEFAULT_ENTITY holds -1 for the default and 0 otherwise, so "Stück" starts as the only
        // default unit.
        sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, LABEL_L02, DEFAULT_ENTITY) values (2, 'Meter', 'metre', 0)");
        // A negative ID marks a system row. Its name does not block a user row, which is why the
        // label test can save "Pauschal" and "Firma" again.
        sql("insert into SUP_PRODUCT_ENTITIES (ID, LABEL_L01, DEFAULT_ENTITY) values (-5, 'Pauschal', 0)");
        sql("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (1, 'Herr', 'Mr')");
        sql("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (2, 'Frau', 'Mrs')");
        sql("insert into SUP_SALUTATIONS (ID, LABEL_L01) values (-5, 'Firma')");
        sql("insert into SUP_TITLES (ID, LABEL_L01) values (1, 'Dr.')");
        sql("insert into SUP_TITLES (ID, LABEL_L01) values (-5, 'Prof.')");
        // The generators are set past the rows above, so the first number a dialog draws is 11 and
        // the tests can predict the IDs.
        for (const char *g : {"SUP_PROD_ENT_PRIMARYKEY", "SUP_SALUT_PRIMARYKEY", "SUP_TITLES_PRIMARYKEY"})
            sql(QStringLiteral("set generator %1 to 10").arg(QLatin1String(g)));
        // Comes after the inserts, so the session is loaded with these rows in place.
        sitzungLaden();
    }
    // Types as a person does, umlauts included (which QTest's key table lacks).
    static void tippen(QLineEdit *e, const QString &text)
    {
        // With everything selected, the first key replaces the old text. No Tab follows, so the
        // focus stays in this edit.
        e->setFocus();
        e->selectAll();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(e, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        // Empty text has no key to replace the selection with, so it is deleted explicitly.
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
    }
    // Reads one column of one row outside the dialog's transaction. A change that is posted but
    // not committed still shows the old value, and a new row that is not committed yet gives an
    // invalid QVariant.
    QVariant spalte(const Dialogart &d, const char *spalte, int id)
    {
        return wertInEigenerTransaktion(
            &datenbank.connection(), QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(spalte), d.member().table).arg(id));
    }
};

// Each case opens a dialog with a preset, may type over it, and saves once. The comparison ignores
// case and trailing blanks: "stück " collides with "Stück" and "DR." with "Dr.". A refused name
// leaves the window open with the hint in the balloon.
TEST_F(SimpleLookupDialogs, TheGermanLabelIsRequiredAndUniqueAmongTheUserRows)
{
    struct Fall
    {
        // A reference, because the loop below compares addresses to find out which dialog it has.
        const Dialogart &art;
        const char *vorgabe;
        const char *getippt; // null: the preset is saved as it stands
        bool gespeichert;
        const char *gespeichertAls;
    };
    // The first two cases separate blanks around a name from a name of blanks: " Karton " is
    // stored with its blanks, while three blanks count as no name at all.
    const Fall faelle[] = {
        {einheit, " Karton ", nullptr, true, " Karton "},
        {einheit, "   ", nullptr, false, nullptr},
        {einheit, "", "stück ", false, nullptr},
        {einheit, "", "Pauschal", true, "Pauschal"},
        {anrede, "", "herr", false, nullptr},
        {anrede, "", "Firma", true, "Firma"},
        {titel, "", "DR.", false, nullptr},
        {titel, "", "Ing.", true, "Ing."},
    };
    // The next expected ID for units, salutations and titles, in that order. The unit cases use 11
    // for "Karton", 12 and 13 for the two refused ones, and so 14 for "Pauschal".
    int naechsteId[3] = {11, 11, 11};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.art.name) + " '" + f.vorgabe + "' / '" + (f.getippt ? f.getippt : "") + "'");
        bool offen = false;
        QString ballon;
        // Queued before neu() is called, since that call returns only when the window is closed.
        // The captured locals outlive the step because both belong to the same turn of the loop.
        imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), QLatin1String(f.art.klasse));
            EXPECT_EQ(w->windowTitle(), f.art.member().caption);
            // The default check box exists for units alone; the other two dialogs leave the
            // pointer null.
            EXPECT_EQ(w->cxDBCheckBoxStandard != nullptr, &f.art == &einheit);
            // A preset of blanks is shown as an empty field, whereas any other preset appears
            // unchanged, blanks included.
            EXPECT_EQ(w->cxDBTextEditName->text(), QString::fromUtf8(f.vorgabe).trimmed().isEmpty() ? QString() : QString::fromUtf8(f.vorgabe))
                << "the preset is shown";
            if (f.getippt)
                tippen(w->cxDBTextEditName, QString::fromUtf8(f.getippt));
            w->speichernAction()->trigger();
            // Has to be read inside the step, because the window is closed in either case once
            // neu() returns.
            offen = w->isVisible();
            if (w->balloon().isShowing())
                ballon = w->balloon().text();
        });
        // Picks the counter by address; whatever is neither einheit nor anrede counts as titel.
        const int i = &f.art == &einheit ? 0 : &f.art == &anrede ? 1 : 2;
        const int id = f.art.neu(nullptr, QString::fromUtf8(f.vorgabe));
        EXPECT_EQ(offen, !f.gespeichert);
        if (f.gespeichert) {
            EXPECT_EQ(id, naechsteId[i]);
            EXPECT_EQ(spalte(f.art, "LABEL_L01", id).toString(), QString::fromUtf8(f.gespeichertAls));
            // On a new row the inserting and the last editing user must be the same.
            EXPECT_EQ(spalte(f.art, "INSERTUSER", id), spalte(f.art, "EDITUSER", id));
        } else {
            EXPECT_EQ(id, -2);
            EXPECT_EQ(ballon, f.art.member().nameHint);
        }
        ++naechsteId[i]; // a cancelled row keeps the generator's number
    }
    EXPECT_TRUE(productUnitMember().nameHint.startsWith(QStringLiteral("Bitte geben Sie den Namen der Produkteinheit in dieses Feld ein.")));
}

// F1 over the name field shows the dialogs' help topic 100 through the program's window hooks;
// the label edit itself has no topic of its own.
TEST_F(SimpleLookupDialogs, F1ShowsTheHelpTopicOfTheDialog)
{
    // The list also names a page for the salutation dialog and an index, so opening 100 is a
    // choice among several.
    testsupport::HelpPages hilfe({QStringLiteral("100"), QStringLiteral("FO_AnredenNeuBearbeiten01"), QStringLiteral("index")});
    for (const Dialogart *art : {&einheit, &anrede, &titel}) {
        SCOPED_TRACE(art->name);
        QString geoeffnet;
        imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
            ASSERT_NE(w, nullptr);
            // The window must be active before F1 is sent. If the wait fails, the assertion leaves
            // only the lambda, geoeffnet stays empty and the comparison after the call fails as
            // well.
            QApplication::setActiveWindow(w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            geoeffnet = hilfe.f1Over(w->cxDBTextEditName);
        });
        EXPECT_EQ(art->neu(nullptr, QString()), -2);
        EXPECT_EQ(geoeffnet, QStringLiteral("100"));
    }
}

// Row 1 is the default at the start, so ticking the box for a new unit raises a question. The
// first pass saves "Karton" and expects the new row at -1 and row 1 at 0. The second pass cancels
// "Palette" and expects row 1 still at -1.
TEST_F(SimpleLookupDialogs, OnlyOneUnitIsTheDefaultAndACancelBringsTheOldOneBack)
{
    const QString frage = QStringLiteral(
        "Es gibt bereits eine andere Standardeinheit.\r\n\r\nMöchten Sie diese Produkteinheit wirklich als neuen Standard setzen?");
    // No keeps the new unit off; Yes and "Speichern" move the default; Yes and "Abbrechen" leave it.
    for (const bool speichern : {true, false}) {
        SCOPED_TRACE(speichern ? "Speichern" : "Abbrechen");
        imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
            tippen(w->cxDBTextEditName, speichern ? QStringLiteral("Karton") : QStringLiteral("Palette"));
            // The answer has to be queued before the click, because the question is asked and
            // answered within click().
            dialoge->queue(ferolt::ui::ButtonNo);
            w->cxDBCheckBoxStandard->click();
            EXPECT_FALSE(w->cxDBCheckBoxStandard->isChecked());
            ASSERT_FALSE(dialoge->requests().isEmpty());
            EXPECT_EQ(dialoge->requests().last().text, frage);
            dialoge->queue(ferolt::ui::ButtonYes);
            w->cxDBCheckBoxStandard->click();
            EXPECT_TRUE(w->cxDBCheckBoxStandard->isChecked());
            if (speichern) {
                w->speichernAction()->trigger();
                EXPECT_FALSE(w->isVisible());
            }
        });
        const int id = ProduktEinheitNeuAnlegen(nullptr, QString());
        if (speichern) {
            EXPECT_EQ(spalte(einheit, "DEFAULT_ENTITY", id).toInt(), -1);
            EXPECT_EQ(spalte(einheit, "DEFAULT_ENTITY", 1).toInt(), 0);
            // Gives the default back to row 1, so that the second pass starts from the same state
            // and is asked again.
            sql("update SUP_PRODUCT_ENTITIES set DEFAULT_ENTITY = case when ID = 1 then -1 else 0 end");
        } else {
            EXPECT_EQ(id, -2);
            EXPECT_EQ(spalte(einheit, "DEFAULT_ENTITY", 1).toInt(), -1);
        }
    }
    // Without another default nothing is asked.
    sql("update SUP_PRODUCT_ENTITIES set DEFAULT_ENTITY = 0");
    // The two passes above have left requests behind, so only the difference from this count tells
    // whether a new question came up.
    const qsizetype gefragt = dialoge->requests().size();
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Kiste"));
        w->cxDBCheckBoxStandard->click();
        EXPECT_TRUE(w->cxDBCheckBoxStandard->isChecked());
        w->speichernAction()->trigger();
    });
    ProduktEinheitNeuAnlegen(nullptr, QString());
    EXPECT_EQ(dialoge->requests().size(), gefragt);
    // All rows were set to 0 before, so a count of 1 means that "Kiste" alone has become the
    // default.
    EXPECT_EQ(wertInEigenerTransaktion(&datenbank.connection(),
                                                QStringLiteral("select count(*) from SUP_PRODUCT_ENTITIES where DEFAULT_ENTITY = -1"))
                  .toInt(),
              1);
}

// With a caller's transaction the dialog works under a savepoint and leaves both commit and
// rollback to the caller. The title inserted first stands for the caller's own work, which a
// cancelled dialog must not undo.
TEST_F(SimpleLookupDialogs, InACallersTransactionACancelUndoesOnlyTheDialogsSavepoint)
{
    db::FbTransaction aufrufer(&dm->IB_ConnectionMain);
    aufrufer.start();
    dm->IB_ConnectionMain.executeImmediate(QStringLiteral("insert into SUP_TITLES (ID, LABEL_L01) values (5, 'Mag.')"), &aufrufer);
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Stk."));
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(ProduktEinheitNeuAnlegen(&aufrufer, QString()), -2);
    EXPECT_TRUE(aufrufer.isActive());
    // "ROLLBACK to" and "RELEASE SAVEPOINT" ran: the savepoint is gone, the caller's row is not.
    EXPECT_THROW(dm->IB_ConnectionMain.executeImmediate(QStringLiteral("RELEASE SAVEPOINT ProduktEinheitenNeu"), &aufrufer), std::exception);
    db::FbQuery q(&dm->IB_ConnectionMain, &aufrufer);
    // Read in the caller's transaction, because its rows are not committed yet. RDB$DATABASE has
    // exactly one row in Firebird, so both counts come back together: 1 for the caller's title and
    // 0 for the cancelled unit.
    q.sql() << QStringLiteral("select (select count(*) from SUP_TITLES where ID = 5), (select count(*) from SUP_PRODUCT_ENTITIES where ID = 11) "
                              "from RDB$DATABASE");
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 0);
    q.close();

    // Saved in the caller's transaction: not committed until the caller commits.
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Rolle"));
        w->speichernAction()->trigger();
    });
    const int id = ProduktEinheitNeuAnlegen(&aufrufer, QString());
    // The cancelled unit has used up 11, so this one gets 12.
    EXPECT_EQ(id, 12);
    // The row exists in the caller's transaction only, so a read from outside finds nothing.
    EXPECT_FALSE(spalte(einheit, "ID", id).isValid());
    aufrufer.commit();

    // Without a caller the dialog commits its own transaction: a second connection reads the row.
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Dose"));
        w->speichernAction()->trigger();
    });
    const int eigen = ProduktEinheitNeuAnlegen(nullptr, QString());
    // Reading through another connection shows that "Dose" was really committed and is not just
    // visible to the connection that wrote it.
    auto zweite = datenbank.attachAnother();
    EXPECT_EQ(wertInEigenerTransaktion(zweite.get(), QStringLiteral("select LABEL_L01 from SUP_PRODUCT_ENTITIES where ID = %1").arg(eigen))
                  .toString(),
              QStringLiteral("Dose"));
    // The caller has committed in the meantime, so the row that could not be read above is now
    // found.
    EXPECT_EQ(spalte(einheit, "LABEL_L01", id).toString(), QStringLiteral("Rolle"));
}

// Covers the two reasons for not opening a window: a refused right gives -1, and a row held by
// another user gives 0.
TEST_F(SimpleLookupDialogs, RightsAndLocksDecideWhetherTheDialogOpens)
{
    // No window may open here: the steps' watchdog would close it and fail the test.
    verweigert = {QStringLiteral("xKleintammdaten_Neu"), QStringLiteral("xKleintammdaten_Bearbeiten")};
    for (const Dialogart *d : {&einheit, &anrede, &titel}) {
        EXPECT_EQ(d->neu(nullptr, QString()), -1) << d->name;
        EXPECT_EQ(d->bearbeiten(nullptr, 1), -1) << d->name;
    }
    // One message for each refusal: three dialogs with two entry functions each make 6.
    EXPECT_EQ(dialoge->requests().size(), 6);
    verweigert.clear();

    // Plays the second workstation. It is declared before andere, which works on its raw pointer,
    // and is therefore destroyed after it.
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // Here 0 means that the row was free and that andere now holds it.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("SUP_SALUTATIONS"), false, false), 0);
    // The lock message confirmed, or closed by its close box: 0 either way, no window.
    for (const int antwort : {int(ferolt::ui::ButtonOk), int(ferolt::ui::ButtonNone)}) {
        const qsizetype vorher = dialoge->requests().size();
        dialoge->queue(antwort);
        EXPECT_EQ(AnredeBearbeiten(nullptr, 1), 0) << antwort;
        // Exactly one message for each attempt, counted from vorher because the refusals above
        // have left theirs in the list.
        ASSERT_EQ(dialoge->requests().size(), vorher + 1);
        EXPECT_TRUE(dialoge->requests().last().text.contains(QStringLiteral("Benutzer: (SUPERUSER)"))) << "names the holder";
    }
    // The failed attempts must leave the other user's lock in place.
    EXPECT_TRUE(andere.HaeltSperre(1, QStringLiteral("SUP_SALUTATIONS")));
}

// A language switch posts the name into its slot and binds the edit to the next one, all within
// the dialog's open transaction. A save checks the German name whichever language is on display,
// and returns to it when it is empty.
TEST_F(SimpleLookupDialogs, ALanguageSwitchPostsTheRowAndAFaultBringsGermanBack)
{
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        EXPECT_TRUE(w->SprachauswahlToolBar->Button(1)->isChecked());
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("Herr"));
        w->SprachauswahlToolBar->Button(2)->click();
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("Mr"));
        EXPECT_TRUE(w->module().row().isEditing()) << "posted and in edit state again";
        tippen(w->cxDBTextEditName, QStringLiteral("Sir"));
        w->SprachauswahlToolBar->Button(1)->click();
        EXPECT_EQ(spalte(anrede, "LABEL_L02", 1).toString(), QStringLiteral("Mr")) << "posted, not committed";
        // German is emptied and language 3 selected, so the fault lies in a slot that is out of
        // sight when the save is tried.
        tippen(w->cxDBTextEditName, QString());
        w->SprachauswahlToolBar->Button(3)->click();
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->SprachauswahlToolBar->Button(1)->isChecked()) << "the faulty German slot is shown";
        EXPECT_TRUE(w->balloon().isShowing());
        tippen(w->cxDBTextEditName, QStringLiteral("Herr"));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible());
    });
    // The save that succeeds at last also commits "Sir", which was typed before the refused one.
    EXPECT_EQ(AnredeBearbeiten(nullptr, 1), 1);
    EXPECT_EQ(spalte(anrede, "LABEL_L02", 1).toString(), QStringLiteral("Sir"));
}

// The list was loaded before the dialog opened, so the new name can be found in it only if the
// save has refreshed it.
TEST_F(SimpleLookupDialogs, ASavedSalutationReachesTheSalutationList)
{
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Familie"));
        w->speichernAction()->trigger();
    });
    const int id = AnredeNeuAnlegen(nullptr, QString());
    ASSERT_GT(id, 0);
    bool gefunden = false;
    // Index 1 is where the name typed into the German slot is expected.
    for (const auto &zeile : ferolt::lookups::LookupLists::current()->ksdAnreden.AnredenTabelle())
        gefunden = gefunden || zeile[1].anrBezeichnung == QStringLiteral("Familie");
    EXPECT_TRUE(gefunden) << "the salutations' list was reloaded";
}

// A trigger rejects each insert into the table, so the input itself is valid and the failure comes
// from the database at the final post. The window must survive that, and the call gives -2 once it
// is closed without a save.
TEST_F(SimpleLookupDialogs, AFinalPostTheDatabaseRefusesKeepsTheDialogOpenWithTheMessage)
{
    // The exception has to exist before the trigger that names it can be created.
    sql("create exception E_TEST_PRUEFUNG 'Abgelehnt'");
    sql("create trigger T_TEST_PRUEFUNG for SUP_SALUTATIONS before insert as begin exception E_TEST_PRUEFUNG; end");
    bool offen = false;
    imFenster<LabelRowDialog>([&](LabelRowDialog *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("Eheleute"));
        w->speichernAction()->trigger();
        offen = w->isVisible();
    });
    EXPECT_EQ(AnredeNeuAnlegen(nullptr, QString()), -2);
    EXPECT_TRUE(offen);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // Only the beginning is compared; what follows the bracket is left open.
    EXPECT_TRUE(dialoge->requests().last().text.startsWith(QStringLiteral("Fehler beim Speichern der Anrede aufgetreten. ["))) << dialoge->requests().last().text.toStdString();
}

// Every dialog with a language tool bar shows it in its input box, in the row of the caption it
// belongs to, so the flags stand beside the text they switch.
TEST_F(SimpleLookupDialogs, TheLanguageBarStandsBesideItsCaptionInsideTheInputBox)
{
    sql("insert into SUP_PRODUCT_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (1, 'Waren', -1)");
    const struct
    {
        const char *dialog;
        const char *beschriftung;
        // The entry functions take different arguments, so a lambda gives them all the same shape.
        std::function<int()> oeffnen;
    } faelle[] = {
        {"Produkteinheiten", "Name der Einheit auf...", [] { return ProduktEinheitNeuAnlegen(nullptr, QString()); }},
        {"Produktkategorien", "Bezeichnung der Kategorie", [] { return ferolt::products::ProduktKategorieNeu(nullptr, QString()); }},
        {"Kundenkategorien", "Bezeichnung der Kategorie auf...", [] { return ferolt::contacts::KontaktKategorieNeu(nullptr, 1, QString()); }},
        {"Kalkulationsvorlagen", "Sprachauswahl:",
         [] { return ferolt::products::KalkulationsvorlageNeu(nullptr, klktVerkaufspreiskalkulation); }},
        {"Zahlungsbedingungen", "Sprachauswahl für Textangaben:", [] { return ZahlungsBedingungNeuAnlegen(nullptr, 0, QString()); }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.dialog);
        bool gesehen = false;
        // The five windows are handled as plain QDialog objects and searched by widget, name and
        // caption, which needs no knowledge of their classes.
        imModalenFenster<QDialog>([&](QDialog *d) {
            QToolBar *leiste = nullptr;
            // The language bar is recognised by its child button "Sprache1", so other tool bars in
            // the window are passed over, as is a hidden one.
            for (QToolBar *t : d->findChildren<QToolBar *>())
                if (t->findChild<QToolButton *>(QStringLiteral("Sprache1")) && t->isVisible())
                    leiste = t;
            ASSERT_NE(leiste, nullptr);
            QLabel *label = nullptr;
            // The whole caption must match, including its dots or colon, and a hidden label does
            // not count.
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->text() == QString::fromUtf8(f.beschriftung) && l->isVisible())
                    label = l;
            ASSERT_NE(label, nullptr);
            auto *box = qobject_cast<QGroupBox *>(leiste->parentWidget());
            ASSERT_NE(box, nullptr) << "the bar stands outside the input box";
            EXPECT_EQ(label->parentWidget(), box);
            // geometry() is relative to the parent, so the two rectangles can be compared only
            // because caption and bar share the same box. With a bar from 20 to 44, for example,
            // the caption's centre may lie anywhere from 20 to 44.
            const QRect l = label->geometry(), t = leiste->geometry();
            EXPECT_TRUE(l.center().y() >= t.top() && l.center().y() <= t.bottom())
                << "caption at " << l.center().y() << ", bar from " << t.top() << " to " << t.bottom();
            EXPECT_LT(l.right(), t.left());
            // Set last, because a failed assertion leaves the lambda early and the check after the
            // call then reports it too.
            gesehen = true;
        });
        EXPECT_EQ(f.oeffnen(), -2);
        EXPECT_TRUE(gesehen);
    }
}

// The flags take no focus: after a click on one, the keys go to the name in that language, also
// when the person had moved on to another control first.
TEST_F(SimpleLookupDialogs, AfterAFlagIsClickedTheTypedNameGoesIntoThatLanguage)
{
    const struct
    {
        const char *dialog;
        const char *tabelle;
        // Opens the dialog for a new row and returns its ID, which is used below to read the row
        // from tabelle.
        std::function<int()> oeffnen;
    } faelle[] = {
        {"Produkteinheiten", "SUP_PRODUCT_ENTITIES", [] { return ProduktEinheitNeuAnlegen(nullptr, QString()); }},
        {"Produktkategorien", "SUP_PRODUCT_CATEGORIES", [] { return ferolt::products::ProduktKategorieNeu(nullptr, QString()); }},
        {"Kundenkategorien", "SUP_CONTACT_CATEGORIES", [] { return ferolt::contacts::KontaktKategorieNeu(nullptr, 1, QString()); }},
        {"Zahlungsbedingungen", "SUP_PAYMENT_CONDITIONS", [] { return ZahlungsBedingungNeuAnlegen(nullptr, 0, QString()); }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.dialog);
        imModalenFenster<QDialog>([&](QDialog *d) {
            // Expects the dialog to open with the focus in the name field, as nothing has been
            // clicked yet.
            auto *name = qobject_cast<QLineEdit *>(d->focusWidget());
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, QStringLiteral("Kiste"));
            QTest::keyClick(name, Qt::Key_Tab);
            EXPECT_NE(d->focusWidget(), name) << "Tab moved on";
            auto *englisch = d->findChild<QToolButton *>(QStringLiteral("Sprache2"));
            ASSERT_NE(englisch, nullptr);
            // A mouse click and not click(), since only a mouse press could move the focus to the
            // button.
            QTest::mouseClick(englisch, Qt::LeftButton);
            ASSERT_NE(d->focusWidget(), nullptr);
            // The keys go to whatever has the focus. "Box" reaches LABEL_L02 only if the click has
            // brought the focus back to the name and bound it to language 2.
            QTest::keyClicks(d->focusWidget(), QStringLiteral("Box"));
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Speichern"))
                    b->click();
            EXPECT_FALSE(d->isVisible());
        });
        const int id = f.oeffnen();
        ASSERT_GT(id, 0);
        // Hides the fixture's function of the same name, which needs a Dialogart; here the table
        // comes from the case.
        const auto spalte = [&](const char *s) {
            return wertInEigenerTransaktion(&datenbank.connection(), QStringLiteral("select %1 from %2 where ID = %3")
                                                                         .arg(QLatin1String(s), QLatin1String(f.tabelle))
                                                                         .arg(id))
                .toString();
        };
        // Both values together show that the English name was stored beside the German one and did
        // not replace it.
        EXPECT_EQ(spalte("LABEL_L01"), QStringLiteral("Kiste"));
        EXPECT_EQ(spalte("LABEL_L02"), QStringLiteral("Box"));
    }
}

} // namespace
