#pragma once

// The evaluation pages "Umsatz", "Auftragseingang", "Rohertrag" and "Offene Posten": one family.
// A page shows its title, the filter bar, the filter line, the list of sub-views and the result
// as a list print (table and chart) of the chosen sub-view; a member is a traits record (data
// kind, key base, title, sub-views, criteria shown, query) and a thin subclass.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "reporting/lists/uUN_Listendruck.h"

#include <QFrame>
#include <memory>
#include <vector>

class QLabel;
class QListWidget;
class QStackedWidget;

namespace db {
class FbCursor;
class FbTransaction;
}

// One sub-view of a page: its evaluation kind, caption and zoom.
struct TAuswertungsUnteransicht
{
    TAuswertungsArt Art;
    const char *Name;
    bool GanzeSeite;  // zoom: whole page, else 100 %
    bool Sichtbar = true;
};

// What a member of the family is.
struct TAuswertungsSeitenArt
{
    TAuswertungsDatenArt DatenArt;
    const char *SeitenName;   // object name, also the properties store's
    const char *Titel;
    const char *Wort;         // first part of the export file name
    const char *Recht;        // the right to open it
    std::vector<TAuswertungsUnteransicht> Unteransichten;
    const char *Fusszeile;
};

const TAuswertungsSeitenArt &UmsatzSeitenArt();
const TAuswertungsSeitenArt &AuftragseingangSeitenArt();
const TAuswertungsSeitenArt &RohertragSeitenArt();
const TAuswertungsSeitenArt &OffenePostenSeitenArt();

// The data module of a page: its cursor and transaction and the state of the shown sub-view.
class TFR_ListenUndAuswertungenDM
{
public:
    explicit TFR_ListenUndAuswertungenDM(const TAuswertungsSeitenArt &Art);
    virtual ~TFR_ListenUndAuswertungenDM();

    const TAuswertungsSeitenArt &SeitenArt;
    std::unique_ptr<db::FbTransaction> IB_Transaction;
    std::unique_ptr<db::FbCursor> IB_Cursor;
    db::FbTransaction *pub_ZuVerwendendeTransaktion = nullptr;
    TStatistikFilterKriterienPosition pub_StatistikFilterKriterienPosition = sfkpOben;
    std::int32_t pub_IndexDerAuswertung = 0;
    TAuswertungsArt pub_AuswertungsArt = aaKeineAngabe;
    bool pub_DatensaetzeAnhaengen = false;
    ferolt::reporting::TDataSetRecords pub_AnzuhaengendeDatensaetze;

    // The query of the shown sub-view into the cursor; 255 for a sub-view without one.
    std::uint8_t AuswertungStarten();
};

class TFR_ListenUndAuswertungenUmsatzDM : public TFR_ListenUndAuswertungenDM
{
public:
    TFR_ListenUndAuswertungenUmsatzDM() : TFR_ListenUndAuswertungenDM(UmsatzSeitenArt()) {}
    std::uint8_t UmsatzAuswertungStarten() { return AuswertungStarten(); }
};
class TFR_ListenUndAuswertungenAuftragseingangDM : public TFR_ListenUndAuswertungenDM
{
public:
    TFR_ListenUndAuswertungenAuftragseingangDM() : TFR_ListenUndAuswertungenDM(AuftragseingangSeitenArt()) {}
    std::uint8_t AuftragseingangAuswertungStarten() { return AuswertungStarten(); }
};
class TFR_ListenUndAuswertungenRohertragDM : public TFR_ListenUndAuswertungenDM
{
public:
    TFR_ListenUndAuswertungenRohertragDM() : TFR_ListenUndAuswertungenDM(RohertragSeitenArt()) {}
    std::uint8_t RohertragAuswertungStarten() { return AuswertungStarten(); }
};
class TFR_ListenUndAuswertungenOPListeDM : public TFR_ListenUndAuswertungenDM
{
public:
    TFR_ListenUndAuswertungenOPListeDM() : TFR_ListenUndAuswertungenDM(OffenePostenSeitenArt()) {}
    std::uint8_t OffenePostenAuswertungStarten() { return AuswertungStarten(); }
};

class TFR_ListenUndAuswertungen01 : public QFrame
{
    Q_OBJECT
public:
    TFR_ListenUndAuswertungen01(TFR_ListenUndAuswertungenDM &DM, QWidget *Owner);
    ~TFR_ListenUndAuswertungen01() override;

