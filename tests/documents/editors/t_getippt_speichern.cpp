// A typed document saved: what the save stores, numbers and deletes, pages made late, and a kept
// frame bound to the next document.

#include "GetipptFixture.h"

#include "documents/editors/DocumentEditorPages.h"
#include "02_Bewegungsdaten/03_Lieferscheine/DeliveryNoteParts.h"
#include "reporting/documents/uFR_VorgangsdruckVorgang01.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Systemvorlagen.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "reporting/uFO_ReportingDM.h"

#include <QLineEdit>

namespace {

// A stored document opened through its kind's editor with the editor's own transaction, the
// first row's amount typed, "Speichern" clicked; what is committed once the editor returns.
class GetipptGespeichert : public Getippt
{
protected:
    // One document kind as the tests below drive it. bearbeiten is the kind's entry that runs the
    // modal editor, and art picks the table and column names through VorgangsArtTraits.
    struct Art
    {
        int art;
        std::function<int(db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &, bool,
                          const ferolt::documents::TErstellteVorgangsListe &)>
            bearbeiten;
        // The set part of an update that bearbeitbaresDokument puts into its statement. Empty
        // means that the kind's document is taken as it is, with no update.
        QString freigeben; // locked by its output, cancelled: made editable first
    };
    // Registers the parts of the four kinds before it names their entries, so a test that opens
    // one of these editors can call it for that effect alone and ignore the list. The
    // registrations run again at every call.
    static std::vector<Art> arten()
    {
        ferolt::offers::registerOfferParts();
        ferolt::invoices::registerInvoiceParts();
        ferolt::purchaseorders::registerPurchaseOrderParts();
        ferolt::creditnotes::registerCreditNoteParts();
        return {{0, ferolt::offers::AngebotBearbeiten, {}},
                {3, ferolt::invoices::RechnungBearbeiten, QStringLiteral("LOCKED = 0, CANCELLED = 0")},
                {4, ferolt::creditnotes::GutschriftBearbeiten, QStringLiteral("LOCKED = 0")},
                {7, ferolt::purchaseorders::BestellungBearbeiten, QStringLiteral("LOCKED = 0, CANCELLED = 0")}};
    }
    // What another workstation sees now.
    QVariant festerWert(const QString &select) { return wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, select); }
    // The kind's first document with positions, made editable (0: none).
    int bearbeitbaresDokument(const Art &a)
    {
        // Takes the lowest document ID in the positions table, so repeated calls give the same
        // document as long as it keeps a row. Tests rely on this when they call it again just to
        // make the document editable. Without any row the value is null and turns into 0, and no
        // update is made.
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = festerWert(QStringLiteral("select first 1 %1 from %2 order by %1").arg(t.VorgangsIDFeldname, t.VorgangsPositionsTabelle)).toInt();
        if (id > 0 && !a.freigeben.isEmpty())
            ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
        return id;
    }
    // The stored rows of one position type of the document, as another workstation reads them.
    int zeilenDerArt(const Art &a, int id, int typ)
    {
        // The count is taken in a transaction of its own, so rows that an open editor has written
        // but not committed are not in it.
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        return festerWert(QStringLiteral("select count(*) from %1 where %2 = %3 and POSTYPE = %4")
                              .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                              .arg(id)
                              .arg(typ))
            .toInt();
    }
    // The stored amount of the document's first row, as another workstation reads it.
    double ersteMenge(const Art &a, int id)
    {
        // The row with the lowest POSID is what the tests take as grid row 0, where speichern
        // types its amount, so this is the value to compare after a save. With no row the result
        // is 0.
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        return festerWert(QStringLiteral("select AMOUNT from %1 where ID = (select first 1 ID from %1 where %2 = %3 order by POSID)")
                              .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                              .arg(id))
            .toDouble();
    }
    // Runs one statement in a transaction that is committed before the method returns. Despite the
    // name it also carries updates and deletes: an editor opened afterwards reads with another
    // transaction and would not see them uncommitted.
    void ddl(const QString &s)
    {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        firma->dm->IB_ConnectionMain.executeImmediate(s, &t);
        t.commit();
    }
    // Counts the transactions that end having changed rows, committed or rolled back: each is a
    // forced write of the database, what a person waits for at the opening and the save.
    void schreibendeEndenZaehlen()
    {
        // A generator lies outside transaction control, and its steps survive a rollback. That
        // lets the rollback trigger count as well, which a row written in the ending transaction
        // could not do.
        ddl(QStringLiteral("create generator G_SCHREIBENDE_ENDEN"));
        // Makes T_SCHREIBEND_commit and T_SCHREIBEND_rollback. Both look up the ending transaction
        // in the monitoring tables and move the generator by 1 when its inserts, updates and
        // deletes add up to more than 0, so a transaction that merely read leaves the count alone.
        for (const char *art : {"commit", "rollback"})
            ddl(QStringLiteral("create trigger T_SCHREIBEND_%1 on transaction %1 as declare n bigint; begin if (exists (select 1 from "
                               "MON$TRANSACTIONS t join MON$RECORD_STATS r on r.MON$STAT_ID = t.MON$STAT_ID where t.MON$TRANSACTION_ID = "
                               "current_transaction and r.MON$RECORD_INSERTS + r.MON$RECORD_UPDATES + r.MON$RECORD_DELETES > 0)) then "
                               "n = gen_id(G_SCHREIBENDE_ENDEN, 1); end")
                    .arg(QLatin1String(art)));
    }
    void schreibendeEndenNichtMehrZaehlen()
    {
        // The triggers use the generator, so they go first; the database refuses to drop an object
        // that others depend on.
        ddl(QStringLiteral("drop trigger T_SCHREIBEND_commit"));
        ddl(QStringLiteral("drop trigger T_SCHREIBEND_rollback"));
        ddl(QStringLiteral("drop generator G_SCHREIBENDE_ENDEN"));
    }
    // A step of 0 returns the generator's value without moving it, and the reading transaction
    // changes no row, so asking does not disturb the count.
    qint64 schreibendeEnden() { return festerWert(QStringLiteral("select gen_id(G_SCHREIBENDE_ENDEN, 0) from RDB$DATABASE")).toLongLong(); }

    using Oeffnen = std::function<int(db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &, bool,
                                      const ferolt::documents::TErstellteVorgangsListe &)>;
    // Opens the document through the kind's entry and runs the step in its window; a window the
    // step leaves open is cancelled; other dialogs (the purchase order's stock check) get OK.
    static void imEditor(const Oeffnen &oeffnen, db::FbTransaction *t, int id, const std::function<void(ferolt::documenteditors::DocumentEditorWindow *)> &schritt)
    {
        // The entry blocks in the editor's modal loop until the window is closed. The step is
        // therefore queued before the call and runs from inside that loop. lief records that the
        // document window was found; it stays false when something else, or nothing, is the active
        // modal widget by then.
        bool lief = false;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
            if (w) {
                lief = true;
                schritt(w);
            }
            // Without this a step that returned early, or whose save was refused, would leave the
            // modal loop running and the entry would not return.
            if (w && w->isVisible())
                w->ButtonAbbrechen->click();
        });
        // Polls every 20 ms while the entry runs. Another modal dialog runs its own event loop, in
        // which this timer still fires and accepts it. The document window is left out, as
        // accepting it would end the editor under the step.
        QTimer andere;
        andere.setInterval(20);
        QObject::connect(&andere, &QTimer::timeout, [] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (d && !qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(d))
                d->accept();
        });
        andere.start();
        // The list holds the one document to open. Callers that open a new document pass 0 and
        // wrap an entry that gets no list.
        oeffnen(t, {{id, false}}, false, {});
        EXPECT_TRUE(lief) << "the editor opened";
    }
    // Opens the document, types the amount into its first row and clicks "Speichern"; whether
    // the window showed the row and the editor returned without throwing. beimOeffnen runs in the
    // shown window before anything is typed.
    bool speichern(const Art &a, int id, const QString &menge, bool &geworfen,
                   const std::function<void(ferolt::documenteditors::DocumentEditorWindow &)> &beimOeffnen = {})
    {
        // The result and geworfen are independent. getippt is set before the click on save, so a
        // save that throws still returns true with geworfen set. False means that the window had
        // no positions grid or that the step did not get past the typing.
        bool getippt = false;
        geworfen = false;
        try {
            // No transaction is handed in, so the save has to commit by itself; that commit is
            // what the later reads through festerWert see.
            imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                if (!g)
                    return;
                if (beimOeffnen)
                    beimOeffnen(*w);
                // Return closes the cell first, so the amount is in the row before the save button
                // is clicked.
                zelleTippen(*g, 0, "AMOUNT", menge, Qt::Key_Return);
                getippt = true;
                QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            });
        } catch (const std::exception &) {
            // An exception that leaves the entry is turned into a flag, so a test can clean up the
            // database before it judges the result.
            geworfen = true;
        }
        return getippt;
    }
};

// The empty row at the end is shown to type into but stored only once something is typed into
// it: each way of typing into it (or not) stores what it stored when the row was written at the
// opening and deleted by the save.
TEST_F(GetipptGespeichert, TheEmptyRowIsStoredOnlyWhenTypedIntoAndTheSaveStoresTheRowsTyped)
{
    // The ways of treating the empty last row, each handled by one branch of the switch in the
    // editor step. Produkt and Textzeile are the two that make a row to store.
    enum Tippen { Nichts, Produkt, Menge, NurText, Textzeile, PfeilRunter, Einfuegen };
    struct Fall
    {
        Tippen tippen;
        const char *name;
        bool neueZeile; // a row is stored for what was typed
    };
    const Fall faelle[] = {{Nichts, "nothing typed", false},        {Produkt, "a product number and Return", true},
                           {Menge, "an amount alone", false},        {NurText, "a text on a product row", false},
                           {Textzeile, "a text row", true},          {PfeilRunter, "arrow down past the end", false},
                           {Einfuegen, "a row inserted above", false}};
    for (const Art &a : arten()) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        // One text per row for a plain comparison. coalesce stands in for nulls, as a single null
        // would make the whole concatenation null. The amount is written as thousandths in an
        // integer, so 1 becomes 1000 and no decimal format gets into the text.
        const QString spalten = QStringLiteral("POSID || '|' || coalesce(POSNO, '-') || '|' || POSTYPE || '|' || coalesce(PRODUCTID, 0) || '|' || "
                                               "cast(coalesce(AMOUNT, 0) * 1000 as integer) || '|' || coalesce(EDITDATE, '')");
        // Takes the transaction to read with: the editor's own shows what the opening has written
        // but not committed, a new one shows the committed state. The ID goes in front of the
        // column text, so it is section 0 when the line is split at the bars.
        const auto zeilen = [&](db::FbTransaction *in) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, in);
            q.sql() << QStringLiteral("select ID, %1 from %2 where %3 = %4 order by POSID, ID").arg(spalten, t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id);
            QStringList z;
            for (q.open(); !q.eof(); q.next())
                z << q.fieldByIndex(0).asString() + QLatin1Char('|') + q.fieldByIndex(1).asString();
            return z;
        };
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(testing::Message() << "kind " << a.art << ", " << fall.name);
            // The committed rows are read anew for every case, so each one is measured against
            // what the case before it really left.
            db::FbTransaction lesen(&firma->dm->IB_ConnectionMain);
            lesen.start();
            const QStringList vorher = zeilen(&lesen);
            lesen.commit();
            ASSERT_FALSE(vorher.isEmpty());
            int gezeigt = 0;
            QStringList beimOeffnen;
            bool getippt = false;
            bool geworfen = false;
            try {
                imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                    ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                    if (!g)
                        return;
                    // What the editor's own transaction has written by now.
                    beimOeffnen = zeilen(g->modul().ZuVerwendendeTransaktion);
                    // Counted before anything is typed, since typing into the last row may bring
                    // up another empty one.
                    gezeigt = g->view()->rowCount();
                    // The last row shown is the empty one, so its index is the count less one. The
                    // comparison with the stored rows after the editor has returned confirms that.
                    const int leer = gezeigt - 1;
                    switch (fall.tippen) {
                    case Nichts:
                        break;
                    case Produkt:
                        zelleTippen(*g, leer, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
                        break;
                    case Menge:
                        zelleTippen(*g, leer, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
                        break;
                    case NurText:
                        zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Nur ein Text"));
                        break;
                    case Textzeile:
                        // The type is set before the text. On a row left at its normal type a text
                        // stores nothing, as the case NurText shows.
                        g->fokusSetzen(leer);
                        EXPECT_TRUE(g->eingeben(leer, QStringLiteral("POSTYPE"), int(ptFreierText)));
                        zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Lieferung frei Haus"));
                        break;
                    case PfeilRunter:
                        g->fokusSetzen(leer);
                        g->gridControl()->body()->setFocus();
                        // The focus stands on the empty last row already, so both presses go past
                        // the end.
                        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
                        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
                        break;
                    case Einfuegen:
                        // With the first row focused the inserted row lands above stored ones. The
                        // save has to drop an empty row that is not at the end and still leave the
                        // places of the others as they were.
                        g->fokusSetzen(0);
                        if (QAction *einfuegen = w->findChild<QAction *>(QStringLiteral("ActionPositionEinfuegen")))
                            einfuegen->trigger();
                        else
                            ADD_FAILURE() << "no action to insert a row";
                        break;
                    }
                    QCoreApplication::processEvents();
                    // Set before the click, so an exception from the save still counts as typed
                    // and shows up in geworfen.
                    getippt = true;
                    QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
                });
            } catch (const std::exception &) {
                geworfen = true;
            }
            EXPECT_FALSE(geworfen);
            ASSERT_TRUE(getippt);
            EXPECT_EQ(gezeigt, vorher.size() + 1) << "the stored rows and the empty one to type into";
            EXPECT_EQ(beimOeffnen.join(u'\n').toStdString(), vorher.join(u'\n').toStdString()) << "the opening stores no row";
            db::FbTransaction danach(&firma->dm->IB_ConnectionMain);
            danach.start();
            const QStringList gespeichert = zeilen(&danach);
            if (fall.neueZeile) {
                ASSERT_EQ(gespeichert.size(), vorher.size() + 1);
                EXPECT_EQ(gespeichert.mid(0, vorher.size()).join(u'\n').toStdString(), vorher.join(u'\n').toStdString()) << "the stored rows stay as they were";
                // Sections 1 to 5 are place, number, type, product and amount. The ID in front and
                // the edit date behind are not known beforehand and are left out.
                const QString neu = gespeichert.last().section(QLatin1Char('|'), 1, 5);
                // With three rows stored before, the new one has place 4. A product row then reads
                // 4|4|type|product ID|1000, its amount being 1 without having been typed. A text
                // row reads 4|-|type|0|0, as it has neither number nor product nor amount.
                const QString platz = QString::number(vorher.size() + 1);
                if (fall.tippen == Produkt) {
                    const int produkt = festerWert(QStringLiteral("select ID from BAS_PRODUCTS where PRODUCTNO = 'P-30001'")).toInt();
                    EXPECT_EQ(neu.toStdString(), QStringLiteral("%1|%2|%3|%4|1000").arg(platz, platz).arg(int(ptNormal)).arg(produkt).toStdString());
                } else {
                    EXPECT_EQ(neu.toStdString(), QStringLiteral("%1|-|%2|0|0").arg(platz).arg(int(ptFreierText)).toStdString());
                }
                // Back to the rows before for the next case.
                firma->dm->IB_ConnectionMain.executeImmediate(
                    QStringLiteral("delete from %1 where ID = %2").arg(t.VorgangsPositionsTabelle, gespeichert.last().section(QLatin1Char('|'), 0, 0)), &danach);
            } else {
                // EDITDATE is part of the compared text, so a save that merely stamped a stored
                // row anew would fail here too.
                EXPECT_EQ(gespeichert.join(u'\n').toStdString(), vorher.join(u'\n').toStdString()) << "nothing of the empty row is stored, no stored row changed";
            }
            // The delete of the added row ran in this transaction, so it takes effect with this
            // commit, before the next case reads its rows.
            danach.commit();
            // Clears the document's lock row, if one is left, so the next case can open the
            // document for editing.
            firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
        }
    }
}

