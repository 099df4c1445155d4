#pragma once

// One read of a query the backup data module lends: opened afresh, closed on every path.

#include "platform/db/FbQuery.h"

class ModulAbfrage
{
public:
    explicit ModulAbfrage(db::FbQuery &abfrage) : q(abfrage)
    {
        q.close();
        q.open();
    }
    ~ModulAbfrage() { q.close(); }
    ModulAbfrage(const ModulAbfrage &) = delete;
    ModulAbfrage &operator=(const ModulAbfrage &) = delete;

    db::FbQuery &q;
};
