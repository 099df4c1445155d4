// The document record dialog on a real company database and real files, offscreen.
#include "ReportingFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "reporting/documentstore/uFO_DokumentDatensatzNeuBearbeiten01.h"
#include "reporting/documentstore/uFO_DokumentenKategorieNeuBearbeiten01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Path relative to the document folder. The third part is the category's folder number in four
// digits: folder 2 gives 0002, and moving to folder 1 changes it to 0001 in the tests below.
const QString kVertrag = QStringLiteral("0/01/0002/1/Rahmenvertrag 2026.pdf");

// Database row 1 and the file at kVertrag describe the same document at the start of each test.
// The tests change it through the dialog and then compare the return code, the row and the disk,
// which have to agree.
class RecordDialog : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        dokumentenOrdnerSetzen(dokumente.path());
        // Grants each right that is asked for, so a test about missing rights has to replace this
        // function itself.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (1, 1, 1, 'K-10001', "
                           "'Müller Haustechnik GmbH')"));
        // The id 16 and the folder number 2 differ on purpose: paths and the pick list work with
        // the folder number, not with the id.
        sql(QStringLiteral("insert into SUP_DOCUMENT_CATEGORIES (ID, CATEGORY, CATEGORY_TYPE, CATEGORY_FOLDERNO, ISACTIVE, DEFAULT_CATEGORY, "
                           "IS_SYSTEM) values (16, 'Verträge', 1, 2, -1, 0, 0)"));
        // The category above was inserted with a fixed id. Moving the generator up to it keeps the
        // next generated key from colliding.
        sql(QStringLiteral("set generator SUP_DOCUMENT_CAT_PRIMARYKEY to 16"));
        // FILEPATH holds the relative path because REFERENCED is 0. A linked document, marked with
        // -1, holds an absolute one instead.
        sql(QStringLiteral("insert into BAS_CONTACT_DOCUMENTS (ID, REFERENCEID, CONTACTTYPE, REFERENCE, REFERENCELABEL, CATEGORY, "
                           "CATEGORY_FOLDERNO, FILENAME, FILEEXTENSION, FILETYPE_ICONID, FILEPATH, REFERENCED, AUTOATTACH, NOTES) values "
                           "(1, 1, 1, '1', 'Kunde Nr. K-10001; Müller Haustechnik GmbH', 'Verträge', 2, 'Rahmenvertrag 2026', '.pdf', 1, %1, "
                           "0, 0, 'unterschrieben zurück')")
                .arg(q(kVertrag)));
        datei(kVertrag);
    }
    // The rights function and the record lock functions are global, so they are cleared here even
    // though few tests set them. Otherwise they would carry over into the next test.
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = {};
        editors::setRecordLockFunctions({}, {});
        ReportingTest::TearDown();
    }
    QString pfad(const QString &relativ) const { return dokumente.path() + QLatin1Char('/') + relativ; }
    // Creates missing folders and replaces the content of an existing file. It is also used to put
    // a file where the dialog would need a folder.
    void datei(const QString &relativ, const QByteArray &inhalt = "%PDF vertrag")
    {
        QDir().mkpath(QFileInfo(pfad(relativ)).absolutePath());
        QFile f(pfad(relativ));
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
    }
    // Puts the row into one string, such as name|path|category|2|note. In SQL a null operand makes
    // the whole concatenation null, hence the coalesce around the optional note.
    QString zeile() { return text(QStringLiteral("select FILENAME || '|' || FILEPATH || '|' || CATEGORY || '|' || CATEGORY_FOLDERNO || '|' || "
                                                 "coalesce(NOTES, '') from BAS_CONTACT_DOCUMENTS where ID = 1")); }
    // setText does not emit textEdited, which Qt reserves for input by the user. Emitting it by
    // hand makes the dialog react as it would to typing.
    static void tippen(QLineEdit *e, const QString &t)
    {
        e->setText(t);
        emit e->textEdited(t);
    }
    // Entries are found by folder number; the entry for a new category carries -1. setCurrentIndex
    // does not emit activated, so the signal for a choice by the user is sent by hand.
    static void kategorieWaehlen(TFO_DokumentDatensatzNeuBearbeiten01 &d, int ordner)
    {
        QComboBox *c = d.cxImageComboBoxGeaenderteKategorie;
        c->setCurrentIndex(c->findData(ordner));
        emit c->activated(c->currentIndex());
    }
    // The answer has to be queued before the click, because the click asks for the folder and
    // continues with the reply before it returns. The folder is created first so that the answer
    // names an existing one.
    void unterordnerWaehlen(TFO_DokumentDatensatzNeuBearbeiten01 &d, const QString &ordner)
    {
        QDir().mkpath(ordner);
        ferolt::ui::DialogAnswer a;
        a.result = ferolt::ui::ButtonOk;
        a.files << ordner;
        dialoge->queue(a);
        d.ButtonUnterordner->click();
    }
    // Runs the dialog on row 1; the step acts on the shown window, then "Speichern" closes it.
    int run(const std::function<void(TFO_DokumentDatensatzNeuBearbeiten01 &)> &step, db::FbTransaction *t = nullptr, int id = 1)
    {
        // Reset for each call, so that afterwards the flag speaks of the latest run alone.
        offen = false;
        // Queued before the dialog opens and fired inside its modal loop. Capturing by reference
        // works because this function does not return before the timer has had its turn.
        QTimer::singleShot(0, [&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TFO_DokumentDatensatzNeuBearbeiten01 *>(w); d && d->isVisible()) {
                    step(*d);
                    d->speichernAction()->trigger();
                    // Still visible after saving means that the dialog refused. This is noted in
                    // offen, and the dialog is cancelled so that the blocking call below can
                    // return; the tests then see -2.
                    if (d->isVisible()) {
                        offen = true;
                        d->abbrechenAction()->trigger();
                    }
                    return;
                }
        });
        const int r = DokumentDatensatzBearbeitenAnzeigen(t, dkaKunden, id);
        // If no dialog opened, for instance because the record is locked, the timer is still
        // pending. It runs here, finds no window and does nothing, instead of firing later with
        // references to variables that are gone.
        QCoreApplication::processEvents();
        return r;
    }
    // isFile is false for a folder, so a directory of the same name does not count as the
    // document.
    bool da(const QString &relativ) const { return QFileInfo(pfad(relativ)).isFile(); }

    testsupport::TempFolder dokumente;
    bool offen = false;
};

} // namespace

