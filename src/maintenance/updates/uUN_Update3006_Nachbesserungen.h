#pragma once

// Part of step 3.0.0.6: the delivery bookings without a source area that step 2.0.2.8 judged by
// the stock of no area get their resulting stock from area 1, and the shipped text variables are
// written anew (labels, IDs, formats and categories of the catalogue; stored texts name a
// variable by its code, so they keep every variable); the report dictionary names the linked
// documents, the processing figures and the print template's flags of linked documents.

namespace db {
class FbTransaction;
}

void Update3006_Nachbesserungen(db::FbTransaction &t);
