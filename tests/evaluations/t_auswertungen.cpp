/*
 * Tests the sales evaluations against a real database: turnover, gross profit, order intake,
 * forecast and open items, plus the filter bar, the pages and the printed or exported lists built
 * on them. One family of fixtures writes small documents under a clock held at May 2016, the other
 * works on an installed demo company under the real clock. A test makes a criteria object current
 * in the registry, calls an evaluation function that takes its restriction from there, and
 * compares the opened cursor with fixed figures or with a plain grouped statement over the views.
 * The kept-figure tests change documents step by step and compare after every step, so the order
 * of their cases is part of the test. The page tests go on through the result table to PDF and
 * spreadsheet output. Registry, data modules and the global object are shared by the process,
 * which is why the fixtures release and restore them in a set order.
 */
#include "CompanyInstallation.h"
#include "DemoCompany.h"
#include "TestFiles.h"
#include "Verkaufsbelege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/CheckPickList.h"
#include "configuration/ConfigurationService.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "evaluations/uFO_ListenUndAuswertungenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "evaluations/uFR_StatistikFilterKriterien01.h"
#include "evaluations/uFR_ListenUndAuswertungen01.h"
#include "reporting/lists/uFR_ListendruckVorgang01.h"
#include "reporting/lists/uFR_ListendruckVorgangDM.h"
#include "reporting/lists/uUN_Standardlistenvorlagen.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/ChartComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRun.h"
#include "platform/report/ReportTemplate.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include <QScopeGuard>
#include <QStandardPaths>
#include <QAbstractItemView>
#include <QListWidget>
#include <QStackedWidget>
#include <QDir>
#include <QDirIterator>
#include <QLocale>
#include <QTemporaryDir>
#include <QFile>
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "FreshDatabase.h"
#include "RevenueFiguresAnew.h"
#include "RowsAsText.h"
#include <QVBoxLayout>
#include "evaluations/uUN_StatistikFilterKriterien.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

using ferolt::ui::ScriptedResponder;

namespace {

// Saturday 14.05.2016, 09:30.
const QDateTime Jetzt(QDate(2016, 5, 14), QTime(9, 30));

// Base fixture with one company numbered 0 and the clock fixed at Jetzt, so that the current year
// and month are 2016 and May on whatever day the tests run. The helpers write bare rows by SQL;
// documents come from the single calls or, as one set, from verkaeufe().
class Auswertungen : public ::testing::Test
{
protected:
    // The number 0 given here is the one SetUp logs on to and sql() writes to, so the three belong
    // together.
    Auswertungen() : inst({{0, QStringLiteral("Auswertungen")}}) {}

    // The configuration is installed before the logon and the registry after it. ASSERT_TRUE ends
    // the set-up when the logon fails, so no registry is installed on a company that is not open.
    void SetUp() override
    {
        ferolt::configuration::installConfiguration(inst.global());
        ASSERT_TRUE(inst.global().glDatenbanken->Anmelden(0));
        // The lambda is the registry's clock. Presets of the filter bar, the year lists, the
        // forecast window and the overdue limit all follow it, which makes literal expected dates
        // possible.
        ListenUndAuswertungenInstallieren([] { return Jetzt; });
    }
    // The data module is a process-wide object and would outlast the test with this company's
    // connection, so it is released here, ahead of the registry that holds the criteria.
    void TearDown() override
    {
        ListenUndAuswertungenDMFreigeben();
        inst.global().glListenUndAuswertungen.reset();
    }

    // The statement goes to company 0 as the owner, which also lets tests drop views and switch
    // triggers off through the same helper.
    void sql(const QString &s) { inst.ownerExecute(0, s); }
    TListenUndAuswertungen &registry() { return *inst.global().glListenUndAuswertungen; }
    // Fetches or creates the criteria for the key and makes them current as a side effect. The
    // evaluation functions have no criteria parameter, so this call decides what the next one
    // computes. For a key that exists already, the two kinds passed in are ignored: the object
    // keeps those it was created with.
    TStatistikFilterKriterien &kriterien(int key, TAuswertungsDatenArt d, TAuswertungsArt a)
    {
        registry().HoleAktuelleStatistikFilterKriterienZuIndex(key, d, a);
        return *registry().luaAktuelleStatistikFilterKriterien;
    }

    // Writes a contact of type 1, the type the customer queries look for. An empty name2 becomes a
    // bare null; otherwise the quotes are added with the value, because the placeholder in the
    // statement stands without them. The kind of contact is left unset, so a test that needs a
    // private person has to update the row.
    void kontakt(int id, const QString &nr, int kategorie, const QString &name1, const QString &name2 = QString())
    {
        // The two names are put in by one arg() call, so a percent sign with a digit in the first
        // name cannot be taken for the place of the second.
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, IS_ACTIVE, CONTACTNO, CONTACT_CATEGORY, NAME1, NAME2) "
                           "values (%1, 1, -1, '%2', %3, '%4', %5)")
                .arg(id).arg(nr).arg(kategorie).arg(name1, name2.isEmpty() ? QStringLiteral("null") : "'" + name2 + "'"));
    }
    // The number goes in twice, once as PRODUCTNO and once in the description: P-100 reads
    // "Artikel P-100", the text the product overviews are compared with.
    void produkt(int id, const QString &nr, int typ = 0)
    {
        sql(QStringLiteral("insert into BAS_PRODUCTS (ID, PRODUCTNO, IS_SALEPRODUCT, PRODUCTTYPE, BRIEF_DESCRIPTION_L01) "
                           "values (%1, '%2', -1, %3, 'Artikel %2')").arg(id).arg(nr).arg(typ));
    }
    // Writes the head alone, in state 0 and with the number RE- plus the ID. A head without
    // positions adds no turnover but does count for the year list, which two tests use. The names
    // are stored on the head itself, apart from those of the contact, and the customer overviews
    // group by the head's.
    void rechnung(int id, const QDate &d, const QString &land, int kat, int kontakt, const QString &n1, const QString &n2 = {})
    {
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, INVOICE_DATE, INVOICE_STATE, COUNTRY, INVOICE_CATEGORY, "
                           "CONTACTID, NAME1, NAME2) values (%1, 'RE-%1', '%2', 0, '%3', %4, %5, '%6', %7)")
                .arg(id).arg(d.toString(Qt::ISODate), land).arg(kat).arg(kontakt)
                .arg(n1, n2.isEmpty() ? QStringLiteral("null") : "'" + n2 + "'"));
    }
    // The counterpart for orders: state 0, country DE and category 1 are fixed, so tests of the
    // order category or the country start from those values and update the row where they need
    // others.
    void auftrag(int id, const QDate &d, int kontakt, const QString &n1, const QString &n2 = {})
    {
        sql(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, ORDER_STATE, COUNTRY, ORDER_CATEGORY, CONTACTID, "
                           "NAME1, NAME2) values (%1, 'AU-%1', '%2', 0, 'DE', 1, %3, '%4', %5)")
                .arg(id).arg(d.toString(Qt::ISODate)).arg(kontakt)
                .arg(n1, n2.isEmpty() ? QStringLiteral("null") : "'" + n2 + "'"));
    }
    // A position that starts its own chain, so its process information exists.
    void position(const char *art, int kopf, int id, int produkt, const QString &nr, double menge, double netto, double gewinn,
                  int postyp = 0, int produkttyp = 0, const QString &termin = QString())
    {
        // The kind is given as the middle part of the table name: "INVOICES" leads to
        // MOV_INVOICES_POSITIONS and the column INVOICEID, any other text to ORDERID. The delivery
        // date is written for orders alone; for an invoice the argument is ignored.
        const QString tabelle = QStringLiteral("MOV_%1_POSITIONS").arg(QString::fromLatin1(art));
        const QString kopfSpalte = QString::fromLatin1(art) == QLatin1String("INVOICES") ? QStringLiteral("INVOICEID") : QStringLiteral("ORDERID");
        const int typ = kopfSpalte == QLatin1String("INVOICEID") ? 3 : 1;
        // The chain row is written before the position that refers to it and carries the
        // position's own ID. Invoice and order positions share this one table, so their IDs must
        // differ from each other, as 1011 and 2011 do in the fixture.
        sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                           "values (%1, %1, %2, %3)").arg(id).arg(kopf).arg(typ));
        // Six decimals keep the third place on which the rounding cases depend: 100.005 is written
        // as 100.005000 and reaches the database unrounded.
        auto zahl = [](double v) { return QString::number(v, 'f', 6); };
        const bool auftrag = typ == 1;
        // Unit values are derived from the totals: 10 pieces at 100.005 net with a profit of 30
        // give a net price of 10.0005 and a purchase price of 7.0005. A quantity of 0, as in the
        // subtotal line, writes 0 for both instead of dividing. A product of 0 and an empty number
        // are written as null.
        QString s = QStringLiteral("insert into ") + tabelle + " (ID, " + kopfSpalte +
                    ", POSID, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCTTYPE, AMOUNT, INPUTAMOUNT, PRICENET_REDUCED_LC, "
                    "TOTALNET_REDUCED_LC, TOTALGROSS_PROFIT_LC, PURCHASEPRICE_LC, INSTANCECHAIN_ID, PRODUCT_BRIEF_DESCRIPTION_L01" +
                    (auftrag ? QStringLiteral(", ESTIMATED_DELIVERY_DATE") : QString()) + ") values (" + QString::number(id) +
                    ", " + QString::number(kopf) + ", " + QString::number(id) + ", " + QString::number(postyp) + ", " +
                    (produkt > 0 ? QString::number(produkt) : QStringLiteral("null")) + ", " +
                    (nr.isEmpty() ? QStringLiteral("null") : "'" + nr + "'") + ", " + QString::number(produkttyp) + ", " +
                    zahl(menge) + ", " + zahl(menge) + ", " + zahl(menge > 0 ? netto / menge : 0.0) + ", " + zahl(netto) + ", " +
                    zahl(gewinn) + ", " + zahl(menge > 0 ? (netto - gewinn) / menge : 0.0) + ", " + QString::number(id) + ", 'Artikel " + nr + "'" +
                    (auftrag ? (termin.isEmpty() ? QStringLiteral(", null") : ", '" + termin + "'") : QString()) + ")";
        sql(s);
    }

    // Invoices 101-105 and orders 201-202 of the May 2016 fixture.
    void verkaeufe()
    {
        // The contacts cover the three shapes the customer overview has to print: a plain name, a
        // name with an addition, and a contact numbered -1, whose number is shown as three dashes.
        kontakt(11, QStringLiteral("K-1001"), 1, QStringLiteral("Müller GmbH"));
        kontakt(12, QStringLiteral("K-1002"), 2, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
        kontakt(13, QStringLiteral("-1"), 3, QStringLiteral("Laufkunde"));
        produkt(1, QStringLiteral("P-100"));
        produkt(2, QStringLiteral("P-200"));
        // Product 3 has type 2. Its position counts in the turnover but gives no row in the gross
        // profit.
        produkt(3, QStringLiteral("P-300"), 2);
        // The amounts are chosen around half cents: 100.005 counts as 100.01, 40.004 as 40.00 and,
        // among the orders, 99.995 as 100.00. May therefore sums to 150.01 + 40.00 + 60.00 =
        // 250.01, April holds 20.00 and December 2015 holds 30.00. Many expected values in the
        // tests are these sums.
        rechnung(101, QDate(2016, 5, 3), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
        position("INVOICES", 101, 1011, 1, QStringLiteral("P-100"), 10, 100.005, 30);
        position("INVOICES", 101, 1012, 2, QStringLiteral("P-200"), 5, 50.00, -5);
        // A line of position type 2 without product or amount. The customer and product statements
        // leave this type out, so it must give neither a row nor a count.
        position("INVOICES", 101, 1013, 0, QString(), 0, 0, 0, 2);
        rechnung(102, QDate(2016, 5, 14), QStringLiteral("AT"), 2, 12, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
        position("INVOICES", 102, 1021, 1, QStringLiteral("P-100"), 4, 40.004, 12);
        rechnung(103, QDate(2016, 4, 3), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
        position("INVOICES", 103, 1031, 2, QStringLiteral("P-200"), 2, 20.00, 8);
        rechnung(104, QDate(2015, 12, 3), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
        position("INVOICES", 104, 1041, 1, QStringLiteral("P-100"), 3, 30.00, 9);
        rechnung(105, QDate(2016, 5, 20), QStringLiteral("DE"), 3, 13, QStringLiteral("Laufkunde"));
        position("INVOICES", 105, 1051, 3, QStringLiteral("P-300"), 1, 60.00, 0, 0, 2);
        auftrag(201, QDate(2016, 5, 2), 11, QStringLiteral("Müller GmbH"));
        position("ORDERS", 201, 2011, 1, QStringLiteral("P-100"), 20, 200.00, 60);
        auftrag(202, QDate(2016, 5, 10), 12, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
        // The only position of its order, and a half cent that rounds up. The order intake of May
        // is thus 200.00 + 100.00 = 300.00.
        position("ORDERS", 202, 2021, 2, QStringLiteral("P-200"), 10, 99.995, 10);
    }

    // The rows of the open cursor, each its columns' values as text ("" for null).
    static QList<QStringList> zeilen(db::FbCursor &c)
    {
        // Reads from the cursor's present row to the end, so the rows can be taken once per
        // opening; a test that wants them again has to evaluate again or keep the list.
        // Floating-point values are cut to two decimals for comparing, and other values are
        // trimmed because fixed-length text columns come padded with blanks.
        QList<QStringList> out;
        for (; !c.eof(); c.next()) {
            QStringList z;
            for (int i = 0; i < c.fieldCount(); ++i) {
                const db::Field &f = c.fieldByIndex(i);
                if (f.isNull())
                    z << QString();
                else if (f.value().typeId() == QMetaType::Double || f.value().typeId() == QMetaType::Float)
                    z << QString::number(f.asDouble(), 'f', 2);
                else
                    z << f.asString().trimmed();
            }
            out << z;
        }
        return out;
    }

    // Declared before the responder, so it is built first and destroyed last; the responder is in
    // place for the whole life of a test.
    testsupport::CompanyInstallation inst;
    // Answers every dialog with OK and records it. A test can therefore run into an error message
    // without hanging, and can prove by an empty list of requests that no message came up.
    ScriptedResponder antworten{ferolt::ui::ButtonOk};
};

using Ermittlung = std::uint8_t (*)(db::FbTransaction *, db::FbCursor *);

// Wraps the nested braces in a function call. The test macros would split a bare braced list at
// its commas, since the preprocessor respects parentheses but not braces.
QList<QStringList> tabelle(std::initializer_list<QStringList> z) { return QList<QStringList>(z); }

} // namespace

// The registry hands out one object per key. The second request for 1002 asks with other kinds and
// still gets the first object back, with its year 2016 and its turnover kind; only the mark of the
// first access has gone.
TEST_F(Auswertungen, RegistryKeepsOneObjectPerKeyAndClearsTheFreshMark)
{
    TStatistikFilterKriterien &erst = kriterien(1002, adaUmsatz, aaMonatsuebersicht);
    EXPECT_TRUE(erst.sfkErsterZugriffNachErstellung);
    EXPECT_EQ(erst.sfkListenIndex, 1002);
    erst.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    // Another key in between shows that a change of the current object does not disturb the one
    // left behind, and accounts for the size of 2 expected below.
    kriterien(1003, adaUmsatz, aaJahresuebersicht);
    TStatistikFilterKriterien &wieder = kriterien(1002, adaRohgewinn, aaKunden);
    EXPECT_EQ(&wieder, &erst);
    EXPECT_FALSE(wieder.sfkErsterZugriffNachErstellung);
    EXPECT_EQ(wieder.sfkAuswertungsDatenArt, adaUmsatz);
    EXPECT_EQ(wieder.sfkJahr_WerteZahl, QList<std::int16_t>{2016});
    EXPECT_EQ(registry().luaStatistikFilterKriterien.size(), 2u);

    // The second argument is the answer for kinds without a block of keys of their own: payments
    // give back the -7, while the four kinds before ignore the -1 and return their base. The
    // sub-views' keys lie above that base, such as 1002 above 1000.
    EXPECT_EQ(IndexDerAuswertungErmitteln(adaUmsatz, -1), 1000);
    EXPECT_EQ(IndexDerAuswertungErmitteln(adaAuftragseingang, -1), 1200);
    EXPECT_EQ(IndexDerAuswertungErmitteln(adaOffenePostenListe, -1), 1300);
    EXPECT_EQ(IndexDerAuswertungErmitteln(adaRohgewinn, -1), 1400);
    EXPECT_EQ(IndexDerAuswertungErmitteln(adaZahlungen, -7), -7);
}

// The filter line is put together from the stored texts alone, in a fixed order and without the
// parts that are empty. The object is made directly with the clock, so no registry entry and no
// database rows are involved.
TEST_F(Auswertungen, FilterLineJoinsTheCriteriaWithTexts)
{
    TStatistikFilterKriterien k([] { return Jetzt; });
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Kein Filter definiert"));
    k.sfkJahr_FilterText = QStringLiteral("2016");
    k.sfkKundenKategorie.FilterText = QStringLiteral("A");
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Filter = Jahr: 2016 | Kundenkategorie: A"));
    // Clearing one text takes its whole part out, separator included. The blank at the end of the
    // sort text is trimmed in the line, as the comparison with "Sortierung: Umsatz" shows.
    k.sfkJahr_FilterText.clear();
    k.sfkSortierung_FilterText = QStringLiteral("Umsatz ");
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Filter = Kundenkategorie: A | Sortierung: Umsatz"));
    // The resets empty values and text but keep the show flags.
    k.sfkKundenKategorie.Anzeigen = true;
    // Given after the show flag is set, so that the reset has a value to remove and a flag to
    // leave alone.
    k.FuegeFilterKriterium_KundenKategorie_Hinzu(2, 40000, QStringLiteral("A"));
    k.SetzeFilterKriterium_KundenKategorie_Zurueck();
    EXPECT_TRUE(k.sfkKundenKategorie.WerteZahl.isEmpty());
    EXPECT_TRUE(k.sfkKundenKategorie.Anzeigen);
    k.SetzeSortierung_Zurueck();
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Kein Filter definiert"));
    // The sort value has its own unset mark, -1111, which the reset writes back; an unset sorting
    // is therefore not 0.
    EXPECT_EQ(k.sfkSortierung_WertZahl, -1111);
    // Comes from the clock passed to the constructor, not from the computer's.
    EXPECT_EQ(k.sfkZeitraumVonBis_DatumVon, Jetzt);
}

// The list is refilled on each call, so the one object serves all three cases. With no documents
// it holds the clock's year alone, led by the entry without restriction when the second argument
// asks for it.
TEST_F(Auswertungen, YearListHoldsTheDocumentYearsAndTheCurrentOne)
{
    ferolt::lookups::CheckPickList liste;
    TStatistikFilterKriterien &k = kriterien(1002, adaUmsatz, aaMonatsuebersicht);
    k.FuelleJahreCheckComboBox(&liste, true);
    EXPECT_EQ(liste.items.descriptions(), (QStringList{QStringLiteral("(keine Einschränkung)"), QStringLiteral("2016")}));
    // Contact 0 is enough here, as the year list needs no more than the dates of the heads.
    for (int j : {2012, 2013, 2014})
        rechnung(j, QDate(j, 6, 1), QStringLiteral("DE"), 1, 0, QStringLiteral("X"));
    k.FuelleJahreCheckComboBox(&liste, false);
    // 2016 stands in the list without a document of that year, while 2015 does not: the list runs
    // from the first to the last document year and then adds the current one.
    EXPECT_EQ(liste.items.descriptions(), (QStringList{"2012", "2013", "2014", "2016"}));
    // The tag carries the year as a number; reading the checked entries back does not depend on
    // the text.
    EXPECT_EQ(liste.items.at(3).tag, 2016);
    EXPECT_EQ(liste.format, ferolt::lookups::CheckValueFormat::Standard);
    // More than 64 items no longer fit the bit mask.
    rechnung(1950, QDate(1950, 1, 1), QStringLiteral("DE"), 1, 0, QStringLiteral("X"));
    k.FuelleJahreCheckComboBox(&liste, true);
    // The gaps are filled: 1950 to 2014 are 65 years though just four of them have documents. With
    // the leading entry and 2016 that makes 67 entries, above the 64 that a bit mask can hold, so
    // the format of the stored states has to change.
    EXPECT_EQ(liste.items.count(), 1 + (2014 - 1950 + 1) + 1);
    EXPECT_EQ(liste.format, ferolt::lookups::CheckValueFormat::StatesString);
}

// The builders return true when their criterion restricts nothing and false when they have written
// a clause. Each build replaces the clause of the one before, as the year clause standing alone
// below shows, so a caller has to take the lines over before building the next.
TEST_F(Auswertungen, ClauseBuildersCompareParametersOneGroupPerCriterion)
{
    TStatistikFilterKriterien &k = kriterien(1005, adaUmsatz, aaKunden);
    TFO_ListenUndAuswertungenDM *dm = ListenUndAuswertungenDMErzeugen();
    EXPECT_TRUE(dm->KundeFilterKlauselBilden(QStringLiteral("INVOICE_CONTACTID")));
    k.FuegeFilterKriterium_Kunde_Hinzu(1, 11, QStringLiteral("Müller"));
    // 40000 is above 32767, the largest signed 16-bit number, so an ID narrowed on its way into
    // the parameter would be noticed in the check of KUNDE_2.
    k.FuegeFilterKriterium_Kunde_Hinzu(2, 40000, QStringLiteral("Groß"));
    EXPECT_FALSE(dm->KundeFilterKlauselBilden(QStringLiteral("INVOICE_CONTACTID")));
    EXPECT_EQ(dm->priv_ZusammengesetzteWhereClausel,
              (QStringList{" and (", "(INVOICE_CONTACTID = :KUNDE_1)", " or ", "(INVOICE_CONTACTID = :KUNDE_2)", ")"}));
    EXPECT_EQ(dm->priv_KlauselParameter.value(QStringLiteral("KUNDE_2")).toInt(), 40000);
    k.FuegeFilterKriterium_Jahr_Hinzu(1, 2015, QStringLiteral("2015"));
    k.FuegeFilterKriterium_Jahr_Hinzu(2, 2016, QStringLiteral("2016"));
    // A year becomes a half-open range from 1 January to 1 January of the next year, 2016 ending
    // before 2017-01-01 00:00. A document of 31 December with a time of day is thus included, and
    // the date column stays bare in the comparison.
    EXPECT_FALSE(dm->JahrFilterKlauselBilden(QStringLiteral("INVOICE_DATE")));
    EXPECT_EQ(dm->priv_ZusammengesetzteWhereClausel,
              (QStringList{" and (", "((INVOICE_DATE >= :JAHR_1_VON) and (INVOICE_DATE < :JAHR_1_BIS))", " or ",
                           "((INVOICE_DATE >= :JAHR_2_VON) and (INVOICE_DATE < :JAHR_2_BIS))", ")"}));
    EXPECT_EQ(dm->priv_KlauselParameter.value(QStringLiteral("JAHR_2_BIS")).toDateTime(), QDateTime(QDate(2017, 1, 1), QTime(0, 0)));
    EXPECT_EQ(dm->priv_KlauselParameter.value(QStringLiteral("JAHR_1_VON")).toDateTime(), QDateTime(QDate(2015, 1, 1), QTime(0, 0)));
}

// Runs the three time overviews on the same documents. One cursor serves them all: each evaluation
// opens it anew on its own statement, and a return of 0 means that it is open and readable.
TEST_F(Auswertungen, TurnoverByDayMonthAndYear)
{
    verkaeufe();
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    TStatistikFilterKriterien &tag = kriterien(1001, adaUmsatz, aaTagesuebersicht);
    tag.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    tag.FuegeFilterKriterium_Monat_Hinzu(1, 5, QStringLiteral("Mai"));
    ASSERT_EQ(UmsatzTagesuebersichtErmitteln(nullptr, &c), 0);
    // The 3rd has 100.005 and 50.00, each position rounded before adding: 100.01 + 50.00 = 150.01.
    // Rounding the sum 150.005 gives the same here; the views' statements round position by
    // position.
    EXPECT_EQ(zeilen(c), tabelle({{"3", "150.01"}, {"14", "40.00"}, {"20", "60.00"}}));
    tag.SetzeFilterKriterium_Monat_Zurueck();
    ASSERT_EQ(UmsatzTagesuebersichtErmitteln(nullptr, &c), 0);
    // Without the month, days of the same number fall together: the 20.00 of 3 April join the
    // 150.01 of 3 May.
    EXPECT_EQ(zeilen(c), tabelle({{"3", "170.01"}, {"14", "40.00"}, {"20", "60.00"}}));

    TStatistikFilterKriterien &monat = kriterien(1002, adaUmsatz, aaMonatsuebersicht);
    monat.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(UmsatzMonatsuebersichtErmitteln(nullptr, &c), 0);
    auto m = zeilen(c);
    // April and May alone have invoices in 2016; a month without any gives no row from the
    // evaluation itself. The columns are the month's number, long name, short name and turnover.
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0][0], "4");
    EXPECT_EQ(m[0][3], "20.00");
    EXPECT_EQ(m[1][1], "Mai");
    EXPECT_EQ(m[1][3], "250.01");
    // Two values of one criterion are alternatives, while different criteria narrow each other:
    // categories 2 or 3 within 2016 leave invoices 102 and 105, 40.00 + 60.00.
    monat.FuegeFilterKriterium_RechnungsKategorie_Hinzu(1, 2, QStringLiteral("B"));
    monat.FuegeFilterKriterium_RechnungsKategorie_Hinzu(2, 3, QStringLiteral("C"));
    ASSERT_EQ(UmsatzMonatsuebersichtErmitteln(nullptr, &c), 0);
    m = zeilen(c);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0][3], "100.00");

    // A new key means new criteria, so the year set for the day and month views does not apply and
    // 2015 appears.
    kriterien(1003, adaUmsatz, aaJahresuebersicht);
    ASSERT_EQ(UmsatzJahresuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c), tabelle({{"2015", "30.00"}, {"2016", "270.01"}}));
}

