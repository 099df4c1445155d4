/*
 * Builds and runs the dialog that creates, imports and edits print templates for business
 * documents, letterheads and lists; the data module m_dm says which kind. Page 0 picks a base or
 * an import file beside a preview, page 1 holds the fields, the designer and the texts.
 * WeiterVonBasis and WeiterVonImport open a row, load its report and lead on through
 * detailsZeigen; the constructor goes there directly for a row already open. Closing passes
 * through done(), which asks, checks and saves. The methods share the row and report in m_dm,
 * DatenWurdenGeaendert for unsaved changes, and m_zeigt while the program sets the controls.
 */
#include "uFO_DruckvorlagenNeuBearbeiten01.h"

#include "uFO_DruckvorlagenNeuBearbeitenDM.h"

#include "reporting/uUN_Designvorgang.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/uUN_Vorschauvorgang.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Report.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/ColourSwatch.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/ui/DecimalSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QButtonGroup>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ferolt::workshop {

namespace {

// Holds the chooser for import files for the whole program. The static is created at the first
// call and handed out by reference, so setImportDateiAuswahl can assign to it. While it is empty,
// the "..." button of the import page opens a QFileDialog.
ImportDateiAuswahl &importAuswahl()
{
    static ImportDateiAuswahl a;
    return a;
}

// Same pattern for the observer: one object shared by the dialogs of this class, empty until
// setDialogBeobachter fills it. showEvent asks for it when a dialog is first shown.
DialogBeobachter &beobachter()
{
    static DialogBeobachter b;
    return b;
}

// The position in this list is the number kept in LANGUAGE: detailSeiteBauen adds each entry with
// its index as data, and basislisteZeigen looks the names up by the same number. So 0 is "Alle
// Sprachen" and 2 is "Englisch". A new language belongs at the end; put in between, it would give
// stored templates another language. WeiterVonImport has its own bound of 1 to 8 for these
// numbers.
const QStringList &sprachen()
{
    static const QStringList s{QStringLiteral("Alle Sprachen"), QStringLiteral("Deutsch"),    QStringLiteral("Englisch"),
                               QStringLiteral("Französisch"),   QStringLiteral("Russisch"),   QStringLiteral("Türkisch"),
                               QStringLiteral("Chinesisch"),    QStringLiteral("Spanisch"),   QStringLiteral("Italienisch")};
    return s;
}

// The order is part of the stored data. Both lists of linked documents are saved as a string with
// one character per entry, so "0100000" means that "Aufträge" alone is ticked. Reordering the
// entries would change the meaning of saved rows; new ones can follow at the end, since
// verknuepfungenZeigen reads a string that is too short as unticked.
const QStringList &verknuepfteVorgaenge()
{
    static const QStringList s{QStringLiteral("Angebote"),     QStringLiteral("Aufträge"),      QStringLiteral("Lieferscheine"),
                               QStringLiteral("Rechnungen"),   QStringLiteral("Gutschriften"),  QStringLiteral("Preisanfragen"),
                               QStringLiteral("Bestellungen")};
    return s;
}

// Gives the caption of a group row in the base list. A kind without a case here yields an empty
// string, so a new kind that can serve as a base needs its own entry, or its group appears without
// a caption.
QString gruppenTitel(TReportArt art)
{
    switch (art) {
    case repaDruckvorlagenAngebote: return QStringLiteral("Druckvorlagen für Angebote");
    case repaDruckvorlagenAuftraege: return QStringLiteral("Druckvorlagen für Aufträge");
    case repaDruckvorlagenLieferscheine: return QStringLiteral("Druckvorlagen für Lieferscheine");
    case repaDruckvorlagenRechnungen: return QStringLiteral("Druckvorlagen für Rechnungen");
    case repaDruckvorlagenGutschriften: return QStringLiteral("Druckvorlagen für Gutschriften");
    case repaDruckvorlagenMahnungen: return QStringLiteral("Druckvorlagen für Mahnungen");
    case repaDruckvorlagenBriefe: return QStringLiteral("Druckvorlagen für Briefe");
    case repaDruckvorlagenBestellungen: return QStringLiteral("Druckvorlagen für Bestellungen");
    case repaDruckvorlagenPreisanfragen: return QStringLiteral("Druckvorlagen für Preisanfragen");
    case repaBriefpapierDruckvorlagen: return QStringLiteral("Briefpapier");
    // The lists' groups carry the captions of the overview's tabs.
    case repaStammdatenlisten: return QStringLiteral("Listen (Stammdaten)");
    case repaListenFuerAllgemeineGeschaeftsentwicklung: return QStringLiteral("Listen (Allgemeine Geschäftsentwicklung)");
    case repaListenFuerUmsatzauswertungen: return QStringLiteral("Listen (Umsatzauswertungen)");
    case repaListenFuerAuftragseingangauswertungen: return QStringLiteral("Listen (Auftragseingangauswertungen)");
    case repaListenFuerFinanzen: return QStringLiteral("Listen (Finanzen)");
    case repaListenFuerRohertragauswertungen: return QStringLiteral("Listen (Rohertragauswertungen)");
    case repaInventurlisten: return QStringLiteral("Inventurlisten");
    default: return QString();
    }
}

// The three tests read the category of the data module's table, and both the builders and the
// later steps branch on them. Controls that belong to another kind are not built, which is why
// some methods below test a pointer before they use it.
bool istBriefpapier(const TDruckvorlagenNeuBearbeitenDM &dm) { return dm.tabelle().kategorie == vkBriefpapierDruckvorlagen; }
bool istListe(const TDruckvorlagenNeuBearbeitenDM &dm) { return dm.tabelle().kategorie == vkListenDruckvorlagen; }
bool istDokument(const TDruckvorlagenNeuBearbeitenDM &dm) { return dm.tabelle().kategorie == vkVorgangsDruckvorlagen; }

// The captions that differ between the three kinds of template; the hints are two or three
// paragraphs, each kind naming its own template.
struct DialogTexte
{
    // texte() fills these fields by position, so a field added or moved here needs the same change
    // in all three sets. objekt becomes the object name of the dialog and spalte the header of the
    // first column in the base list. text() and absaetze() decode the strings as UTF-8.
    const char *objekt, *titel, *spalte, *allgemein, *name, *sprache, *status, *abschliessen;
    // The sizes are fixed: two paragraphs each for the new and the import hint, three for the
    // status. C++ fills an entry left out with a null pointer, which fromUtf8 turns into an empty
    // string, so a forgotten paragraph shows as surplus blank lines and not as an error.
    const char *neuHinweis[2], *importHinweis[2], *statusHinweis[3];
};

// Chooses the captions by category. Letterheads and lists are tested for, and whatever remains
// gets the texts for business documents, so that set is also the fallback. The sets are built at
// the first call and live until the program ends, which makes the returned reference and the
// pointers in it good for keeping.
const DialogTexte &texte(const TDruckvorlagenNeuBearbeitenDM &dm)
{
    static const DialogTexte vorgang{"FO_VorgangsDruckvorlagenNeuBearbeiten01", "Vorgangsdruckvorlagen", "Druckvorlagenname",
                                     "Allgemeines zur aktuellen Vorgangsdruckvorlage", "Name der Vorgangsdruckvorlage:",
                                     "Sprache der Vorgangsdruckvorlage:", "Status der aktuellen Vorgangsdruckvorlage",
                                     "Diese Vorgangsdruckvorlage abschließen und freigeben",
                                     {"Um eine neue Vorgangsdruckvorlage zu erstellen, können Sie entweder eine bereits vorhandene "
                                      "Vorgangsdruckvorlage als Basis auswählen oder eine komplett neue Vorgangsdruckvorlage basierend "
                                      "auf einer leeren Seite erstellen.",
                                      "Wenn Sie eine vorhandene Vorgangsdruckvorlage auswählen, wird sie dupliziert. Anschließend "
                                      "können Sie die darin enthaltenen Elemente nach Wunsch bearbeiten."},
                                     {"An dieser Stelle haben Sie die Möglichkeit, eine Vorgangsdruckvorlage in Ihr System zu "
                                      "importieren, wenn diese z.B. auf einem anderen Computer erstellt oder Ihnen vom Support zur "
                                      "Verfügung gestellt wurde.",
                                      "Nach der Auswahl der Datei können Sie den neuen Eintrag entweder direkt speichern oder "
                                      "Änderungen daran vornehmen."},
                                     {"Wenn Sie über das entsprechende Benutzerrecht verfügen, können Sie Vorgangsdruckvorlagen "
                                      "abschließen und freigeben.",
                                      "Erst nachdem eine Vorgangsdruckvorlage an dieser Stelle als fertig bzw. abgeschlossen "
                                      "gekennzeichnet wird, gilt sie als freigegeben und steht damit allen Benutzern zur Verfügung.",
                                      "Das Rückgängigmachen ist nur dann möglich, wenn diese Vorgangsdruckvorlage bei einem Druck-  "
                                      "bzw. Exportvorgang noch nicht verwendet wurde."}};
    static const DialogTexte briefpapier{"FO_BriefpapierFuerVorlagenNeuBearbeiten01", "Briefpapier für Vorgangsdruckvorlagen",
                                         "Briefpapiername", "Eigenschaften des aktuellen Briefpapiers", "Name der Briefpapiervorlage:",
                                         "Sprache der Briefpapiervorlage:", "Status des aktuellen Briefpapiers",
                                         "Dieses Briefpapier abschließen und freigeben",
                                         {"Um ein neues Briefpapier zu erstellen, können Sie entweder ein bereits vorhandenes "
                                          "Briefpapier als Basis auswählen oder ein komplett neues Briefpapier basierend auf einer "
                                          "leeren Seite erstellen.",
                                          "Wenn Sie ein vorhandenes Briefpapier auswählen, wird es dupliziert. Anschließend können Sie "
                                          "die darin enthaltenen Elemente nach Wunsch bearbeiten."},
                                         {"An dieser Stelle haben Sie die Möglichkeit, ein Briefpapier in Ihr System zu importieren, "
                                          "wenn dieses z.B. auf einem anderen Computer erstellt oder Ihnen vom Support zur Verfügung "
                                          "gestellt wurde.",
                                          "Nach der Auswahl der Datei können Sie den neuen Eintrag entweder direkt speichern oder "
                                          "Änderungen daran vornehmen."},
                                         {"Wenn Sie über das entsprechende Benutzerrecht verfügen, können Sie Briefpapiere "
                                          "abschließen und freigeben.",
                                          "Erst nachdem ein Briefpapier an dieser Stelle als fertig bzw. abgeschlossen gekennzeichnet "
                                          "wird, gilt es als freigegeben und steht damit allen Benutzern zur Verfügung.",
                                          "Das Rückgängigmachen ist nur dann möglich, wenn dieses Briefpapier bei einem Druck-  bzw. "
                                          "Exportvorgang noch nicht verwendet wurde."}};
    static const DialogTexte liste{"FO_ListenDruckvorlagenNeuBearbeiten01", "Listendruckvorlagen", "Listenname",
                                   "Inhalte der aktuellen Listendruckvorlage", "Name der Listendruckvorlage:",
                                   "Sprache der Listendruckvorlage:", "Weitere Einstellungen der aktuellen Listendruckvorlage",
                                   "Diese Listendruckvorlage abschließen und freigeben",
                                   {"Um eine neue Listendruckvorlage zu erstellen, können Sie entweder eine bereits vorhandene "
                                    "Listendruckvorlage als Basis auswählen oder eine komplett neue Listendruckvorlage basierend auf "
                                    "einer leeren Seite erstellen.",
                                    "Wenn Sie eine vorhandene Listendruckvorlage auswählen, wird sie dupliziert. Anschließend können "
                                    "Sie die darin enthaltenen Elemente nach Wunsch bearbeiten."},
                                   {"An dieser Stelle haben Sie die Möglichkeit, eine Liste in Ihr System zu importieren, wenn diese "
                                    "z.B. auf einem anderen Computer erstellt oder Ihnen vom Support zur Verfügung gestellt wurde.",
                                    "Nach der Auswahl der Datei können Sie den neuen Eintrag entweder direkt speichern oder "
                                    "Änderungen daran vornehmen."},
                                   {"Wenn Sie über das entsprechende Benutzerrecht verfügen, können Sie Listendruckvorlagen "
                                    "abschließen und freigeben.",
                                    "Erst nachdem eine Listendruckvorlage an dieser Stelle als fertig bzw. abgeschlossen "
                                    "gekennzeichnet wird, gilt sie als freigegeben und steht damit allen Benutzern zur Verfügung.",
                                    "Das Rückgängigmachen ist nur dann möglich, wenn diese Listendruckvorlage bei einem Druck-  bzw. "
                                    "Exportvorgang noch nicht verwendet wurde."}};
    return istBriefpapier(dm) ? briefpapier : istListe(dm) ? liste : vorgang;
}

QString text(const char *t) { return QString::fromUtf8(t); }

// Paragraphs of a hint, a blank line between them.
template <std::size_t N>
QString absaetze(const char *const (&teile)[N])
{
    // N comes from the type of the array, so the same function joins two or three paragraphs
    // without being told the count. Two parts give the first, a blank line and the second; nothing
    // follows the last part.
    QStringList l;
    for (const char *t : teile)
        l << QString::fromUtf8(t);
    return l.join(QStringLiteral("\n\n"));
}

// The check box belongs to its parent widget, which deletes it. The layout is a parameter of its
// own because it need not be the parent's main layout: the switch for product pictures sits in a
// nested one while its parent is still the whole panel.
QCheckBox *schalter(const QString &text, QWidget *eltern, QLayout *layout)
{
    auto *c = new QCheckBox(text, eltern);
    layout->addWidget(c);
    return c;
}

} // namespace

