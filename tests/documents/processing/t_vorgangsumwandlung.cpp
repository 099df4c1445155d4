// Conversions of saved documents into their successors, collective documents and the dunning
// conversions, on a real company database with the document classes; the options are answered
// through the conversion's options entry.
#include "VorgangskettenFixture.h"

#include "ConversionOptionsAnswer.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/DunningConversionFactory.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"

#include <QGuiApplication>

using namespace ferolt::documents;
using namespace ferolt::processing;

namespace {

// What the options dialog answers, and what it was asked.
struct OptionenAntwort
{
    // Any value other than 0 ends the faked dialog at once with that value, and none of the
    // answers below reach the conversion. The tests use 254 for a cancelled dialog, which the
    // conversion reports to its caller as -2.
    std::uint8_t ergebnis = 0;
    TZuErzeugendeVorgaenge flaggen;
    TVorgangsEintraege quellen;
    TVorgangskettenPositionen ketten;
    TUmwandlungsArt art = uaNurUmwandeln;

    int aufrufe = 0;
    // What the conversion passed to the dialog, noted even when the dialog is then cancelled. A
    // later run overwrites these values, so a test reads them straight after the run it checks.
    int quellID = 0, kontakt = 0;
    TVorgangsArt quellArt = 0, zielArt = 0;
    bool optionenAnzeigen = false, ekVk = false;
};

// Sets the pair of flags that belongs to a kind number. For a quote turned into an order, kind 0
// gets true and true because the document exists, and kind 1 gets true and false because it is
// still to be made. A number without a case, such as 5, leaves z as it is.
void flaggeSetzen(TZuErzeugendeVorgaenge &z, TVorgangsArt art, bool erzeugen, bool angelegt)
{
    switch (art) {
    case 0: z.Angebot = erzeugen; z.AngeboteBereitsAngelegt = angelegt; break;
    case 1: z.Auftrag = erzeugen; z.AuftragBereitsAngelegt = angelegt; break;
    case 2: z.Lieferschein = erzeugen; z.LieferscheinBereitsAngelegt = angelegt; break;
    case 3: z.Rechnung = erzeugen; z.RechnungBereitsAngelegt = angelegt; break;
    case 4: z.Gutschrift = erzeugen; z.GutschriftBereitsAngelegt = angelegt; break;
    case 7: z.Bestellung = erzeugen; z.BestellungBereitsAngelegt = angelegt; break;
    case 8: z.Preisanfrage = erzeugen; z.PreisanfrageBereitsAngelegt = angelegt; break;
    default: break;
    }
}

// A dunning letter class as the dunning subsystem will register one: it knows the letters of
// MOV_DUNNINGS and hands out ID 900 for a new one.
class Mahnung : public DunningDocument
{
public:
    explicit Mahnung(db::FbTransaction *t) : DunningDocument(t) {}
    std::uint8_t EntferntePositionenLoeschen(std::int32_t) override { return 0; }
    // Looks the ID up in MOV_DUNNINGS within the object's own transaction and counts the letter as
    // found when the same ID comes back. The separate test for id < 1 keeps a lookup result that
    // happens to equal a zero or negative id from passing as a find.
    std::int8_t HoleDaten(std::int32_t id) override
    {
        if (FeldwertLesenAlsInteger(ZuVerwendendeTransaktion(), QStringLiteral("ID"), QStringLiteral("MOV_DUNNINGS"),
                                    QStringLiteral("ID = %1").arg(id)) != id || id < 1)
            return -11;
        setVorgangsID(id);
        return 0;
    }
    std::int8_t HoleNeueVorgangsNummer(bool, bool) override { return 0; }
    std::int32_t VorgangSpeichern(bool kopf) override
    {
        gespeichertMitKopf = kopf;
        // The ID is handed out on a successful save alone. After a failed one the object keeps the
        // ID it had, so the tests can check that the conversion does not report 900 as its target.
        if (speicherStatus == 0)
            setVorgangsID(900);
        return speicherStatus;
    }
    std::int8_t VorgangZuruecksetzen() override { return 0; }
    std::int8_t GespeicherteVersionWiederherstellen() override { return 0; }
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *quelle, const TMahnOptionen &o) override
    {
        // Notes which document the data came from, with -1 standing for no source at all, and then
        // answers with the status the test has set. Source and level are recorded even when the
        // take-over is made to fail.
        uebernommenVon = quelle ? quelle->VorgangsID() : -1;
        stufe = o.MahnStufe;
        return uebernahme;
    }
    std::uint8_t TextvariablenErsetzen() override
    {
        ++ersetzt;
        return 0;
    }

    // These are static because the factory hands each letter over to the conversion as a
    // unique_ptr, so the test has no object to ask afterwards. They outlive a single run and a
    // single test, hence a test that changes them has to set them back.
    static inline std::int8_t uebernahme = 0;
    static inline int speicherStatus = 0;
    static inline int uebernommenVon = 0, stufe = 0, ersetzt = 0;
    static inline bool gespeichertMitKopf = false;
};

// A test first fills optionen through waehlen or sammeln, then runs a conversion on trans. The
// conversion calls the dialog installed in SetUp, which copies optionen out to it. The test then
// checks the return value, the list of created documents and the rows in the database.
class Umwandlung : public VorgangskettenTest
{
protected:
    void SetUp() override
    {
        VorgangskettenTest::SetUp();
        // This makes the first product stock-kept. It is why a delivery note with positions for P
        // and Q is expected to leave one stock row and not two.
        ausfuehren(QStringLiteral("update BAS_PRODUCTS set KEEP_STOCK_RECORD = -1 where ID = 1"));
        // Customer and supplier with a main address, which makes them readable as contacts.
        for (int kontakt : {K, S}) {
            // The address ID is ten times the contact ID, so contact 11 gets address 110. The
            // update below works the same number out again, which is what ties the contact to its
            // main address.
            ausfuehren(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, STREET, CITY, COUNTRY, "
                                      "COMPANYNAME1) values (%1, %2, 1, 0, 'Weg 1', 'Berlin', 'DE', 'Firma')")
                           .arg(kontakt * 10)
                           .arg(kontakt));
            ausfuehren(QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = %1 where ID = %2").arg(kontakt * 10).arg(kontakt));
        }
        ferolt::contacts::installDocumentContactServices();
        // The dialog is a global entry and this lambda holds the fixture's this pointer, so
        // TearDown has to take it out before the fixture goes away. It runs inside the conversion
        // call and records its arguments before it decides whether to answer.
        setConversionOptionsDialog([this](db::FbTransaction *t, std::int32_t quellID, TVorgangsArt quellArt, std::int32_t kontakt,
                                          TVorgangsArt &zielArt, TZuErzeugendeVorgaenge &flaggen, TVorgangsEintraege &quellen,
                                          TVorgangskettenPositionen &ketten, TUmwandlungsArt &art, bool anzeigen, bool ekVk) {
            EXPECT_EQ(t, trans.get());
            ++optionen.aufrufe;
            optionen.quellID = quellID;
            optionen.quellArt = quellArt;
            optionen.kontakt = kontakt;
            optionen.zielArt = zielArt;
            optionen.optionenAnzeigen = anzeigen;
            optionen.ekVk = ekVk;
            // The dialog is expected to start from uaNurUmwandeln whatever the caller passed in.
            // The invoice limit test passes uaUmwandelnUndBearbeiten and still comes through here
            // with uaNurUmwandeln.
            EXPECT_EQ(art, uaNurUmwandeln);
            // On a cancel the output arguments stay untouched. A conversion that read them all the
            // same would find nothing chosen.
            if (optionen.ergebnis != 0)
                return optionen.ergebnis;
            flaggen = optionen.flaggen;
            quellen = optionen.quellen;
            ketten = optionen.ketten;
            art = optionen.art;
            return std::uint8_t(0);
        });
    }
    void TearDown() override
    {
        // The entries installed for the test are global and are emptied before the base class
        // cleans up. Otherwise the next test would start with a dialog that points to a destroyed
        // fixture, or with a dunning factory and a contact choice it did not ask for.
        setConversionOptionsDialog({});
        setDunningDocumentFactory({});
        setDocumentContactData(nullptr);
        setDocumentContactAddresses(nullptr);
        setDocumentContactChoice(nullptr);
        VorgangskettenTest::TearDown();
    }

