/*
 * Keeps the contact persons' list page in one static holder and offers it to callers as free
 * functions. Displaying prepares the data part first and then either refreshes the existing frame
 * or builds a new one in the given panel; closing and releasing go through the same holder.
 */
#include "uFR_AnsprechpartnerDM.h"

#include "uFR_Ansprechpartner01.h"
#include "platform/ui/grid/DatasetModel.h"

namespace ferolt::contacts {

namespace {

ListPageHolder<TFR_AnsprechpartnerDM, TFR_Ansprechpartner01> &personenSeite()
{
    static ListPageHolder<TFR_AnsprechpartnerDM, TFR_Ansprechpartner01> h;
    return h;
}

} // namespace

TFR_Ansprechpartner01 *AnsprechpartnerFrame() { return personenSeite().frame(); }

TFR_AnsprechpartnerDM::TFR_AnsprechpartnerDM()
{
    setSql(QStringLiteral("select * from VIE_CONTACT_PERSONS"));
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
    EventNamen << QStringLiteral("BAS_CONTACT_PERSONS");
    DatenArt = daAnsprechpartner;
    UebersichtsArt = uaAnsprechpartner;
}

void AnsprechpartnerListeVorbereiten() { personenSeite().prepare(); }

// The transaction is handed over before the refresh or the build, so both work with the caller's
// transaction. Panel is used only when there is no frame yet.
QWidget *AnsprechpartnerListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel)
{
    TFR_AnsprechpartnerDM &dm = personenSeite().prepare();
    dm.useTransaction(Transaktion);
    if (TFR_Ansprechpartner01 *f = personenSeite().frame()) {
        f->FrameAktualisieren(4, 0);
        return f;
    }
    return personenSeite().show(Panel, [](TFR_AnsprechpartnerDM &d, QWidget *p) { return new TFR_Ansprechpartner01(d, p); });
}

void AnsprechpartnerListeSchliessen() { personenSeite().close(); }

void AnsprechpartnerListeFreigeben() { personenSeite().release(); }

} // namespace ferolt::contacts
