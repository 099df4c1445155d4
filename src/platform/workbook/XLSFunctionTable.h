#pragma once

#include <QByteArray>

namespace xls {

constexpr int kVariableArgs = -1;
constexpr int kUDFFunctionNumber = 255;

struct TXLSFunction
{
    const char *Name;
    int Number;   // in the BIFF8 built-in function table
    int ArgCount; // kVariableArgs for functions with a count byte
};

// The functions formulas may use, in table order.
int FunctionCount();
const TXLSFunction &FunctionAt(int index);
// By upper-case name or by number; nullptr when unknown.
const TXLSFunction *FunctionByName(const QByteArray &upperName);
const TXLSFunction *FunctionByNumber(int number);

} // namespace xls
