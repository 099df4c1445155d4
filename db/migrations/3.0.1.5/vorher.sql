-- The shape of a company database at 3.0.1.4, made from one at 3.0.1.5: the payments' balance
-- procedure and the credit notes' payment-state index go. The open credit notes' procedure keeps
-- its text: it gives the rows the earlier one gave, and the earlier program calls neither of the two.
DROP PROCEDURE PAYMENTS_WITH_BALANCE;
DROP INDEX IX_MOV_CREDITS_PAYMENT_STATE;
COMMIT;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '3.0.1.4' WHERE ID = -10;
COMMIT;
