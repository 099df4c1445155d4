/*
 * Drives the payments page against a test database and compares its rows, captions, sums, running
 * balances, menus and dialogs with figures worked out by hand or by plain SQL over MOV_PAYMENTS. A
 * test writes its payments, calls festschreiben to commit them and reload the accounts, and then
 * opens the page through anzeigen inside the fixture's host widget. From there it filters periods,
 * presses keys or triggers actions, and reads back the view, the labels and the recorded dialog
 * requests. Rights, the payment editor and the list preview are replaced by process-wide hooks,
 * which have to be emptied again after use.
 */
#include "ZahlungsFixture.h"
#include "TestFiles.h"

#include "02_Bewegungsdaten/10_Zahlungen/ZahlungsTexte.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFO_ZahlungsZuordnungsOptionen01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_Zahlungseingaenge01.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungsEingaenge.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <vector>

using namespace ferolt::payments;

// Adds the page and its helpers to the payments fixture. The page is reached through free
// functions that show, return and release one shared frame, so a test holds a plain pointer that
// is valid until TearDown and must not delete it.
class ZahlungsListe : public ZahlungsTest
{
protected:
    void SetUp() override
    {
        ZahlungsTest::SetUp();
        // The lambda looks into verboten at the moment of the check, so a test can withdraw or
        // give back rights while the page is already open. With an empty list every right is
        // granted.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verboten.contains(r); };
    }
    void TearDown() override
    {
        // The page goes first, while the hooks, the transaction and the connection it works with
        // still exist; the base class takes its part down last. The rights hook must be emptied
        // here because it captures this fixture object, which is destroyed after the test.
        ZahlungseingaengeFrameFreigeben();
        zahlungsEditorAufruf() = {};
        gridAktionsDienste().rechtErteilt = {};
        ZahlungsTest::TearDown();
    }
    // Commits what the test wrote and reloads the accounts.
    void festschreiben()
    {
        // The same transaction object is started again at once, because gespeicherteIDs, the
        // balance functions and the account reload go on reading through it. Tests also call this
        // after writing with sql while the page is open; the page itself shows the change when it
        // is filtered, shown or refreshed again.
        trans->commit();
        trans->start();
        Global()->glKonfiguration->BankKonten()->BankKontenAusDatenbankHolen(trans.get());
    }
    // The host gets its layout once, so calling this again does not add a second one. Showing the
    // page anew hands back the frame that is already there: tests keep using their old pointer
    // after a further ZahlungseingaengeFrameAnzeigen.
    TFR_Zahlungseingaenge01 *anzeigen()
    {
        host.resize(1200, 700);
        if (!host.layout())
            new QVBoxLayout(&host);
        return static_cast<TFR_Zahlungseingaenge01 *>(ZahlungseingaengeFrameAnzeigen(&host));
    }
    // Both ends belong to the period. The end is the last whole second of its day, so a payment at
    // 23:59:59 is still in it, and the leading true marks the bounds as set, in contrast to the
    // default TZeitraumGrenzen{} that tests use for every payment.
    static TZeitraumGrenzen zeitraum(QDate von, QDate bis)
    {
        return TZeitraumGrenzen{true, QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(23, 59, 59))};
    }
    QVariant feld(TFR_Zahlungseingaenge01 *f, int zeile, const char *name)
    {
        return f->view()->value(zeile, f->view()->columnByFieldName(QString::fromLatin1(name)));
    }
    // Group rows are passed over, since they stand for several payments. The result is -1 when the
    // payment is not in the list, for instance because it lies outside the period or on another
    // account.
    int zeileZu(TFR_Zahlungseingaenge01 *f, int id)
    {
        for (int i = 0; i < f->view()->rowCount(); ++i)
            if (f->view()->rowKind(i) == grid::RowKind::Data && feld(f, i, "ID").toInt() == id)
                return i;
        return -1;
    }
    // Leaves one payment both focused and selected, so that an action meets this payment whichever
    // of the two it goes by. The assertion ends this helper but not the calling test, which then
    // carries on with a failure recorded and nothing selected.
    void nur(TFR_Zahlungseingaenge01 *f, int id)
    {
        f->view()->clearSelection();
        const int z = zeileZu(f, id);
        ASSERT_GE(z, 0);
        f->view()->setFocusedRowIndex(z);
        f->view()->selectRow(z, true);
    }
    int anzahl(const QString &select) { return wert(select).toInt(); }
    // The IDs of the list's rows in their order, and of the payments the condition leaves in date
    // and key order.
    QStringList zeilenIDs(TFR_Zahlungseingaenge01 *f)
    {
        QStringList ids;
        for (int i = 0; i < f->view()->rowCount(); ++i)
            ids << feld(f, i, "ID").toString();
        return ids;
    }
    // Firebird puts null dates first in ascending order, so a payment without a date heads the
    // result. The key decides between payments of the same moment, which makes the order unique
    // and comparable with zeilenIDs.
    QStringList gespeicherteIDs(const QString &bedingung)
    {
        QStringList ids;
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select ID from MOV_PAYMENTS ") + bedingung + QStringLiteral(" order by PAYMENT_DATE, ID");
        for (q.open(); !q.eof(); q.next())
            ids << q.fieldByIndex(0).asString();
        q.close();
        return ids;
    }
    // Income, expense (each with its unassigned part) and number of an account's payments: summed
    // over the payments themselves, or read from the sums kept beside them.
    QString stand(const QString &quelle, int konto)
    {
        // The kept sums cover the widest period, so a payment dated outside it has to count as 0
        // here. A null date makes the between condition unknown, and iif then also takes the 0.
        // The rows of the kept sums are already restricted and are taken as they are.
        const QString betrag = quelle == QLatin1String("MOV_PAYMENTS")
                                   ? QStringLiteral("iif(PAYMENT_DATE between '1900-01-01 00:00' and '2500-12-31 23:59:59.999', %1, 0)")
                                   : QStringLiteral("%1");
        const QString a = betrag.arg(quelle == QLatin1String("MOV_PAYMENTS") ? "AMOUNT_LC" : "AMOUNT");
        const QString u = betrag.arg(quelle == QLatin1String("MOV_PAYMENTS") ? "UNASSIGNED_AMOUNT" : "UNASSIGNED");
        const QString n = betrag.arg(quelle == QLatin1String("MOV_PAYMENTS") ? "1" : "ENTRIES");
        // The first arg call fills %1 to %4 in one pass and the second fills the remaining %5. For
        // account K after beispiel the result is "150.00/150.00/30.00/30.00/3": income 100 + 50,
        // expense 30, all of it unassigned, three payments. The coalesce calls make an account
        // without rows give zeros, so that both sources compare as equal text.
        return wert(QStringLiteral("select cast(coalesce(sum(iif(PAYMENT_TYPE = 1, %1, 0)), 0) as numeric(18,2)) || '/' || "
                                     "cast(coalesce(sum(iif(PAYMENT_TYPE = 1, %2, 0)), 0) as numeric(18,2)) || '/' || "
                                     "cast(coalesce(sum(iif(PAYMENT_TYPE = 2, %1, 0)), 0) as numeric(18,2)) || '/' || "
                                     "cast(coalesce(sum(iif(PAYMENT_TYPE = 2, %2, 0)), 0) as numeric(18,2)) || '/' || "
                                     "coalesce(sum(iif(PAYMENT_TYPE in (1, 2), %3, 0)), 0) from %4 where BANKING_ACCOUNTID = %5")
                          .arg(a, u, n, quelle)
                          .arg(konto))
            .toString();
    }
    // The page shown and active, as a person has it before pressing keys on it.
    bool aktiv()
    {
        host.show();
        host.activateWindow();
        return QTest::qWaitForWindowActive(&host);
    }
    // The sums example: 100 before the period, an expense of 30 and an income of 50 in it, and
    // a credit offset on the offset account.
    void beispiel()
    {
        // K ends at 100 - 30 + 50 = 120. Payment 4 has type 0, neither income (1) nor expense (2),
        // and sits on an account of its own, so it must not turn up in K's rows, sums or number.
        zahlung(1, 100, 1, K, QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
        zahlung(2, 30, 2, K, QDateTime(QDate(2016, 3, 10), QTime(9, 0)));
        zahlung(3, 50, 1, K, QDateTime(QDate(2016, 3, 20), QTime(9, 0)));
        zahlung(4, 20, 0, GuthabenverrechnungsKontoID, QDateTime(QDate(2016, 3, 15), QTime(9, 0)));
        festschreiben();
    }

    // Parent of the page. As a member it outlives TearDown, so the page is released before its
    // parent is destroyed.
    QWidget host;
    // Names of the rights the hook from SetUp refuses.
    QStringList verboten;
};

