-- The payments page's rows of one account with the balance after each payment, read in date and
-- key order through MOV_PAYMENTS_ACC_DATE_ID and summed as they stream: a window sum sorted every
-- payment of the account before the first row showed, which took seconds at a million payments.
-- Without DATE_FROM and DATE_TO every payment counts (also one without a date, first as the sort puts it);
-- with it only the period's, on top of BALANCE_BEFORE. The balance stays null until a payment
-- with an amount comes, as a sum over no amount is. The statement is run as text so that the
-- procedure holds no column of MOV_PAYMENTS: an update step that makes a column anew stays free to.
SET SQL DIALECT 3;
SET NAMES UTF8;

SET TERM ^ ;
CREATE OR ALTER PROCEDURE PAYMENTS_WITH_BALANCE (
  KONTOID INTEGER,
  DATE_FROM TIMESTAMP,
  DATE_TO TIMESTAMP,
  BALANCE_BEFORE DOUBLE PRECISION)
RETURNS (
  ID INTEGER,
  PAYMENT_DATE TIMESTAMP,
  PAYMENT_TYPE SMALLINT,
  ASSIGNEMENT_STATE SMALLINT,
  BANKING_ACCOUNTID INTEGER,
  AMOUNT_LC DOUBLE PRECISION,
  CALCAMOUNT_LC DOUBLE PRECISION,
  UNASSIGNED_AMOUNT DOUBLE PRECISION,
  DOCUMENTNO VARCHAR(100),
  RECIPIENT_CONTRACTEE VARCHAR(301),
  CATEGORY SMALLINT,
  PAYMENT_TEXT VARCHAR(1000),
  USERID INTEGER,
  INSERTDATE TIMESTAMP,
  EDITDATE TIMESTAMP,
  SALDO DOUBLE PRECISION)
AS
DECLARE VARIABLE SUMME DOUBLE PRECISION;
DECLARE VARIABLE ANWEISUNG VARCHAR(1000);
BEGIN
  SUMME = NULL;
  ANWEISUNG = 'select P.ID, P.PAYMENT_DATE, P.PAYMENT_TYPE, P.ASSIGNEMENT_STATE, P.BANKING_ACCOUNTID, P.AMOUNT_LC, '
    || 'P.CALCAMOUNT_LC, P.UNASSIGNED_AMOUNT, P.DOCUMENTNO, P.RECIPIENT_CONTRACTEE, P.CATEGORY, '
    || 'cast(P.PAYMENT_TEXT as varchar(1000)), P.USERID, P.INSERTDATE, P.EDITDATE from MOV_PAYMENTS P '
    || 'where (P.BANKING_ACCOUNTID = :KONTOID) and (P.PAYMENT_TYPE in (1, 2)) '
    -- The statement names every parameter it is given.
    || IIF(DATE_FROM IS NULL, 'and (cast(:DATE_FROM as timestamp) is null) and (cast(:DATE_TO as timestamp) is null) ',
      'and (P.PAYMENT_DATE >= :DATE_FROM) and (P.PAYMENT_DATE <= :DATE_TO) ')
    -- Named, as the optimizer takes the date's own index for a period given by parameters and
    -- sorts every payment of it before the first row. The walk keeps to the account and period by
    -- the index's bounds; a bitmap of the same index beside it read every key of them first.
    || 'plan (P order MOV_PAYMENTS_ACC_DATE_ID) '
    || 'order by P.PAYMENT_DATE, P.ID';
  FOR EXECUTE STATEMENT (ANWEISUNG) (KONTOID := KONTOID, DATE_FROM := DATE_FROM, DATE_TO := DATE_TO)
      INTO :ID, :PAYMENT_DATE, :PAYMENT_TYPE, :ASSIGNEMENT_STATE, :BANKING_ACCOUNTID, :AMOUNT_LC,
      :CALCAMOUNT_LC, :UNASSIGNED_AMOUNT, :DOCUMENTNO, :RECIPIENT_CONTRACTEE, :CATEGORY, :PAYMENT_TEXT,
      :USERID, :INSERTDATE, :EDITDATE
  DO
  BEGIN
    IF (CALCAMOUNT_LC IS NOT NULL) THEN
      SUMME = COALESCE(SUMME, 0) + CALCAMOUNT_LC;
    SALDO = IIF(DATE_FROM IS NULL, SUMME, SUMME + BALANCE_BEFORE);
    SUSPEND;
  END
END^
SET TERM ; ^

COMMIT;
