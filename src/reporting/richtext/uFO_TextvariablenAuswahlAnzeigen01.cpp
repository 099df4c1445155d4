/*
 * Lets the user pick one text variable in a modal window and hands it back as a filled record.
 * TextvariableAuswaehlen creates the data module, opens its query, runs the window and, once it
 * was accepted, reads the record from the row the query stands on. The four tabs share one grid,
 * one model and one query: a tab change moves the grid onto the new page and runs the query again
 * for another kind. The link between grid and caller is done(), which places the query on the
 * focused row before the window closes. The constructor builds the controls without data; the
 * first show fills them.
 */
#include "uFO_TextvariablenAuswahlAnzeigen01.h"
#include "ui/grids/GridServerSorting.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/uUN_Textvariablen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::reporting {

namespace {
const QString Formularname = QStringLiteral("FO_TextvariablenAuswahlAnzeigen01");
constexpr int ErgebnisAbbruch = 2;
} // namespace

// The transaction is created before the query, which takes a pointer to it. The query gets its
// statement here but stays closed; TextvariableAuswaehlen opens it.
TFO_TextvariablenAuswahlAnzeigenDM::TFO_TextvariablenAuswahlAnzeigenDM(QObject *parent) : QObject(parent)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    db::FbConnection *verbindung = dm ? &dm->IB_ConnectionMain : nullptr;
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.readOnly = true;
    IB_TransactionReadOnly = std::make_unique<db::FbTransaction>(verbindung, o);
    IBOQueryTextvariablen = std::make_unique<db::FbQuery>(verbindung, IB_TransactionReadOnly.get());
    pub_DatenFiltern(0);
}

TFO_TextvariablenAuswahlAnzeigenDM::~TFO_TextvariablenAuswahlAnzeigenDM()
{
    // The query goes before the commit because it was built on this transaction.
    IBOQueryTextvariablen.reset();
    if (IB_TransactionReadOnly && IB_TransactionReadOnly->isActive())
        IB_TransactionReadOnly->commit();
}

// Writes the statement from scratch on every call, so no condition of an earlier kind is left
// over. Art 2 adds the condition KIND = 2, Art 0 adds none. A closed query gets the new statement
// but stays closed.
void TFO_TextvariablenAuswahlAnzeigenDM::pub_DatenFiltern(int Art)
{
    db::FbQuery &q = *IBOQueryTextvariablen;
    // Has to be read before close(), or the query would not be opened again at the end.
    const bool offen = q.isOpen();
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select *") << QStringLiteral("from SUP_TEXT_VARIABLES")
            << QStringLiteral("where (ID > 0) and (IS_ACTIVE = -1)");
    if (Art > 0) {
        q.sql() << QStringLiteral("and (KIND = :KIND)");
        q.param(QStringLiteral("KIND")).setInteger(Art);
    }
    if (offen)
        q.open();
}

