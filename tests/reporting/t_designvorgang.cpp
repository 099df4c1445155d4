// The designer cut down per kind of template: settings file, palette, hidden items, letterhead
// bands, data-tree names, protected components and defaults of new ones.

#include "ReportingFixture.h"

#include "reporting/uUN_Designvorgang.h"
#include "reporting/uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "platform/report/Band.h"
#include "platform/report/ComponentFactory.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/DesignCode.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/report/designer/ReportTree.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using namespace report;
using report::designer::ReportDesigner;

namespace {

// Each test builds a TDesignvorgang on the fixture's designer or on a local one and then reads the
// result off the designer's widgets, actions and bands. The settings folder is a temporary one, so
// the toolbar layout stored by one test cannot reach another.
class DesignvorgangTest : public ReportingTest
{
protected:
    // The base set-up comes first, then the global settings path is remembered and pointed at the
    // temporary folder. The path ends in a slash because the settings file name is appended to it
    // directly. User 7 is the default and decides the file's suffix.
    void SetUp() override
    {
        ReportingTest::SetUp();
        altSettings = Global()->glPfade->pfSettings;
        Global()->glPfade->pfSettings = einstellungen.path() + QLatin1Char('/');
        benutzer(7);
    }
    // Both globals changed in SetUp are put back before the base tears down: an empty function as
    // user source and the remembered settings path.
    void TearDown() override
    {
        currentuser::setSource({});
        Global()->glPfade->pfSettings = altSettings;
        ReportingTest::TearDown();
    }
    // The id is captured by value, so the source stays valid after this call returns. A test that
    // needs another user calls this again before it builds its TDesignvorgang.
    void benutzer(int id)
    {
        currentuser::setSource([id] { return id; });
    }
    // An invoice-like template: a tag-1 label, the fax label, a free label.
    void vorlage()
    {
        detail = report.addBand(Band::Detail);
        detail->setHeight(30000);
        fest = detail->add<Label>(QStringLiteral("ppLabelRechnungsnummer"));
        // Both ppLabelFormatierteFaxnummer and this label carry tag 1, yet the selection test
        // expects just this one to be protected. The tag alone therefore does not decide it.
        fest->setTag(1);
        fax = detail->add<Label>(QStringLiteral("ppLabelFormatierteFaxnummer"));
        fax->setTag(1);
        fax->setTop(10000);
        frei = detail->add<Label>(QStringLiteral("ppLabelFrei"));
        frei->setTop(20000);
        // The designer made with the fixture saw an empty report, so a new one is built once the
        // band and its labels exist.
        neuerDesigner();
    }
    // The new designer is constructed before the assignment destroys the old one, so for a moment
    // two exist on the same report. Widget pointers taken from the old designer are dangling
    // afterwards and have to be fetched again.
    void neuerDesigner() { designer = std::make_unique<ReportDesigner>(report); }
    // findChild searches all levels below the designer and gives null for an unknown name. Callers
    // dereference the result at once, so the name has to exist.
    QToolBar *leiste(const char *name) const { return designer->findChild<QToolBar *>(QString::fromLatin1(name)); }
    QStringList sichtbarePalette() const
    {
        QStringList kinds;
        for (const QString &k : componentKinds())
            if (QAction *a = designer->action(QStringLiteral("pal") + k); a && a->isVisible())
                kinds << k;
        return kinds;
    }
    QWidget *reiter(const char *name) const { return designer->tabs()->findChild<QWidget *>(QString::fromLatin1(name)); }

    testsupport::TempFolder einstellungen;
    QString altSettings;
    Report report;
    Band *detail = nullptr;
    Label *fest = nullptr;
    Label *fax = nullptr;
    Label *frei = nullptr;
    // The initialiser needs the report, which is why it is declared above. Members are destroyed
    // in reverse order, so the designer goes before the report it refers to.
    std::unique_ptr<ReportDesigner> designer = std::make_unique<ReportDesigner>(report);
};

// Call this before the call that opens the designer modally, because that call does not return
// until the window closes. The zero timer fires inside the modal event loop and rejects the
// dialog. If no modal dialog is active by then, the test fails with a message of its own.
void schliessenSobaldOffen()
{
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->reject();
        else
            ADD_FAILURE() << "no designer window";
    });
}

} // namespace

