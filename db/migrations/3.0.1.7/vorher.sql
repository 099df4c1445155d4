-- The shape of a company database at 3.0.1.6, made from one at 3.0.1.7: the dunning letters' open
-- amounts are no longer worked out from the payments (their trigger and procedure go; the figures
-- stay as the earlier program reads them). The process information's figures keep their text:
-- the earlier program reads the same columns, each part passed on counting what it received.
DROP TRIGGER MOV_PAYM_POS_DUNNINGS;
DROP PROCEDURE SP_DUNNINGS_OPEN_AMOUNT;
COMMIT;

-- A contact's documents and payment lines by date go; the procedures that read a big account
-- window by window keep their text (they read by any index there is).
DROP INDEX IX_MOV_INVOICES_CONTACT_DATE;
DROP INDEX IX_MOV_CREDITS_CONTACT_DATE;
DROP INDEX IX_MOV_DUNNINGS_CONTACT_DATE;
DROP INDEX IX_MOV_PAYM_POS_CONTACT_DATE;
DROP INDEX IX_MOV_PAYM_POS_CONTACT_CLDATE;
COMMIT;

UPDATE SYS_SETTINGS_GLOBAL SET SETTING_VALUE = '3.0.1.6' WHERE ID = -10;
COMMIT;
