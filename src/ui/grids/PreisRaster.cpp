/*
 * Loads price records from a dataset into a table and writes accepted cell edits straight back.
 * The dataset and the columns have to be set before neuLaden, which fills two parallel lists, the
 * IDs and the values, indexed by table row. Drawing, duplicate checks and lookups work on these
 * lists, not on the dataset. An edit goes from the delegate through zelleSetzen, which checks it,
 * posts it and reads the row back. Two pieces of state link the methods: a flag that a row repeats
 * a quantity tier, which blocks the navigation keys, and the row whose new currency is shown but
 * not yet written.
 */
#include "PreisRaster.h"

#include "GridServerSorting.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/ServerQuery.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/ui/DialogSeam.h"
#include "platform/db/DataSet.h"
#include "platform/ui/BalloonHint.h"
#include "platform/format/NumberFormat.h"

#include <QComboBox>
#include <QHeaderView>

#include <algorithm>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QContextMenuEvent>
#include <QStyledItemDelegate>
#include <cmath>
#include <utility>

namespace ferolt::ui {

namespace {

// Compares with an absolute tolerance, so 0.1 + 0.2 and 0.3 count as the same tier although their
// doubles differ.
bool gleicheMenge(double a, double b) { return std::fabs(a - b) < 1e-9; }

const QString WaehrungDoppeltText = QStringLiteral("In dieser Währung gibt es bereits einen Preis mit gleicher Menge.\r\n\r\n"
                                                   "Geben Sie bitte eine andere Menge ein oder wählen Sie eine andere Währung.");

// Use zahl only when this returns true. Null and blank text are no number rather than zero, so
// each caller decides what an empty entry means.
bool zahlLesen(const QVariant &v, double &zahl)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        QString t = v.toString().trimmed();
        if (t.isEmpty())
            return false;
        bool ok = false;
        zahl = format::parseDecimal(t, &ok);
        return ok;
    }
    bool ok = false;
    zahl = v.toDouble(&ok);
    return ok;
}

} // namespace

// Moves a value outside the range to the nearer bound: 120 becomes 100 and -5 becomes 0.
// Unreadable input gives null, so a discount can be left empty.
QVariant RabattBegrenzen(const QVariant &eingabe)
{
    double z = 0;
    if (!zahlLesen(eingabe, z))
        return {};
    return std::clamp(z, 0.0, 100.0);
}

// Unlike the discount, a value outside the range is not moved to the nearer bound: 120, -5 and
// unreadable text all give 100.
double BewertungsAnteilBegrenzen(const QVariant &eingabe)
{
    double z = 0;
    if (!zahlLesen(eingabe, z) || z > 100 || z < 0)
        return 100;
    return z;
}

QString PreiseLoeschenFrage(bool KalkulationenBetroffen)
{
    const QString frage = QStringLiteral("Möchten Sie die ausgewählten Preise wirklich löschen?");
    if (!KalkulationenBetroffen)
        return frage;
    return QStringLiteral("Mindestens einer der zu löschenden EK-Preise wird in Kalkulationen der VK-Preise verwendet!")
           + QStringLiteral("\r\n\r\n")
           + QStringLiteral("Nach dem Löschen wären die entsprechenden Kalkulationen nicht mehr gültig. Der Bezug zum zu löschenden "
                            "EK-Preis würde entfernt werden, so dass nur noch der zuletzt kalkulierte VK-Preis bestehen bleibt.")
           + QStringLiteral("\r\n\r\n") + frage;
}

// Returns whether anfuegen was called, not whether it managed to add a row. A missing callback
// counts as nothing to do.
bool StandardZeileWennLeer(bool leer, bool schreibschutz, const std::function<void()> &anfuegen)
{
    if (!leer || schreibschutz || !anfuegen)
        return false;
    anfuegen();
    return true;
}

