// The letter module, frame and list on a real company database: a letter to any contact, its save
// checks, the text-block take-over, the cancel paths, the lock of a stored letter and the list of
// letters to free recipients.
#include "ProcessingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "02_Bewegungsdaten/09_Briefe/BriefLineal.h"
#include "documents/processing/DocumentRemarks.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_BriefNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_BriefNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/09_Briefe/uFR_Briefe01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigen01.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "02_Bewegungsdaten/09_Briefe/uFO_BriefNeuBearbeiten01.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "documents/model/DocumentTextVariables.h"
#include "documents/model/uUN_BriefVorgang.h"
#include "platform/richtext/RichTextFormat.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ModalSteps.h"
#include "RowsAsText.h"
#include "AnschriftWaehlen.h"
#include "EditorTabs.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "platform/ui/PickListWidgets.h"
#include "ZelleTippen.h"
#include "print/BelegDruck.h"
#include "TestScreen.h"
#include "ToolbarReach.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QToolButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QApplication>
#include <QTabWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTextDocument>
#include <QTextCursor>
#include <tuple>

using ferolt::letters::TFR_BriefNeuBearbeitenFrameDM;

namespace {

// Test double for the window's frame, used where a test drives the module without a widget. The
// module's save asks it whether the body in the language shown is empty, so a test decides the
// outcome of that check through one flag. It is hooked in through BriefFrame and belongs to the
// test, which sets the pointer back to null before the double leaves scope.
class FesterBriefFrame : public ferolt::letters::LetterFrame
{
public:
    // False by default, which reports content whatever the body columns of the head really hold.
    bool leer = false;
    bool bodyIsEmpty() const override { return leer; }
};

// Replaces "[NAME]" by the head's NAME1 in any language and records the languages asked for.
class FesteTextvariablen : public ferolt::documents::DocumentTextVariables
{
public:
    // Filled by headValues and read by replace, so headValues has to run first; a replace before
    // it would put an empty string in place of the placeholder.
    QString name;
    // One entry per call of replace, in the order of the calls. An entry is also made for a text
    // without the placeholder, because the language is noted before the text is searched.
    QList<int> sprachen;
    void resetMissing() override {}
    // Takes the recipient's name out of the head row and keeps it for the later calls of replace.
    // For another document kind it answers false and leaves the name as it was.
    bool headValues(db::DataSet &k, ferolt::documents::TVorgangsArt kind) override
    {
        // The values of a letter head only.
        if (kind != 6)
            return false;
        // The value is copied at the time of the call, so a change of the head made afterwards
        // does not show up in texts replaced from then on.
        name = k.field(QStringLiteral("NAME1")).asString();
        return true;
    }
    bool positionValues(db::DataSet &, ferolt::documents::TVorgangsArt) override { return false; }
    // Turns the rich text into plain text, swaps the placeholder and builds fresh rich text from
    // it, so formatting of the body is lost, which the plain-text comparisons here don't notice.
    // An empty optional means "nothing to replace" and is distinct from a replaced but empty text.
    // With the name "Kunde", "Hallo [NAME]" becomes "Hallo Kunde".
    std::optional<QByteArray> replace(const QByteArray &richText, int language) override
    {
        // Noted before the search for the placeholder, so that the test sees which slots were
        // asked about and not just which ones were changed.
        sprachen << language;
        QString t;
        ferolt::richtext::readPlainText(richText, t);
        if (!t.contains(QStringLiteral("[NAME]")))
            return std::nullopt;
        return ferolt::richtext::fromPlainText(t.replace(QStringLiteral("[NAME]"), name));
    }
    void showMissing(ferolt::documents::TVorgangsArt, const QString &) override {}
};

// Makes stored rich text comparable with a literal. Trimming drops paragraph breaks and blanks at
// both ends, so two bodies that differ just there count as equal; where the stored bytes matter, a
// test has to compare them directly.
QString klartextBrief(const QByteArray &b)
{
    QString t;
    ferolt::richtext::readPlainText(b, t);
    return t.trimmed();
}

} // namespace

// Fixture of the letter tests: it adds the letters' master data to the shared document fixture and
// offers short ways to create, open, lock and count letters in the fixture's transaction. Modules
// made through its helpers are owned here and live until TearDown, so a test may keep the raw
// pointers it gets for its whole body.
class Briefe : public ProcessingTest
{
protected:
    // The base class goes first, since its connection and transaction carry the inserts. The rows
    // come next and the session is loaded last, so that it starts with the letters' states,
    // categories and blocks in place.
    void SetUp() override
    {
        ProcessingTest::SetUp();
        // Flag columns use -1 for true. This row is therefore the default state, and a new letter
        // starts with LETTER_STATE 1; the category below works the same way and gives a new letter
        // LETTER_CATEGORY 3.
        sql("insert into SUP_LETTER_STATES (ID, LABEL_L01, DEFAULT_STATE) values (1, 'Entwurf', -1)");
        sql("insert into SUP_LETTER_CATEGORIES (ID, LABEL_L01, DEFAULT_CATEGORY) values (3, 'Allgemein', -1)");
        // Block 9 is the default of kind 7 and fills slots 01, 02 and 09 with different texts, so
        // a test can tell which slots a take-over copied. The bodies are rich-text bytes, which is
        // why they go into the statement as hex literals of the form x'...'.
        sql(QStringLiteral("insert into SUP_TEXT_TEMPLATES (ID, LABEL_L01, KIND, DEFAULT_TEMPLATE, SUBJECT_L01, SUBJECT_L02, SUBJECT_L09, "
                           "LEADIN_TEXT_L01, LEADIN_TEXT_L02, LEADIN_TEXT_L09) values (9, 'Allgemeines Anschreiben', 7, -1, 'Information', "
                           "'Information EN', 'Info 9', x'%1', x'%2', x'%3')")
                .arg(QString::fromLatin1(ferolt::richtext::fromPlainText(QStringLiteral("Sehr geehrte Damen und Herren,")).toHex()),
                     QString::fromLatin1(ferolt::richtext::fromPlainText(QStringLiteral("Dear Sir or Madam,")).toHex()),
                     QString::fromLatin1(ferolt::richtext::fromPlainText(QStringLiteral("Slot neun")).toHex())));
        // Block 10 is no default and has a subject but no body. Tests use its ID where a change of
        // the block has to be told apart from block 9.
        sql("insert into SUP_TEXT_TEMPLATES (ID, LABEL_L01, KIND, DEFAULT_TEMPLATE, SUBJECT_L01) values (10, 'Zweiter', 7, 0, 'Zwei')");
        // Letters created by the code get keys above 1000 from here on. The rows the tests insert
        // by hand use IDs from 5 to 823, so the two ranges can't collide, and a test can tell a
        // new letter by its key.
        sql("set generator MOV_LETTERS_PRIMARYKEY to 1000");
        // Main addresses of the customer and the supplier.
        sql("insert into BAS_CONTACT_ADDRESSES (ID, ADDRESS_KIND, CONTACTID, COMPANYNAME1, STREET, COUNTRY, ZIPCODE, CITY) "
            "values (111, 1, 11, 'Kunde', 'Hauptstraße 1', 'DE', '10117', 'Berlin')");
        sql("insert into BAS_CONTACT_ADDRESSES (ID, ADDRESS_KIND, CONTACTID, COMPANYNAME1, STREET, COUNTRY, ZIPCODE, CITY) "
            "values (121, 1, 21, 'Lieferant', 'Industrieweg 5', 'DE', '70565', 'Stuttgart')");
        // Contact and address point at each other, so the link from the contact to its main
        // address is set in a second step, once both rows exist.
        sql("update BAS_CONTACTS set MAIN_ADDRESSID = 111 where ID = 11");
        sql("update BAS_CONTACTS set MAIN_ADDRESSID = 121 where ID = 21");
        // Comes after the inserts. Tests that add salutations or switch on individual fields later
        // call it again, because what they insert has to reach the loaded session before a window
        // is opened.
        sitzungLaden();
        ferolt::letters::BriefsBearbeitungRegistrieren();
    }
    // Takes things down in the reverse order of their dependence. The modules go while the
    // transaction they were given still exists, the foreign lock goes before the connection it was
    // built on, and the base class closes last.
    void TearDown() override
    {
        module.clear();
        andere.reset();
        zweite.reset();
        ProcessingTest::TearDown();
    }
    // Stores a letter that counts as already output: LOCKED is -1, the block is 9, the date is 1
    // March 2026 and the subject is "Betreff" with the letter's ID, so ID 7 gives "Betreff 7".
    // Contact 0 makes it a letter to a free recipient. The name goes into the SQL text as it is
    // and must hold no apostrophe.
    void brief(int id, const char *name, int kontakt, const QString &text)
    {
        sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, NAME1, CONTACTID, SUBJECT_TEXT_L01, BODY_TEXT_L01, TEXT_TEMPLATE_ID, "
                           "LOCKED) values (%1, '2026-03-01 10:00:00', '%2', %3, 'Betreff %1', x'%4', 9, -1)")
                .arg(id).arg(QString::fromUtf8(name)).arg(kontakt).arg(QString::fromLatin1(ferolt::richtext::fromPlainText(text).toHex())));
    }
    // Creates a letter through the module, without a frame, in the fixture's transaction. The
    // default -1 means no contact. A failure gives null, which the tests check first; the module
    // stays in the list either way and is freed in TearDown.
    TFR_BriefNeuBearbeitenFrameDM *neu(int kontakt = -1)
    {
        module.push_back(std::make_unique<TFR_BriefNeuBearbeitenFrameDM>());
        ferolt::processing::NeuOptionen o;
        o.Transaktion = trans.get();
        o.KontaktID = kontakt;
        return module.back()->Neu(o) == 0 ? module.back().get() : nullptr;
    }
    // Opens a stored letter without a frame. The result code is passed out before success is
    // judged, so a test can tell why it got null, for example -2 for a letter held elsewhere whose
    // dialog was cancelled.
    TFR_BriefNeuBearbeitenFrameDM *oeffnen(int id, int *ergebnis = nullptr)
    {
        module.push_back(std::make_unique<TFR_BriefNeuBearbeitenFrameDM>());
        ferolt::processing::BearbeitenOptionen o;
        o.Transaktion = trans.get();
        o.BearbeitungsID = id;
        const int r = module.back()->Bearbeiten(o);
        if (ergebnis)
            *ergebnis = r;
        return r == 0 ? module.back().get() : nullptr;
    }
    // Takes the lock of a letter as another workstation would, over a second connection to the
    // same database. Both objects are members, so the lock lasts until TearDown and not just for
    // this call. The ASSERT leaves this helper alone and does not end the calling test.
    void sperrenAnderswo(int id)
    {
        zweite = std::make_unique<db::FbConnection>();
        zweite->attach(datenbank.params());
        andere = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        ASSERT_EQ(andere->IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_LETTERS"), false, false), 0);
    }
    // Counts letters by a condition written as SQL. "1 = 1" gives the number of rows in the table,
    // which shows whether a save added one.
    int anzahl(const QString &bedingung) { return wert(QStringLiteral("select count(*) from MOV_LETTERS where ") + bedingung).toInt(); }

    // Held by pointer, so the addresses handed out by neu and oeffnen stay valid when the vector
    // grows with further modules.
    std::vector<std::unique_ptr<TFR_BriefNeuBearbeitenFrameDM>> module;
    // Declared ahead of the lock holder built on it: members are destroyed in reverse order, so
    // the holder would go first even without the explicit resets in TearDown.
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> andere;
};

TEST_F(Briefe, NewLetterToAnyContactTypeTakesItsAddressWithoutLock)
{
    TFR_BriefNeuBearbeitenFrameDM *m = neu(S);
    ASSERT_TRUE(m);
    db::DataSet &k = *m->KopfDaten();
    // The key came from the generator, which SetUp placed at 1000.
    EXPECT_GT(m->DatensatzID, 1000);
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Lieferant")) << "a supplier is a letter's recipient too";
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), int(S));
    // Stuttgart is the town of address 121, which SetUp made the supplier's main address, so the
    // head was filled from the address row and not just from the contact.
    EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QStringLiteral("Stuttgart"));
    EXPECT_EQ(k.field(QStringLiteral("LETTER_STATE")).asInteger(), 1);
    EXPECT_EQ(k.field(QStringLiteral("LETTER_CATEGORY")).asInteger(), 3);
    // Block 9 is marked as the default, yet the module on its own records no block for a new
    // letter.
    EXPECT_EQ(k.field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger(), 0);
    // The row is new and lives in this transaction, so the module takes no user lock on it.
    // Letters that are opened from the table are the ones the lock test deals with.
    EXPECT_FALSE(dm->BenutzerDatensatzSperrung().HaeltSperre(m->DatensatzID, QStringLiteral("MOV_LETTERS")));
    EXPECT_EQ(m->TabTitel(), QStringLiteral("BR (Lieferant)"));

    // By number, over every type.
    EXPECT_TRUE(m->KontaktNummerUebernehmen(QStringLiteral("k")));
    // The lower-case "k" found the same customer that other tests type as "K", so case doesn't
    // matter, and his data replaced the supplier's in the same head.
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Kunde"));
    // At this level an unknown number is simply answered with false. The contact list that opens
    // in such a case belongs to the frame and is tested further down with real key input.
    EXPECT_FALSE(m->KontaktNummerUebernehmen(QStringLiteral("X-1")));
}

