// "Drucklayouts verwalten": restoring archived or deleted templates, and removing them for good
// with their file and the documents' references.

#include "WerkstattFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/workshop/uFO_VorlagenBearbeitung01.h"
#include "reporting/workshop/uFR_BriefpapierUndDruckvorlagen01.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>

using namespace ferolt::workshop;

namespace {

// Every table here gets a row from belege() and is checked by the loops below, so each must have
// the columns ID, LASTPRINTLAYOUTID and LASTPRINTTEMPLATEID and accept a row with just these
// three.
const char *const Vorgangstabellen[] = {"MOV_OFFERS", "MOV_ORDERS", "MOV_DELIVERIES", "MOV_INVOICES", "MOV_CREDITS",
                                        "MOV_DUNNINGS", "MOV_LETTERS", "MOV_PURCHASE_ORDERS", "MOV_PRICE_INQUIRIES"};

// A test puts its rows in first, then opens the window with oeffnen(), picks a row with waehlen()
// and triggers an action; the effect is read back from the database, the recycle folder and the
// window.
class VorlagenBearbeitung : public WerkstattTest
{
protected:
    // Yes is the default answer, so a deletion goes through unless the test calls antworten()
    // again before triggering it.
    void SetUp() override
    {
        WerkstattTest::SetUp();
        antworten(ferolt::ui::ButtonYes);
    }
    void TearDown() override
    {
        // The window must go while the base fixture is still set up; left to the destructor of the
        // member, it would outlive WerkstattTest::TearDown().
        fenster.reset();
        WerkstattTest::TearDown();
    }
    // Every question answered so (the old responder goes first: it restores what it replaced).
    void antworten(int ergebnis)
    {
        // Assignment alone would build the new responder before destroying the old one, whose
        // restoring would then undo the new one's installation.
        dialoge.reset();
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ergebnis);
    }
    // A document of every kind (ID 501) whose last letterhead and template are these.
    void belege(int briefpapier, int vorlage)
    {
        // For belege(900, 0) the first statement ends in "values (501, 900, 0)" for MOV_OFFERS; 0
        // is also the value a reference has after its template was deleted.
        for (const char *t : Vorgangstabellen)
            sql(QStringLiteral("insert into %1 (ID, LASTPRINTLAYOUTID, LASTPRINTTEMPLATEID) values (501, %2, %3)")
                    .arg(QLatin1String(t)).arg(briefpapier).arg(vorlage));
    }
    // Each call replaces the window of the one before, so a reference returned earlier dangles
    // afterwards. The page is found by its exact caption; if none matches, the window stays on the
    // page it opened with and nothing fails here.
    TFO_VorlagenBearbeitung01 &oeffnen(const QString &seite)
    {
        fenster = std::make_unique<TFO_VorlagenBearbeitung01>();
        for (int i = 0; i < fenster->cxPageControl2->count(); ++i)
            if (fenster->cxPageControl2->tabText(i) == seite)
                fenster->cxPageControl2->setCurrentIndex(i);
        return *fenster;
    }
    void waehlen(int id)
    {
        // Zeile() finds the record and recordRowIndex() turns it into the view's row, which focus
        // and selection work with. The ASSERT leaves only this helper: the calling test runs on
        // with nothing newly selected, so look at this failure first.
        grid::GridView *v = fenster->cxGrid1->activeView();
        const int r = v->recordRowIndex(fenster->Zeile(id));
        ASSERT_GE(r, 0) << id;
        v->setFocusedRowIndex(r);
        v->clearSelection();
        v->selectRow(r, false);
    }
    // The list is also empty when the folder doesn't exist, so it can be asked before anything was
    // deleted.
    QStringList imPapierkorb() const { return QDir(papierkorb.path() + QStringLiteral("/files")).entryList(QDir::Files); }

    std::unique_ptr<TFO_VorlagenBearbeitung01> fenster;
};

