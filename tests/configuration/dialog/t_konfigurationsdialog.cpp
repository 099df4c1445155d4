/*
 * Drives the modal configuration dialog and checks what it leaves in the database, the live
 * configuration and the message boxes. KonfigurationsDialogAnzeigen returns only when the dialog
 * is closed, so a test that needs the open dialog first queues a step with schritte->add; the step
 * runs inside that call and has to bring the dialog to its end, by ActionSpeichern,
 * ActionAbbrechen or reject(). The call returns 0 after a save, 254 after a cancel and 253 when
 * the page is refused. Message boxes are answered and recorded by firma->dialoge. testSeite puts a
 * TestSeite at a page number, and that class's static members shape what the page does, so they
 * must be set before the dialog is shown.
 */
#include "KonfigurationsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "configuration/dialog/uFR_Konfiguration_G_DruckUndExportOptionen01.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/WinColor.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QScrollBar>

using namespace ferolt::configurationdialog;

namespace {

// Compared with the whole message text, so the \r\n pairs and the empty line between the two
// halves count.
const QString FehlendeRechte = QStringLiteral("Sie verfügen nicht über die nötigen Rechte,\r\n\r\num diese Aktion auszuführen.");

using Druckseite = TFR_Konfiguration_G_DruckUndExportOptionen01;

// Null passes through: no dialog, page 11 not made, or a page of another class all give nullptr.
// Callers can hand in an unchecked dialog(d) and need a single ASSERT before they use the result.
Druckseite *druckseite(TFO_KonfigurationAnzeigen01 *d) { return d ? qobject_cast<Druckseite *>(d->Seite(11)) : nullptr; }

// The same choice made without the focus ever entering the page's group.
void waehlenOhneFokus(ferolt::ui::ImageComboBox *auswahl, const QVariant &wert)
{
    // The ASSERT below leaves only this helper, not the calling step, which then goes on without a
    // choice having been made.
    const int ziel = auswahl->items().indexOfValue(wert);
    ASSERT_GE(ziel, 0);
    // A Qt combo box emits activated() for a user's choice and not for setCurrentIndex, so the
    // signal is sent by hand. Without it, code listening for the user's choice would never hear of
    // this one.
    auswahl->setCurrentIndex(ziel);
    emit auswahl->activated(ziel);
}

} // namespace

// Each case pairs a page with rights that do not cover it: page 7 with the local right only, pages
// 0 and 10 with the global right only, page 11 with none. The refusal has to come before the data
// module is built, and it shows one message box.
TEST_F(KonfigurationsTest, AMissingRightRefusesThePageAndOpensNoWindow)
{
    struct Fall
    {
        int link;
        QSet<QString> rechte;
    };
    for (const Fall &f : {Fall{7, {LokalesRecht}}, Fall{0, {GlobalesRecht}}, Fall{10, {GlobalesRecht}}, Fall{11, {}}}) {
        rechte = f.rechte;
        // Requests pile up over the loop; without this the count of exactly one below would fail
        // from the second case on.
        firma->dialoge.clear();
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, f.link, 0), 253) << f.link;
        ASSERT_EQ(firma->dialoge.requests().size(), 1) << f.link;
        EXPECT_EQ(firma->dialoge.last().text, FehlendeRechte);
        EXPECT_EQ(schritte->pending(), 0);
        EXPECT_FALSE(TFO_KonfigurationAnzeigenDM::instance()) << "no dialog data were made";
    }
}

TEST_F(KonfigurationsTest, FromTheMainWindowTheFirstPageShowsAndTheLinksSwitchPages)
{
    // Only the global right is given, so the dialog opens at a local page that may not be edited:
    // the heading names that page while its tab holds just the label explaining the lock.
    rechte = {GlobalesRecht};
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->windowTitle(), QStringLiteral("Konfiguration bearbeiten..."));
        EXPECT_FALSE(QGuiApplication::overrideCursor()) << "no hourglass while the dialog waits for the user";
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Lokal -> Ausgabeoptionen"));
        EXPECT_EQ(k->AngezeigterTab(), k->lblLokalGesperrt->parentWidget());
        EXPECT_EQ(k->lblLokalGesperrt->text(),
                  QStringLiteral("Sie haben nicht die benötigten Berechtigungen, um die lokalen Einstellungen zu bearbeiten."));
        EXPECT_FALSE(k->RzPageControlLokal->isEnabled());
        // The heading of page 0 shows although there is no page object behind it, so a heading
        // alone does not prove that Seite() returns something.
        EXPECT_FALSE(k->Seite(0));
        // Pages whose library has not registered them have no link to follow yet.
        EXPECT_FALSE(k->Link(3)->isEnabled());
        EXPECT_TRUE(k->Link(11)->isEnabled());
        QTest::mouseClick(k->Link(11), Qt::LeftButton);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Druck- und Exportoptionen"));
        // Going through the whole range proves two things: the new link takes the colour of the
        // current page, and the link that was current before has lost it.
        for (int link = 0; link < AnzahlSeiten; ++link)
            EXPECT_EQ(k->LinkFarbe(link), link == 11 ? 0x000080 : 0x800000) << link;
        ASSERT_TRUE(druckseite(k));
        EXPECT_EQ(k->AngezeigterTab(), druckseite(k)->parentWidget());
        EXPECT_EQ(druckseite(k)->Daten().Seite(11), druckseite(k)) << "the other pages find it";
        EXPECT_FALSE(druckseite(k)->Daten().Seite(0));
        QTest::mouseClick(k->Link(3), Qt::LeftButton);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Druck- und Exportoptionen")) << "a disabled link does nothing";
        k->ActionAbbrechen->trigger();
    });
    firma->dialoge.clear();
    // 255 for link and group names neither, and the dialog then starts at the first page.
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 255, 255), 254);
    // A step that never ran would take all its expectations with it unnoticed. Zero pending steps
    // proves that the dialog was really shown and the checks above were made.
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_TRUE(firma->dialoge.requests().isEmpty()) << "Abbrechen asks nothing";
}

