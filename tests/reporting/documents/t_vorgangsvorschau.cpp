/*
 * Tests the document preview with GoogleTest: the list frame, its data module, the print frame it
 * drives and the modal window around them, all against a live Firebird database. Most tests build
 * a list of entries, create or refresh the preview for a kind and ID, then read the outcome from
 * the widgets, the print data module or the table row. The preview and print objects are reached
 * through global accessors, so one preview exists at a time and has to be released before the next
 * is built. Invoice 2 is shared by most tests; its print columns are saved and zeroed before each
 * test and written back afterwards.
 */
#include "SystemvorlagenFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/documents/uFO_VorgangsVorschauAnzeigen01.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigen01.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigenDM.h"
#include "reporting/documents/uFR_VorgangsdruckVorgang01.h"
#include "reporting/documents/uFR_VorgangsdruckVorgangDM.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QFile>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace ferolt::reporting;

// Print state of one invoice row, in the order LOCKED, LASTPRINTTEMPLATEID, LASTPRINTLAYOUTID. The
// tests fill it by position, so changing the member order changes what they check. The defaulted
// comparison covers all three values.
struct Kopf
{
    int locked, vorlage, papier;
    bool operator==(const Kopf &) const = default;
};

class VorgangsVorschau : public MitSystemvorlagen
{
protected:
    // The row is read before it is zeroed, because TearDown needs the earlier values. Starting
    // from {0, 0, 0} lets a test tell a written value from an untouched one.
    void SetUp() override
    {
        MitSystemvorlagen::SetUp();
        vorher = kopfHaupt(2);
        setzenHaupt(2, {0, 0, 0});
    }
    void TearDown() override
    {
        // The frame goes first, while the panel that hosts it still exists. The base class comes
        // last because writing the row back needs its database connection.
        VorgangsVorschauFrameFreigeben();
        panel.reset();
        // The fallback writes through the main transaction: the demo invoice gets its values back.
        setzenHaupt(2, vorher);
        MitSystemvorlagen::TearDown();
    }
    // Builds a list entry with just the fields the preview tests need; the invoice limit fields
    // keep their defaults. The last name is derived from the ID, so ID 2 gives "Kunde 2".
    static TVorschauVorgaenge eintrag(TVorgangsArt art, int id, const QString &nummer, bool nurLesen = false)
    {
        TVorschauVorgaenge e;
        e.Art = art;
        e.ID = id;
        e.Nummer = nummer;
        e.Nachname = QStringLiteral("Kunde %1").arg(id);
        e.SchreibGeschuetzt = nurLesen;
        return e;
    }
    // Assigning the new panel destroys the old one, so an earlier frame must be released before a
    // second call in the same test. The returned reference is to the global frame and is valid
    // only until that frame is released.
    TFR_VorgangsVorschauAnzeigen01 &erzeugen(TVorgangsArt art, int id, const TVorschauVorgangsListe &liste, bool gemischt)
    {
        panel = std::make_unique<QWidget>();
        panel->resize(1200, 700);
        VorgangsVorschauFrameErzeugen(trans.get(), panel.get(), art, id, liste, gemischt, true, false);
        EXPECT_TRUE(VorgangsVorschauFrame());
        return *VorgangsVorschauFrame();
    }
    // Null when there is no print frame or it is of another type, so tests assert on it before
    // first use.
    static TFR_VorgangsdruckVorgang01 *druck() { return dynamic_cast<TFR_VorgangsdruckVorgang01 *>(VorgangsdruckVorgangFrame()); }
    // Reads each column with its own query. coalesce turns NULL into 0, so a column that was never
    // written compares equal to a zeroed one.
    static Kopf kopfHaupt(int id)
    {
        auto zahl = [id](const char *s) {
            return FeldwertLesenAlsInteger(nullptr, QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(s)), QStringLiteral("MOV_INVOICES"),
                                           QStringLiteral("ID = %1").arg(id));
        };
        return {zahl("LOCKED"), zahl("LASTPRINTTEMPLATEID"), zahl("LASTPRINTLAYOUTID")};
    }
    static void setzenHaupt(int id, const Kopf &k)
    {
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update MOV_INVOICES set LOCKED = %1, LASTPRINTTEMPLATEID = %2, LASTPRINTLAYOUTID = %3 where ID = %4")
                .arg(k.locked)
                .arg(k.vorlage)
                .arg(k.papier)
                .arg(id));
    }
    // Searches by kind and ID together, since IDs repeat between kinds: in the mixed list, order 1
    // and credit note 1 both have ID 1. Returns -1 when no row matches.
    static int zeileVon(TFR_VorgangsVorschauAnzeigen01 &f, TVorgangsArt art, int id)
    {
        for (int r = 0; r < f.view()->rowCount(); ++r)
            if (f.IDInZeile(r) == id && f.ArtInZeile(r) == art)
                return r;
        return -1;
    }

    std::unique_ptr<QWidget> panel;
    Kopf vorher{};
};