// Cells edit through a line edit or a list; the value goes through the grid's rules.
class TPreisRaster::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TPreisRaster *raster) : QStyledItemDelegate(raster), m_raster(raster) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        const PreisSpalte &s = m_raster->m_spalten.at(index.column());
        if (s.art == PreisSpalte::Art::Auswahl) {
            auto *box = new QComboBox(parent);
            // The stored value goes in as item data beside its text, so setEditorData can find the
            // entry by value and setModelData hands back the value, not the text.
            for (const auto &e : s.eintraege)
                box->addItem(e.second, e.first);
            return box;
        }
        // textEdited fires for typing but not for setText, so filling the editor in setEditorData
        // leaves the duplicate flag as it is.
        auto *edit = new QLineEdit(parent);
        // Typing the quantity again ends the block of a duplicate.
        if (s.feld == QLatin1String("QUANTITY"))
            connect(edit, &QLineEdit::textEdited, m_raster, [r = m_raster] { r->m_fehlerhafteMenge = false; });
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The list is positioned by the raw value and falls back to its first entry when findData
        // returns -1. The line edit starts from the text shown in the cell, with its formatting.
        const QVariant v = m_raster->wert(index.row(), m_raster->m_spalten.at(index.column()).feld);
        if (auto *box = qobject_cast<QComboBox *>(editor))
            box->setCurrentIndex(std::max(0, box->findData(v)));
        else if (auto *edit = qobject_cast<QLineEdit *>(editor))
            edit->setText(m_raster->item(index.row(), index.column()) ? m_raster->item(index.row(), index.column())->text() : QString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const override
    {
        // Nothing is written to the table model here. zelleSetzen decides on the value and redraws
        // the row itself, so a refused entry leaves the cell's old text standing.
        QVariant v;
        if (auto *box = qobject_cast<QComboBox *>(editor))
            v = box->currentData();
        else if (auto *edit = qobject_cast<QLineEdit *>(editor))
            v = edit->text();
        m_raster->zelleSetzen(index.row(), m_raster->m_spalten.at(index.column()).feld, v);
    }

private:
    TPreisRaster *m_raster;
};

TPreisRaster::TPreisRaster(QWidget *parent) : QTableWidget(parent)
{
    setItemDelegate(new Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    m_balloon = new BalloonHint(this);
    // A second row of a tier is a hint to type another quantity, not a fault of the row.
    BalloonHintHinweisEinrichten(*m_balloon);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int r, int, int alt, int) {
        if (r == alt)
            return;
        // Leaving the row gives up the currency it could not take.
        if (m_waehrungsZeile >= 0 && r != m_waehrungsZeile) {
            zurueckgehalteneWaehrungVerwerfen();
            m_fehlerhafteMenge = false;
        }
        // Reached for row changes only, as a move between columns of one row returned above. There
        // is no test for a running load, so a row change caused by neuLaden is announced too.
        emit fokusGeaendert();
    });
}

TPreisRaster::~TPreisRaster()
{
    // The grid is created without a parent, so it is deleted here. This body runs before the
    // members are destroyed, so the grid's model goes while its table m_aktionsDaten still exists.
    delete m_aktionsGrid;
}

void TPreisRaster::setServerSortierung(const QString &tabellenname)
{
    m_sortTabelle = tabellenname;
    if (!m_sortierung)
        m_sortierung = std::make_unique<grid::ServerQuery>();
    // Prices of equal values keep one order at every reading: the row's key ends the sort.
    m_sortierung->sortKeyField = QStringLiteral("ID");
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setSortIndicatorShown(false);
    // A repeated call keeps the existing ServerQuery, and the unique connection keeps one click
    // from sorting twice.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TPreisRaster::nachSpalteSortieren, Qt::UniqueConnection);
}

