#include "DocumentEditorWindow.h"
#include "DocumentEditorWindowHelpers.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/ui/DialogSeam.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/DataSet.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "DocumentEditingFrameBase.h"
#include "FrameParts.h"
#include "SupplierEditingFrameBase.h"
#include "documents/processing/uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "documents/processing/uFO_BestandsUndBedarfsOptionen01.h"
#include "documents/processing/uUN_Bestellvorschlaege.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/WindowSize.h"
#include "HeadPanels.h"

#include <algorithm>
#include <tuple>

#include <QPointer>
#include <QAbstractItemView>
#include <QIcon>
#include <QCursor>
#include <QKeyEvent>
#include <QDateTime>
#include <QDragMoveEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QFontMetrics>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionTab>
#include <QColor>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace ferolt::documenteditors {

namespace {

// The fixed tabs are told apart from document tabs by their data: a document tab holds its kind
// and list index, a fixed tab nothing.
constexpr int KeinDokument = -1;

int kodiert(documents::TVorgangsArt art, int index) { return int(art) * 100000 + index; }

// The hints of " * " and of the copy tab.
QPair<QString, QString> tabHinweise(documents::TVorgangsArt art)
{
    switch (art) {
    case 0: return {QStringLiteral("Neues Angebot erstellen"), QStringLiteral("Ein vorhandenes Angebot kopieren")};
    case 1: return {QStringLiteral("Neuen Auftrag erstellen"), QStringLiteral("Ein vorhandenen Auftrag kopieren")};
    case 2: return {QStringLiteral("Neues Lieferschein erstellen"), QStringLiteral("Ein vorhandenes Lieferschein kopieren")};
    case 3: return {QStringLiteral("Neue Rechnung erstellen"), QStringLiteral("Eine vorhandene Rechnung kopieren")};
    case 4: return {QStringLiteral("Neue Gutschrift erstellen"), QStringLiteral("Eine vorhandene Gutschrift kopieren")};
    case 7: return {QStringLiteral("Neue Bestellung erstellen"), QStringLiteral("Eine vorhandene Bestellung kopieren")};
    // "Preisanfrage" is feminine: not "Neues ..." / "Ein vorhandenes ...".
    case 8: return {QStringLiteral("Neue Preisanfrage erstellen"), QStringLiteral("Eine vorhandene Preisanfrage kopieren")};
    default: return {};
    }
}

// The messages of a save refused by the NAME1 rule: no recipient name / only empty positions.
QPair<QString, QString> nameRegelTexte(documents::TVorgangsArt art)
{
    // Subject, its pronoun form, article of the rule sentence, partner.
    const auto texte = [](const char *dies, const char *fuer, const char *ein, const char *wort, const char *partner) {
        return qMakePair(QStringLiteral("Für %1 %2 wurde kein %3 angegeben. Bitte geben Sie mindestens den Nachnamen des Empfängers ein.")
                             .arg(QLatin1String(fuer), QString::fromUtf8(wort), QLatin1String(partner)),
                         QStringLiteral("%1 %2 enthält nur leere Positionen. Damit %3 %2 abgespeichert werden kann, muss mindestens "
                                        "eine Position gefüllt sein.")
                             .arg(QLatin1String(dies), QString::fromUtf8(wort), QLatin1String(ein)));
    };
    switch (art) {
    case 0: return texte("Dieses", "dieses", "ein", "Angebot", "Kunde");
    case 1: return texte("Dieser", "diesen", "ein", "Auftrag", "Kunde");
    case 2: return texte("Dieser", "diesen", "ein", "Lieferschein", "Kunde");
    case 3: return texte("Diese", "diese", "eine", "Rechnung", "Kunde");
    case 4: return texte("Diese", "diese", "eine", "Gutschrift", "Kunde");
    case 7: return texte("Diese", "diese", "eine", "Bestellung", "Lieferant");
    case 8: return texte("Diese", "diese", "eine", "Preisanfrage", "Lieferant");
    default: return {};
    }
}

void wennVorhanden(db::DataSet &d, const char *feld, const QVariant &wert)
{
    if (db::Field *f = d.findField(QLatin1String(feld)))
        f->setValue(wert);
}

// While "Vorschau" or "Dokumente" is in front, the tab of the document they show is drawn bold
// (in the kind's colour), so the person sees which tab it is; the tab bar holds its index.
const char *const AngezeigterTab = "angezeigterTab";
const char *const AngezeigterTabFarbe = "angezeigterTabFarbe";

class AngezeigterTabStil : public QProxyStyle
{
public:
    // The bold tab is wider by what its bold caption needs, so the caption is not cut.
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size, const QWidget *widget) const override
    {
        QSize s = QProxyStyle::sizeFromContents(type, option, size, widget);
        const auto *leiste = qobject_cast<const QTabBar *>(widget);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        const int fett = leiste ? leiste->property(AngezeigterTab).toInt() : -1;
        if (type == CT_TabBarTab && tab && fett >= 0 && fett < leiste->count() && tab->text == leiste->tabText(fett)) {
            QFont f = leiste->font();
            f.setBold(true);
            s.rwidth() += std::max(0, QFontMetrics(f).horizontalAdvance(tab->text) - leiste->fontMetrics().horizontalAdvance(tab->text));
        }
        return s;
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const override
    {
        const auto *leiste = qobject_cast<const QTabBar *>(widget);
        const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
        const int fett = leiste ? leiste->property(AngezeigterTab).toInt() : -1;
        if (element != CE_TabBarTabLabel || !tab || fett < 0 || fett >= leiste->count() || !leiste->tabRect(fett).contains(tab->rect.center())) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        painter->save();
        QFont f = painter->font();
        f.setBold(true);
        painter->setFont(f);
        QStyleOptionTab o(*tab);
        if (const QColor farbe = leiste->property(AngezeigterTabFarbe).value<QColor>(); farbe.isValid())
            for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                o.palette.setColor(rolle, farbe);
        QProxyStyle::drawControl(element, &o, painter, widget);
        painter->restore();
    }
};

QWidget *seitenBehaelter(QWidget *parent)
{
    auto *w = new QWidget(parent);
    auto *l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return w;
}

} // namespace

bool recht(documents::TVorgangsArt art, const char *aktion)
{
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(art);
    const GridAktionsDienste &d = gridAktionsDienste();
    return t && d.rechtErteilt && d.rechtErteilt(t->Recht(aktion));
}

void postenFallsInBearbeitung(db::DataSet *d)
{
    if (d && d->isOpen() && d->isEditing())
        d->post();
}

DocumentEditingFrameBase *frameBasis(processing::DocumentEditingModule *m)
{
    return m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
}

DocumentEditorPageHooks &documentEditorPageHooks()
{
    static DocumentEditorPageHooks h;
    return h;
}

bool sperrtNachAusgabeMitSpeichern(documents::TVorgangsArt Art) { return Art == 3 || Art == 4 || Art == 7; }

