// The document picker on a real company database with stored files on disk, driven through its
// window offscreen.
#include "ReportingFixture.h"
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/documentstore/DokumentOeffnen.h"
#include "reporting/documentstore/uFO_DokumentenAuswahlAnzeigen01.h"
#include "reporting/documentstore/uUN_Dokumentenverwaltung.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <zip.h>

namespace {

using Form = TFO_DokumentenAuswahlAnzeigen01;

// Each test starts with one in-house file, one file of contact 11 and a contact 12 that has none.
// The tests pass options and a step to zeigen, which runs the modal picker and leaves its results
// in dateien, archiv and fensterGesehen, so they can be checked after the window is gone.
class DocumentPicker : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        // The store root has to be the temporary folder before ablegen runs: the rows hold paths
        // relative to that root, while the files are written below dokumente.
        dokumentenOrdnerSetzen(dokumente.path());
        // With direct display the window opens without a question first. A test that needs another
        // setting changes it itself, and this line puts it back for the next test.
        einstellung(daaoDirektAnzeigen);
        // The in-house price list is filed under reference 1, the company row. The row is added
        // only if the database does not have it yet, so ID 1 exists once.
        if (zahl(QStringLiteral("select count(*) from BAS_COMPANY where ID = 1")) == 0)
            sql(QStringLiteral("insert into BAS_COMPANY (ID, NAME1) values (1, 'Eigene Firma')"));
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (11, 1, 1, 'K-1', 'Müller Haustechnik GmbH')"));
        sql(QStringLiteral("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1) values (12, 1, 1, 'K-2', 'Ohne Dokumente')"));
        preisliste = ablegen(dkaBetriebsintern, 1, QStringLiteral("- Standard -"), QStringLiteral("Preisliste 2027.pdf"));
        vertrag = ablegen(dkaKunden, 11, QStringLiteral("Verträge"), QStringLiteral("Rahmenvertrag 2026.pdf"));
    }
    void TearDown() override
    {
        // An opener set by a test may hold references to that test's local variables, which are
        // gone by the time TearDown runs, so it is dropped before anything else is taken down.
        setDokumentOeffner({});
        ReportingTest::TearDown();
    }
    void einstellung(TDokumentAuswahlAnzeigeOption o)
    {
        Global()->glKonfiguration->DokumentenVerwaltung()->DokumentAuswahlAnzeigeOption = o;
    }
    // A stored file with its row; returns the file's full path.
    QString ablegen(TDokumentArt art, int referenz, const QString &kategorie, const QString &name)
    {
        // Kind 1 and reference 11 give "0/01/0001/11/Rahmenvertrag 2026.pdf"; the in-house kind 13
        // gives "0/13/0001/1/...". The folder part 0001 is fixed and has to agree with
        // KategorieOrdnernummer = 1 below, whatever category label is passed. The name is filled
        // in last, so a percent sign in it is not taken for a placeholder.
        const QString relativ = QStringLiteral("0/%1/0001/%2/%3").arg(int(art), 2, 10, QLatin1Char('0')).arg(referenz).arg(name);
        const QString pfad = dokumente.path() + QLatin1Char('/') + relativ;
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write("Inhalt von " + name.toUtf8());
        f.close();
        TDokumentdatensatz d;
        d.Initialisieren();
        d.DokumentArt = art;
        d.ReferenzID = referenz;
        d.ReferenzBezeichnung = QString::number(referenz);
        d.Kategorie = kategorie;
        d.KategorieOrdnernummer = 1;
        // The name is split at its last dot: "Rahmenvertrag 2026.pdf" becomes "Rahmenvertrag 2026"
        // and ".pdf". suffix() returns the ending without its dot, which is why the dot is added
        // by hand.
        d.Dateiname = QFileInfo(name).completeBaseName();
        d.Dateiendung = QLatin1Char('.') + QFileInfo(name).suffix();
        d.DateipfadRelativ = relativ;
        // The row is committed in a transaction of its own, so it is there for the picker
        // whichever transaction that reads in.
        db::FbTransaction t(&dm->IB_ConnectionMain);
        t.start();
        EXPECT_GT(DokumentDatensatzSpeichern(&t, d), 0);
        t.commit();
        return pfad;
    }
    // Shows the contact page and the in-house page only. The flag for in-house documents is not
    // set here: the tests rely on the value that Initialisieren gives it, so that call has to stay
    // ahead of the assignments.
    static TDokumentAuswahlOptionen kontaktOptionen(int kontakt)
    {
        TDokumentAuswahlOptionen o;
        o.Initialisieren();
        o.KontaktID = kontakt;
        o.VorgangsDokumenteAnzeigen = false;
        o.ProduktDokumenteAnzeigen = false;
        o.DokumentAuswahlAufrufStelle = daasKontakt;
        return o;
    }
    // Runs the picker; `handeln` works the open window (it must close it).
    int zeigen(const TDokumentAuswahlOptionen &o, const std::function<void(Form &)> &handeln)
    {
        // The picker call below blocks until its window closes, so the work on the window has to
        // be arranged beforehand. The timer fires inside the window's own event loop and looks
        // every 10 ms whether the active modal window is the picker.
        bool gesehen = false;
        QTimer warten;
        warten.setInterval(10);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            if (auto *f = qobject_cast<Form *>(QApplication::activeModalWidget())) {
                // Stopped before the step runs: the step can process events itself, and a further
                // timeout would then start it a second time on the same window.
                warten.stop();
                gesehen = true;
                handeln(*f);
            }
        });
        warten.start();
        // Some tests run the picker several times. Clearing the results first means that whatever
        // is found afterwards comes from this run.
        dateien.clear();
        archiv.clear();
        const int r = DokumentenAuswahlAnzeigen(nullptr, o, &dateien, archiv);
        // Stays false when the picker returned without opening its window. The step did not run in
        // that case, and the checks inside it did not either.
        fensterGesehen = gesehen;
        return r;
    }
    // Ticks the data row with that file name through "+ Auswahl aktivieren": the numpad's "+".
    static void anhaken(Form &f, const QString &dateiname)
    {
        // Works on the page that is shown, so the page with the file has to be brought to the
        // front with SeiteZeigen first.
        grid::GridView *v = f.AktuellerView();
        for (int row = 0; row < v->rowCount(); ++row)
            if (v->rowKind(row) == grid::RowKind::Data &&
                v->value(row, v->columnByFieldName(QStringLiteral("FILENAME"))).toString() == dateiname) {
                // The old selection goes first. The plus key acts on the selection, so rows left
                // over from an earlier call would be ticked along with this one.
                v->clearSelection();
                v->setFocusedRowIndex(row);
                v->selectRow(row);
                // The keypad modifier matters: it makes this the numpad's plus, which is a
                // different key press from the plus of the main keyboard.
                QTest::keyClick(f.seiten()->currentWidget(), Qt::Key_Plus, Qt::KeypadModifier);
                return;
            }
        // Records a failure without leaving the test, so the calling step goes on and still
        // reaches the action that closes the window.
        ADD_FAILURE() << "keine Zeile " << dateiname.toStdString();
    }
    // File names of the shown page in display order. Group headings are rows of the grid as well
    // and are skipped by their kind.
    static QStringList dateinamen(Form &f)
    {
        QStringList namen;
        grid::GridView *v = f.AktuellerView();
        for (int row = 0; row < v->rowCount(); ++row)
            if (v->rowKind(row) == grid::RowKind::Data)
                namen << v->value(row, v->columnByFieldName(QStringLiteral("FILENAME"))).toString();
        return namen;
    }

    // Root of the document store in these tests; fremd stands for a folder elsewhere on the disk.
    testsupport::TempFolder dokumente;
    testsupport::TempFolder fremd;
    QString preisliste, vertrag;
    QStringList dateien;
    QString archiv;
    bool fensterGesehen = false;
};