// A normal row with a text or a price but no product is one the save would delete: the person is
// told which row it is and nothing is saved; made a free product with its text, the row is stored.
TEST_F(GetipptGespeichert, ANormalRowWithATextOrPriceButNoProductIsNamedAndNotDroppedSilently)
{
    struct Fall
    {
        const char *name;
        bool text; // else a price
        const char *preis;
        bool genannt; // else the row is empty and goes, as before
    };
    // A price of 0 counts as no price: that row is dropped without a message and the window
    // closes, while a price of 25 is refused like a text.
    const Fall faelle[] = {{"a text", true, "", true}, {"a price", false, "25", true}, {"a price of 0", false, "0", false}};
    for (const Art &a : arten()) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const auto zeilen = [&](int typ) { return zeilenDerArt(a, id, typ); };
        for (const Fall &f : faelle) {
            SCOPED_TRACE(testing::Message() << "kind " << a.art << ", " << f.name);
            const int frei = zeilen(ptFreierArtikel), normal = zeilen(ptNormal);
            // The highest row ID before the case. Rows stored later get higher ones, so the
            // clean-up can delete by ID what the case added without touching older rows.
            const int letzte = festerWert(QStringLiteral("select max(ID) from %1").arg(t.VorgangsPositionsTabelle)).toInt();
            QString gemeldet, nummer;
            bool offenNachSpeichern = false, getippt = false;
            imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                if (!g)
                    return;
                const int leer = g->view()->rowCount() - 1;
                // A price is typed into the net or the gross column, whichever mode the grid is
                // in.
                if (f.text)
                    zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage vor Ort"));
                else
                    zelleTippen(*g, leer, g->nettoModus() ? "PRICENET_LC" : "PRICEGROSS_LC", QLatin1String(f.preis), Qt::Key_Return);
                // Read while the window is open, as the message has to name the row by this number
                // and the grid is gone after the editor returns.
                nummer = g->view()->value(leer, g->view()->columnByName(QStringLiteral("POSNO"))).toString();
                // Emptied right before the click, so the requests gathered below come from this
                // save alone.
                firma->dialoge.clear();
                QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
                QCoreApplication::processEvents();
                for (const auto &r : firma->dialoge.requests())
                    gemeldet += r.text + QLatin1Char('\n');
                offenNachSpeichern = w->isVisible();
                getippt = true;
                // The two price cases end here. Where the save was refused the window is still
                // open, and imEditor cancels it, so the priced row is not stored.
                if (!f.text)
                    return;
                // The person makes it a free product and saves again: the text is kept.
                g->fokusSetzen(leer);
                EXPECT_TRUE(g->eingeben(leer, QStringLiteral("POSTYPE"), int(ptFreierArtikel)));
                QCoreApplication::processEvents();
                // The second save runs in the same window. The row now has a type that needs no
                // product, so it passes the check that refused it before.
                QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            });
            ASSERT_TRUE(getippt);
            EXPECT_FALSE(nummer.isEmpty());
            // The comparison with genannt works both ways: the message has to appear for the text
            // and for the price of 25, and has to be absent for the price of 0.
            EXPECT_EQ(gemeldet.contains(QStringLiteral("Die Position %1 ist eine normale Position mit Text oder Preis, aber ohne "
                                                       "Produkt. Der Vorgang wurde nicht gespeichert")
                                            .arg(nummer)),
                      f.genannt)
                << gemeldet.toStdString();
            EXPECT_EQ(offenNachSpeichern, f.genannt) << "the refused save keeps the window with the typed row";
            // No case may add a normal row: the text row was turned into a free product, the
            // priced one was cancelled and the one with 0 was dropped.
            EXPECT_EQ(zeilen(ptNormal), normal);
            EXPECT_EQ(zeilen(ptFreierArtikel), frei + (f.text ? 1 : 0)) << "the text is stored once the row is a free product";
            // Back to the rows before for the next case and test.
            ddl(QStringLiteral("delete from %1 where %2 = %3 and ID > %4").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id).arg(letzte));
            firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
        }
    }
}

// An alternative without a product counts as empty as a normal row does: a text typed into it is
// named on the save, not deleted, and stored once the row is of the free type. The refused save
// keeps the window in every kind, a price request's too.
TEST_F(GetipptGespeichert, AnAlternativeWithATextButNoProductIsNamedAndNotDroppedSilently)
{
    // Built here because arten() has no price request. The table below holds references to these
    // two, so they have to outlive it.
    const Art angebot{0, ferolt::offers::AngebotBearbeiten, {}}, anfrage{8, ferolt::pricerequests::PreisanfrageBearbeiten, {}};
    const struct
    {
        const Art &a;
        int typ, frei; // typed as, then made
        // The type's name as the message spells it, put into the expected text below.
        const char *name;
    } faelle[] = {{angebot, ptAlternativ, ptAlternativFrei, "Alternativposition (Stamm)"},
                  {anfrage, ptAlternativ, ptAlternativFrei, "Alternativposition (Stamm)"},
                  {anfrage, ptNormal, ptFreierArtikel, "normale Position"}};
    for (const auto &f : faelle) {
        const Art &a = f.a;
        SCOPED_TRACE(testing::Message() << "kind " << a.art << ", type " << f.typ);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const auto zeilen = [&](int typ) { return zeilenDerArt(a, id, typ); };
        const int vorher = zeilen(f.typ), frei = zeilen(f.frei);
        const int letzte = festerWert(QStringLiteral("select max(ID) from %1").arg(t.VorgangsPositionsTabelle)).toInt();
        QString gemeldet, nummer;
        bool offenNachSpeichern = false, getippt = false;
        imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
            ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
            if (!g)
                return;
            const int leer = g->view()->rowCount() - 1;
            g->fokusSetzen(leer);
            // A fatal assertion in here leaves just the lambda. getippt then stays false, and the
            // assertion after the editor fails the test.
            ASSERT_TRUE(g->eingeben(leer, QStringLiteral("POSTYPE"), f.typ));
            QCoreApplication::processEvents();
            zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage vor Ort"));
            nummer = g->view()->value(leer, g->view()->columnByName(QStringLiteral("POSNO"))).toString();
            firma->dialoge.clear();
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            QCoreApplication::processEvents();
            for (const auto &r : firma->dialoge.requests())
                gemeldet += r.text + QLatin1Char('\n');
            offenNachSpeichern = w->isVisible();
            getippt = true;
            // The person makes it the free type and saves again: the text is kept.
            g->fokusSetzen(leer);
            // Changing the type has to keep the text already in the row, so that the second save
            // finds a text on a free type and stores it.
            EXPECT_TRUE(g->eingeben(leer, QStringLiteral("POSTYPE"), f.frei));
            QCoreApplication::processEvents();
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        });
        ASSERT_TRUE(getippt);
        EXPECT_FALSE(nummer.isEmpty());
        EXPECT_TRUE(gemeldet.contains(QStringLiteral("Die Position %1 ist eine %2 mit Text oder Preis, aber ohne "
                                                     "Produkt. Der Vorgang wurde nicht gespeichert")
                                          .arg(nummer, QLatin1String(f.name))))
            << gemeldet.toStdString();
        EXPECT_TRUE(offenNachSpeichern) << "the refused save keeps the window with the typed row";
        // The first type may gain no row and the free one has to gain exactly one. That rules out
        // a refused save that stored the row all the same.
        EXPECT_EQ(zeilen(f.typ), vorher);
        EXPECT_EQ(zeilen(f.frei), frei + 1) << "the text is stored once the row is of the free type";
        ddl(QStringLiteral("delete from %1 where %2 = %3 and ID > %4").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id).arg(letzte));
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
    }
}

// A new document whose only row is a normal row with a text: the person is told of that row, not
// that the document holds only empty rows or lacks its recipient, and the window stays open with it
// in every kind, a delivery note's too.
TEST_F(GetipptGespeichert, ANewDocumentWithOnlyATextOnANormalRowNamesThatRow)
{
    using Neu = int (*)(db::FbTransaction *, const TVorgangsKontaktListe *, const TVorgangsProduktListe *);
    const struct
    {
        int art;
        Neu neu;
    } arten[] = {{0, ferolt::offers::AngebotNeu},          {1, ferolt::orders::AuftragNeu},
                 {2, ferolt::deliverynotes::LieferscheinNeu}, {3, ferolt::invoices::RechnungNeu},
                 {4, ferolt::creditnotes::GutschriftNeu},     {7, ferolt::purchaseorders::BestellungNeu},
                 {8, ferolt::pricerequests::PreisanfrageNeu}};
    for (const auto &a : arten) {
        SCOPED_TRACE(testing::Message() << "kind " << a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        // Counted in the committed state before and after, so a head row stored by the refused
        // save would show.
        const int koepfe = festerWert(QStringLiteral("select count(*) from %1").arg(t.VorgangsKopfTabelle)).toInt();
        QStringList gemeldet;
        bool getippt = false, offen = false;
        const Neu neu = a.neu;
        // Wraps the entry for new documents in the signature that imEditor calls. The document
        // list is ignored, so the 0 passed as ID has no effect.
        imEditor([neu](db::FbTransaction *tr, const ferolt::documents::TEditorVorgangsListe &, bool,
                       const ferolt::documents::TErstellteVorgangsListe &) { return neu(tr, nullptr, nullptr); },
                 nullptr, 0, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                     ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                     if (!g)
                         return;
                     // A new document starts with its empty row as row 0, so the text makes that
                     // the sole typed row.
                     zelleTippen(*g, 0, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage vor Ort"));
                     firma->dialoge.clear();
                     QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
                     QCoreApplication::processEvents();
                     for (const auto &r : firma->dialoge.requests())
                         gemeldet << r.text;
                     offen = w->isVisible();
                     getippt = true;
                 });
        ASSERT_TRUE(getippt);
        EXPECT_TRUE(offen) << "the refused save keeps the window with the typed row";
        // first() must not be called on an empty list, so this check is a fatal one and comes
        // before it.
        ASSERT_FALSE(gemeldet.isEmpty());
        // The first message decides: it has to be about the row, ahead of any about empty rows or
        // a missing recipient.
        EXPECT_TRUE(gemeldet.first().startsWith(QStringLiteral("Die Position 1 ist eine normale Position mit Text oder Preis, aber ohne Produkt.")))
            << gemeldet.join(u'\n').toStdString();
        EXPECT_EQ(festerWert(QStringLiteral("select count(*) from %1").arg(t.VorgangsKopfTabelle)).toInt(), koepfe) << "nothing is stored";
    }
}

// Escape in the positions leaves the open cell as it was; pressed again with no cell open it stays
// in the grid: the document window neither closes nor asks, in quote, order and invoice.
TEST_F(GetipptGespeichert, EscapeInThePositionsLeavesTheCellAndKeepsTheWindow)
{
    using Neu = int (*)(db::FbTransaction *, const TVorgangsKontaktListe *, const TVorgangsProduktListe *);
    const struct
    {
        int art;
        Neu neu;
    } arten[] = {{0, ferolt::offers::AngebotNeu}, {1, ferolt::orders::AuftragNeu}, {3, ferolt::invoices::RechnungNeu}};
    for (const auto &a : arten) {
        SCOPED_TRACE(testing::Message() << "kind " << a.art);
        // zuOffen starts as true, and gefragt below as -1, so a step that returned early cannot
        // pass for a cell that was left or for a question that was not asked.
        bool getippt = false, offen = false, zuOffen = true;
        int gefragt = -1;
        const Neu neu = a.neu;
        imEditor([neu](db::FbTransaction *tr, const ferolt::documents::TEditorVorgangsListe &, bool,
                       const ferolt::documents::TErstellteVorgangsListe &) { return neu(tr, nullptr, nullptr); },
                 nullptr, 0, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                     ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
                     if (!g)
                         return;
                     grid::GridColumn *menge = g->view()->columnByName(QStringLiteral("AMOUNT"));
                     // The column, the opened cell and its editor all have to be there before
                     // anything is typed; otherwise the step ends and getippt stays false.
                     if (!menge || !g->gridControl()->editCell(0, menge) || !g->gridControl()->cellEditor())
                         return;
                     QApplication::setActiveWindow(w);
                     QWidget *zelle = g->gridControl()->cellEditor();
                     // Where the cell editor wraps a line edit, the keys go to the inner widget,
                     // which is the one that takes text.
                     if (zelle && !qobject_cast<QLineEdit *>(zelle) && zelle->findChild<QLineEdit *>())
                         zelle = zelle->findChild<QLineEdit *>();
                     zelle->setFocus();
                     // Something has to be typed, or the Escape would have no change to give up.
                     QTest::keyClicks(zelle, QStringLiteral("5"));
                     firma->dialoge.clear();
                     QTest::keyClick(zelle, Qt::Key_Escape);
                     QCoreApplication::processEvents();
                     // A cell editor that is still there after the first Escape means that the
                     // cell is still open.
                     zuOffen = g->gridControl()->cellEditor() != nullptr;
                     // Two more presses with no cell open. They go to the focused widget if it
                     // belongs to this window, else to the grid's body, so the key reaches this
                     // window even when the focus lies elsewhere.
                     for (int i = 0; i < 2; ++i) {
                         QWidget *ziel = QApplication::focusWidget();
                         QTest::keyClick(ziel && w->isAncestorOf(ziel) ? ziel : g->gridControl()->body(), Qt::Key_Escape);
                         QCoreApplication::processEvents();
                     }
                     // Counts the requests since the clear, so a question asked by any of the
                     // three presses shows.
                     gefragt = int(firma->dialoge.requests().size());
                     offen = w->isVisible();
                     getippt = true;
                 });
        ASSERT_TRUE(getippt);
        EXPECT_FALSE(zuOffen) << "the first Escape leaves the cell";
        EXPECT_TRUE(offen) << "Escape with no cell open keeps the document window";
        EXPECT_EQ(gefragt, 0);
    }
}

