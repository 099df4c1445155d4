/*
 * Binds a main data module to the fresh test database, replaces the process-wide sources for user,
 * workstation and rights, stores the basic records and loads the session lists from them. A
 * transaction for the test is opened last. TearDown releases all this so that nothing global still
 * points into a finished test. The reading helpers differ in what they see: wert reads inside the
 * test's transaction, festerWert in one of its own.
 */
#include "EditorsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/01_Angebote/OfferParts.h"
#include "02_Bewegungsdaten/02_Auftraege/OrderParts.h"
#include "02_Bewegungsdaten/05_Gutschriften/CreditNoteParts.h"
#include "02_Bewegungsdaten/09_Briefe/LetterParts.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QLineEdit>
#include <QTest>

void EditorsTest::SetUp()
{
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    // The active database entry only borrows the addresses of members of dm, so it is usable only
    // while dm lives.
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    currentuser::setSource([] { return 7; });
    datensatzsperre::setBenutzerDatenQuelle([](int id, TSperrBenutzerDaten &d) {
        d.BenutzerID = id;
        d.Nachname = QStringLiteral("Huber");
        return true;
    });
    datensatzsperre::setRechnerDatenQuelle([](QString &n, QString &a) {
        n = QStringLiteral("PC");
        a = QStringLiteral("10.0.0.1");
    });
    // The list is consulted at each question, so a test can add a refused right to verweigert
    // after SetUp.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    sql("insert into BAS_COMPANY (ID, NAME1, COUNTRY) values (1, 'Muster GmbH', 'DE')");
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (1, 'Euro', 'EUR', 'E', 1, -1)");
    sql("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, VAT4_PERCENT, "
        "STANDARD_VATCODE) values (1, 1, 2000, 2099, 19, 7, 0, 0, 1)");
    sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE) values (11, 1, 2, 'K-1', 'Kunde', -1)");
    ferolt::offers::registerOfferParts();
    ferolt::orders::registerOrderParts();
    ferolt::creditnotes::registerCreditNoteParts();
    ferolt::letters::registerLetterParts();
    // The lists are loaded after the firm, currency, VAT and customer rows and the part
    // registrations are in place.
    sitzungLaden();
    db::TransactionOptions o;
    // Without waiting, a lock conflict is reported at once instead of blocking the test.
    o.wait = false;
    trans = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
    trans->start();
}

void EditorsTest::TearDown()
{
    // A test may have ended the transaction itself, and a SetUp that broke off may have left none.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
    ferolt::lookups::releaseSessionData(*Global());
    // The default object drops the rights lambda, which captures this fixture.
    gridAktionsDienste() = GridAktionsDienste();
    datensatzsperre::setRechnerDatenQuelle({});
    datensatzsperre::setBenutzerDatenQuelle({});
    currentuser::setSource({});
    // The transaction ran on a connection inside dm, so dm goes after it.
    dm.reset();
    dialoge.reset();
}

void EditorsTest::sitzungLaden()
{
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
}

QVariant EditorsTest::wert(const QString &select)
{
    return firstValue(&dm->IB_ConnectionMain, trans.get(), select);
}

QVariant EditorsTest::festerWert(const QString &select)
{
    // A value changed in trans but not committed shows up in wert and not here. The transaction
    // only reads, so it ends with a rollback.
    db::FbTransaction t(&dm->IB_ConnectionMain);
    t.start();
    const QVariant v = firstValue(&dm->IB_ConnectionMain, &t, select);
    t.rollback();
    return v;
}

void EditorsTest::tippen(QLineEdit *e, const QString &text)
{
    e->setFocus();
    // Selecting the old content makes the first key replace it.
    e->selectAll();
    QTest::keyClicks(e, text);
    // An empty text sends no key, so the selected content would stay; Backspace removes it.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
}
