#include "BankDataHooks.h"

BankDataHooks &bankDataHooks()
{
    static BankDataHooks hooks;
    return hooks;
}
