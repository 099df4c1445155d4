/*
 * Shows one document as a print preview with boxes for language, template and letterhead above it
 * and the output and export buttons beside it. The data module holds the state; the frame copies
 * it into the boxes, and a user's choice goes back into the module, which reloads the report
 * before the preview is drawn again. Methods that switch template or letterhead read the ID from
 * the box, so the box has to be set first. When the document cannot be shown, a hint page takes
 * its place and m_hinweis blocks the output. Button states depend on that outcome and are
 * therefore set after the preview.
 */
#include "uFR_VorgangsdruckVorgang01.h"

#include "uFR_VorgangsdruckVorgangDM.h"
#include "uUN_Briefpapier.h"
#include "uUN_ExportAusgabeVorgang.h"
#include "uUN_Vorgangsdruck.h"
#include "VorgangsdruckPipelines.h"
#include "uUN_VorgangsdruckVorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/report/Preview.h"
#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "platform/ui/ActionBar.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "reporting/uFO_ReportingDM.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include <algorithm>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ferolt::reporting {

namespace {

// One button of the action bar: what it puts out, its object name, caption and picture index, and
// whether it goes into the export group. The underscore is there because "export" is a C++
// keyword.
struct AktionsEintrag
{
    TExportAusgabeArt art;
    const char *name;
    const char *text;
    int bild;
    bool export_;
};

// Within a group the buttons appear in the order of these rows. The picture index is independent
// of it: "Direktfax" stands fourth but uses picture 9.
const AktionsEintrag aktionsEintraege[] = {
    {eaaDrucken, "ActionAusgabeDrucken", "Drucken", 0, false},
    {eaaDirektdruck, "ActionAusgabeDirektdruck", "Direktdruck", 1, false},
    {eaaFaxen, "ActionAusgabeFaxen", "Faxen", 2, false},
    {eaaDirektfax, "ActionAusgabeDirektfax", "Direktfax", 9, false},
    {eaaEmail_Voreinstellung, "ActionAusgabePerEmailSenden", "Per E-Mail senden", 3, false},
    {eaaPDF_Voreinstellung, "ActionExportPDF", "Im PDF-Format exportieren", 4, true},
    {eaaExcel, "ActionExportExcel", "Im MS Excel-Format exportieren", 5, true},
    {eaaRTF, "ActionExportRTF", "Im RTF-Format exportieren", 6, true},
    {eaaHTML, "ActionExportHTML", "Im HTML-Format exportieren", 7, true},
    {eaaText, "ActionExportText", "Im TXT-Format exportieren", 8, true},
};

const QString VorlagenHinweis = QStringLiteral(
    "Dieser Vorgang wurde bereits ausgegeben.\r\nDie dabei verwendete Druckvorlage wurde inzwischen entweder gelöscht oder "
    "verändert.\r\nUm den Vorgang im ursprünglichen Zustand erneut ausgeben zu können, wurde die bei der\r\nAusgabe verwendete "
    "Druckvorlage geladen (Sie erkennen sie an \"(*)\" hinter dem Namen).\r\n\r\nWenn Sie die aktuelle Durckvorlage für die "
    "Ausgabe des Vorgangs verwenden möchten,\r\nwählen Sie diese bitte im DropDown-Feld aus.");

// The flags of the languages, at the index of the language (the items' image index).
const ferolt::ui::ImageList &sprachBilder()
{
    // Built at the first call and not at program start, because a QPixmap needs the application
    // object. The empty picture takes place 0 so that the first language lands on 1. The boxes
    // keep a pointer to this list, which the static storage keeps valid.
    static const ferolt::ui::ImageList bilder = [] {
        ferolt::ui::ImageList l(QSize(16, 11));
        l.add(QPixmap());
        for (int s = spDeutsch; s <= spItalienisch; ++s)
            l.add(ferolt::ui::TSprachauswahlToolBar::SprachFlagge(s).pixmap(QSize(16, 11)));
        return l;
    }();
    return bilder;
}

// A box that keeps the mouse wheel away while it is closed and tells when it drops down.
class RadlosesFeld : public ferolt::ui::ImageComboBox
{
public:
    explicit RadlosesFeld(QWidget *parent) : ImageComboBox(parent) { setWheelKeepsChoice(true); }
    std::function<void()> aufgeklappt;

protected:
    void showPopup() override
    {
        // Runs before the list opens, so a balloon pointing at this box is gone by the time the
        // list drops down.
        if (aufgeklappt)
            aufgeklappt();
        ImageComboBox::showPopup();
    }
};

bool istEmail(TExportAusgabeArt Art) { return Art == eaaEmail_Voreinstellung || Art == eaaEmail_RB_PDF || Art == eaaEmail_Gnostice_PDF; }

// Tells two empty cases apart: -1 when nothing is selected, 0 when an entry is selected that
// carries no value. Callers that must not pass on a negative ID clamp the result.
int boxWert(const ferolt::ui::ImageComboBox *b)
{
    const QVariant v = b->value();
    return v.isValid() ? v.toInt() : (b->currentIndex() < 0 ? -1 : 0);
}

} // namespace

