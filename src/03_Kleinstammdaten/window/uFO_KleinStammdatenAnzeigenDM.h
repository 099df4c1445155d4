#pragma once

// The data of the small-master-data window: one read-only list query per lookup table on the
// module's own read-committed transaction, the users for the audit columns, and the entry that
// opens the window at a list.

#include <QObject>
#include <QString>

#include <QDate>
#include <QList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

struct TGeaenderterWechselkurs;
struct TThreadAufgabenUmgebung;

namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::lookupwindow {

// What the exchange-rate refresh stands on; tests replace parts of it.
struct TWechselkursDienste
{
    // The active company, the online-services switch, the internet test and the rate source.
    std::function<TThreadAufgabenUmgebung()> Umgebung;
    std::function<QDate()> Heute;
    // The product mass change for the prices in the changed currencies; called once.
    std::function<void(const QList<TGeaenderterWechselkurs> &)> Massenaenderung;
};
TWechselkursDienste &wechselkursDienste();

class TFO_KleinStammdatenAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_KleinStammdatenAnzeigenDM(QObject *parent = nullptr);
    // Reloads every lookup cache marked as changed while the window was open.
    ~TFO_KleinStammdatenAnzeigenDM() override;

    std::uint8_t TempEintragsIndex = 0;

    db::FbTransaction &IB_TransactionKleinStammdaten() const { return *m_transaktion; }
    // The list query of the table ("select *" with its condition and parameter). A grid view
    // reads its rows through its own query: the two views of the text templates have two.
    db::FbQuery &ListenQuery(const QString &Tabelle, int Variante = 0);
    db::FbQuery &IBOQueryBAS_USERS() const { return *m_benutzer; }
    // Fetches the day's rates and stores them in the currencies (the base currency, ID 1, never):
    // 0 done, -1 when nothing or not everything was stored (the user was told why).
    std::int8_t pub_WechselkurseAktualisieren();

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
