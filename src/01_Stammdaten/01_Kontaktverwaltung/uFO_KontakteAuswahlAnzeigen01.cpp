/*
 * Lets the user pick one contact from a list of customers or suppliers and closes with the data
 * module's query standing on the chosen row. Two grid views, one per contact type, share one model
 * over one query; a tab change switches the view and has the data module filter the query again.
 * The constructor only builds the parts, while anzeigen() connects them to the data once, at the
 * first showing. From then on m_aktuell names the view in use, and the title, the filter functions
 * and the take action follow it. Signals from the views keep the count and the action up to date.
 */
#include "uFO_KontakteAuswahlAnzeigen01.h"

#include "CustomFieldColumns.h"

#include "ui/grids/ListTitleBar.h"
#include "PickerWindowParts.h"
#include "uFO_KontakteAuswahlAnzeigenDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QVBoxLayout>

namespace ferolt::contacts {

namespace {

// The caption is read as UTF-8, which "Straße" needs, and the field name as Latin-1. The
// visibility is the state before a saved layout is loaded.
struct Spalte
{
    const char *feld;
    const char *titel;
    bool sichtbar;
};

// Visible at first, then what the user may show; the last field names which view has it.
constexpr Spalte kSpalten[] = {
    {"CONTACTNO", "Nr.", true}, {"NAME1", "Name", true}, {"NAME2", "Vorname", true}, {"STREET", "Straße", true},
    {"COUNTRY", "Land", true}, {"ZIPCODE", "PLZ", true}, {"CITY", "Ort", true}, {"PHONE1", "Telefon 1", true},
    {"EMAIL1", "E-Mail 1", true}, {"CONTACT_CATEGORY", "Kategorie", true}, {"TEMPLATE_LANGUAGE", "Sprache", true},
    {"CONTACTNO_EXTERNAL", "Nr. 2", false}, {"SALUTATION", "Anrede", false}, {"TITLE", "Titel", false},
    {"NAME3", "Namenszusatz", false}, {"PHONE2", "Telefon 2", false}, {"MOBILE", "Handy", false}, {"FAX", "Fax", false},
    {"EMAIL2", "E-Mail 2", false}, {"WEBSITE", "Webseite", false}, {"DISCOUNT", "Rabatt", false},
    {"BANKING_ACCOUNTOWNER", "Kontoinhaber", false}, {"BANKING_ACCOUNTNO", "Kontonummer", false},
    {"BANKING_SWIFT_BIC", "SWIFT-Adresse / BIC", false}, {"BANKNAME", "Kreditinstitut", false}, {"BANKCODE", "BLZ", false},
    {"BANKING_IBAN", "IBAN", false}, {"TAXIDENTNO", "Ust.-Ident-Nr.", false}, {"PRICELISTID", "Preisliste", false},
    {"NOTES", "Anmerkungen", false}, {"VATEXEMPTIONID", "USt.-Befreiung", false}, {"CONTACTKIND", "Kundenart", false},
};
// Only the customer view gets these. The caption endings tell the documents apart: AN for offers,
// AB for orders, LF for deliveries, RE for invoices, GU for credits.
constexpr Spalte kKundenSpalten[] = {
    {"DEBITORNO", "Debitor-Nr.", false}, {"DELIVERY_CONDITIONID_OFFERS", "Lieferbedingung AN", false},
    {"DELIVERY_CONDITIONID_ORDERS", "Lieferbedingung AB", false}, {"DELIVERY_CONDITIONID_DELIVERIES", "Lieferbedingung LF", false},
    {"PAYMENT_CONDITIONID_OFFERS", "Zahlungsbedingung AN", false}, {"PAYMENT_CONDITIONID_ORDERS", "Zahlungsbedingung AB", false},
    {"PAYMENT_CONDITIONID_DELIVERIES", "Zahlungsbedingung LF", false},
    {"PAYMENT_CONDITIONID_INVOICES", "Zahlungsbedingung RE", false}, {"PAYMENT_CONDITIONID_CREDITS", "Zahlungsbedingung GU", false},
    {"INVOICELIMIT", "Rechnungslimit", false},
};
// The supplier view's counterpart, with PA for the PRI_INQUIR fields and BE for the PURCH_ORD
// fields. Both views read the same query.
constexpr Spalte kLieferantenSpalten[] = {
    {"CREDITORNO", "Kreditor-Nr.", false}, {"DELIVERY_CONDITIONID_PRI_INQUIR", "Lieferbedingung PA", false},
    {"DELIVERY_CONDITIONID_PURCH_ORD", "Lieferbedingung BE", false},
    {"PAYMENT_CONDITIONID_PRI_INQUIR", "Zahlungsbedingung PA", false},
    {"PAYMENT_CONDITIONID_PURCH_ORD", "Zahlungsbedingung BE", false},
};

void addColumn(grid::GridView *v, const Spalte &s)
{
    const QString feld = QString::fromLatin1(s.feld);
    // The view's name comes first, so a field shown in both views has two distinct column names,
    // for example cxGridDBTableViewKundenCITY and cxGridDBTableViewLieferantenCITY.
    grid::GridColumn *c = v->addColumn(v->name() + feld, feld, QString::fromUtf8(s.titel));
    c->setVisible(s.sichtbar);
    if (feld == QLatin1String("NOTES"))
        c->setFiltering(false);
    // ID columns show the texts of their lookup lists.
    static const QStringList kNachschlagen = {
        QStringLiteral("CONTACT_CATEGORY"), QStringLiteral("TEMPLATE_LANGUAGE"), QStringLiteral("PRICELISTID"),
        QStringLiteral("VATEXEMPTIONID")};
    // The two prefixes cover every payment and delivery condition in the tables above, so a new
    // one of that pattern needs no entry in the list.
    if (kNachschlagen.contains(feld) || feld.startsWith(QLatin1String("PAYMENT_CONDITIONID_"))
        || feld.startsWith(QLatin1String("DELIVERY_CONDITIONID_")))
        c->setEditorKind(grid::EditorKind::ImageComboBox);
    // This column has fixed texts instead of a lookup list: 1 shows as "Privatperson", 2 as
    // "Unternehmen".
    if (feld == QLatin1String("CONTACTKIND")) {
        c->setEditorKind(grid::EditorKind::ImageComboBox);
        c->editor().imageItems = {{1, -1, QStringLiteral("Privatperson")}, {2, -1, QStringLiteral("Unternehmen")}};
    }
}

} // namespace

TFO_KontakteAuswahlAnzeigen01::TFO_KontakteAuswahlAnzeigen01(TFO_KontakteAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_KontakteAuswahlAnzeigen01"));
    setWindowTitle(QStringLiteral("Kundenauswahl"));
    setMinimumSize(600, 500);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setProperty("HelpContext", 100);
    ferolt::ui::EnterAsTab::install(this);

    auto *layout = new QVBoxLayout(this);
    m_titel = new ListTitleBar(QStringLiteral("Kunden"), this);
    layout->addWidget(m_titel);
    m_tabs = new QTabBar(this);
    m_tabs->addTab(QStringLiteral("Kunden"));
    m_tabs->addTab(QStringLiteral("Lieferanten"));
    layout->addWidget(m_tabs);
    m_grid = new grid::GridControl(this);
    layout->addWidget(m_grid, 1);
    // One model serves both views; it gets its data set only in anzeigen().
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    m_kunden = buildView(QStringLiteral("cxGridDBTableViewKunden"), true);
    m_lieferanten = buildView(QStringLiteral("cxGridDBTableViewLieferanten"), false);
    // This copy lives on the heap without a Qt parent, which is why the destructor deletes it.
    m_buttons = new TakeCancelRow(addTakeCancelRow(this, layout));

    m_popup = new QMenu(this);
    // The menu shares the actions of the button row, so enabling or disabling them takes effect in
    // both places.
    m_popup->addAction(m_buttons->takeAction);
    m_popup->addAction(m_buttons->cancelAction);
    m_popup->addSeparator();
    m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    m_grid->setPopupMenu(m_popup);

    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_KontakteAuswahlAnzeigen01::uebernehmen);
    connect(m_grid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // A double click on a group row is ignored. On a data row it goes through the action,
        // which does nothing while disabled.
        if (m_aktuell && m_aktuell->rowKind(row) == grid::RowKind::Data)
            m_buttons->takeAction->trigger();
    });
    connect(m_titel->showAction(), &QAction::triggered, this, &TFO_KontakteAuswahlAnzeigen01::filterZeileUmschalten);
    connect(m_titel->resetAction(), &QAction::triggered, this, &TFO_KontakteAuswahlAnzeigen01::filterZuruecksetzen);
    // The window's query opens again through the grid's model after a tab filter.
    m_dm.onQueryRebuilt = [this] {
        m_model->setBaseSql(m_dm.IBOQueryKontakte().sql().text());
        m_model->open();
    };
}