// Builds tabs, grid, columns and menus but attaches no data and loads no layout; anzeigen() does
// both on the first show.
TFO_TextvariablenAuswahlAnzeigen01::TFO_TextvariablenAuswahlAnzeigen01(TFO_TextvariablenAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(Formularname);
    setWindowTitle(QStringLiteral("Auswahl der Textvariablen"));
    setMinimumSize(400, 300);
    resize(640, 480);
    auto *l = new QVBoxLayout(this);
    titel = new QLabel(QStringLiteral("Textvariablen"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    l->addWidget(titel);
    RzPageControlTextvariablen = new QTabWidget(this);
    // The order of the tabs is fixed: index plus one is the kind that seiteGewechselt() filters
    // by, so "Vorgangskopfdaten" at index 1 shows kind 2. A page starts with an empty layout that
    // later receives the shared grid.
    for (const char *t : {"Produktdaten", "Vorgangskopfdaten", "Sonstiges", "Benutzerdefiniert"}) {
        auto *seite = new QWidget(RzPageControlTextvariablen);
        new QVBoxLayout(seite);
        RzPageControlTextvariablen->addTab(seite, QString::fromUtf8(t));
    }
    l->addWidget(RzPageControlTextvariablen, 1);
    cxGridTextvariablen = new grid::GridControl(this);
    cxGridTextvariablen->setObjectName(QStringLiteral("cxGridTextvariablen"));
    const ui::SaveCancelRow knoepfe = ui::addSaveCancelRow(this, l, ErgebnisAbbruch, QStringLiteral("Übernehmen"));
    ButtonUebernehmen = knoepfe.saveButton;
    ButtonAbbrechen = knoepfe.cancelButton;

    AktuellerView = cxGridTextvariablen->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridTextvariablenDBTableView1"));
    AktuellerView->setKeyFieldName(QStringLiteral("ID"));
    AktuellerView->setFilterRowVisible(true);
    AktuellerView->setGroupByBox(false);
    AktuellerView->setColumnAutoWidth(true);
    AktuellerView->filterCaseInsensitive = true;
    AktuellerView->filterLikePatterns = true;
    struct Spalte { const char *feld; const char *titel; bool sichtbar; };
    const Spalte spalten[] = {
        {"CATEGORY", "Kategorie", false}, {"LABEL", "Bezeichnung", true},  {"DESCRIPTION", "Beschreibung", true},
        {"ID", "ID", false},              {"KIND", "Art", false},          {"CODE", "Code", false},
        {"OPERATION", "Operation", false}, {"IS_SYSTEM", "System", false}, {"EDITUSER", "Zuletzt bearbeitet von", false},
        {"EDITDATE", "Zuletzt bearbeitet am", false},
    };
    // Hidden columns are still needed: done() reads ID and the rows are grouped by CATEGORY.
    // Taking them out of the customization as well keeps the user from being offered them.
    for (const Spalte &s : spalten) {
        grid::GridColumn *c = AktuellerView->addColumn(AktuellerView->name() + QLatin1String(s.feld), QLatin1String(s.feld),
                                                       QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(s.sichtbar);
    }
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));

    m_popup = new QMenu(this);
    m_popup->addAction(knoepfe.saveAction);
    m_popup->addAction(knoepfe.cancelAction);
    cxGridTextvariablen->setPopupMenu(m_popup);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridTextvariablen);
    // The view options are built anew at each opening. What the last opening added carries the
    // property "ansichtOptionen" and is removed first, otherwise the entries would pile up; the
    // save and cancel actions lack the mark and stay.
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        for (QAction *a : m_popup->actions())
            if (a->property("ansichtOptionen").toBool()) {
                m_popup->removeAction(a);
                a->deleteLater();
            }
        m_popup->addSeparator()->setProperty("ansichtOptionen", true);
        QMenu *sub = m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
        sub->menuAction()->setProperty("ansichtOptionen", true);
        GridActions->AktualisiereGridZeiger(cxGridTextvariablen, QStringLiteral("Textvariablen"), daKleinStammdaten);
        // Set before ErgaenzeMenuEintraege() so that the entries go into the new submenu.
        GridActions->gabPopupMenu = sub;
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        GridActions->ErgaenzeMenuEintraege(o);
    });
    // A double click on a group row must not accept, since a group has no variable to return.
    connect(cxGridTextvariablen, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (AktuellerView->rowKind(row) == grid::RowKind::Data && ButtonUebernehmen->isEnabled())
            done(QDialog::Accepted);
    });
}

TFO_TextvariablenAuswahlAnzeigen01::~TFO_TextvariablenAuswahlAnzeigen01() = default;

// The window can be shown more than once; m_angezeigt keeps the setup, and with it the
// connections, from being made a second time.
void TFO_TextvariablenAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (!m_angezeigt)
        anzeigen();
}