// Asks the rights service of the grid actions. As long as no service is set the answer is false,
// so a right counts as refused, not as granted.
bool RechtErteilt(const QString &Recht)
{
    const auto &r = gridAktionsDienste().rechtErteilt;
    return r && r(Recht);
}

// Passing an empty chooser brings the standard file dialog back.
void setImportDateiAuswahl(ImportDateiAuswahl auswahl) { importAuswahl() = std::move(auswahl); }
// Takes effect at the next first showing of a dialog. One that has already been shown does not
// call an observer set later.
void setDialogBeobachter(DialogBeobachter b) { beobachter() = std::move(b); }

// The order of the steps matters. m_binding has to exist before the pages are built, because the
// builders bind their controls to it. basisSeiteBauen adds its page itself and so gets index 0,
// the details follow with index 1, and basislisteZeigen, detailsZeigen and done() count on these
// numbers. The buttons must be there before the last step, since both ways of starting switch
// btnSpeichern.
TFO_DruckvorlagenNeuBearbeiten01::TFO_DruckvorlagenNeuBearbeiten01(TDruckvorlagenNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_vorschau(std::make_unique<TBenutzerdefinierteVorschau>())
{
    setObjectName(text(texte(dm).objekt));
    setWindowTitle(text(texte(dm).titel));
    resize(1100, 760);
    m_balloon = new ferolt::ui::BalloonHint(this);
    m_balloon->setIcon(ferolt::ui::BalloonHint::Icon::Error);
    m_binding = std::make_unique<ferolt::ui::FieldBinding>(&m_dm.zeile());
    m_binding->setReadOnly(m_dm.SchreibschutzAktiv);

    auto *haupt = new QVBoxLayout(this);
    Seiten = new QStackedWidget(this);
    Seiten->setObjectName(QStringLiteral("Seiten"));
    haupt->addWidget(Seiten, 1);
    basisSeiteBauen();
    Seiten->addWidget(detailSeiteBauen());

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    btnAbbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnAbbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    btnSpeichern = new QPushButton(QStringLiteral("Speichern"), this);
    btnSpeichern->setObjectName(QStringLiteral("btnSpeichern"));
    knoepfe->addWidget(btnAbbrechen);
    knoepfe->addWidget(btnSpeichern);
    haupt->addLayout(knoepfe);
    // The button closes with 3, not with QDialog::Rejected, which is 0 and is what QDialog passes
    // on for Escape. done() tells them apart: with 0 it asks about any unsaved change, with 3 only
    // if the designer holds one.
    connect(btnAbbrechen, &QPushButton::clicked, this, [this] { done(QDialog::Rejected + 3); });
    connect(btnSpeichern, &QPushButton::clicked, this, [this] {
        // The shortcut F10 calls click(), which does not move the focus. Moving it here takes it
        // away from the editor the user was typing in, which can then finish its input before
        // done() checks and saves.
        if (btnSpeichern->isEnabled())
            btnSpeichern->setFocus();
        done(QDialog::Accepted);
    });
    new QShortcut(QKeySequence(Qt::Key_F10), this, [this] { if (btnSpeichern->isEnabled()) btnSpeichern->click(); });
    new QShortcut(QKeySequence(Qt::Key_F11), this, [this] { btnAbbrechen->click(); });

    // Hears of changes made through bound controls. The two fields named here decide whether other
    // controls can be used, so a change to them has those worked out again. Under write protection
    // the change flag is left alone.
    connect(m_binding.get(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (!m_dm.SchreibschutzAktiv)
            m_dm.DatenWurdenGeaendert = true;
        if (feld == QLatin1String("COLORED_POSITIONS") || feld == QLatin1String("SHOW_PRICES"))
            AbhaengigeEinstellungenAktualisieren();
    });

    // An open row means that an existing template is to be edited, so the choice of a base is
    // skipped. An import starts on page 0 even with a row open, because its file has to be chosen
    // first.
    if (m_dm.zeileOffen() && m_dm.pub_ZuVerwendendeReportHerkunft != dkhImport)
        detailsZeigen();
    else
        basislisteZeigen();
}

// m_designvorgang was given the bare pointer of m_designer, so it has to go before the designer.
// Left to themselves the members would be destroyed in the reverse order of their declaration, and
// a change in the header could turn that round. The body also runs before QWidget deletes the
// children, so preview and designer end while pnlVorschau and tabDesigner still exist.
TFO_DruckvorlagenNeuBearbeiten01::~TFO_DruckvorlagenNeuBearbeiten01()
{
    m_designvorgang.reset();
    m_vorschau.reset();
    m_designer.reset();
}

// Builds page 0. On the left is a stack with the base list at index 0 and the import at index 1,
// on the right the preview that both share. basislisteZeigen picks the index by the origin of the
// template. Both sides are built in either case, so other methods can use their controls without a
// test.
void TFO_DruckvorlagenNeuBearbeiten01::basisSeiteBauen()
{
    auto *seite = new QWidget(Seiten);
    seite->setObjectName(QStringLiteral("BasisBriefpapier"));
    auto *l = new QHBoxLayout(seite);
    auto *split = new QSplitter(seite);
    l->addWidget(split);
    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl"), split);
    auto *al = new QVBoxLayout(auswahl);
    BasisSeiten = new QStackedWidget(auswahl);
    al->addWidget(BasisSeiten);

    auto *neu = new QWidget(BasisSeiten);
    neu->setObjectName(QStringLiteral("NeuErstellung"));
    auto *nl = new QVBoxLayout(neu);
    auto *hinweis = new QLabel(absaetze(texte(m_dm).neuHinweis), neu);
    hinweis->setObjectName(QStringLiteral("lblNeuHinweis"));
    hinweis->setWordWrap(true);
    nl->addWidget(hinweis);
    cxGridBasis = new QTreeWidget(neu);
    cxGridBasis->setObjectName(QStringLiteral("cxGridBasis"));
    cxGridBasis->setHeaderLabels({text(texte(m_dm).spalte),
                                  QStringLiteral("Sprache")});
    nl->addWidget(cxGridBasis, 1);
    // The bases come grouped by kind; letterheads have no groups.
    if (!istBriefpapier(m_dm)) {
        auto *verweise = new QHBoxLayout;
        QAction *auf = nullptr, *zu = nullptr;
        // addActionLink hands the action back through its last argument, so the connections can
        // only follow after these calls.
        ferolt::ui::addActionLink(verweise, this, QStringLiteral("Alle aufklappen"), auf);
        ferolt::ui::addActionLink(verweise, this, QStringLiteral("Alle zuklappen"), zu);
        verweise->addStretch();
        connect(auf, &QAction::triggered, cxGridBasis, &QTreeWidget::expandAll);
        connect(zu, &QAction::triggered, cxGridBasis, &QTreeWidget::collapseAll);
        nl->addLayout(verweise);
    }
    btnWeiter = new QPushButton(QStringLiteral("Weiter zur Bearbeitung >>"), neu);
    btnWeiter->setObjectName(QStringLiteral("btnWeiter"));
    nl->addWidget(btnWeiter, 0, Qt::AlignRight);
    BasisSeiten->addWidget(neu);

    auto *imp = new QWidget(BasisSeiten);
    imp->setObjectName(QStringLiteral("Import"));
    auto *il = new QVBoxLayout(imp);
    auto *ih = new QLabel(absaetze(texte(m_dm).importHinweis), imp);
    ih->setObjectName(QStringLiteral("lblImportHinweis"));
    ih->setWordWrap(true);
    il->addWidget(ih);
    auto *zeile = new QHBoxLayout;
    cxButtonEditImport = new QLineEdit(imp);
    // The line shows a name and is no input: the path itself is kept in m_dm.ImportDatei. Text
    // typed here would never reach ImportDateiWaehlen.
    cxButtonEditImport->setReadOnly(true);
    if (istBriefpapier(m_dm))
        cxButtonEditImport->setToolTip(QStringLiteral("Wählen Sie hier das Briefpapier aus, \ndas Sie importieren möchten."));
    auto *waehlen = new QToolButton(imp);
    waehlen->setText(QStringLiteral("..."));
    zeile->addWidget(cxButtonEditImport);
    zeile->addWidget(waehlen);
    il->addLayout(zeile);
    il->addStretch();
    btnWeiterImport = new QPushButton(QStringLiteral("Weiter zur Bearbeitung >>"), imp);
    btnWeiterImport->setObjectName(QStringLiteral("btnWeiterImport"));
    // Stays off until ImportDateiWaehlen has taken a file.
    btnWeiterImport->setEnabled(false);
    il->addWidget(btnWeiterImport, 0, Qt::AlignRight);
    BasisSeiten->addWidget(imp);

    auto *vorschau = new QGroupBox(QStringLiteral("Vorschau"), split);
    auto *vl = new QVBoxLayout(vorschau);
    pnlVorschau = new QWidget(vorschau);
    pnlVorschau->setObjectName(QStringLiteral("pnlVorschau"));
    vl->addWidget(pnlVorschau);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 3);
    Seiten->addWidget(seite);

    // The signal comes for clicks, keys and changes by the program alike. m_zeigt drops the ones
    // that basislisteZeigen causes while it clears and fills the list, which would otherwise load
    // reports along the way. A row with children is a group heading and has no template to
    // preview.
    connect(cxGridBasis, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *neu, QTreeWidgetItem *) {
        if (m_zeigt || !neu || neu->childCount() > 0)
            return;
        // Browsing the list is no change: on the base page nothing is open to save.
        BasisreportVorschauAnzeigen();
    });
    connect(cxGridBasis, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *i) {
        if (i && i->childCount() == 0)
            WeiterVonBasis();
    });
    connect(btnWeiter, &QPushButton::clicked, this, [this] { WeiterVonBasis(); });
    connect(btnWeiterImport, &QPushButton::clicked, this, [this] { WeiterVonImport(); });
    connect(waehlen, &QToolButton::clicked, this, [this] {
        QString pfad;
        if (importAuswahl())
            pfad = importAuswahl()(this, m_dm.pub_ZuVerwendendeReportArt);
        else
            pfad = QFileDialog::getOpenFileName(this, QStringLiteral("Vorlage importieren"), QString(),
                                                QStringLiteral("Vorlagen (*.fkrf)"));
        // A cancelled file dialog gives an empty path. An earlier choice then stays in force, with
        // its preview and its button.
        if (!pfad.isEmpty())
            ImportDateiWaehlen(pfad);
    });
}

