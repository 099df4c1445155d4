// The editing data module of quotes and orders on a real company database: new documents with
// their number, lock and first position, stored documents with the lock question and read-only
// mode, the head's rules, and the editor traits of every kind against the schema.
#include "AlleProduktzeilenUmwandeln.h"
#include "EditorFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "DemoCompany.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/PositionDocument.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/FbQuery.h"

#include <QWidget>

namespace {

// The traits hold table, column and constraint names as plain strings, so a misspelt one would
// otherwise show only when a query built from it runs. Each is looked up in the database's schema
// here, first for what every kind has, then for what needs positions.
TEST_F(Bearbeitungsmodul, EveryKindsEditorTraitsNameWhatTheSchemaHas)
{
    // Head columns expected of every kind, including those without positions, so this list is
    // checked before the loop can skip such a kind.
    const QStringList kopfSpalten{QStringLiteral("ID"), QStringLiteral("NAME1"), QStringLiteral("CONTACTID"),
                                  QStringLiteral("USERID"), QStringLiteral("NOTES"), QStringLiteral("INSERTDATE")};
    for (const DocumentKindTraits *t : ferolt::documents::AlleVorgangsArtTraits()) {
        SCOPED_TRACE(t->Bezeichnung.toStdString());
        EXPECT_TRUE(TabelleVorhanden(t->SperrTabelle));
        // The text is a format: without the %s the details of the failure would have no place in
        // the message.
        EXPECT_TRUE(t->Texte.KopfSpeichernFehler.contains(QLatin1String("%s")));
        EXPECT_TRUE(t->Texte.TabTitel.startsWith(t->Kuerzel + QStringLiteral(" (")));
        EXPECT_TRUE(t->FrameNamensFormat.startsWith(QStringLiteral("FR_") + t->Bezeichnung));
        EXPECT_TRUE(t->FrameNamensFormat.endsWith(QLatin1String("%d")));
        EXPECT_EQ(t->AnmerkungsTabellenPraefix, QStringLiteral("KontaktUndProduktAnmerkungen") + t->Kuerzel);
        EXPECT_EQ(t->SicherungspunktNeu, t->Bezeichnung + QStringLiteral("Neu"));
        // Comparing two truth values checks both directions: kind 5 must have no default contact,
        // and a kind other than 5 must have one.
        EXPECT_EQ(t->StandardKontakt == nullptr, t->VorgangsArt == 5);
        for (const QString &s : kopfSpalten)
            EXPECT_TRUE(FeldInTabelleVorhanden(t->VorgangsKopfTabelle, s)) << s.toStdString();
        // The numbered text columns run from 01 to 10, so the last one stands for the row. With an
        // empty prefix this is the bare string "10", which is why both uses below ask for a prefix
        // first.
        const QString letzterText = t->KonditionsTextFeldPraefix + QStringLiteral("10");
        if (!t->KonditionsTextFeldPraefix.isEmpty()) {
            EXPECT_TRUE(FeldInTabelleVorhanden(QStringLiteral("SUP_PAYMENT_CONDITIONS"), letzterText));
        }
        // Credit notes and dunning letters have no delivery conditions.
        if (t->VorgangsArt != 4 && t->VorgangsArt != 5 && !t->KonditionsTextFeldPraefix.isEmpty()) {
            EXPECT_TRUE(FeldInTabelleVorhanden(QStringLiteral("SUP_DELIVERY_CONDITIONS"), letzterText));
        }
        // Again both directions: a kind without positions must offer no position types, and one
        // with positions must offer at least one.
        EXPECT_EQ(t->AngebotenePositionsTypen.isEmpty(), !t->HatPositionen());
        EXPECT_EQ(t->Texte.PositionenSpeichernFehler.isEmpty(), !t->HatPositionen());
        // From here on the positions table and its names are used, which a kind without positions
        // does not have.
        if (!t->HatPositionen())
            continue;
        EXPECT_TRUE(ConstraintVorhanden(t->EindeutigerNummernSchluessel));
        EXPECT_TRUE(t->Texte.PositionenSpeichernFehler.contains(QLatin1String("positionen aufgetreten. [%s]")));
        // The columns come as one comma-separated string; trimming allows a blank after the comma.
        for (const QString &s : t->NummerierungsSpalten.split(QLatin1Char(',')))
            EXPECT_TRUE(FeldInTabelleVorhanden(t->VorgangsPositionsTabelle, s.trimmed())) << s.toStdString();
        for (int n = 1; n <= 10; ++n) {
            // Pads the number to two digits in base 10: 1 gives "01" and 10 stays "10", so the
            // names run from PRODUCT_DESCRIPTION_L01 to PRODUCT_DESCRIPTION_L10.
            const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            EXPECT_TRUE(FeldInTabelleVorhanden(t->VorgangsPositionsTabelle, QStringLiteral("PRODUCT_DESCRIPTION_L") + nn));
            for (const char *p : {"LEADIN_TEXT_L", "LEADOUT_TEXT_L"})
                EXPECT_TRUE(FeldInTabelleVorhanden(t->VorgangsKopfTabelle, QLatin1String(p) + nn));
        }
    }
    // A quote turns an unknown position type into ptNormal, while an order has no replacement. The
    // next check asks whether the optional is empty, so a replacement type with the value 0 would
    // fail it too.
    EXPECT_EQ(art(0).UnbekannterPositionsTypWird, std::optional<quint8>(ptNormal));
    EXPECT_FALSE(art(1).UnbekannterPositionsTypWird);
    EXPECT_EQ(art(1).Texte.PositionenSpeichernFehler, QStringLiteral("Fehler beim Speichern der Auftragspositionen aufgetreten. [%s]"));
    EXPECT_FALSE(art(1).NummerierungsSpalten.contains(QLatin1String("MAIN_POSID")));
    // These foreign keys are checked by name; what those of the quote positions do on a delete is
    // shown by the next test.
    for (const char *fk : {"FK_MOV_OFFERS_POS_OFFERID", "FK_MOV_ORDERS_POS_ORDERID", "FK_MOV_OFFERS_POS_PRODUCTID",
                           "FK_MOV_ORDERS_POS_PRODUCTID"})
        EXPECT_TRUE(ConstraintVorhanden(QLatin1String(fk))) << fk;
}

TEST_F(Bearbeitungsmodul, PositionsGoWithTheirHeadButAProductInUseStays)
{
    // The arguments are kind, ID and number; for the position below they are kind, document ID,
    // position ID, place, type, product and amount.
    kopf(0, 5, QStringLiteral("A-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    // The product is deleted first, while the position still refers to it. After the head's delete
    // the position would be gone and with it the reason to refuse.
    EXPECT_ANY_THROW(sql(QStringLiteral("delete from BAS_PRODUCTS where ID = %1").arg(int(P))));
    sql("delete from MOV_OFFERS where ID = 5");
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID = 5")), 0);
}

TEST_F(Bearbeitungsmodul, ANewQuoteHasItsNumberLockAndOneFirstPosition)
{
    // Kind 0 is the quote and kind 1 the order; both have to behave alike.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const DocumentKindTraits &t = art(k);
        TVorgangsVerarbeitung &r = registry(k);
        // The return value is the new module's index in the registry, as moduleAt() takes it, so
        // the first document gives 0 and a failure gives -1.
        ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
        PositionDocumentModule *m = modul(r, 0);
        ASSERT_TRUE(m);
        EXPECT_TRUE(m->NeuAnlage);
        EXPECT_FALSE(m->Bearbeitung);
        EXPECT_FALSE(m->DatenWurdenGeaendert);
        EXPECT_EQ(m->ZuVerwendendeTransaktion, trans.get());
        EXPECT_EQ(m->ZuVerwendendeNummer(), QStringLiteral("1"));
        EXPECT_TRUE(m->KopfDaten()->isEditing()) << "the head stays in edit mode until it is saved";
        const int id = m->DatensatzID;
        EXPECT_GT(id, 0);
        // The head row can already be read from its table with its number, although the data set
        // is still in edit mode.
        EXPECT_EQ(wert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsNummerFeldname, t.VorgangsKopfTabelle).arg(id)),
                  QStringLiteral("1"));
        EXPECT_EQ(wert(QStringLiteral("select ALWAYS_VALID from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt(), 0);
        // The lock is checked from two sides: the lock object of this session says it holds it,
        // and exactly one row in the lock table stands for it.
        EXPECT_TRUE(dm->BenutzerDatensatzSperrung().HaeltSperre(id, t.VorgangsKopfTabelle));
        EXPECT_EQ(anzahl(QStringLiteral("SYS_USER_LOCKINGS"), QStringLiteral("TABLENAME = '%1' and RECORDID = %2")
                                                                  .arg(t.VorgangsKopfTabelle).arg(id)), 1);
        // The first position is the empty row to type into: shown, not stored before something is typed.
        const QString posBedingung = QStringLiteral("%1 = %2").arg(t.VorgangsIDFeldname).arg(id);
        EXPECT_EQ(anzahl(t.VorgangsPositionsTabelle, posBedingung), 0);
        db::DataSet &p = *m->PositionsDaten();
        // The data set has one row while the table has none, so a count taken from the table would
        // miss the row the user sees.
        ASSERT_EQ(p.recordCount(), 1);
        p.first();
        EXPECT_EQ(p.field(QStringLiteral("AMOUNT")).asDouble(), 1.0);
        EXPECT_EQ(p.field(QStringLiteral("POSNO")).asString(), QStringLiteral("1"));
        EXPECT_EQ(p.field(t.VorgangsNummerFeldname).asString(), QStringLiteral("1"));
        EXPECT_TRUE(p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).isNull());
        // Releasing the modules also gives back the lock; otherwise the document would stay locked
        // after its editor is gone.
        r.AlleDatenModuleFreigeben();
        EXPECT_FALSE(dm->BenutzerDatensatzSperrung().HaeltSperre(id, t.VorgangsKopfTabelle));
    }
}

TEST_F(Bearbeitungsmodul, ATakenNumberIsSteppedOnAndAFullRangeGivesUpWithNothingLeft)
{
    // Numbers another workstation has stored meanwhile, without their numbers rows.
    kopf(0, 1, QStringLiteral("1"));
    // With 1 and 2 taken, the number is stepped on twice and the new quote gets 3.
    kopf(0, 2, QStringLiteral("2"));
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.newDocument(trans.get(), {}, nullptr), 0);
    // The quote's own class is needed for ZuVerwendendeAngebotnummer(); the cast also proves that
    // the registry made a module of that class for kind 0.
    auto *m = dynamic_cast<TFR_AngebotNeuBearbeitenFrameDM *>(r.moduleAt(0));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->ZuVerwendendeAngebotnummer(), QStringLiteral("3"));
    EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("OFFERNO")).asString(), QStringLiteral("3"));
    r.AlleDatenModuleFreigeben();
    // Ends the transaction in which the quote with number 3 was made, so that the block below can
    // use this number itself.
    trans->rollback();
    trans->start();

    // Fills 3 to 150 and, with the two heads from above, leaves no gap from 1 to 150. One free
    // number in between would let the next call succeed.
    sql("execute block as declare i integer = 3; begin while (i <= 150) do begin "
        "insert into MOV_OFFERS (ID, OFFERNO, ALWAYS_VALID) values (:i, :i, 0); i = i + 1; end end");
    // Cleared so that the one request counted below is the message of the failed attempt.
    dialoge->clear();
    TVorgangsVerarbeitung &voll = registry(0);
    EXPECT_EQ(voll.newDocument(trans.get(), {}, nullptr), -1);
    EXPECT_EQ(voll.AnzahlVorgaenge(), 0);
    ASSERT_EQ(dialoge->requests().size(), 1);
    // Compared only up to the bracket, since the rest is the inserted detail of the failure.
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Fehler beim Speichern der Angebotsdaten aufgetreten. [")))
        << dialoge->last().text.toStdString();
    // The rows filled in above have IDs of at most 150, so this count leaves them out and would
    // find only a head left by the failed attempt.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS"), QStringLiteral("ID > 1000")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("1 = 1")), 0);
    // A lock row left behind would belong to a document that does not exist, so it has to go
    // together with the head.
    EXPECT_EQ(anzahl(QStringLiteral("SYS_USER_LOCKINGS"), QStringLiteral("TABLENAME = 'MOV_OFFERS'")), 0);
}