TFR_VorgangsdruckVorgang01::TFR_VorgangsdruckVorgang01(QWidget *Parent, TFR_VorgangsdruckVorgangDM &Modul)
    : FeroltFrame(Parent), m_modul(Modul), m_vorschau(std::make_unique<TBenutzerdefinierteVorschau>())
{
    setObjectName(QStringLiteral("FR_VorgangsdruckVorgang01"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    m_optionen = new QWidget(this);
    m_optionen->setObjectName(QStringLiteral("RzPanelOptionen"));
    m_optionen->setFixedHeight(49);
    auto *oben = new QHBoxLayout(m_optionen);
    oben->setContentsMargins(4, 2, 4, 2);
    haupt->addWidget(m_optionen);
    // Builds a caption above a box inside a panel of its own and adds it to the top row. The box
    // is returned and the panel comes back through "teil", since its width is set separately.
    auto feld = [&](const QString &titel, const QString &panel, const QString &name, QWidget *&teil) {
        teil = new QWidget(m_optionen);
        teil->setObjectName(panel);
        auto *spalte = new QVBoxLayout(teil);
        spalte->setContentsMargins(0, 0, 0, 0);
        spalte->setSpacing(1);
        spalte->addWidget(new QLabel(titel, teil));
        auto *box = new RadlosesFeld(teil);
        box->setObjectName(name);
        spalte->addWidget(box);
        oben->addWidget(teil);
        return box;
    };
    QWidget *vorlagenPanel = nullptr;
    m_sprache = feld(QStringLiteral("Sprache:"), QStringLiteral("RzPanelSprachauswahl"), QStringLiteral("cxImageComboBoxSpracheDerDruckvorlagen"),
                     m_sprachPanel);
    m_vorlage = feld(QStringLiteral("Druckvorlagen:"), QStringLiteral("RzPanelDruckvorlagenCombobox"),
                     QStringLiteral("cxImageComboBoxVorgangsDruckvorlagen"), vorlagenPanel);
    m_briefpapier = feld(QStringLiteral("Briefpapier:"), QStringLiteral("RzPanelBriefpapierCombobox"), QStringLiteral("cxImageComboBoxBriefpapier"),
                         m_briefpapierPanel);
    m_sprachPanel->setFixedWidth(145);
    oben->setStretchFactor(vorlagenPanel, 1);
    m_sprache->setToolTip(QStringLiteral("Wählen Sie hier die Sprache\r\nder Druckvorlagen aus."));
    m_sprache->setImages(&sprachBilder());
    m_vorlage->setImages(&sprachBilder());
    m_briefpapier->setImages(&sprachBilder());
    m_vorlage->setMaxVisibleItems(16);
    // The cast holds because the helper above creates a RadlosesFeld for every box. Balloon tag 1
    // stands for the template box, 2 for the letterhead box, 0 for no balloon; opening one box
    // leaves a balloon at the other alone.
    static_cast<RadlosesFeld *>(m_vorlage)->aufgeklappt = [this] {
        if (m_ballonTag == 1)
            HinweisSchliessen();
    };
    static_cast<RadlosesFeld *>(m_briefpapier)->aufgeklappt = [this] {
        if (m_ballonTag == 2)
            HinweisSchliessen();
    };

    m_teiler = new QSplitter(Qt::Horizontal, this);
    m_teiler->setObjectName(QStringLiteral("RzSplitterVorgangsdruck"));
    m_teiler->setHandleWidth(7);
    m_teiler->setOpaqueResize(true);
    haupt->addWidget(m_teiler, 1);
    m_vorschauFlaeche = new QWidget(m_teiler);
    m_vorschauFlaeche->setObjectName(QStringLiteral("RzPanelSplitterVorschau"));
    m_aktionsPanel = new QWidget(m_teiler);
    m_aktionsPanel->setObjectName(QStringLiteral("RzPanelSplitterAktionen"));
    // Extra width goes to the preview alone; the action pane keeps the width aktionsbreiteSetzen
    // gives it.
    m_teiler->setStretchFactor(0, 1);
    m_teiler->setStretchFactor(1, 0);
    m_teiler->setCollapsible(1, true);
    auto *aktionen = new QVBoxLayout(m_aktionsPanel);
    aktionen->setContentsMargins(2, 0, 2, 0);
    auto *proforma = new QGroupBox(QStringLiteral("  Ausgabe- / Exportoptionen"), m_aktionsPanel);
    proforma->setObjectName(QStringLiteral("AdvSmoothPanelProformadruck"));
    m_proformaPanel = proforma;
    auto *pl = new QVBoxLayout(proforma);
    m_proforma = new QCheckBox(QStringLiteral("Proformadruck"), proforma);
    m_proforma->setObjectName(QStringLiteral("cxCheckBoxProformadruck"));
    pl->addWidget(m_proforma);
    aktionen->addWidget(proforma);

    m_leiste = new ferolt::ui::ActionBar(m_aktionsPanel, QSize(32, 32));
    m_leiste->setObjectName(QStringLiteral("dxNavBarAktionen"));
    aktionen->addWidget(m_leiste, 1);
    const int ausgabe = m_leiste->addGroup(QStringLiteral("Ausgabe"));
    const int export_ = m_leiste->addGroup(QStringLiteral("Export"));
    // Without the reporting module the buttons are still created, just without pictures.
    const ferolt::ui::ImageList *bilder = TFO_ReportingDM::instance() ? &TFO_ReportingDM::instance()->cxImageListAusgabeExport() : nullptr;
    for (const AktionsEintrag &e : aktionsEintraege) {
        auto *a = new QAction(QString::fromUtf8(e.text), this);
        a->setObjectName(QString::fromLatin1(e.name));
        if (bilder)
            a->setIcon(QIcon(bilder->at(e.bild)));
        m_leiste->addAction(e.export_ ? export_ : ausgabe, a);
        m_aktionen.append({e.art, a});
        const TExportAusgabeArt art = e.art;
        connect(a, &QAction::triggered, this, [this, art] { AusgabeDurchfuehren(art); });
    }

    m_ballon = new ferolt::ui::BalloonHint(this);
    m_ballon->setObjectName(QStringLiteral("JvBalloonHintInfo"));
    m_ballon->setDefaultHeader(QStringLiteral("Hinweis"));
    // Clears the tag however the balloon went away, not just when HinweisSchliessen closed it.
    connect(m_ballon, &ferolt::ui::BalloonHint::hidden, this, [this] { m_ballonTag = 0; });

    ferolt::ui::PickItemList sprachen;
    for (int s = spDeutsch; s <= spItalienisch; ++s)
        sprachen.add(ferolt::ui::TSprachauswahlToolBar::SprachName(s), s, s);
    m_sprache->setItems(sprachen);

    TEinstellungenBenutzerdefinierteVorschau &e = m_vorschau->bdvEinstellungen;
    e.ebvZoomEinstellung = report::ReportViewer::PageWidth;
    e.ebvToolBarAnzeigen = true;

    // "activated" is sent for a choice by the user and not when code sets the index, so filling
    // the three boxes does not start a reload. The check box below uses "toggled", which
    // setChecked sends too, and so needs the m_fuellt guard.
    connect(m_sprache, &QComboBox::activated, this, [this] {
        if (m_sprache->currentIndex() >= 0)
            SpracheGewechselt(TSprache(m_sprache->value().toInt()));
    });
    connect(m_vorlage, &QComboBox::activated, this, [this] { DruckvorlageGewechselt(m_vorlage->value().toInt()); });
    connect(m_briefpapier, &QComboBox::activated, this, [this] { BriefpapierGewechselt(m_briefpapier->value().toInt()); });
    connect(m_proforma, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_fuellt)
            ProformadruckGewechselt(an);
    });
    // The module can outlive this frame and the function captures "this", so the destructor has to
    // take it out again.
    m_modul.VorgangsdruckAktualisierungsEvent = [this](QObject *, std::uint8_t art, std::int32_t id, TSprache sprache) {
        VorgangsdruckAktualisieren(art, id, sprache);
    };
    aktionsbreiteSetzen();
}

