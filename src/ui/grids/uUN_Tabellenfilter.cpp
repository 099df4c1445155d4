/*
 * Keeps the period and alphabet criteria of each overview kind, turns a chosen year, month and day
 * or a free range into date bounds and a describing text, and fills the pick lists for the choice.
 * TTabellenfilter creates the criteria of a kind on first request and points to the current ones,
 * which other code then reads and changes. Registered services and functions can replace the saved
 * defaults, today's date, the lists and the range of years. Throughout, a part with the number 0
 * means "(alle)" and leaves that part open.
 */
#include "uUN_Tabellenfilter.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/ui/PickList.h"

#include <QLocale>
#include <algorithm>
#include <map>

namespace {

// Created on first use, so a function can be registered at any point of the program's start.
// Written by setzeJahresbereichErmitteln, read when the list of years is filled.
std::map<TUebersichtsArt, TJahresbereichErmitteln> &jahresbereiche()
{
    static std::map<TUebersichtsArt, TJahresbereichErmitteln> m;
    return m;
}

// The slot of kfTabellenFilterEinstellungen a kind takes its defaults from; -1 none.
int einstellungsSlot(TUebersichtsArt a)
{
    // The number is handed to the saved-settings service as it is, so it must keep matching the
    // stored order. Two pairs share a slot: orders to suppliers with their proposals (8), incoming
    // payments with the cash book (9).
    switch (a) {
    case uaAngebote: return 0;
    case uaAuftraege: return 1;
    case uaLieferscheine: return 2;
    case uaRechnungen: return 3;
    case uaGutschriften: return 4;
    case uaMahnungen: return 5;
    case uaBriefe: return 6;
    case uaPreisanfragen: return 7;
    case uaBestellungen:
    case uaBestellvorschlaege: return 8;
    case uaZahlungseingaenge:
    case uaKassenbuch: return 9;
    case uaInventuren: return 10;
    case uaWarenbuchungen: return 11;
    default: return -1;
    }
}

QDateTime tagesBeginn(const QDate &d) { return QDateTime(d, QTime(0, 0, 0, 0)); }
// The last millisecond of the day, so that a comparison including the end bound still takes in the
// whole day.
QDateTime tagesEnde(const QDate &d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

} // namespace

// Clears the year alone; month and day have resets of their own. Index -1 is no selection, and 0
// is the same value the "(alle)" entry carries.
std::uint8_t TUebersichtsFilterKriterienZeitraum::SetzeFilterKriterium_Jahr_Zurueck()
{
    ufkzJahr_IndexImControl = -1;
    ufkzJahr_WerteZahl = 0;
    ufkzJahr_WerteText.clear();
    ufkzJahr_FilterText.clear();
    return 0;
}

std::uint8_t TUebersichtsFilterKriterienZeitraum::SetzeFilterKriterium_Monat_Zurueck()
{
    ufkzMonat_IndexImControl = -1;
    ufkzMonat_WerteZahl = 0;
    ufkzMonat_WerteText.clear();
    ufkzMonat_FilterText.clear();
    return 0;
}

std::uint8_t TUebersichtsFilterKriterienZeitraum::SetzeFilterKriterium_Tag_Zurueck()
{
    ufkzTag_IndexImControl = -1;
    ufkzTag_WerteZahl = 0;
    ufkzTag_WerteText.clear();
    ufkzTag_FilterText.clear();
    return 0;
}

// Leaves ufkzJahr_FilterText alone: the caller has to fill it, or FilterTextErmitteln will not
// mention the year. The index is narrowed to 8 bits and the year to 16; month and day below fit
// into 8.
std::uint8_t TUebersichtsFilterKriterienZeitraum::FuegeFilterKriterium_Jahr_Hinzu(int IndexImControl, int WertZahl,
                                                                                  const QString &WertText)
{
    ufkzJahr_IndexImControl = std::int8_t(IndexImControl);
    ufkzJahr_WerteZahl = std::int16_t(WertZahl);
    ufkzJahr_WerteText = WertText;
    return 0;
}

std::uint8_t TUebersichtsFilterKriterienZeitraum::FuegeFilterKriterium_Monat_Hinzu(int IndexImControl, int WertZahl,
                                                                                   const QString &WertText)
{
    ufkzMonat_IndexImControl = std::int8_t(IndexImControl);
    ufkzMonat_WerteZahl = std::int8_t(WertZahl);
    ufkzMonat_WerteText = WertText;
    return 0;
}

std::uint8_t TUebersichtsFilterKriterienZeitraum::FuegeFilterKriterium_Tag_Hinzu(int IndexImControl, int WertZahl,
                                                                                 const QString &WertText)
{
    ufkzTag_IndexImControl = std::int8_t(IndexImControl);
    ufkzTag_WerteZahl = std::int8_t(WertZahl);
    ufkzTag_WerteText = WertText;
    return 0;
}

// An invalid date marks an open side, which ErmittelStartdatum and ErmittelEnddatum replace by
// their outermost dates.
std::uint8_t TUebersichtsFilterKriterienZeitraum::SetzeFilterKriterium_Zeitraum_Zurueck()
{
    ufkzZeitraumVonBis_DatumVon = QDateTime();
    ufkzZeitraumVonBis_DatumBis = QDateTime();
    ufkzZeitraumVonBis_FilterText.clear();
    return 0;
}

std::uint8_t TUebersichtsFilterKriterienZeitraum::FuegeFilterKriterium_Zeitraum_Hinzu(const QDateTime &DatumVon,
                                                                                      const QDateTime &DatumBis)
{
    ufkzZeitraumVonBis_DatumVon = DatumVon;
    ufkzZeitraumVonBis_DatumBis = DatumBis;
    return 0;
}

std::uint8_t TUebersichtsFilterKriterienZeitraum::FuelleImageComboboxJahreZuUebersichtsArt(
    TUebersichtsArt UebersichtsArt, ferolt::ui::PickItemList *Jahre) const
{
    if (!Jahre)
        return 0;
    Jahre->clear();
    Jahre->add(QStringLiteral("(alle)"), QVariant(0), -1, 0);
    std::int16_t erstes = 0;
    std::int16_t letztes = 0;
    // A registered function goes before the date column of the kind. With neither, erstes stays 0
    // and the list ends up with "(alle)" and the current year.
    const auto it = jahresbereiche().find(UebersichtsArt);
    if (it != jahresbereiche().end() && it->second) {
        it->second(erstes, letztes);
    } else {
        // "MOV_OFFERS.OFFER_DATE" becomes table MOV_OFFERS and field OFFER_DATE. A kind without a
        // column gives empty texts and is not queried.
        const QString spalte = JahresbereichDatumsSpalte(UebersichtsArt);
        const QString tabelle = spalte.section(QLatin1Char('.'), 0, 0);
        const QString feld = spalte.section(QLatin1Char('.'), 1);
        // Program constants only: no outside text enters these statements.
        if (!spalte.isEmpty() && TabelleVorhanden(tabelle)) {
            const QString bedingung = QStringLiteral("(ID > 0)");
            erstes = std::int16_t(FeldwertLesenAlsInteger(
                nullptr, QStringLiteral("extract(year from min(%1))").arg(feld), tabelle, bedingung));
            letztes = std::int16_t(FeldwertLesenAlsInteger(
                nullptr, QStringLiteral("extract(year from max(%1))").arg(feld), tabelle, bedingung));
        }
    }
    const int heute = TabellenfilterHeute().year();
    bool heuteDabei = false;
    // A first year below 1 counts as no range. Years without records in between are listed too:
    // 2021 to 2023 gives three entries, and with today in 2024 a fourth is added below.
    if (erstes >= 1) {
        for (int j = erstes; j <= letztes; ++j) {
            Jahre->add(QString::number(j), QVariant(j), -1, j);
            heuteDabei = heuteDabei || j == heute;
        }
    }
    if (!heuteDabei)
        Jahre->add(QString::number(heute), QVariant(heute), -1, heute);
    QList<ferolt::ui::PickItem> items = Jahre->items();
    // The current year was appended last and may belong further up: records from 2026 to 2027 with
    // today in 2025 need 2025 first. The order is by text, which suits four-digit years and keeps
    // "(alle)" on top, as "(" sorts before the digits.
    std::stable_sort(items.begin(), items.end(),
                     [](const ferolt::ui::PickItem &a, const ferolt::ui::PickItem &b) { return a.description < b.description; });
    Jahre->setItems(items);
    return 0;
}

// Works from the filter texts alone, not from the numbers or dates. Year text "2024" and month
// text "Mai" give "Angezeigter Zeitraum = Jahr: 2024 | Monat: Mai". With the free range switched
// on, the texts of year, month and day are ignored.
QString TUebersichtsFilterKriterienZeitraum::FilterTextErmitteln() const
{
    QString rumpf;
    if (ufkzBenutzerdefiniertenZeitraumNutzen) {
        if (!ufkzZeitraumVonBis_FilterText.isEmpty())
            rumpf = QStringLiteral("Zeitraum von - bis") + QStringLiteral(": ") + ufkzZeitraumVonBis_FilterText;
    } else {
        QStringList teile;
        if (!ufkzJahr_FilterText.isEmpty())
            teile << QStringLiteral("Jahr") + QStringLiteral(": ") + ufkzJahr_FilterText;
        if (!ufkzMonat_FilterText.isEmpty())
            teile << QStringLiteral("Monat") + QStringLiteral(": ") + ufkzMonat_FilterText;
        if (!ufkzTag_FilterText.isEmpty())
            teile << QStringLiteral("Tag") + QStringLiteral(": ") + ufkzTag_FilterText;
        rumpf = teile.join(QStringLiteral(" | "));
    }
    rumpf = rumpf.trimmed();
    // Also reached when the free range is switched on but its text is empty.
    if (rumpf.isEmpty()) {
        QString plural;
        UebersichtsArtZuText(ufkzUebersichtsArt, true, plural);
        return QStringLiteral("Kein Zeitraum definiert") + QStringLiteral("; ")
               + QStringLiteral("Es werden alle im System angelegten %1 angezeigt").arg(plural);
    }
    return QStringLiteral("Angezeigter Zeitraum") + QStringLiteral(" = ") + rumpf;
}

// Each open part takes its earliest value: year 2024 with month 5 and no day starts on 2024-05-01
// at 00:00, and without any part the start is 1900-01-01. In a free range the time of day is
// dropped.
QDateTime TUebersichtsFilterKriterienZeitraum::ErmittelStartdatum() const
{
    if (ufkzBenutzerdefiniertenZeitraumNutzen) {
        if (!ufkzZeitraumVonBis_DatumVon.isValid())
            return tagesBeginn(QDate(1900, 1, 1));
        return tagesBeginn(ufkzZeitraumVonBis_DatumVon.date());
    }
    const int jahr = ufkzJahr_WerteZahl < 1 ? 1900 : ufkzJahr_WerteZahl;
    const int monat = ufkzMonat_WerteZahl < 1 ? 1 : ufkzMonat_WerteZahl;
    const int tag = ufkzTag_WerteZahl < 1 ? 1 : ufkzTag_WerteZahl;
    return tagesBeginn(QDate(jahr, monat, tag));
}

// Counterpart of ErmittelStartdatum, with open parts at their latest value, so that both together
// enclose the chosen period.
QDateTime TUebersichtsFilterKriterienZeitraum::ErmittelEnddatum() const
{
    if (ufkzBenutzerdefiniertenZeitraumNutzen) {
        if (!ufkzZeitraumVonBis_DatumBis.isValid())
            return tagesEnde(QDate(2500, 12, 31));
        return tagesEnde(ufkzZeitraumVonBis_DatumBis.date());
    }
    const int jahr = ufkzJahr_WerteZahl < 1 ? 2500 : ufkzJahr_WerteZahl;
    const int monat = ufkzMonat_WerteZahl < 1 ? 12 : ufkzMonat_WerteZahl;
    // The month's length depends on the year, so year and month are settled first: 2024 with month
    // 2 ends on the 29th, 2023 on the 28th.
    const int tag = ufkzTag_WerteZahl < 1 ? QDate(jahr, monat, 1).daysInMonth() : ufkzTag_WerteZahl;
    return tagesEnde(QDate(jahr, monat, tag));
}

TZeitraumGrenzen TUebersichtsFilterKriterienZeitraum::Grenzen() const
{
    // The first value says whether the bounds apply. Both dates are worked out even for
    // tfzdoUneingeschraenkt, so a reader must test that value before using them.
    return {ufkzDatumsOption != tfzdoUneingeschraenkt, ErmittelStartdatum(), ErmittelEnddatum()};
}

TTabellenfilter::TTabellenfilter() = default;
TTabellenfilter::~TTabellenfilter() = default;

// Makes the criteria of the kind current, creating them on the first request. From the second
// request on, ufkzErsterZugriffNachErstellung is false, so a caller that needs to know about the
// first access must look before asking again.
std::uint8_t TTabellenfilter::HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(TUebersichtsArt art)
{
    for (const auto &k : m_zeitraum) {
        if (k->ufkzUebersichtsArt == art) {
            k->ufkzErsterZugriffNachErstellung = false;
            tfAktuelleUebersichtsFilterKriterienZeitraum = k.get();
            return 0;
        }
    }
    auto k = std::make_unique<TUebersichtsFilterKriterienZeitraum>();
    k->ufkzUebersichtsArt = art;
    k->ufkzErsterZugriffNachErstellung = true;
    k->ufkzJahr_Anzeigen = k->ufkzMonat_Anzeigen = k->ufkzTag_Anzeigen = k->ufkzZeitraumVonBis_Anzeigen = true;
    TTabellenfilterZeitraumAnsichtsOption ansicht = tfzaoKomplett;
    TTabellenfilterZeitraumDatumsOption datum = tfzdoAktuellesJahr;
    const int slot = einstellungsSlot(art);
    const auto &gespeichert = tabellenfilterDienste().gespeicherteEinstellung;
    // The service writes into the two variables, and they count just when it returns true; the
    // other branch therefore names the defaults again instead of using the variables.
    if (slot >= 0 && gespeichert && gespeichert(slot, ansicht, datum)) {
        k->ufkzAnsichtsOption = ansicht;
        k->ufkzDatumsOption = datum;
        // The flags build on each other: datum 0 asks for the year, 1 for year and month, 2 for
        // year, month and day, and from 3 on for none.
        k->ufkzJahr_InitialisierungNotwendig = datum < 3;
        k->ufkzMonat_InitialisierungNotwendig = datum == 1 || datum == 2;
        k->ufkzTag_InitialisierungNotwendig = datum == 2;
    } else {
        k->ufkzAnsichtsOption = tfzaoKomplett;
        k->ufkzDatumsOption = tfzdoAktuellesJahr;
    }
    // Taken before the move, which leaves k empty. The object itself stays in place when the
    // vector grows, so the pointer remains valid.
    tfAktuelleUebersichtsFilterKriterienZeitraum = k.get();
    m_zeitraum.push_back(std::move(k));
    return 0;
}

// As for the period, one object per kind, but without saved settings.
std::uint8_t TTabellenfilter::HoleAktuelleUebersichtsFilterKriterienAlphabetZuUebersichtsArt(TUebersichtsArt art)
{
    for (const auto &k : m_alphabet) {
        if (k->ufkaUebersichtsArt == art) {
            k->ufkaErsterZugriffNachErstellung = false;
            tfAktuelleUebersichtsFilterKriterienAlphabet = k.get();
            return 0;
        }
    }
    auto k = std::make_unique<TUebersichtsFilterKriterienAlphabet>();
    k->ufkaUebersichtsArt = art;
    k->ufkaErsterZugriffNachErstellung = true;
    tfAktuelleUebersichtsFilterKriterienAlphabet = k.get();
    m_alphabet.push_back(std::move(k));
    return 0;
}

// Unlike the Hole method it creates nothing and leaves the first-access mark alone. On false the
// previous criteria stay current.
bool TTabellenfilter::MacheAktuell(TUebersichtsArt art)
{
    for (const auto &k : m_zeitraum) {
        if (k->ufkzUebersichtsArt == art) {
            tfAktuelleUebersichtsFilterKriterienZeitraum = k.get();
            return true;
        }
    }
    return false;
}

// One event per host; a new one replaces the old, an empty one removes it. The host's address is
// the key, so a host should be taken out before it is destroyed.
void TTabellenfilter::SetzeFilterStartEvent(QWidget *Host, TFilterStartEvent Ereignis)
{
    if (Ereignis)
        m_startEvents.insert(Host, std::move(Ereignis));
    else
        m_startEvents.remove(Host);
}

void TTabellenfilter::LoescheFilterStartEvent(QWidget *Host) { m_startEvents.remove(Host); }

// An unknown host gives an empty function, which the caller must test before calling.
TFilterStartEvent TTabellenfilter::FilterStartEvent(QWidget *Host) const { return m_startEvents.value(Host); }

// Created on first use and owned by the global object; null as long as there is no global object.
TTabellenfilter *glTabellenfilter()
{
    TGlobal *g = Global();
    if (!g)
        return nullptr;
    if (!g->glTabellenfilter)
        g->glTabellenfilter = asService(new TTabellenfilter);
    return g->glTabellenfilter.get();
}

TabellenfilterDienste &tabellenfilterDienste()
{
    static TabellenfilterDienste d;
    return d;
}

// Used in place of the system date, so that a replaced "today" also reaches the list of years.
QDate TabellenfilterHeute()
{
    return tabellenfilterDienste().heute ? tabellenfilterDienste().heute() : QDate::currentDate();
}

// The service may fill the list; if it is missing or adds nothing, the German month names are
// used, whatever the system's language. Each entry's value is the month number, 1 to 12.
void TabellenfilterMonateFuellen(ferolt::ui::PickItemList &l)
{
    l.clear();
    if (tabellenfilterDienste().monate)
        tabellenfilterDienste().monate(l);
    if (!l.isEmpty())
        return;
    l.add(QStringLiteral("(alle)"), QVariant(0), -1, 0);
    const QLocale de(QLocale::German, QLocale::Germany);
    for (int m = 1; m <= 12; ++m)
        l.add(de.standaloneMonthName(m), QVariant(m), -1, m);
}

// Here the service has the last word: unlike the months, a list it leaves empty stays empty.
void TabellenfilterTageFuellen(ferolt::ui::PickItemList &l, int jahr, int monat)
{
    l.clear();
    if (tabellenfilterDienste().tage) {
        tabellenfilterDienste().tage(l, std::int16_t(jahr), std::int16_t(monat));
        return;
    }
    l.add(QStringLiteral("(alle)"), QVariant(0), -1, 0);
    // The number of days is known only with both year and month: 2023 with month 2 lists 01 to 28,
    // while a year without a month leaves just "(alle)".
    if (jahr > 0 && monat >= 1 && monat <= 12)
        for (int d = 1, n = QDate(jahr, monat, 1).daysInMonth(); d <= n; ++d)
            l.add(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')), QVariant(d), -1, d);
}

// An empty function takes the registration back, and the kind uses its date column again.
void setzeJahresbereichErmitteln(TUebersichtsArt art, TJahresbereichErmitteln Ermitteln)
{
    if (Ermitteln)
        jahresbereiche()[art] = std::move(Ermitteln);
    else
        jahresbereiche().erase(art);
}

// Each text must be table, point, column, as the list of years splits it at the point. A kind not
// named here, such as uaKassenbuch, needs a registered function to offer more than the current
// year.
QString JahresbereichDatumsSpalte(TUebersichtsArt art)
{
    switch (art) {
    case uaAngebote: return QStringLiteral("MOV_OFFERS.OFFER_DATE");
    case uaAuftraege: return QStringLiteral("MOV_ORDERS.ORDER_DATE");
    case uaLieferscheine: return QStringLiteral("MOV_DELIVERIES.DELIVERY_DATE");
    case uaRechnungen: return QStringLiteral("MOV_INVOICES.INVOICE_DATE");
    case uaGutschriften: return QStringLiteral("MOV_CREDITS.CREDIT_DATE");
    case uaMahnungen: return QStringLiteral("MOV_DUNNINGS.DUNNING_DATE");
    case uaBriefe: return QStringLiteral("MOV_LETTERS.LETTER_DATE");
    case uaBestellungen: return QStringLiteral("MOV_PURCHASE_ORDERS.PURCHASE_ORDER_DATE");
    case uaPreisanfragen: return QStringLiteral("MOV_PRICE_INQUIRIES.PRICEINQUIRY_DATE");
    case uaZahlungseingaenge: return QStringLiteral("MOV_PAYMENTS.PAYMENT_DATE");
    case uaBestellvorschlaege: return QStringLiteral("MOV_PURCHASE_QUEUES.INSERTDATE");
    case uaInventuren: return QStringLiteral("MOV_INVENTORIES.STARTED_AT");
    default: return {};
    }
}
