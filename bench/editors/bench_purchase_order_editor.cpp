// A stored purchase order of 300 positions (stock-kept products with supplier rows) through
// "BestellungBearbeiten" and "Speichern", against bare reads (with the goods receipts) and the
// bare write of the same rows.
#include "EditorBench.h"

#include "02_Bewegungsdaten/07_Bestellungen/PurchaseOrderParts.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"

int main(int argc, char **argv)
{
    editorbench::Art a;
    a.kind = 7;
    a.name = QStringLiteral("Purchase-order editor");
    a.nummer = QStringLiteral("BE-90000");
    a.weitereLesungen << QStringLiteral("select * from MOV_STOCK_RECORDS where PURCHASEORDERPOSID in (select ID from "
                                        "MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = :ID)")
                      << QStringLiteral("select * from BAS_PRODUCT_PURCHASE_CONDITIONS where PRODUCTID in (select PRODUCTID from "
                                        "MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = :ID)");
    a.bearbeiten = ferolt::purchaseorders::BestellungBearbeiten;
    return editorbench::laufen(argc, argv, a, [] {
        BestellungsBearbeitungRegistrieren();
        ferolt::purchaseorders::registerPurchaseOrderParts();
    });
}
