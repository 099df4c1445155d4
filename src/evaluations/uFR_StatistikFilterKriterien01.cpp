/*
 * Fills the pick boxes for the nine statistics criteria, moves their checks to and from the
 * current criteria object, and starts the evaluation. One frame and one data module live in
 * function-local statics; the module supplies the transaction and the position (top or left) with
 * which the frame is built. FrameAktivieren lays out the panels and then calls
 * FilterKriterienAnzeigen, which fills each shown box through fuellen and checks the stored rows
 * through pruefen. The start button takes the way back: FilterKriterienUebernehmen rewrites the
 * criteria object before the start event fires. Row 0 of a list stands for no restriction, so
 * loops over real values begin at 1.
 */
#include "uFR_StatistikFilterKriterien01.h"

#include "uUN_StatistikFilterKriterien.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/uUN_MonatsListen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbTransaction.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStylePainter>
#include <QVBoxLayout>

namespace {

// Bar heights in pixels without and with the horizontal scroll bar; FilterleisteHoeheAnpassen
// picks one of the two.
constexpr int HoeheMin = 54;
constexpr int HoeheMax = 73;
constexpr int BreiteLinks = 185;

// Indexed by Kriterium, as is PanelBreite below: a new or moved criterion needs its entry at the
// same place in both tables and in the enum, because the constructor reads them up to kAnzahl.
const char *const Titel[] = {"Jahr", "Monat", "Land", "Auftragskategorie", "Rechnungskategorie", "Kunde", "Kundenkategorie",
                             "Produkt", "Produktkategorie"};
const int PanelBreite[] = {110, 130, 150, 160, 160, 220, 160, 220, 160};

// The module is created at the first call of StatistikFilterKriterienDMErzeugen, not at program
// start, since its constructor needs an active company connection.
std::unique_ptr<TFR_StatistikFilterKriterienDM> &filterModul()
{
    static std::unique_ptr<TFR_StatistikFilterKriterienDM> m;
    return m;
}
// The frame belongs to its Qt parent, the panel. The QPointer turns null by itself when the panel
// deletes the frame, so no stale pointer stays here.
QPointer<TFR_StatistikFilterKriterien01> &filterFrame()
{
    static QPointer<TFR_StatistikFilterKriterien01> f;
    return f;
}

// Looked up afresh on each use and not kept, so the frame follows a change of the current object.
// Null when there is no registry or no criteria object is set; callers test for it.
TStatistikFilterKriterien *aktuelleFilterKriterien()
{
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    return r ? r->luaAktuelleStatistikFilterKriterien : nullptr;
}

// Maps the six criteria held as id lists to their member in f. Year, month and country have fields
// of their own and give nullptr, so callers must handle those three before they dereference the
// result.
TStatistikFilterKriteriumIDs *idKriterium(TStatistikFilterKriterien &f, int k)
{
    switch (k) {
    case TFR_StatistikFilterKriterien01::kAuftragskategorie: return &f.sfkAuftragsKategorie;
    case TFR_StatistikFilterKriterien01::kRechnungskategorie: return &f.sfkRechnungsKategorie;
    case TFR_StatistikFilterKriterien01::kKunde: return &f.sfkKunde;
    case TFR_StatistikFilterKriterien01::kKundenkategorie: return &f.sfkKundenKategorie;
    case TFR_StatistikFilterKriterien01::kProdukt: return &f.sfkProdukt;
    case TFR_StatistikFilterKriterien01::kProduktkategorie: return &f.sfkProduktKategorie;
    default: return nullptr;
    }
}

// The credit-note list restricts by credit-note categories, so its box is captioned so.
bool gutschriftenSicht(const TStatistikFilterKriterien &f) { return f.sfkAuswertungsArt == aaGutschriften; }

} // namespace

TStatistikCheckComboBox::TStatistikCheckComboBox(QWidget *parent) : ferolt::ui::CheckComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Mouse events of the open list go to the view's viewport, not to the combo box, so the toggle
    // logic has to listen there.
    view()->viewport()->installEventFilter(this);
    // One handler for checks changed by click and by code: the rules run first, so that the
    // tooltip already shows the corrected selection.
    connect(this, &ferolt::ui::CheckComboBox::checkedChanged, this, [this] {
        regeln();
        setToolTip(checkedText());
    });
}

