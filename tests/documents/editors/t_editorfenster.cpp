/*
 * Drives the document editor window through the functions that open quotes and orders, mostly with
 * scripted editing modules in place of the real ones. A test inserts its rows, registers a
 * callback with imFenster and then calls the opening function; the callback works the tabs and
 * buttons and copies what it sees into locals, which are checked after the call returns. The
 * callback and the answers to dialogs must be in place before the step that needs them. Factories,
 * page hooks, the conversion dialog and the history writer are program-wide, so each is taken back
 * when its test ends. Results are read in two ways: wert looks inside the test's transaction
 * trans, festerWert sees what has been committed.
 */
#include "EditorsFixture.h"

#include "ScriptedEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragNeuBearbeiten01.h"
#include "documents/model/DocumentServices.h"
#include "documents/processing/ConversionOptionsEntry.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/editors/DocumentEditorPages.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/documentstore/uFR_VorgangsDokumentenVorschauAnzeigen01.h"
#include "reporting/documentstore/uFR_VorgangsDokumentenVorschauAnzeigenDM.h"
#include "platform/db/FbConnection.h"

#include "documents/processing/uUN_VorgangsHistorie.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyle>
#include <QElapsedTimer>
#include <QMenu>
#include <QMimeData>
#include <QDragMoveEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTabWidget>

using namespace ferolt::documenteditors;
using ferolt::offers::TFO_AngebotNeuBearbeiten01;

namespace {

// Gives each test a scripted module factory for kind 0, the quotes. A test that needs other
// behaviour resets fabrik and builds a new factory with its own EditingScript; the calls the
// modules receive can be read from fabrik->log.
class EditorWindow : public EditorsTest
{
protected:
    void SetUp() override
    {
        // The base goes first, because the members set up here rely on its database and dialogs.
        EditorsTest::SetUp();
        fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0);
    }
    void TearDown() override
    {
        fabrik.reset();
        // The lock was made with a plain pointer to the connection in andere, so it has to go
        // before that connection does.
        sperre.reset();
        andere.reset();
        // The hooks are program-wide and may hold lambdas that refer to locals of the finished
        // test; a fresh set drops them.
        documentEditorPageHooks() = DocumentEditorPageHooks();
        EditorsTest::TearDown();
    }
    // Counts committed quotes, since festerWert does not see the open work in trans. A quote saved
    // in a caller's transaction therefore counts as 0 here. The condition goes into the statement
    // as it stands.
    int anzahl(const char *bedingung = "1 = 1")
    {
        return festerWert(QStringLiteral("select count(*) from MOV_OFFERS where %1").arg(QLatin1String(bedingung))).toInt();
    }
    void angebot(int id)
    {
        // arg() replaces both places of %1, so angebot(5) makes the quote with ID 5 and the number
        // AN-5. The name 'Kunde' is what its tab shows in brackets.
        sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO, OFFER_DATE, CONTACTID, NAME1) values (%1, 'AN-%1', current_date, 11, 'Kunde')")
                .arg(id));
    }
    // Lists all tabs from left to right, the fixed pages included, so a comparison with it also
    // proves the order and that no stray tab is left.
    static QStringList tabTexte(DocumentEditorWindow *w)
    {
        QStringList t;
        for (int i = 0; i < w->tabs()->count(); ++i)
            t << w->tabs()->tabText(i);
        return t;
    }
    // The object belongs to the global configuration, so a change made through it lasts beyond the
    // window that is being tested.
    ferolt::configuration::TStandardKontakte *standard() const { return Global()->glKonfiguration->StandardKontakte(); }

    std::unique_ptr<testsupport::ScriptedModuleFactory> fabrik;
    std::unique_ptr<db::FbConnection> andere;
    std::unique_ptr<TBenutzerDatensatzSperrung> sperre;
};

// With null passed for the transaction, the window works in its own and commits on F10, which is
// why the new ID can be found through anzahl.
TEST_F(EditorWindow, ANewQuoteWithoutContactsIsSavedAndCommittedOnOk)
{
    int tabs = -1;
    QStringList texte;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        tabs = w->dokumentTabs();
        texte = tabTexte(w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Angebot neu / bearbeiten"));
        QTest::keyClick(w, Qt::Key_F10);
    });
    const int id = ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr);
    EXPECT_EQ(tabs, 1);
    // The fixed pages stand on both sides of the documents: preview and documents page first, then
    // the quotes, then " * " for a new one and the copy tab, which has no text. A quote without a
    // recipient shows as "AN ...".
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Vorschau"), QStringLiteral("Dokumente"), QStringLiteral("AN ..."), QStringLiteral(" * "), QString()}));
    EXPECT_GT(id, 0);
    EXPECT_EQ(anzahl(qPrintable(QStringLiteral("ID = %1").arg(id))), 1);
}

// Moves from a quote to the preview and back. angezeigterTab() names the document tab the preview
// is showing and gives -1 while a document's own page is in front, so the mark has to appear and
// then vanish again.
TEST_F(EditorWindow, TheTabOfTheDocumentShownInThePreviewIsBoldAndRed)
{
    angebot(1);
    angebot(2);
    // The starting values differ from the expected ones and from each other, so a callback that
    // never ran or left early cannot pass the checks: -2 is not equal to -1.
    int zweiter = -1, markiert = -2, danach = -2;
    bool rot = false, sonstRot = true;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        QTabBar *reiter = w->tabs()->tabBar();
        const auto klicken = [&](int i) { QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center()); };
        const auto rotIn = [&](int i) {
            // Looks at the tab as painted, not at a stored colour. One strongly red pixel is
            // enough: (200, 60, 60) counts, while a paler edge pixel such as (255, 120, 120) does
            // not because its green and blue are too high.
            const QImage bild = reiter->grab(reiter->tabRect(i)).toImage();
            for (int y = 0; y < bild.height(); ++y)
                for (int x = 0; x < bild.width(); ++x)
                    if (const QColor c = bild.pixelColor(x, y); c.red() > 150 && c.green() < 90 && c.blue() < 90)
                        return true;
            return false;
        };
        // Searches from the right, where the copy and " * " tabs have no module and are passed
        // over. With two quotes the tabs run from 0 to 5, so 5 and 4 are skipped and 3, the second
        // quote, is found.
        for (int i = reiter->count() - 1; i >= 0 && zweiter < 0; --i)
            if (w->modulVonTab(i))
                zweiter = i;
        // An ASSERT inside the callback leaves the callback alone; the checks after
        // AngebotBearbeiten still run.
        ASSERT_GE(zweiter, 0);
        klicken(zweiter);
        EXPECT_EQ(w->angezeigterTab(), -1) << "on its own page no tab is marked";
        klicken(w->tabs()->indexOf(w->vorschauSeite()));
        markiert = w->angezeigterTab();
        rot = rotIn(zweiter);
        // Cleared right before the scan; until then it stays true, so that a scan that never
        // happened fails the test.
        sonstRot = false;
        for (int i = 0; i < reiter->count(); ++i)
            if (i != zweiter && rotIn(i))
                sonstRot = true;
        klicken(zweiter);
        danach = w->angezeigterTab();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}}, false);
    EXPECT_EQ(markiert, zweiter) << "the tab of the quote the preview shows";
    EXPECT_TRUE(rot);
    EXPECT_FALSE(sonstRot);
    EXPECT_EQ(danach, -1);
}

// Both ways to cancel, F11 and the button, must give the same result: -2 for the caller and no
// committed quote.
TEST_F(EditorWindow, CancelLeavesNoQuote)
{
    for (bool taste : {false, true}) {
        imFenster<TFO_AngebotNeuBearbeiten01>([taste](TFO_AngebotNeuBearbeiten01 *w) {
            if (taste)
                QTest::keyClick(w, Qt::Key_F11);
            else
                w->ButtonAbbrechen->click();
        });
        EXPECT_EQ(ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr), -2) << taste;
        EXPECT_EQ(anzahl(), 0);
    }
}

