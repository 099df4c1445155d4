/*
 * Puts the shared period filter strip on a list page and takes it off again.
 * PeriodenfilterEinbetten makes the kind's criteria current, registers the page's reopen callback
 * under its window and returns the bounds, which ZeitraumParameterBinden puts into a query.
 * Embedding changes the current criteria for every user of the filter, so a dialog above such a
 * page goes through PeriodFilterLease, which puts the earlier ones back. Without a filter object
 * nothing is embedded and the bounds stay unrestricted.
 */
#include "PeriodFilterHost.h"

#include "platform/db/FbQuery.h"

#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/ListPage.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace ferolt::processing {

TZeitraumGrenzen PeriodenfilterEinbetten(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                                          std::function<void(const TZeitraumGrenzen &)> FilterungStarten)
{
    TZeitraumGrenzen grenzen;
    TTabellenfilter *filter = glTabellenfilter();
    if (!filter)
        return grenzen;
    filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(UebersichtsArt);
    // The callback is registered under the page's window, so PeriodenfilterFreigeben must get a
    // page of the same window to remove it.
    filter->SetzeFilterStartEvent(Seite.window(), [f = std::move(FilterungStarten)](QObject *, const TZeitraumGrenzen &g) { f(g); });
    TabellenfilterZeitraumFrameEinbetten(Seite.periodPanel());
    TabellenfilterZeitraumAktualisieren(UebersichtsArt);
    // Only now: the strip shown for the first time fills the criteria (the current year) that
    // its label names, and the rows follow the same.
    if (filter->tfAktuelleUebersichtsFilterKriterienZeitraum)
        grenzen = filter->tfAktuelleUebersichtsFilterKriterienZeitraum->Grenzen();
    return grenzen;
}

void PeriodenfilterFreigeben(ListPageFrame &Seite)
{
    if (TTabellenfilter *filter = glTabellenfilter()) {
        filter->LoescheFilterStartEvent(Seite.window());
        TabellenfilterZeitraumFrameFreigeben(Seite.periodPanel());
    }
}

QToolButton *PeriodenfilterKnopf(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt)
{
    // Fetched anew on each use instead of kept: the filter has one current criteria object, which
    // another page may have replaced since. Asking also makes this kind current again.
    const auto kriterien = [UebersichtsArt]() -> TUebersichtsFilterKriterienZeitraum * {
        TTabellenfilter *r = glTabellenfilter();
        if (!r)
            return nullptr;
        r->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(UebersichtsArt);
        return r->tfAktuelleUebersichtsFilterKriterienZeitraum;
    };
    auto *knopf = new QToolButton(Seite.titleBar());
    knopf->setObjectName(QStringLiteral("ButtonZeitraumfilter"));
    knopf->setText(QStringLiteral("Zeitraumfilter"));
    knopf->setPopupMode(QToolButton::MenuButtonPopup);
    auto *menu = new QMenu(knopf);
    const std::pair<const char *, TTabellenfilterZeitraumAnsichtsOption> optionen[] = {
        {"Ausblenden", tfzaoAusgeblendet}, {"Komplett", tfzaoKomplett}, {"Detailliert", tfzaoDetails}, {"Schnellauswahl", tfzaoSchnellauswahl}};
    for (const auto &[text, option] : optionen) {
        QAction *a = menu->addAction(QString::fromUtf8(text));
        a->setCheckable(true);
        a->setData(int(option));
        QObject::connect(a, &QAction::triggered, knopf, [option = option, kriterien, UebersichtsArt] {
            if (TUebersichtsFilterKriterienZeitraum *kk = kriterien())
                kk->ufkzAnsichtsOption = option;
            TabellenfilterZeitraumAktualisieren(UebersichtsArt);
        });
    }
    // The checks are set as the menu opens, so they show the option in force at that moment;
    // without criteria no entry is checked.
    QObject::connect(menu, &QMenu::aboutToShow, knopf, [menu, kriterien] {
        const TUebersichtsFilterKriterienZeitraum *kk = kriterien();
        for (QAction *a : menu->actions())
            a->setChecked(kk && a->data().toInt() == int(kk->ufkzAnsichtsOption));
    });
    knopf->setMenu(menu);
    // The button itself moves on to the next entry, from the last back to the first.
    QObject::connect(knopf, &QToolButton::clicked, knopf, [menu, kriterien] {
        const TUebersichtsFilterKriterienZeitraum *kk = kriterien();
        const QList<QAction *> a = menu->actions();
        // Stays 0 when no entry matches. A match at 3 gives (3 + 1) % 4 = 0, back to Ausblenden;
        // no match triggers entry 1, Komplett.
        int i = 0;
        for (int j = 0; j < a.size(); ++j)
            if (kk && a[j]->data().toInt() == int(kk->ufkzAnsichtsOption))
                i = j;
        a[(i + 1) % a.size()]->trigger();
    });
    if (auto *l = qobject_cast<QHBoxLayout *>(Seite.titleBar()->layout()))
        l->addWidget(knopf);
    return knopf;
}

struct PeriodFilterLease::Grenzen
{
    TZeitraumGrenzen g;
};

PeriodFilterLease::PeriodFilterLease(ListPageFrame &Seite, TUebersichtsArt UebersichtsArt,
                                     std::function<void(const TZeitraumGrenzen &)> FilterungStarten)
    : m_seite(Seite), m_grenzen(std::make_unique<Grenzen>())
{
    // Must be read before the embedding below, which makes the dialog's own kind current;
    // afterwards the page's kind could no longer be told.
    if (TTabellenfilter *filter = glTabellenfilter(); filter && filter->tfAktuelleUebersichtsFilterKriterienZeitraum)
        m_vorher = filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzUebersichtsArt;
    m_grenzen->g = PeriodenfilterEinbetten(Seite, UebersichtsArt, std::move(FilterungStarten));
}

PeriodFilterLease::~PeriodFilterLease()
{
    // The dialog's strip and start event go first, then the earlier kind becomes current. The page
    // is held by reference, so it must outlive the lease.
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
    Seite.ErsteZeileFokussieren();
    Seite.ActionsDeAktivieren();
}

void ZeitraumParameterBinden(db::FbQuery *Abfrage, const TZeitraumGrenzen &Grenzen)
{
    // Nothing is bound for an unrestricted period, so a query may leave both parameters out of its
    // text in that case.
    if (!Grenzen.eingeschraenkt)
        return;
    // A missing start becomes 9999-01-01 and a missing end 0001-01-01, at midnight. One missing
    // bound is enough to empty the range: from 9999-01-01 to 2024-12-31 holds no date.
    Abfrage->param(QStringLiteral("DATE_FROM"))
        .setValue(Grenzen.von.isValid() ? QVariant(Grenzen.von) : QVariant(QDateTime(QDate(9999, 1, 1), QTime())));
    Abfrage->param(QStringLiteral("DATE_TO"))
        .setValue(Grenzen.bis.isValid() ? QVariant(Grenzen.bis) : QVariant(QDateTime(QDate(1, 1, 1), QTime())));
}

} // namespace ferolt::processing
