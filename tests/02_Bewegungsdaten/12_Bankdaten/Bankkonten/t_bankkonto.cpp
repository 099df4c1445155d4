// The bank account editor on the demo company, offscreen.
#include "BankFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankKontoNeuBearbeiten01.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankKontoNeuBearbeitenDM.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankingMandateNeuBearbeiten01.h"
#include "02_Bewegungsdaten/12_Bankdaten/Bankkonten/uFO_BankingMandateNeuBearbeitenDM.h"
#include "02_Bewegungsdaten/12_Bankdaten/uFO_BankenListeAnzeigen01.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace ferolt::bankaccounts;

namespace {

// Drives the account editor through its real window. The helpers imitate the two ways of entering
// text, with and without leaving the field, because the editor takes an entry over at different
// moments in each.
class Bankkonto : public BankTest
{
protected:
    void TearDown() override
    {
        // A test may install lock functions that refer to its local variables. They are removed
        // here as well, because a failed assertion can leave the test before it removes them
        // itself.
        editors::setRecordLockFunctions({}, {});
        BankTest::TearDown();
    }
    static TFO_BankKontoNeuBearbeiten01 *fenster(QDialog *d) { return qobject_cast<TFO_BankKontoNeuBearbeiten01 *>(d); }
    // Types into a field and leaves it, as a user does.
    static void eingeben(QLineEdit *e, const QString &text)
    {
        e->setText(text);
        // Must follow setText, which clears the modified flag in Qt. The signal below is also sent
        // by hand, since setting text from code does not report that editing has finished.
        e->setModified(true);
        emit e->editingFinished();
    }
    // Changes a field without leaving it: the save takes it over.
    static void setzen(QLineEdit *e, const QString &text)
    {
        e->setText(text);
        e->setModified(true);
        // Qt sends this signal only for typing by a user, so it is raised here. The signal for
        // leaving the field is left out on purpose: the entry is still pending when the save
        // button is clicked.
        emit e->textEdited(text);
    }
    static bool lookupSichtbar(TFO_BankKontoNeuBearbeiten01 *f)
    {
        // Offered: they always stand (the form keeps its shape) and work for a German account.
        return !f->ButtonBLZ->isHidden() && !f->ButtonBankname->isHidden() && !f->ButtonBIC->isHidden() && f->ButtonBLZ->isEnabled()
               && f->ButtonBankname->isEnabled() && f->ButtonBIC->isEnabled();
    }
    // Opens the editor of a new account of the contact and runs the step in it; the result.
    int neu(int kontakt, const std::function<void(TFO_BankKontoNeuBearbeiten01 *)> &schritt)
    {
        // Returns the new ID after a save and -2 after a cancel. The step may therefore simply
        // read values and leave the window open.
        testsupport::ModalSteps s;
        s.add([&](QDialog *d) {
            auto *f = fenster(d);
            ASSERT_TRUE(f);
            schritt(f);
            // Closes what the step left open; the modal call below would not return otherwise.
            if (f->isVisible())
                f->abbrechenButton()->click();
        });
        return BankKontoNeu(trans.get(), kontakt);
    }
};

TEST_F(Bankkonto, ANewAccountOfAnAustrianContactBuildsItsIbanFromBankCodeAndAccount)
{
    QString label, land, blzLabel, ktoLabel, iban, papier;
    bool lookup = true;
    // The start value is none of the results 0, 1 and 2 that the status can have here, so a step
    // that did not run is noticed.
    int status = -2;
    EXPECT_EQ(neu(3, [&](TFO_BankKontoNeuBearbeiten01 *f) {
                  label = f->cxDBTextEditKontoname->text();
                  land = f->cxDBImageComboBoxLand->value().toString();
                  lookup = lookupSichtbar(f);
                  blzLabel = f->LabelBLZ->text();
                  ktoLabel = f->LabelKontonummer->text();
                  // The account number is filled up to 11 digits, so 19043 and 234573201 give
                  // 1904300234573201. With AT as 1029 and two zeros behind it, the remainder by 97
                  // is 37, and 98 - 37 gives the check digits 61.
                  eingeben(f->cxDBTextEditBLZ, QStringLiteral("19043"));
                  eingeben(f->cxDBTextEditKontonummer, QStringLiteral("234573201"));
                  iban = f->cxDBTextEditIBAN->text();
                  papier = f->cxTextEditIBANPapierformat->text();
                  status = f->IBANStatus();
              }),
              -2);
    // The contact has no account yet, so the offered name starts at 1. The count at the end of the
    // test shows that the cancel leaves it that way.
    EXPECT_EQ(label, QStringLiteral("Bankkonto Nr. 1"));
    EXPECT_EQ(land, QStringLiteral("AT"));
    EXPECT_FALSE(lookup);
    EXPECT_EQ(blzLabel, QStringLiteral("BLZ: (= 5 Zeichen)"));
    EXPECT_EQ(ktoLabel, QStringLiteral("Konto-Nr.: (<= 11 Zeichen)"));
    EXPECT_EQ(iban, QStringLiteral("AT611904300234573201"));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(papier, QStringLiteral("AT61 1904 3002 3457 3201"));
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_BANKINGACCOUNTS where CONTACTID = 3")).toInt(), 0);
}

// Letters typed in lower case in the middle of an IBAN come out upper case where they were typed,
// and the cursor stays behind them: it jumped to the end at each letter.
TEST_F(Bankkonto, LowerCaseTypedIntoTheMiddleOfAnIbanStaysWhereItWasTyped)
{
    QString iban;
    int cursor = -1;
    neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        QLineEdit *e = f->cxDBTextEditIBAN;
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("DE8937040044"));
        // Places the cursor behind the check digits. Three letters typed there must end up side by
        // side with the cursor at 4 + 3 = 7; if it jumped after the "a", the "b" would land behind
        // the last digit.
        e->setCursorPosition(4);
        QTest::keyClicks(e, QStringLiteral("ab"));
        QTest::keyClicks(e, QStringLiteral("C"));
        iban = e->text();
        cursor = e->cursorPosition();
    });
    EXPECT_EQ(iban, QStringLiteral("DE89ABC37040044"));
    EXPECT_EQ(cursor, 7);
}