TEST_F(RecordDialog, ANewNameRenamesTheFileAndItsPath)
{
    struct Fall
    {
        const char *name, *relativ;
    } const faelle[] = {
        {"Vertrag unterschrieben", "0/01/0002/1/Vertrag unterschrieben.pdf"},
        // Linux tells the letter cases apart: the file follows the row's name.
        {"vertrag unterschrieben", "0/01/0002/1/vertrag unterschrieben.pdf"},
    };
    // Carries the current path from case to case: the second case starts from the file that the
    // first one renamed, and differs from it just in the case of one letter.
    QString vorher = kVertrag;
    for (const Fall &f : faelle) {
        const QString name = QString::fromUtf8(f.name), relativ = QString::fromUtf8(f.relativ);
        EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) { tippen(d.cxDBTextEditDokumentname, name); }), 1) << f.name;
        EXPECT_EQ(zeile(), name + QLatin1Char('|') + relativ + QStringLiteral("|Verträge|2|unterschrieben zurück"));
        EXPECT_TRUE(da(relativ)) << f.name;
        // The old name has to be gone, which rules out a copy. In the second case this also shows
        // that the change of case reached the disk.
        EXPECT_FALSE(da(vorher)) << f.name;
        vorher = relativ;
    }
    // The row was inserted without a hash, so a value here was written by the saving.
    EXPECT_FALSE(text(QStringLiteral("select FILEHASH from BAS_CONTACT_DOCUMENTS where ID = 1")).isEmpty());
    // After the loop vorher holds the path of the last rename, that is the file as it lies on disk
    // now.
    EXPECT_EQ(text(QStringLiteral("select FILEICONHANDLE from BAS_CONTACT_DOCUMENTS where ID = 1")),
              QString::number(SystemIconIndexErmitteln(pfad(vorher)))) << "the file's icon is stored with the row";
}

