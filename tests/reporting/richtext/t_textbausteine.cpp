// The text-block dialog and picker on the demo company's text blocks.

#include "RichTextFixture.h"

#include "TestScreen.h"
#include "ToolbarReach.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "ModalSteps.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"
#include "reporting/richtext/uFO_TextbausteinNeuBearbeiten01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <functional>

using namespace ferolt::reporting;

// Constructed at namespace scope, so it is in place before main() and the first test run.
const testsupport::TestScreen screen{1280, 1024};

namespace {

// The number the dialogs and the picker expect. The KIND column holds a value one higher: an
// invoice block is passed as 3 and stored as 4.
constexpr int Rechnung = 3;

// Two ways of reading are used side by side: wert() sees what the test's own transaction has
// changed, gespeichert() sees committed data alone. Comparing both tells a change that is still
// open from one that is stored.
class Textbausteine : public DemoTest
{
protected:
    void SetUp() override
    {
        DemoTest::SetUp();
        // Replaces the check of user rights. The list is looked up at the time of the question, so
        // a test can refuse a right in mid-course by adding its name; with an empty list every
        // right is granted.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    }
    void TearDown() override
    {
        // The function holds a pointer to this fixture, so it has to go before the object does.
        gridAktionsDienste().rechtErteilt = {};
        DemoTest::TearDown();
    }
    // A value of the committed data, read in a transaction of its own.
    QString gespeichert(const QString &select)
    {
        // A new transaction for each call, so changes not yet committed elsewhere stay invisible.
        // If the query finds no row, the result is "<keine>", which differs from the text of an
        // empty or zero value.
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        const auto v = firstRowValue(&firma.dm->IB_ConnectionMain, &t, select);
        t.commit();
        return v ? db::Field::toString(*v) : QStringLiteral("<keine>");
    }
    // The open dialog with its page's controls.
    static TFO_TextbausteinNeuBearbeiten01 *dialog(QDialog *d) { return static_cast<TFO_TextbausteinNeuBearbeiten01 *>(d); }
    // Selects the old content first, so the typing replaces it. Key events pass through the edit's
    // own input handling, which setText() would bypass.
    static void tippen(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QStringList verweigert;
};

// Checks the rule first on the data module, case by case, then in the dialog with the two ways a
// rejected label is reported.
TEST_F(Textbausteine, LabelsAreUniquePerKindTrimmedAndInAnyCase)
{
    struct Fall
    {
        int art;
        const char *label;
        bool gut;
    };
    const Fall faelle[] = {
        {Rechnung, " standard rechnung ", false}, // the demo invoice default, other case and blanks
        {0, "Standard Rechnung", true},           // the same label on a quote block
        {Rechnung, "   ", false},
        {Rechnung, "Rechnung mit Skonto", true},
    };
    for (const Fall &f : faelle) {
        // A new data module per case, working in the test's transaction.
        TFO_TextbausteinNeuBearbeitenDM dm(trans.get());
        db::FbQuery &q = dm.IBOQueryTextbaustein();
        q.param(QStringLiteral("ID")).setInteger(-10000);
        q.open();
        q.append();
        dm.TempVorgangsArt = f.art;
        // The kind is given twice, once as the dialog's number and once as the column's value, one
        // higher: an invoice is 3 and 4, a quote 0 and 1.
        q.field(QStringLiteral("KIND")).setInteger(f.art + 1);
        q.field(QStringLiteral("LABEL_L01")).setString(QString::fromUtf8(f.label));
        // An empty result of the check means that the record may be saved.
        EXPECT_EQ(dm.DatensatzPruefung().isEmpty(), f.gut) << f.label;
        // Drops the appended row, so no case finds the label of an earlier one.
        q.cancel();
    }

    // The dialog shows the label's hint in a balloon and stays open.
    QString balloon;
    bool offen = false;
    testsupport::ModalSteps schritte;
    // Runs while TextbausteinNeuAnzeigen() blocks below. It notes what it sees in local variables,
    // which are compared after the dialog has closed.
    schritte.add([&](QDialog *d) {
        auto *f = dialog(d);
        tippen(f->AktuelleSeite().bezeichnung, QStringLiteral(" standard rechnung "));
        QTest::keyClick(d, Qt::Key_F10);
        offen = d->isVisible();
        balloon = f->Balloon()->text();
        // The refused F10 has left the dialog open; without F11 the modal call would not return.
        QTest::keyClick(d, Qt::Key_F11);
    });
    EXPECT_EQ(TextbausteinNeuAnzeigen(trans.get(), Rechnung), -2);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(balloon.contains(textbausteinmeldungen::Bezeichnung)) << balloon.toStdString();
    EXPECT_TRUE(balloon.contains(textbausteinmeldungen::Eindeutig)) << balloon.toStdString();

    // The letter page has no registered label edit: the incomplete-input message names the column.
    firma.dialoge.clear();
    schritte.add([&](QDialog *d) {
        EXPECT_EQ(dialog(d)->AktuelleSeitenNummer(), 2);
        // Tries to save with nothing typed, which brings the message; F11 then closes the page.
        QTest::keyClick(d, Qt::Key_F10);
        QTest::keyClick(d, Qt::Key_F11);
    });
    EXPECT_EQ(TextbausteinNeuAnzeigen(trans.get(), VorgangsArtBrief), -2);
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_TRUE(firma.dialoge.requests().first().text.contains(QStringLiteral("SUP_TEXT_TEMPLATES.LABEL_L01")));
}

// Follows block 4, the present invoice default, through a No, a Yes and a cancel, then does the
// same for dunning levels.
TEST_F(Textbausteine, TheDefaultRuleAsksAndCancelKeepsTheOldDefault)
{
    const QString alterStandard = QStringLiteral("select DEFAULT_TEMPLATE from SUP_TEXT_TEMPLATES where ID = 4");
    // The starting point of the test: block 4 is the default. Without it the comparisons below
    // would say nothing.
    ASSERT_EQ(gespeichert(alterStandard), QStringLiteral("-1"));
    testsupport::ModalSteps schritte;
    QString nachNein, nachJa, imDialog;
    schritte.add([&](QDialog *d) {
        auto *f = dialog(d);
        tippen(f->AktuelleSeite().bezeichnung, QStringLiteral("Sammelrechnung"));
        // The answer must be queued before the click, because the click asks the question and
        // waits for it.
        firma.dialoge.queue(ferolt::ui::ButtonNo);
        f->AktuelleSeite().standard->click();
        // After No the box must have gone back to unchecked, although the click itself had checked
        // it.
        nachNein = f->AktuelleSeite().standard->isChecked() ? QStringLiteral("an") : QStringLiteral("aus");
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        f->AktuelleSeite().standard->click();
        nachJa = f->AktuelleSeite().standard->isChecked() ? QStringLiteral("an") : QStringLiteral("aus");
        // Read through the test's transaction, which was handed to the dialog, so the reset is
        // visible here before anything is committed.
        imDialog = wert(alterStandard).toString();
        QTest::keyClick(d, Qt::Key_F11);
    });
    EXPECT_EQ(TextbausteinNeuAnzeigen(trans.get(), Rechnung), -2);
    EXPECT_EQ(imDialog, QStringLiteral("0")) << "Ja resets the other default in the dialog's transaction";
    // The dialog was given a transaction that goes on after it. Cancel therefore has to take back
    // its own changes within that transaction, which the same query now shows.
    EXPECT_EQ(wert(alterStandard).toString(), QStringLiteral("-1")) << "cancel undoes it";
    EXPECT_EQ(nachNein, QStringLiteral("aus"));
    EXPECT_EQ(nachJa, QStringLiteral("an"));
    EXPECT_TRUE(firma.dialoge.requests().last().text.contains(QStringLiteral("Standardtextbaustein.\r\n\r\nMöchten")));
    EXPECT_EQ(gespeichert(alterStandard), QStringLiteral("-1")) << "cancel undoes the reset of the other default";
    EXPECT_EQ(gespeichert(QStringLiteral("select count(*) from SUP_TEXT_TEMPLATES where LABEL_L01 = 'Sammelrechnung'")),
              QStringLiteral("0"));

    // The dunning defaults of the four levels coexist; a new dunning text starts at level 1.
    EXPECT_EQ(gespeichert(QStringLiteral("select count(*) from SUP_TEXT_TEMPLATES where KIND = 6 and DEFAULT_TEMPLATE = -1")),
              QStringLiteral("4"));
    // Taking the default of level 1 leaves the default of level 2 alone.
    QVariant stufe;
    QString stufe1, stufe2;
    schritte.add([&](QDialog *d) {
        auto *f = dialog(d);
        // Read straight from the new record, before anything on the page is touched.
        stufe = f->DM().IBOQueryTextbaustein().field(QStringLiteral("DUNNING_LEVEL")).value();
        EXPECT_EQ(f->AktuelleSeitenNummer(), 1);
        firma.dialoge.queue(ferolt::ui::ButtonYes);
        f->AktuelleSeite().standard->click();
        // Both levels are read before F11, because cancelling takes the reset back. Block 7 loses
        // its mark (0) and block 8 keeps it (-1).
        stufe1 = wert(QStringLiteral("select DEFAULT_TEMPLATE from SUP_TEXT_TEMPLATES where ID = 7")).toString();
        stufe2 = wert(QStringLiteral("select DEFAULT_TEMPLATE from SUP_TEXT_TEMPLATES where ID = 8")).toString();
        QTest::keyClick(d, Qt::Key_F11);
    });
    EXPECT_EQ(TextbausteinNeuAnzeigen(trans.get(), VorgangsArtMahnung), -2);
    EXPECT_EQ(stufe.toInt(), 1);
    EXPECT_EQ(stufe1, QStringLiteral("0"));
    EXPECT_EQ(stufe2, QStringLiteral("-1"));
}

// Types in language 1, switches to 2, types again and saves without switching back. Both languages
// must reach the record, although the page shows the second alone at the time of saving.
TEST_F(Textbausteine, ALanguageSwitchKeepsTheTypedTextAndSavingStoresIt)
{
    testsupport::ModalSteps schritte;
    QString zweiteSprache;
    schritte.add([&](QDialog *d) {
        auto *f = dialog(d);
        tippen(f->AktuelleSeite().bezeichnung, QStringLiteral("Rechnung Ausland"));
        f->AktuelleSeite().einleitung->setPlainText(QStringLiteral("Sehr geehrte Kundin"));
        // From here on the same edits belong to language 2, so the label and the text typed next
        // go to the columns ending in L02.
        f->SprachauswahlToolBar->SpracheAktivieren(2);
        zweiteSprache = f->AktuelleSeite().einleitung->toPlainText();
        EXPECT_EQ(f->Sprache(), 2);
        tippen(f->AktuelleSeite().bezeichnung, QStringLiteral("Invoice abroad"));
        f->AktuelleSeite().einleitung->setPlainText(QStringLiteral("Dear customer"));
        QTest::keyClick(d, Qt::Key_F10);

    });
    // Without a transaction from the caller the dialog has to commit by itself. The record is then
    // read in a separate transaction, which would not find it otherwise.
    const int id = TextbausteinNeuAnzeigen(nullptr, Rechnung);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(zweiteSprache.isEmpty());
    db::FbTransaction t(&firma.dm->IB_ConnectionMain);
    t.start();
    db::FbQuery q(&firma.dm->IB_ConnectionMain, &t);
    q.sql() << QStringLiteral("select * from SUP_TEXT_TEMPLATES where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    ASSERT_FALSE(q.eof());
    // The column holds rich text as bytes, so it is converted to plain text before the comparison.
    EXPECT_EQ(ferolt::richtext::toPlainText(q.field(QStringLiteral("LEADIN_TEXT_L01")).asBytes()), QStringLiteral("Sehr geehrte Kundin"));
    EXPECT_EQ(ferolt::richtext::toPlainText(q.field(QStringLiteral("LEADIN_TEXT_L02")).asBytes()), QStringLiteral("Dear customer"));
    EXPECT_EQ(q.field(QStringLiteral("LABEL_L02")).asString(), QStringLiteral("Invoice abroad"));
    // 3 plus one, the stored form of an invoice block.
    EXPECT_EQ(q.field(QStringLiteral("KIND")).asInteger(), 4);
    EXPECT_EQ(q.field(QStringLiteral("DEFAULT_TEMPLATE")).asInteger(), 0);
    t.commit();
}

TEST_F(Textbausteine, EveryControlOfTheTextToolbarsCanBeReachedAtTheOpeningSize)
{
    // The documents' page (an invoice block), the dunning page and the letter page.
    for (const int art : {Rechnung, 5, 6}) {
        // Adds the kind to each failure message, also to those from inside the step.
        SCOPED_TRACE(art);
        testsupport::ModalSteps schritte;
        int gesehen = 0;
        schritte.add([&](QDialog *d) {
            auto *f = dialog(d);
            // The layout settles through posted events, and handling them can post new ones, hence
            // the second round.
            QApplication::processEvents();
            QApplication::processEvents();
            testsupport::bildSichern(d, art == 5 ? "textbaustein-mahnung" : art == 6 ? "textbaustein-brief" : "textbaustein");
            // A page can lack one of the two toolbars; its pointer is then null and is skipped.
            for (QToolBar *leiste : {f->AktuelleSeite().leisteEinleitung, f->AktuelleSeite().leisteSchluss}) {
                if (!leiste)
                    continue;
                ++gesehen;
                const QStringList fehlen = testsupport::unerreichbareControls(leiste);
                EXPECT_TRUE(fehlen.isEmpty()) << d->width() << " wide, unreachable: " << fehlen.join(QStringLiteral(", ")).toStdString();
            }
            QTest::keyClick(d, Qt::Key_F11);
        });
        TextbausteinNeuAnzeigen(nullptr, art);
        // Makes sure that at least one toolbar was examined; a step that never ran, or a page
        // without toolbars, would otherwise pass.
        EXPECT_GE(gesehen, 1);
    }
}

// Covers the results other than a saved ID: -1 without the right, -2 after closing the dialog, 0
// if the user declines to open a locked block.
TEST_F(Textbausteine, EditingNeedsTheRightAndALockHeldElsewhereOffersReadOnly)
{
    verweigert << QStringLiteral("xKleintammdaten_Bearbeiten");
    firma.dialoge.clear();
    // Refused before a dialog opens, so no step is registered; a message must have been shown.
    EXPECT_EQ(TextbausteinBearbeitenAnzeigen(nullptr, 4), -1);
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    verweigert.clear();

    // A second connection with the same parameters plays another user at work. The lock object is
    // declared after it and so is destroyed first, while its connection still exists.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma.dm->IB_ConnectionMain.params());
    TBenutzerDatensatzSperrung andere(zweite.get());
    // 0 means that the lock was obtained, which HaeltSperre() confirms further down.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 4, QStringLiteral("SUP_TEXT_TEMPLATES"), false, false), 0);
    testsupport::ModalSteps schritte;
    bool lesend = false;
    QString feld;
    schritte.add([&](QDialog *d) {
        auto *f = dialog(d);
        // Read-only means that the label and the toolbar are disabled, while the text is still
        // loaded and can be read.
        lesend = !f->AktuelleSeite().bezeichnung->isEnabled() && !f->AktuelleSeite().leisteEinleitung->isEnabled();
        feld = f->AktuelleSeite().einleitung->toPlainText();
        QTest::keyClick(d, Qt::Key_F11);
    });
    firma.dialoge.queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(TextbausteinBearbeitenAnzeigen(nullptr, 4), -2);
    EXPECT_TRUE(lesend);
    EXPECT_TRUE(feld.contains(QStringLiteral("{Vorgang: Nummer}"))) << feld.toStdString();
    // Opening read-only and closing again must leave the other user's lock in place.
    EXPECT_TRUE(andere.HaeltSperre(4, QStringLiteral("SUP_TEXT_TEMPLATES")));
    firma.dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    EXPECT_EQ(TextbausteinBearbeitenAnzeigen(nullptr, 4), 0);
}

// Goes through the picker in one step: preview language, ticked languages, sorting, view options
// and filter, then takes over the one remaining row.
TEST_F(Textbausteine, ThePickerListsPreviewsAndTakesOverWithTheTickedLanguages)
{
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *f = static_cast<TFO_TextBausteinAuswahlAnzeigen01 *>(d);
        EXPECT_EQ(f->LabelTitel->text(), QStringLiteral("Textbausteine für Rechnungen (2 Einträge)"));
        // Chinese previews slot 6.
        f->cxImageComboBoxSprache->setValue(6);
        // The preview edit names the column it shows in its property "feld", so the slot can be
        // checked even where the text is empty.
        EXPECT_EQ(f->Einleitungstext->property("feld").toString(), QStringLiteral("LEADIN_TEXT_L06"));
        EXPECT_EQ(f->Schlusstext->property("feld").toString(), QStringLiteral("LEADOUT_TEXT_L06"));
        f->cxImageComboBoxSprache->setValue(1);
        EXPECT_FALSE(f->Einleitungstext->toPlainText().isEmpty());
        // Without a ticked language nothing can be taken over.
        EXPECT_TRUE(f->ButtonUebernehmen->isEnabled());
        // Language 1 was ticked through the argument Deutsch = true. The list counts from 0, so
        // index 1 is slot 2 (English) and index 5 is slot 6 (Chinese).
        f->Sprachen[0]->setChecked(false);
        EXPECT_FALSE(f->ButtonUebernehmen->isEnabled());
        f->Sprachen[1]->setChecked(true);
        f->Sprachen[5]->setChecked(true);
        EXPECT_TRUE(f->ButtonUebernehmen->isEnabled());
        // Header clicks sort on the server, descending after ascending.
        grid::GridView &v = *f->AktuellerView;
        grid::GridColumn *label = v.columnByFieldName(QStringLiteral("LABEL_L01"));
        // The first click must bring "Abschlagsrechnung" to the top, the second "Standard
        // Rechnung"; the row is read again after each click.
        f->cxGridTextBaustein->clickHeader(label);
        const QString erst = v.value(0, label).toString();
        f->cxGridTextBaustein->clickHeader(label);
        const QString dann = v.value(0, label).toString();
        EXPECT_NE(erst, dann);
        EXPECT_EQ(QStringList({erst, dann}),
                  QStringList({QStringLiteral("Abschlagsrechnung"), QStringLiteral("Standard Rechnung")}));
        // The grid's menu offers the picker's own view options: "Nur horizontal" leaves the row lines.
        emit f->PopupMenu->aboutToShow();
        QAction *horizontal = nullptr;
        for (QAction *a : f->findChildren<QAction *>())
            if (a->text() == QStringLiteral("Nur horizontal") && a->objectName() == QStringLiteral("ActionTrennlinienHorizontal"))
                horizontal = a;
        ASSERT_NE(horizontal, nullptr);
        EXPECT_NE(f->PopupMenu->findChild<QMenu *>(QStringLiteral("TrennlinienFenster")), nullptr);
        horizontal->trigger();
        EXPECT_EQ(v.gridLines(), grid::GridLines::Horizontal);
        // A filter to one row.
        v.setFilterValue(label, QStringLiteral("Abschlagsrechnung"));
        EXPECT_EQ(f->LabelTitel->text(), QStringLiteral("Textbausteine für Rechnungen (1 Eintrag)"));
        // F10 takes over the focused row, the filtered one, whose ID 5 the call returns.
        v.setFocusedRowIndex(0);
        QTest::keyClick(d, Qt::Key_F10);
    });
    // Used in both directions: it ticks the languages on opening and returns the user's choice.
    // German goes in and comes back unticked.
    TTextbausteinSprachAuswahl sprachen;
    sprachen.Deutsch = true;
    const int id = TextBausteinAuswahlAnzeigen(trans.get(), Rechnung, sprachen, 1);
    EXPECT_EQ(id, 5);
    EXPECT_FALSE(sprachen.Deutsch);
    EXPECT_TRUE(sprachen.Englisch);
    EXPECT_TRUE(sprachen.Chinesisch);
    EXPECT_FALSE(sprachen.Italienisch);

    verweigert << QStringLiteral("xKleintammdaten_Neu");
    // Without the right to create blocks the picker does not open at all, so no step is needed.
    EXPECT_EQ(TextBausteinAuswahlAnzeigen(trans.get(), Rechnung, sprachen, 1), -1);
}

// The picker's pop-up offers its own view entries; a click on one changes the grid and the next
// opening shows its mark.
TEST_F(Textbausteine, ThePickersPopupOffersItsViewEntries)
{
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *f = static_cast<TFO_TextBausteinAuswahlAnzeigen01 *>(d);
        grid::GridControl *g = f->cxGridTextBaustein;
        QMenu *menu = g->popupMenu();
        ASSERT_TRUE(menu);
        // Sends the event of the menu key straight to the grid. sendEvent() returns after it has
        // been handled, so the menu must be visible at once.
        const auto oeffnen = [&] {
            // The menu key on the grid.
            QContextMenuEvent taste(QContextMenuEvent::Keyboard, QPoint(20, 20), g->mapToGlobal(QPoint(20, 20)));
            QApplication::sendEvent(g, &taste);
            EXPECT_TRUE(menu->isVisible());
        };
        // An entry of the menu or of one of its sub-menus, with the menu that holds it.
        std::function<std::pair<QMenu *, QAction *>(QMenu *, const QString &)> suchen = [&](QMenu *m, const QString &text) {
            for (QAction *a : m->actions()) {
                if (a->text() == text)
                    return std::make_pair(m, a);
                if (a->menu())
                    if (auto t = suchen(a->menu(), text); t.second)
                        return t;
            }
            return std::make_pair(static_cast<QMenu *>(nullptr), static_cast<QAction *>(nullptr));
        };
        // Reports a missing entry as a failure and returns null, so the caller can go on or stop.
        const auto eintrag = [&](const QString &text) -> QAction * {
            QAction *a = suchen(menu, text).second;
            if (!a)
                ADD_FAILURE() << text.toStdString();
            return a;
        };
        // A sub-menu's entry is clicked after its sub-menu was opened from the menu.
        const auto klicken = [&](const QString &text) {
            auto [m, a] = suchen(menu, text);
            ASSERT_TRUE(a) << text.toStdString();
            if (m != menu) {
                QAction *oeffner = nullptr;
                for (QAction *x : menu->actions())
                    if (x->menu() == m)
                        oeffner = x;
                ASSERT_TRUE(oeffner);
                // The pointer on the sub-menu's entry, the right arrow opens it.
                QTest::mouseMove(menu, menu->actionGeometry(oeffner).center());
                menu->setActiveAction(oeffner);
                QTest::keyClick(menu, Qt::Key_Right);
                QCoreApplication::processEvents();
                ASSERT_TRUE(m->isVisible());
            }
            // The rectangle is given in the coordinates of the menu that holds the entry, so the
            // click goes to that menu and not to the main one.
            QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
        };
        oeffnen();
        // Every view entry of the picker is there, in the menu or its sub-menus.
        for (const char *text : {"Spaltenauswahl...", "Gruppierbereich anzeigen", "Spaltenbreite automatisch anpassen",
                                 "Export nach MS-Excel...", "Keine", "Nur vertikal", "Nur horizontal", "Beide"})
            EXPECT_TRUE(eintrag(QString::fromUtf8(text))) << text;
        // If the entries needed below are missing, the step closes the menu and the dialog itself;
        // the modal call would otherwise wait on.
        if (!suchen(menu, QStringLiteral("Gruppierbereich anzeigen")).second || !suchen(menu, QStringLiteral("Nur vertikal")).second) {
            menu->close();
            f->ButtonAbbrechen->click();
            return;
        }
        // The start value is read and not assumed, so the test works with either setting.
        const bool gruppierbereich = f->AktuellerView->groupByBox();
        EXPECT_EQ(eintrag(QStringLiteral("Gruppierbereich anzeigen"))->isChecked(), gruppierbereich);
        klicken(QStringLiteral("Gruppierbereich anzeigen"));
        EXPECT_EQ(f->AktuellerView->groupByBox(), !gruppierbereich);
        // The click has closed the menu. It is opened again because the marks are brought up to
        // date on the next opening.
        oeffnen();
        EXPECT_EQ(eintrag(QStringLiteral("Gruppierbereich anzeigen"))->isChecked(), !gruppierbereich);
        klicken(QStringLiteral("Nur vertikal"));
        EXPECT_EQ(f->AktuellerView->gridLines(), grid::GridLines::Vertical);
        oeffnen();
        EXPECT_TRUE(eintrag(QStringLiteral("Nur vertikal"))->isChecked());
        // The line options exclude each other: choosing one must take the mark from the others.
        EXPECT_FALSE(eintrag(QStringLiteral("Beide"))->isChecked());
        const bool breite = f->AktuellerView->columnAutoWidth();
        // The menu is still open from the last check, so it is not opened again here.
        klicken(QStringLiteral("Spaltenbreite automatisch anpassen"));
        EXPECT_EQ(f->AktuellerView->columnAutoWidth(), !breite);
        f->ButtonAbbrechen->click();
    });
    TTextbausteinSprachAuswahl sprachen;
    TextBausteinAuswahlAnzeigen(trans.get(), Rechnung, sprachen, 1);
}

