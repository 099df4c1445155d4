/*
 * Keeps the documents on offer in an in-memory table and shows them in a grid left of a splitter,
 * whose right pane is left for the host to fill. ListeFuellen refills the table, rereads the model
 * and focuses the wanted row; AnsichtSetzen sets captions and columns and opens or collapses the
 * left pane. A newly focused row travels through fokusGewechselt to Gewechselt, a press on the
 * button column through eventFilter to BearbeitenGeklickt. Row changes are reported only after the
 * first AnsichtSetzen, which connects the focus signal. The frame holds a mere reference to the
 * table, which must outlive it.
 */
#include "VorgangsAuswahlListe.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"

#include <QBrush>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Indexed by the kind's number, so the order of the rows is fixed: rows 0 to 8 are single kinds,
// row 9 is the general wording.
constexpr TVorgangsAuswahlWortlaut Wortlaute[] = {
    {"das Angebot", "das", "dessen", "Angebots-Nr."},
    {"den Auftrag", "den", "dessen", "Auftrags-Nr."},
    {"den Lieferschein", "den", "dessen", "Lieferschein-Nr."},
    {"die Rechnung", "die", "deren", "Rechnungs-Nr."},
    {"die Gutschrift", "die", "deren", "Gutschrifts-Nr."},
    {"die Mahnung", "die", "deren", "Mahnungs-Nr."},
    // A letter has no number.
    {"den Brief", "den", "dessen", ""},
    {"die Bestellung", "die", "deren", "Bestell-Nr."},
    {"die Preisanfrage", "die", "deren", "Preisanfrage-Nr."},
    {"den Vorgang", "den", "dessen", "Vorgangs-Nr."},
};

// Field names used all over this file. A parameter called ID or Art hides them, which is why
// Fuellen names its own VorgangsArt and VorgangsID.
const QString ID = QStringLiteral("ID");
const QString Art = QStringLiteral("INSTANCE_TYPE");

} // namespace

// The condition groups as (Gemischt || Art > 8) ? 9 : Art. Kind 3 alone gives "die Rechnung", kind
// 3 in a mixed list gives row 9, "den Vorgang", and so does kind 12.
const TVorgangsAuswahlWortlaut &VorgangsAuswahlWortlaut(TVorgangsArt Art, bool Gemischt) { return Wortlaute[Gemischt || Art > 8 ? 9 : Art]; }

// The table is built on *m_speicher, so m_speicher has to stay declared before m_tabelle: it is
// then created first and destroyed last.
TVorgangsAuswahlTabelle::TVorgangsAuswahlTabelle(const QString &Name)
    : m_speicher(std::make_unique<memtable::MemDatabase>()), m_tabelle(std::make_unique<memtable::MemTable>(Name, *m_speicher))
{
    anlegen();
}

// Defined here because the header only forward-declares the two memtable classes, and unique_ptr
// needs the complete types to delete them.
TVorgangsAuswahlTabelle::~TVorgangsAuswahlTabelle() = default;