void TStatistikCheckComboBox::setItems(const ferolt::ui::PickItemList &items)
{
    // Suspends regeln while the list is replaced; it would otherwise compare the new items with
    // the old snapshot and might uncheck rows. The snapshot is then retaken from the new items.
    m_regelnLaufen = true;
    ferolt::ui::CheckComboBox::setItems(items);
    m_vorher.clear();
    for (const ferolt::ui::PickItem &i : items.items())
        m_vorher << i.checked;
    m_regelnLaufen = false;
    setToolTip(checkedText());
}

// False for an index outside the list, so callers need no range check of their own.
bool TStatistikCheckComboBox::IstGeprueft(int k) const
{
    const ferolt::ui::PickItemList l = items();
    return k >= 0 && k < l.count() && l.at(k).checked;
}

// Only flips the check; the exclusion between row 0 and the others follows from regeln through the
// checkedChanged handler. An index outside the list does nothing.
void TStatistikCheckComboBox::KlickAufEintrag(int k)
{
    if (k >= 0 && k < Anzahl())
        setChecked(k, !IstGeprueft(k));
}

// A toggled item k > 0 unchecks item 0; a checked item 0 unchecks the rest.
void TStatistikCheckComboBox::regeln()
{
    // The setChecked calls below report changes as well and would lead back in here; the flag ends
    // that recursion.
    if (m_regelnLaufen)
        return;
    m_regelnLaufen = true;
    const ferolt::ui::PickItemList l = items();
    // The signal handler gets no row number, so the changed row is found as the first difference
    // from the snapshot m_vorher. Example: the snapshot is (1,0,0) and a click on row 2 gives
    // (1,0,1). Row 2 differs, so row 0 is unchecked and (0,0,1) remains. A click on row 0 then
    // gives (1,0,1), row 0 differs and is checked, and row 2 is cleared.
    int geaendert = -1;
    for (int i = 0; i < l.count(); ++i)
        if (i >= m_vorher.size() || m_vorher.at(i) != l.at(i).checked) {
            geaendert = i;
            break;
        }
    if (geaendert > 0)
        setChecked(0, false);
    else if (geaendert == 0 && l.at(0).checked)
        for (int i = 1; i < l.count(); ++i)
            setChecked(i, false);
    // The snapshot is taken after the corrections; with the state from before them, the next click
    // would find an old difference first and apply the wrong rule.
    m_vorher.clear();
    const ferolt::ui::PickItemList jetzt = items();
    for (const ferolt::ui::PickItem &i : jetzt.items())
        m_vorher << i.checked;
    m_regelnLaufen = false;
    update();
}

// Nothing checked never stays behind: it turns into no restriction.
void TStatistikCheckComboBox::Schliessen()
{
    const ferolt::ui::PickItemList l = items();
    // An empty list has no row 0 that could be checked.
    if (l.isEmpty())
        return;
    for (const ferolt::ui::PickItem &i : l.items())
        if (i.checked)
            return;
    setChecked(0, true);
}

// Runs after the base class has closed the list, so unchecking the last row is allowed while the
// list is open and is corrected only at the end.
void TStatistikCheckComboBox::hidePopup()
{
    ferolt::ui::CheckComboBox::hidePopup();
    Schliessen();
}

// A click in the open list toggles the item and keeps the list open.
bool TStatistikCheckComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // Only the release of a press in the list toggles: the one that opened the box does not.
        const QModelIndex i = view()->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // klickImListeBeenden is called before the row is tested, so it also runs for a release
        // beside the rows.
        if (klickImListeBeenden() && i.isValid())
            KlickAufEintrag(i.row());
        // Each release in the list is swallowed, on a row or not; passed on, it would let the
        // combo box select the row and close the list.
        return true;
    }
    return ferolt::ui::CheckComboBox::eventFilter(watched, event);
}

void TStatistikCheckComboBox::paintEvent(QPaintEvent *event)
{
    // Own drawing is needed only when the checked text is empty; otherwise the base class paints.
    // The text is put into the style option alone, so the items and checkedText stay unchanged.
    if (!checkedText().isEmpty()) {
        ferolt::ui::CheckComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText = QStringLiteral("(leer)");
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TStatistikCheckComboBox::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete) {
        // With the rules suspended, all rows including row 0 can be cleared in one go. The
        // snapshot is then set to all false by hand, as regeln did not keep it up to date. The box
        // stays without a check until Schliessen runs.
        m_regelnLaufen = true;
        for (int i = 0; i < Anzahl(); ++i)
            setChecked(i, false);
        m_regelnLaufen = false;
        m_vorher = QList<bool>(Anzahl(), false);
        update();
        return;
    }
    ferolt::ui::CheckComboBox::keyPressEvent(event);
}

