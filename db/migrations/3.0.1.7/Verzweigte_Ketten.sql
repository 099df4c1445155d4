-- The rows of every chain in which one position passed parts on to more than one document, worked
-- out again: there a later member counted what its siblings passed on. A chain without a branch
-- comes out as it stands.
SET TERM ^ ;

EXECUTE BLOCK
AS
DECLARE VARIABLE R INTEGER;
BEGIN
  R = RDB$SET_CONTEXT('USER_TRANSACTION', 'PROCESS_INFO_LATER', '1');
  INSERT INTO MOV_PROCESS_INFO_LATER (KIND, INSTANCE_TYPE, ID)
    SELECT 3, 0, C.ID FROM MOV_INSTANCECHAINS C
    WHERE EXISTS (SELECT 1 FROM MOV_INSTANCECHAINS_POSITIONS P WHERE (P.INSTANCECHAIN_ID = C.ID)
      GROUP BY P.SOURCE_INSTANCE_TYPE, P.SOURCE_INSTANCE_POSID HAVING COUNT(*) > 1);
  EXECUTE PROCEDURE SP_PROCESS_INFO_LATER_RUN;
END^
SET TERM ; ^
COMMIT;
