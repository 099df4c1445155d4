-- The shape of a company database at 3.0.0.4, made from one at 3.0.0.5: the invoices' count
-- indexes go.
DROP INDEX IX_MOV_INVOICES_PAYMENT_STATE;
DROP INDEX IX_MOV_INVOICES_LOCKED;
COMMIT;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '3.0.0.4' WHERE ID = -10;
COMMIT;