TFR_VorgangsdruckVorgang01::~TFR_VorgangsdruckVorgang01()
{
    HinweisSchliessen();
    m_modul.VorgangsdruckAktualisierungsEvent = {};
}

void TFR_VorgangsdruckVorgang01::setVisible(bool visible)
{
    FeroltFrame::setVisible(visible);
    // The scaling pass of the first show changes the pane; it keeps its scaled width.
    if (visible)
        aktionsbreiteSetzen();
}

void TFR_VorgangsdruckVorgang01::aktionsbreiteSetzen()
{
    int breite = AktionsBreite;
    // Without global settings or a scaling object the unscaled width is used.
    if (TGlobal *g = Global(); g && g->glControlSkalierung)
        breite = g->glControlSkalierung->VerrechneWertMitDemSkalierungsfaktor(AktionsBreite, true);
    // A font wider than the one the width was made for would cut the pro-forma caption.
    if (!m_proformaPanel->isHidden()) {
        const QMargins rand = m_aktionsPanel->layout()->contentsMargins();
        // With a scaled width of 150, a caption needing 160 and side margins of 2 each, the pane
        // becomes 164 wide.
        breite = std::max(breite, ProformaTitelBreite() + rand.left() + rand.right());
    }
    m_aktionsPanel->setFixedWidth(breite);
}

