#pragma once

namespace db {
class FbConnection;
class FbTransaction;
}

// The shared connection of the logged-on company database and the transaction to use (the
// given one, else the main one). Raises FeroltException when no company database is connected.
struct ActiveCompany
{
    db::FbConnection *connection;
    db::FbTransaction *transaction;
    static ActiveCompany require(db::FbTransaction *transaktion);
};
