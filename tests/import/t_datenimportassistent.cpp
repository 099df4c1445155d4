/*
 * Drives the import wizard through its own widgets and actions against a company's database and
 * checks pages, status, staging tables, log and stored rows. ImportAssistent builds the data
 * module and then the window on it; its helpers pick kind and format, load and map a file and
 * stage the rows. The tests go on with ActionDatenVerarbeiten, ActionVerarbeitungDurchfuehren,
 * ActionImportDurchfuehren and ActionSpeichern in that order, and dimpImportStatus decides which
 * of them is enabled. Derived fixtures add dialogs for new entries, a company without demo data or
 * the program's own entry. Process-wide hooks are reset when a test ends.
 */
#include "import/uFO_DatenimportNeuBearbeiten01.h"
#include "import/uFO_DatenimportNeuBearbeitenDM.h"
#include "import/uFO_ImportHinweise01.h"
#include "import/uFR_DatenimportDublettenNummernkreis.h"
#include "import/uUN_Datenimport.h"
#include "import/uUN_Datenverarbeitung.h"
#include "import/uUN_Dublettenbehandlung.h"
#include "import/uUN_Importlog.h"
#include "import/uUN_ImportTabellen.h"
#include "import/ImportStringGrid.h"
#include "OwnTransactionRead.h"

#include "DemoCompany.h"
#include "ModalSteps.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontaktKategorienNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_PreislistenNeuBearbeiten01.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProduktKategorienNeuBearbeiten01.h"
#include "03_Kleinstammdaten/dialogs/uFO_MehrwertSteuerSatzNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "FreshDatabase.h"
#include "TestFiles.h"
#include "readers/WorkbookFiles.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "import/ImportOptionsseiten.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QScopeGuard>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using ferolt::ui::ScriptedResponder;

namespace {

// Puts a new user object with this one right set or withheld into the global session. SetUp grants
// it before the wizard is built; a test may call it again with false while the window is open,
// which shows that the right is looked up when the transfer is pressed and not just when the
// wizard opens.
void importRechtGeben(bool recht = true)
{
    auto *b = new TBenutzer;
    b->bnID = 1;
    b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt = recht;
    Global()->glBenutzer = asService(b);
}

// The combo as the user changes it (only a user's change refreshes the page).
void auswaehlen(ferolt::ui::ImageComboBox *box, int wert)
{
    // A value the list does not hold ends the helper here, before activated goes out. A fatal
    // assertion leaves just the function it stands in, so the calling test runs on with the old
    // selection and a recorded failure.
    ASSERT_TRUE(box->setValue(wert));
    // Qt sends activated for a choice made by the user, not for a selection set by code. Sending
    // it by hand after the value is set makes the page's handlers run; the order matters, because
    // they read the value that is current at that moment.
    emit box->activated(box->currentIndex());
}
// Takes list values that are no plain numbers, such as a field name or the markers "-n-" and
// "-t-". An int argument fits the overload above exactly and goes there, so a number meant as a
// QVariant has to be wrapped by the caller.
void auswaehlen(ferolt::ui::ImageComboBox *box, const QVariant &wert)
{
    ASSERT_TRUE(box->setValue(wert));
    emit box->activated(box->currentIndex());
}
// Serves the plain combos for separator and text qualifier, which are chosen by their text. There
// is no check that the text was found, unlike in the two overloads above; activated is sent in any
// case with whatever index is current then.
void auswaehlen(QComboBox *box, const QString &text)
{
    box->setCurrentText(text);
    emit box->activated(box->currentIndex());
}

// Holds one wizard with its data module for one test. The window is built on a reference to the
// module, so w has to be destroyed before dm. Declaring dm first gives that order for free should
// TearDown's explicit resets not be reached, since members are destroyed in reverse order of
// declaration.
class ImportAssistent : public ::testing::Test
{
protected:
    testsupport::DemoCompany firma;
    testsupport::TempFolder ordner;
    int hinweise = 0;
    // Copied while the fixture object is constructed, which is before SetUp replaces the hook.
    // That is why TearDown can hand back the state from before the test, even when SetUp stops at
    // its first assertion.
    std::function<int()> vorherigeHinweise = importHinweiseAnzeige();
    std::unique_ptr<TFO_DatenimportNeuBearbeitenDM> dm;
    std::unique_ptr<TFO_DatenimportNeuBearbeiten01> w;

    // The order counts: log folder, user right, session data and the hint hook must be in place
    // before the window is built, because opening the wizard already uses the hook. If an
    // assertion fails here, googletest skips the test body but still calls TearDown, which copes
    // with empty pointers.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        TImportLog::ProgrammOrdnerSetzen(ordner.path());
        importRechtGeben();
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        // Counts the calls instead of showing a window, and the comma expression then yields 1 as
        // the answer. Opening the wizard brings the counter to 1, and the action that shows the
        // hints again brings it to 2.
        importHinweiseAnzeige() = [this] { return ++hinweise, 1; };
        dm = std::make_unique<TFO_DatenimportNeuBearbeitenDM>(nullptr);
        w = std::make_unique<TFO_DatenimportNeuBearbeiten01>(*dm);
        w->show();
        // Lets Qt deliver the pending show and layout events, so that tests which send keys, set
        // the focus or ask for visibility meet a window that is really up.
        QCoreApplication::processEvents();
    }
    // Takes things down in the reverse order of their use: the window, the module it refers to,
    // then the hook and the session data both worked with. Resetting an empty pointer does
    // nothing, so the method also serves tests that have already closed the wizard themselves.
    void TearDown() override
    {
        w.reset();
        dm.reset();
        importHinweiseAnzeige() = vorherigeHinweise;
        ferolt::lookups::releaseSessionData(*Global());
        TImportLog::ProgrammOrdnerSetzen(QString());
    }
    // A wizard of its own, as a user opens it anew.
    void assistentNeuOeffnen()
    {
        // Both objects are replaced, the window first because it refers to the module. Status,
        // chosen file, mapping and options live in them and start afresh, while the company, the
        // temporary folder and the hooks from SetUp stay as they are. References taken earlier
        // from lauf() or from a page are dead after this call.
        w.reset();
        dm.reset();
        dm = std::make_unique<TFO_DatenimportNeuBearbeitenDM>(nullptr);
        w = std::make_unique<TFO_DatenimportNeuBearbeiten01>(*dm);
        w->show();
        QCoreApplication::processEvents();
    }
    // The data module of a wizard that the program's own entry opened, while it runs.
    TFO_DatenimportNeuBearbeitenDM *aktiv = nullptr;
    // Prefers the module that is merely borrowed while the program's own entry runs, and otherwise
    // takes the fixture's. One of the two must be set. Helpers that go to dm directly, such as
    // anzahl and ausfuehren, need dm itself and cannot be used in a run known through aktiv alone.
    TDatenimport &lauf() { return *(aktiv ? aktiv : dm.get())->pub_Datenimport(); }
    // Looks through the program folder with all its subfolders and takes the first file of that
    // name. A missing sample gives an empty string, not a failure; kundenEinlesen therefore
    // asserts the path before it uses it.
    QString beispiel(const QString &name)
    {
        QDirIterator it(firma.programm.path(), {name}, QDir::Files, QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }
    // Counts inside the import's own transaction, so rows that are not committed yet are included.
    // To learn what others see, a test needs a second connection. The condition replaces the
    // default instead of adding to it: a caller with a filter of his own repeats "ID > 0" if he
    // wants it.
    qint64 anzahl(const QString &tabelle, const QString &bedingung = "ID > 0")
    {
        return db::Field::toInt64(firstValue(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion, "select count(*) from " + tabelle + " where " + bedingung), QString());
    }
    // Walks the first page in the order a user has to: the kind, the format, then the separator
    // and the text qualifier that belong to CSV. The file field opens after the last two are both
    // chosen by the user, so each goes through auswaehlen and its activated signal.
    void csvWaehlen(TImportDatenArt art = idaKunden)
    {
        auswaehlen(w->cxImageComboBoxImportDatenArt, art);
        auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfCSV);
        auswaehlen(w->cxComboBoxCSVTrennzeichenHauptdaten, ";");
        auswaehlen(w->cxComboBoxCSVTexterkennungszeichenHauptdaten, "\"");
    }
    // The sample customers read into the staging table through the wizard's first three steps.
    void kundenEinlesen(const QHash<QString, QString> &weitere = {},
                        const QHash<QString, QString> &grund = {{"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"},
                                                                {"MAIN_ADDRESS_CITY", "Ort"}, {"MAIN_ADDRESS_ZIPCODE", "PLZ"}},
                        TImportDatenArt art = idaKunden, const QString &name = "Kunden_Beispiel.csv")
    {
        // Stages a sample file in one go. The mapping is made of a base and additions, so a test
        // about categories, say, adds one pair and keeps the four default customer fields. For
        // products the callers pass a complete base of their own and leave the additions empty.
        csvWaehlen(art);
        const QString datei = beispiel(name);
        ASSERT_FALSE(datei.isEmpty());
        QHash<QString, QString> zuordnung = grund;
        // Inserting one hash into another overwrites equal keys, so a pair from the additions wins
        // over the base mapping for the same target field.
        zuordnung.insert(weitere);
        dateiEinlesen(datei, zuordnung);
    }
    // The chosen file read into the staging table with headings and that mapping of target fields
    // to source headings.
    void dateiEinlesen(const QString &datei, const QHash<QString, QString> &zuordnung)
    {
        // A test that typed the path into the file field arrives here with the file already
        // loaded. Loading it a second time is skipped then, so such a test examines the state its
        // own keys produced.
        if (lauf().dimpImportVorgang()->ImportDatei() != datei)
            w->ImportdateiUebernehmen(datei);
        // It has to be a click: the box set by code does not reach the import object. A click also
        // toggles, so the helper expects the box to be unticked on entry; called with a ticked box
        // it would switch the headings off and the search for heading names below would fail.
        w->cxCheckBoxQuellDatenMitUeberschriften->click();
        w->ActionFeldzuordnung->trigger();
        ASSERT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetFeldzuordnung);
        // After the change to the mapping page the keyboard focus must already sit in the grid, in
        // the column where the source field is picked, so that a user can go on by keys. Index 3
        // is that same column seen by its number.
        ASSERT_TRUE(w->focusWidget());
        EXPECT_EQ(w->focusWidget()->objectName(), "SOURCEFIELD");
        EXPECT_TRUE(w->cxGridFeldzuordnung->isAncestorOf(w->focusWidget()));
        EXPECT_EQ(w->cxGridFeldzuordnung->currentColumn(), 3) << "SOURCEFIELD";
        int gesetzt = 0;
        for (int r = 0; r < w->cxGridFeldzuordnung->rowCount(); ++r) {
            // The first cell shows a caption, while the name of the target field travels in its
            // user role. The mapping is keyed by that name, so a changed caption does not disturb
            // the helper.
            const QString feld = w->cxGridFeldzuordnung->item(r, 0)->data(Qt::UserRole).toString();
            if (!zuordnung.contains(feld))
                continue;
            auto *box = qobject_cast<QComboBox *>(w->cxGridFeldzuordnung->cellWidget(r, 3));
            const int i = box->findText(zuordnung.value(feld));
            // findText gives -1 for a heading the file does not bring. Index 0 is refused as well,
            // since the source headings stand behind the first entry; a match there would mean
            // that the list was not filled as expected.
            ASSERT_GT(i, 0) << feld.toStdString();
            box->setCurrentIndex(i);
            ++gesetzt;
        }
        // Rows without a wish are skipped silently above, so a misspelt target field would go
        // unnoticed. Comparing the counts catches it: five pairs in the mapping need five boxes
        // set.
        ASSERT_EQ(gesetzt, zuordnung.size());
        // Starts the staging and deliberately checks nothing afterwards. Most callers expect to
        // land on the staging page, but a file of headings alone stays on the mapping page with a
        // message, so the outcome is left to the test.
        w->ActionZwischenspeichern->trigger();
    }
    // Runs a statement in the transaction of the import. The wizard sees the change at once
    // without a commit, and it disappears with the import's work when that is thrown away, unless
    // the test commits it.
    void ausfuehren(const QString &sql)
    {
        db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
        q.sql() << sql;
        q.execute();
    }
    // More staged customers beside the sample's three.
    void kundenHinzufuegen(int n)
    {
        // One EXECUTE BLOCK inserts all rows in a single round trip to the server. The IDs come
        // from the generator that belongs to the staging table, so they cannot meet those of the
        // sample rows. With n = 496 and the three sample customers the table holds 499 rows.
        ausfuehren(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                  "insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, NAME1) values "
                                  "(gen_id(%2, 1), 1, 'Weitere'); i = i + 1; end end")
                       .arg(n)
                       .arg(ImportTabellenNamen(idaKunden).ImportGenerator));
    }
    TVerarbeitungsVorgang &verarbeitung() { return *lauf().dimpVerarbeitungsVorgang(); }
    // The processing grid's rows as "<number>: <mode column as shown>", in number order.
    QStringList modusSpalte(const char *nummer = "CONTACTNO")
    {
        // Reads what the grid shows rather than the table behind it, so texts made up for display
        // are part of the result. Without a current view the list is empty. The name passed in
        // must be a column of the view, because both columns are used without a check.
        grid::GridView *v = w->AktuellerView;
        QStringList zeilen;
        if (!v)
            return zeilen;
        grid::GridColumn *modus = v->columnByFieldName("IMPORT_MODE");
        grid::GridColumn *nr = v->columnByFieldName(nummer);
        for (int r = 0; r < v->rowCount(); ++r)
            zeilen << v->displayText(r, nr) + ": " + v->displayText(r, modus);
        // Sorted as text, which frees the expectations from the order in which the grid happens to
        // list the rows. Rows with equal numbers are then told apart by their mode text.
        zeilen.sort();
        return zeilen;
    }
    // The options pages are kept in a list of a common type, and the cast does not check what it
    // gets. Slot 0 must remain the duplicates page and slot 1 the number-range page; swapping them
    // in the wizard would make both accessors read a wrong object.
    TDublettenoptionenSeite &dubletten() { return *static_cast<TDublettenoptionenSeite *>(w->Optionsseiten[0].get()); }
    TNummernkreisoptionenSeite &nummernkreis()
    {
        return *static_cast<TNummernkreisoptionenSeite *>(w->Optionsseiten[1].get());
    }
    // Marks each step of each kind as to be carried out, directly in the processing options. The
    // run then accepts pages that nobody has filled in, which suits tests about what comes later.
    // The tests call it after ActionDatenVerarbeiten, when the pages have been prepared; no
    // mapping statements are created by it.
    void verarbeitungsSchritteSetzen()
    {
        TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
        for (auto &art : p.vervVerarbeitungsOptionen.voVerarbeitungsSchritte)
            for (auto &s : art)
                s.vsDurchfuehren = true;
    }
};

// Instead of running an import the test writes each status into the run and has the window redraw
// itself. That way the enabling of actions and the ticks on the steps are checked on their own,
// without a file or a database row.
TEST_F(ImportAssistent, StartsOnTheOptionsPageAndTheStepsFollowTheStatus)
{
    EXPECT_EQ(w->windowTitle(), "Datenimport neu / bearbeiten");
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetImportoptionen);
    EXPECT_EQ(hinweise, 1);
    EXPECT_FALSE(w->ActionImportoptionen->isEnabled());
    EXPECT_TRUE(w->SchrittErledigt(0));
    EXPECT_FALSE(w->ActionSpeichern->isEnabled());
    EXPECT_TRUE(w->ActionAbbrechen->isEnabled());
    EXPECT_EQ(w->ActionSpeichern->shortcut(), QKeySequence(Qt::Key_F10));
    EXPECT_EQ(w->ActionAbbrechen->shortcut(), QKeySequence(Qt::Key_F11));

    // One expected picture per status: which of the five following actions is open, and which of
    // the five steps carries its done mark. The action for the options page is not listed because
    // it is expected to be disabled throughout.
    struct Zeile
    {
        TImportStatus status;
        bool feld, daten, verarbeitung, import, speichern;
        bool erledigt[5];
    };
    // Read the rows as a staircase: the done marks grow from left to right while at most one
    // action is open. For impsFeldzuordnung none of the five is open although two steps are done,
    // as the user is then on the mapping page and has yet to stage the rows.
    const Zeile tabelle[] = {
        {impsGestartet, true, false, false, false, false, {true, false, false, false, false}},
        {impsFeldzuordnung, false, false, false, false, false, {true, true, false, false, false}},
        {impsZwischenspeicherung, false, true, false, false, false, {true, true, false, false, false}},
        {impsDatenverarbeitung, false, false, true, false, false, {true, true, true, false, false}},
        {impsAbschliessendeEintragung, false, false, false, true, false, {true, true, true, true, false}},
        {impsAbschliessendeSpeicherung, false, false, false, false, true, {true, true, true, true, true}},
    };
    for (const Zeile &z : tabelle) {
        lauf().dimpImportStatus = z.status;
        w->ImportstatusAnzeigen();
        SCOPED_TRACE(int(z.status));
        EXPECT_FALSE(w->ActionImportoptionen->isEnabled());
        EXPECT_EQ(w->ActionFeldzuordnung->isEnabled(), z.feld);
        EXPECT_EQ(w->ActionDatenVerarbeiten->isEnabled(), z.daten);
        EXPECT_EQ(w->ActionVerarbeitungDurchfuehren->isEnabled(), z.verarbeitung);
        EXPECT_EQ(w->ActionImportDurchfuehren->isEnabled(), z.import);
        EXPECT_EQ(w->ActionSpeichern->isEnabled(), z.speichern);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(w->SchrittErledigt(i), z.erledigt[i]) << i;
        // The button in the step bar has to follow its action; otherwise the user could jump to
        // the mapping from a run that has already passed it.
        EXPECT_EQ(w->Schritte[1]->isEnabled(), z.feld);
    }
}

// Follows the first page through its three states: nothing chosen, everything chosen, and a file
// loaded. Faults are shown by a balloon next to the field, so the responder at the end must not
// have recorded a single dialog.
TEST_F(ImportAssistent, TheFirstPageValidatesAndLocksKindAndFormatWhileAFileIsChosen)
{
    // Stands in for the message boxes: it uses answers that were queued, gives the answer named
    // here when none is left, and records each request. Tests read the recorded texts instead of
    // looking at a window on the screen.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    w->ActionFeldzuordnung->trigger();
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetImportoptionen);
    EXPECT_EQ(lauf().dimpImportStatus, impsGestartet);
    // The balloon points at one field, the first that is missing, while the list behind it
    // collects all the gaps. With an untouched page these are three, in the order of the page:
    // kind, format, file.
    ASSERT_TRUE(w->BalloonHint1->isShowing());
    EXPECT_EQ(w->BalloonHint1->text(), "Wählen Sie hier bitte die Art der\nzu importierenden Daten aus.");
    QStringList fehler;
    for (const auto &f : dm->SteuerElementZuordnung.FehlerEintraege())
        fehler << f.FeldName;
    EXPECT_EQ(fehler, (QStringList{"ImportDatenArt", "ImportDatenFormatHauptdaten", "ImportDatei"}));

    auswaehlen(w->cxImageComboBoxImportDatenArt, idaKunden);
    auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfCSV);
    // isVisibleTo asks whether the panel would show inside the wizard, regardless of whether the
    // wizard itself is on the screen. The two detail panels exclude each other, so the test looks
    // at both.
    EXPECT_TRUE(w->RzPanelDetailsHauptdaten_CSV->isVisibleTo(w.get()));
    EXPECT_FALSE(w->RzPanelDetailsHauptdaten_MDB->isVisibleTo(w.get()));
    EXPECT_FALSE(w->cxButtonEditDateiAuswahl->isEnabled()) << "no separator";
    auswaehlen(w->cxComboBoxCSVTrennzeichenHauptdaten, ";");
    EXPECT_FALSE(w->cxButtonEditDateiAuswahl->isEnabled()) << "no text qualifier";
    // Set by the program, the separator refreshes nothing; by the user, it does.
    w->cxComboBoxCSVTexterkennungszeichenHauptdaten->setCurrentText("\"");
    EXPECT_FALSE(w->cxButtonEditDateiAuswahl->isEnabled());
    auswaehlen(w->cxComboBoxCSVTexterkennungszeichenHauptdaten, "\"");
    EXPECT_TRUE(w->cxButtonEditDateiAuswahl->isEnabled());

    auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfACCESS);
    EXPECT_TRUE(w->RzPanelDetailsHauptdaten_MDB->isVisibleTo(w.get()));
    // NoEcho shows no placeholder dots either, so not even the length of the password can be read
    // off the screen.
    EXPECT_EQ(w->cxTextEditDBKennwortHauptdaten->echoMode(), QLineEdit::NoEcho);
    auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfCSV);

    // Hands the path over as the file dialog would after a choice. From now on kind and format are
    // locked, because the loaded sheet and the offered target fields depend on both; resetting the
    // file is the way to unlock them.
    w->ImportdateiUebernehmen(beispiel("Kunden_Beispiel.csv"));
    EXPECT_FALSE(w->PanelDatenArt->isEnabled());
    EXPECT_FALSE(w->PanelFormat->isEnabled());
    EXPECT_TRUE(w->ActionImportdateiZuruecksetzen->isEnabled());
    EXPECT_EQ(w->RzPageControlTabellenblaetter->count(), 1);
    EXPECT_GT(w->AdvStringGridTabellenblatt1->rowCount(), 2);
    EXPECT_TRUE(w->cxCheckBoxQuellDatenMitUeberschriften->isEnabled());

    w->ActionImportdateiZuruecksetzen->trigger();
    EXPECT_TRUE(w->PanelDatenArt->isEnabled());
    EXPECT_TRUE(w->PanelFormat->isEnabled());
    EXPECT_TRUE(w->cxButtonEditDateiAuswahl->text().isEmpty());
    // The sheet tabs never go down to none: after the reset one sheet with its default title is
    // left, ready for the next file. Kind and format survive, so picking a different file of the
    // same sort takes one step.
    EXPECT_EQ(w->RzPageControlTabellenblaetter->count(), 1);
    EXPECT_EQ(w->RzPageControlTabellenblaetter->tabText(0), "Blatt 1");
    EXPECT_EQ(w->cxImageComboBoxImportDatenArt->value().toInt(), idaKunden) << "kind and format stay";
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

// Takes the sample through staging and on to the processing page, then presses the run with
// nothing filled in. The interesting part is which page is still open: steps 0 and 1 already have
// defaults, so the first page in need of the user is step 2.
TEST_F(ImportAssistent, TheSampleCustomersAreStagedAndOnlyTheirKindIsProcessed)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetZwischenergebnis);
    EXPECT_EQ(lauf().dimpImportStatus, impsZwischenspeicherung);
    // The staged rows are counted twice, once in the grid the user sees and once in the table, so
    // a grid that merely repeats the source file would be noticed.
    EXPECT_EQ(w->AdvStringGridDatenimportZiel->model()->rowCount(), 3);
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);

    w->ActionDatenVerarbeiten->trigger();
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetDatenverarbeitung);
    EXPECT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);
    // The processing page has a tab for each kind, and here just the one of the chosen kind may
    // show. Tests that need a second kind switch its tab on by hand.
    EXPECT_EQ(w->SichtbareDatenArten(), (QList<TImportDatenArt>{idaKunden}));
    EXPECT_EQ(w->cxPageControlDatenverarbeitung->tabText(w->cxPageControlDatenverarbeitung->currentIndex()), "Kunden");

    // Steps not chosen: one hint (no error box) names the kind and every open step, and opens the
    // first; nothing runs. A kind stored without a duplicate search starts with "Ohne
    // Dublettensuche fortfahren" ticked, and the number range with the kind's standard range.
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    EXPECT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().caption, "Hinweis...");
    // Pages for fields the file has no column for start with their direct default (the letter
    // salutation's too); the contact kind is never taken unasked.
    EXPECT_EQ(dialoge.last().text,
              "Für die zu importierenden Kunden wurden noch keine bzw. unvollständige Optionen für die Kontaktartzuordnung festgelegt."
              "\n\nDie Seite \"Kontaktart\" wird jetzt geöffnet.");
    // The page in front is compared by its entry in the array of step pages, whose index is the
    // step number. That index equals the tab position only as long as no step before it is hidden.
    EXPECT_EQ(w->RzPageControlDatenverarbeitung->currentWidget(), w->RzTabSheetVerarbeitungsschritt[2]);
}

// Feeds the wizard two files that cannot be opened as a workbook and looks at both halves of the
// reaction: the message with its reason and the return to a page on which another file can be
// picked straight away.
TEST_F(ImportAssistent, AFileThatCannotBeReadIsForgottenWithTheReason)
{
    auswaehlen(w->cxImageComboBoxImportDatenArt, idaKunden);
    auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfXlsx);
    struct Fall
    {
        const char *name;
        QByteArray inhalt;
        const char *detail;
    };
    // The third entry is the reason that must appear in the message. A null there means the
    // opposite check: the word for password must not turn up, so that a damaged file is not blamed
    // on a missing password.
    const Fall faelle[] = {
        {"verschluesselt.xlsx", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\0'),
         "Die Datei ist durch ein Kennwort geschützt. Bitte geben Sie das passende Kennwort an."},
        {"kaputt.xlsx", QByteArray("kein Archiv"), nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Created inside the loop, so each file starts with an empty record and the count of one
        // dialog below holds for it alone.
        ScriptedResponder dialoge(ferolt::ui::ButtonOk);
        const QString pfad = ordner.path() + "/" + f.name;
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        d.close();
        w->ImportdateiUebernehmen(pfad);
        ASSERT_EQ(dialoge.requests().size(), 1);
        const ferolt::ui::DialogRequest &m = dialoge.last();
        // Heading, text and the expandable part are different fields of a request. The check joins
        // them, because it cares that the sentence reaches the user and not in which of the fields
        // it stands.
        EXPECT_TRUE((m.instruction + m.text).contains("Beim Zugriff auf die Import-Datei ist ein Fehler aufgetreten."));
        if (f.detail)
            EXPECT_TRUE((m.text + m.expandedText).contains(QString::fromUtf8(f.detail)));
        else
            EXPECT_FALSE((m.text + m.expandedText).contains("Kennwort"));
        // Three places remember the file: the field, the run and the locked panels. All must be
        // back at the start; a name left in the run would make a later step work with a file that
        // was never read.
        EXPECT_TRUE(w->cxButtonEditDateiAuswahl->text().isEmpty());
        EXPECT_TRUE(lauf().dimpImportVorgang()->ImportDatei().isEmpty());
        EXPECT_TRUE(w->PanelDatenArt->isEnabled());
    }
}

