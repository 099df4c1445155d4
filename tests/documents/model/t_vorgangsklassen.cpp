#include "DocumentFixture.h"

#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>

using namespace ferolt::documents;
using namespace documenttest;

namespace {

// The kinds the first test runs through. Each needs table names, a position generator and a number
// range in its traits, and a branch in fuelleKopf and abbild if its own fields are to be compared.
const TVorgangsArt Arten[] = {0, 1, 2, 3, 4, 7, 8};

class Klassen : public Documents
{
protected:
    void SetUp() override
    {
        // The base class goes first: the inserts below need its database and the rule they copy
        // from. They add rules 9011 and 9012 for the number ranges 11 and 12, and without a
        // default rule for range 10 the select would yield no row to insert.
        Documents::SetUp();
        // Purchase orders and price requests have no ready rule: the credit notes' one serves.
        for (int art : {11, 12})
            sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, "
                               "CONTACTID, USERID, DEFAULT_RULE, PART1) select %1, 'Fortlaufend %2', 1, TEMPLATEID, %2, 0, 0, -1, 1 "
                               "from SUP_NUMERATION_RULES where ASSIGNED_TO = 10 and DEFAULT_RULE = -1")
                    .arg(9000 + art)
                    .arg(art));
    }
    void TearDown() override
    {
        // The services are set globally, not per fixture, so one left in place would act on the
        // saves of the next test.
        setDocumentContactData(nullptr);
        setDocumentPayments(nullptr);
        Documents::TearDown();
    }

    // The object works in the fixture's transaction through a raw pointer, so it sees uncommitted
    // rows written there by the test and must not be used once that transaction is gone.
    std::unique_ptr<PositionDocument> objekt(TVorgangsArt art) { return VorgangsObjektErzeugen(art, trans.get()); }

    // Works out the number a save of this kind would draw next from the kind's default number
    // range. The moment passed in is the document date fuelleKopf sets, so a rule that depends on
    // the date gives the same result for both.
    QString naechsteNummer(TVorgangsArt art)
    {
        // The range is dereferenced without a check, so only kinds that have one may be passed.
        const TNummernKreisArt nka = *VorgangsArtTraits(art)->NummernKreisArt;
        TNummernKreis nk;
        return nk.ErmittleNaechsteNummer(trans.get(), HoleStandardNummernKreisIDZuArt(trans.get(), nka), nka, 0,
                                         QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    }
};

// One fixed moment for all the date fields the helpers fill, so that expected and read values can
// be compared exactly.
const QDateTime Termin(QDate(2024, 4, 1), QTime(8, 0));

