// Saving invoices and delivery notes: the invoice's refusal codes and limit question, the payment
// step against a recording payments service, the history of each save, and the delivery note's
// stock bookings and hidden service rows.
#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/DataSet.h"

using namespace ferolt::processing;
using ferolt::documents::DocumentPayments;
using ferolt::documents::TVorgangsZahlungsBuchung;

namespace {

// Records what the editor hands over; a booking settles the document.
class Zahlungen : public DocumentPayments
{
public:
    // Keeps the whole booking for the tests and notes its own-currency amount as paid. The status
    // is left alone here, so a test decides through that field what state the save gets back.
    // Returning 0 reports success.
    std::uint8_t bookPaidDocument(db::FbTransaction *, const TVorgangsZahlungsBuchung &z) override
    {
        gebucht << z;
        bezahlt = z.ZahlungsBetrag.Eigenwaehrung;
        return 0;
    }
    // Answers with the amount of the last booking, in both parts of the price. After a booking of
    // 119.00 the editor is told that 119.00 is paid, which matters for whether a second save books
    // again.
    TPreis paidAmount(db::FbTransaction *, TVorgangsArt, std::int32_t) override { return {bezahlt, bezahlt}; }
    std::uint8_t paymentState(db::FbTransaction *, TVorgangsArt, std::int32_t) override { return status; }
    double customerCredit(db::FbTransaction *, std::int32_t) override { return guthaben; }
    // An offset that goes through settles the invoice.
    std::uint8_t offsetCredit(db::FbTransaction *, std::int32_t, std::int32_t) override
    {
        // Counts the attempt before its result is known, so an offset that fails is counted as
        // well.
        ++verrechnet;
        // With any other result the status stays as the test set it, so a failed offset leaves the
        // invoice as open as before.
        if (verrechnenErgebnis == 0)
            status = 30;
        return verrechnenErgebnis;
    }
    // 0 lets the offset succeed; any other value is handed back to the editor as a failure.
    std::uint8_t verrechnenErgebnis = 0;
    QList<TVorgangsZahlungsBuchung> gebucht;
    // The paid amount is overwritten by each booking and not summed: bookings of 119.00 and then
    // 238.00 leave 238.00.
    double bezahlt = 0, guthaben = 0;
    // 30 is the state the tests expect for a settled invoice. Tests about an open one set 20
    // before the save.
    std::uint8_t status = 30;
    int verrechnet = 0;
};

// Puts the recording service in place of the registered one for the length of each test.
// Registration goes through a free function and so outlives the fixture object, which is why the
// previous service is kept and put back.
class Speichern : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        zahlungen = std::make_shared<Zahlungen>();
        // Registering returns the service that was set before. A test may register something else
        // in between, even nullptr, and the restore still works because it uses this value.
        vorher = ferolt::documents::setDocumentPayments(zahlungen);
    }
    void TearDown() override
    {
        // Restored before the base class tears down, the reverse of the order in SetUp.
        ferolt::documents::setDocumentPayments(vorher);
        RechnungsTest::TearDown();
    }
    // The first position of a new document filled with a product, and the head's name and total.
    void fuellen(PositionDocumentModule &m, int produkt, double menge, double gesamt = 119.00, const char *name = "Weber")
    {
        // A new document already has its empty row, so the last row is edited and none is
        // appended. Product and amount are enough to make it count as filled.
        db::DataSet &p = *m.PositionsDaten();
        p.last();
        p.edit();
        p.field(QStringLiteral("PRODUCTID")).setInteger(produkt);
        p.field(QStringLiteral("AMOUNT")).setDouble(menge);
        p.post();
        db::DataSet &k = *m.KopfDaten();
        // The head of a new document may already be in edit state; after a save it has to be put
        // there again.
        if (!k.isEditing())
            k.edit();
        k.field(QStringLiteral("CONTACTID")).setInteger(2);
        k.field(QStringLiteral("NAME1")).setString(QLatin1String(name));
        // Kind 3 is the invoice. Its total is written straight into the head in both currencies,
        // so a test can pick 300.01 or -0.01 without finding a price and quantity that produce it.
        // For a delivery note the total passed in is ignored.
        if (m.Traits().VorgangsArt == 3) {
            k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).setDouble(gesamt);
            k.field(QStringLiteral("TOTALGROSS_REDUCED_FC")).setDouble(gesamt);
        }
    }
    // Reads the column from the stored table row, not from the editor's data set, so a test sees
    // what the save wrote and not what was typed.
    QVariant kopf(int id, const char *spalte)
    {
        return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id));
    }
    void bezahlteKondition() {} // condition 50 of the fixture

    std::shared_ptr<Zahlungen> zahlungen;
    std::shared_ptr<DocumentPayments> vorher;
};

