-- The demo company's German and Austrian VAT sets are the system's own; the newest set of a
-- country is valid until 2100.
UPDATE SUP_VATCODES SET IS_SYSTEM = -1, YEAR_UNTIL = 2100 WHERE ID IN (1, 2);
