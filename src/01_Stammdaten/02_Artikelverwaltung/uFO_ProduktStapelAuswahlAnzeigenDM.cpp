/*
 * Runs a modal batch pick of products: ProduktStapelAuswaehlen builds the data module, opens one
 * of its two read-only queries, shows the window on it and copies the ticked products to the
 * caller. pub_AufrufDatenart decides which query counts: daInventuren takes the stock list, other
 * kinds the product list. Both queries share one transaction, the caller's or the module's own,
 * assigned before the list is opened. The window holds the module by reference, so the module has
 * to outlive it.
 */
#include "uFO_ProduktStapelAuswahlAnzeigenDM.h"

#include "ProductPickColumns.h"
#include "uFO_ProduktStapelAuswahlAnzeigen01.h"

#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QStringList>
#include <exception>

namespace ferolt::products {

// Read committed lets a list opened later see what other users have committed in the meantime.
// Both queries start on this transaction, so the module works even before
// AbfragenTransaktionZuweisen is called.
TFO_ProduktStapelAuswahlAnzeigenDM::TFO_ProduktStapelAuswahlAnzeigenDM(QObject *parent) : QObject(parent)
{
    const companycontext::CompanyDatabase c = companycontext::require(nullptr);
    db::TransactionOptions o;
    o.isolation = db::Isolation::ReadCommitted;
    o.readOnly = true;
    IB_TransactionProduktStapel = std::make_unique<db::FbTransaction>(c.connection, o);
    IBOQueryProduktStapel = std::make_unique<db::FbQuery>(c.connection, IB_TransactionProduktStapel.get());
    IBOQueryBestandsgefuehrteProdukte = std::make_unique<db::FbQuery>(c.connection, IB_TransactionProduktStapel.get());
    IBOQueryProduktStapel->setReadOnly(true);
    IBOQueryBestandsgefuehrteProdukte->setReadOnly(true);
}

TFO_ProduktStapelAuswahlAnzeigenDM::~TFO_ProduktStapelAuswahlAnzeigenDM()
{
    // The queries hold a raw pointer to the transaction, so they go first. Resetting them here
    // keeps that order even if the members are declared differently one day.
    IBOQueryProduktStapel.reset();
    IBOQueryBestandsgefuehrteProdukte.reset();
}

void TFO_ProduktStapelAuswahlAnzeigenDM::AbfragenTransaktionZuweisen(db::FbTransaction *Transaktion)
{
    // A caller's transaction is only borrowed and has to live as long as the queries use it; null
    // leads back to the module's own.
    db::FbTransaction *t = Transaktion ? Transaktion : IB_TransactionProduktStapel.get();
    IBOQueryProduktStapel->setTransaction(t);
    IBOQueryBestandsgefuehrteProdukte->setTransaction(t);
}

db::FbQuery &TFO_ProduktStapelAuswahlAnzeigenDM::AktuelleAbfrage() const
{
    return Inventurmodus() ? *IBOQueryBestandsgefuehrteProdukte : *IBOQueryProduktStapel;
}

QList<QPair<int, QString>> TFO_ProduktStapelAuswahlAnzeigenDM::Lagerorte() const
{
    QList<QPair<int, QString>> orte;
    try {
        // The areas are read through a separate query, so the cursor of the open product list does
        // not move.
        const db::FbQuery &basis = AktuelleAbfrage();
        db::FbQuery q(basis.connection(), basis.transaction());
        q.setReadOnly(true);
        q.sql() << QStringLiteral("select ID, STORAGE_AREA_NO, LABEL_L01 from BAS_STORAGE_AREAS where (ID > 0) order by ID");
        q.open();
        // Added only after the open succeeded, so a failed read gives an empty list and not a lone
        // "(keine Angabe)".
        orte << qMakePair(0, QStringLiteral("(keine Angabe)"));
        for (; !q.eof(); q.next()) {
            const QString name = q.field(QStringLiteral("LABEL_L01")).asString().trimmed();
            orte << qMakePair(q.field(QStringLiteral("ID")).asInteger(),
                              name.isEmpty() ? q.field(QStringLiteral("STORAGE_AREA_NO")).asString() : name);
        }
    } catch (const std::exception &) {
        // An error halfway through the rows also drops those already read; the caller gets the
        // full list or none.
        orte.clear();
    }
    return orte;
}

int TFO_ProduktStapelAuswahlAnzeigenDM::ProduktStapelAbfrageOeffnen(TDatenArt DatenArt, std::uint8_t ProduktTypAusschluss,
                                                                   std::int32_t InventurID, std::int32_t LagerortID)
{
    // Set before anything can fail: even after a return of 254, AktuelleAbfrage points to the
    // query of the requested mode.
    pub_AufrufDatenart = DatenArt;
    try {
        // Both are closed, as the previous call may have used the other mode.
        IBOQueryProduktStapel->close();
        IBOQueryBestandsgefuehrteProdukte->close();
        // The conditions hold program constants and integer IDs only, written in decimal.
        if (DatenArt == daInventuren) {
            db::FbQuery &q = *IBOQueryBestandsgefuehrteProdukte;
            q.sql().clear();
            q.sql() << QStringLiteral("select * from VIE_STOCKABLE_PRODUCTS where (ID > 0) and (IS_ACTIVE = -1)");
            // IDs of 0 or less add no condition. Inventory 7 with area 3 gets both conditions,
            // inventory 7 with area 0 only the first.
            if (InventurID > 0)
                q.sql() << QStringLiteral(" and (PRODUCTID not in (select PRODUCTID from MOV_INVENTORIES_POSITIONS where INVENTORYID = %1))")
                               .arg(InventurID);
            if (LagerortID > 0)
                q.sql() << QStringLiteral(" and (STORAGE_AREA_ID = %1)").arg(LagerortID);
            q.open();
            return 0;
        }
        db::FbQuery &q = *IBOQueryProduktStapel;
        q.sql().clear();
        // Custom fields 11 to 20 where the products keep them.
        const bool zwanzig = FeldInTabelleVorhanden(QStringLiteral("BAS_PRODUCTS"), QStringLiteral("INDIVIDUAL20"));
        q.sql() << QStringLiteral("select ID, PRODUCTNO, PRODUCTNO_EXTERNAL, PRODUCTCATEGORY, VATCODE, ENTITYCODE, PICTURE, PICTURE_SCALED, ")
                << PickFeldListe("PLAIN_DESCRIPTION_L", 1, 8) + QStringLiteral(", ")
                << PickFeldListe("BRIEF_DESCRIPTION_L", 1, 8) + QStringLiteral(", ")
                << QStringLiteral("DEFAULTPURCHASEPRICE, DEFAULTSALEPRICE, ")
                << PickFeldListe("INDIVIDUAL", 1, zwanzig ? 20 : 10) + QStringLiteral(", NOTES")
                << QStringLiteral("from BAS_PRODUCTS where (ID > 0) and (BAS_PRODUCTS.IS_ACTIVE = -1)");
        if (IstVerkaufsArt(DatenArt)) {
            q.sql() << QStringLiteral(" and (IS_SALEPRODUCT = -1)");
            if (ProduktTypAusschluss != 0)
                q.sql() << QStringLiteral(" and (PRODUCTTYPE <> %1)").arg(int(ProduktTypAusschluss));
        } else if (IstEinkaufsArt(DatenArt)) {
            // The excluded product type has no effect here. A kind that is neither sale nor
            // purchase gets all active products.
            q.sql() << QStringLiteral(" and (IS_PURCHASEPRODUCT = -1)");
        }
        q.open();
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

void ProduktStapelAuswaehlen(db::FbTransaction *Transaktion, TProduktStapel &ProduktStapel, TDatenArt DatenArt,
                             std::uint8_t ProduktTypAusschluss, TSprache VorgangsSprache, std::int32_t InventurID,
                             std::int32_t LagerortID)
{
    // Emptied before the module is built, so the caller holds no old products even if an exception
    // leaves this function.
    ProduktStapel.clear();
    std::unique_ptr<TFO_ProduktStapelAuswahlAnzeigenDM> dm;
    int ergebnis = 0;
    {
        // The block limits the hourglass to loading; it has ended before the user works in the
        // window.
        HourglassCursor sanduhr;
        dm = std::make_unique<TFO_ProduktStapelAuswahlAnzeigenDM>();
        dm->AbfragenTransaktionZuweisen(Transaktion);
        dm->VorgangsSprache = VorgangsSprache;
        dm->pub_AufrufDatenart = DatenArt;
        // A list that cannot be opened stays empty; the window then offers nothing to take.
        dm->ProduktStapelAbfrageOeffnen(DatenArt, ProduktTypAusschluss, InventurID, LagerortID);
    }
    {
        // The inner block destroys the window while the module it refers to still exists.
        TFO_ProduktStapelAuswahlAnzeigen01 form(*dm);
        ergebnis = contacts::runPickerWindow(form);
    }
    if (ergebnis == contacts::ErgebnisUebernommen)
        ProduktStapel = dm->AusgewaehlteProdukte;
    dm->IBOQueryProduktStapel->close();
}

} // namespace ferolt::products
