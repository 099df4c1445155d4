/*
 * Checks the contact editor's persons and addresses tabs, from the rules that link an address to
 * the delivery, invoice and marketing areas up to clicks and key presses in the open window. The
 * two TEST cases call the rule functions directly with plain numbers; the TEST_F cases share the
 * database rows laid down in SetUp. A windowed test first queues a step with aufTab or imFenster,
 * then calls KontaktBearbeiten, which opens the editor and lets the step run in it. Answers to
 * dialogs and steps for nested editors have to be queued before the action that needs them. Values
 * checked inside a step are the editor's unsaved state, while the SQL checks after
 * KontaktBearbeiten returns show what was saved.
 */
#include "ContactFixture.h"
#include "TestScreen.h"

#include "01_Stammdaten/01_Kontaktverwaltung/AnschriftZuordnung.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AdresseNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace ferolt::contacts;

namespace {

using Fenster = TFO_KontakteNeuBearbeiten01;

// Runs each row with address 5. The last row pair shows the edit rule: with the delivery link at 5
// the address keeps the delivery area, with the link at 6 it gets nothing. The row of kind 4 shows
// that the kind beats the open group: marketing is set although the delivery group is open and all
// three links hold 7.
TEST(AnschriftRegeln, TheAssignmentTableOfTheThreeModes)
{
    const struct
    {
        // The mode is 0 after creating, 1 for an explicit assignment and 2 after editing. Kinds
        // are 1 cross-area, 2 delivery, 3 invoice, 4 marketing. The fields del, inv and mkt are
        // the address IDs linked so far, 0 meaning none, and l, r, m are the expected targets in
        // the same order.
        int modus, art;
        AnschriftGruppe offen;
        int del, inv, mkt;
        bool l, r, m;
    } faelle[] = {
        // explicit: the kind, or the open group for a cross-area address
        {1, 2, agKeine, 0, 0, 0, true, false, false},
        {1, 1, agRechnung, 0, 0, 0, false, true, false},
        {1, 1, agKeine, 0, 0, 0, false, false, false},
        {1, 4, agLieferung, 7, 7, 7, false, false, true},
        // after creating: only where none is set
        {0, 3, agKeine, 0, 0, 0, false, true, false},
        {0, 3, agKeine, 0, 8, 0, false, false, false},
        // after editing: only where it is this address already
        {2, 2, agKeine, 5, 0, 0, true, false, false},
        {2, 2, agKeine, 6, 0, 0, false, false, false},
    };
    for (const auto &f : faelle) {
        const ZuordnungsZiele z = AnschriftZuordnungsZiele(f.modus, 5, f.art, f.offen, f.del, f.inv, f.mkt);
        // Mode and kind are printed on a failure because the loop variable alone would not tell
        // which row broke.
        EXPECT_EQ(z.Lieferung, f.l) << f.modus << ' ' << f.art;
        EXPECT_EQ(z.Rechnung, f.r) << f.modus << ' ' << f.art;
        EXPECT_EQ(z.Marketing, f.m) << f.modus << ' ' << f.art;
    }
    // The same mode and kind as the first table row, which sets the delivery area for address 5;
    // only the address ID of 0 makes the difference.
    EXPECT_FALSE(AnschriftZuordnungsZiele(1, 0, 2, agKeine, 0, 0, 0).irgendeins()) << "no address, nothing set";
}

TEST(AnschriftRegeln, DropsButtonsAndTheKindOfANewAddress)
{
    // A delivery address (kind 2) may not go to the invoice group, and the text for the refusal
    // names the address's own kind. A cross-area address (kind 1) fits all three groups, yet still
    // needs a group: agKeine is refused even for it.
    EXPECT_FALSE(AblageErlaubt(2, agRechnung));
    EXPECT_TRUE(AblageFehlerText(2).contains("(Lieferanschrift)"));
    for (AnschriftGruppe g : {agLieferung, agRechnung, agMarketing})
        EXPECT_TRUE(AblageErlaubt(1, g));
    EXPECT_TRUE(AblageErlaubt(3, agRechnung));
    EXPECT_FALSE(AblageErlaubt(1, agKeine));
    // With no group open a cross-area address has no obvious target, so the button offers a menu.
    // A delivery address has just one possible area, so the button assigns directly.
    const ZuordnenKnopf quer = ZuordnenKnopfFuer(1, agKeine);
    EXPECT_EQ(quer.Beschriftung, QString("Zuordnen als..."));
    EXPECT_TRUE(quer.MitMenue);
    const ZuordnenKnopf lieferung = ZuordnenKnopfFuer(2, agKeine);
    EXPECT_EQ(lieferung.Beschriftung, QString("Zuordnen"));
    EXPECT_FALSE(lieferung.MitMenue);
    // A new address takes the kind of the open group, here 3 for invoices, and falls back to
    // cross-area (1) when no group is open.
    EXPECT_EQ(VorbelegteArt(agRechnung), 3);
    EXPECT_EQ(VorbelegteArt(agKeine), 1);
}

// The view row of a person in the persons grid, -1 when not shown.
int personenZeile(Fenster *f, int id)
{
    // Group header rows count as view rows too, so the row kind is checked before the ID is read.
    // The result is therefore a view row for use with the view and its body, not the position of a
    // record: a header above a person shifts the number by one.
    grid::GridView *v = f->GridAnsprechpartnerView();
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Data && v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
            return r;
    return -1;
}

// The middle of a person's row in the grid, where a person clicks.
QPoint personenPunkt(Fenster *f, int id)
{
    f->GridAnsprechpartner()->show();
    grid::GridBody *b = f->GridAnsprechpartner()->body();
    const int zeile = personenZeile(f, id);
    // EXPECT is used because a fatal assertion cannot leave a function that returns a value. For a
    // person not shown the row is -1, which std::max turns into 0 so that the index stays valid;
    // the test is already marked as failed by then.
    EXPECT_GE(zeile, 0) << id;
    const int spalte = f->GridAnsprechpartnerView()->columnByFieldName(QStringLiteral("NAME1"))->sourceColumn();
    return b->visualRect(b->model()->index(std::max(zeile, 0), spalte)).center();
}

// A customer firm (1) with its main address 10 and main person 10 (made automatically), and two
// further persons; every right granted.
class KontaktPersonen : public ContactTest
{
protected:
    void SetUp() override
    {
        ContactTest::SetUp();
        installContactEditorWindow();
        // Grants every right by name. The hook sits in a service object reached through a free
        // function, so it would outlive the test; TearDown empties it again.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
        // Numbering template and the rule that refers to it through TEMPLATEID 100, both tied to
        // this test's database only.
        sql("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, "
            "PART2_ACTIVE, PART2_POSITION, PART3_ACTIVE, PART3_POSITION, PART4_ACTIVE, PART4_POSITION, PART5_ACTIVE, PART5_LABEL, "
            "PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) values (100, 0, -1, 'Kürzel', 0, 1, 0, -1, 0, -1, 0, -1, -1, "
            "'<NUMMER>', 4, 2, '-')");
        sql("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, "
            "PART1, PART2, SEPERATOR1) values (100, 'Kundennummern', 1, 100, 0, 0, 0, -1, 10001, 'K', '-')");
        kontakt(1, 1, 2, "K-1", "Firma");
        person(10, 1, 1, "Herr", "", "Haupt", "Hans");
        // This mark makes person 10 the automatic main person, which the deletion test expects to
        // survive even when it is selected together with others.
        sql("update BAS_CONTACT_PERSONS set AUTOCREATED = -1 where ID = 10");
        // The third argument is the responsibility: Lena (2) belongs to deliveries, Quirin (1) is
        // cross-area. The addresses below follow the same numbering for their kind, so 20 is a
        // delivery address and 21 a cross-area one. Many expected counts in the tests rest on this
        // mix.
        person(11, 1, 2, "Frau", "", "Liefer", "Lena");
        person(12, 1, 1, "Herr", "", "Quer", "Quirin");
        anschrift(20, 1, 2, "Lieferweg 1", "Hamburg");
        anschrift(21, 1, 1, "Querweg 2", "Bremen");
        // A fatal failure here skips the test body, but GoogleTest still runs TearDown, which
        // releases the session data.
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        // The hooks are emptied and the session data released before the base class tears down
        // what they may still lean on.
        kontaktEditorDienste().FensterAnzeigen = {};
        gridAktionsDienste().rechtErteilt = {};
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Only queues the step; nothing happens until the test calls KontaktBearbeiten. The tab getter
    // and the step are captured by value because the queued lambda runs after this method has
    // returned.
    void aufTab(QWidget *(Fenster::*tab)() const, std::function<void(Fenster *)> schritt)
    {
        imFenster([tab, schritt](QWidget *w) {
            auto *f = qobject_cast<Fenster *>(w);
            ASSERT_NE(f, nullptr);
            f->RzPageControlKontaktdaten()->setCurrentWidget((f->*tab)());
            // setCurrentWidget reports no result, so the switch is checked before the step works
            // on a tab that is not in front.
            ASSERT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), (f->*tab)());
            schritt(f);
            // The editor has to be closed for KontaktBearbeiten to return. A step may have saved
            // and closed it already, hence the first check; if saving leaves the window open, the
            // second one cancels it. A failed ASSERT inside the step leaves only the step, so this
            // closing still runs.
            if (f->isVisible())
                f->ActionSpeichern()->trigger();
            if (f->isVisible())
                f->ButtonAbbrechen()->click();
        });
    }
    // Selects list entries by the ID stored under Qt::UserRole, without mouse events. IDs that are
    // not in the list are passed over silently. With several hits the current item is the last one
    // in list order, whatever the order of the IDs.
    static void waehlen(QListWidget *l, std::initializer_list<int> ids)
    {
        l->clearSelection();
        for (int i = 0; i < l->count(); ++i)
            for (int id : ids)
                if (l->item(i)->data(Qt::UserRole).toInt() == id) {
                    l->item(i)->setSelected(true);
                    // The Select flag adds the item to the selection; the default command could
                    // drop the entries selected in earlier rounds.
                    l->setCurrentItem(l->item(i), QItemSelectionModel::Select);
                }
    }
    // The persons clicked in the grid, the further ones with Ctrl, as a person selects them.
    static void waehlen(Fenster *f, std::initializer_list<int> ids)
    {
        bool erste = true;
        for (int id : ids) {
            // The first click carries no modifier and so replaces any earlier selection, the
            // following ones add to it with Ctrl. The point is worked out anew for each person.
            QTest::mouseClick(f->GridAnsprechpartner()->body()->viewport(), Qt::LeftButton, erste ? Qt::KeyboardModifiers{} : Qt::ControlModifier,
                              personenPunkt(f, id));
            erste = false;
        }
    }
    // Reads the database, so persons deleted in the open editor still count until the contact is
    // saved.
    int personen() { return zahl("select count(*) from BAS_CONTACT_PERSONS where CONTACTID = 1"); }
};