TEST_F(DesignvorgangTest, AUserWithoutSettingsGetsTheRowsAndTheFileKeepsMovedToolbars)
{
    vorlage();
    // The suffix is the user id padded to five digits: user 7 gives RBuilder.00007.
    const QString datei = einstellungen.path() + QStringLiteral("/RBuilder.00007");
    {
        // The inner block ends this object's life before the designer it was given is replaced
        // further down. The folder is still empty here, so no stored configuration can be found.
        TDesignvorgang v(designer.get(), repaDruckvorlagenRechnungen, rdkDruckvorlagen);
        EXPECT_FALSE(v.dsvGespeicherteKonfigurationVorhanden);
        EXPECT_EQ(designer->settingsFile(), datei);
        ASSERT_TRUE(v.dsvReportVorlage);
        EXPECT_NE(v.dsvReportVorlage->Report(), &report); // the owner binds its own
        designer->show();
        (void)QTest::qWaitForWindowExposed(designer.get());
        // Expected toolbar rows from top to bottom, each listed from left to right. The second row
        // has two bars, and its null entries are skipped in the loop.
        const char *const zeilen[3][4] = {{"Standard", "StandardComponents", "DataComponents", "AdvancedComponents"},
                                          {"Edit", "Format", nullptr, nullptr},
                                          {"Align", "Size", "Nudge", "Draw"}};
        // Starting at -1 lets a first row at y = 0 pass the strict comparison; the same goes for
        // the first bar of a row at x = 0.
        int oben = -1;
        for (const auto &zeile : zeilen) {
            const int y = leiste(zeile[0])->y();
            EXPECT_GT(y, oben) << zeile[0];
            oben = y;
            int links = -1;
            for (const char *n : zeile)
                if (n) {
                    EXPECT_EQ(leiste(n)->y(), y) << n;
                    EXPECT_GT(leiste(n)->x(), links) << n;
                    EXPECT_TRUE(leiste(n)->isVisible()) << n;
                    links = leiste(n)->x();
                }
        }
        // The event loop gets 20 ms to finish pending layout work before the dock widths are read.
        QTest::qWait(20);
        auto *fenster = designer->findChild<QDockWidget *>(QStringLiteral("DataTreeWindow"));
        // The window shares its dock place with the report tree; the place is 210 pixels wide.
        const int breite = std::max(fenster->width(), designer->findChild<QDockWidget *>(QStringLiteral("ReportTreeWindow"))->width());
        EXPECT_EQ(breite, 210);
        EXPECT_TRUE(fenster->isVisible());
        // Draw belongs to the third row by default. Moving it to the bottom before the designer
        // closes gives the second session a difference that can be recognised.
        designer->addToolBar(Qt::BottomToolBarArea, leiste("Draw"));
        schliessenSobaldOffen();
        EXPECT_EQ(v.DesignerAnzeigen(), 0);
    }
    ASSERT_TRUE(QFile::exists(datei));
    // A new designer starts without the move made above, so finding Draw at the bottom below
    // proves that the position came from the settings file.
    designer = std::make_unique<ReportDesigner>(report);
    TDesignvorgang zweiter(designer.get(), repaDruckvorlagenRechnungen, rdkDruckvorlagen);
    EXPECT_TRUE(zweiter.dsvGespeicherteKonfigurationVorhanden);
    designer->show();
    EXPECT_EQ(designer->toolBarArea(leiste("Draw")), Qt::BottomToolBarArea);

    // Without a designer there is nothing to configure: the object can still be built, showing it
    // returns 255 and it holds no template.
    TDesignvorgang ohne(nullptr, repaDruckvorlagenRechnungen, rdkDruckvorlagen);
    EXPECT_EQ(ohne.DesignerAnzeigen(), 255);
    EXPECT_FALSE(ohne.dsvReportVorlage);
}

