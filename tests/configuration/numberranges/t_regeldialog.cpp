/*
 * Drives the number-range rule dialog and its data module against a test database and checks the
 * widgets, the return values and the rows left in SUP_NUMERATION_RULES. A dialog test first adds a
 * step to schritte and then calls NummernKreisNeuAnlegen or NummernKreisBearbeiten. The call runs
 * the window, the step works its widgets and closes it, and control returns with the rule's ID
 * after a save or -2 after a cancel. Answers to message boxes come from the queue in
 * firma->dialoge, so they must be queued before the action that asks. Most calls pass the
 * transaction aufrufer, and the helpers read through it too, so they see what a dialog wrote
 * before any commit.
 */
#include "NummernKreisFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeiten01.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeitenDM.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ferolt::numberranges;
using ferolt::documents::TNummernKreis;

namespace {

using Form = TFO_NummernKreisNeuBearbeiten01;

// A window of another class, or none, is recorded as a failure without ending the test, and null
// comes back. Each step therefore has to check the result before it touches a widget.
Form *form(QDialog *d)
{
    auto *f = qobject_cast<Form *>(d);
    EXPECT_TRUE(f) << (d ? d->metaObject()->className() : "kein Dialog");
    return f;
}

// Finds the first row that starts with the given text. Template rows begin with their ID in
// parentheses, so callers pass the closing one as well: "(12)" does not match a row "(123) ...",
// while a bare "(" matches whichever template comes first.
int zeileMit(const QComboBox *box, const QString &anfang)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(anfang))
            return i;
    // waehlen turns this -1 into a test failure, so callers pass the result on unchecked.
    return -1;
}

// A choice in a list as the user makes it.
void waehlen(QComboBox *box, int i)
{
    // A fatal assertion leaves this helper only, so the calling step runs on with the list
    // unchanged and still gets to close its dialog.
    ASSERT_GE(i, 0);
    box->setCurrentIndex(i);
    // Qt sends activated for a user's choice but not for setCurrentIndex. Without this emit,
    // handlers connected to activated would not run.
    emit box->activated(i);
}

// findText compares the whole text and gives -1 when there is no such value, which ends in the
// assertion of waehlen.
void waehlenText(QComboBox *box, const QString &text) { waehlen(box, box->findText(text)); }

QDateTime am(int j, int m, int t) { return QDateTime(QDate(j, m, t), QTime(10, 0)); }

} // namespace

class RegelDialog : public NummernKreisTest
{
protected:
    // The name goes into the SQL as it stands, so an expression works as well as a column. Tests
    // use coalesce(PART4, 'leer') to tell NULL, which reads as "leer", from an empty text.
    QString spalte(int id, const char *name)
    {
        return text(QStringLiteral("select %1 from SUP_NUMERATION_RULES where ID = %2").arg(QLatin1String(name)).arg(id), aufrufer.get());
    }
    // The next invoice number as an invoice of that day draws it.
    QString naechsteRechnung(const QDateTime &datum)
    {
        // The rule is looked up afresh on every call, so the result also shows which rule is the
        // default for invoices at that moment. Asking does not use the number up: it moves on once
        // AktuelleNummerSpeichern has stored it.
        const int id = ferolt::documents::ErmittleNummernKreisIDZuArt(aufrufer.get(), nkaRechnungen, 0, 0);
        TNummernKreis nk;
        return nk.ErmittleNaechsteNummer(aufrufer.get(), id, nkaRechnungen, 0, datum);
    }
};

