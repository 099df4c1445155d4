/*
 * Copies or cuts positions of a document into a memory table and writes them back into the
 * dataset, or empties the positions the table holds. TabellenStrukturUebernehmen() has to come
 * first, as it supplies the dataset; the tables themselves are created at first use.
 * DatenSaetzeSpeichern() fills the table, DatensaetzeEinfuegen() pastes from it and then renumbers
 * POSID through plaetzeGeben(). Changes to dataset rows run through writeRow(), and a ViewRestore
 * around each operation brings back focus and selection. The remembered operation, cut or copy,
 * decides whether pasted rows keep their IDs.
 */
#include "PositionClipboard.h"

#include "GridPositionHelpers.h"
#include "GridSelection.h"
#include "PositionClipboardParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QDate>
#include <algorithm>

namespace {

// Constructed on first call, so a reader can be registered at any point of program start. While
// none is set, inhalteLeeren() uses VAT code 0.
StandardVatCodeReader &vatReader()
{
    static StandardVatCodeReader reader;
    return reader;
}

const QString kID = QStringLiteral("ID");
const QString kKette = QStringLiteral("INSTANCECHAIN_ID");

// The columns an emptied position loses.
const char *const kGeleert[] = {
    "PRODUCTID", "PRODUCTNO", "PRODUCTNO_EXTERNAL", "CONTACT_PRODUCTNO", "DISCOUNT_PERCENTAGE", "DISCOUNT_AMOUNT_NET_LC",
    "DISCOUNT_AMOUNT_NET_FC", "DISCOUNT_AMOUNT_GROSS_LC", "DISCOUNT_AMOUNT_GROSS_FC", "PRICENET_LC", "PRICENET_FC",
    "PRICENET_REDUCED_LC", "PRICENET_REDUCED_FC", "TOTALNET_LC", "TOTALNET_FC", "TOTALNET_REDUCED_LC",
    "TOTALNET_REDUCED_FC", "PRICEGROSS_LC", "PRICEGROSS_FC", "PRICEGROSS_REDUCED_LC", "PRICEGROSS_REDUCED_FC",
    "TOTALGROSS_LC", "TOTALGROSS_FC", "TOTALGROSS_REDUCED_LC", "TOTALGROSS_REDUCED_FC"};

// Columns the dataset lacks are skipped, so one list of names serves differing position tables. A
// null QVariant clears the field.
void setIfPresent(db::DataSet *q, const QString &name, const QVariant &value)
{
    if (db::Field *f = q->findField(name))
        f->setValue(value);
}

} // namespace

void setPositionClipboardVatCode(StandardVatCodeReader reader)
{
    vatReader() = std::move(reader);
}

