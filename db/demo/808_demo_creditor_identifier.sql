-- The demo firm collects direct debits: its creditor identifier prints on every mandate form.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE BAS_COMPANY SET CREDITOR_IDENTIFIER = 'DE98ZZZ09999999999';

COMMIT;
