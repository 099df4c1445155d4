/*
 * Shows the inventories of a period in one grid and the positions of the focused inventory in a
 * second grid below it. A period change goes through FilterungStarten to the data module, which
 * reopens both queries; a focus change goes through positionenZurFokuszeile, which reloads the
 * lower grid and then sets the actions. New and edit check the user's right, lock the page while
 * the editor is open and reload it afterwards. The free functions at the end share one holder for
 * data module and frame, and the data module has to be prepared before the frame is built on it.
 */
#include "uFR_Inventuren01.h"
#include "BenutzerNamen.h"
#include "uFO_InventurNeuBearbeitenDM.h"
#include "uFO_WarenbuchungNeuBearbeitenDM.h"
#include "PeriodFilterHost.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uFR_TabellenfilterZeitraum01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QAction>
#include <QGroupBox>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {

const QString TitelInventuren = QStringLiteral("Inventuren");
// Both values are cast to TAuswertungsArt in listeDrucken, so they have to agree with that
// enumeration.
constexpr int aaInventurZaehlliste = 31;
constexpr int aaInventurBewertungsliste = 32;

// The holder is built on the first call, so it does not depend on the order in which static
// objects are set up, and the routines below reach the same data module and frame through it.
ListPageHolder<TFR_InventurenDM, TFR_Inventuren01> &seiteInventuren()
{
    static ListPageHolder<TFR_InventurenDM, TFR_Inventuren01> h;
    return h;
}

// The check is a callable that can be empty. It then counts as "not granted", so the guarded
// actions end with the missing rights message instead of running unchecked.
bool rechtErteilt(const char *recht)
{
    const WarenbuchungRechtPruefung &p = warenbuchungRechtPruefung();
    return p && p(QLatin1String(recht));
}

// The active settings can be null; a fixed format with two decimals then serves totals and single
// prices alike. Otherwise gesamt chooses between the format for totals and the one for single
// amounts.
QString betragsFormat(bool gesamt)
{
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    if (!ge)
        return QStringLiteral(",0.00;-,0.00");
    return gesamt ? ge->AnzeigeFormatGesamtBetraege : ge->AnzeigeFormatBetraege;
}

// A field that has no column in the view is passed over without a message, so a misspelt name
// shows up as an unformatted column.
void format(grid::GridView *v, const char *feld, const QString &f)
{
    if (grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld))) {
        c->setEditorKind(grid::EditorKind::Currency);
        c->editor().displayFormat = f;
    }
}

// Quantities as the editor shows them: a sum of 0.1 and 0.2 read 0,30000000000000004. No currency
// editor: the standard grid settings would drop its format for the amount format.
void mengen(grid::GridView *v, std::initializer_list<const char *> felder)
{
    for (const char *f : felder)
        if (grid::GridColumn *c = v->columnByFieldName(QLatin1String(f)))
            c->editor().displayFormat = MengenFormat();
}

// The name list is built once per call and handed to each named column. Names that are added to
// BenutzerNamen() later do not reach a view that is already set up.
void benutzerNamen(grid::GridView *v, std::initializer_list<const char *> felder)
{
    QVector<grid::LookupItem> namen;
    for (const auto &n : BenutzerNamen())
        namen.append(grid::LookupItem{n.first, n.second});
    for (const char *f : felder)
        if (grid::GridColumn *col = v->columnByFieldName(QLatin1String(f))) {
            col->setEditorKind(grid::EditorKind::LookupComboBox);
            col->editor().lookupItems = namen;
        }
}

// The column must have been added before, because it is used here without a null check, unlike in
// format(). Entries are appended, so a second call for the same column would list its values
// twice.
void auswahl(grid::GridView *v, const char *feld, const QList<QPair<int, QString>> &werte)
{
    grid::GridColumn *c = v->columnByFieldName(QLatin1String(feld));
    c->setEditorKind(grid::EditorKind::ImageComboBox);
    for (const auto &w : werte)
        c->editor().imageItems << grid::ImageComboItem{w.first, -1, w.second};
}

} // namespace

