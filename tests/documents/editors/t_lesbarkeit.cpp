// Every window people found hard to read, opened at its opening size on the demo company and
// rendered: no label, button, header section, group title or tab title is cut, and every
// button's caption stands out from its body.

#include "DemoCompany.h"
#include "OwnTransactionRead.h"
#include "PreviewReport.h"
#include "TestScreen.h"
#include "FieldPlaces.h"
#include "TextFit.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CipherKeyFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFO_LieferscheinNeuBearbeiten01.h"
#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/10_Zahlungen/uFR_Zahlungseingaenge01.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "platform/ui/PickListWidgets.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/ui/PickListWidgets.h"
#include "documents/processing/DocumentRemarks.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/WindowSize.h"
#include "platform/ui/grid/GridWidgets.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridColumn.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialog01.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"
#include "ui/grids/uFO_OrdnerAuswahlDialog01.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The windows are judged on the screen the program is used on.
const testsupport::TestScreen bildschirm{1280, 1024};

namespace {

// One demo company is built for the whole suite and shared through a static pointer, while each
// test gets its own transaction and its own temporary folder. The editors are opened on that
// transaction, and it is rolled back after the test, so what a test writes through it does not
// reach the next one. The helpers are called from lambdas that return a window, so they report a
// missing tab or button as a failure without ending the test.
class Lesbarkeit : public ::testing::Test
{
protected:
    // Runs once, before the first test. If the company could not be created it returns before
    // anything reads the database, and the assertion in SetUp then fails each test by itself.
    static void SetUpTestSuite()
    {
        firma = new testsupport::DemoCompany;
        if (!firma->created())
            return;
        ferolt::lookups::loadSessionData(*Global());
        // Registered once for the suite, because the tests open editors of these four kinds
        // without registering anything themselves.
        AngebotsBearbeitungRegistrieren();
        RechnungsBearbeitungRegistrieren();
        BestellungsBearbeitungRegistrieren();
        LieferscheinBearbeitungRegistrieren();
    }
    static void TearDownTestSuite()
    {
        // Runs after the last test, when the fixtures and their transactions are gone, so no
        // transaction outlives the connection it was started on.
        delete firma;
        firma = nullptr;
    }
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, which
        // therefore has to cope with trans being null.
        ASSERT_TRUE(firma && firma->created());
        db::TransactionOptions o;
        // Without waiting, a lock held by another transaction shows up as an error at once instead
        // of blocking the test run.
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma->dm->IB_ConnectionMain, o);
        trans->start();
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped at its assertion, and only a transaction that is
        // still active can be rolled back.
        if (trans && trans->isActive())
            trans->rollback();
    }
    // Gives the lowest ID of the table, so each run on the same demo data opens the same document.
    // The table name is set into the SQL text because a name cannot be bound as a parameter;
    // callers pass literals only. The read goes through the test's transaction, the same one the
    // editors work on.
    int erste(const char *tabelle)
    {
        return int(db::Field::toInt64(firstValue(&firma->dm->IB_ConnectionMain, trans.get(), QStringLiteral("select min(ID) from %1").arg(QLatin1String(tabelle))), QString()));
    }
    // Clicks the tab of that caption in the window's first tab bar that has one.
    static void reiterKlicken(QWidget *fenster, const QString &titel)
    {
        // The caption must match exactly. The search covers the tab bars nested in pages too, and
        // ends at the first hit.
        for (QTabBar *bar : fenster->findChildren<QTabBar *>())
            for (int i = 0; i < bar->count(); ++i)
                if (bar->tabText(i) == titel) {
                    // A real mouse click takes the path a user's click takes, signals included;
                    // the rectangle's centre is already in the bar's own coordinates.
                    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
                    return;
                }
        ADD_FAILURE() << "no tab " << titel.toStdString();
    }
    // Clicks the first button with exactly this caption that is visible now. Visibility matters
    // where several pages of a window carry the same caption, such as "Weiter", and it means that
    // the window must be shown before this is called.
    static void knopfKlicken(QWidget *fenster, const QString &text)
    {
        for (QPushButton *b : fenster->findChildren<QPushButton *>())
            if (b->text() == text && b->isVisible()) {
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString();
    }

    // Static because gtest makes a new fixture object for each test, while the company has to last
    // for all of them.
    static testsupport::DemoCompany *firma;
    // Belongs to one test. It refers to the connection of firma, which lives longer.
    std::unique_ptr<db::FbTransaction> trans;
    // Holds the files a test needs: the folder tree for the selection dialogs, or the key file and
    // stored window placements.
    testsupport::TempFolder ordner;
};