TEST_F(KontaktPersonen, TheAutomaticMainPersonStaysAndTheOthersGo)
{
    aufTab(&Fenster::TabSheetAnsprechpartner, [this](Fenster *f) {
        waehlen(f, {10});
        // Two answers for one deletion: Yes to the question, Ok to the message that the automatic
        // person stays. The record count remains 3.
        dialoge->queue(ferolt::ui::ButtonYes);
        dialoge->queue(ferolt::ui::ButtonOk);
        f->ActionAnsprechpartnerLoeschen()->trigger();
        EXPECT_TRUE(dialoge->last().text.startsWith("Beim ausgewählten Datensatz")) << dialoge->last().text.toStdString();
        EXPECT_EQ(f->GridAnsprechpartnerView()->recordCount(), 3);
        // A mixed selection is not refused as a whole: 11 and 12 go, 10 stays, so the count falls
        // from 3 to 1 and the message uses the plural wording.
        waehlen(f, {10, 11, 12});
        dialoge->queue(ferolt::ui::ButtonYes);
        dialoge->queue(ferolt::ui::ButtonOk);
        f->ActionAnsprechpartnerLoeschen()->trigger();
        EXPECT_TRUE(dialoge->last().text.startsWith("Bei einem der ausgewählten Datensätze"));
        EXPECT_EQ(f->GridAnsprechpartnerView()->recordCount(), 1);
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(personen(), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_PERSONS where ID = 10"), 1);
}

// F4 deletes the clicked person on the persons tab and the clicked address on the addresses tab,
// as the action lists of both tabs name it; on the base data it deletes nothing.
TEST_F(KontaktPersonen, F4DeletesTheClickedPersonOrAddressOnItsTab)
{
    aufTab(&Fenster::TabSheetAnsprechpartner, [this](Fenster *f) {
        waehlen(f, {11});
        // Remembers how many dialogs have been asked so far. A higher number after F4 proves that
        // the key reached the delete action, which a queued but unused answer would not show.
        const int fragen = int(dialoge->requests().size());
        dialoge->queue(ferolt::ui::ButtonYes);
        QTest::keyClick(f->GridAnsprechpartner()->body()->viewport(), Qt::Key_F4);
        ASSERT_GT(int(dialoge->requests().size()), fragen) << "F4 asked nothing";
        EXPECT_EQ(f->GridAnsprechpartnerView()->recordCount(), 2);
        EXPECT_EQ(personenZeile(f, 11), -1);
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_PERSONS where ID = 11"), 0);
    aufTab(&Fenster::TabSheetAdressen, [this](Fenster *f) {
        QListWidget *l = f->ListeAnschriften();
        f->show();
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->data(Qt::UserRole).toInt() == 21)
                QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
        // Makes sure the click really hit address 21 before F4 is pressed; otherwise another
        // address could be deleted and the count of 1 would still fit.
        ASSERT_NE(l->currentItem(), nullptr);
        ASSERT_EQ(l->currentItem()->data(Qt::UserRole).toInt(), 21);
        dialoge->queue(ferolt::ui::ButtonYes);
        QTest::keyClick(l->viewport(), Qt::Key_F4);
        EXPECT_EQ(l->count(), 1) << dialoge->last().text.toStdString();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_ADDRESSES where ID = 21"), 0);
    aufTab(&Fenster::TabSheetBasisdaten, [this](Fenster *f) {
        const int fragen = int(dialoge->requests().size());
        // No answer is queued here, and the unchanged number of requests shows that F4 does not
        // even ask on the base data.
        QTest::keyClick(f->RzPageControlKontaktdaten()->currentWidget(), Qt::Key_F4);
        EXPECT_EQ(int(dialoge->requests().size()), fragen);
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    // Of persons 10, 11 and 12 only 11 is gone, and of addresses 10, 20 and 21 only 21, so two of
    // each remain after the third save.
    EXPECT_EQ(personen(), 2);
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_ADDRESSES where CONTACTID = 1"), 2);
}

TEST_F(KontaktPersonen, TheOnlyDeliveryPersonBecomesTheStandardAndLeavesItOnANewResponsibility)
{
    // The delivery list then holds the empty entry and Lena alone.
    sql("update BAS_CONTACT_PERSONS set RESPONSIBILITY = 4 where ID = 12");
    // Calls the two methods directly instead of going through the person's editor. Lena is the
    // only choice in the delivery list, so she is preset in DEL_PERSONID; responsibility 3 then
    // takes her out of that area and the link falls back to 0.
    aufTab(&Fenster::TabSheetAnsprechpartner, [](Fenster *f) {
        db::FbQuery &k = *f->DM().IBOQueryKontakte;
        ASSERT_EQ(f->StandardAnsprechpartnerLieferungen()->count(), 2);
        f->StandardAnsprechpartnerVorbelegen(11);
        EXPECT_EQ(k.field("DEL_PERSONID").asInteger(), 11);
        // Responsibility now invoices: no longer the delivery standard.
        f->standardAnsprechpartnerNachZustaendigkeit(11, 3);
        EXPECT_EQ(k.field("DEL_PERSONID").asInteger(), 0);
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
}

TEST_F(KontaktPersonen, ASecondDeliveryPersonDoesNotBecomeTheStandardByItself)
{
    // Zacharias shares responsibility 2 with Lena, so the delivery area has more than one
    // candidate and DEL_PERSONID must stay 0.
    person(13, 1, 2, "Herr", "", "Zweit", "Zacharias");
    aufTab(&Fenster::TabSheetAnsprechpartner, [](Fenster *f) {
        f->StandardAnsprechpartnerVorbelegen(13);
        EXPECT_EQ(f->DM().IBOQueryKontakte->field("DEL_PERSONID").asInteger(), 0);
    });
    KontaktBearbeiten(nullptr, 1, true, true);
}

TEST_F(KontaktPersonen, TheMainAddressIsNotListedAndGroupsTakeTheirAddresses)
{
    aufTab(&Fenster::TabSheetAdressen, [](Fenster *f) {
        QListWidget *l = f->ListeAnschriften();
        for (int i = 0; i < l->count(); ++i)
            EXPECT_NE(l->item(i)->data(Qt::UserRole).toInt(), 10) << "the main address is edited on the base data";
        EXPECT_EQ(l->count(), 2);
        // Its card shows it as leaving the base data stored it, with the firm's name.
        EXPECT_EQ(f->HauptanschriftKarte()->text(), QStringLiteral("Firma, Hauptstraße 1, Berlin")) << "its card shows it";
        // The button's text follows the selected address: 21 is cross-area and needs a choice of
        // area, 20 can only be a delivery address.
        waehlen(l, {21});
        EXPECT_EQ(f->ButtonZuordnen()->text(), QString("Zuordnen als..."));
        waehlen(l, {20});
        EXPECT_EQ(f->ButtonZuordnen()->text(), QString("Zuordnen"));
        // A delivery address assigned with no group open opens the delivery group.
        f->ActionAnschriftZuordnen()->trigger();
        db::FbQuery &k = *f->DM().IBOQueryKontakte;
        EXPECT_EQ(k.field("DEL_ADDRESSID").asInteger(), 20);
        EXPECT_EQ(f->AufgeklappteGruppeErmitteln(), int(agLieferung));
        // The invoice group: only cross-area and invoice addresses; at most one group open.
        f->GruppenKnoepfe()[1]->click();
        EXPECT_EQ(f->AufgeklappteGruppeErmitteln(), int(agRechnung));
        EXPECT_FALSE(f->GruppenKnoepfe()[0]->isChecked());
        // Address 21 alone remains, since 20 is a delivery address and does not belong in the
        // invoice group.
        EXPECT_EQ(l->count(), 1);
        EXPECT_TRUE(f->AnschriftZuordnen(0, 21, 1, 0, true) == false) << "mode 0 sets no cross-area address";
        // Mode 1 takes the open group as the target for a cross-area address, here invoices, so 21
        // lands in INV_ADDRESSID.
        EXPECT_TRUE(f->AnschriftZuordnen(1, 21, 1, 0, true));
        EXPECT_EQ(k.field("INV_ADDRESSID").asInteger(), 21);
        // Removes only the link of the open invoice group. The delivery link set earlier survives,
        // as the value 20 read after saving confirms.
        f->ActionAnschriftzuordnungAufheben()->trigger();
        EXPECT_EQ(k.field("INV_ADDRESSID").asInteger(), 0);
        // Closing the open group leaves none open.
        f->GruppenKnoepfe()[1]->click();
        EXPECT_EQ(f->AufgeklappteGruppeErmitteln(), int(agKeine));
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(zahl("select DEL_ADDRESSID from BAS_CONTACTS where ID = 1"), 20);
}

TEST_F(KontaktPersonen, DroppingADeliveryAddressOnTheInvoiceGroupIsRefused)
{
    aufTab(&Fenster::TabSheetAdressen, [](Fenster *f) {
        db::FbQuery &k = *f->DM().IBOQueryKontakte;
        // Compared with the value before the drop rather than a fixed number, because the point is
        // that a refused drop leaves the invoice link untouched.
        const int rechnung = k.field("INV_ADDRESSID").asInteger();
        EXPECT_FALSE(f->AnschriftAblegen(agRechnung, 20));
        EXPECT_TRUE(f->BalloonHintInformation()->text().contains("(Lieferanschrift)"));
        EXPECT_EQ(k.field("INV_ADDRESSID").asInteger(), rechnung);
        // A cross-area address goes to whichever group it is dropped on.
        EXPECT_TRUE(f->AnschriftAblegen(agMarketing, 21));
        EXPECT_EQ(k.field("MARKETING_ADDRESSID").asInteger(), 21);
        EXPECT_EQ(f->AufgeklappteGruppeErmitteln(), int(agMarketing));
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(zahl("select MARKETING_ADDRESSID from BAS_CONTACTS where ID = 1"), 21);
}

TEST_F(KontaktPersonen, DraggingTheMainAddressCardSaysWhereItIsEdited)
{
    aufTab(&Fenster::TabSheetAdressen, [](Fenster *f) {
        QLabel *karte = f->HauptanschriftKarte();
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ferolt::ui::BalloonHint *hinweis = f->BalloonHintInformation();
        // A click alone shows nothing.
        QTest::mouseClick(karte, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(hinweis->isShowing());
        QTest::mousePress(karte, Qt::LeftButton, {}, QPoint(5, 5));
        // Moving 35 pixels across and 7 down with the button held is what sets this apart from the
        // plain click above, which must not bring up the hint.
        QTest::mouseMove(karte, QPoint(40, 12));
        QTest::mouseRelease(karte, Qt::LeftButton, {}, QPoint(40, 12));
        ASSERT_TRUE(hinweis->isShowing());
        EXPECT_EQ(hinweis->control(), karte);
        // The comparison is exact, including the mixed order of line feed and carriage return, so
        // a tidied line break in the hint text would fail here.
        EXPECT_EQ(hinweis->text(), QStringLiteral("Die Hauptanschrift wird an dieser Stelle nur zur Einsicht\n\rangezeigt. Sie wird auf der "
                                                  "Registerkarte \"Basisdaten\"\n\rbearbeitet und braucht im Bereich für abweichende\r\n"
                                                  "Anschriften nicht extra hinterlegt zu werden."));
        EXPECT_EQ(f->DM().IBOQueryKontakte->field("DEL_ADDRESSID").asInteger(), 0) << "nothing is assigned";
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(zahl("select DEL_ADDRESSID from BAS_CONTACTS where ID = 1"), 0);
}

// Opens the row's editor by a double click on it (persons or addresses tab).
void doppelklicken(QListWidget *l, int id)
{
    // Queue the step for the editor before calling this, since the double click opens it and the
    // callers read the results right afterwards. A missing entry ends only this helper, not the
    // calling test.
    QListWidgetItem *eintrag = nullptr;
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->data(Qt::UserRole).toInt() == id)
            eintrag = l->item(i);
    ASSERT_NE(eintrag, nullptr);
    // An entry scrolled out of view would have a rectangle outside the viewport, and the clicks
    // would miss it.
    l->scrollToItem(eintrag);
    const QPoint punkt = l->visualItemRect(eintrag).center();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, punkt);
}

void personDoppelklicken(Fenster *f, int personID)
{
    const QPoint punkt = personenPunkt(f, personID);
    QWidget *flaeche = f->GridAnsprechpartner()->body()->viewport();
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, punkt);
    QTest::mouseDClick(flaeche, Qt::LeftButton, {}, punkt);
}

// A closed pick list moved by the arrow keys to the entry of the value.
void perTastenWaehlen(ferolt::ui::ImageComboBox *k, int wert)
{
    // Each round compares the current index with that of the wanted value: from index 1 to index 2
    // it presses Down, from 3 to 2 Up. A value missing from the list has index -1, so Up is
    // pressed until the limit of 20 ends the loop and the assertion fails.
    k->setFocus();
    for (int n = 0; n < 20 && k->value().toInt() != wert; ++n)
        QTest::keyClick(k, k->currentIndex() < k->findData(wert) ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(k->value().toInt(), wert);
}

void neuTippen(QLineEdit *e, const QString &text)
{
    e->setFocus();
    // Typing replaces the selected old text; without this the new text would be inserted into it.
    // The closing Tab leaves the field as a user would, so that handling tied to the end of
    // editing can run.
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

// The surname changed in the person's editor is the private customer's name: taken into the
// contact at once and kept through two saves of the contact.
TEST_F(KontaktPersonen, APrivateCustomersSurnameEditedInThePersonsEditorIsKeptThroughTwoSaves)
{
    kontakt(3, 1, 1, "K-10002", "Weber", "Klara");
    person(30, 3, 1, "Frau", "", "Weber", "Klara", 2);
    sql("update BAS_CONTACT_PERSONS set AUTOCREATED = -1 where ID = 30");
    // Expectations inside a step are silently missing if the step never runs. The flag is set
    // after the double click and checked once the editor has closed, so such a run fails.
    bool gesehen = false;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        ASSERT_NE(f, nullptr);
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetAnsprechpartner());
        // Queued from within the outer step and used when the double click below opens the
        // person's editor.
        imFenster([](QWidget *w) {
            auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
            ASSERT_NE(e, nullptr);
            neuTippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral("Weber-Lang"));
            e->SpeichernAktion()->trigger();
        });
        personDoppelklicken(f, 30);
        gesehen = true;
        EXPECT_EQ(f->Nachname()->text(), QStringLiteral("Weber-Lang")) << "the base data show the person's new name";
        f->ButtonSpeichern()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 3, true, true), 3);
    EXPECT_TRUE(gesehen);
    // Opened again and saved once more without a change.
    imFenster([](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->Nachname()->text(), QStringLiteral("Weber-Lang"));
        f->ButtonSpeichern()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 3, true, true), 3);
    // No step may be left waiting, which would mean that one of the expected windows did not open.
    EXPECT_EQ(fenster.pending(), 0);
    // Person and contact keep the name separately, so both tables are read: the surname must have
    // reached both, with the first name unchanged.
    EXPECT_EQ(text("select NAME1 || ', ' || NAME2 from BAS_CONTACT_PERSONS where ID = 30"), QStringLiteral("Weber-Lang, Klara"));
    EXPECT_EQ(text("select NAME1 || ', ' || NAME2 from BAS_CONTACTS where ID = 3"), QStringLiteral("Weber-Lang, Klara"));
}

// A firm's main person edited there: the base data's person group and the preview follow at once.
TEST_F(KontaktPersonen, AFirmsMainPersonEditedThereShowsOnTheBaseDataAtOnce)
{
    // Ties the main address to person 10, whose new name the preview of that address is expected
    // to show.
    sql("update BAS_CONTACT_ADDRESSES set PERSONID = 10 where ID = 10");
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<Fenster *>(w);
        ASSERT_NE(f, nullptr);
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetAnsprechpartner());
        imFenster([](QWidget *w) {
            auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
            ASSERT_NE(e, nullptr);
            neuTippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral("Hauptmann"));
            neuTippen(e->Feld(QStringLiteral("FIRM_POSITION")), QStringLiteral("Einkauf"));
            e->SpeichernAktion()->trigger();
        });
        personDoppelklicken(f, 10);
        EXPECT_EQ(f->HauptNachname()->text(), QStringLiteral("Hauptmann"));
        EXPECT_EQ(f->HauptPosition()->text(), QStringLiteral("Einkauf"));
        EXPECT_TRUE(f->VorschauHauptanschrift()->text().contains(QStringLiteral("Hauptmann"))) << f->VorschauHauptanschrift()->text().toStdString();
        // Unlike with a private customer, the surname of a firm's person must not spill over into
        // the contact's own name.
        EXPECT_EQ(f->Firmenname()->text(), QStringLiteral("Firma")) << "the firm keeps its name";
        f->ButtonSpeichern()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(fenster.pending(), 0);
    EXPECT_EQ(text("select NAME1 || '/' || FIRM_POSITION from BAS_CONTACT_PERSONS where ID = 10"), QStringLiteral("Hauptmann/Einkauf"));
    EXPECT_EQ(text("select NAME1 from BAS_CONTACTS where ID = 1"), QStringLiteral("Firma"));
}

// The address editor's category and person as the contact's links see them: an assigned delivery
// address turned into an invoice address is no longer the delivery address (with its person) and
// shows in the invoice group; a new person of an assigned address becomes the area's person; an
// unchanged one leaves the area's person as it is.
TEST_F(KontaktPersonen, AnAddressesKindAndPersonChangedInItsEditorReachTheContactsLinks)
{
    const struct
    {
        // In neuePerson, -1 leaves the person's list untouched. The first case clears the delivery
        // link with its person, yet INV_ADDRESSID stays 10: after an edit an address does not push
        // another one out of an area. In the third case the area keeps person 12 although the
        // address itself names none.
        const char *fall;
        int neueArt, neuePerson;
        int del, delPerson, inv, invPerson;
        int gruppe;
    } faelle[] = {
        {"delivery address made an invoice address", 3, 0, 0, 0, 10, 0, agRechnung},
        {"a delivery person chosen for it", 2, 11, 20, 11, 10, 0, agLieferung},
        {"its person left as it is", 2, -1, 20, 12, 10, 0, agLieferung},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        // Each case saves its changes, so links, kind and person are put back first; after the
        // first case address 20 would otherwise still be an invoice address.
        sql("update BAS_CONTACTS set DEL_ADDRESSID = 20, DEL_PERSONID = 12, INV_ADDRESSID = 10, INV_PERSONID = 0 where ID = 1");
        sql("update BAS_CONTACT_ADDRESSES set ADDRESS_KIND = 2, PERSONID = 0, ZIPCODE = '20095' where ID = 20");
        bool gesehen = false;
        aufTab(&Fenster::TabSheetAdressen, [&](Fenster *w) {
            // The delivery group open: its address is listed there.
            w->GruppenKnoepfe()[0]->click();
            ASSERT_EQ(w->AufgeklappteGruppeErmitteln(), int(agLieferung));
            imFenster([&](QWidget *d) {
                auto *e = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(d);
                ASSERT_NE(e, nullptr);
                perTastenWaehlen(e->Kategorie(), f.neueArt);
                if (f.neuePerson >= 0)
                    perTastenWaehlen(e->Ansprechpartner(), f.neuePerson);
                e->SpeichernAktion()->trigger();
                gesehen = true;
            });
            doppelklicken(w->ListeAnschriften(), 20);
            db::FbQuery &k = *w->DM().IBOQueryKontakte;
            EXPECT_EQ(k.field("DEL_ADDRESSID").asInteger(), f.del);
            EXPECT_EQ(k.field("DEL_PERSONID").asInteger(), f.delPerson);
            EXPECT_EQ(k.field("INV_ADDRESSID").asInteger(), f.inv);
            EXPECT_EQ(w->AufgeklappteGruppeErmitteln(), f.gruppe) << "the group of the address's kind is open";
            ASSERT_NE(w->ListeAnschriften()->currentItem(), nullptr);
            EXPECT_EQ(w->ListeAnschriften()->currentItem()->data(Qt::UserRole).toInt(), 20) << "the edited address stays the current one";
            // One comparison covers both directions: the delivery card is empty exactly when the
            // case expects no delivery address.
            EXPECT_EQ(w->GruppenAnschriften()[0]->text().isEmpty(), f.del == 0) << "the delivery card";
            // Saves within the step; aufTab saves again only if the window is still visible.
            w->ActionSpeichern()->trigger();
        });
        EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(zahl("select ADDRESS_KIND from BAS_CONTACT_ADDRESSES where ID = 20"), f.neueArt);
        // Joins the four links into one text, so a failure shows them together; the first case
        // expects 0/0/10/0.
        EXPECT_EQ(text("select DEL_ADDRESSID || '/' || DEL_PERSONID || '/' || INV_ADDRESSID || '/' || INV_PERSONID from BAS_CONTACTS where ID = 1"),
                  QStringLiteral("%1/%2/%3/%4").arg(f.del).arg(f.delPerson).arg(f.inv).arg(f.invPerson));
    }
}

// The persons tab lists each person with position, numbers and e-mail, grouped by responsibility;
// its pop-up edits, deletes and offers the view options; two selected persons cannot be edited at
// once; after an edit the edited person stays the current row.
TEST_F(KontaktPersonen, ThePersonsTabShowsTheirColumnsGroupedByResponsibilityWithItsViewOptions)
{
    sql("update BAS_CONTACT_PERSONS set FIRM_POSITION = 'Lager', PHONE1 = '040 123', MOBILE = '0170 1', EMAIL1 = 'lena@firma.example' "
        "where ID = 11");
    aufTab(&Fenster::TabSheetAnsprechpartner, [this](Fenster *f) {
        grid::GridView *v = f->GridAnsprechpartnerView();
        QStringList spalten;
        for (grid::GridColumn *c : v->visibleColumns())
            spalten << c->caption();
        // Compares the whole list, so a changed order or an extra visible column fails as well as
        // a missing one.
        EXPECT_EQ(spalten, (QStringList{"Anrede", "Titel", "Nachname", "Vorname", "Position", "Telefon 1", "Handy", "Fax", "E-Mail 1"}));
        QStringList gruppen;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Group)
                gruppen << v->groupCaption(r);
        // Hans and Quirin share the cross-area group and Lena has the delivery group to herself,
        // which makes two headers for three persons.
        ASSERT_EQ(gruppen.size(), 2) << gruppen.join(" | ").toStdString();
        EXPECT_TRUE(gruppen[0].contains("Bereichsübergreifend")) << gruppen[0].toStdString();
        EXPECT_TRUE(gruppen[1].contains("Lieferungen")) << gruppen[1].toStdString();
        const int lena = personenZeile(f, 11);
        ASSERT_GE(lena, 0);
        // The first element spells out std::pair so that the list's type can be deduced; the
        // braces after it convert to that type.
        for (const auto &[feld, wert] : {std::pair{"FIRM_POSITION", "Lager"}, {"PHONE1", "040 123"}, {"MOBILE", "0170 1"},
                                         {"EMAIL1", "lena@firma.example"}})
            EXPECT_EQ(v->displayText(lena, v->columnByFieldName(QLatin1String(feld))), QString::fromUtf8(wert)) << feld;

        // The pop-up: edit, delete, and the view options of the grid.
        emit f->PopupMenuAnsprechpartner()->aboutToShow();
        QStringList eintraege;
        QMenu *ansicht = nullptr;
        for (QAction *a : f->PopupMenuAnsprechpartner()->actions()) {
            eintraege << a->text();
            if (a->menu() && a->text() == QStringLiteral("Ansicht-Optionen"))
                ansicht = a->menu();
        }
        EXPECT_TRUE(eintraege.contains("Bearbeiten...") && eintraege.contains("Löschen")) << eintraege.join(" | ").toStdString();
        ASSERT_NE(ansicht, nullptr) << eintraege.join(" | ").toStdString();
        EXPECT_FALSE(ansicht->actions().isEmpty());

        waehlen(f, {11, 12});
        EXPECT_FALSE(f->ActionAnsprechpartnerBearbeiten()->isEnabled()) << "two persons cannot be edited at once";
        EXPECT_TRUE(f->ActionAnsprechpartnerLoeschen()->isEnabled());

        // Quirin edited and saved: his row stays the current one.
        imFenster([](QWidget *w) {
            auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
            ASSERT_NE(e, nullptr);
            neuTippen(e->Feld(QStringLiteral("FIRM_POSITION")), QStringLiteral("Vertrieb"));
            e->SpeichernAktion()->trigger();
        });
        personDoppelklicken(f, 12);
        // The row is looked up again by ID, because an edit may reorder the grid and an index
        // taken before it could point to someone else.
        EXPECT_EQ(v->focusedRowIndex(), personenZeile(f, 12));
        EXPECT_EQ(v->displayText(personenZeile(f, 12), v->columnByFieldName(QStringLiteral("FIRM_POSITION"))), QStringLiteral("Vertrieb"));
        // The double click has reduced the selection of two to Quirin alone, so editing is
        // possible again.
        EXPECT_TRUE(f->ActionAnsprechpartnerBearbeiten()->isEnabled());
        testsupport::bildSichern(f, "328-persons-tab");
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
}

} // namespace