TEST_F(Bankkonto, AnEnteredIbanFillsCountryBankCodeAndAccountAndShowsItsStatus)
{
    struct Fall
    {
        const char *iban, *land, *blz, *konto, *bank, *bic;
        int status;
        bool lookup;
    };
    // Status 0 is a valid IBAN, 1 an invalid one, and 2 a valid one of a country whose layout the
    // editor does not know. The parts are filled even when only the check digits are wrong, as
    // with DE88. Leading zeros of the account go, so 0532013000 is shown as 532013000. Bank name
    // and BIC appear only for the German codes, and the lookup buttons work only there.
    const Fall faelle[] = {
        {"DE89 3704 0044 0532 0130 00", "DE", "37040044", "532013000", "Commerzbank", "COBADEFFXXX", 0, true},
        {"NL91 ABNA 0417 1643 00", "NL", "ABNA", "417164300", "", "", 0, false},
        {"DE88370400440532013000", "DE", "37040044", "532013000", "Commerzbank", "COBADEFFXXX", 1, true},
        {"FR1420041010050500013M02606", "FR", "", "", "", "", 2, false},
        {"FR1420041010050500013M02607", "FR", "", "", "", "", 1, false},
        {"1234567890", "DE", "", "", "", "", 1, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.iban);
        QStringList ist;
        neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
            eingeben(f->cxDBTextEditIBAN, QString::fromUtf8(fall.iban));
            // The values are copied into a list while the window exists; the comparison then shows
            // all five fields of a failed case together.
            ist = QStringList{f->cxDBImageComboBoxLand->value().toString(), f->cxDBTextEditBLZ->text(), f->cxDBTextEditKontonummer->text(),
                              f->cxDBTextEditBankname->text(), f->cxDBTextEditBIC->text()};
            EXPECT_EQ(f->IBANStatus(), fall.status);
            EXPECT_EQ(lookupSichtbar(f), fall.lookup);
        });
        EXPECT_EQ(ist, (QStringList{fall.land, fall.blz, fall.konto, QString::fromUtf8(fall.bank), fall.bic}));
    }
}

TEST_F(Bankkonto, EscapeWithTextStillInItsFieldAsksToSaveIt)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    struct Fall
    {
        const char *feld, *spalte;
    };
    for (const Fall &fall : {Fall{"Kontoname", "LABEL"}, Fall{"Kontonummer", "BANKING_ACCOUNTNO"}}) {
        SCOPED_TRACE(fall.feld);
        // Drops the requests of the case before, so that the first request below belongs to this
        // one.
        antworten.clear();
        antworten.queue(ferolt::ui::ButtonYes);
        const int id = neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
            QLineEdit *e = QLatin1String(fall.feld) == QLatin1String("Kontoname") ? f->cxDBTextEditKontoname : f->cxDBTextEditKontonummer;
            // Focus and key events need the active window, and offscreen nothing else activates
            // it.
            f->activateWindow();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("4711"));
            // The field has not been left, so its text is still pending. The editor has to take it
            // over before it decides whether anything changed; otherwise Escape would close
            // without the question and the text would be lost.
            QTest::keyClick(e, Qt::Key_Escape);
        });
        ASSERT_FALSE(antworten.requests().isEmpty());
        EXPECT_EQ(antworten.requests().first().caption, QStringLiteral("Daten geändert..."));
        ASSERT_GT(id, 0);
        // The Yes has to store the pending text too, not merely what had been taken over before.
        EXPECT_EQ(wert(QStringLiteral("select %1 from BAS_BANKINGACCOUNTS where ID = %2").arg(QLatin1String(fall.spalte)).arg(id)).toString(),
                  QStringLiteral("4711"));
    }
}

