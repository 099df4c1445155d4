/*
 * Runs the search for a place in SYS_POSTALCODES and writes the chosen row into the caller's
 * variables. OrtUndPLZSuchen puts the search values into the data module, opens a query narrowed
 * by them and shows the window on that query. Two stages of narrowing exist: the SQL conditions
 * hold until a search control reacts for the first time, then the query is reopened whole and the
 * grid view filters it. Window and caller share the one query: taking a row moves its cursor
 * there, and the caller reads the fields from it once the window is gone.
 */
#include "uFO_OrteUndPLZListeAnzeigen01.h"

#include "PickerWindowParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

const lookups::LookupLists *listenOrteUndPLZListeAnzeigen() { return lookups::LookupLists::current(); }

// The region of the regions list, in the installation's language slot.
bool regionZuID(db::FbTransaction *t, std::int32_t id, lookups::TBundesland &region)
{
    // Only a result of exactly 1 counts as found. An ID of 0 or below, or a program state without
    // lookup lists, gives false, and callers then leave the region out of the search.
    const lookups::LookupLists *l = listenOrteUndPLZListeAnzeigen();
    return id > 0 && l && l->ksdBundeslaender.RegiondatenZuIDHolen(t, id, region, spDeutsch) == 1;
}

// A null value and a blank one both come back as an empty string, so callers need just one test
// for "nothing chosen".
QString wertTextOrteUndPLZListeAnzeigen(const ferolt::ui::ImageComboBox *box)
{
    const QVariant v = box->value();
    return v.isNull() ? QString() : v.toString().trimmed();
}

} // namespace

// 0 stands for every kind of miss (no ID, no lists, unknown ID), which is why Oeffnen adds the
// region condition only for values above 0.
int regionCodeZuID(db::FbTransaction *Transaktion, std::int32_t RegionID)
{
    lookups::TBundesland region;
    return regionZuID(Transaktion, RegionID, region) ? region.blCode : 0;
}

// With a caller's transaction the query runs on the main connection inside it and sees what that
// transaction sees. Without one, pickerTransaction supplies a transaction that this object owns in
// m_eigene. ZuVerwendendeTransaktion points to the one in use either way, so the other methods
// need not tell the cases apart.
TFO_OrteUndPLZListeAnzeigenDM::TFO_OrteUndPLZListeAnzeigenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("FO_OrteUndPLZListeAnzeigenDM"));
    db::FbConnection *connection = nullptr;
    if (Transaktion) {
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        if (!dm)
            throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
        connection = &dm->IB_ConnectionMain;
        ZuVerwendendeTransaktion = Transaktion;
    } else {
        m_eigene = pickerTransaction(connection);
        ZuVerwendendeTransaktion = m_eigene.get();
    }
    m_query = std::make_unique<db::FbQuery>(connection, ZuVerwendendeTransaktion);
    m_query->setObjectName(QStringLiteral("IBOQueryOrte"));
    m_query->setReadOnly(true);
}

TFO_OrteUndPLZListeAnzeigenDM::~TFO_OrteUndPLZListeAnzeigenDM()
{
    // The query goes first because it works on the transaction ended below. Only the module's own
    // transaction is rolled back; the caller's stays open for the caller to finish.
    m_query.reset();
    if (m_eigene && m_eigene->isActive())
        m_eigene->rollback();
}

