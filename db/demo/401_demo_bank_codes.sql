-- The demo's sample business keeps the schema's extract of the bank-code list (a firm's company
-- reads the whole directory instead) and the two banks of its accounts beside it, each added only
-- when the list lacks its code; the generator is moved past the new rows.
SET SQL DIALECT 3;
SET NAMES UTF8;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE N INTEGER;
BEGIN
  SELECT COALESCE(MAX(ID), 0) FROM SYS_BANKCODES INTO :N;
  IF (NOT EXISTS (SELECT 1 FROM SYS_BANKCODES WHERE BANKCODE = 37040044)) THEN
  BEGIN
    N = N + 1;
    INSERT INTO SYS_BANKCODES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, BANKGROUP, BANKCODE, PAN, BIC,
                               BANKNAME, SHORT_NAME, CITY, VALID_UNTIL)
      VALUES (:N, 1000, -100, 'TODAY', -100, 'TODAY', 1, 37040044, '', 'COBADEFFXXX', 'Commerzbank', 'Commerzbank Köln',
              'Köln', NULL);
  END
  IF (NOT EXISTS (SELECT 1 FROM SYS_BANKCODES WHERE BANKCODE = 21050170)) THEN
  BEGIN
    N = N + 1;
    INSERT INTO SYS_BANKCODES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, BANKGROUP, BANKCODE, PAN, BIC,
                               BANKNAME, SHORT_NAME, CITY, VALID_UNTIL)
      VALUES (:N, 1000, -100, 'TODAY', -100, 'TODAY', 1, 21050170, '', 'NOLADE21KIE', 'Förde Sparkasse', 'Förde Spk Kiel',
              'Kiel', NULL);
  END
  IF (GEN_ID(SYS_BANKCODES_PRIMARYKEY, 0) < N) THEN
    EXECUTE STATEMENT 'SET GENERATOR SYS_BANKCODES_PRIMARYKEY TO ' || N;
END^
SET TERM ; ^
COMMIT;
