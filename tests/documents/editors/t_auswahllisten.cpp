/*
 * Checks how a document head's pick lists write a choice back to the head row, on a real database
 * row and real combo boxes. The fixture opens quote 1 as an editable query and gives it to a
 * PickListController; liste builds and attaches a box, and waehlen plays the user's pick. Besides
 * plain values the lists hold special items: -1 and "-n-" ask for a new entry, -2 and "-t-" are
 * separators. The controller reads write protection and language through callbacks, so a test can
 * change them at any time. The last test needs no database and checks the specs of other document
 * kinds.
 */
#include "EditorsFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "documents/editors/DocumentLookupRowDialog.h"
#include "documents/editors/PickListController.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QLineEdit>

using namespace ferolt::documenteditors;

namespace {

// A quote head in the test's transaction with its lists, as a frame holds them.
class HeadPickLists : public EditorsTest
{
protected:
    void SetUp() override
    {
        EditorsTest::SetUp();
        sql("insert into SUP_OFFER_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (1, 'Standard', -1)");
        sql("insert into SUP_OFFER_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (2, 'Messe', 0)");
        sql("insert into SUP_OFFER_STATES (ID, LABEL_L01, DEFAULT_STATE) values (1, 'Offen', -1)");
        // The generators start above the IDs inserted by hand, so a row made by a dialog can't
        // collide with them: the next ID drawn is 11.
        sql("set generator SUP_OFF_CAT_PRIMARYKEY to 10");
        sql("set generator SUP_OFF_STATES_PRIMARYKEY to 10");
        sql("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (1, 'Herr', 'Mr')");
        // Category and state are stored as IDs, the salutation as its text. The tests rely on this
        // difference, since ID lists and text lists treat separators and write protection
        // differently.
        sql("insert into MOV_OFFERS (ID, OFFER_CATEGORY, OFFER_STATE, SALUTATION) values (1, 2, 1, 'Herr')");
        sitzungLaden();
        kopf = std::make_unique<db::FbQuery>(&dm->IB_ConnectionMain, trans.get());
        kopf->sql() << QStringLiteral("select * from MOV_OFFERS where (ID = 1)");
        // A live query can be edited, which lets the controller write picks straight into the
        // head's fields.
        kopf->setLive(true);
        kopf->open();
        PickListController::Document d;
        // The controller gets a bare pointer to the query, which stays owned by the fixture and
        // therefore has to outlive the controller.
        d.head = kopf.get();
        d.transaction = [this] { return trans.get(); };
        d.readOnly = [this] { return schreibschutz; };
        d.language = [this] { return sprache; };
        d.shown = [this] { ++gezeigt; };
        listen = std::make_unique<PickListController>(d);
    }
    // The controller goes first because it points to kopf, and kopf goes before the base class
    // ends the test since it reads through the test's transaction. The entry dialogs are global
    // and may hold lambdas that refer to a finished test's local variables, so they are emptied
    // too.
    void TearDown() override
    {
        listen.reset();
        kopf.reset();
        ferolt::contacts::lookupEntryDialogs() = {};
        EditorsTest::TearDown();
    }
    // A box of the list, filled for the head's value.
    ferolt::ui::ImageComboBox *liste(HeadPickList welche, PickListSpec *aenderung = nullptr)
    {
        PickListSpec s = headPickListSpec(0, welche);
        if (aenderung)
            s.takeOver = aenderung->takeOver;
        auto *box = new ferolt::ui::ImageComboBox;
        boxen.emplace_back(box);
        ferolt::ui::PickItemList items;
        const db::Field &f = kopf->field(s.column);
        // An ID list is told the head's current ID when it is filled, a text list gets 0 in its
        // place. The last argument picks the language of the labels, so sprache has to be set
        // before this call.
        s.refill(items, s.kind == PickListSpec::Kind::Ids ? f.asInteger() : 0, sprache);
        box->setItems(items);
        box->setValue(s.kind == PickListSpec::Kind::Ids ? QVariant(f.asInteger()) : QVariant(f.asString()));
        listen->attach(box, s);
        return box;
    }
    // The user picks the item of that value.
    static void waehlen(ferolt::ui::ImageComboBox *box, const QVariant &wert)
    {
        // The special items are found by value like any other. If the value is missing, the
        // assertion marks the test as failed but returns from this helper only.
        const int i = box->items().indexOfValue(wert);
        ASSERT_GE(i, 0) << wert.toString().toStdString();
        box->setCurrentIndex(i);
        // QComboBox sends activated for a user's action and not for setCurrentIndex, so the signal
        // is sent by hand.
        emit box->activated(i);
    }