TEST_F(ZahlungsListe, SumsRunningBalanceAndCaptionsOfTheAccountAndPeriod)
{
    beispiel();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->KontoArtAuswahl->currentText(), "Bankkonten");
    EXPECT_EQ(f->KontoAuswahl->currentData().toInt(), int(K));
    f->Filtern(zeitraum(QDate(2016, 3, 5), QDate(2016, 3, 31)));
    ASSERT_EQ(f->view()->rowCount(), 2);
    EXPECT_EQ(feld(f, 0, "ID").toInt(), 2);
    // The balance does not start at zero in the period: the 100 of 1 March come first, so the
    // expense leaves 100 - 30 = 70 and the income then gives 70 + 50 = 120, which is also the
    // closing balance.
    EXPECT_DOUBLE_EQ(feld(f, 0, "SALDO").toDouble(), 70.0);
    EXPECT_DOUBLE_EQ(feld(f, 1, "SALDO").toDouble(), 120.0);
    EXPECT_EQ(f->LabelAnfangssaldoText->text(), "Anfangssaldo am 05.03.2016:");
    EXPECT_EQ(f->LabelAnfangssaldo->text(), "100,00 €");
    EXPECT_EQ(f->LabelEinnahmen->text(), "50,00 € (50,00 € nicht zugeordnet)");
    EXPECT_EQ(f->LabelAusgaben->text(), "30,00 € (30,00 € nicht zugeordnet)");
    EXPECT_EQ(f->LabelEndsaldoText->text(), "Endsaldo am 31.03.2016:");
    EXPECT_EQ(f->LabelEndsaldo->text(), "120,00 €");

    // Unrestricted.
    f->Filtern(TZeitraumGrenzen{});
    EXPECT_EQ(f->view()->rowCount(), 3) << "the credit offset is in no row";
    EXPECT_EQ(f->LabelAnfangssaldoText->text(), "Anfangssaldo:");
    EXPECT_EQ(f->LabelAnfangssaldo->text(), "0,00 €");
    EXPECT_EQ(f->LabelEinnahmen->text(), "150,00 € (150,00 € nicht zugeordnet)");
    EXPECT_EQ(f->LabelEndsaldoText->text(), "Endsaldo:");
    EXPECT_EQ(f->LabelEndsaldo->text(), "120,00 €");

    // A period without start, and two payments at the same moment.
    sql("update MOV_PAYMENTS set PAYMENT_DATE = '2016-03-10 09:00:00' where ID = 3");
    festschreiben();
    TZeitraumGrenzen ohneAnfang = zeitraum(QDate(2016, 3, 5), QDate(2016, 3, 31));
    // A start on 1 January 1900 stands for no start at all: the opening caption then carries no
    // date, while the closing caption keeps the end of the period.
    ohneAnfang.von = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    f->Filtern(ohneAnfang);
    ASSERT_EQ(f->view()->rowCount(), 3);
    EXPECT_EQ(feld(f, 1, "ID").toInt(), 2);
    EXPECT_DOUBLE_EQ(feld(f, 1, "SALDO").toDouble(), 70.0);
    EXPECT_EQ(feld(f, 2, "ID").toInt(), 3);
    EXPECT_DOUBLE_EQ(feld(f, 2, "SALDO").toDouble(), 120.0);
    EXPECT_EQ(f->LabelAnfangssaldoText->text(), "Anfangssaldo:");
    EXPECT_EQ(f->LabelEndsaldoText->text(), "Endsaldo am 31.03.2016:");
    EXPECT_EQ(f->LabelEndsaldo->text(), "120,00 €");

    // Hiding the balance stops computing it; showing it computes again.
    grid::GridColumn *saldo = f->view()->columnByFieldName("SALDO");
    saldo->setVisible(false);
    // The signal is emitted by hand after each change of visibility, as the cue on which the
    // balance column is dropped or computed again.
    emit f->view()->layoutChanged();
    // An invalid variant and a null one both count as no balance; a value that is valid and not
    // null would mean the hidden column was still computed.
    EXPECT_FALSE(feld(f, 1, "SALDO").isValid() && !feld(f, 1, "SALDO").isNull());
    saldo->setVisible(true);
    emit f->view()->layoutChanged();
    EXPECT_DOUBLE_EQ(feld(f, 2, "SALDO").toDouble(), 120.0);
}

// The heading counts the payments the list shows for every kind of period: a period, every
// payment (also one without a date), a period with its end cleared; not the credit offsets nor
// another account's.
TEST_F(ZahlungsListe, TheHeadingCountsThePaymentsOfEachPeriod)
{
    beispiel();
    zahlung(5, 12, 1, K);
    // The date is removed by SQL after the booking. Payment 5 then belongs to no period but still
    // to the list of every payment, which makes the difference between 3 and 4 entries below.
    sql("update MOV_PAYMENTS set PAYMENT_DATE = null where ID = 5");
    zahlung(6, 7, 1, C, QDateTime(QDate(2016, 3, 12), QTime(9, 0)));
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    const auto titel = [f] { return f->titleBar()->title()->text(); };
    f->Filtern(zeitraum(QDate(2016, 3, 5), QDate(2016, 3, 31)));
    EXPECT_EQ(titel(), "Zahlungen (2 Einträge)");
    EXPECT_EQ(f->view()->rowCount(), 2);
    f->Filtern(TZeitraumGrenzen{});
    EXPECT_EQ(titel(), "Zahlungen (4 Einträge)");
    EXPECT_EQ(f->view()->rowCount(), 4);
    TZeitraumGrenzen ohneEnde = zeitraum(QDate(2016, 3, 5), QDate(2016, 3, 31));
    // An invalid end is not the same as no restriction. The period still counts as set, no payment
    // falls into it, and the heading has to say 0 just as the list has no rows.
    ohneEnde.bis = QDateTime();
    f->Filtern(ohneEnde);
    EXPECT_EQ(titel(), "Zahlungen (0 Einträge)");
    EXPECT_EQ(f->view()->rowCount(), 0);
    // With the first of March in the period, payments 1, 2 and 3 count. Payment 5 has no date and
    // payment 6 is on account C, although its date would fit.
    f->Filtern(zeitraum(QDate(2016, 3, 1), QDate(2016, 3, 31)));
    EXPECT_EQ(titel(), "Zahlungen (3 Einträge)");
}

// The balance before a day is the account's income minus expense dated before it, with payments
// without a date or amount, before and after the widest period, on the day itself, another
// account's and a credit offset; before and after the kept rows are merged, and on the page as
// "Anfangssaldo".
TEST_F(ZahlungsListe, TheBalanceBeforeADayIsTheAccountsIncomeMinusExpenseDatedBeforeIt)
{
    beispiel();
    zahlung(5, 12.5, 1, K);
    sql("update MOV_PAYMENTS set PAYMENT_DATE = null where ID = 5");
    zahlung(6, 7, 1, C, QDateTime(QDate(2016, 3, 12), QTime(9, 0)));
    // This and the next two payments lie outside the years 1900 to 2500. The balance before a day
    // still has to include them by their date: the 3.01 of 1899 reduces every balance asked for
    // from 1900 on, while those of 2501 and 2600 stay out of all the days below.
    zahlung(7, 3.01, 2, K, QDateTime(QDate(1899, 12, 31), QTime(9, 0)));
    zahlung(8, 9.99, 1, K, QDateTime(QDate(2600, 1, 1), QTime(9, 0)));
    zahlung(14, 6.06, 2, K, QDateTime(QDate(2501, 6, 1), QTime(9, 0)));
    // Dated exactly at midnight. Asked for that moment the balance must leave the 0.37 out, and
    // asked for one millisecond later it must hold it; both moments are in the list of days.
    zahlung(9, 0.37, 1, K, QDateTime(QDate(2016, 3, 5), QTime(0, 0)));
    zahlung(10, 4.45, 2, K, QDateTime(QDate(2016, 4, 2), QTime(9, 0)));
    zahlung(11, 5, 1, K, QDateTime(QDate(2016, 4, 3), QTime(9, 0)));
    // A payment without an amount must leave the balance as it is: the SQL sum passes over nulls,
    // and the function has to do the same instead of turning the whole balance into null.
    sql("update MOV_PAYMENTS set AMOUNT_LC = null where ID = 11");
    zahlung(12, 1.23, 1, K, QDateTime(QDate(2016, 4, 4), QTime(9, 0)));
    zahlung(13, 2.5, 2, K, QDateTime(QDate(2016, 4, 5), QTime(9, 0)));
    festschreiben();
    // The days sit on and beside the edges where the result can change: the start and end of the
    // widest period, moments equal to a payment's own, one second or one millisecond after, and
    // days beyond every regular payment.
    const QList<QDateTime> tage = {
        QDateTime(QDate(1899, 6, 1), QTime(0, 0)),     QDateTime(QDate(1900, 1, 1), QTime(0, 0)),
        QDateTime(QDate(1900, 1, 1), QTime(0, 0, 1)),  QDateTime(QDate(2016, 3, 1), QTime(9, 0)),
        QDateTime(QDate(2016, 3, 5), QTime(0, 0)),     QDateTime(QDate(2016, 3, 5), QTime(0, 0, 0, 1)),
        QDateTime(QDate(2016, 3, 12), QTime(0, 0)),    QDateTime(QDate(2016, 3, 20), QTime(9, 0)),
        QDateTime(QDate(2016, 4, 3), QTime(9, 0)),     QDateTime(QDate(2016, 4, 5), QTime(0, 0)),
        QDateTime(QDate(2016, 12, 31), QTime(0, 0)),   QDateTime(QDate(2500, 12, 31), QTime(23, 59, 59, 999)),
        QDateTime(QDate(2550, 1, 1), QTime(0, 0))};
    const auto pruefen = [&](const char *wann) {
        for (const QDateTime &tag : tage) {
            // The reference is summed straight from the payments, without the kept sums. Payments
            // without a date drop out by themselves, because a comparison with null is not true.
            const double erwartet =
                wert(QStringLiteral("select cast(coalesce(sum(iif(PAYMENT_TYPE = 1, AMOUNT_LC, 0)), 0) - "
                                    "coalesce(sum(iif(PAYMENT_TYPE = 2, AMOUNT_LC, 0)), 0) as numeric(18,2)) from MOV_PAYMENTS "
                                    "where (BANKING_ACCOUNTID = %1) and (PAYMENT_DATE < '%2')")
                         .arg(int(K))
                         .arg(tag.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))))
                    .toDouble();
            EXPECT_NEAR(HoleKontoSaldoVorDatum(trans.get(), K, tag), erwartet, 0.001) << wann << " " << qPrintable(tag.toString());
        }
        EXPECT_NEAR(HoleKontoSaldoVorDatum(trans.get(), C, QDateTime(QDate(2016, 3, 13), QTime(0, 0))), 7.0, 0.001) << wann;
        // The bound is strict: the payment of 12 March 09:00 is not yet part of the balance before
        // that same moment.
        EXPECT_NEAR(HoleKontoSaldoVorDatum(trans.get(), C, QDateTime(QDate(2016, 3, 12), QTime(9, 0))), 0.0, 0.001) << wann;
    };
    pruefen("kept rows as written");
    // Merging works on the connection and not on trans, so trans is restarted afterwards to read
    // the merged rows. The balances must be the same as before, because merging may change how
    // many rows are kept but not what they add up to.
    KontosummenZusammenfassen(&dm->IB_ConnectionMain);
    trans->commit();
    trans->start();
    pruefen("kept rows merged");

    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    f->Filtern(zeitraum(QDate(2016, 4, 3), QDate(2016, 4, 30)));
    // 100 + 50 + 0.37 - 30 - 3.01 - 4.45 before, 1.23 - 2.5 in it (one without an amount).
    EXPECT_EQ(f->LabelAnfangssaldo->text(), "112,91 €");
    EXPECT_EQ(f->LabelEndsaldo->text(), "111,64 €");
}

