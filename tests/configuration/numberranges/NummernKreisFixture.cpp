/*
 * Builds one demo company per suite, adds templates with fixed IDs from 9100 up, and gives each
 * test a defined starting state. Suite setup writes the fixture rows through `sql` without a
 * caller's transaction, so they stay for the tests of that suite. Per test, `SetUp` replaces
 * process-wide hooks (right check, clock) with fixture versions and starts the transaction
 * `aufrufer`; `TearDown` rolls that back and puts the hooks back. `text` and `sql` work inside a
 * transaction when given one.
 */
#include "NummernKreisFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "configuration/numberranges/uFO_NummernKreisNeuBearbeitenDM.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

const QString GlobalesRecht = QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten");
// Tests compare this with the recorded dialog text, so the line breaks count as well as the words.
const QString FehlendeRechte = QStringLiteral("Sie verfügen nicht über die nötigen Rechte,\r\n\r\num diese Aktion auszuführen.");

testsupport::DemoCompany *NummernKreisTest::firma = nullptr;

namespace {

// `teile` must supply twenty SQL values, four for each of the five parts (active, label, default
// index, position), and `trenner` four. Both go in with one two-argument `arg`, which does not
// search the inserted text for further place markers.
QString vorlage(int id, int art, const QString &teile, const QString &trenner)
{
    return QStringLiteral("insert into SUP_NUMERATION_TEMPLATES (ID, ASSIGNED_TO, PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, "
                          "PART1_POSITION, PART2_ACTIVE, PART2_LABEL, PART2_DEFAULT_INDEX, PART2_POSITION, PART3_ACTIVE, PART3_LABEL, "
                          "PART3_DEFAULT_INDEX, PART3_POSITION, PART4_ACTIVE, PART4_LABEL, PART4_DEFAULT_INDEX, PART4_POSITION, "
                          "PART5_ACTIVE, PART5_LABEL, PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1, SEPERATOR2, SEPERATOR3, SEPERATOR4) "
                          "values (%1, %2, %3, %4)")
        .arg(id)
        .arg(art)
        .arg(teile, trenner);
}

// The parameters take the user before the contact, but the statement lists the contact first,
// hence the swapped `arg` calls. Zero in either column means the value is bound to nobody.
QString wert(int vorlage, int teil, const QString &wert, int benutzer = 0, int kontakt = 0)
{
    return QStringLiteral("insert into SUP_NUMERATION_TEMPLATE_POS (ID, TEMPLATEID, CONTACTID, USERID, PART_INDEX, PART_VALUE) "
                          "values (gen_id(SUP_NUM_TEMPL_POS_PRIMARYKEY, 1), %1, %2, %3, %4, '%5')")
        .arg(vorlage)
        .arg(kontakt)
        .arg(benutzer)
        .arg(teil)
        .arg(wert);
}

} // namespace

