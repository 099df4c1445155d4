#include "DocumentEditorSession.h"

#include "DocumentEditorWindow.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "documents/processing/uFO_BestellvorschlaegeVerarbeiten01.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"

#include <optional>

namespace ferolt::documenteditors {

namespace {

// The configured default contact of a kind's new documents (none for dunning letters).
configuration::TStandardKontakt *standardKontakt(documents::TVorgangsArt art)
{
    TGlobal *g = Global();
    configuration::TStandardKontakte *k = g && g->glKonfiguration ? g->glKonfiguration->StandardKontakte() : nullptr;
    if (!k)
        return nullptr;
    switch (art) {
    case 0: return &k->skAngebote;
    case 1: return &k->skAuftraege;
    case 2: return &k->skLieferscheine;
    case 3: return &k->skRechnungen;
    case 4: return &k->skGutschriften;
    case 6: return &k->skBriefe;
    case 7: return &k->skBestellungen;
    case 8: return &k->skPreisanfragen;
    default: return nullptr;
    }
}

// The default contact stands for each listed contact in turn and is the configured one again
// when the scope ends, also after an exception.
struct StandardKontaktLeihe
{
    configuration::TStandardKontakt *ziel;
    configuration::TStandardKontakt alt;
    explicit StandardKontaktLeihe(configuration::TStandardKontakt *k) : ziel(k), alt(k ? *k : configuration::TStandardKontakt{}) {}
    ~StandardKontaktLeihe()
    {
        if (ziel)
            *ziel = alt;
    }
    void setzen(std::int32_t id)
    {
        if (!ziel)
            return;
        ziel->ID = id;
        ziel->AnschriftKomplett.clear();
    }
};

// Declared before the window, so it ends once the window is gone: the window's teardown lets go
// of its locks, and their commits wait for the disk beside the rest of the teardown, done before
// the editor returns.
using Freigabe = std::optional<TBenutzerDatensatzSperrung::FreigabeNebenher>;
void fensterEndeNebenher(Freigabe &freigabe)
{
    if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
        freigabe.emplace(dm->BenutzerDatensatzSperrung());
}

// Opening or making several documents shows its progress: "Angebote werden geöffnet...", then
// "Angebot 2 wird geöffnet" after the first, up to the count. Without a cancel button: the run
// takes every entry, so a button that asks to stop would stop nothing.
class MehrereVorgaengeFortschritt
{
public:
    MehrereVorgaengeFortschritt(const documents::DocumentKindTraits &t, int Anzahl, bool Neu)
        : m_t(t), m_anzahl(Anzahl), m_verb(Neu ? QStringLiteral("erstellt") : QStringLiteral("geöffnet"))
    {
        if (m_anzahl > 1)
            FortschrittsAnzeigeStarten(QStringLiteral("%1 werden %2...").arg(m_t.BezeichnungMehrzahl, m_verb), schritt(1), false,
                                       m_anzahl, false);
    }
    ~MehrereVorgaengeFortschritt()
    {
        if (m_anzahl > 1)
            FortschrittsAnzeigeBeenden();
    }
    // After entry i (from 0): the next one's number, the last one's own.
    void weiter(int i)
    {
        if (m_anzahl > 1)
            FortschrittsAnzeigeAktualisieren(schritt(i + 1 < m_anzahl ? i + 2 : i + 1), true, i + 1);
    }
    MehrereVorgaengeFortschritt(const MehrereVorgaengeFortschritt &) = delete;
    MehrereVorgaengeFortschritt &operator=(const MehrereVorgaengeFortschritt &) = delete;

private:
    QString schritt(int nr) const { return QStringLiteral("%1 %2 wird %3").arg(m_t.Bezeichnung).arg(nr).arg(m_verb); }

    const documents::DocumentKindTraits &m_t;
    int m_anzahl;
    QString m_verb;
};

db::FbConnection *verbindung()
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    return dm ? &dm->IB_ConnectionMain : nullptr;
}

} // namespace

DocumentEditorSession::DocumentEditorSession(documents::TVorgangsArt Art) : m_art(Art) {}

DocumentEditorSession::~DocumentEditorSession() = default;

std::unique_ptr<DocumentEditorWindow> DocumentEditorSession::fensterErzeugen(db::FbTransaction *Transaktion)
{
    return std::make_unique<DocumentEditorWindow>(m_art, Transaktion);
}

int DocumentEditorSession::Neu(db::FbTransaction *Transaktion, const TVorgangsKontaktListe *Kontakte,
                               const TVorgangsProduktListe *Produkte)
{
    const documents::DocumentKindTraits &t = *documents::VorgangsArtTraits(m_art);
    // The hourglass while the documents open, gone before the window shows.
    HourglassCursor warten;
    db::EditorTransaction et(verbindung(), Transaktion);
    if (!et->isActive())
        et->start();
    db::SavepointScope savepoint(et.borrowed(), t.Bezeichnung + QStringLiteral("Neu"));
    Freigabe freigabe;
    std::unique_ptr<DocumentEditorWindow> w = fensterErzeugen(et.get());
    w->setEigeneTransaktion(et.owned());
    const TVorgangsProduktListe produkte = Produkte ? *Produkte : TVorgangsProduktListe{};
    {
        StandardKontaktLeihe leihe(standardKontakt(m_art));
        if (!Kontakte || Kontakte->isEmpty()) {
            w->VorgangNeuOeffnen(produkte, true, false);
        } else {
            MehrereVorgaengeFortschritt fortschritt(t, int(Kontakte->size()), true);
            for (int i = 0; i < int(Kontakte->size()); ++i) {
                const TNeuerVorgangsKontakt &k = Kontakte->at(i);
                leihe.setzen(k.ID);
                w->VorgangNeuOeffnen(produkteFuerKontakt(produkte, k.ID));
                fortschritt.weiter(i);
            }
        }
    }
    warten.ende();
    const int r = ausfuehren(*w, et.get(), et.owned(), true);
    if (r == documents::EditorAbgebrochen) {
        fensterEndeNebenher(freigabe);
        return r;
    }
    if (et.owned() && et->isActive())
        et.commitOwn();
    savepoint.keep();
    afterOkCommitted(*w);
    fensterEndeNebenher(freigabe);
    return r;
}

