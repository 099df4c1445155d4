#!/usr/bin/python3
"""Writes db/schema/627_report_dictionary_documents.sql: the dictionary rows of the tables the
document and letterhead print tables read, and of the fields those tables compute.

Input: lines "TABLE|COLUMN|type|subtype|scale|position" of the tables' columns and
"EXIST|TABLE|COLUMN|alias" of the rows already present, as scripts/report_dictionary_columns.sh
reads them from a database made from db/schema. Rows already present are left out."""
import re
import sys

WORDS = {
    'ID': 'Eindeutige Datensatznummer', 'LOCATION': 'Replikationsstandort', 'INSERTUSER': 'Eingefügt von',
    'INSERTDATE': 'Eingefügt am', 'EDITUSER': 'Zuletzt bearbeitet von', 'EDITDATE': 'Zuletzt bearbeitet am',
    'ARCHIV': 'Archiviert', 'LOCKED': 'Gesperrt', 'IMPORTED': 'Importiert', 'DELETED': 'Gelöscht', 'HIDDEN': 'Ausgeblendet',
    'NOTES': 'Anmerkungen', 'LABEL': 'Bezeichnung', 'KIND': 'Art', 'STATE': 'Status', 'CATEGORY': 'Kategorie',
    'USERID': 'Nummer des Sachbearbeiters', 'USER_SALUTATION': 'Anrede des Sachbearbeiters', 'USER_TITLE': 'Titel des Sachbearbeiters',
    'USER_NAME1': 'Nachname des Sachbearbeiters', 'USER_NAME2': 'Vorname des Sachbearbeiters',
    'CONTACTID': 'Nummer des Kontakts', 'CONTACT_KIND': 'Kontaktart', 'CONTACTKIND': 'Kontaktart', 'CONTACTTYPE': 'Kontakttyp',
    'CONTACTNO': 'Kontaktnummer', 'CONTACTNO_EXTERNAL': 'Externe Kontaktnummer', 'CONTACT_CATEGORY': 'Kontaktkategorie',
    'SALUTATION': 'Anrede', 'SALUTATORY_ADDRESS': 'Briefanrede', 'TITLE': 'Titel', 'NAME1': 'Name', 'NAME2': 'Vorname',
    'NAME3': 'Namenszusatz', 'ADDRESSID': 'Nummer der Anschrift', 'ZIPCODE': 'Postleitzahl', 'CITY': 'Ort', 'STREET': 'Straße',
    'COUNTRY': 'Land', 'REGION': 'Bundesland', 'PERSONID': 'Nummer des Ansprechpartners', 'PERSON_SALUTATION': 'Anrede des Ansprechpartners',
    'PERSON_TITLE': 'Titel des Ansprechpartners', 'PERSON_NAME1': 'Nachname des Ansprechpartners', 'PERSON_NAME2': 'Vorname des Ansprechpartners',
    'PHONE': 'Telefon', 'PHONE1': 'Telefon', 'PHONE2': 'Telefon 2', 'MOBILE': 'Mobiltelefon', 'FAX': 'Fax', 'EMAIL': 'E-Mail',
    'EMAIL1': 'E-Mail', 'EMAIL2': 'E-Mail 2', 'WEBSITE': 'Internetseite', 'BIRTHDAY': 'Geburtstag', 'GENDER': 'Geschlecht',
    'DEPARTMENT': 'Abteilung', 'FIRM_POSITION': 'Position im Unternehmen', 'RESPONSIBILITY': 'Zuständigkeit',
    'PRIV_STREET': 'Straße (privat)', 'PRIV_CITY': 'Ort (privat)', 'PRIV_ZIPCODE': 'Postleitzahl (privat)', 'PRIV_COUNTRY': 'Land (privat)',
    'PRIV_PHONE1': 'Telefon (privat)', 'PRIV_PHONE2': 'Telefon 2 (privat)', 'PRIV_MOBILE': 'Mobiltelefon (privat)',
    'PRIV_FAX': 'Fax (privat)', 'PRIV_EMAIL1': 'E-Mail (privat)', 'PRIV_EMAIL2': 'E-Mail 2 (privat)', 'AUTOCREATED': 'Automatisch angelegt',
    'ADDRESS_KIND': 'Anschriftsart', 'ADDRESSFORMATID': 'Anschriftenformat', 'COMPANYNAME1': 'Firmenname', 'COMPANYNAME2': 'Firmenname 2',
    'TOTALGROSS': 'Gesamtbetrag brutto', 'TOTALNET': 'Gesamtbetrag netto', 'TOTALDISCOUNT_AMOUNT_NET': 'Gesamtrabatt netto',
    'TOTALDISCOUNT_AMOUNT_GROSS': 'Gesamtrabatt brutto', 'TOTALGROSS_REDUCED': 'Gesamtbetrag brutto nach Rabatt',
    'TOTALGROSS_TRADE_REDUCED': 'Gesamtbetrag brutto nach Skonto', 'TOTALDISCOUNT_PERCENTAGE': 'Gesamtrabatt in Prozent',
    'TOTALNET_REDUCED': 'Gesamtpreis netto nach Rabatt', 'TOTALGROSS_PROFIT': 'Rohgewinn der Position',
    'DEBITORNO': 'Debitorennummer', 'CREDITORNO': 'Kreditorennummer', 'VATEXEMPTIONID': 'Umsatzsteuerbefreiung',
    'TAXIDENTNO': 'Umsatzsteuer-Identifikationsnummer', 'TAXNUMBER': 'Steuernummer', 'LOCALTAXOFFICE': 'Finanzamt',
    'GROSSPROFIT': 'Rohgewinn', 'WEIGHT_NET': 'Nettogewicht', 'WEIGHT_GROSS': 'Bruttogewicht',
    'LASTPRINTTEMPLATEID': 'Zuletzt verwendete Druckvorlage', 'LASTPRINTLAYOUTID': 'Zuletzt verwendetes Briefpapier',
    'PRICEKIND': 'Preisart', 'LEADIN_TEXT': 'Einleitungstext', 'LEADOUT_TEXT': 'Schlusstext', 'CURRENCY': 'Währung',
    'EXCHANGERATE': 'Wechselkurs', 'PAYMENT_CONDITIONID': 'Zahlungsbedingung', 'PAYMENT_CONDITION_TEXT': 'Text der Zahlungsbedingung',
    'DELIVERY_CONDITIONID': 'Lieferbedingung', 'DELIVERY_CONDITION_TEXT': 'Text der Lieferbedingung',
    'TRADE_DISCOUNT_PERCENTAGE': 'Skonto in Prozent', 'TRADE_DISCOUNT_DAYS': 'Skontotage', 'TRADE_DISCOUNT_AMOUNT': 'Skontobetrag',
    'PAYDAYS': 'Zahlungsziel', 'CASHDISCOUNT_DAYS': 'Skontotage', 'CASHDISCOUNT_PERC': 'Skonto in Prozent',
    'INVOICENO': 'Rechnungsnummer', 'OFFERNO': 'Angebotsnummer', 'ORDERNO': 'Auftragsnummer', 'DELIVERYNO': 'Lieferscheinnummer',
    'CREDITNO': 'Gutschriftsnummer', 'DUNNINGNO': 'Mahnungsnummer', 'PURCHASE_ORDERNO': 'Bestellnummer', 'PRICEINQUIRYNO': 'Preisanfragenummer',
    'INVOICE_DATE': 'Datum des Vorgangs', 'OFFER_DATE': 'Datum des Vorgangs', 'ORDER_DATE': 'Datum des Vorgangs',
    'DELIVERY_DATE': 'Lieferdatum', 'CREDIT_DATE': 'Datum des Vorgangs', 'DUNNING_DATE': 'Datum des Vorgangs',
    'LETTER_DATE': 'Datum des Vorgangs', 'PURCHASE_ORDER_DATE': 'Datum des Vorgangs', 'PRICEINQUIRY_DATE': 'Datum des Vorgangs',
    'INVOICE_STATE': 'Rechnungsstatus', 'PAYMENT_STATE': 'Zahlungsstatus', 'INVOICE_CATEGORY': 'Rechnungskategorie',
    'OFFER_STATE': 'Angebotsstatus', 'OFFER_CATEGORY': 'Angebotskategorie', 'ORDER_STATE': 'Auftragsstatus', 'ORDER_CATEGORY': 'Auftragskategorie',
    'DELIVERY_STATE': 'Lieferscheinstatus', 'DELIVERY_CATEGORY': 'Lieferscheinkategorie', 'CREDIT_CATEGORY': 'Gutschriftskategorie',
    'LETTER_STATE': 'Briefstatus', 'LETTER_CATEGORY': 'Briefkategorie', 'PURCHASE_ORDER_STATE': 'Bestellstatus',
    'PURCHASE_ORDER_CATEGORY': 'Bestellkategorie', 'PURCHASE_ORDER_DELIVERYSTATE': 'Lieferstatus der Bestellung',
    'PRICEINQUIRY_STATE': 'Preisanfragestatus', 'PRICEINQUIRY_CATEGORY': 'Preisanfragekategorie', 'ALWAYS_VALID': 'Unbefristet gültig',
    'CANCELLED': 'Storniert', 'CANCELLATION_CAUSE': 'Stornogrund', 'BANKCODE': 'Bankleitzahl', 'BANKINGDATE': 'Buchungsdatum',
    'BANKING_ACCOUNTNO': 'Kontonummer', 'BANKING_ACCOUNTOWNER': 'Kontoinhaber', 'BANKNAME': 'Bankname', 'BANKING_IBAN': 'IBAN',
    'BANKING_SWIFT_BIC': 'BIC', 'BANKING_ACCOUNTID': 'Bankverbindung', 'BANKING_ACCOUNT_TYPE': 'Kontotyp', 'ACCOUNT_TYPE': 'Kontotyp',
    'DEFAULT_ACCOUNT': 'Standardkonto', 'FINANCIALACCOUNT': 'Finanzkonto', 'PAYMENTREASON1': 'Verwendungszweck',
    'PAYMENTREASON2': 'Verwendungszweck 2', 'DUNNING_INACTIVE': 'Vom Mahnwesen ausgenommen', 'IGNORE_INVOICE_LIMIT': 'Rechnungslimit ignorieren',
    'INVOICEID': 'Nummer der Rechnung', 'OFFERID': 'Nummer des Angebots', 'ORDERID': 'Nummer des Auftrags', 'DELIVERYID': 'Nummer des Lieferscheins',
    'CREDITID': 'Nummer der Gutschrift', 'PURCHASE_ORDERID': 'Nummer der Bestellung', 'PRICEINQUIRYID': 'Nummer der Preisanfrage',
    'PAYMENTID': 'Nummer der Zahlung', 'POSID': 'Positionsreihenfolge', 'POSNO': 'Positionsnummer', 'POSNO_USER_EDITED': 'Positionsnummer bearbeitet',
    'POSTYPE': 'Positionsart', 'MAIN_POSID': 'Hauptposition', 'PRODUCTID': 'Nummer des Produkts', 'PRODUCTNO': 'Artikelnummer',
    'PRODUCTNO_EXTERNAL': 'Externe Artikelnummer', 'PRODUCTTYPE': 'Produktart', 'PRODUCTCATEGORY': 'Produktkategorie',
    'PRODUCT_BRIEF_DESCRIPTION': 'Kurzbeschreibung', 'PRODUCT_DESCRIPTION': 'Beschreibung', 'BRIEF_DESCRIPTION': 'Kurzbeschreibung',
    'PLAIN_DESCRIPTION': 'Beschreibung ohne Formatierung', 'DESCRIPTION': 'Beschreibung', 'ENTITYCODE': 'Einheit', 'INPUTAMOUNT': 'Eingegebene Menge',
    'AMOUNT': 'Menge', 'DISCOUNT': 'Rabatt', 'DISCOUNT_ALLOWED': 'Rabattfähig', 'DISCOUNT_PERCENTAGE': 'Rabatt in Prozent',
    'DISCOUNT_AMOUNT_NET': 'Rabattbetrag netto', 'DISCOUNT_AMOUNT_GROSS': 'Rabattbetrag brutto', 'PRICENET': 'Einzelpreis netto',
    'PRICEGROSS': 'Einzelpreis brutto', 'PRICENET_REDUCED': 'Einzelpreis netto nach Rabatt', 'PRICEGROSS_REDUCED': 'Einzelpreis brutto nach Rabatt',
    'PURCHASEPRICE': 'Einkaufspreis', 'VATCODE': 'Mehrwertsteuersatz', 'VOLUME': 'Volumen', 'VOLUMESINGLE': 'Volumen je Einheit',
    'WEIGHTSINGLE_NET': 'Nettogewicht je Einheit', 'WEIGHTSINGLE_GROSS': 'Bruttogewicht je Einheit', 'WEIGHTTOTAL_NET': 'Nettogewicht gesamt',
    'WEIGHTTOTAL_GROSS': 'Bruttogewicht gesamt', 'DELIVERY_ADDRESSID': 'Lieferanschrift', 'DELIVERY_AMOUNT': 'Gelieferte Menge',
    'DELIVERY_INPUTAMOUNT': 'Gelieferte eingegebene Menge', 'DELIVERY_COMPLETE': 'Vollständig geliefert', 'OPEN_AMOUNT': 'Offene Menge',
    'ESTIMATED_DELIVERY_DATE': 'Voraussichtliches Lieferdatum', 'DESIRED_DELIVERY_DATE': 'Gewünschtes Lieferdatum',
    'CONTACT_ORDERNO': 'Bestellnummer des Kunden', 'CONTACT_ORDDATE': 'Bestelldatum des Kunden', 'CONTACT_PRODUCTNO': 'Artikelnummer des Lieferanten',
    'MIN_QUANTITY_OPTION': 'Option bei Unterschreitung der Mindestbestellmenge', 'DEMAND_GENERATION_KIND': 'Art der Bedarfsermittlung',
    'DEMAND_GENERATION_INSTANCE': 'Vorgang der Bedarfsermittlung', 'SUBJECT_TEXT': 'Betreff', 'BODY_TEXT': 'Brieftext',
    'DUNNING_LEVEL': 'Mahnstufe', 'DUNNING_NAME': 'Bezeichnung der Mahnstufe', 'DUNNING_FEE': 'Mahngebühr', 'DUNNIG_REASON': 'Mahngrund',
    'DEFAULT_CONDITION': 'Standardbedingung', 'SET_AS_PAYED': 'Als bezahlt kennzeichnen', 'IGNORE_SET_AS_PAYED': 'Kennzeichnung als bezahlt ignorieren',
    'PAYMENT_SOURCEID': 'Zahlungsquelle', 'DAYS_DUNNING1': 'Tage bis zur 1. Mahnung', 'DAYS_DUNNING2': 'Tage bis zur 2. Mahnung',
    'DAYS_DUNNING3': 'Tage bis zur 3. Mahnung', 'DAYS_DUNNING4': 'Tage bis zur 4. Mahnung',
    'PAYMENT_DATE': 'Zahlungsdatum', 'AMOUNT_TYPE': 'Betragsart', 'BALANCE_CLEARED': 'Guthaben verrechnet', 'CLEARED_BALANCE_ID': 'Verrechnetes Guthaben',
    'CLEARED_BALANCE_DATE': 'Datum der Guthabenverrechnung', 'USERNAME': 'Anmeldename', 'USERPASSWORD': 'Kennwort', 'USERCODE': 'Kürzel',
    'USERKEY': 'Schlüssel', 'USERGROUPID': 'Benutzergruppe', 'SIGNATURE': 'Unterschrift', 'PICTURE': 'Bild', 'PICTURE_SCALED': 'Bild (verkleinert)',
    'LEGAL_FORM': 'Rechtsform', 'SMALL_BUSINESS_LAW': 'Kleinunternehmerregelung', 'CREDITOR_IDENTIFIER': 'Gläubiger-Identifikationsnummer',
    'LAYOUT_EDITED': 'Briefpapier bearbeitet', 'LAYOUT_USE_ADDRESSROW': 'Absenderzeile verwenden', 'LAYOUT_USE_FOOTER': 'Fußzeile verwenden',
    'LAYOUT_USE_FOLDINGMARK': 'Falzmarken verwenden', 'LAYOUT_ALLPAGES': 'Auf allen Seiten', 'LAYOUT_SETHEADERHEIGHT': 'Kopfhöhe festlegen',
    'LAYOUT_SETFOOTERHEIGHT': 'Fußhöhe festlegen', 'DEFAULT_CATEGORY': 'Standardkategorie', 'DEFAULT_STATE': 'Standardstatus',
    'DEFAULT_ENTITY': 'Standardeinheit', 'DEFAULT_REASON': 'Standardgrund', 'DURATION': 'Dauer in Tagen', 'INVOICELIMIT': 'Rechnungslimit',
    'PRICELISTID': 'Preisliste', 'DIFFERING_PAYMENT_CONDITIONS': 'Abweichende Zahlungsbedingungen', 'DIFFERING_DELIVERY_CONDITIONS': 'Abweichende Lieferbedingungen',
    'MAIN_ADDRESSID': 'Hauptanschrift', 'MAIN_PERSONID': 'Hauptansprechpartner', 'DEL_ADDRESSID': 'Lieferanschrift',
    'DEL_PERSONID': 'Ansprechpartner für Lieferungen', 'INV_ADDRESSID': 'Rechnungsanschrift', 'INV_PERSONID': 'Ansprechpartner für Rechnungen',
    'MARKETING_ADDRESSID': 'Marketinganschrift', 'MARKETING_PERSONID': 'Ansprechpartner für Marketing', 'TEMPLATE_LANGUAGE': 'Vorlagensprache',
    'INSTANCECHAIN_ID': 'Vorgangskette', 'FILENAME': 'Dateiname', 'FILENAME_PAGE1': 'Dateiname Seite 1', 'FILENAME_PAGE2': 'Dateiname Folgeseiten',
    'FINALIZED': 'Abgeschlossen', 'IS_SYSTEM': 'Systemvorlage', 'LANGUAGE': 'Sprache', 'PROGRAM_VERSION': 'Programmversion',
    'TEMPLATE_NAME': 'Name der Vorlage', 'TEMPLATE_VERSION': 'Version der Vorlage', 'TEMPLATE_GROUPID': 'Vorlagengruppe',
    'LAYOUT_NAME': 'Name des Briefpapiers', 'LAYOUT_VERSION': 'Version des Briefpapiers', 'LAYOUT_GROUPID': 'Briefpapiergruppe',
    'CURRENCY_KIND': 'Währungsart', 'SHOW_CURRENCY_IN_DISPLAYFORMAT': 'Währung im Anzeigeformat', 'SHOW_PRICES': 'Preise anzeigen',
    'SHOW_RUNNING_TOTAL': 'Übertrag anzeigen', 'SHOW_PRODUCT_PICTURE': 'Produktbild anzeigen', 'SHOW_COLUMN_POSITION': 'Spalte Position anzeigen',
    'SHOW_COLUMN_UNIT': 'Spalte Einheit anzeigen', 'SHOW_COLUMN_PRODUCTNO': 'Spalte Artikelnummer anzeigen', 'SHOW_EMPLOYEE': 'Sachbearbeiter anzeigen',
    'SHOW_SIGNATURE': 'Unterschrift anzeigen', 'SHOW_RELATED_INSTANCES_COMPLETE': 'Verknüpfte Vorgänge anzeigen',
    'SHOW_RELATED_INSTANCES_POSITION': 'Verknüpfte Vorgänge je Position anzeigen', 'COLORED_POSITIONS': 'Positionen farbig',
    'COLOR_POSITIONS_EVEN': 'Farbe gerader Positionen', 'COLOR_POSITIONS_ODD': 'Farbe ungerader Positionen', 'ADDRESSROW': 'Absenderzeile',
    'USE_ADDRESSROW': 'Absenderzeile verwenden', 'USE_FOLDINGMARK': 'Falzmarken verwenden',
    'TEMPLATE_HEADER_HEIGHT': 'Höhe des Kopfbereichs', 'TEMPLATE_FOOTER_HEIGHT': 'Höhe des Fußbereichs', 'TEMPLATE_TITLE_HEIGHT': 'Höhe des Titelbereichs',
    'TEMPLATE_GROUPHEADER_HEIGHT': 'Höhe des Gruppenkopfs', 'TEMPLATE_GROUPFOOTER_HEIGHT': 'Höhe des Gruppenfußes',
    'IS_ACTIVE': 'Aktiv', 'IS_PURCHASEPRODUCT': 'Einkaufsprodukt', 'IS_SALEPRODUCT': 'Verkaufsprodukt', 'KEEP_STOCK_RECORD': 'Lagerhaltung',
    'QUANTITY_SCALE': 'Nachkommastellen der Menge', 'DEFAULTPURCHASEPRICE': 'Standardeinkaufspreis', 'DEFAULTSALEPRICE': 'Standardverkaufspreis',
}
DATES = {'INVOICE_DATE': 'Rechnungsdatum', 'OFFER_DATE': 'Angebotsdatum', 'ORDER_DATE': 'Auftragsdatum', 'CREDIT_DATE': 'Gutschriftsdatum',
         'DUNNING_DATE': 'Mahnungsdatum', 'LETTER_DATE': 'Briefdatum', 'PURCHASE_ORDER_DATE': 'Bestelldatum',
         'PRICEINQUIRY_DATE': 'Preisanfragedatum'}
