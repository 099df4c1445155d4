#pragma once

// The text rules of a SEPA mandate reference: what a reference may hold, how one is built from
// the mandate, the contact and the account, and the export name of its printed form.

#include <QString>

namespace ferolt::bankaccounts {

// No blanks, only 0-9 A-Z a-z ' : ? , - ( + . ) / (a typed "´" becomes the SEPA apostrophe),
// no leading "/" and no "//", at most 35 characters.
QString MandatsreferenzSaeubern(const QString &Mandatsreferenz);

// "MR<mandate>-<prefix><number>-BK<account position>-<mandate position>", cleaned; the prefix by
// contact type (values other than 0, 2, 3, 4 count as customers).
QString MandatsreferenzBilden(int MandatID, int KontaktTyp, const QString &KontaktNr, int KontoPosition, int MandatPosition);

// "SEPA-Mandat <reference>, <date time>" with "." and ":" as "-", made a valid file name;
// empty for an empty reference.
QString MandatExportName(const QString &Mandatsreferenz, const QString &DatumUhrzeit);

} // namespace ferolt::bankaccounts
