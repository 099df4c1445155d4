-- The custom fields of contacts, products and documents: caption and state of each of the up to
-- twenty INDIVIDUALnn columns per kind of record (FIELD_TYPE 1-14).
SET SQL DIALECT 3;
SET NAMES UTF8;

CREATE TABLE SYS_INDIVIDUAL_FIELDS (
    ID              INTEGER NOT NULL,
    LOCATION        DM_LOCATION,
    INSERTUSER      DM_USERREF,
    INSERTDATE      DM_TIMESTAMP,
    EDITUSER        DM_USERREF,
    EDITDATE        DM_TIMESTAMP,
    FIELD_TYPE      SMALLINT NOT NULL,
    LABEL           VARCHAR(50),
    ISACTIVE        DM_FLAG,
    CONSTRAINT PK_SYS_INDIVIDUAL_FIELDS PRIMARY KEY (ID)
);
CREATE GENERATOR SYS_INDIV_FIELDS_PRIMARYKEY;

COMMIT;