// Runs four saves against fresh modules and tells two kinds of failure apart: -3 when a check
// refuses the letter before the database is asked, and -4 when the database rejects the post. The
// value "x" in NOTES serves as a marker that shows whether the save reached the row.
TEST_F(Briefe, SaveRefusalsAndFailuresWriteNothing)
{
    struct Fall
    {
        const char *name;
        // Two blanks in the first case show that a recipient made of blanks counts as missing.
        const char *name1;
        bool bodyLeer;
        bool fehlerTrigger;
        // Result code of the save; it also decides whether the marker may be found in the table
        // afterwards.
        int erwartet;
    };
    const Fall faelle[] = {
        {"blank recipient", "  ", false, false, -3},
        {"empty body in the language shown", "Empfänger", true, false, -3},
        {"a post refused by the database", "Empfänger", false, true, -4},
        {"saved", "Empfänger", false, false, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The trigger fires on updates and on the marker alone. The row of a new letter gets in
        // through the insert without trouble, and the failure comes at the save, which updates
        // that row.
        if (f.fehlerTrigger)
            sql("create exception BRIEF_ABGELEHNT 'abgelehnt'");
        if (f.fehlerTrigger)
            sql("create trigger BRIEF_ABLEHNEN for MOV_LETTERS before update as begin if (new.NOTES = 'x') then exception BRIEF_ABGELEHNT; end");
        TFR_BriefNeuBearbeitenFrameDM *m = neu();
        ASSERT_TRUE(m);
        FesterBriefFrame frame;
        frame.leer = f.bodyLeer;
        m->BriefFrame = &frame;
        db::DataSet &k = *m->KopfDaten();
        k.field(QStringLiteral("NAME1")).setString(QString::fromUtf8(f.name1));
        // The marker is set in each case, so the count below tells a written row from one that
        // merely exists since the letter was created.
        k.field(QStringLiteral("NOTES")).setString(QStringLiteral("x"));
        EXPECT_EQ(m->Speichern(false), f.erwartet);
        const int id = m->DatensatzID;
        // A refusal has to leave no row with the marker, so the count is 0 for -3 and -4 and 1 for
        // the saved letter.
        EXPECT_EQ(anzahl(QStringLiteral("ID = %1 and NOTES = 'x'").arg(id)), f.erwartet == 0 ? 1 : 0);
        // The double dies at the end of this pass, while the module lives on until TearDown.
        // Without this line the module would keep a pointer to a dead object.
        m->BriefFrame = nullptr;
        if (f.fehlerTrigger) {
            m->Abbrechen(true);
            // The next case writes the same marker and has to succeed, so the trigger can't stay.
            // It goes before the exception, because the database refuses to drop an exception that
            // a trigger still uses.
            sql("drop trigger BRIEF_ABLEHNEN");
            sql("drop exception BRIEF_ABGELEHNT");
        }
    }
}

// Fills slots 01, 02 and 09 with the same placeholder, saves, and reads the bodies back from the
// head. The recording provider shows in addition which slots the module asked about.
TEST_F(Briefe, TextVariablesOfTheBodiesAreReplacedButNotInSlotNine)
{
    TFR_BriefNeuBearbeitenFrameDM *m = neu(K);
    ASSERT_TRUE(m);
    FesterBriefFrame frame;
    m->BriefFrame = &frame;
    db::DataSet &k = *m->KopfDaten();
    auto variablen = std::make_shared<FesteTextvariablen>();
    // The provider is global, and the setter returns the one installed before. It is put back
    // right after the save, so that later tests don't run with this test's replacement; the local
    // pointer keeps the recording readable for the checks.
    const auto vorher = ferolt::documents::setDocumentTextVariables(variablen);
    k.field(QStringLiteral("BODY_TEXT_L01")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Hallo [NAME]")));
    k.field(QStringLiteral("BODY_TEXT_L02")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Hello [NAME]")));
    k.field(QStringLiteral("BODY_TEXT_L09")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Neun [NAME]")));
    EXPECT_EQ(m->Speichern(false), 0);
    ferolt::documents::setDocumentTextVariables(vorher);
    EXPECT_EQ(klartextBrief(k.field(QStringLiteral("BODY_TEXT_L01")).asBytes()), QStringLiteral("Hallo Kunde"));
    EXPECT_EQ(klartextBrief(k.field(QStringLiteral("BODY_TEXT_L02")).asBytes()), QStringLiteral("Hello Kunde"));
    EXPECT_EQ(klartextBrief(k.field(QStringLiteral("BODY_TEXT_L09")).asBytes()), QStringLiteral("Neun [NAME]"));
    // The language passed to replace equals the slot number: 1 for L01 and 2 for L02.
    EXPECT_EQ(variablen->sprachen, (QList<int>{1, 2})) << "null slots and slots 09/10 are not asked";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_LETTERS where ID = %1").arg(m->DatensatzID)).toInt(), 1);
    m->BriefFrame = nullptr;
}

// Covers the result codes of the take-over: 0 for a block taken, -1 for an unknown block or a
// declined question, and -2 when the block is already in use or none is given. The recorded
// dialogs show when the user is asked.
TEST_F(Briefe, TextBlockTakeOverAsksOnlyForVisibleTextOfTheSlotShown)
{
    TFR_BriefNeuBearbeitenFrameDM *m = neu(K);
    ASSERT_TRUE(m);
    db::DataSet &k = *m->KopfDaten();
    dialoge->clear();
    // The new letter has no text yet, so nothing can be lost and the block is taken without a
    // question.
    EXPECT_EQ(m->TextBausteinUebernehmen(9, spDeutsch, true), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(k.field(QStringLiteral("SUBJECT_TEXT_L01")).asString(), QStringLiteral("Information"));
    EXPECT_EQ(klartextBrief(k.field(QStringLiteral("BODY_TEXT_L01")).asBytes()), QStringLiteral("Sehr geehrte Damen und Herren,"));
    EXPECT_EQ(klartextBrief(k.field(QStringLiteral("BODY_TEXT_L09")).asBytes()), QStringLiteral("Slot neun")) << "slots 09 and 10 go along";
    EXPECT_TRUE(k.field(QStringLiteral("BODY_TEXT_L02")).isNull()) << "other languages stay";
    EXPECT_EQ(k.field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger(), 9);

    // The block in use, or none: -2 without a question.
    EXPECT_EQ(m->TextBausteinUebernehmen(9, spDeutsch, false), -2);
    EXPECT_EQ(m->TextBausteinUebernehmen(0, spDeutsch, false), -2);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    // Block 77 is in no row. The code is the same -1 as for a declined question, so a caller can't
    // tell the two apart by it.
    EXPECT_EQ(m->TextBausteinUebernehmen(77, spDeutsch, true), -1) << "no such block";

    // English shown with English text, the German slot null: asked; "No" keeps everything.
    k.field(QStringLiteral("BODY_TEXT_L01")).clear();
    // With slot 01 empty and slot 02 filled, the question can come from the slot shown alone. A
    // check of the German slot would find no text and overwrite without asking.
    k.field(QStringLiteral("BODY_TEXT_L02")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Mine")));
    // The answer has to be queued ahead of the call, since the question is answered while the call
    // is still running.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(m->TextBausteinUebernehmen(10, spEnglisch, false), -1);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen")));
    EXPECT_EQ(klartextBrief(k.field(QStringLiteral("BODY_TEXT_L02")).asBytes()), QStringLiteral("Mine"));
    // Declining keeps the block's ID as well as the text. Had the ID moved to 10, the letter would
    // name a block whose text it doesn't hold.
    EXPECT_EQ(k.field(QStringLiteral("TEXT_TEMPLATE_ID")).asInteger(), 9);
}

// The module works in a transaction that belongs to the caller, so a rollback would also throw
// away the caller's other changes. Cancelling has to undo its own work row by row: delete a row it
// created, and write back the stored values of one it opened.
TEST_F(Briefe, CancelInTheCallersTransactionRemovesNewAndRestoresStored)
{
    brief(5, "Alt", K, QStringLiteral("Alter Text"));
    TFR_BriefNeuBearbeitenFrameDM *n = neu(K);
    ASSERT_TRUE(n);
    const int neueId = n->DatensatzID;
    EXPECT_EQ(n->Abbrechen(true), 0);
    EXPECT_EQ(anzahl(QStringLiteral("ID = %1").arg(neueId)), 0);

    TFR_BriefNeuBearbeitenFrameDM *m = oeffnen(5);
    ASSERT_TRUE(m);
    // The letter comes from brief() with LOCKED at -1. The flag says that it was output and does
    // not make it read-only.
    EXPECT_FALSE(m->SchreibschutzAktiv) << "an output letter stays editable";
    db::DataSet &k = *m->KopfDaten();
    k.field(QStringLiteral("NAME1")).setString(QStringLiteral("Neu"));
    k.field(QStringLiteral("TEXT_TEMPLATE_ID")).setInteger(10);
    // Puts the changes into the row within the transaction. Without the post there would be
    // nothing to undo, and the check after the cancel would prove nothing.
    k.post();
    EXPECT_EQ(m->Abbrechen(true), 0);
    EXPECT_EQ(anzahl(QStringLiteral("ID = 5 and NAME1 = 'Alt' and TEXT_TEMPLATE_ID = 9")), 1)
        << "the stored state includes the text block, so it can be taken again";
}

// The same held letter is opened three times: cancelled in the dialog, opened read-only without a
// frame, and opened read-only with one. A lock over a second connection plays the other user.
TEST_F(Briefe, HeldElsewhereOffersReadOnlyOrIsNotOpened)
{
    brief(6, "Gehalten", S, QStringLiteral("Text"));
    sperrenAnderswo(6);
    int r = 0;
    dialoge->queue(ferolt::ui::ButtonCancel);
    EXPECT_EQ(oeffnen(6, &r), nullptr);
    // -2 is the code for a letter not opened because the user declined the offer; the module then
    // hands out nothing to edit.
    EXPECT_EQ(r, -2);

    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    TFR_BriefNeuBearbeitenFrameDM *m = oeffnen(6);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->SchreibschutzAktiv);
    // Saving a read-only letter answers 0, so it counts as done and not as a refused save.
    EXPECT_EQ(m->Speichern(false), 0);

    // The frame of the read-only letter takes no input.
    QWidget host;
    // A second module is needed, because the frame comes with the widget given in EingebettetIn,
    // and the module opened above had none.
    module.push_back(std::make_unique<TFR_BriefNeuBearbeitenFrameDM>());
    ferolt::processing::BearbeitenOptionen o;
    o.Transaktion = trans.get();
    o.BearbeitungsID = 6;
    o.EingebettetIn = &host;
    // The lock is still held, so the same question comes again and needs its own queued answer.
    dialoge->queue(ferolt::ui::FirstCustomButton);
    ASSERT_EQ(module.back()->Bearbeiten(o), 0);
    auto *frame = host.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->DBRichViewEditBrief->isReadOnly());
    EXPECT_TRUE(frame->cxDBTextEditBetreff->isReadOnly());
}

// Opens a stored letter in a host widget and checks the frame's link to the slot shown: the fields
// it displays, the change of language, the entry for a new block in the list, and the two rulers.
TEST_F(Briefe, FrameShowsTheLetterAndAOneLineBodyIsNotEmpty)
{
    brief(7, "Kunde", K, QStringLiteral("Eine Zeile"));
    // The frame is a descendant of this widget and goes with it at the end of the body, ahead of
    // the module, which TearDown frees.
    QWidget host;
    module.push_back(std::make_unique<TFR_BriefNeuBearbeitenFrameDM>());
    ferolt::processing::BearbeitenOptionen o;
    o.Transaktion = trans.get();
    o.BearbeitungsID = 7;
    o.EingebettetIn = &host;
    ASSERT_EQ(module.back()->Bearbeiten(o), 0);
    auto *frame = host.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->cxDBTextEditBetreff->text(), QStringLiteral("Betreff 7"));
    EXPECT_EQ(frame->DBRichViewEditBrief->toPlainText().trimmed(), QStringLiteral("Eine Zeile"));
    EXPECT_FALSE(frame->bodyIsEmpty()) << "one line is content";
    // Switching to English binds slot 02: empty, the German text stays stored.
    frame->SpracheUmschalten(2);
    EXPECT_TRUE(frame->bodyIsEmpty());
    // The check looks at the slot on screen. The German text is still there, but with English
    // shown and empty the save is refused with the same -3 as a letter without a recipient.
    EXPECT_EQ(module.back()->Speichern(false), -3);
    // Switching back reads slot 01 again, which proves that the change of language didn't
    // overwrite it with the empty English text.
    frame->SpracheUmschalten(1);
    EXPECT_EQ(frame->DBRichViewEditBrief->toPlainText().trimmed(), QStringLiteral("Eine Zeile"));

    // "<neuen Textbaustein anlegen...>" opens the new-block dialog; cancelled, the letter keeps its
    // text and the list shows the block in use.
    QComboBox *liste = frame->cxComboBoxTextvorlage;
    // The entry is found by its reserved data value; its caption is checked separately.
    const int neu = liste->findData(ferolt::letters::TFR_BriefNeuBearbeitenFrame01::NeuerTextbaustein);
    ASSERT_GE(neu, 0);
    EXPECT_EQ(liste->itemText(neu), QStringLiteral("<neuen Textbaustein anlegen...>"));
    // Grants whatever right is asked for while the entry is chosen, so that a missing right can't
    // keep the dialog from opening. The empty function after the choice takes the override away
    // again.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    testsupport::ModalSteps schritte;
    bool geoeffnet = false;
    // The step has to be in place before the entry is chosen, since the dialog is modal and the
    // choice returns after it has closed. The flag proves that the dialog really opened; without
    // it, a choice that did nothing would pass the later checks too.
    schritte.add([&](QDialog *d) {
        geoeffnet = true;
        d->reject();
    });
    frame->TextbausteinGewaehlt(ferolt::letters::TFR_BriefNeuBearbeitenFrame01::NeuerTextbaustein);
    gridAktionsDienste().rechtErteilt = {};
    EXPECT_TRUE(geoeffnet);
    // The selection has to jump back to 9, the block brief() stored with the letter, and must not
    // stay on the entry for a new block.
    EXPECT_EQ(liste->currentData().toInt(), 9);
    EXPECT_EQ(frame->DBRichViewEditBrief->toPlainText().trimmed(), QStringLiteral("Eine Zeile"));

    // The rulers: the horizontal one shown at first; the vertical one takes the editor's left margin.
    host.show();
    // Qt reports a widget as visible once its ancestors are shown as well, which is why the host
    // is shown first.
    EXPECT_TRUE(frame->LinealHorizontal->isVisible());
    EXPECT_FALSE(frame->LinealVertikal->isVisible());
    // The editor keeps a left margin of 8 as long as the vertical ruler is hidden, gives it up (0)
    // when the ruler is shown, and returns to 8 when the ruler goes again.
    EXPECT_EQ(static_cast<ferolt::letters::BriefEditor *>(frame->DBRichViewEditBrief)->linkerRand(), 8);
    frame->ActionLinealVertikal->trigger();
    EXPECT_TRUE(frame->LinealVertikal->isVisible());
    EXPECT_TRUE(frame->ActionLinealVertikal->isChecked());
    EXPECT_EQ(static_cast<ferolt::letters::BriefEditor *>(frame->DBRichViewEditBrief)->linkerRand(), 0);
    // The actions are toggles: a second trigger of the vertical ruler hides it, a first trigger of
    // the horizontal one hides that too.
    frame->ActionLinealVertikal->trigger();
    frame->ActionLinealHorizontal->trigger();
    EXPECT_FALSE(frame->LinealVertikal->isVisible());
    EXPECT_FALSE(frame->LinealHorizontal->isVisible());
    EXPECT_FALSE(frame->ActionLinealHorizontal->isChecked());
    EXPECT_EQ(static_cast<ferolt::letters::BriefEditor *>(frame->DBRichViewEditBrief)->linkerRand(), 8);
}

// A saved letter holds its variables as values (the contact's number) or, without a value, as a
// hidden label; opened again, the editor shows every variable as its field.
TEST_F(Briefe, AStoredLetterOpensWithItsVariablesShownAsFields)
{
    // The body is built by hand, since the marks on its runs are what the test is about. It holds
    // one variable with a value and one without, in the form a saved letter has.
    QTextDocument gespeichert;
    QTextCursor c(&gespeichert);
    c.insertText(QStringLiteral("Kundennummer: "));
    // This local name hides the fixture's wert() for the rest of the test, so values can't be read
    // from the database through that helper here.
    QTextCharFormat wert;
    wert.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("CONTACT_CONTACTNO"));
    c.insertText(QStringLiteral("L-20001"), wert);
    // An explicit plain format ends the marked run. Text inserted without one would take over the
    // format at the cursor and become part of the variable.
    c.insertText(QStringLiteral(" AP: "), QTextCharFormat());
    QTextCharFormat versteckt;
    versteckt.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("PERSON_NAME1"));
    versteckt.setProperty(ferolt::richtext::HiddenRun, true);
    c.insertText(QStringLiteral("{Ansprechpartner: Nachname}"), versteckt);
    // Inserted directly and not through brief(), which makes its body from plain text and would
    // lose the variable marks.
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, NAME1, CONTACTID, SUBJECT_TEXT_L01, BODY_TEXT_L01, TEXT_TEMPLATE_ID, "
                       "LOCKED) values (8, '2026-03-01 10:00:00', 'Kunde', %1, 'Betreff 8', x'%2', 9, -1)")
            .arg(K).arg(QString::fromLatin1(ferolt::richtext::toBytes(gespeichert).toHex())));
    QWidget host;
    module.push_back(std::make_unique<TFR_BriefNeuBearbeitenFrameDM>());
    ferolt::processing::BearbeitenOptionen o;
    o.Transaktion = trans.get();
    o.BearbeitungsID = 8;
    o.EingebettetIn = &host;
    ASSERT_EQ(module.back()->Bearbeiten(o), 0);
    auto *frame = host.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_TRUE(frame);
    QTextEdit *e = frame->DBRichViewEditBrief;
    // The stored value "L-20001" has given way to the field's label, and the hidden label shows up
    // again. The fixed texts between the two are unchanged.
    EXPECT_EQ(e->toPlainText().trimmed(), QStringLiteral("Kundennummer: {Kontakt: Nummer} AP: {Ansprechpartner: Nachname}"));
    for (const QString &feld : {QStringLiteral("{Kontakt: Nummer}"), QStringLiteral("{Ansprechpartner: Nachname}")}) {
        QTextCursor f(e->document());
        // A cursor's format is that of the character before it, so the position has to lie inside
        // the field. "Kundennummer: " has 14 characters, the first field starts at 14, the cursor
        // goes to 16, and the format read belongs to the "K" at 15.
        f.setPosition(int(e->toPlainText().indexOf(feld)) + 2);
        EXPECT_FALSE(f.charFormat().boolProperty(ferolt::richtext::HiddenRun)) << feld.toStdString();
        EXPECT_EQ(f.charFormat().background().color(), QColor(192, 192, 192)) << feld.toStdString() << " is a field";
    }
    // The editor's text differs from the stored one just by opening. If that counted as a change,
    // closing an untouched letter would look like discarding work.
    EXPECT_FALSE(module.back()->DatenWurdenGeaendert) << "showing the fields is no change of the letter";
}

