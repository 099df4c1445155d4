/*
 * Builds the evaluation pages, runs their queries and keeps one data module and at most one page
 * for each of the four members. An opening call goes through Eintrag, which tests the right,
 * resets the module's state and makes the page; the page's constructor already shows the first
 * sub-view. Every change of sub-view takes the same path: UnterstatistikenChange fixes the kind,
 * makes its filter criteria current, rebuilds the filter bar and fires AuswertungStartEvent, whose
 * handler AuswertungAnzeigen runs the query and shows the result. List row, stack page and entry
 * in Unteransichten share one index. A page only refers to its data module, so the page must go
 * first.
 */
#include "uFR_ListenUndAuswertungen01.h"

#include "uFO_ListenUndAuswertungenDM.h"
#include "uFR_StatistikFilterKriterien01.h"
#include "uUN_StatistikFilterKriterien.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "reporting/lists/uFR_ListendruckVorgangDM.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The order is the order of rows and tabs, and the forecast has to stay last because ohneVorschau
// hides the last entry. The page records copy this table on their first call, so that call must
// come after this file's globals are initialised.
const std::vector<TAuswertungsUnteransicht> Verkaufsansichten = {
    {aaTagesuebersicht, "Tagesübersicht", true}, {aaMonatsuebersicht, "Monatsübersicht", true},
    {aaJahresuebersicht, "Jahresübersicht", true}, {aaProdukte, "Produktübersicht", false},
    {aaKunden, "Kundenübersicht", false},         {aaVorschau, "Vorschauübersicht", true}};

// Works on a copy, so the forecast stays visible on the pages that use the table directly. The
// entry is hidden and not removed, which leaves the indexes of the others as they are.
std::vector<TAuswertungsUnteransicht> ohneVorschau()
{
    std::vector<TAuswertungsUnteransicht> v = Verkaufsansichten;
    v.back().Sichtbar = false;
    return v;
}

// The QPointer turns null by itself when the page is deleted, whether by schliessen or by its
// parent widget, so callers get null and no dangling page.
QPointer<TFR_ListenUndAuswertungen01> &aktuelleSeite()
{
    static QPointer<TFR_ListenUndAuswertungen01> s;
    return s;
}

// Without an installed rights callback the answer is false: the page stays closed instead of
// opening unchecked.
bool rechtErteilt(const char *Recht)
{
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    return erteilt && erteilt(QString::fromLatin1(Recht));
}

} // namespace

// Made on first call and kept to the end of the program. That lifetime matters because the data
// modules hold a reference to the record and not a copy.
const TAuswertungsSeitenArt &UmsatzSeitenArt()
{
    static const TAuswertungsSeitenArt a{adaUmsatz, "TFR_ListenUndAuswertungenUmsatz01", "Listen und Auswertungen: Umsatz", "Umsatz",
                                         "xAuswertungen_UmsatzauswertungAnzeigen", Verkaufsansichten, "6 Auswertungen"};
    return a;
}

const TAuswertungsSeitenArt &AuftragseingangSeitenArt()
{
    // Five sub-views: the forecast exists hidden (the old footer counted six).
    static const TAuswertungsSeitenArt a{adaAuftragseingang, "TFR_ListenUndAuswertungenAuftragseingang01",
                                         "Listen und Auswertungen: Auftragseingang", "Auftragseingang",
                                         "xAuswertungen_AuftragseingangauswertungAnzeigen", ohneVorschau(), "5 Auswertungen"};
    return a;
}

const TAuswertungsSeitenArt &RohertragSeitenArt()
{
    static const TAuswertungsSeitenArt a{adaRohgewinn, "TFR_ListenUndAuswertungenRohertrag01", "Listen und Auswertungen: Rohertrag",
                                         "Rohertrag", "xAuswertungen_RohgewinnauswertungAnzeigen", Verkaufsansichten, "6 Auswertungen"};
    return a;
}

const TAuswertungsSeitenArt &OffenePostenSeitenArt()
{
    // The customer accounts exist hidden: their query returns nothing to show.
    static const TAuswertungsSeitenArt a{adaOffenePostenListe, "TFR_ListenUndAuswertungenOPListe01",
                                         "Listen und Auswertungen: Offene Posten", "Offene Posten", "xAuswertungen_OffenePostenAnzeigen",
                                         {{aaRechnungen, "Rechnungen", true}, {aaGutschriften, "Gutschriften", true},
                                          {aaKunden, "Kundenkonten", false, false}},
                                         "2 Auswertungen"};
    return a;
}