TEXTS = {'TEXT_OFFERS': 'Text für Angebote', 'TEXT_ORDERS': 'Text für Aufträge', 'TEXT_DELIVERIES': 'Text für Lieferscheine',
         'TEXT_INVOICES': 'Text für Rechnungen', 'TEXT_CREDITS': 'Text für Gutschriften', 'TEXT_DUNNINGS': 'Text für Mahnungen',
         'TEXT_PURCHASE_ORDERS': 'Text für Bestellungen', 'TEXT_PRICE_INQUIRIES': 'Text für Preisanfragen'}
KINDS = {'OFFERS': 'Angebote', 'ORDERS': 'Aufträge', 'DELIVERIES': 'Lieferscheine', 'INVOICES': 'Rechnungen', 'CREDITS': 'Gutschriften',
         'DUNNINGS': 'Mahnungen', 'PRICE_INQUIRIES': 'Preisanfragen', 'PRI_INQUIR': 'Preisanfragen', 'PURCHASE_ORDERS': 'Bestellungen',
         'PURCH_ORD': 'Bestellungen'}
# The label columns of the lookup tables name what they label.
LOOKUP = {'SUP_OFFER_STATES': 'Angebotsstatus', 'SUP_ORDER_STATES': 'Auftragsstatus', 'SUP_DELIVERY_STATES': 'Lieferscheinstatus',
          'SUP_LETTER_STATES': 'Briefstatus', 'SUP_PRICE_INQUIRY_STATES': 'Preisanfragestatus', 'SUP_OFFER_CATEGORIES': 'Angebotskategorie',
          'SUP_ORDER_CATEGORIES': 'Auftragskategorie', 'SUP_DELIVERY_CATEGORIES': 'Lieferscheinkategorie',
          'SUP_INVOICE_CATEGORIES': 'Rechnungskategorie', 'SUP_CREDIT_CATEGORIES': 'Gutschriftskategorie',
          'SUP_LETTER_CATEGORIES': 'Briefkategorie', 'SUP_PURCHASE_ORDER_CATEGORIES': 'Bestellkategorie',
          'SUP_PRICE_INQUIRY_CATEGORIES': 'Preisanfragekategorie', 'SUP_PRODUCT_ENTITIES': 'Einheit',
          'SUP_PRODUCT_CATEGORIES': 'Produktkategorie', 'SUP_CONTACT_CATEGORIES': 'Kontaktkategorie'}