TEST_F(Bankkonto, ReturnInAFieldOpensNoMandate)
{
    bool offen = false, mandat = false;
    testsupport::ModalSteps s;
    s.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        f->activateWindow();
        f->cxDBTextEditKontoname->setFocus();
        QTest::keyClick(f->cxDBTextEditKontoname, Qt::Key_Return);
        offen = f->isVisible();
        f->abbrechenButton()->click();
    });
    // A trap that should stay unused: if Return pressed the button for a new mandate, this step
    // would note it and close that window, so the test would fail instead of hanging.
    s.add([&](QDialog *d) {
        mandat = true;
        d->reject();
    });
    EXPECT_EQ(BankKontoNeu(trans.get(), 1), -2);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(mandat);
}

// The window keeps its size when dragged at its corner, larger or smaller.
TEST_F(Bankkonto, TheWindowIsAFixedDialog)
{
    QSize vorher, groesser, kleiner;
    testsupport::ModalSteps s;
    s.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // Pending layout work is done before the size is read, so the later comparisons start from
        // the settled size.
        QCoreApplication::processEvents();
        vorher = f->size();
        f->resize(vorher + QSize(300, 200));
        QCoreApplication::processEvents();
        groesser = f->size();
        // Shrinking is tried as well, since a minimum size alone would stop only this direction
        // and a maximum only the other.
        f->resize(vorher - QSize(200, 100));
        QCoreApplication::processEvents();
        kleiner = f->size();
        f->abbrechenButton()->click();
    });
    EXPECT_EQ(BankKontoNeu(trans.get(), 1), -2);
    EXPECT_EQ(groesser, vorher);
    EXPECT_EQ(kleiner, vorher);
}

TEST_F(Bankkonto, SavingAnInvalidIbanAsksAndNoMarksTheIbanField)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    struct Fall
    {
        const char *iban;
        int antwort;
        bool gespeichert, laengenHinweis;
    };
    // No keeps the window open, Yes saves the invalid IBAN as typed. The third IBAN is valid, so
    // its Cancel is queued but must not be used. The hint about lengths is expected nowhere,
    // because these IBANs are typed directly and not built from a bank code and an account.
    for (const Fall &fall : {Fall{"DE88370400440532013000", ferolt::ui::ButtonNo, false, false},
                             Fall{"FR1420041010050500013M02607", ferolt::ui::ButtonYes, true, false},
                             Fall{"FR1420041010050500013M02606", ferolt::ui::ButtonCancel, true, false}}) {
        SCOPED_TRACE(fall.iban);
        antworten.clear();
        antworten.queue(fall.antwort);
        bool offen = false;
        const int id = neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
            eingeben(f->cxDBTextEditIBAN, QString::fromUtf8(fall.iban));
            f->speichernButton()->click();
            offen = f->isVisible();
            // After the No the user is led back to the IBAN by a balloon; neu then cancels the
            // open window, which gives an ID below zero.
            if (offen)
                EXPECT_TRUE(f->balloon().isShowing());
        });
        EXPECT_EQ(id > 0, fall.gespeichert);
        EXPECT_EQ(offen, !fall.gespeichert);
        // A valid IBAN of a country without layout is saved without a question.
        const bool gefragt = !antworten.requests().isEmpty();
        EXPECT_EQ(gefragt, QLatin1String(fall.iban) != QLatin1String("FR1420041010050500013M02606"));
        if (gefragt) {
            EXPECT_TRUE(antworten.requests().first().text.startsWith(QStringLiteral("Die eingegebene IBAN ist ungültig.")));
            EXPECT_EQ(antworten.requests().first().text.contains(QStringLiteral("Evtl. sind die Voraussetzungen")), fall.laengenHinweis);
        }
        if (id > 0) {
            EXPECT_EQ(wert(QStringLiteral("select BANKING_IBAN from BAS_BANKINGACCOUNTS where ID = %1").arg(id)).toString(), QLatin1String(fall.iban));
            // The defaults of a new contact's account.
            EXPECT_EQ(wert(QStringLiteral("select ACCOUNT_TYPE || '/' || KIND || '/' || STATE || '/' || CONTACTID || '/' || DELETED || '/' || "
                                          "DEFAULT_ACCOUNT from BAS_BANKINGACCOUNTS where ID = %1").arg(id)).toString(),
                      QStringLiteral("1/2/-1/1/0/0"));
        }
    }
}

// An account number typed in groups as bank letters print it ("0648 489 890") is the number
// without its blanks, and the IBAN built from it is a valid one.
TEST_F(Bankkonto, AnAccountNumberTypedInGroupsBuildsAValidIban)
{
    QString konto, iban;
    int status = -2;
    neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        eingeben(f->cxDBTextEditBLZ, QStringLiteral("37040044"));
        f->cxDBTextEditKontonummer->setFocus();
        // Twelve characters are typed and ten digits must remain. Bank code and number form
        // 370400440648489890; with 1314 for DE and two zeros behind it the remainder by 97 is 45,
        // and 98 - 45 gives the check digits 53.
        QTest::keyClicks(f->cxDBTextEditKontonummer, QStringLiteral("0648 489 890"));
        QTest::keyClick(f->cxDBTextEditKontonummer, Qt::Key_Tab);
        konto = f->cxDBTextEditKontonummer->text();
        iban = f->cxDBTextEditIBAN->text();
        status = f->IBANStatus();
    });
    EXPECT_EQ(konto, QStringLiteral("0648489890"));
    EXPECT_EQ(iban, QStringLiteral("DE53370400440648489890"));
    EXPECT_EQ(status, 0) << "valid";
}

