// The list print data: evaluation tables with completed days and months, list tables with the
// finance figures of a bank account, inventory data and dunning names, and the run's texts.

#include "ListenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "reporting/documents/ZahlungsAbfragen.h"
#include "reporting/lists/uUN_Listendruck.h"
#include "reporting/uUN_Vorschauvorgang.h"
#include "ui/grids/uUN_Tabellenfilter.h"

using namespace ferolt::reporting;

namespace {

// A cursor of constant rows: "select ... from RDB$DATABASE union all ...".
QString zeilen(const QStringList &selects)
{
    // Each entry of selects is a bare column list that becomes one row. A union takes its column
    // names from the first select, so only the first entry needs "as" aliases; later ones may give
    // just the casts, in the same order and with matching types.
    QStringList teile;
    for (const QString &s : selects)
        teile << QStringLiteral("select %1 from RDB$DATABASE").arg(s);
    // A condition that a caller appends to the joined text binds to the last select only. With a
    // single row, " where 1 = 0" therefore empties the whole cursor; with two rows the first would
    // remain.
    return teile.join(QStringLiteral(" union all "));
}

// The markers are filled by chained arg calls, and each call takes the lowest numbers still open.
// arg(5).arg("Mai", "Mai").arg(250.5) puts 5 into the month number, both texts into the long and
// short name, and 250.5 into REVENUE.
const QString MonatsSpalten = QStringLiteral(
    "cast(%1 as integer) as INVOICE_MONTH_NUMBER, cast('%2' as varchar(30)) as INVOICE_MONTH_LONG, "
    "cast('%3' as varchar(10)) as INVOICE_MONTH_SHORT, cast(%4 as double precision) as REVENUE");

// The tests here choose a path through the list print by data kind and evaluation kind, feed it
// constant rows, and read the result from the fixture's tabelle. A return value of 0 means the
// table was filled.
class Listendruck : public ListenTest
{
protected:
    // The two kinds must be set before data is taken over, as the tests get different completion,
    // index and fields from the same kind of cursor depending on them. The object lives on the
    // fixture's transaction and is released at the end of the test body, before TearDown runs.
    std::unique_ptr<TListendruck> druck(TAuswertungsDatenArt datenArt, TAuswertungsArt art)
    {
        auto d = std::make_unique<TListendruck>(trans.get(), nullptr);
        d->ldAktuelleAuswertungsDatenArt = datenArt;
        d->ldAktuelleAuswertungsArt = art;
        return d;
    }
    // The cursor is destroyed when this helper returns, so whatever a test reads afterwards has
    // been copied into tabelle. The append flag follows from the records: no records passes false.
    // The name VIE_REVENUE shows up again in the origins of the fields.
    std::uint8_t auswertung(TListendruck &d, const QString &select, const TDataSetRecords &anhaengen = {})
    {
        auto q = abfrage(select);
        return d.MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(q.get(), &tabelle, QStringLiteral("VIE_REVENUE"),
                                                                             !anhaengen.isEmpty(), anhaengen);
    }
};

// Without any row in the cursor the month overview must still deliver a full year. The month names
// asserted below cannot come from the query, whose only row would have carried "x", so the
// completion supplies them itself.
TEST_F(Listendruck, LeereMonatsuebersichtHatZwoelfMonateOhneUmsatz)
{
    auto d = druck(adaUmsatz, aaMonatsuebersicht);
    // The 0 in arg(1, 0) is a field width and not a second value: it fills the month number alone,
    // and the last arg(1) fills REVENUE. The false condition leaves a cursor that has its columns
    // but no rows.
    ASSERT_EQ(auswertung(*d, zeilen({MonatsSpalten.arg(1, 0).arg("x", "x").arg(1)}) + QStringLiteral(" where 1 = 0")), 0);
    EXPECT_EQ(tabelle.recordCount(), 12);
    EXPECT_EQ(spalte(tabelle, QStringLiteral("INVOICE_MONTH_NUMBER")),
              (QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("INVOICE_MONTH_LONG")).toString(), QStringLiteral("Januar"));
    EXPECT_EQ(feld(tabelle, QStringLiteral("INVOICE_MONTH_SHORT")).toString(), QStringLiteral("Jan"));
    // Months that were added carry Null in REVENUE, not 0, so a template can tell them from a
    // month with a figure.
    for (const QVariant &u : spalte(tabelle, QStringLiteral("REVENUE")))
        EXPECT_TRUE(u.isNull());
    EXPECT_EQ(origin(tabelle, QStringLiteral("INVOICE_MONTH_NUMBER")), QStringLiteral("VIE_REVENUE.INVOICE_MONTH_NUMBER"));
}

// May is given before March on purpose. The twelve rows have to come out in month order through
// the index, whatever the order of the cursor, and the ten missing months are put in between.
TEST_F(Listendruck, MonatsuebersichtFuelltUmZeilenInMonatsfolge)
{
    auto d = druck(adaUmsatz, aaMonatsuebersicht);
    ASSERT_EQ(auswertung(*d, zeilen({MonatsSpalten.arg(5).arg("Mai", "Mai").arg(250.5),
                                     MonatsSpalten.arg(3).arg("März", "Mär").arg(0)})),
              0);
    EXPECT_EQ(tabelle.indexName(), QStringLiteral("INDEX_MONTH_NUMBER"));
    EXPECT_EQ(tabelle.recordCount(), 12);
    const QVariantList monate = spalte(tabelle, QStringLiteral("INVOICE_MONTH_NUMBER"));
    EXPECT_EQ(monate, (QVariantList{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    const QVariantList umsatz = spalte(tabelle, QStringLiteral("REVENUE"));
    // REVENUE 0 reads as Null.
    EXPECT_TRUE(umsatz.at(2).isNull());
    // Positions count from 0, so month n is found at n - 1: March at 2, May at 4. The November
    // checked next, at 10, was not in the cursor and got its name from the completion.
    EXPECT_DOUBLE_EQ(umsatz.at(4).toDouble(), 250.5);
    EXPECT_EQ(spalte(tabelle, QStringLiteral("INVOICE_MONTH_LONG")).at(10).toString(), QStringLiteral("November"));
}

// With aaKeineAngabe no months are completed. One copied row and two accepted records give exactly
// three rows, in the order 1, 7, 8.
TEST_F(Listendruck, KennzahlenKopiertUndAngehaengt)
{
    auto d = druck(adaUmsatz, aaKeineAngabe);
    TDataSetRecords anhaengen;
    // The same amount of -5 is used for the copied row and for this record, because the two ways
    // treat it differently.
    anhaengen << TDataSetFelder{{QStringLiteral("INVOICE_MONTH_NUMBER"), 7, {}}, {QStringLiteral("REVENUE"), -5.0, {}}};
    anhaengen << TDataSetFelder{{QStringLiteral("INVOICE_MONTH_NUMBER"), 8, {}}, {QStringLiteral("REVENUE"), 12.0, {}}};
    // A record naming an unknown field is skipped whole.
    anhaengen << TDataSetFelder{{QStringLiteral("INVOICE_MONTH_NUMBER"), 9, {}}, {QStringLiteral("UNBEKANNT"), 1, {}}};
    ASSERT_EQ(auswertung(*d, zeilen({MonatsSpalten.arg(1).arg("Januar", "Jan").arg(-5)}), anhaengen), 0);
    EXPECT_EQ(spalte(tabelle, QStringLiteral("INVOICE_MONTH_NUMBER")), (QVariantList{1, 7, 8}));
    const QVariantList umsatz = spalte(tabelle, QStringLiteral("REVENUE"));
    // A copied negative value is kept, while the appended -5 of month 7 reads as Null. The
    // positive 12 of month 8 shows that appended figures as such do arrive.
    EXPECT_DOUBLE_EQ(umsatz.at(0).toDouble(), -5.0);
    EXPECT_TRUE(umsatz.at(1).isNull());
    EXPECT_DOUBLE_EQ(umsatz.at(2).toDouble(), 12.0);
}

// The day overview works as the month overview does, with ORDER_DAY_NUMBER as the key. Days 3 and
// 31 come from the cursor, the other 29 are added.
TEST_F(Listendruck, TagesuebersichtDesAuftragseingangs)
{
    auto d = druck(adaAuftragseingang, aaTagesuebersicht);
    auto q = abfrage(zeilen({QStringLiteral("cast(3 as integer) as ORDER_DAY_NUMBER, cast(9.5 as double precision) as ORDER_INFLOW"),
                             QStringLiteral("cast(31 as integer), cast(1 as double precision)")}));
    ASSERT_EQ(d->MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(q.get(), &tabelle, QStringLiteral("T"), false, {}), 0);
    EXPECT_EQ(tabelle.recordCount(), 31);
    QVariantList tage;
    for (int i = 1; i <= 31; ++i)
        tage << i;
    EXPECT_EQ(spalte(tabelle, QStringLiteral("ORDER_DAY_NUMBER")), tage);
    // Position 2 is day 3 with its copied 9.5; position 3 is day 4, which was added and has no
    // figure.
    EXPECT_DOUBLE_EQ(spalte(tabelle, QStringLiteral("ORDER_INFLOW")).at(2).toDouble(), 9.5);
    EXPECT_TRUE(spalte(tabelle, QStringLiteral("ORDER_INFLOW")).at(3).isNull());
    // An added day carries the system fields as a copied one does.
    const QVariantList bereich = spalte(tabelle, QStringLiteral("SECTION_NAME"));
    // Checked for content first, as two empty names would also be equal in the next comparison.
    EXPECT_FALSE(bereich.at(2).toString().isEmpty());
    EXPECT_EQ(bereich.at(3), bereich.at(2));
}

// The forecast starts in the month of the key date and runs for twelve months across the turn of
// the year. From 14 May 2026 that is May 2026 to April 2027.
TEST_F(Listendruck, VorschauImMai)
{
    auto d = druck(adaUmsatz, aaVorschau);
    // Set before the take-over, since the first month and its year are derived from it. The day
    // plays no part in the rows expected here.
    d->ldStichtag = QDate(2026, 5, 14);
    // The single row is the second month of the period, and its RECORD_NUMBER is Null. The
    // expected numbers show that the run assigns them itself, to copied rows as well as to added
    // ones.
    auto q = abfrage(zeilen({QStringLiteral("cast(6 as integer) as ORDER_MONTH_NUMBER, cast(2026 as integer) as ORDER_YEAR_NUMBER, "
                                            "cast('Juni' as varchar(30)) as ORDER_MONTH_LONG, cast('Jun' as varchar(10)) as "
                                            "ORDER_MONTH_SHORT, cast(80 as double precision) as REVENUE, cast(null as integer) as "
                                            "RECORD_NUMBER")}));
    ASSERT_EQ(d->MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(q.get(), &tabelle, QStringLiteral("T"), false, {}), 0);
    // The index has to put the year before the month; by month alone, January 2027 would come
    // ahead of May 2026.
    EXPECT_EQ(tabelle.indexName(), QStringLiteral("INDEX_YEAR_MONTH_NUMBER"));
    ASSERT_EQ(tabelle.recordCount(), 12);
    EXPECT_EQ(spalte(tabelle, QStringLiteral("ORDER_MONTH_NUMBER")), (QVariantList{5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 3, 4}));
    EXPECT_EQ(spalte(tabelle, QStringLiteral("ORDER_YEAR_NUMBER")),
              (QVariantList{2026, 2026, 2026, 2026, 2026, 2026, 2026, 2026, 2027, 2027, 2027, 2027}));
    // The number is the distance from the first month: May 2026 has 0, the copied June has 1,
    // December has 7, January 2027 has 8 and April has 11.
    EXPECT_EQ(spalte(tabelle, QStringLiteral("RECORD_NUMBER")), (QVariantList{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

// Filter text, mandator, section and currency are not columns of the cursor. They must stand in
// the one copied row and in the eleven added ones alike, because a template may read them from
// whichever row is current.
TEST_F(Listendruck, SystemfelderInJederZeile)
{
    auto d = druck(adaUmsatz, aaMonatsuebersicht);
    setAuswertungsFilterTextQuelle([] { return QStringLiteral("Jahr: 2026"); });
    const std::uint8_t r = auswertung(*d, zeilen({MonatsSpalten.arg(2).arg("Februar", "Feb").arg(3)}));
    // The source is global, so it is taken back before the first assertion. A failing ASSERT
    // leaves the test at once and would otherwise hand this text on to the tests that follow.
    setAuswertungsFilterTextQuelle({});
    ASSERT_EQ(r, 0);
    const QString mandant = Global()->glDatenbanken->dbAktiveDatenbank->dbDatenbankName;
    // An empty name would make the comparison in the loop pass without proving anything.
    ASSERT_FALSE(mandant.isEmpty());
    for (tabelle.first(); !tabelle.eof(); tabelle.next()) {
        EXPECT_EQ(feld(tabelle, QStringLiteral("FILTER_TEXT")).toString(), QStringLiteral("Jahr: 2026"));
        EXPECT_EQ(feld(tabelle, QStringLiteral("MANDATOR_NAME")).toString(), mandant);
        EXPECT_TRUE(feld(tabelle, QStringLiteral("SECTION_NAME")).toString().startsWith(QStringLiteral("Ferolt Warenwirtschaft")));
        EXPECT_EQ(feld(tabelle, QStringLiteral("CURRENCY_LABEL")).toString(), QStringLiteral("EUR"));
    }
    // For these fields the column in the origin differs from the field name: FILTER_TEXT points to
    // TEXT and CURRENCY_LABEL to LABEL. INVOICE_MONTH_NUMBER, in contrast, keeps its full name.
    EXPECT_EQ(origin(tabelle, QStringLiteral("FILTER_TEXT")), QStringLiteral("VIE_REVENUE.TEXT"));
    EXPECT_EQ(origin(tabelle, QStringLiteral("CURRENCY_LABEL")), QStringLiteral("VIE_REVENUE.LABEL"));
}

// The cursor has neither INVOICE_MONTH_LONG nor INVOICE_MONTH_SHORT, so the months cannot be
// completed. The call answers 253 and leaves the table closed instead of offering a partly filled
// one.
TEST_F(Listendruck, FehlendeSpalteDerErgaenzung)
{
    auto d = druck(adaUmsatz, aaMonatsuebersicht);
    auto q = abfrage(zeilen({QStringLiteral("cast(2 as integer) as INVOICE_MONTH_NUMBER, cast(1 as double precision) as REVENUE")}));
    EXPECT_EQ(d->MemtableFelderFuerAuswertungsdatenErzeugenUndDatenUebernehmen(q.get(), &tabelle, QStringLiteral("T"), false, {}),
              253);
    EXPECT_FALSE(tabelle.isOpen());
}

// ---- list tables

class TestZahlungen : public ZahlungsAbfragen
{
public:
    std::uint8_t HoleOffenenBetragZuRechnung(db::FbTransaction *, std::int32_t, TPreis &) override { return 254; }
    std::uint8_t HoleAndereMahnungenZuRechnung(db::FbTransaction *, std::int32_t, std::int32_t, TMahnungsEintraege &) override
    {
        return 254;
    }
    std::uint8_t HoleBereitsGezahltenBetragZuRechnungUndBetragsArt(db::FbTransaction *, std::int32_t, std::int32_t, TPreis &) override
    {
        return 0;
    }
    // Notes each account it is asked for, which lets a test check both the account and the number
    // of calls.
    double HoleKontoSaldoVorDatum(db::FbTransaction *, std::int32_t konto, const QDateTime &) override
    {
        konten << konto;
        return 100.0;
    }
    std::uint8_t HoleZahlungsbestandSummen(db::FbTransaction *, std::int32_t, const QDateTime &von, const QDateTime &bis,
                                           double &ein, double &aus, double &einOffen, double &ausOffen) override
    {
        zeitraum = {von, bis};
        // The third decimal place is deliberate: 100 + 50.125 - 20 gives 130.125, so the end
        // balance shows whether it is rounded to cents.
        ein = 50.125;
        aus = 20.0;
        einOffen = 1234.5;
        ausOffen = 0;
        return 0;
    }
    // Only invoice 2 has a dunning level; every other ID gives an empty name.
    QString HoleMahnstufeZuRechnung(db::FbTransaction *, std::int32_t rechnung) override
    {
        return rechnung == 2 ? QStringLiteral("1. Mahnung") : QString();
    }
    // Filled by the calls above and read by the tests after the run: the accounts in the order
    // asked, and the period of the last call for the sums.
    QList<int> konten;
    QPair<QDateTime, QDateTime> zeitraum;
};

// Runs the list tables against fixed payment figures. The payment queries are registered globally,
// so the fixture swaps them in and puts the former ones back.
class Listentabelle : public Listendruck
{
protected:
    void SetUp() override
    {
        Listendruck::SetUp();
        zahlungen = std::make_shared<TestZahlungen>();
        // The setter hands back what was registered before; it is kept for TearDown.
        vorher = setZahlungsAbfragen(zahlungen);
    }
    void TearDown() override
    {
        setZahlungsAbfragen(vorher);
        // A test may have pointed the filter at a local variable. If an ASSERT ended that test
        // early, its own reset was skipped, and the pointer would refer to an object that no
        // longer exists.
        if (TTabellenfilter *f = glTabellenfilter())
            f->tfAktuelleUebersichtsFilterKriterienZeitraum = nullptr;
        Listendruck::TearDown();
    }
    // Rows come from one of two sources: a cursor for the payment lists, or an open query for
    // inventories and open items. The tests give one of them and pass null for the other.
    std::uint8_t liste(TListendruck &d, db::DataSet *cursor, db::DataSet *query)
    {
        return d.MemtableFelderFuerListendruckdatenErzeugenUndDatenUebernehmen(cursor, query, &tabelle, QStringLiteral("LISTE"), false,
                                                                             {});
    }
    std::shared_ptr<TestZahlungen> zahlungen;
    std::shared_ptr<ZahlungsAbfragen> vorher;
};

// Without a period filter the period is the calendar year of the key date, from 1 January 0:00 to
// the last millisecond of 31 December. The 14 December set below therefore still leads to an end
// balance on the 31st.
TEST_F(Listentabelle, ZahlungslisteOhneZeitraumfilter)
{
    const int konto = wert(QStringLiteral("select ID from BAS_BANKINGACCOUNTS where LABEL = 'Geschäftskonto'")).toInt();
    ASSERT_GT(konto, 0);
    auto d = druck(adaZahlungen, aaKeineAngabe);
    d->ldStichtag = QDate(2026, 12, 14);
    // The second row names another account on purpose. The figures must be fetched once, for the
    // account of the first row, so exactly one account may have been noted afterwards.
    auto q = abfrage(zeilen({QStringLiteral("cast(%1 as integer) as BANKING_ACCOUNTID, cast(7 as integer) as AMOUNT").arg(konto),
                             QStringLiteral("cast(%1 as integer), cast(8 as integer)").arg(konto + 99)}));
    ASSERT_EQ(liste(*d, q.get(), nullptr), 0);
    ASSERT_EQ(tabelle.recordCount(), 2);
    EXPECT_EQ(zahlungen->konten, QList<int>{konto});
    EXPECT_EQ(zahlungen->zeitraum.first, QDateTime(QDate(2026, 1, 1), QTime(0, 0)));
    EXPECT_EQ(zahlungen->zeitraum.second, QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)));
    // Every row carries the figures of the first row's account.
    for (tabelle.first(); !tabelle.eof(); tabelle.next()) {
        EXPECT_EQ(feld(tabelle, QStringLiteral("STARTBALANCE_LABEL")).toString(), QStringLiteral("Anfangssaldo am 01.01.2026:"));
        EXPECT_EQ(feld(tabelle, QStringLiteral("ENDBALANCE_LABEL")).toString(), QStringLiteral("Endsaldo am 31.12.2026:"));
        EXPECT_DOUBLE_EQ(feld(tabelle, QStringLiteral("STARTBALANCE_VALUE")).toDouble(), 100.0);
        EXPECT_DOUBLE_EQ(feld(tabelle, QStringLiteral("REVENUE_VALUE")).toDouble(), 50.125);
        EXPECT_DOUBLE_EQ(feld(tabelle, QStringLiteral("EXPENDITURE_VALUE")).toDouble(), 20.0);
        // 100 + 50.125 - 20 = 130.125, rounded to 130.13. The revenue itself keeps its three
        // decimal places.
        EXPECT_DOUBLE_EQ(feld(tabelle, QStringLiteral("ENDBALANCE_VALUE")).toDouble(), 130.13);
        EXPECT_EQ(feld(tabelle, QStringLiteral("BANKINGACCOUNT_LABEL")).toString(), QStringLiteral("Geschäftskonto"));
        EXPECT_EQ(feld(tabelle, QStringLiteral("REVENUE_LABEL")).toString(), QStringLiteral("Summe Einnahmen"));
        EXPECT_EQ(feld(tabelle, QStringLiteral("EXPENDITURE_LABEL")).toString(), QStringLiteral("Summe Ausgaben"));
        // Only the start and the end of the text are compared, which leaves the way 1234.5 is
        // formatted in between open.
        EXPECT_TRUE(feld(tabelle, QStringLiteral("REVENUE_UNASSIGNED_VALUE")).toString().startsWith(QStringLiteral("(1")));
        EXPECT_TRUE(feld(tabelle, QStringLiteral("REVENUE_UNASSIGNED_VALUE")).toString().endsWith(QStringLiteral(" nicht zugeordnet)")));
    }
    EXPECT_EQ(spalte(tabelle, QStringLiteral("AMOUNT")), (QVariantList{7, 8}));
    EXPECT_EQ(origin(tabelle, QStringLiteral("BANKINGACCOUNT_LABEL")), QStringLiteral("LISTE.LABEL"));
}

// A period filter is present, but the test gives it no dates. Both balance labels then lose their
// "am ..." part, where the test above expects a date.
TEST_F(Listentabelle, ZahlungslisteMitOffenemZeitraum)
{
    TTabellenfilter *f = glTabellenfilter();
    ASSERT_TRUE(f);
    TUebersichtsFilterKriterienZeitraum z;
    z.ufkzUebersichtsArt = uaZahlungseingaenge;
    f->tfAktuelleUebersichtsFilterKriterienZeitraum = &z;
    auto d = druck(adaZahlungen, aaKeineAngabe);
    auto q = abfrage(zeilen({QStringLiteral("cast(1 as integer) as BANKING_ACCOUNTID")}));
    ASSERT_EQ(liste(*d, q.get(), nullptr), 0);
    // z is a local variable, so the global filter must let go of it before the test ends.
    f->tfAktuelleUebersichtsFilterKriterienZeitraum = nullptr;
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("STARTBALANCE_LABEL")).toString(), QStringLiteral("Anfangssaldo:"));
    EXPECT_EQ(feld(tabelle, QStringLiteral("ENDBALANCE_LABEL")).toString(), QStringLiteral("Endsaldo:"));
}

// Inventory data is copied from a query the caller keeps using. All positions must be taken over
// although the query does not stand on its first row, and its position must be the same
// afterwards.
TEST_F(Listentabelle, InventurpositionenAusDerAbfrage)
{
    auto d = druck(adaInventuren, aaInventurZaehlliste);
    auto q = abfrage(QStringLiteral("select INVENTORYID, PRODUCTNO from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1 order by ID"));
    const qint64 positionen = wert(QStringLiteral("select count(*) from MOV_INVENTORIES_POSITIONS where INVENTORYID = 1")).toLongLong();
    ASSERT_GT(positionen, 1);
    // Moves the query on, so that copying from the current row onwards would miss a position and
    // the count below would not match. The assertion before it makes sure there is a row to move
    // to.
    q->next();
    const QVariant zweite = q->field(QStringLiteral("PRODUCTNO")).value();
    ASSERT_EQ(liste(*d, nullptr, q.get()), 0);
    EXPECT_EQ(tabelle.recordCount(), positionen);
    tabelle.first();
    EXPECT_EQ(feld(tabelle, QStringLiteral("INVENTORY_LABEL")).toString(), QStringLiteral("Inventur Nr. 1"));
    EXPECT_TRUE(feld(tabelle, QStringLiteral("PURCHASE_AVAILABLE")).toBool());
    // The query is back at its row, its controls on again.
    EXPECT_EQ(q->field(QStringLiteral("PRODUCTNO")).value(), zweite);
    EXPECT_FALSE(q->controlsDisabled());
}

// The dunning name is looked up per row through the ID column. IDs 1 and 2 give an empty name and
// "1. Mahnung", as the payment queries of the fixture answer them.
TEST_F(Listentabelle, MahnstufenDerOffenenPosten)
{
    auto d = druck(adaOffenePostenListe, aaRechnungen);
    auto q = abfrage(zeilen({QStringLiteral("cast(1 as integer) as ID"), QStringLiteral("cast(2 as integer)")}));
    ASSERT_EQ(liste(*d, nullptr, q.get()), 0);
    EXPECT_EQ(spalte(tabelle, QStringLiteral("DUNNING_NAME")), (QVariantList{QString(), QStringLiteral("1. Mahnung")}));
    // The field names the dunning table as its origin and not LISTE, the name handed in for the
    // list.
    EXPECT_EQ(origin(tabelle, QStringLiteral("DUNNING_NAME")), QStringLiteral("MOV_DUNNINGS.DUNNING_NAME"));

    // Without an ID column there is nothing to look the level up by. The list is still built and
    // answers 0, only the DUNNING_NAME field is left out; INVOICEID does not take the place of ID.
    auto ohneID = abfrage(zeilen({QStringLiteral("cast(1 as integer) as INVOICEID")}));
    ASSERT_EQ(liste(*d, nullptr, ohneID.get()), 0);
    EXPECT_LT(tabelle.fieldIndex(QStringLiteral("DUNNING_NAME")), 0);
}

// ---- the run

TEST_F(Listendruck, DerLauf)
{
    // The run creates its list print data at once and passes both kinds on to it, whereas the
    // preview exists only between VorschauVorbereiten and VorschauFreigeben.
    auto lauf = std::make_unique<TListendruckVorgang>(trans.get(), adaStammdatenKunden, aaKeineAngabe, nullptr);
    EXPECT_EQ(lauf->ldvListendruck->ldAktuelleAuswertungsDatenArt, adaStammdatenKunden);
    EXPECT_FALSE(lauf->ldvVorschau);
    lauf->VorschauVorbereiten(dvaBenutzerdefiniert);
    ASSERT_TRUE(lauf->ldvVorschau);
    EXPECT_EQ(lauf->ldvVorschau->vvVorschauArt, dvaBenutzerdefiniert);
    lauf->VorschauFreigeben();
    EXPECT_FALSE(lauf->ldvVorschau);
    // Releasing again without a preview must do nothing, so callers need not keep track of whether
    // one was prepared.
    lauf->VorschauFreigeben();
    lauf.reset();

    EXPECT_EQ(TListendruckVorgang::BildeHinweistextBeiFehlendenListenDruckvorlagen(),
              QStringLiteral("Für diese Auswertung konnten keine Druckvorlagen gefunden werden!"));
    EXPECT_EQ(TListendruckVorgang::BildeHinweistextBeiFehlendenListenKopfdaten(),
              QStringLiteral("Für diese Auswertung und die angegebenen Filterkriterien konnten keine Daten gefunden werden!"));
    // Splitting at the line breaks gives three parts; the empty one in the middle is the blank
    // line between the two sentences.
    EXPECT_EQ(TListendruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage().split(QStringLiteral("\r\n")),
              (QStringList{QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!"), QString(),
                           QStringLiteral("Die ausgewählte Vorlage ist ungültig.")}));
}

} // namespace
