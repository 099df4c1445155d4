#pragma once

// Step 3.0.0.8: each document keeps per state how many of its positions' rows of process
// information stand there (the table of figures and the position tables' triggers that keep it,
// filled from the rows that stand), the summaries read these figures, and the position tables lose
// their indexes per state but one. Rows and states stay as they are.

#include <cstdint>

class TUpdateSchrittKontext;
namespace db {
class FbTransaction;
}

std::uint8_t Update3008_Prozesszaehler(TUpdateSchrittKontext &k);

// The table of figures with its triggers, filled from the rows that stand, unless it stands
// already. The process information's bodies read it: each step that brings them as the schema
// has them (3.0.0.1, 3.0.0.2, 3.0.0.7) makes it first.
void ProzessZaehlerAnlegen(db::FbTransaction &t);