// A period's page shows the figures of its payments summed one by one: the heading, "Anfangssaldo",
// the sums, "Endsaldo" and every row's balance, for a recent and an early period, with payments on
// its first and last day, reversed ones, 0,01 and 99.999,99, another account's, before and after
// the widest period, without a date, and amounts of more than two places an old import wrote by
// SQL before the period, in it and after it; before and after the kept rows are merged.
TEST_F(ZahlungsListe, APeriodsPageShowsTheFiguresOfItsPaymentsSummedOneByOne)
{
    const auto am = [](int j, int m, int t, QTime z = QTime(9, 0)) { return QDateTime(QDate(j, m, t), z); };
    int id = 1;
    // Gives 90 payments: in every second month an income and an expense on K, and one payment on C
    // that must not be counted. The amounts differ by month and year, so a payment missed or taken
    // twice shows in the sums; January 2012 has 100 + 1 + 3 = 104 of income and 41.15 of expense.
    for (int j = 2012; j <= 2016; ++j)
        for (int m = 1; m <= 12; m += 2) {
            zahlung(id++, 100 + m + j % 7, 1, K, am(j, m, 10));
            zahlung(id++, 40.15 + m, 2, K, am(j, m, 20));
            zahlung(id++, 9.99, 1, C, am(j, m, 15));
        }
    // 2015: its first and last moment, a reversed income and a reversed expense, the extremes.
    zahlung(id++, 250, 1, K, am(2015, 1, 1, QTime(0, 0)));
    zahlung(id++, 17.5, 2, K, am(2015, 12, 31, QTime(23, 59, 59)));
    zahlung(id++, 300, 1, K, am(2015, 6, 3));
    zahlung(id++, -300, 1, K, am(2015, 6, 4));
    zahlung(id++, 80, 2, K, am(2015, 7, 3));
    zahlung(id++, -80, 2, K, am(2015, 7, 4));
    // One second before 2015 begins, and the next payment is at the first moment after it ends. A
    // bound that is off by a second would move 0.01 into the opening balance's neighbour, or
    // 99,999.99 into the year.
    zahlung(id++, 0.01, 1, K, am(2014, 12, 31, QTime(23, 59, 59)));
    zahlung(id++, 99999.99, 1, K, am(2016, 1, 1, QTime(0, 0)));
    zahlung(id++, 0.01, 2, K, am(2015, 3, 3));
    zahlung(id++, 99999.99, 2, K, am(2013, 3, 3));
    zahlung(id++, 3.01, 2, K, am(1899, 12, 31));
    zahlung(id++, 9.99, 1, K, am(2600, 1, 1));
    zahlung(id++, 12.5, 1, K);
    // The counter has already moved on, so id - 1 is the payment just booked.
    sql(QStringLiteral("update MOV_PAYMENTS set PAYMENT_DATE = null where ID = %1").arg(id - 1));
    festschreiben();

    struct Fall
    {
        const char *was;
        QDate von, bis;
    };
    const std::vector<Fall> faelle{{"a recent year", QDate(2015, 1, 1), QDate(2015, 12, 31)},
                                   {"its last quarter", QDate(2015, 10, 1), QDate(2016, 12, 31)},
                                   {"an early year", QDate(2012, 1, 1), QDate(2012, 12, 31)},
                                   {"from the widest period's start", QDate(1900, 1, 1), QDate(2014, 6, 30)}};
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    const auto pruefen = [&](const char *wann) {
        for (const Fall &fall : faelle) {
            const TZeitraumGrenzen g = zeitraum(fall.von, fall.bis);
            f->Filtern(g);
            const QString von = g.von.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), bis = g.bis.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            // The same condition serves the count and the order of the rows. Its between includes
            // both ends, matching zeitraum, and the type filter keeps out anything that is neither
            // income nor expense.
            const QString wo = QStringLiteral("where (BANKING_ACCOUNTID = %1) and (PAYMENT_TYPE in (1, 2)) and (PAYMENT_DATE between '%2' and '%3')")
                                   .arg(int(K))
                                   .arg(von, bis);
            const int n = anzahl(QStringLiteral("select count(*) from MOV_PAYMENTS ") + wo);
            // The summary starts at the widest period, the rows' balance with every payment before.
            const double davor = HoleKontoSaldoVorDatum(trans.get(), K, g.von);
            // The two differ only for the case starting at the widest period's start. There the
            // 3.01 paid in 1899 makes davor -3.01, with which the first row's balance begins,
            // while the summary shows an opening balance of 0.
            const double vor = g.von > ZahlungenFruehestesDatum() ? davor : 0.0;
            TZahlungsbestandSummen s;
            HoleZahlungsbestandSummen(trans.get(), K, s, g.von, g.bis);
            const auto geld = [](double w) { return BetragAnzeigen(KR(w)); };
            const std::string fallName = std::string(wann) + ", " + fall.was;
            SCOPED_TRACE(fallName);
            EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Zahlungen (%1 Einträge)").arg(n));
            EXPECT_EQ(f->LabelAnfangssaldo->text(), geld(vor));
            EXPECT_EQ(f->LabelEinnahmen->text(), texte::SummeMitNichtZugeordnet.arg(geld(s.SummeEinnahmen), geld(s.SummeEinnahmenNichtZugeordnet)));
            EXPECT_EQ(f->LabelAusgaben->text(), texte::SummeMitNichtZugeordnet.arg(geld(s.SummeAusgaben), geld(s.SummeAusgabenNichtZugeordnet)));
            // The closing balance is rounded once, from the unrounded parts. Adding the three
            // amounts as displayed could differ by a cent when payments have more than two places.
            EXPECT_EQ(f->LabelEndsaldo->text(), geld(KR(vor + s.SummeEinnahmen - s.SummeAusgaben)));
            ASSERT_EQ(f->view()->rowCount(), n);
            double saldo = davor;
            for (int i = 0; i < n; ++i) {
                // The expected balance is carried from row to row with the amounts the page itself
                // shows, so a single wrong balance is reported at its row. The tolerance of half a
                // cent lets amounts of more places pass.
                saldo += (feld(f, i, "PAYMENT_TYPE").toInt() == 1 ? 1 : -1) * feld(f, i, "AMOUNT_LC").toDouble();
                EXPECT_NEAR(feld(f, i, "SALDO").toDouble(), saldo, 0.005) << "row " << i;
            }
            EXPECT_EQ(zeilenIDs(f), gespeicherteIDs(wo)) << "the period's payments, in date and key order";
        }
        // Every payment of the account, in date and key order (the one without a date first), each
        // with the sum of those up to it.
        SCOPED_TRACE(std::string(wann) + ", every payment");
        f->Filtern(TZeitraumGrenzen{});
        const QString alle = QStringLiteral("where (BANKING_ACCOUNTID = %1) and (PAYMENT_TYPE in (1, 2))").arg(int(K));
        ASSERT_EQ(zeilenIDs(f), gespeicherteIDs(alle));
        // Without a period nothing lies before the first row, so the running sum begins at 0 and
        // takes in the payment without a date and the one of 1899 as ordinary rows.
        double saldo = 0;
        for (int i = 0; i < f->view()->rowCount(); ++i) {
            saldo += (feld(f, i, "PAYMENT_TYPE").toInt() == 1 ? 1 : -1) * feld(f, i, "AMOUNT_LC").toDouble();
            EXPECT_NEAR(feld(f, i, "SALDO").toDouble(), saldo, 0.005) << "row " << i;
        }
    };
    pruefen("cent amounts");
    // What the kept sums hold of these differs by a cent from their sum: 3 x 1,00166 are 3,00 €,
    // each to a hundredth of a cent 3,01 €.
    for (const char *wann : {"2013-05-05 10:00", "2013-05-06 10:00", "2013-05-07 10:00"})
        sql(QStringLiteral("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE, UNASSIGNED_AMOUNT) "
                           "values (%1, 1, %2, 1.00166, 1.00166, '%3', 0)")
                .arg(id++)
                .arg(int(K))
                .arg(QLatin1String(wann)));
    sql(QStringLiteral("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE, UNASSIGNED_AMOUNT) "
                       "values (%1, 2, %2, 12.3449, 12.3449, '2015-08-08 10:00', 12.3449)")
            .arg(id++)
            .arg(int(K)));
    festschreiben();
    pruefen("amounts of more places, kept rows as written");
    // The merge goes through the connection; festschreiben then restarts trans so that the next
    // round reads the merged rows. The expected figures do not change between the two rounds.
    KontosummenZusammenfassen(&dm->IB_ConnectionMain);
    festschreiben();
    pruefen("amounts of more places, kept rows merged");
    // OFF_CENT counts the payments whose amount is not a whole number of cents: three of 1.00166
    // and one of 12.3449 make 4. Once the three are set to 1.01 the count has to fall to 1, so the
    // counter must follow updates and not just inserts.
    EXPECT_EQ(anzahl(QStringLiteral("select sum(OFF_CENT) from MOV_PAYMENT_ACCOUNT_SUMS where BANKING_ACCOUNTID = %1").arg(int(K))), 4);
    sql(QStringLiteral("update MOV_PAYMENTS set AMOUNT_LC = 1.01 where (BANKING_ACCOUNTID = %1) and (AMOUNT_LC = 1.00166)").arg(int(K)));
    festschreiben();
    pruefen("amounts made cents again");
    EXPECT_EQ(anzahl(QStringLiteral("select sum(OFF_CENT) from MOV_PAYMENT_ACCOUNT_SUMS where BANKING_ACCOUNTID = %1").arg(int(K))), 1);
}

