// The transfer of staged products: the product rows with their numbers, storage conditions,
// opening stock against the stock journal and the ten price slots, in the order the foreign
// keys need.

#include "uUN_Datenverarbeitung.h"
#include "uUN_Datenverarbeitung_Uebertragung_p.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "configuration/Konfiguration.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <algorithm>
#include <array>

using ferolt::documents::KaufmaennischRunden;

namespace {

// Gives the configured stock level check, or 0 when the global object, its configuration or the
// basic settings don't exist. The storage conditions use it for products that have a warning or
// minimum level.
std::int8_t bestandslevelPruefung()
{
    TGlobal *g = Global();
    const TGrundEinstellungen *e = g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
    return e ? e->geStandardvorgangBestandslevelPruefung : 0;
}

// Names as the target table has them. The staging table carries the same columns with STORC_ in
// front, so LagerbedingungenUebertragen builds both its select list and its name mapping from this
// one array.
const char *const LagerSpalten[] = {"STORAGE_AREA_ID", "MIN_STOCK_LEVEL", "MAX_STOCK_LEVEL", "WARN_LEVEL_INCOMING_GOODS",
                                    "WARN_LEVEL_OUTGOING_GOODS", "SALE_INSTANCE_LEVEL_CHECK", "ALLOW_NEGATIVE_STOCK"};

} // namespace

// Gives the ten staging columns of one price slot, purchase or sale, with nn from 1 to 5; any
// other number gives an empty list. Callers pick entries by position, so the order is fixed: 0 is
// the ID, 6 the quantity, 7 the net price, 8 the gross price and 9 the product number.
QStringList TVerarbeitungsVorgang::preisSlotSpalten(bool Einkauf, int nn)
{
    // Every row asks for every slot: the names are made once.
    static const std::array<QStringList, 10> namen = [] {
        // Purchase slots lie on the even indexes and sale slots on the odd ones, so k = 5 is sale
        // slot 3 with names such as SALEPRICE_NET_03. ProdukteUebertragen walks its own arrays of
        // ten with the same numbering; a change here has to be made there too.
        std::array<QStringList, 10> n;
        for (int k = 0; k < 10; ++k) {
            const bool einkauf = k % 2 == 0;
            const QString praefix = einkauf ? QStringLiteral("PURCHPRICE_") : QStringLiteral("SALEPRICE_");
            const QString nummer = QStringLiteral("_%1").arg(k / 2 + 1, 2, 10, QLatin1Char('0'));
            for (const char *t : {"ID", "PRICELISTID", "CONTACTID", "CONTACTNO", "CURRENCY", "CURRENCY_STR", "QUANTITY", "NET", "GROSS"})
                n[size_t(k)] << praefix + QString::fromLatin1(t) + nummer;
            // The product number comes last and has a prefix of its own, outside the pattern of
            // the nine others.
            n[size_t(k)] << (einkauf ? QStringLiteral("PURCHASECONDITION_PRODUCTNO") : QStringLiteral("SALECONDITION_PRODUCTNO")) + nummer;
        }
        return n;
    }();
    // Keeps the index below within 0 to 9: slot 1 purchase gives 0, slot 5 sale gives (5 - 1) * 2
    // + 1 = 9.
    if (nn < 1 || nn > 5)
        return {};
    return namen[size_t((nn - 1) * 2 + (Einkauf ? 0 : 1))];
}

// Draws a new storage condition ID for a stock-kept row, which is one with -1 in
// KEEP_STOCK_RECORD. It replaces whatever ID the row holds, so the caller must first make sure
// that STORC_ID is 0. The row is changed in memory alone; writing it back is the caller's task.
void TVerarbeitungsVorgang::LagerbedingungsIDVergeben(TImportZeile &z)
{
    if (z.Zahl(QStringLiteral("KEEP_STOCK_RECORD")) == -1)
        z.Setzen(QStringLiteral("STORC_ID"), naechsteID(QStringLiteral("BAS_PROD_STOR_COND_PRIMARYKEY")));
}