TEST_F(VorgangsVorschau, AMixedListShowsKindCodesAndOneEntryCollapsesTheList)
{
    // Three different kinds, with the requested invoice in the middle. Asking for kind 3, ID 2
    // must therefore focus row 1 rather than the first row.
    const TVorschauVorgangsListe liste{eintrag(1, 1, QStringLiteral("AU-10001")), eintrag(3, 2, QStringLiteral("RE-40002")),
                                       eintrag(4, 1, QStringLiteral("GU-70001"))};
    TFR_VorgangsVorschauAnzeigen01 &f = erzeugen(3, 2, liste, true);
    EXPECT_EQ(f.RzLabelAuswahlTitel->text(), QStringLiteral("Wählen Sie hier den Vorgang aus, den Sie anzeigen möchten."));
    grid::GridView &v = *f.view();
    ASSERT_EQ(v.rowCount(), 3);
    EXPECT_EQ(f.Wert(0, "INSTANCE_NAME").toString(), QStringLiteral("AF"));
    EXPECT_EQ(f.Wert(2, "INSTANCE_NAME").toString(), QStringLiteral("GU"));
    EXPECT_TRUE(v.columnByFieldName(QStringLiteral("INSTANCE_NAME"))->visible());
    EXPECT_EQ(v.columnByFieldName(QStringLiteral("INSTANCE_NO"))->caption(), QStringLiteral("Vorgangs-Nr."));
    EXPECT_TRUE(v.columnByName(f.ButtonSpaltenName())->visible());
    EXPECT_EQ(v.focusedRowIndex(), 1);
    ASSERT_TRUE(f.Druckframe());
    EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsID, 2);
    EXPECT_FALSE(f.linksEingeklappt());

    // One invoice: its own phrase, no kind codes, the list folded away; two again: it comes back.
    VorgangsVorschauFrameAktualisieren(nullptr, 3, 2, 0, 0, {liste[1]}, false, true, false);
    EXPECT_EQ(f.RzLabelAuswahlTitel->text(), QStringLiteral("Wählen Sie hier die Rechnung aus, die Sie anzeigen möchten."));
    EXPECT_EQ(v.columnByFieldName(QStringLiteral("INSTANCE_NO"))->caption(), QStringLiteral("Rechnungs-Nr."));
    EXPECT_FALSE(v.columnByFieldName(QStringLiteral("INSTANCE_NAME"))->visible());
    EXPECT_TRUE(f.linksEingeklappt());
    // The refresh works on the existing frame, so f and v stay valid across these calls.
    VorgangsVorschauFrameAktualisieren(nullptr, 3, 2, 0, 0, {liste[0], liste[1]}, true, true, false);
    EXPECT_FALSE(f.linksEingeklappt());
    // Releasing the preview also removes the print data module. f and v must not be used from here
    // on; the letter below gets its own frame and reference.
    VorgangsVorschauFrameFreigeben();
    EXPECT_FALSE(VorgangsdruckVorgangDM());

    // A letter host has no number column.
    sql(QStringLiteral("insert into MOV_LETTERS (ID, LETTER_DATE, CONTACTID, NAME1) values (900, '2026-12-01', 5, 'Nordlicht Medien KG')"));
    // The letter appears twice with an empty number. Kind 6 has no title phrase of its own like
    // the invoice, so the general wording of the mixed list is expected.
    TFR_VorgangsVorschauAnzeigen01 &b = erzeugen(6, 900, {eintrag(6, 900, QString()), eintrag(6, 900, QString())}, false);
    EXPECT_FALSE(b.view()->columnByFieldName(QStringLiteral("INSTANCE_NO"))->visible());
    EXPECT_EQ(b.RzLabelAuswahlTitel->text(), QStringLiteral("Wählen Sie hier den Vorgang aus, den Sie anzeigen möchten."));
}

