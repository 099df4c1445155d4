/*
 * Holds the query behind the bank list, together with its transaction, from construction until the
 * list is done with it.
 */
#include "uFO_BankenListeAnzeigenDM.h"

#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::bankdata {

TFO_BankenListeAnzeigenDM::TFO_BankenListeAnzeigenDM(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("FO_BankenListeAnzeigenDM"));
    db::FbConnection *connection = nullptr;
    // Has to come before the query, which is built on both the connection and the transaction.
    m_transaktion = contacts::pickerTransaction(connection);
    m_transaktion->setObjectName(QStringLiteral("IB_TransactionBankenListe"));
    m_query = std::make_unique<db::FbQuery>(connection, m_transaktion.get());
    m_query->setObjectName(QStringLiteral("IBOQueryBankenListe"));
    m_query->setReadOnly(true);
    m_query->sql() << QStringLiteral("select *") << QStringLiteral("from SYS_BANKCODES");
}

TFO_BankenListeAnzeigenDM::~TFO_BankenListeAnzeigenDM()
{
    // The query is released before the transaction it runs on is ended.
    m_query.reset();
    if (m_transaktion && m_transaktion->isActive())
        m_transaktion->rollback();
}

void TFO_BankenListeAnzeigenDM::Oeffnen()
{
    // Closing first makes a repeated call read the rows afresh.
    m_query->close();
    m_query->open();
}

} // namespace ferolt::bankdata