    std::unique_ptr<db::FbQuery> kopf;
    std::unique_ptr<PickListController> listen;
    std::vector<std::unique_ptr<ferolt::ui::ImageComboBox>> boxen;
    bool schreibschutz = false;
    int sprache = 1;
    // Counts the controller's calls of the shown callback.
    int gezeigt = 0;
};

TEST_F(HeadPickLists, ANewCategoryCancelledKeepsTheOldOneAndSavedIsSelectedAndGoesWithTheDocument)
{
    ferolt::ui::ImageComboBox *box = liste(HeadPickList::Kategorie);
    // The answer to the dialog is arranged before the pick, because waehlen doesn't return until
    // the dialog has been closed.
    imFenster<DocumentLookupRowDialog>([](DocumentLookupRowDialog *f) { f->abbrechenAction()->trigger(); });
    waehlen(box, -1);
    // Picking -1 moved the box to the new-entry item; after the cancel both the head and the box
    // have to be back at category 2.
    EXPECT_EQ(kopf->field(QStringLiteral("OFFER_CATEGORY")).asInteger(), 2);
    EXPECT_EQ(box->value().toInt(), 2);

    imFenster<DocumentLookupRowDialog>([&](DocumentLookupRowDialog *f) {
        tippen(f->cxDBTextEditName, QStringLiteral("Ausschreibung"));
        f->speichernAction()->trigger();
    });
    waehlen(box, -1);
    // The new row has the highest ID, since its generator started at 10 and the rows made by hand
    // are 1 and 2.
    const int neu = wert(QStringLiteral("select max(ID) from SUP_OFFER_CATEGORIES")).toInt();
    EXPECT_GT(neu, 10);
    EXPECT_EQ(kopf->field(QStringLiteral("OFFER_CATEGORY")).asInteger(), neu);
    EXPECT_EQ(box->value().toInt(), neu);
    EXPECT_EQ(box->currentText(), QStringLiteral("Ausschreibung"));
    // Two picks were made, one cancelled and one saved, and the count has to be 2.
    EXPECT_EQ(gezeigt, 2);
    // Until the post the choice exists only in the query's edit buffer, where a select on the
    // table wouldn't find it.
    kopf->post();
    EXPECT_EQ(wert(QStringLiteral("select OFFER_CATEGORY from MOV_OFFERS where ID = 1")).toInt(), neu);
    // Cancelling the document takes the new category with it.
    kopf.reset();
    // The dialog wrote its row in the document's own transaction, so a single rollback removes the
    // row together with the head's reference to it.
    trans->rollback();
    EXPECT_FALSE(festerWert(QStringLiteral("select ID from SUP_OFFER_CATEGORIES where ID = %1").arg(neu)).isValid());
}

TEST_F(HeadPickLists, ANewStateFromTheDocumentOffersNoDays)
{
    ferolt::ui::ImageComboBox *box = liste(HeadPickList::Status);
    // Starts as true, so the test also fails if the dialog never opens.
    bool tageSichtbar = true;
    imFenster<DocumentLookupRowDialog>([&](DocumentLookupRowDialog *f) {
        // isVisibleTo asks whether the panel would show once the dialog does, so the answer
        // doesn't depend on the dialog already being on screen.
        tageSichtbar = f->RzPanelAnzahlTage->isVisibleTo(f);
        tippen(f->cxDBTextEditName, QStringLiteral("Verhandlung"));
        f->speichernAction()->trigger();
    });
    waehlen(box, -1);
    EXPECT_FALSE(tageSichtbar);
    EXPECT_EQ(kopf->field(QStringLiteral("OFFER_STATE")).asInteger(), 11);
    // The duration has to stay null, which is different from a duration of 0 days.
    EXPECT_TRUE(wert(QStringLiteral("select DURATION from SUP_OFFER_STATES where ID = 11")).isNull());
}

TEST_F(HeadPickLists, TheSeparatorKeepsAnIdAndEmptiesAText)
{
    sql("update MOV_OFFERS set OFFER_CATEGORY = null where ID = 1");
    // kopf was opened before the update and would otherwise go on showing category 2.
    kopf->refresh();
    ferolt::ui::ImageComboBox *kategorie = liste(HeadPickList::Kategorie);
    ferolt::ui::ImageComboBox *anrede = liste(HeadPickList::Anrede);
    waehlen(kategorie, -2);
    EXPECT_FALSE(kopf->field(QStringLiteral("OFFER_CATEGORY")).isNull()) << "a null ID becomes the choose item";
    EXPECT_EQ(kopf->field(QStringLiteral("OFFER_CATEGORY")).asInteger(), 0);
    waehlen(anrede, QStringLiteral("-t-"));
    EXPECT_TRUE(kopf->field(QStringLiteral("SALUTATION")).isNull());
    // A real item picked after the separator is stored as usual, so the 0 left by the separator
    // doesn't stick.
    waehlen(kategorie, 1);
    EXPECT_EQ(kopf->field(QStringLiteral("OFFER_CATEGORY")).asInteger(), 1);
}

TEST_F(HeadPickLists, ANewSalutationInAnEnglishDocumentIsWrittenInEnglish)
{
    // Set before the box is built, as its labels are read in this language.
    sprache = 2;
    int aufrufe = 0;
    // Stands in for the salutation dialog: it inserts a row in the transaction it is handed and
    // returns that row's ID, 5. The controller has to turn the ID into a text, and in language 2
    // that is LABEL_L02, "Doctor", not "Frau Doktor".
    ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen = [&](db::FbTransaction *t, const QString &vorgabe) {
        ++aufrufe;
        EXPECT_EQ(t, trans.get());
        EXPECT_TRUE(vorgabe.isEmpty());
        db::FbQuery q(&dm->IB_ConnectionMain, t);
        q.sql() << QStringLiteral("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (5, 'Frau Doktor', 'Doctor')");
        q.execute();
        return 5;
    };
    ferolt::ui::ImageComboBox *box = liste(HeadPickList::Anrede);
    waehlen(box, QStringLiteral("-n-"));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(kopf->field(QStringLiteral("SALUTATION")).asString(), QStringLiteral("Doctor"));
    // The box was filled before "Doctor" existed, so it can show this value only if its items were
    // read again.
    EXPECT_EQ(box->value().toString(), QStringLiteral("Doctor"));
    // Without a dialog the new-entry item is a cancelled one: the text is emptied.
    ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen = {};
    waehlen(box, QStringLiteral("-n-"));
    EXPECT_TRUE(kopf->field(QStringLiteral("SALUTATION")).isNull());
}

TEST_F(HeadPickLists, NoExemptionIsHandedToTheTakeOverAndACancelledNewOneIsNot)
{
    QList<int> uebernommen;
    PickListSpec mitUebernahme;
    mitUebernahme.takeOver = [&](std::int32_t id) { uebernommen << id; };
    ferolt::ui::ImageComboBox *box = liste(HeadPickList::Umsatzsteuerbefreiung, &mitUebernahme);
    // Picking 0, no exemption, is a real choice and reaches takeOver. The pick of -1 that follows
    // yields no new entry, so the list still holds the single 0 and the head's field stays 0.
    waehlen(box, 0);
    EXPECT_EQ(uebernommen, QList<int>{0});
    waehlen(box, -1);
    EXPECT_EQ(uebernommen, QList<int>{0});
    EXPECT_EQ(kopf->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 0);
}

TEST_F(HeadPickLists, AReadOnlyDocumentIgnoresItsIdListsButNotItsTextLists)
{
    schreibschutz = true;
    ferolt::ui::ImageComboBox *kategorie = liste(HeadPickList::Kategorie);
    ferolt::ui::ImageComboBox *anrede = liste(HeadPickList::Anrede);
    waehlen(kategorie, 1);
    // The pick of 1 is dropped and the head keeps category 2, while the separator of the text list
    // below still empties the salutation.
    EXPECT_EQ(kopf->field(QStringLiteral("OFFER_CATEGORY")).asInteger(), 2);
    waehlen(anrede, QStringLiteral("-t-"));
    EXPECT_TRUE(kopf->field(QStringLiteral("SALUTATION")).isNull());
}

TEST_F(HeadPickLists, ThePaymentListOpensNoSecondDialogWhileANewConditionIsPutIn)
{
    int dialogAufrufe = 0;
    ferolt::contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen = [&](db::FbTransaction *, int, const QString &) {
        ++dialogAufrufe;
        // A result of -2 is not an ID: the head's condition stays 0 and takeOver isn't called.
        return -2;
    };
    QList<int> uebernommen;
    PickListSpec mitUebernahme;
    mitUebernahme.takeOver = [&](std::int32_t id) { uebernommen << id; };
    ferolt::ui::ImageComboBox *box = liste(HeadPickList::Zahlungskondition, &mitUebernahme);
    // Makes sure the list has a new-entry item at all. Without it no dialog could open, and the
    // counts of 0 below would say nothing about the two flags.
    ASSERT_GE(box->items().indexOfValue(-1), 0);
    // Each flag alone has to block the dialog, so they are set one after the other. The third
    // pick, with both off, opens it once and so shows that the flags caused the earlier zeros.
    listen->ZahlungsArtWirdNeuAngelegt = true;
    waehlen(box, -1);
    EXPECT_EQ(dialogAufrufe, 0);
    listen->ZahlungsArtWirdNeuAngelegt = false;
    listen->ZahlungNichtAktualisieren = true;
    waehlen(box, -1);
    EXPECT_EQ(dialogAufrufe, 0) << "while the take-over posts the head";
    listen->ZahlungNichtAktualisieren = false;
    waehlen(box, -1);
    EXPECT_EQ(dialogAufrufe, 1);
    EXPECT_EQ(kopf->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 0);
    EXPECT_TRUE(uebernommen.isEmpty());
    waehlen(box, 0);
    EXPECT_EQ(uebernommen, QList<int>{0});
}

TEST_F(HeadPickLists, TheClerkIsCopiedAndPostedAtOnce)
{
    db::FbQuery clerk(&dm->IB_ConnectionMain, trans.get());
    // RDB$DATABASE is Firebird's system table with exactly one row, so this select yields one
    // made-up clerk without a user record. The cast gives the empty title a proper text type.
    clerk.sql() << QStringLiteral("select 7 as ID, 'Herr' as SALUTATION, cast(null as varchar(20)) as TITLE, 'Max' as NAME1, "
                                  "'Huber' as NAME2 from RDB$DATABASE");
    clerk.open();
    // Starts as true, so the check below proves that the call itself sets it to false.
    bool geaendert = true;
    EXPECT_EQ(listen->SachbearbeiterUebernehmen(clerk, 0, nkaAngebote, geaendert), 0);
    EXPECT_FALSE(geaendert);
    // The head must not be left in edit mode: the selects that follow read the table and would
    // miss values that were not posted.
    EXPECT_FALSE(kopf->isEditing());
    EXPECT_EQ(wert(QStringLiteral("select USER_NAME2 from MOV_OFFERS where ID = 1")).toString(), QStringLiteral("Huber"));
    EXPECT_EQ(wert(QStringLiteral("select USERID from MOV_OFFERS where ID = 1")).toInt(), 7);
}

} // namespace

