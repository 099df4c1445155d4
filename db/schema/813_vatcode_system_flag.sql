-- The VAT sets the system supplies (-1) keep their first year and cannot be deleted.
ALTER TABLE SUP_VATCODES ADD IS_SYSTEM DM_FLAG;

COMMIT;
