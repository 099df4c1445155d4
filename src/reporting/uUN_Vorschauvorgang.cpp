/*
 * Shows a report in a preview embedded in a panel, or leaves it to the engine's own window,
 * depending on the kind chosen at construction. On activation the embedded kind creates or reuses
 * the plug-in, applies the settings, binds the report and hands over to VorschauErzeugen, which
 * also serves a later complete refresh. The plug-in lives under a Qt parent, so it is held by a
 * QPointer and tested before use.
 */
#include "uUN_Vorschauvorgang.h"

#include "uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

bool kannFokusErhalten(const QWidget *w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

} // namespace

TBenutzerdefinierteVorschau::TBenutzerdefinierteVorschau() = default;

TBenutzerdefinierteVorschau::~TBenutzerdefinierteVorschau()
{
    // If the parent has already destroyed the plug-in, the QPointer is null and delete does
    // nothing; otherwise the plug-in goes here, ahead of its parent.
    delete m_plugin.data();
}

report::Preview *TBenutzerdefinierteVorschau::bdvVorschauPlugin() const
{
    return m_plugin;
}

std::uint8_t TBenutzerdefinierteVorschau::VorschauAktivieren(QWidget *Parent, report::Report *Report)
{
    if (!Parent || !Report)
        return 255;
    Parent->setUpdatesEnabled(false);
    // The destructor turns updates on again on every way out, exceptions included; otherwise the
    // panel would stay frozen.
    struct Neuzeichnen
    {
        QWidget *parent;
        ~Neuzeichnen()
        {
            parent->setUpdatesEnabled(true);
            parent->repaint();
        }
    } neuzeichnen{Parent};

    // Later calls must pass the same parent: the existing plug-in is not moved. Only its viewer is
    // shown again, since VorschauAusblenden may have hidden it.
    if (!m_plugin) {
        m_plugin = report::createPreview(Parent);
        if (!Parent->layout()) {
            auto *layout = new QVBoxLayout(Parent);
            layout->setContentsMargins(0, 0, 0, 0);
        }
        Parent->layout()->addWidget(m_plugin);
        m_plugin->show();
    } else {
        m_plugin->viewer()->show();
    }
    const TEinstellungenBenutzerdefinierteVorschau &e = bdvEinstellungen;
    m_plugin->viewer()->setZoomSetting(e.ebvZoomEinstellung);
    m_plugin->setToolbarShown(e.ebvToolBarAnzeigen);
    if (e.ebvToolBarAnzeigen) {
        m_plugin->printButton()->setVisible(e.ebvDruckenButtonAnzeigen);
        m_plugin->closeButton()->setVisible(e.ebvSchliessenButtonAnzeigen);
        m_plugin->setDockAlignment(e.ebvToolBarAusrichtung);
    }

    // Must precede VorschauErzeugen, which returns 255 while no report is bound.
    m_plugin->setReport(Report);
    Report->setOutlineEnabled(e.ebvOutlineAnzeigen);
    Report->setOutlineVisible(e.ebvOutlineAnzeigen);

    m_plugin->beforePreview();
    if (!e.ebvOutlinePopupMenuAnzeigen)
        m_plugin->viewer()->setContextMenu(nullptr);
    // The zoom of the first page fits the viewer as the panel lays it out.
    Parent->layout()->activate();
    m_plugin->layout()->activate();

    const std::uint8_t ergebnis = VorschauErzeugen();
    if (ergebnis == 0 && m_plugin->outlineButton())
        m_plugin->outlineButton()->setChecked(m_plugin->isOutlineShown());
    return ergebnis;
}

std::uint8_t TBenutzerdefinierteVorschau::VorschauErzeugen()
{
    if (!m_plugin || !m_plugin->report())
        return 255;
    QString fehler;
    try {
        m_plugin->printToPreview();
        return 0;
    } catch (const FeroltException &ex) {
        fehler = ex.message();
    } catch (const std::exception &ex) {
        fehler = QString::fromLocal8Bit(ex.what());
    }
    // Nothing of a failed run stays on screen.
    m_plugin->viewer()->reset();
    m_plugin->updateOutline();
    MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Laden der Vorlage ist ein Fehler aufgetreten!"), fehler);
    return 254;
}

void TBenutzerdefinierteVorschau::VorschauAusblenden()
{
    if (!m_plugin)
        return;
    m_plugin->setToolbarShown(false);
    m_plugin->viewer()->reset();
    m_plugin->viewer()->hide();
}

void TBenutzerdefinierteVorschau::VorschauSchliessen()
{
    if (m_plugin)
        m_plugin->viewer()->reset();
}

TVorschauvorgang::TVorschauvorgang(TDruckvorschauArt Art)
    : vvReportVorlage(std::make_unique<TReportvorlage>()), vvVorschauArt(Art)
{
    if (Art == dvaBenutzerdefiniert)
        vvBenutzerdefinierteVorschau = std::make_unique<TBenutzerdefinierteVorschau>();
    else
        vvStandardVorschau = std::make_unique<TStandardVorschau>();
}

// The preview goes before the template object. Left to the implicit order, the reverse of the
// declarations, the template object would go before the embedded preview.
TVorschauvorgang::~TVorschauvorgang()
{
    vvBenutzerdefinierteVorschau.reset();
    vvStandardVorschau.reset();
    vvReportVorlage.reset();
}

void TVorschauvorgang::ViewerFokusieren()
{
    if (vvVorschauArt != dvaBenutzerdefiniert || !vvBenutzerdefinierteVorschau)
        return;
    report::Preview *plugin = vvBenutzerdefinierteVorschau->bdvVorschauPlugin();
    if (!plugin)
        return;
    if (kannFokusErhalten(plugin->viewer()))
        plugin->viewer()->setFocus();
    // Asked second, so the scroll box ends up with the focus when both can take it; if it cannot,
    // the viewer keeps it.
    if (kannFokusErhalten(plugin->viewer()->scrollBox()))
        plugin->viewer()->scrollBox()->setFocus();
}

void TVorschauvorgang::VorschauAktualisieren(bool Komplett)
{
    if (vvVorschauArt != dvaBenutzerdefiniert || !vvBenutzerdefinierteVorschau)
        return;
    report::Preview *plugin = vvBenutzerdefinierteVorschau->bdvVorschauPlugin();
    if (!plugin)
        return;
    if (Komplett)
        vvBenutzerdefinierteVorschau->VorschauErzeugen();
    else
        plugin->viewer()->regeneratePages();
}
