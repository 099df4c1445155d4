/*
 * Drives the file dialog and the folder dialog against a real directory tree that each test builds
 * in a temporary folder. There are two ways in: fileDialog and folderDialog put the parameters
 * into the shared dm, show the window without blocking and leave the result in dm, while runEntry
 * calls the blocking entry function and operates its modal window from a timer. Message boxes of
 * the non-blocking dialogs go to the scripted responder messages, which records them. Folder
 * contents arrive through the event loop, so tests wait with waitFor or lists before they work on
 * rows.
 */
#include "ui/grids/FileDialogRules.h"
#include "ui/grids/FileDialogWidgets.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialog01.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"
#include "ui/grids/uFO_OrdnerAuswahlDialog01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "platform/os/Trash.h"
#include "platform/ui/DialogSeam.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <gtest/gtest.h>

using namespace filedialog;

namespace {

// Runs the event loop until the condition holds, because the file system model delivers its rows
// through events. The condition is tested before the clock, so one that already holds returns at
// once, and a success in the last round still counts. After more than ms milliseconds the result
// is false, which callers turn into a failed check.
bool waitFor(const std::function<bool()> &condition, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(5);
    }
    return true;
}

// The return kind is set after the helper has filled p, so art wins over whatever the helper put
// there. An empty root is allowed and opens the dialog on the computer's places.
TOeffnenDialogEingabeParameter fileParameters(const QString &root, TAuswahlRueckgabeTyp art = artNurDateien)
{
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerDateiauswahl(p, QStringLiteral("Dateiauswahl..."), QStringLiteral("Bitte wählen"),
                                           daasDatenimport, root);
    p.AuswahlRueckgabeTyp = art;
    return p;
}

// The folder dialog's counterpart. With an empty root no start folder is given, which a test below
// uses to get the folder remembered from the last OK.
TOeffnenDialogEingabeParameter folderParameters(const QString &root)
{
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Öffnen..."), QStringLiteral("Verzeichnis auswählen"),
                                            daasDatensicherung, root);
    return p;
}

// GoogleTest builds a new fixture object for each test, so the tree, dm and the recorded messages
// start empty every time. The form storage location and the trash folder are set through free or
// static functions and would outlast the object, which is why SetUp redirects them and TearDown
// resets them.
class FileDialogs : public ::testing::Test
{
protected:
    // The tree is the subfolder "baum" and not the temporary folder itself. FormStorage and Trash
    // therefore lie beside it, and tests that compare or count what is in root do not meet them.
    // If the folder cannot be made, the fatal check keeps the test body from running.
    void SetUp() override
    {
        root = QDir(tmp.path()).filePath(QStringLiteral("baum"));
        ASSERT_TRUE(QDir().mkpath(root));
        setFormStorageLocation({QDir(tmp.path()).filePath(QStringLiteral("FormStorage/")), 7});
        Trash::setFolder(QDir(tmp.path()).filePath(QStringLiteral("Trash")));
    }
    // Runs before the members are destroyed, so both settings are taken back while the temporary
    // folder they point into still belongs to the fixture.
    void TearDown() override
    {
        setFormStorageLocation({});
        Trash::setFolder(QString());
    }
    // Creates a file below root together with its parent folders and returns its full path. An
    // existing file is overwritten. The default content is one byte, not none, since an empty file
    // counts as having no preview. The file object is closed on return, so the bytes are on disk
    // when the caller goes on.
    QString make(const QString &relative, const QByteArray &bytes = "x") const
    {
        const QString path = QDir(root).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    // Makes the whole chain of folders. One that already exists is left as it is, so the call can
    // be repeated just to get the path.
    QString folder(const QString &relative) const
    {
        const QString path = QDir(root).filePath(relative);
        QDir().mkpath(path);
        return path;
    }
    // The file dialog shown on the parameters, its list loaded.
    std::unique_ptr<TFO_DateiUndOrdnerAuswahlDialog01> fileDialog(const TOeffnenDialogEingabeParameter &p)
    {
        // The parameters must be in dm before the dialog is constructed, as dm is all the dialog
        // is given. show() returns at once, unlike the modal entry, so the test can go on working
        // with the window and read the choice from dm afterwards.
        dm.ZuVerwendendenEingabeParameter = p;
        auto d = std::make_unique<TFO_DateiUndOrdnerAuswahlDialog01>(dm);
        d->show();
        return d;
    }
    // Uses the same dm as fileDialog, so each new dialog replaces the parameters of the one
    // before. Results belong to the dialog opened last and should be read before the next one is
    // made.
    std::unique_ptr<TFO_OrdnerAuswahlDialog01> folderDialog(const TOeffnenDialogEingabeParameter &p)
    {
        dm.ZuVerwendendenEingabeParameter = p;
        auto d = std::make_unique<TFO_OrdnerAuswahlDialog01>(dm);
        d->show();
        return d;
    }
    // Waits until all the given names are listed. Further rows do not matter, so this says nothing
    // about names that should be absent; those are checked separately once the expected ones have
    // arrived.
    static bool lists(const TFO_DateiUndOrdnerAuswahlDialog01 &d, const QStringList &names)
    {
        return waitFor([&] {
            const QStringList shown = d.gelisteteNamen();
            return std::all_of(names.cbegin(), names.cend(), [&](const QString &n) { return shown.contains(n); });
        });
    }
    // Enters a path the way a user does in the path bar: switch to editing, replace the text,
    // press Return. setText drops the path shown before, so relative input such as "innen" or
    // "../.." reaches the bar as written. Both dialogs have such a bar, so both use this.
    static void type(filedialog::PathBar *bar, const QString &text)
    {
        bar->startEditing();
        bar->editor()->setText(text);
        QTest::keyClick(bar->editor(), Qt::Key_Return);
    }

    // Declared before dm and messages and so destroyed after them, since members go in reverse
    // order.
    testsupport::TempFolder tmp;
    QString root;
    TFO_DateiUndOrdnerAuswahlDialogDM dm;
    // Constructed with ButtonOk; a test that needs another answer queues it first. Tests clear the
    // record just before the step they examine, so the count of requests belongs to that step
    // alone.
    ferolt::ui::ScriptedResponder messages{ferolt::ui::ButtonOk};
};

// Runs the entry with the real window; `drive` gets the dialog once it is shown modally.
quint8 runEntry(const TOeffnenDialogEingabeParameter &p, TDateiSystemEintraege &entries, QString &first, QString &filter,
                const std::function<void(QWidget *)> &drive)
{
    // With a responder set, the entry function takes its answer from there and opens no window.
    // The fixture's responder is therefore taken out for this call and put back afterwards. Until
    // then messages records nothing, so tests that count message boxes use fileDialog or
    // folderDialog instead.
    ferolt::ui::DialogResponder none = ferolt::ui::setDialogResponder({});
    QTimer poll;
    bool driven = false;
    // The entry blocks in its own event loop, so a timer tick is the way to reach the window. Each
    // tick looks for an active modal widget and leaves again while there is none. drive runs
    // events itself, through waitFor for example, so driven and the stopped timer keep it from
    // being entered a second time.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || driven)
            return;
        driven = true;
        poll.stop();
        // The pointer turns null if the dialog is destroyed while drive runs, so the check
        // afterwards never touches a dead window. A fatal check inside drive only leaves that
        // lambda, not the test, which is how a window can still be open at this point.
        QPointer<QWidget> dialog(w);
        drive(w);
        // A failed check leaves the window open: it must not hang the run.
        if (dialog && dialog->isVisible())
            QMetaObject::invokeMethod(dialog, "reject");
    });
    poll.start(10);
    const quint8 r = DateiUndOrdnerAuswahlDialogAnzeigen(p, entries, first, filter);
    ferolt::ui::setDialogResponder(std::move(none));
    return r;
}

} // namespace

