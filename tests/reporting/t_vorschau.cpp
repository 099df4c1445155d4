/*
 * Checks the embedded report preview: what activating, hiding, closing, focusing and refreshing do
 * to its toolbar, outline, zoom and pages. A test writes its wishes to bdvEinstellungen and then
 * calls VorschauAktivieren, which applies them and returns 0, 254 when the report fails to load,
 * or 255 without a parent or report. Within a test one panel and one preview run are shared, so
 * later activations meet the state earlier ones left. A ScriptedResponder answers the dialogs and
 * records them.
 */
#include "PreviewReport.h"

#include "reporting/uUN_BenutzerdefiniertesVorschauPlugin.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include "platform/report/PreviewWindow.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>
#include <gtest/gtest.h>

using testsupport::PreviewReport;

namespace {

// The program's preview class is registered for each test, as at program start.
class Vorschau : public ::testing::Test
{
protected:
    // GoogleTest runs this after the members are built, so v exists before the class is
    // registered. That works because the plugin is made only at activation; until then
    // bdvVorschauPlugin() is null.
    void SetUp() override
    {
        BenutzerdefiniertesVorschauPluginRegistrieren();
        panel.resize(600, 800);
        panel.show();
    }
    // Runs before the members are destroyed, so a preview may still be alive when its class is
    // unregistered.
    void TearDown() override { BenutzerdefiniertesVorschauPluginAbmelden(); }

    // The whole A4 page shows at 63 percent in the panel.
    void panelFuer63Prozent()
    {
        const double dpi = panel.logicalDpiX();
        // At 96 dpi the page is about 1122.5 pixels high and this gives 713 plus two gaps, room
        // for 63.5 percent. The half percent of reserve keeps the rounding to whole pixels from
        // falling below 63. The width has room for 90 percent, so the height decides.
        const int hoehe = int(std::ceil(0.635 * 297.0 / 25.4 * dpi)) + 2 * report::ReportViewer::PageGap;
        const int breite = int(std::ceil(0.9 * 210.0 / 25.4 * dpi)) + 2 * report::ReportViewer::PageGap;
        panel.resize(breite, hoehe);
    }

    TBenutzerdefiniertesVorschauPlugin *plugin() const
    {
        return dynamic_cast<TBenutzerdefiniertesVorschauPlugin *>(b.bdvVorschauPlugin());
    }

    ferolt::ui::ScriptedResponder dialoge{ferolt::ui::ButtonOk};
    // A panel of a shown window, and the embedded preview run that shows reports in it.
    QWidget panel;
    TVorschauvorgang v{dvaBenutzerdefiniert};
    // Refers into v and must be declared after it. v in turn follows panel, so the run is
    // destroyed while the panel still exists.
    TBenutzerdefinierteVorschau &b = *v.vvBenutzerdefinierteVorschau;
};

} // namespace

