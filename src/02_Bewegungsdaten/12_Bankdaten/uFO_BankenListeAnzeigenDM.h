#pragma once

// The data of the list "BLZ-Suche": every row of SYS_BANKCODES on a read-only transaction of
// its own, and the search terms the window starts with.

#include <QObject>
#include <QString>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::bankdata {

class TFO_BankenListeAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    // Raises FeroltException without the main data module or an open company.
    explicit TFO_BankenListeAnzeigenDM(QObject *parent = nullptr);
    ~TFO_BankenListeAnzeigenDM() override;

    db::FbQuery &IBOQueryBankenListe() const { return *m_query; }
    db::FbTransaction &IB_TransactionBankenListe() const { return *m_transaktion; }
    // Opens the query on all rows (again).
    void Oeffnen();

    QString SuchBegriffBank, SuchBegriffBLZ, SuchBegriffSWIFT_BIC;

private:
    std::unique_ptr<db::FbTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_query;
};

} // namespace ferolt::bankdata