// The rounding the start page's statements do in SQL gives what SP_CORRECT_ROUND gives, value for
// value: a half cent up away from zero, a value stored just below it too (the fraction of cents is
// itself rounded to two places first: 1.004951 goes up, 2.0049 down), nothing else moved.
TEST_F(Auswertungen, TheRoundingExpressionIsTheProceduresOwn)
{
    // The values sit on and beside the half cent, on both sides of zero, with large, whole and
    // inexact sums among them, so that the two ways of rounding are compared where they could
    // part.
    const double werte[] = {2.345, 2.3449999999, -2.345, 0.005, -0.005, 0.004999, 100.005, 40.004, 99.995, -99.995,
                            1.015, 0.0, 12345678.125, -0.994999, 7.0, 0.1 + 0.2, 1.004951, -1.004951, 2.0049};
    QStringList zeilen;
    // Seventeen significant digits are enough to give back a double exactly, so 0.1 + 0.2 reaches
    // the database as the same number and not as 0.3.
    for (double w : werte)
        zeilen << QStringLiteral("select cast(%1 as double precision) as X from RDB$DATABASE").arg(QString::number(w, 'g', 17));
    // A null has to stay null in both columns. It can go without a column name, as a union takes
    // its names from the first select.
    zeilen << QStringLiteral("select cast(null as double precision) from RDB$DATABASE");
    db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
    // One statement delivers the input, the expression's result and the procedure's result side by
    // side, so each row is a complete comparison and the input can name the row in a failure.
    q.sql() << QStringLiteral("select X, ") + KaufmaennischGerundetSql(QStringLiteral("X"))
                   + QStringLiteral(", (select ROUNDED_VALUE from SP_CORRECT_ROUND(X, 2)) from (") + zeilen.join(QStringLiteral(" union all "))
                   + QStringLiteral(")");
    int n = 0;
    for (q.open(); !q.eof(); q.next(), ++n) {
        SCOPED_TRACE(q.fieldByIndex(0).asString().toStdString());
        EXPECT_EQ(q.fieldByIndex(1).isNull(), q.fieldByIndex(2).isNull());
        if (!q.fieldByIndex(2).isNull()) {
            // Compared for equality and not within a tolerance: the figures of the start page and
            // of the evaluations are to be the same number.
            EXPECT_EQ(q.fieldByIndex(1).asDouble(), q.fieldByIndex(2).asDouble());
        }
    }
    // Guards the loop: an empty or short result would otherwise pass without having compared
    // anything.
    EXPECT_EQ(n, int(std::size(werte)) + 1);
}