TEST_F(Speichern, AnInvoiceIsRefusedInTheOrderOfItsChecks)
{
    // The first case breaks several rules at once (no filled row, no name, condition 0) and has to
    // come back as -3. The other refusals break one rule each, so each code can be matched to its
    // cause.
    struct Fall
    {
        const char *name;
        bool gefuellt;
        const char *name1;
        int kondition;
        // In the first case this value never reaches the head, because fuellen is skipped there.
        double gesamt;
        std::int8_t ergebnis;
    };
    const Fall faelle[] = {
        {"only empty rows, before name and condition", false, "", 0, -1, -3},
        {"no name", true, "", 1, 119, -4},
        {"no payment condition", true, "Weber", 0, 119, -5},
        {"negative total", true, "Weber", 1, -0.01, -6},
        {"a total of 0.00 is saved", true, "Weber", 1, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        // Without a filled row the name is emptied by hand, so that both the row check and the
        // name check would have a reason to refuse.
        if (f.gefuellt)
            fuellen(m, 1, 1, f.gesamt, f.name1);
        else
            m.KopfDaten()->field(QStringLiteral("NAME1")).setString(QString());
        m.KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(f.kondition);
        EXPECT_EQ(m.Speichern(false), f.ergebnis);
        // The save entry must be there exactly when the save succeeded; a refusal may not leave
        // one in the history.
        EXPECT_EQ(historie(3, m.DatensatzID).contains(etvhSpeicherung), f.ergebnis == 0);
        // A total of 0.00 leaves nothing to pay, so the invoice counts as settled at once.
        if (f.ergebnis == 0)
            EXPECT_EQ(kopf(m.DatensatzID, "PAYMENT_STATE").toInt(), 30);
    }
}

TEST_F(Speichern, AReadOnlyInvoiceSavesNothing)
{
    const int id = rechnungsID(QStringLiteral("RE-40002"));
    // The lock has to exist before the invoice is opened, since that is when the editor finds out
    // that it may just read. The answer queued next is there for the same moment.
    sperrenAnderswo(QStringLiteral("MOV_INVOICES"), id);
    dialoge->queue(100);
    int auswahl = -1;
    Rechnung m;
    ASSERT_EQ(m.Bearbeiten(bearbeiten(id, &auswahl)), 0);
    // Opening may write entries of its own. They are dropped so that the list shows what the save
    // adds.
    eintraege.clear();
    const QVariant vorher = kopf(id, "EDITDATE");
    // The save of a read-only invoice reports 0 like a successful one. That nothing was written
    // shows in the unchanged EDITDATE and the empty list of entries, not in the result.
    EXPECT_EQ(m.Speichern(false), 0);
    EXPECT_EQ(kopf(id, "EDITDATE"), vorher);
    EXPECT_TRUE(eintraege.isEmpty());
}

TEST_F(Speichern, TheCustomersLimitIsAskedAboutOnce)
{
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = 1000 where ID = 2"));
    // An open invoice over 700 for customer 2. With the limit of 1000 this leaves 300.00: a new
    // invoice of exactly 300.00 reaches the limit and passes, one of 300.01 exceeds it.
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, PAYMENT_CONDITIONID, CANCELLED, LOCKED, "
                       "DUNNING_INACTIVE, PAYMENT_STATE, TOTALGROSS_REDUCED_LC, TOTALGROSS_TRADE_REDUCED_LC) values "
                       "(901, 'RE-T901', current_timestamp, 2, 'Weber', 1, 0, -1, 0, 10, 700, 700)"));
    {
        // Customer 1 (the lowest ID) with a small limit is asked about as well.
        sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = 100 where ID = 1"));
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        fuellen(m, 1, 1, 119.00);
        // fuellen has entered customer 2, so the customer is changed afterwards. 119.00 is over
        // this one's limit of 100, and No ends the save with -7.
        m.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(1);
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonNo);
        EXPECT_EQ(m.Speichern(false), -7);
    }
    // Over the limit already, so only this invoice's own total decides.
    auto offen = [&](double betrag) {
        // The single arg call replaces both places of %1, so the two totals of the open invoice
        // stay equal.
        sql(QStringLiteral("update MOV_INVOICES set TOTALGROSS_REDUCED_LC = %1, TOTALGROSS_TRADE_REDUCED_LC = %1 where ID = 901").arg(betrag));
    };
    struct Fall
    {
        const char *name;
        double gesamt;
        bool gesperrt;
        int antwort; // 0: no question expected
        std::int8_t ergebnis;
        // Expected IGNORE_INVOICE_LIMIT in the stored row. It is -1 after a Yes, and also for a
        // locked invoice over the limit, although no question was shown there.
        int flag;
    };
    const Fall faelle[] = {
        {"within the limit", 300.00, false, 0, 0, 0},
        {"over it, No", 300.01, false, ferolt::ui::ButtonNo, -7, 0},
        {"over it, Yes", 300.01, false, ferolt::ui::ButtonYes, 0, -1},
        {"locked: not asked", 300.01, true, 0, 0, -1},
        {"a total of 0.00 never exceeds it", 0.00, false, 0, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // For the total of 0.00 the open invoice is raised to 1200, already beyond the limit of
        // 1000. Still no question may come, as an invoice of nothing does not add to the debt.
        offen(f.gesamt == 0 ? 1200 : 700);
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        fuellen(m, 1, 1, f.gesamt);
        if (f.gesperrt)
            m.KopfDaten()->field(QStringLiteral("LOCKED")).setInteger(-1);
        dialoge->clear();
        // An answer is queued just where a question is expected. The count of requests below
        // catches a question too many as well as a missing one.
        if (f.antwort)
            dialoge->queue(f.antwort);
        EXPECT_EQ(m.Speichern(false), f.ergebnis);
        // Has to end the test on a mismatch, because the checks below read the last request and
        // there would be none.
        ASSERT_EQ(dialoge->requests().size(), f.antwort ? 1 : 0);
        if (f.antwort) {
            // The amount format of the basic settings ("%2.2f €") has no thousands separator.
            EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Das Limit von 1000,00 €"))) << dialoge->last().text.toStdString();
            EXPECT_TRUE(dialoge->last().text.endsWith(QStringLiteral("für offene Rechnungen zu diesem Kunden wurde überschritten. Soll "
                                                                     "die Rechnung trotzdem gespeichert werden?")));
        }
        // After a No the flag must read 0. A null value also converts to 0, so this holds whether
        // or not the refused invoice has a row yet.
        EXPECT_EQ(kopf(m.DatensatzID, "IGNORE_INVOICE_LIMIT").toInt(), f.flag);
        if (f.ergebnis == 0) {
            // The next save asks nothing.
            dialoge->clear();
            // After a Yes the invoice is still over the limit; what keeps the second save quiet is
            // the answer stored with the invoice.
            EXPECT_EQ(m.Speichern(false), 0);
            EXPECT_TRUE(dialoge->requests().isEmpty());
        }
    }
}

