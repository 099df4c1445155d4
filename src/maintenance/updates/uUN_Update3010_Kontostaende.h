#pragma once

// Step 3.0.1.0: the contact account's balances kept per contact by the triggers of the documents
// and payment lines, filled once from the account's view.

namespace db {
class FbTransaction;
}

void Update3010_Kontostaende(db::FbTransaction &t);