TEST_F(VorgangsVorschau, ChoosingARowRetargetsOnceAndTheRowKeepsItsLetterhead)
{
    const int papier = briefpapierKopieren(995, QStringLiteral("Zweites Briefpapier"));
    const TVorschauVorgangsListe liste{eintrag(1, 1, QStringLiteral("AU-10001")), eintrag(3, 2, QStringLiteral("RE-40002")),
                                       eintrag(4, 1, QStringLiteral("GU-70001"))};
    TFR_VorgangsVorschauAnzeigen01 &f = erzeugen(3, 2, liste, true);
    TFR_VorgangsVorschauAnzeigenDM &dm = *VorgangsVorschauDatenmodul();
    QList<QPair<int, int>> wechsel, vorlagen;
    // The handler moves the focus in the middle of the switch. wechsel must still hold one pair,
    // (4, 1), and the print module must stay on that credit note instead of following to row 0.
    dm.VorgangsWechselEvent = [&](QObject *, TVorgangsArt a, std::int32_t id) {
        wechsel << qMakePair(int(a), id);
        // A second move while the switch runs starts no second one.
        f.view()->setFocusedRowIndex(0);
    };
    // Records the document ID and the last argument, which is the letterhead.
    dm.VorlagenWechselEvent = [&](QObject *, TVorgangsArt, std::int32_t id, std::int32_t, std::int32_t b) { vorlagen << qMakePair(id, b); };
    f.view()->setFocusedRowIndex(2);
    ASSERT_EQ(wechsel.size(), 1);
    EXPECT_EQ(wechsel[0], qMakePair(4, 1));
    EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsArt, 4);
    EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsID, 1);
    // Replaces the handler that moves the focus, because the steps below need each row change to
    // stay where it was put.
    dm.VorgangsWechselEvent = [&](QObject *, TVorgangsArt a, std::int32_t id) { wechsel << qMakePair(int(a), id); };

    const int rechnung = zeileVon(f, 3, 2);
    f.view()->setFocusedRowIndex(rechnung);
    ASSERT_TRUE(druck());
    ASSERT_GE(druck()->cbBriefpapier()->items().indexOfValue(papier), 0);
    // Earlier row changes may have reported templates too; clearing leaves only what the
    // letterhead change causes.
    vorlagen.clear();
    druck()->BriefpapierGewechselt(papier);
    ASSERT_FALSE(vorlagen.isEmpty());
    EXPECT_EQ(vorlagen.last(), qMakePair(2, papier));
    // The choice is kept in the list row. Moving to the order shows a different letterhead, and
    // coming back to the invoice shows the chosen one again, so it belongs to the row and not to
    // the print frame.
    EXPECT_EQ(f.Wert(rechnung, "LETTER_LAYOUTID").toInt(), papier);
    f.view()->setFocusedRowIndex(zeileVon(f, 1, 1));
    EXPECT_NE(druck()->cbBriefpapier()->value().toInt(), papier);
    f.view()->setFocusedRowIndex(zeileVon(f, 3, 2));
    EXPECT_EQ(druck()->cbBriefpapier()->value().toInt(), papier);
    EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsID, 2);
}