// The balance before a recent period comes from the sums kept per account less the payments from
// the period on, before an early one from the payments before it: a kept row that no payment has
// shows which. An amount off the cent before the period sends it to the payments, one in the
// period or after it does not.
TEST_F(ZahlungsListe, ARecentPeriodsBalanceComesFromTheKeptSumsUnlessAPaymentBeforeIsOffTheCent)
{
    int id = 1;
    // Sixty months with 100 of income and 30 of expense each, so a month adds 70 and every
    // expected balance can be worked out from the number of months before the period.
    for (int j = 2012; j <= 2016; ++j)
        for (int m = 1; m <= 12; ++m) {
            zahlung(id++, 100, 1, K, QDateTime(QDate(j, m, 10), QTime(9, 0)));
            zahlung(id++, 30, 2, K, QDateTime(QDate(j, m, 20), QTime(9, 0)));
        }
    zahlung(id++, 3.01, 2, K, QDateTime(QDate(1899, 12, 31), QTime(9, 0)));
    // This row is the marker. It adds 1,000 to the kept sums without any payment behind it, so an
    // opening balance that contains the 1,000 was taken from the kept sums and one without it was
    // added up from payments. ENTRIES is 0, so the number of payments stays right.
    sql(QStringLiteral("insert into MOV_PAYMENT_ACCOUNT_SUMS (BANKING_ACCOUNTID, PAYMENT_TYPE, AMOUNT, UNASSIGNED, ENTRIES, OFF_CENT) "
                       "values (%1, 1, 1000, 0, 0, 0)")
            .arg(int(K)));
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    const auto anfang = [&](QDate von, QDate bis) {
        f->Filtern(zeitraum(von, bis));
        return f->LabelAnfangssaldo->text();
    };
    // Books 0.004, an amount too small to change a displayed cent by itself. What can change is
    // the way the balance is found, and the marker of 1,000 makes that visible.
    const auto ungerade = [&](const char *wann) {
        sql(QStringLiteral("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE, UNASSIGNED_AMOUNT) "
                           "values (%1, 1, %2, 0.004, 0.004, '%3', 0)")
                .arg(id++)
                .arg(int(K))
                .arg(QLatin1String(wann)));
        festschreiben();
    };
    // Before 01.10.2016: 57 months of 70 less 3,01, and the kept 1.000.
    EXPECT_EQ(anfang(QDate(2016, 10, 1), QDate(2016, 10, 31)), "4.986,99 €");
    // Two months lie before it: 2 x 70 - 3.01 = 136.99. The 1,000 is missing, so the payments
    // before the period were added up. In the next line it is one month, 70 - 3.01 = 66.99, again
    // without the 1,000.
    EXPECT_EQ(anfang(QDate(2012, 3, 1), QDate(2012, 3, 31)), "136,99 €") << "an early period";
    EXPECT_EQ(anfang(QDate(2012, 2, 1), QDate(2016, 6, 30)), "66,99 €") << "a long period, fewer payments before it than after it";
    ungerade("2016-10-15 10:00");
    ungerade("2016-12-15 10:00");
    EXPECT_EQ(anfang(QDate(2016, 10, 1), QDate(2016, 10, 31)), "4.986,99 €") << "off the cent in and after the period";
    ungerade("2016-05-15 10:00");
    // Before May 2016 lie 52 months: 52 x 70 - 3.01 + 1,000 = 4,636.99. The uneven payment of 15
    // May belongs to the period itself, so the kept sums are still used.
    EXPECT_EQ(anfang(QDate(2016, 5, 1), QDate(2016, 10, 31)), "4.636,99 €") << "off the cent in the period";
    // For October the payment of 15 May now lies before the period. The balance comes from the
    // payments, 57 x 70 - 3.01 + 0.004 = 3,986.994, shown as 3,986.99 and without the 1,000.
    EXPECT_EQ(anfang(QDate(2016, 10, 1), QDate(2016, 10, 31)), "3.986,99 €") << "off the cent before the period";
    ungerade("1899-05-15 10:00");
    EXPECT_EQ(anfang(QDate(2016, 5, 1), QDate(2016, 10, 31)), "3.636,99 €") << "off the cent before the widest period";
    // Two uneven payments lie before October, those of May 2016 and of 1899: 3,986.99 + 0.008 =
    // 3,986.998, which rounds to 3,987.00. Rounding each payment before adding would lose that
    // cent.
    EXPECT_EQ(anfang(QDate(2016, 10, 1), QDate(2016, 10, 31)), "3.987,00 €") << "off the cent before it and before the widest period";
}

// A new period starts at its first payment and reads only the rows it shows: the payment focused
// before, which is not in it, is not looked for through all of them.
TEST_F(ZahlungsListe, ANewPeriodStartsAtItsFirstPaymentWithoutReadingAllOfIt)
{
    // Ten minutes apart, from 00:10 on 1 January to 16:00 on 11 February 2015, so all 6,000 fall
    // into the second period and are more than the page should have to read for its first rows.
    for (int i = 1; i <= 6000; ++i)
        zahlung(i, 10, 1, K, QDateTime(QDate(2015, 1, 1), QTime(0, 0)).addSecs(i * 600));
    zahlung(9000, 7, 1, K, QDateTime(QDate(2014, 6, 1), QTime(9, 0)));
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    f->Filtern(zeitraum(QDate(2014, 1, 1), QDate(2014, 12, 31)));
    ASSERT_EQ(zeileZu(f, 9000), 0);
    // Focus is put on payment 9000, which the next period does not contain. Searching for it would
    // mean reading the new period to its end, and the model would then hold all 6,000 rows.
    f->view()->setFocusedRowIndex(0);
    f->Filtern(zeitraum(QDate(2015, 1, 1), QDate(2015, 12, 31)));
    EXPECT_EQ(f->view()->focusedRowIndex(), 0);
    EXPECT_EQ(feld(f, 0, "ID").toInt(), 1);
    // The model's row count stands for the rows read so far, in contrast to the number of payments
    // the period has. Reaching 6,000 would show that the whole period was fetched.
    EXPECT_LT(ZahlungseingaengeFrame()->data().model()->rowCount(), 6000);
}

// The sums and the number in the heading of the widest period (the strip's every payment) stay those
// of the payments as they are booked, changed, moved and deleted, with payments without a date or
// outside that period, and after the kept rows are merged; an existing company's payments are
// counted in once.
TEST_F(ZahlungsListe, EveryPaymentsSumsAndNumberFollowTheirChanges)
{
    beispiel();
    // A step is a list of SQL statements and the three captions expected after them. The steps
    // build on one another, so a new one in the middle changes the figures of all that follow.
    struct Schritt
    {
        const char *was;
        QStringList anweisungen;
        const char *einnahmen, *ausgaben, *ueberschrift;
    };
    const std::vector<Schritt> schritte{
        {"as booked", {}, "150,00 € (150,00 € nicht zugeordnet)", "30,00 € (30,00 € nicht zugeordnet)", "Zahlungen (3 Einträge)"},
        {"one without a date, one before every period, one on another account",
         {"insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT) values (5, 1, 10, 25, 25)",
          "insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT, PAYMENT_DATE) "
          "values (7, 1, 10, 10, 10, '1899-12-31 10:00')",
          "insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT, PAYMENT_DATE) "
          "values (6, 1, 11, 40, 40, '2016-03-02 10:00')"},
         "150,00 € (150,00 € nicht zugeordnet)", "30,00 € (30,00 € nicht zugeordnet)", "Zahlungen (3 Einträge)"},
        {"one at the first and one at the last moment of the widest period",
         {"insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT, PAYMENT_DATE) "
          "values (11, 1, 10, 1, 1, '1900-01-01 00:00:00')",
          "insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT, PAYMENT_DATE) "
          "values (12, 2, 10, 2, 0, '2500-12-31 23:59:59.999')"},
         "151,00 € (151,00 € nicht zugeordnet)", "32,00 € (30,00 € nicht zugeordnet)", "Zahlungen (5 Einträge)"},
        {"an amount changed and assigned, an expense made an income, a text changed",
         {"update MOV_PAYMENTS set AMOUNT_LC = 80.5, UNASSIGNED_AMOUNT = 0 where ID = 3",
          "update MOV_PAYMENTS set PAYMENT_TYPE = 1 where ID = 2", "update MOV_PAYMENTS set PAYMENT_TEXT = 'Neu' where ID = 1"},
         "211,50 € (131,00 € nicht zugeordnet)", "2,00 € (0,00 € nicht zugeordnet)", "Zahlungen (5 Einträge)"},
        {"one moved to another account, one deleted, one dated into the period",
         {"update MOV_PAYMENTS set BANKING_ACCOUNTID = 11 where ID = 1", "delete from MOV_PAYMENTS where ID = 5",
          "update MOV_PAYMENTS set PAYMENT_DATE = '2016-04-01 10:00' where ID = 7"},
         "121,50 € (41,00 € nicht zugeordnet)", "2,00 € (0,00 € nicht zugeordnet)", "Zahlungen (5 Einträge)"},
        {"every payment of the account deleted", {"delete from MOV_PAYMENTS where BANKING_ACCOUNTID = 10"},
         "0,00 € (0,00 € nicht zugeordnet)", "0,00 € (0,00 € nicht zugeordnet)", "Zahlungen (0 Einträge)"},
    };
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    // Set explicitly as a period, unlike TZeitraumGrenzen{}: payments without a date or outside it
    // are not counted here, whereas the unrestricted list counts them in its heading.
    const TZeitraumGrenzen weitester{true, ZahlungenFruehestesDatum(), ZahlungenSpaetestesDatum()};
    f->Filtern(weitester);
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.was);
        for (const QString &a : s.anweisungen)
            sql(a);
        festschreiben();
        // Shown anew twice: the second reads the rows the first merged.
        for (int mal = 0; mal < 2; ++mal) {
            ZahlungseingaengeFrameAnzeigen(&host);
            EXPECT_EQ(f->LabelEinnahmen->text(), s.einnahmen);
            EXPECT_EQ(f->LabelAusgaben->text(), s.ausgaben);
            EXPECT_EQ(f->titleBar()->title()->text(), QString::fromUtf8(s.ueberschrift));
        }
        for (int konto : {int(K), int(C)})
            EXPECT_EQ(stand(QStringLiteral("MOV_PAYMENT_ACCOUNT_SUMS"), konto), stand(QStringLiteral("MOV_PAYMENTS"), konto))
                << konto;
        // Holds after merging. With income and expense on the account there are two rows, and once
        // all its payments are deleted there must be none, not rows of zeros.
        EXPECT_EQ(anzahl(QStringLiteral("select count(*) from MOV_PAYMENT_ACCOUNT_SUMS where BANKING_ACCOUNTID = 10")),
                  anzahl(QStringLiteral("select count(distinct PAYMENT_TYPE) from MOV_PAYMENTS where BANKING_ACCOUNTID = 10")))
            << "one kept row per type the account has payments of";
    }

    // A period counts and sums its own payments; without one, also those without a date.
    f->Filtern(zeitraum(QDate(2016, 3, 1), QDate(2016, 3, 31)));
    EXPECT_EQ(f->titleBar()->title()->text(), "Zahlungen (0 Einträge)");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT, PAYMENT_DATE) "
        "values (8, 2, 10, 12, 2, '2016-03-02 10:00')");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT, PAYMENT_DATE) "
        "values (9, 2, 10, 5, 5, '2016-05-02 10:00')");
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, UNASSIGNED_AMOUNT) values (10, 2, 10, 3, 3)");
    festschreiben();
    ZahlungseingaengeFrameAnzeigen(&host);
    EXPECT_EQ(f->LabelAusgaben->text(), "12,00 € (2,00 € nicht zugeordnet)");
    EXPECT_EQ(f->titleBar()->title()->text(), "Zahlungen (1 Eintrag)");
    f->Filtern(TZeitraumGrenzen{});
    // The heading and the sums treat the payment without a date differently: it is one of the 3
    // entries, but its 3.00 is in neither figure, 12 + 5 = 17 with 2 + 5 = 7 unassigned.
    EXPECT_EQ(f->LabelAusgaben->text(), "17,00 € (7,00 € nicht zugeordnet)");
    EXPECT_EQ(f->titleBar()->title()->text(), "Zahlungen (3 Einträge)");

    // An existing company's payments, counted in by the statement its update runs.
    QFile update(testsupport::sourceDir() + QStringLiteral("/db/migrations/3.0.1.6/Zahlungssummen.sql"));
    ASSERT_TRUE(update.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(update.readAll());
    // The statement is cut out of the update script by its text, from the last INSERT into the
    // table up to the next semicolon. The script therefore has to keep this wording, and the
    // statement must contain no semicolon of its own.
    const qsizetype anfang = text.lastIndexOf(QStringLiteral("INSERT INTO MOV_PAYMENT_ACCOUNT_SUMS"));
    ASSERT_GE(anfang, 0);
    // The table is emptied first, since the payments booked above are already in it and the
    // statement would count them a second time. The offset account is compared as well; its
    // payment has type 0, so all its figures have to be 0.
    sql("delete from MOV_PAYMENT_ACCOUNT_SUMS");
    sql(text.mid(anfang, text.indexOf(QLatin1Char(';'), anfang) - anfang));
    festschreiben();
    for (int konto : {int(K), int(C), int(GuthabenverrechnungsKontoID)})
        EXPECT_EQ(stand(QStringLiteral("MOV_PAYMENT_ACCOUNT_SUMS"), konto), stand(QStringLiteral("MOV_PAYMENTS"), konto)) << konto;
    f->Filtern(weitester);
    EXPECT_EQ(f->LabelAusgaben->text(), "17,00 € (7,00 € nicht zugeordnet)");
    EXPECT_EQ(f->titleBar()->title()->text(), "Zahlungen (2 Einträge)");
}