// The return kind alone decides the window: artNurOrdner gives the folder dialog even with
// aatNurDateien, and artOrdnerUndDateien gives the file dialog even with aatNurOrdner. Each
// combination is then left without a choice, by the close box or by the cancel button.
TEST_F(FileDialogs, TheEntryShowsTheDialogTheReturnKindAsksForAndCancelLeavesTheCallersValues)
{
    struct Case
    {
        TAuswahlAnzeigeTyp anzeige;
        TAuswahlRueckgabeTyp rueckgabe;
        bool folderDialog;
        bool closeBox;
    };
    const Case cases[] = {
        {aatOrdnerUndDateien, artNurOrdner, true, false},
        {aatNurDateien, artNurOrdner, true, true},
        {aatOrdnerUndDateienInklusivVersteckte, artNurOrdner, true, false},
        {aatOrdnerUndDateien, artNurDateien, false, true},
        {aatNurOrdner, artOrdnerUndDateien, false, false},
    };
    for (const Case &c : cases) {
        TOeffnenDialogEingabeParameter p = fileParameters(root, c.rueckgabe);
        p.AuswahlAnzeigeTyp = c.anzeige;
        // The caller's three variables get recognisable values first, because a cancelled call has
        // to leave them exactly as they were. Empty ones could not show the difference between
        // untouched and cleared.
        TDateiSystemEintrag alt;
        alt.Name = QStringLiteral("alt");
        TDateiSystemEintraege entries{alt};
        QString first = QStringLiteral("vorher");
        QString filter = QStringLiteral("vorher");
        bool wasFolderDialog = false;
        const quint8 r = runEntry(p, entries, first, filter, [&](QWidget *w) {
            wasFolderDialog = qobject_cast<TFO_OrdnerAuswahlDialog01 *>(w) != nullptr;
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Dateiauswahl..."));
            if (c.closeBox)
                w->close();
            else
                w->findChild<QAbstractButton *>(QStringLiteral("ButtonAbbrechen"))->click();
        });
        // 255 is the entry's answer for a cancelled dialog; the close box and "Abbrechen" must
        // both give it.
        EXPECT_EQ(r, 255);
        EXPECT_EQ(wasFolderDialog, c.folderDialog) << int(c.anzeige) << " " << int(c.rueckgabe);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.first().Name, QStringLiteral("alt"));
        EXPECT_EQ(first, QStringLiteral("vorher"));
        EXPECT_EQ(filter, QStringLiteral("vorher"));
    }
}