TEST_F(DesignvorgangTest, EachConfigurationCutsTheDesignerDown)
{
    // The full configuration is measured against the registered kinds, so its count grows with
    // them. The other three counts are fixed numbers and need a change here when a palette
    // changes.
    const QStringList alle = componentKinds();
    struct Fall
    {
        TReportDesignerKonfiguration konfiguration;
        int arten;
        bool briefpapier;
    } faelle[] = {{rdkDruckvorlagen, 16, false}, {rdkBriefpapier, 13, true}, {rdkListen, 18, false}, {rdkVollstaendig, int(alle.size()), false}};
    for (const Fall &f : faelle) {
        // Adds the configuration's number to each failure below, as the four cases share the same
        // checks.
        SCOPED_TRACE(int(f.konfiguration));
        Report r;
        r.addBand(Band::Detail);
        ReportDesigner d(r);
        // From here the local designer is the one in use. Later passes reset a pointer that is
        // already empty, which does nothing.
        designer.reset();
        // Declared after the designer and the report, so it is destroyed first at the end of each
        // pass.
        TDesignvorgang v(&d, repaDruckvorlagenRechnungen, f.konfiguration);
        QStringList sichtbar;
        for (const QString &k : alle)
            if (d.action(QStringLiteral("pal") + k)->isVisible())
                sichtbar << k;
        EXPECT_EQ(sichtbar.size(), f.arten) << sichtbar.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(sichtbar.contains(QStringLiteral("DBCalc")), true);
        EXPECT_EQ(sichtbar.contains(QStringLiteral("SubReport")), !f.briefpapier);
        const bool beschnitten = f.konfiguration != rdkVollstaendig;
        // A file command that is cut away has to be hidden, disabled and without a shortcut, so
        // that neither menu, toolbar nor keyboard leads to it. The list mixes menu items with the
        // toolbar's New, Open and Save.
        for (const char *n : {"mniFileNew", "mniFileNewReport", "mniFileOpen", "mniFileClose", "mniFileSave", "mniFileSaveAs", "New",
                              "Open", "Save"}) {
            QAction *a = d.action(QString::fromLatin1(n));
            EXPECT_EQ(a->isVisible(), !beschnitten) << n;
            EXPECT_EQ(a->isEnabled(), !beschnitten) << n;
            if (beschnitten) {
                EXPECT_TRUE(a->shortcut().isEmpty()) << n;
            }
        }
        for (const char *n : {"mniData", "mniPageStyle", "mniOutline", "mniPasses", "mniViewShowData"})
            EXPECT_EQ(d.action(QString::fromLatin1(n))->isVisible(), !beschnitten) << n;
        // A QMenu counts as visible just while it is popped up. Whether the menu bar offers it is
        // read from its menuAction instead.
        EXPECT_EQ(d.findChild<QMenu *>(QStringLiteral("mnuHelp"))->menuAction()->isVisible(), !beschnitten);
        // The band items depend on the letterhead case alone, not on whether the designer is cut
        // down: rdkDruckvorlagen and rdkListen keep them.
        for (const char *n : {"mniGroups", "mniHeader", "mniFooter", "mniTitle", "mniSummary", "mniPageSummary"})
            EXPECT_EQ(d.action(QString::fromLatin1(n))->isVisible(), !f.briefpapier) << n;
        EXPECT_EQ(d.codeOnlyThroughDialogs(), beschnitten);
    }
    // The list palette names the charts of the list designer besides the document kinds.
    EXPECT_EQ(DesignerPalette(rdkListen).size(), 18);
    EXPECT_TRUE(DesignerPalette(rdkListen).contains(QStringLiteral("DBChart")));
}