TFO_KontakteAuswahlAnzeigen01::~TFO_KontakteAuswahlAnzeigen01()
{
    // The callback captures this window, and the data module is only referenced here, so it can
    // live longer. Clearing the callback keeps it from calling into a destroyed window.
    m_dm.onQueryRebuilt = nullptr;
    delete m_buttons;
}

QAction *TFO_KontakteAuswahlAnzeigen01::uebernehmenAction() const { return m_buttons->takeAction; }
QAction *TFO_KontakteAuswahlAnzeigen01::abbrechenAction() const { return m_buttons->cancelAction; }

grid::GridView *TFO_KontakteAuswahlAnzeigen01::buildView(const QString &name, bool kunden)
{
    grid::GridView *v = m_grid->addView(grid::ViewKind::DBTable, name);
    v->setKeyFieldName(QStringLiteral("ID"));
    // The key column is hidden and not offered to the user, yet it must exist: uebernehmen() reads
    // the chosen contact's ID from it.
    grid::GridColumn *id = v->addColumn(name + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"));
    id->setVisible(false);
    id->setVisibleForCustomization(false);
    for (const Spalte &s : kSpalten)
        addColumn(v, s);
    if (kunden)
        for (const Spalte &s : kKundenSpalten)
            addColumn(v, s);
    else
        for (const Spalte &s : kLieferantenSpalten)
            addColumn(v, s);
    v->setFilterRowVisible(true);
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    v->filterCaseInsensitive = true;
    v->filterSoftCompare = true;
    return v;
}

void TFO_KontakteAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A window can receive several show events; the setup and its connections belong to the first
    // one only.
    if (!m_angezeigt)
        anzeigen();
}

