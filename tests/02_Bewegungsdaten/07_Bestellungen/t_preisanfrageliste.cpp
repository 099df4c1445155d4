// The price-request list page on the demo company, read as a person reads it.
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_Preisanfragen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_Tabellenfilter.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DemoPreisanfragenliste, EveryRequestShowsItsGrossAmountAndTheFooterSumsThemAll)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    TTabellenfilter *f = glTabellenfilter();
    // The period filter of this list is opened to all dates before the list is shown, so that no
    // request can drop out because of its date.
    f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(uaPreisanfragen);
    f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    QWidget panel;
    ferolt::pricerequests::PreisanfragenListeAnzeigen(nullptr, &panel, -1);
    auto *seite = ferolt::pricerequests::PreisanfragenFrame();
    ASSERT_TRUE(seite);
    grid::GridView *v = seite->view();
    grid::GridColumn *nummer = v->columnByFieldName(QStringLiteral("PRICEINQUIRYNO"));
    grid::GridColumn *brutto = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC"));
    ASSERT_TRUE(nummer && brutto);
    QStringList gezeigt;
    for (int r = 0; r < v->rowCount(); ++r)
        gezeigt << v->displayText(r, nummer) + QStringLiteral(": ") + v->displayText(r, brutto);
    // Sorting the lines makes the comparison independent of the order in which the grid shows its
    // rows.
    gezeigt.sort();
    // PA-60001 asks for 100 lamps at 2,80 €: its head carries the rows' amount like every other request.
    EXPECT_EQ(gezeigt.join(QStringLiteral(" | ")).toStdString(), "PA-60001: 333,20 € | PA-60002: 977,59 € | PA-60003: 666,40 €");
    // 333,20 + 977,59 + 666,40 = 1.977,19, so the footer has to cover the same three rows.
    EXPECT_EQ(v->footerTextForColumn(brutto).toStdString(), "1.977,19 €");
    // The list goes while the panel it was given still exists, and the session data loaded at the
    // start is released after it.
    ferolt::pricerequests::PreisanfragenListeFreigeben();
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace
