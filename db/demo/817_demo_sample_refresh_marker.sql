-- The sample rows are dated relative to the day they are made: that day they are current, so the
-- refresh at the first logon has nothing to move.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '-1' WHERE ID = -9;
