#pragma once

// Step 3.0.1.0: the contact account's balances kept per contact by the triggers of the documents
// and payment lines, filled once from the account's view.

namespace db {
class FbTransaction;
}

void Update3010_Kontostaende(db::FbTransaction &t);

// The kept balances counted anew from the account's view, when the view's rule for a row changed.
void KontostaendeNeuZaehlen(db::FbTransaction &t);

// The kept balances of steps 3.0.1.0 and 3.0.1.1 taken away wholly (what of them exists), so that
// Update3010_Kontostaende makes them anew in today's form: the rows behind each balance counted
// and one contact's rows read by his keys.
void KontostaendeAbbauen(db::FbTransaction &t);