// Follows a multiple choice through the whole entry: the entries come back in the order of
// selection, and first is the full path of the first one.
TEST_F(FileDialogs, TwoChosenFilesComeBackWithSizeAndTypeAndTheFirstPath)
{
    make(QStringLiteral("a.txt"), "abc");
    make(QStringLiteral("b.txt"), "abcdefg");
    TOeffnenDialogEingabeParameter p = fileParameters(root);
    p.DateiMultiAuswahl = true;
    TDateiSystemEintraege entries;
    QString first, filter;
    const quint8 r = runEntry(p, entries, first, filter, [&](QWidget *w) {
        auto *d = qobject_cast<TFO_DateiUndOrdnerAuswahlDialog01 *>(w);
        ASSERT_TRUE(d);
        ASSERT_TRUE(lists(*d, {QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        d->eintragAuswaehlen(QStringLiteral("a.txt"));
        // The second argument adds to the selection. Without it "b.txt" would take the place of
        // "a.txt", and one entry would come back.
        d->eintragAuswaehlen(QStringLiteral("b.txt"), true);
        d->ActionOeffnen->trigger();
    });
    ASSERT_EQ(r, 0);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries.at(0).Name, QStringLiteral("a.txt"));
    // Pfad ends with a slash and KomplettPfad is Pfad plus Name, so callers can join the two
    // without adding a separator. The sizes are the byte counts written above, 3 for "abc" and 7
    // for "abcdefg".
    EXPECT_EQ(entries.at(0).Pfad, root + QLatin1Char('/'));
    EXPECT_EQ(entries.at(0).GroesseInByte, 3);
    EXPECT_EQ(entries.at(1).GroesseInByte, 7);
    EXPECT_FALSE(entries.at(0).Typ.isEmpty());
    EXPECT_EQ(entries.at(1).KomplettPfad, root + QStringLiteral("/b.txt"));
    EXPECT_EQ(first, root + QStringLiteral("/a.txt"));
    EXPECT_EQ(filter, QStringLiteral("*.*"));

    // Open with nothing usable: 0, no entry, the first path as it was.
    first = QStringLiteral("vorher");
    // entries still holds the two files of the first run, so finding it empty shows that the call
    // clears it. A return of 0 thus only means that the dialog was not cancelled; a caller has to
    // look at entries to know whether there is a choice.
    const quint8 leer = runEntry(p, entries, first, filter, [&](QWidget *w) {
        auto *d = qobject_cast<TFO_DateiUndOrdnerAuswahlDialog01 *>(w);
        ASSERT_TRUE(lists(*d, {QStringLiteral("a.txt")}));
        d->ActionOeffnen->trigger();
    });
    EXPECT_EQ(leer, 0);
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(first, QStringLiteral("vorher"));
}

// What a person types into "Dateiname:" and ends with Return: a file by its full path from
// wherever the dialog stands (the computer's places too), a bare name in the folder shown; a
// locked start folder is kept to.
TEST_F(FileDialogs, AFileTypedIntoTheNameFieldIsChosenByReturn)
{
    const QString datei = make(QStringLiteral("Import/Kunden_Beispiel.csv"));
    const QString draussen = make(QStringLiteral("draussen.csv"));
    struct Case
    {
        QString start;
        bool locked;
        QString typed;
        QString chosen; // empty: the dialog stays open
    };
    // Relative input is resolved against the folder shown: "../draussen.csv" typed in root/Import
    // means root/draussen.csv. The same file is refused by its full path once the start folder is
    // locked to root/Import. An empty start begins at the computer's places, where only a full
    // path can name the file.
    const Case cases[] = {
        {QString(), false, datei, datei},
        {root, false, datei, datei},
        {root + QStringLiteral("/Import"), false, QStringLiteral("Kunden_Beispiel.csv"), datei},
        {root + QStringLiteral("/Import"), false, QStringLiteral("../draussen.csv"), draussen},
        {root + QStringLiteral("/Import"), true, draussen, QString()},
        {root, false, root + QStringLiteral("/fehlt.csv"), QString()},
    };
    // Uses real mouse and key events, so that focus, the field's own handling and the dialog's
    // reaction to Return take part. Setting the text directly would pass all of that by.
    const auto tippen = [](TFO_DateiUndOrdnerAuswahlDialog01 *d, const QString &text) {
        QTest::mouseClick(d->DateiNamenEingabeFeld, Qt::LeftButton);
        QTest::keyClicks(d->DateiNamenEingabeFeld, text);
        QTest::keyClick(d->DateiNamenEingabeFeld, Qt::Key_Return);
    };
    for (const Case &c : cases) {
        TOeffnenDialogEingabeParameter p = fileParameters(c.start);
        p.RootVerzeichnisEbeneNichtUebergehbar = c.locked;
        const std::string fall = (c.start + QStringLiteral(" | ") + c.typed).toStdString();
        messages.clear();
        // Refused input needs the recorded message, and runEntry switches the responder off, so
        // these cases use the non-blocking dialog. Accepted input goes through the entry, to check
        // what the caller gets.
        if (c.chosen.isEmpty()) {
            // Refused with a message; the dialog stays open and nothing is chosen.
            auto d = fileDialog(p);
            tippen(d.get(), c.typed);
            EXPECT_TRUE(d->isVisible()) << fall;
            EXPECT_TRUE(dm.AusgewaehlteDateiSystemEintraege.isEmpty()) << fall;
            EXPECT_EQ(messages.requests().size(), 1) << fall;
            continue;
        }
        TDateiSystemEintraege entries;
        QString first, filter;
        // Starts as true, so the check below fails as well when the lambda gives up before it has
        // read the window's state. Reading it straight after Return shows that the key itself
        // closed the dialog and not the clean-up in runEntry.
        bool offen = true;
        const quint8 r = runEntry(p, entries, first, filter, [&](QWidget *w) {
            auto *d = qobject_cast<TFO_DateiUndOrdnerAuswahlDialog01 *>(w);
            ASSERT_TRUE(d);
            tippen(d, c.typed);
            offen = d->isVisible();
        });
        EXPECT_FALSE(offen) << fall;
        ASSERT_EQ(r, 0) << fall;
        ASSERT_EQ(entries.size(), 1) << fall;
        EXPECT_EQ(entries.first().KomplettPfad, c.chosen) << fall;
        EXPECT_EQ(first, c.chosen) << fall;
    }
}

// A person types a name into "Dateiname:" and clicks "Öffnen" (or presses F10) instead of Return:
// the typed file is chosen, not the selection or, without one, the folder shown. A name that
// is not there is told, and nothing is chosen.
TEST_F(FileDialogs, OeffnenTakesTheNameTypedIntoTheFieldAndAMissingNameIsTold)
{
    const QString notiz = make(QStringLiteral("Belege/notiz.txt"));
    make(QStringLiteral("Belege/andere.txt"));
    const QString belege = root + QStringLiteral("/Belege");
    struct Case
    {
        const char *name;
        TAuswahlRueckgabeTyp art;
        const char *selected; // clicked in the list before typing; null: nothing
        QString typed;
        bool byKey; // F10 in place of the button
    };
    // The first row is the delicate one: with files and folders allowed and nothing selected,
    // "Öffnen" would return the folder shown if the typed name were not looked at first. In the
    // second row the selected "andere.txt" competes with the typed name and has to lose.
    const Case cases[] = {
        {"files and folders, nothing selected", artOrdnerUndDateien, nullptr, QStringLiteral("notiz.txt"), false},
        {"files only, another file selected", artNurDateien, "andere.txt", QStringLiteral("notiz.txt"), false},
        {"by F10", artOrdnerUndDateien, nullptr, QStringLiteral("notiz.txt"), true},
        {"a full path", artNurDateien, nullptr, notiz, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDateiSystemEintraege entries;
        QString first, filter;
        const quint8 r = runEntry(fileParameters(belege, c.art), entries, first, filter, [&](QWidget *w) {
            auto *d = qobject_cast<TFO_DateiUndOrdnerAuswahlDialog01 *>(w);
            ASSERT_TRUE(d);
            ASSERT_TRUE(lists(*d, {QStringLiteral("notiz.txt"), QStringLiteral("andere.txt")}));
            if (c.selected) {
                QAbstractItemView *liste = d->VirtualExplorerListview1();
                ASSERT_TRUE(liste);
                const QStringList namen = d->gelisteteNamen();
                // The position in gelisteteNamen is used as the row below the view's root index,
                // so both have to be in the same order. The check after the click would notice a
                // wrong row, since the field takes over the name of the clicked file.
                const QModelIndex i = liste->model()->index(int(namen.indexOf(QLatin1String(c.selected))), 0, liste->rootIndex());
                QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(i).center());
                ASSERT_EQ(d->DateiNamenEingabeFeld->text(), QLatin1String(c.selected));
            }
            QTest::mouseClick(d->DateiNamenEingabeFeld, Qt::LeftButton);
            // A click in the list has put a name into the field. Selecting it all lets the typed
            // text replace it; otherwise the keys would be inserted into "andere.txt".
            d->DateiNamenEingabeFeld->selectAll();
            QTest::keyClicks(d->DateiNamenEingabeFeld, c.typed);
            if (c.byKey) {
                // A window's shortcut reaches only the active window, as it does a person's.
                d->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(d));
                QTest::keyClick(d->DateiNamenEingabeFeld, Qt::Key_F10);
            } else
                QTest::mouseClick(d->findChild<QAbstractButton *>(QStringLiteral("ButtonOeffnen")), Qt::LeftButton);
        });
        ASSERT_EQ(r, 0);
        ASSERT_EQ(entries.size(), 1);
        EXPECT_EQ(entries.first().KomplettPfad, notiz);
        EXPECT_EQ(first, notiz);
    }

    // A name that is not there, by Return and by "Öffnen": told, the dialog stays and keeps the
    // name to be corrected. A folder's name is gone into.
    const QString unter = folder(QStringLiteral("Belege/Unterordner"));
    // Return and the button have to treat these names alike, so both the absent file and the
    // folder appear with each of them. told and shown describe the two outcomes: a message with
    // the folder unchanged, or no message and a move into the folder.
    struct Missing
    {
        QString typed;
        bool byButton;
        QString told; // empty: no message, the dialog shows `shown`
        QString shown;
    };
    // The message repeats the name exactly as typed, bare or with its full path. "Unterordner" is
    // entered and not returned as the choice, although the return kind would allow folders.
    const Missing missing[] = {
        {QStringLiteral("gibtsnicht.txt"), false, QStringLiteral("Die Datei oder der Ordner \"gibtsnicht.txt\" ist nicht vorhanden."), belege},
        {QStringLiteral("gibtsnicht.txt"), true, QStringLiteral("Die Datei oder der Ordner \"gibtsnicht.txt\" ist nicht vorhanden."), belege},
        {belege + QStringLiteral("/fehlt.csv"), true,
         QStringLiteral("Die Datei oder der Ordner \"%1/fehlt.csv\" ist nicht vorhanden.").arg(belege), belege},
        {QStringLiteral("Unterordner"), true, QString(), unter},
        {QStringLiteral("Unterordner"), false, QString(), unter},
    };
    for (const Missing &m : missing) {
        SCOPED_TRACE((m.typed + (m.byButton ? QStringLiteral(" | button") : QStringLiteral(" | Return"))).toStdString());
        messages.clear();
        auto d = fileDialog(fileParameters(belege, artOrdnerUndDateien));
        ASSERT_TRUE(lists(*d, {QStringLiteral("notiz.txt")}));
        QTest::mouseClick(d->DateiNamenEingabeFeld, Qt::LeftButton);
        QTest::keyClicks(d->DateiNamenEingabeFeld, m.typed);
        if (m.byButton)
            QTest::mouseClick(d->findChild<QAbstractButton *>(QStringLiteral("ButtonOeffnen")), Qt::LeftButton);
        else
            QTest::keyClick(d->DateiNamenEingabeFeld, Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(dm.AusgewaehlteDateiSystemEintraege.isEmpty());
        // Both sides go through QDir, so a trailing slash or a different spelling of the same path
        // does not count as a difference.
        EXPECT_EQ(QDir(d->aktuellerOrdner()).absolutePath(), QDir(m.shown).absolutePath());
        if (m.told.isEmpty()) {
            EXPECT_TRUE(messages.requests().isEmpty());
            continue;
        }
        ASSERT_EQ(messages.requests().size(), 1);
        EXPECT_EQ(messages.last().text, m.told);
        // After a refusal the field still holds what was typed, so that a slip can be corrected
        // without entering the name again. The folder field of the other dialog behaves
        // differently and returns to the folder shown.
        EXPECT_EQ(d->DateiNamenEingabeFeld->text(), m.typed);
    }
}

TEST_F(FileDialogs, AResponderAnswersTheEntryWithoutAWindow)
{
    const QString datei = make(QStringLiteral("bild.png"), "12345");
    // Set up after the fixture's messages and used in its place for this test. The answers are
    // taken in the order queued: first OK with one path, then cancel.
    ferolt::ui::ScriptedResponder responder;
    responder.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {datei}});
    responder.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonCancel, false, {}});
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerBildauswahl(p, QStringLiteral("Bildauswahl..."), QStringLiteral("Bitte Bild"),
                                          daasProduktverwaltung, root);
    TDateiSystemEintraege entries;
    QString first, filter;
    ASSERT_EQ(DateiUndOrdnerAuswahlDialogAnzeigen(p, entries, first, filter), 0);
    // The request carries everything a window would have shown, so caption, folder, prompt and
    // filter can be checked without one. From the answered path the entry still builds a full
    // record, including the size of 5 bytes read from the file on disk.
    const ferolt::ui::DialogRequest &r = responder.last();
    EXPECT_EQ(r.kind, ferolt::ui::DialogKind::OpenFile);
    EXPECT_EQ(r.caption, QStringLiteral("Bildauswahl..."));
    EXPECT_EQ(r.directory, root);
    EXPECT_EQ(r.text, QStringLiteral("Bitte Bild"));
    EXPECT_TRUE(r.filter.contains(QStringLiteral("*.png")));
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().GroesseInByte, 5);
    EXPECT_EQ(first, datei);
    EXPECT_FALSE(filter.isEmpty());

    // The cancelled call must keep the caller's values here too, so entries still has the single
    // picture from the first call.
    first = QStringLiteral("bleibt");
    EXPECT_EQ(DateiUndOrdnerAuswahlDialogAnzeigen(p, entries, first, filter), 255);
    EXPECT_EQ(first, QStringLiteral("bleibt"));
    EXPECT_EQ(entries.size(), 1);
}

