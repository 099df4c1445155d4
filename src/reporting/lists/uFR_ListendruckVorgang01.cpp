/*
 * Builds the preview pane for a printed list and turns the user's choices into calls on the list
 * print data module, which holds the shared state: current template, letterhead, load error and
 * pipelines. The constructor expects that module to be filled already, since it decides at once
 * between the list report and a hint report. Choosing a template or letterhead first records the
 * choice in the module, then switches the letterhead in the report and refreshes the preview.
 * Output runs through one method that checks the user's right and the template before handing over
 * to the export object. The destructor takes back the callback registered in the module.
 */
#include "uFR_ListendruckVorgang01.h"

#include "Entwicklermodus.h"
#include "uFR_ListendruckVorgangDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"
#include "reporting/documents/uUN_Briefpapier.h"
#include "platform/report/ReportTemplate.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/documents/uUN_ExportAusgabeVorgang.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include <algorithm>
#include <QAction>
#include <QFileInfo>
#include <QIcon>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::reporting {

namespace {

// Decides which PDF kind the e-mail and PDF export actions carry. Both ask once, while the frame
// is built, and keep the answer for the frame's lifetime.
bool mitEigenemPdf(TAuswertungsDatenArt art)
{
    return art == adaUmsatz || art == adaAuftragseingang || art == adaRohgewinn;
}

// An invalid value, as with no entry selected, becomes 0. Callers rely on that:
// BriefpapierSchaltenUndVorschauAktualisieren treats anything not above 0 as "no letterhead".
int wert(const ferolt::ui::ImageComboBox *box)
{
    const QVariant v = box->value();
    return v.isValid() ? v.toInt() : 0;
}

} // namespace