    void exec(const QString &statement) { ausfuehren(statement); }
    // A list price of product P in the test's own transaction.
    void listenPreis(double netto, double brutto)
    {
        // The ID is the next generator value plus 1000, so repeated calls get IDs of their own.
        // Both prices are written with a point and two decimals, 23.8 as 23.80, which keeps the
        // SQL text valid whatever the locale.
        exec(QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                            "PRICE_NET, PRICE_GROSS, DISCOUNT, PROFIT) values (gen_id(BAS_PROD_PRI_PRIMARYKEY, 1) + 1000, 2, %1, 1, -1, 1, 0, "
                            "%2, %3, 0, 0)")
                 .arg(P)
                 .arg(netto, 0, 'f', 2)
                 .arg(brutto, 0, 'f', 2));
    }
    // A null reads as 0 here, as does the sum over no rows. Where null and 0 have to be told
    // apart, the tests call wert and ask for isNull.
    int zahl(const QString &select) { return wert(select).toInt(); }
    // A null reads as an empty string, so an empty result does not prove that a row with an empty
    // text exists.
    QString text(const QString &select) { return wert(select).toString(); }

    // A saved document of the contact with one position per quantity (P, Q, P, ...), each the
    // start of a chain, with the delivery address 77.
    struct Quelle
    {
        Beleg beleg;
        // Runs parallel to beleg.pos and beleg.ketten: entry i is the quantity of position i. The
        // function ketten below relies on the three lists having the same order and length.
        QList<double> mengen;
        int VorgangsID() const { return beleg.id; }
        TVorgangsArt VorgangsArt() const { return beleg.art; }
        const QString &VorgangsNummer() const { return beleg.nummer; }
    };
    // Even places in mengen get product P and odd ones Q, so {3, 2} gives 3 of P and 2 of Q. A
    // third quantity would be P again, and then a lookup by product no longer finds a single row.
    Quelle anlegen(TVorgangsArt art, QList<double> mengen, int kontakt = K)
    {
        QList<Zeile> zeilen;
        for (int i = 0; i < mengen.size(); ++i)
            zeilen << Zeile{ptNormal, mengen.at(i), i % 2 == 0 ? P : Q};
        Quelle q{speichern(art, zeilen, {}, kontakt == K ? QStringLiteral("Kunde") : QStringLiteral("Lieferant"), kontakt), mengen};
        // The delivery address is written into the head after saving, with the table name taken
        // from the traits of the kind. The number 77 serves as a mark that the tests follow from
        // the source's head into the documents made from it.
        ausfuehren(QStringLiteral("update %1 set ADDRESSID = 77 where ID = %2").arg(VorgangsArtTraits(art)->VorgangsKopfTabelle).arg(q.beleg.id));
        return q;
    }

    // The dialog's choice: every position of the source into each of the kinds.
    static TVorgangskettenPositionen ketten(const Quelle &q, QList<TVorgangsArt> ziele)
    {
        TVorgangskettenPositionen liste;
        // The rows are ordered by position first and by target second. Two positions into {1, 2}
        // give four rows: first position to 1, first to 2, second to 1, second to 2. A test that
        // changes ketten[0] therefore changes the first position's first target.
        for (int i = 0; i < q.beleg.pos.size(); ++i)
            for (TVorgangsArt ziel : ziele) {
                TVorgangskettenPosition k;
                // The record is initialised before the known fields are set, so the fields not
                // named below hold defined values when the conversion reads them.
                InitialisiereVorgangskettenPosition(k);
                k.VorgangskettenID = q.beleg.ketten.at(i);
                k.QuellVorgangsArt = q.beleg.art;
                k.QuellVorgangsID = q.beleg.id;
                k.QuellVorgangsNummer = q.beleg.nummer;
                k.QuellPositionsID = q.beleg.pos.at(i);
                k.ZielVorgangsArt = ziel;
                // The worked quantity and the entered quantity are set to the same full amount. A
                // test that converts only a part has to change both, as the credit note test does
                // with its 2 of 3 pieces.
                k.VerarbeiteteAnzahl = k.VerarbeiteteAnzahlEingegeben = q.mengen.at(i);
                liste << k;
            }
        return liste;
    }
    // Conversion of q into the kinds, all its positions chosen for each.
    void waehlen(const Quelle &q, QList<TVorgangsArt> ziele, QList<TVorgangsArt> ohnePositionen = {})
    {
        // The flags start from an empty set, so kinds from an earlier choice do not linger. The
        // members quellen, art and ergebnis are not reset here, and a test that has changed them
        // must set them back itself.
        optionen.flaggen = TZuErzeugendeVorgaenge{};
        flaggeSetzen(optionen.flaggen, q.VorgangsArt(), true, true);
        // Kinds in ohnePositionen are flagged like the others but get no chain rows. This is how a
        // test asks for a document that then cannot be made because no position was chosen for it.
        for (TVorgangsArt z : ziele + ohnePositionen)
            flaggeSetzen(optionen.flaggen, z, true, false);
        optionen.ketten = ketten(q, ziele);
    }

    // A collective choice: the sources in this order (with their numbers when the dialog names
    // them), all their positions into the kind.
    void sammeln(QList<const Quelle *> quellen, TVorgangsArt ziel, bool mitNummer = false)
    {
        // Sources and rows are replaced, whereas the flags stay as they were. A test that made
        // another choice before has to set optionen.flaggen for the collective target itself.
        optionen.quellen.clear();
        optionen.ketten.clear();
        for (const Quelle *q : quellen) {
            TVorgangsEintrag e;
            e.VorgangsID = q->VorgangsID();
            e.VorgangsArt = q->VorgangsArt();
            // With mitNummer the number comes along from the dialog. Without it the entry holds ID
            // and kind alone, and the history text of the collective invoice test still expects
            // the document numbers, so the conversion has to find them by itself.
            if (mitNummer)
                e.VorgangsNummer = q->VorgangsNummer();
            optionen.quellen << e;
            optionen.ketten += ketten(*q, {ziel});
        }
    }

    // Counts chain rows with a positive ID. The condition is appended after "and", so one
    // containing "or" would need brackets of its own. The condition 1 = 1 counts the whole table
    // and serves as a before and after comparison.
    int ketten(const QString &bedingung) { return zahl("select count(*) from MOV_INSTANCECHAINS_POSITIONS where ID > 0 and " + bedingung); }
    int historie(int art, int id, int typ)
    {
        return zahl(
            QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = %1 and INSTANCEID = %2 and ENTRY_TYPE = %3")
                .arg(art).arg(id).arg(typ));
    }
    QString grund(int art, int id, int typ)
    {
        return text(QStringLiteral("select ENTRY_CAUSE from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = %1 and INSTANCEID = %2 and "
                                   "ENTRY_TYPE = %3").arg(art).arg(id).arg(typ));
    }
    int lagerZeilen(int lieferschein) { return zahl(QStringLiteral("select count(*) from MOV_STOCK_RECORDS where INSTANCE_TYPE = 2 and INSTANCE_ID = %1").arg(lieferschein)); }

    OptionenAntwort optionen;
    TVorgangsUmwandlung umwandlung;
    // The run empties this list before it fills it. Tests reuse it across runs and expect no entry
    // of the previous run, also when the result is -1 or -100 and nothing was made.
    TErstellteVorgangsListe erstellt;
    // The documents the caller already holds locked. An empty list means that the run has to lock
    // the linked documents itself.
    const TErstellteVorgangsListe keine{};
};

TEST_F(Umwandlung, AQuoteBecomesOrderAndDeliveryNoteWhichBooksStockOnlyFromTheList)
{
    for (const bool ausListe : {true, false}) {
        SCOPED_TRACE(ausListe ? "Liste" : "Editor");
        const Quelle angebot = anlegen(0, {3, 2});
        waehlen(angebot, {1, 2});
        // The call below passes uaNurUmwandeln and the dialog answers something else. The check
        // after the call shows that the dialog's choice travels back to the caller through the art
        // argument.
        optionen.art = uaUmwandelnUndBearbeiten;
        TUmwandlungsArt art = uaNurUmwandeln;
        ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, ausListe,
                                              ausListe),
                  0);
        EXPECT_EQ(art, uaUmwandelnUndBearbeiten);
        EXPECT_EQ(optionen.quellID, angebot.VorgangsID());
        EXPECT_EQ(optionen.quellArt, 0);
        // A plain conversion offers no target of its own and names no contact. A collective
        // document does the opposite and passes its kind and contact while the source stays empty.
        EXPECT_EQ(optionen.zielArt, KeineVorgangsArt);
        EXPECT_EQ(optionen.kontakt, 0);
        EXPECT_EQ(optionen.optionenAnzeigen, ausListe);
        EXPECT_EQ(optionen.ekVk, !ausListe); // purchase and sales side meet only in the editor

        ASSERT_EQ(erstellt.size(), 2);
        EXPECT_EQ(erstellt.at(0).VorgangsArt, 1);
        EXPECT_EQ(erstellt.at(1).VorgangsArt, 2);
        EXPECT_TRUE(erstellt.at(0).Neu && erstellt.at(1).Neu);
        const int auftrag = erstellt.at(0).VorgangsID, lieferschein = erstellt.at(1).VorgangsID;
        // The number in the result list has to be the one stored with the document, since callers
        // show it without loading the document again.
        EXPECT_EQ(erstellt.at(1).Vorgangsnummer, text(QStringLiteral("select DELIVERYNO from MOV_DELIVERIES where ID = %1").arg(lieferschein)));

        // The address went from the quote's head to the delivery note's head, and from there the
        // order's positions are compared with it. Two matching rows mean that both order positions
        // carry 77.
        const int adresse = zahl(QStringLiteral("select ADDRESSID from MOV_DELIVERIES where ID = %1").arg(lieferschein));
        EXPECT_EQ(adresse, 77);
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1 and DELIVERY_ADDRESSID = %2")
                           .arg(auftrag).arg(adresse)),
                  2);
        EXPECT_EQ(ketten(QStringLiteral("SOURCE_INSTANCE_ID = %1 and TARGET_INSTANCE_TYPE = 1 and TARGET_INSTANCE_ID = %2")
                             .arg(angebot.VorgangsID()).arg(auftrag)),
                  2);
        EXPECT_EQ(ketten(QStringLiteral("SOURCE_INSTANCE_ID = %1 and TARGET_INSTANCE_TYPE = 2 and TARGET_INSTANCE_ID = %2")
                             .arg(angebot.VorgangsID()).arg(lieferschein)),
                  2);
        // Only the stock-kept product P is booked, and only when the list called.
        EXPECT_EQ(lagerZeilen(lieferschein), ausListe ? 1 : 0);
        // Quotes, orders and delivery notes get no history entries from a conversion.
        EXPECT_EQ(zahl("select count(*) from MOV_INSTANCES_HISTORY"), 0);
    }
}

