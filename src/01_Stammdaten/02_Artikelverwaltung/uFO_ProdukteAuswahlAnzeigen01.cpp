/*
 * Lets the user pick one product from a grid, either in a dialog of its own or docked in the
 * drop-down window of a grid editor; docked() separates the two. The constructor builds columns,
 * actions and menu, but the query is attached and opened in the first show event. Later docked
 * shows just renew size, language columns and focus, and hiding takes the columns back and saves
 * the settings. Taking a product places the data module's query on the focused row, then reports
 * through the dialog result and, when docked, the window's modal result.
 * priv_FormularWirdAngezeigt mutes the sorting and hide handlers meanwhile.
 */
#include "uFO_ProdukteAuswahlAnzeigen01.h"

#include "LanguageColumns.h"
#include "LookupRowEditor.h"
#include "ui/grids/ListTitleBar.h"
#include "ProductPickColumns.h"
#include "ProductQueries.h"
#include "uFO_ProdukteAuswahlAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/CustomFieldColumns.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridPopupEdit.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::products {

// The editor's entry (its header's vocabulary clashes with the grid column helpers here).
int ProduktBearbeiten(db::FbTransaction *Transaktion, std::int32_t ProduktID, bool GelieferteProdukteVerfuegbar,
                      bool GekaufteProdukteVerfuegbar);

using contacts::ErgebnisAbgebrochen;
using contacts::ErgebnisUebernommen;

namespace {

const QString Einstellungsname = QStringLiteral("FO_ProdukteAuswahlAnzeigen01");
// Both directions of Store use this section, so a changed name would leave settings already saved
// unread.
const QString StoreAbschnitt = QStringLiteral("cxPropertiesStoreKontakte");

// The code becomes the suffix of the docked settings name. A kind without a code returns an empty
// string and gets no suffix. Changing a code would leave the settings saved under the former name
// unread.
QString kuerzelZuArt(TDatenArt art)
{
    switch (art) {
    case daAngebote: return QStringLiteral("AN");
    case daAuftraege: return QStringLiteral("AF");
    case daLieferscheine: return QStringLiteral("LS");
    case daRechnungen: return QStringLiteral("RE");
    case daGutschriften: return QStringLiteral("GU");
    case daPreisanfragen: return QStringLiteral("PA");
    case daBestellungen: return QStringLiteral("BE");
    default: return {};
    }
}

bool preiseEinsehen()
{
    const GridAktionsDienste &d = gridAktionsDienste();
    // Without a logged-on program (no rights service) the prices show.
    return !d.rechtErteilt || d.rechtErteilt(QStringLiteral("xProdukte_PreiseEinsehen"));
}

QString preisText(const QVariant &wert)
{
    // The replacement text comes from the configuration; "---" stands in when the global object,
    // its configuration or the basic settings are not there.
    if (!preiseEinsehen()) {
        const TGlobal *g = Global();
        const TGrundEinstellungen *b = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
        return b ? b->AnzeigeFormatBetraegeKeinBenutzerRecht : QStringLiteral("---");
    }
    // The sign serves as a marker: -12.5 is shown as "ab " followed by the amount 12.5, while 12.5
    // is shown without the prefix. A null value converts to 0 and appears as a zero amount.
    const double v = wert.toDouble();
    if (v < 0)
        return QStringLiteral("ab ") + detail::amountText(-v, false);
    return detail::amountText(v, false);
}

} // namespace

