#pragma once

// The bar of pick boxes above an evaluation (or the column beside it): years, months, countries,
// categories, customers and products, and "Auswertung starten". It shows the criteria the
// current criteria object flags as shown, checks what that object holds, and on start writes the
// checked items back and fires the registry's start event.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/PickListWidgets.h"

#include <QFrame>
#include <array>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QBoxLayout;
class TStatistikFilterKriterien;

namespace db {
class FbTransaction;
}

// A check box list with the bar's item rules: item 0 "(keine Einschränkung)" excludes the rest,
// nothing checked turns into item 0 when the list closes or loses the focus, Delete clears, the
// wheel does nothing while closed, "(leer)" when empty.
class TStatistikCheckComboBox : public ferolt::ui::CheckComboBox
{
    Q_OBJECT
public:
    explicit TStatistikCheckComboBox(QWidget *parent = nullptr);
    void setItems(const ferolt::ui::PickItemList &items);
    // What a click on item k does (the rules, then the toggle).
    void KlickAufEintrag(int k);
    void Schliessen();
    bool IstGeprueft(int k) const;
    int Anzahl() const { return items().count(); }
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_regelnLaufen = false;
    QList<bool> m_vorher;
    void regeln();
};

class TFR_StatistikFilterKriterien01 : public QFrame
{
    Q_OBJECT
public:
    enum Kriterium { kJahr, kMonat, kLand, kAuftragskategorie, kRechnungskategorie, kKunde, kKundenkategorie, kProdukt,
                     kProduktkategorie, kAnzahl };

    explicit TFR_StatistikFilterKriterien01(QWidget *owner);
    ~TFR_StatistikFilterKriterien01() override;

    void FrameAktivieren();
    void FilterKriterienAnzeigen();
    void FilterleisteHoeheAnpassen();
    void ActionAuswertungStartenExecute();
    void FilterKriterienUebernehmen();

    TStatistikCheckComboBox *Box(Kriterium k) const { return m_boxen[size_t(k)]; }
    QWidget *PanelOben(Kriterium k) const { return m_panelOben[size_t(k)]; }
    QWidget *PanelLinks(Kriterium k) const { return m_panelLinks[size_t(k)]; }
    QWidget *LeisteOben() const { return m_oben; }
    QWidget *SpalteLinks() const { return m_links; }
    QScrollArea *ScrollBoxOben() const { return m_scrollOben; }
    QPushButton *StartOben() const { return m_startOben; }
    QPushButton *StartLinks() const { return m_startLinks; }
    QLabel *LinkAusVorlage() const { return m_ausVorlage; }

    bool priv_AuswertungsAktionWirdAusgefuehrt = false;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::array<TStatistikCheckComboBox *, kAnzahl> m_boxen{};
    std::array<QWidget *, kAnzahl> m_panelOben{};
    std::array<QWidget *, kAnzahl> m_panelLinks{};
    QWidget *m_oben = nullptr;
    QWidget *m_links = nullptr;
    QScrollArea *m_scrollOben = nullptr;
    QScrollArea *m_scrollLinks = nullptr;
    QPushButton *m_startOben = nullptr;
    QPushButton *m_startLinks = nullptr;
    QLabel *m_ausVorlage = nullptr;
    bool m_hoeheAnpassen = false;

    bool angezeigt(Kriterium k, const TStatistikFilterKriterien &f) const;
    bool fuellen(Kriterium k, TStatistikFilterKriterien &f, ferolt::ui::PickItemList &items);
    void pruefen(Kriterium k, TStatistikFilterKriterien &f);
};

// The data module of the bar: its read-only transaction and the layout position.
struct TFR_StatistikFilterKriterienDM
{
    TFR_StatistikFilterKriterienDM();
    ~TFR_StatistikFilterKriterienDM();
    std::unique_ptr<db::FbTransaction> IB_TransactionStatistikFilterKriterien;
    db::FbTransaction *pub_Transaktion = nullptr;
    TStatistikFilterKriterienPosition pub_StatistikFilterKriterienPosition = sfkpOben;
};

TFR_StatistikFilterKriterienDM *StatistikFilterKriterienDMErzeugen();
// Opens the bar into the panel (top: the panel takes the bar's height; left: its width).
void StatistikFilterKriterienFrameOeffnen(db::FbTransaction *Transaktion, QWidget *Panel,
                                          TStatistikFilterKriterienPosition Position, bool Skalieren);
void StatistikFilterKriterienFrameSchliessen();
void StatistikFilterKriterienDMFreigeben();
TFR_StatistikFilterKriterien01 *StatistikFilterKriterienFrame();
