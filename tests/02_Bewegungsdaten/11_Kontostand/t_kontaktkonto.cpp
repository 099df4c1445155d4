/*
 * Checks the customer account end to end: the text describing a row, the view
 * VIE_CONTACT_ACCOUNTSTATE and the stored procedures that list the rows, the balances kept in
 * MOV_CONTACT_BALANCES, and the frame that shows them. The account tests share one demo company
 * for the whole suite, so a test that writes rows takes IDs of its own range and removes them
 * again. Typically a test writes documents by SQL, opens the frame, and compares what it shows
 * with what a separate transaction reads from the view. In the view a debt is negative and money
 * received positive, so a customer who owes nothing stands at 0.
 */
#include "ContactBalancesAnew.h"
#include "DemoCompany.h"
#include "RowsAsText.h"

#include "02_Bewegungsdaten/11_Kontostand/uFO_KontaktKontoAnzeigen01.h"
#include "02_Bewegungsdaten/11_Kontostand/uFR_KontaktKontoStatus01.h"
#include "02_Bewegungsdaten/11_Kontostand/uUN_KontaktKontoStatus.h"
#include "02_Bewegungsdaten/10_Zahlungen/uUN_ZahlungenBuchen.h"
#include "OwnTransactionRead.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QVBoxLayout>
#include <QAbstractButton>
#include <QApplication>
#include <memory>
#include <QLocale>
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

using namespace ferolt::contactaccount;

// ---- descriptions

namespace {

// One description case: the fields that decide the text, and the text expected from them. An ID of
// 0 stands for no such document.
struct Fall
{
    std::int16_t typ;
    int id;
    const char *nummer;
    int rechnung;
    const char *rechnungsNr;
    int gutschrift;
    int betragsTyp;
    // Filled for the two kinds of credit offset, 4 and 5, whose text names the day of the credit.
    QDateTime guthabenDatum;
    const char *erwartet;
};

} // namespace

TEST(KontaktKontoBeschreibung, EveryRowKindAndItsEdgeCases)
{
    // The time of day is there to show that the text takes over the date alone.
    const QDateTime mitZeit(QDate(2016, 3, 4), QTime(17, 45));
    const Fall faelle[] = {
        {0, 4, "RE-40003", 4, "", 0, 0, {}, "Rechnung Nr. RE-40003"},
        {0, 4, "", 4, "", 0, 0, {}, ""},                       // no number
        {0, 4, "RE-1", 0, "", 0, 0, {}, ""},                   // invoice ID 0
        {1, 7, "GU-1", 0, "", 7, 0, {}, "Gutschrift Nr. GU-1"},
        {1, 7, "GU-1", 0, "", 0, 0, {}, ""},
        {2, 9, "MA-60001", 5, "RE-40004", 0, 0, {}, "Mahnung Nr. MA-60001 zu Rechnung Nr. RE-40004"},
        {2, 9, "MA-60001", 5, "", 0, 0, {}, "Mahnung Nr. MA-60001"}, // no trailing blank
        {2, 0, "MA-60001", 5, "RE-40004", 0, 0, {}, ""},
        {3, 11, "RE-40003", 4, "RE-40003", 0, 6, {}, "Anzahlung zu Rechnung Nr. RE-40003"},
        {3, 11, "RE-40003", 4, "RE-40003", 0, 0, {}, "(keine Angabe)"},
        {3, 11, "", 0, "", 0, 5, {}, "Guthaben des Kunden"},
        {3, 11, "X-1", 4, "X-1", 8, 7, {}, "Schlusszahlung zu Rechnung Nr. X-1"}, // invoice wins over credit note
        {3, 11, "GU-1", 0, "", 8, 1, {}, "Skonto zu Gutschrift Nr. GU-1"},
        {3, 11, "RE-1", 4, "", 0, 8, {}, ""},
        {3, 11, "RE-1", 4, "", 0, 9, {}, ""},
        {4, 12, "RE-40003", 4, "", 0, 8, mitZeit, "Minderung des Guthabens vom 04.03.2016 zum Verrechnen mit Rechnung Nr. RE-40003"},
        {4, 12, "", 0, "", 0, 8, mitZeit, "Minderung des Guthabens vom 04.03.2016"},
        {5, 12, "RE-40003", 4, "", 0, 8, mitZeit, "Bei Rechnung Nr. RE-40003 verrechnetes Guthaben vom 04.03.2016"},
        {5, 12, "", 0, "", 0, 8, mitZeit, "Bei  verrechnetes Guthaben vom 04.03.2016"}, // two blanks kept
        {6, 1, "RE-1", 1, "RE-1", 0, 0, {}, ""},
        {-1, 1, "RE-1", 1, "RE-1", 0, 0, {}, ""},
    };
    for (const Fall &f : faelle) {
        TKontaktKontoDatensatz d;
        // Fields a case does not name keep the no-value constants set here, so the text cannot
        // depend on leftovers of the case before.
        KontaktKontoDatensatzInitialisieren(d);
        d.Typ = f.typ;
        d.QuellVorgangsID = f.id;
        // The literals hold UTF-8, so they are converted as such before the texts are compared.
        d.QuellVorgangsNummer = QString::fromUtf8(f.nummer);
        d.RechnungsID = f.rechnung;
        d.RechnungsNummer = QString::fromUtf8(f.rechnungsNr);
        d.GutschriftsID = f.gutschrift;
        d.BetragsTyp = std::int16_t(f.betragsTyp);
        d.DatumDesVerrechnetenGuthabens = f.guthabenDatum;
        EXPECT_EQ(KontaktKontoBeschreibungErmitteln(d), QString::fromUtf8(f.erwartet)) << f.typ << " " << f.nummer << " " << f.betragsTyp;
    }
    // A used record is reset to the no-value constants.
    TKontaktKontoDatensatz leer{0, 4, QStringLiteral("RE-1"), QDateTime::currentDateTime(), 4, QStringLiteral("RE-1"), 2, 3, 1, 9.5, 6, 9.5,
                                QDateTime::currentDateTime()};
    KontaktKontoDatensatzInitialisieren(leer);
    // The constant differs from 0 because 0 is a real kind, the invoice. A record reset to 0 would
    // describe itself as an invoice.
    for (std::int32_t v : {leer.Typ, leer.QuellVorgangsID, leer.RechnungsID, leer.GutschriftsID, leer.ZahlungsID, leer.KontaktID, leer.BetragsTyp})
        EXPECT_EQ(v, -1111);
    EXPECT_TRUE(leer.QuellVorgangsNummer.isEmpty());
    EXPECT_TRUE(leer.RechnungsNummer.isEmpty());
    EXPECT_FALSE(leer.QuellVorgangsDatum.isValid());
    EXPECT_FALSE(leer.DatumDesVerrechnetenGuthabens.isValid());
    EXPECT_DOUBLE_EQ(leer.Betrag, -1111.1111);
    EXPECT_DOUBLE_EQ(leer.Gezahlt, -1111.1111);
    // The reset kind matches no known one, so the text is empty rather than made up from
    // constants.
    EXPECT_TRUE(KontaktKontoBeschreibungErmitteln(leer).isEmpty());
}

TEST(KontaktKontoBeschreibung, GroupTextOfACustomer)
{
    // The arguments are number, last name and first name, and the text puts the first name in
    // front. Without a number nothing but "Kunde" is left, and the blank after the closing bracket
    // belongs to the text.
    EXPECT_EQ(TFR_KontaktKontoStatus01::GruppenText({}, {}, {}), QStringLiteral("Kunde"));
    EXPECT_EQ(TFR_KontaktKontoStatus01::GruppenText(QStringLiteral("K-10002"), {}, {}), QStringLiteral("Kunde Nr. K-10002"));
    EXPECT_EQ(TFR_KontaktKontoStatus01::GruppenText(QStringLiteral("K-10003"), QStringLiteral("Weber"), QStringLiteral("Klara")),
              QStringLiteral("Kunde Nr. K-10003 (Klara Weber) "));
}

// ---- the account on the demo company

class KontaktKonto : public ::testing::Test
{
protected:
    // The company is built once, as it is shared by all tests of the suite. Rows left behind by
    // one test are therefore seen by the next, which is why tests clean up or put values back.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        // The session data is read from the new database, so it is loaded only if the company
        // could be created; SetUp() then fails each test if it could not.
        if (firma->created())
            ferolt::lookups::loadSessionData(*Global());
    }
    static void TearDownTestSuite()
    {
        // The shared work area frame reads from the company's database, so it is released before
        // the company is deleted.
        KontaktKontoStatusFrameFreigeben();
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        // The whole set of output hooks is copied, so a test may replace any of them and
        // TearDown() puts them back in one step.
        ausgaben = outputHooks();
        firma->dialoge.clear();
    }
    void TearDown() override
    {
        // Releases the second workstation even when a failed ASSERT ended the test early;
        // otherwise its lock would hold the record against the following tests.
        anderswoFreigeben();
        outputHooks() = ausgaben;
        gridAktionsDienste().rechtErteilt = {};
    }
    // The connection of the running program. Frames without a host transaction and the helpers
    // below read through it.
    static db::FbConnection *verbindung() { return &firma->dm->IB_ConnectionMain; }
    static void sqlAusfuehren(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }
    // Searches all requests and not just the last one, as another message may follow; part of the
    // text is enough.
    static bool gemeldet(const QString &text)
    {
        for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
            if (r.text.contains(text))
                return true;
        return false;
    }
    // Another workstation holds the record.
    void anderswoBearbeitet(int id, const char *tabelle)
    {
        // The second connection is opened at the first use and kept, so several records can be
        // held at once.
        if (!zweite) {
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(firma->dm->IB_ConnectionMain.params());
            fremd = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
        }
        // A result of 0 means that the lock was obtained. The failing ASSERT leaves this helper
        // and not the test that called it.
        ASSERT_EQ(fremd->IstDatensatzInBearbeitung(nullptr, id, QLatin1String(tabelle), false, false), 0);
    }
    void anderswoFreigeben()
    {
        // The lock object works on the second connection, so it goes before the connection is
        // detached. All steps accept missing objects, so a test may call this itself and
        // TearDown() again after it.
        fremd.reset();
        if (zweite)
            zweite->detach();
        zweite.reset();
    }
    std::unique_ptr<db::FbConnection> zweite;
    // Declared after the connection it uses, so it is also destroyed before it.
    std::unique_ptr<TBenutzerDatensatzSperrung> fremd;
    static QVariant wert(const QString &select)
    {
        // Each value is read in a transaction of its own and therefore sees what has been
        // committed up to then, independent of any transaction a test holds open.
        return wertInEigenerTransaktion(verbindung(), select);
    }
    // The rows of the frame: description by kind and ID, and the sum of AMOUNT per contact.
    static QStringList beschreibungen(TFR_KontaktKontoStatus01 *f)
    {
        // Group rows are passed over because they carry a caption and no LABEL value.
        QStringList l;
        grid::GridView *v = f->view();
        grid::GridColumn *label = v->columnByFieldName(QStringLiteral("LABEL"));
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->rowKind(r) == grid::RowKind::Data)
                l << v->displayText(r, label);
        return l;
    }

    static testsupport::DemoCompany *firma;
    // Names of the rights refused at the moment; the hook set in SetUp() asks this list each time.
    QStringList verweigert;
    OutputHooks ausgaben;
};

