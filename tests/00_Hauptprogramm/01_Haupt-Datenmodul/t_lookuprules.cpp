/*
 * Runs the rules for lookup tables against the database of a test company: whether a label or code
 * is unique, whether another default exists in the same scope and how it is reset, and whether a
 * row is in use. Each test first writes rows by plain SQL through the main connection and
 * transaction, then calls the rules with nullptr as transaction and compares their answers or the
 * flags left in the table. Tables that a new company already fills are emptied first where those
 * rows would disturb the result.
 */
#include "CompanyInstallation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/db/FbQuery.h"

#include <gtest/gtest.h>

using testsupport::CompanyInstallation;

namespace {

class LookupRules : public ::testing::Test
{
protected:
    LookupRules() : inst({{3, QStringLiteral("Firma Drei")}})
    {
        // An EXPECT is used because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(inst.global().glDatenbanken->Anmelden(3));
    }

    // Runs one statement in the main transaction without committing; the rules called with nullptr
    // still see its rows.
    void sql(const QString &statement)
    {
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        q.sql() << statement;
        q.execute();
    }

    // Reads one integer column of one row. Table and column are put into the text because SQL
    // parameters cannot stand for names.
    int flag(const QString &tabelle, const QString &spalte, int id)
    {
        db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
        q.sql() << QStringLiteral("select %1 from %2 where ID = %3").arg(spalte, tabelle).arg(id);
        q.open();
        return q.field(spalte).asInteger();
    }

    CompanyInstallation inst;
};

} // namespace

TEST_F(LookupRules, LabelsAreUniqueByTrimmedAsciiCaseInTheirSlotAndScope)
{
    // The slot number picks the label column: slot 1 is LABEL_L01, slot 2 is LABEL_L02. Only this
    // row has a second label.
    sql(QStringLiteral("insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01, LABEL_L02) values (1, 'Frei Haus', 'Free')"));
    sql(QStringLiteral("insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01) values (2, 'Abholung Süd')"));
    sql(QStringLiteral("insert into SUP_DELIVERY_CONDITIONS (ID, LABEL_L01) values (-1, 'System')"));
    // The id is that of the row being edited, which is left out of the comparison; unique is the
    // expected answer.
    struct Case { int id; const char *label; int slot; bool unique; };
    const Case cases[] = {
        {5, "  FREI haus ", 1, false},   // blanks and a-z case do not count
        {1, "Frei Haus", 1, true},       // the row itself
        {0, "Frei Haus", 1, false},      // a new row meets every equal label
        {-10000, "free", 2, false},
        {5, "Free", 1, true},            // other language slot
        {5, "ABHOLUNG SüD", 1, false},
        {5, "ABHOLUNG SÜD", 1, true},    // an umlaut's case counts
        {5, "System", 1, true},          // system rows are not compared
    };
    for (const Case &c : cases)
        EXPECT_EQ(IstLieferkonditionEindeutig(nullptr, c.id, QString::fromUtf8(c.label), std::int8_t(c.slot)), c.unique)
            << c.label << " " << c.id;

    // The contact type is the scope: the same label clashes within type 1 but is free in type 2.
    sql(QStringLiteral("insert into SUP_CONTACT_CATEGORIES (ID, LABEL_L01, CONTACTTYPE) values (1, 'Stamm', 1)"));
    EXPECT_FALSE(IstKontaktKategorieEindeutig(nullptr, 9, QStringLiteral("stamm"), 1, 1));
    EXPECT_TRUE(IstKontaktKategorieEindeutig(nullptr, 9, QStringLiteral("stamm"), 1, 2));

    sql(QStringLiteral("insert into SUP_ORDER_STATES (ID, LABEL_L01, DURATION) values (1, 'Offen', 14)"));
    // This rule compares the duration and not the label: row 2 may not take 14 as well, while row
    // 1 may keep it.
    EXPECT_FALSE(IstAuftragsStatusDauerEindeutig(nullptr, 2, 14));
    EXPECT_TRUE(IstAuftragsStatusDauerEindeutig(nullptr, 1, 14));

    sql(QStringLiteral("delete from SUP_DOCUMENT_CATEGORIES"));
    sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE) values (-1, 'Intern', 2)"));
    EXPECT_FALSE(IstDokumentenKategorieEindeutig(nullptr, QStringLiteral("intern"), 4, 2)); // system rows count here
    // Here -1 is the row itself, so it does not clash with its own name.
    EXPECT_TRUE(IstDokumentenKategorieEindeutig(nullptr, QStringLiteral("intern"), -1, 2));

    // The country may already be there, so the statement updates the row with ID 1 or inserts it.
    sql(QStringLiteral("update or insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2, ALPHA_3) values (1, 'Deutschland', 'DE', 'DEU') matching (ID)"));
    EXPECT_FALSE(IstLaenderKuerzelEindeutig(nullptr, 2, QStringLiteral("de"), 2));
    // The last argument is the code length and picks the column: DE is taken among the two-letter
    // codes but not among the three-letter ones.
    EXPECT_TRUE(IstLaenderKuerzelEindeutig(nullptr, 2, QStringLiteral("DE"), 3));
    EXPECT_FALSE(IstLaenderKuerzelEindeutig(nullptr, 2, QStringLiteral("deu"), 3));

    // A database error reads as not unique, except where it passes on.
    // (There is no language slot 11.)
    EXPECT_FALSE(IstTitelEindeutig(nullptr, 1, QStringLiteral("Dr."), 11));
    // Slot 10 exists and gives true for the same title, so the false above comes from the missing
    // column.
    EXPECT_TRUE(IstTitelEindeutig(nullptr, 1, QStringLiteral("Dr."), 10));
    EXPECT_ANY_THROW(IstLieferscheinStatusEindeutig(nullptr, QStringLiteral("x"), 1, 11));
}

