/*
 * Drives the picker windows for contacts, addresses and persons and checks what they list, mark
 * and hand back. A step queued with imFenster works in the window while the picker call waits in
 * its modal loop, so it must be queued first and must close the window. The contact pickers return
 * 1 or 2, pass the ID by reference and leave the caller's values alone on cancel. The address and
 * person pickers return the chosen ID, or -1 after resetting the caller's record.
 */
#include "ContactFixture.h"
#include "TextFit.h"

#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnsprechPartnerAuswahlAnzeigen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridCardView.h"
#include "platform/ui/grid/GridColumnChooser.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/SharedStyles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTabBar>
#include <QCoreApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>

using namespace ferolt::contacts;

namespace {

// Three customers, one supplier and one prospect. The number K-10 occurs twice among the
// customers, once in lower case, and again at the supplier, so filtering by number and by type can
// be told apart.
class PickListTest : public ContactTest
{
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        kontakt(1, 1, 2, QStringLiteral("K-10"), QStringLiteral("Alpha GmbH"));
        kontakt(2, 1, 2, QStringLiteral("k-10"), QStringLiteral("Beta KG"));
        kontakt(3, 1, 2, QStringLiteral("K-20"), QStringLiteral("Gamma AG"));
        kontakt(4, 2, 2, QStringLiteral("K-10"), QStringLiteral("Lieferant Delta"));
        kontakt(5, 3, 2, QStringLiteral("I-1"), QStringLiteral("Interessent Epsilon"));
        // ID 10 is the main person of contact 1 under the helper's 10 * id rule, so her gender
        // turns up in the customer record handed back below.
        person(10, 1, 1, QStringLiteral("Frau"), QString(), QStringLiteral("Berg"), QStringLiteral("Eva"), 2);
    }
    // The names in the rows now listed, sorted, so that the tests compare contents and not the
    // grid's order.
    static QStringList names(grid::GridView *v)
    {
        QStringList out;
        grid::GridColumn *c = v->columnByFieldName(QStringLiteral("NAME1"));
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->value(r, c).toString();
        out.sort();
        return out;
    }
};

TEST_F(PickListTest, NumberInTheFilterRowAndTakingOverWithF10)
{
    imFenster([](QWidget *w) {
        auto *f = qobject_cast<TFO_KontakteAuswahlAnzeigen01 *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Kundenauswahl"));
        // With a single contact type there is nothing to switch between, so the tabs stay out of
        // sight.
        EXPECT_FALSE(f->tabs()->isVisible());
        grid::GridView *v = f->AktuellerView();
        grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("CONTACTNO"));
        // The caller passes " K-10 " with blanks; the filter holds the trimmed number, and the
        // edit in the filter row shows the same text.
        EXPECT_EQ(v->filterValue(nr).toString(), QStringLiteral("K-10"));
        QLineEdit *edit = f->grid()->body()->filterRow()->editorFor(nr);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QStringLiteral("K-10"));
        // Customers only, in any letter case; the supplier with the same number is not listed.
        EXPECT_EQ(names(v), (QStringList{QStringLiteral("Alpha GmbH"), QStringLiteral("Beta KG")}));
        EXPECT_TRUE(f->uebernehmenAction()->isEnabled());
        // Two selected rows make the choice ambiguous, so taking over is disabled until the
        // selection is cleared.
        v->selectRow(0, false);
        v->selectRow(1, true);
        EXPECT_FALSE(f->uebernehmenAction()->isEnabled());
        v->clearSelection();
        // Both K-10 and k-10 are listed, so the wanted row is looked up by its ID.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 1)
                v->setFocusedRowIndex(r);
        f->uebernehmenAction()->trigger();
    });
    // -7 is no contact's ID, so a later 1 must have been written by the picker.
    qint32 id = -7;
    TKunde kunde;
    EXPECT_EQ(KundeAuswaehlen(nullptr, id, kunde, false, QStringLiteral(" K-10 ")), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.NachnameFirmenname, QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.Hauptansprechpartner.Geschlecht, gsWeiblich);
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.Hauptanschrift.Strasse, QStringLiteral("Hauptstraße 1"));
}

