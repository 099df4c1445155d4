// The credit-note window as a person sees it: the tab of the document the fixed pages show, and
// why a credit note without a recipient was not saved.

#include "GutschriftsFixture.h"

#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftNeuBearbeiten01.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/DocumentEditingModule.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01;

namespace {

class GutschriftsfensterAnzeige : public Gutschriften
{
protected:
    void SetUp() override
    {
        Gutschriften::SetUp();
        rechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        ferolt::creditnotes::GutschriftEintraegeInstallieren();
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = rechte;
        Gutschriften::TearDown();
    }
    static int tabVon(TFO_GutschriftNeuBearbeiten01 &w, ferolt::processing::DocumentEditingModule *m)
    {
        for (int i = 0; i < w.tabs()->count(); ++i)
            if (w.modulVonTab(i) == m)
                return i;
        return -1;
    }
    static void klicken(TFO_GutschriftNeuBearbeiten01 &w, int tab)
    {
        QTabBar *leiste = w.tabs()->tabBar();
        QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(tab).center());
        QCoreApplication::processEvents();
    }
    // The stored credit notes opened in their tabs, in this order, and the window shown.
    static bool zeigen(TFO_GutschriftNeuBearbeiten01 &w, std::initializer_list<int> ids)
    {
        for (const int id : ids)
            if (!w.VorgangBearbeitenOeffnen(4, id))
                return false;
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }
    // "Bonn" typed into the town of the address page and left.
    static void ortTippen(ferolt::documenteditors::DocumentEditingFrameBase &f)
    {
        f.AdvOfficePager1()->setCurrentWidget(f.Partner());
        QLineEdit *ort = f.Partner()->cxDBTextEditOrt;
        ort->setFocus();
        QTest::keyClicks(ort, QStringLiteral("Bonn"));
        QTest::keyClick(ort, Qt::Key_Tab);
    }
    static int rotePunkte(const QImage &bild)
    {
        int n = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (const QColor c = bild.pixelColor(x, y); c.red() > 150 && c.green() < 90 && c.blue() < 90)
                    ++n;
        return n;
    }
    std::function<bool(const QString &)> rechte;
};

TEST_F(GutschriftsfensterAnzeige, WhileDocumentsAreInFrontTheShownCreditNotesTabIsRed)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80);
    gutschrift(2, QStringLiteral("GU-2"), 2, 23.80);
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(zeigen(w, {1, 2}));
    const int erste = tabVon(w, w.registry(4).moduleOfDocumentId(1));
    ASSERT_GE(erste, 0);
    QTabBar *leiste = w.tabs()->tabBar();
    const auto rot = [&] { return rotePunkte(leiste->grab(leiste->tabRect(erste)).toImage()); };
    klicken(w, erste);
    klicken(w, w.tabs()->indexOf(w.dokumenteSeite()));
    ASSERT_EQ(w.tabs()->currentWidget(), w.dokumenteSeite());
    const int gezeigt = rot();
    // The page shows the second credit note: the red goes with it.
    ASSERT_TRUE(w.VorgangWaehlen(4, 2, false));
    EXPECT_GT(gezeigt, rot() + 20) << "the credit note the page shows is drawn red";
    w.AlleAbbrechen();
}

// A new credit note without recipient and without a filled position: what is missing first is
// the customer, whether "Speichern" is pressed or its tab is closed with "Ja".
TEST_F(GutschriftsfensterAnzeige, ANamelessEmptyCreditNoteIsRefusedForItsMissingCustomer)
{
    const QString keinKunde =
        QStringLiteral("Für diese Gutschrift wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des Empfängers ein.");
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80);
    for (const bool tabSchliessen : {false, true}) {
        SCOPED_TRACE(tabSchliessen ? "closing its tab" : "Speichern");
        TFO_GutschriftNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const int neu = w.tabs()->currentIndex();
        ferolt::processing::DocumentEditingModule *m = w.modulVonTab(neu);
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->KopfDaten()->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty());
        // The town typed, no name: the credit note has changed.
        auto *f = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(m->Frame());
        ASSERT_TRUE(f);
        ortTippen(*f);
        dialoge->clear();
        if (tabSchliessen) {
            dialoge->queue(ferolt::ui::ButtonYes);
            EXPECT_FALSE(w.TabSchliessen(neu));
        } else {
            QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
            EXPECT_TRUE(w.isVisible()) << "the window stays open";
        }
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text, keinKunde);
        EXPECT_EQ(w.modulVonTab(w.tabs()->currentIndex()), m) << "its tab is in front";
        w.AlleAbbrechen();
    }
}