TEST_F(Umwandlung, AConversionWorksOutTheProcessInformationOnceAndAsTheTriggersWouldRowByRow)
{
    for (const bool sammeln : {false, true}) {
        SCOPED_TRACE(sammeln ? "collective" : "conversion");
        const Quelle angebot = anlegen(0, {3, 2});
        TUmwandlungsArt art = uaNurUmwandeln;
        if (sammeln) {
            const Quelle auftrag = anlegen(1, {1});
            // The loop variable sammeln hides the fixture's method of the same name, so the call
            // needs this.
            this->sammeln({&angebot}, 1);
            // In this branch the flags are built by hand because sammeln leaves them alone. Only
            // the order is to be written to, and it is the existing one that the quote's two
            // positions are appended to.
            optionen.flaggen = TZuErzeugendeVorgaenge{};
            flaggeSetzen(optionen.flaggen, 1, true, false);
            TVorgangsEintraege quellen;
            ASSERT_EQ(umwandlung.SammelAuftragErstellen(trans.get(), vvaSammelVorgangErstellen, auftrag.VorgangsID(), art, quellen, keine,
                                                        false, false),
                      0);
        } else {
            waehlen(angebot, {1, 2});
            ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false,
                                                  false),
                      0);
        }
        // Nothing is left noted for later, and the triggers work at once again.
        EXPECT_EQ(zahl("select count(*) from MOV_PROCESS_INFO_LATER"), 0);
        // The variable belongs to the user's transaction and reads as null when it is not set.
        // Were it still set after the run, later statements in the same transaction would go on
        // noting their process information for later instead of working it out.
        EXPECT_TRUE(wert("select rdb$get_context('USER_TRANSACTION', 'PROCESS_INFO_LATER') from rdb$database").isNull());
        // The quote's positions went on whole.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_PROCESS_INFO_OFFERS_POS where INSTANCE_ID = %1 and "
                                      "PROCESSABLE_AMOUNT_ORDERS = 0").arg(angebot.VorgangsID())),
                  2);
        // Working the quote's chains out again, row by row, changes nothing.
        const QStringList danach = prozessInfo(dm->IB_ConnectionMain, *trans);
        for (int kette : angebot.beleg.ketten)
            exec(QStringLiteral("execute procedure SP_PROCESS_INFO_INSTANCECHAINID %1").arg(kette));
        EXPECT_EQ(prozessInfo(dm->IB_ConnectionMain, *trans).join(QLatin1Char('\n')).toStdString(),
                  danach.join(QLatin1Char('\n')).toStdString());
    }
}

TEST_F(Umwandlung, TheInvoiceLimitIsAskedOnlyFromTheListForAPlainConversion)
{
    // The limit is 1000 and 900 of it is already used by the invoice inserted below. Each order or
    // quote is later given a total of 200, which makes 1100, so each case of this test exceeds the
    // limit on its own, whatever the cases before it have added.
    exec("update BAS_CONTACTS set INVOICELIMIT = 1000 where ID = 11");
    exec("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, INVOICE_STATE, PAYMENT_STATE, TOTALGROSS_TRADE_REDUCED_LC) "
         "values (90, 'O-1', 11, 0, 10, 900)");
    struct Fall
    {
        const char *name;
        bool ausListe;
        TUmwandlungsArt art;
        int antwort; // 0: no question expected
        bool rechnung, ignoriert;
    };
    // The question comes in the first two cases only. When the caller wants to edit the result,
    // the invoice is made without asking but is marked as ignoring the limit. From the editor it
    // is made without question and without mark.
    const Fall faelle[] = {
        {"Liste, Nein", true, uaNurUmwandeln, ferolt::ui::ButtonNo, false, false},
        {"Liste, Ja", true, uaNurUmwandeln, ferolt::ui::ButtonYes, true, true},
        {"Liste, bearbeiten", true, uaUmwandelnUndBearbeiten, 0, true, true},
        {"Editor", false, uaNurUmwandeln, 0, true, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const Quelle auftrag = anlegen(1, {1});
        // The total is written straight into the order's head so that the sum compared with the
        // limit is known and does not depend on the prices of the position.
        exec(QStringLiteral("update MOV_ORDERS set TOTALGROSS_REDUCED_LC = 200, TOTALGROSS_REDUCED_FC = 200 where ID = %1").arg(auftrag.VorgangsID()));
        waehlen(auftrag, {2, 3});
        const int rechnungen = zahl("select count(*) from MOV_INVOICES");
        dialoge->clear();
        // An answer is queued only where a question is expected. The requests of the previous case
        // were cleared just before, so the size check below counts this run alone.
        if (f.antwort)
            dialoge->queue(f.antwort);
        TUmwandlungsArt art = f.art;
        // The result is 0 even when the invoice is declined, because the delivery note was still
        // made. Whether there is an invoice can be seen from the created list alone.
        EXPECT_EQ(umwandlung.AuftragUmwandeln(trans.get(), vvaVorgangUmwandeln, auftrag.VorgangsID(), art, erstellt, keine, f.ausListe,
                                              f.ausListe),
                  0);
        if (f.antwort) {
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().caption, QStringLiteral("Rechnungslimit..."));
            EXPECT_EQ(dialoge->last().text.toStdString(),
                      QStringLiteral("Wenn der Auftrag Nr. %1 in eine Rechnung umgewandelt wird, dann wird das Rechnungslimit von "
                                     "E 1000,00 zum Kunden Kunde überschritten.\r\nMöchten Sie die Rechnung trotzdem anlegen?")
                          .arg(auftrag.VorgangsNummer())
                          .toStdString());
        } else {
            EXPECT_TRUE(dialoge->requests().isEmpty());
        }
        // The delivery note is made and, from the list, books its stock whatever the answer.
        ASSERT_EQ(erstellt.size(), f.rechnung ? 2 : 1);
        ASSERT_EQ(erstellt.at(0).VorgangsArt, 2);
        EXPECT_EQ(lagerZeilen(erstellt.at(0).VorgangsID), f.ausListe ? 1 : 0);
        EXPECT_EQ(zahl("select count(*) from MOV_INVOICES"), rechnungen + (f.rechnung ? 1 : 0));
        // A declined invoice leaves no chain rows that would lower the open amounts.
        EXPECT_EQ(ketten(QStringLiteral("SOURCE_INSTANCE_ID = %1 and TARGET_INSTANCE_TYPE = 3").arg(auftrag.VorgangsID())), f.rechnung ? 1 : 0);
        if (f.rechnung) {
            // The invoice comes after the delivery note in the list, so index 1 is valid only in
            // the cases that expect an invoice. The size check above has stopped the test before
            // this line if it is not there.
            const int rechnung = erstellt.at(1).VorgangsID;
            EXPECT_EQ(zahl(QStringLiteral("select IGNORE_INVOICE_LIMIT from MOV_INVOICES where ID = %1").arg(rechnung)), f.ignoriert ? -1 : 0);
            EXPECT_EQ(grund(3, rechnung, etvhUmgewandeltAus), QStringLiteral("Auftrag Nr. ") + auftrag.VorgangsNummer());
        }
        // From the list the source order's positions learn the delivery address.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1 and DELIVERY_ADDRESSID = 77")
                           .arg(auftrag.VorgangsID())),
                  f.ausListe ? 1 : 0);
    }
    // A quote names its customer in quotes; its invoice is made from the quote.
    const Quelle angebot = anlegen(0, {1});
    exec(QStringLiteral("update MOV_OFFERS set TOTALGROSS_REDUCED_LC = 200, TOTALGROSS_REDUCED_FC = 200 where ID = %1").arg(angebot.VorgangsID()));
    waehlen(angebot, {3});
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    TUmwandlungsArt art = uaNurUmwandeln;
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true), 0);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text.toStdString(),
              QStringLiteral("Wenn das Angebot Nr. %1 in eine Rechnung umgewandelt wird, dann wird das Rechnungslimit von E 1000,00 "
                             "zum Kunden \"Kunde\" überschritten.\r\nMöchten Sie die Rechnung trotzdem anlegen?")
                  .arg(angebot.VorgangsNummer())
                  .toStdString());
    ASSERT_EQ(erstellt.size(), 1);
    EXPECT_EQ(grund(3, erstellt.at(0).VorgangsID, etvhUmgewandeltAus), QStringLiteral("Angebot Nr. ") + angebot.VorgangsNummer());
}