TEST_F(PickListTest, ANumberTypedOverAFilterThatFoundNoneTakesTheOneCustomerLeft)
{
    imFenster([](QWidget *w) {
        auto *f = qobject_cast<TFO_KontakteAuswahlAnzeigen01 *>(w);
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->AktuellerView();
        // K-99 belongs to nobody, so the window opens with an empty list and no row that could be
        // focused.
        ASSERT_EQ(v->rowCount(), 0);
        QLineEdit *edit = f->grid()->body()->filterRow()->editorFor(v->columnByFieldName(QStringLiteral("CONTACTNO")));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // With the old text selected, typing replaces K-99 instead of adding to it. Leaving the
        // edit with Tab applies the filter.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("K-20"));
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        ASSERT_EQ(names(v), QStringList{QStringLiteral("Gamma AG")});
        // The test focuses no row: the single row left by the filter has to be enough for taking
        // over.
        EXPECT_TRUE(f->uebernehmenAction()->isEnabled());
        f->uebernehmenAction()->trigger();
        // An offered "Übernehmen" that did nothing would leave the window open.
        if (f->isVisible())
            f->abbrechenAction()->trigger();
    });
    qint32 id = -7;
    TKunde kunde;
    EXPECT_EQ(KundeAuswaehlen(nullptr, id, kunde, false, QStringLiteral("K-99")), 1);
    // Contact 3 has the number K-20 typed in the window, so the K-99 passed by the caller has no
    // say any more.
    EXPECT_EQ(id, 3);
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.NachnameFirmenname, QStringLiteral("Gamma AG"));
}

TEST_F(PickListTest, CancelAndCloseBoxLeaveTheCallersValues)
{
    // The window's close box must count as a cancel, so both ways out run through the same checks.
    for (bool schliessen : {false, true}) {
        imFenster([schliessen](QWidget *w) {
            auto *f = qobject_cast<TFO_KontakteAuswahlAnzeigen01 *>(w);
            if (schliessen)
                f->close();
            else
                f->abbrechenAction()->trigger();
        });
        // The ID and the name are filled beforehand; result 2 has to leave both exactly as they
        // are.
        qint32 id = 42;
        TKunde kunde;
        kunde.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("unverändert");
        EXPECT_EQ(KundeAuswaehlen(nullptr, id, kunde, false, QString()), 2) << schliessen;
        EXPECT_EQ(id, 42);
        EXPECT_EQ(kunde.GemeinsameKontaktdaten.NachnameFirmenname, QStringLiteral("unverändert"));
    }
}

TEST_F(PickListTest, SeveralTypesStartWithTheCustomersAndTabsSwitch)
{
    imFenster([](QWidget *w) {
        auto *f = qobject_cast<TFO_KontakteAuswahlAnzeigen01 *>(w);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Kontaktauswahl"));
        // The tabs are in use here because several types are offered, in contrast to the customer
        // picker.
        EXPECT_FALSE(f->tabs()->isHidden());
        EXPECT_EQ(names(f->AktuellerView()),
                  (QStringList{QStringLiteral("Alpha GmbH"), QStringLiteral("Beta KG"), QStringLiteral("Gamma AG")}));
        // The title counts the rows of the current tab and switches to the singular for one, as
        // the supplier tab shows.
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kunden (3 Einträge)"));
        f->tabs()->setCurrentIndex(1);
        EXPECT_EQ(names(f->AktuellerView()), QStringList{QStringLiteral("Lieferant Delta")});
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Lieferanten (1 Eintrag)"));
        f->AktuellerView()->setFocusedRowIndex(0);
        f->uebernehmenAction()->trigger();
    });
    qint32 id = 0;
    TGemeinsameKontaktdaten k;
    EXPECT_EQ(KontaktAuswaehlen(nullptr, id, k, false, QString()), 1);
    // Contact 4 is the supplier, so the ID comes from the tab in front and not from the customers
    // shown first.
    EXPECT_EQ(id, 4);
    EXPECT_EQ(k.NachnameFirmenname, QStringLiteral("Lieferant Delta"));
}

