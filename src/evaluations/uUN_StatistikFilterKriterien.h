#pragma once

// The restrictions chosen for one evaluation (year, month, country, categories, customers,
// products) and the registry that holds one such object per evaluation key for the program run.
// The query builders read the current object only; the filter bar writes into it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ferolt::lookups {
struct CheckPickList;
}

using TStatistikFilterKriteriumJahr_IndexImControl = QList<std::int16_t>;
using TStatistikFilterKriteriumJahr_WerteZahl = QList<std::int16_t>;
using TStatistikFilterKriteriumJahr_WerteText = QList<QString>;
using TStatistikFilterKriteriumMonat_IndexImControl = QList<std::int16_t>;
using TStatistikFilterKriteriumMonat_WerteZahl = QList<std::uint8_t>;
using TStatistikFilterKriteriumMonat_WerteText = QList<QString>;
using TStatistikFilterKriteriumLand_IndexImControl = QList<std::int16_t>;
using TStatistikFilterKriteriumLand_WerteZahl = QList<std::int16_t>;
using TStatistikFilterKriteriumLand_WerteTextKurz = QList<QString>;
using TStatistikFilterKriteriumLand_WerteTextLang = QList<QString>;
// The seven ID criteria share one shape.
using TStatistikFilterKriteriumID_IndexImControl = QList<std::int32_t>;
using TStatistikFilterKriteriumID_WerteZahl = QList<std::int32_t>;
using TStatistikFilterKriteriumID_WerteText = QList<QString>;

// One list criterion of record IDs (category, contact or product).
struct TStatistikFilterKriteriumIDs
{
    bool Anzeigen = false;
    TStatistikFilterKriteriumID_IndexImControl IndexImControl;
    TStatistikFilterKriteriumID_WerteZahl WerteZahl;
    TStatistikFilterKriteriumID_WerteText WerteText;
    QString FilterText;

    void Zurueck();
    void Hinzu(std::int32_t Index, std::int32_t Wert, const QString &Text);
};

class TStatistikFilterKriterien
{
public:
    // Clock: what "now" is for the period's reset and the current year (none: the system clock).
    explicit TStatistikFilterKriterien(std::function<QDateTime()> Uhr = {});

    std::int32_t sfkListenIndex = -1111;
    bool sfkErsterZugriffNachErstellung = false;
    TAuswertungsDatenArt sfkAuswertungsDatenArt = adaKeineAngabe;
    TAuswertungsArt sfkAuswertungsArt = aaKeineAngabe;

    bool sfkJahr_Anzeigen = false;
    bool sfkJahr_InitialisierungNotwendig = false;
    TStatistikFilterKriteriumJahr_IndexImControl sfkJahr_IndexImControl;
    TStatistikFilterKriteriumJahr_WerteZahl sfkJahr_WerteZahl;
    TStatistikFilterKriteriumJahr_WerteText sfkJahr_WerteText;
    QString sfkJahr_FilterText;

    bool sfkMonat_Anzeigen = false;
    bool sfkMonat_InitialisierungNotwendig = false;
    TStatistikFilterKriteriumMonat_IndexImControl sfkMonat_IndexImControl;
    TStatistikFilterKriteriumMonat_WerteZahl sfkMonat_WerteZahl;
    TStatistikFilterKriteriumMonat_WerteText sfkMonat_WerteText;
    QString sfkMonat_FilterText;

    bool sfkZeitraumVonBis_Anzeigen = false;
    bool sfkZeitraumVonBis_InitialisierungNotwendig = false;
    QDateTime sfkZeitraumVonBis_DatumVon;
    QDateTime sfkZeitraumVonBis_DatumBis;
    QString sfkZeitraumVonBis_FilterText;

    bool sfkLand_Anzeigen = false;
    TStatistikFilterKriteriumLand_IndexImControl sfkLand_IndexImControl;
    TStatistikFilterKriteriumLand_WerteZahl sfkLand_WerteZahl;
    TStatistikFilterKriteriumLand_WerteTextKurz sfkLand_WerteTextKurz;
    TStatistikFilterKriteriumLand_WerteTextLang sfkLand_WerteTextLang;
    QString sfkLand_FilterText;

    TStatistikFilterKriteriumIDs sfkAngebotsKategorie;
    TStatistikFilterKriteriumIDs sfkAuftragsKategorie;
    TStatistikFilterKriteriumIDs sfkRechnungsKategorie;
    TStatistikFilterKriteriumIDs sfkKunde;
    TStatistikFilterKriteriumIDs sfkKundenKategorie;
    TStatistikFilterKriteriumIDs sfkProdukt;
    TStatistikFilterKriteriumIDs sfkProduktKategorie;

