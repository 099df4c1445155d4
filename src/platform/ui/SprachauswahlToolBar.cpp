#include "SprachauswahlToolBar.h"

#include <QButtonGroup>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace ferolt::ui {

namespace {

struct Flagge
{
    const char *name;
    bool senkrecht; // stripes side by side
    QRgb farben[3];
};

// Simple stripe flags of the eight languages (United Kingdom, Russia and China in their
// colours only; a picture, not a heraldic drawing).
const Flagge flaggen[TSprachauswahlToolBar::AnzahlSprachen] = {
    {"Deutsch", false, {0x000000, 0xdd0000, 0xffce00}},     {"Englisch", false, {0x012169, 0xffffff, 0xc8102e}},
    {"Französisch", true, {0x0055a4, 0xffffff, 0xef4135}},  {"Russisch", false, {0xffffff, 0x0039a6, 0xd52b1e}},
    {"Türkisch", false, {0xe30a17, 0xffffff, 0xe30a17}},    {"Chinesisch", false, {0xde2910, 0xffde00, 0xde2910}},
    {"Spanisch", false, {0xaa151b, 0xf1bf00, 0xaa151b}},    {"Italienisch", true, {0x009246, 0xffffff, 0xce2b37}},
};

QIcon flaggenBild(const Flagge &f)
{
    QPixmap bild(24, 16);
    QPainter p(&bild);
    for (int i = 0; i < 3; ++i) {
        const QColor farbe = QColor::fromRgb(f.farben[i]);
        if (f.senkrecht)
            p.fillRect(i * 8, 0, 8, 16, farbe);
        else
            p.fillRect(0, i * 16 / 3, 24, (i == 2 ? 16 - 2 * (16 / 3) : 16 / 3), farbe);
    }
    p.setPen(Qt::gray);
    p.drawRect(0, 0, 23, 15);
    return QIcon(bild);
}

} // namespace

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
        connect(b, &QToolButton::clicked, this, [this, sprache] { gedrueckt(sprache); });
    }
    m_buttons.front()->setChecked(true);
}

QString TSprachauswahlToolBar::SprachName(int Sprache)
{
    return Sprache >= 1 && Sprache <= AnzahlSprachen ? QString::fromUtf8(flaggen[Sprache - 1].name) : QString();
}

QToolButton *TSprachauswahlToolBar::Button(int Sprache) const
{
    return Sprache >= 1 && Sprache <= AnzahlSprachen ? m_buttons[size_t(Sprache - 1)] : nullptr;
}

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
        Sprache = 1;
    Button(Sprache)->setChecked(true);
    gedrueckt(Sprache);
}

} // namespace ferolt::ui