void ZahlungskonditionFehlerZeigen(processing::DocumentEditingModule &Modul)
{
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(Modul.Frame());
    if (!f || !f->Kopffelder())
        return;
    QWidget *feld = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
    f->AdvOfficePager1()->setCurrentWidget(f->Kopffelder());
    feld->setFocus();
    auto *balloon = f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo"));
    if (!balloon) {
        balloon = new ferolt::ui::BalloonHint(f);
        balloon->setObjectName(QStringLiteral("JvBalloonHintInfo"));
        BalloonHintFehlerEinrichten(*balloon);
    }
    // The jump says why: the field's name alone read as a jump without reason. A company without
    // any condition is told where one is made, or the list to choose from stays empty.
    bool auswahl = false;
    if (auto *liste = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition)
        for (int i = 0; i < liste->count() && !auswahl; ++i)
            auswahl = liste->itemData(i).toInt() > 0;
    const QString text = auswahl ? QStringLiteral("Bitte wählen Sie eine Zahlungskondition aus.")
                                 : QStringLiteral("Bitte wählen Sie eine Zahlungskondition aus. Es ist noch keine angelegt: Sie legen sie "
                                                  "unter \"Kleinstammdaten\" → \"Zahlungsbedingungen\" an.");
    balloon->showAt(feld, text, BalloonHintAnzeigeDauer(int(text.size())));
}

HostedKindRules &hostedKindRules(documents::TVorgangsArt Art)
{
    static std::map<documents::TVorgangsArt, HostedKindRules> regeln;
    return regeln[Art];
}

DocumentEditorWindow::DocumentEditorWindow(documents::TVorgangsArt Art, db::FbTransaction *Transaktion, QWidget *parent)
    : ferolt::ui::FeroltForm(parent), m_art(Art), m_transaktion(Transaktion)
{
    setObjectName(QStringLiteral("FO_%1NeuBearbeiten01").arg(documents::VorgangsArtTraits(Art)->Bezeichnung));
    auto *layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cxPageControlVorgaenge"));
    layout->addWidget(m_tabs, 1);
    auto *knoepfe = new QHBoxLayout;
    const QString bezeichnung = documents::VorgangsArtTraits(Art)->Bezeichnung;
    ButtonUmwandeln = new QPushButton(QStringLiteral("%1 umwandeln in...").arg(bezeichnung), this);
    ButtonSammelvorgang = new QPushButton(QStringLiteral("Sammel-%1...").arg(bezeichnung), this);
    ButtonVerknuepfte = new QPushButton(QStringLiteral("Verknüpfte Vorgänge öffnen"), this);
    knoepfe->addWidget(ButtonSammelvorgang);
    knoepfe->addWidget(ButtonUmwandeln);
    knoepfe->addWidget(ButtonVerknuepfte);
    connect(ButtonUmwandeln, &QPushButton::clicked, this, [this] { Umwandeln(); });
    connect(ButtonSammelvorgang, &QPushButton::clicked, this, [this] { SammelVorgangErstellen(); });
    connect(ButtonVerknuepfte, &QPushButton::clicked, this, [this] { VerknuepfteVorgaengeOeffnen(); });
    // "Speichern" (F10) and "Abbrechen" (F11); "Abbrechen" discards without asking, the close box
    // asks when something changed.
    const ui::SaveCancelRow zeile = ui::addSaveCancelRow(this, knoepfe, editors::ResultAbort);
    ButtonSpeichern = zeile.saveButton;
    m_speichernAktion = zeile.saveAction;
    ButtonAbbrechen = zeile.cancelButton;
    // "Abbrechen" stands at the bottom right, "Speichern" left of it.
    for (int i = 0; i < knoepfe->count(); ++i)
        if (auto *l = qobject_cast<QBoxLayout *>(knoepfe->itemAt(i)->layout()); l && l->indexOf(ButtonAbbrechen) >= 0) {
            l->removeWidget(ButtonAbbrechen);
            l->addWidget(ButtonAbbrechen);
        }
    layout->addLayout(knoepfe);
    // No button of the window is pressed by Return: Return belongs to the field or cell.
    for (QPushButton *b : {ButtonUmwandeln, ButtonSammelvorgang, ButtonVerknuepfte, ButtonSpeichern, ButtonAbbrechen})
        b->setAutoDefault(false);

    m_vorschau = seitenBehaelter(m_tabs);
    m_dokumente = seitenBehaelter(m_tabs);
    m_neu = seitenBehaelter(m_tabs);
    m_kopie = seitenBehaelter(m_tabs);
    m_tabs->addTab(m_vorschau, QStringLiteral("Vorschau"));
    m_tabs->addTab(m_dokumente, QStringLiteral("Dokumente"));
    m_tabs->addTab(m_neu, QStringLiteral(" * "));
    // The copy tab has no caption: choosing it pops up the copy list.
    m_tabs->addTab(m_kopie, QString());
    for (int i = 0; i < 4; ++i)
        m_tabs->tabBar()->setTabData(i, KeinDokument);
    const QPair<QString, QString> hinweise = tabHinweise(Art);
    m_tabs->setTabToolTip(2, hinweise.first);
    m_tabs->setTabToolTip(3, hinweise.second);
    // The style reads the icon's files anew each time it is asked: it keeps one copy for every window.
    QVariant kopierIcon = style()->property("kopierTabIcon");
    if (!kopierIcon.isValid()) {
        kopierIcon = QVariant::fromValue(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
        style()->setProperty("kopierTabIcon", kopierIcon);
    }
    m_tabs->setTabIcon(3, kopierIcon.value<QIcon>());
    m_kopierMenue = new QMenu(this);
    m_kopierMenue->setObjectName(QStringLiteral("AdvPopupMenuKopierListe"));
    // Dragging over " * " makes a new document after a second.
    m_dragTimer = new QTimer(this);
    m_dragTimer->setInterval(1000);
    m_dragTimer->setSingleShot(true);
    connect(m_dragTimer, &QTimer::timeout, this, &DocumentEditorWindow::dragTimerAbgelaufen);
    m_tabs->tabBar()->setAcceptDrops(true);
    m_tabs->tabBar()->installEventFilter(this);
    m_tabs->installEventFilter(this);
    ferolt::ui::hideBalloonsOnAnyKey(this);
    // The pages of other libraries (preview, stored documents) fill the fixed tabs.
    const DocumentEditorPageHooks &h = documentEditorPageHooks();
    if (h.VorschauErzeugen)
        h.VorschauErzeugen(*this, m_vorschau);
    if (h.DokumenteErzeugen)
        h.DokumenteErzeugen(*this, m_dokumente);
    shownTabColourSetzen(QColor());
    connect(m_tabs, &QTabWidget::currentChanged, this, &DocumentEditorWindow::tabGewechselt);
    connect(m_tabs, &QTabWidget::tabCloseRequested, this, [this](int i) { TabSchliessen(i); });
    schliessKnoepfeSetzen();
    resize(1100, 750);
    titelAktualisieren();
}

DocumentEditorWindow::~DocumentEditorWindow()
{
    seitenFreigeben();
    sperrVorgaengeFreigeben();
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
    // "Vorschau" and "Dokumente" lead; a new document's tab goes directly before " * ".
    const int tab = m_tabs->indexOf(m_neu);
    m_wechselSperre = true;
    m_tabs->insertTab(tab, seitenBehaelter(m_tabs), QStringLiteral("%1 (%2)").arg(documents::VorgangsArtTraits(Art)->Kuerzel, Beschriftung));
    m_tabs->tabBar()->setTabData(tab, KeinDokument);
    m_wechselSperre = false;
    schliessKnoepfeSetzen();
    return tab;
}

int DocumentEditorWindow::tabMitDokument(documents::TVorgangsArt Art, const QString &Beschriftung,
                                         const std::function<int(QWidget *)> &Oeffnen)
{
    const int tab = neuerTab(Art, Beschriftung);
    int index = -1;
    try {
        index = Oeffnen(m_tabs->widget(tab));
    } catch (...) {
        delete m_tabs->widget(tab);
        throw;
    }
    // A document that could not be opened leaves no tab behind.
    if (index < 0) {
        delete m_tabs->widget(tab);
        titelAktualisieren();
        return -1;
    }
    m_tabs->tabBar()->setTabData(tab, kodiert(Art, index));
    ferolt::ui::growToShowContents(this);
    return tab;
}

int DocumentEditorWindow::angezeigterTab() const
{
    const QVariant v = m_tabs->tabBar()->property(AngezeigterTab);
    return v.isValid() ? v.toInt() : -1;
}

void DocumentEditorWindow::shownTabColourSetzen(const QColor &Farbe)
{
    QTabBar *leiste = m_tabs->tabBar();
    if (!dynamic_cast<AngezeigterTabStil *>(leiste->style())) {
        auto *stil = new AngezeigterTabStil;
        stil->setParent(leiste);
        leiste->setStyle(stil);
        leiste->setProperty(AngezeigterTab, -1);
    }
    leiste->setProperty(AngezeigterTabFarbe, Farbe);
    leiste->update();
}

void DocumentEditorWindow::VerknuepfungsKnoepfeAusblenden()
{
    for (QWidget *w : std::initializer_list<QWidget *>{ButtonUmwandeln, ButtonSammelvorgang, ButtonVerknuepfte})
        w->hide();
}

bool DocumentEditorWindow::VorgangNeuOeffnen(const TVorgangsProduktListe &Produkte, bool Zeigen, bool FuerKontakt)
{
    const int tab = tabMitDokument(m_art, QStringLiteral("neu"), [&](QWidget *seite) {
        // Products without a chosen contact (a product list's new document) ask about a foreign price.
        return registry(m_art).newDocument(m_transaktion, Produkte, seite, false,
                                           Produkte.isEmpty() || !FuerKontakt ? documents::wbvgKeineAngabe : produktWaehrungsbehandlung());
    });
    if (tab < 0)
        return false;
    tabBeschriften(tab);
    if (Zeigen)
        m_tabs->setCurrentIndex(tab);
    titelAktualisieren();
    return true;
}

bool DocumentEditorWindow::VorgangBearbeitenOeffnen(documents::TVorgangsArt Art, int VorgangsID, int Anzahl, bool WurdeUmgewandelt)
{
    if (registryIfAny(Art) && registryIfAny(Art)->indexOfDocumentId(VorgangsID) >= 0)
        return true;
    const int tab = tabMitDokument(Art, QString(), [&](QWidget *seite) {
        return registry(Art).editDocument(m_transaktion, VorgangsID, seite, Anzahl, WurdeUmgewandelt, false);
    });
    if (tab < 0)
        return false;
    tabBeschriften(tab);
    // Each document opened comes to the front, so after several the last one is shown.
    m_tabs->setCurrentIndex(tab);
    titelAktualisieren();
    return true;
}

int DocumentEditorWindow::VerknuepftenVorgangOeffnen(const documents::TErstellteVorgangsListe &Vorgaenge)
{
    int geoeffnet = 0;
    for (const documents::TErstellterVorgang &v : Vorgaenge) {
        if (v.VorgangsID <= 0 || !documents::VorgangsArtTraits(v.VorgangsArt) || (v.VorgangsArt != m_art && !linkedKind(v.VorgangsArt)))
            continue;
        if (IstVorgangGeoeffnet(v.VorgangsArt, v.VorgangsID))
            continue;
        if (!VorgangBearbeitenOeffnen(v.VorgangsArt, v.VorgangsID, int(Vorgaenge.size()), v.Neu))
            continue;
        ++geoeffnet;
        // Another kind's document is editable with that kind's right only, else read-only.
        if (v.VorgangsArt != m_art && !recht(v.VorgangsArt, "Bearbeiten")) {
            processing::DocumentEditingModule *m = registry(v.VorgangsArt).moduleOfDocumentId(v.VorgangsID);
            if (m && !m->SchreibschutzAktiv) {
                editors::recordLockRelease(documents::VorgangsArtTraits(v.VorgangsArt)->VorgangsKopfTabelle, v.VorgangsID);
                m->SchreibschutzAktivieren();
            }
            titelAktualisieren();
        }
    }
    return geoeffnet;
}

int DocumentEditorWindow::dokumentTab(int n) const
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (!istFesteSeite(i) && n-- == 0)
            return i;
    return -1;
}

