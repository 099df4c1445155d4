#include "MainWindowFixture.h"
#include "TextFit.h"

#include "00_Hauptprogramm/02_Hauptfenster/AlertWindow.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/NavigationBar.h"
#include "00_Hauptprogramm/02_Hauptfenster/WorkAreas.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_HauptFenster01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerNachrichten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_ThreadAufgaben.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "maintenance/backup/uUN_BackupEintraege.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolBox>
#include <QScopeGuard>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

void datei(const QString &pfad)
{
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html></html>");
}

// Two messages for the alert window, through the user messages the window listens to.
void zweiNachrichten()
{
    TBenutzerNachrichten &n = *Global()->glBenutzerNachrichten;
    n.NachrichtHinzufuegen(bntAllgemein, QDateTime::currentDateTime(), QStringLiteral("Erste"), 10, false, true);
    n.NachrichtHinzufuegen(bntOnlineUpdate, QDateTime::currentDateTime(), QStringLiteral("9.9"), 5, true, true);
}

QListWidget *linkListe(TNavigationBar *nav, int gruppe)
{
    return qobject_cast<QListWidget *>(nav->findChild<QToolBox *>()->widget(gruppe));
}

// Opens the group by a click on its header, as a person does.
void gruppeAmKopfOeffnen(TNavigationBar *nav, int gruppe)
{
    for (QAbstractButton *kopf : nav->findChildren<QAbstractButton *>())
        if (kopf->text() == NavigationsGruppenTitel(gruppe) && kopf->isVisible())
            QTest::mouseClick(kopf, Qt::LeftButton);
    ASSERT_EQ(nav->activeGroupIndex(), gruppe);
}

} // namespace

TEST_F(MainWindowTest, NavigationPaneCollapsesAndExpandsWithTheUserBox)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TNavigationBar &bar = *fenster->dxNavBarHauptNavigation;
    ASSERT_FALSE(bar.isNavigationPaneCollapsed());
    EXPECT_EQ(fenster->RzPanelNavigation->width(), 190);
    // The user box's two buttons show a picture, not a blank face.
    for (QToolButton *b : {fenster->cxButtonBenutzerabmeldung, fenster->cxButtonBenutzerverwaltung})
        EXPECT_FALSE(b->icon().pixmap(16, 16).isNull()) << b->objectName().toStdString();
    // The user box ("Anmeldung") reads whole and legible, as every window people found hard to read.
    EXPECT_EQ(testsupport::unreadableTexts(fenster->AdvSmoothPanelAbmeldung).join(QLatin1Char('\n')).toStdString(), "");

    int zu = 0, auf = 0;
    QObject::connect(&bar, &TNavigationBar::navigationPaneCollapsed, [&] { ++zu; });
    QObject::connect(&bar, &TNavigationBar::navigationPaneExpanded, [&] { ++auf; });
    bar.findChild<QToolButton *>(QStringLiteral("NavigationPaneToggle"))->click();
    EXPECT_TRUE(bar.isNavigationPaneCollapsed());
    EXPECT_EQ(fenster->RzPanelNavigation->width(), TNavigationBar::CollapsedWidth + 1);
    EXPECT_FALSE(fenster->RzLabelBenutzerName->isVisibleTo(fenster.get()));
    EXPECT_FALSE(fenster->RzLabelBenutzerGruppe->isVisibleTo(fenster.get()));
    EXPECT_TRUE(fenster->AdvSmoothPanelAbmeldung->title().isEmpty());
    EXPECT_EQ(fenster->cxButtonBenutzerabmeldung->pos(), QPoint(7, 3));
    EXPECT_EQ(fenster->cxButtonBenutzerverwaltung->pos(), QPoint(7, 32));
    EXPECT_EQ(bar.collapsedCaption(), bar.groupTitle(bar.activeGroupIndex()));
    // Collapsing twice signals once.
    bar.setNavigationPaneCollapsed(true);
    EXPECT_EQ(zu, 1);

    bar.setNavigationPaneCollapsed(false);
    EXPECT_EQ(auf, 1);
    EXPECT_EQ(fenster->RzPanelNavigation->width(), 190);
    EXPECT_EQ(bar.width(), 189);
    EXPECT_TRUE(fenster->RzLabelBenutzerName->isVisibleTo(fenster.get()));
    EXPECT_EQ(fenster->AdvSmoothPanelAbmeldung->title(), QStringLiteral("Anmeldung"));
    EXPECT_EQ(fenster->cxButtonBenutzerabmeldung->pos(), QPoint(130, 33));
    EXPECT_EQ(fenster->cxButtonBenutzerverwaltung->pos(), QPoint(158, 33));

    // A logoff hides the pane; the next logon brings it back expanded.
    bar.setNavigationPaneCollapsed(true);
    fenster->Aktion(QStringLiteral("ActionBenutzerAbmeldung"))->trigger();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_FALSE(bar.isNavigationPaneCollapsed());
    EXPECT_EQ(fenster->RzPanelNavigation->width(), 190);
}

