#pragma once

// The data of the small-master-data window: one read-only list query per lookup table on the
// module's own read-committed transaction, the users for the audit columns, and the entry that
// opens the window at a list.

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::lookupwindow {

class TFO_KleinStammdatenAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_KleinStammdatenAnzeigenDM(QObject *parent = nullptr);
    // Reloads every lookup cache marked as changed while the window was open.
    ~TFO_KleinStammdatenAnzeigenDM() override;

    std::uint8_t TempEintragsIndex = 0;

    db::FbTransaction &IB_TransactionKleinStammdaten() const { return *m_transaktion; }
    // The list query of the table ("select *" with its condition and parameter).
    db::FbQuery &ListenQuery(const QString &Tabelle);
    db::FbQuery &IBOQueryBAS_USERS() const { return *m_benutzer; }
    // ID to NAME1 of the users the audit columns show.
    const std::map<int, QString> &BenutzerNamen();

private:
    std::unique_ptr<db::FbTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_benutzer;
    std::map<QString, std::unique_ptr<db::FbQuery>> m_listen;
    std::map<int, QString> m_benutzerNamen;
    bool m_benutzerGelesen = false;
};

// Opens the window on the list of the entry index (the main window's small-master-data group),
// modally; tests the right to show the small master data first.
void KleinStammdatenFensterAnzeigen(int EintragsIndex);
// The entries the window has a list for (every group but the purchase-price templates).
bool KleinStammdatenGruppeVorhanden(int EintragsIndex);

} // namespace ferolt::lookupwindow