// The pages are chosen by keys as by the mouse: Tab reaches the links, Enter shows the page.
TEST_F(KonfigurationsTest, TabReachesTheLinksAndEnterShowsThePage)
{
    rechte = {GlobalesRecht, LokalesRecht};
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        ASSERT_TRUE(k);
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // window must be active before the Tab loop can see where the focus is.
        k->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(k));
        QLabel *druck = k->Link(11);
        // The limit of 200 turns a broken tab order into a failed assertion instead of an endless
        // loop. While no widget has the focus yet, the key goes to the dialog itself.
        for (int i = 0; i < 200 && QApplication::focusWidget() != druck; ++i)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : k, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), druck) << "Tab never reached \"Druck- und Exportoptionen\"";
        QTest::keyClick(druck, Qt::Key_Return);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Druck- und Exportoptionen"));
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 255, 255), 254);
    EXPECT_EQ(schritte->pending(), 0);
}

// A control below the view is brought to its middle, its group opened; one that shows whole
// leaves the bar where it is.
TEST(KonfigurationsGruppen, AControlOutOfViewComesToTheMiddle)
{
    // Two groups of 24 line edits each are far more than a view 300 pixels high can hold, so
    // scrolling is needed. The targets are row 12 of the second group, which has enough content
    // around it to be centred, and row 0 of the first.
    ConfigurationGroupBar bar;
    bar.resize(300, 300);
    QLineEdit *unten = nullptr;
    QLineEdit *oben = nullptr;
    for (int g = 0; g < 2; ++g) {
        auto *inhalt = new QWidget;
        auto *l = new QVBoxLayout(inhalt);
        for (int i = 0; i < 24; ++i) {
            auto *e = new QLineEdit(inhalt);
            l->addWidget(e);
            if (g == 0 && i == 0)
                oben = e;
            if (g == 1 && i == 12)
                unten = e;
        }
        bar.addGroup(QStringLiteral("G%1").arg(g), QStringLiteral("Gruppe %1").arg(g), inhalt, {});
    }
    bar.show();
    QApplication::processEvents();
    // Starting with the first group open and the bar at the top makes sure the control in the
    // second group is out of view before the first scroll.
    bar.expandGroup(0);
    bar.verticalScrollBar()->setValue(0);
    bar.scrollToControl(unten);
    QApplication::processEvents();
    EXPECT_TRUE(bar.isExpanded(1));
    // The control's middle in viewport coordinates. The tolerance of 2 absorbs the rounding of
    // halved heights: in a viewport 298 high the middle is 149, and 147 to 151 pass.
    const int mitte = unten->mapTo(bar.viewport(), QPoint(0, unten->height() / 2)).y();
    EXPECT_NEAR(mitte, bar.viewport()->height() / 2, 2) << "in the middle of the view";
    const int vorher = bar.verticalScrollBar()->value();
    bar.scrollToControl(unten);
    EXPECT_EQ(bar.verticalScrollBar()->value(), vorher) << "a control that shows whole stays where it is";
    bar.scrollToControl(oben);
    QApplication::processEvents();
    EXPECT_TRUE(bar.isExpanded(0));
    // The very first control cannot be centred, as the bar does not scroll above its top. It is
    // enough that its upper edge is not cut off.
    EXPECT_GE(oben->mapTo(bar.viewport(), QPoint(0, 0)).y(), 0);
}

TEST_F(KonfigurationsTest, TheGroupAskedForOpensWhenThePagesTableNamesIt)
{
    // Must come before the dialog is shown, because a page number that nobody registered has a
    // disabled link and no page.
    testSeite(6);
    struct Fall
    {
        int link, gruppe;
        // The expected open state of groups 0 and 1 in the page's bar. The names fit page 6; for
        // page 11 they simply mean its first and second group.
        bool kunden, lieferanten;
    };
    // (6, 1): the suppliers' group; (11, 5) and (6, 9) name no group: the page opens as it was made.
    for (const Fall &f : {Fall{6, 1, false, true}, Fall{6, 0, true, false}, Fall{6, 9, true, false}, Fall{11, 5, true, false},
                          Fall{11, 0, true, false}}) {
        schritte->add([f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k && k->Seite(f.link));
            ConfigurationGroupBar *g = k->Seite(f.link)->Gruppen();
            EXPECT_EQ(g->isExpanded(0), f.kunden) << f.link << "," << f.gruppe;
            EXPECT_EQ(g->isExpanded(1), f.lieferanten) << f.link << "," << f.gruppe;
            k->ActionAbbrechen->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, f.link, f.gruppe), 254);
        EXPECT_EQ(schritte->pending(), 0);
    }
}