// Follows one rule from the empty dialog to its numbers. The template joins a code, "-", the year,
// "/" and the running number, so the code RE, the year 2024 and the start value 1 give RE-2024/1.
TEST_F(RegelDialog, ANewInvoiceRuleOnTheCaseTemplateBecomesTheDefaultAndNumbersInvoices)
{
    QString titel, label, teil1, teil2, vorschauOhne, vorschau, frage;
    int werte1 = 0, werte2 = 0;
    schritte->add([&](QDialog *d) {
        Form *f = form(d);
        if (!f)
            return;
        titel = f->windowTitle();
        // Until a template is chosen there is nothing to fill in, so the parts and the start value
        // are locked.
        EXPECT_FALSE(f->Teile[0]->isEnabled());
        EXPECT_FALSE(f->Startwert->isEnabled());
        QTest::keyClicks(f->Bezeichnung, QStringLiteral("Jahresrechnungen"));
        const int z = zeileMit(f->Vorlage, QStringLiteral("(%1)").arg(FallVorlage));
        label = f->Vorlage->itemText(z);
        waehlen(f->Vorlage, z);
        // The first part offers two values and stays empty until the user picks one. The second
        // has the single value <JAHR>, which is preselected.
        teil1 = f->Teile[0]->currentText();
        teil2 = f->Teile[1]->currentText();
        werte1 = f->Teile[0]->count();
        werte2 = f->Teile[1]->count();
        EXPECT_TRUE(f->Teile[0]->isEnabled());
        EXPECT_FALSE(f->Teile[2]->isEnabled());
        EXPECT_EQ(f->TeilBezeichnungen[1]->text(), QStringLiteral("Jahr"));
        EXPECT_EQ(f->TeilBezeichnungen[2]->text(), QStringLiteral("(nicht aktiv)"));
        // Read before the code is chosen: the empty part adds nothing, but its separator is still
        // shown, which gives "-2024/1".
        vorschauOhne = f->VorschauText->text();
        waehlenText(f->Teile[0], QStringLiteral("RE"));
        vorschau = f->VorschauText->text();
        // The question comes up inside click(), so its answer has to be waiting in the queue by
        // then.
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        f->Standard->click();
        frage = firma->dialoge.last().text;
        f->Knoepfe.saveAction->trigger();
    });
    // The call returns after the step has closed the window. What the step captured can therefore
    // be compared from here on, but not earlier.
    const int id = NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen);
    ASSERT_GT(id, 0);
    // Shows that the step ran. Otherwise the captured variables would still hold their initial
    // values.
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(titel, QStringLiteral("Nummernkreis für Rechnungen"));
    EXPECT_EQ(label, QStringLiteral("(%1) Kürzel-Jahr/<NUMMER>").arg(FallVorlage));
    EXPECT_EQ(teil1, QString());
    EXPECT_EQ(werte1, 2);
    EXPECT_EQ(teil2, QStringLiteral("<JAHR>"));
    EXPECT_EQ(werte2, 1);
    EXPECT_EQ(vorschauOhne, QStringLiteral("-2024/1"));
    EXPECT_EQ(vorschau, QStringLiteral("RE-2024/1"));
    EXPECT_EQ(frage, QStringLiteral("Es gibt bereits einen anderen Standardnummernkreis für Rechnungen.\r\n\r\nMöchten Sie diesen "
                                    "Nummernkreis wirklich als neuen Standard setzen?"));
    struct Erwartet
    {
        const char *spalte;
        QString wert;
    };
    // The columns are shifted by one against the widgets: PART1 holds the start value and Teile[0]
    // is stored in PART2, Teile[1] in PART3. A set flag is stored as -1. PART4 is NULL because the
    // template has two active parts.
    for (const Erwartet &e : {Erwartet{"RULE_LABEL", QStringLiteral("Jahresrechnungen")}, Erwartet{"RULE_TYPE", QStringLiteral("1")},
                              Erwartet{"ASSIGNED_TO", QStringLiteral("8")}, Erwartet{"TEMPLATEID", QString::number(FallVorlage)},
                              Erwartet{"PART1", QStringLiteral("1")}, Erwartet{"PART2", QStringLiteral("RE")},
                              Erwartet{"PART3", QStringLiteral("<JAHR>")}, Erwartet{"coalesce(PART4, 'leer')", QStringLiteral("leer")},
                              Erwartet{"SEPERATOR1", QStringLiteral("-")}, Erwartet{"SEPERATOR2", QStringLiteral("/")},
                              Erwartet{"coalesce(TEMPLATE, '')", QString()}, Erwartet{"DEFAULT_RULE", QStringLiteral("-1")},
                              Erwartet{"CONTACTID", QStringLiteral("0")}, Erwartet{"USERID", QStringLiteral("0")}})
        EXPECT_EQ(spalte(id, e.spalte), e.wert) << e.spalte;
    // The Yes to the question took the flag from the former default, so two rules for invoices do
    // not carry it at once.
    EXPECT_EQ(spalte(regel(QStringLiteral("Rechnungsnummern"), 8), "DEFAULT_RULE"), QStringLiteral("0"));
    // "RELEASE SAVEPOINT NummernKreisNeu" ran.
    EXPECT_THROW(sql(QStringLiteral("RELEASE SAVEPOINT NummernKreisNeu"), aufrufer.get()), std::exception);

    // The rule numbers the invoices as its preview said.
    EXPECT_EQ(naechsteRechnung(am(2024, 3, 15)), QStringLiteral("RE-2024/1"));
    // One object draws the number and then stores it for an invoice. The helper's own object is
    // gone once it returns, so the number is drawn again here.
    TNummernKreis nk;
    ASSERT_EQ(nk.ErmittleNaechsteNummer(aufrufer.get(), id, nkaRechnungen, 0, am(2024, 3, 15)), QStringLiteral("RE-2024/1"));
    // Some invoice that already exists serves as the document the number is stored for.
    const int rechnung = text(QStringLiteral("select min(ID) from MOV_INVOICES"), aufrufer.get()).toInt();
    EXPECT_GT(nk.AktuelleNummerSpeichern(aufrufer.get(), id, rechnung, nkaRechnungen, ktKeineAngabe, false), 0);
    EXPECT_EQ(naechsteRechnung(am(2024, 3, 15)), QStringLiteral("RE-2024/2"));
    // The count belongs to the year: one number is stored for 2024, so 2024 goes on with 2, while
    // 2025 begins again at the start value 1.
    EXPECT_EQ(naechsteRechnung(am(2025, 1, 2)), QStringLiteral("RE-2025/1"));
}

