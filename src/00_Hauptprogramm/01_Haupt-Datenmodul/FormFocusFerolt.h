#pragma once

// The dimmed overlay that marks a window as inactive.

#include <QImage>
#include <QLabel>
#include <QPointer>

class QWidget;

enum TBlendMode { bmAdd, bmMax, bmMin, bmModulate, bmPattern, bmSub, bmDifference, bmExclusion };

class TFormFocusFerolt
{
public:
    // Raises "Besitzer ist kein Formular." when the owner is not a window; none is accepted.
    explicit TFormFocusFerolt(QWidget *owner);
    ~TFormFocusFerolt();
    TFormFocusFerolt(const TFormFocusFerolt &) = delete;
    TFormFocusFerolt &operator=(const TFormFocusFerolt &) = delete;

    // Whether the configuration switches the overlay on (smart focus); off until it is set.
    static void setSmartFokusAktiviert(bool on);
    static bool smartFokusAktiviert();

    QWidget *Parent() const { return fftParent; }
    bool Active() const { return fftActive; }
    void fftSetActive(bool value);
    // true: the window is active again (overlay removed); false: build the overlay.
    void Paint(bool activate);
    void ImageViewClick() { Paint(true); }

    // Whether the overlay covers the window now.
    bool overlayShown() const;
    // The overlay picture after the last step (for inspection).
    QImage overlayImage() const { return m_lastImage; }

    TBlendMode BlendMode = bmDifference;
    quint8 GrayValueStart = 50;
    quint8 Steps = 3;
    quint8 Multiplier = 5;
    int AnimationPause = 25;
    bool Update = true;
    bool NaechstesDeaktivierenEinmaligIgnorieren = false;

    // Combines one grey value with a window pixel in the given mode (pattern alternates).
    static QRgb blendPixel(TBlendMode mode, int grey, QRgb form, int &patternCount);

private:
    void detachOverlay();

    QPointer<QWidget> fftParent;
    QPointer<QLabel> fftPanelAnzeige; // a child of the form: gone with it
    bool fftActive = false;
    int fftPatternCount = 0;
    QImage m_lastImage;
};