TEST_F(Vorschau, EinePanelVorschauZoomtVonDerGanzenSeiteInZehnerSchrittenUndDieKnoepfeStehenAn12Und13)
{
    PreviewReport r;
    panelFuer63Prozent();
    ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
    TBenutzerdefiniertesVorschauPlugin *p = plugin();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->parentWidget(), &panel);
    report::ReportViewer *viewer = p->viewer();
    EXPECT_EQ(viewer->pageCount(), PreviewReport::Pages);
    EXPECT_EQ(viewer->currentPage(), 1);
    EXPECT_EQ(viewer->calculatedZoom(), 63);

    p->bdvpZoomPlusButton->trigger();
    EXPECT_EQ(viewer->calculatedZoom(), 73);
    EXPECT_EQ(viewer->zoomSetting(), report::ReportViewer::Percentage);
    p->bdvpZoomMinusButton->trigger();
    EXPECT_EQ(viewer->calculatedZoom(), 63);
    // The viewer's limits hold.
    viewer->setZoomPercentage(report::ReportViewer::MaximumZoom - 5);
    // From five below the maximum a step of ten would overshoot by five; the zoom stops at the
    // limit instead.
    p->bdvpZoomPlusButton->trigger();
    EXPECT_EQ(viewer->calculatedZoom(), report::ReportViewer::MaximumZoom);

    // At 12 and 13 whatever else the toolbar shows.
    for (bool toolbar : {false, true})
        for (bool drucken : {false, true})
            for (bool schliessen : {false, true}) {
                b.bdvEinstellungen.ebvToolBarAnzeigen = toolbar;
                b.bdvEinstellungen.ebvDruckenButtonAnzeigen = drucken;
                b.bdvEinstellungen.ebvSchliessenButtonAnzeigen = schliessen;
                // Changed settings reach the toolbar through an activation, so each of the eight
                // combinations needs its own. p stays valid because a repeated activation keeps
                // the same plugin.
                ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
                const QList<QAction *> knoepfe = p->toolbar()->actions();
                // actions() lists hidden actions too, so switching a button off does not move the
                // ones after it. A button missing from the toolbar would give -1.
                EXPECT_EQ(knoepfe.indexOf(p->bdvpZoomPlusButton), 12);
                EXPECT_EQ(knoepfe.indexOf(p->bdvpZoomMinusButton), 13);
            }
    // And in the engine's preview window.
    report::PreviewWindow fenster;
    // The window makes its preview itself; the cast succeeds only if it used the class registered
    // in SetUp.
    auto *imFenster = dynamic_cast<TBenutzerdefiniertesVorschauPlugin *>(fenster.preview());
    ASSERT_NE(imFenster, nullptr);
    EXPECT_EQ(imFenster->toolbar()->actions().indexOf(imFenster->bdvpZoomPlusButton), 12);
    EXPECT_EQ(imFenster->toolbar()->actions().indexOf(imFenster->bdvpZoomMinusButton), 13);
    fenster.showReport(r.report);
    const int vorher = imFenster->viewer()->calculatedZoom();
    imFenster->bdvpZoomPlusButton->trigger();
    EXPECT_EQ(imFenster->viewer()->calculatedZoom(), vorher + 10);
}

TEST_F(Vorschau, EineZweiteAktivierungNimmtDenViewerWiederUndNachDemAusblendenZeigtSieIhnWieder)
{
    PreviewReport erster;
    PreviewReport zweiter(QStringLiteral("Posten"));
    b.bdvEinstellungen.ebvToolBarAnzeigen = true;
    ASSERT_EQ(b.VorschauAktivieren(&panel, &erster.report), 0);
    report::Preview *p = b.bdvVorschauPlugin();
    ASSERT_EQ(b.VorschauAktivieren(&panel, &zweiter.report), 0);
    EXPECT_EQ(b.bdvVorschauPlugin(), p);
    EXPECT_EQ(panel.findChildren<report::Preview *>().size(), 1);
    EXPECT_EQ(p->report(), &zweiter.report);
    EXPECT_TRUE(p->viewer()->pages().first().texts().contains(QStringLiteral("Posten 1")));

    b.VorschauAusblenden();
    // Hiding also empties the viewer, so the next activation must both show it and build the pages
    // again.
    EXPECT_FALSE(p->isToolbarShown());
    EXPECT_TRUE(p->viewer()->isHidden());
    EXPECT_EQ(p->viewer()->pageCount(), 0);
    ASSERT_EQ(b.VorschauAktivieren(&panel, &erster.report), 0);
    EXPECT_FALSE(p->viewer()->isHidden());
    EXPECT_TRUE(p->isToolbarShown());
    EXPECT_EQ(p->viewer()->pageCount(), PreviewReport::Pages);

    b.VorschauSchliessen();
    // Closing differs from hiding: the pages go, but the viewer stays visible.
    EXPECT_EQ(p->viewer()->pageCount(), 0);
    EXPECT_FALSE(p->viewer()->isHidden());
}

