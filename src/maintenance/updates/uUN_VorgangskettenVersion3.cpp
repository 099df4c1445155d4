/*
 * Repairs, completes and converts the links between document positions, where a later position
 * stores the number and position ID of its source in plain columns. The table of kinds supplies
 * the table and column names, from which the SQL text is built, while values go in as parameters.
 * VerknuepfungenPruefen corrects links that point at another product, the two completing routines
 * fill missing ones, and VorgangskettenErzeugen reads the resulting link columns to hand chain IDs
 * from source to target. It therefore gives the fullest chains after the other three have run.
 * KurzbeschreibungenTextpositionenSetzen stands apart and touches texts only. All work goes
 * through the caller's transaction, which is neither committed nor rolled back here.
 */
#include "uUN_VorgangskettenVersion3.h"

#include "uFR_UpdatesVersion3DM.h"

#include "documents/model/DocumentDataSets.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"

#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QHash>
#include <QSet>
#include <map>
#include <memory>

namespace {

// What the routines use of a document kind with positions. The names are the program's own, never input.
struct Art
{
    // Doubles as the TVorgangsArt value: VorgangskettenErzeugen casts it straight to that type, so
    // the numbers must not be renumbered to close the gap between 4 and 7.
    int art;
    const char *plural;
    const char *tabelle;
    const char *dokument;
    // The same column name is used on both sides. ORDERNO is an order position's own number in the
    // orders table and the number of its source order in delivery and invoice positions.
    const char *nummer;
    const char *link; // the column naming a position of this kind in later positions
};

// Kinds 4 and 7 pass nothing on and have no link column. Code that builds SQL from the link must
// not be reached with them as the source.
const Art PositionsArten[] = {
    {0, "Angebote", "MOV_OFFERS_POSITIONS", "OFFERID", "OFFERNO", "OFFERPOSID"},
    {1, "Aufträge", "MOV_ORDERS_POSITIONS", "ORDERID", "ORDERNO", "ORDERPOSID"},
    {2, "Lieferscheine", "MOV_DELIVERIES_POSITIONS", "DELIVERYID", "DELIVERYNO", "DELIVERYPOSID"},
    {3, "Rechnungen", "MOV_INVOICES_POSITIONS", "INVOICEID", "INVOICENO", "INVOICEPOSID"},
    {4, "Gutschriften", "MOV_CREDITS_POSITIONS", "CREDITID", "CREDITNO", nullptr},
    {7, "Bestellungen", "MOV_PURCHASE_ORDERS_POSITIONS", "PURCHASE_ORDERID", "PURCHASE_ORDERNO", nullptr},
    {8, "Preisanfragen", "MOV_PRICE_INQUIRIES_POSITIONS", "PRICEINQUIRYID", "PRICEINQUIRYNO", "PRICEINQUIRYPOSID"},
};

// A number that is not in the table yields the first entry, the offers, and not an error. Callers
// must pass one of the listed numbers.
const Art &art(int k)
{
    for (const Art &a : PositionsArten)
        if (a.art == k)
            return a;
    return PositionsArten[0];
}

// The table's literals contain umlauts, so they are read as UTF-8 and not as Latin-1.
QString L(const char *s) { return QString::fromUtf8(s); }

// A statement prepared once and run with parameters.
class Anweisung
{
public:
    Anweisung(db::FbTransaction &t, const QString &sql) : m_q(t.connection(), &t)
    {
        m_q.sql() << sql;
        m_q.prepare();
    }
    // Returns the statement itself, so that parameters can be chained as in a[sql]("N", n)("P",
    // p). A parameter keeps its last value until it is set again, so each run has to set all of
    // them.
    Anweisung &operator()(const char *name, const QVariant &wert)
    {
        m_q.param(QLatin1String(name)).setValue(wert);
        return *this;
    }
    void ausfuehren() { m_q.execute(); }
    // Reads the whole result into memory and closes the cursor before returning. The same
    // statement can then run again with other values, and callers can update the table they have
    // just read while walking through the list.
    QList<QVariantList> zeilen()
    {
        QList<QVariantList> r;
        m_q.open();
        for (; !m_q.eof(); m_q.next()) {
            QVariantList z;
            for (int i = 0; i < m_q.fieldCount(); ++i)
                z << m_q.fieldByIndex(i).value();
            r << z;
        }
        m_q.close();
        return r;
    }

private:
    db::FbQuery m_q;
};

// The prepared statements of a pass, by their text.
class Anweisungen
{
public:
    explicit Anweisungen(db::FbTransaction &t) : m_t(t) {}
    // Prepares a statement on its first use and returns the same object for the same text
    // afterwards. The objects are held by pointer in a map, so a reference kept across a loop,
    // such as setzen or ketteSetzen, stays valid while further statements are added.
    Anweisung &operator[](const QString &sql)
    {
        auto &a = m_liste[sql];
        if (!a)
            a = std::make_unique<Anweisung>(m_t, sql);
        return *a;
    }

private:
    db::FbTransaction &m_t;
    std::map<QString, std::unique_ptr<Anweisung>> m_liste;
};

// Null and 0 both mean "no link" in the ID columns, and this folds them into one value to test.
int ganz(const QVariant &v) { return v.isNull() ? 0 : v.toInt(); }
// Null and the empty string both count as "no number".
bool leer(const QVariant &v) { return v.isNull() || v.toString().isEmpty(); }

// The SQL counterpart of leer, negated: %1 takes the column, and coalesce makes null count as
// empty. Code that needs "is empty" puts "not" in front.
const QString NichtLeer = QStringLiteral("char_length(coalesce(%1, '')) > 0");

// Source positions of number n matching a position in type, product, product number and brief text.
QString passendeQuellen(const Art &s)
{
    // "is not distinct from" treats two nulls as equal, so a position without a product number or
    // brief text still matches a source without one. With "=" such rows would never match.
    return QStringLiteral("select ID, %1 from %2 where %1 = :N and POSTYPE = :T and PRODUCTID = :P and PRODUCTNO is not "
                          "distinct from :PN and PRODUCT_BRIEF_DESCRIPTION_L01 is not distinct from :B order by ID")
        .arg(L(s.nummer), L(s.tabelle));
}

QList<QVariantList> quellenWie(Anweisungen &a, const Art &s, const QVariant &nummer, const QVariantList &pos, int ab)
{
    // The argument ab is the index in pos where POSTYPE stands. PRODUCTID, PRODUCTNO and the brief
    // text must follow it directly, in this order. VerknuepfungenPruefen passes 3 because ID,
    // number and link come first; VerknuepfungenJeVorgangErgaenzen passes 1 because only the ID
    // does.
    return a[passendeQuellen(s)]("N", nummer)("T", pos.value(ab))("P", pos.value(ab + 1))("PN", pos.value(ab + 2))(
               "B", pos.value(ab + 3))
        .zeilen();
}

// A target joins the chain from its nearest source: the program copied the older links along
// (an invoice position names its delivery, order and offer), and a chain records each passing-on
// once. The condition leaves out targets that also name an existing source between k and i.
QString naeherAmZiel(int k, int i)
{
    // For offers to invoices (k = 0, i = 3) both j = 1 and j = 2 apply, so an invoice position
    // naming an existing order or delivery position is left out. For offers to orders (0, 1), and
    // for the pairs (3, 4) and (8, 7), no j fits and the condition stays empty. The text relies on
    // the alias T of the surrounding select.
    QString bedingung;
    for (int j : {1, 2})
        if (k < j && j < i && i <= 3)
            bedingung += QStringLiteral(" and not exists (select 1 from %1 J where J.ID = T.%2)").arg(L(art(j).tabelle), L(art(j).link));
    return bedingung;
}

} // namespace