TEST_F(RecordDialog, ANewPlaceMovesTheFileIntoTheChosenSubFolder)
{
    const QString ziel = QStringLiteral("0/01/0001/1/Archiv/Rahmenvertrag 2026.pdf");
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        // The category and the sub-folder are chosen after ticking the box for changing the place,
        // in the order a user would follow.
        d.cxCheckBoxSpeicherortAendern->click();
        kategorieWaehlen(d, 1);
        unterordnerWaehlen(d, pfad(QStringLiteral("0/01/0001/1/Archiv")));
        // The full path was picked, but the field shows just the part below the category's own
        // folder.
        EXPECT_EQ(d.cxButtonEditGeaenderterKategorieUnterordner->text(), QStringLiteral("Archiv"));
    }), 1);
    // The row gets the name and number of the new category as well as the new path; the document
    // name and the note stay untouched.
    EXPECT_EQ(zeile(), QStringLiteral("Rahmenvertrag 2026|") + ziel + QStringLiteral("|- Standard -|1|unterschrieben zurück"));
    EXPECT_TRUE(da(ziel));
    EXPECT_FALSE(da(kVertrag));
}

TEST_F(RecordDialog, ANewCategoryMadeFromThePickListTakesTheFile)
{
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        d.cxCheckBoxSpeicherortAendern->click();
        // Choosing the entry -1 opens the category dialog, which blocks until it is closed. The
        // timer that fills it in therefore has to be queued before that choice.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *k = qobject_cast<TFO_DokumentenKategorieNeuBearbeiten01 *>(w); k && k->isVisible()) {
                    tippen(k->cxDBTextEditBezeichnung, QStringLiteral("Angebote"));
                    k->speichernAction()->trigger();
                    // A refused category would keep the inner dialog open and hang the test. It is
                    // reported as a failure and cancelled instead.
                    if (k->isVisible()) {
                        ADD_FAILURE() << "the category dialog stayed open";
                        k->abbrechenAction()->trigger();
                    }
                }
        });
        kategorieWaehlen(d, -1);
        // Folder numbers 1 and 2 are taken by the standard category and the one from SetUp, so the
        // new category gets 3 and is selected at once. The path below contains 0003 accordingly.
        EXPECT_EQ(d.cxImageComboBoxGeaenderteKategorie->currentData().toInt(), 3);
    }), 1);
    EXPECT_EQ(zeile(), QStringLiteral("Rahmenvertrag 2026|0/01/0003/1/Rahmenvertrag 2026.pdf|Angebote|3|unterschrieben zurück"));
    EXPECT_TRUE(da(QStringLiteral("0/01/0003/1/Rahmenvertrag 2026.pdf")));
}