TEST_F(DesignvorgangTest, ALetterheadLivesInOneLockedSummaryBandAgainAfterEachTabChange)
{
    // The margins enter the expected band height: 10000 + 15000 = 25000 is taken off 297000, which
    // leaves 272000 for the summary band.
    report.setMarginTop(10000);
    report.setMarginBottom(15000);
    report.addBand(Band::Title);
    report.addBand(Band::Header);
    // The detail band starts at a height of 40000, so the zero checked later has to come from the
    // configuration.
    report.addBand(Band::Detail)->setHeight(40000);
    neuerDesigner();
    TDesignvorgang v(designer.get(), repaBriefpapierDruckvorlagen, rdkBriefpapier);
    designer->show();
    v.DesignerKonfigurationAktualisieren();
    // The lambda is run twice with identical expectations. An ASSERT inside it leaves just the
    // lambda, so the test itself carries on after a failure there.
    auto pruefen = [&] {
        EXPECT_FALSE(report.band(Band::Title));
        EXPECT_FALSE(report.band(Band::Header));
        EXPECT_FALSE(report.band(Band::Footer));
        Band *summe = report.band(Band::Summary);
        ASSERT_TRUE(summe);
        EXPECT_EQ(summe->height(), 297000 - 25000);
        EXPECT_TRUE(summe->staticHeight());
        EXPECT_TRUE(summe->designLocked());
        // The detail band is kept rather than removed, but takes no space, is locked and offers no
        // context menu.
        Band *detail = report.band(Band::Detail);
        EXPECT_EQ(detail->height(), 0);
        EXPECT_TRUE(detail->designLocked());
        EXPECT_FALSE(designer->contextMenuFor(detail));
    };
    pruefen();
    // Brings a title band back through the session, as a user could. Going to the preview and back
    // to the design tab has to remove it again and restore the single summary band.
    designer->session().setBandPresent(report, Band::Title, true);
    designer->tabs()->setCurrentWidget(reiter("tabPreview"));
    designer->tabs()->setCurrentWidget(reiter("tabDesign"));
    pruefen();
}

TEST_F(DesignvorgangTest, TheProgramsComponentsCanNeitherBeSelectedNorDeletedAndNewOnesGetDefaults)
{
    vorlage();
    TDesignvorgang v(designer.get(), repaDruckvorlagenRechnungen, rdkDruckvorlagen);
    designer->show();
    auto &s = designer->session();
    // All three labels are requested. The protected one is dropped from the selection without
    // affecting the others or their order.
    s.setSelection({fest, fax, frei});
    EXPECT_EQ(s.selection(), (QList<Component *>{fax, frei}));
    EXPECT_FALSE(designer->contextMenuFor(fest));
    EXPECT_TRUE(designer->contextMenuFor(fax));
    // The report tree: its delete refuses the protected label, the others are gone from its menu.
    designer::ReportTree *tree = designer->reportTree();
    tree->setCurrentItem(tree->itemOf(fest));
    const QPoint at = tree->visualItemRect(tree->itemOf(fest)).center();
    // The event is sent straight to the tree, with the position in viewport coordinates and again
    // as a global one. sendEvent works synchronously, so the menu exists when it returns.
    QContextMenuEvent klick(QContextMenuEvent::Keyboard, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree, &klick);
    QMenu *menu = tree->contextMenu();
    // The popup is closed at once. Its actions keep their own visible and enabled state, which is
    // what the loop reads.
    menu->hide();
    // Delete stays in the menu but is disabled for the protected label, mniCalculations is left
    // unchecked, and the remaining entries have to be hidden.
    for (QAction *a : menu->actions()) {
        if (a->objectName() == QLatin1String("mniDelete"))
            EXPECT_FALSE(a->isEnabled());
        else if (a->objectName() != QLatin1String("mniCalculations"))
            EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    }
    // The signal is emitted by hand, past the disabled menu entry, because the refusal has to hold
    // in the delete handling itself as well.
    emit tree->deleteRequested(fest);
    EXPECT_EQ(fest->band(), detail);
    emit tree->deleteRequested(fax);
    // Just the pointer value is compared here; the label is not dereferenced after its deletion.
    EXPECT_FALSE(detail->componentList().contains(fax));

    auto *bild = qobject_cast<DBImage *>(s.placeComponent(QStringLiteral("DBImage"), detail, QRect(0, 0, 20000, 20000)));
    ASSERT_TRUE(bild);
    EXPECT_EQ(bild->value(QStringLiteral("graphicType")).toString(), QStringLiteral("JPEG"));
    EXPECT_TRUE(bild->value(QStringLiteral("stretch")).toBool());
    EXPECT_TRUE(bild->value(QStringLiteral("keepAspect")).toBool());
    // An empty rectangle still gives a component that can be seen and grabbed: its width becomes
    // 10000.
    Component *text = s.placeComponent(QStringLiteral("DBText"), detail, QRect(0, 0, 0, 0));
    EXPECT_EQ(text->width(), 10000);
    // isVisible is also false for a child of a hidden window, so this check means something just
    // because the designer was shown above.
    EXPECT_FALSE(designer->findChild<QWidget *>(QStringLiteral("ObjectInspector"))->isVisible());
    EXPECT_FALSE(designer->tabs()->isTabVisible(designer->tabs()->indexOf(designer->codePage())));
}