// Needs dm.ListendruckVorgang to exist and the data to be fetched, because the preview and both
// boxes are filled from them here. ListendruckVorgangFrameErzeugen therefore creates the frame as
// its last step.
TFR_ListendruckVorgang01::TFR_ListendruckVorgang01(TFR_ListendruckVorgangDM &dm, QWidget *parent)
    : FeroltFrame(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FR_ListendruckVorgang01"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    RzPanelOptionen = new QWidget(this);
    RzPanelOptionen->setFixedHeight(41);
    auto *optionen = new QHBoxLayout(RzPanelOptionen);
    optionen->setContentsMargins(4, 4, 4, 4);
    // Hands the new box and its panel back through the reference parameters, so the member
    // pointers are set by the two calls below. The panel is returned as well because resizeEvent
    // sizes it later.
    const auto auswahl = [this, optionen](const QString &text, ferolt::ui::ImageComboBox *&box, QWidget *&panel) {
        panel = new QWidget(RzPanelOptionen);
        auto *l = new QHBoxLayout(panel);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(text, panel));
        box = new ferolt::ui::ImageComboBox(panel);
        // What is printed changes only by a choice, never by a wheel turn passing over the box.
        box->setWheelKeepsChoice(true);
        // StrongFocus accepts Tab and click but not the wheel, so scrolling over the box does not
        // move the keyboard focus into it.
        box->setFocusPolicy(Qt::StrongFocus);
        l->addWidget(box, 1);
        optionen->addWidget(panel);
    };
    auswahl(QStringLiteral("Listenvorlagen:"), cxImageComboBoxListendruckvorlagen, m_vorlagenPanel);
    auswahl(QStringLiteral("Briefpapier:"), cxImageComboBoxBriefpapier, m_briefpapierPanel);
    cxImageComboBoxListendruckvorlagen->setObjectName(QStringLiteral("cxImageComboBoxListendruckvorlagen"));
    cxImageComboBoxBriefpapier->setObjectName(QStringLiteral("cxImageComboBoxBriefpapier"));
    layout->addWidget(RzPanelOptionen);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    RzPanelSplitterVorschau = new QWidget(splitter);
    RzPanelSplitterVorschau->setObjectName(QStringLiteral("RzPanelSplitterVorschau"));
    auto *aktionen = new QWidget(splitter);
    auto *a = new QVBoxLayout(aktionen);
    // The margins of the document preview's pane: with the layout's default ones its longest
    // captions ("Im MS Excel-Format exportieren") were cut short.
    a->setContentsMargins(2, 0, 2, 0);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    layout->addWidget(splitter, 1);

    auto *leiste = new ferolt::ui::ActionBar(aktionen, QSize(32, 32));
    leiste->setObjectName(QStringLiteral("dxNavBarAktionen"));
    a->addWidget(leiste, 1);
    // Without a reporting module there is no image list; the actions are then created without
    // icons.
    const ferolt::ui::ImageList *bilder = TFO_ReportingDM::instance() ? &TFO_ReportingDM::instance()->cxImageListAusgabeExport() : nullptr;
    int gruppe = -1;
    // Puts the action into the group that gruppe names at the moment of the call, so addGroup has
    // to run before the actions of that group. The click handler copies art, because it outlives
    // this constructor.
    const auto aktion = [&](const QString &text, TExportAusgabeArt art, int bild) {
        auto *act = new QAction(text, this);
        if (bilder)
            act->setIcon(QIcon(bilder->at(bild)));
        leiste->addAction(gruppe, act);
        connect(act, &QAction::triggered, this, [this, art] { Ausgeben(art); });
        return act;
    };
    const TAuswertungsDatenArt art = m_dm.ZuVerwendendeAuswertungsDatenArt;
    gruppe = leiste->addGroup(QStringLiteral("Ausgabe"));
    ActionAusgabeDrucken = aktion(QStringLiteral("Drucken"), eaaDrucken, 0);
    ActionAusgabeDirektdruck = aktion(QStringLiteral("Direktdruck"), eaaDirektdruck, 1);
    ActionAusgabeFaxen = aktion(QStringLiteral("Faxen"), eaaFaxen, 2);
    ActionAusgabeDirektfax = aktion(QStringLiteral("Direktfax"), eaaDirektfax, 9);
    ActionAusgabePerEmailSenden =
        aktion(QStringLiteral("Per E-Mail senden"), mitEigenemPdf(art) ? eaaEmail_RB_PDF : eaaEmail_Voreinstellung, 3);
    // Made by hand and not through the helper, since it opens the designer and does not go to
    // Ausgeben. Its button is kept so that it can be hidden separately from the action.
    ActionDesignerAnzeigen_Support = new QAction(QStringLiteral("Designer anzeigen (Support)"), this);
    QToolButton *designer = leiste->addAction(gruppe, ActionDesignerAnzeigen_Support);
    connect(ActionDesignerAnzeigen_Support, &QAction::triggered, this, [this] { DesignerAnzeigen(); });
    gruppe = leiste->addGroup(QStringLiteral("Export"));
    ActionExportPDF = aktion(QStringLiteral("Im PDF-Format exportieren"), mitEigenemPdf(art) ? eaaPDF_RB : eaaPDF_Voreinstellung, 4);
    ActionExportExcel = aktion(QStringLiteral("Im MS Excel-Format exportieren"), eaaExcel, 5);
    ActionExportRTF = aktion(QStringLiteral("Im RTF-Format exportieren"), eaaRTF, 6);
    ActionExportHTML = aktion(QStringLiteral("Im HTML-Format exportieren"), eaaHTML, 7);
    ActionExportText = aktion(QStringLiteral("Im TXT-Format exportieren"), eaaText, 8);

    ActionDesignerAnzeigen_Support->setEnabled(Entwicklermodus());
    ActionDesignerAnzeigen_Support->setVisible(Entwicklermodus());
    designer->setVisible(Entwicklermodus());
    // At least as wide as its widest caption needs, whatever the font.
    aktionen->setFixedWidth(std::max(170, aktionen->sizeHint().width()));

    // The preview is prepared before its settings are reached through ldvVorschau, and zoom and
    // tool bar are set before VorschauOderHinweisAnzeigen activates it.
    m_dm.ListendruckVorgang->VorschauVorbereiten(dvaBenutzerdefiniert);
    TEinstellungenBenutzerdefinierteVorschau &e = m_dm.ListendruckVorgang->ldvVorschau->vvBenutzerdefinierteVorschau->bdvEinstellungen;
    e.ebvZoomEinstellung = m_dm.pub_ZoomEinstellung;
    e.ebvToolBarAnzeigen = true;
    VorschauOderHinweisAnzeigen();
    VorlagenAuswahlFuellen(m_dm.ZuVerwendendeAuswertungsDatenArt, m_dm.ZuVerwendendeAuswertungsArt);
    // Lets the module ask for a rebuild when its data changed. The callback holds this frame's
    // pointer, which is why the destructor has to clear it.
    m_dm.ListendruckAktualisierungsEvent = [this](QObject *, TAuswertungsDatenArt d, TAuswertungsArt a2) { Aktualisieren(d, a2); };
    RzPanelOptionen->setVisible(m_dm.pub_VorlagenAuswahlAnzeigen);
    RzPanelOptionen->setEnabled(m_dm.pub_VorlagenAuswahlAnzeigen);

    // Only a choice of the user switches: filling the boxes from code sends no "activated".
    connect(cxImageComboBoxListendruckvorlagen, &QComboBox::activated, this, [this] {
        // Loading the template also measures its head and foot bands. The letterhead step builds
        // on those heights, so it has to follow.
        ListenvorlageUebernehmen();
        BriefpapierSchaltenUndVorschauAktualisieren();
        m_dm.ListendruckVorgang->ldvVorschau->ViewerFokusieren();
    });
    connect(cxImageComboBoxBriefpapier, &QComboBox::activated, this, [this] {
        // The list template is not reloaded here; a new letterhead merely replaces the page-style
        // band of the report already loaded.
        BriefpapierUebernehmen();
        BriefpapierSchaltenUndVorschauAktualisieren();
        m_dm.ListendruckVorgang->ldvVorschau->ViewerFokusieren();
    });
}

