#pragma once

// The catalogue of user rights, one line per right in declaration order:
// R(area, action, RIGHTID, kind, area label, action label).
// rkRechtID: granted when the group holds the RIGHTID; rkImmer: always granted (its RIGHTID,
// where it has one, is only a catalogue entry); rkNie: no RIGHTID, never granted.
// The labels are the texts of the SYS_USER_RIGHTS rows (CATEGORY and LABEL).
#define FEROLT_BENUTZERRECHTE(R) \
    R(Kunden, ListeAnzeigen, 1000, rkRechtID, "Kunden", "Liste anzeigen") \
    R(Kunden, Neu, 1001, rkRechtID, "Kunden", "Neu") \
    R(Kunden, Bearbeiten, 1002, rkRechtID, "Kunden", "Bearbeiten") \
    R(Kunden, Loeschen, 1003, rkRechtID, "Kunden", "Löschen") \
    R(Kunden, MassenaenderungenDurchfuehren, 0, rkNie, "Kunden", "Massenänderungen durchführen") \
    R(Kunden, StatistikEinsehen, 0, rkNie, "Kunden", "Statistik einsehen") \
    R(Kunden, ListeDrucken, 1006, rkRechtID, "Kunden", "Liste drucken") \
    R(Kunden, ListeExportierenlBearbeiten, 1007, rkRechtID, "Kunden", "Liste exportieren / bearbeiten") \
    R(Kunden, Ansprechpartner_Neu, 1008, rkRechtID, "Kunden", "Ansprechpartner neu") \
    R(Kunden, Ansprechpartner_Bearbeiten, 1009, rkRechtID, "Kunden", "Ansprechpartner bearbeiten") \
    R(Kunden, Ansprechpartner_Loeschen, 1010, rkRechtID, "Kunden", "Ansprechpartner löschen") \
    R(Kunden, Adressen_Neu, 1011, rkRechtID, "Kunden", "Adressen neu") \
    R(Kunden, Adressen_Bearbeiten, 1012, rkRechtID, "Kunden", "Adressen bearbeiten") \
    R(Kunden, Adressen_Loeschen, 1013, rkRechtID, "Kunden", "Adressen löschen") \
    R(Lieferanten, ListeAnzeigen, 1100, rkRechtID, "Lieferanten", "Liste anzeigen") \
    R(Lieferanten, Neu, 1101, rkRechtID, "Lieferanten", "Neu") \
    R(Lieferanten, Bearbeiten, 1102, rkRechtID, "Lieferanten", "Bearbeiten") \
    R(Lieferanten, Loeschen, 1103, rkRechtID, "Lieferanten", "Löschen") \
    R(Lieferanten, MassenaenderungenDurchfuehren, 0, rkNie, "Lieferanten", "Massenänderungen durchführen") \
    R(Lieferanten, StatistikEinsehen, 0, rkNie, "Lieferanten", "Statistik einsehen") \
    R(Lieferanten, ListeDrucken, 1106, rkRechtID, "Lieferanten", "Liste drucken") \
    R(Lieferanten, ListeExportierenlBearbeiten, 1107, rkRechtID, "Lieferanten", "Liste exportieren / bearbeiten") \
    R(Lieferanten, Ansprechpartner_Neu, 1108, rkRechtID, "Lieferanten", "Ansprechpartner neu") \
    R(Lieferanten, Ansprechpartner_Bearbeiten, 1109, rkRechtID, "Lieferanten", "Ansprechpartner bearbeiten") \
    R(Lieferanten, Ansprechpartner_Loeschen, 1110, rkRechtID, "Lieferanten", "Ansprechpartner löschen") \
    R(Lieferanten, Adressen_Neu, 1111, rkRechtID, "Lieferanten", "Adressen neu") \
    R(Lieferanten, Adressen_Bearbeiten, 1112, rkRechtID, "Lieferanten", "Adressen bearbeiten") \
    R(Lieferanten, Adressen_Loeschen, 1113, rkRechtID, "Lieferanten", "Adressen löschen") \
    R(Interessenten, ListeAnzeigen, 0, rkNie, "Interessenten", "Liste anzeigen") \
    R(Interessenten, Neu, 0, rkNie, "Interessenten", "Neu") \
    R(Interessenten, Bearbeiten, 0, rkNie, "Interessenten", "Bearbeiten") \
    R(Interessenten, Loeschen, 0, rkNie, "Interessenten", "Löschen") \
    R(Interessenten, MassenaenderungenDurchfuehren, 0, rkNie, "Interessenten", "Massenänderungen durchführen") \
    R(Interessenten, StatistikEinsehen, 0, rkNie, "Interessenten", "Statistik einsehen") \
    R(Interessenten, ListeDrucken, 0, rkNie, "Interessenten", "Liste drucken") \
    R(Interessenten, ListeExportierenlBearbeiten, 0, rkNie, "Interessenten", "Liste exportieren / bearbeiten") \
    R(Interessenten, Ansprechpartner_Neu, 0, rkNie, "Interessenten", "Ansprechpartner neu") \
    R(Interessenten, Ansprechpartner_Bearbeiten, 0, rkNie, "Interessenten", "Ansprechpartner bearbeiten") \
    R(Interessenten, Ansprechpartner_Loeschen, 0, rkNie, "Interessenten", "Ansprechpartner löschen") \
    R(Interessenten, Adressen_Neu, 0, rkNie, "Interessenten", "Adressen neu") \
    R(Interessenten, Adressen_Bearbeiten, 0, rkNie, "Interessenten", "Adressen bearbeiten") \
    R(Interessenten, Adressen_Loeschen, 0, rkNie, "Interessenten", "Adressen löschen") \
    R(AllgemeineKontakte, ListeAnzeigen, 0, rkNie, "Allgemeine Kontakte", "Liste anzeigen") \
    R(AllgemeineKontakte, Neu, 0, rkNie, "Allgemeine Kontakte", "Neu") \
    R(AllgemeineKontakte, Bearbeiten, 0, rkNie, "Allgemeine Kontakte", "Bearbeiten") \
    R(AllgemeineKontakte, Loeschen, 0, rkNie, "Allgemeine Kontakte", "Löschen") \
    R(AllgemeineKontakte, MassenaenderungenDurchfuehren, 0, rkNie, "Allgemeine Kontakte", "Massenänderungen durchführen") \
    R(AllgemeineKontakte, ListeDrucken, 0, rkNie, "Allgemeine Kontakte", "Liste drucken") \
    R(AllgemeineKontakte, ListeExportierenlBearbeiten, 0, rkNie, "Allgemeine Kontakte", "Liste exportieren / bearbeiten") \
    R(AllgemeineKontakte, Ansprechpartner_Neu, 0, rkNie, "Allgemeine Kontakte", "Ansprechpartner neu") \
    R(AllgemeineKontakte, Ansprechpartner_Bearbeiten, 0, rkNie, "Allgemeine Kontakte", "Ansprechpartner bearbeiten") \
    R(AllgemeineKontakte, Ansprechpartner_Loeschen, 0, rkNie, "Allgemeine Kontakte", "Ansprechpartner löschen") \
    R(AllgemeineKontakte, Adressen_Neu, 0, rkNie, "Allgemeine Kontakte", "Adressen neu") \
    R(AllgemeineKontakte, Adressen_Bearbeiten, 0, rkNie, "Allgemeine Kontakte", "Adressen bearbeiten") \
    R(AllgemeineKontakte, Adressen_Loeschen, 0, rkNie, "Allgemeine Kontakte", "Adressen löschen") \
    R(Produkte, ListeAnzeigen, 1400, rkRechtID, "Produkte", "Liste anzeigen") \
    R(Produkte, Neu, 1401, rkRechtID, "Produkte", "Neu") \
    R(Produkte, Bearbeiten, 1402, rkRechtID, "Produkte", "Bearbeiten") \
    R(Produkte, Loeschen, 1403, rkRechtID, "Produkte", "Löschen") \
    R(Produkte, MassenaenderungenDurchfuehren, 1404, rkRechtID, "Produkte", "Massenänderungen durchführen") \
    R(Produkte, StatistikEinsehen, 1405, rkRechtID, "Produkte", "Statistik einsehen") \
    R(Produkte, PreiseEinsehen, 1406, rkRechtID, "Produkte", "Preise einsehen") \
    R(Produkte, ListeDrucken, 1407, rkRechtID, "Produkte", "Liste drucken") \
    R(Produkte, ListeExportierenlBearbeiten, 1408, rkRechtID, "Produkte", "Liste exportieren / bearbeiten") \
    R(Kalender, Anzeigen, 1500, rkRechtID, "Kalender", "Anzeigen") \
    R(Kalender, Neu, 1501, rkRechtID, "Kalender", "Neu") \
    R(Kalender, Bearbeiten, 1502, rkRechtID, "Kalender", "Bearbeiten") \
    R(Kalender, Loeschen, 1503, rkRechtID, "Kalender", "Löschen") \
    R(Kalender, Seitenvorschau, 1504, rkRechtID, "Kalender", "Seitenvorschau") \
    R(Kalender, OutlookSynchronisation, 1505, rkRechtID, "Kalender", "Outlook-Synchronisation") \
    R(Kalender, FremdeTermineAnzeigen, 1506, rkRechtID, "Kalender", "Fremde Termine anzeigen") \
    R(Kalender, FremdeTermineNeu, 1507, rkRechtID, "Kalender", "Fremde Termine neu") \
    R(Kalender, FremdeTermineBearbeiten, 1508, rkRechtID, "Kalender", "Fremde Termine bearbeiten") \
    R(Kalender, FremdeTermineLoeschen, 1509, rkRechtID, "Kalender", "Fremde Termine löschen") \
    R(Briefe, ListeAnzeigen, 1600, rkRechtID, "Briefe", "Liste anzeigen") \
    R(Briefe, Neu, 1601, rkRechtID, "Briefe", "Neu") \
    R(Briefe, Bearbeiten, 1602, rkRechtID, "Briefe", "Bearbeiten") \
    R(Briefe, Loeschen, 1603, rkRechtID, "Briefe", "Löschen") \
    R(Briefe, Ausgabe, 1604, rkRechtID, "Briefe", "Ausgeben") \
    R(Briefe, ListeDrucken, 1605, rkRechtID, "Briefe", "Liste drucken") \
    R(Briefe, ListeExportierenlBearbeiten, 1606, rkRechtID, "Briefe", "Liste exportieren / bearbeiten") \
    R(Briefe, VorschauAnzeigen, 1607, rkRechtID, "Briefe", "Vorschau anzeigen") \
    R(Angebote, ListeAnzeigen, 1700, rkRechtID, "Angebote", "Liste anzeigen") \
    R(Angebote, Neu, 1701, rkRechtID, "Angebote", "Neu") \
    R(Angebote, Bearbeiten, 1702, rkRechtID, "Angebote", "Bearbeiten") \
    R(Angebote, Loeschen, 1703, rkRechtID, "Angebote", "Löschen") \
    R(Angebote, Ausgabe, 1704, rkRechtID, "Angebote", "Ausgeben") \
    R(Angebote, BetraegeEinsehen, 0, rkImmer, "Angebote", "Beträge einsehen") \
    R(Angebote, ListeDrucken, 1706, rkRechtID, "Angebote", "Liste drucken") \
    R(Angebote, ListeExportierenlBearbeiten, 1707, rkRechtID, "Angebote", "Liste exportieren / bearbeiten") \
    R(Angebote, Weiterverarbeiten, 1708, rkRechtID, "Angebote", "Weiterverarbeiten") \
    R(Angebote, VorschauAnzeigen, 1709, rkRechtID, "Angebote", "Vorschau anzeigen") \
    R(Auftraege, ListeAnzeigen, 1800, rkRechtID, "Aufträge", "Liste anzeigen") \
    R(Auftraege, Neu, 1801, rkRechtID, "Aufträge", "Neu") \
    R(Auftraege, Bearbeiten, 1802, rkRechtID, "Aufträge", "Bearbeiten") \
    R(Auftraege, Loeschen, 1803, rkRechtID, "Aufträge", "Löschen") \
    R(Auftraege, Ausgabe, 1804, rkRechtID, "Aufträge", "Ausgeben") \
    R(Auftraege, BetraegeEinsehen, 0, rkImmer, "Aufträge", "Beträge einsehen") \
    R(Auftraege, ListeDrucken, 1806, rkRechtID, "Aufträge", "Liste drucken") \
    R(Auftraege, ListeExportierenlBearbeiten, 1807, rkRechtID, "Aufträge", "Liste exportieren / bearbeiten") \
    R(Auftraege, Weiterverarbeiten, 1808, rkRechtID, "Aufträge", "Weiterverarbeiten") \
    R(Auftraege, VorschauAnzeigen, 1809, rkRechtID, "Aufträge", "Vorschau anzeigen") \
    R(Lieferscheine, ListeAnzeigen, 1900, rkRechtID, "Lieferscheine", "Liste anzeigen") \
    R(Lieferscheine, Neu, 1901, rkRechtID, "Lieferscheine", "Neu") \
    R(Lieferscheine, Bearbeiten, 1902, rkRechtID, "Lieferscheine", "Bearbeiten") \
    R(Lieferscheine, Loeschen, 1903, rkRechtID, "Lieferscheine", "Löschen") \
    R(Lieferscheine, Ausgabe, 1904, rkRechtID, "Lieferscheine", "Ausgeben") \
    R(Lieferscheine, BetraegeEinsehen, 1908, rkImmer, "Lieferscheine", "Beträge einsehen") \
    R(Lieferscheine, ListeDrucken, 1905, rkRechtID, "Lieferscheine", "Liste drucken") \
    R(Lieferscheine, ListeExportierenlBearbeiten, 1906, rkRechtID, "Lieferscheine", "Liste exportieren / bearbeiten") \
    R(Lieferscheine, Weiterverarbeiten, 1907, rkRechtID, "Lieferscheine", "Weiterverarbeiten") \
    R(Lieferscheine, VorschauAnzeigen, 1909, rkRechtID, "Lieferscheine", "Vorschau anzeigen") \
    R(Rechnungen, ListeAnzeigen, 2000, rkRechtID, "Rechnungen", "Liste anzeigen") \
    R(Rechnungen, Neu, 2001, rkRechtID, "Rechnungen", "Neu") \
    R(Rechnungen, Bearbeiten, 2002, rkRechtID, "Rechnungen", "Bearbeiten") \
    R(Rechnungen, Loeschen, 2003, rkRechtID, "Rechnungen", "Löschen") \
    R(Rechnungen, Ausgabe, 2004, rkRechtID, "Rechnungen", "Ausgeben") \
    R(Rechnungen, BetraegeEinsehen, 0, rkImmer, "Rechnungen", "Beträge einsehen") \
    R(Rechnungen, ListeDrucken, 2006, rkRechtID, "Rechnungen", "Liste drucken") \
    R(Rechnungen, ListeExportierenlBearbeiten, 2007, rkRechtID, "Rechnungen", "Liste exportieren / bearbeiten") \
    R(Rechnungen, Weiterverarbeiten, 2008, rkRechtID, "Rechnungen", "Weiterverarbeiten") \
    R(Rechnungen, VorschauAnzeigen, 2009, rkRechtID, "Rechnungen", "Vorschau anzeigen") \
    R(Rechnungen, Stornieren, 2010, rkRechtID, "Rechnungen", "Stornieren") \
    R(Rechnungen, Entsperren, 2011, rkRechtID, "Rechnungen", "Entsperren") \
    R(Mahnungen, ListeAnzeigen, 2100, rkRechtID, "Mahnungen", "Liste anzeigen") \
    R(Mahnungen, Neu, 2108, rkRechtID, "Mahnungen", "Neu") \
    R(Mahnungen, Bearbeiten, 2101, rkRechtID, "Mahnungen", "Bearbeiten") \
    R(Mahnungen, Loeschen, 2102, rkRechtID, "Mahnungen", "Löschen") \
    R(Mahnungen, Ausgabe, 2103, rkRechtID, "Mahnungen", "Ausgeben") \
    R(Mahnungen, BetraegeEinsehen, 2104, rkImmer, "Mahnungen", "Beträge einsehen") \
    R(Mahnungen, ListeDrucken, 2105, rkRechtID, "Mahnungen", "Liste drucken") \
    R(Mahnungen, ListeExportierenlBearbeiten, 2106, rkRechtID, "Mahnungen", "Liste exportieren / bearbeiten") \
    R(Mahnungen, VorschauAnzeigen, 2107, rkRechtID, "Mahnungen", "Vorschau anzeigen") \
    R(Gutschriften, ListeAnzeigen, 2200, rkRechtID, "Gutschriften", "Liste anzeigen") \
    R(Gutschriften, Neu, 2201, rkRechtID, "Gutschriften", "Neu") \
    R(Gutschriften, Bearbeiten, 2202, rkRechtID, "Gutschriften", "Bearbeiten") \
    R(Gutschriften, Loeschen, 2203, rkRechtID, "Gutschriften", "Löschen") \
    R(Gutschriften, Ausgabe, 2204, rkRechtID, "Gutschriften", "Ausgeben") \
    R(Gutschriften, BetraegeEinsehen, 0, rkImmer, "Gutschriften", "Beträge einsehen") \
    R(Gutschriften, ListeDrucken, 2206, rkRechtID, "Gutschriften", "Liste drucken") \
    R(Gutschriften, ListeExportierenlBearbeiten, 2207, rkRechtID, "Gutschriften", "Liste exportieren / bearbeiten") \
    R(Gutschriften, VorschauAnzeigen, 2208, rkRechtID, "Gutschriften", "Vorschau anzeigen") \
    R(Gutschriften, Entsperren, 2209, rkRechtID, "Gutschriften", "Entsperren") \
    R(Zahlungen, ListeAnzeigen, 2300, rkRechtID, "Zahlungen", "Liste anzeigen") \
    R(Zahlungen, Neu, 2301, rkRechtID, "Zahlungen", "Neu") \
    R(Zahlungen, Bearbeiten, 2302, rkRechtID, "Zahlungen", "Bearbeiten") \
    R(Zahlungen, Loeschen, 2303, rkRechtID, "Zahlungen", "Löschen") \
    R(Zahlungen, Ausgabe, 2304, rkRechtID, "Zahlungen", "Ausgeben") \
    R(Zahlungen, Zuordnen, 2305, rkRechtID, "Zahlungen", "Zuordnen") \
    R(Zahlungen, ListeDrucken, 2306, rkRechtID, "Zahlungen", "Liste drucken") \
    R(Zahlungen, ListeExportierenlBearbeiten, 2307, rkRechtID, "Zahlungen", "Liste exportieren / bearbeiten") \
    R(Zahlungen, VorschauAnzeigen, 2308, rkRechtID, "Zahlungen", "Vorschau anzeigen") \
    R(Marketing, NewsletterVerschicken, 0, rkNie, "Marketing", "Newsletter verschicken") \
    R(Marketing, SerienbriefeVerschicken, 0, rkNie, "Marketing", "Serienbriefe verschicken") \
    R(Marketing, GeburtstagsgruesseVerschicken, 0, rkNie, "Marketing", "Geburtstagsgrüße verschicken") \
    R(Marketing, WiedervorlagelisteAnzeigen, 0, rkNie, "Marketing", "Wiedervorlageliste anzeigen") \
    R(Auswertungen, GeschaeftsentwicklungAnzeigen, 0, rkNie, "Auswertungen", "Geschäftsentwicklung anzeigen") \
    R(Auswertungen, GeschaeftsentwicklungAusgeben, 0, rkNie, "Auswertungen", "Geschäftsentwicklung ausgeben") \
    R(Auswertungen, UmsatzauswertungAnzeigen, 2502, rkRechtID, "Auswertungen", "Umsatzauswertung anzeigen") \
    R(Auswertungen, UmsatzauswertungAusgeben, 2503, rkRechtID, "Auswertungen", "Umsatzauswertung ausgeben") \
    R(Auswertungen, AuftragseingangauswertungAnzeigen, 2504, rkRechtID, "Auswertungen", "Auftragseingangauswertung anzeigen") \
    R(Auswertungen, AuftragseingangauswertungAusgeben, 2505, rkRechtID, "Auswertungen", "Auftragseingangauswertung ausgeben") \
    R(Auswertungen, RohgewinnauswertungAnzeigen, 2506, rkRechtID, "Auswertungen", "Rohgewinnauswertung anzeigen") \
    R(Auswertungen, RohgewinnauswertungAusgeben, 2507, rkRechtID, "Auswertungen", "Rohgewinnauswertung ausgeben") \
    R(Auswertungen, AusgabenauswertungAnzeigen, 0, rkNie, "Auswertungen", "Ausgabenauswertung anzeigen") \
    R(Auswertungen, AusgabenauswertungAusgeben, 0, rkNie, "Auswertungen", "Ausgabenauswertung ausgeben") \
    R(Auswertungen, KostenauswertungAnzeigen, 0, rkNie, "Auswertungen", "Kostenauswertung anzeigen") \
    R(Auswertungen, KostenauswertungAusgeben, 0, rkNie, "Auswertungen", "Kostenauswertung ausgeben") \
    R(Auswertungen, OffenePostenAnzeigen, 2512, rkRechtID, "Auswertungen", "Offene Posten anzeigen") \
    R(Auswertungen, OffenePostenAusgeben, 2513, rkRechtID, "Auswertungen", "Offene Posten ausgeben") \
    R(Import, Kunden, 0, rkNie, "Import", "Kunden") \
    R(Import, Lieferanten, 0, rkNie, "Import", "Lieferanten") \
    R(Import, Interessenten, 0, rkNie, "Import", "Interessenten") \
    R(Import, AllgemeineKontakte, 0, rkNie, "Import", "Allgemeine Kontakte") \
    R(Import, Produkte, 0, rkNie, "Import", "Produkte") \
    R(Export, Kunden, 0, rkNie, "Export", "Kunden") \
    R(Export, Lieferanten, 0, rkNie, "Export", "Lieferanten") \
    R(Export, Interessenten, 0, rkNie, "Export", "Interessenten") \
    R(Export, AllgemeineKontakte, 0, rkNie, "Export", "Allgemeine Kontakte") \
    R(Export, Produkte, 0, rkNie, "Export", "Produkte") \
    R(Export, FibuDaten, 0, rkNie, "Export", "Fibu-Daten") \
    R(Export, BenutzerdefinierteExportvorgaenge, 0, rkNie, "Export", "Benutzerdefinierte Exportvorgänge") \
    R(Tabellenansicht, SpaltenDefinieren, 2800, rkRechtID, "Tabellenansicht", "Spalten definieren") \
    R(Einstellungen, LokaleEinstellungenBearbeiten, 2900, rkRechtID, "Einstellungen", "Lokale Einstellungen bearbeiten") \
    R(Einstellungen, OnlineUpdateEinstellungenBearbeiten, 2901, rkRechtID, "Einstellungen", "Online-Update-Einstellungen bearbeiten") \
    R(Einstellungen, GlobaleEinstellungenBearbeiten, 2902, rkRechtID, "Einstellungen", "Globale Einstellungen bearbeiten") \
    R(Kleintammdaten, Anzeigen, 3000, rkRechtID, "Kleinstammdaten", "Anzeigen") \
    R(Kleintammdaten, Neu, 3001, rkRechtID, "Kleinstammdaten", "Neu") \
    R(Kleintammdaten, Bearbeiten, 3002, rkRechtID, "Kleinstammdaten", "Bearbeiten") \
    R(Kleintammdaten, Loeschen, 3003, rkRechtID, "Kleinstammdaten", "Löschen") \
    R(Kleintammdaten, Drucken, 3004, rkRechtID, "Kleinstammdaten", "Drucken") \
    R(Mitarbeiterverwaltung, Anzeigen, 3100, rkRechtID, "Mitarbeiterverwaltung", "Anzeigen") \
    R(Mitarbeiterverwaltung, Neu, 3101, rkRechtID, "Mitarbeiterverwaltung", "Neu") \
    R(Mitarbeiterverwaltung, Bearbeiten, 3102, rkRechtID, "Mitarbeiterverwaltung", "Bearbeiten") \
    R(Mitarbeiterverwaltung, Loeschen, 3103, rkRechtID, "Mitarbeiterverwaltung", "Löschen") \
    R(Mitarbeiterverwaltung, GruppenUndRechteVerwalten, 3104, rkRechtID, "Mitarbeiterverwaltung", "Gruppen und Rechte verwalten") \
    R(Sonstiges, DatensicherungDurchfuehren, 3200, rkRechtID, "Sonstiges", "Datensicherung durchführen") \
    R(Sonstiges, DatenwiederherstellungDurchfuehren, 3201, rkRechtID, "Sonstiges", "Datenwiederherstellung durchführen") \
    R(Sonstiges, DatenreorganisationDurchfuehren, 3202, rkRechtID, "Sonstiges", "Datenreorganisation durchführen") \
    R(Sonstiges, OnlineupdateDurchfuehren, 3203, rkRechtID, "Sonstiges", "Online-Update durchführen") \
    R(Sonstiges, DatenbankupdateDurchfuehren, 3204, rkRechtID, "Sonstiges", "Datenbank-Update durchführen") \
    R(Archivierung, DatenArchivieren, 0, rkNie, "Archivierung", "Daten archivieren") \
    R(Archivierung, DatenAktivieren, 0, rkNie, "Archivierung", "Daten aktivieren") \
    R(Datensicherungsvorlagen, ListeAnzeigen, 3400, rkRechtID, "Datensicherungsvorlagen", "Liste anzeigen") \
    R(Datensicherungsvorlagen, Neu, 3401, rkRechtID, "Datensicherungsvorlagen", "Neu") \
    R(Datensicherungsvorlagen, Bearbeiten, 3402, rkRechtID, "Datensicherungsvorlagen", "Bearbeiten") \
    R(Datensicherungsvorlagen, Loeschen, 3403, rkRechtID, "Datensicherungsvorlagen", "Löschen") \
    R(Dokumentenverwaltung, ListeAnzeigen, 3500, rkRechtID, "Dokumentenverwaltung", "Liste anzeigen") \
    R(Dokumentenverwaltung, Neu, 3501, rkRechtID, "Dokumentenverwaltung", "Neu") \
    R(Dokumentenverwaltung, Bearbeiten, 3502, rkRechtID, "Dokumentenverwaltung", "Bearbeiten") \
    R(Dokumentenverwaltung, Loeschen, 3503, rkRechtID, "Dokumentenverwaltung", "Löschen") \
    R(Dokumentenverwaltung, ListeDrucken, 3504, rkRechtID, "Dokumentenverwaltung", "Liste drucken") \
    R(Dokumentenverwaltung, ListeExportierenlBearbeiten, 3505, rkRechtID, "Dokumentenverwaltung", "Liste exportieren / bearbeiten") \
    R(DrucklayoutWerkstatt, Druckvorlagen_Neu, 3600, rkRechtID, "Drucklayout-Werkstatt", "Druckvorlagen neu") \
    R(DrucklayoutWerkstatt, Druckvorlagen_Bearbeiten, 3601, rkRechtID, "Drucklayout-Werkstatt", "Druckvorlagen bearbeiten") \
    R(DrucklayoutWerkstatt, Druckvorlagen_Loeschen, 3602, rkRechtID, "Drucklayout-Werkstatt", "Druckvorlagen löschen") \
    R(DrucklayoutWerkstatt, Druckvorlagen_Freigeben, 3603, rkRechtID, "Drucklayout-Werkstatt", "Druckvorlagen freigeben") \
    R(DrucklayoutWerkstatt, BriefpapierVorlagen_Neu, 3604, rkRechtID, "Drucklayout-Werkstatt", "Briefpapiervorlagen neu") \
    R(DrucklayoutWerkstatt, BriefpapierVorlagen_Bearbeiten, 3605, rkRechtID, "Drucklayout-Werkstatt", "Briefpapiervorlagen bearbeiten") \
    R(DrucklayoutWerkstatt, BriefpapierVorlagen_Loeschen, 3606, rkRechtID, "Drucklayout-Werkstatt", "Briefpapiervorlagen löschen") \
    R(DrucklayoutWerkstatt, BriefpapierVorlagen_Freigeben, 3607, rkRechtID, "Drucklayout-Werkstatt", "Briefpapiervorlagen freigeben") \
    R(DrucklayoutWerkstatt, Listenvorlagen_Neu, 3608, rkImmer, "Drucklayout-Werkstatt", "Listenvorlagen neu") \
    R(DrucklayoutWerkstatt, Listenvorlagen_Bearbeiten, 3609, rkImmer, "Drucklayout-Werkstatt", "Listenvorlagen bearbeiten") \
    R(DrucklayoutWerkstatt, Listenvorlagen_Loeschen, 3610, rkImmer, "Drucklayout-Werkstatt", "Listenvorlagen löschen") \
    R(DrucklayoutWerkstatt, Listenvorlagen_Freigeben, 3611, rkImmer, "Drucklayout-Werkstatt", "Listenvorlagen freigeben") \
    R(DrucklayoutWerkstatt, Anzeigen, 3612, rkRechtID, "Drucklayout-Werkstatt", "Anzeigen") \
    R(DrucklayoutWerkstatt, ListeDrucken, 3613, rkRechtID, "Drucklayout-Werkstatt", "Liste drucken") \
    R(DrucklayoutWerkstatt, ListeExportierenlBearbeiten, 3614, rkRechtID, "Drucklayout-Werkstatt", "Liste exportieren / bearbeiten") \
    R(Ansprechpartner, Anzeigen, 3800, rkRechtID, "Ansprechpartner", "Anzeigen") \
    R(Ansprechpartner, ListeDrucken, 3801, rkRechtID, "Ansprechpartner", "Liste drucken") \
    R(Ansprechpartner, ListeExportierenlBearbeiten, 3802, rkRechtID, "Ansprechpartner", "Liste exportieren / bearbeiten") \
    R(Firmenuebersicht, ListeAnzeigen, 3700, rkRechtID, "Firmenübersicht", "Liste anzeigen") \
    R(Mandantenverwaltung, Anzeigen, 3900, rkRechtID, "Mandantenverwaltung", "Anzeigen") \
    R(Kontaktkontostatus, ListeAnzeigen, 4000, rkRechtID, "Kontaktkontostatus", "Liste anzeigen") \
    R(Kontaktkontostatus, ListeDrucken, 4001, rkRechtID, "Kontaktkontostatus", "Liste drucken") \
    R(Kontaktkontostatus, ListeExportierenlBearbeiten, 4002, rkRechtID, "Kontaktkontostatus", "Liste exportieren / bearbeiten") \
    R(GekaufteProdukteDerKunden, ListeAnzeigen, 4100, rkRechtID, "Gekaufte Produkte der Kunden", "Liste anzeigen") \
    R(GekaufteProdukteDerKunden, ListeDrucken, 4101, rkRechtID, "Gekaufte Produkte der Kunden", "Liste drucken") \
    R(GekaufteProdukteDerKunden, ListeExportierenlBearbeiten, 4102, rkRechtID, "Gekaufte Produkte der Kunden", "Liste exportieren / bearbeiten") \
    R(Bestellungen, ListeAnzeigen, 4200, rkRechtID, "Bestellungen", "Liste anzeigen") \
    R(Bestellungen, Neu, 4201, rkRechtID, "Bestellungen", "Neu") \
    R(Bestellungen, Bearbeiten, 4202, rkRechtID, "Bestellungen", "Bearbeiten") \
    R(Bestellungen, Loeschen, 4203, rkRechtID, "Bestellungen", "Löschen") \
    R(Bestellungen, Ausgabe, 4204, rkRechtID, "Bestellungen", "Ausgeben") \
    R(Bestellungen, BetraegeEinsehen, 0, rkImmer, "Bestellungen", "Beträge einsehen") \
    R(Bestellungen, ListeDrucken, 4206, rkRechtID, "Bestellungen", "Liste drucken") \
    R(Bestellungen, ListeExportierenlBearbeiten, 4207, rkRechtID, "Bestellungen", "Liste exportieren / bearbeiten") \
    R(Bestellungen, Weiterverarbeiten, 4208, rkRechtID, "Bestellungen", "Weiterverarbeiten") \
    R(Bestellungen, VorschauAnzeigen, 4209, rkRechtID, "Bestellungen", "Vorschau anzeigen") \
    R(Bestellungen, Stornieren, 4210, rkRechtID, "Bestellungen", "Stornieren") \
    R(Bestellungen, Entsperren, 4211, rkRechtID, "Bestellungen", "Entsperren") \
    R(Preisanfragen, ListeAnzeigen, 4300, rkRechtID, "Preisanfragen", "Liste anzeigen") \
    R(Preisanfragen, Neu, 4301, rkRechtID, "Preisanfragen", "Neu") \
    R(Preisanfragen, Bearbeiten, 4302, rkRechtID, "Preisanfragen", "Bearbeiten") \
    R(Preisanfragen, Loeschen, 4303, rkRechtID, "Preisanfragen", "Löschen") \
    R(Preisanfragen, Ausgabe, 4304, rkRechtID, "Preisanfragen", "Ausgeben") \
    R(Preisanfragen, BetraegeEinsehen, 0, rkImmer, "Preisanfragen", "Beträge einsehen") \
    R(Preisanfragen, ListeDrucken, 4306, rkRechtID, "Preisanfragen", "Liste drucken") \
    R(Preisanfragen, ListeExportierenlBearbeiten, 4307, rkRechtID, "Preisanfragen", "Liste exportieren / bearbeiten") \
    R(Preisanfragen, Weiterverarbeiten, 4308, rkRechtID, "Preisanfragen", "Weiterverarbeiten") \
    R(Preisanfragen, VorschauAnzeigen, 4309, rkRechtID, "Preisanfragen", "Vorschau anzeigen") \
    R(GelieferteProdukteDerLieferanten, ListeAnzeigen, 4400, rkRechtID, "Gelieferte Produkte der Lieferanten", "Liste anzeigen") \
    R(GelieferteProdukteDerLieferanten, ListeDrucken, 4401, rkRechtID, "Gelieferte Produkte der Lieferanten", "Liste drucken") \
    R(GelieferteProdukteDerLieferanten, ListeExportierenlBearbeiten, 4402, rkRechtID, "Gelieferte Produkte der Lieferanten", "Liste exportieren / bearbeiten") \
    R(Bestellvorschlaege, ListeAnzeigen, 4500, rkRechtID, "Bestellvorschläge", "Liste anzeigen") \
    R(Bestellvorschlaege, Verarbeiten, 4501, rkRechtID, "Bestellvorschläge", "Verarbeiten") \
    R(Bestellvorschlaege, ListeDrucken, 4502, rkRechtID, "Bestellvorschläge", "Liste drucken") \
    R(Bestellvorschlaege, ListeExportierenlBearbeiten, 4503, rkRechtID, "Bestellvorschläge", "Liste exportieren / bearbeiten") \
    R(Bestellvorschlaege, VorschauAnzeigen, 4504, rkRechtID, "Bestellvorschläge", "Vorschau anzeigen") \
    R(Inventuren, ListeAnzeigen, 4600, rkRechtID, "Inventuren", "Liste anzeigen") \
    R(Inventuren, Neu, 4601, rkRechtID, "Inventuren", "Neu") \
    R(Inventuren, Bearbeiten, 4602, rkRechtID, "Inventuren", "Bearbeiten") \
    R(Inventuren, Loeschen, 4603, rkRechtID, "Inventuren", "Löschen") \
    R(Inventuren, Ausgabe, 4604, rkRechtID, "Inventuren", "Ausgeben") \
    R(Inventuren, Buchen, 4605, rkRechtID, "Inventuren", "Buchen") \
    R(Inventuren, ListeDrucken, 4606, rkRechtID, "Inventuren", "Liste drucken") \
    R(Inventuren, ListeExportierenlBearbeiten, 4607, rkRechtID, "Inventuren", "Liste exportieren / bearbeiten") \
    R(Inventuren, VorschauAnzeigen, 4608, rkRechtID, "Inventuren", "Vorschau anzeigen") \
    R(Warenbuchungen, ListeAnzeigen, 4700, rkRechtID, "Warenbuchungen", "Liste anzeigen") \
    R(Warenbuchungen, Neu, 4701, rkRechtID, "Warenbuchungen", "Neu") \
    R(Warenbuchungen, Bearbeiten, 4702, rkRechtID, "Warenbuchungen", "Bearbeiten") \
    R(Warenbuchungen, Loeschen, 4703, rkRechtID, "Warenbuchungen", "Löschen") \
    R(Warenbuchungen, Ausgabe, 4704, rkRechtID, "Warenbuchungen", "Ausgeben") \
    R(Warenbuchungen, ListeDrucken, 4705, rkRechtID, "Warenbuchungen", "Liste drucken") \
    R(Warenbuchungen, ListeExportierenlBearbeiten, 4706, rkRechtID, "Warenbuchungen", "Liste exportieren / bearbeiten") \
    R(Warenbuchungen, VorschauAnzeigen, 4707, rkRechtID, "Warenbuchungen", "Vorschau anzeigen") \
    R(Bestandsuebersicht, ListeAnzeigen, 4800, rkRechtID, "Bestandsübersicht", "Liste anzeigen") \
    R(Bestandsuebersicht, ListeDrucken, 4801, rkRechtID, "Bestandsübersicht", "Liste drucken") \
    R(Bestandsuebersicht, ListeExportierenlBearbeiten, 4802, rkRechtID, "Bestandsübersicht", "Liste exportieren / bearbeiten") \
    R(Bestandsuebersicht, VorschauAnzeigen, 4803, rkRechtID, "Bestandsübersicht", "Vorschau anzeigen")