TEST_F(RecordDialog, PlacesThatNeedNoMoveOrHoldTheNameAlready)
{
    // The same category and no sub-folder: the file stays untouched.
    const QDateTime zeit = QFileInfo(pfad(kVertrag)).lastModified();
    // The box is ticked, but the category and the name equal the stored ones. Saving succeeds with
    // 1 and the file keeps its place and its modification time.
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        d.cxCheckBoxSpeicherortAendern->click();
        kategorieWaehlen(d, 2);
        tippen(d.cxDBTextEditDokumentname, QStringLiteral("Rahmenvertrag 2026"));
    }), 1);
    EXPECT_TRUE(da(kVertrag));
    EXPECT_EQ(QFileInfo(pfad(kVertrag)).lastModified(), zeit);
    // A sub-folder chosen and then another category: the sub-folder goes.
    QString unter = QStringLiteral("?");
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        d.cxCheckBoxSpeicherortAendern->click();
        kategorieWaehlen(d, 2);
        // This sub-folder belongs to category 2. The switch to category 1 right after it has to
        // discard the choice, otherwise the file would end up below the wrong category.
        unterordnerWaehlen(d, pfad(QStringLiteral("0/01/0002/1/Alt")));
        kategorieWaehlen(d, 1);
        unter = d.cxButtonEditGeaenderterKategorieUnterordner->text();
    }), 1);
    // The variable started as a question mark, so an empty text can come just from the field that
    // was read in the step.
    EXPECT_TRUE(unter.isEmpty());
    EXPECT_TRUE(da(QStringLiteral("0/01/0001/1/Rahmenvertrag 2026.pdf")));
    // A file of that name in the target folder: the message, the dialog stays open.
    datei(QStringLiteral("0/01/0002/1/Rahmenvertrag 2026.pdf"), "anderer");
    dialoge->clear();
    // The document now lies in folder 0001, and a different file has taken its former place.
    // Moving back to category 2 would overwrite that file, so the dialog refuses with -2.
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        d.cxCheckBoxSpeicherortAendern->click();
        kategorieWaehlen(d, 2);
    }), -2);
    EXPECT_TRUE(offen);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    EXPECT_TRUE(dialoge->requests().first().text.startsWith(QStringLiteral("Die Datei \"Rahmenvertrag 2026.pdf\" ist im ausgewählten "
                                                                          "Zielverzeichnis \"")));
    EXPECT_TRUE(dialoge->requests().first().text.contains(QStringLiteral("Bitte geben Sie einen anderen, eindeutigen Dateinamen ein")));
    // The refusal leaves the document and its row at the place reached by the previous run.
    EXPECT_TRUE(da(QStringLiteral("0/01/0001/1/Rahmenvertrag 2026.pdf")));
    EXPECT_TRUE(zeile().contains(QStringLiteral("|- Standard -|1|")));
}

TEST_F(RecordDialog, BadNamesKeepTheDialogOpen)
{
    // Three kinds of bad name: a character that file names may not contain on Windows, 81
    // characters, and nothing but blanks.
    for (const QString &name : {QStringLiteral("Vertrag: neu"), QString(81, QLatin1Char('v')), QStringLiteral("  ")}) {
        QString balloon;
        EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
            tippen(d.cxDBTextEditDokumentname, name);
            // Saved inside the step already, because the balloon has to be read while the dialog
            // is still open. run then triggers saving a second time and cancels.
            d.speichernAction()->trigger();
            balloon = d.balloon().isShowing() ? d.balloon().text() : QString();
        }), -2) << name.toStdString();
        EXPECT_TRUE(offen);
        EXPECT_TRUE(balloon.startsWith(QStringLiteral("Bitte geben Sie den Namen des Dokumentes ein."))) << name.toStdString();
        EXPECT_TRUE(da(kVertrag));
    }
    // Checked once after the loop: none of the three attempts may have changed the row.
    EXPECT_EQ(zeile(), QStringLiteral("Rahmenvertrag 2026|") + kVertrag + QStringLiteral("|Verträge|2|unterschrieben zurück"));
}

TEST_F(RecordDialog, ALinkedDocumentTakesOnlyANewNote)
{
    const QString draussen = dokumente.path() + QStringLiteral("/draussen.pdf");
    QFile(draussen).open(QIODevice::WriteOnly);
    // Turns row 1 into a link: -1 stands for true and the path becomes absolute.
    sql(QStringLiteral("update BAS_CONTACT_DOCUMENTS set REFERENCED = -1, FILEPATH = %1 where ID = 1").arg(q(draussen)));
    // Starts as true, so the test also fails if the step never ran.
    bool nameFrei = true;
    QString text1;
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        // One enabled control is enough to make this true, so both the name field and the box have
        // to be disabled.
        nameFrei = d.cxDBTextEditDokumentname->isEnabled() || d.cxCheckBoxSpeicherortAendern->isEnabled();
        text1 = d.cxCheckBoxSpeicherortAendern->text();
        d.cxDBMemoAnmerkungen->setPlainText(QStringLiteral("neue Notiz"));
    }), 1);
    EXPECT_FALSE(nameFrei);
    EXPECT_EQ(text1, QStringLiteral("Keine Änderung möglich, da es ein verknüpftes Dokument ist"));
    // The note is saved, while name, path and category stay as they were.
    EXPECT_EQ(zeile(), QStringLiteral("Rahmenvertrag 2026|") + draussen + QStringLiteral("|Verträge|2|neue Notiz"));
    EXPECT_TRUE(QFileInfo::exists(draussen));
}