// The start page's figures read the tables through the date indexes: for the day, a month, the year
// and two years they are what the evaluations' views give (credit notes on their own date, a
// cancelled invoice and one in no state left out, each position rounded to the cent).
TEST_F(Auswertungen, StartPageFiguresAreThoseOfTheViews)
{
    verkaeufe();
    // Invoice 106 adds a half cent that rounds up (0.125 to 0.13) on the fixture's 14 May. The
    // large amounts of 107 and 108 are there to stand out if a cancelled invoice or one without a
    // state slipped into a sum.
    rechnung(106, QDate(2016, 5, 14), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
    position("INVOICES", 106, 1061, 2, QStringLiteral("P-200"), 1, 0.125, 0.05);
    rechnung(107, QDate(2016, 5, 14), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
    position("INVOICES", 107, 1071, 1, QStringLiteral("P-100"), 1, 500, 100);
    sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 1 where ID = 107"));
    rechnung(108, QDate(2016, 5, 14), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
    position("INVOICES", 108, 1081, 1, QStringLiteral("P-100"), 1, 700, 100);
    sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = null where ID = 108"));
    testsupport::Verkaufsbelege neu(inst.mainConnection());
    // Credits one of the ten pieces of position 1011 on the 14th, while its invoice is of the 3rd,
    // so the two dates fall into different day periods.
    neu.gutschrift(QDateTime(QDate(2016, 5, 14), QTime(11, 0)), 1011, 1, 10.005);
    db::FbTransaction &t = inst.mainTransaction();

    auto zeit = [](int j, int m, int d) { return QDateTime(QDate(j, m, d), QTime(0, 0)); };
    // Runs a statement on a view for a half-open period and returns its rows as text with six
    // decimals. The caller gives the columns together with the view, and the rest of the statement
    // after the date condition.
    auto sicht = [&](const QString &spalten, const QString &rest, const QDateTime &von, const QDateTime &bis) {
        db::FbQuery q(&inst.mainConnection(), &t);
        q.sql() << QStringLiteral("select ") + spalten << QStringLiteral("where (INVOICE_ID > 0) and (INVOICE_DATE >= :DATE_FROM) and (INVOICE_DATE < :DATE_TO)")
                << rest;
        // The dates are bound as parameters, so both sides of the comparison get the same moments.
        q.param(QStringLiteral("DATE_FROM")).setValue(von);
        q.param(QStringLiteral("DATE_TO")).setValue(bis);
        QList<QStringList> out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList z;
            for (int i = 0; i < q.fieldCount(); ++i)
                z << (q.fieldByIndex(i).isNull() ? QString() : q.fieldByIndex(i).value().typeId() == QMetaType::Double
                                                                    ? QString::number(q.fieldByIndex(i).asDouble(), 'f', 6)
                                                                    : q.fieldByIndex(i).asString().trimmed());
            out << z;
        }
        return out;
    };
    const QString gerundet = QStringLiteral("sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2)))");
    // Each period excludes its end. The last one, 15 May, has no documents and checks the empty
    // case: the view's sum is null there, while the page's functions return 0, hence the
    // replacement by 0.000000 below.
    const struct
    {
        QDateTime von, bis;
    } zeitraeume[] = {{zeit(2016, 5, 14), zeit(2016, 5, 15)}, {zeit(2016, 5, 1), zeit(2016, 6, 1)},
                      {zeit(2016, 1, 1), zeit(2017, 1, 1)}, {zeit(2015, 1, 1), zeit(2017, 1, 1)}, {zeit(2016, 5, 15), zeit(2016, 5, 16)}};
    for (const auto &z : zeitraeume) {
        SCOPED_TRACE(z.von.toString(Qt::ISODate).toStdString());
        // value(0) twice gives an empty text for a missing row as well as for a null sum, so both
        // count as nothing found.
        const QString summe = sicht(gerundet + QStringLiteral(" from VIE_REVENUE"), QString(), z.von, z.bis).value(0).value(0);
        EXPECT_EQ(QString::number(UmsatzImZeitraum(&t, z.von, z.bis), 'f', 6), summe.isEmpty() ? QStringLiteral("0.000000") : summe);
        const QString gewinn = sicht(QStringLiteral("sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT"), QString(), z.von, z.bis).value(0).value(0);
        EXPECT_EQ(QString::number(RohertragImZeitraum(&t, z.von, z.bis), 'f', 6), gewinn.isEmpty() ? QStringLiteral("0.000000") : gewinn);

        // Month by month, with the year as part of the key, since the period of two years would
        // otherwise mix months of the same number.
        QList<QStringList> monate;
        for (const TMonatsumsatz &m : UmsatzJeMonat(&t, z.von, z.bis))
            monate << QStringList{QString::number(m.Jahr), QString::number(m.Monat), QString::number(m.Umsatz, 'f', 6)};
        EXPECT_EQ(monate, sicht(QStringLiteral("extract(year from INVOICE_DATE), extract(month from INVOICE_DATE), ") + gerundet
                                    + QStringLiteral(" from VIE_REVENUE"), QStringLiteral("group by 1, 2"), z.von, z.bis));
        QList<QStringList> produkte;
        // The 2 limits the list to the two strongest products, as "first 2" does in the statement.
        // Equal turnovers are ordered by the product's ID; without that second key the choice
        // between them would be open.
        for (const TProduktumsatz &p : UmsatzJeProdukt(&t, z.von, z.bis, 2))
            produkte << QStringList{QString::number(p.ProduktID), p.Kurzbeschreibung, QString::number(p.Umsatz, 'f', 6)};
        EXPECT_EQ(produkte, sicht(QStringLiteral("first 2 POSITION_PRODUCTID, PRODUCT_BRIEF_DESCRIPTION_L01, ") + gerundet
                                      + QStringLiteral(" from VIE_REVENUE"),
                                  QStringLiteral("and (POSITION_PRODUCTID > 0) group by 1, 2 order by 3 desc, 1"), z.von, z.bis));
    }
    // The day: invoice 102 (40.004) and 106 (0.125) less the credit note's 10.005, each to the cent;
    // their profit less the credited unit's 3 of invoice 101.
    EXPECT_DOUBLE_EQ(UmsatzImZeitraum(&t, zeit(2016, 5, 14), zeit(2016, 5, 15)), 40.00 + 0.13 - 10.01);
    // One of ten pieces with a profit of 30 takes 3 off. The profit is not rounded by position, so
    // the 0.05 counts in full and the sum is 9.05.
    EXPECT_NEAR(RohertragImZeitraum(&t, zeit(2016, 5, 14), zeit(2016, 5, 15)), 12 + 0.05 - 3, 1e-9);
}

// The turnover kept per month and product follows every change of its documents: after each one it
// is, month by month and product by product, what the turnover view gives, each position rounded to
// the cent; merging its rows changes no figure, and the page's month and product figures of a whole
// period are the view's too.
TEST_F(Auswertungen, TheKeptMonthlyTurnoverFollowsEveryChangeOfItsDocuments)
{
    verkaeufe();
    testsupport::Verkaufsbelege neu(inst.mainConnection());
    db::FbTransaction &t = inst.mainTransaction();
    // Turns any grouped statement into one line of text: all columns but the last form the key,
    // the last is the amount, as in "2016 5 1: 140.01". Two such lines compare whole results at
    // once, and a failure shows both.
    auto lesen = [&](const QString &s) {
        db::FbQuery q(&inst.mainConnection(), &t);
        q.sql() << s;
        QStringList out;
        for (q.open(); !q.eof(); q.next())
        {
            QStringList z;
            for (int i = 0; i + 1 < q.fieldCount(); ++i)
                z << q.fieldByIndex(i).asString();
            out << z.join(QLatin1Char(' ')) + QStringLiteral(": ") + QString::number(q.fieldByIndex(q.fieldCount() - 1).asDouble(), 'f', 2);
        }
        return out.join(QStringLiteral("; ")).toStdString();
    };
    // The expected side, computed from the documents through the view each time it is called.
    auto ausDerSicht = [&] {
        return lesen(QStringLiteral(
            "select extract(year from INVOICE_DATE), extract(month from INVOICE_DATE), POSITION_PRODUCTID, "
            "sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))) from VIE_REVENUE "
            "where (INVOICE_ID > 0) and (INVOICE_DATE is not null) group by 1, 2, 3 order by 1, 2, 3"));
    };
    // Sums the kept rows by month and product, so it gives the same figures whether or not rows of
    // one key have been merged. A group whose position count has come down to 0 is left out, as
    // the view has no row for it either.
    auto gehalten = [&] {
        return lesen(QStringLiteral("select extract(year from MONTH_START), extract(month from MONTH_START), PRODUCTID, sum(REVENUE) "
                                    "from MOV_REVENUE_MONTHS group by 1, 2, 3 having sum(POSITIONS) <> 0 order by 1, 2, 3"));
    };
    auto zeit = [](int j, int m, int d) { return QDateTime(QDate(j, m, d), QTime(0, 0)); };
    // Set by the credit-note case and read by the ones that follow; the lambdas hold it by
    // reference and build their statements when they run. The variable has to be declared before
    // the table for that.
    int gutschrift = 0;
    const struct
    {
        const char *fall;
        std::function<void()> aenderung;
    } faelle[] = {
        {"the fixture's invoices", [] {}},
        {"a new invoice, a half cent up", [&] {
             // Dated on the last day of March, so that later cases can move it within the month
             // and then over its border. 10.125 counts as 10.13 and 5.004 as 5.00.
             rechnung(110, QDate(2016, 3, 31), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
             position("INVOICES", 110, 1101, 1, QStringLiteral("P-100"), 1, 10.125, 1);
             position("INVOICES", 110, 1102, 2, QStringLiteral("P-200"), 1, 5.004, 1);
         }},
        {"a changed amount", [&] { sql(QStringLiteral("update MOV_INVOICES_POSITIONS set TOTALNET_REDUCED_LC = 12.345 where ID = 1101")); }},
        {"a changed product", [&] { sql(QStringLiteral("update MOV_INVOICES_POSITIONS set PRODUCTID = 1 where ID = 1102")); }},
        {"a date within its month", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-03-01' where ID = 110")); }},
        {"a date across the month's border", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-04-01' where ID = 110")); }},
        {"a date across the year's border", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2015-12-31 23:59' where ID = 104")); }},
        {"cancelled", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 1, CANCELLED = -1 where ID = 101")); }},
        {"cancelled and its date changed", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-02-03' where ID = 101")); }},
        {"the cancellation undone", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 0, CANCELLED = 0 where ID = 101")); }},
        {"in no state", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = null where ID = 103")); }},
        {"a position added", [&] { position("INVOICES", 102, 1022, 2, QStringLiteral("P-200"), 1, -3.335, 0); }},
        {"a position deleted", [&] { sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where ID = 1012")); }},
        {"a credit note", [&] { gutschrift = neu.gutschrift(QDateTime(QDate(2016, 5, 14), QTime(11, 0)), 1011, 1, 10.005); }},
        {"the credit note's amount", [&] {
             sql(QStringLiteral("update MOV_CREDITS_POSITIONS set TOTALNET_REDUCED_LC = 20.015 where CREDITID = %1").arg(gutschrift));
         }},
        {"the credit note in another month", [&] {
             sql(QStringLiteral("update MOV_CREDITS set CREDIT_DATE = '2016-06-01' where ID = %1").arg(gutschrift));
         }},
        {"the credit note deleted", [&] { sql(QStringLiteral("delete from MOV_CREDITS where ID = %1").arg(gutschrift)); }},
        {"an invoice deleted with its positions", [&] { sql(QStringLiteral("delete from MOV_INVOICES where ID = 110")); }},
        {"an invoice's positions deleted before it", [&] {
             // Here the positions go first and the head last, the other order of the two triggers
             // from the case above, where deleting the head takes the positions along.
             sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where INVOICEID = 105"));
             sql(QStringLiteral("delete from MOV_INVOICES where ID = 105"));
         }},
    };
    // The cases build on one another: each change acts on the documents the ones before have left.
    // A case put elsewhere changes what the later ones test.
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        f.aenderung();
        // Taken once before the merge and used for both comparisons, so the second one shows that
        // merging left every figure as it was.
        const std::string soll = ausDerSicht();
        EXPECT_EQ(gehalten(), soll);
        UmsatzMonateZusammenfassen(&inst.mainConnection(), zeit(2000, 1, 1), zeit(2100, 1, 1));
        EXPECT_EQ(gehalten(), soll);
        // Counts rows beyond one per key by packing year, month and product into one number: May
        // 2016 and product 2 give 201605000002. That is unambiguous for product IDs below a
        // million. A missing product counts as -1, because count(distinct) would skip a null.
        db::FbQuery n(&inst.mainConnection(), &t);
        n.sql() << QStringLiteral("select count(*) - count(distinct extract(year from MONTH_START) * 100000000 + "
                                  "extract(month from MONTH_START) * 1000000 + coalesce(PRODUCTID, -1)) from MOV_REVENUE_MONTHS");
        n.open();
        EXPECT_EQ(n.fieldByIndex(0).asInteger(), 0) << "merged: one row a month and product";
        n.close();
        // Whole months, a period beginning or ending in a month, and one within a month.
        for (const auto &[von, bis] : {std::pair{zeit(2015, 1, 1), zeit(2017, 1, 1)}, std::pair{zeit(2016, 3, 1), zeit(2016, 5, 1)},
                                       std::pair{zeit(2016, 3, 15), zeit(2016, 5, 15)}, std::pair{zeit(2016, 4, 1), zeit(2016, 7, 1)},
                                       std::pair{zeit(2016, 5, 3), zeit(2016, 5, 20)}}) {
            SCOPED_TRACE(von.toString(Qt::ISODate).toStdString() + " - " + bis.toString(Qt::ISODate).toStdString());
            // The period is written into the text as dates without a time, which suffices because
            // all the periods begin and end at midnight.
            const QString zeitraum = QStringLiteral("where (INVOICE_ID > 0) and (INVOICE_DATE >= '%1') and (INVOICE_DATE < '%2') ")
                                         .arg(von.date().toString(Qt::ISODate), bis.date().toString(Qt::ISODate));
            // The page's functions get the same period as the view, once by month and once by
            // product. Periods starting or ending inside a month are in the list because a kept
            // row stands for a whole month and cannot be divided.
            QStringList monate;
            for (const TMonatsumsatz &m : UmsatzJeMonat(&t, von, bis))
                monate << QStringLiteral("%1 %2: %3").arg(m.Jahr).arg(m.Monat).arg(QString::number(m.Umsatz, 'f', 2));
            EXPECT_EQ(monate.join(QStringLiteral("; ")).toStdString(),
                      lesen(QStringLiteral("select extract(year from INVOICE_DATE), extract(month from INVOICE_DATE), "
                                           "sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))) from VIE_REVENUE ")
                            + zeitraum + QStringLiteral("group by 1, 2 order by 1, 2")));
            QStringList produkte;
            for (const TProduktumsatz &p : UmsatzJeProdukt(&t, von, bis, 2))
                produkte << QStringLiteral("%1: %2").arg(p.ProduktID).arg(QString::number(p.Umsatz, 'f', 2));
            EXPECT_EQ(produkte.join(QStringLiteral("; ")).toStdString(),
                      lesen(QStringLiteral("select first 2 POSITION_PRODUCTID, "
                                           "sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))) from VIE_REVENUE ")
                            + zeitraum + QStringLiteral("and (POSITION_PRODUCTID > 0) group by 1 order by 2 desc, 1")));
        }
    }
    // Every document gone: no month keeps a figure.
    sql(QStringLiteral("delete from MOV_INVOICES where ID > 0"));
    // An empty text means no group with positions is left. The rows themselves go with the merge
    // that follows, which the count of 0 proves.
    EXPECT_EQ(gehalten(), "");
    UmsatzMonateZusammenfassen(&inst.mainConnection(), zeit(2000, 1, 1), zeit(2100, 1, 1));
    db::FbQuery rest(&inst.mainConnection(), &t);
    rest.sql() << QStringLiteral("select count(*) from MOV_REVENUE_MONTHS");
    rest.open();
    EXPECT_EQ(rest.fieldByIndex(0).asInteger(), 0);
}

namespace {

// The turnover by month, customer and product as the program gives it (from the kept
// figures where the criteria allow, else from the view) beside the bare grouped statement of the
// turnover view, for one set of criteria: the mismatches, each named.
struct UmsatzKriterien
{
    // Appears in the messages together with the change and the overview, so that one line of a
    // failure names the exact combination.
    const char *name;
    // Puts the criteria on the current object. It runs after all criteria in use have been reset,
    // so it states the complete restriction and need not clear anything itself.
    std::function<void(TStatistikFilterKriterien &)> setzen;
    const char *wo; // the same restriction on the view's columns
};

// Compares every overview under every set of criteria and collects the differences as text instead
// of stopping at the first. abweichungen() is virtual: derived fixtures compare their own
// overviews while nachJederAenderung() drives the same changes. The parameter interface is there
// for the derived fixture whose tests run once per trigger; tests without a parameter can use the
// class as well.
class UmsatzFiguren : public Auswertungen, public ::testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        // The module an earlier suite may have left on its own company is made anew on this one.
        ListenUndAuswertungenDMFreigeben();
        Auswertungen::SetUp();
    }
    // The overview's rows (the open cursor, closed here) against those of the plain statement, in any
    // order unless `inReihe`: empty when alike, else both as text.
    QString zeilenAbweichung(db::FbCursor &c, const QString &roh, bool inReihe = false)
    {
        // Both sides go through the same conversion to text, and the cursor is closed before the
        // second statement runs.
        auto ist = zeilen(c);
        c.close();
        db::FbCursor r(&inst.mainConnection(), &inst.mainTransaction());
        r.sql() << roh;
        r.open();
        auto soll = zeilen(r);
        if (!inReihe) {
            // Sorting both lists removes the order of rows from the comparison; with inReihe set,
            // the order counts too.
            std::sort(ist.begin(), ist.end());
            std::sort(soll.begin(), soll.end());
        }
        // An empty text is the answer for no difference, and the callers test for it.
        if (ist == soll)
            return {};
        const auto text = [](const QList<QStringList> &t) {
            QStringList l;
            for (const QStringList &z : t)
                l << z.join(QLatin1Char('|'));
            return l.join(QStringLiteral("; "));
        };
        return QStringLiteral("%1 instead of %2").arg(text(ist), text(soll));
    }
    virtual QStringList abweichungen(const char *fall)
    {
        // The net value rounded by the stored procedure, position by position. The sums below are
        // sums of rounded values, the rule the kept figures have to reproduce.
        const QString r = QStringLiteral("(select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))");
        // The share of the total, 0 when the row or the total is not positive; that also keeps a
        // total of 0 out of the division. 40 of 200 gives 20.00. The cast fixes two decimals in
        // the database, so both sides are compared in the same precision.
        const QString anteil = QStringLiteral("cast(iif((REV > 0) and (G > 0), REV * 100e0 / G, 0) as numeric(8,2))");
        // Each statement keeps one placeholder for the criteria. Where three values go in at once,
        // the third is the text "%2": arg() with several values fills in one pass, so this new
        // mark survives and is filled per variant later. In the customer statement credit notes
        // add to the turnover but not to the number of invoices, and the sum over all groups is
        // the base of the shares.
        const struct
        {
            const char *name;
            Ermittlung f;
            TAuswertungsArt art;
            QString roh;
        } auswertungen[] = {
            {"Monate", UmsatzMonatsuebersichtErmitteln, aaMonatsuebersicht,
             QStringLiteral("select INVOICE_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01, sum(%1) from VIE_REVENUE_MONTHS "
                            "where (INVOICE_ID > 0) %2 group by 1, 2, 3").arg(r)},
            {"Jahre", UmsatzJahresuebersichtErmitteln, aaJahresuebersicht,
             QStringLiteral("select INVOICE_YEAR, sum(%1) from VIE_REVENUE_YEARS where (INVOICE_ID > 0) %2 group by 1").arg(r)},
            {"Kunden", UmsatzKundenuebersichtErmitteln, aaKunden,
             QStringLiteral("select CUSTOMER, CONTACTNO, N, REV, %2 from (select coalesce(INVOICE_CONTACT_NAME1, '') || "
                            "coalesce('; ' || nullif(INVOICE_CONTACT_NAME2, ''), '') as CUSTOMER, coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---') "
                            "as CONTACTNO, count(distinct iif(INSTANCE_TYPE = 3, INVOICE_ID, null)) as N, sum(%1) as REV, sum(sum(%1)) over () as G "
                            "from VIE_REVENUE where (INVOICE_ID > 0) and (POSITION_POSTYPE <> 2) %3 group by INVOICE_CONTACTID, "
                            "INVOICE_CONTACT_NAME1, INVOICE_CONTACT_NAME2, 2)").arg(r, anteil, QStringLiteral("%2"))},
            {"Produkte", UmsatzProduktuebersichtErmitteln, aaProdukte,
             QStringLiteral("select PRODUCTNO, B, A, REV, %2 from (select POSITION_PRODUCTNO as PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01 as B, "
                            "sum(POSITION_AMOUNT) as A, sum(%1) as REV, sum(sum(%1)) over () as G from VIE_REVENUE where (INVOICE_ID > 0) "
                            "and (POSITION_POSTYPE <> 2) %3 group by 1, 2)").arg(r, anteil, QStringLiteral("%2"))},
        };
        // Each variant gives the same restriction twice, once as criteria for the program and once
        // as SQL for the plain statement; the two have to be changed together. Category 7 belongs
        // to product 2 by the first case of the changes, otherwise that variant would compare
        // empty results.
        const UmsatzKriterien varianten[] = {
            {"ohne", [](TStatistikFilterKriterien &) {}, ""},
            {"Mai 2016",
             [](TStatistikFilterKriterien &k) {
                 k.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
                 k.FuegeFilterKriterium_Monat_Hinzu(1, 5, QStringLiteral("Mai"));
             },
             "and (INVOICE_DATE >= '2016-01-01') and (INVOICE_DATE < '2017-01-01') and (extract(month from INVOICE_DATE) = 5)"},
            {"Kunde 11", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Kunde_Hinzu(1, 11, QString()); },
             "and (INVOICE_CONTACTID = 11)"},
            {"Kundenkategorie 2", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_KundenKategorie_Hinzu(1, 2, QString()); },
             "and (CONTACT_CATEGORY = 2)"},
            {"Produkt 1 und 2",
             [](TStatistikFilterKriterien &k) {
                 k.FuegeFilterKriterium_Produkt_Hinzu(1, 1, QString());
                 k.FuegeFilterKriterium_Produkt_Hinzu(2, 2, QString());
             },
             "and ((POSITION_PRODUCTID = 1) or (POSITION_PRODUCTID = 2))"},
            {"Produktkategorie 7", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_ProduktKategorie_Hinzu(1, 7, QString()); },
             "and (PRODUCT_CATEGORY = 7)"},
            // What the kept figures cannot tell apart falls back to the view.
            {"Land DE", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("DE"), QString()); },
             "and (INVOICE_COUNTRY = 'DE')"},
        };
        QStringList out;
        db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
        for (const auto &a : auswertungen)
            for (const UmsatzKriterien &v : varianten) {
                // The key is the base of the turnover's block plus the kind of evaluation. With 0
                // as the fallback the base is still 1000, as this kind of data has a block of its
                // own.
                TStatistikFilterKriterien &k = kriterien(IndexDerAuswertungErmitteln(adaUmsatz, 0) + int(a.art), adaUmsatz, a.art);
                // The registry keeps the object of a key from the variant before, so everything a
                // variant may have set is cleared first. A variant using a further criterion needs
                // its reset added here.
                k.SetzeFilterKriterium_Jahr_Zurueck();
                k.SetzeFilterKriterium_Monat_Zurueck();
                k.SetzeFilterKriterium_Kunde_Zurueck();
                k.SetzeFilterKriterium_KundenKategorie_Zurueck();
                k.SetzeFilterKriterium_Produkt_Zurueck();
                k.SetzeFilterKriterium_ProduktKategorie_Zurueck();
                k.SetzeFilterKriterium_Land_Zurueck();
                v.setzen(k);
                // A failed evaluation is noted as a difference and its cursor is not read. The
                // dialog it may raise is answered by the fixture's responder.
                if (a.f(nullptr, &c) != 0) {
                    out << QStringLiteral("%1 / %2 / %3: failed").arg(QLatin1String(fall), QLatin1String(a.name), QLatin1String(v.name));
                    continue;
                }
                // The statement's remaining placeholder takes the variant's SQL; an empty text
                // leaves the statement unrestricted.
                if (const QString d = zeilenAbweichung(c, a.roh.arg(QLatin1String(v.wo))); !d.isEmpty())
                    out << QStringLiteral("%1 / %2 / %3: %4").arg(QLatin1String(fall), QLatin1String(a.name), QLatin1String(v.name), d);
            }
        // The kept rows themselves, key by key.
        const auto text = [&](const QString &select) {
            return zeilenAlsText(inst.mainConnection(), inst.mainTransaction(), select).join(QStringLiteral("; "));
        };
        // Looks past the overviews at the stored rows: each pair is a statement reading them and
        // one counting the same anew. This finds a wrong key even where the overviews happen to
        // add up to the right figures.
        for (const auto &[gehalten, neu] : {std::pair{testsupport::gehalteneUmsatzKontakte(), testsupport::neuGezaehlteUmsatzKontakte()},
                                            std::pair{testsupport::gehalteneUmsatzProdukte(), testsupport::neuGezaehlteUmsatzProdukte()}})
        {
            const QString g = text(gehalten), n = text(neu);
            if (g != n)
                out << QStringLiteral("%1 / kept rows: %2 instead of %3").arg(QLatin1String(fall), g, n);
        }
        return out;
    }

    // Invoices, credit notes, cancellations, payments, deletions, edits and a conversion, one
    // after the other: after each, every figure is compared.
    QStringList nachJederAenderung()
    {
        // This function writes the fixture's documents itself in its first case, so a test calling
        // it must not call verkaeufe() as well.
        testsupport::Verkaufsbelege neu(inst.mainConnection());
        // Filled by the credit-note case and used by the later ones through the reference, as the
        // ID is not known before.
        int gutschrift = 0;
        const struct
        {
            const char *fall;
            std::function<void()> aenderung;
        } faelle[] = {
            {"the fixture's invoices", [&] {
                 verkaeufe();
                 // Gives product 2 the category that one of the variants filters by.
                 sql(QStringLiteral("update BAS_PRODUCTS set PRODUCTCATEGORY = 7 where ID = 2"));
             }},
            {"a new invoice, a half cent up", [&] {
                 rechnung(110, QDate(2016, 3, 31), QStringLiteral("DE"), 1, 12, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
                 position("INVOICES", 110, 1101, 1, QStringLiteral("P-100"), 1, 10.125, 1);
                 position("INVOICES", 110, 1102, 2, QStringLiteral("P-200"), 2, 5.004, 1);
             }},
            {"a changed net value", [&] { sql(QStringLiteral("update MOV_INVOICES_POSITIONS set TOTALNET_REDUCED_LC = 12.345 where ID = 1101")); }},
            {"a changed quantity", [&] { sql(QStringLiteral("update MOV_INVOICES_POSITIONS set AMOUNT = 3 where ID = 1102")); }},
            {"a changed product", [&] { sql(QStringLiteral("update MOV_INVOICES_POSITIONS set PRODUCTID = 1, PRODUCTNO = 'P-100' where ID = 1102")); }},
            {"a position made a subtotal and back", [&] {
                 // 1021 is the only position of invoice 102. As a subtotal it leaves the customer
                 // overview, and with it the invoice leaves the customer's count; the case after
                 // it brings both back.
                 sql(QStringLiteral("update MOV_INVOICES_POSITIONS set POSTYPE = 2 where ID = 1021"));
             }},
            {"the invoice's only counted position back", [&] { sql(QStringLiteral("update MOV_INVOICES_POSITIONS set POSTYPE = 0 where ID = 1021")); }},
            {"a date within its month", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-03-01' where ID = 110")); }},
            {"a date across the month's border", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-05-01' where ID = 110")); }},
            {"no date", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = null where ID = 104")); }},
            {"another customer", [&] { sql(QStringLiteral("update MOV_INVOICES set CONTACTID = 11, NAME1 = 'Müller GmbH', NAME2 = null where ID = 110")); }},
            {"another name on the head", [&] { sql(QStringLiteral("update MOV_INVOICES set NAME1 = 'Müller & Söhne GmbH' where ID = 103")); }},
            {"a payment", [&] {
                 // A payment is no turnover: the figures before and after must be the same,
                 // although the invoice's row is updated.
                 sql(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, INVOICEID, AMOUNT, AMOUNT_TYPE, PAYMENT_DATE) values (99811, 101, 60, 0, '2016-05-05')"));
                 sql(QStringLiteral("update MOV_INVOICES set PAYMENT_STATE = 20 where ID = 101"));
             }},
            {"cancelled", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 1, CANCELLED = -1 where ID = 101")); }},
            {"cancelled and its date changed", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_DATE = '2016-02-03' where ID = 101")); }},
            {"the cancellation undone", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 0, CANCELLED = 0 where ID = 101")); }},
            {"in no state", [&] { sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = null where ID = 103")); }},
            {"a credit note", [&] { gutschrift = neu.gutschrift(QDateTime(QDate(2016, 5, 14), QTime(11, 0)), 1011, 1, 10.005); }},
            {"the credit note's amount", [&] {
                 // Amount and quantity change together, so the product overview has two values to
                 // follow. 20.015 counts as 20.02, taken off the turnover.
                 sql(QStringLiteral("update MOV_CREDITS_POSITIONS set TOTALNET_REDUCED_LC = 20.015, AMOUNT = 2 where CREDITID = %1").arg(gutschrift));
             }},
            {"the credit note in another month", [&] { sql(QStringLiteral("update MOV_CREDITS set CREDIT_DATE = '2016-06-01' where ID = %1").arg(gutschrift)); }},
            {"the credit note to another customer", [&] {
                 sql(QStringLiteral("update MOV_CREDITS set CONTACTID = 12, NAME1 = 'Schmidt', NAME2 = 'Anna' where ID = %1").arg(gutschrift));
             }},
            {"an order turned into an invoice", [&] {
                 // Copies order position 2021 with its chain ID, as a conversion does, in contrast
                 // to position(), which starts a new chain. Its 99.995 is an invoice amount of
                 // 100.00 from now on.
                 rechnung(120, QDate(2016, 5, 21), QStringLiteral("DE"), 1, 12, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
                 sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, POSID, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCTTYPE, AMOUNT, "
                                    "INPUTAMOUNT, PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, TOTALGROSS_PROFIT_LC, INSTANCECHAIN_ID, "
                                    "PRODUCT_BRIEF_DESCRIPTION_L01) select 1201, 120, 1, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCTTYPE, AMOUNT, "
                                    "INPUTAMOUNT, PRICENET_REDUCED_LC, TOTALNET_REDUCED_LC, TOTALGROSS_PROFIT_LC, INSTANCECHAIN_ID, "
                                    "PRODUCT_BRIEF_DESCRIPTION_L01 from MOV_ORDERS_POSITIONS where ID = 2021"));
             }},
            {"a position deleted", [&] { sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where ID = 1012")); }},
            {"the credit note deleted", [&] { sql(QStringLiteral("delete from MOV_CREDITS where ID = %1").arg(gutschrift)); }},
            {"an invoice deleted with its positions", [&] { sql(QStringLiteral("delete from MOV_INVOICES where ID = 110")); }},
            {"an invoice's positions deleted before it", [&] {
                 sql(QStringLiteral("delete from MOV_INVOICES_POSITIONS where INVOICEID = 105"));
                 sql(QStringLiteral("delete from MOV_INVOICES where ID = 105"));
             }},
            {"every document gone", [&] {
                 sql(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID = 99811"));
                 sql(QStringLiteral("delete from MOV_INVOICES where ID > 0"));
             }},
        };
        QStringList out;
        // All cases run even when an early one differs, and every message starts with its case.
        // The first lines of a failure point at the change that broke the figures, the later ones
        // are often its consequences.
        for (const auto &f : faelle) {
            f.aenderung();
            out << abweichungen(f.fall);
        }
        return out;
    }
};

} // namespace

// Every figure of the turnover by month, customer and product, with and without criteria,
// is the bare grouped statement's after each kind of change; the kept rows merge to one a key.
TEST_F(UmsatzFiguren, TheEvaluationsFromTheKeptFiguresAreTheBareStatementsAfterEveryChange)
{
    // One list for all cases, overviews and variants; empty means that everything agreed.
    const QStringList a = nachJederAenderung();
    EXPECT_TRUE(a.isEmpty()) << a.join(QLatin1Char('\n')).toStdString();
    db::FbQuery n(&inst.mainConnection(), &inst.mainTransaction());
    // The last case deletes every invoice, and the evaluations run after it have merged the kept
    // rows. A remaining row would be one whose counts do not cancel out.
    n.sql() << QStringLiteral("select (select count(*) from MOV_REVENUE_CONTACTS) + (select count(*) from MOV_REVENUE_PRODUCTS) from RDB$DATABASE");
    n.open();
    EXPECT_EQ(n.fieldByIndex(0).asInteger(), 0) << "merged after every document is gone: no row left";
}

// With any one of the triggers that keep the figures inactive, some figure differs: the
// comparison above sees each of them.
class UmsatzFigurenOhneTrigger : public UmsatzFiguren
{
};

// The trigger is switched off before any document is written, so all cases run without it. The
// test asks for at least one difference and so proves that the comparison notices the loss of this
// trigger.
TEST_P(UmsatzFigurenOhneTrigger, WithoutOneOfItsTriggersAKeptFigureDiffers)
{
    sql(QStringLiteral("alter trigger %1 inactive").arg(QLatin1String(GetParam())));
    EXPECT_FALSE(nachJederAenderung().isEmpty());
}

// One run for each of the six triggers, three for invoices and three for credit notes: positions,
// heads, and heads being deleted. A trigger added to keep these figures belongs into this list.
INSTANTIATE_TEST_SUITE_P(Trigger, UmsatzFigurenOhneTrigger,
                         ::testing::Values("MOV_INV_POS_REV_FIGURES", "MOV_INVOICES_REV_FIGURES", "MOV_INVOICES_REV_FIGURES_DEL",
                                           "MOV_CRED_POS_REV_FIGURES", "MOV_CREDITS_REV_FIGURES", "MOV_CREDITS_REV_FIGURES_DEL"));

namespace {

// The order intake by month, year and customer beside the bare grouped statements of its view,
// after each kind of change of the orders.
class AuftragseingangFiguren : public UmsatzFiguren
{
protected:
    // The same method as for the turnover, on the order views. Orders have no credit notes, so the
    // customer statement counts each distinct order. The product overview is not among those
    // compared here, and the kept rows are checked for the one table by customer.
    QStringList abweichungen(const char *fall) override
    {
        const QString r = QStringLiteral("(select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))");
        const QString anteil = QStringLiteral("cast(iif((REV > 0) and (G > 0), REV * 100e0 / G, 0) as numeric(8,2))");
        const struct
        {
            const char *name;
            Ermittlung f;
            TAuswertungsArt art;
            QString roh;
        } auswertungen[] = {
            {"Monate", AuftragseingangMonatsuebersichtErmitteln, aaMonatsuebersicht,
             QStringLiteral("select ORDER_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01, sum(%1) from VIE_ORDER_INFLOW_MONTHS "
                            "where (ORDER_ID > 0) %2 group by 1, 2, 3").arg(r)},
            {"Jahre", AuftragseingangJahresuebersichtErmitteln, aaJahresuebersicht,
             QStringLiteral("select ORDER_YEAR, sum(%1) from VIE_ORDER_INFLOW_YEARS where (ORDER_ID > 0) %2 group by 1").arg(r)},
            {"Kunden", AuftragseingangKundenuebersichtErmitteln, aaKunden,
             QStringLiteral("select CUSTOMER, CONTACTNO, N, REV, %2 from (select coalesce(ORDER_CONTACT_NAME1, '') || "
                            "coalesce('; ' || nullif(ORDER_CONTACT_NAME2, ''), '') as CUSTOMER, coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---') "
                            "as CONTACTNO, count(distinct ORDER_ID) as N, sum(%1) as REV, sum(sum(%1)) over () as G "
                            "from VIE_ORDER_INFLOW where (ORDER_ID > 0) and (POSITION_POSTYPE <> 2) %3 group by ORDER_CONTACTID, "
                            "ORDER_CONTACT_NAME1, ORDER_CONTACT_NAME2, 2)").arg(r, anteil, QStringLiteral("%2"))},
        };
        // The first four can be answered from figures kept by month and customer. Product, country
        // and order category are not part of that key, so these variants test the other path with
        // the same comparison.
        const UmsatzKriterien varianten[] = {
            {"ohne", [](TStatistikFilterKriterien &) {}, ""},
            {"Mai 2016",
             [](TStatistikFilterKriterien &k) {
                 k.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
                 k.FuegeFilterKriterium_Monat_Hinzu(1, 5, QStringLiteral("Mai"));
             },
             "and (ORDER_DATE >= '2016-01-01') and (ORDER_DATE < '2017-01-01') and (extract(month from ORDER_DATE) = 5)"},
            {"Kunde 11", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Kunde_Hinzu(1, 11, QString()); },
             "and (ORDER_CONTACTID = 11)"},
            {"Kundenkategorie 2", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_KundenKategorie_Hinzu(1, 2, QString()); },
             "and (CONTACT_CATEGORY = 2)"},
            // What the kept figures cannot tell apart falls back to the view.
            {"Produkt 2", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Produkt_Hinzu(1, 2, QString()); },
             "and (POSITION_PRODUCTID = 2)"},
            {"Land DE", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("DE"), QString()); },
             "and (ORDER_COUNTRY = 'DE')"},
            {"Auftragskategorie 4", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_AuftragsKategorie_Hinzu(1, 4, QString()); },
             "and (ORDER_CATEGORY = 4)"},
        };
        QStringList out;
        db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
        for (const auto &a : auswertungen)
            for (const UmsatzKriterien &v : varianten) {
                TStatistikFilterKriterien &k =
                    kriterien(IndexDerAuswertungErmitteln(adaAuftragseingang, 0) + int(a.art), adaAuftragseingang, a.art);
                // As with the turnover, the object of the key still holds the last variant's
                // criteria; the order category is reset here in addition.
                k.SetzeFilterKriterium_Jahr_Zurueck();
                k.SetzeFilterKriterium_Monat_Zurueck();
                k.SetzeFilterKriterium_Kunde_Zurueck();
                k.SetzeFilterKriterium_KundenKategorie_Zurueck();
                k.SetzeFilterKriterium_Produkt_Zurueck();
                k.SetzeFilterKriterium_Land_Zurueck();
                k.SetzeFilterKriterium_AuftragsKategorie_Zurueck();
                v.setzen(k);
                if (a.f(nullptr, &c) != 0) {
                    out << QStringLiteral("%1 / %2 / %3: failed").arg(QLatin1String(fall), QLatin1String(a.name), QLatin1String(v.name));
                    continue;
                }
                if (const QString d = zeilenAbweichung(c, a.roh.arg(QLatin1String(v.wo))); !d.isEmpty())
                    out << QStringLiteral("%1 / %2 / %3: %4").arg(QLatin1String(fall), QLatin1String(a.name), QLatin1String(v.name), d);
            }
        // The stored rows against a fresh count from the orders, joined to one text each.
        const QString g = zeilenAlsText(inst.mainConnection(), inst.mainTransaction(), testsupport::gehalteneAuftragseingangKontakte())
                              .join(QStringLiteral("; "));
        const QString n = zeilenAlsText(inst.mainConnection(), inst.mainTransaction(), testsupport::neuGezaehlterAuftragseingangKontakte())
                              .join(QStringLiteral("; "));
        if (g != n)
            out << QStringLiteral("%1 / kept rows: %2 instead of %3").arg(QLatin1String(fall), g, n);
        return out;
    }

    // Writes a position without a chain, with net and discounted value given apart and the foreign
    // values at 1.1 times the company's own. 30.0015 becomes 33.001650. Product 1 and quantity 1
    // are fixed, as the overviews compared here show neither.
    void auftragsPosition(int kopf, int id, double netto, double rabattiert, int postyp = 0)
    {
        sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSTYPE, PRODUCTID, PRODUCTNO, AMOUNT, INPUTAMOUNT, "
                           "TOTALNET_LC, TOTALNET_REDUCED_LC, TOTALNET_FC, TOTALNET_REDUCED_FC) values (%1, %2, %1, %3, 1, 'P-100', 1, 1, "
                           "%4, %5, %6, %7)")
                .arg(id).arg(kopf).arg(postyp)
                .arg(QString::number(netto, 'f', 6), QString::number(rabattiert, 'f', 6), QString::number(netto * 1.1, 'f', 6),
                     QString::number(rabattiert * 1.1, 'f', 6)));
    }

    // Orders added, changed, cancelled and deleted, one after the other: after each, every figure is compared.
    QStringList nachJederAuftragsaenderung()
    {
        // As with the invoices, the cases follow one another on the same orders, and the first
        // writes the fixture. Order 202 gets category 4 for the variant that filters by it.
        const struct
        {
            const char *fall;
            std::function<void()> aenderung;
        } faelle[] = {
            {"the fixture's orders", [&] {
                 verkaeufe();
                 sql(QStringLiteral("update MOV_ORDERS set ORDER_CATEGORY = 4 where ID = 202"));
             }},
            // Number 1: the lowest key that counts.
            {"a new order, a half cent up, with a discount", [&] {
                 auftrag(1, QDate(2016, 3, 31), 12, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
                 // The discounted value is the one that counts: 10.125 as 10.13 and not 11.25.
                 // With 5.004 as 5.00 the order brings 15.13 on 31 March; the third line is a
                 // subtotal and adds nothing.
                 auftragsPosition(1, 2101, 11.25, 10.125);
                 auftragsPosition(1, 2102, 5.004, 5.004);
                 auftragsPosition(1, 2103, 0, 0, 2);
             }},
            {"an order in a foreign currency", [&] {
                 auftrag(211, QDate(2016, 5, 12), 11, QStringLiteral("Müller GmbH"));
                 sql(QStringLiteral("update MOV_ORDERS set CURRENCY = 2, EXCHANGERATE = 1.1 where ID = 211"));
                 // The intake is kept in the company's own currency: 30.0015 counts as 30.00,
                 // whatever the foreign value beside it says.
                 auftragsPosition(211, 2111, 33.335, 30.0015);
             }},
            {"a changed discount", [&] { sql(QStringLiteral("update MOV_ORDERS_POSITIONS set TOTALNET_REDUCED_LC = 12.345 where ID = 2101")); }},
            {"a changed foreign value only", [&] { sql(QStringLiteral("update MOV_ORDERS_POSITIONS set TOTALNET_REDUCED_FC = 40 where ID = 2111")); }},
            {"the order's only counted position made a subtotal", [&] { sql(QStringLiteral("update MOV_ORDERS_POSITIONS set POSTYPE = 2 where ID = 2021")); }},
            {"and back", [&] { sql(QStringLiteral("update MOV_ORDERS_POSITIONS set POSTYPE = 0 where ID = 2021")); }},
            {"a date within its month", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_DATE = '2016-03-01' where ID = 1")); }},
            {"a date across the month's border", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_DATE = '2016-05-01' where ID = 1")); }},
            {"no date", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_DATE = null where ID = 211")); }},
            {"another customer", [&] { sql(QStringLiteral("update MOV_ORDERS set CONTACTID = 11, NAME1 = 'Müller GmbH', NAME2 = null where ID = 1")); }},
            {"another name on the head", [&] { sql(QStringLiteral("update MOV_ORDERS set NAME1 = 'Müller & Söhne GmbH' where ID = 201")); }},
            {"cancelled", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_STATE = 5 where ID = 201")); }},
            {"cancelled and its date changed", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_DATE = '2016-02-03' where ID = 201")); }},
            {"a position of the cancelled order changed", [&] { sql(QStringLiteral("update MOV_ORDERS_POSITIONS set TOTALNET_REDUCED_LC = 1 where ID = 2011")); }},
            {"the cancellation undone", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_STATE = 0 where ID = 201")); }},
            {"in no state", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_STATE = null where ID = 202")); }},
            {"a state again", [&] { sql(QStringLiteral("update MOV_ORDERS set ORDER_STATE = 2 where ID = 202")); }},
            {"a position deleted", [&] { sql(QStringLiteral("delete from MOV_ORDERS_POSITIONS where ID = 2102")); }},
            {"an order deleted with its positions", [&] { sql(QStringLiteral("delete from MOV_ORDERS where ID = 1")); }},
            {"an order's positions deleted before it", [&] {
                 sql(QStringLiteral("delete from MOV_ORDERS_POSITIONS where ORDERID = 211"));
                 sql(QStringLiteral("delete from MOV_ORDERS where ID = 211"));
             }},
            {"a cancelled order deleted", [&] {
                 // The order no longer counts when it is deleted, so its deletion must not take
                 // its amount off a second time.
                 sql(QStringLiteral("update MOV_ORDERS set ORDER_STATE = 5 where ID = 202"));
                 sql(QStringLiteral("delete from MOV_ORDERS where ID = 202"));
             }},
            {"every order gone", [&] { sql(QStringLiteral("delete from MOV_ORDERS where ID > 0")); }},
        };
        QStringList out;
        // Runs the whole series and gathers the differences, naming the case in each.
        for (const auto &f : faelle) {
            f.aenderung();
            out << abweichungen(f.fall);
        }
        return out;
    }
};

} // namespace

// The gross profit by day, month, year, customer and product beside the view's grouped rows, after each of the
// turnover's changes (invoices, credit notes, cancellations, deletions).
class RohertragFiguren : public UmsatzFiguren
{
protected:
    // Compares five overviews with the gross-profit views. Unlike the turnover, the sums are of
    // unrounded position profits, and there is no comparison of stored rows at the end. The
    // changes come from the inherited nachJederAenderung().
    QStringList abweichungen(const char *fall) override
    {
        // A private person's name reads as the contact's name rule gives it.
        sql(QStringLiteral("update BAS_CONTACTS set CONTACTKIND = 1 where ID = 12"));
        const QString anteil = QStringLiteral("cast(iif((REV > 0) and (G > 0), REV * 100e0 / G, 0) as numeric(8,2))");
        // The customer statement joins the names by the person rule for contact kind 1 and with a
        // semicolon for the others. In the product statement VALUERANGE is part of the grouping,
        // so gains and losses of one product stand in separate rows, and the rows of range 1 alone
        // form the base of the shares. The last value handed to arg() is again a placeholder, kept
        // for the criteria.
        const struct
        {
            const char *name;
            Ermittlung f;
            TAuswertungsArt art;
            QString roh;
        } auswertungen[] = {
            {"Tage", RohertragTagesuebersichtErmitteln, aaTagesuebersicht,
             QStringLiteral("select INVOICE_DAY_NUMBER, sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where (INVOICE_ID > 0) %1 group by 1")},
            {"Monate", RohertragMonatsuebersichtErmitteln, aaMonatsuebersicht,
             QStringLiteral("select INVOICE_MONTH_NUMBER, MONTH_DESCRIPTION_LONG01, MONTH_DESCRIPTION_SHORT01, sum(POSITION_TOTALGROSS_PROFIT_LC) "
                            "from VIE_GROSSPROFIT_MONTHS where (INVOICE_ID > 0) %1 group by 1, 2, 3")},
            {"Jahre", RohertragJahresuebersichtErmitteln, aaJahresuebersicht,
             QStringLiteral("select INVOICE_YEAR, sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT_YEARS where (INVOICE_ID > 0) %1 group by 1")},
            {"Kunden", RohertragKundenuebersichtErmitteln, aaKunden,
             QStringLiteral("select CUSTOMER, CONTACTNO, N, REV, %1 from (select iif((select CONTACTKIND from BAS_CONTACTS where ID = "
                            "INVOICE_CONTACTID) = 1, %2, coalesce(INVOICE_CONTACT_NAME1, '') || coalesce('; ' || nullif(INVOICE_CONTACT_NAME2, ''), '')) "
                            "as CUSTOMER, coalesce(nullif(CONTACT_CONTACTNO, '-1'), '---') as CONTACTNO, "
                            "count(distinct iif(INSTANCE_TYPE = 3, INVOICE_ID, null)) as N, sum(POSITION_TOTALGROSS_PROFIT_LC) as REV, "
                            "sum(sum(POSITION_TOTALGROSS_PROFIT_LC)) over () as G from VIE_GROSSPROFIT where (INVOICE_ID > 0) "
                            "and (POSITION_POSTYPE <> 2) %3 group by INVOICE_CONTACTID, INVOICE_CONTACT_NAME1, nullif(INVOICE_CONTACT_NAME2, ''), 2)")
                 .arg(anteil, ferolt::contacts::PersonenNameSql(QStringLiteral("INVOICE_CONTACT_NAME1"), QStringLiteral("nullif(INVOICE_CONTACT_NAME2, '')")),
                      QStringLiteral("%1"))},
            // A credit row counts in the sign of the position it credits.
            {"Produkte", RohertragProduktuebersichtErmitteln, aaProdukte,
             QStringLiteral("select PRODUCTNO, B, A, REV, %1 from (select POSITION_PRODUCTNO as PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01 as B, "
                            "sum(POSITION_AMOUNT) as A, sum(POSITION_TOTALGROSS_PROFIT_LC) as REV, "
                            "sum(sum(iif(VALUERANGE = 1, POSITION_TOTALGROSS_PROFIT_LC, 0))) over () as G from VIE_GROSSPROFIT "
                            "where (INVOICE_ID > 0) and (POSITION_POSTYPE <> 2) %2 group by 1, 2, VALUERANGE)")
                 .arg(anteil, QStringLiteral("%1"))},
        };
        // These criteria include country and invoice category, which do not appear among the
        // turnover's kept keys; each is compared with the view in all five overviews.
        const UmsatzKriterien varianten[] = {
            {"ohne", [](TStatistikFilterKriterien &) {}, ""},
            {"Mai 2016",
             [](TStatistikFilterKriterien &k) {
                 k.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
                 k.FuegeFilterKriterium_Monat_Hinzu(1, 5, QStringLiteral("Mai"));
             },
             "and (INVOICE_DATE >= '2016-01-01') and (INVOICE_DATE < '2017-01-01') and (extract(month from INVOICE_DATE) = 5)"},
            {"Kunde 12", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Kunde_Hinzu(1, 12, QString()); },
             "and (INVOICE_CONTACTID = 12)"},
            {"Produkt 1", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Produkt_Hinzu(1, 1, QString()); },
             "and (POSITION_PRODUCTID = 1)"},
            {"Land DE", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("DE"), QString()); },
             "and (INVOICE_COUNTRY = 'DE')"},
            {"Rechnungskategorie 1", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_RechnungsKategorie_Hinzu(1, 1, QString()); },
             "and (INVOICE_CATEGORY = 1)"},
            {"Kundenkategorie 2", [](TStatistikFilterKriterien &k) { k.FuegeFilterKriterium_KundenKategorie_Hinzu(1, 2, QString()); },
             "and (CONTACT_CATEGORY = 2)"},
        };
        QStringList out;
        db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
        for (const auto &a : auswertungen)
            for (const UmsatzKriterien &v : varianten) {
                // The block of the gross profit starts at 1400, so its criteria never meet those
                // of the turnover under the same key.
                TStatistikFilterKriterien &k = kriterien(IndexDerAuswertungErmitteln(adaRohgewinn, 0) + int(a.art), adaRohgewinn, a.art);
                k.SetzeFilterKriterium_Jahr_Zurueck();
                k.SetzeFilterKriterium_Monat_Zurueck();
                k.SetzeFilterKriterium_Kunde_Zurueck();
                k.SetzeFilterKriterium_KundenKategorie_Zurueck();
                k.SetzeFilterKriterium_Produkt_Zurueck();
                k.SetzeFilterKriterium_Land_Zurueck();
                k.SetzeFilterKriterium_RechnungsKategorie_Zurueck();
                v.setzen(k);
                if (a.f(nullptr, &c) != 0) {
                    out << QStringLiteral("%1 / %2 / %3: failed").arg(QLatin1String(fall), QLatin1String(a.name), QLatin1String(v.name));
                    continue;
                }
                // The months come in their order, as the view's grouping gave them.
                if (const QString d = zeilenAbweichung(c, a.roh.arg(QLatin1String(v.wo)), a.art == aaMonatsuebersicht); !d.isEmpty())
                    out << QStringLiteral("%1 / %2 / %3: %4").arg(QLatin1String(fall), QLatin1String(a.name), QLatin1String(v.name), d);
            }
        return out;
    }
};

// Every figure of the gross profit by day, month, year, customer and product, with and without criteria, is the
// view's after each kind of change, read from the tables without the view's lookups.
TEST_F(RohertragFiguren, TheGrossProfitOverviewsAreTheViewsFiguresAfterEveryChange)
{
    // The inherited series writes the documents and calls this fixture's own comparison after each
    // change.
    const QStringList a = nachJederAenderung();
    EXPECT_TRUE(a.isEmpty()) << a.join(QLatin1Char('\n')).toStdString();
}

// An invoice in a foreign currency whose positions are discounted counts its profit in the
// company's own currency, a half cent included, in every overview as the view does.
TEST_F(RohertragFiguren, AForeignCurrencyInvoiceWithADiscountIsTheViewsFigures)
{
    verkaeufe();
    rechnung(106, QDate(2016, 5, 21), QStringLiteral("DE"), 1, 12, QStringLiteral("Schmidt"), QStringLiteral("Anna"));
    sql(QStringLiteral("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.1 where ID = 106"));
    // The discounted net is 90 percent of the 33.33 set below, and the foreign values are 1.1
    // times the own ones: 36.663 and 32.9967. The second position has a loss, so the invoice's
    // profit is 7.005 - 0.505 = 6.5.
    position("INVOICES", 106, 1061, 2, QStringLiteral("P-200"), 3, 29.997, 7.005);
    position("INVOICES", 106, 1062, 1, QStringLiteral("P-100"), 1, 9.5, -0.505);
    sql(QStringLiteral("update MOV_INVOICES_POSITIONS set TOTALNET_LC = 33.33, TOTALNET_FC = 36.663, TOTALNET_REDUCED_FC = 32.9967 "
                       "where ID = 1061"));
    // Checks the view itself first. Otherwise the comparison that follows could agree on two wrong
    // or two empty results.
    db::FbQuery n(&inst.mainConnection(), &inst.mainTransaction());
    n.sql() << QStringLiteral("select count(*), sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where INVOICE_ID = 106");
    n.open();
    ASSERT_EQ(n.fieldByIndex(0).asInteger(), 2);
    EXPECT_NEAR(n.fieldByIndex(1).asDouble(), 6.5, 1e-9);
    n.close();
    const QStringList a = abweichungen("a foreign-currency invoice with a discount");
    EXPECT_TRUE(a.isEmpty()) << a.join(QLatin1Char('\n')).toStdString();
}

// Every figure of the order intake by month, year and customer, with and without criteria, is the
// bare grouped statement's after each kind of change; the kept rows merge to one a key.
TEST_F(AuftragseingangFiguren, TheOrderIntakeFromTheKeptFiguresIsTheBareStatementsAfterEveryChange)
{
    // The order series takes the place of the inherited one for invoices; both write the fixture,
    // so a test calls one of them.
    const QStringList a = nachJederAuftragsaenderung();
    EXPECT_TRUE(a.isEmpty()) << a.join(QLatin1Char('\n')).toStdString();
    db::FbQuery n(&inst.mainConnection(), &inst.mainTransaction());
    // Every order is gone after the last case, and the overviews read since then have merged the
    // rows.
    n.sql() << QStringLiteral("select count(*) from MOV_ORDER_INFLOW_CONTACTS");
    n.open();
    EXPECT_EQ(n.fieldByIndex(0).asInteger(), 0) << "merged after every order is gone: no row left";
}

// A class of its own, so that the parameterised tests have their own suite name beside the plain
// tests of the same comparison.
class AuftragseingangFigurenOhneTrigger : public AuftragseingangFiguren
{
};

TEST_P(AuftragseingangFigurenOhneTrigger, WithoutOneOfItsTriggersAKeptFigureDiffers)
{
    // Switched off before the first order exists, so the whole series runs without it and at least
    // one figure has to differ.
    sql(QStringLiteral("alter trigger %1 inactive").arg(QLatin1String(GetParam())));
    EXPECT_FALSE(nachJederAuftragsaenderung().isEmpty());
}

// The three triggers of the orders: positions, heads and deleted heads.
INSTANTIATE_TEST_SUITE_P(Trigger, AuftragseingangFigurenOhneTrigger,
                         ::testing::Values("MOV_ORD_POS_INFLOW_FIGURES", "MOV_ORDERS_INFLOW_FIGURES", "MOV_ORDERS_INFLOW_FIGURES_DEL"));

// The kept turnover rows are merged at the evaluation after another workstation wrote, and left
// as they are while nothing was written (even a month's invoice count without positions, which
// each merge writes anew); the figures are the same either way.
TEST_F(Auswertungen, TheKeptTurnoverIsMergedAfterAWriteAndLeftAsItIsWithoutOne)
{
    verkaeufe();
    // A row with an invoice count of 1 and no positions, which no document stands behind. It stays
    // through a merge because its count is not 0.
    sql(QStringLiteral("insert into MOV_REVENUE_CONTACTS (MONTH_START, CONTACTID, COUNTED, REVENUE, INVOICES, POSITIONS) "
                       "values ('2016-02-01', 5, 1, 0, 1, 0)"));
    // Describes the stored rows in one text: the record versions of both tables and, at the end,
    // the number of keys held by more than one row. A rewritten row gets a new version even if its
    // values are the same, so an equal text proves that nothing was written. It reads in a
    // transaction of its own and so sees what has been committed.
    const auto stand = [&] {
        db::FbTransaction t(&inst.mainConnection());
        t.start();
        db::FbQuery q(&inst.mainConnection(), &t);
        q.sql() << QStringLiteral("select (select list(RDB$RECORD_VERSION) from MOV_REVENUE_CONTACTS) || '/' || "
                                  "(select list(RDB$RECORD_VERSION) from MOV_REVENUE_PRODUCTS) || '/' || "
                                  "(select count(*) from (select 1 as N from MOV_REVENUE_CONTACTS group by MONTH_START, CONTACTID, NAME1, NAME2, "
                                  "COUNTED having count(*) > 1)) from RDB$DATABASE");
        q.open();
        const std::string r = q.fieldByIndex(0).asString().toStdString();
        t.commit();
        return r;
    };
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    kriterien(1002, adaUmsatz, aaMonatsuebersicht);
    ASSERT_EQ(UmsatzMonatsuebersichtErmitteln(nullptr, &c), 0);
    const std::string gemischt = stand();
    // The "/0" at the end says that no key has two rows left. This is asserted, since the
    // comparisons below need a merged state to start from.
    ASSERT_TRUE(gemischt.ends_with("/0")) << gemischt;
    ASSERT_EQ(UmsatzMonatsuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(stand(), gemischt) << "nothing written since the merge";
    // The customer overview reads the same kept rows; opening another overview is no reason to
    // merge again either.
    ASSERT_EQ(UmsatzKundenuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(stand(), gemischt) << "nothing written since the merge";

    // A position written through the triggers adds rows, which makes the next evaluation merge.
    // The versions have to change then, and no key may be left with two rows.
    position("INVOICES", 101, 1019, 1, QStringLiteral("P-100"), 1, 10, 1);
    ASSERT_EQ(UmsatzMonatsuebersichtErmitteln(nullptr, &c), 0);
    const std::string danach = stand();
    EXPECT_NE(danach, gemischt);
    EXPECT_TRUE(danach.ends_with("/0")) << "the new position's rows merged: " << danach;
}

// The turnover by year is read from the kept figures as the one by month: the rows the triggers
// added are merged at its opening, and its figures stay those of the documents.
TEST_F(Auswertungen, TheTurnoverByYearMergesTheKeptTurnoverAndReadsIt)
{
    verkaeufe();
    // Counts the keys that still have several rows, in a transaction of its own so that a later
    // call sees what the evaluation has committed meanwhile.
    const auto doppelte = [&] {
        db::FbTransaction t(&inst.mainConnection());
        t.start();
        db::FbQuery q(&inst.mainConnection(), &t);
        q.sql() << QStringLiteral("select count(*) from (select 1 as N from MOV_REVENUE_CONTACTS group by MONTH_START, CONTACTID, NAME1, "
                                  "NAME2, COUNTED having count(*) > 1)");
        q.open();
        const int n = q.fieldByIndex(0).asInteger();
        t.commit();
        return n;
    };
    // A precondition of the test: without waiting rows the 0 at the end would prove nothing.
    // Invoice 101 alone has several positions for one customer in one month.
    ASSERT_GT(doppelte(), 0) << "the fixture's positions wait to be merged";
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    kriterien(1003, adaUmsatz, aaJahresuebersicht);
    ASSERT_EQ(UmsatzJahresuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c), tabelle({{"2015", "30.00"}, {"2016", "270.01"}}));
    // The rows are read and the cursor closed before the count is taken again.
    c.close();
    EXPECT_EQ(doppelte(), 0);
}

// Shares refer to the rows that the criteria leave, not to the turnover of the whole company, so a
// further restriction changes the percentages of rows whose amounts stay the same.
TEST_F(Auswertungen, ProductAndCustomerSharesOfTheTotal)
{
    verkaeufe();
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    TStatistikFilterKriterien &p = kriterien(1013, adaUmsatz, aaProdukte);
    p.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(UmsatzProduktuebersichtErmitteln(nullptr, &c), 0);
    // P-100 has 100.01 + 40.00 = 140.01 of 270.01, that is 51.85 percent. Each share is rounded by
    // itself, so the column adds up to 99.99 and not to 100.
    EXPECT_EQ(zeilen(c), tabelle({{"P-100", "Artikel P-100", "14.00", "140.01", "51.85"},
                                  {"P-200", "Artikel P-200", "7.00", "70.00", "25.92"},
                                  {"P-300", "Artikel P-300", "1.00", "60.00", "22.22"}}));
    // A country code is a value, never SQL: "A'" finds nothing and raises nothing.
    p.FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("AT"), QStringLiteral("Österreich"));
    ASSERT_EQ(UmsatzProduktuebersichtErmitteln(nullptr, &c), 0);
    // Austria has invoice 102 alone, whose one product then makes the whole total.
    EXPECT_EQ(zeilen(c), tabelle({{"P-100", "Artikel P-100", "4.00", "40.00", "100.00"}}));
    p.SetzeFilterKriterium_Land_Zurueck();
    // The quote would end a text literal if the code were written into the statement. As a
    // parameter it just matches no invoice: the evaluation returns 0 and no message is raised.
    p.FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("A'"), QStringLiteral("?"));
    ASSERT_EQ(UmsatzProduktuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_TRUE(zeilen(c).isEmpty());
    EXPECT_TRUE(antworten.requests().isEmpty());

    TStatistikFilterKriterien &k = kriterien(1005, adaUmsatz, aaKunden);
    k.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(UmsatzKundenuebersichtErmitteln(nullptr, &c), 0);
    // The three shapes of a customer's name and number. Invoice 101 has two counted positions but
    // is one invoice, so the first customer has 2 invoices (101 and 103). The rows come by falling
    // turnover.
    EXPECT_EQ(zeilen(c), tabelle({{"Müller GmbH", "K-1001", "2", "170.01", "62.96"},
                                  {"Laufkunde", "---", "1", "60.00", "22.22"},
                                  {"Schmidt; Anna", "K-1002", "1", "40.00", "14.81"}}));
    k.FuegeFilterKriterium_Kunde_Hinzu(1, 11, QString());
    k.FuegeFilterKriterium_Kunde_Hinzu(2, 12, QString());
    ASSERT_EQ(UmsatzKundenuebersichtErmitteln(nullptr, &c), 0);
    auto z = zeilen(c);
    ASSERT_EQ(z.size(), 2);
    // With two customers the base is 170.01 + 40.00 = 210.01, which raises the first share from
    // 62.96 to 80.95.
    EXPECT_EQ(z[0][4], "80.95");
    EXPECT_EQ(z[1][4], "19.05");
}

TEST_F(Auswertungen, GrossProfitBySignAndOrderIntake)
{
    verkaeufe();
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    // The criteria returned by the helper are current already, so the year can be set in the same
    // statement without keeping the reference.
    kriterien(1413, adaRohgewinn, aaProdukte).FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(RohertragProduktuebersichtErmitteln(nullptr, &c), 0);
    // One row per sign; positive profits only make the base (30 + 12 + 8), services have none.
    EXPECT_EQ(zeilen(c), tabelle({{"P-100", "Artikel P-100", "14.00", "42.00", "84.00"},
                                  {"P-200", "Artikel P-200", "2.00", "8.00", "16.00"},
                                  {"P-200", "Artikel P-200", "5.00", "-5.00", "0.00"}}));
    QList<QStringList> z;

    TStatistikFilterKriterien &k = kriterien(1405, adaRohgewinn, aaKunden);
    k.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(RohertragKundenuebersichtErmitteln(nullptr, &c), 0);
    // By customer the signs are not separated: 30 - 5 + 8 = 33 of 45 is 73.33 percent. The
    // customer with the service alone does not appear.
    EXPECT_EQ(zeilen(c), tabelle({{"Müller GmbH", "K-1001", "2", "33.00", "73.33"}, {"Schmidt; Anna", "K-1002", "1", "12.00", "26.67"}}));

    // With nothing current the order intake makes its own key current.
    registry().luaAktuelleStatistikFilterKriterien = nullptr;
    ASSERT_EQ(AuftragseingangMonatsuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(registry().luaAktuelleStatistikFilterKriterien->sfkListenIndex, 1202);
    z = zeilen(c);
    ASSERT_EQ(z.size(), 1);
    // Both orders are of May: 200.00 and 99.995, counted as 100.00.
    EXPECT_EQ(z[0][3], "300.00");
    kriterien(1205, adaAuftragseingang, aaKunden);
    ASSERT_EQ(AuftragseingangKundenuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c), tabelle({{"Müller GmbH", "K-1001", "1", "200.00", "66.67"}, {"Schmidt; Anna", "K-1002", "1", "100.00", "33.33"}}));
}

// A credit note lowers the gross profit on its own date, as it lowers the turnover: the invoice
// keeps its whole profit in its month, the credited quantity's share of it comes off in the credit
// note's month, in every view and on the start page.
TEST_F(Auswertungen, ACreditNoteLowersGrossProfitOnItsOwnDateAsTheTurnover)
{
    verkaeufe();
    testsupport::Verkaufsbelege neu(inst.mainConnection());
    // 4 of the 10 of P-100 of invoice 101 (3 May, profit 30): 40 turnover, 12 profit credited on 2 June.
    neu.gutschrift(QDateTime(QDate(2016, 6, 2), QTime(11, 0)), 1011, 4, 40);
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());

    kriterien(1002, adaUmsatz, aaMonatsuebersicht).FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(UmsatzMonatsuebersichtErmitteln(nullptr, &c), 0);
    QList<QStringList> z;
    // Takes month and amount out of the four columns; the month's names are tested elsewhere.
    for (const QStringList &r : zeilen(c))
        z << QStringList{r[0], r[3]};
    // May keeps the full 250.01 of its invoices, and June shows the credit note as a negative
    // month without any invoice.
    EXPECT_EQ(z, tabelle({{"4", "20.00"}, {"5", "250.01"}, {"6", "-40.00"}}));
    kriterien(1402, adaRohgewinn, aaMonatsuebersicht).FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    ASSERT_EQ(RohertragMonatsuebersichtErmitteln(nullptr, &c), 0);
    z.clear();
    for (const QStringList &r : zeilen(c))
        z << QStringList{r[0], r[3]};
    // May is 30 - 5 + 12 = 37. The credited 4 of 10 pieces take 4/10 of the profit of 30, and they
    // do so in June.
    EXPECT_EQ(z, tabelle({{"4", "8.00"}, {"5", "37.00"}, {"6", "-12.00"}}));

    TStatistikFilterKriterien &tag = kriterien(1401, adaRohgewinn, aaTagesuebersicht);
    tag.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    tag.FuegeFilterKriterium_Monat_Hinzu(1, 6, QStringLiteral("Juni"));
    ASSERT_EQ(RohertragTagesuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c), tabelle({{"2", "-12.00"}}));
    kriterien(1403, adaRohgewinn, aaJahresuebersicht);
    ASSERT_EQ(RohertragJahresuebersichtErmitteln(nullptr, &c), 0);
    // No year is set for this key, so 2015 is there as well: 8 + 37 - 12 = 33 for 2016.
    EXPECT_EQ(zeilen(c), tabelle({{"2015", "9.00"}, {"2016", "33.00"}}));

    // June alone: the credit note is no invoice of the customer; its product's profit is negative.
    TStatistikFilterKriterien &k = kriterien(1405, adaRohgewinn, aaKunden);
    k.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    k.FuegeFilterKriterium_Monat_Hinzu(1, 6, QStringLiteral("Juni"));
    ASSERT_EQ(RohertragKundenuebersichtErmitteln(nullptr, &c), 0);
    // The count of invoices is 0 although there is a row, and a negative amount has the share 0.
    EXPECT_EQ(zeilen(c), tabelle({{"Müller GmbH", "K-1001", "0", "-12.00", "0.00"}}));
    // The credit row meets the criteria as its invoice's: category 1, customer 11.
    k.FuegeFilterKriterium_RechnungsKategorie_Hinzu(1, 2, QStringLiteral("B"));
    // The credit row is tested against category and customer of the invoice. Category 2 and later
    // customer 12 must hide it, category 1 with customer 11 must keep it; each is set after the
    // former value has been reset, since two values of one criterion would be alternatives.
    ASSERT_EQ(RohertragKundenuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_TRUE(zeilen(c).isEmpty());
    k.SetzeFilterKriterium_RechnungsKategorie_Zurueck();
    k.FuegeFilterKriterium_RechnungsKategorie_Hinzu(1, 1, QStringLiteral("A"));
    k.FuegeFilterKriterium_Kunde_Hinzu(1, 11, QString());
    ASSERT_EQ(RohertragKundenuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c).size(), 1);
    k.SetzeFilterKriterium_Kunde_Zurueck();
    k.FuegeFilterKriterium_Kunde_Hinzu(1, 12, QString());
    ASSERT_EQ(RohertragKundenuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_TRUE(zeilen(c).isEmpty());
    TStatistikFilterKriterien &p = kriterien(1413, adaRohgewinn, aaProdukte);
    p.FuegeFilterKriterium_Jahr_Hinzu(1, 2016, QStringLiteral("2016"));
    p.FuegeFilterKriterium_Monat_Hinzu(1, 6, QStringLiteral("Juni"));
    ASSERT_EQ(RohertragProduktuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c), tabelle({{"P-100", "Artikel P-100", "-4.00", "-12.00", "0.00"}}));
    // The whole year: the credited profit comes off its product's row; the shares still make 100.
    p.SetzeFilterKriterium_Monat_Zurueck();
    ASSERT_EQ(RohertragProduktuebersichtErmitteln(nullptr, &c), 0);
    // P-100 has 42 - 12 = 30 on 14 - 4 = 10 pieces. The credit falls into the row of the position
    // it credits, here the one with gains. The base is 30 + 8 = 38, so the shares are 78.95 and
    // 21.05.
    EXPECT_EQ(zeilen(c), tabelle({{"P-100", "Artikel P-100", "10.00", "30.00", "78.95"},
                                  {"P-200", "Artikel P-200", "2.00", "8.00", "21.05"},
                                  {"P-200", "Artikel P-200", "5.00", "-5.00", "0.00"}}));

    // The start page's day figures.
    db::FbTransaction &t = inst.mainTransaction();
    auto tag0 = [](int m, int d) { return QDateTime(QDate(2016, m, d), QTime(0, 0)); };
    EXPECT_DOUBLE_EQ(UmsatzImZeitraum(&t, tag0(6, 2), tag0(6, 3)), -40);
    EXPECT_NEAR(RohertragImZeitraum(&t, tag0(6, 2), tag0(6, 3)), -12, 1e-9);
    // 3 May keeps 30 - 5 = 25: the credit note of June does not reach back to the day of its
    // invoice.
    EXPECT_NEAR(RohertragImZeitraum(&t, tag0(5, 3), tag0(5, 4)), 25, 1e-9);

    // A position of no profit and its credit make a row of their own sign, 0.
    position("INVOICES", 103, 1032, 2, QStringLiteral("P-200"), 1, 10, 0);
    neu.gutschrift(QDateTime(QDate(2016, 6, 3), QTime(9, 0)), 1032, 1, 10);
    ASSERT_EQ(RohertragProduktuebersichtErmitteln(nullptr, &c), 0);
    EXPECT_EQ(zeilen(c), tabelle({{"P-100", "Artikel P-100", "10.00", "30.00", "78.95"},
                                  {"P-200", "Artikel P-200", "2.00", "8.00", "21.05"},
                                  {"P-200", "Artikel P-200", "0.00", "0.00", "0.00"},
                                  {"P-200", "Artikel P-200", "5.00", "-5.00", "0.00"}}));
    // Invoice 101 cancelled: it counts no longer, its credit note still does, in both figures.
    sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = 1, CANCELLED = -1 where ID = 101"));
    // Without invoice 101, May and June hold invoices 102 and 105 and both credit notes: 40 + 60 -
    // 40 - 10 = 50. The profit is that of invoice 102 less the credited 12, which is 0.
    EXPECT_DOUBLE_EQ(UmsatzImZeitraum(&t, tag0(5, 1), tag0(7, 1)), 40.00 + 60.00 - 40.00 - 10.00);
    EXPECT_NEAR(RohertragImZeitraum(&t, tag0(5, 1), tag0(7, 1)), 12 - 12, 1e-9);
    // Returns to the object filled at the start of this test; its year 2016 is still set, so
    // December 2015 stays out.
    kriterien(1402, adaRohgewinn, aaMonatsuebersicht);
    ASSERT_EQ(RohertragMonatsuebersichtErmitteln(nullptr, &c), 0);
    z.clear();
    for (const QStringList &r : zeilen(c))
        z << QStringList{r[0], r[3]};
    EXPECT_EQ(z, tabelle({{"4", "8.00"}, {"5", "12.00"}, {"6", "-12.00"}}));
    // A service has no gross profit, nor has its credit note.
    position("INVOICES", 105, 1052, 3, QStringLiteral("P-300"), 1, 50, 20, 0, 2);
    neu.gutschrift(QDateTime(QDate(2016, 6, 4), QTime(9, 0)), 1052, 1, 50);
    ASSERT_EQ(RohertragMonatsuebersichtErmitteln(nullptr, &c), 0);
    z.clear();
    for (const QStringList &r : zeilen(c))
        z << QStringList{r[0], r[3]};
    EXPECT_EQ(z, tabelle({{"4", "8.00"}, {"5", "12.00"}, {"6", "-12.00"}}));
    EXPECT_NEAR(RohertragImZeitraum(&t, tag0(6, 4), tag0(6, 5)), 0, 1e-9);
}

// The forecast sorts order positions by delivery date: into months from today on, and into two
// extra records for positions without a date and positions overdue. The order's own date plays no
// part.
TEST_F(Auswertungen, ForecastMonthsFromThePositionDateWithNotScheduledAndOverdue)
{
    kontakt(11, QStringLiteral("K-1001"), 1, QStringLiteral("Müller GmbH"));
    produkt(1, QStringLiteral("P-100"));
    auftrag(201, QDate(2016, 3, 1), 11, QStringLiteral("Müller GmbH"));
    // The seven dates lie on the borders: the 14th is today and counts for May, the 13th is
    // overdue, 30 December 1899 is treated as no date, 30 April 2017 at 10:00 is still inside the
    // window and 1 May is outside. May is thus 200 + 15 = 215.
    const struct { int id; double menge, preis; const char *termin; } pos[] = {
        {1, 20, 10.00, "2016-05-20"}, {2, 3, 5.00, "2016-05-14"}, {3, 10, 10.00, "2016-05-13"}, {4, 2, 25.00, ""},
        {5, 1, 40.00, "1899-12-30"}, {6, 1, 80.00, "2017-04-30 10:00"}, {7, 1, 70.00, "2017-05-01"}};
    for (const auto &p : pos)
        position("ORDERS", 201, 2010 + p.id, 1, QStringLiteral("P-100"), p.menge, p.menge * p.preis, 1, 0, 0,
                 QString::fromLatin1(p.termin));
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    kriterien(1028, adaUmsatz, aaVorschau);
    ferolt::reporting::TDataSetRecords extra;
    ASSERT_EQ(UmsatzVorschauErmitteln(nullptr, &c, extra), 0);
    auto z = zeilen(c);
    ASSERT_EQ(z.size(), 2);
    // The months come in order of time, so May 2016 stands before April 2017 although its number
    // is higher.
    EXPECT_EQ(z[0][0], "5");
    EXPECT_EQ(z[0][1], "2016");
    EXPECT_EQ(z[0][2], "Mai");
    EXPECT_EQ(z[0][4], "215.00");
    EXPECT_EQ(z[1][0], "4");
    EXPECT_EQ(z[1][1], "2017");
    EXPECT_EQ(z[1][4], "80.00");
    // The two extra records are always in this order, and the other forecast tests address them by
    // index: first the undated positions (50 + 40 = 90), then the overdue ones (100).
    ASSERT_EQ(extra.size(), 2);
    EXPECT_EQ(extra[0][2].Value.toString(), QStringLiteral("nicht terminiert"));
    EXPECT_DOUBLE_EQ(extra[0][4].Value.toDouble(), 90.00);
    EXPECT_EQ(extra[0][1].Value.toInt(), -1);
    EXPECT_EQ(extra[1][2].Value.toString(), QStringLiteral("rückständig"));
    EXPECT_DOUBLE_EQ(extra[1][4].Value.toDouble(), 100.00);
    EXPECT_EQ(extra[1][5].Origin, QStringLiteral("STATISTICS.RECORD_NUMBER"));
    EXPECT_EQ(extra[1][0].Value.toInt(), 2016);

    // The window ends with the last day of the eleventh month after the current one: May 2016
    // leads to 30 April 2017, January to 31 December. Twelve calendar months are covered, the
    // current one included, whatever the day.
    EXPECT_EQ(VorschauFensterEnde(QDate(2016, 5, 14)), QDate(2017, 4, 30));
    EXPECT_EQ(VorschauFensterEnde(QDate(2016, 1, 31)), QDate(2016, 12, 31));
}

// Takes away the view behind each family in turn and expects its own message, the code 254 and a
// closed cursor, so that a caller cannot go on reading old rows.
TEST_F(Auswertungen, AFailingViewShowsTheFamilyMessageAndClosesTheCursor)
{
    const struct { const char *sicht; Ermittlung ermitteln; const char *meldung; std::uint8_t code; } faelle[] = {
        // By country and customer category: the kept figures and the gross profit's tables cannot
        // answer it, the view does.
        {"VIE_REVENUE_MONTHS", UmsatzMonatsuebersichtErmitteln, "Beim Ermitteln der Umsatzzahlen ist ein Fehler aufgetreten!", 254},
        {"VIE_ORDER_INFLOW_MONTHS", AuftragseingangMonatsuebersichtErmitteln,
         "Beim Ermitteln der Auftragseingangzahlen ist ein Fehler aufgetreten!", 254},
        {"VIE_GROSSPROFIT_MONTHS", RohertragMonatsuebersichtErmitteln, "Beim Ermitteln der Rohertragzahlen ist ein Fehler aufgetreten!", 254},
    };
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    kriterien(IndexDerAuswertungErmitteln(adaUmsatz, 0) + int(aaMonatsuebersicht), adaUmsatz, aaMonatsuebersicht)
        .FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("DE"), QStringLiteral("Deutschland"));
    // Added to the object the line before made current. The same criteria stay current for all
    // three families, which read whatever is current and do not check that its key is theirs.
    registry().luaAktuelleStatistikFilterKriterien->FuegeFilterKriterium_KundenKategorie_Hinzu(1, 2, QStringLiteral("B"));
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.sicht);
        sql(QStringLiteral("drop view ") + QString::fromLatin1(f.sicht));
        // The requests of the case before are dropped, so the count of 1 below means this failure
        // alone.
        antworten.clear();
        EXPECT_EQ(f.ermitteln(nullptr, &c), f.code);
        EXPECT_FALSE(c.isOpen());
        ASSERT_EQ(antworten.requests().size(), 1);
        const ferolt::ui::DialogRequest &r = antworten.last();
        EXPECT_TRUE((r.text + r.instruction).contains(QString::fromUtf8(f.meldung)));
        // The technical part of the message names the missing view, in the text or in the part
        // that expands.
        EXPECT_TRUE((r.text + r.expandedText).contains(QString::fromLatin1(f.sicht)));
    }
}

// Sets one criterion at a time on the two orders, which differ in customer, product and category,
// so the sum alone tells which order was kept: 200.00 for order 201, 100.00 for order 202.
TEST_F(Auswertungen, EachOrderIntakeCriterionRestrictsItsColumn)
{
    verkaeufe();
    sql(QStringLiteral("update BAS_PRODUCTS set PRODUCTCATEGORY = 7 where ID = 2"));
    sql(QStringLiteral("update MOV_ORDERS set ORDER_CATEGORY = 4 where ID = 202"));
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    const struct
    {
        const char *was;
        std::function<void(TStatistikFilterKriterien &)> setzen;
        const char *summe;
    } faelle[] = {
        {"order category", [](auto &k) { k.FuegeFilterKriterium_AuftragsKategorie_Hinzu(1, 4, "D"); }, "100.00"},
        {"customer", [](auto &k) { k.FuegeFilterKriterium_Kunde_Hinzu(1, 11, "M"); }, "200.00"},
        {"customer category", [](auto &k) { k.FuegeFilterKriterium_KundenKategorie_Hinzu(1, 2, "B"); }, "100.00"},
        {"product", [](auto &k) { k.FuegeFilterKriterium_Produkt_Hinzu(1, 1, "P-100"); }, "200.00"},
        {"product category", [](auto &k) { k.FuegeFilterKriterium_ProduktKategorie_Hinzu(1, 7, "G"); }, "100.00"},
        {"month", [](auto &k) { k.FuegeFilterKriterium_Monat_Hinzu(1, 4, "April"); }, ""},
        {"year", [](auto &k) { k.FuegeFilterKriterium_Jahr_Hinzu(1, 2015, "2015"); }, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.was);
        // Every case starts with new criteria. The pointer to the current ones is cleared together
        // with the map, because it would otherwise refer to an object that no longer exists.
        registry().luaStatistikFilterKriterien.clear();
        registry().luaAktuelleStatistikFilterKriterien = nullptr;
        f.setzen(kriterien(1203, adaAuftragseingang, aaJahresuebersicht));
        ASSERT_EQ(AuftragseingangJahresuebersichtErmitteln(nullptr, &c), 0);
        const auto z = zeilen(c);
        if (QString::fromLatin1(f.summe).isEmpty()) {
            EXPECT_TRUE(z.isEmpty());
        } else {
            ASSERT_EQ(z.size(), 1);
            EXPECT_EQ(z[0], (QStringList{"2016", QString::fromLatin1(f.summe)}));
        }
    }
}

// A year or month set on the forecast's criteria must not restrict it, since the forecast has its
// own window; the other criteria still apply.
TEST_F(Auswertungen, ForecastIgnoresYearAndMonthButKeepsTheOrderCategory)
{
    kontakt(11, QStringLiteral("K-1001"), 1, QStringLiteral("Müller GmbH"));
    produkt(1, QStringLiteral("P-100"));
    auftrag(201, QDate(2016, 3, 1), 11, QStringLiteral("Müller GmbH"));
    // One position in the future and one overdue, so that the criteria can be checked on the
    // monthly rows and on the extra records.
    position("ORDERS", 201, 2011, 1, QStringLiteral("P-100"), 2, 20.00, 4, 0, 0, QStringLiteral("2016-05-20"));
    position("ORDERS", 201, 2012, 1, QStringLiteral("P-100"), 1, 7.00, 1, 0, 0, QStringLiteral("2016-05-01"));
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    TStatistikFilterKriterien &k = kriterien(1028, adaUmsatz, aaVorschau);
    k.FuegeFilterKriterium_Jahr_Hinzu(1, 2015, QStringLiteral("2015"));
    k.FuegeFilterKriterium_Monat_Hinzu(1, 1, QStringLiteral("Januar"));
    ferolt::reporting::TDataSetRecords extra;
    ASSERT_EQ(UmsatzVorschauErmitteln(nullptr, &c, extra), 0);
    auto z = zeilen(c);
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0][4], "20.00");
    EXPECT_DOUBLE_EQ(extra[1][4].Value.toDouble(), 7.00);
    // The order has category 1, so nothing is left. The extra records stay in place with 0, and
    // since the same list is passed in again, the check also shows that it is filled anew and not
    // appended to.
    k.FuegeFilterKriterium_AuftragsKategorie_Hinzu(1, 9, QStringLiteral("X"));
    ASSERT_EQ(UmsatzVorschauErmitteln(nullptr, &c, extra), 0);
    EXPECT_TRUE(zeilen(c).isEmpty());
    EXPECT_DOUBLE_EQ(extra[1][4].Value.toDouble(), 0.0);
    EXPECT_TRUE(antworten.requests().isEmpty());
}

// Each kind of document gets a year of its own, from offers in 2010 to orders in 2013. The first
// year in the list therefore tells which table was read.
TEST_F(Auswertungen, YearListReadsTheDocumentsBehindTheDataKind)
{
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFER_DATE) values (1, '2010-02-01')"));
    sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDIT_DATE) values (1, '2011-02-01')"));
    rechnung(1, QDate(2012, 2, 1), QStringLiteral("DE"), 1, 0, QStringLiteral("X"));
    auftrag(1, QDate(2013, 2, 1), 0, QStringLiteral("X"));
    // The forecast of a kind looks one step further back: turnover and gross profit read the
    // orders there, the order intake the offers. Kinds without a table of their own list the
    // current year alone, so their first entry is 2016.
    const struct { TAuswertungsDatenArt d; TAuswertungsArt a; const char *erstes; } faelle[] = {
        {adaUmsatz, aaMonatsuebersicht, "2012"},           {adaUmsatz, aaVorschau, "2013"},
        {adaRohgewinn, aaKunden, "2012"},                  {adaRohgewinn, aaVorschau, "2013"},
        {adaAuftragseingang, aaProdukte, "2013"},          {adaAuftragseingang, aaVorschau, "2010"},
        {adaOffenePostenListe, aaGutschriften, "2011"},    {adaOffenePostenListe, aaRechnungen, "2012"},
        {adaOffenePostenListe, aaKunden, "2016"},          {adaZahlungen, aaMonatsuebersicht, "2016"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(int(f.d)).arg(int(f.a)).toStdString());
        // Made outside the registry, with both kinds set by hand, because the list depends on
        // nothing else in the object.
        TStatistikFilterKriterien k([] { return Jetzt; });
        k.sfkAuswertungsDatenArt = f.d;
        k.sfkAuswertungsArt = f.a;
        ferolt::lookups::CheckPickList liste;
        k.FuelleJahreCheckComboBox(&liste, false);
        ASSERT_FALSE(liste.items.isEmpty());
        EXPECT_EQ(liste.items.at(0).description, QString::fromLatin1(f.erstes));
        EXPECT_EQ(liste.items.descriptions().last(), QStringLiteral("2016"));
    }
}

// An invoice is open when its state is 0 and the process information does not report it as wholly
// credited. Four invoices vary these two values, and two of them must stay out.
TEST_F(Auswertungen, OpenInvoicesInStateZeroNotWhollyCredited)
{
    kontakt(11, QStringLiteral("K-1001"), 1, QStringLiteral("Müller GmbH"));
    produkt(1, QStringLiteral("P-100"));
    // The last number is the credit state: 3 and 4 stay in the list, 2 takes invoice 103 out.
    // Invoice 104 is left out by its own state of 1.
    const struct { int id; QDate datum; int status, gutschrift; } faelle[] = {
        {101, QDate(2016, 5, 3), 0, 3}, {102, QDate(2016, 5, 14), 0, 4}, {103, QDate(2016, 4, 3), 0, 2}, {104, QDate(2015, 12, 3), 1, 0}};
    for (const auto &f : faelle) {
        rechnung(f.id, f.datum, QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
        position("INVOICES", f.id, f.id * 10, 1, QStringLiteral("P-100"), 1, 10.00, 1);
        sql(QStringLiteral("update MOV_INVOICES set INVOICE_STATE = %1, PAYMENT_STATE = 10 where ID = %2").arg(f.status).arg(f.id));
        // An update suffices, as the row of the process information came into being with the
        // position and its chain.
        sql(QStringLiteral("update MOV_PROCESS_INFO_INVOICES set PROCESS_STATE_CREDITS = %1 where INSTANCE_ID = %2").arg(f.gutschrift).arg(f.id));
    }
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    ASSERT_EQ(OffenePostenRechnungenErmitteln(nullptr, &c), 0);
    // No criteria were requested before, so the function made its own current under this key.
    EXPECT_EQ(registry().luaAktuelleStatistikFilterKriterien->sfkListenIndex, 1329);
    QStringList nummern;
    for (; !c.eof(); c.next()) {
        nummern << c.field(QStringLiteral("INVOICENO")).asString();
        // The list joins contact, payment terms and category. The label columns are checked by
        // their presence in the tenth language, since no label has been entered here.
        EXPECT_EQ(c.field(QStringLiteral("CONTACTNO")).asString(), QStringLiteral("K-1001"));
        EXPECT_GE(c.fieldIndex(QStringLiteral("SUP_PAYM_COND_LABEL_L10")), 0);
        EXPECT_GE(c.fieldIndex(QStringLiteral("SUP_CONT_CAT_LABEL_L10")), 0);
    }
    // In the order of the invoice dates, 3 May before 14 May.
    EXPECT_EQ(nummern, (QStringList{"RE-101", "RE-102"}));
    registry().luaAktuelleStatistikFilterKriterien->FuegeFilterKriterium_Jahr_Hinzu(1, 2015, QStringLiteral("2015"));
    // Of 2015 there is just the invoice in state 1. The result is empty, which is no failure: the
    // cursor is open and stands at its end.
    ASSERT_EQ(OffenePostenRechnungenErmitteln(nullptr, &c), 0);
    EXPECT_TRUE(c.eof());
}

// Two refusals with the same code 255 but different effects. Contact 0 leaves the query as it was,
// while an unknown kind of document closes it and empties its statement, so a caller cannot show
// the former contact's rows.
TEST_F(Auswertungen, ContactDocumentsByKind)
{
    db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
    q.sql() << QStringLiteral("select 1 from RDB$DATABASE");
    EXPECT_EQ(KontaktInstanzenErmitteln(nullptr, q, 1, 0), 255);
    EXPECT_EQ(q.sql().text(), QStringLiteral("select 1 from RDB$DATABASE"));
    EXPECT_EQ(KontaktInstanzenErmitteln(nullptr, q, 3, 11), 255);
    EXPECT_FALSE(q.isOpen());
    EXPECT_TRUE(q.sql().isEmpty());
    kontakt(11, QStringLiteral("K-1001"), 1, QStringLiteral("Müller GmbH"));
    rechnung(101, QDate(2016, 5, 3), QStringLiteral("DE"), 1, 11, QStringLiteral("Müller GmbH"));
    ASSERT_EQ(KontaktInstanzenErmitteln(nullptr, q, 1, 11), 0);
    EXPECT_FALSE(q.eof());
}

// The statement for kind 1 reads this view, so without it the function has to report 254 and show
// its message.
TEST_F(Auswertungen, ContactDocumentsOfAMissingViewGiveTheMessage)
{
    db::FbQuery q(&inst.mainConnection(), &inst.mainTransaction());
    sql(QStringLiteral("drop view VIE_CUSTOMER_INSTANCES"));
    EXPECT_EQ(KontaktInstanzenErmitteln(nullptr, q, 1, 11), 254);
    ASSERT_FALSE(antworten.requests().isEmpty());
    const ferolt::ui::DialogRequest &r = antworten.last();
    EXPECT_TRUE((r.text + r.instruction).contains(QStringLiteral("Beim Ermitteln der Daten ist ein Fehler aufgetreten!")));
}

// The open credit notes use the criterion of the invoice category for the credit-note categories,
// which are a table of their own with their own labels.
TEST_F(Auswertungen, OpenCreditNotesByTheirOwnCategory)
{
    kontakt(11, QStringLiteral("K-1001"), 1, QStringLiteral("Müller GmbH"));
    sql(QStringLiteral("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01) values (1, 'Retoure')"));
    sql(QStringLiteral("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01) values (2, 'Kulanz')"));
    // Written with the later date first, so that the order found below comes from the statement
    // and not from the sequence of the rows. The third one is settled by its payment state.
    const struct { int id; QDate datum; int kategorie; const char *land; int zahlung; } faelle[] = {
        {302, QDate(2016, 5, 6), 2, "AT", 0}, {301, QDate(2016, 5, 5), 1, "DE", 0}, {303, QDate(2016, 5, 1), 1, "DE", 30}};
    for (const auto &f : faelle)
        sql(QStringLiteral("insert into MOV_CREDITS (ID, CREDITNO, CREDIT_DATE, CREDIT_CATEGORY, COUNTRY, CONTACTID, NAME1, "
                           "PAYMENT_STATE) values (%1, 'GU-%1', '%2', %3, '%4', 11, 'Müller GmbH', %5)")
                .arg(f.id).arg(f.datum.toString(Qt::ISODate)).arg(f.kategorie).arg(QLatin1String(f.land)).arg(f.zahlung));
    db::FbCursor c(&inst.mainConnection(), &inst.mainTransaction());
    // Joins number and category label, so one comparison covers selection, order and join. It
    // reads the cursor to its end and needs a new evaluation before the next call.
    auto nummern = [&] {
        QStringList n;
        for (; !c.eof(); c.next())
            n << c.field(QStringLiteral("CREDITNO")).asString() + QLatin1Char('/') + c.field(QStringLiteral("SUP_CRED_CAT_LABEL_L01")).asString();
        return n;
    };
    ASSERT_EQ(OffenePostenGutschriftenErmitteln(nullptr, &c), 0);
    TStatistikFilterKriterien &k = *registry().luaAktuelleStatistikFilterKriterien;
    EXPECT_EQ(k.sfkListenIndex, 1330);
    EXPECT_GE(c.fieldIndex(QStringLiteral("SUP_CONT_CAT_LABEL_L10")), 0);
    // Settled ones (payment state 30) are not open; oldest first.
    EXPECT_EQ(nummern(), (QStringList{"GU-301/Retoure", "GU-302/Kulanz"}));
    k.FuegeFilterKriterium_RechnungsKategorie_Hinzu(1, 1, QStringLiteral("Retoure"));
    ASSERT_EQ(OffenePostenGutschriftenErmitteln(nullptr, &c), 0);
    EXPECT_EQ(nummern(), (QStringList{"GU-301/Retoure"}));
    k.SetzeFilterKriterium_RechnungsKategorie_Zurueck();
    k.FuegeFilterKriterium_Land_Hinzu(1, 1, QStringLiteral("AT"), QStringLiteral("Österreich"));
    ASSERT_EQ(OffenePostenGutschriftenErmitteln(nullptr, &c), 0);
    EXPECT_EQ(nummern(), (QStringList{"GU-302/Kulanz"}));
    // The list print reaches the same list through the dispatcher.
    ferolt::reporting::TDataSetRecords z;
    // The dispatcher goes by the two kinds and uses the criteria that are current, so the
    // restriction to Austria still holds.
    ASSERT_EQ(AuswertungErmitteln(adaOffenePostenListe, aaGutschriften, nullptr, &c, z), 0);
    EXPECT_EQ(nummern(), (QStringList{"GU-302/Kulanz"}));
}

namespace {

// The demo company as installed on a first start; the queries run with the real clock, as the
// demo's dates are relative to today.
class DemoAuswertungen : public ::testing::Test
{
protected:
    // Installing the demo company is done once for all tests of the suite. What a test commits
    // there is seen by the tests after it, so changes have to be harmless or taken back.
    static void SetUpTestSuite() { firma = new testsupport::DemoCompany; }
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
    // Installs the registry without a clock, so today is the computer's date, and starts a
    // transaction for the test on the company's main connection.
    void SetUp() override
    {
        ASSERT_TRUE(firma && firma->created());
        ListenUndAuswertungenInstallieren();
        trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain);
        trans->start();
    }
    // Module and registry go before the transaction, which is rolled back: uncommitted changes of
    // a test do not reach the next one. The global object is tested for null, as a failed set-up
    // also ends here.
    void TearDown() override
    {
        ListenUndAuswertungenDMFreigeben();
        if (TGlobal *g = Global())
            g->glListenUndAuswertungen.reset();
        trans->rollback();
    }
    // Like the helper of the other fixture, but through the program's own access to the registry,
    // since there is no installation object here.
    TStatistikFilterKriterien &kriterien(int key, TAuswertungsDatenArt d, TAuswertungsArt a)
    {
        TListenUndAuswertungen *r = ListenUndAuswertungen();
        r->HoleAktuelleStatistikFilterKriterienZuIndex(key, d, a);
        return *r->luaAktuelleStatistikFilterKriterien;
    }
    // Column a and b of each row (b as money with two decimals when numeric).
    QList<QStringList> lesen(std::uint8_t (*f)(db::FbTransaction *, db::FbCursor *), const QString &a, const QString &b,
                             const QString &c = QString())
    {
        db::FbCursor cur(&firma->dm->IB_ConnectionMain, trans.get());
        // Runs the evaluation on whatever criteria are current; a test without a call to
        // kriterien() gets the function's own.
        EXPECT_EQ(f(trans.get(), &cur), 0);
        QList<QStringList> out;
        // Numbers are written with two decimals except years and day numbers, which serve as keys
        // and are read back as integers.
        auto text = [&](const QString &n) {
            const db::Field &fld = cur.field(n);
            const int t = fld.value().typeId();
            return (t == QMetaType::Double || t == QMetaType::Float || t == QMetaType::LongLong || t == QMetaType::Int)
                       && n != QLatin1String("INVOICE_YEAR") && !n.endsWith(QLatin1String("DAY_NUMBER"))
                       ? QString::number(fld.asDouble(), 'f', 2)
                       : fld.asString().trimmed();
        };
        for (; !cur.eof(); cur.next())
            out << (c.isEmpty() ? QStringList{text(a), text(b)} : QStringList{text(a), text(b), text(c)});
        return out;
    }

    // Shared by the suite and released after its last test. A derived fixture with its own suite
    // functions uses the same pointer for a company of its own, as suites run one after another.
    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
};

testsupport::DemoCompany *DemoAuswertungen::firma = nullptr;

} // namespace

TEST_F(DemoAuswertungen, TurnoverOfTheDemoDocuments)
{
    // The sum over all years is compared, because the demo's dates move with today and can lie on
    // both sides of a new year.
    double summe = 0;
    for (const QStringList &z : lesen(UmsatzJahresuebersichtErmitteln, QStringLiteral("INVOICE_YEAR"), QStringLiteral("REVENUE")))
        summe += z.at(1).toDouble();
    EXPECT_NEAR(summe, 1550.00, 0.005);

    kriterien(1013, adaUmsatz, aaProdukte);
    // The products add up to the same 1550.00, so P-30003 has 645.00 / 1550.00 = 41.61 percent.
    // The order by falling amount is part of the comparison.
    EXPECT_EQ(lesen(UmsatzProduktuebersichtErmitteln, QStringLiteral("PRODUCTNO"), QStringLiteral("REVENUE"), QStringLiteral("PERCENTAGE")),
              tabelle({{"P-30003", "645.00", "41.61"}, {"P-30006", "504.00", "32.52"}, {"P-30002", "159.60", "10.30"},
                       {"P-30005", "142.50", "9.19"}, {"P-30001", "79.00", "5.10"}, {"P-30004", "19.90", "1.28"}}));
    kriterien(1014, adaUmsatz, aaKunden);
    const auto kunden = lesen(UmsatzKundenuebersichtErmitteln, QStringLiteral("CUSTOMER"), QStringLiteral("REVENUE"), QStringLiteral("PERCENTAGE"));
    ASSERT_FALSE(kunden.isEmpty());
    EXPECT_EQ(kunden.first(), (QStringList{"Müller Haustechnik GmbH", "546.60", "35.26"}));

    // Today's day of this month holds RE-40006 alone.
    TStatistikFilterKriterien &tag = kriterien(1011, adaUmsatz, aaTagesuebersicht);
    const QDate heute = QDate::currentDate();
    // Year and month are both restricted, as the day view would otherwise add the same day of
    // other months to today's row.
    tag.FuegeFilterKriterium_Jahr_Hinzu(1, std::int16_t(heute.year()), QString::number(heute.year()));
    tag.FuegeFilterKriterium_Monat_Hinzu(1, std::int16_t(heute.month()), QString());
    // Remembers that the day was found at all; the check inside the loop would pass in silence if
    // today's row were missing.
    bool gefunden = false;
    for (const QStringList &z : lesen(UmsatzTagesuebersichtErmitteln, QStringLiteral("INVOICE_DAY_NUMBER"), QStringLiteral("REVENUE")))
        if (z.at(0).toInt() == heute.day()) {
            gefunden = true;
            EXPECT_EQ(z.at(1), QStringLiteral("159.60"));
        }
    EXPECT_TRUE(gefunden);
}

// A private customer reads first name, then surname, in every per-customer view; a business
// keeps its name.
TEST_F(DemoAuswertungen, APersonCustomerReadsAsTheContactsNameRule)
{
    struct Fall
    {
        int key;
        TAuswertungsDatenArt art;
        std::uint8_t (*f)(db::FbTransaction *, db::FbCursor *);
        const char *wert;
    };
    // The two customer views take their names by different statements, so each is run with its own
    // key and amount column.
    for (const Fall &fall : {Fall{1014, adaUmsatz, UmsatzKundenuebersichtErmitteln, "REVENUE"},
                             Fall{1414, adaRohgewinn, RohertragKundenuebersichtErmitteln, "GROSSPROFIT"}}) {
        SCOPED_TRACE(fall.wert);
        kriterien(fall.key, fall.art, aaKunden);
        QStringList namen;
        for (const QStringList &z : lesen(fall.f, QStringLiteral("CUSTOMER"), QString::fromLatin1(fall.wert)))
            namen << z.at(0);
        EXPECT_TRUE(namen.contains(QStringLiteral("Klara Weber"))) << namen.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(namen.contains(QStringLiteral("Müller Haustechnik GmbH")));
        // A semicolon is the mark of the form "name; addition". None may appear, since the
        // businesses of the demo have no addition and a person reads by the other rule.
        EXPECT_FALSE(namen.join(QString()).contains(QLatin1Char(';')));
    }
}

TEST_F(DemoAuswertungen, GrossProfitOrderIntakeAndForecast)
{
    kriterien(1413, adaRohgewinn, aaProdukte);
    const auto rohertrag = lesen(RohertragProduktuebersichtErmitteln, QStringLiteral("PRODUCTNO"), QStringLiteral("GROSSPROFIT"),
                                 QStringLiteral("PERCENTAGE"));
    ASSERT_FALSE(rohertrag.isEmpty());
    // The base of the shares is the sum of the gains, checked below as 414.70: 241.25 of it is
    // 58.17 percent.
    EXPECT_EQ(rohertrag.first(), (QStringList{"P-30003", "241.25", "58.17"}));
    double positiv = 0;
    for (const QStringList &z : rohertrag)
        positiv += std::max(0.0, z.at(1).toDouble());
    EXPECT_NEAR(positiv, 414.70, 0.005);

    kriterien(1214, adaAuftragseingang, aaKunden);
    EXPECT_EQ(lesen(AuftragseingangKundenuebersichtErmitteln, QStringLiteral("CUSTOMER"), QStringLiteral("ORDER_INFLOW"),
                    QStringLiteral("PERCENTAGE")),
              tabelle({{"Müller Haustechnik GmbH", "387.00", "46.91"}, {"Alpenblick Hotel GmbH", "258.00", "31.27"},
                       {"Nordlicht Medien KG", "180.00", "21.82"}}));

    kriterien(1016, adaUmsatz, aaVorschau);
    db::FbCursor cur(&firma->dm->IB_ConnectionMain, trans.get());
    ferolt::reporting::TDataSetRecords extra;
    ASSERT_EQ(UmsatzVorschauErmitteln(trans.get(), &cur, extra), 0);
    ASSERT_EQ(extra.size(), 2);
    // AU-10001's three screwdrivers are invoiced by RE-40003 (through LS-20001): nothing of it to come.
    EXPECT_NEAR(extra[0][4].Value.toDouble(), 0.00, 0.005);
    EXPECT_NEAR(extra[1][4].Value.toDouble(), 180.00, 0.005);
    // The month is computed from today and compared with its year, so the test also holds in
    // December, when the next month lies in another year.
    const QDate naechster = QDate::currentDate().addMonths(1);
    ASSERT_FALSE(cur.eof());
    EXPECT_EQ(cur.field(QStringLiteral("ORDER_MONTH_NUMBER")).asInteger(), naechster.month());
    EXPECT_EQ(cur.field(QStringLiteral("ORDER_YEAR_NUMBER")).asInteger(), naechster.year());
    EXPECT_NEAR(cur.field(QStringLiteral("REVENUE")).asDouble(), 258.00, 0.005);
    cur.next();
    EXPECT_TRUE(cur.eof());
}

TEST_F(DemoAuswertungen, OpenItemsAndContactDocuments)
{
    // Asks for the same column twice, as the reading helper needs two, and keeps the first.
    auto nummern = [&](std::uint8_t (*f)(db::FbTransaction *, db::FbCursor *), const QString &spalte) {
        QStringList n;
        for (const QStringList &z : lesen(f, spalte, spalte))
            n << z.at(0);
        return n;
    };
    EXPECT_EQ(nummern(OffenePostenRechnungenErmitteln, QStringLiteral("INVOICENO")), (QStringList{"RE-40004", "RE-40002", "RE-40003"}));
    // The list of invoices has left its criteria current. Without clearing them the credit notes
    // would be read under those instead of their own.
    ListenUndAuswertungen()->luaAktuelleStatistikFilterKriterien = nullptr;
    EXPECT_EQ(nummern(OffenePostenGutschriftenErmitteln, QStringLiteral("CREDITNO")), (QStringList{"GU-70001"}));

    // Finds the contact by name, since its ID depends on the installation, and sorts the numbers,
    // so the order in which the view gives the documents does not matter.
    auto belege = [&](int art, const QString &name) {
        db::FbQuery kontakt(&firma->dm->IB_ConnectionMain, trans.get());
        kontakt.sql() << QStringLiteral("select ID from BAS_CONTACTS where NAME1 = :N");
        kontakt.param(QStringLiteral("N")).setString(name);
        kontakt.open();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        EXPECT_EQ(KontaktInstanzenErmitteln(trans.get(), q, art, kontakt.fieldByIndex(0).asInteger()), 0);
        QStringList n;
        for (; !q.eof(); q.next())
            n << q.field(QStringLiteral("INSTANCENO")).asString().trimmed();
        n.sort();
        return n;
    };
    // Kind 1 gives a customer's documents across all stages: offer, order, credit note and
    // invoice.
    EXPECT_EQ(belege(1, QStringLiteral("Nordlicht Medien KG")), (QStringList{"AN-10004", "AU-10003", "GU-70001", "RE-40002"}));
    const QStringList lieferant = belege(2, QStringLiteral("Elektro Großhandel Schmid GmbH"));
    for (const char *nr : {"BE-50001", "BE-50003", "PA-60003"})
        EXPECT_TRUE(lieferant.contains(QString::fromLatin1(nr))) << lieferant.join(QLatin1Char(' ')).toStdString();
    // Three of the supplier's documents are named, and the total of four is checked apart.
    EXPECT_EQ(lieferant.size(), 4) << lieferant.join(QLatin1Char(' ')).toStdString();
}

namespace {

// The checked items of a check combo box, and the place of an item by its text.
QStringList geprueft(TStatistikCheckComboBox *b)
{
    QStringList n;
    // The list is held in a variable of its own, so it lives as long as the loop over its entries.
    const ferolt::ui::PickItemList l = b->items();
    for (const ferolt::ui::PickItem &i : l.items())
        if (i.checked)
            n << i.description;
    return n;
}
// Returns the position or -1. Tests that click an entry ask for more than 0, because place 0 is
// the entry that lifts the restriction.
int stelle(TStatistikCheckComboBox *b, const QString &text)
{
    const auto items = b->items();
    for (int i = 0; i < items.count(); ++i)
        if (items.at(i).description == text)
            return i;
    return -1;
}

// The bar on the May 2016 fixture, opened into a panel of a shown window.
class Filterleiste : public Auswertungen
{
protected:
    // Builds the surroundings the bar expects in the program: documents, lookup data, main data
    // module and a shown window. The order matters, as the lookup data is loaded from the
    // documents' database and the data module changes the global object.
    void SetUp() override
    {
        Auswertungen::SetUp();
        verkaeufe();
        ferolt::lookups::loadSessionData(inst.global());
        // The contact and product fillers read through the main data module.
        // (It makes a TGlobal of its own; the installation's stays the program's.)
        haupt = std::make_unique<TFO_HauptdatenModulDM>(inst.folder());
        // The constructor of the data module has just made its own global object current. It is
        // remembered for the release, and the installation's becomes current again, because
        // registry and criteria hang on that one.
        hauptGlobal = Global();
        setGlobal(&inst.global());
        haupt->IB_ConnectionMain.attach(testsupport::embeddedParams(inst.databaseFile(0)));
        TDatenbank &aktiv = *inst.global().glDatenbanken->dbAktiveDatenbank;
        // The active database is pointed at the data module's connection, which opens the same
        // file. The former pointers are kept, since they have to be back in place before the data
        // module is destroyed.
        vorher = {aktiv.dbIB_Connection, aktiv.dbIB_Transaction};
        aktiv.dbIB_Connection = &haupt->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &haupt->IB_TransactionMain;
        auto *l = new QVBoxLayout(&fenster);
        l->addWidget(panel = new QWidget(&fenster));
        l->addStretch(1);
        fenster.resize(1200, 200);
        fenster.show();
    }
    // Undoes the set-up from the end: first the bar, then the borrowed pointers. The data module
    // is destroyed while its own global object is current, and the installation's is put back
    // afterwards for the base class, which releases the registry through it.
    void TearDown() override
    {
        StatistikFilterKriterienDMFreigeben();
        TDatenbank &aktiv = *inst.global().glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = vorher.first;
        aktiv.dbIB_Transaction = vorher.second;
        setGlobal(hauptGlobal);
        haupt.reset();
        setGlobal(&inst.global());
        Auswertungen::TearDown();
    }
    // The criteria of the key made current with the page's show flags, and the bar opened on them.
    TFR_StatistikFilterKriterien01 &oeffnen(int key, TAuswertungsDatenArt d, TAuswertungsArt a, bool voreinstellen = true)
    {
        // A bar left open by the test is closed first, so one test can open it several times under
        // different keys.
        StatistikFilterKriterienFrameSchliessen();
        TStatistikFilterKriterien &k = kriterien(key, d, a);
        k.sfkJahr_Anzeigen = k.sfkMonat_Anzeigen = k.sfkLand_Anzeigen = true;
        // Marked as needing initialisation, year and month are preset to the clock's; otherwise
        // the bar restores what the criteria hold.
        k.sfkJahr_InitialisierungNotwendig = k.sfkMonat_InitialisierungNotwendig = voreinstellen;
        k.sfkRechnungsKategorie.Anzeigen = k.sfkKunde.Anzeigen = k.sfkKundenKategorie.Anzeigen = true;
        k.sfkProdukt.Anzeigen = k.sfkProduktKategorie.Anzeigen = true;
        // The bar takes the criteria that are current, which is why the flags are set beforehand.
        StatistikFilterKriterienFrameOeffnen(&haupt->IB_TransactionMain, panel, sfkpOben, false);
        return *StatistikFilterKriterienFrame();
    }
    QWidget fenster;
    QWidget *panel = nullptr;
    std::unique_ptr<TFO_HauptdatenModulDM> haupt;
    TGlobal *hauptGlobal = nullptr;
    // Connection and transaction of the active database as they were before the set-up.
    std::pair<db::FbConnection *, db::FbTransaction *> vorher{};
};

} // namespace

// Follows the rules of a check box list in which entry 0 means no restriction: it excludes the
// others, and a list without any check is turned into it on closing.
TEST_F(Filterleiste, PresetYearAndMonthAndTheItemRules)
{
    TFR_StatistikFilterKriterien01 &f = oeffnen(1001, adaUmsatz, aaTagesuebersicht);
    // The box object stays the same while the bar is open, so one pointer serves the whole test.
    TStatistikCheckComboBox *jahr = f.Box(TFR_StatistikFilterKriterien01::kJahr);
    EXPECT_EQ(geprueft(jahr), QStringList{"2016"});
    EXPECT_EQ(geprueft(f.Box(TFR_StatistikFilterKriterien01::kMonat)), QStringList{"Mai"});
    EXPECT_EQ(geprueft(f.Box(TFR_StatistikFilterKriterien01::kLand)), QStringList{"(keine Einschränkung)"});
    int gestartet = 0;
    // The handler stands in for the page. It calls the start again from inside the running one,
    // and the count stays at 1, so the bar has to block the nested call. Counter and bar are held
    // by reference; the later start in this test runs the handler again while both still exist.
    registry().AuswertungStartEvent = [&](void *sender) {
        ++gestartet;
        EXPECT_EQ(sender, &f);
        // A second start while one runs does nothing.
        f.ActionAuswertungStartenExecute();
    };
    QTest::mouseClick(f.StartOben(), Qt::LeftButton);
    EXPECT_EQ(gestartet, 1);
    TStatistikFilterKriterien &k = *registry().luaAktuelleStatistikFilterKriterien;
    // The start has copied the checked entries into the criteria, both as values and as the text
    // of the filter line.
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Filter = Jahr: 2016 | Monat: Mai"));

    // A year unchecks item 0, item 0 unchecks the years.
    jahr->KlickAufEintrag(stelle(jahr, QStringLiteral("2015")));
    EXPECT_EQ(geprueft(jahr), (QStringList{"2015", "2016"}));
    jahr->KlickAufEintrag(0);
    EXPECT_EQ(geprueft(jahr), QStringList{"(keine Einschränkung)"});
    jahr->KlickAufEintrag(stelle(jahr, QStringLiteral("2015")));
    EXPECT_EQ(geprueft(jahr), QStringList{"2015"});
    // Nothing checked turns into no restriction when the list closes; the start empties the year.
    jahr->KlickAufEintrag(stelle(jahr, QStringLiteral("2015")));
    EXPECT_TRUE(geprueft(jahr).isEmpty());
    // Closing the list is what repairs the empty state, not the click that took the last check
    // away.
    jahr->showPopup();
    jahr->hidePopup();
    EXPECT_EQ(geprueft(jahr), QStringList{"(keine Einschränkung)"});
    f.ActionAuswertungStartenExecute();
    EXPECT_TRUE(k.sfkJahr_WerteZahl.isEmpty());
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Filter = Monat: Mai"));
}

TEST_F(Filterleiste, RestoresByTagAndTheIDReachesTheSql)
{
    // A stored year no longer in the documents checks the last year item.
    TStatistikFilterKriterien &k = kriterien(1003, adaUmsatz, aaJahresuebersicht);
    // The object is put into the state of a second visit, so that the bar restores instead of
    // presetting.
    k.sfkErsterZugriffNachErstellung = false;
    k.FuegeFilterKriterium_Jahr_Hinzu(1, 2013, QStringLiteral("2013"));
    kontakt(40000, QStringLiteral("K-40000"), 1, QStringLiteral("Großkunde"));
    // An invoice of the new customer, so that the restriction to him gives a figure of his own,
    // 11.00.
    rechnung(106, QDate(2016, 5, 4), QStringLiteral("DE"), 1, 40000, QStringLiteral("Großkunde"));
    position("INVOICES", 106, 1061, 1, QStringLiteral("P-100"), 1, 11.00, 1);
    TFR_StatistikFilterKriterien01 &f = oeffnen(1003, adaUmsatz, aaJahresuebersicht, false);
    EXPECT_EQ(geprueft(f.Box(TFR_StatistikFilterKriterien01::kJahr)), QStringList{"2016"});
    EXPECT_EQ(geprueft(f.Box(TFR_StatistikFilterKriterien01::kMonat)), QStringList{"(keine Einschränkung)"});
    TStatistikCheckComboBox *kunde = f.Box(TFR_StatistikFilterKriterien01::kKunde);
    int i = -1;
    // Looks the customer up by the tag, which holds the contact's ID; the position is needed for
    // the click and for the check after reopening.
    for (int n = 0; n < kunde->Anzahl(); ++n)
        if (kunde->items().at(n).tag == 40000)
            i = n;
    ASSERT_GT(i, 0);
    kunde->KlickAufEintrag(i);
    f.ActionAuswertungStartenExecute();
    EXPECT_EQ(k.sfkKunde.WerteZahl, QList<std::int32_t>{40000});
    // Back on the same key: the customer comes back checked and restricts the SQL by its ID.
    f.Box(TFR_StatistikFilterKriterien01::kKunde)->setItems({});
    TFR_StatistikFilterKriterien01 &g = oeffnen(1003, adaUmsatz, aaJahresuebersicht, false);
    EXPECT_TRUE(g.Box(TFR_StatistikFilterKriterien01::kKunde)->IstGeprueft(i));
    db::FbCursor c(&haupt->IB_ConnectionMain, &haupt->IB_TransactionMain);
    ASSERT_EQ(UmsatzJahresuebersichtErmitteln(nullptr, &c), 0);
    // The year restored above, 2016, and the customer together leave the one invoice of 11.00.
    EXPECT_EQ(zeilen(c), tabelle({{"2016", "11.00"}}));
}

TEST_F(Filterleiste, CreditNoteViewListsCreditNoteCategories)
{
    // The bar reads the categories from the loaded lookup data, so it has to be loaded again after
    // the new row; the set-up loaded it before the row existed.
    sql(QStringLiteral("insert into SUP_CREDIT_CATEGORIES (ID, LABEL_L01) values (1, 'Retoure')"));
    ferolt::lookups::loadSessionData(inst.global());
    TFR_StatistikFilterKriterien01 &f = oeffnen(1302, adaOffenePostenListe, aaGutschriften);
    // The panel is the one of the invoice category. For credit notes its title and its entries are
    // exchanged, while the criterion behind it stays the same.
    QLabel *titel = f.PanelOben(TFR_StatistikFilterKriterien01::kRechnungskategorie)->findChild<QLabel *>();
    EXPECT_EQ(titel->text(), QStringLiteral("Gutschriftskategorie"));
    QStringList texte;
    const ferolt::ui::PickItemList l = f.Box(TFR_StatistikFilterKriterien01::kRechnungskategorie)->items();
    for (const ferolt::ui::PickItem &i : l.items())
        texte << i.description;
    EXPECT_TRUE(texte.contains(QStringLiteral("Retoure"))) << texte.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texte.value(0), QStringLiteral("(keine Einschränkung)"));
}