int TFR_VorgangsdruckVorgang01::ProformaTitelBreite() const
{
    // The style may draw the caption in another font (bold) than the box's own; its label
    // rectangle says how much room the caption takes, with the same room again on its right.
    QStyleOptionGroupBox o;
    o.initFrom(m_proformaPanel);
    o.text = static_cast<const QGroupBox *>(m_proformaPanel)->title();
    o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The rectangle is far wider than any pane so that the style does not shorten the caption to
    // fit it.
    o.rect = QRect(0, 0, 10000, m_proformaPanel->height());
    const QRect titel = m_proformaPanel->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, m_proformaPanel);
    // QRect::right() is the last pixel inside, hence the 1. A label from 12 to 131 gives 131 + 1 +
    // 12 = 144.
    return titel.right() + 1 + titel.left();
}

void TFR_VorgangsdruckVorgang01::resizeEvent(QResizeEvent *e)
{
    FeroltFrame::resizeEvent(e);
    // The letterhead gets half of what the language panel leaves, and the stretching template
    // panel takes the rest: 645 wide less 145 is 500, so 250. The lower bound of 0 covers a frame
    // narrower than the language panel.
    m_briefpapierPanel->setFixedWidth(std::max(0, (m_optionen->width() - m_sprachPanel->width()) / 2));
}

// Null for a kind without a button of its own, such as the e-mail variants eaaEmail_RB_PDF and
// eaaEmail_Gnostice_PDF.
QAction *TFR_VorgangsdruckVorgang01::AktionZuArt(TExportAusgabeArt Art) const
{
    for (const auto &p : m_aktionen)
        if (p.first == Art)
            return p.second;
    return nullptr;
}

QToolButton *TFR_VorgangsdruckVorgang01::Aktion(TExportAusgabeArt Art) const { return m_leiste->button(AktionZuArt(Art)); }

// Fills the boxes from the templates the module currently holds, so any new choice of template or
// letterhead has to be made there before this runs. Without a document both lists end up empty.
void TFR_VorgangsdruckVorgang01::boxenFuellen()
{
    m_fuellt = true;
    m_sprache->setValue(int(m_modul.ZuVerwendendeSprache));
    ferolt::ui::PickItemList vorlagen, papiere;
    std::int32_t vorlageID = 0, papierID = 0;
    if (m_modul.VorgangsdruckVorgang) {
        TVorgangsdruck &druck = *m_modul.VorgangsdruckVorgang->vdvVorgangsdruck;
        TReportvorlagen &v = *druck.vdVorgangsDruckvorlagen;
        const TReportvorlage *a = v.AktuelleReportvorlage();
        vorlageID = a && m_modul.VorgangsDruckvorlagenGefunden ? a->ID() : 0;
        v.VorgangsDruckvorlagenComboboxFuellen(vorlagen, m_modul.ZuVerwendendeVorgangsArt, 0,
                                               druck.vdIDDerZuletztVerwendetenVorgangsDruckvorlage, m_modul.ZuVerwendendeSprache);
        TReportvorlagen &b = *m_modul.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen;
        const TReportvorlage *p = b.AktuelleReportvorlage();
        // A negative letterhead ID counts as 0, the same as no letterhead.
        papierID = p && m_modul.BriefpapierDruckvorlagenGefunden ? std::max(0, p->ID()) : 0;
        b.BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(papiere, m_modul.ZuVerwendendeVorgangsArt, 0,
                                                               druck.vdIDDerZuletztVerwendetenBriefpapierDruckvorlage,
                                                               m_modul.ZuVerwendendeSprache);
    }
    // Entries first, value second: the value is looked up among the entries.
    m_vorlage->setItems(vorlagen);
    m_vorlage->setValue(vorlageID);
    m_briefpapier->setItems(papiere);
    m_briefpapier->setValue(papierID);
    // The box does not name a letterhead the print goes without.
    if (papierID > 0 && papierID == m_modul.pub_IDDesNichtGeladenenBriefpapiers)
        m_briefpapier->setCurrentIndex(-1);
    m_fuellt = false;
}