// Runs in two scripts. The first writes the products; the second holds storage conditions, stock
// and prices, which refer to products that must exist by then. Returns 0 on success, -2 when there
// is no data set for products, -3 when a statement can't be built, and otherwise the result of the
// step or script that failed.
qint8 TVerarbeitungsVorgang::ProdukteUebertragen()
{
    if (!DatenmengeZuImportDatenArt(idaProdukte))
        return -2;
    // The state shared by the passes is emptied first, so slots, open assignments and flags of an
    // earlier run don't reach this one.
    TUebertragung &u = uebertragung();
    m_aktualisiertePreisIDs.clear();
    u.offeneZuordnungen.clear();
    u.produkteOhneAufraeumen = false;
    for (auto &zeilen : u.slotZeilen)
        zeilen.clear();
    std::fill(std::begin(u.slotBenutzt), std::end(u.slotBenutzt), false);
    u.preiseVergessen();
    preiseLesen();
    produkteLesen();

    vervIB_Script.Leeren();
    u.zielLaden(*this, QStringLiteral("BAS_PRODUCTS"));
    QHash<qint32, int> mwstCodes;
    QSet<qint32> produkte, mwst;
    QList<qint32> mwstKandidaten;
    // The codes the statements write from the staged rows; a row that writes none (or the
    // column's default) leaves its code to be read back.
    QHash<qint32, int> geschriebeneCodes;
    bool codesNachlesen = false;
    const bool mwstEingelesen = IstFeldEingelesen(idaProdukte, QStringLiteral("VATCODE"));
    {
        // The stored VAT codes have to be read before the script runs, since they are later
        // compared with the codes the products end with.
        db::FbCursor b(m_transaktion->connection(), m_transaktion);
        b.sql() << QStringLiteral("select ID, VATCODE from BAS_PRODUCTS where ID > 0");
        b.open();
        for (; !b.eof(); b.next())
            mwstCodes.insert(b.fieldByIndex(0).asInteger(), b.fieldByIndex(1).asInteger());
    }
    // The price slots any staged row fills: only their columns are read (a staged row has two
    // hundred columns, and reading them all cost more than writing the products).
    bool slotGefuellt[10] = {};
    {
        QStringList teile;
        for (int k = 0; k < 10; ++k) {
            const QStringList slot = preisSlotSpalten(k % 2 == 0, k / 2 + 1);
            // One aggregate row answers for all slots: column k is 1 when at least one staged row
            // has a price ID other than 0 or a net or gross price above 0 there. A null price
            // makes its comparison unknown, and iif then yields 0 unless another condition is
            // true.
            teile << QStringLiteral("max(iif((coalesce(%1, 0) <> 0) or (%2 > 0) or (%3 > 0), 1, 0))").arg(slot.at(0), slot.at(7), slot.at(8));
        }
        db::FbCursor g(m_transaktion->connection(), m_transaktion);
        g.sql() << QStringLiteral("select ") + teile.join(QStringLiteral(", ")) << QStringLiteral("from SYS_IMPORT_PRODUCTS where ID > 0");
        g.open();
        for (int k = 0; k < 10; ++k)
            slotGefuellt[k] = !g.eof() && g.fieldByIndex(k).asInteger() == 1;
    }
    // The columns the walk itself asks for by name. They are always selected, whether or not
    // BAS_PRODUCTS has a column of that name.
    QStringList auswahl{QStringLiteral("ID"), QStringLiteral("IMPORT_MODE"), QStringLiteral("PRODUCTID"), QStringLiteral("VATCODE"),
                        QStringLiteral("QUANTITY_SCALE"), QStringLiteral("KEEP_STOCK_RECORD"), QStringLiteral("STORC_ID")};
    for (int k = 0; k < 10; ++k)
        if (slotGefuellt[k])
            auswahl << preisSlotSpalten(k % 2 == 0, k / 2 + 1);
    {
        // The product's columns the staging table has.
        db::FbCursor alle(m_transaktion->connection(), m_transaktion);
        // Prepared but not opened: the column list is all that is needed, and no row is fetched.
        // The contains test below keeps a column already chosen from being selected twice.
        alle.sql() << QStringLiteral("select * from SYS_IMPORT_PRODUCTS");
        alle.prepare();
        for (const QString &spalte : u.ziel.Spalten())
            if (alle.fieldIndex(spalte) >= 0 && !auswahl.contains(spalte))
                auswahl << spalte;
    }
    bool mitLager = false;
    db::FbQuery loeschen(m_transaktion->connection(), m_transaktion);
    loeschen.sql() << QStringLiteral("delete from BAS_PRODUCT_STORAGE_CONDITIONS where PRODUCTID = :PRODUCTID");
    db::FbQuery lagerID(m_transaktion->connection(), m_transaktion);
    lagerID.sql() << QStringLiteral("update SYS_IMPORT_PRODUCTS set STORC_ID = :STORC_ID where ID = :ZEILEN_ID");
    {
        // One walk over the staged rows: each is prepared (its filled price slots, kept for their
        // passes; its storage condition's ID, written back alone) and then gets its statement.
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select ") + auswahl.join(QStringLiteral(", ")) << QStringLiteral("from SYS_IMPORT_PRODUCTS where ID > 0 order by ID");
        q.open();
        // Bound once to the open cursor, not looked up by name for each row. The bound fields
        // belong to q and so must not be used beyond this block.
        std::vector<TSlotFelder> slotFelder;
        for (int k = 0; k < 10; ++k)
            if (slotGefuellt[k])
                slotFelder.push_back(TSlotFelder::Binden(q, k % 2 == 0, k / 2 + 1, preisSlotSpalten(k % 2 == 0, k / 2 + 1)));
        // The texts the clean-ups trim; a text of theirs the walk does not read counts as untrimmed.
        std::vector<const db::Field *> texte;
        for (const char *c : ProduktTexteZumTrimmen)
            texte.push_back(q.findField(QString::fromLatin1(c)));
        // Holds for the whole run and only ever turns true: a single row that needs the clean-ups
        // is enough. Its opposite goes into the shared state after the walk.
        bool aufraeumen = false;
        for (; !q.eof(); q.next()) {
            // A rejected row is left before anything is done for it: no price slot is kept, no
            // storage ID is drawn and no statement is built.
            const TImportModus m = IntZuImportModus(q.field(QStringLiteral("IMPORT_MODE")).asInteger());
            if (m == imVerwerfen)
                continue;
            // As the clean-ups' select decides it: a product written in another mode than new or
            // complete, or with a blank at an end of a text (as trim removes them), is trimmed.
            if (!aufraeumen && q.field(QStringLiteral("PRODUCTID")).asInteger() > 0) {
                const int roh = q.field(QStringLiteral("IMPORT_MODE")).asInteger();
                aufraeumen = roh != 1 && roh != 2;
                for (const db::Field *f : texte) {
                    if (aufraeumen)
                        break;
                    if (!f) {
                        aufraeumen = true;
                    } else if (!f->isNull()) {
                        const QString t = f->asString();
                        aufraeumen = !t.isEmpty() && (t.front() == QLatin1Char(' ') || t.back() == QLatin1Char(' '));
                    }
                }
            }
            // Looks at the staged ID before the lines below may set it to 0, so a product that
            // loses its storage conditions in this walk still counts. IDs drawn in the walk are
            // added further down.
            aufraeumen = aufraeumen || q.field(QStringLiteral("STORC_ID")).asInteger() > 0;
            for (const TSlotFelder &f : slotFelder)
                preisSlotVorbereiten(f);
            // A small row of two columns stands in for the staged one, because
            // LagerbedingungsIDVergeben works on a TImportZeile and Geaendert then tells whether
            // an update is needed.
            TImportZeile lager;
            for (const QString &c : {QStringLiteral("KEEP_STOCK_RECORD"), QStringLiteral("STORC_ID")})
                lager.Einfuegen(c, q.field(c).value());
            // Three cases. An ID with KEEP_STOCK_RECORD 0 is dropped, but only in a complete
            // update; in other modes the row keeps it. A row without an ID gets one if it is
            // stock-kept. A row with an ID that is still stock-kept stays as it is.
            if (lager.Zahl(QStringLiteral("STORC_ID")) != 0 && lager.Zahl(QStringLiteral("KEEP_STOCK_RECORD")) == 0
                && m == imAktualisierenKomplett) {
                // No longer stock-kept: its storage conditions go at once, inside the kind's savepoint.
                lager.Setzen(QStringLiteral("STORC_ID"), 0);
                loeschen.param(QStringLiteral("PRODUCTID")).setInteger(q.field(QStringLiteral("PRODUCTID")).asInteger());
                loeschen.execute();
            } else if (lager.Zahl(QStringLiteral("STORC_ID")) == 0) {
                LagerbedingungsIDVergeben(lager);
            }
            if (!lager.Geaendert.isEmpty()) {
                lagerID.param(QStringLiteral("STORC_ID")).setValue(lager.Wert(QStringLiteral("STORC_ID")));
                lagerID.param(QStringLiteral("ZEILEN_ID")).setValue(q.field(QStringLiteral("ID")).value());
                lagerID.execute();
            }
            // Asks lager and not q: the cursor's row was fetched before the update above, so q
            // still shows the old ID.
            mitLager = mitLager || lager.Zahl(QStringLiteral("STORC_ID")) > 0;
            aufraeumen = aufraeumen || lager.Zahl(QStringLiteral("STORC_ID")) > 0;

            // Such a row gets no product statement, though its price slots and storage ID have
            // been handled above. Its VAT code is therefore taken from the stored product.
            if (m == imKeineAngabe) {
                codesNachlesen = true;
                continue;
            }
            const qint32 id = q.field(QStringLiteral("PRODUCTID")).asInteger();
            // The staged code counts as written only if it isn't null and, in the mode that
            // updates just the fields read in, VATCODE was among them. When a product occurs
            // twice, the later staged code replaces the earlier one.
            if (const db::Field &code = q.field(QStringLiteral("VATCODE"));
                !code.isNull() && (m != imAktualisierenNurEingeleseneFelder || mwstEingelesen))
                geschriebeneCodes.insert(id, code.asInteger());
            else
                codesNachlesen = true;
            if (!u.ziel.AnweisungBauen(m, id, q, {}, [&](const QString &s) { return IstFeldEingelesen(idaProdukte, s); }, vervIB_Script))
                return -3;
            // Each ID once; the sets keep the test linear for large files.
            if (!produkte.contains(id)) {
                produkte.insert(id);
                u.produktIDs << id;
            }
            // Only products that were stored before and are not written as new can change their
            // VAT code. They are candidates for now; the comparison has to wait until the final
            // codes are known.
            if (m != imNeuEintragen && mwstCodes.contains(id) && !mwst.contains(id)) {
                mwst.insert(id);
                mwstKandidaten << id;
            }
        }
        u.produkteOhneAufraeumen = !aufraeumen;
    }
    vervFortschrittsanzeigeZusatz = QStringLiteral("Produkte");
    // Without a product statement the method ends here with the result of the empty script, and
    // none of the steps below runs.
    if (vervIB_Script.Anzahl() == 0)
        return ImportSkriptAusfuehren();
    if (const qint8 r = ImportSkriptAusfuehren(); r != 0)
        return r;
    NummernEintragen(idaProdukte);
    // The VAT code each product ends with: a row without one keeps the stored code or gets the
    // column's default, read back from the database; the staged value decides neither the VAT
    // list nor the rate of the slot prices.
    for (auto it = geschriebeneCodes.cbegin(); it != geschriebeneCodes.cend(); ++it)
        u.produktDaten[it.key()].first = it.value();
    // Read after the script, so that the database shows kept codes and column defaults. A product
    // already known keeps its quantity scale and has just its code replaced; an unknown one is
    // entered with both values.
    if (codesNachlesen) {
        db::FbCursor b(m_transaktion->connection(), m_transaktion);
        b.sql() << QStringLiteral("select P.ID, P.VATCODE, P.QUANTITY_SCALE from SYS_IMPORT_PRODUCTS S")
                << QStringLiteral("join BAS_PRODUCTS P on P.ID = S.PRODUCTID where S.ID > 0");
        b.open();
        for (; !b.eof(); b.next()) {
            const qint32 id = b.fieldByIndex(0).asInteger();
            auto it = u.produktDaten.find(id);
            if (it == u.produktDaten.end())
                u.produktDaten.insert(id, {b.fieldByIndex(1).asInteger(), b.fieldByIndex(2).asInteger()});
            else
                it->first = b.fieldByIndex(1).asInteger();
        }
    }
    // A product stored with code 1 that ends with 2 goes on the list; one that ends with 1 again
    // does not.
    for (const qint32 id : std::as_const(mwstKandidaten))
        if (mwstCodes.value(id) != u.produktDaten.value(id).first)
            u.mwstProdukte << id;
    // The assignments of slots of new products, now that the products exist.
    for (const TOffeneZuordnung &z : std::as_const(u.offeneZuordnungen)) {
        qint32 waehrung = z.Waehrung;
        ProduktKontaktZuordnungSicherstellen(z.Produkt, z.Kontakt, z.KontaktTyp, waehrung, z.Nummer);
    }

    // The product statements have been run. The script starts empty again and collects storage
    // conditions, stock and prices for a single run at the end.
    vervIB_Script.Leeren();
    // Storage conditions and stock only where a row has a storage condition.
    if (mitLager) {
        UebertragungsStufeZeigen(QStringLiteral("Anzulegende Produkt-Lagerort-Zuordnungen ermitteln..."), 2);
        UebertragungsStufeWeiter(1);
        if (const qint8 r = LagerbedingungenUebertragen(true); r != 0)
            return r;
        UebertragungsStufeWeiter(2);
        if (ProdukteMitBestandVorhanden()) {
            UebertragungsStufeZeigen(QStringLiteral("Anzulegende Warenbestände ermitteln..."), 2);
            UebertragungsStufeWeiter(1);
            if (const qint8 r = WarenbestaendeUebertragen(true); r != 0)
                return r;
            UebertragungsStufeWeiter(2);
        }
    }
    UebertragungsStufeZeigen(QStringLiteral("Anzulegende Preise ermitteln..."), 10);
    u.preiszeilen.clear();
    u.nachkommastellenEntscheidung = 0;
    // From here the shared target describes the price table. The storage and stock steps above
    // load targets of their own and leave this one alone.
    u.zielLaden(*this, QStringLiteral("BAS_PRODUCTS_PRICES"));
    preiseLesen();
    // Odd i are purchase slots and even i sale slots: i = 6 is sale slot 3, with its flag at index
    // 5, as in the numbering of preisSlotSpalten.
    for (int i = 1; i <= 10; ++i) {
        if (u.slotBenutzt[i - 1])
            if (const qint8 r = preiseSchreiben(i % 2 == 1 ? idaEKPreise : idaVKPreise, (i + 1) / 2); r != 0)
                return r;
        UebertragungsStufeWeiter(i);
    }
    if (vervIB_Script.Anzahl() == 0)
        return 0;
    return ImportSkriptAusfuehren();
}