// The order matters: the stored layout is loaded before the first page, so that seiteGewechselt()
// finds a stored grouping, and the signals are connected after the first page is filled, so that
// it is loaded once.
void TFO_TextvariablenAuswahlAnzeigen01::anzeigen()
{
    m_angezeigt = true;
    priv_FormularWirdAngezeigt = true;
    // The categories with their labels.
    grid::GridColumn *kategorie = AktuellerView->columnByFieldName(QStringLiteral("CATEGORY"));
    // CATEGORY holds a number; the image combo box shows the label that belongs to it.
    kategorie->setEditorKind(grid::EditorKind::ImageComboBox);
    ui::PickItemList items;
    lookups::TTextvariablen::ComboboxFuellen_TextvariablenKategorien(items, true);
    kategorie->editor().imageItems.clear();
    for (const ui::PickItem &i : items.items())
        kategorie->editor().imageItems.push_back({i.value, -1, i.description});

    // A tab per kind offered; "Benutzerdefiniert" never.
    int erste = -1;
    for (int seite = 0; seite < 4; ++seite) {
        // Page 0 asks for kind 1 and page 2 for kind 3; the test seite < 3 shuts out the fourth
        // page whatever the set contains.
        const bool da = seite < 3 && m_dm.pub_VerfuegbareTextvariablen.contains(TTextvariablenArt(seite + 1));
        RzPageControlTextvariablen->setTabVisible(seite, da);
        RzPageControlTextvariablen->setTabEnabled(seite, da);
        if (da && erste < 0)
            erste = seite;
    }
    GridSpeicherOptionenRegistrieren(cxGridTextvariablen);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridTextvariablen, layoutDatei);
    AktuellerView->setDataModel(m_model);
    // With no kind offered erste is still -1 and page 0 is taken. The page is then loaded by a
    // direct call, as setCurrentIndex() emits nothing when the index is already the current one.
    RzPageControlTextvariablen->setCurrentIndex(std::max(0, erste));
    seiteGewechselt(std::max(0, erste));
    connect(RzPageControlTextvariablen, &QTabWidget::currentChanged, this, &TFO_TextvariablenAuswahlAnzeigen01::seiteGewechselt);
    connect(AktuellerView, &grid::GridView::rowsChanged, this, &TFO_TextvariablenAuswahlAnzeigen01::uebernehmenAktualisieren);
    connect(AktuellerView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFO_TextvariablenAuswahlAnzeigen01::uebernehmenAktualisieren);
    connect(AktuellerView, &grid::GridView::filterChanged, this, [this] {
        filterMitPlatzhaltern();
        AktuellerView->expandAll();
        titelSetzen();
    });
    connect(AktuellerView, &grid::GridView::rowsChanged, this, &TFO_TextvariablenAuswahlAnzeigen01::titelSetzen);
    cxGridTextvariablen->setFocus();
    priv_FormularWirdAngezeigt = false;
}

// A filter text finds its rows anywhere in the text, "?" standing for one character.
void TFO_TextvariablenAuswahlAnzeigen01::filterMitPlatzhaltern()
{
    // Setting a filter value can raise filterChanged, which leads back here; the flag ends that
    // second pass at once.
    if (m_filterSetzen)
        return;
    m_filterSetzen = true;
    for (const auto &item : AktuellerView->filterItems()) {
        QString t = item.value.toString();
        // The filter of a combo box column holds the value behind the label, so wildcards around
        // it would match nothing.
        if (t.isEmpty() || item.column->editorKind() == grid::EditorKind::ImageComboBox)
            continue;
        // "Name" becomes "%Name%" and "Name%" becomes "%Name%"; a text that already has both signs
        // stays as it is and is not written again.
        if (!t.startsWith(QLatin1Char('%')))
            t.prepend(QLatin1Char('%'));
        if (!t.endsWith(QLatin1Char('%')))
            t.append(QLatin1Char('%'));
        if (t != item.value.toString())
            AktuellerView->setFilterValue(item.column, t);
    }
    m_filterSetzen = false;
}

// Called for the first page by anzeigen() and then at each tab change. Grid and rows change
// between beginUpdate() and endUpdate(); the focus is set afterwards, when the rows exist.
void TFO_TextvariablenAuswahlAnzeigen01::seiteGewechselt(int seite)
{
    QWidget *ziel = RzPageControlTextvariablen->widget(seite);
    if (!ziel)
        return;
    AktuellerView->beginUpdate();
    // Qt hides a widget when its parent changes, so the grid needs show() after the move.
    if (cxGridTextvariablen->parentWidget() != ziel) {
        cxGridTextvariablen->setParent(ziel);
        ziel->layout()->addWidget(cxGridTextvariablen);
        cxGridTextvariablen->show();
    }
    // The model lets go of the rows before the query below it is closed and reopened with another
    // statement, and is then attached again.
    m_model->close();
    m_dm.pub_DatenFiltern(seite + 1);
    m_model->setDataSet(m_dm.IBOQueryTextvariablen.get());
    m_model->open();
    grid::GridColumn *kategorie = AktuellerView->columnByFieldName(QStringLiteral("CATEGORY"));
    // A grouping from the stored layout or set by the user is kept; CATEGORY is the choice when
    // there is none.
    if (AktuellerView->groupedColumns().isEmpty())
        AktuellerView->groupBy(kategorie, 0);
    AktuellerView->endUpdate();
    AktuellerView->expandAll();
    // With groups the first row is a group header. The focus goes to the first data row because
    // done() accepts no other kind.
    for (int r = 0; r < AktuellerView->rowCount(); ++r)
        if (AktuellerView->rowKind(r) == grid::RowKind::Data) {
            AktuellerView->setFocusedRowIndex(r);
            break;
        }
    titelSetzen();
    uebernehmenAktualisieren();
}

