-- The chains of more than one row worked out again with the process information's figures of
-- this version: a position below another counts what that one passed on into a kind along another
-- branch as far as it has nothing left for it.
SET SQL DIALECT 3;
SET NAMES UTF8;

SET TERM ^ ;
EXECUTE BLOCK
AS
DECLARE VARIABLE ID INTEGER;
BEGIN
  FOR SELECT INSTANCECHAIN_ID FROM MOV_INSTANCECHAINS_POSITIONS
      WHERE (INSTANCECHAIN_ID IS NOT NULL) GROUP BY INSTANCECHAIN_ID HAVING COUNT(*) > 1 INTO :ID
  DO
    EXECUTE PROCEDURE SP_PROCESS_INFO_INSTANCECHAINID :ID;
END^
SET TERM ; ^
COMMIT;
