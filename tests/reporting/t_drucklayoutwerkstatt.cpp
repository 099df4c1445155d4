/*
 * Drives the overview frame for letterheads and print templates through its widgets and checks
 * what list, preview, actions and database hold afterwards. The fixture sets up the base
 * environment, then builds and shows a frame that tests may close and rebuild. Rows go straight
 * into the database, so the frame lists them after a tab change, a call of FrameAktualisieren() or
 * a table event. Messages are recorded and answered through dialoge, rights are withdrawn through
 * verweigert, and an observer set beforehand operates the editing dialog. Tests that replace
 * pickers, storage paths or the current user restore or clear them at their end.
 */
#include "WerkstattFixture.h"

#include "platform/db/FbQuery.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/workshop/uFR_BriefpapierUndDruckvorlagen01.h"
#include "documents/model/DocumentEditorEntries.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QDir>
#include <QMenu>

#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "TextFit.h"

using namespace ferolt::workshop;

namespace {

// Holds the frame under test and helpers that address a template by its listed name, so the checks
// do not depend on row numbers, which shift with sorting and filtering.
class DrucklayoutWerkstattTest : public WerkstattTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes before the frame is built and TearDown() goes the other way round,
        // so the frame never outlives the environment it reads from.
        WerkstattTest::SetUp();
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        // Shown because Qt reports a child widget as visible only when its window is; the checks
        // on gbDatenAnzeigen and pnlVorschau depend on that.
        frame->show();
    }
    void TearDown() override
    {
        // Tests may already have closed the frame themselves; reset() on an empty pointer does
        // nothing.
        frame.reset();
        WerkstattTest::TearDown();
    }
    // Selects a tab by its title. QTabBar signals a change only when the index really differs, so
    // asking for the tab already shown triggers nothing, and a title that does not exist leaves
    // the current tab in place.
    void seite(const QString &titel)
    {
        QTabBar *t = frame->RzPageControlBriefpapierUndDruckvorlagen;
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == titel)
                t->setCurrentIndex(i);
    }
    QStringList zeilen() const { return frame->VorlagenNamen(); }
    // The view row of the template of that name (-1 when not listed).
    int zeile(const QString &name) const { return zeilen().indexOf(name); }
    // Gives the text as the grid displays it, so a flag reads "Ja" or "Nein" instead of its stored
    // number. The name has to be listed, since zeile() gives -1 otherwise.
    QString zelle(const QString &name, const char *feld) const
    {
        grid::GridView *v = frame->cxGridView;
        return v->displayText(zeile(name), v->columnByFieldName(QLatin1String(feld)));
    }

    // Empty after a reset() inside a test. The helpers above dereference it, so another frame has
    // to be built before they are called again.
    std::unique_ptr<TFR_BriefpapierUndDruckvorlagen01> frame;
};