TEST_F(Speichern, APaidConditionHandsTheWholeTotalOverOnce)
{
    bezahlteKondition();
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    fuellen(m, 1, 1, 119.00);
    m.KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(50);
    ASSERT_EQ(m.Speichern(false), 0);
    // One booking for one save. The entry is checked before it is read by index, as the list would
    // otherwise be empty.
    ASSERT_EQ(zahlungen->gebucht.size(), 1);
    const TVorgangsZahlungsBuchung &z = zahlungen->gebucht[0];
    EXPECT_DOUBLE_EQ(z.ZahlungsBetrag.Eigenwaehrung, 119.00);
    EXPECT_EQ(z.Text, QStringLiteral("Zahlung zu Rechnung RE-40008"));
    EXPECT_EQ(z.VorgangsArt, 3);
    EXPECT_EQ(z.VorgangsID, m.DatensatzID);
    EXPECT_EQ(z.ZahlungsArtID, 50);
    // The service is told not to write the payment state. The recording service never touches the
    // database, yet its status arrives in PAYMENT_STATE, so the editor asks for the state and
    // stores it itself.
    EXPECT_FALSE(z.StatusSchreiben);
    EXPECT_EQ(kopf(m.DatensatzID, "PAYMENT_STATE").toInt(), 30);

    EXPECT_EQ(m.Speichern(false), 0); // unchanged: nothing more
    EXPECT_EQ(zahlungen->gebucht.size(), 1);

    // The save has ended the edit state of the head, so it is opened again before the total
    // changes.
    m.KopfDaten()->edit();
    m.KopfDaten()->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).setDouble(238.00);
    // Set to a value other than settled, to show that the save stores what the service answers and
    // does not assume 30 for a paid condition.
    zahlungen->status = 20;
    ASSERT_EQ(m.Speichern(false), 0);
    ASSERT_EQ(zahlungen->gebucht.size(), 2);
    // The new total is handed over in full: 238.00, not the 119.00 by which it grew.
    EXPECT_DOUBLE_EQ(zahlungen->gebucht[1].ZahlungsBetrag.Eigenwaehrung, 238.00);
    EXPECT_EQ(kopf(m.DatensatzID, "PAYMENT_STATE").toInt(), 20);
}