TEST_F(VorlagenBearbeitung, ADeletedLetterheadGoesWithItsFileAndEveryDocumentsReference)
{
    briefpapier(900, QStringLiteral("Altes Papier"), 1, -1, 0, -1);
    belege(900, 0);
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Briefpapier (Vorgänge)"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Drucklayouts verwalten"));
    EXPECT_EQ(f.minimumSize(), QSize(600, 500));
    EXPECT_EQ(f.IDs(), QList<int>({900}));
    EXPECT_FALSE(f.DateinameHervorgehoben(0));
    waehlen(900);
    f.ActionLoeschen->trigger();
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Daten löschen..."));
    for (const char *t : Vorgangstabellen)
        EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTLAYOUTID from %1 where ID = 501").arg(QLatin1String(t))), 0) << t;
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 900")), 0);
    EXPECT_TRUE(f.IDs().isEmpty());
    // The file is moved to the recycle folder under its own name rather than erased.
    EXPECT_EQ(imPapierkorb(), QStringList({QStringLiteral("bp900_1.fkrf")}));
    // An empty status label means success; the failing deletions further down leave their error
    // text in it.
    EXPECT_TRUE(f.cxLabelStatus->text().isEmpty());
}

TEST_F(VorlagenBearbeitung, ADocumentTemplateResetsOnlyItsKindsTableAndAListTemplateNothing)
{
    // The second argument is the kind: 6 belongs to the page "Rechnungen" and to MOV_INVOICES.
    druckvorlage(910, 6, QStringLiteral("Alte Rechnung"), 1);
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set DELETED = -1 where ID = 910"));
    belege(0, 910);
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Rechnungen"));
    EXPECT_EQ(f.AktuellerKind, 6);
    waehlen(910);
    f.ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_INVOICES where ID = 501")), 0);
    // The offer holds the same number 910, yet keeps it, because a template of kind 6 concerns
    // invoices alone.
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_OFFERS where ID = 501")), 910);
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 910")), 0);
    EXPECT_EQ(imPapierkorb(), QStringList({QStringLiteral("dv910.fkrf")}));

    liste(920, 13, 1, 1, QStringLiteral("Alte Liste"));
    sql(QStringLiteral("update BAS_REPORTING_LISTS set ARCHIV = -1 where ID = 920"));
    // From here on f is gone, since oeffnen() has replaced its window; only l may be used.
    TFO_VorlagenBearbeitung01 &l = oeffnen(QStringLiteral("Listen (Umsatzauswertung)"));
    waehlen(920);
    l.ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LISTS where ID = 920")), 0);
    // Asked with contains() because dv910.fkrf from the first half still lies in the folder.
    EXPECT_TRUE(imPapierkorb().contains(QStringLiteral("li920.fkrf")));
    EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTTEMPLATEID from MOV_OFFERS where ID = 501")), 910);
}

TEST_F(VorlagenBearbeitung, AMissingFileIsHighlightedAndItsRowStillDeleted)
{
    // The two values after the first -1 are swapped against the other letterheads (-1, 0 instead
    // of 0, -1), and the window lists this row as well.
    briefpapier(901, QStringLiteral("Ohne Datei"), 1, -1, -1, 0, 0, false);
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Briefpapier (Vorgänge)"));
    ASSERT_EQ(f.IDs(), QList<int>({901}));
    EXPECT_TRUE(f.DateinameHervorgehoben(0));
    waehlen(901);
    f.ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 901")), 0);
    // A file that isn't there counts as no error: the row goes and the status stays empty.
    EXPECT_TRUE(f.cxLabelStatus->text().isEmpty());
}