// Yes clears the old default before the new rule is saved. Cancel therefore has to undo a change
// already made in the caller's transaction without ending that transaction.
TEST_F(RegelDialog, YesToTheDefaultQuestionThenAbbrechenLeavesTheOldDefault)
{
    const int alt = regel(QStringLiteral("Rechnungsnummern"), 8);
    bool zurueckgesetzt = false;
    schritte->add([&](QDialog *d) {
        Form *f = form(d);
        if (!f)
            return;
        QTest::keyClicks(f->Bezeichnung, QStringLiteral("Zweite"));
        waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(%1)").arg(FallVorlage)));
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        f->Standard->click();
        // The reset runs at once in the dialog's transaction.
        zurueckgesetzt = spalte(alt, "DEFAULT_RULE") == QLatin1String("0");
        f->Knoepfe.cancelAction->trigger();
    });
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen), -2);
    EXPECT_TRUE(zurueckgesetzt);
    EXPECT_EQ(spalte(alt, "DEFAULT_RULE"), QStringLiteral("-1"));
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_NUMERATION_RULES where RULE_LABEL = 'Zweite'"), aufrufer.get()), QStringLiteral("0"));
    // The old default is found again and goes on with its own count, as if the dialog had not been
    // opened.
    EXPECT_EQ(naechsteRechnung(am(2024, 3, 15)), QStringLiteral("RE-40008"));
    // "ROLLBACK to" and "RELEASE SAVEPOINT NummernKreisNeu" ran; the caller's transaction goes on.
    EXPECT_TRUE(aufrufer->isActive());
    // Releasing a savepoint that does not exist is an error, so the exception is the proof that
    // the dialog left none behind.
    EXPECT_THROW(sql(QStringLiteral("RELEASE SAVEPOINT NummernKreisNeu"), aufrufer.get()), std::exception);
}

// The old default open in another user's rule editor would be saved as the default again
// beside the new one: Yes names its holder, the new rule takes the tick back, the old one stays.
TEST_F(RegelDialog, TheDefaultHeldInAnotherUsersEditorIsNotTakenAndItsHolderIsNamed)
{
    const int alt = regel(QStringLiteral("Rechnungsnummern"), 8);
    // The lock must belong to another session, hence a second connection to the same database. It
    // is declared before andere, so the lock object is destroyed first, while its connection still
    // exists.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    TBenutzerDatensatzSperrung andere(zweite.get());
    // 0 means that nobody else had the record open; from here on andere holds it.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, alt, QStringLiteral("SUP_NUMERATION_RULES"), false, false), 0);
    // Starts as true, so a step that did not run cannot pass for a tick that was taken back.
    bool angehakt = true;
    schritte->add([&](QDialog *d) {
        Form *f = form(d);
        if (!f)
            return;
        QTest::keyClicks(f->Bezeichnung, QStringLiteral("Zweite"));
        waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(%1)").arg(FallVorlage)));
        waehlenText(f->Teile[0], QStringLiteral("RE"));
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        f->Standard->click();
        angehakt = f->Standard->isChecked();
        f->Knoepfe.saveAction->trigger();
    });
    const int neu = NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_FALSE(angehakt);
    bool benannt = false;
    // The question about the default and the notice about the holder are both recorded, so the
    // whole list is searched instead of relying on a position in it.
    for (const auto &r : firma->dialoge.requests())
        benannt = benannt || (r.instruction == QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.")
                              && r.text.startsWith(QStringLiteral("Benutzer: ")));
    EXPECT_TRUE(benannt);
    EXPECT_EQ(spalte(alt, "DEFAULT_RULE"), QStringLiteral("-1"));
    // The new rule is saved all the same, but without the flag, so the old one remains the
    // default.
    EXPECT_EQ(spalte(neu, "DEFAULT_RULE"), QStringLiteral("0"));
}

