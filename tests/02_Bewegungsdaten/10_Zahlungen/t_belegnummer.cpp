// A payment's voucher number holds the number of its invoice or credit note whole, whether the
// booking writes its header anew or rewrites it, and a typed one stops where the column ends.

#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "platform/ui/PickListWidgets.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace ferolt::payments;

namespace {

// 90 characters, as a number range of five parts with their separators makes one.
const QString langeNummer = QStringLiteral("RE-2016-Filiale-Nord-Abteilung-Grosskunden-Sammelrechnung-00000000000000000000000000000001");

ferolt::documents::TVorgangsZahlungsBuchung buchung(int art, int id, double betrag, int herkunft)
{
    return zahlungsBuchung(art, id, betrag, herkunft, langeNummer);
}

class Belegnummer : public ZahlungsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(Belegnummer, ABookedDocumentsWholeNumberIsThePaymentsVoucherNumberAlsoWhenItsPaymentIsWrittenAgain)
{
    const int art = GetParam();
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    ASSERT_NE(dienste, nullptr);
    vorgang(art, 1, 119.00, langeNummer);
    ASSERT_EQ(langeNummer.size(), 90);

    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(art, 1, 50.00, K)), 0);
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS").toString(), langeNummer);
    // The same document paid again on the same account rewrites its own payment.
    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(art, 1, 119.00, K)), 0);
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENTS").toInt(), 1);
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS").toString(), langeNummer);
    ZahlungsDiensteEntfernen();
}

INSTANTIATE_TEST_SUITE_P(RechnungUndGutschrift, Belegnummer, ::testing::Values(3, 4));

TEST_F(ZahlungsTest, ATypedVoucherNumberAndPayeeStopWhereTheirColumnsEnd)
{
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    vorgang(3, 1, 40.00);
    const QString beleg = QString(120, QLatin1Char('7'));
    const QString empfaenger = QString(310, QLatin1Char('x'));
    {
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            f->ComboHerkunft->setValue(int(C));
            for (const auto &[feld, text] : {std::pair{f->EditBelegnummer, beleg}, std::pair{f->EditEmpfaenger, empfaenger}}) {
                feld->setFocus();
                feld->selectAll();
                QTest::keyClicks(feld, text);
            }
            f->ButtonSpeichern->click();
        });
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(3, 1, 40.00, 0)), 0);
    }
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS").toString(), beleg.left(100));
    EXPECT_EQ(wert("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS").toString(), empfaenger.left(301));
    ZahlungsDiensteEntfernen();
}

// Typed through the details of a new payment by keys: Tab in the payment text goes on to the next
// field, and the text is booked as typed, without a tab in it.
TEST_F(ZahlungsTest, TabLeavesThePaymentTextOfANewPaymentAndNoTabIsBookedWithIt)
{
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    vorgang(3, 1, 40.00);
    {
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *f = static_cast<TFO_ZahlungsZuordnungsOptionen01 *>(d);
            f->ComboHerkunft->setValue(int(C));
            QTest::mouseClick(f->MemoText->viewport(), Qt::LeftButton);
            QTest::keyClick(f->MemoText, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(f->MemoText, QStringLiteral("Bar bezahlt"));
            const bool hatteFokus = f->MemoText->hasFocus();
            QTest::keyClick(f->MemoText, Qt::Key_Tab);
            EXPECT_EQ(f->MemoText->toPlainText(), QStringLiteral("Bar bezahlt"));
            if (hatteFokus)
                EXPECT_FALSE(f->MemoText->hasFocus());
            f->ButtonSpeichern->click();
        });
        EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(3, 1, 40.00, 0)), 0);
    }
    EXPECT_EQ(wert("select PAYMENT_TEXT from MOV_PAYMENTS").toString(), QStringLiteral("Bar bezahlt"));
    ZahlungsDiensteEntfernen();
}

} // namespace
