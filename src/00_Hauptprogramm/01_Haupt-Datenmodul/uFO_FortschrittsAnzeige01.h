#pragma once

// The one progress window of the program, shown during long operations.

#include "platform/ui/FormBase.h"

class QAction;
class QLabel;
class QProgressBar;
class TAdvGlassButtonFerolt;

class TFO_FortschrittsAnzeige01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_FortschrittsAnzeige01(QWidget *parent = nullptr);

    QLabel *RzLabelThema;
    QProgressBar *AdvSmoothProgressBarFortschritt;
    QLabel *cxLabelAktuellerVorgang;
    TAdvGlassButtonFerolt *AdvGlassButtonFerolt1;
    QAction *ActionAbbrechen;

    bool animation() const { return m_animation; }
    void setAnimation(bool on) { m_animation = on; }
    // Shows or hides the cancel button; the window grows or shrinks by its height.
    void setCancelVisible(bool visible);
    bool cancelVisible() const { return m_cancelVisible; }

    // Result of the window when cancelled ("abort").
    static constexpr int ResultAbort = 3;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void cancel();

    bool m_animation = false;
    bool m_cancelVisible = true;
};

enum class TFormStyle { fsNormal, fsStayOnTop };

// True when the user asked to cancel since the last start or update of the progress.
extern bool FortschrittAbgebrochen;

void FortschrittsAnzeigeStarten(const QString &thema, const QString &aktuellerVorgang, bool animation, double maximum,
                                bool abbrechenButton);
void FortschrittsAnzeigeAktualisieren(const QString &aktuellerVorgang, bool meldungenVerarbeiten, double position);
void FortschrittsAnzeigeVerbergen();
void FortschrittsAnzeigeEinblenden();
void FortschrittsAnzeigeBeenden();
void FortschrittsAnzeigeFormStyleSetzen(TFormStyle formStyle);
// The progress window for the scope of a run, closed on every way out; nothing when not shown.
class FortschrittsAnzeigeLauf
{
public:
    FortschrittsAnzeigeLauf(bool sichtbar, const QString &thema, const QString &aktuellerVorgang, double maximum = 0)
        : m_an(sichtbar)
    {
        if (m_an)
            FortschrittsAnzeigeStarten(thema, aktuellerVorgang, true, maximum, false);
    }
    ~FortschrittsAnzeigeLauf()
    {
        if (m_an)
            FortschrittsAnzeigeBeenden();
    }
    FortschrittsAnzeigeLauf(const FortschrittsAnzeigeLauf &) = delete;
    FortschrittsAnzeigeLauf &operator=(const FortschrittsAnzeigeLauf &) = delete;
    bool sichtbar() const { return m_an; }

private:
    bool m_an;
};

// The window while a progress is shown; none otherwise.
TFO_FortschrittsAnzeige01 *FortschrittsAnzeigeFenster();