testsupport::DemoCompany *KontaktKonto::firma = nullptr;

TEST_F(KontaktKonto, TheWorkAreaListsTheDemoCustomersWithTheirBalances)
{
    QWidget panel;
    QWidget *seite = KontaktKontoStatusFrameAnzeigen(&panel);
    ASSERT_NE(seite, nullptr);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    // The texts are read from the grid, so this covers the way from the view over the description
    // to the cell.
    const QStringList texte = beschreibungen(f);
    for (const char *t : {"Rechnung Nr. RE-40003", "Anzahlung zu Rechnung Nr. RE-40003", "Guthaben des Kunden",
                          "Rechnung Nr. RE-40004", "Mahnung Nr. MA-60001 zu Rechnung Nr. RE-40004", "Rechnung Nr. RE-40001",
                          "Schlusszahlung zu Rechnung Nr. RE-40001"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << "\n" << texte.join(QLatin1Char('\n')).toStdString();
    // The day of the offset credit is not fixed in the expectation, so these two texts are checked
    // around it.
    bool minderung = false, verrechnet = false;
    for (const QString &t : texte) {
        minderung |= t.startsWith(QStringLiteral("Minderung des Guthabens vom ")) && t.endsWith(QStringLiteral("zum Verrechnen mit Rechnung Nr. RE-40003"));
        verrechnet |= t.startsWith(QStringLiteral("Bei Rechnung Nr. RE-40003 verrechnetes Guthaben vom "));
    }
    EXPECT_TRUE(minderung);
    EXPECT_TRUE(verrechnet);
    // Only customers: the bank fee of the expense has no customer.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1 and CONTACTTYPE <> 1")).toInt(), 0);

    // Klara Weber's invoice is paid: her balance is 0; Müller's is minus RE-40003's open amount plus his credit left.
    const auto saldo = [](int kontakt) {
        return wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %1").arg(kontakt)).toDouble();
    };
    const int weber = wert(QStringLiteral("select CONTACTID from MOV_INVOICES where INVOICENO = 'RE-40001'")).toInt();
    EXPECT_NEAR(saldo(weber), 0.0, 0.005);
    const double brutto = wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_INVOICES where ID = 4")).toDouble();
    const double bezahlt = wert(QStringLiteral("select sum(AMOUNT) from MOV_PAYMENT_POSITIONS where INVOICEID = 4")).toDouble();
    // Contact 1 owes what is open of the invoice with ID 4, and the 30,00 of credit he has left
    // stands against it.
    EXPECT_NEAR(saldo(1), -(brutto - bezahlt) + 30.00, 0.005);
    // Money actually moved: the down payment, the advance payment and RE-40006 paid in full
    // (189.92), not the offset.
    EXPECT_NEAR(wert(QStringLiteral("select sum(PAID_AMOUNT_LC) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = 1")).toDouble(), 469.92, 0.005);

    // The sums say what they are: each customer's balance and the sum of all balances.
    grid::GridView *v = f->view();
    grid::GridColumn *betrag = v->columnByFieldName(QStringLiteral("AMOUNT"));
    // Amounts are formatted with the German locale, grouping points included, as 1.234,56 €, so
    // the whole caption can be compared as text.
    const auto euro = [](double x) { return QLocale(QLocale::German).toString(x, 'f', 2) + QStringLiteral(" €"); };
    int gruppen = 0;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group) {
            ++gruppen;
            // A group has two sums: the first is the balance, the second the money paid. The
            // caption is compared with the value the group itself holds.
            EXPECT_TRUE(v->groupCaption(r).contains(QStringLiteral("(Kontostand: ") + euro(v->groupSummaryValues(r).value(0).toDouble()) + QStringLiteral(", ")))
                << v->groupCaption(r).toStdString();
        }
    EXPECT_GE(gruppen, 2);
    const double alle = wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1")).toDouble();
    // The footer is compared with a sum the database works out, so a row the grid had left out
    // would show.
    EXPECT_EQ(v->footerTextForColumn(betrag), QStringLiteral("Summe aller Kontenstände: ") + euro(alle));
    // The work area is shared, so it is closed while the panel that hosts it still exists.
    KontaktKontoStatusFrameSchliessen();
}

// A free customer (no contact of the master data) who paid his invoice has nothing open: the
// payment line stands in his account beside the invoice, his balance and the sum of all balances
// are what a person adds from the documents.
TEST_F(KontaktKonto, AFreeCustomersPaymentStandsBesideHisInvoice)
{
    // The guard runs on every way out of the test, also after a failed ASSERT. The lines go before
    // the invoice they belong to.
    const auto aufraeumen = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 99900 and 99909"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID between 99900 and 99909"));
    });
    // Taken before the rows are written; the customer's balance is 0 in the end, so the sum of all
    // balances must be the same afterwards.
    const double alleVorher = wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1")).toDouble();
    // Paid in two: a down payment and the final payment, none of the lines with a contact of its own.
    sqlAusfuehren(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED, "
                                 "PAYMENT_STATE) values (99901, 'RE-99901', '2016-06-01', 0, 'Laufkunde Kranz', 59.5, 0, 30)"));
    // The two lines carry 0 and null as their contact. Both mean no contact of their own, and both
    // have to be found through the invoice: 20,00 and 39,50 make its 59,50.
    sqlAusfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values "
                                 "(99901, 99901, 0, 20, 6, '2016-06-02')"));
    sqlAusfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values "
                                 "(99902, 99901, null, 39.5, 7, '2016-06-03')"));
    // The final payment came in at another rate: its exchange difference is money paid that lowers nothing owed.
    sqlAusfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE, "
                                 "CLEARED_BALANCE_ID) values (99903, 0, null, 0.5, 10, '2016-06-03', 99902)"));
    const auto euro = [](double x) { return QLocale(QLocale::German).toString(x, 'f', 2) + QStringLiteral(" €"); };
    QWidget panel;
    ASSERT_NE(KontaktKontoStatusFrameAnzeigen(&panel), nullptr);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    const QStringList texte = beschreibungen(f);
    for (const char *t : {"Rechnung Nr. RE-99901", "Anzahlung zu Rechnung Nr. RE-99901", "Schlusszahlung zu Rechnung Nr. RE-99901"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << "\n" << texte.join(QLatin1Char('\n')).toStdString();
    grid::GridView *v = f->view();
    int gruppen = 0;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group && v->groupCaption(r).contains(QStringLiteral("Kranz"))) {
            ++gruppen;
            // The balance is 0, since the invoice is covered. The money paid is 60: 20,00 and
            // 39,50 from the lines and 0,50 of exchange difference.
            EXPECT_TRUE(v->groupCaption(r).contains(QStringLiteral("(Kontostand: ") + euro(0) + QStringLiteral(", ") + euro(60) + QStringLiteral(")")))
                << v->groupCaption(r).toStdString();
        }
    // One group for the customer: the invoice with contact 0 and the lines with 0 or null must not
    // fall apart into several.
    EXPECT_EQ(gruppen, 1);
    EXPECT_EQ(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("AMOUNT"))),
              QStringLiteral("Summe aller Kontenstände: ") + euro(alleVorher));
    KontaktKontoStatusFrameSchliessen();
    // The kept balances are the ones counted anew from the view.
    db::FbTransaction t(verbindung());
    t.start();
    // Both queries run in the same transaction, so they look at the same state of the database.
    EXPECT_EQ(zeilenAlsText(*verbindung(), t, testsupport::gehalteneKontostaende()),
              zeilenAlsText(*verbindung(), t, testsupport::neuGezaehlteKontostaende()));
    t.commit();
}

// The state columns read as the legend's signs and words, and the legend gives each sign.
TEST_F(KontaktKonto, TheStateColumnsAndTheLegendShowTheSameSignsAndWords)
{
    QWidget panel;
    ASSERT_NE(KontaktKontoStatusFrameAnzeigen(&panel), nullptr);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    // Changed while the frame is open. The frame is closed and shown again so that the new state
    // is read, and f is fetched anew as it may be another object.
    sqlAusfuehren(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 1 where INVOICENO = 'RE-40004'"));
    KontaktKontoStatusFrameSchliessen();
    ASSERT_NE(KontaktKontoStatusFrameAnzeigen(&panel), nullptr);
    f = KontaktKontoStatusArbeitsbereich();
    grid::GridView *v = f->view();
    // The texts expected for each code, by column. State 0 of an invoice reads as empty, so
    // ordinary invoices carry no sign.
    const QMap<QString, QMap<int, QString>> woerter = {
        {"PAYMENT_STATE", {{10, "○ offen"}, {20, "◐ teilweise bezahlt"}, {30, "● vollständig bezahlt"}}},
        {"INVOICE_STATE", {{0, ""}, {1, "✕ storniert"}}}};
    QSet<QString> gesehen;
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) != grid::RowKind::Data)
            continue;
        for (auto it = woerter.begin(); it != woerter.end(); ++it) {
            grid::GridColumn *c = v->columnByFieldName(it.key());
            ASSERT_NE(c, nullptr);
            const QVariant code = v->value(r, c);
            // Rows without such a state, where the column is null, have no word to check.
            if (code.isNull())
                continue;
            // A code missing from the table ends the test, so a new state has to be added here and
            // to the legend.
            ASSERT_TRUE(it.value().contains(code.toInt())) << it.key().toStdString() << " " << code.toInt();
            EXPECT_EQ(v->displayText(r, c), it.value().value(code.toInt())) << it.key().toStdString();
            gesehen << v->displayText(r, c);
        }
    }
    // These three must really have occurred, otherwise the loop could pass without having compared
    // anything. "teilweise bezahlt" is required of the legend alone.
    EXPECT_TRUE(gesehen.contains(QStringLiteral("○ offen")));
    EXPECT_TRUE(gesehen.contains(QStringLiteral("● vollständig bezahlt")));
    EXPECT_TRUE(gesehen.contains(QStringLiteral("✕ storniert")));
    QStringList legende;
    for (QLabel *l : f->findChildren<QLabel *>())
        legende << l->text();
    for (const char *t : {"✕ storniert", "○ offen", "◐ teilweise bezahlt", "● vollständig bezahlt"})
        EXPECT_TRUE(legende.contains(QString::fromUtf8(t))) << t << ": " << legende.join(QStringLiteral(" | ")).toStdString();
    // The invoice gets its state back, as later tests read the same company.
    sqlAusfuehren(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 0 where INVOICENO = 'RE-40004'"));
    KontaktKontoStatusFrameSchliessen();
}