TEST_F(RegelDialog, ThePreviewFollowsTheStartValueAndNeedsATemplateAboveZero)
{
    // The schema's "Jahr" template of invoices with start 42.
    QString jahr;
    schritte->add([&](QDialog *d) {
        Form *f = form(d);
        if (!f)
            return;
        // This template is found by its label because the test does not know its ID. The leading
        // ") " makes the label match from its start: "(5) Jahr-<NUMMER>" fits, "(6)
        // Kürzel-Jahr-<NUMMER>" would not.
        for (int i = 0; i < f->Vorlage->count(); ++i)
            if (f->Vorlage->itemText(i).endsWith(QLatin1String(") Jahr-<NUMMER>")))
                waehlen(f->Vorlage, i);
        // With the old content selected, the typed digits replace it instead of being added to it.
        f->Startwert->selectAll();
        QTest::keyClicks(f->Startwert, QStringLiteral("42"));
        jahr = f->VorschauText->text();
        // Only digits are taken.
        QTest::keyClicks(f->Startwert, QStringLiteral("x"));
        EXPECT_EQ(f->Startwert->text(), QStringLiteral("42"));
        f->Knoepfe.cancelAction->trigger();
    });
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen), -2);
    EXPECT_EQ(jahr, QStringLiteral("2024-42"));

    // A list whose first row is a template of ID 0.
    sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART2_ACTIVE, PART3_ACTIVE, PART4_ACTIVE, "
                       "PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION) values (0, 9, 0, 0, 0, 0, -1, '<NUMMER>', 4, 1)"),
        aufrufer.get());
    QString keine;
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            // The step chooses no template itself. With ID 0 in the first row, the preview shows
            // its placeholder instead of a number.
            keine = f->VorschauText->text();
            f->Knoepfe.cancelAction->trigger();
        }
    });
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaMahnungen), -2);
    EXPECT_EQ(keine, QStringLiteral("( keine Vorschau möglich )"));
}

// The start value typed is the one the rule keeps and its preview shows: leading zeros are not
// part of any number, and a value beyond what the range can hold is not taken in.
TEST_F(RegelDialog, TheStartValueTypedIsTheOneThePreviewShowsAndTheRuleKeeps)
{
    // One case: the keys typed, what the field then holds, the preview, and the value stored in
    // PART1.
    struct Fall
    {
        const char *getippt;
        const char *feld;
        const char *vorschau;
        const char *gespeichert;
    };
    // Leading zeros stay visible in the field but count for nothing: 00001 previews and is stored
    // as 1. Of twenty nines typed, eighteen are taken in, a value that still fits a signed 64-bit
    // integer, whose largest value has nineteen digits.
    const Fall faelle[] = {
        {"10000", "10000", "2024-10000", "10000"},
        {"00001", "00001", "2024-1", "1"},
        {"99999999999999999999", "999999999999999999", "2024-999999999999999999", "999999999999999999"},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        QString feld, vorschau;
        schritte->add([&](QDialog *d) {
            Form *f = form(d);
            if (!f)
                return;
            // The rules saved in earlier rounds stay in the transaction, and a label already used
            // for invoices is refused, so each round needs its own name.
            QTest::keyClicks(f->Bezeichnung, QStringLiteral("Start %1").arg(QLatin1String(c.getippt)));
            for (int i = 0; i < f->Vorlage->count(); ++i)
                if (f->Vorlage->itemText(i).endsWith(QLatin1String(") Jahr-<NUMMER>")))
                    waehlen(f->Vorlage, i);
            f->Startwert->setFocus();
            f->Startwert->selectAll();
            QTest::keyClicks(f->Startwert, QString::fromLatin1(c.getippt));
            feld = f->Startwert->text();
            vorschau = f->VorschauText->text();
            f->Knoepfe.saveAction->trigger();
        });
        const int id = NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen);
        ASSERT_GT(id, 0);
        EXPECT_EQ(feld, QString::fromLatin1(c.feld));
        EXPECT_EQ(vorschau, QString::fromLatin1(c.vorschau));
        EXPECT_EQ(spalte(id, "PART1"), QString::fromLatin1(c.gespeichert));
        TNummernKreis nk;
        // The rule has no numbers yet, so its first one must be exactly what the preview promised.
        EXPECT_EQ(nk.ErmittleNaechsteNummer(aufrufer.get(), id, nkaRechnungen, 0, am(2024, 3, 15)), QString::fromLatin1(c.vorschau));
    }
}