TABLES = {'MOV_OFFERS': 'Angebote', 'MOV_ORDERS': 'Aufträge', 'MOV_DELIVERIES': 'Lieferscheine', 'MOV_INVOICES': 'Rechnungen',
          'MOV_CREDITS': 'Gutschriften', 'MOV_DUNNINGS': 'Mahnungen', 'MOV_LETTERS': 'Briefe', 'MOV_PURCHASE_ORDERS': 'Bestellungen',
          'MOV_PRICE_INQUIRIES': 'Preisanfragen', 'MOV_OFFERS_POSITIONS': 'Angebotspositionen', 'MOV_ORDERS_POSITIONS': 'Auftragspositionen',
          'MOV_DELIVERIES_POSITIONS': 'Lieferscheinpositionen', 'MOV_INVOICES_POSITIONS': 'Rechnungspositionen',
          'MOV_CREDITS_POSITIONS': 'Gutschriftspositionen', 'MOV_PURCHASE_ORDERS_POSITIONS': 'Bestellpositionen',
          'MOV_PRICE_INQUIRIES_POSITIONS': 'Preisanfragepositionen', 'BAS_CONTACTS': 'Kontakte', 'BAS_CONTACT_PERSONS': 'Ansprechpartner',
          'BAS_CONTACT_ADDRESSES': 'Anschriften', 'BAS_USERS': 'Benutzer', 'SUP_DELIVERY_CONDITIONS': 'Lieferbedingungen',
          'SUP_PAYMENT_CONDITIONS': 'Zahlungsbedingungen', 'MOV_PAYMENT_POSITIONS': 'Geleistete Zahlungen', 'BAS_COMPANY': 'Unternehmensdaten',
          'BAS_BANKINGACCOUNTS': 'Bankverbindungen', 'BAS_REPORTING_PRINTTEMPLATES': 'Druckvorlagen', 'BAS_REPORTING_LAYOUTS': 'Briefpapiervorlagen',
          'SUP_VAT_EXEMPTION_REASONS': 'Umsatzsteuerbefreiungsgründe', 'BAS_PRODUCTS': 'Produkte', 'PROCESS_DETAILS': 'Verarbeitungsdaten',
          'SP_INSTANCECHAINS_POSITIONS_UNF': 'Verknüpfte Vorgänge', 'SUP_CURRENCIES': 'Währungen', 'SUP_ADDRESS_FORMATS': 'Anschriftenformate',
          'SUP_USER_GROUPS': 'Benutzergruppen'}
