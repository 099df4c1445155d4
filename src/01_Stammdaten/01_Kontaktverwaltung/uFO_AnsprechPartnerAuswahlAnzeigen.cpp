/*
 * Lets the user pick one person of a contact in a modal grid window and copies that row into the
 * caller's record. AnsprechpartnerAuswaehlen opens the query in the data module and runs the
 * window on it. The window fills its grid on first show, and accepting moves the query's cursor to
 * the chosen row. That cursor is how the choice travels back: once the window is gone, the
 * function reads the fields from the row the query stands on. The data module therefore has to
 * outlive the window, and nothing may move the query in between.
 */
#include "uFO_AnsprechPartnerAuswahlAnzeigen.h"

#include "ui/grids/ListTitleBar.h"
#include "PickerWindowParts.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

namespace ferolt::contacts {

TFO_AnsprechPartnerAuswahlAnzeigenDM::TFO_AnsprechPartnerAuswahlAnzeigenDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FO_AnsprechPartnerAuswahlAnzeigenDM"));
    db::FbConnection *connection = nullptr;
    // The connection pointer is handed to pickerTransaction while still null and used for the
    // query right after, so the two statements can't change places.
    m_transaction = pickerTransaction(connection);
    m_query = std::make_unique<db::FbQuery>(connection, m_transaction.get());
    m_query->setObjectName(QStringLiteral("IBOQueryAnsprechPartner"));
    // The select takes all columns because AnsprechpartnerAuswaehlen also reads SALUTATORY_ADDRESS
    // and GENDER, which the grid has no columns for.
    m_query->sql() << QStringLiteral("select * ") << QStringLiteral("from BAS_CONTACT_PERSONS ")
                   << QStringLiteral("where (CONTACTID = :CONTACTID)") << QStringLiteral("order by NAME1");
    ZuVerwendendeTransaktion = m_transaction.get();
}

TFO_AnsprechPartnerAuswahlAnzeigenDM::~TFO_AnsprechPartnerAuswahlAnzeigenDM()
{
    // The query goes first, so it is no longer attached when the transaction is rolled back. Only
    // the module's own transaction is ended here; one set from outside through TransaktionSetzen
    // stays as it is for its owner.
    m_query.reset();
    if (m_transaction && m_transaction->isActive())
        m_transaction->rollback();
}

// Null falls back to the module's own transaction. The pointer and the query are switched together
// so that they can't name different transactions; AnsprechpartnerAuswaehlen calls this before it
// opens the query.
void TFO_AnsprechPartnerAuswahlAnzeigenDM::TransaktionSetzen(db::FbTransaction *Transaktion)
{
    ZuVerwendendeTransaktion = Transaktion ? Transaktion : m_transaction.get();
    m_query->setTransaction(ZuVerwendendeTransaktion);
}

