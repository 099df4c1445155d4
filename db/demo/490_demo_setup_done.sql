-- The demo company opens straight away: its first-run set-up counts as done.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '-1' WHERE ID = -8;

COMMIT;