// Fills the common head and then the fields of the concrete class, which it finds by dynamic_cast;
// the first matching branch is the only one that runs. Most of what is set here is printed by
// abbild, so a field the save or the read loses shows up as a differing line.
void fuelleKopf(PositionDocument &v)
{
    TVorgangsKontakt k;
    // Must come before the assignments: it gives the fields not named below a defined value and
    // would overwrite them if called later.
    InitialisiereVorgangsKontakt(k);
    k.ID = 17;
    k.Art = 1;
    k.Nachname = QStringLiteral("Kunde");
    k.Vorname = QStringLiteral("Karl");
    k.Land = QStringLiteral("DE");
    v.setKontakt(k);
    v.setVorgangsDatum(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    v.setWaehrungsID(1);
    v.setWechselKurs(1);
    v.setZahlungsArtID(4711);
    v.setPreisArt(paNetto);
    // The accessor returns a reference, so this writes straight into the document. The umlaut lets
    // the round trip cover text beyond ASCII.
    v.Bemerkungen() = {QStringLiteral("Bitte zügig liefern")};
    v.setUmsatzSteuerIdentifikationsNummer(QStringLiteral("DE999"));
    if (auto *a = dynamic_cast<TAngebotsVorgang *>(&v)) {
        a->setAngebotsKategorie(2);
        a->setAngebotsStatus(1);
        a->setVoraussichtlicherLieferTermin(Termin);
    } else if (auto *o = dynamic_cast<TAuftragsVorgang *>(&v)) {
        o->setAuftragsKategorie(3);
        o->setKontaktAuftragsNummer(QStringLiteral("K-77"));
        o->setKontaktAuftragsDatum(Termin);
        o->BankDaten().BankName = QStringLiteral("Sparkasse");
    } else if (auto *l = dynamic_cast<TLieferscheinVorgang *>(&v)) {
        l->setLieferscheinStatus(2);
    } else if (auto *r = dynamic_cast<TRechnungsVorgang *>(&v)) {
        r->setStornierungsGrund(QStringLiteral("kein Grund"));
        r->setLieferDatumAufRechnung(Termin);
        r->Mahnwesen().Mahnstufe2Tage = 21;
        r->Mahnwesen().DeaktivierungsGrund = QStringLiteral("Stammkunde");
        r->setZahlungsZiel(30);
        r->BankDaten().KontoInhaber = QStringLiteral("Karl Kunde");
    } else if (auto *g = dynamic_cast<TGutschriftsVorgang *>(&v)) {
        g->BankDaten().BLZ = QStringLiteral("10020030");
        // Deliberately not what a save leaves behind: the first test expects 10 after saving and
        // adjusts its copy before comparing.
        g->setZahlungsStatus(20);
    } else if (auto *b = dynamic_cast<TBestellungsVorgang *>(&v)) {
        b->setBestellStatus(4);
        b->setStornierungsGrund(QStringLiteral("zu spät"));
        b->setGewunschterLieferTermin(Termin);
    } else if (auto *p = dynamic_cast<TPreisanfrageVorgang *>(&v)) {
        p->setPreisanfrageKategorie(1);
        p->setGewunschterLieferTermin(Termin);
    }
}

// Appends positions whose values follow from the index, so that swapped or mixed-up rows differ in
// the comparison. Index 2 gets product 102, quantity 3, unit price 3.0 and total 1.5 * 2 * 3 = 9;
// index 0 costs nothing. A caller that saves invoices or delivery notes must create the products
// first.
void fuellePositionen(PositionDocument &v, int anzahl)
{
    for (int i = 0; i < anzahl; ++i) {
        // Appending returns the index of the new position, which is looked up at once. The
        // reference is used only within this round, before the next append.
        TStandardVorgangsPosition &p = *v.svpHolePosition(v.NeuePositionAnhaengen());
        p.setProduktID(100 + i);
        p.setMehrwertSteuerSatzID(1);
        p.setMenge(i + 1);
        p.PreisBerechnung().vpbMengeFuerPreisberechnung = i + 1;
        // Both currency members get the same value, which fits the exchange rate 1 from
        // fuelleKopf.
        p.setEinzelPreisNetto({1.5 * i, 1.5 * i});
        p.setEinzelPreisRabattiertNetto({1.5 * i, 1.5 * i});
        p.setGesamtPreisNetto({1.5 * i * (i + 1), 1.5 * i * (i + 1)});
        p.setGesamtPreisRabattiertNetto({1.5 * i * (i + 1), 1.5 * i * (i + 1)});
        // Indexes start at 0 but both position numbers at 1, so the position at index 4 carries
        // number 5.
        p.setPositionsNummerIntern(i + 1);
        p.setPositionsNummer(QString::number(i + 1));
        p.ProduktBeschreibung().Sprache(1) = rt(QStringLiteral("Artikel %1").arg(i));
        p.setProduktNummerIntern(QStringLiteral("A-%1").arg(i));
        if (auto *b = dynamic_cast<TBestellungVorgangsPosition *>(&p)) {
            b->setGelieferteMengeErrechnet(i * 0.5);
            b->setKomplettGeliefert(i % 2 == 0);
        } else if (auto *r = dynamic_cast<TRechnungVorgangsPosition *>(&p)) {
            r->setLieferAdresseID(i % 3);
        } else if (auto *g = dynamic_cast<TGutschriftVorgangsPosition *>(&p)) {
            g->setRechnungsDatum(Termin);
        } else if (auto *o = dynamic_cast<TAuftragVorgangsPosition *>(&p)) {
            // The date moves on by 0 to 6 days, so neighbouring order positions never share one.
            o->setVoraussichtlicherLieferTermin(Termin.addDays(i % 7));
        }
    }
}

// An invalid date prints as "0", so an unset date and an empty column compare as equal.
QString t(const QDateTime &d) { return d.isValid() ? d.toString(Qt::ISODateWithMs) : QStringLiteral("0"); }

// What a document holds, head, kind fields and positions, as text lines to compare.
QStringList abbild(const PositionDocument &v)
{
    // Only fields printed here take part in the comparisons. Position type, totals and discounted
    // prices of positions are left out, so a new field is checked by the round trip only once it
    // is added below.
    QStringList s;
    // Passing several strings to one arg call replaces their markers in a single pass, so a
    // percent sign within a number or name is not taken for a marker.
    s << QStringLiteral("ID %1 Nr %2 Datum %3").arg(v.VorgangsID()).arg(v.VorgangsNummer(), t(v.VorgangsDatum()))
      << QStringLiteral("Kontakt %1 %2 %3 %4").arg(v.Kontakt().ID).arg(v.Kontakt().Nachname, v.Kontakt().Vorname, v.Kontakt().Land)
      << QStringLiteral("Netto %1 USt %2 Kondition %3 Waehrung %4").arg(v.BetragNetto().Eigenwaehrung).arg(v.UmsatzSteuerIdentifikationsNummer())
             .arg(v.ZahlungsArtID()).arg(v.WaehrungsID())
      << v.Bemerkungen().join(QLatin1Char('|')) << QString::number(v.Gesperrt());
    if (auto *a = dynamic_cast<const TAngebotsVorgang *>(&v))
        s << QStringLiteral("%1 %2 %3").arg(a->AngebotsKategorie()).arg(a->AngebotsStatus()).arg(t(a->VoraussichtlicherLieferTermin()));
    if (auto *o = dynamic_cast<const TAuftragsVorgang *>(&v))
        s << QStringLiteral("%1 %2 %3 %4").arg(o->AuftragsKategorie()).arg(o->KontaktAuftragsNummer(), t(o->KontaktAuftragsDatum()),
                                                o->BankDaten().BankName);
    if (auto *l = dynamic_cast<const TLieferscheinVorgang *>(&v))
        s << QString::number(l->LieferscheinStatus());
    if (auto *r = dynamic_cast<const TRechnungsVorgang *>(&v))
        s << QStringLiteral("%1 %2 %3 %4 %5 %6 %7").arg(r->StornierungsGrund(), t(r->LieferDatumAufRechnung()))
                 .arg(r->Mahnwesen().Mahnstufe2Tage).arg(r->Mahnwesen().DeaktivierungsGrund).arg(r->ZahlungsZiel())
                 .arg(r->BankDaten().KontoInhaber).arg(r->ZahlungsStatus());
    if (auto *g = dynamic_cast<const TGutschriftsVorgang *>(&v))
        s << QStringLiteral("%1 %2").arg(g->BankDaten().BLZ).arg(g->ZahlungsStatus());
    if (auto *b = dynamic_cast<const TBestellungsVorgang *>(&v))
        s << QStringLiteral("%1 %2 %3").arg(b->BestellStatus()).arg(b->StornierungsGrund(), t(b->GewunschterLieferTermin()));
    if (auto *p = dynamic_cast<const TPreisanfrageVorgang *>(&v))
        s << QStringLiteral("%1 %2").arg(p->PreisanfrageKategorie()).arg(t(p->GewunschterLieferTermin()));
    for (int i = 0; i < v.AnzahlPositionen(); ++i) {
        const TStandardVorgangsPosition &p = *v.svpHolePosition(i);
        // The position id is part of the line. A save must therefore hand the new ids back to its
        // object, and a restore must bring deleted rows back under their old ids, or the lists
        // differ.
        QString z = QStringLiteral("P%1 id %2 prod %3 menge %4 preis %5 nr %6 %7 %8")
                        .arg(i).arg(p.PositionsID()).arg(p.ProduktID()).arg(p.Menge()).arg(p.EinzelPreisNetto().Eigenwaehrung)
                        .arg(p.PositionsNummer(), p.ProduktNummerIntern(), ferolt::richtext::toPlainText(p.ProduktBeschreibung().slot(0)));
        if (auto *b = dynamic_cast<const TBestellungVorgangsPosition *>(&p))
            z += QStringLiteral(" %1 %2").arg(b->GelieferteMengeErrechnet()).arg(b->KomplettGeliefert());
        if (auto *r = dynamic_cast<const TRechnungVorgangsPosition *>(&p))
            z += QStringLiteral(" %1").arg(r->LieferAdresseID());
        if (auto *g = dynamic_cast<const TGutschriftVorgangsPosition *>(&p))
            z += QStringLiteral(" %1").arg(t(g->RechnungsDatum()));
        if (auto *o = dynamic_cast<const TAuftragVorgangsPosition *>(&p))
            z += QStringLiteral(" %1").arg(t(o->VoraussichtlicherLieferTermin()));
        s << z;
    }
    return s;
}

} // namespace

