-- A company without a default country (the demo company was made so) gets its firm's country
-- as the default, as the set-up and the company data make it. Re-runnable: nothing happens once
-- a country is the default.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE SUP_COUNTRIES SET DEFAULT_COUNTRY = -1
WHERE ALPHA_2 = (SELECT FIRST 1 UPPER(TRIM(COUNTRY)) FROM BAS_COMPANY WHERE ID = 1)
  AND NOT EXISTS (SELECT 1 FROM SUP_COUNTRIES D WHERE D.DEFAULT_COUNTRY = -1);

COMMIT;
