#pragma once

// The period (and alphabet) criteria of the document and movement overviews, kept per overview
// kind for the run of the program in the registry TGlobal::glTabellenfilter.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QWidget;
namespace ferolt::ui { class PickItemList; }

// The bounds a hosting page restricts its date column to; unrestricted: no date condition.
struct TZeitraumGrenzen
{
    bool eingeschraenkt = false;
    QDateTime von;
    QDateTime bis;
};

// The host's reopen routine: the sender (the strip) and the new bounds.
using TFilterStartEvent = std::function<void(QObject *Sender, const TZeitraumGrenzen &Grenzen)>;

class TUebersichtsFilterKriterienZeitraum
{
public:
    TUebersichtsArt ufkzUebersichtsArt = uaKeineAngabe;
    bool ufkzErsterZugriffNachErstellung = false;
    bool ufkzBenutzerdefiniertenZeitraumNutzen = false;
    TTabellenfilterZeitraumAnsichtsOption ufkzAnsichtsOption = tfzaoKomplett;
    TTabellenfilterZeitraumDatumsOption ufkzDatumsOption = tfzdoAktuellesJahr;
    bool ufkzJahr_Anzeigen = false;
    bool ufkzJahr_InitialisierungNotwendig = false;
    std::int8_t ufkzJahr_IndexImControl = -1;
    std::int16_t ufkzJahr_WerteZahl = 0;
    QString ufkzJahr_WerteText;
    QString ufkzJahr_FilterText;
    bool ufkzMonat_Anzeigen = false;
    bool ufkzMonat_InitialisierungNotwendig = false;
    std::int8_t ufkzMonat_IndexImControl = -1;
    std::int8_t ufkzMonat_WerteZahl = 0;
    QString ufkzMonat_WerteText;
    QString ufkzMonat_FilterText;
    bool ufkzTag_Anzeigen = false;
    bool ufkzTag_InitialisierungNotwendig = false;
    std::int8_t ufkzTag_IndexImControl = -1;
    std::int8_t ufkzTag_WerteZahl = 0;
    QString ufkzTag_WerteText;
    QString ufkzTag_FilterText;
    bool ufkzZeitraumVonBis_Anzeigen = false;
    bool ufkzZeitraumVonBis_InitialisierungNotwendig = false;
    // Not set when invalid.
    QDateTime ufkzZeitraumVonBis_DatumVon;
    QDateTime ufkzZeitraumVonBis_DatumBis;
    QString ufkzZeitraumVonBis_FilterText;

    std::uint8_t SetzeFilterKriterium_Jahr_Zurueck();
    std::uint8_t SetzeFilterKriterium_Monat_Zurueck();
    std::uint8_t SetzeFilterKriterium_Tag_Zurueck();
    std::uint8_t FuegeFilterKriterium_Jahr_Hinzu(int IndexImControl, int WertZahl, const QString &WertText);
    std::uint8_t FuegeFilterKriterium_Monat_Hinzu(int IndexImControl, int WertZahl, const QString &WertText);
    std::uint8_t FuegeFilterKriterium_Tag_Hinzu(int IndexImControl, int WertZahl, const QString &WertText);
    std::uint8_t SetzeFilterKriterium_Zeitraum_Zurueck();
    std::uint8_t FuegeFilterKriterium_Zeitraum_Hinzu(const QDateTime &DatumVon, const QDateTime &DatumBis);
    // "(alle)" (0) and the years holding data of the kind, today's year always among them.
    std::uint8_t FuelleImageComboboxJahreZuUebersichtsArt(TUebersichtsArt UebersichtsArt,
                                                          ferolt::ui::PickItemList *Jahre) const;
    QString FilterTextErmitteln() const;
    QDateTime ErmittelStartdatum() const;
    QDateTime ErmittelEnddatum() const;
    // What a hosting page passes as :DATE_FROM and :DATE_TO.
    TZeitraumGrenzen Grenzen() const;
};

class TUebersichtsFilterKriterienAlphabet
{
public:
    TUebersichtsArt ufkaUebersichtsArt = uaKeineAngabe;
    bool ufkaErsterZugriffNachErstellung = false;
};

class TTabellenfilter
{
public:
    TTabellenfilter();
    ~TTabellenfilter();
    TTabellenfilter(const TTabellenfilter &) = delete;
    TTabellenfilter &operator=(const TTabellenfilter &) = delete;

    std::uint8_t HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(TUebersichtsArt UebersichtsArt);
    std::uint8_t HoleAktuelleUebersichtsFilterKriterienAlphabetZuUebersichtsArt(TUebersichtsArt UebersichtsArt);
    // Makes the kind's existing criteria current without counting an access; false when none.
    bool MacheAktuell(TUebersichtsArt UebersichtsArt);

    TUebersichtsFilterKriterienZeitraum *tfAktuelleUebersichtsFilterKriterienZeitraum = nullptr;
    TUebersichtsFilterKriterienAlphabet *tfAktuelleUebersichtsFilterKriterienAlphabet = nullptr;

    // One reopen routine per host window (a selection dialog over an overview page keeps its own
    // beside the page's); set by the host when it embeds its strip, cleared when it closes.
    void SetzeFilterStartEvent(QWidget *Host, TFilterStartEvent Ereignis);
    void LoescheFilterStartEvent(QWidget *Host);
    TFilterStartEvent FilterStartEvent(QWidget *Host) const;

private:
    std::vector<std::unique_ptr<TUebersichtsFilterKriterienZeitraum>> m_zeitraum;
    std::vector<std::unique_ptr<TUebersichtsFilterKriterienAlphabet>> m_alphabet;
    QHash<QWidget *, TFilterStartEvent> m_startEvents;
};

// The registry of TGlobal, made on first use; null without TGlobal.
TTabellenfilter *glTabellenfilter();

// What the criteria need of the libraries above this one; each installs its part at program
// start. Empty entries have the defaults their comments give.
struct TabellenfilterDienste
{
    // The stored pair of slot 0..11 (tfeAngebote .. tfeWarenbuchungen); false: not there.
    // Empty: none, every kind takes {tfzaoKomplett, tfzdoAktuellesJahr}.
    std::function<bool(int slot, TTabellenfilterZeitraumAnsichtsOption &, TTabellenfilterZeitraumDatumsOption &)>
        gespeicherteEinstellung;
    // "(alle)" (value 0) and the months 1 .. 12. Empty, or no months given: the German names.
    std::function<void(ferolt::ui::PickItemList &)> monate;
    // "(alle)" and "01" .. the last day of the month. Empty: the same of our own.
    std::function<void(ferolt::ui::PickItemList &, std::int16_t jahr, std::int16_t monat)> tage;
    // Today. Empty: the system date.
    std::function<QDate()> heute;
};
TabellenfilterDienste &tabellenfilterDienste();
QDate TabellenfilterHeute();
// The month and day items of the strip, through the services above.
void TabellenfilterMonateFuellen(ferolt::ui::PickItemList &Monate);
void TabellenfilterTageFuellen(ferolt::ui::PickItemList &Tage, int Jahr, int Monat);

// The year range of a kind's data, filled by the library that owns the kind; 0 for an unset
// year. Until one is set, min and max year of the kind's date column are read (none for a kind
// without table).
using TJahresbereichErmitteln = std::function<void(std::int16_t &ersterJahr, std::int16_t &letztesJahr)>;
void setzeJahresbereichErmitteln(TUebersichtsArt UebersichtsArt, TJahresbereichErmitteln Ermitteln);
// "TABLE.COLUMN" of the default, empty for a kind without range.
QString JahresbereichDatumsSpalte(TUebersichtsArt UebersichtsArt);