TEST_F(KonfigurationsTest, ThePrintPageListsTheLanguagesWithTheirOwnTemplatesAndLetterheads)
{
    // Looked up by name, so the test does not depend on the ID the letterhead was given in the
    // database.
    const int briefpapier = text(QStringLiteral("select ID from BAS_REPORTING_LAYOUTS where LAYOUT_NAME = 'Standard-Briefpapier'")).toInt();
    // The stored defaults: German invoices, German credit notes (no template of that kind), the
    // German letterhead for quotes and, although it is German, for English quotes.
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = 2003").arg(rechnungStandard));
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = 2004").arg(rechnungStandard));
    // Every kind has a shipped template: the credit notes' goes.
    sql(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES where KIND = %1").arg(int(repaDruckvorlagenGutschriften)));
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID in (2500, 2510)").arg(briefpapier));
    schritte->add([this, briefpapier](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        Druckseite *s = druckseite(k);
        ASSERT_TRUE(s);
        const QStringList sprachen{QStringLiteral("Deutsch"),   QStringLiteral("Englisch"),   QStringLiteral("Französisch"),
                                   QStringLiteral("Russisch"),  QStringLiteral("Türkisch"),   QStringLiteral("Chinesisch"),
                                   QStringLiteral("Spanisch"),  QStringLiteral("Italienisch")};
        EXPECT_EQ(s->Sprachen(true), sprachen);
        EXPECT_EQ(s->Sprachen(false), sprachen);
        for (auto *abschnitt : s->findChildren<ferolt::ui::CollapsibleSection *>())
            if (abschnitt->parentWidget()->objectName().startsWith(QLatin1String("cxGrid"))) {
                EXPECT_TRUE(abschnitt->isExpanded()) << abschnitt->caption().toStdString();
            }
        // German invoices: both German templates; English invoices: none of their language.
        EXPECT_EQ(s->Auswahl(true, spDeutsch, 3)->items().descriptions(),
                  (QStringList{QStringLiteral("Rechnung (Kopie)"), QStringLiteral("Rechnung (Standard) (System)")}));
        // A list without a match still holds one entry, the placeholder, so an empty selection
        // shows as text and not as a blank box.
        EXPECT_EQ(s->Auswahl(true, spEnglisch, 3)->items().descriptions(), QStringList{QStringLiteral("(keine Druckvorlagen gefunden)")});
        // The shipped letterhead and the demo company's own are German only.
        EXPECT_EQ(s->Auswahl(false, spDeutsch, 0)->items().descriptions(),
                  (QStringList{QStringLiteral("(kein Briefpapier verwenden)"), QStringLiteral("Demo-Briefpapier"),
                               QStringLiteral("Standard-Briefpapier (System)")}));
        TFO_KonfigurationAnzeigenDM &dm = s->Daten();
        const TStandardVorlagenTabelle::Zeile *englisch = dm.SQLMemTableStandardBriefpapiere.SpracheZeile(spEnglisch);
        ASSERT_TRUE(englisch);
        // Column 0 is the telling one: the stored default for English quotes names the German
        // letterhead, yet the row must hold 0, because that letterhead is not among the English
        // choices.
        for (int spalte = 0; spalte < TStandardVorlagenTabelle::AnzahlSpalten; ++spalte) {
            EXPECT_EQ(s->Auswahl(false, spEnglisch, spalte)->items().descriptions(),
                      QStringList{QStringLiteral("(kein Briefpapier gefunden)")});
            EXPECT_EQ(englisch->IDs[size_t(spalte)], 0) << dm.SQLMemTableStandardBriefpapiere.SpaltenName(spalte).toStdString();
        }
        EXPECT_EQ(s->Auswahl(true, spDeutsch, 3)->value(), QVariant(rechnungStandard));
        // The combo box and the row in the memory table are checked together, since one could show
        // a default that the other does not hold.
        EXPECT_EQ(dm.SQLMemTableStandardDruckvorlagen.SpracheZeile(spDeutsch)->IDs[3], rechnungStandard);
        // Setting 2004 still names the invoice template, but a template of another kind does not
        // count for column 4. The row holds 0 rather than an ID that its list cannot show.
        EXPECT_EQ(dm.SQLMemTableStandardDruckvorlagen.SpracheZeile(spDeutsch)->IDs[4], 0) << "no credit-note template";
        EXPECT_EQ(s->Auswahl(false, spDeutsch, 0)->value(), QVariant(briefpapier));
        EXPECT_EQ(dm.SQLMemTableStandardBriefpapiere.SpracheZeile(spDeutsch)->IDs[0], briefpapier);
        EXPECT_EQ(dm.SQLMemTableStandardDruckvorlagen.SpaltenName(7), QStringLiteral("PRINTTEMPLATEID_PRICE_INQUIRIES"));
        EXPECT_EQ(dm.SQLMemTableStandardBriefpapiere.SpaltenName(0), QStringLiteral("PRINTLAYOUTID_OFFERS"));
        // The last two columns are crossed: column 7 stands for kind 8 and column 8 for kind 7. A
        // column number must therefore go through VorgangsArt before it is used as a kind, even
        // though both are 3 for invoices.
        EXPECT_EQ(TStandardVorlagenTabelle::VorgangsArt(7), 8);
        EXPECT_EQ(TStandardVorlagenTabelle::VorgangsArt(8), 7);
        // The two numbers next to the valid columns 0 to 8. Both must give 255 and not read beyond
        // the table.
        for (const int ausserhalb : {-1, 9})
            EXPECT_EQ(TStandardVorlagenTabelle::VorgangsArt(ausserhalb), 255) << ausserhalb;
        // findChildren returns the labels in the order they were added to their parent, so at(1)
        // is the second one. A label put in front of it would break this check without any change
        // to the texts.
        EXPECT_EQ(s->Auswahl(false, spDeutsch, 1)->parentWidget()->findChildren<QLabel *>().at(1)->text(), QStringLiteral("Aufträge"));
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 11, 0), 254);
    EXPECT_EQ(schritte->pending(), 0);
}

// Runs the same choice three times. The chosen value reaches the database only if the focus was in
// the page's group and the dialog was then saved; either condition missing leaves the old value.
TEST_F(KonfigurationsTest, ADefaultTemplateIsWrittenOnlyWhenItsGroupWasEnteredAndSaved)
{
    // The configuration the running program uses, as opposed to the copy the dialog edits. It has
    // to agree with the database row after every case.
    TKonfiguration &live = *Global()->glKonfiguration;
    struct Fall
    {
        const char *name;
        bool gruppeBetreten;
        bool speichern;
        int ergebnis;
        // The value expected afterwards in setting 2003, where "0" means no default template.
        QString zeile;
    };
    // All cases pick rechnungKopie. The second one is also saved and returns 0, yet its row stays
    // "0": a successful save does not mean that a setting was written.
    const Fall faelle[] = {{"entered and saved", true, true, 0, QString::number(rechnungKopie)},
                           {"not entered", false, true, 0, QStringLiteral("0")},
                           {"entered, Abbrechen", true, false, 254, QStringLiteral("0")}};
    for (const Fall &f : faelle) {
        // The first case really writes its template, so the row is set back for each case. The
        // live configuration is then read again from the database; otherwise it would carry the
        // first case's value into the second.
        sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID = 2003"));
        vorlagenOrdnerSetzen();
        live.DruckUndExportOptionen()->DruckUndExportOptionenAusDatenbankHolen(nullptr);
        // Capturing f by reference is allowed because the step runs before
        // KonfigurationsDialogAnzeigen returns, within the same pass of the loop.
        schritte->add([&f, this](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Druckseite *s = druckseite(k);
            ASSERT_TRUE(s);
            // Both helpers leave the same value in the combo box. The only difference is whether
            // the focus entered the group on the way.
            if (f.gruppeBetreten)
                waehlenMitTastatur(k, s->Auswahl(true, spDeutsch, 3), rechnungKopie);
            else
                waehlenOhneFokus(s->Auswahl(true, spDeutsch, 3), rechnungKopie);
            (f.speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
        });
        firma->dialoge.clear();
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 11, 0), f.ergebnis) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        EXPECT_TRUE(firma->dialoge.requests().isEmpty()) << f.name;
        EXPECT_EQ(einstellung(2003), f.zeile) << f.name;
        // Here 3 is the kind and not the column. The loaded configuration must give the same
        // answer as the row just read.
        EXPECT_EQ(live.DruckUndExportOptionen()->deoHoleStandardDruckvorlagenIDZuSpracheUndVorgangsArt(spDeutsch, 3), f.zeile.toInt())
            << f.name;
    }
}

