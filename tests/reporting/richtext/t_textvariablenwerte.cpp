// The values of text variables on the demo documents: salutations, bank data, dates, amounts,
// product numbers, the clerk's columns, and the failures of the look-ups.
#include "RichTextFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/format/NumberFormat.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include "reporting/richtext/uUN_TextvariablenWerte.h"

#include <QDate>

using namespace ferolt::reporting;

namespace {

// The head tests ask for these kinds and the position tests for the next set. The two differ only
// in their first entry, so that entry decides whether head data or product data is requested.
const TVerfuegbareTextvariablen Kopf{tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert};
const TVerfuegbareTextvariablen Position{tvaProduktdaten, tvaSonstiges, tvaBenutzerdefiniert};

// Puts its own rows on top of the demo data, so a test can trace each expected text back to a
// value set here. Contact 5, currency 5 and invoice RE-40002 carry most of them. The two 5s are
// keys of different tables and have nothing to do with each other.
class Werte : public DemoTest
{
protected:
    // The base set-up has to come first because the statements below need its database.
    // sitzungLaden() comes last, after the inserts, because the tests look for the new currency
    // and the new variables in what the session holds.
    void SetUp() override
    {
        DemoTest::SetUp();
        // Salutations are found by their German label, so rows from the demo data could match as
        // well and change the expected English text.
        sql("delete from SUP_SALUTATORY_ADDRESSES");
        // Two rows with the same German label: the last gives the other languages.
        sql("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, LABEL_L02) values (10, 'Sehr geehrter Herr {Nachname}', 'Dear Mr {Nachname}')");
        sql("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, LABEL_L02) values (11, 'Sehr geehrter Herr {Nachname}', 'Dear Sir {Vorname} {Nachname}')");
        sql("insert into SUP_SALUTATORY_ADDRESSES (ID, LABEL_L01, LABEL_L02) values (12, 'Sehr geehrte Damen und Herren', 'Dear Sir or Madam')");
        sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, CURRENCY_FORMAT, DEFAULT_CURRENCY) "
            "values (5, 'Schweizer Franken', 'CHF', 'Fr.', 0.95, 3, 0)");
        // The IBAN is stored without spaces. The expected text has it in groups of four, which
        // shows that the grouping is done when the value is built.
        sql("update BAS_CONTACTS set BANKING_IBAN = 'DE89370400440532013000', DISCOUNT = 3 where ID = 5");
        sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, SALUTATION, NAME1, NAME2) values (900, 5, 'Herr', 'Lenz', 'Jonas')");
        // These numbers return in the head test: invoice date plus 14 days for the discount, plus
        // 30 days for the due date, and 1234.5 shown as an amount in currency 5.
        sql("update MOV_INVOICES set TRADE_DISCOUNT_DAYS = 14, PAYDAYS = 30, CURRENCY = 5, TOTALNET_FC = 1234.5 where INVOICENO = 'RE-40002'");
        // The order gets the same 14 days as the invoice, so an empty discount date there comes
        // from the kind of document and not from missing days.
        sql("update MOV_PURCHASE_ORDERS set TRADE_DISCOUNT_DAYS = 14 where PURCHASE_ORDERNO = 'BE-50001'");
        // Gives the order position a second product number beside P-30001, so the position test
        // can tell which of the two columns was used.
        sql("update MOV_PURCHASE_ORDERS_POSITIONS set CONTACT_PRODUCTNO = 'S-4711' where PURCHASE_ORDERID = 1 and PRODUCTNO = 'P-30001'");
        // The column must hold something: an empty result then proves that the value was held
        // back, not that there was none. The same goes for the notes of contact 5 below.
        sql("update BAS_USERS set NAME1 = 'Adler', USERPASSWORD = 'geheimer-hash' where ID = -102");
        // A user-defined variable that names a column no printed text may show.
        sql("insert into SUP_TEXT_VARIABLES (ID, KIND, CATEGORY, LABEL, CODE, DISPLAY_FORMAT, MULTILINGUAL_VALUE, ONE_TIME_USAGE, "
            "IS_ACTIVE, IS_SYSTEM) values (900, 4, 7, 'Kennwort', 'USER_USERPASSWORD', 0, 0, 0, -1, 0)");
        sql("insert into SUP_TEXT_VARIABLES (ID, KIND, CATEGORY, LABEL, CODE, DISPLAY_FORMAT, MULTILINGUAL_VALUE, ONE_TIME_USAGE, "
            "IS_ACTIVE, IS_SYSTEM) values (901, 4, 5, 'Notizen', 'CONTACT_NOTES', 0, 0, 0, -1, 0)");
        sql("update BAS_CONTACTS set NOTES = 'vertraulich' where ID = 5");
        sql("update MOV_INVOICES_POSITIONS set VATCODE = 1 where INVOICEID = 1 and PRODUCTNO = 'P-30001'");
        sitzungLaden();
    }

    // Returns an open query on the one document with the given number. The caller owns it and must
    // keep it alive while values are read from it, since the functions under test take the row by
    // reference.
    std::unique_ptr<db::FbQuery> kopf(const QString &tabelle, const QString &nummernSpalte, const QString &nummer)
    {
        auto q = std::make_unique<db::FbQuery>(&firma.dm->IB_ConnectionMain, trans.get());
        q->sql() << QStringLiteral("select * from %1 where %2 = '%3'").arg(tabelle, nummernSpalte, nummer);
        q->open();
        return q;
    }
    // Takes the SET part of an update, applies it to the invoice and works out the head values.
    // The update must run before the query opens, or the row would still hold the old columns.
    // Changes stay in place for later calls in the same test. The result is checked with EXPECT
    // because ASSERT can't be used in a function that returns a value.
    TTextvariablenWerte rechnung(const QString &aenderung = QString())
    {
        if (!aenderung.isEmpty())
            sql(QStringLiteral("update MOV_INVOICES set %1 where INVOICENO = 'RE-40002'").arg(aenderung));
        auto q = kopf(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICENO"), QStringLiteral("RE-40002"));
        TTextvariablenWerte w;
        EXPECT_EQ(TextvariablenWerteZuVorgangskopfErmitteln(*q, 3, Kopf, w), 0);
        return w;
    }
};

