/*
 * Shows the prices of one product in a grid and lets the user take one of them, switch the price
 * list or export the rows. The constructor builds the widgets, columns and menu without touching
 * data; the first showEvent calls anzeigen, which loads the stored layout and attaches the query
 * that the data module has already opened. Taking a price positions that shared query on the
 * chosen row and closes with ErgebnisUebernommen, after which the caller reads the row from the
 * query. A change of price list reopens the same query with a new parameter.
 */
#include "uFO_PreisAuswahlAnzeigen01.h"

#include "ui/grids/ListTitleBar.h"
#include "ProductQueries.h"
#include "uFO_PreisAuswahlAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/GridFensterAnsichtsAktionen.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include <filesystem>

namespace ferolt::products {

namespace {
// Serves as the window's object name and as the key under which its width is stored, so changing
// it would orphan the stored width.
const QString PreisEinstellungsname = QStringLiteral("FO_PreisAuswahlAnzeigen01");
}

TFO_PreisAuswahlAnzeigen01::TFO_PreisAuswahlAnzeigen01(TFO_PreisAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(PreisEinstellungsname);
    setWindowTitle(QStringLiteral("Bitte wählen Sie einen Preis aus..."));
    auto *layout = new QVBoxLayout(this);
    m_titel = new ListTitleBar(QString(), this);
    layout->addWidget(m_titel);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("Es werden Preise aus folgender Preisliste angezeigt: "), this));
    m_listen = new ferolt::ui::ImageComboBox(this);
    zeile->addWidget(m_listen, 1);
    layout->addLayout(zeile);
    m_grid = new grid::GridControl(this);
    m_grid->setObjectName(QStringLiteral("cxGridPreise"));
    layout->addWidget(m_grid, 1);
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    m_buttons = new contacts::TakeCancelRow(contacts::addTakeCancelRow(this, layout));

    m_view = m_grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridPreiseDBTableView"));
    m_view->setKeyFieldName(QStringLiteral("ID"));
    m_view->setFilterRowVisible(true);
    m_view->setGroupByBox(false);
    m_view->setColumnAutoWidth(true);
    m_view->filterCaseInsensitive = true;
    m_view->filterSoftCompare = true;
    // "?" stands for one character.
    m_view->filterLikePatterns = true;
    // Every price type other than purchase is treated as a sales price, which decides the column
    // titles below.
    const bool vk = m_dm.ZuVerwendenderPreistyp != pptEinkaufspreise;
    // A row's profit and its price give away the purchase price: shown only with the right to see prices.
    const bool rohertrag = vk && ProduktpreiseEinsehen();
    struct Spalte
    {
        const char *feld;
        QString titel;
        bool sichtbar;
    };
    // The hidden columns are needed too: ID finds the taken row in the query again, and CURRENCY
    // selects the format of the amounts.
    const Spalte spalten[] = {
        {"CONTACTID", vk ? QStringLiteral("Preis gilt für Kunde") : QStringLiteral("Preis gilt für Lieferant"), true},
        {"QUANTITY", QStringLiteral("Preis gilt ab"), true},
        {"PRICE_NET", vk ? QStringLiteral("VK-Preis netto") : QStringLiteral("EK-Preis netto"), true},
        {"PRICE_GROSS", vk ? QStringLiteral("VK-Preis brutto") : QStringLiteral("EK-Preis brutto"), true},
        {"DISCOUNT", QStringLiteral("Rabatt"), true},
        {"PROFIT", QStringLiteral("Rohertrag"), rohertrag},
        {"ID", QStringLiteral("ID"), false},
        {"PRICETYPE", QStringLiteral("PRICETYPE"), false},
        {"PRODUCTID", QStringLiteral("PRODUCTID"), false},
        {"PRICELISTID", QStringLiteral("PRICELISTID"), false},
        {"CURRENCY", QStringLiteral("CURRENCY"), false},
    };
    for (const Spalte &s : spalten) {
        const QString f = QString::fromLatin1(s.feld);
        // The column name is the view's name plus the field, for example
        // "cxGridPreiseDBTableViewID"; the field alone is what columnByFieldName looks for.
        grid::GridColumn *c = m_view->addColumn(m_view->name() + f, f, s.titel);
        c->setVisible(s.sichtbar);
    }
    grid::GridColumn *profit = m_view->columnByFieldName(QStringLiteral("PROFIT"));
    // Besides being hidden, the column is kept out of the customization choice, so the user cannot
    // simply switch it on.
    profit->setVisibleForCustomization(rohertrag);
    m_view->columnByFieldName(QStringLiteral("DISCOUNT"))->editor().displayFormat = QStringLiteral("0.00 %");
    // Amounts in the display format of the row's currency: a dollar price beside a euro one shows
    // its "$". A row without currency, or without the view's row, takes the basic settings' format.
    for (const char *f : {"PRICE_NET", "PRICE_GROSS", "PROFIT"}) {
        grid::GridColumn *c = m_view->columnByFieldName(QLatin1String(f));
        // This callback gets the bare value and cannot know the row's currency, so it uses the
        // basic format. The row callback below can look the currency up, even though that column
        // is hidden.
        c->editor().onGetDisplayText = [](const QVariant &wert) {
            return wert.isNull() ? QString() : detail::amountText(wert.toDouble());
        };
        c->editor().onGetRowDisplayText = [this](int row, const QVariant &wert) {
            if (wert.isNull())
                return QString();
            const QVariant waehrung = m_view->value(row, m_view->columnByFieldName(QStringLiteral("CURRENCY")));
            return waehrung.isNull() ? detail::amountText(wert.toDouble()) : detail::amountTextInCurrency(wert.toDouble(), waehrung.toInt());
        };
    }
    if (!rohertrag) {
        // A stored layout may show the column again: it reads as dashes and answers nothing.
        profit->editor().onGetDisplayText = [](const QVariant &) { return QStringLiteral("---"); };
        // Must come after the loop above, which gave PROFIT its amount callbacks. Clearing the row
        // callback leaves the dashes as the column's only text. Filtering, sorting and grouping
        // are turned off because each of them works on the real values and could reveal their
        // order or size.
        profit->editor().onGetRowDisplayText = {};
        profit->setFiltering(false);
        profit->setSorting(false);
        profit->setGrouping(false);
    }

    m_popup = new QMenu(this);
    ActionExcelExport = m_popup->addAction(QStringLiteral("Export nach MS-Excel..."));
    m_popup->addSeparator();
    auto *ansicht = new TGridFensterAnsichtsAktionen(this, m_view);
    ansicht->MenuEintraegeHinzufuegen(m_popup);
    connect(ActionExcelExport, &QAction::triggered, this, [this] { excelExportieren(); });
    m_grid->setPopupMenu(m_popup);
    // The view options, printing and the other exports come from the shared provider; the
    // grouping stays off in a pick.
    m_gridActions = std::make_unique<TGridActionsBereitstellen>(m_grid);
    EditorGridDruckOptionenSetzen(m_gridActions->gabDruckOptionen);
    m_gridActions->gabButtonAnpassungsEvent_Filterzeile = [this](TGridActionsBereitstellen *) {
        m_titel->showFilterRowState(m_view->filterRowVisible());
    };
    connect(m_popup, &QMenu::aboutToShow, this, [this, ansicht] {
        // Runs each time the menu opens, so the provider gets the grid and the export title as
        // they are at that moment.
        m_gridActions->AktualisiereGridZeiger(m_grid, m_dm.ExportTitel(), daProdukte);
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.GruppierFeld = false;
        o.Gruppierung = false;
        // The window's own spreadsheet export above names its file after the product.
        o.ExcelExport = false;
        m_gridActions->ErgaenzeMenuEintraege(o);
        ansicht->MarkenSetzen();
    });

    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_PreisAuswahlAnzeigen01::uebernehmen);
    connect(m_grid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // Double clicks on rows that hold no price, such as group rows, are ignored.
        if (m_view->rowKind(row) == grid::RowKind::Data)
            m_buttons->takeAction->trigger();
    });
    connect(m_titel->showAction(), &QAction::triggered, this, [this] {
        // The title bar is told the state read back from the view, so its display follows what the
        // view really shows.
        m_view->setFilterRowVisible(!m_view->filterRowVisible());
        m_titel->showFilterRowState(m_view->filterRowVisible());
    });
    connect(m_titel->resetAction(), &QAction::triggered, this, [this] {
        m_view->clearFilter();
        // Clearing the filter can bring rows back, so the focus is set to the first one again if
        // there is any.
        m_titel->resetAction()->setEnabled(false);
        if (m_view->rowCount() > 0)
            m_view->setFocusedRowIndex(0);
        titelSetzen();
    });
}

