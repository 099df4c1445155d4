#pragma once

// The program's start-up wiring, shared by main and the test that checks it: the services
// installed before the role of the process is known, and the main window with everything the
// program installs around it.

#include <QString>
#include <memory>

class ProgramServices;
class QCoreApplication;
class TFO_HauptFenster01;
class WindowRegistration;

// A German program: dates, weekdays, month names and the standard widgets' texts are German
// whatever the machine's locale.
void installProgramLocale(QCoreApplication &app);

// The colour engine, the master-data editors, the backup wizards and the unattended backup: before
// the role decision
// and before the main window.
void installStartServices();

// The main window of a normal start, with the installation's entry, the services above it and the
// window registration; the destructor takes them down in the order the program ends.
class MainProgram
{
public:
    // An empty folder: the program's own.
    explicit MainProgram(const QString &programmOrdner = QString());
    ~MainProgram();
    MainProgram(const MainProgram &) = delete;
    MainProgram &operator=(const MainProgram &) = delete;

    TFO_HauptFenster01 &window() { return *m_window; }

private:
    std::unique_ptr<TFO_HauptFenster01> m_window;
    std::unique_ptr<ProgramServices> m_services;
    WindowRegistration *m_fensterHooks = nullptr;
};