TEST_F(DesignvorgangTest, TheSystemUserKeepsInspectorTreeItemsAndCodeTab)
{
    // The user is switched before the object is built, so that the configuration already runs as
    // the system user. User 7 loses both the inspector and the code tab in the test above.
    benutzer(BenutzerIDSystem);
    vorlage();
    TDesignvorgang v(designer.get(), repaDruckvorlagenRechnungen, rdkDruckvorlagen);
    designer->show();
    EXPECT_TRUE(designer->findChild<QWidget *>(QStringLiteral("ObjectInspector"))->isVisible());
    QTabWidget *tabs = designer->tabs();
    EXPECT_TRUE(tabs->isTabVisible(tabs->indexOf(designer->codePage())));
    tabs->setCurrentWidget(designer->codePage());
    // Even the system user does not get these four code items, while mniCodeCheck stays available.
    for (const char *n : {"mniCodeModule", "mniCodeAllEvents", "mniCodeNewFunction", "mniCodeShowModule"})
        EXPECT_FALSE(designer->findChild<QAction *>(QString::fromLatin1(n))->isVisible()) << n;
    EXPECT_EQ(designer->codePage()->events()->columnWidth(0), 220);
    EXPECT_TRUE(designer->action(QStringLiteral("mniCodeCheck"))->isVisible());
}

TEST_F(DesignvorgangTest, DataTreeNodesReadTheProgramsWordsAndAFailingStepGivesItsCode)
{
    // The owners' names differ in case on purpose. Neither node may show a raw owner name, so the
    // lower-case one has to be recognised too.
    QObject vorgang, briefpapier;
    vorgang.setObjectName(QStringLiteral("TFO_VorgangsdruckDM_Verwaltung"));
    briefpapier.setObjectName(QStringLiteral("tfo_briefpapierdm_Verwaltung"));
    DataPipeline kopf(QStringLiteral("plKopf"), QStringLiteral("Vorgangskopfdaten"), nullptr, &vorgang);
    DataPipeline papier(QStringLiteral("plPapier"), QStringLiteral("Briefpapier"), nullptr, &briefpapier);
    report.addPipeline(&kopf);
    report.addPipeline(&papier);
    report.addBand(Band::Detail);
    neuerDesigner();
    TDesignvorgang v(designer.get(), repaDruckvorlagenRechnungen, rdkDruckvorlagen);
    designer->show();
    QStringList knoten;
    QTreeWidget *baum = designer->dataTree()->tree();
    for (int i = 0; i < baum->topLevelItemCount(); ++i)
        knoten << baum->topLevelItem(i)->text(0);
    EXPECT_EQ(knoten, (QStringList{QStringLiteral("Verfügbare Daten"), QStringLiteral("Weitere Daten")}));
    EXPECT_EQ(baum->height(), 4 * 15 + 20);
    EXPECT_EQ(baum->contextMenuPolicy(), Qt::NoContextMenu);

    // A designer lacking an item the cut-down needs: the message, 254, and it still opens.
    Report r;
    ReportDesigner d(r);
    // Destroying the action takes it out of the designer, which makes the next configuration fail
    // on a missing item.
    delete d.action(QStringLiteral("mniFileSaveAs"));
    // Emptied first, so that the single request counted below is the one from the constructor.
    dialoge->clear();
    TDesignvorgang kaputt(&d, repaDruckvorlagenRechnungen, rdkDruckvorlagen);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Beim Konfigurieren des Designers ist ein Fehler aufgetreten!")));
    // The constructor has already tried and reported once. Calling the step directly repeats the
    // failure and makes its code visible: 254, as against 255 for no designer at all.
    EXPECT_EQ(kaputt.KonfigurationAnwenden(), 254);
    schliessenSobaldOffen();
    EXPECT_EQ(kaputt.DesignerAnzeigen(), 0);
}

