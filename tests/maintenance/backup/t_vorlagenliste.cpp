// The list page of the backup and restore templates on a fresh company database with the demo's
// own template, offscreen.

#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "maintenance/backup/uFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01.h"
#include "maintenance/backup/uFR_DatensicherungsUndWiederherstellungsVorlagen01.h"
#include "OwnTransactionRead.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

using Seite = TFR_DatensicherungsUndWiederherstellungsVorlagen01;

namespace {

// The page reads through dm's connection, while sql and anzahl work on the fixture's own. A row
// written by a helper after the page has opened shows there only once the page reloads.
class VorlagenListe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        dm = std::make_unique<TFO_HauptdatenModulDM>(programmOrdner.path());
        dm->IB_ConnectionMain.attach(datenbank.params());
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &dm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &dm->IB_TransactionMain;
        // verweigert is read at each call, so a right added inside a test takes effect at the next
        // action.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
        // The demo company's own template.
        sql(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS, SAVE_ARCHIVE, SAVE_EXPORTS) "
                           "values (23, 'Belege sichern', 2, -1, -1, -1)"));
        // Row 23 was inserted with a fixed ID, which leaves the generator behind. Set to 23, it
        // gives 24 to the next new template instead of running into this row.
        sql(QStringLiteral("set generator SUP_BACKUP_TEMPLATES_PRIMARYKEY to 23"));
    }
    void TearDown() override
    {
        // The page goes first, because it works on the connection that dm.reset() takes down.
        DatensicherungsVorlagenSchliessen();
        gridAktionsDienste().rechtErteilt = {};
        dm.reset();
        dialoge.reset();
    }
    void sql(const QString &s) { datenbank.connection().executeImmediate(s); }
    int anzahl(const QString &where)
    {
        return int(db::Field::toInt64(firstValue(&datenbank.connection(), nullptr, QStringLiteral("select count(*) from SUP_BACKUP_TEMPLATES where ") + where), QString()));
    }
    Seite *zeigen()
    {
        // The entry function puts the page on panel, and the page is then fetched separately. It
        // can be null, so tests check it before use where that is the point.
        DatensicherungsVorlagenAnzeigen(nullptr, &panel);
        return DatensicherungsVorlagenFrame();
    }
    static int zeile(grid::GridView *v, int id)
    {
        // Group rows count as rows of the view, so an index depends on the grouping and is looked
        // up anew each time. -1 means that the view does not show the ID.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                return r;
        return -1;
    }
    static void auswaehlen(grid::GridView *v, std::initializer_list<int> ids)
    {
        // The old selection is dropped first, since selectRow with true adds to it. The first ID
        // also gets the focus, so the list must not be empty.
        v->clearSelection();
        v->setFocusedRowIndex(zeile(v, *ids.begin()));
        for (int id : ids)
            v->selectRow(zeile(v, id), true);
    }
    void testzeilen()
    {
        // 22 is the highest ID that counts as a system template, 24 and 25 are ordinary ones. With
        // the six system rows and row 23 the table then holds 10.
        for (int id : {22, 24, 25})
            sql(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DATABASE) values (%1, 'Test %1', 2, -1)")
                    .arg(id));
    }

    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    QWidget panel;
    QStringList verweigert;
};

} // namespace

TEST_F(VorlagenListe, TheListGroupsByTypeAndItsActionsFollowTheRows)
{
    Seite *f = zeigen();
    ASSERT_NE(f, nullptr);
    // Six system templates and the demo's own one; the two group rows are not counted.
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Datensicherungs- und Wiederherstellungsvorlagen (7 Einträge)"));
    grid::GridView *v = f->view();
    QStringList sicherung, wiederherstellung;
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() <= 0)
            continue; // a group row
        const int typ = v->value(r, v->columnByFieldName(QStringLiteral("TEMPLATE_TYPE"))).toInt();
        const QString name = v->value(r, v->columnByFieldName(QStringLiteral("TEMPLATE_NAME"))).toString();
        (typ == 2 ? sicherung : wiederherstellung) << name;
    }
    sicherung.sort();
    EXPECT_EQ(sicherung, (QStringList{QStringLiteral("Alles Sichern"), QStringLiteral("Belege sichern"), QStringLiteral("Datenbank sichern"),
                                      QStringLiteral("Datenbank und Dokumente sichern")}));
    EXPECT_EQ(wiederherstellung.size(), 3);
    // Index 0 is the first grouping level.
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("TEMPLATE_TYPE"))->groupIndex(), 0);
    QStringList gruppen;
    // Captions are collected from the group rows alone, so exactly two are expected. filter is
    // case-sensitive, so "Sicherung" does not match the word "Wiederherstellung".
    for (int r = 0; r < v->rowCount(); ++r)
        if (v->rowKind(r) == grid::RowKind::Group)
            gruppen << v->groupCaption(r);
    ASSERT_EQ(gruppen.size(), 2);
    // The type's picture-list text, not its number, heads each group.
    EXPECT_EQ(gruppen.filter(QStringLiteral("Sicherung")).size(), 1) << gruppen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gruppen.filter(QStringLiteral("Wiederherstellung")).size(), 1) << gruppen.join(QLatin1Char('|')).toStdString();

    // Editing needs exactly one row, deleting works on several.
    auswaehlen(v, {1});
    EXPECT_TRUE(f->ActionBearbeiten->isEnabled());
    auswaehlen(v, {1, 3});
    EXPECT_FALSE(f->ActionBearbeiten->isEnabled());
    EXPECT_TRUE(f->ActionLoeschen->isEnabled());

    // The title counts the rows left after filtering. Both actions must go off although rows 1 and
    // 3 were selected a moment ago.
    v->setFilterValue(v->columnByFieldName(QStringLiteral("TEMPLATE_NAME")), QStringLiteral("gibt es nicht"));
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Datensicherungs- und Wiederherstellungsvorlagen (0 Einträge)"));
    EXPECT_FALSE(f->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(f->ActionLoeschen->isEnabled());
}