TEST_F(KonfigurationsTest, ASavedDefaultTemplateIsTheOneAnInvoicePrintTakes)
{
    // Finds the template an invoice print would use, with a new TReportvorlagen on each call so
    // that the second call cannot answer from what the first one read. If no template is chosen
    // the result is an empty string, which fails the comparison instead of crashing.
    const auto vorschauVorlage = [this] {
        vorlagenOrdnerSetzen();
        TReportvorlagen v;
        v.VorlagenEinlesen(nullptr, vkVorgangsDruckvorlagen);
        v.ZuVerwendendeVorgangsVorlageErmitteln(0, 3, spDeutsch);
        return v.AktuelleReportvorlage() ? v.AktuelleReportvorlage()->VorlagenName() : QString();
    };
    EXPECT_EQ(vorschauVorlage(), QStringLiteral("Rechnung (Kopie)")) << "without a default the first one by name";
    schritte->add([this](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        ASSERT_TRUE(druckseite(k));
        // The template that is not first by name is chosen on purpose. Saving "Rechnung (Kopie)"
        // would give the same result as having no default and prove nothing.
        waehlenMitTastatur(k, druckseite(k)->Auswahl(true, spDeutsch, 3), rechnungStandard);
        k->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 11, 0), 0);
    EXPECT_EQ(einstellung(2003), QString::number(rechnungStandard));
    EXPECT_EQ(vorschauVorlage(), QStringLiteral("Rechnung (Standard)"));
}