int DocumentEditorWindow::dokumentTabs() const
{
    int n = 0;
    for (int i = 0; i < m_tabs->count(); ++i)
        if (!istFesteSeite(i))
            ++n;
    return n;
}

bool DocumentEditorWindow::istFesteSeite(int TabIndex) const
{
    const QWidget *w = m_tabs->widget(TabIndex);
    return w == m_vorschau || w == m_dokumente || w == m_neu || w == m_kopie;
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
    // Every kind's tab names its recipient, as the frame keeps it when the name changes; the
    // number stands in the head already.
    QString name;
    if (db::DataSet *k = m->KopfDaten(); k && k->isOpen() && !k->eof())
        if (db::Field *f = k->findField(QStringLiteral("NAME1")))
            name = f->asString();
    m_tabs->setTabText(TabIndex, tabText(TabIndex, name.trimmed().isEmpty() ? t.Kuerzel + QStringLiteral(" ...")
                                                                           : processing::DokumentTabTitel(t.Texte.TabTitel, name)));
}

QString DocumentEditorWindow::titelText(bool Schreibgeschuetzt) const
{
    QString titel = QStringLiteral("%1 neu / bearbeiten").arg(documents::VorgangsArtTraits(m_art)->Bezeichnung);
    if (Schreibgeschuetzt)
        titel += QStringLiteral(" (* schreibgeschützt *)");
    return titel;
}