TEST_F(Speichern, ACancelledInvoiceBooksNoPaymentAndIsNotAskedAbout)
{
    bezahlteKondition();
    // Limit 1 against a total of 119.00, a credit of 50 and a paid condition would each give the
    // save something to ask or book. Being cancelled has to outweigh them.
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = 1 where ID = 2"));
    zahlungen->guthaben = 50;
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    fuellen(m, 1, 1, 119.00);
    m.KopfDaten()->field(QStringLiteral("CANCELLED")).setInteger(-1);
    // Condition 50 is the one that would book a payment, condition 1 one that would not. The same
    // editor is saved with both.
    for (int kondition : {50, 1}) {
        m.KopfDaten()->edit();
        m.KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(kondition);
        dialoge->clear();
        EXPECT_EQ(m.Speichern(false), 0);
        EXPECT_TRUE(zahlungen->gebucht.isEmpty());
        EXPECT_TRUE(dialoge->requests().isEmpty());
        EXPECT_EQ(zahlungen->verrechnet, 0);
    }
}

TEST_F(Speichern, TheCustomersCreditIsOffsetOnlyAfterYes)
{
    zahlungen->guthaben = 50;
    struct Fall
    {
        const char *name;
        int antwort;
        std::uint8_t ergebnis;
        int verrechnet, status;
    };
    // The last two cases end in the same state 20 but differ in the count: after No the service is
    // not called, after a failed offset it was called once.
    const Fall faelle[] = {{"Yes", ferolt::ui::ButtonYes, 0, 1, 30},
                           {"No", ferolt::ui::ButtonNo, 0, 0, 20},
                           {"Yes, the offset fails", ferolt::ui::ButtonYes, 252, 1, 20}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        zahlungen->verrechnet = 0;
        // A successful offset leaves the status at 30, so it is set back to open for each case.
        zahlungen->status = 20;
        zahlungen->verrechnenErgebnis = f.ergebnis;
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        fuellen(m, 1, 1, 119.00);
        dialoge->clear();
        dialoge->queue(f.antwort);
        // The save succeeds in every case. Neither a No nor a failed offset keeps the invoice from
        // being stored.
        ASSERT_EQ(m.Speichern(false), 0);
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_TRUE(dialoge->last().text.startsWith(
            QStringLiteral("Der von Ihnen ausgewählte Kunde hat noch ein Guthaben in Höhe von 50,00")))
            << dialoge->last().text.toStdString();
        EXPECT_EQ(zahlungen->verrechnet, f.verrechnet);
        // 30 after Yes shows that the state is fetched after the offset; fetched before it, the
        // row would still hold 20.
        EXPECT_EQ(kopf(m.DatensatzID, "PAYMENT_STATE").toInt(), f.status);
        // The saves before further outputs do not ask again.
        dialoge->clear();
        // After No and after the failed offset the credit is still 50 and the invoice open, yet
        // the same editor does not repeat the question.
        ASSERT_EQ(m.Speichern(false), 0);
        EXPECT_TRUE(dialoge->requests().isEmpty()) << f.name;
        m.Abbrechen(false);
    }
    // A free customer (no contact) and a customer without credit are not asked.
    for (const auto &[kontakt, guthaben] : std::initializer_list<std::pair<int, double>>{{0, 50.0}, {2, 0.0}}) {
        // The status is still 20 here, left by the failed offset of the last case. A settled
        // invoice is therefore not the reason why no question comes.
        zahlungen->guthaben = guthaben;
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        fuellen(m, 1, 1, 119.00);
        m.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(kontakt);
        dialoge->clear();
        ASSERT_EQ(m.Speichern(false), 0);
        EXPECT_TRUE(dialoge->requests().isEmpty());
        m.Abbrechen(false);
    }
}

// The question names the credit and offers the customer's account, which its link opens.
TEST_F(Speichern, TheCreditQuestionLinksToTheCustomersAccount)
{
    zahlungen->guthaben = 50;
    zahlungen->status = 20;
    QList<int> geoeffnet;
    // Replaces the window that the link would open with a recorder of the contact IDs passed to
    // it.
    standardmeldungen::setContactAccountOpener([&](db::FbTransaction *, int id) { geoeffnet << id; });
    // The inspector sees the request while the question is being handled, so it can follow the
    // link as a user would before answering. Requests without a link handler are passed over.
    dialoge->setInspector([](const ferolt::ui::DialogRequest &r) {
        if (r.onLink)
            r.onLink(QStringLiteral("KundenGuthaben"));
    });
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    fuellen(m, 1, 1, 119.00);
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonNo);
    ASSERT_EQ(m.Speichern(false), 0);
    // The opener refers to the local list geoeffnet, so it is taken out again before this list
    // goes out of scope.
    standardmeldungen::setContactAccountOpener({});
    dialoge->setInspector({});
    ASSERT_EQ(dialoge->requests().size(), 1);
    const QString text = dialoge->last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Der von Ihnen ausgewählte Kunde hat noch ein Guthaben in Höhe von 50,00"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n<a href=\"KundenGuthaben\">Kontostand des Kunden anzeigen</a>"))) << text.toStdString();
    // One entry with ID 2: the account opened is that of the customer in the invoice's head, and
    // it is opened once.
    EXPECT_EQ(geoeffnet, QList<int>({2}));
    m.Abbrechen(false);
}

