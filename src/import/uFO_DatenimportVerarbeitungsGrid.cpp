// The processing grid of the import wizard: the staged rows of the kind of the current kind tab,
// one view per staging table, with the filter-row actions of its menu.

#include "uFO_DatenimportNeuBearbeiten01.h"

#include "uFO_DatenimportNeuBearbeitenDM.h"
#include "uFR_DatenimportDublettenNummernkreis.h"
#include "uUN_Datenimport.h"
#include "uUN_Datenverarbeitung.h"
#include "uUN_ImportTabellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridViewEvents.h"

#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// From this many staged rows the view reads them in a buffer and the database sorts and filters.
constexpr int GridModusAbAnzahl = 500;
// Rows held at a time in grid mode: with 499 staged rows the view works without the buffer, with
// 500 it works through one of 100.
constexpr int GridModusPuffer = 100;

} // namespace

// Builds the grid before any kind is chosen: five empty views, the one data model they share and
// the filter-row menu. Columns and rows come later from VerarbeitungsGridVorbereiten. The panel
// must already have its layout, and the splitter and the option pages must exist.
void TFO_DatenimportNeuBearbeiten01::verarbeitungsGridEinrichten()
{
    cxGridDatenverarbeitung = new grid::GridControl(PanelGridDatenverarbeitung);
    cxGridDatenverarbeitung->setObjectName(QStringLiteral("cxGridDatenverarbeitung"));
    PanelGridDatenverarbeitung->layout()->addWidget(cxGridDatenverarbeitung);
    // The option pages keep the height their controls need; the grid takes what is left.
    RzPageControlDatenverarbeitung->setMinimumHeight(250);
    SplitterDatenverarbeitung->setStretchFactor(0, 0);
    SplitterDatenverarbeitung->setStretchFactor(1, 1);
    // Addresses of the member pointers, in the same order as namen: index 2 creates the view whose
    // name ends in Anschriften and stores it in cxGridDatenverarbeitungDBTableViewAnschriften. A
    // change to one list needs the same change in the other.
    grid::GridView **views[] = {&cxGridDatenverarbeitungDBTableViewKunden, &cxGridDatenverarbeitungDBTableViewAnsprechpartner,
                                &cxGridDatenverarbeitungDBTableViewAnschriften, &cxGridDatenverarbeitungDBTableViewProdukte,
                                &cxGridDatenverarbeitungDBTableViewPreise};
    const char *const namen[] = {"Kunden", "Ansprechpartner", "Anschriften", "Produkte", "Preise"};
    for (int i = 0; i < 5; ++i) {
        grid::GridView *v = cxGridDatenverarbeitung->addView(
            grid::ViewKind::DBTable, QStringLiteral("cxGridDatenverarbeitungDBTableView") + QLatin1String(namen[i]));
        v->setProperty("Tag", 0);
        // The view is captured by value, since the loop variable is gone when the signal arrives.
        // A filter change in a view that is not the current one must not touch the reset action,
        // which speaks for the current view only.
        connect(v, &grid::GridView::filterChanged, this, [this, v] {
            if (v == AktuellerView)
                FilterGeaendert();
        });
        *views[i] = v;
    }
    DataSourceDatenverarbeitung = new grid::DatasetModel(this);
    DataSourceDatenverarbeitung->setObjectName(QStringLiteral("DataSourceDatenverarbeitung"));

    ActionFilterzeile = new QAction(QStringLiteral("Filterzeile..."), this);
    ActionFilterzeileZuruecksetzen = new QAction(QStringLiteral("...zurücksetzen"), this);
    ActionFilterzeileZuruecksetzen->setEnabled(false);
    addAction(ActionFilterzeile);
    addAction(ActionFilterzeileZuruecksetzen);
    PopupMenuDatenverarbeitung = new QMenu(this);
    MenuItemFilterzeileAnzeigen = PopupMenuDatenverarbeitung->addAction(ActionFilterzeile->text());
    MenuItemFilterzeileAnzeigen->setCheckable(true);
    // The menu item is a separate checkable action that passes its click on. The click toggles its
    // mark by itself; the handler of ActionFilterzeile then sets the mark from the view, so both
    // agree even when the action is triggered without the menu.
    connect(MenuItemFilterzeileAnzeigen, &QAction::triggered, ActionFilterzeile, &QAction::trigger);
    PopupMenuDatenverarbeitung->addAction(ActionFilterzeileZuruecksetzen);
    cxGridDatenverarbeitung->setPopupMenu(PopupMenuDatenverarbeitung);

    connect(ActionFilterzeile, &QAction::triggered, this, [this] {
        if (!AktuellerView)
            return;
        AktuellerView->setCustomizationFormVisible(false);
        AktuellerView->setFilterRowVisible(!AktuellerView->filterRowVisible());
        MenuItemFilterzeileAnzeigen->setChecked(AktuellerView->filterRowVisible());
    });
    connect(ActionFilterzeileZuruecksetzen, &QAction::triggered, this, [this] {
        if (!AktuellerView)
            return;
        AktuellerView->setCustomizationFormVisible(false);
        {
            HourglassCursor sanduhr;
            AktuellerView->beginUpdate();
            AktuellerView->clearFilter();
            AktuellerView->endUpdate();
            ActionFilterzeileZuruecksetzen->setEnabled(false);
        }
        // Rows the filter had hidden are back, so the focus starts again at the first; an empty
        // view has no row 0 to focus.
        if (AktuellerView->rowCount() > 0)
            AktuellerView->setFocusedRowIndex(0);
        GruppenAufklappen();
    });
}