// At the work area's size every name shows whole and the seven parts show as ticks.
TEST_F(VorlagenListe, TheNamesShowWholeAndThePartsAsTicks)
{
    panel.resize(1300, 700);
    panel.show();
    Seite *f = zeigen();
    ASSERT_NE(f, nullptr);
    f->resize(panel.size());
    // The column widths are final only after the pending resize and layout events have run.
    QApplication::processEvents();
    // The picture is written just when the variable names a folder; a normal run skips it.
    if (const QString ordner = qEnvironmentVariable("FEROLT_SHOT_DIR"); !ordner.isEmpty())
        panel.grab().save(ordner + QStringLiteral("/329-backup-template-list.png"));
    grid::GridView *v = f->view();
    grid::GridColumn *name = v->columnByFieldName(QStringLiteral("TEMPLATE_NAME"));
    grid::GridControl *gitter = panel.findChild<grid::GridControl *>();
    ASSERT_TRUE(gitter);
    int abschnitt = -1;
    // A header section need not have the column's own index, so the section is searched by its
    // column. If none matches, -1 stops the test below.
    for (int i = 0; i < gitter->body()->header()->count(); ++i)
        if (gitter->columnOfSection(i) == name)
            abschnitt = i;
    ASSERT_GE(abschnitt, 0);
    const QFontMetrics fm(gitter->body()->font());
    for (int r = 0; r < v->rowCount(); ++r) {
        if (v->rowKind(r) == grid::RowKind::Group)
            continue;
        const QString text = v->value(r, name).toString();
        // The section must be 8 pixels wider than the text itself: a name of 240 pixels needs at
        // least 248.
        EXPECT_GE(gitter->body()->header()->sectionSize(abschnitt), fm.horizontalAdvance(text) + 8) << text.toStdString();
    }
    EXPECT_EQ(v->columnByFieldName(QStringLiteral("SAVE_DATABASE"))->editorKind(), grid::EditorKind::CheckBox);
}

