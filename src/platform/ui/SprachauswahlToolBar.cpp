/*
 * Draws small flag pictures in code and puts them on a tool bar as buttons of which one is
 * pressed. A language number is used throughout: language n is entry n - 1 of the table and of
 * m_buttons, and n is the button's id and the handler's argument. A click and a call of
 * SpracheAktivieren() meet in gedrueckt(), which alone changes m_aktiv and calls the handler.
 */
#include "SprachauswahlToolBar.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace ferolt::ui {

namespace {

// What the colours mean depends on art: the stripes in order for Quer and Senkrecht, else the
// field first and then the signs. Halbmond and Sterne draw nothing with the third.
struct Flagge
{
    // Held as UTF-8 and read with fromUtf8(); read as Latin-1 the umlaut in "Türkisch" would
    // break.
    const char *name;
    enum Art { Quer, Senkrecht, Kreuz, Halbmond, Sterne } art;
    QRgb farben[3];
};

// Small pictures of the languages' flags: stripes where the flag has stripes, else its field
// with the sign that tells it apart (the crosses of the United Kingdom, the crescent of
// Turkey, the stars of China). A picture, not a heraldic drawing.
const Flagge flaggen[TSprachauswahlToolBar::AnzahlSprachen] = {
    {"Deutsch", Flagge::Quer, {0x000000, 0xdd0000, 0xffce00}},      {"Englisch", Flagge::Kreuz, {0x012169, 0xffffff, 0xc8102e}},
    {"Französisch", Flagge::Senkrecht, {0x0055a4, 0xffffff, 0xef4135}}, {"Russisch", Flagge::Quer, {0xffffff, 0x0039a6, 0xd52b1e}},
    {"Türkisch", Flagge::Halbmond, {0xe30a17, 0xffffff, 0xe30a17}}, {"Chinesisch", Flagge::Sterne, {0xde2910, 0xffde00, 0xde2910}},
    {"Spanisch", Flagge::Quer, {0xaa151b, 0xf1bf00, 0xaa151b}},      {"Italienisch", Flagge::Senkrecht, {0x009246, 0xffffff, 0xce2b37}},
};

// The crescent and the stars are placed by fixed coordinates within 24 by 16, so a new size means
// placing them anew.
constexpr int Breite = 24, Hoehe = 16;

// Ten corners in steps of 36 degrees, outer and inner by turns; a radius of 2.4 has its inner
// corners at 0.96. The start at -90 degrees puts a point at the top, since y grows downwards. Pen
// and brush are the caller's.
void stern(QPainter &p, QPointF mitte, double radius)
{
    QPolygonF zacken;
    for (int i = 0; i < 10; ++i) {
        const double winkel = -M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 ? radius * 0.4 : radius;
        zacken << mitte + QPointF(r * std::cos(winkel), r * std::sin(winkel));
    }
    p.drawPolygon(zacken);
}

QIcon flaggenBild(const Flagge &f)
{
    // A new pixmap has undefined content, so each branch below has to cover the whole area.
    QPixmap bild(Breite, Hoehe);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor a = QColor::fromRgb(f.farben[0]), b = QColor::fromRgb(f.farben[1]), c = QColor::fromRgb(f.farben[2]);
    switch (f.art) {
    case Flagge::Quer:
        // 16 does not divide by three: the outer stripes get 5 rows and the middle one the
        // remaining 6, so no row stays unpainted.
        p.fillRect(0, 0, Breite, Hoehe / 3, a);
        p.fillRect(0, Hoehe / 3, Breite, Hoehe - 2 * (Hoehe / 3), b);
        p.fillRect(0, Hoehe - Hoehe / 3, Breite, Hoehe / 3, c);
        break;
    case Flagge::Senkrecht:
        for (int i = 0; i < 3; ++i)
            p.fillRect(i * Breite / 3, 0, Breite / 3, Hoehe, i == 0 ? a : i == 1 ? b : c);
        break;
    case Flagge::Kreuz:
        // Blue field, white and red diagonals, the white-edged red cross.
        p.fillRect(bild.rect(), a);
        // Wide white first, narrow red over it: 4 less 1.5 leaves a white edge of 1.25 on either
        // side.
        p.setPen(QPen(b, 4));
        p.drawLine(0, 0, Breite, Hoehe);
        p.drawLine(0, Hoehe, Breite, 0);
        p.setPen(QPen(c, 1.5));
        p.drawLine(0, 0, Breite, Hoehe);
        p.drawLine(0, Hoehe, Breite, 0);
        p.setPen(Qt::NoPen);
        // The upright cross comes after the diagonals to cover their crossing. Both white bars go
        // before the red ones; otherwise the second white bar would cut the first red one.
        p.fillRect(Breite / 2 - 3, 0, 6, Hoehe, b);
        p.fillRect(0, Hoehe / 2 - 3, Breite, 6, b);
        p.fillRect(Breite / 2 - 2, 0, 4, Hoehe, c);
        p.fillRect(0, Hoehe / 2 - 2, Breite, 4, c);
        break;
    case Flagge::Halbmond:
        // Red field, a white crescent opening to the fly and a white star.
        p.fillRect(bild.rect(), a);
        p.setPen(Qt::NoPen);
        p.setBrush(b);
        p.drawEllipse(QPointF(8.5, 8), 5, 5);
        // The smaller circle in the field's colour bites the crescent out of the white one. It
        // reaches to x = 13.8, past the white edge at 13.5, which opens the right side.
        p.setBrush(a);
        p.drawEllipse(QPointF(9.8, 8), 4, 4);
        p.setBrush(b);
        stern(p, QPointF(15.5, 8), 2.4);
        break;
    case Flagge::Sterne:
        // Red field, a large yellow star and four small ones at the hoist's top.
        p.fillRect(bild.rect(), a);
        p.setPen(Qt::NoPen);
        p.setBrush(b);
        stern(p, QPointF(5, 5), 3.2);
        for (const QPointF m : {QPointF(10, 1.8), QPointF(12, 3.8), QPointF(12, 6.6), QPointF(10, 8.6)})
            stern(p, m, 1.1);
        break;
    }
    // A one pixel outline covers one pixel more than the given size, hence the - 1; without
    // antialiasing it stays sharp.
    p.setPen(Qt::gray);
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(0, 0, Breite - 1, Hoehe - 1);
    return QIcon(bild);
}

} // namespace