// Keeps the filter row's visibility and the form's size under the pick's settings name.
struct TFO_ProdukteAuswahlAnzeigen01::Store : PropertiesStore
{
    explicit Store(TFO_ProdukteAuswahlAnzeigen01 *f) : form(f) {}
    void storeTo(SettingsText &text) const override
    {
        text.setValue(StoreAbschnitt, QStringLiteral("cxGridProdukteDBTableView.FilterRow.Visible"),
                      form->m_view->filterRowVisible() ? QStringLiteral("True") : QStringLiteral("False"));
        text.setValue(StoreAbschnitt, QStringLiteral("Height"), QString::number(form->height()));
        text.setValue(StoreAbschnitt, QStringLiteral("Width"), QString::number(form->width()));
    }
    void restoreFrom(const SettingsText &text) override
    {
        const QString f = QStringLiteral("cxGridProdukteDBTableView.FilterRow.Visible");
        // A missing entry leaves the view as it is; a present one shows the filter row for exactly
        // "True" and hides it for any other text.
        if (text.hasValue(StoreAbschnitt, f))
            form->m_view->setFilterRowVisible(text.value(StoreAbschnitt, f) == QLatin1String("True"));
        // Missing or non-numeric text converts to 0, so the form is resized just when both values
        // are positive. A height of 500 without a stored width changes nothing.
        const int h = text.value(StoreAbschnitt, QStringLiteral("Height")).toInt();
        const int w = text.value(StoreAbschnitt, QStringLiteral("Width")).toInt();
        if (h > 0 && w > 0)
            form->resize(w, h);
    }
    // Not owned: the form holds this store, so the pointer stays valid for the store's lifetime.
    TFO_ProdukteAuswahlAnzeigen01 *form;
};