// The names are sorted so that a comparison does not depend on the order of packing. An archive
// that cannot be opened yields one marker entry, which makes the comparison fail with a readable
// text.
QStringList zipEintraege(const QString &pfad)
{
    int fehler = 0;
    zip_t *za = zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
    if (!za)
        return {QStringLiteral("<kein Archiv>")};
    QStringList namen;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        namen << QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
    zip_close(za);
    namen.sort();
    return namen;
}

} // namespace

// Result 0 means the choice was taken over. The in-house page is in front when the window opens,
// so its list is checked before the contact page is shown.
TEST_F(DocumentPicker, ContactPagesGroupTheFilesAndTheTickedOneComesBack)
{
    const int r = zeigen(kontaktOptionen(11), [&](Form &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Dokumente auswählen"));
        QTabWidget *s = f.seiten();
        EXPECT_TRUE(s->isTabVisible(Form::SeiteBetriebsintern));
        EXPECT_TRUE(s->isTabVisible(Form::SeiteKontakt));
        EXPECT_FALSE(s->isTabVisible(Form::SeiteVorgang));
        EXPECT_FALSE(s->isTabVisible(Form::SeiteProdukte));
        EXPECT_TRUE(s->isTabVisible(Form::SeiteDurchsuchen));
        EXPECT_EQ(dateinamen(f), QStringList{QStringLiteral("Preisliste 2027.pdf")});
        EXPECT_TRUE(f.ActionSpeichern->isEnabled()); // nothing ticked: no further attachment
        f.SeiteZeigen(Form::SeiteKontakt);
        EXPECT_EQ(dateinamen(f), QStringList{QStringLiteral("Rahmenvertrag 2026.pdf")});
        grid::GridView *v = f.AktuellerView();
        // The contact page has one grouping level, so row 0 is the heading of the category and row
        // 1 the first file below it. The group caption is read from row 0 and the path from row 1.
        ASSERT_EQ(v->groupedColumns().size(), 1);
        EXPECT_EQ(v->groupedColumns().first()->fieldName(), QStringLiteral("CATEGORY"));
        EXPECT_EQ(v->groupCaption(0).contains(QStringLiteral("Verträge")), true) << v->groupCaption(0).toStdString();
        // The FILEPATH column holds the folder with a closing slash and leaves the file name out.
        EXPECT_EQ(v->value(1, v->columnByFieldName(QStringLiteral("FILEPATH"))).toString(),
                  QFileInfo(vertrag).absolutePath() + QLatin1Char('/'));
        anhaken(f, QStringLiteral("Rahmenvertrag 2026.pdf"));
        EXPECT_TRUE(f.ActionSpeichern->isEnabled());
        // Dateiliste gives full paths and already reflects the tick while the window is open; the
        // same list is expected from the caller's side after taking over.
        EXPECT_EQ(f.Dateiliste(), QStringList{vertrag});
        f.ActionSpeichern->trigger();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dateien, QStringList{vertrag});
    EXPECT_TRUE(archiv.isEmpty());
}

// An empty choice is a valid answer with result 0, while cancelling gives -2. A caller has to go
// by the result, as the file list is empty in both cases.
TEST_F(DocumentPicker, TakingOverWithNothingTickedGoesOnWithoutAttachments)
{
    const int r = zeigen(kontaktOptionen(11), [&](Form &f) {
        ASSERT_TRUE(f.ActionSpeichern->isEnabled());
        f.ActionSpeichern->trigger();
    });
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(dateien.isEmpty()) << dateien.join('|').toStdString();
    EXPECT_TRUE(archiv.isEmpty());
}

// Ticks on two pages are collected together: the in-house file stays ticked while the contact page
// is shown, and both files end up in the archive.
TEST_F(DocumentPicker, TwoFilesPackedIntoOneArchiveAndAnEmptyNameKeepsTheWindowOpen)
{
    const int r = zeigen(kontaktOptionen(11), [&](Form &f) {
        anhaken(f, QStringLiteral("Preisliste 2027.pdf"));
        f.SeiteZeigen(Form::SeiteKontakt);
        anhaken(f, QStringLiteral("Rahmenvertrag 2026.pdf"));
        f.cxRadioButtonZIPArhivErstellen->setChecked(true);
        // Blanks and characters that do not count for a file name leave nothing over, so this is
        // treated as an empty archive name. The first take-over therefore leaves the window open
        // and the second one, with a real name, closes it.
        f.cxTextEditArchivname->setText(QStringLiteral(" :*? "));
        f.ActionSpeichern->trigger();
        EXPECT_TRUE(f.isVisible()) << "ein leerer Archivname schließt das Fenster nicht";
        f.cxTextEditArchivname->setText(QStringLiteral("Unterlagen"));
        f.ActionSpeichern->trigger();
    });
    ASSERT_EQ(r, 0);
    // With an archive the list holds the archive alone, not the two files packed into it. The
    // ending .zip is added to the name typed in.
    ASSERT_EQ(dateien.size(), 1);
    EXPECT_EQ(dateien.first(), archiv);
    EXPECT_EQ(QFileInfo(archiv).fileName(), QStringLiteral("Unterlagen.zip"));
    EXPECT_EQ(zipEintraege(archiv), (QStringList{QStringLiteral("Preisliste 2027.pdf"), QStringLiteral("Rahmenvertrag 2026.pdf")}));
    // A private folder: only the user may look in.
    EXPECT_EQ(QFileInfo(QFileInfo(archiv).path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFileDevice::Permissions());
    // rmdir removes only an empty folder, so the archive has to go first.
    QFile::remove(archiv);
    QDir().rmdir(QFileInfo(archiv).path());
}

// Goes through the results other than a plain take-over: -1 when the setting or the user's answer
// prevents the window, -3 when there is nothing to show, -2 after cancelling. Closing the window
// in look-only mode gives 0.
TEST_F(DocumentPicker, SettingQuestionEmptySourcesAndLookOnlyMode)
{
    einstellung(daaoNichtAnzeigen);
    // The step is not expected to run. Should the window open after all, reject closes it and the
    // checks fail, instead of the test hanging in a modal window.
    EXPECT_EQ(zeigen(kontaktOptionen(11), [](Form &f) { f.reject(); }), -1);
    EXPECT_FALSE(fensterGesehen);

    einstellung(daaoJedesMalNachfragen);
    TDokumentAuswahlOptionen person = kontaktOptionen(11);
    person.DokumentAuswahlAufrufStelle = daasAnsprechpartner;
    // The answer has to be queued before the call, because the question is asked and answered
    // inside it.
    dialoge->queue(ferolt::ui::ButtonNo);
    EXPECT_EQ(zeigen(person, [](Form &f) { f.reject(); }), -1);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // The wording of the question depends on the place the picker is called from; here that is a
    // contact person.
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("mit diesem Ansprechpartner zusammenhängen")));
    EXPECT_FALSE(fensterGesehen);

    einstellung(daaoDirektAnzeigen);
    TDokumentAuswahlOptionen leer = kontaktOptionen(12);
    // The in-house price list alone would be enough to open the window, so this source is switched
    // off as well. Contact 12 has no files of its own.
    leer.BetriebsinterneDokumenteAnzeigen = false;
    EXPECT_EQ(zeigen(leer, [](Form &f) { f.reject(); }), -3);
    EXPECT_FALSE(fensterGesehen);

    TDokumentAuswahlOptionen ansehen = kontaktOptionen(11);
    // Without a choice to make, the tick column, the page for browsing the disk and the buttons
    // for saving and cancelling are hidden. What remains is the close button.
    ansehen.AuswahlMoeglichkeitVerfuegbar = false;
    EXPECT_EQ(zeigen(ansehen, [](Form &f) {
                  EXPECT_FALSE(f.AktuellerView()->columnByFieldName(QStringLiteral("SELECTED"))->visible());
                  EXPECT_FALSE(f.seiten()->isTabVisible(Form::SeiteDurchsuchen));
                  EXPECT_FALSE(f.ButtonSpeichern->isVisible());
                  EXPECT_FALSE(f.ButtonAbbrechen->isVisible());
                  EXPECT_TRUE(f.ButtonSchliessen->isVisible());
                  f.ButtonSchliessen->click();
              }),
              0);
    EXPECT_TRUE(dateien.isEmpty());

    EXPECT_EQ(zeigen(kontaktOptionen(11), [](Form &f) { f.ActionAbbrechen->trigger(); }), -2);
}