// A false from the checks at the top leaves rows and sort state untouched. A false from the sort
// itself comes after a reload and with the remembered sort cleared.
bool TPreisRaster::nachSpalteSortieren(int spalte)
{
    if (!m_sortierung || !m_ds || !m_ds->isOpen() || spalte < 0 || spalte >= m_spalten.size() || m_spalten[spalte].ungebunden)
        return false;
    const QString feld = m_spalten[spalte].feld;
    if (!m_ds->findField(feld))
        return false;
    // The edit has to be stored first, because neuLaden below returns without reading while a row
    // is still unposted.
    if (!zeileGepostet())
        return false;
    // Descending when the column is sorted ascending now, else ascending.
    const bool absteigend = m_sortFeld == feld && !m_sortAbsteigend;
    setUpdatesEnabled(false);
    const bool ok = DatasetServerSortierungSetzen(m_ds, *m_sortierung, m_basisSql, feld, m_sortTabelle, absteigend);
    // After a failed sort no column counts as sorted, so the next click starts ascending again.
    // With successful sorts, clicks on one column give ascending, descending, ascending.
    m_sortFeld = ok ? feld : QString();
    m_sortAbsteigend = ok && absteigend;
    neuLaden();
    horizontalHeader()->setSortIndicatorShown(ok);
    if (ok)
        horizontalHeader()->setSortIndicator(spalte, absteigend ? Qt::DescendingOrder : Qt::AscendingOrder);
    setUpdatesEnabled(true);
    return ok;
}

// The grid stays owned by this object, and the next call deletes it, so a caller must not keep the
// pointer beyond that.
grid::GridControl *TPreisRaster::aktionsGrid()
{
    // Made anew each time: the rows and columns are those shown at that moment.
    delete m_aktionsGrid;
    // This replaces the table the previous grid's model was reading, which is why that grid had to
    // be deleted first.
    m_aktionsDaten = std::make_unique<memtable::MemTable>(QStringLiteral("PREISE"));
    QList<int> sichtbar;
    for (int c = 0; c < m_spalten.size(); ++c)
        if (!isColumnHidden(c)) {
            sichtbar << c;
            // Fields are named after the column's index in m_spalten, so hidden columns leave
            // gaps: with column 1 of three hidden, the fields are S0 and S2.
            m_aktionsDaten->addFieldDef(QStringLiteral("S%1").arg(c), db::FieldType::String, 200);
        }
    m_aktionsDaten->open();
    for (int r = 0; r < rowCount(); ++r) {
        m_aktionsDaten->append();
        // Copies the displayed text, not the value, so formatting and hidden amounts carry over as
        // the user sees them.
        for (int c : sichtbar)
            m_aktionsDaten->field(QStringLiteral("S%1").arg(c)).setString(item(r, c) ? item(r, c)->text() : QString());
        m_aktionsDaten->post();
    }
    m_aktionsGrid = new grid::GridControl;
    m_aktionsGrid->setObjectName(objectName() + QStringLiteral("Aktionen"));
    grid::GridView *v = m_aktionsGrid->addView(grid::ViewKind::DBTable, objectName() + QStringLiteral("View"));
    for (int c : sichtbar)
        v->addColumn(QStringLiteral("S%1").arg(c), QStringLiteral("S%1").arg(c), m_spalten[c].titel)->setWidth(columnWidth(c));
    auto *model = new grid::DatasetModel(m_aktionsGrid);
    model->setDataSet(m_aktionsDaten.get());
    v->setDataModel(model);
    model->reread();
    m_aktionsGrid->setActiveView(v);
    m_aktionsGrid->setPopupMenu(m_menue);
    return m_aktionsGrid;
}

QMenu *TPreisRaster::kontextMenueAufbauen()
{
    delete m_menue;
    m_menue = new QMenu(this);
    // The existing action grid is given the new menu, since the one it held has just been deleted.
    // m_menue is set before the callback runs, so a grid made inside the callback takes the new
    // menu as well.
    if (m_aktionsGrid)
        m_aktionsGrid->setPopupMenu(m_menue);
    if (kontextMenueFuellen)
        kontextMenueFuellen(m_menue);
    return m_menue;
}

void TPreisRaster::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *m = kontextMenueAufbauen();
    // popup returns at once, so the menu has to outlive this call. It stays in m_menue until the
    // next one is built.
    if (!m->isEmpty())
        m->popup(event->globalPos());
    // Accepted even when the menu is empty, so the request does not travel on to the parent
    // widget.
    event->accept();
}