namespace positionclipboard {

grid::GridControl *gridOf(grid::GridView *view)
{
    // Relies on the grid control being the view's QObject parent; with another parent the result
    // is null.
    return view ? qobject_cast<grid::GridControl *>(view->parent()) : nullptr;
}

QVariant currentValue(db::DataSet *query, grid::GridView *view, int column)
{
    grid::GridColumn *c = view ? view->column(column) : nullptr;
    // At the end of the dataset there is no current row, except while one is being edited, whose
    // values can still be read.
    if (!c || !query || query->isEmpty() || (query->eof() && !query->isEditing()))
        return {};
    db::Field *f = query->findField(c->fieldName());
    return f ? f->value() : QVariant();
}

bool currentRowEmpty(db::DataSet *query, grid::GridView *view, int check1, int check2)
{
    // Without a column to check, the row counts as empty.
    if (check1 < 0 && check2 < 0)
        return true;
    for (int c : {check1, check2}) {
        if (c < 0)
            continue;
        const QVariant v = currentValue(query, view, c);
        // One empty column is enough. A null or an empty string counts as empty, a numeric 0 does
        // not.
        if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
            return true;
    }
    return false;
}

bool fokusUnvollstaendig(grid::GridView *view, int record)
{
    // A text row has no product, yet it is not empty: by the row's own type.
    const int zeile = view->recordRowIndex(record >= 0 ? record : view->focusedRecordIndex());
    // A negative record stands for the focused one. Having no row at all counts as incomplete.
    return zeile < 0 || PositionUnvollstaendig(gridOf(view), zeile);
}

bool lastSelectedIsLast(grid::GridView *view)
{
    const QVector<int> selected = view->selectedRecordIndexes();
    // The last position of the filtered order is converted to a record index before comparing,
    // because the selection holds record indexes: with 5 filtered records, position 4 is looked
    // up.
    return !selected.isEmpty() && view->recordCount() > 0
           && selected.last() == view->filteredRecordIndex(view->recordCount() - 1);
}

// Moves the dataset's cursor to the record focused in the view, since the two can differ. Without
// a focused record or a key value the cursor stays where it is.
void followFocus(db::DataSet *query, grid::GridView *view)
{
    grid::GridColumn *key = view->columnByFieldName(view->keyFieldName());
    const int record = view->focusedRecordIndex();
    const QVariant id = key && record >= 0 ? view->recordValue(record, key) : QVariant();
    if (!id.isNull())
        query->locate(view->keyFieldName(), id);
}

// prepare has to put the row into edit or insert mode and set its fields. If it throws or the post
// fails, the row is cancelled and false returned, so no half-written row stays open; callers stop
// at false.
bool writeRow(db::DataSet *query, const std::function<void()> &prepare)
{
    try {
        prepare();
    } catch (const FeroltException &e) {
        query->cancel();
        QString meldung = MeldungPositionSpeichern;
        meldung.replace(meldung.indexOf(QLatin1String("%s")), 2, e.message());
        MeldungHinweis(meldung);
        return false;
    }
    if (DatensatzPostenMitWiederholung(query, MeldungPositionSpeichern, true) == 0)
        return true;
    query->cancel();
    return false;
}

// Numbers the positions 1 to n without gaps, with the new rows at the entry point. With A, B, C on
// places 1, 2, 3 and new row X before B, the order becomes A, X, B, C: A keeps 1, B moves to 3 and
// C to 4.
bool plaetzeGeben(db::DataSet *query, const QVector<qint32> &neu, const Einstieg &einstieg)
{
    if (neu.isEmpty())
        return true;
    auto *fb = dynamic_cast<db::FbQuery *>(query);
    struct Zeile
    {
        qint32 id;
        qint32 platz;
    };
    QVector<Zeile> alte;
    // The empty row not stored yet stays unstored: the numbering puts it last.
    for (query->first(); !query->eof(); query->next()) {
        const qint32 id = query->field(kID).asInteger();
        // The new rows are left out here because they are inserted into the order below; otherwise
        // they would appear twice.
        if (!(fb && fb->isUnstored()) && !neu.contains(id))
            alte << Zeile{id, query->field(QStringLiteral("POSID")).asInteger()};
    }
    // Stable, so rows sharing a POSID keep the order the dataset returned them in.
    std::stable_sort(alte.begin(), alte.end(), [](const Zeile &a, const Zeile &b) { return a.platz < b.platz; });
    QVector<qint32> ordnung;
    for (const Zeile &z : std::as_const(alte))
        ordnung << z.id;
    qsizetype stelle = ordnung.size();
    // "nach" takes precedence over "vor". If neither names a row in the list, the new rows go to
    // the end.
    if (!einstieg.nach.isNull() && ordnung.contains(einstieg.nach.toInt()))
        stelle = ordnung.indexOf(einstieg.nach.toInt()) + 1;
    else if (!einstieg.vor.isNull() && ordnung.contains(einstieg.vor.toInt()))
        stelle = ordnung.indexOf(einstieg.vor.toInt());
    // Adding i keeps the new rows in clipboard order; inserting each at the same index would
    // reverse them.
    for (qsizetype i = 0; i < neu.size(); ++i)
        ordnung.insert(stelle + i, neu[i]);
    for (qsizetype i = 0; i < ordnung.size(); ++i) {
        // Rows are reached by ID, so the walk does not depend on the dataset's order while POSID
        // changes. Rows already carrying the right number are not written again.
        if (!query->locate(kID, ordnung[i]) || query->field(QStringLiteral("POSID")).asInteger() == i + 1)
            continue;
        if (!writeRow(query, [&] {
                query->edit();
                query->field(QStringLiteral("POSID")).setInteger(qint32(i + 1));
            }))
            return false;
    }
    return true;
}

// Remembers the focused key and the selection and holds back view updates until destruction. With
// byKeys the selected rows are found again by their keys instead of through the selection object,
// and disableControls also detaches the dataset's controls meanwhile. View, dataset and selection
// object must outlive it.
ViewRestore::ViewRestore(grid::GridView *view, db::DataSet *query, TGridAuswahlSpeichern &selection, bool disableControls,
                         bool byKeys)
    : m_view(view), m_query(query), m_selection(selection), m_controls(disableControls), m_byKeys(byKeys)
{
    if (byKeys)
        m_selectedKeys = view->selectedKeys();
    grid::GridColumn *key = view->columnByFieldName(view->keyFieldName());
    const int record = view->focusedRecordIndex();
    m_key = key && record >= 0 ? view->recordValue(record, key) : QVariant();
    m_selection.AusgewaehlteDatensaetzeSpeichern(gridOf(view));
    view->beginUpdate();
    if (m_controls)
        query->disableControls();
}

ViewRestore::~ViewRestore()
{
    try {
        // A row still being edited here was not stored, so it is dropped before the dataset is
        // reread and repositioned.
        if (m_query->isEditing())
            m_query->cancel();
        if (m_controls)
            m_query->enableControls();
        // Rereads only if the view really shows this dataset; otherwise the model has nothing to
        // do with the changes.
        if (grid::DatasetModel *model = m_view->datasetModel(); model && model->dataSet() == m_query)
            model->reread();
        // An exception leaving a destructor would end the program, which is why these steps sit
        // inside the try.
        if (!m_key.isNull())
            m_query->locate(m_view->keyFieldName(), m_key);
    } catch (const FeroltException &) {
        // The restore steps never hide the operation's own outcome.
    }
    // Stands outside the try so that it matches beginUpdate() even if a step above failed. Focus
    // and selection follow once the view shows its rows again.
    m_view->endUpdate();
    if (!m_key.isNull())
        m_view->locateKey(m_key);
    m_view->clearSelection();
    if (!m_byKeys) {
        m_selection.AuswahlWiederherstellen(gridOf(m_view));
        return;
    }
    // Each key is mapped to its record and then to its row anew, since indexes from before the
    // operation may no longer fit.
    if (grid::DatasetModel *model = m_view->datasetModel())
        for (const QVariant &key : std::as_const(m_selectedKeys))
            m_view->selectRow(m_view->recordRowIndex(model->locate(m_view->keyFieldName(), key)), true);
}

} // namespace positionclipboard

