#include "uFR_VorgangsdruckVorgang01.h"

#include "uFR_VorgangsdruckVorgangDM.h"
#include "uUN_Briefpapier.h"
#include "uUN_ExportAusgabeVorgang.h"
#include "uUN_Vorgangsdruck.h"
#include "uUN_VorgangsdruckVorgang.h"

#include "platform/report/Report.h"
#include "platform/report/TextComponents.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Reportvorlagen.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include <QCheckBox>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ferolt::reporting {

namespace {

struct AktionsEintrag
{
    TExportAusgabeArt art;
    const char *text;
    bool export_;
};

const AktionsEintrag aktionsEintraege[] = {
    {eaaDrucken, "Drucken", false},
    {eaaDirektdruck, "Direktdruck", false},
    {eaaFaxen, "Faxen", false},
    {eaaDirektfax, "Direktfax", false},
    {eaaEmail_Voreinstellung, "Per E-Mail versenden", false},
    {eaaPDF_Voreinstellung, "Im PDF-Format exportieren", true},
    {eaaExcel, "Im Excel-Format exportieren", true},
    {eaaRTF, "Im RTF-Format exportieren", true},
    {eaaHTML, "Im HTML-Format exportieren", true},
    {eaaText, "Im Text-Format exportieren", true},
};

const char *const sprachNamen[] = {"Deutsch", "Englisch", "Französisch", "Russisch", "Türkisch", "Chinesisch", "Spanisch", "Italienisch"};

// A box that keeps the mouse wheel away while it is closed.
class RadlosesFeld : public ferolt::ui::ImageComboBox
{
public:
    using ImageComboBox::ImageComboBox;

protected:
    void wheelEvent(QWheelEvent *e) override { e->ignore(); }
};

} // namespace

TFR_VorgangsdruckVorgang01::TFR_VorgangsdruckVorgang01(QWidget *Parent, TFR_VorgangsdruckVorgangDM &Modul)
    : QWidget(Parent), m_modul(Modul), m_vorschau(std::make_unique<TBenutzerdefinierteVorschau>())
{
    setObjectName(QStringLiteral("TFR_VorgangsdruckVorgang01"));
    auto *haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben);
    auto feld = [&](const QString &titel, const QString &name, int dehnung) {
        auto *spalte = new QVBoxLayout;
        spalte->addWidget(new QLabel(titel, this));
        auto *box = new RadlosesFeld(this);
        box->setObjectName(name);
        spalte->addWidget(box);
        oben->addLayout(spalte, dehnung);
        return box;
    };
    m_sprache = feld(QStringLiteral("Sprache"), QStringLiteral("cxComboBoxSprache"), 1);
    m_vorlage = feld(QStringLiteral("Druckvorlage"), QStringLiteral("cxComboBoxDruckvorlage"), 2);
    m_briefpapier = feld(QStringLiteral("Briefpapier"), QStringLiteral("cxComboBoxBriefpapier"), 2);

    auto *teiler = new QSplitter(Qt::Horizontal, this);
    haupt->addWidget(teiler, 1);
    m_vorschauFlaeche = new QWidget(teiler);
    m_vorschauFlaeche->setObjectName(QStringLiteral("PanelVorschau"));
    auto *leiste = new QWidget(teiler);
    leiste->setObjectName(QStringLiteral("PanelAktionen"));
    leiste->setFixedWidth(170);
    auto *aktionen = new QVBoxLayout(leiste);
    m_proforma = new QCheckBox(QStringLiteral("Proformadruck"), leiste);
    aktionen->addWidget(m_proforma);
    bool exportTitel = false;
    aktionen->addWidget(new QLabel(QStringLiteral("Ausgabe"), leiste));
    for (const AktionsEintrag &e : aktionsEintraege) {
        if (e.export_ && !exportTitel) {
            aktionen->addWidget(new QLabel(QStringLiteral("Export"), leiste));
            exportTitel = true;
        }
        auto *b = new QToolButton(leiste);
        b->setText(QString::fromUtf8(e.text));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        aktionen->addWidget(b);
        m_aktionen.append({e.art, b});
        const TExportAusgabeArt art = e.art;
        connect(b, &QToolButton::clicked, this, [this, art] { AusgabeDurchfuehren(art); });
    }
    aktionen->addStretch(1);
    teiler->setStretchFactor(0, 1);

    connect(m_sprache, &QComboBox::activated, this, [this] { SpracheGewechselt(TSprache(m_sprache->value().toInt())); });
    connect(m_vorlage, &QComboBox::activated, this, [this] { DruckvorlageGewechselt(m_vorlage->value().toInt()); });
    connect(m_briefpapier, &QComboBox::activated, this, [this] { BriefpapierGewechselt(m_briefpapier->value().toInt()); });
    connect(m_proforma, &QCheckBox::toggled, this, [this](bool an) {
        if (!m_fuellt)
            ProformadruckGewechselt(an);
    });
}

