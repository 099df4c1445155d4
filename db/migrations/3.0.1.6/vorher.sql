-- The shape of a company database at 3.0.1.5, made from one at 3.0.1.6: the payments' sums kept per
-- account go with their trigger and procedure. The Swiss VAT rates stay: they are rows the earlier
-- program reads as any other. The contact account's view and its balances' triggers keep their text:
-- the earlier program reads the same columns, each invoice's last dunning letter counting its interest.
DROP TRIGGER MOV_PAYMENTS_ACCOUNT_SUMS;
DROP PROCEDURE SP_PAYMENT_ACCOUNT_SUMS_COMPACT;
DROP TABLE MOV_PAYMENT_ACCOUNT_SUMS;
COMMIT;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '3.0.1.5' WHERE ID = -10;
COMMIT;