void TFR_VorgangsdruckVorgang01::proformaOptionAnzeigen()
{
    const std::uint8_t art = m_modul.ZuVerwendendeVorgangsArt;
    m_fuellt = true;
    // The choice is open just for invoices and credit notes that were not put out yet and are not
    // write-protected. When closed, the box still shows the current state.
    m_proforma->setEnabled((art == 3 || art == 4) && !m_modul.pub_VorgangBereitsAusgegeben && !m_modul.pub_SchreibschutzAktiv);
    m_proforma->setChecked(m_modul.pub_ProformaDruck);
    m_proformaPanel->setVisible(m_modul.pub_ProformaVorgaengeEnthalten);
    // Has to follow setVisible, because the caption counts towards the pane width only while the
    // panel is not hidden.
    aktionsbreiteSetzen();
    m_fuellt = false;
}

// Reads m_hinweis and pub_FehlerBeimLaden, which vorschauAnzeigen sets, and so belongs after it.
// On a load error the letterhead box closes but the template box stays open, which lets the user
// pick another template.
void TFR_VorgangsdruckVorgang01::aktionenFreigeben()
{
    const bool schreibschutz = m_modul.pub_SchreibschutzAktiv;
    const bool vorlagen = m_modul.VorgangsDruckvorlagenGefunden;
    m_sprache->setEnabled(!schreibschutz);
    m_vorlage->setEnabled(!schreibschutz && vorlagen);
    m_briefpapier->setEnabled(!schreibschutz && vorlagen && m_modul.BriefpapierDruckvorlagenGefunden && !m_modul.pub_FehlerBeimLaden);
    // A hint page has nothing to put out.
    for (const auto &p : m_aktionen)
        p.second->setEnabled(!schreibschutz && !m_hinweis);
}

// Puts the text into the module's separate report for missing data and shows that in the same
// preview area. The flag stays set until vorschauAnzeigen runs again.
void TFR_VorgangsdruckVorgang01::hinweisZeigen(const QString &Text)
{
    m_hinweis = true;
    m_modul.ppMemoHinweisFehlendeDaten().setText(Text);
    m_vorschau->VorschauAktivieren(m_vorschauFlaeche, &m_modul.ppReportFehlendeDaten());
}

// Picks the first reason that prevents the preview, in order: missing user right, no template,
// load error, missing head row. Only when none applies is the document's report activated.
void TFR_VorgangsdruckVorgang01::vorschauAnzeigen()
{
    m_hinweis = false;
    if (!m_modul.pub_VorschauBenutzerrechtErteilt(false))
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenBenutzerrechten());
    else if (!m_modul.VorgangsDruckvorlagenGefunden)
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen());
    else if (m_modul.pub_FehlerBeimLaden)
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage());
    // A document whose head is gone (deleted at another workstation) says so by its ID; the
    // template is sound, so its boxes stay open.
    else if (!m_modul.Pipelines().Pipeline(VorgangsdruckPipelines::Kopf)->isVisible())
        hinweisZeigen(m_modul.VorgangsdruckVorgang ? m_modul.VorgangsdruckVorgang->BildeHinweistextBeiFehlendenVorgangsKopfdaten() : QString());
    else if (m_vorschau->VorschauAktivieren(m_vorschauFlaeche, &m_modul.ppReportVorgang()) != 0) {
        // A report that loaded but cannot be shown is treated like a damaged template; noting it
        // in the module makes aktionenFreigeben close the letterhead box as well.
        m_modul.pub_FehlerBeimLaden = true;
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage());
    }
}

// The short way just produces the pages again in the existing viewer. It does not repeat the
// choice between document and hint page, so m_hinweis keeps its value; a change that may affect
// that choice needs the complete way.
void TFR_VorgangsdruckVorgang01::vorschauNeuZeichnen(bool Komplett)
{
    if (Komplett || !m_vorschau->bdvVorschauPlugin())
        vorschauAnzeigen();
    else
        m_vorschau->VorschauErzeugen();
}

