// The invoice window and its category dialog as a person sees them: the caption of the document
// in front, the order of the buttons at the bottom, the messages and balloons.

#include "RechnungsFixture.h"
#include "ModalSteps.h"

#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungsKategorienNeuBearbeiten01.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QImage>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using ferolt::invoices::TFO_RechnungNeuBearbeiten01;

namespace {

// Shared ground for the window tests. It grants the right to every grid action while a test runs,
// and finds and clicks tabs through the tab bar as a mouse would, so a test goes through the same
// switching code as a person and not through a direct index change.
class RechnungsfensterAnzeige : public RechnungsTest
{
protected:
    // The base fixture is set up first. The permission check is then swapped for one that says yes
    // to everything, so no button or action depends on the rights of a user.
    void SetUp() override
    {
        RechnungsTest::SetUp();
        // Saved before the next line overwrites it; in the other order TearDown would put the
        // permissive check back instead of the original.
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::invoices::RechnungEintraegeInstallieren();
    }
    void TearDown() override
    {
        // The services object outlives the single test, so the original check has to return here
        // or later tests in the same process would run with every right granted.
        gridAktionsDienste().rechtErteilt = rechte;
        RechnungsTest::TearDown();
    }
    // Scans the tabs from the left and gives the index of the first one whose module is m, or -1
    // if none matches. Indexes shift when tabs open or close, so look them up again rather than
    // keep them.
    static int tabVon(TFO_RechnungNeuBearbeiten01 &w, ferolt::processing::DocumentEditingModule *m)
    {
        for (int i = 0; i < w.tabs()->count(); ++i)
            if (w.modulVonTab(i) == m)
                return i;
        return -1;
    }
    // Clicks the middle of the tab, away from a close button at its edge, then runs the pending
    // events so that work posted by the tab change is done before the caller looks. The index must
    // be valid, because tabRect gives an empty rectangle for any other.
    static void klicken(TFO_RechnungNeuBearbeiten01 &w, int tab)
    {
        QTabBar *leiste = w.tabs()->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
        QCoreApplication::processEvents();
    }
    // Holds the original permission check between SetUp and TearDown.
    std::function<bool(const QString &)> rechte;
};

TEST_F(RechnungsfensterAnzeige, TheCaptionMarksTheReadOnlyInvoiceWhileItIsInFront)
{
    const int frei = rechnungsID(QStringLiteral("RE-40004"));
    const int gehalten = rechnungsID(QStringLiteral("RE-40003"));
    ASSERT_GT(frei, 0);
    ASSERT_GT(gehalten, 0);
    // The lock must exist before the window opens this invoice, since opening is what meets it and
    // leads to the read-only question.
    sperrenAnderswo(QStringLiteral("MOV_INVOICES"), gehalten);
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, frei));
    // The answer is queued ahead of the call because the question is asked inside
    // VorgangBearbeitenOeffnen, which does not return until it has one.
    dialoge->queue(100); // another workstation edits it: "Schreibgeschützt öffnen"
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, gehalten));
    ferolt::processing::TVorgangsVerarbeitung &r = w.registry(3);
    ferolt::processing::DocumentEditingModule *lesend = r.moduleOfDocumentId(gehalten);
    ASSERT_NE(lesend, nullptr);
    ASSERT_TRUE(lesend->SchreibschutzAktiv);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    const QString normal = QStringLiteral("Rechnung neu / bearbeiten");
    const QString schreibgeschuetzt = QStringLiteral("Rechnung neu / bearbeiten (* schreibgeschützt *)");
    // Read-only, editable, read-only again: the second step shows that the mark is removed, the
    // third that it comes back on a tab visited before.
    const struct
    {
        ferolt::processing::DocumentEditingModule *modul;
        QString titel;
    } faelle[] = {{lesend, schreibgeschuetzt}, {r.moduleOfDocumentId(frei), normal}, {lesend, schreibgeschuetzt}};
    for (const auto &f : faelle) {
        const int tab = tabVon(w, f.modul);
        ASSERT_GE(tab, 0);
        klicken(w, tab);
        EXPECT_EQ(w.tabs()->currentIndex(), tab);
        EXPECT_EQ(w.windowTitle(), f.titel) << w.tabs()->tabText(tab).toStdString();
    }
    // A new invoice from " * " is editable again.
    klicken(w, w.tabs()->indexOf(w.neuSeite()));
    // The loop ended on the read-only invoice, so the plain caption here has to come from the
    // switch to the new one.
    EXPECT_EQ(w.windowTitle(), normal);
    w.AlleAbbrechen();
    andere.reset();
}

