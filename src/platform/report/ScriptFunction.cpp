/*
 * Keeps the script functions in one process-wide list that is read and changed under a mutex.
 * Functions are handed out as shared pointers, so one that was fetched stays usable after it is
 * replaced or unregistered. A list rather than a map keeps the order of registration.
 */
#include "ScriptFunction.h"

#include "Report.h"

#include <QMutex>
#include <QRegularExpression>

namespace report {

Report *ScriptArgument::report() const
{
    // Null when the argument holds no object or one that is not a report.
    return qobject_cast<Report *>(object);
}

ScriptFunction::~ScriptFunction() = default;

namespace {

struct Registry
{
    QMutex mutex;
    QList<QPair<QString, std::shared_ptr<ScriptFunction>>> entries;
};

Registry &registry()
{
    // Built on first use, so registering from the initialiser of a static object elsewhere works
    // too.
    static Registry r;
    return r;
}

} // namespace

bool ScriptFunctionRegistry::isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_$][A-Za-z0-9_$]*$"));
    return identifier.match(name).hasMatch();
}

bool ScriptFunctionRegistry::registerFunction(const QString &name, std::shared_ptr<ScriptFunction> function)
{
    // Refusing null here lets names(category) call each entry without a check.
    if (!function || !isIdentifier(name))
        return false;
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    for (auto &e : r.entries)
        if (e.first == name) {
            // Replaced in place, so the name keeps its position in names().
            e.second = std::move(function);
            return true;
        }
    r.entries.append({name, std::move(function)});
    return true;
}

void ScriptFunctionRegistry::unregisterFunction(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.entries.removeIf([&](const auto &e) { return e.first == name; });
}

QStringList ScriptFunctionRegistry::names()
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList list;
    for (const auto &e : r.entries)
        list << e.first;
    return list;
}

QStringList ScriptFunctionRegistry::names(const QString &category)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    QStringList list;
    for (const auto &e : r.entries)
        if (e.second->category() == category)
            list << e.first;
    return list;
}

std::shared_ptr<ScriptFunction> ScriptFunctionRegistry::function(const QString &name)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    for (const auto &e : r.entries)
        if (e.first == name)
            return e.second;
    return nullptr;
}

} // namespace report