void TStatistikCheckComboBox::wheelEvent(QWheelEvent *event)
{
    if (!view()->isVisible()) {
        // An ignored wheel event travels on to the parent, so the surrounding scroll area can
        // scroll instead of the box changing under the mouse.
        event->ignore();
        return;
    }
    ferolt::ui::CheckComboBox::wheelEvent(event);
}

void TStatistikCheckComboBox::focusOutEvent(QFocusEvent *event)
{
    ferolt::ui::CheckComboBox::focusOutEvent(event);
    // Opening the list can itself take the focus from the box. While the list is visible the
    // selection is still being made, and hidePopup does the closing step later.
    if (!view()->isVisible())
        Schliessen();
}

// The criterion's part of the filter line: the checked items as the box shows them.
static void FilterTextSetzen(TStatistikFilterKriterien &f, int k, const QString &text)
{
    switch (k) {
    case TFR_StatistikFilterKriterien01::kJahr: f.sfkJahr_FilterText = text; break;
    case TFR_StatistikFilterKriterien01::kMonat: f.sfkMonat_FilterText = text; break;
    case TFR_StatistikFilterKriterien01::kLand: f.sfkLand_FilterText = text; break;
    // Reached only with a criterion for which idKriterium gives a member, as the three others are
    // handled above.
    default: idKriterium(f, k)->FilterText = text; break;
    }
}

