/*
 * Checks three small pieces of user interface: the glass button, the progress window and the text
 * window with its save, send and print actions. Input arrives as events sent straight to a widget
 * or as triggered actions, and the tests then look at counters, colours, labels and files. Dialogs
 * do not wait for a user: a ScriptedResponder gives the answer that was queued before the action.
 * The progress window and the settings of the text window are shared by the whole process, so the
 * fixtures clear them after each test.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"
#include "TestFiles.h"

#include "platform/ui/DialogSeam.h"
#include "platform/ui/SharedStyles.h"

#include <QAction>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QImage>
#include <algorithm>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {
// Presses and releases a key on a widget, as the keyboard would.
void pressKey(QWidget *w, int key)
{
    // sendEvent delivers at once, so the effects can be checked right after the call. A key the
    // widget ignores travels on to its parent, which is how a key in the edit field reaches the
    // dialog.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}
} // namespace

TEST(GlassButton, EnterOnTheFocusedDefaultButtonClicksItOnce)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *edit = new QLineEdit(&dialog);
    auto *ok = new TAdvGlassButtonFerolt("OK", &dialog);
    auto *other = new TAdvGlassButtonFerolt("Anderes", &dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    layout->addWidget(other);
    ok->setDefault(true);
    int okClicks = 0, otherClicks = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
    dialog.show();

    // Both the button and the dialog could react to this key, the dialog by clicking its default
    // button. The count of exactly 1 rules out that both do.
    pressKey(ok, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    pressKey(ok, Qt::Key_Enter);
    EXPECT_EQ(okClicks, 2);
    // Enter on a button that is not the default does nothing, also not to the default button.
    pressKey(other, Qt::Key_Return);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(okClicks, 2);
    // None of the keys so far may have closed the dialog.
    EXPECT_TRUE(dialog.isVisible());
    // Enter in a field that does not use it presses the window's default button, once.
    pressKey(edit, Qt::Key_Return);
    EXPECT_EQ(okClicks, 3);
    EXPECT_EQ(otherClicks, 0);
}

TEST(GlassButton, FrameMarksTheDefaultButtonInTealAndFocusInGrey)
{
    QWidget window;
    auto *button = new TAdvGlassButtonFerolt("OK", &window);
    auto *other = new TAdvGlassButtonFerolt("X", &window);
    window.show();
    QApplication::setActiveWindow(&window);
    // The focus goes to the other button, so that the first one has neither focus nor default
    // status and must report no frame colour, which is an invalid QColor.
    other->setFocus();
    EXPECT_FALSE(button->focusFrameColor().isValid());
    button->setDefault(true);
    EXPECT_EQ(button->focusFrameColor(), QColor(0x00, 0x80, 0x80));
    // Whether the window becomes active, and the button gets the focus with it, depends on the
    // platform, so the grey frame is checked only if the focus was really given.
    if (other->hasFocus()) {
        EXPECT_EQ(other->focusFrameColor(), QColor(0x80, 0x80, 0x80));
        other->setShowFocusRect(false);
        EXPECT_FALSE(other->focusFrameColor().isValid());
    }
    // The number holds red in its lowest byte, unlike QRgb, so 0x0000FF must come out as red and
    // not as blue.
    button->setDefaultColor(0x0000FF);
    EXPECT_EQ(button->focusFrameColor(), QColor(0xFF, 0, 0));

    // Hovering fills the body with the focused colour.
    button->BackColor = Qt::blue;
    button->setFocusedColor(QColor(Qt::green));
    // Setting the focused colour alone changes nothing; the body takes it on only between the
    // enter and the leave event.
    EXPECT_EQ(button->bodyColor(), QColor(Qt::blue));
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->bodyColor(), QColor(Qt::green));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_EQ(button->bodyColor(), QColor(Qt::blue));
    // It paints without failing in both states.
    EXPECT_FALSE(button->grab().isNull());
}

// The caption of a button stands out from its body however the palette is set: the program's
// own default, a dark button colour inherited from a window, the colour scheme's white body and
// a hovered body; and it fits the button at its natural size.
TEST(GlassButton, TheCaptionIsLegibleOnTheBodyAndFitsTheButton)
{
    struct Fall
    {
        const char *name;
        QColor button, text, window;
        bool hovered;
    };
    // An invalid button colour in the first row means that the palette stays untouched. In the
    // second row black text is inherited on a dark button, so taking over the text colour of the
    // palette unchanged would not be readable.
    const Fall faelle[] = {
        {"program default", QColor(), QColor(), QColor(), false},
        {"dark inherited palette", QColor(0x40, 0x40, 0x40), QColor(Qt::black), QColor(Qt::white), false},
        {"scheme", QColor(Qt::white), QColor(0x30, 0x30, 0x30), QColor(Qt::white), false},
        {"hovered", QColor(Qt::white), QColor(0x30, 0x30, 0x30), QColor(Qt::white), true},
    };
    for (const Fall &f : faelle) {
        QWidget window;
        QPalette pal = window.palette();
        if (f.button.isValid()) {
            pal.setColor(QPalette::Button, f.button);
            pal.setColor(QPalette::ButtonText, f.text);
            pal.setColor(QPalette::Window, f.window);
            window.setPalette(pal);
        }
        auto *b = new TAdvGlassButtonFerolt(QStringLiteral("Schließen"), &window);
        // Uses the natural size, but at least 96x24, so that the sampled areas below are large
        // enough. A caption wider than that must enlarge the button through its size hint.
        b->resize(b->sizeHint().expandedTo(QSize(96, 24)));
        window.resize(200, 60);
        window.show();
        // The enter event is sent before the grab, so the picture shows the hovered body and the
        // caption is measured against that colour.
        if (f.hovered) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QApplication::sendEvent(b, &enter);
        }
        const QImage bild = b->grab().toImage();
        // The grabbed picture is measured in device pixels. At a ratio of 2 a button 96 wide gives
        // 192 columns, so every logical position below is multiplied by the ratio.
        const qreal dpr = bild.devicePixelRatio();
        // The body below the shine, at the left where no text stands; the text is the pixel of
        // the middle that stands out from it most.
        const QColor body = bild.pixelColor(int(6 * dpr), int(b->height() * 0.75 * dpr));
        // 1 is the contrast ratio of two equal colours and so the lowest possible start for the
        // maximum.
        double staerkste = 1;
        // Searches the middle half of the width and the middle 40 percent of the height, away from
        // frame and edges. Smoothed glyph edges are paler than the caption colour, so the
        // strongest pixel counts and not an average.
        for (int y = int(b->height() * 0.3 * dpr); y < int(b->height() * 0.7 * dpr); ++y)
            for (int x = int(b->width() * 0.25 * dpr); x < int(b->width() * 0.75 * dpr); ++x)
                staerkste = std::max(staerkste, ferolt::ui::contrastRatio(bild.pixelColor(x, y), body));
        EXPECT_GE(staerkste, 4.5) << f.name << ": body " << body.name().toStdString();
        // Checks the colour the button reports as well as the painted pixels, so neither can be
        // right while the other is wrong.
        EXPECT_GE(ferolt::ui::contrastRatio(b->captionColor(), body), 4.5) << f.name;
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 8) << f.name;
    }
}

class Progress : public ::testing::Test
{
protected:
    // The progress window belongs to the process and not to the test. Ending it here works even
    // when an ASSERT has left the test early, and the next test starts without a window.
    void TearDown() override { FortschrittsAnzeigeBeenden(); }
};

TEST_F(Progress, UpdateBeforeStartDoesNothing)
{
    // An update without a start must be ignored and must not create the window on the way.
    FortschrittsAnzeigeAktualisieren("x", true, 3);
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
}

TEST_F(Progress, WindowGrowsAndShrinksByTheCancelButton)
{
    FortschrittsAnzeigeStarten("Datensicherung", "Schritt 1", false, 10, true);
    TFO_FortschrittsAnzeige01 *w = FortschrittsAnzeigeFenster();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->width(), 438);
    const int withButton = w->height();
    const int button = w->AdvGlassButtonFerolt1->height();
    EXPECT_EQ(withButton, 121);

    // A second start does not open another window but adapts the one that is there, so w stays
    // valid, as the last line of the test confirms.
    FortschrittsAnzeigeStarten("Datensicherung", "Schritt 1", false, 10, false);
    EXPECT_EQ(w->height(), withButton - button);
    EXPECT_FALSE(w->AdvGlassButtonFerolt1->isVisibleTo(w));
    // The same start again: the height of the button must be taken off only when the button really
    // disappears, or the window would shrink with every call.
    FortschrittsAnzeigeStarten("Datensicherung", "Schritt 1", false, 10, false);
    EXPECT_EQ(w->height(), withButton - button);
    FortschrittsAnzeigeStarten("Datensicherung", "Schritt 1", false, 10, true);
    EXPECT_EQ(w->height(), withButton);
    EXPECT_EQ(FortschrittsAnzeigeFenster(), w);
}

TEST_F(Progress, BarIsAMarqueeWithoutMaximumAndFollowsThePosition)
{
    // A maximum of 0 gives QProgressBar an empty range, which it shows as a moving bar without a
    // position; a percentage would mean nothing then, so the text is off.
    FortschrittsAnzeigeStarten("T", "V", true, 0, false);
    QProgressBar *bar = FortschrittsAnzeigeFenster()->AdvSmoothProgressBarFortschritt;
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_FALSE(bar->isTextVisible());
    FortschrittsAnzeigeStarten("Thema", "Vorgang", false, 200, false);
    EXPECT_EQ(bar->maximum(), 200);
    EXPECT_TRUE(bar->isTextVisible());
    EXPECT_EQ(FortschrittsAnzeigeFenster()->RzLabelThema->text(), "Thema");
    FortschrittsAnzeigeAktualisieren("Weiter", false, 50);
    EXPECT_EQ(bar->value(), 50);
    EXPECT_EQ(FortschrittsAnzeigeFenster()->cxLabelAktuellerVorgang->text(), "Weiter");

    // Hiding keeps the window and its state so that it can be shown again; only ending removes it,
    // after which the accessor returns null.
    FortschrittsAnzeigeVerbergen();
    EXPECT_FALSE(FortschrittsAnzeigeFenster()->isVisible());
    FortschrittsAnzeigeEinblenden();
    EXPECT_TRUE(FortschrittsAnzeigeFenster()->isVisible());
    FortschrittsAnzeigeBeenden();
    EXPECT_EQ(FortschrittsAnzeigeFenster(), nullptr);
}

TEST_F(Progress, CancelIsSeenAfterTheNextUpdateAndForgottenByTheOneAfter)
{
    FortschrittsAnzeigeStarten("T", "V", false, 10, true);
    TFO_FortschrittsAnzeige01 *w = FortschrittsAnzeigeFenster();
    // The click arrives while the operation works; it is delivered when messages are processed.
    QTimer::singleShot(0, w->AdvGlassButtonFerolt1, [w] { w->AdvGlassButtonFerolt1->click(); });
    // The click is only queued so far, because no events have been processed since the timer was
    // set.
    EXPECT_FALSE(FortschrittAbgebrochen);
    FortschrittsAnzeigeAktualisieren("1", true, 1);
    EXPECT_TRUE(FortschrittAbgebrochen);
    EXPECT_EQ(w->result(), TFO_FortschrittsAnzeige01::ResultAbort);
    EXPECT_EQ(FortschrittsAnzeigeFenster(), w);
    // Each update resets the flag before it reports a new click. A running operation therefore has
    // to look at it after every update, or it misses the cancellation.
    FortschrittsAnzeigeAktualisieren("2", true, 2);
    EXPECT_FALSE(FortschrittAbgebrochen);
    EXPECT_EQ(w->ActionAbbrechen->shortcut(), QKeySequence(Qt::Key_F11));
}

class TextWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The text window fetches the company data through this callback, so the tests need no
        // database. These settings are static and apply to windows created later as well.
        TFO_Textanzeige01::setFirmenDatenQuelle([] {
            TextanzeigeFirmenDaten f;
            f.Name = "Muster GmbH";
            f.Strasse = "Hauptstr. 1";
            f.PLZ = "12345";
            f.Ort = "Musterstadt";
            f.EMail = "info@muster.example";
            return f;
        });
        TFO_Textanzeige01::setBenutzerDatenOrdner(temp.path());
        TFO_Textanzeige01::setSupportAdresse("support@example.org");
    }
    void TearDown() override
    {
        // Empty values remove the callbacks and the folder. A mail callback left in place would
        // refer to local variables of a test that has already ended.
        TFO_Textanzeige01::setFirmenDatenQuelle({});
        TFO_Textanzeige01::setEmailVersand({});
        TFO_Textanzeige01::setBenutzerDatenOrdner(QString());
        TFO_Textanzeige01::setSupportAdresse(QString());
    }
    testsupport::TempFolder temp;
};

TEST_F(TextWindow, ErrorProtocolShowsTheToolbarAndTheCompanyLines)
{
    TFO_Textanzeige01 w;
    EXPECT_EQ(w.windowTitle(), "Hinweis");
    w.FuelleMemo("gbak: Fehler");
    w.TextanzeigeInitialisieren(taaFehlerprotokollBackupRestore);
    EXPECT_EQ(w.windowTitle(), "Fehlerprotokoll");
    // The window is never shown, so isVisible would be false in any case. isVisibleTo tells
    // whether the toolbar would appear together with its window.
    EXPECT_TRUE(w.RzToolbarVerarbeitungsAktionen->isVisibleTo(&w));
    const QStringList lines = w.ProtokollFeld->toPlainText().split('\n');
    // Has to be an ASSERT, because at(13) further down would abort the whole program on a shorter
    // list.
    ASSERT_GE(lines.size(), 14);
    EXPECT_EQ(lines.at(0), "gbak: Fehler");
    EXPECT_EQ(lines.at(1), "----------------------------");
    EXPECT_EQ(lines.at(3), "Kundendaten: ");
    EXPECT_EQ(lines.at(5), "Kundenname: Muster GmbH");
    EXPECT_EQ(lines.at(7), "Ort: 12345 Musterstadt");
    // Date and time change with every run, so only the fixed words around them are compared.
    EXPECT_TRUE(lines.at(13).startsWith("Fehler aufgetreten am "));
    EXPECT_TRUE(lines.at(13).contains(" um "));

    TFO_Textanzeige01 notes;
    notes.TextanzeigeInitialisieren(taaVorgangsanmerkungen);
    EXPECT_EQ(notes.windowTitle(), "Anmerkungen");
    EXPECT_FALSE(notes.RzToolbarVerarbeitungsAktionen->isVisibleTo(&notes));
}

TEST_F(TextWindow, SavingWritesTheProtocolIntoTheChosenFolder)
{
    TFO_Textanzeige01 w;
    w.TextanzeigeInitialisieren(taaFehlerprotokollBackupRestore);
    // The responder has to exist, and its answer has to be queued, before the action is triggered,
    // because the dialog is answered within trigger().
    ScriptedResponder responder;
    DialogAnswer chosen;
    chosen.result = ButtonOk;
    chosen.files << temp.path();
    responder.queue(chosen);
    w.Speichern->trigger();
    EXPECT_EQ(responder.last().kind, DialogKind::Folder);
    EXPECT_EQ(responder.last().caption, "Speicherort für Fehlerprotokoll");
    const QString file = temp.path() + "/Fehlerprotokoll.txt";
    // The user picks only the folder; the file name is fixed. The file has to hold the displayed
    // text as UTF-8.
    EXPECT_EQ(QString::fromUtf8(testsupport::readFile(file)), w.ProtokollFeld->toPlainText());
    EXPECT_EQ(w.cxLabelVerarbeitungsHinweis->text(),
              "Das Fehlerprotokoll wurde erfolgreich in " + temp.path() + "/Fehlerprotokoll.txt gespeichert");

    // Cancelled: nothing happens.
    QFile::remove(file);
    w.cxLabelVerarbeitungsHinweis->clear();
    responder.queue(ButtonCancel);
    w.Speichern->trigger();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(w.cxLabelVerarbeitungsHinweis->text().isEmpty());
}

TEST_F(TextWindow, SendingAttachesTheSavedProtocolOnceAndRemovesIt)
{
    QList<TextanzeigeEmail> sent;
    QByteArray attached;
    TFO_Textanzeige01::setEmailVersand([&](const TextanzeigeEmail &m) {
        sent << m;
        // The attachment has to be read inside the callback: the window deletes the file once
        // sending has returned, as the check on the path further down shows.
        attached = testsupport::readFile(m.Anhaenge.value(0));
        return 0;
    });
    TFO_Textanzeige01 w;
    w.FuelleMemo("Protokoll");
    w.TextanzeigeInitialisieren(taaFehlerprotokollBackupRestore);
    w.Senden->trigger();
    ASSERT_EQ(sent.size(), 1);
    const TextanzeigeEmail &m = sent.first();
    EXPECT_EQ(m.An, "support@example.org");
    EXPECT_EQ(m.Von, "info@muster.example");
    EXPECT_EQ(m.Betreff, "FO_Textanzeige01 Datensicherung Warenwirtschaft - Kunde : Muster GmbH");
    EXPECT_TRUE(m.Text.startsWith("Fehlerhaftes Backup bei Kunde \"Muster GmbH\" am "));
    EXPECT_TRUE(m.Text.endsWith(" - FO_Textanzeige01 im Anhang"));
    ASSERT_EQ(m.Anhaenge.size(), 1);
    // The file already held the protocol text when it was handed over, so saving comes before
    // sending.
    EXPECT_TRUE(attached.startsWith("Protokoll"));
    EXPECT_FALSE(QFile::exists(m.Anhaenge.first()));
    // No file at all may remain in the user's folder, under whatever name.
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(w.cxLabelVerarbeitungsHinweis->text(), "Fehlerprotokoll erfolgreich versendet.");

    // Any result but 0 stands for a failed dispatch; the user sees one fixed message and the
    // number is not shown.
    TFO_Textanzeige01::setEmailVersand([](const TextanzeigeEmail &) { return 3; });
    w.Senden->trigger();
    EXPECT_EQ(w.cxLabelVerarbeitungsHinweis->text(), "Fehler beim Versenden des Fehlerprotokolls.");
}

TEST_F(TextWindow, SendingWithoutAUserFolderIsNotFooledByAFileAnotherUserPutInTheSharedFolder)
{
    // Another local user has laid a link of the protocol's name to one of our files.
    const QString shared = temp.file("shared");
    ASSERT_TRUE(QDir().mkpath(shared));
    // This file is the target of the link. Writing the protocol through the link would replace its
    // content, which is why it is compared again after sending.
    const QString eigene = temp.write("eigene.txt", "eigene Daten");
    ASSERT_TRUE(QFile::link(eigene, shared + "/Fehlerprotokoll.txt"));
    // Qt takes the temporary folder from TMPDIR on Unix, so the prepared folder becomes the shared
    // one for the time of the sending. The variable belongs to the process and is put back before
    // the first check, so that a failing check cannot skip it.
    const QByteArray tmpVorher = qgetenv("TMPDIR");
    qputenv("TMPDIR", shared.toLocal8Bit());
    // Takes back the folder from SetUp, so that the window has to find another place for the
    // attachment.
    TFO_Textanzeige01::setBenutzerDatenOrdner(QString());
    QString anhang, ordnerModus;
    QByteArray gesendet;
    TFO_Textanzeige01::setEmailVersand([&](const TextanzeigeEmail &m) {
        anhang = m.Anhaenge.value(0);
        // The mode is recorded while the mail is being sent, because the attachment is gone
        // afterwards.
        ordnerModus = testsupport::modeText(QFileInfo(anhang).absolutePath());
        gesendet = testsupport::readFile(anhang);
        return 0;
    });
    TFO_Textanzeige01 w;
    w.FuelleMemo("gbak: Fehler");
    w.TextanzeigeInitialisieren(taaFehlerprotokollBackupRestore);
    w.Senden->trigger();
    qputenv("TMPDIR", tmpVorher);

    EXPECT_EQ(testsupport::readFile(eigene), "eigene Daten");
    // The attachment keeps its usual name although it lies in another folder, and that folder is
    // open to its owner alone.
    EXPECT_EQ(QFileInfo(anhang).fileName(), "Fehlerprotokoll.txt");
    EXPECT_EQ(ordnerModus, "rwx------");
    EXPECT_EQ(QString::fromUtf8(gesendet), w.ProtokollFeld->toPlainText());
    EXPECT_FALSE(QFileInfo::exists(anhang));
    EXPECT_EQ(w.cxLabelVerarbeitungsHinweis->text(), "Fehlerprotokoll erfolgreich versendet.");
}

TEST_F(TextWindow, PrintingGoesThroughThePrintDialog)
{
    TFO_Textanzeige01 w;
    // The window is not initialised, so it still has its first title "Hinweis", which the print
    // dialog takes over as its caption.
    w.FuelleMemo("Zeile");
    ScriptedResponder responder;
    DialogAnswer pdf;
    pdf.result = ButtonOk;
    // A file in the answer sends the printout to that PDF, so no printer is needed.
    pdf.files << temp.file("druck.pdf");
    responder.queue(pdf);
    w.Drucken->trigger();
    EXPECT_EQ(responder.last().kind, DialogKind::Print);
    EXPECT_EQ(responder.last().caption, "Hinweis");
    // Every PDF begins with this mark, so the check shows that printing wrote a document without
    // depending on its layout.
    EXPECT_TRUE(testsupport::readFile(temp.file("druck.pdf")).startsWith("%PDF"));
}