TEST_F(DrucklayoutWerkstattTest, TenTabsListTheKindsTemplatesAndRenderTheFocusedOne)
{
    // Collects the visible tabs in bar order, so the comparison covers their order and number as
    // well as their titles.
    QTabBar *t = frame->RzPageControlBriefpapierUndDruckvorlagen;
    QStringList sichtbar;
    for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i))
            sichtbar << t->tabText(i);
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Briefpapier"), QStringLiteral("Angebote"), QStringLiteral("Aufträge"),
                                     QStringLiteral("Lieferscheine"), QStringLiteral("Rechnungen"), QStringLiteral("Gutschriften"),
                                     QStringLiteral("Mahnungen"), QStringLiteral("Briefe"), QStringLiteral("Preisanfragen"),
                                     QStringLiteral("Bestellungen")}));
    briefpapier(950, QStringLiteral("Demo-Briefpapier"), spDeutsch, -1);
    // The letterhead was written past the frame, which lists it only after reading again. The
    // expected rows are in name order: "Demo" before "Standard".
    frame->FrameAktualisieren();
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Demo-Briefpapier"), QStringLiteral("Standard-Briefpapier")}));
    EXPECT_EQ(zelle(QStringLiteral("Standard-Briefpapier"), "IS_SYSTEM"), QStringLiteral("Ja"));
    EXPECT_EQ(zelle(QStringLiteral("Demo-Briefpapier"), "IS_SYSTEM"), QStringLiteral("Nein"));
    EXPECT_EQ(frame->cxGridView->columnByFieldName(QStringLiteral("NAME"))->caption(), QStringLiteral("Briefpapiername"));
    EXPECT_FALSE(frame->gbDatenAnzeigen->isVisible());
    frame->cxGridView->setFocusedRowIndex(zeile(QStringLiteral("Standard-Briefpapier")));
    // 0 means the preview was rendered; a template whose file is missing gives 255 in a later
    // test. On failure the label's text and the last message are printed with the check.
    EXPECT_EQ(frame->VorlagenvorschauAnzeigen(), 0) << frame->lblVorschauFehler->text().toStdString()
                                                    << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());

    seite(QStringLiteral("Rechnungen"));
    EXPECT_EQ(frame->AktuelleReportArt(), repaDruckvorlagenRechnungen);
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Rechnung (Standard)")});
    EXPECT_TRUE(frame->gbDatenAnzeigen->isVisible());
    EXPECT_EQ(frame->lblVorgang->text(), QStringLiteral("...Rechnung"));
    EXPECT_EQ(frame->cxButtonEditVorgang->text(), QStringLiteral("- System -"));
    // A system template can be opened for editing as well, because saving then yields a copy, as
    // the editing test below shows.
    EXPECT_TRUE(frame->ActionBearbeiten->isEnabled());

    // Every kind lists its shipped template.
    const struct
    {
        const char *seite, *vorlage;
    } mitgeliefert[] = {{"Angebote", "Angebot (Standard)"},          {"Aufträge", "Auftragsbestätigung (Standard)"},
                        {"Lieferscheine", "Lieferschein (Standard)"}, {"Gutschriften", "Gutschrift (Standard)"},
                        {"Mahnungen", "Mahnung (Standard)"},          {"Briefe", "Brief (Standard)"},
                        {"Bestellungen", "Bestellung (Standard)"},    {"Preisanfragen", "Preisanfrage (Standard)"}};
    for (const auto &m : mitgeliefert) {
        // Decoded as UTF-8 because titles such as "Aufträge" contain umlauts. Read as Latin-1 the
        // title would match no tab, and seite() would silently stay on the one before.
        seite(QString::fromUtf8(m.seite));
        EXPECT_EQ(zeilen(), QStringList{QString::fromUtf8(m.vorlage)}) << m.seite;
    }

    // A kind without templates: no preview, nothing to edit or delete.
    sql(QStringLiteral("delete from BAS_REPORTING_PRINTTEMPLATES where KIND = %1").arg(int(repaDruckvorlagenGutschriften)));
    // Going through another tab makes the next selection a real tab change, which reads the list
    // after the delete.
    seite(QStringLiteral("Rechnungen"));
    seite(QStringLiteral("Gutschriften"));
    EXPECT_TRUE(zeilen().isEmpty());
    EXPECT_FALSE(frame->pnlVorschau->isVisible());
    EXPECT_FALSE(frame->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(frame->ActionLoeschen->isEnabled());
    // Creating needs no focused row, so it stays available on an empty list, unlike editing and
    // deleting.
    EXPECT_TRUE(frame->ActionNeuErstellen->isEnabled());
}

// The work area beside the navigation of a main window of 1024 x 768 (830 pixels wide) shows every
// kind's tab whole, none behind a scroll arrow.
TEST_F(DrucklayoutWerkstattTest, EveryTabTitleShowsWholeOnASmallScreen)
{
    frame->resize(830, 680);
    // Lets the resize and the layout that follows it take effect before the texts are measured.
    QCoreApplication::processEvents();
    QTabBar *t = frame->RzPageControlBriefpapierUndDruckvorlagen;
    QStringList fehler;
    // The helper looks at the whole frame; only findings that begin with the tab bar's object name
    // count here.
    for (const QString &f : testsupport::unreadableTexts(frame.get()))
        if (f.startsWith(t->objectName()))
            fehler << f;
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
    // count() includes hidden tabs. Together with the ten visible titles of the first test this
    // says that no further tab exists out of sight.
    EXPECT_EQ(t->count(), 10);
}