// Ticking the headings box renames the entries of each source list. The choice has to survive
// this, since an entry is identified by the column number in its data and not by the text it
// shows.
TEST_F(ImportAssistent, TheHeadingsBoxOnTheMappingPageRenamesTheSourceFieldsAndKeepsTheChoice)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    csvWaehlen();
    w->ImportdateiUebernehmen(beispiel("Kunden_Beispiel.csv"));
    w->ActionFeldzuordnung->trigger();
    auto *box = qobject_cast<QComboBox *>(w->cxGridFeldzuordnung->cellWidget(0, 3));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->findText("Firma"), -1) << "column numbers without headings";
    // Picked by position, because the names are not known yet. Index 2 turns out to be "Firma"
    // once the headings are on, while the stored column number stays the same before and after the
    // click.
    box->setCurrentIndex(2);
    const int spalte = box->currentData().toInt();
    w->cxCheckBoxQuellDatenMitUeberschriften->click();
    EXPECT_GT(box->findText("Firma"), 0);
    EXPECT_EQ(box->currentData().toInt(), spalte);
    EXPECT_EQ(box->currentText(), "Firma");
}

// Takes a run to its end and proves with a second connection that the rows have arrived. The
// transfer itself is replaced by a single insert, so the test is about the order of the steps and
// the commit, not about how contacts are written.
TEST_F(ImportAssistent, ProcessingTransferAndSavingReachTheSecondAttachment)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    verarbeitungsSchritteSetzen();
    // The sample's person without a company name, taken as a company, is left out.
    dialoge.queue(ferolt::ui::FirstCustomButton); // "Datensätze ignorieren"
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    EXPECT_TRUE(w->ActionImportDurchfuehren->isEnabled());

    // The transfer writes the staged customers as the contact transfer does.
    db::FbTransaction *t = dm->ZuVerwendendeTransaktion;
    QList<TImportDatenArt> gerufen;
    // Replaces the transfer of one kind. The return value 0 means success, a negative one failure.
    // The lambda writes through the import's transaction and refers to local variables of the
    // test, so it may be called only while the test body is still running.
    lauf().DatenArtUebertragen = [&](TImportDatenArt art) -> qint8 {
        gerufen << art;
        db::FbCursor q(t->connection(), t);
        q.sql() << "insert into BAS_CONTACTS (ID, CONTACTTYPE, NAME1) select gen_id(BAS_CONT_PRIMARYKEY, 1), 1, NAME1 "
                   "from SYS_IMPORT_CONTACTS where ID > 0 and NAME1 is not null";
        q.execute();
        return 0;
    };
    w->ActionImportDurchfuehren->trigger();
    EXPECT_EQ(gerufen, (QList<TImportDatenArt>{idaKunden}));
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    EXPECT_TRUE(w->ActionSpeichern->isEnabled());
    w->ActionSpeichern->trigger();
    EXPECT_EQ(w->result(), 1);
    // The result 1 tells the caller that the user wants to keep the data. The test commits here
    // itself; until then a second connection would not find the customer, because uncommitted rows
    // are invisible to it.
    dm->IB_TransactionDatenimport.commit();
    // The connection is declared before the transaction and the cursor that use it. They are
    // destroyed in reverse order, so the connection outlives both.
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma.dm->IB_ConnectionMain.params());
    db::FbTransaction lesen(zweite.get());
    db::FbCursor q(zweite.get(), &lesen);
    q.sql() << "select count(*) from BAS_CONTACTS where NAME1 = 'Bäckerei Sonnenschein GmbH'";
    q.open();
    EXPECT_EQ(q.fieldByIndex(0).asInteger(), 1);
}

// Checks that a database error in the middle of the processing leaves the user where he was: same
// status, the same button enabled, the next one still locked, and the database's reason in the
// message.
TEST_F(ImportAssistent, AFailingProcessingRunKeepsTheProcessingStep)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    verarbeitungsSchritteSetzen();
    TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
    // The customers' kind mapping fails; the persons after them would go through.
    p.vervVerarbeitungsOptionen.voAnsprechpartnerImportieren = true;
    // Switching the tab on makes the contact persons a second kind of the run. They would pass, so
    // a run that let the last kind decide about its success would wrongly move on.
    w->cxPageControlDatenverarbeitung->setTabVisible(2, true);
    // Replaces the statements in the first slot with an update of a column the table does not
    // have. The database refuses it, and its column name is looked for in the message below.
    p.vervZuordnungsanweisungen[0] = {ImportScript::Anweisung{"update SYS_IMPORT_CONTACTS set KEINE_SOLCHE_SPALTE = 1", {}, {}}};
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    EXPECT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);
    EXPECT_TRUE(w->ActionVerarbeitungDurchfuehren->isEnabled());
    EXPECT_FALSE(w->ActionImportDurchfuehren->isEnabled());
    ASSERT_FALSE(dialoge.requests().isEmpty());
    EXPECT_TRUE(dialoge.last().text.contains("KEINE_SOLCHE_SPALTE")) << dialoge.last().text.toStdString();
}

// The transfer of several kinds has to be all or nothing. The second kind fails on the first
// press, after the first kind has already inserted a row; the same button is then pressed again.
TEST_F(ImportAssistent, AFailingSecondKindLeavesNoRowOfTheFirstAndTheNextPressTransfersBothOnce)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    // Two kinds on the processing page.
    w->cxPageControlDatenverarbeitung->setTabVisible(2, true);
    ASSERT_EQ(w->SichtbareDatenArten(), (QList<TImportDatenArt>{idaKunden, idaAnsprechpartner}));
    // Written directly so that the processing can be left out. The window has to be told to
    // redraw, because the actions do not watch the status on their own.
    lauf().dimpImportStatus = impsAbschliessendeEintragung;
    w->ImportstatusAnzeigen();
    db::FbTransaction *t = dm->ZuVerwendendeTransaktion;
    bool scheitern = true;
    QList<TImportDatenArt> gerufen;
    // Customers insert one recognisable row each time they are transferred; contact persons fail
    // with -4 as long as the flag is set. The flag is captured by reference, so changing it
    // between the presses changes the behaviour.
    lauf().DatenArtUebertragen = [&](TImportDatenArt art) -> qint8 {
        gerufen << art;
        if (art == idaKunden) {
            db::FbCursor q(t->connection(), t);
            q.sql() << "insert into BAS_CONTACTS (ID, CONTACTTYPE, NAME1) values (gen_id(BAS_CONT_PRIMARYKEY, 1), 1, 'Einmal')";
            q.execute();
        }
        return art == idaAnsprechpartner && scheitern ? qint8(-4) : qint8(0);
    };
    w->ActionImportDurchfuehren->trigger();
    EXPECT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    // Zero rows although the insert did run: the work of the first kind was undone together with
    // the failure of the second. Without that, the next press would leave the customer in the
    // table twice.
    EXPECT_EQ(anzahl("BAS_CONTACTS", "NAME1 = 'Einmal'"), 0);
    EXPECT_TRUE(w->ActionImportDurchfuehren->isEnabled());
    EXPECT_FALSE(w->ActionSpeichern->isEnabled());
    scheitern = false;
    gerufen.clear();
    w->ActionImportDurchfuehren->trigger();
    // The second press starts from the first kind again instead of continuing with the failed one,
    // which fits the undone insert. The count of exactly one row confirms both.
    EXPECT_EQ(gerufen, (QList<TImportDatenArt>{idaKunden, idaAnsprechpartner}));
    EXPECT_EQ(anzahl("BAS_CONTACTS", "NAME1 = 'Einmal'"), 1);
    EXPECT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
}

// Leads into the restart question from a processing run that the user breaks off, answers it once
// with no and once with yes, and compares what is left each time. Declining must keep the staged
// rows and the page.
TEST_F(ImportAssistent, TheRestartQuestionResetsTheRunOnYesOnly)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);
    verarbeitungsSchritteSetzen();
    // A company without its name: the run asks, the user stops to begin anew, then declines.
    lauf().dimpVerarbeitungsVorgang()->vervPflichtFelder[idaKunden - 1] = {
        TImportFeld{QStringLiteral("NAME1"), QStringLiteral("Kontakt: Firmenname")}};
    {
        db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
        // Value 2 marks a company. All three sample customers become one, including the person
        // without a company name, and it is this row that makes the run ask.
        q.sql() << "update SYS_IMPORT_CONTACTS set CONTACTKIND = 2";
        q.execute();
    }
    // Two answers for two dialogs in a row: the second button of the mandatory-field question,
    // which stops the run, and then no to starting anew. The order of queueing is the order in
    // which the dialogs come.
    dialoge.queue(ferolt::ui::FirstCustomButton + 1);
    dialoge.queue(ferolt::ui::ButtonNo);
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(dialoge.requests().size(), 2);
    EXPECT_TRUE(dialoge.last().text.startsWith("Sie haben bereits Änderungen vorgenommen"));
    EXPECT_TRUE(w->NeustartAbgelehnt());
    EXPECT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetDatenverarbeitung);
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);
    EXPECT_TRUE(w->ActionVerarbeitungDurchfuehren->isEnabled());

    dialoge.queue(ferolt::ui::ButtonYes);
    // Asks the same question directly. With yes the staging table is emptied and the status goes
    // back to the start, and the memory of the earlier refusal is cleared as well; kind and format
    // remain chosen.
    w->ImportNeuStarten();
    EXPECT_FALSE(w->NeustartAbgelehnt());
    EXPECT_EQ(lauf().dimpImportStatus, impsGestartet);
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetImportoptionen);
    EXPECT_TRUE(w->cxButtonEditDateiAuswahl->text().isEmpty());
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 0);
    EXPECT_EQ(w->cxImageComboBoxImportDatenArt->value().toInt(), idaKunden);
    EXPECT_EQ(w->cxImageComboBoxImportDatenFormateHauptdaten->value().toInt(), idfCSV);
    EXPECT_TRUE(w->ActionFeldzuordnung->isEnabled());
    EXPECT_TRUE(w->PanelDatenArt->isEnabled());
}

// The status is set to the last stage on purpose, where most work would be lost, and still neither
// way out asks anything. Both end with the result 2, by which the caller tells a cancelled run
// from a saved one.
TEST_F(ImportAssistent, TheCloseBoxAndCancelGiveTwoWithoutAQuestion)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    lauf().dimpImportStatus = impsAbschliessendeSpeicherung;
    w->close();
    EXPECT_EQ(w->result(), 2);
    // close only hides the window, the object stays usable. Showing it again does not count as a
    // new opening: the hint counter is 1 until the action raises it to 2.
    w->show();
    w->ActionAbbrechen->trigger();
    EXPECT_EQ(w->result(), 2);
    EXPECT_TRUE(dialoge.requests().isEmpty());
    w->ActionImportHinweiseAnzeigen->trigger();
    EXPECT_EQ(hinweise, 2);
}

// Escape closes a list that is open and nothing more: file, mapping and staged rows stay until
// the close box or "Abbrechen" ends the run.
TEST_F(ImportAssistent, EscapeClosesAnOpenListButNeverTheWizard)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    // The base type is enough here, since the popup and its view belong to QComboBox. The combo
    // gets the focus first so that the key meets the place where a user would be.
    QComboBox *art = w->cxImageComboBoxImportDatenArt;
    art->setFocus();
    QCoreApplication::processEvents();
    struct Fall
    {
        const char *was;
        bool listeOffen;
    };
    for (const Fall &fall : {Fall{"an open list", true}, Fall{"a closed list", false}}) {
        SCOPED_TRACE(fall.was);
        if (fall.listeOffen) {
            art->showPopup();
            QCoreApplication::processEvents();
            ASSERT_TRUE(art->view()->isVisible());
        }
        // With the list open the key belongs to the popup's view. With the list closed it goes to
        // the combo, which has no use for it, and an unused Escape travels up to the window, where
        // a QDialog would close by default. The second case is the one that guards the user's
        // work.
        QWidget *ziel = fall.listeOffen ? static_cast<QWidget *>(art->view()) : art;
        QTest::keyClick(ziel, Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_FALSE(art->view()->isVisible());
        EXPECT_TRUE(w->isVisible()) << "the wizard closed on Escape";
    }
    EXPECT_TRUE(dialoge.requests().isEmpty());
    // The ways the run is meant to end still end it.
    w->ActionAbbrechen->trigger();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->result(), 2);
}

// The window is opened with the right and loses it afterwards. The transfer must look at the right
// again when it is pressed: one message, no call of the transfer, and the status unchanged.
TEST_F(ImportAssistent, WithoutTheRightTheTransferAndSavingStay)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    lauf().dimpImportStatus = impsAbschliessendeEintragung;
    w->ImportstatusAnzeigen();
    importRechtGeben(false);
    bool gerufen = false;
    // Only notes that it was called and reports success. If the right were not checked, the flag
    // would be set and the status would move on, so both checks below would fail.
    lauf().DatenArtUebertragen = [&](TImportDatenArt) -> qint8 { return gerufen = true, 0; };
    w->ActionImportDurchfuehren->trigger();
    EXPECT_FALSE(gerufen);
    EXPECT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    EXPECT_EQ(dialoge.requests().size(), 1);
}

// Works through the duplicates page control by control and reads after each step what has arrived
// in the processing object. Page and object must agree at any time, because the run reads the
// object and not the widgets.
TEST_F(ImportAssistent, TheDuplicatesPageHandsItsChoiceToTheProcessingObject)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    TVerarbeitungsVorgang &p = verarbeitung();
    TDublettenoptionenSeite &s = dubletten();
    QTabWidget *seiten = w->RzPageControlDatenverarbeitung;
    ASSERT_TRUE(seiten->isTabVisible(0));
    ASSERT_TRUE(seiten->isTabVisible(1));
    EXPECT_EQ(seiten->tabText(0), "Dublettenoptionen");
    EXPECT_EQ(seiten->tabText(1), "Nummernkreis");
    // Both lambdas ask anew on each call. The first gives the page's own verdict, the second the
    // flag of step 0 for a kind, which is what the run looks at.
    auto komplett = [&] { return w->SeitenstatusKomplett(0); };
    auto schrittGewaehlt = [&](TImportDatenArt art) { return p.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[art][0].vsDurchfuehren; };
    QRadioButton *beibehalten = s.cxRadioButtonGefundeneDuplikateBeibehalten,
                 *ganz = s.cxRadioButtonGefundeneDuplikateAktualisierenKomplett,
                 *teilweise = s.cxRadioButtonGefundeneDuplikateAktualisierenTeilweise;

    // The kind is stored without a search: the box is ticked and the page is done.
    EXPECT_TRUE(s.cxCheckBoxDublettensucheNichtDurchfuehren->isChecked());
    EXPECT_FALSE(s.cxCheckListBoxDublettensuche->isEnabled());
    EXPECT_TRUE(komplett());
    // The positions are found by caption because the order of the offered fields is not part of
    // this test. The value -1 stands for not found and is caught right after the loop.
    int firma = -1, plz = -1;
    for (int i = 0; i < s.cxCheckListBoxDublettensuche->count(); ++i) {
        const QString text = s.cxCheckListBoxDublettensuche->item(i)->text();
        if (text == "Kontakt: Firmenname")
            firma = i;
        if (text == "Hauptanschrift: PLZ")
            plz = i;
    }
    ASSERT_GE(firma, 0);
    ASSERT_GE(plz, 0);

    // Unticked by the user: the list opens; without a field the page is open.
    s.cxCheckBoxDublettensucheNichtDurchfuehren->click();
    EXPECT_TRUE(s.cxCheckListBoxDublettensuche->isEnabled());
    EXPECT_FALSE(komplett());
    EXPECT_FALSE(schrittGewaehlt(idaKunden));
    EXPECT_FALSE(s.RzLabelGefundeneDuplikate->isEnabled());
    EXPECT_FALSE(beibehalten->isEnabled());
    // A field ticked and no mode: open still.
    s.cxCheckListBoxDublettensuche->item(firma)->setCheckState(Qt::Checked);
    EXPECT_FALSE(komplett());
    EXPECT_TRUE(beibehalten->isEnabled());
    EXPECT_TRUE(s.RzLabelGefundeneDuplikate->isEnabled());
    s.cxCheckListBoxDublettensuche->item(plz)->setCheckState(Qt::Checked);
    beibehalten->click();
    // The chosen fields travel as a string with one character per list entry, 1 for ticked and 0
    // for not. In a list of five with the entries 0 and 3 ticked it would read 10010. The length
    // must match the list, so it is taken from the count.
    QString erwartet(s.cxCheckListBoxDublettensuche->count(), QLatin1Char('0'));
    erwartet[firma] = erwartet[plz] = QLatin1Char('1');
    EXPECT_TRUE(komplett());
    EXPECT_EQ(p.HoleAusgewaehlteDublettenFelder(idaKunden), erwartet);
    EXPECT_EQ(p.HoleImportmodusFuerGefundeneDuplikate(idaKunden), imVerwerfen);
    EXPECT_TRUE(p.HoleDurchzufuehrungskennzeichenDublettensuche(idaKunden));
    // Completing the page marks the search step for four kinds, not just for the customers shown.
    // A run with several kinds is thus not held up by a page that was already answered.
    for (TImportDatenArt art : {idaKunden, idaLieferanten, idaProdukte, idaVKPreise})
        EXPECT_TRUE(schrittGewaehlt(art)) << art;
    EXPECT_TRUE(dialoge.requests().isEmpty());

    // "...aktualisieren (komplett)": the warning first, then mode 2; only when newly chosen.
    ganz->click();
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text,
              "Achtung, diese Option bedeutet, dass ALLE Felder des jeweiligen Duplikates verändert werden!\n"
              "D.h. eingelesene Felder ohne Inhalt oder gar nicht erst eingelesene Felder überschreiben evtl. gefüllte "
              "Felder des Duplikates mit \"leerem Inhalt\", sprich löschen die evtl. gespeicherte Inhalte.");
    EXPECT_EQ(p.HoleImportmodusFuerGefundeneDuplikate(idaKunden), imAktualisierenKomplett);
    EXPECT_FALSE(beibehalten->isChecked());
    // Clicking a radio button that is already on changes nothing, so the warning is not shown a
    // second time and the number of requests stays at one.
    ganz->click();
    EXPECT_TRUE(ganz->isChecked());
    EXPECT_EQ(dialoge.requests().size(), 1);
    teilweise->click();
    EXPECT_EQ(p.HoleImportmodusFuerGefundeneDuplikate(idaKunden), imAktualisierenNurEingeleseneFelder);
    EXPECT_FALSE(ganz->isChecked());

    // Ticked by code the box does nothing.
    s.cxCheckBoxDublettensucheNichtDurchfuehren->setChecked(true);
    EXPECT_EQ(p.HoleAusgewaehlteDublettenFelder(idaKunden), erwartet);
    EXPECT_TRUE(p.HoleDurchzufuehrungskennzeichenDublettensuche(idaKunden));
    EXPECT_TRUE(s.cxCheckListBoxDublettensuche->isEnabled());
    // Takes the box back to the state it had, so that the click that follows ticks it. Without
    // this line the click would untick it and the checks below would test the opposite.
    s.cxCheckBoxDublettensucheNichtDurchfuehren->setChecked(false);

    // Ticked by the user: every field unticked, list, label and modes off, no mode, done.
    s.cxCheckBoxDublettensucheNichtDurchfuehren->click();
    // Ticking the box wipes the earlier choice for good: the string keeps its length but consists
    // of zeros, and the mode falls back to none. Since the page counts as complete again, the step
    // is still marked.
    EXPECT_EQ(p.HoleAusgewaehlteDublettenFelder(idaKunden), QString(erwartet.size(), QLatin1Char('0')));
    EXPECT_FALSE(s.cxCheckListBoxDublettensuche->isEnabled());
    EXPECT_FALSE(s.RzLabelGefundeneDuplikate->isEnabled());
    for (QRadioButton *r : {beibehalten, ganz, teilweise}) {
        EXPECT_FALSE(r->isEnabled());
        EXPECT_FALSE(r->isChecked());
    }
    EXPECT_EQ(p.HoleImportmodusFuerGefundeneDuplikate(idaKunden), imKeineAngabe);
    EXPECT_FALSE(p.HoleDurchzufuehrungskennzeichenDublettensuche(idaKunden));
    EXPECT_TRUE(komplett());
    EXPECT_TRUE(schrittGewaehlt(idaKunden));

    // A kind stored with a search loads with the box unticked, its fields and its mode.
    p.SetzeDurchzufuehrungskennzeichenDublettensuche(idaKunden, true);
    p.SetzeAusgewaehlteDublettenFelder(idaKunden, erwartet);
    p.SetzeImportmodusFuerGefundeneDuplikate(idaKunden, imAktualisierenNurEingeleseneFelder);
    // Goes the other way round: the three settings are written to the processing object first, and
    // preparing the pages must carry them into the widgets. This is what happens when stored
    // options are loaded or the kind tab changes.
    w->VerarbeitungsoptionenVorbereiten();
    EXPECT_FALSE(s.cxCheckBoxDublettensucheNichtDurchfuehren->isChecked());
    EXPECT_TRUE(s.cxCheckListBoxDublettensuche->isEnabled());
    EXPECT_EQ(s.Zustaende(), erwartet);
    EXPECT_TRUE(teilweise->isChecked());
    EXPECT_TRUE(komplett());

    // As many columns as the width holds 300 pixels.
    s.cxCheckListBoxDublettensuche->resize(950, 200);
    s.DublettenfelderSpaltenSetzen();
    const int breite = s.cxCheckListBoxDublettensuche->viewport()->width();
    ASSERT_GE(breite, 600);
    EXPECT_EQ(s.cxCheckListBoxDublettensuche->gridSize().width(), breite / (breite / 300));
    // Lower than the items: they wrap into the next column.
    s.cxCheckListBoxDublettensuche->resize(950, 2 * s.cxCheckListBoxDublettensuche->gridSize().height() + 8);
    QCoreApplication::processEvents();
    const int letzte = s.cxCheckListBoxDublettensuche->count() - 1;
    ASSERT_GE(letzte, 2);
    QListWidget *liste = s.cxCheckListBoxDublettensuche;
    EXPECT_GT(liste->visualItemRect(liste->item(letzte)).x(), liste->visualItemRect(liste->item(0)).x());
}

// Gives the company a number range with a year, a running number and a fixed text, and checks what
// the page offers, what it previews and what it hands to the processing object.
TEST_F(ImportAssistent, TheNumberRangePageOffersTheOwnRulesAndPreviewsTheFirstNewNumber)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    // The preview contains the current year, so the clock of the import is stopped at a fixed day.
    // The scope guard sets the real one again even when an assertion leaves the test early.
    datenimportHeute() = [] { return QDate(2026, 4, 20); };
    const auto heute = qScopeGuard([] { datenimportHeute() = [] { return QDate::currentDate(); }; });
    // "<JAHR>" at place 1, "-", the running number at place 2, "/", a part written "<jahr>" at 3.
    ausfuehren("insert into SUP_NUMERATION_TEMPLATES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, ASSIGNED_TO, "
               "PART1_ACTIVE, PART1_LABEL, PART1_DEFAULT_INDEX, PART1_POSITION, PART2_ACTIVE, PART2_LABEL, "
               "PART2_DEFAULT_INDEX, PART2_POSITION, PART3_ACTIVE, PART3_LABEL, PART3_DEFAULT_INDEX, PART3_POSITION, "
               "PART4_ACTIVE, PART4_LABEL, PART4_DEFAULT_INDEX, PART4_POSITION, PART5_ACTIVE, PART5_LABEL, "
               "PART5_DEFAULT_INDEX, PART5_POSITION, SEPERATOR1, SEPERATOR2, SEPERATOR3, SEPERATOR4) values (9001, 1000, "
               "-102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 0, -1, 'Jahr', 0, 1, -1, 'Text', 0, 3, 0, NULL, 0, -1, "
               "0, NULL, 0, -1, -1, '<NUMMER>', 4, 2, '-', '/', NULL, NULL)");
    // The rule fills the template with its values: the number starts at 17, "<JAHR>" is the
    // placeholder in capitals, "<jahr>" the same word in small letters. Put in order by the
    // template's positions and separators, this is the year, a hyphen, 17, a slash and then
    // "<jahr>" as it stands, for small letters are not replaced.
    ausfuehren("insert into SUP_NUMERATION_RULES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, RULE_LABEL, "
               "RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, PART1, PART2, PART3) values (9002, "
               "1000, -102, CURRENT_TIMESTAMP, -102, CURRENT_TIMESTAMP, 'Jahresnummern', 0, 9001, 0, 0, 0, 0, 17, "
               "'<JAHR>', '<jahr>')");
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    TNummernkreisoptionenSeite &n = nummernkreis();
    ferolt::ui::ImageComboBox *box = n.cxImageComboBoxNummernKreisNeuvergabe;
    QStringList texte;
    QList<int> werte;
    for (const ferolt::ui::PickItem &i : box->items().items()) {
        texte << i.description;
        werte << i.value.toInt();
    }
    EXPECT_TRUE(texte.contains("Kundennummern"));
    EXPECT_TRUE(texte.contains("Jahresnummern"));
    EXPECT_FALSE(texte.contains("<neuen Nummernkreis anlegen...>"));
    // The range that the program keeps for itself must not be offered, nor the entry for a new
    // range. Neither has a positive value, so the loop below covers them and any other special
    // entry.
    EXPECT_FALSE(werte.contains(ferolt::documents::SystemNummernKreisIDZuNummernKreisArt(nkaKunden)));
    for (int wert : werte)
        EXPECT_GT(wert, 0);
    // None chosen: the page starts with the kind's standard range and is complete.
    EXPECT_EQ(box->currentText(), "Kundennummern");
    EXPECT_TRUE(w->SeitenstatusKomplett(1));
    EXPECT_FALSE(n.RzLabelVorschau->text().isEmpty());

    TVerarbeitungsVorgang &p = verarbeitung();
    box->setCurrentIndex(box->findText("Kundennummern"));
    const int kunden = box->value().toInt();
    const qint64 naechste = p.HoleAktuelleLaufendeNummer(kunden, nkaKunden);
    EXPECT_GT(naechste, 0);
    // The expected preview is built from the next number the processing object itself reports. The
    // test therefore stays right when the demo data grow, and it shows that preview and run use
    // the same counter.
    EXPECT_EQ(n.RzLabelVorschau->text(), "K-" + QString::number(naechste));
    EXPECT_TRUE(w->SeitenstatusKomplett(1));
    EXPECT_EQ(p.HoleAusgewaehlteNummernkreisID(idaKunden), kunden);
    EXPECT_TRUE(p.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][1].vsDurchfuehren);

    // A change of the index alone is enough on this page: the preview and the stored rule follow
    // without an activated signal. The mapping pages differ in that respect, and tests go through
    // auswaehlen there.
    box->setCurrentIndex(box->findText("Jahresnummern"));
    EXPECT_EQ(n.RzLabelVorschau->text(), "2026-17/<jahr>");
    EXPECT_EQ(n.NummernkreisTeilZuPosition(1), "<JAHR>");
    EXPECT_EQ(n.NummernkreisTeilZuPosition(2), "<NUMMER>");
    // The template has three active positions. Asking for the fourth gives an empty text and not
    // an error.
    EXPECT_EQ(n.NummernkreisTeilZuPosition(4), "");
    EXPECT_EQ(p.HoleAusgewaehlteNummernkreisID(idaKunden), 9002);

    // Loaded again, the kind's rule comes back with its preview.
    w->VerarbeitungsoptionenVorbereiten();
    EXPECT_EQ(box->value().toInt(), 9002);
    EXPECT_EQ(n.RzLabelVorschau->text(), "2026-17/<jahr>");
}