TEST_F(Umwandlung, AnInvoiceIntoCreditNoteAndDeliveryNoteRecordsBothWaysAndTheDeliveryDate)
{
    const Quelle rechnung = anlegen(3, {2, 1});
    // Number and invoice date get fixed values so that the history text and the dates of the
    // credited positions can be compared exactly. The delivery date is emptied because the
    // conversion is expected to fill it.
    exec(QStringLiteral("update MOV_INVOICES set INVOICENO = '4711', DELIVERY_DATE = null, INVOICE_DATE = timestamp '14.03.2016 09:30' "
                        "where ID = %1").arg(rechnung.VorgangsID()));
    waehlen(rechnung, {4, 2});
    TUmwandlungsArt art = uaNurUmwandeln;
    ASSERT_EQ(umwandlung.RechnungUmwandeln(trans.get(), vvaVorgangUmwandeln, rechnung.VorgangsID(), art, erstellt, keine, true, true), 0);
    ASSERT_EQ(erstellt.size(), 2);
    EXPECT_EQ(erstellt.at(0).VorgangsArt, 4);
    EXPECT_EQ(erstellt.at(1).VorgangsArt, 2);
    // The two entries are copied and not referenced, as the second run in this test empties the
    // list they come from.
    const TErstellterVorgang gutschrift = erstellt.at(0), lieferschein = erstellt.at(1);
    // The invoice gets one entry that names both results in the order in which they were made,
    // each with its short form, joined by a semicolon. The credit note gets its own entry pointing
    // back, whereas the delivery note gets none.
    EXPECT_EQ(grund(3, rechnung.VorgangsID(), etvhUmgewandeltIn),
              QStringLiteral("GU Nr. %1; LS Nr. %2").arg(gutschrift.Vorgangsnummer, lieferschein.Vorgangsnummer));
    EXPECT_EQ(grund(4, gutschrift.VorgangsID, etvhUmgewandeltAus), QStringLiteral("Rechnung Nr. 4711"));
    // Each position of the credit note carries the date of the invoice it credits.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_CREDITS_POSITIONS where (CREDITID = %1) "
                                  "and (INVOICE_DATE = timestamp '14.03.2016 09:30')")
                       .arg(gutschrift.VorgangsID)),
              zahl(QStringLiteral("select count(*) from MOV_CREDITS_POSITIONS where CREDITID = %1").arg(gutschrift.VorgangsID)));
    // Without this check the comparison above would also hold for a credit note without positions,
    // since both counts would be 0.
    EXPECT_GT(zahl(QStringLiteral("select count(*) from MOV_CREDITS_POSITIONS where CREDITID = %1").arg(gutschrift.VorgangsID)), 0);
    EXPECT_EQ(historie(2, lieferschein.VorgangsID, etvhUmgewandeltAus), 0);
    EXPECT_FALSE(wert(QStringLiteral("select DELIVERY_DATE from MOV_INVOICES where ID = %1").arg(rechnung.VorgangsID())).isNull());
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and DELIVERY_ADDRESSID = 77")
                       .arg(rechnung.VorgangsID())),
              2);

    // A delivery note that cannot be made (no position chosen for it) still dates the invoice;
    // nothing made leaves an empty reason.
    const Quelle zweite = anlegen(3, {1});
    exec(QStringLiteral("update MOV_INVOICES set DELIVERY_DATE = null where ID = %1").arg(zweite.VorgangsID()));
    // The delivery note is flagged but has no chain rows. The result is -1 and the list is empty,
    // yet the invoice's delivery date and its history entry are written all the same.
    waehlen(zweite, {}, {2});
    EXPECT_EQ(umwandlung.RechnungUmwandeln(trans.get(), vvaVorgangUmwandeln, zweite.VorgangsID(), art, erstellt, keine, true, true), -1);
    EXPECT_TRUE(erstellt.isEmpty());
    EXPECT_FALSE(wert(QStringLiteral("select DELIVERY_DATE from MOV_INVOICES where ID = %1").arg(zweite.VorgangsID())).isNull());
    // The entry is counted separately because an empty reason alone would not show whether the
    // entry is there.
    EXPECT_EQ(historie(3, zweite.VorgangsID(), etvhUmgewandeltIn), 1);
    EXPECT_EQ(grund(3, zweite.VorgangsID(), etvhUmgewandeltIn), QString());
    EXPECT_EQ(ketten(QStringLiteral("SOURCE_INSTANCE_ID = %1 and SOURCE_INSTANCE_TYPE = 3").arg(zweite.VorgangsID())), 0);
}

// A firm in Germany whose Firebird server runs in UTC: the invoice a delivery note is asked for
// is dated by the workstation's clock, not an hour (after midnight a day) early by the server's.
TEST_F(Umwandlung, AnInvoiceTurnedIntoADeliveryNoteIsDatedByTheWorkstationsClockOnAServerInUtc)
{
    const Quelle rechnung = anlegen(3, {1});
    exec(QStringLiteral("update MOV_INVOICES set DELIVERY_DATE = null where ID = %1").arg(rechnung.VorgangsID()));
    // Without an installed server the test is skipped and not failed, because the difference
    // between the two clocks cannot be produced then.
    if (!amServerInUtc())
        GTEST_SKIP() << "no Firebird server installed";
    waehlen(rechnung, {2});
    TUmwandlungsArt art = uaNurUmwandeln;
    // The time before the run less one minute and the time after it plus one minute form the
    // window. A date taken from a UTC clock would lie one or two hours before German time and so
    // fall well outside it.
    const QDateTime von = QDateTime::currentDateTime().addSecs(-60);
    ASSERT_EQ(umwandlung.RechnungUmwandeln(trans.get(), vvaVorgangUmwandeln, rechnung.VorgangsID(), art, erstellt, keine, true, true), 0);
    const QDateTime bis = QDateTime::currentDateTime().addSecs(60);
    ASSERT_EQ(erstellt.size(), 1);
    const QDateTime geliefert = wert(QStringLiteral("select DELIVERY_DATE from MOV_INVOICES where ID = %1").arg(rechnung.VorgangsID())).toDateTime();
    // Adding 60 seconds to von undoes the margin, so the message shows the time at which the run
    // began next to the date that was read.
    EXPECT_TRUE(geliefert >= von && geliefert <= bis)
        << geliefert.toString(Qt::ISODate).toStdString() << " read on a workstation at " << von.addSecs(60).toString(Qt::ISODate).toStdString();
}

TEST_F(Umwandlung, ALinkedDocumentEditedElsewhereStopsTheRunAndNoLockOfTheRunStays)
{
    const Quelle angebot = anlegen(0, {1, 1});
    waehlen(angebot, {1});
    TUmwandlungsArt art = uaNurUmwandeln;
    // This first run gives the quote an order in its chain. The runs after it have a linked
    // document to lock because of that.
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);
    const int auftrag = erstellt.at(0).VorgangsID;
    // Counts the locks of one record by table name and ID. With it the order's lock held by the
    // other workstation can be told apart from locks that the run itself might have left.
    const auto sperrZeilen = [this](const QString &tabelle, int id) {
        db::FbCursor c(&datenbank.connection());
        c.sql() << QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID = %2").arg(tabelle).arg(id);
        c.open();
        return c.fieldByIndex(0).asInteger();
    };

    // Free: the run locks the order while it works and releases it at the end.
    waehlen(angebot, {3});
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
    EXPECT_EQ(sperrZeilen(QStringLiteral("MOV_ORDERS"), auftrag), 0);
    const int rechnung = erstellt.at(0).VorgangsID;

    // The order open on the second workstation: -100 and nothing written.
    auto verbindung = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(verbindung.get());
    // The result 0 means that the second workstation got the order for editing. The lock stays in
    // place for the rest of the test.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, auftrag, QStringLiteral("MOV_ORDERS"), false, false), 0);
    // Both counts are taken before the refused run, because earlier runs have already left chain
    // rows. After it they have to be the same.
    const int lieferscheine = zahl("select count(*) from MOV_DELIVERIES");
    const int glieder = ketten(QStringLiteral("1 = 1"));
    waehlen(angebot, {2});
    EXPECT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true), -100);
    EXPECT_TRUE(erstellt.isEmpty());
    EXPECT_EQ(zahl("select count(*) from MOV_DELIVERIES"), lieferscheine);
    EXPECT_EQ(ketten(QStringLiteral("1 = 1")), glieder);
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
    // The invoice made before is linked to the quote as well. A run that is stopped by the locked
    // order must not leave the invoice locked behind it.
    EXPECT_EQ(sperrZeilen(QStringLiteral("MOV_INVOICES"), rechnung), 0);
    EXPECT_EQ(sperrZeilen(QStringLiteral("MOV_ORDERS"), auftrag), 1); // the other workstation's

    // A document the caller holds itself is not asked for.
    TErstellteVorgangsListe gehalten;
    // Kind and ID are enough to name a document as held by the caller. The other workstation still
    // has its lock on the order, so the run succeeds only because that order is skipped in the
    // lock check.
    TErstellterVorgang g;
    g.VorgangsArt = 1;
    g.VorgangsID = auftrag;
    gehalten << g;
    EXPECT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, gehalten, true, true), 0);
    EXPECT_EQ(erstellt.size(), 1);
}

