/*
 * Builds a demo company with session data for each test and runs the translation dialog with a
 * test's callback in place of its window. bearbeiten installs that callback and starts the dialog;
 * seite and setzen then work on the module the callback receives. Rights are looked up in rechte
 * at the moment of asking, so a test may change the set between or before runs. gelesen and
 * sperren read through a second connection and therefore see committed data only.
 */
#include "UebersetzungsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

using namespace ferolt::translation;

void UebersetzungTest::SetUp()
{
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    rechte = {QStringLiteral("xKleintammdaten_Bearbeiten"), QStringLiteral("xProdukte_Bearbeiten")};
    gridAktionsDienste().rechtErteilt = [this](const QString &r) { return rechte.contains(r); };
}

void UebersetzungTest::TearDown()
{
    // Both callbacks capture this, so they are emptied before the fixture object is destroyed.
    UebersetzungsFensterSetzen({});
    gridAktionsDienste().rechtErteilt = {};
    m_zweite.reset();
    ferolt::lookups::releaseSessionData(*Global());
}

int UebersetzungTest::bearbeiten(std::function<int(DM &)> fenster, TUebersetzungsOptionen o, db::FbTransaction *t)
{
    fensterGezeigt = false;
    UebersetzungsFensterSetzen([this, fenster](DM &dm) {
        fensterGezeigt = true;
        EXPECT_EQ(DM::instance(), &dm);
        return fenster(dm);
    });
    return UebersetzungBearbeiten(t, o);
}

db::FbConnection &UebersetzungTest::zweite()
{
    // Attached on first use with the main connection's parameters, so both connections reach the
    // same database.
    if (!m_zweite) {
        m_zweite = std::make_unique<db::FbConnection>();
        m_zweite->attach(firma.dm->IB_ConnectionMain.params());
    }
    return *m_zweite;
}

QVariant UebersetzungTest::gelesen(const QString &select)
{
    db::FbTransaction t(&zweite());
    t.start();
    const QVariant v = gelesenIn(&t, select);
    t.commit();
    return v;
}

QVariant UebersetzungTest::gelesenIn(db::FbTransaction *t, const QString &select)
{
    return firstValue(t->connection(), t, select);
}

void UebersetzungTest::sql(const QString &statement) { firma.dm->IB_ConnectionMain.executeImmediate(statement); }

int UebersetzungTest::sperren(const QString &tabelle)
{
    return gelesen(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1'").arg(tabelle)).toInt();
}

db::FbQuery &UebersetzungTest::seite(DM &dm, TUebersetzungsTyp typ, int gruppe)
{
    dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp = typ;
    dm.pub_UebersetzungsOptionen.ueoKleinstammdatenArt = quint8(gruppe);
    EXPECT_EQ(dm.pub_HoleDatenFuerUebersetzungstyp(), 0);
    return *dm.aktuelleQuery();
}

db::FbQuery &UebersetzungTest::setzen(DM &dm, int id, const QList<QPair<QString, QVariant>> &werte)
{
    db::FbQuery &q = *dm.aktuelleQuery();
    // A row already being edited is not located again, so several calls add to one edit. After
    // setzen(dm, 1, ...) a call for ID 2 moves on and starts a new edit.
    if (!q.isEditing() || q.field(QStringLiteral("ID")).asInteger() != id) {
        EXPECT_TRUE(q.locate(QStringLiteral("ID"), id)) << id;
        q.edit();
    }
    for (const auto &w : werte)
        q.field(w.first).setValue(w.second);
    return q;
}
