// The head table of a document print: the head row with its origins, labels, currencies, the
// computed amounts, related documents, VAT exemption texts and the captured parties.
#include "DruckFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentTextVariables.h"
#include "platform/db/FbConnection.h"
#include "reporting/documents/ZahlungsAbfragen.h"

using namespace ferolt::reporting;

namespace {

// Adds two row builders and a short call to the shared print fixture. All tests fill the one
// inherited `tabelle`, so a second call within a test must replace both the columns and the row of
// the first; several tests depend on that.
class Kopfdaten : public DruckTest
{
protected:
    // The database ID of the invoice numbered RE-40002. Some statements further down write this ID
    // as a plain 2 in their SQL, so the two have to change together.
    static constexpr int RE40002 = 2;

    // A fixture invoice with the totals given, in the test's transaction.
    void rechnung(int id, const QString &werte)
    {
        // `werte` is pasted in as raw SQL and must supply fourteen values in the column order from
        // CURRENCY to VAT1_AMOUNT_GROSS_LC. `%1` occurs twice and the first `arg` fills both
        // places, so ID 900 gets the number RE-9900. CONTACTID 5 and the name are fixed for all
        // these invoices.
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, CONTACTID, NAME1, CURRENCY, EXCHANGERATE, "
                           "CANCELLED, PAYMENT_STATE, TOTALNET_LC, TOTALNET_FC, TOTALDISCOUNT_AMOUNT_NET_LC, "
                           "TOTALDISCOUNT_AMOUNT_NET_FC, TOTALGROSS_LC, TOTALGROSS_FC, TOTALGROSS_REDUCED_LC, "
                           "TOTALGROSS_REDUCED_FC, VAT1_AMOUNT_NET_LC, VAT1_AMOUNT_GROSS_LC) values (%1, 'RE-9%1', "
                           "'2026-03-01', 5, 'Nordlicht Medien KG', %2)")
                .arg(id)
                .arg(werte));
    }
    // Books an amount against an invoice; CREDITID stays 0 because the row belongs to no credit
    // note. `art` goes into AMOUNT_TYPE: the amounts test uses 8 for a customer credit, 6 for a
    // deposit and 1 for a cash discount.
    void zahlung(int id, int rechnung, int art, double betrag)
    {
        sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
                           "values (%1, '2026-03-05', %2, %3, %4, 0)")
                .arg(id)
                .arg(art)
                .arg(betrag)
                .arg(rechnung));
    }
    // Returns the status of the fill: 0 when the table was filled, 255 for a kind it does not
    // know. Callers assert on 0 first, since the field checks mean nothing after a failed fill.
    std::uint8_t kopf(TVorgangsdruck &d, bool proforma = false) { return d.HauptdatenZuVorgangHolen(&tabelle, proforma); }
};

