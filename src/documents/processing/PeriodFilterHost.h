#pragma once

// A list page with the shared period filter: the strip embedded into the page's period panel,
// the page's reopen as the strip's start event, and the bounds in force when the page opens.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <functional>
#include <memory>

class ListPageFrame;
namespace db { class FbQuery; }
class QToolButton;
struct TZeitraumGrenzen;

namespace ferolt::processing {

// The bounds of the kind's current criteria (unrestricted without a period filter).
TZeitraumGrenzen PeriodenfilterEinbetten(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                                          std::function<void(const TZeitraumGrenzen &)> FilterungStarten);
void PeriodenfilterFreigeben(ListPageFrame &Seite);
// The title bar's "Zeitraumfilter" button: its menu chooses how the strip shows; a click moves
// on to the next way.
QToolButton *PeriodenfilterKnopf(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt);
// Binds DATE_FROM and DATE_TO of a restricted period; a cleared period matches nothing.
void ZeitraumParameterBinden(db::FbQuery *Abfrage, const TZeitraumGrenzen &Grenzen);
// The strip lent to a dialog above a page that shows one: the dialog gets its own strip and
// start event; when the lease ends both are gone and the criteria current before (the page's)
// are current again, so the page underneath keeps a working filter.
class PeriodFilterLease
{
public:
    PeriodFilterLease(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                      std::function<void(const TZeitraumGrenzen &)> FilterungStarten);
    ~PeriodFilterLease();
    PeriodFilterLease(const PeriodFilterLease &) = delete;
    PeriodFilterLease &operator=(const PeriodFilterLease &) = delete;
    // The bounds in force when the lease began.
    const TZeitraumGrenzen &grenzen() const;

private:
    ListPageFrame &m_seite;
    TUebersichtsArt m_vorher = uaKeineAngabe;
    struct Grenzen;
    std::unique_ptr<Grenzen> m_grenzen;
};

// After the period changed: the grid's filter reset, the page reopened by `oeffnen`, sorting,
// heading and actions set up again and the first row focused.
void PeriodeNeuOeffnen(ListPageFrame &Seite, const std::function<void()> &oeffnen);

} // namespace ferolt::processing