// Files are checked again at the moment of taking over. Three are ticked, one is removed from the
// disk while the window is open, and two come back, with no failure reported for the missing one.
TEST_F(DocumentPicker, DiskFilesComeBackWithStoreFilesAndVanishedOnesAreLeftOut)
{
    const QString brief = fremd.file(QStringLiteral("Anschreiben.txt"));
    QFile b(brief);
    b.open(QIODevice::WriteOnly);
    b.write("Hallo");
    b.close();
    const int r = zeigen(kontaktOptionen(11), [&](Form &f) {
        anhaken(f, QStringLiteral("Preisliste 2027.pdf"));
        f.SeiteZeigen(Form::SeiteKontakt);
        anhaken(f, QStringLiteral("Rahmenvertrag 2026.pdf"));
        f.SeiteZeigen(Form::SeiteDurchsuchen);
        f.DateiImBaumAnhaken(brief);
        EXPECT_EQ(f.Dateiliste().size(), 3);
        QFile::remove(vertrag);
        f.ActionSpeichern->trigger();
    });
    EXPECT_EQ(r, 0);
    // The store file comes first and the file from the disk tree last.
    EXPECT_EQ(dateien, (QStringList{preisliste, QFileInfo(brief).absoluteFilePath()}));
}

TEST_F(DocumentPicker, OpeningAStoredProgramOpensItsFolderAndRunsNothing)
{
    const QString skript = ablegen(dkaKunden, 11, QStringLiteral("Verträge"), QStringLiteral("start.sh"));
    // The script gets the execute bit, so it is a program by its permissions as well as by its
    // ending.
    QFile::setPermissions(skript, QFile::permissions(skript) | QFile::ExeOwner);
    QList<QUrl> geoeffnet;
    // The opener receives the addresses that would otherwise go to the desktop. Returning true
    // reports success, so no message appears.
    setDokumentOeffner([&](const QUrl &url) {
        geoeffnet << url;
        return true;
    });
    zeigen(kontaktOptionen(11), [&](Form &f) {
        f.SeiteZeigen(Form::SeiteKontakt);
        grid::GridView *v = f.AktuellerView();
        // The row is only focused, not ticked: the open action works on the focused row.
        for (int row = 0; row < v->rowCount(); ++row)
            if (v->rowKind(row) == grid::RowKind::Data &&
                v->value(row, v->columnByFieldName(QStringLiteral("FILENAME"))).toString() == QStringLiteral("start.sh"))
                v->setFocusedRowIndex(row);
        f.ActionDokumentOeffnen->trigger();
        f.ActionAbbrechen->trigger();
    });
    ASSERT_EQ(geoeffnet.size(), 1);
    // The address handed on is the folder of the script, not the script itself. An ordinary
    // document such as the PDF below is handed on directly.
    EXPECT_EQ(geoeffnet.first(), QUrl::fromLocalFile(QFileInfo(skript).absolutePath()));

    geoeffnet.clear();
    EXPECT_TRUE(DokumentOeffnen(vertrag));
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.first(), QUrl::fromLocalFile(vertrag));
    geoeffnet.clear();
    EXPECT_FALSE(DateipfadOeffnen(fremd.path() + QStringLiteral("/fehlt/Brief.pdf")));
    EXPECT_TRUE(geoeffnet.isEmpty()) << "a folder that is not there is not handed on";
    // An opener that reports failure makes the function return false and tell the user.
    setDokumentOeffner([](const QUrl &) { return false; });
    EXPECT_FALSE(DokumentOeffnen(vertrag));
    EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("konnte nicht geöffnet werden")));
}

