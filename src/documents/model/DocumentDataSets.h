#pragma once

// The queries the document model reads and writes with: on the company connection, in the
// transaction the document was given (none: the main transaction). Each is owned by its caller
// and closed when it goes, on every path.

#include <QString>
#include <memory>

namespace db {
class FbCursor;
class FbQuery;
class FbTransaction;
}

namespace ferolt::documents {

// A read cursor; raises when no company database is connected.
std::unique_ptr<db::FbCursor> DokumentCursor(db::FbTransaction *Transaktion);
// A buffered query; live and writable when asked, with a generator link ("ID=GENERATOR").
std::unique_ptr<db::FbQuery> DokumentQuery(db::FbTransaction *Transaktion, bool live = false,
                                           const QString &generatorLink = QString());

// The transaction a save of the model writes in, with its savepoint: the given one (none: the main
// one). One that commits each statement is refused with a FeroltException: a save broken off there
// would leave a document with part of its positions under a real number.
db::FbTransaction *SavepointTransaktion(db::FbTransaction *Transaktion);

} // namespace ferolt::documents
