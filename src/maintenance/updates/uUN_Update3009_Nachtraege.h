#pragma once

// Step 3.0.0.9: the document heads take names, streets and contact persons as long as their
// contacts hold them and the letter salutations 255 characters (widening keeps every row); the
// process information's gross profit counts nothing for a line without a purchase price, as the
// documents do; the contact account's view as the schema has it; the report dictionary's name of the
// firm's formatted fax number.

#include <cstdint>

class TUpdateSchrittKontext;

std::uint8_t Update3009_Nachtraege(TUpdateSchrittKontext &k);