TFR_StatistikFilterKriterien01::TFR_StatistikFilterKriterien01(QWidget *owner) : QFrame(owner)
{
    setObjectName(QStringLiteral("TFR_StatistikFilterKriterien01"));
    auto *haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);

    // Top layout: the scrolling bar and the start panel at its right.
    m_oben = new QWidget(this);
    m_oben->setObjectName(QStringLiteral("AdvSmoothPanelFilterkiterienOben"));
    m_oben->setMinimumHeight(HoeheMin);
    m_oben->setMaximumHeight(HoeheMax);
    auto *obenLayout = new QHBoxLayout(m_oben);
    obenLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollOben = new QScrollArea(m_oben);
    m_scrollOben->setObjectName(QStringLiteral("AdvScrollBoxFilterkriterienOben"));
    m_scrollOben->setWidgetResizable(true);
    m_scrollOben->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollOben->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollOben->setFrameShape(QFrame::NoFrame);
    // The viewport's own resize decides whether the panels fit; eventFilter adjusts the height on
    // it.
    m_scrollOben->viewport()->installEventFilter(this);
    auto *innenOben = new QWidget;
    auto *reiheOben = new QHBoxLayout(innenOben);
    reiheOben->setContentsMargins(0, 0, 0, 0);
    reiheOben->setSpacing(2);
    // The scroll area takes ownership of the inner widget, which is why that is created without a
    // parent. Its layout is set beforehand, as QScrollArea expects.
    m_scrollOben->setWidget(innenOben);
    obenLayout->addWidget(m_scrollOben, 1);
    auto *startPanel = new QWidget(m_oben);
    startPanel->setObjectName(QStringLiteral("AdvSmoothPanelAuswertungStartenOben"));
    auto *startLayout = new QVBoxLayout(startPanel);
    startLayout->setContentsMargins(3, 3, 3, 3);
    m_startOben = new QPushButton(QStringLiteral("Auswertung starten"), startPanel);
    m_ausVorlage = new QLabel(QStringLiteral("<a href=\"#\">Aus Vorlage wählen...</a>"), startPanel);
    m_ausVorlage->hide();
    startLayout->addWidget(m_startOben);
    startLayout->addWidget(m_ausVorlage);
    obenLayout->addWidget(startPanel);

    // Left layout: the scrolling column with its own start button at the bottom.
    m_links = new QWidget(this);
    m_links->setObjectName(QStringLiteral("RzPanelFilterkiterienLinks"));
    m_links->setFixedWidth(BreiteLinks);
    auto *linksLayout = new QVBoxLayout(m_links);
    linksLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollLinks = new QScrollArea(m_links);
    m_scrollLinks->setObjectName(QStringLiteral("AdvScrollBoxFilterkriterienLinks"));
    m_scrollLinks->setWidgetResizable(true);
    m_scrollLinks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *innenLinks = new QWidget;
    auto *spalte = new QVBoxLayout(innenLinks);
    spalte->setContentsMargins(0, 0, 0, 0);
    m_scrollLinks->setWidget(innenLinks);
    linksLayout->addWidget(m_scrollLinks, 1);
    m_startLinks = new QPushButton(QStringLiteral("Auswertung starten"), m_links);
    m_startLinks->setObjectName(QStringLiteral("RzPanelAuswertungStartenLinks"));
    linksLayout->addWidget(m_startLinks);

    // Builds a titled panel whose box is added later by FrameAktivieren. A width of 0 leaves the
    // panel free to fill the left column; the top bar passes fixed widths, from which the need to
    // scroll is worked out.
    auto panel = [](QWidget *eltern, const QString &titel, int breite) {
        auto *p = new QWidget(eltern);
        auto *l = new QVBoxLayout(p);
        l->setContentsMargins(3, 2, 3, 2);
        l->setSpacing(1);
        l->addWidget(new QLabel(titel, p));
        if (breite > 0)
            p->setFixedWidth(breite);
        return p;
    };
    // There is one box per criterion but a panel for each of the two layouts. The boxes start as
    // children of the frame and move into the panel in use, so a selection exists only once.
    for (int k = 0; k < kAnzahl; ++k) {
        m_boxen[size_t(k)] = new TStatistikCheckComboBox(this);
        m_boxen[size_t(k)]->setObjectName(QStringLiteral("cxCheckComboBox") + QString::fromLatin1(Titel[k]));
        m_panelOben[size_t(k)] = panel(innenOben, QString::fromLatin1(Titel[k]), PanelBreite[k]);
        m_panelLinks[size_t(k)] = panel(innenLinks, QString::fromLatin1(Titel[k]), 0);
        reiheOben->addWidget(m_panelOben[size_t(k)]);
        spalte->addWidget(m_panelLinks[size_t(k)]);
    }
    reiheOben->addStretch(1);
    spalte->addStretch(1);
    haupt->addWidget(m_oben, 1);
    haupt->addWidget(m_links);
    connect(m_startOben, &QPushButton::clicked, this, &TFR_StatistikFilterKriterien01::ActionAuswertungStartenExecute);
    connect(m_startLinks, &QPushButton::clicked, this, &TFR_StatistikFilterKriterien01::ActionAuswertungStartenExecute);
}

TFR_StatistikFilterKriterien01::~TFR_StatistikFilterKriterien01() = default;

bool TFR_StatistikFilterKriterien01::angezeigt(Kriterium k, const TStatistikFilterKriterien &f) const
{
    switch (k) {
    case kJahr: return f.sfkJahr_Anzeigen;
    case kMonat: return f.sfkMonat_Anzeigen;
    case kLand: return f.sfkLand_Anzeigen;
    // The cast only serves idKriterium, which takes a non-const reference; the object is just read
    // here.
    default: return idKriterium(const_cast<TStatistikFilterKriterien &>(f), k)->Anzeigen;
    }
}

// Sets up the bar for the module's position and the flags of the current criteria object. It can
// be called again after either has changed. Without a criteria object all criteria panels are
// hidden.
void TFR_StatistikFilterKriterien01::FrameAktivieren()
{
    TFR_StatistikFilterKriterienDM *dm = StatistikFilterKriterienDMErzeugen();
    const bool oben = dm->pub_StatistikFilterKriterienPosition == sfkpOben;
    m_oben->setVisible(oben);
    m_links->setVisible(!oben);
    TStatistikFilterKriterien *f = aktuelleFilterKriterien();
    for (int k = 0; k < kAnzahl; ++k) {
        QWidget *p = oben ? m_panelOben[size_t(k)] : m_panelLinks[size_t(k)];
        (oben ? m_panelLinks : m_panelOben)[size_t(k)]->hide();
        const bool sichtbar = f && angezeigt(Kriterium(k), *f);
        p->setVisible(sichtbar);
        if (k == kRechnungskategorie)
            p->findChild<QLabel *>()->setText(f && gutschriftenSicht(*f) ? QStringLiteral("Gutschriftskategorie")
                                                                   : QStringLiteral("Rechnungskategorie"));
        // A box not shown stays out of sight (and empty: its criterion is reset by the start).
        if (sichtbar)
            p->layout()->addWidget(m_boxen[size_t(k)]);
        m_boxen[size_t(k)]->setVisible(sichtbar);
    }
    if (oben) {
        FilterleisteHoeheAnpassen();
        m_scrollOben->horizontalScrollBar()->setValue(0);
    } else {
        setFixedWidth(BreiteLinks);
    }
    FilterKriterienAnzeigen();
}

