// The head rules of new quotes and orders: defaults, the default customer, condition texts and
// the remarks of customer and products.

#include "EditorFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_StandardKontakte.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "documents/processing/DocumentRemarks.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"

namespace {

// Creates or opens quotes (kind 0) and orders (kind 1) through the document registry and checks
// what reaches the head row, the positions and the table of remarks. The fixture first writes
// customers, addresses, payment conditions and product notes, then loads the session. It also
// diverts the text of the remark window into a list, so tests can count the messages. The tests
// get a document's module from the registry and read its data sets. Changes to the positions of an
// open document run in the transaction the module shares, followed by a reload of the remarks.
class Kopfregeln : public Bearbeitungsmodul
{
protected:
    void SetUp() override
    {
        Bearbeitungsmodul::SetUp();
        // The blanks around the note are deliberate: the message expected later contains it
        // trimmed. Contact 12 below has no note and contact 13 has a different one, so the tests
        // can tell no remark, a remark and a replaced remark apart.
        sql("update BAS_CONTACTS set DISCOUNT = 5, NOTES = '  Kunde ist verzogen.  ', SALUTATORY_ADDRESS = 'Sehr geehrte Damen und Herren,' where ID = 11");
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, DISCOUNT) values (12, 1, 2, 'K2', 'Zweiter', -1, 0)");
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, NOTES) values (13, 1, 2, 'K3', 'Dritter', -1, 'Nur Vorkasse')");
        // Each number is derived from the ID: condition 3 gives 3 percent within 30 days, with
        // "Zahlbar 3 A" for quotes and "Zahlbar 3 F" for orders. A text taken from the wrong
        // column or row is therefore visible at once.
        for (int id : {3, 4})
            sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CASHDISCOUNT_PERC, CASHDISCOUNT_DAYS, "
                               "TEXT_OFFERS_L01, TEXT_ORDERS_L01) values (%1, 'Bedingung %1', %1, %2, 'Zahlbar %1 A', 'Zahlbar %1 F')")
                    .arg(id).arg(id * 10));
        sql("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where ID = 1");
        // The address ID is the contact's plus 100, so contact 11 has address 111 in "Hauptstr.
        // 11". The contact is pointed at the address only after that row exists.
        for (int id : {11, 12, 13}) {
            sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY) "
                               "values (%1, %2, 1, 'Hauptstr. %2', '80331', 'München', 'DE')").arg(100 + id).arg(id));
            sql(QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = %1 where ID = %2").arg(100 + id).arg(id));
        }
        // Comes after the inserts and updates, so that the session is loaded with these rows
        // already in place.
        sitzungLaden();
        DocumentRemarks::textfensterSeam() = [this](const QString &t) { fenstertexte << t; };
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture. Since the seam outlives the test, it has to
        // be emptied before the object goes, or a later remark would call into a destroyed
        // fixture.
        DocumentRemarks::textfensterSeam() = {};
        Bearbeitungsmodul::TearDown();
    }
    // Returns a reference into the global configuration, not a copy: an ID assigned through it
    // counts for documents created afterwards.
    ferolt::configuration::TStandardKontakte &standardKontakte() { return *Global()->glKonfiguration->StandardKontakte(); }
    PositionDocumentModule *neu(int k)
    {
        TVorgangsVerarbeitung &r = registry(k);
        // A failed creation is recorded but doesn't stop the test here, because a function that
        // returns a value can't use ASSERT. Callers therefore check the returned pointer before
        // they use it.
        EXPECT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
        return modul(r, 0);
    }
    // In the test's transaction, which the module shares.
    void ausfuehren(const QString &statement)
    {
        db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
        q.sql() << statement;
        q.execute();
    }
    static QString text(db::DataSet &d, const QString &feld) { return d.field(feld).asString(); }

    QStringList fenstertexte;
};

