-- The demo company keeps the trade of its customers in their first custom field.
SET SQL DIALECT 3;
SET NAMES UTF8;

UPDATE SYS_INDIVIDUAL_FIELDS SET LABEL = 'Branche', ISACTIVE = -1 WHERE ID = 1;

COMMIT;
