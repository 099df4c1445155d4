#pragma once

// A benchmark's company: one database of some size with its main data module, made the active
// company for the program's code, and a panel to show pages in. One size at a time: asking for
// another frees the module of the one before (the databases stay, made once per size).

#include "FreshDatabase.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/DialogSeam.h"

#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace benchsupport {

struct BenchCompany
{
    // `release` frees what the benchmark's page keeps of the module before it goes.
    BenchCompany(testsupport::FreshDatabase &db, std::function<void()> release) : database(db), m_release(std::move(release))
    {
        dm = std::make_unique<TFO_HauptdatenModulDM>(folder.path());
        dm->IB_ConnectionMain.attach(database.params());
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        panel.setLayout(new QVBoxLayout);
        panel.resize(1200, 800);
    }
    ~BenchCompany()
    {
        if (m_release)
            m_release();
        dm.reset();
    }
    testsupport::TempFolder folder;
    testsupport::FreshDatabase &database;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    QWidget panel;

private:
    std::function<void()> m_release;
};

// The companies made, by size; clear() frees the one there is.
inline std::map<int, std::unique_ptr<BenchCompany>> &benchCompanies()
{
    static std::map<int, std::unique_ptr<BenchCompany>> made;
    return made;
}

// The company of `rows`: its database from `database(rows)`, its page freed by `release`.
inline BenchCompany &benchCompany(int rows, const std::function<testsupport::FreshDatabase &(int)> &database,
                                  const std::function<void()> &release)
{
    auto &made = benchCompanies();
    static ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    if (!made.count(rows)) {
        made.clear();
        made[rows] = std::make_unique<BenchCompany>(database(rows), release);
    }
    return *made[rows];
}

} // namespace benchsupport
