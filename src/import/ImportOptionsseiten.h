#pragma once

// The option pages of the wizard's processing tab: page k configures step k of the processing
// object for the kind of the current kind tab. One set of pages serves every kind.

#include <functional>

class QString;
class TFO_DatenimportNeuBearbeiten01;
namespace ferolt::ui {
class PickItemList;
}

class TVerarbeitungsOptionsseite
{
public:
    virtual ~TVerarbeitungsOptionsseite() = default;
    // Lists, data sources and defaults of the current kind.
    virtual void Vorbereiten() = 0;
    // Hands the page's choice to the processing object, sets the step's vsDurchfuehren for the
    // page's kinds and the page's picture (SeitenstatusSetzen).
    virtual void Uebernehmen() = 0;
};

// Steps 0 and 1 (duplicates, number range): fill Optionsseiten[0] and [1] and their tab sheets.
void DublettenUndNummernkreisSeitenEinrichten(TFO_DatenimportNeuBearbeiten01 &Fenster);
// Steps 2 to 19: the value-mapping pages.
void WertezuordnungsseitenEinrichten(TFO_DatenimportNeuBearbeiten01 &Fenster);

// Refills a column of the processing grid (by its field name) with a lookup's items as the
// value-mapping pages fill their lists; the grid sets it, empty while there is no grid.
std::function<void(const QString &Spalte, const ferolt::ui::PickItemList &Eintraege)> &VerarbeitungsGridSpalteFuellen();