TEST_F(Bearbeitungsmodul, ALockHeldElsewhereAsksAndOpensReadOnlyOrNothing)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    position(0, 5, 1, 1, ptNormal, P, 2);
    // The lock is held by the second session, andere, which is asked again at the end of the
    // read-only part.
    sperrenAnderswo(QStringLiteral("MOV_OFFERS"), 5);

    TVorgangsVerarbeitung &r = registry(0);
    // The answer is queued before the call because the question is put and answered inside
    // editDocument(). The first custom button opens read-only, the second does not open.
    dialoge->queue(ferolt::ui::FirstCustomButton + 1); // "Nicht öffnen"
    EXPECT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), -1);
    EXPECT_EQ(r.AnzahlVorgaenge(), 0);
    ASSERT_EQ(dialoge->requests().size(), 1);
    const QString frage = dialoge->last().text;
    EXPECT_TRUE(frage.contains(QLatin1String("AN-5"))) << frage.toStdString();
    EXPECT_TRUE(frage.contains(QLatin1String("2026"))) << frage.toStdString();
    EXPECT_TRUE(frage.contains(QLatin1String("Huber"))) << frage.toStdString();
    // The value -1 means that no standing choice exists, so the next locked document is asked
    // about again.
    EXPECT_EQ(r.AuswahlBeiSchreibschutz, -1) << "not chosen for all";

    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    // gen_id with a step of 0 reads the generator without moving it, and RDB$DATABASE has exactly
    // one row. Reading it before and after the open therefore shows whether a key was drawn.
    const QString generator = QStringLiteral("select gen_id(MOV_OFFERS_POS_PRIMARYKEY, 0) from RDB$DATABASE");
    const qint64 schluessel = wert(generator).toLongLong();
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
    EXPECT_EQ(wert(generator).toLongLong(), schluessel) << "no key drawn for the empty row a read-only module has not";
    PositionDocumentModule *m = modul(r, 0);
    EXPECT_TRUE(m->SchreibschutzAktiv);
    EXPECT_EQ(m->VorgangsStatus, ferolt::documents::vsSchreibgeschuetzt);
    EXPECT_EQ(m->PositionsDaten()->recordCount(), 1) << "no empty row while read-only";
    // The data set may refuse the edit with an exception or take it silently; either is accepted.
    // What counts is that the module does not report a change afterwards.
    try {
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("anders"));
    } catch (...) {
    }
    EXPECT_FALSE(m->DatenWurdenGeaendert);
    // This session must not believe it holds the lock, or releasing the module could take away the
    // other session's.
    EXPECT_FALSE(dm->BenutzerDatensatzSperrung().HaeltSperre(5, QStringLiteral("MOV_OFFERS")));
    r.AlleDatenModuleFreigeben();
    EXPECT_TRUE(andere->HaeltSperre(5, QStringLiteral("MOV_OFFERS"))) << "releasing a read-only module leaves the lock";

    // The answer for all documents opened together.
    dialoge->queue(ferolt::ui::FirstCustomButton + 1, true);
    EXPECT_EQ(r.editDocument(trans.get(), 5, nullptr, 2, false, false), -1);
    EXPECT_EQ(r.AuswahlBeiSchreibschutz, 101);
}