TEST_F(Kopfdaten, TheInvoiceGivesOneRowWithOriginsLabelsCurrenciesAndAmounts)
{
    // The first argument of `druck` is the document kind, the second the ID of the head row. The
    // kinds used in these tests are 0 quote, 1 order, 3 invoice, 4 credit note and 5 dunning
    // letter.
    auto d = druck(3, RE40002);
    ASSERT_EQ(kopf(*d), 0);
    EXPECT_EQ(tabelle.recordCount(), 1);
    EXPECT_EQ(feld(tabelle, "INVOICENO").toString(), "RE-40002");
    EXPECT_EQ(origin(tabelle, "INVOICENO"), "MOV_INVOICES.INVOICENO");
    EXPECT_EQ(origin(tabelle, "PROCESS_STATE_INVOICES"), "PROCESS_DETAILS.PROCESS_STATE_INVOICES");
    EXPECT_EQ(origin(tabelle, "RELATED_OFFERNO"), "SP_INSTANCECHAINS_POSITIONS_UNF.RELATED_OFFERNO");
    for (int n = 1; n <= 10; ++n) {
        // The language slot is padded to two digits, giving L01 to L09 and then L10. Without the
        // padding the names for 1 to 9 would not match the columns.
        const QString name = QStringLiteral("INVOICE_CATEGORY_LABEL_L%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_TRUE(hatFeld(tabelle, name)) << name.toStdString();
        EXPECT_EQ(origin(tabelle, name), QStringLiteral("SUP_INVOICE_CATEGORIES.LABEL_L%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    EXPECT_FALSE(hatFeld(tabelle, "INVOICE_STATE_LABEL_L01")); // invoices have no state labels
    EXPECT_EQ(feld(tabelle, "CURRENCY_FOREIGN_CURRENCY").toString(), "€");
    EXPECT_EQ(feld(tabelle, "CURRENCY_FOREIGN_CURRENCY_CODE").toString(), "EUR");
    EXPECT_EQ(feld(tabelle, "CURRENCY_LOCAL_CURRENCY").toString(), "€");
    EXPECT_EQ(feld(tabelle, "CURRENCY_LOCAL_CURRENCY_CODE").toString(), "EUR");
    EXPECT_EQ(origin(tabelle, "CURRENCY_LOCAL_CURRENCY_CODE"), "SUP_CURRENCIES.LOCAL_CURRENCY_CODE");
    EXPECT_EQ(feld(tabelle, "Vorgangsart").toInt(), 3);
    EXPECT_EQ(origin(tabelle, "Vorgangsart"), "");
    // The two amounts fit together: net 324.50 plus the VAT of 61.66 checked below gives 386.16,
    // so nothing is booked against this invoice and it has no discount.
    EXPECT_DOUBLE_EQ(feld(tabelle, "OPEN_TOTALGROSS_REDUCED_LC").toDouble(), 386.16);
    EXPECT_DOUBLE_EQ(feld(tabelle, "TOTALNET_BEFORE_DISCOUNT_LC").toDouble(), 324.50);
    // These amounts are worked out during the fill, partly from payment positions, yet their
    // origin names the head table, as if they were columns of MOV_INVOICES.
    for (const char *f : {"CUSTOMER_CREDIT_LC", "CUSTOMER_CREDIT_FC", "DEPOSIT_LC", "DEPOSIT_FC", "OPEN_TOTALGROSS_REDUCED_FC",
                          "TOTALNET_BEFORE_DISCOUNT_FC"})
        EXPECT_EQ(origin(tabelle, f), QStringLiteral("MOV_INVOICES.") + QLatin1String(f));
    EXPECT_DOUBLE_EQ(feld(tabelle, "VAT1_AMOUNT_NET_LC").toDouble(), 61.66);
    // The field order is the table's: the head's columns come first.
    EXPECT_EQ(tabelle.fieldByIndex(0).name(), "ID");
    // What the other fills and the template choice need is captured.
    EXPECT_EQ(d->vdKontakt.GemeinsameKontaktdaten.ID, 5);
    EXPECT_EQ(d->vdKontakt.GemeinsameKontaktdaten.NachnameFirmenname, "Nordlicht Medien KG");
    EXPECT_EQ(d->vdAktuelleZahlungsbedingugID, 1);
    EXPECT_EQ(d->vdAktuelleLieferbedingungID, 1);
    EXPECT_EQ(d->vdSachbearbeiter->bnID, -102);

    // The same object fills the table again, now as a pro forma print. An invoice and a credit
    // note then show dashes in place of their number, while a quote keeps its own.
    ASSERT_EQ(kopf(*d, true), 0);
    EXPECT_EQ(feld(tabelle, "INVOICENO").toString(), "-----");
    auto angebot = druck(0, 1);
    ASSERT_EQ(kopf(*angebot, true), 0);
    EXPECT_EQ(feld(tabelle, "OFFERNO").toString(), "AN-10001");
    // Credits and deposits belong to invoices only.
    for (const char *f : {"CUSTOMER_CREDIT_LC", "CUSTOMER_CREDIT_FC", "DEPOSIT_LC", "DEPOSIT_FC"})
        EXPECT_EQ(feld(tabelle, f).toDouble(), 0.0) << f;
    EXPECT_DOUBLE_EQ(feld(tabelle, "TOTALNET_BEFORE_DISCOUNT_LC").toDouble(), 606.00);
    sql("insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CONTACTID, NAME1, CONTACT_KIND) values (900, 'GU-9', '2026-03-01', 5, 'N', 7)");
    auto gutschrift = druck(4, 900);
    ASSERT_EQ(kopf(*gutschrift, true), 0);
    EXPECT_EQ(feld(tabelle, "CREDITNO").toString(), "-----");
    EXPECT_EQ(gutschrift->vdKontakt.GemeinsameKontaktdaten.Kontaktart, kaGeschaeftlich); // any other kind is business
}

// One row of the amounts test: the stored figures, the bookings made against them and the fields
// to check. Fields missing from `erwartet` are not compared, so a case lists just the amounts it
// is about.
struct Betragsfall
{
    const char *name;
    const char *werte; // CURRENCY .. VAT1_AMOUNT_GROSS_LC of the fixture invoice
    // Booked as payment positions in local currency. Zero means that no position is inserted, not
    // one with the amount 0.
    double gutschrift, anzahlung;
    bool storniert;
    std::vector<std::pair<const char *, double>> erwartet;
};

// A credit note's open amount is its reduced gross less what was booked against it.
TEST_F(Kopfdaten, TheCreditNotesOpenAmountIsAfterItsBookings)
{
    sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CONTACTID, NAME1, CURRENCY, EXCHANGERATE, TOTALGROSS_REDUCED_LC, "
                       "TOTALGROSS_REDUCED_FC) values (950, 'GU-950', 5, 'Nordlicht Medien KG', 1, 1, 119, 119)"));
    // The mirror image of `zahlung`: INVOICEID is 0 and CREDITID names the credit note. The open
    // amount is 119 - 19 = 100, the same in both currencies because the rate is 1.
    sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
                       "values (9501, '2026-03-05', 1, 19, 0, 950)"));
    auto d = druck(4, 950);
    ASSERT_EQ(kopf(*d), 0);
    EXPECT_NEAR(feld(tabelle, "OPEN_TOTALGROSS_REDUCED_LC").toDouble(), 100, 1e-9);
    EXPECT_NEAR(feld(tabelle, "OPEN_TOTALGROSS_REDUCED_FC").toDouble(), 100, 1e-9);
}