TEST_F(EditorWindow, ThreeContactsMakeThreeQuotesCommittedTogetherAndTheDefaultContactComesBack)
{
    // 99 is none of the recipients, so it can be told apart from them in kontakte and recognised
    // when it comes back.
    standard()->skAngebote.ID = 99;
    QList<int> kontakte;
    int tabs = 0;
    TVorgangsKontaktListe liste;
    for (int id : {11, 12, 13})
        liste << TNeuerVorgangsKontakt{id, {}, {}, {}};
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        tabs = w->dokumentTabs();
        w->ButtonSpeichern->click();
    });
    // The module reads the default contact when it is made.
    ferolt::processing::setDocumentEditingModuleFactory(0, [&]() -> std::unique_ptr<ferolt::processing::DocumentEditingModule> {
        // Noted once per module made. The list 11, 12, 13 shows that each recipient is set as the
        // default contact in turn, just before its quote's module is created.
        kontakte << standard()->skAngebote.ID;
        // Static, so the list lives on after the factory has returned and stays usable for a
        // module that refers to it.
        static QStringList log;
        return std::make_unique<testsupport::ScriptedEditingModule>(0, log, testsupport::EditingScript{});
    });
    EXPECT_GT(ferolt::offers::AngebotNeu(nullptr, &liste, nullptr), 0);
    EXPECT_EQ(tabs, 3);
    EXPECT_EQ(kontakte, (QList<int>{11, 12, 13}));
    // The setting is shared, so leaving the last recipient in it would give every later new quote
    // contact 13.
    EXPECT_EQ(standard()->skAngebote.ID, 99);
    EXPECT_EQ(anzahl(), 3);
}

// The module factory serves as the probe: it runs once for every document while that document is
// being made or opened, so it catches the progress window's text at each step.
TEST_F(EditorWindow, OpeningOrMakingSeveralQuotesShowsItsProgressWindowUntilTheEditorOpens)
{
    QStringList gesehen;
    bool abbrechenZuSehen = true;
    ferolt::processing::setDocumentEditingModuleFactory(0, [&]() -> std::unique_ptr<ferolt::processing::DocumentEditingModule> {
        if (TFO_FortschrittsAnzeige01 *f = FortschrittsAnzeigeFenster()) {
            gesehen << f->RzLabelThema->text() + QStringLiteral(" | ") + f->cxLabelAktuellerVorgang->text();
            abbrechenZuSehen = f->cancelVisible();
        } else {
            // The dash stands for no progress window, which keeps one entry per module in the list
            // even when there is nothing to read.
            gesehen << QStringLiteral("-");
        }
        static QStringList log;
        return std::make_unique<testsupport::ScriptedEditingModule>(0, log, testsupport::EditingScript{});
    });
    bool imEditorNochOffen = true;
    const auto speichern = [&](TFO_AngebotNeuBearbeiten01 *w) {
        // By the time the editor is shown the progress window must be gone; this is read first,
        // before the click ends the window.
        imEditorNochOffen = FortschrittsAnzeigeFenster() != nullptr;
        w->ButtonSpeichern->click();
    };

    TVorgangsKontaktListe kontakte;
    for (int id : {11, 12})
        kontakte << TNeuerVorgangsKontakt{id, {}, {}, {}};
    imFenster<TFO_AngebotNeuBearbeiten01>(speichern);
    EXPECT_GT(ferolt::offers::AngebotNeu(nullptr, &kontakte, nullptr), 0);
    // The count in the text starts at 1 and follows the position in the list, not the contact or
    // document ID.
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Angebote werden erstellt... | Angebot 1 wird erstellt"),
                                    QStringLiteral("Angebote werden erstellt... | Angebot 2 wird erstellt")}));
    EXPECT_FALSE(imEditorNochOffen);

    // IDs of their own, because the two quotes saved above are already in the table.
    for (int id : {101, 102, 103})
        angebot(id);
    gesehen.clear();
    imFenster<TFO_AngebotNeuBearbeiten01>(speichern);
    EXPECT_EQ(ferolt::offers::AngebotBearbeiten(nullptr, {{101, false}, {102, false}, {103, false}}, false), 1);
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("Angebote werden geöffnet... | Angebot 1 wird geöffnet"),
                                    QStringLiteral("Angebote werden geöffnet... | Angebot 2 wird geöffnet"),
                                    QStringLiteral("Angebote werden geöffnet... | Angebot 3 wird geöffnet")}));
    EXPECT_FALSE(imEditorNochOffen);
    // Every entry is taken, so no button offers to stop.
    EXPECT_FALSE(abbrechenZuSehen);

    // One document opens without it.
    gesehen.clear();
    imFenster<TFO_AngebotNeuBearbeiten01>(speichern);
    EXPECT_EQ(ferolt::offers::AngebotBearbeiten(nullptr, {{101, false}}, false), 1);
    // A single document gives a single entry, and it is the dash: one module was made without a
    // progress window.
    EXPECT_EQ(gesehen, QStringList{QStringLiteral("-")});
}

// Quote 2 is held through another connection and the script declines to open it. The other two
// must open side by side, with no empty tab where quote 2 would have been.
TEST_F(EditorWindow, EditingSkipsARefusedQuoteAndLeavesNoStrayTab)
{
    for (int id : {1, 2, 3})
        angebot(id);
    // Each tab names its quote's recipient.
    sql(QStringLiteral("update MOV_OFFERS set NAME1 = 'Kunde ' || ID"));
    // The lock has to come from a second connection, so that the editor meets it as somebody
    // else's and not as its own.
    andere = datenbank.attachAnother();
    sperre = std::make_unique<TBenutzerDatensatzSperrung>(andere.get());
    // 0 means that quote 2 was not held before. sperre is a member, so it lives on through both
    // openings below.
    ASSERT_EQ(sperre->IstDatensatzInBearbeitung(nullptr, 2, QStringLiteral("MOV_OFFERS"), false, false), 0);
    testsupport::EditingScript nichtOeffnen;
    nichtOeffnen.gesperrtNichtOeffnen = true;
    // The fixture's factory goes before its successor is installed.
    fabrik.reset();
    // Assigning without the reset would build the new factory first and destroy the old one
    // afterwards, so anything the old one undoes as it goes would hit its successor.
    fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0, nichtOeffnen);
    QStringList texte;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        texte = tabTexte(w);
        w->ButtonSpeichern->click();
    });
    // One refused quote does not turn the result into a failure: the other two are saved and the
    // call gives 1.
    EXPECT_EQ(ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}, {3, false}}, false), 1);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Vorschau"), QStringLiteral("Dokumente"), QStringLiteral("AN (Kunde 1)"),
                                  QStringLiteral("AN (Kunde 3)"), QStringLiteral(" * "), QString()}));
    // All refused: no window, cancelled.
    EXPECT_EQ(ferolt::offers::AngebotBearbeiten(nullptr, {{2, false}}, false), -2);
    // No callback was registered for the second call, and none is left waiting from the first.
    EXPECT_EQ(fenster.pending(), 0);
}

