/*
 * Shows the bank list in a modal window and hands the chosen row back to the caller.
 * BankenListeAnzeigen puts the search terms into a data module, runs the window on it and reads
 * the result from the module's query. The window opens the query at its first display, turns the
 * search fields into grid filters and, on taking a row, moves the query to that row by its ID. The
 * query therefore has to outlive the window. Two flags steer the flow: one silences the fields
 * while code fills them, the other makes sure the grid layout is saved once.
 */
#include "uFO_BankenListeAnzeigen01.h"

#include "uFO_BankenListeAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace ferolt::bankdata {

using contacts::ErgebnisUebernommen;

namespace {

const QString Einstellungsname = QStringLiteral("FO_BankenListeAnzeigen01");

// The bank lists are system lookup data: print and export follow the rights of those.
constexpr TDatenArt ListenDatenArt = daKleinStammdaten;

} // namespace

// Builds the controls without touching the data: the query is opened in ersteAnzeige, so a window
// that is never shown reads nothing.
TFO_BankenListeAnzeigen01::TFO_BankenListeAnzeigen01(TFO_BankenListeAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(Einstellungsname);
    setWindowTitle(QStringLiteral("BLZ-Suche"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);

    auto *gruppe = new QGroupBox(QStringLiteral("Suchen nach"), this);
    auto *form = new QFormLayout(gruppe);
    struct Feld
    {
        // A reference to the member pointer: creating the line edit through the table fills the
        // member itself.
        QLineEdit *&edit;
        const char *name, *beschriftung, *hinweis;
    };
    const Feld felder[] = {
        {cxTextEditStadt, "cxTextEditStadt", "Stadt", "Geben Sie hier den Ortsnamen der Bank ein. "},
        {cxTextEditBankname, "cxTextEditBankname", "Bankname", "Geben Sie hier den Namen der Bank ein."},
        {cxTextEditBLZ, "cxTextEditBLZ", "BLZ", "Geben Sie hier Bankleitzahl der Bank ein."},
        {cxTextEditSWIFT_BIC, "cxTextEditSWIFT_BIC", "SWIFT-Adresse / BIC", "Geben Sie hier die SWIFT-Adresse / BIC der Bank ein."},
    };
    for (const Feld &f : felder) {
        f.edit = new QLineEdit(gruppe);
        f.edit->setObjectName(QLatin1String(f.name));
        f.edit->setToolTip(QString::fromUtf8(f.hinweis));
        f.edit->installEventFilter(this);
        form->addRow(QString::fromUtf8(f.beschriftung) + QLatin1Char(':'), f.edit);
        // Copied because the lambda outlives the loop and must not refer to the table row.
        QLineEdit *e = f.edit;
        // Only what the user types into the focused field filters.
        connect(e, &QLineEdit::textChanged, this, [this, e] {
            if (e->hasFocus())
                FilterAnwenden();
        });
    }
    m_link = new QLabel(QStringLiteral("<a href=\"#\">zurücksetzen</a>"), gruppe);
    form->addRow(QString(), m_link);
    layout->addWidget(gruppe);

    ActionZuruecksetzen = new QAction(QStringLiteral("zurücksetzen"), this);
    ActionZuruecksetzen->setObjectName(QStringLiteral("Zuruecksetzen"));
    ActionZuruecksetzen->setEnabled(false);
    // Set by hand this once, since the connection that lets the link follow the action's state is
    // made further down.
    m_link->setEnabled(false);
    addAction(ActionZuruecksetzen);
    connect(ActionZuruecksetzen, &QAction::triggered, this, &TFO_BankenListeAnzeigen01::AllesZuruecksetzen);
    connect(ActionZuruecksetzen, &QAction::changed, this, [this] { m_link->setEnabled(ActionZuruecksetzen->isEnabled()); });
    connect(m_link, &QLabel::linkActivated, this, [this] {
        // The link and the action share one state; this check keeps a click from triggering a
        // reset when no filter is set.
        if (ActionZuruecksetzen->isEnabled())
            ActionZuruecksetzen->trigger();
    });

    cxGridBanken = new grid::GridControl(this);
    cxGridBanken->setObjectName(QStringLiteral("cxGridBanken"));
    layout->addWidget(cxGridBanken, 1);
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));
    m_view = cxGridBanken->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridBankenDBTableView1"));
    m_view->setKeyFieldName(QStringLiteral("ID"));
    struct Spalte
    {
        const char *feld, *titel;
        int breite;
    };
    for (const Spalte &s : {Spalte{"CITY", "Stadt", 150}, Spalte{"BANKNAME", "Bank", 260}, Spalte{"BANKCODE", "BLZ", 90},
                            Spalte{"BIC", "BIC", 110}}) {
        // The field name given here is the key by which FilterAnwenden and uebernehmen find the
        // column again.
        grid::GridColumn *c = m_view->addColumn(m_view->name() + QLatin1String(s.feld), QLatin1String(s.feld), QString::fromUtf8(s.titel));
        c->setWidth(s.breite);
    }
    // The code is filtered by its leading digits like a text.
    m_view->columnByFieldName(QStringLiteral("BANKCODE"))->setValueType(QStringLiteral("String"));
    // Invisible and not offered for customizing, but needed: uebernehmen reads the ID of the
    // chosen row from this column.
    grid::GridColumn *id = m_view->addColumn(m_view->name() + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"));
    id->setVisible(false);
    id->setVisibleForCustomization(false);
    m_view->editing = false;
    // The grid's own filter tools are off because FilterAnwenden clears and rebuilds the filter
    // from the search fields; a condition set in the grid would be lost at the next key press.
    m_view->setFilterRowVisible(false);
    m_view->setFilterBoxVisible(false);
    m_view->setColumnFiltering(false);
    m_view->filterCaseInsensitive = true;
    // Lets the "%" that FilterAnwenden appends work as a wildcard.
    m_view->filterLikePatterns = true;
    cxGridBanken->setActiveView(m_view);

    m_popup = new QMenu(QStringLiteral("Kreditinstitute"), this);
    m_popup->setTitle(QStringLiteral("Kreditinstitute"));
    m_popup->addMenu(QStringLiteral("Ansicht-Optionen"));
    cxGridBanken->setPopupMenu(m_popup);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridBanken);
    GridActions->gabDruckOptionen.TabellenName = QStringLiteral("Kreditinstitute");
    GridActions->gabDruckOptionen.DruckOptionenAnzeigen = true;
    GridActions->gabDruckOptionen.PDFNachErzeugungAnzeigen = true;
    // The entries are supplied each time the menu opens. Filter row and table filter stay out of
    // the options, in line with the grid settings above.
    connect(m_popup, &QMenu::aboutToShow, this, [this] {
        GridActions->AktualisiereGridZeiger(cxGridBanken, QStringLiteral("Kreditinstitute"), ListenDatenArt);
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.FilterZeile = false;
        o.Tabellenfilter = false;
        GridActions->ErgaenzeMenuEintraege(o);
    });

    m_buttons = std::make_unique<contacts::TakeCancelRow>(contacts::addTakeCancelRow(this, layout));
    m_buttons->takeButton->setDefault(true);
    connect(m_buttons->takeAction, &QAction::triggered, this, &TFO_BankenListeAnzeigen01::uebernehmen);
    connect(cxGridBanken, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        // A double click on a row of another kind than data takes nothing.
        if (m_view->rowKind(row) == grid::RowKind::Data)
            m_buttons->takeAction->trigger();
    });
    resize(680, 560);
    setFixedSize(size());
}