using namespace positionclipboard;

TDBZwischenAblage::TDBZwischenAblage(db::FbTransaction *Transaktion, grid::GridControl *Grid, TVorgangsArt VorgangsArt,
                                     qint32 InstanzenIndex)
    : dbzaInstanzenIndex(InstanzenIndex), dbzaVorgangsArt(VorgangsArt),
      dbzaSQLMemTable(std::make_unique<memtable::MemTable>(QString())),
      dbzaSQLMemTableTauschen(std::make_unique<memtable::MemTable>(QString())),
      dbzaGridAuswahl(std::make_unique<TGridAuswahlSpeichern>()), dbzaTransaktion(Transaktion), dbzaGrid(Grid)
{
}

TDBZwischenAblage::~TDBZwischenAblage()
{
    // Only tables that tabellenAnlegen() has created are reset.
    for (memtable::MemTable *t : {dbzaSQLMemTable.get(), dbzaSQLMemTableTauschen.get()})
        if (dbzaTabellenGemacht)
            SpeicherTabelleZuruecksetzen(t);
}

// Only notes the dataset and names the two tables; the result is -1 for a dataset and -2 for null.
// The names combine kind and instance, so abbreviation "XY" and index 2 give
// "DBZwischenAblageXY2".
qint8 TDBZwischenAblage::TabellenStrukturUebernehmen(db::DataSet *VonIBOQuery)
{
    if (!VonIBOQuery)
        return -2;
    dbzaIBOQuery = VonIBOQuery;
    const QString kuerzel = kindAbbreviation(dbzaVorgangsArt);
    const QString namen[] = {QStringLiteral("DBZwischenAblage%1%2").arg(kuerzel).arg(dbzaInstanzenIndex),
                             QStringLiteral("DBZwischenAblageTauschen%1%2").arg(kuerzel).arg(dbzaInstanzenIndex)};
    memtable::MemTable *tabellen[] = {dbzaSQLMemTable.get(), dbzaSQLMemTableTauschen.get()};
    for (int i = 0; i < 2; ++i) {
        tabellen[i]->close();
        tabellen[i]->setTableName(namen[i]);
    }
    // Calling this again closes the tables and makes the next use rebuild them from the new
    // dataset's fields.
    dbzaStrukturAusstehend = true;
    return -1;
}