void TFO_TextvariablenAuswahlAnzeigen01::titelSetzen()
{
    titel->setText(AktuellerView ? QStringLiteral("%1 (%2)").arg(QStringLiteral("Textvariablen"), gridCountText(AktuellerView->recordCount()))
                                 : QStringLiteral("Textvariablen"));
}

// No selected row is allowed, since done() works with the focused row; two or more would leave the
// choice open.
void TFO_TextvariablenAuswahlAnzeigen01::uebernehmenAktualisieren()
{
    ButtonUebernehmen->setEnabled(AktuellerView->recordCount() >= 1 && AktuellerView->selectedRowCount() <= 1);
}

// An accept without a usable row returns before the base call, so the window stays open. A cancel
// skips these checks, and both ways save the grid's layout.
void TFO_TextvariablenAuswahlAnzeigen01::done(int result)
{
    if (result == QDialog::Accepted) {
        uebernehmenAktualisieren();
        const int row = AktuellerView->focusedRowIndex();
        if (!ButtonUebernehmen->isEnabled() || row < 0 || AktuellerView->rowKind(row) != grid::RowKind::Data)
            return;
        const QVariant id = AktuellerView->value(row, AktuellerView->columnByFieldName(QStringLiteral("ID")));
        // Moves the query to the chosen row; TextvariableAuswaehlen reads the fields from there
        // after exec().
        if (!m_dm.IBOQueryTextvariablen->locate(QStringLiteral("ID"), id))
            return;
    }
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(cxGridTextvariablen, layoutDatei);
    FeroltForm::done(result);
}

int TextvariableAuswaehlen(TTextvariable &Textvariable, TVerfuegbareTextvariablen Arten, QWidget *owner)
{
    HourglassCursor sanduhr;
    TFO_TextvariablenAuswahlAnzeigenDM dm;
    dm.pub_VerfuegbareTextvariablen = Arten;
    // Opened before the window exists, because pub_DatenFiltern() reopens just a query that was
    // open.
    dm.IBOQueryTextvariablen->open();
    TFO_TextvariablenAuswahlAnzeigen01 form(dm, owner);
    sanduhr.ende();
    if (form.exec() != QDialog::Accepted)
        return -2;
    db::FbQuery &q = *dm.IBOQueryTextvariablen;
    // Filled as a local record and assigned at the end, so the caller's record is touched after an
    // accepted choice and not before.
    TTextvariable v;
    v.Initialisieren();
    v.tvID = q.field(QStringLiteral("ID")).asInteger();
    v.tvArt = IntZuTextvariablenArt(q.field(QStringLiteral("KIND")).asInteger());
    v.tvKategorie = IntZuTextvariablenKategorie(q.field(QStringLiteral("CATEGORY")).asInteger());
    v.tvBezeichnung = q.field(QStringLiteral("LABEL")).asString();
    v.tvCode = q.field(QStringLiteral("CODE")).asString();
    v.tvBeschreibung = q.field(QStringLiteral("DESCRIPTION")).asString();
    v.tvOperation = q.field(QStringLiteral("OPERATION")).asString();
    v.tvWertMehrsprachig = q.field(QStringLiteral("MULTILINGUAL_VALUE")).asInteger() == -1;
    v.tvSystemVariable = q.field(QStringLiteral("IS_SYSTEM")).asInteger() == -1;
    Textvariable = v;
    // Greater than 0, as the statement asks for ID > 0, so a caller can tell it from the -2 of a
    // cancel.
    return v.tvID;
}

} // namespace ferolt::reporting