grid::GridView *TFO_DatenimportNeuBearbeiten01::VerarbeitungsView(TImportDatenArt Art) const
{
    // idaKunden and idaLieferanten share one view, and so do idaEKPreise and idaVKPreise; each
    // pair thus shares columns and Tag as well.
    switch (Art) {
    case idaKunden:
    case idaLieferanten: return cxGridDatenverarbeitungDBTableViewKunden;
    case idaAnsprechpartner: return cxGridDatenverarbeitungDBTableViewAnsprechpartner;
    case idaAnschriften: return cxGridDatenverarbeitungDBTableViewAnschriften;
    case idaProdukte: return cxGridDatenverarbeitungDBTableViewProdukte;
    case idaEKPreise:
    case idaVKPreise: return cxGridDatenverarbeitungDBTableViewPreise;
    default: return nullptr;
    }
}

void TFO_DatenimportNeuBearbeiten01::verarbeitungsSpaltenAnlegen(grid::GridView *View, TImportDatenArt Art)
{
    // A view that has columns keeps them, so repeated calls from VerarbeitungsSpalte and
    // VerarbeitungsGridVorbereiten do not double them.
    if (!View || View->columnCount() > 0)
        return;
    // One column per staging column in the order of "select *": the processing object addresses
    // them by that index.
    const QString tabelle = ImportTabellenNamen(Art).ImportTabelle;
    for (const auto &[name, typ] : DeklarierteSpaltenTypen(m_dm.ZuVerwendendeTransaktion, tabelle))
        View->addColumn(View->name() + name, name, name);
    // A row the run left out says so in its mode column, with the reason the run found.
    grid::GridColumn *modus = View->columnByFieldName(QStringLiteral("IMPORT_MODE"));
    grid::GridColumn *id = View->columnByFieldName(QStringLiteral("ID"));
    if (!modus || !id)
        return;
    // Only the display text changes, the stored mode stays as it is. The processing object is
    // fetched each time the text is asked for, not captured, because it may not exist yet when the
    // columns are made; without it or without a reason the text is just "Nicht importiert".
    modus->editor().onGetRowDisplayText = [this, View, modus, id, Art](int row, const QVariant &wert) {
        if (wert.toInt() != int(imVerwerfen))
            return modus->displayText(wert);
        const TVerarbeitungsVorgang *p = lauf().dimpVerarbeitungsVorgang();
        const QString grund = p ? p->Abweisungsgrund(Art, View->value(row, id).toLongLong()) : QString();
        return grund.isEmpty() ? QStringLiteral("Nicht importiert") : QStringLiteral("Nicht importiert: ") + grund;
    };
}

grid::GridColumn *TFO_DatenimportNeuBearbeiten01::VerarbeitungsSpalte(TImportDatenArt Art, const QString &FeldName)
{
    grid::GridView *v = VerarbeitungsView(Art);
    if (!v)
        return nullptr;
    // May run before the view is first prepared. The Tag stays 0 then, so the later first
    // preparation still does its setup and finds the columns in place.
    verarbeitungsSpaltenAnlegen(v, Art);
    return v->columnByFieldName(FeldName);
}