// With a transaction handed in, saving writes into it but leaves the commit to the caller.
// Cancelling takes back the window's own work and not what the caller's transaction held before.
TEST_F(EditorWindow, WithTheCallersTransactionNothingIsCommittedAndCancelRollsBackToIt)
{
    imFenster<TFO_AngebotNeuBearbeiten01>([](TFO_AngebotNeuBearbeiten01 *w) { w->ButtonSpeichern->click(); });
    const int id = ferolt::offers::AngebotNeu(trans.get(), nullptr, nullptr);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(trans->isActive());
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS where ID = %1").arg(id)).toInt(), 1);
    // The same quote seen from outside: wert finds it in trans, while the committed state still
    // has none.
    EXPECT_EQ(anzahl(), 0);

    imFenster<TFO_AngebotNeuBearbeiten01>([](TFO_AngebotNeuBearbeiten01 *w) {
        // A second new quote in the same window, so the cancel has more than one document to take
        // back.
        w->VorgangNeuOeffnen();
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(ferolt::offers::AngebotNeu(trans.get(), nullptr, nullptr), -2);
    // Just the quote saved by the first window is left in trans; both of the second window's are
    // gone.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS")).toInt(), 1);
}

// Follows the number of document tabs: 1 at the start, 2 after the " * " tab is chosen, and still
// 2 once the right is refused.
TEST_F(EditorWindow, TheNewTabMakesADocumentOnlyWithTheRight)
{
    int vorher = 0, nachher = 0, ohneRecht = 0;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        vorher = w->dokumentTabs();
        // A quote never saved has nothing in the database to copy.
        EXPECT_EQ(w->VorhandenenVorgangKopieren(0), -1);
        EXPECT_EQ(w->dokumentTabs(), vorher);
        // Choosing this tab is itself the command to make a quote; no button is involved.
        w->tabs()->setCurrentWidget(w->neuSeite());
        nachher = w->dokumentTabs();
        // The right is taken away while the window is open, so it has to be asked for at each
        // attempt and not once at the start.
        verweigert << QStringLiteral("xAngebote_Neu");
        w->tabs()->setCurrentWidget(w->neuSeite());
        ohneRecht = w->dokumentTabs();
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr);
    EXPECT_EQ(vorher, 1);
    EXPECT_EQ(nachher, 2);
    EXPECT_EQ(ohneRecht, 2);
    // The quote made through the tab goes with the cancel as well, since nothing was committed in
    // between.
    EXPECT_EQ(anzahl(), 0);
}

// Pins the order of the calls: the page is filled once with a widget to build in, refreshed when
// it is chosen, and released when the window closes.
TEST_F(EditorWindow, TheFixedPagesAreFilledAndReleasedByTheirHooks)
{
    QStringList ablauf;
    DocumentEditorPageHooks &h = documentEditorPageHooks();
    // Two entries for this one call, the name and "1" for a page that is not null, which is why
    // the expected list has four entries for three calls.
    h.VorschauErzeugen = [&](DocumentEditorWindow &, QWidget *s) { ablauf << QStringLiteral("vorschau") << QString::number(s != nullptr); };
    h.VorschauAktualisieren = [&](DocumentEditorWindow &) { ablauf << QStringLiteral("zeigen"); };
    h.VorschauFreigeben = [&](DocumentEditorWindow &) { ablauf << QStringLiteral("frei"); };
    imFenster<TFO_AngebotNeuBearbeiten01>([](TFO_AngebotNeuBearbeiten01 *w) {
        w->tabs()->setCurrentWidget(w->vorschauSeite());
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr);
    EXPECT_EQ(ablauf, (QStringList{QStringLiteral("vorschau"), QStringLiteral("1"), QStringLiteral("zeigen"), QStringLiteral("frei")}));
}

// A tab closed by its button while the preview or the documents page is shown leaves their
// list of open documents at once (choosing it there found no data).
TEST_F(EditorWindow, APageThatListsTheOpenDocumentsFollowsATabClosedMeanwhile)
{
    for (int id : {1, 2})
        angebot(id);
    QStringList gezeigt;
    DocumentEditorPageHooks &h = documentEditorPageHooks();
    // Turns the list the window offers to its pages into one string, for example AN-1+AN-2, so a
    // refresh with an outdated list shows at once.
    const auto nummern = [](DocumentEditorWindow &w) {
        QStringList n;
        for (const TVorschauVorgaenge &v : w.vorschauListe())
            n << v.Nummer;
        return n.join(QLatin1Char('+'));
    };
    h.VorschauAktualisieren = [&](DocumentEditorWindow &w) { gezeigt << QStringLiteral("Vorschau:") + nummern(w); };
    h.DokumenteAktualisieren = [&](DocumentEditorWindow &w) { gezeigt << QStringLiteral("Dokumente:") + nummern(w); };
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        QTabBar *leiste = w->tabs()->tabBar();
        // First round: the preview lists AN-1+AN-2 and, once the second tab is closed, AN-1.
        // Second round: the documents page lists AN-1, and the loop ends because one document is
        // left. That makes the three entries expected below.
        for (QWidget *seite : {w->vorschauSeite(), w->dokumenteSeite()}) {
            QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(w->tabs()->indexOf(seite)).center());
            if (w->dokumentTabs() < 2)
                break;
            const int zweiter = w->dokumentTab(1);
            // Whether the close button sits left or right depends on the style, so both sides are
            // tried.
            QWidget *schliessen = leiste->tabButton(zweiter, QTabBar::RightSide) ? leiste->tabButton(zweiter, QTabBar::RightSide)
                                                                                 : leiste->tabButton(zweiter, QTabBar::LeftSide);
            ASSERT_NE(schliessen, nullptr);
            // The real button is clicked, so the path from the tab bar to the refresh of the page
            // is part of the test.
            QTest::mouseClick(schliessen, Qt::LeftButton);
        }
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}}, false);
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Vorschau:AN-1+AN-2"), QStringLiteral("Vorschau:AN-1"),
                                    QStringLiteral("Dokumente:AN-1")}));
}

// Closes the middle one of three quotes and then works on by position. If the tabs and their
// modules fell out of step, the next step would reach the wrong document.
TEST_F(EditorWindow, ClosingATabKeepsTheLaterTabsOnTheirDocumentsAndTheOnlyQuoteStays)
{
    for (int id : {1, 2, 3})
        angebot(id);
    // Each tab names its quote's recipient.
    sql(QStringLiteral("update MOV_OFFERS set NAME1 = 'Kunde ' || ID"));
    QStringList texte;
    int rest = 0, id = 0;
    bool einzigerBleibt = false;
    QString nachSchliessen;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        EXPECT_TRUE(w->TabSchliessen(w->dokumentTab(1)));
        // Read straight after the first close, so the entry looked for at the end comes from
        // closing the tab and not from cancelling the window later.
        nachSchliessen = fabrik->log.join(QLatin1Char(' '));
        texte = tabTexte(w);
        // Position 1 held quote 2; after the close quote 3 has moved up there, so the ID must be
        // 3.
        id = w->modulVonTab(w->dokumentTab(1))->DatensatzID;
        // A fixed page is no document and refuses to be closed.
        EXPECT_FALSE(w->TabSchliessen(w->tabs()->indexOf(w->vorschauSeite())));
        EXPECT_TRUE(w->TabSchliessen(w->dokumentTab(1)));
        // The window keeps at least one document, so this close must be refused while the two
        // before it went through.
        einzigerBleibt = !w->TabSchliessen(w->dokumentTab(0));
        rest = w->dokumentTabs();
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}, {3, false}}, false);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Vorschau"), QStringLiteral("Dokumente"), QStringLiteral("AN (Kunde 1)"),
                                  QStringLiteral("AN (Kunde 3)"), QStringLiteral(" * "), QString()}));
    EXPECT_EQ(id, 3);
    EXPECT_TRUE(einzigerBleibt);
    EXPECT_EQ(rest, 1);
    // An unchanged tab also gives back what it holds: a new document's head goes with it.
    EXPECT_TRUE(nachSchliessen.contains(QLatin1String(":Abbrechen(1)"))) << nachSchliessen.toStdString();
}

// The same tab is closed three times with different answers. Yes leads to a save that fails with
// -4 and Cancel stops the closing, so both leave the tab in place for the next try; No closes it.
TEST_F(EditorWindow, AChangedTabAsksAndAFailedSaveKeepsIt)
{
    for (int id : {1, 2})
        angebot(id);
    testsupport::EditingScript geaendert;
    // Unsaved changes are what brings up the question; without them the tab would close silently
    // and the queued answers would stay unused.
    geaendert.aenderungen = true;
    geaendert.speichern = {-4};
    fabrik.reset();
    fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0, geaendert);
    bool nachFehler = true, nachAbbruch = true, nachNein = true;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        // The answer has to be queued before TabSchliessen, which asks its question during the
        // call.
        dialoge->queue(ferolt::ui::ButtonYes);
        nachFehler = w->TabSchliessen(w->dokumentTab(1));
        dialoge->queue(ferolt::ui::ButtonCancel);
        nachAbbruch = w->TabSchliessen(w->dokumentTab(1));
        dialoge->queue(ferolt::ui::ButtonNo);
        nachNein = w->TabSchliessen(w->dokumentTab(1));
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}}, false);
    EXPECT_FALSE(nachFehler);
    EXPECT_FALSE(nachAbbruch);
    EXPECT_TRUE(nachNein);
    // The tab closed with "Nein" brings back its stored version: the window's transaction may
    // still be committed by the other tab's save.
    EXPECT_TRUE(fabrik->log.join(QLatin1Char(' ')).contains(QLatin1String(":Abbrechen(1)"))) << fabrik->log.join(QLatin1Char(' ')).toStdString();
}

