/*
 * Provides the list page of the price requests and the functions with which the work area
 * prepares, shows, closes and frees it. One page holder, shared by all these functions, owns data
 * module and frame. The classes add only the document kind, the VAT caption rule and the right
 * needed for conversion.
 */
#include "uFR_Preisanfragen01.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "documents/model/DocumentKindTraits.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>

namespace ferolt::pricerequests {

namespace {

ListPageHolder<TFR_PreisanfragenDM, TFR_Preisanfragen01> &preisanfragenSeite()
{
    // Created on the first call and kept until the program ends, so every entry point below works
    // on the same page.
    static ListPageHolder<TFR_PreisanfragenDM, TFR_Preisanfragen01> h;
    return h;
}

} // namespace

TFR_PreisanfragenDM::TFR_PreisanfragenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(8)) {}

bool TFR_PreisanfragenDM::vatCaptionsNeutral() const { return contacts::AuslaendischeLieferantenVorhanden(transaction()); }

TFR_Preisanfragen01::TFR_Preisanfragen01(TFR_PreisanfragenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent)
{
    // A virtual call from the base constructor would not reach the override below, so the actions
    // are set again once this class is in place.
    ActionsDeAktivieren();
}

void TFR_Preisanfragen01::ActionsDeAktivieren()
{
    DocumentListFrame::ActionsDeAktivieren();
    if (!ActionUmwandlungsDialogAnzeigen)
        return;
    const GridAktionsDienste &d = gridAktionsDienste();
    // A missing rights callback counts as a missing right. The action is only ever disabled here,
    // so whatever the base has switched off stays off.
    if (!d.rechtErteilt || !d.rechtErteilt(QStringLiteral("xPreisanfragen_Weiterverarbeiten")))
        ActionUmwandlungsDialogAnzeigen->setEnabled(false);
}

void PreisanfragenListeVorbereiten() { preisanfragenSeite().prepare(); }

QWidget *PreisanfragenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(preisanfragenSeite(), Transaktion, Panel, StatusFilter);
}

void PreisanfragenListeSchliessen() { preisanfragenSeite().close(); }

void PreisanfragenListeFreigeben() { preisanfragenSeite().release(); }

TFR_Preisanfragen01 *PreisanfragenFrame() { return preisanfragenSeite().frame(); }

TFR_PreisanfragenDM *PreisanfragenDaten() { return preisanfragenSeite().data(); }

} // namespace ferolt::pricerequests