// The order matters: columns first, then the processing object's column setup, then mode, data set
// and model, and the width fitting last, once the rows are attached. Without a processing object
// nothing happens.
void TFO_DatenimportNeuBearbeiten01::VerarbeitungsGridVorbereiten()
{
    TVerarbeitungsVorgang *p = lauf().dimpVerarbeitungsVorgang();
    if (!p)
        return;
    const TImportDatenArt art = ImportDatenArtDerSeite();
    if (art == idaKeineAngabe)
        AktuellerView = nullptr;
    else if (grid::GridView *v = VerarbeitungsView(art))
        AktuellerView = v;
    // Prospects, general contacts and web orders have no view of their own: the last one stays.
    if (!AktuellerView || !VerarbeitungsView(art))
        return;
    grid::GridView *view = AktuellerView;
    cxGridDatenverarbeitung->setActiveView(view);
    const QString schritt = QStringLiteral("Zieltabelle erstellen...");
    FortschrittsAnzeigeLauf fortschritt(p->vervVisuelleVerarbeitung, QStringLiteral("Datenverarbeitung"), schritt);
    // Tag becomes 1 only at the very end: if an error leaves the method earlier, the next call
    // repeats the setup, and the check in verarbeitungsSpaltenAnlegen keeps it from adding columns
    // twice.
    const bool ersteMal = view->property("Tag").toInt() == 0;
    if (ersteMal)
        verarbeitungsSpaltenAnlegen(view, art);
    // The cast is unchecked: slot 0 must hold a TDublettenoptionenSeite, and it must be filled
    // before this runs.
    auto *dubletten = static_cast<TDublettenoptionenSeite *>(Optionsseiten[0].get());
    p->GridviewUndCheckListBoxSpaltenSetzen(view, ersteMal, &dubletten->Dublettenfelder, art);
    if (fortschritt.sichtbar())
        FortschrittsAnzeigeAktualisieren(schritt, true, 0);

    view->beginUpdate();
    // If reading the data throws, the guard lifts the update lock; on the normal path it has been
    // lifted by then, and the updating() test prevents a second endUpdate.
    const auto ende = qScopeGuard([view] {
        if (view->updating())
            view->endUpdate();
    });
    // A missing data set counts as fewer than 500 rows and is still handed to the model, so the
    // rows of the previous kind do not stay attached.
    db::FbQuery *daten = p->DatenmengeZuImportDatenArt(art);
    const bool gridModus = daten && daten->recordCount() >= GridModusAbAnzahl;
    // The mode before the rows are read: in grid mode only the buffer is.
    DataSourceDatenverarbeitung->setGridMode(gridModus);
    DataSourceDatenverarbeitung->setBufferCount(GridModusPuffer);
    DataSourceDatenverarbeitung->setDataSet(daten);
    view->setDataModel(DataSourceDatenverarbeitung);
    view->setGridMode(gridModus);
    view->setGridModeBufferCount(gridModus ? GridModusPuffer : 0);
    TGridViewEreignisse &ereignisse = glGridViewEreignisse();
    view->onKeyDown = [&ereignisse](grid::GridView *v, int taste, Qt::KeyboardModifiers umschalt) {
        ereignisse.cxGridViewKeyDownGrouping(v, taste, umschalt);
    };
    GridStandardEinstellungenSetzen(cxGridDatenverarbeitung, nullptr);
    MenuItemFilterzeileAnzeigen->setChecked(view->filterRowVisible());
    GruppenAufklappen();
    view->endUpdate();
    if (fortschritt.sichtbar())
        FortschrittsAnzeigeAktualisieren(schritt, true, 0);
    if (ersteMal) {
        SpaltenbreitenAnpassen();
        view->setProperty("Tag", 1);
    }
}

void TFO_DatenimportNeuBearbeiten01::SpaltenbreitenAnpassen()
{
    if (!AktuellerView)
        return;
    AktuellerView->beginUpdate();
    cxGridDatenverarbeitung->applyBestFit();
    AktuellerView->endUpdate();
}

void TFO_DatenimportNeuBearbeiten01::GruppenAufklappen()
{
    if (AktuellerView && AktuellerView->grouped())
        AktuellerView->expandAll();
}

void TFO_DatenimportNeuBearbeiten01::FilterGeaendert()
{
    if (!AktuellerView)
        return;
    // An empty filter text means there is nothing to reset; the filterChanged signal of the
    // current view leads here, so the action follows setting and clearing alike.
    ActionFilterzeileZuruecksetzen->setEnabled(!AktuellerView->filterText().isEmpty());
    GruppenAufklappen();
    AktuellerView->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
}