TEST_F(KontaktKonto, ACreditNoteCountsWithTheAmountItCharges)
{
    // A credit note with a discounted line: its gross before the discount stands beside the
    // amount its list and print give.
    const int id = wert(QStringLiteral("select min(ID) from MOV_CREDITS where ID > 0")).toInt();
    ASSERT_GT(id, 0);
    // The old gross is kept so that it can be written back before the checks.
    const double vorher = wert(QStringLiteral("select TOTALGROSS_LC from MOV_CREDITS where ID = %1").arg(id)).toDouble();
    sqlAusfuehren(QStringLiteral("update MOV_CREDITS set TOTALGROSS_LC = TOTALGROSS_REDUCED_LC + 2.37 where ID = %1").arg(id));
    // The two gross amounts now lie 2,37 apart, so the view's figure shows clearly which of them
    // it took. The account has to give the reduced one.
    const double betrag = wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 1 and ID = %1").arg(id)).toDouble();
    const double brutto = wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_CREDITS where ID = %1").arg(id)).toDouble();
    sqlAusfuehren(QStringLiteral("update MOV_CREDITS set TOTALGROSS_LC = %1 where ID = %2").arg(vorher).arg(id));
    // Rules out that the comparison below passes with 0 on both sides.
    EXPECT_GT(brutto, 0);
    EXPECT_NEAR(betrag, brutto, 0.005);
}

TEST_F(KontaktKonto, EachHostShowsItsOwnCustomerAndTheWindowClosesWithItsResult)
{
    QWidget a, b;
    // Two frames with no host transaction, one for each contact, alive at the same time; whatever
    // they shared would show as rows of the wrong customer.
    QWidget *erster = KontaktKontoStatusFrameErzeugen(nullptr, &a, 1, false);
    QWidget *zweiter = KontaktKontoStatusFrameErzeugen(nullptr, &b, 2, true);
    TFR_KontaktKontoStatus01 *f1 = KontaktKontoStatusFrame(erster), *f2 = KontaktKontoStatusFrame(zweiter);
    ASSERT_TRUE(f1 && f2);
    EXPECT_TRUE(f1->Einzelmodus());
    ASSERT_GT(f1->recordCount(), 0);
    // The rows are read from the model and not from the view, so group rows do not get in the way.
    for (int r = 0; r < f1->DM().model()->rowCount(); ++r)
        EXPECT_EQ(f1->DM().model()->value(r, f1->DM().model()->fieldIndex(QStringLiteral("CONTACTID"))).toInt(), 1);
    for (int r = 0; r < f2->DM().model()->rowCount(); ++r)
        EXPECT_EQ(f2->DM().model()->value(r, f2->DM().model()->fieldIndex(QStringLiteral("CONTACTID"))).toInt(), 2);
    // For one contact: no customer editing, no bottom buttons, no footer; a double-click previews.
    EXPECT_FALSE(f1->ActionKundeBearbeiten->isEnabled());
    EXPECT_FALSE(f1->view()->footer());
    EXPECT_EQ(f1->doubleClickAction, f1->ActionReferenzVorgangInVorschauAnzeigen);
    // The first frame is deleted while the second is in use, to show that they do not share the
    // data they read.
    delete erster;
    // The other host's account still reads.
    f2->FrameAktualisieren(2, 0);
    EXPECT_GT(f2->recordCount(), 0);
    delete zweiter;

    // The window returns 1 when it is closed by its button and 2 when it is closed by its frame,
    // so a caller can tell the two apart.
    for (const auto &[schliessen, erwartet] : {std::pair{true, 1}, std::pair{false, 2}}) {
        // KontaktKontoAnzeigen() blocks until the window closes, so the closing is scheduled
        // before the call and runs in the window's own event loop. The flag is copied into a new
        // name because a structured binding cannot be captured directly in C++17.
        QTimer::singleShot(0, [schliessen = schliessen] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *fenster = qobject_cast<TFO_KontaktKontoAnzeigen01 *>(w); fenster && fenster->isVisible()) {
                    EXPECT_GE(fenster->minimumWidth(), 800);
                    EXPECT_GE(fenster->minimumHeight(), 500);
                    EXPECT_TRUE(fenster->windowTitle().startsWith(QStringLiteral("Kundenkonto für \""))) << fenster->windowTitle().toStdString();
                    EXPECT_FALSE(fenster->Konto()->view()->footer());
                    // The help context is looked up by a point on the screen, two pixels inside
                    // the button, and has to lead to topic 100.
                    EXPECT_EQ(THilfeSystem::ErmittleHelpContext(fenster, fenster->ButtonSchliessen->mapToGlobal(QPoint(2, 2))), 100);
                    if (schliessen)
                        fenster->ButtonSchliessen->click();
                    else
                        fenster->close();
                }
        });
        EXPECT_EQ(KontaktKontoAnzeigen(nullptr, 1), erwartet);
    }
}

TEST_F(KontaktKonto, PrintingAHeldInvoicePrintsNothingAndAFreePrintWritesOnlyTheMarks)
{
    int gedruckt = 0;
    // Stands in for the printing: it counts the documents and reports each one as printed with
    // template 7, which makes the account write its marks as after a real print.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &liste, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &nachAusgabe) {
        gedruckt += int(liste.size());
        for (const TVorschauVorgaenge &v : liste)
            nachAusgabe(v.Art, v.ID, 3, 7, true, false);
        return 0;
    };
    bool vorschauSchreibgeschuetzt = false;
    // The preview is not opened; the hook just notes whether the first document was handed over
    // write-protected.
    outputHooks().VorgangsVorschauAnzeigen = [&](TVorgangsArt, std::int32_t, bool, TVorschauVorgangsListe &liste) {
        vorschauSchreibgeschuetzt = !liste.isEmpty() && liste.first().SchreibGeschuetzt;
        return 1;
    };
    // The account inside a host's transaction that is cancelled afterwards.
    db::FbTransaction host(verbindung());
    // The account reads inside this transaction. It is rolled back later, to show which of the
    // writes do not depend on it.
    host.start();
    QWidget panel;
    QWidget *seite = KontaktKontoStatusFrameErzeugen(&host, &panel, 1, false);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(seite);
    // Focus the invoice row RE-40003 (kind 0, ID 4).
    grid::GridView *v = f->view();
    int zeile = -1;
    // Both kind and ID are compared, because the documents come from different tables and an ID
    // alone may occur in more than one.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Data && v->value(r, v->columnByFieldName(QStringLiteral("INSTANCETYPE"))).toInt() == 0
            && v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 4)
            zeile = r;
    ASSERT_GE(zeile, 0);
    v->setFocusedRowIndex(zeile);
    // The actions follow the focused row, so they are worked out again after the focus has been
    // set from code.
    f->ActionsDeAktivieren();
    ASSERT_TRUE(f->ActionReferenzVorgangDrucken->isEnabled());

    // Held by another user: nothing printed, the message; the preview shows it read-only.
    anderswoBearbeitet(4, "MOV_INVOICES");
    // Nothing is counted, so the hook was never handed the held document. The message tells the
    // user why.
    f->ActionReferenzVorgangDrucken->trigger();
    EXPECT_EQ(gedruckt, 0);
    EXPECT_TRUE(gemeldet(QStringLiteral("Ein Vorgang konnte nicht gedruckt werden, da er im Moment von einem anderen Benutzer bearbeitet wird")));
    f->ActionReferenzVorgangInVorschauAnzeigen->trigger();
    EXPECT_TRUE(vorschauSchreibgeschuetzt);
    anderswoFreigeben();

    // The mark is set to 0 first, so the -1 found at the end can only have been written by this
    // print.
    sqlAusfuehren(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = 4"));
    f->ActionReferenzVorgangDrucken->trigger();
    EXPECT_EQ(gedruckt, 1);
    // The rollback comes before the marks are read: had they been written in the host's
    // transaction, they would be gone now.
    host.rollback();
    // The marks were committed on their own: the host's cancel keeps them.
    EXPECT_EQ(wert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 4")).toInt(), -1);
    EXPECT_EQ(wert(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 4")).toInt(), 7);
    // And the print's own lock is released: another workstation may take the invoice now.
    anderswoBearbeitet(4, "MOV_INVOICES");
    // The frame is deleted by hand before the host transaction and the panel, both declared
    // earlier, go out of scope.
    delete seite;
}

TEST_F(KontaktKonto, RightsDecideWhatTheAccountDoes)
{
    // Without the list right only the text shows.
    verweigert = {QStringLiteral("xKontaktkontostatus_ListeAnzeigen")};
    {
        // A block of its own, so this frame is gone before the next one is opened with other
        // rights.
        QWidget panel;
        QWidget *seite = KontaktKontoStatusFrameErzeugen(nullptr, &panel, 0, false);
        TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(seite);
        ASSERT_TRUE(f->OhneRecht());
        ASSERT_NE(f->RechteHinweis(), nullptr);
        EXPECT_TRUE(f->RechteHinweis()->text().startsWith(QStringLiteral("Sie verfügen nicht über die nötigen Rechte,")));
        // Without the list right every action is disabled, not just the ones that need a row.
        for (QAction *a : f->actions())
            EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
        delete seite;
    }
    // Without the print right of invoices: its message naming "Rechnungen", nothing printed.
    verweigert = {QStringLiteral("xRechnungen_Ausgabe"), QStringLiteral("xRechnungen_BetraegeEinsehen")};
    int gedruckt = 0;
    // This hook counts without calling back, as the check is that it is not reached at all.
    outputHooks().AusgewaehlteVorgaengeAusgeben = [&](db::FbTransaction *, TVorschauVorgangsListe &l, TExportAusgabeArt, int,
                                                      const TVorgangsdruckSperrEvent &) {
        gedruckt += int(l.size());
        return 0;
    };
    QWidget panel;
    QWidget *seite = KontaktKontoStatusFrameErzeugen(nullptr, &panel, 1, false);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(seite);
    grid::GridView *v = f->view();
    // The amounts right for invoices is refused, while the payments keep theirs, so one list holds
    // masked and plain amounts side by side.
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("INSTANCETYPE")), *betrag = v->columnByFieldName(QStringLiteral("AMOUNT"));
    int rechnung = -1, zahlung = -1;
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) != grid::RowKind::Data)
            continue;
        // The last row of each kind is remembered; any one of them would do.
        if (v->value(r, art).toInt() == 0)
            rechnung = r;
        if (v->value(r, art).toInt() == 3)
            zahlung = r;
    }
    ASSERT_GE(rechnung, 0);
    ASSERT_GE(zahlung, 0);
    // The invoice's amount is hidden, the payment's is not; no sum shows an amount.
    EXPECT_EQ(v->displayText(rechnung, betrag), QStringLiteral("---"));
    EXPECT_NE(v->displayText(zahlung, betrag), QStringLiteral("---"));
    // A sum over rows with hidden amounts would give them away, so both the balance and the paid
    // amount of the caption are masked.
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group)
            EXPECT_TRUE(v->groupCaption(r).endsWith(QStringLiteral("(Kontostand: ---, ---)"))) << v->groupCaption(r).toStdString();
    v->setFocusedRowIndex(rechnung);
    f->ActionsDeAktivieren();
    // Print and preview name the focused row's kind.
    EXPECT_EQ(f->ActionReferenzVorgangDrucken->text(), QStringLiteral("Rechnung drucken..."));
    EXPECT_EQ(f->ActionReferenzVorgangInVorschauAnzeigen->text(), QStringLiteral("Rechnung in der Druckvorschau anzeigen..."));
    // The print action is triggered although the right is missing: the refusal comes as a message
    // naming the kind of document and not as a greyed action.
    f->ActionReferenzVorgangDrucken->trigger();
    EXPECT_EQ(gedruckt, 0);
    EXPECT_TRUE(gemeldet(QStringLiteral("zu drucken:\nRechnungen")));
    // A payment row: no print or preview, the edit action names the payment.
    v->setFocusedRowIndex(zahlung);
    f->ActionsDeAktivieren();
    // A payment cannot be printed, so the action is invisible here. Its text still names the
    // payment, which another test checks.
    EXPECT_FALSE(f->ActionReferenzVorgangDrucken->isVisible());
    EXPECT_EQ(f->ActionReferenzVorgangBearbeiten->text(), QStringLiteral("Zahlung bearbeiten..."));
    delete seite;
}