void DocumentEditorWindow::titelAktualisieren()
{
    // The caption tells of the shown document (on the fixed pages the one they show), so a
    // read-only document beside editable ones is marked while it is in front.
    const processing::DocumentEditingModule *m = modulVonTab(m_tabs->currentIndex());
    documents::TVorgangsArt art = m_art;
    int id = 0;
    processing::DocumentEditingModule *gezeigt = nullptr;
    if (!m && angezeigterVorgang(art, id, &gezeigt))
        m = gezeigt;
    setWindowTitle(titelText(m && m->SchreibschutzAktiv));
    // With every open document read-only there is nothing to save: "Speichern" and F10 are off.
    const bool speichern = !alleSchreibgeschuetzt();
    ButtonSpeichern->setEnabled(speichern);
    m_speichernAktion->setEnabled(speichern);
    int fett = -1;
    if (m_tabs->currentWidget() == m_vorschau || m_tabs->currentWidget() == m_dokumente)
        for (int i = 0; i < m_tabs->count() && fett < 0; ++i)
            if (m && modulVonTab(i) == m)
                fett = i;
    if (QTabBar *leiste = m_tabs->tabBar(); leiste->property(AngezeigterTab).toInt() != fett) {
        const int vorher = leiste->property(AngezeigterTab).toInt();
        leiste->setProperty(AngezeigterTab, fett);
        // The caption set again lays the tabs out anew, with the bold one's width.
        for (int i : {vorher, fett})
            if (i >= 0 && i < leiste->count())
                leiste->setTabText(i, leiste->tabText(i));
        leiste->update();
    }
    schliessKnoepfeSetzen();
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
        titelAktualisieren();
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
    if (w == m_kopie) {
        // The page stays: the copy list pops up instead.
        m_wechselSperre = true;
        m_tabs->setCurrentIndex(m_vorherigerTab >= 0 && m_vorherigerTab < m_tabs->count() && m_tabs->widget(m_vorherigerTab) != m_kopie &&
                                        m_tabs->widget(m_vorherigerTab) != m_neu
                                    ? m_vorherigerTab
                                    : letzterDokumentTab());
        m_wechselSperre = false;
        KopierListeFuellen()->popup(QCursor::pos());
        return;
    }
    const int vorher = m_vorherigerTab;
    m_vorherigerTab = TabIndex;
    titelAktualisieren();
    aktionenSetzen();
    // The kind's checks before the preview (stock); a failure stays on the document.
    if (w == m_vorschau && !checkBeforePreviewOrConversion()) {
        m_wechselSperre = true;
        // A check that brought its failing document to the front leaves it there.
        if (m_tabs->currentWidget() == m_vorschau)
            m_tabs->setCurrentIndex(vorher >= 0 && vorher < m_tabs->count() && !istFesteSeite(vorher)
                                        ? vorher
                                        : letzterDokumentTab());
        m_vorherigerTab = m_tabs->currentIndex();
        m_wechselSperre = false;
        aktionenSetzen();
        return;
    }
    if (w == m_neu) {
        // " * " makes a new document of the window's kind, with the right to.
        m_wechselSperre = true;
        m_tabs->setCurrentIndex(letzterDokumentTab());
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
    } else if (processing::DocumentEditingModule *m = modulVonTab(TabIndex)) {
        // Back on a document: its fields as configured now and, when it takes typing, the empty
        // last row that the preview took away.
        if (DocumentEditingFrameBase *f = frameBasis(m)) {
            f->IndividuelleFelderSetzen();
            if (!m->SchreibschutzAktiv)
                leerZeileAnfuegen(m);
        }
    }
}

bool DocumentEditorWindow::VorschauPruefungDerArt(documents::TVorgangsArt Art)
{
    processing::TVorgangsVerarbeitung *r = registryIfAny(Art);
    std::int8_t fehler = 0;
    const int stop = r ? r->checkAllBeforePreview(fehler) : -1;
    if (stop < 0)
        return true;
    for (int i = 0; i < m_tabs->count(); ++i)
        if (modulVonTab(i) == r->moduleAt(stop))
            m_tabs->setCurrentIndex(i);
    if (fehler == -1 && r->moduleAt(stop))
        ZahlungskonditionFehlerZeigen(*r->moduleAt(stop));
    return false;
}

bool DocumentEditorWindow::AlleSpeichern() { return registrienSpeichern(false, false); }

bool DocumentEditorWindow::registrienSpeichern(bool AutoSpeicherungVorAusgabe, bool AlleRegistrienFragen)
{
    bool gespeichert = true;
    for (auto &[art, r] : m_registries) {
        std::int8_t fehler = 0;
        const int stop = r->saveAll(AutoSpeicherungVorAusgabe, &fehler);
        if (stop < 0)
            continue;
        // The tab of the document whose save stopped is shown, then the kind says why.
        for (int i = 0; i < m_tabs->count(); ++i)
            if (m_tabs->tabBar()->tabData(i).toInt() == kodiert(art, stop))
                m_tabs->setCurrentIndex(i);
        if (processing::DocumentEditingModule *m = r->moduleAt(stop))
            SpeichernFehlerMelden(art, *m, fehler);
        gespeichert = false;
        if (!AlleRegistrienFragen)
            break;
    }
    return gespeichert;
}

void DocumentEditorWindow::SpeichernFehlerMelden(documents::TVorgangsArt art, processing::DocumentEditingModule &m, std::int8_t code)
{
    if (const auto &melden = hostedKindRules(art).SpeichernFehlgeschlagen) {
        melden(m, code);
        return;
    }
    saveFailed(art, m, code);
}

void DocumentEditorWindow::saveFailed(documents::TVorgangsArt art, processing::DocumentEditingModule &m, std::int8_t code)
{
    // The kind's NAME1 rule says why a save was refused, in every window.
    if (code != -3)
        return;
    const QPair<QString, QString> t = nameRegelTexte(art);
    db::DataSet *k = m.KopfDaten();
    const bool ohneName = k && k->isOpen() && k->findField(QStringLiteral("NAME1")) &&
                          k->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty();
    const QString text = ohneName ? t.first : t.second;
    if (!text.isEmpty())
        MeldungHinweis(text);
}

void DocumentEditorWindow::AlleAbbrechen()
{
    for (auto &[art, r] : m_registries)
        r->cancelAll(false);
}

