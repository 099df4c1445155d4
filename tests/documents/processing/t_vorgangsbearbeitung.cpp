/*
 * Drives TVorgangsVerarbeitung, which keeps the open editing modules of one document kind in a
 * list, through opening, saving, committing, cancelling, printing lists and releasing. A
 * ScriptedModuleFactory supplies modules that behave as their EditingScript says and log their
 * calls behind their frame number, so the tests read the registry's decisions from that log, the
 * returned codes, the tables and the lock rows. A factory has to exist before a document of its
 * kind is opened, and queued scripts go to the modules in the order of opening. A second database
 * connection plays another workstation that holds locks. The last test covers
 * TVorgangsTabSheetZuordnung, which groups documents under a base document and needs no database.
 */
#include "OwnTransactionRead.h"
#include "ProcessingFixture.h"
#include "ScriptedEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/ProcessingHooks.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbQuery.h"

using namespace ferolt::processing;
using testsupport::EditingScript;
using testsupport::ScriptedEditingModule;
using testsupport::ScriptedModuleFactory;

namespace {

class Registry : public ProcessingTest
{
protected:
    // Stored documents of a kind: head rows with ID, number and names.
    void kopf(const char *tabelle, const char *nummernFeld, int id, const QString &nummer, int locked = 0, int kontakt = 0,
              int limitIgnorieren = 0)
    {
        // The first arg() call fills %1 to %3 at once, the chained ones each take the lowest
        // number left, so their order has to stay ID, number, lock, contact part. Without a
        // contact, both contact columns are left out of the statement.
        QString sqlText = QStringLiteral("insert into %1 (ID, %2, NAME1, NAME2, NAME3, LOCKED%3) values (%4, '%5', 'Nach', 'Vor', 'Zus', %6%7)")
                              .arg(QLatin1String(tabelle), QLatin1String(nummernFeld),
                                   kontakt ? QStringLiteral(", CONTACTID, IGNORE_INVOICE_LIMIT") : QString())
                              .arg(id).arg(nummer).arg(locked)
                              .arg(kontakt ? QStringLiteral(", %1, %2").arg(kontakt).arg(limitIgnorieren) : QString());
        sql(sqlText);
        // New documents of the test take IDs above the stored ones.
        for (const ferolt::documents::DocumentKindTraits *t : ferolt::documents::AlleVorgangsArtTraits())
            if (t->VorgangsKopfTabelle == QLatin1String(tabelle))
                sql(QStringLiteral("set generator %1 to 1000").arg(t->KopfGenerator));
    }
    ScriptedEditingModule *modul(const TVorgangsVerarbeitung &r, int i)
    {
        // The cast is unchecked and holds only for modules made by a ScriptedModuleFactory. The
        // index is the place in the list, which moves down when an earlier module is released.
        return static_cast<ScriptedEditingModule *>(r.moduleAt(i));
    }
    int sperrZeilen(int id)
    {
        // Counts by RECORDID alone, whatever table the lock belongs to. A test that relies on it
        // should not lock the same ID in two tables.
        return int(db::Field::toInt64(firstValue(&datenbank.connection(), nullptr, QStringLiteral("select count(*) from SYS_USER_LOCKINGS where RECORDID = %1").arg(id)), QString()));
    }
    // The calls of the log without the frame numbers' prefix that are not the given call.
    static QStringList aufrufe(const QStringList &log, const QString &enthaelt)
    {
        // Matching entries stay whole and in call order. Searching for "Speichern" thus shows
        // which modules saved and in what sequence, searching for "3:" shows the calls of one
        // frame.
        QStringList r;
        for (const QString &e : log)
            if (e.contains(enthaelt))
                r << e;
        return r;
    }
};

TEST_F(Registry, AnEmptyRegistryOrOneWithoutFactoryHasNothingAndSavesNothing)
{
    TVorgangsVerarbeitung r(0);
    EXPECT_EQ(r.AnzahlVorgaenge(), 0);
    // For save-all, -1 means that no module stopped the run, which also holds for an empty list.
    // Opening a document uses the same -1 to say that no module was created.
    EXPECT_EQ(r.AlleAngebotsAenderungenSpeichern(false), -1);
    EXPECT_EQ(r.AlleAngebotsAenderungenCommitten(), -1);
    // With no module in the list there is none that could be written to, so the answer is true.
    EXPECT_TRUE(r.SindAlleAngeboteSchreibgeschuetzt());
    TVorschauVorgangsListe liste{TVorschauVorgaenge{}};
    EXPECT_EQ(r.ErstelleVorgangsListeFuerDruckAngebote(liste), 0);
    EXPECT_TRUE(liste.isEmpty());
    EXPECT_EQ(r.HoleLetzteAngebotsID(), 0);
    EXPECT_EQ(r.HoleDenLetztenAngebotsNummernKreis(), nullptr);
    // No quote editor registered yet: nothing is created.
    EXPECT_EQ(r.AngebotNeu(trans.get(), {}, nullptr), -1);
    EXPECT_EQ(r.AngebotBearbeiten(trans.get(), 1, nullptr, 1, false), -1);
    EXPECT_EQ(r.AnzahlVorgaenge(), 0);
    // The 9 must be replaced: the error code is reset even when there is nothing to save, so
    // callers never read a stale one.
    std::int8_t fehler = 9;
    EXPECT_EQ(r.AlleRechnungsAenderungenSpeichern(fehler, false), -1);
    EXPECT_EQ(fehler, 0);
}

TEST_F(Registry, FrameNumbersStartAtTwoAndNeverGoBackNewModulesContinueTheirPredecessorsRange)
{
    ScriptedModuleFactory f(0);
    TVorgangsVerarbeitung r(0);
    ASSERT_EQ(r.AngebotNeu(trans.get(), {}, nullptr), 0);
    ASSERT_EQ(r.AngebotNeu(trans.get(), {}, nullptr), 1);
    EXPECT_EQ(modul(r, 0)->EindeutigeFrameNummer, 2);
    EXPECT_EQ(modul(r, 1)->EindeutigeFrameNummer, 3);
    EXPECT_EQ(modul(r, 0)->neuOptionen.NummernKreisVorgaenger, nullptr);
    auto *kreis = reinterpret_cast<TNummernKreis *>(&r); // any address: only passed on
    // The range is set on the second module. After the release below, it is the last one left and
    // sits at index 0, so the next new document takes it as predecessor and receives its range.
    modul(r, 1)->AktNummernkreis = kreis;
    r.DatenModulZuListenIndexFreigeben(0);
    // List index and frame number part ways here: the new module takes index 1 again, but its
    // frame number is 4, because 2 and 3 have been handed out before.
    ASSERT_EQ(r.AngebotNeu(trans.get(), {}, nullptr), 1);
    EXPECT_EQ(modul(r, 1)->EindeutigeFrameNummer, 4);
    EXPECT_EQ(modul(r, 1)->neuOptionen.NummernKreisVorgaenger, kreis);
    EXPECT_EQ(modul(r, 1)->neuOptionen.ListenIndex, 1);

    // Letters take no number range.
    ScriptedModuleFactory b(6);
    TVorgangsVerarbeitung briefe(6);
    briefe.BriefNeu(trans.get(), nullptr);
    modul(briefe, 0)->AktNummernkreis = kreis;
    briefe.BriefNeu(trans.get(), nullptr);
    EXPECT_EQ(modul(briefe, 1)->neuOptionen.NummernKreisVorgaenger, nullptr);
}

TEST_F(Registry, ReleasingRenumbersAndDeletesOnlyTheLocksOfWritableModules)
{
    for (int id : {1, 2, 3, 4})
        kopf("MOV_INVOICES", "INVOICENO", id, QStringLiteral("R%1").arg(id));
    // Invoice 2 is edited on another workstation.
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    // The foreign lock has to exist before the registry opens the invoices; otherwise the registry
    // would get the lock itself and module 1 would be writable.
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_INVOICES"), false, false), 0);

    ScriptedModuleFactory f(3);
    TVorgangsVerarbeitung r(3);
    // A locked document still gets its module, only with write protection. So all three invoices
    // enter the list, and just 1 and 3 are locked by this program.
    for (int id : {1, 2, 3})
        ASSERT_GE(r.RechnungBearbeiten(trans.get(), id, nullptr, 3, false, false), 0);
    EXPECT_FALSE(modul(r, 0)->SchreibschutzAktiv);
    EXPECT_TRUE(modul(r, 1)->SchreibschutzAktiv);
    EXPECT_EQ(sperrZeilen(1), 1);
    EXPECT_EQ(sperrZeilen(3), 1);

    // Invoice 3 moves from index 2 to index 1. Indexes remembered from before a release are
    // therefore no longer valid.
    EXPECT_TRUE(r.DatenModulZuListenIndexFreigeben(1));
    EXPECT_EQ(r.AnzahlVorgaenge(), 2);
    EXPECT_EQ(r.RechnungsIDVonListenIndexErmitteln(1), 3);
    EXPECT_EQ(r.ListenIndexVonRechnungsIDErmitteln(3), 1);
    // The remaining row belongs to the other workstation. A release that deleted locks by record
    // ID, without regard to write protection, would take it away.
    EXPECT_EQ(sperrZeilen(2), 1);
    EXPECT_TRUE(fremd.HaeltSperre(2, QStringLiteral("MOV_INVOICES")));
    // Frame 3 is the second module. Its grid events are switched off before its data sources are
    // detached, and both happen before the module is gone.
    EXPECT_EQ(aufrufe(f.log, QStringLiteral("3:")),
              (QStringList{"3:Bearbeiten(2)", "3:GridViewEreignisseWechseln(0)", "3:DataSourceZuweisungenEntfernen"}));

    // A second tab on invoice 1 of this program opens read-only; closing it keeps the first's lock.
    ASSERT_EQ(r.RechnungBearbeiten(trans.get(), 1, nullptr, 1, false, false), 2);
    EXPECT_TRUE(modul(r, 2)->SchreibschutzAktiv);
    r.DatenModulZuListenIndexFreigeben(2);
    EXPECT_EQ(sperrZeilen(1), 1);
    // The row count alone would not show whether this program's lock object still regards the lock
    // as its own, so that is asked as well.
    EXPECT_TRUE(dm->BenutzerDatensatzSperrung().HaeltSperre(1, QStringLiteral("MOV_INVOICES")));

    EXPECT_TRUE(r.AlleDatenModuleFreigeben());
    EXPECT_EQ(r.AnzahlVorgaenge(), 0);
    EXPECT_EQ(sperrZeilen(1), 0);
    EXPECT_EQ(sperrZeilen(3), 0);
    EXPECT_EQ(sperrZeilen(2), 1);
    // Out of range: nothing happens.
    EXPECT_TRUE(r.DatenModulZuListenIndexFreigeben(5));
}

TEST_F(Registry, ADocumentNotOpenedLeavesNoModule)
{
    kopf("MOV_OFFERS", "OFFERNO", 1, QStringLiteral("A1"));
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 1, QStringLiteral("MOV_OFFERS"), false, false), 0);

    EditingScript nein;
    // The script makes the module refuse a locked document. The registry must then drop the module
    // it created for it and answer -1, leaving no half-opened entry in the list.
    nein.gesperrtNichtOeffnen = true;
    ScriptedModuleFactory f(0, nein);
    TVorgangsVerarbeitung r(0);
    EXPECT_EQ(r.AngebotBearbeiten(trans.get(), 1, nullptr, 2, false), -1);
    EXPECT_EQ(r.AnzahlVorgaenge(), 0);
    // The remembered answer "Nicht öffnen" reaches the module.
    TVorgangsVerarbeitung r2(0);
    ScriptedModuleFactory f2(0);
    // This time the script does not refuse; the stored answer 101 alone keeps the document from
    // being opened.
    r2.AuswahlBeiSchreibschutz = 101;
    EXPECT_EQ(r2.AngebotBearbeiten(trans.get(), 1, nullptr, 2, false), -1);
    EXPECT_EQ(r2.AnzahlVorgaenge(), 0);
}

