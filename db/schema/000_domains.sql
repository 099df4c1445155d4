-- Domains shared by every table of a company database.
SET SQL DIALECT 3;
SET NAMES UTF8;

-- Flags are small integers: -1 yes, 0 no (BOOLEAN is a reserved word).
CREATE DOMAIN DM_FLAG AS SMALLINT DEFAULT 0 NOT NULL CHECK (VALUE IN (-1, 0));
-- Audit columns: installation and user of a write, and its time.
CREATE DOMAIN DM_LOCATION AS SMALLINT;
-- A user reference falls back to the hidden user 0 (its foreign keys set it on delete).
CREATE DOMAIN DM_USERREF AS SMALLINT DEFAULT 0;
CREATE DOMAIN DM_TIMESTAMP AS TIMESTAMP;