// Checks the bar's height at two widths and the same boxes in the second layout. The events are
// processed before measuring, because sizes settle only when the layouts have run.
TEST_F(Filterleiste, ANarrowBarScrollsAndGrowsTheLeftLayoutIsAColumn)
{
    fenster.resize(1600, 200);
    TFR_StatistikFilterKriterien01 &f = oeffnen(1001, adaUmsatz, aaTagesuebersicht);
    QApplication::processEvents();
    EXPECT_EQ(f.LeisteOben()->height(), 54) << f.ScrollBoxOben()->widget()->sizeHint().width() << " "
                                            << f.ScrollBoxOben()->viewport()->width();
    fenster.resize(300, 200);
    f.resize(300, f.height());
    QApplication::processEvents();
    f.FilterleisteHoeheAnpassen();
    // Too narrow for all its boxes, the bar scrolls and grows from 54 to 73; the frame around it
    // is 3 higher.
    EXPECT_EQ(f.LeisteOben()->height(), 73);
    EXPECT_EQ(f.height(), 76);

    StatistikFilterKriterienFrameSchliessen();
    // Opened at the left, the frame shows its column and hides the bar on top. The year box is
    // then a child of the left panel and has kept its check.
    StatistikFilterKriterienFrameOeffnen(&haupt->IB_TransactionMain, panel, sfkpLinks, false);
    TFR_StatistikFilterKriterien01 &l = *StatistikFilterKriterienFrame();
    EXPECT_FALSE(l.LeisteOben()->isVisible());
    EXPECT_TRUE(l.SpalteLinks()->isVisible());
    EXPECT_EQ(l.Box(TFR_StatistikFilterKriterien01::kJahr)->parentWidget(), l.PanelLinks(TFR_StatistikFilterKriterien01::kJahr));
    EXPECT_EQ(geprueft(l.Box(TFR_StatistikFilterKriterien01::kJahr)), QStringList{"2016"});
}