// Null as long as no frame has been built, so callers have to check the result.
TFR_Inventuren01 *InventurenFrame() { return seiteInventuren().frame(); }

// The order matters: the columns must exist before their editors are set, both grids before the
// focus is evaluated, and the period bounds must be known before the statement of the heads is
// built.
TFR_Inventuren01::TFR_Inventuren01(TFR_InventurenDM &dm, QWidget *parent)
    : ListPageFrame(dm, QStringLiteral("FR_Inventuren01"), TitelInventuren, parent), m_dm(dm)
{
    ActionNeu = addBottomAction(QStringLiteral("Neu..."), QKeySequence(Qt::Key_F2));
    ActionBearbeiten = addBottomAction(QStringLiteral("Bearbeiten..."), QKeySequence(Qt::Key_F3));
    ActionLoeschen = addBottomAction(QStringLiteral("Löschen"), QKeySequence(Qt::Key_F4));
    QMenu *weitere = furtherFunctionsMenu();
    furtherFunctionsAction()->setToolTip(QStringLiteral("Klicken Sie hier, um auf weitere\nFunktionen zugreifen zu können."));
    ActionZaehllisteDrucken = weitere->addAction(QStringLiteral("Zählliste drucken..."));
    ActionBewertungslisteDrucken = weitere->addAction(QStringLiteral("Bewertungsliste drucken..."));
    popupMenu()->addAction(ActionBearbeiten);
    popupMenu()->addAction(ActionLoeschen);
    // A double click on a row runs the same action as F3 and therefore passes through the same
    // rights check.
    doubleClickAction = ActionBearbeiten;
    connect(ActionNeu, &QAction::triggered, this, [this] { neu(); });
    connect(ActionBearbeiten, &QAction::triggered, this, [this] { bearbeiten(); });
    connect(ActionLoeschen, &QAction::triggered, this, [this] { loeschen(); });
    connect(ActionZaehllisteDrucken, &QAction::triggered, this, [this] { listeDrucken(aaInventurZaehlliste); });
    connect(ActionBewertungslisteDrucken, &QAction::triggered, this, [this] { listeDrucken(aaInventurBewertungsliste); });

    grid::GridView *v = addView(QStringLiteral("cxGridInventurenDBTableView"));
    // One row of a column table, used for both grids. Field names are plain ASCII and read as
    // Latin-1; the headings contain umlauts and are read as UTF-8.
    struct S
    {
        const char *feld, *titel;
        ColumnMode art;
    };
    const S koepfe[] = {
        {"INVENTORYNO", "Inventur-Nr.", Shown},
        {"INVENTORYLABEL", "Bezeichnung", Shown},
        {"INVENTORY_STATE", "Inventurstatus", Shown},
        {"PERIOD_END_DATE", "Stichtag", Shown},
        {"STARTED_AT", "Begonnen am", Shown},
        {"FINISHED_AT", "Beendet am", Shown},
        {"COUNTING_STARTED_AT", "Zählung gestartet am", Shown},
        {"COUNTING_FINISHED_AT", "Zählung beendet am", Shown},
        {"TOTAL_ESTIMATED_AMOUNT", "Soll-Bestand", Shown},
        {"TOTAL_ACTUAL_AMOUNT", "Ist-Bestand", Shown},
        {"TOTAL_DIFFERENCE_AMOUNT", "Bestand-Differenz", Shown},
        {"TOTAL_ESTIMATED_STOCKVALUE_P", "Soll-EK-Warenwert", Shown},
        {"TOTAL_ACTUAL_STOCKVALUE_P", "Ist-EK-Warenwert", Shown},
        {"TOTAL_DIFFERENCE_STOCKVALUE_P", "EK-Warenwert-Differenz", Shown},
        {"TOTAL_ESTIMATED_STOCKVALUE_S", "Soll-VK-Warenwert", Shown},
        {"TOTAL_ACTUAL_STOCKVALUE_S", "Ist-VK-Warenwert", Shown},
        {"TOTAL_DIFFERENCE_STOCKVALUE_S", "VK-Warenwert-Differenz", Shown},
        {"USERID", "Sachbearbeiter", Offered},
        {"STORAGE_AREA_ID", "Lagerort", Offered},
        {"INVENTORY_TYPE", "Inventurtyp", Offered},
        {"NOTES", "Anmerkungen", Offered},
        {"ID", "ID", NotOffered},
        {"LOCATION", "LOCATION", NotOffered},
        {"INSERTUSER", "INSERTUSER", NotOffered},
        {"INSERTDATE", "INSERTDATE", NotOffered},
        {"EDITUSER", "EDITUSER", NotOffered},
        {"EDITDATE", "EDITDATE", NotOffered},
    };
    for (const S &s : koepfe)
        addColumn(v, QLatin1String(s.feld), QString::fromUtf8(s.titel), s.art);
    QList<QPair<int, QString>> status;
    // Relies on the states being numbered without gaps from tisGestartet to
    // tisGebuchtAbgeschlossen. A state added between the two appears in the list by itself, one
    // added behind the last needs a new upper limit.
    for (int s = tisGestartet; s <= tisGebuchtAbgeschlossen; ++s)
        status << qMakePair(s, InventurStatusText(s));
    auswahl(v, "INVENTORY_STATE", status);
    // Spelled right (the old text read "Permantente Inventur").
    auswahl(v, "INVENTORY_TYPE", {{1, QStringLiteral("Stichtaginventur")}, {2, QStringLiteral("Permanente Inventur")}});
    // Shared by both grids, so a storage area code reads the same in the head and in its
    // positions.
    const QList<QPair<int, QString>> orte{{-1, QStringLiteral("(alle)")}, {0, QStringLiteral("(keine Angabe)")}, {1, QStringLiteral("Hauptlager")}};
    auswahl(v, "STORAGE_AREA_ID", orte);
    benutzerNamen(v, {"USERID"});
    for (const char *f : {"TOTAL_ESTIMATED_STOCKVALUE_P", "TOTAL_ACTUAL_STOCKVALUE_P", "TOTAL_DIFFERENCE_STOCKVALUE_P",
                          "TOTAL_ESTIMATED_STOCKVALUE_S", "TOTAL_ACTUAL_STOCKVALUE_S", "TOTAL_DIFFERENCE_STOCKVALUE_S"})
        format(v, f, betragsFormat(true));
    mengen(v, {"TOTAL_ESTIMATED_AMOUNT", "TOTAL_ACTUAL_AMOUNT", "TOTAL_DIFFERENCE_AMOUNT"});

    // The positions of the focused inventory below the list, divided by a splitter.
    Splitter = new QSplitter(Qt::Vertical, this);
    // The splitter has to take the grid's place while the grid is still in the page layout. Moving
    // the grid into the splitter first would take it out of the layout, and replaceWidget would
    // find nothing to replace.
    pageLayout()->replaceWidget(grid(), Splitter);
    Splitter->addWidget(grid());
    auto *gruppe = new QGroupBox(QStringLiteral("Inventurpositionen der ausgewählten Inventur"), Splitter);
    auto *gl = new QVBoxLayout(gruppe);
    cxGridPositionen = new grid::GridControl(gruppe);
    cxGridPositionen->setObjectName(QStringLiteral("FR_Inventuren01GridPositionen"));
    gl->addWidget(cxGridPositionen);
    Splitter->addWidget(gruppe);
    grid::GridView *p = cxGridPositionen->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridPositionenDBTableView"));
    cxGridPositionenDBTableView = p;
    p->setKeyFieldName(QStringLiteral("ID"));
    p->setGroupByBox(false);
    p->setFilterRowVisible(false);
    p->setFilterBoxVisible(false);
    p->setColumnAutoWidth(true);
    // The positions are for reading here; changes are made in the inventory's editor.
    p->editing = false;
    const S positionen[] = {
        {"STORAGE_AREA_ID", "Lagerort", Shown},
        {"PRODUCTNO", "Produkt-Nr.", Shown},
        {"PRODUCT_BRIEF_DESCRIPTION", "Kurzbezeichnung", Shown},
        {"ESTIMATED_AMOUNT", "Soll-Bestand", Shown},
        {"ACTUAL_AMOUNT", "Ist-Bestand", Shown},
        {"DIFFERENCE_AMOUNT", "Bestand-Differenz", Shown},
        {"PRICENET_P", "EK-Bewertungspreis", Shown},
        {"ESTIMATED_STOCKVALUE_P", "Soll-EK-Warenwert", Shown},
        {"ACTUAL_STOCKVALUE_P", "Ist-EK-Warenwert", Shown},
        {"DIFFERENCE_STOCKVALUE_P", "EK-Warenwert-Differenz", Shown},
        {"PRICENET_S", "VK-Bewertungspreis", Shown},
        {"ESTIMATED_STOCKVALUE_S", "Soll-VK-Warenwert", Shown},
        {"ACTUAL_STOCKVALUE_S", "Ist-VK-Warenwert", Shown},
        {"DIFFERENCE_STOCKVALUE_S", "VK-Warenwert-Differenz", Shown},
        {"COUNTED_AT", "gezählt am", Shown},
        {"COUNTED_BY", "gezählt von", Shown},
        {"RECORDED_AT", "eingetragen am", Shown},
        {"RECORDED_BY", "eingetragen von", Shown},
        {"NOTES", "Anmerkungen", Offered},
        {"ID", "ID", NotOffered},
        {"INVENTORYID", "INVENTORYID", NotOffered},
        {"PRODUCTID", "PRODUCTID", NotOffered},
    };
    for (const S &s : positionen)
        addColumn(p, QLatin1String(s.feld), QString::fromUtf8(s.titel), s.art);
    auswahl(p, "STORAGE_AREA_ID", orte);
    benutzerNamen(p, {"COUNTED_BY", "RECORDED_BY"});
    for (const char *f : {"ESTIMATED_STOCKVALUE_P", "ACTUAL_STOCKVALUE_P", "DIFFERENCE_STOCKVALUE_P", "ESTIMATED_STOCKVALUE_S",
                          "ACTUAL_STOCKVALUE_S", "DIFFERENCE_STOCKVALUE_S"})
        format(p, f, betragsFormat(true));
    mengen(p, {"ESTIMATED_AMOUNT", "ACTUAL_AMOUNT", "DIFFERENCE_AMOUNT"});
    format(p, "PRICENET_P", betragsFormat(false));
    format(p, "PRICENET_S", betragsFormat(false));
    // The view borrows the model. It stays the property of the data module, which is why the
    // destructor detaches it again.
    p->setDataModel(m_dm.PositionenModell.get());

    // The returned bounds build the first statement below; later changes of the filter arrive
    // through the lambda and end in FilterungStarten.
    const TZeitraumGrenzen grenzen = PeriodenfilterEinbetten(*this, uaInventuren, [this](const TZeitraumGrenzen &g) { FilterungStarten(g); });
    PeriodenfilterKnopf(*this, uaInventuren);
    m_dm.AbfrageAufbauen(grenzen);
    finishSetup();
    // Connected after finishSetup, so focus moves during the setup do not load positions one after
    // the other. The call below then loads them for the row the setup has left focused.
    connect(v, &grid::GridView::focusChanged, this, [this] { positionenZurFokuszeile(); });
    positionenZurFokuszeile();
    // Needed in addition, because positionenZurFokuszeile returns without touching the actions
    // when the right positions are already open.
    ActionsDeAktivieren();
}