// The grid loads all rows up to a limit and only a window of them beyond it. The test stands one
// row below the limit first, then adds the row that crosses it, and uses the second preparation to
// see whether the columns are left alone.
TEST_F(ImportAssistent, TheProcessingGridTurnsToGridModeFromFiveHundredRowsAndSetsItsColumnsOnce)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    kundenHinzufuegen(496);
    w->ActionDatenVerarbeiten->trigger();
    grid::GridView *v = w->AktuellerView;
    ASSERT_EQ(v, w->cxGridDatenverarbeitungDBTableViewKunden);
    EXPECT_EQ(w->cxGridDatenverarbeitung->activeView(), v);
    EXPECT_TRUE(w->PanelGridDatenverarbeitung->isAncestorOf(w->cxGridDatenverarbeitung));
    EXPECT_EQ(v->recordCount(), 499);
    EXPECT_FALSE(v->gridMode());
    EXPECT_EQ(v->gridModeBufferCount(), 0);
    // The view keeps a mark that its columns have been set up. The second preparation further down
    // relies on it and binds the data without touching captions or widths.
    EXPECT_EQ(v->property("Tag").toInt(), 1);
    grid::GridColumn *name = v->columnByFieldName("NAME1");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->caption(), "Kontakt: Firmenname");
    EXPECT_GT(dubletten().cxCheckListBoxDublettensuche->count(), 0) << "the duplicate fields of the kind";

    // The filter row and its reset on the current view.
    EXPECT_FALSE(v->filterRowVisible());
    w->ActionFilterzeile->trigger();
    EXPECT_TRUE(v->filterRowVisible());
    EXPECT_TRUE(w->MenuItemFilterzeileAnzeigen->isChecked());
    EXPECT_FALSE(w->ActionFilterzeileZuruecksetzen->isEnabled());
    // The percent sign is the wildcard, so the filter means "begins with". Setting a value is what
    // makes the reset action available; after the reset the view has all 499 rows again.
    v->setFilterValue(name, "Bäckerei%");
    EXPECT_TRUE(w->ActionFilterzeileZuruecksetzen->isEnabled());
    w->ActionFilterzeileZuruecksetzen->trigger();
    EXPECT_TRUE(v->filterText().isEmpty());
    EXPECT_FALSE(w->ActionFilterzeileZuruecksetzen->isEnabled());
    EXPECT_EQ(v->recordCount(), 499);
    w->ActionFilterzeile->trigger();
    EXPECT_FALSE(v->filterRowVisible());
    EXPECT_FALSE(w->MenuItemFilterzeileAnzeigen->isChecked());

    // Set up once: a later preparation only binds the rows again.
    name->setCaption("Eigene");
    name->setWidth(77);
    kundenHinzufuegen(1);
    // The data set is closed because the preparation would otherwise keep showing the rows read
    // before. Opened again it holds 499 + 1 = 500 rows, which switches the grid mode on with a
    // buffer of 100.
    verarbeitung().DatenmengeZuImportDatenArt(idaKunden)->close();
    w->VerarbeitungsGridVorbereiten();
    EXPECT_TRUE(v->gridMode());
    EXPECT_EQ(v->gridModeBufferCount(), 100);
    EXPECT_EQ(name->caption(), "Eigene");
    EXPECT_EQ(name->width(), 77);

    // The value-mapping pages fill a column of the current kind's view by its field.
    ASSERT_TRUE(VerarbeitungsGridSpalteFuellen());
    ferolt::ui::PickItemList liste;
    liste.add("Großhandel", 7);
    // The mapping pages do not know the grid; they call this hook with a field name and a list. It
    // acts on the view of the current kind and turns the column into one with a pick list, so IDs
    // show as names.
    VerarbeitungsGridSpalteFuellen()("CONTACT_CATEGORY", liste);
    grid::GridColumn *kategorie = v->columnByFieldName("CONTACT_CATEGORY");
    ASSERT_TRUE(kategorie);
    EXPECT_EQ(kategorie->editorKind(), grid::EditorKind::ImageComboBox);
    ASSERT_EQ(kategorie->editor().imageItems.size(), 1);
    EXPECT_EQ(kategorie->editor().imageItems[0].value.toInt(), 7);
    EXPECT_EQ(kategorie->editor().imageItems[0].description, "Großhandel");
    // A field without a column is passed over quietly, as the pages also offer fields the view
    // does not show. The lookup beside it answers with a null pointer for an unknown field or for
    // a kind without such a view.
    VerarbeitungsGridSpalteFuellen()("KEINE_SOLCHE_SPALTE", liste);
    EXPECT_EQ(w->VerarbeitungsSpalte(idaKunden, "KEINE_SOLCHE_SPALTE"), nullptr);
    EXPECT_EQ(w->VerarbeitungsSpalte(idaWebshopBestellungen, "NAME1"), nullptr);
    EXPECT_TRUE(w->VerarbeitungsSpalte(idaProdukte, "PRODUCTNO")) << "columns made before the view was shown";
}

TEST_F(ImportAssistent, TheFileButtonHandsTheOptionsOverAndACancelledDialogChangesNothing)
{
    csvWaehlen();
    // The button inside the file field is the first action of the line edit. It is triggered as an
    // action, so the whole path with the file dialog runs, unlike in tests that call
    // ImportdateiUebernehmen directly.
    QAction *knopf = w->cxButtonEditDateiAuswahl->actions().value(0);
    ASSERT_TRUE(knopf);
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    const QString datei = beispiel("Kunden_Beispiel.csv");
    // An answer to a file dialog needs more than a button: it carries the chosen paths too. The
    // object is reused further down with a different path, which works because queue took its
    // content the first time.
    ferolt::ui::DialogAnswer gewaehlt;
    gewaehlt.result = ferolt::ui::ButtonOk;
    gewaehlt.files = {datei};
    dialoge.queue(gewaehlt);
    knopf->trigger();
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().filter.contains("csv", Qt::CaseInsensitive)) << dialoge.last().filter.toStdString();
    EXPECT_EQ(w->cxButtonEditDateiAuswahl->text(), datei);
    EXPECT_EQ(lauf().dimpImportVorgang()->ImportDatei(), datei);
    const int zeilen = w->AdvStringGridTabellenblatt1->rowCount();
    EXPECT_GT(zeilen, 2);

    // Cancelling must leave field, run and sheet as they were. The row count taken before serves
    // as proof that the sheet was not even emptied and read again with less.
    dialoge.queue(ferolt::ui::ButtonCancel);
    knopf->trigger();
    EXPECT_EQ(dialoge.requests().size(), 2);
    EXPECT_EQ(w->cxButtonEditDateiAuswahl->text(), datei);
    EXPECT_EQ(lauf().dimpImportVorgang()->ImportDatei(), datei);
    EXPECT_EQ(w->AdvStringGridTabellenblatt1->rowCount(), zeilen);

    // The headings box set by code refreshes nothing; the user's click does.
    w->cxCheckBoxQuellDatenMitUeberschriften->setChecked(true);
    EXPECT_FALSE(lauf().dimpImportVorgang()->ErsteZeileEnthaeltUeberschriften());
    // Restores the unticked state so that the click on the next line ticks the box. The pair shows
    // the difference: set by code the import object does not learn of it, clicked it does.
    w->cxCheckBoxQuellDatenMitUeberschriften->setChecked(false);
    w->cxCheckBoxQuellDatenMitUeberschriften->click();
    EXPECT_TRUE(lauf().dimpImportVorgang()->ErsteZeileEnthaeltUeberschriften());

    // A workbook with a password, through the button: the password text, the file forgotten.
    w->ActionImportdateiZuruecksetzen->trigger();
    // The reset unlocked the format, which is locked while a file is loaded; without it this
    // choice could not be made by a user.
    auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfXlsx);
    const QString geschuetzt = ordner.path() + "/geschuetzt.xlsx";
    QFile d(geschuetzt);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(1024, '\0'));
    d.close();
    gewaehlt.files = {geschuetzt};
    dialoge.queue(gewaehlt);
    // This clears the recorded requests and not the queued answers, so the file dialog still
    // receives its path. The count of two below is then the file dialog and the message that
    // follows it.
    dialoge.clear();
    knopf->trigger();
    ASSERT_EQ(dialoge.requests().size(), 2);
    const ferolt::ui::DialogRequest &m = dialoge.last();
    EXPECT_TRUE((m.text + m.expandedText)
                    .contains("Die Datei ist durch ein Kennwort geschützt. Bitte geben Sie das passende Kennwort an."));
    EXPECT_TRUE(w->cxButtonEditDateiAuswahl->text().isEmpty());
    EXPECT_TRUE(lauf().dimpImportVorgang()->ImportDatei().isEmpty());
}

// A company with the schema only: no contacts and no products.
class ImportAssistentOhneStammdaten : public ::testing::Test
{
protected:
    // Declared in the order of dependence: the data module comes after the database it attaches
    // to, so it is destroyed before it. This fixture does not derive from ImportAssistent, because
    // that one insists on the demo company.
    testsupport::TempFolder programm;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<TFO_HauptdatenModulDM> hdm;
    std::function<int()> vorherigeHinweise = importHinweiseAnzeige();

    void SetUp() override
    {
        hdm = std::make_unique<TFO_HauptdatenModulDM>(programm.path());
        hdm->IB_ConnectionMain.attach(datenbank.params());
        // The wizard reaches the company through the active database of the global session, so its
        // two pointers are turned to this module. They lead into hdm, and nothing may use them
        // once TearDown has destroyed it.
        TDatenbank &aktiv = *Global()->glDatenbanken->dbAktiveDatenbank;
        aktiv.dbIB_Connection = &hdm->IB_ConnectionMain;
        aktiv.dbIB_Transaction = &hdm->IB_TransactionMain;
        importRechtGeben();
        importHinweiseAnzeige() = [] { return 1; };
    }
    void TearDown() override
    {
        importHinweiseAnzeige() = vorherigeHinweise;
        hdm.reset();
    }
};

// Some kinds can only be imported when there is something to attach them to. The test picks a kind
// of each sort in an empty company and reads the reason, then picks one that stands on its own.
TEST_F(ImportAssistentOhneStammdaten, PersonsAndPricesNeedContactsAndProducts)
{
    // Module and window are local here, in this order, so that the window is destroyed first at
    // the end of the test.
    TFO_DatenimportNeuBearbeitenDM dm(nullptr);
    TFO_DatenimportNeuBearbeiten01 w(dm);
    w.show();
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    auswaehlen(w.cxImageComboBoxImportDatenArt, idaAnsprechpartner);
    // The wizard refuses the kind by setting the combo back to its first entry. That change must
    // not start the same check again, which would show the message a second time.
    ASSERT_EQ(dialoge.requests().size(), 1) << "no second refresh";
    EXPECT_EQ(dialoge.last().text,
              "Die Datensätze der ausgewählten Datenart müssen beim Import bestimmten Kontaktdatensätzen zugeordnet "
              "werden.\n\nDie aktuelle Datenbank enthält derzeit keine Kontaktdatensätze, so dass der Import nicht "
              "durchgeführt werden kann.");
    EXPECT_EQ(w.cxImageComboBoxImportDatenArt->value().toInt(), 0);
    EXPECT_EQ(w.cxImageComboBoxImportDatenArt->currentText(), "(Datenart wählen)");
    auswaehlen(w.cxImageComboBoxImportDatenArt, idaEKPreise);
    ASSERT_EQ(dialoge.requests().size(), 2);
    EXPECT_TRUE(dialoge.last().text.contains("keine Produktdatensätze"));
    EXPECT_TRUE(dialoge.last().text.contains("bestimmten Produktdatensätzen zugeordnet"));
    // Customers need no earlier rows, so the number of messages stays at two and the choice is
    // kept.
    auswaehlen(w.cxImageComboBoxImportDatenArt, idaKunden);
    EXPECT_EQ(dialoge.requests().size(), 2);
    EXPECT_EQ(w.cxImageComboBoxImportDatenArt->value().toInt(), idaKunden);
}

} // namespace

namespace {

// Finds a widget anywhere below a page by its object name and type. A wrong name or type is
// recorded as a failure with the name in it, and the null pointer is still returned, so the
// failure message names the widget that the caller was looking for.
template<class T>
T *teil(QWidget *seite, const char *name)
{
    T *t = seite->findChild<T *>(QString::fromLatin1(name));
    EXPECT_TRUE(t) << name;
    return t;
}

// Gives the read values of a mapping grid, which stand in its first column. Sorting makes the
// comparison independent of the order in which they were collected from the staged rows.
QStringList quellwerte(grid::GridControl *g)
{
    QStringList z;
    for (int r = 0; r < g->rowCount(); ++r)
        z << g->displayText(r, 0);
    z.sort();
    return z;
}

} // namespace

// Fills the mapping pages of the customers one after the other and watches after each change
// whether the page counts as complete. At the end a single page is opened again to show that it
// alone stops the run.
TEST_F(ImportAssistent, TheValueMappingPagesOfTheSampleCustomersDecideWhetherTheRunMayStart)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({{"CONTACT_CATEGORY_STR", "Kategorie"}, {"MAIN_PERSON_SALUTATION_STR", "Anrede"},
                    {"MAIN_ADDRESS_COUNTRY_STR", "Land"}});
    w->ActionDatenVerarbeiten->trigger();
    QTabWidget *seiten = w->RzPageControlDatenverarbeitung;
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(w->SchrittSichtbar(k), k <= 14) << k;
    EXPECT_EQ(seiten->count(), 15);
    EXPECT_EQ(seiten->tabText(2), "Kontaktart");
    // The array is indexed by step number and holds hidden pages as well. For customers the steps
    // 0 to 14 are shown without a gap, so step number and tab position happen to agree in this
    // test.
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;

    // Contact kind, not read: only another column or one value for all.
    EXPECT_FALSE(teil<QRadioButton>(s[2], "cxRadioButtonEingeleseneArtTypWerteZuordnen")->isEnabled());
    teil<QRadioButton>(s[2], "cxRadioButtonArtTypZuordnungAnhandAndererFelder")->setChecked(true);
    EXPECT_FALSE(w->SeitenstatusKomplett(2));
    auto *quellfeld = teil<ferolt::ui::ImageComboBox>(s[2], "Quellfeld");
    auto *pruefung = teil<ferolt::ui::ImageComboBox>(s[2], "Pruefoption");
    auto *suchtext = teil<QLineEdit>(s[2], "Suchkriterium");
    auswaehlen(quellfeld, QVariant(QStringLiteral("NAME1")));
    EXPECT_EQ(quellfeld->currentText(), "Kontakt: Firmenname");
    // This comparison asks whether the field has content at all, so it needs no search text and
    // the input is locked. The comparison for equality chosen further down does need one, and
    // three blanks do not count.
    auswaehlen(pruefung, int(tpaLaengeGroesser0));
    auswaehlen(teil<ferolt::ui::ImageComboBox>(s[2], "AuswahlZuordnungAnhandAndererFelder"), 2);
    EXPECT_EQ(teil<ferolt::ui::ImageComboBox>(s[2], "AuswahlZuordnungAnhandAndererFelder")->currentText(), "Unternehmen");
    EXPECT_TRUE(w->SeitenstatusKomplett(2)) << "not empty needs no search text";
    EXPECT_FALSE(suchtext->isEnabled());
    auswaehlen(pruefung, int(tpaEntpsricht));
    QTest::keyClicks(suchtext, "   ");
    EXPECT_TRUE(suchtext->isEnabled());
    EXPECT_FALSE(w->SeitenstatusKomplett(2)) << "blanks are no search text";
    auswaehlen(pruefung, int(tpaLaengeGroesser0));
    EXPECT_TRUE(w->SeitenstatusKomplett(2));
    TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
    // Three statements are expected for a mapping by another field. The second carries the
    // condition, so the check goes there; its text shows that the comparison was translated into a
    // length test on the chosen field.
    ASSERT_EQ(p.Zuordnungsanweisungen(2).size(), 3);
    EXPECT_TRUE(p.Zuordnungsanweisungen(2)[1].Text.contains("(char_length(NAME1) > 0)"));

    // Categories: the read value listed, open in manual mode, complete with "(keine Angabe)".
    auto *kategorien = teil<grid::GridControl>(s[3], "cxGridKategoriezuordnung");
    // The sample customers name one category, so the grid has one row whatever the number of
    // customers is. Each distinct value is mapped once and not once per row.
    EXPECT_EQ(quellwerte(kategorien), QStringList{"Großhandel"});
    EXPECT_FALSE(w->SeitenstatusKomplett(3)) << "no mode chosen";
    EXPECT_TRUE(teil<QRadioButton>(s[3], "cxRadioButtonEingeleseneKategorienWerteZuordnen")->isEnabled()) << "one read value";
    teil<QRadioButton>(s[3], "cxRadioButtonEingeleseneKategorienWerteZuordnen")->setChecked(true);
    EXPECT_TRUE(kategorien->isEnabled());
    EXPECT_FALSE(w->SeitenstatusKomplett(3));
    auto *kategorie = teil<ferolt::ui::ImageComboBox>(s[3], "cxImageComboBoxKategorieAuswahlDirekteZuordnung");
    EXPECT_EQ(kategorie->itemText(0), "(keine Angabe)");
    teil<QRadioButton>(s[3], "cxRadioButtonDirekteKategorieZuordnung")->setChecked(true);
    EXPECT_FALSE(kategorien->isEnabled());
    // Zero is the entry for "no statement". It is a valid answer and completes the page, in
    // contrast to a mode that has been chosen without any value.
    auswaehlen(kategorie, 0);
    EXPECT_TRUE(w->SeitenstatusKomplett(3));

    // Countries: both texts proposed, so the three-grid page is complete at once.
    EXPECT_EQ(quellwerte(teil<grid::GridControl>(s[5], "cxGridHauptanschriftLandZuordnung")),
              (QStringList{"DE", "Deutschland"}));
    // This page has no overall mode to choose: it is complete as soon as each read value has a
    // target. The program recognised both spellings of the country by itself.
    EXPECT_TRUE(w->SeitenstatusKomplett(5));
    EXPECT_EQ(teil<ferolt::ui::ImageComboBox>(s[9], "cxImageComboBoxPreislisteAuswahlDirekteZuordnung")->value(), QVariant(1));
    auto *sprache = teil<ferolt::ui::ImageComboBox>(s[10], "cxImageComboBoxSprachAuswahlDirekteZuordnung");
    EXPECT_EQ(sprache->value(), QVariant(1));
    EXPECT_EQ(sprache->currentText(), "Deutsch");
    EXPECT_EQ(quellwerte(teil<grid::GridControl>(s[11], "cxGridHauptansprechpartnerAnredenZuordnung")),
              (QStringList{"Frau", "Herr"}));
    EXPECT_TRUE(w->SeitenstatusKomplett(11));

    // Every other page by its direct choice.
    for (const char *direkt : {"cxRadioButtonDirekteUStBefreiungZuordnung", "cxRadioButtonDirekteLieferbedingungZuordnung",
                               "cxRadioButtonDirekteZahlungsbedingungZuordnung", "cxRadioButtonDirekteKontaktBriefanredeZuordnung",
                               "cxRadioButtonDirektePreislisteZuordnung", "cxRadioButtonDirekteSprachZuordnung"})
        w->findChild<QRadioButton *>(QString::fromLatin1(direkt))->setChecked(true);
    // Steps 0 and 1 on their own pages: no duplicate search (the default) and the customers' range.
    ferolt::ui::ImageComboBox *kreis = nummernkreis().cxImageComboBoxNummernKreisNeuvergabe;
    kreis->setCurrentIndex(kreis->findText("Kundennummern"));
    for (int k : {0, 1})
        EXPECT_TRUE(w->SeitenstatusKomplett(k)) << k;
    // Completeness of the page and the flag in the options are two separate things, and the run
    // looks at the flag. Checking both for each page catches one that looks finished but was never
    // handed over.
    for (int k = 2; k <= 14; ++k) {
        EXPECT_TRUE(w->SeitenstatusKomplett(k)) << k;
        EXPECT_TRUE(p.vervVerarbeitungsOptionen.voVerarbeitungsSchritte[idaKunden][size_t(k)].vsDurchfuehren) << k;
    }
    // QIcon cannot be compared, so the icons are drawn at 16 pixels and the images compared. The
    // icon of a page known to be complete serves as the pattern, and the kind's tab must show the
    // same once all its pages are done.
    const auto bild = [](const QIcon &i) { return i.pixmap(16).toImage(); };
    const QImage erledigt = bild(seiten->tabIcon(3));
    EXPECT_EQ(bild(w->cxPageControlDatenverarbeitung->tabIcon(0)), erledigt);
    EXPECT_EQ(teil<QRadioButton>(s[8], "cxRadioButtonDirekteKontaktBriefanredeZuordnung")->isChecked(), true);
    EXPECT_EQ(p.Zuordnungsanweisungen(8).size(), 2);
    // The null parameter is the value behind the first entry of the list, which leaves the letter
    // salutation to the contact person. It must be a real null and not an empty text.
    EXPECT_EQ(p.Zuordnungsanweisungen(8).last().Parameter.first().second, QVariant()) << "the person's letter salutation";

    // A kind-tab change prepares the pages again: complete pages stay complete.
    w->VerarbeitungsoptionenVorbereiten();
    for (int k = 2; k <= 14; ++k)
        EXPECT_TRUE(w->SeitenstatusKomplett(k)) << k;
    EXPECT_TRUE(teil<QRadioButton>(s[3], "cxRadioButtonDirekteKategorieZuordnung")->isChecked());
    EXPECT_TRUE(teil<QRadioButton>(s[2], "cxRadioButtonArtTypZuordnungAnhandAndererFelder")->isChecked());
    EXPECT_EQ(quellfeld->value(), QVariant("NAME1"));

    // Categories open again: the run is refused with that page in front.
    teil<QRadioButton>(s[3], "cxRadioButtonEingeleseneKategorienWerteZuordnen")->setChecked(true);
    EXPECT_NE(bild(w->cxPageControlDatenverarbeitung->tabIcon(0)), erledigt);
    EXPECT_NE(bild(seiten->tabIcon(3)), erledigt);
    // Another page is brought to the front first. Otherwise the check that the refused run opens
    // page 3 could pass merely because that page was already showing.
    seiten->setCurrentIndex(5);
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text,
              "Für die zu importierenden Kunden wurden noch keine bzw. unvollständige Optionen für die Kategoriezuordnung festgelegt."
              "\n\nDie Seite \"Kategorien\" wird jetzt geöffnet.");
    EXPECT_EQ(seiten->currentIndex(), 3);
    EXPECT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);

    // Going back to the direct mode is enough. The value chosen there earlier was kept while the
    // other mode was active, so the page is complete again and the run goes through.
    teil<QRadioButton>(s[3], "cxRadioButtonDirekteKategorieZuordnung")->setChecked(true);
    w->ActionVerarbeitungDurchfuehren->trigger();
    EXPECT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
}

