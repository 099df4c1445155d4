/*
 * Gives each reporting test its own program state: a main data module on the test's database,
 * temporary folders for templates and trash, and loaded print options. SetUp hooks these into the
 * global object step by step, each step using the one before, and TearDown releases them in
 * reverse. The helpers insert index rows along with the template files they name, or change
 * default settings in the database and reload the options.
 */
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/os/Trash.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"

#include <QDir>

using ferolt::configuration::TDruckUndExportOptionen;

void ReportingTest::SetUp()
{
    // Answers dialogs with ButtonOk in place of a user. It is created before the data module and
    // released after it.
    dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
    dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
    dm->IB_ConnectionMain.attach(datenbank.params());
    TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
    // These are plain pointers into dm, so they are valid only until dm.reset() in TearDown.
    aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
    aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
    // Has to come before the next line, which reaches through glKonfiguration.
    ferolt::configuration::installConfiguration(*Global());
    Global()->glKonfiguration->PfadEinstellungen()->pePfadDruckvorlagenMitMandant = vorlagen();
    Trash::setFolder(papierkorb.path());
    // Reads from the database, so the connection and the configuration must be in place by now.
    optionenLaden();
}

void ReportingTest::TearDown()
{
    ReportingDatenmodulFreigeben();
    Trash::setFolder(QString());
    // Global() can be null here, for example when SetUp stopped early.
    if (TGlobal *g = Global())
        g->glKonfiguration.reset();
    dm.reset();
    dialoge.reset();
}

int ReportingTest::zahl(const QString &select)
{
    const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
    // -999 stands for no row, so that a test can tell it from a real 0.
    return v ? int(db::Field::toInt64(*v, QString())) : -999;
}

QString ReportingTest::text(const QString &select)
{
    const auto v = firstRowValue(&datenbank.connection(), nullptr, select);
    return v ? db::Field::toString(*v) : QStringLiteral("<keine Zeile>");
}

QString ReportingTest::datei(const QString &unterordner, const QString &name, const QByteArray &inhalt)
{
    // Creates missing parent folders too. The sub-folder must end in "/" because the name is
    // appended directly.
    QDir().mkpath(vorlagen() + unterordner);
    const QString pfad = vorlagen() + unterordner + name;
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    f.write(inhalt);
    // The destructor of f closes the file, so its content is written by the time the caller uses
    // the path.
    return pfad;
}

void ReportingTest::briefpapier(int id, const QString &name, int sprache, int abgeschlossen, int archiv, int geloescht,
                                int system, bool mitDatei, const QString &dateiname)
{
    // Only a null name gets the default, such as bp7_1.fkrf for ID 7; an empty but non-null name
    // is kept.
    const QString d1 = dateiname.isNull() ? QStringLiteral("bp%1_1.fkrf").arg(id) : dateiname;
    const QString d2 = QStringLiteral("bp%1_2.fkrf").arg(id);
    if (mitDatei) {
        datei(QStringLiteral("00/"), d1);
        datei(QStringLiteral("00/"), d2);
    }
    // The ID also serves as LAYOUT_GROUPID, which makes each layout version 1 of its own group.
    // The name must not contain "%" followed by a digit, because later arg calls would fill it in.
    sql(QStringLiteral("insert into BAS_REPORTING_LAYOUTS (ID, KIND, FINALIZED, LAYOUT_NAME, LAYOUT_VERSION, LAYOUT_GROUPID, "
                       "LANGUAGE, FILENAME_PAGE1, FILENAME_PAGE2, ARCHIV, DELETED, IS_SYSTEM, USAGEOPTION_PAGE1, "
                       "USAGERANGE_FROM_PAGE1, USAGERANGE_TO_PAGE1) values (%1, 1, %2, %3, 1, %1, %4, %5, %6, %7, %8, %9, 2, 3, 4)")
            .arg(id).arg(abgeschlossen).arg(q(name)).arg(sprache).arg(q(d1), q(d2)).arg(archiv).arg(geloescht).arg(system));
}

void ReportingTest::druckvorlage(int id, int art, const QString &name, int sprache, int archiv, int system,
                                 int abgeschlossen)
{
    const QString unter = ReportArtUnterordner(TReportArt(art));
    const QString d = QStringLiteral("dv%1.fkrf").arg(id);
    datei(unter, d);
    sql(QStringLiteral("insert into BAS_REPORTING_PRINTTEMPLATES (ID, KIND, FINALIZED, FILENAME, LANGUAGE, TEMPLATE_NAME, "
                       "TEMPLATE_VERSION, TEMPLATE_GROUPID, ARCHIV, IS_SYSTEM, CURRENCY_KIND) values (%1, %2, %3, %4, %5, %6, 1, %1, %7, %8, 1)")
            .arg(id).arg(art).arg(abgeschlossen).arg(q(d)).arg(sprache).arg(q(name)).arg(archiv).arg(system));
}

void ReportingTest::liste(int id, int art, int datenArt, int auswertungsArt, const QString &name)
{
    const QString unter = ReportArtUnterordner(TReportArt(art));
    const QString d = QStringLiteral("li%1.fkrf").arg(id);
    datei(unter, d);
    // Lists are entered as finalized (-1) and in language 1.
    sql(QStringLiteral("insert into BAS_REPORTING_LISTS (ID, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE, FINALIZED, FILENAME, "
                       "LANGUAGE, LIST_NAME, LIST_VERSION, LIST_GROUPID) values (%1, %2, %3, %4, -1, %5, 1, %6, 1, %1)")
            .arg(id).arg(art).arg(datenArt).arg(auswertungsArt).arg(q(d), q(name)));
}

void ReportingTest::standardBriefpapier(int sprache, int vorgangsArt, int id)
{
    // An update without a matching row changes nothing, so the setting must already exist. The
    // first argument, false, selects the letterhead's setting; true selects the document
    // template's.
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = %2")
            .arg(id).arg(TDruckUndExportOptionen::ErmittleEinstellungsID(false, TSprache(sprache), std::uint8_t(vorgangsArt))));
    // The options were read into memory in SetUp and would otherwise keep the old default.
    optionenLaden();
}

void ReportingTest::standardDruckvorlage(int sprache, int vorgangsArt, int id)
{
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = %2")
            .arg(id).arg(TDruckUndExportOptionen::ErmittleEinstellungsID(true, TSprache(sprache), std::uint8_t(vorgangsArt))));
    optionenLaden();
}

int ReportingTest::standardBriefpapierInDatenbank(int sprache, int vorgangsArt)
{
    // Reads the table and not the loaded options. With no row the text is not a number, and
    // toInt() gives 0.
    return text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = %1")
                    .arg(TDruckUndExportOptionen::ErmittleEinstellungsID(false, TSprache(sprache), std::uint8_t(vorgangsArt))))
        .toInt();
}

void ReportingTest::optionenLaden()
{
    Global()->glKonfiguration->DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
}

void ReportingTest::dokumentenOrdnerSetzen(const QString &ordner)
{
    TPfadEinstellungen *p = Global()->glKonfiguration->PfadEinstellungen();
    // The folder is passed without a final slash: "/tmp/d" gives "/tmp/d/" and "/tmp/d/0/".
    p->pePfadDokumente = ordner + QLatin1Char('/');
    p->pePfadDokumenteMitMandant = p->pePfadDokumente + QStringLiteral("0/");
}
