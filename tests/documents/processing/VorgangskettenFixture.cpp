/*
 * Saves documents through the document classes and links them into chains, so that tests start
 * from data shaped as the program writes it. speichern returns a Beleg whose position and chain
 * lists run parallel to the lines given; weitergeben feeds those chains into a second document and
 * verbinden records the quantity passed on for each position. Everything runs in the test's
 * transaction and disappears with its rollback.
 */
#include "VorgangskettenFixture.h"

#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"
#include "platform/db/FbQuery.h"
#include "platform/richtext/RichTextFormat.h"

using namespace ferolt::documents;

void VorgangskettenTest::SetUp()
{
    ProcessingTest::SetUp();
    // The row for the current user 7 that the base fixture announces.
    ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, USERNAME, USERGROUPID, HIDDEN) values (7, 'Huber', 'huber', -3, 0)"));
    // Purchase orders and price requests have no ready number rule: the credit notes' one serves.
    for (int art : {11, 12})
        ausfuehren(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, "
                                  "CONTACTID, USERID, DEFAULT_RULE, PART1) select %1, 'Fortlaufend %2', 1, TEMPLATEID, %2, 0, 0, -1, 1 "
                                  "from SUP_NUMERATION_RULES where ASSIGNED_TO = 10 and DEFAULT_RULE = -1")
                       .arg(9000 + art)
                       .arg(art));
    // Product 1 can be bought and sold, product 2 neither, which gives tests one product of each
    // sort.
    ausfuehren(QStringLiteral("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = -1, IS_SALEPRODUCT = -1 where ID = 1"));
    ausfuehren(QStringLiteral("update BAS_PRODUCTS set IS_PURCHASEPRODUCT = 0, IS_SALEPRODUCT = 0 where ID = 2"));
}

// Unlike sql of the base class, this writes on the main connection inside the open transaction, so
// the other connection does not see the rows.
void VorgangskettenTest::ausfuehren(const QString &statement) { dm->IB_ConnectionMain.executeImmediate(statement, trans.get()); }

VorgangskettenTest::Beleg VorgangskettenTest::speichern(TVorgangsArt art, const QList<Zeile> &zeilen, const QList<int> &ketten,
                                                        const QString &name, int kontakt, QDate datum)
{
    auto v = VorgangsObjektErzeugen(art, trans.get());
    TVorgangsKontakt k;
    InitialisiereVorgangsKontakt(k);
    k.ID = kontakt;
    k.Nachname = name;
    v->setKontakt(k);
    v->setVorgangsDatum(QDateTime(datum, QTime(0, 0)));
    for (int i = 0; i < zeilen.size(); ++i) {
        TStandardVorgangsPosition &p = *v->svpHolePosition(v->NeuePositionAnhaengen());
        p.setPositionsTyp(zeilen[i].typ);
        p.setProduktID(zeilen[i].produkt);
        p.setMenge(zeilen[i].menge);
        p.PreisBerechnung().vpbMengeFuerPreisberechnung = zeilen[i].menge;
        p.setPositionsNummer(QString::number(i + 1));
        p.setPositionsNummerIntern(i + 1);
        p.ProduktBeschreibung().Sprache(1) = ferolt::richtext::fromPlainText(QStringLiteral("Teil %1").arg(i + 1));
        // The chain list may be shorter than the lines; positions beyond its end get no chain
        // here.
        if (i < ketten.size())
            p.setVorgangskettenID(ketten[i]);
    }
    Beleg b;
    b.art = art;
    EXPECT_EQ(v->VorgangSpeichern(true), 0);
    b.id = v->VorgangsID();
    b.nummer = v->VorgangsNummer();
    const DocumentKindTraits &t = *VorgangsArtTraits(art);
    db::FbQuery q(&dm->IB_ConnectionMain, trans.get());
    // The position IDs are read back after saving, in POSID order, so that pos[i] belongs to
    // zeilen[i].
    q.sql() << QStringLiteral("select ID from %1 where %2 = %3 order by POSID, ID").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(b.id);
    for (q.open(); !q.eof(); q.next())
        b.pos << q.fieldByIndex(0).asInteger();
    // With chains handed in, none are started: the positions already carry them, and the list is
    // returned as it came.
    if (!ketten.isEmpty()) {
        b.ketten = ketten;
        return b;
    }
    TVorgangskettenVerwaltung kv(trans.get());
    const QString tabelle = t.VorgangsPositionsTabelle;
    for (int pos : b.pos) {
        // A new chain needs the IDs of the saved document and position, so it can be made only
        // now; its ID is then written back to the position row.
        const int kette = kv.ErzeugeNeueVorgangskette(art, b.id, pos);
        ausfuehren(QStringLiteral("update %1 set INSTANCECHAIN_ID = %2 where ID = %3").arg(tabelle).arg(kette).arg(pos));
        b.ketten << kette;
    }
    return b;
}

// Line i continues chain i of the source, so mengen must not be longer than the source's
// positions. With two source positions and mengen {2}, the target gets one line of 2 on the first
// chain and the second position stays open. The lines are ordinary positions of product P.
VorgangskettenTest::Beleg VorgangskettenTest::weitergeben(const Beleg &quelle, TVorgangsArt art, const QList<double> &mengen,
                                                          const QString &name, int kontakt)
{
    QList<Zeile> zeilen;
    for (double m : mengen)
        zeilen << Zeile{ptNormal, m, P};
    const Beleg ziel = speichern(art, zeilen, quelle.ketten.mid(0, mengen.size()), name, kontakt);
    for (int i = 0; i < mengen.size(); ++i)
        verbinden(quelle, i, ziel, i, mengen[i]);
    return ziel;
}

void VorgangskettenTest::verbinden(const Beleg &quelle, int index, const Beleg &ziel, int zielIndex, double menge)
{
    TVorgangskettenPosition p;
    InitialisiereVorgangskettenPosition(p);
    // The chain comes from the source; source and target position are the two ends of the row.
    p.VorgangskettenID = quelle.ketten[index];
    p.QuellVorgangsArt = quelle.art;
    p.QuellVorgangsID = quelle.id;
    p.QuellPositionsID = quelle.pos[index];
    p.ZielVorgangsArt = ziel.art;
    p.ZielVorgangsID = ziel.id;
    p.ZielPositionsID = ziel.pos[zielIndex];
    // The processed amount and the amount entered are set alike, as if the user had typed just
    // this quantity.
    p.VerarbeiteteAnzahl = p.VerarbeiteteAnzahlEingegeben = menge;
    ASSERT_EQ(TVorgangskettenVerwaltung(trans.get()).VorgangskettenPositionenSpeichern({p}, false), 0);
}
