#pragma once

// Step 3.0.1.2: the turnover of each month per contact and per product, kept by the invoices' and
// credit notes' triggers and filled once from the documents the company holds, which the
// evaluations of turnover read; and the process information's procedures writing a position's row
// by its key.

namespace db { class FbTransaction; }

void Update3012_Umsatzfiguren(db::FbTransaction &t);
