#include "uFR_Bestellungen01.h"

#include "documents/model/DocumentKindTraits.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QBoxLayout>
#include <QLabel>

namespace ferolt::purchaseorders {

namespace {

ListPageHolder<TFR_BestellungenDM, TFR_Bestellungen01> &seite()
{
    static ListPageHolder<TFR_BestellungenDM, TFR_Bestellungen01> h;
    return h;
}

} // namespace

TFR_BestellungenDM::TFR_BestellungenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(7)) {}

TFR_Bestellungen01::TFR_Bestellungen01(TFR_BestellungenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent)
{
    // The delivery state of the goods ordered, beside the conversion states.
    addColumn(view(), QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"), QStringLiteral("Lieferstatus"));
    if (grid::GridColumn *c = view()->columnByFieldName(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"))) {
        c->editor().imageItems = {{10, 3, QStringLiteral("○ offen")},
                                  {20, 4, QStringLiteral("◐ teilweise")},
                                  {30, 2, QStringLiteral("● vollständig")}};
        c->editor().showDescriptions = true;
    }
    auto *legende = new QHBoxLayout;
    legende->addWidget(new QLabel(QStringLiteral("Lieferstatus: ○ offen  ◐ teilweise geliefert  ● vollständig geliefert"), this));
    legende->addStretch(1);
    pageLayout()->addLayout(legende);
}

void BestellungenListeVorbereiten() { seite().prepare(); }

QWidget *BestellungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void BestellungenListeSchliessen() { seite().close(); }

void BestellungenListeFreigeben() { seite().release(); }

TFR_Bestellungen01 *BestellungenFrame() { return seite().frame(); }

TFR_BestellungenDM *BestellungenDaten() { return seite().data(); }

} // namespace ferolt::purchaseorders