// The title "Anmeldung" stands above the user's name and group, in the font of the screen and in
// a larger one; expanding the pane again places them the same way.
TEST_F(MainWindowTest, TheUserBoxTitleStandsAboveTheUserNameAndGroup)
{
    const QFont vorher = QApplication::font();
    const auto zurueck = qScopeGuard([&] { QApplication::setFont(vorher); });
    for (const double punkte : {vorher.pointSizeF(), vorher.pointSizeF() + 4}) {
        SCOPED_TRACE(punkte);
        QFont f = vorher;
        f.setPointSizeF(punkte);
        QApplication::setFont(f);
        starten();
        ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
        TNavigationBar &bar = *fenster->dxNavBarHauptNavigation;
        bar.setNavigationPaneCollapsed(true);
        bar.setNavigationPaneCollapsed(false);
        QApplication::processEvents();
        QGroupBox *box = fenster->AdvSmoothPanelAbmeldung;
        ASSERT_EQ(box->title(), QStringLiteral("Anmeldung"));
        QStyleOptionGroupBox opt;
        opt.initFrom(box);
        opt.text = box->title();
        opt.lineWidth = 1;
        opt.textAlignment = box->alignment();
        opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        const QRect titel = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
        ASSERT_FALSE(titel.isEmpty());
        QLabel *name = fenster->RzLabelBenutzerName, *gruppe = fenster->RzLabelBenutzerGruppe;
        EXPECT_EQ(name->text(), QStringLiteral("Administrator"));
        for (QLabel *l : {name, gruppe}) {
            SCOPED_TRACE(l->text().toStdString());
            EXPECT_GE(l->y(), titel.bottom()) << "title " << titel.bottom();
            EXPECT_GE(l->height(), l->fontMetrics().height());
            EXPECT_TRUE(box->rect().contains(l->geometry())) << l->y() << "+" << l->height() << " in " << box->height();
            // The text itself stays clear of the two buttons.
            const QRect text(l->pos(), QSize(std::min(l->width(), l->fontMetrics().horizontalAdvance(l->text())), l->height()));
            for (QToolButton *b : {fenster->cxButtonBenutzerabmeldung, fenster->cxButtonBenutzerverwaltung})
                EXPECT_FALSE(text.intersects(b->geometry())) << b->objectName().toStdString();
        }
        EXPECT_GE(gruppe->y(), name->geometry().bottom());
        fenster->close();
        fenster.reset();
    }
}

TEST_F(MainWindowTest, TheActiveNavigationGroupIsStoredForTheUserAndComesBackAtTheNextLogon)
{
    // An area without a link of its own leaves the restored group as it is.
    mainWindowHooks().HoleAktuellenAnsichtsBereichIndex = [] { return int(iabKassenbuch); };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    const QString ordnerFormulare = Global()->glPfade->pfSettingsFormStorage;
    fenster->dxNavBarHauptNavigation->setActiveGroupIndex(ngFinanzen);
    fenster->close();
    fenster.reset();
    // In the installation's form folder, not wherever the program was started from.
    const QStringList dateien = QDir(ordnerFormulare).entryList({QStringLiteral("FO_HauptFenster01.*")});
    ASSERT_EQ(dateien.size(), 1) << ordnerFormulare.toStdString();
    EXPECT_FALSE(QFile::exists(QDir::currentPath() + QLatin1Char('/') + dateien.first()));

    starten();
    EXPECT_EQ(fenster->dxNavBarHauptNavigation->activeGroupIndex(), ngStammdaten);
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabKassenbuch);
    EXPECT_EQ(fenster->dxNavBarHauptNavigation->activeGroupIndex(), ngFinanzen);
    EXPECT_EQ(FormEinstellungWertLesen(QStringLiteral("FO_HauptFenster01"), QStringLiteral("dxNavBarHauptNavigation"),
                                       QStringLiteral("ActiveGroupIndex")),
              QString::number(ngFinanzen));
}