// When the check fails on saving, the dialog stays open, brings the page of the first bad control
// to the front, opens its group and gives it the focus. A control with a hint of its own gets a
// balloon; one without gets a message box.
TEST_F(KonfigurationsTest, AFailingCheckKeepsTheDialogOpenAtTheFirstBadControl)
{
    testSeite(2);
    struct Fall
    {
        QStringList felder;
        bool ballon;
        QString meldung;
    };
    // The first case has two bad fields, but only the first is reported, by balloon and without a
    // message box. The second case has just the field without a hint, so the message names the
    // field.
    const Fall faelle[] = {
        {{QStringLiteral("BAS_COMPANY.NAME1"), QStringLiteral("FirmenAngabenPLZ")}, true, QString()},
        {{QStringLiteral("FirmenAngabenPLZ")}, false,
         QStringLiteral("Die Eingaben im Feld 'FirmenAngabenPLZ' sind unvollständig oder fehlerhaft.\r\n\r\nBitte überprüfen Sie Ihre Eingaben.")},
    };
    for (const Fall &f : faelle) {
        // Set before the dialog is shown; the page's check then reports these fields as bad, in
        // this order.
        TestSeite::fehlerFelder = f.felder;
        firma->dialoge.clear();
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            // hasFocus() is true only in the active window, so the focus check below depends on
            // this.
            QApplication::setActiveWindow(k);
            auto *seite = static_cast<TestSeite *>(k->Seite(2));
            ASSERT_TRUE(seite);
            // Another page in front and the page's other group open: the check shows the first bad
            // control's page and opens its group.
            seite->Gruppen()->expandGroup(f.ballon ? 1 : 0);
            QTest::mouseClick(k->Link(11), Qt::LeftButton);
            k->ActionSpeichern->trigger();
            EXPECT_TRUE(k->isVisible());
            EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Firmendaten"));
            EXPECT_EQ(k->LinkFarbe(2), 0x000080);
            EXPECT_EQ(k->AngezeigterTab(), seite->parentWidget());
            QLineEdit *erstes = f.ballon ? seite->mitHinweis : seite->ohneHinweis;
            EXPECT_EQ(ferolt::ui::toWinColor(ferolt::ui::controlColor(erstes)), 0x8080FF);
            EXPECT_TRUE(erstes->hasFocus());
            EXPECT_TRUE(seite->Gruppen()->isExpanded(seite->Gruppen()->groupOf(erstes)));
            EXPECT_EQ(k->BalloonHint->isShowing(), f.ballon);
            if (f.ballon) {
                EXPECT_EQ(k->BalloonHint->text(), QStringLiteral("Bitte geben Sie den Firmennamen ein."));
                EXPECT_EQ(k->BalloonHint->header(), QStringLiteral("Dieses Feld ist nicht korrekt ausgefüllt!"));
                QTest::keyClick(erstes, Qt::Key_A);
                EXPECT_FALSE(k->BalloonHint->isShowing()) << "a key press hides the balloon";
                // So does a close attempt that the user then takes back.
                k->ActionSpeichern->trigger();
                ASSERT_TRUE(k->BalloonHint->isShowing());
                // Without a change reject() would close the dialog without asking, and the steps
                // after it would have no open dialog to work on.
                seite->Daten().DatenWurdenGeaendert = true;
                firma->dialoge.queue(ferolt::ui::ButtonCancel);
                k->reject();
                EXPECT_TRUE(k->isVisible());
                EXPECT_FALSE(k->BalloonHint->isShowing());
                // Removes the question just answered from the record, so that the check after the
                // dialog still finds no request in the balloon case.
                firma->dialoge.clear();
            }
            // fehlerFelder is static and would outlive this dialog, so the bad fields are taken
            // back before it closes.
            TestSeite::fehlerFelder.clear();
            k->ActionAbbrechen->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 2, 0), 254);
        EXPECT_EQ(schritte->pending(), 0);
        if (f.meldung.isEmpty())
            EXPECT_TRUE(firma->dialoge.requests().isEmpty());
        else {
            ASSERT_EQ(firma->dialoge.requests().size(), 1);
            EXPECT_EQ(firma->dialoge.last().text, f.meldung);
        }
    }
}

TEST_F(KonfigurationsTest, TheCloseBoxAsksOnlyAfterTheDataChanged)
{
    testSeite(2);
    struct Fall
    {
        const char *name;
        bool geaendert;
        // 0 means that no question is expected, and no answer is queued.
        int antwort; // on the question
        int ergebnis;
        int fragen;
    };
    // Ja saves and returns 0, Nein drops the changes and returns 254. Abbrechen keeps the dialog
    // open, so its 254 comes from the step that closes it afterwards.
    const Fall faelle[] = {{"unchanged", false, 0, 254, 0},
                           {"changed, Ja", true, ferolt::ui::ButtonYes, 0, 1},
                           {"changed, Nein", true, ferolt::ui::ButtonNo, 254, 1},
                           {"changed, Abbrechen stays", true, ferolt::ui::ButtonCancel, 254, 1}};
    for (const Fall &f : faelle) {
        firma->dialoge.clear();
        if (f.antwort)
            firma->dialoge.queue(f.antwort);
        TestSeite::beimErzeugen = [&f](TestSeite &s) { s.Daten().DatenWurdenGeaendert = f.geaendert; };
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            k->reject();
            if (f.antwort == ferolt::ui::ButtonCancel) {
                EXPECT_TRUE(k->isVisible()) << f.name;
                // The count of one question in this case also shows that ActionAbbrechen closes
                // without asking, even though the data are still marked as changed.
                k->ActionAbbrechen->trigger();
            }
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 2, 0), f.ergebnis) << f.name;
        EXPECT_EQ(schritte->pending(), 0);
        EXPECT_EQ(firma->dialoge.requests().size(), f.fragen) << f.name;
        if (f.fragen) {
            EXPECT_TRUE(firma->dialoge.last().text.startsWith(QStringLiteral("Sie haben Änderungen an den Daten vorgenommen."))) << f.name;
        }
    }
}

TEST_F(KonfigurationsTest, OpeningTheCompanyRecordCountsAsAChange)
{
    testSeite(2);
    // The record is only opened and no field is edited. That alone must make reject() ask.
    TestSeite::beimErzeugen = [](TestSeite &s) { s.Daten().IBOQueryBAS_COMPANY().open(); };
    firma->dialoge.queue(ferolt::ui::ButtonNo);
    schritte->add([](QDialog *d) {
        ASSERT_TRUE(dialog(d));
        d->reject();
    });
    firma->dialoge.clear();
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 2, 0), 254);
    ASSERT_EQ(firma->dialoge.requests().size(), 1);
    EXPECT_TRUE(firma->dialoge.last().text.startsWith(QStringLiteral("Sie haben Änderungen")));
}

