-- The Administrator's calendar reminders are on in the demo company, so today's 09:00
-- appointment reminds a quarter of an hour before.
SET SQL DIALECT 3;
SET NAMES UTF8;

INSERT INTO SYS_SETTINGS_LOCAL (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE)
  VALUES (GEN_ID(SYS_SETTINGS_LOCAL_PRIMARYKEY, 1), 1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, -102, 32,
          'Kalender: Erinnerung aktivieren', '-1');
COMMIT;
