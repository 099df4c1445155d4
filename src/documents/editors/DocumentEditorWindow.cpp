#include "DocumentEditorWindow.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/ui/DialogSeam.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::documenteditors {

namespace {

// The fixed tabs are told apart from document tabs by their data: a document tab holds its kind
// and list index, a fixed tab nothing.
constexpr int KeinDokument = -1;

int kodiert(documents::TVorgangsArt art, int index) { return int(art) * 100000 + index; }

bool recht(documents::TVorgangsArt art, const char *aktion)
{
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(art);
    const GridAktionsDienste &d = gridAktionsDienste();
    return t && d.rechtErteilt && d.rechtErteilt(t->Recht(aktion));
}

QWidget *seitenBehaelter(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace

DocumentEditorPageHooks &documentEditorPageHooks()
{
    static DocumentEditorPageHooks h;
    return h;
}

DocumentEditorWindow::DocumentEditorWindow(documents::TVorgangsArt Art, db::FbTransaction *Transaktion, QWidget *parent)
    : QDialog(parent), m_art(Art), m_transaktion(Transaktion)
{
    setObjectName(QStringLiteral("FO_%1NeuBearbeiten01").arg(documents::VorgangsArtTraits(Art)->Bezeichnung));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cxPageControlVorgaenge"));
    layout->addWidget(m_tabs, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    layout->addLayout(knoepfe);
    connect(ButtonSpeichern, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    // "Abbrechen" discards without asking; the close box asks when something changed.
    connect(ButtonAbbrechen, &QPushButton::clicked, this, [this] { done(editors::ResultAbort); });

    m_vorschau = seitenBehaelter(m_tabs);
    m_dokumente = seitenBehaelter(m_tabs);
    m_neu = seitenBehaelter(m_tabs);
    m_tabs->addTab(m_vorschau, QStringLiteral("Vorschau"));
    m_tabs->addTab(m_dokumente, QStringLiteral("Dokumente"));
    m_tabs->addTab(m_neu, QStringLiteral(" * "));
    for (int i = 0; i < 3; ++i)
        m_tabs->tabBar()->setTabData(i, KeinDokument);
    // The pages of other libraries (preview, stored documents) fill the fixed tabs.
    const DocumentEditorPageHooks &h = documentEditorPageHooks();
    if (h.VorschauErzeugen)
        h.VorschauErzeugen(*this, m_vorschau);
    if (h.DokumenteErzeugen)
        h.DokumenteErzeugen(*this, m_dokumente);
    connect(m_tabs, &QTabWidget::currentChanged, this, &DocumentEditorWindow::tabGewechselt);
    m_tabs->setTabsClosable(true);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int i) { TabSchliessen(i); });
    schliessKnoepfeSetzen();
    resize(1100, 750);
    titelAktualisieren();
}

DocumentEditorWindow::~DocumentEditorWindow()
{
    seitenFreigeben();
    for (auto &[art, r] : m_registries)
        r->AlleDatenModuleFreigeben();
}

processing::TVorgangsVerarbeitung &DocumentEditorWindow::registry(documents::TVorgangsArt Art)
{
    auto &r = m_registries[Art];
    if (!r)
        r = std::make_unique<processing::TVorgangsVerarbeitung>(Art);
    return *r;
}

processing::TVorgangsVerarbeitung *DocumentEditorWindow::registryIfAny(documents::TVorgangsArt Art) const
{
    const auto it = m_registries.find(Art);
    return it == m_registries.end() ? nullptr : it->second.get();
}

int DocumentEditorWindow::neuerTab(documents::TVorgangsArt Art, const QString &Beschriftung)
{
    // Document tabs stand before the fixed ones.
    const int tab = dokumentTabs();
    m_wechselSperre = true;
    m_tabs->insertTab(tab, seitenBehaelter(m_tabs), QStringLiteral("%1 (%2)").arg(documents::VorgangsArtTraits(Art)->Kuerzel, Beschriftung));
    m_tabs->tabBar()->setTabData(tab, KeinDokument);
    m_wechselSperre = false;
    schliessKnoepfeSetzen();
    return tab;
}

bool DocumentEditorWindow::VorgangNeuOeffnen(const TVorgangsProduktListe &Produkte)
{
    const int tab = neuerTab(m_art, QStringLiteral("neu"));
    int index = -1;
    try {
        index = registry(m_art).newDocument(m_transaktion, Produkte, m_tabs->widget(tab));
    } catch (...) {
        delete m_tabs->widget(tab);
        throw;
    }
    if (index < 0) {
        delete m_tabs->widget(tab);
        return false;
    }
    m_tabs->tabBar()->setTabData(tab, kodiert(m_art, index));
    tabBeschriften(tab);
    m_tabs->setCurrentIndex(tab);
    titelAktualisieren();
    return true;
}

bool DocumentEditorWindow::VorgangBearbeitenOeffnen(documents::TVorgangsArt Art, int VorgangsID, int Anzahl, bool WurdeUmgewandelt)
{
    if (registryIfAny(Art) && registryIfAny(Art)->indexOfDocumentId(VorgangsID) >= 0)
        return true;
    const int tab = neuerTab(Art, QString());
    int index = -1;
    try {
        index = registry(Art).editDocument(m_transaktion, VorgangsID, m_tabs->widget(tab), Anzahl, WurdeUmgewandelt, false);
    } catch (...) {
        delete m_tabs->widget(tab);
        throw;
    }
    // A document that could not be opened leaves no tab behind.
    if (index < 0) {
        delete m_tabs->widget(tab);
        return false;
    }
    m_tabs->tabBar()->setTabData(tab, kodiert(Art, index));
    tabBeschriften(tab);
    if (dokumentTabs() == 1)
        m_tabs->setCurrentIndex(tab);
    titelAktualisieren();
    return true;
}

int DocumentEditorWindow::VerknuepftenVorgangOeffnen(const documents::TErstellteVorgangsListe &Vorgaenge)
{
    int geoeffnet = 0;
    for (const documents::TErstellterVorgang &v : Vorgaenge) {
        if (v.VorgangsID <= 0 || !documents::VorgangsArtTraits(v.VorgangsArt))
            continue;
        // Another kind's document opens with that kind's right only.
        if (v.VorgangsArt != m_art && !recht(v.VorgangsArt, "Bearbeiten"))
            continue;
        if (VorgangBearbeitenOeffnen(v.VorgangsArt, v.VorgangsID, int(Vorgaenge.size())))
            ++geoeffnet;
    }
    return geoeffnet;
}

int DocumentEditorWindow::dokumentTabs() const
{
    int n = 0;
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->widget(i) != m_vorschau && m_tabs->widget(i) != m_dokumente && m_tabs->widget(i) != m_neu)
            ++n;
    return n;
}

processing::DocumentEditingModule *DocumentEditorWindow::modulVonTab(int TabIndex) const
{
    const int d = m_tabs->tabBar()->tabData(TabIndex).toInt();
    if (TabIndex < 0 || TabIndex >= m_tabs->count() || d < 0)
        return nullptr;
    const processing::TVorgangsVerarbeitung *r = registryIfAny(documents::TVorgangsArt(d / 100000));
    return r ? r->moduleAt(d % 100000) : nullptr;
}

bool DocumentEditorWindow::alleSchreibgeschuetzt() const
{
    for (const auto &[art, r] : m_registries)
        if (r->AnzahlVorgaenge() > 0 && !r->allReadOnly())
            return false;
    return true;
}

void DocumentEditorWindow::tabBeschriften(int TabIndex)
{
    processing::DocumentEditingModule *m = modulVonTab(TabIndex);
    if (!m)
        return;
    const documents::TVorgangsArt art = documents::TVorgangsArt(m_tabs->tabBar()->tabData(TabIndex).toInt() / 100000);
    const documents::DocumentKindTraits &t = *documents::VorgangsArtTraits(art);
    if (!t.HatNummer()) {
        // A kind without numbers (letters) is captioned by its recipient.
        QString name;
        if (db::DataSet *k = m->KopfDaten(); k && k->isOpen() && !k->eof())
            name = k->field(QStringLiteral("NAME1")).asString();
        m_tabs->setTabText(TabIndex, name.trimmed().isEmpty() ? t.Kuerzel + QStringLiteral(" ...")
                                                             : processing::DokumentTabTitel(t.Texte.TabTitel, name));
        return;
    }
    QString nummer;
    if (db::DataSet *k = m->KopfDaten(); k && k->isOpen() && !k->eof())
        if (db::Field *f = k->findField(t.VorgangsNummerFeldname))
            nummer = f->asString();
    m_tabs->setTabText(TabIndex, QStringLiteral("%1 (%2)").arg(t.Kuerzel, nummer.isEmpty() ? QStringLiteral("neu") : nummer));
}

void DocumentEditorWindow::titelAktualisieren()
{
    QString titel = QStringLiteral("%1 neu / bearbeiten").arg(documents::VorgangsArtTraits(m_art)->Bezeichnung);
    if (dokumentTabs() > 0 && alleSchreibgeschuetzt())
        titel += QStringLiteral(" (* schreibgeschützt *)");
    setWindowTitle(titel);
}

TVorschauVorgangsListe DocumentEditorWindow::vorschauListe() const
{
    TVorschauVorgangsListe liste;
    for (int i = 0; i < m_tabs->count(); ++i) {
        const processing::DocumentEditingModule *m = modulVonTab(i);
        db::DataSet *kopf = m ? m->KopfDaten() : nullptr;
        if (!kopf || !kopf->isOpen())
            continue;
        const documents::TVorgangsArt art = documents::TVorgangsArt(m_tabs->tabBar()->tabData(i).toInt() / 100000);
        const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(art);
        const auto wert = [kopf](const QString &feld) { return kopf->findField(feld) ? kopf->field(feld).value() : QVariant(); };
        TVorschauVorgaenge v;
        v.ID = wert(QStringLiteral("ID")).toInt();
        v.Art = art;
        v.Bezeichnung = t->Kuerzel;
        v.Nummer = wert(t->VorgangsNummerFeldname).toString();
        v.Datum = wert(t->VorgangsDatumFeldname).toDateTime();
        v.Nachname = wert(QStringLiteral("NAME1")).toString();
        v.Vorname = wert(QStringLiteral("NAME2")).toString();
        v.NamensZusatz = wert(QStringLiteral("NAME3")).toString();
        v.ZuletztAngezeigteVorlagenID = wert(QStringLiteral("LASTPRINTTEMPLATEID")).toInt();
        v.ZuletztAngezeigteBriefpapierID = wert(QStringLiteral("LASTPRINTLAYOUTID")).toInt();
        v.SchreibGeschuetzt = m->SchreibschutzAktiv;
        v.Ausgegeben = wert(QStringLiteral("LOCKED")).toInt() != 0;
        liste << v;
    }
    return liste;
}

bool DocumentEditorWindow::angezeigterVorgang(documents::TVorgangsArt &Art, int &ID, processing::DocumentEditingModule **Modul) const
{
    int gefunden = -1;
    for (int i = 0; i < m_tabs->count(); ++i) {
        const processing::DocumentEditingModule *m = modulVonTab(i);
        if (m && m->KopfDaten() && (gefunden < 0 || m == m_angezeigt))
            gefunden = i;
    }
    if (gefunden < 0)
        return false;
    Art = documents::TVorgangsArt(m_tabs->tabBar()->tabData(gefunden).toInt() / 100000);
    db::DataSet *kopf = modulVonTab(gefunden)->KopfDaten();
    ID = kopf->isOpen() && kopf->findField(QStringLiteral("ID")) ? kopf->field(QStringLiteral("ID")).asInteger() : 0;
    if (Modul)
        *Modul = modulVonTab(gefunden);
    return true;
}

bool DocumentEditorWindow::VorgangWaehlen(documents::TVorgangsArt Art, int ID, bool zeigen)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        const processing::DocumentEditingModule *m = modulVonTab(i);
        db::DataSet *kopf = m ? m->KopfDaten() : nullptr;
        if (!kopf || !kopf->isOpen() || m_tabs->tabBar()->tabData(i).toInt() / 100000 != int(Art) ||
            kopf->field(QStringLiteral("ID")).asInteger() != ID)
            continue;
        m_angezeigt = m;
        if (zeigen)
            m_tabs->setCurrentIndex(i);
        return true;
    }
    return false;
}