TEST_F(Bankkonto, ABankCodeOfTheWrongLengthGivesAnInvalidIbanWithTheLengthHint)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    QString hinweis;
    int status = -2;
    bool offen = false;
    neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        eingeben(f->cxDBTextEditKontonummer, QStringLiteral("532013000"));
        // A German bank code has eight digits and this one has nine. The account is entered first,
        // so the IBAN is built as soon as the bank code is left.
        eingeben(f->cxDBTextEditBLZ, QStringLiteral("370400441"));
        status = f->IBANStatus();
        // The four status buttons are addressed by index, and the one for status 1 carries the
        // explanation. The question on saving repeats it, so the user sees the likely cause in
        // both places.
        hinweis = f->ButtonIBANStatus[1]->toolTip();
        f->speichernButton()->click();
        offen = f->isVisible();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(hinweis, QStringLiteral("Die eingegebene IBAN ist ungültig.\n\rEvtl. sind die Voraussetzungen für die Länge der BLZ bzw. der Kontonummer nicht erfüllt."));
    EXPECT_TRUE(offen);
    ASSERT_FALSE(antworten.requests().isEmpty());
    EXPECT_EQ(antworten.requests().first().text,
              QStringLiteral("Die eingegebene IBAN ist ungültig. Evtl. sind die Voraussetzungen für die Länge der BLZ bzw. der Kontonummer nicht "
                             "erfüllt.\n\r\n\rMöchten Sie das aktuelle Bankkonto trotzdem speichern?"));
}

TEST_F(Bankkonto, TheBankLookupFillsAUniqueCodeAndACancelledListKeepsTheCode)
{
    QString name, bic, blzNachAbbruch;
    int zeilen = 0;
    testsupport::ModalSteps s;
    s.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // This code stands for one bank, so name and BIC are filled in without a question.
        eingeben(f->cxDBTextEditBLZ, QStringLiteral("10000000"));
        name = f->cxDBTextEditBankname->text();
        bic = f->cxDBTextEditBIC->text();
        // This code has three entries, so the editor opens the list of banks from within this
        // call. The second step runs there, and the next line is reached only when the list is
        // closed.
        eingeben(f->cxDBTextEditBLZ, QStringLiteral("10010010"));
        blzNachAbbruch = f->cxDBTextEditBLZ->text();
        f->abbrechenButton()->click();
    });
    s.add([&](QDialog *d) {
        auto *liste = qobject_cast<ferolt::bankdata::TFO_BankenListeAnzeigen01 *>(d);
        ASSERT_TRUE(liste);
        zeilen = liste->Ansicht()->recordCount();
        // Cancelling the list means that no bank was chosen, so the editor must return to the code
        // it had before, 10000000, which still matches the name and BIC shown.
        liste->Abbrechen()->trigger();
    });
    EXPECT_EQ(BankKontoNeu(trans.get(), 1), -2);
    EXPECT_EQ(name, QStringLiteral("Bundesbank"));
    EXPECT_EQ(bic, QStringLiteral("MARKDEF1100"));
    EXPECT_EQ(zeilen, 3);
    EXPECT_EQ(blzNachAbbruch, QStringLiteral("10000000"));
}

TEST_F(Bankkonto, ChoosingTheCountryKeepsTheTabOrderSoATypedIbanLandsInItsField)
{
    QList<QWidget *> vorher, nachher;
    QString iban, bic, land;
    neu(3, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        // The fields Tab visits from the country on.
        const auto kette = [f] {
            QList<QWidget *> k;
            f->cxDBImageComboBoxLand->setFocus();
            for (int i = 0; i < 9; ++i) {
                k << f->focusWidget();
                QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
            }
            return k;
        };
        vorher = kette();
        f->cxDBImageComboBoxLand->setFocus();
        // Typing the name into the list selects the country as a user would, so the editor adapts
        // its fields to Germany. The second walk must give the same widgets in the same order as
        // the first.
        QTest::keyClicks(f->cxDBImageComboBoxLand, QStringLiteral("Deutschland"));
        land = f->cxDBImageComboBoxLand->value().toString();
        nachher = kette();
        // Seven times Tab from the country, then the IBAN typed.
        f->cxDBImageComboBoxLand->setFocus();
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(f->focusWidget(), Qt::Key_Tab);
        // The text goes to whatever has the focus, not to the IBAN field by name; a shifted tab
        // order would put the digits into a neighbour such as the BIC, which is why that must stay
        // empty.
        QTest::keyClicks(f->focusWidget(), QStringLiteral("DE02120300000000202051"));
        iban = f->cxDBTextEditIBAN->text();
        bic = f->cxDBTextEditBIC->text();
    });
    EXPECT_EQ(land, QStringLiteral("DE"));
    EXPECT_EQ(vorher, nachher);
    EXPECT_EQ(iban, QStringLiteral("DE02120300000000202051"));
    EXPECT_TRUE(bic.isEmpty()) << bic.toStdString();
}

