/*
 * Covers a form with a greyed picture of itself when it is deactivated and removes the cover on
 * activation. Paint takes one snapshot, blends it with a changing grey value step by step and
 * shows each result in an overlay label. It works only while both the program-wide switch and the
 * object's own active flag are on.
 */
#include "FormFocusFerolt.h"

#include "platform/core/FeroltException.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>

namespace {
// Shared by all instances, unlike fftActive, which belongs to one form.
bool smartFocus = false;

// The overlay label re-activates the window when clicked.
class OverlayLabel : public QLabel
{
public:
    OverlayLabel(QWidget *parent, TFormFocusFerolt *owner) : QLabel(parent), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        event->accept();
        m_owner->ImageViewClick();
    }

private:
    TFormFocusFerolt *m_owner;
};

// qRgb keeps only the low eight bits, so an unclamped sum of 300 would turn into a dark 44 instead
// of 255.
int clampByte(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
} // namespace

void TFormFocusFerolt::setSmartFokusAktiviert(bool on) { smartFocus = on; }
bool TFormFocusFerolt::smartFokusAktiviert() { return smartFocus; }

// A null owner is accepted, and Paint then does nothing; a widget that is not a window raises.
TFormFocusFerolt::TFormFocusFerolt(QWidget *owner)
    : fftParent(owner)
{
    if (owner && !owner->isWindow())
        throw FeroltException(QStringLiteral("Besitzer ist kein Formular."));
}

// The overlay holds a plain pointer to this object for its click, so it must not outlive it.
TFormFocusFerolt::~TFormFocusFerolt() { delete fftPanelAnzeige.data(); }

void TFormFocusFerolt::fftSetActive(bool value)
{
    fftActive = value;
    if (!value)
        detachOverlay();
}

bool TFormFocusFerolt::overlayShown() const { return fftPanelAnzeige && fftPanelAnzeige->isVisible(); }

// deleteLater lets an overlay that is still handling an event finish, while the cleared pointer
// makes it count as gone at once.
void TFormFocusFerolt::detachOverlay()
{
    if (fftPanelAnzeige) {
        fftPanelAnzeige->hide();
        fftPanelAnzeige->deleteLater();
        fftPanelAnzeige = nullptr;
    }
}

// Blends each colour channel with the grey. For channel 200 and grey 100, bmAdd gives 255,
// bmModulate 78, bmSub 100 and bmExclusion 144.
QRgb TFormFocusFerolt::blendPixel(TBlendMode mode, int grey, QRgb form, int &patternCount)
{
    auto each = [&](auto f) {
        return qRgb(clampByte(f(qRed(form))), clampByte(f(qGreen(form))), clampByte(f(qBlue(form))));
    };
    switch (mode) {
    case bmAdd: return each([&](int c) { return c + grey; });
    case bmMax: return each([&](int c) { return qMax(c, grey); });
    case bmMin: return each([&](int c) { return qMin(c, grey); });
    case bmModulate: return each([&](int c) { return c * grey / 255; });
    case bmSub: return each([&](int c) { return c - grey; });
    case bmDifference: return each([&](int c) { return qAbs(c - grey); });
    case bmExclusion: return each([&](int c) { return c + grey - 2 * c * grey / 255; });
    case bmPattern:
        // The count runs on across rows: an even width gives vertical stripes, an odd width a
        // checkerboard.
        patternCount = 1 - patternCount;
        return patternCount ? qRgb(grey, grey, grey) : form;
    }
    return form;
}

void TFormFocusFerolt::Paint(bool activate)
{
    if (!smartFocus || !fftActive)
        return;
    QWidget *form = fftParent;
    if (!form)
        return;
    // A nested call while animating does not paint again.
    fftActive = false;
    // The destructor switches painting on again on every way out, early returns and exceptions
    // included.
    struct Restore
    {
        TFormFocusFerolt *self;
        ~Restore() { self->fftActive = true; }
    } restore{this};

    if (activate) {
        detachOverlay();
        form->update();
        QApplication::processEvents();
        return;
    }
    if (!NaechstesDeaktivierenEinmaligIgnorieren && !overlayShown() && form->isVisible()) {
        form->repaint();
        QApplication::processEvents();
        // Taken before the overlay exists, and each step blends from it, so the grey does not pile
        // up. RGB32 lets the scan lines be read as QRgb.
        const QImage source = form->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int i = 0; i < Steps; ++i) {
            const int grey = GrayValueStart + i * Multiplier;
            QImage image(source.size(), QImage::Format_RGB32);
            fftPatternCount = 0;
            for (int y = 0; y < source.height(); ++y) {
                const QRgb *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
                QRgb *out = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < source.width(); ++x)
                    out[x] = blendPixel(BlendMode, grey, in[x], fftPatternCount);
            }
            if (i == 0) {
                fftPanelAnzeige = new OverlayLabel(form, this);
                fftPanelAnzeige->setGeometry(form->rect());
                fftPanelAnzeige->show();
                fftPanelAnzeige->raise();
            }
            fftPanelAnzeige->setPixmap(QPixmap::fromImage(image));
            m_lastImage = image;
            QApplication::processEvents();
            QThread::msleep(AnimationPause);
        }
    }
    // The skip holds for one deactivation; activation returns earlier and leaves it set.
    NaechstesDeaktivierenEinmaligIgnorieren = false;
}
