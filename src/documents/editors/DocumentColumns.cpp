/*
 * Prepares document lists for display: coded values become signs or words, amounts become
 * formatted or masked text, and matching legends are built. The setup functions work on columns
 * the view already has, so these must exist before the call. The amount formatters they install
 * run later, when a cell needs its text, and read the global settings and lookup caches at that
 * time. Either source can be absent; the code then falls back to a built-in text format or an
 * empty pick list. Grids and legends take their signs from the same ZustandsZeichen functions, so
 * that a sign means the same in both.
 */
#include "DocumentColumns.h"

#include "ui/grids/uUN_Tabellenfilter.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QHBoxLayout>
#include <QLabel>

namespace ferolt::documenteditors {

namespace {

// Returns null while the global object or its configuration does not exist, so each caller has to
// test the result before reading a format from it.
const TGrundEinstellungen *grundEinstellungen()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// An empty format selects grouped digits with two decimals, so 1234.5 is shown with a thousands
// separator and 50 cents. A null value would become 0.00 here, which is why the callers handle
// null first.
QString betragsText(const QString &format, const QVariant &wert)
{
    return format::formatFloat(format.isEmpty() ? QStringLiteral(",0.00;-,0.00") : format, wert.toDouble());
}

} // namespace

bool BetraegeEinsehen(const documents::DocumentKindTraits &art)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    return !d.rechtErteilt || d.rechtErteilt(art.Recht("BetraegeEinsehen"));
}

QString VorgangsStatusSpalte(const documents::DocumentKindTraits &art)
{
    return art.VorgangsStatusFeldname.isEmpty() && art.VorgangsArt == 4 ? QStringLiteral("PAYMENT_STATE") : art.VorgangsStatusFeldname;
}

// Adds nothing for kinds outside 0, 1, 6 and 8, or while no lookup lists are loaded, and does not
// clear items itself. A caller that reuses a list must empty it first. The label is demanded by
// the fill call and not used afterwards.
void StatusEintraegeFuellen(documents::TVorgangsArt art, ui::PickItemList &items)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    QString label;
    if (!l)
        return;
    if (art == 0)
        l->ksdAngebotsStatuus.ComboboxFuellen(items, label, -100, true);
    else if (art == 1)
        l->ksdAuftragsStatuus.ComboboxFuellen(items, label, -100, true);
    else if (art == 6)
        l->ksdBriefStatuus.ComboboxFuellen(items, label, -100, true);
    else if (art == 8)
        l->ksdPreisanfrageStatuus.ComboboxFuellen(items, label, -100, true);
}

// Works like StatusEintraegeFuellen but covers more kinds: 0 to 4 and 6 to 8. For another kind,
// such as 5, items stays as it was passed in.
void KategorieEintraegeFuellen(documents::TVorgangsArt art, ui::PickItemList &items)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    QString label;
    if (!l)
        return;
    if (art == 0)
        l->ksdAngebotsKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 1)
        l->ksdAuftragsKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 2)
        l->ksdLieferscheinKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 3)
        l->ksdRechnungsKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 4)
        l->ksdGutschriftsKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 6)
        l->ksdBriefKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 7)
        l->ksdBestellKategorien.ComboboxFuellen(items, label, -100, true);
    else if (art == 8)
        l->ksdPreisanfrageKategorien.ComboboxFuellen(items, label, -100, true);
}

