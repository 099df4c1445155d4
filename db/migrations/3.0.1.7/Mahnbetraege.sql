-- Every dunning letter's open amount worked out once from the payments booked on its invoice since
-- it was written (the procedure and trigger come from db/schema/842_dunning_open_amounts.sql).
SET TERM ^ ;

EXECUTE BLOCK
AS
DECLARE VARIABLE I INTEGER;
BEGIN
  FOR SELECT DISTINCT INVOICEID FROM MOV_DUNNINGS WHERE (ID > 0) AND (INVOICEID > 0) INTO :I DO
    EXECUTE PROCEDURE SP_DUNNINGS_OPEN_AMOUNT(:I);
END^
SET TERM ; ^
COMMIT;
