#pragma once

// The functions the program adds to the report scripts: a process-wide registry by name. Every
// report run offers each registered function as a global of its script engine; the designer
// lists them by category with their signatures.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace report {

class DataPipeline;
class Report;
class ReportObject;

// One argument of a call: a plain value, or one of the objects a script sees (a pipeline, a
// component or a report), resolved to the object itself.
struct ScriptArgument
{
    QVariant value;
    DataPipeline *pipeline = nullptr;
    ReportObject *object = nullptr;

    Report *report() const;
};

class ScriptFunction
{
public:
    virtual ~ScriptFunction();
    // The group the designer lists it under.
    virtual QString category() const = 0;
    // The declaration the designer shows.
    virtual QString signature() const = 0;
    virtual bool hasParams() const { return false; }
    // The result goes back to the script (an invalid QVariant as undefined). An exception
    // raised here becomes a script error of the calling calculation or event.
    virtual QVariant execute(const QList<ScriptArgument> &arguments) = 0;
};

class ScriptFunctionRegistry
{
public:
    // Registers (or replaces) the function under that name; a name that is not a script
    // identifier is refused (false).
    static bool registerFunction(const QString &name, std::shared_ptr<ScriptFunction> function);
    static void unregisterFunction(const QString &name);
    // Names in the order of registration.
    static QStringList names();
    static QStringList names(const QString &category);
    static std::shared_ptr<ScriptFunction> function(const QString &name);
    static bool isIdentifier(const QString &name);
};

} // namespace report