TEST_F(Filterleiste, ACountryRestrictsByItsCodeAndItem0LiftsIt)
{
    TFR_StatistikFilterKriterien01 &f = oeffnen(1003, adaUmsatz, aaJahresuebersicht, false);
    TStatistikCheckComboBox *land = f.Box(TFR_StatistikFilterKriterien01::kLand);
    // More than 0 also covers the entry not being found, which gives -1.
    const int at = stelle(land, QStringLiteral("Österreich"));
    ASSERT_GT(at, 0);
    land->KlickAufEintrag(at);
    f.ActionAuswertungStartenExecute();
    TStatistikFilterKriterien &k = *registry().luaAktuelleStatistikFilterKriterien;
    // The code goes into the restriction and the country's name into the filter line.
    EXPECT_EQ(k.sfkLand_WerteTextKurz, QList<QString>{"AT"});
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Filter = Land: Österreich"));
    db::FbCursor c(&haupt->IB_ConnectionMain, &haupt->IB_TransactionMain);
    ASSERT_EQ(UmsatzJahresuebersichtErmitteln(nullptr, &c), 0);
    // Invoice 102 is the only one to Austria, with 40.004 counted as 40.00.
    EXPECT_EQ(zeilen(c), tabelle({{"2016", "40.00"}}));
    // "(keine Einschränkung)" lifts it again on the next start.
    land->KlickAufEintrag(0);
    f.ActionAuswertungStartenExecute();
    EXPECT_TRUE(k.sfkLand_WerteTextKurz.isEmpty());
    EXPECT_EQ(k.FilterTextErmitteln(), QStringLiteral("Kein Filter definiert"));
}