// The module stays bound to the connection that is active when it is made. Its own transaction is
// read-only and is the default; oeffnen may put the caller's in its place. IB_Transaction is
// declared before IB_Cursor, so the cursor is destroyed first and never outlives the transaction
// it was made with.
TFR_ListenUndAuswertungenDM::TFR_ListenUndAuswertungenDM(const TAuswertungsSeitenArt &Art) : SeitenArt(Art)
{
    db::FbConnection *verbindung = companycontext::active(nullptr).connection;
    db::TransactionOptions o;
    o.readOnly = true;
    IB_Transaction = std::make_unique<db::FbTransaction>(verbindung, o);
    IB_Cursor = std::make_unique<db::FbCursor>(verbindung, IB_Transaction.get());
    pub_ZuVerwendendeTransaktion = IB_Transaction.get();
}

TFR_ListenUndAuswertungenDM::~TFR_ListenUndAuswertungenDM() { IB_Cursor->close(); }

std::uint8_t TFR_ListenUndAuswertungenDM::AuswertungStarten()
{
    // Extra records go with the forecast alone, and not with that of the order intake. In this
    // case the list is handed on as it stands, for AuswertungErmitteln to fill.
    pub_DatensaetzeAnhaengen = pub_AuswertungsArt == aaVorschau && SeitenArt.DatenArt != adaAuftragseingang;
    // AuswertungAnzeigen passes the list on for every sub-view, so records left from an earlier
    // forecast must not reach the next result.
    if (!pub_DatensaetzeAnhaengen)
        pub_AnzuhaengendeDatensaetze.clear();
    return AuswertungErmitteln(SeitenArt.DatenArt, pub_AuswertungsArt, pub_ZuVerwendendeTransaktion, IB_Cursor.get(),
                               pub_AnzuhaengendeDatensaetze);
}

