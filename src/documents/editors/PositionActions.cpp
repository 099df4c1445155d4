/*
 * Puts the row functions of a positions grid on a tool bar and carries them out on the grid's data
 * set. The constructor makes the actions once; binden() then builds the clipboard and the drag on
 * the module's current transaction, and loslassen() drops both, after which the buttons stay as
 * they are until the next binden(). Commands that change rows mostly switch the grid's own events
 * off, write and post through the data set, restore the events, and then bring numbering, totals,
 * focus and the empty last row up to date. Row positions count in the view, but rows are found
 * again by ID, because numbering and rereading can move them. AktionenAktualisieren() derives the
 * buttons from selection and write protection, and the commands of this class test the write
 * protection again themselves.
 */
#include "PositionActions.h"
#include "PositionPricing.h"
#include "PositionsGrid.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktStapelAuswahlAnzeigenDM.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/PositionDocumentWalk.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "ui/grids/PositionClipboard.h"
#include "ui/grids/PositionDragDrop.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>
#include <QItemSelectionModel>
#include <QToolBar>

namespace ferolt::editors {

namespace {

// Numbers the clipboards across the whole process: the first binding gets 1, the next 2, also when
// the same grid is bound a second time.
int naechsteInstanz()
{
    static int n = 0;
    return ++n;
}

// Index of a view column by field name. The column has to exist in the view, as the result of the
// lookup is dereferenced directly.
int spalte(PositionsGrid &g, const char *name) { return g.view()->columnByName(QLatin1String(name))->index(); }

} // namespace

// The grid becomes the QObject parent, while grid and pricing are kept by reference and must
// outlive this object. The actions have to exist before binden() runs, since it looks them up by
// name and sets their state.
PositionActions::PositionActions(PositionsGrid &grid, PositionPricing &pricing, QWidget *toolBarParent)
    : QObject(&grid), m_grid(grid), m_preise(pricing), m_toolBar(new QToolBar(toolBarParent))
{
    m_toolBar->setObjectName(QStringLiteral("RzToolbarPositionsfunktionen"));
    m_toolBar->setIconSize(QSize(16, 16));
    neueAktion(QStringLiteral("ActionLeerePositionEinfuegen"), QStringLiteral("Neue Zeile einfügen"), &PositionActions::LeerePositionEinfuegen);
    neueAktion(QStringLiteral("ActionAuswahlLoeschen"), QStringLiteral("Ausgewählte Zeile Löschen"), &PositionActions::AuswahlLoeschen);
    m_toolBar->addSeparator();
    neueAktion(QStringLiteral("ActionPositionAusschneiden"), QStringLiteral("Zeile ausschneiden"), &PositionActions::PositionAusschneiden);
    // Offered by the clipboard, without an effect of its own: kept invisible.
    QAction *inhalt = neueAktion(QStringLiteral("ActionPositionInhaltAusschneiden"), QStringLiteral("Zeile ausschneiden (nur Inhalt)"), nullptr);
    inhalt->setVisible(false);
    neueAktion(QStringLiteral("ActionPositionKopieren"), QStringLiteral("Position kopieren"), &PositionActions::PositionKopieren);
    neueAktion(QStringLiteral("ActionPositionEinfuegen"), QStringLiteral("Position einfügen"), &PositionActions::PositionEinfuegen);
    m_toolBar->addSeparator();
    neueAktion(QStringLiteral("ActionPositionAlsErste"), QStringLiteral("Aktuelle Zeile nach ganz oben verschieben"), &PositionActions::PositionAlsErste);
    neueAktion(QStringLiteral("ActionPositionAufwaerts"), QStringLiteral("Zeile hoch"), &PositionActions::PositionAufwaerts);
    neueAktion(QStringLiteral("ActionPositionAbwaerts"), QStringLiteral("Zeile runter"), &PositionActions::PositionAbwaerts);
    neueAktion(QStringLiteral("ActionPositionAlsLetzte"), QStringLiteral("Aktuelle Zeile nach ganz unten verschieben"), &PositionActions::PositionAlsLetzte);
    m_toolBar->addSeparator();
    neueAktion(QStringLiteral("ActionPositionsNummernZuruecksetzen"), QStringLiteral("Positionsnummern zurücksetzen"),
               &PositionActions::PositionsNummernZuruecksetzen);
    m_toolBar->addSeparator();
    neueAktion(QStringLiteral("ActionAusProduktStapelEinfuegen"), QStringLiteral("Produkte aus Produktstapel einfügen"),
               &PositionActions::AusProduktStapelEinfuegen);
    // Made without a command because neueAktion() connects only methods of this class, and this
    // call goes to the pricing.
    QAction *preis = neueAktion(QStringLiteral("ActionPreisAuswahlAnzeigen"), QStringLiteral("Preisauswahl für aktuelle Zeile anzeigen"), nullptr);
    connect(preis, &QAction::triggered, this, [this] { m_preise.PreisAuswahlAnzeigen(); });
    neueAktion(QStringLiteral("ActionPositionsPreiseAktualisieren"), QStringLiteral("Positionspreise aktualisieren"),
               &PositionActions::PositionsPreiseAktualisieren);
    m_toolBar->addSeparator();
    spracheAuswahlBauen();
    // The tool bar's buttons take no focus: at the keyboard the row functions are reached by their
    // keys while the grid has it.
    for (const auto &[name, taste] : {std::pair{"ActionLeerePositionEinfuegen", QKeySequence(Qt::Key_Insert)},
                                      std::pair{"ActionAuswahlLoeschen", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                                      std::pair{"ActionPositionAufwaerts", QKeySequence(Qt::CTRL | Qt::Key_Up)},
                                      std::pair{"ActionPositionAbwaerts", QKeySequence(Qt::CTRL | Qt::Key_Down)}}) {
        QAction *a = action(QLatin1String(name));
        a->setShortcut(taste);
        // With this context the key works while the focus is in the grid or in a child widget such
        // as an open cell editor. It depends on the action being added to the grid as well; on the
        // tool bar alone the key would follow the bar's focus.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_grid.addAction(a);
    }
    // Focus and selection can change independently of each other, so either one re-evaluates the
    // buttons.
    m_grid.fokusGeaendert = [this] { AktionenAktualisieren(); };
    connect(m_grid.view()->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AktionenAktualisieren(); });
    binden();
}

PositionActions::~PositionActions() = default;

void PositionActions::loslassen()
{
    // The clipboard and the drag hold the document's transaction and rows.
    m_drag.reset();
    // Goes after the drag, which was built on this clipboard. The null pointer is also the mark by
    // which AktionenAktualisieren() knows that no document is bound.
    m_ablage.reset();
}

// Ties the actions to the document the grid shows now. On a rebind loslassen() has to come first:
// assigning m_ablage destroys the old clipboard, on which an old m_drag would still rest.
void PositionActions::binden()
{
    // As made: the read-only state leaves some actions as it finds them.
    for (QAction *a : m_toolBar->actions())
        a->setEnabled(true);
    // Cut and copy are worked out again from the selection at the end of this method. Paste is
    // not, so it stays off until a cut or copy has filled the new clipboard.
    for (const char *aus : {"ActionPositionAusschneiden", "ActionPositionKopieren", "ActionPositionEinfuegen"})
        action(QLatin1String(aus))->setEnabled(false);
    processing::PositionDocumentModule &m = m_grid.modul();
    m_ablage = std::make_unique<TDBZwischenAblage>(m.ZuVerwendendeTransaktion, m_grid.gridControl(), m_grid.traits().VorgangsArt,
                                                   naechsteInstanz());
    m_ablage->TabellenStrukturUebernehmen(&m_grid.positionen());
    PositionDragHost host;
    // ID and number are read from the head when the callback runs, so they follow the current
    // record. The column indexes below are taken once, at binding.
    host.documentId = [this] { return m_grid.kopf().field(QStringLiteral("ID")).asInteger(); };
    host.documentNumber = [this] { return m_grid.kopf().field(m_grid.traits().VorgangsNummerFeldname).asString(); };
    host.idColumn = spalte(m_grid, "ID");
    host.posIdColumn = spalte(m_grid, "POSID");
    host.checkColumn1 = spalte(m_grid, "PRODUCTID");
    host.checkColumn2 = spalte(m_grid, "PRODUCT_DESCRIPTION_L01");
    host.acceptsDrop = [this] { return !schreibgeschuetzt(); };
    // An empty list of source kinds means no restriction; otherwise the kind of the source
    // document must be in it.
    host.acceptsSourceKind = [this](TVorgangsArt art) {
        const QList<TVorgangsArt> &arten = m_grid.traits().dropSourceKinds;
        return arten.isEmpty() || arten.contains(art);
    };
    // The module decides by the row's type whether a row may come in. PositionEinfuegen()
    // afterwards reports the number of refused rows back to the module.
    m_ablage->setZeilenFilter([this](const QVariant &typ) { return m_grid.modul().acceptProductListEntry(typ); });
    host.afterMove = [this] {
        m_grid.PositionenNummerieren();
        m_preise.GesamtWerteAktualisieren();
    };
    // A pasted or dropped type writes nothing else into the rows: its rule cleared the prices
    // and the chain of every dropped position.
    host.handlersAttached = [this](bool an) { m_grid.modul().POSTYPEChangeEventAktualisieren(an); };
    host.afterRefused = [this](int anzahl) { m_grid.modul().productListEntriesRefused(anzahl); };
    host.afterDrop = [this](const TPositionsKorrekturListe &liste) {
        m_grid.PositionenNummerieren();
        db::DataSet &p = m_grid.positionen();
        // Unit and VAT code as the rows had them in the source document.
        for (const TPositionsKorrektur &k : liste) {
            // Rows are sought by ID because the numbering has just run. A correction whose row is
            // not found is skipped and the others still apply.
            if (!p.locate(QStringLiteral("ID"), k.ID))
                continue;
            p.edit();
            p.field(QStringLiteral("ENTITYCODE")).setInteger(k.Einheit);
            p.field(QStringLiteral("VATCODE")).setInteger(k.MehrwertsteuerCode);
            processing::detail::Posten(p);
        }
        // Only after the corrections, so that the totals are worked out on rows that have their
        // unit and VAT code back.
        m_preise.GesamtWerteAktualisieren();
        m_grid.neuLesen();
        m_grid.LeerZeileAnfuegen();
    };
    host.afterMovedAway = [this] {
        m_grid.neuLesen();
        m_preise.GesamtWerteAktualisieren();
    };
    m_drag = std::make_unique<PositionDragDrop>(*m_ablage, host, this);
    AktionenAktualisieren();
}

// The description language of the grid, a view setting: the document's language stays.
void PositionActions::spracheAuswahlBauen()
{
    // The order is that of the language slots: entry 0 belongs to slot 1, so slot 3 gives the
    // object name ActionSpracheFranzoesisch. The text the user sees comes from SprachName()
    // instead.
    static const char *const namen[] = {"Deutsch", "Englisch", "Franzoesisch", "Russisch", "Tuerkisch", "Chinesisch", "Spanisch", "Italienisch"};
    using ferolt::ui::TSprachauswahlToolBar;
    auto *menue = new QMenu(m_toolBar);
    menue->setObjectName(QStringLiteral("AdvPopupMenuSprachen"));
    auto *gruppe = new QActionGroup(menue);
    gruppe->setExclusive(true);
    for (int slot = 1; slot <= 8; ++slot) {
        QAction *a = menue->addAction(TSprachauswahlToolBar::SprachFlagge(slot), TSprachauswahlToolBar::SprachName(slot));
        a->setObjectName(QStringLiteral("ActionSprache") + QLatin1String(namen[slot - 1]));
        a->setCheckable(true);
        a->setData(slot);
        gruppe->addAction(a);
        // Qt emits triggered for a user's choice but not for setChecked(), so the check mark set
        // in spracheZeigen() does not set the language a second time.
        connect(a, &QAction::triggered, this, [this, slot] {
            m_grid.SpracheSetzen(slot);
            spracheZeigen();
        });
    }
    // An action with a menu, so that the choice stays reachable from the bar's overflow menu too.
    m_sprachAktion = new QAction(m_toolBar);
    m_sprachAktion->setObjectName(QStringLiteral("ActionSprachAuswahl"));
    m_sprachAktion->setMenu(menue);
    m_toolBar->addAction(m_sprachAktion);
    // The tool bar creates the button when the action is added, so it can be fetched only now.
    // InstantPopup lets a plain click open the menu, as the action has no command of its own.
    if (auto *knopf = qobject_cast<QToolButton *>(m_toolBar->widgetForAction(m_sprachAktion))) {
        knopf->setObjectName(QStringLiteral("RzToolButtonSprachAuswahl"));
        knopf->setPopupMode(QToolButton::InstantPopup);
        knopf->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // Keeps the button in step when the grid's language changes by another way than this menu.
    m_grid.spracheGeaendert = [this] { spracheZeigen(); };
    spracheZeigen();
}

// Copies flag and name of the item whose slot equals the grid's language onto the button. The
// group is exclusive, so checking one item unchecks the former one. A language outside 1 to 8
// matches no item and leaves the last display standing.
void PositionActions::spracheZeigen()
{
    if (!m_sprachAktion)
        return;
    for (QAction *a : m_sprachAktion->menu()->actions())
        if (a->data().toInt() == m_grid.sprache()) {
            a->setChecked(true);
            m_sprachAktion->setIcon(a->icon());
            m_sprachAktion->setText(QStringLiteral("Sprache: ") + a->text());
            m_sprachAktion->setToolTip(QStringLiteral("Sprache der Beschreibungen: ") + a->text());
        }
}

// The action becomes a child of the tool bar, which is what lets action() find it by name, and the
// order of the calls is the order on the bar. The hint serves as text and tooltip. With a null
// command the caller makes the connection, or leaves the action without effect.
QAction *PositionActions::neueAktion(const QString &name, const QString &hinweis, void (PositionActions::*befehl)())
{
    auto *a = new QAction(hinweis, m_toolBar);
    a->setObjectName(name);
    a->setToolTip(hinweis);
    m_toolBar->addAction(a);
    if (befehl)
        connect(a, &QAction::triggered, this, befehl);
    return a;
}

// Searches the tool bar's children; adding an action to the grid does not change its parent, so
// those with a key are found too. An unknown name gives null, which the callers here do not
// expect: names must match those given in the constructor.
QAction *PositionActions::action(const QString &name) const { return m_toolBar->findChild<QAction *>(name); }

// Either flag is enough. It is asked anew on every call, so a protection set in the module after
// binding takes effect at once.
bool PositionActions::schreibgeschuetzt() const { return m_grid.readOnly() || m_grid.modul().SchreibschutzAktiv; }

void PositionActions::AktionenAktualisieren()
{
    // Let go of its document: the grid is emptied, nothing is offered.
    if (!m_ablage)
        return;
    const bool r = schreibgeschuetzt();
    grid::GridView *v = m_grid.view();
    const int gewaehlt = v->selectedRowCount();
    // Cut and delete need a second row besides the selected one. With a single row that is
    // selected, copy is offered but cut and delete are not.
    const bool mehrere = v->rowCount() >= 2;
    action(QStringLiteral("ActionPositionKopieren"))->setEnabled(gewaehlt > 0 && !r);
    action(QStringLiteral("ActionPositionAusschneiden"))->setEnabled(gewaehlt > 0 && !r && mehrere);
    action(QStringLiteral("ActionAuswahlLoeschen"))->setEnabled(gewaehlt > 0 && !r && mehrere);
    // A grid that may not be edited offers no move either: the buttons stayed live and did nothing.
    for (const char *a : {"ActionPositionAufwaerts", "ActionPositionAlsErste", "ActionPositionAbwaerts", "ActionPositionAlsLetzte"})
        action(QLatin1String(a))->setEnabled(gewaehlt == 1 && !r);
    for (const char *a : {"ActionLeerePositionEinfuegen", "ActionPositionsNummernZuruecksetzen", "ActionAusProduktStapelEinfuegen",
                          "ActionPositionsPreiseAktualisieren"})
        action(QLatin1String(a))->setEnabled(!r);
    // Paste is only switched off here, never on: cut, copy and paste set it according to the
    // clipboard. The price choice is the opposite case, updated only while writing is allowed and
    // otherwise left as it was.
    if (r)
        action(QStringLiteral("ActionPositionEinfuegen"))->setEnabled(false);
    else
        action(QStringLiteral("ActionPreisAuswahlAnzeigen"))->setEnabled(m_preise.PreisAuswahlMoeglich());
}

// Puts an empty row at the focused place, or at the end when the last row has the focus. Without a
// focused row the first one counts as focused. The new row is posted before the numbering runs and
// gets the focus at the end.
void PositionActions::LeerePositionEinfuegen()
{
    if (schreibgeschuetzt())
        return;
    // Comes first, because the data set's cursor is about to leave the row that the open cell
    // belongs to.
    m_grid.offeneZelleSchreiben();
    db::DataSet &p = m_grid.positionen();
    grid::GridView *v = m_grid.view();
    int zeile = std::max(0, m_grid.fokusZeile());
    // No empty row between an alternative and what follows it.
    while (zeile < v->rowCount() - 1 && v->value(zeile, v->columnByName(QStringLiteral("POSTYPE"))).toInt() == ptAlternativ)
        ++zeile;
    const bool anhaengen = zeile >= v->rowCount() - 1;
    // The former state is remembered and put back, instead of simply switching on, so that a
    // caller who had the events off already finds them off afterwards.
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    // If the row cannot be reached, the last record stands in for it, provided there is one.
    if (!m_grid.zeileAnsteuern(zeile) && !p.isEmpty())
        p.last();
    // Inserted, the new row takes the place of the focused row, which moves down with those below.
    int platz = -1;
    // Makes room by raising the numbers from the focused row on. With POSID 1, 2, 3 and the focus
    // on 2, platz is 2, the rows 2 and 3 become 3 and 4, and the new row takes 2. Rows without a
    // number are left alone.
    if (!anhaengen && !p.isEmpty()) {
        const std::int32_t vor = p.field(QStringLiteral("ID")).asInteger();
        platz = p.field(QStringLiteral("POSID")).asInteger();
        auto *q = dynamic_cast<db::FbQuery *>(&p);
        // The empty row not stored yet stays unstored: the numbering puts it last.
        for (p.first(); !p.eof(); p.next())
            if (!(q && q->isUnstored()) && !p.field(QStringLiteral("POSID")).isNull()
                && p.field(QStringLiteral("POSID")).asInteger() >= platz) {
                p.edit();
                p.field(QStringLiteral("POSID")).setInteger(p.field(QStringLiteral("POSID")).asInteger() + 1);
                processing::detail::Posten(p);
            }
        // The loop ran the cursor to the end. insert() works at the current record, so the focused
        // row is sought again by its ID.
        p.locate(QStringLiteral("ID"), vor);
    }
    if (anhaengen)
        p.append();
    else
        p.insert();
    // Still -1 when the row is appended: no place was freed for it, so none is written here.
    if (platz >= 0)
        p.field(QStringLiteral("POSID")).setInteger(platz);
    // Without its one piece a product typed into the row is priced for nothing, and the
    // missing price's message takes the quantity typed next.
    m_grid.ProduktZeileVorbelegen();
    processing::detail::Posten(p);
    // Remembered as an ID, since the numbering may change the order; zeileZuID() gives the row's
    // index afterwards.
    const std::int32_t neu = p.field(QStringLiteral("ID")).asInteger();
    m_grid.PositionenNummerieren();
    m_grid.GridViewEreignisseWechseln(aktiv);
    m_grid.fokusSetzen(m_grid.zeileZuID(neu));
    // Drawn blank as the untouched last row, the inserted row would not show that it came.
    m_grid.alsBeruehrtZeigen(neu);
    AktionenAktualisieren();
}

void PositionActions::AuswahlLoeschen()
{
    if (schreibgeschuetzt())
        return;
    grid::GridView *v = m_grid.view();
    const int fokus = m_grid.fokusZeile();
    // The question is asked only when something is selected. An answer other than 6 leaves the
    // rows as they are and just sets focus and buttons.
    if (v->selectedRowCount() > 0
        && FrageJaNein(QStringLiteral("Wollen Sie die ausgewählten Zeilen wirklich löschen?")) == 6) {
        const bool aktiv = m_grid.ereignisseAktiv();
        m_grid.GridViewEreignisseWechseln(false);
        auswahlEntfernen();
        m_grid.PositionenNummerieren();
        m_preise.GesamtWerteAktualisieren();
        m_grid.GridViewEreignisseWechseln(aktiv);
        // The old index may lie past the end now: with five rows, focus on index 4 and two rows
        // deleted, min(4, 2) gives 2.
        m_grid.fokusSetzen(std::min(fokus, v->rowCount() - 1));
        m_grid.LeerZeileAnfuegen();
    }
    // Set once more because an empty row may have been added: after deleting one of five rows the
    // focus went from 4 to 3, and with the added row index 4 exists again.
    m_grid.fokusSetzen(std::min(fokus, v->rowCount() - 1));
    AktionenAktualisieren();
}

// Removes the selected rows from the data set and nothing more: the caller switches the events off
// beforehand and sees to rereading, numbering and totals. The IDs are collected before the first
// removal, because removing rows shifts the indexes of those below.
void PositionActions::auswahlEntfernen()
{
    grid::GridView *v = m_grid.view();
    db::DataSet &p = m_grid.positionen();
    QList<int> ids;
    for (int zeile : v->selectedRowIndexes())
        ids << v->value(zeile, v->columnByName(QStringLiteral("ID"))).toInt();
    // Closes an open edit without storing it, before locate() moves the cursor.
    if (p.isEditing())
        p.cancel();
    // An ID that is not found, such as that of an appended row the cancel has just dropped, is
    // passed over.
    for (int id : ids)
        if (p.locate(QStringLiteral("ID"), id))
            p.remove();
    // A document without rows gets its empty row back.
    if (p.isEmpty()) {
        p.append();
        processing::detail::Posten(p);
    }
}

void PositionActions::PositionAusschneiden()
{
    // The check comes before the clipboard is written: at 254 its present content stays and the
    // document is not touched. Copying keeps the same rule.
    if (schreibgeschuetzt() || m_ablage->DBZwischenablageAufAusgeschnittenePositionenPruefen() == 254)
        return;
    grid::GridView *v = m_grid.view();
    if (v->selectedRowCount() == 0)
        return;
    // A lone empty row is not worth a cut. Only a selection of exactly one row is tested; an empty
    // row among several goes along.
    if (v->selectedRowCount() == 1
        && documents::IstVorgangsPositionLeer(m_grid.traits().VorgangsArt, m_grid.gridControl(), v->selectedRowIndexes().first()))
        return;
    // Rows leave the document only after the clipboard has stored them; a result other than 0 ends
    // the cut with the document unchanged.
    if (m_ablage->DatenSaetzeSpeichern(v, spalte(m_grid, "ID"), dbzaoAusschneiden) != 0)
        return;
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    auswahlEntfernen();
    m_grid.GridViewEreignisseWechseln(aktiv);
    m_grid.neuLesen();
    m_grid.fokusSetzen(0);
    m_grid.fokusSetzen(m_grid.view()->rowCount() - 1);
    if (m_grid.LeerZeileAnfuegen() != 0)
        m_grid.PositionenNummerieren();
    m_preise.GesamtWerteAktualisieren();
    // Has to be set here, since AktionenAktualisieren() does not switch paste on.
    action(QStringLiteral("ActionPositionEinfuegen"))->setEnabled(true);
    AktionenAktualisieren();
}

// The document stays as it is, so neither totals nor numbering follow. When storing fails, the
// paste button keeps its state.
void PositionActions::PositionKopieren()
{
    if (schreibgeschuetzt() || m_ablage->DBZwischenablageAufAusgeschnittenePositionenPruefen() == 254)
        return;
    if (m_ablage->DatenSaetzeSpeichern(m_grid.view(), spalte(m_grid, "ID"), dbzaoKopieren) == 0)
        action(QStringLiteral("ActionPositionEinfuegen"))->setEnabled(true);
}

void PositionActions::PositionEinfuegen()
{
    if (schreibgeschuetzt() || !m_ablage->IstDBZwischenablageGefuellt())
        return;
    processing::PositionDocumentModule &m = m_grid.modul();
    m.POSTYPEChangeEventAktualisieren(false);
    // Attaches the type handler again on every way out, also when an exception leaves the method.
    // It stays detached to the end of the method, so the rereading and the totals in
    // nachEinfuegen() run without it too.
    struct Wieder
    {
        processing::PositionDocumentModule &m;
        ~Wieder() { m.POSTYPEChangeEventAktualisieren(true); }
    } wieder{m};
    // Stores what was being typed before the clipboard writes further rows into the same data set.
    if (m_grid.positionen().isEditing())
        processing::detail::Posten(m_grid.positionen());
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    m_ablage->DatensaetzeEinfuegen(m_grid.view(), spalte(m_grid, "PRODUCTID"), spalte(m_grid, "PRODUCT_DESCRIPTION_L01"));
    m_grid.GridViewEreignisseWechseln(aktiv);
    // Asked again, because the clipboard decides whether its content can be pasted once more.
    action(QStringLiteral("ActionPositionEinfuegen"))->setEnabled(m_ablage->IstDBZwischenablageGefuellt());
    nachEinfuegen();
    // Comes last, so that the document is complete, numbered and summed up when the module handles
    // the refused rows.
    m.productListEntriesRefused(m_ablage->AbgelehnteZeilen());
}

void PositionActions::nachEinfuegen()
{
    m_grid.neuLesen();
    m_grid.fokusSetzen(m_grid.view()->rowCount() - 1);
    if (m_grid.LeerZeileAnfuegen() != 0)
        m_grid.PositionenNummerieren();
    m_preise.GesamtWerteAktualisieren();
    AktionenAktualisieren();
}

// Shared by the four move commands. A target outside the rows, given as -1 when there is nothing
// to move, skips the exchange but still sets focus and buttons.
void PositionActions::verschieben(int zielZeile, int fokusDanach)
{
    // What the open cell holds moves with its row; read anew in the new order, the rows lost it.
    m_grid.offeneZelleSchreiben();
    grid::GridView *v = m_grid.view();
    if (zielZeile >= 0 && zielZeile < v->rowCount()) {
        const bool aktiv = m_grid.ereignisseAktiv();
        m_grid.GridViewEreignisseWechseln(false);
        // The exchange and the numbering work on stored rows, so an edit still open is posted
        // first.
        if (m_grid.positionen().isEditing())
            processing::detail::Posten(m_grid.positionen());
        m_ablage->ZeilenTauschen(m_grid.gridControl(), v, spalte(m_grid, "ID"), spalte(m_grid, "POSID"), v->rowRecordIndex(zielZeile),
                                 spalte(m_grid, "PRODUCTID"), spalte(m_grid, "PRODUCT_DESCRIPTION_L01"));
        m_grid.GridViewEreignisseWechseln(aktiv);
        // The query is read anew in the new order of the rows.
        m_grid.PositionenNummerieren();
    }
    // The callers pass the wished index without checking the edges: one up from row 0 gives -1 and
    // becomes 0, one down from the last of five rows gives 5 and becomes 4.
    m_grid.fokusSetzen(std::clamp(fokusDanach, 0, v->rowCount() - 1));
    AktionenAktualisieren();
}

void PositionActions::PositionAufwaerts()
{
    grid::GridView *v = m_grid.view();
    if (schreibgeschuetzt() || v->selectedRowCount() == 0)
        return;
    const int letzte = v->selectedRowIndexes().last();
    // With several rows selected the last entry of the selection sets the target. Row 3 goes to 2
    // and the focus follows; row 0 gives -1, so nothing moves.
    verschieben(letzte > 0 ? letzte - 1 : -1, m_grid.fokusZeile() - 1);
}

void PositionActions::PositionAbwaerts()
{
    grid::GridView *v = m_grid.view();
    if (schreibgeschuetzt() || v->selectedRowCount() == 0)
        return;
    const int letzte = v->selectedRowIndexes().last();
    // With five rows, index 3 goes to 4, while for index 4 the test 5 < 5 fails and -1 leaves the
    // order alone.
    verschieben(letzte + 1 < v->rowCount() ? letzte + 1 : -1, m_grid.fokusZeile() + 1);
}

void PositionActions::PositionAlsErste()
{
    grid::GridView *v = m_grid.view();
    if (schreibgeschuetzt())
        return;
    // Nothing is exchanged when the row is at the top already or nothing is selected, but the
    // focus goes to row 0 in either case.
    verschieben(v->selectedRowCount() > 0 && v->selectedRowIndexes().last() != 0 ? 0 : -1, 0);
}

void PositionActions::PositionAlsLetzte()
{
    grid::GridView *v = m_grid.view();
    if (schreibgeschuetzt())
        return;
    const int letzte = v->rowCount() - 1;
    // Mirrors PositionAlsErste(): a row already at the end, or no selection, moves only the focus
    // to the last row.
    verschieben(v->selectedRowCount() > 0 && v->selectedRowIndexes().last() != letzte ? letzte : -1, letzte);
}

void PositionActions::PositionsNummernZuruecksetzen()
{
    if (schreibgeschuetzt())
        return;
    // Holds the view's updates while the module rewrites the numbers; the grid's numbering follows
    // once the view is released.
    m_grid.view()->beginUpdate();
    m_grid.modul().PositionsNummernZuruecksetzen();
    m_grid.view()->endUpdate();
    m_grid.PositionenNummerieren();
}

void PositionActions::PositionsPreiseAktualisieren()
{
    if (schreibgeschuetzt())
        return;
    m_preise.AllePositionsPreiseAktualisieren(false);
    AktionenAktualisieren();
}

void PositionActions::AusProduktStapelEinfuegen()
{
    if (schreibgeschuetzt())
        return;
    TProduktStapel stapel;
    // The choice comes back in stapel, and an empty one leaves the document untouched. The
    // language passed is the grid's description language, not that of the document.
    products::ProduktStapelAuswaehlen(m_grid.modul().ZuVerwendendeTransaktion, stapel,
                                      m_grid.traits().ProduktAuswahlDatenArt, m_grid.traits().ProduktTypAusschluss,
                                      IntZuSprache(m_grid.sprache()), 0, 0);
    if (!stapel.isEmpty())
        ProduktStapelEinfuegen(stapel);
}

// Adds one row per product and returns the numbers of those held by another user. Products that
// fail for another reason are reported in a message but are not in the result, which is also empty
// when the document is write-protected. A failed product does not stop the ones after it.
QStringList PositionActions::ProduktStapelEinfuegen(const TProduktStapel &stapel, bool preiszeilenRabatt)
{
    QStringList gesperrt;
    if (schreibgeschuetzt() || stapel.isEmpty())
        return gesperrt;
    db::DataSet &p = m_grid.positionen();
    grid::GridView *v = m_grid.view();
    const int fokus = m_grid.fokusZeile();
    // Passed to gehaltenesProdukt(), which tells a held product from other database errors.
    const QString constraint = QLatin1Char('"') + m_grid.traits().ProduktSperrConstraint + QLatin1Char('"');
    const bool aktiv = m_grid.ereignisseAktiv();
    m_grid.GridViewEreignisseWechseln(false);
    v->beginUpdate();
    if (p.isEditing())
        processing::detail::Posten(p);
    // Only the first product may take over the empty last row. Three products on a grid of two
    // filled rows and one empty row give five rows: the first fills the third row, the others are
    // appended.
    bool erstes = true;
    for (const TAusgewaehltesProdukt &produkt : stapel) {
        if (erstes && v->rowCount() > 0
            && documents::IstVorgangsPositionLeer(m_grid.traits().VorgangsArt, m_grid.gridControl(), v->rowCount() - 1)) {
            // The empty last row takes the first product.
            if (m_grid.zeileAnsteuern(v->rowCount() - 1))
                p.edit();
        }
        erstes = false;
        // True when no empty row was taken over or when it could not be reached; the product then
        // gets a row of its own.
        if (!p.isEditing())
            p.append();
        try {
            // Written first, because the handler for a changed type stays attached here and may
            // write to the row; the values below then come after it.
            p.field(QStringLiteral("POSTYPE")).setInteger(ptNormal);
            p.field(QStringLiteral("AMOUNT")).setDouble(produkt.Menge);
            p.field(QStringLiteral("PRODUCTID")).setInteger(produkt.ID);
            if (!produkt.Nummer.isEmpty())
                p.field(QStringLiteral("PRODUCTNO")).setString(produkt.Nummer);
            // A negative code means that the product brings none, and the row keeps its own. Code
            // 0 is a valid one and is written.
            if (produkt.MehrwertSteuerCode >= 0)
                p.field(QStringLiteral("VATCODE")).setInteger(produkt.MehrwertSteuerCode);
            // No discount of its own: the pricing takes the price row's.
            if (preiszeilenRabatt)
                p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(0);
            processing::detail::Posten(p);
        } catch (const db::FbError &e) {
            // Closes the refused row, so that the test on isEditing() makes the next product start
            // a new one instead of overwriting this one.
            p.cancel();
            // Held products are collected and named in a single message after the loop; other
            // errors are told at once.
            if (gehaltenesProdukt(e, constraint))
                gesperrt << produkt.Nummer;
            else
                MeldungFehler(e.message()); // told, the row dropped, the others go on
            continue;
        } catch (const FeroltException &e) {
            p.cancel();
            MeldungFehler(e.message());
            continue;
        }
        // The row is already stored at this point. If pricing or numbering fails, only an edit
        // still open is cancelled and the product stays in the document.
        try {
            m_preise.PositionNeuBerechnen({});
            m_grid.modul().PositionsNummernVergeben();
        } catch (const FeroltException &e) {
            if (p.isEditing())
                p.cancel();
            MeldungFehler(e.message());
        }
        m_grid.neuLesen();
    }
    v->endUpdate();
    m_grid.GridViewEreignisseWechseln(aktiv);
    m_grid.neuLesen();
    // Told after the view and its events are back in their former state. Two held products 4711
    // and 4712 appear in the plural text as 4711,4712.
    if (gesperrt.size() == 1)
        MeldungHinweis(QStringLiteral("Das Produkt mit der Nummer %1 konnte aus dem Stapel nicht eingefügt werden, weil es gerade "
                                      "durch einen anderen Benutzer bearbeitet wird.")
                           .arg(gesperrt.first()));
    else if (gesperrt.size() > 1)
        MeldungHinweis(QStringLiteral("Die Produkte mit den Nummern %1 konnten aus dem Stapel nicht eingefügt werden, weil sie "
                                      "gerade durch andere Benutzer bearbeitet werden.")
                           .arg(gesperrt.join(QLatin1Char(','))));
    m_grid.fokusSetzen(v->rowCount() - 1);
    m_grid.LeerZeileAnfuegen();
    // Back to the index from before the insertion. The products were added at the end, so the user
    // stays where they were working.
    m_grid.fokusSetzen(fokus);
    // An optional callback. It runs even if some products were refused, but not after the early
    // return for write protection or an empty stack.
    if (nachProduktStapel)
        nachProduktStapel();
    AktionenAktualisieren();
    return gesperrt;
}

} // namespace ferolt::editors