TEST_F(EditorWindow, TheCloseBoxAsksTheSaveQuestionAndAbbrechenDoesNot)
{
    testsupport::EditingScript geaendert;
    geaendert.aenderungen = true;
    fabrik.reset();
    fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0, geaendert);
    // Cancel keeps the window; "Abbrechen" then discards without a question.
    bool offen = false;
    QList<ferolt::ui::DialogRequest> fragen;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        // Emptied here, so that the requests counted afterwards belong to this window's closing
        // alone.
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonCancel);
        // QDialog answers its close box with reject(), so this call stands for a click on it.
        w->reject();
        offen = w->isVisible();
        fragen = dialoge->requests();
        w->ButtonAbbrechen->click();
    });
    EXPECT_EQ(ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr), -2);
    EXPECT_TRUE(offen);
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0].text, QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.\r\n\r\nMöchten Sie diese Änderungen speichern?"));
    // Still the one question from the close box: the later click on "Abbrechen" added none.
    EXPECT_EQ(int(dialoge->requests().size()), 1);

    // Yes saves as "Speichern" does, No discards.
    struct Fall
    {
        int antwort, ergebnis;
        const char *aufruf;
    };
    // Each row ties the answer to the dialog result and to the call the module must receive: Yes
    // gives 1 and a save, No gives 0 and a discard.
    for (const Fall &f : {Fall{ferolt::ui::ButtonYes, 1, "Speichern(0)=0"}, Fall{ferolt::ui::ButtonNo, 0, "Abbrechen(0)"}}) {
        // Without this, a call logged by an earlier window could satisfy the check of this pass.
        fabrik->log.clear();
        int ergebnis = -1;
        imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
            dialoge->clear();
            dialoge->queue(f.antwort);
            w->reject();
            ergebnis = w->result();
            // Should reject() have left the window open, this closes it, so the call that opened
            // it can return.
            if (w->isVisible())
                w->ButtonAbbrechen->click();
        });
        ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr);
        EXPECT_EQ(ergebnis, f.ergebnis) << f.aufruf;
        EXPECT_TRUE(fabrik->log.join(QLatin1Char(' ')).contains(QLatin1String(f.aufruf))) << fabrik->log.join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace

// Follows a choice in both directions: the quote looked at last becomes the focused row, and the
// edit event of a row brings its tab to the front.
TEST_F(EditorWindow, TheDocumentsPageListsTheOpenQuotesAndFollowsTheChoice)
{
    for (int id : {1, 2, 3})
        angebot(id);
    sql(QStringLiteral("update MOV_OFFERS set NAME2 = 'Klara' where ID = 2"));
    // Installs the real page through the page hooks, which the fixture resets at the end; it has
    // to happen before the window is made.
    DokumentenSeiteInstallieren();
    TVorschauVorgangsListe liste;
    QStringList zeilen;
    bool eingeklappt = true;
    int gewaehlt = -1, vorn = -1, zweiteWahl = 0;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        // Copied while the window is open, because the list is built from the open documents.
        liste = w->vorschauListe();
        w->tabs()->setCurrentIndex(w->dokumentTab(1)); // AN-2 was looked at last
        w->tabs()->setCurrentWidget(w->dokumenteSeite());
        TFR_VorgangsDokumentenVorschauAnzeigen01 *f = VorgangsDokumentenVorschauFrame();
        // The frame is reached through a global function, so its parent is compared as well: it
        // must be the one placed on this window's page.
        if (f && f->parentWidget() == w->dokumenteSeite()) {
            eingeklappt = f->linksEingeklappt();
            grid::GridView *v = f->view();
            for (int r = 0; r < v->rowCount(); ++r)
                zeilen << v->value(r, v->columnByFieldName(QStringLiteral("INSTANCE_NO"))).toString();
            // Rows count from 0, so the expected 1 is AN-2, the tab that was made current just
            // before.
            gewaehlt = v->focusedRowIndex();
            // The edit button's event brings that document's tab to the front.
            VorgangsDokumentenVorschauDatenmodul()->VorgangsBearbeitungEvent(f, 0, 3);
            vorn = w->modulVonTab(w->tabs()->currentIndex()) ? w->modulVonTab(w->tabs()->currentIndex())->DatensatzID : -1;
            // Both variables are filled by reference. zweiteWahl starts at 0, so the expected 3
            // can have come from the call alone.
            ferolt::documents::TVorgangsArt art = 9;
            w->angezeigterVorgang(art, zweiteWahl);
        }
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}, {3, false}}, false);
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[1].Nummer, QStringLiteral("AN-2"));
    EXPECT_EQ(liste[1].Vorname, QStringLiteral("Klara"));
    EXPECT_EQ(liste[1].Art, 0);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("AN-1"), QStringLiteral("AN-2"), QStringLiteral("AN-3")}));
    EXPECT_FALSE(eingeklappt);
    EXPECT_EQ(gewaehlt, 1);
    EXPECT_EQ(vorn, 3);
    EXPECT_EQ(zweiteWahl, 3);
    // The window's closing freed the page's frame.
    EXPECT_EQ(VorgangsDokumentenVorschauFrame(), nullptr);
}

namespace {

// The conversion options as the user answers them: the kinds to make, or cancelled.
class EditorWindowConversion : public EditorWindow
{
protected:
    // Adds what a conversion needs on top of the quotes: scripted modules for orders (kind 1), a
    // customer with an address, the contact services and an answer in place of the options window.
    void SetUp() override
    {
        EditorWindow::SetUp();
        auftraege = std::make_unique<testsupport::ScriptedModuleFactory>(1);
        // The customer with a main address, readable as a contact by the converter.
        sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, STREET, CITY, COUNTRY, COMPANYNAME1) "
                           "values (110, 11, 1, 0, 'Weg 1', 'Berlin', 'DE', 'Firma')"));
        // The address is inserted first, since the contact refers to it by its ID.
        sql(QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = 110 where ID = 11"));
        ferolt::contacts::installDocumentContactServices();
        ferolt::processing::setConversionOptionsDialog(
            [this](db::FbTransaction *, std::int32_t quelle, ferolt::documents::TVorgangsArt, std::int32_t, ferolt::documents::TVorgangsArt &,
                   TZuErzeugendeVorgaenge &flaggen, ferolt::documents::TVorgangsEintraege &, ferolt::documents::TVorgangskettenPositionen &,
                   TUmwandlungsArt &, bool, bool) {
                // Counted so that a test can tell a check that stopped the conversion early from
                // options that were shown and cancelled.
                ++gefragt;
                gefragteQuelle = quelle;
                // 254 tells the converter that the user cancelled. The other way out asks for an
                // order and returns 0, the confirmation.
                if (!auftragMachen)
                    return std::uint8_t(254);
                flaggen.Auftrag = true;
                return std::uint8_t(0);
            });
    }
    void TearDown() override
    {
        // The lambda holds this, so it has to be removed before the fixture is destroyed. The
        // contact services are program-wide too and are taken out next.
        ferolt::processing::setConversionOptionsDialog({});
        ferolt::documents::setDocumentContactData(nullptr);
        ferolt::documents::setDocumentContactAddresses(nullptr);
        ferolt::documents::setDocumentContactChoice(nullptr);
        auftraege.reset();
        EditorWindow::TearDown();
    }
    void position(int id, int angebot)
    {
        // A service position without a product, so the test data needs no row in the product
        // table.
        sql(QStringLiteral("insert into MOV_OFFERS_POSITIONS (ID, OFFERID, POSID, POSNO, POSTYPE, PRODUCTID, PRODUCTNO, "
                           "PRODUCT_BRIEF_DESCRIPTION_L01, AMOUNT, INPUTAMOUNT, POSNO_USER_EDITED) values (%1, %2, 1, '1', 2, 0, '', "
                           "'Beratung', 1, 1, 0)")
                .arg(id)
                .arg(angebot));
    }
    std::unique_ptr<testsupport::ScriptedModuleFactory> auftraege;
    int gefragt = 0, gefragteQuelle = 0;
    bool auftragMachen = true;
};

} // namespace