TEST_F(VorlagenListe, SystemTemplatesStayAndOthersGo)
{
    testzeilen();
    Seite *f = zeigen();
    grid::GridView *v = f->view();
    // ID 22 tests the upper edge of the system range, and 23 below the first ID that may be
    // deleted.
    auswaehlen(v, {22});
    dialoge->clear();
    f->ActionLoeschen->trigger();
    // One request means that the refusal came at once, without a question whether to delete.
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Die ausgewählte Vorlage ist ein Systemeintrag und kann nicht gelöscht werden."));
    EXPECT_EQ(anzahl(QStringLiteral("ID = 22")), 1);

    auswaehlen(v, {23});
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    EXPECT_EQ(anzahl(QStringLiteral("ID = 23")), 0);

    QStringList fortschritt;
    QTimer beobachter;
    // The zero timer fires whenever the deletion lets events run, and so sees the progress window
    // in between. Each label text is noted once, in the order of its appearance.
    QObject::connect(&beobachter, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFO_FortschrittsAnzeige01 *>(w); p && p->isVisible() && !fortschritt.contains(p->cxLabelAktuellerVorgang->text()))
                fortschritt << p->cxLabelAktuellerVorgang->text();
    });
    beobachter.start(0);
    auswaehlen(v, {22, 24, 25});
    // Cleared before the deletion, so that the messages counted below belong to this one alone.
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    // The hint about the system template comes when no progress window could cover it.
    bool unterFortschritt = false;
    // The inspector looks at the moment the message is raised, since the progress window may be
    // gone once the action has returned. One sighting is enough to set the flag for good.
    dialoge->setInspector([&](const ferolt::ui::DialogRequest &r) {
        if (!r.text.startsWith(QStringLiteral("Eine oder mehrere")))
            return;
        for (QWidget *w : QApplication::topLevelWidgets())
            unterFortschritt = unterFortschritt || (qobject_cast<TFO_FortschrittsAnzeige01 *>(w) && w->isVisible());
    });
    f->ActionLoeschen->trigger();
    // The inspector refers to local variables and is removed as soon as it has done its work.
    dialoge->setInspector({});
    beobachter.stop();
    EXPECT_FALSE(unterFortschritt);
    // Of the three rows just the system template is left, so one refused row does not stop the
    // others.
    EXPECT_EQ(anzahl(QStringLiteral("ID in (22, 24, 25)")), 1);
    EXPECT_EQ(anzahl(QStringLiteral("ID = 22")), 1);
    // Each comparison adds 0 or 1: the system hint must come once for the whole selection, and the
    // message for rows that failed not at all.
    int systemMeldungen = 0, fehler = 0;
    for (const auto &r : dialoge->requests()) {
        systemMeldungen += r.text.startsWith(QStringLiteral("Eine oder mehrere der ausgewählten Vorlagen gehört / gehören zu Systemeinträgen"));
        fehler += r.text.startsWith(QStringLiteral("Mindestens einer"));
    }
    EXPECT_EQ(systemMeldungen, 1);
    EXPECT_EQ(fehler, 0);
    ASSERT_FALSE(fortschritt.isEmpty());
    // The total is 3, so the system template counts as a step of its own although it stays.
    EXPECT_EQ(fortschritt.first(), QStringLiteral("Vorlage 1 von 3 wird gelöscht..."));
    EXPECT_EQ(fortschritt.last(), QStringLiteral("Vorlage 3 von 3 wird gelöscht..."));
}

TEST_F(VorlagenListe, AHeldRowStaysAndCancelKeepsTheRest)
{
    testzeilen();
    sql(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DATABASE) values (26, 'Test 26', 2, -1)"));
    auto zweite = datenbank.attachAnother();
    TBenutzerDatensatzSperrung andere(zweite.get());
    // The second connection now holds row 25, and andere lives to the end of the test, so the
    // deletion can't get it.
    ASSERT_EQ(andere.IstDatensatzInBearbeitung(nullptr, 25, QStringLiteral("SUP_BACKUP_TEMPLATES"), false, false), 0);
    Seite *f = zeigen();
    auswaehlen(f->view(), {24, 25});
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    // The free row goes although the other one is held, and the user hears of the failure in the
    // last message.
    EXPECT_EQ(anzahl(QStringLiteral("ID = 24")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("ID = 25")), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!"));

    // Cancelled once the first row went: the others stay.
    sql(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DATABASE) values (27, 'Test 27', 2, -1)"));
    // Row 27 came in after the page was opened. Without this reload zeile would return -1 for it
    // and the selection would miss a row.
    f->FrameAktualisieren(4, 0);
    QTimer abbruch;
    QObject::connect(&abbruch, &QTimer::timeout, [&] {
        // Setting the flag while "Vorlage 2" is shown stands for the user's cancel: the first row
        // is gone by then and the second not yet.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<TFO_FortschrittsAnzeige01 *>(w); p && p->isVisible() &&
                                                                      p->cxLabelAktuellerVorgang->text().startsWith(QStringLiteral("Vorlage 2")))
                FortschrittAbgebrochen = true;
    });
    abbruch.start(0);
    auswaehlen(f->view(), {26, 27, 23});
    dialoge->queue(ferolt::ui::ButtonYes);
    f->ActionLoeschen->trigger();
    abbruch.stop();
    // One of three is gone. The count leaves open which one, as that depends on the order in which
    // the view hands out its rows.
    EXPECT_EQ(anzahl(QStringLiteral("ID in (23, 26, 27)")), 2);
}