// A template's name is read whole in the list (the work area of a main window 1600 pixels wide):
// the automatic width gives the name what the check boxes, the version and the language do not need.
TEST_F(DrucklayoutWerkstattTest, TheListShowsALongTemplateNameWhole)
{
    frame->resize(1400, 800);
    const QString lang = QStringLiteral("Rechnung Lichtwerk mit Bankverbindung und Zahlungsziel");
    // Inserted before the tab is opened, so the list is read with the row in it and needs no
    // refresh.
    druckvorlage(961, repaDruckvorlagenRechnungen, lang, spDeutsch);
    seite(QStringLiteral("Rechnungen"));
    // Without the row the widths below would be measured against a list that does not contain the
    // name.
    ASSERT_GE(zeile(lang), 0);
    QCoreApplication::processEvents();
    grid::GridView *v = frame->cxGridView;
    QHeaderView *h = frame->cxGrid->body()->header();
    // A header's sectionSize() expects the logical index, which is the model's column, so the
    // widths are right whatever order the columns are shown in.
    const int name = v->columnByFieldName(QStringLiteral("NAME"))->sourceColumn();
    // Taken from the grid's body, so the text is measured in the font its cells are drawn with.
    const QFontMetrics fm = frame->cxGrid->body()->fontMetrics();
    // The cell's own margins: a few pixels either side.
    EXPECT_GE(h->sectionSize(name), fm.horizontalAdvance(lang) + 12) << h->sectionSize(name);
    // Half the name's width is the limit: with a name column of 400 pixels each of these has to
    // stay below 200.
    for (const char *feld : {"FINALIZED", "VERSION", "LANGUAGE", "IS_SYSTEM"})
        EXPECT_LT(h->sectionSize(v->columnByFieldName(QLatin1String(feld))->sourceColumn()), h->sectionSize(name) / 2) << feld;
}

TEST_F(DrucklayoutWerkstattTest, DeletingTemplates)
{
    seite(QStringLiteral("Rechnungen"));
    // A system template stays.
    dialoge->clear();
    // The shipped invoice template is the only row of this tab, so it is the focused one the
    // action works on.
    frame->ActionLoeschen->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->requests().first().text.toStdString();
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Bei dieser Vorlage handelt es sich um eine Systemvorlage.")));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Rechnung (Standard)")});

    // An unused, unfinalised one goes with its file after the question.
    druckvorlage(960, repaDruckvorlagenRechnungen, QStringLiteral("Weg damit"), spDeutsch, 0, 0, 0);
    const QString datei = vorlagen() + QStringLiteral("04/dv960.fkrf");
    // Given an ID, the refresh also focuses that template, and deleting acts on the focused row.
    frame->FrameAktualisieren(960);
    ASSERT_EQ(frame->FokussierteID(), 960);
    // First without the right: one message appears, and the row has to survive it.
    verweigert << QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Loeschen");
    dialoge->clear();
    frame->ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 960")), 1) << "no right";
    ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->requests().first().text.toStdString();
    verweigert.clear();
    // The answer is queued before the trigger, because the question is asked and answered while
    // trigger() is still running.
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 960")), 0);
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Rechnung (Standard)")});
}

TEST_F(DrucklayoutWerkstattTest, EditingOpensTheDialogAndFocusesTheSavedCopyAMissingFileRefuses)
{
    seite(QStringLiteral("Rechnungen"));
    // Set before the trigger, since the dialog is opened and closed within it; the saved copy is
    // looked up in the database right afterwards.
    setDialogBeobachter([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxDBTextEditName->setText(QStringLiteral("Rechnung Kopie"));
        // QLineEdit emits textEdited() only for input by the user, not for setText(), so the
        // signal is sent by hand to make this count as typing.
        emit d.cxDBTextEditName->textEdited(d.cxDBTextEditName->text());
        d.btnSpeichern->click();
    });
    frame->ActionBearbeiten->trigger();
    const int kopie = zahl(QStringLiteral("select ID from BAS_REPORTING_PRINTTEMPLATES where TEMPLATE_NAME = 'Rechnung Kopie'"));
    ASSERT_GT(kopie, 0);
    // Saving a system template produced a second row, and the focus moves from the original to
    // that copy.
    EXPECT_EQ(frame->FokussierteID(), kopie);
    EXPECT_EQ(zeilen().size(), 2);

    // A template whose file is gone is not opened.
    QFile::remove(vorlagen() + QStringLiteral("04/")
                  + text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(kopie)));
    bool geoeffnet = false;
    setDialogBeobachter([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        geoeffnet = true;
        d.done(QDialog::Rejected);
    });
    // Reads the list again with the focus on the copy whose file was just removed; the row is
    // still there, only its file is gone.
    frame->FrameAktualisieren(kopie);
    EXPECT_EQ(frame->VorlagenvorschauAnzeigen(), 255);
    EXPECT_TRUE(frame->lblVorschauFehler->isVisible());
    // "Aktualisieren" (F5) shows the hint again and leaves every action as the row gives it.
    frame->ActionVorschauAktualisieren->trigger();
    EXPECT_TRUE(frame->lblVorschauFehler->isVisible());
    for (QAction *a : {frame->ActionNeuErstellen, frame->ActionBearbeiten, frame->ActionLoeschen})
        EXPECT_TRUE(a->isEnabled()) << qPrintable(a->objectName());
    dialoge->clear();
    // Called directly, without the action. One message has to appear, and geoeffnet shows that the
    // dialog did not open behind it.
    frame->VorlageBearbeiten();
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Für diesen Datensatz konnte keine Druckvorlage gefunden werden!\n\rDie Bearbeitung ist nicht möglich!"));
}

