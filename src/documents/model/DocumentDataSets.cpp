#include "DocumentDataSets.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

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

db::FbTransaction *SavepointTransaktion(db::FbTransaction *Transaktion)
{
    db::FbTransaction *t = companycontext::require(Transaktion).transaction;
    if (!t || (t->autoCommit() && !t->isExplicit()))
        throw FeroltException(QStringLiteral("Ein Vorgang kann nur in einer eigenen Transaktion gespeichert werden; "
                                             "die übergebene Transaktion schreibt jede Anweisung sofort fest."));
    return t;
}

ProzessInfoAmEnde::ProzessInfoAmEnde(db::FbTransaction *Transaktion) : m_t(Transaktion)
{
    auto c = DokumentCursor(m_t);
    c->sql() << QStringLiteral("select RDB$SET_CONTEXT('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1') from RDB$DATABASE");
    c->open();
    m_eigener = c->fieldByIndex(0).asInteger() == 0;
}

ProzessInfoAmEnde::~ProzessInfoAmEnde()
{
    try {
        beenden();
    } catch (const std::exception &) {
        // The write failed already and is undone; the commit still works out what is noted.
    }
}

void ProzessInfoAmEnde::beenden()
{
    if (!m_eigener)
        return;
    m_eigener = false;
    auto c = DokumentCursor(m_t);
    c->sql() << QStringLiteral("execute procedure SP_PROCESS_INFO_LATER_RUN");
    c->execute();
}

} // namespace ferolt::documents