TEST_F(VorgangsVorschau, ARefreshKeepsReadOnlyAndReadsTheLockOfASecondConnection)
{
    // Only the invoice entry is marked read-only. That must reach the print module on creation and
    // survive a refresh with the same list.
    const TVorschauVorgangsListe liste{eintrag(3, 2, QStringLiteral("RE-40002"), true), eintrag(1, 1, QStringLiteral("AU-10001"))};
    erzeugen(3, 2, liste, false);
    EXPECT_TRUE(VorgangsdruckVorgangDM()->pub_SchreibschutzAktiv);
    VorgangsVorschauFrameAktualisieren(nullptr, 3, 2, 0, 0, liste, false, true, false);
    EXPECT_TRUE(VorgangsdruckVorgangDM()->pub_SchreibschutzAktiv);
    EXPECT_FALSE(druck()->Aktion(eaaDrucken)->isEnabled());
    // Write protection from the list and the already-issued state are separate: LOCKED is still 0
    // here, so only the first is set.
    EXPECT_FALSE(VorgangsdruckVorgangDM()->pub_VorgangBereitsAusgegeben);

    // Output by another user meanwhile.
    db::FbConnection zweite;
    zweite.attach(firma->dm->IB_ConnectionMain.params());
    {
        // The inner block ends the transaction object before its connection is detached. Without
        // the commit the main connection would not see the new LOCKED value.
        db::FbTransaction t(&zweite);
        t.start();
        zweite.executeImmediate(QStringLiteral("update MOV_INVOICES set LOCKED = -1 where ID = 2"), &t);
        t.commit();
    }
    zweite.detach();
    TVorschauVorgangsListe offen = liste;
    // With the entry writable again, the already-issued state can only come from the LOCKED
    // column, so the refresh must have read the row anew.
    offen[0].SchreibGeschuetzt = false;
    VorgangsVorschauFrameAktualisieren(nullptr, 3, 2, 0, 0, offen, false, true, false);
    EXPECT_TRUE(VorgangsdruckVorgangDM()->pub_VorgangBereitsAusgegeben);
    EXPECT_FALSE(druck()->cbProformadruck()->isEnabled());
}

TEST_F(VorgangsVorschau, WithoutAHostEventTheOutputStoresTemplateLetterheadAndTheLock)
{
    erzeugen(3, 2, {eintrag(3, 2, QStringLiteral("RE-40002"))}, false);
    ASSERT_TRUE(druck());
    // A pro forma output stores template and letterhead but leaves LOCKED at 0. The same output
    // without the tick sets LOCKED to -1.
    druck()->cbProformadruck()->setChecked(true);
    ASSERT_EQ(druck()->AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    EXPECT_EQ(kopfHaupt(2), (Kopf{0, systemID(3), systemBriefpapierID()}));
    druck()->cbProformadruck()->setChecked(false);
    ASSERT_EQ(druck()->AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    EXPECT_EQ(kopfHaupt(2), (Kopf{-1, systemID(3), systemBriefpapierID()}));

    // A row another user holds stays as it is, without a message.
    setzenHaupt(2, {0, 0, 0});
    db::FbConnection zweite;
    zweite.attach(firma->dm->IB_ConnectionMain.params());
    db::FbTransaction halter(&zweite);
    halter.start();
    // Setting NAME2 to itself changes no data, but it holds the row for this transaction until the
    // rollback.
    zweite.executeImmediate(QStringLiteral("update MOV_INVOICES set NAME2 = NAME2 where ID = 2"), &halter);
    firma->dialoge.clear();
    // The letterhead is passed before the template, the reverse of the order in Kopf. The call
    // must give up on the held row without raising a dialog.
    VorgangsVorschauDatenmodul()->VorgangAusgegeben(VorgangsdruckVorgangDM(), 3, 2, systemBriefpapierID(), systemID(3), true, false);
    // The row has to be free again before TearDown writes to it through the main connection.
    halter.rollback();
    zweite.detach();
    EXPECT_EQ(kopfHaupt(2), (Kopf{0, 0, 0}));
    EXPECT_TRUE(firma->dialoge.requests().isEmpty());

    // With the host's event nothing is written here.
    int ereignisse = 0;
    VorgangsVorschauDatenmodul()->VorgangSperrEvent = [&](QObject *, TVorgangsArt, std::int32_t, std::int32_t, std::int32_t, bool, bool) {
        ++ereignisse;
    };
    VorgangsVorschauFrameAktualisieren(nullptr, 3, 2, 0, 0, {eintrag(3, 2, QStringLiteral("RE-40002"))}, false, true, false);
    ASSERT_EQ(druck()->AusgabeDurchfuehren(eaaPDF_Voreinstellung), 0);
    // The counter covers the refresh and the output together, which call the event twice in all.
    // The zeroed row shows that the handler replaces the database write.
    EXPECT_EQ(ereignisse, 2);
    EXPECT_EQ(kopfHaupt(2), (Kopf{0, 0, 0}));
}

// Calls the data module directly, without a frame or host event, so the fallback write runs.
// Offers lock on output even when pro forma is set, giving -1; invoices and credit notes stay at 0
// for pro forma and get -1 otherwise. An offer that was not issued stays at 0.
TEST_F(VorgangsVorschau, TheFallbackLocksByKindAndProForma)
{
    TFR_VorgangsVorschauAnzeigenDM dm;
    const struct
    {
        TVorgangsArt art;
        const char *tabelle;
        int id;
        bool ausgegeben, proforma;
        int locked;
    } faelle[] = {{0, "MOV_OFFERS", 1, true, true, -1},   {0, "MOV_OFFERS", 1, false, false, 0},
                  {3, "MOV_INVOICES", 2, true, true, 0},  {3, "MOV_INVOICES", 2, true, false, -1},
                  {4, "MOV_CREDITS", 1, true, true, 0},   {4, "MOV_CREDITS", 1, true, false, -1}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.tabelle);
        const QString tabelle = QString::fromLatin1(f.tabelle), wo = QStringLiteral("ID = %1").arg(f.id);
        auto lesen = [&](const char *s) { return FeldwertLesenAlsInteger(nullptr, QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(s)), tabelle, wo); };
        const int vorher[] = {lesen("LOCKED"), lesen("LASTPRINTTEMPLATEID"), lesen("LASTPRINTLAYOUTID")};
        firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update %1 set LOCKED = 0 where %2").arg(tabelle, wo));
        // 7 is the letterhead and 8 the template. Different numbers make a swap of the two visible
        // in the checks below.
        dm.VorgangAusgegeben(&dm, f.art, f.id, 7, 8, f.ausgegeben, f.proforma);
        EXPECT_EQ(lesen("LOCKED"), f.locked);
        EXPECT_EQ(lesen("LASTPRINTTEMPLATEID"), 8);
        EXPECT_EQ(lesen("LASTPRINTLAYOUTID"), 7);
        // TearDown restores only invoice 2, so each case puts its own row back. The checks above
        // are EXPECT and not ASSERT, so a failing one does not skip this.
        firma->dm->IB_ConnectionMain.executeImmediate(
            QStringLiteral("update %1 set LOCKED = %2, LASTPRINTTEMPLATEID = %3, LASTPRINTLAYOUTID = %4 where %5")
                .arg(tabelle)
                .arg(vorher[0])
                .arg(vorher[1])
                .arg(vorher[2])
                .arg(wo));
    }
}