TEST_F(DrucklayoutWerkstattTest, NewFromTheOverviewStartsOnTheBasePageOfTheKind)
{
    seite(QStringLiteral("Rechnungen"));
    QString titel;
    int basisZeilen = 0;
    setDialogBeobachter([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        titel = d.windowTitle();
        basisZeilen = d.cxGridBasis->topLevelItemCount();
        d.done(QDialog::Rejected);
    });
    frame->ActionNeuErstellen->trigger();
    EXPECT_EQ(titel, QStringLiteral("Vorgangsdruckvorlagen"));
    // The row for the empty page and one group row for each of the seven kinds offered as a base
    // of an invoice make eight.
    EXPECT_EQ(basisZeilen, 8);
    seite(QStringLiteral("Briefpapier"));
    // The same action opens the dialog for the kind of the current tab, which the changed window
    // title shows.
    frame->ActionNeuErstellen->trigger();
    EXPECT_EQ(titel, QStringLiteral("Briefpapier für Vorgangsdruckvorlagen"));
}

// The sample document is chosen only with the kind's preview right; a letter shows its contact.
TEST_F(DrucklayoutWerkstattTest, ASampleDocumentNeedsThePreviewRightAndALetterShowsItsContact)
{
    // A reference to the shared table of pickers, so assigning to an element replaces what the
    // frame calls. These tests use element 6 on the letters tab, 3 for invoices and 0 for quotes.
    auto &auswahl = ferolt::documents::documentEditorEntries().Auswahl;
    const auto vorher = auswahl[6];
    int aufrufe = 0;
    // Answers as a picker does on a choice: it fills v and returns the ID. No number is set, so
    // the contact's name is what the field can show.
    auswahl[6] = [&](db::FbTransaction *, ::TAusgewaehlterVorgang &v) {
        ++aufrufe;
        v.ID = 3;
        v.KontaktName = QStringLiteral("Müller Haustechnik GmbH");
        return 3;
    };
    // The picker is in place before the tab is opened, because a tab enables the button according
    // to whether its kind has a picker.
    seite(QStringLiteral("Briefe"));
    ASSERT_TRUE(frame->btnVorgangWaehlen->isEnabled());
    verweigert << QStringLiteral("xBriefe_VorschauAnzeigen");
    dialoge->clear();
    frame->btnVorgangWaehlen->click();
    // The right is tested before the picker is called, so a refusal leaves the counter at 0 and
    // the sample unchanged.
    EXPECT_EQ(aufrufe, 0);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
    EXPECT_EQ(frame->cxButtonEditVorgang->text(), QStringLiteral("- System -"));
    verweigert.clear();
    frame->btnVorgangWaehlen->click();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(frame->BeispielVorgangsID(), 3);
    EXPECT_EQ(frame->cxButtonEditVorgang->text(), QStringLiteral("Müller Haustechnik GmbH"));
    // Put back because the replacement refers to aufrufe, a local variable that ends with the
    // test.
    auswahl[6] = vorher;
}