namespace {

// The "-n-" entries of the purchase kinds' category and state lists open the dialog registered
// for their own table and bind their own column.
TEST(PurchasePickLists, TheNewEntryOpensTheDialogOfTheKindsOwnTable)
{
    // Kind 8 appears with both its category and its state list, so a spec that mixes up the two
    // tables or columns is noticed.
    const struct
    {
        int art;
        HeadPickList liste;
        const char *spalte, *tabelle;
    } faelle[] = {{7, HeadPickList::Kategorie, "PURCHASE_ORDER_CATEGORY", "SUP_PURCHASE_ORDER_CATEGORIES"},
                  {8, HeadPickList::Kategorie, "PRICEINQUIRY_CATEGORY", "SUP_PRICE_INQUIRY_CATEGORIES"},
                  {8, HeadPickList::Status, "PRICEINQUIRY_STATE", "SUP_PRICE_INQUIRY_STATES"},
                  {4, HeadPickList::Kategorie, "CREDIT_CATEGORY", "SUP_CREDIT_CATEGORIES"}};
    // The entries are one list shared by the whole process. A copy is kept and put back at the
    // end, because the lambdas registered below refer to variables that live for a single round of
    // the loop.
    const QList<DocumentLookupRowEntry> vorher = documentLookupRowEntries();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        QString geoeffnet;
        bool tage = true;
        // Each case registers under a different table name, so the spec has to look up the right
        // table to reach this round's lambda. The lambda ignores the transaction, which is why
        // newEntry can be called with nullptr.
        registerDocumentLookupRowEntry({QString::fromLatin1(f.tabelle), [&](db::FbTransaction *, bool t) {
                                            geoeffnet = QString::fromLatin1(f.tabelle);
                                            tage = t;
                                            return 42;
                                        },
                                        {}});
        const PickListSpec s = headPickListSpec(f.art, f.liste);
        EXPECT_EQ(s.column, QString::fromLatin1(f.spalte));
        ASSERT_TRUE(bool(s.newEntry));
        // 42 is an arbitrary ID; getting it back shows that the dialog's result is passed through
        // unchanged.
        EXPECT_EQ(s.newEntry(nullptr), 42);
        EXPECT_EQ(geoeffnet, QString::fromLatin1(f.tabelle));
        EXPECT_FALSE(tage) << "a row made from a document offers no days";
    }
    documentLookupRowEntries() = vorher;
}

} // namespace