// The statement is put together first and the parameters are set afterwards, under the same
// conditions, because a parameter exists only if its clause was added. With country "D" and
// postcode "80" the where part reads "(ID > 0) and (ZIPCODE like :ZIPCODE) and (COUNTRY =
// :COUNTRY)", with ZIPCODE set to "80%".
void TFO_OrteUndPLZListeAnzeigenDM::Oeffnen()
{
    db::FbQuery &q = *m_query;
    q.close();
    q.sql().clear();
    // The fixed condition on ID lets each optional clause begin with "and", whichever of them are
    // present.
    q.sql() << QStringLiteral("select ID, COUNTRY, ZIPCODE, CITY, CITY_EXTRANAME, REGION ") << QStringLiteral("from SYS_POSTALCODES ")
            << QStringLiteral("where (ID > 0) ");
    // The search values are parameters; only the "%" is added here.
    const int region = RegionSuchWertVorhanden ? regionCodeZuID(ZuVerwendendeTransaktion, SuchWertRegionCode) : 0;
    if (OrtSuchBegriffVorhanden)
        q.sql() << QStringLiteral("and (CITY like :CITY) ");
    if (PLZSuchBegriffVorhanden)
        q.sql() << QStringLiteral("and (ZIPCODE like :ZIPCODE) ");
    if (LandSuchBegriffVorhanden)
        q.sql() << QStringLiteral("and (COUNTRY = :COUNTRY) ");
    if (region > 0)
        q.sql() << QStringLiteral("and (REGION = :REGION) ");
    q.sql() << QStringLiteral("order by COUNTRY, CITY");
    // A city matches anywhere in the name, a postcode only from its start: "burg" finds "Hamburg",
    // while "80" finds "80331" but not "18055".
    if (OrtSuchBegriffVorhanden)
        q.param(QStringLiteral("CITY")).setString(QLatin1Char('%') + SuchBegriffOrt + QLatin1Char('%'));
    if (PLZSuchBegriffVorhanden)
        q.param(QStringLiteral("ZIPCODE")).setString(SuchBegriffPLZ + QLatin1Char('%'));
    if (LandSuchBegriffVorhanden)
        q.param(QStringLiteral("COUNTRY")).setString(SuchBegriffLand);
    if (region > 0)
        q.param(QStringLiteral("REGION")).setInteger(region);
    // The resolved region code counts here, not RegionSuchWertVorhanden: a region ID that cannot
    // be resolved adds no clause, so the query already holds every place and needs no reload
    // later.
    m_eingeschraenkt = OrtSuchBegriffVorhanden || PLZSuchBegriffVorhanden || LandSuchBegriffVorhanden || region > 0;
    q.open();
}