// Opening a group by its header, clicking a link, moving through a list by keys: the only
// highlighted link anywhere is the one of the page shown.
TEST_F(MainWindowTest, TheHighlightedLinkIsAlwaysThatOfThePageShown)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TNavigationBar *nav = fenster->dxNavBarHauptNavigation;
    const auto liste = [&](int gruppe) { return linkListe(nav, gruppe); };
    const auto gruppeOeffnen = [&](int gruppe) { gruppeAmKopfOeffnen(nav, gruppe); };
    const auto linkKlicken = [&](int bereich) {
        const Arbeitsbereich *b = ArbeitsbereichZuIndex(bereich);
        gruppeOeffnen(b->Gruppe);
        QListWidget *l = liste(b->Gruppe);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(b->Position)).center());
    };
    const auto stimmtUeberein = [&](const char *schritt) {
        SCOPED_TRACE(schritt);
        const Arbeitsbereich *gezeigt = ArbeitsbereichZuIndex(fenster->AktuellerAnsichtsbereichsIndex);
        ASSERT_NE(gezeigt, nullptr);
        for (int g = ngStammdaten; g < ngAnzahl; ++g)
            EXPECT_EQ(nav->selectedLink(g), g == gezeigt->Gruppe ? gezeigt->Position : -1) << NavigationsGruppenTitel(g).toStdString();
    };

    linkKlicken(iabAngebote);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabAngebote);
    stimmtUeberein("a click on a link");
    for (int g : {int(ngOffice), int(ngFinanzen), int(ngVerkauf), int(ngStammdaten)}) {
        gruppeOeffnen(g);
        stimmtUeberein(NavigationsGruppenTitel(g).toUtf8().constData());
    }

    // Keys: Down moves the focus, not the highlight; Return opens the link with the focus.
    gruppeOeffnen(ngVerkauf);
    QListWidget *verkauf = liste(ngVerkauf);
    verkauf->setFocus();
    verkauf->setCurrentRow(ArbeitsbereichZuIndex(iabAngebote)->Position);
    QTest::keyClick(verkauf, Qt::Key_Down);
    stimmtUeberein("Down");
    QTest::keyClick(verkauf, Qt::Key_Return);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabAuftraege);
    stimmtUeberein("Return");
    QTest::keyClick(verkauf, Qt::Key_Down);
    QTest::keyClick(verkauf, Qt::Key_Space);
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabLieferscheine);
    stimmtUeberein("Space");

    // A page without a link of its own leaves no link highlighted.
    fenster->AnsichtsbereichWechseln(iabKassenbuch, -1, false, 0, 0);
    for (int g = ngStammdaten; g < ngAnzahl; ++g)
        EXPECT_EQ(nav->selectedLink(g), -1) << g;
}

namespace {

// The links of the list drawn marked on its screen: a link whose line is tinted (the highlight or
// the style's mark of the focus), not only its dark letters on the plain ground.
QList<int> gezeichnetMarkiert(QListWidget *l)
{
    const QImage bild = l->viewport()->grab().toImage();
    QList<int> markiert;
    for (int i = 0; i < l->count(); ++i) {
        const QRect r = l->visualItemRect(l->item(i)).intersected(bild.rect());
        int getoent = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = QColor::fromRgb(bild.pixel(x, y));
                if (c.saturation() > 25 && c.value() > 60)
                    ++getoent;
            }
        if (r.width() > 0 && getoent * 10 > r.width() * r.height())
            markiert << i;
    }
    return markiert;
}

} // namespace