TFO_ProdukteAuswahlAnzeigen01::TFO_ProdukteAuswahlAnzeigen01(TFO_ProdukteAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), cxPropertiesStoreKontakte(std::make_unique<Store>(this))
{
    // Must be set before settingsName() is called below, which derives the suffix from it.
    priv_AufrufDatenart = dm.pub_AufrufDatenart;
    setObjectName(settingsName());
    setWindowTitle(QStringLiteral("Produktauswahl"));
    setProperty("HelpContext", 100);
    resize(784, 498);
    if (!docked()) {
        setMinimumSize(600, 500);
        setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
        ferolt::ui::EnterAsTab::install(this);
        // Created for the dialog alone. Docked, the pointer stays null, which is why the first
        // show and the destructor test it.
        m_formStatus = std::make_unique<TFormStatusFerolt>(this, fsvvJvFormStorage);
        m_formStatus->FormStatusWiederherstellen();
    }

    m_layout = new QVBoxLayout(this);
    m_titel = new ListTitleBar(QStringLiteral("Produkte"), this);
    m_titel->setObjectName(QStringLiteral("RzPanelOben"));
    m_layout->addWidget(m_titel);
    m_grid = new grid::GridControl(this);
    m_grid->setObjectName(QStringLiteral("cxGridProdukte"));
    m_layout->addWidget(m_grid, 1);
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    m_buttons = new contacts::TakeCancelRow(contacts::addTakeCancelRow(this, m_layout));
    // "Abbrechen" depends on the mode; the row's own closing is replaced.
    disconnect(m_buttons->cancelAction, &QAction::triggered, this, nullptr);
    connect(m_buttons->cancelAction, &QAction::triggered, this, &TFO_ProdukteAuswahlAnzeigen01::abbrechen);
    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_ProdukteAuswahlAnzeigen01::uebernehmen);

    m_view = m_grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridProdukteDBTableView"));
    grid::GridView *v = m_view;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setFilterRowVisible(true);
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    v->filterCaseInsensitive = true;
    v->filterSoftCompare = true;
    // Adds a column named after the view plus the field, such as
    // "cxGridProdukteDBTableViewPRODUCTNO". A width of 0 leaves the column's own default width,
    // and angeboten = false keeps the column out of the customization choice.
    auto spalte = [v](const QString &f, const QString &titel, bool sichtbar, int breite, bool angeboten = true) {
        grid::GridColumn *c = v->addColumn(v->name() + f, f, titel);
        c->setVisible(sichtbar);
        c->setVisibleForCustomization(angeboten);
        if (breite > 0)
            c->setWidth(breite);
        return c;
    };
    spalte(QStringLiteral("ID"), QStringLiteral("ID"), false, 0, false);
    spalte(QStringLiteral("PRODUCTNO"), QStringLiteral("Nr."), true, 83);
    spalte(QStringLiteral("PRODUCTNO_EXTERNAL"), QStringLiteral("Nr. 2"), false, 89);
    grid::GridColumn *kategorie = spalte(QStringLiteral("PRODUCTCATEGORY"), QStringLiteral("Kategorie"), true, 166);
    // All eight description columns start hidden, and just the first is offered for customization.
    // The brief descriptions below differ: the first is visible and all eight are offered.
    for (int n = 1; n <= 8; ++n) {
        const QString titel = QStringLiteral("Beschreibung %1(%2)").arg(n == 8 ? QStringLiteral(" ") : QString(),
                                                                       PickSprachName(n));
        grid::GridColumn *c = spalte(PickFeld("DESCRIPTION_L", n), titel, false, 267, n == 1);
        c->setEditorKind(grid::EditorKind::RichEdit);
    }
    for (int n = 1; n <= 8; ++n)
        spalte(PickFeld("BRIEF_DESCRIPTION_L", n), QStringLiteral("Kurzbezeichnung (%1)").arg(PickSprachName(n)),
               n == 1, n == 1 ? 497 : 0);
    grid::GridColumn *einheit = spalte(QStringLiteral("ENTITYCODE"), QStringLiteral("Einheit"), true, 74);
    grid::GridColumn *mwst = spalte(QStringLiteral("VATCODE"), QStringLiteral("MwSt.-Satz"), true, 79);
    for (grid::GridColumn *c : {kategorie, einheit, mwst}) {
        c->setEditorKind(grid::EditorKind::ImageComboBox);
        c->editor().clearKey = 46;
    }
    for (const char *f : {"DEFAULTPURCHASEPRICE", "DEFAULTSALEPRICE"}) {
        const bool vk = QByteArray(f) == "DEFAULTSALEPRICE";
        grid::GridColumn *c = spalte(QString::fromLatin1(f), vk ? QStringLiteral("VK-Preis") : QStringLiteral("EK-Preis"), vk, vk ? 95 : 0);
        c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // This changes the displayed text alone; the column still holds the real price. That is
        // why filtering, sorting and grouping are tied to the same right.
        c->editor().onGetDisplayText = preisText;
        // Hidden prices neither answer a typed filter nor order or group the list.
        c->setFiltering(preiseEinsehen());
        c->setSorting(preiseEinsehen());
        c->setGrouping(preiseEinsehen());
    }
    // The field names serve as titles for now; the first show hands the view to
    // KonfigurierteIndividuelleFelderEinrichten().
    for (int n = 1; n <= 20; ++n)
        spalte(PickFeld("INDIVIDUAL", n), PickFeld("INDIVIDUAL", n), false, 20);
    spalte(QStringLiteral("NOTES"), QStringLiteral("Anmerkungen"), false, 0)->setEditorKind(grid::EditorKind::Memo);

    m_popup = new QMenu(this);
    m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    // The product of the focused row opens in the product editor; the list shows it as saved.
    QAction *bearbeiten = m_popup->addAction(QStringLiteral("Produkt bearbeiten..."));
    connect(bearbeiten, &QAction::triggered, this, [this] {
        const int row = m_view->focusedRowIndex();
        grid::GridColumn *id = m_view->columnByFieldName(QStringLiteral("ID"));
        // Without a focused row, or on a group row, there is no product to edit.
        if (row < 0 || !id || m_view->rowKind(row) != grid::RowKind::Data)
            return;
        if (!lookupEditRight(QStringLiteral("xProdukte_Bearbeiten"))) {
            MeldungFehlendeRechte();
            return;
        }
        // The ID is read before the editor opens, because the refresh may move the row to another
        // position; locateKey() finds it again by this value. FrischeSichtBeginnen() has to come
        // before the refresh, so that the rows are read again in the new view of the data. A
        // result of 0 or less leaves the list as it is.
        const QVariant produkt = m_view->value(row, id);
        if (ProduktBearbeiten(nullptr, produkt.toInt(), true, true) > 0) {
            m_dm.FrischeSichtBeginnen();
            m_model->refresh();
            m_view->locateKey(produkt);
        }
    });
    if (!docked())
        m_grid->setPopupMenu(m_popup);

    connect(m_grid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // Group rows stand for no product, so a double click on one takes nothing.
        if (m_view->rowKind(row) == grid::RowKind::Data)
            m_buttons->takeAction->trigger();
    });
    connect(m_titel->showAction(), &QAction::triggered, this, &TFO_ProdukteAuswahlAnzeigen01::filterZeileUmschalten);
    connect(m_titel->resetAction(), &QAction::triggered, this, &TFO_ProdukteAuswahlAnzeigen01::filterZuruecksetzen);
}