TFR_ListendruckVorgang01::~TFR_ListendruckVorgang01()
{
    // A call through the event after this point would reach a destroyed frame. The preview is
    // released next, while the object owning it still exists; ListendruckVorgangFrameFreigeben
    // keeps to that order by deleting the frame first.
    m_dm.ListendruckAktualisierungsEvent = {};
    if (m_dm.ListendruckVorgang)
        m_dm.ListendruckVorgang->VorschauFreigeben();
}

// Leaves its decision in m_hinweis, which Hinweis() exposes and Ausgeben shows when it refuses.
void TFR_ListendruckVorgang01::VorschauOderHinweisAnzeigen()
{
    TBenutzerdefinierteVorschau &vorschau = *m_dm.ListendruckVorgang->ldvVorschau->vvBenutzerdefinierteVorschau;
    // Master data show their tool bar on top, the other lists at the bottom.
    const int art = m_dm.ZuVerwendendeAuswertungsDatenArt;
    // The range includes both ends: kind 5 gets the tool bar on top, kind 6 at the bottom.
    vorschau.bdvEinstellungen.ebvToolBarAusrichtung = art >= 1 && art <= 5 ? Qt::TopToolBarArea : Qt::BottomToolBarArea;
    // The first matching cause wins: missing template, then failed load, then no data. With
    // neither a template nor rows the user reads about the template. The visibility of
    // "Auswertungsdaten" stands for "has rows", as DatenHolen sets it that way.
    if (!m_dm.ListendruckvorlagenGefunden)
        m_hinweis = TListendruckVorgang::BildeHinweistextBeiFehlendenListenDruckvorlagen();
    else if (m_dm.pub_FehlerBeimLaden)
        m_hinweis = TListendruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage();
    else if (m_dm.pipeline(QStringLiteral("Auswertungsdaten"))->isVisible())
        m_hinweis.clear();
    else
        m_hinweis = TListendruckVorgang::BildeHinweistextBeiFehlendenListenKopfdaten();
    if (m_hinweis.isEmpty()) {
        vorschau.VorschauAktivieren(RzPanelSplitterVorschau, m_dm.ppReportListe());
        return;
    }
    // The text goes into the hint report's memo before that report is activated, so that the
    // preview shows the current reason.
    m_dm.ppMemoHinweisFehlendeDaten()->setText(m_hinweis);
    vorschau.VorschauAktivieren(RzPanelSplitterVorschau, m_dm.ppReportFehlendeDaten());
}