// What a person sees: however the list got the focus (a click beside the links, Tab), the only
// link drawn marked is that of the page shown; a key moves the mark, as it moves the focus.
TEST_F(MainWindowTest, TheOnlyLinkDrawnMarkedIsThatOfThePageShown)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster.get()));
    TNavigationBar *nav = fenster->dxNavBarHauptNavigation;
    const auto liste = [&](int gruppe) { return linkListe(nav, gruppe); };
    const auto gruppeOeffnen = [&](int gruppe) {
        gruppeAmKopfOeffnen(nav, gruppe);
        QApplication::processEvents();
    };
    const Arbeitsbereich *angebote = ArbeitsbereichZuIndex(iabAngebote);
    const Arbeitsbereich *rechnungen = ArbeitsbereichZuIndex(iabRechnungen);
    QListWidget *verkauf = liste(angebote->Gruppe);
    QListWidget *finanzen = liste(rechnungen->Gruppe);
    // A link clicked once, then another group's page shown.
    gruppeOeffnen(angebote->Gruppe);
    QTest::mouseClick(verkauf->viewport(), Qt::LeftButton, {}, verkauf->visualItemRect(verkauf->item(angebote->Position + 1)).center());
    gruppeOeffnen(rechnungen->Gruppe);
    QTest::mouseClick(finanzen->viewport(), Qt::LeftButton, {}, finanzen->visualItemRect(finanzen->item(rechnungen->Position)).center());
    ASSERT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);
    EXPECT_EQ(gezeichnetMarkiert(finanzen), QList<int>{rechnungen->Position});

    gruppeOeffnen(angebote->Gruppe);
    EXPECT_EQ(gezeichnetMarkiert(verkauf), QList<int>{}) << "group opened";
    // A click below the links gives the list the focus.
    QTest::mouseClick(verkauf->viewport(), Qt::LeftButton, {}, QPoint(20, verkauf->viewport()->height() - 10));
    QApplication::processEvents();
    ASSERT_TRUE(verkauf->hasFocus());
    EXPECT_EQ(gezeichnetMarkiert(verkauf), QList<int>{}) << "a click beside the links";
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, iabRechnungen);
    // Tab reaches the list.
    fenster->RzPanelNavigation->setFocus();
    verkauf->clearFocus();
    verkauf->setCurrentRow(-1);
    verkauf->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(gezeichnetMarkiert(verkauf), QList<int>{}) << "Tab";
    // A key shows where the focus is.
    QTest::keyClick(verkauf, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(gezeichnetMarkiert(verkauf).size(), 1) << "Down";
    QTest::keyClick(verkauf, Qt::Key_Return);
    QApplication::processEvents();
    const Arbeitsbereich *gezeigt = ArbeitsbereichZuIndex(fenster->AktuellerAnsichtsbereichsIndex);
    ASSERT_NE(gezeigt, nullptr);
    EXPECT_EQ(gezeigt->Gruppe, angebote->Gruppe);
    EXPECT_EQ(gezeichnetMarkiert(verkauf), QList<int>{gezeigt->Position}) << "Return";
    // The page's own list taken by Tab marks the page's link.
    gruppeOeffnen(rechnungen->Gruppe);
    gruppeOeffnen(angebote->Gruppe);
    verkauf->clearFocus();
    verkauf->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(gezeichnetMarkiert(verkauf), QList<int>{gezeigt->Position}) << "Tab into the shown page's group";
}

TEST_F(MainWindowTest, TheWindowStartsCentredOnItsScreen)
{
    struct Fall
    {
        QRect flaeche;
        QSize rahmen;
        QPoint erwartet;
    };
    for (const Fall &f : {Fall{{0, 0, 1920, 1080}, {1024, 768}, {448, 156}},
                          Fall{{1920, 30, 1280, 1000}, {1024, 768}, {2048, 146}},
                          // Larger than the screen: the title bar stays reachable.
                          Fall{{0, 0, 800, 600}, {1024, 768}, {0, 0}}})
        EXPECT_EQ(TFO_HauptFenster01::centredPosition(f.flaeche, f.rahmen), f.erwartet);

    starten();
    const QRect flaeche = fenster->screen()->availableGeometry();
    EXPECT_EQ(fenster->frameGeometry().topLeft(), TFO_HauptFenster01::centredPosition(flaeche, fenster->frameGeometry().size()));
}

TEST_F(MainWindowTest, MinimisingHidesTheAlertAndStopsFocusDrawingRestoringStartsIt)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TFokusVerwaltung &fokus = *Global()->glFokusVerwaltung;
    fokus.FokusZeichnenAktivieren();
    zweiNachrichten();
    ASSERT_TRUE(fenster->AdvAlertWindowOnlineUpdate->isVisible());

    fenster->setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(fenster->AdvAlertWindowOnlineUpdate->isVisible());
    EXPECT_FALSE(fokus.fokusZeichnenAktiv());
    // Not "closed by the user": no glyph for a minimised window.
    EXPECT_FALSE(fenster->RzGlyphStatusHinweisOnlineUpdate->isVisibleTo(fenster.get()));

    fenster->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(fokus.fokusZeichnenAktiv());
    // Maximising is no restore from the task bar.
    fokus.FokusZeichnenDeaktivieren();
    fenster->setWindowState(Qt::WindowMaximized);
    EXPECT_FALSE(fokus.fokusZeichnenAktiv());
}

