/*
 * Drives the contact editor window with simulated mouse and keyboard input and checks both what
 * the window shows and what the database holds afterwards. A test first queues a step, then calls
 * KontaktNeu or KontaktBearbeiten, which opens the window, lets the step act on it and returns
 * once the window is closed. Values the step captured by reference are compared after that call.
 * Nested windows work the same way: their step is queued just before the input that opens them.
 * Service hooks, session data and the list of dialog answers are shared with the code under test,
 * so they have to be set before the window opens and cleared again afterwards.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AdresseNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_Kontakte01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFR_KontakteDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "FieldPlaces.h"
#include "HelpPages.h"
#include "TestFiles.h"
#include "TextFit.h"
#include "TestScreen.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QStackedWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QApplication>
#include <QMap>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QVBoxLayout>

using namespace ferolt::contacts;

namespace {

// A screen with room for the editor's whole base data.
const testsupport::TestScreen bildschirm{1600, 1000};

using Fenster = TFO_KontakteNeuBearbeiten01;

// A German firm with the salutations "Herr" (with an English text) and "Frau" (without), a
// customer number rule "K-" from 10001 and the real editor window; every right granted.
class KontaktFensterTest : public ContactTest
{
protected:
    // The base class comes first because the inserts below already need its database. Flags in
    // these tables are stored as -1 for set and 0 for not set, which is why the right-hand values
    // of the active columns look negative.
    void SetUp() override
    {
        ContactTest::SetUp();
        installContactEditorWindow();
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
        sql("insert into SUP_SALUTATIONS (ID, LABEL_L01, LABEL_L02) values (1, 'Herr', 'Mr')");
        sql("insert into SUP_SALUTATIONS (ID, LABEL_L01) values (2, 'Frau')");
        // Two parts of the template are active: the one labelled 'Kürzel' at position 1 and the
        // one labelled '<NUMMER>' at position 2, joined by '-'. The inactive parts carry position
        // -1. Together with the rule row below this gives "K-10001".
        sql("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, "
            "PART2_ACTIVE, PART2_POSITION, PART3_ACTIVE, PART3_POSITION, PART4_ACTIVE, PART4_POSITION, PART5_ACTIVE, PART5_LABEL, "
            "PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) values (100, 0, -1, 'Kürzel', 0, 1, 0, -1, 0, -1, 0, -1, -1, "
            "'<NUMMER>', 4, 2, '-')");
        // In the rule row the number 10001 stands in PART1 and the letter K in PART2, so these
        // columns do not follow the order in which the parts are printed. DEFAULT_RULE is -1, so a
        // new customer starts with this rule, and the first one is offered K-10001.
        sql("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, "
            "PART1, PART2, SEPERATOR1) values (100, 'Kundennummern', 1, 100, 0, 0, 0, -1, 10001, 'K', '-')");
        // Loaded last, so that whatever it reads from the database already includes the rows
        // inserted above. A failed ASSERT in SetUp keeps the test body from running, but TearDown
        // still runs.
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    // Undoes SetUp from the inside out: hooks and session data go while the base class's database
    // still exists, and the base class follows last.
    void TearDown() override
    {
        // The hooks are reached through free functions and not through the fixture object, so a
        // lambda left in one would still be called by the next test.
        kontaktEditorDienste().FensterAnzeigen = {};
        gridAktionsDienste().rechtErteilt = {};
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Picks an entry of a combo box the way a person does. Setting a value from code does not emit
    // activated, and the window's reactions hang on that signal, so it is emitted by hand. If the
    // box has no such entry, the ASSERT leaves this helper only: no signal is sent and the calling
    // step goes on.
    static void waehlen(ferolt::ui::ImageComboBox *b, const QVariant &wert)
    {
        ASSERT_TRUE(b->setValue(wert)) << wert.toString().toStdString();
        emit b->activated(b->currentIndex());
    }
    // Reads the field from the open query behind the window and not from the table. It therefore
    // shows what an input has written before anything is saved, and it works only while the window
    // exists.
    static QVariant wert(Fenster *f, const char *feld) { return f->DM().IBOQueryKontakte->field(QLatin1String(feld)).value(); }
    // Runs the step in the window and then closes it as the step left it: with "Abbrechen".
    void imKontaktFenster(std::function<void(Fenster *)> schritt)
    {
        // The step is copied into the queued lambda, so a temporary may be passed. What the step
        // itself captured by reference must stay alive until the call that opens the window has
        // returned.
        imFenster([schritt](QWidget *w) {
            auto *f = qobject_cast<Fenster *>(w);
            ASSERT_NE(f, nullptr);
            schritt(f);
            // Steps that have closed the window themselves, with "Speichern" or the close box,
            // skip this. A failed ASSERT inside a step returns from the step's own lambda only, so
            // control still arrives here and the window does not stay open.
            if (f->isVisible())
                f->ButtonAbbrechen()->click();
        });
    }
};

// Opens the editor once for a customer and once for a supplier and cancels both. The same window
// class serves both types, so captions, rows and target columns have to be chosen at each opening.
TEST_F(KontaktFensterTest, TheWordsRowsAndTabsFollowTheContactType)
{
    imKontaktFenster([](Fenster *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Kunden anlegen / bearbeiten"));
        EXPECT_EQ(f->LabelBuchhaltungsNummer()->text(), QStringLiteral("Debitornummer:"));
        EXPECT_EQ(f->LabelKontaktNummer()->text(), QStringLiteral("Kundennummer:"));
        EXPECT_FALSE(f->Rechnungslimit()->isHidden());
        EXPECT_TRUE(f->RzPageControlKontaktdaten()->isTabVisible(f->RzPageControlKontaktdaten()->indexOf(f->TabSheetBasisdaten())));
        // The window fits a small screen with its buttons in reach; the tabs scroll inside it.
        EXPECT_LE(f->minimumSizeHint().height(), 700);
        EXPECT_LE(f->height() + 40, f->screen()->availableGeometry().height());
        // A new contact has no data sheet yet; no provider, no page.
        EXPECT_TRUE(f->ButtonDatenblattDrucken()->isHidden());
        EXPECT_FALSE(f->TabVerfuegbar(f->TabSheetDokumente()));
        EXPECT_EQ(f->KontaktNummer()->text(), QStringLiteral("K-10001"));
        // One input field serves two columns. For a customer the typed number goes to DEBITORNO,
        // for a supplier, further down, to CREDITORNO.
        tippen(f->BuchhaltungsNummer(), QStringLiteral("4711"));
        EXPECT_EQ(wert(f, "DEBITORNO").toInt(), 4711);
    });
    // A new contact that is cancelled gives -2; a saved one gives its new ID, which is greater
    // than 0. The tests below rely on this difference.
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);

    imKontaktFenster([](Fenster *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Lieferanten anlegen / bearbeiten"));
        EXPECT_EQ(f->LabelBuchhaltungsNummer()->text(), QStringLiteral("Kreditornummer:"));
        EXPECT_EQ(f->LabelKontaktNummer()->text(), QStringLiteral("Lieferantennummer:"));
        EXPECT_TRUE(f->Rechnungslimit()->isHidden());
        EXPECT_FALSE(f->RzPageControlKontaktdaten()->isTabVisible(f->RzPageControlKontaktdaten()->indexOf(f->TabSheetKontostand())));
        tippen(f->BuchhaltungsNummer(), QStringLiteral("70001"));
        EXPECT_EQ(wert(f, "CREDITORNO").toInt(), 70001);
        // The supplier's number must not land in the customer's column as well. Both null and 0
        // count as "no number" here, since either may stand in an untouched field.
        EXPECT_TRUE(wert(f, "DEBITORNO").isNull() || wert(f, "DEBITORNO").toInt() == 0);
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktLieferanten), -2);
    // Two windows were opened and given input, yet cancelling must leave no contact row behind.
    EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID > 0"), 0);
}

// On a screen with room for it the window opens tall enough to show every text of "Basisdaten"
// whole, and no tab of its conditions behind a scroll arrow.
TEST_F(KontaktFensterTest, TheBaseDataPageShowsEveryTextWholeAtTheOpeningSize)
{
    imKontaktFenster([](Fenster *f) {
        // The check below looks at the texts on show, so it has a meaning only if the base data
        // page is the one in front.
        ASSERT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), f->TabSheetBasisdaten());
        // Lets pending layout events run first. Measured earlier, labels and fields could still
        // have the sizes they had before the window was shown.
        QCoreApplication::processEvents();
        EXPECT_LE(f->height() + 40, f->screen()->availableGeometry().height());
        const QStringList fehler = testsupport::unreadableTexts(f);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
}

// F1 comes with the program's window hooks: over a field without a context of its own the
// window's topic, and with no page for that topic the window's own page.
TEST_F(KontaktFensterTest, F1ShowsTheTopicOfTheWindowUnderTheMouse)
{
    // Each case names the help pages that exist and the one F1 must open. With the topic page
    // "101010100" present, that page wins over the window's own one; without it, the page named
    // after the window is taken, although "index" exists in both cases.
    for (const auto &[seiten, erwartet] :
         {std::pair{QStringList{"101010100", "FO_KontakteNeuBearbeiten01", "index"}, "101010100"},
          {QStringList{"FO_KontakteNeuBearbeiten01", "index"}, "FO_KontakteNeuBearbeiten01"}}) {
        SCOPED_TRACE(erwartet);
        testsupport::HelpPages hilfe(seiten);
        QString geoeffnet;
        imKontaktFenster([&](Fenster *f) {
            // Key handling depends on the active window, so the step waits until the window really
            // is active. If that fails, geoeffnet stays empty and the comparison after the call
            // fails as well.
            QApplication::setActiveWindow(f);
            ASSERT_TRUE(QTest::qWaitForWindowActive(f));
            geoeffnet = hilfe.f1Over(f->Firmenname());
        });
        EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
        EXPECT_EQ(geoeffnet, QLatin1String(erwartet));
    }
}

// Walks one window through refusal and success: an empty firm name stops the save and the tab
// change, a bad telephone number fails the check, and with both corrected the tab changes and the
// save goes through.
TEST_F(KontaktFensterTest, AFailedCheckKeepsTheWindowAndTheTabAndShowsTheBalloon)
{
    imKontaktFenster([](Fenster *f) {
        f->ButtonSpeichern()->click();
        ASSERT_TRUE(f->isVisible());
        EXPECT_TRUE(f->BalloonHintInformation()->isShowing());
        EXPECT_EQ(f->BalloonHintInformation()->header(), QStringLiteral("Dieses Feld ist nicht korrekt ausgefüllt!"));
        // The balloon repeats the tool tip of the field at fault, so the comparison also tells
        // which field the check stopped at.
        EXPECT_EQ(f->BalloonHintInformation()->text(), f->Firmenname()->toolTip());
        // The first key typed into the field takes the balloon away.
        QTest::keyClick(f->Firmenname(), Qt::Key_N);
        EXPECT_FALSE(f->BalloonHintInformation()->isShowing());
        // The typed letter is removed and the failing save repeated, because the tab change below
        // has to be tried while the name is empty again.
        f->Firmenname()->clear();
        f->ButtonSpeichern()->click();
        ASSERT_TRUE(f->BalloonHintInformation()->isShowing());
        // A tab change is refused the same way.
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetIndividuelleFelder());
        EXPECT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), f->TabSheetBasisdaten());
        tippen(f->Firmenname(), QStringLiteral("Neue Firma GmbH"));
        // The accepted number has to come last, since it stays in the field and is what the save
        // at the end stores. "0711 x" is refused for its letter; "  0711 123  " passes and is
        // stored as "0711 123" without its outer blanks.
        for (const auto &[nummer, gut] : {std::pair{"0711 x", false}, {"  0711 123  ", true}}) {
            SCOPED_TRACE(nummer);
            tippen(f->Telefon1(), QString::fromUtf8(nummer));
            EXPECT_EQ(f->EingabenPruefen(), gut);
        }
        // The same tab change that was refused above goes through now that the inputs are valid.
        f->RzPageControlKontaktdaten()->setCurrentWidget(f->TabSheetIndividuelleFelder());
        EXPECT_EQ(f->RzPageControlKontaktdaten()->currentWidget(), f->TabSheetIndividuelleFelder());
        f->ButtonSpeichern()->click();
    });
    const int id = KontaktNeu(nullptr, ktKunden);
    ASSERT_GT(id, 0);
    // The join over MAIN_ADDRESSID makes one text out of both tables. It matches only if the
    // contact, its number, its main address and the link between them were all stored.
    EXPECT_EQ(text(QStringLiteral("select c.NAME1 || '/' || c.CONTACTNO || '/' || a.PHONE1 from BAS_CONTACTS c "
                                  "join BAS_CONTACT_ADDRESSES a on a.ID = c.MAIN_ADDRESSID where c.ID = %1").arg(id)),
              QStringLiteral("Neue Firma GmbH/K-10001/0711 123"));
}

// A name longer than its column (150 characters) cannot be typed; one set past the edit reaches
// no engine truncation but the German incomplete-input message, and nothing is posted.
TEST_F(KontaktFensterTest, ANameStopsAtTheLengthOfItsColumn)
{
    imKontaktFenster([this](Fenster *f) {
        EXPECT_EQ(f->Firmenname()->maxLength(), 150);
        f->Firmenname()->setFocus();
        // Three characters more than the column holds are typed; the edit's length limit drops the
        // last three, so 150 remain.
        QTest::keyClicks(f->Firmenname(), QString(153, QLatin1Char('x')));
        EXPECT_EQ(f->Firmenname()->text().size(), 150);
        // The focus is still in the field after the key strokes. The signal that a change of focus
        // would send is emitted by hand, so that the text reaches the query.
        emit f->Firmenname()->editingFinished();
        EXPECT_EQ(wert(f, "NAME1").toString().size(), 150);

        db::FbQuery &kontakt = *f->DM().IBOQueryKontakte;
        // A field can be set only while the query is in its edit state, and it may have left that
        // state since the typing.
        if (!kontakt.isEditing())
            kontakt.edit();
        // Writing to the query's field goes past the edit and its length limit, so 153 characters
        // get as far as the attempt to post.
        kontakt.field(QStringLiteral("NAME1")).setString(QString(153, QLatin1Char('y')));
        // Earlier requests are dropped, so that the count of exactly one below belongs to the post
        // that follows.
        dialoge->clear();
        EXPECT_EQ(DatensatzPostenMitWiederholung(&kontakt, QStringLiteral("%s"), true), 253);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Die Eingaben im Feld 'NAME1' sind unvollständig")))
            << dialoge->last().text.toStdString();
        EXPECT_TRUE(kontakt.isEditing()) << "nothing was posted";
        kontakt.field(QStringLiteral("NAME1")).setString(QStringLiteral("Kurz GmbH"));
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
}

// Runs the close box once for each answer: Yes saves and closes, No closes without saving, Cancel
// leaves the window open. After Cancel the step goes on to show that "Abbrechen" closes without a
// question even with changed data.
TEST_F(KontaktFensterTest, TheCloseBoxAsksAfterAnEditAndAbbrechenNeverAsks)
{
    // One answer to the question, with whether a contact is stored afterwards and whether the
    // window is still open right after the answer.
    struct Fall
    {
        int antwort;
        bool gespeichert;
        bool offen;
    };
    for (const Fall &fall : {Fall{ferolt::ui::ButtonYes, true, false}, Fall{ferolt::ui::ButtonNo, false, false},
                             Fall{ferolt::ui::ButtonCancel, false, true}}) {
        SCOPED_TRACE(fall.antwort);
        // The answer's code becomes part of the name, so the count at the end of a round finds the
        // firm of that round only and not one stored in an earlier round.
        const QString name = QStringLiteral("Schließfirma %1").arg(fall.antwort);
        bool offen = false;
        imKontaktFenster([&](Fenster *f) {
            tippen(f->Firmenname(), name);
            dialoge->clear();
            // The answer has to be queued before close(), because the question is asked inside
            // that call.
            dialoge->queue(fall.antwort);
            f->close();
            // Taken down before "Abbrechen" is clicked; afterwards the window is closed in every
            // case and the difference would be lost.
            offen = f->isVisible();
            EXPECT_EQ(dialoge->requests().size(), 1);
            if (offen) {
                // "Abbrechen" closes without a question.
                dialoge->clear();
                f->ButtonAbbrechen()->click();
                EXPECT_FALSE(f->isVisible());
                EXPECT_TRUE(dialoge->requests().isEmpty());
            }
        });
        const int id = KontaktNeu(nullptr, ktKunden);
        EXPECT_EQ(offen, fall.offen);
        EXPECT_EQ(id > 0, fall.gespeichert);
        // The condition asks for an active contact with a main address, so a half-stored row does
        // not pass for a saved one. After No and Cancel the count has to be 0.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_CONTACTS where NAME1 = '%1' and IS_ACTIVE = -1 and MAIN_ADDRESSID > 0")
                           .arg(name)),
                  fall.gespeichert ? 1 : 0);
    }
}

// For a private person the required name moves from the firm's field to "Nachname". The second
// half of the step then shows that a contact without a number is refused too, even with a valid
// name.
TEST_F(KontaktFensterTest, APrivatePersonIsCheckedAtTheLastNameAndTheBuiltInRuleHasNoNumber)
{
    imKontaktFenster([](Fenster *f) {
        // The radio group's ids stand for the kind of contact: 1 is a private person, 2 a firm.
        // The page shown by PersoenlicheDatenSeiten follows the choice, and the frame for a main
        // contact person disappears.
        f->cxDBRadioGroupKontaktart()->button(1)->click();
        EXPECT_EQ(f->PersoenlicheDatenSeiten()->currentIndex(), 1);
        EXPECT_TRUE(f->GroupBoxHauptansprechpartner()->isHidden());
        f->ButtonSpeichern()->click();
        ASSERT_TRUE(f->isVisible());
        EXPECT_EQ(f->BalloonHintInformation()->text(), f->Nachname()->toolTip());
        tippen(f->Nachname(), QStringLiteral("Berg"));
        // Proves that the last name was the one thing wrong. Without this check, the failure after
        // the change of rule could not be put down to the number.
        EXPECT_TRUE(f->EingabenPruefen());
        // The built-in rule empties the number; saving then fails at the number.
        waehlen(f->NummernKreisAuswahl(), ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(KontaktTypZuNummernKreisArt(ktKunden)));
        EXPECT_EQ(f->KontaktNummer()->text(), QString());
        EXPECT_FALSE(f->EingabenPruefen());
        EXPECT_EQ(f->BalloonHintInformation()->text(), f->KontaktNummer()->toolTip());
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
}

// Typing a number that another contact holds brings a message and puts the window's own number
// back. The step first checks the pattern that the edit takes from the rule.
TEST_F(KontaktFensterTest, ATakenNumberOfAUserRuleComesBack)
{
    kontakt(1, 1, 2, QStringLiteral("K-20000"), QStringLiteral("Vorhanden"));
    // Records 20000 as used under rule 100 by contact 1. The contact row and this numeration row
    // together describe a number that is taken.
    sql("insert into BAS_CONTACTS_NUMERATIONS (ID, NUMERATION_RULEID, PART1_VALUE, USED_AT, CONTACTID, CONTACTTYPE) "
        "values (1, 100, 20000, current_timestamp, 1, 1)");
    imKontaktFenster([this](Fenster *f) {
        // The rule's pattern over the whole text, without regard to case.
        const auto *muster = qobject_cast<const QRegularExpressionValidator *>(f->KontaktNummer()->validator());
        ASSERT_NE(muster, nullptr);
        // "K-10002x" and "xK-10002" contain a valid number but have extra text at one end, so they
        // fail only if the pattern covers the whole input. "k-10002" shows that case does not
        // matter.
        for (const auto &[eingabe, gut] : {std::pair{"K-10002", true}, {"k-10002", true}, {"K-10002x", false}, {"xK-10002", false}}) {
            // validate takes its text and position by reference and may change them, so each case
            // works on copies of its own.
            QString t = QString::fromUtf8(eingabe);
            int pos = 0;
            EXPECT_EQ(muster->validate(t, pos) == QValidator::Acceptable, gut) << eingabe;
        }
        dialoge->clear();
        tippen(f->KontaktNummer(), QStringLiteral("K-20000"));
        // The field goes back to the number the window keeps for this contact, and not to an empty
        // text. The next line makes sure that this kept number is not the taken one itself.
        EXPECT_EQ(f->KontaktNummer()->text(), f->DM().ZuVerwendendeKontaktnummer);
        EXPECT_NE(f->KontaktNummer()->text(), QStringLiteral("K-20000"));
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Diese Nummer ist bereits vergeben.")));
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
}

// Checks in one window how inputs change other fields: the country, the discount, the invoice
// limit and the language of the templates.
TEST_F(KontaktFensterTest, CountryAmountsAndLanguageFollowTheirRules)
{
    imKontaktFenster([this](Fenster *f) {
        // The firm set up in SetUp is in DE. The same country gives no hint, while AT makes the
        // customer a foreign one and brings the first tab of the conditions to the front.
        waehlen(f->Land(), QStringLiteral("DE"));
        EXPECT_FALSE(f->BalloonHintInformation()->isShowing());
        waehlen(f->Land(), QStringLiteral("AT"));
        EXPECT_TRUE(f->BalloonHintInformation()->isShowing());
        EXPECT_TRUE(f->BalloonHintInformation()->text().startsWith(QStringLiteral("Da es sich um einen ausländischen Kunden handelt")));
        EXPECT_EQ(f->RzPageControlKonditionenUndSonstiges()->currentWidget(), f->TabSheetKonditionen1());
        f->BalloonHintInformation()->hideBalloon();

        // The discount shows as a percentage with its two decimals; the unit may be typed along.
        const struct
        {
            const char *eingabe;
            double gespeichert;
            const char *angezeigt;
        } rabatte[] = {{"150", 100.0, "100,00 %"}, {"-5", 0.0, "0,00 %"}, {"12.5", 12.5, "12,50 %"}, {"7,25 %", 7.25, "7,25 %"}};
        // Values outside 0 to 100 are pulled to the nearer end: 150 becomes 100 and -5 becomes 0.
        // A dot counts as the decimal sign, so "12.5" is stored as 12.5 and shown as "12,50 %".
        // The shown form with its unit, "7,25 %", is read back as 7.25.
        for (const auto &r : rabatte) {
            SCOPED_TRACE(r.eingabe);
            tippen(f->Rabatt(), QString::fromUtf8(r.eingabe));
            EXPECT_DOUBLE_EQ(wert(f, "DISCOUNT").toDouble(), r.gespeichert);
            EXPECT_EQ(f->Rabatt()->text(), QString::fromUtf8(r.angezeigt));
        }
        // The invoice limit shows as an amount with its two decimals and is read back as shown.
        auto *limit = f->findChild<QLineEdit *>(QStringLiteral("INVOICELIMIT"));
        ASSERT_NE(limit, nullptr);
        const struct
        {
            const char *eingabe;
            double gespeichert;
            const char *angezeigt;
        } limits[] = {{"-200", 200.0, "200,00"}, {"1.500,5", 1500.5, "1.500,50"}, {"2500.25", 2500.25, "2.500,25"}};
        // A minus sign is dropped, so -200 becomes 200. The dot has two meanings: in "1.500,5" a
        // comma follows and it groups thousands, giving 1500.5; in "2500.25" it stands alone and
        // is the decimal sign, giving 2500.25.
        for (const auto &l : limits) {
            SCOPED_TRACE(l.eingabe);
            // Typed with single key strokes and ended with Return, after selecting the old text so
            // that the first key replaces it.
            limit->setFocus();
            limit->selectAll();
            QTest::keyClicks(limit, QString::fromUtf8(l.eingabe));
            QTest::keyClick(limit, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(wert(f, "INVOICELIMIT").toDouble(), l.gespeichert);
            EXPECT_EQ(limit->text(), QString::fromUtf8(l.angezeigt));
            // Left once more unchanged, the shown text stands.
            limit->setFocus();
            // The shown text is now the input. "1.500,50" has to be read as 1500.5 again; were its
            // dot taken for a decimal sign, merely passing through the field would change the
            // amount.
            QTest::keyClick(limit, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(wert(f, "INVOICELIMIT").toDouble(), l.gespeichert);
            EXPECT_EQ(limit->text(), QString::fromUtf8(l.angezeigt));
        }

        // "Frau" has no English text: the hint, and the salutation is cleared.
        f->cxDBRadioGroupKontaktart()->button(1)->click();
        // A salutation belongs to a person, so the contact is switched to a private person first.
        // The value is checked in the query before the language changes, so that the empty value
        // afterwards is known to be a result of that change.
        waehlen(f->Anrede(), QStringLiteral("Frau"));
        EXPECT_EQ(wert(f, "SALUTATION").toString(), QStringLiteral("Frau"));
        dialoge->clear();
        // Language 2 looks for the text in LABEL_L02. SetUp filled that column for "Herr" and left
        // it null for "Frau", which is why "Frau" is the one chosen here.
        waehlen(f->Vorlagensprache(), 2);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_TRUE(dialoge->requests().first().text.startsWith(QStringLiteral("Für die aktuelle Anrede existiert keine Übersetzung")));
        EXPECT_TRUE(wert(f, "SALUTATION").toString().isEmpty());
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
}

// "Vorschau:" shows the block as the documents print it: a firm's name above the street, a
// private person's name, as they are typed.
TEST_F(KontaktFensterTest, ThePreviewShowsTheFirmsLineOrThePersonsNameAsTyped)
{
    // For a firm name1 is the firm's name and name2 stays empty. For a private person name1 is the
    // last name and name2 the first name, which the preview puts in front: "Thomas Holzmann".
    struct Fall
    {
        const char *was;
        int art; // 2 a firm, 1 a private person
        const char *name1, *name2;
        QStringList erwartet; // the first lines of the block
    };
    const Fall faelle[] = {
        {"a firm", 2, "Zum Löwen GmbH", "", {QStringLiteral("Zum Löwen GmbH"), QStringLiteral("Industriestraße 5")}},
        {"a private person", 1, "Holzmann", "Thomas", {QStringLiteral("Thomas Holzmann"), QStringLiteral("Industriestraße 5")}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Set by the step and checked after the call. If the window did not open, the checks
        // inside the step would not run and the test would pass without having tested anything.
        bool gesehen = false;
        imKontaktFenster([&](Fenster *f) {
            gesehen = true;
            f->cxDBRadioGroupKontaktart()->button(fall.art)->click();
            if (fall.art == 2) {
                tippen(f->Firmenname(), QString::fromUtf8(fall.name1));
            } else {
                tippen(f->Vorname(), QString::fromUtf8(fall.name2));
                tippen(f->Nachname(), QString::fromUtf8(fall.name1));
            }
            tippen(f->Strasse(), QStringLiteral("Industriestraße 5"));
            QCoreApplication::processEvents();
            QStringList zeilen = f->VorschauHauptanschrift()->text().split(QLatin1Char('\n'));
            // Some address formats put an empty line between street and town. Removing empty lines
            // and comparing the first two keeps this test on the names and independent of the
            // format.
            zeilen.removeAll(QString());
            EXPECT_EQ(zeilen.mid(0, 2), fall.erwartet) << f->VorschauHauptanschrift()->text().toStdString();
        });
        KontaktNeu(nullptr, ktKunden);
        EXPECT_TRUE(gesehen);
    }
}

// Beside "Anschriftenformat der Hauptanschrift:" the frame "Vorschau:" shows the main address as
// the chosen format lays it out, from opening on, and follows the choice and the input at once.
TEST_F(KontaktFensterTest, ThePreviewShowsTheMainAddressAsTheChosenFormatLaysItOut)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Firma"));
    // A Swiss address lets the formats be told apart, since they differ in how they write the
    // country in front of the postcode. Address 10 is the main address of contact 1, and the
    // format it is stored with is 3.
    sql("update BAS_CONTACT_ADDRESSES set COUNTRY = 'CH', ZIPCODE = '8000', CITY = 'Zürich', ADDRESSFORMATID = 3 where ID = 10");
    bool gesehen = false;
    imKontaktFenster([&](Fenster *f) {
        gesehen = true;
        // Runs the pending events before reading, so an update of the preview that an input has
        // only posted is already in the text.
        const auto zeilen = [f] {
            QCoreApplication::processEvents();
            return f->VorschauHauptanschrift()->text().split(QLatin1Char('\n'));
        };
        dialoge->clear(); // the note on the number without its rule, at opening
        const QStringList gespeichert = zeilen();
        // With the stored format the block has four lines, of which the first three are compared.
        // The exact comparisons come below, after the format has been changed.
        ASSERT_EQ(gespeichert.size(), 4) << f->VorschauHauptanschrift()->text().toStdString();
        EXPECT_EQ(gespeichert.mid(0, 3), (QStringList{"Firma 1", "Hauptstraße 1", "8000 Zürich"}));
        EXPECT_EQ(f->Anschriftenformat()->value().toInt(), 3);
        // Works by keyboard on the closed box. From format 3 the first Up adds an empty line above
        // the town, the second puts "CH-" in front of the postcode, and End jumps to format 5,
        // which writes "CH 8000" without a hyphen.
        f->Anschriftenformat()->setFocus();
        QTest::keyClick(f->Anschriftenformat(), Qt::Key_Up);
        EXPECT_EQ(zeilen(), (QStringList{"Firma 1", "Hauptstraße 1", "", "8000 Zürich"}));
        QTest::keyClick(f->Anschriftenformat(), Qt::Key_Up);
        EXPECT_EQ(zeilen(), (QStringList{"Firma 1", "Hauptstraße 1", "", "CH-8000 Zürich"}));
        // The street is typed while the chosen format is still in force, so the preview must take
        // over the new text and keep the layout.
        tippen(f->Strasse(), QStringLiteral("Seestrasse 5"));
        EXPECT_EQ(zeilen(), (QStringList{"Firma 1", "Seestrasse 5", "", "CH-8000 Zürich"}));
        QTest::keyClick(f->Anschriftenformat(), Qt::Key_End);
        EXPECT_EQ(f->Anschriftenformat()->value().toInt(), 5);
        EXPECT_EQ(zeilen(), (QStringList{"Firma 1", "Seestrasse 5", "CH 8000 Zürich"}));
        // The requests were cleared at the start of the step, so whatever is in the list now came
        // from changing the format or the street. Each one is reported with its text.
        for (const auto &r : dialoge->requests())
            ADD_FAILURE() << "following the input says nothing: " << r.text.toStdString();
    });
    KontaktBearbeiten(nullptr, 1, true, true);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(text("select STREET || '/' || ADDRESSFORMATID from BAS_CONTACT_ADDRESSES where ID = 10"),
              QStringLiteral("Hauptstraße 1/3"))
        << "cancelled: what the preview posted is gone";
}

// A second connection holds the record's lock while this one opens the contact. The window must
// then open for reading only, with its tabs usable and nothing to save.
TEST_F(KontaktFensterTest, ALockedContactOpensReadOnlyWithEveryTabAndOnlyAbbrechen)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Gesperrt"));
    auto zweite = datenbank.attachAnother();
    // The lock belongs to the second connection. Both objects are locals of the test so that they
    // are still alive when KontaktBearbeiten tries to lock the same record below; the result 0
    // shows that the lock was obtained.
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    bool gesehen = false;
    imKontaktFenster([&](Fenster *f) {
        gesehen = true;
        EXPECT_TRUE(f->windowTitle().endsWith(QStringLiteral("(* schreibgeschützt *)")));
        EXPECT_FALSE(f->ButtonSpeichern()->isEnabled());
        EXPECT_TRUE(f->ButtonAbbrechen()->isEnabled());
        EXPECT_TRUE(f->Firmenname()->isReadOnly());
        // setText works on a read-only edit, as that state stops typing only. An empty firm name
        // makes an editable window refuse to change tabs, so the loop below shows that the check
        // is left out for a locked contact.
        f->Firmenname()->setText(QString());
        QTabWidget *tabs = f->RzPageControlKontaktdaten();
        for (int i = 0; i < tabs->count(); ++i) {
            // Tabs that are hidden or disabled for this contact cannot come to the front and are
            // passed over.
            if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                continue;
            tabs->setCurrentIndex(i);
            EXPECT_EQ(tabs->currentIndex(), i);
        }
        // The button is disabled, so the click must have no effect and the window stays open.
        f->ButtonSpeichern()->click();
        EXPECT_TRUE(f->isVisible());
    });
    dialoge->queue(100); // "Schreibgeschützt öffnen"
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_TRUE(gesehen);
    // The name was emptied in the window, yet the table must still hold the old one.
    EXPECT_EQ(text("select NAME1 from BAS_CONTACTS where ID = 1"), QStringLiteral("Gesperrt"));
}

// Read-only on a second workstation: every field of the base data looks as a field that takes
// no typing looks, the conditions' "USt-IdNr", "Rabatt" and "Limit für offene Rechnungen" too.
TEST_F(KontaktFensterTest, EveryFieldOfAReadOnlyContactLooksReadOnly)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Gesperrt"));
    // The background a person sees inside the field, right of any text.
    const auto grund = [](QLineEdit *e) { return e->grab().toImage().pixelColor(e->width() - 6, e->height() / 2); };
    QColor offen;
    imKontaktFenster([&](Fenster *f) {
        f->show();
        QCoreApplication::processEvents();
        offen = grund(f->UStIdNr());
    });
    // The first opening comes before the lock is taken and supplies the background of an editable
    // field. Taken after the lock, that colour would be the greyed one and the comparison would
    // say nothing.
    KontaktBearbeiten(nullptr, 1, true, true);
    ASSERT_TRUE(offen.isValid());
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    bool gesehen = false;
    imKontaktFenster([&](Fenster *f) {
        gesehen = true;
        f->show();
        QCoreApplication::processEvents();
        // The firm's name is the reference for the locked look. It first has to differ from the
        // editable look, and the fields in the loop then have to match it.
        const QColor gesperrt = grund(f->Firmenname());
        EXPECT_NE(gesperrt, offen) << "the name looks as when it may be typed into";
        for (QLineEdit *e : {f->UStIdNr(), f->Rabatt(), f->Rechnungslimit(), f->Strasse(), f->Telefon1(), f->HauptNachname()}) {
            SCOPED_TRACE(e->objectName().toStdString());
            // A field may refuse typing by being read-only or by being disabled. Either will do,
            // as long as the background looks the same.
            EXPECT_TRUE(e->isReadOnly() || !e->isEnabled());
            // Compares the colours by name, so a failure prints two readable values such as
            // "#ffffff" in place of raw bytes.
            EXPECT_EQ(grund(e).name().toStdString(), gesperrt.name().toStdString()) << "looks editable";
        }
    });
    dialoge->queue(100); // "Schreibgeschützt öffnen"
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_TRUE(gesehen);
}

// Read-only: the conditions are shown as every other locked field, greyed; a click puts no cursor
// into them and keys change nothing, while the bank accounts' sub-tab can still be opened.
TEST_F(KontaktFensterTest, TheConditionsOfAReadOnlyContactTakeNoCursorAndNoKey)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Gesperrt"));
    // The three conditions get values, so that a Backspace that gets through has something to
    // delete and shows up in the comparison.
    sql("update BAS_CONTACTS set DISCOUNT = 3, INVOICELIMIT = 5000, TAXIDENTNO = 'DE123' where ID = 1");
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("BAS_CONTACTS"), false, false), 0);
    bool gesehen = false;
    imKontaktFenster([&](Fenster *f) {
        gesehen = true;
        f->show();
        f->activateWindow();
        QCoreApplication::processEvents();
        QTabWidget *t = f->RzPageControlKonditionenUndSonstiges();
        ASSERT_EQ(t->currentWidget(), f->TabSheetKonditionen1());
        for (QLineEdit *e : {f->UStIdNr(), f->Rabatt(), f->Rechnungslimit()}) {
            SCOPED_TRACE(e->objectName().toStdString());
            const QString vorher = e->text();
            // Clicks near the right edge, beside the text, where a click would put the cursor at
            // the end of an editable field.
            QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() - 6, e->height() / 2));
            EXPECT_NE(QApplication::focusWidget(), e) << "a click puts the cursor into a field that takes no typing";
            // These key strokes are sent to the field directly, whether it has the focus or not.
            // The field itself therefore has to refuse them; that the click gave it no focus is
            // not enough.
            QTest::keyClick(e, Qt::Key_End);
            QTest::keyClicks(e, QStringLiteral("9"));
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Backspace);
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(e->text(), vorher);
        }
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetBankverbindungen())).center());
        EXPECT_EQ(t->currentWidget(), f->TabSheetBankverbindungen()) << "the bank accounts stay to be looked at";
        // Closes the window within the step. The helper then finds it no longer visible and does
        // not click again.
        f->ButtonAbbrechen()->click();
    });
    dialoge->queue(100); // "Schreibgeschützt öffnen"
    KontaktBearbeiten(nullptr, 1, true, true);
    EXPECT_TRUE(gesehen);
    // The casts drop the decimal places of the two amounts, which leaves one short text to
    // compare: 3, 5000 and the tax number as they were set at the start.
    EXPECT_EQ(text("select cast(DISCOUNT as integer) || '/' || cast(INVOICELIMIT as integer) || '/' || TAXIDENTNO from BAS_CONTACTS "
                   "where ID = 1"),
              QStringLiteral("3/5000/DE123"));
}

// The sub-tab "Bankverbindungen" opened by a click on its tab, as a person opens it.
void bankTabOeffnen(Fenster *f)
{
    // The window has to be shown before the click, because the tab's rectangle is valid only once
    // the tab bar has been laid out.
    f->show();
    QTabWidget *t = f->RzPageControlKonditionenUndSonstiges();
    QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetBankverbindungen())).center());
    QCoreApplication::processEvents();
    // An ASSERT in this helper returns to the calling step and does not end it. The failure is
    // reported, and the step then goes on working on the wrong tab.
    ASSERT_EQ(t->currentWidget(), f->TabSheetBankverbindungen());
}

// The middle of an account's cell in the column of the field, where a person clicks.
QPoint bankPunkt(Fenster *f, int konto, const char *feld)
{
    grid::GridBody *b = f->GridBankverbindungen()->body();
    // Looks the row up by the account's ID, so the tests do not depend on the order in which the
    // grid shows the accounts.
    const int zeile = f->BankkontoZeile(konto);
    // An ASSERT cannot be used in a function that returns a value. A missing account is reported
    // here, and the line below falls back to row 0 so that no invalid index is built.
    EXPECT_GE(zeile, 0) << konto;
    const int spalte = f->GridBankverbindungenView()->columnByFieldName(QLatin1String(feld))->sourceColumn();
    return b->visualRect(b->model()->index(std::max(zeile, 0), spalte)).center();
}

// visualRect gives positions within the body's viewport, so the click goes to the viewport and not
// to the grid around it.
void bankKlicken(Fenster *f, int konto, const char *feld)
{
    QTest::mouseClick(f->GridBankverbindungen()->body()->viewport(), Qt::LeftButton, {}, bankPunkt(f, konto, feld));
}

// The captions of the bank grid's shown columns.
QStringList bankSpalten(Fenster *f)
{
    QStringList l;
    for (grid::GridColumn *c : f->GridBankverbindungenView()->visibleColumns())
        l << c->caption();
    return l;
}

// Whether the account's "Std." shows ticked.
bool bankStandard(Fenster *f, int konto)
{
    grid::GridView *v = f->GridBankverbindungenView();
    // The value is read through the grid view, so it is what the row shows, whether or not
    // anything has been saved.
    return v->value(f->BankkontoZeile(konto), v->columnByFieldName(QStringLiteral("STANDARD"))).toBool();
}

// Two accounts of the contact 1: 1 at the "Sparkasse", 2 at the "Volksbank".
void zweiKonten(const std::function<void(const QString &)> &sql)
{
    // The statement runner is passed in because this free function cannot call the fixture's own
    // sql(). The ID is put into several columns at once: account 1 becomes 'Konto 1' of 'Inhaber
    // 1' with the code BYLADEM1001, account 2 likewise with 2, so that mixed-up accounts are
    // noticed.
    for (const auto &[id, bank, iban] : {std::tuple{1, "Sparkasse", "DE02120300000000202051"}, {2, "Volksbank", "DE12500105170648489890"}})
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, KIND, CONTACTID, DELETED, DEFAULT_ACCOUNT, LABEL, COUNTRY, "
                           "BANKING_ACCOUNTOWNER, BANKING_ACCOUNTNO, BANKNAME, BANKCODE, BANKING_IBAN, BANKING_SWIFT_BIC) "
                           "values (%1, 2, 1, 0, 0, 'Konto %1', 'DE', 'Inhaber %1', '%1000', '%2', '1203000%1', '%3', 'BYLADEM100%1')")
                .arg(id).arg(QLatin1String(bank), QLatin1String(iban)));
}

// Goes through the life of the standard account in one window: ticked, unticked, then deletion
// refused for the account with a mandate and allowed for the other. At the end the rights are
// narrowed and the result is saved.
TEST_F(KontaktFensterTest, TheDefaultBankAccountIsCopiedAndAMandateKeepsItsAccount)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Bankkunde"));
    zweiKonten([this](const QString &s) { sql(s); });
    // The mandate names account 2 and is one month old. Its age matters: the next test gives an
    // account a mandate 20 months old, and there the deletion goes through.
    sql("insert into BAS_CONTACT_BANKING_MANDATES (ID, CONTACTID, BANKING_ACCOUNTID, LOCKED, REQUESTED_AT) "
        "values (1, 1, 2, -1, dateadd(-1 month to current_timestamp))");
    imKontaktFenster([this](Fenster *f) {
        bankTabOeffnen(f);
        ASSERT_EQ(f->GridBankverbindungenView()->recordCount(), 2);
        // Ticking copies the six columns; unticking clears all seven.
        bankKlicken(f, 1, "STANDARD");
        EXPECT_TRUE(bankStandard(f, 1));
        EXPECT_EQ(wert(f, "BANKING_ACCOUNTID").toInt(), 1);
        EXPECT_EQ(wert(f, "BANKNAME").toString(), QStringLiteral("Sparkasse"));
        EXPECT_EQ(wert(f, "BANKING_IBAN").toString(), QStringLiteral("DE02120300000000202051"));
        EXPECT_EQ(wert(f, "BANKING_SWIFT_BIC").toString(), QStringLiteral("BYLADEM1001"));
        EXPECT_EQ(wert(f, "BANKING_ACCOUNTOWNER").toString(), QStringLiteral("Inhaber 1"));
        // A second click on the same cell takes the tick away again. The contact then has the
        // account ID 0 and empty texts in the copied columns, so no old bank data stay with it.
        bankKlicken(f, 1, "STANDARD");
        EXPECT_FALSE(bankStandard(f, 1));
        EXPECT_EQ(wert(f, "BANKING_ACCOUNTID").toInt(), 0);
        for (const char *feld : {"BANKING_ACCOUNTOWNER", "BANKING_ACCOUNTNO", "BANKNAME", "BANKCODE", "BANKING_SWIFT_BIC", "BANKING_IBAN"})
            EXPECT_TRUE(wert(f, feld).toString().isEmpty()) << feld;
        // A locked mandate of a month ago keeps its account.
        bankKlicken(f, 2, "BANKNAME");
        dialoge->clear();
        // The delete action works on the account in the focused row. The click on the bank's name
        // above puts the focus there without touching the tick, which a click into "Std." would
        // change.
        f->ActionBankKontoLoeschen()->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Zu dem Kontakt / Bankkonto existieren aktive Banking-Mandate")));
        // The refusal comes as one message without a question, and both accounts are still listed.
        EXPECT_EQ(f->GridBankverbindungenView()->recordCount(), 2);
        // The other one goes after Yes.
        bankKlicken(f, 1, "BANKNAME");
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ActionBankKontoLoeschen()->trigger();
        EXPECT_EQ(f->GridBankverbindungenView()->recordCount(), 1);
        // Without the right to edit the global settings, the three actions refuse.
        gridAktionsDienste().rechtErteilt = [](const QString &r) { return r != QLatin1String("xEinstellungen_GlobaleEinstellungenBearbeiten"); };
        for (QAction *a : {f->ActionBankKontoEinrichten(), f->ActionBankKontoBearbeiten(), f->ActionBankKontoLoeschen()}) {
            dialoge->clear();
            a->trigger();
            ASSERT_EQ(dialoge->requests().size(), 1) << a->text().toStdString();
            EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte")));
        }
        // Saving is still possible without that right; it guards the three actions on the
        // accounts.
        f->ButtonSpeichern()->click();
    });
    EXPECT_EQ(KontaktBearbeiten(nullptr, 1, true, true), 1);
    EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where CONTACTID = 1 and DELETED = 0"), 1);
    // The standard account was unticked before it was deleted, so the contact is saved with 0 and
    // refers to no account, although account 2 still exists.
    EXPECT_EQ(zahl("select BANKING_ACCOUNTID from BAS_CONTACTS where ID = 1"), 0);
}

// An account deleted on "Bankverbindungen" and saved is gone with its IBAN and owner; one a
// payment or a direct-debit mandate names stays, marked deleted, for them. Cancelled, both stay.
TEST_F(KontaktFensterTest, ADeletedBankAccountGoesWithItsIbanUnlessAPaymentOrMandateNamesIt)
{
    // The three accounts differ in what refers to them: nothing but the contact itself names 1, a
    // payment names 2, and an old mandate names 3. The window removes all three from its grid, and
    // the save decides which rows disappear and which are only marked.
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Bankkunde"));
    zweiKonten([this](const QString &s) { sql(s); });
    sql("insert into BAS_BANKINGACCOUNTS (ID, KIND, CONTACTID, DELETED, DEFAULT_ACCOUNT, LABEL, COUNTRY, BANKING_ACCOUNTOWNER, "
        "BANKING_IBAN) values (3, 2, 1, 0, 0, 'Konto 3', 'DE', 'Inhaber 3', 'DE75512108001245126199')");
    sql("insert into MOV_PAYMENTS (ID, BANKING_ACCOUNTID, PAYMENT_DATE) values (1, 2, current_timestamp)");
    sql("insert into BAS_CONTACT_BANKING_MANDATES (ID, CONTACTID, BANKING_ACCOUNTID, LOCKED, REQUESTED_AT) "
        "values (1, 1, 3, 0, dateadd(-20 month to current_timestamp))");
    // Account 1 is made the standard account, and its IBAN and owner are copied into the contact
    // as well. The deletion therefore has to clear two places.
    sql("update BAS_CONTACTS set BANKING_ACCOUNTID = 1, BANKING_IBAN = 'DE02120300000000202051', "
        "BANKING_ACCOUNTOWNER = 'Inhaber 1' where ID = 1");
    // The cancelled round comes first and must leave the three accounts as they were, because the
    // saved round starts from the same data.
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "saved" : "cancelled");
        imKontaktFenster([&](Fenster *f) {
            bankTabOeffnen(f);
            ASSERT_EQ(f->GridBankverbindungenView()->recordCount(), 3);
            for (int konto : {1, 2, 3}) {
                // The click moves the focus to the account to be deleted. Each deletion asks once,
                // so one Yes is queued for each.
                bankKlicken(f, konto, "BANKNAME");
                dialoge->queue(ferolt::ui::ButtonYes);
                f->ActionBankKontoLoeschen()->trigger();
            }
            // All three are gone from the grid, whether or not something still names them. The
            // difference shows only in the tables after the save.
            EXPECT_EQ(f->GridBankverbindungenView()->recordCount(), 0);
            if (speichern)
                f->ButtonSpeichern()->click();
        });
        const int ergebnis = KontaktBearbeiten(nullptr, 1, true, true);
        if (!speichern) {
            // After "Abbrechen" none of the three deletions may have reached the table.
            EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where CONTACTID = 1 and DELETED = 0"), 3);
            continue;
        }
        EXPECT_EQ(ergebnis, 1);
        EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where ID = 1"), 0);
        // Accounts 2 and 3 keep their rows, now with DELETED set to -1, so the payment and the
        // mandate checked below still point to something.
        EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where ID in (2, 3) and DELETED = -1 and DEFAULT_ACCOUNT = 0"), 2);
        EXPECT_EQ(zahl("select count(*) from BAS_BANKINGACCOUNTS where BANKING_IBAN = 'DE02120300000000202051' "
                       "or BANKING_ACCOUNTOWNER = 'Inhaber 1'"), 0);
        // coalesce lets null and an empty text count alike, since either means that the contact
        // carries no bank data any more.
        EXPECT_EQ(zahl("select count(*) from BAS_CONTACTS where ID = 1 and BANKING_ACCOUNTID = 0 and "
                       "coalesce(BANKING_IBAN, '') = '' and coalesce(BANKING_ACCOUNTOWNER, '') = ''"), 1);
        EXPECT_EQ(zahl("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = 1"), 2);
        EXPECT_EQ(zahl("select count(*) from BAS_CONTACT_BANKING_MANDATES where ID = 1"), 1);
    }
}

// A click into "Std." makes that account the one standard account, the other one's tick goes;
// the contact keeps it when saved and keeps its old one when the editor is cancelled. A double
// click on an account opens its editor.
TEST_F(KontaktFensterTest, AClickInStdTicksTheOneStandardAccountWhichTheSaveKeepsAndTheCancelDrops)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Bankkunde"));
    zweiKonten([this](const QString &s) { sql(s); });
    // The contact starts with account 2 as its standard, so the click on account 1 has an older
    // tick to remove.
    sql("update BAS_CONTACTS set BANKING_ACCOUNTID = 2, BANKNAME = 'Volksbank' where ID = 1");
    // Two countries among the accounts bring the column "Land" into the grid. With both accounts
    // in DE it is left out, as the printing test further down expects.
    sql("update BAS_BANKINGACCOUNTS set COUNTRY = 'AT' where ID = 2");
    QList<std::pair<int, int>> bearbeitet;
    // Takes the place of the account editor and notes which account and which contact it was
    // called for. It returns without a change, so the rows stay as they are.
    lookupEntryDialogs().BankKontoBearbeiten = [&](db::FbTransaction *, int konto, int kontakt) {
        bearbeitet << std::pair{konto, kontakt};
        return 0;
    };
    // The cancelled round runs first, and account 2 is still the standard account afterwards. In
    // the other order the second round would find account 1 ticked from the start.
    for (const bool speichern : {false, true}) {
        SCOPED_TRACE(speichern ? "saved" : "cancelled");
        bool gesehen = false;
        imKontaktFenster([&](Fenster *f) {
            gesehen = true;
            bankTabOeffnen(f);
            EXPECT_EQ(bankSpalten(f), (QStringList{"Std.", "Bezeichnung", "Land", "Bankname", "IBAN"})) << "accounts in two countries";
            EXPECT_FALSE(bankStandard(f, 1));
            EXPECT_TRUE(bankStandard(f, 2)) << "the contact's standard account";
            bankKlicken(f, 1, "STANDARD");
            EXPECT_TRUE(bankStandard(f, 1));
            EXPECT_FALSE(bankStandard(f, 2)) << "one standard account only";
            EXPECT_EQ(wert(f, "BANKING_ACCOUNTID").toInt(), 1);
            EXPECT_EQ(wert(f, "BANKNAME").toString(), QStringLiteral("Sparkasse"));
            // The list is emptied right before the double click, so the single pair expected
            // below, account 2 of contact 1, must come from that click.
            bearbeitet.clear();
            // A single click on the row first makes account 2 the focused one. "LABEL" is used
            // because a click into "Std." would move the tick.
            bankKlicken(f, 2, "LABEL");
            QTest::mouseDClick(f->GridBankverbindungen()->body()->viewport(), Qt::LeftButton, {}, bankPunkt(f, 2, "LABEL"));
            EXPECT_EQ(bearbeitet, (QList<std::pair<int, int>>{{2, 1}}));
            EXPECT_TRUE(bankStandard(f, 1)) << "the double click left the tick alone";
            if (speichern)
                f->ButtonSpeichern()->click();
        });
        KontaktBearbeiten(nullptr, 1, true, true);
        EXPECT_TRUE(gesehen);
        // The cancelled round still finds 2 and the saved one 1. The bank's name, compared next,
        // has to change along with the ID.
        EXPECT_EQ(zahl("select BANKING_ACCOUNTID from BAS_CONTACTS where ID = 1"), speichern ? 1 : 2);
        EXPECT_EQ(text("select BANKNAME from BAS_CONTACTS where ID = 1"), speichern ? QStringLiteral("Sparkasse") : QStringLiteral("Volksbank"));
    }
    // The hook refers to the list above, which ends with this test, so it must not stay in place.
    lookupEntryDialogs().BankKontoBearbeiten = {};
}

// The pop-ups of the persons' and the bank accounts' grid: each grid's own actions and the shared
// view options; the bank grid's without column chooser and grouping field. Printed, the bank
// accounts stand under "Bankverbindungen des Kontaktes" with the contact's name and number,
// not fitted to the page; the persons fitted, in landscape.
TEST_F(KontaktFensterTest, TheBankAndPersonsGridsPopUpTheirActionsAndPrintUnderTheContactsHeading)
{
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Bankkunde"));
    person(10, 1, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Berg"), QStringLiteral("Jan"));
    zweiKonten([this](const QString &s) { sql(s); });
    QList<TGridDruckOptionen> gedruckt;
    // Keeps the print options and prints nothing. The first part of the step can so check what
    // each grid asks for without a print dialog.
    gridAktionsDienste().drucken = [&](grid::GridControl *, const TGridDruckOptionen &o) { gedruckt << o; };
    sql("update BAS_CONTACTS set BANKING_ACCOUNTID = 1 where ID = 1");
    const testsupport::TempFolder ordner;
    QString druckText, nummer;
    imKontaktFenster([&](Fenster *f) {
        // Right-clicked on its first row, as a person opens it; the entries of the menu and of
        // its "Ansicht-Optionen".
        const auto oeffnen = [](grid::GridControl *g, QStringList &eintraege, QStringList &ansicht) {
            // Builds the context menu event by hand, with the point in the viewport and the same
            // point on the screen. The first row's first cell is taken, so the grid needs at least
            // one row.
            grid::GridBody *b = g->body();
            const QPoint p = b->visualRect(b->model()->index(0, 0)).center();
            QContextMenuEvent klick(QContextMenuEvent::Mouse, p, b->viewport()->mapToGlobal(p));
            QApplication::sendEvent(b->viewport(), &klick);
            QMenu *m = g->popupMenu();
            EXPECT_TRUE(m && m->isVisible());
            QMenu *optionen = nullptr;
            // The lambda returns a value and so cannot stop with an ASSERT. A missing menu is
            // reported by the EXPECT above, and the empty list here keeps the loop from using a
            // null pointer.
            for (QAction *a : m ? m->actions() : QList<QAction *>{})
                if (!a->isSeparator()) {
                    // The menu's own entries are collected by the text a person reads, the view
                    // options by their object names.
                    eintraege << a->text();
                    if (a->menu() && a->text() == QStringLiteral("Ansicht-Optionen"))
                        optionen = a->menu();
                }
            QAction *drucken = nullptr;
            for (QAction *a : optionen ? optionen->actions() : QList<QAction *>{})
                if (!a->isSeparator()) {
                    ansicht << a->objectName();
                    if (a->objectName() == QStringLiteral("Drucken"))
                        drucken = a;
                }
            return std::pair{m, drucken};
        };
        // What is expected of one grid: the tab to open, the menu's entries, whether the options
        // offer the column chooser and the grouping field, and whether the print is fitted to the
        // page.
        struct Fall
        {
            grid::GridControl *grid;
            QWidget *tab;
            QStringList eintraege;
            bool spaltenUndGruppierFeld;
            bool eingepasst;
        };
        const Fall faelle[] = {
            {f->GridBankverbindungen(), f->TabSheetBasisdaten(), {"Einrichten...", "Bearbeiten...", "Löschen", "Ansicht-Optionen"}, false, false},
            {f->GridAnsprechpartner(), f->TabSheetAnsprechpartner(), {"Bearbeiten...", "Löschen", "Ansicht-Optionen"}, true, true},
        };
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(fall.grid->objectName().toStdString());
            QTabWidget *t = f->RzPageControlKontaktdaten();
            QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(fall.tab)).center());
            // The bank grid lies on a tab inside the base data tab, so a second click is needed to
            // bring it to the front.
            if (fall.grid == f->GridBankverbindungen())
                bankTabOeffnen(f);
            QCoreApplication::processEvents();
            QStringList eintraege, ansicht;
            const auto [menue, drucken] = oeffnen(fall.grid, eintraege, ansicht);
            EXPECT_EQ(eintraege, fall.eintraege);
            EXPECT_FALSE(fall.grid->activeView()->groupByBox()) << "no grouping field above the rows";
            // Both names are checked against the same flag: the persons' grid must offer them, and
            // the bank grid must not.
            for (const char *e : {"Spaltenauswahl", "GruppierFeld"})
                EXPECT_EQ(ansicht.contains(QLatin1String(e)), fall.spaltenUndGruppierFeld) << e << ": " << ansicht.join(u' ').toStdString();
            for (const char *e : {"AutomatischeSpaltenbreite", "Drucken", "ExportMSExcel", "ExportPDF"})
                EXPECT_TRUE(ansicht.contains(QLatin1String(e))) << e << ": " << ansicht.join(u' ').toStdString();
            ASSERT_NE(drucken, nullptr);
            ASSERT_TRUE(drucken->isEnabled());
            gedruckt.clear();
            drucken->trigger();
            menue->close();
            ASSERT_EQ(gedruckt.size(), 1);
            EXPECT_EQ(gedruckt[0].AufSeiteEinpassen, fall.eingepasst);
            EXPECT_EQ(gedruckt[0].SeitenAusrichtung, poLandscape);
            EXPECT_TRUE(gedruckt[0].DruckOptionenAnzeigen && !gedruckt[0].SeitenVorschauAnzeigen && !gedruckt[0].FilterLeisteAnzeigen);
            // The number is read from the window and not written into the test. The heading has to
            // match whatever number the contact shows, and the grid alone decides the first word.
            EXPECT_EQ(gedruckt[0].TabellenName, QStringLiteral("%1 des Kontaktes (Bankkunde, %2)")
                                                    .arg(fall.grid == f->GridBankverbindungen() ? "Bankverbindungen" : "Ansprechpartner",
                                                         wert(f, "CONTACTNO").toString()));
        }

        // The bank accounts printed for real: the print dialog answered with a file.
        gridAktionsDienste().drucken = {};
        QTabWidget *t = f->RzPageControlKontaktdaten();
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetBasisdaten())).center());
        bankTabOeffnen(f);
        // The hook has been emptied above, so the next print takes the real way. Both accounts are
        // in DE in this test, and the column "Land" is therefore neither shown nor printed.
        EXPECT_EQ(bankSpalten(f), (QStringList{"Std.", "Bezeichnung", "Bankname", "IBAN"})) << "accounts in one country";
        QStringList eintraege, ansicht;
        const auto [menue, drucken] = oeffnen(f->GridBankverbindungen(), eintraege, ansicht);
        ASSERT_NE(drucken, nullptr);
        // The answer for the print dialog holds the OK button and the file to print into. It is
        // queued before the action is triggered, because the dialog asks for it during that call.
        ferolt::ui::DialogAnswer druck;
        druck.result = ferolt::ui::ButtonOk;
        druck.files = QStringList{ordner.file(QStringLiteral("bank.pdf"))};
        dialoge->clear();
        dialoge->queue(druck);
        drucken->trigger();
        menue->close();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().kind, ferolt::ui::DialogKind::Print);
        // The text is read within the step but kept in a variable of the test. The heading and the
        // rows can then be checked after the window has closed.
        druckText = testsupport::pdfText(ordner.file(QStringLiteral("bank.pdf")));
        nummer = wert(f, "CONTACTNO").toString();
    });
    KontaktBearbeiten(nullptr, 1, true, true);
    // Cleared again for the case that the step ended early at an ASSERT. The hook would then still
    // refer to the local list of print options.
    gridAktionsDienste().drucken = {};
    ASSERT_FALSE(nummer.isEmpty());
    EXPECT_TRUE(druckText.contains(QStringLiteral("Bankverbindungen des Kontaktes (Bankkunde, %1)").arg(nummer))) << druckText.toStdString();
    // The standard account's tick prints with its row.
    for (const char *zeile : {"Std\\.\\s+Bezeichnung\\s+Bankname\\s+IBAN", "Ja\\s+Konto 1\\s+Sparkasse\\s+DE02120300000000202051",
                              "Nein\\s+Konto 2\\s+Volksbank\\s+DE12500105170648489890"})
        EXPECT_TRUE(druckText.contains(QRegularExpression(QLatin1String(zeile)))) << zeile << "\n" << druckText.toStdString();
}

// Checks the rows of conditions of a customer, the list entries that create something new, and the
// saved contact. The combo values below 0 are such entries; if nothing is created, the column must
// hold 0 and not the negative value.
TEST_F(KontaktFensterTest, CancelledNewEntriesLeaveZeroAndTheConditionRowsFollowTheType)
{
    imKontaktFenster([this](Fenster *f) {
        // Customers have the sales rows, enabled only with their box ticked.
        QStringList zeilen;
        for (const auto &z : f->Zahlungsbedingungen())
            zeilen << z.first;
        // Each row is a pair of the column's name and its combo box. Comparing the names fixes
        // both the choice of rows for a customer and their order.
        EXPECT_EQ(zeilen, QStringList({"PAYMENT_CONDITIONID_OFFERS", "PAYMENT_CONDITIONID_ORDERS", "PAYMENT_CONDITIONID_DELIVERIES",
                                       "PAYMENT_CONDITIONID_INVOICES", "PAYMENT_CONDITIONID_CREDITS"}));
        EXPECT_EQ(f->Lieferbedingungen().size(), 4);
        EXPECT_FALSE(f->GroupBoxZahlungsbedingungen()->isEnabled());
        f->AbweichendeZahlungsbedingungen()->click();
        // Ticking the box stores -1 and enables the group of payment conditions. The group of
        // delivery conditions stays disabled, so the two are switched separately.
        EXPECT_EQ(wert(f, "DIFFERING_PAYMENT_CONDITIONS").toInt(), -1);
        EXPECT_TRUE(f->GroupBoxZahlungsbedingungen()->isEnabled());
        EXPECT_FALSE(f->GroupBoxLieferbedingungen()->isEnabled());
        // The new-entry entries: a dialog that creates nothing leaves 0.
        waehlen(f->Zahlungsbedingungen().first().second, -1);
        EXPECT_EQ(wert(f, "PAYMENT_CONDITIONID_OFFERS").toInt(), 0);
        waehlen(f->Preisliste(), -1);
        EXPECT_EQ(wert(f, "PRICELISTID").toInt(), 0);
        waehlen(f->Umsatzsteuerbefreiung(), -2);
        EXPECT_EQ(wert(f, "VATEXEMPTIONID").toInt(), 0);
        // The category entry opens the category editor of the type; cancelled, the column is 0.
        imFenster([](QWidget *w) {
            // This step is queued while the contact editor is open and so acts on the next window,
            // the category editor, which choosing -1 below brings up.
            auto *k = qobject_cast<TFO_KontaktKategorienNeuBearbeiten01 *>(w);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(k->windowTitle(), QStringLiteral("Kundenkategorien"));
            k->done(editors::ResultAbort);
        });
        waehlen(f->Kategorie(), -1);
        EXPECT_EQ(wert(f, "CONTACT_CATEGORY").toInt(), 0);
        // The preview shows the block documents print.
        tippen(f->Firmenname(), QStringLiteral("Vorschau GmbH"));
        tippen(f->Strasse(), QStringLiteral("Weg 1"));
        tippen(f->PLZ(), QStringLiteral("10115"));
        tippen(f->Ort(), QStringLiteral("Berlin"));
        EXPECT_TRUE(f->HauptanschriftVorschauAktualisieren().contains(QStringLiteral("Weg 1"))) << f->VorschauHauptanschrift()->toolTip().toStdString();
        // The saves in this step go through although several new-entry choices were made and
        // dropped. A leftover -1 would otherwise be stored as a reference.
        f->ButtonSpeichern()->click();
    });
    const int id = KontaktNeu(nullptr, ktKunden);
    ASSERT_GT(id, 0);
    // The saved contact is found by the contact lookups.
    TGemeinsameKontaktdaten daten;
    ASSERT_TRUE(HoleKontaktdatenZuKontaktID(nullptr, ktKunden, id, daten, false));
    // Nothing may be left in the queue. A step still waiting would mean that the category editor
    // did not open and that the checks inside it did not run.
    EXPECT_EQ(fenster.pending(), 0);
}

TEST_F(KontaktFensterTest, TheUserDefinedFieldsCarryTheLabelsOfTheConfiguration)
{
    // Rows of FIELD_TYPE 1 belong to customers and of type 2 to suppliers. 'Region' is inactive,
    // so the customer's second field must stay hidden. The statement updates a row that has the ID
    // already and inserts it otherwise, so existing rows do no harm.
    sql("update or insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (1, 1, 'Branche', -1) matching (ID)");
    sql("update or insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (2, 1, 'Region', 0) matching (ID)");
    sql("update or insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (3, 2, 'Lieferweg', -1) matching (ID)");
    ferolt::configuration::installConfiguration(*Global());
    // The definitions are read from the database here, so the rows have to be written before this
    // call and the window opened after it.
    Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
    for (const TKontaktTyp typ : {ktKunden, ktLieferanten}) {
        imKontaktFenster([typ](Fenster *f) {
            // The window adds a colon to the configured label. For a supplier the first field
            // shows 'Lieferweg', although that row has the ID 3: the fields are counted within the
            // contact's own type.
            const QString erstes = typ == ktKunden ? QStringLiteral("Branche:") : QStringLiteral("Lieferweg:");
            EXPECT_EQ(f->RzLabelIndividuellesFeld()[0]->text(), erstes);
            EXPECT_FALSE(f->RzLabelIndividuellesFeld()[0]->isHidden());
            EXPECT_FALSE(f->cxDBTextEditIndividuellesFeld()[0]->isHidden());
            EXPECT_TRUE(f->cxDBTextEditIndividuellesFeld()[1]->isHidden());
            EXPECT_TRUE(f->cxDBTextEditIndividuellesFeld()[19]->isHidden());
            // Both types write their first field to the same column, INDIVIDUAL01; only the label
            // differs.
            tippen(f->cxDBTextEditIndividuellesFeld()[0], QStringLiteral("Handel"));
            EXPECT_EQ(wert(f, "INDIVIDUAL01").toString(), QStringLiteral("Handel"));
        });
        EXPECT_EQ(KontaktNeu(nullptr, typ), -2);
    }
    // The configuration was installed for this test and is held globally, so it is removed before
    // the next test starts.
    Global()->glKonfiguration.reset();
}

// The link in the window opens the configuration dialog at a page and a group. The hook records
// both numbers, and the two contact types must differ in the group only.
TEST_F(KontaktFensterTest, ManagingTheFieldsOpensTheGroupOfTheContactsKind)
{
    QList<QPair<int, int>> aufrufe;
    auto &dialog = lookupEntryDialogs().KonfigurationsDialogAnzeigen;
    dialog = [&](int seite, int gruppe) {
        aufrufe << qMakePair(seite, gruppe);
        return 254;
    };
    for (const TKontaktTyp typ : {ktKunden, ktLieferanten}) {
        // The signal a click on the link would send is emitted directly, so the test does not
        // depend on where the link text lies in the label.
        imKontaktFenster([](Fenster *f) { emit f->RzURLLabelIndividuelleFelderVerwalten()->linkActivated(QStringLiteral("#")); });
        EXPECT_EQ(KontaktNeu(nullptr, typ), -2);
    }
    // The hook refers to the local list aufrufe and is therefore emptied before the test ends.
    dialog = {};
    // The page's groups count from the customers (0); the suppliers are the second.
    EXPECT_EQ(aufrufe, (QList<QPair<int, int>>{{6, 0}, {6, 1}}));
}

TEST_F(KontaktFensterTest, TheWebSiteOpensOnlyAsHttpFromCtrlO)
{
    QList<QUrl> geoeffnet;
    // Replaces the call that would start a browser and notes the address. It returns true, so the
    // window takes the opening as done.
    setUrlOpener([&](const QUrl &u) {
        geoeffnet << u;
        return true;
    });
    imKontaktFenster([](Fenster *f) {
        for (const char *adresse : {"www.ferolt.example", "file:///etc/passwd"}) {
            f->Webseite()->setText(QString::fromUtf8(adresse));
            QTest::keyClick(f->Webseite(), Qt::Key_O, Qt::ControlModifier);
        }
        // A plain click starts nothing; Ctrl+click does.
        f->Webseite()->setText(QStringLiteral("https://ferolt.example/kontakt"));
        QTest::mouseClick(f->Webseite(), Qt::LeftButton);
        QTest::mouseClick(f->Webseite(), Qt::LeftButton, Qt::ControlModifier);
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
    // Puts the opener back before the list it refers to goes out of scope.
    setUrlOpener({});
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(geoeffnet[0].toString(), QStringLiteral("http://www.ferolt.example"));
    EXPECT_EQ(geoeffnet[1].toString(), QStringLiteral("https://ferolt.example/kontakt"));
}

TEST_F(KontaktFensterTest, TheCustomersListCreatesAndEditsThroughTheEditor)
{
    // One contact is in the list from the start. The test adds a second through the list's own
    // action and then opens the first for editing.
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Alpha GmbH"));
    // The contact and its address were inserted with fixed small IDs. Starting the generators at
    // 100 keeps the keys of new rows from meeting them.
    for (const char *g : {"BAS_CONT_PRIMARYKEY", "BAS_CONT_ADDR_PRIMARYKEY", "BAS_CONT_PERS_PRIMARYKEY"})
        sql(QStringLiteral("set generator %1 to 100").arg(QLatin1String(g)));
    QWidget panel;
    panel.setLayout(new QVBoxLayout);
    KontakteListeAnzeigen(nullptr, &panel, ktKunden);
    TFR_Kontakte01 *f = KontakteFrame();
    ASSERT_NE(f, nullptr);

    imKontaktFenster([](Fenster *w) {
        tippen(w->Firmenname(), QStringLiteral("Beta KG"));
        w->ButtonSpeichern()->click();
    });
    // The action opens the editor and returns after the step has saved. The row can therefore be
    // looked up in the next line.
    f->ActionNeu->trigger();
    const int neu = zahl("select ID from BAS_CONTACTS where NAME1 = 'Beta KG' and CONTACTTYPE = 1");
    ASSERT_GT(neu, 0);
    // The list shows the new contact focused.
    EXPECT_EQ(f->recordCount(), 2);
    EXPECT_EQ(f->focusedId(), neu);

    QString bearbeitet;
    // This window is cancelled by the helper. Its only purpose is to note which contact the editor
    // was opened with.
    imKontaktFenster([&](Fenster *w) { bearbeitet = w->Firmenname()->text(); });
    // The focus is on the new contact after the save, so the list is first brought back to contact
    // 1. "Alpha GmbH" in the editor shows that the action follows the focus.
    f->FrameAktualisieren(1, 1);
    f->ActionBearbeiten->trigger();
    EXPECT_EQ(bearbeitet, QStringLiteral("Alpha GmbH"));
    EXPECT_EQ(fenster.pending(), 0);
    // The frame was built into the panel, which is a local of this test, so it is released before
    // the panel goes.
    KontakteListeFreigeben();
}

} // namespace

namespace {

// "Ort / PLZ Suche" from the address of a German customer starts in Germany, whatever the
// postcode matches elsewhere.
// A city typed that two places share opens the place list; the place taken from it stands in
// the address and in "Vorschau:" at once, with its postcode.
TEST_F(KontaktFensterTest, ThePlaceTakenFromTheListStandsInThePreview)
{
    // The fixture's function is called before the local counter of the same name is declared;
    // below that declaration the name would mean the counter.
    orte({{"15230", "Frankfurt (Oder)"}, {"60311", "Frankfurt am Main"}});
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Firma"));
    // Postcode and town are emptied, so what stands in the fields afterwards can only come from
    // the place list.
    sql("update BAS_CONTACT_ADDRESSES set COUNTRY = 'DE', ZIPCODE = '', CITY = '' where ID = 10");
    QStringList vorschau;
    QString plzFeld;
    int orte = 0;
    imKontaktFenster([&](Fenster *f) {
        dialoge->clear();
        imFenster([&](QWidget *w) {
            auto *o = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
            ASSERT_NE(o, nullptr);
            orte = o->Ansicht()->recordCount();
            // Index 1 is the second of the two places, Frankfurt am Main. Taking the second and
            // not the first shows that the choice counts. F10 accepts it.
            o->Ansicht()->setFocusedRowIndex(1);
            QTest::keyClick(o, Qt::Key_F10);
        });
        tippen(f->Ort(), QStringLiteral("Frankfurt"));
        // The search starts when the field is left, so Tab is sent after the town has been typed.
        // The place list opens during this and is answered by the step queued above.
        QTest::keyClick(f->Ort(), Qt::Key_Tab);
        // The taken place reaches the fields and the preview through events that may post further
        // ones, so the queue is run several times before the texts are read.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        plzFeld = f->PLZ()->text();
        vorschau = f->VorschauHauptanschrift()->text().split(QLatin1Char('\n'));
    });
    KontaktBearbeiten(nullptr, 1, true, true);
    // Two rows mean that the list was opened with the ambiguous name and showed both places.
    // Without this check a town filled in by some other way could pass.
    EXPECT_EQ(orte, 2);
    EXPECT_EQ(plzFeld, QStringLiteral("60311"));
    EXPECT_TRUE(vorschau.contains(QStringLiteral("60311 Frankfurt am Main"))) << vorschau.join(QLatin1Char('|')).toStdString();
}

TEST_F(KontaktFensterTest, ThePlaceSearchOfAGermanCustomerStartsInGermany)
{
    installGeoDaten();
    int id = 0;
    // The foreign places are chosen so that their postcodes begin like the German ones: "10" also
    // fits Zagreb and Helsinki, and "1" fits Brüssel as well. Without the limit to Germany the
    // list would have more than two rows.
    for (const auto &[land, plz, ort] : std::initializer_list<std::tuple<const char *, const char *, const char *>>{
             {"HR", "10000", "Zagreb"}, {"FI", "10100", "Helsinki"}, {"BE", "1000", "Brüssel"}, {"DE", "10115", "Berlin"},
             {"DE", "10117", "Berlin"}})
        sql(QStringLiteral("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (%1, '%2', '%3', %4, 0)")
                .arg(++id).arg(QLatin1String(land), QLatin1String(plz), q(QString::fromUtf8(ort))));
    for (const char *plz : {"", "10", "1"}) {
        SCOPED_TRACE(plz);
        QStringList gesehen;
        // Kept as a variable because it is queued up to twice in one round. It notes the country's
        // value, its text and the number of rows, then leaves the list without taking a place.
        const auto ortsliste = [&](QWidget *w) {
            auto *o = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(w);
            ASSERT_NE(o, nullptr);
            gesehen << o->Land()->value().toString() + QLatin1Char('|') + o->Land()->currentText() + QLatin1Char('|')
                           + QString::number(o->Ansicht()->recordCount());
            o->reject();
        };
        imKontaktFenster([&](Fenster *f) {
            waehlen(f->Land(), QStringLiteral("DE"));
            // A typed postcode that several German places begin with opens the list on leaving it.
            if (*plz)
                imFenster(ortsliste);
            tippen(f->PLZ(), QString::fromLatin1(plz));
            imFenster(ortsliste);
            // The button opens the search whatever was typed, so the list is seen in each round,
            // also with an empty postcode.
            QTest::mouseClick(f->PLZSuchen(), Qt::LeftButton);
        });
        EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
        // With "10" or "1" typed the list opens twice, once on leaving the field and once from the
        // button. With nothing typed only the button opens it.
        ASSERT_EQ(gesehen.size(), *plz ? 2 : 1);
        for (const QString &g : gesehen)
            EXPECT_EQ(g, QStringLiteral("DE|Deutschland|2")) << "only the German places";
    }
}

} // namespace

// The base data hold still while a person types the first fields: every field, label and button
// stands where it stood, so a click aimed at "Ort" hits "Ort". At the opening size on a screen of
// 1600x1000 the page shows whole; in a window of a 1024x768 screen only its height scrolls.
TEST_F(KontaktFensterTest, TheBaseDataHoldStillWhileTypedAndFitTheScreen)
{
    struct Fall
    {
        const char *was;
        TKontaktTyp typ;
        int art; // 2 a firm, 1 a private person
    };
    // The three cases lay the page out differently: a firm shows the frame for its main person, a
    // private person shows name fields of its own, and a supplier has other and longer labels.
    const Fall faelle[] = {{"a business customer", ktKunden, 2}, {"a private customer", ktKunden, 1}, {"a supplier", ktLieferanten, 2}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        bool gesehen = false;
        imKontaktFenster([&](Fenster *f) {
            gesehen = true;
            QTest::mouseClick(f->cxDBRadioGroupKontaktart()->button(fall.art), Qt::LeftButton, {},
                              QPoint(6, f->cxDBRadioGroupKontaktart()->button(fall.art)->height() / 2));
            QTest::qWait(100); // the layouts settle, level by level
            // A scroll area puts its content into a viewport, so the second parent of the page
            // control is the area itself. Another widget placed in between would make the cast
            // return null, which the ASSERT reports.
            auto *rollbar = qobject_cast<QScrollArea *>(f->RzPageControlKontaktdaten()->parentWidget()->parentWidget());
            ASSERT_NE(rollbar, nullptr);
            EXPECT_FALSE(rollbar->horizontalScrollBar()->isVisible());
            EXPECT_FALSE(rollbar->verticalScrollBar()->isVisible());
            // The visible part is expressed in the window's coordinates, the same ones fieldPlaces
            // is given, so the two can be compared directly.
            const QRect sichtbar(rollbar->viewport()->mapTo(f, QPoint(0, 0)), rollbar->viewport()->size());
            // Taken after the kind of contact was chosen and the layout has settled. The choice
            // itself may rearrange the page; only the typing that follows must not.
            const QMap<QString, QRect> vorher = testsupport::fieldPlaces(f->TabSheetBasisdaten(), f);
            EXPECT_TRUE(testsupport::overlappingOrCut(vorher, sichtbar).isEmpty())
                << testsupport::overlappingOrCut(vorher, sichtbar).join(QLatin1Char('\n')).toStdString();

            if (fall.art == 2) {
                tippen(f->Firmenname(), QStringLiteral("Zum Löwen GmbH"));
                tippen(f->HauptVorname(), QStringLiteral("Thomas"));
                tippen(f->HauptNachname(), QStringLiteral("Holzmann"));
            } else {
                tippen(f->Vorname(), QStringLiteral("Thomas"));
                tippen(f->Nachname(), QStringLiteral("Holzmann"));
            }
            tippen(f->Strasse(), QStringLiteral("Industriestraße 5"));
            tippen(f->PLZ(), QStringLiteral("79098"));
            tippen(f->Ort(), QStringLiteral("Freiburg im Breisgau"));
            tippen(f->Telefon1(), QStringLiteral("0761 123456"));
            QTest::qWait(100); // the layouts settle, level by level
            // Compares the two maps of places by field, so a shift is reported with the name of
            // what moved.
            const QStringList bewegt = testsupport::movedFields(vorher, testsupport::fieldPlaces(f->TabSheetBasisdaten(), f));
            EXPECT_TRUE(bewegt.isEmpty()) << bewegt.join(QLatin1Char('\n')).toStdString();

            // The window a 1024x768 screen opens: the page's height scrolls, no column is cut.
            f->resize(1004, 728);
            QTest::qWait(100); // the layouts settle, level by level
            EXPECT_FALSE(rollbar->horizontalScrollBar()->isVisible());
            // The viewport has changed with the window's size, so its rectangle is taken again.
            // The older one would let cut fields pass.
            const QRect schmal(rollbar->viewport()->mapTo(f, QPoint(0, 0)), rollbar->viewport()->size());
            const QStringList fehler = testsupport::overlappingOrCut(testsupport::fieldPlaces(f->TabSheetBasisdaten(), f), schmal);
            EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
        });
        KontaktNeu(nullptr, fall.typ);
        EXPECT_TRUE(gesehen);
    }
}

// The salutation of the main person, chosen before the names, adds a line to the address block; in the window of a 1024x768
// screen the preview keeps its height, so the person's fields and the conditions below stay put.
TEST_F(KontaktFensterTest, ASalutationChosenForTheMainPersonMovesNothingBelowThePreview)
{
    bool gesehen = false;
    imKontaktFenster([&](Fenster *f) {
        gesehen = true;
        f->resize(1004, 728);
        QTest::qWait(100); // the layouts settle, level by level
        // A long name wraps: the block fills the preview before the salutation comes.
        tippen(f->Firmenname(), QStringLiteral("Gasthaus Zum Goldenen Löwen am Marktplatz Hotel und Restaurant GmbH"));
        // The name suffix takes another line of its own. Together with the wrapped name it fills
        // the preview, and one more line is then enough to make a growing label push the fields
        // below.
        tippen(f->Namenszusatz(), QStringLiteral("Niederlassung Freiburg Süd"));
        tippen(f->Strasse(), QStringLiteral("Industriestraße 5"));
        tippen(f->PLZ(), QStringLiteral("79098"));
        tippen(f->Ort(), QStringLiteral("Freiburg im Breisgau"));
        QTest::qWait(100);
        // The salutation first, as the person's fields stand from the top.
        const QMap<QString, QRect> vorher = testsupport::fieldPlaces(f->TabSheetBasisdaten(), f);
        const int hoehe = f->VorschauHauptanschrift()->height();
        const int zeilen = int(f->VorschauHauptanschrift()->text().split(QLatin1Char('\n')).size());
        f->HauptAnrede()->setFocus();
        // Typing the letter H in the closed box picks "Herr", the entry that begins with it.
        QTest::keyClick(f->HauptAnrede(), Qt::Key_H);
        QTest::qWait(100);
        ASSERT_EQ(f->HauptAnrede()->currentText(), QStringLiteral("Herr"));
        // Makes sure that the text really grew by the salutation. If the block had stayed the
        // same, unmoved fields would prove nothing.
        ASSERT_GT(int(f->VorschauHauptanschrift()->text().split(QLatin1Char('\n')).size()), zeilen) << "the block got the salutation";
        EXPECT_EQ(f->VorschauHauptanschrift()->height(), hoehe);
        const QStringList bewegt = testsupport::movedFields(vorher, testsupport::fieldPlaces(f->TabSheetBasisdaten(), f));
        EXPECT_TRUE(bewegt.isEmpty()) << bewegt.join(QLatin1Char('\n')).toStdString();
    });
    KontaktNeu(nullptr, ktKunden);
    EXPECT_TRUE(gesehen);
}

// The number-range and letter-salutation boxes show each of their entries whole when a person picks
// them by keyboard, also beside the supplier's long labels: their entries differ only at their end.
TEST_F(KontaktFensterTest, TheNumberRangeBoxShowsEveryEntryWhole)
{
    using Box = ferolt::ui::ImageComboBox *(Fenster::*)() const;
    // The getters are stored as pointers to members, so both boxes run through the same checks for
    // both types of contact, four windows in all.
    for (const TKontaktTyp typ : {ktKunden, ktLieferanten})
        for (const Box welche : {&Fenster::NummernKreisAuswahl, &Fenster::Briefanrede}) {
        SCOPED_TRACE(int(typ));
        imKontaktFenster([welche](Fenster *f) {
            QCoreApplication::processEvents();
            ferolt::ui::ImageComboBox *box = (f->*welche)();
            // A box with one entry would pass without any step by keyboard, so at least two are
            // asked for.
            ASSERT_GE(box->count(), 2);
            box->setFocus();
            // Home goes to the first entry and each Down to the next one. The entries are thus
            // measured in the same state in which a person sees them on the closed box.
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < box->count(); ++i) {
                if (i > 0)
                    QTest::keyClick(box, Qt::Key_Down);
                QCoreApplication::processEvents();
                QStyleOptionComboBox opt;
                opt.initFrom(box);
                opt.currentText = box->currentText();
                // The style gives the rectangle left for the text, without the frame and the
                // arrow. The box's full width would let an entry pass whose end lies under the
                // arrow.
                const QRect feld = box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box);
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->currentText()), feld.width())
                    << box->currentText().toStdString();
            }
        });
        EXPECT_EQ(KontaktNeu(nullptr, typ), -2);
    }
}

namespace {

// Whatever is typed last, in a field still holding the focus, is saved by "Speichern" (F10).
TEST_F(KontaktFensterTest, TheFieldTypedLastIsSavedByF10WithoutLeavingIt)
{
    // One field to be typed into last: the getter that finds it, the text, and a query for the
    // stored value in which %1 stands for the new contact's ID. The fields cover the contact, its
    // address and its main person, which are stored in three tables.
    struct Fall
    {
        const char *name;
        QLineEdit *(Fenster::*feld)() const;
        const char *getippt;
        const char *abfrage;
        const char *gespeichert;
    } faelle[] = {
        {"Namenszusatz", &Fenster::Namenszusatz, "Zweigwerk Nord", "select NAME3 from BAS_CONTACTS where ID = %1", "Zweigwerk Nord"},
        {"Strasse", &Fenster::Strasse, "Hafenweg 3", "select STREET from BAS_CONTACT_ADDRESSES where CONTACTID = %1", "Hafenweg 3"},
        {"Telefon1", &Fenster::Telefon1, "0421 12345", "select PHONE1 from BAS_CONTACT_ADDRESSES where CONTACTID = %1", "0421 12345"},
        {"Rechnungslimit", &Fenster::Rechnungslimit, "1500", "select cast(INVOICELIMIT as integer) from BAS_CONTACTS where ID = %1", "1500"},
        {"HauptNachname", &Fenster::HauptNachname, "Brandt", "select NAME1 from BAS_CONTACT_PERSONS where CONTACTID = %1", "Brandt"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Queued with imFenster directly, as the step closes the window itself with F10.
        imFenster([&fall](QWidget *w) {
            auto *f = qobject_cast<Fenster *>(w);
            ASSERT_NE(f, nullptr);
            f->Firmenname()->setFocus();
            QTest::keyClicks(f->Firmenname(), QStringLiteral("Werft GmbH"));
            QLineEdit *e = (f->*fall.feld)();
            // The focus stays in this field until the key is pressed. No signal for a finished
            // input has been sent by then, so the save has to fetch the text from the field.
            e->setFocus();
            QTest::keyClicks(e, QString::fromUtf8(fall.getippt));
            QTest::keyClick(f, Qt::Key_F10);
            // Reached with the window still open only if F10 did not save. Cancelling lets the
            // call return, and the missing ID then fails the test.
            if (f->isVisible())
                f->ButtonAbbrechen()->click();
        });
        const int id = KontaktNeu(nullptr, ktKunden);
        ASSERT_GT(id, 0);
        // The limit is cast to a whole number in its query, so "1500" can be compared as text
        // without regard to its decimals.
        EXPECT_EQ(text(QString::fromLatin1(fall.abfrage).arg(id)), QString::fromUtf8(fall.gespeichert));
    }
}

} // namespace

// A firm typed in the new-contact window gets its first contact person from the persons tab:
// the person stands in the grid at once and, being the first for deliveries, becomes their
// standard person. The grid stayed empty until the contact was saved and opened again.
TEST_F(KontaktFensterTest, APersonMadeForANewContactShowsInItsGridAtOnce)
{
    QStringList namen;
    QVariant lieferungen;
    imKontaktFenster([&](Fenster *f) {
        tippen(f->Firmenname(), QStringLiteral("Schreinerei Vogt GmbH"));
        QTabWidget *t = f->RzPageControlKontaktdaten();
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetAnsprechpartner())).center());
        // The button has no getter used here, so it is found by its text. The check for visibility
        // leaves out buttons of the same name that are not on show.
        QPushButton *neu = nullptr;
        for (QPushButton *b : f->TabSheetAnsprechpartner()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Neu...") && b->isVisible())
                neu = b;
        ASSERT_NE(neu, nullptr);
        imFenster([](QWidget *w) {
            auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
            ASSERT_NE(e, nullptr);
            tippen(e->Feld(QStringLiteral("NAME2")), QStringLiteral("Tobias"));
            tippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral("Vogt"));
            QTest::mouseClick(e->Zustaendigkeit(), Qt::LeftButton);
            // Responsibility 2 is the one for deliveries, which DEL_PERSONID shows below. setValue
            // sends no activated, so the signal follows by hand.
            ASSERT_TRUE(e->Zustaendigkeit()->setValue(2));
            emit e->Zustaendigkeit()->activated(e->Zustaendigkeit()->currentIndex());
            for (QPushButton *b : e->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Speichern"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        QTest::mouseClick(neu, Qt::LeftButton);
        // Read while the contact is still unsaved, straight after the person's editor has closed.
        grid::GridView *v = f->GridAnsprechpartnerView();
        grid::GridColumn *name = v->columnByFieldName(QStringLiteral("NAME1"));
        // The grid can hold rows that are not data, such as group rows, so only data rows are
        // read.
        for (int zeile = 0; zeile < v->rowCount(); ++zeile)
            if (v->rowKind(zeile) == grid::RowKind::Data)
                namen << v->displayText(zeile, name);
        lieferungen = wert(f, "DEL_PERSONID");
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
    EXPECT_TRUE(namen.contains(QStringLiteral("Vogt"))) << namen.join(u',').toStdString();
    // A value above 0 means that the contact now names the new person for deliveries. The window
    // was cancelled afterwards, so both results come from what it showed.
    EXPECT_GT(lieferungen.toInt(), 0);
}

// A delivery address typed for a new firm from the addresses tab stands in the list of its
// addresses at once, and is stored with the firm.
TEST_F(KontaktFensterTest, AnAddressMadeForANewContactShowsInItsListAndIsStored)
{
    QStringList zeilen;
    imKontaktFenster([&](Fenster *f) {
        tippen(f->Firmenname(), QStringLiteral("Möbelhaus Lindner GmbH"));
        QTabWidget *t = f->RzPageControlKontaktdaten();
        // First a person for invoices, from the persons tab.
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetAnsprechpartner())).center());
        for (QPushButton *b : f->TabSheetAnsprechpartner()->findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Neu...") && b->isVisible()) {
                // Queued just before the click that opens the person's editor, and only once the
                // button was found. A step queued without that click would be run by the next
                // window.
                imFenster([](QWidget *w) {
                    auto *e = qobject_cast<TFO_AnsprechpartnerNeuBearbeiten01 *>(w);
                    ASSERT_NE(e, nullptr);
                    tippen(e->Feld(QStringLiteral("NAME1")), QStringLiteral("Lindner"));
                    e->Zustaendigkeit()->setFocus();
                    // Two steps down from the first entry lead to 3, which the ASSERT confirms
                    // before saving. A changed order of the entries would be noticed here.
                    QTest::keyClick(e->Zustaendigkeit(), Qt::Key_Down);
                    QTest::keyClick(e->Zustaendigkeit(), Qt::Key_Down);
                    ASSERT_EQ(e->Zustaendigkeit()->value().toInt(), 3);
                    klicken(e, "Speichern");
                });
                QTest::mouseClick(b, Qt::LeftButton);
            }
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetAdressen())).center());
        imFenster([](QWidget *w) {
            auto *e = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
            ASSERT_NE(e, nullptr);
            tippen(e->Feld(QStringLiteral("COMPANYNAME2")), QStringLiteral("Lager Kolbermoor"));
            tippen(e->Feld(QStringLiteral("STREET")), QStringLiteral("Industriestraße 7"));
            tippen(e->Feld(QStringLiteral("ZIPCODE")), QStringLiteral("83059"));
            tippen(e->Feld(QStringLiteral("CITY")), QStringLiteral("Kolbermoor"));
            // A name suffix without the firm's name is refused first.
            klicken(e, "Speichern");
            // The refused save must leave the editor open with the inputs still in it, since the
            // step now adds the missing firm's name and saves again.
            ASSERT_TRUE(e->isVisible());
            tippen(e->Feld(QStringLiteral("COMPANYNAME1")), QStringLiteral("Möbelhaus Lindner GmbH"));
            e->Kategorie()->setFocus();
            // Steps down until the category has the value 2 or the last entry is reached. The
            // second condition ends the loop if there is no such entry, and the ASSERT then
            // reports it.
            while (e->Kategorie()->value().toInt() != 2 && e->Kategorie()->currentIndex() < e->Kategorie()->count() - 1)
                QTest::keyClick(e->Kategorie(), Qt::Key_Down);
            ASSERT_EQ(e->Kategorie()->value().toInt(), 2);
            klicken(e, "Speichern");
        });
        klicken(f->TabSheetAdressen(), "Neu...");
        // The list is read before the firm is saved, so the new address must have been added to it
        // at once.
        for (int i = 0; i < f->ListeAnschriften()->count(); ++i)
            zeilen << f->ListeAnschriften()->item(i)->text();
        klicken(f, "Speichern");
    });
    const int id = KontaktNeu(nullptr, ktKunden);
    ASSERT_GT(id, 0);
    // Exactly one line is expected, so the main address is not part of this list. The line holds
    // firm, street, postcode and town, but not the suffix "Lager Kolbermoor".
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("Möbelhaus Lindner GmbH, Industriestraße 7, 83059, Kolbermoor")});
    // The suffix, which the list leaves out, is checked in the table together with the category 2
    // chosen by keyboard.
    EXPECT_EQ(text(QStringLiteral("select COMPANYNAME2 || '/' || ADDRESS_KIND from BAS_CONTACT_ADDRESSES where CONTACTID = %1 "
                                  "and CITY = 'Kolbermoor'").arg(id)),
              QStringLiteral("Lager Kolbermoor/2"));
}

// The main person typed on the base-data tab stands in the persons grid with its name when the
// persons tab is entered, for a new contact and for one opened again; the grid showed the row as
// it was before the typing (an empty row for a new firm).
TEST_F(KontaktFensterTest, TheMainPersonTypedOnTheBaseTabShowsInThePersonsGrid)
{
    // Changes to the persons tab by a click and returns the first and last name of each data row.
    // Both parts of the test use it, so the new and the reopened contact are read in the same way.
    const auto imGrid = [](Fenster *f) {
        QTabWidget *t = f->RzPageControlKontaktdaten();
        QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(f->TabSheetAnsprechpartner())).center());
        grid::GridView *v = f->GridAnsprechpartnerView();
        QStringList namen;
        for (int zeile = 0; zeile < v->rowCount(); ++zeile)
            if (v->rowKind(zeile) == grid::RowKind::Data)
                namen << v->displayText(zeile, v->columnByFieldName(QStringLiteral("NAME2"))) + QLatin1Char(' ')
                             + v->displayText(zeile, v->columnByFieldName(QStringLiteral("NAME1")));
        return namen;
    };
    QStringList neu, bearbeitet;
    imKontaktFenster([&](Fenster *f) {
        tippen(f->Firmenname(), QStringLiteral("Eichenholz Handels AG"));
        tippen(f->HauptVorname(), QStringLiteral("Karl"));
        tippen(f->HauptNachname(), QStringLiteral("Baum"));
        neu = imGrid(f);
    });
    EXPECT_EQ(KontaktNeu(nullptr, ktKunden), -2);
    kontakt(5, 1, 2, QStringLiteral("K-5"), QStringLiteral("Holzbau Linde"));
    // This main person is stored as Otto Alt. Only the last name is typed over below, so "Otto
    // Neu" shows that the grid joins the stored first name with the typed last name.
    person(50, 5, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Alt"), QStringLiteral("Otto"));
    imKontaktFenster([&](Fenster *f) {
        tippen(f->HauptNachname(), QStringLiteral("Neu"));
        bearbeitet = imGrid(f);
    });
    KontaktBearbeiten(nullptr, 5, true, true);
    // The comparison is for the whole list. A main person shown twice, or an empty row beside the
    // right one, fails as well.
    EXPECT_EQ(neu, QStringList{QStringLiteral("Karl Baum")});
    EXPECT_EQ(bearbeitet, QStringList{QStringLiteral("Otto Neu")});
}

// F2 and F3 belong to the tab in front: on the persons tab they open the person's editor, on the
// addresses tab the address editor, on the base data nothing.
TEST_F(KontaktFensterTest, F2AndF3WorkOnTheTabInFront)
{
    // A person and a delivery address are needed, so that the tabs have an entry to work on and
    // not only one to create.
    kontakt(5, 1, 2, QStringLiteral("K-5"), QStringLiteral("Holzbau Linde"));
    person(50, 5, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Alt"), QStringLiteral("Otto"));
    anschrift(51, 5, 2, QStringLiteral("Lieferweg 1"), QStringLiteral("Hamburg"));
    QStringList geoeffnet;
    imKontaktFenster([&](Fenster *f) {
        QTabWidget *t = f->RzPageControlKontaktdaten();
        const struct
        {
            QWidget *tab;
            const char *klasse;
        } faelle[] = {{f->TabSheetAnsprechpartner(), "AnsprechpartnerNeuBearbeiten"}, {f->TabSheetAdressen(), "AdresseNeuBearbeiten"},
                      {f->TabSheetBasisdaten(), nullptr}};
        for (const auto &fall : faelle) {
            QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(t->indexOf(fall.tab)).center());
            for (const Qt::Key taste : {Qt::Key_F2, Qt::Key_F3}) {
                // Collects the actions that hold the key at this moment. If two held it, Qt would
                // treat the key as ambiguous, so exactly one is required on the tabs with an
                // editor.
                QList<QAction *> mitTaste;
                for (QAction *a : f->findChildren<QAction *>())
                    if (a->shortcut() == QKeySequence(taste))
                        mitTaste << a;
                // On the base data no action may hold either key. There is then nothing to trigger
                // and no step to queue.
                if (!fall.klasse) {
                    EXPECT_TRUE(mitTaste.isEmpty()) << "base data, key " << int(taste);
                    continue;
                }
                ASSERT_EQ(mitTaste.size(), 1) << fall.klasse;
                imFenster([&geoeffnet](QWidget *w) {
                    geoeffnet << QString::fromLatin1(w->metaObject()->className());
                    // Closes the editor without saving, so the person and the address stay the
                    // same for the second key.
                    qobject_cast<QDialog *>(w)->done(editors::ResultAbort);
                });
                // The action found by its shortcut is triggered directly; the test is about which
                // action owns the key on which tab.
                mitTaste.first()->trigger();
            }
        }
    });
    KontaktBearbeiten(nullptr, 5, true, true);
    // Two tabs with two keys each give four windows, in the order of the cases: the persons'
    // editor twice, then the address editor twice.
    ASSERT_EQ(geoeffnet.size(), 4) << geoeffnet.join(u' ').toStdString();
    EXPECT_TRUE(geoeffnet[0].contains(QStringLiteral("AnsprechpartnerNeuBearbeiten")) && geoeffnet[1].contains(QStringLiteral("AnsprechpartnerNeuBearbeiten")))
        << geoeffnet.join(u' ').toStdString();
    EXPECT_TRUE(geoeffnet[2].contains(QStringLiteral("AdresseNeuBearbeiten")) && geoeffnet[3].contains(QStringLiteral("AdresseNeuBearbeiten")))
        << geoeffnet.join(u' ').toStdString();
}
