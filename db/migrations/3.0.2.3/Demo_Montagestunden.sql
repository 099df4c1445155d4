-- Demo company only (the rows are found by the demo's own numbers; a firm's own company holds none
-- of them): the fitter's hours P-30006 have no purchase price, so the invoice rows that carried their
-- sales price as purchase price carry none. Re-runnable.
UPDATE MOV_INVOICES_POSITIONS P SET P.PURCHASEPRICE_LC = 0, P.TOTALGROSS_PROFIT_LC = 0
  WHERE (P.PRODUCTNO = 'P-30006') AND (P.PURCHASEPRICE_LC = P.PRICENET_REDUCED_LC) AND (P.PURCHASEPRICE_LC <> 0)
    AND EXISTS (SELECT 1 FROM BAS_PRODUCTS B WHERE (B.ID = P.PRODUCTID) AND (B.PRODUCTNO = 'P-30006')
                AND (B.BRIEF_DESCRIPTION_L01 = 'Montagestunde Elektroinstallation') AND (B.IS_PURCHASEPRODUCT = 0));
COMMIT;