TEST_F(LookupRules, OneDefaultPerScope)
{
    sql(QStringLiteral("delete from SUP_PRICELISTS"));
    // A flag of -1 means set. Lists 2 and 3 are both defaults of price type 1, and list 4 is the
    // default of type 2.
    sql(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST) values (2, 'A', 1, -1)"));
    sql(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST) values (3, 'B', 1, -1)"));
    sql(QStringLiteral("insert into SUP_PRICELISTS (ID, LABEL, PRICETYPE, DEFAULT_LIST) values (4, 'C', 2, -1)"));
    EXPECT_TRUE(AndereStandardPreislisteVorhanden(nullptr, 1, 3));
    // List 3 is the one to keep, so only list 2 loses its flag.
    EXPECT_TRUE(AndereStandardPreislistenZuruecksetzen(nullptr, 1, 3));
    EXPECT_EQ(flag(QStringLiteral("SUP_PRICELISTS"), QStringLiteral("DEFAULT_LIST"), 2), 0);
    EXPECT_EQ(flag(QStringLiteral("SUP_PRICELISTS"), QStringLiteral("DEFAULT_LIST"), 3), -1);
    EXPECT_EQ(flag(QStringLiteral("SUP_PRICELISTS"), QStringLiteral("DEFAULT_LIST"), 4), -1); // other price type
    EXPECT_FALSE(AndereStandardPreislisteVorhanden(nullptr, 1, 3));
    EXPECT_EQ(StandardPreislisteHolen(nullptr, 1), 3);
    // Type 7 has no default list, and the answer falls back to 1 even though no list with that ID
    // is in the table.
    EXPECT_EQ(StandardPreislisteHolen(nullptr, 7), 1);

    // Text templates: KIND is the kind plus one; a dunning level narrows the scope.
    sql(QStringLiteral("insert into SUP_TEXT_TEMPLATES (ID, KIND, DUNNING_LEVEL, DEFAULT_TEMPLATE) values (1, 6, 1, -1)"));
    sql(QStringLiteral("insert into SUP_TEXT_TEMPLATES (ID, KIND, DUNNING_LEVEL, DEFAULT_TEMPLATE) values (2, 6, 2, -1)"));
    // Row 1 is the caller's own row and the only one at level 1, so no other default is found.
    // Level 0 means any level and finds row 2.
    EXPECT_FALSE(AndererStandardTextBausteinVorhanden(nullptr, 1, 5, 1));
    EXPECT_TRUE(AndererStandardTextBausteinVorhanden(nullptr, 1, 5, 0));
    // Kind 6 looks for KIND 7, which neither row has.
    EXPECT_FALSE(AndererStandardTextBausteinVorhanden(nullptr, 1, 6, 0));
    // The narrow reset has to come first: it must leave row 2 at level 2 alone, and only the reset
    // with level 0 then clears it.
    AndereStandardTextBausteineZuruecksetzen(nullptr, 1, 5, 1);
    EXPECT_EQ(flag(QStringLiteral("SUP_TEXT_TEMPLATES"), QStringLiteral("DEFAULT_TEMPLATE"), 2), -1); // another level
    AndereStandardTextBausteineZuruecksetzen(nullptr, 1, 5, 0);
    EXPECT_EQ(flag(QStringLiteral("SUP_TEXT_TEMPLATES"), QStringLiteral("DEFAULT_TEMPLATE"), 2), 0);
    EXPECT_EQ(flag(QStringLiteral("SUP_TEXT_TEMPLATES"), QStringLiteral("DEFAULT_TEMPLATE"), 1), -1);

    // The caller names the column of payment and delivery conditions.
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, DEFAULT_CONDITION) values (1, 'Sofort', -1)"));
    EXPECT_TRUE(AndereStandardZahlungsBedingungVorhanden(nullptr, 2, QStringLiteral("DEFAULT_CONDITION")));
    // An empty name, and a text that is more than a column name, both answer false although row 1
    // is a default other than 2.
    EXPECT_FALSE(AndereStandardZahlungsBedingungVorhanden(nullptr, 2, QString()));
    EXPECT_FALSE(AndereStandardZahlungsBedingungVorhanden(nullptr, 2, QStringLiteral("DEFAULT_CONDITION = -1 or 1=1 --")));

    // Without the standard categories of a new company, which are defaults of every kind.
    sql(QStringLiteral("delete from SUP_DOCUMENT_CATEGORIES"));
    sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, DEFAULT_CATEGORY) "
                       "values (5, 'Belege', 3, 42, -1)"));
    EXPECT_EQ(StandardDokumentenKategorieOrdnerHolen(nullptr, 3), 42);
    // Without a default category of that type the folder number is 0, unlike the price lists with
    // their fallback of 1.
    EXPECT_EQ(StandardDokumentenKategorieOrdnerHolen(nullptr, 4), 0);
}

TEST_F(LookupRules, InUse)
{
    EXPECT_FALSE(KalkulationsvorlageInVerwendung(nullptr, 0));
    sql(QStringLiteral("insert into SUP_CALCULATION_TEMPLATES (ID, LABEL_L01, CALCTYPE) values (3, 'Aufschlag', 2)"));
    // A product price calculation that refers to template 3 is what puts it in use; nothing refers
    // to 4.
    sql(QStringLiteral("insert into BAS_PRODUCT_PRICE_CALCULATIONS (ID, TEMPLATEID) values (1, 3)"));
    EXPECT_TRUE(KalkulationsvorlageInVerwendung(nullptr, 3));
    EXPECT_FALSE(KalkulationsvorlageInVerwendung(nullptr, 4));
    EXPECT_FALSE(ZahlungsBedingungInVerwendung(nullptr, 1));
    EXPECT_FALSE(UmsatzsteuerBefreiungInVerwendung(nullptr, 1));
}