TEST_F(Vorschau, DieEinstellungenGeltenFuerKnoepfeUndDockNurBeiSichtbarerToolbar)
{
    PreviewReport r;
    TEinstellungenBenutzerdefinierteVorschau &e = b.bdvEinstellungen;
    const TEinstellungenBenutzerdefinierteVorschau vorgabe;
    EXPECT_FALSE(vorgabe.ebvOutlineAnzeigen || vorgabe.ebvOutlinePopupMenuAnzeigen || vorgabe.ebvSchliessenButtonAnzeigen
                 || vorgabe.ebvDruckenButtonAnzeigen || vorgabe.ebvToolBarAnzeigen);
    EXPECT_EQ(vorgabe.ebvToolBarAusrichtung, Qt::TopToolBarArea);
    EXPECT_EQ(vorgabe.ebvZoomEinstellung, report::ReportViewer::WholePage);

    e.ebvToolBarAnzeigen = true;
    e.ebvDruckenButtonAnzeigen = true;
    e.ebvSchliessenButtonAnzeigen = false;
    e.ebvToolBarAusrichtung = Qt::BottomToolBarArea;
    e.ebvZoomEinstellung = report::ReportViewer::PageWidth;
    ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
    report::Preview *p = b.bdvVorschauPlugin();
    EXPECT_TRUE(p->isToolbarShown());
    EXPECT_TRUE(p->printButton()->isVisible());
    EXPECT_FALSE(p->closeButton()->isVisible());
    EXPECT_EQ(p->dockAlignment(), Qt::BottomToolBarArea);
    EXPECT_EQ(p->viewer()->zoomSetting(), report::ReportViewer::PageWidth);

    // Buttons and dock are now asked for the opposite of the first activation. With the toolbar
    // off they keep their earlier state: print visible, close hidden, dock at the bottom. The zoom
    // does not depend on the toolbar and changes from PageWidth to WholePage.
    e.ebvToolBarAnzeigen = false;
    e.ebvDruckenButtonAnzeigen = false;
    e.ebvSchliessenButtonAnzeigen = true;
    e.ebvToolBarAusrichtung = Qt::LeftToolBarArea;
    e.ebvZoomEinstellung = report::ReportViewer::WholePage;
    ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
    EXPECT_FALSE(p->isToolbarShown());
    EXPECT_TRUE(p->printButton()->isVisible());
    EXPECT_FALSE(p->closeButton()->isVisible());
    EXPECT_EQ(p->dockAlignment(), Qt::BottomToolBarArea);
    EXPECT_EQ(p->viewer()->zoomSetting(), report::ReportViewer::WholePage);

    // The outline, one node per page, and the context menu only when asked.
    const struct { bool outline, menu; } faelle[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // All cases run on the same plugin, so switching off is tested too: from the second to the
    // third the outline must go while the menu comes.
    for (const auto &f : faelle) {
        e.ebvOutlineAnzeigen = f.outline;
        e.ebvOutlinePopupMenuAnzeigen = f.menu;
        ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
        // The activation writes the outline setting into the report itself, so the reused r.report
        // changes with each case.
        EXPECT_EQ(r.report.outlineEnabled(), f.outline);
        EXPECT_EQ(r.report.outlineVisible(), f.outline);
        EXPECT_EQ(p->outline()->topLevelItemCount(), f.outline ? PreviewReport::Pages : 0);
        EXPECT_EQ(p->isOutlineShown(), f.outline);
        EXPECT_EQ(p->outlineButton()->isChecked(), f.outline);
        EXPECT_EQ(p->viewer()->contextMenu() != nullptr, f.menu);
        EXPECT_EQ(p->viewer()->contextMenuPolicy(), f.menu ? Qt::CustomContextMenu : Qt::NoContextMenu);
    }
}

TEST_F(Vorschau, DieStandardartFokussiertUndAktualisiertNichtsUndOhneParentOderReportGibtEs255)
{
    PreviewReport r;
    TVorschauvorgang standard(dvaStandard);
    EXPECT_EQ(standard.vvVorschauArt, dvaStandard);
    ASSERT_NE(standard.vvStandardVorschau, nullptr);
    EXPECT_EQ(standard.vvBenutzerdefinierteVorschau, nullptr);
    ASSERT_NE(standard.vvReportVorlage, nullptr);
    EXPECT_EQ(standard.vvReportVorlage->ReportArt(), repaKeineAngabe);

    auto *feld = new QLineEdit(&panel);
    feld->show();
    standard.vvStandardVorschau->VorschauAktivieren(&panel, &r.report);
    feld->setFocus();
    standard.ViewerFokusieren();
    standard.VorschauAktualisieren(true);
    standard.VorschauAktualisieren(false);
    // focusWidget() names the child that last got setFocus, even in an inactive window, so the
    // check does not depend on the desktop.
    EXPECT_EQ(panel.focusWidget(), feld);
    EXPECT_TRUE(panel.findChildren<report::Preview *>().isEmpty());
    EXPECT_TRUE(dialoge.requests().isEmpty());

    ASSERT_NE(v.vvBenutzerdefinierteVorschau, nullptr);
    EXPECT_EQ(v.vvStandardVorschau, nullptr);
    // Before the first activation there is nothing to focus or refresh.
    v.ViewerFokusieren();
    v.VorschauAktualisieren(true);
    // One missing argument is enough for 255, and the refusal leaves no plugin behind.
    EXPECT_EQ(b.VorschauAktivieren(nullptr, &r.report), 255);
    EXPECT_EQ(b.VorschauAktivieren(&panel, nullptr), 255);
    EXPECT_EQ(b.bdvVorschauPlugin(), nullptr);
    EXPECT_TRUE(panel.updatesEnabled());

    ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
    // The focus goes to the field first, so finding it on the scroll box proves that
    // ViewerFokusieren moved it.
    feld->setFocus();
    v.ViewerFokusieren();
    EXPECT_EQ(panel.focusWidget(), b.bdvVorschauPlugin()->viewer()->scrollBox());
}

TEST_F(Vorschau, EinUnbekanntesFeldGibt254UndDieMeldungUndNichtsBleibtHalbStehen)
{
    PreviewReport gut;
    PreviewReport schlecht(QStringLiteral("Fehler"));
    schlecht.text(QStringLiteral("GIBT_ES_NICHT"));
    b.bdvEinstellungen.ebvOutlineAnzeigen = true;
    // A good report with an outline goes first, so pages or nodes left over from it would be seen
    // after the failure.
    ASSERT_EQ(b.VorschauAktivieren(&panel, &gut.report), 0);

    EXPECT_EQ(b.VorschauAktivieren(&panel, &schlecht.report), 254);
    ASSERT_EQ(dialoge.requests().size(), 1);
    const ferolt::ui::DialogRequest &meldung = dialoge.last();
    EXPECT_EQ(meldung.caption, QStringLiteral("Anwendungsfehler..."));
    EXPECT_EQ(meldung.icon, ferolt::ui::DialogIcon::Error);
    EXPECT_TRUE(meldung.text.startsWith(QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!")));
    EXPECT_TRUE(meldung.text.contains(QStringLiteral("GIBT_ES_NICHT"))) << meldung.text.toStdString();
    report::Preview *p = b.bdvVorschauPlugin();
    EXPECT_EQ(p->viewer()->pageCount(), 0);
    EXPECT_TRUE(p->viewer()->shownPage().isNull());
    EXPECT_EQ(p->outline()->topLevelItemCount(), 0);
    // A panel left with updates disabled would no longer repaint, so they must be on after a
    // failure too.
    EXPECT_TRUE(panel.updatesEnabled());

    // A complete refresh that fails says so the same way.
    ASSERT_EQ(b.VorschauAktivieren(&panel, &gut.report), 0);
    // The field is added to the report already shown, so the refresh is the first to meet it. The
    // requests add up over the test, hence two now.
    gut.text(QStringLiteral("AUCH_NICHT"));
    v.VorschauAktualisieren(true);
    EXPECT_EQ(dialoge.requests().size(), 2);
    EXPECT_TRUE(dialoge.last().text.contains(QStringLiteral("AUCH_NICHT")));
    EXPECT_EQ(p->viewer()->pageCount(), 0);
}

TEST_F(Vorschau, NachDerAenderungEinerZeileZeigtNurDieKompletteAktualisierungDenNeuenWert)
{
    PreviewReport r;
    ASSERT_EQ(b.VorschauAktivieren(&panel, &r.report), 0);
    report::ReportViewer *viewer = b.bdvVorschauPlugin()->viewer();
    viewer->lastPage();
    // Taken on the last page, where the row changed next stands.
    const QImage vorher = viewer->shownPage().toImage();

    r.setText(PreviewReport::Rows, QStringLiteral("Geändert"));
    // With false the pages already built are kept, so the old text, the current page and the image
    // all stay.
    v.VorschauAktualisieren(false);
    EXPECT_TRUE(viewer->pages().last().texts().contains(QStringLiteral("Zeile 6")));
    EXPECT_FALSE(viewer->pages().last().texts().contains(QStringLiteral("Geändert")));
    EXPECT_EQ(viewer->currentPage(), PreviewReport::Pages);
    EXPECT_EQ(viewer->shownPage().toImage(), vorher);

    v.VorschauAktualisieren(true);
    EXPECT_TRUE(viewer->pages().last().texts().contains(QStringLiteral("Geändert")));
    EXPECT_EQ(viewer->pageCount(), PreviewReport::Pages);
    // Back to the last page, since an image of another page would differ from vorher even without
    // the new value.
    viewer->lastPage();
    EXPECT_NE(viewer->shownPage().toImage(), vorher);
}