// Escape pressed in a head field still being typed into closes nothing unasked: what was typed
// counts as a change, and the close asks whether to save it.
TEST_F(GetipptGespeichert, EscapeInAFieldJustTypedIntoAsksBeforeTheDocumentCloses)
{
    bool getippt = false, offen = false;
    QStringList gefragt;
    imEditor([](db::FbTransaction *tr, const ferolt::documents::TEditorVorgangsListe &, bool,
                const ferolt::documents::TErstellteVorgangsListe &) { return ferolt::offers::AngebotNeu(tr, nullptr, nullptr); },
             nullptr, 0, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
                 QLineEdit *name = nullptr;
                 // The first of the two fields that is visible is taken. With neither visible the
                 // step ends and getippt stays false.
                 for (const char *feld : {"cxDBTextEditKontaktname", "cxDBTextEditNachname"})
                     if (auto *e = w->findChild<QLineEdit *>(QLatin1String(feld)); e && e->isVisible() && !name)
                         name = e;
                 if (!name)
                     return;
                 QTest::mouseClick(name, Qt::LeftButton);
                 QTest::keyClicks(name, QStringLiteral("Neuer Kunde"));
                 firma->dialoge.clear();
                 // The answer has to be queued before the key, since the question comes up while
                 // the key press is still being handled.
                 firma->dialoge.queue(ferolt::ui::ButtonCancel);
                 QTest::keyClick(name, Qt::Key_Escape);
                 QCoreApplication::processEvents();
                 for (const auto &r : firma->dialoge.requests())
                     gefragt << r.text;
                 offen = w->isVisible();
                 getippt = true;
             });
    ASSERT_TRUE(getippt);
    EXPECT_TRUE(offen) << "Cancel keeps the window and what was typed";
    // Exactly one question is expected; the check is fatal because first() below needs an entry.
    ASSERT_EQ(gefragt.size(), 1) << gefragt.join(u'\n').toStdString();
    EXPECT_EQ(gefragt.first(), QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.\r\n\r\nMöchten Sie diese Änderungen speichern?"));
}

// The preview drops the empty rows at the end, but not a normal row with a text typed into it: the
// row is still there after the preview, and the save then names it.
TEST_F(GetipptGespeichert, ThePreviewKeepsATextTypedIntoTheLastNormalRow)
{
    // The print's data module of an earlier company's test would read through that company's connection.
    ReportingDatenmodulFreigeben();
    // Puts the preview page into the hooks of the editor window. The reset at the end of the test
    // takes it out again for the tests that follow.
    ferolt::documenteditors::VorschauSeiteInstallieren();
    for (const Art &a : arten()) {
        SCOPED_TRACE(testing::Message() << "kind " << a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        // Both stay at -1 when the step does not run, which the check for more than 0 rows
        // catches.
        int vorher = -1, nachher = -1;
        QString text, gemeldet;
        imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
            ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
            if (!g)
                return;
            const int leer = g->view()->rowCount() - 1;
            zelleTippen(*g, leer, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage vor Ort"));
            // A reference to the live rows of the module, so the second count below sees what the
            // preview did to them.
            db::DataSet &p = *g->modul().PositionsDaten();
            vorher = p.recordCount();
            QTabBar *reiter = w->tabs()->tabBar();
            // Kept for the way back: the preview is shown by a click on its tab and left by a
            // click on this one.
            const int dokument = w->tabs()->currentIndex();
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(w->tabs()->indexOf(w->vorschauSeite())).center());
            QCoreApplication::processEvents();
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(dokument).center());
            QCoreApplication::processEvents();
            nachher = p.recordCount();
            // Moves to the last row, where the text was typed. The column holds rich text, so it
            // is turned into plain text for the comparison.
            p.last();
            text = ferolt::richtext::toPlainText(p.field(QStringLiteral("PRODUCT_DESCRIPTION_L01")).value().toByteArray());
            firma->dialoge.clear();
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            QCoreApplication::processEvents();
            for (const auto &r : firma->dialoge.requests())
                gemeldet += r.text;
        });
        EXPECT_GT(vorher, 0);
        // Had the preview dropped the typed row as an empty one, the count would be lower by one.
        EXPECT_EQ(nachher, vorher) << "the typed row is still there after the preview";
        EXPECT_EQ(text.trimmed(), QStringLiteral("Montage vor Ort"));
        EXPECT_TRUE(gemeldet.contains(QStringLiteral("ist eine normale Position mit Text oder Preis, aber ohne Produkt."))) << gemeldet.toStdString();
        firma->dm->LoescheSperrDatensatz(ferolt::documents::VorgangsArtTraits(a.art)->VorgangsKopfTabelle, id);
    }
    // A default-made hooks object removes the preview page. The reporting module is released again
    // as at the start, so a later test with another company does not read through this one's
    // connection.
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
    ReportingDatenmodulFreigeben();
}