// Each kind of row names itself in edit, print and preview; a credit offset's rows (kinds 4 and 5)
// are edited as a payment, as the payment rows are.
TEST_F(KontaktKonto, EachRowKindNamesItsEditPrintAndPreview)
{
    QWidget panel;
    QWidget *seite = KontaktKontoStatusFrameErzeugen(nullptr, &panel, 1, false);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(seite);
    grid::GridView *v = f->view();
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("INSTANCETYPE"));
    // Indexed by INSTANCETYPE: invoice, credit note, dunning letter, payment and the two rows of a
    // credit offset, which read as payments.
    const QStringList erwartet[] = {
        {"Rechnung bearbeiten...", "Rechnung drucken...", "Rechnung in der Druckvorschau anzeigen..."},
        {"Gutschrift bearbeiten...", "Gutschrift drucken...", "Gutschrift in der Druckvorschau anzeigen..."},
        {"Mahnung bearbeiten...", "Mahnung drucken...", "Mahnung in der Druckvorschau anzeigen..."},
        {"Zahlung bearbeiten...", "Zahlung drucken...", "Zahlung in der Druckvorschau anzeigen..."},
        {"Zahlung bearbeiten...", "Zahlung drucken...", "Zahlung in der Druckvorschau anzeigen..."},
        {"Zahlung bearbeiten...", "Zahlung drucken...", "Zahlung in der Druckvorschau anzeigen..."}};
    QSet<int> gesehen;
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) != grid::RowKind::Data)
            continue;
        const int k = v->value(r, art).toInt();
        // Keeps the index inside the array above; a new kind ends the test here instead of reading
        // past its end.
        ASSERT_TRUE(k >= 0 && k <= 5) << k;
        v->setFocusedRowIndex(r);
        f->ActionsDeAktivieren();
        // The extra brackets keep the commas of the list from being taken as separate arguments of
        // the macro.
        EXPECT_EQ((QStringList{f->ActionReferenzVorgangBearbeiten->text(), f->ActionReferenzVorgangDrucken->text(),
                               f->ActionReferenzVorgangInVorschauAnzeigen->text()}),
                  erwartet[k])
            << "kind " << k;
        gesehen << k;
    }
    // The loop checks the rows it happens to find, so the kinds that matter are required here.
    // Credit notes and letters are checked if present but not demanded.
    EXPECT_TRUE(gesehen.contains(0) && gesehen.contains(3) && (gesehen.contains(4) || gesehen.contains(5)))
        << "the demo customer's account holds invoices, payments and a credit offset";
    delete seite;
}

// An account of more rows than a list holds in grid mode reads its first screen only, and still
// sums every row: the busy customer's balance, the sum of all balances and the heading's count are
// those of the database, not of the rows read.
TEST_F(KontaktKonto, AnAccountOfMoreThanFourThousandRowsSumsEveryRow)
{
    // Yes/no columns hold -1 for yes, as in IS_ACTIVE here.
    sqlAusfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) values (9001, 1, -1, 'K-9001', 'Vielkauf')"));
    // The 4100 invoices are made by one block on the server, which spares a round trip for each.
    // Their dates repeat after a year, so many of them share a day.
    sqlAusfuehren(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 4100) do begin "
        "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (900000 + :i, 'RE-9' || :i, dateadd(mod(:i, 365) day to timestamp "
        "'2015-01-01 10:00'), 0, 'DE', 9001, 'Vielkauf', 10, 10.5, 0, -1); i = i + 1; end end"));
    // The invoices go before the contact they name. The guard also runs when an ASSERT ends the
    // test, otherwise the thousands of rows would weigh on every later test.
    const auto weg = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID > 900000"));
        sqlAusfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 9001"));
    });
    QWidget panel;
    ASSERT_NE(KontaktKontoStatusFrameAnzeigen(&panel), nullptr);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    // Gives reads that wait for the event loop the chance to run, so that the row count below is
    // not taken too early.
    QCoreApplication::processEvents();
    grid::GridView *v = f->view();
    const int zeilen = wert(QStringLiteral("select count(*) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1")).toInt();
    // Makes sure that the account is beyond the size at which the list reads in parts; below it
    // the rest of the test would show nothing.
    ASSERT_GT(zeilen, 4000);
    // Fewer than a thousand rows have been read, while the heading, the footer and the group sums
    // have to cover all of them.
    EXPECT_LT(f->DM().model()->rowCount(), 1000);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kundenkonten (%1 Einträge)").arg(zeilen));
    const auto euro = [](double x) { return QLocale(QLocale::German).toString(x, 'f', 2) + QStringLiteral(" €"); };
    const double alle = wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1")).toDouble();
    EXPECT_EQ(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("AMOUNT"))), QStringLiteral("Summe aller Kontenstände: ") + euro(alle));
    bool gefunden = false;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group && v->groupCaption(r).contains(QStringLiteral("K-9001"))) {
            gefunden = true;
            // 4100 invoices of 10,50 each, none of them paid, make -43050,00.
            EXPECT_NEAR(v->groupSummaryValues(r).value(0).toDouble(), -4100 * 10.5, 0.005) << v->groupCaption(r).toStdString();
        }
    EXPECT_TRUE(gefunden);
    // The kept rows the invoices added are merged once read: the next show reads one a customer.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_CONTACT_BALANCES where CONTACTID = 9001")).toInt(), 1);
    // Closes the work area; afterwards the panel is destroyed and then the guard removes the rows,
    // in the reverse order of their declaration.
    KontaktKontoStatusFrameSchliessen();
}

// One customer's account shown on its own (the contact editor's tab) merges the kept rows his
// documents added, as the work area does: the next show reads one a kind, with the same balance.
TEST_F(KontaktKonto, OneCustomersAccountMergesTheKeptRowsItRead)
{
    sqlAusfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) values (9103, 1, -1, 'K-9103', 'Einzeln')"));
    // Forty invoices of 10,50, one of them cancelled, and a payment for every fourth: 50 rows in
    // all, which is the count the heading shows.
    sqlAusfuehren(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 40) do begin "
        "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (940000 + :i, 'RE-94' || :i, dateadd(:i day to timestamp "
        "'2015-01-01 10:00'), 0, 'DE', 9103, 'Einzeln', 10, 10.5, iif(:i = 7, -1, 0), -1); "
        "if (mod(:i, 4) = 0) then insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
        "values (940000 + :i, 940000 + :i, 9103, 10.5, 0, dateadd(:i + 2 day to timestamp '2015-01-01 10:00')); "
        "i = i + 1; end end"));
    const auto weg = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 940000 and 949999"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID between 940000 and 949999"));
        sqlAusfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 9103"));
    });
    // More than forty kept rows show that each write added rows and that nothing has merged them
    // yet. Without this the count of 2 further down would prove little.
    ASSERT_GT(wert(QStringLiteral("select count(*) from MOV_CONTACT_BALANCES where CONTACTID = 9103")).toInt(), 40);
    // The balance is read before the frame opens, so a merge that lost an amount would show
    // against it.
    const double soll = wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = 9103")).toDouble();
    // The first round reads the many rows and merges them, the second one reads the merged rows.
    // Both have to show the same count and balance.
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        QWidget host;
        host.resize(1200, 800);
        QWidget *w = KontaktKontoStatusFrameErzeugen(nullptr, &host, 9103, true);
        TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(w);
        ASSERT_NE(f, nullptr);
        // The host is shown and the events are run, since what happens after the first display
        // belongs to the behaviour under test.
        host.show();
        QCoreApplication::processEvents();
        grid::GridView *v = f->view();
        EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kundenkonto (50 Einträge)"));
        ASSERT_GT(v->rowCount(), 0);
        // For a single customer the list begins with his group row, whose first sum is the
        // balance.
        ASSERT_EQ(v->rowKind(0), grid::RowKind::Group);
        EXPECT_NEAR(v->groupSummaryValues(0).value(0).toDouble(), soll, 0.005);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_CONTACT_BALANCES where CONTACTID = 9103")).toInt(), 2)
            << "one row of his documents, one of his payment lines";
        // The frame is deleted in each round, so the next one reads the database again instead of
        // using rows already in memory.
        delete w;
    }
}