void NummernKreisTest::SetUpTestSuite()
{
    if (firma)
        return;
    firma = new testsupport::DemoCompany;
    // A failed creation leaves the pointer set; the assertion in `SetUp` then fails each test.
    if (!firma->created())
        return;
    ferolt::lookups::loadSessionData(*Global());
    // Parts 1 and 2 are active at places 1 and 2, parts 3 and 4 are off with place -1, and the
    // number stands third. With "-" and "/" this gives numbers shaped like RE-2024/1.
    sql(vorlage(FallVorlage, 8, QStringLiteral("-1, 'Kürzel', 0, 1, -1, 'Jahr', 3, 2, 0, NULL, 0, -1, 0, NULL, 0, -1, -1, '<NUMMER>', 4, 3"),
                QStringLiteral("'-', '/', NULL, NULL")));
    for (const QString &s : {wert(FallVorlage, 1, QStringLiteral("RE")), wert(FallVorlage, 1, QStringLiteral("AN")),
                             wert(FallVorlage, 2, QStringLiteral("<JAHR>")), wert(FallVorlage, 5, QStringLiteral("<NUMMER>"))})
        sql(s);
    sql(vorlage(BenutzerVorlage, 8, QStringLiteral("-1, 'Bearb', 1, 1, 0, NULL, 0, -1, 0, NULL, 0, -1, 0, NULL, 0, -1, -1, '<NUMMER>', 4, 2"),
                QStringLiteral("'-', NULL, NULL, NULL")));
    sql(wert(BenutzerVorlage, 1, QStringLiteral("A"), -101));
    sql(wert(BenutzerVorlage, 1, QStringLiteral("B")));
    sql(wert(BenutzerVorlage, 5, QStringLiteral("<NUMMER>")));
    sql(vorlage(VierTeileVorlage, 8,
                QStringLiteral("-1, 'Code', 0, 1, -1, 'Jahr', 3, 2, -1, 'Quartal', 3, 3, -1, 'Monat', 3, 4, -1, '<NUMMER>', 4, 5"),
                QStringLiteral("'#', '/', '.', '_'")));
    for (const auto &[teil, w] : {std::pair{1, "X"}, std::pair{1, "Y"}, std::pair{2, "<JAHR>"}, std::pair{3, "<QUARTAL>"},
                                  std::pair{4, "<MONAT>"}, std::pair{5, "<NUMMER>"}})
        sql(wert(VierTeileVorlage, teil, QLatin1String(w)));
    // The demo's "Kürzel" templates offer their code (customers K, invoices RE, quotes AN).
    for (const auto &[art, code] : {std::pair{0, "K"}, std::pair{8, "RE"}, std::pair{5, "AN"}}) {
        // The limit on ID keeps template 9100 out, which has the same kind 8 and label.
        const int id = text(QStringLiteral("select min(ID) from SUP_NUMERATION_TEMPLATES where ASSIGNED_TO = %1 and PART1_LABEL = 'Kürzel' "
                                           "and ID < 9000")
                                .arg(art))
                           .toInt();
        // Values are added only where the template has none, so existing ones are not doubled.
        if (text(QStringLiteral("select count(*) from SUP_NUMERATION_TEMPLATE_POS where TEMPLATEID = %1").arg(id)).toInt() == 0) {
            sql(wert(id, 1, QLatin1String(code)));
            sql(wert(id, 5, QStringLiteral("<NUMMER>")));
        }
    }
}

void NummernKreisTest::TearDownTestSuite()
{
    if (TGlobal *g = Global())
        ferolt::lookups::releaseSessionData(*g);
    delete firma;
    firma = nullptr;
}

void NummernKreisTest::SetUp()
{
    ASSERT_TRUE(firma && firma->created());
    rechte = {GlobalesRecht};
    // The set is read at the moment of the check, so a test can withdraw a right after its pages
    // are built.
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
    ferolt::numberranges::nummernKreisHeute() = [] { return QDate(2024, 3, 15); };
    firma->dialoge.clear();
    schritte = std::make_unique<testsupport::ModalSteps>();
    aufrufer = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
    aufrufer->start();
}

void NummernKreisTest::TearDown()
{
    schritte.reset();
    // After a failed `SetUp` there is no transaction, and a test may have rolled it back itself.
    if (aufrufer && aufrufer->isActive())
        aufrufer->rollback();
    aufrufer.reset();
    ferolt::numberranges::nummernKreisHeute() = [] { return QDate::currentDate(); };
    gridAktionsDienste().rechtErteilt = {};
}

QString NummernKreisTest::text(const QString &select, db::FbTransaction *t)
{
    const auto v = firstRowValue(&firma->dm->IB_ConnectionMain, t, select);
    return v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
}

void NummernKreisTest::sql(const QString &statement, db::FbTransaction *t) { firma->dm->IB_ConnectionMain.executeImmediate(statement, t); }

// Without a matching rule the placeholder text converts to 0.
int NummernKreisTest::regel(const QString &label, int art, db::FbTransaction *t)
{
    return text(QStringLiteral("select ID from SUP_NUMERATION_RULES where RULE_LABEL = '%1' and ASSIGNED_TO = %2").arg(label).arg(art), t).toInt();
}
