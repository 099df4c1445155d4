/*
 * Provides what the invoice tests share: one demo company for the whole suite, and for each test a
 * transaction, scripted dialog answers and a recorder for history entries. Work done through trans
 * is rolled back after the test, while jetzt and gelesen work outside it, for data that other
 * transactions must see. The helpers count rows, find documents by number, lock records from a
 * second connection, copy documents and pick an address in its dialog.
 */
#include "RechnungsFixture.h"
#include "OwnTransactionRead.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QTabWidget>
#include <QTest>

#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"

testsupport::DemoCompany *RechnungsTest::firma = nullptr;

void RechnungsTest::SetUpTestSuite()
{
    // The pointer is set even if creating the company fails. SetUp then stops each test with a
    // failed assertion.
    firma = new testsupport::DemoCompany;
    if (firma->created()) {
        // A condition that counts as paid, with its dunning days.
        firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral(
            "insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, PAYDAYS, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, SET_AS_PAYED, "
            "DAYS_DUNNING1, DAYS_DUNNING2, DAYS_DUNNING3, DAYS_DUNNING4) values (50, 'Bar', 0, 0, 0, -1, 5, 10, 15, 20)"));
        // Loaded after the insert, so that the session data can include payment condition 50.
        ferolt::lookups::loadSessionData(*Global());
    }
    RechnungsBearbeitungRegistrieren();
    LieferscheinBearbeitungRegistrieren();
}

void RechnungsTest::TearDownTestSuite()
{
    delete firma;
    firma = nullptr;
}

void RechnungsTest::SetUp()
{
    ASSERT_TRUE(firma && firma->created());
    // Any dialog without a queued answer is answered with OK.
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
    trans->start();
    // Keeps the entries in memory instead of writing them, and reports 0. The lambda holds this,
    // so TearDown has to remove it before the fixture is gone.
    ferolt::processing::setHistoryWriter([this](const ferolt::processing::TVorgangshistorieEintrag &e, db::FbTransaction *) {
        eintraege << e;
        return std::uint8_t(0);
    });
}

void RechnungsTest::TearDown()
{
    ferolt::processing::setHistoryWriter({});
    // The lock object uses the second connection through a plain pointer and must go first.
    andere.reset();
    zweite.reset();
    // A test may have ended the transaction itself, so only an active one is rolled back.
    if (trans && trans->isActive())
        trans->rollback();
    trans.reset();
    dialoge.reset();
}

void RechnungsTest::sql(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s, trans.get()); }

// Reads inside the test's transaction and therefore sees its uncommitted changes, unlike gelesen.
QVariant RechnungsTest::wert(const QString &select)
{
    return firstValue(&firma->dm->IB_ConnectionMain, trans.get(), select);
}

int RechnungsTest::anzahl(const QString &tabelle, const QString &bedingung)
{
    return wert(QStringLiteral("select count(*) from %1 where %2").arg(tabelle, bedingung)).toInt();
}

int RechnungsTest::rechnungsID(const QString &nummer)
{
    return wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = '%1'").arg(nummer)).toInt();
}

int RechnungsTest::lieferscheinID(const QString &nummer)
{
    return wert(QStringLiteral("select ID from MOV_DELIVERIES where DELIVERYNO = '%1'").arg(nummer)).toInt();
}

// Returns the entry types in the order they were written, so tests can also check the sequence.
QList<int> RechnungsTest::historie(int art, int id) const
{
    QList<int> typen;
    for (const auto &e : eintraege)
        if (e.VorgangsArt == art && e.VorgangsID == id)
            typen << int(e.EintragsTyp);
    return typen;
}

// Holds the lock until TearDown. A second connection is needed because a lock of the test's own
// connection would not count as foreign.
void RechnungsTest::sperrenAnderswo(const QString &tabelle, int id)
{
    zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    andere = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
    ASSERT_EQ(andere->IstDatensatzInBearbeitung(nullptr, id, tabelle, false, false), 0);
}

ferolt::processing::NeuOptionen RechnungsTest::neu(bool ausMaske)
{
    ferolt::processing::NeuOptionen o;
    o.Transaktion = trans.get();
    o.NeuErstellungAusMaske = ausMaske;
    return o;
}

// The options only keep the pointer auswahl, so the caller's variable must live until the editing
// is over.
ferolt::processing::BearbeitenOptionen RechnungsTest::bearbeiten(int id, int *auswahl)
{
    ferolt::processing::BearbeitenOptionen o;
    o.Transaktion = trans.get();
    o.BearbeitungsID = id;
    o.AuswahlBeiSchreibschutz = auswahl;
    return o;
}

// Runs without trans, so the rollback in TearDown does not undo it.
void RechnungsTest::jetzt(const QString &s) { firma->dm->IB_ConnectionMain.executeImmediate(s); }

QVariant RechnungsTest::gelesen(const QString &select) { return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, select); }

// Copies the document numbered von under a new number, outside the test's transaction, and returns
// the new ID. The text in setzen then changes single columns of the copy, and a row in the process
// table refers to it.
int RechnungsTest::festeKopie(const QString &tabelle, const QString &nummernFeld, const QString &von, const QString &nummer,
                              const QString &setzen, const QString &prozessTabelle)
{
    QStringList spalten;
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        // The column names come from Firebird's system table, so the copy also takes columns added
        // later. ID and number are left out because the copy needs its own.
        q.sql() << QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = '%1' "
                                  "and RDB$FIELD_NAME not in ('ID', '%2')")
                       .arg(tabelle, nummernFeld);
        for (q.open(); !q.eof(); q.next())
            spalten << q.fieldByIndex(0).asString();
    }
    const int id = gelesen(QStringLiteral("select gen_id(%1_PRIMARYKEY, 1) from RDB$DATABASE").arg(tabelle)).toInt();
    const QString liste = spalten.join(QStringLiteral(", "));
    // The first arg call fills %1 to %3 in one pass, the next puts the ID into %4, and the last
    // fills %5 with the new number and %6 with the old one. The order of the calls must match
    // these places.
    jetzt(QStringLiteral("insert into %1 (ID, %2, %3) select %4, '%5', %3 from %1 where %2 = '%6'")
              .arg(tabelle, nummernFeld, liste)
              .arg(id)
              .arg(nummer, von));
    if (!setzen.isEmpty())
        jetzt(QStringLiteral("update %1 set %2 where ID = %3").arg(tabelle, setzen).arg(id));
    jetzt(QStringLiteral("insert into %1 (INSTANCE_ID) values (%2)").arg(prozessTabelle).arg(id));
    return id;
}

void anschriftMitStrasseNehmen(QDialog *d, const QString &strasse)
{
    auto *w = qobject_cast<ferolt::contacts::TFO_AnschriftenAuswahlAnzeigen01 *>(d);
    ASSERT_TRUE(w);
    // Searches page 1 first and then page 0, each with its own grid, and stops at the first row
    // with this street.
    for (int seite : {1, 0}) {
        w->tabs()->setCurrentIndex(seite);
        grid::GridView *v = seite == 1 ? w->viewWeitere() : w->viewBereichsuebergreifend();
        grid::GridColumn *s = v->columnByFieldName(QStringLiteral("STREET"));
        // A grid without a STREET column gives a null s and is skipped.
        for (int r = 0; s && r < v->rowCount(); ++r)
            if (v->value(r, s).toString() == strasse) {
                // The row must have the focus before F10 is sent, because the key takes the
                // focused address.
                v->setFocusedRowIndex(r);
                QTest::keyClick(w, Qt::Key_F10);
                return;
            }
    }
    ADD_FAILURE() << "no address in " << strasse.toStdString();
}
