/*
 * Drives the payment windows of a document through their real buttons and checks what reaches the
 * database. Steps queued in ModalSteps act on each modal dialog as it opens, while the test waits
 * in the call that opened it; message boxes are answered or recorded through dialoge. The tests
 * cover who ends the transaction, which return code stands for which outcome, and whether
 * savepoints and record locks are given back.
 */
#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungenZuVorgangVerwalten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungskopfAusVorgangNeuBearbeiten01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QAbstractButton>
#include <algorithm>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace ferolt::payments;

// Sets the scene for the tests: invoice 50 over 100.00 with 2 % discount, and a customer credit of
// 30.00. Rights are granted unless a test names them in verboten.
class ZahlungsFenster : public ZahlungsTest
{
protected:
    void SetUp() override
    {
        ZahlungsTest::SetUp();
        // The list is looked up at each question, so a test can withdraw a right halfway through.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verboten.contains(r); };
        setzeZahlungsUhr([] { return QDateTime(QDate(2016, 3, 5), QTime(10, 0)); });
        vorgang(3, 50, 100.00, QStringLiteral("RE-50"));
        // The discount makes 98 the amount to pay, which the figures of the final payment depend
        // on.
        sql("update MOV_INVOICES set NAME1 = 'Müller Haustechnik GmbH', NAME2 = 'Abt. Bau', TOTALGROSS_TRADE_REDUCED_LC = 98, "
            "TRADE_DISCOUNT_PERCENTAGE = 2, TRADE_DISCOUNT_DAYS = 10, TRADE_DISCOUNT_AMOUNT_LC = 2, PAYDAYS = 30 where ID = 50");
        // The customer's credit of 30.00.
        position(zahlung(800, 30), 5, 30);
        sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1").arg(int(Kontakt)));
        // Committed so that the data outlasts a test's rollback and can be seen by a second
        // connection.
        trans->commit();
        trans->start();
    }
    void TearDown() override
    {
        // Clock and rights check live outside the test object, and the rights function refers to
        // this object, so both are taken back before it goes away.
        setzeZahlungsUhr({});
        gridAktionsDienste().rechtErteilt = {};
        ZahlungsTest::TearDown();
    }
    int anzahl(const QString &select) { return wert(select).toInt(); }
    // Condenses payments, lines, the invoice's state and the sum of all lines into one string, so
    // that one comparison before and after shows any trace left behind. The figures come from the
    // current transaction and include uncommitted changes.
    QString stand()
    {
        return QStringLiteral("%1/%2/%3/%4")
            .arg(anzahl("select count(*) from MOV_PAYMENTS"))
            .arg(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"))
            .arg(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"))
            .arg(wert("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS").toDouble());
    }
    // Offsets the credit, records the final payment; then the step's ending.
    void creditAndFinalPayment(testsupport::ModalSteps &schritte, std::function<void(TFO_ZahlungenZuVorgangVerwalten01 *)> ende)
    {
        schritte.add([this, ende](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungenZuVorgangVerwalten01 *>(d);
            EXPECT_EQ(f->windowTitle(), "Zahlung neu / bearbeiten");
            EXPECT_TRUE(f->Frame->LabelEinleitung->text().startsWith(
                "Hier sehen Sie alle für den Zahlungsverkehr relevanten Daten zu der Rechnung Nr. RE-50"));
            EXPECT_EQ(f->Frame->LabelGuthabenTitel->text(), "Guthaben von Müller Haustechnik GmbH, Abt. Bau:");
            EXPECT_FALSE(f->Frame->LabelDatum->isHidden()) << "the window names the invoice's date";
            EXPECT_TRUE(f->Frame->LabelGuthaben->text().contains("30,00"));
            f->Frame->ButtonGuthabenVerrechnen->click();
            // 30 of 100 is covered after the offset, so the state is partly paid.
            EXPECT_EQ(f->Frame->LabelStatus->text(), "teilweise bezahlt");
            EXPECT_FALSE(f->Frame->ButtonGuthabenVerrechnen->isHidden()) << "shown on every invoice in the window";
            EXPECT_FALSE(f->Frame->ButtonGuthabenVerrechnen->isEnabled()) << "no credit left";
            f->Frame->ButtonSchlusszahlung->click();
            EXPECT_EQ(f->Frame->LabelStatus->text(), "vollständig bezahlt");
            // Three lines: the credit of 30, the payment of 98 - 30 = 68 and the discount of 2,
            // together 100.
            EXPECT_EQ(f->Frame->Grid->rowCount(), 3);
            ende(f);
        });
        schritte.add([](QDialog *d) {
            auto *o = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            // The payment needs an account it comes from before the options can be saved in this
            // run.
            o->ComboHerkunft->setValue(int(K));
            o->ButtonSpeichern->click();
        });
    }

    QStringList verboten;
};

// The window works inside the caller's transaction under a savepoint. Cancel returns 254 and
// undoes everything done in the window; save returns 0 but leaves the commit to the caller.
TEST_F(ZahlungsFenster, CancelLeavesNoTraceAndSaveKeepsEverythingForTheCallersCommit)
{
    const QString vorher = stand();
    {
        testsupport::ModalSteps schritte;
        creditAndFinalPayment(schritte, [](TFO_ZahlungenZuVorgangVerwalten01 *f) { f->ButtonAbbrechen->click(); });
        EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 50, 3, false), 254);
        // Both steps must have run. Otherwise an unchanged state would prove nothing, as no
        // booking would have taken place.
        EXPECT_EQ(schritte.pending(), 0);
    }
    EXPECT_EQ(stand(), vorher);
    // The savepoint is gone: rolling back to it fails.
    EXPECT_ANY_THROW(trans->rollbackToSavepoint(QStringLiteral("ZahlungsverwaltungZuVorgang")));
    trans->rollback();
    trans->start();