// A letter to a free recipient carries contact 0, for which there is no contact row. The list's
// query has to return it all the same, next to the letter of a real contact, and a join that
// insists on the contact would lose it.
TEST_F(Briefe, ListShowsLettersToFreeRecipients)
{
    brief(8, "Freier Empfänger", 0, QStringLiteral("Text"));
    brief(9, "Kunde", K, QStringLiteral("Text"));
    ferolt::letters::TFR_BriefeDM d;
    db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
    // The module's own statement is run through a plain query, so the test sees what the list is
    // given, without grid, grouping or filter in between.
    q.sql() << d.ListenSql(false);
    q.open();
    QStringList namen;
    for (; !q.eof(); q.next())
        namen << q.field(QStringLiteral("NAME1")).asString();
    EXPECT_TRUE(namen.contains(QStringLiteral("Freier Empfänger")));
    EXPECT_TRUE(namen.contains(QStringLiteral("Kunde")));
}


// The letter page as its list shows it: the default columns in their order, the others offered,
// the newest letter first.
TEST_F(Briefe, TheListShowsItsDefaultColumnsInOrderAndTheNewestFirst)
{
    ferolt::letters::TFR_BriefeDM d;
    ferolt::letters::TFR_Briefe01 f(d, nullptr);
    grid::GridView *v = f.view();
    // The date heads the groups; ungrouped it is the first column again.
    ASSERT_EQ(v->groupedColumns().size(), 1);
    EXPECT_EQ(v->groupedColumns().front()->fieldName(), QStringLiteral("LETTER_DATE"));
    // A grouped column stands in the group rows, so the grouping is lifted before the columns are
    // read in their order.
    v->ungroupAll();
    // Field name and caption go into one string per visible column, in the view's order. A single
    // comparison then covers order, captions and visibility.
    QStringList gezeigt;
    for (grid::GridColumn *c : v->columns())
        if (c->visible())
            gezeigt << c->fieldName() + QLatin1Char('=') + c->caption();
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("LETTER_DATE=Datum"), QStringLiteral("USER_NAME1=SB Nachname"),
                                    QStringLiteral("NAME1=Nachname"), QStringLiteral("NAME2=Vorname"), QStringLiteral("STREET=Straße"),
                                    QStringLiteral("ZIPCODE=PLZ"), QStringLiteral("CITY=Ort"), QStringLiteral("PERSON_NAME1=AP Nachname"),
                                    QStringLiteral("SUBJECT_TEXT_L01=Betreff"), QStringLiteral("BODY_TEXT_L01=Inhalt")}));
    // These columns are present but hidden, and the user can bring them in. A missing one stops
    // the test before its pointer is used.
    for (const auto &[feld, titel] : {std::pair{"USER_SALUTATION", "SB Anrede"}, {"USER_TITLE", "SB Titel"}, {"USER_NAME2", "SB Vorname"},
                                      {"CONTACTNO", "Kontakt-Nr."}, {"PERSON_SALUTATION", "AP Anrede"}, {"PERSON_TITLE", "AP Titel"},
                                      {"PERSON_NAME2", "AP Vorname"}, {"LETTER_STATE", "Status"}, {"LETTER_CATEGORY", "Kategorie"},
                                      {"LOCKED", "Ausgegeben"}}) {
        grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
        ASSERT_NE(c, nullptr) << feld;
        EXPECT_FALSE(c->visible()) << feld;
        EXPECT_TRUE(c->visibleForCustomization()) << feld;
        EXPECT_EQ(c->caption(), QString::fromUtf8(titel)) << feld;
    }
    // Newest first comes from the sort order of the date column, which still holds after the
    // grouping was lifted.
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("LETTER_DATE"))->sortOrder(), grid::soDescending);
}

// The grouped list opens on its newest letter, not on the group row above it, so "Bearbeiten..."
// and "Löschen" work at once.
TEST_F(Briefe, TheGroupedListOpensOnItsNewestLetter)
{
    // Dates are counted from today, so the result doesn't depend on when the test runs. Letter 811
    // is three days old and 812 is from today, and 812 is expected to have the focus.
    const QDate heute = QDate::currentDate();
    for (const auto &[id, tag] : {std::pair{811, -3}, std::pair{812, 0}})
        sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, NAME1, CONTACTID) values (%1, '%2 10:00:00', 'Empfänger', %3)")
                .arg(id)
                .arg(heute.addDays(tag).toString(Qt::ISODate))
                .arg(K));
    QWidget panel;
    // Shows the page in the given panel; the page is then fetched through BriefeFrame(). The
    // matching release at the end of the test runs while the panel is still alive.
    ferolt::letters::BriefeListeAnzeigen(trans.get(), &panel, -1);
    ferolt::letters::TFR_Briefe01 *f = ferolt::letters::BriefeFrame();
    ASSERT_NE(f, nullptr);
    // Row 0 is a group heading. That makes the next check meaningful: focus on 812 means that the
    // page stepped past the heading and did not just take the first row.
    EXPECT_EQ(f->view()->rowKind(0), grid::RowKind::Group);
    EXPECT_EQ(f->focusedId(), 812);
    EXPECT_EQ(f->selectedIds(), QVector<int>{812});
    // The three actions need a letter in focus; on a group row there would be nothing to edit,
    // delete or print.
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(f->ActionLoeschen->isEnabled());
    EXPECT_TRUE(f->ActionDrucken->isEnabled());
    // A period chosen anew ("Alles anzeigen" of the quick choice) opens on the newest letter again.
    f->view()->setFocusedRowIndex(f->view()->rowCount() - 1);
    QPushButton *alles = nullptr;
    // The button cycles through the forms of the period strip, so it is clicked until "Alles
    // anzeigen" is visible. The search comes before the click, so no click is made once the button
    // is there, and the bound of four rounds keeps a missing button from hanging the test.
    for (int i = 0; i < 4 && !alles; ++i) {
        for (QPushButton *b : f->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Alles anzeigen") && b->isVisibleTo(f))
                alles = b;
        if (!alles)
            QTest::mouseClick(f->cxButtonZeitraumfilter, Qt::LeftButton, {}, QPoint(8, f->cxButtonZeitraumfilter->height() / 2));
    }
    ASSERT_NE(alles, nullptr);
    // The focus was moved to the last row beforehand, so 812 can be in focus again just because
    // the new period reset it.
    QTest::mouseClick(alles, Qt::LeftButton);
    EXPECT_EQ(f->focusedId(), 812);
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    ferolt::letters::BriefeListeFreigeben();
}

// On the letter page a person types the period: the from date, Tab, the to date, Tab. Each date
// filters the list at once, and the Tab of the first reaches the second field.
TEST_F(Briefe, ThePeriodIsTypedFromDateTabToDateOnTheListPage)
{
    // One letter before the period, one inside and one after it. A from date of 1 December 2026
    // leaves 822 and 823, so 2 rows; the to date of 31 December then leaves 822 alone.
    for (const auto &[id, tag] : {std::pair{821, "2026-11-05"}, std::pair{822, "2026-12-10"}, std::pair{823, "2027-01-02"}})
        sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, NAME1, CONTACTID) values (%1, '%2 10:00:00', 'Empfänger', %3)")
                .arg(id).arg(QString::fromLatin1(tag)).arg(K));
    QWidget fenster;
    auto *l = new QVBoxLayout(&fenster);
    auto *panel = new QWidget(&fenster);
    l->addWidget(panel);
    fenster.resize(1200, 700);
    fenster.show();
    // Moving the focus with Tab needs an active window, so the test waits for activation before it
    // types.
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    ferolt::letters::BriefeListeAnzeigen(trans.get(), panel, -1);
    ferolt::letters::TFR_Briefe01 *f = ferolt::letters::BriefeFrame();
    ASSERT_NE(f, nullptr);
    TFR_TabellenfilterZeitraum01 *zeitraum = TabellenfilterZeitraumFrame(f->window());
    ASSERT_NE(zeitraum, nullptr);
    // "Zeitraumfilter" until the strip shows its from and to fields ("Komplett").
    for (int i = 0; i < 4 && !zeitraum->cxDateEditZeitraumVon->isVisibleTo(&fenster); ++i)
        QTest::mouseClick(f->cxButtonZeitraumfilter, Qt::LeftButton, {}, QPoint(8, f->cxButtonZeitraumfilter->height() / 2));
    ASSERT_TRUE(zeitraum->cxDateEditZeitraumVon->isVisibleTo(&fenster));
    TabellenfilterDatumsEdit *von = zeitraum->cxDateEditZeitraumVon;
    TabellenfilterDatumsEdit *bis = zeitraum->cxDateEditZeitraumBis;
    QTest::mouseClick(von, Qt::LeftButton, {}, QPoint(8, von->height() / 2));
    // Selects what the field holds, so that the typed date replaces it and isn't added to it.
    QTest::keyClick(von, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(von, QStringLiteral("1.12.2026"));
    QTest::keyClick(von, Qt::Key_Tab);
    EXPECT_EQ(von->wert(), QDate(2026, 12, 1));
    // The count is read right after the first Tab, before a to date is typed, which shows that the
    // from date filters on its own.
    EXPECT_EQ(f->recordCount(), 2);
    ASSERT_EQ(QApplication::focusWidget(), bis);
    // From here the keys go to whatever widget has the focus and not to a field picked by the
    // test. If Tab had led elsewhere, the date would land there as it would for a person.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("31.12.2026"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(bis->wert(), QDate(2026, 12, 31));
    EXPECT_EQ(f->recordCount(), 1);
    EXPECT_EQ(f->focusedId(), 822);
    ferolt::letters::BriefeListeFreigeben();
}

// The letter page's grid menu offers the preview before the print; "Weitere Funktionen" the print first.
TEST_F(Briefe, TheListsGridMenuOffersThePreviewBeforeThePrint)
{
    ferolt::letters::TFR_BriefeDM d;
    ferolt::letters::TFR_Briefe01 f(d, nullptr);
    // Lists what a user sees in a menu: hidden actions and separators are left out, so neither
    // disturbs the comparison of the order.
    const auto eintraege = [](QMenu *m) {
        QStringList t;
        for (QAction *a : m->actions())
            if (a->isVisible() && !a->isSeparator())
                t << a->text();
        return t;
    };
    // Just the first four entries are compared, so later entries of the grid menu may change
    // freely. The menu below is compared as a whole.
    EXPECT_EQ(eintraege(f.popupMenu()).mid(0, 4), (QStringList{QStringLiteral("Bearbeiten..."), QStringLiteral("Löschen"),
                                                             QStringLiteral("Auswahl in Druckvorschau anzeigen"),
                                                             QStringLiteral("Auswahl drucken")}));
    EXPECT_EQ(eintraege(f.furtherFunctionsMenu()),
              (QStringList{QStringLiteral("Auswahl drucken"), QStringLiteral("Auswahl in Druckvorschau anzeigen")}));
}

// The list groups its letters by their day, the newest day first, every group open; within a
// day the later letter comes first.
TEST_F(Briefe, TheListGroupsTheLettersByTheirPeriodUpToTodayNewestFirstAndOpen)
{
    // Taken once and used for all four letters, so they relate to the same day. 400 days back is
    // far enough for the group "Älter", one day back gives "Gestern".
    const QDate heute = QDate::currentDate();
    // Deliberately not in the order expected on screen: yesterday's letter comes first and the two
    // of today stand in ascending time, so the expected order can't arise from the order of
    // insertion.
    const struct
    {
        int id;
        QDateTime wann;
    } briefe[] = {
        {801, QDateTime(heute.addDays(-1), QTime(9, 0))},
        {802, QDateTime(heute, QTime(8, 0))},
        {803, QDateTime(heute, QTime(15, 30))},
        {804, QDateTime(heute.addDays(-400), QTime(12, 0))},
    };
    for (const auto &b : briefe)
        sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, NAME1, CONTACTID, SUBJECT_TEXT_L01) values (%1, '%2', 'Empfänger %1', %3, "
                           "'Betreff %1')")
                .arg(b.id)
                .arg(b.wann.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                .arg(K));
    QWidget panel;
    ferolt::letters::BriefeListeAnzeigen(trans.get(), &panel, -1);
    ferolt::letters::TFR_Briefe01 *f = ferolt::letters::BriefeFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *id = v->columnByFieldName(QStringLiteral("ID"));
    // The rows as a person reads them: a group row by the period its caption names, a letter by its ID.
    const QStringList tage{QStringLiteral("Datum : Heute"), QStringLiteral("Datum : Gestern"), QString::fromUtf8("Datum : Älter")};
    QStringList gelesen;
    // Walks the rows from top to bottom as displayed. A collapsed group would hide its letters
    // from this walk, which is why the group rows are checked for being open as well.
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) == grid::RowKind::Group) {
            const QString titel = v->groupCaption(r);
            EXPECT_TRUE(v->rowExpanded(r)) << titel.toStdString();
            for (const QString &t : tage)
                if (titel == t)
                    gelesen << t;
        } else if (const int i = v->value(r, id).toInt(); i >= 801 && i <= 804) {
            // Just the four IDs of this test are kept, so other letters in the table wouldn't
            // disturb the comparison.
            gelesen << QString::number(i);
        }
    }
    // Within today, 803 from 15:30 stands above 802 from 8:00; after that come yesterday's 801 and
    // the old 804, each below its heading.
    EXPECT_EQ(gelesen, (QStringList{tage[0], QStringLiteral("803"), QStringLiteral("802"), tage[1], QStringLiteral("801"), tage[2],
                                    QStringLiteral("804")}));
    ferolt::letters::BriefeListeFreigeben();
}

// Looks at the save from the user's side: what the window says when it refuses. Where the module
// returns codes, the window has to show exactly one message that names the missing part, and a
// successful save has to show none.
TEST_F(Briefe, WindowSaveNamesWhatIsMissingAndKeepsTheLetterOpen)
{
    struct Fall
    {
        const char *name;
        const char *name1;
        bool mitText;
        const char *meldung; // start of the message, none when saved
    };
    // Each refused case breaks one thing and leaves the rest in order, so the message can be
    // traced to that one cause. The third passes the window's own checks and fails in the
    // database.
    const Fall faelle[] = {
        {"no recipient", "", true, "Für diesen Brief wurde kein Kontakt angegeben."},
        {"no content", "Empfaenger", false, "Dieser Brief hat keinen Inhalt."},
        {"a post refused by the database stops the save", "Abgelehnt", true, "Fehler beim Speichern der Briefdaten aufgetreten."},
        {"saved", "Empfaenger", true, nullptr},
    };
    sql("create exception BRIEF_FENSTER_ABGELEHNT 'abgelehnt'");
    // The trigger goes by the name "Abgelehnt", so it can stay in place for the whole loop without
    // touching the other cases.
    sql("create trigger BRIEF_FENSTER_ABLEHNEN for MOV_LETTERS before update as begin "
        "if (new.NAME1 = 'Abgelehnt') then exception BRIEF_FENSTER_ABGELEHNT; end");
    // No default block: a new letter starts empty.
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ferolt::letters::TFO_BriefNeuBearbeiten01 fenster(trans.get());
        ASSERT_TRUE(fenster.VorgangNeuOeffnen());
        // Converting, collective documents and linked documents don't apply to letters, so their
        // buttons are hidden in this window.
        EXPECT_TRUE(fenster.ButtonUmwandeln->isHidden() && fenster.ButtonSammelvorgang->isHidden() && fenster.ButtonVerknuepfte->isHidden());
        auto *frame = fenster.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
        ASSERT_TRUE(frame);
        // For the first case the text is empty, which types nothing and leaves the recipient
        // blank.
        QTest::keyClicks(frame->Partner->cxDBTextEditKontaktname, QString::fromUtf8(f.name1));
        if (f.mitText)
            frame->DBRichViewEditBrief->setPlainText(QStringLiteral("Text"));
        dialoge->clear();
        // True is expected for just the case without a message. One result thus covers both
        // directions: a refusal must not report success, and a good save must not report failure.
        EXPECT_EQ(fenster.AlleSpeichern(), f.meldung == nullptr);
        if (f.meldung) {
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_TRUE(dialoge->last().text.startsWith(QString::fromUtf8(f.meldung))) << dialoge->last().text.toStdString();
        } else {
            EXPECT_TRUE(dialoge->requests().isEmpty());
        }
        // After a refusal the letter is still open and unsaved. Cancelling ends it before the
        // window goes out of scope, so the next case starts with no leftovers.
        fenster.AlleAbbrechen();
    }
}

