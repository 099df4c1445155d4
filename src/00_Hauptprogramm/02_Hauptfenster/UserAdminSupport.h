#pragma once

// What the users-and-groups windows share: the logged-on user and its rights, audit stamps,
// the record-lock calls, the reload of the process-wide user list, the closing protocol of the
// editors and their read-only mode.

#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;
class TBenutzer;
class TBenutzerrechte;
struct TBenutzerrecht;
namespace db {
class DataSet;
class FbConnection;
class FbTransaction;
class RecordLockScope;
}

namespace useradmin {

// TGlobal's logged-on user; null when none is installed.
TBenutzer *loggedOnUser();
// The logged-on user's ID, -1000 without one.
int loggedOnUserId();
// Whether the logged-on user holds the right; false without a user.
bool holds(TBenutzerrecht TBenutzerrechte::*right);


// The shared connection of the logged-on company; raises FeroltException when none is connected.
db::FbConnection *sharedConnection();

// The process-wide user list is reloaded through this after a save (the main window installs it).
using UserListReloader = std::function<void(db::FbTransaction *transaktion)>;
void setUserListReloader(UserListReloader reloader);
void reloadUserList(db::FbTransaction *transaktion);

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
// result but a free record refuses.
enum class EditorLock { Held, ReadOnly, Refused };
EditorLock lockForEditor(db::FbTransaction *transaktion, const QString &tabelle, int id, bool offerReadOnly,
                         db::RecordLockScope &lock);

// Result of the "Abbrechen" button of the editors (the close box gives QDialog::Rejected).
constexpr int ResultAbort = 3;

// The closing protocol of the editors: "Speichern" (Accepted) closes when the validation
// passes; the close box (Rejected) asks whether to keep changes when there are some; anything
// else closes. Returns the result to close with, or -1 to stay open.
int closingDecision(int requested, bool changed, const std::function<bool()> &validate);

// Read-only mode of an editor: every input below the form is disabled except the given ones
// (and their children).
void makeInputsReadOnly(QWidget *form, std::initializer_list<QWidget *> keep);

// Deletes the rows "COLUMN = value" of a table in the transaction, without a lock test; false
// when the delete failed.
bool deleteRowsWhere(db::FbTransaction *transaktion, const QString &table, const QString &column, int value);

} // namespace useradmin