// Each row makes the conversion stop at a different point. All of them give -2 and leave the
// single tab, so the rows are told apart by the message and by whether the options were asked for.
TEST_F(EditorWindowConversion, TheChecksBeforeAConversionEndItWithTheKindsMessage)
{
    struct Fall
    {
        const char *was;
        // What the scripted module reports before the conversion: -1 leads to the message about
        // positions, -2 to the one about the customer, and 0 lets it go on to the options.
        std::int8_t vorUmwandlung;
        bool recht;
        bool auftragMachen;
        QString meldung; // empty: no message
        bool gefragt;
    };
    const QString ohneRecht = QStringLiteral("Fehlende Rechte...");
    const std::vector<Fall> faelle = {
        {"without the right only the missing-rights message", 0, false, true, ohneRecht, false},
        {"no positions", -1, true, true, QStringLiteral("Das Angebot kann nicht umgewandelt werden, weil noch keine Positionen hinterlegt sind."), false},
        {"no customer", -2, true, true, QStringLiteral("Das Angebot kann nicht umgewandelt werden, weil noch kein Kunde hinterlegt ist."), false},
        {"options cancelled: nothing shown", 0, true, false, QString(), true},
    };
    angebot(1);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        testsupport::EditingScript script;
        script.vorUmwandlung = f.vorUmwandlung;
        fabrik.reset();
        fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0, script);
        // The list keeps its entries from row to row; without the clearing, the right refused in
        // the first row would end the others too.
        verweigert.clear();
        if (!f.recht)
            verweigert << QStringLiteral("xAngebote_Weiterverarbeiten");
        auftragMachen = f.auftragMachen;
        gefragt = 0;
        int ergebnis = 0, tabs = 0;
        QList<ferolt::ui::DialogRequest> meldungen;
        imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
            // Drops whatever the opening of the window asked, so meldungen holds the messages of
            // Umwandeln alone.
            dialoge->clear();
            ergebnis = w->Umwandeln();
            meldungen = dialoge->requests();
            tabs = w->dokumentTabs();
        });
        ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}}, false);
        EXPECT_EQ(ergebnis, -2);
        EXPECT_EQ(tabs, 1);
        EXPECT_EQ(gefragt > 0, f.gefragt);
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.isEmpty());
        } else {
            ASSERT_EQ(meldungen.size(), 1);
            // The missing-rights row is matched by its caption and the others by their text, so
            // either may fit.
            EXPECT_TRUE(meldungen.first().caption == f.meldung || meldungen.first().text == f.meldung)
                << meldungen.first().caption.toStdString() << " / " << meldungen.first().text.toStdString();
        }
    }
}

TEST_F(EditorWindowConversion, AConversionThatMakesNothingShowsTheErrorAndOpensNoTab)
{
    // Confirmed options without any chosen position: the converter makes no order.
    angebot(1);
    position(101, 1);
    int ergebnis = 0;
    QStringList texte;
    QList<ferolt::ui::DialogRequest> meldungen;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        dialoge->clear();
        ergebnis = w->Umwandeln();
        meldungen = dialoge->requests();
        texte = tabTexte(w);
    });
    ferolt::offers::AngebotBearbeiten(trans.get(), {{1, false}}, false);
    // -1 is the failed conversion, as opposed to -2 for one that was stopped or cancelled
    // beforehand.
    EXPECT_EQ(ergebnis, -1);
    // The options were asked for quote 1, so the conversion did get past its first checks.
    EXPECT_EQ(gefragteQuelle, 1);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen.first().text, QStringLiteral("Bei der Umwandlung des Angebots ist ein Fehler aufgetreten."));
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Vorschau"), QStringLiteral("Dokumente"), QStringLiteral("AN (Kunde)"), QStringLiteral(" * "), QString()}));
}

// Without the edit right the order still opens beside the quote, but write-protected and without
// an entry in the lock table that would keep others out.
TEST_F(EditorWindowConversion, ALinkedOrderWithoutTheEditRightOpensReadOnlyWithoutALock)
{
    angebot(1);
    sql(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, CONTACTID, NAME1) values (7, 'AU-7', current_date, 11, 'Kunde')"));
    verweigert << QStringLiteral("xAuftraege_Bearbeiten");
    bool schreibgeschuetzt = false, offen = false;
    int sperren = -1;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        ferolt::documents::TErstellterVorgang v;
        v.VorgangsID = 7;
        v.VorgangsArt = 1;
        EXPECT_EQ(w->VerknuepftenVorgangOeffnen({v}), 1);
        // The result is the number of documents newly opened, so the same order gives 1 the first
        // time and 0 the second.
        EXPECT_EQ(w->VerknuepftenVorgangOeffnen({v}), 0) << "an open document does not open twice";
        offen = w->IstVorgangGeoeffnet(1, 7);
        // registryIfAny may give null when the window has no registry for the kind; then the flag
        // stays false and the check below fails instead of the test crashing.
        if (auto *r = w->registryIfAny(1); r && r->moduleOfDocumentId(7))
            schreibgeschuetzt = r->moduleOfDocumentId(7)->SchreibschutzAktiv;
        // Counted while the window is open: after closing, a lock could have been released already
        // and 0 would prove nothing.
        sperren = festerWert(QStringLiteral("select count(*) from SYS_USER_LOCKINGS where upper(TABLENAME) = 'MOV_ORDERS' and RECORDID = 7")).toInt();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}}, false);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(schreibgeschuetzt);
    EXPECT_EQ(sperren, 0);
}

// The caption follows the document shown, also when it is shown in the preview: marked on the
// order's tab, still marked in the preview of that order, and plain again on the quote.
TEST_F(EditorWindowConversion, TheCaptionMarksTheShownDocumentWhenItIsReadOnly)
{
    angebot(1);
    sql(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, CONTACTID, NAME1) values (7, 'AU-7', current_date, 11, 'Kunde')"));
    verweigert << QStringLiteral("xAuftraege_Bearbeiten");
    QStringList titel;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        ferolt::documents::TErstellterVorgang v;
        v.VorgangsID = 7;
        v.VorgangsArt = 1;
        ASSERT_EQ(w->VerknuepftenVorgangOeffnen({v}), 1);
        QTabBar *reiter = w->tabs()->tabBar();
        // Clicked as a person clicks: the read-only order, the preview, the editable quote.
        for (const QString &beschriftung : {QStringLiteral("AF"), QStringLiteral("Vorschau"), QStringLiteral("AN")})
            for (int i = 0; i < reiter->count(); ++i)
                if (reiter->tabText(i).startsWith(beschriftung)) {
                    // tabRect gives the tab's place in the bar, so the click takes the same path
                    // as one by hand.
                    QTest::mouseClick(reiter, Qt::LeftButton, {}, reiter->tabRect(i).center());
                    titel << w->windowTitle();
                    break;
                }
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}}, false);
    const QString zu = QStringLiteral("Angebot neu / bearbeiten (* schreibgeschützt *)");
    EXPECT_EQ(titel, (QStringList{zu, zu, QStringLiteral("Angebot neu / bearbeiten")}));
}