// The order at the end counts: the start event is set before the first UnterstatistikenChange,
// which fires it, and currentRowChanged is connected only afterwards, so that choosing row 0 does
// not run the first query twice.
TFR_ListenUndAuswertungen01::TFR_ListenUndAuswertungen01(TFR_ListenUndAuswertungenDM &DM, QWidget *Owner)
    : QFrame(Owner), m_dm(DM)
{
    const TAuswertungsSeitenArt &art = DM.SeitenArt;
    setObjectName(QString::fromLatin1(art.SeitenName));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    auto *oben = new QWidget(this);
    oben->setObjectName(QStringLiteral("RzPanelOben"));
    oben->setFixedHeight(32);
    auto *obenLayout = new QHBoxLayout(oben);
    obenLayout->setContentsMargins(8, 0, 8, 0);
    m_titel = new QLabel(QString::fromUtf8(art.Titel), oben);
    m_titel->setObjectName(QStringLiteral("LabelTitel"));
    QFont f = m_titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    m_titel->setFont(f);
    obenLayout->addWidget(m_titel);
    haupt->addWidget(oben);
    m_filterPanel = new QWidget(this);
    m_filterPanel->setObjectName(QStringLiteral("RzPanelFilterkriterien"));
    auto *filterLayout = new QVBoxLayout(m_filterPanel);
    filterLayout->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(m_filterPanel);
    m_filterzeile = new QLabel(QStringLiteral("Filter: "), this);
    m_filterzeile->setObjectName(QStringLiteral("RzLabelFilterzusammensetzung"));
    m_filterzeile->setWordWrap(true);
    m_filterzeile->setMinimumHeight(36);
    m_filterzeile->setContentsMargins(8, 0, 8, 0);
    haupt->addWidget(m_filterzeile);

    auto *unten = new QWidget(this);
    auto *untenLayout = new QHBoxLayout(unten);
    untenLayout->setContentsMargins(0, 0, 0, 0);
    auto *links = new QWidget(unten);
    links->setObjectName(QStringLiteral("RzPanelUnterstatistikAuswahl"));
    links->setFixedWidth(130);
    auto *linksLayout = new QVBoxLayout(links);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    linksLayout->setSpacing(0);
    auto *kopf = new QLabel(QStringLiteral("Auswertungsart"), links);
    kopf->setAlignment(Qt::AlignCenter);
    kopf->setFixedHeight(24);
    linksLayout->addWidget(kopf);
    m_liste = new QListWidget(links);
    m_liste->setObjectName(QStringLiteral("AdvSmoothListBoxAuswertungsarten"));
    m_liste->setViewMode(QListView::IconMode);
    m_liste->setFlow(QListView::LeftToRight);
    m_liste->setWrapping(true);
    m_liste->setMovement(QListView::Static);
    m_liste->setResizeMode(QListView::Adjust);
    m_liste->setIconSize(QSize(40, 40));
    // The cells are as wide as the longest name, which is one word and cannot wrap; the panel grows with them.
    int zelle = 104;
    // The 12 pixels are room around the text. A longest name of 110 pixels gives a cell of 122 and
    // a panel of 130 + 122 - 104 = 148; names up to 92 pixels leave the cell at 104 and the panel
    // at 130.
    for (const TAuswertungsUnteransicht &u : art.Unteransichten)
        zelle = qMax(zelle, m_liste->fontMetrics().horizontalAdvance(QString::fromUtf8(u.Name)) + 12);
    links->setFixedWidth(130 + zelle - 104);
    m_liste->setGridSize(QSize(zelle, 90));
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_liste->setWordWrap(true);
    m_liste->setFocusPolicy(Qt::StrongFocus);
    // Qt emits itemEntered on mere hovering only while mouse tracking is on; the focus handler
    // below depends on it.
    m_liste->viewport()->setMouseTracking(true);
    linksLayout->addWidget(m_liste, 1);
    for (const TAuswertungsUnteransicht &u : art.Unteransichten) {
        auto *item = new QListWidgetItem(style()->standardIcon(u.Art == aaProdukte || u.Art == aaKunden || u.Art == aaRechnungen
                                                                    || u.Art == aaGutschriften
                                                                    ? QStyle::SP_FileDialogDetailedView
                                                                    : QStyle::SP_FileDialogContentsView),
                                         QString::fromUtf8(u.Name), m_liste);
        item->setTextAlignment(Qt::AlignHCenter);
        item->setSizeHint(QSize(zelle, 90));
        // A hidden row still counts, and its tab is made below as well, so row i and tab i stay
        // the same sub-view.
        item->setHidden(!u.Sichtbar);
    }
    m_fuss = new QLabel(QString::fromUtf8(art.Fusszeile), links);
    m_fuss->setAlignment(Qt::AlignCenter);
    m_fuss->setFixedHeight(24);
    linksLayout->addWidget(m_fuss);
    untenLayout->addWidget(links);
    m_stapel = new QStackedWidget(unten);
    m_stapel->setObjectName(QStringLiteral("cxPageControlUnterstatistiken"));
    for (const TAuswertungsUnteransicht &u : art.Unteransichten) {
        auto *tab = new QWidget(m_stapel);
        tab->setObjectName(QString::fromUtf8(u.Name));
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(0, 0, 0, 0);
        m_stapel->addWidget(tab);
    }
    untenLayout->addWidget(m_stapel, 1);
    haupt->addWidget(unten, 1);

    // Qt emits itemClicked for a click on an item even if it is already the current one, so
    // clicking the shown sub-view runs its query again.
    connect(m_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem *i) { AuswertungsartenItemClick(m_liste->row(i)); });
    connect(m_liste, &QListWidget::itemEntered, this, [this] {
        if (m_liste->focusPolicy() != Qt::NoFocus)
            m_liste->setFocus();
    });

    // The page made last is the one the filter bar starts.
    if (TListenUndAuswertungen *r = ListenUndAuswertungen())
        r->AuswertungStartEvent = [this](void *) { AuswertungAnzeigen(); };
    m_liste->setCurrentRow(0);
    m_stapel->setCurrentIndex(0);
    UnterstatistikenChange();
    // The arrow keys move the list's selection: the view follows it, so what is marked is what is
    // shown. A mouse press moves it too; its click runs the view once, on release.
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int zeile) {
        // While a button is down the row change is skipped, as itemClicked follows on release;
        // otherwise one click would run the query twice.
        if (QApplication::mouseButtons() == Qt::NoButton)
            AuswertungsartenItemClick(zeile);
    });
}

// The body runs before QWidget deletes the child widgets, so both modules are released while the
// tabs still exist. The page's own data module is not touched; it belongs to Eintrag.
TFR_ListenUndAuswertungen01::~TFR_ListenUndAuswertungen01()
{
    // The handler captures this page, so it must not remain callable after the page is gone.
    if (TListenUndAuswertungen *r = ListenUndAuswertungen())
        r->AuswertungStartEvent = nullptr;
    StatistikFilterKriterienDMFreigeben();
    ferolt::reporting::ListendruckVorgangDatenmodulFreigeben();
}