void DocumentEditorWindow::AlleCommitten()
{
    // The window has ended saved: while the commits wait for the disk beside, it lets go of its
    // frames and rows, and what nothing reads any more is freed beside as well.
    for (auto &[art, r] : m_registries)
        r->commitAll(true);
    for (auto &[art, r] : m_registries)
        r->ZeilenBeimCommitFreigeben();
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
    // Close buttons only beyond one document tab, and none while the shown invoice, credit note
    // or purchase order is locked by its output.
    bool schliessbar = dokumentTabs() >= 2;
    const int aktiv = m_tabs->currentIndex();
    if (const processing::DocumentEditingModule *m = modulVonTab(aktiv))
        if (sperrtNachAusgabeMitSpeichern(documents::TVorgangsArt(m_tabs->tabBar()->tabData(aktiv).toInt() / 100000)) &&
            m->VorgangsStatus == documents::vsGesperrt)
            schliessbar = false;
    if (m_tabs->tabsClosable() != schliessbar) {
        // The tab bar deletes its close buttons only once the event loop they were made in runs
        // again, which for a window still opening its documents is after the window: hidden now.
        if (!schliessbar)
            for (int i = 0; i < m_tabs->count(); ++i)
                for (QTabBar::ButtonPosition seite : {QTabBar::LeftSide, QTabBar::RightSide})
                    if (QWidget *b = m_tabs->tabBar()->tabButton(i, seite); b && b->inherits("CloseButton"))
                        b->hide();
        m_tabs->setTabsClosable(schliessbar);
    }
    // The fixed tabs have no close button (taken away only where there is one: each call lays
    // the tab bar out anew).
    for (int i = 0; i < m_tabs->count(); ++i)
        if (istFesteSeite(i) && m_tabs->tabBar()->tabButton(i, QTabBar::RightSide))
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
    // The last document tab has no close button; the window's own kind keeps one document open.
    if (dokumentTabs() < 2 || (art == m_art && r.AnzahlVorgaenge() <= 1))
        return false;
    // Invoices and credit notes note every closed tab in their history, read before the close.
    const documents::DocumentKindTraits &t = *documents::VorgangsArtTraits(art);
    const bool mitHistorie = art == 3 || art == 4;
    processing::TVorgangshistorieEintrag eintrag;
    eintrag.VorgangsArt = art;
    if (db::DataSet *k = m->KopfDaten(); k && k->isOpen() && !k->eof()) {
        eintrag.VorgangsID = k->findField(QStringLiteral("ID")) ? k->field(QStringLiteral("ID")).asInteger() : 0;
        if (db::Field *f = k->findField(t.VorgangsNummerFeldname))
            eintrag.VorgangsNummer = f->asString();
    }
    bool verworfen = false;
    if (m->VorgangsStatus != documents::vsSchreibgeschuetzt && m->DatenWurdenGeaendert) {
        const int antwort = FrageAenderungenSpeichern();
        if (antwort == ferolt::ui::ButtonYes) {
            // Every failed save keeps the tab: its edits were neither saved nor discarded.
            if (const std::int8_t ergebnis = m->Speichern(false); ergebnis != 0) {
                // Closing a tab tells an invoice or purchase order without positions by its name:
                // without one, what is missing first is the recipient.
                if (ergebnis == -3 && (art == 3 || art == 7))
                    DocumentEditorWindow::saveFailed(art, *m, ergebnis);
                else
                    SpeichernFehlerMelden(art, *m, ergebnis);
                return false;
            }
        } else if (antwort == ferolt::ui::ButtonNo) {
            // The window's transaction may still be committed by another tab's save: what this
            // tab posted goes back to its stored version.
            m->Abbrechen(true);
            verworfen = true;
        } else {
            return false;
        }
    } else {
        m->Abbrechen(true);
    }
    if (mitHistorie && eintrag.VorgangsID > 0) {
        eintrag.EintragsTyp = etvhTabSchliessung;
        processing::VorgangshistorieEintragSchreiben(eintrag);
        // Discarding a numbered document with later ones of its kind may leave a gap.
        const std::int32_t spaetere = art == 3 ? documents::AnzahlSpaetererRechnungen(m->ZuVerwendendeTransaktion, eintrag.VorgangsID, {})
                                               : documents::AnzahlSpaetererGutschriften(m->ZuVerwendendeTransaktion, eintrag.VorgangsID, {});
        if (verworfen && spaetere > 0) {
            MeldungWarnung(art == 3 ? QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Rechnung weitere Rechnungen erstellt wurden, "
                                                     "kann es durch diese Aktion zu Lücken in den Rechnungsnummern kommen.")
                                    : QStringLiteral("Achtung: dadurch, dass nach der ausgewählten Gutschrift weitere Gutschriften erstellt "
                                                     "wurden, kann es durch diese Aktion zu Lücken in den Gutschriftsnummern kommen."));
            eintrag.EintragsTyp = etvhWarnungNummernkreisLuecken;
            eintrag.EintragsGrund = QStringLiteral("Mögliche Lücken im Nummernkreis");
            processing::VorgangshistorieEintragSchreiben(eintrag);
        }
    }
    QWidget *seite = m_tabs->widget(TabIndex);
    const bool warAktiv = m_tabs->currentIndex() == TabIndex;
    r.DatenModulZuListenIndexFreigeben(index);
    m_wechselSperre = true;
    delete seite;
    m_wechselSperre = false;
    ListenIndizesNachSchliessenAnpassen(art, index);
    if (warAktiv) {
        // The tab to the right comes to the front; where that is " * ", the last document's tab
        // does, and no new document is made.
        if (istFesteSeite(m_tabs->currentIndex()))
            m_tabs->setCurrentIndex(letzterDokumentTab());
        else
            tabGewechselt(m_tabs->currentIndex());
    }
    m_vorherigerTab = m_tabs->currentIndex();
    titelAktualisieren();
    // A preview or documents page shown meanwhile lists the open documents: the closed one leaves it.
    const DocumentEditorPageHooks &h = documentEditorPageHooks();
    if (m_tabs->currentWidget() == m_vorschau && h.VorschauAktualisieren)
        h.VorschauAktualisieren(*this);
    else if (m_tabs->currentWidget() == m_dokumente && h.DokumenteAktualisieren)
        h.DokumenteAktualisieren(*this);
    return true;
}

bool DocumentEditorWindow::nurGesperrteDokumente() const
{
    int n = 0;
    for (const auto &[art, g] : m_registries)
        for (int i = 0; i < g->AnzahlVorgaenge(); ++i) {
            const processing::DocumentEditingModule *m = g->moduleAt(i);
            if (!m || !sperrtNachAusgabeMitSpeichern(art) ||
                (m->VorgangsStatus != documents::vsGesperrt && (art == 4 || m->VorgangsStatus != documents::vsStorniert)))
                return false;
            ++n;
        }
    return n > 0;
}

void DocumentEditorWindow::done(int r)
{
    // Only locked or cancelled invoices, credit notes and purchase orders: nothing is left to
    // ask about, the close box saves what their output wrote.
    if (r == QDialog::Rejected && nurGesperrteDokumente())
        r = QDialog::Accepted;
    if (r == QDialog::Accepted) {
        // A save that throws is reported and the window stays open: ending with OK would commit
        // a half-saved run.
        try {
            if (!AlleSpeichern() || !okPathExtra())
                return;
        } catch (const std::exception &e) {
            MeldungFehler(QString::fromUtf8(e.what()));
            return;
        }
    } else {
        // The close box asks whether to save the changes; "Abbrechen" discards without asking.
        // A field still being typed into (Escape pressed there) is written first, so that what
        // was typed counts as a change and is asked about instead of lost.
        documents::TVorgangsArt gezeigt = 0;
        int gezeigtID = 0;
        processing::DocumentEditingModule *modul = nullptr;
        if (r == QDialog::Rejected && angezeigterVorgang(gezeigt, gezeigtID, &modul) && modul && modul->Frame())
            modul->Frame()->eingabenUebernehmen();
        if (r == QDialog::Rejected && geaendert() && ButtonSpeichern->isEnabled()) {
            const int antwort = FrageAenderungenSpeichern();
            if (antwort == ferolt::ui::ButtonYes) {
                done(QDialog::Accepted);
                return;
            }
            if (antwort != ferolt::ui::ButtonNo)
                return;
        }
        // The registries' own cancel warns once of gaps the discarded new invoices leave.
        // An invoice, credit note or purchase order locked by its output keeps what the output
        // wrote, a stored quote, order, delivery note or price request its output mark: the
        // window ends with OK, so the entry commits it.
        bool gesperrt = false;
        for (const auto &[a, g] : m_registries)
            if ((sperrtNachAusgabeMitSpeichern(a) && g->anyLocked()) || g->anyOutputKeptOnCancel() ||
                g->anyOutputMarkKeptOnDiscard())
                gesperrt = true;
        for (auto &[art, g] : m_registries)
            g->cancelAll(gesperrt);
        if (gesperrt)
            r = QDialog::Accepted;
    }
    seitenFreigeben();
    sperrVorgaengeFreigeben();
    // Ending with OK in a transaction of its own, which the session commits once the window is
    // gone: the commit already waits for the disk beside the window's hiding.
    if (r == QDialog::Accepted && m_eigeneTransaktion)
        for (auto &[art, g] : m_registries)
            g->commitAll(true);
    FeroltForm::done(r);
}

// ---------------------------------------------------------------- conversion, collective, linked

DocumentEditorWindow::UmwandlungsTexte DocumentEditorWindow::umwandlungsTexte() const { return umwandlungsTexteDerArt(m_art); }

