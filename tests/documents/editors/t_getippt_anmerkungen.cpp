// The remarks of contact and positions announced while a document is typed.

#include "GetipptFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"

namespace {

using GetippteAnmerkungen = Getippt;

// The remarks rule of every kind: the page, its caption and the announcements follow the contact
// typed, changed and made free, and the product picked, replaced and deleted; each remark is
// announced once when it arrives.
TEST_F(GetippteAnmerkungen, TheRemarksFollowContactAndPositionsInEveryKindAndAreAnnouncedOnce)
{
    ferolt::letters::BriefsBearbeitungRegistrieren();
    QStringList hinweise;
    // The lambda puts each announced text at the end of hinweise, so the size of the list counts
    // the announcements and the index gives their order.
    DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    // A shared_ptr built from a null pointer and a deleter still runs that deleter, so the seam is
    // emptied on every way out, including the early return of a failed ASSERT. It is declared
    // after hinweise and so destroyed before it; the seam never keeps a reference to a dead list.
    const std::shared_ptr<void> seamZurueck(nullptr, [](void *) { DocumentRemarks::textfensterSeam() = {}; });
    // The statements run in trans, the same transaction that newDocument is given below.
    const auto sqlAus = [&](const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s, trans.get()); };
    // Customer and supplier share one text per position in the table, so the same expectations
    // serve both sorts of contact.
    sqlAus(QStringLiteral("update BAS_CONTACTS set NOTES = 'Erster: nur vormittags' where CONTACTNO in ('K-10001', 'L-20001')"));
    sqlAus(QStringLiteral("update BAS_CONTACTS set NOTES = 'Zweiter: Tor 3' where CONTACTNO in ('K-10002', 'L-20002')"));
    sqlAus(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where PRODUCTNO = 'P-30001'"));
    // With no remark on P-30003, putting it in place of P-30001 has to lower the count from 2 to
    // 1.
    sqlAus(QStringLiteral("update BAS_PRODUCTS set NOTES = null where PRODUCTNO = 'P-30003'"));

    struct Fall
    {
        int art;
        const char *erster, *zweiter;
        // Compared with "Kunden" to choose between the two announcement headings below; any other
        // value selects the one for suppliers.
        const char *ankuendigung; // how the contact's remark is announced
        const char *karte;        // the heading of the contact's and products' remarks
    };
    const QString kunde = QStringLiteral("Zum ausgewählten Kunden wurden folgende Anmerkungen hinterlegt:");
    const QString lieferant = QStringLiteral("Zum ausgewählten Lieferanten wurden folgende Anmerkungen hinterlegt:");
    // Kind 6 is the only one whose heading names no products, which matches its leaving the loop
    // before the product steps.
    const Fall faelle[] = {
        {0, "K-10001", "K-10002", "Kunden", "Kunde und Produkte:"},     {3, "K-10001", "K-10002", "Kunden", "Kunde und Produkte:"},
        {4, "K-10001", "K-10002", "Kunden", "Kunde und Produkte:"},     {6, "K-10001", "K-10002", "Kunden", "Kunde:"},
        {7, "L-20001", "L-20002", "Lieferanten", "Lieferant und Produkte:"}, {8, "L-20001", "L-20002", "Lieferanten", "Lieferant und Produkte:"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.art);
        // Emptied before the document is made, so the fixed sizes and indexes below start from
        // zero for each kind and an announcement made during creation would be counted too.
        hinweise.clear();
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(fall.art)));
        ASSERT_EQ(registries.back()->newDocument(trans.get(), {}, host.get()), 0);
        auto *frame = dynamic_cast<QWidget *>(registries.back()->moduleAt(0)->Frame());
        ASSERT_NE(frame, nullptr);
        auto *partner = frame->findChild<ferolt::documenteditors::PartnerPanel *>();
        auto *seiten = frame->findChild<QTabWidget *>(QStringLiteral("AdvOfficePager1"));
        ASSERT_TRUE(partner && seiten);
        // The tab is found by the start of its caption, because the rest changes between
        // "Anmerkungen" and "Anmerkungen (n)". It is looked up anew at each use; -1 means there is
        // no such tab.
        const auto seite = [&] {
            for (int i = 0; i < seiten->count(); ++i)
                if (seiten->tabText(i).startsWith(QStringLiteral("Anmerkungen")))
                    return i;
            return -1;
        };
        ASSERT_GE(seite(), 0);
        // What a person sees: the caption, and the cards on the page once its tab is clicked.
        const auto karten = [&] {
            QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(seite()).center());
            QCoreApplication::processEvents();
            auto *k = frame->findChild<QPlainTextEdit *>(QStringLiteral("cxGridDBCardViewAnmerkungenKontaktUndProdukte"));
            // The substitute text keeps a missing widget apart from an empty one: the check for no
            // cards after the contact is made free would otherwise pass without any page.
            return k ? k->toPlainText() : QStringLiteral("(keine Seite)");
        };
        const auto tippen = [&](const char *nummer) {
            QLineEdit *e = partner->cxTextEditSucheKundennummer;
            e->setFocus();
            // Selecting everything first makes the new number replace the one typed before instead
            // of being added to it.
            QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(e, QString::fromLatin1(nummer));
            QTest::keyClick(e, Qt::Key_Return);
            QCoreApplication::processEvents();
        };
        const QString art = fall.ankuendigung == QLatin1String("Kunden") ? kunde : lieferant;

        tippen(fall.erster);
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)"));
        EXPECT_EQ(seiten->tabBar()->tabTextColor(seite()), QColor(Qt::red));
        // An ASSERT and not an EXPECT, because the next line reads hinweise[0]. The same holds for
        // the later size checks that come before an index.
        ASSERT_EQ(hinweise.size(), 1);
        // The text must begin with the heading, a blank line and then the remark; whatever follows
        // is left open.
        EXPECT_TRUE(hinweise[0].startsWith(art + QStringLiteral("\n\nErster: nur vormittags"))) << hinweise[0].toStdString();
        EXPECT_TRUE(karten().contains(QStringLiteral("Erster: nur vormittags")));
        bool karte = false;
        for (QLabel *l : frame->findChildren<QLabel *>())
            karte = karte || l->text() == QLatin1String(fall.karte);
        EXPECT_TRUE(karte) << fall.karte;

        // The count stays at 1 because one remark leaves as another arrives, while the
        // announcements grow from 1 to 2.
        tippen(fall.zweiter);
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)")) << "the first one's remark went";
        ASSERT_EQ(hinweise.size(), 2);
        EXPECT_TRUE(hinweise[1].startsWith(art + QStringLiteral("\n\nZweiter: Tor 3"))) << hinweise[1].toStdString();
        const QString zweite = karten();
        EXPECT_TRUE(zweite.contains(QStringLiteral("Zweiter: Tor 3")));
        EXPECT_FALSE(zweite.contains(QStringLiteral("Erster"))) << zweite.toStdString();

        QTest::mouseClick(partner->cxRadioButtonFreierKunde, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen")) << "a free partner has no remark";
        EXPECT_EQ(karten(), QString());
        EXPECT_EQ(hinweise.size(), 2) << "nothing new to announce";
        if (fall.art == 6)
            continue;

        // The products: picked, replaced, deleted.
        tippen(fall.erster);
        // The first contact was already announced at the start, yet coming back after the free
        // partner it is announced again: once per arrival, not once per document.
        ASSERT_EQ(hinweise.size(), 3);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(frame);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        QCoreApplication::processEvents();
        // One remark of the contact plus one of the product in row 0 makes 2.
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (2)")) << "the picked product's remark counts";
        ASSERT_EQ(hinweise.size(), 4);
        // Cutting at the first line break leaves only the heading, so it can be compared whole,
        // product number included.
        EXPECT_EQ(hinweise[3].left(hinweise[3].indexOf(QLatin1Char('\n'))),
                  QStringLiteral("Zum ausgewählten Produkt Nr. P-30001: wurden folgende Anmerkungen hinterlegt:"));
        EXPECT_TRUE(hinweise[3].contains(QStringLiteral("Zerbrechlich")));
        EXPECT_TRUE(karten().contains(QStringLiteral("Zerbrechlich")));

        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30003"), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)")) << "the replaced product's remark went";
        EXPECT_FALSE(karten().contains(QStringLiteral("Zerbrechlich")));

        // Row 0 keeps P-30003, which adds nothing, so the contact and this second row make 2
        // again.
        zelleTippen(*g, 1, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (2)"));
        // The number is noted here rather than fixed, so the last check concerns the deletion
        // alone and not how often P-30001 was announced before.
        const int n = int(hinweise.size());
        // The row of the product clicked and deleted.
        grid::GridBody *body = g->gridControl()->body();
        const QModelIndex zelle = body->model()->index(1, g->view()->columnByName(QStringLiteral("PRODUCTID"))->sourceColumn());
        // The cell has to be scrolled into view first, since the click goes to the place where
        // visualRect says it is drawn.
        body->scrollTo(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        auto *loeschen = f->findChild<QAction *>(QStringLiteral("ActionAuswahlLoeschen"));
        ASSERT_NE(loeschen, nullptr);
        // The answer is queued before the action is triggered, so it is ready when the deletion
        // asks.
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        loeschen->trigger();
        QCoreApplication::processEvents();
        EXPECT_EQ(seiten->tabText(seite()), QStringLiteral("Anmerkungen (1)")) << "the deleted row's product remark went";
        EXPECT_FALSE(karten().contains(QStringLiteral("Zerbrechlich")));
        EXPECT_EQ(int(hinweise.size()), n) << "nothing announced twice";
    }
}

} // namespace