bool TFO_OrteUndPLZListeAnzeigenDM::OrteVorhanden()
{
    // A query of its own on the same transaction leaves the statement and the cursor of m_query
    // untouched. One row is enough for the answer, hence "first 1".
    db::FbQuery q(m_query->connection(), ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select first 1 ID from SYS_POSTALCODES where (ID > 0)");
    q.open();
    return !q.eof();
}

// Costs a reload at most once per Oeffnen, since later calls end at the flag. Columns and order
// are those of Oeffnen, so the grid columns still find their fields.
bool TFO_OrteUndPLZListeAnzeigenDM::EinschraenkungAufheben()
{
    if (!m_eingeschraenkt)
        return false;
    db::FbQuery &q = *m_query;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select ID, COUNTRY, ZIPCODE, CITY, CITY_EXTRANAME, REGION ") << QStringLiteral("from SYS_POSTALCODES ")
            << QStringLiteral("where (ID > 0) ") << QStringLiteral("order by COUNTRY, CITY");
    q.open();
    // Cleared only after the open has succeeded; if it throws, the flag stays set and the next
    // call tries again.
    m_eingeschraenkt = false;
    return true;
}

// Builds the controls and connects them but binds no data; that waits for the first showEvent. The
// data module is kept by reference and has to outlive the window.
TFO_OrteUndPLZListeAnzeigen01::TFO_OrteUndPLZListeAnzeigen01(TFO_OrteUndPLZListeAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_OrteUndPLZListeAnzeigen01"));
    setWindowTitle(QStringLiteral("Ort / PLZ Suche"));
    setProperty("HelpContext", 100);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Suchen nach"), this);
    auto *form = new QFormLayout(gruppe);
    m_land = new ferolt::ui::ImageComboBox(gruppe);
    m_plz = new QLineEdit(gruppe);
    m_ort = new QLineEdit(gruppe);
    m_region = new ferolt::ui::ImageComboBox(gruppe);
    form->addRow(QStringLiteral("Land:"), m_land);
    form->addRow(QStringLiteral("PLZ:"), m_plz);
    form->addRow(QStringLiteral("Ort:"), m_ort);
    form->addRow(QStringLiteral("Bundesland / Region:"), m_region);
    m_link = new QLabel(QStringLiteral("<a href=\"#\">zurücksetzen</a>"), gruppe);
    form->addRow(QString(), m_link);
    layout->addWidget(gruppe);

    m_grid = new grid::GridControl(this);
    layout->addWidget(m_grid, 1);
    m_model = new grid::DatasetModel(this);
    m_view = m_grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDBTableViewOrte"));
    m_view->setKeyFieldName(QStringLiteral("ID"));
    struct Spalte
    {
        const char *feld, *titel;
        bool sichtbar;
    };
    // ID and REGION are hidden and kept out of the column customization, yet they must stay in the
    // table: uebernehmen reads the row's ID through the view, and SuchfilterAnwenden filters on
    // REGION.
    static const Spalte spalten[] = {{"COUNTRY", "Land", true}, {"ZIPCODE", "PLZ", true}, {"CITY", "Ort", true},
                                     {"CITY_EXTRANAME", "Ortszusatz", true}, {"ID", "ID", false}, {"REGION", "REGION", false}};
    for (const Spalte &s : spalten) {
        grid::GridColumn *c = m_view->addColumn(m_view->name() + QLatin1String(s.feld), QLatin1String(s.feld), QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(s.sichtbar);
    }
    // The search controls are the only source of the filter, because SuchfilterAnwenden clears and
    // rebuilds it on each run. The "%" patterns it sets depend on the like matching switched on
    // here.
    m_view->setFilterRowVisible(false);
    m_view->setColumnFiltering(false);
    m_view->filterCaseInsensitive = true;
    m_view->filterLikePatterns = true;

    m_zuruecksetzen = new QAction(QStringLiteral("Zurücksetzen"), this);
    m_zuruecksetzen->setEnabled(false);
    addAction(m_zuruecksetzen);
    connect(m_zuruecksetzen, &QAction::triggered, this, &TFO_OrteUndPLZListeAnzeigen01::AllesZuruecksetzen);
    // The link follows the action, so code elsewhere switches only m_zuruecksetzen.
    connect(m_zuruecksetzen, &QAction::changed, this, [this] { m_link->setEnabled(m_zuruecksetzen->isEnabled()); });
    connect(m_link, &QLabel::linkActivated, m_zuruecksetzen, &QAction::trigger);
    // Needed once by hand: the action was disabled before the connection above existed, so that
    // change never reached the link.
    m_link->setEnabled(false);

    m_buttons = new TakeCancelRow(addTakeCancelRow(this, layout));
    // Enter in the grid or in a search edit takes the focused place over (the grid and the edits
    // leave Enter to the dialog); a disabled button, as with an empty list, does nothing.
    m_buttons->takeButton->setDefault(true);
    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_OrteUndPLZListeAnzeigen01::uebernehmen);
    // Group or other non-data rows are ignored. Going through the action gives the double click
    // the same path as the button.
    connect(m_grid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (m_view->rowKind(row) == grid::RowKind::Data)
            m_buttons->takeAction->trigger();
    });
    // textEdited and activated fire on the user's input only, so setText or setCurrentIndex in
    // this class does not start a search through them.
    connect(m_plz, &QLineEdit::textEdited, this, &TFO_OrteUndPLZListeAnzeigen01::SuchfilterAnwenden);
    connect(m_ort, &QLineEdit::textEdited, this, &TFO_OrteUndPLZListeAnzeigen01::SuchfilterAnwenden);
    connect(m_land, &QComboBox::activated, this, &TFO_OrteUndPLZListeAnzeigen01::LandGeaendert);
    connect(m_region, &QComboBox::activated, this, &TFO_OrteUndPLZListeAnzeigen01::RegionGeaendert);

    m_popup = new QMenu(this);
    m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    m_grid->setPopupMenu(m_popup);
    m_gridActions = std::make_unique<TGridActionsBereitstellen>(m_grid);
    connect(m_popup, &QMenu::aboutToShow, this, &TFO_OrteUndPLZListeAnzeigen01::GridMenuAufbauen);

    // Size and columns as the user left them; the program's window registration uses the same store.
    resize(640, 520);
    setProperty("formStatusVariante", int(fsvvCxPropertiesStore));
    m_store = std::make_unique<FormGeometryStore>(this);
    // Without a logged-on user's folder nothing is restored or stored (never the working folder).
    if (!formStorageLocation().folder.isEmpty())
        FormEinstellungenWiederherstellen(m_store.get(), objectName());
    // The stored layout comes last, when all columns it can apply to have been added.
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(m_grid, layoutDatei);
}