TEST_F(DrucklayoutWerkstattTest, ThePreviewShowsTheDocumentPickedWithTheKindsPicker)
{
    auto &auswahl = ferolt::documents::documentEditorEntries().Auswahl;
    const auto vorher = auswahl[3];
    // What the picker below returns: -2 for a cancel, a positive ID for a pick. The lambda refers
    // to the variable, so the loop can change it between clicks.
    int antwort = -2;
    int aufrufe = 0;
    auswahl[3] = [&](db::FbTransaction *, ::TAusgewaehlterVorgang &v) {
        ++aufrufe;
        if (antwort > 0) {
            v.ID = antwort;
            v.Nummer = QStringLiteral("RE-%1").arg(antwort);
        }
        return antwort;
    };
    seite(QStringLiteral("Rechnungen"));
    EXPECT_TRUE(frame->btnVorgangWaehlen->isEnabled());
    // One click: the picker's answer, then the sample ID and the text expected afterwards.
    struct Fall
    {
        int antwort;
        std::int32_t beispiel;
        const char *anzeige;
    };
    // Cancelling keeps the sample; a pick shows its number and is used until the kind changes.
    for (const Fall &f : {Fall{-2, 0, "- System -"}, Fall{4711, 4711, "RE-4711"}, Fall{-2, 4711, "RE-4711"}}) {
        // The cases build on each other. The first cancels with nothing picked, the second picks
        // 4711, and the third cancels and has to leave 4711 and "RE-4711" in place.
        antwort = f.antwort;
        frame->btnVorgangWaehlen->click();
        EXPECT_EQ(frame->BeispielVorgangsID(), f.beispiel) << f.antwort;
        EXPECT_EQ(frame->cxButtonEditVorgang->text(), QLatin1String(f.anzeige)) << f.antwort;
    }
    // Each of the three clicks reached the picker, so the unchanged sample after a cancel does not
    // come from a click that did nothing.
    EXPECT_EQ(aufrufe, 3);
    // Another kind starts over; a kind without a picker offers none.
    seite(QStringLiteral("Angebote"));
    EXPECT_EQ(frame->BeispielVorgangsID(), 0);
    EXPECT_EQ(frame->cxButtonEditVorgang->text(), QStringLiteral("- System -"));
    // Compared with the table itself, so the check holds whether or not a picker for quotes is
    // installed.
    EXPECT_EQ(frame->btnVorgangWaehlen->isEnabled(), bool(auswahl[0]));
    auswahl[3] = vorher;
}

} // namespace