// A stored quote, order, delivery note or price request exported to PDF from the preview tab and
// then closed with "Nein" to the save question: what was typed goes, the document stays marked as
// put out with the template and letterhead of the export, as another workstation reads it.
TEST_F(GetipptGespeichert, AnExportedDocumentClosedWithNoKeepsItsOutputMarkAndLosesTheTyping)
{
    // Starts without a reporting module from an earlier test, for the reason given in the preview
    // test above.
    ReportingDatenmodulFreigeben();
    ferolt::documenteditors::VorschauSeiteInstallieren();
    ferolt::offers::registerOfferParts();
    ferolt::deliverynotes::registerDeliveryNoteParts();
    // The shipped templates in a folder of the test's, the exports in another.
    testsupport::TempFolder ordner;
    // A reference to the program-wide settings. The paths set below hold for other tests too until
    // they are put back at the end.
    TPfadEinstellungen &pfade = *Global()->glKonfiguration->PfadEinstellungen();
    const std::pair<QString, QString> pfadeVorher{pfade.pePfadDruckvorlagenMitMandant, pfade.pePfadDateiExportMitMandant};
    pfade.pePfadDruckvorlagenMitMandant = ordner.path() + QStringLiteral("/Druckvorlagen/");
    pfade.pePfadDateiExportMitMandant = ordner.path() + QStringLiteral("/Export/");
    // The template folder is made before the shipped templates are put into it; the empty list of
    // failed files confirms that they arrived.
    QDir().mkpath(pfade.pePfadDruckvorlagenMitMandant);
    ASSERT_TRUE(SystemvorlagenBereitstellen(nullptr).FehlgeschlageneDateien.isEmpty());
    // The administrator may preview and put out every kind.
    const auto rechteVorher = gridAktionsDienste().rechtErteilt;
    // Answers yes to every right asked for, so that preview and output are not held back by
    // missing rights.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    QStringList geoeffnet;
    ExportAusgabeDienste &dienste = exportAusgabeDienste();
    // A copy of all the output services, put back as a whole at the end; two of their functions
    // are replaced below.
    const ExportAusgabeDienste vorher = dienste;
    // The export is told that a program for the file exists, and opening the file merely notes its
    // path. So no viewer starts, and the path leads to the exported PDF.
    dienste.ProgrammFuerDateiVorhanden = [](const QString &) { return true; };
    dienste.DateiOeffnen = [&](const QString &datei) { geoeffnet << datei; };
    const std::vector<Art> faelle = {{0, ferolt::offers::AngebotBearbeiten, QStringLiteral("LOCKED = 0")},
                                     {2, ferolt::deliverynotes::LieferscheinBearbeiten, QStringLiteral("LOCKED = 0")},
                                     {8, ferolt::pricerequests::PreisanfrageBearbeiten, QStringLiteral("LOCKED = 0")}};
    for (const Art &a : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        // Both are set to 0, so a template and a letterhead found in the head row afterwards can
        // come from this export alone.
        ddl(QStringLiteral("update %1 set LASTPRINTTEMPLATEID = 0, LASTPRINTLAYOUTID = 0 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id));
        // The stored amount before 77 is typed, to check at the end that closing with No left it
        // as it was.
        const double menge = ersteMenge(a, id);
        geoeffnet.clear();
        int vorlage = 0, briefpapier = 0;
        QStringList gefragt;
        bool exportiert = false, geschlossen = false;
        imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
            ferolt::editors::PositionsGrid *g = w->findChild<ferolt::editors::PositionsGrid *>();
            if (!g)
                return;
            zelleTippen(*g, 0, "AMOUNT", QStringLiteral("77"), Qt::Key_Return);
            firma->dialoge.clear();
            QTabBar *reiter = w->tabs()->tabBar();
            QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(w->tabs()->indexOf(w->vorschauSeite())).center());
            QCoreApplication::processEvents();
            auto *druck = w->vorschauSeite()->findChild<ferolt::reporting::TFR_VorgangsdruckVorgang01 *>();
            if (!druck)
                return;
            // What the preview has chosen, read before the export; the head row has to name the
            // same two afterwards.
            vorlage = druck->cbDruckvorlage()->value().toInt();
            briefpapier = druck->cbBriefpapier()->value().toInt();
            QTest::mouseClick(druck->Aktion(eaaPDF_Voreinstellung), Qt::LeftButton);
            QCoreApplication::processEvents();
            // True for exactly one opened file, so an export that ran twice would fail as well.
            exportiert = geoeffnet.size() == 1;
            firma->dialoge.clear();
            // The No is queued ahead of the close, which asks whether to save because of the typed
            // 77.
            firma->dialoge.queue(ferolt::ui::ButtonNo);
            w->close();
            QCoreApplication::processEvents();
            for (const auto &r : firma->dialoge.requests())
                gefragt << r.text;
            geschlossen = !w->isVisible();
        });
        ASSERT_TRUE(exportiert) << geoeffnet.join(u'\n').toStdString();
        // The document's number is looked for in the text of the PDF, to tell that the exported
        // file shows this document.
        EXPECT_TRUE(testsupport::pdfText(geoeffnet.first()).contains(festerWert(QStringLiteral("select %1 from %2 where ID = %3")
                                                                      .arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle)
                                                                      .arg(id))
                                                            .toString()));
        EXPECT_TRUE(geschlossen);
        EXPECT_TRUE(gefragt.contains(QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.\r\n\r\nMöchten Sie diese Änderungen speichern?")))
            << gefragt.join(u'\n').toStdString();
        EXPECT_GT(vorlage, 0);
        // The mark has to be in the committed head row although the typed changes were given up,
        // so it must be stored apart from what the No discards.
        EXPECT_EQ(festerWert(QStringLiteral("select LOCKED from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt(), -1);
        EXPECT_EQ(festerWert(QStringLiteral("select LASTPRINTTEMPLATEID from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt(), vorlage);
        EXPECT_EQ(festerWert(QStringLiteral("select LASTPRINTLAYOUTID from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt(), briefpapier);
        EXPECT_DOUBLE_EQ(ersteMenge(a, id), menge) << "the typed amount is discarded";
        // No lock row at all may remain, be it for this document or another.
        EXPECT_EQ(festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS")).toInt(), 0);
        // Lifts the mark that the export set, so later tests find the document editable.
        ddl(QStringLiteral("update %1 set LOCKED = 0 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id));
    }
    // From here on the shared state goes back in place: services, rights, paths, print options,
    // page hooks and the reporting module. All of these outlive this test.
    dienste = vorher;
    gridAktionsDienste().rechtErteilt = rechteVorher;
    pfade.pePfadDruckvorlagenMitMandant = pfadeVorher.first;
    pfade.pePfadDateiExportMitMandant = pfadeVorher.second;
    // The print and export options are read from the database again, which replaces whatever the
    // exports left in memory.
    Global()->glKonfiguration->DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
    ferolt::documenteditors::documentEditorPageHooks() = ferolt::documenteditors::DocumentEditorPageHooks();
    ReportingDatenmodulFreigeben();
}

// The save numbers and deletes the rows as a look at every row would, whatever the rows brought
// along when opened (places and numbers out of order, a row stored without an amount) and
// whatever is typed since (an amount of 0, a number on the first row, a row deleted).
TEST_F(GetipptGespeichert, TheSaveNumbersAndDeletesWhatTheStoredRowsAndTheTypingLeave)
{
    // What is done to the rows around the second save. Unordnung and LeerGespeichert change the
    // stored rows ahead of the opening; the other three act in the window.
    enum Schritt { Unordnung, LeerGespeichert, MengeNull, ErsteNummer, Geloescht };
    struct Fall
    {
        Schritt schritt;
        const char *name;
    };
    // The last three take a row away each.
    const Fall faelle[] = {{Unordnung, "places and numbers stored out of order"},
                           {ErsteNummer, "a number typed on the first row"},
                           {LeerGespeichert, "a row stored without an amount"},
                           {MengeNull, "an amount of 0 typed into a stored row"},
                           {Geloescht, "a row deleted"}};
    for (const Art &a : arten()) {
        // A sales and a purchase kind.
        if (a.art != 0 && a.art != 7)
            continue;
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        // Rows enough for every case to take one away: typed in and stored before the cases.
        bool geworfen = false;
        // The lambda runs before speichern types its amount into the first row. The four products
        // go into the last row one after another; the row count is read anew each time, since a
        // filled row is followed by a new empty one.
        ASSERT_TRUE(speichern(a, id, QStringLiteral("2"), geworfen, [](ferolt::documenteditors::DocumentEditorWindow &w) {
            ferolt::editors::PositionsGrid &g = *w.findChild<ferolt::editors::PositionsGrid *>();
            for (int i = 0; i < 4; ++i)
                zelleTippen(g, g.view()->rowCount() - 1, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);
        }));
        ASSERT_FALSE(geworfen);
        const QString tabelle = t.VorgangsPositionsTabelle;
        // The condition that picks this document's rows, shared by the statements below.
        const QString zumBeleg = QStringLiteral("%1 = %2").arg(t.VorgangsIDFeldname).arg(id);
        // One text per row, ID|POSID|POSNO, in the order of the stored places. The expected list
        // below is built in the same form.
        const auto zeilen = [&] {
            db::FbTransaction lesen(&firma->dm->IB_ConnectionMain);
            lesen.start();
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &lesen);
            q.sql() << QStringLiteral("select ID || '|' || POSID || '|' || coalesce(POSNO, '-') from %1 where %2 order by POSID, ID").arg(tabelle, zumBeleg);
            QStringList z;
            for (q.open(); !q.eof(); q.next())
                z << q.fieldByIndex(0).asString();
            q.close();
            lesen.commit();
            return z;
        };
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(testing::Message() << "kind " << a.art << ", " << fall.name);
            // Product rows with an amount, numbered by a save: where every case starts (rows
            // without a product are empty now, and that save deletes them).
            ddl(QStringLiteral("update %1 set POSTYPE = 0, POSNO_USER_EDITED = 0, AMOUNT = 1, INPUTAMOUNT = 1 where %2").arg(tabelle, zumBeleg));
            // Called for its update, which makes the document editable again; the comparison
            // guards that it still picks the same document.
            ASSERT_EQ(bearbeitbaresDokument(a), id);
            // This save numbers the rows 1, 2, 3 and so on, so the numbers a case expects do not
            // depend on the case before.
            ASSERT_TRUE(speichern(a, id, QStringLiteral("2"), geworfen));
            ASSERT_FALSE(geworfen);
            // The IDs in their order before the case. The switch changes this list in the way the
            // case has to change the rows, and the expectation is built from what is left.
            QStringList ids;
            for (const QString &z : zeilen())
                ids << z.section(QLatin1Char('|'), 0, 0);
            // Two of the cases take away the row at index 1, so at least two rows are needed.
            ASSERT_GE(ids.size(), 2);
            QString menge = QStringLiteral("3");
            // The number expected on the first row; the numbers of the rows after it count on from
            // there.
            int erste = 1;
            std::function<void(ferolt::documenteditors::DocumentEditorWindow &)> beimOeffnen;
            switch (fall.schritt) {
            case Unordnung:
                // Places 1, 2, 3 become 999, 998, 997, so read by place the rows come in reverse
                // order, and the expected IDs are reversed with them. The number x then stands in
                // all rows and has to be replaced by 1, 2, 3.
                ddl(QStringLiteral("update %1 set POSID = 1000 - POSID, POSNO = 'x' where %2").arg(tabelle, zumBeleg));
                std::reverse(ids.begin(), ids.end());
                break;
            case LeerGespeichert:
                // Not the last row: the window deletes empty rows at the end itself.
                ddl(QStringLiteral("update %1 set AMOUNT = 0, INPUTAMOUNT = 0 where ID = %2").arg(tabelle, ids.at(1)));
                ids.removeAt(1);
                break;
            case MengeNull:
                // speichern types this 0 into the first row. The save then has to delete that row,
                // so the first ID goes.
                menge = QStringLiteral("0");
                ids.removeFirst();
                break;
            case ErsteNummer:
                // A number typed by hand is the start for the rows after it: 5 on the first row
                // gives 5, 6, 7, while the places stay 1, 2, 3.
                beimOeffnen = [](ferolt::documenteditors::DocumentEditorWindow &w) {
                    zelleTippen(*w.findChild<ferolt::editors::PositionsGrid *>(), 0, "POSNO", QStringLiteral("5"), Qt::Key_Return);
                };
                erste = 5;
                break;
            case Geloescht:
                beimOeffnen = [&](ferolt::documenteditors::DocumentEditorWindow &w) {
                    // Row index 1 in the grid matches the ID that is taken out of the list below.
                    w.findChild<ferolt::editors::PositionsGrid *>()->fokusSetzen(1);
                    QAction *loeschen = w.findChild<QAction *>(QStringLiteral("ActionAuswahlLoeschen"));
                    ASSERT_NE(loeschen, nullptr);
                    firma->dialoge.clear();
                    // The delete asks first, so the Yes has to be waiting before the action is
                    // triggered.
                    firma->dialoge.queue(ferolt::ui::ButtonYes);
                    loeschen->trigger();
                    QCoreApplication::processEvents();
                };
                ids.removeAt(1);
                break;
            }
            ASSERT_EQ(bearbeitbaresDokument(a), id);
            ASSERT_TRUE(speichern(a, id, menge, geworfen, beimOeffnen));
            ASSERT_FALSE(geworfen);
            QStringList erwartet;
            // With the IDs 11 and 12 left and erste at 5 this gives 11|1|5 and 12|2|6: the places
            // run from 1 without gaps, the numbers from erste.
            for (int i = 0; i < ids.size(); ++i)
                erwartet << QStringLiteral("%1|%2|%3").arg(ids[i]).arg(i + 1).arg(erste + i);
            EXPECT_EQ(zeilen(), erwartet);
        }
    }
}

// Follows one save from the opening to the release of the lock, counting the transactions that
// wrote and asking from a second connection whether the document can be taken. Then a further save
// is made to fail at its commit, and the state of the first save has to remain.
TEST_F(GetipptGespeichert, TheSaveCommitsTheRowTheLockReleaseAndTheHistoryOnceAndAFailedCommitNone)
{
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const auto menge = [&] { return ersteMenge(a, id); };
        // A lock row names the head table and the document's ID, the same key under which the
        // second connection asks below.
        const auto sperren = [&] {
            return festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt();
        };
        // Counts the history entries written by saves. Those of the openings have another
        // ENTRY_TYPE and are counted by geoeffnet.
        const auto gespeichert = [&] {
            return festerWert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = %1 and INSTANCEID = %2 and ENTRY_TYPE = %3")
                                  .arg(a.art)
                                  .arg(id)
                                  .arg(int(etvhSpeicherung)))
                .toInt();
        };
        const int eintraege = gespeichert();
        // Of the four kinds the invoice and the credit note write history. They differ in when the
        // entry of the opening becomes visible to others: the invoice's at the opening, the credit
        // note's with the save.
        const bool mitHistorie = a.art == 3 || a.art == 4;
        // The credit note's opening entry goes with its window's transaction, committed by the save.
        const bool eintragBeimOeffnen = a.art == 3, eintragMitDerSpeicherung = a.art == 4;
        // Also compares the entry's number with the one in the head row, so an entry written
        // without the stored number is not counted.
        const auto geoeffnet = [&] {
            return festerWert(QStringLiteral("select count(*) from MOV_INSTANCES_HISTORY where INSTANCE_TYPE = %1 and INSTANCEID = %2 and ENTRY_TYPE = %3 "
                                             "and INSTANCENO = (select %4 from %5 where ID = %2)")
                                  .arg(a.art)
                                  .arg(id)
                                  .arg(int(etvhBearbeitung))
                                  .arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle))
                .toInt();
        };
        const int eroeffnungen = geoeffnet();

        // Another workstation meets the lock while the window is open.
        db::FbConnection andere;
        // A second connection to the same database, with the same parameters, plays the other
        // workstation.
        andere.attach(firma->dm->IB_ConnectionMain.params());
        TBenutzerDatensatzSperrung anderswo(&andere);
        schreibendeEndenZaehlen();
        // Read once the triggers exist; the later counts are differences from this value.
        const qint64 vorher = schreibendeEnden();
        qint64 beimOeffnen = -1;
        // -1 stands for not asked yet. The commit handler below uses that to act on the first
        // commit alone.
        int anderswoBeimOeffnen = -1, eroeffnetBeimOeffnen = -1, anderswoNachDemCommit = -1;
        double mengeNachDemCommit = 0;
        bool geworfen = false;
        ASSERT_TRUE(speichern(a, id, QStringLiteral("7,5"), geworfen, [&](ferolt::documenteditors::DocumentEditorWindow &w) {
            // Read first thing in the window, so the count holds what the opening wrote and
            // nothing of the questions asked below.
            beimOeffnen = schreibendeEnden() - vorher;
            eroeffnetBeimOeffnen = geoeffnet();
            anderswoBeimOeffnen = anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false);
            // Right after the document's commit, before the window lets go of it.
            db::FbTransaction *dokument = w.modulVonTab(w.dokumentTab(0))->ZuVerwendendeTransaktion;
            // Runs inside the commit signal, when the document is stored but the window has not
            // yet released its lock. Amount and lock have to be asked for at this point, as the
            // moment is over when the editor returns.
            QObject::connect(dokument, &db::FbTransaction::committed, dokument, [&] {
                if (anderswoNachDemCommit < 0) {
                    mengeNachDemCommit = menge();
                    anderswoNachDemCommit = anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false);
                }
            });
        }));
        // All writing ends so far, less those of the opening, leave what was written from the
        // typing to the end of the save.
        const qint64 beimSpeichern = schreibendeEnden() - vorher - beimOeffnen;
        EXPECT_FALSE(firma->dm->BenutzerDatensatzSperrung().HaeltSperre(id, t.VorgangsKopfTabelle)) << "the release has ended when the editor returns";
        EXPECT_TRUE(firma->dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
        // Dropped before the second save, which is about a refused commit and is not counted.
        schreibendeEndenNichtMehrZaehlen();
        EXPECT_FALSE(geworfen);
        EXPECT_EQ(beimOeffnen, 1) << "the opening commits its lock row, the invoice's entry with it, and nothing else";
        EXPECT_EQ(eroeffnetBeimOeffnen, eroeffnungen + (eintragBeimOeffnen ? 1 : 0)) << "the opening's entry, with the stored number, is committed at the opening";
        EXPECT_EQ(anderswoBeimOeffnen, 1) << "another workstation cannot take the open document";
        EXPECT_DOUBLE_EQ(mengeNachDemCommit, 7.5);
        EXPECT_EQ(anderswoNachDemCommit, 1) << "nor once the document is committed, until the lock is released";
        EXPECT_EQ(beimSpeichern, 2) << "the save commits the document and the lock's release";
        EXPECT_EQ(geoeffnet(), eroeffnungen + (eintragBeimOeffnen || eintragMitDerSpeicherung ? 1 : 0)) << "one entry for the one opening";
        EXPECT_EQ(anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false), 0) << "it can once the save is done";
        // The question answered with 0 also took the lock for the second connection. It is given
        // back here before the main connection asks in its turn.
        anderswo.LoescheSperrDatensatz(id, t.VorgangsKopfTabelle);
        EXPECT_DOUBLE_EQ(menge(), 7.5) << "the typed amount is committed";
        EXPECT_EQ(sperren(), 0) << "the lock row is gone";
        EXPECT_EQ(gespeichert(), eintraege + (mitHistorie ? 1 : 0)) << "the save's history entry is committed with it";
        EXPECT_EQ(firma->dm->DatenSatzInBearbeitung(nullptr, t.VorgangsKopfTabelle, id, false, false), 0) << "and the document is free";
        // The same goes for the question on the main connection: its lock is cleared before the
        // document is opened again.
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);

        // A commit the database refuses: nothing of the save is stored, the lock goes all the same.
        ddl(QStringLiteral("create exception E_NICHT_COMMITTEN 'nicht committen'"));
        // Fires at every commit and refuses it when the committing transaction sees a row with
        // amount 777. That amount is typed by the next save, so the commit of that save is the one
        // to fail, while transactions that cannot see it pass.
        ddl(QStringLiteral("create trigger T_NICHT_COMMITTEN on transaction commit as begin if (exists (select 1 from %1 where AMOUNT = 777)) then "
                           "exception E_NICHT_COMMITTEN; end")
                .arg(t.VorgangsPositionsTabelle));
        // Returns true although the save throws, since the typing was noted before the click.
        const bool getippt = speichern(a, id, QStringLiteral("777"), geworfen);
        // The trigger refers to the exception and so goes first. Both are dropped before the
        // assertions, so that a fatal one does not leave them in the database.
        ddl(QStringLiteral("drop trigger T_NICHT_COMMITTEN"));
        ddl(QStringLiteral("drop exception E_NICHT_COMMITTEN"));
        ASSERT_TRUE(getippt);
        EXPECT_TRUE(geworfen) << "the refused commit is not swallowed";
        // Still the amount of the first save; the 777 was not stored.
        EXPECT_DOUBLE_EQ(menge(), 7.5);
        EXPECT_EQ(sperren(), 0) << "the lock row is gone after the failed commit too";
        EXPECT_EQ(gespeichert(), eintraege + (mitHistorie ? 1 : 0)) << "no entry of a save that was not stored";
        EXPECT_EQ(firma->dm->DatenSatzInBearbeitung(nullptr, t.VorgangsKopfTabelle, id, false, false), 0);
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
    }
}

// Saves in a row, each window ended with "Speichern" and the kind's kept frame reopened at once:
// every reopen shows what the save before it stored, and the rows the closed window read are all
// let go (a text value taken from them while it was open is held by nothing else afterwards).
TEST_F(GetipptGespeichert, SavesInARowShowTheStoredRowsAtOnceAndLetGoOfTheRowsRead)
{
    // Amounts are typed and read back in German notation, 1,25 for 1.25.
    const QLocale deutsch(QLocale::German);
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        const auto menge = [&] { return ersteMenge(a, id); };
        // Carries the amount stored by one round into the next, where the reopened window has to
        // show it.
        double gespeichert = menge();
        // The kept frame shows the document's number: that text stays held by it.
        const QString nummer = festerWert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle).arg(id)).toString();
        // Six rounds type 1,25 to 6,25. The amount changes from round to round, so a window that
        // still showed older rows would be noticed. Quarters are exact in binary, so the values
        // compare without rounding.
        for (int runde = 1; runde <= 6; ++runde) {
            SCOPED_TRACE(runde);
            QStringList texte;
            double angezeigt = -1;
            int zeilen = -1;
            bool geworfen = false;
            const QString neu = deutsch.toString(runde + 0.25);
            ASSERT_TRUE(speichern(a, id, neu, geworfen, [&](ferolt::documenteditors::DocumentEditorWindow &w) {
                ferolt::editors::PositionsGrid *g = w.findChild<ferolt::editors::PositionsGrid *>();
                // The shown text is turned back into a number, so the check covers what the person
                // reads and not the value behind it.
                angezeigt = deutsch.toDouble(g->view()->displayText(0, g->view()->columnByName(QStringLiteral("AMOUNT"))));
                // QString shares its buffer between copies. The copies collected below hold the
                // same buffers as the rows, so a text that later has no other holder proves that
                // its row is gone. d_ptr() is null for a text made from a literal, which has no
                // counted buffer and would say nothing.
                db::DataSet *p = w.modulVonTab(w.dokumentTab(0))->PositionsDaten();
                zeilen = int(p->recordCount());
                // Copies of the texts the rows hold (not the fixed ones of a default): shared with them.
                for (p->first(); !p->eof(); p->next())
                    for (const QVariant &v : p->rowValues())
                        if (v.typeId() == QMetaType::QString && v.toString().data_ptr().d_ptr() && v.toString() != nummer)
                            texte << v.toString();
                // Puts the cursor back on the first row after the walk, before speichern goes on
                // to type into that row.
                p->first();
            }));
            EXPECT_FALSE(geworfen);
            EXPECT_DOUBLE_EQ(angezeigt, gespeichert) << "the reopened window shows the amount stored before";
            EXPECT_GT(zeilen, 1);
            // Without any text the count of shared ones would be 0 and prove nothing.
            ASSERT_FALSE(texte.isEmpty());
            gespeichert = menge();
            EXPECT_DOUBLE_EQ(gespeichert, runde + 0.25) << "the typed amount is stored";
            // Freed beside the editor's return: given the time a worker needs.
            const auto geteilt = [&] { return std::count_if(texte.begin(), texte.end(), [](const QString &s) { return !s.isDetached(); }); };
            // Waits up to 400 times 5 ms, two seconds in all, and stops as soon as no text is
            // shared. The sleep runs no events on this thread, so rows still held at this point
            // have to be let go by another one.
            for (int i = 0; i < 400 && geteilt() > 0; ++i)
                QThread::msleep(5);
            EXPECT_EQ(geteilt(), 0) << "every text read is let go once the window is gone";
        }
    }
}

// The lock's release at the window's close, when its holder cannot commit (the database refuses
// it): the editor returns as after any save, and by then the lock is let go and its row deleted
// on its own, as a release does without the window.
TEST_F(GetipptGespeichert, ALockReleaseWhoseHolderCannotCommitEndsBeforeTheEditorReturns)
{
    // The trigger below names this exception, so it has to exist first; at the end the two are
    // dropped in the opposite order.
    ddl(QStringLiteral("create exception E_HALTER 'Halter'"));
    // Only the holder: a snapshot transaction that deleted a lock row.
    ddl(QStringLiteral("create trigger T_HALTER on transaction commit as begin if (rdb$get_context('SYSTEM', 'ISOLATION_LEVEL') = "
                       "'SNAPSHOT' and exists (select 1 from MON$TABLE_STATS s join MON$RECORD_STATS r on r.MON$STAT_ID = "
                       "s.MON$RECORD_STAT_ID join MON$TRANSACTIONS t on t.MON$STAT_ID = s.MON$STAT_ID where t.MON$TRANSACTION_ID = "
                       "current_transaction and s.MON$TABLE_NAME = 'SYS_USER_LOCKINGS' and r.MON$RECORD_DELETES > 0)) then "
                       "exception E_HALTER; end"));
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = bearbeitbaresDokument(a);
        ASSERT_GT(id, 0);
        db::FbConnection andere;
        andere.attach(firma->dm->IB_ConnectionMain.params());
        TBenutzerDatensatzSperrung anderswo(&andere);
        bool geworfen = false;
        int anderswoOffen = -1;
        // The trigger refuses the commit of the transaction that deleted the lock row, while the
        // document's own commit passes. So the save has to succeed and the editor has to return
        // without an exception.
        ASSERT_TRUE(speichern(a, id, QStringLiteral("4"), geworfen, [&](ferolt::documenteditors::DocumentEditorWindow &) {
            anderswoOffen = anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false);
        }));
        EXPECT_FALSE(geworfen);
        EXPECT_EQ(anderswoOffen, 1) << "held while the window is open";
        // These two look at this side's own bookkeeping: the lock is no longer listed as held, and
        // no lock transaction is left in the list. The queries after them look at the database.
        EXPECT_FALSE(firma->dm->BenutzerDatensatzSperrung().HaeltSperre(id, t.VorgangsKopfTabelle));
        EXPECT_TRUE(firma->dm->BenutzerDatensatzSperrung().SperrTransaktionen().empty());
        EXPECT_EQ(festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID = %2")
                                 .arg(t.VorgangsKopfTabelle)
                                 .arg(id))
                      .toInt(),
                  0)
            << "the lock row is deleted on its own";
        // Asked through the second connection, which now gets the lock; the call after it gives
        // the lock back.
        EXPECT_EQ(anderswo.IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false), 0) << "another workstation takes it";
        anderswo.LoescheSperrDatensatz(id, t.VorgangsKopfTabelle);
        // The failed release must not cost the document: the amount typed before the save has to
        // be the committed one.
        EXPECT_DOUBLE_EQ(festerWert(QStringLiteral("select AMOUNT from %1 where ID = (select first 1 ID from %1 where %2 = %3 order by POSID)")
                                        .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                        .arg(id))
                             .toDouble(),
                         4.0)
            << "the document is stored";
    }
    ddl(QStringLiteral("drop trigger T_HALTER"));
    ddl(QStringLiteral("drop exception E_HALTER"));
}