TEST_F(KonfigurationsTest, TheCompanysCountryBecomesTheDefaultCountryWhenSaved)
{
    testSeite(2);
    const QString vorher = text(QStringLiteral("select COUNTRY from BAS_COMPANY where ID > 0"));
    // list() joins the codes of all default countries into one string. If the old default were not
    // cleared on saving, the result would hold two codes and the comparison with "AT" would fail.
    const QString standardLand = QStringLiteral("select list(ALPHA_2) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1");
    const QString standardVorher = text(standardLand);
    // If Austria were already the default country, the saved case could not show any change.
    ASSERT_NE(standardVorher, QStringLiteral("AT"));
    // The cancelled run comes first because it has to find the original values unchanged. After
    // the saved run they are replaced.
    for (const bool speichern : {false, true}) {
        // The edit is left unposted, so it is up to saving to post the open record and up to
        // cancelling to drop it.
        TestSeite::beimErzeugen = [](TestSeite &s) {
            db::FbQuery &firma = s.Daten().IBOQueryBAS_COMPANY();
            firma.open();
            firma.edit();
            firma.field(QStringLiteral("COUNTRY")).setString(QStringLiteral("AT"));
        };
        schritte->add([speichern](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            (speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 2, 0), speichern ? 0 : 254);
        EXPECT_EQ(text(standardLand), speichern ? QStringLiteral("AT") : standardVorher);
        EXPECT_EQ(text(QStringLiteral("select COUNTRY from BAS_COMPANY where ID > 0")), speichern ? QStringLiteral("AT") : vorher);
    }
    // The saved run was committed, so both tables are put back by hand. The iif gives -1 to the
    // former default country and 0 to all others, Austria included.
    sql(QStringLiteral("update BAS_COMPANY set COUNTRY = '%1' where ID > 0").arg(vorher));
    sql(QStringLiteral("update SUP_COUNTRIES set DEFAULT_COUNTRY = iif(ALPHA_2 = '%1', -1, 0)").arg(standardVorher));
}

// With a caller's transaction the dialog may undo only its own work. Country QA is inserted before
// the dialog and QB inside it: saving leaves both, a count of 2, and cancelling removes QB only, a
// count of 1.
TEST_F(KonfigurationsTest, InTheCallersTransactionTheDialogWorksUnderItsSavepoint)
{
    testSeite(2);
    const QString zaehlen = QStringLiteral("select count(*) from SUP_COUNTRIES where ALPHA_2 in ('QA', 'QB')");
    for (const bool speichern : {false, true}) {
        db::FbTransaction aufrufer(&firma->dm->IB_ConnectionMain);
        aufrufer.start();
        sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2) values (gen_id(SUP_COUNTRIES_PRIMARYKEY, 1), 'Vorher', 'QA')"),
            &aufrufer);
        // The dialog's transaction must be the caller's own and not a second one, or the rows
        // would neither see each other nor be undone together.
        TestSeite::beimErzeugen = [](TestSeite &s) {
            EXPECT_EQ(s.Daten().Transaktion(), s.Daten().AufruferTransaktion());
            sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2) values (gen_id(SUP_COUNTRIES_PRIMARYKEY, 1), 'Im Dialog', 'QB')"),
                s.Daten().Transaktion());
        };
        schritte->add([speichern](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            (speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(&aufrufer, 2, 0), speichern ? 0 : 254);
        EXPECT_TRUE(aufrufer.isActive()) << "the caller's transaction is the caller's to end";
        EXPECT_EQ(text(zaehlen, &aufrufer), speichern ? QStringLiteral("2") : QStringLiteral("1"));
        // The savepoint was released either way.
        EXPECT_THROW(aufrufer.rollbackToSavepoint(QStringLiteral("KonfigurationAnzeigen")), db::DbError);
        // Even after a save the count falls to 0 here, which shows that the dialog committed
        // nothing: its rows last only if the caller commits.
        aufrufer.rollback();
        EXPECT_EQ(text(zaehlen), QStringLiteral("0"));
    }
}

TEST_F(KonfigurationsTest, ACountryAPagePutIntoTheCacheGoesWithTheCancelledDialog)
{
    testSeite(2);
    auto *listen = ferolt::lookups::LookupLists::current();
    ASSERT_TRUE(listen);
    // Searches the cached country list and not the database, so it tells whether the cache still
    // agrees with what was committed.
    const auto imZwischenspeicher = [listen] {
        for (const auto &land : listen->ksdLaender.LaenderTabelle())
            if (land[1].lISOCodeAlpha2 == QLatin1String("QC"))
                return true;
        return false;
    };
    // Carries the result out of the step. Without it the cancelled case would pass even if the
    // country had never been in the cache.
    bool imDialog = false;
    for (const bool speichern : {false, true}) {
        TestSeite::beimErzeugen = [&imDialog, listen](TestSeite &s) {
            sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2) values (gen_id(SUP_COUNTRIES_PRIMARYKEY, 1), 'Neuland', 'QC')"),
                s.Daten().Transaktion());
            // Reads through the dialog's own transaction, as the new row is not committed yet and
            // another transaction would not see it.
            listen->ksdLaender.LaenderlisteAktualisieren(s.Daten().Transaktion());
        };
        schritte->add([&](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            imDialog = imZwischenspeicher();
            (speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 2, 0), speichern ? 0 : 254);
        EXPECT_TRUE(imDialog);
        // After a cancel the row is gone from the database, so the cache has to be filled again;
        // otherwise the program would go on offering a country that does not exist.
        EXPECT_EQ(imZwischenspeicher(), speichern);
    }
    // The saved run left the row behind. The cache is read again after the delete, so that it does
    // not keep the country either.
    sql(QStringLiteral("delete from SUP_COUNTRIES where ALPHA_2 = 'QC'"));
    listen->ksdLaender.LaenderlisteAktualisieren(nullptr);
}

