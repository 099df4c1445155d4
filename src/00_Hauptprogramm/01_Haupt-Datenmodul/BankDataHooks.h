#pragma once

// The bank-code lookup lives in the bank-data library above this one. That library installs
// the hook before the main data module starts; TGlobal then makes glBankDaten with it. Without
// it glBankDaten stays null.

#include "uUN_Global.h"

#include <functional>

class TBankDaten;

struct BankDataHooks
{
    std::function<ServicePtr<TBankDaten>()> bankDatenErzeugen;
};

BankDataHooks &bankDataHooks();