namespace {

// The evaluation pages on the demo company, opened into a panel of a shown window with every
// right granted but the ones a test takes away.
class Auswertungsseiten : public DemoAuswertungen
{
protected:
    // Adds to the demo company what a page needs: a configuration, folders for templates and
    // exports, rights and a window. The paths are turned to a temporary folder, so templates and
    // exported files are made afresh for each test and vanish with it.
    void SetUp() override
    {
        DemoAuswertungen::SetUp();
        if (!Global()->glKonfiguration)
            ferolt::configuration::installConfiguration(*Global());
        TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
        // The configuration belongs to the company shared by the suite, so the former paths are
        // kept and put back at the end.
        vorher = {p.pePfadDruckvorlagenMitMandant, p.pePfadDateiExportMitMandant};
        p.pePfadDruckvorlagenMitMandant = ordner.path() + QStringLiteral("/Vorlagen/");
        p.pePfadDateiExportMitMandant = ordner.path() + QStringLiteral("/Export/");
        // Grants every right that is not in verweigert. The list is consulted at each question, so
        // a test can take a right away after the set-up.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        fenster.resize(1200, 800);
        auto *l = new QVBoxLayout(&fenster);
        l->addWidget(panel = new QWidget(&fenster));
        new QVBoxLayout(panel);
        fenster.show();
    }
    // The pages go first, then the printing and reporting modules they use. The hook for the
    // rights is cleared because it refers to this test object, and the base class ends the
    // transaction last.
    void TearDown() override
    {
        UmsatzAuswertungFreigeben();
        AuftragseingangAuswertungFreigeben();
        RohertragAuswertungFreigeben();
        OPListeAuswertungFreigeben();
        ferolt::reporting::ListendruckVorgangDatenmodulFreigeben();
        ReportingDatenmodulFreigeben();
        gridAktionsDienste().rechtErteilt = {};
        TPfadEinstellungen &p = *Global()->glKonfiguration->PfadEinstellungen();
        p.pePfadDruckvorlagenMitMandant = vorher.first;
        p.pePfadDateiExportMitMandant = vorher.second;
        DemoAuswertungen::TearDown();
    }
    // Opens a page in the panel with the filter bar on top and returns it. All four kinds of
    // evaluation use the same page class, which allows the cast.
    TFR_ListenUndAuswertungen01 &seite(QWidget *(*oeffnen)(db::FbTransaction *, QWidget *, TStatistikFilterKriterienPosition))
    {
        QWidget *w = oeffnen(nullptr, panel, sfkpOben);
        EXPECT_TRUE(w);
        return *static_cast<TFR_ListenUndAuswertungen01 *>(w);
    }
    // The words of the shown list, put out as a PDF the way the page's export button does.
    QList<testsupport::PdfWort> alsPdf()
    {
        auto *dm = ferolt::reporting::TFR_ListendruckVorgangDM::instance();
        EXPECT_TRUE(dm && dm->frame());
        if (!dm || !dm->frame())
            return {};
        EXPECT_EQ(dm->frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
        const QStringList dateien = QDir(ordner.path() + QStringLiteral("/Export/PDF")).entryList(QDir::Files);
        // Expects the folder to hold exactly one file, so a test that exports more than once has
        // to empty it in between.
        EXPECT_EQ(dateien.size(), 1);
        return dateien.isEmpty() ? QList<testsupport::PdfWort>{}
                                 : testsupport::pdfWoerter(ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first());
    }
    // The rows of the shown result table: the asked columns as text (numbers with two decimals).
    static QList<QStringList> ergebnis(std::initializer_list<const char *> spalten)
    {
        QList<QStringList> out;
        // Reads the table that feeds the list, not the printed output. Without a data module or
        // table the answer is an empty list; an unknown column gives empty texts.
        auto *dm = ferolt::reporting::TFR_ListendruckVorgangDM::instance();
        memtable::MemTable *t = dm ? dm->tabelle(QStringLiteral("Auswertungsdaten")) : nullptr;
        if (!t)
            return out;
        for (t->first(); !t->eof(); t->next()) {
            QStringList z;
            for (const char *n : spalten) {
                const QVariant v = t->findField(QLatin1String(n)) ? t->findField(QLatin1String(n))->value() : QVariant();
                z << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString().trimmed());
            }
            out << z;
        }
        return out;
    }
    // Entries that a kind of evaluation does not offer are hidden and not removed, so the indexes
    // used for clicking count them too.
    static QStringList sichtbareEintraege(TFR_ListenUndAuswertungen01 &s)
    {
        QStringList n;
        for (int i = 0; i < s.Auswertungsarten()->count(); ++i)
            if (!s.Auswertungsarten()->item(i)->isHidden())
                n << s.Auswertungsarten()->item(i)->text();
        return n;
    }

    QWidget fenster;
    QWidget *panel = nullptr;
    // Names of the rights taken away, empty for most tests.
    QStringList verweigert;
    QTemporaryDir ordner;
    std::pair<QString, QString> vorher;
};

} // namespace

// Opening the page runs its first view at once, so results can be read without a click. Each click
// on an entry changes the criteria key, the filter bar, the export name and the result table
// together.
TEST_F(Auswertungsseiten, TurnoverOpensOnTheDayViewOfThisMonthAndSwitchesSubViews)
{
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    const QDate heute = QDate::currentDate();
    EXPECT_EQ(s.LabelTitel()->text(), QStringLiteral("Listen und Auswertungen: Umsatz"));
    EXPECT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Tagesübersicht"));
    EXPECT_TRUE(s.ZoomGanzeSeite());
    const QString monat = QLocale(QLocale::German).standaloneMonthName(heute.month());
    // The month's name comes from the German locale, whatever language the computer is set to.
    EXPECT_EQ(s.Filterzusammensetzung()->text(), QStringLiteral("Filter = Jahr: %1 | Monat: %2").arg(heute.year()).arg(monat));
    EXPECT_EQ(s.Filterzusammensetzung()->toolTip(), s.Filterzusammensetzung()->text());
    bool heuteGefunden = false;
    for (const QStringList &z : ergebnis({"INVOICE_DAY_NUMBER", "REVENUE"}))
        if (z.at(0).toInt() == heute.day()) {
            heuteGefunden = true;
            EXPECT_EQ(z.at(1), QStringLiteral("159.60"));
        }
    EXPECT_TRUE(heuteGefunden);
    EXPECT_EQ(sichtbareEintraege(s), (QStringList{"Tagesübersicht", "Monatsübersicht", "Jahresübersicht", "Produktübersicht",
                                                  "Kundenübersicht", "Vorschauübersicht"}));

    // Entry 3 is the product view. It has criteria of its own under 1013, and no year is preset
    // there, hence the filter line without a restriction.
    s.AuswertungsartenItemClick(3);
    EXPECT_FALSE(s.ZoomGanzeSeite());
    EXPECT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Produktübersicht"));
    EXPECT_EQ(ListenUndAuswertungen()->luaAktuelleStatistikFilterKriterien->sfkListenIndex, 1013);
    EXPECT_EQ(s.Filterzusammensetzung()->text(), QStringLiteral("Kein Filter definiert"));
    const auto produkte = ergebnis({"PRODUCTNO", "REVENUE", "PERCENTAGE"});
    ASSERT_FALSE(produkte.isEmpty());
    EXPECT_EQ(produkte.first(), (QStringList{"P-30003", "645.00", "41.61"}));

    s.AuswertungsartenItemClick(2);
    double summe = 0;
    for (const QStringList &z : ergebnis({"INVOICE_YEAR", "REVENUE"}))
        summe += z.at(1).toDouble();
    // The yearly view sums all documents, the same total as the evaluation called directly.
    EXPECT_NEAR(summe, 1550.00, 0.005);

    s.AuswertungsartenItemClick(5);
    const auto vorschau = ergebnis({"ORDER_MONTH_LONG", "REVENUE"});
    ASSERT_GE(vorschau.size(), 2);
    // AU-10001 is invoiced in full (RE-40003): nothing is left without a date.
    EXPECT_TRUE(vorschau.contains(QStringList{"nicht terminiert", ""}));
    EXPECT_TRUE(vorschau.contains(QStringList{"rückständig", "180.00"}));
}

// "Monatsübersicht" and "Vorschauübersicht" read whole, not cut to "Monatsübersi...".
TEST_F(Auswertungsseiten, EachKindOfEvaluationReadsWholeInTheList)
{
    fenster.resize(1200, 800);
    TFR_ListenUndAuswertungen01 &s = seite(RohertragAuswertungOeffnen);
    QListWidget *l = s.Auswertungsarten();
    s.show();
    QApplication::processEvents();
    QStringList abgeschnitten;
    for (int i = 0; i < l->count(); ++i) {
        QListWidgetItem *e = l->item(i);
        if (e->isHidden())
            continue;
        // Measures the text with the list's own font against the cell, with 8 for the margins, and
        // checks that the cell ends inside the visible area. Texts that fail are collected, so the
        // message names them.
        const QRect r = l->visualItemRect(e);
        // The item's text keeps a margin on either side of its cell.
        if (l->fontMetrics().horizontalAdvance(e->text()) + 8 > r.width() || r.right() >= l->viewport()->width())
            abgeschnitten << e->text();
    }
    EXPECT_EQ(abgeschnitten, QStringList());
    // Makes sure that all six entries were measured; hidden ones were skipped above.
    EXPECT_EQ(sichtbareEintraege(s).size(), 6);
}

