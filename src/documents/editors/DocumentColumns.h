#pragma once

// What the document lists share (the list pages and the selection dialogs): the state, category
// and currency columns as image combos from the lookup caches, the amounts masked without the
// kind's right to see them, and the foreign-currency amounts in their row's currency.

#include "documents/model/uUN_VorgangsTypen.h"

#include <QList>
#include <QPair>
#include <QString>

class QHBoxLayout;
class QWidget;
class TUebersichtsFilterKriterienZeitraum;

namespace grid {
class GridView;
}
namespace ferolt::ui {
class PickItemList;
}
namespace ferolt::documents {
struct DocumentKindTraits;
}

namespace ferolt::documenteditors {

// The kind's right "x<Area>_BetraegeEinsehen" (granted without a rights service).
bool BetraegeEinsehen(const documents::DocumentKindTraits &art);
// The state column a list shows: the kind's own, or PAYMENT_STATE for credit notes (no state of their own).
QString VorgangsStatusSpalte(const documents::DocumentKindTraits &art);
// The grid-column items of the kind's states and categories (empty for kinds without them).
void StatusEintraegeFuellen(documents::TVorgangsArt art, ui::PickItemList &items);
void KategorieEintraegeFuellen(documents::TVorgangsArt art, ui::PickItemList &items);
// State, category and CURRENCY columns of the view as image combos.
void VorgangsLookupSpaltenEinrichten(grid::GridView *view, const documents::DocumentKindTraits &art);
// The amount columns (*_LC, *_FC of a number type): the local ones in the amount format, the
// foreign ones in the format of the row's currency; without the right all show the no-right
// text. The filter row keeps its plain values.
void VorgangsBetragsSpaltenEinrichten(grid::GridView *view, const documents::DocumentKindTraits &art, bool Gesamtbetraege = true);
// The legend of the state signs under a list: the heading, open, partly and fully done, and with
// Storniert the heading "Rechnungsstatus:" with the cancellation sign.
QHBoxLayout *ZustandsLegende(QWidget *Besitzer, const QString &Ueberschrift, bool Storniert,
                             const QString &StornoUeberschrift = QStringLiteral("Rechnungsstatus:"));
// One group of a legend: its heading and its signs, each with the word beside it.
struct LegendenGruppe
{
    QString Ueberschrift;
    QList<QPair<QString, QString>> Zeichen;
};
// A legend of state signs built from its groups, one after the other.
QHBoxLayout *Legende(QWidget *Besitzer, const QList<LegendenGruppe> &Gruppen);
// The purchase orders' legend: "Bestellungsstatus:" with the cancellation and "Lieferstatus:" with the delivery signs.
QHBoxLayout *BestellungsLegende(QWidget *Besitzer);
// The period criteria of an overview kind made current (none without the table filters).
TUebersichtsFilterKriterienZeitraum *ZeitraumKriterien(TUebersichtsArt art);

} // namespace ferolt::documenteditors