TEST_F(PickListTest, CategoryAndLanguageShowTheirTextsInBothTabs)
{
    // Each category belongs to one contact type, 5 to customers and 6 to suppliers, so each tab
    // has to find its own text.
    sql("insert into SUP_CONTACT_CATEGORIES (ID, LABEL_L01, CONTACTTYPE) values (5, 'Stammkunde', 1)");
    sql("insert into SUP_CONTACT_CATEGORIES (ID, LABEL_L01, CONTACTTYPE) values (6, 'Großhandel', 2)");
    sql("update BAS_CONTACTS set CONTACT_CATEGORY = 5, TEMPLATE_LANGUAGE = 2 where ID = 1");
    sql("update BAS_CONTACTS set CONTACT_CATEGORY = 6, TEMPLATE_LANGUAGE = 1 where ID = 4");
    // Loaded after the inserts, as the lists have to include the two new categories.
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    struct Gesehen
    {
        QString kategorie, sprache;
    };
    QList<Gesehen> gesehen;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_KontakteAuswahlAnzeigen01 *>(w);
        for (int tab : {0, 1}) {
            f->tabs()->setCurrentIndex(tab);
            grid::GridView *v = f->AktuellerView();
            int r = 0;
            // Looks for contact 1 among the customers and contact 4 among the suppliers. Without a
            // match r ends at the row count, one past the last row.
            while (r < v->rowCount() && v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() != (tab == 0 ? 1 : 4))
                ++r;
            gesehen.append({v->displayText(r, v->columnByFieldName(QStringLiteral("CONTACT_CATEGORY"))),
                            v->displayText(r, v->columnByFieldName(QStringLiteral("TEMPLATE_LANGUAGE")))});
        }
        f->abbrechenAction()->trigger();
    });
    qint32 id = 0;
    TGemeinsameKontaktdaten k;
    KontaktAuswaehlen(nullptr, id, k, false, QString());
    // Released before the first ASSERT, which would leave the test on failure and skip the
    // release; this fixture has no TearDown of its own to do it.
    ferolt::lookups::releaseSessionData(*Global());
    ASSERT_EQ(gesehen.size(), 2);
    EXPECT_EQ(gesehen[0].kategorie, QStringLiteral("Stammkunde"));
    EXPECT_EQ(gesehen[0].sprache, QStringLiteral("Englisch"));
    EXPECT_EQ(gesehen[1].kategorie, QStringLiteral("Großhandel"));
    EXPECT_EQ(gesehen[1].sprache, QStringLiteral("Deutsch"));
}

