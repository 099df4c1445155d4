#pragma once

// What the users-and-groups windows share: the logged-on user and its rights, audit stamps,
// the reload of the process-wide user list and the delete of rows without a lock test.

#include <QString>
#include <functional>

class TBenutzer;
class TBenutzerrechte;
struct TBenutzerrecht;
namespace db {
class DataSet;
class FbConnection;
class FbTransaction;
}

namespace useradmin {

// TGlobal's logged-on user; null when none is installed.
TBenutzer *loggedOnUser();
// The logged-on user's ID, -1000 without one.
int loggedOnUserId();
// Whether the logged-on user holds the right; false without a user.
bool holds(TBenutzerrecht TBenutzerrechte::*right);


// Whether the logged-on user may change or delete a user of the group: the users of a group that
// grants the rights management are that right's to change.
bool mayChangeUsersOf(db::FbTransaction *transaktion, int group);
// Whether the logged-on user may put a user into a group (fromGroup -1000 for a new user): a group
// on either side that grants the rights management needs that right, and nobody raises his own rights.
bool mayPutIntoGroup(db::FbTransaction *transaktion, int userId, int fromGroup, int toGroup);

// The shared connection of the logged-on company; raises FeroltException when none is connected.
db::FbConnection *sharedConnection();

// The process-wide user list is reloaded after a save: TGlobal's list, or through a reloader of its
// own where one is set.
using UserListReloader = std::function<void(db::FbTransaction *transaktion)>;
void setUserListReloader(UserListReloader reloader);
void reloadUserList(db::FbTransaction *transaktion);

// Deletes the rows "COLUMN = value" of a table in the transaction, without a lock test; false
// when the delete failed.
bool deleteRowsWhere(db::FbTransaction *transaktion, const QString &table, const QString &column, int value);

} // namespace useradmin