TEST_F(MainWindowTest, AlertWindowShowsOneMessageAtATimeAndHidesItselfAfterFiveSeconds)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TAlertWindow &alert = *fenster->AdvAlertWindowOnlineUpdate;
    QToolButton *glyph = fenster->RzGlyphStatusHinweisOnlineUpdate;
    zweiNachrichten();
    ASSERT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.size(), QSize(463, 120));
    EXPECT_EQ(alert.positionText(), QStringLiteral("1 von 2"));
    ASSERT_EQ(alert.messages().size(), 2);
    EXPECT_TRUE(alert.messages().join(QString()).contains(QStringLiteral("Erste")));
    EXPECT_EQ(alert.currentHtml(), alert.messages().first());
    EXPECT_EQ(alert.previousButton()->toolTip(), QStringLiteral("Zurück"));
    EXPECT_EQ(alert.nextButton()->toolTip(), QStringLiteral("Weiter"));
    EXPECT_EQ(alert.closeButton()->toolTip(), QStringLiteral("Schließen"));
    EXPECT_EQ(alert.deleteButton()->toolTip(), QStringLiteral("Löschen"));
    EXPECT_EQ(alert.expandButton()->toolTip(), QStringLiteral("Aufklappen"));
    EXPECT_FALSE(alert.previousButton()->isEnabled());
    alert.nextButton()->click();
    EXPECT_EQ(alert.positionText(), QStringLiteral("2 von 2"));
    EXPECT_EQ(alert.currentHtml(), alert.messages().last());
    EXPECT_FALSE(alert.nextButton()->isEnabled());
    alert.expandButton()->click();
    EXPECT_GT(alert.height(), 120);
    alert.expandButton()->click();
    EXPECT_EQ(alert.height(), 120);

    // It hides itself after 5,000 ms; the glyph then calls it up again.
    EXPECT_TRUE(alert.autoHideTimer()->isActive());
    EXPECT_EQ(alert.autoHideTimer()->interval(), 5000);
    alert.autoHideTimer()->start(1);
    QTest::qWait(50);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_TRUE(glyph->isVisibleTo(fenster.get()));
    glyph->click();
    EXPECT_TRUE(alert.isVisible());
    EXPECT_FALSE(glyph->isVisibleTo(fenster.get()));

    alert.closeButton()->click();
    EXPECT_FALSE(alert.isVisible());
    EXPECT_TRUE(glyph->isVisibleTo(fenster.get()));

    // Deleting the last message closes it for good.
    glyph->click();
    alert.deleteButton()->click();
    EXPECT_EQ(alert.positionText(), QStringLiteral("1 von 1"));
    alert.deleteButton()->click();
    EXPECT_FALSE(alert.isVisible());
    EXPECT_FALSE(glyph->isVisibleTo(fenster.get()));
}

TEST_F(MainWindowTest, NoticeGlyphBlinksWhileShownAndStandsStillWhenHidden)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TAlertWindow &alert = *fenster->AdvAlertWindowOnlineUpdate;
    QToolButton *glyph = fenster->findChild<QToolButton *>(QStringLiteral("RzGlyphStatusHinweisOnlineUpdate"));
    ASSERT_NE(glyph, nullptr);
    const QString zeichen = glyph->text();
    zweiNachrichten();
    // Closed by the user: the glyph is what calls the messages up again.
    alert.closeButton()->click();
    ASSERT_TRUE(glyph->isVisible());
    const QSize platz = glyph->size();

    // Sign off and on again, in the same place of the status bar.
    QStringList gesehen{glyph->text()};
    for (int i = 0; i < 3; ++i) {
        const QString vorher = glyph->text();
        EXPECT_TRUE(QTest::qWaitFor([&] { return glyph->text() != vorher; }, 5000));
        gesehen << glyph->text();
        EXPECT_GE(glyph->width(), platz.width());
    }
    EXPECT_TRUE(gesehen.contains(QString()));
    EXPECT_TRUE(gesehen.contains(zeichen));

    // Clicked away it is hidden with its sign, and shows it at once when shown again.
    glyph->click();
    EXPECT_FALSE(glyph->isVisible());
    EXPECT_EQ(glyph->text(), zeichen);
    alert.closeButton()->click();
    ASSERT_TRUE(glyph->isVisible());
    EXPECT_EQ(glyph->text(), zeichen);
}

TEST_F(MainWindowTest, AlertWindowKeepsThePlaceTheUserMovedItTo)
{
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TAlertWindow &alert = *fenster->AdvAlertWindowOnlineUpdate;
    zweiNachrichten();
    const QRect bildschirm = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(alert.pos(), QPoint(bildschirm.width() - 463, bildschirm.height() - 120));
    // Left where the program put it: nothing is stored.
    alert.closeAlert();
    EXPECT_FALSE(AlertFensterPositionGespeichert());

    fenster->BenutzerNachrichtenAnzeigen(Global()->glBenutzerNachrichten.get());
    alert.move(100, 120);
    alert.closeAlert();
    ASSERT_TRUE(AlertFensterPositionGespeichert());
    alert.move(0, 0);
    fenster->BenutzerNachrichtenAnzeigen(Global()->glBenutzerNachrichten.get());
    EXPECT_EQ(alert.pos(), QPoint(100, 120));
}