TEST_F(Bearbeitungsmodul, TheRegistrysChoiceActsWithoutAskingAndAReadOnlyCallerTakesNoLock)
{
    kopf(1, 5, QStringLiteral("AF-5"));
    kopf(1, 6, QStringLiteral("AF-6"));
    // Only order 5 is locked; order 6 stays free to show that the choice does not touch it.
    sperrenAnderswo(QStringLiteral("MOV_ORDERS"), 5);
    dialoge->clear();
    TVorgangsVerarbeitung &r = registry(1);
    r.AuswahlBeiSchreibschutz = 101;
    EXPECT_EQ(r.editDocument(trans.get(), 5, nullptr, 2, false, false), -1);
    // The refused open left no module behind, so the read-only one that follows gets index 0 and
    // order 6 after it index 1.
    r.AuswahlBeiSchreibschutz = 100;
    ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 2, false, false), 0);
    EXPECT_TRUE(r.moduleAt(0)->SchreibschutzAktiv);
    // A free document is not asked about whatever was chosen.
    ASSERT_EQ(r.editDocument(trans.get(), 6, nullptr, 2, false, false), 1);
    EXPECT_FALSE(r.moduleAt(1)->SchreibschutzAktiv);
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().HaeltSperre(6, QStringLiteral("MOV_ORDERS")));
    // None of the three opens asked: the first two took the registry's choice, and the third had
    // no foreign lock to ask about.
    EXPECT_TRUE(dialoge->requests().isEmpty());
    // Gives back the lock on order 6. Were it still held, the check below that a read-only caller
    // takes no lock would fail for the wrong reason.
    r.AlleDatenModuleFreigeben();

    db::TransactionOptions o;
    // The document's transaction itself cannot write, so the module has to be read-only although
    // nobody holds a lock on order 6.
    o.readOnly = true;
    db::FbTransaction lesend(&dm->IB_ConnectionMain, o);
    lesend.start();
    TVorgangsVerarbeitung &l = registry(1);
    ASSERT_EQ(l.editDocument(&lesend, 6, nullptr, 1, false, false), 0);
    EXPECT_TRUE(l.moduleAt(0)->SchreibschutzAktiv);
    EXPECT_FALSE(dm->BenutzerDatensatzSperrung().HaeltSperre(6, QStringLiteral("MOV_ORDERS")));
    l.AlleDatenModuleFreigeben();
    lesend.rollback();
}

