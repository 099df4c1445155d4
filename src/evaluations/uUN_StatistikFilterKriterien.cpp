/*
 * Keeps the filter choices of an evaluation and turns them into the year entries of a pick list
 * and a one-line filter text. The registry finds or creates the criteria object for a key number,
 * makes it current, and the list print asks that current object for its text. Within a criterion
 * the lists run in parallel: entry n of the indexes, numbers and texts belongs together, so they
 * are filled and cleared together. The filter texts are not derived from those lists here; they
 * are set separately. The clock given at installation is handed on to the criteria objects.
 */
#include "uUN_StatistikFilterKriterien.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "03_Kleinstammdaten/LookupListFamily.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "reporting/lists/uUN_Listendruck.h"

#include <algorithm>

using namespace ferolt::documents;

// Empties the lists together with the filter text but leaves Anzeigen alone, so a reset does not
// change whether the criterion is shown.
void TStatistikFilterKriteriumIDs::Zurueck()
{
    IndexImControl.clear();
    WerteZahl.clear();
    WerteText.clear();
    FilterText.clear();
}

// Appends to all three lists at once, which keeps position n the same entry in each. Duplicates
// are not filtered out, and FilterText stays as it was.
void TStatistikFilterKriteriumIDs::Hinzu(std::int32_t Index, std::int32_t Wert, const QString &Text)
{
    IndexImControl.append(Index);
    WerteZahl.append(Wert);
    WerteText.append(Text);
}

// m_uhr has to be set before the body runs, because the period reset calls Jetzt(). The other
// resets here do not depend on each other's order.
TStatistikFilterKriterien::TStatistikFilterKriterien(std::function<QDateTime()> Uhr) : m_uhr(std::move(Uhr))
{
    SetzeFilterKriterium_Jahr_Zurueck();
    SetzeFilterKriterium_Monat_Zurueck();
    SetzeFilterKriterium_Zeitraum_Zurueck();
    SetzeFilterKriterium_Land_Zurueck();
    SetzeFilterKriterium_AngebotsKategorie_Zurueck();
    SetzeFilterKriterium_AuftragsKategorie_Zurueck();
    SetzeFilterKriterium_RechnungsKategorie_Zurueck();
    SetzeFilterKriterium_Kunde_Zurueck();
    SetzeFilterKriterium_KundenKategorie_Zurueck();
    SetzeFilterKriterium_Produkt_Zurueck();
    SetzeFilterKriterium_ProduktKategorie_Zurueck();
    SetzeSortierung_Zurueck();
}

// An empty function object counts as no clock; calling it would throw std::bad_function_call,
// hence the test.
QDateTime TStatistikFilterKriterien::Jetzt() const { return m_uhr ? m_uhr() : QDateTime::currentDateTime(); }

// Like the other resets, this touches the selection only: the Anzeigen and
// InitialisierungNotwendig flags keep their values. The result is a constant 0 and carries no
// information.
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_Jahr_Zurueck()
{
    sfkJahr_IndexImControl.clear();
    sfkJahr_WerteZahl.clear();
    sfkJahr_WerteText.clear();
    sfkJahr_FilterText.clear();
    return 0;
}

std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_Monat_Zurueck()
{
    sfkMonat_IndexImControl.clear();
    sfkMonat_WerteZahl.clear();
    sfkMonat_WerteText.clear();
    sfkMonat_FilterText.clear();
    return 0;
}

std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_Zeitraum_Zurueck()
{
    // The clock is read once and copied, so both ends hold the same instant; two readings could
    // differ by some milliseconds.
    sfkZeitraumVonBis_DatumVon = Jetzt();
    sfkZeitraumVonBis_DatumBis = sfkZeitraumVonBis_DatumVon;
    sfkZeitraumVonBis_FilterText.clear();
    return 0;
}

// Countries carry a short and a long text, so five containers have to be emptied together here
// instead of four.
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_Land_Zurueck()
{
    sfkLand_IndexImControl.clear();
    sfkLand_WerteZahl.clear();
    sfkLand_WerteTextKurz.clear();
    sfkLand_WerteTextLang.clear();
    sfkLand_FilterText.clear();
    return 0;
}