std::uint8_t VerknuepfungenPruefen(db::FbTransaction &t)
{
    // Pairs of source kind and target kind; the target's table holds the link column of the
    // source.
    static const std::pair<int, int> paare[] = {{0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {0, 1}, {8, 7}};
    for (const auto &[quelle, ziel] : paare) {
        const Art &s = art(quelle), &z = art(ziel);
        Anweisungen a(t);
        // Finds targets whose linked source has a different product. If the linked position does
        // not exist, the subselect gives null, the comparison is not true and the row is not
        // picked, so links to missing positions are left as they are. The column order ID, number,
        // link, POSTYPE onwards is what the indexes below rely on.
        const QList<QVariantList> ziele =
            a[QStringLiteral("select T.ID, T.%1, T.%2, T.POSTYPE, T.PRODUCTID, T.PRODUCTNO, T.PRODUCT_BRIEF_DESCRIPTION_L01 "
                             "from %3 T where T.ID > 0 and %4 and T.%2 > 0 and T.PRODUCTID <> (select S.PRODUCTID from %5 S "
                             "where S.ID = T.%2) order by T.ID")
                  .arg(L(s.nummer), L(s.link), L(z.tabelle), NichtLeer.arg(QStringLiteral("T.") + L(s.nummer)), L(s.tabelle))]
                .zeilen();
        if (ziele.isEmpty())
            continue;
        const QString schritt = QStringLiteral("%1 <-> %2").arg(L(s.plural), L(z.plural));
        FortschrittsAnzeigeLauf fortschritt(true, QStringLiteral("Integrität der verknüpften Vorgänge prüfen"), schritt,
                                            ziele.size());
        // Source positions that this pair has newly assigned so far. They decide what happens to a
        // later target that has no single match of its own.
        QSet<int> neuVergeben;
        Anweisung &setzen = a[QStringLiteral("update %1 set %2 = :L where ID = :ID").arg(L(z.tabelle), L(s.link))];
        for (int i = 0; i < ziele.size(); ++i) {
            const QVariantList &p = ziele[i];
            const QList<QVariantList> treffer = quellenWie(a, s, p[1], p, 3);
            // Only an unambiguous match moves the link. Say invoice position 12 wrongly names
            // delivery position 40 and only 41 fits: it gets 41. If invoice position 15 then names
            // 41 with another product and finds no single match, its link is cleared, because 41
            // now belongs to 12. Had 41 not been reassigned, 15 would keep its link.
            if (treffer.size() == 1) {
                // The number column needs no update, since the match was searched under the number
                // the position already carries.
                setzen("L", treffer[0][0])("ID", p[0]).ausfuehren();
                neuVergeben.insert(ganz(treffer[0][0]));
            } else if (neuVergeben.contains(ganz(p[2]))) {
                // No link is null: the key on the link column admits no position 0.
                setzen("L", QVariant())("ID", p[0]).ausfuehren();
            }
            FortschrittsAnzeigeAktualisieren(schritt, true, i + 1);
        }
    }
    return 0;
}

namespace {

// The completion pass over the positions of one kind; the position's values are read anew before
// each step, since the steps before may have changed them.
class Vervollstaendigung
{
public:
    // Keeps a reference to the kind, which must outlive the object; the entries of the static
    // table do.
    Vervollstaendigung(db::FbTransaction &t, const Art &ziel) : m_a(t), m_z(ziel) {}

    // Gives null both for a null column and for a missing row, so callers treat the two alike.
    QVariant wert(int id, const char *spalte)
    {
        const auto z = m_a[QStringLiteral("select %1 from %2 where ID = :ID").arg(L(spalte), L(m_z.tabelle))]("ID", id).zeilen();
        return z.isEmpty() ? QVariant() : z[0][0];
    }
    // Writes link and number in one update, so a row does not end up with the ID of one source and
    // the number of another. The table is a parameter because beidseitig also writes to the other
    // position.
    void setzen(const Art &tabelle, int id, const char *l, const QVariant &lw, const char *n, const QVariant &nw)
    {
        m_a[QStringLiteral("update %1 set %2 = :L, %3 = :N where ID = :ID").arg(L(tabelle.tabelle), L(l), L(n))]("L", lw)(
               "N", nw)("ID", id)
            .ausfuehren();
    }

    // The link to source kind s by number (ID 0) or by ID (number empty).
    void nummerOderID(int id, const Art &s)
    {
        // Exactly one of number and link must be present for a search to run. With both or
        // neither, the hit list stays empty and the position is left unchanged.
        const QVariant n = wert(id, s.nummer), l = wert(id, s.link), p = wert(id, "PRODUCTID");
        const double menge = wert(id, "AMOUNT").toDouble();
        // Two extra columns are selected for every kind, as null where there is nothing to check,
        // so that the result has the same five columns throughout.
        QString zusatz = QStringLiteral("null, null");
        if (s.art == 1)
            zusatz = QStringLiteral("DELIVERY_AMOUNT, DELIVERY_DATE");
        else if (s.art == 2)
            zusatz = QStringLiteral("ACCOUNTED_AMOUNT, null");
        // Fixes the layout read from f below: 0 is the ID, 1 the amount, 2 the source's number, 3
        // and 4 the extra columns.
        const QString kopf = QStringLiteral("select ID, AMOUNT, %1, %2 from %3 where ").arg(L(s.nummer), zusatz, L(s.tabelle));
        QList<QVariantList> treffer;
        if (!leer(n) && ganz(l) == 0)
            treffer = m_a[kopf + QStringLiteral("%1 = :N and PRODUCTID = :P").arg(L(s.nummer))]("N", n)("P", p).zeilen();
        else if (leer(n) && ganz(l) > 0)
            treffer = m_a[kopf + QStringLiteral("ID = :L and PRODUCTID = :P")]("L", l)("P", p).zeilen();
        // Several candidates are as useless as none, because nothing here could tell which one is
        // the source.
        if (treffer.size() != 1)
            return;
        // An order position is ruled out when its delivered amount is not 0 and it has a delivery
        // date; with the amount alone it still counts. For a delivery position the accounted
        // amount alone decides. Offers have null in both columns and always pass.
        const QVariantList &f = treffer[0];
        // An order position delivered in part, or a delivery position already invoiced, is no source.
        if (!f[3].isNull() && f[3].toDouble() != 0 && (s.art == 2 || !f[4].isNull()))
            return;
        // The source may not be larger than the target. An order position of 10 is not linked to
        // an invoice position of 4, while one of 4 is accepted for an invoice position of 10.
        if (f[1].toDouble() > menge)
            return;
        setzen(m_z, id, s.link, f[0], s.nummer, f[2]);
    }

    // The pair (l, n) copied between the position and the position f of kind fa, each way once.
    void beidseitig(int id, const Art &fa, int f, const char *l, const char *n)
    {
        // Reads from either table, unlike wert, which knows only the kind of this pass.
        auto lesen = [&](const Art &a, int i, const char *spalte) {
            const auto z = m_a[QStringLiteral("select %1 from %2 where ID = :ID").arg(L(spalte), L(a.tabelle))]("ID", i).zeilen();
            return z.isEmpty() ? QVariant() : z[0][0];
        };
        // All four values are read before anything is written, so both decisions below start from
        // the same state.
        QVariant cl = lesen(m_z, id, l), cn = lesen(m_z, id, n), fl = lesen(fa, f, l), fn = lesen(fa, f, n);
        // The position's own pair goes first: if it has a link and the other side lacks link or
        // number, the other side takes both values. Two complete pairs that differ meet neither
        // condition and stay as they are.
        if (ganz(cl) > 0 && (ganz(fl) == 0 || leer(fn))) {
            setzen(fa, f, l, cl, n, cn);
            // Keeps the local values in step with the row just written; otherwise the second check
            // would copy the old values of f back.
            fl = cl;
            fn = cn;
        }
        if (ganz(fl) > 0 && (ganz(cl) == 0 || leer(cn)))
            setzen(m_z, id, l, fl, n, fn);
    }

    // F of kind fa with the position's link ID and product.
    void ueberLink(int id, const Art &fa, const char *l, const char *n)
    {
        const int f = ganz(wert(id, fa.link));
        if (f <= 0)
            return;
        // The product is checked again because a link to a position of another product must not
        // spread its older links any further.
        const auto z = m_a[QStringLiteral("select ID from %1 where ID = :ID and PRODUCTID = :P").arg(L(fa.tabelle))]("ID", f)(
                               "P", wert(id, "PRODUCTID"))
                           .zeilen();
        if (!z.isEmpty())
            beidseitig(id, fa, f, l, n);
    }

    // Without a link to kind q: the first position of kind q with the position's number of kind nach.
    void ersteUeberNummer(int id, const Art &q, const Art &nach)
    {
        // Here q is the kind being searched and nach the kind whose number is used. With q =
        // deliveries and nach = orders, an invoice position that has an order number but no
        // delivery link takes a delivery position carrying that order number and the same product.
        // Unlike nummerOderID, several hits are accepted and the lowest ID wins.
        const QVariant n = wert(id, nach.nummer);
        if (ganz(wert(id, q.link)) != 0 || leer(n))
            return;
        const auto z = m_a[QStringLiteral("select ID, %1 from %2 where %3 = :N and PRODUCTID = :P order by ID")
                               .arg(L(q.nummer), L(q.tabelle), L(nach.nummer))]("N", n)("P", wert(id, "PRODUCTID"))
                           .zeilen();
        if (!z.isEmpty())
            setzen(m_z, id, q.link, z[0][0], q.nummer, z[0][1]);
    }

    QList<int> positionen()
    {
        // Only the IDs are collected up front. The values are fetched step by step, because
        // working on one position may also change others.
        QList<int> ids;
        for (const QVariantList &z :
             m_a[QStringLiteral("select ID from %1 where ID > 0 and PRODUCTID > 0 order by ID").arg(L(m_z.tabelle))].zeilen())
            ids << ganz(z[0]);
        return ids;
    }

private:
    // Lives as long as the pass, so each statement is prepared once and not again for every
    // position.
    Anweisungen m_a;
    const Art &m_z;
};

} // namespace

std::uint8_t VerknuepfungenVervollstaendigen(db::FbTransaction &t)
{
    const Art &angebot = art(0), &auftrag = art(1), &lieferung = art(2);
    {
        // Invoices come first, as they can name all three earlier kinds. ueberLink also writes
        // what they know back into delivery and order positions, so the later passes start with
        // more links filled in.
        Vervollstaendigung v(t, art(3));
        for (int c : v.positionen()) {
            // The direct links come first because the steps after them depend on them.
            v.nummerOderID(c, angebot);
            v.nummerOderID(c, auftrag);
            v.nummerOderID(c, lieferung);
            // Needs the delivery link that the line above may just have set. It can in turn supply
            // the order link that the next step follows to the offer, so swapping the two would
            // lose links.
            v.ueberLink(c, lieferung, "ORDERPOSID", "ORDERNO");
            v.ueberLink(c, auftrag, "OFFERPOSID", "OFFERNO");
            // The fallbacks by number run last, so that they fill only what the exact steps left
            // open. The order found here brings its number along, and the next line can use that
            // number to find the delivery.
            v.ersteUeberNummer(c, auftrag, angebot);
            v.ersteUeberNummer(c, lieferung, auftrag);
            v.ersteUeberNummer(c, lieferung, angebot);
        }
    }
    {
        // Deliveries follow the same scheme one stage shorter, and already see order links written
        // back from the invoices.
        Vervollstaendigung v(t, lieferung);
        for (int c : v.positionen()) {
            v.nummerOderID(c, angebot);
            v.nummerOderID(c, auftrag);
            v.ueberLink(c, auftrag, "OFFERPOSID", "OFFERNO");
            v.ersteUeberNummer(c, auftrag, angebot);
        }
    }
    // Orders have only the offer before them, so a single step is enough.
    Vervollstaendigung v(t, auftrag);
    for (int c : v.positionen())
        v.nummerOderID(c, angebot);
    return 0;
}

std::uint8_t VerknuepfungenJeVorgangErgaenzen(db::FbTransaction &t)
{
    // Here the target comes first and the source second, the reverse of the pairs in
    // VerknuepfungenPruefen.
    static const std::pair<int, int> paare[] = {{3, 2}, {3, 1}, {3, 0}, {2, 1}, {2, 0}, {1, 0}};
    // Nothing stays half-posted: an error takes back every change of the routine.
    try {
        // The inner handler takes back the work, and the outer one catches a failure in creating
        // the savepoint or in undoing it. In both cases the routine still returns 0, so a caller
        // cannot tell from the status whether anything was added.
        db::SavepointScope sicherung(&t, QStringLiteral("VERKNUEPFUNGEN_JE_VORGANG"));
        try {
            for (const auto &[ziel, quelle] : paare) {
                const Art &z = art(ziel), &s = art(quelle);
                Anweisungen a(t);
                // One row per document and source number, provided at least one of its positions
                // is already linked to that source.
                const QList<QVariantList> gruppen =
                    a[QStringLiteral("select %1, %2 from %3 where %4 and %5 > 0 and PRODUCTID > 0 group by %1, %2")
                          .arg(L(z.dokument), L(s.nummer), L(z.tabelle), NichtLeer.arg(L(s.nummer)), L(s.link))]
                        .zeilen();
                // Since each group is one pair of document and number, this counts in how many
                // target documents a source number occurs.
                QHash<QString, int> dokumente;
                for (const QVariantList &g : gruppen)
                    ++dokumente[g[1].toString()];
                for (const QVariantList &g : gruppen) {
                    // A source number is used only if it occurs in one target document. If order
                    // number A occurs in deliveries 7 and 9, its count is 2 and neither is
                    // completed, as the unlinked positions could belong to either.
                    if (dokumente.value(g[1].toString()) != 1)
                        continue;
                    // Positions with neither number nor link to this source kind. The list is read
                    // afresh for each group, so a position filled from a document's first source
                    // number is no longer offered to its second.
                    const QList<QVariantList> offen =
                        a[QStringLiteral("select ID, POSTYPE, PRODUCTID, PRODUCTNO, PRODUCT_BRIEF_DESCRIPTION_L01 from %1 "
                                         "where %2 = :D and PRODUCTID > 0 and not %3 and coalesce(%4, 0) = 0 order by ID")
                              .arg(L(z.tabelle), L(z.dokument), NichtLeer.arg(L(s.nummer)), L(s.link))]("D", g[0])
                            .zeilen();
                    for (const QVariantList &p : offen) {
                        const QList<QVariantList> treffer = quellenWie(a, s, g[1], p, 1);
                        if (treffer.size() == 1)
                            a[QStringLiteral("update %1 set %2 = :L, %3 = :N where ID = :ID")
                                  .arg(L(z.tabelle), L(s.link), L(s.nummer))]("L", treffer[0][0])("N", g[1])("ID", p[0])
                                .ausfuehren();
                    }
                }
            }
            // Reached only after all pairs have gone through; an exception before this point leads
            // to the undo below.
            sicherung.keep();
        } catch (const std::exception &) {
            sicherung.undo();
        }
    } catch (const std::exception &) {
    }
    return 0;
}

std::uint8_t VorgangskettenErzeugen(db::FbTransaction &t)
{
    // Price inquiries before purchase orders: a purchase-order position must not have its chain
    // yet when its price inquiry passes it on.
    static const int reihenfolge[] = {0, 1, 2, 3, 4, 8, 7};
    // The kinds a position can be passed on to. Kinds 4 and 7 give an empty list, so the loop that
    // uses the link column never runs for them. Each target stands later in reihenfolge than its
    // source, so its positions are read after they may have inherited a chain.
    auto ziele = [](int k) -> QList<int> {
        switch (k) {
        case 0: return {1, 2, 3};
        case 1: return {2, 3};
        case 2: return {3};
        case 3: return {4};
        case 8: return {7};
        default: return {};
        }
    };
    ferolt::documents::TVorgangskettenVerwaltung verwaltung(&t);
    ferolt::documents::TVorgangskettenPositionen liste;
    // Each chain-row insert and position update would work the whole chain's process information
    // out again through the triggers; noted instead, every position and document is worked out once.
    ferolt::documents::ProzessInfoAmEnde prozessInfo(&t);
    // Reports the failure to the user and still returns the invalid ID; the caller must check for
    // values below 1 and stop.
    auto neueKette = [&](int k, const QVariant &dokument, int position) {
        const std::int32_t id = verwaltung.ErzeugeNeueVorgangskette(TVorgangsArt(k), ganz(dokument), position);
        if (id < 1)
            MeldungFehler(QStringLiteral("Die Vorgangsketten-ID konnte nicht ermittelt werden!"));
        return id;
    };

    // The first pass creates chains and hands them on. The second looks only at positions that are
    // still without a chain and gives each its own, without creating chain rows.
    for (int durchgang = 1; durchgang <= 2; ++durchgang) {
        for (int k : reihenfolge) {
            const Art &q = art(k);
            Anweisungen a(t);
            // Read when the turn of this kind comes, so INSTANCECHAIN_ID already holds what
            // earlier kinds passed on. Example: offer position 5 has chain 100 and order position
            // 9 names it, so 9 gets 100. When the orders are read, 9 passes 100 on to its delivery
            // position instead of starting a new chain.
            const QList<QVariantList> positionen =
                a[QStringLiteral("select ID, POSTYPE, %1, INSTANCECHAIN_ID, PRODUCTID from %2 where ID > 0 %3 order by ID")
                      .arg(L(q.dokument), L(q.tabelle),
                           durchgang == 2 ? QStringLiteral("and coalesce(INSTANCECHAIN_ID, 0) = 0") : QString())]
                    .zeilen();
            if (positionen.isEmpty())
                continue;
            const QString schritt = QStringLiteral("Vorgangspositionen verarbeiten (%1)").arg(L(q.plural));
            FortschrittsAnzeigeLauf fortschritt(true, QStringLiteral("Vorgangsketten-Daten erzeugen (Schritt %1)").arg(durchgang),
                                                schritt, positionen.size());
            Anweisung &ketteSetzen = a[QStringLiteral("update %1 set INSTANCECHAIN_ID = :C where ID = :ID").arg(L(q.tabelle))];
            for (int n = 0; n < positionen.size(); ++n) {
                const QVariantList &p = positionen[n];
                int kette = ganz(p[3]);
                // Null and 0 both mean that no source has passed a chain on, so the position
                // starts its own.
                if (kette < 1) {
                    kette = neueKette(k, p[2], ganz(p[0]));
                    // Leaves before any of the collected rows is saved; the position updates made
                    // so far remain in the caller's transaction.
                    if (kette < 1)
                        return 255;
                    ketteSetzen("C", kette)("ID", p[0]).ausfuehren();
                }
                if (durchgang == 1)
                    for (int i : ziele(k)) {
                        const Art &z = art(i);
                        // Every target position of the link, not only the first: a position passed on
                        // to two positions has two chain rows.
                        const QList<QVariantList> ts =
                            a[QStringLiteral("select ID, %1, INSTANCECHAIN_ID, PRODUCTID, INPUTAMOUNT, AMOUNT from %2 T "
                                             "where %3 = :P %4 order by ID")
                                  .arg(L(z.dokument), L(z.tabelle), L(q.link), naeherAmZiel(k, i))]("P", p[0])
                                .zeilen();
                        for (const QVariantList &tz : ts) {
                            // A target that already has a chain keeps it, so it gets no second row
                            // from another source. A link to a different product does not continue
                            // the chain either.
                            if (ganz(tz[2]) >= 1 || ganz(tz[3]) != ganz(p[4]))
                                continue;
                            a[QStringLiteral("update %1 set INSTANCECHAIN_ID = :C where ID = :ID").arg(L(z.tabelle))](
                                 "C", kette)("ID", tz[0])
                                .ausfuehren();
                            ferolt::documents::TVorgangskettenPosition kp;
                            kp.VorgangskettenID = kette;
                            kp.QuellVorgangsArt = TVorgangsArt(k);
                            kp.QuellVorgangsID = ganz(p[2]);
                            kp.QuellPositionsID = ganz(p[0]);
                            kp.ZielVorgangsArt = TVorgangsArt(i);
                            kp.ZielVorgangsID = ganz(tz[1]);
                            kp.ZielPositionsID = ganz(tz[0]);
                            // A free-text position counts as one piece whatever its amount fields
                            // hold. For other positions the amounts come from the target, because
                            // a source can be passed on in several parts.
                            const bool freierText = ganz(p[1]) == 2;
                            kp.VerarbeiteteAnzahlEingegeben = freierText ? 1 : tz[4].toDouble();
                            kp.VerarbeiteteAnzahl = freierText ? 1 : tz[5].toDouble();
                            liste << kp;
                        }
                    }
                FortschrittsAnzeigeAktualisieren(schritt, true, n + 1);
            }
        }
    }
    // The rows are collected over all kinds and saved in one call; with nothing collected, the
    // status is 0 without a call.
    const auto r = liste.isEmpty() ? std::uint8_t(0) : std::uint8_t(verwaltung.VorgangskettenPositionenSpeichern(liste, true));
    // The deferred process information is completed only if the rows were saved; otherwise the
    // status alone goes back to the caller.
    if (r == 0)
        prozessInfo.beenden();
    return r;
}

std::uint8_t KurzbeschreibungenTextpositionenSetzen(db::FbTransaction &t)
{
    for (const Art &q : PositionsArten) {
        // Holds only the languages that have a text, each with its number, so that the update
        // leaves the others alone.
        struct Aenderung
        {
            QVariant id;
            QList<std::pair<int, QString>> texte;
        };
        // All changes of a kind are gathered first. The reading query ends with its block, so the
        // updates do not run against a table whose cursor is still open.
        QList<Aenderung> aenderungen;
        {
            QStringList spalten{QStringLiteral("ID")};
            // The column names need two digits: 1 becomes L01 and 10 stays L10. Since ID is column
            // 0, the language number is also the field index in the loop below.
            for (int i = 1; i <= 10; ++i)
                spalten << QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0'));
            db::FbQuery lesen(t.connection(), &t);
            lesen.sql() << QStringLiteral("select %1 from %2 where ID > 0 and POSTYPE = 2 order by ID")
                               .arg(spalten.join(QStringLiteral(", ")), L(q.tabelle));
            for (lesen.open(); !lesen.eof(); lesen.next()) {
                Aenderung a{lesen.fieldByIndex(0).value(), {}};
                for (int i = 1; i <= 10; ++i) {
                    const db::Field &f = lesen.fieldByIndex(i);
                    if (f.isNull())
                        continue;
                    const QString text = RvfFeldAlsText(&f);
                    if (text.isEmpty())
                        continue;
                    QString ohne;
                    // The variables are removed before shortening, so the 50 characters are spent
                    // on readable text and no placeholder is cut in half.
                    ferolt::products::ProduktTextvariablenEntfernen(text, ohne);
                    ohne = ohne.left(50);
                    // A description that consists only of variables leaves nothing, and the
                    // existing brief text is then kept.
                    if (!ohne.isEmpty())
                        a.texte << std::pair{i, ohne};
                }
                if (!a.texte.isEmpty())
                    aenderungen << a;
            }
        }
        for (const Aenderung &a : aenderungen) {
            QStringList zuweisungen;
            // Both placeholders take the same number, so language 3 gives
            // PRODUCT_BRIEF_DESCRIPTION_L03 = :B03. The parameter loop below must format the
            // number in the same way.
            for (const auto &[i, text] : a.texte)
                zuweisungen << QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L%1 = :B%1").arg(i, 2, 10, QLatin1Char('0'));
            // Built anew for each position, because the set of assigned columns depends on which
            // languages have text.
            db::FbQuery schreiben(t.connection(), &t);
            schreiben.sql() << QStringLiteral("update %1 set %2 where ID = :ID").arg(L(q.tabelle), zuweisungen.join(QStringLiteral(", ")));
            schreiben.prepare();
            for (const auto &[i, text] : a.texte)
                schreiben.param(QStringLiteral("B%1").arg(i, 2, 10, QLatin1Char('0'))).setString(text);
            schreiben.param(QStringLiteral("ID")).setValue(a.id);
            schreiben.execute();
        }
    }
    return 0;
}

TVersion3Konvertierungen Version3KonvertierungenDesProgramms()
{
    TVersion3Konvertierungen k;
    k.VerknuepfungenPruefen = VerknuepfungenPruefen;
    k.VerknuepfungenVervollstaendigen = VerknuepfungenVervollstaendigen;
    k.VerknuepfungenJeVorgangErgaenzen = VerknuepfungenJeVorgangErgaenzen;
    k.VorgangskettenErzeugen = VorgangskettenErzeugen;
    k.KurzbeschreibungenTextpositionenSetzen = KurzbeschreibungenTextpositionenSetzen;
    return k;
}
