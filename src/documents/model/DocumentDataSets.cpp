/*
 * Resolves the transaction a caller passes into ready cursors and queries, and builds on them what
 * saving a document needs. Connection and transaction come from companycontext::require on each
 * call, so the steps of one save must pass the same transaction to stay in one unit of work.
 * SavepointTransaktion decides whether a save may write there, a ProzessInfoAmEnde spans the row
 * writes, and ZeilenZurueckschreiben puts back rows read earlier.
 */
#include "DocumentDataSets.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::documents {

std::unique_ptr<db::FbCursor> DokumentCursor(db::FbTransaction *Transaktion)
{
    const auto d = companycontext::require(Transaktion);
    return std::make_unique<db::FbCursor>(d.connection, d.transaction);
}

// Live and read-only are set as opposites, so a query not asked for as live is marked read-only.
// With an empty generatorLink no link is set, and a caller that appends rows supplies the ID
// itself, as ZeilenZurueckschreiben does.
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
    // Autocommit mode alone is no reason to refuse: a transaction started explicitly passes. A
    // null one is refused with the same message.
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
    // RDB$SET_CONTEXT returns 0 when the variable was new and 1 when it already existed in the
    // transaction. The outer scope therefore gets 0 and owns the work; a scope opened inside it
    // gets 1, and its beenden does nothing.
    m_eigener = c->fieldByIndex(0).asInteger() == 0;
}

// Covers a scope left without beenden, for instance by an exception. The catch is needed because
// an exception that escapes a destructor ends the program.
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
    // Cleared before the procedure runs, so that a call that throws is not repeated by the
    // destructor and a second beenden has no effect.
    m_eigener = false;
    auto c = DokumentCursor(m_t);
    c->sql() << QStringLiteral("execute procedure SP_PROCESS_INFO_LATER_RUN");
    c->execute();
}

std::uint8_t ZeilenZurueckschreiben(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Schluessel,
                                    std::int32_t ID, const GeleseneZeilen &Gelesen, bool Einfuegen)
{
    auto q = DokumentQuery(Transaktion, true);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from ") + Tabelle << QStringLiteral("where (%1 = :%1)").arg(Schluessel);
    q->param(Schluessel).setInteger(ID);
    q->open();
    std::vector<db::Field *> ziel;
    int idSpalte = -1;
    for (int i = 0; i < Gelesen.Spalten.size(); ++i) {
        // ziel runs parallel to Gelesen.Spalten. A column the query does not have stays in it as
        // null, which keeps the indexes aligned, and is skipped when the values are copied.
        ziel.push_back(q->findField(Gelesen.Spalten[i].name));
        if (Gelesen.Spalten[i].name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            idSpalte = i;
    }
    // Rows are matched by ID alone, so a read without that column is refused before anything is
    // written.
    if (idSpalte < 0)
        return 255;
    for (const QList<QVariant> &z : Gelesen.Zeilen) {
        if (q->locate(QStringLiteral("ID"), z.value(idSpalte)))
            q->edit();
        else if (Einfuegen)
            q->append();
        else
            return 255;
        for (std::size_t i = 0; i < ziel.size(); ++i)
            if (ziel[i])
                ziel[i]->setValue(z.value(int(i)));
        // Each row is posted on its own. A return from inside this loop leaves the earlier rows
        // posted, and undoing them is up to the caller's transaction.
        if (const std::uint8_t r = DatensatzPostenMitWiederholung(q.get(), QString(), false))
            return r;
    }
    return 0;
}

} // namespace ferolt::documents