TEST_F(RechnungsfensterAnzeige, TheBottomBarReadsCollectiveThenConvertThenLinked)
{
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40004"))));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QList<QPushButton *> knoepfe{w.ButtonSammelvorgang, w.ButtonUmwandeln, w.ButtonVerknuepfte, w.ButtonSpeichern};
    QStringList gelesen;
    for (QPushButton *b : knoepfe)
        gelesen << b->text();
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("Sammel-Rechnung..."), QStringLiteral("Rechnung umwandeln in..."),
                                    QStringLiteral("Verknüpfte Vorgänge öffnen"), QStringLiteral("Speichern")}));
    // Positions are mapped to the window because x() is relative to each button's own parent. Each
    // button must start strictly further right than the one before it, so the texts above and the
    // order on screen are checked separately.
    for (int i = 1; i < knoepfe.size(); ++i)
        EXPECT_LT(knoepfe[i - 1]->mapTo(&w, QPoint()).x(), knoepfe[i]->mapTo(&w, QPoint()).x()) << knoepfe[i]->text().toStdString();
    w.AlleAbbrechen();
}

// Closes a changed new invoice, answers yes to saving, and expects the save to be refused with one
// particular message while the tab stays.
TEST_F(RechnungsfensterAnzeige, ClosingAnEmptyNewInvoiceTabSaysWhatIsMissingFirst)
{
    const QString ohneKunde = QStringLiteral("Für diese Rechnung wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen "
                                             "des Empfängers ein.");
    const QString leer = QStringLiteral("Diese Rechnung enthält nur leere Positionen. Damit eine Rechnung abgespeichert werden kann, "
                                        "muss mindestens eine Position gefüllt sein.");
    // The first case fills only the name addition, so the customer is reported missing although
    // the positions are empty too. The second fills the contact name, which satisfies that check,
    // and the empty positions are reported next. Together they fix the order of the two checks.
    const struct
    {
        const char *feld, *getippt;
        QString meldung;
    } faelle[] = {{"cxDBTextEditNamenszusatz", "Filiale Nord", ohneKunde}, {"cxDBTextEditKontaktname", "Muster GmbH", leer}};
    for (const auto &f : faelle) {
        // A fresh window for each case, so nothing typed in the first can influence the second.
        TFO_RechnungNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40004"))));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        klicken(w, w.tabs()->indexOf(w.neuSeite()));
        // Read after the click, because clicking the page for new invoices changes which tab is
        // current.
        const int tab = w.tabs()->currentIndex();
        ferolt::processing::DocumentEditingModule *neu = w.modulVonTab(tab);
        ASSERT_NE(neu, nullptr);
        auto *feld = w.tabs()->widget(tab)->findChild<QLineEdit *>(QLatin1String(f.feld));
        ASSERT_NE(feld, nullptr) << f.feld;
        feld->setFocus();
        QTest::keyClicks(feld, QString::fromUtf8(f.getippt));
        // Leaving the field ends the edit. The check that follows makes sure the module noticed
        // the change, as the question about saving depends on it.
        QTest::keyClick(feld, Qt::Key_Tab);
        ASSERT_TRUE(neu->DatenWurdenGeaendert) << f.feld;
        auto *schliessen = qobject_cast<QAbstractButton *>(w.tabs()->tabBar()->tabButton(tab, QTabBar::RightSide));
        ASSERT_NE(schliessen, nullptr);
        // Drops what was recorded while opening, so that last() below can only be a message from
        // this close.
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonYes); // save the changes
        QTest::mouseClick(schliessen, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_FALSE(dialoge->requests().isEmpty());
        // The question about saving is asked first and the refusal follows it, hence the last
        // request and not the first.
        EXPECT_EQ(dialoge->requests().last().text, f.meldung) << f.feld;
        EXPECT_EQ(w.modulVonTab(tab), neu) << "the tab stays open";
        w.AlleAbbrechen();
    }
}