// Also called by Fuellen to rebuild a damaged table, hence the clearing of the old definitions
// first. The text sizes 100 and 150 are matched by the left() calls in Fuellen; change both
// together.
void TVorgangsAuswahlTabelle::anlegen()
{
    memtable::MemTable &m = *m_tabelle;
    m.clearFieldDefs();
    m.addFieldDef(ID, db::FieldType::Integer);
    m.addFieldDef(Art, db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("INSTANCE_NAME"), db::FieldType::String, 2);
    m.addFieldDef(QStringLiteral("INSTANCE_NO"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("INSTANCE_DATE"), db::FieldType::Date);
    m.addFieldDef(QStringLiteral("CONTACT_NAME1"), db::FieldType::String, 150);
    m.addFieldDef(QStringLiteral("CONTACT_NAME2"), db::FieldType::String, 150);
    m.addFieldDef(QStringLiteral("CONTACT_NAME3"), db::FieldType::String, 150);
    m.addFieldDef(QStringLiteral("LETTER_TEMPLATEID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("LETTER_LAYOUTID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("READ_ONLY"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("LOCKED"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("INVOICE_LIMIT"), db::FieldType::Double);
    m.addFieldDef(QStringLiteral("IGNORE_INVOICE_LIMIT"), db::FieldType::Boolean);
    m.createTable();
}

int TVorgangsAuswahlTabelle::Fuellen(const TVorschauVorgangsListe &Liste, TVorgangsArt VorgangsArt, std::int32_t VorgangsID)
{
    memtable::MemTable &m = *m_tabelle;
    try {
        m.emptyTable();
        m.open();
    } catch (...) {
        // A damaged table is made again from its structure.
        m.close();
        anlegen();
        m.open();
    }
    // A failure while filling does not reach the caller: the rows already posted stay, the
    // half-written one is cancelled and the rest of the list is dropped.
    try {
        for (const TVorschauVorgaenge &v : Liste) {
            m.append();
            m.field(ID).setInteger(v.ID);
            m.field(Art).setInteger(v.Art);
            // VorgangsArtKuerzel is read only for kinds 0 to 8; a higher kind gets an empty short
            // name.
            m.field(QStringLiteral("INSTANCE_NAME")).setString(v.Art <= 8 ? VorgangsArtKuerzel[v.Art] : QString());
            m.field(QStringLiteral("INSTANCE_NO")).setString(v.Nummer.left(100));
            // An invalid date is stored as an empty value, not as some default day.
            m.field(QStringLiteral("INSTANCE_DATE")).setValue(v.Datum.isValid() ? QVariant(v.Datum.date()) : QVariant());
            m.field(QStringLiteral("CONTACT_NAME1")).setString(v.Nachname.left(150));
            m.field(QStringLiteral("CONTACT_NAME2")).setString(v.Vorname.left(150));
            m.field(QStringLiteral("CONTACT_NAME3")).setString(v.NamensZusatz.left(150));
            m.field(QStringLiteral("LETTER_TEMPLATEID")).setInteger(v.ZuletztAngezeigteVorlagenID);
            m.field(QStringLiteral("LETTER_LAYOUTID")).setInteger(v.ZuletztAngezeigteBriefpapierID);
            m.field(QStringLiteral("READ_ONLY")).setBool(v.SchreibGeschuetzt);
            m.field(QStringLiteral("LOCKED")).setBool(v.Ausgegeben);
            m.field(QStringLiteral("INVOICE_LIMIT")).setDouble(v.RechnungslimitBetrag);
            m.field(QStringLiteral("IGNORE_INVOICE_LIMIT")).setBool(v.RechnungslimitHinweisAnzeigen);
            m.post();
        }
    } catch (...) {
        if (m.isOpen())
            m.cancel();
    }
    // The search moves the table's own cursor, and the break leaves it on the hit. ID and kind
    // must both match, since a mixed list may hold the same ID under two kinds. The result counts
    // records in table order, which need not be the row order of a sorted view; an empty list
    // gives -1.
    int zeile = -1, i = 0;
    for (m.first(); !m.eof(); m.next(), ++i)
        if (m.field(ID).asInteger() == VorgangsID && m.field(Art).asInteger() == VorgangsArt) {
            zeile = i;
            break;
        }
    if (zeile < 0)
        m.first();
    return zeile;
}

// Read-only rows in the program's read-only style.
class TVorgangsAuswahlFrame::Model : public grid::DatasetModel
{
public:
    using grid::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
            // Looked up by name on each call; without such a field the row simply keeps the
            // colours of the base class.
            const int spalte = fieldIndex(QStringLiteral("READ_ONLY"));
            if (spalte >= 0 && value(index.row(), spalte).toBool())
                return role == Qt::ForegroundRole ? QBrush(Qt::gray) : QBrush(QColor(0xDA, 0xD8, 0xC9));
        }
        return grid::DatasetModel::data(index, role);
    }
};

TVorgangsAuswahlFrame::TVorgangsAuswahlFrame(TVorgangsAuswahlTabelle &Tabelle, const QString &Name, const QString &GridName,
                                             QWidget *parent)
    : QWidget(parent), m_tabelle(Tabelle), m_buttonSpalte(GridName + QStringLiteral("DBTableViewColumn1"))
{
    // Set before anything else because the layout file is found through the frame, whose object
    // name stands for its stored layout.
    setObjectName(Name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setHandleWidth(7);
    layout->addWidget(m_splitter);
    auto *links = new QWidget(m_splitter);
    links->setMinimumWidth(282);
    auto *linksBox = new QVBoxLayout(links);
    linksBox->setContentsMargins(0, 0, 0, 0);
    RzLabelAuswahlTitel = new QLabel(links);
    RzLabelAuswahlTitel->setObjectName(QStringLiteral("RzLabelAuswahlTitel"));
    RzLabelAuswahlTitel->setWordWrap(true);
    linksBox->addWidget(RzLabelAuswahlTitel);
    Grid = new grid::GridControl(links);
    Grid->setObjectName(GridName);
    linksBox->addWidget(Grid, 1);
    RzPanelSplitterRechts = new QWidget(m_splitter);
    RzPanelSplitterRechts->setObjectName(QStringLiteral("RzPanelSplitterRechts"));
    auto *rechts = new QVBoxLayout(RzPanelSplitterRechts);
    rechts->setContentsMargins(0, 0, 0, 0);
    // Lets the left pane shrink to nothing although it has a minimum width of 282; AnsichtSetzen
    // depends on this.
    m_splitter->setCollapsible(0, true);
    m_splitter->setStretchFactor(0, 38);
    m_splitter->setStretchFactor(1, 62);

    grid::GridView *v = Grid->addView(grid::ViewKind::DBTable, GridName + QStringLiteral("DBTableView"));
    m_view = v;
    v->setKeyFieldName(ID);
    v->setColumnAutoWidth(true);
    v->editing = false;
    // Adds one column. A width of 0 leaves the grid's default, and a hidden column is also kept
    // out of the customization list, so the user cannot bring it up.
    auto spalte = [v](const QString &name, const char *feld, const QString &titel, bool sichtbar, int breite = 0) {
        grid::GridColumn *c = v->addColumn(name, QString::fromLatin1(feld), titel);
        c->setVisible(sichtbar);
        if (breite > 0)
            c->setWidth(breite);
        if (!sichtbar)
            c->setVisibleForCustomization(false);
        return c;
    };
    const QString n = v->name();
    // Starts hidden; AnsichtSetzen shows it for mixed lists, where the kind is not clear from the
    // caption.
    spalte(n + QStringLiteral("INSTANCE_NAME"), "INSTANCE_NAME", QStringLiteral(" "), false);
    spalte(n + QStringLiteral("INSTANCE_NO"), "INSTANCE_NO", QString(), true, 93);
    spalte(n + QStringLiteral("INSTANCE_DATE"), "INSTANCE_DATE", QStringLiteral("Datum"), true, 57);
    spalte(n + QStringLiteral("CONTACT_NAME1"), "CONTACT_NAME1", QStringLiteral("Nachname"), true, 69);
    // A blank caption: an empty one would show the field name.
    grid::GridColumn *knopf = spalte(m_buttonSpalte, "ID", QStringLiteral(" "), false, 32);
    // The cell is bound to ID but shows this fixed text, whatever the value.
    knopf->editor().onGetDisplayText = [](const QVariant &) { return QStringLiteral("Bearbeiten..."); };
    // These hidden columns exist so that Wert can read the fields through the view. LOCKED,
    // INVOICE_LIMIT and IGNORE_INVOICE_LIMIT get no column here and have to be read from the table
    // itself.
    for (const char *feld : {"ID", "CONTACT_NAME2", "CONTACT_NAME3", "INSTANCE_TYPE", "LETTER_TEMPLATEID", "LETTER_LAYOUTID", "READ_ONLY"})
        spalte(n + QString::fromLatin1(feld), feld, QString::fromLatin1(feld), false);

    m_model = new Model(this);
    m_model->setDataSet(&m_tabelle.Tabelle());
    m_model->open();
    v->setDataModel(m_model);
    GridSpeicherOptionenRegistrieren(Grid);
    // Loaded last, when all columns exist for the stored settings to apply to.
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(Grid, layoutDatei);
    // The wheel does not move the choice; a click on a row's button fires at once.
    Grid->body()->viewport()->installEventFilter(this);
}

// The child widgets are deleted only after this body, so the grid can still be saved. Exceptions
// end here because one leaving a destructor would terminate the program; a failed save merely
// loses the layout.
TVorgangsAuswahlFrame::~TVorgangsAuswahlFrame()
{
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty()) {
        try {
            GridLayoutSpeichern(Grid, layoutDatei);
        } catch (...) {
        }
    }
}

QString TVorgangsAuswahlFrame::ButtonSpaltenName() const { return m_buttonSpalte; }

bool TVorgangsAuswahlFrame::eventFilter(QObject *o, QEvent *e)
{
    // Swallowed for the whole viewport, so the wheel does not scroll the list either.
    if (e->type() == QEvent::Wheel)
        return true;
    // The press is consumed on the button column, so the grid does not handle it and the focus
    // stays where it was; the row travels as the callback's argument. While the column is switched
    // off, presses go to the grid as usual.
    if (e->type() == QEvent::MouseButtonPress && m_bearbeitungsSpalte) {
        auto *me = static_cast<QMouseEvent *>(e);
        const QModelIndex i = Grid->body()->indexAt(me->position().toPoint());
        const grid::GridColumn *c = i.isValid() ? Grid->columnOfSection(i.column()) : nullptr;
        if (c && c->name() == m_buttonSpalte) {
            if (BearbeitenGeklickt)
                BearbeitenGeklickt(i.row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

QVariant TVorgangsAuswahlFrame::Wert(int Zeile, const char *Feld) const
{
    const QString f = QString::fromLatin1(Feld);
    // ID is shown twice (the button column is bound to it): the hidden column by its name.
    grid::GridColumn *c = f == ID ? m_view->columnByName(m_view->name() + ID) : m_view->columnByFieldName(f);
    // A field without a column yields an invalid QVariant, not an error.
    return c ? m_view->value(Zeile, c) : QVariant();
}

// An invalid value turns into 0, which is a real kind ("das Angebot"), so the caller must pass an
// existing row.
TVorgangsArt TVorgangsAuswahlFrame::ArtInZeile(int Zeile) const { return TVorgangsArt(Wert(Zeile, "INSTANCE_TYPE").toInt()); }

std::int32_t TVorgangsAuswahlFrame::IDInZeile(int Zeile) const { return Wert(Zeile, "ID").toInt(); }

bool TVorgangsAuswahlFrame::linksEingeklappt() const { return m_splitter->sizes().value(0) == 0; }

void TVorgangsAuswahlFrame::ListeFuellen(const TVorschauVorgangsListe &Liste, TVorgangsArt Art, std::int32_t ID)
{
    // m_fokusVerbunden has two uses: it records that the signal is connected, and while false it
    // mutes fokusGewechselt. The old value is put back at the end, so a fill before the first
    // AnsichtSetzen leaves it false.
    const bool verbunden = m_fokusVerbunden;
    m_fokusVerbunden = false; // the refill moves the focus: no document change
    m_view->beginUpdate();
    const int zeile = m_tabelle.Fuellen(Liste, Art, ID);
    m_model->reread();
    m_view->endUpdate();
    // recordRowIndex turns the table position into the view's row. If the document is not listed,
    // the first row is focused, or none (-1) in an empty list.
    m_view->setFocusedRowIndex(zeile >= 0 ? m_view->recordRowIndex(zeile) : (m_view->rowCount() > 0 ? 0 : -1));
    // Remembered so that a later focus signal for this same row is not taken for a change.
    m_letzteZeile = m_view->focusedRowIndex();
    m_fokusVerbunden = verbunden;
}

void TVorgangsAuswahlFrame::VorlagenSchreiben(int Zeile, std::int32_t VorlagenID, std::int32_t BriefpapierID)
{
    if (Zeile < 0)
        return;
    memtable::MemTable &m = m_tabelle.Tabelle();
    // The view may be sorted differently from the table, so the record is found by ID and kind and
    // not by row number.
    if (!m.locate(QStringList{ID, Art}, QVariantList{IDInZeile(Zeile), int(ArtInZeile(Zeile))}))
        return;
    // Rereading the model can move the focus; muting works as in ListeFuellen, and the row is
    // focused again before the mute is lifted.
    const bool verbunden = m_fokusVerbunden;
    m_fokusVerbunden = false;
    m_view->beginUpdate();
    if (!m.isEditing())
        m.edit();
    m.field(QStringLiteral("LETTER_TEMPLATEID")).setInteger(VorlagenID);
    m.field(QStringLiteral("LETTER_LAYOUTID")).setInteger(BriefpapierID);
    m.post();
    m_model->reread();
    m_view->endUpdate();
    m_view->setFocusedRowIndex(Zeile);
    m_fokusVerbunden = verbunden;
}

void TVorgangsAuswahlFrame::AnsichtSetzen(const QString &Titel, const QString &NummernTitel, bool Gemischt, bool NummerZeigen,
                                          bool BearbeitungsSpalte, int AnzahlVorgaenge)
{
    RzLabelAuswahlTitel->setText(Titel);
    m_bearbeitungsSpalte = BearbeitungsSpalte;
    // Fetched by name, as the field ID belongs to two columns.
    grid::GridColumn *knopf = m_view->columnByName(m_buttonSpalte);
    knopf->setVisible(BearbeitungsSpalte);
    knopf->setVisibleForCustomization(BearbeitungsSpalte);
    grid::GridColumn *nummer = m_view->columnByFieldName(QStringLiteral("INSTANCE_NO"));
    nummer->setCaption(NummernTitel);
    nummer->setVisible(NummerZeigen);
    grid::GridColumn *kuerzel = m_view->columnByFieldName(QStringLiteral("INSTANCE_NAME"));
    kuerzel->setVisible(Gemischt);
    kuerzel->setVisibleForCustomization(Gemischt);
    // Connected late so that the first fill reports nothing. UniqueConnection keeps a second
    // connection from calling the slot twice.
    if (!m_fokusVerbunden) {
        connect(m_view, &grid::GridView::focusChanged, this, &TVorgangsAuswahlFrame::fokusGewechselt, Qt::UniqueConnection);
        m_fokusVerbunden = true;
    }
    // Before the frame is laid out its width can be tiny, so at least 800 is assumed: 800 splits
    // into 304 and 496, and 304 still exceeds the left pane's minimum of 282.
    const int breite = std::max(width(), 800);
    // A single document needs no list. Otherwise only a collapsed pane is reopened, so a width the
    // user has dragged is kept.
    if (AnzahlVorgaenge == 1)
        m_splitter->setSizes({0, breite});
    else if (linksEingeklappt())
        m_splitter->setSizes({breite * 38 / 100, breite * 62 / 100});
}

void TVorgangsAuswahlFrame::fokusGewechselt()
{
    const int zeile = m_view->focusedRowIndex();
    if (!m_fokusVerbunden || VorgangsWechselDurchfuehren || zeile < 0 || zeile == m_letzteZeile)
        return;
    // Noted before the callback runs, so a repeated signal for this row ends at the test above. A
    // focus change that arrives during the callback is dropped, not queued.
    m_letzteZeile = zeile;
    VorgangsWechselDurchfuehren = true;
    // Clears the flag on every way out, also when Gewechselt throws; a flag left set would block
    // all later changes.
    struct Zuruecksetzen
    {
        bool &b;
        ~Zuruecksetzen() { b = false; }
    } z{VorgangsWechselDurchfuehren};
    if (Gewechselt)
        Gewechselt(zeile);
}