// Shared target of mouse and arrow keys. A call that arrives while another is running is dropped,
// and so is a row outside the stack, such as the -1 Qt reports when no row is current.
void TFR_ListenUndAuswertungen01::AuswertungsartenItemClick(int i)
{
    if (priv_AuswertungsAktionWirdAusgefuehrt || i < 0 || i >= m_stapel->count())
        return;
    priv_AuswertungsAktionWirdAusgefuehrt = true;
    // Resets the flag on every way out, an exception included; a flag left set would block the
    // list for good.
    struct Zurueck { bool &b; ~Zurueck() { b = false; } } zurueck{priv_AuswertungsAktionWirdAusgefuehrt};
    m_stapel->setCurrentIndex(i);
    UnterstatistikenChange();
    // This can emit currentRowChanged, which leads back here; the flag is still set, so the nested
    // call returns at once and no second query runs.
    m_liste->setCurrentRow(i);
}

// Derives kind, export name and zoom from the current tab. On the turnover page tab 1 gives
// aaMonatsuebersicht, "Umsatz - Monatsübersicht" and whole page, tab 3 "Umsatz - Produktübersicht"
// and percentage zoom. With no valid tab the name stays empty and the module keeps its previous
// kind.
void TFR_ListenUndAuswertungen01::AuswertungsArtFestlegen()
{
    priv_ExportDateiName.clear();
    priv_ZoomGanzeSeite = true;
    const int i = m_stapel->currentIndex();
    const TAuswertungsSeitenArt &art = m_dm.SeitenArt;
    if (i < 0 || i >= int(art.Unteransichten.size()))
        return;
    const TAuswertungsUnteransicht &u = art.Unteransichten[size_t(i)];
    m_dm.pub_AuswertungsArt = u.Art;
    priv_ExportDateiName = QString::fromUtf8(art.Wort) + QStringLiteral(" - ") + QString::fromUtf8(u.Name);
    priv_ZoomGanzeSeite = u.GanzeSeite;
}

// Which criteria the sub-view shows; flags are only ever set, a key keeps its own.
void TFR_ListenUndAuswertungen01::FilterKriterienSichtbarkeitFestlegen()
{
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    TStatistikFilterKriterien *k = r ? r->luaAktuelleStatistikFilterKriterien : nullptr;
    if (!k)
        return;
    const TAuswertungsDatenArt d = m_dm.SeitenArt.DatenArt;
    const TAuswertungsArt a = m_dm.pub_AuswertungsArt;
    // The open items have their own fixed set, the same for each sub-view: no product criteria and
    // no required initialisation.
    if (d == adaOffenePostenListe) {
        k->sfkJahr_Anzeigen = k->sfkMonat_Anzeigen = k->sfkLand_Anzeigen = true;
        k->sfkRechnungsKategorie.Anzeigen = k->sfkKunde.Anzeigen = k->sfkKundenKategorie.Anzeigen = true;
        return;
    }
    // The forecast gets neither year nor month. For the others the finer the view, the more must
    // be preset: the daily view needs year and month, the monthly view only the year, and the
    // yearly, product and customer views neither.
    if (a != aaVorschau) {
        k->sfkJahr_Anzeigen = k->sfkMonat_Anzeigen = true;
        if (a == aaTagesuebersicht || a == aaMonatsuebersicht)
            k->sfkJahr_InitialisierungNotwendig = true;
        if (a == aaTagesuebersicht)
            k->sfkMonat_InitialisierungNotwendig = true;
    }
    k->sfkLand_Anzeigen = true;
    // The forecast filters by order category on the turnover and gross profit pages too, where the
    // other sub-views filter by invoice category.
    if (d == adaAuftragseingang || a == aaVorschau)
        k->sfkAuftragsKategorie.Anzeigen = true;
    else
        k->sfkRechnungsKategorie.Anzeigen = true;
    k->sfkKunde.Anzeigen = k->sfkKundenKategorie.Anzeigen = k->sfkProdukt.Anzeigen = k->sfkProduktKategorie.Anzeigen = true;
}