TFO_PreisAuswahlAnzeigen01::~TFO_PreisAuswahlAnzeigen01()
{
    // The provider was built on m_grid, so it goes first, while the grid still exists; the grid is
    // a child widget and is deleted later by the base class. m_buttons was allocated with new in
    // the constructor and has no other owner here.
    m_gridActions.reset();
    delete m_buttons;
}

QAction *TFO_PreisAuswahlAnzeigen01::uebernehmenAction() const { return m_buttons->takeAction; }
QAction *TFO_PreisAuswahlAnzeigen01::abbrechenAction() const { return m_buttons->cancelAction; }

void TFO_PreisAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Showing the window again after it was hidden must not load the layout or connect the signals
    // a second time.
    if (!m_angezeigt)
        anzeigen();
}

void TFO_PreisAuswahlAnzeigen01::anzeigen()
{
    // Set before anything else, so that a further show event during the loading does not start it
    // again.
    m_angezeigt = true;
    GridSpeicherOptionenRegistrieren(m_grid);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(m_grid, layoutDatei);
    m_dm.pub_KontaktdatenHolen();
    // The contact column shows the contact's name; -1 is the row for every contact.
    grid::GridColumn *kontakt = m_view->columnByFieldName(QStringLiteral("CONTACTID"));
    kontakt->setEditorKind(grid::EditorKind::LookupComboBox);
    kontakt->editor().lookupItems.clear();
    // The query has just been reopened, so the loop starts at its first contact. The items are
    // cleared beforehand and map the contact's ID to NAME1; a price with CONTACTID -1 thus shows
    // the NAME1 stored for contact -1.
    for (db::FbQuery &k = *m_dm.IBOQueryBAS_CONTACTS; !k.eof(); k.next())
        kontakt->editor().lookupItems.push_back({k.field(QStringLiteral("ID")).asInteger(), k.field(QStringLiteral("NAME1")).asString()});

    // Data, standard settings and sorting are set up inside one update block, so the view is
    // brought up to date once at endUpdate and not after each step.
    m_view->beginUpdate();
    m_model->setDataSet(m_dm.IBOQueryPreis.get());
    m_view->setDataModel(m_model);
    connect(m_view, &grid::GridView::rowsChanged, this, &TFO_PreisAuswahlAnzeigen01::uebernehmenAktualisieren);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFO_PreisAuswahlAnzeigen01::uebernehmenAktualisieren);
    connect(m_view, &grid::GridView::filterChanged, this, [this] {
        // Resetting is possible only while a filter text exists.
        m_titel->resetAction()->setEnabled(!m_view->filterText().isEmpty());
        titelSetzen();
    });
    m_model->open();
    GridStandardEinstellungenSetzen(m_grid, nullptr);
    GridServerSortierungEinrichten(m_grid, QStringLiteral("BAS_PRODUCTS_PRICES"));
    m_view->endUpdate();

    if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
        ferolt::ui::PickItemList items;
        QString gesucht;
        l->ksdPreislisten.ComboboxFuellen(items, m_dm.ZuVerwendenderPreistyp, false, gesucht, m_dm.ZuVerwendendePreislistenID, false);
        ferolt::ui::PickItemList ueber0;
        // Only real price lists may be chosen, so entries with an ID of 0 or below are dropped. Of
        // the values -1, 0 and 4, just 4 remains.
        for (const ferolt::ui::PickItem &i : items.items())
            if (i.value.toInt() > 0)
                ueber0.add(i);
        m_listen->setItems(ueber0);
    }
    // The current list is selected before the signal is connected; in the other order, this
    // preselection would already call listeGewechselt and query the prices again.
    m_listen->setValue(m_dm.ZuVerwendendePreislistenID);
    connect(m_listen, &QComboBox::currentIndexChanged, this, &TFO_PreisAuswahlAnzeigen01::listeGewechselt);
    m_titel->showFilterRowState(m_view->filterRowVisible());
    titelSetzen();
    if (m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    uebernehmenAktualisieren();
    m_grid->setFocus();
}

