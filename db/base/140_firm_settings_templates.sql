-- What a firm's documents, print-outs and backups need from the start: the dunning levels with their
-- fees and interest, the home currency and net prices of new documents, the exemption reasons (the
-- small-business rule and the tax-free intra-Community supply with its printed texts), the data-sheet
-- list templates, a backup template for the firm's files, and the banks beside the schema's extract
-- of the bank-code list.
SET SQL DIALECT 3;
SET NAMES UTF8;

-- Dunning: four levels (the last one off), default interest of 5 % and 9 % switched off.
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (5, 'Mahngebühren für die Zahlungserinnerung', '5', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (6, 'Mahngebühren für die 1. Mahnung', '10', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (7, 'Mahngebühren für die 2. Mahnung', '15', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (8, 'Mahngebühren für die letzte Mahnung', '20', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (9, 'Mahnstufe1 aktiviert', '-1', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (10, 'Mahnstufe2 aktiviert', '-1', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (11, 'Mahnstufe3 aktiviert', '-1', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (12, 'Mahnstufe4 aktiviert', '0', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (13, 'Bezeichnung Mahnstufe1', 'Zahlungserinnerung', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (14, 'Bezeichnung Mahnstufe2', '1. Mahnung', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (15, 'Bezeichnung Mahnstufe3', '2. Mahnung', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (16, 'Bezeichnung Mahnstufe4', 'Letzte Mahnung', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (17, 'Verzugszinsen aktiviert', '0', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (18, 'Zinssatz Privatkunden', '5', 'Mahnwesen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (19, 'Zinssatz Geschäftskunden', '9', 'Mahnwesen') MATCHING (ID);

-- New documents start in euro at its rate, with net prices.
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (503, 'Währung', '1', 'Grundeinstellungen') MATCHING (ID);
UPDATE OR INSERT INTO SYS_SETTINGS_GLOBAL (ID, SETTING_LABEL, SETTING_VALUE, CATEGORY) VALUES (502, 'Preisart (0 = brutto, 1 = netto)', '1', 'Grundeinstellungen') MATCHING (ID);

-- Exemption reasons; none is the default.
UPDATE OR INSERT INTO SUP_VAT_EXEMPTION_REASONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, DEFAULT_REASON)
  VALUES (1, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Kleinunternehmerregelung (§ 19 UStG)', 0) MATCHING (ID);
INSERT INTO SUP_VAT_EXEMPTION_REASONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, LABEL_L02,
    LEADIN_TEXT_L01, LEADIN_TEXT_L02, DEFAULT_REASON)
  VALUES (2, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Steuerfreie innergemeinschaftliche Lieferung',
    'Tax-free intra-Community supply', 'Steuerfreie innergemeinschaftliche Lieferung gemäß § 4 Nr. 1b UStG.',
    'Tax-free intra-Community supply.', 0);
-- A service to a business in another EU country is no delivery: the recipient owes the VAT.
INSERT INTO SUP_VAT_EXEMPTION_REASONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, LABEL_L02,
    LEADIN_TEXT_L01, LEADIN_TEXT_L02, DEFAULT_REASON)
  VALUES (3, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Steuerschuldnerschaft des Leistungsempfängers',
    'Reverse charge', 'Steuerschuldnerschaft des Leistungsempfängers.', 'Reverse charge: VAT to be accounted for by the recipient.', 0);
SET GENERATOR SUP_VAT_EX_REASONS_PRIMARYKEY TO 3;

-- The data sheets of customers, suppliers and products; their plain layout is written where the file is missing.
INSERT INTO BAS_REPORTING_LISTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE,
    FINALIZED, FILENAME, LANGUAGE, LIST_NAME, LIST_VERSION, LIST_GROUPID, PROGRAM_VERSION, IS_SYSTEM, ARCHIV, DELETED)
  VALUES (28, 1000, -102, 'NOW', -102, 'NOW', 11, 1, 0, -1, 'Kundendatenblatt_28_28_1_1.fkrf', 1, 'Kundendatenblatt', 1, 28,
    '2.0.0.6', -1, 0, 0);
INSERT INTO BAS_REPORTING_LISTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE,
    FINALIZED, FILENAME, LANGUAGE, LIST_NAME, LIST_VERSION, LIST_GROUPID, PROGRAM_VERSION, IS_SYSTEM, ARCHIV, DELETED)
  VALUES (29, 1000, -102, 'NOW', -102, 'NOW', 11, 2, 0, -1, 'Lieferantendatenblatt_29_29_1_1.fkrf', 1, 'Lieferantendatenblatt', 1, 29,
    '2.0.0.6', -1, 0, 0);
INSERT INTO BAS_REPORTING_LISTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE,
    FINALIZED, FILENAME, LANGUAGE, LIST_NAME, LIST_VERSION, LIST_GROUPID, PROGRAM_VERSION, IS_SYSTEM, ARCHIV, DELETED)
  VALUES (30, 1000, -102, 'NOW', -102, 'NOW', 11, 5, 0, -1, 'Produktdatenblatt_30_30_1_1.fkrf', 1, 'Produktdatenblatt', 1, 30,
    '2.0.0.6', -1, 0, 0);
-- The account statement of the payments page; its layout is written where the file is missing.
INSERT INTO BAS_REPORTING_LISTS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, KIND, STATISTIC_TYPE, STATISTIC_SUBTYPE,
    FINALIZED, FILENAME, LANGUAGE, LIST_NAME, LIST_VERSION, LIST_GROUPID, PROGRAM_VERSION, IS_SYSTEM, ARCHIV, DELETED)
  VALUES (31, 1000, -102, 'NOW', -102, 'NOW', 15, 15, 4, -1, 'Kontoauszug_31_31_1_1.fkrf', 1, 'Kontoauszug', 1, 31,
    '2.0.0.6', -1, 0, 0);
SET GENERATOR BAS_REP_LISTS_GROUPID TO 31;
SET GENERATOR BAS_REP_LISTS_PRIMARYKEY TO 31;

-- A backup of the firm's documents, archived invoices and exports.
INSERT INTO SUP_BACKUP_TEMPLATES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, TEMPLATE_NAME, TEMPLATE_TYPE,
    SAVE_DOCUMENTS, SAVE_ARCHIVE, SAVE_EXPORTS)
  VALUES (23, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Belege sichern', 2, -1, -1, -1);
SET GENERATOR SUP_BACKUP_TEMPLATES_PRIMARYKEY TO 23;

COMMIT;