// Tests the letter as a plain data object, without module or frame: reading, writing back, storing
// as a new row, a refused store and the reset. The column values read at the start are the
// yardstick for both ways of writing.
TEST_F(Briefe, TheLetterDocumentReadsWritesAndRestoresEveryColumn)
{
    using ferolt::documents::TBriefVorgang;
    brief(5, "Alt", K, QStringLiteral("Erster Absatz"));
    // Fills slots that brief() leaves empty, among them subject slot 10 and body slot 02, along
    // with the flags, so the round trip has more to carry than the default fields.
    sql(QStringLiteral("update MOV_LETTERS set SUBJECT_TEXT_L02 = 'Subject', SUBJECT_TEXT_L10 = 'Zehn', BODY_TEXT_L02 = x'%1', "
                       "LETTER_CATEGORY = 3, LETTER_STATE = 1, ALWAYS_VALID = -1, STREET = 'Weg 1', LASTPRINTTEMPLATEID = 4 where ID = 5")
            .arg(QString::fromLatin1(ferolt::richtext::fromPlainText(QStringLiteral("Dear")).toHex())));
    const QStringList spalten{"NAME1", "CONTACTID", "STREET", "LETTER_DATE", "LETTER_CATEGORY", "LETTER_STATE", "ALWAYS_VALID",
                              "TEXT_TEMPLATE_ID", "LOCKED", "LASTPRINTTEMPLATEID", "SUBJECT_TEXT_L01", "SUBJECT_TEXT_L02",
                              "SUBJECT_TEXT_L10", "BODY_TEXT_L01", "BODY_TEXT_L02"};
    // Reads the listed columns as raw values, one query each. Bodies are compared as stored bytes
    // this way, where klartextBrief would hide a difference in the formatting.
    const auto zeile = [&](int id) {
        QVariantList w;
        for (const QString &s : spalten)
            w << wert(QStringLiteral("select %1 from MOV_LETTERS where ID = %2").arg(s).arg(id));
        return w;
    };
    const QVariantList vorher = zeile(5);

    TBriefVorgang b(trans.get());
    // Two failures with codes of their own: -12 for an ID that can't belong to a letter, and -13
    // for a valid-looking ID without a row.
    EXPECT_EQ(b.HoleDaten(0), -12);
    EXPECT_EQ(b.HoleDaten(777), -13);
    ASSERT_EQ(b.HoleDaten(5), 0);
    EXPECT_EQ(b.BriefsKategorie(), 3);
    EXPECT_EQ(b.BriefsStatus(), 1);
    EXPECT_TRUE(b.LaeuftNieAb());
    EXPECT_EQ(b.TextVorlageID(), 9);
    // The subjects are an array counted from 0, so index 9 is slot 10. The body below is asked by
    // slot number, where 2 is slot 02; mixing the two up would read the neighbouring language.
    EXPECT_EQ(b.Betreff().Sprache[9], QStringLiteral("Zehn"));
    EXPECT_EQ(klartextBrief(b.Inhalt().Sprache(2)), QStringLiteral("Dear"));

    // Changed in the database, then written back from the state read.
    sql("update MOV_LETTERS set NAME1 = 'Anders', TEXT_TEMPLATE_ID = 10, SUBJECT_TEXT_L10 = null, BODY_TEXT_L01 = null, "
        "LETTER_STATE = 0, ALWAYS_VALID = 0 where ID = 5");
    // The update above changed values, flags and slots and set two columns to null. The object
    // still holds what it read before that and writes it over the changed row.
    EXPECT_EQ(b.GespeicherteVersionWiederherstellen(), 0);
    EXPECT_EQ(zeile(5), vorher) << "every column as stored, the body byte for byte";

    // Stored anew: a second row with the same content.
    EXPECT_EQ(b.VorgangSpeichern(true), 0);
    // The store gave the object a new ID, so the row it was read from stays as it is and the
    // object now stands for the copy.
    ASSERT_GT(b.VorgangsID(), 5);
    EXPECT_EQ(zeile(b.VorgangsID()), vorher);

    // A post the database refuses is no stored letter.
    b.Kontakt().Nachname = QString(400, QLatin1Char('x'));
    // The name just set has 400 characters, more than the column takes. The number of rows before
    // and after the attempt shows that no partial row was left behind.
    const int zuvor = anzahl(QStringLiteral("1 = 1"));
    EXPECT_LT(b.VorgangSpeichern(true), 0);
    EXPECT_EQ(anzahl(QStringLiteral("1 = 1")), zuvor);

    // The reset empties the head and keeps bodies and subjects.
    EXPECT_EQ(b.VorgangZuruecksetzen(), 0);
    // After the reset the object no longer points to a row, so -1 takes the place of the ID.
    EXPECT_EQ(b.VorgangsID(), -1);
    EXPECT_EQ(b.BriefsKategorie(), 0);
    EXPECT_TRUE(b.Kontakt().Nachname.isEmpty());
    // Index 0 is slot 01. "Betreff 5" comes from the letter read at the start, so the subject
    // outlived the reset while the contact's name did not.
    EXPECT_EQ(b.Betreff().Sprache[0], QStringLiteral("Betreff 5"));
}

// Drives the master-data actions of the recipient page by their numbers: 0 creates a customer, 7
// creates a supplier, 1 edits the current contact, 6 clears the person and 4 clears the whole
// recipient. The first part checks the refusals, the second the choice of another address and the
// two resets.
TEST_F(Briefe, MasterDataActionsTestTheRightOfTheContactTypeAndTakeAddressAndPerson)
{
    sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, SALUTATION, NAME1, NAME2) values (31, 11, 'Frau', 'Meier', 'Mia')");
    // An address of the customer with a company name and a person of its own. The differing name
    // is what brings up the question further down, and the person has to come along with the
    // address.
    sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY, COMPANYNAME1, PERSONID) "
        "values (211, 11, 2, 'Lagerweg 1', '20000', 'Hamburg', 'DE', 'Filiale GmbH', 31)");
    QWidget host;
    module.push_back(std::make_unique<TFR_BriefNeuBearbeitenFrameDM>());
    ferolt::processing::NeuOptionen o;
    o.Transaktion = trans.get();
    o.EingebettetIn = &host;
    ASSERT_EQ(module.back()->Neu(o), 0);
    auto *frame = host.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_TRUE(frame);
    db::DataSet &k = *module.back()->KopfDaten();
    // A change of the contact's type made in the letter's transaction.
    const auto typSetzen = [&](int typ) {
        // Runs in the letter's own transaction, so the letter sees the new type without a commit.
        db::FbQuery u(&dm->IB_ConnectionMain, trans.get());
        u.sql() << QStringLiteral("update BAS_CONTACTS set CONTACTTYPE = %1 where ID = %2").arg(typ).arg(K);
        u.execute();
    };
    // Turns the page to a master-data contact first, then puts the number in and starts the
    // search, so a following case works from a known recipient.
    const auto suchen = [&](const char *nummer) {
        frame->Partner->cxRadioButtonStammdatenKunde->setChecked(true);
        frame->Partner->cxTextEditSucheKundennummer->setText(QString::fromUtf8(nummer));
        frame->KontaktSuchen();
    };

    // Rights are asked when an action runs; editing goes by the contact's type.
    struct Fall
    {
        const char *name;
        const char *nummer;
        const char *typ;
        int aktion;
        // Null stands for every right granted. The refusal is then not a matter of rights asked
        // for but of the contact's type.
        const char *recht; // the one right granted
        int typDanach = 0;  // the contact's type changed in the master data meanwhile
    };
    const Fall faelle[] = {
        {"a supplier without the supplier's edit right", "S", "Lieferant", 1, "xKunden_Bearbeiten"},
        {"a customer without the customer's edit right", "K", "Kunde", 1, "xLieferanten_Bearbeiten"},
        {"a general contact, every right granted", "K", "Kunde", 1, nullptr, 4},
        {"a new customer without its right", "K", "Kunde", 0, "xLieferanten_Neu"},
        {"a new supplier without its right", "K", "Kunde", 7, "xKunden_Neu"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        suchen(f.nummer);
        EXPECT_EQ(frame->LabelKontaktTyp->text(), QString::fromUtf8(f.typ));
        // A missing name becomes an empty string, which the function below reads as "grant
        // everything"; otherwise just the right with this exact name is granted.
        const QString recht = f.recht ? QString::fromLatin1(f.recht) : QString();
        gridAktionsDienste().rechtErteilt = [recht](const QString &r) { return recht.isEmpty() || r == recht; };
        dialoge->clear();
        const int vorher = k.field(QStringLiteral("CONTACTID")).asInteger();
        // The contact was looked up as a customer, and its type changes after that. The label
        // still reads "Kunde", so the refusal can come just from the type being read anew when the
        // action runs.
        if (f.typDanach)
            typSetzen(f.typDanach);
        frame->StammdatenAktionAusfuehren(f.aktion);
        // Taken back before the first ASSERT, which could leave the test and carry the override
        // into the next one.
        gridAktionsDienste().rechtErteilt = {};
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte"))) << dialoge->last().text.toStdString();
        // A refused action must leave the recipient as it was, also for the two actions that would
        // have created a new one.
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), vorher);
        // Makes the contact a customer again, since the cases after it expect the label "Kunde".
        if (f.typDanach)
            typSetzen(1);
    }

    // Another address of the customer: the company-name question names the letter; its person comes along.
    suchen("K");
    ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), K);
    testsupport::ModalSteps schritte;
    // Queues the choice in the address list before the button is clicked, because the click
    // returns after that modal window has closed.
    weitereAnschriftWaehlen(schritte, QStringLiteral("Lagerweg 1"));
    dialoge->clear();
    // Yes to the question about the differing company name. That is why NAME1 is "Filiale GmbH"
    // afterwards and no longer the contact's own name.
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->Partner->ButtonAdresseAuswaehlen->click();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Bei der ausgewählten Adresse ist ein abweichender Firmenname bzw. Namenszusatz "
                                                   "hinterlegt. Wollen Sie diese für den Brief übernehmen?"));
    EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), 211);
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Filiale GmbH"));
    EXPECT_EQ(k.field(QStringLiteral("PERSON_NAME1")).asString(), QStringLiteral("Meier"));
    EXPECT_EQ(frame->Partner->cxDBTextEditStrasse->text(), QStringLiteral("Lagerweg 1"));
    EXPECT_EQ(frame->Partner->cxDBTextEditAnsprechpartnerNachname->text(), QStringLiteral("Meier"));

    // The resets: the person, then everything (the contact and its number go too).
    frame->StammdatenAktionAusfuehren(6);
    // The person goes and the address stays, as the street two checks below shows. The next action
    // clears contact and address as well.
    EXPECT_TRUE(k.field(QStringLiteral("PERSONID")).isNull());
    EXPECT_TRUE(frame->Partner->cxDBTextEditAnsprechpartnerNachname->text().isEmpty());
    EXPECT_EQ(frame->Partner->cxDBTextEditStrasse->text(), QStringLiteral("Lagerweg 1"));
    frame->StammdatenAktionAusfuehren(4);
    EXPECT_TRUE(k.field(QStringLiteral("CONTACTID")).isNull());
    EXPECT_TRUE(frame->Partner->cxDBTextEditStrasse->text().isEmpty());
    EXPECT_TRUE(frame->Partner->cxTextEditSucheKundennummer->text().isEmpty());
    EXPECT_EQ(frame->LabelKontaktTyp->text(), QStringLiteral("(k.A.)"));
    EXPECT_FALSE(frame->Partner->ButtonAdresseAuswaehlen->isEnabled()) << "no contact, no address to choose";
}

// Opens the window at its own default size, without a resize, and asks for toolbar controls that
// can't be reached there. The names of unreachable controls are the failure message.
TEST_F(Briefe, EveryControlOfTheLetterToolbarCanBeReachedAtTheOpeningSize)
{
    ferolt::letters::TFO_BriefNeuBearbeiten01 fenster(trans.get());
    ASSERT_TRUE(fenster.VorgangNeuOeffnen());
    fenster.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenster));
    QCoreApplication::processEvents();
    // A second pass handles events that were posted while the first one ran, so the layout has
    // settled before it is measured.
    QCoreApplication::processEvents();
    auto *frame = dynamic_cast<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>(fenster.aktivesEigenesModul()->Frame());
    ASSERT_TRUE(frame);
    // The picture is taken before the check, so it exists for a failing run too.
    testsupport::bildSichern(&fenster, "brief");
    const QStringList fehlen = testsupport::unerreichbareControls(frame->RichViewToolbar);
    EXPECT_TRUE(fehlen.isEmpty()) << fenster.width() << " wide, unreachable: " << fehlen.join(QStringLiteral(", ")).toStdString();
    fenster.AlleAbbrechen();
}

// Cancelling a window normally undoes its letters, but a letter that was printed exists on paper
// and has to stay in the table as it was printed. The window then reports Accepted although Cancel
// was clicked, so that the caller commits.
TEST_F(Briefe, AnOutputLetterIsKeptWhenTheWindowIsCancelled)
{
    // Two new letters in one window: the one output stays as printed, the other goes.
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    ferolt::letters::TFO_BriefNeuBearbeiten01 fenster(trans.get());
    QList<int> ids;
    // The printed letter is opened first, so at the time of the cancel the other one has the
    // active tab. The window has to keep the right one by its state and not by its position.
    for (const char *name : {"Ausgegeben", "Nicht ausgegeben"}) {
        ASSERT_TRUE(fenster.VorgangNeuOeffnen());
        ferolt::processing::DocumentEditingModule *m = fenster.aktivesEigenesModul();
        ASSERT_TRUE(m);
        auto *frame = dynamic_cast<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>(m->Frame());
        ASSERT_TRUE(frame);
        QTest::keyClicks(frame->Partner->cxDBTextEditKontaktname, QString::fromUtf8(name));
        frame->cxDBTextEditBetreff->setText(QStringLiteral("Betreff"));
        // In Qt a text set by code doesn't count as an edit by the user, while typed keys do. The
        // subject is therefore typed on to, and "Betreff neu" is the value that has to be stored.
        QTest::keyClicks(frame->cxDBTextEditBetreff, QStringLiteral(" neu"));
        frame->DBRichViewEditBrief->setPlainText(QStringLiteral("Gedruckter Text"));
        ids << m->KopfDaten()->field(QStringLiteral("ID")).asInteger();
    }
    // 6 is the letters' document kind. The next numbers end up in the row as LASTPRINTLAYOUTID 5
    // and LASTPRINTTEMPLATEID 7, which the query after the cancel checks.
    fenster.VorgangNachAusgabeSperren(6, ids[0], 5, 7, true, false);
    EXPECT_EQ(anzahl(QStringLiteral("ID = %1 and LOCKED = -1").arg(ids[0])), 0) << "marked, not saved by the output";
    dialoge->clear();
    // The marked letter is written during this cancel. Before it the row had no LOCKED of -1,
    // after it the row has the flag, the print data and the typed texts.
    fenster.ButtonAbbrechen->click();
    EXPECT_EQ(fenster.result(), QDialog::Accepted) << "the caller commits what the output wrote";
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(anzahl(QStringLiteral("ID = %1 and LOCKED = -1 and LASTPRINTTEMPLATEID = 7 and LASTPRINTLAYOUTID = 5 and "
                                    "NAME1 = 'Ausgegeben' and SUBJECT_TEXT_L01 = 'Betreff neu'")
                         .arg(ids[0])),
              1);
    EXPECT_EQ(klartextBrief(wert(QStringLiteral("select BODY_TEXT_L01 from MOV_LETTERS where ID = %1").arg(ids[0])).toByteArray()),
              QStringLiteral("Gedruckter Text"));
    // The letter that wasn't output leaves no row, although the window as a whole reported
    // Accepted.
    EXPECT_EQ(anzahl(QStringLiteral("ID = %1").arg(ids[1])), 0);
}

