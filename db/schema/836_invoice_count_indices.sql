-- The start page counts the open and the unprinted invoices of a grown firm; these find them
-- without reading every invoice.
SET SQL DIALECT 3;
CREATE INDEX IX_MOV_INVOICES_PAYMENT_STATE ON MOV_INVOICES (PAYMENT_STATE, ID);
CREATE INDEX IX_MOV_INVOICES_LOCKED ON MOV_INVOICES (LOCKED, ID);
