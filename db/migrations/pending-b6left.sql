-- A payment's payee joins its document's two name lines of 150 characters each with a blank: at 150
-- a longer payee stopped the booking with the engine's error, or was cut when the payment was written
-- again. Widening keeps every row, and no view, procedure or trigger of the schema stops it.
ALTER TABLE MOV_PAYMENTS ALTER COLUMN RECIPIENT_CONTRACTEE TYPE VARCHAR(301);
COMMIT;