// Shows what the module already holds and loads no template, unlike VorgangsdruckAktualisieren.
// The old balloon is closed first, since VorlagenHinweisAnzeigen does nothing while one is
// showing.
void TFR_VorgangsdruckVorgang01::Aktualisieren()
{
    HinweisSchliessen();
    proformaOptionAnzeigen();
    boxenFuellen();
    vorschauAnzeigen();
    aktionenFreigeben();
    VorlagenHinweisAnzeigen();
}

// Reports what the boxes show at this moment. An empty template box is passed on as 0, an empty
// letterhead box as -1.
void TFR_VorgangsdruckVorgang01::vorlagenwechselMelden()
{
    if (m_modul.VorgangsdruckVorlagenwechselEvent)
        m_modul.VorgangsdruckVorlagenwechselEvent(&m_modul, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID,
                                                  std::max(0, boxWert(m_vorlage)), boxWert(m_briefpapier));
}

// Makes the template selected in the box current, fetches its data, tells the host and reloads the
// report; 0 means it loaded. The callers make sure that a document exists, as it is used here
// unchecked.
std::int8_t TFR_VorgangsdruckVorgang01::druckvorlageWechseln()
{
    TVorgangsdruck &druck = *m_modul.VorgangsdruckVorgang->vdvVorgangsdruck;
    const std::int32_t id = boxWert(m_vorlage);
    druck.vdVorgangsDruckvorlagen->VorgangsDruckvorlagenwechselDurchfuehren(id, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeSprache);
    m_modul.pub_DatenDerVorgangsDruckvorlageZuIDHolen(id);
    vorlagenwechselMelden();
    m_modul.VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
    const bool vorher = m_modul.pub_FehlerBeimLaden;
    const std::int8_t r = m_modul.pub_VorgangsReportNeuLaden();
    m_modul.pub_FehlerBeimLaden = r != 0;
    // The preview is rebuilt here only when the error state flips, for example from a working
    // template to a broken one. If it stays the same, redrawing is left to the caller.
    if (m_modul.pub_FehlerBeimLaden != vorher) {
        vorschauAnzeigen();
        aktionenFreigeben();
    }
    return r;
}

// Only makes the letterhead current and reports it. Getting it into the report is the work of
// briefpapierAnwenden, which callers run afterwards.
void TFR_VorgangsdruckVorgang01::briefpapierWechseln()
{
    const std::int32_t id = boxWert(m_briefpapier);
    m_modul.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen->BriefpapierwechselFuerVorgangsdruckDurchfuehren(
        id, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeSprache);
    m_modul.pub_DatenDerBriefpapierDruckvorlageZuIDHolen(id);
    vorlagenwechselMelden();
}

void TFR_VorgangsdruckVorgang01::briefpapierAnwenden()
{
    // The old letterhead comes out first in every case, so choosing none or having a broken
    // template leaves the report without one.
    m_modul.BriefpapierEntfernen();
    if (boxWert(m_briefpapier) <= 0 || m_modul.pub_FehlerBeimLaden)
        return;
    // On a failed load the box is emptied, so it does not name a letterhead that is not printed,
    // and whatever the attempt left in the report is removed again.
    if (m_modul.BriefpapierHinzuschaltenUndLaden() < 0) {
        m_fuellt = true;
        m_briefpapier->setCurrentIndex(-1);
        m_fuellt = false;
        m_modul.BriefpapierEntfernen();
    }
}

// Full reload for a kind and language, also called by the module through its event. The ID
// argument is ignored; the document is the one the module holds. Boxes are filled before the two
// switches because these take their IDs from them.
void TFR_VorgangsdruckVorgang01::VorgangsdruckAktualisieren(std::uint8_t VorgangsArt, std::int32_t, TSprache Sprache)
{
    if (!m_modul.VorgangsdruckVorgang)
        return;
    HinweisSchliessen();
    m_modul.ZuVerwendendeSprache = Sprache;
    m_modul.ZuVerwendendeVorgangsArt = VorgangsArt;
    proformaOptionAnzeigen();
    boxenFuellen();
    if (m_modul.VorgangsDruckvorlagenGefunden) {
        druckvorlageWechseln();
        briefpapierWechseln();
    }
    briefpapierAnwenden();
    m_modul.ReportSpracheSetzen();
    vorschauAnzeigen();
    aktionenFreigeben();
    VorlagenHinweisAnzeigen();
}