void TFR_StatistikFilterKriterien01::FilterleisteHoeheAnpassen()
{
    // The fixed heights set below can trigger resize events, and those call this method again; the
    // flag stops the loop.
    if (m_hoeheAnpassen)
        return;
    m_hoeheAnpassen = true;
    QWidget *innen = m_scrollOben->widget();
    // Compares the width the visible panels ask for with the width at hand. Example: panels of
    // 110, 130 and 150 pixels with two gaps of 2 need 394. In a viewport of 380 the bar must
    // scroll and becomes 73 high, in one of 400 it stays at 54.
    const bool rollen = innen && innen->sizeHint().width() > m_scrollOben->viewport()->width();
    const int h = rollen ? HoeheMax : HoeheMin;
    m_oben->setFixedHeight(h);
    // The frame and its parent panel get 3 pixels more than the bar, so 57 or 76. The parent is
    // fixed too, because it would otherwise keep its old height around the bar.
    setFixedHeight(h + 3);
    if (parentWidget())
        parentWidget()->setFixedHeight(h + 3);
    m_hoeheAnpassen = false;
}

void TFR_StatistikFilterKriterien01::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // isVisibleTo asks whether the bar would show if the frame did. Plain visibility would be
    // false while the frame itself is not yet shown.
    if (m_oben->isVisibleTo(this))
        FilterleisteHoeheAnpassen();
}

// The bar's viewport learns its width after the frame's resize: the height follows it.
bool TFR_StatistikFilterKriterien01::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_scrollOben->viewport() && event->type() == QEvent::Resize && m_oben->isVisibleTo(this))
        FilterleisteHoeheAnpassen();
    return QFrame::eventFilter(watched, event);
}

// Fills a box from its lookup list; false when the filler failed (the box stays as it was).
bool TFR_StatistikFilterKriterien01::fuellen(Kriterium k, TStatistikFilterKriterien &f, ferolt::ui::PickItemList &items)
{
    ferolt::lookups::CheckPickList l;
    const ferolt::lookups::LookupLists *ll = ferolt::lookups::LookupLists::current();
    db::FbTransaction *t = StatistikFilterKriterienDMErzeugen()->pub_Transaktion;
    // Any value but 0 counts as failure. 254 is the start value and also stands for missing lookup
    // lists and for a caught FeroltException, so all of these end in the same return below.
    std::uint8_t r = 254;
    try {
        switch (k) {
        case kJahr: r = std::uint8_t(f.FuelleJahreCheckComboBox(&l, true)); break;
        case kMonat: r = ferolt::lookups::FuelleMonatsCheckComboBox(t, l, true); break;
        case kLand: r = ll ? ll->ksdLaender.CheckComboBoxFuellen(l, true) : 254; break;
        case kAuftragskategorie: r = ll ? ll->ksdAuftragsKategorien.CheckComboBoxFuellen(l, true, true) : 254; break;
        case kRechnungskategorie:
            r = !ll ? 254
                : gutschriftenSicht(f) ? ll->ksdGutschriftsKategorien.CheckComboBoxFuellen(l, true, true)
                                  : ll->ksdRechnungsKategorien.CheckComboBoxFuellen(l, true, true);
            break;
        case kKunde: r = ferolt::contacts::KontakteCheckComboBoxFuellen(t, l, ktKunden, true); break;
        case kKundenkategorie: r = ll ? ll->ksdKontaktkategorien.CheckComboBoxFuellen(l, ktKunden, true, true) : 254; break;
        case kProdukt: r = std::uint8_t(ferolt::products::ProdukteCheckComboBoxFuellen(t, l, true)); break;
        case kProduktkategorie: r = ll ? ll->ksdProduktKategorien.CheckComboBoxFuellen(l, true, true) : 254; break;
        default: break;
        }
    } catch (const FeroltException &) {
        // A list that cannot be read leaves its box as it was.
        r = 254;
    }
    if (r != 0)
        return false;
    // The output is touched only after success. Checks set by the filler are removed, since
    // pruefen alone decides from the criteria object which rows are checked.
    items = l.items;
    for (int i = 0; i < items.count(); ++i)
        items[i].checked = false;
    return true;
}