TFO_AnsprechPartnerAuswahlAnzeigen01::TFO_AnsprechPartnerAuswahlAnzeigen01(TFO_AnsprechPartnerAuswahlAnzeigenDM &dm,
                                                                           QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    // This object name is passed to both the restoring and the saving of the form settings, so a
    // changed name would no longer find what was stored under the old one.
    setObjectName(QStringLiteral("FO_AnsprechPartnerAuswahlAnzeigen01"));
    setWindowTitle(QStringLiteral("Bitte wählen Sie einen Ansprechpartner aus..."));
    setMinimumSize(800, 550);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setProperty("HelpContext", 100);
    auto *layout = new QVBoxLayout(this);
    m_titel = new ListTitleBar(QStringLiteral("AnsprechPartner"), this);
    layout->addWidget(m_titel);
    m_grid = new grid::GridControl(this);
    layout->addWidget(m_grid, 1);
    m_model = new grid::DatasetModel(this);
    m_view = m_grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDBTableViewAnsprechPartner"));
    m_view->setKeyFieldName(QStringLiteral("ID"));
    struct Spalte
    {
        const char *feld, *titel;
        bool sichtbar, anpassbar;
    };
    // Field, heading, visible at first, offered for customization. RESPONSIBILITY starts hidden
    // but the user can bring it in; ID and AUTOCREATED can't be brought in. The ID column must
    // stay although it is hidden, because uebernehmen reads the chosen key through it.
    static const Spalte spalten[] = {
        {"SALUTATION", "Anrede", true, true}, {"TITLE", "Titel", true, true}, {"NAME1", "Nachname", true, true},
        {"NAME2", "Vorname", true, true}, {"BIRTHDAY", "Geburtstag", true, true}, {"FIRM_POSITION", "Position", true, true},
        {"PHONE1", "Telefon 1", true, true}, {"PHONE2", "Telefon 2", true, true}, {"MOBILE", "Handy", true, true},
        {"FAX", "Fax", true, true}, {"EMAIL1", "Email 1", true, true}, {"EMAIL2", "Email 2", true, true},
        {"RESPONSIBILITY", "Zuständigkeit", false, true}, {"ID", "ID", false, false}, {"AUTOCREATED", "AUTOCREATED", false, false},
    };
    for (const Spalte &s : spalten) {
        grid::GridColumn *c = m_view->addColumn(m_view->name() + QString::fromLatin1(s.feld), QString::fromLatin1(s.feld),
                                                QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(s.anpassbar);
    }
    // Only the editor kind is set here; the items that turn the stored numbers into texts are
    // filled in by anzeigen.
    grid::GridColumn *zustaendigkeit = m_view->columnByFieldName(QStringLiteral("RESPONSIBILITY"));
    zustaendigkeit->setEditorKind(grid::EditorKind::ImageComboBox);
    m_view->setFilterRowVisible(false);
    m_view->setColumnFiltering(false);
    m_buttons = new TakeCancelRow(addTakeCancelRow(this, layout));
    // The submenu is empty at first. gridMenuAufbauen fills the menu each time it is about to
    // open, so the entries match the grid's state at that moment.
    auto *popup = new QMenu(this);
    popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    m_grid->setPopupMenu(popup);
    connect(popup, &QMenu::aboutToShow, this, &TFO_AnsprechPartnerAuswahlAnzeigen01::gridMenuAufbauen);
    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_AnsprechPartnerAuswahlAnzeigen01::uebernehmen);
    // A double click on a group row does nothing. On a data row it goes through the same action as
    // the button, so both ways end in uebernehmen.
    connect(m_grid, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (m_view->rowKind(row) == grid::RowKind::Data)
            m_buttons->takeAction->trigger();
    });
    connect(m_titel->showAction(), &QAction::triggered, this, [this] {
        m_view->setFilterRowVisible(!m_view->filterRowVisible());
        m_titel->showFilterRowState(m_view->filterRowVisible());
    });
    connect(m_titel->resetAction(), &QAction::triggered, this, [this] {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_view->clearFilter();
        QGuiApplication::restoreOverrideCursor();
        m_titel->resetAction()->setEnabled(false);
        if (m_view->rowCount() > 0)
            m_view->setFocusedRowIndex(0);
        titelAktualisieren();
    });
    // Resetting is offered only while a filter text is set. The groups are expanded again after
    // each filter change so that matching persons aren't hidden in a collapsed group.
    connect(m_view, &grid::GridView::filterChanged, this, [this] {
        m_titel->resetAction()->setEnabled(!m_view->filterText().isEmpty());
        m_view->setFilterRowApplyChanges(grid::FilterApplyMode::OnCellExit);
        titelAktualisieren();
        m_view->expandAll();
    });
    connect(m_view, &grid::GridView::rowsChanged, this, &TFO_AnsprechPartnerAuswahlAnzeigen01::uebernehmenAktualisieren);
    // A column grouped or ungrouped: the view's layout changes once its rows stand.
    connect(m_view, &grid::GridView::layoutChanged, this, &TFO_AnsprechPartnerAuswahlAnzeigen01::gruppierungGeaendert);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFO_AnsprechPartnerAuswahlAnzeigen01::uebernehmenAktualisieren);
    resize(800, 550);
    // Size and place as the user left them (without a logged-on user's folder nothing is kept).
    setProperty("formStatusVariante", int(fsvvCxPropertiesStore));
    m_store = std::make_unique<FormGeometryStore>(this);
}