TEST_F(ImportAssistent, TheValueMappingPagesOfTheSampleProductsTakeTheirDefaults)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({}, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"PRODUCTCATEGORY_STR", "Kategorie"},
                        {"ENTITYCODE_STR", "Einheit"}, {"VATCODE_STR", "MwSt"}, {"KEEP_STOCK_RECORD_STR", "Lagerführung"}},
                   idaProdukte, "Produkte_Beispiel.csv");
    w->ActionDatenVerarbeiten->trigger();
    ASSERT_EQ(w->SichtbareDatenArten(), (QList<TImportDatenArt>{idaProdukte}));
    QTabWidget *seiten = w->RzPageControlDatenverarbeitung;
    // Products use ten of the twenty steps, with gaps. Step number and tab position differ from
    // here on: step 9 stands on tab 4 and step 15 on tab 5. Pages are therefore addressed through
    // the array and not by tab.
    const QSet<int> sichtbar{0, 1, 2, 3, 9, 15, 16, 17, 18, 19};
    for (int k = 0; k < 20; ++k)
        EXPECT_EQ(w->SchrittSichtbar(k), sichtbar.contains(k)) << k;
    EXPECT_EQ(seiten->count(), sichtbar.size());
    EXPECT_EQ(seiten->tabText(2), "Produkttyp");
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    auto *typ = teil<ferolt::ui::ImageComboBox>(s[2], "cxImageComboBoxArtUndTypAuswahlDirekteZuordnung");
    ASSERT_EQ(typ->count(), 2);
    EXPECT_EQ(typ->itemText(0), "Ware");
    EXPECT_EQ(typ->itemText(1), "Dienstleistung");
    // The product type has no default: it starts empty.
    EXPECT_EQ(typ->currentIndex(), -1);
    EXPECT_TRUE(typ->currentText().isEmpty());

    // Price lists: both direct lists with their defaults; either cleared leaves the page open.
    auto *vk = teil<ferolt::ui::ImageComboBox>(s[9], "cxImageComboBoxPreislisteAuswahlDirekteZuordnung");
    auto *ek = teil<ferolt::ui::ImageComboBox>(s[9], "cxImageComboBoxPreislisteAuswahlDirekteZuordnung2");
    EXPECT_TRUE(ek->isVisibleTo(s[9]));
    // The demo's default lists: sale list 1, purchase list 2, both named "Standard".
    EXPECT_EQ(vk->value(), QVariant(1));
    EXPECT_EQ(ek->value(), QVariant(2));
    EXPECT_EQ(ek->currentText(), "Standard");
    teil<QRadioButton>(s[9], "cxRadioButtonDirektePreislisteZuordnung")->setChecked(true);
    EXPECT_TRUE(w->SeitenstatusKomplett(9));
    // Chooses the empty first entry as the user would, with the signal sent by hand. One of the
    // two lists being empty is enough to open the page again, for prices of both types are
    // imported.
    ek->setCurrentIndex(0);
    emit ek->activated(0);
    EXPECT_FALSE(w->SeitenstatusKomplett(9));
    auswaehlen(ek, StandardPreislisteZuPreistyp(pptEinkaufspreise));
    EXPECT_TRUE(w->SeitenstatusKomplett(9));
    TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
    // Each of the ten price-list columns gets two statements, one with the default and one with
    // the chosen list, which makes 20. The last one belongs to a purchase column, so its parameter
    // is the purchase list.
    ASSERT_EQ(p.Zuordnungsanweisungen(9).size(), 20) << "ten columns: default and the chosen list";
    EXPECT_EQ(p.Zuordnungsanweisungen(9).last().Parameter.value(0).second, QVariant(StandardPreislisteZuPreistyp(pptEinkaufspreise)));

    // The expected code is asked from the program and not written down, so the test does not
    // depend on the rates that are stored in the demo company.
    const int mwst = StandardMehrwertSteuerCode(dm->ZuVerwendendeTransaktion);
    EXPECT_GT(mwst, 0);
    EXPECT_EQ(teil<ferolt::ui::ImageComboBox>(s[17], "cxImageComboBoxMwStSatzAuswahlDirekteZuordnung")->value(), QVariant(mwst));
    auto *einheit = teil<ferolt::ui::ImageComboBox>(s[18], "cxImageComboBoxEinheitAuswahlDirekteZuordnung");
    EXPECT_EQ(einheit->currentText(), "Stück");
    // "Stück" is read and proposed: the manual mode is complete at once.
    teil<QRadioButton>(s[18], "cxRadioButtonEingeleseneEinheitenWerteZuordnen")->setChecked(true);
    EXPECT_TRUE(w->SeitenstatusKomplett(18));
    EXPECT_EQ(quellwerte(teil<grid::GridControl>(s[19], "cxGridBestandsfuehrungZuordnung")), QStringList{"ja"});
    teil<QRadioButton>(s[19], "cxRadioButtonEingeleseneBestandsfuehrungWerteZuordnen")->setChecked(true);
    EXPECT_FALSE(w->SeitenstatusKomplett(19)) << "\"ja\" has no target yet";

    // A target chosen in the grid is written at once; Delete clears it; the separator and the
    // new-entry item choose nothing.
    auto *bestand = teil<grid::GridControl>(s[19], "cxGridBestandsfuehrungZuordnung");
    grid::GridColumn *zielspalte = bestand->activeView()->columnByFieldName("TARGETVALUE");
    // The lambda holds grid and column by reference. Setting both variables to another grid
    // further down redirects it without a second lambda; changing just one of them would look for
    // a column in the wrong view. It works on the first row.
    const auto waehlen = [&](const QVariant &wert) {
        ASSERT_TRUE(bestand->editCell(0, zielspalte));
        auto *box = qobject_cast<QComboBox *>(bestand->cellEditor());
        ASSERT_TRUE(box);
        const int i = box->findData(wert);
        ASSERT_GE(i, 0) << wert.toString().toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
        // The choice in the cell's list ends the editing, and part of that is done through events.
        // They have to be worked off before the cell or the page status is read.
        QCoreApplication::processEvents();
    };
    waehlen(-1);
    EXPECT_EQ(bestand->displayText(0, 1), "Bestandsgeführte Produkte");
    EXPECT_TRUE(w->SeitenstatusKomplett(19));
    // Here -1 means yes. It is written to the staging column as it stands, so the parameter of the
    // last statement must carry the same number.
    EXPECT_EQ(p.Zuordnungsanweisungen(19).last().Parameter.value(0).second, QVariant(-1));
    bestand->setFocus();
    // The key goes to the inner body of the grid, which handles the keyboard, not to the outer
    // widget. Deleting the target puts the row back among the open ones.
    QTest::keyClick(bestand->body(), Qt::Key_Delete);
    EXPECT_FALSE(w->SeitenstatusKomplett(19));
    auto *kategorien = teil<grid::GridControl>(s[3], "cxGridKategoriezuordnung");
    teil<QRadioButton>(s[3], "cxRadioButtonEingeleseneKategorienWerteZuordnen")->setChecked(true);
    zielspalte = kategorien->activeView()->columnByFieldName("TARGETVALUE");
    QList<QVariant> werte;
    for (const auto &e : zielspalte->editor().imageItems)
        werte << e.value;
    ASSERT_TRUE(werte.contains(QVariant(-2))) << "the lookup's separator";
    bestand = kategorien;
    // The last entry of the list is taken as a real category. Special entries such as the
    // separator stand before it, so this sets a target that the separator can then clear.
    waehlen(werte.value(werte.size() - 1));
    EXPECT_TRUE(w->SeitenstatusKomplett(3));
    waehlen(-2);
    EXPECT_TRUE(kategorien->value(0, 1).isNull());
    EXPECT_FALSE(w->SeitenstatusKomplett(3));
}

namespace {

// Chooses a target in a mapping grid's row as the user does in the cell's list.
void zielWaehlen(grid::GridControl *g, const QString &quelle, const QVariant &wert)
{
    // The row is searched by the text of the read value. The helper fails with that text when it
    // is missing, which is easier to read than a wrong row number would be.
    int zeile = -1;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->displayText(r, 0) == quelle)
            zeile = r;
    ASSERT_GE(zeile, 0) << quelle.toStdString();
    ASSERT_TRUE(g->editCell(zeile, g->activeView()->columnByFieldName("TARGETVALUE")));
    auto *box = qobject_cast<QComboBox *>(g->cellEditor());
    ASSERT_TRUE(box);
    const int i = box->findData(wert);
    ASSERT_GE(i, 0) << wert.toString().toStdString();
    box->setCurrentIndex(i);
    // If the entry is the one for a new record, a modal dialog opens inside this signal and the
    // call does not return until it is closed. The step that answers the dialog must therefore be
    // added before the helper is called.
    emit box->activated(i);
    QCoreApplication::processEvents();
}

QVariant ziel(grid::GridControl *g, const QString &quelle)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->displayText(r, 0) == quelle)
            return g->value(r, 1);
    // A recognisable text and not a null, because null is a meaningful answer here: it says that
    // the row exists and has no target. A missing row could otherwise pass a test for an empty
    // target.
    return QVariant(QStringLiteral("fehlt"));
}

// The texts of a column's list by their values.
QHash<QString, QString> eintraege(grid::GridColumn *c)
{
    // The values become text so that numeric IDs and markers such as "-n-" fit into one map. If
    // two entries had the same value, the later one would replace the earlier.
    QHash<QString, QString> h;
    for (const auto &e : c->editor().imageItems)
        h.insert(e.value.toString(), e.description);
    return h;
}

// The mapping pages' new entries: the right to create small master data and the test dialogs
// of the master-data hooks, taken back afterwards.
class NeueEintraege : public ImportAssistent
{
protected:
    // Takes one function for each modal dialog that is expected and runs it on the dialog when it
    // opens. A pending count of zero afterwards proves that the dialogs really came.
    testsupport::ModalSteps fenster;
    ferolt::contacts::LookupEntryDialogs vorher = ferolt::contacts::lookupEntryDialogs();
    bool recht = true;
    void SetUp() override
    {
        // The base must come first, since it loads the session data and opens the wizard. The
        // lambda set after it refers to this fixture, so TearDown clears it while the object still
        // exists. It grants exactly the one right for new small master data.
        ImportAssistent::SetUp();
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return recht && r == QLatin1String("xKleintammdaten_Neu"); };
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = {};
        ferolt::contacts::lookupEntryDialogs() = vorher;
        ImportAssistent::TearDown();
    }
    // Reads the names from the cached lookup lists and not from the table. That is the point of
    // it: a test can tell whether the cache was refreshed after an entry was added or after the
    // import was thrown away.
    QStringList kontaktKategorien()
    {
        ferolt::ui::PickItemList l;
        QString s;
        ferolt::lookups::LookupLists::current()->ksdKontaktkategorien.ComboboxFuellen(l, ktKunden, s, 0, false);
        QStringList z;
        for (const auto &i : l.items())
            z << i.description;
        return z;
    }
    // Opens a fresh connection for each question, so it sees what is committed at that moment.
    // Comparing it with anzahl tells whether something exists only inside the import.
    qint64 zweiteSieht(const QString &sql)
    {
        auto zweite = std::make_unique<db::FbConnection>();
        zweite->attach(firma.dm->IB_ConnectionMain.params());
        db::FbTransaction lesen(zweite.get());
        return db::Field::toInt64(firstValue(zweite.get(), &lesen, sql), QString());
    }
};

// Creates categories from the grid and from the direct list, cancels some attempts, and finally
// throws the import away. New entries belong to the import's transaction, so they have to vanish
// with it from the table and from the cache.
TEST_F(NeueEintraege, ANewCategoryFromTheGridIsMappedAtOnceAndGoesWithACancelledImport)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({{"CONTACT_CATEGORY_STR", "Kategorie"}});
    ausfuehren(QStringLiteral("insert into SYS_IMPORT_CONTACTS (ID, CONTACTTYPE, NAME1, CONTACT_CATEGORY_STR) values "
                              "(gen_id(%1, 1), 1, 'Zahl', '4711')")
                   .arg(ImportTabellenNamen(idaKunden).ImportGenerator));
    // Triggered after the extra row was inserted, because the mapping grids collect the read
    // values when the pages are prepared. A row added later would not appear in them.
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    auto *kategorien = teil<grid::GridControl>(s[3], "cxGridKategoriezuordnung");
    ASSERT_EQ(quellwerte(kategorien), (QStringList{"4711", "Großhandel"}));
    teil<QRadioButton>(s[3], "cxRadioButtonEingeleseneKategorienWerteZuordnen")->setChecked(true);

    // Cancelled: the read value was proposed, the target stays empty, the page open.
    QString vorschlag = "x";
    const auto abbrechen = [&](QDialog *d) {
        // Picks up the proposed name before cancelling. The variable starts with a value no
        // proposal would have, so an empty proposal can be told from a dialog that never opened.
        vorschlag = qobject_cast<ferolt::contacts::TFO_KontaktKategorienNeuBearbeiten01 *>(d)->Bezeichnung()->text();
        d->reject();
    };
    fenster.add(abbrechen);
    zielWaehlen(kategorien, "Großhandel", -1);
    EXPECT_EQ(fenster.pending(), 0);
    EXPECT_EQ(vorschlag, "Großhandel");
    EXPECT_TRUE(ziel(kategorien, "Großhandel").isNull());
    EXPECT_FALSE(w->SeitenstatusKomplett(3));
    // A whole number is no name to propose.
    fenster.add(abbrechen);
    zielWaehlen(kategorien, "4711", -1);
    // The second read value is a number, which is more likely a key than a name, so the dialog
    // starts empty. Cancelled, it leaves the target null.
    EXPECT_EQ(vorschlag, "");
    EXPECT_TRUE(ziel(kategorien, "4711").isNull());

    // Saved: mapped at once, offered by the page's lists and the processing grid's column.
    fenster.add([](QDialog *d) { d->accept(); });
    // The dialog is accepted unchanged, so the proposal becomes the name. The row must then hold
    // the new ID without a further choice by the user.
    zielWaehlen(kategorien, "Großhandel", -1);
    EXPECT_EQ(fenster.pending(), 0);
    const QVariant id = ziel(kategorien, "Großhandel");
    ASSERT_GT(id.toInt(), 0);
    EXPECT_EQ(eintraege(kategorien->activeView()->columnByFieldName("TARGETVALUE")).value(id.toString()), "Großhandel");
    // The same entry has to reach the column of the processing grid; without that the mapped rows
    // would show a bare ID there.
    EXPECT_EQ(eintraege(w->AktuellerView->columnByFieldName("CONTACT_CATEGORY")).value(id.toString()), "Großhandel");
    auto *direkt = teil<ferolt::ui::ImageComboBox>(s[3], "cxImageComboBoxKategorieAuswahlDirekteZuordnung");
    EXPECT_GE(direkt->findData(id), 0);
    EXPECT_EQ(direkt->itemText(0), "(keine Angabe)");
    EXPECT_FALSE(w->SeitenstatusKomplett(3)) << "4711 is still open";
    // The new entry is offered for the other row too. Once both rows have a target the page is
    // complete.
    zielWaehlen(kategorien, "4711", id);
    EXPECT_TRUE(w->SeitenstatusKomplett(3));
    EXPECT_TRUE(kontaktKategorien().contains("Großhandel"));

    // From the direct combo: no proposal, selected there, no row written.
    teil<QRadioButton>(s[3], "cxRadioButtonDirekteKategorieZuordnung")->setChecked(true);
    fenster.add([&](QDialog *d) {
        auto *f = qobject_cast<ferolt::contacts::TFO_KontaktKategorienNeuBearbeiten01 *>(d);
        vorschlag = f->Bezeichnung()->text();
        f->Bezeichnung()->setText("Stammkunde");
        // setText does not send textEdited, which Qt reserves for typing. The dialog learns of the
        // change through that signal, so it is sent by hand.
        emit f->Bezeichnung()->textEdited("Stammkunde");
        f->accept();
    });
    auswaehlen(direkt, -1);
    EXPECT_EQ(vorschlag, "");
    const QVariant stamm = direkt->value();
    EXPECT_GT(stamm.toInt(), id.toInt());
    EXPECT_EQ(direkt->currentText(), "Stammkunde");
    // The direct mode creates its entry without touching the grid: both rows keep the target from
    // before, although the grid is not the active mode any more.
    EXPECT_EQ(ziel(kategorien, "Großhandel"), id);
    EXPECT_EQ(ziel(kategorien, "4711"), id);
    EXPECT_TRUE(w->SeitenstatusKomplett(3));

    // Only inside the import; a cancelled import takes them from the database and the cache.
    EXPECT_EQ(anzahl("SUP_CONTACT_CATEGORIES", "LABEL_L01 in ('Großhandel', 'Stammkunde')"), 2);
    EXPECT_EQ(zweiteSieht("select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Großhandel'"), 0);
    // Undoes the work of the import. The table loses the entries through the rollback, whereas the
    // cached lists have to be refreshed for it, which is why they are checked separately.
    lauf().ArbeitVerwerfen();
    EXPECT_EQ(anzahl("SUP_CONTACT_CATEGORIES", "LABEL_L01 in ('Großhandel', 'Stammkunde')"), 0);
    EXPECT_FALSE(kontaktKategorien().contains("Großhandel"));
    EXPECT_FALSE(kontaktKategorien().contains("Stammkunde"));
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

TEST_F(NeueEintraege, TheSeparatorResetsAndASavedImportKeepsTheNewEntry)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({{"CONTACT_CATEGORY_STR", "Kategorie"}, {"SALUTATORY_ADDRESS_STR", "Anrede"},
                    {"MAIN_PERSON_SALUTAT_ADDRESS_STR", "Anrede"}});
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    // Manual mode (a grid): the separator clears the row, letter-salutation grids get "-".
    // Direct mode: the separator sets 0, the contact letter salutation null; the page follows.
    struct Fall
    {
        // One case is a control on a step page and the value that is left after the separator was
        // chosen. A null radio name means that the page has no mode button to press, as for the
        // persons' letter salutations.
        int schritt;
        const char *radio, *teil;
        QVariant reset;
        bool grid = false;
    };
    const Fall faelle[] = {
        {8, "cxRadioButtonEingeleseneKontaktBriefanredenWerteZuordnen", "cxGridKontaktBriefanredeZuordnung", QVariant("-"), true},
        {12, nullptr, "cxGridHauptansprechpartnerBriefanredenZuordnung", QVariant("-"), true},
        {3, "cxRadioButtonEingeleseneKategorienWerteZuordnen", "cxGridKategoriezuordnung", QVariant(), true},
        {3, "cxRadioButtonDirekteKategorieZuordnung", "cxImageComboBoxKategorieAuswahlDirekteZuordnung", QVariant(0)},
        {6, "cxRadioButtonDirekteLieferbedingungZuordnung", "cxImageComboBoxLieferbedingungAuswahlDirekteZuordnung", QVariant(0)},
        {8, "cxRadioButtonDirekteKontaktBriefanredeZuordnung", "cxImageComboBoxKontaktBriefanredeAuswahlDirekteZuordnung", QVariant()},
    };
    for (const Fall &f : faelle) {
        if (f.radio)
            teil<QRadioButton>(s[f.schritt], f.radio)->setChecked(true);
        if (f.grid) {
            auto *g = teil<grid::GridControl>(s[f.schritt], f.teil);
            const QString quelle = f.schritt == 3 ? QStringLiteral("Großhandel") : QStringLiteral("Frau");
            ASSERT_TRUE(quellwerte(g).contains(quelle)) << f.schritt;
            // A real target first, so that the reset shows.
            QVariant echt;
            // Looks for the first entry that is a real record by skipping the markers for new
            // entry, separator and no statement, in their numeric and their text form. Without a
            // real target first, a reset could not be told from a row that was empty anyway.
            for (const auto &e : g->activeView()->columnByFieldName("TARGETVALUE")->editor().imageItems)
                if (!echt.isValid() && !QVariantList{-1, -2, 0, "-n-", "-t-", "-", ""}.contains(e.value))
                    echt = e.value;
            ASSERT_TRUE(echt.isValid()) << f.schritt;
            zielWaehlen(g, quelle, echt);
            ASSERT_EQ(ziel(g, quelle).toString(), echt.toString()) << f.schritt;
            // The separator has two spellings: -2 in lists keyed by number and "-t-" in lists
            // keyed by text. Step 3 holds categories with numbers, the letter salutations are
            // texts.
            zielWaehlen(g, quelle, f.schritt == 3 ? QVariant(-2) : QVariant("-t-"));
            EXPECT_EQ(ziel(g, quelle), f.reset) << f.schritt;
            EXPECT_EQ(ziel(g, quelle).isNull(), f.reset.isNull()) << f.schritt;
            continue;
        }
        auto *c = teil<ferolt::ui::ImageComboBox>(s[f.schritt], f.teil);
        const QVariant trenner = f.schritt == 8 ? QVariant("-t-") : QVariant(-2);
        ASSERT_GE(c->findData(trenner), 0) << f.schritt;
        auswaehlen(c, trenner);
        EXPECT_EQ(c->value(), f.reset) << f.schritt;
        // In the direct mode the reset value is itself an answer, no statement or the person's own
        // salutation, so the page stays complete and its statements are still there.
        EXPECT_TRUE(w->SeitenstatusKomplett(f.schritt)) << f.schritt;
        EXPECT_FALSE(verarbeitung().Zuordnungsanweisungen(f.schritt).isEmpty()) << f.schritt;
        // Without a dialog installed the new-entry item resets as a cancelled one.
        const QVariant neu = f.schritt == 8 ? QVariant("-n-") : QVariant(-1);
        // Step 3 is left out because its category dialog exists and would open. It gets its own
        // treatment after the loop, with a step that answers the dialog.
        if (f.schritt != 3) {
            auswaehlen(c, neu);
            EXPECT_EQ(c->value(), f.reset) << f.schritt;
        }
    }

    // A new category made in the import is seen by the second attachment only once saved.
    auto *direkt = teil<ferolt::ui::ImageComboBox>(s[3], "cxImageComboBoxKategorieAuswahlDirekteZuordnung");
    fenster.add([](QDialog *d) {
        auto *f = qobject_cast<ferolt::contacts::TFO_KontaktKategorienNeuBearbeiten01 *>(d);
        f->Bezeichnung()->setText("Großhandel");
        emit f->Bezeichnung()->textEdited("Großhandel");
        f->accept();
    });
    auswaehlen(direkt, -1);
    EXPECT_GT(direkt->value().toInt(), 0);
    const QString zaehlen = "select count(*) from SUP_CONTACT_CATEGORIES where LABEL_L01 = 'Großhandel'";
    EXPECT_EQ(zweiteSieht(zaehlen), 0);
    // The commit that follows a saved import is made by hand. Before it the second connection
    // counts zero, after it one, so the new entry lives or dies with the import.
    dm->IB_TransactionDatenimport.commit();
    EXPECT_EQ(zweiteSieht(zaehlen), 1);
}

// One page holds three grids for the salutations of the main, delivery and invoice person. A new
// salutation made in one of them has to serve all three, so that the user is not asked for the
// same thing again.
TEST_F(NeueEintraege, ANewSalutationFromTheDeliveryPersonsGridIsCarriedToTheOtherTwo)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({{"MAIN_PERSON_SALUTATION_STR", "Anrede"}, {"DEL_PERSON_SALUTATION_STR", "Anrede"},
                    {"INV_PERSON_SALUTATION_STR", "Anrede"}});
    // Puts a salutation the program does not know into all three columns of the first staged row.
    // It has no proposal, which keeps the page open at the start.
    ausfuehren("update SYS_IMPORT_CONTACTS set MAIN_PERSON_SALUTATION_STR = 'Eheleute', DEL_PERSON_SALUTATION_STR = 'Eheleute', "
               "INV_PERSON_SALUTATION_STR = 'Eheleute' where ID = (select min(ID) from SYS_IMPORT_CONTACTS where ID > 0)");
    QString vorschlag;
    // Stands in for the dialog: it stores the row through the transaction it is handed and returns
    // the new ID. Working in that transaction matters, as the import could not see a row that
    // another one has not committed.
    ferolt::contacts::lookupEntryDialogs().AnredeNeuAnlegen = [&](db::FbTransaction *t, const QString &v) {
        vorschlag = v;
        db::FbCursor q(t->connection(), t);
        q.sql() << "select gen_id(SUP_SALUT_PRIMARYKEY, 1) from RDB$DATABASE";
        q.open();
        const int id = q.fieldByIndex(0).asInteger();
        q.close();
        q.sql().clear();
        q.sql() << QStringLiteral("insert into SUP_SALUTATIONS (ID, LABEL_L01) values (%1, 'Eheleute')").arg(id);
        q.execute();
        // Tells the cached master data that the salutations have changed. The lists of the three
        // grids are filled from there and would otherwise not know the new entry.
        Global()->glKleinstammdaten->AenderungRegistrieren(ksdaAnredenAktualisieren);
        return id;
    };
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    const char *namen[] = {"cxGridHauptansprechpartnerAnredenZuordnung", "cxGridLieferansprechpartnerAnredenZuordnung",
                           "cxGridRechnungsansprechpartnerAnredenZuordnung"};
    grid::GridControl *grids[3];
    for (int i = 0; i < 3; ++i) {
        grids[i] = teil<grid::GridControl>(s[11], namen[i]);
        EXPECT_TRUE(quellwerte(grids[i]).contains("Eheleute")) << i;
    }
    EXPECT_FALSE(w->SeitenstatusKomplett(11));
    // The entry is made in the middle grid alone. The loop below expects the target in all of
    // them; it is the text of the salutation, not the ID that the dialog returned.
    zielWaehlen(grids[1], "Eheleute", "-n-");
    EXPECT_EQ(vorschlag, "Eheleute");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ziel(grids[i], "Eheleute"), QVariant("Eheleute")) << i;
        EXPECT_TRUE(eintraege(grids[i]->activeView()->columnByFieldName("TARGETVALUE")).contains("Eheleute")) << i;
    }
    EXPECT_TRUE(w->SeitenstatusKomplett(11));
    // The separator clears the row (and the aligned rows).
    zielWaehlen(grids[0], "Eheleute", "-t-");
    // Clearing one row clears the rows aligned with it. The check goes through the text, so both
    // null and an empty string count as cleared.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(ziel(grids[i], "Eheleute").toString().isEmpty()) << i;
    EXPECT_FALSE(w->SeitenstatusKomplett(11));
}