// Every output of an invoice opens it anew and saves it first (PDF, then e-mail, then XLS): the
// credit question comes once per invoice in a program run, again only when the credit changed.
TEST_F(Speichern, TheCreditQuestionComesOncePerInvoiceUnlessTheCreditChanged)
{
    const int id = rechnungsID(QStringLiteral("RE-40003"));
    // The stored invoice is made unlocked and open first, so that it can be edited and still has
    // something to offset.
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, PAYMENT_STATE = 10 where ID = %1").arg(id));
    struct Ausgabe
    {
        const char *was;
        double guthaben;
        bool gefragt;
    };
    // Going from 50 to 60 brings the question back, and the last row shows that the new amount is
    // then remembered in turn.
    const Ausgabe ausgaben[] = {{"PDF", 50, true}, {"E-Mail", 50, false}, {"XLS", 50, false}, {"credit changed", 60, true},
                                {"again", 60, false}};
    for (const Ausgabe &a : ausgaben) {
        SCOPED_TRACE(a.was);
        zahlungen->guthaben = a.guthaben;
        zahlungen->status = 20;
        // Each output gets a fresh editor, so the memory of the question cannot lie in the editor
        // object itself.
        Rechnung m;
        ASSERT_EQ(m.Bearbeiten(bearbeiten(id)), 0);
        dialoge->clear();
        // A No is queued in every pass, also where no question is expected; the number of requests
        // decides, not the answer.
        dialoge->queue(ferolt::ui::ButtonNo);
        ASSERT_EQ(m.Speichern(false), 0);
        EXPECT_EQ(dialoge->requests().size(), a.gefragt ? 1 : 0);
        m.Abbrechen(false);
    }
}

TEST_F(Speichern, WithoutThePaymentsServiceNothingIsBookedOrAsked)
{
    bezahlteKondition();
    ferolt::documents::setDocumentPayments(nullptr);
    for (double gesamt : {119.00, 0.0}) {
        SCOPED_TRACE(gesamt);
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        fuellen(m, 1, 1, gesamt);
        m.KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(50);
        // Set to -1 on purpose: the save has to reset it to 0 even when there is no service to act
        // on it.
        m.KopfDaten()->field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(-1);
        dialoge->clear();
        ASSERT_EQ(m.Speichern(false), 0);
        // Without a service a paid condition alone does not settle the invoice: 119.00 stays at
        // 10. A total of 0.00 needs no payment and becomes 30.
        EXPECT_EQ(kopf(m.DatensatzID, "PAYMENT_STATE").toInt(), gesamt == 0 ? 30 : 10);
        EXPECT_EQ(kopf(m.DatensatzID, "IGNORE_SET_AS_PAYED").toInt(), 0);
        EXPECT_TRUE(dialoge->requests().isEmpty());
        m.Abbrechen(false);
    }
}

TEST_F(Speichern, EverySaveWritesItsEntryAgainstTheFirstNumber)
{
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    fuellen(m, 1, 1);
    eintraege.clear();
    // The argument true marks the automatic save before an output, which gets its own entry type.
    // The save with false further down is entered as an ordinary one.
    ASSERT_EQ(m.Speichern(true), 0);
    ASSERT_EQ(eintraege.size(), 1);
    EXPECT_EQ(eintraege[0].EintragsTyp, etvhAutoSpeicherungVorAusgabe);
    EXPECT_TRUE(eintraege[0].EintragsGrund.isEmpty());
    // A gap in the range: the missing numbers first, then the save naming the number change.
    sql(QStringLiteral("delete from MOV_INVOICES_NUMERATIONS where INVOICEID = %1").arg(rechnungsID(QStringLiteral("RE-40003"))));
    m.KopfDaten()->edit();
    m.KopfDaten()->field(QStringLiteral("INVOICENO")).setString(QStringLiteral("RE-40008X"));
    eintraege.clear();
    ASSERT_EQ(m.Speichern(false), 0);
    // Guards the access to the last entry, which an empty list does not have.
    ASSERT_GE(eintraege.size(), 1);
    EXPECT_EQ(eintraege.last().EintragsTyp, etvhSpeicherung);
    // The number is read back because the save may store another one than was typed. The expected
    // reason is built from the stored number, and none is expected if that is still RE-40008.
    const QString nummer = kopf(m.DatensatzID, "INVOICENO").toString();
    if (nummer != QStringLiteral("RE-40008"))
        EXPECT_EQ(eintraege.last().EintragsGrund, QStringLiteral("Nummer geändert von \"RE-40008\" zu \"%1\"").arg(nummer));
    ASSERT_EQ(eintraege.size(), 2);
    {
        EXPECT_EQ(eintraege[0].EintragsTyp, etvhWarnungNummernkreisLuecken);
        EXPECT_FALSE(eintraege[0].EintragsGrund.isEmpty());
    }
}