// A named credit note without a filled position: with a payment condition the empty positions are
// named; without one the condition field comes to the front with its balloon, and no message.
TEST_F(GutschriftsfensterAnzeige, ANamedEmptyCreditNoteWithoutConditionShowsTheConditionField)
{
    const QString leer = QStringLiteral("Diese Gutschrift enthält nur leere Positionen. Damit eine Gutschrift abgespeichert werden "
                                        "kann, muss mindestens eine Position gefüllt sein.");
    for (const bool mitKondition : {true, false}) {
        SCOPED_TRACE(mitKondition ? "with a condition" : "without a condition");
        const int id = mitKondition ? 1 : 2;
        gutschrift(id, QStringLiteral("GU-%1").arg(id), 2, 23.80, mitKondition ? int(Offen) : 0);
        sql(QStringLiteral("delete from MOV_CREDITS_POSITIONS where CREDITID = %1").arg(id));
        TFO_GutschriftNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(zeigen(w, {id}));
        ferolt::processing::DocumentEditingModule *m = w.modulVonTab(w.tabs()->currentIndex());
        ASSERT_TRUE(m);
        auto *f = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(m->Frame());
        ASSERT_TRUE(f);
        ortTippen(*f); // the credit note has changed
        dialoge->clear();
        QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible()) << "the window stays open";
        auto *balloon = f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo"));
        if (mitKondition) {
            ASSERT_FALSE(dialoge->requests().isEmpty());
            EXPECT_EQ(dialoge->last().text, leer);
        } else {
            EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
            EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder());
            EXPECT_TRUE(f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition->hasFocus());
            ASSERT_TRUE(balloon);
            EXPECT_TRUE(balloon->isVisible());
        }
        w.AlleAbbrechen();
    }
}

// "Vorschau" while another open credit note has no payment condition: that credit note comes to
// the front with its condition field focused and the balloon, not the preview.
TEST_F(GutschriftsfensterAnzeige, ThePreviewShowsTheCreditNoteWithoutPaymentConditionFirst)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80, 0);
    gutschrift(2, QStringLiteral("GU-2"), 2, 23.80);
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(zeigen(w, {1, 2}));
    ferolt::processing::DocumentEditingModule *ohne = w.registry(4).moduleOfDocumentId(1);
    ASSERT_NE(w.modulVonTab(w.tabs()->currentIndex()), ohne) << "the credit note with its condition is in front";
    klicken(w, w.tabs()->indexOf(w.vorschauSeite()));
    EXPECT_NE(w.tabs()->currentWidget(), w.vorschauSeite());
    EXPECT_EQ(w.modulVonTab(w.tabs()->currentIndex()), ohne);
    auto *f = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(ohne->Frame());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder());
    EXPECT_TRUE(f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition->hasFocus());
    auto *balloon = f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo"));
    ASSERT_TRUE(balloon);
    EXPECT_TRUE(balloon->isVisible());
    // With its condition chosen the preview opens.
    ohne->KopfDaten()->edit();
    ohne->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setValue(1);
    klicken(w, w.tabs()->indexOf(w.vorschauSeite()));
    EXPECT_EQ(w.tabs()->currentWidget(), w.vorschauSeite());
    w.AlleAbbrechen();
}

// A credit note another workstation edits, opened read-only: nothing can be saved, so neither
// "Speichern" nor F10 does anything until an editable one is open beside it.
TEST_F(GutschriftsfensterAnzeige, SpeichernIsOffWhileEveryOpenCreditNoteIsReadOnly)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80);
    gutschrift(2, QStringLiteral("GU-2"), 2, 23.80);
    sperrenAnderswo(1);
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 1));
    ASSERT_TRUE(w.modulVonTab(w.tabs()->currentIndex())->SchreibschutzAktiv);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.ButtonSpeichern->isEnabled());
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_TRUE(w.isVisible()) << "F10 closed the window";
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 2));
    EXPECT_TRUE(w.ButtonSpeichern->isEnabled());
    EXPECT_TRUE(w.TabSchliessen(w.tabs()->currentIndex()));
    EXPECT_FALSE(w.ButtonSpeichern->isEnabled()) << "the editable one was closed";
    w.AlleAbbrechen();
}

TEST_F(GutschriftsfensterAnzeige, TheBottomBarReadsCollectiveLinkedThenSpeichernThenAbbrechen)
{
    gutschrift(1, QStringLiteral("GU-1"), 2, 23.80);
    TFO_GutschriftNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(zeigen(w, {1}));
    const QList<QPushButton *> knoepfe{w.ButtonSammelvorgang, w.ButtonVerknuepfte, w.ButtonSpeichern, w.ButtonAbbrechen};
    QStringList gelesen;
    for (QPushButton *b : knoepfe)
        gelesen << b->text();
    EXPECT_EQ(gelesen, (QStringList{QStringLiteral("Sammel-Gutschrift..."), QStringLiteral("Verknüpfte Vorgänge öffnen"),
                                    QStringLiteral("Speichern"), QStringLiteral("Abbrechen")}));
    for (int i = 1; i < knoepfe.size(); ++i)
        EXPECT_LT(knoepfe[i - 1]->mapTo(&w, QPoint()).x(), knoepfe[i]->mapTo(&w, QPoint()).x()) << knoepfe[i]->text().toStdString();
    EXPECT_TRUE(w.ButtonUmwandeln->isHidden());
    w.AlleAbbrechen();
}

} // namespace