TEST_F(FileDialogs, TheFilterListsMatchingFilesAndEveryFolder)
{
    struct Case
    {
        const char *name;
        bool folder;
        const char *filter;
        bool listed;
    };
    // Upper and lower case are equal, and folders pass whatever their name, so that the user can
    // still walk into them. "ohne" has no extension and fits only through the lone "*", yet "*.*"
    // accepts "irgendwas", which has no dot either. A pattern must cover the name to its end:
    // "x.fkrf.bak" does not fit "*.fkrf".
    const Case cases[] = {
        {"a.jpg", false, "*.JPG;*.png", true},  {"c.PNG", false, "*.JPG;*.png", true},
        {"b.gif", false, "*.JPG;*.png", false}, {"sub.gif", true, "*.JPG;*.png", true},
        {"ohne", false, "*.JPG;*.png", false},  {"ohne", false, "*.txt;*", true},
        {"x.fkrf", false, "*.fkrf", true},      {"x.fkrf.bak", false, "*.fkrf", false},
        {"irgendwas", false, "*.*", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fileMatchesFilter(QString::fromUtf8(c.name), c.folder, QString::fromUtf8(c.filter)), c.listed)
            << c.name << " " << c.filter;

    make(QStringLiteral("a.jpg"));
    make(QStringLiteral("b.gif"));
    make(QStringLiteral("c.png"));
    folder(QStringLiteral("unter"));
    TOeffnenDialogEingabeParameter p = fileParameters(root, artNurDateien);
    p.DateiFilterString = QStringLiteral("*.JPG;*.png");
    auto d = fileDialog(p);
    // A filter string without names of its own becomes one entry under a general label. Its two
    // patterns stay together and are not split into two choices.
    ASSERT_EQ(d->cxImageComboBoxDateiFilter->count(), 1);
    EXPECT_EQ(d->cxImageComboBoxDateiFilter->itemText(0), QStringLiteral("Dateitypauswahl (*.JPG;*.png)"));
    ASSERT_TRUE(lists(*d, {QStringLiteral("a.jpg"), QStringLiteral("c.png"), QStringLiteral("unter")}));
    // Checked only after the expected names have arrived. On a list that is still loading, "b.gif"
    // would be absent for the wrong reason.
    EXPECT_FALSE(d->gelisteteNamen().contains(QStringLiteral("b.gif")));
    EXPECT_EQ(dm.AusgewaehlterDateiFilter, QStringLiteral("*.JPG;*.png"));

    // The filter types give their own lists.
    TOeffnenDialogEingabeParameter vorlagen = fileParameters(root);
    // value(0) gives a default entry when the list is empty, so a filter type without entries
    // fails the comparison and does not stop the run on an index out of range.
    vorlagen.DateiFilterTyp = dftNurDruckvorlagen;
    EXPECT_EQ(filterEntries(vorlagen).value(0).text, QStringLiteral("Druckvorlagen (*.fkrf)"));
    vorlagen.DateiFilterTyp = dftNurBriefImportDokumente;
    EXPECT_EQ(filterEntries(vorlagen).value(0).value, QStringLiteral("*.rtf"));
    vorlagen.DateiFilterTyp = dftAlleDateien;
    EXPECT_EQ(filterEntries(vorlagen).value(0).text, QStringLiteral("Alle Dateien (*.*)"));
}

// While the lock is on, a forbidden path may not be reached by typing it in any form. Every
// attempt gives one message and puts the dialog back into the start folder.
TEST_F(FileDialogs, ALockedStartFolderCannotBeLeftByAnyWay)
{
    const QString start = folder(QStringLiteral("start"));
    folder(QStringLiteral("start/innen"));
    folder(QStringLiteral("start2"));
    folder(QStringLiteral("anders"));
    ASSERT_TRUE(QFile::link(QDir(root).filePath(QStringLiteral("anders")), QDir(start).filePath(QStringLiteral("raus"))));
    const QString text = QStringLiteral("Falsche Ordnerebene.\r\n\"") + start + QStringLiteral("\" darf nicht unterschritten werden.");
    // Each path tests another way of comparing. "start/../anders" has to be normalised first,
    // "start/raus" lies inside by its text but links to a folder outside, and "start2" begins with
    // the same letters as "start" without being below it. "../.." typed in start/innen leads to
    // root, one level above the lock.
    const QStringList ways{root, start + QStringLiteral("/../anders"), start + QStringLiteral("/raus"), root + QStringLiteral("/start2"),
                           QStringLiteral("Computer"), QStringLiteral("../..")};

    TOeffnenDialogEingabeParameter p = fileParameters(start);
    p.RootVerzeichnisEbeneNichtUebergehbar = true;
    auto d = fileDialog(p);
    ASSERT_EQ(d->aktuellerOrdner(), start);
    for (const QString &way : ways) {
        // Going into "innen" first makes the fallback visible: after a refusal the dialog stands
        // in start, not in the folder it was in before the attempt.
        type(d->rkSmartPathPfadanzeige, QStringLiteral("innen"));
        ASSERT_EQ(d->aktuellerOrdner(), start + QStringLiteral("/innen"));
        messages.clear();
        type(d->rkSmartPathPfadanzeige, way);
        ASSERT_EQ(messages.requests().size(), 1) << way.toStdString();
        EXPECT_EQ(messages.last().caption, QStringLiteral("Ordnerzugriffsverletzung"));
        EXPECT_EQ(messages.last().text, text);
        EXPECT_EQ(d->aktuellerOrdner(), start) << way.toStdString();
        EXPECT_EQ(d->rkSmartPathPfadanzeige->path(), start);
        // With the way back disabled, neither "innen" nor the refused folder can be reached again
        // through the history.
        EXPECT_FALSE(d->ActionZurueck->isEnabled());
    }
    // Inside the folder the user moves freely, a link that stays inside too.
    ASSERT_TRUE(QFile::link(QDir(start).filePath(QStringLiteral("innen")), QDir(start).filePath(QStringLiteral("drin"))));
    messages.clear();
    type(d->rkSmartPathPfadanzeige, start + QStringLiteral("/drin"));
    EXPECT_TRUE(messages.requests().isEmpty());
    // The link is followed for the lock check, but the path shown stays the one typed, ".../drin",
    // and does not change to ".../innen".
    EXPECT_EQ(d->aktuellerOrdner(), start + QStringLiteral("/drin"));

    // The folder dialog keeps to the same lock.
    TOeffnenDialogEingabeParameter fp = folderParameters(start);
    fp.RootVerzeichnisEbeneNichtUebergehbar = true;
    auto o = folderDialog(fp);
    // No step into a subfolder is made here, so this dialog stands in start for every attempt.
    // "../.." then leads above root, which is outside as well.
    for (const QString &way : ways) {
        messages.clear();
        type(o->rkSmartPathPfadanzeige, way);
        ASSERT_EQ(messages.requests().size(), 1) << way.toStdString();
        EXPECT_EQ(messages.last().text, text);
        EXPECT_EQ(o->aktuellerOrdner(), start);
    }
}

// Names already taken get a number, and the two dialogs write it differently: "Neuer Ordner (1)"
// in the file dialog, "Neuer Ordner(1)" in the folder dialog.
TEST_F(FileDialogs, NewItemsGetGermanNamesThatAreFree)
{
    TOeffnenDialogEingabeParameter p = fileParameters(root);
    p.NeuanlegenOrdnerButtonSichtbar = true;
    auto d = fileDialog(p);
    ASSERT_EQ(d->NeuesElementAnlegen(false), root + QStringLiteral("/Neues Textdokument.txt"));
    // The number goes after the whole file name, extension included, so the second document no
    // longer ends in ".txt".
    ASSERT_EQ(d->NeuesElementAnlegen(false), root + QStringLiteral("/Neues Textdokument.txt (1)"));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Neues Textdokument.txt (1)")).isFile());
    EXPECT_EQ(d->NeuesElementAnlegen(true), root + QStringLiteral("/Neuer Ordner"));
    EXPECT_EQ(d->NeuesElementAnlegen(true), root + QStringLiteral("/Neuer Ordner (1)"));

    // The folder dialog writes the number without a blank and takes the first free one.
    const QString hier = folder(QStringLiteral("ordner"));
    auto o = folderDialog(folderParameters(hier));
    ASSERT_EQ(o->aktuellerOrdner(), hier);
    EXPECT_EQ(o->NeuenOrdnerAnlegen(), hier + QStringLiteral("/Neuer Ordner"));
    // Making a folder also moves this dialog into it. Each further call is therefore preceded by a
    // way back to hier; without that, the next folder would be made inside the last one, where the
    // plain name is still free.
    EXPECT_EQ(o->aktuellerOrdner(), hier + QStringLiteral("/Neuer Ordner"));
    type(o->rkSmartPathPfadanzeige, hier);
    EXPECT_EQ(o->NeuenOrdnerAnlegen(), hier + QStringLiteral("/Neuer Ordner(1)"));
    type(o->rkSmartPathPfadanzeige, hier);
    EXPECT_EQ(o->NeuenOrdnerAnlegen(), hier + QStringLiteral("/Neuer Ordner(2)"));
    // Opens a gap in the numbers while "(2)" still exists. The next folder gets 1 and not 3, so
    // the search starts from the bottom each time and does not continue from the highest number.
    QDir().rmdir(hier + QStringLiteral("/Neuer Ordner(1)"));
    type(o->rkSmartPathPfadanzeige, hier);
    EXPECT_EQ(o->NeuenOrdnerAnlegen(), hier + QStringLiteral("/Neuer Ordner(1)"));
}

TEST_F(FileDialogs, WhatOpenReturnsFollowsTheReturnKind)
{
    make(QStringLiteral("a.txt"));
    make(QStringLiteral("b.txt"));
    folder(QStringLiteral("unter"));
    {
        TOeffnenDialogEingabeParameter p = fileParameters(root, artNurDateien);
        p.DateiMultiAuswahl = true;
        auto d = fileDialog(p);
        ASSERT_TRUE(lists(*d, {QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("unter")}));
        d->eintragAuswaehlen(QStringLiteral("unter"));
        d->eintragAuswaehlen(QStringLiteral("b.txt"), true);
        d->eintragAuswaehlen(QStringLiteral("a.txt"), true);
        // Three items are selected, but with artNurDateien the folder is dropped when the dialog
        // closes, leaving two. They keep the order of selection, so "b.txt" comes before "a.txt"
        // and not the other way round as in the sorted list.
        ASSERT_EQ(d->ausgewaehltePfade().size(), 3);
        d->Oeffnen();
        ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 2);
        EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.at(0).Name, QStringLiteral("b.txt"));
        EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.at(1).Name, QStringLiteral("a.txt"));
    }
    struct Case
    {
        QString folder;
        int entries;
    };
    // With folders allowed and nothing selected, "Öffnen" returns the folder shown. That holds for
    // root but not for the file system's top "/" nor for the computer's places, whose folder is
    // the empty string; both give no entry.
    const Case cases[] = {{root, 1}, {QStringLiteral("/"), 0}, {QString(), 0}};
    for (const Case &c : cases) {
        auto d = fileDialog(fileParameters(root, artOrdnerUndDateien));
        // The computer's places have no path, so they are asked for by the word the path bar uses
        // for them.
        d->pfadWaehlen(c.folder.isEmpty() ? QStringLiteral("Computer") : c.folder);
        EXPECT_EQ(d->aktuellerOrdner(), c.folder);
        d->Oeffnen();
        ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), c.entries) << c.folder.toStdString();
        if (c.entries) {
            const TDateiSystemEintrag &e = dm.AusgewaehlteDateiSystemEintraege.first();
            // A chosen folder is returned with an empty Name and with the same path, ending in a
            // slash, in Pfad and KomplettPfad. Code that takes the last part from Name gets
            // nothing for a folder.
            EXPECT_EQ(e.Pfad, root + QLatin1Char('/'));
            EXPECT_EQ(e.KomplettPfad, root + QLatin1Char('/'));
            EXPECT_TRUE(e.Name.isEmpty());
        }
    }
    // Without a start folder the list shows the computer's places.
    auto d = fileDialog(fileParameters(QString(), artOrdnerUndDateien));
    EXPECT_TRUE(d->aktuellerOrdner().isEmpty());
    EXPECT_TRUE(d->gelisteteNamen().contains(QStringLiteral("Dateisystem")));
    EXPECT_EQ(d->rkSmartPathPfadanzeige->crumbTexts(), QStringList{QStringLiteral("Computer")});
}