// The steps build on each other: the kind is part of the criteria key, the visibility flags go to
// the criteria that this key made current, and the filter bar is opened only when the flags are
// set.
void TFR_ListenUndAuswertungen01::UnterstatistikenChange()
{
    setUpdatesEnabled(false);
    // Turns painting on again on every return, the early one below included; without it the page
    // would stay frozen.
    struct Freigeben { QWidget *w; ~Freigeben() { w->setUpdatesEnabled(true); w->update(); } } freigeben{this};
    AuswertungsArtFestlegen();
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    if (!r)
        return;
    // The key is the page's base index plus the number of the sub-view kind, so each sub-view has
    // criteria of its own. The base must have been set by oeffnen before the page is made.
    r->HoleAktuelleStatistikFilterKriterienZuIndex(m_dm.pub_IndexDerAuswertung + int(m_dm.pub_AuswertungsArt), m_dm.SeitenArt.DatenArt,
                                                   m_dm.pub_AuswertungsArt);
    FilterKriterienSichtbarkeitFestlegen();
    StatistikFilterKriterienFrameSchliessen();
    StatistikFilterKriterienFrameOeffnen(nullptr, m_filterPanel, m_dm.pub_StatistikFilterKriterienPosition, true);
    // Goes through the event and not straight to AuswertungAnzeigen, so a change of sub-view and
    // the filter bar use the same handler.
    if (r->AuswertungStartEvent)
        r->AuswertungStartEvent(this);
}

void TFR_ListenUndAuswertungen01::AuswertungAnzeigen()
{
    // Leaving here keeps the previous result and filter line on screen. The old frame is freed
    // only after the new query has succeeded.
    if (m_dm.AuswertungStarten() != 0)
        return;
    ferolt::reporting::ListendruckVorgangFrameFreigeben();
    QWidget *tab = m_stapel->currentWidget();
    ferolt::reporting::ListendruckVorgangFrameErzeugen(
        nullptr, tab, m_dm.IB_Cursor.get(), nullptr, nullptr, QStringLiteral("STATISTICS"), false, m_dm.SeitenArt.DatenArt,
        m_dm.pub_AuswertungsArt, priv_ExportDateiName,
        priv_ZoomGanzeSeite ? report::ReportViewer::WholePage : report::ReportViewer::Percentage, m_dm.pub_DatensaetzeAnhaengen,
        m_dm.pub_AnzuhaengendeDatensaetze, {});
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    // Without current criteria the line is emptied, so it does not go on naming the filter of an
    // earlier result.
    const QString text = r && r->luaAktuelleStatistikFilterKriterien ? r->luaAktuelleStatistikFilterKriterien->FilterTextErmitteln()
                                                                      : QString();
    m_filterzeile->setText(text);
    m_filterzeile->setToolTip(text);
}

namespace {

// The entries of one member: its data module for the program run, its page while open.
template <typename DM, typename Seite>
struct Eintrag
{
    std::unique_ptr<DM> dm;
    // Becomes null as well when the panel that owns the page deletes it, so the next oeffnen makes
    // a new one.
    QPointer<Seite> seite;