// Copies a stored letter from the list of open documents. The source is from 1 March 2026 and has
// LOCKED at -1, so a date of today and LOCKED 0 in the copy show that both were set anew, while
// recipient and subject come from the source.
TEST_F(Briefe, ACopyOfALetterIsNewOfTodayUnlockedAndListedByItsTab)
{
    brief(7, "Kunde", K, QStringLiteral("Vorlage"));
    ferolt::letters::TFO_BriefNeuBearbeiten01 fenster(trans.get());
    ASSERT_TRUE(fenster.VorgangBearbeitenOeffnen(6, 7));
    QMenu *liste = fenster.KopierListeFuellen();
    // One letter is open, so the copy list has one entry, labelled like the letter's tab.
    ASSERT_EQ(liste->actions().size(), 1);
    EXPECT_EQ(liste->actions().first()->text(), QStringLiteral("BR (Kunde)"));
    // Grants the one right to create letters, so a copy that asked for a different right would be
    // refused here.
    gridAktionsDienste().rechtErteilt = [](const QString &r) { return r == QLatin1String("xBriefe_Neu"); };
    // The argument is the index in the copy list; the result is the index of the new tab.
    const int tab = fenster.VorhandenenVorgangKopieren(0);
    gridAktionsDienste().rechtErteilt = {};
    ASSERT_GE(tab, 0);
    ferolt::processing::DocumentEditingModule *kopie = fenster.modulVonTab(tab);
    ASSERT_TRUE(kopie);
    db::DataSet &k = *kopie->KopfDaten();
    EXPECT_NE(k.field(QStringLiteral("ID")).asInteger(), 7);
    EXPECT_TRUE(kopie->NeuAnlage);
    EXPECT_EQ(k.field(QStringLiteral("LETTER_DATE")).asDateTime().date(), QDate::currentDate());
    EXPECT_EQ(k.field(QStringLiteral("LOCKED")).asInteger(), 0);
    // The subject keeps the 7 of the source's ID, which tells copied text from a newly made one.
    EXPECT_EQ(k.field(QStringLiteral("SUBJECT_TEXT_L01")).asString(), QStringLiteral("Betreff 7"));
    auto *frame = dynamic_cast<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>(kopie->Frame());
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->Kopffelder->cxDBDateEditDatum->date(), QDate::currentDate()) << "the frame shows the stamped date";
    EXPECT_EQ(fenster.tabs()->tabText(tab), QStringLiteral("BR (Kunde)"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY")).toInt(), 0) << "letters keep no history";
}

// On a 1280x800 screen the letter window shows every control of each head page whole.
TEST_F(Briefe, TheLetterWindowFitsA1280x800ScreenOnEveryPage)
{
    brief(7, "Kunde", K, QStringLiteral("Eine Zeile"));
    ferolt::letters::TFO_BriefNeuBearbeiten01 fenster(trans.get());
    ASSERT_TRUE(fenster.VorgangBearbeitenOeffnen(6, 7));
    auto *frame = fenster.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    ASSERT_TRUE(frame);
    auto *seiten = frame->findChild<QTabWidget *>(QStringLiteral("AdvOfficePager1"));
    ASSERT_TRUE(seiten);
    // Takes the larger of the layout's hint and the explicit minimum, for width and height
    // separately. The window can't be made smaller than that, so both have to fit the screen
    // before the pages are looked at.
    const QSize mindestens = fenster.minimumSizeHint().expandedTo(fenster.minimumSize());
    EXPECT_LE(mindestens.width(), 1280);
    EXPECT_LE(mindestens.height(), 800);
    fenster.resize(1280, 800);
    fenster.show();
    for (int i = 0; i < seiten->count(); ++i) {
        SCOPED_TRACE(seiten->tabText(i).toStdString());
        seiten->setCurrentIndex(i);
        // A page that has just been brought to the front gets its final geometry while events are
        // handled; measured earlier, the positions could be stale.
        QApplication::processEvents();
        QWidget *seite = seiten->widget(i);
        for (QWidget *w : seite->findChildren<QWidget *>()) {
            // Hidden widgets are left out, and so are the inner parts of a nested tab widget,
            // which are its own stack and bar and no controls of the page.
            if (!w->isVisible() || qobject_cast<QTabWidget *>(w->parentWidget()))
                continue;
            // The position is mapped into the window, since geometry is relative to the parent. A
            // widget that sticks out on one side by a single pixel fails the check.
            const QRect r(w->mapTo(&fenster, QPoint(0, 0)), w->size());
            EXPECT_TRUE(fenster.rect().contains(r)) << w->metaObject()->className() << " " << w->objectName().toStdString() << " "
                                                   << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        }
    }
    fenster.AlleAbbrechen();
}

// A prospect and a general contact stored with only their contact row (no address yet) are found
// by their number and give the letter their name.
TEST_F(Briefe, TheContactNumberFindsProspectsAndGeneralContactsWithOnlyTheirContactRow)
{
    // Contact types 3 and 4 with neither address nor person, which is all that is stored for them
    // at first. The name has to come from the contact row itself, as there is no address to take
    // it from.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (31, 3, 2, 'I-1', 'Interessent GmbH', -1)");
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (41, 4, 2, 'A-1', 'Verein e.V.', -1)");
    for (const auto &[nummer, name, id] : {std::tuple{"I-1", "Interessent GmbH", 31}, std::tuple{"A-1", "Verein e.V.", 41}}) {
        SCOPED_TRACE(nummer);
        TFR_BriefNeuBearbeitenFrameDM *m = neu();
        ASSERT_TRUE(m);
        ASSERT_TRUE(m->KontaktNummerUebernehmen(QString::fromLatin1(nummer)));
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), id);
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(name));
    }
}

// A stored letter whose row has NULL columns, changed by keys and discarded as a tab closed with
// "Nein" in a window whose transaction goes on: its row is the stored one again, every column,
// NULLs staying NULL.
TEST_F(Briefe, ALetterDiscardedWhereTheWindowsTransactionGoesOnIsAsStored)
{
    // Two letters, because the window has to stay open after the first is discarded. Its
    // transaction then goes on and is finished with the second one.
    brief(5, "Alt", K, QStringLiteral("Alter Text"));
    brief(6, "Zweiter", K, QStringLiteral("Anderer Text"));
    // Empties columns brief() had filled or left open. Writing them back as 0 or an empty string
    // would be a change, though the user sees none.
    sql("update MOV_LETTERS set LETTER_CATEGORY = null, LETTER_STATE = null, TEXT_TEMPLATE_ID = null, "
        "SUBJECT_TEXT_L02 = null, STREET = null where ID = 5");
    // Reads the whole row as text, so a column added to the table later is covered without a
    // change here.
    const auto zeile = [&] { return zeilenAlsText(*trans->connection(), *trans, QStringLiteral("select * from MOV_LETTERS where ID = 5")); };
    const QStringList gespeichert = zeile();
    ASSERT_EQ(gespeichert.size(), 1);
    ASSERT_TRUE(wert(QStringLiteral("select STREET from MOV_LETTERS where ID = 5")).isNull());

    ferolt::letters::TFO_BriefNeuBearbeiten01 fenster(trans.get());
    ASSERT_TRUE(fenster.VorgangBearbeitenOeffnen(6, 5));
    ASSERT_TRUE(fenster.VorgangBearbeitenOeffnen(6, 6));
    fenster.show();
    const int tab = reiterDesVorgangsWaehlen(fenster, 5);
    ASSERT_GE(tab, 0);
    auto *frame = dynamic_cast<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>(fenster.modulVonTab(tab)->Frame());
    ASSERT_TRUE(frame);
    QTest::keyClicks(frame->Partner->cxDBTextEditKontaktname, QStringLiteral(" neu"));
    QTest::keyClicks(frame->cxDBTextEditBetreff, QStringLiteral(" neu"));
    // Another language chosen posts what was typed into the window's transaction.
    frame->cxComboBoxSprache->setFocus();
    // Choosing another language posts the head, so the typed text reaches the row before the
    // letter is discarded.
    QTest::keyClick(frame->cxComboBoxSprache, Qt::Key_Down);
    ASSERT_EQ(frame->cxComboBoxSprache->currentIndex(), 1);
    // Makes sure that the row really differs by now; otherwise the comparison at the end would
    // hold without anything having been restored.
    ASSERT_NE(zeile(), gespeichert);

    reiterMitNeinSchliessen(fenster, tab, *dialoge);
    ASSERT_FALSE(fenster.IstVorgangGeoeffnet(6, 5)) << "the tab is closed";
    // Saving the window completes the transaction with the other letter in it. The discarded row
    // has to be back in its old state by itself, since no rollback helps here.
    QTest::mouseClick(fenster.ButtonSpeichern, Qt::LeftButton);
    EXPECT_EQ(fenster.result(), QDialog::Accepted);

    EXPECT_EQ(zeile(), gespeichert);
}

namespace {

// The letter window with one new letter, shown and active as on a screen, no default block.
struct BriefFenster
{
    // The window is shown and activated before the letter is opened. If opening fails, the wait
    // for activation is skipped; the frame is looked up afterwards and stays null when there is
    // none.
    explicit BriefFenster(db::FbTransaction *t) : fenster(t)
    {
        fenster.resize(1280, 900);
        fenster.show();
        fenster.activateWindow();
        bereit = fenster.VorgangNeuOeffnen() && QTest::qWaitForWindowActive(&fenster);
        frame = fenster.findChild<ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *>();
    }
    // Cancels what is still open, also when a failed ASSERT ends the test early, so the window
    // isn't destroyed with a letter in it.
    ~BriefFenster() { fenster.AlleAbbrechen(); }
    // A recipient typed and a line of text, as every saved letter has.
    void empfaengerUndText(const QString &name)
    {
        // The focus moves along with the typing. When it goes on to the body, the name field is
        // left as it is by a person, and its content is taken over.
        frame->Partner->cxDBTextEditKontaktname->setFocus();
        QTest::keyClicks(frame->Partner->cxDBTextEditKontaktname, name);
        frame->DBRichViewEditBrief->setFocus();
        QTest::keyClicks(frame->DBRichViewEditBrief, QStringLiteral("Text"));
    }
    // A contact by its number, typed and Return.
    void kontaktNummer(const QString &nummer)
    {
        QLineEdit *e = frame->Partner->cxTextEditSucheKundennummer;
        e->setFocus();
        QTest::keyClicks(e, nummer);
        // Return starts the search for the contact. The text typed into the body after it is there
        // because a letter without content is refused by the save.
        QTest::keyClick(e, Qt::Key_Return);
        frame->DBRichViewEditBrief->setFocus();
        QTest::keyClicks(frame->DBRichViewEditBrief, QStringLiteral("Text"));
    }
    // Turns to a page by its caption; a caption that doesn't exist leaves the current page in
    // front.
    void seite(const QString &titel)
    {
        for (int i = 0; i < frame->m_seiten->count(); ++i)
            if (frame->m_seiten->tabText(i) == titel)
                frame->m_seiten->setCurrentIndex(i);
    }
    // Asks the active document, so the result follows the tab in front; -1 stands for a window
    // without a letter frame.
    int id() const { return frame ? fenster.aktivesEigenesModul()->DatensatzID : -1; }

    ferolt::letters::TFO_BriefNeuBearbeiten01 fenster;
    ferolt::letters::TFR_BriefNeuBearbeitenFrame01 *frame = nullptr;
    // A constructor can't use ASSERT, so it notes success here, and the tests check it together
    // with the frame pointer before they type.
    bool bereit = false;
};

// An entry of a list chosen as a person does: the list opened, the entry clicked.
void eintragWaehlen(QComboBox *liste, const QString &text)
{
    const int i = liste->findText(text);
    // Ends this helper but not the test; several callers therefore check the list's current text
    // after the call.
    ASSERT_GE(i, 0) << text.toStdString();
    liste->showPopup();
    QAbstractItemView *v = liste->view();
    const QModelIndex zeile = v->model()->index(i, liste->modelColumn());
    // The entry has to be scrolled into view first, because the click is aimed at its rectangle in
    // the visible part of the list.
    v->scrollTo(zeile);
    // Item views take their mouse events through the viewport, so the click goes there and not to
    // the view itself.
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(zeile).center());
    QCoreApplication::processEvents();
}

// Finds the label a form shows beside a field by climbing through its parents until a form layout
// knows the field. The field itself has to be a row of that form; one nested in a container within
// the row gives an empty string.
QString beschriftung(QWidget *feld)
{
    for (QWidget *p = feld->parentWidget(); p; p = p->parentWidget())
        if (auto *form = qobject_cast<QFormLayout *>(p->layout()))
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(feld)))
                return l->text();
    return {};
}

} // namespace

// A letter's date field cleared with Delete is stored as the letter's creation time, a date typed
// for another day gets the time of day of the save, never midnight: the lists by period find it.
TEST_F(Briefe, AClearedLetterDateIsTheCreationTimeAndAMovedOneKeepsATimeOfDay)
{
    // With no default block, the letter starts empty, and its text is what the test types. Most
    // window tests below begin with the same step.
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    for (const bool leeren : {true, false}) {
        SCOPED_TRACE(leeren ? "cleared" : "moved");
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        b.empfaengerUndText(QStringLiteral("Empfaenger"));
        b.seite(QStringLiteral("Einstellungen"));
        QDateEdit *datum = b.frame->Kopffelder->cxDBDateEditDatum;
        datum->setFocus();
        if (leeren) {
            QTest::keyClick(datum, Qt::Key_Delete);
        } else {
            QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(datum, QStringLiteral("15.03.2026"));
        }
        // Leaving the field completes the input, so the save works with the cleared or typed date.
        QTest::keyClick(datum, Qt::Key_Tab);
        // One second of room on either side absorbs the rounding of the stored time.
        const QDateTime vorDemSpeichern = QDateTime::currentDateTime().addSecs(-1);
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        const QDateTime nachDemSpeichern = QDateTime::currentDateTime().addSecs(1);
        const QString zeile = QStringLiteral(" from MOV_LETTERS where ID = %1").arg(b.id());
        const QDateTime briefdatum = wert(QStringLiteral("select LETTER_DATE") + zeile).toDateTime();
        ASSERT_TRUE(briefdatum.isValid()) << "a letter without a date falls out of every period";
        if (leeren) {
            // Both columns are read back from the row, so the date has to equal the time of
            // creation exactly, without any tolerance.
            EXPECT_EQ(briefdatum, wert(QStringLiteral("select INSERTDATE") + zeile).toDateTime());
        } else {
            EXPECT_EQ(briefdatum.date(), QDate(2026, 3, 15));
            // The time of day of the save, not the field's midnight: it lies within the save.
            const QDateTime amTagDesSpeicherns(vorDemSpeichern.date(), briefdatum.time());
            EXPECT_GE(amTagDesSpeicherns, vorDemSpeichern) << briefdatum.toString(Qt::ISODate).toStdString();
            EXPECT_LE(amTagDesSpeicherns, nachDemSpeichern) << briefdatum.toString(Qt::ISODate).toStdString();
        }
    }
}

// A letter salutation takes the 255 characters of its column, chosen in "Briefanrede:".
TEST_F(Briefe, ALongLetterSalutationIsChosenAndStoredWhole)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // 39 characters of text and 200 of filler make 239, close to the column's limit and longer
    // than an ordinary salutation, so a shorter limit on the way would cut it.
    const QString anrede = QStringLiteral("Sehr geehrte Mitglieder des Vorstands, ") + QString(200, QLatin1Char('x'));
    sql(QStringLiteral("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, IS_PERSONAL, DEFAULT_SALUT_ADDRESS) values (50, '%1', 0, 0)").arg(anrede));
    // The new salutation has to be in the session before the window fills its list.
    sitzungLaden();
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    b.empfaengerUndText(QStringLiteral("Vorstand"));
    b.seite(QStringLiteral("Einstellungen"));
    ferolt::ui::ImageComboBox *liste = b.frame->Kopffelder->cxDBImageComboBoxBriefanrede;
    eintragWaehlen(liste, anrede);
    ASSERT_EQ(liste->currentText(), anrede);
    dialoge->clear();
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(wert(QStringLiteral("select SALUTATORY_ADDRESS from MOV_LETTERS where ID = %1").arg(b.id())).toString(), anrede);
}

