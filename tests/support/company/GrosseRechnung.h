#pragma once

// An invoice of many positions for the demo company (customer 5, two VAT rates, three units,
// descriptions of two lines, 3,00 net each), written in the transaction given.

namespace db {
class FbConnection;
class FbTransaction;
}

namespace testsupport {

// The invoice "RE-4<id>" with ID id; its net total is 3 × positions.
void grosseRechnungAnlegen(db::FbConnection &verbindung, db::FbTransaction *transaktion, int id, int positionen);

} // namespace testsupport