// The ID criteria share TStatistikFilterKriteriumIDs, so their resets only forward to Zurueck().
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_AngebotsKategorie_Zurueck() { sfkAngebotsKategorie.Zurueck(); return 0; }
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_AuftragsKategorie_Zurueck() { sfkAuftragsKategorie.Zurueck(); return 0; }
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_RechnungsKategorie_Zurueck() { sfkRechnungsKategorie.Zurueck(); return 0; }
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_Kunde_Zurueck() { sfkKunde.Zurueck(); return 0; }
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_KundenKategorie_Zurueck() { sfkKundenKategorie.Zurueck(); return 0; }
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_Produkt_Zurueck() { sfkProdukt.Zurueck(); return 0; }
std::int8_t TStatistikFilterKriterien::SetzeFilterKriterium_ProduktKategorie_Zurueck() { sfkProduktKategorie.Zurueck(); return 0; }

// Restores the same values the field initialisers in the class give, ascending order included; a
// change to one place has to be made in the other as well.
std::int8_t TStatistikFilterKriterien::SetzeSortierung_Zurueck()
{
    sfkSortierung_IndexImControl = -1111;
    sfkSortierung_WertZahl = -1111;
    sfkSortierung_WertText.clear();
    sfkSortierung_Aufsteigend = true;
    sfkSortierung_FilterText.clear();
    return 0;
}

// Adds one entry to the year selection; several calls select several years. sfkJahr_FilterText is
// not updated, so the filter line shows the new year only once that text is set.
std::int8_t TStatistikFilterKriterien::FuegeFilterKriterium_Jahr_Hinzu(std::int16_t IndexImControl, std::int16_t WertZahl,
                                                                         const QString &WertText)
{
    sfkJahr_IndexImControl.append(IndexImControl);
    sfkJahr_WerteZahl.append(WertZahl);
    sfkJahr_WerteText.append(WertText);
    return 0;
}

std::int8_t TStatistikFilterKriterien::FuegeFilterKriterium_Monat_Hinzu(std::int16_t IndexImControl, std::int16_t WertZahl,
                                                                          const QString &WertText)
{
    sfkMonat_IndexImControl.append(IndexImControl);
    sfkMonat_WerteZahl.append(std::uint8_t(WertZahl));
    sfkMonat_WerteText.append(WertText);
    return 0;
}

std::int8_t TStatistikFilterKriterien::FuegeFilterKriterium_Land_Hinzu(std::int16_t IndexImControl, std::int16_t WertZahl,
                                                                         const QString &WertTextKurz, const QString &WertTextLang)
{
    sfkLand_IndexImControl.append(IndexImControl);
    sfkLand_WerteZahl.append(WertZahl);
    sfkLand_WerteTextKurz.append(WertTextKurz);
    sfkLand_WerteTextLang.append(WertTextLang);
    return 0;
}

// Despite the name this replaces the period instead of adding one, as there is a single pair of
// dates. The order of the two dates is not checked, and the filter text is left unchanged.
std::int8_t TStatistikFilterKriterien::FuegeFilterKriterium_Zeitraum_Hinzu(const QDateTime &DatumVon, const QDateTime &DatumBis)
{
    sfkZeitraumVonBis_DatumVon = DatumVon;
    sfkZeitraumVonBis_DatumBis = DatumBis;
    return 0;
}

// Generates one add method per ID criterion. Name becomes part of the method name and Feld is the
// member it fills, so each use needs a matching declaration in the class.
#define FEROLT_ID_KRITERIUM(Name, Feld)                                                                            \
    std::int8_t TStatistikFilterKriterien::FuegeFilterKriterium_##Name##_Hinzu(std::int32_t IndexImControl,        \
                                                                                std::int32_t WertZahl,             \
                                                                                const QString &WertText)           \
    {                                                                                                              \
        Feld.Hinzu(IndexImControl, WertZahl, WertText);                                                            \
        return 0;                                                                                                  \
    }
// Each line defines one method, for example FuegeFilterKriterium_Kunde_Hinzu, which appends to
// sfkKunde.
FEROLT_ID_KRITERIUM(AngebotsKategorie, sfkAngebotsKategorie)
FEROLT_ID_KRITERIUM(AuftragsKategorie, sfkAuftragsKategorie)
FEROLT_ID_KRITERIUM(RechnungsKategorie, sfkRechnungsKategorie)
FEROLT_ID_KRITERIUM(Kunde, sfkKunde)
FEROLT_ID_KRITERIUM(KundenKategorie, sfkKundenKategorie)
FEROLT_ID_KRITERIUM(Produkt, sfkProdukt)
FEROLT_ID_KRITERIUM(ProduktKategorie, sfkProduktKategorie)
#undef FEROLT_ID_KRITERIUM