TEST_F(Bankkonto, WithoutBankCodesTheEditorSaysOnceThatNameAndBicAreTyped)
{
    // A company made where no bank-code directory was found.
    sql(QStringLiteral("delete from SYS_BANKCODES"));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    // Two editors are opened one after the other, and the hint has to come with the first only.
    for (int mal = 0; mal < 2; ++mal)
        neu(1, [](TFO_BankKontoNeuBearbeiten01 *) {});
    int hinweise = 0;
    // Hints are counted by their text, so another message in the list would not be mistaken for a
    // second one.
    for (const ferolt::ui::DialogRequest &r : antworten.requests())
        if (r.text.contains(QStringLiteral("kein Bankleitzahlenverzeichnis")))
            ++hinweise;
    EXPECT_EQ(hinweise, 1);
    ASSERT_FALSE(antworten.requests().isEmpty());
    EXPECT_TRUE(antworten.requests().first().text.contains(QStringLiteral("Namen der Bank und die BIC selbst ein")));
}

TEST_F(Bankkonto, TheCheckRefusesAnEmptyOrTakenNameAndAnEmptyCountry)
{
    bool leer = false, vergeben = false, ohneLand = false, mandatOffen = false;
    const int vorher = wert(QStringLiteral("select count(*) from BAS_CONTACT_BANKING_MANDATES")).toInt();
    neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        setzen(f->cxDBTextEditKontoname, QString());
        // A new mandate needs an account that passes the check, so with an empty name this has to
        // stop at the balloon. No step for a mandate window is queued, and the mandate count at
        // the end must be unchanged.
        f->MandatNeu();
        mandatOffen = !f->balloon().isShowing();
        f->speichernButton()->click();
        leer = f->isVisible() && f->balloon().isShowing();
        // The contact already has an account named Hausbank. Neither the small first letter nor
        // the blank at the end makes the name a new one.
        setzen(f->cxDBTextEditKontoname, QStringLiteral("hausbank "));
        f->speichernButton()->click();
        vergeben = f->isVisible();
        setzen(f->cxDBTextEditKontoname, QStringLiteral("Zweitkonto"));
        // This value has to count as no country. Qt does not send the activated signal when a
        // value is set from code, so it is raised by hand below for the editor to notice the
        // choice.
        f->cxDBImageComboBoxLand->setValue(QStringLiteral("-t-"));
        emit f->cxDBImageComboBoxLand->activated(f->cxDBImageComboBoxLand->currentIndex());
        f->speichernButton()->click();
        ohneLand = f->isVisible();
    });
    EXPECT_TRUE(leer);
    EXPECT_TRUE(vergeben);
    EXPECT_TRUE(ohneLand);
    EXPECT_FALSE(mandatOffen);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_CONTACT_BANKING_MANDATES")).toInt(), vorher);
}

TEST_F(Bankkonto, OnlyOneDefaultAccountPerOwnerAndACancelRestoresTheOther)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    const int hausbank = kontoID(1, QStringLiteral("Hausbank"));
    // Reads the other account's flag in the editor's own transaction, so it shows changes that the
    // editor has made but that are not committed.
    auto standard = [&] { return wert(QStringLiteral("select DEFAULT_ACCOUNT from BAS_BANKINGACCOUNTS where ID = %1").arg(hausbank)).toInt(); };
    bool nachNein = true;
    int waehrendJa = 0;
    antworten.queue(ferolt::ui::ButtonNo);
    antworten.queue(ferolt::ui::ButtonYes);
    neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        // The first click is answered with No, so the box must be empty again. The second is
        // answered with Yes and takes the flag from the other account at once, before anything is
        // saved.
        f->cxDBCheckBoxStandard->click();
        nachNein = f->cxDBCheckBoxStandard->isChecked();
        f->cxDBCheckBoxStandard->click();
        waehrendJa = standard();
    });
    EXPECT_EQ(antworten.requests().size(), 2);
    EXPECT_TRUE(antworten.requests().first().text.startsWith(QStringLiteral("Es gibt bereits ein anderes Standardbankkonto.\r\n\r\n")));
    EXPECT_FALSE(nachNein);
    EXPECT_EQ(waehrendJa, 0);
    // The window was cancelled by neu, and with that the other account must have its flag back, or
    // the owner would be left without a default account.
    EXPECT_EQ(standard(), -1);
}