// The address is taken from the delivery note with the given ID. Without one (0) the call gives
// 254; with note 5 it gives 0 and writes address 77 into both positions.
TEST_F(EditorWindowConversion, TheOrderWindowGivesEveryPositionTheDeliveryNotesAddress)
{
    sql(QStringLiteral("insert into MOV_ORDERS (ID, ORDERNO, ORDER_DATE, CONTACTID, NAME1) values (1, 'AU-1', current_date, 11, 'Kunde')"));
    for (int i : {1, 2})
        sql(QStringLiteral("insert into MOV_ORDERS_POSITIONS (ID, ORDERID, POSID, POSNO, POSTYPE, AMOUNT, INPUTAMOUNT) values (%1, 1, %1, '%1', 2, 1, 1)")
                .arg(i));
    sql(QStringLiteral("insert into MOV_DELIVERIES (ID, DELIVERYNO, DELIVERY_DATE, CONTACTID, NAME1, ADDRESSID) values (5, 'LS-5', current_date, 11, 'Kunde', 77)"));
    int ohneSchein = 0, mitSchein = -1;
    imFenster<ferolt::orders::TFO_AuftragNeuBearbeiten01>([&](ferolt::orders::TFO_AuftragNeuBearbeiten01 *w) {
        ohneSchein = w->LieferAdresseInPositionenUebernehmen(1, 0);
        mitSchein = w->LieferAdresseInPositionenUebernehmen(1, 5);
        w->ButtonSpeichern->click();
    });
    ferolt::orders::AuftragBearbeiten(trans.get(), {{1, false}}, false);
    EXPECT_EQ(ohneSchein, 254);
    EXPECT_EQ(mitSchein, 0);
    // Read inside trans, where the window has saved; both positions must carry the address, not
    // just the first.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = 1 and DELIVERY_ADDRESSID = 77")).toInt(), 2);
}

// Runs the same cancel twice; the two passes differ in the status of the linked invoice alone.
TEST_F(EditorWindowConversion, CancellingAfterAnInvoiceWasLockedByItsOutputEndsWithOk)
{
    angebot(1);
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, NAME1) values (3, 'RE-3', 'Kunde')"));
    // Kind 3 is the invoice. The factory is local to this test, so it disappears with it.
    testsupport::ScriptedModuleFactory rechnungen(3);
    for (const bool gesperrt : {false, true}) {
        SCOPED_TRACE(gesperrt ? "locked" : "not locked");
        imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
            ferolt::documents::TErstellterVorgang v;
            v.VorgangsID = 3;
            v.VorgangsArt = 3;
            ASSERT_EQ(w->VerknuepftenVorgangOeffnen({v}), 1);
            // Sets the status on the module in the window, as it stands after an output, without
            // running one.
            if (gesperrt)
                w->registry(3).moduleOfDocumentId(3)->VorgangsStatus = ferolt::documents::vsGesperrt;
            w->ButtonAbbrechen->click();
        });
        // A cancel gives -2 as usual, but 1 once a document in the window has been locked.
        EXPECT_EQ(ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}}, false), gesperrt ? 1 : -2);
    }
}

// The module refuses every save with -3, and the window has to find out from the document's data
// which rule was broken and say so.
TEST_F(EditorWindow, ARefusedSaveOnTabCloseNamesTheRuleAndKeepsTheTab)
{
    struct Fall
    {
        const char *was;
        const char *name1;
        QString meldung;
    };
    // A name made of blanks counts as missing. In the second row the name is there and quote 2 has
    // no filled position, so the other rule is named.
    const std::vector<Fall> faelle = {
        {"no recipient name", "  ", QStringLiteral("Für dieses Angebot wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des Empfängers ein.")},
        {"only empty positions", "Kunde", QStringLiteral("Dieses Angebot enthält nur leere Positionen. Damit ein Angebot abgespeichert werden kann, muss mindestens eine Position gefüllt sein.")},
    };
    for (int id : {1, 2})
        angebot(id);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Sets the name again for each row, so nothing carries over from the row before.
        sql(QStringLiteral("update MOV_OFFERS set NAME1 = '%1' where ID = 2").arg(QLatin1String(f.name1)));
        testsupport::EditingScript geaendert;
        geaendert.aenderungen = true;
        // -3 is the refusal because of a rule, unlike the -4 used above for a save that failed.
        geaendert.speichern = {-3};
        fabrik.reset();
        fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0, geaendert);
        bool geschlossen = true;
        int tabs = 0;
        QList<ferolt::ui::DialogRequest> meldungen;
        imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
            dialoge->clear();
            dialoge->queue(ferolt::ui::ButtonYes);
            geschlossen = w->TabSchliessen(w->dokumentTab(1));
            meldungen = dialoge->requests();
            tabs = w->dokumentTabs();
        });
        ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}}, false);
        EXPECT_FALSE(geschlossen);
        EXPECT_EQ(tabs, 2);
        // The first request is the save question answered with Yes, the second is the rule, which
        // is why last() is compared.
        ASSERT_EQ(meldungen.size(), 2) << "the save question and the rule";
        EXPECT_EQ(meldungen.last().text, f.meldung);
    }
}

// ---------------------------------------------------------------- copy tab, drag timer, output, closing

TEST_F(EditorWindow, TheCopyListNamesTheQuoteTabsAndACopyIsANewUnlockedQuoteOfToday)
{
    // Above the generator, so the copy's new ID is free.
    angebot(11);
    angebot(12);
    // Gives the original all that a copy must not take over: the lock, the last print template and
    // an old date. The blank name shows up in the list as "(keine Angabe)".
    sql(QStringLiteral("update MOV_OFFERS set NAME1 = ' ', LOCKED = -1, LASTPRINTTEMPLATEID = 5, OFFER_DATE = '2020-01-02' where ID = 12"));
    QStringList liste;
    int kopieTab = -1, kopieVorStern = -1, ohneRecht = 0, tabsOhneRecht = 0, aktiv = -1;
    QVariant gesperrt, vorlage, datum;
    bool neu = false, gemeldet = false;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        // Choosing the copy tab keeps the page and fills the list.
        w->tabs()->setCurrentIndex(w->dokumentTab(1));
        w->tabs()->setCurrentWidget(w->kopierSeite());
        // Choosing the copy tab opens its list and must not change the page, so the second quote
        // has to be current still.
        aktiv = w->tabs()->currentIndex() == w->dokumentTab(1) ? 1 : -1;
        for (QAction *a : w->kopierMenue()->actions())
            liste << a->text();
        // The menu is still open from choosing the tab and is put away before the copy is made
        // directly.
        w->kopierMenue()->hide();
        dialoge->clear();
        // The argument is the position among the documents, so 1 copies AN-12; the result is the
        // tab index of the copy, or -1 if none was made.
        kopieTab = w->VorhandenenVorgangKopieren(1);
        // Joins two facts in one number: the count of document tabs if the copy stands directly
        // left of " * ", otherwise -1.
        kopieVorStern = kopieTab == w->tabs()->indexOf(w->neuSeite()) - 1 ? w->dokumentTabs() : -1;
        for (const ferolt::ui::DialogRequest &d : dialoge->requests())
            ADD_FAILURE() << d.text.toStdString();
        // modulVonTab gives null for a tab without a document, so a failed copy leaves the values
        // empty and the checks below report it.
        if (ferolt::processing::DocumentEditingModule *m = w->modulVonTab(kopieTab)) {
            db::DataSet *k = m->KopfDaten();
            gesperrt = k->field(QStringLiteral("LOCKED")).value();
            vorlage = k->field(QStringLiteral("LASTPRINTTEMPLATEID")).value();
            datum = k->field(QStringLiteral("OFFER_DATE")).value();
            neu = m->NeuAnlage;
        }
        verweigert << QStringLiteral("xAngebote_Neu");
        dialoge->clear();
        tabsOhneRecht = w->dokumentTabs();
        ohneRecht = w->VorhandenenVorgangKopieren(0);
        // Holds the count before the attempt until here and the difference from now on, so 0 means
        // that no tab was added.
        tabsOhneRecht = w->dokumentTabs() - tabsOhneRecht;
        gemeldet = !dialoge->requests().isEmpty();
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{11, false}, {12, false}}, false);
    EXPECT_EQ(aktiv, 1);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("AN AN-11: Kunde"), QStringLiteral("AN AN-12: (keine Angabe)")}));
    ASSERT_GE(kopieTab, 0);
    EXPECT_EQ(kopieVorStern, 3) << "the copy's tab is the third document tab, directly before \" * \"";
    EXPECT_EQ(gesperrt.toInt(), 0);
    EXPECT_EQ(vorlage.toInt(), 0);
    EXPECT_EQ(datum.toDate(), QDate::currentDate());
    EXPECT_TRUE(neu);
    EXPECT_EQ(ohneRecht, -1);
    EXPECT_EQ(tabsOhneRecht, 0);
    EXPECT_TRUE(gemeldet) << "the missing-rights message";
}

