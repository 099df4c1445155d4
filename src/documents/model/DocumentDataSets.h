#pragma once

// The queries the document model reads and writes with: on the company connection, in the
// transaction the document was given (none: the main transaction). Each is owned by its caller
// and closed when it goes, on every path.

#include "platform/db/DataSet.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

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

// While the rows of a save are written, the database notes which positions and documents changed
// and works out their process information once at the end (beenden, or the scope's end), not
// again for every row each trigger touches. A scope inside another one's leaves the work to the
// outer one; the commit works out whatever a failed write left noted.
class ProzessInfoAmEnde
{
public:
    explicit ProzessInfoAmEnde(db::FbTransaction *Transaktion);
    ProzessInfoAmEnde(const ProzessInfoAmEnde &) = delete;
    ProzessInfoAmEnde &operator=(const ProzessInfoAmEnde &) = delete;
    ~ProzessInfoAmEnde();
    void beenden();

private:
    db::FbTransaction *m_t;
    bool m_eigener = false;
};

// Rows as a read found them, every column with its value or NULL: a field made of them keeps no
// NULL, so a write-back from fields would not give the stored row again.
struct GeleseneZeilen
{
    QList<db::FieldInfo> Spalten;
    std::vector<QList<QVariant>> Zeilen;
};

// Writes the rows back as they were read into the table's rows of the same IDs (Schluessel = ID
// picks them), every column with its value or NULL; a row no longer there is inserted again with
// its ID when Einfuegen. 0, 255 for a row not there (without Einfuegen), else the post's status.
std::uint8_t ZeilenZurueckschreiben(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Schluessel,
                                    std::int32_t ID, const GeleseneZeilen &Gelesen, bool Einfuegen);

} // namespace ferolt::documents