// RechnungBearbeiten runs its window modally and blocks, so the window is inspected from a
// callback registered beforehand. The callback copies its findings into local variables that are
// checked after the call returns.
TEST_F(RechnungsfensterAnzeige, SeveralInvoicesOpenWithTheLastOneInFront)
{
    const QList<int> ids{rechnungsID(QStringLiteral("RE-40002")), rechnungsID(QStringLiteral("RE-40003")),
                         rechnungsID(QStringLiteral("RE-40004"))};
    ferolt::documents::TEditorVorgangsListe liste;
    for (int id : ids) {
        ASSERT_GT(id, 0);
        liste << ferolt::documents::TBestellItem{id, false};
    }
    int vorne = 0, offen = 0;
    testsupport::whenModal<TFO_RechnungNeuBearbeiten01>([&] {
        auto *w = qobject_cast<TFO_RechnungNeuBearbeiten01 *>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda leaves only the lambda, not the test; offen and vorne then
        // stay 0 and the expectations at the end fail.
        ASSERT_NE(w, nullptr);
        offen = w->dokumentTabs();
        if (ferolt::processing::DocumentEditingModule *m = w->modulVonTab(w->tabs()->currentIndex()))
            vorne = m->DatensatzID;
        // Comes last because cancelling ends the modal call, and the window must not be read after
        // that.
        QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
    });
    // Output invoices among them make "Abbrechen" keep what their output wrote: OK or cancel.
    const int ergebnis = ferolt::invoices::RechnungBearbeiten(trans.get(), liste, false);
    EXPECT_TRUE(ergebnis == 1 || ergebnis == -2) << ergebnis;
    EXPECT_EQ(offen, 3);
    EXPECT_EQ(vorne, ids.last());
}

TEST_F(RechnungsfensterAnzeige, AKeyTypedInTheWindowTakesAwayTheBalloon)
{
    const int id = rechnungsID(QStringLiteral("RE-40004"));
    // Written before the window opens so that it loads the invoice without a payment condition and
    // unlocked, which lets the save get as far as the check of that field.
    sql(QStringLiteral("update MOV_INVOICES set PAYMENT_CONDITIONID = 0, LOCKED = 0 where ID = %1").arg(id));
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, id));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *f = w.findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
    ASSERT_NE(f, nullptr);
    // "Speichern" without a payment condition: the balloon at the condition's field.
    dialoge->clear();
    QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
    QCoreApplication::processEvents();
    auto *hinweis = f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo"));
    ASSERT_NE(hinweis, nullptr);
    // The balloon must be seen first; otherwise its absence after the key press would prove
    // nothing.
    ASSERT_TRUE(hinweis->isShowing());
    QWidget *feld = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
    ASSERT_TRUE(feld->isVisible());
    QTest::keyClick(feld, Qt::Key_Down);
    EXPECT_FALSE(hinweis->isShowing());
    w.AlleAbbrechen();
}

TEST_F(RechnungsfensterAnzeige, TypingTheCorrectionOfARefusedCategoryTakesAwayItsBalloon)
{
    // Each start value is the opposite of what is expected below, so a callback that never runs or
    // returns early makes the test fail rather than pass.
    bool gezeigt = false, nachTaste = true, offen = false;
    testsupport::whenModal<ferolt::invoices::TFO_RechnungsKategorienNeuBearbeiten01>([&] {
        auto *d = qobject_cast<ferolt::invoices::TFO_RechnungsKategorienNeuBearbeiten01 *>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        QPushButton *speichern = nullptr;
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Speichern"))
                speichern = b;
        QLineEdit *name = d->cxDBTextEditName;
        if (!speichern || !name) {
            // Without this the modal dialog would stay open and RechnungsKategorienNeu would never
            // return.
            d->reject();
            return;
        }
        // The demo's own category, in other letters: refused.
        name->setFocus();
        // The surrounding blanks and the small first letter are deliberate: a label that differs
        // only in these still counts as a repeat.
        QTest::keyClicks(name, QStringLiteral(" warenverkauf "));
        QTest::mouseClick(speichern, Qt::LeftButton);
        gezeigt = d->balloon().isShowing();
        // With everything selected the next key replaces the refused text, so "D" followed by
        // "ienstreise" leaves exactly "Dienstreise". The balloon is read between the two, after a
        // single key.
        name->selectAll();
        QTest::keyClick(name, 'D');
        nachTaste = d->balloon().isShowing();
        QTest::keyClicks(name, QStringLiteral("ienstreise"));
        // Taken before the second save, which closes the dialog when it succeeds; it shows that
        // the refusal left the dialog open.
        offen = d->isVisible();
        QTest::mouseClick(speichern, Qt::LeftButton);
    });
    const int id = ferolt::invoices::RechnungsKategorienNeu(trans.get());
    EXPECT_TRUE(gezeigt) << "the repeated label is refused at its field";
    EXPECT_FALSE(nachTaste) << "the first key of the correction";
    EXPECT_TRUE(offen);
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(QStringLiteral("select LABEL_L01 from SUP_INVOICE_CATEGORIES where ID = %1").arg(id)).toString(),
              QStringLiteral("Dienstreise"));
}