void TFR_StatistikFilterKriterien01::FilterKriterienAnzeigen()
{
    TStatistikFilterKriterien *f = aktuelleFilterKriterien();
    if (!f)
        return;
    for (int k = 0; k < kAnzahl; ++k) {
        if (!angezeigt(Kriterium(k), *f))
            continue;
        ferolt::ui::PickItemList items;
        if (!fuellen(Kriterium(k), *f, items))
            continue;
        TStatistikCheckComboBox *b = m_boxen[size_t(k)];
        // A list that was read but has no rows disables its box, and pruefen is skipped because it
        // needs row 0. A failed read leaves by the continue above and changes nothing.
        b->setEnabled(!items.isEmpty());
        b->setItems(items);
        if (!items.isEmpty())
            pruefen(Kriterium(k), *f);
    }
}

// Checks what the criterion holds (a fresh object with a preset: the current year or month).
void TFR_StatistikFilterKriterien01::pruefen(Kriterium k, TStatistikFilterKriterien &f)
{
    TStatistikCheckComboBox *b = m_boxen[size_t(k)];
    const ferolt::ui::PickItemList items = b->items();
    // Signals are blocked so that regeln does not interfere while several rows are checked one
    // after the other. As the snapshot and tooltip then lag behind, neuAufbauen has to run at the
    // end: it sets the same items again and thereby renews both.
    auto setzen = [&](int i, bool an) { b->blockSignals(true); b->setChecked(i, an); b->blockSignals(false); };
    auto neuAufbauen = [&] { b->setItems(b->items()); };
    // Finds the row with a given value, or -1. Row 0 is left out, so a result above 0 means a real
    // value was found.
    auto ersteMitTag = [&](qint64 tag) {
        for (int i = 1; i < items.count(); ++i)
            if (items.at(i).tag == tag)
                return i;
        return -1;
    };
    const QDate heute = f.Jetzt().date();
    if (k == kJahr || k == kMonat) {
        const bool jahr = k == kJahr;
        const bool leer = jahr ? f.sfkJahr_WerteZahl.isEmpty() : f.sfkMonat_WerteZahl.isEmpty();
        if (leer) {
            // The preset applies only on the first access after creation and only if the criterion
            // asks for it. Later, an empty criterion means the user chose no restriction, and row
            // 0 is checked.
            const bool voreinstellen = f.sfkErsterZugriffNachErstellung
                                    && (jahr ? f.sfkJahr_InitialisierungNotwendig : f.sfkMonat_InitialisierungNotwendig);
            const int i = voreinstellen ? ersteMitTag(jahr ? heute.year() : heute.month()) : -1;
            // Example: in the year 2024 with rows (none, 2022, 2023, 2024), row 3 is checked and
            // the criterion gets index 3 and value 2024. It is written at once, so the object
            // agrees with the box even before a start. If the current year or month is not in the
            // list, row 0 is checked.
            if (i > 0) {
                setzen(i, true);
                if (jahr)
                    f.FuegeFilterKriterium_Jahr_Hinzu(std::int16_t(i), std::int16_t(items.at(i).tag), items.at(i).description);
                else
                    f.FuegeFilterKriterium_Monat_Hinzu(std::int16_t(i), std::int16_t(items.at(i).tag), items.at(i).description);
                FilterTextSetzen(f, k, items.at(i).description);
            } else {
                setzen(0, true);
            }
        } else if (jahr) {
            // Years are bound by their value, not their place: the list follows the documents.
            bool einer = false;
            for (std::int16_t w : f.sfkJahr_WerteZahl) {
                const int i = ersteMitTag(w);
                if (i > 0) {
                    setzen(i, true);
                    einer = true;
                }
            }
            // If none of the stored years is in the list any more, the last row is taken. Example:
            // 2019 is stored and the rows are (none, 2022, 2023), so 2023 is checked.
            if (!einer && items.count() > 1)
                setzen(items.count() - 1, true);
            // The stored indices may belong to an older list, so the criterion is rebuilt from the
            // checked rows. If a year has been added in front, 2023 may have moved from row 2 to
            // row 3, and the object must hold 3.
            f.SetzeFilterKriterium_Jahr_Zurueck();
            const ferolt::ui::PickItemList jetzt = b->items();
            for (int i = 1; i < jetzt.count(); ++i)
                if (jetzt.at(i).checked)
                    f.FuegeFilterKriterium_Jahr_Hinzu(std::int16_t(i), std::int16_t(jetzt.at(i).description.toInt()), jetzt.at(i).description);
            FilterTextSetzen(f, k, b->checkedText());
        } else {
            for (int n = 0; n < f.sfkMonat_IndexImControl.size(); ++n) {
                const int i = f.sfkMonat_IndexImControl.at(n);
                // A stored position counts only if that row still carries the stored value;
                // otherwise it is skipped. Row 0 is never accepted as a stored value.
                if (i > 0 && i < items.count() && items.at(i).tag == f.sfkMonat_WerteZahl.value(n))
                    setzen(i, true);
            }
        }
        neuAufbauen();
        return;
    }
    // Country and id criteria store numbers of different widths; they are copied into common lists
    // so that one loop can match both. Entry n of stellen belongs to entry n of werte.
    QList<int> stellen;
    QList<qint64> werte;
    if (k == kLand) {
        for (std::int16_t i : f.sfkLand_IndexImControl)
            stellen << i;
        for (std::int16_t w : f.sfkLand_WerteZahl)
            werte << w;
    } else if (TStatistikFilterKriteriumIDs *id = idKriterium(f, k)) {
        for (std::int32_t i : id->IndexImControl)
            stellen << i;
        for (std::int32_t w : id->WerteZahl)
            werte << w;
    }
    if (werte.isEmpty())
        setzen(0, true);
    for (int n = 0; n < stellen.size(); ++n) {
        const int i = stellen.at(n);
        // Both position and value must match. Example: index 4 with value 17 checks row 4 only if
        // its tag is 17. If the list has shifted and row 4 holds 18, nothing is checked for this
        // entry.
        if (i > 0 && i < items.count() && items.at(i).tag == werte.value(n))
            setzen(i, true);
    }
    neuAufbauen();
}