TEST_F(VorlagenBearbeitung, NoKeepsEverythingAndOnlySavingRestoresATemplate)
{
    druckvorlage(911, 3, QStringLiteral("Altes Angebot"), 1);
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set DELETED = -1 where ID = 911"));
    // Must come before the trigger; the answer No then holds for the rest of the test, including
    // closing and saving.
    antworten(ferolt::ui::ButtonNo);
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Angebote"));
    waehlen(911);
    f.ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 911")), 1);
    EXPECT_TRUE(imPapierkorb().isEmpty());

    // Clearing the flag changes only the window's data. Closing ends with result 3 and the table
    // still has -1, while saving below ends with 1 and writes 0.
    f.FlagSetzen(f.Zeile(911), QStringLiteral("DELETED"), false);
    f.ActionSchliessen->trigger();
    EXPECT_EQ(f.result(), 3);
    EXPECT_EQ(zahl(QStringLiteral("select DELETED from BAS_REPORTING_PRINTTEMPLATES where ID = 911")), -1);

    TFO_VorlagenBearbeitung01 &g = oeffnen(QStringLiteral("Angebote"));
    g.FlagSetzen(g.Zeile(911), QStringLiteral("DELETED"), false);
    // The restored row stays listed until it is saved; only a window opened afterwards leaves it
    // out.
    EXPECT_EQ(g.IDs(), QList<int>({911}));
    g.ActionSpeichern->trigger();
    EXPECT_EQ(g.result(), 1);
    EXPECT_EQ(zahl(QStringLiteral("select DELETED from BAS_REPORTING_PRINTTEMPLATES where ID = 911")), 0);
    EXPECT_TRUE(oeffnen(QStringLiteral("Angebote")).IDs().isEmpty());
}

TEST_F(VorlagenBearbeitung, AReferenceHeldElsewhereRollsTheWholeDeletionBack)
{
    briefpapier(902, QStringLiteral("Gesperrt"), 1, -1, 0, -1);
    belege(902, 0);
    db::FbConnection zweite;
    zweite.attach(datenbank.connection().params());
    db::FbTransaction halter(&zweite);
    halter.start();
    // The uncommitted update keeps the invoice row locked for other transactions, so the deletion
    // can't reset its reference there.
    zweite.executeImmediate(QStringLiteral("update MOV_INVOICES set NOTES = 'in Arbeit' where ID = 501"), &halter);
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Briefpapier (Vorgänge)"));
    waehlen(902);
    f.ActionLoeschen->trigger();
    EXPECT_EQ(f.cxLabelStatus->text(), QStringLiteral("Fehler beim eintragen in die Datenbank"));
    // The lock is released before the checks, which then see what the failed deletion itself left
    // behind.
    halter.rollback();
    zweite.detach();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_LAYOUTS where ID = 902")), 1);
    // All nine tables must still hold 902, so references reset before the conflict have to be
    // rolled back too.
    for (const char *t : Vorgangstabellen)
        EXPECT_EQ(zahl(QStringLiteral("select LASTPRINTLAYOUTID from %1 where ID = 501").arg(QLatin1String(t))), 902) << t;
    // The file must not leave its folder when the database part fails.
    EXPECT_TRUE(QFile::exists(vorlagen() + QStringLiteral("00/bp902_1.fkrf")));
    EXPECT_EQ(f.IDs(), QList<int>({902}));
}