TABLES.update({t: n for t, n in LOOKUP.items()})
HEADS = ['MOV_OFFERS', 'MOV_ORDERS', 'MOV_DELIVERIES', 'MOV_INVOICES', 'MOV_CREDITS', 'MOV_PURCHASE_ORDERS', 'MOV_PRICE_INQUIRIES']
RELATED = [('OFFER', 'Angebote', 'Angebotsnummern'), ('ORDER', 'Aufträge', 'Auftragsnummern'), ('DELIVERY', 'Lieferscheine', 'Lieferscheinnummern'),
           ('INVOICE', 'Rechnungen', 'Rechnungsnummern'), ('CREDIT', 'Gutschriften', 'Gutschriftsnummern'),
           ('PRICEINQUIR', 'Preisanfragen', 'Preisanfragenummern'), ('PURCH_ORDER', 'Bestellungen', 'Bestellnummern')]
PROCESS = {'OFFERS': 'Angebote', 'ORDERS': 'Aufträge', 'DELIVERIES': 'Lieferscheine', 'INVOICES': 'Rechnungen', 'CREDITS': 'Gutschriften',
           'PURCHASEORDERS': 'Bestellungen', 'PURCHORDERS': 'Bestellungen', 'PRICEINQUIRIES': 'Preisanfragen', 'PRCINQUIRIES': 'Preisanfragen'}