TEST_F(Umwandlung, AnExceptionReachesTheCallerWithLocksAndCursorUndone)
{
    sql("create exception E_KEIN_LAGER 'Kein Lager'");
    sql("create trigger T_KEIN_LAGER for MOV_STOCK_RECORDS before insert as begin exception E_KEIN_LAGER; end");
    // Firebird puts schema changes into effect on commit. The transaction is therefore ended and
    // started again before the documents are created, so that the trigger is active for them.
    trans->commit();
    trans->start();
    preis(2, P, 1, 20, 23.80);
    const Quelle angebot = anlegen(0, {2});
    waehlen(angebot, {1});
    TUmwandlungsArt art = uaNurUmwandeln;
    // The order made here gives the failing run a linked document to lock, so there is a lock that
    // could be left behind. No stock is booked, so the trigger does not fire yet.
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);

    // From the list the delivery note's stock booking fails in the database.
    waehlen(angebot, {2});
    // A database error during stock booking is not turned into a status but leaves the call as an
    // exception. The caller keeps the decision about the transaction.
    EXPECT_ANY_THROW(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true));
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
    // A null override cursor means that each wait cursor set during the run was taken back. One
    // left over would keep showing on the whole application after the error.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Umwandlung, AFailedSaveIsTheResultAndLeavesNothingOfItsTarget)
{
    sql("create exception E_AUFTRAG_GESPERRT 'Auftrag gesperrt'");
    // The trigger rejects every insert into MOV_ORDERS, so the order fails while the delivery note
    // and the invoice of the same run can be saved.
    sql("create trigger T_AUFTRAG_GESPERRT for MOV_ORDERS before insert as begin exception E_AUFTRAG_GESPERRT; end");
    trans->commit();
    trans->start();
    preis(2, P, 1, 20, 23.80);
    const Quelle angebot = anlegen(0, {2});
    waehlen(angebot, {1, 2, 3});
    TUmwandlungsArt art = uaNurUmwandeln;
    const int status =
        umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true);
    EXPECT_LT(status, 0);
    // The value -1 stands for a run that made nothing. Here two documents were made, so the caller
    // has to receive the error of the failed save, which is negative but different from -1.
    EXPECT_NE(status, -1);
    ASSERT_EQ(erstellt.size(), 2);
    EXPECT_EQ(erstellt.at(0).VorgangsArt, 2);
    EXPECT_EQ(erstellt.at(1).VorgangsArt, 3);
    // The quote has one position and three targets were chosen. The order's chain row must be
    // gone, which leaves one row for the delivery note and one for the invoice.
    EXPECT_EQ(ketten(QStringLiteral("TARGET_INSTANCE_TYPE = 1")), 0);
    EXPECT_EQ(ketten(QStringLiteral("TARGET_INSTANCE_TYPE in (2, 3)")), 2);
    const int rechnung = erstellt.at(1).VorgangsID;
    EXPECT_EQ(historie(3, rechnung, etvhUmgewandeltAus), 1);

    // The list rolls back: neither the documents nor their history stay.
    trans->rollback();
    trans->start();
    EXPECT_EQ(zahl("select count(*) from MOV_DELIVERIES"), 0);
    EXPECT_EQ(zahl("select count(*) from MOV_INVOICES"), 0);
    EXPECT_EQ(zahl("select count(*) from MOV_INSTANCES_HISTORY"), 0);
}

TEST_F(Umwandlung, WhatIsLeftToProcessFollowsOnlyTheSavedTargets)
{
    // Orders fail to save while the transaction says so.
    sql("create exception E_AUFTRAG_ABGELEHNT 'Auftrag abgelehnt'");
    // The trigger asks a context variable of the transaction and rejects orders only while it is
    // 1. That lets the same test make the order fail first and succeed later, without a schema
    // change and its commit in between.
    sql("create trigger T_AUFTRAG_ABGELEHNT for MOV_ORDERS before insert as begin "
        "if (rdb$get_context('USER_TRANSACTION', 'ABLEHNEN') = '1') then exception E_AUFTRAG_ABGELEHNT; end");
    trans->commit();
    trans->start();
    const auto ablehnen = [this](bool an) {
        // In Firebird rdb$set_context is a function that returns a value, so it is run as a
        // select. The setting is valid for the current transaction.
        wert(QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'ABLEHNEN', '%1') from RDB$DATABASE").arg(an ? 1 : 0));
    };
    // The list is handed over while it is still empty and filled afterwards, so the dialog has to
    // read it at the time of each run. It must stay alive as long as conversions are started with
    // this dialog.
    QList<TVorgangsArt> ziele;
    setConversionOptionsDialog(alleOffenenPositionenNach(ziele));

    const Quelle angebot = anlegen(0, {10});
    TUmwandlungsArt art = uaNurUmwandeln;
    ablehnen(true);
    ziele = {1, 2};
    EXPECT_LT(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), -1);
    ASSERT_EQ(erstellt.size(), 1);
    EXPECT_EQ(erstellt.at(0).VorgangsArt, 2);

    // The failed order took nothing away: all 10 are still to be ordered, none to be delivered.
    ablehnen(false);
    // The targets are still order and delivery note, but the delivery note already took all 10
    // pieces in the first run. Only the order has something open and gets made, which is why the
    // list holds one entry.
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    EXPECT_EQ(erstellt.at(0).VorgangsArt, 1);
    EXPECT_EQ(zahl(QStringLiteral("select sum(AMOUNT) from MOV_ORDERS_POSITIONS where ORDERID = %1").arg(erstellt.at(0).VorgangsID)), 10);
    EXPECT_EQ(zahl("select count(*) from MOV_DELIVERIES"), 1);
}

TEST_F(Umwandlung, CancelledOrEmptyChoicesWriteNothing)
{
    const Quelle angebot = anlegen(0, {1});
    TUmwandlungsArt art = uaUmwandelnUndBearbeiten;

    // Cancelled, and no options dialog at all, count alike.
    optionen.ergebnis = 254;
    EXPECT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true), -2);
    setConversionOptionsDialog({});
    EXPECT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true), -2);
    EXPECT_EQ(art, uaUmwandelnUndBearbeiten);

    // Confirmed with a target but no position: nothing made, no chain rows.
    OptionenAntwort &o = optionen;
    // This dialog is confirmed with 0 and passes the flags on but no rows. It reads the fixture's
    // answer through a reference, so the choice made by waehlen after this point is the one it
    // hands over.
    setConversionOptionsDialog([&o](db::FbTransaction *, std::int32_t, TVorgangsArt, std::int32_t, TVorgangsArt &,
                                    TZuErzeugendeVorgaenge &flaggen, TVorgangsEintraege &, TVorgangskettenPositionen &ketten,
                                    TUmwandlungsArt &, bool, bool) {
        flaggen = o.flaggen;
        ketten.clear();
        return std::uint8_t(0);
    });
    // Both kinds are wanted but neither has a position. The run counts as having made nothing, and
    // -1 tells that apart from the -2 of a cancelled dialog.
    waehlen(angebot, {}, {1, 2});
    EXPECT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, true, true), -1);
    EXPECT_EQ(ketten(QStringLiteral("1 = 1")), 0);
    EXPECT_EQ(zahl("select count(*) from MOV_ORDERS") + zahl("select count(*) from MOV_DELIVERIES"), 0);

    // A source that cannot be loaded.
    waehlen(angebot, {1});
    setConversionOptionsDialog([&o](db::FbTransaction *, std::int32_t, TVorgangsArt, std::int32_t, TVorgangsArt &,
                                    TZuErzeugendeVorgaenge &flaggen, TVorgangsEintraege &, TVorgangskettenPositionen &ketten,
                                    TUmwandlungsArt &, bool, bool) {
        flaggen = o.flaggen;
        ketten = o.ketten;
        return std::uint8_t(0);
    });
    // The dialog returns rows that belong to a real quote, but the source with ID 4242 does not
    // exist. The run has to end with -1 and without locks instead of working from the rows alone.
    EXPECT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, 4242, art, erstellt, keine, true, true), -1);
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
}