TFR_VorgangsdruckVorgang01::~TFR_VorgangsdruckVorgang01() = default;

QToolButton *TFR_VorgangsdruckVorgang01::Aktion(TExportAusgabeArt Art) const
{
    for (const auto &p : m_aktionen)
        if (p.first == Art)
            return p.second;
    return nullptr;
}

void TFR_VorgangsdruckVorgang01::boxenFuellen()
{
    m_fuellt = true;
    ferolt::ui::PickItemList sprachen;
    for (int s = spDeutsch; s <= spItalienisch; ++s)
        sprachen.add(QString::fromUtf8(sprachNamen[s - spDeutsch]), s);
    m_sprache->setItems(sprachen);
    m_sprache->setValue(int(m_modul.ZuVerwendendeSprache));

    ferolt::ui::PickItemList vorlagen, papiere;
    std::int32_t vorlageID = 0, papierID = 0;
    if (m_modul.VorgangsdruckVorgang) {
        TReportvorlagen &v = *m_modul.VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen;
        const TReportvorlage *a = v.AktuelleReportvorlage();
        vorlageID = a ? a->ID() : 0;
        v.VorgangsDruckvorlagenComboboxFuellen(vorlagen, m_modul.ZuVerwendendeVorgangsArt, 0, vorlageID, m_modul.ZuVerwendendeSprache);
        TReportvorlagen &b = *m_modul.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen;
        const TReportvorlage *p = b.AktuelleReportvorlage();
        papierID = p && m_modul.BriefpapierDruckvorlagenGefunden ? p->ID() : 0;
        b.BriefpapierDruckvorlagenFuerVorgaengeComboboxFuellen(papiere, m_modul.ZuVerwendendeVorgangsArt, 0, papierID,
                                                               m_modul.ZuVerwendendeSprache);
    }
    if (papiere.indexOfValue(0) < 0)
        papiere.add(QStringLiteral("(ohne Briefpapier)"), 0);
    m_vorlage->setItems(vorlagen);
    m_vorlage->setValue(vorlageID);
    m_briefpapier->setItems(papiere);
    m_briefpapier->setValue(papierID);
    m_proforma->setChecked(m_modul.pub_ProformaDruck);
    m_fuellt = false;
}

void TFR_VorgangsdruckVorgang01::bedienbarkeitSetzen()
{
    const bool schreibschutz = m_modul.pub_SchreibschutzAktiv;
    const bool vorlagen = m_modul.VorgangsDruckvorlagenGefunden;
    m_sprache->setEnabled(!schreibschutz);
    m_vorlage->setEnabled(!schreibschutz && vorlagen);
    m_briefpapier->setEnabled(!schreibschutz && vorlagen && !m_modul.pub_FehlerBeimLaden);
    m_proforma->setEnabled(!schreibschutz && !m_modul.pub_VorgangBereitsAusgegeben && vorlagen);
    for (const auto &p : m_aktionen)
        p.second->setEnabled(!schreibschutz && !m_hinweis);
}

void TFR_VorgangsdruckVorgang01::hinweisZeigen(const QString &Text)
{
    m_hinweis = true;
    m_modul.ppMemoHinweisFehlendeDaten().setText(Text);
    m_vorschau->VorschauAktivieren(m_vorschauFlaeche, &m_modul.ppReportFehlendeDaten());
}