    {
        testsupport::ModalSteps schritte;
        creditAndFinalPayment(schritte, [](TFO_ZahlungenZuVorgangVerwalten01 *f) { f->ButtonSpeichern->click(); });
        EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 50, 3, false), 0);
    }
    trans->commit();
    // A second connection sees only committed data, so it shows that the caller's commit carried
    // all the window's changes.
    auto andere = datenbank.attachAnother();
    db::FbTransaction t2(andere.get());
    db::FbQuery q(andere.get(), &t2);
    // RDB$DATABASE holds exactly one row in Firebird, which turns the three subselects into one
    // row of three values.
    q.sql() << "select (select PAYMENT_STATE from MOV_INVOICES where ID = 50), (select count(*) from MOV_PAYMENT_POSITIONS "
               "where INVOICEID = 50), (select sum(AMOUNT) from MOV_PAYMENT_POSITIONS where INVOICEID = 50) from RDB$DATABASE";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 30);
    EXPECT_EQ(q.fieldByIndex(1).asInteger(), 3); // offset 30, final payment 68, Skonto 2
    EXPECT_DOUBLE_EQ(q.fieldByIndex(2).asDouble(), 100.00);
    q.close();
    t2.commit();
    trans->start();
}

// An unknown document kind gives 255 silently, a missing document 255 with a message, a refused
// right 253 and closing the window 254.
TEST_F(ZahlungsFenster, KindsMissingDocumentsCreditNotesRightsAndTheCloseBox)
{
    dialoge->clear();
    EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 50, 5, false), 255);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 4711, 3, false), 255);
    EXPECT_EQ(dialoge->last().text, "Es wurde keine Rechnung mit der ID 4711 gefunden.\n\nDer Vorgang wird abgebrochen.");
    // The early exit must not leave its savepoint behind in the caller's transaction.
    EXPECT_ANY_THROW(trans->rollbackToSavepoint(QStringLiteral("ZahlungsverwaltungZuVorgang")));
    trans->rollback();
    trans->start();

    vorgang(4, 60, 80.00, QStringLiteral("GU-60"));
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungenZuVorgangVerwalten01 *>(d);
            EXPECT_TRUE(f->Frame->LabelEinleitung->text().startsWith(
                "Hier sehen Sie alle für den Zahlungsverkehr relevanten Daten zu der Gutschrift Nr. GU-60"));
            // Offsetting a credit is offered for invoices only, so button and title are hidden for
            // a credit note.
            EXPECT_TRUE(f->Frame->ButtonGuthabenVerrechnen->isHidden());
            EXPECT_TRUE(f->Frame->LabelGuthabenTitel->isHidden());
            EXPECT_FALSE(f->Frame->LabelBrutto->isHidden());
            EXPECT_EQ(f->Frame->LabelDatum->text(), "01.03.2016") << "a credit note shows its date";
            EXPECT_TRUE(f->Frame->LabelFaellig->isHidden());
            // The close box never asks and cancels.
            f->close();
        });
        // Counted before and after, because the box must close without a question even though
        // earlier messages are still in the record.
        const int vorherDialoge = int(dialoge->requests().size());
        EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 60, 4, false), 254);
        EXPECT_EQ(int(dialoge->requests().size()), vorherDialoge);
    }

    // No step is queued here: the right is checked before the window opens.
    verboten << "xZahlungen_ListeAnzeigen";
    dialoge->clear();
    EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 50, 3, false), 253);
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");

    // Replaces the list, so showing is allowed again and only assigning is refused. The window
    // then opens, but each of the three buttons has to report the missing right.
    verboten = QStringList{"xZahlungen_Zuordnen"};
    {
        testsupport::ModalSteps schritte;
        schritte.add([this](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungenZuVorgangVerwalten01 *>(d);
            for (QPushButton *b : {f->Frame->ButtonAnzahlung, f->Frame->ButtonSchlusszahlung, f->Frame->ButtonGuthabenVerrechnen}) {
                dialoge->clear();
                b->click();
                ASSERT_FALSE(dialoge->requests().isEmpty());
                EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
            }
            f->ButtonSpeichern->click();
        });
        EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 50, 3, false), 0);
    }
    // Still only the credit line from the setup, so none of the refused buttons booked anything.
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 1);
}