    DM *erzeugen()
    {
        if (!dm)
            dm = std::make_unique<DM>();
        return dm.get();
    }
    QWidget *oeffnen(db::FbTransaction *Transaktion, QWidget *Panel, TStatistikFilterKriterienPosition Position)
    {
        // The module is needed before the rights test, because the name of the right is in its
        // SeitenArt; it therefore exists even after a refusal.
        DM *m = erzeugen();
        if (!rechtErteilt(m->SeitenArt.Recht)) {
            MeldungFehlendeRechte();
            return nullptr;
        }
        // Null selects the module's own read-only transaction. A transaction passed in is only
        // borrowed and has to live as long as the cursor works in it.
        m->pub_ZuVerwendendeTransaktion = Transaktion ? Transaktion : m->IB_Transaction.get();
        m->IB_Cursor->setTransaction(m->pub_ZuVerwendendeTransaktion);
        m->pub_StatistikFilterKriterienPosition = Position;
        // All of this state has to be in place before the page is made, since its constructor
        // already computes the criteria key and runs a query.
        m->pub_IndexDerAuswertung = IndexDerAuswertungErmitteln(m->SeitenArt.DatenArt, 0);
        m->pub_AuswertungsArt = aaKeineAngabe;
        m->pub_DatensaetzeAnhaengen = false;
        m->pub_AnzuhaengendeDatensaetze.clear();
        // A page still open is returned as it is: Panel is not used and no query is started here.
        if (seite)
            return seite;
        seite = new Seite(*m, Panel);
        aktuelleSeite() = seite.data();
        return seite;
    }
    // Closes the cursor before the page that displays its rows goes. The delete is immediate, so
    // the page's destructor has finished on return; with no page open it does nothing. The data
    // module stays for the next opening.
    void schliessen()
    {
        if (dm)
            dm->IB_Cursor->close();
        delete seite.data();
        seite = nullptr;
    }
    // The page holds a reference to the module, so it must be gone before the module is. A later
    // erzeugen simply makes a new module.
    void freigeben()
    {
        schliessen();
        dm.reset();
    }
};

// One entry for each member, made on first use, so the pages have separate cursors, transactions
// and state and closing one leaves the others' modules alone.
Eintrag<TFR_ListenUndAuswertungenUmsatzDM, TFR_ListenUndAuswertungenUmsatz01> &umsatz()
{
    static Eintrag<TFR_ListenUndAuswertungenUmsatzDM, TFR_ListenUndAuswertungenUmsatz01> e;
    return e;
}
Eintrag<TFR_ListenUndAuswertungenAuftragseingangDM, TFR_ListenUndAuswertungenAuftragseingang01> &auftragseingang()
{
    static Eintrag<TFR_ListenUndAuswertungenAuftragseingangDM, TFR_ListenUndAuswertungenAuftragseingang01> e;
    return e;
}
Eintrag<TFR_ListenUndAuswertungenRohertragDM, TFR_ListenUndAuswertungenRohertrag01> &rohertrag()
{
    static Eintrag<TFR_ListenUndAuswertungenRohertragDM, TFR_ListenUndAuswertungenRohertrag01> e;
    return e;
}
Eintrag<TFR_ListenUndAuswertungenOPListeDM, TFR_ListenUndAuswertungenOPListe01> &opListe()
{
    static Eintrag<TFR_ListenUndAuswertungenOPListeDM, TFR_ListenUndAuswertungenOPListe01> e;
    return e;
}

} // namespace

QWidget *UmsatzAuswertungOeffnen(db::FbTransaction *t, QWidget *p, TStatistikFilterKriterienPosition pos) { return umsatz().oeffnen(t, p, pos); }
void UmsatzAuswertungSchliessen() { umsatz().schliessen(); }
void UmsatzAuswertungFreigeben() { umsatz().freigeben(); }
// Gives the data module without a page and without a rights test; only oeffnen asks for the right.
TFR_ListenUndAuswertungenUmsatzDM *UmsatzAuswertungDMErzeugen() { return umsatz().erzeugen(); }
QWidget *AuftragseingangAuswertungOeffnen(db::FbTransaction *t, QWidget *p, TStatistikFilterKriterienPosition pos) { return auftragseingang().oeffnen(t, p, pos); }
void AuftragseingangAuswertungSchliessen() { auftragseingang().schliessen(); }
void AuftragseingangAuswertungFreigeben() { auftragseingang().freigeben(); }
TFR_ListenUndAuswertungenAuftragseingangDM *AuftragseingangAuswertungDMErzeugen() { return auftragseingang().erzeugen(); }
QWidget *RohertragAuswertungOeffnen(db::FbTransaction *t, QWidget *p, TStatistikFilterKriterienPosition pos) { return rohertrag().oeffnen(t, p, pos); }
void RohertragAuswertungSchliessen() { rohertrag().schliessen(); }
void RohertragAuswertungFreigeben() { rohertrag().freigeben(); }
TFR_ListenUndAuswertungenRohertragDM *RohertragAuswertungDMErzeugen() { return rohertrag().erzeugen(); }
QWidget *OPListeAuswertungOeffnen(db::FbTransaction *t, QWidget *p, TStatistikFilterKriterienPosition pos) { return opListe().oeffnen(t, p, pos); }
void OPListeAuswertungSchliessen() { opListe().schliessen(); }
void OPListeAuswertungFreigeben() { opListe().freigeben(); }
TFR_ListenUndAuswertungenOPListeDM *OPListeAuswertungDMErzeugen() { return opListe().erzeugen(); }

// The page made last, or null once it is deleted; it does not fall back to another page that may
// still be open.
TFR_ListenUndAuswertungen01 *ListenUndAuswertungenSeite() { return aktuelleSeite().data(); }