// Repeats the creation of new entries for the lists of the products, where each has its own
// dialog: category, purchase price list, VAT rate and unit. The last has no dialog installed and
// shows the fallback.
TEST_F(NeueEintraege, ProductsGetTheirCategoryPurchaseListVatCodeAndUnit)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({}, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"PRODUCTCATEGORY_STR", "Kategorie"},
                        {"ENTITYCODE_STR", "Einheit"}, {"VATCODE_STR", "MwSt"}},
                   idaProdukte, "Produkte_Beispiel.csv");
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    // Taken before the product category is made. Comparing it afterwards shows that the entry went
    // to the product categories and did not slip into those of the contacts, which share the page.
    const QStringList kontaktVorher = kontaktKategorien();

    auto *kategorien = teil<grid::GridControl>(s[3], "cxGridKategoriezuordnung");
    teil<QRadioButton>(s[3], "cxRadioButtonEingeleseneKategorienWerteZuordnen")->setChecked(true);
    QString vorschlag;
    fenster.add([&](QDialog *d) {
        auto *f = qobject_cast<ferolt::products::TFO_ProduktKategorienNeuBearbeiten01 *>(d);
        ASSERT_TRUE(f);
        vorschlag = f->cxDBTextEditKategorieName->text();
        f->speichernAction()->trigger();
    });
    zielWaehlen(kategorien, "Befestigungstechnik", -1);
    EXPECT_EQ(vorschlag, "Befestigungstechnik");
    const QVariant id = ziel(kategorien, "Befestigungstechnik");
    ASSERT_GT(id.toInt(), 0);
    EXPECT_EQ(eintraege(w->AktuellerView->columnByFieldName("PRODUCTCATEGORY")).value(id.toString()), "Befestigungstechnik");
    EXPECT_EQ(kontaktKategorien(), kontaktVorher);
    EXPECT_TRUE(w->SeitenstatusKomplett(3));

    // The second price list is a purchase list; the processing grid's purchase columns offer it.
    teil<QRadioButton>(s[9], "cxRadioButtonDirektePreislisteZuordnung")->setChecked(true);
    auto *ek = teil<ferolt::ui::ImageComboBox>(s[9], "cxImageComboBoxPreislisteAuswahlDirekteZuordnung2");
    fenster.add([](QDialog *d) {
        auto *f = qobject_cast<ferolt::products::TFO_PreislistenNeuBearbeiten01 *>(d);
        ASSERT_TRUE(f);
        f->cxDBTextEditPreislisteName->setText("Messe EK");
        emit f->cxDBTextEditPreislisteName->textEdited("Messe EK");
        f->speichernAction()->trigger();
    });
    auswaehlen(ek, -1);
    const QVariant liste = ek->value();
    ASSERT_GT(liste.toInt(), 0);
    // The page has one list for sale and one for purchase prices. The new price list must carry
    // the type of the field it was made from, and the two checks that follow expect it in the
    // purchase columns only.
    EXPECT_EQ(anzahl("SUP_PRICELISTS", QStringLiteral("ID = %1 and PRICETYPE = %2").arg(liste.toInt()).arg(int(pptEinkaufspreise))), 1);
    EXPECT_EQ(eintraege(w->AktuellerView->columnByFieldName("PURCHPRICE_PRICELISTID_01")).value(liste.toString()), "Messe EK");
    EXPECT_FALSE(eintraege(w->AktuellerView->columnByFieldName("SALEPRICE_PRICELISTID_01")).contains(liste.toString()));
    EXPECT_TRUE(w->SeitenstatusKomplett(9));

    // VAT: the dialog's result is the standard code of a set of this year, -1 otherwise.
    teil<QRadioButton>(s[17], "cxRadioButtonDirekteMwStSatzZuordnung")->setChecked(true);
    auto *mwst = teil<ferolt::ui::ImageComboBox>(s[17], "cxImageComboBoxMwStSatzAuswahlDirekteZuordnung");
    // A new rate set asks for no right of its own (the import holds its own): without the lookup
    // right the dialog still opens; cancelled, the item resets.
    ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen = ferolt::lookupdialogs::MehrwertSteuerSatzNeuAnlegen;
    // Withdraws the right to create master data, which the other lists ask for. The VAT dialog has
    // to open all the same and no message about rights may appear.
    recht = false;
    dialoge.clear();
    QString geoeffnet;
    fenster.add([&geoeffnet](QDialog *d) {
        // The class name is noted instead of casting, because the test merely wants to know which
        // window opened before it is cancelled.
        geoeffnet = QString::fromLatin1(d->metaObject()->className());
        d->reject();
    });
    auswaehlen(mwst, -1);
    EXPECT_EQ(geoeffnet, QStringLiteral("ferolt::lookupdialogs::TFO_MehrwertSteuerSatzNeuBearbeiten01"));
    EXPECT_TRUE(dialoge.requests().isEmpty()) << "no rights message";
    EXPECT_EQ(mwst->value(), QVariant(0));
    EXPECT_TRUE(w->SeitenstatusKomplett(17));
    recht = true;
    QString land;
    int ergebnis = -1;
    // Returns whatever the variable holds at the time of the call, so one lambda plays all
    // outcomes: -1 for nothing usable, a positive number for a code. The country passed in must
    // not be empty.
    ferolt::contacts::lookupEntryDialogs().MehrwertSteuerSatzNeuAnlegen = [&](db::FbTransaction *, const QString &l) {
        land = l;
        return ergebnis;
    };
    auswaehlen(mwst, -1);
    EXPECT_EQ(mwst->value(), QVariant(0)) << "a set of another year";
    EXPECT_FALSE(land.isEmpty()) << "the own company's country";
    ergebnis = 2;
    auswaehlen(mwst, -1);
    EXPECT_EQ(mwst->value(), QVariant(2));
    auto *mwstGrid = teil<grid::GridControl>(s[17], "cxGridMwStSatzzuordnung");
    teil<QRadioButton>(s[17], "cxRadioButtonEingeleseneMwStSaetzeWerteZuordnen")->setChecked(true);
    ergebnis = 1;
    zielWaehlen(mwstGrid, "19", -1);
    EXPECT_EQ(ziel(mwstGrid, "19"), QVariant(1));
    ergebnis = -1;
    // The row already has a target from the call before. A dialog that brings nothing clears it,
    // and the old value is not kept.
    zielWaehlen(mwstGrid, "19", -1);
    EXPECT_TRUE(ziel(mwstGrid, "19").isNull());

    // Without a unit dialog the new-entry item resets.
    teil<QRadioButton>(s[18], "cxRadioButtonDirekteEinheitZuordnung")->setChecked(true);
    auto *einheit = teil<ferolt::ui::ImageComboBox>(s[18], "cxImageComboBoxEinheitAuswahlDirekteZuordnung");
    auswaehlen(einheit, -1);
    EXPECT_EQ(einheit->value(), QVariant(0));
    EXPECT_EQ(fenster.pending(), 0);
}

} // namespace

namespace {

// The direct combo chosen as a person does: the popup's item clicked, or the arrow keys on the
// closed combo.
void direktWaehlen(ferolt::ui::ImageComboBox *c, const QVariant &wert, bool maus)
{
    // The position is needed in both ways of choosing. By mouse it gives the place to click. By
    // keyboard the loop sends one arrow key per position: from -1 to 1 that is two times down. A
    // combo that already stands on the target gets no key at all.
    const int ziel = c->findData(wert);
    ASSERT_GE(ziel, 0) << wert.toString().toStdString();
    c->setFocus();
    if (maus) {
        QTest::mouseClick(c, Qt::LeftButton);
        QAbstractItemView *liste = c->view();
        ASSERT_TRUE(liste->isVisible());
        const QPoint punkt = liste->visualRect(c->model()->index(ziel, 0)).center();
        // The popup ignores a release that follows its opening too closely.
        QTest::mouseMove(liste->viewport(), punkt);
        // Waits a little longer than the double-click interval, since a shorter pause would make
        // the click count as part of the one that opened the list.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, punkt);
    } else {
        // One item per key; the item reached last is the one chosen.
        for (int i = c->currentIndex(); i != ziel; i += i < ziel ? 1 : -1)
            QTest::keyClick(c, i < ziel ? Qt::Key_Down : Qt::Key_Up);
    }
    QCoreApplication::processEvents();
}

// The part of a tab row not covered by its scroll buttons.
QRect sichtbarerTeil(QTabBar *bar)
{
    // Starts with the full row and cuts off what the scroll buttons cover. A button right of the
    // centre moves the right edge: in a row of 400 pixels with a button at 360 the visible part
    // ends at 359. Buttons that are hidden cover nothing.
    QRect r = bar->rect();
    for (QToolButton *b : bar->findChildren<QToolButton *>())
        if (b->isVisible()) {
            if (b->x() > r.center().x())
                r.setRight(qMin(r.right(), b->x() - 1));
            else
                r.setLeft(qMax(r.left(), b->geometry().right() + 1));
        }
    return r;
}

// Whether a tab is shown whole, or comes into view by clicking the scroll buttons.
bool erreichbar(QTabBar *bar, int tab)
{
    // Tries at most once more than there are tabs, as each click moves the row on by a tab; the
    // limit ends the loop should the row not move. The row stays scrolled where the search ended,
    // so the next call starts from there.
    for (int klicks = 0; klicks <= bar->count(); ++klicks) {
        const QRect r = bar->tabRect(tab), teil = sichtbarerTeil(bar);
        if (r.left() >= teil.left() && r.right() <= teil.right())
            return true;
        // A tab cut off on the left needs the button that scrolls left, otherwise the other one.
        // If the button in that direction is missing or disabled, the tab cannot be reached with
        // the mouse.
        const Qt::ArrowType richtung = r.left() < teil.left() ? Qt::LeftArrow : Qt::RightArrow;
        QToolButton *knopf = nullptr;
        for (QToolButton *b : bar->findChildren<QToolButton *>())
            if (b->arrowType() == richtung && b->isVisible() && b->isEnabled())
                knopf = b;
        if (!knopf)
            return false;
        QTest::mouseClick(knopf, Qt::LeftButton);
    }
    return false;
}

} // namespace

// Clicks each tab in turn and after every click tries to reach all the others, so any pair of tabs
// is covered. Customers hide steps at the end and products steps in the middle, which leaves
// different rows of tabs.
TEST_F(ImportAssistent, EveryOptionTabStaysReachableByMouseAfterAnyTabWasClicked)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    struct Fall
    {
        TImportDatenArt art;
        const char *datei;
        QHash<QString, QString> felder;
    };
    // Customers hide the last steps, products steps in between.
    const Fall faelle[] = {
        {idaKunden, "Kunden_Beispiel.csv", {{"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"}}},
        {idaProdukte, "Produkte_Beispiel.csv", {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(int(f.art));
        if (f.art != idaKunden) {
            w.reset();
            dm = std::make_unique<TFO_DatenimportNeuBearbeitenDM>(nullptr);
            w = std::make_unique<TFO_DatenimportNeuBearbeiten01>(*dm);
            w->show();
        }
        QTabWidget *seiten = w->RzPageControlDatenverarbeitung;
        // Before a kind is chosen the control is empty. Pages are added once it is known, not
        // merely shown, so hidden steps leave no gap in the row.
        EXPECT_EQ(seiten->count(), 0) << "no step before the kind is known";
        kundenEinlesen({}, f.felder, f.art, QString::fromLatin1(f.datei));
        w->ActionDatenVerarbeiten->trigger();
        QCoreApplication::processEvents();
        QTabBar *bar = seiten->tabBar();
        // A precondition of the test itself: if all tabs fitted into the row, there would be no
        // scroll buttons and each tab would be reachable without proving anything.
        ASSERT_GT(bar->sizeHint().width(), sichtbarerTeil(bar).width()) << "the row must need its scroll buttons";
        for (int tab = 0; tab < bar->count(); ++tab) {
            SCOPED_TRACE(bar->tabText(tab).toStdString());
            ASSERT_TRUE(erreichbar(bar, tab));
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            ASSERT_EQ(bar->currentIndex(), tab);
            for (int j = 0; j < bar->count(); ++j)
                EXPECT_TRUE(erreichbar(bar, j)) << bar->tabText(j).toStdString();
        }
        // Ctrl+Tab walks the offered pages only, in order.
        seiten->setCurrentIndex(0);
        for (int tab = 1; tab < bar->count(); ++tab) {
            QTest::keyClick(seiten, Qt::Key_Tab, Qt::ControlModifier);
            EXPECT_EQ(seiten->currentIndex(), tab);
        }
        // Preparing the pages again (a kind-tab change) keeps the row and puts its first page in front.
        const int anzahl = seiten->count();
        w->VerarbeitungsoptionenVorbereiten();
        EXPECT_EQ(seiten->count(), anzahl);
        EXPECT_EQ(seiten->currentIndex(), 0);
        // Two counters run side by side: k over all steps and tab over the shown ones, which
        // advances only on a visible step. The pages must stand in the order of their step
        // numbers.
        for (int k = 0, tab = 0; k < 20; ++k)
            if (w->SchrittSichtbar(k))
                EXPECT_EQ(seiten->widget(tab++), w->RzTabSheetVerarbeitungsschritt[k]) << k;
        // The arrow keys on the kind row stay on the kinds read.
        QTabBar *arten = w->cxPageControlDatenverarbeitung;
        const int art = arten->currentIndex();
        arten->setFocus();
        // One step to the right and two to the left, so an attempt is made in both directions.
        // Hidden kinds must not be reachable by key, since there are no staged rows for them.
        for (Qt::Key taste : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}) {
            QTest::keyClick(arten, taste);
            EXPECT_EQ(arten->currentIndex(), art);
        }
    }
}

// In lists with fixed entries -1 means yes, while in lists with stored records the same number
// asks for a new one. The test makes sure that the wizard keeps these apart, by mouse as well as
// by keyboard.
TEST_F(ImportAssistent, TheDirectCombosOfTheFixedListsKeepTheirFirstItem)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({}, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"ENTITYCODE_STR", "Einheit"}}, idaProdukte,
                   "Produkte_Beispiel.csv");
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    TVerarbeitungsVorgang &p = verarbeitung();
    struct Fall
    {
        int schritt;
        const char *radio, *combo, *ja, *feld;
    };
    const Fall faelle[] = {
        {15, "cxRadioButtonDirekteEKVerfuegbarkeitZuordnung", "cxImageComboBoxEKVerfuegbarkeitDirekteZuordnung", "Einkaufsprodukte",
         "IS_PURCHASEPRODUCT"},
        {16, "cxRadioButtonDirekteVKVerfuegbarkeitZuordnung", "cxImageComboBoxVKVerfuegbarkeitDirekteZuordnung", "Verkaufsprodukte",
         "IS_SALEPRODUCT"},
        {19, "cxRadioButtonDirekteBestandsfuehrungZuordnung", "cxImageComboBoxBestandsfuehrungDirekteZuordnung",
         "Bestandsgeführte Produkte", "KEEP_STOCK_RECORD"},
    };
    // Reads what the page would write: the first parameter of its last statement. A text stands
    // for "no statement", so that it cannot be mistaken for the value 0.
    const auto gesetzt = [&](int schritt) {
        const QList<ImportScript::Anweisung> &a = p.Zuordnungsanweisungen(schritt);
        return a.isEmpty() || a.last().Parameter.isEmpty() ? QVariant(QStringLiteral("keine")) : a.last().Parameter.value(0).second;
    };
    for (const Fall &f : faelle)
        for (const bool maus : {true, false}) {
            SCOPED_TRACE(testing::Message() << f.schritt << (maus ? " mouse" : " keyboard"));
            // The page is brought to the front because real clicks and keys need a visible,
            // focusable widget. The radio button is clicked for the same reason.
            w->RzPageControlDatenverarbeitung->setCurrentWidget(s[f.schritt]);
            teil<QRadioButton>(s[f.schritt], f.radio)->click();
            auto *c = teil<ferolt::ui::ImageComboBox>(s[f.schritt], f.combo);
            // Zero first, then -1, so that each choice is a real change. If -1 were taken for a
            // new entry, the combo would fall back to 0 and the checks below would show it.
            direktWaehlen(c, 0, maus);
            ASSERT_EQ(c->value(), QVariant(0));
            EXPECT_EQ(gesetzt(f.schritt), QVariant(0));
            direktWaehlen(c, -1, maus);
            EXPECT_EQ(c->value(), QVariant(-1));
            EXPECT_EQ(c->currentText(), QString::fromUtf8(f.ja));
            EXPECT_TRUE(w->SeitenstatusKomplett(f.schritt));
            ASSERT_FALSE(p.Zuordnungsanweisungen(f.schritt).isEmpty());
            EXPECT_TRUE(p.Zuordnungsanweisungen(f.schritt).last().Text.contains(QString::fromLatin1(f.feld)))
                << p.Zuordnungsanweisungen(f.schritt).last().Text.toStdString();
            EXPECT_EQ(gesetzt(f.schritt), QVariant(-1));
        }

    // A lookup list's new-entry item still opens its dialog; nothing made resets the combo.
    int geoeffnet = 0;
    const ferolt::contacts::LookupEntryDialogs vorher = ferolt::contacts::lookupEntryDialogs();
    const auto zurueck = qScopeGuard([&] { ferolt::contacts::lookupEntryDialogs() = vorher; });
    // Counts the openings and returns -1, as a dialog does that was closed without a result. The
    // guard above puts the program's dialogs back when the test ends.
    ferolt::contacts::lookupEntryDialogs().ProduktEinheitNeuAnlegen = [&](db::FbTransaction *, const QString &) {
        ++geoeffnet;
        return -1;
    };
    w->RzPageControlDatenverarbeitung->setCurrentWidget(s[18]);
    teil<QRadioButton>(s[18], "cxRadioButtonDirekteEinheitZuordnung")->click();
    auto *einheit = teil<ferolt::ui::ImageComboBox>(s[18], "cxImageComboBoxEinheitAuswahlDirekteZuordnung");
    for (const bool maus : {true, false}) {
        SCOPED_TRACE(maus ? "unit mouse" : "unit keyboard");
        // The counter runs on over both rounds, so the expected value is taken relative to the
        // start of each. Exactly one opening per choice is allowed, even though the choice by keys
        // goes through more than one signal.
        const int vorherGeoeffnet = geoeffnet;
        direktWaehlen(einheit, -1, maus);
        EXPECT_EQ(geoeffnet, vorherGeoeffnet + 1);
        EXPECT_EQ(einheit->value(), QVariant(0));
    }
}

// Product and customer files that LibreOffice saved with English formats, a hidden first sheet and
// formula prices: the wizard shows the visible sheet first and stages what the cells hold.
TEST_F(ImportAssistent, WorkbooksSavedWithEnglishFormatsAreStagedWithTheValuesTheirCellsHold)
{
    // Runs real workbooks through the wizard in three formats, with cells whose shown text reads
    // differently under German rules. What counts is the stored value: a shown 2.500 for two and a
    // half must not become two thousand five hundred.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    importtest::writeEnglishProducts(ordner.path() + "/produkte.xlsx");
    importtest::writeEnglishCustomers(ordner.path() + "/kunden.xlsx");
    // Converts the workbook with the installed LibreOffice and gives the paths per format. An
    // empty path means that the converter is not there, and the test is skipped instead of
    // failing.
    const importtest::OfficeFiles produkte = importtest::savedByLibreOffice(ordner.path() + "/produkte.xlsx", ordner.path() + "/lo");
    if (produkte.ods.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const importtest::OfficeFiles kunden = importtest::savedByLibreOffice(ordner.path() + "/kunden.xlsx", ordner.path() + "/lo");
    // Numbers as they are stored; dates as German texts.
    const auto spalte = [&](const QString &sql) {
        // Reads the first column of a query as texts. Whether it is a date is decided by the
        // column name in the statement. Numbers come in the shortest form that keeps their value,
        // so 2.5 stays "2.5" and 10 has no decimals.
        QStringList werte;
        db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
        q.sql() << sql;
        for (q.open(); !q.eof(); q.next())
            werte << (sql.contains("BIRTHDAY") ? q.fieldByIndex(0).asDate().toString("dd.MM.yyyy")
                                               : QString::number(q.fieldByIndex(0).asDouble(), 'g', QLocale::FloatingPointShortest));
        return werte;
    };
    struct
    {
        TImportDatenFormat format;
        QString produkte, kunden;
    } faelle[] = {{idfODS, produkte.ods, kunden.ods}, {idfXlsx, produkte.xlsx, kunden.xlsx}, {idfXLS, produkte.xls, kunden.xls}};
    // A wizard of its own for each file, as a user opens it anew.
    const auto neu = [&] { assistentNeuOeffnen(); };
    for (const auto &f : faelle) {
        SCOPED_TRACE(int(f.format));
        // Each round starts with a wizard of its own. Products of an earlier round were neither
        // saved nor committed, so each format can again report four new ones.
        neu();
        dialoge.clear();
        auswaehlen(w->cxImageComboBoxImportDatenArt, idaProdukte);
        auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, f.format);
        // The path typed into the file field: one that names no file is refused in German.
        QLineEdit *feld = w->cxButtonEditDateiAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, ordner.path() + "/fehlt.ods");
        QTest::keyClick(feld, Qt::Key_Return);
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_TRUE(dialoge.last().text.startsWith("Die Datei \"" + ordner.path() + "/fehlt.ods\" wurde nicht gefunden."))
            << dialoge.last().text.toStdString();
        // The refused path must be gone from the field, since the keys sent next are appended to
        // what stands there.
        EXPECT_TRUE(feld->text().isEmpty());
        dialoge.clear();
        QTest::keyClicks(feld, f.produkte);
        QTest::keyClick(feld, Qt::Key_Return);
        EXPECT_EQ(lauf().dimpImportVorgang()->ImportDatei(), f.produkte);
        // The sheet shown first is the visible one; the hidden one comes last, marked.
        QTabWidget *blaetter = w->RzPageControlTabellenblaetter;
        // Hidden sheets are not dropped, they move behind the visible ones. In the file the hidden
        // sheet comes first, so showing the sheets in file order would put the wrong one in front.
        ASSERT_EQ(blaetter->count(), 2);
        EXPECT_EQ(blaetter->currentIndex(), 0);
        EXPECT_EQ(blaetter->tabText(0), "Artikel");
        EXPECT_EQ(blaetter->tabText(1), "Alt");
        EXPECT_EQ(blaetter->tabToolTip(1), "Ausgeblendetes Tabellenblatt");
        dateiEinlesen(f.produkte, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"STOCK_AMOUNT", "Bestand"},
                                   {"PURCHPRICE_NET_01", "EK"}, {"SALEPRICE_NET_01", "VK"}});
        ASSERT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetZwischenergebnis);
        // Not 2 500 / 10 000 / 750 / 40 000, 14 988 and 22,48 as the shown texts read by German rules.
        EXPECT_EQ(spalte("select STOCK_AMOUNT from SYS_IMPORT_PRODUCTS where ID > 0 order by PRODUCTNO"),
                  (QStringList{"2.5", "10", "0.75", "40"}));
        EXPECT_EQ(spalte("select PURCHPRICE_NET_01 from SYS_IMPORT_PRODUCTS where ID > 0 order by PRODUCTNO"),
                  (QStringList{"14.988", "2.17", "1", "2"}));
        EXPECT_EQ(spalte("select SALEPRICE_NET_01 from SYS_IMPORT_PRODUCTS where ID > 0 and SALEPRICE_NET_01 is not null order by PRODUCTNO"),
                  (QStringList{"22.482", "5.425"}));
        EXPECT_TRUE(dialoge.requests().isEmpty()) << dialoge.last().text.toStdString();

        // On through processing and transfer: the products hold those numbers and their stock is
        // booked once in the amounts the cells hold, never a thousandfold.
        w->ActionDatenVerarbeiten->trigger();
        QWidget *const *seite = w->RzTabSheetVerarbeitungsschritt;
        teil<QRadioButton>(seite[2], "cxRadioButtonDirekteArtTypZuordnung")->click();
        // Type 1 is goods. The two direct choices in this block fill the pages that have no
        // default in this file, so that the run is accepted.
        direktWaehlen(teil<ferolt::ui::ImageComboBox>(seite[2], "cxImageComboBoxArtUndTypAuswahlDirekteZuordnung"), 1, false);
        teil<QRadioButton>(seite[19], "cxRadioButtonDirekteBestandsfuehrungZuordnung")->click();
        direktWaehlen(teil<ferolt::ui::ImageComboBox>(seite[19], "cxImageComboBoxBestandsfuehrungDirekteZuordnung"), -1, false);
        dialoge.clear();
        w->ActionVerarbeitungDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung)
            << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
        // Prices have two decimals here: the first one with three is asked about, by its whole value,
        // and the answer rounds them all.
        dialoge.queue(ferolt::ui::FirstCustomButton); // "runden"
        w->ActionImportDurchfuehren->trigger();
        ASSERT_FALSE(dialoge.requests().isEmpty());
        EXPECT_TRUE(dialoge.requests().first().text.contains("einen Wert mit 3 Nachkommastellen (14,988)"))
            << dialoge.requests().first().text.toStdString();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung)
            << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
        EXPECT_TRUE(w->LabelAbschluss->text().contains(QString::fromUtf8("Gelesen: 4\nNeu angelegt: 4\nGeändert: 0\nNicht importiert: 0")))
            << w->LabelAbschluss->text().toStdString();
        // The common tail of the queries that follow; the placeholder takes the join each of them
        // needs. The filter on the number keeps out the products that the demo company already
        // has.
        const QString vonA = "from BAS_PRODUCTS p %1 where p.PRODUCTNO starting with 'A-' order by p.PRODUCTNO";
        EXPECT_EQ(spalte("select r.AMOUNT " + vonA.arg("join MOV_STOCK_RECORDS r on r.PRODUCTID = p.ID")),
                  (QStringList{"2.5", "10", "0.75", "40"}));
        EXPECT_EQ(spalte("select s.TOTAL_INSTOCK " + vonA.arg("join VIE_PRODUCTS_STOCKINFO_INSTOCK s on s.PRODUCTID = p.ID")),
                  (QStringList{"2.5", "10", "0.75", "40"}));
        // Rounded to two decimals: 14.988 becomes 14.99. The amounts of the stock above are not
        // touched, because the question is about prices only.
        EXPECT_EQ(spalte("select r.PRICE_NET " + vonA.arg("join BAS_PRODUCTS_PRICES r on r.PRODUCTID = p.ID and r.PRICETYPE = 1")),
                  (QStringList{"14.99", "2.17", "1", "2"}));
        // A purchase price for every supplier gets its gross at the product's rate, as the product editor gives it.
        EXPECT_EQ(spalte("select round(r.PRICE_GROSS, 2) " + vonA.arg("join BAS_PRODUCTS_PRICES r on r.PRODUCTID = p.ID and r.PRICETYPE = 1")),
                  (QStringList{"17.84", "2.58", "1.19", "2.38"}));
        EXPECT_EQ(spalte("select r.PRICE_NET " + vonA.arg("join BAS_PRODUCTS_PRICES r on r.PRODUCTID = p.ID and r.PRICETYPE = 2")),
                  (QStringList{"22.48", "5.43"}));

        // Dates shown "mm/dd/yy" and "dd.mm.yyyy" are staged as the dates they hold, without a question.
        neu();
        dialoge.clear();
        auswaehlen(w->cxImageComboBoxImportDatenArt, idaKunden);
        auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, f.format);
        // The same column also mapped to a number: a date is no number, it is asked about and left empty.
        dateiEinlesen(f.kunden, {{"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"}, {"MAIN_ADDRESS_CITY", "Ort"},
                                 {"MAIN_ADDRESS_ZIPCODE", "PLZ"}, {"MAIN_PERSON_BIRTHDAY", "Geburtstag"}, {"INVOICELIMIT", "Geburtstag"},
                                 {"DISCOUNT", "Rabatt"}});
        EXPECT_EQ(spalte("select MAIN_PERSON_BIRTHDAY from SYS_IMPORT_CONTACTS where ID > 0 order by NAME1"),
                  (QStringList{"01.02.1980", "29.02.2000", "01.02.1980", "29.02.2000"}));
        // A discount holds percentage points: the cells shown "12%" and "12.50%" give 12 and 12.5,
        // not the fractions they hold; the plain numbers 12 and 12.5 stay as they are.
        EXPECT_EQ(spalte("select DISCOUNT from SYS_IMPORT_CONTACTS where ID > 0 order by NAME1"), (QStringList{"12", "12.5", "12", "12.5"}));
        EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS", "ID > 0 and INVOICELIMIT is null"), 4);
        // The four rows each raise the question once, for the column mapped to a number. The
        // birthday made from the same cells raises none, or there would be more than four.
        EXPECT_EQ(dialoge.requests().size(), 4);
        for (const auto &d : dialoge.requests())
            EXPECT_TRUE(d.text.contains("nicht vom Typ \"Fließkommazahl\"")) << d.text.toStdString();
    }
}

