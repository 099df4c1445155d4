-- The process information of the demo invoices, which the open-invoice list of the payment
-- editor joins (invoices saved in the program get theirs from the document routines).
SET SQL DIALECT 3;
SET NAMES UTF8;

INSERT INTO MOV_PROCESS_INFO_INVOICES (INSTANCE_ID)
  SELECT I.ID FROM MOV_INVOICES I
  WHERE NOT EXISTS (SELECT 1 FROM MOV_PROCESS_INFO_INVOICES P WHERE P.INSTANCE_ID = I.ID);

COMMIT;