def engine_type(ftype, sub, scale):
    return {7: 'dtInteger', 8: 'dtInteger', 16: 'dtInteger' if scale == 0 else 'dtDouble', 10: 'dtDouble', 27: 'dtDouble',
            12: 'dtDate', 13: 'dtTime', 35: 'dtDateTime', 14: 'dtString', 37: 'dtString', 23: 'dtBoolean',
            261: 'dtMemo' if sub == 1 else 'dtBLOB'}.get(ftype, 'dtString')

def alias(table, column):
    m = re.fullmatch(r'(.*)_L(0[1-9]|10)', column)
    if m:
        stem, slot = m.group(1), int(m.group(2))
        if table == 'SUP_VAT_EXEMPTION_REASONS' and stem == 'LEADIN_TEXT':
            return f'Text der Umsatzsteuerbefreiung in Sprache {slot}'
        if table in LOOKUP and stem == 'LABEL':
            return f'{LOOKUP[table]} in Sprache {slot}'
        base = TEXTS.get(stem) or WORDS.get(stem) or stem.replace('_', ' ').title()
        return f'{base} in Sprache {slot}'
    for suffix, word in (('_LC', 'in Basiswährung'), ('_FC', 'in Fremdwährung')):
        if column.endswith(suffix):
            stem = column[:-3]
            m = re.fullmatch(r'VAT(\d)_(PERCENT|AMOUNT_NET|AMOUNT_GROSS)', stem)
            if m:
                what = {'AMOUNT_NET': 'Steuerbetrag', 'AMOUNT_GROSS': 'Steuerpflichtiger Betrag'}[m.group(2)]
                return f'{what} MwSt-Satz {m.group(1)} {word}'
            return f'{WORDS.get(stem, stem.replace("_", " ").title())} {word}'
    m = re.fullmatch(r'VAT(\d)_PERCENT', column)
    if m:
        return f'Mehrwertsteuersatz {m.group(1)} in Prozent'
    m = re.fullmatch(r'INDIVIDUAL(\d\d)', column)
    if m:
        return f'Individuelles Feld {m.group(1)}'
    m = re.fullmatch(r'(PAYMENT|DELIVERY)_CONDITIONID_(.*)', column)
    if m:
        return ('Zahlungsbedingung' if m.group(1) == 'PAYMENT' else 'Lieferbedingung') + f' für {KINDS.get(m.group(2), m.group(2))}'
    m = re.fullmatch(r'DEFAULT_FOR_(.*)', column)
    if m:
        return f'Standard für {KINDS.get(m.group(1), m.group(1))}'
    m = re.fullmatch(r'(USAGEOPTION|USAGERANGE_FROM|USAGERANGE_TO|USAGESCHEMA)_PAGE([12])', column)
    if m:
        what = {'USAGEOPTION': 'Verwendung', 'USAGERANGE_FROM': 'Verwendung ab Seite', 'USAGERANGE_TO': 'Verwendung bis Seite',
                'USAGESCHEMA': 'Verwendungsschema'}[m.group(1)]
        return f'{what} ({"Seite 1" if m.group(2) == "1" else "Folgeseiten"})'
    if WORDS.get(column) == 'Datum des Vorgangs' and table not in HEADS + ['MOV_DUNNINGS', 'MOV_LETTERS']:
        return DATES[column]
    if column in WORDS:
        return WORDS[column]
    return column.replace('_', ' ').title()