void TFR_StatistikFilterKriterien01::FilterKriterienUebernehmen()
{
    TStatistikFilterKriterien *f = aktuelleFilterKriterien();
    if (!f)
        return;
    const ferolt::lookups::LookupLists *ll = ferolt::lookups::LookupLists::current();
    // All criteria are reset before anything is added: the Hinzu calls would otherwise add to the
    // previous selection, and an unrestricted criterion would keep its old values.
    f->SetzeFilterKriterium_Jahr_Zurueck();
    f->SetzeFilterKriterium_Monat_Zurueck();
    f->SetzeFilterKriterium_Land_Zurueck();
    for (int k = kAuftragskategorie; k < kAnzahl; ++k)
        idKriterium(*f, k)->Zurueck();
    for (int k = 0; k < kAnzahl; ++k) {
        const ferolt::ui::PickItemList items = m_boxen[size_t(k)]->items();
        // A box without items, or with row 0 checked, leaves its criterion in the reset state,
        // which means no restriction.
        if (items.isEmpty() || items.at(0).checked)
            continue;
        FilterTextSetzen(*f, Kriterium(k), m_boxen[size_t(k)]->checkedText());
        // Index and tag are stored together because pruefen needs both to find the row again.
        // Example: checked rows 2 and 5 with tags 17 and 40 are added as (2, 17) and (5, 40).
        for (int i = 1; i < items.count(); ++i) {
            const ferolt::ui::PickItem &it = items.at(i);
            if (!it.checked)
                continue;
            switch (k) {
            case kJahr: f->FuegeFilterKriterium_Jahr_Hinzu(std::int16_t(i), std::int16_t(it.tag), it.description); break;
            case kMonat: f->FuegeFilterKriterium_Monat_Hinzu(std::int16_t(i), std::int16_t(it.tag), it.description); break;
            case kLand: {
                // Countries also carry their ISO code, looked up from the id in the row's tag.
                // Without lookup lists the country is still added, with an empty code.
                const QString code = ll ? ll->ksdLaender.ISOCodeZuIDHolen(std::int32_t(it.tag), TSprache(1)) : QString();
                f->FuegeFilterKriterium_Land_Hinzu(std::int16_t(i), std::int16_t(it.tag), code, it.description);
                break;
            }
            default: idKriterium(*f, k)->Hinzu(std::int32_t(i), std::int32_t(it.tag), it.description); break;
            }
        }
    }
}