void TFR_VorgangsdruckVorgang01::anzeigen()
{
    m_hinweis = false;
    if (!m_modul.VorgangsDruckvorlagenGefunden)
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenVorgangsDruckvorlagen());
    else if (m_modul.pub_FehlerBeimLaden)
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiUngueltigerDruckvorlage());
    else if (!m_modul.pub_VorschauBenutzerrechtErteilt(false))
        hinweisZeigen(TVorgangsdruckVorgang::BildeHinweistextBeiFehlendenBenutzerrechten());
    else if (m_vorschau->VorschauAktivieren(m_vorschauFlaeche, &m_modul.ppReportVorgang()) != 0)
        m_hinweis = true;
    bedienbarkeitSetzen();
}

void TFR_VorgangsdruckVorgang01::Aktualisieren()
{
    boxenFuellen();
    anzeigen();
}

void TFR_VorgangsdruckVorgang01::SpracheGewechselt(TSprache Sprache)
{
    if (!m_modul.VorgangsdruckVorgang || Sprache == m_modul.ZuVerwendendeSprache)
        return;
    m_modul.ZuVerwendendeSprache = Sprache;
    TReportvorlagen &b = *m_modul.VorgangsdruckVorgang->vdvBriefpapier->bfpBriefpapierVorlagen;
    m_modul.BriefpapierEntfernen();
    m_modul.BriefpapierDruckvorlagenGefunden = b.ExistierenBriefpapierDruckvorlagenZuSprache(Sprache);
    if (m_modul.BriefpapierDruckvorlagenGefunden) {
        m_modul.VorgangsdruckVorgang->ZuVerwendendeBriefpapierDruckvorlageErmitteln(0, Sprache);
        const TReportvorlage *p = b.AktuelleReportvorlage();
        m_modul.pub_DatenDerBriefpapierDruckvorlageZuIDHolen(p ? p->ID() : 0);
        m_modul.BriefpapierHinzuschaltenUndLaden();
    }
    m_modul.DatenHolen();
    if (m_modul.VorgangsdruckAktualisierungsEvent)
        m_modul.VorgangsdruckAktualisierungsEvent(&m_modul, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID, Sprache);
    Aktualisieren();
}

void TFR_VorgangsdruckVorgang01::DruckvorlageGewechselt(std::int32_t ID)
{
    if (!m_modul.VorgangsdruckVorgang)
        return;
    TVorgangsdruck &druck = *m_modul.VorgangsdruckVorgang->vdvVorgangsdruck;
    const TReportvorlage *alt = druck.vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    const std::int32_t vorher = alt ? alt->ID() : 0;
    if (ID == vorher)
        return;
    druck.ZuVerwendendeVorgangsDruckvorlageErmitteln(ID, m_modul.ZuVerwendendeSprache);
    m_modul.pub_DatenDerVorgangsDruckvorlageZuIDHolen(ID);
    if (m_modul.pub_VorgangsReportNeuLaden() != 0) {
        // The previous template comes back.
        druck.ZuVerwendendeVorgangsDruckvorlageErmitteln(vorher, m_modul.ZuVerwendendeSprache);
        m_modul.pub_DatenDerVorgangsDruckvorlageZuIDHolen(vorher);
        m_modul.pub_FehlerBeimLaden = m_modul.pub_VorgangsReportNeuLaden() != 0;
    }
    m_modul.BriefpapierEntfernen();
    if (m_modul.BriefpapierDruckvorlagenGefunden && !m_modul.pub_FehlerBeimLaden && m_briefpapier->value().toInt() > 0)
        m_modul.BriefpapierHinzuschaltenUndLaden();
    const TReportvorlage *neu = druck.vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    if (m_modul.VorgangsdruckVorlagenwechselEvent)
        m_modul.VorgangsdruckVorlagenwechselEvent(&m_modul, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID,
                                                  neu ? neu->ID() : 0, m_briefpapier->value().toInt());
    Aktualisieren();
}