TEST_F(Kopfregeln, ADefaultCustomerFillsTheHeadAndTheFirstPosition)
{
    standardKontakte().skAngebote.ID = K;
    standardKontakte().skAuftraege.ID = K;
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        // The list belongs to the fixture and not to the round. Without this the order would still
        // find the quote's message and the count of one would fail.
        fenstertexte.clear();
        PositionDocumentModule *m = neu(k);
        ASSERT_TRUE(m);
        db::DataSet &h = *m->KopfDaten();
        EXPECT_EQ(h.field(QStringLiteral("CONTACTID")).asInteger(), K);
        EXPECT_EQ(text(h, QStringLiteral("NAME1")), QStringLiteral("Kunde"));
        EXPECT_EQ(text(h, QStringLiteral("STREET")), QStringLiteral("Hauptstr. 11"));
        EXPECT_EQ(h.field(QStringLiteral("ADDRESSID")).asInteger(), 111);
        EXPECT_DOUBLE_EQ(h.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), 5.0);
        EXPECT_EQ(text(h, QStringLiteral("SALUTATORY_ADDRESS")), QStringLiteral("Sehr geehrte Damen und Herren,"));
        EXPECT_EQ(h.field(QStringLiteral("USERID")).asInteger(), currentuser::id());
        EXPECT_TRUE(h.field(QStringLiteral("TITLE")).isNull()) << "an empty title is stored as null";
        EXPECT_GE(h.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 0);
        db::DataSet &p = *m->PositionsDaten();
        // The new document already has a position, though none was entered. The customer's 5
        // percent must have reached this row as well as the head.
        p.first();
        EXPECT_DOUBLE_EQ(p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5.0) << "the first position too";
        EXPECT_EQ(m->Anmerkungen().Anzahl(), 1);
        EXPECT_TRUE(m->Anmerkungen().SindAnmerkungenZuKontaktVorhanden());
        m->Anmerkungen().NeueHinweiseAnzeigen();
        m->Anmerkungen().NeueHinweiseAnzeigen();
        ASSERT_EQ(fenstertexte.size(), 1) << "a remark pops up once";
        // The stored note has two blanks on either side, the message none. A blank line separates
        // the heading from the note, and another one ends the text.
        EXPECT_EQ(fenstertexte[0],
                  QStringLiteral("Zum ausgewählten Kunden wurden folgende Anmerkungen hinterlegt:\n\nKunde ist verzogen.\n\n"));
    }
}

TEST_F(Kopfregeln, WithoutDefaultCustomerTheHeadStaysEmptyAndTheSmallBusinessRuleExempts)
{
    {
        PositionDocumentModule *m = neu(0);
        ASSERT_TRUE(m);
        db::DataSet &h = *m->KopfDaten();
        // Accepts 0 as well as a negative number, since either means that no contact is set.
        EXPECT_LT(h.field(QStringLiteral("CONTACTID")).asInteger(), 1);
        EXPECT_TRUE(text(h, QStringLiteral("NAME1")).isEmpty());
        EXPECT_EQ(m->Anmerkungen().Anzahl(), 0);
        EXPECT_EQ(h.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 0) << "no default reason is written as 0";
        EXPECT_EQ(h.field(QStringLiteral("OFFER_STATE")).asInteger(), 0);
        EXPECT_EQ(h.field(QStringLiteral("CURRENCY")).asInteger(), 0);
        EXPECT_DOUBLE_EQ(h.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
        EXPECT_TRUE(text(h, QStringLiteral("SALUTATORY_ADDRESS")).isEmpty());
        EXPECT_TRUE(fenstertexte.isEmpty());
    }
    auto *fa = Global()->glKonfiguration->FirmenAngaben();
    fa->faKleinunternehmerregelungAktiv = true;
    // The customer's own exemption is set to 0, so the 1 expected at the end can only come from
    // the small business rule.
    sql("update BAS_CONTACTS set VATEXEMPTIONID = 0 where ID = 11");
    standardKontakte().skAngebote.ID = K;
    PositionDocumentModule *m = neu(0);
    // Reset before the assertion: ASSERT_TRUE leaves the test when it fails, and the flag in the
    // global configuration would then stay on for the tests that follow.
    fa->faKleinunternehmerregelungAktiv = false;
    ASSERT_TRUE(m);
    EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
}

// Selects condition 3, edits its text by hand, selects 3 again, goes to 4 and back, and ends with
// a condition that has no row. What counts is whether the condition's number differs from the one
// in force, not whether the text was edited.
TEST_F(Kopfregeln, ConditionTextsAreCopiedOnlyWhenTheConditionChanges)
{
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const QString endung = k == 0 ? QStringLiteral("A") : QStringLiteral("F");
        PositionDocumentModule *m = neu(k);
        ASSERT_TRUE(m);
        db::DataSet &h = *m->KopfDaten();
        const QString slot = QStringLiteral("PAYMENT_CONDITION_TEXT_L01");
        m->pub_EinstellungDerZahlungsArtUebernehmen(3);
        EXPECT_EQ(text(h, slot), QStringLiteral("Zahlbar 3 ") + endung) << "the kind's text column";
        EXPECT_DOUBLE_EQ(h.field(QStringLiteral("TRADE_DISCOUNT_PERCENTAGE")).asDouble(), 3.0);
        EXPECT_EQ(h.field(QStringLiteral("TRADE_DISCOUNT_DAYS")).asInteger(), 30);
        h.field(slot).setString(QStringLiteral("vom Benutzer"));
        m->pub_EinstellungDerZahlungsArtUebernehmen(3);
        EXPECT_EQ(text(h, slot), QStringLiteral("vom Benutzer")) << "the same condition again keeps the edited text";
        // The detour over 4 makes 3 a change again, so its text is copied anew and "vom Benutzer"
        // is lost.
        m->pub_EinstellungDerZahlungsArtUebernehmen(4);
        m->pub_EinstellungDerZahlungsArtUebernehmen(3);
        EXPECT_EQ(text(h, slot), QStringLiteral("Zahlbar 3 ") + endung);
        m->pub_EinstellungDerZahlungsArtUebernehmen(99);
        EXPECT_TRUE(h.field(slot).isNull()) << "a condition without row gives empty texts";
        m->pub_EinstellungDerLieferkonditionUebernehmen(99);
        EXPECT_TRUE(h.field(QStringLiteral("DELIVERY_CONDITION_TEXT_L01")).isNull());
    }
}