TFO_OrteUndPLZListeAnzeigen01::~TFO_OrteUndPLZListeAnzeigen01()
{
    // The child widgets still exist in the destructor body, so the grid can be saved here. An
    // exception leaving a destructor would end the program, hence the catch for everything.
    try {
        if (!formStorageLocation().folder.isEmpty())
            FormEinstellungenSpeichern(m_store.get(), objectName());
        const QString layoutDatei = listLayoutFile(this);
        if (!layoutDatei.isEmpty())
            GridLayoutSpeichern(m_grid, layoutDatei);
    } catch (...) {
        // Settings that cannot be written never stop the close.
    }
    // The helper was created on m_grid and is released while the grid, a child deleted later by
    // the base class, is still alive.
    m_gridActions.reset();
    delete m_buttons;
}

// Runs each time the menu is about to open. All view options are switched on first and those this
// list does not have are then taken out, so an option added to the set later would appear here by
// itself.
void TFO_OrteUndPLZListeAnzeigen01::GridMenuAufbauen()
{
    // No data kind: print and export rights are those the grid actions give a list without one.
    m_gridActions->AktualisiereGridZeiger(m_grid, QStringLiteral("Orte und Postleitzahlen"), daKeineAngabe);
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleAktivieren(o);
    o.FilterZeile = false;
    // The list has no grouping box.
    o.GruppierFeld = false;
    o.Gruppierung = false;
    DialogGridDruckOptionenSetzen(m_gridActions->gabDruckOptionen);
    m_gridActions->ErgaenzeMenuEintraege(o);
}

QAction *TFO_OrteUndPLZListeAnzeigen01::Uebernehmen() const { return m_buttons->takeAction; }

void TFO_OrteUndPLZListeAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Data and start values are set on the first showing only; when the window is shown again, the
    // user's input stays.
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    // A reaction during the filling would run SuchfilterAnwenden, which lifts the narrowing and
    // loads the whole table before the user has changed anything.
    m_reaktionenAus = true;
    m_model->setDataSet(&m_dm.IBOQueryOrte());
    m_view->setDataModel(m_model);
    GridSpeicherOptionenRegistrieren(m_grid);
    if (const lookups::LookupLists *l = listenOrteUndPLZListeAnzeigen()) {
        ferolt::ui::PickItemList items;
        QString gesucht;
        l->ksdLaender.ComboboxFuellen(items, gesucht, 0, false, false);
        m_land->setItems(items);
    }
    // A country that is not in the list leaves the box without a choice. This has to precede
    // RegionenFuellen, which offers the regions for the country selected here.
    if (m_dm.SuchBegriffLand.isEmpty() || !m_land->setValue(m_dm.SuchBegriffLand))
        m_land->setCurrentIndex(-1);
    RegionenFuellen();
    // SuchWertRegionCode carries the region's list ID, not its code, and the box works with IDs as
    // well.
    if (m_dm.SuchWertRegionCode > 0 && m_region->isEnabled())
        m_region->setValue(m_dm.SuchWertRegionCode);
    else
        m_region->setCurrentIndex(-1);
    m_plz->setText(m_dm.SuchBegriffPLZ);
    m_ort->setText(m_dm.SuchBegriffOrt);
    m_reaktionenAus = false;
    // The focus on the first row lets Enter take the top hit at once; with no rows the take action
    // is disabled.
    DatenVorhanden = m_view->recordCount() > 0;
    m_buttons->takeAction->setEnabled(DatenVorhanden);
    if (DatenVorhanden)
        m_view->setFocusedRowIndex(0);
}