std::int8_t TStatistikFilterKriterien::FuelleJahreCheckComboBox(ferolt::lookups::CheckPickList *CheckComboBox_Jahre,
                                                                  bool Eintrag_KeineEinschraenkung_Hinzufuegen)
{
    // Without a list there is nothing to fill; the result is 0 here too, so the caller cannot tell
    // the two cases apart.
    if (!CheckComboBox_Jahre)
        return 0;
    ferolt::ui::PickItemList items;
    // Description and value hold the same text, while the tag carries the year as a number.
    // Entries appear in the order of the calls.
    auto eintrag = [&](const QString &text, qint64 tag) {
        ferolt::ui::PickItem item;
        item.description = text;
        item.value = text;
        item.tag = tag;
        items.add(item);
    };
    if (Eintrag_KeineEinschraenkung_Hinzufuegen)
        eintrag(ferolt::lookups::keineEinschraenkungText(), 0);

    // A first year of 0 means that no year was found. It stays that way for data kinds the switch
    // does not handle, and the list then offers just the current year.
    std::int16_t erstes = 0, letztes = 0;
    QDateTime von, bis;
    // A preview looks at the document that comes one stage earlier: orders instead of invoices for
    // turnover and gross profit, offers instead of orders for order intake.
    const bool vorschau = sfkAuswertungsArt == aaVorschau;
    switch (sfkAuswertungsDatenArt) {
    case adaUmsatz:
    case adaRohgewinn:
        if (vorschau)
            ErmittleAuftragsZeitraum(erstes, letztes, von, bis, false, QString());
        else
            ErmittleRechnungsZeitraum(erstes, letztes, von, bis, false, QString());
        break;
    case adaAuftragseingang:
        if (vorschau)
            ErmittleAngebotsZeitraum(erstes, letztes, von, bis, false, QString());
        else
            ErmittleAuftragsZeitraum(erstes, letztes, von, bis, false, QString());
        break;
    // Open items have a year range for credit notes and for invoices only; with another evaluation
    // kind erstes stays 0.
    case adaOffenePostenListe:
        if (sfkAuswertungsArt == aaGutschriften)
            ErmittleGutschriftsZeitraum(erstes, letztes, von, bis, false, QString());
        else if (sfkAuswertungsArt == aaRechnungen)
            ErmittleRechnungsZeitraum(erstes, letztes, von, bis, false, QString());
        break;
    default:
        break;
    }
    // The range is filled without gaps, even for years that have no documents. With 2014 to 2016
    // found and 2018 as the current year, the list becomes 2014, 2015, 2016, 2018. If letztes lies
    // before erstes, std::max reduces the range to the first year.
    QList<int> jahre;
    if (erstes >= 1)
        for (int j = erstes; j <= std::max(erstes, letztes); ++j)
            jahre.append(j);
    // Uses the object's clock, so a fixed clock also fixes the year that is added.
    const int aktuell = Jetzt().date().year();
    if (!jahre.contains(aktuell))
        jahre.append(aktuell);
    for (int j : jahre)
        eintrag(QString::number(j), j);
    // The local list is moved from here on; the count below therefore has to be read from the
    // control's own list.
    CheckComboBox_Jahre->items = std::move(items);
    // The bit mask holds 64 items at most.
    if (CheckComboBox_Jahre->items.count() > 64)
        CheckComboBox_Jahre->format = ferolt::lookups::CheckValueFormat::StatesString;
    return 0;
}

