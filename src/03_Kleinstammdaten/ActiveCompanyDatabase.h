#pragma once

namespace db {
class FbConnection;
class FbTransaction;
}

namespace ferolt::lookups {

// The shared connection of the open company database and the transaction to work in (the given
// one, else the main one); both null when no company database is connected.
struct ActiveCompanyDatabase
{
    db::FbConnection *connection = nullptr;
    db::FbTransaction *transaction = nullptr;
    explicit operator bool() const { return connection != nullptr; }
};
ActiveCompanyDatabase activeCompanyDatabase(db::FbTransaction *Transaktion);

} // namespace ferolt::lookups