def computed_rows():
    rows = []
    def add(t, f, a, typ):
        rows.append((t, f, a, typ))
    for k, _, _ in []:
        pass
    for kind in PROCESS:
        if kind in ('PURCHORDERS', 'PRCINQUIRIES'):
            add('PROCESS_DETAILS', f'PROCESSABLE_AMOUNT_{kind}', f'Noch zu verarbeitende Menge: {PROCESS[kind]}', 'dtDouble')
        elif kind in ('PURCHASEORDERS', 'PRICEINQUIRIES'):
            add('PROCESS_DETAILS', f'PROCESSED_AMOUNT_{kind}', f'Verarbeitete Menge: {PROCESS[kind]}', 'dtDouble')
            add('PROCESS_DETAILS', f'PROCESS_STATE_{kind}', f'Verarbeitungsstatus: {PROCESS[kind]}', 'dtInteger')
        else:
            add('PROCESS_DETAILS', f'PROCESSED_AMOUNT_{kind}', f'Verarbeitete Menge: {PROCESS[kind]}', 'dtDouble')
            add('PROCESS_DETAILS', f'PROCESSABLE_AMOUNT_{kind}', f'Noch zu verarbeitende Menge: {PROCESS[kind]}', 'dtDouble')
            add('PROCESS_DETAILS', f'PROCESS_STATE_{kind}', f'Verarbeitungsstatus: {PROCESS[kind]}', 'dtInteger')
    for key, kinds, numbers in RELATED:
        add('SP_INSTANCECHAINS_POSITIONS_UNF', f'RELATED_{key}NO', f'Verknüpfte {numbers}', 'dtMemo')
        add('SP_INSTANCECHAINS_POSITIONS_UNF', f'RELATED_{key}_DATE', f'Daten verknüpfter {kinds}', 'dtMemo')
        for n in range(1, 9):
            add('SP_INSTANCECHAINS_POSITIONS_UNF', f'RELATED_{key}NO_WITH_DATE_L{n:02d}',
                f'Verknüpfte {kinds} mit Datum in Sprache {n}', 'dtMemo')
    for head in HEADS:
        for f, a in (('CUSTOMER_CREDIT', 'Verrechnetes Guthaben'), ('DEPOSIT', 'Anzahlung'), ('OPEN_TOTALGROSS_REDUCED', 'Offener Betrag'),
                     ('TOTALNET_BEFORE_DISCOUNT', 'Gesamtbetrag netto vor Rabatt')):
            add(head, f + '_LC', a + ' in Basiswährung', 'dtDouble')
            add(head, f + '_FC', a + ' in Fremdwährung', 'dtDouble')
    for f, a in (('UNPAID_GROSS', 'Offener Rechnungsbetrag'), ('PREVIOUS_DUNNING_FEES', 'Bisherige Mahngebühren')):
        add('MOV_DUNNINGS', f + '_LC', a + ' in Basiswährung', 'dtDouble')
        add('MOV_DUNNINGS', f + '_FC', a + ' in Fremdwährung', 'dtDouble')
    add('SUP_CURRENCIES', 'FOREIGN_CURRENCY', 'Währungszeichen (Fremdwährung)', 'dtString')
    add('SUP_CURRENCIES', 'FOREIGN_CURRENCY_CODE', 'Währungscode (Fremdwährung)', 'dtString')
    add('SUP_CURRENCIES', 'LOCAL_CURRENCY', 'Währungszeichen (Basiswährung)', 'dtString')
    add('SUP_CURRENCIES', 'LOCAL_CURRENCY_CODE', 'Währungscode (Basiswährung)', 'dtString')
    for f, a in (('COMPANYNAME1', 'Firmenname der Lieferanschrift'), ('COMPANYNAME2', 'Firmenname 2 der Lieferanschrift'),
                 ('STREET', 'Straße der Lieferanschrift'), ('CITY', 'Ort der Lieferanschrift'), ('ZIPCODE', 'Postleitzahl der Lieferanschrift'),
                 ('COUNTRY', 'Land der Lieferanschrift')):
        add('BAS_CONTACT_ADDRESSES', 'DELIVERY_ADDRESSID_' + f, a, 'dtString')
    add('BAS_CONTACT_ADDRESSES', 'DELIVERY_ADDRESSID_ADDRESS_COMPLETE', 'Lieferanschrift komplett', 'dtMemo')
    add('BAS_CONTACT_ADDRESSES', 'FAX_FORMATTED', 'Faxnummer für den Faxdruck', 'dtString')
    add('BAS_CONTACT_PERSONS', 'FAX_FORMATTED', 'Faxnummer für den Faxdruck', 'dtString')
    add('SUP_ADDRESS_FORMATS', 'ADDRESS_TEMPLATE', 'Anschrift des Vorgangs', 'dtMemo')
    add('SUP_USER_GROUPS', 'LABEL', 'Benutzergruppe', 'dtString')
    add('MOV_PAYMENT_POSITIONS', 'AMOUNT_TYPE_LABEL', 'Bezeichnung der Betragsart', 'dtString')
    for t in LOOKUP:
        if t.endswith('_STATES'):
            add(t, 'DURATION', f'Dauer in Tagen ({LOOKUP[t]})', 'dtInteger')
    return rows

