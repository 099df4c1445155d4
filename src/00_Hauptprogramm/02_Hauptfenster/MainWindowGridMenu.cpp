// The main window's "Ansicht" menu: the grid entries of the list page in front.

#include "uFO_HauptFenster01.h"

#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QMenu>
#include <QMenuBar>
#include <utility>

void TFO_HauptFenster01::GridMenuEinhaengen()
{
    m_gridAktionen = std::make_unique<TGridActionsBereitstellen>();
    // A click hides the menu first, then runs the entry; it may run until the menu opens again
    // (its questions block the menu bar).
    connect(Ansicht1, &QMenu::aboutToHide, this, [this] { m_ansichtsEintragKannLaufen = true; });
    connect(Ansicht1, &QMenu::aboutToShow, this, [this] {
        m_ansichtsEintragKannLaufen = false;
        AlteAnsichtsEintraegeFreigeben();
    });
    gridAktionsDienste().ansichtsMenuAktualisieren = [this](grid::GridControl *g, const QString &name, TDatenArt art,
                                                            TUebersichtsArt ua) {
        HauptAnsichtsMenuAktualisieren(g, name, int(art), int(ua));
    };
}

void TFO_HauptFenster01::GridMenuAushaengen()
{
    gridAktionsDienste().ansichtsMenuAktualisieren = nullptr;
    if (Ansicht1)
        Ansicht1->clear();
    m_gridAktionen.reset();
    m_ansichtsEintragKannLaufen = false;
    AlteAnsichtsEintraegeFreigeben();
}

void TFO_HauptFenster01::AnsichtsMenuFreigeben(bool an)
{
    // The menu bar draws the menu's action: both follow, whoever enabled the bar's actions before.
    Ansicht1->setEnabled(an);
    Ansicht1->menuAction()->setEnabled(an);
}

void TFO_HauptFenster01::AnsichtsMenuZuruecksetzen()
{
    if (!Ansicht1)
        return;
    // A page is switched by the user: no entry of the menu is running any more.
    m_ansichtsEintragKannLaufen = false;
    AnsichtsMenuLeeren();
    AnsichtsMenuFreigeben(false);
    // A fresh provider: the old one still points at the grid of the page just closed.
    if (m_gridAktionen)
        m_gridAktionen = std::make_unique<TGridActionsBereitstellen>();
}

void TFO_HauptFenster01::AnsichtsMenuLeeren()
{
    // Out of the menu's children too: the new entries have the same names.
    const QList<QAction *> eintraege = Ansicht1->actions();
    for (QAction *a : eintraege) {
        Ansicht1->removeAction(a);
        if (a->parent() == Ansicht1) {
            a->setParent(nullptr);
            m_alteAnsichtsEintraege << QPointer<QObject>(a);
        }
    }
    for (QMenu *m : Ansicht1->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
        m->setParent(nullptr, m->windowFlags());
        m_alteAnsichtsEintraege << QPointer<QObject>(m);
    }
    if (!m_ansichtsEintragKannLaufen)
        AlteAnsichtsEintraegeFreigeben();
}

void TFO_HauptFenster01::AlteAnsichtsEintraegeFreigeben()
{
    for (const QPointer<QObject> &alt : std::exchange(m_alteAnsichtsEintraege, {}))
        delete alt.data();
}

bool TFO_HauptFenster01::AnsichtsMenuHatGrid() const { return m_gridAktionen && m_gridAktionen->gabGrid && !Ansicht1->isEmpty(); }

void TFO_HauptFenster01::HauptAnsichtsMenuAktualisieren(grid::GridControl *g, const QString &exportName, int datenArt,
                                                        int uebersichtsArt)
{
    if (!Ansicht1 || !m_gridAktionen)
        return;
    // The entry names must be unique below the menu: it is emptied first.
    AnsichtsMenuLeeren();
    TGridActionsBereitstellen &p = *m_gridAktionen;
    const TDatenArt art = TDatenArt(datenArt);
    if (p.AktualisiereGridZeiger(g, exportName, art) != 0) {
        AnsichtsMenuFreigeben(false);
        return;
    }
    p.AktualisiereTabellenfilterPanelZeiger(TUebersichtsArt(uebersichtsArt));
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleDeaktivieren(o);
    o.Gruppierung = true;
    AnsichtsOptionenAlleAktivieren(o);
    if (art == daKontaktKontoStatus || art == daGekaufteProdukteDerKunden || art == daGelieferteProdukteDerLieferanten) {
        o.GruppierFeld = false;
        o.Gruppierung = false;
    }
    // Printing from the menu asks for the printer, as the page's own pop-up does.
    TGridDruckOptionen druck;
    druck.SeitenVorschauAnzeigen = false;
    druck.DruckOptionenAnzeigen = true;
    druck.PDFOptionsDialogAnzeigen = false;
    druck.FilterLeisteAnzeigen = false;
    druck.AufSeiteEinpassen = true;
    druck.SeitenAusrichtung = poLandscape;
    druck.PDFNachErzeugungAnzeigen = true;
    if (grid::GridView *v = p.tabellenView()) {
        druck.FooterAnzeigen = v->footer();
        druck.GruppenFooterAnzeigen = v->groupFooters() != grid::GroupFooters::Invisible;
    }
    p.gabDruckOptionen = druck;
    menuBar()->setUpdatesEnabled(false);
    const std::uint8_t ergebnis = p.ErgaenzeMenuEintraegeHauptFenster(o, Ansicht1);
    menuBar()->setUpdatesEnabled(true);
    AnsichtsMenuFreigeben(ergebnis == 0);
}
