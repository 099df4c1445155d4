/*
 * Sets up and takes down the surroundings the processing tests run in, and offers helpers for
 * prices, purchase conditions and reading values back. Two connections to the same database are in
 * play: base rows are written through the fixture's own connection, while the main data module's
 * connection carries the test's transaction. Rows therefore have to be in place before the session
 * data is loaded and the transaction starts. TearDown undoes this in reverse, so that nothing
 * global still points at the data module when it goes.
 */
#include "ProcessingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramUserGrants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/Konfiguration.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"

void ProcessingTest::SetUp()
{
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    // The global active database is pointed at this data module's connection and transaction, so
    // code that goes through Global() works on the test database.
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    // User 7 is the current user; fixtures that need a matching row in BAS_USERS insert it with
    // this ID themselves.
    currentuser::setSource([] { return 7; });
    // The record locks ask these two sources who and where the user is. Fixed answers keep the
    // tests independent of the machine they run on.
    datensatzsperre::setBenutzerDatenQuelle([](int id, TSperrBenutzerDaten &d) {
        d.BenutzerID = id;
        d.Nachname = QStringLiteral("Huber");
        return true;
    });
    datensatzsperre::setRechnerDatenQuelle([](QString &n, QString &a) {
        n = QStringLiteral("PC");
        a = QStringLiteral("10.0.0.1");
    });

    sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (1, 'Euro', 'EUR', 'E', 1, -1)");
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (2, 'Dollar', 'USD', '$', 1.1, 0)");
    // VAT code 1 covers the years 2000 to 2099 with 19 and 7 percent; both products below refer to
    // it through VATCODE.
    sql("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, "
        "STANDARD_VATCODE) values (1, 1, 2000, 2099, 19, 7, 0, 0, 1)");
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, INVOICELIMIT) values (11, 1, 2, 'K', 'Kunde', -1, 500)");
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (21, 2, 2, 'S', 'Lieferant', -1)");
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (1, 'P-1', 'Produkt P', 1, 1)");
    sql("insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE) values (2, 'Q-1', 'Produkt Q', 1, 1)");
    // Must follow the inserts, because the lookup lists are filled from the rows present at this
    // moment.
    sitzungLaden();

    db::TransactionOptions o;
    // Without waiting, a lock conflict fails at once instead of blocking the test run.
    o.wait = false;
    trans = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
    trans->start();
}

void ProcessingTest::TearDown()
{
    // What a test wrote in its own transaction is discarded. A test may have ended the transaction
    // itself, hence the check.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
    // The session data and the sources are released while the data module still exists; the
    // transaction went before them because it uses that module's connection.
    ferolt::lookups::releaseSessionData(*Global());
    datensatzsperre::setRechnerDatenQuelle({});
    datensatzsperre::setBenutzerDatenQuelle({});
    currentuser::setSource({});
    dm.reset();
    dialoge.reset();
}

bool ProcessingTest::amServerInUtc()
{
    if (!testsupport::TestServer::available())
        return false;
    // The rows have to be committed before the move: both connections are about to be detached,
    // and the server reads just what is in the file.
    trans->commit();
    grantProgramUser(datenbank.connection(), testsupport::TestServer::programUser());
    dm->IB_ConnectionMain.detach();
    datenbank.connection().detach(); // the server opens the file alone
    server = std::make_unique<testsupport::ZonedServer>(datenbank.path(), "Etc/UTC", "Europe/Berlin");
    EXPECT_TRUE(server->isRunning()) << qPrintable(server->problem());
    if (!server->isRunning())
        return false;
    dm->IB_ConnectionMain.attach(server->workstationParams());
    // Replaces the finished transaction by one on the new connection. It uses the default options,
    // not the no-wait setting of SetUp.
    trans = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain);
    trans->start();
    return true;
}

void ProcessingTest::sitzungLaden()
{
    // A failed ASSERT leaves this helper but not its caller, so SetUp would go on with the
    // settings below unset.
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    g.WaehrungsID = 1;
    g.NachkommaStellenEinzelpreis = 2;
}

QVariant ProcessingTest::wert(const QString &select)
{
    return firstValue(&dm->IB_ConnectionMain, trans.get(), select);
}

// Inserts a price row for no particular contact (-1) from quantity 0 and returns its ID, counted
// up from 1. Type 2 goes into price list 1, other types into list 2. The amounts are written with
// five decimals and a point whatever the locale, so 11.9 becomes 11.90000.
int ProcessingTest::preis(int typ, int produkt, int waehrung, double netto, double brutto, double rabatt, double rohertrag)
{
    const int id = naechsterPreis++;
    sql(QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                       "PRICE_NET, PRICE_GROSS, DISCOUNT, PROFIT) values (%1, %2, %3, %4, -1, %5, 0, %6, %7, %8, %9)")
            .arg(id).arg(typ).arg(produkt).arg(typ == 2 ? 1 : 2).arg(waehrung)
            .arg(netto, 0, 'f', 5).arg(brutto, 0, 'f', 5).arg(rabatt, 0, 'f', 5).arg(rohertrag, 0, 'f', 5));
    return id;
}

void ProcessingTest::kondition(int produkt, int kontakt, double zuschlag, int mwstCode)
{
    // Contact type 1, currency 1 and a minimum purchase value of 10 are fixed; the surcharge is
    // what a test varies.
    sql(QStringLiteral("insert into BAS_PRODUCT_PURCHASE_CONDITIONS (ID, PRODUCTID, CONTACTID, CONTACTTYPE, CURRENCY, VATCODE, "
                       "MIN_PURCHASE_VALUE, SMALL_QUANTITY_SURCHARGE, PRODUCTNO) values (%1, %2, %3, 1, 1, %4, 10, %5, 'X')")
            .arg(naechsteKondition++).arg(produkt).arg(kontakt).arg(mwstCode).arg(zuschlag, 0, 'f', 5));
}

QStringList prozessInfo(db::FbConnection &c, db::FbTransaction &t)
{
    QStringList zeilen;
    // Seven kinds with a position table and a head table each give fourteen tables, positions
    // first. An empty table adds no line, and a row starts with its table's suffix, as in
    // ORDERS_POS|5|12, so two snapshots can be compared as plain lists.
    for (const char *art : {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "CREDITS", "PORDERS", "PRINQUIR"})
        for (const char *teil : {"_POS", ""}) {
            db::FbQuery q(&c, &t);
            q.sql() << QStringLiteral("select * from MOV_PROCESS_INFO_%1%2 order by 1, 2").arg(QLatin1String(art), QLatin1String(teil));
            for (q.open(); !q.eof(); q.next()) {
                QStringList felder{QString::fromLatin1(art) + QLatin1String(teil)};
                for (int f = 0; f < q.fieldCount(); ++f)
                    felder << q.fieldByIndex(f).asString();
                zeilen << felder.join(QLatin1Char('|'));
            }
        }
    return zeilen;
}