TEST_F(RecordDialog, FailuresAndTheCallersRollbackLeaveRowAndFileAsTheyWere)
{
    const QString unveraendert = QStringLiteral("Rahmenvertrag 2026|") + kVertrag + QStringLiteral("|Verträge|2|unterschrieben zurück");
    // Renamed inside a caller's transaction, then the caller rolls back.
    {
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        // With the caller's transaction passed in, the dialog reports success but does not have
        // the final word; the caller still decides between commit and rollback.
        EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) { tippen(d.cxDBTextEditDokumentname, QStringLiteral("Neu")); }, &t), 1);
        // The file is renamed on disk before the transaction has ended. The rollback therefore has
        // to undo the rename as well as the row, which is checked after the block.
        EXPECT_TRUE(da(QStringLiteral("0/01/0002/1/Neu.pdf")));
        t.rollback();
    }
    EXPECT_EQ(zeile(), unveraendert);
    EXPECT_TRUE(da(kVertrag));
    EXPECT_FALSE(da(QStringLiteral("0/01/0002/1/Neu.pdf")));
    // A target the file cannot go to (its folder is taken by a file): -3, nothing changed.
    datei(QStringLiteral("0/01/0001/1"), "kein Ordner");
    // A plain file occupies the path 0/01/0001/1, so the folder for category 1 cannot be created
    // and the move fails with -3.
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        d.cxCheckBoxSpeicherortAendern->click();
        kategorieWaehlen(d, 1);
    }), -3);
    EXPECT_EQ(zeile(), unveraendert);
    EXPECT_TRUE(da(kVertrag));
    // Held by another user and cancelled at the question: 0.
    editors::setRecordLockFunctions([](db::FbTransaction *, const QString &, int, bool, bool) { return 2; },
                                    [](const QString &, int) { return true; });
    bool geoeffnet = false;
    // The step is handed in just to prove that it does not run: the dialog may not open when the
    // lock question is cancelled.
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &) { geoeffnet = true; }), 0);
    EXPECT_FALSE(geoeffnet);
    // Without the store's edit right: -1.
    gridAktionsDienste().rechtErteilt = [](const QString &r) { return r != QLatin1String("xDokumentenverwaltung_Bearbeiten"); };
    // Called directly, since no window is expected. The lock functions from above are still set,
    // so -1 instead of 0 shows that the right is checked before the lock.
    EXPECT_EQ(DokumentDatensatzBearbeitenAnzeigen(nullptr, dkaKunden, 1), -1);
}