void TFO_KontakteAuswahlAnzeigen01::anzeigen()
{
    if (m_angezeigt)
        return;
    // Set before the work starts, so a second call during the setup returns at once and no signal
    // is connected twice.
    m_angezeigt = true;
    priv_FormularWirdAngezeigt = true;
    const bool mehrere = m_dm.pub_AuswahlAusMehrerenKontakttypen;
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp;
    setWindowTitle(mehrere                    ? QStringLiteral("Kontaktauswahl")
                   : typ == ktLieferanten     ? QStringLiteral("Lieferantenauswahl")
                                              : QStringLiteral("Kundenauswahl"));
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(m_grid, layoutDatei);
    GridSpeicherOptionenRegistrieren(m_grid);

    m_tabs->setVisible(mehrere);
    // Every type other than ktLieferanten opens on the customer side.
    const bool lieferanten = typ == ktLieferanten;
    m_tabs->setCurrentIndex(lieferanten ? 1 : 0);
    m_aktuell = lieferanten ? m_lieferanten : m_kunden;
    m_dm.ZuVerwendendeDatenart = lieferanten ? 2 : 1;
    m_grid->setActiveView(m_aktuell);
    // Connected only after the start tab is set; otherwise choosing the supplier tab above would
    // run tabGewechselt() before the model has its data set.
    connect(m_tabs, &QTabBar::currentChanged, this, &TFO_KontakteAuswahlAnzeigen01::tabGewechselt);
    m_titel->showFilterRowState(m_aktuell->filterRowVisible());

    m_aktuell->beginUpdate();
    m_model->setDataSet(&m_dm.IBOQueryKontakte());
    m_kunden->setDataModel(m_model);
    m_lieferanten->setDataModel(m_model);
    attach(m_kunden);
    attach(m_lieferanten);
    KontaktLookupSpaltenFuellen(m_kunden, ktKunden);
    KontaktLookupSpaltenFuellen(m_lieferanten, ktLieferanten);
    GridModusNachDatensatzanzahlSetzen(m_grid, true);
    // In grid mode without grouping, the view's sort order is handed to the query before it opens,
    // so the first load already uses it.
    if (m_aktuell->gridMode() && !m_aktuell->grouped())
        GridSortierungAufDatasetUebertragen(m_model, m_aktuell, QStringLiteral("BAS_CONTACTS"));
    m_dm.IBOQueryKontakte().disableControls();
    m_model->open();
    m_dm.IBOQueryKontakte().enableControls();
    m_aktuell->endUpdate();
    // Several types: the first view lists the customers only, as its tab says.
    if (mehrere)
        m_dm.pub_DatenFiltern(lieferanten ? ktLieferanten : ktKunden);

    // The grid takes the focus before kontaktNummernFilter() runs, which may move it on into the
    // filter cell.
    m_grid->setFocus();
    GridStandardEinstellungenSetzen(m_grid, nullptr);
    GridServerSortierungEinrichten(m_grid, QStringLiteral("BAS_CONTACTS"));
    // The number filter comes before the title and the first row, because both depend on the rows
    // it leaves.
    kontaktNummernFilter();
    titelAktualisieren();
    m_aktuell->expandAll();
    if (m_aktuell->rowCount() > 0)
        m_aktuell->setFocusedRowIndex(0);
    uebernehmenAktualisieren();
    priv_FormularWirdAngezeigt = false;
}