TEST_F(DrucklayoutWerkstattTest, AnotherWorkstationsChangeOfTheShownKindReadsTheListAgain)
{
    TEventRegistrierung &ereignisse = *Global()->glEventRegistrierung;
    // Searches the current registrations at every call, so the same lambda can be asked before and
    // after a tab change or the closing of the frame.
    const auto angemeldet = [&ereignisse](const QString &name) {
        for (const TEventEintrag &e : ereignisse.erEventListe())
            if (e.Name == name)
                return true;
        return false;
    };
    seite(QStringLiteral("Rechnungen"));
    EXPECT_TRUE(angemeldet(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")));
    // Written straight to the table, as a change from elsewhere would be; until the event is
    // handled the list must not contain it.
    druckvorlage(961, repaDruckvorlagenRechnungen, QStringLiteral("Von nebenan"), spDeutsch, 0, 0, 0);
    EXPECT_FALSE(zeilen().contains(QStringLiteral("Von nebenan")));
    // Called directly in place of a database event, so the test needs neither a second workstation
    // nor a wait.
    ereignisse.EventAlarmVerarbeiten(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"));
    EXPECT_TRUE(zeilen().contains(QStringLiteral("Von nebenan")));
    // Another tab listens to its own table only; a closed overview to none.
    seite(QStringLiteral("Briefpapier"));
    EXPECT_FALSE(angemeldet(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")));
    EXPECT_TRUE(angemeldet(QStringLiteral("BAS_REPORTING_LAYOUTS")));
    // Closing the frame has to remove its registration as well, or an event could be passed on to
    // an overview that no longer exists.
    frame.reset();
    EXPECT_FALSE(angemeldet(QStringLiteral("BAS_REPORTING_LAYOUTS")));
}

TEST_F(DrucklayoutWerkstattTest, TheSplitterPositionIsKeptPerUser)
{
    const FormStorageLocation vorher = formStorageLocation();
    // Points the form storage at the test's own folder, so nothing is read from or written to
    // other stored settings.
    setFormStorageLocation({programmOrdner.path() + QStringLiteral("/FormStorage/"), 3});
    struct Fall
    {
        QList<int> groessen;
        int oben; // percent of the list after reopening
    };
    // The first case gives 300 * 100 / 1000 = 30 percent; the second closes the lower part
    // completely and has to come back at 100 percent.
    for (const Fall &f : {Fall{{300, 700}, 30}, Fall{{1000, 0}, 100}}) {
        frame.reset();
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        frame->show();
        // QSplitter scales the given sizes to the space it has, so only their proportion counts;
        // that is why the check below works in percent.
        frame->Splitter->setSizes(f.groessen);
        frame.reset(); // stores
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        frame->show();
        const QList<int> g = frame->Splitter->sizes();
        // Guards the division in the next check.
        ASSERT_GT(g.value(0) + g.value(1), 0);
        // The tolerance of 2 covers the splitter's handle and the rounding to whole pixels and
        // percent.
        EXPECT_NEAR(g.value(0) * 100 / (g.value(0) + g.value(1)), f.oben, 2) << f.oben;
    }
    setFormStorageLocation(vorher);
}

TEST_F(DrucklayoutWerkstattTest, TheFilterRowNarrowsTheListAndThePreviewAndActionsFollowIt)
{
    briefpapier(950, QStringLiteral("Demo-Briefpapier"), spDeutsch, -1);
    frame->FrameAktualisieren();
    grid::GridView *v = frame->cxGridView;
    EXPECT_TRUE(v->filterRowVisible());
    grid::GridColumn *name = v->columnByFieldName(QStringLiteral("NAME"));
    // A filter text with the rows, the focused ID (0 for none) and the state of the actions
    // expected under it.
    struct Fall
    {
        const char *filter;
        QStringList zeilen;
        std::int32_t fokus;
        bool bearbeitbar;
    };
    // A filter keeps the focus on a row it leaves, else moves it to the first shown; none shown: nothing to act on.
    const std::int32_t standard = zahl(QStringLiteral("select ID from BAS_REPORTING_LAYOUTS where LAYOUT_NAME = 'Standard-Briefpapier'"));
    for (const Fall &f : {Fall{"demo", {QStringLiteral("Demo-Briefpapier")}, 950, true},
                          Fall{"gibt es nicht", {}, 0, false},
                          Fall{"standard", {QStringLiteral("Standard-Briefpapier")}, standard, true}}) {
        // The filter ignores case and matches part of a name: "demo" finds "Demo-Briefpapier".
        // Each case replaces the filter of the one before.
        v->setFilterValue(name, QString::fromUtf8(f.filter));
        EXPECT_EQ(zeilen(), f.zeilen) << f.filter;
        EXPECT_EQ(frame->FokussierteID(), f.fokus) << f.filter;
        EXPECT_EQ(frame->ActionBearbeiten->isEnabled(), f.bearbeitbar) << f.filter;
        EXPECT_EQ(frame->ActionLoeschen->isEnabled(), f.bearbeitbar) << f.filter;
    }
    // The focus reached this row through the filter alone, and the preview has to render it just
    // the same.
    EXPECT_EQ(frame->VorlagenvorschauAnzeigen(), 0) << frame->lblVorschauFehler->text().toStdString();
    // Reading the list again keeps the filter and the focused template.
    frame->FrameAktualisieren();
    // The refresh reads both letterheads from the table, yet the filter still in force leaves one
    // of them listed.
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Standard-Briefpapier")});
    EXPECT_EQ(frame->FokussierteID(), standard);
    v->clearFilter();
    EXPECT_EQ(zeilen().size(), 2);
    EXPECT_EQ(frame->FokussierteID(), standard);
    // A filter that hid the focused template gives it back when it is lifted.
    v->setFilterValue(name, QStringLiteral("demo"));
    ASSERT_EQ(frame->FokussierteID(), 950);
    v->setFilterValue(name, QStringLiteral("gibt es nicht"));
    v->clearFilter();
    EXPECT_EQ(frame->FokussierteID(), 950);
    // Two rows selected: nothing to edit or delete.
    v->selectRow(0, false);
    // The second argument adds the row to the selection instead of replacing it, so both rows are
    // selected now.
    v->selectRow(1, true);
    EXPECT_FALSE(frame->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(frame->ActionLoeschen->isEnabled());
}

TEST_F(DrucklayoutWerkstattTest, TheGridMenuOffersTheViewOptionsAndTheirExportName)
{
    QMenu *popup = frame->cxGrid->popupMenu();
    ASSERT_NE(popup, nullptr);
    // The first round finds the filter row switched on and turns it off; the second has to find
    // the entry unchecked, which shows that the menu reads the view's state each time it is built.
    for (int offen = 0; offen < 2; ++offen) { // built anew on every opening
        // Emitted directly, so the menu is filled without a popup on the screen that waits for
        // input.
        emit popup->aboutToShow();
        QMenu *optionen = nullptr;
        for (QAction *a : popup->actions())
            if (a->menu() && a->text() == QStringLiteral("Ansicht-Optionen"))
                optionen = a->menu();
        ASSERT_NE(optionen, nullptr);
        QAction *filterzeile = nullptr;
        for (QAction *a : optionen->actions())
            if (a->objectName() == QStringLiteral("FilterZeile"))
                filterzeile = a;
        ASSERT_NE(filterzeile, nullptr) << offen;
        EXPECT_EQ(filterzeile->isChecked(), offen == 0);
        if (offen == 0) {
            filterzeile->trigger();
            EXPECT_FALSE(frame->cxGridView->filterRowVisible());
        }
        // Still one entry after the second round: a new build replaces the old entries instead of
        // adding to them.
        EXPECT_EQ(popup->actions().size(), 1);
    }
}

TEST_F(DrucklayoutWerkstattTest, TheGridLayoutIsKeptPerUser)
{
    const QString vorher = Global()->glPfade->pfSettingsFormStorage;
    Global()->glPfade->pfSettingsFormStorage = programmOrdner.path() + QStringLiteral("/FormStorage/");
    QDir().mkpath(Global()->glPfade->pfSettingsFormStorage);
    const auto neu = [this] {
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        frame->show();
    };
    // Looks the column up in the current frame at every call. A stored pointer would be dangling
    // as soon as the frame is replaced.
    const auto sprache = [this] { return frame->cxGridView->columnByFieldName(QStringLiteral("LANGUAGE")); };
    // The user is set before the frame is built, since the layout is kept under whoever is
    // current.
    currentuser::setSource([] { return 7; });
    frame.reset();
    neu();
    ASSERT_TRUE(sprache()->visible());
    sprache()->setVisible(false);
    frame->cxGridView->setFilterRowVisible(false);
    frame.reset(); // stores
    struct Fall
    {
        int benutzer;
        bool sichtbar;
    };
    // User 7 hid the language column and gets it back hidden. User 8 has stored nothing and sees
    // the default with the column shown.
    for (const Fall &f : {Fall{7, false}, Fall{8, true}}) {
        currentuser::setSource([b = f.benutzer] { return b; });
        neu();
        EXPECT_EQ(sprache()->visible(), f.sichtbar) << f.benutzer;
        // The hidden fields stay out of the user's reach, whatever the file says.
        EXPECT_FALSE(frame->cxGridView->columnByFieldName(QStringLiteral("FILENAME"))->visibleForCustomization());
        // The restored view lists the templates as before.
        EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Standard-Briefpapier")}) << f.benutzer;
        // Closed before the next round changes the user, so this frame does not store its layout
        // under the wrong one.
        frame.reset();
    }
    currentuser::setSource({});
    Global()->glPfade->pfSettingsFormStorage = vorher;
    neu();
}

TEST_F(DrucklayoutWerkstattTest, SettingsOpenThePrintAndExportOptionsPageOfTheConfigurationDialog)
{
    auto &dialog = ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
    const auto vorher = dialog;
    // Emptied and the frame rebuilt, because the frame decides on construction whether its
    // settings action is available; a dialog installed later does not change a frame that already
    // exists.
    dialog = {};
    frame.reset();
    frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
    EXPECT_FALSE(frame->ActionEinstellungen->isEnabled()) << "no configuration dialog";
    QList<std::pair<int, int>> aufrufe;
    dialog = [&aufrufe](int seite, int art) {
        aufrufe << std::pair{seite, art};
        return 0;
    };
    frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
    ASSERT_TRUE(frame->ActionEinstellungen->isEnabled());
    frame->ActionEinstellungen->trigger();
    // Exactly one call, with page 11 and kind 0 as the frame passes them.
    EXPECT_EQ(aufrufe, (QList<std::pair<int, int>>{{11, 0}}));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Standard-Briefpapier")});
    // The frame goes before the dialog function is put back, so nothing that was built with the
    // recording lambda is left when aufrufe ends.
    frame.reset();
    dialog = vorher;
}
