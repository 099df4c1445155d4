/*
 * Keeps one preview tab for the whole process: a data module and a frame sit in a function-local
 * holder, and the free functions at the end create, refresh and release them. A call first writes
 * the editor's transaction, document and flags into the module; the frame then reads them back
 * when it fills its list and sets its captions. Choosing a row points the store frame on the right
 * at that document and passes the choice on through the module's event. The frame keeps a
 * reference to the module, so the module must be made first and destroyed last.
 */
#include "uFR_VorgangsDokumentenVorschauAnzeigen01.h"

#include "uFR_Dokumentenverwaltung01.h"
#include "uFR_VorgangsDokumentenVorschauAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/ui/grid/GridControl.h"

#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace {

// The module is owned here, the frame only watched: if Qt deletes the frame together with its tab
// sheet, the pointer turns null by itself, while the module stays until it is released.
struct Instanz
{
    std::unique_ptr<TFR_VorgangsDokumentenVorschauAnzeigenDM> dm;
    QPointer<TFR_VorgangsDokumentenVorschauAnzeigen01> frame;
};

Instanz &instanz()
{
    static Instanz i;
    return i;
}

TFR_VorgangsDokumentenVorschauAnzeigenDM &datenmodulErzeugen()
{
    Instanz &i = instanz();
    // An existing module is reused, so event handlers already set on it survive a second creation
    // call.
    if (!i.dm)
        i.dm = std::make_unique<TFR_VorgangsDokumentenVorschauAnzeigenDM>();
    return *i.dm;
}

void zustandSetzen(TFR_VorgangsDokumentenVorschauAnzeigenDM &dm, db::FbTransaction *t, TVorgangsArt art, std::int32_t id,
                   const TVorschauVorgangsListe &liste, bool gemischt, bool bearbeiten)
{
    // Null leaves an earlier binding as it is; it does not clear it.
    if (t)
        dm.TransaktionBinden(t);
    dm.ZuVerwendendeVorgangsArt = art;
    dm.UebergebeneVorgangsID = id;
    dm.GemischteVorgangsAnsicht = gemischt;
    dm.AnzahlVorgaenge = int(liste.size());
    dm.SollBearbeitungsSpalteAngezeigtWerden = bearbeiten;
}

// The entry of the document shown: its read-only state decides the store frame's, not the first
// entry's (a read-only document listed second must not open its files writable).
bool schreibgeschuetzt(const TVorschauVorgangsListe &liste, TVorgangsArt art, std::int32_t id)
{
    // The ID alone is not enough: in a mixed list two documents of different kinds may both have
    // ID 7.
    for (const TVorschauVorgaenge &v : liste)
        if (v.ID == id && v.Art == art)
            return v.SchreibGeschuetzt;
    return false;
}

} // namespace

TFR_VorgangsDokumentenVorschauAnzeigen01::TFR_VorgangsDokumentenVorschauAnzeigen01(TFR_VorgangsDokumentenVorschauAnzeigenDM &dm,
                                                                                   QWidget *parent)
    : TVorgangsAuswahlFrame(dm.VorgangsListe(), QStringLiteral("FR_VorgangsDokumentenVorschauAnzeigen01"),
                            QStringLiteral("cxGridVorgangsDokumentenVorschauAnzeigen"), parent),
      cxGridVorgangsDokumentenVorschauAnzeigen(Grid), m_dm(dm)
{
    m_splitter->setStretchFactor(0, 39);
    m_splitter->setStretchFactor(1, 61);
    // Both callbacks get a row number and turn it into kind and ID, which is what the module's
    // events carry.
    Gewechselt = [this](int zeile) { zeileGewechselt(zeile); };
    BearbeitenGeklickt = [this](int zeile) {
        // Looked up at the click, so an editor may set the handler after the frame was built.
        if (m_dm.VorgangsBearbeitungEvent)
            m_dm.VorgangsBearbeitungEvent(this, ArtInZeile(zeile), IDInZeile(zeile));
    };
}

TFR_VorgangsDokumentenVorschauAnzeigen01::~TFR_VorgangsDokumentenVorschauAnzeigen01() = default;

TFR_Dokumentenverwaltung01 *TFR_VorgangsDokumentenVorschauAnzeigen01::dokumentenverwaltung() const { return m_dokumente.data(); }

