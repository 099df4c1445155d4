/*
 * Turns focus drawing off on construction and restores it on destruction, doing nothing without a
 * focus manager.
 */
#include "FocusDrawingPause.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

namespace {
TFokusVerwaltung *fokus() { return Global() ? Global()->glFokusVerwaltung.get() : nullptr; }
} // namespace

FocusDrawingPause::FocusDrawingPause()
{
    if (TFokusVerwaltung *f = fokus()) {
        m_warAktiv = f->fokusZeichnenAktiv();
        f->FokusZeichnenDeaktivieren();
    }
}

FocusDrawingPause::~FocusDrawingPause()
{
    // An inner pause finds drawing off and leaves it off.
    if (TFokusVerwaltung *f = fokus(); f && m_warAktiv)
        f->FokusZeichnenAktivieren();
}
