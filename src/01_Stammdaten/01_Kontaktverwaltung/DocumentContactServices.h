#pragma once

// Gives the document classes (a library below this one) what they need of contacts: the addresses
// and persons by kind that a converted invoice or delivery note takes, the invoice limit, and the
// customer or supplier question of a conversion that changes sides.

namespace ferolt::contacts {

void installDocumentContactServices();

} // namespace ferolt::contacts
