/*
 * Checks the contact routines: text cutting, phone cleaning and mail opening need no rows, while
 * the lookups, pick lists and mandate checks run against tables. The tests based on ContactTest
 * insert their own rows through sql, kontakt, anschrift and person, call a routine, and read the
 * outcome from its return value or from a struct or list handed in. The order inside a test
 * counts, because later expectations build on rows added step by step. Flag columns such as LOCKED
 * and DELETED hold -1 for yes and 0 for no.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"

using namespace ferolt::contacts;

namespace {

TEST(ContactTexts, CuttingAndPhoneCleaning)
{
    // The limit is 30 characters including the dots: 30 stay as they are, while 31 become the
    // first 27 plus "...", which is 30 again.
    const QString dreissig(30, QLatin1Char('a'));
    EXPECT_EQ(TextKuerzen(dreissig), dreissig);
    EXPECT_EQ(TextKuerzen(dreissig + QLatin1Char('b')), QString(27, QLatin1Char('a')) + QStringLiteral("..."));
    EXPECT_EQ(TextKuerzen(QString()), QString());
    struct Fall { const char *ein, *aus; };
    // Brackets and slashes go, but the blanks around them stay, so "030 / 12-34-" keeps two blanks
    // in a row. A plus survives only as the first character, and a hyphen only between other
    // characters: "-30/1-" loses both hyphens and the slash and becomes "301". A lone "-"
    // therefore ends up empty, a lone "+" does not.
    for (const Fall &f : {Fall{"+49 (0)30-12 34", "+49 030-12 34"}, Fall{"-30/1-", "301"}, Fall{"-", ""}, Fall{"+", "+"},
                          Fall{"0049+171", "0049171"}, Fall{"030 / 12-34-", "030  12-34"}, Fall{"", ""}})
        EXPECT_EQ(TelefonnummerBereinigen(QString::fromUtf8(f.ein)), QString::fromUtf8(f.aus)) << f.ein;
    // Without a type the first flag decides between the general word and an empty text. A number
    // that is no known type, here 7, gives an empty text too and no error.
    EXPECT_EQ(HoleKontaktTypBezeichnung(ktKeineAngabe, true, false), QStringLiteral("Kontakte"));
    EXPECT_EQ(HoleKontaktTypBezeichnung(ktKeineAngabe, false, true), QString());
    EXPECT_EQ(HoleKontaktTypBezeichnung(ktAllgemeineKontakte, true, false), QStringLiteral("Allgemeine Kontakte"));
    EXPECT_EQ(HoleKontaktTypBezeichnung(7, false, false), QString());
}

TEST(ContactMail, OneMailboxGoesAsOneMailtoUrlAndListsAreRefused)
{
    QList<QUrl> geoeffnet;
    // The opener only records the URL, so no mail program starts. It holds a reference to the
    // local list and must be replaced before this test ends.
    setUrlOpener([&](const QUrl &u) { geoeffnet << u; return true; });
    EXPECT_EQ(EmailAnKontaktSenden(nullptr, QStringLiteral("anna.schmidt+rechnung@firma.de"), 3), 0);
    ASSERT_EQ(geoeffnet.size(), 1);
    // The plus has to arrive as %2B, because a mail program may read a bare plus in a URL as a
    // blank and would then write to another mailbox. The @ stays readable.
    EXPECT_EQ(geoeffnet.first().toEncoded(), QByteArrayLiteral("mailto:anna.schmidt%2Brechnung@firma.de"));
    // Anything but exactly one plain address is refused with 255: lists with comma or semicolon,
    // blank input, a display name, a missing or doubled @, and inner blanks. The line break case
    // matters because its second line would otherwise add a further recipient as a mail header.
    for (const char *schlecht : {"a@b.de, c@d.de", "", "  ", "a@b.de;c@d.de", "\"x\" <a@b.de>", "ab.de", "a@@b.de",
                                 "a@b.de\r\nBcc: c@d.de", "a b@c.de"})
        EXPECT_EQ(EmailAnKontaktSenden(nullptr, QString::fromUtf8(schlecht), 3), 255) << schlecht;
    // The count is still 1, so the refused addresses were turned down before the opener was
    // called.
    EXPECT_EQ(geoeffnet.size(), 1);
    setUrlOpener([](const QUrl &) { return false; });
    // A valid address whose opener reports failure gives 249, which lets a caller tell it from a
    // refused address with 255.
    EXPECT_EQ(EmailAnKontaktSenden(nullptr, QStringLiteral("a@b.de"), 3), 249);
    setUrlOpener({});
}

TEST_F(ContactTest, DataRoutinesOnTheContactTables)
{
    // The row names a main address (170) and a delivery address (171) but no invoice address, and
    // the address expectations below rest on that gap. NAME1 is longer than 30 characters so that
    // the label has to cut it.
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, NAME3, MAIN_ADDRESSID, "
                       "DEL_ADDRESSID, TEMPLATE_LANGUAGE) values (17, 1, 2, 'K-1001', "
                       "'Müller Haustechnik GmbH & Co. Kommanditgesellschaft', 'Niederlassung Süd', 170, 171, 12)"));
    anschrift(170, 17, 1, QStringLiteral("Friedrichstraße 1"), QStringLiteral("Berlin"));
    anschrift(171, 17, 2, QStringLiteral("Am Hafen 3"), QStringLiteral("Potsdam"));
    TGemeinsameKontaktdaten k;
    // Only NAME1 is cut, to "Müller Haustechnik GmbH & C" (27 characters) plus the dots. NAME3
    // follows uncut, then the ID and the number that the two flags ask for.
    EXPECT_EQ(HoleKontaktBezeichnung(nullptr, 17, true, true, k),
              QStringLiteral("Müller Haustechnik GmbH & C... Niederlassung Süd; ID 17; Nr. K-1001"));
    EXPECT_EQ(k.ID, 17);
    EXPECT_EQ(k.Nummer_intern, QStringLiteral("K-1001"));
    // Without the flags the struct does not receive the ID, yet the name fields are still filled.
    // Code that needs the ID must not rely on this call with the flags off.
    TGemeinsameKontaktdaten ohneID;
    HoleKontaktBezeichnung(nullptr, 17, false, false, ohneID);
    EXPECT_NE(ohneID.ID, 17);
    EXPECT_EQ(ohneID.Namenszusatz, QStringLiteral("Niederlassung Süd"));

    struct Art { TAnschriftTyp typ; int id; };
    // A private address is answered with the main address. 0 means the contact exists but has no
    // address of this type, while -1 means there is no answer, as for no type given or for the
    // unknown contact 999 below.
    for (const Art &a : {Art{atHauptAdresse, 170}, Art{atPrivatAdresse, 170}, Art{atLieferAdresse, 171},
                         Art{atRechnungsAdresse, 0}, Art{atKeineAngabe, -1}})
        EXPECT_EQ(HoleAnschriftIDZuKontaktID(nullptr, 17, a.typ), a.id) << int(a.typ);
    EXPECT_EQ(HoleAnschriftIDZuKontaktID(nullptr, 999, atHauptAdresse), -1);
    EXPECT_EQ(HoleVorlagenSprache(nullptr, 17), spDeutsch); // 12 is no language
    // Contact ID 0 falls back to German just like a stored language number that is not known.
    EXPECT_EQ(HoleVorlagenSprache(nullptr, 0), spDeutsch);
    EXPECT_EQ(HoleKontaktTyp(nullptr, 17), ktKunden);
    TAnschrift lieferung;
    HoleAnschriftZuAnschriftID(nullptr, 171, lieferung);
    EXPECT_EQ(lieferung.AnschriftTyp, atLieferAdresse);
    EXPECT_EQ(lieferung.Ort, QStringLiteral("Potsdam"));
    EXPECT_EQ(lieferung.FormatID, dafDIN5008_2005); // the column's default

    // Persons: display text and the three lists by responsibility.
    person(1, 17, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Berg"), QStringLiteral("Jan"), 1);
    person(2, 17, 3, QStringLiteral("Frau"), QStringLiteral("Dr."), QStringLiteral("Schmidt"), QStringLiteral("Anna"), 2);
    person(3, 17, 1, QString(), QString(), QStringLiteral("Adler"), QString());
    person(4, 17, 2, QString(), QString(), QStringLiteral("Zander"), QStringLiteral("Kai"));
    EXPECT_EQ(HoleAnsprechpartnerBezeichnung(nullptr, 1, false, true, true), QStringLiteral("Herr Jan Berg"));
    EXPECT_EQ(HoleAnsprechpartnerBezeichnung(nullptr, 1, false, false, true), QStringLiteral("Jan Berg"));
    EXPECT_EQ(HoleAnsprechpartnerBezeichnung(nullptr, 2, true, true, true), QStringLiteral("Frau Dr. Anna Schmidt; ID 2"));
    // ID 0 gives the fixed text for no person, even though the flag for the ID is set.
    EXPECT_EQ(HoleAnsprechpartnerBezeichnung(nullptr, 0, true, true, true), QStringLiteral("(keine Angabe)"));
    ferolt::ui::PickItemList lief, rech, mark;
    // The third argument is the ID of Berg, who appears in none of the lists although his number 1
    // matches that of Adler, who appears in all three.
    ASSERT_EQ(AnsprechpartnerComboBoxenFuellen(nullptr, 17, 1, &lief, &rech, &mark), 0);
    // The lists show the last name first, and a person without a first name gets no trailing
    // comma. The fixed entry always stands at index 0, ahead of the names.
    EXPECT_EQ(lief.descriptions(), (QStringList{QStringLiteral("(Hauptansprechpartner verwenden)"), QStringLiteral("Adler"),
                                                QStringLiteral("Zander, Kai")}));
    EXPECT_EQ(rech.descriptions(), (QStringList{QStringLiteral("(Hauptansprechpartner verwenden)"), QStringLiteral("Adler"),
                                                QStringLiteral("Schmidt, Anna")}));
    EXPECT_EQ(mark.descriptions(), (QStringList{QStringLiteral("(Hauptansprechpartner verwenden)"), QStringLiteral("Adler")}));
    // The value behind an entry is the person's ID: index 2 is Schmidt, who was stored with ID 2.
    EXPECT_EQ(rech.at(2).value.toInt(), 2);
    // For an unknown contact the call returns 254 and leaves the list as it was, so the old entry
    // must still be there.
    ferolt::ui::PickItemList alt;
    alt.add(QStringLiteral("alt"), 9);
    EXPECT_EQ(AnsprechpartnerComboBoxenFuellen(nullptr, 999, 0, &alt, nullptr, nullptr), 254);
    EXPECT_EQ(alt.descriptions(), QStringList{QStringLiteral("alt")});
}

TEST_F(ContactTest, MandatesCountFourteenMonthsAndTheCheckListSwitchesPastSixtyFour)
{
    kontakt(5, 1, 2, QStringLiteral("K-5"), QStringLiteral("Nordlicht"));
    // Two accounts in the same country are not several countries. The deleted Austrian account
    // must not change that; only the live one with ID 10 does.
    sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, KIND, CONTACTID, COUNTRY) values (7, 2, 5, 'DE')"));
    sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, KIND, CONTACTID, COUNTRY) values (8, 2, 5, 'DE')"));
    EXPECT_FALSE(BankverbindungenInMehrerenLaendern(nullptr, 5));
    sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, KIND, CONTACTID, COUNTRY, DELETED) values (9, 2, 5, 'AT', -1)"));
    EXPECT_FALSE(BankverbindungenInMehrerenLaendern(nullptr, 5));
    sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, KIND, CONTACTID, COUNTRY) values (10, 2, 5, 'AT')"));
    EXPECT_TRUE(BankverbindungenInMehrerenLaendern(nullptr, 5));

    // The period is counted from REQUESTED_AT. M1 runs from 2023-01-31 to 2024-03-31, M2 from
    // 2022-12-31 to the end of February 2024, which is the 29th in that leap year. M3 is recent
    // but not locked, so it never counts.
    sql(QStringLiteral("insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID, BANKING_ACCOUNTID, LOCKED, REQUESTED_AT) "
                       "values (1, 'M1', 5, 7, -1, '2023-01-31')"));
    sql(QStringLiteral("insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID, BANKING_ACCOUNTID, LOCKED, REQUESTED_AT) "
                       "values (2, 'M2', 5, 8, -1, '2022-12-31')"));
    sql(QStringLiteral("insert into BAS_CONTACT_BANKING_MANDATES (ID, MANDATE_REFERENCE, CONTACTID, BANKING_ACCOUNTID, LOCKED, REQUESTED_AT) "
                       "values (3, 'M3', 5, 10, 0, '2024-01-01')"));
    // The end day itself is already outside the period: for M1 the 30th of March still counts and
    // the 31st does not. For M2 the same border lies between the 28th and the 29th of February.
    EXPECT_TRUE(AktiveMandateInAufbewahrungsfrist(nullptr, 0, 7, QDate(2024, 3, 30)));
    EXPECT_FALSE(AktiveMandateInAufbewahrungsfrist(nullptr, 0, 7, QDate(2024, 3, 31)));
    EXPECT_TRUE(AktiveMandateInAufbewahrungsfrist(nullptr, 0, 8, QDate(2024, 2, 28)));
    EXPECT_FALSE(AktiveMandateInAufbewahrungsfrist(nullptr, 0, 8, QDate(2024, 2, 29)));
    EXPECT_FALSE(AktiveMandateInAufbewahrungsfrist(nullptr, 0, 10, QDate(2024, 1, 2))); // not locked
    // An account ID of 0 means the search goes by contact. On 2024-03-01 M2 has run out, so
    // contact 5 answers true because of M1 alone.
    EXPECT_TRUE(AktiveMandateInAufbewahrungsfrist(nullptr, 5, 0, QDate(2024, 3, 1)));
    EXPECT_FALSE(AktiveMandateInAufbewahrungsfrist(nullptr, 6, 0, QDate(2024, 3, 1)));

    // 64 suppliers keep the designed value format, the 65th switches it.
    for (int i = 1; i <= 64; ++i)
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, NAME2) "
                           "values (%1, 2, 2, 'L-%1', 'Lieferant %2', %3)")
                .arg(100 + i).arg(i, 2, 10, QLatin1Char('0')).arg(i == 1 ? QStringLiteral("'Erster'") : QStringLiteral("NULL")));
    ferolt::lookups::CheckPickList box;
    ASSERT_EQ(KontakteCheckComboBoxFuellen(nullptr, box, ktLieferanten, true), 0);
    EXPECT_EQ(box.format, ferolt::lookups::CheckValueFormat::Standard);
    // These are 64 suppliers plus the fixed first entry. The format is still Standard with 65
    // entries, so the limit counts contacts and not lines in the list.
    ASSERT_EQ(box.items.count(), 65);
    EXPECT_EQ(box.items.at(0).description, QStringLiteral("(keine Einschränkung)"));
    EXPECT_EQ(box.items.at(1).description, QStringLiteral("Lieferant 01, Erster (L-101)"));
    // The value holds NAME1 alone, without NAME2 and number, and the contact's ID travels in the
    // tag.
    EXPECT_EQ(box.items.at(1).value.toString(), QStringLiteral("Lieferant 01"));
    EXPECT_EQ(box.items.at(1).tag, 101);
    // This is supplier number 65. The next call leaves out the fixed entry, so the list has 65
    // entries like before, but now the format changes.
    sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, NAME1) values (300, 2, 2, 'Zuletzt')"));
    ferolt::lookups::CheckPickList gross;
    KontakteCheckComboBoxFuellen(nullptr, gross, ktLieferanten, false);
    EXPECT_EQ(gross.format, ferolt::lookups::CheckValueFormat::StatesString);
    // Without contacts of the type the list stays empty, and even the fixed entry that was asked
    // for is left out.
    ferolt::lookups::CheckPickList leer;
    KontakteCheckComboBoxFuellen(nullptr, leer, ktInteressenten, true);
    EXPECT_TRUE(leer.items.isEmpty());
    EXPECT_TRUE(KontakteZuKontaktTypVorhanden(nullptr, ktLieferanten));
    EXPECT_FALSE(KontakteZuKontaktTypVorhanden(nullptr, ktInteressenten));
}

TEST_F(ContactTest, LookupsFindOnlyActiveContactsWithAMainAddress)
{
    // Contact 2 is inactive and contact 3 has no main address. Contacts 5 and 6 share the number
    // X-1, which is allowed because their types differ.
    kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Aktiv"));
    kontakt(2, 1, 2, QStringLiteral("K-2"), QStringLiteral("Inaktiv"), {}, 0);
    kontakt(3, 1, 2, QStringLiteral("K-3"), QStringLiteral("Ohne Anschrift"), {}, -1, false);
    kontakt(4, 1, 1, QStringLiteral("O'Brien-1"), QStringLiteral("O'Brien"), QStringLiteral("Sean"));
    kontakt(5, 1, 2, QStringLiteral("X-1"), QStringLiteral("Kunde X"));
    kontakt(6, 2, 2, QStringLiteral("X-1"), QStringLiteral("Lieferant X"));
    TKunde kunde;
    EXPECT_TRUE(HoleKundendatenZuKontaktID(nullptr, 1, kunde, false));
    EXPECT_EQ(kunde.GemeinsameKontaktdaten.NachnameFirmenname, QStringLiteral("Aktiv"));
    EXPECT_EQ(kunde.StandardAnschrift_Rechnungen.AnschriftID, 10);
    EXPECT_FALSE(HoleKundendatenZuKontaktID(nullptr, 2, kunde, false));
    EXPECT_FALSE(HoleKundendatenZuKontaktID(nullptr, 3, kunde, false));
    EXPECT_FALSE(HoleKundendatenZuKontaktNummer(nullptr, QStringLiteral("K-2"), kunde, false));
    EXPECT_FALSE(HoleKundendatenZuKontaktNummer(nullptr, QStringLiteral("K-3"), kunde, false));
    // Contact 1 exists and is active, but it is a customer, so the supplier lookup must not find
    // it. The temporary TLieferant lives until the end of the statement, long enough for the
    // reference.
    EXPECT_FALSE(HoleLieferantendatenZuKontaktID(nullptr, 1, *std::make_unique<TLieferant>(), false));

    TGemeinsameKontaktdaten k;
    // An apostrophe in a number is plain data and must be found. The next lookup passes a piece of
    // SQL as the number; it would match rows if it were pasted into the statement.
    EXPECT_TRUE(HoleKontaktdatenZuKontaktNummer(nullptr, ktKeineAngabe, QStringLiteral("O'Brien-1"), k, false));
    EXPECT_EQ(k.Vorname, QStringLiteral("Sean"));
    EXPECT_FALSE(HoleKontaktdatenZuKontaktNummer(nullptr, ktKeineAngabe, QStringLiteral("' or ''='"), k, false));
    // Without a type, X-1 fits two contacts, and the lookup answers false rather than picking one.
    // With the supplier type it is clear again and gives contact 6.
    EXPECT_FALSE(HoleKontaktdatenZuKontaktNummer(nullptr, ktKeineAngabe, QStringLiteral("X-1"), k, false));
    EXPECT_TRUE(HoleKontaktdatenZuKontaktNummer(nullptr, ktLieferanten, QStringLiteral("X-1"), k, false));
    EXPECT_EQ(k.ID, 6);
    EXPECT_TRUE(HoleKontaktdatenZuKontaktID(nullptr, ktKeineAngabe, 6, k, false));
    // A type given together with an ID must fit as well: contact 6 is a supplier and is not found
    // as a customer.
    EXPECT_FALSE(HoleKontaktdatenZuKontaktID(nullptr, ktKunden, 6, k, false));

    // IDs below 1 and no document kind answer false without taking any contact.
    EXPECT_FALSE(HoleKundendatenZuKontaktID(nullptr, 0, kunde, false));
    EXPECT_FALSE(HoleKontaktdatenZuKontaktID(nullptr, ktKeineAngabe, -5, k, false));
    EXPECT_FALSE(HoleKundendatenZuVorgangsID(nullptr, 12, -1, kunde, false));
    EXPECT_FALSE(HoleKundendatenZuVorgangsID(nullptr, 0, 3, kunde, false));

    // With DatenNichtZuruecksetzen the empty TITLE leaves the caller's Titel.
    TKunde vorher;
    // The struct is set up by hand here, because a call with true keeps what the caller left in
    // it.
    vorher.Initialisieren();
    vorher.GemeinsameKontaktdaten.Titel = QStringLiteral("Prof.");
    ASSERT_TRUE(HoleKundendatenZuKontaktID(nullptr, 1, vorher, true));
    EXPECT_EQ(vorher.GemeinsameKontaktdaten.Titel, QStringLiteral("Prof."));
    // The counterpart with false: the old title must be gone, otherwise data of one contact would
    // show up in the next.
    TKunde zurueck;
    zurueck.GemeinsameKontaktdaten.Titel = QStringLiteral("Prof.");
    ASSERT_TRUE(HoleKundendatenZuKontaktID(nullptr, 1, zurueck, false));
    EXPECT_TRUE(zurueck.GemeinsameKontaktdaten.Titel.isEmpty());
}

} // namespace

// A blank number is stored as NULL, so two customers without a number never clash on the
// unique key of type and number; a real number still clashes.
TEST_F(ContactTest, BlankNumbersAreStoredAsNullAndDoNotClash)
{
    // A QStringLiteral("") is empty but not a null QString, and the second number consists of
    // blanks only. Both must reach the table as NULL, which the count of 2 below proves.
    kontakt(201, 0, 0, QStringLiteral(""), QStringLiteral("Ohne Nummer A"));
    kontakt(202, 0, 0, QStringLiteral("  "), QStringLiteral("Ohne Nummer B"));
    db::FbCursor c(&datenbank.connection());
    c.sql() << QStringLiteral("select count(*) from BAS_CONTACTS where ID in (201, 202) and CONTACTNO is null");
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asInteger(), 2);
    c.close();
    kontakt(203, 0, 0, QStringLiteral("K-77"), QStringLiteral("Mit Nummer"));
    // Type and number both repeat those of contact 203, so the insert has to fail with a database
    // error.
    EXPECT_THROW(kontakt(204, 0, 0, QStringLiteral("K-77"), QStringLiteral("Doppelt")), db::FbError);
}