// The user fields, remarks and texts pages are made when their tab is first clicked, with what
// the opening found: the document's values and language, its read-only state. A document saved
// without them stores what it stored with them.
class SpaeteKopfseiten : public GetipptGespeichert
{
protected:
    using Schritte = std::function<void(ferolt::documenteditors::DocumentEditorWindow &, DocumentEditingFrameBase &)>;
    // Opens the document through its entry and runs the steps in its window (cancelled after,
    // when still open).
    void imFenster(const Art &a, int id, const Schritte &schritte)
    {
        // A window without an editing frame ends in the fatal check, which leaves just the lambda.
        // The steps then do not run, and imEditor cancels the window.
        imEditor(a.bearbeiten, nullptr, id, [&](ferolt::documenteditors::DocumentEditorWindow *w) {
            auto *f = w->findChild<DocumentEditingFrameBase *>();
            ASSERT_TRUE(f);
            schritte(*w, *f);
        });
    }
    // Ends with the click on save, so a caller has to do whatever else it wants in the window
    // before this.
    static void tippenUndSpeichern(ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f, const QString &menge)
    {
        ferolt::editors::PositionsGrid *g = grid(&f);
        ASSERT_TRUE(g);
        zelleTippen(*g, 0, "AMOUNT", menge, Qt::Key_Return);
        QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
    }
    // The stored head row, column by column (the save's time stamps aside).
    QStringList kopfZeile(const ferolt::documents::DocumentKindTraits &t, int id)
    {
        // Reads in a transaction of its own and so returns what is committed. The result is empty
        // if the document has no head row, which the caller has to rule out before it compares two
        // of them.
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
        q.sql() << QStringLiteral("select * from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id);
        q.open();
        QStringList zeile;
        for (int i = 0; !q.eof() && i < q.fieldCount(); ++i) {
            const QString name = q.fieldByIndex(i).name();
            // The edit date moves with the save and would make two otherwise equal saves differ.
            if (!fluechtig(name))
                zeile << name + QLatin1Char('=') + q.fieldByIndex(i).value().toString();
        }
        q.close();
        tr.commit();
        return zeile;
    }
    // When the save ran.
    static bool fluechtig(const QString &spalte) { return spalte == QLatin1String("EDITDATE"); }
    void kopfSetzen(const ferolt::documents::DocumentKindTraits &t, int id)
    {
        // Both updates share one transaction and become visible together, before the editor is
        // opened. The two texts are bound as parameters because the columns hold rich text as
        // bytes.
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
        q.sql() << QStringLiteral("update %1 set INDIVIDUAL01 = 'Projekt X', NOTES = 'Bitte anrufen', LEADIN_TEXT_L01 = :EINS, "
                                  "LEADIN_TEXT_L02 = :ZWEI where ID = %2")
                       .arg(t.VorgangsKopfTabelle)
                       .arg(id);
        q.param(QStringLiteral("EINS")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Einleitung eins")));
        q.param(QStringLiteral("ZWEI")).setBytes(ferolt::richtext::fromPlainText(QStringLiteral("Einleitung zwei")));
        q.execute();
        // The partner writes in English: the texts page shows language slot 2.
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update BAS_CONTACTS set TEMPLATE_LANGUAGE = 2 where ID = (select CONTACTID from %1 where ID = %2)")
                .arg(t.VorgangsKopfTabelle)
                .arg(id),
            &tr);
        tr.commit();
    }
    // The kind's first two user fields named and in use.
    void felderBenennen(const ferolt::documents::DocumentKindTraits &t)
    {
        // Changes the live configuration, whose list is handed out as const. The old content is
        // copied to m_felder before it is replaced, and TearDown writes it back from there.
        auto *felder = const_cast<ferolt::configuration::TListeIndividuelleFelder *>(Global()->glKonfiguration->IndividuelleFelder()->Liste(t.DatenArt));
        ASSERT_TRUE(felder);
        m_felder.emplace_back(felder, *felder);
        *felder = {{QStringLiteral("Projekt"), true}, {QStringLiteral("Bauabschnitt"), true}};
    }
    void TearDown() override
    {
        // Written back before the base class tears its part down, since the pointers lead into the
        // configuration itself and not to copies.
        for (auto &[liste, vorher] : m_felder)
            *liste = vorher;
        GetipptGespeichert::TearDown();
    }
    // A pointer into the configuration and the content to put back there, one pair for each call
    // of felderBenennen.
    std::vector<std::pair<ferolt::configuration::TListeIndividuelleFelder *, ferolt::configuration::TListeIndividuelleFelder>> m_felder;
    // Unlike bearbeitbaresDokument this asks for a document with a partner, since kopfSetzen sets
    // the language on that partner, and it does not make the document editable. The result is 0
    // when there is none.
    int dokument(const ferolt::documents::DocumentKindTraits &t)
    {
        return festerWert(QStringLiteral("select first 1 p.%1 from %2 p join %3 k on k.ID = p.%1 where k.CONTACTID > 0 order by p.%1")
                              .arg(t.VorgangsIDFeldname, t.VorgangsPositionsTabelle, t.VorgangsKopfTabelle))
            .toInt();
    }
};

// Goes through three states per kind: editable, locked by a second connection, and already put
// out. The pages are clicked after the opening, so they have to take over language, values and
// state at that later time.
TEST_F(SpaeteKopfseiten, APageClickedLaterShowsTheValuesLanguageAndStateTheOpeningFound)
{
    enum Zustand { Bearbeitbar, Schreibgeschuetzt, Ausgegeben };
    for (const Art &a : arten()) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = dokument(t);
        ASSERT_GT(id, 0);
        kopfSetzen(t, id);
        felderBenennen(t);
        for (const Zustand z : {Bearbeitbar, Schreibgeschuetzt, Ausgegeben}) {
            // A kind with no statement to make it editable again is not taken through the state of
            // having been put out; here that is the quote.
            if (z == Ausgegeben && a.freigeben.isEmpty())
                continue;
            SCOPED_TRACE(QStringLiteral("kind %1, state %2").arg(a.art).arg(int(z)).toStdString());
            // Undoes what the state before left in the head row; the next statement then sets
            // LOCKED where this state needs it.
            if (!a.freigeben.isEmpty())
                ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
            if (z == Ausgegeben)
                ddl(QStringLiteral("update %1 set LOCKED = -1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id));
            db::FbConnection zweite;
            // Declared outside the branch, so the object that holds the foreign lock lives until
            // the window has closed and the lock is released below.
            std::unique_ptr<TBenutzerDatensatzSperrung> sperre;
            if (z == Schreibgeschuetzt) {
                zweite.attach(firma->dm->IB_ConnectionMain.params());
                sperre = std::make_unique<TBenutzerDatensatzSperrung>(&zweite);
                // 0 means that the second connection got the lock. The opening then finds the
                // document in use and asks what to do, so the answer has to be queued before it.
                ASSERT_EQ(sperre->IstDatensatzInBearbeitung(nullptr, id, t.VorgangsKopfTabelle, false, false), 0);
                firma->dialoge.queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
            }
            const bool bearbeitbar = z == Bearbeitbar;
            imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &, DocumentEditingFrameBase &f) {
                // SchreibschutzAktiv stands for a document opened read-only because of the foreign
                // lock. A document that was put out is not editable either, yet this stays false
                // for it.
                EXPECT_EQ(f.Modul().SchreibschutzAktiv, z == Schreibgeschuetzt);
                // The texts page, clicked as a person does: the slot of the partner's language.
                kopfSeiteZeigen(f, QStringLiteral("Textbausteine"));
                ASSERT_TRUE(f.Texte()) << "made when its tab is clicked";
                EXPECT_EQ(f.AdvOfficePager1()->currentWidget(), f.Texte());
                // kopfSetzen put the partner on language 2, so the page has to open with slot 2
                // and show the text from LEADIN_TEXT_L02.
                EXPECT_EQ(f.Texte()->cxImageComboBoxTextbausteineSprache->value().toInt(), 2);
                EXPECT_EQ(f.Texte()->Editoren[0]->toPlainText(), QStringLiteral("Einleitung zwei"));
                EXPECT_EQ(f.Texte()->Editoren[0]->isReadOnly(), !bearbeitbar);
                EXPECT_EQ(f.Texte()->RzURLLabelSchlusstextAuswahl->isVisibleTo(f.Texte()), bearbeitbar);
                // The other two: shown with the document's values, enabled while it is edited; a
                // document opened read-only takes no click on their tabs.
                for (const QString &seite : {QStringLiteral("Individ. Felder"), QStringLiteral("Anmerkungen")}) {
                    SCOPED_TRACE(seite.toStdString());
                    // The two ways of not being editable differ here. Under the foreign lock the
                    // tabs take no click, while for a document that was put out they open and show
                    // a disabled page.
                    EXPECT_EQ(f.AdvOfficePager1()->isTabEnabled(kopfSeitenTab(f, seite)), z != Schreibgeschuetzt);
                    kopfSeiteZeigen(f, seite);
                    QWidget *gezeigt = f.AdvOfficePager1()->currentWidget();
                    if (z == Schreibgeschuetzt) {
                        // The click had no effect, so the texts page opened before is still the
                        // current one and there is nothing more to check.
                        EXPECT_EQ(gezeigt, f.Texte());
                        continue;
                    }
                    ASSERT_TRUE(gezeigt && (gezeigt == f.IndividuelleFelder() || gezeigt == f.Anmerkungen())) << "made when its tab is clicked";
                    EXPECT_EQ(gezeigt->isEnabled(), bearbeitbar);
                    if (gezeigt == f.IndividuelleFelder()) {
                        EXPECT_EQ(static_cast<QLineEdit *>(f.IndividuelleFelder()->Edits[0])->text(), QStringLiteral("Projekt X"));
                        // The label shows the name set by felderBenennen with a colon added.
                        EXPECT_EQ(f.IndividuelleFelder()->Labels[0]->text(), QStringLiteral("Projekt:"));
                        EXPECT_EQ(f.IndividuelleFelder()->Edits[0]->isEnabled(), bearbeitbar);
                    } else {
                        EXPECT_EQ(f.Anmerkungen()->cxDBMemoAnmerkungen->toPlainText(), QStringLiteral("Bitte anrufen"));
                    }
                }
            });
            // The foreign lock goes before the next state, which may have to open the document for
            // editing.
            if (sperre)
                sperre->LoescheSperrDatensatz(id, t.VorgangsKopfTabelle);
            firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
        }
        // After the last state the document may still be marked as put out; this makes it editable
        // for the tests that follow.
        if (!a.freigeben.isEmpty())
            ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
    }
}