DocumentEditorWindow::UmwandlungsTexte DocumentEditorWindow::umwandlungsTexteDerArt(documents::TVorgangsArt Art)
{
    // The subject of the messages in its grammatical forms: "Das Angebot", "des Angebots".
    QString der, des, sammelDer, sammelDes;
    switch (Art) {
    case 0:
        der = QStringLiteral("Das Angebot"), des = QStringLiteral("des Angebots");
        sammelDer = QStringLiteral("Das Sammel-Angebot"), sammelDes = QStringLiteral("des Sammel-Angebots");
        break;
    case 1:
        der = QStringLiteral("Der Auftrag"), des = QStringLiteral("des Auftrags");
        sammelDer = QStringLiteral("Der Sammel-Auftrag"), sammelDes = QStringLiteral("des Sammel-Auftrags");
        break;
    case 2:
        der = QStringLiteral("Der Lieferschein"), des = QStringLiteral("des Lieferscheins");
        sammelDer = QStringLiteral("Der Sammel-Lieferschein"), sammelDes = QStringLiteral("des Sammel-Lieferscheins");
        break;
    case 3:
    case 7:
    // Feminine for price requests too ("Die Preisanfrage", never "Das").
    case 8: {
        const QString b = documents::VorgangsArtTraits(Art)->Bezeichnung;
        der = QStringLiteral("Die %1").arg(b), des = QStringLiteral("der %1").arg(b);
        sammelDer = QStringLiteral("Die Sammel-%1").arg(b), sammelDes = QStringLiteral("der Sammel-%1").arg(b);
        break;
    }
    default: {
        const QString b = documents::VorgangsArtTraits(Art)->Bezeichnung;
        der = QStringLiteral("Der Vorgang (%1)").arg(b), des = QStringLiteral("des Vorgangs (%1)").arg(b);
        sammelDer = QStringLiteral("Der Sammel-Vorgang (%1)").arg(b), sammelDes = QStringLiteral("des Sammel-Vorgangs (%1)").arg(b);
    }
    }
    UmwandlungsTexte t;
    t.KeinePositionen = QStringLiteral("%1 kann nicht umgewandelt werden, weil noch keine Positionen hinterlegt sind.").arg(der);
    t.KeinKunde = QStringLiteral("%1 kann nicht umgewandelt werden, weil noch kein %2 hinterlegt ist.")
                      .arg(der, Art == 7 || Art == 8 ? QStringLiteral("Lieferant") : QStringLiteral("Kunde"));
    t.VerknuepfteGesperrt = QStringLiteral("%1 kann nicht umgewandelt werden, weil mindestens einer der bereits verknüpften Vorgänge "
                                           "von einem anderen Benutzer bearbeitet wird.")
                                .arg(der);
    t.UmwandlungsFehler = QStringLiteral("Bei der Umwandlung %1 ist ein Fehler aufgetreten.").arg(des);
    t.QuellenGesperrt = QStringLiteral("%1 kann nicht erstellt werden, weil mindestens einer der ausgewählten Quell-Vorgänge von einem "
                                       "anderen Benutzer bearbeitet wird.")
                            .arg(sammelDer);
    t.SammelFehler = QStringLiteral("Bei der Erstellung %1 ist ein Fehler aufgetreten.").arg(sammelDes);
    std::tie(t.SpeichernOhneKunde, t.SpeichernNurLeerePositionen) = nameRegelTexte(Art);
    return t;
}

void DocumentEditorWindow::afterConversionOpened(int, const documents::TErstellteVorgangsListe &) {}

processing::DocumentEditingModule *DocumentEditorWindow::aktivesEigenesModul() const
{
    const int tab = m_tabs->currentIndex();
    const int d = m_tabs->tabBar()->tabData(tab).toInt();
    if (d < 0 || d / 100000 != int(m_art)) {
        const int erster = dokumentTab(0);
        return modulVonTab(erster) && m_tabs->tabBar()->tabData(erster).toInt() / 100000 == int(m_art) ? modulVonTab(erster) : nullptr;
    }
    return modulVonTab(tab);
}

int DocumentEditorWindow::aktiveVorgangsID() const
{
    processing::DocumentEditingModule *m = aktivesEigenesModul();
    db::DataSet *k = m ? m->KopfDaten() : nullptr;
    return k && k->isOpen() && !k->eof() && k->findField(QStringLiteral("ID")) ? k->field(QStringLiteral("ID")).asInteger() : 0;
}

bool DocumentEditorWindow::IstVorgangGeoeffnet(documents::TVorgangsArt Art, int VorgangsID) const
{
    const processing::TVorgangsVerarbeitung *r = registryIfAny(Art);
    return r && VorgangsID > 0 && r->indexOfDocumentId(VorgangsID) >= 0;
}

void DocumentEditorWindow::leerZeileAnfuegen(processing::DocumentEditingModule *Modul)
{
    if (DocumentEditingFrameBase *f = frameBasis(Modul); f && f->LeerZeileAnfuegen)
        f->LeerZeileAnfuegen();
}

void DocumentEditorWindow::sperrVorgaengeFreigeben()
{
    for (const auto &[tabelle, id] : std::as_const(m_sperrVorgaenge))
        editors::recordLockRelease(tabelle, id);
    m_sperrVorgaenge.clear();
}

// ---------------------------------------------------------------- copy tab, drag timer, output

QMenu *DocumentEditorWindow::KopierListeFuellen()
{
    m_kopierMenue->clear();
    const documents::DocumentKindTraits &t = *documents::VorgangsArtTraits(m_art);
    for (int i = 0; i < m_tabs->count(); ++i) {
        const int d = m_tabs->tabBar()->tabData(i).toInt();
        processing::DocumentEditingModule *m = modulVonTab(i);
        db::DataSet *k = m ? m->KopfDaten() : nullptr;
        if (d < 0 || d / 100000 != int(m_art) || !k || !k->isOpen() || !kopierbar(*m))
            continue;
        const QString nummer = k->findField(t.VorgangsNummerFeldname) ? k->field(t.VorgangsNummerFeldname).asString() : QString();
        const QString name = k->findField(QStringLiteral("NAME1")) ? k->field(QStringLiteral("NAME1")).asString().trimmed() : QString();
        // Kinds without a number (letters) are listed as their tabs read.
        QAction *a = m_kopierMenue->addAction(t.VorgangsNummerFeldname.isEmpty()
                                                  ? m_tabs->tabText(i)
                                                  : QStringLiteral("%1 %2: %3").arg(t.Kuerzel, nummer, name.isEmpty() ? QStringLiteral("(keine Angabe)") : name));
        const int index = d % 100000;
        connect(a, &QAction::triggered, this, [this, index] { VorhandenenVorgangKopieren(index); });
    }
    return m_kopierMenue;
}

