// The template wizard on the demo company, driven offscreen through its controls.

#include "VorlagenFixture.h"

#include "ModalSteps.h"
#include "configuration/numberranges/uFO_NummernkreisVerwaltungNeuBearbeiten01.h"
#include "configuration/numberranges/uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

using namespace ferolt::numberranges;
using W = TFO_NummernkreisVerwaltungNeuBearbeiten01;

namespace {

// Key clicks of a text, umlauts included (QTest's own clicks take ASCII only).
void klicks(QWidget *w, const QString &text)
{
    // Characters below 128 go through QTest, others are sent as a hand-made press and release that
    // carry the character as text. For "Kürzel" that means K by QTest, ü by the event pair, then
    // r, z, e, l by QTest again.
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(w, QString(c));
            continue;
        }
        // A line edit inserts the text of a key event, not its key code, so Key_unknown is enough
        // here. sendEvent delivers at once and does not take ownership, which is why both events
        // may live on the stack.
        QKeyEvent druck(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent los(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QApplication::sendEvent(w, &los);
    }
}

// Fixture for tests that work inside a modal dialog. The entry functions return only after the
// wizard has closed, so each test first queues a step with imAssistenten and then calls the entry,
// which opens the wizard and lets the step run. What must be checked after closing is carried out
// of the step in captured variables.
class AssistentTest : public VorlagenTest
{
protected:
    void SetUp() override
    {
        VorlagenTest::SetUp();
        // The entries show the wizard itself.
        VorlagenAssistentRegistrieren({});
    }

    // Runs the step on the wizard the entry opens; what the step leaves open is cancelled
    // (answering a question about changes with "Nein").
    void imAssistenten(std::function<void(W *)> step)
    {
        // The queue outlives this call, so the step is moved into the stored lambda. Steps that
        // capture locals by reference rely on the entry being called in the same scope, as the
        // tests here do.
        schritte.add([step = std::move(step)](QDialog *d) {
            auto *w = qobject_cast<W *>(d);
            ASSERT_TRUE(w);
            step(w);
            // A step that saved, cancelled or pressed F11 successfully has already hidden the
            // wizard, and a second cancel would be wrong. In other cases the cancel ends the modal
            // call. Tests that read isVisible() into a variable do it inside the step, before this
            // line can change the answer.
            if (d->isVisible())
                w->ActionAbbrechen->trigger();
        });
    }

