-- Bank accounts of contacts deleted before: nothing tied them to the contact, so the IBAN,
-- account owner and bank of a deleted customer or supplier stayed. Re-runnable; an account a
-- payment names stays.
DELETE FROM BAS_BANKINGACCOUNTS A
  WHERE (A.KIND = 2) AND (A.CONTACTID > 0)
    AND NOT EXISTS (SELECT 1 FROM BAS_CONTACTS C WHERE C.ID = A.CONTACTID)
    AND NOT EXISTS (SELECT 1 FROM MOV_PAYMENTS P WHERE P.BANKING_ACCOUNTID = A.ID);
COMMIT;