// Runs five dialogs in one transaction: a label used twice for one kind, the same label for
// another kind, a kind without templates, parts that another rule already has, and a customer
// rule. Rows saved or deleted by one dialog are still so for the next.
TEST_F(RegelDialog, TheRecordCheckRefusesNamesTemplatesAndDuplicates)
{
    // A label of another invoice rule, in other case and with a blank: the name field.
    QWidget *balloonBei = nullptr;
    QWidget *name = nullptr;
    bool offen = false;
    schritte->add([&](QDialog *d) {
        Form *f = form(d);
        if (!f)
            return;
        name = f->Bezeichnung;
        QTest::keyClicks(f->Bezeichnung, QStringLiteral("rechnungsnummern "));
        waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(%1)").arg(FallVorlage)));
        waehlenText(f->Teile[0], QStringLiteral("AN"));
        f->Knoepfe.saveAction->trigger();
        // A refused save leaves the window open. This and the balloon's control are read before
        // the next key press, which hides the balloon.
        offen = f->isVisible();
        balloonBei = f->Hinweis->isShowing() ? f->Hinweis->control() : nullptr;
        // A key takes the balloon away.
        QTest::keyClick(f->Bezeichnung, Qt::Key_End);
        EXPECT_FALSE(f->Hinweis->isShowing());
        f->Knoepfe.cancelAction->trigger();
    });
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen), -2);
    EXPECT_TRUE(offen);
    // The two pointers are compared by address and not followed, so it does not matter whether the
    // dialog still exists.
    EXPECT_EQ(balloonBei, name);

    // The same label for quotes saves.
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            QTest::keyClicks(f->Bezeichnung, QStringLiteral("rechnungsnummern "));
            waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(")));
            // Gives each active part without a value its first one. Lists without rows are passed
            // over, as there is no row 0 to choose.
            for (QComboBox *t : f->Teile)
                if (t->isEnabled() && t->count() > 0 && t->currentIndex() < 0)
                    waehlen(t, 0);
            // Changes to the template of year and number, whose parts need no choice by the user,
            // before the rule is saved.
            for (int i = 0; i < f->Vorlage->count(); ++i)
                if (f->Vorlage->itemText(i).endsWith(QLatin1String(") Jahr-<NUMMER>")))
                    waehlen(f->Vorlage, i);
            f->Knoepfe.saveAction->trigger();
        }
    });
    const int angebot = NummernKreisNeuAnlegen(aufrufer.get(), nkaAngebote);
    EXPECT_GT(angebot, 0);
    EXPECT_EQ(spalte(angebot, "RULE_TYPE"), QStringLiteral("1"));

    // A kind without templates (every company has one of each kind: it is taken away here): the
    // template field.
    sql(QStringLiteral("delete from SUP_NUMERATION_TEMPLATES where ASSIGNED_TO = 2"), aufrufer.get());
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            EXPECT_EQ(f->Vorlage->count(), 0);
            QTest::keyClicks(f->Bezeichnung, QStringLiteral("Interessenten A"));
            // No other default of prospects: nothing is asked.
            firma->dialoge.clear();
            f->Standard->click();
            // The record was emptied just before the click, so an empty list means that this click
            // asked nothing.
            EXPECT_TRUE(firma->dialoge.requests().isEmpty());
            EXPECT_TRUE(f->Standard->isChecked());
            f->Knoepfe.saveAction->trigger();
            EXPECT_TRUE(f->isVisible());
            // The name is filled in here, so the check gets as far as the missing template and
            // points the balloon at that field.
            EXPECT_EQ(f->Hinweis->control(), f->Vorlage);
            f->Knoepfe.cancelAction->trigger();
        }
    });
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaInteressenten), -2);

    // The running number alone, while "Einfach Fortlaufend" has it for quotes.
    bool dubletteOffen = false;
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            QTest::keyClicks(f->Bezeichnung, QStringLiteral("Nur Nummer"));
            // With ") " in front, the text covers the whole label after the ID, so templates that
            // merely end in the number are left out.
            for (int i = 0; i < f->Vorlage->count(); ++i)
                if (f->Vorlage->itemText(i).endsWith(QLatin1String(") <NUMMER>")))
                    waehlen(f->Vorlage, i);
            firma->dialoge.clear();
            f->Knoepfe.saveAction->trigger();
            dubletteOffen = f->isVisible();
            f->Knoepfe.cancelAction->trigger();
        }
    });
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaAngebote), -2);
    EXPECT_TRUE(dubletteOffen);
    // first() needs an entry, so the test stops here if no message was shown.
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    EXPECT_EQ(firma->dialoge.requests().first().text,
              QStringLiteral("Ein Nummernkreis mit den gleichen Bestandteilen ist in der Datenbank bereits vorhanden."));
    EXPECT_EQ(firma->dialoge.requests().first().caption, QStringLiteral("Fehler..."));

    // A customer rule is a master-data rule.
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            QTest::keyClicks(f->Bezeichnung, QStringLiteral("Neue Kunden"));
            waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(")));
            waehlenText(f->Teile[0], QStringLiteral("K"));
            f->Knoepfe.saveAction->trigger();
        }
    });
    const int kunde = NummernKreisNeuAnlegen(aufrufer.get(), nkaKunden);
    ASSERT_GT(kunde, 0);
    // Customers get type 0, whereas the invoice and quote rules saved by these tests have type 1.
    EXPECT_EQ(spalte(kunde, "RULE_TYPE"), QStringLiteral("0"));
    EXPECT_EQ(spalte(kunde, "PART2"), QStringLiteral("K"));
}

