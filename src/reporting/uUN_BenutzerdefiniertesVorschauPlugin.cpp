/*
 * Adds two zoom actions with self-painted icons to the toolbar that the base preview builds. Each
 * click reads the viewer's calculated zoom and sets a new percentage from it. The class takes
 * effect through the factory registered at the end, which is removed again at shutdown.
 */
#include "uUN_BenutzerdefiniertesVorschauPlugin.h"

#include "platform/report/ReportViewer.h"

#include <QAction>
#include <QPainter>
#include <QToolBar>

namespace {

// A magnifier with a plus or a minus (the search bar's zoom pictures).
QIcon lupe(bool plus)
{
    QPixmap bild(16, 16);
    // A new pixmap has undefined content, so it is cleared to transparent before anything is
    // painted.
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(50, 50, 50), 1.6));
    p.setBrush(QColor(235, 244, 252));
    p.drawEllipse(QRectF(1.5, 1.5, 9.5, 9.5));
    p.setPen(QPen(QColor(50, 50, 50), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(QPen(QColor(20, 90, 170), 1.5));
    p.drawLine(QPointF(3.8, 6.25), QPointF(8.7, 6.25));
    if (plus)
        p.drawLine(QPointF(6.25, 3.8), QPointF(6.25, 8.7));
    return QIcon(bild);
}

} // namespace

TBenutzerdefiniertesVorschauPlugin::TBenutzerdefiniertesVorschauPlugin(QWidget *parent) : report::Preview(parent) {}

void TBenutzerdefiniertesVorschauPlugin::createToolbarItems()
{
    report::Preview::createToolbarItems();
    QToolBar *leiste = toolbar();
    leiste->setUpdatesEnabled(false);
    // Inserting before a null action appends, so a bar with too few actions still gets the button
    // at its end. With 20 actions, plus lands at index 12 and minus at 13, right behind it; with 5
    // they land at 5 and 6. Plus therefore has to be inserted first.
    auto einfuegen = [leiste](QAction *button, int position) {
        const QList<QAction *> vorhanden = leiste->actions();
        leiste->insertAction(position < vorhanden.size() ? vorhanden.at(position) : nullptr, button);
    };
    bdvpZoomPlusButton = new QAction(lupe(true), QStringLiteral("Vergrößern"), leiste);
    bdvpZoomPlusButton->setObjectName(QStringLiteral("bdvpZoomPlusButton"));
    connect(bdvpZoomPlusButton, &QAction::triggered, this, &TBenutzerdefiniertesVorschauPlugin::bdvZoomPlusButtonKlick);
    einfuegen(bdvpZoomPlusButton, ZoomPlusPosition);
    bdvpZoomMinusButton = new QAction(lupe(false), QStringLiteral("Verkleinern"), leiste);
    bdvpZoomMinusButton->setObjectName(QStringLiteral("bdvpZoomMinusButton"));
    connect(bdvpZoomMinusButton, &QAction::triggered, this, &TBenutzerdefiniertesVorschauPlugin::bdvZoomMinusButtonKlick);
    einfuegen(bdvpZoomMinusButton, ZoomMinusPosition);
    leiste->setUpdatesEnabled(true);
}

void TBenutzerdefiniertesVorschauPlugin::bdvZoomPlusButtonKlick()
{
    // The step is added to the zoom in effect, so 85 becomes 95; no limit is applied here.
    viewer()->setZoomPercentage(viewer()->calculatedZoom() + ZoomSchritt);
}

void TBenutzerdefiniertesVorschauPlugin::bdvZoomMinusButtonKlick()
{
    viewer()->setZoomPercentage(viewer()->calculatedZoom() - ZoomSchritt);
}

void BenutzerdefiniertesVorschauPluginRegistrieren()
{
    report::registerPreviewPlugin([](QWidget *parent) { return new TBenutzerdefiniertesVorschauPlugin(parent); });
}

void BenutzerdefiniertesVorschauPluginAbmelden()
{
    report::unregisterPreviewPlugin();
}
