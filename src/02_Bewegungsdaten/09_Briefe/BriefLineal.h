#pragma once

// A centimetre ruler beside the letter's body editor: along the line width (the page's text
// width, margins shaded) or down the visible height.

#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace ferolt::letters {

class BriefLineal : public QWidget
{
public:
    static constexpr int Dicke = 18;
    BriefLineal(Qt::Orientation Richtung, QTextEdit *Editor, QWidget *parent = nullptr);
    Qt::Orientation richtung() const { return m_richtung; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Qt::Orientation m_richtung;
    QPointer<QTextEdit> m_editor;
};

// The letter's body editor with a left margin of its own (the vertical ruler replaces it).
class BriefEditor : public QTextEdit
{
public:
    using QTextEdit::QTextEdit;
    void linkenRandSetzen(int Pixel) { setViewportMargins(Pixel, 0, 0, 0); }
    int linkerRand() const { return viewportMargins().left(); }
};

} // namespace ferolt::letters