// Runs the whole life of a document for each kind: number clash, save, two ways of reading,
// foreign changes, restore and reset. All rounds share one transaction, so whatever a round leaves
// behind is still there for the next kind.
TEST_F(Klassen, EveryKindSavesWithNumberRetriesAClashReadsBackRestoresAndResets)
{
    // Covers exactly the products of 300 positions, 100 + 0 to 100 + 299.
    produkte(100, 399);
    for (TVorgangsArt art : Arten) {
        SCOPED_TRACE(int(art));
        const DocumentKindTraits &tr = *VorgangsArtTraits(art);

        // Another workstation stores a document with the number this one will draw.
        const QString besetzt = naechsteNummer(art);
        // An empty number would make the clash below meaningless, so the test stops here.
        ASSERT_FALSE(besetzt.isEmpty());
        sql(QStringLiteral("insert into %1 (ID, %2) values (-500, '%3')").arg(tr.VorgangsKopfTabelle, tr.VorgangsNummerFeldname, besetzt));

        auto v = objekt(art);
        fuelleKopf(*v);
        fuellePositionen(*v, 300);
        ASSERT_EQ(v->VorgangSpeichern(true), 0);
        // The drawn number is taken, so the save has to move on to the next one: with 7 occupied
        // the document gets 8. The conversion needs a rule that yields plain digits.
        EXPECT_EQ(v->VorgangsNummer(), QString::number(besetzt.toInt() + 1));
        EXPECT_EQ(wert(QStringLiteral("select %1 from %2 where ID = %3").arg(tr.VorgangsNummerFeldname, tr.VorgangsKopfTabelle).arg(v->VorgangsID())).toString(),
                  v->VorgangsNummer());
        EXPECT_EQ(wert(QStringLiteral("select count(*) from %1 where %2 = %3").arg(tr.VorgangsPositionsTabelle, tr.VorgangsIDFeldname).arg(v->VorgangsID())).toInt(), 300);
        // The totals are those of the stored positions.
        EXPECT_GT(wert(QStringLiteral("select TOTALNET_LC from %1 where ID = %2").arg(tr.VorgangsKopfTabelle).arg(v->VorgangsID())).toDouble(), 0);
        // The process information was worked out once at the end of the save: a row for each
        // position of a chain, nothing left noted, the triggers working at once again.
        EXPECT_EQ(wert(QStringLiteral("select count(*) from %1_POS where INSTANCE_ID = %2").arg(tr.VorgangsProzessInfoTabelle).arg(v->VorgangsID())).toInt(),
                  wert(QStringLiteral("select count(*) from %1 where %2 = %3 and INSTANCECHAIN_ID is not null")
                           .arg(tr.VorgangsPositionsTabelle, tr.VorgangsIDFeldname).arg(v->VorgangsID())).toInt());
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_PROCESS_INFO_LATER")).toInt(), 0);
        // The mark belongs to the transaction, not to the document. If it stayed set, later writes
        // in the same transaction would still be put off.
        EXPECT_TRUE(wert(QStringLiteral("select rdb$get_context('USER_TRANSACTION', 'PROCESS_INFO_LATER') from rdb$database")).isNull());

        auto gelesen = objekt(art);
        ASSERT_EQ(gelesen->HoleDaten(v->VorgangsID()), 0);
        v->setBetragNetto(gelesen->BetragNetto()); // computed by the save
        // The payment step leaves a new invoice or credit note open.
        if (auto *r = dynamic_cast<TRechnungsVorgang *>(v.get()))
            r->setZahlungsStatus(10);
        // The credit note was filled with status 20, while the save stores 10.
        if (auto *g = dynamic_cast<TGutschriftsVorgang *>(v.get()))
            g->setZahlungsStatus(10);
        // Compares what was read with the object that was saved, including the ids and the number
        // the save gave it.
        EXPECT_EQ(abbild(*gelesen), abbild(*v));
        ASSERT_EQ(gelesen->AnzahlPositionen(), 300);
        {
            // From head and positions an editor read already: the same copy.
            db::FbQuery kopf(Vorgang::connection(), trans.get()), positionen(Vorgang::connection(), trans.get());
            kopf.sql() << QStringLiteral("select * from %1 where ID = %2").arg(tr.VorgangsKopfTabelle).arg(v->VorgangsID());
            // The order matters: abbild compares positions by index, so rows in another order
            // would give a different list.
            positionen.sql() << QStringLiteral("select * from %1 where %2 = %3 order by POSID")
                                    .arg(tr.VorgangsPositionsTabelle, tr.VorgangsIDFeldname)
                                    .arg(v->VorgangsID());
            // This form of HoleDaten is handed queries that are already open and standing on their
            // first row.
            kopf.open();
            positionen.open();
            auto ausZeilen = objekt(art);
            ASSERT_EQ(ausZeilen->HoleDaten(v->VorgangsID(), kopf, positionen), 0);
            EXPECT_EQ(abbild(*ausZeilen), abbild(*gelesen));
        }

        // The editor changes rows, adds one and deletes two; the restore brings the stored version back.
        const int id = v->VorgangsID();
        // The ids are noted before the rows go, one from the middle and one from the end, to look
        // for them after the restore.
        const int weg1 = gelesen->svpHolePosition(5)->PositionsID(), weg2 = gelesen->svpHolePosition(299)->PositionsID();
        exec(QStringLiteral("update %1 set NAME1 = 'Anders', %2 = '999' where ID = %3").arg(tr.VorgangsKopfTabelle, tr.VorgangsNummerFeldname).arg(id));
        exec(QStringLiteral("update %1 set PRODUCTNO = 'X', AMOUNT = 77 where %2 = %3 and POSID = 10").arg(tr.VorgangsPositionsTabelle, tr.VorgangsIDFeldname).arg(id));
        exec(QStringLiteral("delete from %1 where ID in (%2, %3)").arg(tr.VorgangsPositionsTabelle).arg(weg1).arg(weg2));
        // This row is unknown to the object that was read. The restore has to remove it, or the
        // reread document would have 301 positions.
        exec(QStringLiteral("insert into %1 (ID, %2, POSID, POSTYPE) values (gen_id(%3, 1), %4, 301, 0)")
                 .arg(tr.VorgangsPositionsTabelle, tr.VorgangsIDFeldname, tr.PositionsGenerator).arg(id));
        // The restore writes back what this object holds from its earlier read, so the object must
        // have been read before the changes above.
        ASSERT_EQ(gelesen->GespeicherteVersionWiederherstellen(), 0);
        auto wieder = objekt(art);
        ASSERT_EQ(wieder->HoleDaten(id), 0);
        EXPECT_EQ(abbild(*wieder), abbild(*gelesen));
        EXPECT_TRUE(wieder->PositionsIDVorhanden(weg1));
        EXPECT_TRUE(wieder->PositionsIDVorhanden(weg2));

        // A reset gives the state of a fresh object.
        auto frisch = objekt(art);
        // The unused object is reset as well, so the expected state is the one a reset produces,
        // whatever construction alone sets.
        frisch->VorgangZuruecksetzen();
        EXPECT_EQ(wieder->VorgangZuruecksetzen(), 0);
        EXPECT_EQ(abbild(*wieder), abbild(*frisch));
        EXPECT_EQ(wieder->AnzahlPositionen(), 0);
    }
}