// Refills both boxes and selects what the module regards as current. It changes neither the report
// nor the current template; that is left to the two methods taking over the boxes' values.
void TFR_ListendruckVorgang01::VorlagenAuswahlFuellen(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art)
{
    TListendruck &ld = *m_dm.ListendruckVorgang->ldvListendruck;
    ferolt::ui::PickItemList vorlagen;
    ld.ldListenDruckvorlagen->ListenDruckvorlagenComboboxFuellen(vorlagen, DatenArt, Art,
                                                                 ld.ldIDDerZuletztVerwendetenListenDruckvorlage, spAlle);
    cxImageComboBoxListendruckvorlagen->setItems(vorlagen);
    const TReportvorlage *liste = ld.ldListenDruckvorlagen->AktuelleReportvorlage();
    // The value is 0 when there are no templates or none is current; wert then reports 0 too.
    cxImageComboBoxListendruckvorlagen->setValue(m_dm.ListendruckvorlagenGefunden && liste ? liste->ID() : 0);
    cxImageComboBoxListendruckvorlagen->setEnabled(m_dm.ListendruckvorlagenGefunden);

    TReportvorlagen &briefpapiere = *m_dm.ListendruckVorgang->ldvBriefpapier->bfpBriefpapierVorlagen;
    ferolt::ui::PickItemList papiere;
    briefpapiere.BriefpapierDruckvorlagenFuerListenComboboxFuellen(papiere, DatenArt, Art,
                                                                  ld.ldIDDerZuletztVerwendetenBriefpapierDruckvorlage);
    cxImageComboBoxBriefpapier->setItems(papiere);
    const TReportvorlage *papier = briefpapiere.AktuelleReportvorlage();
    cxImageComboBoxBriefpapier->setValue(m_dm.BriefpapierDruckvorlagenGefunden && papier ? papier->ID() : 0);
    // A letterhead can be chosen just when there is a list to put it on: with letterheads present
    // but no list template, the box stays disabled.
    cxImageComboBoxBriefpapier->setEnabled(m_dm.BriefpapierDruckvorlagenGefunden && m_dm.ListendruckvorlagenGefunden);
}

// The change of the current template has to come first, because ListenvorlageLaden asks for the
// current template and not for an ID. The preview is not refreshed here; callers do that
// afterwards.
void TFR_ListendruckVorgang01::ListenvorlageUebernehmen()
{
    TListendruck &ld = *m_dm.ListendruckVorgang->ldvListendruck;
    const int id = wert(cxImageComboBoxListendruckvorlagen);
    ld.ldListenDruckvorlagen->ListenDruckvorlagenwechselDurchfuehren(id, m_dm.ZuVerwendendeAuswertungsDatenArt,
                                                                    m_dm.ZuVerwendendeAuswertungsArt);
    m_dm.pub_DatenDerListendruckvorlageZuIDHolen(id);
    // The event receives the list template's ID first and the letterhead's second.
    // BriefpapierUebernehmen keeps the same order, so a listener can treat both calls alike.
    if (m_dm.ListendruckVorlagenwechselEvent)
        m_dm.ListendruckVorlagenwechselEvent(&m_dm, m_dm.ZuVerwendendeAuswertungsDatenArt, m_dm.ZuVerwendendeAuswertungsArt, id,
                                             wert(cxImageComboBoxBriefpapier));
    m_dm.VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
    m_dm.ListenvorlageLaden();
}

// Records the letterhead choice, reads its row and tells the listener, but leaves the report
// untouched. The letterhead enters or leaves the page in
// BriefpapierSchaltenUndVorschauAktualisieren.
void TFR_ListendruckVorgang01::BriefpapierUebernehmen()
{
    const int id = wert(cxImageComboBoxBriefpapier);
    m_dm.ListendruckVorgang->ldvBriefpapier->bfpBriefpapierVorlagen->BriefpapierwechselFuerListendruckDurchfuehren(
        id, m_dm.ZuVerwendendeAuswertungsDatenArt, m_dm.ZuVerwendendeAuswertungsArt);
    m_dm.pub_DatenDerBriefpapierDruckvorlageZuIDHolen(id);
    if (m_dm.ListendruckVorlagenwechselEvent)
        m_dm.ListendruckVorlagenwechselEvent(&m_dm, m_dm.ZuVerwendendeAuswertungsDatenArt, m_dm.ZuVerwendendeAuswertungsArt,
                                             wert(cxImageComboBoxListendruckvorlagen), id);
}

