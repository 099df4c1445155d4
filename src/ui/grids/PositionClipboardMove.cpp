// Moving positions inside one grid with renumbering, and inserting the positions dragged out of
// another editor's grid.

#include "GridPositionHelpers.h"
#include "PositionClipboard.h"
#include "PositionClipboardParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "platform/db/DataSet.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/GridView.h"

#include <QDateTime>
#include <QSet>
#include <algorithm>

namespace positionclipboard {

// The codes 0 to 8 index a table, and any other code gives an empty string, here and in the two
// functions below. The lower bound matters because qint8 is signed: -1 cast to size_t would become
// a huge index.
QString kindAbbreviation(qint8 kind)
{
    return kind >= 0 && kind <= 8 ? VorgangsArtKuerzel[size_t(kind)] : QString();
}

QString headIdColumn(qint8 kind)
{
    return kind >= 0 && kind <= 8 ? VorgangsIDFelder[size_t(kind)] : QString();
}

QString headNumberColumn(qint8 kind)
{
    return kind >= 0 && kind <= 8 ? VorgangsNummernFelder[size_t(kind)] : QString();
}

} // namespace positionclipboard

using namespace positionclipboard;

namespace {

const QString kPositionsID = QStringLiteral("ID");

// An empty b matches nothing, so a head column that the document kind does not have excludes no
// field from the copy.
bool sameName(const QString &a, const QString &b)
{
    return !b.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// An empty name or a missing column is passed over silently, which lets one routine write position
// tables with different columns. The query must already be in edit or insert state.
void setIfPresent(db::DataSet &q, const QString &name, const QVariant &value)
{
    if (db::Field *f = name.isEmpty() ? nullptr : q.findField(name))
        f->setValue(value);
}

// One row in the new order: its ID, whether it changed places with a moved position (then it
// keeps the number it was given), and its number.
struct Platz
{
    qint32 id = 0;
    bool getauscht = false;
    // Stays 0 for a row that did not change places until the numbering pass fills it.
    qint32 nummer = 0;
};

} // namespace

// Reads rows and selection from the view, builds the new order in memory and only then writes, so
// the returns before the ViewRestore leave every position as it was. Example: rows A to E have
// POSID 1 to 5 and D is dropped on B; D's number becomes 4 - 2 = 2 and the order A, D, B, C, E.
std::uint8_t TDBZwischenAblage::ZeilenTauschen(grid::GridControl *AktuellesGrid, grid::GridView *AktuellerView,
                                              int SpaltenIndexPositionsID, int SpaltenIndexPositionsNummer, int ZielZeile,
                                              int, int)
{
    if (!AktuellerView || !dbzaIBOQuery)
        return 254;
    tabellenAnlegen();
    grid::GridView &view = *AktuellerView;
    db::DataSet &q = *dbzaIBOQuery;
    const QVector<int> auswahl = view.selectedRecordIndexes();
    const QSet<int> ausgewaehlt(auswahl.cbegin(), auswahl.cend());

    // All rows in display order; a selected row never counts as empty, so that every row gets
    // exactly one number.
    grid::GridColumn *idSpalte = view.columnByFieldName(kPositionsID);
    grid::GridColumn *nummerSpalte = view.columnByFieldName(QStringLiteral("POSID"));
    TPositionen zeilen;
    for (int row = 0; row < view.rowCount(); ++row) {
        // Display rows without a record are left out, so the arithmetic below counts zeilen and
        // not the view's rows.
        const int record = view.rowRecordIndex(row);
        if (record < 0)
            continue;
        Position p;
        p.ID = idSpalte ? view.recordValue(record, idSpalte).toInt() : 0;
        p.PositionsNummer = nummerSpalte ? view.recordValue(record, nummerSpalte).toInt() : 0;
        p.ZeilenNummer = row;
        p.DatenSatzNummer = record;
        p.Leer = !ausgewaehlt.contains(record) && PositionUnvollstaendig(AktuellesGrid, row);
        zeilen << p;
    }
    TPositionen gewaehlt;
    for (int record : auswahl) {
        Position p;
        p.ID = view.recordValue(record, view.column(SpaltenIndexPositionsID)).toInt();
        p.PositionsNummer = view.recordValue(record, view.column(SpaltenIndexPositionsNummer)).toInt();
        p.ZeilenNummer = view.recordRowIndex(record);
        p.DatenSatzNummer = record;
        gewaehlt << p;
    }
    // ZielZeile is a record index, but distances are measured between display rows. The code 255
    // also covers having nothing to do: no selection, a target without a display row, or a drop on
    // the first selected row.
    const int ziel = view.recordRowIndex(ZielZeile);
    const int erste = ZeilenNummerGrenze(gewaehlt, true);
    if (gewaehlt.isEmpty() || ziel < 0 || ziel == erste)
        return 255;
    const bool hoch = ziel < erste;
    // Counted in rows but added to POSIDs, so it relies on POSIDs that rise by one from row to
    // row.
    int abstand = std::abs(ziel - erste);
    if (!hoch) {
        // A block moved down stays together at the end instead of running past the last row.
        int hoechste = 0;
        for (const Position &p : gewaehlt)
            hoechste = std::max(hoechste, int(p.PositionsNummer));
        // With five rows, POSID 2 and 3 selected and the drop on the last row, the distance is 4 -
        // 1 = 3, but only 5 - 3 = 2 places are left, so the block gets 4 and 5. With no place left
        // the block already stands at the end.
        abstand = std::min(abstand, int(zeilen.size()) - hoechste);
        if (abstand <= 0)
            return 255;
    }
    for (Position &p : gewaehlt) {
        // The old number is kept because an empty row that gives up its place takes it over.
        p.PositionsNummerAlt = p.PositionsNummer;
        p.PositionsNummer += hoch ? -abstand : abstand;
    }

    // The walk: each row has a working number, at first its POSID; a moved position is placed
    // where its new number comes up.
    QVector<Platz> ordnung;
    QSet<qint32> platziert;
    // The first placing of an ID wins. A moved position can come up twice, at its new number and
    // again in its old row, and must enter the order once.
    const auto platzieren = [&](qint32 id, bool getauscht, qint32 nummer) {
        if (platziert.contains(id))
            return;
        platziert.insert(id);
        ordnung << Platz{id, getauscht, nummer};
    };
    const int n = int(zeilen.size());
    const int schritt = hoch ? 1 : -1;
    for (int k = 0; k < n; ++k) {
        // A move up walks from the top and a move down from the bottom, so the walk reaches the
        // destination before the rows the block came from.
        Position &zeile = zeilen[hoch ? k : n - 1 - k];
        qint32 arbeitsNummer = zeile.PositionsNummer;
        for (;;) {
            const int s = PositionSuchen(gewaehlt, arbeitsNummer);
            if (s >= 0) {
                gewaehlt[s].Verarbeitet = true;
                platzieren(gewaehlt[s].ID, false, 0);
                // If B is empty in the example above, D takes B's place and B is entered with D's
                // old number 4, so the rows between them do not shift.
                if (zeile.Leer) {
                    // The empty row and the moved position change places.
                    platzieren(zeile.ID, true, gewaehlt[s].PositionsNummerAlt);
                    break;
                }
                // The row gave its place to a moved position and tries the next number, so a whole
                // block can go in before it. B looks for 2 and finds D, then looks for 3, finds
                // nothing and is placed after D.
                arbeitsNummer += schritt;
                continue;
            }
            for (Position &g : gewaehlt)
                if (g.ID == zeile.ID)
                    g.Verarbeitet = true;
            platzieren(zeile.ID, false, 0);
            break;
        }
    }

    // Numbers of swapped rows are reserved before any other is given out. With B empty, 4 is
    // reserved and A, D, C and E get 1, 2, 3 and 5. After a move down the order was built from the
    // bottom, so numbering starts at n and counts down.
    QSet<qint32> vergeben;
    for (const Platz &p : std::as_const(ordnung))
        if (p.getauscht)
            vergeben.insert(p.nummer);
    qint32 naechste = hoch ? 1 : n;
    for (Platz &p : ordnung) {
        if (p.getauscht)
            continue;
        while (vergeben.contains(naechste))
            naechste += schritt;
        p.nummer = naechste;
        naechste += schritt;
    }

    ViewRestore restore(AktuellerView, &q, *dbzaGridAuswahl, true, true);
    for (const Platz &p : std::as_const(ordnung)) {
        // A row the query cannot find is skipped, and its number stays unused.
        if (!q.locate(kPositionsID, p.id))
            continue;
        const bool ok = writeRow(&q, [&] {
            q.edit();
            q.field(QStringLiteral("POSID")).setInteger(p.nummer);
            db::Field *bearbeitet = q.findField(QStringLiteral("POSNO_USER_EDITED"));
            // A number the user edited survives the renumbering. Without the flag column POSNO
            // follows POSID.
            if (!bearbeitet || bearbeitet->asInteger() == 0)
                setIfPresent(q, QStringLiteral("POSNO"), QString::number(p.nummer));
        });
        // The rows written so far keep their new numbers; the ViewRestore destructor still runs on
        // this way out.
        if (!ok)
            return 253;
    }
    return 255;
}

// Copies the source's rows field by field into this editor's query, then lets plaetzeGeben put the
// new ones in their places. The return code is not the whole result: 253 can come with a
// KorrekturListe that already names positions, and 255 with an empty one.
std::uint8_t TDBZwischenAblage::DatensaetzeEinfuegen(qint32 ZielVorgangsID, const QString &ZielVorgangsNummer, bool Kopieren,
                                                     TPositionsKorrekturListe &KorrekturListe, int AblageDatensatz,
                                                     int SpaltenIndexZurPruefung1, int SpaltenIndexZurPruefung2,
                                                     grid::GridView *ZielView, TDBZwischenAblage *Quelle,
                                                     TVorgangsArt ZielVorgangsArt)
{
    // Both results are reset before the first return, so a call that ends early does not show
    // those of an earlier drop.
    KorrekturListe.clear();
    dbzaAbgelehnt = 0;
    if (!ZielView || !dbzaIBOQuery)
        return 254;
    tabellenAnlegen();
    if (!Quelle || !Quelle->IstDBZwischenablageGefuellt())
        return 255;
    db::DataSet &q = *dbzaIBOQuery;
    memtable::MemTable &quelle = *Quelle->dbzaSQLMemTable;
    const QString kopfID = headIdColumn(ZielVorgangsArt), kopfNummer = headNumberColumn(ZielVorgangsArt);
    const bool amEnde = lastSelectedIsLast(ZielView);

    ViewRestore restore(ZielView, &q, *dbzaGridAuswahl, true);
    grid::GridColumn *schluessel = ZielView->columnByFieldName(ZielView->keyFieldName());
    // The drop row is found by its key. Without a drop record, key column or key value, the
    // focused row decides where the rows enter.
    const QVariant ablageID = AblageDatensatz >= 0 && schluessel ? ZielView->recordValue(AblageDatensatz, schluessel) : QVariant();
    if (!ablageID.isNull())
        q.locate(ZielView->keyFieldName(), ablageID);
    else
        followFocus(&q, ZielView);

    // The way in is decided once; an overwritten row is followed by inserted ones.
    enum { Ueberschreiben, Anhaengen, Einfuegen } weg =
        currentRowEmpty(&q, ZielView, SpaltenIndexZurPruefung1, SpaltenIndexZurPruefung2)
                && fokusUnvollstaendig(ZielView, ablageID.isNull() ? -1 : AblageDatensatz)
            ? Ueberschreiben
        : amEnde                                                                          ? Anhaengen
                                                                                          : Einfuegen;
    Einstieg einstieg;
    // The neighbour's ID is taken now, because inserting moves the query off this row. At the end
    // of the query it stays null.
    if (weg == Einfuegen && !q.eof())
        einstieg.vor = q.field(kPositionsID).value();
    QVector<qint32> neu;
    db::Field *typ = quelle.findField(QStringLiteral("PRODUCTTYPE"));
    for (quelle.first(); !quelle.eof(); quelle.next()) {
        // The filter is that of the receiving clipboard, not of Quelle. Without a PRODUCTTYPE
        // column it is asked with a null value.
        if (!ZeileZulassen(typ ? typ->value() : QVariant())) {
            ++dbzaAbgelehnt;
            continue;
        }
        TPositionsKorrektur korrektur;
        korrektur.QuellID = quelle.field(kPositionsID).asInteger();
        const bool ok = writeRow(&q, [&] {
            if (weg == Ueberschreiben)
                q.edit();
            else if (weg == Anhaengen)
                q.append();
            else
                q.insert();
            for (int i = 0; i < quelle.fieldCount(); ++i) {
                // The row's own ID and the head columns must not come from the source document,
                // and an overwritten row keeps its POSID because it stays where it is.
                const QString &name = quelle.fieldByIndex(i).name();
                // A move keeps the chain; a copy starts without one.
                if (sameName(name, kPositionsID) || sameName(name, kopfID) || sameName(name, kopfNummer)
                    || (Kopieren && sameName(name, QStringLiteral("INSTANCECHAIN_ID")))
                    || (weg == Ueberschreiben && sameName(name, QStringLiteral("POSID"))))
                    continue;
                // The two queries may differ in columns, so only fields known to both are copied.
                // Unit and VAT code stay 0 in the correction if the target lacks their columns.
                db::Field *ziel = q.findField(name);
                if (!ziel)
                    continue;
                const QVariant wert = quelle.fieldByIndex(i).value();
                ziel->setValue(wert);
                if (sameName(name, QStringLiteral("ENTITYCODE")))
                    korrektur.Einheit = wert.toInt();
                else if (sameName(name, QStringLiteral("VATCODE")))
                    korrektur.MehrwertsteuerCode = wert.toInt();
            }
            // These follow the copy loop on purpose: they replace copied dates and a copied
            // POSNO_USER_EDITED, so that a later renumbering may set POSNO.
            setIfPresent(q, kopfID, ZielVorgangsID);
            setIfPresent(q, kopfNummer, ZielVorgangsNummer);
            const QDateTime jetzt = QDateTime::currentDateTime();
            setIfPresent(q, QStringLiteral("EDITDATE"), jetzt);
            setIfPresent(q, QStringLiteral("INSERTDATE"), jetzt);
            setIfPresent(q, QStringLiteral("POSNO_USER_EDITED"), 0);
            if (ZielVorgangsArt == 7 && weg != Ueberschreiben)
                setIfPresent(q, QStringLiteral("DELIVERY_COMPLETE"), 0);
        });
        // Only the positions that arrived are in the list, so a move empties no more than those.
        if (!ok)
            return 253;
        // Read after the row is written, since the source's ID was not copied.
        korrektur.ID = q.field(kPositionsID).asInteger();
        KorrekturListe << korrektur;
        // Only the first accepted row can overwrite. If rows 11, 12 and 13 fall on the empty row
        // 40, 11 fills row 40, and 12 and 13 become new rows placed after it.
        if (weg == Ueberschreiben) {
            einstieg.nach = korrektur.ID;
            weg = Einfuegen;
        } else {
            neu << korrektur.ID;
        }
    }
    return plaetzeGeben(&q, neu, einstieg) ? 255 : 253;
}