TEST_F(KonfigurationsTest, AnIndividualFieldHeldElsewhereKeepsTheDialogOpenAndWritesNoSetting)
{
    testSeite(6);
    sql(QStringLiteral("delete from SYS_INDIVIDUAL_FIELDS"));
    sql(QStringLiteral("insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (77, 1, 'Branche', -1)"));
    // A second connection changes the row and leaves its transaction open. Firebird lets no other
    // transaction update a row while such a change is pending, so the dialog's own post of row 77
    // must fail.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    db::FbTransaction halter(zweite.get());
    halter.start();
    zweite->executeImmediate(QStringLiteral("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Gehalten' where ID = 77"), &halter);
    TestSeite::beimErzeugen = [](TestSeite &s) {
        // The queries count from 0 while FIELD_TYPE counts from 1: query 0 holds the row of type 1
        // inserted above. In the next test query 1 holds the rows of type 2.
        db::FbQuery *q = s.Daten().IndividuelleFelderQuery(0);
        q->open();
        q->edit();
        q->field(QStringLiteral("LABEL")).setString(QStringLiteral("Kundengruppe"));
    };
    firma->dialoge.clear();
    schritte->add([this](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        ASSERT_TRUE(k);
        QTest::mouseClick(k->Link(11), Qt::LeftButton);
        ASSERT_TRUE(druckseite(k));
        // Puts a setting in line to be saved as well, so that the check on 2003 can show that the
        // failed post stopped the save before any setting was written.
        waehlenMitTastatur(k, druckseite(k)->Auswahl(true, spDeutsch, 3), rechnungKopie);
        k->ActionSpeichern->trigger();
        EXPECT_TRUE(k->isVisible());
        ASSERT_EQ(firma->dialoge.requests().size(), 1);
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Fehler beim Speichern der individuellen Felder aufgetreten. "
                                                             "[Wartezeit beim Posten überschritten. (-4)]"));
        k->ActionAbbrechen->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 6, 0), 254);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(firma->dialoge.requests().size(), 1) << "the cancelled edit is dropped, not posted again";
    EXPECT_EQ(einstellung(2003), QStringLiteral("0"));
    // Releases the row first. While the other transaction holds it, the delete at the end would
    // run into the same conflict.
    halter.rollback();
    EXPECT_EQ(text(QStringLiteral("select LABEL from SYS_INDIVIDUAL_FIELDS where ID = 77")), QStringLiteral("Branche"));
    sql(QStringLiteral("delete from SYS_INDIVIDUAL_FIELDS"));
}

TEST_F(KonfigurationsTest, SavingSwitchesOffFieldsWithoutLabelAndNamesASwitchedOnOne)
{
    testSeite(6);
    sql(QStringLiteral("delete from SYS_INDIVIDUAL_FIELDS"));
    // One row for each outcome: an active field with a label stays as it is, an active one whose
    // label is only blanks is switched off, and an inactive one is switched on by the page and
    // needs a name.
    sql(QStringLiteral("insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (1, 2, 'Branche', -1)"));
    sql(QStringLiteral("insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (2, 2, '  ', -1)"));
    sql(QStringLiteral("insert into SYS_INDIVIDUAL_FIELDS (ID, FIELD_TYPE, LABEL, ISACTIVE) values (3, 2, '(nicht aktiviert)', 0)"));
    TestSeite::beimErzeugen = [](TestSeite &s) {
        db::FbQuery *q = s.Daten().IndividuelleFelderQuery(1);
        q->open();
        ASSERT_TRUE(q->locate({QStringLiteral("ID")}, {3}));
        q->edit();
        q->field(QStringLiteral("ISACTIVE")).setInteger(-1);
        // The name is there as soon as ISACTIVE is set, before anything is posted, and replaces
        // the text "(nicht aktiviert)". Its number 03 matches the row's ID 3.
        EXPECT_EQ(q->field(QStringLiteral("LABEL")).asString(), QStringLiteral("Individuelles Feld 03"));
    };
    schritte->add([](QDialog *d) {
        ASSERT_TRUE(dialog(d));
        dialog(d)->ActionSpeichern->trigger();
    });
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 6, 0), 0);
    // Joins the rows into one string, in the order of the inner select, so a single comparison
    // covers label and state of all three.
    const QString zeilen = QStringLiteral("select list(ID || ':' || LABEL || ':' || ISACTIVE, ' ') from "
                                          "(select ID, LABEL, ISACTIVE from SYS_INDIVIDUAL_FIELDS order by ID)");
    // Row 2 went from a blank label and -1 to "(nicht aktiviert)" and 0, row 3 from "(nicht
    // aktiviert)" and 0 to its new name and -1.
    EXPECT_EQ(text(zeilen), QStringLiteral("1:Branche:-1 2:(nicht aktiviert):0 3:Individuelles Feld 03:-1"));
    sql(QStringLiteral("delete from SYS_INDIVIDUAL_FIELDS"));
}

TEST_F(KonfigurationsTest, ARefusedCommitWritesNoSettingAndKeepsNoRow)
{
    testSeite(2);
    // The trigger fires at commit and raises the exception only while a country QZ exists. The
    // dialog's work thus goes through up to its very last step, and other commits are not
    // disturbed.
    sql(QStringLiteral("create exception E_KONFIGURATION_TEST 'Abschluss verweigert'"));
    sql(QStringLiteral("create trigger T_KONFIGURATION_TEST on transaction commit as begin "
                       "if (exists(select 1 from SUP_COUNTRIES where ALPHA_2 = 'QZ')) then exception E_KONFIGURATION_TEST; end"));
    TestSeite::beimErzeugen = [](TestSeite &s) {
        sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2) values (gen_id(SUP_COUNTRIES_PRIMARYKEY, 1), 'Verweigert', 'QZ')"),
            s.Daten().Transaktion());
    };
    firma->dialoge.clear();
    schritte->add([this](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        ASSERT_TRUE(k);
        QTest::mouseClick(k->Link(11), Qt::LeftButton);
        ASSERT_TRUE(druckseite(k));
        waehlenMitTastatur(k, druckseite(k)->Auswahl(true, spDeutsch, 3), rechnungKopie);
        // No ActionAbbrechen is needed after this: unlike a failed check or a failed post, a
        // refused commit closes the dialog, and the call returns 254.
        k->ActionSpeichern->trigger();
    });
    // The result is kept and checked only after the clean-up. A failing ASSERT would end the test
    // and leave the trigger in the database for later tests.
    const int ergebnis = KonfigurationsDialogAnzeigen(nullptr, 2, 0);
    // The trigger goes first, as Firebird does not drop an exception that a trigger still uses.
    sql(QStringLiteral("drop trigger T_KONFIGURATION_TEST"));
    sql(QStringLiteral("drop exception E_KONFIGURATION_TEST"));
    EXPECT_EQ(ergebnis, 254);
    ASSERT_EQ(firma->dialoge.requests().size(), 1);
    EXPECT_EQ(firma->dialoge.last().caption, QStringLiteral("Anwendungsfehler..."));
    EXPECT_TRUE(firma->dialoge.last().text.contains(QStringLiteral("Abschluss verweigert"))) << firma->dialoge.last().text.toStdString();
    EXPECT_EQ(einstellung(2003), QStringLiteral("0"));
    // The live configuration must not run ahead of the database: it takes over the new default
    // only if the commit succeeded.
    EXPECT_EQ(Global()->glKonfiguration->DruckUndExportOptionen()->deoHoleStandardDruckvorlagenIDZuSpracheUndVorgangsArt(spDeutsch, 3), 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_COUNTRIES where ALPHA_2 = 'QZ'")), QStringLiteral("0"));
}