    static void tippen(QLineEdit *e, const QString &text)
    {
        // Typing goes through key events instead of setText, so the edit also reports the change
        // as one made by the user (textEdited). Selecting everything first makes the typed text
        // replace the old content.
        e->setFocus();
        e->selectAll();
        klicks(e, text);
    }
    static grid::GridColumn *spalte(W *w, int n, const char *feld)
    {
        // The column is looked up on each call because it belongs to the view shown at that
        // moment. Choose the kind of the part before asking for its columns.
        return w->Teil(n).Grid->activeView()->columnByFieldName(QLatin1String(feld));
    }
    // Types a value into a cell of the part's shown view and takes it with Return.
    static void wertTippen(W *w, int n, int zeile, const char *feld, const QString &text)
    {
        grid::GridControl *g = w->Teil(n).Grid;
        // editCell returns false for a cell that may not be edited, and the cell editor exists
        // only after it succeeded. A failing ASSERT leaves this helper alone; the calling step
        // goes on with its next line.
        ASSERT_TRUE(g->editCell(zeile, spalte(w, n, feld))) << feld;
        auto *e = qobject_cast<QLineEdit *>(g->cellEditor());
        ASSERT_TRUE(e);
        e->setFocus();
        e->selectAll();
        klicks(e, text);
        // Tab ends the entry and hands the value to the grid. The events are processed afterwards
        // so that posted work, such as closing the editor, is done before the caller reads the
        // cell.
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Chooses an entry of a look-up cell by its key.
    static void waehlen(W *w, int n, int zeile, const char *feld, int schluessel)
    {
        grid::GridControl *g = w->Teil(n).Grid;
        ASSERT_TRUE(g->editCell(zeile, spalte(w, n, feld))) << feld;
        auto *c = qobject_cast<QComboBox *>(g->cellEditor());
        ASSERT_TRUE(c);
        // findData gives -1 for a key that is not in the list. Without the check below,
        // setCurrentIndex(-1) would quietly clear the choice.
        const int i = c->findData(schluessel);
        ASSERT_GE(i, 0) << schluessel;
        c->setCurrentIndex(i);
        // Qt emits activated only when a user picks an entry, not on setCurrentIndex, so the
        // signal is raised by hand to make the choice count as the user's.
        emit c->activated(i);
        QCoreApplication::processEvents();
    }
    static QString zelle(W *w, int n, int zeile, const char *feld)
    {
        // A cell without a value reads as an empty string. The tests use this to see that a
        // refused entry did not stay in the grid.
        grid::GridView *v = w->Teil(n).Grid->activeView();
        return v->value(zeile, v->columnByFieldName(QLatin1String(feld))).toString();
    }
    // click() does nothing on a disabled button, so a step may call this on an incomplete page and
    // then check that the page has not changed.
    static void weiter(W *w) { w->ButtonWeiter->click(); }
    static QStringList eintraege(QComboBox *b)
    {
        QStringList r;
        for (int i = 0; i < b->count(); ++i)
            r << b->itemText(i);
        return r;
    }
    static void position(W *w, int platz, const QString &text)
    {
        // The place counts from 1 as on the page, the container from 0: place 3 is Positionen[2].
        // An entry that another box already holds is missing from this list, and findText then
        // gives -1. To swap two entries, set the boxes to "(keine Angabe)" first.
        QComboBox *b = w->Positionen.at(std::size_t(platz - 1));
        const int i = b->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        b->setCurrentIndex(i);
    }
    // Part n active, its label, general with the values, or a date part with the date entry.
    static void allgemeinerTeil(W *w, int n, const QString &label, const QStringList &werte)
    {
        // The order matters: the controls of a part are disabled until it is activated, and the
        // kind decides which view takes the values. Value i goes into row i, so the list fills the
        // grid from the top without gaps.
        w->Teil(n).Aktivieren->setChecked(true);
        tippen(w->Teil(n).Bezeichnung, label);
        w->Teil(n).Allgemein->setChecked(true);
        for (int i = 0; i < werte.size(); ++i)
            wertTippen(w, n, i, "VALUE1", werte.at(i));
    }
    static void datumsTeil(W *w, int n, const QString &label, const QString &datum)
    {
        // As in allgemeinerTeil, activation comes first and the kind before its value. A date
        // entry can belong to one part only; if another part holds it, findText gives -1 and
        // nothing is chosen here.
        w->Teil(n).Aktivieren->setChecked(true);
        tippen(w->Teil(n).Bezeichnung, label);
        w->Teil(n).Datum->setChecked(true);
        w->Teil(n).DatumsListe->setCurrentIndex(w->Teil(n).DatumsListe->findText(datum));
    }
    // From the welcome page to the first parts page.
    static void zuDenTeilen(W *w)
    {
        // Goes from page 0 over page 1 to page 2. This works without choosing anything only when
        // the entry has preset a kind on page 1, as nkaRechnungen does; with nkaInteressenten
        // "Weiter" is disabled there and the assertion fails.
        weiter(w);
        weiter(w);
        ASSERT_EQ(w->Seiten->currentIndex(), 2);
    }
    // Compared before and after a wizard run to tell whether a template was added. This relies on
    // new rows getting a higher ID than the existing ones.
    int neueste() { return text(QStringLiteral("select max(ID) from SUP_NUMERATION_TEMPLATES")).toInt(); }
    int hinweise(const QString &anfang)
    {
        // Counts the messages recorded since the last firma.dialoge.clear(), so a test that
        // expects an exact number has to clear first. Comparing only the beginning lets a caller
        // leave out the long rest of a message.
        int n = 0;
        for (const auto &r : firma.dialoge.requests())
            n += r.text.startsWith(anfang) ? 1 : 0;
        return n;
    }

    // Holds the steps that wait for a dialog. Expectations inside a step count only if it ran,
    // which is why the tests end by checking that pending() is 0: a dialog that never opened would
    // otherwise go unnoticed.
    testsupport::ModalSteps schritte;
};

// Only the first line of the message, for counting with hinweise; the full text is compared once
// in the test of the positions.
const QString kReihenfolge = QStringLiteral("Die Reihenfolge der eingestellten Datumswerte ist falsch.");

} // namespace

TEST_F(AssistentTest, TheKindPageOffersTheOpeningKindAndNeedsAChoice)
{
    imAssistenten([&](W *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Vorlage für Nummernkreis anlegen"));
        EXPECT_EQ(w->Seiten->currentIndex(), 0);
        EXPECT_EQ(w->Titel->text(), QStringLiteral("Willkommen zur Verwaltung der Nummernkreise"));
        EXPECT_FALSE(w->ButtonZurueck->isEnabled());
        weiter(w);
        EXPECT_EQ(w->Titel->text(), QStringLiteral("Schritt 1 : Auswahl des Schablonentyps"));
        EXPECT_EQ(w->ComboBoxTyp->currentText(), QStringLiteral("Schablone für Rechnungen"));
        EXPECT_TRUE(w->ButtonWeiter->isEnabled());
        // -1 stands for no choice. The page must then block "Weiter", although a valid kind was
        // shown a moment ago.
        w->ComboBoxTyp->setValue(-1);
        EXPECT_FALSE(w->ButtonWeiter->isEnabled());
        // Changing to several kinds swaps which control is enabled and starts with nothing ticked,
        // so "Weiter" stays blocked until an item is checked.
        w->RadioMehrereTypen->setChecked(true);
        EXPECT_FALSE(w->ComboBoxTyp->isEnabled());
        EXPECT_TRUE(w->CheckGroupTypen->isEnabled());
        EXPECT_FALSE(w->ButtonWeiter->isEnabled());
        w->CheckGroupTypen->item(3)->setCheckState(Qt::Checked); // "Schablone für Angebote"
        w->CheckGroupTypen->item(8)->setCheckState(Qt::Checked); // "Schablone für Gutschriften"
        EXPECT_TRUE(w->ButtonWeiter->isEnabled());
        VorlagenTest::DM *dm = VorlagenTest::DM::instance();
        // The list holds the keys of the kinds, not the rows of the check list: row 3 gives "5"
        // and row 8 gives "10". It is read while the wizard is still open, from the data module
        // instance the wizard works on.
        EXPECT_EQ(dm->NummernKreisVorlage().VorgangsListe(), (QStringList{QStringLiteral("5"), QStringLiteral("10")}));
        weiter(w);
        EXPECT_EQ(w->Seiten->currentIndex(), 2);
        EXPECT_FALSE(w->ButtonSpeichern->isEnabled());
    });
    // 254 is the result whenever a wizard is left without saving; a saved new template gives 0.
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);

