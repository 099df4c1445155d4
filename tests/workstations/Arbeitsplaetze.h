#pragma once

// Two workstations on one server company: the demo company served by a Firebird server of the
// tests' own, workstation A in this process, workstation B this binary run again as a child that
// does one task and reports on standard output ("ZEILE ..." lines).

#include "TestFiles.h"
#include "TestServer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/DialogSeam.h"

#include <QProcess>
#include <QStringList>
#include <memory>

namespace arbeitsplaetze {

// "task;port;database;start file;arguments..." of a child workstation.
inline const char *const KindVariable = "FEROLT_TEST_WORKSTATION";

db::ConnectionParams serverParams(int port, const QString &datenbank);

// The main data module of this process on the server's company, as after a logon: the company is
// active, the session's lookups are loaded, the given user and computer hold its locks.
struct Arbeitsplatz
{
    Arbeitsplatz(const db::ConnectionParams &params, const QString &rechner, int benutzer);
    ~Arbeitsplatz();

    testsupport::TempFolder ordner;
    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

// Workstation B: started at once, it attaches and waits for the start file before its task.
class Kind
{
public:
    Kind(const QString &aufgabe, int port, const QString &datenbank, const QString &startDatei,
         const QStringList &argumente = {});
    ~Kind();
    // The text after "marke " of the first such line, empty when none came in time.
    QString warteAuf(const QByteArray &marke, int ms = 30000);
    // Every line that began with "marke " so far (waiting for the end first when asked).
    QStringList zeilen(const QByteArray &marke, bool bisZumEnde, int ms = 120000);
    void toeten();
    bool laeuft() const { return m_process.state() != QProcess::NotRunning; }

private:
    void lesen();
    QProcess m_process;
    QByteArray m_ausgabe;
};

// The child's side: the task's parts, empty when this process is no child.
QStringList kindAuftrag();
void melden(const QByteArray &marke, const QString &text);

} // namespace arbeitsplaetze