// Each case gets its own invoice and a cash discount of 5 on top of its listed bookings, so every
// expected open amount already has that 5 taken off.
TEST_F(Kopfdaten, TheComputedAmountsFollowTheInvoicesFigures)
{
    // First case: 119 - 20 - 100 - 5 = -6, and the open amount stops at 0. Foreign currency: 119 -
    // 10 - 5 = 104, times 1.1 is 114.40; net before discount is 100 + 10 = 110. Odd cents: 103.93
    // * 1.1 = 114.323, shown as 114.32. Credits, deposits and discounts are expected with a minus
    // sign. Cancelled: 119 - 19 - 5 = 95 turns into -95 and the discount into +10, while the
    // deposit stays at -19; VAT of 19.004 is rounded to cents as -19.
    const std::vector<Betragsfall> faelle = {
        {"credit and deposit exceed the gross", "1, 1, 0, 10, 100, 100, 0, 0, 119, 119, 119, 119, 19, 100", 20, 100, false,
         {{"OPEN_TOTALGROSS_REDUCED_LC", 0}, {"OPEN_TOTALGROSS_REDUCED_FC", 0}, {"CUSTOMER_CREDIT_LC", -20},
          {"CUSTOMER_CREDIT_FC", -20}, {"DEPOSIT_LC", -100}, {"DEPOSIT_FC", -100}}},
        {"foreign currency", "2, 1.1, 0, 10, 100, 110, 10, 11, 119, 130.9, 119, 130.9, 19, 100", 10, 0, false,
         {{"OPEN_TOTALGROSS_REDUCED_LC", 104}, {"OPEN_TOTALGROSS_REDUCED_FC", 114.4}, {"CUSTOMER_CREDIT_FC", -11},
          {"TOTALNET_BEFORE_DISCOUNT_LC", 110}, {"TOTALNET_BEFORE_DISCOUNT_FC", 121}, {"TOTALDISCOUNT_AMOUNT_NET_FC", -11}}},
        // Odd cents through the rate: the foreign open amount is rounded to cents.
        {"foreign currency, odd cents", "2, 1.1, 0, 10, 100, 110, 10, 11, 119, 130.9, 119, 130.9, 19, 100", 10.07, 0, false,
         {{"OPEN_TOTALGROSS_REDUCED_LC", 103.93}, {"OPEN_TOTALGROSS_REDUCED_FC", 114.32}}},
        {"cancelled", "1, 1, -1, 10, 100, 100, 10, 10, 119, 119, 119, 119, 19.004, 100", 0, 19, true,
         {{"TOTALNET_LC", -100}, {"TOTALGROSS_LC", -119}, {"TOTALGROSS_REDUCED_LC", -119}, {"TOTALDISCOUNT_AMOUNT_NET_LC", 10},
          {"VAT1_AMOUNT_NET_LC", -19}, {"VAT1_AMOUNT_GROSS_LC", -100}, {"DEPOSIT_LC", -19},
          {"OPEN_TOTALGROSS_REDUCED_LC", -95}, {"TOTALNET_BEFORE_DISCOUNT_LC", -110}}},
    };
    // Counts up per case, as all invoices live in the same transaction. Payment IDs are the
    // invoice ID times ten plus 1 to 3, for example 9001 to 9003 and then 9011 to 9013, so they
    // cannot collide.
    int id = 900;
    for (const Betragsfall &f : faelle) {
        SCOPED_TRACE(f.name);
        rechnung(id, QLatin1String(f.werte));
        if (f.gutschrift)
            zahlung(id * 10 + 1, id, 8, f.gutschrift);
        if (f.anzahlung)
            zahlung(id * 10 + 2, id, 6, f.anzahlung);
        // A cash discount is no credit and no deposit, but the open amount is after it, as
        // "Zahlungen verwalten" shows it.
        zahlung(id * 10 + 3, id, 1, 5);
        auto d = druck(3, id);
        ASSERT_EQ(kopf(*d), 0);
        // The tolerance absorbs binary floating point error but is far below a cent, so an
        // unrounded 114.323 would still fail against 114.32.
        for (const auto &[name, wert] : f.erwartet)
            EXPECT_NEAR(feld(tabelle, name).toDouble(), wert, 1e-9) << name;
        ++id;
    }
}