// Pins the result codes of a read and how much of the object each one leaves alone. Id 0 gives
// -12; a missing head gives -11 for an invoice but -13 for an offer, so callers cannot compare one
// code across kinds.
TEST_F(Klassen, ReadingReportsMissingRowsAndKeepsTheObject)
{
    auto r = std::make_unique<TRechnungsVorgang>(trans.get());
    fuelleKopf(*r);
    fuellePositionen(*r, 2);
    const QStringList vorher = abbild(*r);
    EXPECT_EQ(r->HoleDaten(0), -12);
    EXPECT_EQ(abbild(*r), vorher);
    EXPECT_EQ(r->HoleDaten(424242), -11);
    EXPECT_EQ(std::make_unique<TAngebotsVorgang>(trans.get())->HoleDaten(424242), -13);
    {
        // Rows read already report a missing head the same way.
        db::FbQuery kopf(Vorgang::connection(), trans.get()), positionen(Vorgang::connection(), trans.get());
        kopf.sql() << QStringLiteral("select * from MOV_INVOICES where ID = 424242");
        positionen.sql() << QStringLiteral("select * from MOV_INVOICES_POSITIONS where INVOICEID = 424242");
        kopf.open();
        positionen.open();
        EXPECT_EQ(r->HoleDaten(424242, kopf, positionen), -11);
        EXPECT_EQ(r->HoleDaten(0, kopf, positionen), -12);
        EXPECT_EQ(abbild(*r), vorher);
    }

    // A stored invoice without positions: the head is read, the list stays; its payment
    // condition no longer exists, and its own dunning settings stay.
    exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, NAME1, PAYMENT_CONDITIONID, DUNNIG_REASON, "
                        "DAYS_DUNNING2, PAYDAYS) values (77, 'R-77', 5, 'Leer', 4711, 'Vereinbarung', 14, 45)"));
    // A negative result does not mean an untouched object here: number, name and dunning settings
    // come from the row, while the two positions filled in earlier remain.
    EXPECT_EQ(r->HoleDaten(77), -21);
    EXPECT_EQ(r->VorgangsNummer(), QStringLiteral("R-77"));
    EXPECT_EQ(r->Kontakt().Nachname, QStringLiteral("Leer"));
    EXPECT_EQ(r->AnzahlPositionen(), 2);
    EXPECT_EQ(r->ZahlungsArtID(), 4711);
    EXPECT_EQ(r->Mahnwesen().DeaktivierungsGrund, QStringLiteral("Vereinbarung"));
    // The 14 comes from DAYS_DUNNING2, so the digits in column and field are not the same.
    EXPECT_EQ(r->Mahnwesen().Mahnstufe1Tage, 14);
    EXPECT_EQ(r->ZahlungsZiel(), 45);
    // Index 1 is product 100 + 1 from fuellePositionen. An index past the end, or into an empty
    // document as below, gives a null pointer instead of an error.
    EXPECT_EQ(r->revHolePosition(1)->ProduktID(), 101);
    EXPECT_EQ(r->revHolePosition(2), nullptr);
    EXPECT_EQ(std::make_unique<TAuftragsVorgang>(trans.get())->auvHolePosition(0), nullptr);
}