// Both views are connected, though only one is shown at a time. The filter handler therefore
// receives its view and can ignore the hidden one.
void TFO_KontakteAuswahlAnzeigen01::attach(grid::GridView *view)
{
    connect(view, &grid::GridView::rowsChanged, this, &TFO_KontakteAuswahlAnzeigen01::uebernehmenAktualisieren);
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFO_KontakteAuswahlAnzeigen01::uebernehmenAktualisieren);
    connect(view, &grid::GridView::filterChanged, this, [this, view] { filterGeaendert(view); });
    view->onKeyDown = [](grid::GridView *v, int key, Qt::KeyboardModifiers m) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(v, key, m);
    };
}

// Index 1 is the supplier tab, following the order in which the constructor adds them. The type
// and m_aktuell must change first, since the filtering, the number filter and the title below work
// with them.
void TFO_KontakteAuswahlAnzeigen01::tabGewechselt(int index)
{
    const TKontaktTyp typ = index == 1 ? ktLieferanten : ktKunden;
    m_dm.ZuVerwendenderKontaktTyp = typ;
    m_dm.ZuVerwendendeDatenart = int(typ);
    m_aktuell = index == 1 ? m_lieferanten : m_kunden;
    m_grid->setActiveView(m_aktuell);
    m_aktuell->beginUpdate();
    m_dm.pub_DatenFiltern(typ);
    m_aktuell->endUpdate();
    uebernehmenAktualisieren();
    kontaktNummernFilter();
    m_titel->showFilterRowState(m_aktuell->filterRowVisible());
    titelAktualisieren();
    m_grid->setFocus();
    if (m_aktuell->rowCount() > 0 && m_aktuell->focusedRowIndex() >= 0)
        m_aktuell->selectRow(m_aktuell->focusedRowIndex(), false);
}