// Builds page 1 and returns it for the constructor to add. The first tab differs by kind:
// letterheads get the page options and heights, business documents the visibility and font
// settings, lists neither of them. The bindings are made at the end, once the controls they need
// exist.
QWidget *TFO_DruckvorlagenNeuBearbeiten01::detailSeiteBauen()
{
    const bool briefpapier = istBriefpapier(m_dm);
    Reiter = new QTabWidget(Seiten);
    Reiter->setObjectName(QStringLiteral("VorgangsdruckvorlageDetails"));
    auto *inhalt = new QWidget(Reiter);
    inhalt->setObjectName(QStringLiteral("tabInhaltUndOptionen"));
    auto *il = new QVBoxLayout(inhalt);

    auto *allgemein = new QGroupBox(text(texte(m_dm).allgemein), inhalt);
    auto *fl = new QFormLayout(allgemein);
    cxDBTextEditName = new QLineEdit(allgemein);
    cxDBTextEditName->setObjectName(QStringLiteral("cxDBTextEditName"));
    cxDBTextEditName->setMaxLength(100);
    fl->addRow(text(texte(m_dm).name), cxDBTextEditName);
    cxDBComboSprache = new QComboBox(allgemein);
    cxDBComboSprache->setObjectName(QStringLiteral("cxDBComboSprache"));
    // The index travels along as the data of the entry, and spracheGewechselt reads it back from
    // there as a TSprache.
    for (int i = 0; i < sprachen().size(); ++i)
        cxDBComboSprache->addItem(sprachen().at(i), i);
    fl->addRow(text(texte(m_dm).sprache), cxDBComboSprache);
    pnlWaehrungsart = new QWidget(allgemein);
    auto *wl = new QHBoxLayout(pnlWaehrungsart);
    wl->setContentsMargins(0, 0, 0, 0);
    wl->addWidget(new QLabel(QStringLiteral("Währungsart:"), pnlWaehrungsart));
    cxDBComboWaehrungsart = new QComboBox(pnlWaehrungsart);
    cxDBComboWaehrungsart->setObjectName(QStringLiteral("cxDBComboWaehrungsart"));
    cxDBComboWaehrungsart->addItem(QStringLiteral("Basiswährung"), 0);
    cxDBComboWaehrungsart->addItem(QStringLiteral("Fremdwährung"), 1);
    wl->addWidget(cxDBComboWaehrungsart, 1);
    fl->addRow(pnlWaehrungsart);
    il->addWidget(allgemein);

    if (briefpapier) {
        pnlWaehrungsart->hide();
        il->addWidget(briefpapierSeiteBauen());
        il->addWidget(hoehenBauen());
    } else if (istListe(m_dm)) {
        pnlWaehrungsart->hide();
    } else {
        il->addWidget(sichtbarkeitBauen());
    }

    auto *status = new QGroupBox(text(texte(m_dm).status), inhalt);
    auto *sl = new QVBoxLayout(status);
    cxDBCheckBoxAbgeschlossen = new QCheckBox(text(texte(m_dm).abschliessen), status);
    cxDBCheckBoxAbgeschlossen->setObjectName(QStringLiteral("cxDBCheckBoxAbgeschlossen"));
    sl->addWidget(cxDBCheckBoxAbgeschlossen);
    auto *sh = new QLabel(absaetze(texte(m_dm).statusHinweis), status);
    sh->setObjectName(QStringLiteral("lblStatusHinweis"));
    sh->setWordWrap(true);
    sl->addWidget(sh);
    il->addWidget(status);
    il->addStretch();
    Reiter->addTab(inhalt, QStringLiteral("Inhalt und Optionen"));

    tabDesigner = new QWidget(Reiter);
    tabDesigner->setObjectName(QStringLiteral("tabDesignerUndVorschau"));
    auto *dl = new QVBoxLayout(tabDesigner);
    dl->setContentsMargins(0, 0, 0, 0);
    Reiter->addTab(tabDesigner, QStringLiteral("Designer und Vorschau"));
    // A list has no fixed texts to translate.
    if (!istListe(m_dm))
        Reiter->addTab(texteBauen(), QStringLiteral("Inhalt und Übersetzungen"));
    // Connected after the tabs have been added. The first addTab already makes a tab current and
    // sends currentChanged, which would run the handler on a page that is still being built.
    connect(Reiter, &QTabWidget::currentChanged, this, [this](int i) { reiterGewechselt(i); });

    // The column that holds the name differs between the tables, so it is taken from the table
    // description and not written out like the others.
    m_binding->bindLineEdit(cxDBTextEditName, m_dm.tabelle().nameSpalte);
    m_binding->bindComboBox(cxDBComboSprache, QStringLiteral("LANGUAGE"));
    m_binding->bindCheckBox(cxDBCheckBoxAbgeschlossen, QStringLiteral("FINALIZED"));
    // The currency box is built for all kinds, but it is hidden and stays unbound unless the
    // template is a business document.
    if (istDokument(m_dm))
        m_binding->bindComboBox(cxDBComboWaehrungsart, QStringLiteral("CURRENCY_KIND"));
    // activated is sent for a choice by the user and not when the binding sets the box. With
    // currentIndexChanged, merely showing a row could already set off the switch of language or
    // currency in the report.
    connect(cxDBComboSprache, qOverload<int>(&QComboBox::activated), this, [this] { spracheGewechselt(); });
    connect(cxDBComboWaehrungsart, qOverload<int>(&QComboBox::activated), this, [this] { waehrungsartGewechselt(); });
    return Reiter;
}

