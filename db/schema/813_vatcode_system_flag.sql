<<<<<<< HEAD
-- A VAT rate set the program itself relies on is marked, so that the default-values page keeps
-- it from being deleted.
=======
-- The VAT sets the system supplies (-1) keep their first year and cannot be deleted.
>>>>>>> main
ALTER TABLE SUP_VATCODES ADD IS_SYSTEM DM_FLAG;

COMMIT;
