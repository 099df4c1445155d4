#pragma once

// Step 3.0.0.7: the turnover kept per month and product for the start page (its table, the
// invoices' and credit notes' triggers that keep it), filled from the documents the company has.

namespace db {
class FbTransaction;
}

void Update3007_Monatsumsatz(db::FbTransaction &t);
