-- A payment's voucher number copies its invoice's or credit note's number, which holds up to 100
-- characters: at 50 a longer number stopped the booking with the engine's error, or was cut.
-- Its payee joins the document's two name lines of 150 characters each with a blank: at 150 a
-- longer payee stopped the booking, or was cut when the payment was written again.
-- Widening keeps every row, and no view, procedure or trigger of the schema stops it.
ALTER TABLE MOV_PAYMENTS ALTER COLUMN DOCUMENTNO TYPE VARCHAR(100);
ALTER TABLE MOV_PAYMENTS ALTER COLUMN RECIPIENT_CONTRACTEE TYPE VARCHAR(301);
COMMIT;