void TFR_ListendruckVorgang01::BriefpapierSchaltenUndVorschauAktualisieren()
{
    // A letterhead that did not load (its message shown) is not left named in the box.
    if (wert(cxImageComboBoxBriefpapier) > 0) {
        // A negative result means that loading failed; 0 also covers a letterhead without a file.
        // Clearing the selection from code sends no "activated", so it does not start another
        // round.
        if (m_dm.BriefpapierHinzuschaltenUndLaden() < 0)
            cxImageComboBoxBriefpapier->setCurrentIndex(-1);
    } else
        m_dm.BriefpapierEntfernen();
    m_dm.ListendruckVorgang->ldvVorschau->VorschauAktualisieren(false);
}

// The order carries the results along: filled boxes supply the IDs, loading the template sets the
// error flag, the hint decision reads that flag, and the letterhead is laid over the loaded
// report. The two methods taking over the choices use the module's own kinds and not these
// parameters, so both have to agree.
void TFR_ListendruckVorgang01::Aktualisieren(TAuswertungsDatenArt DatenArt, TAuswertungsArt Art)
{
    VorlagenAuswahlFuellen(DatenArt, Art);
    ListenvorlageUebernehmen();
    BriefpapierUebernehmen();
    VorschauOderHinweisAnzeigen();
    BriefpapierSchaltenUndVorschauAktualisieren();
}

std::uint8_t TFR_ListendruckVorgang01::Ausgeben(TExportAusgabeArt Art)
{
    // The check itself tells the user about the missing right, so no further message is needed
    // here.
    if (!m_dm.pub_AusgabeBenutzerrechtErteilt())
        return 255;
    // Without a usable template the list report is blank: its output would be an empty file reported as made.
    if (!m_dm.ListendruckvorlagenGefunden || m_dm.pub_FehlerBeimLaden) {
        MeldungHinweis(m_hinweis);
        return 254;
    }
    const QString name = m_dm.pub_DateinamenFuerDenExportZusammensetzen();
    // Any result of the export object is passed on unchanged, so callers see its codes next to the
    // 255 and 254 used above.
    const std::uint8_t r = m_dm.pub_ExportAusgabeVorgang->ExportAusgabeDurchfuehren(Art, name, m_dm.ZuVerwendendeTransaktion, 255,
                                                                                   -10000, -10000);
    // Locking is requested after a successful output. Unlike in the template change event, the
    // letterhead's ID comes before the list template's here; swapping them would compile without
    // complaint.
    if (r == 0 && m_dm.ListendruckSperrEvent)
        m_dm.ListendruckSperrEvent(&m_dm, m_dm.ZuVerwendendeAuswertungsDatenArt, m_dm.ZuVerwendendeAuswertungsArt,
                                   wert(cxImageComboBoxBriefpapier), wert(cxImageComboBoxListendruckvorlagen), true);
    return r;
}

void TFR_ListendruckVorgang01::DesignerAnzeigen()
{
    // Checked here again although the action is already disabled and hidden outside developer
    // mode, so that triggering it by another way has no effect.
    if (!Entwicklermodus())
        return;
    report::Report &bericht = *m_dm.ppReportListe();
    // The designer edits the report the preview shows, not a copy. That same report's template is
    // written back to the file below.
    report::designer::ReportDesigner designer(bericht);
    designer.showModal(this);
    const TReportvorlagen &vorlagen = *m_dm.ListendruckVorgang->ldvListendruck->ldListenDruckvorlagen;
    const TReportvorlage *aktuell = vorlagen.AktuelleReportvorlage();
    const QString datei = aktuell ? VorlagenDateiImOrdner(aktuell->Pfad(), aktuell->DateiNameSeite1()) : QString();
    // Without a current template or a file for it there is nowhere to save, so the question is not
    // asked at all.
    if (!datei.isEmpty() && FrageJaNein(QStringLiteral("Änderungen speichern?")) == ferolt::ui::ButtonYes)
        bericht.reportTemplate().saveToFile(datei);
}

void TFR_ListendruckVorgang01::resizeEvent(QResizeEvent *event)
{
    FeroltFrame::resizeEvent(event);
    // The template choice takes half of the option bar and the letterhead choice shares the rest
    // through the layout. With a bar 801 wide, the integer division gives 400.
    m_vorlagenPanel->setFixedWidth(RzPanelOptionen->width() / 2);
}

} // namespace ferolt::reporting