// Follows what happens to items made in the dialog, in four blocks: cancel with both clean-up
// flags, cancel without them, OK, and cancel after a rename. Only items the dialog made itself are
// at stake.
TEST_F(FileDialogs, CreatedFoldersGoOnCancelAndAfterOkOnlyWhenEmptyAndNotChosen)
{
    TOeffnenDialogEingabeParameter p = fileParameters(root, artOrdnerUndDateien);
    p.NeuanlegenOrdnerButtonSichtbar = true;
    p.NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen = true;
    p.NeuErstellteDateienLöschen = true;
    {
        auto d = fileDialog(p);
        const QString leer = d->NeuesElementAnlegen(true);
        const QString voll = d->NeuesElementAnlegen(true);
        // The second folder was named "Neuer Ordner (1)" because the first had taken the plain
        // name, so this file turns exactly that one into a folder with content.
        make(QStringLiteral("Neuer Ordner (1)/drin.txt"));
        const QString text = d->NeuesElementAnlegen(false);
        d->ActionSchliessen->trigger();
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_FALSE(QFileInfo::exists(leer));
        EXPECT_FALSE(QFileInfo::exists(voll));
        EXPECT_FALSE(QFileInfo::exists(text));
    }
    {
        // Without the clean-up flags a folder holding files is asked about; "No" keeps it.
        TOeffnenDialogEingabeParameter ohne = p;
        ohne.NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen = false;
        ohne.NeuErstellteDateienLöschen = false;
        auto d = fileDialog(ohne);
        const QString voll = d->NeuesElementAnlegen(true);
        make(QStringLiteral("Neuer Ordner/drin.txt"));
        const QString text = d->NeuesElementAnlegen(false);
        messages.clear();
        // Only the filled folder leads to a question, so one answer is enough. The text document
        // stays without being asked about.
        messages.queue(ferolt::ui::ButtonNo);
        d->close();
        EXPECT_EQ(messages.requests().size(), 1);
        EXPECT_TRUE(QFileInfo::exists(voll));
        EXPECT_TRUE(QFileInfo::exists(text));
        // Cleared by hand, because the next block counts on the names starting again with "Neuer
        // Ordner".
        QDir(voll).removeRecursively();
        QFile::remove(text);
    }
    {
        auto d = fileDialog(p);
        const QString gewaehlt = d->NeuesElementAnlegen(true);
        const QString leer = d->NeuesElementAnlegen(true);
        const QString voll = d->NeuesElementAnlegen(true);
        make(QStringLiteral("Neuer Ordner (2)/drin.txt"));
        const QString text = d->NeuesElementAnlegen(false);
        // The new folder has to be in the list before it can be selected, and the model takes it
        // in only when events run.
        ASSERT_TRUE(lists(*d, {QStringLiteral("Neuer Ordner")}));
        ASSERT_TRUE(d->eintragAuswaehlen(QStringLiteral("Neuer Ordner")));
        d->Oeffnen();
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_TRUE(QFileInfo(gewaehlt).isDir());
        // After OK only the empty folder that was not chosen goes. The chosen one stays although
        // it is empty, the filled one stays because of its content, and the document stays even
        // with NeuErstellteDateienLöschen set, unlike on cancel.
        EXPECT_FALSE(QFileInfo::exists(leer));
        EXPECT_TRUE(QFileInfo(voll).isDir());
        EXPECT_TRUE(QFileInfo(text).isFile());
    }
    {
        // A folder the user renamed in place is still the dialog's own.
        TOeffnenDialogEingabeParameter umbenennbar = p;
        umbenennbar.DateienUndOrdnerUmbenennbar = true;
        auto d = fileDialog(umbenennbar);
        const QString neu = d->NeuesElementAnlegen(true);
        // Until the model has noticed the new folder its index is invalid, and the rename through
        // setData would have nothing to act on.
        ASSERT_TRUE(waitFor([&] { return d->dateiModell()->indexOf(neu).isValid(); }));
        ASSERT_TRUE(d->dateiModell()->setData(d->dateiModell()->indexOf(neu), QStringLiteral("Umbenannt")));
        ASSERT_TRUE(QFileInfo(root + QStringLiteral("/Umbenannt")).isDir());
        d->reject();
        // The folder was renamed after the dialog noted it as its own. If only the old path were
        // remembered, cancel would look for "Neuer Ordner..." and leave "Umbenannt" behind.
        EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Umbenannt")));
    }
}

