#pragma once

// What the text-block dialog and picker share around their windows: the right test, the
// transaction in use and how a window's end settles its rows.

#include <QString>
#include <memory>

namespace db {
class DataSet;
class EditorTransaction;
class FbTransaction;
class SavepointScope;
}

namespace ferolt::reporting {

// A right of the logged-on user by its name; without it the missing-rights message and false.
bool textbausteinRecht(const QString &recht);
// The caller's transaction, or a no-wait snapshot of its own (the retrying post can then retry
// a row another workstation holds).
std::unique_ptr<db::EditorTransaction> textbausteinTransaktion(db::FbTransaction *borrowed);
// After OK: the own transaction is committed and the savepoint kept (true). After anything
// else, read-only, or when the commit fails: the row is cancelled (false); the scopes then undo
// the rest.
bool textbausteinAbschliessen(int modalErgebnis, db::DataSet &Zeile, db::EditorTransaction &Transaktion,
                              db::SavepointScope &Savepoint, bool Schreibschutz);

} // namespace ferolt::reporting