// The two cases differ in the shape of the table. State 0 keeps the label columns and fills them
// with a fixed text; a value without a matching state drops the columns altogether. Templates
// therefore cannot count on the state fields being there.
TEST_F(Kopfdaten, StatesOfAQuoteReadNoInformationForZeroAndNothingForAnUnknownValue)
{
    auto d = druck(0, 1);
    sql("update MOV_OFFERS set OFFER_STATE = 0 where ID = 1");
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(feld(tabelle, QStringLiteral("OFFER_STATE_LABEL_L%1").arg(n, 2, 10, QLatin1Char('0'))).toString(),
                  "(keine Angabe)");
    EXPECT_EQ(origin(tabelle, "OFFER_STATE_LABEL_L03"), "SUP_OFFER_STATES.LABEL_L03");
    EXPECT_TRUE(hatFeld(tabelle, "OFFER_STATE_DURATION"));
    sql("update MOV_OFFERS set OFFER_STATE = 4711 where ID = 1");
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    // These columns existed after the fill above, so their absence also shows that the second fill
    // rebuilt the field list. The category labels are looked up separately and remain.
    EXPECT_FALSE(hatFeld(tabelle, "OFFER_STATE_LABEL_L01"));
    EXPECT_FALSE(hatFeld(tabelle, "OFFER_STATE_DURATION"));
    EXPECT_TRUE(hatFeld(tabelle, "OFFER_CATEGORY_LABEL_L01"));
}