// Stores the same amount twice, once after showing all three pages and once without them, and
// compares the head rows column by column. Then it types into pages made late and checks the
// columns they belong to.
TEST_F(SpaeteKopfseiten, ASaveWithoutThePagesStoresWhatOneAfterShowingThemStoresAndWhatIsTypedIntoThemIsStored)
{
    // The last part picks the pages by index, so the order matters: 0 the user fields, 1 the
    // texts, 2 the remarks.
    const QStringList seiten{QStringLiteral("Individ. Felder"), QStringLiteral("Textbausteine"), QStringLiteral("Anmerkungen")};
    for (const Art &a : arten()) {
        SCOPED_TRACE(a.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        const int id = dokument(t);
        ASSERT_GT(id, 0);
        if (!a.freigeben.isEmpty())
            ddl(QStringLiteral("update %1 set %2 where ID = %3").arg(t.VorgangsKopfTabelle, a.freigeben).arg(id));
        kopfSetzen(t, id);
        felderBenennen(t);
        // A subselect in brackets, put into the statements below in place of the first row's ID
        // and evaluated anew with each of them.
        const QString ersteZeile = QStringLiteral("(select first 1 ID from %1 where %2 = %3 order by POSID)").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id);
        // The amount before the first save as German text, in the form in which it can be typed
        // back between the two saves.
        const QString vorher = QLocale(QLocale::German).toString(
            festerWert(QStringLiteral("select AMOUNT from %1 where ID = %2").arg(t.VorgangsPositionsTabelle, ersteZeile)).toDouble());

        // Saved after every page was shown, then the amount typed back, then saved without the pages.
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) {
            for (const QString &s : seiten)
                kopfSeiteZeigen(f, s);
            EXPECT_TRUE(f.IndividuelleFelder() && f.Texte() && f.Anmerkungen());
            tippenUndSpeichern(w, f, QStringLiteral("7,5"));
        });
        const auto menge = [&] { return festerWert(QStringLiteral("select AMOUNT from %1 where ID = %2").arg(t.VorgangsPositionsTabelle, ersteZeile)).toDouble(); };
        // The head row as the save with the pages left it, against which the save without them is
        // compared.
        const QStringList mitSeiten = kopfZeile(t, id);
        EXPECT_DOUBLE_EQ(menge(), 7.5) << "saved";
        // The earlier amount is typed back so that the next save has a real change to store. Both
        // compared saves end at 7,5, so totals in the head row cannot differ on account of the
        // amount.
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) { tippenUndSpeichern(w, f, vorher); });
        EXPECT_NE(menge(), 7.5) << "saved back";
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) {
            tippenUndSpeichern(w, f, QStringLiteral("7,5"));
        });
        const QStringList ohneSeiten = kopfZeile(t, id);
        ASSERT_FALSE(mitSeiten.isEmpty());
        // value() gives an empty text past the end, so a column that one of the lists lacks shows
        // up as a difference instead of an access out of range.
        for (int i = 0; i < std::max(mitSeiten.size(), ohneSeiten.size()); ++i)
            EXPECT_EQ(ohneSeiten.value(i).toStdString(), mitSeiten.value(i).toStdString());

        // Typed into each page made late: stored (the texts into the language slot shown).
        imFenster(a, id, [&](ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase &f) {
            kopfSeiteZeigen(f, seiten[0]);
            ASSERT_TRUE(f.IndividuelleFelder());
            // Edits[1] is the second user field, stored in INDIVIDUAL02. The first is not typed
            // into and has to keep the text set by kopfSetzen.
            auto *feld = static_cast<QLineEdit *>(f.IndividuelleFelder()->Edits[1]);
            QTest::mouseClick(feld, Qt::LeftButton);
            QTest::keyClicks(feld, QStringLiteral("Bauabschnitt 2"));
            QTest::keyClick(feld, Qt::Key_Tab);
            kopfSeiteZeigen(f, seiten[2]);
            ASSERT_TRUE(f.Anmerkungen());
            QPlainTextEdit *notiz = f.Anmerkungen()->cxDBMemoAnmerkungen;
            QTest::mouseClick(notiz->viewport(), Qt::LeftButton);
            // Ctrl+End puts the cursor behind the text that is there, so the typed words are
            // appended and the check can expect both parts.
            QTest::keyClick(notiz, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(notiz, QStringLiteral(" vor Lieferung"));
            kopfSeiteZeigen(f, seiten[1]);
            ASSERT_TRUE(f.Texte());
            QTextEdit *einleitung = f.Texte()->Editoren[0];
            QTest::mouseClick(einleitung->viewport(), Qt::LeftButton);
            QTest::keyClick(einleitung, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(einleitung, QStringLiteral(", bitte"));
            // No Tab or Return ends the last edit here: the click on save has to take in what was
            // just typed into the text.
            QTest::mouseClick(w.ButtonSpeichern, Qt::LeftButton);
        });
        const auto spalte = [&](const char *name) {
            return festerWert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(name), t.VorgangsKopfTabelle).arg(id));
        };
        EXPECT_EQ(spalte("INDIVIDUAL01").toString(), QStringLiteral("Projekt X"));
        EXPECT_EQ(spalte("INDIVIDUAL02").toString(), QStringLiteral("Bauabschnitt 2"));
        EXPECT_EQ(spalte("NOTES").toString(), QStringLiteral("Bitte anrufen vor Lieferung"));
        EXPECT_EQ(ferolt::richtext::toPlainText(spalte("LEADIN_TEXT_L02").toByteArray()).trimmed(), QStringLiteral("Einleitung zwei, bitte"));
        // The slot of the other language has to keep its text, as the words were typed while slot
        // 2 was shown.
        EXPECT_EQ(ferolt::richtext::toPlainText(spalte("LEADIN_TEXT_L01").toByteArray()).trimmed(), QStringLiteral("Einleitung eins"));
        firma->dm->LoescheSperrDatensatz(t.VorgangsKopfTabelle, id);
    }
}

} // namespace