// Builds the settings of a business document in two sheets: the visibility panels at index 0, the
// fonts at index 1. EinstellungsbereicheEinrichten uses these numbers when it hides the first
// sheet. The check boxes are bound to the row. The colours and the two link lists are not: their
// handlers write the row directly, and farbenZeigen and verknuepfungenZeigen fill them from it.
QWidget *TFO_DruckvorlagenNeuBearbeiten01::sichtbarkeitBauen()
{
    auto *gruppe = new QGroupBox(QStringLiteral("Einstellungen der aktuellen Vorgangsdruckvorlage"), Seiten);
    auto *gl = new QVBoxLayout(gruppe);
    tabEinstellungen = new QTabWidget(gruppe);
    tabEinstellungen->setObjectName(QStringLiteral("tabEinstellungen"));
    tabEinstellungen->setTabPosition(QTabWidget::South);
    tabSichtbarkeit = new QWidget(tabEinstellungen);
    tabSichtbarkeit->setObjectName(QStringLiteral("Sichtbarkeitseinstellungen"));
    auto *tl = new QHBoxLayout(tabSichtbarkeit);
    tl->setContentsMargins(0, 0, 0, 0);
    auto panel = [&](const QString &titel, const QString &name) {
        auto *p = new QGroupBox(titel, tabSichtbarkeit);
        p->setObjectName(name);
        p->setLayout(new QVBoxLayout);
        tl->addWidget(p);
        return p;
    };
    pnlSonstiges = panel(QStringLiteral("Sonstiges"), QStringLiteral("pnlSonstiges"));
    cbFarbigePositionen = schalter(QStringLiteral("Positionen mit farblichem Hintergrund anzeigen"), pnlSonstiges, pnlSonstiges->layout());
    {
        auto *farben = new QHBoxLayout;
        // Label and button come back through the reference parameters and so land in the members.
        // The click handler captures column and button by value, because the parameters no longer
        // exist when the click arrives.
        const auto farbe = [&](const QString &text, const QString &spalte, QLabel *&label, QToolButton *&swatch) {
            label = new QLabel(text, pnlSonstiges);
            swatch = new QToolButton(pnlSonstiges);
            swatch->setObjectName(QStringLiteral("shp") + spalte);
            swatch->setFixedSize(44, 20);
            ferolt::ui::showSwatchColour(swatch, 0xFFFFFF);
            farben->addWidget(label);
            farben->addWidget(swatch);
            connect(swatch, &QToolButton::clicked, this, [this, spalte, swatch] {
                // The chooser stands last in the condition, so no colour dialog opens when the row
                // is protected or closed and could not take the result. If it returns false the
                // row stays untouched.
                if (m_dm.SchreibschutzAktiv || !m_dm.zeileOffen() || !ferolt::ui::chooseSwatchColour(swatch))
                    return;
                // The row is put into edit mode before its field is set, but only if it is not
                // there already. Edit, set, mark as changed: the other handlers that write the row
                // directly follow the same steps.
                if (!m_dm.zeile().isEditing())
                    m_dm.zeile().edit();
                m_dm.zeile().field(spalte).setInteger(ferolt::ui::swatchColour(swatch));
                m_dm.DatenWurdenGeaendert = true;
            });
        };
        farbe(QStringLiteral("ungerade"), QStringLiteral("COLOR_POSITIONS_ODD"), lblFarbeUngerade, shpFarbeUngerade);
        farbe(QStringLiteral("gerade"), QStringLiteral("COLOR_POSITIONS_EVEN"), lblFarbeGerade, shpFarbeGerade);
        farben->addStretch(1);
        static_cast<QVBoxLayout *>(pnlSonstiges->layout())->addLayout(farben);
    }
    {
        // Heading and switch stay together while the panel spreads its rows.
        auto *bilder = new QVBoxLayout;
        bilder->setSpacing(2);
        auto *lblProduktbilder = new QLabel(QStringLiteral("Produktbilder in Positionen:"), pnlSonstiges);
        lblProduktbilder->setObjectName(QStringLiteral("lblProduktbilder"));
        lblProduktbilder->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        bilder->addWidget(lblProduktbilder);
        cbProduktbilder = schalter(QStringLiteral("Produktbilder (sofern hinterlegt) anzeigen"), pnlSonstiges, bilder);
        static_cast<QVBoxLayout *>(pnlSonstiges->layout())->addLayout(bilder);
    }
    pnlPreise = panel(QStringLiteral("Einstellungen für Preise / Beträge"), QStringLiteral("pnlPreise"));
    cbPreise = schalter(QStringLiteral("Preise / Beträge anzeigen"), pnlPreise, pnlPreise->layout());
    cbWaehrungsformat = schalter(QStringLiteral("Beträge mit Währung formatieren"), pnlPreise, pnlPreise->layout());
    cbUebertrag = schalter(QStringLiteral("Übertrag anzeigen"), pnlPreise, pnlPreise->layout());
    pnlSpalten = panel(QStringLiteral("Spalteneinstellungen"), QStringLiteral("pnlSpalten"));
    cbPosition = schalter(QStringLiteral("Positionsnummer anzeigen"), pnlSpalten, pnlSpalten->layout());
    cbEinheit = schalter(QStringLiteral("Menge und Einheit anzeigen"), pnlSpalten, pnlSpalten->layout());
    cbProduktNr = schalter(QStringLiteral("Produktnummer anzeigen"), pnlSpalten, pnlSpalten->layout());
    pnlVerknuepfungen = panel(QStringLiteral("Verknüpfte Vorgänge"), QStringLiteral("pnlVerknuepfungen"));
    // Makes one tickable entry per kind of linked document, in the order of
    // verknuepfteVorgaenge(). The itemChanged connections are made at the end of the method, so
    // the first check states set here do not write to the row.
    auto liste = [&](const QString &text, const QString &name) {
        pnlVerknuepfungen->layout()->addWidget(new QLabel(text, pnlVerknuepfungen));
        auto *l = new QListWidget(pnlVerknuepfungen);
        l->setObjectName(name);
        for (const QString &v : verknuepfteVorgaenge()) {
            auto *i = new QListWidgetItem(v, l);
            i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
            i->setCheckState(Qt::Unchecked);
        }
        pnlVerknuepfungen->layout()->addWidget(l);
        return l;
    };
    lbVerknuepfungenVorgang = liste(QStringLiteral("Vorgangsbezogene Verknüpfungen zu diesen Vorgängen\naußerhalb des Positionsbereichs anzeigen:"),
                                    QStringLiteral("lbVerknuepfungenVorgang"));
    lbVerknuepfungenPosition = liste(QStringLiteral("Positionsbezogene Verknüpfungen zu diesen\nVorgängen je Position anzeigen:"),
                                     QStringLiteral("lbVerknuepfungenPosition"));
    tabEinstellungen->addTab(tabSichtbarkeit, QStringLiteral("Sichtbarkeitseinstellungen"));
    tabEinstellungen->addTab(schriftBauen(), QStringLiteral("Schrifteinstellungen"));
    gl->addWidget(tabEinstellungen);

    m_binding->bindCheckBox(cbFarbigePositionen, QStringLiteral("COLORED_POSITIONS"));
    m_binding->bindCheckBox(cbProduktbilder, QStringLiteral("SHOW_PRODUCT_PICTURE"));
    m_binding->bindCheckBox(cbPreise, QStringLiteral("SHOW_PRICES"));
    m_binding->bindCheckBox(cbWaehrungsformat, QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT"));
    m_binding->bindCheckBox(cbUebertrag, QStringLiteral("SHOW_RUNNING_TOTAL"));
    m_binding->bindCheckBox(cbPosition, QStringLiteral("SHOW_COLUMN_POSITION"));
    m_binding->bindCheckBox(cbEinheit, QStringLiteral("SHOW_COLUMN_UNIT"));
    m_binding->bindCheckBox(cbProduktNr, QStringLiteral("SHOW_COLUMN_PRODUCTNO"));
    connect(lbVerknuepfungenVorgang, &QListWidget::itemChanged, this,
            [this] { verknuepfungenSchreiben(lbVerknuepfungenVorgang, QStringLiteral("SHOW_RELATED_INSTANCES_COMPLETE")); });
    connect(lbVerknuepfungenPosition, &QListWidget::itemChanged, this,
            [this] { verknuepfungenSchreiben(lbVerknuepfungenPosition, QStringLiteral("SHOW_RELATED_INSTANCES_POSITION")); });
    return gruppe;
}

// Builds the group that says on which pages the letterhead is used: one of three options and, for
// the third, two page limits. It is made for letterheads only, so detailsZeigen tests pnlSeite1
// before it switches the group.
QWidget *TFO_DruckvorlagenNeuBearbeiten01::briefpapierSeiteBauen()
{
    pnlSeite1 = new QGroupBox(QStringLiteral("Einstellungen für die Anwendung des aktuellen Briefpapiers"), Seiten);
    pnlSeite1->setObjectName(QStringLiteral("grpAnwendung"));
    auto *aussen = new QVBoxLayout(pnlSeite1);
    // The second page's sheet stays empty: one sheet, without its tab.
    auto *seite1 = new QWidget(pnlSeite1);
    seite1->setObjectName(QStringLiteral("Seite1"));
    aussen->addWidget(seite1);
    auto *vl = new QVBoxLayout(seite1);
    vl->setContentsMargins(0, 0, 0, 0);
    auto *hinweis = new QLabel(
        QStringLiteral("Legen Sie hier fest, auf welchen Seiten dieses Briefpapier bei  Vorgangsdruck / -ausgabe angewendet werden soll:"), seite1);
    hinweis->setWordWrap(true);
    vl->addWidget(hinweis);
    rgAnwendungSeite1 = new QButtonGroup(seite1);
    rgAnwendungSeite1->setObjectName(QStringLiteral("rgAnwendungSeite1"));
    // The numbers are the ids of the buttons and, through bindRadioGroup, the values of
    // USAGEOPTION_PAGE1. Renumbering them would change the meaning of stored rows, and the handler
    // below uses 3 directly.
    const std::pair<int, const char *> optionen[] = {{1, "Auf allen Seiten anwenden"},
                                                     {2, "Nur auf der ersten Seite anwenden"},
                                                     {3, "Auf allen Seiten unter Berücksichtigung folgender Ausnahmen anwenden:"}};
    for (const auto &[wert, text] : optionen) {
        auto *r = new QRadioButton(QString::fromUtf8(text), seite1);
        r->setObjectName(QStringLiteral("rbAnwendungSeite1_%1").arg(wert));
        rgAnwendungSeite1->addButton(r, wert);
        vl->addWidget(r);
    }
    // Builds one line with a number from 0 to 999, where 0 sets no limit. Going by the captions, 2
    // in seAbSeite and 1 in seBisLetzte apply the letterhead to pages 2 to 4 of a document with
    // five pages.
    const auto grenze = [&](const QString &davor, const QString &name) {
        auto *zeile = new QHBoxLayout;
        zeile->setContentsMargins(20, 0, 0, 0);
        zeile->addWidget(new QLabel(davor, seite1));
        auto *s = new QSpinBox(seite1);
        s->setObjectName(name);
        s->setRange(0, 999);
        zeile->addWidget(s);
        zeile->addWidget(new QLabel(QStringLiteral("anwenden (0 = keine Einschränkung)"), seite1));
        zeile->addStretch(1);
        vl->addLayout(zeile);
        return s;
    };
    seAbSeite = grenze(QStringLiteral("ab Seite "), QStringLiteral("seAbSeite"));
    seBisLetzte = grenze(QStringLiteral("und / oder bis auf die letzten"), QStringLiteral("seBisLetzte"));
    m_binding->bindRadioGroup(rgAnwendungSeite1, QStringLiteral("USAGEOPTION_PAGE1"));
    m_binding->bindSpinEdit(seAbSeite, QStringLiteral("USAGERANGE_FROM_PAGE1"));
    m_binding->bindSpinEdit(seBisLetzte, QStringLiteral("USAGERANGE_TO_PAGE1"));
    // A page range typed in chooses the option with exceptions.
    for (QSpinBox *s : {seAbSeite, seBisLetzte})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] {
            // detailsZeigen fills these boxes through the binding while m_zeigt is set. Without
            // this test, just showing a row could switch its option to 3 and mark it as changed.
            if (m_zeigt || m_dm.SchreibschutzAktiv || !m_dm.zeileOffen())
                return;
            // Example: with option 1 chosen, a first page changed from 0 to 2 leads to option 3,
            // written to the row here along with the radio button. Setting the page back to 0
            // leaves option 3 in place. The page numbers themselves are left to their bindings.
            if (rgAnwendungSeite1->checkedId() != 3) {
                rgAnwendungSeite1->button(3)->setChecked(true);
                if (!m_dm.zeile().isEditing())
                    m_dm.zeile().edit();
                m_dm.zeile().field(QStringLiteral("USAGEOPTION_PAGE1")).setInteger(3);
                m_dm.DatenWurdenGeaendert = true;
            }
        });
    return pnlSeite1;
}