TFO_AnsprechPartnerAuswahlAnzeigen01::~TFO_AnsprechPartnerAuswahlAnzeigen01()
{
    // The grid actions work on m_grid and call back into this window, so they go while both still
    // stand; the grid is a child widget and is destroyed only by the base class.
    m_gridActions.reset();
    // A plain struct without a Qt parent, so it has to be deleted by hand.
    delete m_buttons;
}

QAction *TFO_AnsprechPartnerAuswahlAnzeigen01::uebernehmenAction() const { return m_buttons->takeAction; }

void TFO_AnsprechPartnerAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    anzeigen();
}

void TFO_AnsprechPartnerAuswahlAnzeigen01::anzeigen()
{
    // A show event can come more than once in a window's life. Without this check a later one
    // would load the stored layout again over what the user has changed since.
    if (m_angezeigt)
        return;
    m_angezeigt = true;
    // While this is set, gruppierungGeaendert ignores layout changes, such as those from loading a
    // stored layout with grouped columns.
    priv_FormularWirdAngezeigt = true;
    m_gridActions = std::make_unique<TGridActionsBereitstellen>(m_grid);
    m_gridActions->gabButtonAnpassungsEvent_Filterzeile = [this](TGridActionsBereitstellen *) {
        m_titel->showFilterRowState(m_view->filterRowVisible());
    };
    m_titel->showFilterRowState(m_view->filterRowVisible());
    m_view->beginUpdate();
    const QString datei = listLayoutFile(this);
    // The order of the conditions matters: the form settings are restored even when there is no
    // layout file, and the grid layout is loaded only if that restoring returned 0.
    if (!formStorageLocation().folder.isEmpty() && FormEinstellungenWiederherstellen(m_store.get(), objectName()) == 0
        && !datei.isEmpty())
        GridLayoutLaden(m_grid, datei);
    GridSpeicherOptionenRegistrieren(m_grid);
    m_model->setDataSet(&m_dm.IBOQueryAnsprechPartner());
    m_view->setDataModel(m_model);
    m_view->onKeyDown = [](grid::GridView *v, int key, Qt::KeyboardModifiers m) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(v, key, m);
    };
    ferolt::ui::PickItemList items;
    ZustaendigkeitenComboBoxFuellen(&items);
    BildListeSetzen(m_view->columnByFieldName(QStringLiteral("RESPONSIBILITY")), items);
    m_view->endUpdate();
    uebernehmenAktualisieren();
    if (m_view->rowCount() > 0)
        m_view->setFocusedRowIndex(0);
    GridModusNachDatensatzanzahlSetzen(m_grid, true);
    m_grid->setFocus();
    GridStandardEinstellungenSetzen(m_grid, nullptr);
    GridServerSortierungEinrichten(m_grid, QStringLiteral("BAS_CONTACT_PERSONS"));
    titelAktualisieren();
    m_view->expandAll();
    // The starting count for gruppierungGeaendert, taken after the layout was loaded. With one
    // stored group it is 1, and only a different count counts as a change later.
    m_gruppen = int(m_view->groupedColumns().size());
    priv_FormularWirdAngezeigt = false;
}

// The layout signal also comes for changes other than grouping, so the number of grouped columns
// decides. Going from 0 to 1 sets up the grid and its sorting anew; a layout change that leaves
// the count at 1 returns at once.
void TFO_AnsprechPartnerAuswahlAnzeigen01::gruppierungGeaendert()
{
    const int gruppen = int(m_view->groupedColumns().size());
    if (priv_FormularWirdAngezeigt || !m_angezeigt || gruppen == m_gruppen)
        return;
    // Noted before the calls below, so that a layout signal they set off finds the count unchanged
    // and doesn't run this again.
    m_gruppen = gruppen;
    GridStandardEinstellungenSetzen(m_grid, nullptr);
    GridServerSortierungEinrichten(m_grid, QStringLiteral("BAS_CONTACT_PERSONS"));
    titelAktualisieren();
    m_view->expandAll();
}