// Called from a list, the function gets a connection and not a transaction. It locks the document
// itself, commits on save and returns 252 if another user holds the lock.
TEST_F(ZahlungsFenster, AListCallerLocksTheDocumentAndCommitsOnSave)
{
    auto andere = datenbank.attachAnother();
    {
        TBenutzerDatensatzSperrung fremd(andere.get());
        // 0 means the lock was free and now belongs to this second user.
        ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 50, QStringLiteral("MOV_INVOICES"), false, false), 0);
        dialoge->clear();
        EXPECT_EQ(ZahlungenZuVorgangAusListeVerwalten(&dm->IB_ConnectionMain, 50, 3), 252);
        EXPECT_TRUE(dialoge->last().text.startsWith("Der ausgewählte Vorgang wird zur Zeit von einem anderen Benutzer bearbeitet."));
        fremd.LoescheSperrDatensatz(50, QStringLiteral("MOV_INVOICES"));
    }
    trans->rollback();
    {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungenZuVorgangVerwalten01 *>(d);
            f->Frame->ButtonGuthabenVerrechnen->click();
            f->ButtonSpeichern->click();
        });
        EXPECT_EQ(ZahlungenZuVorgangAusListeVerwalten(&dm->IB_ConnectionMain, 50, 3), 0);
    }
    // Deleting the lock fails because there is none left, which proves that the call has removed
    // its own.
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_INVOICES", 50)) << "the list's lock is given back";
    trans->start();
    // Read in a new transaction, so the state 20 (30 of 100 covered) was really committed.
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 50"), 20);
}

