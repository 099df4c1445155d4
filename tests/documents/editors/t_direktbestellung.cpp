// Ordering directly from a sales document: a new order saved with a product it leaves short, its
// demand marked to be ordered at once, leads to the order-proposal wizard only for a user who may
// process proposals.
#include "GetipptFixture.h"

#include "documents/processing/uFO_BestandsUndBedarfsOptionen01.h"
#include "documents/processing/uFO_BestellvorschlaegeVerarbeiten01.h"
#include "documents/processing/uFO_WarenbuchungNeuBearbeitenDM.h"

using GetippteDirektbestellung = Getippt;

// Saves the same order twice through AuftragNeu, once for each row of faelle, while callbacks
// stand in for the windows that follow, note what they were given and answer at once. The rows
// differ in the refused right alone, so a difference in geoeffnet or in the missing-rights message
// comes from that right.
TEST_F(GetippteDirektbestellung, TheWizardOpensOnlyForAUserWhoMayProcessProposals)
{
    const int produkt = wert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30002'")).toInt();
    const int kunde = wert(QStringLiteral("select min(ID) from BAS_CONTACTS where CONTACTTYPE = 1 and ID > 0")).toInt();
    // min(ID) over no rows is null and ends up as 0, so both checks stop the test before an order
    // is built on a contact or product that does not exist.
    ASSERT_GT(produkt, 0);
    ASSERT_GT(kunde, 0);
    // The product is wanted far above its stock; a shortfall is ordered directly.
    for (const QString &s : {QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1, IS_PURCHASEPRODUCT = -1, "
                                            "DEMAND_GENERATION_KIND = 2, DEMAND_GENERATION_INSTANCE = 0 where ID = %1"),
                             QStringLiteral("update BAS_PRODUCT_STORAGE_CONDITIONS set MIN_STOCK_LEVEL = 100000, SALE_INSTANCE_LEVEL_CHECK = 1, "
                                            "ALLOW_NEGATIVE_STOCK = -1 where PRODUCTID = %1")}) {
        // Written in trans, which AuftragNeu receives below, so the order meets these stock
        // settings without a commit.
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << s.arg(produkt);
        q.execute();
    }
    const auto offen = [&] {
        return wert(QStringLiteral("select count(*) from MOV_PURCHASE_QUEUES where QUEUE_STATE = 0 and PRODUCTID = %1").arg(produkt)).toInt();
    };
    // The later counts are compared with this one, so demand already queued for the product does
    // no harm.
    const int vorher = offen();
    // The service is shared by the whole program; its former check is kept here and put back at
    // the end.
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };

    struct Fall
    {
        const char *wer;
        QString verweigert;
        bool assistent;
    };
    const Fall faelle[] = {
        {"every right", QString(), true},
        {"without processing the proposals", QStringLiteral("xBestellvorschlaege_Verarbeiten"), false},
    };
    int gespeichert = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wer);
        // Refuses exactly the right named by the row. The callback refers to f, so it has to be
        // replaced or cleared before the loop variable goes.
        warenbuchungRechtPruefung() = [&f](const QString &r) { return r != f.verweigert; };
        QStringList aktionen;
        bestandsUndBedarfsOptionenFenster() = [&](TFO_BestandsUndBedarfsOptionen01 &d) {
            d.Vorbereiten();
            auto *m = static_cast<grid::DatasetModel *>(d.cxGridBestandsgefuehrteProdukteDBTableView->dataModel());
            // The planned action of each row is read before the click, while the window still
            // holds its data.
            for (int i = 0; i < m->rowCount(); ++i)
                aktionen << m->value(i, m->fieldIndex(QStringLiteral("ACTION_TO_EXECUTE"))).toString();
            d.ButtonBestaetigen->click();
            return d.result();
        };
        TProduktIDs vorausgewaehlt;
        bool geoeffnet = false;
        bestellvorschlaegeFenster() = [&](TFO_BestellvorschlaegeVerarbeiten01 &w) {
            geoeffnet = true;
            // Taken before the cancel, which is enough because the test asks what the wizard was
            // opened with, not what it does.
            vorausgewaehlt = w.datenModul().pub_AuszuwaehlendeProdukte;
            w.ButtonAbbrechen->click();
            return w.result();
        };
        testsupport::ModalSteps schritte;
        bool gesehen = false;
        schritte.add([&](QDialog *d) {
            gesehen = qobject_cast<ferolt::orders::TFO_AuftragNeuBearbeiten01 *>(d) != nullptr;
            QTest::keyClick(d, Qt::Key_F10);
            // If F10 did not close the window, done(3) ends its modal loop, and the failure shows
            // in the checks instead of as a test that hangs.
            if (d->isVisible())
                d->done(3);
        });
        TVorgangsKontaktListe kunden{TNeuerVorgangsKontakt{kunde, {}, {}, {}}};
        TVorgangsProduktListe produkte{TNeuesVorgangsProdukt{produkt, ptWare, QStringLiteral("P-30002"), 3, QString(), 0}};
        firma->dialoge.clear();
        EXPECT_GT(ferolt::orders::AuftragNeu(trans.get(), &kunden, &produkte), 0) << "the order is saved";
        EXPECT_TRUE(gesehen);
        EXPECT_EQ(aktionen, QStringList{QStringLiteral("2")}) << "the shortfall is to be ordered directly";
        EXPECT_EQ(geoeffnet, f.assistent);
        bool fehlendeRechte = false;
        for (const auto &r : firma->dialoge.requests())
            fehlendeRechte = fehlendeRechte || r.caption == QStringLiteral("Fehlende Rechte...");
        EXPECT_EQ(fehlendeRechte, !f.assistent);
        if (f.assistent) {
            EXPECT_EQ(vorausgewaehlt, TProduktIDs{produkt});
        }
        // Either way the demand waits in the proposal list.
        EXPECT_EQ(offen(), vorher + ++gespeichert);
    }
    // These callbacks refer to locals of the loop, so none may stay installed for a later test.
    warenbuchungRechtPruefung() = {};
    bestandsUndBedarfsOptionenFenster() = {};
    bestellvorschlaegeFenster() = {};
    gridAktionsDienste().rechtErteilt = rechte;
}