namespace {

// A kind's editing frame kept after its document closed and bound to the kind's next one shows
// and stores that document exactly as a frame made for it does, whatever the last one left.
class WiederverwendeterFrame : public GetipptGespeichert
{
protected:
    void SetUp() override
    {
        GetipptGespeichert::SetUp();
        // The invoice's payments page names the invoice it was made for.
        gesichert = ferolt::documents::paymentEditorHooks();
        // The hooks are shared by the whole program, so the functions set here stay in force until
        // TearDown puts the saved ones back.
        auto &h = ferolt::documents::paymentEditorHooks();
        // Fills the payments page with a label that names the document's ID. If a kept frame went
        // on showing the page of the document before, the ID in this text would give it away.
        h.ZahlungenZuVorgangFrameErzeugen = [](db::FbTransaction *, QWidget *seite, std::int32_t id, TVorgangsArt, bool,
                                               std::function<void(std::uint8_t)>) -> QWidget * {
            auto *w = new QLabel(QStringLiteral("Zahlungen zu %1").arg(id), seite);
            seite->layout()->addWidget(w);
            return w;
        };
        // Does nothing, so a page that is refreshed instead of made anew keeps the ID it was made
        // with.
        h.ZahlungenZuVorgangFrameAktualisieren = [](QWidget *) {};
        h.ZahlungenZuVorgangFrameFreigeben = [](QWidget *w, bool) { delete w; };
    }
    void TearDown() override
    {
        // The kept frames go first, while the hooks that made their payments labels, and delete
        // them, are still set.
        aufbewahrteEditingFramesVerwerfen();
        ferolt::documents::paymentEditorHooks() = gesichert;
        GetipptGespeichert::TearDown();
    }
    ferolt::documents::PaymentEditorHooks gesichert;
    // A committed copy of the document with its positions (a number of its own).
    int kopie(const ferolt::documents::DocumentKindTraits &t, int quelle, const QString &nummer)
    {
        // Reads the columns from the system tables, so the copy needs no fixed column list.
        // Computed columns are left out, as they cannot be inserted into. The names are trimmed
        // because the system tables pad them with blanks.
        const auto spaltenOhne = [&](const QString &tabelle, const QStringList &ohne) {
            QStringList s;
            db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
            tr.start();
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
            q.sql() << QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                                      "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = '%1' and f.RDB$COMPUTED_BLR is null")
                           .arg(tabelle);
            for (q.open(); !q.eof(); q.next())
                if (!ohne.contains(q.fieldByIndex(0).asString()))
                    s << q.fieldByIndex(0).asString();
            return s;
        };
        // One above the highest ID, without moving the table's generator. A test that afterwards
        // makes a new document through the program has to bring the generator up to date itself.
        const int id = festerWert(QStringLiteral("select max(ID) + 1 from %1").arg(t.VorgangsKopfTabelle)).toInt();
        const QString k = spaltenOhne(t.VorgangsKopfTabelle, {QStringLiteral("ID"), t.VorgangsNummerFeldname}).join(u',');
        // The column list k stands on both sides of the insert, so those values are copied
        // unchanged; ID and number are given as values of the copy's own.
        ddl(QStringLiteral("insert into %1 (ID, %2, %3) select %4, '%5', %3 from %1 where ID = %6")
                .arg(t.VorgangsKopfTabelle, t.VorgangsNummerFeldname, k)
                .arg(id)
                .arg(nummer)
                .arg(quelle));
        const QStringList p = spaltenOhne(t.VorgangsPositionsTabelle, {QStringLiteral("ID"), t.VorgangsIDFeldname});
        const QString pl = p.join(u',');
        QString werte = pl;
        // The positions may hold the document's number too. In the select list that column is then
        // replaced by the new number as a literal; the pattern is anchored at both ends, so a
        // longer column name that contains it stays as it is.
        if (p.contains(t.VorgangsNummerFeldname))
            werte = QStringList(p).replaceInStrings(QRegularExpression(QStringLiteral("^%1$").arg(t.VorgangsNummerFeldname)),
                                                    QStringLiteral("'%1'").arg(nummer))
                        .join(u',');
        // pl names the columns to fill and werte what is read for them; the two differ at most in
        // the number. The new rows draw their IDs from the kind's generator.
        ddl(QStringLiteral("insert into %1 (ID, %2, %3) select gen_id(%4, 1), %5, %6 from %1 where %2 = %7 order by POSID")
                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname, pl, t.PositionsGenerator)
                .arg(id)
                .arg(werte)
                .arg(quelle));
        return id;
    }
    // What a document stores, its own keys, number and the save's stamps aside; the positions in order.
    QStringList gespeichert(const ferolt::documents::DocumentKindTraits &t, int id, const QString &nummer)
    {
        // Columns in which two copies of one document may differ although the saves did the same:
        // keys, the link to the head, stamps and users.
        const QStringList aussen{QStringLiteral("ID"), t.VorgangsIDFeldname, QStringLiteral("CHANGEDATE"), QStringLiteral("CHANGEUSERID"),
                                 QStringLiteral("CREATEDATE"), QStringLiteral("CREATEUSERID"), QStringLiteral("LAST_CHANGE"), QStringLiteral("CHANGED_AT"),
                                 QStringLiteral("INSTANCECHAIN_ID")}; // keys each save draws
        QStringList zeilen;
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        // The flag marks the head query. It runs first, so the head's line is the first of the
        // result, which a caller can rely on.
        for (const auto &[sql, kopf] : {std::pair{QStringLiteral("select * from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id), true},
                                        std::pair{QStringLiteral("select * from %1 where %2 = %3 order by POSID").arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id), false}}) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
            q.sql() << sql;
            for (q.open(); !q.eof(); q.next()) {
                QStringList z;
                for (int i = 0; i < q.fieldCount(); ++i) {
                    const QString name = q.fieldByIndex(i).name();
                    // A column with DATE or TIME in its name is left out as well, which covers
                    // stamps that are not in the list.
                    if (aussen.contains(name) || name.contains(QLatin1String("DATE")) || name.contains(QLatin1String("TIME")))
                        continue;
                    // The copies carry different numbers, possibly inside longer texts. Replacing
                    // them by a fixed mark makes the lines comparable.
                    z << name + QLatin1Char('=') + q.fieldByIndex(i).asString().replace(nummer, QStringLiteral("<nr>"));
                }
                zeilen << (kopf ? QStringLiteral("head ") : QStringLiteral("row ")) + z.join(u'|');
            }
        }
        return zeilen;
    }
    // Every widget a person sees on the document's tab, each head page shown in turn as a click
    // on its tab shows it: texts, checks, enabled and read-only states, pages and current page,
    // scroll positions, the grid's rows, columns and focused row, and the focus.
    static QStringList ansicht(ferolt::documenteditors::DocumentEditorWindow *w, const QString &nummer, int id)
    {
        QStringList s;
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        if (!f)
            return {QStringLiteral("no frame")};
        // Names a widget by its path up to the window, with the class name where an object has no
        // name. The same widget thus gives the same path in two windows.
        const auto pfad = [w](const QObject *o) {
            QStringList p;
            for (; o && o != w; o = o->parent())
                p.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className()) : o->objectName());
            // The frame's name carries the registry's running number.
            return p.join(u'/').replace(QRegularExpression(QStringLiteral("Frame\\d+/")), QStringLiteral("Frame/"));
        };
        const auto sammeln = [&](const QString &seite) {
            QStringList z;
            for (QWidget *x : f->findChildren<QWidget *>()) {
                // Visible with respect to the window, so widgets on head pages that are not
                // current are left out here and recorded when their page is clicked.
                if (!x->isVisibleTo(w))
                    continue;
                QString v = QStringLiteral("%1 en=%2").arg(pfad(x)).arg(x->isEnabled());
                // The first cast that fits decides what is added. A widget that fits none is
                // described by its path and enabled state alone.
                if (auto *e = qobject_cast<QLineEdit *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(e->text()).arg(e->isReadOnly());
                else if (auto *l = qobject_cast<QLabel *>(x))
                    v += QStringLiteral(" text=%1").arg(l->text());
                else if (auto *b = qobject_cast<QAbstractButton *>(x))
                    v += QStringLiteral(" text=%1 checked=%2").arg(b->text()).arg(b->isChecked());
                else if (auto *c = qobject_cast<QComboBox *>(x))
                    v += QStringLiteral(" text=%1 items=%2").arg(c->currentText()).arg(c->count());
                else if (auto *t = qobject_cast<QTextEdit *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(t->toPlainText()).arg(t->isReadOnly());
                else if (auto *t = qobject_cast<QPlainTextEdit *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(t->toPlainText()).arg(t->isReadOnly());
                else if (auto *sp = qobject_cast<QAbstractSpinBox *>(x))
                    v += QStringLiteral(" text=%1 ro=%2").arg(sp->text()).arg(sp->isReadOnly());
                else if (auto *tw = qobject_cast<QTabWidget *>(x)) {
                    v += QStringLiteral(" current=%1").arg(tw->currentIndex());
                    for (int i = 0; i < tw->count(); ++i)
                        v += QStringLiteral(" [%1 %2]").arg(tw->tabText(i)).arg(tw->isTabEnabled(i));
                }
                // Stands outside the chain above, since a text edit is a scroll area as well and
                // needs both parts.
                if (auto *a = qobject_cast<QAbstractScrollArea *>(x))
                    v += QStringLiteral(" scroll=%1,%2").arg(a->horizontalScrollBar()->value()).arg(a->verticalScrollBar()->value());
                // Number and ID differ between the documents to compare, so both become fixed
                // marks. The ID is masked with the label's whole text around it, as the bare
                // digits could also occur in other values.
                z << seite + QLatin1Char(' ')
                         + v.replace(nummer, QStringLiteral("<nr>")).replace(QStringLiteral("Zahlungen zu %1").arg(id), QStringLiteral("Zahlungen zu <id>"));
            }
            // The grids' views are no widgets: each is read from the grid it belongs to.
            for (grid::GridView *g : f->findChildren<grid::GridView *>()) {
                auto *control = qobject_cast<QWidget *>(g->parent());
                // A view whose grid is not visible at the moment is passed over, just as the
                // grid's widgets are above.
                if (!control || !control->isVisibleTo(w))
                    continue;
                QString v = QStringLiteral("%1/%2").arg(pfad(control), g->objectName());
                // Focused row, scroll position, sorting, selection and columns are what a closed
                // document could leave behind in a kept grid, so they belong in the line along
                // with the texts.
                v += QStringLiteral(" rows=%1 focus=%2 top=%3 sorted=%4").arg(g->rowCount()).arg(g->focusedRowIndex()).arg(g->topRowIndex())
                         .arg(g->sortedColumns().size());
                for (int r : g->selectedRowIndexes())
                    v += QStringLiteral(" selected=%1").arg(r);
                for (grid::GridColumn *c : g->columns())
                    if (c->visible())
                        v += QStringLiteral(" col=%1:%2").arg(c->name()).arg(c->width());
                // The display texts of the visible columns in their present order, so a moved
                // column changes the line even where the values are equal.
                for (int r = 0; r < g->rowCount(); ++r) {
                    QStringList zeile;
                    for (grid::GridColumn *c : g->columns())
                        if (c->visible())
                            zeile << g->displayText(r, c);
                    v += QStringLiteral(" row=") + zeile.join(u'|');
                }
                z << seite + QLatin1Char(' ') + v.replace(nummer, QStringLiteral("<nr>"));
            }
            // Sorted, so that the lines compare whatever order the widgets were made in; a kept
            // frame may have got its pages in another order than a fresh one.
            z.sort();
            return z;
        };
        s << QStringLiteral("window tab %1 of %2: %3").arg(w->tabs()->currentIndex()).arg(w->tabs()->count()).arg(w->tabs()->tabText(w->dokumentTab(0)).replace(nummer, QStringLiteral("<nr>")));
        // Taken before the pages are clicked, since those clicks can move the focus.
        s << QStringLiteral("focus ") + pfad(w->focusWidget());
        QCoreApplication::processEvents();
        s << sammeln(QStringLiteral("as opened"));
        ferolt::documenteditors::HeadPager *seiten = f->AdvOfficePager1();
        // Clicking through the pages also brings up those that are made when first shown. Disabled
        // tabs take no click and are passed over.
        for (int i = 0; i < seiten->count(); ++i) {
            if (!seiten->isTabEnabled(i))
                continue;
            QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(i).center());
            // What the page shows once its layout has settled, as the person sees it.
            QCoreApplication::processEvents();
            // A second pass, since the layout work done in the first may post new events.
            QCoreApplication::processEvents();
            s << sammeln(QStringLiteral("page %1").arg(i));
        }
        return s;
    }
    // The cell's drop-down opened by its button as a person does: the pop-up shown, or null.
    static QWidget *aufklappen(ferolt::editors::PositionsGrid &g, int zeile, const char *spalte)
    {
        if (!g.gridControl()->editCell(zeile, g.view()->columnByName(QLatin1String(spalte))))
            return nullptr;
        // A cell whose editor has no pop-up gives null like a cell that cannot be edited, so
        // callers have one value to check.
        auto *edit = qobject_cast<grid::PopupEdit *>(g.gridControl()->cellEditor());
        if (!edit)
            return nullptr;
        edit->dropDown();
        // The grid is asked for its cell editor again because dropping down may already have ended
        // the editing; edit could then point to a widget that is gone.
        QWidget *liste = g.gridControl()->cellEditor() ? edit->popupControl() : nullptr;
        // Waits up to three seconds for the pop-up to show and gives null if it does not.
        return liste && QTest::qWaitFor([liste] { return liste->isVisible(); }, 3000) ? liste : nullptr;
    }
    // What a person leaves in a document before closing it: another head page and text tab, a
    // typed VAT ID, a typed customer number left unconfirmed, a scrolled page, an amount typed
    // into the first row, the focus moved down the grid.
    static void aendern(ferolt::documenteditors::DocumentEditorWindow *w)
    {
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        ASSERT_TRUE(f);
        ferolt::documenteditors::HeadPager *seiten = f->AdvOfficePager1();
        // The pages made when first shown are made for this document.
        for (const char *name : {"RzPageZahlungen", "cxTabSheetWareneingaenge"})
            if (QWidget *seite = f->findChild<QWidget *>(QLatin1String(name)); seite && seiten->isTabEnabled(seiten->indexOf(seite)))
                QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(seiten->indexOf(seite)).center());
        // The texts page is made when its tab is clicked, hence the click before the check and the
        // use of its widgets below.
        kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
        ASSERT_TRUE(f->Texte());
        // Index 1 is the second text tab, so the frame is left on another tab than the first.
        QTabWidget *textSeiten = f->Texte()->RzPageControlTextbausteine;
        QTest::mouseClick(textSeiten->tabBar(), Qt::LeftButton, {}, textSeiten->tabBar()->tabRect(1).center());
        const int kopf = seiten->indexOf(f->Kopffelder());
        QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(kopf).center());
        QLineEdit *ust = f->Kopffelder()->cxDBTextEditUStIdNr;
        // In a document opened read-only the field is left alone, and the steps that need no
        // typing into the record still follow.
        if (ust->isEnabled() && !ust->isReadOnly()) {
            QTest::mouseClick(ust, Qt::LeftButton);
            QTest::keyClicks(ust, QStringLiteral("DE999"));
            QTest::keyClick(ust, Qt::Key_Tab);
        }
        for (QAbstractScrollArea *a : f->findChildren<QAbstractScrollArea *>())
            if (a->isVisibleTo(w))
                a->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QTest::keyClicks(f->Partner()->cxTextEditSucheKundennummer, QStringLiteral("4711"));
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_TRUE(g);
        // The grid's header: a column dragged to the front by the mouse (the widths follow the grid's width).
        QHeaderView *kopfzeile = g->gridControl()->body()->header();
        // The mouse moves in eight equal steps with the button held, since a header follows a drag
        // through its move events; a press and a release alone would be a click.
        const auto ziehen = [&](QPoint von, QPoint nach) {
            QTest::mousePress(kopfzeile->viewport(), Qt::LeftButton, {}, von);
            for (int i = 1; i <= 8; ++i)
                QTest::mouseMove(kopfzeile->viewport(), von + (nach - von) * i / 8);
            QTest::mouseRelease(kopfzeile->viewport(), Qt::LeftButton, {}, nach);
        };
        // The header counts its sections by the model's columns, so the source column is the index
        // to ask it for, whatever place the column is shown at.
        const int einheit = g->view()->columnByName(QStringLiteral("ENTITYCODE"))->sourceColumn();
        const QList<grid::GridColumn *> reihenfolge = g->view()->columns();
        // Drags from the middle of the unit column to 5 pixels from the left edge, which drops it
        // in front.
        ziehen(QPoint(kopfzeile->sectionViewportPosition(einheit) + kopfzeile->sectionSize(einheit) / 2, kopfzeile->height() / 2),
               QPoint(5, kopfzeile->height() / 2));
        EXPECT_NE(g->view()->columns(), reihenfolge) << "the column was moved";
        // Typing and pop-ups need an editable grid. A read-only one goes on below with selection
        // and scrolling.
        if (!g->readOnly()) {
            zelleTippen(*g, 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
            // The description's pop-up and the product list opened and left.
            if (auto *popup = qobject_cast<TFO_RichEditPopup01 *>(aufklappen(*g, 0, "PRODUCT_DESCRIPTION_L01")))
                QTest::mouseClick(popup->ButtonAbbrechen, Qt::LeftButton);
            if (QWidget *liste = aufklappen(*g, g->view()->rowCount() - 1, "PRODUCTID"))
                QTest::keyClick(liste, Qt::Key_Escape);
            // The cell left as it was, by a second Escape.
            if (QWidget *zelle = g->gridControl()->cellEditor())
                QTest::keyClick(zelle->focusWidget() ? zelle->focusWidget() : zelle, Qt::Key_Escape);
        }
        // A row further down added to the selection, the focus moved down, the rows scrolled.
        g->gridControl()->body()->setFocus();
        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
        QTest::keyClick(g->gridControl()->body(), Qt::Key_Down);
        const QRect dritte = g->gridControl()->body()->visualRect(g->gridControl()->body()->model()->index(3, 1));
        QTest::mouseClick(g->gridControl()->body()->viewport(), Qt::LeftButton, Qt::ControlModifier, dritte.center());
        g->gridControl()->body()->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents();
        // Last, the empty row made a free product by its type list: the grid shows the free number column.
        if (!g->readOnly()) {
            grid::GridColumn *typ = g->view()->columnByName(QStringLiteral("POSTYPE"));
            ASSERT_TRUE(g->gridControl()->editCell(g->view()->rowCount() - 1, typ));
            auto *liste = qobject_cast<QComboBox *>(g->gridControl()->cellEditor());
            ASSERT_TRUE(liste);
            liste->setFocus();
            // Bounded by the number of entries, so a list without the free type cannot keep the
            // loop running.
            for (int i = 0; i < liste->count() && liste->currentData().toInt() != int(ptFreierArtikel); ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            QTest::keyClick(liste, Qt::Key_Return);
            QCoreApplication::processEvents();
        }
    }
    // Typed into the document, then saved: an amount, a VAT ID, the other contact kind clicked;
    // what the editor shows then, before "Speichern".
    static void speichernNach(ferolt::documenteditors::DocumentEditorWindow *w, const QString &menge, const QString &nummer, int id,
                              QStringList &getippt, bool anmerkungTippen = false)
    {
        // Without a frame the grid is null as well, so the one check below covers both.
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        ferolt::editors::PositionsGrid *g = f ? grid(f) : nullptr;
        ASSERT_TRUE(g);
        // The document's own remark typed on its page.
        if (anmerkungTippen) {
            kopfSeiteZeigen(*f, QStringLiteral("Anmerkungen"));
            ASSERT_TRUE(f->Anmerkungen());
            QTest::mouseClick(f->Anmerkungen()->cxDBMemoAnmerkungen->viewport(), Qt::LeftButton);
            QTest::keyClicks(f->Anmerkungen()->cxDBMemoAnmerkungen, QStringLiteral("Bitte anrufen"));
        }
        QLineEdit *ust = f->Kopffelder()->cxDBTextEditUStIdNr;
        // The page is set by code here, as the field has to be on the current page before the
        // mouse can reach it.
        f->AdvOfficePager1()->setCurrentWidget(f->Kopffelder());
        QTest::mouseClick(ust, Qt::LeftButton);
        // Selecting first makes the typed ID replace the one that is there, so the field ends with
        // the same text whatever it held.
        ust->selectAll();
        QTest::keyClicks(ust, QStringLiteral("DE4242"));
        QTest::keyClick(ust, Qt::Key_Tab);
        f->AdvOfficePager1()->setCurrentWidget(f->Partner());
        QButtonGroup *art = f->Partner()->cxDBRadioGroupKontaktart;
        // The two contact kinds are the buttons with the IDs 1 and 2. The one not chosen at the
        // moment is clicked, if it is there and enabled.
        if (QAbstractButton *andere = art->button(art->checkedId() == 1 ? 2 : 1); andere && andere->isEnabled())
            QTest::mouseClick(andere, Qt::LeftButton);
        // The amount typed while a page of the kind that follows the rows is shown (the
        // purchase order's receipts): the page shows the row as posted.
        if (QWidget *seite = f->findChild<QWidget *>(QStringLiteral("cxTabSheetWareneingaenge")))
            f->AdvOfficePager1()->setCurrentWidget(seite);
        zelleTippen(*g, 0, "AMOUNT", menge, Qt::Key_Return);
        // A description written in the pop-up and taken over; the first product of the list
        // taken into the empty row.
        auto *popup = qobject_cast<TFO_RichEditPopup01 *>(aufklappen(*g, 0, "PRODUCT_DESCRIPTION_L01"));
        ASSERT_TRUE(popup);
        popup->DBRichViewEditProduktBeschreibung->selectAll();
        QTest::keyClicks(popup->DBRichViewEditProduktBeschreibung, QStringLiteral("Montage inklusive"));
        QTest::mouseClick(popup->ButtonUebernehmen, Qt::LeftButton);
        // The cell may stay open for a moment after the text was taken over, so this waits for it
        // to close before the next cell is opened.
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->gridControl()->cellEditor() == nullptr; }, 3000));
        QWidget *liste = aufklappen(*g, g->view()->rowCount() - 1, "PRODUCTID");
        ASSERT_TRUE(liste);
        // The keys go to whatever has the focus, as the pop-up may hand it to a widget inside; the
        // pop-up itself is used when nothing has it.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : liste, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : liste, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([g] { return g->gridControl()->cellEditor() == nullptr; }, 3000));
        QCoreApplication::processEvents();
        // Recorded before the save, since the window and all that it shows are closed by it.
        getippt = ansicht(w, nummer, id);
        QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
    }
};