// A contact whose name, street and contact person fill their 150 characters gets letters and
// quotes with them whole. Where an older database's column is narrower, the quote names the field
// that is too long, and the field is shortened by typing, though it shows a master-data contact.
TEST_F(Briefe, AContactWithLongNamesGetsALetterAndAQuoteWithItsNamesWhole)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // Each text has its own letter, so a value that ended up in the wrong column would show in the
    // comparison.
    const QString name = QString(150, QLatin1Char('N')), strasse = QString(150, QLatin1Char('S')), person = QString(150, QLatin1Char('P'));
    sql(QStringLiteral("update BAS_CONTACTS set NAME1 = '%1', NAME3 = '%1' where ID = 11").arg(name));
    sql(QStringLiteral("update BAS_CONTACT_ADDRESSES set STREET = '%1' where ID = 111").arg(strasse));
    sql(QStringLiteral("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1, NAME2) values (31, 11, '%1', '%1')").arg(person));
    sql("update BAS_CONTACTS set MAIN_PERSONID = 31 where ID = 11");
    {
        // The inner block closes the letter window before the table of the quotes is altered and
        // the second half begins.
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        b.kontaktNummer(QStringLiteral("K"));
        dialoge->clear();
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
        const QString zeile = QStringLiteral(" from MOV_LETTERS where ID = %1").arg(b.id());
        EXPECT_EQ(wert(QStringLiteral("select NAME1") + zeile).toString(), name);
        EXPECT_EQ(wert(QStringLiteral("select NAME3") + zeile).toString(), name);
        EXPECT_EQ(wert(QStringLiteral("select STREET") + zeile).toString(), strasse);
        EXPECT_EQ(wert(QStringLiteral("select PERSON_NAME1") + zeile).toString(), person);
        EXPECT_EQ(wert(QStringLiteral("select PERSON_NAME2") + zeile).toString(), person);
    }
    // The database doesn't let a column be altered to a shorter length than it has, so the column
    // is dropped and added again with 20 characters.
    sql("alter table MOV_OFFERS drop PERSON_NAME2");
    sql("alter table MOV_OFFERS add PERSON_NAME2 varchar(20)");
    // The fixture registers the letters' editing; the quotes, document kind 0, are registered here
    // before one is created.
    AngebotsBearbeitungRegistrieren();
    QWidget host;
    new QVBoxLayout(&host);
    host.resize(1280, 900);
    host.show();
    ferolt::processing::TVorgangsVerarbeitung angebote(ferolt::processing::TVorgangsArt(0));
    ASSERT_EQ(angebote.newDocument(trans.get(), {}, &host), 0);
    auto *m = angebote.moduleAt(0);
    auto *f = dynamic_cast<ferolt::documenteditors::DocumentEditingFrameBase *>(m->Frame());
    ASSERT_TRUE(f);
    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K"));
    QTest::keyClick(nummer, Qt::Key_Return);
    db::DataSet &k = *m->KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), name);
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), name) << "the field shows the whole name";
    zelleTippen(*f->findChild<ferolt::editors::PositionsGrid *>(), 0, "PRODUCTID", QStringLiteral("P-1"));
    dialoge->clear();
    // The result reads differently from the module's save: 0 stands for the refusal here, and -1
    // further down for a save without one.
    EXPECT_EQ(angebote.saveAll(false, nullptr), 0) << "refused";
    // The fixture's positions find no chain of their own (its message is left aside here).
    const auto zuLang = [&] {
        // Picks the messages about length out of the recorded dialogs, so the fixture's other
        // message doesn't disturb the comparison.
        QStringList t;
        for (const auto &r : dialoge->requests())
            if (r.text.contains(QStringLiteral("zu lang")))
                t << r.text;
        return t;
    };
    EXPECT_EQ(zuLang(), QStringList{QStringLiteral("Der Text im Feld 'Vorname' ist zu lang: Das Feld nimmt höchstens 20 Zeichen auf, "
                                                   "eingegeben sind 150 Zeichen.\r\n\r\nBitte kürzen Sie Ihre Eingabe.")});
    EXPECT_EQ(QApplication::focusWidget(), f->Partner()->cxDBTextEditAnsprechpartnerVorname);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    // The row may exist since the quote was created, so the check asks for a filled NAME1, which a
    // written head would have.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS where ID = %1 and NAME1 is not null").arg(id)).toInt(), 0);
    QLineEdit *vorname = f->Partner()->cxDBTextEditAnsprechpartnerVorname;
    vorname->setFocus();
    QTest::keyClick(vorname, Qt::Key_A, Qt::ControlModifier);
    // "Paula" has 5 characters and fits the 20 of the column. Editing is possible here even though
    // the field belongs to a contact from the master data, since the save couldn't succeed
    // otherwise.
    QTest::keyClicks(vorname, QStringLiteral("Paula"));
    dialoge->clear();
    EXPECT_EQ(angebote.saveAll(false, nullptr), -1) << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());
    EXPECT_TRUE(zuLang().isEmpty());
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_OFFERS where ID = %1").arg(id)).toString(), name);
    EXPECT_EQ(wert(QStringLiteral("select NAME3 from MOV_OFFERS where ID = %1").arg(id)).toString(), name);
    EXPECT_EQ(wert(QStringLiteral("select PERSON_NAME2 from MOV_OFFERS where ID = %1").arg(id)).toString(), QStringLiteral("Paula"));
    EXPECT_EQ(wert(QStringLiteral("select STREET from MOV_OFFERS where ID = %1").arg(id)).toString(), strasse);
    EXPECT_EQ(wert(QStringLiteral("select PERSON_NAME1 from MOV_OFFERS where ID = %1").arg(id)).toString(), person);
    // Frees the quote's module while the host widget with its frame still exists.
    angebote.AlleDatenModuleFreigeben();
}

// A name longer than its field is read from its start: filled from the contact, the field showed
// only its end ("o Großhandel Schmid GmbH").
TEST_F(Briefe, AMasterDataContactsLongNameIsShownFromItsStart)
{
    const QString name = QStringLiteral("Otto Großhandel Schmid GmbH Zweigniederlassung Süd, Abteilung Einkauf");
    sql(QStringLiteral("update BAS_CONTACTS set NAME1 = '%1' where ID = 11").arg(name));
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    b.kontaktNummer(QStringLiteral("K"));
    QLineEdit *feld = b.frame->Partner->cxDBTextEditKontaktname;
    ASSERT_EQ(feld->text(), name);
    // A line edit scrolls so that its cursor is visible. With the cursor at 0 the start of a long
    // name is on screen; at the end, the start would be pushed out.
    EXPECT_EQ(feld->cursorPosition(), 0) << "the start of the name is shown";
}

// Where a column holds less than the text (a database whose column is narrower), the save is
// refused before anything is written, with the field named as the window labels it and shown.
TEST_F(Briefe, ATextLongerThanItsColumnIsRefusedWithTheFieldsCaptionAndShown)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    sql("alter table MOV_LETTERS drop NAME3");
    sql("alter table MOV_LETTERS add NAME3 varchar(20)");
    // 40 characters meet a column of 20, and both numbers have to appear in the message. The text
    // comes from the contact, so it was not stopped by a limit on typing.
    sql(QStringLiteral("update BAS_CONTACTS set NAME3 = '%1' where ID = 11").arg(QString(40, QLatin1Char('z'))));
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    b.kontaktNummer(QStringLiteral("K"));
    // Moves away from the page that holds the field, so the later check proves that the refusal
    // itself brought the address page back to the front.
    b.seite(QStringLiteral("Einstellungen"));
    dialoge->clear();
    EXPECT_FALSE(b.fenster.AlleSpeichern());
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Text im Feld 'Namenszusatz' ist zu lang: Das Feld nimmt höchstens 20 Zeichen auf, "
                                                   "eingegeben sind 40 Zeichen.\r\n\r\nBitte kürzen Sie Ihre Eingabe."));
    EXPECT_EQ(b.frame->m_seiten->tabText(b.frame->m_seiten->currentIndex()), QStringLiteral("Adresse")) << "the field is shown";
    EXPECT_EQ(QApplication::focusWidget(), b.frame->Partner->cxDBTextEditNamenszusatz);
    // The row exists since the letter was opened, so its presence says nothing; the contact's name
    // in it would show that the save had written the head.
    EXPECT_EQ(anzahl(QStringLiteral("ID = %1 and NAME1 = 'Kunde'").arg(b.id())), 0) << "nothing was written";
    // Shortened by typing, the letter is saved.
    QLineEdit *zusatz = b.frame->Partner->cxDBTextEditNamenszusatz;
    zusatz->setFocus();
    QTest::keyClick(zusatz, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(zusatz, QStringLiteral("Zentrale"));
    dialoge->clear();
    EXPECT_TRUE(b.fenster.AlleSpeichern());
    EXPECT_EQ(anzahl(QStringLiteral("ID = %1 and NAME3 = 'Zentrale'").arg(b.id())), 1);
}

// A new letter's "Sachbearbeiter / -in:" lists the clerks as the other documents do, shows the
// user at work, and a clerk chosen by keys brings his salutation, title and names along.
TEST_F(Briefe, TheClerkListOfALetterIsFilledAndAChosenClerkIsStoredWithHisNames)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // Updates user 7 if he exists and inserts him otherwise. He has no code, so the list shows
    // "Max Muster", while user 8 with the code AB appears as "Anna Berger (AB)".
    sql("update or insert into BAS_USERS (ID, USERKEY, NAME1, NAME2, HIDDEN) values (7, 'mm', 'Muster', 'Max', 0) matching (ID)");
    sql("insert into BAS_USERS (ID, USERKEY, SALUTATION, TITLE, NAME1, NAME2, USERCODE, HIDDEN) "
        "values (8, 'ab', 'Frau', 'Dr.', 'Berger', 'Anna', 'AB', 0)");
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    b.empfaengerUndText(QStringLiteral("Empfaenger"));
    b.seite(QStringLiteral("Einstellungen"));
    ferolt::ui::ImageComboBox *liste = b.frame->Kopffelder->cxDBExtLookupComboBoxSachbearbeiter;
    EXPECT_EQ(beschriftung(liste), QStringLiteral("Sachbearbeiter / -in:"));
    ASSERT_GE(liste->count(), 2);
    EXPECT_EQ(liste->currentText(), QStringLiteral("Max Muster")) << "the user at work";
    eintragWaehlen(liste, QStringLiteral("Anna Berger (AB)"));
    ASSERT_EQ(liste->currentText(), QStringLiteral("Anna Berger (AB)"));
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    // In SQL a null in a concatenation makes the whole result null. The one comparison therefore
    // proves each of the five columns filled as well as correct.
    EXPECT_EQ(wert(QStringLiteral("select USERID || '|' || USER_SALUTATION || '|' || USER_TITLE || '|' || USER_NAME1 || '|' || USER_NAME2 "
                                  "from MOV_LETTERS where ID = %1")
                       .arg(b.id()))
                  .toString(),
              QStringLiteral("8|Frau|Dr.|Berger|Anna"));
}

// The letter frame's captions, its user-defined fields, the surname of a private recipient and
// the eight languages of the slots, typed and saved.
TEST_F(Briefe, TheLetterFrameShowsItsCaptionsAndStoresUserFieldsAndAPrivateSurname)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // The letters' fields 3 and 20 switched on (row n of the letters' type labels INDIVIDUALnn).
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Projekt', ISACTIVE = -1 where FIELD_TYPE = 12 and ID = 223");
    // The IDs of the letters' labels are the field number plus 220: 223 belongs to field 3 and 240
    // to field 20.
    sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Ablage', ISACTIVE = -1 where FIELD_TYPE = 12 and ID = 240");
    // The labels switched on above have to be in the session before the frame builds its fields.
    sitzungLaden();
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    ferolt::letters::TFR_BriefNeuBearbeitenFrame01 &f = *b.frame;
    QStringList gruppen;
    for (QGroupBox *g : f.Partner->findChildren<QGroupBox *>())
        gruppen << g->title();
    EXPECT_TRUE(gruppen.contains(QStringLiteral("Bei diesem Kontakt handelt es sich um..."))) << gruppen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gruppen.contains(QStringLiteral("Adresse")));
    EXPECT_EQ(beschriftung(f.Partner->cxDBTextEditKontaktname), QStringLiteral("Name:"));
    EXPECT_EQ(beschriftung(f.Kopffelder->cxDBDateEditDatum), QStringLiteral("Datum:"));
    QStringList seiten, sprachen;
    // The page captions are compared as a whole list, so an extra page or a changed order fails as
    // well.
    for (int i = 0; i < f.m_seiten->count(); ++i)
        seiten << f.m_seiten->tabText(i);
    EXPECT_EQ(seiten, (QStringList{QStringLiteral("Adresse"), QStringLiteral("Einstellungen"), QStringLiteral("Individ. Felder"),
                                   QStringLiteral("Anmerkungen")}));
    for (int i = 0; i < f.cxComboBoxSprache->count(); ++i)
        sprachen << f.cxComboBoxSprache->itemText(i);
    EXPECT_EQ(sprachen.join(QLatin1Char(',')), QStringLiteral("Deutsch,Englisch,Französisch,Russisch,Türkisch,Chinesisch,Spanisch,Italienisch"))
        << "slot n is the language n";

    // A private person: "...eine Privatperson", the surname typed.
    QAbstractButton *privat = f.Partner->cxDBRadioGroupKontaktart->button(1);
    ASSERT_TRUE(privat);
    QTest::mouseClick(privat, Qt::LeftButton);
    // A private person has a surname field of its own in the window, apart from the name field of
    // a company. Both write to NAME1, as the query at the end shows.
    f.Partner->cxDBTextEditNachname->setFocus();
    QTest::keyClicks(f.Partner->cxDBTextEditNachname, QStringLiteral("Schmidt"));
    f.DBRichViewEditBrief->setFocus();
    QTest::keyClicks(f.DBRichViewEditBrief, QStringLiteral("Text"));
    b.seite(QStringLiteral("Individ. Felder"));
    auto *feld3 = f.findChild<QLineEdit *>(QStringLiteral("cxDBTextEditIndividuellesFeld03"));
    auto *feld20 = f.findChild<QLineEdit *>(QStringLiteral("cxDBTextEditIndividuellesFeld20"));
    ASSERT_TRUE(feld3 && feld20);
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("RzLabelIndividuellesFeld03"))->text(), QStringLiteral("Projekt:"));
    // Field 04 was not activated. It is there on the page but takes no input.
    EXPECT_FALSE(f.findChild<QLineEdit *>(QStringLiteral("cxDBTextEditIndividuellesFeld04"))->isEnabled()) << "a field switched off";
    feld3->setFocus();
    QTest::keyClicks(feld3, QStringLiteral("Projekt Nord"));
    feld20->setFocus();
    QTest::keyClicks(feld20, QStringLiteral("Ablage 7"));
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    // The leading 1 is the contact kind set by the click on the private person. The fields typed
    // on the last page stand behind it under their numbers 03 and 20.
    EXPECT_EQ(wert(QStringLiteral("select CONTACT_KIND || '|' || NAME1 || '|' || INDIVIDUAL03 || '|' || INDIVIDUAL20 from MOV_LETTERS where ID = %1")
                       .arg(b.id()))
                  .toString(),
              QStringLiteral("1|Schmidt|Projekt Nord|Ablage 7"));
}

// A letter to a contact takes the contact's own letter salutation, though its main person has one
// of his own; a contact that leaves it empty ("use the contact person's") gives the person's.
TEST_F(Briefe, ALetterTakesTheContactsOwnSalutationAndThePersonsOnlyWhereTheContactHasNone)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // The person has a salutation in both cases; what varies is the contact's own. So the first
    // case shows which one wins, and the second what happens when the contact has none.
    sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1, NAME2, SALUTATORY_ADDRESS) values (31, 11, 'Berg', 'Jan', 'Sehr geehrter Herr Berg')");
    sql("update BAS_CONTACTS set MAIN_PERSONID = 31 where ID = 11");
    struct Fall
    {
        // A piece of SQL, with the quotation marks where it is a text, so that null can be passed
        // as well.
        const char *kontakt;
        const char *erwartet;
    };
    for (const Fall &f : {Fall{"'Sehr geehrte Damen und Herren'", "Sehr geehrte Damen und Herren"},
                          Fall{"null", "Sehr geehrter Herr Berg"}}) {
        SCOPED_TRACE(f.kontakt);
        sql(QStringLiteral("update BAS_CONTACTS set SALUTATORY_ADDRESS = %1 where ID = 11").arg(QLatin1String(f.kontakt)));
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        b.kontaktNummer(QStringLiteral("K"));
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        EXPECT_EQ(wert(QStringLiteral("select PERSON_NAME1 || '|' || SALUTATORY_ADDRESS from MOV_LETTERS where ID = %1").arg(b.id())).toString(),
                  QStringLiteral("Berg|") + QString::fromUtf8(f.erwartet));
    }
}