TEST_F(Bearbeitungsmodul, AnEditableDocumentEndsWithOneEmptyRow)
{
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        kopf(k, 5, QStringLiteral("X-5"));
        // Document 5 ends with a filled row and needs an empty one; document 6 already ends with a
        // row without a product and must not get a second.
        position(k, 5, 1, 1, ptNormal, P, 2);
        kopf(k, 6, QStringLiteral("X-6"));
        position(k, 6, 2, 1, ptNormal, P, 2);
        position(k, 6, 3, 2, ptNormal, 0, 1); // already empty
        TVorgangsVerarbeitung &r = registry(k);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 2, false, false), 0);
        ASSERT_EQ(r.editDocument(trans.get(), 6, nullptr, 2, false, false), 1);
        PositionDocumentModule *m = modul(r, 0);
        EXPECT_EQ(m->PositionsDaten()->recordCount(), 2);
        // Asked without moving the cursor first: after the open the data set already stands on the
        // appended row, whose POSNO follows the stored position's 1.
        EXPECT_TRUE(m->IstAktuellerDatensatzLeer());
        EXPECT_EQ(m->PositionsDaten()->field(QStringLiteral("POSNO")).asString(), QStringLiteral("2"));
        // One filled and one empty row were stored, and the count stays 2 instead of growing to 3.
        EXPECT_EQ(modul(r, 1)->PositionsDaten()->recordCount(), 2);
        // Appending the empty row is no change by the user, so it must not set the flag.
        EXPECT_FALSE(m->DatenWurdenGeaendert);
        EXPECT_TRUE(m->Bearbeitung);
        EXPECT_FALSE(m->NeuAnlage);
        ASSERT_TRUE(m->GespeicherteVersion());
        r.AlleDatenModuleFreigeben();
        // The modules work in this transaction and are released before it ends. Deleting the heads
        // then takes their positions along through the foreign key.
        trans->rollback();
        trans->start();
        sql(QStringLiteral("delete from %1").arg(art(k).VorgangsKopfTabelle));
    }
}