TEST_F(Speichern, ADeliveryNoteBooksItsGoodsOut)
{
    Lieferschein m;
    ASSERT_EQ(m.Neu(neu()), 0);
    fuellen(m, 1, 5);
    ASSERT_EQ(m.Speichern(false), 0);
    const int id = m.DatensatzID;
    // Instance type 2 with the note's ID picks out the bookings of this delivery note, so other
    // stock records do not disturb the counts.
    const QString buchungen = QStringLiteral("INSTANCE_TYPE = 2 and INSTANCE_ID = %1").arg(id);
    ASSERT_EQ(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), buchungen), 1);
    EXPECT_EQ(wert(QStringLiteral("select RECORD_TYPE from MOV_STOCK_RECORDS where ") + buchungen).toInt(), 4);
    // Goods leaving the stock are booked with a negative amount: 5 delivered gives -5.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_STOCK_RECORDS where ") + buchungen).toDouble(), -5);
    // Kept to tell an updated booking from one that was deleted and written anew.
    const QVariant buchungsID = wert(QStringLiteral("select ID from MOV_STOCK_RECORDS where ") + buchungen);

    db::DataSet &p = *m.PositionsDaten();
    p.first();
    p.edit();
    p.field(QStringLiteral("AMOUNT")).setDouble(7);
    p.post();
    ASSERT_EQ(m.Speichern(false), 0);
    ASSERT_EQ(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), buchungen), 1);
    // Changing 5 to 7 alters the existing booking to -7. A second one of -2 or a replaced row
    // would fail here or at the count above.
    EXPECT_EQ(wert(QStringLiteral("select ID from MOV_STOCK_RECORDS where ") + buchungen), buchungsID);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_STOCK_RECORDS where ") + buchungen).toDouble(), -7);

    // A second position; the first one deleted takes its booking along.
    p.append();
    p.field(QStringLiteral("PRODUCTID")).setInteger(2);
    p.field(QStringLiteral("AMOUNT")).setDouble(2);
    p.post();
    // The first row is the one with product 1. Once it is removed, the one booking left must
    // belong to product 2.
    p.first();
    p.remove();
    ASSERT_EQ(m.Speichern(false), 0);
    ASSERT_EQ(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), buchungen), 1);
    EXPECT_EQ(wert(QStringLiteral("select PRODUCTID from MOV_STOCK_RECORDS where ") + buchungen).toInt(), 2);
    // The delivery note gives -3 for an empty name as for empty positions.
    m.KopfDaten()->edit();
    m.KopfDaten()->field(QStringLiteral("NAME1")).setString(QString());
    EXPECT_EQ(m.Speichern(false), -3);
}

TEST_F(Speichern, ServiceRowsOfADeliveryNoteStayUnseenAndUnnumbered)
{
    const int id = lieferscheinID(QStringLiteral("LS-20002"));
    // A service row stored with number 9. If the editor counted it, the next row would be numbered
    // after it and not 2.
    sql(QStringLiteral("insert into MOV_DELIVERIES_POSITIONS (ID, DELIVERYID, DELIVERYNO, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTTYPE, "
                       "AMOUNT, INPUTAMOUNT) values (-7, %1, 'LS-20002', 9, '9', 0, 6, 2, 3, 3)")
            .arg(id));
    Lieferschein m;
    ASSERT_EQ(m.Bearbeiten(bearbeiten(id)), 0);
    db::DataSet &p = *m.PositionsDaten();
    EXPECT_EQ(p.recordCount(), 2); // the stored goods row and the empty one
    p.last();
    EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), QStringLiteral("2"));
    ASSERT_EQ(m.Speichern(false), 0);
    // Saving leaves the unseen row as it was: it keeps its number 9 and is not renumbered with the
    // visible rows.
    EXPECT_EQ(wert(QStringLiteral("select POSNO from MOV_DELIVERIES_POSITIONS where ID = -7")).toString(), QStringLiteral("9"));
    EXPECT_EQ(anzahl(QStringLiteral("MOV_STOCK_RECORDS"), QStringLiteral("DELIVERYPOSID = -7")), 0);
}