namespace {
// A height the Delete key clears: an empty height asks the documents for no room at all, 0 mm for
// a head or foot of no height.
class LeerbareHoehe : public ferolt::ui::DecimalSpinBox
{
public:
    using DecimalSpinBox::DecimalSpinBox;

protected:
    // Delete empties the whole field wherever the cursor stands, so "12,50" becomes blank and does
    // not lose a single digit. It does so by setting the minimum, which hoehenBauen shows as
    // blank. A read-only field passes the key on to the base class, as do all other keys, so
    // Backspace still removes single characters.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Delete && !isReadOnly()) {
            setValue(minimum());
            return;
        }
        DecimalSpinBox::keyPressEvent(event);
    }
    // An emptied text is no height, not 0 mm.
    double valueFromText(const QString &text) const override
    {
        // Called when typed text is turned into a value. Blank text and the special text both give
        // the minimum, so an emptied field becomes -0.01, the sign for no height, while a typed
        // "0" remains a height of 0 mm.
        return text.trimmed().isEmpty() || text == specialValueText() ? minimum() : DecimalSpinBox::valueFromText(text);
    }
};
} // namespace

// Builds the two optional heights for head and foot. Each box has to tell three cases apart: a
// height, 0 mm and no height at all. The range, the special text and the decimals set below work
// together for this, so none of them can be changed alone.
QWidget *TFO_DruckvorlagenNeuBearbeiten01::hoehenBauen()
{
    auto *gruppe = new QGroupBox(QStringLiteral("Weitere Einstellungen des aktuellen Briefpapiers"), Seiten);
    gruppe->setObjectName(QStringLiteral("grpWeitereEinstellungen"));
    auto *fl = new QFormLayout(gruppe);
    auto *hinweis = new QLabel(QStringLiteral("Sollen bestimmte Bereiche der Vorgangsdruckvorlage in der Höhe angepasst werden, wenn "
                                              "dieses Briefpapier verwendet wird, damit dessen Inhalt nicht überdruckt wird?"),
                               gruppe);
    hinweis->setWordWrap(true);
    fl->addRow(hinweis);
    auto hoehe = [&](const QString &name) {
        // "12.5" and "12,5" alike: the German reading took "12.5" for 125.
        auto *s = new LeerbareHoehe(gruppe);
        s->setObjectName(name);
        // One step below 0 stands for no height: the field empty, shown empty.
        s->setRange(-0.01, 999.99);
        // Qt switches the special text off if it is empty, and the box would then show the number
        // -0.01. A single blank keeps it on and still looks empty.
        s->setSpecialValueText(QStringLiteral(" "));
        // A spin box rounds its limits to its decimals. With fewer than two, -0.01 would become 0,
        // and a height of 0 mm would look the same as no height.
        s->setDecimals(2);
        s->setSuffix(QStringLiteral(" mm"));
        return s;
    };
    seKopfbereich = hoehe(QStringLiteral("seKopfbereich"));
    seFussbereich = hoehe(QStringLiteral("seFussbereich"));
    fl->addRow(QStringLiteral("Kopfbereich:"), seKopfbereich);
    fl->addRow(QStringLiteral("Fussbereich:"), seFussbereich);
    m_binding->bindSpinEdit(seKopfbereich, QStringLiteral("TEMPLATE_HEADER_HEIGHT"));
    m_binding->bindSpinEdit(seFussbereich, QStringLiteral("TEMPLATE_FOOTER_HEIGHT"));
    return gruppe;
}

// Builds the sheet for fonts. Its controls are not bound to the row: they describe a single change
// to the report, which is made when one of the buttons is pressed. Each button stays off while
// there is nothing to change or the template is protected.
QWidget *TFO_DruckvorlagenNeuBearbeiten01::schriftBauen()
{
    tabSchrift = new QWidget(Seiten);
    tabSchrift->setObjectName(QStringLiteral("Schrifteinstellungen"));
    auto *l = new QVBoxLayout(tabSchrift);
    auto *hinweis = new QLabel(QStringLiteral("Hier legen Sie eine Schriftart für alle Elemente der Vorlage fest oder ändern gezielt "
                                              "eine Schriftgröße. Danach müssen Elemente unter Umständen neu ausgerichtet werden."),
                               tabSchrift);
    hinweis->setWordWrap(true);
    l->addWidget(hinweis);
    auto *art = new QHBoxLayout;
    art->addWidget(new QLabel(QStringLiteral("Schriftart:"), tabSchrift));
    cxFontComboBoxSchriftart = new QComboBox(tabSchrift);
    cxFontComboBoxSchriftart->setObjectName(QStringLiteral("cxFontComboBoxSchriftart"));
    cxFontComboBoxSchriftart->addItems(QFontDatabase::families());
    cxFontComboBoxSchriftart->setMaxVisibleItems(12);
    // No font is chosen at first. SchrifteinstellungenUebernehmen reads index -1 as no choice and
    // passes an empty name.
    cxFontComboBoxSchriftart->setCurrentIndex(-1);
    art->addWidget(cxFontComboBoxSchriftart, 1);
    btnSchriftart = new QPushButton(QStringLiteral("→"), tabSchrift);
    btnSchriftart->setObjectName(QStringLiteral("btnSchriftart"));
    btnSchriftart->setEnabled(false);
    art->addWidget(btnSchriftart);
    l->addLayout(art);
    auto *groesse = new QHBoxLayout;
    groesse->addWidget(new QLabel(QStringLiteral("Schriftgröße:"), tabSchrift));
    auto spin = [&](const QString &name) {
        auto *s = new QSpinBox(tabSchrift);
        s->setObjectName(name);
        s->setRange(1, 144);
        // Both boxes start at 8. Equal sizes mean no change, so the size button comes on only once
        // they differ, as with 8 and 10.
        s->setValue(8);
        groesse->addWidget(s);
        return s;
    };
    seSchriftgroesseVon = spin(QStringLiteral("seSchriftgroesseVon"));
    groesse->addWidget(new QLabel(QStringLiteral("→"), tabSchrift));
    seSchriftgroesseAuf = spin(QStringLiteral("seSchriftgroesseAuf"));
    btnSchriftgroesse = new QPushButton(QStringLiteral("→"), tabSchrift);
    btnSchriftgroesse->setObjectName(QStringLiteral("btnSchriftgroesse"));
    btnSchriftgroesse->setEnabled(false);
    groesse->addWidget(btnSchriftgroesse);
    groesse->addStretch();
    l->addLayout(groesse);
    auto *rot = new QLabel(QStringLiteral("Bitte beachten Sie: Vorformatierte Inhalte (z. B. Produktbeschreibungen oder Textbausteine "
                                          "in RTF-Elementen) werden von diesen Änderungen nicht erfasst."),
                           tabSchrift);
    rot->setWordWrap(true);
    rot->setStyleSheet(QStringLiteral("QLabel { background: #c00000; color: white; padding: 6px; }"));
    l->addWidget(rot);
    l->addStretch();

    connect(cxFontComboBoxSchriftart, &QComboBox::currentTextChanged, this,
            [this](const QString &t) { btnSchriftart->setEnabled(!t.trimmed().isEmpty() && !m_dm.SchreibschutzAktiv); });
    const auto groesseGeaendert = [this] {
        btnSchriftgroesse->setEnabled(seSchriftgroesseVon->value() != seSchriftgroesseAuf->value() && !m_dm.SchreibschutzAktiv);
    };
    connect(seSchriftgroesseVon, qOverload<int>(&QSpinBox::valueChanged), this, groesseGeaendert);
    connect(seSchriftgroesseAuf, qOverload<int>(&QSpinBox::valueChanged), this, groesseGeaendert);
    // Both buttons run the same method, and it passes on font and sizes together. With a font
    // chosen and 8 and 10 set, either button hands over all three values.
    connect(btnSchriftart, &QPushButton::clicked, this, [this] { SchrifteinstellungenUebernehmen(); });
    connect(btnSchriftgroesse, &QPushButton::clicked, this, [this] { SchrifteinstellungenUebernehmen(); });
    return tabSchrift;
}

// Returns true only if the change was made. The data module reports success with 0; any other
// result, like write protection, ends in false without a message from here. The change goes into
// the report and not through a bound control, so the change flag is set by hand, or zeileGeandert
// could miss it.
bool TFO_DruckvorlagenNeuBearbeiten01::SchrifteinstellungenUebernehmen()
{
    if (m_dm.SchreibschutzAktiv)
        return false;
    const QString schrift = cxFontComboBoxSchriftart->currentIndex() >= 0 ? cxFontComboBoxSchriftart->currentText().trimmed() : QString();
    if (m_dm.pub_SchrifteinstellungenAendern(schrift, seSchriftgroesseVon->value(), seSchriftgroesseAuf->value()) != 0)
        return false;
    m_dm.DatenWurdenGeaendert = true;
    MeldungHinweis(QStringLiteral("Schrifteinstellungen wurden erfolgreich geändert."));
    return true;
}

