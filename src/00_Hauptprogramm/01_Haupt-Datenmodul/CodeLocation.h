#pragma once

#include <QList>
#include <QString>
#include <typeinfo>

// Where a code address lies, as far as the running program can tell without debug readers:
// the module (executable or shared library) and the function's name. Source file and line are
// not known and stay empty and 0.
struct CodeLocation
{
    QString sourceFile;
    QString unit;
    int row = 0;
    QString procName;
};

CodeLocation locateCode(quintptr address);

// The readable name of a type (a demangled typeid name).
QString readableTypeName(const std::type_info &type);

// The frames of a backtrace from the raise site outward: the leading frames that construct the
// exception (constructors of its class and its bases) are dropped.
QList<CodeLocation> raiseSiteFrames(const QList<quintptr> &addresses, const std::type_info &exceptionType);

// The frame that handled an exception, from the addresses taken when the handler destroyed it:
// the first one outside the exception's destructors and the C++ runtime. Empty when none.
CodeLocation handlingFrame(const QList<quintptr> &addresses, const std::type_info &exceptionType);
