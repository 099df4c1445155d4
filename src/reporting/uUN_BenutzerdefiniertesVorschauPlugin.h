#pragma once

// The program's preview class: the engine's preview with two more toolbar buttons that zoom in
// and out in steps of ten percent. Registered at start, so every preview of the program uses it.

#include "platform/report/Preview.h"

class TBenutzerdefiniertesVorschauPlugin : public report::Preview
{
    Q_OBJECT
public:
    static constexpr int ZoomPlusPosition = 12;
    static constexpr int ZoomMinusPosition = 13;
    static constexpr int ZoomSchritt = 10;

    explicit TBenutzerdefiniertesVorschauPlugin(QWidget *parent = nullptr);

    QAction *bdvpZoomPlusButton = nullptr;
    QAction *bdvpZoomMinusButton = nullptr;

    void bdvZoomPlusButtonKlick();
    void bdvZoomMinusButtonKlick();


protected:
    void createToolbarItems() override;
};

// Start-up and shutdown of the module: the class as the engine's preview plug-in.
void BenutzerdefiniertesVorschauPluginRegistrieren();
void BenutzerdefiniertesVorschauPluginAbmelden();