// The cases run in order on the same invoice and build on each other, because each one changes
// only the columns it names. In the second case the head still holds Berg and Anna from the first,
// yet Lenz is expected, so the name must come from contact person 900.
TEST_F(Werte, LetterSalutationFromHeadPersonOrBusinessContact)
{
    struct Fall
    {
        const char *was;
        QString aenderung;
        QString deutsch, englisch;
    };
    // In the first case NAME2 fills {vorname} and NAME1 fills {NACHNAME}, whatever their letter
    // case, and a comma is added: "Liebe Anna Berg,". No table row has that German label, so the
    // English text is empty. The fourth case also brings its own text, but that text equals the
    // label of rows 10 and 11, so the English comes from row 11.
    const Fall faelle[] = {
        {"the head's own salutation with its names", "SALUTATORY_ADDRESS = 'Liebe {vorname} {NACHNAME}', NAME1 = 'Berg', NAME2 = 'Anna'",
         "Liebe Anna Berg,", ""},
        {"the contact person's salutation from the table", "SALUTATORY_ADDRESS = null, PERSONID = 900", "Sehr geehrter Herr Lenz,",
         "Dear Sir Jonas Lenz,"},
        {"a business contact's person on the head", "SALUTATORY_ADDRESS = null, PERSONID = null, CONTACT_KIND = 2, "
                                                    "PERSON_SALUTATION = 'Herr', PERSON_NAME1 = 'Vogt', PERSON_NAME2 = 'Ben'",
         "Sehr geehrter Herr Vogt,", "Dear Sir Ben Vogt,"},
        {"a business head's own salutation names its person, not the firm",
         "SALUTATORY_ADDRESS = 'Sehr geehrter Herr {Nachname}', NAME1 = 'Holz AG', NAME2 = null, PERSONID = null, CONTACT_KIND = 2, "
         "PERSON_SALUTATION = 'Herr', PERSON_NAME1 = 'Vogt', PERSON_NAME2 = 'Ben'",
         "Sehr geehrter Herr Vogt,", "Dear Sir Ben Vogt,"},
        {"no salutation at all", "SALUTATORY_ADDRESS = null, PERSONID = null, CONTACT_KIND = 2, PERSON_SALUTATION = null",
         "Sehr geehrte Damen und Herren,", "Dear Sir or Madam,"},
    };
    for (const Fall &f : faelle) {
        const TTextvariablenWerte w = rechnung(f.aenderung);
        const TTextvariableWert &a = wertZu(w, QStringLiteral("CONTACT_SALUTATORY_ADDRESS"));
        // Index 0 holds the German text and index 1 the English one.
        EXPECT_EQ(a.Wert[0], f.deutsch) << f.was;
        EXPECT_EQ(a.Wert[1], f.englisch) << f.was;
    }
}