TEST_F(VorlagenListe, ARowInsertedOnAnotherWorkstationAppears)
{
    Seite *f = zeigen();
    ASSERT_EQ(f->recordCount(), 7);
    TEventRegistrierung &ereignisse = *Global()->glEventRegistrierung;
    ASSERT_TRUE(ereignisse.Aktivieren(true));
    // Checked after the page has opened: its table must be the one name that is listened for.
    ASSERT_EQ(ereignisse.RegistrierteNamen(), QStringList{QStringLiteral("SUP_BACKUP_TEMPLATES")});
    // The engine's first answer to the registration only sets the base counts.
    QElapsedTimer anmeldung;
    anmeldung.start();
    // A fixed wait of 1.5 seconds, as nothing signals that the base counts have arrived. An insert
    // made too early could be swallowed by them.
    while (anmeldung.elapsed() < 1500)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    auto zweite = datenbank.attachAnother();
    zweite->executeImmediate(QStringLiteral("insert into SUP_BACKUP_TEMPLATES (ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DATABASE) "
                                            "values (24, 'Von nebenan', 1, -1)"));
    QElapsedTimer uhr;
    uhr.start();
    // Ends as soon as row 24 shows; the 15 seconds are just the limit for a failing run.
    while (zeile(f->view(), 24) < 0 && uhr.elapsed() < 15000) // a loaded machine delivers late
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    ereignisse.Deaktivieren();
    EXPECT_GE(zeile(f->view(), 24), 0);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Datensicherungs- und Wiederherstellungsvorlagen (8 Einträge)"));
}

TEST_F(VorlagenListe, ANewRestoreOnlyTemplateIsFocused)
{
    Seite *f = zeigen();
    grid::GridView *v = f->view();
    // The focus starts on another row, so finding it on the new one later proves that the page
    // moved it.
    auswaehlen(v, {1});
    QTimer zeitgeber;
    zeitgeber.setSingleShot(true);
    QObject::connect(&zeitgeber, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<TFO_DatensicherungsUndWiederherstellungsVorlageNeuBearbeiten01 *>(w); d && d->isVisible()) {
                // A new entry opens with both types ticked. Clicking depends on the present state,
                // so the step reaches "restore only" from whatever the dialog starts with.
                if (d->cxCheckBoxSicherungsvorlage->isChecked())
                    d->cxCheckBoxSicherungsvorlage->click();
                if (!d->cxCheckBoxWiederherstellungsvorlage->isChecked())
                    d->cxCheckBoxWiederherstellungsvorlage->click();
                // The keys are added to what the field holds. The exact name asked for below would
                // not be found if the field had started with a text.
                QTest::keyClicks(d->cxTextEditWiederherstellungsvorlageName, QStringLiteral("Nur Ruecksicherung"));
                d->cxDBCheckBoxDokumente->click();
                d->speichernAction()->trigger();
                // A refused save would keep the dialog open and the action from returning.
                // Cancelled here, it shows as a missing row in the check below.
                if (d->isVisible())
                    d->abbrechenAction()->trigger();
            }
    });
    // Started before the trigger, because ActionNeu returns only when the dialog has closed.
    zeitgeber.start(0);
    f->ActionNeu->trigger();
    // Stops the test when no row was made, so the cursor below has a row to read.
    ASSERT_EQ(anzahl(QStringLiteral("TEMPLATE_NAME = 'Nur Ruecksicherung'")), 1);
    db::FbCursor c(&datenbank.connection());
    c.sql() << QStringLiteral("select ID, TEMPLATE_TYPE from SUP_BACKUP_TEMPLATES where TEMPLATE_NAME = 'Nur Ruecksicherung'");
    c.open();
    const int neu = c.fieldByIndex(0).asInteger();
    EXPECT_EQ(c.fieldByIndex(1).asInteger(), 1);
    // No backup row exists in this case, so the page has to focus the ID of the restore row.
    EXPECT_EQ(f->focusedId(), neu);
    EXPECT_EQ(f->titleBar()->title()->text(), QStringLiteral("Datensicherungs- und Wiederherstellungsvorlagen (8 Einträge)"));
}

TEST_F(VorlagenListe, WithoutTheDeleteRightNothingGoes)
{
    testzeilen();
    verweigert << QStringLiteral("xDatensicherungsvorlagen_Loeschen");
    Seite *f = zeigen();
    // One row and several rows are both tried, as the right has to hold for either kind of
    // selection.
    for (std::initializer_list<int> ids : {std::initializer_list<int>{23}, std::initializer_list<int>{23, 24, 25}}) {
        auswaehlen(f->view(), ids);
        dialoge->clear();
        // A Yes is at hand, so a question whether to delete would not be what holds the rows back.
        dialoge->queue(ferolt::ui::ButtonYes);
        f->ActionLoeschen->trigger();
        // The single message is the one about the missing right; no question to confirm was asked
        // besides it.
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
        // 6 system rows, row 23 and the three test rows are still there after each round.
        EXPECT_EQ(anzahl(QStringLiteral("1=1")), 10);
    }
}