TEST_F(FileDialogs, TheConfigurationsForcedFolderShowsNoSubFoldersAndALockIgnoresTheLastFolder)
{
    const QString konfig = folder(QStringLiteral("konfig"));
    folder(QStringLiteral("konfig/a"));
    folder(QStringLiteral("konfig/b"));
    TOeffnenDialogEingabeParameter p = folderParameters(konfig);
    // The call from the configuration together with the forced root makes the tree stop at this
    // folder. "a" and "b" exist on disk, so an empty branch comes from the dialog and not from an
    // empty folder.
    p.DateiAuswahlAufrufStelle = daasKonfiguration;
    p.RootVerzeichnisErzwingen = true;
    {
        auto o = folderDialog(p);
        EXPECT_EQ(o->KonfigurationsPfad, konfig + QLatin1Char('/'));
        EXPECT_EQ(o->ausgewaehlterOrdner(), konfig);
        o->VirtualExplorerTreeview1->expand(o->ordnerModell()->indexOf(konfig));
        // A count of 0 is also what a branch that has not loaded yet shows. The wait gives the
        // model time to deliver rows after expanding, so that the checks below mean something.
        QTest::qWait(300);
        const QModelIndex i = o->ordnerModell()->indexOf(konfig);
        EXPECT_FALSE(o->ordnerModell()->hasChildren(i));
        EXPECT_EQ(o->ordnerModell()->rowCount(i), 0);
        o->Oeffnen();
        ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 1);
        EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.first().Pfad, konfig + QLatin1Char('/'));
        EXPECT_TRUE(dm.AusgewaehlteDateiSystemEintraege.first().Name.isEmpty());
    }
    // Elsewhere the same folder has its sub-folders.
    {
        auto o = folderDialog(folderParameters(konfig));
        o->VirtualExplorerTreeview1->expand(o->ordnerModell()->indexOf(konfig));
        // The counterpart without the configuration's settings: the same expansion brings both
        // subfolders, which also shows that the tree can load them.
        EXPECT_TRUE(waitFor([&] { return o->ordnerModell()->rowCount(o->ordnerModell()->indexOf(konfig)) == 2; }));
    }
    // The last folder (stored after OK) opens the next dialog without a given folder ...
    const QString draussen = folder(QStringLiteral("draussen"));
    {
        auto o = folderDialog(folderParameters(draussen));
        // OK is what stores the folder for later dialogs.
        o->Oeffnen();
    }
    {
        auto o = folderDialog(folderParameters(QString()));
        // No start folder was given, so the remembered one is used. The next dialog has a start
        // folder and a lock, and there "draussen" would lie outside the permitted folder.
        EXPECT_EQ(o->aktuellerOrdner(), draussen);
        o->reject();
    }
    // ... but not one that keeps the user inside another folder.
    TOeffnenDialogEingabeParameter gesperrt = folderParameters(konfig);
    gesperrt.RootVerzeichnisEbeneNichtUebergehbar = true;
    auto o = folderDialog(gesperrt);
    EXPECT_EQ(o->aktuellerOrdner(), konfig);
    // Under the lock the tree has a single row at its top, the way down to the permitted folder,
    // and offers no other place to start from.
    EXPECT_EQ(o->VirtualExplorerTreeview1->model()->rowCount(o->VirtualExplorerTreeview1->rootIndex()), 1);
}

// The folder dialog has a field "Ordner:" that shows the folder and takes a typed path: Return
// goes there (a folder that is not there is said and the field shows the folder again), and
// "Öffnen" returns the folder typed.
TEST_F(FileDialogs, AFolderTypedIntoTheFolderFieldIsGoneToByReturn)
{
    const QString start = folder(QStringLiteral("start"));
    const QString ziel = folder(QStringLiteral("ziel/unten"));
    auto o = folderDialog(folderParameters(start));
    QLineEdit *feld = o->cxTextEditOrdner;
    ASSERT_NE(feld, nullptr);
    ASSERT_TRUE(feld->isVisible());
    EXPECT_EQ(feld->text(), QDir::toNativeSeparators(start));
    feld->setFocus();
    // The field already shows the start folder, so its text is selected first and the typed path
    // replaces it.
    feld->selectAll();
    QTest::keyClicks(feld, ziel);
    QTest::keyClick(feld, Qt::Key_Return);
    EXPECT_TRUE(o->isVisible()) << "Return goes to the folder and does not close the dialog";
    EXPECT_EQ(o->aktuellerOrdner(), ziel);
    EXPECT_EQ(feld->text(), QDir::toNativeSeparators(ziel));
    messages.clear();
    feld->selectAll();
    QTest::keyClicks(feld, root + QStringLiteral("/gibtesnicht"));
    QTest::keyClick(feld, Qt::Key_Return);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("ist nicht vorhanden"))) << messages.last().text.toStdString();
    // The failed attempt changes nothing: the dialog stays in the folder reached before, and the
    // field drops the wrong path and shows that folder again. "Öffnen" below therefore returns
    // ziel.
    EXPECT_EQ(o->aktuellerOrdner(), ziel);
    EXPECT_EQ(feld->text(), QDir::toNativeSeparators(ziel));
    o->Oeffnen();
    ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 1);
    EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.first().Pfad, ziel + QLatin1Char('/'));
}

