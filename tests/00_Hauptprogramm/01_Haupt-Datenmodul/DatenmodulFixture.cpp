/*
 * Gives each test scripted dialogs and a data module attached to the fixture's database, then
 * makes that module's connection and transaction those of the active database.
 */
#include "DatenmodulFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

void DatenmodulTest::SetUp()
{
    // Comes first so that dialogs raised while the module is being built already have a responder.
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
}

void DatenmodulTest::TearDown()
{
    // The module goes first, while the responder still exists.
    dm.reset();
    dialoge.reset();
}

void DatenmodulTest::ausfuehren(const QString &sql) { datenbank.connection().executeImmediate(sql); }

void DatenmodulTest::einstellungAnlegen(int id, const QString &label)
{
    db::FbTransaction t(&datenbank.connection());
    db::FbQuery q(&datenbank.connection(), &t);
    q.sql() << QStringLiteral("insert into SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL) values (:ID, :LABEL)");
    q.param(QStringLiteral("ID")).setInteger(id);
    // A null label is stored as SQL null; other labels are passed on as strings.
    q.param(QStringLiteral("LABEL")).setValue(label.isNull() ? QVariant() : QVariant(label));
    q.execute();
    t.commit();
}