TEST_F(ContactTest, AddressPickerMarksTheCurrentInvoiceAddressAndReadsOnly)
{
    kontakt(7, 1, 2, QStringLiteral("K-7"), QStringLiteral("Kunde Sieben"));
    // Besides main address 70 the contact gets one address of kind 2 and two of kind 3. Only 72 is
    // named as its invoice address, so 73 shows that the kind alone does not earn the mark.
    anschrift(71, 7, 2, QStringLiteral("Lagerweg 1"), QStringLiteral("Potsdam"));
    anschrift(72, 7, 3, QStringLiteral("Rechnungsweg 2"), QStringLiteral("Köln"));
    anschrift(73, 7, 3, QStringLiteral("Altweg 3"), QStringLiteral("Bonn"));
    sql(QStringLiteral("update BAS_CONTACTS set INV_ADDRESSID = 72 where ID = 7"));

    // A caller's transaction with its own savepoint and a change after it.
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    db::FbQuery w(&dm->IB_ConnectionMain, &t);
    // The picker runs in the caller's transaction. If it ended that transaction, or released or
    // renewed this savepoint, the rollback at the end of the test would not take back the change
    // made below.
    w.sql() << QStringLiteral("SAVEPOINT KontakteNeu");
    w.execute();
    db::FbQuery u(&dm->IB_ConnectionMain, &t);
    u.sql() << QStringLiteral("update BAS_CONTACTS set NAME2 = 'geändert' where ID = 7");
    u.execute();

    imFenster([](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnschriftenAuswahlAnzeigen01 *>(wnd);
        ASSERT_NE(f, nullptr);
        // The first view holds the main address alone, the second the three others.
        EXPECT_EQ(f->viewBereichsuebergreifend()->recordCount(), 1);
        grid::GridView *weitere = f->viewWeitere();
        ASSERT_EQ(weitere->recordCount(), 3);
        grid::GridColumn *strasse = weitere->columnByFieldName(QStringLiteral("STREET"));
        int lieferung = -1;
        for (int r = 0; r < weitere->rowCount(); ++r) {
            const QString s = weitere->value(r, strasse).toString();
            // Only the invoice address the contact names; the contact has no delivery address set.
            EXPECT_EQ(f->hervorgehoben(weitere, r), s == QStringLiteral("Rechnungsweg 2")) << s.toStdString();
            if (s == QStringLiteral("Lagerweg 1"))
                lieferung = r;
        }
        EXPECT_TRUE(f->hervorgehoben(f->viewBereichsuebergreifend(), 0));
        // The mark has to reach the cards as well: a valid background colour differs from a
        // default QColor, which is invalid.
        EXPECT_NE(f->cards(1)->styleOf(0).background, QColor());
        // The second tab is brought to the front before its row is focused, so that taking over
        // works on this view.
        f->tabs()->setCurrentIndex(1);
        weitere->setFocusedRowIndex(lieferung);
        f->uebernehmenAction()->trigger();
    });
    TAnschrift a;
    // The ID of the chosen address is the return value. The record's type reads atHauptAdresse
    // although address 71 is of kind 2.
    EXPECT_EQ(AnschriftAuswaehlen(&t, 7, a, false), 71);
    EXPECT_EQ(a.AnschriftTyp, atHauptAdresse);
    EXPECT_EQ(a.Strasse, QStringLiteral("Lagerweg 1"));

    // Closing the window gives -1 and, unlike the contact picker, empties the caller's record, so
    // "vorher" is gone.
    imFenster([](QWidget *wnd) { qobject_cast<TFO_AnschriftenAuswahlAnzeigen01 *>(wnd)->close(); });
    a.Strasse = QStringLiteral("vorher");
    EXPECT_EQ(AnschriftAuswaehlen(&t, 7, a, true), -1);
    EXPECT_TRUE(a.Strasse.isEmpty());

    // The caller's savepoint still takes back its own change.
    db::FbQuery r(&dm->IB_ConnectionMain, &t);
    // Works only while the caller's savepoint still exists in this transaction.
    r.sql() << QStringLiteral("ROLLBACK TO KontakteNeu");
    r.execute();
    db::FbQuery s(&dm->IB_ConnectionMain, &t);
    s.sql() << QStringLiteral("select NAME2 from BAS_CONTACTS where ID = 7");
    s.open();
    // The contact was written without a second name, so null means that "geändert" was taken back
    // and the picker kept the savepoint intact.
    EXPECT_TRUE(s.field(QStringLiteral("NAME2")).isNull());
    t.rollback();
}