TEST_F(Kopfregeln, RemarksFollowTheCustomerAndTheProductsOfThePositions)
{
    PositionDocumentModule *m = neu(0);
    ASSERT_TRUE(m);
    DocumentRemarks &a = m->Anmerkungen();
    db::DataSet &h = *m->KopfDaten();
    TKunde kunde;
    // One step of the sequence: its action, then the state expected after it. The steps build on
    // each other, so moving or removing one changes the numbers of those after it.
    struct Schritt
    {
        const char *was;
        std::function<void()> tun;
        int anzahl;
        bool kunde;
        // Refers to product P only, while the count covers customer and products together.
        bool produkt;
    };
    auto kundeNehmen = [&](int id) {
        // Inside a lambda the assertion leaves only the lambda. When the customer can't be read,
        // the head keeps its former one and the step's checks report the difference.
        ASSERT_TRUE(ferolt::contacts::HoleKundendatenZuKontaktID(trans.get(), id, kunde, false));
        m->KundeInKopfEintragen(kunde);
    };
    // Writes the row by SQL, past the module's data set, so the module has to be told to read the
    // remarks again. One number serves as both POSID and POSNO.
    auto produktZeile = [&](int id, int posId) {
        ausfuehren(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, "
                                  "INPUTAMOUNT, POSNO_USER_EDITED) values (%1, %2, %3, '%3', 0, 1, 'P-1', 1, 1, 0)")
                       .arg(id).arg(m->DatensatzID).arg(posId));
        m->pub_KontaktBzwProduktAnmerkungenLaden();
    };
    const std::vector<Schritt> schritte = {
        {"a customer without notes adds no row", [&] { kundeNehmen(12); }, 0, false, false},
        {"a customer with notes", [&] { kundeNehmen(K); }, 1, true, false},
        {"another customer replaces the row", [&] { kundeNehmen(13); }, 1, true, false},
        {"a product in a position", [&] { produktZeile(2001, 10); }, 2, true, true},
        {"the same product twice gives one row", [&] { produktZeile(2002, 11); }, 2, true, true},
        {"deleting one of the two keeps it", [&] { ausfuehren(QStringLiteral("delete from MOV_OFFERS_POSITIONS where ID = 2001")); m->pub_KontaktBzwProduktAnmerkungenLaden(); }, 2, true, true},
        {"deleting the last removes it", [&] { ausfuehren(QStringLiteral("delete from MOV_OFFERS_POSITIONS where ID = 2002")); m->pub_KontaktBzwProduktAnmerkungenLaden(); }, 1, true, false},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.was);
        s.tun();
        EXPECT_EQ(a.Anzahl(), s.anzahl);
        EXPECT_EQ(a.SindAnmerkungenZuKontaktVorhanden(), s.kunde);
        EXPECT_EQ(a.SindAnmerkungenZuProduktVorhanden(P), s.produkt);
    }
    EXPECT_EQ(h.field(QStringLiteral("CONTACTID")).asInteger(), 13);
    fenstertexte.clear();
    // The product's remark went with its last position and now returns as a new one. Nothing has
    // been shown in this test so far, so the customer's is still due too: contact 13's note,
    // without those of the customers before him.
    produktZeile(2003, 12);
    EXPECT_EQ(a.NeueHinweiseEntnehmen(),
              QStringLiteral("Zum ausgewählten Kunden wurden folgende Anmerkungen hinterlegt:\n\nNur Vorkasse\n\n"
                             "Zum ausgewählten Produkt Nr. P-1: wurden folgende Anmerkungen hinterlegt:\n\nZerbrechlich\n\n"));
    EXPECT_TRUE(a.NeueHinweiseEntnehmen().isEmpty()) << "shown remarks are not shown again";
}