// A free text takes no number and does not advance the count, while a typed number stays but uses
// up its place. Starting at 10 the rows get 10, 11, none, 12, then 99 in place of 13, then 14. A
// first number that was not typed, such as 7, is dropped and counting starts at 1.
TEST_F(Klassen, PositionsOfAnInvoiceFromADeliveryNoteAreRenumbered)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    struct Fall
    {
        const char *ersteNummer;
        bool ersteBearbeitet;
        QStringList erwartet;
    };
    // Rows: first, normal, free text, normal, typed "99", normal.
    const Fall faelle[] = {{"10", true, {"10", "11", "", "12", "99", "14"}},
                           {"7", false, {"1", "2", "", "3", "99", "5"}}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ersteNummer);
        TRechnungsVorgang r(trans.get());
        fuelleKopf(r);
        fuellePositionen(r, 6);
        // Marks the invoice as made from a delivery note, the condition this test is about; it has
        // to be set before the save.
        r.setLieferscheinUmwandlung(true);
        r.svpHolePosition(0)->setPositionsNummer(QString::fromLatin1(f.ersteNummer));
        r.svpHolePosition(0)->setPositionsNummerBearbeitet(f.ersteBearbeitet);
        // The position still carries number 3 from fuellePositionen, and the save is expected to
        // store an empty one.
        r.svpHolePosition(2)->setPositionsTyp(ptFreierText);
        r.svpHolePosition(4)->setPositionsNummer(QStringLiteral("99"));
        // The flag, not the text, marks the number as typed by hand.
        r.svpHolePosition(4)->setPositionsNummerBearbeitet(true);
        ASSERT_EQ(r.VorgangSpeichern(true), 0);
        db::FbQuery q(Vorgang::connection(), trans.get());
        q.sql() << QStringLiteral("select POSID, POSNO from MOV_INVOICES_POSITIONS where INVOICEID = %1 order by POSID").arg(r.VorgangsID());
        q.open();
        QStringList nummern;
        int s = 1;
        for (; !q.eof(); q.next(), ++s) {
            // Unlike the printed number, POSID counts every row without gaps, free texts included.
            EXPECT_EQ(q.field(QStringLiteral("POSID")).asInteger(), s);
            nummern << q.field(QStringLiteral("POSNO")).asString();
        }
        EXPECT_EQ(nummern, f.erwartet);
    }
}