TEST_F(ZahlungsListe, CashBooksWithoutAccountAndInterimAccountsMovingTheirPayments)
{
    // Removes the fixture's account 11, so that no cash book is left and the kind can be chosen
    // without any account to go with it.
    sql("delete from BAS_BANKINGACCOUNTS where ID = 11");
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (12, 'Zwischen Z', 4, 1, 0)");
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (13, 'Online O', 2, 1, 0)");
    zahlung(5, 40, 1, 12);
    zahlung(6, 10, 1, K);
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    // Two account types share the entry "Bankkonten": Konto K and the online account just added.
    // The interim account stays out of this list.
    EXPECT_EQ(f->KontoAuswahl->count(), 2) << "offline and online accounts";

    f->KontoArtWaehlen(bktKassenbuch);
    EXPECT_EQ(f->KontoAuswahl->count(), 0);
    EXPECT_EQ(f->view()->rowCount(), 0);
    EXPECT_EQ(f->LabelEinnahmen->text(), "0,00 € (0,00 € nicht zugeordnet)");
    EXPECT_EQ(f->LabelEndsaldo->text(), "0,00 €");
    dialoge->clear();
    // Without an account there is nothing to book on, so the action ends in this hint instead of
    // opening the editor.
    f->ActionNeu->trigger();
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, "Zu dem Kontentyp \"Kassenbücher\" existieren noch keine Konten.\n\r\n\rAus diesem Grund kann keine neue Zahlung erfasst werden.");

    f->KontoArtWaehlen(bktZwischenkonto);
    EXPECT_EQ(f->KontoAuswahl->currentData().toInt(), 12);
    ASSERT_EQ(f->view()->rowCount(), 1);
    EXPECT_TRUE(f->MenuHerkunftZuweisen->menuAction()->isVisible());
    QStringList ziele;
    QAction *nachK = nullptr;
    for (QAction *a : f->MenuHerkunftZuweisen->actions()) {
        ziele << a->text();
        // The menu entries carry the ID of the target account as their data. The action has to be
        // looked up by it, as the order and the labels depend on the accounts that exist.
        if (a->data().toInt() == int(K))
            nachK = a;
    }
    // The account being shown is not offered as its own target.
    EXPECT_EQ(ziele, (QStringList{"Konto K", "Online O"}));
    ASSERT_NE(nachK, nullptr);
    nur(f, 5);
    nachK->trigger();
    EXPECT_EQ(f->view()->rowCount(), 0) << "the moved payment leaves the list";
    EXPECT_EQ(anzahl("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = 5"), int(K));
    // Removing a lock that does not exist gives false, so this confirms that the move released the
    // payment it had locked. The deletion test checks its locks in the same way.
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_PAYMENTS", 5)) << "the lock went";

    f->KontoArtWaehlen(bktOfflinekonto);
    EXPECT_FALSE(f->MenuHerkunftZuweisen->menuAction()->isVisible());
    // Payment 6, booked on K from the start, and payment 5, which was moved there.
    EXPECT_EQ(f->view()->rowCount(), 2);
}

TEST_F(ZahlungsListe, DeletingAsksFirstThenKeepsItsGuardsLocksAndTheEvent)
{
    const QString frage = QStringLiteral(
        "Das Löschen einer Zahlung kann Auswirkungen auf den Zahlungsstatus der Rechnung(en) bzw. der Gutschrift(en) haben, "
        "falls die Zahlung für deren Ausgleich verwendet worden war.\n\r\n\rMöchten Sie die ausgewählte Zahlung wirklich löschen?");
    vorgang(3, 1, 100.00, QStringLiteral("RE-1"), 30);
    const int a = zahlung(1, 50), b = zahlung(2, 50);
    // The invoice of 100 is paid in two halves: a as a regular part (6) and b as the final payment
    // (7). This difference decides below which of them may be deleted while the invoice counts as
    // fully paid (30).
    position(a, 6, 50, 1);
    position(b, 7, 50, 1);
    zahlung(3, 12.5, 2, K, QDateTime(QDate(2016, 3, 2), QTime(8, 0)));
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    host.show();
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    ASSERT_EQ(f->view()->rowCount(), 3);
    // F4 on the grid, as a person deletes.
    const auto loeschen = [&] { QTest::keyClick(f->grid()->body(), Qt::Key_F4); };

    // The question comes first; "Nein" (and any answer but "Ja") keeps the payment.
    for (int antwort : {int(ferolt::ui::ButtonNo), int(ferolt::ui::ButtonCancel)}) {
        nur(f, 3);
        dialoge->clear();
        // The answer has to be queued before the key is pressed, because the question is asked and
        // answered inside the key press.
        dialoge->queue(antwort);
        loeschen();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().text, frage);
        EXPECT_EQ(dialoge->last().caption, "Frage...");
        EXPECT_EQ(dialoge->last().buttons, (QList<int>{ferolt::ui::ButtonYes, ferolt::ui::ButtonNo}));
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 3"), 1);
        EXPECT_EQ(f->view()->rowCount(), 3);
    }

    // D1: the regular part of a fully paid invoice stays; after the question only the hint.
    nur(f, a);
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    loeschen();
    // Two dialogs: the question and then the refusal. The guard is checked after the confirmation,
    // and both payment lines have to be left as they were.
    ASSERT_EQ(dialoge->requests().size(), 2);
    EXPECT_EQ(dialoge->requests().first().text, frage);
    EXPECT_TRUE(dialoge->last().text.startsWith("Die ausgewählte Zahlung kann nicht gelöscht werden"));
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS"), 2);
    EXPECT_EQ(f->view()->rowCount(), 3);

    // Held by another user: the question, then the lock message; it stays.
    auto andere = datenbank.attachAnother();
    {
        TBenutzerDatensatzSperrung fremd(andere.get());
        // A result of 0 means the foreign session got the lock itself. Without that, the deletion
        // below would succeed and the case would test nothing.
        ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 3, QStringLiteral("MOV_PAYMENTS"), false, false), 0);
        nur(f, 3);
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonYes);
        loeschen();
        EXPECT_GE(dialoge->requests().size(), 2);
        EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 3"), 1);
        // Given back explicitly, since the same payment has to be free for the deletion that
        // follows.
        fremd.LoescheSperrDatensatz(3, QStringLiteral("MOV_PAYMENTS"));
    }
    // Free and confirmed: gone, with nothing said after the question.
    nur(f, 3);
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    loeschen();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, frage);
    // A new transaction reads the result, so the count does not rest on what the earlier one saw
    // while the page was deleting.
    trans->commit();
    trans->start();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 3"), 0);
    EXPECT_EQ(f->view()->rowCount(), 2);
    EXPECT_FALSE(dm->LoescheSperrDatensatz("MOV_PAYMENTS", 3));

    // The final payment may go once confirmed: the invoice is partly paid again.
    nur(f, b);
    dialoge->queue(ferolt::ui::ButtonYes);
    loeschen();
    trans->commit();
    trans->start();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 1);
    // Payment a still covers 50 of the 100, so the invoice goes from fully paid (30) back to
    // partly paid (20).
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 1"), 20);
    EXPECT_EQ(f->view()->rowCount(), 1);
}

// A dollar payment at its own rate carries its exchange difference beside the final payment: the
// final payment of a fully paid invoice is deleted with it, by F4 and "Ja".
TEST_F(ZahlungsListe, AFinalPaymentWithItsExchangeDifferenceIsDeletedFromTheList)
{
    vorgang(3, 1, 100.00, QStringLiteral("RE-1"), 30);
    const int anzahlung = zahlung(1, 50), schluss = zahlung(2, 53);
    position(anzahlung, 6, 50, 1);
    // The payment of 53 is made up of 50 that settle the invoice and 3 of exchange difference,
    // held as separate lines of the same payment. Both have to go with it, which the count of its
    // lines checks below.
    schlusszahlungMitDifferenz(schluss, 50, 1, 3);
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(aktiv());
    nur(f, schluss);
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    QTest::keyClick(f->grid()->body(), Qt::Key_F4);
    // A single request means the question was all that was asked. A second one would be the
    // refusal that a regular part of a paid invoice gets.
    ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->last().text.toStdString();
    trans->commit();
    trans->start();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 2"), 0);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 2"), 0);
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 1"), 20);
    EXPECT_EQ(f->view()->rowCount(), 1);
}

