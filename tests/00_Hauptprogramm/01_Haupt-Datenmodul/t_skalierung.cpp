/*
 * Checks how windows are scaled to the desktop font and how the topmost window is shown as active.
 * The scaling tests follow the decision from the stored ini value or the user's answer, through
 * the factor set by the main window, to the fonts, sizes and positions of forms and controls.
 * Dialog answers are scripted, and the application font is swapped for the length of a test. The
 * focus tests register and remove windows and check when a dimming overlay appears, and the last
 * test checks its colour arithmetic for single pixels.
 */
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormFocusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DPIAwareness.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "TestFiles.h"

#include "platform/ui/DialogSeam.h"
#include "platform/ui/FormBase.h"

#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QScreen>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {

// Sets the application's font (the user's preferred font) for one test.
class UserFont
{
public:
    // Takes a size in pixels, so the result does not depend on the screen's resolution. The old
    // font is saved before the new one is set.
    explicit UserFont(int pixels) : m_saved(QApplication::font())
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(pixels);
        QApplication::setFont(f);
    }
    // The application font is shared by the whole process, so without this step later tests would
    // start with the wrong size.
    ~UserFont() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

// Ferolt.ini as a map, for the scaling decision.
struct IniStub
{
    // The key is section and name joined by a slash, such as "System Configuration/Scaling". An
    // unknown key gives an empty string, the same as a question not answered yet.
    QMap<QString, QString> values;
    // Both callbacks keep a pointer to this object, so it has to exist whenever the manager reads
    // or writes. They ignore the file name, and so two managers attached to one stub share its
    // values. Writing always reports success.
    void attach(TControlSkalierungsVerwaltung &m)
    {
        m.setIniAccess([this](const QString &, const QString &s, const QString &k) { return values.value(s + "/" + k); },
                       [this](const QString &, const QString &s, const QString &k, const QString &v) {
                           values[s + "/" + k] = v;
                           return true;
                       });
    }
};

// Gives the widget dialog flags without a maximise button, which matters because a window with
// that button counts as scalable at any size. The returned pointer is the caller's own widget, and
// ownership does not change.
QWidget *fixedForm(QWidget &w, const QString &name, QSize size)
{
    w.setObjectName(name);
    w.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    w.resize(size);
    return &w;
}

} // namespace