TEST_F(ContactTest, AddressPickerCaptionsAndValuesStandOutOnEveryCard)
{
    kontakt(8, 1, 2, QStringLiteral("K-8"), QStringLiteral("Kunde Acht"));
    // The counter is raised before each use: 81 and 82 are of kind 2, 83 and 84 of kind 3, 85 and
    // 86 of kind 4. The first of each pair is then named as the contact's current address.
    int id = 80;
    for (int art : {2, 3, 4})
        for (const char *weg : {"Aktuell", "Alt"})
            anschrift(++id, 8, art, QStringLiteral("%1weg %2").arg(QString::fromLatin1(weg)).arg(art), QStringLiteral("Ulm"));
    sql(QStringLiteral("update BAS_CONTACTS set DEL_ADDRESSID = 81, INV_ADDRESSID = 83, MARKETING_ADDRESSID = 85 where ID = 8"));

    imFenster([](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnschriftenAuswahlAnzeigen01 *>(wnd);
        ASSERT_NE(f, nullptr);
        int markiert = 0;
        for (int tab = 0; tab < 2; ++tab) {
            f->tabs()->setCurrentIndex(tab);
            grid::GridCardView *cards = f->cards(tab);
            grid::GridView *v = tab == 0 ? f->viewBereichsuebergreifend() : f->viewWeitere();
            grid::GridColumn *strasse = v->columnByFieldName(QStringLiteral("STREET"));
            // Marked rows are added up over both tabs and checked once after the loop.
            for (int r = 0; r < v->rowCount(); ++r)
                markiert += f->hervorgehoben(v, r) ? 1 : 0;
            // Each card clicked in turn: "Firmenname:", "Straße:", ... and the values stand out on
            // the selected card and on every other.
            for (int gewaehlt = 0; gewaehlt < v->rowCount(); ++gewaehlt) {
                // visualRect gives viewport coordinates, so the click goes to the viewport and not
                // to the view around it.
                const QRect karte = cards->visualRect(cards->model()->index(gewaehlt, 0));
                QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, karte.center());
                ASSERT_TRUE(cards->selectionModel()->isSelected(cards->model()->index(gewaehlt, 0)));
                // As painted: the selected card's lines on its highlight.
                const QImage bild = cards->viewport()->grab().toImage();
                // The grabbed image is measured in device pixels and the card in logical ones.
                // With a ratio of 2, a card starting at 10 starts at pixel 20, so position and
                // size are both multiplied.
                const qreal dpr = bild.devicePixelRatio();
                // The card's edge is cut off on each side, so that the contrast is measured on the
                // text lines and their background alone.
                const QRect zeilen = karte.adjusted(grid::GridCardView::cardIndent + 2, grid::GridCardView::cardIndent + 2,
                                                    -grid::GridCardView::cardIndent - 2, -grid::GridCardView::cardIndent - 2);
                // Measures the painted pixels, because the highlight of a selected card is drawn
                // on top of what its style says.
                EXPECT_GE(testsupport::renderedContrast(bild, QRect((zeilen.topLeft() * dpr), zeilen.size() * dpr)), 4.5);
                for (int r = 0; r < v->rowCount(); ++r) {
                    // The styles of the other cards are checked for each selection too, so a
                    // colour that changes with the selected card would be noticed.
                    const grid::CardStyle st = cards->styleOf(r);
                    const std::string name = v->value(r, strasse).toString().toStdString() + (r == gewaehlt ? " gewählt" : "");
                    ASSERT_TRUE(st.background.isValid()) << name;
                    EXPECT_GE(ferolt::ui::contrastRatio(st.caption, st.background), 4.5) << name;
                    EXPECT_GE(ferolt::ui::contrastRatio(st.text, st.background), 4.5) << name;
                }
            }
        }
        // The main address and the three current ones are highlighted, the other three not.
        EXPECT_EQ(markiert, 4);
        f->close();
    });
    TAnschrift a;
    // The window was closed without a choice, so no address ID comes back.
    EXPECT_EQ(AnschriftAuswaehlen(nullptr, 8, a, false), -1);
}

