// The invoice page's columns as a person reads them on the demo: the header from the left, the
// captions the column customisation offers, and the ticks of the dunning switch.
#include "RechnungsFixture.h"

#include "02_Bewegungsdaten/03_Lieferscheine/uFR_Lieferscheine01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_Rechnungen01.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QHeaderView>

using namespace ferolt::documenteditors;

namespace {

// Fixture for tests that open the real list frames in a panel. It widens the period filter before
// a list is built, and releases the lists while the panel still exists.
class Rechnungsspalten : public RechnungsTest
{
protected:
    void SetUp() override
    {
        RechnungsTest::SetUp();
        // Both kinds of list get an unrestricted period, so what the header and rows show does not
        // depend on how old the demo documents are. The criteria of the kind are fetched first and
        // then written through the pointer. With the order swapped, the option would land in
        // whatever criteria were current before.
        for (TUebersichtsArt art : {uaRechnungen, uaLieferscheine}) {
            TTabellenfilter *f = glTabellenfilter();
            f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(art);
            f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
        }
    }
    void TearDown() override
    {
        // The lists go first, because a test that stops at a failed ASSERT leaves its list open.
        // panel is a member and is destroyed after TearDown, so it outlives the frames shown in
        // it.
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
        RechnungsTest::TearDown();
    }
    // The captions of the shown columns from the left, as the header paints them.
    static QStringList kopf(DocumentListFrame *f, int n)
    {
        QHeaderView *h = f->grid()->body()->header();
        QStringList t;
        // i counts positions from the left and logicalIndex turns a position into the section
        // painted there, so moved columns are read in their painted order. Hidden sections and
        // sections without a column are skipped and do not count towards n.
        for (int i = 0; i < h->count() && t.size() < n; ++i) {
            const int s = h->logicalIndex(i);
            if (!h->isSectionHidden(s))
                if (const grid::GridColumn *c = f->grid()->columnOfSection(s))
                    t << c->caption();
        }
        return t;
    }

    QWidget panel;
};

TEST_F(Rechnungsspalten, TheInvoiceListLeadsWithItsStatesAndNamesTheCustomerBeforeHisNumber)
{
    struct Fall
    {
        const char *name;
        bool rechnung;
        // Its length is also the number of captions read: eight for the delivery notes, so columns
        // further right are left unchecked, while a missing one makes the strings differ.
        QStringList erwartet;
    } const faelle[] = {
        {"invoices", true, {"Zahlungsstatus", "Status", "Nr.", "Datum", "Name", "Kunden-Nr.", "PLZ", "Ort", "Straße", "Bruttobetrag"}},
        // The delivery notes keep their own order.
        {"delivery notes", false, {"Nr.", "Datum", "Kunden-Nr.", "Name", "PLZ", "Ort", "Straße", "Bruttobetrag"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        DocumentListFrame *frame;
        if (f.rechnung) {
            ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
            frame = ferolt::invoices::RechnungenFrame();
        } else {
            ferolt::deliverynotes::LieferscheineListeAnzeigen(nullptr, &panel, -1);
            frame = ferolt::deliverynotes::LieferscheineFrame();
        }
        ASSERT_NE(frame, nullptr);
        // Joined into one string, a failure prints the whole order side by side instead of a
        // single differing element.
        EXPECT_EQ(kopf(frame, int(f.erwartet.size())).join(QLatin1Char('|')).toStdString(), f.erwartet.join(QLatin1Char('|')).toStdString());
        ferolt::invoices::RechnungenListeFreigeben();
        ferolt::deliverynotes::LieferscheineListeFreigeben();
    }
}

TEST_F(Rechnungsspalten, TheCustomisationOffersTheDebitorNumberAndNotDunnedReadsAsATick)
{
    // Switched off for one invoice as the action does it; the stored values come back afterwards.
    const QString vorher = gelesen(QStringLiteral("select list(INVOICENO || '=' || coalesce(cast(DUNNING_INACTIVE as varchar(6)), 'null'), ';') from "
                                                  "MOV_INVOICES where INVOICENO in ('RE-40002', 'RE-40004')"))
                               .toString();
    // Runs its function on leaving the test body, also when an ASSERT returns early. It is created
    // before the updates, so the old values are already captured when the rows change.
    struct Zurueck
    {
        std::function<void()> f;
        ~Zurueck() { f(); }
    } zurueck{[this, vorher] {
        // vorher reads like "RE-40002=0;RE-40004=null". Each pair carries its invoice number, so
        // the order does not matter, and an unset value became the word null, which fits unquoted
        // into the update.
        for (const QString &paar : vorher.split(QLatin1Char(';'))) {
            const QStringList t = paar.split(QLatin1Char('='));
            jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = %1 where INVOICENO = '%2'").arg(t.value(1), t.value(0)));
        }
    }};
    // -1 is the set flag and 0 the cleared one. Both are written before the list opens, so that
    // the list loads them.
    jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = -1 where INVOICENO = 'RE-40002'"));
    jetzt(QStringLiteral("update MOV_INVOICES set DUNNING_INACTIVE = 0 where INVOICENO = 'RE-40004'"));
    ferolt::invoices::RechnungenListeAnzeigen(nullptr, &panel, -1);
    DocumentListFrame *f = ferolt::invoices::RechnungenFrame();
    ASSERT_NE(f, nullptr);
    grid::GridView *v = f->view();
    grid::GridColumn *debitor = v->columnByFieldName(QStringLiteral("DEBITORNO"));
    ASSERT_NE(debitor, nullptr);
    // This says that the column is offered for selection, not that it is currently shown.
    EXPECT_TRUE(debitor->visibleForCustomization());
    EXPECT_EQ(debitor->caption(), QStringLiteral("Debitor-Nr."));

    grid::GridColumn *mahnen = v->columnByFieldName(QStringLiteral("DUNNING_INACTIVE"));
    grid::GridColumn *nr = v->columnByFieldName(QStringLiteral("INVOICENO"));
    ASSERT_NE(mahnen, nullptr);
    EXPECT_EQ(mahnen->caption(), QStringLiteral("Nicht mahnen"));
    // From here on the name means this list and hides the fixture's function of the same name that
    // was called above.
    QStringList gelesen;
    for (int r = 0; r < v->rowCount(); ++r) {
        const QString n = v->displayText(r, nr);
        if (n == QLatin1String("RE-40002") || n == QLatin1String("RE-40004"))
            gelesen << n + QLatin1Char('|') + v->displayText(r, mahnen);
    }
    // Sorting makes the result independent of the row order of the list. -1 has to read "Ja" and 0
    // "Nein"; a missing row would shorten the string and fail the comparison.
    gelesen.sort();
    EXPECT_EQ(gelesen.join(QLatin1Char(' ')).toStdString(), "RE-40002|Ja RE-40004|Nein");
}

} // namespace