TEST_F(Bankkonto, MandatesInTheRetentionPeriodAreNotDeleted)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonYes);
    const int konto = kontoID(5, QStringLiteral("Geschäftskonto"));
    // The account editor is not given a fixed clock in this test, so the request dates are
    // reckoned back from today.
    const QDate heute = QDate::currentDate();
    struct Fall
    {
        const char *referenz;
        int gesperrt;
        QDate angefordert;
        bool geloescht;
    };
    // After 13 months the mandate is still held, after 14 full months it is free. One that is not
    // locked can go on the day of its request, while a locked one without a date stays because the
    // end of its period cannot be worked out.
    const Fall faelle[] = {{"T-13", -1, heute.addMonths(-13), false},
                           {"T-14", -1, heute.addMonths(-14), true},
                           {"T-0", 0, heute, true},
                           {"T-ohne", -1, QDate(), false}};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.referenz);
        // Leaves the account with a single mandate, so row 0 of the grid is surely the one
        // inserted below.
        sql(QStringLiteral("delete from BAS_CONTACT_BANKING_MANDATES where BANKING_ACCOUNTID = %1").arg(konto));
        sql(QStringLiteral("insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID, BANKING_ACCOUNTID, LOCKED, REQUESTED_AT, "
                           "MANDATE_TYPE, MANDATE_KIND) values (gen_id(BAS_CONT_BANKMANDATE_PRIMARYKEY, 1), '%1', 5, %2, %3, %4, 1, 2)")
                .arg(QLatin1String(fall.referenz))
                .arg(konto)
                .arg(fall.gesperrt)
                .arg(fall.angefordert.isValid() ? QStringLiteral("'%1'").arg(fall.angefordert.toString(Qt::ISODate)) : QStringLiteral("null")));
        antworten.clear();
        QStringList zeile;
        testsupport::ModalSteps s;
        s.add([&](QDialog *d) {
            auto *f = fenster(d);
            ASSERT_TRUE(f);
            // Read before the deletion, which may remove the row. The stored numbers have to
            // appear as words: type 1 as "Basis" and kind 2 as "wiederkehrend".
            for (int c = 0; c < 4; ++c)
                zeile << f->cxGridMandate->item(0, c)->text();
            f->cxGridMandate->selectRow(0);
            // A mandate that is free brings a question, which the responder answers with Yes; one
            // that is held brings the notice about the period instead. The first message tells the
            // two apart.
            f->ButtonMandatLoeschen->click();
            // The account is saved in each case, so a mandate that is still there was refused and
            // not merely restored by a cancel.
            f->speichernButton()->click();
        });
        EXPECT_EQ(BankKontoBearbeiten(trans.get(), konto, 5), konto);
        EXPECT_EQ(zeile, (QStringList{"Basis", QLatin1String(fall.referenz), "wiederkehrend", "aktiv"}));
        EXPECT_EQ(wert(QStringLiteral("select count(*) from BAS_CONTACT_BANKING_MANDATES where BANKING_ACCOUNTID = %1").arg(konto)).toInt(),
                  fall.geloescht ? 0 : 1);
        ASSERT_FALSE(antworten.requests().isEmpty());
        EXPECT_EQ(antworten.requests().first().text.startsWith(QStringLiteral("Das aktuelle Mandat befindet sich innerhalb")), !fall.geloescht);
    }
}

TEST_F(Bankkonto, AMandateIsSavedWithTheAccountAndCancellingTheAccountUndoesIt)
{
    const int konto = kontoID(5, QStringLiteral("Geschäftskonto"));
    auto anzahl = [&] { return wert(QStringLiteral("select count(*) from BAS_CONTACT_BANKING_MANDATES where BANKING_ACCOUNTID = %1").arg(konto)).toInt(); };
    const int vorher = anzahl();
    for (const bool ausgeben : {false, true}) {
        SCOPED_TRACE(ausgeben);
        testsupport::ModalSteps s;
        int zeilen = 0;
        s.add([&](QDialog *d) {
            auto *f = fenster(d);
            ASSERT_TRUE(f);
            // Opens the mandate window, which the second step fills and saves, before the call
            // returns. The grid must then show one more row although the account itself is not
            // saved yet.
            f->MandatNeu();
            zeilen = f->cxGridMandate->rowCount();
            f->abbrechenButton()->click();
            if (f->isVisible())
                f->abbrechenButton()->click();
        });
        s.add([&](QDialog *d) {
            auto *m = qobject_cast<TFO_BankingMandateNeuBearbeiten01 *>(d);
            ASSERT_TRUE(m);
            // The two passes use different references, so the one left by the output can be found
            // by its name at the end.
            m->cxDBTextEditMandatsreferenz->setText(ausgeben ? QStringLiteral("T-PDF") : QStringLiteral("T-NEU"));
            if (ausgeben)
                EXPECT_TRUE(m->Ausgabe(eaaPDF_Voreinstellung));
            m->speichernButton()->click();
        });
        const int r = BankKontoBearbeiten(trans.get(), konto, 5);
        // Holds in both passes, because the first one's cancel has removed its mandate again and
        // the count is back at the start.
        EXPECT_EQ(zeilen, vorher + 1);
        // After an output the account's cancel counts as saving, so the issued mandate stays.
        EXPECT_EQ(r, ausgeben ? konto : -2);
        EXPECT_EQ(anzahl(), ausgeben ? vorher + 1 : vorher);
    }
    // The commit proves that the issued mandate outlasts the editor's transaction. A new
    // transaction has to be started, since the reads below and the later steps run in it.
    trans->commit();
    trans->start();
    EXPECT_EQ(mandatID(QStringLiteral("T-PDF")) > 0, true);
    // After the commit the rollback in TearDown can no longer remove this row, so it is deleted
    // and committed here; the following tests share the same company. The last start leaves an
    // active transaction for TearDown.
    sql(QStringLiteral("delete from BAS_CONTACT_BANKING_MANDATES where MANDATE_REFERENCE = 'T-PDF'"));
    trans->commit();
    trans->start();
}

