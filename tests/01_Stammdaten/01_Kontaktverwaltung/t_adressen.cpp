/*
 * Checks the address blocks that the shared formatter in Global()->glAdresse lays out from a
 * contact, a single address row, a stored document or a customer record filled in memory. SetUp
 * commits three contacts and then loads the lookup lists, after which the tests change rows and
 * format again. A block has nine lines joined by CR LF, the first three of them empty, and sources
 * that cannot be found give an empty text instead. The formatter keeps state between calls, so one
 * test formats a private contact first on purpose.
 */
#include "ContactFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"

#include <QStringList>

namespace {

// A company database with the countries of the schema, the lookup lists loaded and an
// installation in Germany.
class AdressenTest : public ContactTest
{
protected:
    // Writes the contacts directly, as salutation, title, addition and main person must differ
    // from one to the next. The lookup lists are loaded last.
    void SetUp() override
    {
        ContactTest::SetUp();
        // Private "Herr Dr. Max Mustermann" in Zürich (address 100, format 3).
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, SALUTATION, TITLE, NAME1, NAME2, MAIN_ADDRESSID, IS_ACTIVE) "
            "values (1, 1, 1, 'Herr', 'Dr.', 'Mustermann', 'Max', 100, -1)");
        adresse(100, 1, "Bahnhofstrasse 1", "8000", "Zürich", "CH", 3);
        // A company in Zürich with addition and a person (address 200), one in Berlin without
        // either (address 300).
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, NAME1, NAME3, MAIN_ADDRESSID, MAIN_PERSONID, IS_ACTIVE) "
            "values (2, 1, 2, 'Alpen AG', 'Werk Nord', 200, 20, -1)");
        person(20, 2, 1, QStringLiteral("Herr"), QString(), QStringLiteral("Berg"), QStringLiteral("Jan"));
        adresse(200, 2, "Seeweg 5", "8000", "Zürich", "CH", 3);
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, NAME1, MAIN_ADDRESSID, IS_ACTIVE) "
            "values (3, 1, 2, 'Spree GmbH', 300, -1)");
        adresse(300, 3, "Ufer 2", "10115", "Berlin", "DE", 3);
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the session data goes before the base takes down what Global()
        // refers to.
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Adds an address of kind 1 without a person. Street and city pass through q(), which doubles
    // apostrophes; postcode and country are put between quotes as they are and must not contain
    // one.
    void adresse(int id, int kontakt, const char *strasse, const char *plz, const char *ort, const char *land, int format)
    {
        sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, STREET, ZIPCODE, CITY, "
                           "COUNTRY, ADDRESSFORMATID) values (%1, %2, 1, 0, %3, '%4', %5, '%6', %7)")
                .arg(id).arg(kontakt).arg(q(QString::fromUtf8(strasse))).arg(QLatin1String(plz))
                .arg(q(QString::fromUtf8(ort))).arg(QLatin1String(land)).arg(format));
    }
    // The same object serves each call within a test, so what one call leaves in it is there for
    // the next.
    TAdresse &adr() { return *Global()->glAdresse; }
    // Lines 1 to 9 of a block.
    static QStringList zeilen(const QString &block) { return block.split(QStringLiteral("\r\n")); }
    static QStringList block(std::initializer_list<const char *> z4bis9)
    {
        QStringList l{QString(), QString(), QString()};
        for (const char *z : z4bis9)
            l << QString::fromUtf8(z);
        return l;
    }
};