// B exists twice, as the copies B1 and B2 of one source. B1 is opened in a fresh frame; then A is
// opened, changed and closed, and B2 is opened in A's frame. What B2 shows and stores has to match
// B1, which makes the fresh editor the measure.
TEST_F(WiederverwendeterFrame, TheNextDocumentShowsAndStoresWhatAFreshEditorShowsAndStores)
{
    struct Fall
    {
        const char *name;
        bool aSpeichern;   // A closed by "Speichern", else by "Abbrechen"
        bool aNurLesen;    // A opened read-only
        bool bNurLesen;    // B opened read-only
        bool bOhneKunde;   // B has no customer of the master data
        bool bAnmerkungen; // B's partner and a product of its rows carry notes; B's remark typed
    };
    const Fall faelle[] = {
        {"A saved", true, false, false, false, false},
        {"A discarded", false, false, false, false, false},
        {"A read-only, B editable", false, true, false, false, false},
        {"A editable, B read-only", false, false, true, false, false},
        {"B without a customer", true, false, false, true, false},
        {"B with notes", true, false, false, false, true},
    };
    // A note of a product taken into a row pops up; the window's text is kept instead.
    QStringList hinweise;
    ferolt::processing::DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    // Works as a guard: the deleter empties the seam when the test ends, also through a fatal
    // assertion, and does so before hinweise goes. The pointer just has to be other than null, as
    // unique_ptr calls no deleter for null; nothing is deleted.
    const std::unique_ptr<void, void (*)(void *)> seamZurueck(&hinweise, [](void *) { ferolt::processing::DocumentRemarks::textfensterSeam() = {}; });
    for (const Art &a : arten()) {
        // The credit note keeps no frame.
        if (a.art == 4)
            continue;
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(a.art);
        // All documents with positions, by ID. The first becomes the source of B and the second
        // that of A, so two are needed.
        const QList<int> quellen = [&] {
            QList<int> ids;
            db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
            tr.start();
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &tr);
            q.sql() << QStringLiteral("select %1 from %2 group by %1 order by %1").arg(t.VorgangsIDFeldname, t.VorgangsPositionsTabelle);
            for (q.open(); !q.eof(); q.next())
                ids << q.fieldByIndex(0).asInteger();
            return ids;
        }();
        ASSERT_GE(quellen.size(), 2) << a.art;
        // Goes into the numbers, so the copies of one case do not share a number with those of
        // another.
        int lauf = 0;
        for (const Fall &fall : faelle) {
            SCOPED_TRACE(QStringLiteral("kind %1, %2").arg(a.art).arg(QLatin1String(fall.name)).toStdString());
            ++lauf;
            const QString nrA = QStringLiteral("WV-%1-%2-A").arg(a.art).arg(lauf), nrB1 = QStringLiteral("WV-%1-%2-B1").arg(a.art).arg(lauf),
                          nrB2 = QStringLiteral("WV-%1-%2-B2").arg(a.art).arg(lauf);
            // A is copied from another document than B, so values left over from A can be told
            // from those that B has to show.
            const int idA = kopie(t, quellen.at(1), nrA), idB1 = kopie(t, quellen.at(0), nrB1), idB2 = kopie(t, quellen.at(0), nrB2);
            if (!a.freigeben.isEmpty())
                ddl(QStringLiteral("update %1 set %2 where ID in (%3, %4, %5)").arg(t.VorgangsKopfTabelle, a.freigeben).arg(idA).arg(idB1).arg(idB2));
            // Both copies of B lose the customer, or the comparison would be between two different
            // documents.
            if (fall.bOhneKunde)
                ddl(QStringLiteral("update %1 set CONTACTID = null where ID in (%2, %3)").arg(t.VorgangsKopfTabelle).arg(idB1).arg(idB2));
            // 0 when the document has no customer. The case with notes then stops at its own check
            // instead of updating no row.
            const int kontaktB = festerWert(QStringLiteral("select coalesce(CONTACTID, 0) from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(idB1)).toInt();
            const int produktB = festerWert(QStringLiteral("select coalesce(max(PRODUCTID), 0) from %1 where %2 = %3 and PRODUCTID > 0")
                                                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(idB1)).toInt();
            if (fall.bAnmerkungen) {
                ASSERT_GT(kontaktB, 0);
                ASSERT_GT(produktB, 0);
                ddl(QStringLiteral("update BAS_CONTACTS set NOTES = 'Nur Vorkasse' where ID = %1").arg(kontaktB));
                ddl(QStringLiteral("update BAS_PRODUCTS set NOTES = 'Zerbrechlich' where ID = %1").arg(produktB));
            }
            // The cases with a read-only opening hand the editor a read-only transaction, in place
            // of locking the document from elsewhere.
            db::TransactionOptions nurLesen;
            nurLesen.readOnly = true;
            db::FbTransaction lesend(&firma->dm->IB_ConnectionMain, nurLesen);
            // Null leaves the editor to its own transaction for an editable document. The shared
            // read-only one is started when first asked for and rolled back at the end of the
            // case.
            const auto transaktion = [&](bool lesen) -> db::FbTransaction * {
                if (!lesen)
                    return nullptr;
                if (!lesend.isActive())
                    lesend.start();
                return &lesend;
            };

            // A fresh editor on B1: what it shows, then what it stores after a typed change.
            aufbewahrteEditingFramesVerwerfen();
            QStringList frisch, frischGetippt;
            // The rows before the save, against which the size check shows that the typing added
            // one row.
            const QStringList vorher = gespeichert(t, idB1, nrB1);
            imEditor(a.bearbeiten, transaktion(fall.bNurLesen), idB1, [&](auto *w) {
                frisch = ansicht(w, nrB1, idB1);
                if (!fall.bNurLesen)
                    speichernNach(w, QStringLiteral("6"), nrB1, idB1, frischGetippt, fall.bAnmerkungen);
            });
            // For a read-only B nothing is saved. This then holds the unchanged copy, and B2 has
            // to equal it all the same.
            const QStringList frischGespeichert = gespeichert(t, idB1, nrB1);
            if (!fall.bNurLesen) {
                // What was typed reached the stored rows: the description, the product taken from the list.
                EXPECT_EQ(frischGespeichert.size(), vorher.size() + 1);
                EXPECT_TRUE(frischGespeichert.join(u'\n').contains(QStringLiteral("Montage inklusive")));
            }

            // A in an editor that is then kept, changed and closed.
            aufbewahrteEditingFramesVerwerfen();
            // A QPointer turns null when its object is deleted, so the later comparison cannot
            // match a new frame that happens to lie at the old address.
            QPointer<QWidget> frameA;
            imEditor(a.bearbeiten, transaktion(fall.aNurLesen), idA, [&](auto *w) {
                frameA = w->template findChild<DocumentEditingFrameBase *>();
                aendern(w);
                // Without the click on save the window is still open, and imEditor cancels it;
                // that is how A is discarded.
                if (fall.aSpeichern)
                    QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
            });

            // B2, the same document as B1, in the kept editor.
            QStringList wieder, wiederGetippt;
            imEditor(a.bearbeiten, transaktion(fall.bNurLesen), idB2, [&](auto *w) {
                // The premise comes first: with a new frame here the rest would compare two fresh
                // editors and pass without proving anything.
                EXPECT_TRUE(frameA && w->template findChild<DocumentEditingFrameBase *>() == frameA.data()) << "B is shown in A's frame";
                wieder = ansicht(w, nrB2, idB2);
                if (!fall.bNurLesen)
                    speichernNach(w, QStringLiteral("6"), nrB2, idB2, wiederGetippt, fall.bAnmerkungen);
            });
            if (fall.bAnmerkungen) {
                // The notes themselves, not only the same as the fresh editor: both would agree on none.
                const QString gezeigt = wieder.join(u'\n');
                EXPECT_TRUE(gezeigt.contains(QStringLiteral("[Anmerkungen (2)"))) << "the remarks tab counts the partner's and the product's note";
                EXPECT_TRUE(gezeigt.contains(QStringLiteral("AnmerkungenKontaktUndProdukte en=1 text=")) && gezeigt.contains(QStringLiteral("\nNur Vorkasse"))
                            && gezeigt.contains(QStringLiteral(":\nZerbrechlich")))
                    << gezeigt.toStdString();
                EXPECT_TRUE(gespeichert(t, idB2, nrB2).first().contains(QStringLiteral("Bitte anrufen"))) << "the typed remark is stored";
                // The notes are taken away again, since other documents may use the same customer
                // and product.
                ddl(QStringLiteral("update BAS_CONTACTS set NOTES = null where ID = %1").arg(kontaktB));
                ddl(QStringLiteral("update BAS_PRODUCTS set NOTES = null where ID = %1").arg(produktB));
            }
            // One list for both stages: the view as opened, and the view after the typing, taken
            // just before the save.
            wieder << wiederGetippt;
            frisch << frischGetippt;
            QStringList nurWieder, nurFrisch;
            // Each list is searched for what the other lacks, so that a failure names the lines.
            // The sizes are compared as well, since a line that merely occurs more often would not
            // show in this search.
            for (const QString &z : wieder)
                if (!frisch.contains(z))
                    nurWieder << z;
            for (const QString &z : frisch)
                if (!wieder.contains(z))
                    nurFrisch << z;
            EXPECT_EQ(wieder.size(), frisch.size());
            EXPECT_TRUE(nurWieder.isEmpty() && nurFrisch.isEmpty())
                << "kept editor only:\n" << nurWieder.join(u'\n').toStdString() << "\nfresh editor only:\n" << nurFrisch.join(u'\n').toStdString();
            EXPECT_EQ(gespeichert(t, idB2, nrB2).join(u'\n').toStdString(), frischGespeichert.join(u'\n').toStdString()) << "stores what a fresh editor stores";
            // None of the three copies may have a lock row left, whichever way its window was
            // closed.
            EXPECT_EQ(festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where TABLENAME = '%1' and RECORDID in (%2, %3, %4)")
                                     .arg(t.VorgangsKopfTabelle).arg(idA).arg(idB1).arg(idB2)).toInt(), 0);
            // Active just in the cases where one of the openings asked for the read-only
            // transaction.
            if (lesend.isActive())
                lesend.rollback();
        }
    }
}

// The receipts page of a new order says they come after the save; a stored order then shown in
// the kept frame shows its receipts and no longer that hint.
TEST_F(WiederverwendeterFrame, AStoredOrderInTheFrameOfANewOneShowsItsReceiptsWithoutTheHintForNewOrders)
{
    // Called for its registrations; the list it returns is not used here.
    arten();
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(7);
    // A stored order with positions, copied below as the order to open in the kept frame.
    const int quelle = festerWert(QStringLiteral("select first 1 PURCHASE_ORDERID from MOV_PURCHASE_ORDERS_POSITIONS order by 1")).toInt();
    ASSERT_GT(quelle, 0);
    const QString hinweis = QStringLiteral("Wareneingänge können erfasst werden, sobald die Bestellung gespeichert und wieder geöffnet ist.");
    // The page shown by a click on its tab, as a person shows it.
    const auto seiteZeigen = [](ferolt::documenteditors::DocumentEditorWindow *w) -> QWidget * {
        // Gives null when the frame or the page is not there, so callers have one value to check.
        auto *f = w->findChild<DocumentEditingFrameBase *>();
        QWidget *seite = f ? f->findChild<QWidget *>(QStringLiteral("cxTabSheetWareneingaenge")) : nullptr;
        if (!seite)
            return nullptr;
        QTabBar *reiter = f->AdvOfficePager1()->tabBar();
        QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(f->AdvOfficePager1()->indexOf(seite)).center());
        QCoreApplication::processEvents();
        return seite;
    };
    // Looks through labels and buttons for the exact text and counts those visible in the window,
    // so a hint that is still there but hidden does not count as shown.
    const auto sichtbar = [](QWidget *seite, QWidget *w, const QString &text) {
        for (QWidget *x : seite->findChildren<QWidget *>()) {
            if (!x->isVisibleTo(w))
                continue;
            if (auto *l = qobject_cast<QLabel *>(x); l && l->text() == text)
                return true;
            if (auto *b = qobject_cast<QAbstractButton *>(x); b && b->text() == text)
                return true;
        }
        return false;
    };
    // The copies made by the test before took IDs past the generator.
    ddl(QStringLiteral("set generator MOV_PURCH_ORD_PRIMARYKEY to %1")
            .arg(festerWert(QStringLiteral("select coalesce(max(ID), 0) from MOV_PURCHASE_ORDERS")).toInt()));
    // Starts with no kept frame, so the new order's window has to make the one that the stored
    // order is then shown in.
    aufbewahrteEditingFramesVerwerfen();
    QPointer<QWidget> frameNeu;
    bool lief = false;
    // The new order's window is waited for: its opening runs events before it shows.
    QTimer warten;
    warten.setInterval(20);
    QObject::connect(&warten, &QTimer::timeout, [&] {
        auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
        // The step below runs events, in which the timer could fire again; lief keeps it from
        // being entered twice.
        if (!w || lief)
            return;
        lief = true;
        warten.stop();
        frameNeu = w->findChild<DocumentEditingFrameBase *>();
        QWidget *seite = seiteZeigen(w);
        EXPECT_TRUE(seite && sichtbar(seite, w, hinweis)) << "the new order's page says when receipts can be entered";
        // The new order is cancelled, not saved: the test needs its frame and not the document.
        w->ButtonAbbrechen->click();
    });
    warten.start();
    // Blocks until the step above has closed the window, so the variables captured by the timer's
    // function are alive while it runs.
    ferolt::purchaseorders::BestellungNeu(nullptr, nullptr, nullptr);
    ASSERT_TRUE(lief) << "the editor for a new order opened";
    // The stored order is made after the new one took its number from the generator.
    const int id = kopie(t, quelle, QStringLiteral("WV-NEU-B"));
    // The copy takes over the state of its source, which may be locked or cancelled, so it is made
    // editable before it is opened.
    ddl(QStringLiteral("update MOV_PURCHASE_ORDERS set LOCKED = 0, CANCELLED = 0 where ID = %1").arg(id));

    imEditor(ferolt::purchaseorders::BestellungBearbeiten, nullptr, id, [&](auto *w) {
        // The pointer from the first window has to lead to the frame of this one, or the page
        // would be a new one and the checks below would prove nothing about a kept frame.
        EXPECT_TRUE(frameNeu && w->template findChild<DocumentEditingFrameBase *>() == frameNeu.data()) << "the stored order is shown in the kept frame";
        QWidget *seite = seiteZeigen(w);
        ASSERT_TRUE(seite);
        // This button has to be found as well, since an empty page would also lack the hint.
        EXPECT_TRUE(sichtbar(seite, w, QStringLiteral("Wareneingänge erfassen..."))) << "the stored order's receipts are shown";
        EXPECT_FALSE(sichtbar(seite, w, hinweis)) << "the hint for a new order is gone";
    });
}

} // namespace