// Builds the tab for the fixed texts: a grid grouped by report over the memory table of text
// objects. The table is only attached here; texteEinlesen fills and opens it when the tab is
// shown. Writing is limited to OBJECT_VALUE in two places, by cellEditable for starting an edit
// and by cellWriter for storing it, so a further editable column needs both.
QWidget *TFO_DruckvorlagenNeuBearbeiten01::texteBauen()
{
    tabTexte = new QWidget(Seiten);
    tabTexte->setObjectName(QStringLiteral("tabInhaltUndUebersetzungen"));
    auto *l = new QVBoxLayout(tabTexte);
    auto *gruppe = new QGroupBox(QStringLiteral("Zu bearbeitende / zu übersetzende Inhalte von datenbankungebundenen Elementen"), tabTexte);
    auto *gl = new QVBoxLayout(gruppe);
    cxGridTexte = new grid::GridControl(gruppe);
    cxGridTexte->setObjectName(QStringLiteral("cxGridTexte"));
    gl->addWidget(cxGridTexte);
    l->addWidget(gruppe);

    grid::GridView *v = cxGridTexte->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridTexteDBTableView"));
    cxGridTexteView = v;
    v->setColumnAutoWidth(true);
    v->setGroupByBox(false);
    v->setFilterRowVisible(true);
    v->editing = !m_dm.SchreibschutzAktiv;
    v->filterLikePatterns = true;
    const QString n = v->name();
    // These three fields together identify a text object, and textZelleSchreiben uses them to find
    // its row again. Their columns are hidden and also kept out of the column selection.
    for (const char *feld : {"REPORT_NAME", "BAND_NAME", "OBJECT_NAME"}) {
        grid::GridColumn *c = v->addColumn(n + QString::fromLatin1(feld), QString::fromLatin1(feld), QString::fromLatin1(feld));
        c->setVisible(false);
        c->setVisibleForCustomization(false);
    }
    grid::GridColumn *bericht = v->addColumn(n + QStringLiteral("REPORT_CAPTION"), QStringLiteral("REPORT_CAPTION"), QStringLiteral("Berichtbezeichnung"));
    v->addColumn(n + QStringLiteral("BAND_CAPTION"), QStringLiteral("BAND_CAPTION"), QStringLiteral("Band"))->setWidth(140);
    v->addColumn(n + QStringLiteral("OBJECT_USERNAME"), QStringLiteral("OBJECT_USERNAME"), QStringLiteral("Objektbezeichnung"))->setWidth(160);
    grid::GridColumn *wert = v->addColumn(n + QStringLiteral("OBJECT_VALUE"), QStringLiteral("OBJECT_VALUE"), QStringLiteral("Objektinhalt"));
    wert->setEditorKind(grid::EditorKind::Memo);
    wert->setWidth(420);

    m_texteModell = std::make_unique<grid::DatasetModel>();
    m_texteModell->cellEditable = [this](int, int column) {
        return !m_dm.SchreibschutzAktiv && m_texteModell->fieldNames().value(column) == QLatin1String("OBJECT_VALUE");
    };
    m_texteModell->cellWriter = [this](int record, int column, const QVariant &wert) {
        return m_texteModell->fieldNames().value(column) == QLatin1String("OBJECT_VALUE") && textZelleSchreiben(record, wert);
    };
    m_texteModell->setDataSet(&m_dm.SQLMemTableReportObjekte());
    // The view gets a bare pointer; m_texteModell stays the owner.
    v->setDataModel(m_texteModell.get());
    v->groupBy(bericht);
    // Opens the groups after a change of the filter, so that matches do not stay out of sight in a
    // closed group.
    connect(v, &grid::GridView::filterChanged, this, [v] {
        if (v->grouped())
            v->expandAll();
    });
    return tabTexte;
}

// Stores one edited cell in the memory table. The record number belongs to the model and says
// nothing about where the table's cursor stands, so the key is read through the model and the row
// is found with locate(). If it is not found, or the template is protected, nothing is written and
// the result is false. The text reaches the report later, through texteZurueckschreiben.
bool TFO_DruckvorlagenNeuBearbeiten01::textZelleSchreiben(int record, const QVariant &wert)
{
    memtable::MemTable &t = m_dm.SQLMemTableReportObjekte();
    QVariantList schluessel;
    for (const char *feld : {"REPORT_NAME", "BAND_NAME", "OBJECT_NAME"})
        schluessel << m_texteModell->value(record, m_texteModell->fieldIndex(QString::fromLatin1(feld)));
    if (m_dm.SchreibschutzAktiv
        || !t.locate({QStringLiteral("REPORT_NAME"), QStringLiteral("BAND_NAME"), QStringLiteral("OBJECT_NAME")}, schluessel))
        return false;
    t.edit();
    t.field(QStringLiteral("OBJECT_VALUE")).setString(wert.toString());
    t.post();
    // The table now holds the new text; the model has to read this one record again to show it.
    m_texteModell->rereadRecord(record);
    m_dm.DatenWurdenGeaendert = true;
    return true;
}

// Reads the texts from the report into the table and shows them. It runs each time the tab is
// entered, because the designer may have changed objects in the meantime. The view is held still
// until the model has been read; after that the groups are opened. The first call opens the model,
// later ones only read it again.
void TFO_DruckvorlagenNeuBearbeiten01::texteEinlesen()
{
    cxGridTexteView->beginUpdate();
    m_dm.pub_ZuUebersetzendeElementeEinlesen();
    if (m_texteModell->isOpen())
        m_texteModell->reread();
    else
        m_texteModell->open();
    cxGridTexteView->endUpdate();
    cxGridTexteView->expandAll();
}

// Carries the texts from the table back into the report. The data module signals success with 0. A
// protected template has nothing to write and counts as success, so callers that test the result
// can go on.
bool TFO_DruckvorlagenNeuBearbeiten01::texteZurueckschreiben()
{
    if (m_dm.SchreibschutzAktiv)
        return true;
    return m_dm.pub_NeueInhalteInFesteTextelementeEintragen() == 0;
}

// Runs at each change of tab. Leaving the texts writes them back, entering the designer or the
// texts brings those up to date. Going from the texts to the designer therefore first writes the
// report and then shows it; the other way round the designer would show the old texts.
void TFO_DruckvorlagenNeuBearbeiten01::reiterGewechselt(int neu)
{
    QWidget *w = Reiter->widget(neu);
    // Texts edited in the grid reach the template before the designer or the save sees it.
    if (w != tabTexte && Reiter->widget(m_letzterReiter) == tabTexte)
        texteZurueckschreiben();
    // The signal names only the new tab, so the old one is remembered for the next change. This
    // has to come after the comparison above, which still needs the previous value.
    m_letzterReiter = neu;
    if (w == tabDesigner)
        EingebettetenDesignerEinblenden();
    else if (w == tabTexte)
        texteEinlesen();
}

// Calls the observer once in the life of the dialog. A dialog that is hidden and shown again sends
// another show event, which m_gezeigt filters out.
void TFO_DruckvorlagenNeuBearbeiten01::showEvent(QShowEvent *e)
{
    FeroltForm::showEvent(e);
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    // The timer with 0 lets the show event finish first, so the observer meets a dialog that is
    // already up. The observer is tested again inside, since it may have been replaced by an empty
    // one by then. With this as context the call is dropped if the dialog is gone.
    if (beobachter())
        QTimer::singleShot(0, this, [this] {
            if (beobachter())
                beobachter()(*this);
        });
}

// Shows page 0 and fills the base list, or only the import side if the template is to be imported.
// Saving is switched off because there is nothing to save before the details are open. m_zeigt is
// held during the filling, so the preview is built once at the end and not for rows that become
// current on the way.
void TFO_DruckvorlagenNeuBearbeiten01::basislisteZeigen()
{
    Seiten->setCurrentIndex(0);
    btnSpeichern->setEnabled(false);
    if (m_dm.pub_ZuVerwendendeReportHerkunft == dkhImport) {
        BasisSeiten->setCurrentIndex(1);
        return;
    }
    BasisSeiten->setCurrentIndex(0);
    m_zeigt = true;
    cxGridBasis->clear();
    QTreeWidgetItem *auswahl = nullptr, *letzte = nullptr;
    QMap<int, QTreeWidgetItem *> gruppen;
    for (const TBasisVorlage &b : m_dm.Basisliste()) {
        QTreeWidgetItem *eltern = nullptr;
        // Entries with an id above 0 go under the group of their kind, and the group is made when
        // its first entry turns up. Entries without such an id, like the empty page, stand at the
        // top level, as do all letterheads.
        if (b.id > 0 && !istBriefpapier(m_dm)) {
            eltern = gruppen.value(b.art);
            if (!eltern) {
                eltern = new QTreeWidgetItem(cxGridBasis, {gruppenTitel(b.art)});
                eltern->setFirstColumnSpanned(true);
                gruppen.insert(b.art, eltern);
            }
        }
        // A language number outside the list leaves the column empty: 1 gives "Deutsch", 12 gives
        // nothing.
        const QStringList spalten{b.name, b.sprache >= 0 && b.sprache < sprachen().size() ? sprachen().at(b.sprache) : QString()};
        auto *i = eltern ? new QTreeWidgetItem(eltern, spalten) : new QTreeWidgetItem(cxGridBasis, spalten);
        i->setData(0, Qt::UserRole, b.id);
        // The first entry is the default, and a match with the wanted base replaces it. Example
        // with the ids 0, 5 and 9: without a wish 0 is chosen, for 9 the last entry. For 7 the
        // choice stays at 0, and the test after the loop then moves it to 9.
        if (!auswahl || (m_dm.pub_BasisReportID > 0 && b.id == m_dm.pub_BasisReportID))
            auswahl = i;
        letzte = i;
    }
    // A base asked for that the list lacks: the search ran to the end of the list.
    if (m_dm.pub_BasisReportID > 0 && auswahl && auswahl->data(0, Qt::UserRole).toInt() != m_dm.pub_BasisReportID)
        auswahl = letzte;
    cxGridBasis->collapseAll();
    // Index 1 is the second entry at the top level, so with the empty page in front this opens the
    // first group. The group of the chosen entry is opened below as well, wherever it stands.
    if (cxGridBasis->topLevelItemCount() > 1)
        cxGridBasis->topLevelItem(1)->setExpanded(true);
    if (auswahl) {
        if (auswahl->parent())
            auswahl->parent()->setExpanded(true);
        cxGridBasis->setCurrentItem(auswahl);
    }
    cxGridBasis->resizeColumnToContents(0);
    m_zeigt = false;
    // The signals were muted during the filling, so the preview of the chosen entry has to be
    // asked for here, after m_zeigt has been cleared.
    BasisreportVorschauAnzeigen();
    // Only the empty page: straight on to the details.
    if (m_dm.Basisliste().size() < 2)
        QTimer::singleShot(0, this, [this] { WeiterVonBasis(); });
}