// A firm whose account has more rows than a screen: the page opens on the first customers' rows
// only, every balance it shows is the view's, and as the person goes down the list by keys each
// customer's rows come in as the view gives them, in date order, his group opened.
TEST_F(KontaktKonto, TheFirstScreenShowsTheViewsBalancesAndEachCustomersRowsComeInAsThePersonGoesDown)
{
    sqlAusfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) values (9002, 1, -1, 'K-9002', 'Grosskunde')"));
    // 3000 invoices, a payment for every second one, and a credit note with its payout. Every 97th
    // invoice is cancelled, and the dates repeat after 700 days, so many rows share the same
    // moment and the order has to be settled by the ID.
    sqlAusfuehren(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 3000) do begin "
        "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (910000 + :i, 'RE-8' || :i, dateadd(mod(:i, 700) day to timestamp "
        "'2015-01-01 10:00'), iif(mod(:i, 97) = 0, 1, 0), 'DE', 9002, 'Grosskunde', 10, 20.25, iif(mod(:i, 97) = 0, -1, 0), -1); "
        "if (mod(:i, 2) = 0) then insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
        "values (910000 + :i, 910000 + :i, 20.25, 0, dateadd(mod(:i, 700) + 3 day to timestamp '2015-01-01 10:00')); "
        "i = i + 1; end "
        "insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC) "
        "values (910001, 'GU-910001', '2015-06-01', 9002, 'Grosskunde', 40.5); "
        "insert into MOV_PAYMENT_POSITIONS (ID, CREDITID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values (919999, 910001, 40.5, 0, '2015-06-02'); end"));
    const auto weg = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID > 910000 and ID < 920000"));
        sqlAusfuehren(QStringLiteral("delete from MOV_CREDITS where ID = 910001"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID > 910000 and ID < 920000"));
        sqlAusfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 9002"));
    });
    const int zeilen = wert(QStringLiteral("select count(*) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1")).toInt();
    ASSERT_GT(zeilen, 4000);
    QWidget panel;
    // The size of the panel decides how many rows make up the first screen, so it is fixed here.
    panel.resize(1200, 800);
    ASSERT_NE(KontaktKontoStatusFrameAnzeigen(&panel), nullptr);
    panel.show();
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    QCoreApplication::processEvents();
    grid::GridView *v = f->view();
    grid::GridColumn *kontakt = v->columnByFieldName(QStringLiteral("CONTACTID"));
    grid::GridColumn *art = v->columnByFieldName(QStringLiteral("INSTANCETYPE"));
    grid::GridColumn *id = v->columnByFieldName(QStringLiteral("ID"));
    // The first screen: the first customers' rows, not the big customer's thousands.
    EXPECT_LT(f->DM().model()->rowCount(), 1000);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Kundenkonten (%1 Einträge)").arg(zeilen));
    const auto euro = [](double x) { return QLocale(QLocale::German).toString(x, 'f', 2) + QStringLiteral(" €"); };
    EXPECT_EQ(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("AMOUNT"))),
              QStringLiteral("Summe aller Kontenstände: ") + euro(wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1")).toDouble()));
    // Each customer shown: his balances as his group row shows them, and his rows in their order.
    const auto kunden = [&] {
        // For each contact the two sums of his group and his rows as "kind/ID" in the order shown.
        // The map sorts by contact, so its last entry is the customer with the highest ID.
        std::map<int, std::pair<QVariantList, QStringList>> k;
        int gruppe = -1;
        for (int r = 0; r < v->rowCount(); ++r) {
            if (v->rowKind(r) == grid::RowKind::Group) {
                // A group row stands before its rows, so the last one seen gives the sums of the
                // rows that follow it.
                gruppe = r;
                continue;
            }
            auto &e = k[v->value(r, kontakt).toInt()];
            e.first = v->groupSummaryValues(gruppe);
            e.second << v->value(r, art).toString() + QLatin1Char('/') + v->value(r, id).toString();
        }
        return k;
    };
    // Compares every customer shown with the view. With false the last customer may still be
    // incomplete, and his rows then have to be the beginning of the view's list; with true all of
    // them have to be complete.
    const auto pruefen = [&](bool bisZumEnde) {
        const auto k = kunden();
        EXPECT_GE(k.size(), 2u);
        for (const auto &[kunde, e] : k) {
            SCOPED_TRACE(kunde);
            const QString wo = QStringLiteral(" from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1 and CONTACTID = %1").arg(kunde);
            // The sums have to be right from the start, also for a customer whose rows have not
            // all been read.
            EXPECT_NEAR(e.first.value(0).toDouble(), wert(QStringLiteral("select sum(AMOUNT)") + wo).toDouble(), 0.005);
            EXPECT_NEAR(e.first.value(1).toDouble(), wert(QStringLiteral("select sum(PAID_AMOUNT_LC)") + wo).toDouble(), 0.005);
            db::FbTransaction t(verbindung());
            t.start();
            // The order the account promises: by date, then ID, then kind, so rows of the same
            // moment keep a fixed place.
            const QStringList soll = zeilenAlsText(*verbindung(), t, QStringLiteral("select INSTANCETYPE || '/' || ID") + wo + QStringLiteral(" order by INSTANCEDATE, ID, INSTANCETYPE"));
            t.commit();
            if (bisZumEnde || kunde != k.rbegin()->first)
                EXPECT_EQ(e.second, soll);
            else
                EXPECT_EQ(e.second, soll.mid(0, e.second.size())) << "the last customer's first rows";
        }
        return k;
    };
    // The big customer comes last, with his first rows only.
    EXPECT_EQ(pruefen(false).rbegin()->first, 9002);
    // Down to the end by keys: every row comes in, the big customer's group opened.
    for (int i = 0; i < 100 && f->DM().model()->canFetchMore({}); ++i) {
        // Ctrl+End goes to the last row read so far, which makes the model fetch the next ones.
        // The loop ends after 100 rounds at the latest, so a model that stopped fetching fails the
        // next check instead of hanging the test.
        QTest::keyClick(f->grid()->body(), Qt::Key_End, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(f->DM().model()->rowCount(), zeilen);
    // Clicks on the date's header keep the account's order: by date, then ID.
    grid::GridColumn *datum = v->columnByFieldName(QStringLiteral("INSTANCEDATE"));
    // Two clicks turn the date's order round and back again, so it ends ascending, and the ID has
    // to have stayed as the second key.
    for (int klick = 0; klick < 2; ++klick) {
        f->grid()->clickHeader(datum);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(datum->sortOrder(), grid::soAscending);
    EXPECT_EQ(id->sortOrder(), grid::soAscending);
    const auto alle = pruefen(true);
    ASSERT_EQ(alle.count(9002), 1u);
    // 3000 invoices, 1500 payments, the credit note and its payout: 4502 rows.
    EXPECT_EQ(alle.at(9002).second.size(), 3000 + 1500 + 2);

    // A day typed into the date's filter cell: each customer's sums and the footer's are those of
    // the rows of that day.
    const QDate tag = wert(QStringLiteral("select min(INSTANCEDATE) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = 9002")).toDateTime().date();
    QLineEdit *zelle = f->grid()->body()->filterRow()->editorFor(datum);
    ASSERT_NE(zelle, nullptr);
    // The date is typed in the German form and takes effect with Return, as a user would do it.
    QTest::keyClicks(zelle, tag.toString(QStringLiteral("dd.MM.yyyy")));
    QTest::keyClick(zelle, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_FALSE(v->filterText().isEmpty());
    // INSTANCEDATE carries a time of day, so it is cut down to the date before it is compared.
    const QString anTag = QStringLiteral(" from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1 and cast(INSTANCEDATE as date) = '%1'")
                              .arg(tag.toString(Qt::ISODate));
    int gruppen = 0;
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group) {
            ++gruppen;
            // The row below a group row is one of its own rows, and the contact is read from
            // there.
            const int kunde = v->value(r + 1, kontakt).toInt();
            const QString wo = anTag + QStringLiteral(" and CONTACTID = %1").arg(kunde);
            EXPECT_NEAR(v->groupSummaryValues(r).value(0).toDouble(), wert(QStringLiteral("select sum(AMOUNT)") + wo).toDouble(), 0.005) << kunde;
            EXPECT_NEAR(v->groupSummaryValues(r).value(1).toDouble(), wert(QStringLiteral("select sum(PAID_AMOUNT_LC)") + wo).toDouble(), 0.005) << kunde;
        }
    EXPECT_GE(gruppen, 1);
    // The footer has to follow the filter as well and no longer show the sum of all balances.
    EXPECT_EQ(v->footerTextForColumn(v->columnByFieldName(QStringLiteral("AMOUNT"))),
              QStringLiteral("Summe aller Kontenstände: ") + euro(wert(QStringLiteral("select sum(AMOUNT)") + anTag).toDouble()));
    KontaktKontoStatusFrameSchliessen();
}

// A dollar invoice paid with 200,00 € at 1,08: the account lowers what the customer owes by what
// the payment settles at the invoice's rate, lists the exchange difference as money paid in
// without lowering it, and shows the invoice's rows in dollars beside the euros.
TEST_F(KontaktKonto, AnExchangeDifferenceIsPaidMoneyThatLowersNothingOwed)
{
    // Contact, account, user and currency are taken from the demo data by query, so the test does
    // not depend on their IDs. The contact has other documents too, which is why differences to
    // the balance before are compared.
    const int kontakt = wert(QStringLiteral("select min(CONTACTID) from MOV_INVOICES where ID > 0")).toInt();
    const int konto = wert(QStringLiteral("select min(ID) from BAS_BANKINGACCOUNTS where (KIND = 1) and (ID > 0)")).toInt();
    const int benutzer = wert(QStringLiteral("select min(ID) from BAS_USERS where ID > 0")).toInt();
    const int dollar = wert(QStringLiteral("select ID from SUP_CURRENCIES where CURRENCY_CODE = 'USD'")).toInt();
    ASSERT_GT(kontakt, 0);
    ASSERT_GT(konto, 0);
    ASSERT_GT(dollar, 0);
    const double vorher = wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %1").arg(kontakt)).toDouble();
    sqlAusfuehren(QStringLiteral("insert into MOV_INVOICES (ID, INVOICE_DATE, INVOICENO, USERID, CONTACTID, NAME1, CURRENCY, EXCHANGERATE, "
                                 "TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, TOTALGROSS_TRADE_REDUCED_LC, PAYMENT_STATE) values "
                                 "(99901, '2016-03-01', 'RE-99901', %1, %2, 'Kunde', %3, 1.1, 321, 353.10, 321, 10)")
                      .arg(benutzer)
                      .arg(kontakt)
                      .arg(dollar));
    // Declared before the guard, which holds it by reference: the cleanup uses the ID the save
    // returns further down.
    int zahlungsID = 0;
    const auto aufraeumen = qScopeGuard([&] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where PAYMENTID = %1").arg(zahlungsID));
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENTS where ID = %1").arg(zahlungsID));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID = 99901"));
    });
    {
        using namespace ferolt::payments;
        TZahlung z;
        ZahlungInitialisieren(z);
        // Not a stored ID. The payment is found afterwards by the ID the save returns.
        z.ID = -1000;
        z.VorgangsID = 99901;
        z.VorgangsArt = VorgangsArtRechnung;
        z.BankKontoID = konto;
        z.BenutzerID = benutzer;
        z.KontaktID = kontakt;
        z.FremdWaehrungsID = dollar;
        z.WechselKurs = 1.08;
        // 200,00 € received, which are 216,00 $ at the day's 1,08.
        z.ZahlungsBetrag = TPreis{200.00, 216.00};
        z.VorgangsWechselKurs = 1.1;
        // The 200,00 € less the 196,36 € that the 216,00 $ settle at the invoice's 1,1. The caller
        // works this out; it has to fit the amount and both rates.
        z.Kursdifferenz = 3.64;
        z.BelegNummer = QStringLiteral("RE-99901");
        z.Datum = QDateTime(QDate(2016, 3, 10), QTime(9, 0));
        TZahlungsZuordnungsOptionen o;
        o.Initialisieren();
        // Just the settled part is handed over for assignment. The 3,64 € are booked as a
        // difference beside it, and with both the payment counts as fully assigned, state 30.
        o.NichtZugeordneterBetragDerZahlung = 196.36;
        o.Anzahlung_Eintragen = true;
        o.Anzahlung_Betrag = 196.36;
        o.NeuerZahlungsZuordnungsStatus = 30;
        db::FbTransaction t(verbindung());
        t.start();
        zahlungsID = ZahlungNachZuordnungsOptionenSpeichern(&t, z, o, true, true, false, true);
        // Committed before anything is checked, since wert() and the frame read in other
        // transactions.
        t.commit();
    }
    ASSERT_GT(zahlungsID, 0);
    // The view itself, as every reader of it sees it: the difference is paid money under its
    // invoice, owed is only what the invoice's rate leaves open.
    const QString sicht = QStringLiteral("select %1 from VIE_CONTACT_ACCOUNTSTATE where (CONTACTID = %2) and (%3)");
    const QString differenzZeile = QStringLiteral("INSTANCETYPE = 3 and AMOUNT_TYPE = 10 and PAYMENTID = %1").arg(zahlungsID);
    // The invoice takes 321,00 off the balance and the payment gives 196,36 back, so it falls by
    // 124,64.
    EXPECT_NEAR(wert(sicht.arg("sum(AMOUNT)").arg(kontakt).arg("1 = 1")).toDouble() - vorher, -124.64, 0.005);
    // The paid column holds the whole money received: 196,36 on the invoice's line and 3,64 on
    // that of the difference.
    EXPECT_NEAR(wert(sicht.arg("sum(PAID_AMOUNT_LC)").arg(kontakt).arg(QStringLiteral("PAYMENTID = %1").arg(zahlungsID))).toDouble(),
                200.00, 0.005);
    EXPECT_DOUBLE_EQ(wert(sicht.arg("AMOUNT").arg(kontakt).arg(differenzZeile)).toDouble(), 0.0);
    EXPECT_NEAR(wert(sicht.arg("PAID_AMOUNT_LC").arg(kontakt).arg(differenzZeile)).toDouble(), 3.64, 1e-9);
    // The difference was stored without an invoice, so the view has to find it through the line it
    // belongs to.
    EXPECT_EQ(wert(sicht.arg("INVOICEID").arg(kontakt).arg(differenzZeile)).toInt(), 99901);
    EXPECT_EQ(wert(sicht.arg("CREDITID").arg(kontakt).arg(differenzZeile)).toInt(), 0);
    EXPECT_EQ(wert(sicht.arg("INSTANCENO").arg(kontakt).arg(differenzZeile)).toString(), "RE-99901");
    QWidget host;
    QWidget *w = KontaktKontoStatusFrameErzeugen(nullptr, &host, kontakt, false);
    // Declared after the cleanup guard and therefore run before it: the frame is gone when the
    // rows are deleted. A deleted child also leaves its parent, so the host does not delete it
    // twice.
    const auto weg = qScopeGuard([w] { delete w; });
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusFrame(w);
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    auto spalte = [v](const char *n) { return v->columnByFieldName(QString::fromLatin1(n)); };
    double summe = 0;
    bool differenz = false, rechnung = false;
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) != grid::RowKind::Data)
            continue;
        summe += v->value(r, spalte("AMOUNT")).toDouble();
        const int art = v->value(r, spalte("INSTANCETYPE")).toInt();
        // The difference is a kind 3 row of the same invoice, so it has to be recognised before
        // the branch for ordinary payments.
        if (art == 3 && v->value(r, spalte("AMOUNT_TYPE")).toInt() == 10) {
            differenz = true;
            EXPECT_EQ(v->displayText(r, spalte("LABEL")), "Kursdifferenz zu Rechnung Nr. RE-99901");
            EXPECT_DOUBLE_EQ(v->value(r, spalte("AMOUNT")).toDouble(), 0.0);
            EXPECT_NEAR(v->value(r, spalte("PAID_AMOUNT_LC")).toDouble(), 3.64, 1e-9);
        } else if (art == 0 && v->value(r, spalte("ID")).toInt() == 99901) {
            rechnung = true;
            // The invoice's row shows its own dollar amount, negative like the euros, as it is a
            // debt.
            EXPECT_EQ(v->displayText(r, spalte("AMOUNT_FC")), "-353,10 $");
            EXPECT_TRUE(v->displayText(r, spalte("AMOUNT")).contains("321,00")) << v->displayText(r, spalte("AMOUNT")).toStdString();
        } else if (art == 3 && v->value(r, spalte("INVOICEID")).toInt() == 99901) {
            EXPECT_EQ(v->displayText(r, spalte("AMOUNT_FC")), "216,00 $");
        }
    }
    // Without these two the loop could pass when one of the rows is missing from the grid.
    EXPECT_TRUE(differenz);
    EXPECT_TRUE(rechnung);
    // What the customer still owes: 124,64 € more than before (137,10 $ at the invoice's rate).
    EXPECT_NEAR(summe - vorher, -124.64, 0.005);
}

