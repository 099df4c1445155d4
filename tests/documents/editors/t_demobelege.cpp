// The demo company's documents as a save leaves them.
#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;

namespace {

// Each head's stored totals are the ones saving it works out from its positions: a document
// opened and saved unchanged must not change its gross amount (an empty amount is none).
TEST(DemoBelege, EveryStoredTotalIsTheOneASaveWorksOut)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    currentuser::setSource([] { return -102; });
    db::FbConnection *c = &firma.dm->IB_ConnectionMain;
    db::FbTransaction t(c);
    t.start();

    const auto kopfZeile = [&](const DocumentKindTraits &k, int id) {
        db::FbCursor q(c, &t);
        q.sql() << QStringLiteral("select * from %1 where ID = %2").arg(k.VorgangsKopfTabelle).arg(id);
        q.open();
        QMap<QString, QString> werte;
        for (const QString &name : q.fieldNames()) {
            // TOTALGROSS (the rows' unit gross before discounts, summed) is shown nowhere and
            // left out: the demo rows of most kinds hold no unit gross.
            if (name.startsWith(QLatin1String("TOTALGROSS_LC")) || name.startsWith(QLatin1String("TOTALGROSS_FC")))
                continue;
            if (name.startsWith(QLatin1String("TOTAL")) || name.startsWith(QLatin1String("VAT"))
                || name.startsWith(QLatin1String("GROSSPROFIT")) || name.startsWith(QLatin1String("TRADE_DISCOUNT_AMOUNT")))
                werte.insert(name, QString::number(q.field(name).asDouble(), 'f', 2));
        }
        return werte;
    };
    QStringList abweichungen;
    int belege = 0;
    for (const int art : {0, 1, 2, 3, 4, 7, 8}) {
        const DocumentKindTraits &k = *VorgangsArtTraits(art);
        QList<int> ids;
        {
            db::FbCursor q(c, &t);
            q.sql() << QStringLiteral("select ID from %1 where ID > 0 order by ID").arg(k.VorgangsKopfTabelle);
            for (q.open(); !q.eof(); q.next())
                ids << q.field(QStringLiteral("ID")).asInteger();
        }
        for (const int id : ids) {
            const QMap<QString, QString> vorher = kopfZeile(k, id);
            auto v = VorgangsObjektErzeugen(TVorgangsArt(art), &t);
            ASSERT_EQ(v->HoleDaten(id), 0) << k.VorgangsKopfTabelle.toStdString() << " " << id;
            ASSERT_EQ(v->GesamtWerteSpeichern(TVorgangsArt(art)), 0);
            const QMap<QString, QString> nachher = kopfZeile(k, id);
            for (auto it = vorher.cbegin(); it != vorher.cend(); ++it)
                if (nachher.value(it.key()) != it.value())
                    abweichungen << QStringLiteral("%1 %2 %3: %4 stored, %5 saved")
                                        .arg(k.VorgangsKopfTabelle, v->VorgangsNummer(), it.key(), it.value(), nachher.value(it.key()));
            ++belege;
        }
    }
    t.rollback();
    currentuser::setSource({});
    EXPECT_GT(belege, 20);
    EXPECT_EQ(abweichungen.join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
