#pragma once

// The address blocks and the place search live in the contacts library above this one.
// That library installs these hooks before the main data module starts; TGlobal then makes its
// instances with them. Without them those services stay null.

#include "uUN_Global.h"

#include <functional>

class TAdresse;
class TGeoDaten;

struct ContactServiceHooks
{
    std::function<ServicePtr<TAdresse>()> adresseErzeugen;
    std::function<ServicePtr<TGeoDaten>()> geoDatenErzeugen;
};

ContactServiceHooks &contactServiceHooks();