TEST_F(Kopfdaten, AnOrderFromTwoQuotesNamesBothWithNumberAndDateWords)
{
    sql("insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, CONTACTID, NAME1) values (902, 'AN-19002', '2026-03-02', 1, 'Müller')");
    // The expected texts contain the date of quote 1, so it is set here and does not depend on the
    // fixture's data.
    sql("update MOV_OFFERS set OFFER_DATE = '2026-03-01' where ID = 1");
    sql("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, CONTACTID, NAME1) values (900, 'AU-19000', '2026-03-03', 1, 'Müller')");
    // Builds one chain per quote, and both chains end in order 900. The key `k` serves as ID of
    // the chain, the order position and the chain link; `k - 900` gives the positions 1 and 2.
    for (int k : {901, 902}) {
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID) values (%1)").arg(k));
        sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, INSTANCECHAIN_ID) values (%1, 900, %2, %1)")
                .arg(k)
                .arg(k - 900));
        // Source type 0 is a quote and target type 1 an order, the same numbers as the document
        // kinds. Chain 901 starts at quote 1, chain 902 at quote 902.
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS_POSITIONS (ID, INSTANCECHAIN_ID, SOURCE_INSTANCE_TYPE, "
                           "SOURCE_INSTANCE_ID, TARGET_INSTANCE_TYPE, TARGET_INSTANCE_ID) values (%1, %1, 0, %2, 1, 900)")
                .arg(k)
                .arg(k == 901 ? 1 : 902));
    }
    auto d = druck(1, 900);
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    EXPECT_EQ(feld(tabelle, "RELATED_OFFERNO").toString(), "AN-10001, AN-19002");
    EXPECT_EQ(feld(tabelle, "RELATED_OFFER_DATE").toString(), "01.03.2026, 02.03.2026");
    // Every entry brings its own leading space and the entries are joined with a comma and a
    // space, hence the two spaces in the middle. The words change with the language, but the date
    // format does not.
    EXPECT_EQ(feld(tabelle, "RELATED_OFFERNO_WITH_DATE_L01").toString(),
              " Nr. AN-10001 vom 01.03.2026,  Nr. AN-19002 vom 02.03.2026");
    EXPECT_EQ(feld(tabelle, "RELATED_OFFERNO_WITH_DATE_L02").toString(),
              " No. AN-10001 from 01.03.2026,  No. AN-19002 from 02.03.2026");
    EXPECT_EQ(feld(tabelle, "RELATED_INVOICENO").toString(), "");
    EXPECT_FALSE(hatFeld(tabelle, "RELATED_OFFERNO_WITH_DATE_L09"));
    EXPECT_EQ(origin(tabelle, "RELATED_PRICEINQUIRNO_WITH_DATE_L08"),
              "SP_INSTANCECHAINS_POSITIONS_UNF.RELATED_PRICEINQUIRNO_WITH_DATE_L08");
}

// Replaces "{Kontakt: Nummer}" in plain stored text by the number of the head's contact.
class KontaktNummerVariablen : public ferolt::documents::DocumentTextVariables
{
public:
    void resetMissing() override {}
    // Has to run before `replace`, which inserts the number kept here. The contact is taken from
    // the head row handed in, so the result depends on the document being printed.
    bool headValues(db::DataSet &head, ferolt::documents::TVorgangsArt) override
    {
        nummer = FeldwertLesen(nullptr, QStringLiteral("CONTACTNO"), QStringLiteral("BAS_CONTACTS"),
                               QStringLiteral("ID = %1").arg(head.field(QStringLiteral("CONTACTID")).asInteger()));
        return true;
    }
    bool positionValues(db::DataSet &, ferolt::documents::TVorgangsArt) override { return false; }
    std::optional<QByteArray> replace(const QByteArray &text, int language) override
    {
        // Noted before the search for the placeholder, so the list records every call in order,
        // including those for texts that need no replacement.
        sprachen << language;
        QString t = QString::fromUtf8(text);
        if (!t.contains(QLatin1String("{Kontakt: Nummer}")))
            return std::nullopt;
        return t.replace(QLatin1String("{Kontakt: Nummer}"), nummer).toUtf8();
    }
    void showMissing(ferolt::documents::TVorgangsArt, const QString &) override {}
    QString nummer;
    QList<int> sprachen;
};