// Covers a window destroyed without passing through done(). GridActions goes first, while the grid
// it points to, a child widget deleted by the base class, still exists.
TFO_BankenListeAnzeigen01::~TFO_BankenListeAnzeigen01()
{
    einstellungenSpeichern();
    GridActions.reset();
}

QAction *TFO_BankenListeAnzeigen01::Uebernehmen() const { return m_buttons->takeAction; }
QAction *TFO_BankenListeAnzeigen01::Abbrechen() const { return m_buttons->cancelAction; }

void TFO_BankenListeAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // Later show events, such as after hiding, must not reload the data or overwrite what the user
    // typed.
    if (!m_angezeigt)
        ersteAnzeige();
}

// The steps depend on each other: the query is opened before the model gets it, the view has its
// model before the saved layout is applied, and the fields are filled last, with their reactions
// off, so that a single FilterAnwenden at the end applies the caller's terms.
void TFO_BankenListeAnzeigen01::ersteAnzeige()
{
    // Set before the work starts; einstellungenSpeichern also reads it.
    m_angezeigt = true;
    HourglassCursor cursor;
    m_dm.Oeffnen();
    m_model->setDataSet(&m_dm.IBOQueryBankenListe());
    m_view->setDataModel(m_model);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridBanken, layoutDatei);
    GridSpeicherOptionenRegistrieren(cxGridBanken);
    m_reaktionenAus = true;
    cxTextEditStadt->clear();
    cxTextEditBankname->setText(m_dm.SuchBegriffBank);
    cxTextEditBLZ->setText(m_dm.SuchBegriffBLZ);
    cxTextEditSWIFT_BIC->setText(m_dm.SuchBegriffSWIFT_BIC);
    m_reaktionenAus = false;
    FilterAnwenden();
}

// Each field with text adds one condition on its column: "Ber" in the city field becomes "Ber%" on
// CITY. Blank fields add none. The blank test trims, but the condition takes the text as typed, so
// leading blanks count.
void TFO_BankenListeAnzeigen01::FilterAnwenden()
{
    // Without a data model the window has not been displayed yet, and there is nothing to filter.
    if (m_reaktionenAus || !m_view->dataModel())
        return;
    m_view->beginUpdate();
    // An emptied field sets no condition below, so its former one has to be removed here.
    m_view->clearFilter();
    const std::pair<QLineEdit *, const char *> bedingungen[] = {
        {cxTextEditStadt, "CITY"}, {cxTextEditBankname, "BANKNAME"}, {cxTextEditBLZ, "BANKCODE"}, {cxTextEditSWIFT_BIC, "BIC"}};
    for (const auto &[feld, spalte] : bedingungen)
        if (feld->isEnabled() && !feld->text().trimmed().isEmpty())
            m_view->setFilterValue(m_view->columnByFieldName(QLatin1String(spalte)), feld->text() + QLatin1Char('%'));
    ActionZuruecksetzen->setEnabled(!m_view->filterItems().isEmpty());
    m_view->endUpdate();
    // Read after endUpdate has closed the batch of filter changes. With no row left the take
    // action is disabled; otherwise the first row gets the focus, so that taking over without a
    // click has a target.
    const bool zeilen = m_view->recordCount() > 0;
    m_buttons->takeAction->setEnabled(zeilen);
    if (zeilen)
        m_view->setFocusedRowIndex(0);
}

