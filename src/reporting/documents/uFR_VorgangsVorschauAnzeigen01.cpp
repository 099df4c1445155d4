/*
 * Runs the preview of a document list: the list on the left, the print frame for the focused
 * document on the right. One data module and one frame exist for the whole program, and the free
 * functions at the end create, refresh and release them. Changing the row builds a print order
 * from that row's columns and re-targets the print frame; template changes and outputs come back
 * through events to the data module. The data module must outlive both the frame and the print
 * module's events, which hold references to it.
 */
#include "uFR_VorgangsVorschauAnzeigen01.h"

#include "uFR_VorgangsVorschauAnzeigenDM.h"
#include "uFR_VorgangsdruckVorgangDM.h"

#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>

namespace ferolt::reporting {

namespace {

// The data module is owned here. The frame belongs to its Qt parent and is only watched: if the
// panel is destroyed, the pointer turns null by itself while the data module stays.
struct Instanz
{
    std::unique_ptr<TFR_VorgangsVorschauAnzeigenDM> dm;
    QPointer<TFR_VorgangsVorschauAnzeigen01> frame;
};

Instanz &instanz()
{
    static Instanz i;
    return i;
}

// Compares ID and kind, as the same ID may occur under several kinds. The result points into the
// list and is valid only while that list is unchanged; null when the document is not in it.
const TVorschauVorgaenge *eintragZu(const TVorschauVorgangsListe &liste, TVorgangsArt art, std::int32_t id)
{
    for (const TVorschauVorgaenge &v : liste)
        if (v.ID == id && v.Art == art)
            return &v;
    return nullptr;
}

// Fills in what every print order takes from the data module. Template, letterhead, write
// protection and lock are left at their defaults for the caller to set.
TVorgangsdruckAuftrag auftrag(TFR_VorgangsVorschauAnzeigenDM &dm, TVorgangsArt art, std::int32_t id)
{
    TVorgangsdruckAuftrag a;
    a.Transaktion = dm.Transaktion();
    a.VorgangsArt = art;
    a.VorgangsID = id;
    a.ProformaVorgaengeEnthalten = dm.IstInDerVorschauListeEinProformaVorgangEnthalten;
    a.RechnungslimitHinweisAnzeigen = dm.pub_RechnungslimitHinweisAnzeigen;
    a.RechnungslimitBetrag = dm.pub_RechnungslimitBetrag;
    a.AusgabeWegenLeererVorgaengeNichtMoeglich = dm.pub_AusgabeWegenLeererVorgaengeNichtMoeglich;
    return a;
}

// The print module's template change and output go to this module (each time the print frame is
// made or re-targeted: the print module may be a new one).
void druckEreignisseVerbinden(TFR_VorgangsVorschauAnzeigenDM &dm)
{
    // There may be no print module yet; callers that create the print frame therefore connect
    // after creating it.
    TFR_VorgangsdruckVorgangDM *m = VorgangsdruckVorgangDM();
    if (!m)
        return;
    m->VorgangsdruckVorlagenwechselEvent = [&dm](QObject *, std::uint8_t art, std::int32_t id, std::int32_t vorlage, std::int32_t brief) {
        dm.VorlagenGewechselt(art, id, vorlage, brief);
    };
    // Letterhead comes before template here, the other way round from the event above. Both are
    // plain integers, so a mix-up would compile.
    m->VorgangsdruckSperrEvent = [&dm](QObject *sender, std::uint8_t art, std::int32_t id, std::int32_t brief, std::int32_t vorlage,
                                       bool ausgegeben, bool proforma) {
        dm.VorgangAusgegeben(sender, art, id, brief, vorlage, ausgegeben, proforma);
    };
}

} // namespace

TFR_VorgangsVorschauAnzeigen01::TFR_VorgangsVorschauAnzeigen01(TFR_VorgangsVorschauAnzeigenDM &dm, QWidget *parent)
    : TVorgangsAuswahlFrame(dm.SQLMemTableVorgangsListe(), QStringLiteral("FR_VorgangsVorschauAnzeigen01"),
                            QStringLiteral("cxGridVorgangsVorschauAnzeigen"), parent),
      m_dm(dm)
{
    // The sizes work as a ratio: 283 of 1000, so the list takes roughly 28 % of the width, about
    // 340 of 1200 pixels.
    m_splitter->setSizes({283, 717});
    Gewechselt = [this](int) { VorgangWechseln(); };
    BearbeitenGeklickt = [this](int zeile) {
        if (m_dm.VorgangsBearbeitungEvent)
            m_dm.VorgangsBearbeitungEvent(this, ArtInZeile(zeile), IDInZeile(zeile));
    };
    // Writes into the row focused at the moment of the call, not into one looked up by ID.
    m_dm.ZeileVorlagenSchreiben = [this](std::int32_t vorlage, std::int32_t brief) {
        VorlagenSchreiben(view()->focusedRowIndex(), vorlage, brief);
    };
}

// The data module can live on after the frame, and the callback holds this frame's pointer, so it
// must be cleared.
TFR_VorgangsVorschauAnzeigen01::~TFR_VorgangsVorschauAnzeigen01() { m_dm.ZeileVorlagenSchreiben = {}; }

// The print frame is shared by the program; it counts as this frame's own only when it sits in the
// right-hand panel, otherwise the result is null.
QWidget *TFR_VorgangsVorschauAnzeigen01::Druckframe() const
{
    QWidget *f = VorgangsdruckVorgangFrame();
    return f && f->parentWidget() == RzPanelSplitterRechts ? f : nullptr;
}

// Kind and ID of the row to start on come from the data module, so ZustandSetzen has to run before
// this.
void TFR_VorgangsVorschauAnzeigen01::ListeFuellen(const TVorschauVorgangsListe &Liste)
{
    TVorgangsAuswahlFrame::ListeFuellen(Liste, m_dm.ZuVerwendendeVorgangsArt, m_dm.UebergebeneVorgangsID);
}

void TFR_VorgangsVorschauAnzeigen01::FrameAktualisieren(std::uint8_t, std::int32_t)
{
    // A mixed list never counts as this case, even when the kind handed in is 6. Both parameters
    // are ignored; the view follows the data module's state.
    const bool brief = !m_dm.GemischteVorgangsAnsicht && m_dm.ZuVerwendendeVorgangsArt == 6;
    AnsichtSetzen(m_dm.AuswahlTitel(), m_dm.NummernSpaltenTitel(), m_dm.GemischteVorgangsAnsicht, !brief,
                  m_dm.SollBearbeitungsSpalteAngezeigtWerden, m_dm.AnzahlVorgaenge);
}

void TFR_VorgangsVorschauAnzeigen01::FrameAktivieren(bool) { Grid->setFocus(); }

void TFR_VorgangsVorschauAnzeigen01::VorgangWechseln()
{
    const int zeile = view()->focusedRowIndex();
    // Without a focused row, as in an empty list, the print frame keeps what it shows.
    if (zeile < 0)
        return;
    const TVorgangsArt art = ArtInZeile(zeile);
    const std::int32_t id = IDInZeile(zeile);
    TVorgangsdruckAuftrag a = auftrag(m_dm, art, id);
    a.DruckvorlagenID = Wert(zeile, "LETTER_TEMPLATEID").toInt();
    a.BriefpapierID = Wert(zeile, "LETTER_LAYOUTID").toInt();
    a.Schreibschutz = Wert(zeile, "READ_ONLY").toBool();
    // Taken from the row as it was listed; only VorgangsVorschauFrameAktualisieren asks for the
    // lock again.
    a.VorgangBereitsAusgegeben = Wert(zeile, "LOCKED").toBool();
    a.RechnungslimitHinweisAnzeigen = Wert(zeile, "IGNORE_INVOICE_LIMIT").toBool();
    a.RechnungslimitBetrag = Wert(zeile, "INVOICE_LIMIT").toDouble();
    // Connected before the re-targeting, so that events raised during it already reach the data
    // module.
    druckEreignisseVerbinden(m_dm);
    VorgangsdruckVorgangFrameNeuAusrichten(a);
    // Reported last, when the print frame has already been given the new document.
    if (m_dm.VorgangsWechselEvent)
        m_dm.VorgangsWechselEvent(&m_dm, art, id);
}

TFR_VorgangsVorschauAnzeigenDM *VorgangsVorschauDatenmodul() { return instanz().dm.get(); }

TFR_VorgangsVorschauAnzeigen01 *VorgangsVorschauFrame() { return instanz().frame.data(); }

void VorgangsVorschauFrameErzeugen(db::FbTransaction *Transaktion, QWidget *Panel, TVorgangsArt VorgangsArt, std::int32_t AktuelleDatensatzID,
                                   const TVorschauVorgangsListe &VorgangsListe, bool GemischteVorgangsAnsicht,
                                   bool SollBearbeitungsSpalteAngezeigtWerden, bool AusgabeWegenLeererVorgaengeNichtMoeglich)
{
    Instanz &i = instanz();
    if (!i.dm)
        i.dm = std::make_unique<TFR_VorgangsVorschauAnzeigenDM>();
    TFR_VorgangsVorschauAnzeigenDM &dm = *i.dm;
    // Without a transaction the data module keeps the one it works with.
    if (Transaktion)
        dm.TransaktionBinden(Transaktion);
    dm.ZustandSetzen(VorgangsArt, AktuelleDatensatzID, VorgangsListe, GemischteVorgangsAnsicht, SollBearbeitungsSpalteAngezeigtWerden,
                     AusgabeWegenLeererVorgaengeNichtMoeglich);
    // The state above is set even when no frame is made, so a call without a panel only prepares
    // the data module. An existing frame is neither moved nor refilled; whoever wants a new one
    // must release the old one first.
    if (i.frame || !Panel)
        return;
    auto *f = new TFR_VorgangsVorschauAnzeigen01(dm, Panel);
    i.frame = f;
    // A panel that already has a layout keeps it, and the frame is added to that.
    if (!Panel->layout()) {
        auto *l = new QVBoxLayout(Panel);
        l->setContentsMargins(0, 0, 0, 0);
    }
    Panel->layout()->addWidget(f);
    f->ListeFuellen(VorgangsListe);
    // One print frame in the program: one shown elsewhere goes first.
    if (QWidget *alt = VorgangsdruckVorgangFrame(); alt && alt->parentWidget() != f->RzPanelSplitterRechts)
        VorgangsdruckVorgangFrameFreigeben();
    TVorgangsdruckAuftrag a = auftrag(dm, VorgangsArt, AktuelleDatensatzID);
    // A document that is not in the list keeps the print order's default values for both flags.
    if (const TVorschauVorgaenge *e = eintragZu(VorgangsListe, VorgangsArt, AktuelleDatensatzID)) {
        a.Schreibschutz = e->SchreibGeschuetzt;
        a.VorgangBereitsAusgegeben = e->Ausgegeben;
    }
    VorgangsdruckVorgangFrameErzeugen(f->RzPanelSplitterRechts, a);
    f->FrameAktualisieren(0, AktuelleDatensatzID);
    // Only now is there sure to be a print module made for this frame whose events can be
    // connected.
    druckEreignisseVerbinden(dm);
}

// The transaction parameter is not used; reading goes on through the data module's own state.
// Without a data module or a frame the call does nothing.
void VorgangsVorschauFrameAktualisieren(db::FbTransaction *, TVorgangsArt VorgangsArt, std::int32_t VorgangsID, std::int32_t VorlagenID,
                                        std::int32_t BriefpapierID, const TVorschauVorgangsListe &VorgangsListe, bool GemischteVorgangsAnsicht,
                                        bool SollBearbeitungsSpalteAngezeigtWerden, bool AusgabeWegenLeererVorgaengeNichtMoeglich)
{
    Instanz &i = instanz();
    if (!i.dm || !i.frame)
        return;
    TFR_VorgangsVorschauAnzeigenDM &dm = *i.dm;
    dm.ZustandSetzen(VorgangsArt, VorgangsID, VorgangsListe, GemischteVorgangsAnsicht, SollBearbeitungsSpalteAngezeigtWerden,
                     AusgabeWegenLeererVorgaengeNichtMoeglich);
    TVorgangsdruckAuftrag a = auftrag(dm, VorgangsArt, VorgangsID);
    // Template and letterhead come from the caller here, not from the columns of the row as in
    // VorgangWechseln.
    a.DruckvorlagenID = VorlagenID;
    a.BriefpapierID = BriefpapierID;
    // The shown document keeps its entry's read-only state (a refresh must not make a document
    // opened read-only printable); the lock is read anew, another user may have output it.
    if (const TVorschauVorgaenge *e = eintragZu(VorgangsListe, VorgangsArt, VorgangsID))
        a.Schreibschutz = e->SchreibGeschuetzt;
    a.VorgangBereitsAusgegeben = dm.VorgangGesperrt(VorgangsArt, VorgangsID);
    // An existing print frame in the panel is re-targeted; only when it is missing is a new one
    // built.
    if (i.frame->Druckframe()) {
        druckEreignisseVerbinden(dm);
        VorgangsdruckVorgangFrameNeuAusrichten(a);
    } else {
        // The print frame went meanwhile (an output without preview frees the print module).
        if (VorgangsdruckVorgangFrame())
            VorgangsdruckVorgangFrameFreigeben();
        VorgangsdruckVorgangFrameErzeugen(i.frame->RzPanelSplitterRechts, a);
    }
    // Needed once more because the branch above may just have created a print module without
    // events. Connecting twice only replaces the handlers.
    druckEreignisseVerbinden(dm);
    i.frame->ListeFuellen(VorgangsListe);
    i.frame->FrameAktualisieren(0, VorgangsID);
}

void VorgangsVorschauFrameFreigeben()
{
    Instanz &i = instanz();
    // The order counts: the print module's events refer to the data module, and the frame's
    // destructor still writes to it, so the data module goes last. A frame already destroyed by
    // its panel is null here, and deleting null does nothing.
    VorgangsdruckVorgangDatenmodulFreigeben();
    delete i.frame.data();
    i.dm.reset();
}

} // namespace ferolt::reporting