TEST_F(Werte, HeadValuesOfTheInvoiceAndThePurchaseOrder)
{
    const TTextvariablenWerte re = rechnung();
    // The date is read from the database, so the expected discount and due dates follow the demo
    // data instead of a fixed day.
    const QDate datum = wert("select INVOICE_DATE from MOV_INVOICES where INVOICENO = 'RE-40002'").toDate();
    const TWaehrung franken = ferolt::lookups::LookupLists::current()->ksdWaehrungen.wrgHoleEintrag(5);
    // With an empty format the expected amount below would say nothing about the currency, so the
    // test stops here.
    ASSERT_FALSE(franken.wrAnzeigeFormatGerundeteBetraege.isEmpty());

    struct Fall { const char *code; QString wert; };
    // The password and notes rows expect empty text although both columns were filled in SetUp.
    const Fall faelle[] = {
        {"INSTANCE_INSTANCENO", "RE-40002"},
        {"INSTANCE_INSTANCEDATE", datum.toString("dd.MM.yyyy")},
        {"CONTACT_CONTACTNO", wert("select CONTACTNO from BAS_CONTACTS where ID = 5").toString()},
        {"CONTACT_BANKING_IBAN", "DE89 3704 0044 0532 0130 00"},
        {"CONTACT_DISCOUNT", "3,00 %"},
        {"INSTANCE_TRADE_DISCOUNT_DATE", datum.addDays(14).toString("dd.MM.yyyy")},
        {"INSTANCE_DUE_DATE", datum.addDays(30).toString("dd.MM.yyyy")},
        {"INSTANCE_CURRENCY_CODE_LC", "EUR"},
        {"INSTANCE_CURRENCY_CODE_FC", "CHF"},
        // An amount in the foreign currency without a display format of its own.
        {"INSTANCE_TOTALNET_FC", ferolt::format::formatFloat(franken.wrAnzeigeFormatGerundeteBetraege, 1234.5)},
        {"USER_NAME1", "Adler"},
        {"USER_USERPASSWORD", ""},
        {"CONTACT_NOTES", ""}, // blob columns stay out
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(wertZu(re, QString::fromLatin1(f.code)).Wert[0], f.wert) << f.code;
    // The expected amount above was made with the currency's own format. This check doesn't depend
    // on that format and shows that the foreign symbol really reaches the text.
    EXPECT_TRUE(wertZu(re, "INSTANCE_TOTALNET_FC").Wert[0].contains(QStringLiteral("Fr.")));

    // The discount date is one of invoices only.
    auto be = kopf(QStringLiteral("MOV_PURCHASE_ORDERS"), QStringLiteral("PURCHASE_ORDERNO"), QStringLiteral("BE-50001"));
    TTextvariablenWerte w;
    ASSERT_EQ(TextvariablenWerteZuVorgangskopfErmitteln(*be, 7, Kopf, w), 0);
    EXPECT_EQ(wertZu(w, "INSTANCE_TRADE_DISCOUNT_DATE").Wert[0], QString());
    // The same code gave RE-40002 for the invoice: the kind passed in, 3 or 7, decides which
    // number column it reads.
    EXPECT_EQ(wertZu(w, "INSTANCE_INSTANCENO").Wert[0], QStringLiteral("BE-50001"));
}

// In these cases the end of the field name chooses the source for amounts and totals. _LC takes
// the general settings even when currency 5 is given, _FC takes the currency's format, or the
// general one when the currency is 0, and WEIGHT_NET with neither ending gets no format.
// Quantities and percentages use the general settings without such an ending.
TEST_F(Werte, DisplayFormatsOfValuesWithoutTheirOwn)
{
    const TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    const TWaehrung franken = ferolt::lookups::LookupLists::current()->ksdWaehrungen.wrgHoleEintrag(5);
    struct Fall { const char *feld; TFeldAnzeigeFormat format; int waehrung; QString erwartet; };
    const Fall faelle[] = {
        {"TOTALNET_LC", fafBetraege, 5, g.AnzeigeFormatBetraege},
        {"TOTALNET_FC", fafBetraege, 5, franken.wrAnzeigeFormatBetraege},
        {"TOTALNET_FC", fafBetraege, 0, g.AnzeigeFormatBetraege},
        {"WEIGHT_NET", fafBetraege, 5, ""},
        {"TOTALNET_LC", fafGesamtbetraege, 5, g.AnzeigeFormatGesamtBetraege},
        {"TOTALNET_FC", fafGesamtbetraege, 5, franken.wrAnzeigeFormatGerundeteBetraege},
        {"TOTALNET_FC", fafGesamtbetraege, 0, g.AnzeigeFormatGesamtBetraege},
        {"WEIGHT_NET", fafGesamtbetraege, 0, ""},
        {"AMOUNT", fafMengen, 5, g.AnzeigeFormatMengen},
        {"DISCOUNT", fafProzentAngaben, 5, g.AnzeigeFormatFuerProzentAngaben},
        {"TOTALNET_FC", fafKeineAngabe, 5, ""},
    };
    // If both formats were equal, the _LC and _FC cases would pass even with the sources mixed up.
    EXPECT_NE(franken.wrAnzeigeFormatBetraege, g.AnzeigeFormatBetraege);
    for (const Fall &f : faelle)
        EXPECT_EQ(TextvariablenAnzeigeFormatErmitteln(QString::fromLatin1(f.feld), f.format, f.waehrung), f.erwartet)
            << f.feld << " " << int(f.format) << " " << f.waehrung;
}

TEST_F(Werte, PositionAndProductValues)
{
    // The condition has to pick out a single position. The query ends with the lambda, so the
    // values are handed back by value and don't depend on it.
    const auto position = [&](const QString &tabelle, const QString &bedingung, int art) {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select * from %1 where %2").arg(tabelle, bedingung);
        q.open();
        TTextvariablenWerte w;
        EXPECT_EQ(TextvariablenWerteZuVorgangspositionErmitteln(q, std::uint8_t(art), Position, w), 0);
        return w;
    };
    const TTextvariablenWerte re = position("MOV_INVOICES_POSITIONS", "INVOICEID = 1 and PRODUCTNO = 'P-30001'", 3);
    EXPECT_EQ(wertZu(re, "POSITION_PRODUCTNO").Wert[0], QStringLiteral("P-30001"));
    EXPECT_EQ(wertZu(re, "POSITION_PRODUCT_BRIEF_DESCRIPTION").Wert[0], QStringLiteral("LED-Leuchtmittel E27, 9 W"));
    // The column's own display format comes first.
    EXPECT_EQ(wertZu(re, "POSITION_INPUTAMOUNT").Wert[0], QStringLiteral("10,00"));
    // The position stores only the code 1; the text shows the rate that belongs to it.
    EXPECT_EQ(wertZu(re, "POSITION_VATCODE").Wert[0], QStringLiteral("19,00 %"));
    EXPECT_EQ(wertZu(re, "POSITION_ENTITYCODE").Wert[0], QStringLiteral("Stück"));
    EXPECT_EQ(wertZu(re, "POSITION_ENTITYCODE").Wert[1], QStringLiteral("piece"));
    // On a purchase order the contact's product number S-4711 takes the place of P-30001, while
    // the invoice position above shows P-30001.
    const TTextvariablenWerte be = position("MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID = 1 and PRODUCTNO = 'P-30001'", 7);
    EXPECT_EQ(wertZu(be, "POSITION_PRODUCTNO").Wert[0], QStringLiteral("S-4711"));

    TTextvariablenWerte p;
    // Here the values come from product 1 itself, without any position, but are found under the
    // same POSITION_ codes.
    ASSERT_EQ(ProduktTextvariablenWerteLesen(trans.get(), 1, Position, p), 0);
    EXPECT_EQ(wertZu(p, "POSITION_PRODUCTNO").Wert[0], QStringLiteral("P-30001"));
    EXPECT_EQ(wertZu(p, "POSITION_PRODUCT_BRIEF_DESCRIPTION").Wert[0], QStringLiteral("LED-Leuchtmittel E27, 9 W"));
    // No product has this ID, and that is reported with 254, the code the next test expects when
    // there are no variables.
    EXPECT_EQ(ProduktTextvariablenWerteLesen(trans.get(), 4711, Position, p), 254);
}

// Separates the two results other than 0: 254 when there is no variable to fill, 253 when a
// look-up fails. The second also has to show a message and give back its cursors.
TEST_F(Werte, EmptyCatalogueAndFailingLookups)
{
    auto q = kopf(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICENO"), QStringLiteral("RE-40002"));
    TTextvariablenWerte w;
    // No variable of a kind the catalogue lacks.
    EXPECT_EQ(TextvariablenWerteZuVorgangskopfErmitteln(*q, 3, TVerfuegbareTextvariablen{tvaKeineAngabe}, w), 254);
    EXPECT_TRUE(w.isEmpty());

    // An empty catalogue gives 254 and nothing.
    sql("update SUP_TEXT_VARIABLES set IS_ACTIVE = 0");
    sitzungLaden();
    auto q2 = kopf(QStringLiteral("MOV_INVOICES"), QStringLiteral("INVOICENO"), QStringLiteral("RE-40002"));
    EXPECT_EQ(TextvariablenWerteZuVorgangskopfErmitteln(*q2, 3, Kopf, w), 254);
    EXPECT_TRUE(w.isEmpty());

    // The look-ups fail: the connection is gone under a head held in memory.
    sql("update SUP_TEXT_VARIABLES set IS_ACTIVE = -1 where ID > 0 and ID < 900");
    sitzungLaden();
    // A row in memory stays readable after the connection is closed, so the failure has to come
    // from the look-ups and not from reading the head. CONTACTID 5 gives them a contact to search
    // for.
    memtable::MemTable kopfZeile(QStringLiteral("KOPF"));
    kopfZeile.addFieldDef(QStringLiteral("INVOICENO"), db::FieldType::String, 20);
    kopfZeile.addFieldDef(QStringLiteral("CONTACTID"), db::FieldType::Integer);
    kopfZeile.open();
    kopfZeile.append();
    kopfZeile.field(QStringLiteral("INVOICENO")).setString(QStringLiteral("RE-40002"));
    kopfZeile.field(QStringLiteral("CONTACTID")).setInteger(5);
    kopfZeile.post();
    // Cleared so that the message found below can only come from the call under test.
    firma.dialoge.clear();
    // The transaction has to end first, because Firebird refuses to detach while one is active.
    trans->rollback();
    firma.dm->IB_ConnectionMain.detach();
    EXPECT_EQ(TextvariablenWerteZuVorgangskopfErmitteln(kopfZeile, 3, Kopf, w), 253);
    // last() needs at least one request, so an empty list must end the test here.
    ASSERT_FALSE(firma.dialoge.requests().isEmpty());
    EXPECT_TRUE(firma.dialoge.last().text.startsWith(QStringLiteral("Beim Ermitteln der Werte für die Textvariablen ist ein Fehler aufgetreten.")));
    // Every cursor is back: twenty can be borrowed from the pool.
    std::vector<TempCursor> alle;
    // The vector keeps the cursors borrowed, so each pass needs another one. If the failed call
    // had kept one, a pass would get a cursor that isn't pooled.
    for (int i = 0; i < TFO_HauptdatenModulDM::PoolGroesse; ++i) {
        alle.push_back(firma.dm->HoleFreienTEMPCursor());
        EXPECT_TRUE(alle.back().isPooled()) << i;
    }

}

} // namespace