// Columns are looked up by field name, and one that the view lacks is skipped, so the same setup
// serves lists with different columns. The state column is treated by kind first; category,
// payment condition and currency follow for any kind.
void VorgangsLookupSpaltenEinrichten(grid::GridView *view, const documents::DocumentKindTraits &art)
{
    ui::PickItemList items;
    if (art.VorgangsArt == 3 || art.VorgangsArt == 4) {
        // Invoices and credit notes: the payment state in the glyphs of the conversion states
        // with its word, as the legend and every export show it.
        ZahlungsStatusSpalteEinrichten(view->columnByFieldName(QStringLiteral("PAYMENT_STATE")));
        StornoStatusSpalteEinrichten(view->columnByFieldName(QStringLiteral("INVOICE_STATE")));
    } else if (art.VorgangsArt == 7) {
        // Purchase orders: the delivery state in the conversion glyphs, and only a cancellation
        // of the order's own state shown.
        // Without the image-combo kind the items were never drawn and the cells read "0" and "20".
        if (grid::GridColumn *c = view->columnByFieldName(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"))) {
            // The values 10, 20 and 30 must agree with the first numbers of the items below, since
            // both describe the same stored delivery states: open, partly delivered and fully
            // delivered.
            ZustandsZeichenSetzen(c, 10, 20, 30);
            c->editor().imageItems = {{10, 3, ZustandsZeichenOffen() + QStringLiteral(" offen")},
                                      {20, 4, ZustandsZeichenTeilweise() + QStringLiteral(" teilweise geliefert")},
                                      {30, 2, ZustandsZeichenVollstaendig() + QStringLiteral(" vollständig geliefert")}};
        }
        StornoStatusSpalteEinrichten(view->columnByFieldName(art.VorgangsStatusFeldname));
    } else if (grid::GridColumn *c = view->columnByFieldName(art.VorgangsStatusFeldname)) {
        StatusEintraegeFuellen(art.VorgangsArt, items);
        BildListeSetzen(c, items);
    }
    // The list is shared by the blocks of this function. Without clearing it, the category column
    // would also offer the state entries filled in above, and likewise for the blocks that follow.
    items.clear();
    if (grid::GridColumn *c = view->columnByFieldName(art.VorgangsKategorieFeldname)) {
        KategorieEintraegeFuellen(art.VorgangsArt, items);
        BildListeSetzen(c, items);
    }
    items.clear();
    if (grid::GridColumn *c = view->columnByFieldName(QStringLiteral("PAYMENT_CONDITIONID"))) {
        // Without loaded lookup lists the column still becomes an image combo, only with no
        // entries.
        if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
            QString label;
            l->ksdZahlungskonditionen.ComboboxFuellen(items, label, -100, true);
        }
        BildListeSetzen(c, items);
    }
    items.clear();
    if (grid::GridColumn *c = view->columnByFieldName(QStringLiteral("CURRENCY"))) {
        if (const lookups::LookupLists *l = lookups::LookupLists::current()) {
            QString label;
            l->ksdWaehrungen.ComboboxFuellen(items, label, -100, true, false, true);
        }
        BildListeSetzen(c, items);
    }
}

// Installs display functions and leaves the stored values untouched. The right is checked once,
// during this call, so a change of rights shows after the function is called again. The number
// formats are fetched anew at each display.
void VorgangsBetragsSpaltenEinrichten(grid::GridView *view, const documents::DocumentKindTraits &art, bool Gesamtbetraege)
{
    const bool einsehen = BetraegeEinsehen(art);
    grid::GridColumn *waehrung = view->columnByFieldName(QStringLiteral("CURRENCY"));
    for (grid::GridColumn *c : view->columns()) {
        const QString f = c->fieldName();
        // The field name's ending decides: a name ending in _LC is a local amount, one ending in
        // _FC a foreign one, and other columns are left alone.
        const bool lc = f.endsWith(QLatin1String("_LC")), fc = f.endsWith(QLatin1String("_FC"));
        if (!lc && !fc)
            continue;
        c->setHeaderAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!einsehen) {
            // The value is ignored on purpose: empty and filled cells show the same text, so the
            // display does not reveal whether an amount exists.
            c->editor().onGetDisplayText = [](const QVariant &) {
                const TGrundEinstellungen *g = grundEinstellungen();
                return g ? g->AnzeigeFormatBetraegeKeinBenutzerRecht : QStringLiteral("---");
            };
            // A row formatter left from an earlier call with the right granted would still produce
            // the real amount, so it is removed.
            c->editor().onGetRowDisplayText = {};
            continue;
        }
        // A list shows document totals to the cent, not with the unit prices' decimals.
        if (lc) {
            // Null gives an empty cell instead of 0.00. Missing settings hand an empty format to
            // betragsText, which then uses its built-in one.
            c->editor().onGetDisplayText = [Gesamtbetraege](const QVariant &v) {
                const TGrundEinstellungen *g = grundEinstellungen();
                return v.isNull() ? QString()
                                  : betragsText(!g ? QString() : Gesamtbetraege ? g->AnzeigeFormatGesamtBetraege : g->AnzeigeFormatBetraege, v);
            };
            continue;
        }
        // This function gets the value without its row and so cannot know the currency. It
        // therefore uses the formats without a currency sign, and the row function below handles
        // the cells where the row is known.
        c->editor().onGetDisplayText = [Gesamtbetraege](const QVariant &v) {
            const TGrundEinstellungen *g = grundEinstellungen();
            return v.isNull() ? QString()
                              : betragsText(!g                ? QString()
                                            : Gesamtbetraege ? g->AnzeigeFormatGesamtBetraegeOhneWaehrung
                                                             : g->AnzeigeFormatBetraegeOhneWaehrung,
                                            v);
        };
        // A foreign amount reads in its row's currency.
        c->editor().onGetRowDisplayText = [view, waehrung](int row, const QVariant &v) {
            if (v.isNull())
                return QString();
            const TGrundEinstellungen *g = grundEinstellungen();
            QString format = g ? g->AnzeigeFormatGesamtBetraege : QString();
            const QVariant w = waehrung ? view->value(row, waehrung) : QVariant();
            // The currency's own format is taken only for an id above 0. A row with CURRENCY 2
            // uses the format of entry 2, whereas null, 0 or a view without that column keeps the
            // general total format.
            if (!w.isNull() && w.toInt() > 0)
                if (const lookups::LookupLists *l = lookups::LookupLists::current())
                    format = l->ksdWaehrungen.wrgHoleEintrag(w.toInt()).wrAnzeigeFormatBetraege;
            return betragsText(format, v);
        };
    }
}

