/*
 * Manages the list page of the delivery notes: one static holder keeps the data module and the
 * page, and the free functions pass their calls on to it.
 */
#include "uFR_Lieferscheine01.h"

#include "documents/model/DocumentKindTraits.h"

namespace ferolt::deliverynotes {

namespace {

ListPageHolder<TFR_LieferscheineDM, TFR_Lieferscheine01> &seite()
{
    // Built on first use and shared by the entries below, so there is one list page for the whole
    // program.
    static ListPageHolder<TFR_LieferscheineDM, TFR_Lieferscheine01> h;
    return h;
}

} // namespace

TFR_LieferscheineDM::TFR_LieferscheineDM() : documenteditors::DocumentListData(*documents::VorgangsArtTraits(2)) {}

QList<documenteditors::DocumentListData::ZusatzSpalte> TFR_LieferscheineDM::extraColumns() const
{
    const auto s = [](const char *t) { return QString::fromUtf8(t); };
    // The first text of an entry is the database field, the second its caption; the category is
    // offered to the user, the delivery condition is not.
    return {{s("DELIVERY_CATEGORY"), s("Kategorie"), ListPageFrame::Offered},
            {s("DELIVERY_CONDITIONID"), s("Lieferkondition"), ListPageFrame::NotOffered}};
}

TFR_Lieferscheine01::TFR_Lieferscheine01(TFR_LieferscheineDM &data, QWidget *parent) : documenteditors::DocumentListFrame(data, parent) {}

void LieferscheineListeVorbereiten() { seite().prepare(); }

QWidget *LieferscheineListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, int StatusFilter)
{
    return documenteditors::documentListAnzeigen(seite(), Transaktion, Panel, StatusFilter);
}

void LieferscheineListeSchliessen() { seite().close(); }

void LieferscheineListeFreigeben() { seite().release(); }

TFR_Lieferscheine01 *LieferscheineFrame() { return seite().frame(); }

TFR_LieferscheineDM *LieferscheineDaten() { return seite().data(); }

} // namespace ferolt::deliverynotes