// "...Kontakt aus den Stammdaten" empties the typed recipient and locks the fields a contact fills,
// and shows the number's actions; "...freier Kontakt" keeps the contact's names and address to type
// on, drops the links and the contact's salutation for the default one. A new letter starts where
// the firm's default origin of contacts says.
TEST_F(Briefe, TheContactSourceButtonsClearLockAndFreeTheRecipientAsAPersonSeesIt)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    sql("update BAS_CONTACTS set SALUTATORY_ADDRESS = 'Sehr geehrte Frau Kundin' where ID = 11");
    // The setting is global to the session. Its old value is kept and put back, so other tests
    // start from the firm's usual origin.
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    const TKontaktHerkunft vorher = ge.StandardKundenHerkunft;
    ge.StandardKundenHerkunft = khKontaktAusStammdaten;
    {
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        EXPECT_TRUE(b.frame->Partner->cxRadioButtonStammdatenKunde->isChecked()) << "the firm's default origin";
        EXPECT_TRUE(b.frame->Partner->cxDBTextEditKontaktname->isReadOnly());
        EXPECT_TRUE(b.frame->Partner->PanelStammdatenAktionen->isVisible());
        EXPECT_TRUE(b.frame->Partner->ButtonKundeAuswaehlen->isEnabled());
    }
    ge.StandardKundenHerkunft = khFreierKontakt;
    BriefFenster b(trans.get());
    // The setting is needed while the new letter is being opened, so it is put back right after
    // that and ahead of the first ASSERT, which could end the test.
    ge.StandardKundenHerkunft = vorher;
    ASSERT_TRUE(b.bereit && b.frame);
    ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
    ASSERT_TRUE(p.cxRadioButtonFreierKunde->isChecked());
    EXPECT_FALSE(p.PanelStammdatenAktionen->isVisible()) << "no number actions for a free contact";
    EXPECT_FALSE(p.ButtonKundeAuswaehlen->isEnabled()) << "no contact to choose for a free one";
    b.empfaengerUndText(QStringLiteral("Frei GmbH"));
    p.cxDBTextEditStrasse->setFocus();
    QTest::keyClicks(p.cxDBTextEditStrasse, QStringLiteral("Gasse 3"));

    // The switch to the master data drops what was typed, since from here on a contact fills these
    // fields and they are locked against typing.
    QTest::mouseClick(p.cxRadioButtonStammdatenKunde, Qt::LeftButton);
    EXPECT_EQ(p.cxDBTextEditKontaktname->text(), QString()) << "the typed recipient goes";
    EXPECT_EQ(p.cxDBTextEditStrasse->text(), QString());
    EXPECT_TRUE(p.cxDBTextEditKontaktname->isReadOnly());
    EXPECT_FALSE(p.cxDBRadioGroupKontaktart->button(1)->isEnabled());
    EXPECT_TRUE(p.PanelStammdatenAktionen->isVisible());
    EXPECT_TRUE(p.ButtonKundeAuswaehlen->isEnabled());
    QLineEdit *nummer = p.cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K"));
    QTest::keyClick(nummer, Qt::Key_Return);
    ASSERT_EQ(p.cxDBTextEditKontaktname->text(), QStringLiteral("Kunde"));
    // The same source is clicked again. A switch that cleared without looking whether the source
    // changed would wipe the contact just chosen.
    QTest::mouseClick(p.cxRadioButtonStammdatenKunde, Qt::LeftButton);
    EXPECT_EQ(p.cxDBTextEditKontaktname->text(), QStringLiteral("Kunde")) << "a click on the source chosen keeps the contact";

    QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
    EXPECT_EQ(nummer->text(), QString());
    EXPECT_FALSE(p.PanelStammdatenAktionen->isVisible());
    EXPECT_FALSE(p.ButtonKundeAuswaehlen->isEnabled());
    EXPECT_FALSE(p.cxDBTextEditKontaktname->isReadOnly());
    // The contact brought "Sehr geehrte Frau Kundin". It falls away with the link, and the default
    // salutation takes its place.
    EXPECT_EQ(b.frame->Kopffelder->cxDBImageComboBoxBriefanrede->currentText(), QStringLiteral("Sehr geehrte Damen und Herren"));
    p.cxDBTextEditKontaktname->setFocus();
    // The cursor is moved to the end explicitly, so " AG" is added to the kept name and gives
    // "Kunde AG".
    QTest::keyClick(p.cxDBTextEditKontaktname, Qt::Key_End);
    QTest::keyClicks(p.cxDBTextEditKontaktname, QStringLiteral(" AG"));
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    // Contact and address are stored as 0, the value of a free recipient, while the street is
    // still that of the former contact.
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID || '|' || ADDRESSID || '|' || NAME1 || '|' || STREET || '|' || SALUTATORY_ADDRESS "
                                  "from MOV_LETTERS where ID = %1")
                       .arg(b.id()))
                  .toString(),
              QStringLiteral("0|0|Kunde AG|Hauptstraße 1|Sehr geehrte Damen und Herren"));
}

// A contact from the master data is changed there: in the letter its country, salutations and
// titles are as locked as its names and address; a free recipient gets them back.
TEST_F(Briefe, AMasterDataContactsCountryAndSalutationsCannotBeChangedInTheLetter)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    const TKontaktHerkunft vorher = ge.StandardKundenHerkunft;
    ge.StandardKundenHerkunft = khKontaktAusStammdaten;
    BriefFenster b(trans.get());
    ge.StandardKundenHerkunft = vorher;
    ASSERT_TRUE(b.bereit && b.frame);
    ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
    b.kontaktNummer(QStringLiteral("K"));
    ASSERT_EQ(p.cxDBTextEditKontaktname->text(), QStringLiteral("Kunde"));
    // The selection lists of the page. The text fields can be made read-only, whereas these are
    // expected to be disabled as a whole.
    const QList<QWidget *> listen{p.cxDBImageComboBoxLand, p.cxDBImageComboBoxAnrede, p.cxDBImageComboBoxTitel,
                                  p.cxDBImageComboBoxAnsprechpartnerAnrede, p.cxDBImageComboBoxAnsprechpartnerTitel};
    // Kept before the key presses below, so the comparison after them shows that the country
    // didn't move.
    const QString land = p.cxDBImageComboBoxLand->currentText();
    for (QWidget *w : listen) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->isEnabled());
        // A person who tries to pick another entry by keys changes nothing.
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Down);
    }
    EXPECT_EQ(p.cxDBImageComboBoxLand->currentText(), land);
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    EXPECT_EQ(wert(QStringLiteral("select COUNTRY from MOV_LETTERS where ID = %1").arg(b.id())).toString(), QStringLiteral("DE"));

    QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
    for (QWidget *w : listen)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

// A postcode typed for a free recipient and left brings the town of its one place; a town typed
// first stays.
TEST_F(Briefe, APostcodeTypedForAFreeRecipientBringsItsTown)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // One place for this postcode, so the town is unambiguous.
    sql("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (1, 'DE', '10115', 'Berlin', 11)");
    for (const bool ortVorher : {false, true}) {
        SCOPED_TRACE(ortVorher ? "town typed first" : "postcode only");
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
        b.empfaengerUndText(QStringLiteral("Frei GmbH"));
        p.cxDBImageComboBoxLand->setFocus();
        QTest::keyClicks(p.cxDBImageComboBoxLand, QStringLiteral("Deutschland"));
        // With the town typed first, the lookup finds "Berlin" for 10115 but must not replace
        // "Potsdam": what the user entered goes before what is looked up.
        if (ortVorher) {
            p.cxDBTextEditOrt->setFocus();
            QTest::keyClicks(p.cxDBTextEditOrt, QStringLiteral("Potsdam"));
        }
        p.cxDBTextEditPLZ->setFocus();
        QTest::keyClicks(p.cxDBTextEditPLZ, QStringLiteral("10115"));
        // The lookup starts when the field is left, so the Tab is part of what is tested.
        QTest::keyClick(p.cxDBTextEditPLZ, Qt::Key_Tab);
        const QString ort = ortVorher ? QStringLiteral("Potsdam") : QStringLiteral("Berlin");
        EXPECT_EQ(p.cxDBTextEditOrt->text(), ort);
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        EXPECT_EQ(wert(QStringLiteral("select COUNTRY || '|' || ZIPCODE || '|' || CITY from MOV_LETTERS where ID = %1").arg(b.id())).toString(),
                  QStringLiteral("DE|10115|") + ort);
    }
}

// A town typed for a free recipient brings its postcode; "..." beside postcode or town opens the
// place list, and the place taken there fills both. A master-data contact's are not searched.
TEST_F(Briefe, TheTownBringsItsPostcodeAndThePlaceListIsOpenedBesideThem)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    sql("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (1, 'DE', '10115', 'Berlin', 11)");
    sql("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (2, 'DE', '14467', 'Potsdam', 12)");
    // A free recipient in Germany, typed.
    const auto freiInDeutschland = [](BriefFenster &b) {
        // Country and recipient are typed in, since the search for places depends on the country
        // in the letter.
        b.empfaengerUndText(QStringLiteral("Frei GmbH"));
        b.frame->Partner->cxDBImageComboBoxLand->setFocus();
        QTest::keyClicks(b.frame->Partner->cxDBImageComboBoxLand, QStringLiteral("Deutschland"));
    };
    {
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
        freiInDeutschland(b);
        p.cxDBTextEditOrt->setFocus();
        QTest::keyClicks(p.cxDBTextEditOrt, QStringLiteral("Potsdam"));
        // Leaving the town field fills the postcode, here 14467 for Potsdam, the counterpart to
        // the lookup by postcode.
        QTest::keyClick(p.cxDBTextEditOrt, Qt::Key_Tab);
        EXPECT_EQ(p.cxDBTextEditPLZ->text(), QStringLiteral("14467"));
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        EXPECT_EQ(wert(QStringLiteral("select COUNTRY || '|' || ZIPCODE || '|' || CITY from MOV_LETTERS where ID = %1").arg(b.id())).toString(),
                  QStringLiteral("DE|14467|Potsdam"));
    }
    for (const char *knopfName : {"ButtonPLZSuchen", "ButtonOrtSuchen"}) {
        SCOPED_TRACE(knopfName);
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
        freiInDeutschland(b);
        // Begun, not left: the list searches what stands typed.
        p.cxDBTextEditPLZ->setFocus();
        // "101" is no complete postcode, so it isn't filled in by itself. It fits 10115 and not
        // 14467, which is why the list's take-over gives Berlin from either button.
        QTest::keyClicks(p.cxDBTextEditPLZ, QStringLiteral("101"));
        auto *knopf = p.findChild<QToolButton *>(QString::fromLatin1(knopfName));
        ASSERT_NE(knopf, nullptr);
        EXPECT_TRUE(knopf->isEnabled());
        int gezeigt = 0;
        testsupport::ModalSteps fenster;
        // Runs when the place list opens, which happens inside the click below. If the button
        // isn't found, the step reports the failure and closes the window, as the test would
        // otherwise hang in it.
        fenster.add([&gezeigt](QDialog *d) {
            ++gezeigt;
            for (QPushButton *k : d->findChildren<QPushButton *>())
                if (k->text() == QStringLiteral("Übernehmen") && k->isVisible()) {
                    QTest::mouseClick(k, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no Übernehmen";
            d->reject();
        });
        QTest::mouseClick(knopf, Qt::LeftButton);
        // Counted, not just noted, so a list that opened a second time would be seen.
        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(p.cxDBTextEditPLZ->text(), QStringLiteral("10115"));
        EXPECT_EQ(p.cxDBTextEditOrt->text(), QStringLiteral("Berlin"));
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        EXPECT_EQ(wert(QStringLiteral("select ZIPCODE || '|' || CITY from MOV_LETTERS where ID = %1").arg(b.id())).toString(),
                  QStringLiteral("10115|Berlin"));
    }
    // The counterpart with a contact from the master data, whose address isn't edited in the
    // letter; both buttons are disabled for him.
    BriefFenster m(trans.get());
    ASSERT_TRUE(m.bereit && m.frame);
    m.kontaktNummer(QStringLiteral("K"));
    EXPECT_FALSE(m.frame->Partner->findChild<QToolButton *>(QStringLiteral("ButtonPLZSuchen"))->isEnabled());
    EXPECT_FALSE(m.frame->Partner->findChild<QToolButton *>(QStringLiteral("ButtonOrtSuchen"))->isEnabled());
}

// The contact list's step: the filter it was shown with noted, the contact of that ID taken.
static std::function<void(QDialog *)> kontaktInDerListe(int id, QString &filter)
{
    // The filter is held by reference, so the caller's string has to outlive the step. The ID is
    // copied.
    return [id, &filter](QDialog *d) {
        auto *liste = qobject_cast<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01 *>(d);
        // Leaves this step but not the test; the callers then notice it by an unchanged filter or
        // a missing recipient.
        ASSERT_TRUE(liste) << d->metaObject()->className();
        grid::GridView *v = liste->AktuellerView();
        filter = v->filterValue(v->columnByFieldName(QStringLiteral("CONTACTNO"))).toString();
        // Focuses the row with the wanted ID, since the take-over that follows uses the focused
        // contact.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                v->setFocusedRowIndex(r);
        liste->uebernehmenAction()->trigger();
    };
}

// A number typed and confirmed that names no contact exactly opens the contact list filtered by
// it; the contact picked there becomes the recipient.
TEST_F(Briefe, ANumberOfNoContactOpensTheContactListFilteredByIt)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // The customer to be picked has the number "K-2". The typed "K-" is just the start of it and
    // no number of its own, so the search can't succeed directly and has to go through the list.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (12, 1, 2, 'K-2', 'Zweitkunde', -1)");
    sql("insert into BAS_CONTACT_ADDRESSES (ID, ADDRESS_KIND, CONTACTID, COMPANYNAME1, STREET, COUNTRY, ZIPCODE, CITY) "
        "values (112, 1, 12, 'Zweitkunde', 'Ring 2', 'DE', '20095', 'Hamburg')");
    sql("update BAS_CONTACTS set MAIN_ADDRESSID = 112 where ID = 12");
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    QString filter;
    testsupport::ModalSteps schritte;
    // The step has to wait in line before the number is typed, because Return opens the modal
    // list.
    schritte.add(kontaktInDerListe(12, filter));
    dialoge->clear();
    b.kontaktNummer(QStringLiteral("K-"));
    EXPECT_EQ(schritte.pending(), 0) << "the list was shown";
    EXPECT_EQ(filter, QStringLiteral("K-"));
    EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
    EXPECT_EQ(b.frame->Partner->cxDBTextEditKontaktname->text(), QStringLiteral("Zweitkunde"));
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID || '|' || NAME1 from MOV_LETTERS where ID = %1").arg(b.id())).toString(), QStringLiteral("12|Zweitkunde"));
}

// The contact source changed back and forth with a contact that brings a remark: the count it adds
// to "Anmerkungen" and takes away again moves no field of the page a person is about to click.
TEST_F(Briefe, TheAddressPageStaysInPlaceWhenTheContactSourceChanges)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // The remark makes the notes page show a count in its caption, and it is this change of the
    // tab's width that could shift the page.
    sql("update BAS_CONTACTS set NOTES = 'Nur mit Termin beliefern.' where ID = 11");
    QStringList hinweise;
    // Diverts the text window that would show the contact's remark into a list, so the test isn't
    // stopped by it. The function refers to the local list and is removed before that list goes
    // out of scope.
    ferolt::processing::DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
    ASSERT_TRUE(p.cxRadioButtonFreierKunde->isChecked());
    // Positions relative to the window, for the two source buttons and three fields below them. A
    // shift of the whole page shows up as well as one of a single field.
    const auto orte = [&] {
        QList<QPoint> o;
        for (QWidget *w : std::initializer_list<QWidget *>{p.cxRadioButtonFreierKunde, p.cxRadioButtonStammdatenKunde,
                                                           p.cxTextEditSucheKundennummer, p.cxDBTextEditKontaktname, p.cxDBTextEditStrasse})
            o << w->mapTo(&b.fenster, QPoint(0, 0));
        return o;
    };
    const QList<QPoint> frei = orte();
    QTest::mouseClick(p.cxRadioButtonStammdatenKunde, Qt::LeftButton);
    QLineEdit *e = p.cxTextEditSucheKundennummer;
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("K"));
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(p.cxDBTextEditKontaktname->text(), QStringLiteral("Kunde"));
    const int seite = b.frame->m_seiten->indexOf(b.frame->Anmerkungen);
    // Without the count in the caption the comparison below would hold trivially, so its presence
    // is required first.
    ASSERT_TRUE(b.frame->m_seiten->tabText(seite).contains(QLatin1Char('('))) << b.frame->m_seiten->tabText(seite).toStdString();
    EXPECT_EQ(orte(), frei) << "a contact with a remark chosen";
    QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(b.frame->m_seiten->tabText(seite), QStringLiteral("Anmerkungen"));
    EXPECT_EQ(orte(), frei) << "back to a free contact";
    ferolt::processing::DocumentRemarks::textfensterSeam() = {};
}