void TPreisRaster::hideEvent(QHideEvent *event)
{
    // Another page: the row shows again what it holds.
    if (m_waehrungsZeile >= 0) {
        zurueckgehalteneWaehrungVerwerfen();
        m_fehlerhafteMenge = false;
    }
    QTableWidget::hideEvent(event);
}

// Only stores the pointer and the message used when posting. The rows shown stay those of the
// previous dataset until neuLaden runs.
void TPreisRaster::setDataSet(db::DataSet *dataSet, const QString &Meldung)
{
    m_ds = dataSet;
    m_meldung = Meldung;
}

void TPreisRaster::setSpalten(const QList<PreisSpalte> &spalten)
{
    // Each row in m_werte holds one value per column in this order. After a change of columns,
    // neuLaden must run before rows are read by column index.
    m_spalten = spalten;
    setColumnCount(int(spalten.size()));
    QStringList titel;
    for (const PreisSpalte &s : spalten)
        titel << s.titel;
    setHorizontalHeaderLabels(titel);
    for (int i = 0; i < spalten.size(); ++i) {
        // A column without a title is hidden but still loaded, so key fields can take part in
        // lookups and the duplicate check without being shown.
        setColumnHidden(i, spalten[i].titel.isEmpty());
        // An icon column takes no more room than its mark.
        if (spalten[i].art == PreisSpalte::Art::Symbol)
            setColumnWidth(i, 22);
        else
            // Every heading is read whole ("Preis gilt für Kunde" is wider than a default column).
            setColumnWidth(i, std::max(columnWidth(i), horizontalHeader()->sectionSizeHint(i)));
    }
}

// The match is exact and case-sensitive, and the first column with the field wins. Callers treat
// -1 as the grid not having that field.
int TPreisRaster::spalteZuFeld(const QString &feld) const
{
    for (int i = 0; i < m_spalten.size(); ++i)
        if (m_spalten[i].feld == feld)
            return i;
    return -1;
}

void TPreisRaster::setDoppeltText(const QString &kopf, const QString &text)
{
    m_doppeltKopf = kopf;
    m_doppeltText = text;
}