// The child widgets are destroyed after this body has run, so the view lets go of the data
// module's model while both still exist.
TFR_Inventuren01::~TFR_Inventuren01()
{
    cxGridPositionenDBTableView->setDataModel(nullptr);
    PeriodenfilterFreigeben(*this);
}

// A data row gives its own key. For a group row the group is opened and the rows below are
// searched for the first data row: with the focus on group row 3, a subgroup in row 4 and data in
// row 5, the key of row 5 is returned. The method is const but can change what the grid shows, as
// the group stays open.
std::int32_t TFR_Inventuren01::FokussierteInventur() const
{
    grid::GridView *v = view();
    const int fokus = v->focusedRowIndex();
    if (fokus < 0)
        return 0;
    int row = fokus;
    // A group row stands for its first inventory: opened down to its first data row.
    if (v->rowKind(row) != grid::RowKind::Data) {
        // Opening the group and setting the focus can raise focusChanged, which leads through
        // positionenZurFokuszeile back into this method. The flag makes that call return at once;
        // it is mutable because this method is const.
        m_fokusWirdGesetzt = true;
        v->expandRow(row, true);
        // Puts the focus back on the group row in case opening it has moved the focus, so the user
        // stays where they were.
        v->setFocusedRowIndex(fokus);
        m_fokusWirdGesetzt = false;
        while (row < v->rowCount() && v->rowKind(row) != grid::RowKind::Data)
            ++row;
    }
    // The search can run past the last row when no data row follows. The record is then -1 and the
    // result 0, the same as without a focused row.
    const int record = row < v->rowCount() ? v->rowRecordIndex(row) : -1;
    return record >= 0 ? m_dm.model()->keyValue(record).toInt() : 0;
}