// Bold type is not queried but seen: the tab is grabbed as an image and compared between states,
// and its width is compared as well.
TEST_F(RechnungsfensterAnzeige, WhileDocumentsAreInFrontTheShownDocumentsTabIsBold)
{
    const int erste = rechnungsID(QStringLiteral("RE-40003"));
    const int zweite = rechnungsID(QStringLiteral("RE-40004"));
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, erste));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, zweite));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ferolt::processing::TVorgangsVerarbeitung &r = w.registry(3);
    const int tabErste = tabVon(w, r.moduleOfDocumentId(erste));
    const int tabZweite = tabVon(w, r.moduleOfDocumentId(zweite));
    ASSERT_GE(tabErste, 0);
    ASSERT_GE(tabZweite, 0);
    QTabBar *leiste = w.tabs()->tabBar();
    // The rectangle is asked for on every call, because a tab's width changes with the bold
    // caption and a stored one would cut the picture wrongly.
    const auto bild = [&](int tab) { return leiste->grab(leiste->tabRect(tab)).toImage(); };

    // Visiting the first invoice's tab before the documents page makes that page show the first
    // invoice, which gives the bold picture to compare with.
    klicken(w, tabErste);
    klicken(w, w.tabs()->indexOf(w.dokumenteSeite()));
    const QImage ersteGezeigt = bild(tabErste);
    // Kept as a number now, since the tab is laid out again once the second invoice is chosen.
    const int breiteGezeigt = leiste->tabRect(tabErste).width();
    // The page shows the second invoice: the bold goes with it.
    ASSERT_TRUE(w.VorgangWaehlen(3, zweite, false));
    const QImage ersteNichtGezeigt = bild(tabErste);
    EXPECT_NE(ersteGezeigt, ersteNichtGezeigt) << "the invoice the documents page shows is drawn bold";
    EXPECT_GT(breiteGezeigt, leiste->tabRect(tabErste).width()) << "its tab is wide enough for the bold caption";
    ASSERT_TRUE(w.VorgangWaehlen(3, erste, false));
    // Choosing the first invoice again must restore the identical picture, so the difference above
    // came from the choice alone.
    EXPECT_EQ(bild(tabErste), ersteGezeigt);
    // Back on a document tab nothing is bold, whichever document was shown last.
    klicken(w, tabZweite);
    // The comparison picture is taken anew with the second invoice's tab in front. Choosing the
    // first invoice behind it must then leave its tab unchanged.
    const QImage ersteNebenZweiterDanach = bild(tabErste);
    ASSERT_TRUE(w.VorgangWaehlen(3, erste, false));
    EXPECT_EQ(bild(tabErste), ersteNebenZweiterDanach);
    w.AlleAbbrechen();
}

TEST_F(RechnungsfensterAnzeige, AWindowOpeningOnALockedInvoiceLeavesNoCloseButtonOverATab)
{
    // A cancelled invoice, then one locked by its output: the locked one comes to the front, and
    // its tabs have no close buttons.
    TFO_RechnungNeuBearbeiten01 w(trans.get());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40005"))));
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnungsID(QStringLiteral("RE-40006"))));
    QCoreApplication::processEvents();
    // Makes sure the locked invoice really is in front, as the expectations below are about that
    // state.
    ASSERT_EQ(w.modulVonTab(w.tabs()->currentIndex())->VorgangsStatus, ferolt::documents::vsGesperrt);
    QTabBar *leiste = w.tabs()->tabBar();
    EXPECT_FALSE(leiste->tabsClosable());
    QStringList sichtbar;
    // Switching tabsClosable off is not enough for this test, so the button widgets themselves are
    // searched for any still visible. The search also finds the tab bar's own scroll arrows, which
    // stay hidden as long as the tabs fit. Class and position are collected for the failure
    // message.
    for (QAbstractButton *b : leiste->findChildren<QAbstractButton *>())
        if (b->isVisible())
            sichtbar << QStringLiteral("%1 at %2").arg(QString::fromLatin1(b->metaObject()->className())).arg(b->x());
    EXPECT_TRUE(sichtbar.isEmpty()) << sichtbar.join(QStringLiteral(", ")).toStdString();
    w.AlleAbbrechen();
}

} // namespace