TEST_F(VorgangsVorschau, TheInvoiceLimitComesFromTheInvoiceEntryOfTheShownID)
{
    TFR_VorgangsVorschauAnzeigenDM dm;
    // Order and invoice share ID 2 on purpose: a lookup by ID alone would find the order first and
    // return 500 instead of 1000.
    TVorschauVorgaenge auftrag = eintrag(1, 2, QStringLiteral("AU-1")), rechnung = eintrag(3, 2, QStringLiteral("RE-1"));
    auftrag.RechnungslimitBetrag = 500;
    auftrag.RechnungslimitHinweisAnzeigen = false;
    rechnung.RechnungslimitBetrag = 1000;
    rechnung.RechnungslimitHinweisAnzeigen = false;
    const struct
    {
        TVorschauVorgangsListe liste;
        int id;
        bool hinweis;
        double betrag;
    } faelle[] = {{{auftrag, rechnung}, 2, false, 1000}, {{auftrag, rechnung}, 7, true, 0}, {{auftrag}, 2, true, 0}};
    for (const auto &f : faelle) {
        // Preset values show that the call overwrites both fields. ID 2 with the invoice listed
        // gives no hint and 1000; ID 7, or a list with only the order, falls back to hint on and
        // amount 0.
        dm.pub_RechnungslimitHinweisAnzeigen = false;
        dm.pub_RechnungslimitBetrag = 55;
        dm.pub_RechnungslimitOptionenSetzen(f.liste, f.id);
        EXPECT_EQ(dm.pub_RechnungslimitHinweisAnzeigen, f.hinweis) << f.id;
        EXPECT_EQ(dm.pub_RechnungslimitBetrag, f.betrag) << f.id;
    }
    dm.ZustandSetzen(3, 2, {auftrag, rechnung}, true, false, true);
    EXPECT_TRUE(dm.IstInDerVorschauListeEinProformaVorgangEnthalten);
    EXPECT_TRUE(dm.pub_AusgabeWegenLeererVorgaengeNichtMoeglich);
    EXPECT_EQ(dm.AnzahlVorgaenge, 2);
    // The second call passes the flags as false, so the pro forma state must be cleared and not
    // carried over from the first.
    dm.ZustandSetzen(1, 2, {auftrag}, false, false, false);
    EXPECT_FALSE(dm.IstInDerVorschauListeEinProformaVorgangEnthalten);
}

