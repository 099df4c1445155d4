/*
 * Gives the contact tests a database, a data module, helpers that write and read rows, and helpers
 * that operate a window. SetUp attaches the data module's main connection to the test database and
 * enters it as the active one, so program code reached through Global() works on the rows the
 * helpers insert. TearDown undoes this in reverse order.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

void ContactTest::SetUp()
{
    // Answers message boxes with OK from here on. It is created before the data module and dropped
    // after it, so boxes raised during its start or end are covered too.
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    ferolt::contacts::installAddressBlocks();
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    // These pointers lead into the data module and are valid only until TearDown resets it.
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
}

void ContactTest::TearDown()
{
    dm.reset();
    dialoge.reset();
}

void ContactTest::kontakt(int id, int typ, int art, const QString &nummer, const QString &name1, const QString &name2,
                          int aktiv, bool mitHauptanschrift)
{
    // The related IDs are derived from the contact's: contact 1 gets main and invoice address 10
    // and main person 10. The address row is inserted below, the person row is not; a test that
    // needs it calls person with ID 10. Without a main address both address IDs are 0.
    const int a = mitHauptanschrift ? id * 10 : 0;
    // Each arg call fills the lowest placeholder still left, so the calls must follow the
    // numbering; %8 is used twice and filled in both places. A null number becomes NULL while an
    // empty one is stored as empty text; for the second name, empty is enough for NULL.
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, NAME2, IS_ACTIVE, "
                       "MAIN_ADDRESSID, MAIN_PERSONID, INV_ADDRESSID) values (%1, %2, %3, %4, %5, %6, %7, %8, %9, %8)")
            .arg(id).arg(typ).arg(art)
            .arg(nummer.isNull() ? QStringLiteral("NULL") : q(nummer), q(name1), name2.isEmpty() ? QStringLiteral("NULL") : q(name2))
            .arg(aktiv).arg(a).arg(id * 10));
    if (mitHauptanschrift)
        anschrift(a, id, 1, QStringLiteral("Hauptstraße %1").arg(id), QStringLiteral("Berlin"));
}

void ContactTest::person(int id, int kontakt, int zustaendigkeit, const QString &anrede, const QString &titel,
                         const QString &nachname, const QString &vorname, int geschlecht)
{
    // Empty texts are stored as NULL.
    const auto n = [](const QString &s) { return s.isEmpty() ? QStringLiteral("NULL") : q(s); };
    sql(QStringLiteral("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, RESPONSIBILITY, SALUTATION, TITLE, NAME1, NAME2, GENDER) "
                       "values (%1, %2, %3, %4, %5, %6, %7, %8)")
            .arg(id).arg(kontakt).arg(zustaendigkeit)
            .arg(n(anrede), n(titel), n(nachname), n(vorname))
            .arg(geschlecht));
}

void ContactTest::anschrift(int id, int kontakt, int art, const QString &strasse, const QString &ort, int person)
{
    // %2 also stands inside the company name: an address of contact 1 belongs to "Firma 1".
    sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, STREET, CITY, COUNTRY, "
                       "COMPANYNAME1) values (%1, %2, %3, %4, %5, %6, 'DE', 'Firma %2')")
            .arg(id).arg(kontakt).arg(art).arg(person).arg(q(strasse), q(ort)));
}

int ContactTest::zahl(const QString &select, db::FbTransaction *t)
{
    // With a transaction the read runs on the data module's connection and sees that transaction's
    // uncommitted changes; without one it uses the test's own connection. No row gives -1.
    const auto v = firstRowValue(t ? &dm->IB_ConnectionMain : &datenbank.connection(), t, select);
    return v ? int(db::Field::toInt64(*v, QString())) : -1;
}

QString ContactTest::text(const QString &select)
{
    const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
    // The marker keeps a missing row apart from an empty text.
    return v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
}

void ContactTest::orte(std::initializer_list<std::pair<const char *, const char *>> plzUndOrt)
{
    ferolt::contacts::installGeoDaten();
    // Numbering starts at 1 in each call, so a second call in the same test would use the same IDs
    // again.
    int id = 0;
    for (const auto &[plz, ort] : plzUndOrt)
        sql(QStringLiteral("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (%1, 'DE', '%2', %3, 0)")
                .arg(++id)
                .arg(QLatin1String(plz), q(QString::fromUtf8(ort))));
}

void ContactTest::klicken(QWidget *fenster, const char *beschriftung)
{
    // Clicks the first visible button with exactly this text; hidden ones with the same label are
    // passed over. If none is found, the test fails but carries on.
    for (QPushButton *b : fenster->findChildren<QPushButton *>())
        if (b->text() == QString::fromUtf8(beschriftung) && b->isVisible()) {
            QTest::mouseClick(b, Qt::LeftButton);
            return;
        }
    ADD_FAILURE() << "no button " << beschriftung;
}

void ContactTest::tippen(QLineEdit *e, const QString &t)
{
    e->setFocus();
    // setText clears the modified flag and emits neither textEdited nor editingFinished, so all
    // three are supplied by hand to make the field behave as if a user had typed and left it.
    e->setText(t);
    e->setModified(true);
    emit e->textEdited(t);
    emit e->editingFinished();
}

void ContactTest::imFenster(std::function<void(QWidget *)> step)
{
    // Only stores the step, which runs later with the dialog that opens; call this before the code
    // that opens the window.
    fenster.add([step = std::move(step)](QDialog *d) { step(d); });
}
