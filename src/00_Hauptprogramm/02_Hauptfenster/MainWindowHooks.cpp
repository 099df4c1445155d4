/*
 * Keeps the hooks in a function-local static, built at the first call.
 */
#include "MainWindowHooks.h"

MainWindowHooks &mainWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}