// Offers the regions of the selected country and always drops the previous choice, so callers that
// want to keep or set a region must do so afterwards.
void TFO_OrteUndPLZListeAnzeigen01::RegionenFuellen()
{
    ferolt::ui::PickItemList items;
    if (const lookups::LookupLists *l = listenOrteUndPLZListeAnzeigen()) {
        QString gesucht;
        l->ksdBundeslaender.ComboboxFuellen(items, gesucht, 0, wertTextOrteUndPLZListeAnzeigen(m_land));
    }
    m_region->setItems(items);
    m_region->setCurrentIndex(-1);
    // Two entries or fewer leave the box disabled; from three on it can be used.
    m_region->setEnabled(items.count() > 2);
}

// Builds the whole filter anew from the current state of the controls instead of changing single
// conditions, so the order in which the user made the changes does not matter.
void TFO_OrteUndPLZListeAnzeigen01::SuchfilterAnwenden()
{
    if (m_reaktionenAus)
        return;
    m_view->beginUpdate();
    m_view->clearFilter();
    bool cursor = false;
    if (m_dm.IstEingeschraenkt()) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        cursor = true;
        // The model reads the reopened query itself; a second read would start at its end.
        m_dm.EinschraenkungAufheben();
    }
    const auto setze = [this](const char *feld, const QString &wert) {
        m_view->setFilterValue(m_view->columnByFieldName(QLatin1String(feld)), wert);
    };
    // Text in a disabled edit is ignored even though it stays visible. Postcode "80" and city
    // "münch" become "80%" and "%münch%", the same matching as in Oeffnen.
    if (m_plz->isEnabled() && !m_plz->text().trimmed().isEmpty())
        setze("ZIPCODE", m_plz->text().trimmed() + QLatin1Char('%'));
    if (m_ort->isEnabled() && !m_ort->text().trimmed().isEmpty())
        setze("CITY", QLatin1Char('%') + m_ort->text().trimmed() + QLatin1Char('%'));
    if (!wertTextOrteUndPLZListeAnzeigen(m_land).isEmpty())
        setze("COUNTRY", wertTextOrteUndPLZListeAnzeigen(m_land));
    // The box holds the region's ID while the REGION column holds its code, so the ID is resolved
    // first; if that fails, no region condition is set.
    lookups::TBundesland region;
    if (m_region->value().toInt() > 0 && regionZuID(m_dm.ZuVerwendendeTransaktion, m_region->value().toInt(), region))
        m_view->setFilterValue(m_view->columnByFieldName(QStringLiteral("REGION")), int(region.blCode));
    m_zuruecksetzen->setEnabled(!m_view->filterItems().isEmpty());
    m_view->endUpdate();
    // Counted after endUpdate, so that the number belongs to the filtered list.
    DatenVorhanden = m_view->recordCount() > 0;
    m_buttons->takeAction->setEnabled(DatenVorhanden);
    if (DatenVorhanden)
        m_view->setFocusedRowIndex(0);
    if (cursor)
        QGuiApplication::restoreOverrideCursor();
}

// With true the edits are usable only if the list has rows, with false always. It reads
// DatenVorhanden and therefore has to follow SuchfilterAnwenden.
void TFO_OrteUndPLZListeAnzeigen01::sucheingabenFreigeben(bool nurMitDaten)
{
    const bool frei = nurMitDaten ? DatenVorhanden : true;
    m_plz->setEnabled(frei);
    m_ort->setEnabled(frei);
}

void TFO_OrteUndPLZListeAnzeigen01::LandGeaendert()
{
    if (m_reaktionenAus)
        return;
    const QString wert = m_land->value().toString();
    // These two entries count as "no country": the selection is removed, so no country condition
    // arises.
    if (wert == QLatin1String("-t-") || wert == QLatin1String("-n-"))
        m_land->setCurrentIndex(-1);
    // The regions come before the filter, otherwise the region of the former country would still
    // narrow the list.
    RegionenFuellen();
    SuchfilterAnwenden();
    sucheingabenFreigeben(!wertTextOrteUndPLZListeAnzeigen(m_land).isEmpty());
}