void DocumentEditorWindow::tabGewechselt(int TabIndex)
{
    if (m_wechselSperre)
        return;
    QWidget *w = m_tabs->widget(TabIndex);
    if (const processing::DocumentEditingModule *m = modulVonTab(TabIndex))
        m_angezeigt = m;
    const DocumentEditorPageHooks &h = documentEditorPageHooks();
    if (w == m_neu) {
        // " * " makes a new document of the window's kind, with the right to.
        m_wechselSperre = true;
        m_tabs->setCurrentIndex(std::max(0, dokumentTabs() - 1));
        m_wechselSperre = false;
        if (!recht(m_art, "Neu")) {
            MeldungFehlendeRechte();
            return;
        }
        VorgangNeuOeffnen();
    } else if (w == m_vorschau && h.VorschauAktualisieren) {
        h.VorschauAktualisieren(*this);
    } else if (w == m_dokumente && h.DokumenteAktualisieren) {
        h.DokumenteAktualisieren(*this);
    }
}

bool DocumentEditorWindow::AlleSpeichern()
{
    for (auto &[art, r] : m_registries) {
        std::int8_t fehler = 0;
        const int stop = r->saveAll(false, &fehler);
        if (stop < 0)
            continue;
        if (processing::DocumentEditingModule *m = r->moduleAt(stop))
            saveFailed(art, *m, fehler);
        // The tab of the document whose save stopped is shown.
        for (int i = 0; i < m_tabs->count(); ++i)
            if (m_tabs->tabBar()->tabData(i).toInt() == kodiert(art, stop))
                m_tabs->setCurrentIndex(i);
        return false;
    }
    return true;
}