TEST_F(Umwandlung, ACollectiveInvoiceAppendsTheChosenPositionsAndNamesItsSources)
{
    const Quelle v = anlegen(3, {5});
    const QString nummer = v.VorgangsNummer();
    const Quelle ls1 = anlegen(2, {1, 2});
    const Quelle ls2 = anlegen(2, {3});
    const Quelle af3 = anlegen(1, {4});
    sammeln({&ls1, &ls2, &af3}, 3);
    optionen.flaggen = TZuErzeugendeVorgaenge{};
    flaggeSetzen(optionen.flaggen, 3, true, false);
    TUmwandlungsArt art = uaNurUmwandeln;
    TVorgangsEintraege gewaehlt;
    // The ID passed to a collective run is that of the target, which already exists and has a
    // position of its own. The sources come from the dialog and are handed back in gewaehlt.
    ASSERT_EQ(umwandlung.SammelRechnungErstellen(trans.get(), vvaSammelVorgangErstellen, v.VorgangsID(), art, gewaehlt, keine, false, false), 0);
    EXPECT_EQ(optionen.quellID, 0);
    EXPECT_EQ(optionen.quellArt, KeineVorgangsArt);
    EXPECT_EQ(optionen.zielArt, 3);
    EXPECT_EQ(optionen.kontakt, K);
    EXPECT_FALSE(optionen.ekVk);
    EXPECT_EQ(gewaehlt.size(), 3);

    const QString positionen = QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(v.VorgangsID());
    // The invoice had one position, and the sources add two, one and one, which makes 5. The chain
    // rows below number only 4 because the invoice's own first position has no source.
    EXPECT_EQ(zahl(positionen), 5);
    EXPECT_EQ(zahl(positionen + " and INVOICENO = '" + nummer + "'"), 5);
    EXPECT_EQ(text(QStringLiteral("select INVOICENO from MOV_INVOICES where ID = %1").arg(v.VorgangsID())), nummer);
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTID from MOV_INVOICES where ID = %1").arg(v.VorgangsID())), K);
    // One chain row per source position, each to a position of its own in V, although the
    // position IDs of delivery notes and orders coincide.
    EXPECT_EQ(ketten(QStringLiteral("TARGET_INSTANCE_TYPE = 3 and TARGET_INSTANCE_ID = %1").arg(v.VorgangsID())), 4);
    EXPECT_EQ(zahl(QStringLiteral("select count(distinct TARGET_INSTANCE_POSID) from MOV_INSTANCECHAINS_POSITIONS where ID > 0 and "
                                  "TARGET_INSTANCE_ID = %1").arg(v.VorgangsID())),
              4);
    // The invoice's own 5 pieces plus 1, 2, 3 and 4 from the sources make 15. The first position
    // was kept and nothing was taken over twice.
    EXPECT_EQ(zahl(QStringLiteral("select sum(AMOUNT) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(v.VorgangsID())), 15);
    // The sources are named in the order in which the dialog returned them, each with the short
    // form of its own kind.
    EXPECT_EQ(grund(3, v.VorgangsID(), etvhSammelVorgangAus),
              QStringLiteral("LS Nr. %1; LS Nr. %2; AF Nr. %3").arg(ls1.VorgangsNummer(), ls2.VorgangsNummer(), af3.VorgangsNummer()));

    // Sources whose positions were all deselected: nothing is saved.
    optionen.ketten.clear();
    EXPECT_EQ(umwandlung.SammelRechnungErstellen(trans.get(), vvaSammelVorgangErstellen, v.VorgangsID(), art, gewaehlt, keine, false, false), -1);
    EXPECT_TRUE(gewaehlt.isEmpty());
    // Cancelled: -2 and V as it was.
    optionen.ketten = ketten(ls2, {3});
    optionen.ergebnis = 254;
    EXPECT_EQ(umwandlung.SammelRechnungErstellen(trans.get(), vvaSammelVorgangErstellen, v.VorgangsID(), art, gewaehlt, keine, false, false), -2);
    EXPECT_EQ(zahl(positionen), 5);
    EXPECT_EQ(historie(3, v.VorgangsID(), etvhSammelVorgangAus), 1);
}

TEST_F(Umwandlung, ACollectivePurchaseOrderFromCustomerOrdersKeepsItsSupplier)
{
    // The target belongs to the supplier and the sources belong to the customer. The dialog has to
    // be given the supplier as its contact, and the head must still name the supplier after the
    // run.
    const Quelle bestellung = anlegen(7, {1}, S);
    const Quelle af1 = anlegen(1, {2});
    const Quelle af2 = anlegen(1, {3, 1});
    sammeln({&af1, &af2}, 7);
    TUmwandlungsArt art = uaNurUmwandeln;
    TVorgangsEintraege gewaehlt;
    ASSERT_EQ(umwandlung.SammelBestellungErstellen(trans.get(), vvaSammelVorgangErstellen, bestellung.VorgangsID(), art, gewaehlt, keine,
                                                   false, false),
              0);
    EXPECT_EQ(optionen.kontakt, S);
    EXPECT_EQ(zahl(QStringLiteral("select CONTACTID from MOV_PURCHASE_ORDERS where ID = %1").arg(bestellung.VorgangsID())), S);
    // The purchase order's own position and the three from the two orders make 4. Three chain rows
    // are expected because only the appended positions have a source.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_PURCHASE_ORDERS_POSITIONS where PURCHASE_ORDERID = %1")
                       .arg(bestellung.VorgangsID())),
              4);
    EXPECT_EQ(ketten(QStringLiteral("TARGET_INSTANCE_TYPE = 7 and TARGET_INSTANCE_ID = %1").arg(bestellung.VorgangsID())), 3);
    // Purchase orders get no collective entry.
    EXPECT_EQ(zahl("select count(*) from MOV_INSTANCES_HISTORY"), 0);
}

TEST_F(Umwandlung, AnInvoiceFromThePurchaseSideIsRecordedOnlyFromTheList)
{
    // The customer of the sales targets is chosen once per run.
    struct KundeK : DocumentContactChoice
    {
        db::FbTransaction *t = nullptr;
        int fragen = 0;
        bool chooseCustomer(TVorgangsArt, TKunde &k) override
        {
            // Counts the questions and answers with contact 11, which is the customer K of the
            // fixture. The data is loaded through the test's transaction, so t has to be set
            // before the first conversion.
            ++fragen;
            return ferolt::contacts::HoleKundendatenZuKontaktID(t, 11, k, false);
        }
        bool chooseSupplier(TVorgangsArt, TLieferant &) override { return false; }
    };
    auto wahl = std::make_shared<KundeK>();
    wahl->t = trans.get();
    setDocumentContactChoice(wahl);
    for (const bool ausListe : {false, true}) {
        SCOPED_TRACE(ausListe ? "Liste" : "Editor");
        const Quelle anfrage = anlegen(8, {2}, S);
        waehlen(anfrage, {2, 3});
        TUmwandlungsArt art = uaNurUmwandeln;
        ASSERT_EQ(umwandlung.PreisanfrageUmwandeln(trans.get(), vvaVorgangUmwandeln, anfrage.VorgangsID(), art, erstellt, keine, ausListe,
                                                   ausListe),
                  0);
        ASSERT_EQ(erstellt.size(), 2);
        EXPECT_EQ(erstellt.at(0).VorgangsArt, 2);
        const int rechnung = erstellt.at(1).VorgangsID;
        EXPECT_EQ(zahl(QStringLiteral("select CONTACTID from MOV_INVOICES where ID = %1").arg(rechnung)), K);
        EXPECT_EQ(historie(3, rechnung, etvhUmgewandeltAus), ausListe ? 1 : 0);
        if (ausListe) {
            EXPECT_EQ(grund(3, rechnung, etvhUmgewandeltAus), QStringLiteral("Preisanfrage Nr. ") + anfrage.VorgangsNummer());
        }
        // A price request passes no delivery address on.
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and DELIVERY_ADDRESSID = 77")
                           .arg(rechnung)),
                  0);
    }
    // Each of the two runs made a delivery note and an invoice, and both of these need a customer.
    // Two questions and not four show that the answer is reused within a run and asked for again
    // in the next.
    EXPECT_EQ(wahl->fragen, 2);

    // From a quote the invoice positions take the new delivery note's address.
    const Quelle angebot = anlegen(0, {1, 2});
    waehlen(angebot, {2, 3});
    TUmwandlungsArt art = uaNurUmwandeln;
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);
    ASSERT_EQ(erstellt.size(), 2);
    // The quote's address 77 reached the delivery note and from there the two invoice positions.
    // The call came from the editor, so this does not depend on the list.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and DELIVERY_ADDRESSID = 77")
                       .arg(erstellt.at(1).VorgangsID)),
              2);
}

TEST_F(Umwandlung, ACollectiveCreditNoteTakesInvoicesAndNamesThem)
{
    const Quelle gutschrift = anlegen(4, {1});
    const Quelle re1 = anlegen(3, {2});
    const Quelle re2 = anlegen(3, {3, 4});
    // The later invoice is put first on purpose of the check below: the history text has to follow
    // the dialog's order and not the IDs. The numbers are passed along with the entries.
    sammeln({&re2, &re1}, 4, true);
    TUmwandlungsArt art = uaNurUmwandeln;
    TVorgangsEintraege gewaehlt;
    ASSERT_EQ(umwandlung.SammelGutschriftErstellen(trans.get(), vvaSammelVorgangErstellen, gutschrift.VorgangsID(), art, gewaehlt, keine,
                                                   true, true),
              0);
    EXPECT_EQ(optionen.zielArt, 4);
    EXPECT_EQ(optionen.kontakt, K);
    // The credit note's own piece plus 3 and 4 from the first source and 2 from the second make
    // 10.
    EXPECT_EQ(zahl(QStringLiteral("select sum(AMOUNT) from MOV_CREDITS_POSITIONS where CREDITID = %1").arg(gutschrift.VorgangsID())), 10);
    EXPECT_EQ(ketten(QStringLiteral("TARGET_INSTANCE_TYPE = 4 and TARGET_INSTANCE_ID = %1").arg(gutschrift.VorgangsID())), 3);
    EXPECT_EQ(grund(4, gutschrift.VorgangsID(), etvhSammelVorgangAus),
              QStringLiteral("RE Nr. %1; RE Nr. %2").arg(re2.VorgangsNummer(), re1.VorgangsNummer()));
}