// The pages a transaction has marked so far (its commit writes each), read from a fresh snapshot
// of the monitoring tables.
qint64 seitenMarkiert(db::FbConnection &c, db::FbTransaction &t)
{
    db::FbQuery id(&c, &t);
    // Must run in the observed transaction, because current_transaction gives the ID of the one
    // executing the statement.
    id.sql() << QStringLiteral("select current_transaction from RDB$DATABASE");
    id.open();
    db::TransactionOptions o;
    o.readOnly = true;
    // Firebird keeps the monitoring data stable within a transaction once it was read. A second
    // reading in the same one would repeat the old number, so each call starts its own.
    db::FbTransaction lesend(&c, o);
    lesend.start();
    db::FbQuery q(&c, &lesend);
    q.sql() << QStringLiteral("select i.MON$PAGE_MARKS from MON$IO_STATS i join MON$TRANSACTIONS x on x.MON$STAT_ID = i.MON$STAT_ID "
                              "where x.MON$TRANSACTION_ID = :T");
    q.param(QStringLiteral("T")).setInt64(id.fieldByIndex(0).asInt64());
    q.open();
    const qint64 n = q.eof() ? -1 : q.fieldByIndex(0).asInt64();
    q.close();
    lesend.rollback();
    return n;
}

TEST_F(Bearbeitungsmodul, TheEmptyRowsKeyComesWithTheLockRowAndIsStoredWithTheRowTypedIntoIt)
{
    // The key is drawn in the lock row's transaction, whose commit writes the generator page
    // anyway: the document's transaction marks no page at the open, so its commit does not write
    // that page a second time. Still one key per open, the one the empty row would have drawn.
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const DocumentKindTraits &t = art(k);
        kopf(k, 5, QStringLiteral("X-5"));
        position(k, 5, 1, 1, ptNormal, P, 2);
        const QString generator = QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(t.PositionsGenerator);
        const qint64 vorher = wert(generator).toLongLong();
        // Read after the setup and directly before the open, so that the difference comes from the
        // open alone.
        const qint64 markiert = seitenMarkiert(dm->IB_ConnectionMain, *trans);
        // Stops if the transaction was not found: two readings of -1 would be equal and the
        // comparison below would pass without having measured anything.
        ASSERT_GE(markiert, 0);
        TVorgangsVerarbeitung &r = registry(k);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        EXPECT_TRUE(dm->BenutzerDatensatzSperrung().HaeltSperre(5, t.VorgangsKopfTabelle));
        EXPECT_EQ(seitenMarkiert(dm->IB_ConnectionMain, *trans), markiert);
        // One key per open: a generator standing at 7 is at 8 afterwards, and 8 is the ID the
        // empty row carries below.
        EXPECT_EQ(wert(generator).toLongLong(), vorher + 1);
        PositionDocumentModule *m = modul(r, 0);
        db::DataSet &p = *m->PositionsDaten();
        ASSERT_EQ(p.recordCount(), 2);
        p.last();
        ASSERT_TRUE(m->IstAktuellerDatensatzLeer());
        EXPECT_EQ(p.field(QStringLiteral("ID")).asInt64(), vorher + 1);
        // With a product the row is no longer empty, so saving has to store it, under the key it
        // has carried since the open.
        p.edit();
        p.field(QStringLiteral("PRODUCTID")).setInteger(Q);
        p.post();
        ASSERT_EQ(m->Speichern(false), 0);
        // Looks for the drawn key, the document and the product together; a row saved under a
        // newly drawn key would not be found.
        EXPECT_EQ(anzahl(t.VorgangsPositionsTabelle, QStringLiteral("ID = %1 and %2 = 5 and PRODUCTID = %3")
                                                         .arg(vorher + 1).arg(t.VorgangsIDFeldname).arg(int(Q))),
                  1);
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
        sql(QStringLiteral("delete from %1").arg(t.VorgangsKopfTabelle));
    }
}