TEST_F(DesignvorgangTest, ADesignerOutlivingItsObjectCallsNothing)
{
    vorlage();
    // Held by pointer so that it can be destroyed while the designer lives on.
    auto v = std::make_unique<TDesignvorgang>(designer.get(), repaBriefpapierDruckvorlagen, rdkBriefpapier);
    designer->show();
    v.reset();
    // With the letterhead configuration still at work, the tab change would remove this band. It
    // has to stay, and the label that was protected has to be selectable again.
    report.addBand(Band::Title);
    designer->tabs()->setCurrentWidget(reiter("tabPreview"));
    designer->tabs()->setCurrentWidget(reiter("tabDesign"));
    EXPECT_TRUE(report.band(Band::Title));
    designer->session().setSelection({fest});
    EXPECT_EQ(designer->session().selection(), QList<Component *>{fest});
}

TEST_F(DesignvorgangTest, TheDesignerSavesABoundTemplateWithItsHeaderAndRefusesAForeignFile)
{
    vorlage();
    TReportvorlage v(repaDruckvorlagenRechnungen);
    v.ReportZuweisen(&report);
    TVorlagenInfo kopf;
    v.VorlagenInfoInitialisieren(kopf);
    kopf.VorlagenName = QStringLiteral("Rechnung Modern");
    v.VorlagenInfoSetzen(kopf);
    const QString pfad = vorlagen() + QStringLiteral("rechnung.fkrf");
    report.reportTemplate().saveToFile(pfad);
    // The bytes are kept before the designer touches the file, for the comparison of the header
    // after saving.
    const QByteArray vorher = testsupport::readFile(pfad);

    neuerDesigner();
    ASSERT_TRUE(designer->loadFile(pfad));
    // Looked up by name in the loaded report rather than through the fixture's pointer, which
    // dates from before the load.
    Label *geladen = qobject_cast<Label *>(report.ownComponent(QStringLiteral("ppLabelFrei")));
    ASSERT_TRUE(geladen);
    // Top and size stay as they were and just the left edge moves, to 33000. That one value is
    // enough to mark the report as modified and to be found again in the saved file.
    designer->session().placeComponents({{geladen, QRect(33000, 20000, geladen->width(), geladen->height()), nullptr}},
                                        QStringLiteral("Verschieben"));
    EXPECT_TRUE(designer->isModified());
    ASSERT_TRUE(designer->save());
    EXPECT_FALSE(designer->isModified());
    const QByteArray nachher = testsupport::readFile(pfad);
    // The move changes the stored report, but the first 2408 bytes have to be identical before and
    // after the designer's save.
    EXPECT_EQ(nachher.left(2408), vorher.left(2408));
    // A fresh report and template read the file again, so the name and the moved label are known
    // to come from disk and not from memory.
    Report wieder;
    TReportvorlage w(repaDruckvorlagenRechnungen);
    w.ReportZuweisen(&wieder);
    w.VorlageLaden(pfad);
    EXPECT_EQ(w.VorlagenInfo().VorlagenName, QStringLiteral("Rechnung Modern"));
    EXPECT_EQ(wieder.ownComponent(QStringLiteral("ppLabelFrei"))->left(), 33000);

    // A PDF chosen as template: the template's own message, the report kept.
    const QString pdf = vorlagenOrdner.write(QStringLiteral("rechnung.pdf"), QByteArray("%PDF-1.4\n1 0 obj\n<<>>\nendobj\n"));
    dialoge->clear();
    EXPECT_FALSE(designer->loadFile(pdf));
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, VorlageUngueltigMeldung());
    // The refused load leaves the moved label in place and the designer still names the earlier
    // file, so a later save would go there.
    EXPECT_EQ(report.ownComponent(QStringLiteral("ppLabelFrei"))->left(), 33000);
    EXPECT_EQ(designer->fileName(), pfad);
}
