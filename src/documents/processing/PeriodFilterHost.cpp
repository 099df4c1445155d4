#include "PeriodFilterHost.h"

#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListPage.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"

namespace ferolt::processing {

TZeitraumGrenzen PeriodenfilterEinbetten(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                                          std::function<void(const TZeitraumGrenzen &)> FilterungStarten)
{
    TZeitraumGrenzen grenzen;
    TTabellenfilter *filter = glTabellenfilter();
    if (!filter)
        return grenzen;
    filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(UebersichtsArt);
    if (filter->tfAktuelleUebersichtsFilterKriterienZeitraum)
        grenzen = filter->tfAktuelleUebersichtsFilterKriterienZeitraum->Grenzen();
    filter->SetzeFilterStartEvent(Seite.window(), [f = std::move(FilterungStarten)](QObject *, const TZeitraumGrenzen &g) { f(g); });
    TabellenfilterZeitraumFrameEinbetten(Seite.periodPanel());
    TabellenfilterZeitraumAktualisieren(UebersichtsArt);
    return grenzen;
}

void PeriodenfilterFreigeben(ListPageFrame &Seite)
{
    if (TTabellenfilter *filter = glTabellenfilter()) {
        filter->LoescheFilterStartEvent(Seite.window());
        TabellenfilterZeitraumFrameFreigeben(Seite.periodPanel());
    }
}

struct PeriodFilterLease::Grenzen
{
    TZeitraumGrenzen g;
};

PeriodFilterLease::PeriodFilterLease(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                                     std::function<void(const TZeitraumGrenzen &)> FilterungStarten)
    : m_seite(Seite), m_grenzen(std::make_unique<Grenzen>())
{
    if (TTabellenfilter *filter = glTabellenfilter(); filter && filter->tfAktuelleUebersichtsFilterKriterienZeitraum)
        m_vorher = filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzUebersichtsArt;
    m_grenzen->g = PeriodenfilterEinbetten(Seite, UebersichtsArt, std::move(FilterungStarten));
}

PeriodFilterLease::~PeriodFilterLease()
{
    PeriodenfilterFreigeben(m_seite);
    if (TTabellenfilter *filter = glTabellenfilter(); filter && m_vorher != uaKeineAngabe)
        filter->MacheAktuell(m_vorher);
}

const TZeitraumGrenzen &PeriodFilterLease::grenzen() const { return m_grenzen->g; }

void PeriodeNeuOeffnen(ListPageFrame &Seite, const std::function<void()> &oeffnen)
{
    Seite.view()->clearFilter();
    oeffnen();
    Seite.GridSortierungEinrichten();
    Seite.AnsichtAktualisieren();
    Seite.FokusAufDasGridSetzen();
    if (Seite.view()->rowCount() > 0)
        Seite.view()->setFocusedRowIndex(0);
    Seite.ActionsDeAktivieren();
}

} // namespace ferolt::processing