TEST_F(MainWindowTest, F1OpensTheHelpFolderPageOfTheTopicOrOfTheWindow)
{
    const QString hilfe = ordner.path() + QStringLiteral("/Help/");
    starten();
    THilfeSystem &h = *Global()->glHilfeSystem;
    ASSERT_EQ(h.hsHilfeOrdner, hilfe);
    QStringList geoeffnet;
    h.hsSeiteOeffnen = [&](const QString &seite) { return geoeffnet << seite, true; };

    // Without pages nothing is shown.
    bool callHelp = true;
    EXPECT_FALSE(fenster->FormHelp(13, 0, callHelp));
    EXPECT_FALSE(callHelp);
    EXPECT_TRUE(geoeffnet.isEmpty());

    datei(hilfe + QStringLiteral("index.html"));
    EXPECT_EQ(h.HilfeSeite(fenster.get(), 120), hilfe + QStringLiteral("index.html"));
    datei(hilfe + QStringLiteral("FO_HauptFenster01.html"));
    EXPECT_EQ(h.HilfeSeite(fenster.get(), 120), hilfe + QStringLiteral("FO_HauptFenster01.html"));
    datei(hilfe + QStringLiteral("120.html"));
    EXPECT_EQ(h.HilfeSeite(fenster.get(), 120), hilfe + QStringLiteral("120.html"));
    EXPECT_EQ(h.HilfeSeite(fenster.get(), 0), hilfe + QStringLiteral("FO_HauptFenster01.html"));

    // F1 is help command 13; the other commands are left to the default handling.
    auto *f1 = fenster->findChild<QShortcut *>(QStringLiteral("HilfeTaste"));
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
    emit f1->activated();
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(geoeffnet.first().startsWith(hilfe));
    EXPECT_FALSE(fenster->FormHelp(8, 0, callHelp));
    EXPECT_EQ(geoeffnet.size(), 1);
}

TEST_F(MainWindowTest, ANewerVersionFoundAfterTheLogonShowsTheUpdateAlert)
{
    // The engine's answer comes later, on the main thread, as the background check gives it.
    int anfragen = 0;
    mainWindowHooks().PruefeObUpdatesVorhanden = [&anfragen](std::function<void(const QString &)> gefunden) {
        ++anfragen;
        QTimer::singleShot(0, [gefunden] { gefunden(QStringLiteral("3.0.0.2")); });
    };
    starten();
    Global()->glInstallation->isOnlineDiensteNutzen = true;
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TAlertWindow &alert = *fenster->AdvAlertWindowOnlineUpdate;
    QTRY_VERIFY(alert.isVisible());
    EXPECT_EQ(anfragen, 1);
    ASSERT_EQ(alert.messages().size(), 1);
    EXPECT_TRUE(alert.currentHtml().contains(QStringLiteral("Neue Version gefunden...")));
    EXPECT_TRUE(alert.currentHtml().contains(QStringLiteral("Es steht eine neue Version (3.0.0.2) der Ferolt Warenwirtschaft zur Verfügung.")));
    EXPECT_TRUE(alert.currentHtml().contains(QStringLiteral("href=\"ONLINE_UPDATE\"")));
    alert.hide();

    // Without the permission or the right nothing is asked.
    Global()->glInstallation->isOnlineDiensteNutzen = false;
    fenster->OnlineUpdatePruefungAnstossen();
    Global()->glInstallation->isOnlineDiensteNutzen = true;
    Global()->glBenutzer->bnRechte->xSonstiges_OnlineupdateDurchfuehren.RechtErteilt = false;
    fenster->OnlineUpdatePruefungAnstossen();
    QTest::qWait(20);
    EXPECT_EQ(anfragen, 1);
    EXPECT_FALSE(alert.isVisible());
}

TEST_F(MainWindowTest, BackupAndRestoreEndTheBackgroundTasksBeforeTheLogoff)
{
    QList<std::pair<int, int>> gesehen;
    mainWindowHooks().DatensicherungAufrufen = [&gesehen](int art) {
        // Neither a task nor the company's connection is left while the wizard works.
        gesehen.append({art, Global()->glThreadAufgaben->Anzahl() * 100 + Global()->glDatenbanken->dbNummerAktiveDatenbank + 1});
        return false;
    };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    for (int art : {1, 2}) {
        Global()->glThreadAufgaben->ThreadAufgabeAnlegen(tatIdle, true);
        ASSERT_GT(Global()->glThreadAufgaben->Anzahl(), 0);
        fenster->DatensicherungMitAbmeldung(art);
        // Logged on again afterwards.
        EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0) << art;
    }
    EXPECT_EQ(gesehen, (QList<std::pair<int, int>>{{1, 0}, {2, 0}}));
}

