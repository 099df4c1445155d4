#pragma once

// A company database at 2.0.2.8 with the main data module's connection as in the program, the
// logged real tools, and readers of its version, generators and every table's rows.

#include "AlteVersionen.h"
#include "MaintenanceFixture.h"
#include "FreshDatabase.h"
#include "ZweitesProgramm.h"

#include "maintenance/uFR_DatenbankUpdate01.h"
#include "maintenance/uFR_DatenbankUpdateDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/DialogSeam.h"

#include <QFile>
#include <QLabel>
#include <QMap>

#include <gtest/gtest.h>

#include <functional>

// Logs each call and runs the real tool; the gbak fails at its call numbers FEHLER_BEI (when given).
inline QByteArray echtesWerkzeug(const char *werkzeug, const QString &zaehler, const QList<int> &fehlerBei)
{
    QByteArray s;
    QByteArrayList faelle;
    for (const int f : fehlerBei)
        if (f > 0)
            faelle << QByteArray::number(f);
    if (!faelle.isEmpty())
        s += "n=$(cat '" + zaehler.toUtf8() + "' 2>/dev/null || echo 0); n=$((n+1)); echo $n > '" + zaehler.toUtf8() +
             "'\ncase $n in " + faelle.join('|') + ") echo 'gbak: ERROR: Testfehler'; exit 1;; esac\n";
    return s + "exec /usr/bin/" + werkzeug + " \"$@\"\n";
}
inline QByteArray echtesWerkzeug(const char *werkzeug, const QString &zaehler = QString(), int fehlerBei = 0)
{
    return echtesWerkzeug(werkzeug, zaehler, QList<int>{fehlerBei});
}

class UpdateFixture : public ::testing::Test
{
protected:
    UpdateFixture() = default;
    explicit UpdateFixture(const QList<testsupport::CompanyInstallation::Slot> &firmen) : inst(firmen) {}
    void SetUp() override
    {
        // As in the program, the company's connection is the main data module's; the page
        // settings of the database are its owner's, not the program user's.
        db::ConnectionParams p = haupt->IB_ConnectionMain.params();
        p.forcedWrites.reset();
        p.reservePageSpace.reset();
        haupt->IB_ConnectionMain.setParams(p);
        dbs().AktualisiereDatenbanken(&haupt->IB_ConnectionMain, &haupt->IB_TransactionMain);
        Global()->glFrontend->ftVersion = QStringLiteral("3.0.2.8");
        inst.execute(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '2.0.2.8' where ID = -10"));
        inst.execute(QStringLiteral("insert into SYS_BANKCODES (ID, BANKGROUP, BANKCODE, BIC) values (41, 1, 12345678, 'TESTDEFFXXX')"));
        inst.execute(QStringLiteral("set generator SYS_BANKCODES_PRIMARYKEY to 5"));
        werkzeuge();
    }
    void TearDown() override
    {
        updateSchrittModule() = {};
        DatenbankUpdateFreigeben();
    }
    void werkzeuge(int gbakFehlerBei = 0) { werkzeuge(QList<int>{gbakFehlerBei}); }
    void werkzeuge(const QList<int> &gbakFehlerBei)
    {
        inst.fakeTool(QStringLiteral("gbak"), echtesWerkzeug("gbak", zaehler.file(QStringLiteral("n")), gbakFehlerBei));
        inst.fakeTool(QStringLiteral("gfix"), echtesWerkzeug("gfix"));
    }
    TDatenbanken &dbs() { return *Global()->glDatenbanken; }
    void anmelden()
    {
        ASSERT_TRUE(dbs().Anmelden(0)) << dbs().dbLetzteFehlerNummer;
        dbs().dbAktiveDatenbank->ErmittleGespeicherteDatenbankVersion();
    }
    // Runs the driver as the main window does; the page's state is read before it goes.
    std::uint8_t durchlauf()
    {
        anmelden();
        DatenbankUpdateAnzeigen(nullptr, &panel);
        const std::uint8_t r = DatenbankUpdateDurchfuehren();
        TFR_DatenbankUpdate01 *s = FR_DatenbankUpdate01();
        status.clear();
        for (int i = 0; i < 4; ++i)
            status << s->GruppenStatus(i);
        gruppe3Sichtbar = !s->Gruppe(3)->isHidden();
        offen = -1;
        for (int i = 0; i < 4; ++i)
            if (s->Gruppe(i)->isExpanded())
                offen = i;
        aktion = s->RzLabelUpdateAktion->text();
        DatenbankUpdateFreigeben();
        return r;
    }
    // The driver as the main window runs it, while a second program opens the company's file at
    // the first logoff at which `wann` holds (the check's, when it waits for the steps).
    int durchlaufMitZweitemProgramm(testsupport::ZweitesProgramm &zweites, const std::function<bool()> &wann, bool &geoeffnet)
    {
        anmelden();
        const QMetaObject::Connection c = QObject::connect(dbs().dbAktiveDatenbank->dbIB_Connection, &db::FbConnection::disconnected,
                                                           &panel, [&] {
                                                               if (!geoeffnet && wann())
                                                                   geoeffnet = zweites.oeffnen(inst.databaseFile());
                                                           });
        DatenbankUpdateAnzeigen(nullptr, &panel);
        const int ergebnis = DatenbankUpdateDurchfuehren();
        DatenbankUpdateFreigeben();
        QObject::disconnect(c);
        zweites.beenden();
        return ergebnis;
    }
    QStringList meldungen() const
    {
        QStringList m;
        for (const ferolt::ui::DialogRequest &r : antworten.requests())
            m << r.text;
        return m;
    }
    QString version()
    {
        return inst.value(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -10")).toString();
    }
    // Every user table of the database (none: company 0's), row by row, as text.
    QMap<QString, QStringList> export_(const QString &datei = QString())
    {
        return altversion::tabellen(datei.isEmpty() ? inst.databaseFile() : datei);
    }
    qint64 spalten()
    {
        return inst.count(QStringLiteral("RDB$RELATION_FIELDS"), QStringLiteral("where RDB$FIELD_NAME = 'TEST_SPALTE'"));
    }
    qint64 generator(const char *name)
    {
        return inst.value(QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(QLatin1String(name))).toLongLong();
    }
    QStringList werkzeugAufrufe()
    {
        QStringList z;
        for (const QString &l : QString::fromUtf8(testsupport::readFile(inst.toolLog())).split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("gbak -")) || l == QLatin1String("schritt"))
                z << (l == QLatin1String("schritt") ? l : l.section(QLatin1Char(' '), 0, 1));
        return z;
    }

    testsupport::TempFolder programm;
    std::unique_ptr<TFO_HauptdatenModulDM> haupt = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
    MaintenanceInstallation inst;
    testsupport::TempFolder zaehler;
    ferolt::ui::ScriptedResponder antworten{ferolt::ui::ButtonOk};
    QWidget panel;
    QList<int> status;
    bool gruppe3Sichtbar = false;
    int offen = -1; // the group expanded at the end

    QString aktion;
};

