-- Bank accounts of contacts deleted on the contact editor's "Bankverbindungen" were only marked
-- deleted, so their IBAN and account owner stayed in the database and every backup. Re-runnable;
-- an account a payment or a direct-debit mandate names stays, marked deleted.
DELETE FROM BAS_BANKINGACCOUNTS A
  WHERE (A.KIND = 2) AND (A.DELETED = -1)
    AND NOT EXISTS (SELECT 1 FROM MOV_PAYMENTS P WHERE P.BANKING_ACCOUNTID = A.ID)
    AND NOT EXISTS (SELECT 1 FROM BAS_CONTACT_BANKING_MANDATES M WHERE M.BANKING_ACCOUNTID = A.ID);
COMMIT;
