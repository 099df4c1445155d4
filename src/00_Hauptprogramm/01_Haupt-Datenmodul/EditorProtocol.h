#pragma once

// What every edit dialog shares around its record: the record-lock test that decides how it
// opens, the closing protocol of "Speichern", "Abbrechen" and the close box, and its read-only
// mode.

#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;
namespace db {
class FbTransaction;
class RecordLockScope;
}

namespace editors {

// The record-lock test and release of the main data module. Results of the test: 0 free (now
// locked for this program), 1 open read-only, 2 do not open, -1 the dialog was left without a
// choice. The main data module's lock manager serves them; tests may install their own.
using LockTest = std::function<int(db::FbTransaction *transaktion, const QString &tabelle, int id,
                                   bool meldungenZeigen, bool schreibschutzAnbieten)>;
using LockRelease = std::function<bool(const QString &tabelle, int id)>;
void setRecordLockFunctions(LockTest test, LockRelease release);
int recordLockTest(db::FbTransaction *transaktion, const QString &tabelle, int id, bool meldungenZeigen,
                   bool schreibschutzAnbieten);
bool recordLockRelease(const QString &tabelle, int id);

// The lock test of an editor that opens an existing record. Held: the lock is in `lock` until the
// scope ends. ReadOnly: the editor opens read-only (a read-only transaction, the user chose so,
// or the lock could not be had). Refused: the editor does not open. Without offerReadOnly every
// result but a free record refuses. A lock dialog left without a choice opens read-only, or
// refuses when the editor counts that as "Nicht öffnen".
enum class EditorLock { Held, ReadOnly, Refused };
enum class Unanswered { OpensReadOnly, Refuses };
EditorLock lockForEditor(db::FbTransaction *transaktion, const QString &tabelle, int id, bool offerReadOnly,
                         db::RecordLockScope &lock, Unanswered unanswered = Unanswered::OpensReadOnly);
// The same for an editor that offers read-only: setReadOnly runs when it opens read-only.
// False when the editor does not open.
bool openUnderLock(db::FbTransaction *transaktion, const QString &tabelle, int id, db::RecordLockScope &lock,
                   const std::function<void()> &setReadOnly, Unanswered unanswered = Unanswered::OpensReadOnly);

// Result of the "Abbrechen" button of the editors (the close box gives QDialog::Rejected).
constexpr int ResultAbort = 3;

// The closing protocol of the editors: "Speichern" (Accepted) closes when the validation
// passes; the close box (Rejected) asks whether to keep changes when there are some; anything
// else closes. Returns the result to close with, or -1 to stay open.
int closingDecision(int requested, bool changed, const std::function<bool()> &validate);

// Read-only mode of an editor: every input below the form is disabled except the given ones
// (and their children).
void makeInputsReadOnly(QWidget *form, std::initializer_list<QWidget *> keep);

} // namespace editors