TEST_F(RegelDialog, BuiltInRulesAndRulesWithNumbersKeepTheirStructure)
{
    // Whether the name, the template, the first part and the start value can be edited, taken once
    // for a built-in rule and once for a rule that has numbers.
    struct Zustand
    {
        bool name, vorlage, teil1, start;
    } eingebaut{}, verwendet{};
    QString eingebautTitel;
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            eingebautTitel = f->windowTitle();
            eingebaut = {f->Bezeichnung->isEnabled(), f->Vorlage->isEnabled(), f->Teile[0]->isEnabled(), f->Startwert->isEnabled()};
            // setText also works on a disabled field. The save still goes through, so the empty
            // name does not hold up a built-in rule.
            f->Bezeichnung->setText(QString());
            f->Standard->click();
            f->Knoepfe.saveAction->trigger();
        }
    });
    // A save returns the rule's own ID, which is negative for a built-in rule. A caller therefore
    // cannot take every negative result for a failure; -1 and -2 are the codes for refused and
    // cancelled.
    EXPECT_EQ(NummernKreisBearbeiten(aufrufer.get(), -108), -108);
    EXPECT_EQ(eingebautTitel, QStringLiteral("Nummernkreis für Rechnungen"));
    EXPECT_FALSE(eingebaut.name);
    EXPECT_FALSE(eingebaut.vorlage);

    const int rechnungsnummern = regel(QStringLiteral("Rechnungsnummern"), 8);
    QString teil, vorschau;
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            verwendet = {f->Bezeichnung->isEnabled(), f->Vorlage->isEnabled(), f->Teile[0]->isEnabled(), f->Startwert->isEnabled()};
            teil = f->Teile[0]->currentText();
            vorschau = f->VorschauText->text();
            f->Knoepfe.cancelAction->trigger();
        }
    });
    EXPECT_EQ(NummernKreisBearbeiten(aufrufer.get(), rechnungsnummern), -2);
    // A rule with stored numbers may be renamed and given another start value, but its template
    // and parts are locked.
    EXPECT_TRUE(verwendet.name);
    EXPECT_FALSE(verwendet.vorlage);
    EXPECT_FALSE(verwendet.teil1);
    EXPECT_TRUE(verwendet.start);
    EXPECT_EQ(teil, QStringLiteral("RE"));
    // The preview is built from the start value and not from the next free number: the same rule
    // shows RE-40001 here, while an invoice would draw RE-40008.
    EXPECT_EQ(vorschau, QStringLiteral("RE-40001"));
}

// Works on the data module without a window, so the choices are made through VorlageWaehlen and
// TeilWaehlen, and the results are read from the fields of a record that is not posted.
TEST_F(RegelDialog, AChosenValueBindsTheRuleToItsUserAndAnotherValueUnbindsIt)
{
    TFO_NummernKreisNeuBearbeitenDM dm(aufrufer.get());
    db::FbQuery &q = dm.IBOQueryNummernKreis();
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    // 0 stands for a rule bound to no user, the state from which the choices below start.
    q.field(QStringLiteral("USERID")).setInteger(0);
    q.field(QStringLiteral("CONTACTID")).setInteger(0);
    // Templates belong to a kind, so the kind has to be set before the list is opened.
    dm.TempNummernKreisArt = nkaRechnungen;
    dm.VorlagenOeffnen();
    int zeile = -1;
    // VorlageWaehlen takes a position in the list, so the template's ID is first turned into its
    // row.
    for (int i = 0; i < dm.Vorlagen().size(); ++i)
        if (dm.Vorlagen()[i].ID == BenutzerVorlage)
            zeile = i;
    ASSERT_GE(zeile, 0);
    const auto benutzer = [&] { return q.field(QStringLiteral("USERID")).asInteger(); };
    // The template's first value belongs to the system user -101: a template choice binds only to users above 0.
    dm.VorlageWaehlen(zeile);
    EXPECT_EQ(benutzer(), 0);
    // Parts are counted from 1 here, and part 1 goes to PART2. The value A belongs to user -101
    // and binds the rule to that user; B belongs to nobody and sets USERID back to 0.
    dm.TeilWaehlen(1, QStringLiteral("A"));
    EXPECT_EQ(benutzer(), -101);
    dm.TeilWaehlen(1, QStringLiteral("B"));
    EXPECT_EQ(benutzer(), 0);
    // Another template takes its own separators and none of the first one's values.
    dm.TeilWaehlen(1, QStringLiteral("A"));
    for (int i = 0; i < dm.Vorlagen().size(); ++i)
        if (dm.Vorlagen()[i].ID == FallVorlage)
            dm.VorlageWaehlen(i);
    // The change of template drops the value A together with its user. PART2 stays NULL until one
    // of the new template's two values is chosen, while PART3 gets its single value at once.
    EXPECT_EQ(benutzer(), 0);
    EXPECT_TRUE(q.field(QStringLiteral("PART2")).isNull());
    EXPECT_EQ(q.field(QStringLiteral("PART3")).asString(), QStringLiteral("<JAHR>"));
    EXPECT_EQ(q.field(QStringLiteral("SEPERATOR2")).asString(), QStringLiteral("/"));
    // Drops the appended row, so the test leaves no rule behind.
    q.cancel();
}