// A style whose folder icon is a red square.
class RoterOrdnerStil : public QProxyStyle
{
public:
    RoterOrdnerStil() : QProxyStyle(QStringLiteral("Fusion")) {}
    QIcon standardIcon(StandardPixmap p, const QStyleOption *o, const QWidget *w) const override
    {
        // Every other icon comes from the base style, so the windows differ in this one icon.
        if (p != SP_FileDialogNewFolder)
            return QProxyStyle::standardIcon(p, o, w);
        QPixmap rot(16, 16);
        rot.fill(Qt::red);
        return QIcon(rot);
    }
};

// The copy tab shows the style's folder icon, kept once for every window: the next window shows
// the same, and a window under another style shows that style's.
TEST_F(EditorWindow, TheCopyTabShowsTheIconOfTheWindowsStyleInEveryWindow)
{
    angebot(11);
    // Brings both icons to one size and one pixel format, so that the comparison of the images is
    // about the picture.
    const auto bild = [](const QIcon &i) { return i.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    const QString vorher = QApplication::style()->name();
    // Two windows per style: the second of each pair must show the same icon again, and the step
    // from false to true shows that an icon kept from the first style is not used under the
    // second.
    for (const bool rot : {false, false, true, true}) {
        SCOPED_TRACE(rot ? "the red style" : "the program's style");
        // setStyle takes ownership of the new style and drops the old one, so the red style is
        // made once and kept for the last pass.
        if (rot && !dynamic_cast<RoterOrdnerStil *>(QApplication::style()))
            QApplication::setStyle(new RoterOrdnerStil);
        QImage gezeigt, ausStil;
        imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
            gezeigt = bild(w->tabs()->tabIcon(w->tabs()->indexOf(w->kopierSeite())));
            ausStil = bild(w->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
            w->ButtonAbbrechen->click();
        });
        ferolt::offers::AngebotBearbeiten(nullptr, {{11, false}}, false);
        ASSERT_FALSE(ausStil.isNull());
        EXPECT_EQ(gezeigt, ausStil);
        // The pixel in the middle proves which style the icon came from, which the comparison
        // before it does not say.
        EXPECT_EQ(gezeigt.pixelColor(8, 8) == QColor(Qt::red), rot);
    }
    // Set again by name, because the style object that was active at the start has been deleted by
    // setStyle.
    QApplication::setStyle(vorher);
    EXPECT_EQ(QApplication::style()->name().toLower(), vorher.toLower());
}

TEST_F(EditorWindow, CloseButtonsShowOnlyBeyondOneDocumentTab)
{
    angebot(1);
    angebot(2);
    bool eins = true, zwei = false, festeOhne = false, einzigerSchliesstNicht = false;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        eins = w->tabs()->tabsClosable();
        // Adds quote 2 to the window that is already open, which must bring the close buttons up
        // during its life.
        ASSERT_TRUE(w->VorgangBearbeitenOeffnen(0, 2));
        zwei = w->tabs()->tabsClosable();
        festeOhne = true;
        // tabsClosable is a setting for the whole bar, so the fixed pages are checked one by one:
        // each must be without a button.
        for (QWidget *f : {w->vorschauSeite(), w->dokumenteSeite(), w->neuSeite(), w->kopierSeite()})
            festeOhne = festeOhne && !w->tabs()->tabBar()->tabButton(w->tabs()->indexOf(f), QTabBar::RightSide);
        EXPECT_TRUE(w->TabSchliessen(w->dokumentTab(1)));
        // With the second quote closed, both the buttons and the closing itself have to be refused
        // again.
        einzigerSchliesstNicht = !w->tabs()->tabsClosable() && !w->TabSchliessen(w->dokumentTab(0));
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}}, false);
    EXPECT_FALSE(eins);
    EXPECT_TRUE(zwei);
    EXPECT_TRUE(festeOhne);
    EXPECT_TRUE(einzigerSchliesstNicht);
}

namespace {

// Sends the tab bar the two events of a drag that has come to rest over the middle of a page's
// tab; no real drag runs.
void ziehenUeber(DocumentEditorWindow *w, QWidget *seite)
{
    QTabBar *bar = w->tabs()->tabBar();
    QMimeData daten;
    daten.setText(QStringLiteral("Position"));
    const QPoint punkt = bar->tabRect(w->tabs()->indexOf(seite)).center();
    // The application passes moves on only after an accepted enter.
    QDragEnterEvent rein(punkt, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns after the event has been handled, so the move follows a finished enter and
    // the data on the stack outlives both.
    QCoreApplication::sendEvent(bar, &rein);
    QDragMoveEvent e(punkt, Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &e);
}

// Runs the event loop in short turns so that timers can fire, until the condition holds or a
// second has passed. The condition is asked once more at the end, so the result is its latest
// state.
bool warten(const std::function<bool()> &fertig)
{
    QElapsedTimer t;
    t.start();
    while (!fertig() && t.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return fertig();
}

} // namespace

TEST_F(EditorWindow, DraggingOverTheNewTabMakesOneQuotePerHoverAndOverADocumentTabShowsIt)
{
    angebot(1);
    angebot(2);
    int nachHover = 0, nachZweitemZug = 0, gezeigt = -1, nachNeuemHover = 0, nachHoverOhneRecht = 0;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        EXPECT_EQ(w->dragTimer()->interval(), 1000);
        // Shortened after the normal second has been checked, so each hover ends well within the
        // second that warten allows.
        w->dragTimer()->setInterval(100);
        ziehenUeber(w, w->neuSeite());
        EXPECT_TRUE(w->dragTimer()->isActive());
        warten([w] { return w->dokumentTabs() == 3; });
        nachHover = w->dokumentTabs();
        ziehenUeber(w, w->neuSeite());
        // Adds 100 if the timer is running: 3 says that no quote was added and none is on its way,
        // 103 would say that a second one is about to come.
        nachZweitemZug = w->dokumentTabs() + (w->dragTimer()->isActive() ? 100 : 0);
        // Over a document tab: it is shown at once, and the next hover may make one again.
        ziehenUeber(w, w->tabs()->widget(w->dokumentTab(1)));
        gezeigt = w->tabs()->currentIndex() == w->dokumentTab(1) ? 1 : -1;
        // The detour over a document tab ended the first hover, so this one may make a quote again
        // and the count goes to 4.
        ziehenUeber(w, w->neuSeite());
        warten([w] { return w->dokumentTabs() == 4; });
        nachNeuemHover = w->dokumentTabs();
        verweigert << QStringLiteral("xAngebote_Neu");
        ziehenUeber(w, w->tabs()->widget(w->dokumentTab(0)));
        ziehenUeber(w, w->neuSeite());
        // The timer has to run out first; a count taken earlier would be 4 simply because nothing
        // had been tried yet.
        warten([w] { return !w->dragTimer()->isActive(); });
        nachHoverOhneRecht = w->dokumentTabs();
        w->ButtonAbbrechen->click();
    });
    ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}, {2, false}}, false);
    EXPECT_EQ(nachHover, 3);
    EXPECT_EQ(nachZweitemZug, 3) << "one tab per hover";
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(nachNeuemHover, 4);
    EXPECT_EQ(nachHoverOhneRecht, 4);
    // The two quotes from the start; the two made by hovering went with the cancel.
    EXPECT_EQ(anzahl(), 2);
}