// The firm's first account has ID 1: it counts for the name a new account is offered, and its
// name is taken for the firm's other accounts.
TEST_F(Bankkonto, TheFirmsFirstAccountCountsForTheOfferedNameAndItsNameIsTaken)
{
    ASSERT_EQ(wert(QStringLiteral("select LABEL from BAS_BANKINGACCOUNTS where ID = 1")).toString(), QStringLiteral("Geschäftskonto"));
    QString angeboten;
    bool doppelt = false;
    // Contact 0 stands for the firm itself. It has one account so far, so the name offered for the
    // next one has to carry the number 2.
    const int id = neu(0, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        angeboten = f->cxDBTextEditKontoname->text();
        QLineEdit *name = f->cxDBTextEditKontoname;
        name->setFocus();
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Gesch"));
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QStringLiteral("ä"), Qt::NoModifier);
        // The trailing blank must not make the name a different one, so the save is refused with a
        // balloon.
        QTest::keyClicks(name, QStringLiteral("ftskonto "));
        QTest::mouseClick(f->speichernButton(), Qt::LeftButton);
        doppelt = f->isVisible() && f->balloon().isShowing();
        // Selects the refused name so that the next one replaces it, and the same window can then
        // be saved.
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, QStringLiteral("Zweitkonto"));
        QTest::mouseClick(f->speichernButton(), Qt::LeftButton);
    });
    EXPECT_EQ(angeboten, QStringLiteral("Bankkonto Nr. 2"));
    EXPECT_TRUE(doppelt);
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(QStringLiteral("select LABEL from BAS_BANKINGACCOUNTS where ID = %1").arg(id)).toString(), QStringLiteral("Zweitkonto"));
}

// An IBAN with a wrong check digit: the recompute button beside it puts the IBAN built from bank
// code and account into the field, and that one is saved without a question.
TEST_F(Bankkonto, TheRecomputeButtonPutsTheBuiltIbanIntoItsFieldAndTheSaveKeepsIt)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonNo);
    QString vorher, nachher;
    int statusVorher = -2, statusNachher = -2;
    bool knopf = false;
    const int id = neu(1, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        QLineEdit *e = f->cxDBTextEditIBAN;
        e->setFocus();
        // Typed in groups as on paper, with 88 where 89 is right. Leaving the field by Tab removes
        // the blanks and sets the status.
        QTest::keyClicks(e, QStringLiteral("DE88 3704 0044 0532 0130 00"));
        QTest::keyClick(e, Qt::Key_Tab);
        vorher = e->text();
        statusVorher = f->IBANStatus();
        knopf = !f->ButtonIBANStatus[3]->isHidden();
        // Bank code 37040044 and account 0532013000 followed by 1314 for DE and two zeros leave 9
        // by 97, and 98 - 9 gives 89. The click must put this IBAN into the field as if it had
        // been typed, so that the save stores it.
        QTest::mouseClick(f->ButtonIBANStatus[3], Qt::LeftButton);
        nachher = e->text();
        statusNachher = f->IBANStatus();
        QTest::mouseClick(f->speichernButton(), Qt::LeftButton);
    });
    EXPECT_EQ(vorher, QStringLiteral("DE88370400440532013000"));
    EXPECT_EQ(statusVorher, 1);
    EXPECT_TRUE(knopf);
    EXPECT_EQ(nachher, QStringLiteral("DE89370400440532013000"));
    EXPECT_EQ(statusNachher, 0);
    // Any question would have been answered with No and kept the window open. The text behind the
    // check is evaluated only when it fails, so first() is not called on an empty list.
    EXPECT_TRUE(antworten.requests().isEmpty()) << antworten.requests().first().text.toStdString();
    ASSERT_GT(id, 0);
    EXPECT_EQ(wert(QStringLiteral("select BANKING_IBAN || '|' || BANKNAME || '|' || BANKING_SWIFT_BIC from BAS_BANKINGACCOUNTS where ID = %1")
                       .arg(id)).toString(),
              QStringLiteral("DE89370400440532013000|Commerzbank|COBADEFFXXX"));
}