TEST_F(Speichern, ANewInvoiceRowCarriesTheDeliveryAddress)
{
    Rechnung m;
    ASSERT_EQ(m.Neu(neu()), 0);
    db::DataSet &p = *m.PositionsDaten();
    // Pairs of the address set in the editor and the one expected in the row. The negative value
    // -1111 must not reach the row; it becomes 0.
    for (const auto &[anschrift, erwartet] : std::initializer_list<std::pair<int, int>>{{2, 2}, {0, 0}, {-1111, 0}}) {
        SCOPED_TRACE(anschrift);
        // Set before the append, because the new row takes the address over at that moment.
        m.pub_LieferAnschriftID = anschrift;
        p.append();
        // Checked apart from the number, since 0 has to be stored as a value and not merely read
        // from an empty field.
        EXPECT_FALSE(p.field(QStringLiteral("DELIVERY_ADDRESSID")).isNull());
        EXPECT_EQ(p.field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger(), erwartet);
        EXPECT_EQ(p.field(QStringLiteral("CANCELLED")).asInteger(), 0);
        // Drops the unfinished row, so the next address starts from the same positions.
        p.cancel();
    }
}

} // namespace

TEST_F(Speichern, AnInvoiceForACustomerDeletedAtAnotherWorkstationIsRefusedAndKept)
{
    // The window's own transaction may be a snapshot that started before the delete (the check
    // reads in the program's open main transaction, or in one of its own when that is closed) or
    // read committed (the check reads in it).
    struct Fall
    {
        db::Isolation isolation;
        bool hauptTransaktionOffen;
    };
    for (const Fall &fall : {Fall{db::Isolation::Snapshot, false}, Fall{db::Isolation::Snapshot, true},
                             Fall{db::Isolation::ReadCommitted, false}}) {
        SCOPED_TRACE(QStringLiteral("isolation %1, main transaction open %2")
                         .arg(int(fall.isolation))
                         .arg(fall.hauptTransaktionOffen)
                         .toStdString());
        // The other workstation: a customer of its own, committed, then deleted while this
        // workstation's new invoice for it is open.
        db::FbConnection andererPlatz;
        andererPlatz.attach(firma->dm->IB_ConnectionMain.params());
        andererPlatz.executeImmediate(QStringLiteral(
            "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (9001, 1, 1, 'K-9001', 'Bald weg GmbH')"));
        db::TransactionOptions o;
        o.isolation = fall.isolation;
        db::FbTransaction fenster(&firma->dm->IB_ConnectionMain, o);
        // Started after the customer was inserted and before it is deleted. A snapshot therefore
        // still sees customer 9001 at the save, while read committed sees it gone.
        fenster.start();
        ferolt::processing::NeuOptionen optionen = neu();
        // The editor works in a transaction that belongs to the test. It is declared before the
        // editor and so outlives it.
        optionen.Transaktion = &fenster;
        Rechnung m;
        ASSERT_EQ(m.Neu(optionen), 0);
        fuellen(m, 1, 1, 119, "Bald weg GmbH");
        // Deleted after this workstation's pick list was read and before the customer is taken: an
        // editor holds its customer against deletes only from then on (the two-workstation test).
        andererPlatz.executeImmediate(QStringLiteral("delete from BAS_CONTACTS where ID = 9001"));
        m.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(9001);
        m.KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(1);
        dialoge->clear();
        db::FbTransaction &haupt = firma->dm->IB_TransactionMain;
        // A main transaction already running could date from before the delete. It is ended first,
        // so one started below begins when the customer is gone.
        if (haupt.isActive())
            haupt.commit();
        if (fall.hauptTransaktionOffen)
            haupt.start();
        EXPECT_EQ(m.Speichern(false), DocumentEditingModule::SpeichernOhneKontakt);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text, QStringLiteral("Der Kunde dieses Vorgangs wurde inzwischen gelöscht. Der Vorgang wurde nicht "
                                                       "gespeichert; bitte wählen Sie einen anderen Kunden aus."));
        EXPECT_FALSE(historie(3, m.DatensatzID).contains(etvhSpeicherung));
        // Counted inside the window's own transaction, which sees its uncommitted rows. 0 means
        // that the refused save wrote nothing there either, not just that nothing was committed.
        db::FbQuery gespeichert(&firma->dm->IB_ConnectionMain, &fenster);
        gespeichert.sql() << QStringLiteral("select count(*) from MOV_INVOICES where CONTACTID = 9001");
        gespeichert.open();
        EXPECT_EQ(gespeichert.fieldByIndex(0).asInteger(), 0);
        gespeichert.close();
        // Nothing typed is lost: another customer and the invoice saves.
        EXPECT_EQ(m.KopfDaten()->field(QStringLiteral("NAME1")).asString(), QStringLiteral("Bald weg GmbH"));
        m.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(2);
        EXPECT_EQ(m.Speichern(false), 0);
        // Removes the saved invoice again. The delete of customer 9001 was committed by the other
        // connection, so the next pass can insert the same ID.
        fenster.rollback();
        andererPlatz.detach();
    }
}