TEST_F(Bearbeitungsmodul, TheStoredCopyHoldsEachPositionsOwnValues)
{
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const DocumentKindTraits &t = art(k);
        kopf(k, 5, QStringLiteral("C-5"));
        position(k, 5, 1, 1, ptNormal, P, 2);
        position(k, 5, 2, 2, ptFreierText, 0, 0);
        position(k, 5, 3, 3, ptNormal, Q, 7);
        // Values that differ row by row in the columns read one after another.
        sql(QStringLiteral("update %1 set PRICENET_LC = ID * 1.5, DISCOUNT_PERCENTAGE = ID, INDIVIDUAL03 = 'F' || ID, "
                           "PRODUCT_BRIEF_DESCRIPTION_L01 = 'Kurz ' || ID where %2 = 5")
                .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname));
        // The row between two filled ones gets nulls. They must arrive as 0 and an empty text, not
        // as the 1.5 and "Kurz 1" of the row before.
        sql(QStringLiteral("update %1 set PRICENET_LC = null, PRODUCT_BRIEF_DESCRIPTION_L01 = null where ID = 2").arg(t.VorgangsPositionsTabelle));
        TVorgangsVerarbeitung &r = registry(k);
        ASSERT_EQ(r.editDocument(trans.get(), 5, nullptr, 1, false, false), 0);
        const ferolt::documents::PositionDocument *kopie = modul(r, 0)->GespeicherteVersion();
        ASSERT_TRUE(kopie);
        // Three and not four: the empty row appended for the user is not part of the stored copy,
        // which describes the document as it was saved.
        ASSERT_EQ(kopie->AnzahlPositionen(), 3);
        const struct
        {
            // One entry per position in stored order. The second is the free text without product
            // and amount, whose price and short text were set to null but whose discount and
            // individual field were kept.
            int id, platz, produkt;
            double menge, preis, rabatt;
            const char *kurz, *feld3;
        } erwartet[] = {{1, 1, P, 2, 1.5, 1, "Kurz 1", "F1"}, {2, 2, 0, 0, 0, 2, "", "F2"}, {3, 3, Q, 7, 4.5, 3, "Kurz 3", "F3"}};
        for (int i = 0; i < 3; ++i) {
            const auto &e = erwartet[i];
            SCOPED_TRACE(e.id);
            // Positions are fetched by an index from 0, while their own place number starts at 1.
            // Languages and individual fields count from 0 too, so Sprache[0] is column L01 and
            // Feld[2] is INDIVIDUAL03.
            const ferolt::documents::TStandardVorgangsPosition &p = *kopie->svpHolePosition(i);
            EXPECT_EQ(p.PositionsID(), e.id);
            EXPECT_EQ(p.PositionsNummerIntern(), e.platz);
            EXPECT_EQ(p.ProduktID(), e.produkt);
            EXPECT_DOUBLE_EQ(p.Menge(), e.menge);
            EXPECT_DOUBLE_EQ(p.EinzelPreisNetto().Eigenwaehrung, e.preis);
            EXPECT_DOUBLE_EQ(p.RabattProzentual(), e.rabatt);
            EXPECT_EQ(p.ProduktKurzBeschreibung().Sprache[0], QLatin1String(e.kurz));
            EXPECT_EQ(p.IndividuelleFelder().Feld[2], QLatin1String(e.feld3));
        }
        // The copy was obtained from the module, so it is not used after this point.
        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
        sql(QStringLiteral("delete from %1").arg(t.VorgangsKopfTabelle));
    }
}