TEST_F(ZahlungsListe, LinesOfTheFocusedPaymentAndOfAGroupRow)
{
    vorgang(3, 1, 100.00, QStringLiteral("RE-1"));
    vorgang(4, 2, 30.00, QStringLiteral("GU-2"));
    sql("update MOV_INVOICES set NAME1 = 'Weber', NAME2 = 'Klara' where ID = 1");
    sql("update MOV_CREDITS set NAME1 = 'Lang', NAME2 = 'Otto' where ID = 2");
    const int a = zahlung(1, 100);
    position(a, 6, 98, 1);
    position(a, 2, 2, 1);
    const int b = zahlung(2, 30, 2, K, QDateTime(QDate(2016, 3, 2), QTime(9, 0)));
    // The payment for the credit passes 0 as the invoice and 2 as the credit. That is what makes
    // the table switch its heading and names further down.
    position(b, 6, 30, 0, 2);
    sql("update MOV_PAYMENT_POSITIONS set USERNAME = 'hh', PAYMENT_DATE = '2016-03-04 10:00:00'");
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    host.show();
    // The lines stand in their group box, with the legend of the state signs below them.
    EXPECT_EQ(f->GruppePositionen->title(), "Zahlungspositionen der ausgewählten Zahlung");
    EXPECT_TRUE(f->LabelLegende->text().startsWith("Zuordnungsstatus:"));
    for (const char *wort : {"vollständig zugeordnet", "nicht zugeordnet", "teilweise zugeordnet"})
        EXPECT_TRUE(f->LabelLegende->text().contains(QString::fromUtf8(wort))) << wort;
    QStringList kopf;
    for (int s = 0; s < f->PositionenTabelle->columnCount(); ++s)
        kopf << f->PositionenTabelle->horizontalHeaderItem(s)->text();
    EXPECT_EQ(kopf, (QStringList{"SB Name", "Zahlungsdatum", "Betrag", "Art", "Rechnung Nr.", "Name", "Vorname"}));

    // A click on a payment shows its lines.
    const auto klicken = [&](int id) {
        const int z = zeileZu(f, id);
        ASSERT_GE(z, 0);
        f->view()->clearSelection();
        f->view()->setFocusedRowIndex(z);
        f->view()->selectRow(z, true);
    };
    // A cell without an item reads as empty text, so the comparison still names all columns
    // instead of following a null pointer.
    const auto zeile = [&](int z) {
        QStringList werte;
        for (int s = 0; s < f->PositionenTabelle->columnCount(); ++s)
            werte << (f->PositionenTabelle->item(z, s) ? f->PositionenTabelle->item(z, s)->text() : QString());
        return werte;
    };
    klicken(a);
    ASSERT_EQ(f->PositionenTabelle->rowCount(), 2);
    EXPECT_EQ(zeile(0), (QStringList{"hh", "04.03.2016", "98,00 €", BetragsArtZuText(6), "RE-1", "Weber", "Klara"}));
    EXPECT_EQ(zeile(1).at(3), BetragsArtZuText(2));
    klicken(b);
    ASSERT_EQ(f->PositionenTabelle->rowCount(), 1);
    // The heading follows the focused payment: with a payment of a credit the number column no
    // longer speaks of an invoice.
    EXPECT_EQ(f->PositionenTabelle->horizontalHeaderItem(4)->text(), "Gutschrift Nr.");
    EXPECT_EQ(zeile(0), (QStringList{"hh", "04.03.2016", "30,00 €", BetragsArtZuText(6), "GU-2", "Lang", "Otto"}));

    // Grouped by type: the group row shows its first payment's lines.
    f->view()->groupBy(f->view()->columnByFieldName("PAYMENT_TYPE"));
    f->view()->expandAll();
    int gruppe = -1;
    // Looks for the group row directly above payment a, as the order of the groups is not taken
    // for granted. The bound on i + 1 keeps a group in the last row from reading past the end.
    for (int i = 0; i < f->view()->rowCount(); ++i)
        if (f->view()->rowKind(i) == grid::RowKind::Group && i + 1 < f->view()->rowCount() && feld(f, i + 1, "ID").toInt() == a)
            gruppe = i;
    ASSERT_GE(gruppe, 0);
    f->view()->setFocusedRowIndex(gruppe);
    // Called directly, so the check does not depend on the focus change having refreshed the
    // table. The group row has no payment of its own; the two lines are those of payment a.
    f->PositionenAnzeigen();
    EXPECT_EQ(f->PositionenTabelle->rowCount(), 2);
}

// The lines are read when a payment is focused: a line another workstation booked on a listed
// payment after the page was opened shows when the person moves to that payment with the keys.
TEST_F(ZahlungsListe, TheFocusedPaymentShowsTheLinesItHasNow)
{
    vorgang(3, 1, 140.00, QStringLiteral("RE-1"));
    const int a = zahlung(1, 100, 1, K, QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
    position(a, 6, 100, 1);
    const int b = zahlung(2, 40, 1, K, QDateTime(QDate(2016, 3, 2), QTime(9, 0)));
    position(b, 6, 38, 1);
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(aktiv());
    // Opening the page focuses the first payment, so its line is there without a click.
    ASSERT_EQ(feld(f, f->view()->focusedRowIndex(), "ID").toInt(), a);
    ASSERT_EQ(f->PositionenTabelle->rowCount(), 1);

    // Booked past the page, as another workstation would do it: the list is not refreshed, and
    // only the move of the focus can bring the new line into the table.
    position(b, 1, 2, 1);
    festschreiben();
    QTest::keyClick(f->grid()->body(), Qt::Key_Down);
    ASSERT_EQ(feld(f, f->view()->focusedRowIndex(), "ID").toInt(), b);
    ASSERT_EQ(f->PositionenTabelle->rowCount(), 2);
    EXPECT_EQ(f->PositionenTabelle->item(0, 2)->text(), "38,00 €");
    EXPECT_EQ(f->PositionenTabelle->item(1, 2)->text(), "2,00 €");
    EXPECT_EQ(f->PositionenTabelle->item(1, 3)->text(), BetragsArtZuText(1));

    // Back on the first payment: its one line, not the other's.
    QTest::keyClick(f->grid()->body(), Qt::Key_Up);
    ASSERT_EQ(f->PositionenTabelle->rowCount(), 1);
    EXPECT_EQ(f->PositionenTabelle->item(0, 2)->text(), "100,00 €");
}

// The state column shows the signs the other lists show for open, partly and fully done, and
// no column heading a person sees is a field's name.
TEST_F(ZahlungsListe, TheStateColumnShowsItsSignsAndNoHeadingIsAFieldName)
{
    vorgang(3, 1, 100.00, QStringLiteral("RE-1"));
    const int offen = zahlung(1, 40);
    const int teilweise = zahlung(2, 50);
    position(teilweise, 6, 20, 1);
    const int voll = zahlung(3, 30);
    position(voll, 6, 30, 1);
    // The states are written directly, so this tests how a state is displayed and not how it is
    // worked out from the lines.
    sql("update MOV_PAYMENTS set ASSIGNEMENT_STATE = 10 where ID = 1");
    sql("update MOV_PAYMENTS set ASSIGNEMENT_STATE = 20 where ID = 2");
    sql("update MOV_PAYMENTS set ASSIGNEMENT_STATE = 30 where ID = 3");
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *status = v->columnByFieldName("ASSIGNEMENT_STATE");
    ASSERT_TRUE(status->visible());
    // The column has no caption because it shows nothing but a sign. That also keeps it clear of
    // the loop at the end, where no visible caption may equal its field name.
    EXPECT_EQ(status->caption(), QString());
    const struct
    {
        int id;
        QString zeichen;
    } faelle[] = {{offen, ZustandsZeichenOffen()}, {teilweise, ZustandsZeichenTeilweise()}, {voll, ZustandsZeichenVollstaendig()}};
    for (const auto &fall : faelle) {
        const int z = zeileZu(f, fall.id);
        ASSERT_GE(z, 0);
        EXPECT_EQ(v->displayText(z, status), fall.zeichen) << fall.id;
        EXPECT_FALSE(fall.zeichen.isEmpty());
    }
    for (grid::GridColumn *c : v->columns())
        if (c->visible())
            EXPECT_NE(c->caption(), c->fieldName()) << c->fieldName().toStdString();
}

TEST_F(ZahlungsListe, EachActionWithoutItsRightChangesNothing)
{
    // 12 - 2 is account 10, Konto K. Payment 1 is on another account than the one shown later, so
    // the preview must not contain it.
    zahlung(1, 40, 1, 12 - 2);
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (12, 'Zwischen Z', 4, 1, 0)");
    zahlung(2, 40, 1, 12);
    festschreiben();
    int editor = 0;
    QVector<int> vorschau;
    // Stands in for the payment editor: it counts the calls, checks that an account is passed
    // along, and reports the given payment as edited or 0 for a new one.
    zahlungsEditorAufruf() = [&](std::int32_t id, std::int32_t konto) {
        ++editor;
        EXPECT_GT(konto, 0);
        return id > 0 ? id : 0;
    };
    outputHooks().ListenVorschauAnzeigen = [&](db::FbTransaction *, db::DataSet *c, db::DataSet *q, memtable::MemTable *,
                                               TAuswertungsDatenArt art, TAuswertungsArt, const TReferenzIDs &ids) {
        // The payments are recorded only when the call is for payments and brings at least one
        // dataset. Any other call empties the list and so fails the comparison below.
        vorschau = art == adaZahlungen && (c || q) ? QVector<int>(ids.cbegin(), ids.cend()) : QVector<int>{};
        return 1;
    };
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    f->KontoArtWaehlen(bktZwischenkonto);
    ASSERT_EQ(f->view()->rowCount(), 1);
    QAction *nachK = nullptr;
    for (QAction *a : f->MenuHerkunftZuweisen->actions())
        if (a->data().toInt() == int(K))
            nachK = a;
    ASSERT_NE(nachK, nullptr);
    // Four rights refuse five actions: moving a payment to another account is covered by one of
    // these and needs no further entry.
    verboten = QStringList{"xZahlungen_Neu", "xZahlungen_Bearbeiten", "xZahlungen_Loeschen", "xZahlungen_ListeDrucken"};
    nur(f, 2);
    for (QAction *a : {f->ActionNeu, f->ActionBearbeiten, f->ActionLoeschen, f->ActionKontoauszug, nachK}) {
        dialoge->clear();
        a->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1) << a->text().toStdString();
        EXPECT_EQ(dialoge->last().caption, "Fehlende Rechte...");
    }
    EXPECT_EQ(editor, 0);
    EXPECT_TRUE(vorschau.isEmpty());
    EXPECT_EQ(anzahl("select BANKING_ACCOUNTID from MOV_PAYMENTS where ID = 2"), 12);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS"), 2);

    // With the rights: the editor for new and focused payments, the preview of the listed ones.
    verboten.clear();
    dialoge->clear();
    f->ActionNeu->trigger();
    f->ActionBearbeiten->trigger();
    EXPECT_EQ(editor, 2);
    f->ActionKontoauszug->trigger();
    // The interim account is shown, so its one payment is listed and handed to the preview.
    EXPECT_EQ(vorschau, (QVector<int>{2}));
    // TearDown does not empty this hook, and the lambda refers to a local variable of the test, so
    // it has to be removed here.
    outputHooks().ListenVorschauAnzeigen = {};
    // Without an editor: the hint.
    zahlungsEditorAufruf() = {};
    dialoge->clear();
    f->ActionBearbeiten->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1);
    // With the right in place but no editor set, a dialog still appears; its caption shows that it
    // is not the one about missing rights.
    EXPECT_NE(dialoge->last().caption, "Fehlende Rechte...");
}

