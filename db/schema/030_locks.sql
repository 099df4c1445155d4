-- Record locks of the program: one row per record an editor holds (or held). The lock itself is
-- an uncommitted update of the row in the holder's lock transaction; the row alone means nothing.
-- One row per record: two workstations that race for a new record cannot both write one, and
-- the table name is kept trimmed and in capitals so every writer finds the same row.

CREATE TABLE SYS_USER_LOCKINGS (
    ID               INTEGER NOT NULL,
    LOCATION         DM_LOCATION,
    INSERTUSER       INTEGER,
    INSERTDATE       DM_TIMESTAMP,
    EDITUSER         INTEGER,
    EDITDATE         DM_TIMESTAMP,
    TABLENAME        VARCHAR(31) NOT NULL,
    RECORDID         INTEGER NOT NULL,
    USERID           INTEGER,
    USERNAME         VARCHAR(100),
    COMPUTER_NAME    VARCHAR(100),
    COMPUTER_ADDRESS VARCHAR(39),
    NAME1            VARCHAR(150),
    NAME2            VARCHAR(150),
    PHONE            VARCHAR(50),
    MOBILE           VARCHAR(50),
    EMAIL            VARCHAR(100),
    DEPARTMENT       VARCHAR(50),
    FIRM_POSITION    VARCHAR(50),
    CONSTRAINT PK_SYS_USER_LOCKINGS PRIMARY KEY (ID),
    CONSTRAINT UQ_SYS_USER_LOCKINGS_RECORD UNIQUE (TABLENAME, RECORDID),
    CONSTRAINT CK_SYS_USER_LOCKINGS_TABLENAME CHECK (TABLENAME = UPPER(TRIM(TABLENAME)))
);
CREATE GENERATOR SYS_USER_LOCKINGS_PRIMARYKEY;
