#pragma once

// The data module of the work area "Übersicht": its key figures, documents per state, best-selling
// products, monthly turnover and appointments, read from the company database.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class FbConnection;
class FbQuery;
class FbTransaction;
}
namespace scheduler {
class SchedulerStorage;
struct Occurrence;
}

namespace ferolt::startpage {

struct TKennzahl
{
    int ID = 0;
    int ENTRY_TYPE = 0; // 0 "Statistik", 1 "Einkauf", 2 "Verkauf", 3 "Finanzen"
    int DATA_TYPE = 0;  // the work area the figure leads to
    int STATE = -1;     // -1 no filter, -2 open, -4 unprinted
    QString LABEL;
    double AMOUNT = 0;
};

struct TVorgangsstatusZeile
{
    int ID = 0;
    int INSTANCE_TYPE = 0; // 0 quotes, 1 orders, 2 delivery notes, 6 letters, 8 price requests
    int STATE = 0;
    QString LABEL;
    int COUNT = 0;
};

struct TTopProdukt
{
    int ID = 0;        // the rank
    int PRODUCTID = 0; // 0 for a filler row
    QString BRIEF_DESCRIPTION_L01;
    double REVENUE_LC = 0;
    bool leer = true;
};

struct TUmsatzMonat
{
    int ID = 0; // month 1..12
    QString MONTH;
    double REVENUE_THIS_YEAR = 0;
    double REVENUE_LAST_YEAR = 0;
};

struct TTerminZeile
{
    int ID = 0;
    QString CAPTION;
    QDateTime S_START;
    QDateTime FINISH;
    bool allDay = false;
};

class TFR_FirmenUebersichtDM
{
public:
    // None: the company's connection.
    explicit TFR_FirmenUebersichtDM(db::FbConnection *verbindung = nullptr);
    ~TFR_FirmenUebersichtDM();

    db::FbConnection *Verbindung = nullptr;
    std::unique_ptr<db::FbTransaction> IB_TransactionFirmenUebersicht;
    std::unique_ptr<db::FbTransaction> IB_TransactionMahnungsDruck;

    // Sender, work area, status filter, date to go to (invalid: none). Unassigned: clicks do nothing.
    std::function<void(QObject *, int, int, const QDate &)> OnFavoritenClickEvent;
    std::function<void(QObject *)> OnFavoritenChangeEvent;
    // The page's clock; by default now.
    std::function<QDateTime()> Uhr;

    std::vector<TKennzahl> Kennzahlen;
    std::vector<TVorgangsstatusZeile> Vorgangsstatus;
    std::vector<TTopProdukt> TopFlopProdukte;
    std::vector<TUmsatzMonat> UmsatzEntwicklung;
    std::vector<TTerminZeile> KalenderEintraege;

    int KennzahlenAktualisieren();
    void UmsatzEntwicklungAktualisieren();
    void TopFlopProdukteAktualisieren();
    void VorgangsstatusEinlesen();
    // The appointments touching [AnfangsDatum, EndDatum), ordered by start.
    void KalenderEintraegeAktualisieren(const QDateTime &EndDatum, const QDateTime &AnfangsDatum);
    // Reads the calendar rows touching [von, bis) once; the day lists and the marks take them from there.
    void TermineLaden(const QDateTime &von, const QDateTime &bis);
    bool TagHatTermin(const QDate &tag) const;
    void Leeren();

    // "Anstehende Mahnungen": invoices due for a first letter plus the letters the dunning wizard offers.
    double AnstehendeMahnungen();
    // The turnover of invoices in [von, bis), cancelled ones left out.
    double UmsatzImZeitraum(const QDateTime &von, const QDateTime &bis);
    double RohgewinnImZeitraum(const QDateTime &von, const QDateTime &bis);

    QDateTime jetzt() const;

private:
    double zahl(const QString &sql, const QVariantMap &parameter = {});
    void kennzahlHinzufuegen(int gruppe, int bereich, int status, const QString &label, double betrag);
    bool fremdeTermine() const;

    std::unique_ptr<db::FbQuery> m_kalender;
    std::unique_ptr<scheduler::SchedulerStorage> m_speicher;
    QDateTime m_geladenVon, m_geladenBis;
    std::vector<TTerminZeile> m_geladen;
};

// The kinds counted per state: their work area, state column, table and caption.
struct TStatusArt
{
    int art;
    int bereich;
    const char *spalte;
    const char *tabelle;
    const char *titel;
};
// The counted kind of a document kind; nullptr for a kind not counted.
const TStatusArt *statusKindOf(int art);

// Whether the user at work holds the right; whether a figure or state row may lead to its work area.
bool rightGranted(const QString &recht);
// The right a figure or state row's target needs; nullptr for an area the page does not lead to.
const char *areaRight(int bereich);
bool areaAllowed(int bereich);

} // namespace ferolt::startpage
