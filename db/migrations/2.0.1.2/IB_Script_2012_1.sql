-- Calendar messages become text: a text column beside the binary one first.
SET SQL DIALECT 3;
SET NAMES UTF8;

ALTER TABLE MOV_CALENDAR_ENTRIES ADD S_MESSAGE_NEW BLOB SUB_TYPE 1 SEGMENT SIZE 80;