// Reloads when another inventory is focused or the positions query is closed. Going from a group
// row to its first inventory, say 17, yields 17 both times and costs no second query.
void TFR_Inventuren01::positionenZurFokuszeile()
{
    if (m_fokusWirdGesetzt)
        return;
    const std::int32_t id = FokussierteInventur();
    if (id == m_dm.PositionenDerInventur() && m_dm.IBOQueryInventurpositionen->isOpen())
        return;
    // The query is closed and reopened inside one update bracket, so the view takes the change as
    // a whole.
    cxGridPositionenDBTableView->beginUpdate();
    m_dm.PositionenOeffnen(id);
    cxGridPositionenDBTableView->endUpdate();
    ActionsDeAktivieren();
}

// The data module opens the positions of the first inventory in query order. The row the grid has
// focused can be a different one, so the positions are matched to it afterwards.
void TFR_Inventuren01::FilterungStarten(const TZeitraumGrenzen &Grenzen)
{
    PeriodeNeuOeffnen(*this, [&] { m_dm.pub_FilterungStarten(Grenzen); });
    positionenZurFokuszeile();
}

// Opens the positions without comparing IDs. After editing inventory 17 the focus is still on 17,
// and positionenZurFokuszeile would skip the reload although the positions may have changed. This
// page passes 1 after a new inventory, 2 after editing and 3 after deleting.
void TFR_Inventuren01::FrameAktualisieren(int Aktualisierungsart, int AktuelleDatensatzID)
{
    ListPageFrame::FrameAktualisieren(Aktualisierungsart, AktuelleDatensatzID);
    m_dm.PositionenOeffnen(FokussierteInventur());
    ActionsDeAktivieren();
}