// The criteria live in the registry under the view's key and not in the page. They survive the
// change to another view as well as the closing of the area.
TEST_F(Auswertungsseiten, CriteriaStayPerSubViewAcrossLeavingTheArea)
{
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    s.AuswertungsartenItemClick(4);
    TFR_StatistikFilterKriterien01 *f = StatistikFilterKriterienFrame();
    ASSERT_TRUE(f);
    TStatistikCheckComboBox *kunde = f->Box(TFR_StatistikFilterKriterien01::kKunde);
    // The customer's place in the box is looked up by name and used again after reopening, when
    // the list holds the same customers.
    int nordlicht = -1;
    for (int i = 0; i < kunde->Anzahl(); ++i)
        if (kunde->items().at(i).description.startsWith(QStringLiteral("Nordlicht")))
            nordlicht = i;
    ASSERT_GT(nordlicht, 0);
    kunde->KlickAufEintrag(nordlicht);
    f->ActionAuswertungStartenExecute();
    EXPECT_EQ(ergebnis({"CUSTOMER", "REVENUE"}), (QList<QStringList>{{"Nordlicht Medien KG", "246.50"}}));
    s.AuswertungsartenItemClick(1);
    s.AuswertungsartenItemClick(4);
    EXPECT_EQ(ergebnis({"CUSTOMER", "REVENUE"}), (QList<QStringList>{{"Nordlicht Medien KG", "246.50"}}));

    // Leaving the area and coming back: the day view first, the customer view still restricted.
    UmsatzAuswertungSchliessen();
    TFR_ListenUndAuswertungen01 &wieder = seite(UmsatzAuswertungOeffnen);
    EXPECT_EQ(wieder.ExportDateiName(), QStringLiteral("Umsatz - Tagesübersicht"));
    wieder.AuswertungsartenItemClick(4);
    EXPECT_TRUE(StatistikFilterKriterienFrame()->Box(TFR_StatistikFilterKriterien01::kKunde)->IstGeprueft(nordlicht));
    EXPECT_EQ(ergebnis({"CUSTOMER", "REVENUE"}), (QList<QStringList>{{"Nordlicht Medien KG", "246.50"}}));
}

// Runs through the other three areas, closing each before the next is opened in the same panel.
// The amounts repeat those found when the evaluations are called directly, so a difference here
// would lie in the page.
TEST_F(Auswertungsseiten, OrderIntakeGrossProfitAndOpenItems)
{
    TFR_ListenUndAuswertungen01 &a = seite(AuftragseingangAuswertungOeffnen);
    EXPECT_EQ(sichtbareEintraege(a).size(), 5);
    // The footer counts the visible entries.
    EXPECT_EQ(a.Fusszeile()->text(), QStringLiteral("5 Auswertungen"));
    a.AuswertungsartenItemClick(4);
    const auto kunden = ergebnis({"CUSTOMER", "ORDER_INFLOW", "PERCENTAGE"});
    ASSERT_FALSE(kunden.isEmpty());
    EXPECT_EQ(kunden.first(), (QStringList{"Müller Haustechnik GmbH", "387.00", "46.91"}));
    AuftragseingangAuswertungSchliessen();

    TFR_ListenUndAuswertungen01 &r = seite(RohertragAuswertungOeffnen);
    r.AuswertungsartenItemClick(3);
    const auto rohertrag = ergebnis({"PRODUCTNO", "GROSSPROFIT", "PERCENTAGE"});
    ASSERT_FALSE(rohertrag.isEmpty());
    EXPECT_EQ(rohertrag.first(), (QStringList{"P-30003", "241.25", "58.17"}));
    RohertragAuswertungSchliessen();

    TFR_ListenUndAuswertungen01 &o = seite(OPListeAuswertungOeffnen);
    EXPECT_EQ(sichtbareEintraege(o), (QStringList{"Rechnungen", "Gutschriften"}));
    EXPECT_EQ(o.ExportDateiName(), QStringLiteral("Offene Posten - Rechnungen"));
    // The order is that of the open-items query, here read from the table of the list.
    EXPECT_EQ(ergebnis({"INVOICENO"}), (QList<QStringList>{{"RE-40004"}, {"RE-40002"}, {"RE-40003"}}));
    o.AuswertungsartenItemClick(1);
    EXPECT_EQ(ergebnis({"CREDITNO"}), (QList<QStringList>{{"GU-70001"}}));
}

// The total below an evaluation's list says what it is, as the inventory list's does: the sum of
// a month's gross profit stood alone below the last day, on a page of its own at times.
TEST_F(Auswertungsseiten, AnEvaluationsTotalStandsBesideTheWordSumme)
{
    const struct
    {
        QWidget *(*oeffnen)(db::FbTransaction *, QWidget *, TStatistikFilterKriterienPosition);
        void (*schliessen)();
    } seiten[] = {{RohertragAuswertungOeffnen, RohertragAuswertungSchliessen}, {UmsatzAuswertungOeffnen, UmsatzAuswertungSchliessen},
                  {OPListeAuswertungOeffnen, OPListeAuswertungSchliessen}};
    for (const auto &f : seiten) {
        // Removes the file of the area before, because the helper accepts one PDF in the folder.
        QDir(ordner.path() + QStringLiteral("/Export/PDF")).removeRecursively();
        TFR_ListenUndAuswertungen01 &s = seite(f.oeffnen);
        SCOPED_TRACE(s.ExportDateiName().toStdString());
        const QList<testsupport::PdfWort> w = alsPdf();
        const testsupport::PdfWort *summe = testsupport::pdfWort(w, QStringLiteral("Summe"));
        ASSERT_NE(summe, nullptr);
        bool betrag = false;
        // An amount is any word on the same line, within 2 units of height, that stands right of
        // the word, begins with a digit and has a decimal comma.
        for (const testsupport::PdfWort &x : w)
            betrag |= std::abs(x.y0 - summe->y0) < 2 && x.x0 > summe->x1 && x.text.contains(QLatin1Char(',')) && x.text.front().isDigit();
        EXPECT_TRUE(betrag) << "an amount on the line of \"Summe\"";
        f.schliessen();
    }
}

// Without the right the function returns no page and leaves the panel empty. The user is told by a
// message, whose wording is not fixed here.
TEST_F(Auswertungsseiten, AMissingRightGivesTheMessageAndNoPage)
{
    verweigert << QStringLiteral("xAuswertungen_UmsatzauswertungAnzeigen");
    EXPECT_EQ(UmsatzAuswertungOeffnen(nullptr, panel, sfkpOben), nullptr);
    EXPECT_EQ(panel->findChildren<TFR_ListenUndAuswertungen01 *>().size(), 0);
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    const ferolt::ui::DialogRequest &m = firma->dialoge.last();
    EXPECT_FALSE((m.text + m.instruction).isEmpty());
}

TEST_F(Auswertungsseiten, EverySubViewFindsItsShippedTemplateAndAMissingFileIsWritten)
{
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    // The system rows with the IDs 7 to 25 are the shipped lists, 19 in all. A list added to the
    // delivery has to be counted in here.
    q.sql() << QStringLiteral("select STATISTIC_TYPE, STATISTIC_SUBTYPE, LIST_NAME from BAS_REPORTING_LISTS where ID between 7 and 25 and IS_SYSTEM = -1 order by ID");
    q.open();
    int n = 0;
    for (; !q.eof(); q.next(), ++n) {
        const auto d = TAuswertungsDatenArt(q.fieldByIndex(0).asInteger());
        const auto a = TAuswertungsArt(q.fieldByIndex(1).asInteger());
        // A new folder per list, so that a file written for the one before cannot be taken for
        // this one's.
        QTemporaryDir dir;
        const QString datei = dir.path() + QStringLiteral("/v.fkrf");
        EXPECT_TRUE(ferolt::reporting::StandardListenvorlageSchreiben(d, a, datei)) << q.fieldByIndex(2).asString().toStdString();
    }
    // Shows that the rows were all there; with fewer of them the loop would simply have tested
    // less.
    EXPECT_EQ(n, 19);

    // The month view: a chart of the value per month row above the table.
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/m.fkrf");
    ASSERT_TRUE(ferolt::reporting::StandardListenvorlageSchreiben(adaUmsatz, aaMonatsuebersicht, datei));
    report::Report r;
    // The template is loaded into a report as the program does it: kind first, then the report,
    // then the file.
    TReportvorlage vorlage(repaListenFuerUmsatzauswertungen);
    vorlage.ReportZuweisen(&r);
    vorlage.VorlageLaden(datei);
    report::DBChart *chart = r.findChild<report::DBChart *>();
    ASSERT_TRUE(chart);
    EXPECT_EQ(chart->categoryField(), QStringLiteral("INVOICE_MONTH_SHORT"));
    EXPECT_EQ(chart->valueFields(), QStringList{"REVENUE"});
    // One bar per month row.
    report::ChartData daten;
    report::ChartSeries reihe;
    // Twelve months with values of 10 to 120, none of them 0, so each has a bar to draw.
    for (int m = 1; m <= 12; ++m) {
        daten.categories << QString::number(m);
        reihe.values << m * 10.0;
    }
    daten.series << reihe;
    int balken = 0;
    // Counts the filled shapes in the first colour of the palette, which is the colour of the only
    // series. Axes and grid have other kinds or colours.
    for (const report::DrawCommand &c : chart->drawCommands(daten, QRect(0, 0, 180000, 80000)))
        balken += c.kind == report::DrawCommand::Shape && c.fill == report::ChartComponent::paletteColor(0) ? 1 : 0;
    EXPECT_EQ(balken, 12);

    // A deleted template file of a shipped row comes back when the list opens.
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    (void)s;
    const QString datei8 = VorlagenDateiImOrdner(ReportArtOrdner(repaListenFuerUmsatzauswertungen),
                                                 QStringLiteral("Umsatz - Monatsübersicht_8_8_1_1.fkrf"));
    // Opening the page has written the file into the temporary template folder. This is asserted
    // first, as the return of a file that never existed would prove nothing.
    ASSERT_TRUE(QFile::exists(datei8)) << datei8.toStdString();
    const QStringList dateien{datei8};
    QFile::remove(dateien.first());
    ferolt::reporting::StandardListenvorlagenSicherstellen(nullptr);
    EXPECT_TRUE(QFile::exists(dateien.first()));
}

// The built-in customer view prints every share with the same two places.
TEST_F(Auswertungsseiten, TheSharesOfTheCustomerViewPrintWithTwoPlaces)
{
    // Writes the shipped template to a file, loads it and prints three made-up rows through it,
    // without the database.
    QTemporaryDir dir;
    const QString datei = dir.path() + QStringLiteral("/k.fkrf");
    ASSERT_TRUE(ferolt::reporting::StandardListenvorlageSchreiben(adaUmsatz, aaKunden, datei));
    report::Report r;
    TReportvorlage vorlage(repaListenFuerUmsatzauswertungen);
    vorlage.ReportZuweisen(&r);
    vorlage.VorlageLaden(datei);
    // Table and pipeline carry the names the template is bound to, and the fields are those of the
    // customer evaluation.
    memtable::MemTable daten(QStringLiteral("Auswertungsdaten"));
    daten.addFieldDef(QStringLiteral("CUSTOMER"), db::FieldType::String, 100);
    daten.addFieldDef(QStringLiteral("CONTACTNO"), db::FieldType::String, 20);
    daten.addFieldDef(QStringLiteral("COUNT_OF_INVOICES"), db::FieldType::Integer);
    daten.addFieldDef(QStringLiteral("REVENUE"), db::FieldType::Double);
    daten.addFieldDef(QStringLiteral("PERCENTAGE"), db::FieldType::Double);
    daten.addFieldDef(QStringLiteral("FILTER_TEXT"), db::FieldType::String, 200);
    daten.createTable();
    daten.open();
    // 19.3 is the case in question: as a bare number it would print with one place, while the
    // others have two anyway.
    for (const auto &[kunde, anteil] : {std::pair{"Weber", 19.3}, std::pair{"Müller", 31.36}, std::pair{"Alpenblick", 49.34}}) {
        daten.append();
        daten.field(QStringLiteral("CUSTOMER")).setString(QString::fromUtf8(kunde));
        daten.field(QStringLiteral("COUNT_OF_INVOICES")).setInteger(1);
        daten.field(QStringLiteral("REVENUE")).setDouble(anteil * 10);
        daten.field(QStringLiteral("PERCENTAGE")).setDouble(anteil);
        daten.post();
    }
    report::DataPipeline pipeline{QStringLiteral("ppDBPipelineAuswertungsdaten"), QStringLiteral("Auswertungsdaten"), &daten};
    r.addPipeline(&pipeline);
    QStringList texte;
    // The report is run in memory and its text commands are searched, so no file and no printer is
    // involved.
    for (const report::ReportPage &p : report::ReportRun(r).run())
        for (const report::DrawCommand &c : p.commands)
            if (c.kind == report::DrawCommand::Text)
                texte << c.text;
    for (const char *anteil : {"19,30", "31,36", "49,34"})
        EXPECT_TRUE(texte.contains(QLatin1String(anteil))) << anteil << ": " << texte.join(QStringLiteral(" | ")).toStdString();
}

namespace {

// A demo company of its own: the test drops a view.
class AuswertungsseiteFehler : public Auswertungsseiten
{
protected:
    // These hide the functions of the base fixture, so this suite installs and deletes its own
    // company. The dropped view is thus missing for its tests alone.
    static void SetUpTestSuite() { firma = new testsupport::DemoCompany; }
    static void TearDownTestSuite()
    {
        delete firma;
        firma = nullptr;
    }
};

} // namespace

TEST_F(AuswertungsseiteFehler, AFailingQueryKeepsThePreviousResultAndFilterLine)
{
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    s.AuswertungsartenItemClick(3);
    // Result and filter line of the product view are noted; both have to be unchanged after the
    // failed step.
    const auto vorher = ergebnis({"PRODUCTNO", "REVENUE"});
    const QString zeile = s.Filterzusammensetzung()->text();
    ASSERT_FALSE(vorher.isEmpty());
    {
        // The view is dropped in a separate transaction and committed, so that the page's next
        // query finds it missing.
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        // The forecast reads its view; the overviews by year and month read the kept figures.
        firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("drop view VIE_REVENUE_PREVIEW"), &t);
        t.commit();
    }
    s.AuswertungsartenItemClick(5);
    const ferolt::ui::DialogRequest &m = firma->dialoge.last();
    EXPECT_TRUE((m.text + m.instruction).contains(QStringLiteral("Beim Ermitteln der Umsatzzahlen ist ein Fehler aufgetreten!")));
    // The failed evaluation must not have touched the table of the list: it still has the product
    // columns and rows.
    EXPECT_EQ(ergebnis({"PRODUCTNO", "REVENUE"}), vorher);
    EXPECT_EQ(s.Filterzusammensetzung()->text(), zeile);
}

namespace {

// The demo company with documents of its own in two years, one credit note on another day than
// the invoice it credits, and the sums of every turnover overview computed here from the documents.
class Umsatzfilter : public Auswertungsseiten
{
protected:
    // One position as the test's own arithmetic needs it. Amounts are held in whole cents, so that
    // sums can be compared exactly.
    struct Beleg
    {
        QDate datum;
        QString kunde, produkt;
        int postyp = 0;
        qint64 cent = 0;
    };
    // Every invoice and credit-note position: net value rounded to the cent, a credit note's negative.
    QList<Beleg> belege()
    {
        // The expected side reads the document tables directly and uses no turnover view.
        // Cancelled invoices are left out, and positions of credit notes come with the opposite
        // sign and their own date.
        db::FbQuery q(&firma->dm->IB_ConnectionMain);
        q.sql() << QStringLiteral("select I.INVOICE_DATE, I.NAME1, I.NAME2, P.PRODUCTNO, P.POSTYPE, P.TOTALNET_REDUCED_LC, "
                                  "(select CONTACTKIND from BAS_CONTACTS where ID = I.CONTACTID) from MOV_INVOICES I "
                                  "join MOV_INVOICES_POSITIONS P on P.INVOICEID = I.ID where (I.ID > 0) and (I.CANCELLED <> -1) union all "
                                  "select G.CREDIT_DATE, G.NAME1, G.NAME2, P.PRODUCTNO, P.POSTYPE, -P.TOTALNET_REDUCED_LC, "
                                  "(select CONTACTKIND from BAS_CONTACTS where ID = G.CONTACTID) from MOV_CREDITS G "
                                  "join MOV_CREDITS_POSITIONS P on P.CREDITID = G.ID where G.ID > 0");
        q.open();
        QList<Beleg> out;
        for (; !q.eof(); q.next()) {
            Beleg b;
            // The time of day is dropped, since the tests group by calendar day.
            b.datum = q.fieldByIndex(0).asDateTime().date();
            const QString n2 = q.fieldByIndex(2).asString();
            // A private person first name then surname, any other contact "NAME1; NAME2".
            b.kunde = q.fieldByIndex(6).asInteger() == 1 ? (n2 + QLatin1Char(' ') + q.fieldByIndex(1).asString()).trimmed()
                                                         : q.fieldByIndex(1).asString() + (n2.isEmpty() ? QString() : QStringLiteral("; ") + n2);
            b.produkt = q.fieldByIndex(3).asString();
            b.postyp = q.fieldByIndex(4).asInteger();
            // llround rounds a half away from zero, for negative amounts too, which is the rule of
            // the turnover's own rounding.
            b.cent = std::llround(q.fieldByIndex(5).asDouble() * 100);
            out << b;
        }
        return out;
    }
    // Checks exactly these items (none: "(keine Einschränkung)").
    static void pruefen(TStatistikCheckComboBox *box, const QStringList &texte)
    {
        // Entry 0 unchecks all others, which clears the box in one click. The first text clicked
        // after it unchecks entry 0 again. An empty list of texts therefore leaves no restriction.
        if (!box->IstGeprueft(0))
            box->KlickAufEintrag(0);
        for (const QString &t : texte) {
            ASSERT_GT(stelle(box, t), 0) << t.toStdString();
            box->KlickAufEintrag(stelle(box, t));
        }
    }
    static QMap<QString, qint64> gezeigt(const char *schluessel, const char *wert)
    {
        // Keys with their amounts in cents. Entries of 0 are left out, so the expected side has to
        // drop its zeros as well, and several rows of one key are added up.
        QMap<QString, qint64> m;
        // The day and month views show every day and month, the empty ones with 0.
        for (const QStringList &z : ergebnis({schluessel, wert}))
            if (const qint64 c = std::llround(z.at(1).toDouble() * 100))
                m[z.at(0)] += c;
        return m;
    }
};

} // namespace

TEST_F(Umsatzfilter, EveryOverviewHonoursTheFilterBarAndEachDocumentCountsOnItsOwnDate)
{
    const QDate heute = QDate::currentDate();
    // The same month of last year, on the 10th: a day that every month has.
    const QDate vorjahr(heute.year() - 1, heute.month(), 10);
    db::FbQuery kunde(&firma->dm->IB_ConnectionMain);
    // Any customer but number 5, who gets an invoice of his own below, so the customer view has
    // two rows to tell apart.
    kunde.sql() << QStringLiteral("select first 1 ID, NAME1 from BAS_CONTACTS where (ID > 0) and (ID <> 5) and (CONTACTTYPE = 1) order by ID");
    kunde.open();
    const int kundeID = kunde.fieldByIndex(0).asInteger();
    const QString kundeName = kunde.fieldByIndex(1).asString();
    testsupport::Verkaufsbelege neu(firma->dm->IB_ConnectionMain);
    // Keeps the ID of last year's position for the credit note. The three invoices are one in each
    // year and a cancelled one of 999, which would stand out in any sum.
    const int alt = neu.position(neu.rechnung(QDateTime(vorjahr, QTime(10, 0)), kundeID, kundeName), 1, 2, 100, 30);
    neu.position(neu.rechnung(QDateTime(heute, QTime(9, 0)), 5, QStringLiteral("Nordlicht Medien KG")), 2, 4, 80, 20);
    neu.position(neu.rechnung(QDateTime(heute, QTime(9, 30)), kundeID, kundeName, 0, true), 2, 1, 999, 0);
    // Last year's invoice credited today: the credit note lowers today's turnover, not last year's.
    neu.gutschrift(QDateTime(heute, QTime(11, 0)), alt, 1, 50);
    // Read after all documents have been written; the list is the base of every expectation in
    // this test.
    const QList<Beleg> alle = belege();

    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    const QLocale de(QLocale::German);
    struct Filter
    {
        QList<int> jahre, monate;
    };
    // This month, the whole of last year, no restriction, and this month in both years. An empty
    // list stands for no restriction on that part.
    const Filter filter[] = {{{heute.year()}, {heute.month()}}, {{vorjahr.year()}, {}}, {{}, {}}, {{heute.year(), vorjahr.year()}, {heute.month()}}};
    struct Ansicht
    {
        int eintrag;
        const char *schluessel;
        // Gives the key under which a position is shown. A null text leaves the position out:
        // product and customer views skip the lines of type 2, while the time views add every
        // line.
        std::function<QString(const Beleg &)> gruppe;
    };
    const Ansicht ansichten[] = {
        {0, "INVOICE_DAY_NUMBER", [](const Beleg &b) { return QString::number(b.datum.day()); }},
        {1, "INVOICE_MONTH_NUMBER", [](const Beleg &b) { return QString::number(b.datum.month()); }},
        {2, "INVOICE_YEAR", [](const Beleg &b) { return QString::number(b.datum.year()); }},
        {3, "PRODUCTNO", [](const Beleg &b) { return b.postyp == 2 ? QString() : b.produkt; }},
        {4, "CUSTOMER", [](const Beleg &b) { return b.postyp == 2 ? QString() : b.kunde; }},
    };
    for (const Ansicht &a : ansichten) {
        s.AuswertungsartenItemClick(a.eintrag);
        for (const Filter &f : filter) {
            SCOPED_TRACE(QStringLiteral("%1, years %2, months %3").arg(QLatin1String(a.schluessel))
                             .arg(f.jahre.size()).arg(f.monate.size()).toStdString());
            // The bar is fetched again for each filter instead of being kept from the view before.
            TFR_StatistikFilterKriterien01 *leiste = StatistikFilterKriterienFrame();
            ASSERT_TRUE(leiste);
            QStringList jahre, monate;
            for (int j : f.jahre)
                jahre << QString::number(j);
            for (int m : f.monate)
                monate << de.standaloneMonthName(m);
            pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kJahr), jahre);
            pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kMonat), monate);
            leiste->ActionAuswertungStartenExecute();
            // Built from the documents by the same filter and grouping, and freed of zeros like
            // the shown side, so both maps can be compared whole.
            QMap<QString, qint64> erwartet;
            for (const Beleg &b : alle)
                if ((f.jahre.isEmpty() || f.jahre.contains(b.datum.year())) && (f.monate.isEmpty() || f.monate.contains(b.datum.month()))
                    && !a.gruppe(b).isNull())
                    erwartet[a.gruppe(b)] += b.cent;
            erwartet.removeIf([](auto it) { return it.value() == 0; });
            EXPECT_EQ(gezeigt(a.schluessel, "REVENUE"), erwartet);
        }
    }
    // Today's row of this month holds today's invoice less the credit note written today.
    s.AuswertungsartenItemClick(0);
    pruefen(StatistikFilterKriterienFrame()->Box(TFR_StatistikFilterKriterien01::kJahr), {QString::number(heute.year())});
    pruefen(StatistikFilterKriterienFrame()->Box(TFR_StatistikFilterKriterien01::kMonat), {de.standaloneMonthName(heute.month())});
    StatistikFilterKriterienFrame()->ActionAuswertungStartenExecute();
    // Today's invoice less today's credit note, computed from the dates of the documents. The
    // invoice credited is of last year and must not be in it.
    qint64 tag = 0;
    for (const Beleg &b : alle)
        if (b.datum == heute)
            tag += b.cent;
    EXPECT_EQ(gezeigt("INVOICE_DAY_NUMBER", "REVENUE").value(QString::number(heute.day())), tag);
}

// The turnover by month as a person asks for it on the page: the entry clicked, no year or month
// restriction, the start button clicked. Each month shows what the bare grouped statement of the
// turnover view gives, to the cent, and the page reads it from the kept figures: a row added to
// them by hand shows at once.
TEST_F(Umsatzfilter, TheMonthsClickedOnThePageAreTheBareStatementsFiguresReadFromTheKeptOnes)
{
    testsupport::Verkaufsbelege neu(firma->dm->IB_ConnectionMain);
    // Dates in 2016 lie apart from the demo's own, which follow today, and both amounts have a
    // third decimal place: 100.005 and 50.004.
    const int alt = neu.position(neu.rechnung(QDateTime(QDate(2016, 3, 10), QTime(10, 0)), 5, QStringLiteral("Nordlicht Medien KG")), 1, 2, 100.005, 30);
    neu.gutschrift(QDateTime(QDate(2016, 4, 2), QTime(11, 0)), alt, 1, 50.004);
    // Leaves out months of 0, as the helper for the shown side does.
    const auto roh = [&] {
        db::FbQuery q(&firma->dm->IB_ConnectionMain);
        q.sql() << QStringLiteral("select INVOICE_MONTH_NUMBER, sum((select ROUNDED_VALUE from SP_CORRECT_ROUND(POSITION_TOTALNET_REDUCED_LC, 2))) "
                                  "from VIE_REVENUE_MONTHS where INVOICE_ID > 0 group by 1");
        q.open();
        QMap<QString, qint64> m;
        for (; !q.eof(); q.next())
            if (const qint64 c = std::llround(q.fieldByIndex(1).asDouble() * 100))
                m[q.fieldByIndex(0).asString()] = c;
        return m;
    };
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    QListWidget *arten = s.Auswertungsarten();
    ASSERT_TRUE(arten && arten->count() > 1);
    // The click below goes by position, so the entry at this place is checked first.
    ASSERT_EQ(arten->item(1)->text(), QStringLiteral("Monatsübersicht"));
    QTest::mouseClick(arten->viewport(), Qt::LeftButton, {}, arten->visualItemRect(arten->item(1)).center());
    TFR_StatistikFilterKriterien01 *leiste = StatistikFilterKriterienFrame();
    ASSERT_TRUE(leiste);
    // Takes away the year that the month view presets, so the page and the unrestricted statement
    // cover the same documents.
    pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kJahr), {});
    pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kMonat), {});
    QTest::mouseClick(leiste->StartOben(), Qt::LeftButton);
    const QMap<QString, qint64> soll = roh();
    ASSERT_GE(soll.size(), 2);
    EXPECT_EQ(gezeigt("INVOICE_MONTH_NUMBER", "REVENUE"), soll);

    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        // Puts 1000 into March that no document stands behind. A page reading the view could not
        // show it, so the higher figure proves the source.
        q.sql() << QStringLiteral("insert into MOV_REVENUE_CONTACTS (MONTH_START, CONTACTID, COUNTED, REVENUE, INVOICES, POSITIONS) "
                                  "values ('2016-03-01', 5, 1, 1000, 0, 1)");
        q.execute();
    }
    // Committed, so that the page's evaluation sees the row, and started again because the
    // clean-up expects a running transaction.
    trans->commit();
    trans->start();
    QTest::mouseClick(leiste->StartOben(), Qt::LeftButton);
    QMap<QString, qint64> mehr = soll;
    // 1000 in cents, added to the March of all years.
    mehr[QStringLiteral("3")] += 100000;
    EXPECT_EQ(gezeigt("INVOICE_MONTH_NUMBER", "REVENUE"), mehr);
}