void TPreisRaster::setNurLesen(bool an)
{
    // The triggers change at once, but the editable flags of existing cells stay until their rows
    // are drawn again. zelleSetzen tests m_nurLesen itself as well.
    m_nurLesen = an;
    setEditTriggers(an ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

void TPreisRaster::neuLaden()
{
    // The rows stay as shown while the one being edited has not posted.
    if (m_ds && m_ds->isOpen() && !zeileGepostet())
        return;
    // Focus is remembered by ID, not by row number, because a new sort order or a deleted record
    // can move the row.
    const int fokus = fokussierteID();
    m_laedt = true;
    // A refused currency needs no restoring here, since the values are read anew from the dataset,
    // which never received it.
    m_waehrungsZeile = -1;
    m_werte.clear();
    m_ids.clear();
    // With no dataset, or a closed one, both lists stay empty and the table ends up with no rows.
    if (m_ds && m_ds->isOpen()) {
        m_ds->first();
        while (!m_ds->eof()) {
            m_ids << m_ds->field(QStringLiteral("ID")).asInteger();
            m_werte << zeilenWerte(m_ids.last());
            m_ds->next();
        }
    }
    setRowCount(int(m_werte.size()));
    for (int r = 0; r < m_werte.size(); ++r)
        zeileAnzeigen(r);
    m_laedt = false;
    // Falls back to the first row when nothing was focused before or the focused price is gone.
    if (!zeileZuID(fokus) && rowCount() > 0)
        setCurrentCell(0, std::max(0, currentColumn()));
}

QString TPreisRaster::text(int zeile, const PreisSpalte &s, const QVariant &v) const
{
    // Tested before the callback, so a text supplied from outside cannot bring a hidden amount
    // back. Quantities stay readable.
    if (m_betraegeVerbergen && s.art == PreisSpalte::Art::Zahl && s.feld != QLatin1String("QUANTITY"))
        return {};
    // A null string from the callback means it has no text of its own and the normal formatting
    // follows. An empty but non-null string is taken and leaves the cell blank.
    if (anzeigeText) {
        const QString t = anzeigeText(zeile, s.feld, v);
        if (!t.isNull())
            return t;
    }
    if (v.isNull())
        return {};
    switch (s.art) {
    case PreisSpalte::Art::Zahl:
        return s.anzeigeFormat.isEmpty() ? ferolt::format::formatFixed(v.toDouble(), s.nachkommastellen)
                                         : ferolt::format::formatFloat(s.anzeigeFormat, v.toDouble());
    // A value that matches no entry is shown raw, which keeps unknown codes visible.
    case PreisSpalte::Art::Auswahl:
        for (const auto &e : s.eintraege)
            if (e.first == v)
                return e.second;
        return v.toString();
    case PreisSpalte::Art::Symbol: return grid::tickText(v.toInt() != 0);
    case PreisSpalte::Art::Text: break;
    }
    return v.toString();
}

// Bound fields come from the dataset's current record, so the caller must already stand on the row
// with this id. The id itself is only passed on to the callback for unbound columns.
QList<QVariant> TPreisRaster::zeilenWerte(int id) const
{
    QList<QVariant> werte;
    for (const PreisSpalte &s : m_spalten)
        werte << (s.ungebunden ? (ungebundenerWert ? ungebundenerWert(id, s.feld) : QVariant()) : m_ds->field(s.feld).value());
    return werte;
}

void TPreisRaster::zeileAnzeigen(int zeile)
{
    for (int c = 0; c < m_spalten.size(); ++c) {
        const PreisSpalte &s = m_spalten[c];
        // A fresh item is made at each call. setItem takes ownership and deletes the item it
        // replaces, so pointers to a row's items do not survive a redraw.
        auto *it = new QTableWidgetItem(text(zeile, s, m_werte[zeile][c]));
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // Hidden amounts lock all columns, the quantity included. The callback is asked last and
        // can only restrict further, not unlock a column.
        const bool editierbar = !m_nurLesen && !s.nurLesen && s.art != PreisSpalte::Art::Symbol && !m_betraegeVerbergen
                                && (!zelleEditierbar || zelleEditierbar(zeile, s.feld));
        if (editierbar)
            f |= Qt::ItemIsEditable;
        it->setFlags(f);
        if (s.art == PreisSpalte::Art::Zahl)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(zeile, c, it);
    }
}

// 0 stands for no row. zeileZuID rejects it, so a missing focus passes through a reload
// harmlessly.
int TPreisRaster::preisID(int zeile) const { return zeile >= 0 && zeile < m_ids.size() ? m_ids[zeile] : 0; }

int TPreisRaster::fokussierteID() const { return preisID(currentRow()); }

QList<int> TPreisRaster::ausgewaehlteIDs() const
{
    QList<int> ids;
    const QModelIndexList zeilen = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    for (const QModelIndex &i : zeilen)
        ids << preisID(i.row());
    // The focused row counts only when it is selected too. Focus alone must not put a price up for
    // deletion.
    if (ids.isEmpty() && currentRow() >= 0 && selectionModel() && selectionModel()->isRowSelected(currentRow()))
        ids << fokussierteID();
    return ids;
}

bool TPreisRaster::zeileZuID(int id)
{
    const int r = int(m_ids.indexOf(id));
    if (id <= 0 || r < 0)
        return false;
    setCurrentCell(r, std::max(0, currentColumn()));
    return true;
}

// Reads the loaded values, so for a row with a refused currency it gives the one shown, not the
// one stored. An unknown field or row gives null.
QVariant TPreisRaster::wert(int zeile, const QString &feld) const
{
    const int c = spalteZuFeld(feld);
    if (zeile < 0 || zeile >= m_werte.size() || c < 0)
        return {};
    return m_werte[zeile][c];
}

bool TPreisRaster::positionieren(int zeile)
{
    if (!m_ds || !m_ds->isOpen() || zeile < 0 || zeile >= m_ids.size())
        return false;
    // A row already in edit is kept as it is. If its last post failed, a further cell joins the
    // same edit instead of forcing another post first.
    if (m_ds->isEditing() && m_ds->field(QStringLiteral("ID")).asInteger() == m_ids[zeile])
        return true;
    // An edit on another row has to be posted before the dataset may move. If that fails, the
    // dataset stays where it is.
    return zeileGepostet() && m_ds->locate(QStringLiteral("ID"), m_ids[zeile]);
}

// Expects m_ds to be set, which callers test beforehand. A dataset that is not in edit counts as
// posted.
bool TPreisRaster::zeileGepostet()
{
    // Not posted also when the edit was cancelled while the post waited for a held row.
    return !m_ds->isEditing() || DatensatzPostenMitWiederholung(m_ds, m_meldung, true) == 0;
}

// Example: contact 7 has quantity 10 in currencies 1 and 2, which is no duplicate. Changing the
// second to currency 1 makes all keys equal and returns true. The row itself is skipped, so
// retyping its own quantity is allowed.
bool TPreisRaster::MengeDoppelt(int zeile, double menge) const
{
    const int mc = spalteZuFeld(QStringLiteral("QUANTITY"));
    if (mc < 0 || spalteZuFeld(m_schluessel) < 0)
        return false;
    // The rows' key: a price in another currency (or list) at the same tier is no duplicate.
    QList<int> schluessel;
    // Key columns the grid does not have are left out of the comparison. Values are compared as
    // integers, so an empty key equals 0.
    for (const QString &f : {m_schluessel, QStringLiteral("CURRENCY"), QStringLiteral("PRICELISTID")})
        if (const int c = spalteZuFeld(f); c >= 0)
            schluessel << c;
    for (int r = 0; r < m_werte.size(); ++r) {
        if (r == zeile || !gleicheMenge(m_werte[r][mc].toDouble(), menge))
            continue;
        if (std::all_of(schluessel.cbegin(), schluessel.cend(), [&](int c) { return m_werte[r][c].toInt() == m_werte[zeile][c].toInt(); }))
            return true;
    }
    return false;
}

void TPreisRaster::doppeltMelden(int zeile, const QString &text)
{
    QWidget *ziel = viewport();
    // Shown first and moved afterwards, so the position set below is the one that stays. For a
    // cell at x 100 to 179 and y 40 to 63, the balloon moves to x 139, y 63 in the viewport,
    // mapped to the screen.
    m_balloon->showAt(ziel, text, BalloonHintAnzeigeDauer(int(text.size())), m_doppeltKopf);
    // At the row's quantity cell, below its middle.
    if (const int c = spalteZuFeld(QStringLiteral("QUANTITY")); c >= 0) {
        const QRect zelle = visualRect(model()->index(zeile, c));
        m_balloon->move(ziel->mapToGlobal(QPoint(zelle.center().x(), zelle.bottom())));
    }
}

void TPreisRaster::zurueckgehalteneWaehrungVerwerfen()
{
    // The marker is cleared before anything else, so a call with nothing held back does no harm.
    // The duplicate flag is left to the caller.
    const int r = std::exchange(m_waehrungsZeile, -1);
    const int c = spalteZuFeld(QStringLiteral("CURRENCY"));
    if (r < 0 || c < 0 || r >= m_werte.size())
        return;
    m_werte[r][c] = m_gespeicherteWaehrung;
    const bool alt = std::exchange(m_laedt, true);
    zeileAnzeigen(r);
    m_laedt = alt;
}

bool TPreisRaster::zurueckgehalteneWaehrungMelden()
{
    if (m_waehrungsZeile < 0)
        return false;
    // Going back to the held row does not trigger the discard in the currentCellChanged handler,
    // because that handler spares this very row.
    setCurrentCell(m_waehrungsZeile, std::max(0, spalteZuFeld(QStringLiteral("CURRENCY"))));
    doppeltMelden(m_waehrungsZeile, WaehrungDoppeltText);
    return true;
}

bool TPreisRaster::waehrungZurueckhalten(int zeile, const QVariant &waehrung)
{
    // At most one row holds back a currency, so an earlier one is undone before the new one is
    // tried.
    zurueckgehalteneWaehrungVerwerfen();
    const int c = spalteZuFeld(QStringLiteral("CURRENCY"));
    if (c < 0 || waehrung.isNull())
        return false;
    const QVariant gespeichert = m_werte[zeile][c];
    // Entered on trial, because MengeDoppelt reads the keys from m_werte. Without a duplicate the
    // old value is put back and zelleSetzen writes the currency the normal way.
    m_werte[zeile][c] = waehrung;
    if (!MengeDoppelt(zeile, wert(zeile, QStringLiteral("QUANTITY")).toDouble())) {
        m_werte[zeile][c] = gespeichert;
        return false;
    }
    // Example: a row with quantity 10 and stored currency 2 is refused currency 1. It shows 1
    // while the dataset keeps 2. Typing quantity 20 then writes 20 and currency 1 in one post,
    // while typing 10 again is refused.
    m_waehrungsZeile = zeile;
    m_gespeicherteWaehrung = gespeichert;
    m_fehlerhafteMenge = true;
    const bool alt = std::exchange(m_laedt, true);
    zeileAnzeigen(zeile);
    m_laedt = alt;
    doppeltMelden(zeile, WaehrungDoppeltText);
    return true;
}

// True means the value reached the dataset field. The post may still have failed, in which case
// the row stays in edit.
bool TPreisRaster::zelleSetzen(int zeile, const QString &feld, const QVariant &eingabe)
{
    const int c = spalteZuFeld(feld);
    if (m_nurLesen || c < 0 || zeile < 0 || zeile >= m_werte.size())
        return false;
    const PreisSpalte &s = m_spalten[c];
    QVariant wert = eingabe;
    if (s.art == PreisSpalte::Art::Zahl) {
        double z = 0;
        // Unreadable text becomes null here and is treated by field below: a quantity is refused,
        // a discount stays empty and other amounts become 0.
        wert = zahlLesen(eingabe, z) ? QVariant(z) : QVariant();
    }
    if (feld == QLatin1String("QUANTITY")) {
        // An emptied quantity keeps what it had; typing it again ends the block of a duplicate.
        if (wert.isNull())
            return false;
        m_fehlerhafteMenge = MengeDoppelt(zeile, wert.toDouble());
        if (m_fehlerhafteMenge) {
            // The duplicate is not written: posted, it would replace the row's own tier.
            doppeltMelden(zeile, m_doppeltText);
            return false;
        }
    } else if (feld == QLatin1String("CURRENCY")) {
        // Refused before it is posted: the row's tier would be there twice in that currency.
        if (waehrungZurueckhalten(zeile, wert))
            return false;
    } else if (feld == QLatin1String("DISCOUNT")) {
        wert = RabattBegrenzen(wert);
    } else if (s.art == PreisSpalte::Art::Zahl && wert.isNull()) {
        // Amounts are never empty.
        wert = 0.0;
    }
    // A quantity of its own lets the row take the currency it was refused, both in one post.
    QVariant waehrung;
    if (feld == QLatin1String("QUANTITY") && m_waehrungsZeile == zeile)
        waehrung = this->wert(zeile, QStringLiteral("CURRENCY"));
    // Must come after the currency was picked up above, since this puts the stored one back into
    // m_werte.
    zurueckgehalteneWaehrungVerwerfen();
    if (vorDemSchreiben && !vorDemSchreiben(zeile, feld, wert))
        return false;
    // A veto here drops only the currency. The new quantity is still written.
    if (!waehrung.isNull() && vorDemSchreiben && !vorDemSchreiben(zeile, QStringLiteral("CURRENCY"), waehrung))
        waehrung = QVariant();
    if (!positionieren(zeile))
        return false;
    if (!m_ds->isEditing())
        m_ds->edit();
    m_ds->field(feld).setValue(wert);
    if (!waehrung.isNull())
        m_ds->field(QStringLiteral("CURRENCY")).setValue(waehrung);
    // The row's other cells may follow (gross from net, the contact's currency and tier); a row
    // that did not post stays the current one in edit and shows what was typed.
    if (!zeileGepostet() || m_ds->locate(QStringLiteral("ID"), m_ids[zeile]))
        m_werte[zeile] = zeilenWerte(m_ids[zeile]);
    const bool alt = m_laedt;
    m_laedt = true;
    zeileAnzeigen(zeile);
    m_laedt = alt;
    // Another currency or contact makes the row's tier a duplicate or ends one.
    if (feld == QLatin1String("CURRENCY") || feld == m_schluessel) {
        // Here the value is already in the dataset, unlike the check made before a currency is
        // written. The flag then holds the navigation keys until another quantity is typed.
        m_fehlerhafteMenge = MengeDoppelt(zeile, this->wert(zeile, QStringLiteral("QUANTITY")).toDouble());
        if (m_fehlerhafteMenge)
            doppeltMelden(zeile, m_doppeltText);
    }
    // Sent after the row was read back and redrawn, so a receiver calling wert gets the new
    // values.
    emit geschrieben(feld);
    if (!waehrung.isNull())
        emit geschrieben(QStringLiteral("CURRENCY"));
    return true;
}

// Returns -1 when it stops before any price is deleted, else the number of deleted rows, which is
// lower than the selection if some records were no longer found.
int TPreisRaster::AuswahlLoeschen(bool Einkaufspreise, const std::function<QList<int>(int)> &KalkulationenZuEKPreis,
                                  const std::function<int(int)> &KalkulationLoeschen)
{
    const QList<int> ids = ausgewaehlteIDs();
    if (ids.isEmpty() || m_nurLesen || !m_ds)
        return -1;
    // Before any calculation goes: the rows are deleted only with the edited one stored.
    if (!zeileGepostet())
        return -1;
    // Collected without repeats: if price 3 is used by calculations 8 and 9 and price 4 by 9, the
    // list is 8, 9 and calculation 9 is deleted once.
    QList<int> betroffen;
    if (Einkaufspreise && KalkulationenZuEKPreis)
        for (int id : ids)
            for (int vk : KalkulationenZuEKPreis(id))
                if (!betroffen.contains(vk))
                    betroffen << vk;
    if (FrageJaNein(PreiseLoeschenFrage(!betroffen.isEmpty())) != ButtonYes)
        return -1;
    // Calculations go before the prices they refer to. A missing callback or a nonzero result ends
    // the run with the prices still in place.
    for (int vk : betroffen)
        if (!KalkulationLoeschen || KalkulationLoeschen(vk) != 0)
            return -1;
    int geloescht = 0;
    // Each record is located again by ID, because remove changes the dataset's position and the
    // row numbers no longer fit.
    for (int id : ids)
        if (m_ds->locate(QStringLiteral("ID"), id)) {
            m_ds->remove();
            ++geloescht;
        }
    neuLaden();
    setFocus();
    return geloescht;
}

void TPreisRaster::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // These keys would leave the cell, so they are swallowed while the quantity is a
        // duplicate. Other keys still reach the table, so a new quantity can be typed.
        if (m_fehlerhafteMenge) {
            event->accept();
            return;
        }
        break;
    case Qt::Key_Down:
        if (m_fehlerhafteMenge) {
            event->accept();
            return;
        }
        // Down on the last row asks for a new one, but only if this row has a net or gross price.
        // With quantity 10 and both prices 0, nothing is added.
        if (!m_nurLesen && currentRow() == rowCount() - 1 && rowCount() > 0 && zeileAnfuegen) {
            const int r = currentRow();
            const bool betrag = wert(r, QStringLiteral("PRICE_NET")).toDouble() != 0 || wert(r, QStringLiteral("PRICE_GROSS")).toDouble() != 0;
            if (betrag) {
                // Tested against the loaded rows again, because a duplicate that came in with the
                // data never set the flag.
                if (MengeDoppelt(r, wert(r, QStringLiteral("QUANTITY")).toDouble()))
                    doppeltMelden(r, m_doppeltText);
                else
                    zeileAnfuegen();
            }
            event->accept();
            return;
        }
        break;
    default: break;
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace ferolt::ui
