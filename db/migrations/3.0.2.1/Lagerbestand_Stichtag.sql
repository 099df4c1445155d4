-- The demo company's cable (P-30005, sold by the metre, unit 2) was bought from Schmid and Krause
-- by the piece. Only those two demo rows are touched: the demo's supplier numbers of the cable
-- at the demo's unit "Stück". Re-runnable: nothing happens once they read the metre.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE BAS_PRODUCT_PURCHASE_CONDITIONS C SET C.ENTITYCODE = 2
WHERE C.ID IN (7, 8) AND C.ENTITYCODE = 1 AND C.PRODUCTNO IN ('SCH-NYM315', 'WK-NYM3')
  AND EXISTS (SELECT 1 FROM BAS_PRODUCTS P WHERE P.ID = C.PRODUCTID AND P.PRODUCTNO = 'P-30005' AND P.ENTITYCODE = 2);

COMMIT;

-- The expected stock of an inventory counts a booking by its own date, not by when it was typed:
-- one dated back before a key day belongs to that day's stock (a row without a date by its entry).
SET TERM ^ ;
CREATE OR ALTER PROCEDURE SP_ESTIMATED_AMOUNT_IN_STOCK (PRODUCTID INTEGER, INSERTDATE TIMESTAMP, STORAGE_AREA_ID_SOURCE INTEGER)
RETURNS (ESTIMATED_AMOUNT DOUBLE PRECISION)
AS
BEGIN
  SELECT SUM(AMOUNT) FROM MOV_STOCK_RECORDS
    WHERE (ID + 0 > 0) AND (STOCK_RELEVANT = -1) AND (PRODUCTID = :PRODUCTID) AND (COALESCE(RECORD_DATE, INSERTDATE) < :INSERTDATE)
      AND ((COALESCE(:STORAGE_AREA_ID_SOURCE, 0) <= 0) OR (STORAGE_AREA_ID_SOURCE = :STORAGE_AREA_ID_SOURCE))
    INTO :ESTIMATED_AMOUNT;
  ESTIMATED_AMOUNT = COALESCE(ESTIMATED_AMOUNT, 0);
  SUSPEND;
END^
SET TERM ; ^

COMMIT;