// A customer without any name: the question and the log name the row by its number and key,
// the transfer leaves it out, and the last page counts what became of the rows and names the log.
TEST_F(ImportAssistent, ARefusedRowIsNamedAndTheLastPageCountsTheRowsAndNamesTheLog)
{
    // Follows one unusable row through each place where the user may meet it: the question, the
    // log, the processing grid, the summary and the log file. It has to be named the same way in
    // all of them.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    csvWaehlen();
    // The second data row has neither a company nor a last name. The first lacks just the last
    // name, which is allowed as long as the company name is there.
    const QString datei = ordner.write("kunden.csv", QString::fromUtf8("Nr;Firma;Nachname;Ort;PLZ\n"
                                                                       "K-1;Bäckerei Korn;;Köln;50667\n"
                                                                       "K-2;;;Bonn;53111\n"
                                                                       "K-3;Meier GmbH;Meier;Bonn;53113\n")
                                                         .toUtf8());
    dateiEinlesen(datei, {{"CONTACTNO", "Nr"}, {"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"}, {"MAIN_ADDRESS_CITY", "Ort"},
                          {"MAIN_ADDRESS_ZIPCODE", "PLZ"}});
    ASSERT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);
    w->ActionDatenVerarbeiten->trigger();
    verarbeitungsSchritteSetzen();
    dialoge.clear();
    dialoge.queue(ferolt::ui::FirstCustomButton); // "Datensätze ignorieren"
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    ASSERT_GE(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.requests().first().text.contains(QString::fromUtf8("Betroffen: Datensatz Nr. 2 (\"K-2\")."))) << dialoge.requests().first().text.toStdString();
    // The log is kept as lines in memory during the run and joined here for searching. The file on
    // disk is looked at further down.
    const QString log = lauf().dimpImportLog()->ilLogDatei.join('\n');
    EXPECT_TRUE(log.contains(QString::fromUtf8("Datensatz Nr. 2 (\"K-2\"): nicht importiert"))) << log.toStdString();
    // The processing grid's mode column gives the reason beside the row's number.
    EXPECT_EQ(modusSpalte(), (QStringList{"K-1: 1", "K-2: Nicht importiert: Pflichtfeld \"Kontakt: Firmenname\" ist leer", "K-3: 1"}));

    dialoge.clear();
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung) << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetAbschluss);
    const QString text = w->LabelAbschluss->text();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Gelesen: 3\nNeu angelegt: 2\nGeändert: 0\nNicht importiert: 1"))) << text.toStdString();
    // The log is written already, and named with its folder.
    QDir protokolle(lauf().dimpImportLog()->ilPfad);
    const QStringList dateien = protokolle.entryList({"Datenimport_*.log"}, QDir::Files);
    // The file exists before the user has saved, because the last page already names it. Saving
    // writes the same file again, so at the end there must still be one.
    ASSERT_EQ(dateien.size(), 1) << protokolle.path().toStdString();
    EXPECT_TRUE(text.contains("Importprotokoll: " + dateien.first())) << text.toStdString();
    EXPECT_TRUE(text.contains("Ordner: " + QDir::toNativeSeparators(QFileInfo(protokolle.path()).absoluteFilePath()))) << text.toStdString();
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(protokolle.filePath(dateien.first()))).contains("Nicht importiert: 1"));
    w->ActionSpeichern->trigger();
    EXPECT_EQ(w->result(), 1);
    EXPECT_EQ(protokolle.entryList({"Datenimport_*.log"}, QDir::Files).size(), 1) << "the same file written again";
}

// The search on a last name, which two customers lack: the log names the row it enters anew by its
// number and key as the check does, says nothing of "neu eingetragen" for the row the check leaves
// out, counts the rows' modes once, and every section times itself in the same form.
TEST_F(ImportAssistent, TheLogNamesEachRowOneWayAndEntersNoRowTheCheckLeavesOut)
{
    // Combines the duplicate search with the check for mandatory fields. Two rows have an empty
    // search field, but one of them is left out by the check, so the log may promise a new entry
    // for the other alone.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const DublettenAnzeigenAufruf vorher = dublettenAnzeigenEinstieg();
    // Replaces the window that lists the duplicates and reports 0, so that the run goes on without
    // a user. The former entry is restored by the guard.
    dublettenAnzeigenEinstieg() = [](db::FbTransaction *, TDatenArt, TDublettenAnzeigeModus, const QStringList &, db::DataSet *) { return 0; };
    const auto anzeigeZurueck = qScopeGuard([&] { dublettenAnzeigenEinstieg() = vorher; });
    csvWaehlen();
    const QString datei = ordner.write("kunden.csv", QString::fromUtf8("Nr;Firma;Nachname;Ort;PLZ\n"
                                                                       "K-1;Bäckerei Korn;;Köln;50667\n"
                                                                       "K-2;;;Bonn;53111\n"
                                                                       "K-3;Meier GmbH;Meier;Bonn;53113\n")
                                                         .toUtf8());
    dateiEinlesen(datei, {{"CONTACTNO", "Nr"}, {"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"}, {"MAIN_ADDRESS_CITY", "Ort"},
                          {"MAIN_ADDRESS_ZIPCODE", "PLZ"}});
    ASSERT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);
    // The lowest staged ID belongs to the first row. It is needed for the negative check below:
    // the log is to name rows by number and key and must not show this internal ID.
    const qint64 erste = db::Field::toInt64(firstValue(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion,
                                                       "select min(ID) from SYS_IMPORT_CONTACTS where ID > 0"),
                                            QString());
    w->ActionDatenVerarbeiten->trigger();
    TDublettenoptionenSeite &s = dubletten();
    s.cxCheckBoxDublettensucheNichtDurchfuehren->click();
    QStringList angeboten;
    int nachname = -1;
    for (int i = 0; i < s.cxCheckListBoxDublettensuche->count(); ++i) {
        angeboten << s.cxCheckListBoxDublettensuche->item(i)->text();
        // The first field whose caption contains the last name is taken; the second condition
        // keeps later matches from replacing it.
        if (angeboten.last().contains("Nachname") && nachname < 0)
            nachname = i;
    }
    ASSERT_GE(nachname, 0) << angeboten.join(" | ").toStdString();
    s.cxCheckListBoxDublettensuche->item(nachname)->setCheckState(Qt::Checked);
    verarbeitungsSchritteSetzen();
    dialoge.clear();
    dialoge.queue(ferolt::ui::FirstCustomButton); // "Datensätze ignorieren"
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    const QStringList zeilen = lauf().dimpImportLog()->ilLogDatei;
    const QString log = zeilen.join('\n');
    EXPECT_TRUE(log.contains(QString::fromUtf8("Datensatz Nr. 2 (\"K-2\"): nicht importiert"))) << log.toStdString();
    // One line and not two: the rows 1 and 2 both lack the last name, but row 2 is not imported
    // and needs no remark about the search.
    EXPECT_EQ(zeilen.filter("sind alle Suchkriterien leer").size(), 1) << log.toStdString();
    // The row by its number and key as the check names rows, not also by its ID.
    EXPECT_TRUE(zeilen.contains(QString::fromUtf8("Für den zu importierenden Datensatz Nr. 1 (\"K-1\") sind alle Suchkriterien leer; "
                                                  "er wird neu eingetragen.")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("(ID %1)").arg(erste))) << log.toStdString();
    // One count of the rows' modes, after the search and the check, which left one row out.
    EXPECT_EQ(zeilen.filter("Import-Modus").join('|'),
              QString::fromUtf8("Import-Modus \"Neu eintragen\": 2 Datensätze|Import-Modus \"Verwerfen\": 1 Datensätze"))
        << log.toStdString();
    // indexOf with a regular expression matches the entire string, hence the ".*" at the end of
    // the patterns. The first count has to stand directly below the last timing line.
    EXPECT_EQ(zeilen.indexOf(QRegularExpression("Import-Modus .*")), zeilen.lastIndexOf(QRegularExpression("Ende: .*")) + 1)
        << "the count stands under the search's timing";
    dialoge.clear();
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    const QStringList alle = lauf().dimpImportLog()->ilLogDatei;
    ASSERT_GE(alle.indexOf("Datenimport"), 0) << alle.join('\n').toStdString();
    const QStringList zeiten = alle.filter(QRegularExpression("^(Start|Ende): "));
    // Eight lines are four pairs of start and end. The loop then checks that each has the same
    // form, down to three digits for the milliseconds.
    EXPECT_GE(zeiten.size(), 8) << alle.join('\n').toStdString();
    for (const QString &z : zeiten)
        EXPECT_TRUE(QRegularExpression("^(Start|Ende): \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$").match(z).hasMatch()) << z.toStdString();
}

// Sale prices of a product that exists and of one that does not: the hint, the processing grid and
// the log name the row by its number and product number, and the last page counts it left out.
TEST_F(ImportAssistent, APriceOfAnUnknownProductIsNamedInTheHintTheGridAndTheLog)
{
    // A price whose product is unknown is no reason to stop. The run reaches the next stage with a
    // single hint, and the row is left out with its reason.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    csvWaehlen(idaVKPreise);
    const QString datei = ordner.write("preise.csv", QByteArray("Nr;Preis\nP-30001;12,50\nX-9;3,00\nP-30002;20\n"));
    dateiEinlesen(datei, {{"PRODUCTNO", "Nr"}, {"PRICE_NET", "Preis"}});
    ASSERT_EQ(anzahl("SYS_IMPORT_PRICES"), 3);
    w->ActionDatenVerarbeiten->trigger();
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung)
        << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().text, QString::fromUtf8("1 Preis-Datensätze können keinem Produkt zugeordnet werden und werden nicht "
                                                     "importiert (Einzelheiten im Importprotokoll).\n\r\n\rBetroffen: Datensatz "
                                                     "Nr. 2 (\"X-9\")."));
    // The mode is shown as a number for rows that go in. The last page counts one new and one
    // changed price, which matches the modes 1 and 3 here; the row of the unknown product shows
    // its reason instead.
    EXPECT_EQ(modusSpalte("PRODUCTNO"),
              (QStringList{"P-30001: 3", "P-30002: 1",
                           QString::fromUtf8("X-9: Nicht importiert: Die angegebene Produktnummer \"X-9\" existiert nicht.")}));
    const QString log = lauf().dimpImportLog()->ilLogDatei.join('\n');
    EXPECT_TRUE(log.contains(QString::fromUtf8("Der Preis-Datensatz Nr. 2 kann keinem Produkt zugeordnet werden. Die angegebene "
                                               "Produktnummer \"X-9\" existiert nicht.")))
        << log.toStdString();

    dialoge.clear();
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung)
        << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
    const QString text = w->LabelAbschluss->text();
    // The counts add up to the rows read: 3 = 1 new + 1 changed + 1 left out. A row missing from
    // all of them would show up as a difference.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Gelesen: 3\nNeu angelegt: 1\nGeändert: 1\nNicht importiert: 1"))) << text.toStdString();
}

// Products with only their mandatory fields mapped and no option page opened: the pages with an
// obvious default take it, and one hint (never an error box) names what is left and opens it.
TEST_F(ImportAssistent, AProductImportOfTheMandatoryFieldsAloneNeedsNoPageOpenedByHand)
{
    // Maps the two mandatory product fields and nothing else. Pages with a sensible default have
    // to look after themselves, so the user is asked for the product type at most.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen({}, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}}, idaProdukte, "Produkte_Beispiel.csv");
    w->ActionDatenVerarbeiten->trigger();
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    for (const auto &d : dialoge.requests())
        EXPECT_NE(d.caption, "Anwendungsfehler...") << d.text.toStdString();
    // Two outcomes are accepted. If the run needed nothing more it has already moved on and the
    // test is done; otherwise exactly one hint must lead to the open page.
    if (lauf().dimpImportStatus == impsAbschliessendeEintragung)
        return;
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_EQ(dialoge.last().caption, "Hinweis...");
    // Only the product type has no default; every other page of the kind is complete.
    EXPECT_EQ(dialoge.last().text, "Für die zu importierenden Produkte wurden noch keine bzw. unvollständige Optionen für die "
                                   "Produkttypzuordnung festgelegt.\n\nDie Seite \"Produkttyp\" wird jetzt geöffnet.");
    EXPECT_EQ(w->RzPageControlDatenverarbeitung->currentWidget(), w->RzTabSheetVerarbeitungsschritt[2]);
}

// Without a column for it the letter-salutation page starts on its direct default, the letter
// salutation of each contact person, and is complete; a read column leaves the choice to the user.
TEST_F(ImportAssistent, TheLetterSalutationPageStartsOnItsDirectDefaultWithoutAColumn)
{
    // Compares the page for a file without a letter-salutation column: the mode that maps read
    // values is locked because there are none, so the direct mode is on from the start.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    auto *direkt = teil<QRadioButton>(s[8], "cxRadioButtonDirekteKontaktBriefanredeZuordnung");
    auto *auswahl = teil<ferolt::ui::ImageComboBox>(s[8], "cxImageComboBoxKontaktBriefanredeAuswahlDirekteZuordnung");
    EXPECT_FALSE(teil<QRadioButton>(s[8], "cxRadioButtonEingeleseneKontaktBriefanredenWerteZuordnen")->isEnabled());
    EXPECT_TRUE(direkt->isChecked());
    EXPECT_EQ(auswahl->currentText(), "(Briefanrede des jeweiligen Ansprechpartners verwenden)");
    EXPECT_TRUE(w->SeitenstatusKomplett(8));
    TVerarbeitungsVorgang &p = *lauf().dimpVerarbeitungsVorgang();
    ASSERT_FALSE(p.Zuordnungsanweisungen(8).isEmpty());
    // The default entry is stored as a null parameter, by which the salutation is left to the
    // person. The statement itself must exist, or the page would be complete without writing
    // anything.
    EXPECT_EQ(p.Zuordnungsanweisungen(8).last().Parameter.first().second, QVariant());
}

// A log that cannot be written when the run is cancelled is said in German, and the run ends.
TEST_F(ImportAssistent, ALogThatCannotBeWrittenIsSaid)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    kundenEinlesen();
    // Nobody, root included, makes a folder in /proc.
    lauf().dimpImportLog()->ilPfad = "/proc/ferolt-importprotokoll/";
    dialoge.clear();
    // Cancelling must not be held up by the failure: the result is 2 as usual, and one message
    // gives the path and says that the import ends.
    w->ActionAbbrechen->trigger();
    EXPECT_EQ(w->result(), 2);
    ASSERT_EQ(dialoge.requests().size(), 1);
    EXPECT_TRUE(dialoge.last().text.startsWith("Das Importprotokoll konnte nicht gespeichert werden: /proc/ferolt-importprotokoll/"))
        << dialoge.last().text.toStdString();
    EXPECT_TRUE(dialoge.last().text.endsWith("\n\nDer Import wird abgebrochen."));
}

// The wizard on a company made in the company management, with nothing of the demo's: the rows of
// its base data alone.
class ImportNeueFirma : public ImportAssistent
{
protected:
    // Moves the fixture to a second company before the wizard is built. The open transaction is
    // ended and the connection detached first, then the new database is created beside the old one
    // and the same data module attached to it. The base SetUp comes last, so session data and
    // wizard already belong to the new company.
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        TFO_HauptdatenModulDM &hdm = *firma.dm;
        if (hdm.IB_TransactionMain.isActive())
            hdm.IB_TransactionMain.commit();
        hdm.IB_ConnectionMain.detach();
        // A copy in which only the path of the database is changed; the other settings of the
        // installation stay those of the demo.
        DemoInstallation neu = firma.demo;
        neu.databaseFile = QFileInfo(firma.demo.databaseFile).absolutePath() + "/KOPUDB2.fdb";
        createCompanyDatabase(neu.databaseFile, firma.demo.iniFile, firma.programm.path(), false);
        openDemoCompany(hdm, neu);
        ImportAssistent::SetUp();
    }
    // The workbook saved by LibreOffice as text with the filter options given (separator, qualifier,
    // character set); the path of the text file.
    QString alsTextVonLibreOffice(const QString &mappe, const QString &optionen)
    {
        // Runs LibreOffice without a window, with a user profile in the temporary folder, because
        // two instances cannot share one profile. It waits up to three minutes. The outcome is not
        // checked here: the path is put together from the name of the workbook, and the callers
        // assert that the file exists.
        QProcess p;
        p.start(QStandardPaths::findExecutable("soffice"),
                {"--headless", "--norestore", "-env:UserInstallation=file://" + ordner.path() + "/lo/profil", "--convert-to",
                 "csv:Text - txt - csv (StarCalc):" + optionen, "--outdir", ordner.path() + "/lo", mappe});
        p.waitForFinished(180000);
        return ordner.path() + "/lo/" + QFileInfo(mappe).completeBaseName() + ".csv";
    }
    // The product list written by LibreOffice chosen by keys and staged with its number, name and sale price.
    void produktlisteEinlesen(const QString &xlsx)
    {
        // Types the path as a user would and confirms it with Return. The format must be chosen
        // first, as it decides how the file is read. Callers wrap the helper in
        // ASSERT_NO_FATAL_FAILURE, because an assertion in here would not end the test by itself.
        auswaehlen(w->cxImageComboBoxImportDatenArt, idaProdukte);
        auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, idfXlsx);
        QLineEdit *feld = w->cxButtonEditDateiAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, xlsx);
        QTest::keyClick(feld, Qt::Key_Return);
        ASSERT_EQ(lauf().dimpImportVorgang()->ImportDatei(), xlsx);
        dateiEinlesen(xlsx, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"SALEPRICE_NET_01", "VK"}});
    }
    // Every product a ware, chosen directly on the product-type page.
    void warenDirektZuordnen()
    {
        // Needs the pages of the products, so it may be called only after ActionDatenVerarbeiten.
        // The type page is the one page that a product import cannot complete by a default.
        QWidget *const *seite = w->RzTabSheetVerarbeitungsschritt;
        teil<QRadioButton>(seite[2], "cxRadioButtonDirekteArtTypZuordnung")->click();
        direktWaehlen(teil<ferolt::ui::ImageComboBox>(seite[2], "cxImageComboBoxArtUndTypAuswahlDirekteZuordnung"), 1, false);
    }
    // The firm's product range "HP-" as the rule dialog writes it on the shipped "Kürzel" template.
    void holzproduktNummernkreis(db::FbTransaction &t)
    {
        // Writes the rule through the transaction of the caller, who also commits it. The template
        // is looked up by label, so the test does not rely on its ID. With prefix, separator and
        // the starting number 1 the first number is HP-1.
        firma.dm->IB_ConnectionMain.executeImmediate(
            "insert into SUP_NUMERATION_RULES (ID, LOCATION, INSERTUSER, INSERTDATE, EDITUSER, EDITDATE, RULE_LABEL, RULE_TYPE, "
            "TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, DEFAULT_RULE, PART1, PART2, SEPERATOR1) values (gen_id("
            "SUP_NUMERATION_RULES_PRIMARYKEY, 1), 1000, -102, current_timestamp, -102, current_timestamp, 'Holzprodukte', 0, "
            "(select ID from SUP_NUMERATION_TEMPLATES where ASSIGNED_TO = 4 and PART1_LABEL = 'Kürzel'), 4, 0, 0, -1, 1, 'HP', '-')",
            &t);
    }
    // The product numbers, names and sale prices that stand in the company.
    QStringList produkte()
    {
        // Lists the products as the import's transaction sees them, each as number, name and sale
        // price with two decimals. The left join also keeps a product that has no sale price, so a
        // lost price changes a line instead of making it disappear.
        QStringList z;
        db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
        q.sql() << "select p.PRODUCTNO, p.BRIEF_DESCRIPTION_L01, r.PRICE_NET from BAS_PRODUCTS p left join BAS_PRODUCTS_PRICES r "
                   "on r.PRODUCTID = p.ID and r.PRICETYPE = 2 where p.ID > 0 order by p.PRODUCTNO";
        for (q.open(); !q.eof(); q.next())
            z << q.fieldByIndex(0).asString() + "|" + q.fieldByIndex(1).asString() + "|" + QString::number(q.fieldByIndex(2).asDouble(), 'f', 2);
        return z;
    }
};

// A new firm's own product list, saved by LibreOffice, through the wizard to the end: rows that bring
// a free number keep it; a row that needs one is numbered from the firm's range when it has one,
// and is left out by name when it has none, the run never stopped for a choice from an empty list.
TEST_F(ImportNeueFirma, AProductListSavedByLibreOfficeKeepsItsNumbersAndOnlyARowWithoutOneNeedsARange)
{
    // The same list is imported by a firm without a number range and by one with it. The first two
    // rows bring their numbers; what becomes of the third, which has none, depends on the range.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    importtest::writeProductList(ordner.path() + "/holz.xlsx", {{"H-100", "Eichenbohle 40 mm", 48.5},
                                                               {"H-101", "Kantholz 60x80", 12.9},
                                                               {"", "Leimholzplatte", 35}});
    const importtest::OfficeFiles datei = importtest::savedByLibreOffice(ordner.path() + "/holz.xlsx", ordner.path() + "/lo");
    if (datei.xlsx.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    struct Fall
    {
        const char *name;
        bool mitNummernkreis;   // the firm made its product range "HP-" first
        QStringList angeboten;  // what the number-range page offers
        QStringList erwartet;   // the products afterwards
        const char *abgewiesen; // the row the log names as left out
    } faelle[] = {
        {"without a range", false, {}, {"H-100|Eichenbohle 40 mm|48.50", "H-101|Kantholz 60x80|12.90"},
         "Datensatz Nr. 3 (\"Leimholzplatte\"): nicht importiert (keine neue Nummer: kein Nummernkreis gewählt)"},
        {"with its range", true, {"Holzprodukte"},
         {"H-100|Eichenbohle 40 mm|48.50", "H-101|Kantholz 60x80|12.90", "HP-1|Leimholzplatte|35.00"}, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // The wizard is closed before the tables are changed. Its module holds the transaction of
        // the last run, and the deletes below run in a transaction of the main connection.
        w.reset();
        dm.reset();
        if (f.mitNummernkreis) {
            db::FbTransaction t(&firma.dm->IB_ConnectionMain);
            t.start();
            // Prices go before the products they belong to, the other order would leave prices
            // without a product. Deleting both lets the second case start with an empty range of
            // goods.
            firma.dm->IB_ConnectionMain.executeImmediate(
                "delete from BAS_PRODUCTS_PRICES where PRODUCTID > 0", &t);
            firma.dm->IB_ConnectionMain.executeImmediate("delete from BAS_PRODUCTS where ID > 0", &t);
            holzproduktNummernkreis(t);
            t.commit();
        }
        // Opened after the commit, so that the number-range page finds the new rule when it is
        // filled.
        dm = std::make_unique<TFO_DatenimportNeuBearbeitenDM>(nullptr);
        w = std::make_unique<TFO_DatenimportNeuBearbeiten01>(*dm);
        w->show();
        QCoreApplication::processEvents();
        dialoge.clear();
        ASSERT_NO_FATAL_FAILURE(produktlisteEinlesen(datei.xlsx));
        ASSERT_EQ(anzahl("SYS_IMPORT_PRODUCTS"), 3);
        w->ActionDatenVerarbeiten->trigger();
        QStringList angeboten;
        for (int i = 0; i < nummernkreis().cxImageComboBoxNummernKreisNeuvergabe->count(); ++i)
            angeboten << nummernkreis().cxImageComboBoxNummernKreisNeuvergabe->itemText(i);
        EXPECT_EQ(angeboten, f.angeboten);
        warenDirektZuordnen();
        dialoge.clear();
        w->ActionVerarbeitungDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung)
            << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
        // Having no range is not worth a question while most rows bring their own number. Only the
        // log says that a row was left out for want of one.
        for (const auto &d : dialoge.requests())
            EXPECT_FALSE(d.text.contains("Nummernkreis")) << d.text.toStdString();
        w->ActionImportDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung)
            << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
        const QString log = lauf().dimpImportLog()->ilLogDatei.join('\n');
        if (f.abgewiesen)
            EXPECT_TRUE(log.contains(QString::fromUtf8(f.abgewiesen))) << log.toStdString();
        w->ActionSpeichern->trigger();
        EXPECT_EQ(w->result(), 1);
        EXPECT_EQ(produkte(), f.erwartet);
    }
}