// A credit note paid out at another rate: the view lists the payout under the credit note and its
// exchange difference as money moved that lowers nothing owed, under the same credit note.
TEST_F(KontaktKonto, TheViewListsACreditNotesExchangeDifferenceUnderTheCreditNote)
{
    const int kontakt = wert(QStringLiteral("select min(CONTACTID) from MOV_INVOICES where ID > 0")).toInt();
    ASSERT_GT(kontakt, 0);
    const double vorher = wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %1").arg(kontakt)).toDouble();
    // Payment lines go before the credit note they refer to.
    const auto aufraeumen = qScopeGuard([&] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID in (99911, 99912)"));
        sqlAusfuehren(QStringLiteral("delete from MOV_CREDITS where ID = 99902"));
    });
    sqlAusfuehren(QStringLiteral("insert into MOV_CREDITS (ID, CREDIT_DATE, CREDITNO, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, PAYMENT_STATE) "
                                 "values (99902, '2016-03-01', 'GU-99902', %1, 'Kunde', 100, 10)").arg(kontakt));
    // Half of the credit note's 100,00 is paid out at first, so its balance is not simply 0 in the
    // end.
    sqlAusfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID, CONTACTID) "
                                 "values (99911, '2016-03-10', 0, 50, 0, 99902, %1)").arg(kontakt));
    sqlAusfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID, CONTACTID, "
                                 "CLEARED_BALANCE_ID) values (99912, '2016-03-10', 10, -1.25, 0, 0, %1, 99911)").arg(kontakt));
    const QString zeile = QStringLiteral("select %1 from VIE_CONTACT_ACCOUNTSTATE where (INSTANCETYPE = 3) and (ID = %2)");
    EXPECT_EQ(wert(zeile.arg("CREDITID").arg(99911)).toInt(), 99902);
    EXPECT_EQ(wert(zeile.arg("INSTANCENO").arg(99911)).toString(), "GU-99902");
    // A payout lowers what the customer has to his credit, so the 50,00 paid out appear as -50,00,
    // the reverse of money received on an invoice.
    EXPECT_DOUBLE_EQ(wert(zeile.arg("AMOUNT").arg(99911)).toDouble(), -50.0);
    EXPECT_EQ(wert(zeile.arg("INVOICEID").arg(99912)).toInt(), 0);
    EXPECT_EQ(wert(zeile.arg("CREDITID").arg(99912)).toInt(), 99902);
    EXPECT_EQ(wert(zeile.arg("INSTANCENO").arg(99912)).toString(), "GU-99902");
    EXPECT_DOUBLE_EQ(wert(zeile.arg("AMOUNT").arg(99912)).toDouble(), 0.0);
    // The paid column keeps the sign of the stored difference, while the amount owed is 0.
    EXPECT_NEAR(wert(zeile.arg("PAID_AMOUNT_LC").arg(99912)).toDouble(), -1.25, 1e-9);
    // The credit note's 100,00 less the 50,00 paid out; the difference changes nothing owed.
    EXPECT_NEAR(wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %1").arg(kontakt)).toDouble() - vorher,
                50.0, 0.005);
}

