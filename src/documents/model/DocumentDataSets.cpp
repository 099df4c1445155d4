#include "DocumentDataSets.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/db/FbQuery.h"

namespace ferolt::documents {

std::unique_ptr<db::FbCursor> DokumentCursor(db::FbTransaction *Transaktion)
{
    const auto d = companycontext::require(Transaktion);
    return std::make_unique<db::FbCursor>(d.connection, d.transaction);
}

std::unique_ptr<db::FbQuery> DokumentQuery(db::FbTransaction *Transaktion, bool live, const QString &generatorLink)
{
    const auto d = companycontext::require(Transaktion);
    auto q = std::make_unique<db::FbQuery>(d.connection, d.transaction);
    q->setLive(live);
    q->setReadOnly(!live);
    if (!generatorLink.isEmpty())
        q->setGeneratorLinks({generatorLink});
    return q;
}

} // namespace ferolt::documents