void TFR_VorgangsdruckVorgang01::BriefpapierGewechselt(std::int32_t ID)
{
    if (!m_modul.VorgangsdruckVorgang)
        return;
    m_modul.BriefpapierEntfernen();
    std::int32_t gezeigt = 0;
    if (ID > 0) {
        m_modul.VorgangsdruckVorgang->ZuVerwendendeBriefpapierDruckvorlageErmitteln(ID, m_modul.ZuVerwendendeSprache);
        m_modul.pub_DatenDerBriefpapierDruckvorlageZuIDHolen(ID);
        gezeigt = m_modul.BriefpapierHinzuschaltenUndLaden() == 0 ? ID : -1;
    }
    anzeigen();
    m_fuellt = true;
    if (!m_briefpapier->setValue(gezeigt) && gezeigt == -1)
        m_briefpapier->setCurrentIndex(-1);
    m_fuellt = false;
    const TReportvorlage *v = m_modul.VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage();
    if (m_modul.VorgangsdruckVorlagenwechselEvent)
        m_modul.VorgangsdruckVorlagenwechselEvent(&m_modul, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID,
                                                  v ? v->ID() : 0, gezeigt);
}

void TFR_VorgangsdruckVorgang01::ProformadruckGewechselt(bool An)
{
    if (m_modul.pub_ProformaDruck == An)
        return;
    m_modul.pub_ProformaDruck = An;
    m_modul.ProformaFlagUebertragen();
    m_modul.pub_HauptdatenNachAenderungDerProformadruckoptionNeuHolen(m_vorlage->value().toInt(), m_briefpapier->value().toInt());
    anzeigen();
}

void TFR_VorgangsdruckVorgang01::sperrEvent(bool Ausgegeben)
{
    if (!m_modul.VorgangsdruckSperrEvent)
        return;
    const TReportvorlage *v = m_modul.VorgangsdruckVorgang
                                  ? m_modul.VorgangsdruckVorgang->vdvVorgangsdruck->vdVorgangsDruckvorlagen->AktuelleReportvorlage()
                                  : nullptr;
    m_modul.VorgangsdruckSperrEvent(&m_modul, m_modul.ZuVerwendendeVorgangsArt, m_modul.ZuVerwendendeVorgangsID,
                                    std::max(0, m_briefpapier->value().toInt()), v ? v->ID() : 0, Ausgegeben, m_modul.pub_ProformaDruck);
}

std::uint8_t TFR_VorgangsdruckVorgang01::AusgabeDurchfuehren(TExportAusgabeArt Art)
{
    if (m_modul.pub_SchreibschutzAktiv || m_hinweis || !m_modul.pub_ExportAusgabeVorgang)
        return 1;
    if (!m_modul.pub_AusgabeBenutzerrechtErteilt() || !m_modul.pub_RechnungslimitAuswertungInOrdnung()
        || !m_modul.pub_AusgabeImZusammenhangMitLeerenVorgaengenMoeglich())
        return 1;
    // Before the output the host saves the document and notes template and letterhead.
    sperrEvent(false);
    QString archiv;
    const bool email = Art == eaaEmail_Voreinstellung || Art == eaaEmail_RB_PDF || Art == eaaEmail_Gnostice_PDF;
    if (email && m_modul.pub_DokumentenAuswahlVornehmen(archiv) != 0)
        return 1;
    m_modul.ProformaFlagUebertragen();
    const std::uint8_t r = m_modul.pub_ExportAusgabeVorgang->ExportAusgabeDurchfuehren(
        Art, m_modul.pub_DateinamenFuerDenExportZusammensetzen(), m_modul.ZuVerwendendeTransaktion, m_modul.ZuVerwendendeVorgangsArt,
        m_modul.ZuVerwendendeVorgangsID, m_modul.KontaktID());
    if (!archiv.isEmpty())
        QFile::remove(archiv);
    if (r == 0) {
        sperrEvent(!m_modul.pub_ProformaDruck);
        if (!m_modul.pub_ProformaDruck)
            m_modul.pub_VorgangBereitsAusgegeben = true;
        bedienbarkeitSetzen();
    }
    return r;
}

void VorgangsdruckFrameEintragen(VorgangsdruckFrameSeam &s)
{
    s.FrameErzeugen = [](QWidget *Panel, TFR_VorgangsdruckVorgangDM &Modul) -> QWidget * {
        auto *f = new TFR_VorgangsdruckVorgang01(Panel, Modul);
        if (Panel) {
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
        if (auto *f = dynamic_cast<TFR_VorgangsdruckVorgang01 *>(Frame))
            f->Aktualisieren();
    };
}

} // namespace ferolt::reporting