// "Neuen Kunden anlegen" in the invoice writes the customer in the window's own transaction: not
// committed yet, the customer is there and the invoice saves for it, whether the window reads
// committed rows or is a snapshot.
TEST_F(Speichern, AnInvoiceForACustomerMadeFromWithinItSavesBeforeTheCustomerIsCommitted)
{
    for (const db::Isolation isolation : {db::Isolation::Snapshot, db::Isolation::ReadCommitted}) {
        SCOPED_TRACE(int(isolation));
        db::TransactionOptions o;
        o.isolation = isolation;
        db::FbTransaction fenster(&firma->dm->IB_ConnectionMain, o);
        fenster.start();
        ferolt::processing::NeuOptionen optionen = neu();
        optionen.Transaktion = &fenster;
        Rechnung m;
        ASSERT_EQ(m.Neu(optionen), 0);
        fuellen(m, 1, 1, 119, "Neu hier GmbH");
        {
            // Written through the window's transaction and not committed. Firebird has no dirty
            // reads, so a check in any other transaction would not find customer 9002 and would
            // take it for deleted.
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &fenster);
            q.sql() << QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) "
                                      "values (9002, 1, 1, 'K-9002', 'Neu hier GmbH')");
            q.execute();
        }
        m.KopfDaten()->field(QStringLiteral("CONTACTID")).setInteger(9002);
        m.KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(1);
        dialoge->clear();
        EXPECT_EQ(m.Speichern(false), 0);
        // Looks for the one message about a deleted customer and does not demand silence, as other
        // questions would not contradict this test.
        for (const auto &r : dialoge->requests())
            EXPECT_FALSE(r.text.contains(QStringLiteral("inzwischen gelöscht"))) << r.text.toStdString();
        db::FbQuery gespeichert(&firma->dm->IB_ConnectionMain, &fenster);
        gespeichert.sql() << QStringLiteral("select count(*) from MOV_INVOICES where CONTACTID = 9002");
        gespeichert.open();
        EXPECT_EQ(gespeichert.fieldByIndex(0).asInteger(), 1);
        gespeichert.close();
        // Takes back both the customer and the invoice, which frees ID 9002 for the second
        // isolation level.
        fenster.rollback();
    }
}

TEST_F(Speichern, TheCreationEntryIsWrittenWithTheInvoiceOrNotAtAll)
{
    // The entries have to land in the database here, because the test is about which transaction
    // they belong to.
    ferolt::processing::setHistoryWriter({}); // the program's own writer
    const QString eintrag = QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = 3 and INSTANCEID = %1 "
                                           "and ENTRY_TYPE in (%2, %3)");
    int id = 0;
    {
        Rechnung m;
        ASSERT_EQ(m.Neu(neu()), 0);
        // Kept outside the block, since the editor is gone by the time the entry is looked up
        // again.
        id = m.DatensatzID;
        ASSERT_GT(id, 0);
        // Before the rollback exactly one creation entry is visible, of either of the two creation
        // types.
        EXPECT_EQ(wert(eintrag.arg(id).arg(int(etvhNeuerstellungListe)).arg(int(etvhNeuerstellungMaske))).toInt(), 1);
        // As when the program is killed before the save: the invoice's transaction never commits.
        trans->rollback();
    }
    // A new transaction sees what was committed. An entry written and committed on its own would
    // still count 1 here; 0 shows that it went away together with the invoice's transaction.
    db::FbTransaction danach(&firma->dm->IB_ConnectionMain);
    danach.start();
    db::FbQuery q(&firma->dm->IB_ConnectionMain, &danach);
    q.sql() << eintrag.arg(id).arg(int(etvhNeuerstellungListe)).arg(int(etvhNeuerstellungMaske));
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 0);
    q.close();
    danach.rollback();
}