// With reactions off, clearing the focused field does not filter by the fields that are still
// filled; the filter is rebuilt once, when the four are empty.
void TFO_BankenListeAnzeigen01::AllesZuruecksetzen()
{
    m_reaktionenAus = true;
    for (QLineEdit *e : {cxTextEditStadt, cxTextEditBankname, cxTextEditBLZ, cxTextEditSWIFT_BIC})
        e->clear();
    m_reaktionenAus = false;
    FilterAnwenden();
}

bool TFO_BankenListeAnzeigen01::eventFilter(QObject *watched, QEvent *event)
{
    // A click into a search field selects its whole text.
    if (event->type() == QEvent::MouseButtonRelease)
        if (auto *e = qobject_cast<QLineEdit *>(watched); e && !e->hasSelectedText())
            QTimer::singleShot(0, e, &QLineEdit::selectAll);
    // The selection above waits for the next turn of the event loop, after the field has handled
    // the release itself. Text already selected, for instance by dragging, is left alone, and the
    // event is passed on in either case.
    return FeroltForm::eventFilter(watched, event);
}

// Grid rows are filtered and so do not match positions in the query. The ID links the two:
// locate() moves the query to the chosen row, where BankenListeAnzeigen reads it after the window
// is gone. If the ID is null or not found, the window stays open.
void TFO_BankenListeAnzeigen01::uebernehmen()
{
    if (m_view->recordCount() <= 0)
        return;
    // A negative index means no focused row; the first one is taken then.
    const int row = m_view->focusedRowIndex() >= 0 ? m_view->focusedRowIndex() : 0;
    const QVariant id = m_view->value(row, m_view->columnByFieldName(QStringLiteral("ID")));
    if (id.isNull() || !m_dm.IBOQueryBankenListe().locate(QStringLiteral("ID"), id))
        return;
    done(ErgebnisUebernommen);
}

void TFO_BankenListeAnzeigen01::einstellungenSpeichern()
{
    // A window that was never displayed has not loaded its layout, so saving it would replace the
    // stored one with the built-in columns.
    if (!m_angezeigt || m_gespeichert)
        return;
    // Set before the attempt: a failed save is not repeated by the destructor after done().
    m_gespeichert = true;
    try {
        const QString layoutDatei = listLayoutFile(this);
        if (!layoutDatei.isEmpty())
            GridLayoutSpeichern(cxGridBanken, layoutDatei);
    } catch (...) {
        // Settings that cannot be written never stop the close.
    }
}

// Saves before the base class closes the window; the destructor then finds the flag set and skips
// its own save.
void TFO_BankenListeAnzeigen01::done(int result)
{
    einstellungenSpeichern();
    FeroltForm::done(result);
}

// The data module is declared outside the window's block and so lives longer, as the window holds
// a reference to it. A bank code of 100 starts the search with "100"; 0 or less leaves that field
// empty.
int BankenListeAnzeigen(db::FbTransaction *, QString &BankName, int &BLZ, QString &SWIFT_BIC)
{
    HourglassCursor cursor;
    TFO_BankenListeAnzeigenDM dm;
    dm.SuchBegriffBank = BankName;
    dm.SuchBegriffBLZ = BLZ > 0 ? QString::number(BLZ) : QString();
    dm.SuchBegriffSWIFT_BIC = SWIFT_BIC;
    int modal = 0;
    {
        TFO_BankenListeAnzeigen01 fenster(dm, QApplication::activeWindow());
        // Ends the hourglass before the modal loop, or the user would work in the list under a
        // busy cursor.
        cursor.ende();
        modal = contacts::runPickerWindow(fenster);
    }
    db::FbQuery &q = dm.IBOQueryBankenListe();
    // Besides the window's result, the query has to stand on a row, since the three values are
    // read from its current position before it is closed.
    if (modal == ErgebnisUebernommen && q.isOpen() && !q.eof()) {
        BankName = q.field(QStringLiteral("BANKNAME")).asString();
        BLZ = q.field(QStringLiteral("BANKCODE")).asInteger();
        SWIFT_BIC = q.field(QStringLiteral("BIC")).asString();
        q.close();
        return 0;
    }
    q.close();
    BankName.clear();
    BLZ = 0;
    SWIFT_BIC.clear();
    return -1;
}

} // namespace ferolt::bankdata
