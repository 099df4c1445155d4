#pragma once

// The language tool bar of multilingual texts: eight exclusive buttons with flags, German to
// Italian (languages 1 to 8, the slots of the texts), German pressed at the start. Pressing
// another button calls the handler with the button and the language number; the owner then
// rebinds its text fields to that language's columns.

#include <QObject>
#include <functional>
#include <vector>

class QAbstractButton;
class QIcon;
class QActionGroup;
class QBoxLayout;
class QToolBar;
class QToolButton;
class QWidget;

namespace ferolt::ui {

// The row of a multilingual text's caption with the language tool bar beside it, added to the
// input box's layout; the one place of the bar in every label dialog. Returns the tool bar.
QToolBar *BeschriftungMitSprachLeiste(QBoxLayout *Layout, QWidget *Parent, const QString &Beschriftung);

class TSprachauswahlToolBar : public QObject
{
    Q_OBJECT
public:
    static constexpr int AnzahlSprachen = 8;
    using Handler = std::function<void(QAbstractButton *Button, int Sprache)>;

    // The buttons go onto the tool bar; the object lives as long as its owner.
    TSprachauswahlToolBar(QToolBar *ToolBar, Handler SprachHandler, QObject *Owner);

    // Presses the button of a language (1 German to 8 Italian) and calls the handler when it was
    // not pressed; "all languages" (0) or a language outside 1 to 8 changes nothing.
    void SpracheAktivieren(int Sprache);
    int AktiveSprache() const { return m_aktiv; }
    QToolButton *Button(int Sprache) const;
    // The German names of the languages 1 to 8.
    static QString SprachName(int Sprache);
    // The flag of a language (none outside 1 to 8).
    static QIcon SprachFlagge(int Sprache);

private:
    void gedrueckt(int Sprache);

    Handler m_handler;
    std::vector<QToolButton *> m_buttons;
    int m_aktiv = 1;
};

} // namespace ferolt::ui
