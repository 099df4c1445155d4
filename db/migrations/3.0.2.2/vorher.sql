-- The shape of a company database at 3.0.2.1, made from one at 3.0.2.2: the step changes rows only
-- (deleted bank accounts, the demo's documents, the dictionary's names), so the shape is the same.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '3.0.2.1' WHERE ID = -10;
COMMIT;