namespace {

using GetippteAnmerkungenFokus = Getippt;

// A product number with a remark, Tab: the remark's window comes up and is closed by a click on
// "Schließen"; the amount typed next lands in Menge, as it does for a product without a remark.
TEST_F(GetippteAnmerkungenFokus, TheAmountTypedAfterTheRemarksWindowOfATypedProductGoesIntoMenge)
{
    const auto sqlAus = [&](const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s, trans.get()); };
    // The contact must have no remark, so that the product's is the one left to bring up a window;
    // only one modal step is prepared for it below.
    sqlAus(QStringLiteral("update BAS_CONTACTS set NOTES = null where CONTACTNO = 'K-10001'"));
    sqlAus(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Nur mit Schutzbrille' where PRODUCTNO = 'P-30001'"));
    // The focus is asked for again before each character, so if the first key moves it, say into a
    // cell editor, the following ones go there too. The cast to char suits the plain ASCII typed
    // here.
    const auto gedrueckt = [](const QString &text) {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
    };
    struct Fall
    {
        int art;
        // The table of the positions and its column holding the document's ID, both put into the
        // query at the end.
        const char *tabelle, *kopf;
    };
    for (const Fall &fall : {Fall{3, "MOV_INVOICES_POSITIONS", "INVOICEID"}, Fall{2, "MOV_DELIVERIES_POSITIONS", "DELIVERYID"}}) {
        SCOPED_TRACE(fall.art);
        DocumentEditingFrameBase *f = neuFuer(fall.art, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        grid::GridBody *body = g->gridControl()->body();
        grid::GridColumn *produkt = g->view()->columnByName(QStringLiteral("PRODUCTID"));
        grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
        host->activateWindow();
        // Without an active window QApplication::focusWidget() can be null, and the typing below
        // relies on it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        QCoreApplication::processEvents();
        const QModelIndex zelle = body->model()->index(0, produkt->sourceColumn());
        body->scrollTo(zelle);
        QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, body->visualRect(zelle).center());
        QCoreApplication::processEvents();
        ASSERT_EQ(body->currentIndex().column(), produkt->sourceColumn());

        // The step is set up before the keys are sent, because it has to act while the modal
        // window is open.
        testsupport::ModalSteps schritte;
        QString angezeigt;
        schritte.add([&angezeigt](QDialog *d) {
            auto *w = qobject_cast<TFO_Textanzeige01 *>(d);
            ASSERT_NE(w, nullptr) << "the remarks window";
            if (auto *memo = w->findChild<QPlainTextEdit *>())
                angezeigt = memo->toPlainText();
            QTest::mouseClick(w->ButtonSchliessen, Qt::LeftButton);
        });
        gedrueckt(QStringLiteral("P-30001"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Waits at most 50 times 20 ms, about a second, and stops as soon as the step has run; the
        // window need not appear within the key press itself.
        for (int i = 0; i < 50 && schritte.pending() > 0; ++i)
            QTest::qWait(20);
        QCoreApplication::processEvents();
        EXPECT_EQ(schritte.pending(), 0) << "the remark was announced";
        // The editor's window is active again once the remark's window has closed.
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        QCoreApplication::processEvents();
        EXPECT_TRUE(angezeigt.contains(QStringLiteral("Nur mit Schutzbrille"))) << angezeigt.toStdString();

        EXPECT_EQ(body->currentIndex().column(), menge->sourceColumn()) << "back in Menge";
        // The current cell alone is not enough: an open editor shows that the next key will go
        // into the amount.
        ASSERT_NE(g->gridControl()->cellEditor(), nullptr) << "Menge takes the keys again";
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        gedrueckt(QStringLiteral("4"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();

        const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        // The first arg call fills %1 and %2 together, the second %3. For the invoice kind and an
        // ID of 17 this reads AMOUNT from MOV_INVOICES_POSITIONS where INVOICEID = 17.
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from %1 where %2 = %3 and PRODUCTNO = 'P-30001'")
                                  .arg(QLatin1String(fall.tabelle), QLatin1String(fall.kopf))
                                  .arg(id))
                             .toDouble(),
                         4.0);
        // The stored row and the displayed one are checked separately, as either could hold the 4
        // without the other.
        EXPECT_DOUBLE_EQ(g->view()->value(0, menge).toDouble(), 4.0) << "the row shows what was typed";
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace
