#pragma once

// The colour engine lives in the colours library above this one. That library installs these
// hooks before the main data module starts; without them the program runs uncoloured.

#include "uUN_Global.h"

#include <QString>
#include <functional>

class TFarbEngine;
class QWidget;

struct ColourEngineHooks
{
    // Makes the one engine; TGlobal calls it in its constructor.
    std::function<ServicePtr<TFarbEngine>()> erzeugen;
    // At start, once the folders are known: sets the colour folder, reads the start-up file,
    // colours the shared styles and decides the user skin.
    std::function<void(TFarbEngine &engine, const QString &farbOrdner)> starten;
    // Gives a form or frame its colours (TGlobal::LayoutSetzen).
    std::function<void(TFarbEngine &engine, QWidget *Behaelter, bool SchreibschutzAktiv, bool SkalierbarenWertSetzen)>
        layoutSetzen;
};

ColourEngineHooks &colourEngineHooks();