    // Prospects are no kind of the lists: nothing is chosen for them, least of all customers.
    imAssistenten([&](W *w) {
        weiter(w);
        EXPECT_EQ(w->ComboBoxTyp->currentText(), QStringLiteral("(Wählen Sie einen Nummernkreistyp aus)"));
        EXPECT_FALSE(w->ButtonWeiter->isEnabled());
        EXPECT_TRUE(VorlagenTest::DM::instance()->NummernKreisVorlage().VorgangsListe().isEmpty());
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaInteressenten), 254);
    EXPECT_EQ(schritte.pending(), 0);
}

TEST_F(AssistentTest, PartPagesNeedValuesRefuseRepeatsAndShareTheDateValues)
{
    imAssistenten([&](W *w) {
        zuDenTeilen(w);
        EXPECT_EQ(w->Titel->text(), QStringLiteral("Schritt 2: Einstellung der ersten Teile"));
        EXPECT_FALSE(w->Teil(1).Box->isEnabled());
        w->Teil(1).Aktivieren->setChecked(true);
        EXPECT_TRUE(w->Teil(1).Box->isEnabled());
        tippen(w->Teil(1).Bezeichnung, QStringLiteral("Kürzel"));
        // A label alone does not complete a general part; it needs at least one value as well.
        EXPECT_FALSE(w->ButtonWeiter->isEnabled());
        wertTippen(w, 1, 0, "VALUE1", QStringLiteral("RE"));
        EXPECT_TRUE(w->ButtonWeiter->isEnabled());
        EXPECT_EQ(zelle(w, 1, 0, "VALUE1"), QStringLiteral("RE"));
        // Values are compared without regard to case, so "re" repeats "RE". The refused cell ends
        // up empty, and since row 0 still holds a value, the page stays complete and "Weiter"
        // enabled.
        wertTippen(w, 1, 1, "VALUE1", QStringLiteral("re"));
        EXPECT_EQ(zelle(w, 1, 1, "VALUE1"), QString());
        EXPECT_TRUE(w->Balloon->isShowing());
        EXPECT_EQ(w->Balloon->header(), QStringLiteral("Doppelte Eingabe"));
        EXPECT_EQ(w->Balloon->text(), QStringLiteral("Dieser Wert ist schon vorhanden.\nSie können keine doppelten Wertvorgaben machen."));
        EXPECT_TRUE(w->ButtonWeiter->isEnabled());

        w->Teil(2).Aktivieren->setChecked(true);
        tippen(w->Teil(2).Bezeichnung, QStringLiteral("Jahr"));
        w->Teil(2).Datum->setChecked(true);
        EXPECT_EQ(w->Teil(2).Blaetter->currentIndex(), 1);
        EXPECT_FALSE(w->ButtonWeiter->isEnabled()); // a date part without a date value
        w->Teil(2).DatumsListe->setCurrentIndex(w->Teil(2).DatumsListe->findText(QStringLiteral("Das aktuelle Jahr")));
        EXPECT_TRUE(w->ButtonWeiter->isEnabled());
        // A date value taken by one part disappears from the lists of the other three, including
        // parts 3 and 4 on the next page, but stays in the list of its owner, where it has to
        // remain selectable.
        for (int n : {1, 3, 4})
            EXPECT_FALSE(eintraege(w->Teil(n).DatumsListe).contains(QStringLiteral("Das aktuelle Jahr"))) << n;
        EXPECT_TRUE(eintraege(w->Teil(2).DatumsListe).contains(QStringLiteral("Das aktuelle Jahr")));

        // Labels equal but for case and blanks: the wizard stays with the balloon at part 1.
        tippen(w->Teil(1).Bezeichnung, QStringLiteral("Jahr"));
        tippen(w->Teil(2).Bezeichnung, QStringLiteral(" jahr "));
        // Equal labels do not disable the button; they are found only when "Weiter" is pressed.
        // The page index therefore has to be checked after the click.
        weiter(w);
        EXPECT_EQ(w->Seiten->currentIndex(), 2);
        EXPECT_TRUE(w->Balloon->isShowing());
        EXPECT_EQ(w->Balloon->control(), w->Teil(1).Bezeichnung);
        EXPECT_TRUE(w->Balloon->text().startsWith(QStringLiteral("Bitte geben Sie hier einen Namen für den ersten Teil ein.")));
        tippen(w->Teil(1).Bezeichnung, QStringLiteral("Kürzel"));
        weiter(w);
        EXPECT_EQ(w->Seiten->currentIndex(), 3);
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_EQ(schritte.pending(), 0);
}

TEST_F(AssistentTest, OnlyOnePartIsBoundAndAContactIsChosenOnce)
{
    // The demo's suppliers count as general contacts for this test: no supplier exists.
    sql(QStringLiteral("update BAS_CONTACTS set CONTACTTYPE = 4 where CONTACTTYPE = 2"));
    // Two different customers are needed: the first is chosen twice to provoke the refusal, the
    // second shows that another one is accepted in the same row.
    const QStringList kunden = zeilen(QStringLiteral("select ID from BAS_CONTACTS where CONTACTTYPE = 1 and ID > 0 order by ID rows 2"));
    ASSERT_EQ(kunden.size(), 2);
    imAssistenten([&](W *w) {
        zuDenTeilen(w);
        w->Teil(1).Aktivieren->setChecked(true);
        w->Teil(2).Aktivieren->setChecked(true);
        // A contact kind is offered only if such contacts exist. Customers do, while the update
        // above has left no supplier, so "Lieferant" is disabled even though no part is bound yet.
        EXPECT_TRUE(w->Teil(2).Kunde->isEnabled());
        EXPECT_FALSE(w->Teil(2).Lieferant->isEnabled());
        // User, customer and supplier share one binding for the whole template. Once part 1 takes
        // it, all three choices are closed to part 2, not just the one that was picked.
        w->Teil(1).Sachbearbeiter->setChecked(true);
        for (QRadioButton *r : {w->Teil(2).Sachbearbeiter, w->Teil(2).Kunde, w->Teil(2).Lieferant})
            EXPECT_FALSE(r->isEnabled()) << r->text().toStdString();
        weiter(w);
        EXPECT_EQ(w->Seiten->currentIndex(), 2); // part 1 has no label and no value yet
        // Part 1 switched off frees the binding; on again it is bound still.
        w->Teil(1).Aktivieren->setChecked(false);
        EXPECT_TRUE(w->Teil(2).Sachbearbeiter->isEnabled());
        w->Teil(1).Aktivieren->setChecked(true);
        EXPECT_TRUE(w->Teil(1).Sachbearbeiter->isChecked());
        // The second way to free the binding: the part stays active but becomes general.
        // "Lieferant" remains disabled on part 2 because that has its own reason, the missing
        // suppliers.
        w->Teil(1).Allgemein->setChecked(true);
        EXPECT_TRUE(w->Teil(2).Sachbearbeiter->isEnabled());
        EXPECT_TRUE(w->Teil(2).Kunde->isEnabled());
        EXPECT_FALSE(w->Teil(2).Lieferant->isEnabled());

        w->Teil(1).Kunde->setChecked(true);
        EXPECT_EQ(spalte(w, 1, "CUSTID")->caption(), QStringLiteral("Kunde"));
        waehlen(w, 1, 0, "CUSTID", kunden.at(0).toInt());
        wertTippen(w, 1, 0, "VALUE3", QStringLiteral("A"));
        // The same customer in a second row is refused and the cell stays empty. The row is still
        // usable, as the next choice with the other customer shows.
        waehlen(w, 1, 1, "CUSTID", kunden.at(0).toInt());
        EXPECT_EQ(zelle(w, 1, 1, "CUSTID"), QString());
        EXPECT_TRUE(w->Balloon->text().startsWith(QStringLiteral("Dieser Kunde wurde schon ausgewählt.\n"))) << w->Balloon->text().toStdString();
        EXPECT_TRUE(w->Balloon->text().endsWith(QStringLiteral("für einen Kunden machen.")));
        waehlen(w, 1, 1, "CUSTID", kunden.at(1).toInt());
        EXPECT_EQ(zelle(w, 1, 1, "CUSTID"), kunden.at(1));
        // User and contact rows can be deleted; a general part's not.
        EXPECT_TRUE(w->ZeilenLoeschbar(1));
        EXPECT_FALSE(w->ZeilenLoeschbar(2));
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    sql(QStringLiteral("update BAS_CONTACTS set CONTACTTYPE = 2 where CONTACTTYPE = 4"));
    EXPECT_EQ(schritte.pending(), 0);
}

TEST_F(AssistentTest, PositionsFollowTheActivePartsAndTheDateOrder)
{
    // No active part: the running number alone.
    imAssistenten([&](W *w) {
        zuDenTeilen(w);
        weiter(w);
        weiter(w);
        ASSERT_EQ(w->Seiten->currentIndex(), 4);
        EXPECT_FALSE(w->ButtonWeiter->isVisible());
        EXPECT_FALSE(w->ButtonHilfe->isVisible());
        EXPECT_TRUE(w->ButtonZurueck->isVisible() && w->ButtonSpeichern->isVisible() && w->ButtonAbbrechen->isVisible());
        // With no active part the first box offers just the empty entry and the running number.
        // There is always one box more than active parts, since the running number needs a place
        // too, and a separator only between two enabled boxes.
        EXPECT_EQ(eintraege(w->Positionen[0]), (QStringList{QStringLiteral("(keine Angabe)"), QStringLiteral("(Variabler Teil)")}));
        EXPECT_FALSE(w->Positionen[1]->isEnabled());
        EXPECT_FALSE(w->TrennZeichen[0]->isEnabled());
        EXPECT_FALSE(w->ButtonSpeichern->isEnabled());
        position(w, 1, QStringLiteral("(Variabler Teil)"));
        EXPECT_TRUE(w->ButtonSpeichern->isEnabled());
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);

    // The counts of hinweise below start from zero only after this.
    firma.dialoge.clear();
    imAssistenten([&](W *w) {
        zuDenTeilen(w);
        datumsTeil(w, 1, QStringLiteral("Monat"), QStringLiteral("Den aktuellen Monat"));
        datumsTeil(w, 2, QStringLiteral("Jahr"), QStringLiteral("Das aktuelle Jahr"));
        // Parts 1 and 2 are on page 2, parts 3 and 4 on page 3, so the page has to change before
        // part 3 is filled.
        weiter(w);
        allgemeinerTeil(w, 3, QStringLiteral("Kürzel"), {QStringLiteral("RE")});
        weiter(w);
        ASSERT_EQ(w->Seiten->currentIndex(), 4);
        // Three active parts give four boxes (three parts and the running number) and three
        // separators.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->Positionen.at(std::size_t(i))->isEnabled(), i < 4) << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->TrennZeichen.at(std::size_t(i))->isEnabled(), i < 3) << i;
        // A month before the year: refused, with the hint once all enabled boxes are filled.
        position(w, 1, QStringLiteral("Monat"));
        position(w, 2, QStringLiteral("Jahr"));
        position(w, 3, QStringLiteral("(Variabler Teil)"));
        // Three of the four boxes are filled and the order is already wrong, so saving is blocked,
        // but silently. The message waits until the fourth box is filled, so nobody is interrupted
        // halfway.
        EXPECT_FALSE(w->ButtonSpeichern->isEnabled());
        EXPECT_EQ(hinweise(kReihenfolge), 0);
        position(w, 4, QStringLiteral("Kürzel"));
        EXPECT_FALSE(w->ButtonSpeichern->isEnabled());
        EXPECT_EQ(hinweise(kReihenfolge), 1);
        EXPECT_EQ(firma.dialoge.last().text,
                  QStringLiteral("Die Reihenfolge der eingestellten Datumswerte ist falsch.\nDie Reihenfolge der einzelnen Datumswerte muss "
                                 "folgendermaßen aussehen:\n1. <JAHR>\n2. <QUARTAL>\n3. <MONAT>\n4. <TAG>\n\nDer variable Teil muss immer "
                                 "hinter den Datumswerten angeordnet werden."));
        // A part shows in one box only.
        EXPECT_FALSE(eintraege(w->Positionen[0]).contains(QStringLiteral("Jahr")));
        // Year, month, running number, then a general part: valid.
        position(w, 1, QStringLiteral("(keine Angabe)"));
        position(w, 2, QStringLiteral("(keine Angabe)"));
        position(w, 1, QStringLiteral("Jahr"));
        position(w, 2, QStringLiteral("Monat"));
        EXPECT_TRUE(w->ButtonSpeichern->isEnabled());
        // The running number before a date part: refused.
        position(w, 3, QStringLiteral("(keine Angabe)"));
        position(w, 2, QStringLiteral("(keine Angabe)"));
        position(w, 2, QStringLiteral("(Variabler Teil)"));
        position(w, 3, QStringLiteral("Monat"));
        EXPECT_FALSE(w->ButtonSpeichern->isEnabled());
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_EQ(schritte.pending(), 0);
}

// The whole way for invoices: the rows of the storage's case, and a rule on the template numbers
// with them.
TEST_F(AssistentTest, SavingWritesTheTemplateARuleNumbersWithAndACopyIsRefused)
{
    const int vorher = neueste();
    // Fills the wizard up to the click on "Speichern" for both cases: "Kürzel" and the running
    // number, or with mitJahr "Kürzel", "Jahr" and the running number. Whether the save went
    // through is left to the caller, who reads isVisible() afterwards: a refused save keeps the
    // wizard open.
    auto anlegen = [&](W *w, bool mitJahr) {
        zuDenTeilen(w);
        allgemeinerTeil(w, 1, QStringLiteral("Kürzel"), {QStringLiteral("RE")});
        if (mitJahr)
            datumsTeil(w, 2, QStringLiteral("Jahr"), QStringLiteral("Das aktuelle Jahr"));
        weiter(w);
        weiter(w);
        ASSERT_EQ(w->Seiten->currentIndex(), 4);
        // With the year there are two active parts, hence three boxes and two separators; without
        // it two boxes and one separator.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->Positionen.at(std::size_t(i))->isEnabled(), i < (mitJahr ? 3 : 2)) << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w->TrennZeichen.at(std::size_t(i))->isEnabled(), i < (mitJahr ? 2 : 1)) << i;
        position(w, 1, QStringLiteral("Kürzel"));
        if (mitJahr) {
            position(w, 2, QStringLiteral("Jahr"));
            position(w, 3, QStringLiteral("(Variabler Teil)"));
            // TrennZeichen[0] stands between boxes 1 and 2, TrennZeichen[1] between boxes 2 and 3.
            // Together with the "-" set below, the pattern is Kürzel-Jahr/number.
            tippen(w->TrennZeichen[1], QStringLiteral("/"));
        } else {
            position(w, 2, QStringLiteral("(Variabler Teil)"));
        }
        tippen(w->TrennZeichen[0], QStringLiteral("-"));
        EXPECT_TRUE(w->ButtonSpeichern->isEnabled());
        w->ButtonSpeichern->click();
    };
    // "Kürzel" alone for invoices: the demo has that template.
    firma.dialoge.clear();
    bool offen = false;
    imAssistenten([&](W *w) {
        anlegen(w, false);
        offen = w->isVisible();
    });
    // The refused save leaves the wizard open, and imAssistenten then cancels it, so the entry
    // reports 254 as for any other cancelled run.
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_TRUE(offen);
    EXPECT_EQ(hinweise(QStringLiteral("Diese Nummernkreisvorlage wurde schon")), 1);
    EXPECT_EQ(firma.dialoge.last().text,
              QStringLiteral("Diese Nummernkreisvorlage wurde schon in der Datenbank gespeichert. Jede Vorlage darf nur einmal vorkommen."));
    EXPECT_EQ(firma.dialoge.last().caption, QStringLiteral("Fehler bei Überprüfung..."));
    EXPECT_EQ(neueste(), vorher);

    // "Kürzel" and "Jahr" beside it: saved.
    imAssistenten([&](W *w) {
        anlegen(w, true);
        offen = w->isVisible();
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 0);
    EXPECT_FALSE(offen);
    const int id = neueste();
    ASSERT_GT(id, vorher);
    // Each group holds the active flag (-1 or 0), the label, the kind and the position. "Kürzel"
    // is general (0) in place 1, "Jahr" a date (3) in place 2, the two unused parts have position
    // -1, and the running number comes fifth in place 3. The last group lists the separators.
    EXPECT_EQ(vorlage(id), QStringLiteral("8|-1,Kürzel,0,1|-1,Jahr,3,2|0,,0,-1|0,,0,-1|-1,<NUMMER>,4,3|-,/,,"));
    // A date part and the running number store a placeholder as their value instead of real text.
    // The running number is kept as part 5, whatever its place in the finished number.
    EXPECT_EQ(werte(id), (QStringList{QStringLiteral("(1, RE)"), QStringLiteral("(2, <JAHR>)"), QStringLiteral("(5, <NUMMER>)")}));

    // gen_id advances the Firebird generator, so the rule gets an ID that no other insert using
    // this generator receives.
    const int regel = text(QStringLiteral("select gen_id(SUP_NUMERATION_RULES_PRIMARYKEY, 1) from RDB$DATABASE")).toInt();
    sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, "
                       "PART1, PART2, PART3, SEPERATOR1, SEPERATOR2) values (%1, 'RE Jahr', 1, %2, 8, 0, 0, 0, 1, 'RE', '<JAHR>', '-', '/')")
            .arg(regel)
            .arg(id));
    ferolt::documents::TNummernKreis nk;
    // The rule's parts and separators follow the template just saved. For 15 March 2024 this gives
    // "RE", "-", "2024" for <JAHR>, "/", and 1 as the first running number.
    EXPECT_EQ(nk.ErmittleNaechsteNummer(nullptr, regel, nkaRechnungen, 0, QDateTime(QDate(2024, 3, 15), QTime(10, 0))),
              QStringLiteral("RE-2024/1"));

    // The same again: refused, nothing written.
    firma.dialoge.clear();
    imAssistenten([&](W *w) {
        anlegen(w, true);
        offen = w->isVisible();
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_TRUE(offen);
    EXPECT_EQ(hinweise(QStringLiteral("Diese Nummernkreisvorlage wurde schon")), 1);
    EXPECT_EQ(neueste(), id);
    sql(QStringLiteral("delete from SUP_NUMERATION_RULES where ID = %1").arg(regel));
    EXPECT_EQ(schritte.pending(), 0);
}

TEST_F(AssistentTest, CancellingAfterAnEditAsksAndF11DoesNot)
{
    const int vorher = neueste();
    firma.dialoge.clear();
    bool offen = true;
    imAssistenten([&](W *w) {
        zuDenTeilen(w);
        w->Teil(1).Aktivieren->setChecked(true);
        // Answers are queued before the click, because the question is asked and answered while
        // click() is still running. "Abbrechen" in the question keeps the wizard open; "Nein"
        // below closes it without saving.
        firma.dialoge.queue(ferolt::ui::ButtonCancel); // stays
        w->ButtonAbbrechen->click();
        EXPECT_TRUE(w->isVisible());
        firma.dialoge.queue(ferolt::ui::ButtonNo);
        w->ButtonAbbrechen->click();
        offen = w->isVisible();
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_FALSE(offen);
    // One question for each of the two clicks. The cancel in imAssistenten adds none, since the
    // wizard is already hidden when the step ends.
    EXPECT_EQ(firma.dialoge.requests().size(), 2);
    EXPECT_EQ(neueste(), vorher);

    // Nothing changed: no question; F11 never asks.
    firma.dialoge.clear();
    imAssistenten([&](W *w) {
        // Turning a page is not a change, so the cancel that follows closes without a question.
        weiter(w);
        w->ButtonAbbrechen->click();
        offen = w->isVisible();
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_FALSE(offen);
    imAssistenten([&](W *w) {
        zuDenTeilen(w);
        // A real change, the same one that led to a question above, so the missing question is due
        // to F11 and not to an untouched wizard.
        w->Teil(1).Aktivieren->setChecked(true);
        QTest::keyClick(w, Qt::Key_F11);
        offen = w->isVisible();
    });
    EXPECT_EQ(NummernKreisVorlageNeuAnlegen(nullptr, nkaRechnungen), 254);
    EXPECT_FALSE(offen);
    // The requests were last cleared before the two runs above, so this covers both the unchanged
    // cancel and F11.
    EXPECT_TRUE(firma.dialoge.requests().isEmpty());
    EXPECT_EQ(schritte.pending(), 0);
}

// The demo's invoice template is in use: its structure is frozen, labels and new values stay open.
TEST_F(AssistentTest, ATemplateInUseKeepsItsStructureAndTakesNewValues)
{
    const int rechnung = vorlageDerRegel(QStringLiteral("Rechnungsnummern"));
    imAssistenten([&](W *w) {
        // An existing template in use opens directly on the first parts page, and "Zurück" is
        // disabled, so its kind cannot be reached.
        EXPECT_EQ(w->Seiten->currentIndex(), 2);
        EXPECT_FALSE(w->ButtonZurueck->isEnabled());
        EXPECT_TRUE(w->Teil(1).Aktivieren->isChecked());
        EXPECT_EQ(w->Teil(1).Bezeichnung->text(), QStringLiteral("Kürzel"));
        for (int n = 1; n <= 4; ++n) {
            TFO_NummernkreisVerwaltungNeuBearbeiten01::TeilSteuerung &t = w->Teil(n);
            // The type of the list is spelled out because the controls have different classes; a
            // plain braced list of differing pointer types could not be deduced.
            for (QWidget *x : std::initializer_list<QWidget *>{t.Aktivieren, t.Allgemein, t.Sachbearbeiter, t.Kunde, t.Lieferant, t.Datum,
                                                               t.DatumsListe})
                EXPECT_FALSE(x->isEnabled()) << n;
            EXPECT_FALSE(w->ZeilenLoeschbar(n));
        }
        EXPECT_TRUE(w->Teil(1).Bezeichnung->isEnabled());
        EXPECT_EQ(zelle(w, 1, 0, "VALUE1"), QStringLiteral("RE"));
        // The stored value stays as it is; a new one goes in.
        EXPECT_FALSE(w->Teil(1).Grid->editCell(0, spalte(w, 1, "VALUE1")));
        wertTippen(w, 1, 1, "VALUE1", QStringLiteral("RX"));
        tippen(w->Teil(1).Bezeichnung, QStringLiteral("Code"));
        weiter(w);
        weiter(w);
        ASSERT_EQ(w->Seiten->currentIndex(), 4);
        for (QComboBox *b : w->Positionen)
            EXPECT_FALSE(b->isEnabled());
        for (QLineEdit *e : w->TrennZeichen)
            EXPECT_FALSE(e->isEnabled());
        // The position boxes show the labels of the parts, so the label typed on the earlier page
        // already appears here, before anything is saved.
        EXPECT_EQ(w->Positionen[0]->currentText(), QStringLiteral("Code"));
        EXPECT_EQ(w->Positionen[1]->currentText(), QStringLiteral("(Variabler Teil)"));
        EXPECT_EQ(w->TrennZeichen[0]->text(), QStringLiteral("-"));
        EXPECT_TRUE(w->ButtonSpeichern->isEnabled());
        QTest::keyClick(w, Qt::Key_F10);
        EXPECT_FALSE(w->isVisible());
    });
    // Editing returns the ID of the template when it was saved, unlike a new template, which
    // returns 0.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(nullptr, rechnung), rechnung);
    EXPECT_EQ(vorlage(rechnung), QStringLiteral("8|-1,Code,0,1|0,,0,-1|0,,0,-1|0,,0,-1|-1,<NUMMER>,4,2|-,,,"));
    EXPECT_EQ(werte(rechnung), (QStringList{QStringLiteral("(1, RE)"), QStringLiteral("(1, RX)"), QStringLiteral("(5, <NUMMER>)")}));
    // The old label and value list are put back, because the read-only run below opens the same
    // template again.
    sql(QStringLiteral("update SUP_NUMERATION_TEMPLATES set PART1_LABEL = 'Kürzel' where ID = %1").arg(rechnung));
    sql(QStringLiteral("delete from SUP_NUMERATION_TEMPLATE_POS where TEMPLATEID = %1 and PART_VALUE = 'RX'").arg(rechnung));

    // Read-only: neither "Speichern" nor F10 saves.
    db::TransactionOptions o;
    o.readOnly = true;
    // The wizard runs on this transaction, so it has to be started before the entry is called and
    // must stay open until it returns.
    db::FbTransaction lesend(&firma.dm->IB_ConnectionMain, o);
    lesend.start();
    bool offen = false;
    imAssistenten([&](W *w) {
        EXPECT_FALSE(w->Teil(1).Box->isEnabled());
        // Paging still works in read-only mode, so the last page with "Speichern" can be reached
        // and checked.
        weiter(w);
        weiter(w);
        ASSERT_EQ(w->Seiten->currentIndex(), 4);
        EXPECT_FALSE(w->ButtonSpeichern->isEnabled());
        QTest::keyClick(w, Qt::Key_F10);
        // Read right after F10 and before imAssistenten cancels: the wizard still being open shows
        // that the key did not save and close it.
        offen = w->isVisible();
    });
    // Read-only has its own result, -2, distinct from the template's ID after saving and from the
    // 254 of a cancelled new template.
    EXPECT_EQ(NummernKreisVorlageBearbeiten(&lesend, rechnung), -2);
    EXPECT_TRUE(offen);
    lesend.commit();
    EXPECT_EQ(schritte.pending(), 0);
}