// Carries a contact number given by the caller into the filter row: " 4711 " is trimmed and
// filters CONTACTNO by "4711". A blank number clears the filters of both views, including one that
// came with a saved layout. Without a visible filter row nothing is filtered, so the user never
// faces a shortened list with no sign of the reason.
void TFO_KontakteAuswahlAnzeigen01::kontaktNummernFilter()
{
    const QString nummer = m_dm.ZuFilterndeKontaktNummer.trimmed();
    grid::GridColumn *spalte = m_aktuell->columnByFieldName(QStringLiteral("CONTACTNO"));
    if (nummer.isEmpty()) {
        m_kunden->clearFilter();
        m_lieferanten->clearFilter();
        return;
    }
    if (!m_aktuell->filterRowVisible() || !spalte)
        return;
    // Values left in other columns would narrow the result further, so they go first.
    m_aktuell->clearFilter();
    m_aktuell->setFilterValue(spalte, nummer);
    // The value set on the view is also written into the visible editor, where the user can go on
    // changing it. The row or the editor may be missing, in which case the filter alone remains.
    if (auto *row = m_grid->body() ? m_grid->body()->filterRow() : nullptr) {
        row->rebuild();
        if (QLineEdit *edit = row->editorFor(spalte)) {
            edit->setText(nummer);
            edit->setFocus();
        }
    }
}

void TFO_KontakteAuswahlAnzeigen01::titelAktualisieren()
{
    // Types other than ktLieferanten count as customers here too, matching the view that is shown
    // for them.
    const TKontaktTyp typ = m_dm.ZuVerwendenderKontaktTyp == ktLieferanten ? ktLieferanten : ktKunden;
    m_titel->title()->setText(gridCountHeading(KontaktTypNamen[typ], m_aktuell));
}

void TFO_KontakteAuswahlAnzeigen01::uebernehmenAktualisieren()
{
    // The same test guards uebernehmen(), so the action is offered under the condition that is
    // checked again on taking.
    m_buttons->takeAction->setEnabled(uebernehmenMoeglich(m_aktuell));
}

void TFO_KontakteAuswahlAnzeigen01::filterZeileUmschalten()
{
    m_aktuell->setFilterRowVisible(!m_aktuell->filterRowVisible());
    m_titel->showFilterRowState(m_aktuell->filterRowVisible());
}

// Clears the current view only; the filter of the other tab stays as it is.
void TFO_KontakteAuswahlAnzeigen01::filterZuruecksetzen()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_aktuell->clearFilter();
    QGuiApplication::restoreOverrideCursor();
    m_titel->resetAction()->setEnabled(false);
    if (m_aktuell->rowCount() > 0)
        m_aktuell->setFocusedRowIndex(0);
    titelAktualisieren();
}

void TFO_KontakteAuswahlAnzeigen01::filterGeaendert(grid::GridView *view)
{
    // kontaktNummernFilter() can clear both views at once; a change in the hidden one must not
    // touch the title or the actions of the shown one.
    if (view != m_aktuell)
        return;
    m_titel->resetAction()->setEnabled(!view->filterText().isEmpty());
    view->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
    // The rows a filter leaves have a current one, as the list has when it opens: an offered
    // "Übernehmen" without one took nothing.
    if (view->rowCount() > 0 && view->focusedRowIndex() < 0) {
        view->setFocusedRowIndex(0);
        view->selectRow(0, false);
    }
    titelAktualisieren();
    if (view->grouped())
        view->expandAll();
    uebernehmenAktualisieren();
}

void TFO_KontakteAuswahlAnzeigen01::uebernehmen()
{
    if (!uebernehmenMoeglich(m_aktuell))
        return;
    // The query stands on the row the grid shows focused, which the entry reads.
    const int row = m_aktuell->focusedRowIndex();
    grid::GridColumn *id = m_aktuell->columnByFieldName(QStringLiteral("ID"));
    // The row is found by its ID rather than its index, because sorting, grouping or filtering in
    // the grid can give it another position than in the query. If the ID is not found, the window
    // stays open.
    if (row < 0 || !id || !m_dm.IBOQueryKontakte().locate(QStringLiteral("ID"), m_aktuell->value(row, id)))
        return;
    done(ErgebnisUebernommen);
}

// The layout is saved on every way out through here, on cancelling as well as on taking, unless
// there is no layout file for this window.
void TFO_KontakteAuswahlAnzeigen01::done(int result)
{
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(m_grid, layoutDatei);
    FeroltForm::done(result);
}

} // namespace ferolt::contacts