// The remarks' table lives as long as its name: a new name or the end drops it with its rows,
// and a later table of the same name starts empty.
TEST_F(Kopfregeln, TheRemarksTableGoesWithANewNameAndAtTheEnd)
{
    // The shared database in which the remarks' tables are created, so the test can look for them
    // by name from outside the object.
    memtable::MemDatabase &db = memtable::MemDatabase::standard();
    const QString erste = QStringLiteral("TEST_REMARKS_A"), zweite = QStringLiteral("TEST_REMARKS_B");
    {
        DocumentRemarks a(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID"));
        a.TabelleBenennen(erste);
        a.Eintragen(daKunden, 11, QStringLiteral("Kunde ist verzogen."));
        EXPECT_EQ(a.Anzahl(), 1);
        a.TabelleBenennen(erste);
        EXPECT_EQ(a.Anzahl(), 1) << "the same name keeps the rows";
        a.TabelleBenennen(zweite);
        EXPECT_FALSE(db.tableExists(erste));
        EXPECT_FALSE(db.tableExists(zweite)) << "made with its first remark";
        EXPECT_EQ(a.Anzahl(), 0);
        a.Eintragen(daProdukte, 1, QStringLiteral("Zerbrechlich"), QStringLiteral("P-1"));
        EXPECT_TRUE(db.tableExists(zweite));
        EXPECT_EQ(a.Anzahl(), 1);
    }
    // The closed block has destroyed the object, and its table went with it.
    EXPECT_FALSE(db.tableExists(zweite));
    {
        DocumentRemarks b(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID"));
        b.TabelleBenennen(zweite);
        // Asking for the count is allowed before the first remark has made the table, and gives 0.
        EXPECT_EQ(b.Anzahl(), 0);
    }
    // A table dropped by someone else meanwhile is no fault at the end.
    {
        DocumentRemarks c(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID"));
        c.TabelleBenennen(erste);
        c.Tabelle()->deleteTable();
    }
    EXPECT_FALSE(db.tableExists(erste));
}

TEST_F(Kopfregeln, RemarksOfAStoredDocumentNeverPopUp)
{
    kopf(0, 50, QStringLiteral("AN-50"));
    position(0, 50, 60, 1, 0, P, 1);
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 50, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Anmerkungen().Anzahl(), 2) << "customer and product";
    // Both rows exist, yet neither counts as new, so the same call that opens a window for a new
    // document does nothing here.
    m->Anmerkungen().NeueHinweiseAnzeigen();
    EXPECT_TRUE(fenstertexte.isEmpty());
    // The document is part of the table's name, here AN50 for quote 50, which keeps the remarks of
    // different documents apart.
    EXPECT_EQ(m->Anmerkungen().TabellenName(), QStringLiteral("KontaktUndProduktAnmerkungenAN50"));
}

TEST_F(Kopfregeln, AProductsRemarkIsOneRowInTheOrderOfItsFirstPositionWithItsLastNumber)
{
    sql("update BAS_PRODUCTS set NOTES = '  Kühl lagern  ' where ID = 2");
    kopf(0, 51, QStringLiteral("AN-51"));
    struct Zeile
    {
        // A product of 0 marks the text row: the insert below then writes position type 1 instead
        // of 0.
        int id, produkt;
        const char *nummer;
    };
    // P, a text row, Q, P once more under another number, Q again.
    const Zeile zeilen[] = {{70, P, "P-alt"}, {71, 0, ""}, {72, Q, "Q-1"}, {73, P, "P-neu"}, {74, Q, "Q-1"}};
    int platz = 0;
    for (const Zeile &z : zeilen)
        sql(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, INPUTAMOUNT, "
                           "POSNO_USER_EDITED) values (%1, 51, %2, '%2', %3, %4, '%5', 1, 1, 0)")
                .arg(z.id).arg(++platz).arg(z.produkt ? 0 : 1).arg(z.produkt).arg(QLatin1String(z.nummer)));
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 51, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    ASSERT_TRUE(m);
    memtable::MemTable &t = *m->Anmerkungen().Tabelle();
    QStringList gelesen;
    for (t.first(); !t.eof(); t.next())
        gelesen << QStringLiteral("%1 %2 %3 | %4")
                       .arg(t.field(QStringLiteral("DATA_KIND")).asInteger())
                       .arg(t.field(QStringLiteral("ID")).asInteger())
                       .arg(t.field(QStringLiteral("LABEL")).asString(), t.field(QStringLiteral("NOTES")).asString());
    // Prints the rows when the count is wrong. The assertion after it only protects the indexing,
    // so surplus rows still let the remaining checks run.
    EXPECT_EQ(gelesen.size(), 3) << gelesen.join(u'\n').toStdString();
    ASSERT_GE(gelesen.size(), 3);
    EXPECT_TRUE(gelesen[0].startsWith(QStringLiteral("%1 %2 ").arg(int(daKunden)).arg(K))) << gelesen[0].toStdString();
    EXPECT_TRUE(gelesen[1].startsWith(QStringLiteral("%1 %2 ").arg(int(daProdukte)).arg(P))) << gelesen[1].toStdString();
    // P stands in positions 1 and 4. Its row keeps the place of position 1, ahead of Q in position
    // 3, but carries the number of position 4, "P-neu" and not "P-alt".
    EXPECT_TRUE(gelesen[1].endsWith(QStringLiteral("Nr. P-neu: | Zerbrechlich"))) << gelesen[1].toStdString();
    EXPECT_TRUE(gelesen[2].startsWith(QStringLiteral("%1 %2 ").arg(int(daProdukte)).arg(Q))) << gelesen[2].toStdString();
    EXPECT_TRUE(gelesen[2].endsWith(QStringLiteral("Nr. Q-1: | Kühl lagern"))) << gelesen[2].toStdString();
}

TEST_F(Kopfregeln, TheNotesOfFiveHundredProductsAreReadInOneListEach)
{
    kopf(0, 52, QStringLiteral("AN-52"));
    // One block on the server instead of a thousand single inserts. The loop gives products 100 to
    // 599 and positions 3000 to 3499, numbered 1 to 500, each with a product and a note of its
    // own.
    sql("execute block as declare i integer = 0; begin while (i < 500) do begin "
        "insert into BAS_PRODUCTS (ID, PRODUCTNO, BRIEF_DESCRIPTION_L01, VATCODE, PRODUCTTYPE, NOTES) values (100 + :i, 'M-' || :i, 'M', 1, 1, 'Notiz ' || :i); "
        "insert into MOV_OFFERS_POSITIONS (ID, OFFERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, INPUTAMOUNT, POSNO_USER_EDITED) "
        "values (3000 + :i, 52, 1 + :i, 1 + :i, 0, 100 + :i, 'M-' || :i, 1, 1, 0); i = i + 1; end end");
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 52, nullptr, 1, false, false), 0);
    PositionDocumentModule *m = modul(r, 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->Anmerkungen().Anzahl(), 501) << "the customer and every product";
    // 599 is the last product, 100 + 499, so a list cut off at its end would be noticed.
    EXPECT_TRUE(m->Anmerkungen().SindAnmerkungenZuProduktVorhanden(599));
}

} // namespace