// The second connection keeps an uncommitted change on the reason's row. Firebird lets others read
// the last committed version meanwhile, but a write to that row would run into the lock. The fill
// can thus succeed only if it converts the texts without writing them back.
TEST_F(Kopfdaten, AVatExemptionTextIsConvertedInMemoryWhileAnotherConnectionEditsTheReason)
{
    db::FbConnection &c = firma->dm->IB_ConnectionMain;
    QStringList texte;
    for (int n = 1; n <= 10; ++n)
        texte << QStringLiteral("LEADIN_TEXT_L%1 = 'Steuerfrei für {Kontakt: Nummer}'").arg(n, 2, 10, QLatin1Char('0'));
    {
        // A transaction of its own, committed at once: the second connection could not see or lock
        // the row while it was uncommitted.
        db::FbTransaction t(&c);
        t.start();
        c.executeImmediate("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01) values (900, 'Ausfuhr')", &t);
        c.executeImmediate(QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set %1 where ID = 900").arg(texte.join(", ")), &t);
        t.commit();
    }
    // The list was loaded before reason 900 existed and has to be read again to contain it.
    ferolt::lookups::LookupLists::current()->ksdUmsatzSteuerBefreiung.reload(nullptr);
    auto variablen = std::make_shared<KontaktNummerVariablen>();
    auto vorher = ferolt::documents::setDocumentTextVariables(variablen);

    db::FbConnection zweite;
    zweite.attach(c.params());
    db::FbTransaction halter(&zweite);
    halter.start();
    zweite.executeImmediate("update SUP_VAT_EXEMPTION_REASONS set LABEL_L01 = 'gesperrt' where ID = 900", &halter);

    sql("update MOV_INVOICES set VATEXEMPTIONID = 900 where ID = 2");
    auto d = druck(3, RE40002);
    // The result is kept and checked later. A failing ASSERT leaves the test at once, so the lock,
    // the second connection and the replaced text variables are cleared up first.
    const std::uint8_t ergebnis = d->HauptdatenZuVorgangHolen(&tabelle, false);
    halter.rollback();
    zweite.detach();
    ferolt::documents::setDocumentTextVariables(vorher);

    ASSERT_EQ(ergebnis, 0);
    for (int n = 1; n <= 10; ++n) {
        const QString name = QStringLiteral("VAT_EXEMPTION_LEADIN_TEXT_L%1").arg(n, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(QString::fromUtf8(feld(tabelle, name).toByteArray()), "Steuerfrei für K-10005") << name.toStdString();
        EXPECT_EQ(origin(tabelle, name), QStringLiteral("SUP_VAT_EXEMPTION_REASONS.LEADIN_TEXT_L%1").arg(n, 2, 10, QLatin1Char('0')));
    }
    // Slots 9 and 10 resolve in German.
    EXPECT_EQ(variablen->sprachen, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 1}));
    // The stored text still holds its placeholder; the converted text went into the print table
    // alone.
    EXPECT_EQ(FeldwertLesen(nullptr, "LEADIN_TEXT_L04", "SUP_VAT_EXEMPTION_REASONS", "ID = 900"), "Steuerfrei für {Kontakt: Nummer}");
    // The reason was committed outside the test's transaction, so it is deleted explicitly, and
    // the reload takes it out of the shared list as well.
    c.executeImmediate("delete from SUP_VAT_EXEMPTION_REASONS where ID = 900");
    ferolt::lookups::LookupLists::current()->ksdUmsatzSteuerBefreiung.reload(nullptr);
}

// Two other dunning letters of the invoice, with fees.
class ZweiMahnungen : public ZahlungsAbfragen
{
public:
    // Keeps a reference without owning it, so the standard queries must outlive this object. Two
    // of the calls are passed straight on to them; the list of other letters is the one answer
    // replaced.
    explicit ZweiMahnungen(ZahlungsAbfragen &standard) : m_standard(standard) {}
    std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *t, std::int32_t id, TPreis &b) override
    {
        return m_standard.HoleOffenenBetragZuRechnung(t, id, b);
    }
    std::uint8_t HoleAndereMahnungenZuRechnung(db::FbTransaction *, std::int32_t, std::int32_t, TMahnungsEintraege &l) override
    {
        // Ignores the IDs asked for. The last two figures of an entry are the fee in local and in
        // foreign currency: 5.00 + 7.50 = 12.50 and 5.50 + 8.25 = 13.75 are the sums expected
        // below.
        l = {{1, 1, 5.00, 5.50}, {2, 2, 7.50, 8.25}};
        return 0;
    }
    std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *t, std::int32_t id, std::int32_t a,
                                                                   TPreis &b) override
    {
        return m_standard.HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(t, id, a, b);
    }

private:
    ZahlungsAbfragen &m_standard;
};