    bool sfkSortierung_Anzeigen = false;
    bool sfkSortierung_InitialisierungNotwendig = false;
    std::int32_t sfkSortierung_IndexImControl = -1111;
    std::int32_t sfkSortierung_WertZahl = -1111;
    QString sfkSortierung_WertText;
    bool sfkSortierung_Aufsteigend = true;
    QString sfkSortierung_FilterText;

    std::int8_t SetzeFilterKriterium_Jahr_Zurueck();
    std::int8_t SetzeFilterKriterium_Monat_Zurueck();
    std::int8_t SetzeFilterKriterium_Zeitraum_Zurueck();
    std::int8_t SetzeFilterKriterium_Land_Zurueck();
    std::int8_t SetzeFilterKriterium_AngebotsKategorie_Zurueck();
    std::int8_t SetzeFilterKriterium_AuftragsKategorie_Zurueck();
    std::int8_t SetzeFilterKriterium_RechnungsKategorie_Zurueck();
    std::int8_t SetzeFilterKriterium_Kunde_Zurueck();
    std::int8_t SetzeFilterKriterium_KundenKategorie_Zurueck();
    std::int8_t SetzeFilterKriterium_Produkt_Zurueck();
    std::int8_t SetzeFilterKriterium_ProduktKategorie_Zurueck();
    std::int8_t SetzeSortierung_Zurueck();

    std::int8_t FuegeFilterKriterium_Jahr_Hinzu(std::int16_t IndexImControl, std::int16_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_Monat_Hinzu(std::int16_t IndexImControl, std::int16_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_Land_Hinzu(std::int16_t IndexImControl, std::int16_t WertZahl, const QString &WertTextKurz,
                                                const QString &WertTextLang);
    std::int8_t FuegeFilterKriterium_Zeitraum_Hinzu(const QDateTime &DatumVon, const QDateTime &DatumBis);
    std::int8_t FuegeFilterKriterium_AngebotsKategorie_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_AuftragsKategorie_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_RechnungsKategorie_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_Kunde_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_KundenKategorie_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_Produkt_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);
    std::int8_t FuegeFilterKriterium_ProduktKategorie_Hinzu(std::int32_t IndexImControl, std::int32_t WertZahl, const QString &WertText);

    // The years of the documents behind this evaluation, the current year appended when missing;
    // "(keine Einschränkung)" (tag 0) first when asked.
    std::int8_t FuelleJahreCheckComboBox(ferolt::lookups::CheckPickList *CheckComboBox_Jahre,
                                         bool Eintrag_KeineEinschraenkung_Hinzufuegen);
    // "Filter = Jahr: 2016 | ..." or "Kein Filter definiert".
    QString FilterTextErmitteln() const;

    QDateTime Jetzt() const;

private:
    std::function<QDateTime()> m_uhr;
};

class TListenUndAuswertungen
{
public:
    using TAuswertungStartEvent = std::function<void(void *Sender)>;

    explicit TListenUndAuswertungen(std::function<QDateTime()> Uhr = {});
    ~TListenUndAuswertungen();

    // Makes the object of that key current, creating it (fresh) on its first lookup. 0.
    std::int8_t HoleAktuelleStatistikFilterKriterienZuIndex(std::int32_t Nummer, TAuswertungsDatenArt AuswertungsDatenArt,
                                                             TAuswertungsArt AuswertungsArt);

    std::vector<std::unique_ptr<TStatistikFilterKriterien>> luaStatistikFilterKriterien;
    TStatistikFilterKriterien *luaAktuelleStatistikFilterKriterien = nullptr;
    TAuswertungStartEvent AuswertungStartEvent;

    const std::function<QDateTime()> &Uhr() const { return m_uhr; }

private:
    std::function<QDateTime()> m_uhr;
};

// The key base of a data kind (turnover 1000, order intake 1200, open items 1300, gross profit
// 1400); other kinds give the fallback.
std::int32_t IndexDerAuswertungErmitteln(TAuswertungsDatenArt AuswertungsDatenArt, std::int32_t Fallback);

// The registry of the program run (made at program start); none before.
TListenUndAuswertungen *ListenUndAuswertungen();
// Installs the run's registry into TGlobal and the list print's filter-line source.
void ListenUndAuswertungenInstallieren(std::function<QDateTime()> Uhr = {});