// The balances kept per contact follow every change of the documents and payment lines the account
// lists: after each one they are, contact by contact, what the account's view sums, to the cent;
// merging their rows changes no balance.
TEST_F(KontaktKonto, TheKeptBalancesFollowEveryChangeOfTheAccountsRows)
{
    // The lowest and the highest customer, so they are two different ones as long as there is more
    // than one. Documents are passed from one to the other below.
    const int a = wert(QStringLiteral("select min(ID) from BAS_CONTACTS where (CONTACTTYPE = 1) and (ID > 0)")).toInt();
    const int b = wert(QStringLiteral("select max(ID) from BAS_CONTACTS where (CONTACTTYPE = 1) and (ID > 0)")).toInt();
    ASSERT_GT(a, 0);
    ASSERT_NE(a, b);
    const auto aufraeumen = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 99800 and 99899"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID between 99800 and 99899"));
        sqlAusfuehren(QStringLiteral("delete from MOV_CREDITS where ID between 99800 and 99899"));
        sqlAusfuehren(QStringLiteral("delete from MOV_DUNNINGS where ID between 99800 and 99899"));
    });
    // Reads in a new transaction each time so that the change just made is seen, and joins the
    // rows to one text that can be compared and printed as a whole.
    const auto zeilen = [](const QString &select) {
        db::FbTransaction t(verbindung());
        t.start();
        const QStringList z = zeilenAlsText(*verbindung(), t, select);
        t.commit();
        return z.join(QStringLiteral("; ")).toStdString();
    };
    const auto s = [](const QString &text) { sqlAusfuehren(text); };
    // The steps build on each other: each changes the rows left by the ones before, so they cannot
    // be reordered or run alone. The name of the step appears in the message of a failed check.
    const struct
    {
        const char *fall;
        std::function<void()> aenderung;
    } faelle[] = {
        {"the demo's documents and payments", [] {}},
        {"an invoice, a half cent up", [&] {
             // Half a cent on purpose: the kept balances and the view have to round it in the same
             // way, otherwise they drift apart by a cent.
             s(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED) "
                              "values (99801, 'RE-99801', '2016-03-01', %1, 'Kunde', 100.005, 0)").arg(a));
         }},
        {"its amount edited", [&] { s(QStringLiteral("update MOV_INVOICES set TOTALGROSS_REDUCED_LC = 119 where ID = 99801")); }},
        {"a payment line taking the invoice's contact", [&] {
             // The line names no contact, so it counts for the invoice's customer and has to move
             // with the invoice when that is given to another one.
             s(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values (99811, 99801, 60, 0, '2016-03-05')"));
         }},
        {"an exchange difference beside it", [&] {
             s(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, CLEARED_BALANCE_ID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values (99812, 99811, 1.25, 10, '2016-03-05')"));
         }},
        {"the invoice given to another customer", [&] { s(QStringLiteral("update MOV_INVOICES set CONTACTID = %1 where ID = 99801").arg(b)); }},
        {"the payment's amount edited", [&] { s(QStringLiteral("update MOV_PAYMENT_POSITIONS set AMOUNT = 59.995 where ID = 99811")); }},
        {"a discount and a transfer", [&] {
             s(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) values (99813, 99801, 3.5, 1)"));
             // The line names customer a, while the invoice already belongs to b, so contacts of
             // line and document differ here.
             s(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE) values (99814, 99801, %1, 9, 8)").arg(a));
         }},
        {"cancelled", [&] { s(QStringLiteral("update MOV_INVOICES set CANCELLED = -1, INVOICE_STATE = 1 where ID = 99801")); }},
        {"the cancellation undone", [&] { s(QStringLiteral("update MOV_INVOICES set CANCELLED = 0, INVOICE_STATE = 0 where ID = 99801")); }},
        {"a credit note paid out", [&] {
             s(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC) "
                              "values (99821, 'GU-99821', '2016-03-07', %1, 'Kunde', 20.004)").arg(a));
             s(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, CREDITID, AMOUNT, AMOUNT_TYPE) values (99822, 99821, 20, 0)"));
         }},
        {"the credit note given to another customer", [&] { s(QStringLiteral("update MOV_CREDITS set CONTACTID = %1 where ID = 99821").arg(b)); }},
        {"a dunning letter", [&] {
             s(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) "
                              "values (99831, 'MA-99831', '2016-04-01', 99801, %1, 5, 1.125)").arg(b));
         }},
        {"its fee edited", [&] { s(QStringLiteral("update MOV_DUNNINGS set DUNNING_FEE_LC = 7.5 where ID = 99831")); }},
        {"a raised letter on the same invoice, to the other customer", [&] {
             // A second letter to the other customer for the same invoice. It takes over the
             // interest from the first, so one insert changes the balances of two customers.
             s(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) "
                              "values (99832, 'MA-99832', '2016-05-01', 99801, %1, 10, 2.375)").arg(a));
         }},
        {"the earlier letter's interest edited", [&] { s(QStringLiteral("update MOV_DUNNINGS set DEFAULT_INTEREST_AMOUNT_LC = 1.5 where ID = 99831")); }},
        {"the raised letter's interest edited", [&] { s(QStringLiteral("update MOV_DUNNINGS set DEFAULT_INTEREST_AMOUNT_LC = 3.005 where ID = 99832")); }},
        {"a letter without an invoice", [&] {
             // Without an invoice there is no other letter to compare with, which is a case of its
             // own for the interest.
             s(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) "
                              "values (99833, 'MA-99833', '2016-05-02', null, %1, 1, 0.5)").arg(a));
         }},
        {"the raised letter deleted", [&] { s(QStringLiteral("delete from MOV_DUNNINGS where ID = 99832")); }},
        {"an invoice of a customer not kept", [&] {
             // An invoice with a null contact counts for the free customers, whose balance is kept
             // under null as well.
             s(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED) values (99802, 'RE-99802', null, 'Frei', 12.5, 0)"));
             s(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE) values (99815, 99802, 12.5, 0)"));
         }},
        {"the payment line moved to another invoice", [&] { s(QStringLiteral("update MOV_PAYMENT_POSITIONS set INVOICEID = 99802 where ID = 99811")); }},
        {"the payment line with its own contact", [&] { s(QStringLiteral("update MOV_PAYMENT_POSITIONS set CONTACTID = %1 where ID = 99811").arg(a)); }},
        {"the payment line deleted, its difference stays", [&] { s(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID = 99811")); }},
        {"the credit note deleted before its payment", [&] { s(QStringLiteral("delete from MOV_CREDITS where ID = 99821")); }},
        {"the dunning letter deleted", [&] { s(QStringLiteral("delete from MOV_DUNNINGS where ID = 99831")); }},
        {"the invoice deleted before its payments", [&] { s(QStringLiteral("delete from MOV_INVOICES where ID = 99801")); }},
        {"the payments deleted", [&] { s(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 99800 and 99899")); }},
    };
    // The rows the account reads by keys are the view's: every customer's, and each contact's.
    const QString spalten = QStringLiteral(
        "INSTANCETYPE, ID, INVOICEID, INVOICENO, CREDITID, PAYMENTID, CONTACTID, INSTANCENO, INSTANCEDATE, AMOUNT, PAID_AMOUNT_LC, "
        "AMOUNT_TYPE, CLEARED_BALANCE_DATE, NAME1, NAME2, CONTACTNO, CONTACTTYPE, PAYMENT_STATE, INVOICE_STATE, LASTPRINTTEMPLATEID, "
        "LASTPRINTLAYOUTID, LABEL");
    const auto dieZeilenDerAnsicht = [&] {
        // The procedure has to return the view's rows column by column. Sorted by kind, ID and
        // contact, the comparison does not depend on the order in which either side reads; the
        // order is checked separately below.
        EXPECT_EQ(zeilen(QStringLiteral("select %1 from SP_CONTACT_BALANCE_ALL_ROWS order by 1, 2, 7").arg(spalten)),
                  zeilen(QStringLiteral("select %1 from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1 order by 1, 2, 7").arg(spalten)));
        // In the page's order: customer by customer, each one's by date and ID.
        EXPECT_EQ(zeilen(QStringLiteral("select CONTACTID, INSTANCEDATE, ID from SP_CONTACT_BALANCE_ALL_ROWS")),
                  zeilen(QStringLiteral("select CONTACTID, INSTANCEDATE, ID from VIE_CONTACT_ACCOUNTSTATE where CONTACTTYPE = 1 "
                                        "order by CONTACTID nulls first, INSTANCEDATE, ID, INSTANCETYPE")));
        db::FbTransaction t(verbindung());
        t.start();
        // The contacts are read anew after every step, as a change may give a customer his first
        // row or take his last.
        const QStringList kontakte = zeilenAlsText(*verbindung(), t, QStringLiteral("select distinct CONTACTID from VIE_CONTACT_ACCOUNTSTATE where CONTACTID > 0"));
        t.commit();
        for (const QString &k : kontakte)
            EXPECT_EQ(zeilen(QStringLiteral("select %1 from SP_CONTACT_BALANCE_ROWS(%2) order by 1, 2").arg(spalten, k)),
                      zeilen(QStringLiteral("select %1 from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %2 order by 1, 2").arg(spalten, k)))
                << "contact " << k.toStdString();
        // ENTRIES counts up and down with the rows, so a contact whose rows are all gone can
        // remain with a sum of 0. Such contacts are left out, as the view no longer knows them.
        EXPECT_EQ(zeilen(QStringLiteral("select CONTACTID, sum(ENTRIES) from MOV_CONTACT_BALANCES group by 1 having sum(ENTRIES) <> 0 order by 1 nulls first")),
                  zeilen(QStringLiteral("select CONTACTID, count(*) from VIE_CONTACT_ACCOUNTSTATE group by 1 order by 1 nulls first")));
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        f.aenderung();
        // What the view says after the step, counted anew. It must not be empty, or two empty
        // texts would be taken for a match.
        const std::string soll = zeilen(testsupport::neuGezaehlteKontostaende());
        ASSERT_FALSE(soll.empty());
        // Compared once before and once after merging: before it the changes lie in several rows,
        // after it in one, and the sums must be the same.
        EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), soll);
        dieZeilenDerAnsicht();
        sqlAusfuehren(QStringLiteral("execute procedure SP_CONTACT_BALANCES_COMPACT"));
        EXPECT_EQ(zeilen(testsupport::gehalteneKontostaende()), soll);
        // Counts the rows beyond the first for a kind and contact. A null contact is replaced by
        // the word null, because joining text with null gives null and such rows would drop out of
        // the distinct count.
        EXPECT_EQ(wert(QStringLiteral("select count(*) - count(distinct KIND || ' ' || coalesce(CONTACTID, 'null')) from MOV_CONTACT_BALANCES")).toInt(), 0)
            << "merged: one row a kind and contact";
    }
}

// A raised letter reckons the interest anew from the due date, so the account counts only the
// invoice's last letter's interest, and every letter's fee.
TEST_F(KontaktKonto, OnlyTheLastLetterOfAnInvoiceCountsItsInterest)
{
    const int k = wert(QStringLiteral("select min(ID) from BAS_CONTACTS where (CONTACTTYPE = 1) and (ID > 0)")).toInt();
    const auto aufraeumen = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_DUNNINGS where ID between 99850 and 99859"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID between 99850 and 99859"));
    });
    // The balance as the view sums it; gehalten reads the kept one, and the two have to agree
    // after each letter.
    const auto saldo = [k] {
        return wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %1").arg(k)).toDouble();
    };
    const auto gehalten = [k] {
        return wert(QStringLiteral("select sum(AMOUNT) from MOV_CONTACT_BALANCES where CONTACTID = %1").arg(k)).toDouble();
    };
    const double vorher = saldo();
    sqlAusfuehren(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC, CANCELLED) "
                                 "values (99851, 'RE-99851', '2026-11-01', %1, 'Kunde', 790, 0)").arg(k));
    // The level follows from the ID: 99852 becomes level 2 and 99853 level 3, so the later letter
    // is the higher one as well.
    const auto mahnung = [k](int id, const char *datum, double gebuehr, double zinsen) {
        sqlAusfuehren(QStringLiteral("insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, INVOICEID, CONTACTID, DUNNING_LEVEL, DUNNING_FEE_LC, "
                                     "DEFAULT_INTEREST_AMOUNT_LC) values (%1, 'MA-%1', '%2', 99851, %3, %4, %5, %6)")
                          .arg(id).arg(QLatin1String(datum)).arg(k).arg(id - 99850).arg(gebuehr).arg(zinsen));
    };
    mahnung(99852, "2026-12-15", 5, 3.5);
    // 790 for the invoice, 5 for the fee and 3,50 of interest: 798,50 more owed than before.
    EXPECT_NEAR(saldo(), vorher - 790 - 5 - 3.5, 0.005);
    mahnung(99853, "2027-01-03", 10, 6.43);
    // The first letter's interest is part of the second's: 790 + 5 + 10 + 6,43 owed, not 3,50 more.
    EXPECT_NEAR(saldo(), vorher - 790 - 5 - 10 - 6.43, 0.005);
    // Now 811,43 more are owed than before. The kept balance has to have dropped the first
    // letter's interest too, although that letter was not changed.
    EXPECT_NEAR(gehalten(), saldo(), 0.005);

    QWidget panel;
    ASSERT_NE(KontaktKontoStatusFrameAnzeigen(&panel), nullptr);
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    // The text ends after the balance, since the paid amount follows in the caption and does not
    // matter here.
    const QString soll = QStringLiteral("(Kontostand: ") + QLocale(QLocale::German).toString(saldo(), 'f', 2) + QStringLiteral(" €");
    bool gefunden = false;
    for (int r = 0; r < v->rowCount(); ++r)
        gefunden |= v->rowKind(r) == grid::RowKind::Group && v->groupCaption(r).contains(soll);
    EXPECT_TRUE(gefunden) << soll.toStdString();
    KontaktKontoStatusFrameSchliessen();

    // The second letter taken away: the first one's interest counts again.
    sqlAusfuehren(QStringLiteral("delete from MOV_DUNNINGS where ID = 99853"));
    // The first letter is the last one of the invoice again, so its 3,50 have to come back in the
    // view and in the kept balance.
    EXPECT_NEAR(saldo(), vorher - 790 - 5 - 3.5, 0.005);
    EXPECT_NEAR(gehalten(), saldo(), 0.005);
}

// The account opens on its first customer's first entry, and its two buttons work on it at once:
// they were grey until a row was clicked.
TEST_F(KontaktKonto, TheAccountOpensOnItsFirstEntryWithItsButtonsReady)
{
    QWidget panel;
    panel.resize(1200, 800);
    // The layout belongs to the panel from here on. It gives the page a real size, without which
    // the buttons would not be laid out as a user sees them.
    new QVBoxLayout(&panel);
    QWidget *seite = KontaktKontoStatusFrameAnzeigen(&panel);
    ASSERT_NE(seite, nullptr);
    panel.layout()->addWidget(seite);
    panel.show();
    QApplication::processEvents();
    TFR_KontaktKontoStatus01 *f = KontaktKontoStatusArbeitsbereich();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    const int r = v->focusedRowIndex();
    // At least 1, because the first entry has its customer's group row above it.
    ASSERT_GE(r, 1);
    EXPECT_EQ(v->rowKind(r), grid::RowKind::Data);
    EXPECT_EQ(v->rowKind(r - 1), grid::RowKind::Group);
    // The view's focus and the grid's own current index are kept apart, and keys go by the latter,
    // so both have to point to the same row.
    EXPECT_EQ(f->grid()->body()->currentIndex().row(), r);
    const int art = f->focusedValue(QStringLiteral("INSTANCETYPE")).toInt();
    // Indexed by the row's kind; the check below keeps the index inside the six entries.
    static const char *titel[] = {"Rechnung bearbeiten...", "Gutschrift bearbeiten...", "Mahnung bearbeiten...",
                                  "Zahlung bearbeiten...", "Zahlung bearbeiten...", "Zahlung bearbeiten..."};
    ASSERT_TRUE(art >= 0 && art <= 5);
    int knoepfe = 0;
    for (QAbstractButton *b : seite->findChildren<QAbstractButton *>())
        if (b->isVisible() && (b->text() == QStringLiteral("Kunden bearbeiten...") || b->text() == QString::fromUtf8(titel[art]))) {
            ++knoepfe;
            EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
        }
    // Both buttons were found. Without the count a changed caption would let the loop pass without
    // checking anything.
    EXPECT_EQ(knoepfe, 2);
}