TEST_F(Kopfdaten, ADunningLetterOnAForeignInvoiceConvertsTheOpenAmountAndSumsTheOtherFees)
{
    sql("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.1 where ID = 2");
    sql("update or insert into MOV_PROCESS_INFO_INVOICES (INSTANCE_ID) values (2) matching (INSTANCE_ID)");
    // The third letter: the fees of the two before it are summed.
    sql("insert into MOV_DUNNINGS (ID, DUNNING_DATE, CONTACTID, NAME1, INVOICEID, CURRENCY, DUNNING_LEVEL) values (900, '2026-03-20', 5, 'Nordlicht', 2, 2, 3)");
    // A precondition for the conversion checked below: 386.16 * 1.1 = 424.776, which is rounded to
    // 424.78.
    ASSERT_DOUBLE_EQ(wert("select UNPAID_AMOUNT_LC from UNPAID_INVOICES where ID = 2").toDouble(), 386.16);
    auto vorher = setZahlungsAbfragen(std::make_shared<ZweiMahnungen>(zahlungsAbfragen()));

    // The invoice is filled first so that the object holds a delivery condition. Then the same
    // object is switched to the dunning letter, which shows whether values captured from the
    // previous document are reset.
    auto d = druck(3, RE40002);
    ASSERT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    ASSERT_EQ(d->vdAktuelleLieferbedingungID, 1);
    d->vdAktuelleVorgangsArt = 5;
    d->vdAktuelleVorgangsID = 900;
    const std::uint8_t ergebnis = d->HauptdatenZuVorgangHolen(&tabelle, false);
    // Put back before the assertions, because a failing ASSERT would otherwise leave the fixed fee
    // list in place for later tests.
    setZahlungsAbfragen(vorher);
    ASSERT_EQ(ergebnis, 0);
    EXPECT_DOUBLE_EQ(feld(tabelle, "UNPAID_GROSS_LC").toDouble(), 386.16);
    EXPECT_DOUBLE_EQ(feld(tabelle, "UNPAID_GROSS_FC").toDouble(), 424.78);
    EXPECT_DOUBLE_EQ(feld(tabelle, "PREVIOUS_DUNNING_FEES_LC").toDouble(), 12.50);
    EXPECT_DOUBLE_EQ(feld(tabelle, "PREVIOUS_DUNNING_FEES_FC").toDouble(), 13.75);
    EXPECT_EQ(origin(tabelle, "UNPAID_GROSS_FC"), "MOV_DUNNINGS.UNPAID_GROSS_FC");
    EXPECT_EQ(feld(tabelle, "CURRENCY_FOREIGN_CURRENCY_CODE").toString(), "USD");
    EXPECT_FALSE(hatFeld(tabelle, "OPEN_TOTALGROSS_REDUCED_LC"));
    // The dunning letter has no delivery condition: the invoice's must not stay.
    EXPECT_EQ(d->vdAktuelleLieferbedingungID, 0);
    EXPECT_EQ(d->vdKontakt.GemeinsameKontaktdaten.NachnameFirmenname, "Nordlicht");
}

TEST_F(Kopfdaten, AnUnknownKindLeavesTheTableAndAMissingHeadGivesOneRowOfNulls)
{
    // A table with a single made-up field makes any interference visible: after the refused fill
    // it must still be open and have exactly this field.
    tabelle.addFieldDef("X", db::FieldType::Integer);
    tabelle.open();
    auto d = druck(9, 1);
    EXPECT_EQ(d->HauptdatenZuVorgangHolen(&tabelle, false), 255);
    EXPECT_TRUE(tabelle.isOpen());
    EXPECT_EQ(tabelle.fieldCount(), 1);

    // No invoice has this ID, yet the fill reports success. The row keeps the usual columns with
    // null values, the document kind is still set, and the computed open amount reads as 0, so a
    // print can go on without a head record.
    auto fehlt = druck(3, 99999);
    ASSERT_EQ(fehlt->HauptdatenZuVorgangHolen(&tabelle, false), 0);
    EXPECT_EQ(tabelle.recordCount(), 1);
    EXPECT_TRUE(tabelle.field("INVOICENO").isNull());
    EXPECT_EQ(feld(tabelle, "Vorgangsart").toInt(), 3);
    EXPECT_DOUBLE_EQ(feld(tabelle, "OPEN_TOTALGROSS_REDUCED_LC").toDouble(), 0);
}

} // namespace
