// The demo company's stock agrees with its documents: what its delivery notes delivered of a
// stock-kept product left the stock, so the reserved amount is what its orders still await.

#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

using namespace ferolt::processing;

namespace {

TEST(DemoLagerbestand, TheCordlessScrewdriverReservesWhatItsOrdersStillAwait)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    // Every delivered position of a stock-kept product has its stock row.
    EXPECT_EQ(FeldwertLesenAlsInteger(nullptr, "count(*)", "MOV_DELIVERIES_POSITIONS P join BAS_PRODUCTS B on (B.ID = P.PRODUCTID)",
                                      "B.KEEP_STOCK_RECORD = -1 and P.ID > 0 and not exists (select 1 from MOV_STOCK_RECORDS S "
                                      "where S.DELIVERYPOSID = P.ID and S.INSTANCE_TYPE = 2 and S.AMOUNT = -P.AMOUNT)"),
              0);
    db::FbTransaction t(&firma.dm->IB_ConnectionMain);
    t.start();
    // P-30003: AU-10001 ordered 3 (LS-20001 delivered 1), AU-10002 orders 2.
    TBestandsInformationen i;
    ASSERT_EQ(HoleBestandsInformationen(&t, 3, i), 0);
    const double offen = FeldwertLesen(nullptr, "sum(OPEN_AMOUNT)", "VIE_PRODUCT_OPEN_ORDER_POS", "PRODUCTID = 3").toDouble();
    EXPECT_DOUBLE_EQ(offen, 4);
    EXPECT_DOUBLE_EQ(i.GesamtReserviert, offen);
    // 8 opening stock, 1 to the workshop, 1 delivered.
    EXPECT_DOUBLE_EQ(i.GesamtAufLager, 6);
    EXPECT_DOUBLE_EQ(i.GesamtVerfuegbar, 2);
    t.rollback();
    ferolt::lookups::releaseSessionData(*Global());
}

} // namespace
