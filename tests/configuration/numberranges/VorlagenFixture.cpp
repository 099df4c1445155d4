/*
 * Prepares a demo company with one extra user and swaps the template wizard for a scripted dialog,
 * so that tests drive the wizard's data module without any window. `SetUp` registers a factory;
 * when the code under test asks for the wizard, the factory counts the request and hands over a
 * `TestFormular` that runs the test's `schritt`. Steps usually end in `speichern`, which turns the
 * save result into a dialog result. The reading helpers build on `zeilen`, which opens a
 * transaction of its own per call and so shows committed rows.
 */
#include "VorlagenFixture.h"

#include "configuration/numberranges/uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <algorithm>

using namespace ferolt::numberranges;

namespace {

// `exec` is overridden, so nothing is shown and no event loop runs: the step works on the data
// module at once and its return value is the dialog result. An empty step counts as cancelling.
class TestFormular : public QDialog
{
public:
    TestFormular(VorlagenTest::DM &dm, std::function<int(VorlagenTest::DM &)> schritt) : m_dm(dm), m_schritt(std::move(schritt)) {}
    int exec() override { return m_schritt ? m_schritt(m_dm) : QDialog::Rejected; }

private:
    VorlagenTest::DM &m_dm;
    std::function<int(VorlagenTest::DM &)> m_schritt;
};

} // namespace

// Must be set before a test object is constructed, because the member `firma` is a reference bound
// to `*demo` at that point.
testsupport::DemoCompany *VorlagenTest::demo = nullptr;

void VorlagenTest::SetUpTestSuite()
{
    if (demo)
        return;
    demo = new testsupport::DemoCompany;
    if (!demo->created())
        return;
    // Copies the user group from user -102, so the new user belongs to the same group; if that row
    // did not exist, the statement would insert nothing.
    demo->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("insert into BAS_USERS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, SALUTATION, NAME1, NAME2, "
                       "USERNAME, USERGROUPID, HIDDEN) select %1, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Herr', "
                       "'Sachbearbeiter', 'Erich', 'erich', USERGROUPID, 0 from BAS_USERS where ID = -102")
            .arg(Sachbearbeiter));
}

void VorlagenTest::TearDownTestSuite()
{
    delete demo;
    demo = nullptr;
}

void VorlagenTest::SetUp()
{
    ASSERT_TRUE(demo && demo->created());
    // Rights are granted unless listed, so a test names just the ones it refuses.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    firma.dialoge.clear();
    // `schritt` is copied when the form is made, so a test can set it after `SetUp` but must do so
    // before the wizard opens.
    VorlagenAssistentRegistrieren([this](DM &dm) -> std::unique_ptr<QDialog> {
        ++formulare;
        return std::make_unique<TestFormular>(dm, schritt);
    });
}

void VorlagenTest::TearDown()
{
    // Both hooks hold `this` and must go before the test object is destroyed.
    VorlagenAssistentRegistrieren({});
    gridAktionsDienste().rechtErteilt = {};
}

void VorlagenTest::sql(const QString &statement) { firma.dm->IB_ConnectionMain.executeImmediate(statement); }

QStringList VorlagenTest::zeilen(const QString &select)
{
    db::FbTransaction t(&firma.dm->IB_ConnectionMain);
    t.start();
    db::FbQuery q(&firma.dm->IB_ConnectionMain, &t);
    q.sql() << select;
    q.open();
    QStringList r;
    for (; !q.eof(); q.next()) {
        QStringList spalten;
        for (int i = 0; i < q.fieldCount(); ++i)
            spalten << q.fieldByIndex(i).asString();
        r << spalten.join(QLatin1Char('|'));
    }
    q.close();
    t.commit();
    return r;
}

// When several columns are selected, the whole first row comes back joined by "|".
QString VorlagenTest::text(const QString &select)
{
    const QStringList z = zeilen(select);
    return z.isEmpty() ? QStringLiteral("<keine>") : z.first();
}

QString VorlagenTest::vorlage(int id)
{
    QStringList teile{text(QStringLiteral("select ASSIGNED_TO from SUP_NUMERATION_TEMPLATES where ID = %1").arg(id))};
    // In SQL, joining with NULL gives NULL, so the labels, which may be unset, are replaced by an
    // empty text. Part 1 as written by `vorlageAnlegen` with content 0 reads "-1,Code,0,1".
    for (int n = 1; n <= 5; ++n)
        teile << text(QStringLiteral("select PART%1_ACTIVE || ',' || coalesce(PART%1_LABEL, '') || ',' || PART%1_DEFAULT_INDEX || ',' || "
                                     "PART%1_POSITION from SUP_NUMERATION_TEMPLATES where ID = %2")
                          .arg(n)
                          .arg(id));
    teile << text(QStringLiteral("select coalesce(SEPERATOR1, '') || ',' || coalesce(SEPERATOR2, '') || ',' || coalesce(SEPERATOR3, '') "
                                 "|| ',' || coalesce(SEPERATOR4, '') from SUP_NUMERATION_TEMPLATES where ID = %1")
                      .arg(id));
    return teile.join(QLatin1Char('|'));
}

QStringList VorlagenTest::werte(int id)
{
    QStringList r;
    for (const QString &z : zeilen(QStringLiteral("select PART_INDEX, PART_VALUE, USERID, CONTACTID from SUP_NUMERATION_TEMPLATE_POS "
                                                  "where TEMPLATEID = %1")
                                       .arg(id))) {
        // Splitting gives the four columns back as long as no value contains "|" itself. A row 1,
        // A, user -101, contact 0 becomes "(1, A, U-101)".
        const QStringList s = z.split(QLatin1Char('|'));
        QString e = QStringLiteral("(%1, %2").arg(s.at(0), s.at(1));
        if (s.at(2) != QLatin1String("0"))
            e += QStringLiteral(", U") + s.at(2);
        if (s.at(3) != QLatin1String("0"))
            e += QStringLiteral(", K") + s.at(3);
        r << e + QLatin1Char(')');
    }
    // The select has no ordering, so sorting makes the list comparable.
    std::sort(r.begin(), r.end());
    return r;
}

// Searches by label alone, without the kind; an unknown label gives 0.
int VorlagenTest::vorlageDerRegel(const QString &regel)
{
    return text(QStringLiteral("select TEMPLATEID from SUP_NUMERATION_RULES where RULE_LABEL = '%1'").arg(regel)).toInt();
}

int VorlagenTest::vorlageAnlegen(int art, int inhalt, const QList<QPair<int, QString>> &werte, int kontakt, int benutzer)
{
    // The ID is drawn first because the value rows below need it as their template.
    const int id = text(QStringLiteral("select gen_id(SUP_NUM_TEMPLATES_PRIMARYKEY, 1) from RDB$DATABASE")).toInt();
    sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, "
                       "PART1_POSITION, PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1) "
                       "values (%1, %2, -1, 'Code', %3, 1, -1, '<NUMMER>', 4, 2, '-')")
            .arg(id)
            .arg(art)
            .arg(inhalt));
    // Rows of part 5, the running number, stay unbound even when a contact or user is given.
    for (const auto &[teil, wert] : werte)
        sql(QStringLiteral("insert into SUP_NUMERATION_TEMPLATE_POS (ID, TEMPLATEID, CONTACTID, USERID, PART_INDEX, PART_VALUE) "
                           "values (gen_id(SUP_NUM_TEMPL_POS_PRIMARYKEY, 1), %1, %2, %3, %4, '%5')")
                .arg(id)
                .arg(teil == 5 ? 0 : kontakt)
                .arg(teil == 5 ? 0 : benutzer)
                .arg(teil)
                .arg(wert));
    return id;
}

// A save result other than 0 is noted in `bliebOffen`, so a test can tell a refused save from a
// plain cancel.
int VorlagenTest::speichern(DM &dm)
{
    if (dm.VorlageInDatenBankSpeichern() == 0)
        return QDialog::Accepted;
    bliebOffen = true;
    return QDialog::Rejected;
}