TEST_F(VorgangsVorschau, TheWindowShowsTheAskedEntryAndAnswersByHowItWasClosed)
{
    TVorschauVorgangsListe liste{eintrag(1, 1, QStringLiteral("AU-10001")), eintrag(3, 2, QStringLiteral("RE-40002"))};
    {
        // F1 comes with the program's window hooks.
        Global()->glFensterRegistrierung->install();
        // Uninstalls the hooks when the block is left. It is declared before the window, so the
        // window is destroyed first, while the hooks are still in place.
        struct Hooks
        {
            ~Hooks() { Global()->glFensterRegistrierung->uninstall(); }
        } hooks;
        TFO_VorgangsVorschauAnzeigen01 w(3, 2, liste, true, nullptr, trans.get());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Vorgangsvorschau"));
        EXPECT_GE(w.minimumWidth(), 1024);
        // exec() blocks until the window closes, so the checks are queued beforehand and run
        // inside its event loop.
        QTimer::singleShot(0, &w, [&] {
            ASSERT_TRUE(VorgangsVorschauFrame());
            EXPECT_EQ(VorgangsVorschauFrame()->parentWidget(), w.Inhalt());
            EXPECT_EQ(VorgangsVorschauFrame()->view()->focusedRowIndex(), 1);
            EXPECT_EQ(VorgangsdruckVorgangDM()->ZuVerwendendeVorgangsID, 2);
            EXPECT_TRUE(VorgangsVorschauFrame()->view()->columnByFieldName(QStringLiteral("INSTANCE_NAME"))->visible());
            // F1 over the close button opens the window's own help page.
            const QPoint knopf = w.SchliessenButton()->mapToGlobal(w.SchliessenButton()->rect().center());
            EXPECT_EQ(THilfeSystem::ErmittleHelpContext(&w, knopf), 100);
            THilfeSystem &hilfe = *Global()->glHilfeSystem;
            // The help system is global. Its folder is remembered here and set back below so that
            // later tests do not look in the temporary folder.
            const QString vorherOrdner = hilfe.hsHilfeOrdner;
            QTemporaryDir ordner;
            QFile seite(ordner.filePath(QStringLiteral("100.html")));
            ASSERT_TRUE(seite.open(QIODevice::WriteOnly));
            seite.close();
            hilfe.hsHilfeOrdner = ordner.path() + QLatin1Char('/');
            QString geoeffnet;
            // Records the path instead of showing a page. Help context 100 has to lead to 100.html
            // in the configured folder.
            hilfe.hsSeiteOeffnen = [&](const QString &datei) { geoeffnet = datei; return true; };
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QTest::keyClick(&w, Qt::Key_F1);
            // The handler refers to a local variable, so it must be removed before this function
            // returns.
            hilfe.hsSeiteOeffnen = {};
            hilfe.hsHilfeOrdner = vorherOrdner;
            EXPECT_EQ(geoeffnet, ordner.filePath(QStringLiteral("100.html")));
            // Closing by the button makes exec() return 1. The frame and print data module are
            // already gone at that point, although the window object still exists.
            w.SchliessenButton()->click();
        });
        EXPECT_EQ(w.exec(), 1);
        EXPECT_FALSE(VorgangsVorschauFrame());
        EXPECT_FALSE(VorgangsdruckVorgangDM());
    }
    // With an empty list the window opens without creating a preview frame. Closing it through
    // close() instead of the button must give a result other than 1.
    TVorschauVorgangsListe leer;
    TFO_VorgangsVorschauAnzeigen01 w(3, 2, leer, false, nullptr, trans.get());
    QTimer::singleShot(0, &w, [&] {
        EXPECT_FALSE(VorgangsVorschauFrame());
        w.close();
    });
    EXPECT_NE(w.exec(), 1);
}

} // namespace