// Part of a discounted invoice line credited: the credit note charges back the invoice's unit
// prices and discount for the credited quantity, and its discount amounts are those of that
// quantity; a line without discount credits no discount amount.
TEST_F(Umwandlung, ACreditedLineKeepsTheInvoicesDiscountForTheCreditedQuantity)
{
    const Quelle rechnung = anlegen(3, {3, 2});
    struct Preis
    {
        double netto, brutto, rabatt;
    };
    const Preis preise[] = {{10.0, 11.9, 10.0}, {5.0, 5.95, 0.0}};
    for (int i = 0; i < 2; ++i) {
        const Preis &p = preise[i];
        // Here q is the share left after the discount. With 10 percent it is 0.9, so a net price
        // of 10 becomes 9 and 3 pieces give a total of 30, or 27 after the discount. Without a
        // discount q is 1 and both totals are equal.
        const double q = (100.0 - p.rabatt) / 100.0, menge = rechnung.mengen.at(i);
        // Each placeholder is filled in all its places, lowest number first, so the position ID
        // given first lands at the end of the statement. Local and foreign amounts share a
        // placeholder because the exchange rate is 1.
        exec(QStringLiteral("update MOV_INVOICES_POSITIONS set DISCOUNT_PERCENTAGE = %2, PRICENET_LC = %3, PRICENET_FC = %3, "
                            "PRICEGROSS_LC = %4, PRICEGROSS_FC = %4, PRICENET_REDUCED_LC = %5, PRICENET_REDUCED_FC = %5, "
                            "PRICEGROSS_REDUCED_LC = %6, PRICEGROSS_REDUCED_FC = %6, TOTALNET_LC = %7, TOTALNET_FC = %7, "
                            "TOTALNET_REDUCED_LC = %8, TOTALNET_REDUCED_FC = %8, VATCODE = 1, CURRENCY = 0, EXCHANGERATE = 1 where ID = %1")
                 .arg(rechnung.beleg.pos.at(i))
                 .arg(p.rabatt)
                 .arg(p.netto)
                 .arg(p.brutto)
                 .arg(p.netto * q)
                 .arg(p.brutto * q)
                 .arg(p.netto * menge)
                 .arg(p.netto * q * menge));
    }
    waehlen(rechnung, {4});
    // Two of the three discounted pieces come back.
    optionen.ketten[0].VerarbeiteteAnzahl = optionen.ketten[0].VerarbeiteteAnzahlEingegeben = 2;
    TUmwandlungsArt art = uaNurUmwandeln;
    ASSERT_EQ(umwandlung.RechnungUmwandeln(trans.get(), vvaVorgangUmwandeln, rechnung.VorgangsID(), art, erstellt, keine, true, true), 0);
    ASSERT_EQ(erstellt.size(), 1);
    const int gutschrift = erstellt.at(0).VorgangsID;
    // Reads a column of the credit note's position for one product. This gives a single row
    // because each product occurs once in the invoice.
    const auto spalte = [&](int produkt, const char *name) {
        return wert(QStringLiteral("select %1 from MOV_CREDITS_POSITIONS where CREDITID = %2 and PRODUCTID = %3")
                        .arg(QLatin1String(name))
                        .arg(gutschrift)
                        .arg(produkt))
            .toDouble();
    };
    // For P, 2 pieces at 10 give 20 net, of which 10 percent or 2 is the discount, leaving 18. The
    // gross discount is 2 times 11.90 times 0.1, which is 2.38. Q has 2 pieces at 5 and no
    // discount, so 10 stays 10.
    const struct
    {
        int produkt;
        double menge, rabatt, netto, nettoReduziert, rabattNetto, rabattBrutto;
    } erwartet[] = {{P, 2, 10, 20.0, 18.0, 2.0, 2.38}, {Q, 2, 0, 10.0, 10.0, 0, 0}};
    for (const auto &e : erwartet) {
        SCOPED_TRACE(e.produkt);
        EXPECT_DOUBLE_EQ(spalte(e.produkt, "AMOUNT"), e.menge);
        EXPECT_DOUBLE_EQ(spalte(e.produkt, "DISCOUNT_PERCENTAGE"), e.rabatt);
        EXPECT_NEAR(spalte(e.produkt, "TOTALNET_LC"), e.netto, 1e-9);
        EXPECT_NEAR(spalte(e.produkt, "TOTALNET_REDUCED_LC"), e.nettoReduziert, 1e-9);
        EXPECT_NEAR(spalte(e.produkt, "TOTALNET_REDUCED_FC"), e.nettoReduziert, 1e-9);
        for (const char *c : {"DISCOUNT_AMOUNT_NET_LC", "DISCOUNT_AMOUNT_NET_FC"})
            EXPECT_NEAR(spalte(e.produkt, c), e.rabattNetto, 1e-9) << c;
        for (const char *c : {"DISCOUNT_AMOUNT_GROSS_LC", "DISCOUNT_AMOUNT_GROSS_FC"})
            EXPECT_NEAR(spalte(e.produkt, c), e.rabattBrutto, 1e-9) << c;
    }
    // The head adds up what the credited lines charge back.
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from MOV_CREDITS where ID = %1").arg(gutschrift)).toDouble(), 28.0, 0.005);
}

TEST_F(Umwandlung, DunningLettersNeedTheDunningClass)
{
    const Quelle rechnung = anlegen(3, {1});
    TMahnOptionen o;
    o.MahnStufe = 2;
    std::int32_t ziel = 0;
    // Without a registered factory there is no object to turn the document into. Both conversions
    // answer -1 and leave the target ID alone.
    EXPECT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), rechnung.VorgangsID(), ziel, o), -1);
    EXPECT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), 1, ziel, o), -1);
    EXPECT_EQ(ziel, 0);

    setDunningDocumentFactory([](db::FbTransaction *t) { return std::make_unique<Mahnung>(t); });
    // With the factory in place the old letter still has to be loaded first. Letter 4242 is not in
    // the table, so the result is -1 and no new ID comes back.
    EXPECT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), 4242, ziel, o), -1);
    EXPECT_EQ(ziel, 0);

    // The counter is static and could hold calls from before, so it is set to 0 for the check that
    // one conversion replaces the text variables once.
    Mahnung::ersetzt = 0;
    EXPECT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), rechnung.VorgangsID(), ziel, o), 0);
    EXPECT_EQ(ziel, 900);
    EXPECT_EQ(Mahnung::uebernommenVon, rechnung.VorgangsID());
    EXPECT_EQ(Mahnung::stufe, 2);
    EXPECT_TRUE(Mahnung::gespeichertMitKopf);
    EXPECT_EQ(Mahnung::ersetzt, 1);

    // The letter has to exist as a row, because HoleDaten of the test class looks it up before the
    // conversion can take data from it.
    exec("insert into MOV_DUNNINGS (ID, DUNNINGNO) values (31, 'M-31')");
    struct Fall { std::int8_t uebernahme; int speichern, ergebnis; bool ziel; };
    // A failed take-over and a failed save both come through with their own status, -12 and -21.
    // The target ID is set back to 0 before each case, so 900 can appear only when the save of
    // that case has succeeded.
    for (const Fall &f : {Fall{0, 0, 0, true}, Fall{-12, 0, -12, false}, Fall{0, -21, -21, false}}) {
        SCOPED_TRACE(f.ergebnis);
        Mahnung::uebernahme = f.uebernahme;
        Mahnung::speicherStatus = f.speichern;
        ziel = 0;
        EXPECT_EQ(umwandlung.MahnungUmwandelnInNeueMahnung(trans.get(), 31, ziel, o), f.ergebnis);
        EXPECT_EQ(Mahnung::uebernommenVon, 31);
        EXPECT_EQ(ziel, f.ziel ? 900 : 0);
    }
    // From an invoice a failed take-over is -1.
    Mahnung::uebernahme = 253;
    Mahnung::speicherStatus = 0;
    EXPECT_EQ(umwandlung.RechnungUmwandelnInMahnung(trans.get(), rechnung.VorgangsID(), ziel, o), -1);
    Mahnung::uebernahme = 0;
}

} // namespace

