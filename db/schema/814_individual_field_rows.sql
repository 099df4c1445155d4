-- The twenty custom-field rows of each kind of record (FIELD_TYPE 1-14), all switched off: the
-- configuration pages only caption and switch on the rows that are there. IDs run in type order,
-- so row n of a type labels its column INDIVIDUALnn.
SET SQL DIALECT 3;
SET NAMES UTF8;

SET TERM ^ ;
EXECUTE BLOCK AS
DECLARE T SMALLINT = 1;
DECLARE N SMALLINT;
BEGIN
  WHILE (T <= 14) DO
  BEGIN
    N = 1;
    WHILE (N <= 20) DO
    BEGIN
      UPDATE OR INSERT INTO SYS_INDIVIDUAL_FIELDS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, FIELD_TYPE, LABEL, ISACTIVE)
        VALUES ((:T - 1) * 20 + :N, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, :T, '(nicht aktiviert)', 0) MATCHING (ID);
      N = N + 1;
    END
    T = T + 1;
  END
END^
SET TERM ; ^
SET GENERATOR SYS_INDIV_FIELDS_PRIMARYKEY TO 280;

COMMIT;