TFO_ProdukteAuswahlAnzeigen01::~TFO_ProdukteAuswahlAnzeigen01()
{
    // The application object outlives the form. Usually hideEvent() has already removed the
    // filter, and removing it a second time does nothing.
    qApp->removeEventFilter(this);
    if (m_formStatus)
        m_formStatus->FormStatusSpeichern();
    // The holder was created with new and has no parent object, so the form has to delete it.
    delete m_buttons;
}

// Read from the data module on each call, although the constructor has already built the form for
// one of the two modes. The flag must therefore keep its value, and the data module must exist,
// until the form is destroyed.
bool TFO_ProdukteAuswahlAnzeigen01::docked() const { return m_dm.pub_AnzeigeImGrid; }

QString TFO_ProdukteAuswahlAnzeigen01::settingsName() const
{
    // Docked for daRechnungen this gives "FO_ProdukteAuswahlAnzeigen01_RE", so each kind with a
    // code keeps its own drop-down settings. The dialog uses the plain name for every kind, and so
    // does a docked list whose kind has no code.
    const QString kuerzel = kuerzelZuArt(priv_AufrufDatenart);
    return docked() && !kuerzel.isEmpty() ? Einstellungsname + QLatin1Char('_') + kuerzel : Einstellungsname;
}

QAction *TFO_ProdukteAuswahlAnzeigen01::uebernehmenAction() const { return m_buttons->takeAction; }
QAction *TFO_ProdukteAuswahlAnzeigen01::abbrechenAction() const { return m_buttons->cancelAction; }

grid::PopupWindow *TFO_ProdukteAuswahlAnzeigen01::dropDownFenster() const
{
    auto *w = qobject_cast<grid::PopupWindow *>(parentWidget());
    // Null when the parent is no popup window or the popup has no editor; the callers then leave
    // out their work on the window.
    return w && w->editor() ? w : nullptr;
}

void TFO_ProdukteAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Installed on the application, so that keys are seen before the focused grid or filter editor
    // handles them. hideEvent() removes it again, which keeps a hidden form from looking at every
    // event of the program.
    qApp->installEventFilter(this);
    if (!priv_OnShowBereitsAusgefuehrt) {
        ersteAnzeige();
        return;
    }
    if (!docked())
        return;
    // While this is set, a hide event neither stores the size nor saves settings, and a sorting
    // change does not update the title.
    priv_FormularWirdAngezeigt = true;
    dropDownGroesseSetzen();
    sprachSpaltenPlatzieren();
    filterZeileFokussieren();
    priv_FormularWirdAngezeigt = false;
}

