#include "XLSFunctionTable.h"

#include "XLSContainers.h"

namespace xls {

namespace {
constexpr int V = kVariableArgs;
const TXLSFunction kFunctions[] = {
    {"IF", 1, 3},           {"ISERROR", 3, 1},       {"AND", 36, V},        {"OR", 37, V},
    {"NOT", 38, 1},         {"COUNT", 0, V},         {"SUM", 4, V},         {"AVERAGE", 5, V},
    {"MIN", 6, V},          {"MAX", 7, V},           {"ROW", 8, V},         {"COLUMN", 9, V},
    {"NPV", 11, V},         {"STDEV", 12, V},        {"STDEVP", 193, V},    {"PRODUCT", 183, V},
    {"SUMPRODUCT", 228, V}, {"FREQUENCY", 252, 2},   {"SUMSQ", 321, V},     {"SUMX2MY2", 304, V},
    {"SUMX2PY2", 305, V},   {"SUMXMY2", 303, V},     {"SUMIF", 345, V},     {"SIN", 15, 1},
    {"COS", 16, 1},         {"TAN", 17, 1},          {"ATAN", 18, 1},       {"SQRT", 20, 1},
    {"EXP", 21, 1},         {"LN", 22, 1},           {"LOG10", 23, 1},      {"ABS", 24, 1},
    {"INT", 25, 1},         {"SIGN", 26, 1},         {"ROUND", 27, 2},      {"LOOKUP", 28, V},
    {"INDEX", 29, V},       {"REPT", 30, 2},         {"MID", 31, 3},        {"LEN", 32, 1},
    {"VALUE", 33, 1},       {"MOD", 39, 2},          {"DSUM", 41, 3},       {"VAR", 46, V},
    {"DATE", 65, 3},        {"TIME", 66, 3},         {"DAY", 67, 1},        {"MONTH", 68, 1},
    {"YEAR", 69, 1},        {"WEEKDAY", 70, 1},      {"HOUR", 71, 1},       {"MINUTE", 72, 1},
    {"SECOND", 73, 1},      {"NOW", 74, 0},          {"HLOOKUP", 101, 4},   {"VLOOKUP", 102, 4},
    {"LOWER", 112, 1},      {"UPPER", 113, 1},       {"PROPER", 114, 1},    {"LEFT", 115, 2},
    {"RIGHT", 116, 2},      {"TRIM", 118, 1},        {"REPLACE", 119, 4},   {"SUBSTITUTE", 120, 4},
    {"ISERR", 126, 1},      {"ISTEXT", 127, 1},      {"ISNUMBER", 128, 1},  {"ISBLANK", 129, 1},
    {"COUNTA", 169, V},     {"TRUNC", 197, 1},       {"ROUNDUP", 212, 2},   {"ROUNDDOWN", 213, 2},
    {"TODAY", 221, 0},      {"FLOOR", 285, 2},       {"CEILING", 288, 2},   {"CONCATENATE", 336, V},
    {"SUBTOTAL", 344, 2},   {"COUNTBLANK", 347, 1},  {"<UDF>", kUDFFunctionNumber, V},
};
constexpr int kCount = int(sizeof(kFunctions) / sizeof(kFunctions[0]));
static_assert(kCount == 79);

// The names hashed in a few buckets, as small as the table is.
THashedStringList &names()
{
    static THashedStringList *list = [] {
        auto *l = new THashedStringList(7);
        for (const TXLSFunction &f : kFunctions)
            l->Add(QByteArray(f.Name));
        return l;
    }();
    return *list;
}
} // namespace

int FunctionCount() { return kCount; }

const TXLSFunction &FunctionAt(int index) { return kFunctions[index]; }

const TXLSFunction *FunctionByName(const QByteArray &upperName)
{
    const int i = names().IndexByKey(upperName);
    return i < 0 ? nullptr : &kFunctions[i];
}

const TXLSFunction *FunctionByNumber(int number)
{
    for (const TXLSFunction &f : kFunctions)
        if (f.Number == number)
            return &f;
    return nullptr;
}

} // namespace xls