TEST_F(Registry, SaveAllCancelsReadOnlyModulesAndStopsAtTheKindsFailure)
{
    // Both tables are filled because the cases below alternate between kinds 3 and 0 and open the
    // same three IDs.
    for (int id : {1, 2, 3}) {
        kopf("MOV_INVOICES", "INVOICENO", id, QStringLiteral("R%1").arg(id));
        kopf("MOV_OFFERS", "OFFERNO", id, QStringLiteral("A%1").arg(id));
    }
    // The second document of each kind is edited on another workstation.
    std::unique_ptr<db::FbConnection> andere = datenbank.attachAnother();
    TBenutzerDatensatzSperrung fremd(andere.get());
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_INVOICES"), false, false), 0);
    ASSERT_EQ(fremd.IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_OFFERS"), false, false), 0);

    struct Fall
    {
        const char *was;
        TVorgangsArt art;
        QList<std::int8_t> ergebnisse; // of the modules 1 and 3
        // List index of the module at which saving stopped, or -1 when the run reached the end.
        int stopp;
        // Compared only for kind 3.
        int fehlerCode;
        // Frame 2 is the first module and frame 4 the third. Frame 3 is write-protected and is
        // cancelled instead of saved, so it never shows up here.
        QStringList speichern;
    };
    // Which results stop the run depends on the kind. An invoice's -2 is passed over and the third
    // module still saves, while its -5 ends the run at index 0. For quotes, -3 and -4 both end it.
    const Fall faelle[] = {
        {"all saved", 3, {0, 0}, -1, 0, {"2:Speichern(1)=0", "4:Speichern(1)=0"}},
        {"invoice -5 stops", 3, {-5, 0}, 0, -5, {"2:Speichern(1)=-5"}},
        {"invoice -2 goes on", 3, {-2, 0}, -1, 0, {"2:Speichern(1)=-2", "4:Speichern(1)=0"}},
        {"quote -3 stops", 0, {-3, 0}, 0, 0, {"2:Speichern(1)=-3"}},
        {"quote -4 stops: a failed post is no success", 0, {-4, 0}, 0, 0, {"2:Speichern(1)=-4"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ScriptedModuleFactory fab(f.art);
        EditingScript eins, drei;
        eins.speichern = {f.ergebnisse[0]};
        eins.aenderungen = drei.aenderungen = true;
        drei.speichern = {f.ergebnisse[1]};
        // The queue has to follow the order of opening: the empty script in the middle goes to
        // document 2, which opens write-protected.
        fab.queue(eins);
        fab.queue({});
        fab.queue(drei);
        TVorgangsVerarbeitung r(f.art);
        for (int id : {1, 2, 3})
            r.editDocument(trans.get(), id, nullptr, 3, false, false);
        ASSERT_EQ(r.AnzahlVorgaenge(), 3);
        // Starts at 7, so the expected 0 proves that save-all sets the code on success too.
        std::int8_t fehler = 7;
        const int stopp = r.saveAll(true, &fehler);
        EXPECT_EQ(stopp, f.stopp);
        if (f.art == 3) {
            EXPECT_EQ(fehler, f.fehlerCode);
        }
        EXPECT_EQ(aufrufe(fab.log, QStringLiteral("Speichern")), f.speichern);
        // A stop at the first module never reaches the read-only one.
        EXPECT_EQ(aufrufe(fab.log, QStringLiteral("Abbrechen")), f.stopp == 0 ? QStringList{} : QStringList{"3:Abbrechen(0)"});
        // Gives up the locks on documents 1 and 3. The next case opens the same IDs and needs them
        // writable again.
        r.AlleDatenModuleFreigeben();
    }
    // The named members take the same road.
    ScriptedModuleFactory fab(7);
    EditingScript minus3;
    // For purchase orders, -3 stops the run as it does for quotes, but here the code also reaches
    // the caller.
    minus3.speichern = {-3};
    fab.queue(minus3);
    TVorgangsVerarbeitung b(7);
    b.BestellungNeu(trans.get(), {}, nullptr, ferolt::documents::wbvgKeineAngabe);
    std::int8_t fehler = 0;
    EXPECT_EQ(b.AlleBestellungsAenderungenSpeichern(fehler, false), 0);
    EXPECT_EQ(fehler, -3);
}

TEST_F(Registry, CommitAllCommitsEachTransactionOnceAndSkipsReadOnlyModules)
{
    ScriptedModuleFactory f(1);
    TVorgangsVerarbeitung r(1);
    r.AuftragNeu(trans.get(), {}, nullptr);
    r.AuftragNeu(trans.get(), {}, nullptr);
    // Saving writes the rows but leaves the transaction open; committing is a step of its own and
    // has to come after it.
    EXPECT_EQ(r.AlleAuftragsAenderungenSpeichern(false), -1);
    // Both modules share one transaction. The first commit ends it, so the second module must not
    // commit it again. Success is 0 here, while an empty registry answers -1.
    EXPECT_EQ(r.AlleAuftragsAenderungenCommitten(), 0);
    EXPECT_FALSE(trans->isActive());
    // The commit ended the transaction, so it is started anew before the rows can be counted
    // through it.
    trans->start();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS")).toInt(), 2);
}

TEST_F(Registry, CancelAllSavesLockedAndAutoSavedDocumentsAndCancelsTheRest)
{
    // The -1 in LOCKED gives the module the state vsGesperrt on opening. Invoice 2 stays an
    // ordinary one, and invoice 3 gets the auto-save flag further down.
    kopf("MOV_INVOICES", "INVOICENO", 1, QStringLiteral("R1"), -1);
    kopf("MOV_INVOICES", "INVOICENO", 2, QStringLiteral("R2"));
    kopf("MOV_INVOICES", "INVOICENO", 3, QStringLiteral("R3"));
    ScriptedModuleFactory f(3);
    TVorgangsVerarbeitung r(3);
    for (int id : {1, 2, 3})
        r.RechnungBearbeiten(trans.get(), id, nullptr, 3, false, false);
    ASSERT_EQ(modul(r, 0)->VorgangsStatus, ferolt::documents::vsGesperrt);
    modul(r, 2)->pub_AutoSpeicherungVorAusgabeDurchgefuehrt = true;
    EXPECT_TRUE(r.IstMindestensEineRechnungGesperrt());
    // Discarding would lose documents that are already locked or were saved for output, so frames
    // 2 and 4 are saved and only frame 3 is cancelled. The argument true reaches the cancelled
    // module as Abbrechen(1), whereas the saves run with 0.
    EXPECT_EQ(r.AlleRechnungsAenderungenAbbrechen(true), 0);
    EXPECT_EQ(aufrufe(f.log, QStringLiteral("Speichern")), (QStringList{"2:Speichern(0)=0", "4:Speichern(0)=0"}));
    EXPECT_EQ(aufrufe(f.log, QStringLiteral("Abbrechen")), QStringList{"3:Abbrechen(1)"});

    // Letters look at the state only.
    ScriptedModuleFactory b(6);
    TVorgangsVerarbeitung briefe(6);
    briefe.BriefNeu(trans.get(), nullptr);
    // The flag that made the invoice above be saved has no effect on a letter: it is cancelled all
    // the same.
    modul(briefe, 0)->pub_AutoSpeicherungVorAusgabeDurchgefuehrt = true;
    briefe.AlleBriefAenderungenAbbrechen(false);
    EXPECT_EQ(aufrufe(b.log, QStringLiteral("Abbrechen")), QStringList{"2:Abbrechen(0)"});
}

TEST_F(Registry, CancellingCreditNotesWithLaterOnesWarnsOnceAndWritesOneEntryEach)
{
    kopf("MOV_CREDITS", "CREDITNO", 1, QStringLiteral("G1"));
    kopf("MOV_CREDITS", "CREDITNO", 2, QStringLiteral("G2"));
    kopf("MOV_CREDITS", "CREDITNO", 3, QStringLiteral("G3"), -1); // locked after output: not discarded
    kopf("MOV_CREDITS", "CREDITNO", 4, QStringLiteral("G4"));     // made later by someone else
    QList<TVorgangshistorieEintrag> historie;
    // Both hooks outlive the registry and refer to this test's locals, the history list and the
    // fixture. They have to be cleared before the test ends.
    setHistoryWriter([&](const TVorgangshistorieEintrag &e, db::FbTransaction *) {
        historie << e;
        return std::uint8_t(0);
    });
    // The count of the document classes: credit notes above the ID, the discarded ones left out.
    setLaterCreditNotesCounter([this](db::FbTransaction *t, std::int32_t id, const ferolt::documents::TVorgangsEintraege &aus) {
        // With credit notes 1 and 2 discarded, the query for ID 1 reads ID > 1, without 1 and 2,
        // and counts notes 3 and 4. Leaving out the discarded ones matters because they would
        // otherwise count as later notes of each other.
        QString s = QStringLiteral("select count(ID) from MOV_CREDITS where (ID > %1)").arg(id);
        for (const auto &e : aus)
            s += QStringLiteral(" and (ID <> %1)").arg(e.VorgangsID);
        db::FbCursor c(&dm->IB_ConnectionMain, t);
        c.sql() << s;
        c.open();
        return c.fieldByIndex(0).asInteger();
    });
    ScriptedModuleFactory f(4);
    TVorgangsVerarbeitung r(4);
    for (int id : {1, 2, 3})
        r.GutschriftBearbeiten(trans.get(), id, nullptr, 3, false, false);
    r.GutschriftNeu(trans.get(), {}, nullptr, true); // never saved: no number, no gap
    // Drops dialogs recorded while opening, so the count below covers the cancelling alone.
    dialoge->clear();
    EXPECT_EQ(r.AlleGutschriftsAenderungenAbbrechen(false), 0);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Achtung: dadurch, dass nach den ausgewählten Gutschriften")));
    // Only G1 and G2 are discarded. G3 is locked and gets saved, and the new credit note has no
    // number yet, so four modules lead to two entries and a single dialog.
    ASSERT_EQ(historie.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(historie[i].VorgangsArt, 4);
        EXPECT_EQ(historie[i].VorgangsID, i + 1);
        EXPECT_EQ(historie[i].VorgangsNummer, QStringLiteral("G%1").arg(i + 1));
        EXPECT_EQ(historie[i].EintragsTyp, etvhWarnungNummernkreisLuecken);
        EXPECT_EQ(historie[i].EintragsGrund, QStringLiteral("Mögliche Lücken im Nummernkreis"));
    }

    // The newest credit note leaves no gap: nothing is said.
    historie.clear();
    dialoge->clear();
    TVorgangsVerarbeitung neueste(4);
    // No credit note has an ID above 4, so the counter returns 0 and neither a dialog nor an entry
    // follows.
    neueste.GutschriftBearbeiten(trans.get(), 4, nullptr, 1, false, false);
    neueste.AlleGutschriftsAenderungenAbbrechen(false);
    EXPECT_TRUE(dialoge->requests().isEmpty());
    EXPECT_TRUE(historie.isEmpty());
    setHistoryWriter({});
    setLaterCreditNotesCounter({});
}

TEST_F(Registry, ThePrintListSkipsUnsavedDocumentsAndCarriesTheInvoiceLimit)
{
    kopf("MOV_INVOICES", "INVOICENO", 1, QStringLiteral("R1"), -1, K, 0);
    kopf("MOV_INVOICES", "INVOICENO", 2, QStringLiteral("R2"), 0, K, -1);
    kopf("MOV_INVOICES", "INVOICENO", 3, QStringLiteral("R3"), 0, 0, 0);
    sql("update MOV_INVOICES set INVOICE_DATE = '2026-03-04 00:00:00' where ID = 1");
    EditingScript ueber;
    // Each module reports the limit as exceeded. The differences between the three rows below thus
    // come from the contact and the ignore flag alone.
    ueber.limitUeberschritten = true;
    ScriptedModuleFactory f(3, ueber);
    TVorgangsVerarbeitung r(3);
    // The unsaved invoice takes index 0 in the registry. From here on, the print list's entry 0
    // belongs to module 1, which is why the template ID below is set on that module.
    r.RechnungNeu(trans.get(), {}, nullptr, true);
    for (int id : {1, 2, 3})
        r.RechnungBearbeiten(trans.get(), id, nullptr, 3, false, false);
    modul(r, 1)->ZuletztAngezeigteVorlagenID = 40;
    TVorschauVorgangsListe liste;
    EXPECT_EQ(r.ErstelleVorgangsListeFuerDruckRechnungen(liste), 0);
    ASSERT_EQ(liste.size(), 3);
    const TVorschauVorgaenge &a = liste[0];
    EXPECT_EQ(a.ID, 1);
    EXPECT_EQ(a.Art, 3);
    EXPECT_EQ(a.Bezeichnung, QStringLiteral("RE"));
    EXPECT_EQ(a.Nummer, QStringLiteral("R1"));
    EXPECT_EQ(a.Datum.date(), QDate(2026, 3, 4));
    EXPECT_EQ(a.Nachname, QStringLiteral("Nach"));
    EXPECT_EQ(a.Vorname, QStringLiteral("Vor"));
    EXPECT_EQ(a.NamensZusatz, QStringLiteral("Zus"));
    EXPECT_EQ(a.ZuletztAngezeigteVorlagenID, 40);
    // R1 was inserted with LOCKED at -1, and the list reports that as already output.
    EXPECT_TRUE(a.Ausgegeben);
    EXPECT_DOUBLE_EQ(a.RechnungslimitBetrag, 500);
    EXPECT_TRUE(a.RechnungslimitHinweisAnzeigen);
    // The ignore flag suppresses the hint but leaves the amount in place. Without a contact, the
    // amount itself is 0.
    EXPECT_DOUBLE_EQ(liste[1].RechnungslimitBetrag, 500);
    EXPECT_FALSE(liste[1].RechnungslimitHinweisAnzeigen); // the limit is ignored for this invoice
    EXPECT_DOUBLE_EQ(liste[2].RechnungslimitBetrag, 0);     // no contact
    EXPECT_FALSE(liste[2].RechnungslimitHinweisAnzeigen);
    EXPECT_EQ(r.HoleLetzteRechnungsID(), 3);

    // Saved, the new one joins the list.
    r.AlleRechnungsAenderungenAbbrechen(false);
    ScriptedEditingModule *neu = modul(r, 0);
    neu->KopfDaten()->append();
    neu->Speichern(false);
    r.ErstelleVorgangsListeFuerDruckRechnungen(liste);
    EXPECT_EQ(liste.size(), 4);

    // Stock-check list of the kinds that have one.
    ferolt::documents::TErstellteVorgangsListe bestand;
    EXPECT_EQ(r.ErstelleVorgangsListeFuerBestandspruefungRechnungen(bestand), 0);
    ASSERT_EQ(bestand.size(), 4);
    // The invoice created in this session comes first and is marked as new; R1, which was loaded
    // from the table, is not.
    EXPECT_TRUE(bestand[0].Neu);
    EXPECT_EQ(bestand[1].Vorgangsnummer, QStringLiteral("R1"));
    EXPECT_FALSE(bestand[1].Neu);
}

TEST_F(Registry, CountsAndChecksOverAllModules)
{
    kopf("MOV_CREDITS", "CREDITNO", 1, QStringLiteral("G1"));
    kopf("MOV_CREDITS", "CREDITNO", 2, QStringLiteral("G2"));
    EditingScript leer;
    // The output check fails while the conversion check is set to 0, so the count of empty
    // documents shows which of the two is consulted.
    leer.vorAusgabe = -1;
    leer.vorUmwandlung = 0;
    leer.aenderungen = true;
    leer.vorVorschau = -1;
    ScriptedModuleFactory f(4);
    f.queue({});
    f.queue(leer);
    TVorgangsVerarbeitung r(4);
    r.GutschriftBearbeiten(trans.get(), 1, nullptr, 2, false, false);
    r.GutschriftBearbeiten(trans.get(), 2, nullptr, 2, false, false);
    EXPECT_EQ(r.HoleAnzahlDerLeerenGutschriften(), 1); // credit notes count by the output check
    EXPECT_EQ(r.HoleAnzahlDerGeaendertenGutschriften(), 1);
    EXPECT_FALSE(r.SindAlleGutschriftenSchreibgeschuetzt());
    std::int8_t fehler = 5;
    // Returns the index of the module that failed the check, here 1, and passes that module's own
    // code on through the argument.
    EXPECT_EQ(r.DatensatzPruefungAllerGutschriftenVorVorschau(fehler), 1);
    EXPECT_EQ(fehler, -1);
    EXPECT_EQ(r.HoleDatenModulVonVorgangsIDGutschriften(2), r.moduleAt(1));
    EXPECT_EQ(r.HoleDatenModulVonVorgangsIDGutschriften(9), nullptr);
    // An unknown ID gives -1 as an index and a null pointer as a module, so callers must test for
    // both before use.
    EXPECT_EQ(r.ListenIndexVonGutschriftsIDErmitteln(9), -1);
    EXPECT_EQ(r.HoleTransaktionVonListenIndex(0), trans.get());
}

TEST_F(Registry, PostingHeadsAndRemovingEmptyRowsGatherOneHintPerDocument)
{
    kopf("MOV_OFFERS", "OFFERNO", 1, QStringLiteral("A1"));
    EditingScript s;
    s.aenderungen = true;
    ScriptedModuleFactory f(0, s);
    TVorgangsVerarbeitung r(0);
    r.AngebotBearbeiten(trans.get(), 1, nullptr, 1, false);
    // The change sits in the head's edit buffer until posting writes it. Without the post, the
    // table would still hold the old name.
    r.moduleAt(0)->KopfDaten()->field(QStringLiteral("NAME1")).setString(QStringLiteral("Neu"));
    EXPECT_EQ(r.AlleAngebotsKoepfePosten(true), 0);
    EXPECT_FALSE(r.moduleAt(0)->KopfDaten()->isEditing());
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_OFFERS where ID = 1")).toString(), QStringLiteral("Neu"));
    EXPECT_EQ(r.LeereZeilenAusAllenAngebotenEntfernen(), 0);
    // The first log entry, from opening, is skipped. The hint text is reset once at the start,
    // collects through both calls and is shown at the very end. Resetting it again before the
    // positions would lose what the head had added.
    EXPECT_EQ(f.log.mid(1), (QStringList{"2:HinweistextZuruecksetzen", "2:TextvariablenImVorgangskopfErsetzen",
                                         "2:LeerePositionenFuerVorschauLoeschen",
                                         "2:TextvariablenInVorgangspositionenErsetzen", "2:Hinweis(0,A1)"}));

    // Dunning letters show the hint with the head; letters always replace.
    kopf("MOV_DUNNINGS", "DUNNINGNO", 1, QStringLiteral("M1"));
    ScriptedModuleFactory m(5);
    TVorgangsVerarbeitung mahnungen(5);
    mahnungen.MahnungBearbeiten(trans.get(), 1, nullptr, 1);
    mahnungen.AlleMahnungsKoepfePosten(true);
    // For dunning letters the hint is shown right after the head, with -1 and no number, because
    // no step for the positions follows that could show it later.
    EXPECT_EQ(m.log.mid(1), (QStringList{"2:HinweistextZuruecksetzen", "2:TextvariablenImVorgangskopfErsetzen", "2:Hinweis(-1,)"}));
    ScriptedModuleFactory b(6);
    TVorgangsVerarbeitung briefe(6);
    briefe.BriefNeu(trans.get(), nullptr);
    briefe.AlleBriefKoepfePosten();
    EXPECT_EQ(b.log.mid(1), (QStringList{"2:HinweistextZuruecksetzen", "2:TextvariablenImVorgangskopfErsetzen", "2:Hinweis(-1,)"}));
}

TEST(TabSheets, BaseGroupsAndLinkedItemsKeepTheirPlaces)
{
    TVorgangsTabSheetZuordnung z;
    // Returns the index of the group. A second call with the same ID and kind finds the existing
    // group 0; the same ID with another kind opens group 1.
    EXPECT_EQ(z.BasisVorgangAnlegen(10, QStringLiteral("R10"), 3, 0), 0);
    EXPECT_EQ(z.BasisVorgangAnlegen(10, QStringLiteral("R10"), 3, 0), 0);
    EXPECT_EQ(z.BasisVorgangAnlegen(10, QStringLiteral("A10"), 0, 1), 1); // same ID, other kind
    const auto &basis = z.Liste()[0][0];
    // Places in the chain count from 1. A base has no parent, shown by -1 for the parent's ID and
    // indexes and by 9 for its kind.
    EXPECT_EQ(basis.PositionInVorgangsKette, 1);
    EXPECT_EQ(basis.ParentItemIndex, -1);
    EXPECT_EQ(basis.ParentVorgangsID, -1);
    EXPECT_EQ(basis.ParentVorgangsArt, 9);
    EXPECT_EQ(basis.ParentTabSheetIndex, -1);
    EXPECT_TRUE(basis.BasisVorgang);

    // Returns the item's index within the group. The base holds 0, so the linked documents get 1
    // and 2, each with a chain place one higher than its index.
    EXPECT_EQ(z.VerknuepftenVorgangAnlegen(10, 3, 20, QStringLiteral("L20"), 2, 4), 1);
    EXPECT_EQ(z.VerknuepftenVorgangAnlegen(10, 3, 21, QStringLiteral("L21"), 2, 5), 2);
    EXPECT_EQ(z.Liste()[0][1].PositionInVorgangsKette, 2);
    EXPECT_EQ(z.Liste()[0][2].PositionInVorgangsKette, 3);
    EXPECT_EQ(z.Liste()[0][2].ParentItemIndex, 0);
    EXPECT_EQ(z.Liste()[0][2].ParentVorgangsID, 10);
    EXPECT_EQ(z.Liste()[0][2].ParentVorgangsArt, 3);
    EXPECT_FALSE(z.Liste()[0][2].BasisVorgang);
    // Removing only marks the item as deleted. The next document therefore gets index 3 and place
    // 4, and indexes already handed out stay valid.
    z.VerknuepftenVorgangEntfernen(20, 2);
    EXPECT_EQ(z.VerknuepftenVorgangAnlegen(10, 3, 22, QStringLiteral("L22"), 2, 6), 3);
    EXPECT_EQ(z.Liste()[0][3].PositionInVorgangsKette, 4); // the removed one keeps its place
    // There is no base document 99, so nothing is added and -1 comes back.
    EXPECT_EQ(z.VerknuepftenVorgangAnlegen(99, 3, 1, QString(), 2, 0), -1);

    ferolt::documents::TErstellteVorgangsListe liste;
    // The base itself and the removed document 20 are left out, which leaves 21 and 22. The
    // entries carry ID and kind but no number.
    EXPECT_EQ(z.ListeMitErstelltenVorgaengenErzeugen(10, 3, liste), 0);
    ASSERT_EQ(liste.size(), 2);
    EXPECT_EQ(liste[0].VorgangsID, 21);
    EXPECT_EQ(liste[1].VorgangsID, 22);
    EXPECT_EQ(liste[1].VorgangsArt, 2);
    EXPECT_TRUE(liste[1].Vorgangsnummer.isEmpty());
    EXPECT_FALSE(liste[1].Neu);

    // Removing the base marks its whole group as deleted, including the linked documents.
    z.BasisVorgangEntfernen(10, 3);
    for (const auto &i : z.Liste()[0])
        EXPECT_TRUE(i.Geloescht);
    // A group that is entirely deleted counts as not found: the list call answers 254, and linking
    // to the old base gives -1.
    EXPECT_EQ(z.ListeMitErstelltenVorgaengenErzeugen(10, 3, liste), 254);
    EXPECT_EQ(z.VerknuepftenVorgangAnlegen(10, 3, 23, QString(), 2, 0), -1);
    // The deleted group 0 is not revived, although ID and kind match. A new group opens at index
    // 2, behind group 1 of quote A10.
    EXPECT_EQ(z.BasisVorgangAnlegen(10, QStringLiteral("R10"), 3, 7), 2);
    EXPECT_EQ(z.VerknuepftenVorgangAnlegen(10, 3, 24, QString(), 2, 8), 1);
    // ParentItemIndex holds the group's index in the outer list, here 2, not a place within the
    // group. The 7 is the tab index given when the base was created.
    EXPECT_EQ(z.Liste()[2][1].ParentItemIndex, 2);
    EXPECT_EQ(z.Liste()[2][1].ParentTabSheetIndex, 7);
}

} // namespace
