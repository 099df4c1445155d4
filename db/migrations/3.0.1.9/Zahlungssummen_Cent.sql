-- The kept sums of the payments count the payments off the cent (OFF_CENT), so the payments page
-- knows when the kept sums give the balance before a period exactly: the column (its trigger and
-- procedure come with the schema's 841_payment_account_sums.sql).
SET SQL DIALECT 3;
SET NAMES UTF8;

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE (RDB$RELATION_NAME = 'MOV_PAYMENT_ACCOUNT_SUMS')
      AND (RDB$FIELD_NAME = 'OFF_CENT'))) THEN
    EXECUTE STATEMENT 'ALTER TABLE MOV_PAYMENT_ACCOUNT_SUMS ADD OFF_CENT INTEGER DEFAULT 0 NOT NULL';
END^
SET TERM ; ^
COMMIT;