void TFR_StatistikFilterKriterien01::ActionAuswertungStartenExecute()
{
    // A second start while the handler is still running, for instance from a click processed
    // inside it, is dropped.
    if (priv_AuswertungsAktionWirdAusgefuehrt)
        return;
    priv_AuswertungsAktionWirdAusgefuehrt = true;
    // Clears the flag on every way out, including an exception from the handler, so that the
    // button does not stay dead. It writes to a member of the frame, so the frame must still exist
    // when the handler returns.
    struct Zurueck { bool &b; ~Zurueck() { b = false; } } zurueck{priv_AuswertungsAktionWirdAusgefuehrt};
    // Has to come before the event, so that the handler finds the new selection in the criteria
    // object.
    FilterKriterienUebernehmen();
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    if (r && r->AuswertungStartEvent)
        r->AuswertungStartEvent(this);
}

TFR_StatistikFilterKriterienDM::TFR_StatistikFilterKriterienDM()
{
    db::TransactionOptions o;
    o.readOnly = true;
    // The transaction is bound to the company connection active at this moment. For another
    // connection the module has to be released and created again.
    IB_TransactionStatistikFilterKriterien = std::make_unique<db::FbTransaction>(companycontext::active(nullptr).connection, o);
    pub_Transaktion = IB_TransactionStatistikFilterKriterien.get();
}

// Defined here, where FbTransaction is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
TFR_StatistikFilterKriterienDM::~TFR_StatistikFilterKriterienDM() = default;

// Creates the module on first use and then returns the same one. The pointer stays valid until
// StatistikFilterKriterienDMFreigeben.
TFR_StatistikFilterKriterienDM *StatistikFilterKriterienDMErzeugen()
{
    if (!filterModul())
        filterModul() = std::make_unique<TFR_StatistikFilterKriterienDM>();
    return filterModul().get();
}

void StatistikFilterKriterienFrameOeffnen(db::FbTransaction *Transaktion, QWidget *Panel, TStatistikFilterKriterienPosition Position,
                                          bool)
{
    TFR_StatistikFilterKriterienDM *dm = StatistikFilterKriterienDMErzeugen();
    // A transaction passed in is only borrowed and must live as long as the boxes are filled
    // through it. With null the module goes back to its own read-only one.
    dm->pub_Transaktion = Transaktion ? Transaktion : dm->IB_TransactionStatistikFilterKriterien.get();
    dm->pub_StatistikFilterKriterienPosition = Position;
    // With a bar already open, only the transaction and position in the module change; the layout
    // takes up the new position at the next FrameAktivieren.
    if (filterFrame())
        return;
    auto *f = new TFR_StatistikFilterKriterien01(Panel);
    filterFrame() = f;
    // A panel that has a layout keeps it. A new one gets no margins, so that the sizes set for the
    // panel fit the bar exactly.
    if (!Panel->layout()) {
        auto *l = new QVBoxLayout(Panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    Panel->layout()->addWidget(f);
    f->FrameAktivieren();
    // Must follow FrameAktivieren, which fixes the frame's width for the left position; before
    // that, width() would not yet be the column's width.
    if (Position == sfkpLinks)
        Panel->setFixedWidth(f->width());
    f->show();
}

void StatistikFilterKriterienFrameSchliessen()
{
    // Deleting a null pointer does nothing, so closing without an open bar is allowed.
    delete filterFrame().data();
    filterFrame() = nullptr;
}

void StatistikFilterKriterienDMFreigeben()
{
    // The frame goes first because it fills its boxes through the module; a call from a remaining
    // frame would create the module anew.
    StatistikFilterKriterienFrameSchliessen();
    filterModul().reset();
}

// Null while no bar is open, also after the panel has been deleted together with the frame.
TFR_StatistikFilterKriterien01 *StatistikFilterKriterienFrame() { return filterFrame().data(); }
