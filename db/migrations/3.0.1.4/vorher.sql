-- The shape of a company database at 3.0.1.3, made from one at 3.0.1.4. The payments' voucher
-- number stays 100 and their payee 301 characters wide: Firebird narrows no column that holds data,
-- and the earlier program reads and writes a wider column as it did the narrower one. The open
-- items' procedure keeps its text: it gives the rows the earlier one gave.
UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '3.0.1.3' WHERE ID = -10;
COMMIT;