TEST_F(Bankkonto, LocksRightsAndTheFirmsOwnAccounts)
{
    const int hausbank = kontoID(1, QStringLiteral("Hausbank"));
    int antwort = 2;
    // The lock function reads the answer through a reference, so changing the variable is enough
    // to change the result. Answer 2 refuses the editor with the result 0, and answer 1 opens it
    // for reading only.
    editors::setRecordLockFunctions([&](db::FbTransaction *, const QString &, int, bool, bool) { return antwort; },
                                    [](const QString &, int) { return true; });
    EXPECT_EQ(BankKontoBearbeiten(trans.get(), hausbank, 1), 0);
    antwort = 1;
    bool nurLesen = false;
    testsupport::ModalSteps s;
    s.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // Reading only means that the fields and the deletion of mandates are blocked, while the
        // cancel button has to work or the window could not be left.
        nurLesen = f->cxDBTextEditKontoname->isReadOnly() && f->abbrechenButton()->isEnabled() && !f->ButtonMandatLoeschen->isEnabled();
        f->abbrechenButton()->click();
    });
    EXPECT_EQ(BankKontoBearbeiten(trans.get(), hausbank, 1), -2);
    EXPECT_TRUE(nurLesen);
    // Back to the default locking before the editors below are opened, as these are meant to be
    // editable.
    editors::setRecordLockFunctions({}, {});

    verweigert = QStringLiteral("xKleintammdaten_Neu");
    // Without the right for new records the call ends with -1 and opens no window, so no step is
    // queued.
    EXPECT_EQ(BankKontoNeu(trans.get(), 1), -1);
    verweigert.clear();

    // A label of an own account that another own account bears is refused.
    sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, STATE, DELETED, DEFAULT_ACCOUNT, COUNTRY) "
                       "values (gen_id(BAS_BANKACC_PRIMARYKEY, 1), 'Tagesgeld', 1, 1, 0, -1, 0, 0, 'DE')"));
    QString land;
    bool mandate = true, doppelt = false;
    int art = 0;
    const int id = neu(0, [&](TFO_BankKontoNeuBearbeiten01 *f) {
        land = f->cxDBImageComboBoxLand->value().toString();
        // The firm's own accounts have no mandates, so the whole group must be hidden for contact
        // 0.
        mandate = !f->GroupBoxMandate->isHidden();
        // Compared without regard to case and trailing blank, this is the name of the account
        // inserted above. The second name is free, and the window that refused the first one saves
        // it.
        setzen(f->cxDBTextEditKontoname, QStringLiteral("tagesgeld "));
        f->speichernButton()->click();
        doppelt = f->isVisible();
        setzen(f->cxDBTextEditKontoname, QStringLiteral("Kasse"));
        f->speichernButton()->click();
    });
    ASSERT_GT(id, 0);
    art = wert(QStringLiteral("select KIND from BAS_BANKINGACCOUNTS where ID = %1").arg(id)).toInt();
    EXPECT_EQ(land, QStringLiteral("DE"));
    EXPECT_FALSE(mandate);
    EXPECT_TRUE(doppelt);
    EXPECT_EQ(art, 1);
}

} // namespace

namespace {

TEST_F(Bankkonto, ARowHeldByAnotherTransactionIsReportedAndTheWindowStaysOpen)
{
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    const int hausbank = kontoID(1, QStringLiteral("Hausbank"));
    db::TransactionOptions o;
    // Keeps this transaction from waiting as well, so a clash on either side would end in an error
    // and not in a standstill.
    o.wait = false;
    db::FbTransaction andere(&firma->dm->IB_ConnectionMain, o);
    andere.start();
    bool offen = false;
    testsupport::ModalSteps s;
    s.add([&](QDialog *d) {
        auto *f = fenster(d);
        ASSERT_TRUE(f);
        // Sets a column to its own value: nothing changes, but the row now belongs to the other
        // transaction. It is done once the window is open, so the editor has loaded the row before
        // and meets the clash only when it saves.
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_BANKINGACCOUNTS set BANKNAME = BANKNAME where ID = %1").arg(hausbank), &andere);
        // The save needs a real change, since an unchanged account would give it nothing to post.
        setzen(f->cxDBTextEditKontoinhaber, QStringLiteral("Müller Haustechnik"));
        f->speichernButton()->click();
        offen = f->isVisible();
        f->abbrechenButton()->click();
    });
    EXPECT_EQ(BankKontoBearbeiten(trans.get(), hausbank, 1), -2);
    // Released only after the editor has closed, so the row is held during the whole attempt to
    // save.
    andere.rollback();
    EXPECT_TRUE(offen);
    bool gemeldet = false;
    // The whole text is compared here, so the reason in the brackets has to name the exceeded wait
    // and its code -4.
    for (const ferolt::ui::DialogRequest &r : antworten.requests())
        gemeldet = gemeldet || r.text == QStringLiteral("Fehler beim Speichern des Bankkontos aufgetreten. [Wartezeit beim Posten überschritten. (-4)]");
    EXPECT_TRUE(gemeldet);
}

} // namespace