void TFO_ProdukteAuswahlAnzeigen01::ersteAnzeige()
{
    priv_FormularWirdAngezeigt = true;
    if (docked()) {
        setResult(ErgebnisAbgebrochen);
        m_titel->hide();
        m_layout->setContentsMargins(0, 0, 0, 0);
    } else if (m_formStatus) {
        m_formStatus->FormStatusWiederherstellen();
    }
    FormEinstellungenWiederherstellen(cxPropertiesStoreKontakte.get(), settingsName());
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(m_grid, layoutDatei);
    GridSpeicherOptionenRegistrieren(m_grid);
    // The restored settings can switch the filter row on or off, so the button state is updated
    // after them.
    filterZeileKnopfAktualisieren();

    m_view->beginUpdate();
    db::FbQuery &q = m_dm.AktuelleAbfrage();
    // The query is attached here but opened further down, once columns, lists, grid mode and
    // sorting are set up.
    m_model->setDataSet(&q);
    m_view->setDataModel(m_model);
    connect(m_view, &grid::GridView::rowsChanged, this, &TFO_ProdukteAuswahlAnzeigen01::ActionsDeAktivieren);
    // The take button follows two conditions: the record count when rows change, and
    // uebernehmenMoeglich() when the selection changes. uebernehmen() tests the latter again
    // before it acts.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        m_buttons->takeAction->setEnabled(contacts::uebernehmenMoeglich(m_view));
    });
    // Before the standard settings, which otherwise install the shared handler that resets the
    // apply mode (the docked list must keep narrowing while the user types).
    m_view->onFilterChanged = [this](grid::GridView *) { filterGeaendert(); };
    connect(m_view, &grid::GridView::sortingChanged, this, [this] {
        // ersteAnzeige() updates the title and expands the groups itself after opening, so sorting
        // changes during the build-up are ignored.
        if (priv_FormularWirdAngezeigt)
            return;
        titelAktualisieren();
        m_view->expandAll();
    });
    m_view->onKeyDown = [](grid::GridView *v, int key, Qt::KeyboardModifiers m) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(v, key, m);
    };
    auswahlListenFuellen();
    contacts::KonfigurierteIndividuelleFelderEinrichten(m_view, daProdukte);
    PreisSpaltenNachArt(m_view, priv_AufrufDatenart);

    // Tells the sorting helpers which source the sort refers to: the view for stock bookings, the
    // product table for every other kind.
    const QString tabelle = priv_AufrufDatenart == daWarenbuchungen ? QStringLiteral("VIE_STOCKABLE_PRODUCTS") : QStringLiteral("BAS_PRODUCTS");
    GridModusNachDatensatzanzahlSetzen(m_grid, true);
    // Done before opening, so that the first fetch can already use the restored sorting. A grouped
    // view is left out of this transfer.
    if (m_view->gridMode() && !m_view->grouped())
        GridSortierungAufDatasetUebertragen(m_model, m_view, tabelle);
    q.disableControls();
    m_model->open();
    q.enableControls();
    GridStandardEinstellungenSetzen(m_grid, nullptr);
    GridServerSortierungEinrichten(m_grid, tabelle);
    titelAktualisieren();
    m_view->expandAll();
    ActionsDeAktivieren();
    m_view->endUpdate();
    if (m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    m_grid->setFocus();

    if (docked()) {
        // A drop-down starts with the full list, so a filter that came with the restored layout is
        // dropped. The second product number is shown here whatever the layout said.
        m_view->clearFilter();
        if (grid::GridColumn *c = m_view->columnByFieldName(QStringLiteral("PRODUCTNO_EXTERNAL")))
            c->setVisible(true);
        dropDownGroesseSetzen();
        sprachSpaltenPlatzieren();
        filterZeileFokussieren();
    }
    // Set last, because hideEvent() saves nothing until it is true and showEvent() takes the short
    // path from then on.
    priv_OnShowBereitsAusgefuehrt = true;
    priv_FormularWirdAngezeigt = false;
}

void TFO_ProdukteAuswahlAnzeigen01::auswahlListenFuellen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return;
    ProduktLookupSpaltenFuellen(m_view, *l);
}

void TFO_ProdukteAuswahlAnzeigen01::hideEvent(QHideEvent *event)
{
    FeroltForm::hideEvent(event);
    qApp->removeEventFilter(this);
    // The dialog saves in done() instead, and a drop-down whose first show is not finished has
    // nothing worth saving yet.
    if (!docked() || priv_FormularWirdAngezeigt || !priv_OnShowBereitsAusgefuehrt)
        return;
    // Kept for the next opening, where dropDownGroesseSetzen() uses it again.
    m_dropDownGroesse = size();
    sprachSpaltenZuruecknehmen();
    GridEinstellungenSpeichern();
}