void TFO_AnsprechPartnerAuswahlAnzeigen01::gridMenuAufbauen()
{
    // The grid actions exist only from the first show on.
    if (!m_gridActions)
        return;
    m_gridActions->AktualisiereGridZeiger(m_grid, QStringLiteral("Ansprechpartner"), daKeineAngabe);
    ListenGridDruckOptionenSetzen(m_gridActions->gabDruckOptionen);
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleAktivieren(o);
    m_gridActions->ErgaenzeMenuEintraege(o);
}

void TFO_AnsprechPartnerAuswahlAnzeigen01::titelAktualisieren()
{
    m_titel->title()->setText(gridCountHeading(QStringLiteral("Ansprechpartner"), m_view));
}

void TFO_AnsprechPartnerAuswahlAnzeigen01::uebernehmenAktualisieren()
{
    if (m_buttons)
        m_buttons->takeAction->setEnabled(uebernehmenMoeglich(m_view));
}

void TFO_AnsprechPartnerAuswahlAnzeigen01::uebernehmen()
{
    if (!uebernehmenMoeglich(m_view))
        return;
    // Without a focused row the index is negative, and the first row is taken instead.
    const int row = m_view->focusedRowIndex() >= 0 ? m_view->focusedRowIndex() : 0;
    const QVariant id = m_view->value(row, m_view->columnByFieldName(QStringLiteral("ID")));
    // Grouping and sorting make the view's row number useless as a position in the query, so the
    // row is found by its ID. If the ID is null or not found, the window stays open and the cursor
    // isn't relied on.
    if (id.isNull() || !m_dm.IBOQueryAnsprechPartner().locate(QStringLiteral("ID"), id))
        return;
    m_dm.ZuVerwendendeAnsprechPartnerID = id.toInt();
    done(ErgebnisUebernommen);
}

// Runs on accepting and on cancelling alike, so size, place and grid layout are kept either way.
// The base call comes last because it closes the window.
void TFO_AnsprechPartnerAuswahlAnzeigen01::done(int result)
{
    if (!formStorageLocation().folder.isEmpty())
        FormEinstellungenSpeichern(m_store.get(), objectName());
    const QString datei = listLayoutFile(this);
    if (!datei.isEmpty())
        GridLayoutSpeichern(m_grid, datei);
    FeroltForm::done(result);
}

int AnsprechpartnerAuswaehlen(db::FbTransaction *Transaktion, qint32 KontaktID, TAnsprechPartner &p)
{
    // Reset before anything can fail, so a cancelled choice leaves an empty record and no former
    // person.
    p.Initialisieren();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on every way out, including the early return and an exception.
    struct Cursor
    {
        ~Cursor() { QGuiApplication::restoreOverrideCursor(); }
    } cursor;
    TFO_AnsprechPartnerAuswahlAnzeigenDM dm;
    dm.TransaktionSetzen(Transaktion);
    db::FbQuery &q = dm.IBOQueryAnsprechPartner();
    q.close();
    q.param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    q.open();
    // Declared outside the block so that the result survives the window. The window and its model
    // are destroyed at the closing brace, before the fields are read.
    int modal = 0;
    {
        TFO_AnsprechPartnerAuswahlAnzeigen01 fenster(dm, QApplication::activeWindow());
        modal = runPickerWindow(fenster);
    }
    // For a contact without persons the query is at its end, which gives -1 just as cancelling
    // does.
    if (modal != ErgebnisUebernommen || !q.isOpen() || q.eof())
        return -1;
    const auto s = [&](const char *f) { return q.field(QString::fromLatin1(f)).asString(); };
    p.PersonID = q.field(QStringLiteral("ID")).asInteger();
    p.Anrede = s("SALUTATION");
    p.Briefanrede = s("SALUTATORY_ADDRESS");
    p.Titel = s("TITLE");
    p.Nachname = s("NAME1");
    p.Vorname = s("NAME2");
    p.Position = s("FIRM_POSITION");
    p.Geschlecht = IntZuGeschlecht(q.field(QStringLiteral("GENDER")).asInteger());
    return p.PersonID;
}

} // namespace ferolt::contacts
