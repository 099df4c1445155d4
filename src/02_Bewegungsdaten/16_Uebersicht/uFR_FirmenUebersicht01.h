#pragma once

// The work area "Übersicht": the appointments of today and the next two days, two month
// calendars with the days that carry appointments, key figures, documents per state, the year's
// ten best-selling products and the monthly turnover against last year. Every figure and state
// row asks the main window to open the list behind it.

#include "uFR_FirmenUebersichtDM.h"

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QCalendarWidget;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class FbTransaction;
}

namespace ferolt::startpage {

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