TEST_F(DocumentPicker, TheFilesOfAQuoteStandOnTheDocumentPage)
{
    // The file is filed under the quote's own ID 31 and the kind for quotes, not under contact 11.
    // The options below have to name that quote for its page to appear.
    sql(QStringLiteral("insert into MOV_OFFERS (ID, OFFERNO, CONTACTID) values (31, 'AN-1', 11)"));
    const QString angebot = ablegen(dkaAngebote, 31, QStringLiteral("- Standard -"), QStringLiteral("Skizze.png"));
    TDokumentAuswahlOptionen o = kontaktOptionen(11);
    o.VorgangsDokumenteAnzeigen = true;
    o.VorgangsArt = 0;
    o.VorgangsID = 31;
    const int r = zeigen(o, [&](Form &f) {
        EXPECT_TRUE(f.seiten()->isTabVisible(Form::SeiteVorgang));
        f.SeiteZeigen(Form::SeiteVorgang);
        EXPECT_EQ(dateinamen(f), QStringList{QStringLiteral("Skizze.png")});
        anhaken(f, QStringLiteral("Skizze.png"));
        f.ActionSpeichern->trigger();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(dateien, QStringList{angebot});
}

// A desktop without a program for the type: opening a file or its folder says so in German,
// naming the file and its folder, instead of leaving it to xdg-open's message on stderr. A
// default that is a terminal program without a terminal emulator opens nothing either.
TEST(DokumentOeffnenOhneProgramm, EinHinweisSagtWasFehlt)
{
    testsupport::TempFolder ordner;
    const QString datei = ordner.write(QStringLiteral("Lieferfoto.png"), "x");
    QDir().mkpath(ordner.file(QStringLiteral("bin")));
    QDir().mkpath(ordner.file(QStringLiteral("share/applications")));
    ordner.write(QStringLiteral("share/applications/vim.desktop"),
                 "[Desktop Entry]\nType=Application\nName=Vim\nExec=vim %F\nTerminal=true\n");
    // This program can be found and run, so the terminal cases do not fail for want of the
    // program; what is missing is a terminal emulator to run it in.
    const QString vim = ordner.write(QStringLiteral("bin/vim"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(vim, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The environment belongs to the whole test process, so the old values are kept and put back
    // at the end.
    const QByteArray pfad = qgetenv("PATH");
    const QByteArray daten = qgetenv("XDG_DATA_DIRS");
    const QByteArray datenHome = qgetenv("XDG_DATA_HOME");
    // The search path holds nothing but the test's own folder, so programs installed on the
    // machine are not found through it. The scripts still run, as they name /bin/sh by its full
    // path and use only commands built into the shell.
    qputenv("PATH", QFile::encodeName(ordner.file(QStringLiteral("bin"))));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(ordner.file(QStringLiteral("share"))));
    // This folder is not created, so the user's own settings for default programs stay out of the
    // test.
    qputenv("XDG_DATA_HOME", QFile::encodeName(ordner.file(QStringLiteral("home"))));
    ferolt::ui::ScriptedResponder antworten(ferolt::ui::ButtonOk);
    struct Fall
    {
        const char *name;
        const char *standardProgramm; // what xdg-mime names as the default
        std::function<bool()> oeffnen;
        QString text;
    };
    const QString dateiText = QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das die Datei \"Lieferfoto.png\" "
                                             "öffnen kann.\n\nSie finden die Datei im Ordner \"%1\".")
                                  .arg(QFileInfo(datei).absolutePath());
    const QString ordnerText = QStringLiteral("Auf diesem System ist kein Programm eingerichtet, das den Ordner \"%1\" öffnen kann.")
                                   .arg(QFileInfo(datei).absolutePath());
    const Fall faelle[] = {{"file", "", [&] { return DokumentOeffnen(datei); }, dateiText},
                           {"folder", "", [&] { return DateipfadOeffnen(datei); }, ordnerText},
                           {"terminal program", "vim.desktop", [&] { return DokumentOeffnen(datei); }, dateiText},
                           {"terminal program, folder", "vim.desktop", [&] { return DateipfadOeffnen(datei); }, ordnerText}};
    for (const Fall &f : faelle) {
        const QString xdgMime = ordner.write(QStringLiteral("bin/xdg-mime"),
                                             QStringLiteral("#!/bin/sh\nif [ \"$2\" = filetype ]; then echo image/png; else echo %1; fi\n"
                                                            "exit 0\n").arg(QString::fromUtf8(f.standardProgramm)).toUtf8());
        QFile::setPermissions(xdgMime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Cleared for each case, so the count of one message below refers to this case alone.
        antworten.clear();
        EXPECT_FALSE(f.oeffnen()) << f.name;
        ASSERT_EQ(antworten.requests().size(), 1) << f.name;
        EXPECT_TRUE(antworten.last().text.startsWith(f.text)) << f.name << ": " << antworten.last().text.toStdString();
    }
    qputenv("PATH", pfad);
    qputenv("XDG_DATA_DIRS", daten);
    qputenv("XDG_DATA_HOME", datenHome);
}