void TFR_Inventuren01::ActionsDeAktivieren()
{
    ListPageFrame::ActionsDeAktivieren();
    const bool zeilen = recordCount() > 0;
    // Without rows there is no value to read; the 0 decides nothing then, because both print
    // conditions also demand rows.
    const int status = zeilen ? focusedValue(QStringLiteral("INVENTORY_STATE")).toInt() : 0;
    const bool vorschau = bool(outputHooks().ListenVorschauAnzeigen);
    ActionNeu->setEnabled(true);
    ActionBearbeiten->setEnabled(zeilen);
    ActionLoeschen->setEnabled(zeilen);
    furtherFunctionsAction()->setEnabled(zeilen);
    // The prints need the list preview of the print subsystem.
    ActionZaehllisteDrucken->setEnabled(vorschau && zeilen && (status == tisGestartet || status == tisZaehlungGestartet));
    // A booked inventory keeps its valuation list, as its editor offers it: the year's list is
    // printed after closing.
    ActionBewertungslisteDrucken->setEnabled(vorschau && zeilen && status >= tisBewertungDurchgefuehrt);
}

void TFR_Inventuren01::FrameAktivieren(bool Aktiv)
{
    ListPageFrame::FrameAktivieren(Aktiv);
    // Runs after the base class, so the actions stay disabled whatever it has set. neu() and
    // bearbeiten() use this as a lock around their editors.
    if (!Aktiv)
        for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen, ActionZaehllisteDrucken, ActionBewertungslisteDrucken,
                           furtherFunctionsAction()})
            a->setEnabled(false);
}