void DocumentEditorWindow::AlleAbbrechen()
{
    for (auto &[art, r] : m_registries)
        r->cancelAll(false);
}

void DocumentEditorWindow::AlleCommitten()
{
    for (auto &[art, r] : m_registries)
        r->commitAll();
}

void DocumentEditorWindow::seitenFreigeben()
{
    if (m_seitenFrei)
        return;
    m_seitenFrei = true;
    const DocumentEditorPageHooks &h = documentEditorPageHooks();
    if (h.VorschauFreigeben)
        h.VorschauFreigeben(*this);
    if (h.DokumenteFreigeben)
        h.DokumenteFreigeben(*this);
}

bool DocumentEditorWindow::geaendert() const
{
    for (const auto &[art, r] : m_registries)
        if (r->changedCount() > 0)
            return true;
    return false;
}

void DocumentEditorWindow::schliessKnoepfeSetzen()
{
    // The fixed tabs have no close button.
    for (int i = 0; i < m_tabs->count(); ++i)
        if (QWidget *w = m_tabs->widget(i); w == m_vorschau || w == m_dokumente || w == m_neu)
            m_tabs->tabBar()->setTabButton(i, QTabBar::RightSide, nullptr);
}

void DocumentEditorWindow::ListenIndizesNachSchliessenAnpassen(documents::TVorgangsArt Art, int GeschlossenerIndex)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        const int d = m_tabs->tabBar()->tabData(i).toInt();
        if (d >= 0 && d / 100000 == int(Art) && d % 100000 > GeschlossenerIndex)
            m_tabs->tabBar()->setTabData(i, d - 1);
    }
}

