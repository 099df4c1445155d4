-- A payment's voucher number copies its invoice's or credit note's number, which holds up to 100
-- characters: at 50 a longer number stopped the booking with the engine's error, or was cut.
-- Widening keeps every row, and no view, procedure or trigger of the schema stops it.
ALTER TABLE MOV_PAYMENTS ALTER COLUMN DOCUMENTNO TYPE VARCHAR(100);
COMMIT;