namespace {
// Answers with the same limit for any contact. The test keeps its own pointer and changes the
// value between calls while the service stays set.
struct Limit : DocumentContactData
{
    double limit = 0;
    double invoiceLimit(db::FbTransaction *, std::int32_t) override { return limit; }
};
// Records each booking instead of carrying it out and returns a preset answer: 0 lets the save
// succeed, 253 stands for a cancelled assignment.
struct Zahlungen : DocumentPayments
{
    QList<TVorgangsZahlungsBuchung> gebucht;
    std::uint8_t antwort = 0;
    std::uint8_t bookPaidDocument(db::FbTransaction *, const TVorgangsZahlungsBuchung &z) override
    {
        // Stored as a copy, because the reference is only sure to be valid during the call.
        gebucht << z;
        return antwort;
    }
};
} // namespace

// The stored invoice of contact 17 is open with 800. With a limit of 1000, another 200 just
// reaches it and is allowed, while 200.01 exceeds it. A limit of 0 means no limit, so 5000 passes.
TEST_F(Klassen, InvoiceLimitCountsTheCustomersOtherOpenInvoices)
{
    auto limit = std::make_shared<Limit>();
    setDocumentContactData(limit);
    exec(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, CONTACTID, INVOICE_STATE, PAYMENT_STATE, "
                        "TOTALGROSS_TRADE_REDUCED_LC) values (90, 'O-1', 17, 0, 10, 800)"));
    TRechnungsVorgang r(trans.get());
    fuelleKopf(r);
    struct Fall { double limit, gesamt; bool ueber; };
    for (const Fall &f : {Fall{1000, 200, false}, Fall{1000, 200.01, true}, Fall{0, 5000, false}, Fall{1000, 0, false}}) {
        SCOPED_TRACE(f.gesamt);
        limit->limit = f.limit;
        r.setBetragRabattiertBrutto({f.gesamt, f.gesamt});
        EXPECT_EQ(r.WirdRechnungsLimitUeberschritten(), f.ueber);
    }
    // Without a contact data service there is no limit.
    setDocumentContactData(nullptr);
    r.setBetragRabattiertBrutto({5000, 5000});
    EXPECT_FALSE(r.WirdRechnungsLimitUeberschritten());
}