TEST_F(Umwandlung, AnOrderBecomesAnInvoiceWithItsPricesAlsoWithoutARateInItsHeadOrPosition)
{
    struct Fall
    {
        const char *was, *kopf, *position;
    };
    // A position of a converted quote carried currency 1 with rate 0, and its invoice came out at 0
    // although the product has a list price to find.
    listenPreis(20, 23.80);
    // The position has the price 10 while the list price is 20. With 2 pieces the invoice has to
    // show 10 and 20, whereas a price looked up anew would give 20 and 40, so the result shows
    // which price was taken.
    for (const Fall &f : {Fall{"no head rate", "EXCHANGERATE = null", "CURRENCY = null, EXCHANGERATE = null"},
                          Fall{"position rate 0", "EXCHANGERATE = 1", "CURRENCY = 1, EXCHANGERATE = 0"}}) {
        SCOPED_TRACE(f.was);
        const Quelle auftrag = anlegen(1, {2});
        exec(QStringLiteral("update MOV_ORDERS set PRICEKIND = 1, CURRENCY = 1, %1 where ID = %2").arg(QLatin1String(f.kopf)).arg(auftrag.VorgangsID()));
        exec(QStringLiteral("update MOV_ORDERS_POSITIONS set PRICENET_LC = 10, PRICENET_FC = 10, PRICENET_REDUCED_LC = 10, PRICENET_REDUCED_FC = 10, "
                            "PRICEGROSS_LC = 11.9, PRICEGROSS_FC = 11.9, TOTALNET_REDUCED_LC = 20, TOTALNET_REDUCED_FC = 20, %1 where ORDERID = %2")
                 .arg(QLatin1String(f.position))
                 .arg(auftrag.VorgangsID()));
        waehlen(auftrag, {3});
        TUmwandlungsArt art = uaNurUmwandeln;
        // The list is emptied by the test as well, so an entry from the previous case cannot be
        // mistaken for the invoice of this one.
        erstellt.clear();
        ASSERT_EQ(umwandlung.AuftragUmwandeln(trans.get(), vvaVorgangUmwandeln, auftrag.VorgangsID(), art, erstellt, keine, false, false), 0);
        ASSERT_EQ(erstellt.size(), 1);
        const int rechnung = erstellt.at(0).VorgangsID;
        EXPECT_EQ(text(QStringLiteral("select PRICENET_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(rechnung)), QStringLiteral("10"));
        EXPECT_EQ(text(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(rechnung)), QStringLiteral("20"));
    }
}

TEST_F(Umwandlung, AQuotePricedAnewIntoAnOrderGivesNoPositionACurrencyWithoutItsRate)
{
    listenPreis(20, 23.80);
    const Quelle angebot = anlegen(0, {2});
    exec(QStringLiteral("update MOV_OFFERS_POSITIONS set PRICENET_LC = 10, PRICENET_FC = 10, PRICENET_REDUCED_LC = 10, PRICENET_REDUCED_FC = 10, "
                        "CURRENCY = null, EXCHANGERATE = null where OFFERID = %1")
             .arg(angebot.VorgangsID()));
    waehlen(angebot, {1});
    TUmwandlungsArt art = uaNurUmwandeln;
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    const int auftrag = erstellt.at(0).VorgangsID;
    // The count shows that the order has its position. Without it the check below would also hold
    // for an order that has none.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1").arg(auftrag)), 1);
    // A null rate is treated as 0, so a position with a currency and either no rate or a rate of 0
    // is counted. A position without any currency is not counted and remains allowed.
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1 and CURRENCY >= 1 "
                                  "and coalesce(EXCHANGERATE, 0) <= 0").arg(auftrag)),
              0);
}

namespace {

// The open quantities of the conversion dialog, each chosen row cut to the quantity a person
// types (none: all that is open).
ferolt::processing::ConversionOptionsDialog offenBis(const QList<TVorgangsArt> &ziele, const double &menge)
{
    // Target list and quantity are captured by reference, so a test can change them between two
    // runs without installing the dialog again. Both variables have to live as long as the dialog
    // is in use.
    return [&ziele, &menge](db::FbTransaction *t, std::int32_t quellID, TVorgangsArt quellArt, std::int32_t kontakt,
                            TVorgangsArt &zielArt, TZuErzeugendeVorgaenge &flaggen, TVorgangsEintraege &quellen,
                            TVorgangskettenPositionen &ketten, TUmwandlungsArt &art, bool anzeigen, bool ekVk) {
        const std::uint8_t r =
            alleOffenenPositionenNach(ziele)(t, quellID, quellArt, kontakt, zielArt, flaggen, quellen, ketten, art, anzeigen, ekVk);
        // Each row is set to menge and not limited by it, so a test has to give a quantity that is
        // no higher than what is open. With 0 the rows keep the open quantity that the inner
        // dialog worked out.
        if (menge > 0)
            for (TVorgangskettenPosition &k : ketten)
                k.VerarbeiteteAnzahl = k.VerarbeiteteAnzahlEingegeben = menge;
        return r;
    };
}

} // namespace

// Quote, order, two part deliveries, each invoiced, and a part credited: every step takes what is
// still open, and what each document carries is counted once along the chain.
TEST_F(Umwandlung, APartDeliveredOrderIsInvoicedAndCreditedOncePerPiece)
{
    QList<TVorgangsArt> ziele;
    double menge = 0;
    setConversionOptionsDialog(offenBis(ziele, menge));
    TUmwandlungsArt art = uaNurUmwandeln;
    // Returns the ID of the document just made, or 0 if there is none or its kind is a different
    // one. The callers then stop with ASSERT_GT, as the following steps would otherwise work on
    // document 0.
    const auto einzig = [&](int art) {
        EXPECT_EQ(erstellt.size(), 1);
        return erstellt.isEmpty() || erstellt.at(0).VorgangsArt != art ? 0 : erstellt.at(0).VorgangsID;
    };
    // Adds up the quantities of a document of any kind, taking the position table and the name of
    // its ID column from the traits.
    const auto summe = [&](int art, int id) {
        const DocumentKindTraits &t = *VorgangsArtTraits(art);
        return wert(QStringLiteral("select sum(AMOUNT) from %1 where %2 = %3").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id)).toDouble();
    };
    const auto offen = [&](const char *tabelle, const char *spalte, int id) {
        return wert(QStringLiteral("select sum(%1) from %2 where INSTANCE_ID = %3").arg(QLatin1String(spalte), QLatin1String(tabelle)).arg(id))
            .toDouble();
    };

    const Quelle angebot = anlegen(0, {10});
    ziele = {1};
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), vvaVorgangUmwandeln, angebot.VorgangsID(), art, erstellt, keine, false, false), 0);
    const int auftrag = einzig(1);
    ASSERT_GT(auftrag, 0);
    EXPECT_EQ(summe(1, auftrag), 10);

    // 4 delivered, then invoiced from the delivery note.
    ziele = {2};
    menge = 4;
    ASSERT_EQ(umwandlung.AuftragUmwandeln(trans.get(), vvaVorgangUmwandeln, auftrag, art, erstellt, keine, false, false), 0);
    const int lieferschein1 = einzig(2);
    ASSERT_GT(lieferschein1, 0);
    EXPECT_EQ(summe(2, lieferschein1), 4);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", "PROCESSABLE_AMOUNT_DELIVERIES", auftrag), 6);
    ziele = {3};
    menge = 0;
    ASSERT_EQ(umwandlung.LieferscheinUmwandeln(trans.get(), vvaVorgangUmwandeln, lieferschein1, art, erstellt, keine, false, false), 0);
    const int rechnung1 = einzig(3);
    ASSERT_GT(rechnung1, 0);
    EXPECT_EQ(summe(3, rechnung1), 4);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", "PROCESSABLE_AMOUNT_INVOICES", auftrag), 6) << "the 4 invoiced through the note";

    // The other 6 delivered and invoiced: nothing of the order is left.
    ziele = {2};
    ASSERT_EQ(umwandlung.AuftragUmwandeln(trans.get(), vvaVorgangUmwandeln, auftrag, art, erstellt, keine, false, false), 0);
    const int lieferschein2 = einzig(2);
    ASSERT_GT(lieferschein2, 0);
    EXPECT_EQ(summe(2, lieferschein2), 6);
    ziele = {3};
    ASSERT_EQ(umwandlung.LieferscheinUmwandeln(trans.get(), vvaVorgangUmwandeln, lieferschein2, art, erstellt, keine, false, false), 0);
    const int rechnung2 = einzig(3);
    ASSERT_GT(rechnung2, 0);
    EXPECT_EQ(summe(3, rechnung2), 6);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", "PROCESSABLE_AMOUNT_DELIVERIES", auftrag), 0);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_ORDERS_POS", "PROCESSABLE_AMOUNT_INVOICES", auftrag), 0);

    // 1 of the first invoice's 4 credited, then the rest: never more than it billed.
    ziele = {4};
    // Crediting 1 of the 4 invoiced pieces leaves 3 open. The next run with quantity 0 has to take
    // these 3 and bring the open amount to 0, so the two credit notes together make up the 4 that
    // were billed.
    menge = 1;
    ASSERT_EQ(umwandlung.RechnungUmwandeln(trans.get(), vvaVorgangUmwandeln, rechnung1, art, erstellt, keine, false, false), 0);
    const int gutschrift1 = einzig(4);
    ASSERT_GT(gutschrift1, 0);
    EXPECT_EQ(summe(4, gutschrift1), 1);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", "PROCESSABLE_AMOUNT_CREDITS", rechnung1), 3);
    menge = 0;
    ASSERT_EQ(umwandlung.RechnungUmwandeln(trans.get(), vvaVorgangUmwandeln, rechnung1, art, erstellt, keine, false, false), 0);
    const int gutschrift2 = einzig(4);
    ASSERT_GT(gutschrift2, 0);
    EXPECT_EQ(summe(4, gutschrift2), 3);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", "PROCESSABLE_AMOUNT_CREDITS", rechnung1), 0);
    EXPECT_EQ(offen("MOV_PROCESS_INFO_INVOICES_POS", "PROCESSABLE_AMOUNT_CREDITS", rechnung2), 6) << "the second invoice untouched";
}