TEST_F(Bearbeitungsmodul, HeadRulesOfQuotesAndOrders)
{
    // The user is hidden, marked with -1, and becomes the clerk of both documents below.
    sql("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERCODE, HIDDEN) values (50, 'Alt', 'Anna', 'alt', 'AA', -1)");
    const QString lang = QStringLiteral("Sehr lange Firmenbezeichnung GmbH"); // 33 characters
    struct Fall
    {
        int kind;
        const char *titel;
    };
    for (const Fall &f : {Fall{0, "AN ("}, Fall{1, "AF ("}}) {
        SCOPED_TRACE(f.kind);
        const DocumentKindTraits &t = art(f.kind);
        kopf(f.kind, 5, QStringLiteral("N-5"), lang);
        sql(QStringLiteral("update %1 set USERID = 50 where ID = 5").arg(t.VorgangsKopfTabelle));
        position(f.kind, 5, 1, 1, ptNormal, P, 2);
        position(f.kind, 5, 2, 2, ptNormal, Q, 3);
        TVorgangsVerarbeitung &r = registry(f.kind);
        // Stands in for the page the editor is shown on; the module writes its title there. It
        // lives until the end of the round, after the modules are released.
        QWidget tab;
        ASSERT_EQ(r.editDocument(trans.get(), 5, &tab, 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        // A name of 33 characters is too long for the tab: its first 27 and three dots are kept,
        // which gives "AN (Sehr lange Firmenbezeichnun...)" for the quote.
        EXPECT_EQ(m->TabTitel(), QLatin1String(f.titel) + lang.left(27) + QStringLiteral("...)"));
        EXPECT_EQ(tab.windowTitle(), m->TabTitel());

        // The clerk hidden since the document was written is still listed, marked.
        ASSERT_TRUE(m->Sachbearbeiter().locate(QStringLiteral("ID"), 50));
        EXPECT_EQ(m->Sachbearbeiter().field(QStringLiteral("USER_COMPLETE_NAME")).asString(), QStringLiteral("(*) Anna Alt (AA)"));
        EXPECT_EQ(m->Sachbearbeiter().field(QStringLiteral("DELETED")).asInteger(), -1);
        EXPECT_TRUE(m->Sachbearbeiter().locate(QStringLiteral("ID"), -102));

        // A new number goes into every position, and the change counts.
        db::DataSet &k = *m->KopfDaten();
        k.edit();
        k.field(t.VorgangsNummerFeldname).setString(QStringLiteral("N-6"));
        // Checked before the post: setting the field is already enough to count as a change.
        EXPECT_TRUE(m->DatenWurdenGeaendert);
        k.post();
        // Three rows although two were set up: the empty row at the end has been stored by now and
        // carries the new number as well.
        EXPECT_EQ(anzahl(t.VorgangsPositionsTabelle, QStringLiteral("%1 = 5 and %2 = 'N-6'")
                                                        .arg(t.VorgangsIDFeldname, t.VorgangsNummerFeldname)),
                  3);

        // The date: cleared it becomes the insert date; changed it keeps the day with the time of now.
        const QString datum = QStringLiteral("select %1 from %2 where ID = 5").arg(t.VorgangsDatumFeldname, t.VorgangsKopfTabelle);
        k.edit();
        k.field(t.VorgangsDatumFeldname).clear();
        k.post();
        EXPECT_EQ(wert(datum).toDateTime(), QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
        k.edit();
        // Set with midnight as its time, so that a time of now in the stored value can only come
        // from the post.
        k.field(t.VorgangsDatumFeldname).setDateTime(QDateTime(QDate(2026, 4, 2), QTime(0, 0)));
        // Taken directly before the post as the lower limit. The second added below allows for a
        // fraction lost when the time is stored.
        const QTime vorher = QTime::currentTime();
        k.post();
        const QDateTime neu = wert(datum).toDateTime();
        EXPECT_EQ(neu.date(), QDate(2026, 4, 2));
        EXPECT_GE(neu.time().addSecs(1), vorher);
        // Posted again unchanged, the date stays as stored.
        k.edit();
        // Changes another field so that the post has something to write; the date must not get a
        // new time just because the head is saved.
        k.field(QStringLiteral("NAME2")).setString(QStringLiteral("x"));
        k.post();
        EXPECT_EQ(wert(datum).toDateTime(), neu);

        r.AlleDatenModuleFreigeben();
        trans->rollback();
        trans->start();
        sql(QStringLiteral("delete from %1").arg(t.VorgangsKopfTabelle));
    }
}

TEST(DemoBearbeitungsmodul, TheDemoQuoteAndOrderOpenWithTheirPositions)
{
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    // This test works without the fixture, so it registers the editors of both kinds itself before
    // a registry is asked for a module.
    AngebotsBearbeitungRegistrieren();
    AuftragsBearbeitungRegistrieren();
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        // Declared before the registry, so it is destroyed after it, even when an ASSERT leaves
        // the test early.
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        const DocumentKindTraits &a = *ferolt::documents::VorgangsArtTraits(k);
        // The function takes a field expression, so count(*) can stand in the column's place.
        const int gespeichert = FeldwertLesenAlsInteger(&t, QStringLiteral("count(*)"), a.VorgangsPositionsTabelle,
                                                        a.VorgangsIDFeldname + QStringLiteral(" = 1"));
        // The braces matter: with round brackets this line would declare a function named r
        // instead of creating a registry.
        TVorgangsVerarbeitung r{TVorgangsArt(k)};
        ASSERT_EQ(r.editDocument(&t, 1, nullptr, 1, false, false), 0);
        DocumentEditingModule *m = r.moduleAt(0);
        EXPECT_FALSE(m->KopfDaten()->field(a.VorgangsNummerFeldname).asString().isEmpty());
        if (k == 0) {
            EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("OFFERNO")).asString(), QStringLiteral("AN-10001"));
        }
        // Without this check a document that has no positions would pass the next one with its
        // empty row alone.
        EXPECT_GT(gespeichert, 0);
        EXPECT_EQ(m->PositionsDaten()->recordCount(), gespeichert + 1);
        r.AlleDatenModuleFreigeben();
        t.rollback();
    }
}