bool DocumentEditorWindow::TabSchliessen(int TabIndex)
{
    processing::DocumentEditingModule *m = modulVonTab(TabIndex);
    if (!m)
        return false;
    const int d = m_tabs->tabBar()->tabData(TabIndex).toInt();
    const documents::TVorgangsArt art = documents::TVorgangsArt(d / 100000);
    const int index = d % 100000;
    processing::TVorgangsVerarbeitung &r = registry(art);
    // The window's own kind keeps one document open.
    if (art == m_art && r.AnzahlVorgaenge() <= 1)
        return false;
    if (m->VorgangsStatus != documents::vsSchreibgeschuetzt && m->DatenWurdenGeaendert) {
        const int antwort = FrageAenderungenSpeichern();
        if (antwort == ferolt::ui::ButtonYes) {
            // Every failed save keeps the tab: its edits were neither saved nor discarded.
            if (const std::int8_t fehler = m->Speichern(false); fehler != 0) {
                saveFailed(art, *m, fehler);
                return false;
            }
        } else if (antwort == ferolt::ui::ButtonNo) {
            m->Abbrechen(false);
        } else {
            return false;
        }
    } else {
        m->Abbrechen(false);
    }
    QWidget *seite = m_tabs->widget(TabIndex);
    r.DatenModulZuListenIndexFreigeben(index);
    m_wechselSperre = true;
    delete seite;
    m_wechselSperre = false;
    ListenIndizesNachSchliessenAnpassen(art, index);
    titelAktualisieren();
    return true;
}

void DocumentEditorWindow::done(int r)
{
    if (r == QDialog::Accepted) {
        if (!AlleSpeichern())
            return;
    } else {
        // The close box asks before changes go; "Abbrechen" does not.
        if (r == QDialog::Rejected && geaendert() && FrageJaNein(QStringLiteral("Möchten Sie die Änderungen wirklich verwerfen?")) != ferolt::ui::ButtonYes)
            return;
        AlleAbbrechen();
    }
    seitenFreigeben();
    QDialog::done(r);
}

} // namespace ferolt::documenteditors