// "Daten wiederherstellen..." of an archive whose company this installation lacks sets the company
// up (as the restore run does before its database comes back): the company menu lists it as soon
// as the wizard has closed, not only after the next logoff.
TEST_F(MainWindowTest, ACompanySetUpByARestoreIsListedInTheCompanyMenuAtOnce)
{
    const auto zurueck = qScopeGuard([] {
        mainWindowHooks().DatensicherungAufrufen = {};
        mainWindowHooks().DatensicherungVorhanden = {};
    });
    mainWindowHooks().DatensicherungVorhanden = [](int) { return true; };
    mainWindowHooks().DatensicherungAufrufen = [this](int art) {
        EXPECT_EQ(art, 2);
        TRestoreMandant m;
        m.MandantenName = QStringLiteral("Weber Holzbau");
        m.MandantenNummer = 4;
        TBackupEintraege e;
        EXPECT_EQ(e.MandantEinrichten(m), 0);
        QFile::copy(ordner.path() + QStringLiteral("/Database/KOPUDB0.fdb"), ordner.path() + QStringLiteral("/Database/KOPUDB4.fdb"));
        return false;
    };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    const auto menue = [this] {
        QStringList l;
        for (QAction *a : fenster->MenuItemMandantenauswahl->actions())
            l << a->text();
        return l;
    };
    ASSERT_FALSE(menue().contains(QStringLiteral("Mandant 4 (Weber Holzbau)")));
    QAction *wiederherstellen = fenster->Aktion(QStringLiteral("ActionRestoreAusfuehren"));
    ASSERT_TRUE(wiederherstellen && wiederherstellen->isEnabled());
    wiederherstellen->trigger();
    EXPECT_EQ(Global()->glDatenbanken->dbNummerAktiveDatenbank, 0);
    EXPECT_TRUE(menue().contains(QStringLiteral("Mandant 4 (Weber Holzbau)"))) << menue().join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(fenster->RzStatusPaneAngemeldeteDatenbank->text(), QStringLiteral("Mandant 0: Demodaten [KOPUDB0]"));
}

// A favourite clicked in the open favourites group switches the area and stays chosen there:
// the group stays open. With the favourites empty the area's own group and link are chosen.
TEST_F(MainWindowTest, AFavouriteClickedKeepsTheFavouritesGroupOpenWithItsEntryChosen)
{
    const auto zurueck = qScopeGuard([] {
        mainWindowHooks().FavoritenAnzeigen = {};
        mainWindowHooks().FavoritAktionsIndex = {};
        mainWindowHooks().FavoritZuBereich = {};
    });
    mainWindowHooks().FavoritenAnzeigen = [](QListWidget *liste) {
        liste->clear();
        liste->addItem(QStringLiteral("Lieferanten"));
        liste->addItem(QStringLiteral("Rechnungen"));
    };
    mainWindowHooks().FavoritAktionsIndex = [](const QString &name) {
        return name == QLatin1String("Lieferanten") ? int(iabLieferanten) : name == QLatin1String("Rechnungen") ? int(iabRechnungen) : -1;
    };
    mainWindowHooks().FavoritZuBereich = [](int bereich) {
        return bereich == iabLieferanten ? QStringLiteral("Lieferanten") : bereich == iabRechnungen ? QStringLiteral("Rechnungen") : QString();
    };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TNavigationBar *nav = fenster->dxNavBarHauptNavigation;
    gruppeAmKopfOeffnen(nav, ngFavoriten);
    QListWidget *favoriten = fenster->cxListViewFavoriten;
    ASSERT_NE(favoriten, nullptr);
    ASSERT_EQ(favoriten->count(), 2);
    for (int i : {1, 0}) {
        QListWidgetItem *eintrag = favoriten->item(i);
        SCOPED_TRACE(eintrag->text().toStdString());
        QTest::mouseClick(favoriten->viewport(), Qt::LeftButton, {}, favoriten->visualItemRect(eintrag).center());
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, i == 0 ? int(iabLieferanten) : int(iabRechnungen));
        EXPECT_EQ(nav->activeGroupIndex(), ngFavoriten) << "the favourites stay open";
        EXPECT_EQ(favoriten->currentRow(), i);
        EXPECT_TRUE(eintrag->isSelected());
    }

    // Without favourites the switch chooses the area's link in its group.
    mainWindowHooks().FavoritenAnzeigen = [](QListWidget *liste) { liste->clear(); };
    fenster->FavoritenAnzeigen();
    ASSERT_EQ(favoriten->count(), 0);
    fenster->AnsichtsbereichWechseln(iabRechnungen, -1, false, 0, 0);
    EXPECT_EQ(nav->activeGroupIndex(), ngFinanzen);
}