TEST(DemoBearbeitungsmodul, ANewDemoQuoteOrOrderDrawsItsRangesNextNumberAndEveryStoredPositionCanBeConverted)
{
    // Without their ranges a converted quote became order "1"; without chains an order offered nothing to convert.
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    AngebotsBearbeitungRegistrieren();
    AuftragsBearbeitungRegistrieren();
    // The numbers expected are the next of each range, so they depend on the documents the demo
    // company is created with and change when one is added there.
    for (const auto &[k, nummer] : std::initializer_list<std::pair<int, const char *>>{{0, "AN-10005"}, {1, "AU-10004"}}) {
        SCOPED_TRACE(k);
        db::FbTransaction t(&firma.dm->IB_ConnectionMain);
        t.start();
        const DocumentKindTraits &a = *ferolt::documents::VorgangsArtTraits(k);
        // Counts over the whole table, not one document: a single position without a chain would
        // be missing when its document is converted.
        EXPECT_EQ(FeldwertLesenAlsInteger(&t, QStringLiteral("count(*)"), a.VorgangsPositionsTabelle,
                                          QStringLiteral("INSTANCECHAIN_ID is null or INSTANCECHAIN_ID = 0")),
                  0);
        TVorgangsVerarbeitung r{TVorgangsArt(k)};
        ASSERT_EQ(r.newDocument(&t, {}, nullptr), 0);
        EXPECT_EQ(r.moduleAt(0)->KopfDaten()->field(a.VorgangsNummerFeldname).asString(), QLatin1String(nummer));
        r.AlleDatenModuleFreigeben();
        t.rollback();
    }
}

TEST(DemoBearbeitungsmodul, ADemoQuoteBecomesAnOrderAndThatAnInvoiceWithTheQuotesPricesAndNumbersFromTheRanges)
{
    // The order made from a demo quote carried currency 1 with rate 0 in its positions, was numbered "1",
    // and the invoice made from it came out at 0.
    testsupport::DemoCompany firma;
    ASSERT_TRUE(firma.created());
    // Installs services that are kept outside this test; they are taken back at the end.
    ferolt::contacts::installDocumentContactServices();
    TVorgangsArt ziel = 1;
    // Set only once, although ziel changes later, so the installed function has to read the
    // variable itself at each conversion. It must not be called after ziel has gone out of scope.
    ferolt::processing::setConversionOptionsDialog(alleProduktzeilenUmwandeln(ziel));
    db::FbTransaction t(&firma.dm->IB_ConnectionMain);
    t.start();
    // Reads in the test's own transaction, because the converted documents are not committed and
    // are rolled back at the end. Values come back as text, so sums are compared digit by digit.
    const auto wert = [&t](const QString &select) {
        db::FbQuery q(t.connection(), &t);
        q.sql() << select;
        q.open();
        return q.fieldByIndex(0).asString();
    };
    const int angebot = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10002'")).toInt();
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    TUmwandlungsArt art = uaNurUmwandeln;
    ferolt::documents::TErstellteVorgangsListe erstellt;
    ASSERT_EQ(umwandlung.AngebotUmwandeln(&t, ferolt::documents::vvaVorgangUmwandeln, angebot, art, erstellt, {}, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    const int auftrag = erstellt.at(0).VorgangsID;
    EXPECT_EQ(erstellt.at(0).Vorgangsnummer, QStringLiteral("AU-10004"));
    // The first arg() call fills %1 and %2 with table and column, the second puts the document's
    // ID into %3.
    const QString summe = QStringLiteral("select sum(TOTALNET_REDUCED_LC) from %1 where %2 = %3");
    EXPECT_EQ(wert(summe.arg(QStringLiteral("MOV_ORDERS_POSITIONS"), QStringLiteral("ORDERID")).arg(auftrag)),
              wert(summe.arg(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID")).arg(angebot)));

    // As the order's editor stored its rows before: currency 1 with rate 0.
    {
        // The rate of 0 would turn amounts into 0 if the conversion multiplied by it; the invoice
        // must still keep the quote's prices.
        db::FbQuery u(t.connection(), &t);
        u.sql() << QStringLiteral("update MOV_ORDERS_POSITIONS set CURRENCY = 1, EXCHANGERATE = 0 where ORDERID = %1").arg(auftrag);
        u.execute();
    }
    // The order now goes on to an invoice; the dialog function installed above picks up the new
    // target.
    ziel = 3;
    // Emptied so that the count of 1 and the first entry below mean the invoice and not the order
    // made before.
    erstellt.clear();
    ASSERT_EQ(umwandlung.AuftragUmwandeln(&t, ferolt::documents::vvaVorgangUmwandeln, auftrag, art, erstellt, {}, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    // Compared with the quote rather than the order, so that a price lost in either of the two
    // steps shows.
    EXPECT_EQ(wert(summe.arg(QStringLiteral("MOV_INVOICES_POSITIONS"), QStringLiteral("INVOICEID")).arg(erstellt.at(0).VorgangsID)),
              wert(summe.arg(QStringLiteral("MOV_OFFERS_POSITIONS"), QStringLiteral("OFFERID")).arg(angebot)));
    // Equal sums alone would also be reached with 0 on both sides; two positions with a price
    // above 0 rule that out.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRICENET_LC > 0").arg(erstellt.at(0).VorgangsID)),
              QStringLiteral("2"));
    t.rollback();
    // The dialog and the contact services outlive the test if not reset, and the dialog function
    // depends on the local ziel.
    ferolt::processing::setConversionOptionsDialog({});
    ferolt::documents::setDocumentContactData(nullptr);
    ferolt::documents::setDocumentContactAddresses(nullptr);
    ferolt::documents::setDocumentContactChoice(nullptr);
}

} // namespace