// The static member needs this one definition outside the class; null until SetUpTestSuite has
// run.
testsupport::DemoCompany *Lesbarkeit::firma = nullptr;

// Whether a visible label, button, group, tab or header section of the window shows the text.
bool zeigt(QWidget *fenster, const QString &text)
{
    // Searches all descendants, at any depth, but not the window widget itself.
    for (QWidget *w : fenster->findChildren<QWidget *>()) {
        // Asks whether the widget would be seen if the window were shown, so the pages behind the
        // current tab are left out and a row of the table cannot pass on a page that is not open.
        if (!w->isVisibleTo(fenster))
            continue;
        // Labels, buttons and group titles only need to contain the text, so "Adresse" also finds
        // a label reading "Adresse:". Tabs and header sections below must equal it.
        if (auto *l = qobject_cast<QLabel *>(w); l && l->text().contains(text))
            return true;
        if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->text().contains(text))
            return true;
        if (auto *g = qobject_cast<QGroupBox *>(w); g && g->title().contains(text))
            return true;
        if (auto *t = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < t->count(); ++i)
                if (t->tabText(i) == text)
                    return true;
        // The grid's own header is asked through sectionText and skips hidden columns, whose
        // captions nobody sees.
        if (auto *h = qobject_cast<grid::GridHeaderView *>(w))
            for (int i = 0; i < h->count(); ++i)
                if (!h->isSectionHidden(i) && h->sectionText(i) == text)
                    return true;
        // A header view may have no model yet, and its captions come from the model, so that is
        // checked first.
        if (auto *h = qobject_cast<QHeaderView *>(w); h && h->model())
            for (int i = 0; i < h->count(); ++i)
                if (h->model()->headerData(i, h->orientation()).toString() == text)
                    return true;
    }
    // Reached when no visible widget matched; an empty window therefore shows nothing.
    return false;
}