// A folder typed into "Ordner:" and "Öffnen" clicked at once, without Return first: the folder
// typed is the one chosen; one that is not there is said and the dialog stays open.
TEST_F(FileDialogs, AFolderTypedIntoTheFolderFieldIsChosenByOeffnenWithoutReturn)
{
    const QString start = folder(QStringLiteral("start"));
    const QString ziel = folder(QStringLiteral("getippt"));
    auto o = folderDialog(folderParameters(start));
    QLineEdit *feld = o->cxTextEditOrdner;
    auto *knopf = qobject_cast<QAbstractButton *>(o->ButtonOeffnen);
    ASSERT_TRUE(feld && knopf);
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, root + QStringLiteral("/gibtesnicht"));
    // Cleared between typing and clicking, so the one message counted afterwards comes from the
    // button.
    messages.clear();
    QTest::mouseClick(knopf, Qt::LeftButton);
    ASSERT_EQ(messages.requests().size(), 1);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("ist nicht vorhanden"))) << messages.last().text.toStdString();
    EXPECT_TRUE(o->isVisible());
    // Back to the start folder, so a second click would choose what the dialog shows and not
    // repeat the error.
    EXPECT_EQ(feld->text(), QDir::toNativeSeparators(start));
    // An emptied field leaves the folder shown as the choice.
    feld->clear();
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_FALSE(o->isVisible());
    ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 1);
    EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.first().Pfad, start + QLatin1Char('/'));
    // The dialog object is shown again after it was accepted. The list in dm must then hold one
    // entry and not two, so each OK replaces the earlier choice.
    o->show();
    feld->selectAll();
    QTest::keyClicks(feld, ziel);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(o->result(), QDialog::Accepted);
    ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 1);
    EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.first().Pfad, ziel + QLatin1Char('/'));
}

// Other programs make folders in the shown folder (as they do in the temporary folder) while
// the user scrolls and clicks: the tree keeps the rows the user sees where they are, so each
// click chooses the folder under the mouse.
TEST_F(FileDialogs, AClickChoosesTheFolderUnderTheMouseWhileOtherProgramsMakeFolders)
{
    // The numbers are padded to two digits, "ordner00" to "ordner39", so sorting by text gives the
    // same order as counting. The test depends on "ordner35" to "ordner39" being neighbours at the
    // end.
    for (int i = 0; i < 40; ++i)
        folder(QStringLiteral("ordner%1").arg(i, 2, 10, QLatin1Char('0')));
    // Kept inside the folder, the tree shows the way down to it and nothing beside it: what other
    // tests make and remove in the temporary folder meanwhile stays out of this tree.
    TOeffnenDialogEingabeParameter p = folderParameters(root);
    p.RootVerzeichnisEbeneNichtUebergehbar = true;
    auto o = folderDialog(p);
    QTreeView *baum = o->VirtualExplorerTreeview1;
    FileSystemProxy *modell = o->ordnerModell();
    // The tree has taken the folders in and sorted them (the file system model sorts after a while).
    const auto sortiert = [&](int anzahl) {
        const QModelIndex oben = modell->indexOf(root);
        // Asks for the exact number of rows as well as for their order. Rows that are sorted but
        // incomplete would still move when the remaining folders arrive.
        if (modell->rowCount(oben) != anzahl)
            return false;
        QStringList namen;
        for (int r = 0; r < anzahl; ++r)
            namen << modell->index(r, 0, oben).data().toString();
        QStringList geordnet = namen;
        std::sort(geordnet.begin(), geordnet.end());
        return namen == geordnet;
    };
    baum->expand(modell->indexOf(root));
    ASSERT_TRUE(waitFor([&] { return sortiert(40); }));
    QTest::qWait(100);
    EXPECT_EQ(o->ausgewaehlterOrdner(), root);
    // The user scrolls down until the last folders show.
    const auto sichtbar = [&](const char *name) {
        // A row counts as visible only when its whole rectangle lies in the viewport. One that is
        // cut off at the edge is not enough, because it is clicked later.
        const QRect r = baum->visualRect(modell->indexOf(QDir(root).filePath(QString::fromLatin1(name))));
        return baum->viewport()->rect().contains(r);
    };
    QScrollBar *leiste = baum->verticalScrollBar();
    leiste->triggerAction(QAbstractSlider::SliderToMinimum);
    // Goes down in single steps from the top and stops as soon as the first and the last of the
    // five target rows show together. Events run after each step so that the view can follow. The
    // limit of 2000 steps ends the loop if the rows never fit, and the check below then reports
    // it.
    for (int schritt = 0; schritt < 2000 && !(sichtbar("ordner39") && sichtbar("ordner35")); ++schritt) {
        leiste->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(sichtbar("ordner39") && sichtbar("ordner35")) << leiste->value() << "/" << leiste->maximum();
    QTest::qWait(50);
    struct Runde
    {
        const char *neu;  // made by another program meanwhile
        const char *ziel; // the folder the user clicks
    };
    // New folders sort above the shown rows, among them and below them.
    const Runde runden[] = {{"aaa-neu", "ordner38"}, {"ordner37-neu", "ordner38"}, {"zzz-neu", "ordner36"},
                            {"aab-neu", "ordner35"}, {"aac-neu", "ordner37"}};
    int gemacht = 0;
    for (const Runde &r : runden) {
        SCOPED_TRACE(r.ziel);
        const QString ziel = QDir(root).filePath(QString::fromLatin1(r.ziel));
        // Measured before the new folder is made. The click below goes to this old place, which is
        // the point of the test: the user aims first, and the tree changes afterwards.
        const QRect wo = baum->visualRect(modell->indexOf(ziel));
        ASSERT_TRUE(baum->viewport()->rect().contains(wo.center())) << "shown where the user looks";
        QDir().mkdir(QDir(root).filePath(QString::fromLatin1(r.neu)));
        ++gemacht;
        // The tree has taken the new folder in and sorted it before the user clicks.
        ASSERT_TRUE(waitFor([&] { return sortiert(40 + gemacht); }));
        QTest::qWait(100);
        // Sorts the rounds by where the new folder lands. "aaa-neu" is above the view and
        // "zzz-neu" below it, so the target must still be at its old place. "ordner37-neu" comes
        // directly before "ordner38" and may push it down, so that round takes the other branch
        // and measures the row again.
        const bool davor = QString::fromLatin1(r.neu) < QString::fromLatin1(r.ziel);
        if (!davor || QString::fromLatin1(r.neu).startsWith(QLatin1String("aa"))) {
            QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, wo.center());
            EXPECT_EQ(o->ausgewaehlterOrdner(), ziel);
        } else {
            // A folder among the shown rows takes its place there; the row under the mouse is
            // still chosen by a click.
            const QRect jetzt = baum->visualRect(modell->indexOf(ziel));
            QTest::mouseClick(baum->viewport(), Qt::LeftButton, {}, jetzt.center());
            EXPECT_EQ(o->ausgewaehlterOrdner(), ziel);
        }
        EXPECT_EQ(o->cxTextEditOrdner->text(), QDir::toNativeSeparators(ziel));
    }
    o->Oeffnen();
    ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 1);
    // "ordner37" is the target of the last round, and a folder's path is returned with a slash at
    // its end.
    EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.first().Pfad, QDir(root).filePath(QStringLiteral("ordner37/")));
}