TEST_F(AdressenTest, LayoutsOfPrivateContactsAndCompanies)
{
    struct Fall
    {
        const char *name;
        int kontakt;
        TDokumentenAnschriftsFormat format;
        QStringList erwartet;
    };
    // Format 3 puts the country's name in capitals below the place. Formats 1 and 2 leave a line
    // empty before the place, 1 with the prefix "CH-" and 2 without any country. Format 4 writes
    // "CH " and leaves no gap, and 5 does the same with the person on top. The German address gets
    // neither prefix nor country line.
    const Fall faelle[] = {
        {"private abroad, format 3", 1, dafDIN5008_2005,
         block({"Herrn", "Dr. Max Mustermann", "Bahnhofstrasse 1", "8000 Zürich", "SCHWEIZ", ""})},
        {"format 0 takes the address's own 3", 1, dafKeineAngabe,
         block({"Herrn", "Dr. Max Mustermann", "Bahnhofstrasse 1", "8000 Zürich", "SCHWEIZ", ""})},
        {"private, format 1", 1, dafDIN5008, block({"Herrn", "Dr. Max Mustermann", "Bahnhofstrasse 1", "", "CH-8000 Zürich", ""})},
        {"private, format 2", 1, dafDIN5008_OhneLand,
         block({"Herrn", "Dr. Max Mustermann", "Bahnhofstrasse 1", "", "8000 Zürich", ""})},
        {"private, format 4", 1, dafDIN5008_A1, block({"Herrn", "Dr. Max Mustermann", "Bahnhofstrasse 1", "CH 8000 Zürich", "", ""})},
        {"company with addition and person, format 3", 2, dafDIN5008_2005,
         block({"Alpen AG", "Werk Nord", "Herrn Jan Berg", "Seeweg 5", "8000 Zürich", "SCHWEIZ"})},
        {"company with addition and person, format 1", 2, dafDIN5008,
         block({"Alpen AG", "Werk Nord", "Herrn Jan Berg", "Seeweg 5", "", "CH-8000 Zürich"})},
        {"company, format 5 puts the person first", 2, dafDIN5008_A1Persoenlich,
         block({"Herrn Jan Berg", "Alpen AG", "Werk Nord", "Seeweg 5", "CH 8000 Zürich", ""})},
        {"domestic company alone, format 3", 3, dafDIN5008_2005, block({"Spree GmbH", "Ufer 2", "10115 Berlin", "", "", ""})},
        {"domestic company alone, format 1", 3, dafDIN5008, block({"Spree GmbH", "Ufer 2", "", "10115 Berlin", "", ""})},
        {"company without person, format 5 as 4", 3, dafDIN5008_A1Persoenlich,
         block({"Spree GmbH", "Ufer 2", "10115 Berlin", "", "", ""})},
    };
    for (const Fall &f : faelle) {
        const QString text = adr().DokumentenHauptAnschrift(nullptr, f.kontakt, f.format);
        // Eight separators mean nine lines, however few of them are filled.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 8) << f.name;
        EXPECT_EQ(zeilen(text), f.erwartet) << f.name;
    }
    // An unknown contact gives an entirely empty text, not nine empty lines.
    EXPECT_EQ(adr().DokumentenHauptAnschrift(nullptr, 999, dafDIN5008_2005), QString());
}

TEST_F(AdressenTest, OnlyExactlyHerrBecomesHerrnAndAnEmptyStreetKeepsItsLine)
{
    // " Herr " is printed trimmed but not turned into "Herrn", so the comparison is with the text
    // as stored. "Frau" has to stay last, because the block expected after the loop starts with
    // the salutation left in the row.
    for (const auto &[gespeichert, zeile] : {std::pair{"Herr", "Herrn"}, {"herr", "herr"}, {" Herr ", "Herr"}, {"Frau", "Frau"}}) {
        sql(QStringLiteral("update BAS_CONTACTS set SALUTATION = '%1' where ID = 1").arg(QLatin1String(gespeichert)));
        // Index 3 is the first printed line, after the three empty ones.
        EXPECT_EQ(zeilen(adr().DokumentenHauptAnschrift(nullptr, 1, dafDIN5008_2005)).at(3), QLatin1String(zeile)) << gespeichert;
    }
    sql("update BAS_CONTACT_ADDRESSES set STREET = NULL, COUNTRY = 'DE' where ID = 100");
    // The missing street leaves its line empty instead of moving the place up, and country DE
    // removes the "SCHWEIZ" line.
    EXPECT_EQ(zeilen(adr().DokumentenHauptAnschrift(nullptr, 1, dafDIN5008_2005)),
              block({"Frau", "Dr. Max Mustermann", "", "8000 Zürich", "", ""}));
}