TUebersichtsFilterKriterienZeitraum *ZeitraumKriterien(TUebersichtsArt art)
{
    TTabellenfilter *r = glTabellenfilter();
    if (!r)
        return nullptr;
    // This call has to come first, because it makes the criteria of the given kind the current
    // ones. The member returned afterwards is shared, so a later call for another kind changes
    // what is current.
    r->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(art);
    return r->tfAktuelleUebersichtsFilterKriterienZeitraum;
}

// The labels belong to Besitzer, but the layout is returned without a parent, so the caller has to
// add it to a layout or widget. Spacing goes between groups only: two groups get one gap. The
// stretch at the end keeps the labels to the left.
QHBoxLayout *Legende(QWidget *Besitzer, const QList<LegendenGruppe> &Gruppen)
{
    auto *legende = new QHBoxLayout;
    for (int i = 0; i < Gruppen.size(); ++i) {
        if (i > 0)
            legende->addSpacing(16);
        legende->addWidget(new QLabel(Gruppen[i].Ueberschrift, Besitzer));
        for (const auto &[zeichen, wort] : Gruppen[i].Zeichen)
            legende->addWidget(new QLabel(zeichen + QLatin1Char(' ') + wort, Besitzer));
    }
    legende->addStretch(1);
    return legende;
}

QHBoxLayout *ZustandsLegende(QWidget *Besitzer, const QString &Ueberschrift, const QString &StornoUeberschrift)
{
    QList<LegendenGruppe> gruppen{{Ueberschrift,
                                   {{ZustandsZeichenOffen(), QStringLiteral("offen")},
                                    {ZustandsZeichenTeilweise(), QStringLiteral("teilweise")},
                                    {ZustandsZeichenVollstaendig(), QStringLiteral("vollständig")}}}};
    if (!StornoUeberschrift.isEmpty())
        gruppen.append({StornoUeberschrift, {{ZustandsZeichenStorniert(), QStringLiteral("storniert")}}});
    return Legende(Besitzer, gruppen);
}

// The order status lists the cancellation sign alone, matching the grid, where the order's own
// state column is set up to show nothing but a cancellation.
QHBoxLayout *BestellungsLegende(QWidget *Besitzer)
{
    return Legende(Besitzer, {{QStringLiteral("Bestellungsstatus:"), {{ZustandsZeichenStorniert(), QStringLiteral("storniert")}}},
                              {QStringLiteral("Lieferstatus:"),
                               {{ZustandsZeichenVollstaendig(), QStringLiteral("vollständig geliefert")},
                                {ZustandsZeichenTeilweise(), QStringLiteral("teilweise geliefert")},
                                {ZustandsZeichenOffen(), QStringLiteral("offen")}}}});
}

} // namespace ferolt::documenteditors