void TFO_PreisAuswahlAnzeigen01::titelSetzen()
{
    // Both values are filled in by one arg call, so a "%2" inside the product's description is
    // shown as it is and not replaced by the number.
    m_titel->title()->setText(QStringLiteral("Preise für: %1 (%2)").arg(m_dm.ZuVerwendendesProdukt, m_dm.ZuVerwendendeProduktNummer));
}

void TFO_PreisAuswahlAnzeigen01::listeGewechselt()
{
    const int liste = m_listen->value().toInt();
    // With no valid entry selected the value converts to 0, and the prices shown so far stay.
    if (liste <= 0)
        return;
    m_view->beginUpdate();
    m_dm.ZuVerwendendePreislistenID = liste;
    m_model->close();
    // Only the list changes; PRODUCTID keeps the value PreiseOeffnen gave it. The parameter is set
    // while the model is closed and takes effect with the open that follows.
    m_dm.IBOQueryPreis->param(QStringLiteral("PRICELISTID")).setInteger(liste);
    m_model->open();
    m_view->endUpdate();
    if (m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    // The focus may have moved or the new list may be empty, so the take action is judged again.
    uebernehmenAktualisieren();
}

void TFO_PreisAuswahlAnzeigen01::uebernehmenAktualisieren()
{
    m_buttons->takeAction->setEnabled(contacts::uebernehmenMoeglich(m_view));
}

void TFO_PreisAuswahlAnzeigen01::uebernehmen()
{
    // Checked here again because a double click triggers the action too, not just the button.
    if (!contacts::uebernehmenMoeglich(m_view))
        return;
    const int row = m_view->focusedRowIndex();
    grid::GridColumn *id = m_view->columnByFieldName(QStringLiteral("ID"));
    // The grid may be sorted or filtered, so its row index says nothing about the query's
    // position. The query is moved by the price's ID instead, because PreisAuswaehlen reads its
    // current row after the window closes. If the ID is not found, the window stays open.
    if (row < 0 || !m_dm.IBOQueryPreis->locate(QStringLiteral("ID"), m_view->value(row, id)))
        return;
    done(contacts::ErgebnisUebernommen);
}

void TFO_PreisAuswahlAnzeigen01::done(int result)
{
    // Width and grid layout are stored for every result, so they are kept after a cancelled choice
    // as well. This happens before the base class closes the window.
    FormEinstellungWertSchreiben(PreisEinstellungsname, QStringLiteral("cxPropertiesStorePreisAuswahl"), QStringLiteral("Width"),
                                 QString::number(width()));
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(m_grid, layoutDatei);
    FeroltForm::done(result);
}

QString TFO_PreisAuswahlAnzeigen01::excelExportieren()
{
    const TGlobal *g = Global();
    const QString ordner = g && g->glPfade ? g->glPfade->pfFrontend : QString();
    // Without a front-end folder there is no target, and the empty path tells the caller that
    // nothing was written.
    if (ordner.isEmpty())
        return {};
    // The product's description is outside input: it may name no folder, device or hidden file.
    const QString ziel = QDir(ordner).filePath(sichererExportDateiname(m_dm.ExportTitel()));
    // The export goes to a temporary file first. It lies in the target's folder, so that the later
    // rename stays on one file system, and carries the window's address, so that two open windows
    // do not write to the same file.
    const QString teil = QDir(ordner).filePath(QStringLiteral(".export-%1.xls").arg(quintptr(this)));
    // A leftover of the same name must go, or the existence test below would take it for a
    // successful export.
    QFile::remove(teil);
    const GridAktionsDienste &d = gridAktionsDienste();
    // An export function registered in the services takes precedence over the built-in one.
    if (d.excelExport)
        d.excelExport(m_grid, teil);
    else
        GridNachExcelExportieren(m_grid, teil, daProdukte);
    if (!QFile::exists(teil))
        return {};
    std::error_code fehler;
    // Replaces an older export in one step; a reader never sees half a file.
    std::filesystem::rename(teil.toStdString(), ziel.toStdString(), fehler);
    // If the rename fails, for example because the target is locked, the temporary file is removed
    // and an older export keeps its place.
    if (fehler) {
        QFile::remove(teil);
        return {};
    }
    return ziel;
}

} // namespace ferolt::products