int DocumentEditorSession::Bearbeiten(db::FbTransaction *Transaktion, const documents::TEditorVorgangsListe &Vorgaenge,
                                      bool VerknuepfteOeffnen, const documents::TErstellteVorgangsListe &WeitereVorgaenge)
{
    const documents::DocumentKindTraits &t = *documents::VorgangsArtTraits(m_art);
    // The hourglass while the documents open, gone before the window shows.
    HourglassCursor warten;
    db::EditorTransaction et(verbindung(), Transaktion);
    if (!et->isActive())
        et->start();
    db::SavepointScope savepoint(et.borrowed(), t.Bezeichnung + QStringLiteral("Bearbeiten"));
    Freigabe freigabe;
    std::unique_ptr<DocumentEditorWindow> w = fensterErzeugen(et.get());
    w->setEigeneTransaktion(et.owned());
    {
        MehrereVorgaengeFortschritt fortschritt(t, int(Vorgaenge.size()), false);
        for (int i = 0; i < int(Vorgaenge.size()); ++i) {
            w->VorgangBearbeitenOeffnen(m_art, Vorgaenge.at(i).ID, int(Vorgaenge.size()));
            fortschritt.weiter(i);
        }
    }
    // With linked documents: every document of each opened one's chain opens too.
    if (VerknuepfteOeffnen)
        for (const documents::TBestellItem &v : Vorgaenge) {
            if (!w->IstVorgangGeoeffnet(m_art, v.ID))
                continue;
            documents::TErstellteVorgangsListe verknuepft;
            processing::VerknuepfteVorgaengeErmitteln(et.get(), v.ID, m_art, verknuepft);
            w->VerknuepftenVorgangOeffnen(verknuepft);
        }
    w->VerknuepftenVorgangOeffnen(WeitereVorgaenge);
    // A conversion's made document comes to the front (of several, the one of the highest kind),
    // not its source, which the list sorted behind it and so opened last.
    const documents::TErstellterVorgang *gemacht = nullptr;
    for (const documents::TErstellterVorgang &v : WeitereVorgaenge)
        if (v.Neu && v.VorgangsID > 0 && (!gemacht || v.VorgangsArt > gemacht->VorgangsArt))
            gemacht = &v;
    if (gemacht)
        w->VorgangWaehlen(gemacht->VorgangsArt, gemacht->VorgangsID, true);
    warten.ende();
    const int r = ausfuehren(*w, et.get(), et.owned(), false);
    if (r == documents::EditorAbgebrochen) {
        fensterEndeNebenher(freigabe);
        return r;
    }
    if (et.owned() && et->isActive())
        et.commitOwn();
    savepoint.keep();
    afterOkCommitted(*w);
    fensterEndeNebenher(freigabe);
    return r;
}

int DocumentEditorSession::ausfuehren(DocumentEditorWindow &Fenster, db::FbTransaction *, bool eigene, bool Neu)
{
    // Nothing opened: the window is not shown.
    if (Fenster.dokumentTabs() == 0)
        return documents::EditorAbgebrochen;
    if (Fenster.exec() != QDialog::Accepted)
        return documents::EditorAbgebrochen;
    int ergebnis = documents::EditorOk;
    if (Neu) {
        const processing::TVorgangsVerarbeitung *r = Fenster.registryIfAny(m_art);
        ergebnis = r ? r->highestDocumentId() : documents::EditorAbgebrochen;
    }
    // A caller's transaction is the caller's to commit.
    if (eigene)
        Fenster.AlleCommitten();
    return ergebnis;
}

void DocumentEditorSession::afterOkCommitted(DocumentEditorWindow &Fenster)
{
    if (Fenster.pub_ZuVerarbeitendeProdukte.isEmpty())
        return;
    documents::TListeDerAusgewaehltenVorgaenge bestellungen;
    TVorgangsDruckOptionen druck = vdoNichtDrucken;
    processing::BestellvorschlaegeVerarbeiten(nullptr, bestellungen, druck, true, Fenster.pub_ZuVerarbeitendeProdukte);
}

void DocumentEditorSession::eintraegeInstallieren()
{
    documents::DocumentEditorEntries &e = documents::documentEditorEntries();
    e.Neu[size_t(m_art)] = [this](db::FbTransaction *t, const TVorgangsKontaktListe *k, const TVorgangsProduktListe *p) {
        return Neu(t, k, p);
    };
    e.Bearbeiten[size_t(m_art)] = [this](db::FbTransaction *t, const documents::TEditorVorgangsListe &v, bool verknuepft,
                                         const documents::TErstellteVorgangsListe &weitere) {
        return Bearbeiten(t, v, verknuepft, weitere);
    };
}

} // namespace ferolt::documenteditors
