#pragma once

// Part of step 3.0.0.7: the process information's procedures and triggers as the schema has them
// (a position changed through its chain row is worked out once, its document summed up again only
// when the position's states moved). Tables, rows and figures stay as they are.

namespace db {
class FbTransaction;
}

void Update3007_Prozessinformation(db::FbTransaction &t);