int DocumentEditorWindow::VorhandenenVorgangKopieren(int ListenIndex)
{
    if (!recht(m_art, "Neu")) {
        MeldungFehlendeRechte();
        return -1;
    }
    processing::DocumentEditingModule *quelle = registry(m_art).moduleAt(ListenIndex);
    db::DataSet *qk = quelle ? quelle->KopfDaten() : nullptr;
    if (!qk || !qk->isOpen() || qk->eof())
        return -1;
    postenFallsInBearbeitung(qk);
    postenFallsInBearbeitung(quelle->PositionsDaten());
    const documents::DocumentKindTraits &t = *documents::VorgangsArtTraits(m_art);
    const int quellID = qk->field(QStringLiteral("ID")).asInteger();
    if (quellID <= 0)
        return -1;
    const QString quellNummer = qk->findField(t.VorgangsNummerFeldname) ? qk->field(t.VorgangsNummerFeldname).asString() : QString();
    int kreis = quelle->AktNummernkreis ? quelle->AktNummernkreis->ID() : 0;
    if (const auto *p = dynamic_cast<const processing::PositionDocumentModule *>(quelle); p && p->ZuVerwendendeNummernKreisID() > 0)
        kreis = p->ZuVerwendendeNummernKreisID();
    const TKontaktArt kontaktArt =
        IntZuKontaktArt(qk->findField(QStringLiteral("CONTACT_KIND")) ? qk->field(QStringLiteral("CONTACT_KIND")).asInteger() : 0);
    int neueID = -1;
    try {
        neueID = documents::VorgangKopieren(m_art, m_transaktion, m_transaktion, quellID, kontaktArt, kreis);
    } catch (const std::exception &e) {
        // The copy undid its rows; the window stays as it was.
        MeldungFehler(QString::fromUtf8(e.what()));
        return -1;
    }
    if (neueID <= 0)
        return -1;
    const int tab = tabMitDokument(m_art, QStringLiteral("neu"), [&](QWidget *seite) {
        return registry(m_art).editDocument(m_transaktion, neueID, seite, 1, false, true);
    });
    if (tab < 0)
        return -1;
    processing::DocumentEditingModule *kopie = modulVonTab(tab);
    // The copy is a new document of today; the date's change handler stays off meanwhile.
    processing::DocumentEditingFrame *f = kopie->Frame();
    if (f)
        f->EditValueChangedEventsEntfernen();
    struct Anhaengen
    {
        processing::DocumentEditingFrame *f;
        ~Anhaengen()
        {
            if (f)
                f->EditValueChangedEventsSetzen();
        }
    } anhaengen{f};
    if (db::DataSet *k = kopie->KopfDaten(); k && k->isOpen() && !k->eof()) {
        if (!k->isEditing())
            k->edit();
        kopie->NeuAnlage = true;
        const QDateTime jetzt = QDateTime::currentDateTime();
        for (const char *feld : {"INSERTDATE", "EDITDATE"})
            wennVorhanden(*k, feld, jetzt);
        for (const char *feld : {"INSERTUSER", "EDITUSER"})
            wennVorhanden(*k, feld, currentuser::id());
        if (db::Field *datum = k->findField(t.VorgangsDatumFeldname))
            datum->setValue(jetzt);
        for (const char *feld : {"LOCKED", "LASTPRINTLAYOUTID", "LASTPRINTTEMPLATEID"})
            wennVorhanden(*k, feld, 0);
        if (db::DataSet *p = kopie->PositionsDaten(); p && p->isOpen()) {
            postenFallsInBearbeitung(p);
            for (p->first(); !p->eof(); p->next()) {
                p->edit();
                for (const char *feld : {"INSERTDATE", "EDITDATE"})
                    wennVorhanden(*p, feld, jetzt);
                for (const char *feld : {"INSERTUSER", "EDITUSER"})
                    wennVorhanden(*p, feld, currentuser::id());
                p->post();
            }
        }
        copyStamp(*kopie, quellNummer);
        // Invoices and credit notes note where the copy came from.
        if (m_art == 3 || m_art == 4) {
            processing::TVorgangshistorieEintrag e;
            e.VorgangsArt = m_art;
            e.VorgangsID = neueID;
            if (db::Field *f = k->findField(t.VorgangsNummerFeldname))
                e.VorgangsNummer = f->asString();
            e.EintragsTyp = etvhKopieVon;
            e.EintragsGrund = QStringLiteral("%1 Nr. %2").arg(t.Bezeichnung, quellNummer);
            processing::VorgangshistorieEintragSchreiben(e);
        }
    }
    // The copy's tab names its recipient (its number says nothing new beside the source's).
    db::DataSet *kk = kopie->KopfDaten();
    const QString name = kk && kk->isOpen() && !kk->eof() && kk->findField(QStringLiteral("NAME1")) ? kk->field(QStringLiteral("NAME1")).asString() : QString();
    if (name.trimmed().isEmpty())
        tabBeschriften(tab);
    else
        m_tabs->setTabText(tab, tabText(tab, processing::DokumentTabTitel(t.Texte.TabTitel, name)));
    m_tabs->setCurrentIndex(tab);
    titelAktualisieren();
    return tab;
}

void DocumentEditorWindow::keyPressEvent(QKeyEvent *e)
{
    // Return that a field or cell left unused moves on as Tab does; it never presses a button of
    // the window (a conversion or a save would start from typing a number).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !(e->modifiers() & ~Qt::KeypadModifier)) {
        QWidget *f = focusWidget();
        if (auto *b = qobject_cast<QAbstractButton *>(f))
            b->click();
        else if (f && !qobject_cast<QAbstractItemView *>(f) && !qobject_cast<QAbstractItemView *>(f->parentWidget()))
            focusNextChild();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool DocumentEditorWindow::eventFilter(QObject *Objekt, QEvent *Ereignis)
{
    if (Objekt == m_tabs && Ereignis->type() == QEvent::KeyPress) {
        // Ctrl+Tab walks the pages "Vorschau", "Dokumente" and the documents, round: " * " and the
        // copy tab are commands, which a walk through the pages must not set off.
        const auto *e = static_cast<QKeyEvent *>(Ereignis);
        if ((e->key() != Qt::Key_Tab && e->key() != Qt::Key_Backtab) || !(e->modifiers() & Qt::ControlModifier))
            return QDialog::eventFilter(Objekt, Ereignis);
        const int schritt = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier) ? -1 : 1;
        const int n = m_tabs->count();
        for (int i = 1, tab = m_tabs->currentIndex(); i < n; ++i) {
            tab = (tab + schritt + n) % n;
            if (m_tabs->isTabVisible(tab) && m_tabs->isTabEnabled(tab) && m_tabs->widget(tab) != m_neu && m_tabs->widget(tab) != m_kopie) {
                m_tabs->setCurrentIndex(tab);
                break;
            }
        }
        return true;
    }
    if (Objekt != m_tabs->tabBar())
        return QDialog::eventFilter(Objekt, Ereignis);
    switch (Ereignis->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *e = static_cast<QDragMoveEvent *>(Ereignis);
        const int tab = m_tabs->tabBar()->tabAt(e->position().toPoint());
        const QWidget *w = tab >= 0 ? m_tabs->widget(tab) : nullptr;
        if (w == m_neu) {
            // One new document per hover over " * ".
            if (!m_timerAusgeloest && !m_neuProHover && !m_dragTimer->isActive())
                m_dragTimer->start();
        } else if (w && w != m_vorschau && w != m_kopie) {
            m_dragTimer->stop();
            m_neuProHover = false;
            if (m_tabs->currentIndex() != tab)
                m_tabs->setCurrentIndex(tab);
        } else {
            m_neuProHover = false;
        }
        e->acceptProposedAction();
        return true;
    }
    case QEvent::DragLeave:
        m_dragTimer->stop();
        m_neuProHover = false;
        return false;
    default:
        return QDialog::eventFilter(Objekt, Ereignis);
    }
}

void DocumentEditorWindow::dragTimerAbgelaufen()
{
    if (m_timerAusgeloest)
        return;
    m_timerAusgeloest = true;
    struct Frei
    {
        bool &b;
        ~Frei() { b = false; }
    } frei{m_timerAusgeloest};
    m_neuProHover = true;
    if (!recht(m_art, "Neu")) {
        MeldungFehlendeRechte();
        return;
    }
    // The new tab is not shown: dragging on over it shows it.
    VorgangNeuOeffnen({}, false);
}

bool DocumentEditorWindow::umwandlungMoeglich(const processing::DocumentEditingModule *m) const
{
    return m && !m->SchreibschutzAktiv && m->VorgangsStatus != documents::vsStorniert;
}

bool DocumentEditorWindow::sammelMoeglich(const processing::DocumentEditingModule *m) const
{
    // A document locked by its output takes no new positions: its editing is off.
    return m && !m->SchreibschutzAktiv && (!sperrtNachAusgabeMitSpeichern(m_art) || m->VorgangsStatus == documents::vsNormal);
}