// Creates a block from inside the picker, saves it and then cancels the picker. The block must
// vanish whether the picker runs in a transaction of its own or in the caller's.
TEST_F(Textbausteine, ABlockCreatedInACancelledPickerIsGone)
{
    // Quote blocks, passed to the picker as 0 and stored as 1.
    const QString anzahl = QStringLiteral("select count(*) from SUP_TEXT_TEMPLATES where KIND = 1");
    for (bool eigene : {true, false}) {
        testsupport::ModalSteps schritte;
        int zeilen = 0;
        schritte.add([&](QDialog *d) {
            auto *f = static_cast<TFO_TextBausteinAuswahlAnzeigen01 *>(d);
            // click() returns after the nested dialog has closed, so the second step has saved the
            // new block before the rows are counted.
            f->LinkNeu->click(); // the next step runs in the dialog it opens
            zeilen = f->AktuellerView->recordCount();
            f->ButtonAbbrechen->click();
        });
        schritte.add([&](QDialog *d) {
            tippen(dialog(d)->AktuelleSeite().bezeichnung, QStringLiteral("Kurzangebot"));
            QTest::keyClick(d, Qt::Key_F10);
        });
        TTextbausteinSprachAuswahl sprachen;
        EXPECT_EQ(TextBausteinAuswahlAnzeigen(eigene ? nullptr : trans.get(), 0, sprachen, 1), -2);
        // One quote block of the demo data plus the new one.
        EXPECT_EQ(zeilen, 2) << "the new block shows in the picker";
        // With its own transaction the committed data must be unchanged. With the caller's, the
        // query runs in that still open transaction, where a block left behind would show before
        // any commit.
        EXPECT_EQ(eigene ? gespeichert(anzahl) : wert(anzahl).toString(), QStringLiteral("1"));
    }
}

} // namespace