TEST_F(ContactTest, PersonPickerListsBySurnameAndCancelResets)
{
    kontakt(8, 1, 2, QStringLiteral("K-8"), QStringLiteral("Kunde Acht"));
    // Zeller is written before Adam, so an order by ID would put the wrong person in row 0.
    person(81, 8, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Zeller"), QStringLiteral("Tom"), 1);
    person(82, 8, 3, QStringLiteral("Frau"), QStringLiteral("Dr."), QStringLiteral("Adam"), QStringLiteral("Ina"), 2);
    imFenster([](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnsprechPartnerAuswahlAnzeigen01 *>(wnd);
        ASSERT_NE(f, nullptr);
        grid::GridView *v = f->AktuellerView();
        ASSERT_EQ(v->rowCount(), 2);
        EXPECT_EQ(v->value(0, v->columnByFieldName(QStringLiteral("NAME1"))).toString(), QStringLiteral("Adam"));
        // A contact's persons are few, and this picker shows no filter row, unlike the contact
        // picker with its number filter.
        EXPECT_FALSE(v->filterRowVisible());
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Ansprechpartner (2 Einträge)"));
        v->setFocusedRowIndex(0);
        f->uebernehmenAction()->trigger();
    });
    TAnsprechPartner p;
    EXPECT_EQ(AnsprechpartnerAuswaehlen(nullptr, 8, p), 82);
    EXPECT_EQ(p.Nachname, QStringLiteral("Adam"));
    EXPECT_EQ(p.Titel, QStringLiteral("Dr."));
    EXPECT_EQ(p.Geschlecht, gsWeiblich);

    imFenster([](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnsprechPartnerAuswahlAnzeigen01 *>(wnd);
        // The cast reaches done() through QDialog, where it is public. The call is virtual, so the
        // window's own handling still runs if it has any.
        static_cast<QDialog *>(f)->done(ErgebnisAbgebrochen);
    });
    p.Nachname = QStringLiteral("vorher");
    // As with the address picker, cancelling resets the caller's record instead of keeping
    // "vorher".
    EXPECT_EQ(AnsprechpartnerAuswaehlen(nullptr, 8, p), -1);
    EXPECT_TRUE(p.Nachname.isEmpty());
    EXPECT_EQ(p.PersonID, -1111); // the reset record's no-value marker
}

// The picker's pop-up prints the persons as a list prints (named "Ansprechpartner", fitted to a
// landscape page); grouping by a column keeps every person in sight and the count in the title.
TEST_F(ContactTest, PersonPickerPrintsLikeAListAndKeepsItsGroupsOpen)
{
    kontakt(8, 1, 2, QStringLiteral("K-8"), QStringLiteral("Kunde Acht"));
    person(81, 8, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Zeller"), QStringLiteral("Tom"), 1);
    person(82, 8, 3, QStringLiteral("Frau"), QStringLiteral("Dr."), QStringLiteral("Adam"), QStringLiteral("Ina"), 2);
    person(83, 8, 3, QStringLiteral("Frau"), QString(), QStringLiteral("Brandt"), QStringLiteral("Eva"), 2);
    // Stays empty unless the print service is called, which tells a missing print from one with
    // wrong options.
    std::optional<TGridDruckOptionen> gedruckt;
    // Takes the place of the real print service and keeps a copy of the options. It refers to a
    // local of this test and is therefore removed again before the results are checked.
    gridAktionsDienste().drucken = [&](grid::GridControl *, const TGridDruckOptionen &o) { gedruckt = o; };
    // Finds a menu entry by its caption, submenus included, or returns null. The inner function is
    // a std::function so that it can call itself.
    const auto eintrag = [](QMenu *menu, const QString &text) -> QAction * {
        std::function<QAction *(QMenu *)> suchen = [&](QMenu *m) -> QAction * {
            for (QAction *a : m->actions()) {
                // The "&" marking a shortcut letter is dropped before comparing. text() returns a
                // copy, so the action keeps its caption.
                if (a->text().remove(QLatin1Char('&')) == text)
                    return a;
                if (a->menu())
                    if (QAction *b = suchen(a->menu()))
                        return b;
            }
            return nullptr;
        };
        return suchen(menu);
    };
    imFenster([&](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnsprechPartnerAuswahlAnzeigen01 *>(wnd);
        ASSERT_NE(f, nullptr);
        QMenu *menu = f->grid()->popupMenu();
        ASSERT_NE(menu, nullptr);
        // Qt sends this signal when a menu is about to open. The menu is never opened here, so the
        // test sends it for whatever the window prepares at that point.
        emit menu->aboutToShow();
        QAction *drucken = eintrag(menu, QStringLiteral("Drucken..."));
        ASSERT_NE(drucken, nullptr);
        drucken->trigger();
        QAction *gruppierfeld = eintrag(menu, QStringLiteral("Gruppierfeld"));
        ASSERT_NE(gruppierfeld, nullptr);
        // Switches on the group box, which must be there before a column can be dropped on it.
        gruppierfeld->trigger();
        grid::GridView *v = f->AktuellerView();
        ASSERT_TRUE(v->groupByBox());
        // The "Anrede" header dragged onto the group box.
        grid::GridColumn *anrede = v->columnByFieldName(QStringLiteral("SALUTATION"));
        QMimeData mime;
        // The dragged data is the column's name in UTF-8 under the grid's own type, as the group
        // box looks the column up by it.
        mime.setData(grid::ColumnMimeType, anrede->name().toUtf8());
        // The enter event comes before the drop, as in a real drag. Both go straight to the group
        // box, so no mouse movement is needed.
        QDragEnterEvent hinein(QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->grid()->groupBox(), &hinein);
        QDropEvent fallen(QPointF(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f->grid()->groupBox(), &fallen);
        ASSERT_EQ(v->groupedColumns(), QList<grid::GridColumn *>{anrede});
        int personen = 0;
        // Group headings take up rows as well, so only data rows count: one "Herr" and two "Frau".
        // A closed group would hide its persons and lower the sum.
        for (int r = 0; r < v->rowCount(); ++r)
            personen += v->rowKind(r) == grid::RowKind::Data;
        EXPECT_EQ(personen, 3) << "both salutation groups stand open";
        // The title still counts persons, not rows, so the headings do not raise it above three.
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Ansprechpartner (3 Einträge)"));
        static_cast<QDialog *>(f)->done(ErgebnisAbgebrochen);
    });
    TAnsprechPartner p;
    EXPECT_EQ(AnsprechpartnerAuswaehlen(nullptr, 8, p), -1);
    // Reset before the ASSERT below, which could leave the test early and keep a reference to a
    // dead local in the service.
    gridAktionsDienste().drucken = {};
    ASSERT_TRUE(gedruckt.has_value()) << "the pop-up offers no print";
    // The list goes out under its own name, fitted to a landscape page. The options dialog is
    // asked for, while the preview and the filter bar are not.
    EXPECT_EQ(gedruckt->TabellenName, QStringLiteral("Ansprechpartner"));
    EXPECT_TRUE(gedruckt->AufSeiteEinpassen);
    EXPECT_EQ(gedruckt->SeitenAusrichtung, poLandscape);
    EXPECT_TRUE(gedruckt->DruckOptionenAnzeigen);
    EXPECT_FALSE(gedruckt->SeitenVorschauAnzeigen);
    EXPECT_FALSE(gedruckt->FilterLeisteAnzeigen);
}

// The picker comes back with the size it was closed with.
TEST_F(ContactTest, PersonPickerKeepsItsSize)
{
    testsupport::TempFolder ablage;
    // Window settings go to a temporary folder, so the test neither reads nor changes sizes stored
    // elsewhere. The location is set both in the form storage and in the global paths.
    const QString formulare = ablage.path() + QStringLiteral("/FormStorage/");
    setFormStorageLocation({formulare, 5});
    Global()->glPfade->pfSettingsFormStorage = formulare;
    kontakt(8, 1, 2, QStringLiteral("K-8"), QStringLiteral("Kunde Acht"));
    person(81, 8, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Zeller"), QStringLiteral("Tom"), 1);
    imFenster([](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnsprechPartnerAuswahlAnzeigen01 *>(wnd);
        ASSERT_NE(f, nullptr);
        // The size has to be stored when the window closes, even though it is closed by a cancel.
        f->resize(930, 610);
        static_cast<QDialog *>(f)->done(ErgebnisAbgebrochen);
    });
    TAnsprechPartner p;
    EXPECT_EQ(AnsprechpartnerAuswaehlen(nullptr, 8, p), -1);
    QSize wieder;
    imFenster([&](QWidget *wnd) {
        auto *f = qobject_cast<TFO_AnsprechPartnerAuswahlAnzeigen01 *>(wnd);
        // Read in the second window before it closes; that window is a new one and can know the
        // size only from the storage.
        wieder = f->size();
        static_cast<QDialog *>(f)->done(ErgebnisAbgebrochen);
    });
    EXPECT_EQ(AnsprechpartnerAuswaehlen(nullptr, 8, p), -1);
    // The location is global, so it is cleared before the temporary folder disappears at the end
    // of the test.
    setFormStorageLocation({});
    EXPECT_EQ(wieder, QSize(930, 610));
}

} // namespace