    // Sub-view i shown (the list click): the criteria of its key, the bar rebuilt, the query run.
    void AuswertungsartenItemClick(int i);
    void UnterstatistikenChange();
    // The start event's target: runs the query and shows the result; a failure keeps the last.
    void AuswertungAnzeigen();

    QLabel *LabelTitel() const { return m_titel; }
    QLabel *Filterzusammensetzung() const { return m_filterzeile; }
    QListWidget *Auswertungsarten() const { return m_liste; }
    QStackedWidget *Unterstatistiken() const { return m_stapel; }
    QWidget *PanelFilterkriterien() const { return m_filterPanel; }
    QLabel *Fusszeile() const { return m_fuss; }
    const QString &ExportDateiName() const { return priv_ExportDateiName; }
    bool ZoomGanzeSeite() const { return priv_ZoomGanzeSeite; }
    TFR_ListenUndAuswertungenDM &DM() const { return m_dm; }

private:
    TFR_ListenUndAuswertungenDM &m_dm;
    QLabel *m_titel = nullptr;
    QWidget *m_filterPanel = nullptr;
    QLabel *m_filterzeile = nullptr;
    QListWidget *m_liste = nullptr;
    QLabel *m_fuss = nullptr;
    QStackedWidget *m_stapel = nullptr;
    bool priv_AuswertungsAktionWirdAusgefuehrt = false;
    QString priv_ExportDateiName;
    bool priv_ZoomGanzeSeite = true;

    void AuswertungsArtFestlegen();
    void FilterKriterienSichtbarkeitFestlegen();
};

class TFR_ListenUndAuswertungenUmsatz01 : public TFR_ListenUndAuswertungen01
{
    Q_OBJECT
public:
    using TFR_ListenUndAuswertungen01::TFR_ListenUndAuswertungen01;
};
class TFR_ListenUndAuswertungenAuftragseingang01 : public TFR_ListenUndAuswertungen01
{
    Q_OBJECT
public:
    using TFR_ListenUndAuswertungen01::TFR_ListenUndAuswertungen01;
};
class TFR_ListenUndAuswertungenRohertrag01 : public TFR_ListenUndAuswertungen01
{
    Q_OBJECT
public:
    using TFR_ListenUndAuswertungen01::TFR_ListenUndAuswertungen01;
};
class TFR_ListenUndAuswertungenOPListe01 : public TFR_ListenUndAuswertungen01
{
    Q_OBJECT
public:
    using TFR_ListenUndAuswertungen01::TFR_ListenUndAuswertungen01;
};

// The entries the main window calls. Oeffnen tests the page's right and opens the page into the
// panel (none when the right is missing); Schliessen closes the cursor and frees the page;
// Freigeben also frees the data module.
QWidget *UmsatzAuswertungOeffnen(db::FbTransaction *Transaktion, QWidget *Panel, TStatistikFilterKriterienPosition Position);
void UmsatzAuswertungSchliessen();
void UmsatzAuswertungFreigeben();
TFR_ListenUndAuswertungenUmsatzDM *UmsatzAuswertungDMErzeugen();
QWidget *AuftragseingangAuswertungOeffnen(db::FbTransaction *Transaktion, QWidget *Panel, TStatistikFilterKriterienPosition Position);
void AuftragseingangAuswertungSchliessen();
void AuftragseingangAuswertungFreigeben();
TFR_ListenUndAuswertungenAuftragseingangDM *AuftragseingangAuswertungDMErzeugen();
QWidget *RohertragAuswertungOeffnen(db::FbTransaction *Transaktion, QWidget *Panel, TStatistikFilterKriterienPosition Position);
void RohertragAuswertungSchliessen();
void RohertragAuswertungFreigeben();
TFR_ListenUndAuswertungenRohertragDM *RohertragAuswertungDMErzeugen();
QWidget *OPListeAuswertungOeffnen(db::FbTransaction *Transaktion, QWidget *Panel, TStatistikFilterKriterienPosition Position);
void OPListeAuswertungSchliessen();
void OPListeAuswertungFreigeben();
TFR_ListenUndAuswertungenOPListeDM *OPListeAuswertungDMErzeugen();

// The page shown now (none: no evaluation page open).
TFR_ListenUndAuswertungen01 *ListenUndAuswertungenSeite();
