#pragma once

// A preview run: the template object of a report and one of two preview kinds. The standard kind
// leaves the preview to the engine's own preview window; the embedded kind puts the engine's
// preview (the program's plug-in) into a panel of a program window.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/report/ReportViewer.h"

#include <QPointer>
#include <cstdint>
#include <memory>

class TReportvorlage;
namespace report {
class Preview;
class Report;
}

struct TEinstellungenBenutzerdefinierteVorschau
{
    bool ebvOutlineAnzeigen = false;
    bool ebvOutlinePopupMenuAnzeigen = false;
    bool ebvSchliessenButtonAnzeigen = false;
    bool ebvDruckenButtonAnzeigen = false;
    bool ebvToolBarAnzeigen = false;
    Qt::ToolBarArea ebvToolBarAusrichtung = Qt::TopToolBarArea;
    report::ReportViewer::ZoomSetting ebvZoomEinstellung = report::ReportViewer::WholePage;
};

class TStandardVorschau
{
public:
    // The engine's output routines open its preview window themselves.
    void VorschauAktivieren(QWidget *, report::Report *) {}
};

class TBenutzerdefinierteVorschau
{
public:
    TBenutzerdefinierteVorschau();
    ~TBenutzerdefinierteVorschau();
    TBenutzerdefinierteVorschau(const TBenutzerdefinierteVorschau &) = delete;
    TBenutzerdefinierteVorschau &operator=(const TBenutzerdefinierteVorschau &) = delete;

    TEinstellungenBenutzerdefinierteVorschau bdvEinstellungen;
    // Made inside the parent on the first activation; none before (or once the parent is gone).
    report::Preview *bdvVorschauPlugin() const;

    // 0 shown, 254 error while generating (the message was shown), 255 without parent or report.
    std::uint8_t VorschauAktivieren(QWidget *Parent, report::Report *Report);
    // Hides the toolbar, resets and hides the viewer.
    void VorschauAusblenden();
    // Resets the viewer.
    void VorschauSchliessen();

    // Runs the shown report into the viewer again: 0, or 254 after the error message (the viewer
    // is then empty); 255 before the first activation.
    std::uint8_t VorschauErzeugen();

private:
    QPointer<report::Preview> m_plugin;
};

class TVorschauvorgang
{
public:
    explicit TVorschauvorgang(TDruckvorschauArt Art);
    ~TVorschauvorgang();
    TVorschauvorgang(const TVorschauvorgang &) = delete;
    TVorschauvorgang &operator=(const TVorschauvorgang &) = delete;

    std::unique_ptr<TBenutzerdefinierteVorschau> vvBenutzerdefinierteVorschau;
    std::unique_ptr<TReportvorlage> vvReportVorlage;
    std::unique_ptr<TStandardVorschau> vvStandardVorschau;
    TDruckvorschauArt vvVorschauArt;

    // Embedded kind: the viewer, then its scroll box, takes the focus where it can.
    void ViewerFokusieren();
    // Embedded kind: complete runs the report again (its data read anew); otherwise the pages
    // are drawn again from the retained ones.
    void VorschauAktualisieren(bool Komplett);
};