// Editing the payment's header returns the payment's id when saved, -2 when nothing was saved and
// 0 when the user backs out at the lock question.
TEST_F(ZahlungsFenster, TheHeaderDialogAsksOnTheCloseBoxKeepsTheAssignedSumAndHonoursLocks)
{
    const int id = zahlung(700, 100);
    // 40 of the payment's 100 are assigned, which sets the lowest amount the header may be changed
    // to.
    position(id, 6, 40, 50);
    trans->commit();
    trans->start();
    auto betragAendern = [](TFO_ZahlungskopfAusVorgangNeuBearbeiten01 *f, const QString &text) {
        f->EditBetrag->setText(text);
        // Qt sends textEdited only for typing, not for setText, so the signal is sent by hand to
        // make the change count as the user's.
        emit f->EditBetrag->textEdited(text);
    };
    testsupport::ModalSteps s;
    s.add([&](QDialog *d) {
        auto *f = static_cast<TFO_ZahlungskopfAusVorgangNeuBearbeiten01 *>(d);
        EXPECT_EQ(f->windowTitle(), "Zahlung bearbeiten");
        betragAendern(f, "30,00");
        f->ButtonSpeichern->click();
        EXPECT_TRUE(f->isVisible()) << "below the assigned 40,00";
        EXPECT_TRUE(f->Balloon->text().contains("40,00"));
        betragAendern(f, "90,00");
        // The answer must be queued before closing, as the question comes up inside close(). Yes
        // saves like the button does.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->close();
    });
    EXPECT_EQ(ZahlungskopfBearbeiten(trans.get(), id), id);
    EXPECT_EQ(dialoge->last().caption, "Daten geändert...");
    EXPECT_EQ(anzahl("select EDITUSER from MOV_PAYMENTS where ID = 700"), 7);
    EXPECT_FALSE(wert("select EDITDATE from MOV_PAYMENTS where ID = 700").isNull());
    // 90 less the assigned 40 leaves 50, so a changed amount also brings rest and state up to
    // date, and the foreign amount follows.
    EXPECT_DOUBLE_EQ(wert("select UNASSIGNED_AMOUNT from MOV_PAYMENTS where ID = 700").toDouble(), 50.00);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_FC from MOV_PAYMENTS where ID = 700").toDouble(), 90.00);
    EXPECT_EQ(anzahl("select ASSIGNEMENT_STATE from MOV_PAYMENTS where ID = 700"), 20);

    s.add([&](QDialog *d) {
        auto *f = static_cast<TFO_ZahlungskopfAusVorgangNeuBearbeiten01 *>(d);
        betragAendern(f, "95,00");
        dialoge->queue(ferolt::ui::ButtonNo);
        f->close();
    });
    // Answering No drops the 95,00; the stored amount stays at 90.00.
    EXPECT_EQ(ZahlungskopfBearbeiten(trans.get(), id), -2);
    EXPECT_DOUBLE_EQ(wert("select AMOUNT_LC from MOV_PAYMENTS where ID = 700").toDouble(), 90.00);
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_PAYMENTS", id)) << "our lock is given back";
    trans->commit();
    trans->start();

    auto andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, id, QStringLiteral("MOV_PAYMENTS"), false, false), 0);
    // This answer to the lock message ends the call without a window, so no step is queued for it.
    dialoge->queue(101);
    EXPECT_EQ(ZahlungskopfBearbeiten(trans.get(), id), 0);
    s.add([](QDialog *d) {
        auto *f = static_cast<TFO_ZahlungskopfAusVorgangNeuBearbeiten01 *>(d);
        EXPECT_FALSE(f->ButtonSpeichern->isEnabled());
        EXPECT_TRUE(f->ButtonAbbrechen->isEnabled());
        f->ButtonAbbrechen->click();
    });
    // The other answer opens the window for reading only: saving is disabled and cancelling is the
    // one way out used here.
    dialoge->queue(100);
    EXPECT_EQ(ZahlungskopfBearbeiten(trans.get(), id), -2);
    // Deleting works, so the lock was still there: leaving the read-only window must not remove a
    // lock held by someone else.
    EXPECT_TRUE(fremd.LoescheSperrDatensatz(id, QStringLiteral("MOV_PAYMENTS"))) << "the other user's lock stays";

    verboten << "xZahlungen_Bearbeiten";
    dialoge->clear();
    // A refused right gives -2 just like a cancelled window, so only the message tells the two
    // apart.
    EXPECT_EQ(ZahlungskopfBearbeiten(trans.get(), id), -2);
    EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
}

// Checks the order as seen on screen. Five captions are looked for, but only four may be visible;
// "Zahlung bearbeiten..." must not be among them.
TEST_F(ZahlungsFenster, TheFourButtonsStandSideBySideInTheirOrder)
{
    QStringList reihe;
    {
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungenZuVorgangVerwalten01 *>(d);
            const QStringList namen{"Guthaben verrechnen", "Anzahlung erfassen...", "Schlusszahlung erfassen...",
                                    "Zahlung bearbeiten...", "Positionen löschen..."};
            QList<QAbstractButton *> knoepfe;
            for (QAbstractButton *b : f->Frame->findChildren<QAbstractButton *>())
                if (b->isVisible() && namen.contains(b->text()))
                    knoepfe << b;
            // findChildren does not follow the layout, so the buttons are sorted by their left
            // edge. The positions are mapped to the window because buttons may sit in different
            // parent widgets.
            std::sort(knoepfe.begin(), knoepfe.end(), [f](QAbstractButton *a, QAbstractButton *b) {
                return a->mapTo(f, QPoint(0, 0)).x() < b->mapTo(f, QPoint(0, 0)).x();
            });
            for (QAbstractButton *b : knoepfe)
                reihe << b->text();
            f->ButtonAbbrechen->click();
        });
        EXPECT_EQ(ZahlungenZuVorgangVerwalten(trans.get(), 50, 3, false), 254);
    }
    EXPECT_EQ(reihe, (QStringList{"Guthaben verrechnen", "Anzahlung erfassen...", "Schlusszahlung erfassen...", "Positionen löschen..."}));
}
