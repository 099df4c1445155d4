#pragma once

// Scaling of windows and frames for users whose font is larger than the program's base font:
// each window is scaled by the ratio of the user's font height to its own and its fonts take the
// user's face. Qt's own high-DPI handling works below this (all sizes are device-independent).

#include "platform/core/FeroltException.h"

#include <QFont>
#include <QList>
#include <QString>

class QScreen;
class QWidget;
class QObject;

// A broken rule of the window design or a call in the wrong order.
class ScalingAssertion : public FeroltException
{
public:
    explicit ScalingAssertion(const QString &message) : FeroltException(message) {}
    QString className() const override { return QStringLiteral("EAssertionFailed"); }
};

struct TSkalierungVerfuegbarkeit
{
    QString FormularName;
    const QScreen *MonitorHandle = nullptr;
    bool Skalierbar = true;
};

// A font's height in the program's form: negative values are character heights in pixels.
int fontHeight(const QFont &font);
void setFontHeight(QFont &font, int height);

class TFormSkalierung
{
public:
    TFormSkalierung() = default;

    bool ForceClearType() const { return FForceClearType; }
    double ScaleFactor() const { return GetScaleFactor(); }
    int FontSize() const { return GetFontSize(); }
    QString FontName() const { return GetFontName(); }
    bool ScalingAllowed() const { return FScalingAllowed; }
    void setScalingAllowed(bool allowed) { FScalingAllowed = allowed; }

    double GetScaleFactor() const;
    int GetFontSize() const;
    QString GetFontName() const;

    // The user's preferred font: the application's general font.
    static QFont GetUserPreferredFont();

    bool IsFormScalable(QWidget *form, const QFont &userFont);
    double StandardizeFormFont(QWidget *form, const QString &userFontName, int userFontHeight);
    double StandardizeFrameFont(QWidget *frame, const QString &userFontName, int userFontHeight);
    void StandardizeStyleRepositoryFont(QObject *component, const QString &userFontName, int userFontHeight);
    void StandardizeStyleControllerFont(QObject *component, const QString &userFontName, int userFontSize);

    const QList<TSkalierungVerfuegbarkeit> &Verfuegbarkeitsliste() const { return FSkalierungVerfuegbarkeitsliste; }

private:
    void scaleForm(QWidget *form, int m, int d);
    static void scaleFonts(QWidget *root, int m, int d);
    void standardizeFonts(QWidget *root, const QString &userName, int userHeight, const QString &formFontName);

    bool FForceClearType = false;
    double FScaleFactor = 1.0;
    int FFontSize = -1;
    bool FFontSizeSet = false;
    QString FFontName;
    bool FScalingAllowed = false;
    QList<TSkalierungVerfuegbarkeit> FSkalierungVerfuegbarkeitsliste;
};
