#pragma once

// Print-outs read back: a stored document printed with the shipped template of its kind through
// the print run's pipelines into a PDF, and the PDF's text as pdftotext lays it out.

#include "TestFiles.h"

class QString;
namespace db {
class FbTransaction;
}

namespace testsupport {

// Prints the stored document of the kind (0 quote ... 5 dunning letter) with the shipped template,
// provided in the transaction into a templates folder below the folder, into a PDF there; its
// text, empty when nothing printed. The templates path and the print defaults in memory are
// given back afterwards.
QString belegDruckText(db::FbTransaction *transaktion, int art, int id, const QString &ordner);

// The letter paper the print of the stored document lays under it, printed alone with the firm's
// data and its default bank account; its text, empty when nothing printed.
QString briefpapierDruckText(db::FbTransaction *transaktion, int art, int id, const QString &ordner);

} // namespace testsupport
