#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>
#include <functional>

class FeroltException;

// One frame of a log entry.
struct FehlerProtokollFrame
{
    QString sourceFile;
    QString unit;
    int row = 0;
    QString procName;
    QString frameType;
    bool handled = false;
};

// Writes every exception of the program that is raised while the log is on into the XML file of
// the day ("Errorlog" with one "Exception" per entry). There is one instance, made at start-up;
// it installs itself as the recorder of FeroltException.
//
// The switch is kept per thread: Deaktivieren on one thread hides only that thread's exceptions,
// and pairs of Deaktivieren ... Aktivieren nest. Aktivieren with no pending Deaktivieren of its
// thread switches the whole log on.
class TFehlerProtokoll
{
public:
    TFehlerProtokoll();
    ~TFehlerProtokoll();
    TFehlerProtokoll(const TFehlerProtokoll &) = delete;
    TFehlerProtokoll &operator=(const TFehlerProtokoll &) = delete;

    // Creates the folder when missing, keeps folder and version, activates when asked; 0.
    int EinstellungenSetzen(const QString &LogPfad, const QString &ProgrammVersion, bool aktivieren);
    static int Aktivieren();
    static int Deaktivieren();
    // True when an exception raised now on this thread would be written.
    static bool IstAktiv();

    QString fpPfad() const;
    QString fpVersion() const;
    // The file the last entry went to; empty before the first.
    QString LetzteDatei() const;

    // The clock that dates the entries and picks the day file; empty means the system clock.
    void setClock(std::function<QDateTime()> clock);

    // The instance in charge, or null.
    static TFehlerProtokoll *instance();

    // An exception that reached a top-level handler (event loop, thread entry): a foreign one is
    // written now, one of the program's own (written when raised) ends at this handler. `where`
    // names the handler, `unit` the window or module it handled it for.
    __attribute__((noinline)) static void UnbehandeltProtokollieren(std::exception_ptr exception, const QString &where,
                                                                    const QString &unit = QString());
    // Writes a failure that raised no exception (another program's refusal with its output) as
    // an entry of the kind `art`; `where` names the routine that met it.
    static void FehlerProtokollieren(const QString &art, const QString &meldung, const QString &where);
    // Writes one of the program's exceptions that was raised while this thread's log was paused
    // for expected ones, once it turned out to be no expected one.
    static void Nachtragen(const FeroltException &exception);

private:
    friend struct FehlerProtokollWriter;
    struct Private;
    Private *d;
};

// Switches the log off on this thread for the lifetime of the object, around work that expects
// exceptions; the log is switched on again on every way out.
class ExceptionLogPause
{
public:
    ExceptionLogPause() { TFehlerProtokoll::Deaktivieren(); }
    ~ExceptionLogPause() { TFehlerProtokoll::Aktivieren(); }
    ExceptionLogPause(const ExceptionLogPause &) = delete;
    ExceptionLogPause &operator=(const ExceptionLogPause &) = delete;
};

// Runs a thread's work; whatever escapes it is written to the log instead of ending the process.
// True when the work ended normally.
bool runGuarded(const QString &where, const std::function<void()> &work);