// Adds one statement to the script for each staged row with a storage condition ID and runs
// nothing itself; that is left to the caller. Works only from product data: false gives -1. A
// statement that can't be built gives -3.
qint8 TVerarbeitungsVorgang::LagerbedingungenUebertragen(bool AusProduktdaten)
{
    if (!AusProduktdaten)
        return -1;
    TUebertragung &u = uebertragung();
    // The existing rows of the next target, kept beside the script being built.
    TZiel ziel;
    ziel.Laden(QStringLiteral("BAS_PRODUCT_STORAGE_CONDITIONS"));
    // Read after the product walk, so conditions deleted there are no longer among the existing
    // IDs.
    QSet<qint32> vorhanden;
    {
        db::FbCursor b(m_transaktion->connection(), m_transaktion);
        b.sql() << QStringLiteral("select ID from BAS_PRODUCT_STORAGE_CONDITIONS where ID > 0");
        b.open();
        for (; !b.eof(); b.next())
            vorhanden.insert(b.fieldByIndex(0).asInteger());
    }
    QStringList auswahl{QStringLiteral("ID"), QStringLiteral("IMPORT_MODE"), QStringLiteral("STORC_ID"), QStringLiteral("PRODUCTID")};
    QHash<QString, QString> aliase;
    for (const char *s : LagerSpalten) {
        // The alias gives each column its target name, under which the level check below reads it.
        // Whether a field was read in is recorded under the staging name, so aliase leads back:
        // MIN_STOCK_LEVEL becomes STORC_MIN_STOCK_LEVEL, and names without an entry stay as they
        // are.
        auswahl << QStringLiteral("STORC_%1 as %1").arg(QString::fromLatin1(s));
        aliase.insert(QString::fromLatin1(s), QStringLiteral("STORC_") + QString::fromLatin1(s));
    }
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("select ") + auswahl.join(QStringLiteral(", ")) << QStringLiteral("from SYS_IMPORT_PRODUCTS where ID > 0 order by ID");
    q.open();
    const std::int8_t konfiguriert = bestandslevelPruefung();
    for (; !q.eof(); q.next()) {
        const qint32 id = q.field(QStringLiteral("STORC_ID")).asInteger();
        const qint32 modus = q.field(QStringLiteral("IMPORT_MODE")).asInteger();
        if (id <= 0 || IntZuImportModus(modus) == imVerwerfen)
            continue;
        // Decided for the storage condition and not for the product: a product being updated may
        // carry an ID drawn in this very run, which is not yet in vorhanden.
        const TImportModus m = TZiel::ArtNachReferenz(vorhanden, id, modus);
        const auto eingelesen = [&](const QString &s) { return IstFeldEingelesen(idaProdukte, aliase.value(s, s)); };
        // Computes the level check and leaves all other columns to the staged values.
        const auto sonder = [&](const QString &spalte) -> TSonderwert {
            if (spalte != QLatin1String("SALE_INSTANCE_LEVEL_CHECK"))
                return {};
            // Null counts as 0.
            const double ausgang = q.field(QStringLiteral("WARN_LEVEL_OUTGOING_GOODS")).isNull()
                                       ? 0 : q.field(QStringLiteral("WARN_LEVEL_OUTGOING_GOODS")).asDouble();
            const double minimum = q.field(QStringLiteral("MIN_STOCK_LEVEL")).isNull() ? 0 : q.field(QStringLiteral("MIN_STOCK_LEVEL")).asDouble();
            // With both levels at 0 or below the check is -1; if either is above 0, say an
            // outgoing warning level of 5, the configured value applies. The last entry is true
            // when one of the two source fields was read in, since the result depends on them.
            return {TSonderwert::Wert, ausgang <= 0 && minimum <= 0 ? -1 : int(konfiguriert),
                    eingelesen(QStringLiteral("WARN_LEVEL_OUTGOING_GOODS")) || eingelesen(QStringLiteral("MIN_STOCK_LEVEL"))};
        };
        if (!ziel.AnweisungBauen(m, id, q, sonder, eingelesen, vervIB_Script))
            return -3;
    }
    Q_UNUSED(u);
    return 0;
}