// A firm's product list of headings alone, saved by LibreOffice as a workbook and as text: its one
// row can be marked as headings, and staging it says that there is nothing to read instead of
// staging the headings as a product.
TEST_F(ImportNeueFirma, AListOfHeadingsAloneIsReadAsHeadingsAndStagesNothingWithAMessage)
{
    // A list without products consists of its headings. The interesting question is whether this
    // single row can still be treated as headings, instead of being stored as a product called
    // "Bezeichnung".
    importtest::writeProductList(ordner.path() + "/kopf.xlsx", {});
    const importtest::OfficeFiles lo = importtest::savedByLibreOffice(ordner.path() + "/kopf.xlsx", ordner.path() + "/lo");
    if (lo.xlsx.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    // The same list as LibreOffice writes it as text: semicolons, UTF-8.
    const QString csv = alsTextVonLibreOffice(lo.xlsx, "59,34,76");
    ASSERT_TRUE(QFileInfo::exists(csv));
    struct Fall
    {
        const char *name;
        TImportDatenFormat format;
        QString datei;
    } faelle[] = {{"xlsx", idfXlsx, lo.xlsx}, {"ods", idfODS, lo.ods}, {"csv", idfCSV, csv}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Opens the wizard before the responder of this round exists. The requests counted below
        // therefore all come from reading the file.
        assistentNeuOeffnen();
        ScriptedResponder dialoge(ferolt::ui::ButtonOk);
        if (f.format == idfCSV)
            csvWaehlen(idaProdukte);
        else {
            auswaehlen(w->cxImageComboBoxImportDatenArt, idaProdukte);
            auswaehlen(w->cxImageComboBoxImportDatenFormateHauptdaten, f.format);
        }
        QLineEdit *feld = w->cxButtonEditDateiAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, f.datei);
        QTest::keyClick(feld, Qt::Key_Return);
        ASSERT_EQ(lauf().dimpImportVorgang()->ImportDatei(), f.datei);
        EXPECT_TRUE(dialoge.requests().isEmpty());
        // With one row the box could be locked as pointless, but then the user would have no way
        // to say that the row is no data.
        EXPECT_TRUE(w->cxCheckBoxQuellDatenMitUeberschriften->isEnabled());
        dateiEinlesen(f.datei, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}});
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_EQ(dialoge.last().text, "Die Import-Datei enthält keine Datensätze, die eingelesen werden können.");
        EXPECT_EQ(anzahl("SYS_IMPORT_PRODUCTS"), 0);
        EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetFeldzuordnung);
        // The status values are ordered by progress, so "less than staged" can be written as a
        // comparison. The page stays on the mapping, where the user can still choose another file.
        EXPECT_LT(lauf().dimpImportStatus, impsZwischenspeicherung);
    }
}

// A file without a single row is named and forgotten at once, not led on to a mapping without
// source fields.
TEST_F(ImportNeueFirma, AFileWithoutAnyRowIsNamedAndForgotten)
{
    // Goes one step further than a file of headings: here not even a row is left. The file is
    // refused when it is chosen, so the mapping page is never reached.
    const struct Fall
    {
        const char *name;
        QByteArray inhalt;
    } faelle[] = {{"leer.csv", QByteArray()}, {"leerzeilen.csv", QByteArray("\r\n\r\n")}};
    // Both files run through the same wizard. That works because the refusal unlocks the kind and
    // the format again, and so the second round can choose them anew.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner.path() + "/" + f.name;
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        d.close();
        csvWaehlen(idaProdukte);
        ScriptedResponder dialoge(ferolt::ui::ButtonOk);
        QLineEdit *feld = w->cxButtonEditDateiAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, pfad);
        QTest::keyClick(feld, Qt::Key_Return);
        ASSERT_EQ(dialoge.requests().size(), 1);
        EXPECT_EQ(dialoge.last().text, "Die Datei \"" + pfad + "\" enthält keine Daten, die importiert werden können.");
        EXPECT_TRUE(feld->text().isEmpty());
        EXPECT_TRUE(lauf().dimpImportVorgang()->ImportDatei().isEmpty());
        EXPECT_TRUE(w->PanelDatenArt->isEnabled());
    }
}


// A firm that numbers its products "HP-" imports its list: numbers in that form keep their rows and
// count in the range, so a row without a number and the next product made by hand follow them
// instead of giving out a number the file brings a second time.
TEST_F(ImportNeueFirma, NumbersOfTheFirmsOwnRangeAreKeptAndTheRangeGoesOnAfterThem)
{
    // The range has to take notice of numbers that a file brings in its own form. Each case
    // imports a small list and then asks the range for the next number, which must not be one that
    // is in use.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    struct Fall
    {
        const char *name;
        QList<importtest::ProductRow> zeilen;
        QStringList erwartet;   // the products afterwards
        // In the second case the row without a number comes first, while HP-1 is brought by the
        // row after it. Numbering in file order would give HP-1 twice; instead the first row
        // receives HP-2 and the range goes on with HP-3.
        const char *naechste;   // the number the firm's range gives next
    } faelle[] = {
        {"numbers in the range's form", {{"HP-1", "Eichenbohle 40 mm", 48.5}, {"HP-2", "Kantholz 60x80", 12.9}},
         {"HP-1|Eichenbohle 40 mm|48.50", "HP-2|Kantholz 60x80|12.90"}, "HP-3"},
        {"a row without a number before one with", {{"", "Leimholzplatte", 35}, {"HP-1", "Eichenbohle 40 mm", 48.5}},
         {"HP-1|Eichenbohle 40 mm|48.50", "HP-2|Leimholzplatte|35.00"}, "HP-3"},
        {"a number of another form", {{"H-100", "Eichenbohle 40 mm", 48.5}, {"", "Leimholzplatte", 35}},
         {"H-100|Eichenbohle 40 mm|48.50", "HP-1|Leimholzplatte|35.00"}, "HP-2"},
    };
    int nr = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // A folder per case, since workbook and converted file have the same name each time and
        // would otherwise overwrite those of the case before.
        const QString ordnerLauf = ordner.path() + "/" + QString::number(++nr);
        QDir().mkpath(ordnerLauf);
        importtest::writeProductList(ordnerLauf + "/holz.xlsx", f.zeilen);
        const importtest::OfficeFiles datei = importtest::savedByLibreOffice(ordnerLauf + "/holz.xlsx", ordnerLauf + "/lo");
        if (datei.xlsx.isEmpty())
            GTEST_SKIP() << "soffice is not installed";
        w.reset();
        dm.reset();
        {
            // A fresh firm each time, numbering its products as the rule dialog writes it.
            db::FbTransaction t(&firma.dm->IB_ConnectionMain);
            t.start();
            // The recorded numbers are deleted too. They tell the range how far it has come, so
            // leaving them would let the next case start at a higher number. Prices precede
            // products for the reason that they refer to them.
            for (const char *sql : {"delete from BAS_PRODUCTS_NUMERATIONS", "delete from BAS_PRODUCTS_PRICES where PRODUCTID > 0",
                                    "delete from BAS_PRODUCTS where ID > 0", "delete from SUP_NUMERATION_RULES where ASSIGNED_TO = 4 and ID > 0"})
                firma.dm->IB_ConnectionMain.executeImmediate(sql, &t);
            holzproduktNummernkreis(t);
            t.commit();
        }
        assistentNeuOeffnen();
        ASSERT_NO_FATAL_FAILURE(produktlisteEinlesen(datei.xlsx));
        w->ActionDatenVerarbeiten->trigger();
        warenDirektZuordnen();
        w->ActionVerarbeitungDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
        w->ActionImportDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
        w->ActionSpeichern->trigger();
        EXPECT_EQ(produkte(), f.erwartet);
        // The number a new product gets, as the product editor asks the range for it.
        db::FbTransaction &t = *dm->ZuVerwendendeTransaktion;
        // Asks for the rule as it applies to the current user and then for the next number, in the
        // same way as a new product would get it. That ties the expectation to the program's own
        // lookup.
        const qint32 regel = ferolt::documents::ErmittleNummernKreisIDZuArt(&t, nkaProdukte, currentuser::id(), 0);
        ferolt::documents::TNummernKreis nk;
        EXPECT_EQ(nk.ErmittleNaechsteNummer(&t, regel, nkaProdukte, 0, QDateTime::currentDateTime()), QString::fromUtf8(f.naechste));
        // Ends the transaction in which the number was asked for, so that it does not stay open
        // when the next case deletes the rows.
        dm->ZuVerwendendeTransaktion->commit();
    }
}

// A firm moves its customers in from the text file its old program left, saved by LibreOffice in
// Windows-1252 with semicolons and a street over two lines: a row whose bank data is too incomplete
// for an account keeps everything else, and the log and the last page say that its account was not
// made, instead of the IBAN going without a word.
TEST_F(ImportNeueFirma, ACustomerWhoseBankDataGivesNoAccountIsNamedAndKeepsTheRest)
{
    // Three customers with complete, incomplete and no bank data. All of them are stored; the
    // account is made for the first, refused with a remark for the second and not mentioned for
    // the third.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    importtest::writeXlsSheet(ordner.path() + "/kunden.xls",
                              {{"Nr", "Firma", "Straße", "PLZ", "Ort", "Inhaber", "IBAN", "BIC", "Bank"},
                               {"K-1", "Müller & Söhne GmbH", "Große Straße 5\nHinterhaus", "80331", "München", "Jürgen Weiß",
                                "DE89370400440532013000", "COBADEFFXXX", "Commerzbank Köln"},
                               {"K-2", "Straßenbau Öztürk KG", "Äußere Ring 1", "50667", "Köln", "", "DE02120300000000202051", "",
                                "Deutsche Kreditbank"},
                               {"K-3", "Bäckerei Korn", "Fußweg 7", "10115", "Berlin", "", "", "", ""}});
    if (QStandardPaths::findExecutable("soffice").isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const QString datei = alsTextVonLibreOffice(ordner.path() + "/kunden.xls", "59,34,1");
    ASSERT_TRUE(QFileInfo::exists(datei));
    // Makes sure that the text file really has the old encoding and the line break inside quotes.
    // The literal is cut into pieces because a hexadecimal escape takes in all hex digits that
    // follow, and the letter "e" is one of them.
    ASSERT_TRUE(testsupport::readFile(datei).contains("\"Gro\xDF" "e Stra\xDF" "e 5\nHinterhaus\""));
    csvWaehlen();
    QLineEdit *feld = w->cxButtonEditDateiAuswahl;
    feld->setFocus();
    QTest::keyClicks(feld, datei);
    QTest::keyClick(feld, Qt::Key_Return);
    dateiEinlesen(datei, {{"CONTACTNO", "Nr"}, {"NAME1", "Firma"}, {"MAIN_ADDRESS_STREET", "Straße"}, {"MAIN_ADDRESS_ZIPCODE", "PLZ"},
                          {"MAIN_ADDRESS_CITY", "Ort"}, {"BANKING_ACCOUNTOWNER", "Inhaber"}, {"BANKING_IBAN", "IBAN"},
                          {"BANKING_SWIFT_BIC", "BIC"}, {"BANKNAME", "Bank"}});
    ASSERT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);
    w->ActionDatenVerarbeiten->trigger();
    verarbeitungsSchritteSetzen();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung)
        << (dialoge.requests().isEmpty() ? std::string() : dialoge.last().text.toStdString());
    const QString text = w->LabelAbschluss->text();
    // The row without an account counts as newly created, not as left out: 3 read, 3 created. The
    // missing account is reported on a line of its own.
    EXPECT_TRUE(text.contains(QString::fromUtf8("Gelesen: 3\nNeu angelegt: 3\nGeändert: 0\nNicht importiert: 0\n"
                                                "Ohne Bankverbindung (Angaben unvollständig): 1")))
        << text.toStdString();
    const QString log = lauf().dimpImportLog()->ilLogDatei.join('\n');
    EXPECT_TRUE(log.contains(QString::fromUtf8("Datensatz Nr. 2 (\"K-2\"): keine Bankverbindung angelegt (es fehlt: Kontoinhaber, BIC)")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromUtf8("(\"K-3\"): keine Bankverbindung"))) << "a row without bank data lacks nothing";
    w->ActionSpeichern->trigger();
    QStringList kunden;
    db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
    // The account is joined from the left with "ID > 0" in the join condition and not in the
    // filter. Customers without an account therefore stay in the result and show a hyphen.
    q.sql() << "select c.CONTACTNO, c.NAME1, a.STREET, coalesce(b.BANKING_IBAN, '-'), coalesce(b.LABEL, '-') from BAS_CONTACTS c "
               "join BAS_CONTACT_ADDRESSES a on a.ID = c.MAIN_ADDRESSID left join BAS_BANKINGACCOUNTS b on b.ID = c.BANKING_ACCOUNTID "
               "and b.ID > 0 where c.ID > 0 order by c.CONTACTNO";
    for (q.open(); !q.eof(); q.next())
        kunden << QStringList{q.fieldByIndex(0).asString(), q.fieldByIndex(1).asString(), q.fieldByIndex(2).asString(),
                              q.fieldByIndex(3).asString(), q.fieldByIndex(4).asString()}
                      .join('|');
    EXPECT_EQ(kunden, (QStringList{QString::fromUtf8("K-1|Müller & Söhne GmbH|Große Straße 5\nHinterhaus|DE89370400440532013000|Bankkonto Nr. 1"),
                                   QString::fromUtf8("K-2|Straßenbau Öztürk KG|Äußere Ring 1|-|-"),
                                   QString::fromUtf8("K-3|Bäckerei Korn|Fußweg 7|-|-")}));
}

// A firm's product list as text from its old program, in Windows-1252 and in UTF-8 with a byte-order
// mark: umlauts, a semicolon inside a quoted name, empty lines and German prices with thousands dots
// come into the company as they stand in the file.
TEST_F(ImportNeueFirma, AProductTextFileOfGermanPricesAndUmlautsIsStoredAsItStands)
{
    // The same text is imported in two encodings. Stored names and prices must come out identical,
    // so the expectation is written down once for both.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const QString text = QString::fromUtf8("Nr;Bezeichnung;VK\r\n"
                                           "\"T-1\";\"Tür; Eiche massiv\";\"1.234,56\"\r\n"
                                           "\r\n"
                                           "T-2;Größe Überzug;12,5\r\n"
                                           "T-3;Fußleiste;0,99\r\n"
                                           "T-4;Schrank groß;2.000\r\n"
                                           "\r\n");
    const struct Fall
    {
        const char *name;
        QByteArray inhalt;
    } faelle[] = {{"windows-1252", text.toLatin1()}, {"utf-8 with bom", "\xEF\xBB\xBF" + text.toUtf8()}};
    // By German rules the dot groups thousands and the comma starts the decimals: "1.234,56" is
    // 1234.56, and "2.000" is two thousand and not two. The semicolon within quotes belongs to the
    // name.
    const QStringList erwartet = {"T-1|Tür; Eiche massiv|1234.56", "T-2|Größe Überzug|12.50", "T-3|Fußleiste|0.99",
                                  "T-4|Schrank groß|2000.00"};
    int nr = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        {
            // Empties the range of goods, because both rounds use the same product numbers and the
            // second would find them taken. The block ends the transaction object before the new
            // wizard opens.
            db::FbTransaction t(&firma.dm->IB_ConnectionMain);
            t.start();
            firma.dm->IB_ConnectionMain.executeImmediate("delete from BAS_PRODUCTS_PRICES where PRODUCTID > 0", &t);
            firma.dm->IB_ConnectionMain.executeImmediate("delete from BAS_PRODUCTS where ID > 0", &t);
            t.commit();
        }
        assistentNeuOeffnen();
        const QString pfad = ordner.path() + QStringLiteral("/artikel%1.csv").arg(++nr);
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(f.inhalt);
        d.close();
        csvWaehlen(idaProdukte);
        QLineEdit *feld = w->cxButtonEditDateiAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, pfad);
        QTest::keyClick(feld, Qt::Key_Return);
        ASSERT_EQ(lauf().dimpImportVorgang()->ImportDatei(), pfad);
        dialoge.clear();
        dateiEinlesen(pfad, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"SALEPRICE_NET_01", "VK"}});
        // No message is allowed at all while the file is staged. Each one is reported with its
        // text, which says more than a wrong count would.
        for (const auto &r : dialoge.requests())
            ADD_FAILURE() << r.text.toStdString();
        // Four products from a text with two empty lines in it; empty lines are skipped and do not
        // become rows.
        EXPECT_EQ(anzahl("SYS_IMPORT_PRODUCTS"), 4);
        w->ActionDatenVerarbeiten->trigger();
        warenDirektZuordnen();
        w->ActionVerarbeitungDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
        w->ActionImportDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
        w->ActionSpeichern->trigger();
        EXPECT_EQ(produkte(), erwartet);
    }
}

// A firm's customer list from its old program in Windows-1252: a customer twice in the file is
// stored once when the firm searches for duplicates by name, and the log and the last page count
// the row left out.
TEST_F(ImportAssistent, ACustomerTwiceInTheFileIsStoredOnceAndTheSecondRowIsCounted)
{
    // The file holds one customer twice. The search by company name has to find the pair within
    // the file itself, as the company does not have this customer yet.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const DublettenAnzeigenAufruf vorher = dublettenAnzeigenEinstieg();
    // The captions the duplicates window shows its columns under.
    QHash<QString, QString> beschriftungen;
    // Stands in for the duplicates window and notes the caption of each column it would show; a
    // field without a label is noted under its own name. The map is declared before the guard that
    // restores the hook, so it is still alive while the hook is in place.
    dublettenAnzeigenEinstieg() = [&](db::FbTransaction *, TDatenArt, TDublettenAnzeigeModus, const QStringList &, db::DataSet *d) {
        for (const db::FieldInfo &f : d->fieldInfos())
            beschriftungen.insert(f.name, f.displayLabel.isEmpty() ? f.name : f.displayLabel);
        return 0;
    };
    const auto anzeigeZurueck = qScopeGuard([&] { dublettenAnzeigenEinstieg() = vorher; });
    const QString text = QString::fromUtf8("Firma;Nachname;PLZ;Ort\r\n"
                                           "\"Müller; Söhne GmbH\";Müller;80331;München\r\n"
                                           "\r\n"
                                           "Bäckerei Groß;Groß;20095;Hamburg\r\n"
                                           "\"Müller; Söhne GmbH\";Müller;80331;München\r\n");
    const QString pfad = ordner.path() + "/kunden.csv";
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(text.toLatin1());
    d.close();
    csvWaehlen(idaKunden);
    QLineEdit *feld = w->cxButtonEditDateiAuswahl;
    feld->setFocus();
    QTest::keyClicks(feld, pfad);
    QTest::keyClick(feld, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(dateiEinlesen(pfad, {{"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"},
                                                 {"MAIN_ADDRESS_CITY", "Ort"}, {"MAIN_ADDRESS_ZIPCODE", "PLZ"}}));
    ASSERT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);
    w->ActionDatenVerarbeiten->trigger();
    TDublettenoptionenSeite &s = dubletten();
    s.cxCheckBoxDublettensucheNichtDurchfuehren->click();
    for (int i = 0; i < s.cxCheckListBoxDublettensuche->count(); ++i)
        if (s.cxCheckListBoxDublettensuche->item(i)->text() == "Kontakt: Firmenname")
            s.cxCheckListBoxDublettensuche->item(i)->setCheckState(Qt::Checked);
    // Keeping the duplicates found means that the row from the file is discarded. Within a group
    // in the file the first row counts as the one to keep.
    s.cxRadioButtonGefundeneDuplikateBeibehalten->click();
    verarbeitungsSchritteSetzen();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    // The window names the columns as the processing grid does.
    EXPECT_EQ(beschriftungen.value("NAME1"), "Kontakt: Firmenname");
    for (const char *spalte : {"IMPORT_MODE", "MAIN_ADDRESS_CITY", "CONTACTTYPE"})
        EXPECT_EQ(beschriftungen.value(spalte).toStdString(), w->AktuellerView->columnByFieldName(spalte)->caption().toStdString()) << spalte;
    EXPECT_NE(beschriftungen.value("MAIN_ADDRESS_CITY"), "MAIN_ADDRESS_CITY");
    // The row left out says why, as the log does.
    EXPECT_EQ(modusSpalte("NAME1"), (QStringList{QString::fromUtf8("Bäckerei Groß: 1"), QString::fromUtf8("Müller; Söhne GmbH: 1"),
                                                 QString::fromUtf8("Müller; Söhne GmbH: Nicht importiert: Duplikat von ID 1 "
                                                                   "(\"Kontakt: Firmenname\"): nur der erste Datensatz der "
                                                                   "Duplikatengruppe wird berücksichtigt")}));
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    const QStringList zeilen = lauf().dimpImportLog()->ilLogDatei;
    const QString log = zeilen.join('\n');
    // Each section's timing stands under its own heading: the processing's before the search's.
    const auto zeitenUnter = [&](const QString &abschnitt, const QString &naechster) {
        const qsizetype von = zeilen.indexOf(abschnitt), bis = zeilen.indexOf(naechster, von + 1);
        return von < 0 || bis < 0 ? -1 : zeilen.mid(von, bis - von).filter(QRegularExpression("^(Start|Ende): ")).size();
    };
    EXPECT_EQ(zeitenUnter("Datenverarbeitung", "Dublettensuche"), 2) << log.toStdString();
    EXPECT_EQ(zeitenUnter("Dublettensuche", "Datenimport"), 2) << log.toStdString();
    // Each row of the group on a line of its own; a name holding the separator stands in quotes.
    EXPECT_TRUE(log.contains(QString::fromUtf8("ID 1; \"Müller; Söhne GmbH\"\nID 3; \"Müller; Söhne GmbH\""))) << log.toStdString();
    // The counts of the modes once: neither the numbering nor a check that changed nothing repeats them.
    EXPECT_EQ(zeilen.filter("Import-Modus ").size(), 2) << log.toStdString();
    EXPECT_EQ(zeilen.count(QString::fromUtf8("Import-Modus \"Neu eintragen\": 2 Datensätze")), 1) << log.toStdString();
    EXPECT_EQ(zeilen.count(QString::fromUtf8("Import-Modus \"Verwerfen\": 1 Datensätze")), 1) << log.toStdString();
    EXPECT_TRUE(w->LabelAbschluss->text().contains(QString::fromUtf8("Gelesen: 3\nNeu angelegt: 2\nGeändert: 0\nNicht importiert: 1")))
        << w->LabelAbschluss->text().toStdString();
    w->ActionSpeichern->trigger();
    QStringList kunden, nummern;
    db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
    // The five customers of the demo company are taken out by their numbers, so the result holds
    // the imported ones alone. Address and person are joined from the left to show them if they
    // are missing.
    q.sql() << "select c.CONTACTNO, c.NAME1, a.ZIPCODE, a.CITY, p.NAME1 from BAS_CONTACTS c left join BAS_CONTACT_ADDRESSES a "
               "on a.ID = c.MAIN_ADDRESSID left join BAS_CONTACT_PERSONS p on p.ID = c.MAIN_PERSONID where c.ID > 0 and "
               "c.CONTACTTYPE = 1 and c.CONTACTNO not in ('K-10001', 'K-10002', 'K-10003', 'K-10004', 'K-10005') order by c.NAME1";
    for (q.open(); !q.eof(); q.next()) {
        nummern << q.fieldByIndex(0).asString();
        kunden << q.fieldByIndex(1).asString() + "|" + q.fieldByIndex(2).asString() + "|" + q.fieldByIndex(3).asString() + "|" +
                      q.fieldByIndex(4).asString();
    }
    EXPECT_EQ(kunden, (QStringList{QString::fromUtf8("Bäckerei Groß|20095|Hamburg|Groß"),
                                   QString::fromUtf8("Müller; Söhne GmbH|80331|München|Müller")}));
    EXPECT_EQ(nummern.size(), 2);
    // The file brought no numbers, so both were given out by the customer range. They must differ
    // and carry its prefix; which numbers they are is left open.
    EXPECT_NE(nummern.value(0), nummern.value(1));
    EXPECT_TRUE(nummern.value(0).startsWith("K-") && nummern.value(1).startsWith("K-")) << nummern.join(',').toStdString();
}

// The firm's customer range has given out its highest value: a customer without a number in the
// file, or with one another customer holds, gets none from it and is named as not imported, instead
// of being stored without a number, as "K-0" or under the other customer's number.
TEST_F(ImportAssistent, ARangeAtItsHighestValueGivesNoNumberAndTheRowsAreNamed)
{
    // The running number is a signed 64-bit value. The test pushes the range to its end and checks
    // that it neither wraps round nor hands out a number again.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const qint64 regel = db::Field::toInt64(firstValue(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion,
        "select ID from SUP_NUMERATION_RULES where RULE_LABEL = 'Kundennummern'"), QString());
    ASSERT_GT(regel, 0);
    // The value is one below the largest a signed 64-bit integer can hold. The range treats it as
    // its last number, so nothing is left to give out. The contact and the record of the used
    // number belong together.
    ausfuehren("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (900, 1, 'K-9223372036854775806', 'Oben')");
    ausfuehren(QStringLiteral("insert into BAS_CONTACTS_NUMERATIONS (ID, LOCATION, USED_AT, CONTACTID, CONTACTTYPE, NUMERATION_RULEID, "
               "PART1_VALUE) values (gen_id(BAS_CONT_NUM_PRIMARYKEY, 1), 1, current_date, 900, 1, %1, 9223372036854775806)").arg(regel));
    // Makes the two rows permanent while the transaction stays usable for the wizard. They must
    // not vanish should the import undo its own work.
    dm->ZuVerwendendeTransaktion->commitRetaining();
    const QString pfad = ordner.write("kunden.csv", QString::fromUtf8("Nr;Firma;Nachname;PLZ;Ort\r\n"
                                                                    "K-20000;Bäckerei Groß;Groß;20095;Hamburg\r\n"
                                                                    ";Fleischerei Öz;Öz;50667;Köln\r\n"
                                                                    ";Getränke Süß;Süß;80331;München\r\n"
                                                                    "K-10001;Weinhandel Käß;Käß;10115;Berlin\r\n").toLatin1());
    csvWaehlen(idaKunden);
    QLineEdit *feld = w->cxButtonEditDateiAuswahl;
    feld->setFocus();
    QTest::keyClicks(feld, pfad);
    QTest::keyClick(feld, Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(dateiEinlesen(pfad, {{"CONTACTNO", "Nr"}, {"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"},
                                                 {"MAIN_ADDRESS_CITY", "Ort"}, {"MAIN_ADDRESS_ZIPCODE", "PLZ"}}));
    w->ActionDatenVerarbeiten->trigger();
    verarbeitungsSchritteSetzen();
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    QStringList meldungen;
    for (const auto &r : dialoge.requests())
        meldungen << r.text;
    // Three rows fail for the same reason, but the user is told once. The single rows are named in
    // the log.
    EXPECT_EQ(meldungen.count(QString::fromUtf8("Der Nummernkreis \"Kundennummern\" hat keine freie Nummer mehr. Bitte legen Sie "
                                                "einen neuen Nummernkreis an und verwenden Sie diesen.")), 1)
        << meldungen.join('\n').toStdString();
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    const QString log = lauf().dimpImportLog()->ilLogDatei.join('\n');
    // The third line is the case of a number that is already taken: this row would need a new one
    // just as those without a number do.
    for (const char *zeile : {"Datensatz Nr. 2 (\"Fleischerei Öz\"): nicht importiert (keine neue Nummer: der Nummernkreis hat keine freie Nummer mehr)",
                              "Datensatz Nr. 3 (\"Getränke Süß\"): nicht importiert (keine neue Nummer: der Nummernkreis hat keine freie Nummer mehr)",
                              "Datensatz Nr. 4 (\"K-10001\"): nicht importiert (keine neue Nummer: der Nummernkreis hat keine freie Nummer mehr)"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(zeile))) << log.toStdString();
    EXPECT_TRUE(w->LabelAbschluss->text().contains(QString::fromUtf8("Gelesen: 4\nNeu angelegt: 1\nGeändert: 0\nNicht importiert: 3")))
        << w->LabelAbschluss->text().toStdString();
    w->ActionSpeichern->trigger();
    QStringList kunden;
    db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
    q.sql() << "select CONTACTNO, NAME1 from BAS_CONTACTS where ID > 0 and CONTACTTYPE = 1 order by CONTACTNO";
    for (q.open(); !q.eof(); q.next())
        kunden << q.fieldByIndex(0).asString() + "|" + q.fieldByIndex(1).asString();
    // The customer who held the number before is unchanged, and the one row with a free number of
    // its own is stored. Nobody was stored without a number.
    EXPECT_EQ(kunden, (QStringList{"K-10001|Müller Haustechnik GmbH", "K-10002|Weber", "K-10003|Alpenblick Hotel GmbH",
                                   "K-10004|Schulz", "K-10005|Nordlicht Medien KG", QString::fromUtf8("K-20000|Bäckerei Groß"),
                                   "K-9223372036854775806|Oben"}));
}