// The file was deleted outside the program: a new name or place is refused before the dialog
// closes, so the note typed with it is not lost; a new note alone is saved.
TEST_F(RecordDialog, AFileGoneFromTheDiskKeepsTheDialogOpenForANewNameOrPlace)
{
    // The row stays and still points to the file, which is what the dialog has to notice.
    QFile::remove(pfad(kVertrag));
    const QString unveraendert = QStringLiteral("Rahmenvertrag 2026|") + kVertrag + QStringLiteral("|Verträge|2|unterschrieben zurück");
    // A new name and a new place are two ways to the same refusal, so both go through the same
    // checks.
    const std::function<void(TFO_DokumentDatensatzNeuBearbeiten01 &)> schritte[] = {
        [](TFO_DokumentDatensatzNeuBearbeiten01 &d) { tippen(d.cxDBTextEditDokumentname, QStringLiteral("Vertrag neu")); },
        [](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
            d.cxCheckBoxSpeicherortAendern->click();
            kategorieWaehlen(d, 1);
        },
    };
    for (const auto &schritt : schritte) {
        dialoge->clear();
        bool notiertGesehen = false;
        EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
            d.cxDBMemoAnmerkungen->setFocus();
            // Ctrl+End moves the cursor behind the existing note, so the keys that follow append
            // to it instead of replacing it.
            QTest::keyClick(d.cxDBMemoAnmerkungen, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(d.cxDBMemoAnmerkungen, QStringLiteral(" - Original liegt im Ordner"));
            schritt(d);
            // The attempt to save happens inside the step, so that the typed note can be checked
            // in the still open dialog before run cancels it.
            d.speichernAction()->trigger();
            notiertGesehen = d.isVisible() && d.cxDBMemoAnmerkungen->toPlainText().endsWith(QStringLiteral("Original liegt im Ordner"));
        }), -2);
        EXPECT_TRUE(offen);
        EXPECT_TRUE(notiertGesehen);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->requests().first().text,
                  QStringLiteral("Die Datei \"%1\" wurde nicht gefunden und kann daher weder umbenannt noch verschoben werden.").arg(pfad(kVertrag)));
        EXPECT_EQ(zeile(), unveraendert);
        EXPECT_FALSE(da(QStringLiteral("0/01/0002/1/Vertrag neu.pdf")));
    }
    // With just the note changed the file is not needed, so saving succeeds although it is gone.
    EXPECT_EQ(run([&](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
        d.cxDBMemoAnmerkungen->setFocus();
        QTest::keyClick(d.cxDBMemoAnmerkungen, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d.cxDBMemoAnmerkungen, QStringLiteral(" - Original fehlt"));
    }), 1);
    // The note ends with the text of this run alone; what was typed in the two refused runs did
    // not reach the row.
    EXPECT_EQ(zeile(), QStringLiteral("Rahmenvertrag 2026|") + kVertrag + QStringLiteral("|Verträge|2|unterschrieben zurück - Original fehlt"));
}

// The firm's own documents link the contract too ("Verknüpfung speichern"): a new name or place
// would leave that entry pointing at nothing, so the dialog says why and stays open.
TEST_F(RecordDialog, AFileAnotherEntryLinksIsNeitherRenamedNorMoved)
{
    sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
    // This link holds the absolute path, while the contact's row holds the relative one. The two
    // have to be recognised as the same file.
    sql(QStringLiteral("insert into BAS_COMPANY_DOCUMENTS (ID, REFERENCEID, REFERENCE, REFERENCELABEL, CATEGORY, CATEGORY_FOLDERNO, "
                       "FILENAME, FILEEXTENSION, FILEPATH, REFERENCED, AUTOATTACH) values (1, 1, '1', 'betriebsintern', '- Standard -', 1, "
                       "'Rahmenvertrag 2026', '.pdf', %1, -1, 0)")
            .arg(q(pfad(kVertrag))));
    const QString unveraendert = QStringLiteral("Rahmenvertrag 2026|") + kVertrag + QStringLiteral("|Verträge|2|unterschrieben zurück");
    const std::function<void(TFO_DokumentDatensatzNeuBearbeiten01 &)> schritte[] = {
        [](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
            d.cxDBTextEditDokumentname->setFocus();
            QTest::keyClick(d.cxDBTextEditDokumentname, Qt::Key_End);
            // Typed at the end of the field, the name becomes "Rahmenvertrag 2026 Kopie", which
            // would call for a rename.
            QTest::keyClicks(d.cxDBTextEditDokumentname, QStringLiteral(" Kopie"));
        },
        [](TFO_DokumentDatensatzNeuBearbeiten01 &d) {
            d.cxCheckBoxSpeicherortAendern->click();
            kategorieWaehlen(d, 1);
        },
    };
    for (const auto &schritt : schritte) {
        dialoge->clear();
        // Saving is left to run here, as nothing has to be read from the open dialog; the message
        // is taken from the recorded requests afterwards.
        EXPECT_EQ(run(schritt), -2);
        EXPECT_TRUE(offen);
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->requests().first().text,
                  QStringLiteral("Die Datei \"%1\" ist mit einem weiteren Eintrag verknüpft und kann daher weder umbenannt noch verschoben "
                                 "werden.").arg(pfad(kVertrag)));
        EXPECT_EQ(zeile(), unveraendert);
        EXPECT_TRUE(da(kVertrag));
    }
}