// The stretch of 1 gives the tool bar all the width the label leaves.
QToolBar *BeschriftungMitSprachLeiste(QBoxLayout *Layout, QWidget *Parent, const QString &Beschriftung)
{
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(Beschriftung, Parent));
    auto *leiste = new QToolBar(Parent);
    zeile->addWidget(leiste, 1);
    Layout->addLayout(zeile);
    return leiste;
}

TSprachauswahlToolBar::TSprachauswahlToolBar(QToolBar *ToolBar, Handler SprachHandler, QObject *Owner)
    : QObject(Owner), m_handler(std::move(SprachHandler))
{
    auto *gruppe = new QButtonGroup(this);
    gruppe->setExclusive(true);
    for (int sprache = 1; sprache <= AnzahlSprachen; ++sprache) {
        auto *b = new QToolButton(ToolBar);
        b->setCheckable(true);
        b->setIcon(flaggenBild(flaggen[sprache - 1]));
        b->setToolTip(SprachName(sprache));
        b->setObjectName(QStringLiteral("Sprache%1").arg(sprache));
        gruppe->addButton(b, sprache);
        ToolBar->addWidget(b);
        m_buttons.push_back(b);
        // clicked, not toggled: setChecked() does not emit it, so pressing German below does not
        // call the handler. m_aktiv already starts at 1 to match.
        connect(b, &QToolButton::clicked, this, [this, sprache] { gedrueckt(sprache); });
    }
    m_buttons.front()->setChecked(true);
}

QString TSprachauswahlToolBar::SprachName(int Sprache)
{
    return Sprache >= 1 && Sprache <= AnzahlSprachen ? QString::fromUtf8(flaggen[Sprache - 1].name) : QString();
}

QIcon TSprachauswahlToolBar::SprachFlagge(int Sprache)
{
    return Sprache >= 1 && Sprache <= AnzahlSprachen ? flaggenBild(flaggen[Sprache - 1]) : QIcon();
}

QToolButton *TSprachauswahlToolBar::Button(int Sprache) const
{
    return Sprache >= 1 && Sprache <= AnzahlSprachen ? m_buttons[size_t(Sprache - 1)] : nullptr;
}

// A click on the pressed button of an exclusive group still arrives here and ends at the
// comparison. m_aktiv is set before the handler runs, so the handler can already ask for the new
// language.
void TSprachauswahlToolBar::gedrueckt(int Sprache)
{
    if (Sprache == m_aktiv)
        return;
    m_aktiv = Sprache;
    if (m_handler)
        m_handler(Button(Sprache), Sprache);
}

void TSprachauswahlToolBar::SpracheAktivieren(int Sprache)
{
    if (Sprache < 1 || Sprache > AnzahlSprachen)
        return;
    // setChecked() releases the other button through the group but emits no click, so gedrueckt()
    // has to be called here.
    Button(Sprache)->setChecked(true);
    gedrueckt(Sprache);
}

} // namespace ferolt::ui