// The open-items list as PDF: each name stays left of the due-date column (wrapped in its cell,
// never run on into the date), and the amounts of a column end on one right edge.
TEST_F(Auswertungsseiten, TheOpenItemsListKeepsNamesInTheirColumnAndAmountsRight)
{
    seite(OPListeAuswertungOeffnen);
    const QList<testsupport::PdfWort> w = alsPdf();
    // Finds the caption of a column; its position then serves as the border of the column for all
    // rows below.
    auto kopf = [&](const char *t) { return testsupport::pdfWort(w, QString::fromUtf8(t)); };
    const testsupport::PdfWort *kunde = kopf("Kunde"), *faellig = kopf("Fällig"), *betrag = kopf("Betrag"), *offen = kopf("Offen"),
                               *kurs = kopf("Kursdifferenz");
    ASSERT_TRUE(kunde && faellig && betrag && offen && kurs);
    bool alpenblick = false;
    QSet<int> rechteKanten;
    for (const testsupport::PdfWort &x : w) {
        // Skips the captions themselves and whatever is printed above them.
        if (x.y0 <= kunde->y0 + 1)
            continue;
        // A name's words stand in the customer column, before the due date's.
        if (x.x0 >= kunde->x0 - 1 && x.x0 < faellig->x0 - 1) {
            EXPECT_LT(x.x1, faellig->x0) << x.text.toStdString();
            alpenblick |= x.text == QLatin1String("GmbH") || x.text.startsWith(QLatin1String("Alpenblick"));
        }
        // The open amounts: right of the amount column's caption start, ending on one edge.
        if (x.x0 > betrag->x1 && x.x1 < kurs->x0 && x.text.contains(QLatin1Char(',')) && x.text.front().isDigit())
            rechteKanten << qRound(x.x1);
    }
    // Without a name found in the column, the check of the widths would have had nothing to test.
    EXPECT_TRUE(alpenblick);
    EXPECT_EQ(rechteKanten.size(), 1) << rechteKanten.size();
    EXPECT_NE(testsupport::pdfWort(w, QStringLiteral("GmbH")), nullptr) << "the whole name is printed";
}

// A press and release on the closed year box opens it and nothing more: the release lands on the
// list's first entry without a press there. Escape closes it; the evaluation then sums that
// year's invoices only, not last year's of the same month.
TEST_F(Umsatzfilter, OpeningTheYearBoxWithTheMouseKeepsTheChosenYear)
{
    const QDate heute = QDate::currentDate();
    const QDate vorjahr(heute.year() - 1, heute.month(), 10);
    testsupport::Verkaufsbelege neu(firma->dm->IB_ConnectionMain);
    // Two invoices of the same month in different years. If the year's check were lost, the
    // month's figure would contain both.
    neu.position(neu.rechnung(QDateTime(vorjahr, QTime(10, 0)), 5, QStringLiteral("Nordlicht Medien KG")), 1, 2, 100, 30);
    neu.position(neu.rechnung(QDateTime(heute, QTime(9, 0)), 5, QStringLiteral("Nordlicht Medien KG")), 2, 4, 80, 20);
    const QList<Beleg> alle = belege();

    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    s.AuswertungsartenItemClick(1);
    TFR_StatistikFilterKriterien01 *leiste = StatistikFilterKriterienFrame();
    ASSERT_TRUE(leiste);
    const QLocale de(QLocale::German);
    TStatistikCheckComboBox *jahr = leiste->Box(TFR_StatistikFilterKriterien01::kJahr);
    pruefen(jahr, {QString::number(heute.year())});
    pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kMonat), {de.standaloneMonthName(heute.month())});
    // The checked values are compared before, during and after the popup, so it shows at which
    // step a check would be lost.
    const QVariantList vorher = jahr->checkedValues();

    jahr->window()->show();
    QTest::mousePress(jahr, Qt::LeftButton, {}, jahr->rect().center());
    QAbstractItemView *liste = jahr->view();
    // Waits for the popup instead of assuming it, since showing it may take a turn of the event
    // loop; after two seconds the test gives up.
    ASSERT_TRUE(QTest::qWaitFor([liste] { return liste->isVisible(); }, 2000));
    // The popup holds the mouse: the release of the opening press reaches the list.
    QTest::mouseRelease(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(0, 0)).center());
    EXPECT_EQ(jahr->checkedValues(), vorher) << jahr->checkedText().toStdString();
    QTest::keyClick(liste, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([liste] { return !liste->isVisible(); }, 2000));
    EXPECT_EQ(jahr->checkedValues(), vorher) << jahr->checkedText().toStdString();

    leiste->ActionAuswertungStartenExecute();
    // One month is expected, made of this year's documents alone.
    QMap<QString, qint64> erwartet;
    for (const Beleg &b : alle)
        if (b.datum.year() == heute.year() && b.datum.month() == heute.month())
            erwartet[QString::number(b.datum.month())] += b.cent;
    EXPECT_EQ(gezeigt("INVOICE_MONTH_NUMBER", "REVENUE"), erwartet);
}

// A dollar invoice paid in euros at another rate: the open-items list tells its open amount at the
// invoice's rate and, in a column of its own, the exchange difference booked beside its payment,
// and sums it under the column.
TEST_F(Auswertungsseiten, TheOpenItemsListShowsTheExchangeDifferenceOfAnInvoice)
{
    // Writes in the test's transaction; the rows become visible to the page with the commit that
    // follows.
    const auto ausfuehren = [&](const QString &s) {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << s;
        q.execute();
    };
    const auto festschreiben = [&] {
        trans->commit();
        trans->start();
    };
    const int re = [&] {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40002'");
        q.open();
        return q.fieldByIndex(0).asInteger();
    }();
    ASSERT_GT(re, 0);
    // The payment of 196.36 and the difference of 3.64 make 200.00 together. The second row names
    // no invoice and is tied to the first by CLEARED_BALANCE_ID alone, so the list has to find it
    // through the payment.
    ausfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
                              "values (990001, '2016-03-10', 0, 196.36, %1, 0)").arg(re));
    ausfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID, "
                              "CLEARED_BALANCE_ID, NOTES) values (990002, '2016-03-10', 10, 3.64, 0, 0, 990001, "
                              "'Kursdifferenz zu Rechnung RE-40002')"));
    // A credit note's payout at another rate, its line of no invoice.
    ausfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) "
                              "select 990003, '2016-03-11', 0, 50, 0, ID from MOV_CREDITS where CREDITNO = 'GU-70001'"));
    // A negative difference, tied to the payout in the same way.
    ausfuehren(QStringLiteral("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENT_DATE, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID, "
                              "CLEARED_BALANCE_ID) values (990004, '2016-03-11', 10, -1.25, 0, 0, 990003)"));
    festschreiben();
    // The company is shared by the suite, so the rows are deleted again even when an assertion
    // ends the test early. The guard runs before the clean-up of the fixture, while the
    // transaction still exists; the page is released first.
    const auto weg = qScopeGuard([&] {
        OPListeAuswertungFreigeben();
        ausfuehren(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where ID between 990001 and 990004"));
        festschreiben();
    });
    seite(OPListeAuswertungOeffnen);
    // For the two other invoices the open amount is taken from the result itself, so what is
    // tested there is a difference of 0.00. For RE-40002 both values are fixed.
    EXPECT_EQ(ergebnis({"INVOICENO", "UNPAID_AMOUNT_LC", "EXCHANGE_DIFFERENCE_LC"}),
              (QList<QStringList>{{"RE-40004", ergebnis({"UNPAID_AMOUNT_LC"}).value(0).value(0), "0.00"},
                                  {"RE-40002", "189.80", "3.64"},
                                  {"RE-40003", ergebnis({"UNPAID_AMOUNT_LC"}).value(2).value(0), "0.00"}}));
    const QList<testsupport::PdfWort> w = alsPdf();
    const testsupport::PdfWort *kurs = testsupport::pdfWort(w, QStringLiteral("Kursdifferenz"));
    ASSERT_TRUE(kurs);
    // The difference stands under its caption, in the invoice's row and in the sum below.
    int unter = 0;
    for (const testsupport::PdfWort &x : w)
        if (x.y0 > kurs->y0 + 1 && x.x1 > kurs->x0 && x.text.startsWith(QLatin1String("3,64")))
            ++unter;
    EXPECT_EQ(unter, 2);
    TFR_ListenUndAuswertungen01 &o = *panel->findChild<TFR_ListenUndAuswertungen01 *>();
    // The credit note's difference keeps its sign.
    o.AuswertungsartenItemClick(1);
    EXPECT_EQ(ergebnis({"CREDITNO", "EXCHANGE_DIFFERENCE_LC"}), (QList<QStringList>{{"GU-70001", "-1.25"}}));
}

// A customer's invoice made by a conversion carries an empty name addition, a typed one none. The
// customer views a person clicks up, the turnover's from the kept figures and the gross profit's
// from the bare statement, show him in one row with all of them.
TEST_F(Umsatzfilter, ACustomerIsOneRowWhetherHisInvoicesWereTypedOrConverted)
{
    const QDateTime heute(QDate::currentDate(), QTime(9, 0));
    const QString kunde = QStringLiteral("Nordlicht Medien KG");
    testsupport::Verkaufsbelege neu(firma->dm->IB_ConnectionMain);
    // Two invoices for one customer, the second with the flag that gives it an empty name addition
    // instead of none. To a grouping by the stored names these would be two customers.
    neu.position(neu.rechnung(heute, 5, kunde), 1, 2, 100, 30);
    const int umgewandelt = neu.position(neu.rechnung(heute, 5, kunde, 0, false, true), 2, 4, 80, 20);
    neu.gutschrift(heute, umgewandelt, 1, 20);
    // The expected turnover takes both invoices and the credit note together, as the helper builds
    // the same name from an empty and a missing addition.
    qint64 umsatz = 0;
    for (const Beleg &b : belege())
        if (b.kunde == kunde && b.postyp != 2)
            umsatz += b.cent;
    db::FbQuery q(&firma->dm->IB_ConnectionMain);
    // Adds up the profit by the customer's ID, without any grouping by name that could split him.
    q.sql() << QStringLiteral("select sum(POSITION_TOTALGROSS_PROFIT_LC) from VIE_GROSSPROFIT where (INVOICE_CONTACTID = 5) "
                              "and (POSITION_POSTYPE <> 2)");
    q.open();
    const qint64 rohertrag = std::llround(q.fieldByIndex(0).asDouble() * 100);
    q.close();

    struct Fall
    {
        QWidget *(*oeffnen)(db::FbTransaction *, QWidget *, TStatistikFilterKriterienPosition);
        void (*schliessen)();
        const char *wert;
        qint64 erwartet;
    };
    const Fall faelle[] = {{UmsatzAuswertungOeffnen, UmsatzAuswertungSchliessen, "REVENUE", umsatz},
                           {RohertragAuswertungOeffnen, RohertragAuswertungSchliessen, "GROSSPROFIT", rohertrag}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wert);
        TFR_ListenUndAuswertungen01 &s = seite(f.oeffnen);
        QListWidget *arten = s.Auswertungsarten();
        QTest::mouseClick(arten->viewport(), Qt::LeftButton, {}, arten->visualItemRect(arten->item(4)).center());
        TFR_StatistikFilterKriterien01 *leiste = StatistikFilterKriterienFrame();
        ASSERT_TRUE(leiste);
        pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kJahr), {});
        pruefen(leiste->Box(TFR_StatistikFilterKriterien01::kMonat), {});
        QPushButton *start = nullptr;
        // The frame holds the boxes of two layouts, so the button is looked for by its text among
        // those that are visible.
        for (QPushButton *b : leiste->findChildren<QPushButton *>())
            if (b->isVisibleTo(leiste) && b->text() == QStringLiteral("Auswertung starten"))
                start = b;
        ASSERT_TRUE(start);
        QTest::mouseClick(start, Qt::LeftButton);
        QList<qint64> zeilen;
        for (const QStringList &z : ergebnis({"CUSTOMER", f.wert}))
            if (z.at(0) == kunde)
                zeilen << std::llround(z.at(1).toDouble() * 100);
        // Compared as a list with one element: a second row of the same name fails the test even
        // if the amounts add up.
        EXPECT_EQ(zeilen, QList<qint64>{f.erwartet});
        f.schliessen();
    }
}

// The turnover put out as a spreadsheet, opened by LibreOffice: every amount with its currency is a
// number there (LibreOffice's HTML marks a number's cell with its value), so the sheet can sum it.
TEST_F(Auswertungsseiten, TheSpreadsheetExportHoldsTheAmountsAsNumbersLibreOfficeSums)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The program may be missing on a computer; the test is then reported as skipped and not as
    // passed.
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    s.AuswertungsartenItemClick(2);
    auto *dm = ferolt::reporting::TFR_ListendruckVorgangDM::instance();
    ASSERT_TRUE(dm && dm->frame());
    ASSERT_EQ(dm->frame()->Ausgeben(eaaExcel), 0);
    const QString xlsOrdner = ordner.path() + QStringLiteral("/Export/XLS/");
    const QStringList dateien = QDir(xlsOrdner).entryList({QStringLiteral("*.xls")}, QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A profile folder of its own keeps the conversion apart from a LibreOffice already running
    // and from the user's settings. Error output goes into the same channel, so that the message
    // below can show it.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=file://") + ordner.path() + QStringLiteral("/profil"),
                      QStringLiteral("--convert-to"), QStringLiteral("html"), QStringLiteral("--outdir"), ordner.path() + QStringLiteral("/html"),
                      xlsOrdner + dateien.first()});
    // A first start with a new profile can take long, hence the three minutes.
    ASSERT_TRUE(p.waitForFinished(180000));
    QFile html(ordner.path() + QStringLiteral("/html/") + QFileInfo(dateien.first()).completeBaseName() + QStringLiteral(".html"));
    ASSERT_TRUE(html.open(QIODevice::ReadOnly)) << p.readAll().constData();
    const QString text = QString::fromUtf8(html.readAll());
    // The cells are taken by pattern: attributes in the first group, content in the second. The
    // content may run over several lines, and the shortest match keeps it within one cell.
    static const QRegularExpression zelle(QStringLiteral("<td([^>]*)>(.*?)</td>"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression marke(QStringLiteral("<[^>]*>"));
    static const QRegularExpression wert(QStringLiteral("sdval=\"([^\"]+)\""));
    double groesster = 0;
    int betraege = 0;
    for (auto it = zelle.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString inhalt = QString(m.captured(2)).remove(marke).replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).trimmed();
        // Cells without a currency, such as years and captions, are not tested.
        if (!inhalt.endsWith(QStringLiteral("€")) && !inhalt.endsWith(QStringLiteral("&euro;")))
            continue;
        ++betraege;
        // sdval holds the value of a numeric cell. A cell showing an amount without it has been
        // stored as text and would be left out of a sum.
        const QRegularExpressionMatch v = wert.match(m.captured(1));
        ASSERT_TRUE(v.hasMatch()) << "a text, not a number: " << inhalt.toStdString();
        groesster = std::max(groesster, v.captured(1).toDouble());
        // Shown as the list printed it, with two places and the currency (LibreOffice's own locale).
        EXPECT_EQ(inhalt.toStdString(),
                  (QLocale(QLocale::English, QLocale::UnitedStates).toString(v.captured(1).toDouble(), 'f', 2) + QStringLiteral(" €"))
                      .toStdString());
    }
    // Without this floor a pattern that no longer fits the HTML would find no cells and let the
    // test pass.
    EXPECT_GE(betraege, 3);
    // The list's total of the years is a number too.
    EXPECT_NEAR(groesster, 1550.00, 0.005);
}

TEST_F(Filterleiste, AYearIsCheckedByKeysAsByTheMouse)
{
    TFR_StatistikFilterKriterien01 &f = oeffnen(1001, adaUmsatz, aaTagesuebersicht);
    TStatistikCheckComboBox *jahr = f.Box(TFR_StatistikFilterKriterien01::kJahr);
    ASSERT_EQ(geprueft(jahr), QStringList{"2016"});
    fenster.activateWindow();
    // Focus and key events depend on an active window, so the test waits for it and stops here if
    // the window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    jahr->setFocus();
    // F4 opens the list of a combo box, as in Qt's own.
    QTest::keyClick(jahr, Qt::Key_F4);
    QAbstractItemView *liste = jahr->view();
    ASSERT_TRUE(liste->isVisible());
    QWidget *ziel = liste;
    const int j2015 = stelle(jahr, QStringLiteral("2015"));
    // The current entry is set directly, so the number of arrow presses does not depend on the
    // order of the years; the space key then toggles it.
    liste->setCurrentIndex(liste->model()->index(j2015, 0));
    QTest::keyClick(ziel, Qt::Key_Space);
    EXPECT_EQ(geprueft(jahr), (QStringList{"2015", "2016"}));
    // Enter closes the list and keeps what was checked.
    QTest::keyClick(ziel, Qt::Key_Return);
    EXPECT_FALSE(liste->isVisible());
    EXPECT_EQ(geprueft(jahr), (QStringList{"2015", "2016"}));
    // Delete empties the box; leaving it turns that into no restriction.
    jahr->setFocus();
    QTest::keyClick(jahr, Qt::Key_Delete);
    EXPECT_TRUE(geprueft(jahr).isEmpty());
    // Moving the focus to the start button leaves the box, and that puts the check on entry 0, as
    // closing the list does.
    f.StartOben()->setFocus();
    EXPECT_EQ(geprueft(jahr), QStringList{"(keine Einschränkung)"});
}

// The list of evaluations is worked by keys too: the arrow keys move to a view and show it, as a
// click does; a click still runs its view once.
TEST_F(Auswertungsseiten, TheArrowKeysInTheListOfEvaluationsShowTheViewTheyMoveTo)
{
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QListWidget *liste = s.Auswertungsarten();
    liste->setFocus();
    ASSERT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Tagesübersicht"));
    int laeufe = 0;
    TListenUndAuswertungen *r = ListenUndAuswertungen();
    // The page's own handler is kept and called by the counting one, so views are still shown
    // while their runs are counted.
    const auto anzeigen = r->AuswertungStartEvent;
    r->AuswertungStartEvent = [&](void *sender) {
        ++laeufe;
        anzeigen(sender);
    };

    // One key, one run: the selection changes and the view is evaluated once, which the counter
    // proves.
    QTest::keyClick(liste, Qt::Key_Down);
    EXPECT_EQ(liste->currentItem()->text(), QStringLiteral("Monatsübersicht"));
    EXPECT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Monatsübersicht"));
    // The month view presets the year but no month.
    EXPECT_EQ(s.Filterzusammensetzung()->text(), QStringLiteral("Filter = Jahr: %1").arg(QDate::currentDate().year()));
    EXPECT_EQ(laeufe, 1);
    // Reads a column that only the month view has. Left over from the day view, the table would
    // give empty texts here.
    const auto monate = ergebnis({"INVOICE_MONTH_NUMBER"});
    ASSERT_FALSE(monate.isEmpty());
    EXPECT_FALSE(monate.first().first().isEmpty()) << "the months of this year, not the days of the day view";

    // Goes to the last visible entry and skips those between without evaluating them, so the
    // counter rises by one.
    QTest::keyClick(liste, Qt::Key_End);
    EXPECT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Vorschauübersicht"));
    EXPECT_EQ(laeufe, 2);

    // A click changes the selection and is a click as well; if each of the two started the view,
    // the counter would be 4.
    const QRect kunden = liste->visualItemRect(liste->item(4));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, kunden.center());
    EXPECT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Kundenübersicht"));
    EXPECT_EQ(laeufe, 3) << "a click runs its view once";
    // The counting handler refers to variables of this test, so the page's own is put back before
    // they go.
    r->AuswertungStartEvent = anzeigen;
}

// The product view's quantities print in the firm's quantity format, right-aligned under their
// head, as the amounts beside them: they printed as bare numbers ("3" beside "645,00 €").
TEST_F(Auswertungsseiten, TheProductViewPrintsQuantitiesInTheFirmsQuantityFormat)
{
    TGrundEinstellungen &g = *Global()->glKonfiguration->GrundEinstellungen();
    // The setting belongs to the shared company. The guard puts it back and renews the derived
    // formats, also after a failed assertion.
    const int vorher = g.NachkommaStellenMengen;
    const auto zurueck = qScopeGuard([&] {
        g.NachkommaStellenMengen = vorher;
        g.FormateAktualisieren();
    });
    // Three places differ from the two of the amounts, so a quantity printed in the wrong format
    // cannot match.
    g.NachkommaStellenMengen = 3;
    g.FormateAktualisieren();
    TFR_ListenUndAuswertungen01 &s = seite(UmsatzAuswertungOeffnen);
    fenster.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    QListWidget *liste = s.Auswertungsarten();
    liste->setFocus();
    // Three steps down from the day view lead to the product view, and each of them shows its view
    // on the way.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(liste, Qt::Key_Down);
    ASSERT_EQ(s.ExportDateiName(), QStringLiteral("Umsatz - Produktübersicht"));
    const auto zeilen = ergebnis({"PRODUCTNO", "AMOUNT"});
    ASSERT_FALSE(zeilen.isEmpty());
    const QList<testsupport::PdfWort> w = alsPdf();
    const testsupport::PdfWort *kopf = testsupport::pdfWort(w, QStringLiteral("Menge"));
    ASSERT_TRUE(kopf);
    for (const QStringList &z : zeilen) {
        SCOPED_TRACE(z.join(QLatin1Char(' ')).toStdString());
        // The expected text in German form, such as "3,000" for a quantity of 3.
        const QString menge = QLocale(QLocale::German).toString(z.at(1).toDouble(), 'f', 3);
        const testsupport::PdfWort *nummer = testsupport::pdfWort(w, z.at(0));
        ASSERT_TRUE(nummer);
        const testsupport::PdfWort *gedruckt = nullptr;
        // Looks for the quantity on the line of the product's number, within 1 unit of height.
        for (const testsupport::PdfWort &x : w)
            if (std::abs(x.y0 - nummer->y0) < 1 && x.text == menge)
                gedruckt = &x;
        ASSERT_TRUE(gedruckt) << menge.toStdString();
        // Both right edges are compared, since right-aligned columns share that edge whatever the
        // width of the text.
        EXPECT_NEAR(gedruckt->x1, kopf->x1, 2) << "under the right edge of its head";
    }
}

// The day list of the turnover as its reader gets it: every day of the month a row, the days
// with turnover with their amount, the others without one, and the month's sum below.
TEST_F(Auswertungsseiten, TheTurnoverDayListPrintsEveryDayAndTheSumOfTheMonth)
{
    // The page opens on the day view of the current month, so nothing has to be clicked.
    seite(UmsatzAuswertungOeffnen);
    double summe = 0;
    QMap<int, double> tage;
    for (const QStringList &z : ergebnis({"INVOICE_DAY_NUMBER", "REVENUE"})) {
        // Keeps the days that have an amount; the days without turnover have an empty text, which
        // adds 0 to the sum.
        if (!z.at(1).isEmpty())
            tage.insert(z.at(0).toInt(), z.at(1).toDouble());
        summe += z.at(1).toDouble();
    }
    ASSERT_FALSE(tage.isEmpty());
    auto *dm = ferolt::reporting::TFR_ListendruckVorgangDM::instance();
    ASSERT_TRUE(dm && dm->frame());
    ASSERT_EQ(dm->frame()->Ausgeben(eaaPDF_Voreinstellung), 0);
    const QStringList dateien = QDir(ordner.path() + QStringLiteral("/Export/PDF")).entryList(QDir::Files);
    ASSERT_EQ(dateien.size(), 1);
    QProcess p;
    // The option keeps the columns of a line together, and the dash sends the text to the standard
    // output.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ordner.path() + QStringLiteral("/Export/PDF/") + dateien.first(),
                                          QStringLiteral("-")});
    p.waitForFinished(30000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const auto betrag = [](double v) { return QLocale(QLocale::German).toString(v, 'f', 2) + QStringLiteral(" €"); };
    // The rows below the column heads: a day and its amount, then the sum beside "Summe".
    QList<int> gedruckteTage;
    QString summenZeile;
    bool tabelle = false;
    // A line with one or two digits and, after blanks, an optional rest. The rest is the amount
    // and is empty for days without turnover.
    static const QRegularExpression zeile(QStringLiteral(R"(^\s*(\d{1,2})(?:\s+(\S.*\S))?\s*$)"));
    for (const QString &l : text.split(QLatin1Char('\n'))) {
        // Everything before the column heads is skipped, so title and filter line cannot be taken
        // for rows. Page footers are passed over in the same way below.
        if (!tabelle) {
            tabelle = l.trimmed().startsWith(QStringLiteral("Tag")) && l.contains(QStringLiteral("Umsatz"));
            continue;
        }
        if (l.contains(QStringLiteral("Seite")) || l.trimmed().isEmpty())
            continue;
        const QRegularExpressionMatch m = zeile.match(l);
        // At most 31 days are taken; the first other line after the heads is kept as the sum line.
        if (m.hasMatch() && gedruckteTage.size() < 31) {
            const int tag = m.captured(1).toInt();
            gedruckteTage << tag;
            EXPECT_EQ(m.captured(2), tage.contains(tag) ? betrag(tage.value(tag)) : QString()) << "day " << tag;
        } else if (summenZeile.isEmpty()) {
            summenZeile = l.trimmed();
        }
    }
    QList<int> alle;
    // The list has 31 rows in any month, so the expectation does not depend on the month in which
    // the test runs.
    for (int t = 1; t <= 31; ++t)
        alle << t;
    EXPECT_EQ(gedruckteTage, alle) << text.toStdString();
    // The blanks between word and amount are reduced to one, as their number comes from the layout
    // of the page.
    EXPECT_EQ(summenZeile.simplified(), QStringLiteral("Summe ") + betrag(summe)) << text.toStdString();
}
