/*
 * Gives a payment test a fresh company database that the global data module points to, and writes
 * documents, payments and payment lines into it by plain SQL. SetUp attaches the data module,
 * enters the basic rows, loads the session data and starts trans, and TearDown takes this down
 * again. sql and wert both run in trans, so a test reads back its own uncommitted rows, while
 * another attachment sees them only after a commit. The insert helpers derive no payment state and
 * no remaining amount, so a test sets matching values itself.
 */
#include "ZahlungsFixture.h"

#include "documents/model/DocumentServices.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"

// Runs the update and leaves its transaction open, which keeps the touched rows locked. verbindung
// is declared before t, so it exists when t is built on it and outlives t on destruction.
FremdeSperre::FremdeSperre(testsupport::FreshDatabase &db, const QString &update)
    : verbindung(db.attachAnother()), t(verbindung.get())
{
    t.start();
    db::FbQuery q(verbindung.get(), &t);
    q.sql() << update;
    q.execute();
}

FremdeSperre::~FremdeSperre() { t.rollback(); }

void ZahlungsTest::SetUp()
{
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    // The active database must lead to this module's connection and transaction before
    // loadSessionData is given Global().
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    // User 7 is the Huber row entered below and the USERID that vorgang writes.
    currentuser::setSource([] { return 7; });
    datenbank.connection().executeImmediate(
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (10, 'Konto K', 1, 1, 0)");
    datenbank.connection().executeImmediate(
        "insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID) values (11, 'Kasse C', 3, 1, 0)");
    datenbank.connection().executeImmediate(
        "insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERGROUPID) values (7, 'Huber', 'Hans', 'hh', -2)");
    datenbank.connection().executeImmediate("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
    // The euro as a new company has it: the sign after the amount.
    datenbank.connection().executeImmediate("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, "
                                            "CURRENCY_FORMAT, DEFAULT_CURRENCY) values (1, 'Euro', 'EUR', '€', 1, 3, -1)");
    datenbank.connection().executeImmediate("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, "
                                            "DEFAULT_CURRENCY) values (2, 'Dollar', 'USD', '$', 1.2, 0)");
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    Global()->glKonfiguration->GrundEinstellungen()->WaehrungsID = 1;
    db::TransactionOptions o;
    // Without waiting, a row held by FremdeSperre gives an error at once; a waiting transaction
    // would hang, as the same test thread has to release the lock.
    o.wait = false;
    trans = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
    trans->start();
}

void ZahlungsTest::TearDown()
{
    // A test may end right after a commit, with nothing left to roll back. trans was given a
    // pointer to dm's connection, so it has to go before dm does.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
    ferolt::lookups::releaseSessionData(*Global());
    currentuser::setSource({});
    dm.reset();
    dialoge.reset();
}

void ZahlungsTest::sql(const QString &statement)
{
    db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
    // Values are written into the statement itself, among them times with colons such as
    // '2016-03-01 09:00:00', so nothing in it is meant as a parameter.
    q.setParamCheck(false);
    q.sql() << statement;
    q.execute();
}

QVariant ZahlungsTest::wert(const QString &select)
{
    return firstValue(&dm->IB_ConnectionMain, trans.get(), select);
}

// Kind 3 goes to MOV_INVOICES, any other to MOV_CREDITS. Without a number, ID 1 becomes RE-1 or
// GU-1. The first arg call on the statement fills %1 to %3 together; the later ones each take the
// lowest place left, so their order must follow the numbers.
void ZahlungsTest::vorgang(int art, int id, double brutto, const QString &nummer, int status)
{
    const bool rechnung = art == 3;
    const QString nr = nummer.isEmpty() ? QStringLiteral("%1-%2").arg(rechnung ? "RE" : "GU").arg(id) : nummer;
    sql(QStringLiteral("insert into %1 (ID, %2, %3, USERID, USER_NAME1, USER_NAME2, CONTACTID, NAME1, NAME2, CURRENCY, "
                       "EXCHANGERATE, TOTALGROSS_REDUCED_LC, TOTALGROSS_REDUCED_FC, TOTALGROSS_TRADE_REDUCED_LC, "
                       "PAYMENT_CONDITIONID, PAYMENT_STATE) values (%4, '2016-03-01', '%5', 7, 'Huber', 'Hans', %6, "
                       "'Kunde KG', '', 1, 1, %7, %7, %7, 0, %8)")
            .arg(rechnung ? "MOV_INVOICES" : "MOV_CREDITS", rechnung ? "INVOICE_DATE" : "CREDIT_DATE",
                 rechnung ? "INVOICENO" : "CREDITNO")
            .arg(id)
            .arg(nr)
            .arg(int(Kontakt))
            .arg(brutto, 0, 'f', 2)
            .arg(status));
    if (rechnung) // the open-invoice list joins the process information
        sql(QStringLiteral("insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID) values (%1)").arg(id));
}

// The whole amount starts as UNASSIGNED_AMOUNT, and position does not lower it. Without a valid
// date the payment is of 1 March 2016, 9:00.
int ZahlungsTest::zahlung(int id, double betrag, int typ, int konto, const QDateTime &datum, int deleteFromInstance)
{
    const QDateTime d = datum.isValid() ? datum : QDateTime(QDate(2016, 3, 1), QTime(9, 0));
    sql(QStringLiteral("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE, "
                       "PAYMENT_TEXT, DOCUMENTNO, RECIPIENT_CONTRACTEE, DELETE_FROM_INSTANCE, UNASSIGNED_AMOUNT) "
                       "values (%1, %2, %3, %4, %4, '%5', 'Text', 'Beleg', 'Zahler', %6, %4)")
            .arg(id)
            .arg(typ)
            .arg(konto)
            .arg(betrag, 0, 'f', 4)
            .arg(d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            .arg(deleteFromInstance));
    return id;
}

void ZahlungsTest::position(int zahlungsID, int betragArt, double betrag, int rechnung, int gutschrift)
{
    sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
                       "values (%1, %2, %3, %4, %5, %6)")
            .arg(naechstePosition++)
            .arg(zahlungsID)
            .arg(betragArt)
            .arg(betrag, 0, 'f', 4)
            .arg(rechnung)
            .arg(gutschrift));
}

int ZahlungsTest::schlusszahlungMitDifferenz(int zahlungsID, double betrag, int rechnung, double differenz)
{
    // Taken before position counts on: in a test without earlier lines the payment line gets 10000
    // and its difference 10001, and 10001 then points to 10000 through CLEARED_BALANCE_ID.
    const int zeile = naechstePosition;
    position(zahlungsID, 7, betrag, rechnung);
    position(zahlungsID, 10, differenz);
    sql(QStringLiteral("update MOV_PAYMENT_POSITIONS set CLEARED_BALANCE_ID = %1 where ID = %2").arg(zeile).arg(zeile + 1));
    return zeile;
}

ferolt::documents::TVorgangsZahlungsBuchung zahlungsBuchung(int art, int id, double betrag, int herkunft, const QString &nummer)
{
    ferolt::documents::TVorgangsZahlungsBuchung b;
    b.VorgangsArt = art;
    b.VorgangsID = id;
    b.VorgangsNummer = nummer;
    b.BenutzerID = 7;
    b.KontaktID = 5;
    b.FremdWaehrungsID = 1;
    b.WechselKurs = 1;
    // At rate 1 the amount is the same in both currencies.
    b.ZahlungsBetrag = {betrag, betrag};
    b.Herkunft = herkunft;
    b.Text = (art == 4 ? QStringLiteral("Zahlung zu Gutschrift %1") : QStringLiteral("Zahlung zu Rechnung %1")).arg(nummer);
    return b;
}