TEST_F(AdressenTest, OneAddressRowUsesTheCompanyLayoutAndItsOwnPersonUnlessGivenOne)
{
    // The row gets a company name of its own. The blocks below therefore lack "Werk Nord", which
    // stands only in the contact.
    sql("update BAS_CONTACT_ADDRESSES set PERSONID = 20, COMPANYNAME1 = 'Alpen AG' where ID = 200");
    person(21, 2, 2, QStringLiteral("Frau"), QString(), QStringLiteral("Moser"), QStringLiteral("Eva"));
    // Right after a private contact was formatted.
    adr().DokumentenHauptAnschrift(nullptr, 1, dafDIN5008_2005);
    // Person 0 means the person linked in the row, here 20. Passing 21 in the next call replaces
    // that person without changing the row.
    EXPECT_EQ(zeilen(adr().DokumentenAnschriftZuAnschriftIDUndAnsprechpartnerID(nullptr, 200, 0, dafDIN5008_A1)),
              block({"Alpen AG", "Herrn Jan Berg", "Seeweg 5", "CH 8000 Zürich", "", ""}));
    EXPECT_EQ(zeilen(adr().DokumentenAnschriftZuAnschriftIDUndAnsprechpartnerID(nullptr, 200, 21, dafDIN5008_A1)).at(4),
              QStringLiteral("Frau Eva Moser"));
    // Still the kind set by the private contact above: formatting a single address row uses the
    // company layout without touching this field.
    EXPECT_EQ(adr().adKontaktArt, kaPrivat);
}

TEST_F(AdressenTest, AStoredDocumentKeepsItsHeadDataAfterTheContactChanged)
{
    // The invoice carries its own copy of name and address, with the values the contact has at
    // this moment.
    sql("insert into MOV_INVOICES (ID, CONTACTID, CONTACT_KIND, SALUTATION, TITLE, NAME1, NAME2, ADDRESSID, STREET, COUNTRY, "
        "ZIPCODE, CITY, PERSONID) values (5, 1, 1, 'Herr', 'Dr.', 'Mustermann', 'Max', 100, 'Bahnhofstrasse 1', 'CH', '8000', "
        "'Zürich', 0)");
    sql("update BAS_CONTACTS set NAME1 = 'Neumann', SALUTATION = 'Frau' where ID = 1");
    sql("update BAS_CONTACT_ADDRESSES set STREET = 'Neuweg 9' where ID = 100");
    // Contact and address have changed by now, yet the block shows the invoice's copy: "Herrn" and
    // "Bahnhofstrasse 1", not "Frau" and "Neuweg 9".
    EXPECT_EQ(zeilen(adr().DokumentenAnschriftZuVorgangsIDUndVorgangsArt(nullptr, 5, 3)),
              block({"Herrn", "Dr. Max Mustermann", "Bahnhofstrasse 1", "8000 Zürich", "SCHWEIZ", ""}));
    // Kind 9 for an existing document and ID 6 for a missing one both give an empty text.
    EXPECT_EQ(adr().DokumentenAnschriftZuVorgangsIDUndVorgangsArt(nullptr, 5, 9), QString());
    EXPECT_EQ(adr().DokumentenAnschriftZuVorgangsIDUndVorgangsArt(nullptr, 6, 3), QString());
}

TEST_F(AdressenTest, ACustomerRecordIsFormattedWithoutTheDatabase)
{
    // The call takes nothing but this record, so each field the block needs is set here.
    TKunde k;
    k.GemeinsameKontaktdaten.Kontaktart = kaPrivat;
    k.GemeinsameKontaktdaten.Anrede = QStringLiteral("Herr");
    k.GemeinsameKontaktdaten.Vorname = QStringLiteral("Max");
    k.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Mustermann");
    k.GemeinsameKontaktdaten.Hauptanschrift.Strasse = QStringLiteral("Weg 1");
    k.GemeinsameKontaktdaten.Hauptanschrift.PLZ = QStringLiteral("10115");
    k.GemeinsameKontaktdaten.Hauptanschrift.Ort = QStringLiteral("Berlin");
    k.GemeinsameKontaktdaten.Hauptanschrift.Land = QStringLiteral("DE");
    // The record's salutation is printed as stored.
    EXPECT_EQ(zeilen(adr().DokumentenHauptAnschrift(k)), block({"Herr", "Max Mustermann", "Weg 1", "10115 Berlin", "", ""}));
    // Without a surname or company name no block is made, although the address is complete.
    k.GemeinsameKontaktdaten.NachnameFirmenname.clear();
    EXPECT_EQ(adr().DokumentenHauptAnschrift(k), QString());
}

} // namespace
