// A payment's payee is its document's two name lines joined, so it holds 301 characters; it stays
// whole when the booking writes the payment anew, when it rewrites it, and when a person edits it.

#include "ModalSteps.h"
#include "ZahlungsFixture.h"

#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsDienste.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungskopfAusVorgangNeuBearbeiten01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ferolt::payments;

namespace {

// Two name lines of 150 characters each, as the document editors take them, joined as the callers join them.
const QString name1 = QStringLiteral("Nord") + QString(146, QLatin1Char('n'));
const QString name2 = QStringLiteral("Sued") + QString(146, QLatin1Char('s'));
const QString empfaenger = name2 + QLatin1Char(' ') + name1;

class Empfaenger : public ZahlungsTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(Empfaenger, ADocumentsWholeNameIsThePayeeAlsoWhenItsPaymentIsWrittenAgain)
{
    const int art = GetParam();
    ASSERT_EQ(empfaenger.size(), 301);
    ZahlungsDiensteRegistrieren();
    ferolt::documents::DocumentPayments *dienste = ferolt::documents::documentPayments();
    ASSERT_NE(dienste, nullptr);
    vorgang(art, 1, 119.00);
    auto buchung = [&](double betrag) {
        ferolt::documents::TVorgangsZahlungsBuchung b = zahlungsBuchung(art, 1, betrag, K, QStringLiteral("RE-1"));
        b.EmpfaengerAuftraggeber = empfaenger;
        return b;
    };
    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(50.00)), 0);
    EXPECT_EQ(wert("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS").toString(), empfaenger);
    // Paid again on the same account: the document's own payment is rewritten.
    EXPECT_EQ(dienste->bookPaidDocument(trans.get(), buchung(119.00)), 0);
    EXPECT_EQ(wert("select count(*) from MOV_PAYMENTS").toInt(), 1);
    EXPECT_EQ(wert("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS").toString(), empfaenger);
    ZahlungsDiensteEntfernen();
}

INSTANTIATE_TEST_SUITE_P(RechnungUndGutschrift, Empfaenger, ::testing::Values(3, 4));

TEST_F(ZahlungsTest, AStoredLongPayeeStaysWholeWhenAPersonEditsThePaymentAndSaves)
{
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const int id = zahlung(700, 100);
    sql(QStringLiteral("update MOV_PAYMENTS set RECIPIENT_CONTRACTEE = '%1' where ID = 700").arg(empfaenger));
    trans->commit();
    trans->start();
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *f = static_cast<TFO_ZahlungskopfAusVorgangNeuBearbeiten01 *>(d);
        EXPECT_EQ(f->EditEmpfaenger->text(), empfaenger);
        f->EditBeleg->setFocus();
        f->EditBeleg->selectAll();
        QTest::keyClicks(f->EditBeleg, QStringLiteral("B-77"));
        f->ButtonSpeichern->click();
    });
    EXPECT_EQ(ZahlungskopfBearbeiten(trans.get(), id), id);
    EXPECT_EQ(wert("select DOCUMENTNO from MOV_PAYMENTS where ID = 700").toString(), "B-77");
    EXPECT_EQ(wert("select RECIPIENT_CONTRACTEE from MOV_PAYMENTS where ID = 700").toString(), empfaenger);
    gridAktionsDienste().rechtErteilt = {};
}

} // namespace