TEST_F(RegelDialog, ARuleHeldElsewhereOpensReadOnlyOrNotAtAll)
{
    const int id = regel(QStringLiteral("Rechnungsnummern"), 8);
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("SUP_NUMERATION_RULES"), false, false), 0);
    QString titel;
    // Both start as true, so the expectations below fail if the step did not run.
    bool speichern = true, name = true;
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            titel = f->windowTitle();
            speichern = f->Knoepfe.saveButton->isEnabled() || f->Knoepfe.saveAction->isEnabled();
            name = f->Bezeichnung->isEnabled() && !f->Bezeichnung->isReadOnly();
            QTest::keyClick(d, Qt::Key_F10);
            EXPECT_TRUE(f->isVisible());
            f->Knoepfe.cancelAction->trigger();
        }
    });
    // The choice about the locked record comes before the rule window, so its answer is queued
    // ahead of the call.
    firma->dialoge.queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    EXPECT_EQ(NummernKreisBearbeiten(nullptr, id), -2);
    EXPECT_EQ(titel, QStringLiteral("Nummernkreis für Rechnungen (* schreibgeschützt *)"));
    EXPECT_FALSE(speichern);
    EXPECT_FALSE(name);
    // Opening and closing the read-only window must not release the lock that the other session
    // holds.
    EXPECT_TRUE(andere.HaeltSperre(id, QStringLiteral("SUP_NUMERATION_RULES")));
    firma->dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    // 0 tells the caller that the rule was not opened at all, unlike the -2 of a window that was
    // cancelled.
    EXPECT_EQ(NummernKreisBearbeiten(nullptr, id), 0);
    firma->dialoge.queue(ferolt::ui::ButtonCancel); // the lock dialog's close box
    EXPECT_EQ(NummernKreisBearbeiten(nullptr, id), 0);
    // The single step was used up by the read-only window; the other two calls end before a rule
    // window opens.
    EXPECT_EQ(schritte->pending(), 0);
}

// No step is added because no window may appear. Both entry points return -1 and show one message
// for each refused call, even for a built-in rule.
TEST_F(RegelDialog, WithoutTheGlobalRightNoWindowOpens)
{
    rechte.clear();
    EXPECT_EQ(NummernKreisNeuAnlegen(aufrufer.get(), nkaRechnungen), -1);
    ASSERT_EQ(firma->dialoge.requests().size(), 1);
    EXPECT_EQ(firma->dialoge.last().text, FehlendeRechte);
    EXPECT_EQ(NummernKreisBearbeiten(aufrufer.get(), -108), -1);
    EXPECT_EQ(firma->dialoge.requests().size(), 2);
}

TEST_F(RegelDialog, AnotherTemplateForARuleWithoutNumbersBringsItsFourPartsAndSeparators)
{
    const int jahr = regel(QStringLiteral("Fortlaufend Jahr"), 8);
    QString vorschau;
    schritte->add([&](QDialog *d) {
        Form *f = form(d);
        if (!f)
            return;
        // The rule has no stored numbers yet, so its template may still be changed.
        EXPECT_TRUE(f->Vorlage->isEnabled());
        waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(%1)").arg(VierTeileVorlage)));
        EXPECT_EQ(f->Vorlage->currentText(), QStringLiteral("(%1) Code#Jahr/Quartal.Monat_<NUMMER>").arg(VierTeileVorlage));
        EXPECT_TRUE(f->Teile[3]->isEnabled());
        EXPECT_EQ(f->Teile[3]->currentText(), QStringLiteral("<MONAT>"));
        waehlenText(f->Teile[0], QStringLiteral("Y"));
        f->Startwert->selectAll();
        QTest::keyClicks(f->Startwert, QStringLiteral("7"));
        vorschau = f->VorschauText->text();
        f->Knoepfe.saveAction->trigger();
    });
    EXPECT_EQ(NummernKreisBearbeiten(aufrufer.get(), jahr), jahr);
    // Y, "#", the year 2024, "/", quarter 1, ".", month 03 with two digits, "_" and the start
    // value 7. March lies in the first quarter.
    EXPECT_EQ(vorschau, QStringLiteral("Y#2024/1.03_7"));
    struct Erwartet
    {
        const char *spalte;
        const char *wert;
    };
    // Each separator follows the part of the same number: SEPERATOR1 stands after the first part
    // in PART2, and SEPERATOR4 stands between the month in PART5 and the running number.
    for (const Erwartet &e : {Erwartet{"PART1", "7"}, Erwartet{"PART2", "Y"}, Erwartet{"PART3", "<JAHR>"}, Erwartet{"PART4", "<QUARTAL>"},
                              Erwartet{"PART5", "<MONAT>"}, Erwartet{"SEPERATOR1", "#"}, Erwartet{"SEPERATOR2", "/"},
                              Erwartet{"SEPERATOR3", "."}, Erwartet{"SEPERATOR4", "_"}})
        EXPECT_EQ(spalte(jahr, e.spalte), QLatin1String(e.wert)) << e.spalte;
    TNummernKreis nk;
    EXPECT_EQ(nk.ErmittleNaechsteNummer(aufrufer.get(), jahr, nkaRechnungen, 0, am(2024, 3, 15)), vorschau);

    // Back to a template of two parts: no separator or value of the four-part one stays.
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            waehlen(f->Vorlage, zeileMit(f->Vorlage, QStringLiteral("(%1)").arg(FallVorlage)));
            waehlenText(f->Teile[0], QStringLiteral("RE"));
            f->Knoepfe.saveAction->trigger();
        }
    });
    EXPECT_EQ(NummernKreisBearbeiten(aufrufer.get(), jahr), jahr);
    // With two parts, SEPERATOR2 stands before the number. The columns of the third and fourth
    // part must be NULL again, which coalesce makes visible as "leer".
    for (const Erwartet &e : {Erwartet{"PART2", "RE"}, Erwartet{"PART3", "<JAHR>"}, Erwartet{"coalesce(PART4, 'leer')", "leer"},
                              Erwartet{"coalesce(PART5, 'leer')", "leer"}, Erwartet{"SEPERATOR1", "-"}, Erwartet{"SEPERATOR2", "/"},
                              Erwartet{"coalesce(SEPERATOR3, 'leer')", "leer"}, Erwartet{"coalesce(SEPERATOR4, 'leer')", "leer"}})
        EXPECT_EQ(spalte(jahr, e.spalte), QLatin1String(e.wert)) << e.spalte;
}

