/*
 * Saves documents of the listed kinds, reads them back into fresh objects and compares the two,
 * looking into the columns with plain SQL where a stored form matters. fuelleKopf and
 * fuellePosition fill a document, VorgangSpeichern writes it and returns its ID, and HoleDaten
 * loads that ID into a second object for erwartePreis and erwartePosition to compare. Kinds are
 * plain numbers: 3 is stored in MOV_INVOICES, 0 in MOV_OFFERS. Rows changed by hand are updated
 * between trans->commit() and trans->start(), before the next read. Further tests cover empty
 * positions, missing arguments, taking over a head, condition texts and text variables.
 */
#include "DocumentFixture.h"

#include "documents/model/DocumentTextVariables.h"
#include "platform/richtext/RichTextFormat.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace ferolt::documents;
using namespace documenttest;

namespace {

// ---------------------------------------------------------------- head and positions

void fuelleKopf(Vorgang &v, int art)
{
    // Neighbouring values differ, and so do the two currency parts of each price, so a column tied
    // to the wrong field shows up as a mismatch after the read.
    v.setArchiviert(true);
    // The empty middle line is deliberate: it has to survive as a line of its own, which the
    // invoice test checks in NOTES as "erste Zeile", an empty line and "dritte", each ended by CR
    // LF.
    v.Bemerkungen() = {QStringLiteral("erste Zeile"), QString(), QStringLiteral("dritte")};
    v.setBenutzer({QStringLiteral("Frau"), -102, QStringLiteral("Muster"), QStringLiteral("Dr."), QStringLiteral("Eva")});
    v.setBetragBrutto({119.0, 130.5});
    v.setBetragNetto({100.0, 110.25});
    v.setBetragGesamtRabattNetto({1.125, 2.5});
    v.setBetragGesamtRabattBrutto({1.33875, 2.9});
    v.setBetragRabattiertBrutto({117.66, 128.1});
    v.setBetragSkontoAbzugBrutto({115.31, 125.55});
    v.setDebitorKreditorNummer(QStringLiteral("D-%1").arg(art));
    v.setDruckVorlageID(4);
    v.setBriefPapierID(5);
    v.setGesamtRabattInProzent(2.5f);
    v.setGesperrt(true);
    // Index n holds the text n + 1, so Feld[0] is "I1" and Feld[19] is "I20".
    for (int n = 0; n < 20; ++n)
        v.IndividuelleFelder().Feld[std::size_t(n)] = QStringLiteral("I%1").arg(n + 1);
    TVorgangsKontakt k;
    k.ID = 17; k.Art = 1; k.Anrede = QStringLiteral("Herr"); k.Briefanrede = QStringLiteral("Sehr geehrter Herr");
    k.Titel = QStringLiteral("Prof."); k.Nachname = QStringLiteral("Kunde"); k.Vorname = QStringLiteral("Karl");
    k.Namenszusatz = QStringLiteral("GmbH"); k.PostLeitzahl = QStringLiteral("12345"); k.Stadt = QStringLiteral("Berlin");
    k.Strasse = QStringLiteral("Weg 1"); k.Land = QStringLiteral("DE"); k.AnschriftID = 3;
    v.setKontakt(k);
    // Rate 1 has taxable amounts in both currencies and rate 4 a tax amount in foreign currency
    // only. Reading back 20.5, 3.0336 and 0.125 therefore tells rates, currencies and the two
    // sorts of amount apart.
    TVorgangMehrwertSteuer m;
    m.MwStSatz0ZuVersteuernderBetragOhneMwStEigenwaehrung = 5.5;
    m.MwStSatz1InProzent = 19;
    m.MwStSatz1ZuVersteuernderBetragEigenwaehrung = 19.0;
    m.MwStSatz1ZuVersteuernderBetragFremdwaehrung = 20.5;
    m.MwStSatz1SteuerBetragEigenwaehrung = 3.0336;
    m.MwStSatz4InProzent = 7;
    m.MwStSatz4SteuerBetragFremdwaehrung = 0.125;
    v.setMehrwertSteuerBetraege(m);
    // The empty second element is the Briefanrede, which must still be empty after the read
    // although the contact in the same head has one.
    v.setPerson({QStringLiteral("Frau"), QString(), 9, QStringLiteral("Person"), QStringLiteral("Dipl."), QStringLiteral("Paula")});
    v.setPreisArt(paNetto);
    v.setRohertrag({40.0, 44.0});
    v.setVorgangsDatum(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    v.setVorgangsNummer(QStringLiteral("N-%1").arg(art));
    // The text slots count from 1 to 10, unlike the zero-based Feld array above. Each text names
    // its block and slot, so a shifted slot or a swapped block is noticed.
    for (int s = 1; s <= 10; ++s) {
        v.VorgangsTexte().EinleitungsText(s) = rt(QStringLiteral("Einleitung %1").arg(s));
        v.VorgangsTexte().SchlussText(s) = rt(QStringLiteral("Schluss %1").arg(s));
        v.ZahlungsArtTexte().Text(s) = rt(QStringLiteral("Zahlung %1").arg(s));
        v.LieferbedingungsTexte().Text(s) = rt(QStringLiteral("Lieferung %1").arg(s));
    }
    v.setWaehrungsID(2);
    v.setWechselKurs(1.1);
    v.setZahlungsArtID(6);
    v.setLieferbedingungsID(7);
    v.setSkontoInProzent(2);
    v.setAnzahlTageSkonto(10);
    v.setSkontoBetrag({2.35, 2.56});
    v.setUmsatzsteuerbefreiungID(1);
    v.setUmsatzSteuerIdentifikationsNummer(QStringLiteral("DE123"));
    v.setGewichtBrutto(12.5);
    v.setGewichtNetto(11.25);
}

// Derives the values from the index so that positions read back in another order do not match. For
// i = 4 the gross unit price is 5.19 / 5.3, the net total 10 / 10.2, the product 104 and the type
// ptAlternativ. Since the product ID is 100 + i, the product must exist before saving where the
// kind requires it; callers create the range with produkte.
void fuellePosition(Position &p, int i)
{
    const double d = i;
    p.setEinkaufsPreis({d + 0.5, d + 0.75});
    p.setEinzelPreisBrutto({d + 1.19, d + 1.3});
    p.setEinzelPreisNetto({d + 1, d + 1.1});
    p.setEinzelPreisRabattiertBrutto({d + 1.07, d + 1.17});
    p.setEinzelPreisRabattiertNetto({d + 0.9, d + 0.99});
    p.setGesamtPreisBrutto({2 * d + 2.38, 2 * d + 2.6});
    p.setGesamtPreisNetto({2 * d + 2, 2 * d + 2.2});
    p.setGesamtPreisRabattiertBrutto({2 * d + 2.14, 2 * d + 2.34});
    p.setGesamtPreisRabattiertNetto({2 * d + 1.8, 2 * d + 1.98});
    p.setEinzelGewichtBrutto(1.5); p.setEinzelGewichtNetto(1.25);
    p.setGesamtGewichtBrutto(3); p.setGesamtGewichtNetto(2.5);
    // The first and the last of the twenty fields are filled, which catches an error at either end
    // of the array.
    p.IndividuelleFelder().Feld[0] = QStringLiteral("P%1").arg(i);
    p.IndividuelleFelder().Feld[19] = QStringLiteral("Z%1").arg(i);
    p.setMehrwertSteuerSatzID(i % 3);
    p.setMenge(2);
    // Kept equal to Menge here. What happens when the two differ is tested separately with AMOUNT
    // 2 and INPUTAMOUNT 5.
    p.PreisBerechnung().vpbMengeFuerPreisberechnung = 2;
    p.setPositionsNummerIntern(i + 1);
    p.setPositionsNummer(QString::number(i + 1));
    p.setPositionsNummerBearbeitet(i % 2 == 0);
    // Positions 4, 9, 14 and so on are alternatives, so both types occur in one document.
    p.setPositionsTyp(i % 5 == 4 ? ptAlternativ : ptNormal);
    p.ProduktKurzBeschreibung().Sprache[0] = QStringLiteral("Kurz %1").arg(i);
    p.ProduktKurzBeschreibung().Sprache[9] = QStringLiteral("K10");
    // Sprache(1) and Sprache(10) are the first and last description slots, while the brief
    // description above reaches its ends with the array indices 0 and 9.
    p.ProduktBeschreibung().Sprache(1) = rt(QStringLiteral("Beschreibung %1").arg(i));
    p.ProduktBeschreibung().Sprache(10) = rt(QStringLiteral("zehn"));
    p.setProduktEinheitID(3);
    p.setProduktID(100 + i);
    // Must differ from ptWare: kinds from 7 on read each product as ptWare, and that rule could
    // not be seen if goods had been written.
    p.setProduktTyp(ptDienstleistung);
    p.setProduktNummerDesKontaktes(QStringLiteral("K-%1").arg(i));
    p.setProduktNummerExtern(QStringLiteral("E-%1").arg(i));
    p.setProduktNummerIntern(QStringLiteral("A-%1").arg(i));
    p.setRabattBetragNetto({0.2, 0.22});
    p.setRabattBetragBrutto({0.24, 0.26});
    p.setRabattProzentual(10);
    p.setRohertrag({d, d + 0.1});
    p.setVolumen(0.75);
    p.setPreisWaehrung(2);
    p.setPreisWechselkurs(1.1);
    p.setMindermengenOption(TMindermengenOption(1));
    p.setVorgangskettenID(0);
}

// EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place and lets the test go
// on, so one run reports each differing price. The label and the index say which one it was.
void erwartePreis(const TPreis &a, const TPreis &b, const char *was, int i)
{
    EXPECT_DOUBLE_EQ(a.Eigenwaehrung, b.Eigenwaehrung) << was << " " << i;
    EXPECT_DOUBLE_EQ(a.Fremdwaehrung, b.Fremdwaehrung) << was << " " << i;
}

// What a position reads back as, field by field; kinds 4, 7 and 8 read purchase price and
// gross profit as 0, purchase kinds read every product as goods.
void erwartePosition(const Position &a, const Position &b, int art, int i)
{
    // Here a is the position read back and b the one that was written. For these kinds an empty
    // TPreis replaces b's value instead of the check being skipped: position 4 is written with 4.5
    // / 4.75 and has to read 0 / 0.
    const bool ohneEK = art == 4 || art == 7 || art == 8;
    erwartePreis(a.EinkaufsPreis(), ohneEK ? TPreis{} : b.EinkaufsPreis(), "EK", i);
    erwartePreis(a.EinzelPreisBrutto(), b.EinzelPreisBrutto(), "EPB", i);
    erwartePreis(a.EinzelPreisNetto(), b.EinzelPreisNetto(), "EPN", i);
    erwartePreis(a.EinzelPreisRabattiertBrutto(), b.EinzelPreisRabattiertBrutto(), "EPRB", i);
    erwartePreis(a.EinzelPreisRabattiertNetto(), b.EinzelPreisRabattiertNetto(), "EPRN", i);
    erwartePreis(a.GesamtPreisBrutto(), b.GesamtPreisBrutto(), "GPB", i);
    erwartePreis(a.GesamtPreisNetto(), b.GesamtPreisNetto(), "GPN", i);
    erwartePreis(a.GesamtPreisRabattiertBrutto(), b.GesamtPreisRabattiertBrutto(), "GPRB", i);
    erwartePreis(a.GesamtPreisRabattiertNetto(), b.GesamtPreisRabattiertNetto(), "GPRN", i);
    erwartePreis(a.RabattBetragNetto(), b.RabattBetragNetto(), "RN", i);
    erwartePreis(a.RabattBetragBrutto(), b.RabattBetragBrutto(), "RB", i);
    erwartePreis(a.Rohertrag(), ohneEK ? TPreis{} : b.Rohertrag(), "Roh", i);
    EXPECT_DOUBLE_EQ(a.EinzelGewichtBrutto(), b.EinzelGewichtBrutto());
    EXPECT_DOUBLE_EQ(a.GesamtGewichtNetto(), b.GesamtGewichtNetto());
    EXPECT_EQ(a.IndividuelleFelder().Feld, b.IndividuelleFelder().Feld);
    EXPECT_EQ(a.MehrwertSteuerSatzID(), b.MehrwertSteuerSatzID());
    EXPECT_DOUBLE_EQ(a.Menge(), b.Menge());
    EXPECT_DOUBLE_EQ(a.PreisBerechnung().vpbMengeFuerPreisberechnung, b.PreisBerechnung().vpbMengeFuerPreisberechnung);
    // The written position has its ID by now because saving puts it into the object. Without that,
    // b would still hold its value from before the save.
    EXPECT_EQ(a.PositionsID(), b.PositionsID());
    EXPECT_EQ(a.PositionsNummerIntern(), b.PositionsNummerIntern());
    EXPECT_EQ(a.PositionsNummer(), b.PositionsNummer());
    EXPECT_EQ(a.PositionsNummerBearbeitet(), b.PositionsNummerBearbeitet());
    EXPECT_EQ(a.PositionsTyp(), b.PositionsTyp());
    EXPECT_EQ(a.ProduktKurzBeschreibung().Sprache, b.ProduktKurzBeschreibung().Sprache);
    for (int s = 1; s <= 10; ++s)
        EXPECT_EQ(a.ProduktBeschreibung().slot(s - 1), b.ProduktBeschreibung().slot(s - 1)) << i << " " << s;
    EXPECT_EQ(a.ProduktEinheitID(), b.ProduktEinheitID());
    EXPECT_EQ(a.ProduktID(), b.ProduktID());
    EXPECT_EQ(a.ProduktTyp(), art >= 7 ? ptWare : b.ProduktTyp());
    EXPECT_EQ(a.ProduktNummerDesKontaktes(), b.ProduktNummerDesKontaktes());
    EXPECT_EQ(a.ProduktNummerExtern(), b.ProduktNummerExtern());
    EXPECT_EQ(a.ProduktNummerIntern(), b.ProduktNummerIntern());
    EXPECT_DOUBLE_EQ(a.RabattProzentual(), b.RabattProzentual());
    EXPECT_DOUBLE_EQ(a.Volumen(), b.Volumen());
    EXPECT_EQ(a.PreisWaehrung(), b.PreisWaehrung());
    EXPECT_DOUBLE_EQ(a.PreisWechselkurs(), b.PreisWechselkurs());
    EXPECT_EQ(a.MindermengenOption(), b.MindermengenOption());
    EXPECT_EQ(a.VorgangsID(), b.VorgangsID());
    EXPECT_EQ(a.VorgangsNummer(), b.VorgangsNummer());
}

// The products 100 to 399 are exactly those that 300 positions with the ID 100 + i refer to. Kinds
// without positions go through the same steps with a count of 0 and must read back none.
TEST_F(Documents, EveryKindWritesAndReadsItsHeadAnd300Positions)
{
    produkte(100, 399);
    for (const DocumentKindTraits *t : AlleVorgangsArtTraits()) {
        const int art = t->VorgangsArt;
        SCOPED_TRACE(art);
        auto v = vorgang(TVorgangsArt(art));
        fuelleKopf(*v, art);
        const int anzahl = t->HatPositionen() ? 300 : 0;
        for (int i = 0; i < anzahl; ++i)
            fuellePosition(*v->neuePosition(), i);
        ASSERT_GT(v->VorgangSpeichern(true), 0);
        // A position that was read carries the ID and number of its document. The written ones get
        // the same two values here, since erwartePosition compares them as well.
        for (int i = 0; i < anzahl; ++i) {
            v->pos(i)->setVorgangsID(v->VorgangsID());
            v->pos(i)->setVorgangsNummer(v->VorgangsNummer());
        }

        auto r = vorgang(TVorgangsArt(art));
        // A dunning letter keeps what it holds where it reads nothing.
        r->setVorgangsNummer(QStringLiteral("bleibt"));
        // These values differ from the written ones, so a kind that reads the field must replace
        // them and a kind that does not must leave them. With defaults, "not read" and "read as
        // empty" would look the same.
        r->setVorgangsDatum(QDateTime(QDate(2001, 1, 1), QTime()));
        r->setGewichtNetto(-1);
        r->setLieferbedingungsID(-5);
        ASSERT_EQ(r->HoleDaten(v->VorgangsID()), 0);
        const bool brief = art == 6, mahnung = art == 5;

        EXPECT_EQ(r->VorgangsID(), v->VorgangsID());
        EXPECT_TRUE(r->Archiviert());
        EXPECT_EQ(r->Bemerkungen(), v->Bemerkungen());
        EXPECT_EQ(r->Benutzer().ID, -102);
        EXPECT_EQ(r->Benutzer().Vorname, QStringLiteral("Eva"));
        EXPECT_EQ(r->DruckVorlageID(), 4);
        EXPECT_EQ(r->BriefPapierID(), 5);
        EXPECT_TRUE(r->Gesperrt());
        EXPECT_EQ(r->IndividuelleFelder().Feld, v->IndividuelleFelder().Feld);
        EXPECT_EQ(r->Kontakt().Stadt, QStringLiteral("Berlin"));
        EXPECT_EQ(r->Kontakt().AnschriftID, 3);
        EXPECT_EQ(r->Kontakt().Briefanrede, QStringLiteral("Sehr geehrter Herr"));
        EXPECT_EQ(r->Person().Titel, QStringLiteral("Dipl."));
        EXPECT_TRUE(r->Person().Briefanrede.isEmpty());
        // Three results are told apart: kind 6 reads the number as empty, kind 5 leaves "bleibt"
        // in place, and the others get the written number, such as "N-3" for kind 3.
        EXPECT_EQ(r->VorgangsNummer(), brief ? QString() : mahnung ? QStringLiteral("bleibt") : v->VorgangsNummer());
        EXPECT_EQ(r->VorgangsDatum(), mahnung ? QDateTime(QDate(2001, 1, 1), QTime()) : v->VorgangsDatum());
        EXPECT_DOUBLE_EQ(r->GewichtNetto(), brief || mahnung ? -1 : 11.25);
        // Kinds 4, 5 and 6 keep the -5 set before the read, and their delivery texts stay empty
        // because the fresh object had none. The others read 7 and the text of slot 10.
        EXPECT_EQ(r->LieferbedingungsID(), art == 4 || mahnung || brief ? -5 : 7);
        EXPECT_EQ(r->LieferbedingungsTexte().Text(10), art == 4 || mahnung || brief ? QByteArray() : v->LieferbedingungsTexte().Text(10));
        EXPECT_EQ(r->ZahlungsArtTexte().Text(3), brief || mahnung ? QByteArray() : v->ZahlungsArtTexte().Text(3));
        // Gross profit comes back for kinds up to 3 only; above that the fresh object must show 0
        // in both currencies.
        erwartePreis(r->Rohertrag(), art <= 3 ? v->Rohertrag() : TPreis{}, "Rohertrag", art);
        if (brief) {
            EXPECT_EQ(r->BetragNetto().Eigenwaehrung, 0);
            EXPECT_EQ(r->ZahlungsArtID(), 0);
            EXPECT_TRUE(r->VorgangsTexte().EinleitungsText(1).isEmpty());
        } else {
            erwartePreis(r->BetragBrutto(), v->BetragBrutto(), "Brutto", art);
            erwartePreis(r->BetragNetto(), v->BetragNetto(), "Netto", art);
            erwartePreis(r->BetragGesamtRabattNetto(), v->BetragGesamtRabattNetto(), "RabattN", art);
            erwartePreis(r->BetragGesamtRabattBrutto(), v->BetragGesamtRabattBrutto(), "RabattB", art);
            erwartePreis(r->BetragRabattiertBrutto(), v->BetragRabattiertBrutto(), "Rabattiert", art);
            erwartePreis(r->BetragSkontoAbzugBrutto(), v->BetragSkontoAbzugBrutto(), "Skonto", art);
            erwartePreis(r->SkontoBetrag(), v->SkontoBetrag(), "SkontoBetrag", art);
            EXPECT_FLOAT_EQ(r->GesamtRabattInProzent(), 2.5f);
            EXPECT_EQ(r->DebitorKreditorNummer(), v->DebitorKreditorNummer());
            EXPECT_EQ(r->UmsatzSteuerIdentifikationsNummer(), QStringLiteral("DE123"));
            EXPECT_EQ(r->PreisArt(), paNetto);
            EXPECT_EQ(r->WaehrungsID(), 2);
            EXPECT_EQ(r->ZahlungsArtID(), 6);
            EXPECT_EQ(r->AnzahlTageSkonto(), 10);
            EXPECT_DOUBLE_EQ(r->MehrwertSteuerBetraege().MwStSatz1ZuVersteuernderBetragFremdwaehrung, 20.5);
            EXPECT_DOUBLE_EQ(r->MehrwertSteuerBetraege().MwStSatz1SteuerBetragEigenwaehrung, 3.0336);
            EXPECT_DOUBLE_EQ(r->MehrwertSteuerBetraege().MwStSatz4SteuerBetragFremdwaehrung, 0.125);
            EXPECT_FLOAT_EQ(r->MehrwertSteuerBetraege().MwStSatz4InProzent, 7);
            for (int s = 1; s <= 10; ++s)
                EXPECT_EQ(r->VorgangsTexte().SchlussText(s), v->VorgangsTexte().SchlussText(s));
        }
        // An ASSERT, because the loop below indexes r by the written count and must not run when
        // fewer positions were read.
        ASSERT_EQ(r->AnzahlPositionen(), anzahl);
        for (int i = 0; i < anzahl; ++i)
            erwartePosition(*r->pos(i), *v->pos(i), art, i);
        if (anzahl) {
            // With 300 positions the last index is 299. One past the end and a negative index give
            // a null pointer instead of raising.
            EXPECT_NE(r->svpHolePosition(299), nullptr);
            EXPECT_EQ(r->svpHolePosition(300), nullptr);
            EXPECT_EQ(r->svpHolePosition(-1), nullptr);
        }
    }
}

TEST_F(Documents, HeadWriteRulesNullsAuditAndSwissRounding)
{
    auto v = vorgang(3);
    fuelleKopf(*v, 3);
    TVorgangsKontakt k = v->Kontakt();
    k.Stadt = QStringLiteral("   ");
    k.Strasse.clear();
    k.Anrede.clear();
    v->setKontakt(k);
    // Twenty times 10.02 is 200.4, which rounds to 200 twentieths and so to 10.00. Only the stored
    // amount is rounded: the object must still show 10.02 after the save.
    v->setBetragBrutto({10.02, 10.02});
    grund().SchweizerRundungAktiviert = true;
    currentuser::setSource([] { return -101; });
    const int id = v->VorgangSpeichern(true);
    const QString w = QStringLiteral(" from MOV_INVOICES where ID = %1").arg(id);
    // Emptiness is stored differently per column: a city of blanks and an empty salutation become
    // NULL, whereas an empty street stays an empty string. A common rule for all columns would
    // change what is stored.
    EXPECT_TRUE(wert(QStringLiteral("select CITY") + w).isNull());
    EXPECT_TRUE(wert(QStringLiteral("select SALUTATION") + w).isNull());
    EXPECT_EQ(wert(QStringLiteral("select STREET") + w), QVariant(QString()));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select TOTALGROSS_LC") + w).toDouble(), 10.00);
    EXPECT_DOUBLE_EQ(v->BetragBrutto().Eigenwaehrung, 10.02);
    EXPECT_EQ(wert(QStringLiteral("select NOTES") + w).toString(), QStringLiteral("erste Zeile\r\n\r\ndritte\r\n"));
    EXPECT_EQ(wert(QStringLiteral("select INSERTUSER") + w).toInt(), -101);
    EXPECT_EQ(wert(QStringLiteral("select LOCATION") + w).toInt(), companycontext::installationId());
    const QDateTime inserted = wert(QStringLiteral("select INSERTDATE") + w).toDateTime();

    // A second write keeps the first insert values and stamps the editor.
    currentuser::setSource([] { return -102; });
    // The pause lets the clock move on. EDITDATE has to be strictly later than INSERTDATE, and two
    // quick writes could get the same time stamp.
    QThread::msleep(20);
    // Writes the present state of the object to its existing row; it does not load the stored
    // state back. The row keeps its ID, so the queries ending in w still find it.
    v->GespeicherteVersionWiederherstellen();
    EXPECT_EQ(wert(QStringLiteral("select INSERTUSER") + w).toInt(), -101);
    EXPECT_EQ(wert(QStringLiteral("select INSERTDATE") + w).toDateTime(), inserted);
    EXPECT_EQ(wert(QStringLiteral("select EDITUSER") + w).toInt(), -102);
    EXPECT_GT(wert(QStringLiteral("select EDITDATE") + w).toDateTime(), inserted);
    // The source is set through a free function and not on the document, so it is cleared to keep
    // user -102 from staying in force after these checks.
    currentuser::setSource({});

    // PRICEKIND: 0 is gross, every other value net.
    trans->commit();
    sql(QStringLiteral("update MOV_INVOICES set PRICEKIND = 2 where ID = %1").arg(id));
    trans->start();
    auto r = vorgang(3);
    // Gross is set first, so that net after the read can only come from the stored 2.
    r->setPreisArt(paBrutto);
    ASSERT_EQ(r->HoleDaten(id), 0);
    EXPECT_EQ(r->PreisArt(), paNetto);
}

TEST_F(Documents, AlwaysValidAndEnteredQuantitySurviveAReadAndASave)
{
    produkte(100, 399);
    auto v = vorgang(0);
    fuelleKopf(*v, 0);
    fuellePosition(*v->neuePosition(), 1);
    fuellePosition(*v->neuePosition(), 2);
    const int id = v->VorgangSpeichern(true);
    const int p1 = v->pos(0)->PositionsID(), p2 = v->pos(1)->PositionsID();
    trans->commit();
    sql(QStringLiteral("update MOV_OFFERS set ALWAYS_VALID = -1 where ID = %1").arg(id));
    // Both rows now hold AMOUNT 2 and INPUTAMOUNT 5. The first position is not touched and must
    // still have 2 and 5 after the next save, although the object shows 2 as its quantity. The
    // second is set to 4, and its INPUTAMOUNT has to follow from 5 to 4.
    sql(QStringLiteral("update MOV_OFFERS_POSITIONS set AMOUNT = 2, INPUTAMOUNT = 5 where OFFERID = %1").arg(id));
    trans->start();

    auto r = vorgang(0);
    ASSERT_EQ(r->HoleDaten(id), 0);
    EXPECT_TRUE(r->ImmerGueltig());
    EXPECT_DOUBLE_EQ(r->pos(0)->Menge(), 2);
    // A changed quantity is written as the entered quantity.
    r->pos(1)->setMenge(4);
    r->GespeicherteVersionWiederherstellen();
    // The flag must come back as -1, the value it was read with. Writing true as 1 would change
    // the column on a mere save.
    EXPECT_EQ(wert(QStringLiteral("select ALWAYS_VALID from MOV_OFFERS where ID = %1").arg(id)).toInt(), -1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select INPUTAMOUNT from MOV_OFFERS_POSITIONS where ID = %1").arg(p1)).toDouble(), 5);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_OFFERS_POSITIONS where ID = %1").arg(p1)).toDouble(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select INPUTAMOUNT from MOV_OFFERS_POSITIONS where ID = %1").arg(p2)).toDouble(), 4);
}

TEST_F(Documents, FreeTextPositionsStoreNullAndEmptinessFollowsTheDescriptions)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    auto v = vorgang(3);
    Position *frei = v->neuePosition();
    fuellePosition(*frei, 1);
    frei->setPositionsTyp(ptFreierText);
    frei->setMenge(3);
    ASSERT_GT(v->VorgangSpeichern(true), 0);
    const QString w = QStringLiteral(" from MOV_INVOICES_POSITIONS where ID = %1").arg(frei->PositionsID());
    // fuellePosition gave this position prices, a product and discounts before its type was
    // changed, and the quantity is 3. NULL in these columns therefore shows that the type decides
    // what is written, not whether the object holds a value. Type and brief description are still
    // stored.
    for (const char *c : {"AMOUNT", "INPUTAMOUNT", "POSNO", "PRICEGROSS_LC", "PRICENET_FC", "PRICENET_REDUCED_LC",
                          "TOTALGROSS_REDUCED_FC", "TOTALNET_REDUCED_LC", "PRODUCTID", "ENTITYCODE", "DISCOUNT_AMOUNT_NET_LC",
                          "DISCOUNT_AMOUNT_GROSS_FC", "DISCOUNT_PERCENTAGE", "VATCODE", "PURCHASEPRICE_LC", "TOTALGROSS_PROFIT_FC"})
        EXPECT_TRUE(wert(QStringLiteral("select ") + QLatin1String(c) + w).isNull()) << c;
    EXPECT_EQ(wert(QStringLiteral("select PRODUCTTYPE") + w).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select PRODUCT_BRIEF_DESCRIPTION_L01") + w).toString(), QStringLiteral("Kurz 1"));

    // Slot 0 means that no further text is set. The cases show that a normal or alternative
    // position needs a product and a text, while the free types need only the text. Text in slot 8
    // counts, text in slot 9 does not, and a page break is empty even with a product and a text.
    struct Fall { TPositionsTyp typ; int produkt; int slot; bool leer; };
    for (const Fall f : {Fall{ptNormal, 17, 2, false}, Fall{ptNormal, 17, 0, true}, Fall{ptNormal, 17, 9, true},
                         Fall{ptNormal, 0, 1, true}, Fall{ptAlternativ, 17, 8, false}, Fall{ptFreierText, 0, 9, true},
                         Fall{ptFreierText, 0, 8, false}, Fall{ptAlternativFrei, 0, 1, false},
                         Fall{ptSeitenumbruch, 17, 1, true}}) {
        Position p;
        p.InitialisierePosition();
        p.setPositionsTyp(f.typ);
        p.setProduktID(f.produkt);
        // Rich text made of blanks alone must count as no description. In the cases with slot 1
        // this text is replaced by a real one; in the others it stays beside the slot under test.
        p.ProduktBeschreibung().Sprache(1) = rt(QStringLiteral("   "));
        if (f.slot)
            p.ProduktBeschreibung().Sprache(f.slot) = rt(QStringLiteral("Text"));
        EXPECT_EQ(p.IstPositionLeer(), f.leer) << int(f.typ) << " " << f.produkt << " " << f.slot;
    }
    // The static form takes a pointer and treats null as empty, so it can be called without a
    // check beforehand.
    EXPECT_TRUE(TStandardVorgangsPosition::IstPositionLeer(nullptr));

    // An English-only product is saved, one without any description is not.
    auto z = vorgang(3);
    Position *englisch = z->neuePosition();
    englisch->setProduktID(17);
    englisch->ProduktBeschreibung().Sprache(2) = rt(QStringLiteral("English only"));
    z->neuePosition()->setProduktID(17);
    const int id = z->VorgangSpeichern(true);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt(), 1);
    EXPECT_GT(englisch->PositionsID(), 0);

    // A stored position type outside 1 to 4 reads as normal.
    trans->commit();
    sql(QStringLiteral("update MOV_INVOICES_POSITIONS set POSTYPE = 5 where INVOICEID = %1").arg(id));
    trans->start();
    auto r = vorgang(3);
    r->HoleDaten(id);
    ASSERT_EQ(r->AnzahlPositionen(), 1);
    EXPECT_EQ(r->pos(0)->PositionsTyp(), ptNormal);
}

TEST_F(Documents, MissingArgumentsAndTheHeadTakeOver)
{
    auto v = vorgang(3);
    Position p;
    // The return code tells which argument is missing: 254 for the cursor or the source document,
    // 253 for the position.
    EXPECT_EQ(v->KopfDatenLesen(nullptr, 3, 1), 254);
    EXPECT_EQ(v->KopfDatenSchreiben(nullptr, 3), 254);
    EXPECT_EQ(v->KopfDatenUebernehmen(nullptr), 254);
    EXPECT_EQ(v->PositionsDatenLesen(nullptr, &p, 3, 1), 254);
    EXPECT_EQ(v->PositionsDatenSchreiben(nullptr, &p, 3), 254);
    // A cursor that is really open is needed here so that the null position is the only thing
    // missing.
    db::FbCursor c(Vorgang::connection(), trans.get());
    c.sql() << QStringLiteral("select * from MOV_INVOICES_POSITIONS");
    c.open();
    EXPECT_EQ(v->PositionsDatenLesen(&c, nullptr, 3, 1), 253);

    // The source is kind 1 and the target kind 3, so the copy crosses kinds. The IDs 55 and 9 both
    // differ from the expected -1, which shows that the ID is neither copied nor kept. Number,
    // print template and lock are reset too, while letter paper, contact, amounts, texts and notes
    // come across.
    auto q = vorgang(1);
    fuelleKopf(*q, 1);
    q->setVorgangsID(55);
    v->setVorgangsID(9);
    // The copy is dated when it is taken over (the second it began, at the coarsest).
    const QDateTime vorher = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(v->KopfDatenUebernehmen(q.get()), 0);
    const QDateTime nachher = QDateTime::currentDateTime();
    EXPECT_EQ(v->VorgangsID(), -1);
    EXPECT_TRUE(v->VorgangsNummer().isEmpty());
    EXPECT_TRUE(v->VorgangsDatum() >= vorher && v->VorgangsDatum() <= nachher) << v->VorgangsDatum().toString(Qt::ISODateWithMs).toStdString();
    EXPECT_EQ(v->DruckVorlageID(), 0);
    EXPECT_FALSE(v->Gesperrt());
    EXPECT_EQ(v->BriefPapierID(), 5);
    EXPECT_EQ(v->Kontakt().Nachname, QStringLiteral("Kunde"));
    erwartePreis(v->BetragRabattiertBrutto(), q->BetragRabattiertBrutto(), "Rabattiert", 0);
    EXPECT_EQ(v->VorgangsTexte().EinleitungsText(2), q->VorgangsTexte().EinleitungsText(2));
    EXPECT_EQ(v->LieferbedingungsID(), 7);
    EXPECT_EQ(v->Bemerkungen(), q->Bemerkungen());
}

TEST_F(Documents, ConditionTextsOfTheKind)
{
    // Hex literals keep the stored rich text byte for byte.
    QString spalten, werte;
    for (int n = 1; n <= 10; ++n) {
        // The width of 2 with a leading zero gives TEXT_INVOICES_L01 to TEXT_INVOICES_L10. Columns
        // and values grow in the same loop and so stay in step.
        spalten += QStringLiteral(", TEXT_INVOICES_L%1").arg(n, 2, 10, QLatin1Char('0'));
        werte += QStringLiteral(", x'%1'").arg(QString::fromLatin1(rt(QStringLiteral("Rechnung %1").arg(n)).toHex()));
    }
    sql(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID%1) values (5%2)").arg(spalten, werte));
    sql(QStringLiteral("insert into SUP_DELIVERY_CONDITIONS (ID, TEXT_ORDERS_L03) values (8, x'%1')")
            .arg(QString::fromLatin1(rt(QStringLiteral("frei Haus")).toHex())));
    lists->ksdZahlungskonditionen.StandardZahlungsKonditionFuerRechnungen().szknID = 5;
    trans->commit();
    trans->start();

    auto v = vorgang(3);
    // With the ID 0 the default payment condition for invoices, entered above as 5, supplies the
    // texts. The document's own ID stays 0: the default is used but not written into it.
    v->setZahlungsArtID(0);
    ASSERT_EQ(v->ZahlungsKonditionsTexteHolen(3), 0);
    EXPECT_EQ(v->ZahlungsArtID(), 0);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(ferolt::richtext::toPlainText(v->ZahlungsArtTexte().Text(n)), QStringLiteral("Rechnung %1").arg(n));

    // The marker shows that a failed lookup leaves the texts alone. ID 99 has no row, and asking
    // for kind 6 gives 254 as well; after both calls "bleibt" must still be there.
    v->ZahlungsArtTexte().Text(1) = rt(QStringLiteral("bleibt"));
    v->setZahlungsArtID(99);
    EXPECT_EQ(v->ZahlungsKonditionsTexteHolen(3), 254);
    EXPECT_EQ(v->ZahlungsKonditionsTexteHolen(6), 254);
    EXPECT_EQ(ferolt::richtext::toPlainText(v->ZahlungsArtTexte().Text(1)), QStringLiteral("bleibt"));

    // Only L03 of the order texts was inserted, so slot 3 is filled and the NULL column behind
    // slot 1 reads as empty text.
    v->setLieferbedingungsID(8);
    ASSERT_EQ(v->LieferKonditionsTexteHolen(1), 0);
    EXPECT_EQ(ferolt::richtext::toPlainText(v->LieferbedingungsTexte().Text(3)), QStringLiteral("frei Haus"));
    EXPECT_TRUE(v->LieferbedingungsTexte().Text(1).isEmpty());
    // ID 0 gives 254 here, whereas the payment lookup above succeeded with 0 after a default had
    // been entered in the lists.
    v->setLieferbedingungsID(0);
    EXPECT_EQ(v->LieferKonditionsTexteHolen(1), 254);
}

// Replaces "{X}" by "ersetzt" and records what it was asked.
class FakeVariables : public DocumentTextVariables
{
public:
    void resetMissing() override { ++resets; }
    bool headValues(db::DataSet &, TVorgangsArt) override { return true; }
    bool positionValues(db::DataSet &, TVorgangsArt) override { return true; }
    std::optional<QByteArray> replace(const QByteArray &text, int language) override
    {
        // The language is noted before the text is examined, so calls that replace nothing are
        // listed too. The test relies on this to show that slot 9 is not even asked for.
        languages.append(language);
        QString plain = ferolt::richtext::toPlainText(text);
        // An empty optional means that the text has nothing to replace, which is the case for
        // "ohne Variable".
        if (!plain.contains(QStringLiteral("{X}")))
            return std::nullopt;
        return rt(plain.replace(QStringLiteral("{X}"), QStringLiteral("ersetzt")));
    }
    void showMissing(TVorgangsArt, const QString &number) override { shownFor = number; }
    int resets = 0;
    QList<int> languages;
    // The marker tells "not called" apart from a call with an empty document number.
    QString shownFor = QStringLiteral("<nie>");
};

TEST_F(Documents, TextVariablesAreReplacedInTheStoredTextsOnly)
{
    produkte(1, 399); // invoice and delivery-note positions need their products
    auto v = vorgang(3);
    v->VorgangsTexte().EinleitungsText(1) = rt(QStringLiteral("Hallo {X}"));
    v->VorgangsTexte().EinleitungsText(9) = rt(QStringLiteral("Slot neun {X}"));
    v->VorgangsTexte().SchlussText(2) = rt(QStringLiteral("ohne Variable"));
    v->setVorgangsNummer(QStringLiteral("R-1"));
    Position *p = v->neuePosition();
    p->setProduktID(3);
    p->ProduktBeschreibung().Sprache(8) = rt(QStringLiteral("Artikel {X}"));

    // Without a registered implementation nothing happens.
    EXPECT_EQ(v->TextvariablenErsetzenZuVorgangsArt(3), 255);
    auto fake = std::make_shared<FakeVariables>();
    // The previous implementation is kept and put back after the run. The test's own shared
    // pointer keeps the fake alive beyond that, so its records can still be read.
    const auto alt = setDocumentTextVariables(fake);
    EXPECT_EQ(v->TextvariablenErsetzenZuVorgangsArt(3), 255); // never saved
    // On a document without a stored row the implementation is not reached at all, not even its
    // reset.
    EXPECT_EQ(fake->resets, 0);

    const int id = v->VorgangSpeichern(true);
    // The result is 255 here as well, although texts are replaced, so the code alone does not show
    // whether anything was done. The checks below look at the columns and at what the fake
    // recorded.
    EXPECT_EQ(v->TextvariablenErsetzenZuVorgangsArt(3), 255);
    setDocumentTextVariables(alt);
    const auto text = [&](const QString &select) {
        return ferolt::richtext::toPlainText(wert(select).toByteArray());
    };
    const QString w = QStringLiteral(" from MOV_INVOICES where ID = %1").arg(id);
    // Slots 1 and 8 are replaced, but slot 9 keeps its "{X}" in the table.
    EXPECT_EQ(text(QStringLiteral("select LEADIN_TEXT_L01") + w), QStringLiteral("Hallo ersetzt"));
    EXPECT_EQ(text(QStringLiteral("select LEADIN_TEXT_L09") + w), QStringLiteral("Slot neun {X}"));
    EXPECT_EQ(text(QStringLiteral("select LEADOUT_TEXT_L02") + w), QStringLiteral("ohne Variable"));
    EXPECT_EQ(text(QStringLiteral("select PRODUCT_DESCRIPTION_L08 from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)),
              QStringLiteral("Artikel ersetzt"));
    EXPECT_FALSE(fake->languages.contains(9));
    EXPECT_EQ(fake->shownFor, QStringLiteral("R-1"));
    // The object's own texts are not reloaded.
    EXPECT_EQ(ferolt::richtext::toPlainText(v->VorgangsTexte().EinleitungsText(1)), QStringLiteral("Hallo {X}"));
}

} // namespace