// Return, Enter and Space on a favourite open it as a click does, as on the links of the other groups.
TEST_F(MainWindowTest, AFavouriteOpensByKeyAsByClick)
{
    const auto zurueck = qScopeGuard([] {
        mainWindowHooks().FavoritenAnzeigen = {};
        mainWindowHooks().FavoritAktionsIndex = {};
    });
    mainWindowHooks().FavoritenAnzeigen = [](QListWidget *liste) {
        liste->clear();
        liste->addItem(QStringLiteral("Lieferanten"));
        liste->addItem(QStringLiteral("Rechnungen"));
    };
    mainWindowHooks().FavoritAktionsIndex = [](const QString &name) {
        return name == QLatin1String("Lieferanten") ? int(iabLieferanten) : name == QLatin1String("Rechnungen") ? int(iabRechnungen) : -1;
    };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    TNavigationBar *nav = fenster->dxNavBarHauptNavigation;
    gruppeAmKopfOeffnen(nav, ngFavoriten);
    QListWidget *favoriten = fenster->cxListViewFavoriten;
    ASSERT_EQ(favoriten->count(), 2);
    favoriten->setFocus();
    for (Qt::Key taste : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(int(taste));
        fenster->AnsichtsbereichWechseln(iabKunden, -1, false, 0, 0);
        favoriten->setFocus();
        QTest::keyClick(favoriten, Qt::Key_Home);
        QTest::keyClick(favoriten, Qt::Key_Down);
        QTest::keyClick(favoriten, taste);
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, int(iabRechnungen));
        QTest::keyClick(favoriten, Qt::Key_Up);
        QTest::keyClick(favoriten, taste);
        EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, int(iabLieferanten));
        EXPECT_EQ(nav->activeGroupIndex(), ngFavoriten) << "the favourites stay open";
    }
}

// A favourite that makes a new record shows the page of the current area anew, so its list
// holds the new record; the favourites stay open with nothing else chosen.
TEST_F(MainWindowTest, AFavouriteThatMakesARecordShowsTheCurrentPageAnew)
{
    int gezeigt = 0, ausgefuehrt = 0;
    const auto zurueck = qScopeGuard([] {
        mainWindowHooks().FavoritenAnzeigen = {};
        mainWindowHooks().FavoritAktionsIndex = {};
        mainWindowHooks().FavoritAktionAusfuehren = {};
        mainWindowHooks().Seiten[size_t(iabLieferanten)] = {};
    });
    mainWindowHooks().FavoritenAnzeigen = [](QListWidget *liste) {
        liste->clear();
        liste->addItem(QStringLiteral("Neuer Lieferant"));
    };
    mainWindowHooks().FavoritAktionsIndex = [](const QString &) { return 1002; };
    mainWindowHooks().FavoritAktionAusfuehren = [&](int index) {
        EXPECT_EQ(index, 1002);
        ++ausgefuehrt;
        return 0;
    };
    mainWindowHooks().Seiten[size_t(iabLieferanten)].anzeigen = [&](QWidget *panel, int, int, int) {
        ++gezeigt;
        return new QWidget(panel);
    };
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    fenster->AnsichtsbereichWechseln(iabLieferanten, -1, false, 0, 0);
    ASSERT_EQ(gezeigt, 1);
    TNavigationBar *nav = fenster->dxNavBarHauptNavigation;
    gruppeAmKopfOeffnen(nav, ngFavoriten);
    QListWidget *favoriten = fenster->cxListViewFavoriten;
    ASSERT_EQ(favoriten->count(), 1);
    QTest::mouseClick(favoriten->viewport(), Qt::LeftButton, {}, favoriten->visualItemRect(favoriten->item(0)).center());
    EXPECT_EQ(ausgefuehrt, 1);
    EXPECT_EQ(gezeigt, 2) << "the list page is shown anew";
    EXPECT_EQ(fenster->AktuellerAnsichtsbereichsIndex, int(iabLieferanten));
    EXPECT_EQ(nav->activeGroupIndex(), ngFavoriten);
}

// A firm's name holds an "&": the company menu shows it, it is no shortcut that swallows the sign.
TEST_F(MainWindowTest, TheCompanyMenuShowsAnAmpersandOfTheFirmsName)
{
    mandantHinzufuegen(1, QStringLiteral("Öfen & Söhne"));
    starten();
    ASSERT_TRUE(anmelden(QStringLiteral("Administrator"), QStringLiteral("Ferolt")));
    QStringList gezeigt;
    for (QAction *a : fenster->MenuItemMandantenauswahl->actions())
        gezeigt << a->iconText();
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("Mandant 1 (Öfen & Söhne)"))) << gezeigt.join(QStringLiteral(", ")).toStdString();
}