// Brings the stock to the staged amount by journal records and not by overwriting a total: each
// record books the difference between the staged amount and the journal's present sum. It only
// fills the script, which the caller runs. Returns -1 for false and -3 when a statement can't be
// built.
qint8 TVerarbeitungsVorgang::WarenbestaendeUebertragen(bool AusProduktdaten)
{
    if (!AusProduktdaten)
        return -1;
    TUebertragung &u = uebertragung();
    TZiel ziel;
    ziel.Laden(QStringLiteral("MOV_STOCK_RECORDS"));
    QHash<qint32, double> bestand;
    {
        db::FbCursor b(m_transaktion->connection(), m_transaktion);
        b.sql() << QStringLiteral("select PRODUCTID, TOTAL_INSTOCK from VIE_PRODUCTS_STOCKINFO_INSTOCK");
        b.open();
        for (; !b.eof(); b.next())
            bestand.insert(b.fieldByIndex(0).asInteger(), b.fieldByIndex(1).asDouble());
    }
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    const int mengenStellen = ge ? ge->NachkommaStellenMengen : 2;
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    // Rows with an amount of 0 or null are not selected, so they book nothing, even where the
    // journal shows stock.
    q.sql() << QStringLiteral("select ID, IMPORT_MODE, STORC_ID, PRODUCTID, STOCK_AMOUNT from SYS_IMPORT_PRODUCTS")
            << QStringLiteral("where (ID > 0) and (STORC_ID > 0) and (STOCK_AMOUNT > 0) order by ID");
    q.open();
    for (; !q.eof(); q.next()) {
        if (IntZuImportModus(q.field(QStringLiteral("IMPORT_MODE")).asInteger()) == imVerwerfen)
            continue;
        const qint32 produkt = q.field(QStringLiteral("PRODUCTID")).asInteger();
        const double menge = q.field(QStringLiteral("STOCK_AMOUNT")).asDouble();
        // Without stock in the journal the whole staged amount is booked, unrounded. A product
        // missing from the view counts as 0.
        double buchung = menge;
        if (const double ist = bestand.value(produkt, 0); ist != 0) {
            // The journal's sum carries binary noise (0.1 + 0.2 is not 0.3): the difference
            // counts in the amounts' decimals, and one that rounds to 0 books nothing.
            buchung = KaufmaennischRunden(-mengenStellen, menge - ist);
            if (buchung == 0)
                continue;
        }
        // Supplies the value for every column it is asked about; those not named here become null.
        // AMOUNT is the signed difference and RESULTING_AMOUNT the staged total, so 10 against
        // 12.5 gives -2.5 and 10, with record type 8 because the booking is negative.
        const auto sonder = [&](const QString &spalte) -> TSonderwert {
            if (spalte == QLatin1String("PRODUCTID"))
                return {TSonderwert::Wert, produkt, false};
            // The start time of the transfer, so all records of one run carry the same date.
            if (spalte == QLatin1String("RECORD_DATE"))
                return {TSonderwert::Wert, u.startZeit, false};
            if (spalte == QLatin1String("RECORD_TYPE"))
                return {TSonderwert::Wert, buchung > 0 ? 7 : 8, false};
            if (spalte == QLatin1String("STORAGE_AREA_ID_SOURCE") || spalte == QLatin1String("STORAGE_AREA_ID_TARGET"))
                return {TSonderwert::Wert, 1, false};
            if (spalte == QLatin1String("INSTANCE_TYPE") || spalte == QLatin1String("STOCK_RELEVANT"))
                return {TSonderwert::Wert, -1, false};
            if (spalte == QLatin1String("AMOUNT"))
                return {TSonderwert::Wert, buchung, false};
            if (spalte == QLatin1String("RESULTING_AMOUNT"))
                return {TSonderwert::Wert, menge, false};
            return {TSonderwert::Wert, QVariant(), false};
        };
        // Drawn only after the rounding test, so a row that books nothing uses up no number.
        const qint32 id = qint32(naechsteID(QStringLiteral("MOV_STOCK_RECORDS_PRIMARYKEY")));
        if (!ziel.AnweisungBauen(imNeuEintragen, id, q, sonder, {}, vervIB_Script))
            return -3;
    }
    return 0;
}