// Creates both tables on first need and returns at once afterwards. Their fields are taken from
// the dataset, and the copy loops rely on this by matching fields by index.
void TDBZwischenAblage::tabellenAnlegen()
{
    if (!dbzaStrukturAusstehend || !dbzaIBOQuery)
        return;
    dbzaStrukturAusstehend = false;
    dbzaTabellenGemacht = true;
    for (memtable::MemTable *t : {dbzaSQLMemTable.get(), dbzaSQLMemTableTauschen.get()}) {
        t->clearFieldDefs();
        // Exact numerics become floating point, as in the positions' own calculations.
        FeldDefinitionenAusDatasetUebernehmen(t, QString(), dbzaIBOQuery);
        t->createTable();
        t->open();
    }
}

// Replaces the clipboard's content with the selected positions. Returns 254 without a view or
// dataset, otherwise 0, even if no row could be copied.
std::uint8_t TDBZwischenAblage::DatenSaetzeSpeichern(grid::GridView *AktuellerView, int SpaltenIndexPositionsID,
                                                     TDBZwischenAblageOperation ZwischenAblageOperation)
{
    if (!AktuellerView || !dbzaIBOQuery)
        return 254;
    tabellenAnlegen();
    dbzaZwischenAblageOperation = ZwischenAblageOperation;
    memtable::MemTable &ablage = *dbzaSQLMemTable;
    SpeicherTabelleLeeren(&ablage);
    ablage.open();
    db::DataSet &q = *dbzaIBOQuery;
    ViewRestore restore(AktuellerView, &q, *dbzaGridAuswahl, false);
    grid::GridColumn *spalte = AktuellerView->column(SpaltenIndexPositionsID);
    for (int record : AktuellerView->selectedRecordIndexes()) {
        const QVariant id = spalte ? AktuellerView->recordValue(record, spalte) : QVariant();
        // Selected rows without an ID, or whose ID the dataset does not find, are left out.
        if (id.isNull() || id.toString().isEmpty() || !q.locate(kID, id))
            continue;
        ablage.append();
        for (int i = 0; i < q.fieldCount() && i < ablage.fieldCount(); ++i)
            ablage.fieldByIndex(i).setValue(q.fieldByIndex(i).value());
        ablage.post();
    }
    return 0;
}

