-- Staged import rows are no longer kept after a run; rows that earlier runs left behind hold
-- personal and bank data (names, addresses, e-mail, phone, IBAN, BIC, account owner). Re-runnable.
SET SQL DIALECT 3;
SET NAMES UTF8;

delete from SYS_IMPORT_CONTACTS;
delete from SYS_IMPORT_PERSONS;
delete from SYS_IMPORT_ADDRESSES;
delete from SYS_IMPORT_PRODUCTS;
delete from SYS_IMPORT_PRICES;
COMMIT;