void TFO_ProdukteAuswahlAnzeigen01::done(int result)
{
    if (!docked()) {
        try {
            GridEinstellungenSpeichern();
            const QString layoutDatei = listLayoutFile(this);
            if (!layoutDatei.isEmpty())
                GridLayoutSpeichern(m_grid, layoutDatei);
        } catch (...) {
            // Settings that cannot be written leave the choice alone.
        }
    }
    FeroltForm::done(result);
}

void TFO_ProdukteAuswahlAnzeigen01::GridEinstellungenSpeichern()
{
    FormEinstellungenSpeichern(cxPropertiesStoreKontakte.get(), settingsName());
}

void TFO_ProdukteAuswahlAnzeigen01::ActionsDeAktivieren()
{
    m_buttons->takeAction->setEnabled(m_view->recordCount() > 0);
}

void TFO_ProdukteAuswahlAnzeigen01::titelAktualisieren()
{
    m_titel->title()->setText(gridCountHeading(QStringLiteral("Produkte"), m_view));
}

void TFO_ProdukteAuswahlAnzeigen01::filterZeileFokussieren()
{
    grid::GridColumn *nr = m_view->columnByFieldName(QStringLiteral("PRODUCTNO"));
    // Needed on each docked show so that the list narrows with every typed character.
    m_view->setFilterRowApplyChanges(grid::FilterApplyMode::Immediately);
    if (!m_view->filterRowVisible())
        m_view->setFilterRowVisible(true);
    grid::GridFilterRow *row = m_grid->body()->filterRow();
    if (row && !row->editorFor(nr))
        row->rebuild();
    if (QLineEdit *edit = row ? row->editorFor(nr) : nullptr)
        edit->setFocus();
    // Column changes rebuild the filter row's editors; the one shown once the drop-down is up
    // takes the focus.
    QMetaObject::invokeMethod(this, [this, nr] {
        // The row is fetched again because a rebuild may have happened since the call was queued.
        // The drop-down may also be closed by now, in which case the focus must stay where it is.
        grid::GridFilterRow *r = m_grid->body()->filterRow();
        if (QLineEdit *edit = r && isVisible() ? r->editorFor(nr) : nullptr)
            edit->setFocus(Qt::PopupFocusReason);
    }, Qt::QueuedConnection);
}

void TFO_ProdukteAuswahlAnzeigen01::dropDownGroesseSetzen()
{
    grid::PopupWindow *fenster = dropDownFenster();
    if (!fenster)
        return;
    grid::PopupEdit *editor = fenster->editor();
    const QSize gewuenscht(m_dm.pub_FensterBreite, m_dm.pub_FensterHoehe);
    // Equal minimum and maximum pin the form to the asked size while the window is placed. The
    // maximum is released in both branches, so the user can enlarge the window but not shrink the
    // form below the asked size.
    setMinimumSize(gewuenscht);
    setMaximumSize(gewuenscht);
    editor->setClientEdge(true);
    // The tag marks an editor that has already been opened once. At 0 the window is placed under
    // the editor in the asked size and the tag becomes 1; later openings go through the other
    // branch.
    if (editor->tag() == 0) {
        fenster->move(editor->mapToGlobal(QPoint(0, editor->height())));
        fenster->fitControl(gewuenscht);
        editor->setTag(1);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        // A size the user dragged stays; the minimum keeps the asked one.
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The maximum set above has already cut size() down to the asked size, so a dragged size
        // has to come from the stored value. Each dimension is raised to the asked one: 800 x 350
        // stored and 600 x 400 asked give 800 x 400.
        fenster->fitControl((m_dropDownGroesse.isValid() ? m_dropDownGroesse : size()).expandedTo(gewuenscht));
    }
}

void TFO_ProdukteAuswahlAnzeigen01::sprachSpaltenPlatzieren()
{
    SprachSpaltenPlatzieren(m_view, {QStringLiteral("BRIEF_DESCRIPTION_L"), QStringLiteral("DESCRIPTION_L")}, int(m_dm.pub_Sprache));
}

