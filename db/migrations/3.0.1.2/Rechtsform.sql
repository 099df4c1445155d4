-- A company set up without choosing a legal form holds the list's placeholder as its legal form,
-- which every letterhead printed after the firm's name: it is no legal form.
UPDATE BAS_COMPANY SET LEGAL_FORM = '' WHERE LEGAL_FORM = '(bitte auswählen)';
COMMIT;
