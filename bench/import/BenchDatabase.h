#pragma once

// A fresh company database made from db/schema in a temporary folder, attached by the main data
// module as the active company: the common ground of the import benchmarks.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/FbScript.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <memory>

inline std::unique_ptr<TFO_HauptdatenModulDM> benchDatenbankAnlegen(const QTemporaryDir &folder, QString &path)
{
    path = folder.filePath(QStringLiteral("BENCH.fdb"));
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    p.forcedWrites = false;
    db::FbConnection creator;
    db::createDatabaseFromScripts(creator, p, db::schemaScripts());
    creator.detach();
    auto dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
    db::ConnectionParams main = dm->IB_ConnectionMain.params();
    main.database = path;
    main.user = QStringLiteral("SYSDBA");
    main.forcedWrites.reset();
    main.reservePageSpace.reset();
    // The page cache the program fits to the company at its logon.
    main.pageBuffers = db::fittedPageBuffers(path);
    dm->IB_ConnectionMain.attach(main);
    Global()->glDatenbanken->dbAktiveDatenbank->dbIB_Connection = &dm->IB_ConnectionMain;
    return dm;
}

// The measured time of an iteration, taken beside the library's, so a case can report its ratio
// to the baseline of the same run.
struct Stoppuhr
{
    QElapsedTimer uhr;
    qint64 summe = 0;
    int laeufe = 0;
    void start() { uhr.start(); }
    void stopp()
    {
        summe += uhr.nsecsElapsed();
        ++laeufe;
    }
    double mittel() const { return laeufe ? double(summe) / laeufe : 0; }
};
