#pragma once

// The shared run of the editor benchmarks: the demo company with a stored document of 300
// positions (copied from a demo document of the kind, descriptions filled), opened through the
// kind's edit entry until the window's grid holds every row, one amount changed, "Speichern" to
// the commit; against bare reads of the same head, positions and lookups and the bare write of
// the changed position and head with a commit through the database layer, in the same run (for a
// kind whose save writes a history entry also against the bare write with that entry).
// Prints the medians of the phases, the ratios and the position rows the save updated; with
// FEROLT_BENCH_PAGES=1 instead the pages each step of a save writes, with the rows behind them.

#include "documents/model/DocumentEditorEntries.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db { class FbConnection; class FbTransaction; }

namespace editorbench {

struct Art
{
    int kind = 0;                 // the document kind
    QString name;                 // for the output
    QString nummer;               // the copy's number
    // Filled from the kind: head and position tables, the positions' head-ID column, the number column.
    QString kopf, positionen, kopfID, nummerFeld;
    // Extra bare reads after head, positions and lookups (the head ID bound as :ID).
    QStringList weitereLesungen;
    std::function<int(db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &, bool,
                      const ferolt::documents::TErstellteVorgangsListe &)>
        bearbeiten;
    double zielOeffnen = 2, zielSpeichern = 3; // the goals: at most this many times the bare reads, the bare write
    // The kind's save writes a "Speicherung" history entry (invoices): a second bare write adds
    // that row in the same transaction, beside the first, which stays as filed.
    bool historie = false;
};

// The copy with ID 900 and the number a.nummer: the demo document of the kind with the most
// positions, its positions repeated to 300 with two lines of description each (a.kopf,
// a.positionen, a.kopfID and a.nummerFeld filled).
void dokumentAnlegen(db::FbConnection &c, const Art &a);

// The stored (not computed) columns of a table, in their order.
QStringList spalten(db::FbConnection &c, db::FbTransaction *t, const QString &tabelle);

// Runs the benchmark with the kind's parts registered by registrieren; the program's exit code.
int laufen(int argc, char **argv, const Art &art, const std::function<void()> &registrieren);

} // namespace editorbench