// Loads a report into the data module and shows it in the preview. A path passed in comes first,
// then the file of an open row, then the entry chosen in the list. If none of these applies, as
// for the empty page, ReportLaden gets an empty path. The report loaded here is the one the
// designer works on, so designer and preview see the same object.
void TFO_DruckvorlagenNeuBearbeiten01::BasisreportVorschauAnzeigen(const QString &Pfad)
{
    QString datei = Pfad;
    const TBasisVorlage *basis = nullptr;
    if (datei.isEmpty() && m_dm.zeileOffen()) {
        datei = m_dm.DateiDerZeile();
    } else if (datei.isEmpty() && cxGridBasis->currentItem()) {
        const std::int32_t id = cxGridBasis->currentItem()->data(0, Qt::UserRole).toInt();
        for (const TBasisVorlage &b : m_dm.Basisliste())
            if (b.id == id && id > 0)
                basis = &b;
    }
    try {
        if (basis)
            m_dm.BasisLaden(*basis);
        else
            m_dm.ReportLaden(datei);
        m_vorschau->VorschauAktivieren(pnlVorschau, &m_dm.report());
    } catch (const std::exception &e) {
        // The header check reports a foreign file; other errors show an empty preview.
        if (dynamic_cast<const FeroltException *>(&e))
            MeldungFehler(static_cast<const FeroltException &>(e).message());
    }
    // An open designer has to follow the newly loaded report; this is done for letterheads only.
    if (m_designvorgang && istBriefpapier(m_dm))
        m_designvorgang->DesignerKonfigurationAktualisieren();
    // Loading is no change by the user. Without this, done() could ask about saving although
    // nothing was edited.
    if (m_designer)
        m_designer->setModified(false);
}

// Leads from the chosen base to the details. An id above 0 is duplicated, so the base itself is
// not edited; the empty page or an empty list gives a new row with an empty report. A group
// heading is refused. The result is true once the details are shown; on false the base page stays.
bool TFO_DruckvorlagenNeuBearbeiten01::WeiterVonBasis()
{
    QTreeWidgetItem *i = cxGridBasis->currentItem();
    const std::int32_t id = i ? i->data(0, Qt::UserRole).toInt() : -1;
    if (i && i->childCount() > 0)
        return false;
    if (id > 0) {
        // If a row is open, it is the source of the copy and not the entry marked in the list.
        const std::int32_t quelle = m_dm.zeileOffen() ? m_dm.zeilenID() : id;
        if (m_dm.pub_VorlageDuplizieren(quelle, false) != 0) {
            // Without a copy there is nothing to edit: the base page stays.
            MeldungFehler(QStringLiteral("Die ausgewählte Vorlage konnte nicht kopiert werden!"));
            return false;
        }
        try {
            // The file is asked for only after the duplication, because it is taken from the row.
            // The report is then fitted to the kind wanted, since the list can offer bases of
            // other kinds.
            m_dm.ReportLaden(m_dm.DateiDerZeile());
            m_dm.pub_ImportierteVorlageAnDieZielReportArtAnpassen();
        } catch (const std::exception &) {
        }
    } else {
        // Anything but 0 means that no row came about. Showing the details would then bind the
        // controls to nothing, so the method ends here.
        if (m_dm.pub_NeuenDatensatzErzeugen() != 0)
            return false;
        m_dm.ReportLaden(QString());
    }
    detailsZeigen();
    cxDBTextEditName->setFocus();
    return true;
}

// Takes over a chosen file: keeps its path, shows its preview and allows the next step. Only the
// name without folder and last suffix is displayed, so "Rechnung.v2.fkrf" reads "Rechnung.v2".
void TFO_DruckvorlagenNeuBearbeiten01::ImportDateiWaehlen(const QString &Pfad)
{
    cxButtonEditImport->setText(QFileInfo(Pfad).completeBaseName());
    m_dm.ImportDatei = Pfad;
    BasisreportVorschauAnzeigen(Pfad);
    btnWeiterImport->setEnabled(true);
}

// Leads from the chosen file to the details. It needs a path from ImportDateiWaehlen and then
// makes a new row, in that order, so no row is created without a file. An error while loading is
// reported if it carries a message of its own, and the dialog stays on the import page with the
// result false.
bool TFO_DruckvorlagenNeuBearbeiten01::WeiterVonImport()
{
    if (m_dm.ImportDatei.isEmpty() || m_dm.pub_NeuenDatensatzErzeugen() != 0)
        return false;
    // The chosen file is only read: the row gets its own file at the save.
    try {
        m_dm.ReportLaden(m_dm.ImportDatei);
        const TVorlagenInfo &info = m_dm.vorlage().VorlagenInfo();
        m_dm.pub_ImportierteVorlageAnDieZielReportArtAnpassen();
        // 1 to 8 are the single languages in sprachen(). With 0 or a number beyond the list the
        // row keeps the language it was created with. The fields are set without edit(), so
        // pub_NeuenDatensatzErzeugen has to leave the row ready for writing.
        if (info.Sprache >= 1 && info.Sprache <= 8)
            m_dm.zeile().field(QStringLiteral("LANGUAGE")).setInteger(info.Sprache);
        // An imported list keeps the evaluation its header names; without one the caller's stays.
        if (istListe(m_dm) && info.AuswertungsDatenArt > 0) {
            m_dm.zeile().field(QStringLiteral("STATISTIC_TYPE")).setInteger(info.AuswertungsDatenArt);
            m_dm.zeile().field(QStringLiteral("STATISTIC_SUBTYPE")).setInteger(info.AuswertungsArt);
        }
    } catch (const std::exception &e) {
        if (dynamic_cast<const FeroltException *>(&e))
            MeldungFehler(static_cast<const FeroltException &>(e).message());
        return false;
    }
    detailsZeigen();
    cxDBTextEditName->setFocus();
    return true;
}

// Shows page 1 for the open row. m_zeigt is set for the whole method, so the values filled in do
// not pass for input by the user. The binding fills the bound controls; link lists and colours
// follow by hand. The settings groups come after that, since they depend on the values of the row.
void TFO_DruckvorlagenNeuBearbeiten01::detailsZeigen()
{
    m_zeigt = true;
    Seiten->setCurrentIndex(1);
    m_binding->refresh();
    verknuepfungenZeigen();
    farbenZeigen();
    Reiter->setCurrentIndex(0);
    btnSpeichern->setEnabled(!m_dm.SchreibschutzAktiv);
    tabDesigner->setEnabled(!m_dm.SchreibschutzAktiv);
    // Under write protection the input controls of the first tab are disabled one by one and not
    // the tab as a whole, so its sheets can still be switched and read. A widget disabled this way
    // stays disabled when its panel is enabled later, which EinstellungsbereicheEinrichten does.
    if (m_dm.SchreibschutzAktiv)
        for (QWidget *w : Reiter->widget(0)->findChildren<QWidget *>())
            if (qobject_cast<QCheckBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
                || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QListWidget *>(w) || qobject_cast<QToolButton *>(w))
                w->setEnabled(false);
    // The loop above does not cover radio buttons, so the group with the page options is switched
    // as a whole.
    if (pnlSeite1)
        pnlSeite1->setEnabled(!m_dm.SchreibschutzAktiv);
    // An import has its report loaded from the chosen file, and its row gets a file only at the
    // save; loading by the row would replace that report. With a designer already open the report
    // is also left as it is.
    if (m_dm.pub_ZuVerwendendeReportHerkunft != dkhImport && m_dm.DateiDerZeile() != QString() && !m_designer)
        BasisreportVorschauAnzeigen();
    EinstellungsbereicheEinrichten();
    // Releasing a template needs a right of its own, whose name is made from the prefix of the
    // table and "_Freigeben". Without it the box can be read but not ticked.
    cxDBCheckBoxAbgeschlossen->setEnabled(!m_dm.SchreibschutzAktiv && RechtErteilt(m_dm.tabelle().rechtPraefix + QStringLiteral("_Freigeben")));
    m_zeigt = false;
}

// Decides which settings a business document offers, by its kind and by the program version that
// its row names. Reminders and letters have no positions, so the four panels are dropped for them,
// and letters have no currency kind either. Letterheads and lists do not have these controls,
// hence the early return.
void TFO_DruckvorlagenNeuBearbeiten01::EinstellungsbereicheEinrichten()
{
    if (!istDokument(m_dm))
        return;
    const TReportArt art = m_dm.pub_ZuVerwendendeReportArt;
    const bool ohnePositionen = art == repaDruckvorlagenMahnungen || art == repaDruckvorlagenBriefe;
    pnlWaehrungsart->setVisible(art != repaDruckvorlagenBriefe);
    pnlWaehrungsart->setEnabled(art != repaDruckvorlagenBriefe);
    bool alt2 = false, alt3 = false;
    if (m_dm.zeileOffen()) {
        const QString version = m_dm.zeile().field(QStringLiteral("PROGRAM_VERSION")).asString();
        try {
            alt2 = VersionenVergleichen(version, QStringLiteral("2.0.0.1")) < 0;
            alt3 = VersionenVergleichen(version, QStringLiteral("3.0.0.1")) < 0;
        } catch (const std::exception &) {
            // A version that is no version counts as current.
        }
    }
    for (QWidget *p : {pnlSonstiges, pnlPreise, pnlSpalten}) {
        p->setVisible(!alt2 && !ohnePositionen);
        p->setEnabled(!alt2 && !ohnePositionen);
    }
    pnlVerknuepfungen->setVisible(!alt3 && !ohnePositionen);
    pnlVerknuepfungen->setEnabled(!alt3 && !ohnePositionen);
    // None of the four panels shown: the fonts are all there is to set.
    const bool sichtbarkeit = !ohnePositionen && !alt2;
    tabEinstellungen->setTabVisible(0, sichtbarkeit);
    // Index 1 is the font sheet. It is made current because the sheet at index 0 has just been
    // hidden.
    if (!sichtbarkeit)
        tabEinstellungen->setCurrentIndex(1);
    AbhaengigeEinstellungenAktualisieren();
}