TEST_F(RegelDialog, TheRecordCheckFillsOnlyEmptySeparatorsFromTheTemplate)
{
    // "Rechnungsnummern" keeps its template (numbers are stored): an empty separator takes the
    // template's, one that is set stays.
    const int id = regel(QStringLiteral("Rechnungsnummern"), 8);
    // Two rounds on the same rule: an empty separator comes out of the check as "-", and "X" comes
    // out as "X".
    for (const auto &[gesetzt, erwartet] : {std::pair{"", "-"}, std::pair{"X", "X"}}) {
        TFO_NummernKreisNeuBearbeitenDM dm(aufrufer.get());
        db::FbQuery &q = dm.IBOQueryNummernKreis();
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        q.edit();
        dm.TempNummernKreisArt = nkaRechnungen;
        dm.TempBearbeitung = true;
        dm.VorlagenOeffnen();
        // The empty text stands for a field without a value, so it is cleared to NULL and not set
        // to an empty string.
        if (*gesetzt)
            q.field(QStringLiteral("SEPERATOR1")).setString(QLatin1String(gesetzt));
        else
            q.field(QStringLiteral("SEPERATOR1")).clear();
        // An empty result means that the record passed. The separators are filled in during the
        // check itself, so they can be read straight afterwards.
        EXPECT_EQ(dm.DatensatzPruefung(), QString());
        EXPECT_EQ(q.field(QStringLiteral("SEPERATOR1")).asString(), QLatin1String(erwartet)) << gesetzt;
        // The template has one part before the number and so needs one separator; the check must
        // not invent a second.
        EXPECT_TRUE(q.field(QStringLiteral("SEPERATOR2")).isNull());
        // Nothing is posted, so the second round starts from the stored row again.
        q.cancel();
    }
}

TEST_F(RegelDialog, APostThatFailsKeepsTheDialogOpenWithTheDatabasesReason)
{
    // Another workstation changes the row without the program's lock and has not committed.
    const int id = regel(QStringLiteral("Fortlaufend Monat"), 8);
    // Declared before the transaction that uses it, so that the transaction is destroyed first.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    db::FbTransaction fremd(zweite.get());
    fremd.start();
    // The change stays uncommitted while the dialog is open, so the dialog's own update of this
    // row meets a conflict and its post fails.
    zweite->executeImmediate(QStringLiteral("update SUP_NUMERATION_RULES set PART1 = 5 where ID = %1").arg(id), &fremd);
    bool offen = false;
    QString meldung;
    schritte->add([&](QDialog *d) {
        if (Form *f = form(d)) {
            f->Startwert->selectAll();
            QTest::keyClicks(f->Startwert, QStringLiteral("9"));
            // Emptied so that a message found after the save can only come from the save.
            firma->dialoge.clear();
            f->Knoepfe.saveAction->trigger();
            offen = f->isVisible();
            if (!firma->dialoge.requests().isEmpty())
                meldung = firma->dialoge.last().text;
            f->Knoepfe.cancelAction->trigger();
        }
    });
    EXPECT_EQ(NummernKreisBearbeiten(nullptr, id), -2);
    EXPECT_TRUE(offen);
    // The text after the bracket comes from the database, so only the fixed beginning is compared.
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Fehler beim Speichern des Nummernkreises aufgetreten. ["))) << meldung.toStdString();
    fremd.rollback();
    // After the rollback neither the 5 of the other session nor the 9 typed in the dialog is left.
    EXPECT_EQ(text(QStringLiteral("select PART1 from SUP_NUMERATION_RULES where ID = %1").arg(id)), QStringLiteral("1"));
}