// The right is checked when the action runs, not when it is enabled, so the button is available to
// users without the right and they get the message.
void TFR_Inventuren01::neu()
{
    if (!rechtErteilt("xInventuren_Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    FrameAktivieren(false);
    const std::int32_t id = InventurNeu(nullptr);
    // An ID above 0 names the inventory to show after the reload; with any other result the list
    // is left as it is.
    if (id > 0)
        FrameAktualisieren(1, id);
    FrameAktivieren(true);
}

void TFR_Inventuren01::bearbeiten()
{
    if (!rechtErteilt("xInventuren_Bearbeiten")) {
        MeldungFehlendeRechte();
        return;
    }
    // Taken before the editor opens, because the reload can move the focus. On a group row this is
    // the group's first inventory.
    const std::int32_t id = FokussierteInventur();
    if (id <= 0)
        return;
    FrameAktivieren(false);
    // A negative result skips the reload; 0 and above reloads the list and its positions.
    if (InventurBearbeiten(nullptr, id) >= 0)
        FrameAktualisieren(2, id);
    FrameAktivieren(true);
    // Runs after a cancelled editor too, and brings the focus back to the inventory by its key,
    // since its row number may have changed.
    if (recordCount() > 0)
        view()->locateKey(id);
}

// Checks run from the cheapest to the final one: right, focused inventory, booked state, question.
// The database is not touched before the user has agreed.
void TFR_Inventuren01::loeschen()
{
    if (!rechtErteilt("xInventuren_Loeschen")) {
        MeldungFehlendeRechte();
        return;
    }
    const std::int32_t id = FokussierteInventur();
    if (id <= 0)
        return;
    const int status = focusedValue(QStringLiteral("INVENTORY_STATE")).toInt();
    const QString leerzeile = QStringLiteral("\n\r\n\r");
    // A booked inventory is refused before any question is asked. The message points to a new
    // inventory as the way to correct stock.
    if (status == tisGebuchtAbgeschlossen) {
        MeldungHinweis(QStringLiteral("Die ausgewählte Inventur wurde bereits abgeschlossen / gebucht, so dass eine Löschung nicht mehr "
                                      "möglich ist.")
                       + leerzeile
                       + QStringLiteral("Um Bestände zu korrigieren, können Sie erneut eine Inventur erfassen, die Ist-Bestände mit den "
                                        "aktuellen Werten vorbelegen und nur die gewünschten Werte korrigieren."));
        FokusAufDasGridSetzen();
        return;
    }
    // From tisZaehlungGestartet on, a sterner question names the advanced state; an inventory
    // before that gets the ordinary delete question.
    const bool ja = status >= tisZaehlungGestartet
                        ? FrageJaNein(QStringLiteral("Die ausgewählte Inventur befindet sich in einem fortgeschrittenen Status.") + leerzeile
                                      + QStringLiteral("Möchten Sie die Inventur wirklich löschen?"))
                              == ui::ButtonYes
                        : FrageDatenLoeschen() == ui::ButtonYes;
    if (!ja) {
        FokusAufDasGridSetzen();
        return;
    }
    // Remembered before the delete, because the reload is called with ID 0 and so has no row to
    // return to.
    const int oben = view()->topRowIndex();
    const int fokus = view()->focusedRowIndex();
    const std::uint8_t ergebnis = m_dm.InventurLoeschen(id);
    if (ergebnis == 1) {
        FrameAktualisieren(3, 0);
        // Both indexes are limited to the new last row. If the last of 10 rows is deleted, focus 9
        // becomes 8. With an empty list qMax keeps the top row at 0 instead of -1, and the focus
        // is not set at all.
        view()->setTopRowIndex(qMin(oben, qMax(0, view()->rowCount() - 1)));
        if (view()->rowCount() > 0)
            view()->setFocusedRowIndex(qMin(fokus, view()->rowCount() - 1));
        // The reload opened positions before the focus was put back, so they are matched to the
        // final row here.
        positionenZurFokuszeile();
    } else if (ergebnis == 252) {
        // InventurLoeschen also returns 252 after a database exception. Results other than 1 and
        // 252 lead to no message here.
        MeldungFehler(QStringLiteral("Beim Löschen der Inventur ist ein Fehler aufgetreten."));
    }
    FokusAufDasGridSetzen();
}

// Serves both print actions; Auswertungsart chooses the list and decides whether the state is
// changed afterwards.
void TFR_Inventuren01::listeDrucken(int Auswertungsart)
{
    if (!rechtErteilt("xInventuren_ListeDrucken")) {
        MeldungFehlendeRechte();
        return;
    }
    const auto &vorschau = outputHooks().ListenVorschauAnzeigen;
    const std::int32_t id = FokussierteInventur();
    // The actions are already disabled without a preview hook, but the hook can be empty and must
    // not be called then.
    if (!vorschau || id <= 0)
        return;
    // The list prints the inventory's positions.
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    if (!haupt)
        return;
    // A query of its own, so the print does not move the cursor of the positions grid. It lives
    // until this method ends, so the hook may use the pointer just for the duration of the call.
    db::FbQuery positionen(&haupt->IB_ConnectionMain, m_dm.transaction());
    positionen.sql() << QStringLiteral("select * from MOV_INVENTORIES_POSITIONS where INVENTORYID = :INVENTORYID order by PRODUCTID");
    positionen.param(QStringLiteral("INVENTORYID")).setInteger(id);
    positionen.open();
    vorschau(m_dm.transaction(), nullptr, &positionen, nullptr, adaInventuren, TAuswertungsArt(Auswertungsart), {id});
    // Printing the counting list moves the inventory to the next state; the valuation list leaves
    // the state alone.
    if (Auswertungsart == aaInventurZaehlliste)
        m_dm.ZaehllisteGedruckt(id);
}

// ---- unit routines

void InventurenListeVorbereiten() { seiteInventuren().prepare(); }

void InventurenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel)
{
    TFR_InventurenDM &dm = seiteInventuren().prepare();
    // The transaction is taken over just before the first frame is built. While a frame exists, a
    // further call keeps the transaction in use and ignores the new one.
    if (!seiteInventuren().frame())
        dm.useTransaction(Transaktion);
    seiteInventuren().show(Panel, [](TFR_InventurenDM &d, QWidget *p) { return new TFR_Inventuren01(d, p); });
}

void InventurenListeSchliessen()
{
    // The data module can be null when the page was never prepared. The positions query is this
    // page's addition to the list page, so it is closed here, ahead of the page itself.
    if (TFR_InventurenDM *dm = seiteInventuren().data())
        dm->IBOQueryInventurpositionen->close();
    seiteInventuren().close();
}

// Closes first, so that no positions query is still open when the holder gives up its objects.
void InventurenListeFreigeben()
{
    InventurenListeSchliessen();
    seiteInventuren().release();
}

void InventurenJahresbereichRegistrieren()
{
    // The filter needs just the years; the two dates are there because the routine demands them.
    // If it reports a failure, both years are set to 0 so that no half-filled range reaches the
    // filter.
    setzeJahresbereichErmitteln(uaInventuren, [](std::int16_t &erstes, std::int16_t &letztes) {
        QDateTime von, bis;
        if (HoleJahresBereichInventuren(erstes, letztes, von, bis, QString(), true) != 0)
            erstes = letztes = 0;
    });
}

} // namespace ferolt::processing