TEST_F(ZahlungsListe, F2F3AndF4RunTheirActionsAndTheStatementIsAFurtherFunction)
{
    zahlung(1, 40);
    festschreiben();
    QVector<int> editor;
    // Records the payment ID instead of counting: 0 stands for a new payment and 1 for the focused
    // one, so the order of the two keys shows in the list.
    zahlungsEditorAufruf() = [&](std::int32_t id, std::int32_t) {
        editor << id;
        return -2;
    };
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->view()->rowCount(), 1);

    // The bottom bar: the three actions and "Weitere Funktionen"; the statement drops down from it.
    QStringList knoepfe;
    for (QPushButton *b : f->findChildren<QPushButton *>())
        if (!b->text().isEmpty())
            knoepfe << b->text();
    EXPECT_FALSE(knoepfe.contains("Kontoauszug...")) << knoepfe.join('|').toStdString();
    ASSERT_NE(f->furtherFunctionsAction(), nullptr);
    EXPECT_EQ(f->furtherFunctionsAction()->toolTip(), "Klicken Sie hier, um auf weitere\nFunktionen zugreifen zu können.");
    QStringList weitere;
    for (QAction *a : f->furtherFunctionsMenu()->actions())
        weitere << a->text();
    EXPECT_EQ(weitere, (QStringList{"Kontoauszug...", "Herkunft zuweisen"}));
    // The grid's menu: the row's actions, a line, moving to another account.
    QStringList menue;
    for (QAction *a : f->popupMenu()->actions())
        menue << (a->isSeparator() ? QStringLiteral("|") : a->text());
    EXPECT_EQ(menue, (QStringList{"Bearbeiten...", "Löschen", "|", "Herkunft zuweisen"}));
    // Moving to another account is offered for interim accounts only, from the first showing on.
    EXPECT_EQ(f->KontoArtAuswahl->currentText(), "Bankkonten");
    // The menus above still list the entry, since a hidden action remains part of its menu.
    // Whether it is offered has to be read from its visibility.
    EXPECT_FALSE(f->MenuHerkunftZuweisen->menuAction()->isVisible());

    ASSERT_TRUE(aktiv());
    QWidget *liste = f->grid()->body()->viewport();
    liste->setFocus();
    nur(f, 1);
    QTest::keyClick(liste, Qt::Key_F2);
    QTest::keyClick(liste, Qt::Key_F3);
    EXPECT_EQ(editor, (QVector<int>{0, 1}));
    dialoge->clear();
    // No answer is queued, so the question does not come back with "Ja" and the payment must stay.
    QTest::keyClick(liste, Qt::Key_F4);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, ferolt::payments::texte::ZahlungLoeschenFrage);
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENTS where ID = 1"), 1) << "the question was not answered with Ja";
    // The old keys do nothing any more.
    dialoge->clear();
    QTest::keyClick(liste, Qt::Key_Insert);
    QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(editor.size(), 2);
    EXPECT_TRUE(dialoge->requests().isEmpty());
}

TEST_F(ZahlungsListe, ColumnsInTheirOrderAndTheClerkAndPayerInTheChooser)
{
    zahlung(1, 40);
    sql("update MOV_PAYMENTS set USERID = 7, RECIPIENT_CONTRACTEE = 'Meier KG' where ID = 1");
    festschreiben();
    // The users as the logon reads them.
    TGlobal &g = *Global();
    // The user list is a global that this test fills itself. It has to be empty beforehand, as it
    // is reset and not restored afterwards.
    ASSERT_FALSE(g.glBenutzerListe);
    g.glBenutzerListe = asService(new TBenutzerListe);
    // Serves as a scope guard: the int has no meaning, but its deleter resets the global user list
    // on every way out of the test, also when an assertion ends it early.
    const std::unique_ptr<int, std::function<void(int *)>> freigeben(new int(0), [&g](int *p) {
        g.glBenutzerListe.reset();
        delete p;
    });
    g.glBenutzerListe->BenutzerListeAktualisieren(trans.get());
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    // The account bar names the kind and the account.
    QStringList leiste;
    // "Konto:" is collected too although it is not expected, so a label of that wording on the
    // page would make the comparison fail.
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->text() == "Kontoart:" || l->text() == "Kontoauswahl:" || l->text() == "Konto:")
            leiste << l->text();
    EXPECT_EQ(leiste, (QStringList{"Kontoart:", "Kontoauswahl:"}));
    grid::GridView *v = f->view();
    QStringList sichtbar;
    for (grid::GridColumn *c : v->visibleColumns())
        sichtbar << c->caption();
    // The first, empty caption is the state column. The clerk and the payer must be missing here,
    // as they start hidden.
    EXPECT_EQ(sichtbar, (QStringList{QString(), "Zahlungstyp", "Betrag", "nicht zugeordnet", "Zahlungsdatum", "Zahlungstext",
                                     "Belegnummer", "Saldo"}));
    const struct
    {
        const char *feld;
        const char *titel;
        const char *text;
    } angeboten[] = {{"USERID", "SB Name", "Hans Huber"}, {"RECIPIENT_CONTRACTEE", "Empfänger / Auftraggeber", "Meier KG"}};
    for (const auto &a : angeboten) {
        grid::GridColumn *c = v->columnByFieldName(QString::fromLatin1(a.feld));
        ASSERT_NE(c, nullptr) << a.feld;
        EXPECT_FALSE(c->visible()) << a.feld;
        EXPECT_TRUE(c->visibleForCustomization()) << a.feld;
        EXPECT_EQ(c->caption(), QString::fromUtf8(a.titel));
        // Made visible before its text is read, as a person would do it in the chooser. The clerk
        // column has to turn the stored user ID into the name from the loaded user list.
        c->setVisible(true);
        EXPECT_EQ(v->displayText(zeileZu(f, 1), c), QString::fromUtf8(a.text)) << a.feld;
    }
}

TEST_F(ZahlungsListe, AmountsInTheFirmsCurrencyWithTwoPlacesWhateverPlacesItsPricesHave)
{
    // A firm in Swiss francs whose prices carry four places.
    datenbank.connection().executeImmediate("update SUP_CURRENCIES set CURRENCY = 'CHF', CURRENCY_CODE = 'CHF' where ID = 1");
    datenbank.connection().executeImmediate("update or insert into SYS_SETTINGS_GLOBAL (ID, SETTING_VALUE) values (508, '4')");
    // Currency and settings are held in session data, so it is released and loaded again after the
    // tables were changed. Loading reports success with 0.
    ferolt::lookups::releaseSessionData(*Global());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID = 1;
    vorgang(3, 1, 100.00, QStringLiteral("RE-1"));
    zahlung(1, 40.5);
    position(1, 6, 25.25, 1);
    // 40.50 less the assigned 25.25 leaves 15.25, set by hand. The amounts shown need two places
    // even though the prices of this firm have four.
    sql("update MOV_PAYMENTS set UNASSIGNED_AMOUNT = 15.25 where ID = 1");
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    f->Filtern(TZeitraumGrenzen{});
    ASSERT_EQ(f->view()->rowCount(), 1);
    grid::GridView *v = f->view();
    EXPECT_EQ(v->displayText(0, v->columnByFieldName("AMOUNT_LC")), "40,50 CHF");
    EXPECT_EQ(v->displayText(0, v->columnByFieldName("UNASSIGNED_AMOUNT")), "15,25 CHF");
    EXPECT_EQ(f->LabelEinnahmen->text(), "40,50 CHF (15,25 CHF nicht zugeordnet)");
    EXPECT_EQ(f->LabelEndsaldo->text(), "40,50 CHF");
    nur(f, 1);
    f->PositionenAnzeigen();
    ASSERT_EQ(f->PositionenTabelle->rowCount(), 1);
    EXPECT_EQ(f->PositionenTabelle->item(0, 2)->text(), "25,25 CHF");
}

TEST_F(ZahlungsListe, APaymentWhoseInvoiceAnotherUserHoldsStaysAndTheErrorSaysSo)
{
    vorgang(3, 1, 100.00, QStringLiteral("RE-1"), 20);
    const int a = zahlung(1, 50);
    position(a, 6, 50, 1);
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(aktiv());
    auto andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    // The other session holds the invoice and not the payment. The payment itself can be locked,
    // and the deletion fails only at the invoice whose state it would have to change.
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("MOV_INVOICES"), false, false), 0);
    nur(f, a);
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    QTest::keyClick(f->grid()->body(), Qt::Key_F4);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().text, "Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!");
    EXPECT_EQ(dialoge->last().caption, "Anwendungsfehler...");
    fremd.LoescheSperrDatensatz(1, QStringLiteral("MOV_INVOICES"));
    // After the failed deletion the line and the invoice state have to be unchanged; a new
    // transaction shows that nothing of a half-done deletion was stored.
    trans->commit();
    trans->start();
    EXPECT_EQ(anzahl("select count(*) from MOV_PAYMENT_POSITIONS where PAYMENTID = 1"), 1);
    EXPECT_EQ(anzahl("select PAYMENT_STATE from MOV_INVOICES where ID = 1"), 20);
}

