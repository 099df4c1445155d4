-- The demo company's own currency is the euro and its documents hold net prices, as the sample
-- documents do: new documents start in euro at its rate, with net prices.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (503, 'Währung', '1', 'Grundeinstellungen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (502, 'Preisart (0 = brutto, 1 = netto)', '1', 'Grundeinstellungen') MATCHING (ID);
