-- The contacts that open document editors work for. An editor inserts its row in a transaction
-- of its own that it never commits and rolls back when it closes or takes another contact: the
-- foreign key then refuses the delete of that contact at every workstation while the editor is
-- open, any number of editors may hold one contact at once, and a workstation that dies leaves
-- nothing behind. The table itself stays empty.
CREATE TABLE SYS_CONTACT_USES (
    ID        INTEGER NOT NULL,
    CONTACTID INTEGER NOT NULL,
    CONSTRAINT PK_SYS_CONTACT_USES PRIMARY KEY (ID),
    CONSTRAINT FK_SYS_CONTACT_USES_CONTACT FOREIGN KEY (CONTACTID) REFERENCES BAS_CONTACTS (ID)
);
CREATE GENERATOR SYS_CONTACT_USES_PRIMARYKEY;