void TFO_ProdukteAuswahlAnzeigen01::sprachSpaltenZuruecknehmen()
{
    // Has to run with the same pub_Sprache that sprachSpaltenPlatzieren() used, so the language
    // may change only while the drop-down is hidden.
    SprachSpaltenZuruecknehmen(m_view, {QStringLiteral("BRIEF_DESCRIPTION_L"), QStringLiteral("DESCRIPTION_L")}, int(m_dm.pub_Sprache));
}

void TFO_ProdukteAuswahlAnzeigen01::filterGeaendert()
{
    m_titel->resetAction()->setEnabled(!m_view->filterText().isEmpty());
    // Docked, typing keeps narrowing the list at once; the dialog applies on leaving the cell.
    if (!docked())
        m_view->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
    titelAktualisieren();
    m_view->expandAll();
    ActionsDeAktivieren();
}

void TFO_ProdukteAuswahlAnzeigen01::filterZeileKnopfAktualisieren()
{
    m_view->setCustomizationFormVisible(false);
    m_titel->showFilterRowState(m_view->filterRowVisible());
}

void TFO_ProdukteAuswahlAnzeigen01::filterZeileUmschalten()
{
    m_titel->toggleFilterRow(m_view);
}

void TFO_ProdukteAuswahlAnzeigen01::filterZuruecksetzen()
{
    m_titel->resetFilter(m_view);
    titelAktualisieren();
    m_view->expandAll();
}

bool TFO_ProdukteAuswahlAnzeigen01::filterZeileHatFokus() const
{
    QWidget *f = QApplication::focusWidget();
    grid::GridFilterRow *row = m_grid->body()->filterRow();
    // isAncestorOf() does not count the row itself, so the focus must lie in one of its editors.
    return f && row && row->isAncestorOf(f);
}

bool TFO_ProdukteAuswahlAnzeigen01::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // The filter sees the events of the whole application; keys for widgets outside this form pass
    // through untouched.
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Tested first, so these keys cancel the drop-down even from the filter row, where Left and
    // Right would otherwise move the text cursor.
    if (docked() && (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Left || key == Qt::Key_Right)) {
        abbrechen();
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter in the filter row goes on to its editor, which can then apply the typed text;
        // anywhere else it takes the product.
        if (filterZeileHatFokus())
            return false;
        m_buttons->takeAction->trigger();
        return true;
    }
    // Down leaves the filter row for the first listed row.
    if (key == Qt::Key_Down && filterZeileHatFokus()) {
        if (m_view->rowCount() > 0) {
            m_grid->body()->setFocus();
            m_view->setFocusedRowIndex(0);
            m_grid->body()->setCurrentIndex(m_view->rowModel()->index(0, 0));
            m_view->selectRow(0, false);
        }
        // The key is used up even when the list is empty, and the focus then stays in the filter
        // row.
        return true;
    }
    return false;
}

void TFO_ProdukteAuswahlAnzeigen01::uebernehmen()
{
    if (!contacts::uebernehmenMoeglich(m_view))
        return;
    // The query stands on the row the grid shows focused, which the entry and the host read.
    const int row = m_view->focusedRowIndex();
    grid::GridColumn *id = m_view->columnByFieldName(QStringLiteral("ID"));
    // If the query cannot be placed on the focused row, nothing is taken and the window stays
    // open, so no caller reads a different product.
    if (row < 0 || !id || !m_dm.AktuelleAbfrage().locate(QStringLiteral("ID"), m_view->value(row, id)))
        return;
    if (!docked()) {
        done(ErgebnisUebernommen);
        return;
    }
    // The result is set before the modal result, so it is already in place when the window reacts.
    setResult(ErgebnisUebernommen);
    if (grid::PopupWindow *fenster = dropDownFenster())
        fenster->setModalResult(grid::mrOk);
}

void TFO_ProdukteAuswahlAnzeigen01::abbrechen()
{
    if (!docked()) {
        done(ErgebnisAbgebrochen);
        return;
    }
    // Docked without a popup window around it, cancelling changes nothing, not even the result.
    if (grid::PopupWindow *fenster = dropDownFenster()) {
        setResult(ErgebnisAbgebrochen);
        fenster->setModalResult(grid::mrAbort);
    }
}

} // namespace ferolt::products