// Keeps dependent controls in line with the two switches they hang on: the colours need coloured
// positions, the currency format and the running total need prices. It reads the row and not the
// check boxes, so the new value must already be in the field when it is called.
void TFO_DruckvorlagenNeuBearbeiten01::AbhaengigeEinstellungenAktualisieren()
{
    if (!istDokument(m_dm) || !m_dm.zeileOffen())
        return;
    db::FbQuery &q = m_dm.zeile();
    // The row stores a ticked switch as -1, so the test is for -1 and not for 1.
    const bool farbig = q.field(QStringLiteral("COLORED_POSITIONS")).asInteger() == -1 && !m_dm.SchreibschutzAktiv;
    for (QWidget *w : std::initializer_list<QWidget *>{shpFarbeUngerade, shpFarbeGerade, lblFarbeUngerade, lblFarbeGerade})
        w->setEnabled(farbig);
    if (q.field(QStringLiteral("SHOW_PRICES")).asInteger() != -1) {
        cbWaehrungsformat->setEnabled(false);
        cbUebertrag->setEnabled(false);
        // Without prices the two dependent switches are also cleared in the row, but only if it is
        // being edited already. Just showing a template therefore does not put its row into edit
        // mode.
        if (q.isEditing()) {
            q.field(QStringLiteral("SHOW_CURRENCY_IN_DISPLAYFORMAT")).setInteger(0);
            q.field(QStringLiteral("SHOW_RUNNING_TOTAL")).setInteger(0);
            // The old value is kept and put back because detailsZeigen reaches this point with
            // m_zeigt already set. A plain false afterwards would end its protection too early.
            const bool zeigte = m_zeigt;
            m_zeigt = true;
            m_binding->refresh();
            m_zeigt = zeigte;
        }
    } else if (!m_dm.SchreibschutzAktiv) {
        cbWaehrungsformat->setEnabled(true);
        cbUebertrag->setEnabled(true);
    }
}

// The colour buttons have no binding, so they are painted from the row here. They are built for
// business documents only, which the test of the pointer stands for.
void TFO_DruckvorlagenNeuBearbeiten01::farbenZeigen()
{
    if (!shpFarbeUngerade || !m_dm.zeileOffen())
        return;
    ferolt::ui::showSwatchColour(shpFarbeUngerade, m_dm.zeile().field(QStringLiteral("COLOR_POSITIONS_ODD")).asInteger());
    ferolt::ui::showSwatchColour(shpFarbeGerade, m_dm.zeile().field(QStringLiteral("COLOR_POSITIONS_EVEN")).asInteger());
}

// Ticks the linked documents from the stored strings, where the character at place i belongs to
// entry i. "0110000" ticks "Aufträge" and "Lieferscheine". Any character but '1' means unticked,
// and so does a place beyond the end of a short string.
void TFO_DruckvorlagenNeuBearbeiten01::verknuepfungenZeigen()
{
    if (!lbVerknuepfungenVorgang || !m_dm.zeileOffen())
        return;
    for (auto [liste, spalte] : {std::pair{lbVerknuepfungenVorgang, "SHOW_RELATED_INSTANCES_COMPLETE"},
                                 std::pair{lbVerknuepfungenPosition, "SHOW_RELATED_INSTANCES_POSITION"}}) {
        const QString wert = m_dm.zeile().field(QString::fromLatin1(spalte)).asString();
        // Without the blocker each tick set here would send itemChanged and run
        // verknuepfungenSchreiben, which would put the row into edit mode and mark it as changed
        // while it is only being shown.
        const QSignalBlocker stumm(liste);
        for (int i = 0; i < liste->count(); ++i)
            liste->item(i)->setCheckState(i < wert.size() && wert.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
    }
}

// The counterpart of verknuepfungenZeigen. It runs at each change of a tick and writes the whole
// string anew, one character per entry, so the stored value always has the full length of the
// list.
void TFO_DruckvorlagenNeuBearbeiten01::verknuepfungenSchreiben(QListWidget *liste, const QString &spalte)
{
    if (m_dm.SchreibschutzAktiv || !m_dm.zeileOffen())
        return;
    QString wert;
    for (int i = 0; i < liste->count(); ++i)
        wert += liste->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    if (!m_dm.zeile().isEditing())
        m_dm.zeile().edit();
    m_dm.zeile().field(spalte).setString(wert);
    m_dm.DatenWurdenGeaendert = true;
}

// Switches the report to the language the user chose. "Alle Sprachen" names no language to switch
// to, so the report stays as it is; choosing the current language again also does nothing and
// leaves the change flag alone.
void TFO_DruckvorlagenNeuBearbeiten01::spracheGewechselt()
{
    const int wert = cxDBComboSprache->currentData().toInt();
    const TSprache neu = TSprache(wert);
    if (neu == spAlle || neu == m_dm.vorlage().rpvSprache)
        return;
    m_dm.SpracheWechseln(neu);
    m_dm.DatenWurdenGeaendert = true;
}

// Switches the report between base and foreign currency. Data 1 of the box is the foreign
// currency, anything else the base currency. Choosing the same kind again ends early, so the
// report is not reworked twice for one choice.
void TFO_DruckvorlagenNeuBearbeiten01::waehrungsartGewechselt()
{
    const TWaehrungsart neu = cxDBComboWaehrungsart->currentData().toInt() == 1 ? waFremdwaehrung : waBasiswaehrung;
    TReportvorlage &v = m_dm.vorlage();
    if (neu == v.rpvWaehrungsart)
        return;
    v.rpvWaehrungsart = neu;
    v.AenderungenNachWaehrungsartwechselDurchfuehren(&m_dm.report(), neu);
    m_dm.DatenWurdenGeaendert = true;
}

// Shows the designer in its tab and creates it when it is first needed. Later calls find it in
// place and only show it again, so its state survives a change of tab. A protected template gets
// no designer.
void TFO_DruckvorlagenNeuBearbeiten01::EingebettetenDesignerEinblenden()
{
    if (m_dm.SchreibschutzAktiv)
        return;
    if (!m_designer) {
        m_designer = std::make_unique<report::designer::ReportDesigner>(m_dm.report());
        // m_designvorgang works on the designer through a bare pointer. The two are created
        // together and have to be released in the opposite order, as the destructor does.
        m_designvorgang = std::make_unique<TDesignvorgang>(
            m_designer.get(), m_dm.pub_ZuVerwendendeReportArt,
            istBriefpapier(m_dm) ? rdkBriefpapier : istListe(m_dm) ? rdkListen : rdkDruckvorlagen);
        // A designer made after the report was loaded gives a letterhead its page band now, not
        // only after its own tabs were switched.
        m_designvorgang->DesignerKonfigurationAktualisieren();
        // Setting up the page is not the user's work; without this line a designer that was only
        // opened could already count as modified.
        m_designer->setModified(false);
    }
    m_designvorgang->EingebettetenDesignerAnzeigen(tabDesigner);
}

// There are two sources of unsaved changes: the flag for the fields and for what this dialog does
// to the report, and the designer's own mark. Neither knows of the other, so both are asked.
bool TFO_DruckvorlagenNeuBearbeiten01::zeileGeandert() const
{
    return m_dm.DatenWurdenGeaendert || (m_designer && m_designer->isModified());
}

// Collects pending input, checks it and saves. True means saved, and done() may close; on false
// the dialog stays open. The order matters: input that is still pending and texts still in the
// grid must have reached the row and the report before the check and the save.
bool TFO_DruckvorlagenNeuBearbeiten01::EingabenPruefenUndSpeichern()
{
    m_binding->commitPending();
    // The texts are otherwise written back when their tab is left. Saving with the tab still in
    // front would miss them, so it is done here.
    if (Reiter->currentWidget() == tabTexte && !texteZurueckschreiben())
        return false;
    if (!m_dm.zeileOffen())
        return false;
    // A result that is not empty means the row may not be saved as it is. The first tab is brought
    // forward before the focus is set, because the name field lies on it and the balloon points to
    // it.
    if (!m_dm.DatensatzPruefung().isEmpty()) {
        Reiter->setCurrentIndex(0);
        cxDBTextEditName->setFocus();
        const QString hinweis = m_dm.tabelle().namensHinweis;
        // The last argument grows with the length of the hint: 40 characters give 3000 + 2000 =
        // 5000.
        m_balloon->showAt(cxDBTextEditName, hinweis, 3000 + 50 * int(hinweis.size()));
        return false;
    }
    const std::uint8_t r = m_dm.ReportSpeichernUndGgfUmbenennen();
    // Objects moved to fit the page: the designer shows them in the letterhead layout again.
    if (r == 1 && m_designvorgang)
        m_designvorgang->DesignerKonfigurationAktualisieren();
    // Only 0 counts as saved. After 1 the dialog stays open as well, so the user sees the moved
    // objects before saving again.
    return r == 0;
}

// Decides what becomes of a request to close. ziel is the result to close with, and -1 means stay
// open. QDialog::Accepted saves first. QDialog::Rejected asks if anything is unsaved. The 3 from
// the cancel button asks only if the designer was changed, and otherwise drops changes to the
// fields without a question.
void TFO_DruckvorlagenNeuBearbeiten01::done(int r)
{
    m_balloon->hideBalloon();
    int ziel = r;
    if (Seiten->currentIndex() == 0) {
        // On the base page no row is open: closing there is a cancel.
        ziel = QDialog::Rejected;
    } else if (r == QDialog::Accepted) {
        ziel = EingabenPruefenUndSpeichern() ? QDialog::Accepted : -1;
    } else if (r == QDialog::Rejected || (m_designer && m_designer->isModified())) {
        // For Escape this can find nothing changed and closes at once. With code 3 the branch is
        // reached only through a modified designer, so the question is then always asked.
        if (!zeileGeandert()) {
            ziel = QDialog::Rejected;
        } else {
            switch (FrageAenderungenSpeichern()) {
            case ferolt::ui::ButtonYes: ziel = EingabenPruefenUndSpeichern() ? QDialog::Accepted : -1; break;
            case ferolt::ui::ButtonNo: ziel = QDialog::Rejected; break;
            // Any answer but yes or no takes back the wish to close.
            default: ziel = -1; break;
            }
        }
    } else {
        ziel = QDialog::Rejected;
    }
    // Returning without a call to the base class keeps the dialog open, with all input in place.
    if (ziel < 0)
        return;
    FeroltForm::done(ziel);
}

} // namespace ferolt::workshop
