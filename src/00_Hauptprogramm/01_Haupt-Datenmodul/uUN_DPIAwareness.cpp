/*
 * Scales a window or frame by the ratio of the user's font height to its own and gives its fonts
 * the user's face. Font heights travel as negative pixel counts, so two of them make a positive
 * ratio. StandardizeFormFont scales fonts and window size first and exchanges faces afterwards;
 * StandardizeFrameFont does the same without touching a size. Both first record the user's font
 * for the getters, which throw while nothing is recorded. While scaling is not allowed, both leave
 * the widget as it is and return 0.
 */
#include "uUN_DPIAwareness.h"

#include "uUN_Standardmeldungen.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QWidget>
#include <cmath>

int fontHeight(const QFont &font)
{
    // A font sized in points has pixelSize() -1, so its height in pixels has to be resolved
    // through QFontInfo.
    if (font.pixelSize() > 0)
        return -font.pixelSize();
    return -QFontInfo(font).pixelSize();
}

void setFontHeight(QFont &font, int height)
{
    // The sign chooses the unit: -16 sets 16 pixels, 16 sets 16 points, and 0 leaves the font as
    // it is.
    if (height < 0)
        font.setPixelSize(-height);
    else if (height > 0)
        font.setPointSize(height);
}

namespace {
// Faces replaced by the user's face when standardizeFonts gets no form font name. The comparison
// is exact, upper and lower case included.
const QStringList systemFaces = {QStringLiteral("MS Sans Serif"), QStringLiteral("Tahoma"),
                                 QStringLiteral("MS Shell Dlg 2"), QStringLiteral("MS Shell Dlg"),
                                 QStringLiteral("Calibri")};

const QScreen *screenOf(const QWidget *w)
{
    const QScreen *s = w->screen();
    return s ? s : QGuiApplication::primaryScreen();
}

// Falls back to the whole screen when the available geometry is invalid. Without a screen the
// rectangle is null, and scaleForm tests for that with isValid().
QRect workArea(const QWidget *w)
{
    const QScreen *s = screenOf(w);
    if (!s)
        return QRect();
    const QRect available = s->availableGeometry();
    return available.isValid() ? available : s->geometry();
}

// Multiplies before dividing and rounds to the nearest whole number: 800 with heights -16 and -12
// gives 1067. The signs cancel for sizes, while a height stays negative: -13 becomes -17. d must
// not be 0.
int scaled(int v, int m, int d) { return int(std::lround(double(v) * m / d)); }
} // namespace

double TFormSkalierung::GetScaleFactor() const
{
    if (FScaleFactor < 0)
        // Spelled right (the old text read "Skalierungssfaktor ist").
        throw ScalingAssertion(QStringLiteral("Skalierungsfaktor ist noch nicht gesetzt."));
    return FScaleFactor;
}

int TFormSkalierung::GetFontSize() const
{
    // Heights are negative, so the sentinel is the flag, not the sign.
    if (!FFontSizeSet)
        throw ScalingAssertion(QStringLiteral("Schriftgröße ist noch nicht gesetzt."));
    return FFontSize;
}

QString TFormSkalierung::GetFontName() const
{
    if (FFontName.isEmpty())
        throw ScalingAssertion(QStringLiteral("Schriftname ist noch nicht gesetzt."));
    return FFontName;
}

QFont TFormSkalierung::GetUserPreferredFont()
{
    QFont f = QApplication::font();
    // Keep the height in pixels, as all the program's fonts have it.
    f.setPixelSize(-fontHeight(f));
    return f;
}

// Decides once for each pair of form name and screen and keeps the answer in the list, so the
// notice appears only on the first refusal. A null form or forbidden scaling gives false without
// an entry.
bool TFormSkalierung::IsFormScalable(QWidget *form, const QFont &userFont)
{
    if (!FScalingAllowed || !form)
        return false;
    const QString name = form->objectName();
    const QScreen *screen = screenOf(form);
    for (const TSkalierungVerfuegbarkeit &e : FSkalierungVerfuegbarkeitsliste)
        if (e.FormularName.compare(name, Qt::CaseInsensitive) == 0 && e.MonitorHandle == screen)
            return e.Skalierbar;
    FSkalierungVerfuegbarkeitsliste.append({name, screen, true});
    TSkalierungVerfuegbarkeit &entry = FSkalierungVerfuegbarkeitsliste.last();
    // A window that can be maximized counts as scalable whatever its size; its new entry already
    // says true.
    if (form->windowFlags() & Qt::WindowMaximizeButtonHint)
        return true;
    const int userHeight = fontHeight(userFont);
    const int formHeight = fontHeight(form->font());
    if (userHeight != 0 && formHeight != 0) {
        const QSize size = form->size();
        // With heights -16 and -12, a window of 1000 x 800 would become 1333 x 1067. On a work
        // area of 1920 x 1040 the height no longer fits, so the form is refused.
        const QSize after(scaled(size.width(), userHeight, formHeight), scaled(size.height(), userHeight, formHeight));
        const QRect area = workArea(form);
        if (after.width() > area.width() || after.height() > area.height())
            entry.Skalierbar = false;
    }
    if (!entry.Skalierbar)
        MeldungHinweis(QStringLiteral("Das Formular \"%1\" kann nicht skaliert werden, weil die Formulargröße nach dem Skalieren den verfügbaren Platz am Bildschirm überschreiten würden.\r\n\r\nDas Formular wird in der Originalgröße angezeigt.")
                           .arg(form->windowTitle()));
    return entry.Skalierbar;
}