void TFO_OrteUndPLZListeAnzeigen01::RegionGeaendert()
{
    if (m_reaktionenAus)
        return;
    if (m_region->value().toInt() == -2)
        m_region->setCurrentIndex(-1);
    lookups::TBundesland region;
    if (m_region->value().toInt() > 0 && regionZuID(m_dm.ZuVerwendendeTransaktion, m_region->value().toInt(), region)) {
        // The region brings its country along, so that both conditions agree. RegionenFuellen is
        // deliberately not called, as it would discard the region just chosen.
        m_reaktionenAus = true;
        m_land->setValue(region.blLand);
        m_reaktionenAus = false;
    }
    SuchfilterAnwenden();
    sucheingabenFreigeben(true);
}

// The controls are emptied with reactions off, then one filter run follows; the flag must be back
// to false by then, or SuchfilterAnwenden returns at once. The result is the full table, not the
// search values the dialog was opened with.
void TFO_OrteUndPLZListeAnzeigen01::AllesZuruecksetzen()
{
    m_reaktionenAus = true;
    m_land->setCurrentIndex(-1);
    m_region->setCurrentIndex(-1);
    m_plz->clear();
    m_ort->clear();
    m_reaktionenAus = false;
    RegionenFuellen();
    SuchfilterAnwenden();
    sucheingabenFreigeben(true);
}

void TFO_OrteUndPLZListeAnzeigen01::uebernehmen()
{
    if (!DatenVorhanden)
        return;
    // Without a focused row the first one is taken.
    const int row = m_view->focusedRowIndex() >= 0 ? m_view->focusedRowIndex() : 0;
    const QVariant id = m_view->value(row, m_view->columnByFieldName(QStringLiteral("ID")));
    // The grid filter works in the view, so the query's cursor has to be moved to the chosen ID
    // for OrtUndPLZSuchen to read the right row. If the ID is null or not found, the dialog stays
    // open.
    if (id.isNull() || !m_dm.IBOQueryOrte().locate(QStringLiteral("ID"), id))
        return;
    done(ErgebnisUebernommen);
}

int OrtUndPLZSuchen(db::FbTransaction *Transaktion, QString &Land, QString &PLZ, QString &Ort, std::int32_t &RegionCode,
                    std::int32_t RegionID)
{
    HourglassCursor cursor;
    TFO_OrteUndPLZListeAnzeigenDM dm(Transaktion);
    dm.SuchBegriffLand = Land;
    dm.SuchBegriffPLZ = PLZ;
    dm.SuchBegriffOrt = Ort;
    dm.SuchWertRegionCode = RegionID;
    // An empty string or a region ID of 0 or below means no condition for that value.
    dm.LandSuchBegriffVorhanden = !Land.isEmpty();
    dm.PLZSuchBegriffVorhanden = !PLZ.isEmpty();
    dm.OrtSuchBegriffVorhanden = !Ort.isEmpty();
    dm.RegionSuchWertVorhanden = RegionID > 0;
    // Asks for any place at all, not for hits: a search without hits still opens the window, where
    // the user can widen it.
    if (!dm.OrteVorhanden()) {
        // A company whose table holds no places (made before it shipped any): an empty list would not say so.
        cursor.ende();
        MeldungHinweis(QStringLiteral("Für diese Firma sind noch keine Postleitzahlen und Orte hinterlegt.\n\r"
                                      "Bitte geben Sie Postleitzahl und Ort selbst ein."));
        return -1;
    }
    dm.Oeffnen();
    int modal = 0;
    {
        // The block ends the window, including the saving of its settings, before the fields are
        // read; dm and its query live on.
        TFO_OrteUndPLZListeAnzeigen01 fenster(dm, QApplication::activeWindow());
        cursor.ende();
        modal = runPickerWindow(fenster);
    }
    db::FbQuery &q = dm.IBOQueryOrte();
    if (modal != ErgebnisUebernommen || !q.isOpen() || q.eof())
        return -1;
    // The arguments are written only after every check has passed, so each -1 leaves them as they
    // were.
    Land = q.field(QStringLiteral("COUNTRY")).asString();
    RegionCode = q.field(QStringLiteral("REGION")).asInteger();
    PLZ = q.field(QStringLiteral("ZIPCODE")).asString();
    Ort = q.field(QStringLiteral("CITY")).asString();
    return 0;
}

} // namespace ferolt::contacts
