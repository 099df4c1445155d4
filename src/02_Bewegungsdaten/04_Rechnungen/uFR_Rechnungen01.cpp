#include "uFR_Rechnungen01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::invoices {

namespace {

ListPageHolder<TFR_RechnungenDM, TFR_Rechnungen01> &seite()
{
    static ListPageHolder<TFR_RechnungenDM, TFR_Rechnungen01> h;
    return h;
}

} // namespace

TFR_RechnungenDM::TFR_RechnungenDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(3)) {}

QString TFR_RechnungenDM::StatusBedingung() const
{
    if (pub_StatusFilter == -2)
        return QStringLiteral("(PAYMENT_STATE=10) and (CANCELLED=0)");
    if (pub_StatusFilter == -4)
        return QStringLiteral("LOCKED=0");
    return {};
}

QList<QPair<QString, int>> TFR_RechnungenDM::StatusFilterWerte() const
{
    if (pub_StatusFilter == -2)
        return {{QStringLiteral("PAYMENT_STATE"), 10}, {QStringLiteral("CANCELLED"), 0}};
    if (pub_StatusFilter == -4)
        return {{QStringLiteral("LOCKED"), 0}};
    return {};
}

QList<documenteditors::DocumentListData::ZusatzSpalte> TFR_RechnungenDM::extraColumns() const
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    return {{s("PAYMENT_STATE"), s("Zahlungsstatus"), ListPageFrame::Shown},
            {s("CANCELLED"), s("Storniert"), ListPageFrame::NotOffered},
            {s("INVOICE_CATEGORY"), s("Kategorie"), ListPageFrame::Offered},
            {s("PAYMENT_CONDITIONID"), s("Zahlungskondition"), ListPageFrame::Offered},
            {s("DUNNING_INACTIVE"), s("Mahnwesen deaktiviert"), ListPageFrame::Offered},
            {s("CANCELLATION_CAUSE"), s("Stornierungsgrund"), ListPageFrame::Offered},
            {s("DELIVERY_DATE"), s("Lieferdatum"), ListPageFrame::Offered}};
}

TFR_Rechnungen01::TFR_Rechnungen01(TFR_RechnungenDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

void RechnungenListeVorbereiten() { seite().prepare(); }

QWidget *RechnungenListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void RechnungenListeSchliessen() { seite().close(); }

void RechnungenListeFreigeben() { seite().release(); }

TFR_Rechnungen01 *RechnungenFrame() { return seite().frame(); }

TFR_RechnungenDM *RechnungenDaten() { return seite().data(); }

} // namespace ferolt::invoices
