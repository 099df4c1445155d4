-- The exemption reasons of the demo company: the small-business rule of every company, and the
-- tax-free intra-Community supply with its printed texts (not the default).
UPDATE OR INSERT INTO SUP_VAT_EXEMPTION_REASONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, DEFAULT_REASON)
  VALUES (1, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Kleinunternehmerregelung (§ 19 UStG)', 0) MATCHING (ID);
INSERT INTO SUP_VAT_EXEMPTION_REASONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, LABEL_L02,
    LEADIN_TEXT_L01, LEADIN_TEXT_L02, DEFAULT_REASON)
  VALUES (2, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Steuerfreie innergemeinschaftliche Lieferung',
    'Tax-free intra-Community supply', 'Steuerfreie innergemeinschaftliche Lieferung gemäß § 4 Nr. 1b UStG.',
    'Tax-free intra-Community supply.', 0);
SET GENERATOR SUP_VAT_EX_REASONS_PRIMARYKEY TO 2;
