#pragma once

// The colour engine lives in the colours library above this one. That library installs these
// hooks before the main data module starts; without them the program runs uncoloured.

#include "uUN_Global.h"

#include <QString>
#include <functional>

class TFarbEngine;

struct ColourEngineHooks
{
    // Makes the one engine; TGlobal calls it in its constructor.
    std::function<ServicePtr<TFarbEngine>()> erzeugen;
    // At start, once the folders are known: sets the colour folder and reads the start-up file.
    std::function<void(TFarbEngine &engine, const QString &farbOrdner)> starten;
};

ColourEngineHooks &colourEngineHooks();