void TFormSkalierung::scaleFonts(QWidget *root, int m, int d)
{
    // The window's font and every font set on a control scale; inherited fonts follow by themselves.
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        if (w != root && !w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        setFontHeight(f, scaled(fontHeight(f), m, d));
        w->setFont(f);
    }
}

// Scales fonts and size by m/d and then moves the window back into the work area. A zero height on
// either side means there is no usable ratio, so nothing changes.
void TFormSkalierung::scaleForm(QWidget *form, int m, int d)
{
    if (m == 0 || d == 0)
        return;
    // Taken before the fonts change, because new fonts can make a layout resize the window and the
    // ratio must apply to the old size.
    const QRect before = form->geometry();
    scaleFonts(form, m, d);
    QRect b(before.topLeft(), QSize(scaled(before.width(), m, d), scaled(before.height(), m, d)));
    // The window keeps its centre.
    b.moveLeft(b.left() - (b.width() - before.width()) / 2);
    b.moveTop(b.top() - (b.height() - before.height()) / 2);
    const QRect w = workArea(form);
    int left = b.left();
    int top = b.top();
    if (w.isValid()) {
        // The edges one past the last pixel, so that a window moved in ends on the area's last
        // pixel (QRect's right and bottom are the last pixel itself).
        const int rechts = w.x() + w.width();
        const int unten = w.y() + w.height();
        if (rechts < b.x() + b.width())
            left = rechts - b.width();
        if (unten < b.y() + b.height())
            top = unten - b.height();
        // The left and top edges are corrected last and therefore win: a window wider than the
        // area starts at its left edge and runs out on the right.
        left = qMax(w.left(), left);
        top = qMax(w.top(), top);
        form->setMaximumHeight(unten);
        form->setGeometry(left, top, b.width(), qMin(b.height(), unten));
    } else {
        form->setGeometry(qMax(0, left), qMax(0, top), b.width(), b.height());
    }
}

void TFormSkalierung::standardizeFonts(QWidget *root, const QString &userName, int userHeight,
                                       const QString &formFontName)
{
    QList<QWidget *> widgets{root};
    widgets += root->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        // A control that follows its parent's font is left alone.
        if (w != root && !w->testAttribute(Qt::WA_SetFont))
            continue;
        QFont f = w->font();
        bool changed = false;
        const QString family = f.family();
        // With a form font name, only fonts of that family change, so a control with a
        // deliberately different face keeps it.
        if (family != userName
            && (formFontName.isEmpty() ? systemFaces.contains(family) : family == formFontName)) {
            f.setFamily(userName);
            changed = true;
        }
        // pointSize() is -1 for a font sized in pixels, so this reaches only fonts still given as
        // 8 points. The family test sees the face exchanged just above.
        const bool eightPoints = f.pointSize() == 8;
        if (eightPoints && f.family() == userName && fontHeight(f) != userHeight) {
            setFontHeight(f, userHeight);
            changed = true;
        }
        if (changed && FForceClearType)
            f.setStyleStrategy(QFont::PreferAntialias);
        if (changed)
            w->setFont(f);
    }
}

// userFontHeight must be negative like the results of fontHeight(); a positive value would turn
// the ratio negative. The result is old height through new height: -12 and -16 give 0.75.
double TFormSkalierung::StandardizeFormFont(QWidget *form, const QString &userFontName, int userFontHeight)
{
    if (!form)
        throw ScalingAssertion(QStringLiteral("Pointer auf Formular ist ungültig"));
    if (!FScalingAllowed) {
        FScaleFactor = 1.0;
        return 0;
    }
    const int old = fontHeight(form->font());
    FFontSize = userFontHeight;
    FFontSizeSet = true;
    FFontName = userFontName;
    scaleForm(form, userFontHeight, old);
    const QFont after = form->font();
    standardizeFonts(form, userFontName, userFontHeight, after.family());
    const int now = fontHeight(form->font());
    const double result = now != 0 ? double(old) / now : 0;
    // Only the main window sets the shared factor, and only while it is still 1.0, so a later call
    // does not replace a factor that differs from 1.0.
    if (form->objectName() == QLatin1String("FO_HauptFenster01") && FScaleFactor == 1.0)
        FScaleFactor = result;
    return result;
}

double TFormSkalierung::StandardizeFrameFont(QWidget *frame, const QString &userFontName, int userFontHeight)
{
    if (!frame)
        throw ScalingAssertion(QStringLiteral("Pointer auf Formular ist ungültig"));
    if (!FScalingAllowed) {
        FScaleFactor = 1.0;
        return 0;
    }
    const int old = fontHeight(frame->font());
    FFontSize = userFontHeight;
    FFontSizeSet = true;
    FFontName = userFontName;
    // scaleFonts divides by the old height without a check of its own, so zero is kept out here.
    if (old != 0 && userFontHeight != 0)
        scaleFonts(frame, userFontHeight, old);
    standardizeFonts(frame, userFontName, userFontHeight, frame->font().family());
    return 0;
}

void TFormSkalierung::StandardizeStyleRepositoryFont(QObject *component, const QString &, int)
{
    if (!component)
        throw ScalingAssertion(QStringLiteral("Pointer auf Komponente ist ungültig"));
    // Shared styles take their fonts from the windows they are used in; nothing to scale here.
}

void TFormSkalierung::StandardizeStyleControllerFont(QObject *, const QString &, int) {}
