/*
 * Shows a modal window with a preview frame for a list of documents and a close button. The
 * constructor builds only the empty window; the first show event picks the document to start on
 * and creates the frame inside the content panel. The frame is a single program-wide instance, so
 * the window removes a foreign one before making its own and frees only the one sitting in its
 * panel. Closing, finishing and destruction all lead to that same release.
 */
#include "uFO_VorgangsVorschauAnzeigen01.h"

#include "uFR_VorgangsVorschauAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ferolt::reporting {

// The list is kept by reference, so it must outlive the window.
TFO_VorgangsVorschauAnzeigen01::TFO_VorgangsVorschauAnzeigen01(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, TVorschauVorgangsListe &Liste,
                                                               bool GemischteVorgaenge, QWidget *Parent, db::FbTransaction *Transaktion)
    : FeroltForm(Parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_art(VorgangsArt), m_id(VorgangsID), m_liste(Liste), m_gemischt(GemischteVorgaenge), m_transaktion(Transaktion)
{
    setObjectName(QStringLiteral("FO_VorgangsVorschauAnzeigen01"));
    setWindowTitle(QStringLiteral("Vorgangsvorschau"));
    setProperty("HelpContext", 100);
    setMinimumSize(1024, 740);
    resize(1024, 740);
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 4);
    m_inhalt = new QWidget(this);
    m_inhalt->setObjectName(QStringLiteral("Inhalt"));
    haupt->addWidget(m_inhalt, 1);
    auto *unten = new QWidget(this);
    unten->setObjectName(QStringLiteral("RzPanelUnten"));
    auto *ul = new QHBoxLayout(unten);
    ul->setContentsMargins(0, 4, 0, 0);
    ul->addStretch(1);
    auto *schliessen = new QAction(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("ActionSchliessen"));
    schliessen->setShortcut(Qt::Key_F12);
    // The action must belong to the window for F12 to work; the button triggers the same action,
    // so both ways end in done(1).
    addAction(schliessen);
    m_schliessen = new TAdvGlassButtonFerolt(schliessen->text(), unten);
    m_schliessen->setObjectName(QStringLiteral("AdvGlassButtonFeroltSchliessen"));
    ul->addWidget(m_schliessen);
    haupt->addWidget(unten);
    connect(m_schliessen, &QPushButton::clicked, schliessen, &QAction::trigger);
    connect(schliessen, &QAction::triggered, this, [this] { done(1); });
}

// Runs while the content panel still exists, since child widgets are destroyed only after this
// body.
TFO_VorgangsVorschauAnzeigen01::~TFO_VorgangsVorschauAnzeigen01() { frameFreigeben(); }

void TFO_VorgangsVorschauAnzeigen01::showEvent(QShowEvent *e)
{
    FeroltForm::showEvent(e);
    // Show events come again, for example after minimising. The flag is set before any work, so
    // the frame is made at most once per window.
    if (m_frameGemacht)
        return;
    m_frameGemacht = true;
    // A preview frame another window left goes first.
    if (VorgangsVorschauFrame())
        VorgangsVorschauFrameFreigeben();
    // With an empty list the window stays without a frame and only offers its close button.
    if (m_liste.isEmpty())
        return;
    // The entry asked for when the list holds it, else the first (not always the first: the
    // caller names the document the user stood on).
    std::int32_t id = m_liste.first().ID;
    TVorgangsArt art = m_liste.first().Art;
    // Kind and ID must both match: with ID 7 under two kinds, asking for the second kind must not
    // open the first entry.
    for (const TVorschauVorgaenge &v : std::as_const(m_liste))
        if (v.ID == m_id && v.Art == m_art) {
            id = v.ID;
            art = v.Art;
        }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The document's own kind: a mixed list's caption follows the mixed flag.
    VorgangsVorschauFrameErzeugen(m_transaktion, m_inhalt, art, id, m_liste, m_gemischt, false, false);
    QApplication::restoreOverrideCursor();
}

void TFO_VorgangsVorschauAnzeigen01::closeEvent(QCloseEvent *e)
{
    // The base class may refuse the close; the frame is then still needed and stays.
    FeroltForm::closeEvent(e);
    if (e->isAccepted())
        frameFreigeben();
}

void TFO_VorgangsVorschauAnzeigen01::done(int r)
{
    // The frame and both print modules go with the window, however it closes.
    frameFreigeben();
    FeroltForm::done(r);
}

void TFO_VorgangsVorschauAnzeigen01::frameFreigeben()
{
    // The parent check makes repeated calls harmless: once the frame is gone, or another window's
    // frame has taken its place, nothing is freed.
    if (TFR_VorgangsVorschauAnzeigen01 *f = VorgangsVorschauFrame(); f && f->parentWidget() == m_inhalt)
        VorgangsVorschauFrameFreigeben();
}

int VorgangsVorschauAnzeigen(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool GemischteArten, TVorschauVorgangsListe &Liste)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_VorgangsVorschauAnzeigen01 w(VorgangsArt, VorgangsID, Liste, GemischteArten, QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    // Only the close action ends with 1; any other result of the dialog becomes 2.
    return w.exec() == 1 ? 1 : 2;
}

} // namespace ferolt::reporting