void DocumentEditorWindow::aktionenSetzen()
{
    const int tab = m_tabs->currentIndex();
    const int d = m_tabs->tabBar()->tabData(tab).toInt();
    const bool eigene = d >= 0 && d / 100000 == int(m_art);
    const processing::DocumentEditingModule *m = eigene ? modulVonTab(tab) : nullptr;
    ButtonUmwandeln->setEnabled(umwandlungMoeglich(m));
    ButtonSammelvorgang->setEnabled(sammelMoeglich(m));
    ButtonVerknuepfte->setEnabled(eigene);
}

bool DocumentEditorWindow::LieferscheineBuchen()
{
    const processing::TVorgangsVerarbeitung *r = registryIfAny(2);
    if (!r)
        return true;
    for (int i = 0; i < r->AnzahlVorgaenge(); ++i)
        if (const int id = r->documentIdAt(i); id > 0 && processing::WarenbuchungenZuLieferscheinSchreiben(m_transaktion, id) != 0)
            return false;
    return true;
}

int DocumentEditorWindow::LieferAdresseInPositionenUebernehmen(documents::TVorgangsArt Art, int VorgangsID, int LieferscheinID)
{
    if (LieferscheinID <= 0)
        return 254;
    processing::TVorgangsVerarbeitung *r = registryIfAny(Art);
    processing::DocumentEditingModule *m = r ? r->moduleOfDocumentId(VorgangsID) : nullptr;
    db::DataSet *p = m ? m->PositionsDaten() : nullptr;
    if (!p || !p->isOpen())
        return 0;
    if (p->isEditing())
        p->post();
    if (p->isEmpty())
        return 0;
    db::FbQuery q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("select ADDRESSID from MOV_DELIVERIES where ID = :ID");
    q.param(QStringLiteral("ID")).setInteger(LieferscheinID);
    q.open();
    bool ok = false;
    const int adresse = q.eof() ? 0 : q.fieldByIndex(0).value().toInt(&ok);
    for (p->first(); !p->eof(); p->next()) {
        p->edit();
        p->field(QStringLiteral("DELIVERY_ADDRESSID")).setValue(ok ? adresse : 0);
        p->post();
    }
    return 0;
}

bool DocumentEditorWindow::BestandPruefen(bool NurOKButtonAnzeigen, const QString &Meldung, std::initializer_list<documents::TVorgangsArt> Arten,
                                          bool NurGeaenderte)
{
    if (!LieferscheineBuchen())
        return false;
    documents::TErstellteVorgangsListe liste;
    for (documents::TVorgangsArt a : Arten)
        if (const processing::TVorgangsVerarbeitung *r = registryIfAny(a)) {
            // Each registry's list starts empty: collected, so every kind is checked.
            documents::TErstellteVorgangsListe teil;
            r->stockCheckList(teil, NurGeaenderte);
            liste << teil;
        }
    pub_BedarfsgenerierungsEintraege.clear();
    if (processing::BestandsUndBedarfsPruefungDurchfuehren(m_transaktion, liste, true, true, pub_BedarfsgenerierungsEintraege,
                                                           NurOKButtonAnzeigen) == 0)
        return true;
    if (!Meldung.isEmpty())
        MeldungHinweis(Meldung);
    return false;
}

bool DocumentEditorWindow::BestandPruefenUndVorschlaegeAnlegen(const QString &Meldung)
{
    if (!BestandPruefen(false, Meldung, {1, 2, 3}, true))
        return false;
    pub_ZuVerarbeitendeProdukte.clear();
    // A failed write keeps the window open (its message was shown); an empty list is no failure.
    return processing::BestellvorschlaegeAnlegen(m_transaktion, pub_BedarfsgenerierungsEintraege, pub_ZuVerarbeitendeProdukte) != 254;
}

void DocumentEditorWindow::VorgangNachAusgabeSperren(documents::TVorgangsArt Art, int VorgangsID, int BriefPapierID,
                                                     int VorgangsDruckVorlagenID, bool VorgangAusgeben, bool ProFormaRechnungsDruck)
{
    processing::TVorgangsVerarbeitung *r = VorgangsID > 0 ? registryIfAny(Art) : nullptr;
    processing::DocumentEditingModule *m = r ? r->moduleOfDocumentId(VorgangsID) : nullptr;
    db::DataSet *k = m ? m->KopfDaten() : nullptr;
    if (!k || !k->isOpen() || k->eof())
        return;
    const auto bearbeiten = [k] {
        if (!k->isEditing())
            k->edit();
    };
    if (!sperrtNachAusgabeMitSpeichern(Art)) {
        // Marked only; the document is saved with the window (letters also on cancel).
        m->pub_AusgabeImFensterVermerkt = true;
        m->pub_AusgabeDruckVorlagenID = VorgangsDruckVorlagenID;
        m->pub_AusgabeBriefpapierID = BriefPapierID;
        bearbeiten();
        wennVorhanden(*k, "LOCKED", -1);
        wennVorhanden(*k, "LASTPRINTTEMPLATEID", VorgangsDruckVorlagenID);
        wennVorhanden(*k, "LASTPRINTLAYOUTID", BriefPapierID);
        return;
    }
    auto *pm = dynamic_cast<processing::PositionDocumentModule *>(m);
    db::DataSet *p = m->PositionsDaten();
    const bool gefuellt = pm ? !pm->SindPositionenLeer() : p && p->isOpen() && !p->isEmpty();
    const bool echt = !ProFormaRechnungsDruck && k->findField(QStringLiteral("NAME1")) &&
                      !k->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty() && gefuellt;
    if (echt)
        if (DocumentEditingFrameBase *f = frameBasis(m))
            f->BearbeitungDurchBenutzerSetzen(!VorgangAusgeben);
    bearbeiten();
    if (echt)
        wennVorhanden(*k, "LOCKED", -1);
    wennVorhanden(*k, "LASTPRINTTEMPLATEID", VorgangsDruckVorlagenID);
    wennVorhanden(*k, "LASTPRINTLAYOUTID", BriefPapierID);
    if (Art == 3)
        wennVorhanden(*k, "IGNORE_INVOICE_LIMIT", m->IstRechnungsLimitUeberschritten() ? -1 : 0);
    if (pm)
        pm->VorgangsStatusAktualisieren();
    // Saved before the output and committed at once, so other workstations see the lock; a
    // caller's transaction stays the caller's. A document that cannot be saved shows its tab
    // and message, and nothing is committed: the lock is not stored yet.
    // After a real output the documents were saved before it: this save only stores the lock.
    QList<QPointer<processing::DocumentEditingModule>> nachAusgabe;
    if (VorgangAusgeben)
        for (const auto &[a, reg] : m_registries)
            for (int i = 0; i < reg->AnzahlVorgaenge(); ++i)
                if (processing::DocumentEditingModule *d = reg->moduleAt(i)) {
                    d->SpeichernNachAusgabe = true;
                    nachAusgabe << d;
                }
    const bool gespeichert = registrienSpeichern(true, true);
    for (const QPointer<processing::DocumentEditingModule> &d : std::as_const(nachAusgabe))
        if (d)
            d->SpeichernNachAusgabe = false;
    if (gespeichert && m_eigeneTransaktion && m_transaktion && m_transaktion->isActive())
        m_transaktion->commitRetaining();
    aktionenSetzen();
    titelAktualisieren();
}

} // namespace ferolt::documenteditors
