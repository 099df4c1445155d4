-- Rows every company database starts with.

-- The two system groups.
INSERT INTO SUP_USER_GROUPS (ID, LABEL) VALUES (-2, 'Administratoren');
INSERT INTO SUP_USER_GROUPS (ID, LABEL) VALUES (-3, '- nicht zugeordnete Benutzer-');

-- The version of the schema; creating a database stamps the program's version here.
INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY)
    VALUES (-10, 'Datenbankversion', '3.0.2.8', 'System');

-- The schema version as a result set, for tools that do not know the settings table.
SET TERM ^ ;
CREATE PROCEDURE SYS_SCHEMA_VERSION
RETURNS (VERSION_TEXT VARCHAR(20))
AS
BEGIN
    SELECT CAST(SETTING_VALUE AS VARCHAR(20)) FROM SYS_SETTINGS_GLOBAL WHERE ID = -10 INTO :VERSION_TEXT;
    SUSPEND;
END^
SET TERM ; ^
COMMIT;