void TFR_VorgangsdruckVorgang01::SpracheGewechselt(TSprache Sprache)
{
    // spAlle is no single language that a template could be chosen for, so it changes nothing.
    if (!m_modul.VorgangsdruckVorgang || Sprache == spAlle)
        return;
    m_modul.ZuVerwendendeSprache = Sprache;
    if (m_modul.VorgangsDruckvorlagenGefunden) {
        // The template for the new language is determined before the refresh at the end, whose
        // boxenFuellen selects whichever template is current by then. The letterhead below follows
        // the same order.
        m_modul.VorgangsdruckVorgang->vdvVorgangsdruck->ZuVerwendendeVorgangsDruckvorlageErmitteln(0, Sprache);
        m_modul.VerfuegbarePipelinesAufbereiten_Druckvorlagen(true, true);
    }
    TReportvorlagen &b = *m_modul.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen;
    m_modul.BriefpapierDruckvorlagenGefunden = b.ExistierenBriefpapierDruckvorlagenZuSprache(Sprache);
    if (m_modul.BriefpapierDruckvorlagenGefunden) {
        m_modul.VorgangsdruckVorgang->ZuVerwendendeBriefpapierDruckvorlageErmitteln(0, Sprache);
        m_modul.VerfuegbarePipelinesAufbereiten_Briefpapier(true, false);
    }
    VorgangsdruckAktualisieren(m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID, Sprache);
}

void TFR_VorgangsdruckVorgang01::DruckvorlageGewechselt(std::int32_t ID)
{
    if (!m_modul.VorgangsdruckVorgang)
        return;
    // Noted before the switch, because druckvorlageWechseln replaces the current template and the
    // way back would be lost.
    const TReportvorlage *alt = m_modul.VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    const std::int32_t vorher = alt ? alt->ID() : 0;
    m_fuellt = true;
    m_vorlage->setValue(ID);
    m_fuellt = false;
    bool komplett = true;
    if (druckvorlageWechseln() != 0) {
        // The previous template comes back; when that fails too nothing more changes.
        m_fuellt = true;
        m_vorlage->setValue(vorher);
        m_fuellt = false;
        if (druckvorlageWechseln() != 0)
            return;
        // The failed switch set the error state and the return to the old template cleared it, so
        // druckvorlageWechseln has already rebuilt the preview. With 12 loaded and 15 failing, the
        // box goes back to 12 and only the pages are drawn again.
        komplett = false;
    }
    briefpapierAnwenden();
    aktionenFreigeben();
    vorschauNeuZeichnen(komplett);
    // Moves the keyboard from the box to the preview, so that keys no longer change the template.
    if (QWidget *v = m_vorschau->bdvVorschauPlugin())
        v->setFocus();
}

void TFR_VorgangsdruckVorgang01::BriefpapierGewechselt(std::int32_t ID)
{
    if (!m_modul.VorgangsdruckVorgang)
        return;
    m_fuellt = true;
    // An ID that is not in the list falls back to entry 0; briefpapierAnwenden then just takes the
    // old letterhead out.
    if (!m_briefpapier->setValue(ID))
        m_briefpapier->setValue(0);
    m_fuellt = false;
    briefpapierWechseln();
    briefpapierAnwenden();
    vorschauNeuZeichnen(false);
}

void TFR_VorgangsdruckVorgang01::ProformadruckGewechselt(bool An)
{
    if (m_modul.pub_ProformaDruck == An)
        return;
    // The flag is set before it is transferred and before the main data is fetched again, as both
    // steps are there to bring the new state into the report.
    m_modul.pub_ProformaDruck = An;
    m_modul.ProformaFlagUebertragen();
    m_modul.pub_HauptdatenNachAenderungDerProformadruckoptionNeuHolen(boxWert(m_vorlage), boxWert(m_briefpapier));
    vorschauNeuZeichnen(false);
}

// Passes letterhead before template, the other way round than vorlagenwechselMelden, and turns an
// empty box into 0 for both.
void TFR_VorgangsdruckVorgang01::sperrEvent(bool Ausgegeben)
{
    if (!m_modul.VorgangsdruckSperrEvent)
        return;
    m_modul.VorgangsdruckSperrEvent(&m_modul, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID,
                                    std::max(0, boxWert(m_briefpapier)), std::max(0, boxWert(m_vorlage)), Ausgegeben,
                                    m_modul.pub_ProformaDruck);
}

