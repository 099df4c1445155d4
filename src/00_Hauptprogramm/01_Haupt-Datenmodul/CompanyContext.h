#pragma once

// The one place that knows which company database is active, the installation's ID and how a
// written row is stamped (LOCATION, INSERTUSER/INSERTDATE, EDITUSER/EDITDATE). Every library
// above the foundation asks here.

namespace db {
class DataSet;
class FbConnection;
class FbTransaction;
}

namespace companycontext {

struct CompanyDatabase
{
    db::FbConnection *connection = nullptr;
    db::FbTransaction *transaction = nullptr;
    explicit operator bool() const { return connection != nullptr; }
};

// The shared connection of the open company database and the transaction to work in (the given
// one, else the main one); both null when no company database is connected.
CompanyDatabase active(db::FbTransaction *transaktion);
// The same; raises FeroltException when no company database is connected.
CompanyDatabase require(db::FbTransaction *transaktion);

// The installation's ID (LOCATION of new rows); 0 without TGlobal.
int installationId();

// For the columns the row has: LOCATION, INSERTUSER, INSERTDATE on a new row (and wherever they
// are still null), EDITUSER and EDITDATE always; the user is the current user. Without
// stampNullLocation, LOCATION is set on a new row only.
void stampAudit(db::DataSet &row, bool isNew, bool stampNullLocation = true);

} // namespace companycontext