TEST_F(FileDialogs, ThePreviewShowsTextPicturesHtmlAndPdfOnly)
{
    const QString pdf = QDir(root).filePath(QStringLiteral("seite.pdf"));
    {
        // The block ends the painter and then the writer, which completes the PDF. Without it the
        // preview would be given an unfinished file.
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("Hallo"));
    }
    QImage bild(8, 8, QImage::Format_RGB32);
    bild.fill(Qt::red);
    ASSERT_TRUE(bild.save(QDir(root).filePath(QStringLiteral("bild.png"))));
    make(QStringLiteral("notiz.txt"), "Grüße");
    make(QStringLiteral("seite.html"), "<html><body><p>Text</p><img src=\"http://example.invalid/x.png\"><script>x()</script></body></html>");
    make(QStringLiteral("leer.txt"), "");
    make(QStringLiteral("daten.bin"), "\x01\x02");
    struct Case
    {
        const char *file;
        PreviewKind kind;
    };
    // "leer.txt" has the extension of a text file but no content and gets no preview, just like
    // "daten.bin" with its unknown type. So the kind depends on more than the extension.
    const Case cases[] = {{"notiz.txt", PreviewKind::Text},  {"bild.png", PreviewKind::Picture},
                          {"seite.html", PreviewKind::Html}, {"seite.pdf", PreviewKind::Pdf},
                          {"leer.txt", PreviewKind::None},   {"daten.bin", PreviewKind::None}};
    auto d = fileDialog(fileParameters(root));
    ASSERT_TRUE(lists(*d, {QStringLiteral("seite.pdf"), QStringLiteral("daten.bin")}));
    for (const Case &c : cases) {
        ASSERT_TRUE(d->eintragAuswaehlen(QString::fromUtf8(c.file)));
        EXPECT_EQ(d->ATViewerVorschau->shownKind(), c.kind) << c.file;
        EXPECT_EQ(d->DateiNamenEingabeFeld->text(), QString::fromUtf8(c.file));
        if (c.kind == PreviewKind::None) {
            // When nothing can be shown, the notice appears in the picture view, so that view is
            // not reserved for pictures.
            EXPECT_EQ(d->ATViewerVorschau->pictureView()->text(), QStringLiteral("(keine Vorschau möglich)"));
        }
    }
    d->eintragAuswaehlen(QStringLiteral("notiz.txt"));
    // The umlaut and the ß were written as UTF-8 bytes, so equal text shows that the preview
    // decodes them as such.
    EXPECT_TRUE(d->ATViewerVorschau->textView()->toPlainText() == QStringLiteral("Grüße"));
    d->eintragAuswaehlen(QStringLiteral("seite.pdf"));
    EXPECT_EQ(d->ATViewerVorschau->pdfDocument()->pageCount(), 1);
    d->eintragAuswaehlen(QStringLiteral("seite.html"));
    EXPECT_TRUE(d->ATViewerVorschau->htmlView()->toPlainText().contains(QStringLiteral("Text")));
}

TEST_F(FileDialogs, LinksBrowseOrAreChosenAndPasteAndDeleteWorkOnTheFileSystem)
{
    const QString ziel = folder(QStringLiteral("ziel"));
    const QString datei = make(QStringLiteral("quelle/daten.txt"), "1");
    // One link leads to a folder and one to a file, because a double click has to do different
    // things with them: enter the first and choose the second.
    ASSERT_TRUE(QFile::link(ziel, QDir(root).filePath(QStringLiteral("zumOrdner"))));
    ASSERT_TRUE(QFile::link(datei, QDir(root).filePath(QStringLiteral("zurDatei.txt"))));
    TOeffnenDialogEingabeParameter p = fileParameters(root);
    p.KopierenOrdnerButtonSichtbar = p.AusschneidenOrdnerButtonSichtbar = p.EinfuegenOrdnerButtonSichtbar = true;
    p.LoeschenOrdnerButtonSichtbar = true;
    auto d = fileDialog(p);
    ASSERT_TRUE(lists(*d, {QStringLiteral("zumOrdner"), QStringLiteral("zurDatei.txt")}));
    ASSERT_TRUE(d->eintragAuswaehlen(QStringLiteral("zumOrdner")));
    // The signal is sent directly with the view's current index, so the entry has to be selected
    // beforehand; that is what makes it the current one.
    emit d->ListeDetails->doubleClicked(d->ListeDetails->currentIndex());
    // The dialog stays on the link's own path and does not switch to the folder behind it. The
    // file link is treated the same way below: the name returned is "zurDatei.txt", not
    // "daten.txt".
    EXPECT_EQ(d->aktuellerOrdner(), root + QStringLiteral("/zumOrdner"));
    d->pfadWaehlen(root);
    ASSERT_TRUE(lists(*d, {QStringLiteral("zurDatei.txt")}));
    ASSERT_TRUE(d->eintragAuswaehlen(QStringLiteral("zurDatei.txt")));
    emit d->ListeDetails->doubleClicked(d->ListeDetails->currentIndex());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    ASSERT_EQ(dm.AusgewaehlteDateiSystemEintraege.size(), 1);
    EXPECT_EQ(dm.AusgewaehlteDateiSystemEintraege.first().Name, QStringLiteral("zurDatei.txt"));

    // Copy twice into the target: the second copy gets " (1)"; a cut moves the file.
    d = fileDialog(p);
    d->pfadWaehlen(QDir(root).filePath(QStringLiteral("quelle")));
    ASSERT_TRUE(lists(*d, {QStringLiteral("daten.txt")}));
    d->eintragAuswaehlen(QStringLiteral("daten.txt"));
    // Copying remembers the file until something else is copied or cut, so it can be pasted twice.
    // The second paste finds the name taken and adds " (1)" instead of overwriting, and the source
    // stays where it was.
    d->ActionKopieren->trigger();
    d->pfadWaehlen(ziel);
    d->ActionEinfuegen->trigger();
    d->ActionEinfuegen->trigger();
    EXPECT_TRUE(QFileInfo(ziel + QStringLiteral("/daten.txt")).isFile());
    EXPECT_TRUE(QFileInfo(ziel + QStringLiteral("/daten.txt (1)")).isFile());
    EXPECT_TRUE(QFileInfo(datei).isFile());
    d->pfadWaehlen(QDir(root).filePath(QStringLiteral("quelle")));
    ASSERT_TRUE(lists(*d, {QStringLiteral("daten.txt")}));
    d->eintragAuswaehlen(QStringLiteral("daten.txt"));
    d->ActionAusschneiden->trigger();
    d->pfadWaehlen(folder(QStringLiteral("dorthin")));
    d->ActionEinfuegen->trigger();
    // After a cut the paste takes the file away from its old folder, so datei no longer exists and
    // its path must not be used below.
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/dorthin/daten.txt")).isFile());

    // Delete goes into the trash without a question.
    d->pfadWaehlen(ziel);
    ASSERT_TRUE(lists(*d, {QStringLiteral("daten.txt (1)")}));
    d->eintragAuswaehlen(QStringLiteral("daten.txt (1)"));
    messages.clear();
    d->ActionLoeschen->trigger();
    EXPECT_TRUE(messages.requests().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(ziel + QStringLiteral("/daten.txt (1)")));
    // The deleted file is found in the "files" subfolder of the trash that SetUp placed in the
    // temporary folder, so the user's own trash is not touched.
    EXPECT_TRUE(QFileInfo(Trash::folder() + QStringLiteral("/files/daten.txt (1)")).isFile());
}