// A document another user has open in its editor keeps the deletion from going through; the lock
// message names it by its kind and number before the holder, for a letterhead and a template alike.
TEST_F(VorlagenBearbeitung, ADocumentOpenInAnotherUsersEditorIsNamedByItsNumber)
{
    briefpapier(903, QStringLiteral("Offen"), 1, -1, 0, -1);
    druckvorlage(913, 6, QStringLiteral("Offene Rechnung"), 1);
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set DELETED = -1 where ID = 913"));
    belege(903, 913);
    // belege() fills no document numbers, so the two that the message should name are set here.
    sql(QStringLiteral("update MOV_CREDITS set CREDITNO = 'GU-501' where ID = 501"));
    sql(QStringLiteral("update MOV_INVOICES set INVOICENO = 'RE-501' where ID = 501"));
    db::FbConnection zweite;
    zweite.attach(datenbank.connection().params());
    TBenutzerDatensatzSperrung andere(&zweite);
    struct Fall
    {
        const char *seite, *tabelle, *benannt;
        int id;
        const char *vorlagen;
    };
    // All documents refer to 903, but only the credit is locked in the first round, so the message
    // must find that one. In the second round the template's kind leads to the invoice.
    for (const Fall &fall : {Fall{"Briefpapier (Vorgänge)", "MOV_CREDITS", "Gutschrift Nr. GU-501", 903, "BAS_REPORTING_LAYOUTS"},
                             Fall{"Rechnungen", "MOV_INVOICES", "Rechnung Nr. RE-501", 913, "BAS_REPORTING_PRINTTEMPLATES"}}) {
        SCOPED_TRACE(fall.seite);
        // The result 0 means nobody else was editing the document; the call also enters the lock
        // for the second connection, which the deletion then runs into.
        ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 501, QLatin1String(fall.tabelle), false, false), 0);
        TFO_VorlagenBearbeitung01 &f = oeffnen(QString::fromUtf8(fall.seite));
        waehlen(fall.id);
        // Emptied so that last() can only be a message from this deletion.
        dialoge->clear();
        f.ActionLoeschen->trigger();
        const QString text = dialoge->last().text;
        EXPECT_TRUE(text.startsWith(QLatin1String(fall.benannt) + QStringLiteral("\r\nBenutzer: "))) << text.toStdString();
        EXPECT_EQ(zahl(QStringLiteral("select count(*) from %1 where ID = %2").arg(QLatin1String(fall.vorlagen)).arg(fall.id)), 1);
        // Removed again so that the first round's lock doesn't reach into the second.
        andere.LoescheSperrDatensatz(501, QLatin1String(fall.tabelle));
    }
}

TEST_F(VorlagenBearbeitung, AStoredNameLeadingOutOfTheTemplatesFolderTouchesNothing)
{
    testsupport::TempFolder draussen;
    const QString opfer = draussen.write(QStringLiteral("ferolt-test.fkrf"), "bleibt");
    // The same outside file is named in two ways: by a path relative to the folder "00" and by its
    // absolute path.
    const QString relativ = QDir(vorlagen() + QStringLiteral("00")).relativeFilePath(opfer);
    int id = 930;
    for (const QString &name : {relativ, opfer}) {
        briefpapier(id, QStringLiteral("Ausbruch %1").arg(id), 1, -1, 0, -1, 0, false, name);
        TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Briefpapier (Vorgänge)"));
        waehlen(id);
        f.ActionLoeschen->trigger();
        EXPECT_EQ(f.cxLabelStatus->text(), QStringLiteral("Fehler beim löschen der Datei")) << name.toStdString();
        EXPECT_TRUE(QFile::exists(opfer));
        EXPECT_TRUE(imPapierkorb().isEmpty());
        // Each round needs an ID of its own: 930 has the relative name, 931 the absolute one.
        ++id;
    }
}

TEST_F(VorlagenBearbeitung, DeletingNeedsTheDeleteRightOfTheKind)
{
    druckvorlage(912, 6, QStringLiteral("Geschützt"), 1);
    sql(QStringLiteral("update BAS_REPORTING_PRINTTEMPLATES set DELETED = -1 where ID = 912"));
    // Denied before the window opens. The responder would still answer Yes, so it is the right
    // alone that keeps the row.
    verweigert << QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Loeschen");
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Rechnungen"));
    waehlen(912);
    f.ActionLoeschen->trigger();
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 912")), 1);
}

TEST_F(VorlagenBearbeitung, TheImportPageHoldsAnOverviewOfItsOwn)
{
    TFO_VorlagenBearbeitung01 &f = oeffnen(QStringLiteral("Rechnungen"));
    EXPECT_EQ(f.cxPageControl1->tabText(1), QStringLiteral("Importieren"));
    ASSERT_NE(f.Uebersicht, nullptr);
    // The import page must not share the frame that BriefpapierUndDruckvorlagenFrame() returns.
    EXPECT_NE(f.Uebersicht, BriefpapierUndDruckvorlagenFrame());
    EXPECT_TRUE(f.Uebersicht->ActionNeuImportieren != nullptr);
}

} // namespace