// Returns 1 when the output is refused or the document selection is cancelled before it starts,
// otherwise the result of the export, where 0 means done. The host hears nothing of a refused
// output.
std::uint8_t TFR_VorgangsdruckVorgang01::AusgabeDurchfuehren(TExportAusgabeArt Art)
{
    HinweisSchliessen();
    if (m_modul.pub_SchreibschutzAktiv || m_hinweis || !m_modul.pub_ExportAusgabeVorgang)
        return 1;
    if (!m_modul.pub_AusgabeBenutzerrechtErteilt() || !m_modul.pub_RechnungslimitAuswertungInOrdnung()
        || !m_modul.pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich())
        return 1;
    // Stays empty unless the e-mail selection names an archive. The file has to exist until the
    // export call returns and is removed afterwards whatever the result; rmdir deletes the folder
    // only if it is empty.
    QString archiv;
    if (istEmail(Art) && m_modul.pub_DokumentenAuswahlVornehmen(archiv) != 0)
        return 1;
    // Before the output the host saves the document and notes template and letterhead; it locks
    // only on the second event, after the output went through (a cancelled print locks nothing).
    sperrEvent(false);
    m_modul.ProformaFlagUebertragen();
    const std::uint8_t r = m_modul.pub_ExportAusgabeVorgang->ExportAusgabeDurchfuehren(
        Art, m_modul.pub_DateinamenFuerDenExportZusammensetzen(), m_modul.ZuVerwendendeTransaktion, m_modul.ZuVerwendendeVorgangsArt,
        m_modul.ZuVerwendendeVorgangsID, m_modul.KontaktID());
    // The picker made a private folder for the archive alone.
    if (!archiv.isEmpty() && QFile::remove(archiv))
        QDir().rmdir(QFileInfo(archiv).path());
    if (r == 0) {
        // A normal invoice reports false before and true after the output, and its pro-forma box
        // is then closed. A pro forma one reports false both times and the box stays open, so the
        // real invoice can still follow.
        sperrEvent(!m_modul.pub_ProformaDruck);
        if (!m_modul.pub_ProformaDruck)
            m_modul.pub_VorgangBereitsAusgegeben = true;
        proformaOptionAnzeigen();
    }
    return r;
}

void TFR_VorgangsdruckVorgang01::HinweisSchliessen()
{
    if (m_ballon->isShowing())
        m_ballon->hideBalloon();
    m_ballonTag = 0;
}

void TFR_VorgangsdruckVorgang01::VorlagenHinweisAnzeigen()
{
    if (m_ballon->isShowing())
        return;
    // Tag 1 marks an entry for which the hint applies. The index is checked first because nothing
    // may be selected.
    auto markiert = [](const ferolt::ui::ImageComboBox *b) {
        const int i = b->currentIndex();
        return i >= 0 && i < b->items().count() && b->items().at(i).tag == 1;
    };
    // Only one balloon is shown; if both boxes have a marked entry, the template box gets it.
    ferolt::ui::ImageComboBox *box = markiert(m_vorlage) ? m_vorlage : markiert(m_briefpapier) ? m_briefpapier : nullptr;
    if (!box)
        return;
    const int n = int(VorlagenHinweis.size());
    m_ballon->setIcon(ferolt::ui::BalloonHint::Icon::Information);
    // The display time grows with the text: 40 characters would give 4000, 200 characters 10000.
    // From 50 characters on the factor is halved.
    m_ballon->showAt(box, VorlagenHinweis, n * (n >= 50 ? 50 : 100));
    m_ballonTag = box == m_vorlage ? 1 : 2;
}

// Enters the two functions through which other code creates and refreshes this frame without
// knowing its class.
void VorgangsdruckFrameEintragen(VorgangsdruckFrameSeam &s)
{
    s.FrameErzeugen = [](QWidget *Panel, TFR_VorgangsdruckVorgangDM &Modul) -> QWidget * {
        // The panel becomes the parent and deletes the frame with itself. Without a panel the
        // frame is a window of its own and the caller has to delete it.
        auto *f = new TFR_VorgangsdruckVorgang01(Panel, Modul);
        if (Panel) {
            // An existing layout is reused, since a widget can have only one.
            if (!Panel->layout()) {
                auto *l = new QVBoxLayout(Panel);
                l->setContentsMargins(0, 0, 0, 0);
            }
            Panel->layout()->addWidget(f);
        }
        f->show();
        return f;
    };
    s.FrameAktualisieren = [](QWidget *Frame) {
        // Null or a widget of another class gives a null pointer here, and the call does nothing.
        if (auto *f = dynamic_cast<TFR_VorgangsdruckVorgang01 *>(Frame))
            f->Aktualisieren();
    };
}

} // namespace ferolt::reporting