// Covers four saves: a condition that does not count as paid, one that does, a cancelled booking
// and a missing payment service. The recording service is set before the first save, so its empty
// list shows that no booking was asked for.
TEST_F(Klassen, SavedInvoiceBooksItsPaymentOnlyWhenTheConditionCountsAsPaid)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    // In SET_AS_PAYED, -1 means yes and 0 means no. The payment source 3 comes back as the origin
    // of the booking.
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, SET_AS_PAYED, PAYMENT_SOURCEID) values (50, 'Bar', -1, 3)"));
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, SET_AS_PAYED) values (51, 'Rechnung', 0)"));
    // The list is refreshed after the inserts so that the saves can find conditions 50 and 51 in
    // it.
    ASSERT_EQ(lists->ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(nullptr), 0);
    auto zahlungen = std::make_shared<Zahlungen>();

    TRechnungsVorgang offen(trans.get());
    fuelleKopf(offen);
    fuellePositionen(offen, 2);
    offen.setZahlungsArtID(51);
    setDocumentPayments(zahlungen);
    ASSERT_EQ(offen.VorgangSpeichern(true), 0);
    EXPECT_TRUE(zahlungen->gebucht.isEmpty());
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(offen.VorgangsID())).toInt(), 10);

    TRechnungsVorgang bar(trans.get());
    fuelleKopf(bar);
    fuellePositionen(bar, 2);
    bar.setZahlungsArtID(50);
    bar.setWechselKurs(1.1);
    // The amounts match the rate: 119.0 * 1.1 = 130.9.
    bar.setBetragRabattiertBrutto({119.0, 130.9});
    ASSERT_EQ(bar.VorgangSpeichern(true), 0);
    // Must stop the test on failure, since first() needs a non-empty list. The reference taken
    // from it is used only before the next booking, which may move the entries.
    ASSERT_EQ(zahlungen->gebucht.size(), 1);
    const TVorgangsZahlungsBuchung &z = zahlungen->gebucht.first();
    EXPECT_EQ(z.Text, QStringLiteral("Zahlung zu Rechnung ") + bar.VorgangsNummer());
    EXPECT_EQ(z.Herkunft, 3);
    // Both the contact's name and the account holder from fuelleKopf read like this, so keep them
    // alike when changing either.
    EXPECT_EQ(z.EmpfaengerAuftraggeber, QStringLiteral("Karl Kunde"));
    EXPECT_EQ(z.VorgangsID, bar.VorgangsID());

    // A cancelled assignment fails the save, and nothing of the invoice stays.
    zahlungen->antwort = 253;
    TRechnungsVorgang abbruch(trans.get());
    fuelleKopf(abbruch);
    fuellePositionen(abbruch, 2);
    abbruch.setZahlungsArtID(50);
    // Counted over the whole table, so leftover positions would show under any invoice id.
    const int vorher = wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS")).toInt();
    EXPECT_EQ(abbruch.VorgangSpeichern(true), -33);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES where ID = %1").arg(abbruch.VorgangsID())).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS")).toInt(), vorher);

    // Without a payment service the paid invoice stays open.
    setDocumentPayments(nullptr);
    TRechnungsVorgang ohne(trans.get());
    fuelleKopf(ohne);
    fuellePositionen(ohne, 1);
    ohne.setZahlungsArtID(50);
    ASSERT_EQ(ohne.VorgangSpeichern(true), 0);
    EXPECT_EQ(wert(QStringLiteral("select PAYMENT_STATE from MOV_INVOICES where ID = %1").arg(ohne.VorgangsID())).toInt(), 10);
}