// Joins the non-empty filter texts in the fixed order of the table. With the year text "2016" and
// the country text "DE" the result is "Filter = Jahr: 2016 | Land: DE".
QString TStatistikFilterKriterien::FilterTextErmitteln() const
{
    // Holds pointers to the members, so no text is copied; the table lives no longer than this
    // call.
    const std::pair<const char *, const QString *> teile[] = {
        {"Jahr", &sfkJahr_FilterText},
        {"Monat", &sfkMonat_FilterText},
        {"Zeitraum von - bis", &sfkZeitraumVonBis_FilterText},
        {"Land", &sfkLand_FilterText},
        {"Angebotskategorie", &sfkAngebotsKategorie.FilterText},
        {"Auftragskategorie", &sfkAuftragsKategorie.FilterText},
        // The credit-note list restricts by credit-note categories.
        {sfkAuswertungsArt == aaGutschriften ? "Gutschriftskategorie" : "Rechnungskategorie", &sfkRechnungsKategorie.FilterText},
        {"Kunde", &sfkKunde.FilterText},
        {"Kundenkategorie", &sfkKundenKategorie.FilterText},
        {"Produkt", &sfkProdukt.FilterText},
        {"Produktkategorie", &sfkProduktKategorie.FilterText},
        {"Sortierung", &sfkSortierung_FilterText},
    };
    QString text;
    for (const auto &[bezeichnung, wert] : teile) {
        if (wert->isEmpty())
            continue;
        // The separator goes in front of every part but the first one that is not empty, so
        // skipped criteria leave no stray bars.
        if (!text.isEmpty())
            text += QStringLiteral(" | ");
        text += QString::fromUtf8(bezeichnung) + QStringLiteral(": ") + *wert;
    }
    text = text.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Kein Filter definiert");
    return QStringLiteral("Filter = ") + text;
}

TListenUndAuswertungen::TListenUndAuswertungen(std::function<QDateTime()> Uhr) : m_uhr(std::move(Uhr)) {}

TListenUndAuswertungen::~TListenUndAuswertungen() = default;

std::int8_t TListenUndAuswertungen::HoleAktuelleStatistikFilterKriterienZuIndex(std::int32_t Nummer,
                                                                                 TAuswertungsDatenArt AuswertungsDatenArt,
                                                                                 TAuswertungsArt AuswertungsArt)
{
    // The key number alone decides. For a known number the two kind arguments are ignored, and the
    // object keeps the kinds and selections it was created with.
    for (const auto &k : luaStatistikFilterKriterien) {
        if (k->sfkListenIndex == Nummer) {
            k->sfkErsterZugriffNachErstellung = false;
            luaAktuelleStatistikFilterKriterien = k.get();
            return 0;
        }
    }
    // The object sits behind a unique_ptr, so the raw current pointer stays valid when the vector
    // grows and moves its elements. It has to be taken before neu is moved into the vector.
    auto neu = std::make_unique<TStatistikFilterKriterien>(m_uhr);
    neu->sfkListenIndex = Nummer;
    neu->sfkAuswertungsDatenArt = AuswertungsDatenArt;
    neu->sfkAuswertungsArt = AuswertungsArt;
    // Stays true until the same key is looked up again, which lets a caller tell a fresh object
    // from one with earlier selections.
    neu->sfkErsterZugriffNachErstellung = true;
    luaAktuelleStatistikFilterKriterien = neu.get();
    luaStatistikFilterKriterien.push_back(std::move(neu));
    return 0;
}

std::int32_t IndexDerAuswertungErmitteln(TAuswertungsDatenArt AuswertungsDatenArt, std::int32_t Fallback)
{
    switch (AuswertungsDatenArt) {
    case adaUmsatz: return 1000;
    case adaAuftragseingang: return 1200;
    case adaOffenePostenListe: return 1300;
    case adaRohgewinn: return 1400;
    default: return Fallback;
    }
}

// Gives null while there is no TGlobal and also while no registry is installed, so callers have to
// test the result. The pointer does not own the registry.
TListenUndAuswertungen *ListenUndAuswertungen()
{
    TGlobal *g = Global();
    return g ? g->glListenUndAuswertungen.get() : nullptr;
}

// A second call puts a new, empty registry in place of the old one. Without a TGlobal no registry
// is made, but the text source is still set.
void ListenUndAuswertungenInstallieren(std::function<QDateTime()> Uhr)
{
    if (TGlobal *g = Global())
        g->glListenUndAuswertungen = std::make_shared<TListenUndAuswertungen>(std::move(Uhr));
    // The list print prints whatever criteria are current: the ones shown last.
    ferolt::reporting::setAuswertungsFilterTextQuelle([] {
        // The registry is looked up on each call instead of being captured, so the source follows
        // a replaced registry. With no registry or no current criteria the filter line is empty.
        TListenUndAuswertungen *r = ListenUndAuswertungen();
        if (!r || !r->luaAktuelleStatistikFilterKriterien)
            return QString();
        return r->luaAktuelleStatistikFilterKriterien->FilterTextErmitteln();
    });
}
