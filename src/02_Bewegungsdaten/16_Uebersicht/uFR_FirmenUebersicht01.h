#pragma once

// The work area "Übersicht": the appointments of today and the next two days, two month
// calendars with the days that carry appointments, key figures, documents per state, the year's
// ten best-selling products and the monthly turnover against last year. Every figure and state
// row asks the main window to open the list behind it.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCalendarWidget;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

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

class TFR_FirmenUebersicht01 : public QWidget
{
    Q_OBJECT
public:
    explicit TFR_FirmenUebersicht01(TFR_FirmenUebersichtDM &dm, QWidget *parent = nullptr);
    ~TFR_FirmenUebersicht01() override;

    // Rebuilds every block; both arguments are not used by this page.
    void FrameAktualisieren(int art = 0, int id = 0);
    void FrameResize();

    // The figure or state row's button (index into the data module's rows).
    void ActionUebersichtZuKennzahlAnzeigen(int zeile);
    void ActionVorgaengeZuStatusAnzeigen(int zeile);
    void ActionAnstehendeMahnungenAnzeigen();

    // Seam: the dunning wizard (letters made, their IDs, the print choice 0/1/2); by default MahnungNeu.
    std::function<int(QList<int> &briefe, int &druckoption)> MahnungNeuAusfuehren;
    QLabel *LabelTitel = nullptr;
    QLabel *RzLabelTop10Produkte = nullptr;
    QCalendarWidget *RzCalendar1 = nullptr;
    QCalendarWidget *RzCalendar2 = nullptr;
    QTreeWidget *Termine = nullptr;
    QTreeWidget *GridKennzahlen = nullptr;
    QTreeWidget *GridVorgangsstatus = nullptr;
    QTreeWidget *GridTopProdukte = nullptr;
    QWidget *Diagramm = nullptr; // the chart view
    QWidget *RzPanelLinks = nullptr;
    QWidget *RzPanelRechts = nullptr;
    QWidget *RzPanelGanzRechts = nullptr;

    // The chart's series as shown: titles and the twelve values of each.
    QString SerieTitel(int serie) const;
    std::vector<double> SerieWerte(int serie) const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void terminUebersichtAktualisieren();
    // laden false: the appointments loaded hold the calendars' months already.
    void markierungAktualisieren(bool laden = true);
    void kennzahlenAnzeigen();
    void kennzahlZeilenHoehen();
    void kalenderGroesseSetzen();
    void vorgangsstatusAnzeigen();
    void topProdukteAnzeigen();
    void umsatzAnzeigen();
    void kalender1Geblaettert(int jahr, int monat);
    void kalender2Geblaettert(int jahr, int monat);
    void favoritKlick(int bereich, int status, const QDate &datum);

    TFR_FirmenUebersichtDM &m_dm;
    bool m_blaettern = false;
};

// The main window's entries: show (making data module and frame on first use), close (detach),
// free at program end.
TFR_FirmenUebersicht01 *FirmenUebersichtAnzeigen(db::FbTransaction *transaktion, QWidget *panel);
void FirmenUebersichtSchliessen();
void FirmenUebersichtFreigeben();
TFR_FirmenUebersichtDM *FirmenUebersichtDM();

} // namespace ferolt::startpage
