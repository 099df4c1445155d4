#pragma once

// Gives the document classes (a library below this one) the contact's addresses and persons by
// kind, which a converted invoice or delivery note takes.

namespace ferolt::contacts {

void installDocumentContactServices();

} // namespace ferolt::contacts