TEST(Skalierung, ScalingDecisionFollowsTheIniValueAndAsksOnce)
{
    struct Case
    {
        QString stored;
        int userPixels;
        // Zero means that no question is expected, and then no answer is queued.
        int answer;
        bool allowed;
        bool asked;
        QString storedAfter;
    };
    // At 15 pixels a stored "0" or "1" decides without a question, and an empty value leads to
    // one. At 12 pixels scaling stays off even with " 1 " stored, nobody is asked, and the stored
    // text is left as it is, including its spaces or an unusable "x".
    const QList<Case> cases = {
        {"0", 15, 0, false, false, "0"},
        {"1", 15, 0, true, false, "1"},
        {" 1 ", 12, 0, false, false, " 1 "},
        {"", 15, ButtonYes, true, true, "1"},
        {"", 15, ButtonNo, false, true, "0"},
        {"x", 12, 0, false, false, "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString() + " " + std::to_string(c.userPixels));
        UserFont font(c.userPixels);
        TControlSkalierungsVerwaltung manager("/tmp/Ferolt.ini");
        IniStub ini;
        ini.values["System Configuration/Scaling"] = c.stored;
        ini.attach(manager);
        ScriptedResponder responder;
        if (c.answer) {
            responder.queue(c.answer);
        }
        manager.SkalierungsverfuegbarkeitErmitteln();
        EXPECT_EQ(manager.SkalierungErlaubt(), c.allowed);
        EXPECT_EQ(manager.Skalierung().ScalingAllowed(), c.allowed);
        EXPECT_EQ(responder.requests().size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_TRUE(responder.last().text.startsWith("Laut Anzeigeeinstellungen Ihres Systems"));
        }
        EXPECT_EQ(ini.values["System Configuration/Scaling"], c.storedAfter);

        // The next start reads the stored answer and does not ask again.
        TControlSkalierungsVerwaltung next("/tmp/Ferolt.ini");
        // Attaches the same stub, so the second manager sees what the first one stored.
        ini.attach(next);
        // Drops the first manager's question, so the count below belongs to the second one alone.
        responder.clear();
        next.SkalierungsverfuegbarkeitErmitteln();
        EXPECT_EQ(next.SkalierungErlaubt(), c.allowed);
        // Trimming makes " 1 " count as an answer too. The row with "x" is left out of this check,
        // since it holds no valid answer.
        if (c.storedAfter.trimmed() == "0" || c.storedAfter.trimmed() == "1") {
            EXPECT_TRUE(responder.requests().isEmpty());
        }
    }
}

// The program's start decides it: with a desktop font larger than the windows' base font the
// user is asked once, the answer lands in the installation's Ferolt.ini, and with Yes a window
// takes the desktop's font; a later start reads the answer without asking.
TEST(Skalierung, TheStartAsksOnceAndAScalableWindowTakesTheDesktopsFont)
{
    struct Fall
    {
        int pixel;
        int antwort;
        bool gefragt;
        const char *gespeichert;
        bool erlaubt;
    };
    // 20 pixels is above the base font of 12 and leads to the question, once with each answer. At
    // 12 pixels nothing is asked and the ini value stays empty.
    const Fall faelle[] = {{20, ButtonYes, true, "1", true}, {20, ButtonNo, true, "0", false}, {12, 0, false, "", false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(f.pixel) + " " + f.gespeichert);
        UserFont font(f.pixel);
        // A new folder for each case keeps the answer of one case from deciding the next. Both
        // starts of a case share it, because the second has to find the stored answer.
        testsupport::TempFolder programm;
        const QString ini = programm.path() + QStringLiteral("/Ferolt.ini");
        for (int start = 0; start < 2; ++start) {
            SCOPED_TRACE(start);
            // Has to exist before the data module, since the question is already asked while that
            // is being constructed.
            ScriptedResponder antworten(ButtonCancel);
            if (f.antwort)
                antworten.queue(f.antwort);
            TFO_HauptdatenModulDM dm(programm.path());
            ASSERT_EQ(Global()->glPfade->iniDateiName(), ini);
            EXPECT_EQ(antworten.requests().size(), f.gefragt && start == 0 ? 1 : 0);
            if (!antworten.requests().isEmpty())
                EXPECT_TRUE(antworten.last().text.startsWith(QStringLiteral("Laut Anzeigeeinstellungen Ihres Systems")));
            EXPECT_EQ(IniWertLesen(ini, QStringLiteral("System Configuration"), QStringLiteral("Scaling")), QLatin1String(f.gespeichert));
            TControlSkalierungsVerwaltung &s = *Global()->glControlSkalierung;
            EXPECT_EQ(s.SkalierungErlaubt(), f.erlaubt);
            QWidget fenster;
            fixedForm(fenster, QStringLiteral("Fenster"), QSize(400, 300));
            s.SkaliereControl(&fenster);
            // A font sized in points reports -1 as its pixel size, so both units are checked.
            // Points become pixels by dpi / 72: 12 points at 96 dpi are 16 pixels. The limit of
            // 12.5 leaves room for rounding around the base size of 12.
            EXPECT_EQ(fenster.font().pixelSize() > 12 || fenster.font().pointSizeF() * fenster.logicalDpiY() / 72.0 > 12.5, f.erlaubt)
                << fenster.font().toString().toStdString();
        }
    }
}

TEST(Skalierung, MainWindowSetsTheFactorAndStoredSizesAreConvertedBack)
{
    TFormSkalierung scaling;
    scaling.setScalingAllowed(true);
    // Font size and name are not known until a main window has been standardised, and asking
    // earlier throws.
    EXPECT_THROW(scaling.FontSize(), ScalingAssertion);
    EXPECT_THROW(scaling.FontName(), ScalingAssertion);
    QWidget main;
    main.setObjectName("FO_HauptFenster01");
    QFont base("Arial");
    base.setPixelSize(12);
    main.setFont(base);
    main.resize(400, 300);
    // The factor is old size divided by new size, here 12 / 15 = 0.8, with -15 meaning a height of
    // 15 pixels. Sizes are divided by it: 400 / 0.8 = 500 and 300 / 0.8 = 375.
    EXPECT_DOUBLE_EQ(scaling.StandardizeFormFont(&main, "DejaVu Sans", -15), 0.8);
    EXPECT_DOUBLE_EQ(scaling.ScaleFactor(), 0.8);
    EXPECT_EQ(scaling.FontSize(), -15);
    EXPECT_EQ(scaling.FontName(), "DejaVu Sans");
    EXPECT_EQ(main.size(), QSize(500, 375));
    EXPECT_EQ(main.font().family(), "DejaVu Sans");
    EXPECT_EQ(main.font().pixelSize(), 15);
    EXPECT_THROW(scaling.StandardizeFormFont(nullptr, "x", -15), ScalingAssertion);

    // The second half goes the other way, from a larger form font to a smaller one, with a manager
    // that has its own scaling state.
    UserFont font(15);
    TControlSkalierungsVerwaltung manager;
    manager.Skalierung().setScalingAllowed(true);
    QWidget smaller;
    smaller.setObjectName("FO_HauptFenster01");
    QFont big("Arial");
    big.setPixelSize(15);
    smaller.setFont(big);
    smaller.resize(400, 300);
    // Here 15 / 12 gives 1.25, a factor above 1 for a window that shrinks.
    EXPECT_DOUBLE_EQ(manager.Skalierung().StandardizeFormFont(&smaller, "Arial", -12), 1.25);
    // With true the value is divided by the factor, 250 / 1.25 = 200. With false it comes back
    // unchanged.
    EXPECT_EQ(manager.VerrechneWertMitDemSkalierungsfaktor(250, true), 200);
    EXPECT_EQ(manager.VerrechneWertMitDemSkalierungsfaktor(250, false), 250);
}

TEST(Skalierung, ControlsFollowingTheirParentAndForeignFacesAreLeftAlone)
{
    TFormSkalierung scaling;
    scaling.setScalingAllowed(true);
    QWidget form;
    form.setObjectName("FO_Test01");
    QFont base("Arial");
    base.setPixelSize(12);
    form.setFont(base);
    // Three kinds of label: this one has no font of its own and inherits from the form, the second
    // has the form's font set explicitly, and the third has a different face.
    auto *follows = new QLabel("a", &form);
    auto *ownArial = new QLabel("b", &form);
    ownArial->setFont(base);
    auto *ownCourier = new QLabel("c", &form);
    QFont courier("Courier");
    courier.setPixelSize(12);
    ownCourier->setFont(courier);
    scaling.StandardizeFormFont(&form, "DejaVu Sans", -15);
    // The attribute would be set if scaling had assigned a font to the label. It must stay clear,
    // so that the label keeps following its parent.
    EXPECT_FALSE(follows->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(follows->font().family(), "DejaVu Sans");
    // An explicitly set family is not inherited from the parent, so this label changes only if
    // scaling handles it directly.
    EXPECT_EQ(ownArial->font().family(), "DejaVu Sans");
    EXPECT_EQ(ownCourier->font().family(), "Courier");
}

// A form at the work area's lower right corner that grows by scaling is moved in until its last
// pixel is the area's last one, and it is never higher than the area reaches.
TEST(Skalierung, AScaledFormAtTheCornerEndsOnTheWorkAreasEdge)
{
    TFormSkalierung scaling;
    scaling.setScalingAllowed(true);
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget form;
    fixedForm(form, "FO_Ecke01", QSize(400, 300));
    QFont base("Arial");
    base.setPixelSize(12);
    form.setFont(base);
    // QRect::right() is the last pixel inside the area, so the form first ends one pixel before
    // it. Grown to 500 by 375 in place, it would reach 99 pixels too far right and 74 too far
    // down, and it has to be moved by that much.
    form.move(frei.right() - 400, frei.bottom() - 300);
    scaling.StandardizeFormFont(&form, "DejaVu Sans", -15);
    EXPECT_EQ(form.size(), QSize(500, 375));
    EXPECT_EQ(form.geometry().right(), frei.right());
    EXPECT_EQ(form.geometry().bottom(), frei.bottom());
    // The limit is the lower end of the area counted from the screen's top. An area starting at 30
    // with a height of 1000 gives 1030.
    EXPECT_EQ(form.maximumHeight(), frei.y() + frei.height());
}

TEST(Skalierung, TooLargeFormIsNotScaledAndTheHintComesOncePerScreen)
{
    TFormSkalierung scaling;
    scaling.setScalingAllowed(true);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    QWidget big;
    // Fits the screen as it is but not after growing by 15 / 12: with a work area 1000 pixels
    // wide, 990 would become about 1237.
    fixedForm(big, "FO_Gross01", screen - QSize(10, 10));
    big.setWindowTitle("Großes Fenster");
    QFont base("Arial");
    base.setPixelSize(12);
    big.setFont(base);
    QFont user("DejaVu Sans");
    user.setPixelSize(15);
    ScriptedResponder responder(ButtonOk);
    // The check does more than return a result, since it also shows the hint. The second call for
    // the same form returns false again without another message.
    EXPECT_FALSE(scaling.IsFormScalable(&big, user));
    ASSERT_EQ(responder.requests().size(), 1);
    EXPECT_TRUE(responder.last().text.startsWith("Das Formular \"Großes Fenster\" kann nicht skaliert werden"));
    EXPECT_FALSE(scaling.IsFormScalable(&big, user));
    EXPECT_EQ(responder.requests().size(), 1);

    // A window with a maximise button is always scalable.
    QWidget resizable;
    resizable.setObjectName("FO_Gross02");
    resizable.setWindowFlags(Qt::Window | Qt::WindowMaximizeButtonHint);
    resizable.resize(screen);
    EXPECT_TRUE(scaling.IsFormScalable(&resizable, user));
    EXPECT_EQ(responder.requests().size(), 1);

    // Switched off scaling outweighs the maximise button, so the window accepted just above is now
    // refused.
    scaling.setScalingAllowed(false);
    EXPECT_FALSE(scaling.IsFormScalable(&resizable, user));
}

TEST(Skalierung, FrameWithoutWindowGetsTheBaseFontOnly)
{
    UserFont font(15);
    TControlSkalierungsVerwaltung manager;
    manager.Skalierung().setScalingAllowed(true);
    FeroltFrame frame;
    QWidget inner(&frame);
    // The frame has no form around it and no main window has set a size. It therefore gets Arial
    // at 12 pixels, although the application font is 15 pixels high.
    manager.SkaliereControl(&frame);
    manager.SkaliereControl(&inner);
    EXPECT_EQ(frame.font().family(), "Arial");
    EXPECT_EQ(inner.font().family(), "Arial");
    EXPECT_EQ(inner.font().pixelSize(), 12);
    // Scaling the frame did not set a font size, so asking for it still throws.
    EXPECT_THROW(manager.SchriftartGroesse(), ScalingAssertion);
}

TEST(FokusVerwaltung, TheTopmostFormIsDrawnActiveAfterTheOneAboveCloses)
{
    // A static switch that applies beyond this manager, which is why the test turns it off again
    // at the end.
    TFormFocusFerolt::setSmartFokusAktiviert(true);
    TFokusVerwaltung manager;
    manager.FokusZeichnenAktivieren();
    QWidget a, b;
    a.resize(120, 80);
    b.resize(120, 80);
    a.show();
    b.show();
    // The result is not a position: the first form gives 0, the second 1, and registering the
    // second again gives 0 without adding an entry, so the count stays at 2.
    EXPECT_EQ(manager.FormRegistrieren(&a), 0);
    EXPECT_EQ(manager.FormRegistrieren(&b), 1);
    EXPECT_EQ(manager.FormRegistrieren(&b), 0);
    EXPECT_EQ(manager.count(), 2);
    TFormFocusFerolt *focusA = manager.AktuellerFormFokus();
    EXPECT_EQ(focusA->Parent(), &b);
    // The pointer belongs to the entry of b, which is removed next, so it is dropped here and the
    // current entry is fetched anew from then on.
    focusA = nullptr;

    manager.FormDeregistrieren(&b);
    ASSERT_EQ(manager.count(), 1);
    EXPECT_EQ(manager.AktuellerFormFokus()->Parent(), &a);
    EXPECT_FALSE(manager.AktuellerFormFokus()->overlayShown());

    // The application loses the focus: the current form is dimmed; it comes back: undimmed.
    manager.applicationDeactivated();
    EXPECT_TRUE(manager.AktuellerFormFokus()->overlayShown());
    // A red value above zero at this pixel shows that the overlay has a picture and is not plain
    // black.
    EXPECT_EQ(qRed(manager.AktuellerFormFokus()->overlayImage().pixel(1, 1)) > 0, true);
    manager.applicationActivated();
    EXPECT_FALSE(manager.AktuellerFormFokus()->overlayShown());

    // Minimising switches the drawing off until it is switched on again.
    manager.applicationMinimized();
    // Losing the focus dimmed the form a moment ago. After minimising, the same event must have no
    // effect.
    manager.applicationDeactivated();
    EXPECT_FALSE(manager.AktuellerFormFokus()->overlayShown());

    // Removing the last form leaves no current entry, so callers must expect a null pointer.
    manager.FormDeregistrieren(&a);
    EXPECT_EQ(manager.count(), 0);
    EXPECT_EQ(manager.AktuellerFormFokus(), nullptr);
    TFormFocusFerolt::setSmartFokusAktiviert(false);
}

// The grey value 50 is combined with each colour channel separately. Difference gives 255 - 50 =
// 205. Subtraction stops at 0, so 10 - 50 becomes 0, and addition stops at 255, so 250 + 50
// becomes 255.
TEST(FokusOverlay, BlendModesCombineGreyAndWindowPixel)
{
    int pattern = 0;
    const QRgb white = qRgb(255, 255, 255);
    EXPECT_EQ(TFormFocusFerolt::blendPixel(bmDifference, 50, white, pattern), qRgb(205, 205, 205));
    EXPECT_EQ(TFormFocusFerolt::blendPixel(bmSub, 50, qRgb(10, 100, 255), pattern), qRgb(0, 50, 205));
    EXPECT_EQ(TFormFocusFerolt::blendPixel(bmAdd, 50, qRgb(250, 0, 0), pattern), qRgb(255, 50, 50));
    // Pattern mode mixes nothing but alternates: the first call gives the grey and the next, with
    // the same arguments, the window's pixel. The order of calls therefore matters, and the caller
    // passes the same variable along.
    EXPECT_EQ(TFormFocusFerolt::blendPixel(bmPattern, 50, white, pattern), qRgb(50, 50, 50));
    EXPECT_EQ(TFormFocusFerolt::blendPixel(bmPattern, 50, white, pattern), white);
}