// One number left in the firm's customer range and two customers without a number: the first
// takes the last number, the second is named as not imported, and the user is told once that the
// range has run out, as when it had none left at the start.
TEST_F(ImportAssistent, TheLastNumberOfARangeGoesToOneRowAndTheNextIsNamed)
{
    // Like the test before, but with one number to spare. The range must notice that it runs out
    // in the middle of the run, not only when it is already empty at the start.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const qint64 regel = db::Field::toInt64(firstValue(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion,
        "select ID from SUP_NUMERATION_RULES where RULE_LABEL = 'Kundennummern'"), QString());
    ASSERT_GT(regel, 0);
    // The last used value ends in 805, so the number ending in 806 is free and is also the last.
    // The first row without a number takes it, the second finds nothing.
    ausfuehren("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTNO, NAME1) values (900, 1, 'K-9223372036854775805', 'Fast oben')");
    ausfuehren(QStringLiteral("insert into BAS_CONTACTS_NUMERATIONS (ID, LOCATION, USED_AT, CONTACTID, CONTACTTYPE, NUMERATION_RULEID, "
               "PART1_VALUE) values (gen_id(BAS_CONT_NUM_PRIMARYKEY, 1), 1, current_date, 900, 1, %1, 9223372036854775805)").arg(regel));
    dm->ZuVerwendendeTransaktion->commitRetaining();
    const QString pfad = ordner.write("kunden.csv", QString::fromUtf8("Nr;Firma;Nachname;PLZ;Ort\r\n"
                                                                    ";Fleischerei Öz;Öz;50667;Köln\r\n"
                                                                    ";Getränke Süß;Süß;80331;München\r\n").toLatin1());
    csvWaehlen(idaKunden);
    ASSERT_NO_FATAL_FAILURE(dateiEinlesen(pfad, {{"CONTACTNO", "Nr"}, {"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"},
                                                 {"MAIN_ADDRESS_CITY", "Ort"}, {"MAIN_ADDRESS_ZIPCODE", "PLZ"}}));
    w->ActionDatenVerarbeiten->trigger();
    verarbeitungsSchritteSetzen();
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    QStringList meldungen;
    for (const auto &r : dialoge.requests())
        meldungen << r.text;
    EXPECT_EQ(meldungen.count(QString::fromUtf8("Der Nummernkreis \"Kundennummern\" hat keine freie Nummer mehr. Bitte legen Sie "
                                                "einen neuen Nummernkreis an und verwenden Sie diesen.")), 1)
        << meldungen.join('\n').toStdString();
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    const QStringList log = lauf().dimpImportLog()->ilLogDatei;
    // Exactly one row may be refused. Comparing the filtered list as a whole also shows that the
    // first row is not mentioned among the refused.
    EXPECT_EQ(log.filter(QString::fromUtf8(": nicht importiert (")),
              QStringList{QString::fromUtf8("Datensatz Nr. 2 (\"Getränke Süß\"): nicht importiert (keine neue Nummer: der "
                                            "Nummernkreis hat keine freie Nummer mehr)")})
        << log.join('\n').toStdString();
    EXPECT_TRUE(w->LabelAbschluss->text().contains(QString::fromUtf8("Gelesen: 2\nNeu angelegt: 1\nGeändert: 0\nNicht importiert: 1")))
        << w->LabelAbschluss->text().toStdString();
    w->ActionSpeichern->trigger();
    QStringList kunden;
    db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
    q.sql() << "select CONTACTNO, NAME1 from BAS_CONTACTS where CONTACTNO starting with 'K-92233' order by CONTACTNO";
    for (q.open(); !q.eof(); q.next())
        kunden << q.fieldByIndex(0).asString() + "|" + q.fieldByIndex(1).asString();
    EXPECT_EQ(kunden, (QStringList{"K-9223372036854775805|Fast oben", QString::fromUtf8("K-9223372036854775806|Fleischerei Öz")}));
}

// A customer list with bank data imported through the program's own entry, the wizard driven by
// its actions: once the run is over, saved or cancelled, no staging table holds a row of it (nor
// one an earlier version left behind); the saved customer keeps his bank account.
struct StagingFall
{
    const char *name;
    bool speichern;
    bool uebertragen;
    // Adds a row to the staging table that an earlier run committed and never removed. Clearing up
    // has to cover such rows too, not just those of the current run.
    bool frueherLiegenGeblieben;
};

// Combines the wizard fixture with a parameter, so each case gets a company and a wizard of its
// own. The hook for the program's window is copied on construction and set back before the base
// takes the rest down.
class ImportStagingNachLauf : public ImportAssistent, public ::testing::WithParamInterface<StagingFall>
{
protected:
    DatenimportFensterAufruf vorherigesFenster = datenimportFenster();
    void TearDown() override
    {
        datenimportFenster() = vorherigesFenster;
        ImportAssistent::TearDown();
    }
    // Counts from a connection of its own and thus sees what is really in the database after the
    // run. The inner block ends the transaction object before the connection is detached.
    qint64 gespeichert(const QString &sql)
    {
        db::FbConnection zweite;
        zweite.attach(firma.dm->IB_ConnectionMain.params());
        qint64 n = -1;
        {
            db::FbTransaction t(&zweite);
            t.start();
            n = db::Field::toInt64(firstValue(&zweite, &t, sql), QString());
            t.commit();
        }
        zweite.detach();
        return n;
    }
};

// Goes through the entry that the program itself uses, which opens the module, shows the window
// and then commits or undoes. The window is supplied by the test and operated from inside the
// hook.
TEST_P(ImportStagingNachLauf, NoStagingTableKeepsTheFilesBankData)
{
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const QString iban = "DE44500105175407324931";
    // A row an earlier version committed and kept until the next import.
    if (GetParam().frueherLiegenGeblieben)
        firma.dm->IB_ConnectionMain.executeImmediate(
            "insert into SYS_IMPORT_CONTACTS (ID, IMPORT_MODE, CONTACTTYPE, NAME1, BANKING_IBAN) values "
            "(gen_id(SYS_IMPORT_CONTACTS_PRIMARYKEY, 1), 0, 1, 'Frühere Firma', 'DE02120300000000202051')");
    const QString datei = ordner.write("kunden.csv", QString::fromUtf8("Nr;Firma;PLZ;Ort;Inhaber;IBAN;BIC;Bank\n"
                                                                       "K-1;Müller GmbH;80331;München;Jürgen Weiß;" + iban.toLatin1() +
                                                                       ";COBADEFFXXX;Commerzbank\n")
                                                         .toUtf8());
    // The test's window stands in the run's module while DatenimportNeu owns it.
    w.reset();
    dm.reset();
    datenimportFenster() = [&](TFO_DatenimportNeuBearbeitenDM &modul) {
        // The module belongs to the caller, but the fixture's helpers look for it in dm, so dm
        // takes it for the time of the hook. It has to be released again at the end; otherwise it
        // would be deleted twice. The checks in here are non-fatal, since a fatal one cannot stand
        // in a function that returns a value.
        dm.reset(&modul);
        w = std::make_unique<TFO_DatenimportNeuBearbeiten01>(modul);
        w->show();
        QCoreApplication::processEvents();
        csvWaehlen();
        dateiEinlesen(datei, {{"CONTACTNO", "Nr"}, {"NAME1", "Firma"}, {"MAIN_ADDRESS_ZIPCODE", "PLZ"}, {"MAIN_ADDRESS_CITY", "Ort"},
                              {"BANKING_ACCOUNTOWNER", "Inhaber"}, {"BANKING_IBAN", "IBAN"}, {"BANKING_SWIFT_BIC", "BIC"},
                              {"BANKNAME", "Bank"}});
        EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS", "BANKING_IBAN = '" + iban + "'"), 1);
        // The row left by the earlier run is visible next to the new one: 1 + 1 = 2. Staging does
        // not remove it, the end of the run has to.
        EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), GetParam().frueherLiegenGeblieben ? 2 : 1);
        if (GetParam().uebertragen) {
            w->ActionDatenVerarbeiten->trigger();
            verarbeitungsSchritteSetzen();
            w->ActionVerarbeitungDurchfuehren->trigger();
            EXPECT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
            w->ActionImportDurchfuehren->trigger();
            EXPECT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
        }
        if (GetParam().speichern)
            w->ActionSpeichern->trigger();
        else
            w->ActionAbbrechen->trigger();
        const int ergebnis = w->result();
        // The window goes before the module is given back, as it refers to it. The result was read
        // beforehand for the same reason.
        w.reset();
        dm.release();
        return ergebnis;
    };
    // The entry translates the window's result: saved becomes 0, cancelled becomes -2. By the time
    // it returns, the staging tables have to be empty in both cases.
    EXPECT_EQ(DatenimportNeu(nullptr), GetParam().speichern ? 0 : -2);
    for (const char *tabelle : {"SYS_IMPORT_CONTACTS", "SYS_IMPORT_PERSONS", "SYS_IMPORT_ADDRESSES", "SYS_IMPORT_PRODUCTS",
                                "SYS_IMPORT_PRICES"})
        EXPECT_EQ(gespeichert(QString("select count(*) from ") + tabelle), 0) << tabelle;
    EXPECT_EQ(gespeichert("select count(*) from BAS_BANKINGACCOUNTS where BANKING_IBAN = '" + iban + "'"),
              GetParam().speichern ? 1 : 0);
}

// Covers the ways a run can end: saved, cancelled after the transfer, cancelled after staging, and
// the last again with an old row in the table. The lambda turns the name into a part of the test's
// name, which googletest allows to hold letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Faelle, ImportStagingNachLauf,
                         ::testing::Values(StagingFall{"Gespeichert", true, true, false},
                                           StagingFall{"NachDerUebertragungAbgebrochen", false, true, false},
                                           StagingFall{"NachDemEinlesenAbgebrochen", false, false, false},
                                           StagingFall{"FruehererRestNachDemEinlesenAbgebrochen", false, false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The file chosen on the first page shows in the wizard's own tabs: one sheet without a tab
// header, capital umlauts drawn with their dots (the ink of "Ömer" rises above that of "Omer" by
// as much as the font's "Ö" rises above its "O"), and nothing staged before the staging step.
TEST_F(ImportAssistent, TheChosenFileShowsInTheWizardsTabsWithCapitalUmlautsWholeAndStagesNothing)
{
    // Looks at the pixels of the sheet. A row that is too low would cut the dots off a capital
    // umlaut, and neither the cell's text nor its size would give that away.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    csvWaehlen();
    // The literals are split where a letter follows an escape that could still be read as a
    // hexadecimal digit. The names come in pairs, each umlaut followed by the same word with the
    // plain letter.
    const QString datei = ordner.write(QStringLiteral("Namen.csv"), "Name\n\xC3\x96mer\nOmer\n\xC3\x9C" "bach\nUbach\n\xC3\x84gypten\nAgypten\n");
    w->ImportdateiUebernehmen(datei);
    QApplication::processEvents();
    ASSERT_EQ(w->RzPageControlTabellenblaetter->count(), 1);
    EXPECT_FALSE(w->RzPageControlTabellenblaetter->tabBar()->isVisible());
    ImportStringGrid *grid = w->AdvStringGridTabellenblatt1;
    const QImage bild = grid->viewport()->grab().toImage();
    const QFontMetrics fm(grid->font());
    // The first dark row of the cell's first letter, counted from the cell's top.
    auto obersteTinte = [&](int zeile, const QString &buchstabe) {
        // Searches the cell from top to bottom over the width of its first letter plus a small
        // margin. The first pixel darker than the limit counts as ink. Without any ink the height
        // of the cell is returned, a value larger than each real one.
        const QRect r = grid->visualRect(grid->model()->index(zeile, 0));
        for (int y = r.top(); y < r.bottom(); ++y)
            for (int x = r.left() + 1; x < r.left() + fm.horizontalAdvance(buchstabe) + 4; ++x)
                if (qGray(bild.pixel(x, y)) < 160)
                    return y - r.top();
        return r.height();
    };
    // Counted from the end, because the six names are the last rows whatever stands above them.
    const int erste = grid->rowCount() - 6;
    ASSERT_GE(erste, 0);
    const char *namen[] = {"Ömer", "Übach", "Ägypten"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(namen[i]);
        const QString name = QString::fromUtf8(namen[i]);
        ASSERT_EQ(grid->cell(erste + 2 * i, 0), name);
        const QString umlaut = name.left(1), grund = grid->cell(erste + 2 * i + 1, 0).left(1);
        // The tops of the glyph rectangles are measured from the baseline upwards and are
        // negative. With -9 for the plain letter and -12 for the umlaut the difference is 3, and
        // the ink in the picture must then start at least 2 rows higher; one pixel is allowed for
        // smoothing.
        const int hoeher = fm.tightBoundingRect(grund).top() - fm.tightBoundingRect(umlaut).top();
        EXPECT_GE(obersteTinte(erste + 2 * i + 1, grund) - obersteTinte(erste + 2 * i, umlaut), hoeher - 1);
    }
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 0);
    EXPECT_TRUE(dialoge.requests().isEmpty());
}

// A new firm's product list with purchase and sale prices, stock and a product twice in the
// file, imported without a duplicate search and without a number range: the second row of the
// product is left out by name and the others are stored with their prices.
TEST_F(ImportNeueFirma, AProductTwiceInTheFileWithoutARangeLeavesOutTheSecondAndStoresTheRest)
{
    // A firm without a number range cannot give the second row of a product a new number. The row
    // is left out with a reason, and the rest of the list comes in with prices and stock.
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    const QString pfad = ordner.path() + "/artikel.csv";
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(QString::fromUtf8("Nr;Bezeichnung;EK;VK;Bestand\r\n"
                              "A-100;Schraubendreher Größe 2;3,15;7,49;25\r\n"
                              "A-101;Dübel Ø 8 mm;1,99;4,95;120,5\r\n"
                              ";;;;\r\n"
                              "A-102;Hämmer 500 g;8,40;1.234,56;0\r\n"
                              "A-101;Dübel Ø 8 mm;1,99;4,95;120,5\r\n")
                .toUtf8());
    d.close();
    csvWaehlen(idaProdukte);
    QLineEdit *feld = w->cxButtonEditDateiAuswahl;
    feld->setFocus();
    QTest::keyClicks(feld, pfad);
    QTest::keyClick(feld, Qt::Key_Return);
    dateiEinlesen(pfad, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"PURCHPRICE_NET_01", "EK"},
                         {"SALEPRICE_NET_01", "VK"}, {"STOCK_AMOUNT", "Bestand"}});
    // Five lines follow the headings, one of them made of separators alone. It is not staged, and
    // the doubled product is row 4 in the messages accordingly.
    ASSERT_EQ(anzahl("SYS_IMPORT_PRODUCTS"), 4);
    w->ActionDatenVerarbeiten->trigger();
    warenDirektZuordnen();
    dialoge.clear();
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    // The processing grid says why the second row stays out.
    EXPECT_EQ(modusSpalte("PRODUCTNO").filter("A-101").join('|'),
              QString::fromUtf8("A-101: 1|A-101: Nicht importiert: Nummer bereits vergeben, keine neue Nummer: kein "
                                "Nummernkreis gewählt"));
    w->ActionImportDurchfuehren->trigger();
    // Messages are allowed here as long as they report the number of products transferred. Any
    // other text, such as one about the missing range, fails the test.
    for (const auto &r : dialoge.requests())
        EXPECT_TRUE(r.text.startsWith("Es wurden 3 Produkte übertragen.")) << r.text.toStdString();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    const QString log = lauf().dimpImportLog()->ilLogDatei.join('\n');
    EXPECT_TRUE(log.contains(QString::fromUtf8("Datensatz Nr. 4 (\"A-101\"): nicht importiert (Nummer bereits vergeben, "
                                               "keine neue Nummer: kein Nummernkreis gewählt)")))
        << log.toStdString();
    w->ActionSpeichern->trigger();
    EXPECT_EQ(produkte(), (QStringList{"A-100|Schraubendreher Größe 2|7.49", "A-101|Dübel Ø 8 mm|4.95", "A-102|Hämmer 500 g|1234.56"}));
    // The numbers the file brought are recorded as used, one for each stored product, even though
    // no range gave them out.
    EXPECT_EQ(anzahl("BAS_PRODUCTS_NUMERATIONS", "PRODUCTID > 0"), 3);
}

// A product list whose dates go into an individual field, imported through the program's entry:
// once saved, the field is switched on for the product editor without a new logon.
TEST_F(ImportNeueFirma, AnIndividualFieldTheImportFilledIsOnAtOnceAfterSaving)
{
    using ferolt::configuration::TIndividuelleFelder;
    ScriptedResponder dialoge(ferolt::ui::ButtonOk);
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    ASSERT_TRUE(Global()->glKonfiguration && Global()->glKonfiguration->IndividuelleFelder());
    // The field must be off at the beginning, otherwise the last check would prove nothing.
    ASSERT_FALSE(TIndividuelleFelder::IstIndividuellesFeldAktiviert(0, daProdukte));
    const QString pfad = ordner.path() + "/artikel.csv";
    QFile d(pfad);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.write(QString::fromUtf8("Nr;Bezeichnung;Eingeführt\r\nA-100;Schraubendreher;15.03.2024\r\n").toUtf8());
    d.close();
    w.reset();
    dm.reset();
    // The run from the choice of the file to saving, as a lambda without a return value so that it
    // can use fatal assertions. A failure ends this lambda alone; the window hook around it goes
    // on and clears up.
    const auto fahren = [&] {
        csvWaehlen(idaProdukte);
        QLineEdit *feld = w->cxButtonEditDateiAuswahl;
        feld->setFocus();
        QTest::keyClicks(feld, pfad);
        QTest::keyClick(feld, Qt::Key_Return);
        dateiEinlesen(pfad, {{"PRODUCTNO", "Nr"}, {"BRIEF_DESCRIPTION_L01", "Bezeichnung"}, {"INDIVIDUAL01", "Eingeführt"}});
        w->ActionDatenVerarbeiten->trigger();
        warenDirektZuordnen();
        w->ActionVerarbeitungDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
        w->ActionImportDurchfuehren->trigger();
        ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
        w->ActionSpeichern->trigger();
    };
    // std::exchange sets the new hook and hands back the old one in a single step, and the guard
    // below restores it. Here the module is reached through aktiv, a plain pointer that owns
    // nothing, so there is nothing to release at the end.
    const auto vorher = std::exchange(datenimportFenster(), [&](TFO_DatenimportNeuBearbeitenDM &modul) {
        aktiv = &modul;
        w = std::make_unique<TFO_DatenimportNeuBearbeiten01>(modul);
        w->show();
        QCoreApplication::processEvents();
        fahren();
        const int r = w->result();
        w.reset();
        // Set back before the entry returns, because the module does not outlive the run and
        // lauf() would otherwise follow a dead pointer.
        aktiv = nullptr;
        return r;
    });
    const auto zurueck = qScopeGuard([&] { datenimportFenster() = vorher; });
    EXPECT_EQ(DatenimportNeu(nullptr), 0);
    // The setting is read from the running session and not from the database. It shows that the
    // saved import refreshed it for the user who is logged on.
    EXPECT_TRUE(TIndividuelleFelder::IstIndividuellesFeldAktiviert(0, daProdukte));
}

// A firm's customers from its old program, every one taken as a company: the question about the
// customer without a company name, closed with Escape instead of answered, stops the run on its
// page with the choices kept, and the customer is not stored without the name. Answered on the
// next try, the rest of the list comes in.
TEST_F(ImportNeueFirma, AMandatoryFieldQuestionClosedWithoutAnAnswerStoresNoRecordWithoutTheField)
{
    // Closing a question is not an answer to it. The test uses the program's own windows, presses
    // Escape at the first try and a real button at the second.
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const auto rechteZurueck = qScopeGuard([] { gridAktionsDienste().rechtErteilt = {}; });
    // The program's own question windows, answered by keys and clicks.
    const ferolt::ui::DialogResponder vorher = ferolt::ui::setDialogResponder({});
    const auto dialogeZurueck = qScopeGuard([&] { ferolt::ui::setDialogResponder(vorher); });
    testsupport::ModalSteps fenster;
    const QString pfad = ordner.write("kunden.csv", QString::fromUtf8("Kundennr;Firma;Nachname;Ort\r\n"
                                                                      "10001;Gärtnerei Öhlmann;Öhlmann;München\r\n"
                                                                      "10002;;Çelik;Berlin\r\n"
                                                                      "10003;Bäckerei Süß;Weiß;Wien\r\n")
                                                        .toLatin1());
    csvWaehlen(idaKunden);
    QLineEdit *feld = w->cxButtonEditDateiAuswahl;
    feld->setFocus();
    QTest::keyClicks(feld, pfad);
    QTest::keyClick(feld, Qt::Key_Return);
    ASSERT_EQ(lauf().dimpImportVorgang()->ImportDatei(), pfad);
    ASSERT_NO_FATAL_FAILURE(dateiEinlesen(pfad, {{"CONTACTNO", "Kundennr"}, {"NAME1", "Firma"}, {"MAIN_PERSON_NAME1", "Nachname"},
                                                 {"MAIN_ADDRESS_CITY", "Ort"}}));
    ASSERT_EQ(anzahl("SYS_IMPORT_CONTACTS"), 3);
    w->ActionDatenVerarbeiten->trigger();
    QWidget *const *s = w->RzTabSheetVerarbeitungsschritt;
    teil<QRadioButton>(s[2], "cxRadioButtonDirekteArtTypZuordnung")->click();
    // Type 2 takes every customer as a company. That is what makes the company name mandatory for
    // the row that has none.
    direktWaehlen(teil<ferolt::ui::ImageComboBox>(s[2], "cxImageComboBoxArtUndTypAuswahlDirekteZuordnung"), 2, false);
    teil<QRadioButton>(s[3], "cxRadioButtonDirekteKategorieZuordnung")->click();
    teil<QRadioButton>(s[4], "cxRadioButtonDirekteUStBefreiungZuordnung")->click();
    // Confirms that all offered pages are complete before the run is pressed, so that the question
    // to come is really the one about the mandatory field and not a hint about an open page.
    for (int k = 0; k < 20; ++k)
        if (w->RzPageControlDatenverarbeitung->isTabVisible(k))
            ASSERT_TRUE(w->SeitenstatusKomplett(k)) << k;

    QString frage;
    // Collects the text of all labels first and closes the dialog by key afterwards, as the labels
    // are gone with it. A pending count of zero below proves that the question was asked.
    fenster.add([&frage](QDialog *d) {
        for (QLabel *l : d->findChildren<QLabel *>())
            frage += l->text();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    w->ActionVerarbeitungDurchfuehren->trigger();
    EXPECT_EQ(fenster.pending(), 0) << "the question was asked";
    EXPECT_TRUE(frage.contains(QString::fromUtf8("\"Kontakt: Firmenname\" als ein Pflichtfeld"))) << frage.toStdString();
    // The run stops on its page, with no question to restart and the choices kept.
    EXPECT_EQ(lauf().dimpImportStatus, impsDatenverarbeitung);
    EXPECT_EQ(w->RzPageControlDatenimportDaten->currentWidget(), w->TabSheetDatenverarbeitung);
    EXPECT_FALSE(w->ActionImportDurchfuehren->isEnabled());
    EXPECT_EQ(anzahl("SYS_IMPORT_CONTACTS", "IMPORT_MODE = 4"), 0);
    for (int k = 0; k < 20; ++k)
        if (w->RzPageControlDatenverarbeitung->isTabVisible(k))
            EXPECT_TRUE(w->SeitenstatusKomplett(k)) << k;

    // At the second try the button is found by its caption and clicked with the mouse, since the
    // real window offers no other handle. The row without the company name is then left out.
    fenster.add([](QDialog *d) {
        for (QPushButton *b : d->findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8("Datensätze ignorieren"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    w->ActionVerarbeitungDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeEintragung);
    w->ActionImportDurchfuehren->trigger();
    ASSERT_EQ(lauf().dimpImportStatus, impsAbschliessendeSpeicherung);
    w->ActionSpeichern->trigger();
    EXPECT_EQ(w->result(), 1);
    QStringList kunden;
    db::FbCursor q(dm->ZuVerwendendeTransaktion->connection(), dm->ZuVerwendendeTransaktion);
    q.sql() << "select CONTACTNO, NAME1 from BAS_CONTACTS where ID > 0 order by CONTACTNO";
    for (q.open(); !q.eof(); q.next())
        kunden << q.fieldByIndex(0).asString() + "|" + q.fieldByIndex(1).asString();
    // Two of the three customers are stored. The one without a company name is missing, neither
    // stored with an empty name nor by the attempt that was broken off.
    EXPECT_EQ(kunden, (QStringList{QString::fromUtf8("10001|Gärtnerei Öhlmann"), QString::fromUtf8("10003|Bäckerei Süß")}));
    EXPECT_EQ(fenster.pending(), 0);
}