// A big account's rows are read window of dates by window; a small one's sorted at once. Both
// give every row of the view with the same figures in the same order, for a customer and for the
// free customers: cancelled invoices, credit notes paid out, letters with fees and interest, lines
// with and without a contact of their own (or 0), credit offsets on two dates, exchange
// differences beside a line, documents without a date and rows on the same moment.
TEST_F(KontaktKonto, ABigAccountReadByDatesShowsTheSameRowsAsOneSortedAtOnce)
{
    // A contact that no other document names, so its account consists of the rows below alone.
    sqlAusfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) values (9101, 1, -1, 'K-9101', 'Fenster')"));
    // The remainders spread the special cases over 400 numbers. The contact is null for multiples
    // of 7, otherwise 0 for multiples of 5, otherwise 9101, so number 35 gets null. Letters 18 and
    // 27 both go to invoice 930018, so one invoice has two letters, while letter 9 names an
    // invoice that does not exist. Credit offsets take type 8 for even and 9 for odd numbers.
    sqlAusfuehren(QStringLiteral(
        "execute block as declare i integer = 1; declare k integer; begin while (i <= 400) do begin "
        "k = iif(mod(:i, 7) = 0, null, iif(mod(:i, 5) = 0, 0, 9101)); "
        "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (930000 + :i, 'RE-93' || :i, iif(mod(:i, 40) = 0, null, "
        "dateadd(mod(:i * 37, 900) day to timestamp '2015-01-01 10:00')), 0, 'DE', :k, 'Fenster', 10, 20.25 + :i, "
        "iif(mod(:i, 11) = 0, -1, 0), -1); "
        "if (mod(:i, 2) = 0) then insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
        "values (930000 + :i, 930000 + :i, decode(mod(:i, 6), 0, null, 2, 0, :k), 10.5, mod(:i, 8), "
        "dateadd(mod(:i * 13, 900) day to timestamp '2015-01-01 10:00')); "
        "if (mod(:i, 10) = 0) then insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE, "
        "CLEARED_BALANCE_ID) values (931000 + :i, 0, null, 1.5, 10, dateadd(mod(:i * 13, 900) day to timestamp '2015-01-01 10:00'), "
        "930000 + :i); "
        "if (mod(:i, 15) = 0) then insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE, "
        "CLEARED_BALANCE_DATE) values (932000 + :i, 930000 + :i, iif(mod(:i, 30) = 0, null, :k), 3, 8 + mod(:i, 2), "
        "dateadd(mod(:i * 17, 900) day to timestamp '2015-01-01 10:00'), iif(mod(:i, 45) = 0, null, "
        "dateadd(mod(:i * 19, 900) day to timestamp '2015-01-01 10:00'))); "
        "if (mod(:i, 9) = 0) then insert into MOV_DUNNINGS (ID, DUNNINGNO, DUNNING_DATE, CONTACTID, NAME1, DUNNING_LEVEL, INVOICEID, "
        "DUNNING_FEE_LC, DEFAULT_INTEREST_AMOUNT_LC) values (930000 + :i, 'MA-93' || :i, "
        "dateadd(mod(:i * 7, 900) day to timestamp '2015-01-01 10:00'), :k, 'Fenster', 1, 930000 + :i - mod(:i, 18), 5, 1.25); "
        "if (mod(:i, 13) = 0) then begin "
        "insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CONTACTID, NAME1, TOTALGROSS_REDUCED_LC) values (930000 + :i, 'GU-93' || :i, "
        "iif(mod(:i, 39) = 0, null, dateadd(mod(:i * 5, 900) day to timestamp '2015-01-01 10:00')), :k, 'Fenster', 7.5); "
        "insert into MOV_PAYMENT_POSITIONS (ID, CREDITID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values (933000 + :i, "
        "930000 + :i, iif(mod(:i, 2) = 0, 930000 + :i, 0), null, 7.5, 0, dateadd(mod(:i * 5, 900) + 2 day to timestamp '2015-01-01 10:00')); "
        "end i = i + 1; end end"));
    // Lines, letters and credit notes are removed before the invoices, and the contact last of
    // all.
    const auto weg = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 930000 and 939999"));
        sqlAusfuehren(QStringLiteral("delete from MOV_DUNNINGS where ID between 930000 and 939999"));
        sqlAusfuehren(QStringLiteral("delete from MOV_CREDITS where ID between 930000 and 939999"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID between 930000 and 939999"));
        sqlAusfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 9101"));
    });
    const QString spalten = QStringLiteral("INSTANCETYPE, ID, INVOICEID, INVOICENO, CREDITID, PAYMENTID, CONTACTID, INSTANCENO, INSTANCEDATE, "
                                           "AMOUNT, PAID_AMOUNT_LC, AMOUNT_TYPE, CLEARED_BALANCE_DATE, NAME1, NAME2, CONTACTNO, CONTACTTYPE, "
                                           "PAYMENT_STATE, INVOICE_STATE, LASTPRINTTEMPLATEID, LASTPRINTLAYOUTID");
    // One transaction for all reads, so the ways of reading are compared on the same rows.
    db::FbTransaction t(verbindung());
    t.start();
    // The second argument comes with its comma, so an empty text calls the procedure with the
    // contact alone and leaves the limit to its default.
    const auto zeilen = [&](const QString &kontakt, const QString &ab) {
        return zeilenAlsText(*verbindung(), t, QStringLiteral("select %1 from SP_CONTACT_BALANCE_ROWS(%2%3)").arg(spalten, kontakt, ab))
            .join(QLatin1Char('\n'))
            .toStdString();
    };
    for (const QString &kontakt : {QStringLiteral("9101"), QStringLiteral("0")}) {
        SCOPED_TRACE(kontakt.toStdString());
        // The view sorted by date, ID and kind is the measure. The rows are compared without
        // sorting them again, so the order is checked along with the figures.
        const QStringList soll = zeilenAlsText(*verbindung(), t, QStringLiteral("select %1 from VIE_CONTACT_ACCOUNTSTATE where CONTACTID = %2 "
                                                                                "order by INSTANCEDATE, ID, INSTANCETYPE").arg(spalten, kontakt));
        // Enough rows for several windows of dates; with a handful the two ways of reading could
        // not differ much.
        ASSERT_GT(soll.size(), 50);
        // Read window by window (every contact counts as big), sorted at once, and as the page reads it.
        for (const QString &ab : {QStringLiteral(", 0"), QStringLiteral(", 1000000000"), QString()})
            EXPECT_EQ(zeilen(kontakt, ab), soll.join(QLatin1Char('\n')).toStdString()) << ab.toStdString();
    }
    // The free customers' documents (no contact) and the lines they bring.
    const std::string frei = zeilen(QStringLiteral("null"), QStringLiteral(", 1000000000"));
    // Makes sure that there is something to compare; two empty results would be equal as well.
    EXPECT_GT(std::count(frei.begin(), frei.end(), '\n'), 50);
    EXPECT_EQ(zeilen(QStringLiteral("null"), QStringLiteral(", 0")), frei);
    t.commit();
}

// An invoice and a payment line may share their ID: a sort by a column of equal values ends with
// the procedures' row key, which tells every row apart, for one customer's account and for all.
TEST_F(KontaktKonto, RowsOfEqualValuesComeInTheOrderOfTheRowKey)
{
    sqlAusfuehren(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, NAME1) values (9103, 1, -1, 'K-9103', 'Gleich')"));
    // The same moment and equal amounts for all rows of a kind. The payment to invoice 940001 has
    // the ID 940003 and the one to 940003 has 940001, so both kinds use the same three IDs and an
    // ID alone cannot settle the order.
    sqlAusfuehren(QStringLiteral(
        "execute block as declare i integer = 1; begin while (i <= 3) do begin "
        "insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, CONTACTID, NAME1, PAYMENT_STATE, "
        "TOTALGROSS_REDUCED_LC, CANCELLED, LOCKED) values (940000 + :i, 'RE-94' || :i, timestamp '2016-03-01 10:00', 0, 'DE', "
        "9103, 'Gleich', 10, 20.25, 0, -1); "
        "insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, CONTACTID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) "
        "values (940004 - :i, 940000 + :i, 9103, 5, 0, timestamp '2016-03-01 10:00'); "
        "i = i + 1; end end"));
    const auto weg = qScopeGuard([] {
        sqlAusfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 940000 and 949999"));
        sqlAusfuehren(QStringLiteral("delete from MOV_INVOICES where ID between 940000 and 949999"));
        sqlAusfuehren(QStringLiteral("delete from BAS_CONTACTS where ID = 9103"));
    });
    db::FbTransaction t(verbindung());
    t.start();
    // 9103 asks for the one customer's account, 0 for that of all customers; the two read from
    // different procedures and both have to bring the row key.
    for (const int kontakt : {9103, 0}) {
        SCOPED_TRACE(kontakt);
        TFR_KontaktKontoStatusDM dm;
        dm.Einrichten(&t, kontakt);
        // Taken as a copy, given a sort by the date alone and composed to the SQL text, so the
        // statement can be checked and run without a grid.
        grid::ServerQuery q = dm.model()->serverQuery();
        EXPECT_EQ(q.sortKeyField, QStringLiteral("ROW_KEY"));
        q.orderingItems = {QStringLiteral("SORTINGFIELD=INSTANCEDATE asc")};
        q.orderingItemNo = 1;
        const QString sql = q.compose(dm.model()->baseSql());
        // The key has to be added behind the requested sort. Without it the server may return rows
        // of equal dates in any order, and a list read in parts could then repeat or miss some.
        EXPECT_TRUE(sql.contains(QStringLiteral("V.ROW_KEY asc"))) << sql.toStdString();
        db::FbQuery rows(verbindung(), &t);
        rows.sql() << sql;
        rows.open();
        QStringList gelesen;
        QList<qint64> schluessel;
        // With all customers the other accounts come along too, so the rows are narrowed to the
        // test's contact.
        for (; !rows.eof(); rows.next())
            if (rows.field(QStringLiteral("CONTACTID")).asInteger() == 9103) {
                gelesen << rows.field(QStringLiteral("INSTANCETYPE")).asString() + QLatin1Char('/') + rows.field(QStringLiteral("ID")).asString();
                schluessel << rows.field(QStringLiteral("ROW_KEY")).asInt64();
            }
        rows.close();
        // Invoices come before payments and within each kind the lower ID first, although the IDs
        // are the same.
        EXPECT_EQ(gelesen, (QStringList{"0/940001", "0/940002", "0/940003", "3/940001", "3/940002", "3/940003"}));
        // Six rows and six different keys: an invoice and a payment line with the same ID must not
        // share one.
        EXPECT_EQ(QSet<qint64>(schluessel.begin(), schluessel.end()).size(), 6);
    }
    // This transaction was used for reading alone, so there is nothing to commit.
    t.rollback();
}
