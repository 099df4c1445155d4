#pragma once

// Step 3.0.1.1: the start of each number rule's last run without a gap, kept by the numbers
// tables' triggers and filled once from the numbers the company holds, so the next number above a
// kept value reads no taken value; and the report dictionary's names of the documents' computed
// invoice amounts.

namespace db { class FbTransaction; }

void Update3011_Nummernlaeufe(db::FbTransaction &t);