TEST_F(EditorWindowConversion, AnOutputMarksAQuoteAndLocksAnInvoiceWithASave)
{
    angebot(1);
    sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, NAME1) values (3, 'RE-3', 'Kunde')"));
    sql(QStringLiteral("insert into MOV_INVOICES_POSITIONS (ID, INVOICEID, AMOUNT) values (1, 3, 1)"));
    struct Fall
    {
        const char *was;
        bool proForma;
        int gesperrt;
    };
    for (const Fall &f : {Fall{"output", false, -1}, Fall{"pro forma", true, 0}}) {
        SCOPED_TRACE(f.was);
        // The pass before commits its lock, so the invoice has to be unlocked again for this one.
        sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = 3"));
        testsupport::ScriptedModuleFactory rechnungen(3);
        QVariant angebotGesperrt, angebotVorlage, rechnungGesperrt, rechnungBriefpapier;
        bool angebotGespeichert = true, rechnungGespeichert = false;
        imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
            ferolt::documents::TErstellterVorgang v;
            v.VorgangsID = 3;
            v.VorgangsArt = 3;
            ASSERT_EQ(w->VerknuepftenVorgangOeffnen({v}), 1);
            // Emptied right before the call, so that a save found in the log was caused by the
            // output.
            fabrik->log.clear();
            // The 7 ends up as the last print layout and the 8 as the last template, as the fields
            // read below show.
            w->VorgangNachAusgabeSperren(0, 1, 7, 8, true, f.proForma);
            db::DataSet *a = w->registry(0).moduleOfDocumentId(1)->KopfDaten();
            angebotGesperrt = a->field(QStringLiteral("LOCKED")).value();
            angebotVorlage = a->field(QStringLiteral("LASTPRINTTEMPLATEID")).value();
            angebotGespeichert = fabrik->log.join(QLatin1Char(' ')).contains(QStringLiteral("Speichern"));
            rechnungen.log.clear();
            w->VorgangNachAusgabeSperren(3, 3, 7, 8, true, f.proForma);
            db::DataSet *r = w->registry(3).moduleOfDocumentId(3)->KopfDaten();
            rechnungGesperrt = r->field(QStringLiteral("LOCKED")).value();
            rechnungBriefpapier = r->field(QStringLiteral("LASTPRINTLAYOUTID")).value();
            rechnungGespeichert = rechnungen.log.join(QLatin1Char(' ')).contains(QStringLiteral("Speichern"));
            w->ButtonAbbrechen->click();
        });
        ferolt::offers::AngebotBearbeiten(nullptr, {{1, false}}, false);
        // The quote is marked in both passes, whereas the pro forma output leaves the invoice at
        // 0.
        EXPECT_EQ(angebotGesperrt.toInt(), -1);
        EXPECT_EQ(angebotVorlage.toInt(), 8);
        EXPECT_FALSE(angebotGespeichert) << "a quote is saved with the window";
        EXPECT_EQ(rechnungGesperrt.toInt(), f.gesperrt);
        EXPECT_EQ(rechnungBriefpapier.toInt(), 7);
        EXPECT_TRUE(rechnungGespeichert) << "saved before the output";
        // Committed at once (the window's own transaction): "Abbrechen" does not take it back.
        EXPECT_EQ(festerWert(QStringLiteral("select LOCKED from MOV_INVOICES where ID = 3")).toInt(), f.gesperrt);
    }
}

// Works on a window that is made directly and never run, closing its first invoice tab. Each row
// states which history entries this must write and whether the warning about gaps in the numbers
// appears.
TEST_F(EditorWindow, ClosingInvoiceTabsWritesTheirHistoryAndWarnsOfGapsAfterDiscarding)
{
    fabrik.reset();
    for (int id : {1, 2, 3})
        sql(QStringLiteral("insert into MOV_INVOICES (ID, INVOICENO, NAME1) values (%1, 'RE-%1', 'Kunde')").arg(id));
    QList<ferolt::processing::TVorgangshistorieEintrag> eintraege;
    // Catches the entries instead of storing them and returns 0. It refers to the local list, so
    // it must be removed before the test ends.
    ferolt::processing::setHistoryWriter([&](const ferolt::processing::TVorgangshistorieEintrag &e, db::FbTransaction *) {
        eintraege << e;
        return std::uint8_t(0);
    });
    struct Fall
    {
        const char *was;
        int id;
        bool geaendert;
        int antwort;
        QList<int> typen;
        bool warnung;
    };
    // Invoice 1 has 2 and 3 after it, so discarding it may leave a gap and warns; invoice 3 is the
    // last and leaves none. An unchanged invoice is closed without a question, hence the answer 0.
    const std::vector<Fall> faelle = {
        {"unchanged", 2, false, 0, {etvhTabSchliessung}, false},
        {"discarded with later invoices", 1, true, ferolt::ui::ButtonNo, {etvhTabSchliessung, etvhWarnungNummernkreisLuecken}, true},
        {"discarded, the last one", 3, true, ferolt::ui::ButtonNo, {etvhTabSchliessung}, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        testsupport::EditingScript script;
        script.aenderungen = f.geaendert;
        testsupport::ScriptedModuleFactory rechnungen(3, script);
        eintraege.clear();
        auto w = std::make_unique<DocumentEditorWindow>(3, trans.get());
        ASSERT_TRUE(w->VorgangBearbeitenOeffnen(3, f.id));
        // A second tab is needed because the only document cannot be closed. It is invoice 2, or 3
        // when 2 is the one under test.
        ASSERT_TRUE(w->VorgangBearbeitenOeffnen(3, f.id == 2 ? 3 : 2));
        dialoge->clear();
        if (f.antwort)
            dialoge->queue(f.antwort);
        // Tab 0 is the invoice of the row, as it was opened first.
        EXPECT_TRUE(w->TabSchliessen(w->dokumentTab(0)));
        QList<int> typen;
        for (const auto &e : eintraege) {
            typen << int(e.EintragsTyp);
            EXPECT_EQ(e.VorgangsID, f.id);
            EXPECT_EQ(e.VorgangsNummer, QStringLiteral("RE-%1").arg(f.id));
        }
        // Compares number and order: the closing is entered first, the warning after it.
        EXPECT_EQ(typen, f.typen);
        bool gewarnt = false;
        for (const ferolt::ui::DialogRequest &d : dialoge->requests())
            gewarnt = gewarnt || d.text.startsWith(QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Rechnung"));
        EXPECT_EQ(gewarnt, f.warnung);
        // The warning is the last entry, so its reason is read from there; the check for an empty
        // list keeps last() from being called without an entry.
        if (f.warnung && !eintraege.isEmpty())
            EXPECT_EQ(eintraege.last().EintragsGrund, QStringLiteral("Mögliche Lücken im Nummernkreis"));
        w->AlleAbbrechen();
    }
    ferolt::processing::setHistoryWriter({});
}

TEST_F(EditorWindow, ASaveThatThrowsIsReportedAndKeepsTheWindowOpenWithNothingCommitted)
{
    testsupport::EditingScript wirft;
    // With 99 the scripted save throws instead of returning a result, which is the path under
    // test.
    wirft.speichern = {99};
    fabrik.reset();
    fabrik = std::make_unique<testsupport::ScriptedModuleFactory>(0, wirft);
    bool offen = false;
    QString meldung;
    imFenster<TFO_AngebotNeuBearbeiten01>([&](TFO_AngebotNeuBearbeiten01 *w) {
        dialoge->clear();
        w->ButtonSpeichern->click();
        // The exception must have been caught within the click; the window stays open so that the
        // input is not lost.
        offen = w->isVisible();
        if (!dialoge->requests().isEmpty())
            meldung = dialoge->requests().last().text;
        w->ButtonAbbrechen->click();
    });
    // After the failed save the cancel counts as usual, and the -2 comes from it.
    EXPECT_EQ(ferolt::offers::AngebotNeu(nullptr, nullptr, nullptr), -2);
    EXPECT_TRUE(offen);
    EXPECT_EQ(meldung, QStringLiteral("Speichern fehlgeschlagen"));
    EXPECT_EQ(anzahl(), 0);
}