// Makes the write of the number fail and checks that the save undoes head and positions, and that
// the transaction can still be used afterwards.
TEST_F(Klassen, AFailedNumberWriteFailsTheSaveAndLeavesNoDocument)
{
    // The number update fails for a reason other than a clash.
    sql(QStringLiteral("create exception E_NUMMER_GESPERRT 'Nummer gesperrt'"));
    // Fires on updates only, so the plain insert of an offer with a number further down still goes
    // through.
    sql(QStringLiteral("create trigger T_NUMMER_GESPERRT for MOV_OFFERS before update as begin "
                       "if (new.OFFERNO is not null) then exception E_NUMMER_GESPERRT; end"));
    // The commit puts the new exception and trigger into effect, and the document then works in a
    // newly started transaction.
    trans->commit();
    trans->start();
    TAngebotsVorgang v(trans.get());
    fuelleKopf(v);
    fuellePositionen(v, 3);
    const int koepfe = wert(QStringLiteral("select count(*) from MOV_OFFERS")).toInt();
    const int positionen = wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS")).toInt();
    EXPECT_EQ(v.VorgangSpeichern(true), -11);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS")).toInt(), koepfe);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS")).toInt(), positionen);
    // The failed save ended its deferring: the next write in the transaction is worked out at once.
    EXPECT_TRUE(wert(QStringLiteral("select rdb$get_context('USER_TRANSACTION', 'PROCESS_INFO_LATER') from rdb$database")).isNull());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_PROCESS_INFO_LATER")).toInt(), 0);
    // Head and chain come before the position, which refers to both. Its amount of 3 must appear
    // as processable at once; if writes were still put off, the row read at the end would not be
    // there yet.
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO) values (-600, 'X-600')"));
    sql(QStringLiteral("insert into MOV_INSTANCECHAINS (ID, STARTING_INSTANCE_POSID, STARTING_INSTANCE_ID, STARTING_INSTANCE_TYPE) "
                       "values (-600, -601, -600, 0)"));
    sql(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, INSTANCECHAIN_ID, POSTYPE, AMOUNT, INPUTAMOUNT) "
                       "values (-601, -600, -600, 0, 3, 3)"));
    EXPECT_EQ(wert(QStringLiteral("select PROCESSABLE_AMOUNT_ORDERS from MOV_PROCESS_INFO_OFFERS_POS where POSITION_ID = -601")).toInt(), 3);
}

// A save consists of many statements that must succeed or vanish together, which is impossible
// when each one is committed by itself. Save and restore therefore throw here rather than return a
// code.
TEST_F(Klassen, ASaveInATransactionThatCommitsEachStatementIsRefusedAndWritesNothing)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    // The second transaction can see the products only once they are committed.
    trans->commit();
    db::TransactionOptions o;
    o.autoCommit = true;
    // Declared before the invoice that points to it, so it outlives that object.
    db::FbTransaction sofort(Vorgang::connection(), o);
    const int koepfe = wert(QStringLiteral("select count(*) from MOV_INVOICES")).toInt();
    const int positionen = wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS")).toInt();
    TRechnungsVorgang r(&sofort);
    fuelleKopf(r);
    fuellePositionen(r, 300);
    EXPECT_THROW(r.VorgangSpeichern(true), FeroltException);
    EXPECT_THROW(r.GespeicherteVersionWiederherstellen(), FeroltException);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES")).toInt(), koepfe);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS")).toInt(), positionen);
    // Started explicitly, the same transaction takes the save as one unit.
    sofort.start();
    EXPECT_EQ(r.VorgangSpeichern(true), 0);
    // Only the commit makes the 300 new positions visible to other transactions, so it has to
    // precede the count.
    sofort.commit();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS")).toInt(), positionen + 300);
}