// Works from a table: each row opens one window in the state to be judged and names texts that
// prove this state was reached. The loop at the end checks those texts, then looks for unreadable
// ones, and takes the window down before the next row opens.
TEST_F(Lesbarkeit, EveryNamedWindowShowsItsTextsWholeAndLegibleAtItsOpeningSize)
{
    // What each window needs beside itself while it is shown.
    struct Halter
    {
        // The dunning window is built on a reference to this data module, so the module must
        // outlive it.
        std::unique_ptr<ferolt::dunning::TFO_MahnungNeuDM> mahnung;
        // Serves both selection dialogs, which take their parameters from it by reference.
        std::unique_ptr<TFO_DateiUndOrdnerAuswahlDialogDM> datei;
        // Keeps the report alive for as long as the preview window shows it.
        std::unique_ptr<testsupport::PreviewReport> bericht;
        std::unique_ptr<QWidget> dahinter; // the window the row's window opens over
        // Clean-up of a row that must run after its window is closed but before it is destroyed;
        // empty for rows that need none.
        std::function<void()> danach;
    };
    // One row of the table. The window is handed over as a plain QWidget, so editors, dialogs and
    // list pages go through the same checks.
    struct Fenster
    {
        // Goes into the trace, so a failure says which window it belongs to.
        const char *name;
        std::function<std::unique_ptr<QWidget>(Halter &)> oeffnen;
        QStringList zeigt; // texts the window shows at that moment, so the row judges what it names
    };
    // A small tree with one subfolder and one file, so both selection dialogs have entries to
    // draw.
    const QString baum = ordner.path() + QStringLiteral("/Daten");
    QDir().mkpath(baum + QStringLiteral("/Sicherungen"));
    ordner.write(QStringLiteral("Daten/Kunden_Beispiel.csv"),
                 QByteArray("Kundennummer;Firma;Vorname;Nachname;Straße;PLZ;Ort\n"
                            "K-1;Ölschläger GmbH;Klara;Weber;Hauptstraße 1;10117;Berlin\n"));
    // The lambdas capture by reference and run only when the loop calls them, so a single window
    // of the table is open at a time, and the transaction and folder they use are still there.
    const Fenster fenster[] = {
        {"Angebot",
         [&](Halter &) {
             auto w = std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
             // The first argument is the document's kind and has to fit the table the ID comes
             // from: 0 goes with MOV_OFFERS, 3 with MOV_INVOICES and 7 with MOV_PURCHASE_ORDERS.
             // EXPECT is used because ASSERT leaves with a bare return, which a lambda returning a
             // window cannot compile.
             EXPECT_TRUE(w->VorgangBearbeitenOeffnen(0, erste("MOV_OFFERS")));
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Aktion ausführen:"), QStringLiteral("Ausführen")}},
        {"Rechnung",
         [&](Halter &) {
             auto w = std::make_unique<ferolt::invoices::TFO_RechnungNeuBearbeiten01>(trans.get());
             EXPECT_TRUE(w->VorgangBearbeitenOeffnen(3, erste("MOV_INVOICES")));
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Adresse"), QStringLiteral("Gesamtpreis")}},
        {"Bestellung, Seite Wareneingänge",
         [&](Halter &) {
             auto w = std::make_unique<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01>(trans.get());
             EXPECT_TRUE(w->VorgangBearbeitenOeffnen(7, erste("MOV_PURCHASE_ORDERS")));
             w->show();
             // The page is switched after show(), when the tab bar is laid out and the click has a
             // place to land.
             reiterKlicken(w.get(), QStringLiteral("Wareneingänge"));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Wareneingänge erfassen..."), QStringLiteral("Ausgewählte Warenbuchung(en) löschen")}},
        // A new purchase order (as the order proposals make them) is not stored yet: the page says why it is empty.
        {"Neue Bestellung, Seite Wareneingänge",
         [&](Halter &) {
             auto w = std::make_unique<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01>(trans.get());
             // Opens an unsaved document in place of a stored one, so no ID is passed.
             EXPECT_TRUE(w->VorgangNeuOeffnen());
             w->show();
             reiterKlicken(w.get(), QStringLiteral("Wareneingänge"));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Wareneingänge können erfasst werden, sobald die Bestellung gespeichert und wieder geöffnet ist.")}},
        // The customer's notes pop up when he is taken into a new document.
        {"Anmerkungen zum Kunden",
         [&](Halter &h) {
             QString text;
             // Catches the text that would otherwise go to a notes window. The lambda refers to
             // the local variable text, so it has to be taken out again before this function
             // returns.
             ferolt::processing::DocumentRemarks::textfensterSeam() = [&text](const QString &t) { text = t; };
             auto angebot = std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
             EXPECT_TRUE(angebot->VorgangNeuOeffnen());
             angebot->show();
             auto *rahmen = angebot->findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
             EXPECT_NE(rahmen, nullptr);
             if (rahmen) {
                 // The customer number is typed and confirmed with Return as a user does it, so
                 // that the notes come from the editor's own reaction and not from a direct call.
                 QLineEdit *nummer = rahmen->Partner()->cxTextEditSucheKundennummer;
                 nummer->setFocus();
                 QTest::keyClicks(nummer, QStringLiteral("K-10005"));
                 QTest::keyClick(nummer, Qt::Key_Return);
             }
             // An empty function ends the catching before text goes out of scope; a later call
             // would otherwise write to a dead variable.
             ferolt::processing::DocumentRemarks::textfensterSeam() = {};
             // Checks that the notes belong to the customer typed in, before a window is made from
             // them.
             EXPECT_TRUE(text.contains(QStringLiteral("Anlieferung nur werktags"))) << text.toStdString();
             auto w = ferolt::processing::DocumentRemarks::Hinweisfenster(text, angebot.get());
             // The notes window was made over the quote's window, so the quote stays alive in h.
             // The move comes after the last use of the pointer, since angebot is empty from here
             // on.
             h.dahinter = std::move(angebot);
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Schließen")}},
        {"Mahnungen erstellen, Optionen",
         [&](Halter &h) {
             // Made before the window and kept in h, because the local scope ends while the window
             // is still open.
             h.mahnung = std::make_unique<ferolt::dunning::TFO_MahnungNeuDM>();
             auto w = std::make_unique<ferolt::dunning::TFO_MahnungNeu01>(*h.mahnung);
             w->show();
             // Two clicks lead from the opening page to the options page; each one takes the
             // "Weiter" that is visible at that moment.
             knopfKlicken(w.get(), QStringLiteral("Weiter"));
             knopfKlicken(w.get(), QStringLiteral("Weiter"));
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Mahngebühr:"), QStringLiteral("versch."), QStringLiteral("Zinssatz für Geschäftskunden:")}},
        {"Ordnerauswahl",
         [&](Halter &h) {
             h.datei = std::make_unique<TFO_DateiUndOrdnerAuswahlDialogDM>();
             // The parameters are filled in before the dialog is constructed on the data module.
             // baum is the start folder, so the dialog lists the small tree and not the machine's
             // own folders.
             OeffnenDialogParameterFuerOrdnerauswahl(h.datei->ZuVerwendendenEingabeParameter, QStringLiteral("Öffnen..."),
                                                     QStringLiteral("Verzeichnis auswählen"), daasDatensicherung, baum);
             auto w = std::make_unique<TFO_OrdnerAuswahlDialog01>(*h.datei);
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Ordnerauswahl")}},
        {"Dateiauswahl",
         [&](Halter &h) {
             h.datei = std::make_unique<TFO_DateiUndOrdnerAuswahlDialogDM>();
             // The same data module is filled for choosing files here; the CSV file written above
             // gives the list a row.
             OeffnenDialogParameterFuerDateiauswahl(h.datei->ZuVerwendendenEingabeParameter, QStringLiteral("Dateiauswahl..."),
                                                    QStringLiteral("Bitte wählen"), daasDatenimport, baum);
             auto w = std::make_unique<TFO_DateiUndOrdnerAuswahlDialog01>(*h.datei);
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {QStringLiteral("Änderungsdatum")}},
        {"Druckvorschau",
         [&](Halter &h) {
             // Stored in h first, as showReport is given the report itself and the window outlives
             // this lambda.
             h.bericht = std::make_unique<testsupport::PreviewReport>();
             auto w = std::make_unique<report::PreviewWindow>();
             w->show();
             w->showReport(h.bericht->report);
             return std::unique_ptr<QWidget>(std::move(w));
         },
         {}},
        // A list page in the work area of the main window at its smallest size.
        {"Zahlungseingänge",
         [&](Halter &h) {
             auto w = std::make_unique<QWidget>();
             new QVBoxLayout(w.get());
             // Gives 834 x 688, that is 1024 x 768 less 190 across and 80 down for what surrounds
             // the work area.
             w->resize(1024 - 190, 768 - 80);
             ferolt::payments::ZahlungseingaengeFrameAnzeigen(w.get());
             w->show();
             // The page is released through its own function while the panel it was shown in still
             // exists; the loop calls this before it destroys w.
             h.danach = [] { ferolt::payments::ZahlungseingaengeFrameFreigeben(); };
             return w;
         },
         {QStringLiteral("Zahlungsdatum")}},
    };
    for (const Fenster &f : fenster) {
        SCOPED_TRACE(f.name);
        // Declared before w, so it is destroyed after it. This order also holds when the assertion
        // below leaves the test early.
        Halter h;
        std::unique_ptr<QWidget> w = f.oeffnen(h);
        ASSERT_TRUE(w && w->isVisible());
        // Lets pending layout and paint events run, so the texts are measured at their final
        // places.
        QApplication::processEvents();
        // Comes before the legibility check, which would also be satisfied by a wrong page whose
        // texts happen to fit.
        for (const QString &text : f.zeigt)
            EXPECT_TRUE(zeigt(w.get(), text)) << text.toStdString();
        // Collects the offending texts instead of stopping at the first, so one run reports all of
        // them together with the window's size.
        const QStringList fehler = testsupport::unreadableTexts(w.get());
        EXPECT_TRUE(fehler.isEmpty()) << w->width() << "x" << w->height() << "\n" << fehler.join(QLatin1Char('\n')).toStdString();
        // The order matters: close the window, run the row's clean-up, then destroy the window.
        // The events this leaves behind are handled before the next row opens.
        w->close();
        if (h.danach)
            h.danach();
        w.reset();
        QApplication::processEvents();
    }
}

// The program's window hooks keep where the user left a window: closed and opened again, also
// after a restart (new managers reading the same files), it comes back at that size and place;
// a stored placement the screen cannot hold stays on it.
TEST_F(Lesbarkeit, AWindowComesBackAtTheSizeTheUserLeftAlsoAfterARestartAndStaysOnTheScreen)
{
    // Key file and placements go into the test's folder, and both are set before the hooks are
    // installed, so the first window already finds them. A user's own stored placements are
    // neither read nor overwritten.
    cipherkeys::setKeyFile(ordner.file(QStringLiteral("keys/Ferolt.key")));
    setFormStorageLocation({ordner.path() + QStringLiteral("/FormStorage/"), 3});
    Global()->glFensterRegistrierung->install();
    // Undoes the three settings in its destructor, so they are also undone when an ASSERT returns
    // early. The hooks go first, so no window is handled after the locations have been reset.
    struct Aufraeumen
    {
        ~Aufraeumen()
        {
            Global()->glFensterRegistrierung->uninstall();
            setFormStorageLocation({});
            cipherkeys::setKeyFile(QString());
        }
    } aufraeumen;

    // Takes no holder, unlike the table of the test before; the one data module needed is a local
    // variable of the test.
    struct Fenster
    {
        const char *name;
        std::function<std::unique_ptr<QWidget>()> oeffnen;
    };
    // Lives outside the lambda because the dunning window refers to it. It is declared before the
    // loop's window, so it also outlives that window if an assertion ends the test.
    std::unique_ptr<ferolt::dunning::TFO_MahnungNeuDM> mahnung;
    const Fenster fenster[] = {
        {"Angebot",
         [&] {
             auto w = std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
             EXPECT_TRUE(w->VorgangBearbeitenOeffnen(0, erste("MOV_OFFERS")));
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"Mahnungen erstellen",
         [&] {
             // Each opening makes a new module; schliessen has already dropped the one before,
             // after its window.
             mahnung = std::make_unique<ferolt::dunning::TFO_MahnungNeuDM>();
             auto w = std::make_unique<ferolt::dunning::TFO_MahnungNeu01>(*mahnung);
             w->show();
             return std::unique_ptr<QWidget>(std::move(w));
         }},
    };
    // The usable part of the screen; both the oversized placement and the limits checked at the
    // end are derived from it.
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    // Takes over the window and ends it the way a user does: close first, then destroy, and only
    // then drop the data module the window refers to.
    auto schliessen = [&](std::unique_ptr<QWidget> w) {
        w->close();
        // A window can refuse to close, for instance by asking to save; that would show here and
        // not as a wrong placement later.
        EXPECT_FALSE(w->isVisible());
        w.reset();
        mahnung.reset();
        QApplication::processEvents();
    };
    for (const Fenster &f : fenster) {
        SCOPED_TRACE(f.name);
        std::unique_ptr<QWidget> w = f.oeffnen();
        ASSERT_TRUE(w && w->isVisible());
        // The first opening shows the pages whole.
        const QSize ganz = ferolt::ui::contentsSize(w.get());
        EXPECT_TRUE(w->width() >= ganz.width() && w->height() >= ganz.height()) << w->width() << "x" << w->height();
        // Makes the window 120 narrower and 80 lower, but never smaller than its minimum. A window
        // of 1000 x 700 with a minimum of 900 x 500 becomes 900 x 620.
        const QSize gewollt = (w->size() - QSize(120, 80)).expandedTo(w->minimumSize());
        // A window already at its minimum would keep its size, and coming back at that size would
        // prove nothing, so the test stops here.
        ASSERT_NE(gewollt, w->size());
        w->setGeometry(QRect(QPoint(40, 30), gewollt));
        QApplication::processEvents();
        // The geometry is read back after the events have run and serves as the reference for both
        // reopenings, position included.
        const QRect verlassen = w->geometry();
        EXPECT_EQ(verlassen.size(), gewollt);
        schliessen(std::move(w));

        // First case: the same managers are still running, so they may answer from memory as well
        // as from the files.
        w = f.oeffnen();
        EXPECT_EQ(w->geometry(), verlassen) << "opened again";
        schliessen(std::move(w));

        {
            // Second case: these managers have seen no window yet, so the placement can only come
            // from what was stored.
            TFokusVerwaltung fokus;
            TFormStatusVerwaltung status;
            // Declared after the two managers it is built on, so it is destroyed before them.
            WindowRegistration neuerStart(fokus, status, nullptr);
            neuerStart.install();
            w = f.oeffnen();
            EXPECT_EQ(w->geometry(), verlassen) << "after a restart";
            // Left larger than the screen and partly off it.
            w->setGeometry(-300, -200, frei.width() + 400, frei.height() + 300);
            // With a usable area of 1280 x 1024 the window was set to 1680 x 1324 at (-300, -200),
            // and this is the placement stored on closing.
            schliessen(std::move(w));
            // Puts the program's own registration back before neuerStart goes out of scope. The
            // last opening, the next row and the final clean-up all go through it.
            Global()->glFensterRegistrierung->install();
        }
        w = f.oeffnen();
        // No larger than the screen, its frame's corner on it (before the first show no frame is known).
        EXPECT_TRUE(w->width() <= frei.width() && w->height() <= frei.height()) << w->width() << "x" << w->height();
        // A lower limit as well, so falling back to a small default size does not pass: at 1280
        // the width must be at least 1276.
        EXPECT_GE(w->width(), frei.width() - 4);
        // The corner of the frame is tested and not that of the contents, so that the title bar
        // stays within reach.
        EXPECT_TRUE(frei.contains(w->frameGeometry().topLeft()));
        schliessen(std::move(w));
    }
}

} // namespace

namespace {

// Whether the row of the grid, as drawn on its screen, has any text in its cells: a pixel inside
// a cell (its edges and grid lines left out) that stands out from the cell's background.
bool zeileMitTinte(grid::GridControl *g, int zeile)
{
    // Looks at the painted picture and not at the model, so it also notices text that exists but
    // is not drawn. A row outside the visible part has no cell area in the picture and gives
    // false.
    QAbstractItemView *body = g->body();
    const QImage bild = body->viewport()->grab().toImage();
    for (int s = 0; s < body->model()->columnCount(); ++s) {
        // Takes 3 pixels off each side to leave out grid lines and focus edges, so a cell of 100 x
        // 20 is searched in 94 x 14. Clipping to the picture keeps the pixel reads in range for
        // cells scrolled partly out of view.
        const QRect zelle = body->visualRect(body->model()->index(zeile, s)).adjusted(3, 3, -3, -3).intersected(bild.rect());
        // Drops cells that are empty, hidden or clipped away, before their corner pixel is read.
        if (zelle.width() < 2 || zelle.height() < 2)
            continue;
        // The corner of the reduced cell is taken as its background, so striped or selected rows
        // are each compared with their own colour.
        const QRgb grund = bild.pixel(zelle.topLeft());
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x <= zelle.right(); ++x) {
                const QRgb p = bild.pixel(x, y);
                // Adds up the differences of the three channels. On white, a grey of 225 gives 3 x
                // 30 = 90 and still counts as background; 224 gives 93 and counts as text.
                if (std::abs(qRed(p) - qRed(grund)) + std::abs(qGreen(p) - qGreen(grund)) + std::abs(qBlue(p) - qBlue(grund)) > 90)
                    return true;
            }
    }
    return false;
}

// A stored document shows its own rows, and the VAT column reads as the rates of the head's
// country, in the grid and in its drop-down, not as the slots they are stored by.
// A quote of the firm opened again in its editor window on a 1024x768 screen: only the positions
// scroll sideways; no field of its head stands cut behind a scroll bar.
TEST_F(Lesbarkeit, AQuoteOpenedAgainFitsTheWindowOfASmallScreen)
{
    // Uses a stored quote, so the head's fields are filled when their places are measured.
    auto w = std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
    ASSERT_TRUE(w->VorgangBearbeitenOeffnen(0, erste("MOV_OFFERS")));
    w->show();
    // Leaves 20 pixels across and 40 down of a 1024 x 768 screen.
    w->resize(1004, 728);
    QTest::qWait(100); // the layouts settle, level by level
    // A minimum size above this would keep the window larger, and the checks below would then
    // judge a size that does not fit the small screen.
    ASSERT_EQ(w->size(), QSize(1004, 728));
    // Hidden areas are passed over, and the grid's body is exempt by its class name, since the
    // positions may scroll sideways.
    for (QAbstractScrollArea *a : w->findChildren<QAbstractScrollArea *>())
        if (a->isVisible() && !a->inherits("grid::GridBody"))
            EXPECT_FALSE(a->horizontalScrollBar()->isVisible()) << a->metaObject()->className() << " " << a->objectName().toStdString();
    // Field places are taken relative to the window and judged against its rectangle, so this also
    // finds fields that overlap or are cut without any scroll bar.
    const QStringList fehler = testsupport::overlappingOrCut(testsupport::fieldPlaces(w.get(), w.get()), w->rect());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

// Compares what the positions grid shows with the rows stored in the database, once for an invoice
// and once for a quote, then types into the quote's empty row. A second part does the same on a
// new quote, where no stored row exists.
TEST_F(Lesbarkeit, ThePositionsOfADocumentShowTheirRowsAndTheVatRates)
{
    const QString neueZeile = QStringLiteral("Klicken Sie hier um einen neue Position anzulegen");
    // Ties a document's kind to its head table, its positions table and the column that links the
    // two.
    struct Fall
    {
        int art;
        const char *kopf, *positionen, *kopfID;
    };
    const Fall faelle[] = {{3, "MOV_INVOICES", "MOV_INVOICES_POSITIONS", "INVOICEID"},
                           {0, "MOV_OFFERS", "MOV_OFFERS_POSITIONS", "OFFERID"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.kopf);
        const int id = erste(f.kopf);
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        // The names are filled in by the first arg call and the number by the second. The count
        // runs in the transaction the editor is given, so both see the same rows.
        q.sql() << QStringLiteral("select count(*) from %1 where %2 = %3").arg(QLatin1String(f.positionen), QLatin1String(f.kopfID)).arg(id);
        q.open();
        const int gespeichert = q.fieldByIndex(0).asInteger();
        std::unique_ptr<QWidget> w;
        // The two editors are different classes, so each is opened through its own type and then
        // kept as a plain widget for the common checks.
        if (f.art == 3) {
            auto r = std::make_unique<ferolt::invoices::TFO_RechnungNeuBearbeiten01>(trans.get());
            ASSERT_TRUE(r->VorgangBearbeitenOeffnen(3, id));
            w = std::move(r);
        } else {
            auto a = std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
            ASSERT_TRUE(a->VorgangBearbeitenOeffnen(0, id));
            w = std::move(a);
        }
        w->show();
        QApplication::processEvents();
        // A window can hold several grids, so the positions view is picked by the name of its
        // active view.
        grid::GridView *v = nullptr;
        for (grid::GridControl *g : w->findChildren<grid::GridControl *>())
            if (g->activeView() && g->activeView()->name() == QStringLiteral("cxGridPositionenDBTableViewPositionen"))
                v = g->activeView();
        ASSERT_NE(v, nullptr);
        grid::GridColumn *mwst = v->columnByName(QStringLiteral("VATCODE"));
        // For three stored rows the invoice must show three and the quote four.
        ASSERT_NE(mwst, nullptr);
        // The locked invoice shows its stored rows alone; the quote one empty row to type into.
        EXPECT_EQ(v->rowCount(), gespeichert + (f.art == 3 ? 0 : 1));
        // Only stored rows are compared here; the quote's empty row comes after them.
        for (int r = 0; r < gespeichert; ++r)
            EXPECT_EQ(v->displayText(r, mwst), QStringLiteral("19,00 %")) << r;
        // The row to type into shows what it holds (its number and type), as each stored row has
        // text; the quote invites in its new-item row above the rows, the invoice has none.
        auto *positionen = w->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_NE(positionen, nullptr);
        // Covers the empty row as well. The index equals gespeichert only in the quote, as the
        // invoice's rows end one before it.
        for (int r = 0; r < v->rowCount(); ++r) {
            EXPECT_TRUE(zeileMitTinte(positionen->gridControl(), r)) << r;
            if (r == gespeichert)
                EXPECT_EQ(v->displayText(r, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
        }
        // The invitation row is visible for the quote only, and its text is empty for the invoice.
        EXPECT_EQ(positionen->gridControl()->body()->newItemRow()->isVisible(), f.art == 0);
        EXPECT_EQ(v->newItemRowText, f.art == 0 ? neueZeile : QString());
        if (f.art == 0) {
            // Typed into, it shows what it holds, still without a product.
            grid::GridColumn *menge = v->columnByName(QStringLiteral("AMOUNT"));
            // The row index gespeichert is the one after the last stored row, that is, the row to
            // type into.
            ASSERT_TRUE(positionen->gridControl()->editCell(gespeichert, menge));
            QLineEdit *e = qobject_cast<QLineEdit *>(positionen->gridControl()->cellEditor());
            ASSERT_NE(e, nullptr);
            // The field may already hold a value; selecting all of it makes the 5 replace that
            // value and not extend it.
            e->selectAll();
            QTest::keyClicks(e, QStringLiteral("5"));
            QTest::keyClick(e, Qt::Key_Return);
            QApplication::processEvents();
            // The typed 5 is shown with two decimals, and the row's type is still there although
            // no product was chosen.
            EXPECT_EQ(v->displayText(gespeichert, menge), QStringLiteral("5,00"));
            EXPECT_EQ(v->displayText(gespeichert, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
            EXPECT_TRUE(zeileMitTinte(positionen->gridControl(), gespeichert));
        }
        // Compares the whole list, so a missing rate, an extra one or another order fails, even
        // where no row uses that rate.
        QStringList angeboten;
        for (const grid::ImageComboItem &i : mwst->editor().imageItems)
            angeboten << i.description;
        EXPECT_EQ(angeboten, (QStringList{QStringLiteral("0,00 %"), QStringLiteral("19,00 %"), QStringLiteral("7,00 %")}));
        w->close();
    }
    // A new quote: its first row to type into holds its defaults; a product typed in, the next one does.
    auto a = std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
    // From here on nothing is stored, so every value shown comes from the editor's defaults or
    // from the typing.
    ASSERT_TRUE(a->VorgangNeuOeffnen());
    a->show();
    QApplication::processEvents();
    auto *positionen = a->findChild<ferolt::editors::PositionsGrid *>();
    ASSERT_NE(positionen, nullptr);
    grid::GridView *v = positionen->view();
    // Asserted, since the lines below read row 0 and would otherwise ask for a row that is not
    // there.
    ASSERT_EQ(v->rowCount(), 1);
    EXPECT_EQ(v->newItemRowText, neueZeile);
    EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
    ASSERT_TRUE(positionen->gridControl()->editCell(0, v->columnByName(QStringLiteral("PRODUCTID"))));
    QWidget *editor = positionen->gridControl()->cellEditor();
    ASSERT_NE(editor, nullptr);
    // The cell editor is either a line edit itself or a composite widget holding one, so both
    // forms are tried.
    QLineEdit *e = qobject_cast<QLineEdit *>(editor) ? qobject_cast<QLineEdit *>(editor) : editor->findChild<QLineEdit *>();
    ASSERT_NE(e, nullptr);
    e->setFocus();
    QTest::keyClicks(e, QStringLiteral("P-30001"));
    // Tab leaves the cell and so confirms the product number.
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
    // The accepted product turns row 0 into a real position and a new empty row follows. Asserted
    // because row 1 is read below.
    ASSERT_EQ(v->rowCount(), 2);
    EXPECT_TRUE(zeileMitTinte(positionen->gridControl(), 0));
    EXPECT_EQ(v->displayText(0, v->columnByName(QStringLiteral("AMOUNT"))), QStringLiteral("1,00"));
    EXPECT_TRUE(zeileMitTinte(positionen->gridControl(), 1));
    EXPECT_EQ(v->displayText(1, v->columnByName(QStringLiteral("POSTYPE"))), QStringLiteral("normale Position"));
    // The new row has its own default amount, before anything was typed into it.
    EXPECT_EQ(v->displayText(1, v->columnByName(QStringLiteral("AMOUNT"))), QStringLiteral("1,00"));
    a->close();
}

} // namespace

namespace {

// "Neu..." opens a delivery note as it opens a quote and an invoice: the same contact kind and
// country shown, and the cursor in the same field.
TEST_F(Lesbarkeit, ANewDeliveryNoteOpensWithTheDefaultsOfTheOtherKinds)
{
    // What is noted of one new document, kept as plain texts so it can be compared after the
    // window is gone.
    struct Gesehen
    {
        QString kontaktart, land, fokus;
    };
    // Takes over a window, opens a new document in it, notes the three values and closes it. The
    // window is destroyed on return, so the editors never compete for the focus.
    const auto neu = [&](std::unique_ptr<ferolt::documenteditors::DocumentEditorWindow> w) {
        EXPECT_TRUE(w->VorgangNeuOeffnen());
        w->show();
        QApplication::processEvents();
        Gesehen g;
        auto *rahmen = w->findChild<ferolt::documenteditors::DocumentEditingFrameBase *>();
        EXPECT_NE(rahmen, nullptr);
        if (rahmen) {
            // No button may be checked, in which case the text stays empty.
            if (QAbstractButton *b = rahmen->Partner()->cxDBRadioGroupKontaktart->checkedButton())
                g.kontaktart = b->text();
            g.land = rahmen->Partner()->cxDBImageComboBoxLand->currentText();
        }
        // Noted by object name, because the same field is a different widget in each window.
        if (QWidget *f = QApplication::focusWidget())
            g.fokus = f->objectName();
        w->close();
        return g;
    };
    // The quote's values are the measure for the other two kinds.
    const Gesehen angebot = neu(std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get()));
    // Without this, two empty contact kinds would compare equal and the test would pass without
    // having seen one.
    EXPECT_FALSE(angebot.kontaktart.isEmpty());
    EXPECT_EQ(angebot.land, QStringLiteral("Deutschland"));
    for (int art : {2, 3}) {
        SCOPED_TRACE(art);
        // Kind 2 is the delivery note and 3 the invoice.
        const Gesehen g = art == 2 ? neu(std::make_unique<ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01>(trans.get()))
                                   : neu(std::make_unique<ferolt::invoices::TFO_RechnungNeuBearbeiten01>(trans.get()));
        EXPECT_EQ(g.kontaktart, angebot.kontaktart);
        EXPECT_EQ(g.land, angebot.land);
        EXPECT_EQ(g.fokus, angebot.fokus);
    }
}

} // namespace
