-- The demo firm itself, as its first-run set-up would have written it: a German electrical
-- trade business. Its country chooses the VAT rates the products and documents offer.
SET SQL DIALECT 3;
SET NAMES UTF8;

INSERT INTO BAS_COMPANY (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, NAME1, LEGAL_FORM, STREET, ZIPCODE, CITY, COUNTRY, PHONE1, EMAIL, WEBSITE, TAXNUMBER, TAXIDENTNO, SMALL_BUSINESS_LAW)
  VALUES (1, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Lichtwerk Elektrotechnik GmbH', 'GmbH', 'Werkstraße 12', '50667', 'Köln', 'DE', '0221 123450', 'info@lichtwerk-elektro.de', 'www.lichtwerk-elektro.de', '214/5678/1234', 'DE298765432', 0);
SET GENERATOR BAS_COMP_PRIMARYKEY TO 1;

COMMIT;

-- The set-up makes the firm's country the default country (the countries list's "Standard").
UPDATE SUP_COUNTRIES SET DEFAULT_COUNTRY = IIF(ALPHA_2 = 'DE', -1, 0);

COMMIT;
