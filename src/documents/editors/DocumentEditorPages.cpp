#include "DocumentEditorPages.h"

#include "DocumentEditorWindow.h"

#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigen01.h"
#include "reporting/documents/uFR_VorgangsVorschauAnzeigenDM.h"
#include "reporting/documentstore/uFR_VorgangsDokumentenVorschauAnzeigen01.h"
#include "reporting/documentstore/uFR_VorgangsDokumentenVorschauAnzeigenDM.h"

#include <QPointer>

namespace ferolt::documenteditors {

namespace {

bool gemischt(const TVorschauVorgangsListe &liste)
{
    for (const TVorschauVorgaenge &v : liste)
        if (v.Art != liste.first().Art)
            return true;
    return false;
}

// Another document chosen in a tab's list is the one the pages show; its edit button opens its tab.
template <class Modul> void listenEreignisseSetzen(Modul &dm, DocumentEditorWindow &w)
{
    QPointer<DocumentEditorWindow> fenster(&w);
    dm.VorgangsWechselEvent = [fenster](QObject *, TVorgangsArt a, std::int32_t i) {
        if (fenster)
            fenster->VorgangWaehlen(documents::TVorgangsArt(a), i, false);
    };
    dm.VorgangsBearbeitungEvent = [fenster](QObject *, TVorgangsArt a, std::int32_t i) {
        if (fenster)
            fenster->VorgangWaehlen(documents::TVorgangsArt(a), i, true);
    };
}

// The tab is made when it is first shown and follows the window's documents after that.
void dokumenteZeigen(DocumentEditorWindow &w)
{
    documents::TVorgangsArt art = w.art();
    int id = 0;
    w.angezeigterVorgang(art, id);
    const TVorschauVorgangsListe liste = w.vorschauListe();
    TFR_VorgangsDokumentenVorschauAnzeigen01 *f = VorgangsDokumentenVorschauFrame();
    // One frame for the program: a frame another window still shows goes first.
    if (f && f->parentWidget() != w.dokumenteSeite()) {
        VorgangsDokumentenVorschauFrameFreigeben();
        f = nullptr;
    }
    if (f)
        VorgangsDokumentenVorschauFrameAktualisieren(w.transaktion(), art, id, liste, gemischt(liste), true);
    else
        VorgangsDokumentenVorschauFrameErzeugen(w.transaktion(), w.dokumenteSeite(), art, id, liste, gemischt(liste), true);
    TFR_VorgangsDokumentenVorschauAnzeigenDM *dm = VorgangsDokumentenVorschauDatenmodul();
    if (!dm)
        return;
    listenEreignisseSetzen(*dm, w);
}

void dokumenteFreigeben(DocumentEditorWindow &w)
{
    if (TFR_VorgangsDokumentenVorschauAnzeigen01 *f = VorgangsDokumentenVorschauFrame(); f && f->parentWidget() == w.dokumenteSeite())
        VorgangsDokumentenVorschauFrameFreigeben();
}

// The print frame shows what the document holds in the editor: its edits are posted into the
// editor's transaction first, trailing empty positions go, and a document that fails its checks
// is not shown.
void vorschauZeigen(DocumentEditorWindow &w)
{
    documents::TVorgangsArt art = w.art();
    int id = 0;
    processing::DocumentEditingModule *m = nullptr;
    if (!w.angezeigterVorgang(art, id, &m) || !m || id <= 0)
        return;
    for (db::DataSet *d : {m->KopfDaten(), m->PositionsDaten()})
        if (d && d->isEditing())
            d->post();
    m->LeerePositionenFuerVorschauLoeschen();
    if (m->DatensatzPruefungVorVorschau() != 0)
        return;
    const TVorschauVorgangsListe liste = w.vorschauListe();
    // The preview switches between all open documents: none of them shows its empty rows.
    for (const TVorschauVorgaenge &v : liste) {
        processing::TVorgangsVerarbeitung *r = w.registryIfAny(v.Art);
        processing::DocumentEditingModule *andere = r ? r->moduleOfDocumentId(v.ID) : nullptr;
        if (!andere || andere == m || andere->SchreibschutzAktiv)
            continue;
        for (db::DataSet *d : {andere->KopfDaten(), andere->PositionsDaten()})
            if (d && d->isEditing())
                d->post();
        andere->LeerePositionenFuerVorschauLoeschen();
    }
    TVorschauVorgaenge eintrag;
    for (const TVorschauVorgaenge &v : liste)
        if (v.ID == id && v.Art == art)
            eintrag = v;
    db::FbTransaction *t = m->ZuVerwendendeTransaktion ? m->ZuVerwendendeTransaktion : w.transaktion();
    // One preview frame for the program: one shown elsewhere goes first.
    reporting::TFR_VorgangsVorschauAnzeigen01 *f = reporting::VorgangsVorschauFrame();
    if (f && f->parentWidget() != w.vorschauSeite()) {
        reporting::VorgangsVorschauFrameFreigeben();
        f = nullptr;
    }
    if (f)
        reporting::VorgangsVorschauFrameAktualisieren(t, art, id, eintrag.ZuletztAngezeigteVorlagenID, eintrag.ZuletztAngezeigteBriefpapierID,
                                                      liste, gemischt(liste), true, false);
    else
        reporting::VorgangsVorschauFrameErzeugen(t, w.vorschauSeite(), art, id, liste, gemischt(liste), true, false);
    reporting::TFR_VorgangsVorschauAnzeigenDM *dm = reporting::VorgangsVorschauDatenmodul();
    if (!dm)
        return;
    listenEreignisseSetzen(*dm, w);
    // An output from the tab locks through the window, which holds the row and saves it; a
    // write of its own would be refused meanwhile and undone by the window's next save.
    QPointer<DocumentEditorWindow> fenster(&w);
    dm->VorgangSperrEvent = [fenster](QObject *, TVorgangsArt a, std::int32_t i, std::int32_t briefpapier, std::int32_t vorlage,
                                      bool ausgegeben, bool proforma) {
        if (fenster)
            fenster->VorgangNachAusgabeSperren(documents::TVorgangsArt(a), i, briefpapier, vorlage, ausgegeben, proforma);
    };
}

} // namespace

void VorschauSeiteInstallieren()
{
    DocumentEditorPageHooks &h = documentEditorPageHooks();
    h.VorschauAktualisieren = vorschauZeigen;
    h.VorschauFreigeben = [](DocumentEditorWindow &w) {
        if (QWidget *f = reporting::VorgangsVorschauFrame(); f && f->parentWidget() == w.vorschauSeite())
            reporting::VorgangsVorschauFrameFreigeben();
    };
}

void DokumentenSeiteInstallieren()
{
    DocumentEditorPageHooks &h = documentEditorPageHooks();
    h.DokumenteAktualisieren = dokumenteZeigen;
    h.DokumenteFreigeben = dokumenteFreigeben;
}

} // namespace ferolt::documenteditors