def main():
    cols, exist, extab = [], set(), set()
    for line in open(sys.argv[1], encoding='utf-8'):
        p = line.rstrip('\n').split('|')
        if p[0] == 'EXIST':
            exist.add((p[1], p[2]))
        elif p[0] == 'EXTAB':
            extab.add(p[1])
        elif len(p) == 6:
            cols.append((p[0], p[1], int(p[2]), int(p[3]), int(p[4])))
    rows = []
    for t, c, ft, sub, sc in cols:
        if t in LOOKUP and not re.fullmatch(r'LABEL_L(0[1-9]|10)', c):
            continue
        if t == 'BAS_PRODUCTS' and c not in ('PICTURE', 'PICTURE_SCALED'):
            continue
        rows.append((t, c, alias(t, c), engine_type(ft, sub, sc)))
    rows += computed_rows()
    # One alias per table: a second column with the same name gets its column name added.
    seen = {}
    out = []
    for t, c, a, typ in rows:
        if (t, c) in exist:
            continue
        key = (t, a.lower())
        if key in seen:
            a = f'{a} ({c})'
        seen[key] = c
        if len(a) > 60:  # FIELD_ALIAS holds 60 characters
            sys.exit(f'alias too long: {t}.{c}: {a}')
        out.append((t, c, a, typ))
    tables = sorted({t for t, _, _, _ in out} - extab)
    q = lambda s: "'" + s.replace("'", "''") + "'"
    lines = ['-- The report designer\'s data dictionary for the document and letterhead prints: every column of the',
             '-- tables their print tables read and every field those tables compute, with the German names the',
             '-- designer shows. Written by scripts/report_dictionary_documents.py; rows an earlier script entered stay.',
             'SET SQL DIALECT 3;', 'SET NAMES UTF8;', '']
    for t in tables:
        lines.append(f'UPDATE OR INSERT INTO RB_TABLE (TABLE_NAME, TABLE_ALIAS) VALUES ({q(t)}, {q(TABLES.get(t, t))}) MATCHING (TABLE_NAME);')
    for t, c, a, typ in out:
        lines.append('UPDATE OR INSERT INTO RB_FIELD (TABLE_NAME, FIELD_NAME, FIELD_ALIAS, DATATYPE, AUTOSEARCH, MANDATORY, SEARCHABLE, SELECTABLE, SORTABLE)')
        lines.append(f"  VALUES ({q(t)}, {q(c)}, {q(a)}, {q(typ)}, 'T', 'T', 'T', 'F', 'F') MATCHING (TABLE_NAME, FIELD_NAME);")
    lines += ['', 'COMMIT;', '']
    open(sys.argv[2], 'w', encoding='utf-8').write('\n'.join(lines))

main()