// Pastes each admitted clipboard row in one of three ways: into the incomplete focused row,
// appended when the last row was selected, or inserted before the focused row. Returns 255 at the
// end, 253 when a row could not be written and 254 without a view or dataset.
std::uint8_t TDBZwischenAblage::DatensaetzeEinfuegen(grid::GridView *AktuellerView, int SpaltenIndexZurPruefung1,
                                                     int SpaltenIndexZurPruefung2)
{
    if (!AktuellerView || !dbzaIBOQuery)
        return 254;
    tabellenAnlegen();
    db::DataSet &q = *dbzaIBOQuery;
    memtable::MemTable &ablage = *dbzaSQLMemTable;
    // Determined before the loop, because pasted rows change which row is the last.
    const bool amEnde = lastSelectedIsLast(AktuellerView);
    const bool ausgeschnitten = dbzaZwischenAblageOperation == dbzaoAusschneiden;
    dbzaAbgelehnt = 0;
    {
        ViewRestore restore(AktuellerView, &q, *dbzaGridAuswahl, false);
        followFocus(&q, AktuellerView);
        if (!ablage.isOpen())
            return 255;
        db::Field *typ = ablage.findField(QStringLiteral("PRODUCTTYPE"));
        Einstieg einstieg;
        QVector<qint32> neu;
        for (ablage.first(); !ablage.eof(); ablage.next()) {
            // Rows the document does not admit are only counted, and the count restarts with each
            // paste.
            if (!ZeileZulassen(typ ? typ->value() : QVariant())) {
                ++dbzaAbgelehnt;
                continue;
            }
            // Only the row the person left focused may be written into: a pasted text row has
            // no product either and was overwritten by the next clipboard row.
            const bool erste = neu.isEmpty() && einstieg.nach.isNull();
            const bool leer = erste && currentRowEmpty(&q, AktuellerView, SpaltenIndexZurPruefung1, SpaltenIndexZurPruefung2)
                              && fokusUnvollstaendig(AktuellerView);
            // Pasting P and Q on a filled row B notes B, so the final order is P, Q, B. In an
            // empty dataset nothing is noted and the rows go to the end.
            if (erste && !leer && !amEnde && !q.eof())
                einstieg.vor = q.field(kID).value();
            const bool ok = writeRow(&q, [&] {
                if (leer)
                    q.edit();
                else if (amEnde)
                    q.append();
                else
                    q.insert();
                // Cut positions come back with their own ID and chain; a copy gets fresh ones.
                for (int i = 0; i < q.fieldCount() && i < ablage.fieldCount(); ++i) {
                    const QString &name = q.fieldByIndex(i).name();
                    if (!ausgeschnitten && (name.compare(kID, Qt::CaseInsensitive) == 0 || name.compare(kKette, Qt::CaseInsensitive) == 0))
                        continue;
                    // A row written into keeps its place: the copy's place would move it up to
                    // the copied row when the rows are numbered.
                    if (leer && name.compare(QLatin1String("POSID"), Qt::CaseInsensitive) == 0)
                        continue;
                    q.fieldByIndex(i).setValue(ablage.fieldByIndex(i).value());
                }
            });
            if (!ok)
                return 253;
            // Read after the post, as a cut row replaces the ID of the row it is written into.
            // That row is the anchor for those that follow: P written into the row at place 2 puts
            // Q at place 3.
            if (leer)
                einstieg.nach = q.field(kID).value();
            else
                neu << q.field(kID).asInteger();
        }
        // Numbering waits until all rows are stored, since it needs the IDs of every new row.
        if (!plaetzeGeben(&q, neu, einstieg))
            return 253;
    }
    // Cut rows carry their own IDs, so a second paste would repeat them; a copy stays available
    // for further pastes. After a failure the method has already returned, and the clipboard keeps
    // its rows.
    if (ausgeschnitten)
        Loeschen();
    return 255;
}

std::uint8_t TDBZwischenAblage::AuswahlLoeschen(bool InhaltLoeschen, int Anzahl)
{
    // Only emptying has callers; positions are deleted by the editors themselves.
    return InhaltLoeschen ? inhalteLeeren(Anzahl, nullptr) : 0;
}

std::uint8_t TDBZwischenAblage::AuswahlLoeschen(const QVector<qint32> &IDs)
{
    // -1 lifts the limit on the number of rows, so the ID list alone selects.
    return inhalteLeeren(-1, &IDs);
}

