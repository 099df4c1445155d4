-- The demo company's cable (P-30005, sold by the metre, unit 2) was bought from Schmid and Krause
-- by the piece. Only those two demo rows are touched: the demo's supplier numbers of the cable
-- at the demo's unit "Stück". Re-runnable: nothing happens once they read the metre.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE BAS_PRODUCT_PURCHASE_CONDITIONS C SET C.ENTITYCODE = 2
WHERE C.ID IN (7, 8) AND C.ENTITYCODE = 1 AND C.PRODUCTNO IN ('SCH-NYM315', 'WK-NYM3')
  AND EXISTS (SELECT 1 FROM BAS_PRODUCTS P WHERE P.ID = C.PRODUCTID AND P.PRODUCTNO = 'P-30005' AND P.ENTITYCODE = 2);

COMMIT;