// An inactive customer's number typed and confirmed takes him no more than it does in the other
// editors: the contact list opens filtered by the number, without him, and the letter keeps nobody.
TEST_F(Briefe, TheNumberOfAnInactiveCustomerIsNotTakenButOpensTheFilteredList)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // IS_ACTIVE 0 marks him as inactive. Otherwise he has all a customer needs, address included,
    // so nothing else can be the reason why he isn't taken.
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (13, 1, 2, 'K-3', 'Altkunde', 0)");
    sql("insert into BAS_CONTACT_ADDRESSES (ID, ADDRESS_KIND, CONTACTID, COMPANYNAME1, STREET, COUNTRY, ZIPCODE, CITY) "
        "values (113, 1, 13, 'Altkunde', 'Weg 3', 'DE', '20095', 'Hamburg')");
    sql("update BAS_CONTACTS set MAIN_ADDRESSID = 113 where ID = 13");
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    QString filter;
    // Starts at -1, which can't be a number of rows. The 0 expected later thus proves that the
    // list was really read.
    int zeilen = -1;
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *liste = qobject_cast<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01 *>(d);
        ASSERT_TRUE(liste) << d->metaObject()->className();
        grid::GridView *v = liste->AktuellerView();
        filter = v->filterValue(v->columnByFieldName(QStringLiteral("CONTACTNO"))).toString();
        zeilen = v->recordCount();
        // Escape goes to the widget with the focus and to the window itself if there is none,
        // which is where a person's key would arrive.
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
    });
    dialoge->clear();
    QLineEdit *e = b.frame->Partner->cxTextEditSucheKundennummer;
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("K-3"));
    QTest::keyClick(e, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(schritte.pending(), 0) << "the list was shown";
    EXPECT_EQ(filter, QStringLiteral("K-3"));
    EXPECT_EQ(zeilen, 0) << "the inactive customer is not offered";
    db::DataSet &k = *b.fenster.aktivesEigenesModul()->KopfDaten();
    // Covers both ways of having no contact: a null read as 0, and a negative number.
    EXPECT_LT(k.field(QStringLiteral("CONTACTID")).asInteger(), 1);
    EXPECT_EQ(b.frame->Partner->cxDBTextEditKontaktname->text(), QString());
}

// A number typed into the field of a free recipient turns to the master data; a pick list left
// with Escape takes nobody, and the typed recipient and its country stay as they were.
TEST_F(Briefe, EscapeInThePickListAfterATypedNumberLeavesTheHeadAsItWas)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    const TKontaktHerkunft herkunft = ge.StandardKundenHerkunft;
    // The letter has to start with a free recipient, so that typing a number is what turns it to
    // the master data.
    ge.StandardKundenHerkunft = khFreierKontakt;
    const QStringList felder{"CONTACTID", "ADDRESSID", "PERSONID", "CONTACT_KIND", "SALUTATION", "TITLE", "NAME1", "NAME2", "NAME3",
                             "STREET", "COUNTRY", "ZIPCODE", "CITY", "PERSON_NAME1", "PERSON_NAME2", "SALUTATORY_ADDRESS"};
    // Numbers of no contact, one a customer's prefix.
    for (const char *nummer : {"K-9", "X"}) {
        SCOPED_TRACE(nummer);
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        ferolt::documenteditors::PartnerPanel &p = *b.frame->Partner;
        ASSERT_TRUE(p.cxRadioButtonFreierKunde->isChecked());
        p.cxDBTextEditKontaktname->setFocus();
        QTest::keyClicks(p.cxDBTextEditKontaktname, QStringLiteral("Frei GmbH"));
        p.cxDBTextEditStrasse->setFocus();
        QTest::keyClicks(p.cxDBTextEditStrasse, QStringLiteral("Gasse 3"));
        p.cxDBImageComboBoxLand->setFocus();
        QTest::keyClicks(p.cxDBImageComboBoxLand, QStringLiteral("Deutschland"));
        QTest::keyClick(p.cxDBImageComboBoxLand, Qt::Key_Tab);
        db::DataSet &k = *b.fenster.aktivesEigenesModul()->KopfDaten();
        // Takes down the head fields with null kept apart from an empty text or 0, so a field that
        // was merely emptied counts as changed.
        const auto kopf = [&] {
            QStringList z;
            for (const QString &f : felder)
                z << f + QLatin1Char('=') + (k.field(f).isNull() ? QStringLiteral("<null>") : k.field(f).asString());
            return z;
        };
        // The state after the recipient was typed and before a number is entered; the search that
        // is broken off has to lead back to precisely this.
        const QStringList vorher = kopf();
        ASSERT_EQ(k.field(QStringLiteral("STREET")).asString(), QStringLiteral("Gasse 3"));
        ASSERT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("DE"));
        const QString land = p.cxDBImageComboBoxLand->currentText();

        bool gezeigt = false;
        testsupport::ModalSteps schritte;
        schritte.add([&gezeigt](QDialog *d) {
            gezeigt = true;
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        });
        QLineEdit *e = p.cxTextEditSucheKundennummer;
        e->setFocus();
        QTest::keyClicks(e, QString::fromLatin1(nummer));
        // The number is confirmed with Tab here and not with Return, so leaving the field has to
        // open the list as well.
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(gezeigt) << "the pick list opened";
        EXPECT_TRUE(p.cxRadioButtonStammdatenKunde->isChecked()) << "typing turned to the master data";
        EXPECT_EQ(kopf(), vorher);
        EXPECT_EQ(p.cxDBTextEditKontaktname->text(), QStringLiteral("Frei GmbH"));
        EXPECT_EQ(p.cxDBTextEditStrasse->text(), QStringLiteral("Gasse 3"));
        EXPECT_EQ(p.cxDBImageComboBoxLand->currentText(), land);
    }
    ge.StandardKundenHerkunft = herkunft;
}

// Return in the empty number field opens the contact list without a filter; the contact picked
// there becomes the recipient.
TEST_F(Briefe, ReturnInTheEmptyNumberFieldOpensTheWholeContactList)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    // Starts with a text that no filter would have. An empty string at the end then means that the
    // list was shown without a filter and not that the step was skipped.
    QString filter = QStringLiteral("nicht gezeigt");
    testsupport::ModalSteps schritte;
    schritte.add(kontaktInDerListe(11, filter));
    dialoge->clear();
    QLineEdit *nummer = b.frame->Partner->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClick(nummer, Qt::Key_Return);
    EXPECT_EQ(schritte.pending(), 0) << "the list was shown";
    EXPECT_TRUE(filter.isEmpty()) << filter.toStdString();
    EXPECT_TRUE(dialoge->requests().isEmpty()) << dialoge->last().text.toStdString();
    b.frame->DBRichViewEditBrief->setFocus();
    QTest::keyClicks(b.frame->DBRichViewEditBrief, QStringLiteral("Text"));
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID from MOV_LETTERS where ID = %1").arg(b.id())).toInt(), 11);
}

// A contact who corresponds in English, taken over by his number, turns the letter to its English
// subject and body: the text typed then is stored in the English slot.
TEST_F(Briefe, AContactTakenOverShowsTheLetterInHisLanguage)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    // Language 2 is English and belongs to slot 02; the letter itself starts in German, as the
    // check before the search makes sure.
    sql("update BAS_CONTACTS set TEMPLATE_LANGUAGE = 2 where ID = 11");
    BriefFenster b(trans.get());
    ASSERT_TRUE(b.bereit && b.frame);
    ASSERT_EQ(b.frame->cxComboBoxSprache->currentText(), QStringLiteral("Deutsch"));
    // The helper types "Text" after the contact has been taken over, so the text goes into the
    // language the letter has been turned to.
    b.kontaktNummer(QStringLiteral("K"));
    EXPECT_EQ(b.frame->cxComboBoxSprache->currentText(), QStringLiteral("Englisch"));
    b.frame->cxDBTextEditBetreff->setFocus();
    QTest::keyClicks(b.frame->cxDBTextEditBetreff, QStringLiteral("Offer"));
    ASSERT_TRUE(b.fenster.AlleSpeichern());
    const QString zeile = QStringLiteral(" from MOV_LETTERS where ID = %1").arg(b.id());
    EXPECT_EQ(wert(QStringLiteral("select SUBJECT_TEXT_L02") + zeile).toString(), QStringLiteral("Offer"));
    EXPECT_EQ(klartextBrief(wert(QStringLiteral("select BODY_TEXT_L02") + zeile).toByteArray()).trimmed(), QStringLiteral("Text"));
    // Slot 01 has to stay null. Text in it would mean that the editor was still bound to the
    // German slot when the typing began.
    EXPECT_TRUE(wert(QStringLiteral("select BODY_TEXT_L01") + zeile).isNull());
}

// The notes page heads the contact's remarks with the type of the letter's contact.
TEST_F(Briefe, TheNotesPageNamesTheTypeOfTheLettersContact)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    for (const auto &[nummer, kopf] : {std::pair{"", "(k.A.):"}, std::pair{"K", "Kunde:"}, std::pair{"S", "Lieferant:"}}) {
        SCOPED_TRACE(nummer);
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        // An empty number stands for the case without a contact, where no search is made.
        if (*nummer)
            b.kontaktNummer(QString::fromLatin1(nummer));
        // The page is brought to the front first, as the label on a hidden page would not be
        // visible.
        b.seite(QStringLiteral("Anmerkungen"));
        auto *l = b.frame->findChild<QLabel *>(QStringLiteral("LabelKontaktAnmerkungen"));
        ASSERT_TRUE(l);
        EXPECT_TRUE(l->isVisible());
        EXPECT_EQ(l->text(), QString::fromLatin1(kopf));
    }
}


// A letter made from a block that does not greet, printed: it opens with the salutation the
// contact's document greets with, above the block's first line. A private customer without a
// letter salutation of his own is greeted by his salutation and name, a personal salutation gets
// the name, and one that names nobody prints as it is. A block that greets with the salutation's
// text variable greets once.
TEST_F(Briefe, APrintedLetterOpensWithTheSalutationOfItsContactAboveTheBlocksText)
{
    sql("update SUP_TEXT_TEMPLATES set DEFAULT_TEMPLATE = 0");
    const QString zeile = QStringLiteral("hiermit möchten wir Sie über Folgendes informieren:");
    // The text of a block that greets by itself: the salutation's variable as the first paragraph
    // and the same line of text as the other block in the second.
    QTextDocument gruss;
    QTextCharFormat variable;
    variable.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("CONTACT_SALUTATORY_ADDRESS"));
    QTextCursor ende(&gruss);
    ende.insertText(QStringLiteral("{Kontakt: Briefanrede}"), variable);
    ende.insertBlock();
    // The plain format keeps the second paragraph out of the variable's run, which otherwise would
    // extend to it.
    ende.insertText(zeile, QTextCharFormat());
    const QByteArray ohneGruss = ferolt::richtext::fromPlainText(zeile), mitGruss = ferolt::richtext::toBytes(gruss);
    struct Fall
    {
        const char *kontakt;  // the update of customer K
        const char *person;   // its main person's surname, first name, salutation and letter salutation
        const char *erwartet; // the printed salutation
        bool grusst;          // the block greets itself
    };
    // Kind 1 is a private person and 2 a company. Both leave the contact's own letter salutation
    // null, so the greeting has to be made from the salutation and name or taken from the person.
    const char *privat = "CONTACTKIND = 1, SALUTATION = 'Frau', NAME1 = 'Weber', NAME2 = 'Klara', SALUTATORY_ADDRESS = null";
    const char *firma = "CONTACTKIND = 2, SALUTATION = null, NAME1 = 'Kunde', NAME2 = null, SALUTATORY_ADDRESS = null";
    const Fall faelle[] = {
        {privat, "'Weber', 'Klara', 'Frau', null", "Sehr geehrte Frau Weber,", false},
        {privat, "'Weber', 'Klara', 'Frau', 'Sehr geehrte Frau'", "Sehr geehrte Frau Weber,", false},
        {firma, "'Berg', 'Jan', 'Herr', 'Sehr geehrter Herr'", "Sehr geehrter Herr Berg,", false},
        {"SALUTATORY_ADDRESS = 'Sehr geehrte Damen und Herren'", "'Berg', 'Jan', 'Herr', 'Sehr geehrter Herr'",
         "Sehr geehrte Damen und Herren,", false},
        {privat, "'Weber', 'Klara', 'Frau', null", "Sehr geehrte Frau Weber,", true},
        // The letter holds the contact's own salutation and the block greets with it as well.
        {"SALUTATORY_ADDRESS = 'Sehr geehrte Damen und Herren'", "'Berg', 'Jan', 'Herr', 'Sehr geehrter Herr'",
         "Sehr geehrte Damen und Herren", true},
    };
    // The salutations a firm has, of which the letter salutations follow.
    sql("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (1, 'Herr', 'Mr')");
    sql("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (2, 'Frau', 'Mrs')");
    // Loads the two salutations just added, which the greeting of a private customer builds on.
    sitzungLaden();
    testsupport::TempFolder druck;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.erwartet) + (f.grusst ? " (block greets)" : ""));
        // Block 9 gets its text per case, either with or without a greeting. The block is read
        // later, when it is chosen in the window.
        sql(QStringLiteral("update SUP_TEXT_TEMPLATES set LEADIN_TEXT_L01 = x'%1' where ID = 9")
                .arg(QString::fromLatin1((f.grusst ? mitGruss : ohneGruss).toHex())));
        // The contact points at the person, so the link is cleared before the row is deleted and
        // set again once the new person is in.
        sql("update BAS_CONTACTS set MAIN_PERSONID = null where ID = 11");
        sql("delete from BAS_CONTACT_PERSONS where ID = 31");
        sql(QStringLiteral("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, NAME1, NAME2, SALUTATION, SALUTATORY_ADDRESS) "
                           "values (31, 11, %1)").arg(QLatin1String(f.person)));
        sql(QStringLiteral("update BAS_CONTACTS set MAIN_PERSONID = 31, %1 where ID = 11").arg(QLatin1String(f.kontakt)));
        BriefFenster b(trans.get());
        ASSERT_TRUE(b.bereit && b.frame);
        b.kontaktNummer(QStringLiteral("K"));
        // The search above typed "Text" into the body, so choosing a block asks whether it may be
        // replaced. The answer has to be queued before the entry is clicked.
        dialoge->queue(ferolt::ui::ButtonYes);
        eintragWaehlen(b.frame->cxComboBoxTextvorlage, QStringLiteral("Allgemeines Anschreiben"));
        ASSERT_TRUE(b.fenster.AlleSpeichern());
        // Prints the saved letter and reads the text back out. Runs of white space are reduced to
        // single blanks, so a line break within the salutation doesn't hide it from the search.
        const QString text = testsupport::belegDruckText(trans.get(), 6, b.id(), druck.path()).simplified();
        // The loop variable is a reference, so its address equals the start of the array in the
        // first case alone. The copy of the printed page is made there, and just when the
        // environment names a folder.
        if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty() && &f == faelle)
            QFile::copy(druck.path() + QStringLiteral("/Beleg-6-%1.pdf").arg(b.id()), ordner + QStringLiteral("/letter-private-customer.pdf"));
        const qsizetype anrede = text.indexOf(QString::fromUtf8(f.erwartet));
        // Needed beside the next check: a missing salutation gives -1, which would also be less
        // than the position of the block's text.
        EXPECT_GE(anrede, 0) << text.toStdString();
        EXPECT_LT(anrede, text.indexOf(QStringLiteral("hiermit möchten wir Sie"))) << text.toStdString();
        // Exactly one greeting. A letter whose block greets by itself would have two if the
        // salutation were put above it as well. The last case is searched without a comma, which
        // would also match a salutation printed with one.
        EXPECT_EQ(text.count(QString::fromUtf8(f.erwartet)), 1) << text.toStdString();
    }
}