// Walks the clipboard rows, not the grid's selection, and resets the position with the same ID in
// the dataset. The position stays, with its ID and POSID, but loses product, prices and
// descriptions. Returns 253 at the first row that cannot be written, otherwise 0.
std::uint8_t TDBZwischenAblage::inhalteLeeren(int Anzahl, const QVector<qint32> *IDs)
{
    if (!dbzaIBOQuery || !dbzaGrid || !dbzaGrid->activeView())
        return 0;
    tabellenAnlegen();
    db::DataSet &q = *dbzaIBOQuery;
    memtable::MemTable &ablage = *dbzaSQLMemTable;
    const qint32 steuer = vatReader() ? vatReader()(dbzaTransaktion, QDate::currentDate().year()) : 0;
    // Credit notes, purchase orders and price requests keep their gross profit.
    const bool gewinnLeeren = dbzaVorgangsArt != 4 && dbzaVorgangsArt != 7 && dbzaVorgangsArt != 8;
    std::uint8_t ergebnis = 0;
    {
        ViewRestore restore(dbzaGrid->activeView(), &q, *dbzaGridAuswahl, true);
        if (ablage.isOpen())
            ablage.first();
        // n counts clipboard rows visited, including skipped ones; a negative Anzahl means no
        // limit.
        for (int n = 0; ablage.isOpen() && !ablage.eof() && (Anzahl < 0 || n < Anzahl); ablage.next(), ++n) {
            if ((IDs && !IDs->contains(ablage.field(kID).asInteger())) || !q.locate(kID, ablage.field(kID).value()))
                continue;
            const bool ok = writeRow(&q, [&] {
                q.edit();
                setIfPresent(&q, QStringLiteral("POSTYPE"), 0);
                setIfPresent(&q, QStringLiteral("INPUTAMOUNT"), 1);
                setIfPresent(&q, QStringLiteral("AMOUNT"), 1);
                setIfPresent(&q, QStringLiteral("ENTITYCODE"), 0);
                setIfPresent(&q, QStringLiteral("VATCODE"), steuer);
                for (const char *spalte : kGeleert)
                    setIfPresent(&q, QLatin1String(spalte), QVariant());
                // Padded to two digits: 3 gives "PRODUCT_DESCRIPTION_L03", 10 gives
                // "PRODUCT_DESCRIPTION_L10".
                for (int s = 1; s <= 10; ++s)
                    setIfPresent(&q, QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(s, 2, 10, QLatin1Char('0')), QVariant());
                if (gewinnLeeren) {
                    setIfPresent(&q, QStringLiteral("TOTALGROSS_PROFIT_LC"), QVariant());
                    setIfPresent(&q, QStringLiteral("TOTALGROSS_PROFIT_FC"), QVariant());
                }
            });
            if (!ok) {
                ergebnis = 253;
                break;
            }
        }
        // The emptied positions still exist under their IDs, so the clipboard must no longer count
        // as cut: a later paste then creates rows with fresh IDs, and the question about lost
        // positions is not asked.
        dbzaZwischenAblageOperation = dbzaoKeineAngabe;
    }
    return ergebnis;
}

void TDBZwischenAblage::Loeschen()
{
    // Tables not yet made hold nothing to empty.
    if (!dbzaStrukturAusstehend) {
        SpeicherTabelleLeeren(dbzaSQLMemTable.get());
        dbzaSQLMemTable->open();
    }
    dbzaZwischenAblageOperation = dbzaoKeineAngabe;
}

bool TDBZwischenAblage::IstDBZwischenablageGefuellt() const
{
    // Before the tables are created they are closed, so the clipboard counts as empty.
    return dbzaSQLMemTable->isOpen() && dbzaSQLMemTable->recordCount() > 0;
}

// Asks only while cut rows are still waiting to be pasted. 0 means there was nothing to ask, 1
// that the user accepts losing them, 254 that the caller should not go on.
std::uint8_t TDBZwischenAblage::DBZwischenablageAufAusgeschnittenePositionenPruefen() const
{
    if (!IstDBZwischenablageGefuellt() || dbzaZwischenAblageOperation != dbzaoAusschneiden)
        return 0;
    const int antwort = FrageJaNein(QStringLiteral("Die Zwischenablage enthält ausgeschnittene, aber nicht wieder eingefügte "
                                                   "Positionen. Durch diese Aktion gehen diese Positionen verloren.\r\n\r\n"
                                                   "Möchten Sie fortfahren?"));
    return antwort == 6 ? 1 : 254;
}