TEST_F(KonfigurationsTest, WithoutTheGlobalRightOnlyLocalSettingsAreSaved)
{
    rechte = {LokalesRecht};
    testSeite(0);
    // A page that marks a company area and writes a company row: neither may stay.
    TestSeite::beimErzeugen = [this](TestSeite &s) {
        // Sets the value and registers its area as changed, which is what would normally lead to
        // writing it. That it is not written must therefore come from the missing right.
        s.Daten().Konfiguration->DruckUndExportOptionen()->SetzeStandardDruckvorlagenID(spDeutsch, 3, rechnungKopie);
        s.Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_StandardDruckvorlagen);
        sql(QStringLiteral("insert into SUP_COUNTRIES (ID, COUNTRY_L01, ALPHA_2) values (gen_id(SUP_COUNTRIES_PRIMARYKEY, 1), 'Ohne Recht', 'QL')"),
            s.Daten().Transaktion());
    };
    schritte->add([](QDialog *d) {
        TFO_KonfigurationAnzeigen01 *k = dialog(d);
        ASSERT_TRUE(k && k->Seite(0));
        EXPECT_TRUE(k->GlobaleEinstellungenGesperrt);
        k->ActionSpeichern->trigger();
    });
    // Saving still counts as successful and returns 0, although the company's part is dropped. The
    // caller learns nothing of this from the result.
    EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 255, 255), 0);
    EXPECT_EQ(schritte->pending(), 0);
    EXPECT_EQ(einstellung(2003), QStringLiteral("0"));
    // The row was inserted in the dialog's transaction, so that transaction must be rolled back
    // even though the user saved.
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_COUNTRIES where ALPHA_2 = 'QL'")), QStringLiteral("0"));
}

TEST_F(KonfigurationsTest, ThePlaceOfTheCompanyFollowsItsPostcode)
{
    struct Fall
    {
        QString plz;
        bool gefunden;
    };
    // The blanks around 20095 must be trimmed, both for the search and for the stored postcode.
    // 99999 has no place: the record must stay as it was and not even enter the edit state.
    for (const Fall &f : {Fall{QStringLiteral(" 20095 "), true}, Fall{QStringLiteral("99999"), false}}) {
        // The data module works without the dialog here. Each case makes a new one, so the edit
        // state of the first cannot reach the second.
        TFO_KonfigurationAnzeigenDM dm(nullptr);
        db::FbQuery &firma = dm.IBOQueryBAS_COMPANY();
        firma.open();
        // Read before the call, to compare with when the postcode is not found.
        const QString ort = firma.field(QStringLiteral("CITY")).asString();
        dm.GeoDatenSetzen(0, QStringLiteral("DE"), f.plz, QString(), 0);
        EXPECT_EQ(firma.isEditing(), f.gefunden) << f.plz.toStdString();
        EXPECT_EQ(firma.field(QStringLiteral("CITY")).asString(), f.gefunden ? QStringLiteral("Hamburg") : ort);
        if (f.gefunden) {
            EXPECT_EQ(firma.field(QStringLiteral("ZIPCODE")).asString(), QStringLiteral("20095"));
            EXPECT_EQ(firma.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("DE"));
        }
    }
}

TEST_F(KonfigurationsTest, TheFirstPageIsMadeWithTheLocalRightWhateverPageWasAskedFor)
{
    // Pages 0 and 2 are both registered, so whether they get made depends on the rights and on
    // being shown, not on a missing registration.
    testSeite(0);
    testSeite(2);
    struct Fall
    {
        QSet<QString> rechte;
        bool ersteSeite;
    };
    for (const Fall &f : {Fall{{LokalesRecht, GlobalesRecht}, true}, Fall{{GlobalesRecht}, false}}) {
        rechte = f.rechte;
        schritte->add([&f](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            ASSERT_TRUE(k);
            // Page 11 is asked for in both cases. With the local right page 0 is made all the
            // same, without it page 0 stays null.
            EXPECT_EQ(bool(k->Seite(0)), f.ersteSeite);
            EXPECT_TRUE(k->Seite(11));
            EXPECT_FALSE(k->Seite(2)) << "a page never shown is never made";
            EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Druck- und Exportoptionen"));
            k->ActionAbbrechen->trigger();
        });
        EXPECT_EQ(KonfigurationsDialogAnzeigen(nullptr, 11, 0), 254);
        EXPECT_EQ(schritte->pending(), 0);
    }
}