// Hides the base method of the same name and supplies kind and ID from the module, which must
// therefore be up to date before the call.
void TFR_VorgangsDokumentenVorschauAnzeigen01::ListeFuellen(const TVorschauVorgangsListe &Liste)
{
    TVorgangsAuswahlFrame::ListeFuellen(Liste, m_dm.ZuVerwendendeVorgangsArt, m_dm.UebergebeneVorgangsID);
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::FrameAktualisieren(int, std::int32_t)
{
    // The arguments of this method are unused; all values come from the module. The fourth value
    // is false only for kind 6 in an unmixed view: kind 6 mixed and kind 5 unmixed both give true.
    AnsichtSetzen(m_dm.AuswahlTitel(), m_dm.NummernSpaltenTitel(), m_dm.GemischteVorgangsAnsicht,
                  m_dm.GemischteVorgangsAnsicht || m_dm.ZuVerwendendeVorgangsArt != 6, m_dm.SollBearbeitungsSpalteAngezeigtWerden,
                  m_dm.AnzahlVorgaenge);
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::FrameAktivieren(bool Aktiv)
{
    if (Aktiv)
        Grid->setFocus();
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::DokumentenverwaltungZeigen(TVorgangsArt Art, std::int32_t ID, bool Schreibgeschuetzt)
{
    QWidget *f = DokumentenverwaltungFrameErzeugen(m_dm.Transaktion(), RzPanelSplitterRechts, VorgangsArtZuDokumentArt(Art), ID, Schreibgeschuetzt);
    // Null when the widget is of another type; the shortcut step is then skipped.
    m_dokumente = qobject_cast<TFR_Dokumentenverwaltung01 *>(f);
    // The editor's own keys stay the editor's.
    if (m_dokumente)
        m_dokumente->ShortcutsSetzen(false);
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::zeileGewechselt(int zeile)
{
    const TVorgangsArt art = ArtInZeile(zeile);
    const std::int32_t id = IDInZeile(zeile);
    // The store frame is switched before the event is raised, so a handler that calls
    // dokumentenverwaltung() gets the one for the new row.
    DokumentenverwaltungZeigen(art, id, Wert(zeile, "READ_ONLY").toBool());
    if (m_dm.VorgangsWechselEvent)
        m_dm.VorgangsWechselEvent(this, art, id);
}

TFR_VorgangsDokumentenVorschauAnzeigenDM *VorgangsDokumentenVorschauDatenmodul() { return instanz().dm.get(); }

TFR_VorgangsDokumentenVorschauAnzeigen01 *VorgangsDokumentenVorschauFrame() { return instanz().frame.data(); }

void VorgangsDokumentenVorschauFrameErzeugen(db::FbTransaction *Transaktion, QWidget *TabSheet, TVorgangsArt VorgangsArt,
                                             std::int32_t AktuelleDatensatzID, const TVorschauVorgangsListe &Vorgangsliste,
                                             bool GemischteAnsicht, bool BearbeitungsSpalteAnzeigen)
{
    TFR_VorgangsDokumentenVorschauAnzeigenDM &dm = datenmodulErzeugen();
    zustandSetzen(dm, Transaktion, VorgangsArt, AktuelleDatensatzID, Vorgangsliste, GemischteAnsicht, BearbeitungsSpalteAnzeigen);
    Instanz &i = instanz();
    // With a frame already there, the call only updates the module.
    if (i.frame)
        return;
    // The tab sheet becomes the Qt parent; without one the frame lives until it is released below.
    auto *f = new TFR_VorgangsDokumentenVorschauAnzeigen01(dm, TabSheet);
    // Published before the filling, so a handler that runs meanwhile can already find the frame.
    i.frame = f;
    if (TabSheet) {
        if (!TabSheet->layout()) {
            auto *l = new QVBoxLayout(TabSheet);
            l->setContentsMargins(0, 0, 0, 0);
        }
        TabSheet->layout()->addWidget(f);
    }
    f->ListeFuellen(Vorgangsliste);
    f->DokumentenverwaltungZeigen(VorgangsArt, AktuelleDatensatzID, schreibgeschuetzt(Vorgangsliste, VorgangsArt, AktuelleDatensatzID));
    f->FrameAktualisieren(4, AktuelleDatensatzID);
}

void VorgangsDokumentenVorschauFrameAktualisieren(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t AktuelleDatensatzID,
                                                  const TVorschauVorgangsListe &Vorgangsliste, bool GemischteAnsicht,
                                                  bool BearbeitungsSpalteAnzeigen)
{
    Instanz &i = instanz();
    if (!i.dm || !i.frame)
        return;
    zustandSetzen(*i.dm, Transaktion, VorgangsArt, AktuelleDatensatzID, Vorgangsliste, GemischteAnsicht, BearbeitungsSpalteAnzeigen);
    i.frame->DokumentenverwaltungZeigen(VorgangsArt, AktuelleDatensatzID, schreibgeschuetzt(Vorgangsliste, VorgangsArt, AktuelleDatensatzID));
    i.frame->ListeFuellen(Vorgangsliste);
    i.frame->FrameAktualisieren(4, AktuelleDatensatzID);
}

void VorgangsDokumentenVorschauFrameFreigeben()
{
    Instanz &i = instanz();
    if (i.frame) {
        // Fetched and freed while the preview frame that knows it still exists.
        if (TFR_Dokumentenverwaltung01 *d = i.frame->dokumentenverwaltung()) {
            // The store's entries free the frame they made last; ours may be another.
            if (DokumentenverwaltungFrame() == d)
                DokumentenverwaltungDatenmodulFreigeben();
            else
                delete d;
        }
        delete i.frame.data();
    }
    // Last, because the frame's reference to the module must hold until its destructor has run.
    i.dm.reset();
}
