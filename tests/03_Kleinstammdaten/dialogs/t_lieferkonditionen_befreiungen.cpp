/*
 * Tests the dialogs for delivery terms and VAT exemptions on the demo company: texts for each
 * language, moving defaults, locks and rights. A test queues a step with imFenster and then calls
 * the entry function, which runs the step in its window; a window still open after the step is
 * left through "Abbrechen". Answers to questions are queued on dialoge() before the action that
 * raises them. Results are read back with wert() or text(), which see committed rows only.
 */
#include "DemoDialogFixture.h"

#include "TestScreen.h"
#include "ToolbarReach.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/02_Artikelverwaltung/LabelRowEditor.h"
#include "03_Kleinstammdaten/dialogs/ConditionTexts.h"
#include "03_Kleinstammdaten/dialogs/uFO_LieferKonditionenNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_UmsatzsteuerbefreiungenNeuBearbeiten01.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "reporting/richtext/uUN_RichViewEditToolBar.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

using namespace ferolt::lookupdialogs;
using LieferFenster = TFO_LieferKonditionenNeuBearbeiten01;
using BefreiungsFenster = TFO_UmsatzsteuerbefreiungenNeuBearbeiten01;

const testsupport::TestScreen screen{1280, 1024};

namespace {

constexpr int Rechnungen = 3; // the invoices' tab

// Adds to the demo fixture what these two dialogs need: typing into rich text editors, reading
// text blobs, and a second user who holds a row.
class TermsAndExemptionDialogs : public DemoDialogTest
{
protected:
    // Sends each character as text with an unknown key, so "§" and umlauts take the same path as
    // plain letters. The first character replaces the selected content; an empty text sends
    // nothing and leaves the content as it was.
    static void textTippen(QTextEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // The blob of a column as plain text; "<null>" for none.
    QString text(const QString &tabelle, const QString &spalte, int id)
    {
        const QVariant v = wert(QStringLiteral("select %1 from %2 where ID = %3").arg(spalte, tabelle).arg(id));
        // The marker keeps a null column apart from one that holds an empty text.
        return v.isNull() ? QStringLiteral("<null>") : ferolt::richtext::toPlainText(v.toByteArray());
    }
    // Tells whether a document contains a text variable. Such a field is a fragment whose
    // character format carries the TextVariableCode property, so the fragments of each block are
    // searched until one has it. An empty document has no fragments and gives false.
    static bool hatFeld(const QTextDocument &d)
    {
        for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().hasProperty(ferolt::richtext::TextVariableCode))
                    return true;
        return false;
    }
    // Locks a row as another workstation would, through a second connection with the same
    // parameters. The lock object is kept in sperre, while the connection goes to the caller, who
    // has to keep it as long as the lock is needed.
    std::unique_ptr<db::FbConnection> zweiteHaeltFest(const QString &tabelle, int id)
    {
        auto zweite = std::make_unique<db::FbConnection>();
        zweite->attach(verbindung().params());
        sperre = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        // 0 means the row was free and is now locked. It is an EXPECT because gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        EXPECT_EQ(sperre->IstDatensatzInBearbeitung(nullptr, id, tabelle, false, false), 0);
        return zweite;
    }
    std::unique_ptr<TBenutzerDatensatzSperrung> sperre;
};

// Column stems in the order of the tabs. A two-digit language slot completes the name:
// "TEXT_INVOICES_L" and "07" give TEXT_INVOICES_L07.
const char *const TextSpalten[6] = {"TEXT_OFFERS_L", "TEXT_ORDERS_L", "TEXT_DELIVERIES_L", "TEXT_INVOICES_L", "TEXT_PRICE_INQUIRIES_L",
                                    "TEXT_PURCHASE_ORDERS_L"};

// Every text page's toolbar at the window's opening size: each button and box stands in view.
template<class Fenster>
void textleistenPruefen(Fenster *w)
{
    ASSERT_NE(w, nullptr);
    // Lets the window finish showing and laying itself out before anything is measured.
    QCoreApplication::processEvents();
    // Null when the dialog has a single editor without tabs, as the exemption dialog does. The
    // loop then checks that one tool bar without changing the page.
    QTabWidget *seiten = w->Texte->pages();
    for (int i = 0; i < w->Texte->count(); ++i) {
        if (seiten)
            QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(i).center());
        // The page just selected has to be laid out before its bar can be judged.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QStringList fehlen = testsupport::unerreichbareControls(w->Texte->toolBar(i));
        EXPECT_TRUE(fehlen.isEmpty()) << w->windowTitle().toStdString() << " page " << i << ", " << w->width()
                                      << " wide, unreachable: " << fehlen.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(TermsAndExemptionDialogs, EveryControlOfTheTextToolbarsCanBeReachedAtTheOpeningSize)
{
    // The step leaves the window open, so imFenster cancels it and no row is saved.
    imFenster<LieferFenster>([&](LieferFenster *w) { textleistenPruefen(w); });
    LieferKonditionNeuAnlegen(nullptr, QStringLiteral("Abholung"));
    imFenster<BefreiungsFenster>([&](BefreiungsFenster *w) { textleistenPruefen(w); });
    UmsatzsteuerbefreiungNeuAnlegen(nullptr);
}

// Takes one new row through three openings: written and saved, changed and cancelled, then saved
// untouched. Only the invoice text is filled, in languages 7 and 1, so every other text column
// checked must stay null.
TEST_F(TermsAndExemptionDialogs, NewTermsKeepThePresetAndPrintOneTextPerKindAndLanguage)
{
    // The test passes its own transaction, so that the step can look for the dialog's savepoint in
    // it.
    db::FbTransaction aufrufer(&verbindung());
    aufrufer.start();
    bool savepointDa = false;
    QStringList gebunden;
    imFenster<LieferFenster>([&](LieferFenster *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Lieferkonditionen"));
        EXPECT_EQ(w->cxDBTextEditName->text(), QStringLiteral("  Abholung  "));
        // The statement succeeds only if a savepoint of that name exists; otherwise the database
        // raises an error and savepointDa stays false. It runs before anything is typed, because
        // it undoes whatever was written since the savepoint.
        try {
            verbindung().executeImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT LieferKonditionenNeu"), &aufrufer);
            savepointDa = true;
        } catch (const std::exception &) {
        }
        ASSERT_EQ(w->Texte->count(), 6);
        EXPECT_EQ(w->Texte->pages()->tabText(Rechnungen), QStringLiteral("...Rechnungen"));
        EXPECT_EQ(w->Texte->pages()->tabText(4), QStringLiteral("...Preisanfragen"));
        // The controller's order: offers, orders, delivery notes, price requests, purchase orders, invoices.
        EXPECT_EQ(w->Texte->toolBarIndex(Rechnungen), 5);
        // Tabs and tool bars are numbered differently: invoices are tab 3 but bar 5, price
        // requests tab 4 but bar 3. A tab number therefore has to go through toolBarIndex before
        // it is used on the controller.
        EXPECT_EQ(w->Texte->toolBarIndex(4), 3);
        // Language 7 has to rebind the name and all six editors at once. The column names are
        // collected here and compared after the dialog has closed.
        w->SprachauswahlToolBar->SpracheAktivieren(7);
        gebunden << w->binding().fieldOf(w->cxDBTextEditName);
        for (int i = 0; i < 6; ++i)
            gebunden << w->Texte->columnOf(i);
        w->Texte->pages()->setCurrentIndex(Rechnungen);
        textTippen(w->Texte->editor(Rechnungen), QStringLiteral("Recogida por el cliente."));
        // Going back to language 1 must store the Spanish text under slot 07 and take it out of
        // the editor, or it would end up in the German column too.
        w->SprachauswahlToolBar->SpracheAktivieren(1);
        EXPECT_TRUE(w->Texte->editor(Rechnungen)->toPlainText().isEmpty()) << "the German slot is empty yet";
        textTippen(w->Texte->editor(Rechnungen), QStringLiteral("Abholung durch den Kunden."));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    const int id = LieferKonditionNeuAnlegen(&aufrufer, QStringLiteral("  Abholung  "));
    // ID 1 belongs to the demo data, so a new row has to lie above it.
    ASSERT_GT(id, 1);
    EXPECT_TRUE(savepointDa);
    EXPECT_EQ(gebunden, (QStringList{QStringLiteral("LABEL_L07"), QStringLiteral("TEXT_OFFERS_L07"), QStringLiteral("TEXT_ORDERS_L07"),
                                     QStringLiteral("TEXT_DELIVERIES_L07"), QStringLiteral("TEXT_INVOICES_L07"),
                                     QStringLiteral("TEXT_PRICE_INQUIRIES_L07"), QStringLiteral("TEXT_PURCHASE_ORDERS_L07")}));
    // The dialog saved inside this transaction only, so the reads below would not find the row
    // before the commit.
    aufrufer.commit();

    EXPECT_EQ(wert(QStringLiteral("select LABEL_L01 from SUP_DELIVERY_CONDITIONS where ID = %1").arg(id)).toString(),
              QStringLiteral("  Abholung  "));
    // Each flag is 0 or -1, so they cannot cancel each other out and a sum of 0 means that none is
    // set.
    EXPECT_EQ(wert(QStringLiteral("select DEFAULT_FOR_OFFERS + DEFAULT_FOR_ORDERS + DEFAULT_FOR_DELIVERIES + DEFAULT_FOR_INVOICES + "
                                  "DEFAULT_FOR_PRICE_INQUIRIES + DEFAULT_FOR_PURCHASE_ORDERS from SUP_DELIVERY_CONDITIONS where ID = %1")
                  .arg(id))
                  .toInt(),
              0);
    const QString tabelle = QStringLiteral("SUP_DELIVERY_CONDITIONS");
    EXPECT_EQ(text(tabelle, QStringLiteral("TEXT_INVOICES_L07"), id), QStringLiteral("Recogida por el cliente."));
    EXPECT_EQ(text(tabelle, QStringLiteral("TEXT_INVOICES_L01"), id), QStringLiteral("Abholung durch den Kunden."));
    // The column must hold rich text, although the text was typed without any formatting.
    EXPECT_TRUE(ferolt::richtext::isRichTextBytes(
        wert(QStringLiteral("select TEXT_INVOICES_L01 from SUP_DELIVERY_CONDITIONS where ID = %1").arg(id)).toByteArray()));
    for (const char *spalte : TextSpalten)
        for (const char *slot : {"01", "02", "07"}) {
            // Skips the two texts that were written. Six columns in three slots make 18
            // combinations, of which 16 remain and must be null, among them the invoice text of
            // language 2.
            if (QLatin1String(spalte) == QLatin1String("TEXT_INVOICES_L") && QLatin1String(slot) != QLatin1String("02"))
                continue;
            EXPECT_EQ(text(tabelle, QLatin1String(spalte) + QLatin1String(slot), id), QStringLiteral("<null>")) << spalte << slot;
        }

    // Opened again, the texts are shown; an untouched text writes nothing; a variable shows as a field.
    sql(QStringLiteral("update SUP_DELIVERY_CONDITIONS set TEXT_OFFERS_L02 = 'Pick-up.' where ID = %1").arg(id));
    bool feld = false;
    QString angezeigt;
    imFenster<LieferFenster>([&](LieferFenster *w) {
        angezeigt = w->Texte->editor(Rechnungen)->toPlainText();
        w->SprachauswahlToolBar->SpracheAktivieren(2);
        EXPECT_EQ(w->Texte->editor(0)->toPlainText(), QStringLiteral("Pick-up.")) << "plain text of an older row reads as text";
        // Takes the place of the variable picker, so no second window opens. It fills in a fixed
        // variable and returns 1, after which the field is expected in the text.
        ferolt::reporting::textvariablenAuswahl() = [](TTextvariable &v, TVerfuegbareTextvariablen, QWidget *) {
            v.tvID = 1;
            v.tvCode = QStringLiteral("DOCUMENT_NO");
            v.tvBezeichnung = QStringLiteral("Vorgang: Nummer");
            return 1;
        };
        w->Texte->editor(1)->setFocus();
        // The tool bar is fetched through toolBarIndex, because the controller does not number its
        // bars by tab.
        w->RichViewController->toolbar(w->Texte->toolBarIndex(1))->aktion(QStringLiteral("ActionTextvariablenEinfuegen"))->trigger();
        feld = hatFeld(*w->Texte->editor(1)->document());
        w->abbrechenAction()->trigger();
    });
    // Inserting the field has changed the row, so "Abbrechen" asks first. The answer is queued
    // before the call because the question comes while the window is still open.
    dialoge().queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(LieferKonditionBearbeiten(nullptr, id), -2);
    // Removes the replacement, so that it does not stay in force after this part of the test.
    ferolt::reporting::textvariablenAuswahl() = {};
    EXPECT_EQ(angezeigt, QStringLiteral("Abholung durch den Kunden."));
    EXPECT_TRUE(feld);
    // The bytes are compared and not the text: the row holds plain "Pick-up.", and rewriting it as
    // rich text would read the same but be stored differently.
    const QByteArray vorher = wert(QStringLiteral("select TEXT_OFFERS_L02 from SUP_DELIVERY_CONDITIONS where ID = %1").arg(id)).toByteArray();
    imFenster<LieferFenster>([&](LieferFenster *w) {
        w->SprachauswahlToolBar->SpracheAktivieren(2);
        EXPECT_FALSE(w->module().DatenWurdenGeaendert) << "showing texts changes nothing";
        w->speichernAction()->trigger();
    });
    EXPECT_EQ(LieferKonditionBearbeiten(nullptr, id), id);
    EXPECT_EQ(wert(QStringLiteral("select TEXT_OFFERS_L02 from SUP_DELIVERY_CONDITIONS where ID = %1").arg(id)).toByteArray(), vorher)
        << "an untouched text keeps its stored bytes";
}

// Checks that a name is refused when it differs from an existing one only in case and a trailing
// blank, and that the default moves for one kind of document without touching the others.
TEST_F(TermsAndExemptionDialogs, TheDefaultOfOneKindMovesAndTheNameIsTakenOnce)
{
    const QString frage = QStringLiteral(
        "Es gibt bereits eine andere Standardlieferkondition für diese Vorgangsart.\r\n\r\nMöchten Sie diese Lieferkondition wirklich "
        "als neuen Standard setzen?");
    QString ballon;
    int fragen = 0;
    imFenster<LieferFenster>([&](LieferFenster *w) {
        tippen(w->cxDBTextEditName, QStringLiteral("lieferung frei haus "));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        ballon = w->balloon().text();
        tippen(w->cxDBTextEditName, QStringLiteral("Abholung"));
        // Emptied first, so that the count below covers this click alone.
        dialoge().clear();
        dialoge().queue(ferolt::ui::ButtonYes);
        // The check boxes have an order of their own: offers are box 2 here but tab 0 among the
        // texts.
        w->cxDBCheckBoxStandard[3]->click(); // ...Rechnungen
        fragen = int(dialoge().requests().size());
        // last() needs at least one request, so the text is compared only if there is one; the
        // count itself is checked after the dialog.
        if (fragen)
            EXPECT_EQ(dialoge().last().text, frage);
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    const int id = LieferKonditionNeuAnlegen(nullptr, QString());
    ASSERT_GT(id, 1);
    EXPECT_EQ(ballon, QStringLiteral("Bitte geben Sie den Namen der Lieferkondition in dieses Feld ein. \n\nJede Lieferkondition darf es nur einmal geben."));
    EXPECT_EQ(fragen, 1);
    // Joins three flags in the order invoices, offers, orders. After the move, row 1 reads
    // 0/-1/-1, having lost the invoices only, and the new row reads -1/0/0.
    const auto spalten = [&](int zeile) {
        return wert(QStringLiteral("select DEFAULT_FOR_INVOICES || '/' || DEFAULT_FOR_OFFERS || '/' || DEFAULT_FOR_ORDERS from "
                                   "SUP_DELIVERY_CONDITIONS where ID = %1")
                        .arg(zeile))
            .toString();
    };
    EXPECT_EQ(spalten(1), QStringLiteral("0/-1/-1"));
    EXPECT_EQ(spalten(id), QStringLiteral("-1/0/0"));

    // Yes and then "Abbrechen": nothing changes.
    imFenster<LieferFenster>([&](LieferFenster *w) {
        // Two questions follow each other, one for moving the default and one for leaving with
        // changes. Each answer is queued right before the action that asks.
        dialoge().queue(ferolt::ui::ButtonYes);
        w->cxDBCheckBoxStandard[2]->click(); // ...Angebote
        dialoge().queue(ferolt::ui::ButtonNo);
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(LieferKonditionBearbeiten(nullptr, id), -2);
    EXPECT_EQ(spalten(1), QStringLiteral("0/-1/-1"));
    EXPECT_EQ(spalten(id), QStringLiteral("-1/0/0"));
}

// A held row offers a choice: not opening it gives 0 without a window, while opening it
// write-protected shows the values with all inputs disabled and ends in -2.
TEST_F(TermsAndExemptionDialogs, HeldTermsOpenReadOnlyAndTheNewEntriesNeedTheRight)
{
    auto zweite = zweiteHaeltFest(QStringLiteral("SUP_DELIVERY_CONDITIONS"), 1);
    dialoge().queue(101); // "Nicht öffnen"
    EXPECT_EQ(LieferKonditionBearbeiten(nullptr, 1), 0);
    EXPECT_EQ(schritte.pending(), 0);
    bool gesperrt = false;
    // A value no count can have, so the comparison with 0 fails if the step never ran.
    int fragen = -1;
    imFenster<LieferFenster>([&](LieferFenster *w) {
        // Starts as true inside the step, and a single enabled box or editor turns it false. If
        // the window never opens it keeps its initial false, so that is noticed as well.
        gesperrt = true;
        for (QCheckBox *c : w->cxDBCheckBoxStandard)
            gesperrt = gesperrt && !c->isEnabled();
        for (int i = 0; i < 6; ++i)
            gesperrt = gesperrt && !w->Texte->editor(i)->isEnabled();
        EXPECT_TRUE(w->cxDBCheckBoxStandard[3]->isChecked());
        w->Texte->pages()->setCurrentIndex(Rechnungen);
        EXPECT_EQ(w->Texte->editor(Rechnungen)->toPlainText(), QStringLiteral("Die Lieferung erfolgte frei Haus."));
        dialoge().clear();
        // Leaves through the close box. The window is then hidden, so imFenster does not trigger
        // "Abbrechen" on top of it.
        w->close();
        fragen = int(dialoge().requests().size());
    });
    dialoge().queue(100); // "Schreibgeschützt öffnen"
    EXPECT_EQ(LieferKonditionBearbeiten(nullptr, 1), -2);
    EXPECT_TRUE(gesperrt);
    EXPECT_EQ(fragen, 0) << "the close box asks nothing";

    // Takes effect at once, because the fixture's rights check looks into this list at each call.
    verweigert << QStringLiteral("xKleintammdaten_Neu");
    dialoge().clear();
    EXPECT_EQ(LieferKonditionNeuAnlegen(nullptr, QString()), -1);
    EXPECT_EQ(UmsatzsteuerbefreiungNeuAnlegen(nullptr), -1);
    // One message for each refused dialog.
    ASSERT_EQ(dialoge().requests().size(), 2);
    EXPECT_EQ(dialoge().last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(schritte.pending(), 0);
}

// Covers the exemption dialog: the unique name, the language binding, and a default whose question
// comes later than in the delivery terms.
TEST_F(TermsAndExemptionDialogs, AnExemptionReasonHasOneLabelItsPrintedTextAndOneDefault)
{
    // The duplicate typed below relies on this demo row, so the test stops here if its name is
    // different.
    ASSERT_EQ(wert(QStringLiteral("select LABEL_L01 from SUP_VAT_EXEMPTION_REASONS where ID = 1")).toString(),
              QStringLiteral("Kleinunternehmerregelung (§ 19 UStG)"));
    // Another default must exist, or ticking the switch would raise no question.
    sql(QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set DEFAULT_REASON = -1 where ID = 1"));
    QString ballon;
    QStringList gebunden;
    int fragen = 0;
    imFenster<BefreiungsFenster>([&](BefreiungsFenster *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Umsatzsteuerbefreiungen"));
        EXPECT_TRUE(w->cxDBCheckBoxStandardgrund->isVisibleTo(w));
        EXPECT_EQ(w->Texte->pages(), nullptr) << "one editor, no tabs";
        tippen(w->cxDBTextEditName, QStringLiteral("Kleinunternehmerregelung (§ 19 UStG)"));
        w->speichernAction()->trigger();
        EXPECT_TRUE(w->isVisible());
        ballon = w->balloon().text();
        tippen(w->cxDBTextEditName, QStringLiteral("Steuerfreie Ausfuhrlieferung"));
        textTippen(w->Texte->editor(0), QStringLiteral("Steuerfreie Ausfuhrlieferung nach § 4 Nr. 1a UStG."));
        w->SprachauswahlToolBar->SpracheAktivieren(5);
        // In language 5 both the name and the single text must point to the columns of slot 05.
        gebunden << w->binding().fieldOf(w->cxDBTextEditName) << w->Texte->columnOf(0);
        w->SprachauswahlToolBar->SpracheAktivieren(1);
        dialoge().clear();
        dialoge().queue(ferolt::ui::ButtonYes);
        // The switch needs the focus before it is clicked, because its value is written when the
        // focus leaves it. The question therefore comes with the move to the name field, whereas
        // the delivery terms ask during the click.
        w->cxDBCheckBoxStandardgrund->setFocus();
        w->cxDBCheckBoxStandardgrund->click();
        EXPECT_EQ(dialoge().requests().size(), 0) << "written when the switch is left";
        w->cxDBTextEditName->setFocus();
        fragen = int(dialoge().requests().size());
        if (fragen)
            EXPECT_TRUE(dialoge().last().text.startsWith(QStringLiteral("Es gibt bereits eine andere Standard-Umsatzsteuerbefreiung.")));
        w->speichernAction()->trigger();
        EXPECT_FALSE(w->isVisible()) << w->balloon().text().toStdString();
    });
    const int id = UmsatzsteuerbefreiungNeuAnlegen(nullptr);
    ASSERT_GT(id, 2);
    EXPECT_EQ(ballon, QStringLiteral("Bitte geben Sie hier die Bezeichnung der Umsatzsteuerbefreiung ein.\n\nDie Bezeichnung darf nicht doppelt vorkommen."));
    EXPECT_EQ(gebunden, (QStringList{QStringLiteral("LABEL_L05"), QStringLiteral("LEADIN_TEXT_L05")}));
    EXPECT_EQ(fragen, 1);
    // list() joins the IDs of all default rows. A result that is just the new ID shows both that
    // row 1 has lost the flag and that no other row has it.
    EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_VAT_EXEMPTION_REASONS where DEFAULT_REASON = -1")).toString(), QString::number(id));
    EXPECT_EQ(text(QStringLiteral("SUP_VAT_EXEMPTION_REASONS"), QStringLiteral("LEADIN_TEXT_L01"), id),
              QStringLiteral("Steuerfreie Ausfuhrlieferung nach § 4 Nr. 1a UStG."));

    // Yes and then "Abbrechen": the other reason stays the default.
    sql(QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set DEFAULT_REASON = 0"));
    // Makes row 1 the single default again, so that there is something to take over from.
    sql(QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set DEFAULT_REASON = -1 where ID = 1"));
    imFenster<BefreiungsFenster>([&](BefreiungsFenster *w) {
        dialoge().queue(ferolt::ui::ButtonYes);
        w->cxDBCheckBoxStandardgrund->click();
        // Applies the switch directly, in place of the change of focus used above.
        w->StandardUebernehmen();
        dialoge().queue(ferolt::ui::ButtonNo);
        w->abbrechenAction()->trigger();
    });
    EXPECT_EQ(UmsatzsteuerbefreiungBearbeiten(nullptr, id), -2);
    EXPECT_EQ(wert(QStringLiteral("select list(ID) from SUP_VAT_EXEMPTION_REASONS where DEFAULT_REASON = -1")).toString(), QStringLiteral("1"));

    // Under the small-business rule the switch is neither shown nor usable.
    Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv = true;
    // Both start as true, so the checks fail if the step never runs.
    bool sichtbar = true, benutzbar = true;
    imFenster<BefreiungsFenster>([&](BefreiungsFenster *w) {
        // isVisibleTo asks about the switch relative to its window, so the answer does not depend
        // on whether the window itself is shown.
        sichtbar = w->cxDBCheckBoxStandardgrund->isVisibleTo(w);
        benutzbar = w->cxDBCheckBoxStandardgrund->isEnabled();
    });
    EXPECT_EQ(UmsatzsteuerbefreiungBearbeiten(nullptr, id), -2);
    EXPECT_FALSE(sichtbar);
    EXPECT_FALSE(benutzbar);
}

} // namespace

// Opened read-only beside another user's lock, the delivery terms and the exemption reason offer
// no "Speichern" (neither the button nor F10); "Abbrechen" closes them.
TEST_F(TermsAndExemptionDialogs, HeldRowsOpenedReadOnlyOfferNoSave)
{
    struct Fall
    {
        const char *tabelle;
        // Takes the row's ID and hides which dialog is opened.
        std::function<int(int)> bearbeiten;
    };
    const Fall faelle[] = {
        {"SUP_DELIVERY_CONDITIONS", [](int id) { return LieferKonditionBearbeiten(nullptr, id); }},
        {"SUP_VAT_EXEMPTION_REASONS", [](int id) { return UmsatzsteuerbefreiungBearbeiten(nullptr, id); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        // Lives for one turn of the loop, so each table is tested with a lock of its own.
        auto zweite = zweiteHaeltFest(QString::fromLatin1(f.tabelle), 1);
        bool gesehen = false;
        // Both windows derive from LabelRowDialog, so one step serves them both.
        imFenster<ferolt::products::LabelRowDialog>([&](ferolt::products::LabelRowDialog *w) {
            gesehen = true;
            // Button and action are checked separately, because a shortcut goes through the action
            // and would not be stopped by a disabled button.
            EXPECT_FALSE(w->speichernButton()->isEnabled());
            EXPECT_FALSE(w->speichernAction()->isEnabled());
            EXPECT_TRUE(w->abbrechenButton()->isEnabled());
            // The click closes the window, which also shows that a read-only dialog can be left
            // without answering a question.
            QTest::mouseClick(w->abbrechenButton(), Qt::LeftButton);
        });
        // Has to be queued before the call, since the choice comes before the window opens.
        dialoge().queue(100); // "Schreibgeschützt öffnen"
        EXPECT_EQ(f.bearbeiten(1), -2);
        EXPECT_TRUE(gesehen);
        // No step may be left over, or it would run in the window of the next case.
        EXPECT_EQ(schritte.pending(), 0);
    }
}
