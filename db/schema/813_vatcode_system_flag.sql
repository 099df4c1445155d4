-- A VAT rate set the program itself relies on is marked, so that the default-values page keeps
-- it from being deleted.
ALTER TABLE SUP_VATCODES ADD IS_SYSTEM DM_FLAG;

COMMIT;