TEST_F(ZahlungsListe, TheStatementAsksForThePeriodOverviewTemplatesOfPayments)
{
    zahlung(1, 40);
    festschreiben();
    int aufrufe = 0;
    // Both start as "no value given", so a hook that is not called, or is called with other kinds,
    // cannot pass the comparisons.
    TAuswertungsDatenArt datenArt = adaKeineAngabe;
    TAuswertungsArt auswertung = aaKeineAngabe;
    outputHooks().ListenVorschauAnzeigen = [&](db::FbTransaction *, db::DataSet *, db::DataSet *, memtable::MemTable *,
                                               TAuswertungsDatenArt art, TAuswertungsArt aa, const TReferenzIDs &) {
        ++aufrufe;
        datenArt = art;
        auswertung = aa;
        return 1;
    };
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    // "Weitere Funktionen" → "Kontoauszug...".
    QAction *auszug = nullptr;
    for (QAction *a : f->furtherFunctionsMenu()->actions())
        if (a->text() == "Kontoauszug...")
            auszug = a;
    ASSERT_NE(auszug, nullptr);
    auszug->trigger();
    // Removed before the checks, since the lambda writes to local variables of this test.
    outputHooks().ListenVorschauAnzeigen = {};
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(datenArt, adaZahlungen);
    EXPECT_EQ(auswertung, aaZeitraumuebersicht) << "the templates of a payments list are period overviews";
}

TEST_F(ZahlungsListe, TheLegendShowsAllThreeStatesOnTheMainWindowsFirstSize)
{
    zahlung(1, 40);
    festschreiben();
    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    // The page in the work area of a main window of 1024 points, as it first opens.
    host.layout()->setSizeConstraint(QLayout::SetNoConstraint);
    host.setMinimumSize(0, 0);
    host.resize(830, 620);
    host.show();
    // Showing and resizing take effect through events, so they are processed before the label is
    // measured.
    QApplication::processEvents();
    QLabel *l = f->LabelLegende;
    ASSERT_TRUE(l->isVisible());
    for (const char *wort : {"vollständig zugeordnet", "nicht zugeordnet", "teilweise zugeordnet"})
        EXPECT_TRUE(l->text().contains(QString::fromUtf8(wort))) << wort;
    // A wrapping label needs the height that belongs to its current width, a single-line one that
    // of its size hint. For the latter the width is checked as well, because its text would be cut
    // at the side.
    const int noetig = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
    EXPECT_GE(l->height(), noetig);
    if (!l->wordWrap())
        EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width()) << "the legend is cut off";
}

TEST_F(ZahlungsListe, AFirmThatStartsOnInterimAccountsIsOfferedToMoveItsPaymentsAtOnce)
{
    sql("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (12, 'Zwischen Z', 4, 1, 0)");
    zahlung(1, 40, 1, 12);
    festschreiben();
    // The firm's setting: the payments overview starts on interim accounts.
    TGrundEinstellungen *g = Global()->glKonfiguration->GrundEinstellungen();
    const TBankkontoTyp vorher = g->StandardKontoartFuerZahlungsuebersicht;
    g->StandardKontoartFuerZahlungsuebersicht = bktZwischenkonto;
    TFR_Zahlungseingaenge01 *f = anzeigen();
    // The setting is read while the page opens and is global, so it is put back at once, before an
    // assertion can end the test.
    g->StandardKontoartFuerZahlungsuebersicht = vorher;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->KontoArtAuswahl->currentText(), "Zwischenkonten");
    EXPECT_EQ(f->KontoAuswahl->currentText(), "Zwischen Z");
    ASSERT_EQ(f->view()->rowCount(), 1);
    EXPECT_EQ(f->view()->displayText(0, f->view()->columnByFieldName("PAYMENT_TYPE")), "Einnahme");
    EXPECT_TRUE(f->MenuHerkunftZuweisen->menuAction()->isVisible());
    QStringList ziele;
    for (QAction *a : f->MenuHerkunftZuweisen->actions())
        ziele << a->text();
    EXPECT_EQ(ziele, (QStringList{"Konto K", "Kasse C"}));

    // The person picks "Bankkonten" in the kind picker: its account, and nothing to move.
    f->KontoArtAuswahl->setFocus();
    // Home picks the first entry of the combo box by key, so the change runs through the picker
    // itself and not through KontoArtWaehlen as in other tests.
    QTest::keyClick(f->KontoArtAuswahl, Qt::Key_Home);
    EXPECT_EQ(f->KontoArtAuswahl->currentText(), "Bankkonten");
    EXPECT_EQ(f->KontoAuswahl->currentText(), "Konto K");
    EXPECT_EQ(f->view()->rowCount(), 0);
    EXPECT_FALSE(f->MenuHerkunftZuweisen->menuAction()->isVisible());
}

// Every balance of the page is the sum of the account's payments up to it in date and key order,
// whether the page holds all rows or reads them in buffers (above the grid-mode border), sorted
// by another column, and after a payment was added, changed and deleted before the others.
TEST_F(ZahlungsListe, EveryBalanceIsTheSumUpToItsPaymentAlsoInBuffersSortedAndAfterChangesBefore)
{
    // 4,100 payments whose dates run across the keys, some on one day; expenses among them, a
    // payment of another account and one of another type, neither counted.
    sql("execute block as declare i integer = 1; begin while (i <= 4100) do begin "
        "insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, CURRENCY, PAYMENT_DATE, "
        "ASSIGNEMENT_STATE, UNASSIGNED_AMOUNT) values (:i, iif(mod(:i, 7) = 0, 2, 1), 10, 10.25 + mod(:i * 37, 90), "
        "10.25 + mod(:i * 37, 90), 1, dateadd(mod(:i * 53, 400) day to timestamp '2015-01-01 09:00'), 10, 0); "
        "i = i + 1; end end");
    zahlung(9001, 1000, 1, C, QDateTime(QDate(2015, 1, 1), QTime(8, 0)));
    zahlung(9002, 1000, 0, K, QDateTime(QDate(2015, 1, 1), QTime(8, 0)));
    festschreiben();
    // Gives the expected balance by payment ID. Payments before von are left out of the result but
    // stay in the running sum, so the first one returned already includes them. CALCAMOUNT_LC is
    // added as it is for income and expense alike, so it has to carry its own sign.
    const auto erwartet = [&](const QDateTime &von) {
        std::map<int, double> saldo;
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select ID, PAYMENT_DATE, CALCAMOUNT_LC from MOV_PAYMENTS where BANKING_ACCOUNTID = %1 "
                                  "and PAYMENT_TYPE in (1, 2) order by PAYMENT_DATE, ID")
                       .arg(int(K));
        double s = 0;
        for (q.open(); !q.eof(); q.next()) {
            s += q.fieldByIndex(2).asDouble();
            if (!von.isValid() || q.fieldByIndex(1).asDateTime() >= von)
                saldo[q.fieldByIndex(0).asInteger()] = s;
        }
        return saldo;
    };
    // The shown rows: each balance as expected, and in date order the rows in the order expected.
    const auto pruefen = [&](TFR_Zahlungseingaenge01 *f, const QDateTime &von, bool datumsfolge, const char *fall) {
        const std::map<int, double> saldo = erwartet(von);
        std::vector<std::pair<QDateTime, int>> folge;
        int daten = 0;
        for (int i = 0; i < f->view()->rowCount(); ++i) {
            if (f->view()->rowKind(i) != grid::RowKind::Data)
                continue;
            ++daten;
            const int id = feld(f, i, "ID").toInt();
            // A row that is not expected, such as the payment on account C or the one of type 0,
            // ends the check here instead of being compared with a missing entry.
            ASSERT_TRUE(saldo.count(id)) << fall << ": " << id;
            EXPECT_NEAR(feld(f, i, "SALDO").toDouble(), saldo.at(id), 0.001) << fall << ": payment " << id;
            folge.emplace_back(feld(f, i, "PAYMENT_DATE").toDateTime(), id);
        }
        // Keeps the check from passing on a list that is empty or nearly so.
        EXPECT_GE(daten, 100) << fall;
        if (datumsfolge)
            EXPECT_TRUE(std::is_sorted(folge.begin(), folge.end())) << fall;
    };

    TFR_Zahlungseingaenge01 *f = anzeigen();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->view()->gridMode()) << "above the border the page reads buffers";
    pruefen(f, {}, true, "every payment");

    // Added before all others, one changed in amount and moved back, one deleted.
    zahlung(5001, 500, 1, K, QDateTime(QDate(2014, 12, 31), QTime(9, 0)));
    // Payment 40 becomes an expense and the earliest payment of all, one day before the new 5001.
    // Every later balance shifts, so a balance remembered from the first reading would be wrong in
    // all rows.
    sql("update MOV_PAYMENTS set AMOUNT_LC = 77.5, PAYMENT_TYPE = 2, PAYMENT_DATE = '2014-12-30 10:00:00' where ID = 40");
    sql("delete from MOV_PAYMENTS where ID = 401");
    festschreiben();
    f->FrameAktualisieren(4, 0);
    pruefen(f, {}, true, "after changes before the others");

    // Sorted by the amount: the database orders the rows the balances were summed for.
    f->grid()->clickHeader(f->view()->columnByFieldName(QStringLiteral("AMOUNT_LC")));
    // The balance belongs to the payment and not to its place on the screen: sorted by amount,
    // each row still shows its sum in date and key order. The row order itself is therefore not
    // checked.
    pruefen(f, {}, false, "sorted by amount");
    // With Ctrl the click takes the column out of the sorting, so the list is back in date order
    // for the last check.
    f->grid()->clickHeader(f->view()->columnByFieldName(QStringLiteral("AMOUNT_LC")), Qt::ControlModifier);

    // A period: its first row on top of the balance before it.
    const QDateTime von(QDate(2015, 6, 1), QTime(0, 0));
    f->Filtern(zeitraum(von.date(), QDate(2016, 12, 31)));
    pruefen(f, von, true, "a period");
}
