-- The exemption reason of the small-business rule: the company page makes it the default when
-- the rule is ticked, and new documents carry it under the rule, so every company has it.
UPDATE OR INSERT INTO SUP_VAT_EXEMPTION_REASONS (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, LABEL_L01, DEFAULT_REASON)
  VALUES (1, 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Kleinunternehmerregelung (§ 19 UStG)', 0) MATCHING (ID);
SET GENERATOR SUP_VAT_EX_REASONS_PRIMARYKEY TO 1;

COMMIT;
