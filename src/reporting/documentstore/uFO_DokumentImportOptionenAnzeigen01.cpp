/*
 * Collects what is needed to add documents to the store: a new file made from a template, existing
 * files or a scanned picture. DokumentImportOptionenAnzeigen fills the data module with origin,
 * kind, owner and defaults and runs the window, which shows the page for that origin. Accepting
 * leads through done to ActionUebernehmenExecute, which checks the input, copies it to the data
 * module and, for a new or scanned document, already writes the file. After the window has closed,
 * Uebernehmen supplies the new ID; a failure there or at the commit takes files and database
 * changes back.
 */
#include "uFO_DokumentImportOptionenAnzeigen01.h"

#include "uFO_DokumentenKategorieNeuBearbeiten01.h"
#include "uUN_Dokumentenverwaltung.h"
#include "uUN_ScannRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GetippteDatei.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "01_Stammdaten/02_Artikelverwaltung/uFO_ProdukteAuswahlAnzeigenDM.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SaveCancelRow.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kName = QStringLiteral("Dokumentname");
const QString kTyp = QStringLiteral("Dokumenttyp");
const QString kAuswahl = QStringLiteral("Dokument-Auswahl");
const QString kZuordnung = QStringLiteral("Zuordnung");
const QString kZiel = QStringLiteral("Ziel");
// Not registered in the control map, since three radio buttons share this fault; EingabenPruefen
// therefore reports it in a message of its own and not with a balloon.
const QString kOptionen = QStringLiteral("Import-Optionen");
const QString kNamenHinweis = QStringLiteral("Bitte geben Sie den Namen des Dokumentes ein.\n\n"
                                             "Ein Dateiname darf keines der Zeichen \\ / : * \" ? > < | enthalten.");
const QString kVorhanden = QStringLiteral("Die Datei \"%1\" ist im ausgewählten Zielverzeichnis bereits vorhanden und kann nicht erneut "
                                          "importiert werden!");

// The business-document kind of a store kind; -1 for the others.
int vorgangsArtZuDokumentArt(TDokumentArt art)
{
    // Inverts VorgangsArtZuDokumentArt by trying each kind in turn and takes the first that maps
    // to the given store kind. Callers must test for -1 before using the result as an index.
    for (int v = 0; v < ferolt::documents::AnzahlEditorArten; ++v)
        if (VorgangsArtZuDokumentArt(v) == art)
            return v;
    return -1;
}

// Whether the owner of the kind can be chosen here.
bool zuordnungWaehlbar(TDokumentArt art)
{
    // Customers, suppliers and products have selection windows that are called directly. Other
    // kinds can be chosen only if a business-document kind belongs to them and a selection
    // function is registered under its index.
    switch (art) {
    case dkaKunden:
    case dkaLieferanten:
    case dkaProdukte: return true;
    default: {
        const int v = vorgangsArtZuDokumentArt(art);
        return v >= 0 && bool(ferolt::documents::documentEditorEntries().Auswahl[size_t(v)]);
    }
    }
}

// Refuses names of blanks and names that the clean-up function would change, so a document never
// silently gets another name than the one typed.
bool nameUngueltig(const QString &name) { return name.trimmed().isEmpty() || name != GueltigenDateinamenErzeugen(name); }

// The picture formats a scan can be written in, one filter each.
TGrafikDateiFilter &scanFormate()
{
    // Read once, at the first call, and then shared. The format list stores indexes into this very
    // object and scanSpeichern resolves them with it, so both have to use the same instance.
    static TGrafikDateiFilter filter = [] {
        TGrafikDateiFilter f;
        f.DateiFilterEinlesen();
        f.dfNurEinzelneFilterVerwenden = true;
        return f;
    }();
    return filter;
}

} // namespace

// Builds all three pages whatever the origin is, then fills only the one needed. The data module
// must already hold origin, kind, owner and category, and it must outlive the window, which keeps
// a reference to it.
TFO_DokumentImportOptionenAnzeigen01::TFO_DokumentImportOptionenAnzeigen01(TFO_DokumentImportOptionenAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_balloon(new ferolt::ui::BalloonHint(this))
{
    setObjectName(QStringLiteral("FO_DokumentImportOptionenAnzeigen01"));
    setWindowTitle(QStringLiteral("Optionen für neue Dokumente..."));
    ferolt::ui::EnterAsTab::install(this);
    auto *layout = new QVBoxLayout(this);
    const TDokumentHerkunft herkunft = m_dm.ZuVerwendendeDokumentHerkunft;

    cxPageControlDokumentHerkunft = new QStackedWidget(this);
    auto *neu = new QWidget;
    auto *fn = new QFormLayout(neu);
    cxTextEditDokumentname = new QLineEdit(neu);
    cxTextEditDokumentname->setToolTip(kNamenHinweis);
    fn->addRow(QStringLiteral("Dokumentname:"), cxTextEditDokumentname);
    cxImageComboBoxDokumenttyp = new QComboBox(neu);
    cxImageComboBoxDokumenttyp->setMaxVisibleItems(15);
    fn->addRow(QStringLiteral("Dokumenttyp:"), cxImageComboBoxDokumenttyp);
    cxPageControlDokumentHerkunft->addWidget(neu);

    auto *imp = new QWidget;
    auto *fi = new QHBoxLayout(imp);
    fi->addWidget(new QLabel(QStringLiteral("Dokument-Auswahl:"), imp));
    cxButtonEditDokumentAuswahl = new QLineEdit(imp);
    cxButtonEditDokumentAuswahl->setObjectName(QStringLiteral("cxButtonEditDokumentAuswahl"));
    // The helper lets the user type a path: the first function supplies the text that stands for
    // the current selection, the second takes over an accepted path. An empty path clears the
    // selection.
    m_getippt = new TGetippteDatei(cxButtonEditDokumentAuswahl, [this] { return auswahlText(); }, [this](const QString &datei) {
        auswahlUebernehmen(datei.isEmpty() ? QStringList() : QStringList{datei});
    });
    ButtonDokumentAuswahl = new QPushButton(QStringLiteral("..."), imp);
    // Enter in the field takes the typed path; it must not open the chooser beside it.
    ButtonDokumentAuswahl->setAutoDefault(false);
    fi->addWidget(cxButtonEditDokumentAuswahl, 1);
    fi->addWidget(ButtonDokumentAuswahl);
    cxPageControlDokumentHerkunft->addWidget(imp);

    auto *scan = new QWidget;
    auto *fs = new QFormLayout(scan);
    cxTextEditScannDokumentname = new QLineEdit(scan);
    cxTextEditScannDokumentname->setToolTip(kNamenHinweis);
    fs->addRow(QStringLiteral("Dokumentname:"), cxTextEditScannDokumentname);
    cxImageComboBoxDokumentformat = new QComboBox(scan);
    fs->addRow(QStringLiteral("Dokumentformat:"), cxImageComboBoxDokumentformat);
    auto *sz = new QHBoxLayout;
    ButtonScannen = new QPushButton(QStringLiteral("Scannen..."), scan);
    ButtonScannEinstellungen = new QPushButton(QStringLiteral("Scann-Einstellungen bearbeiten..."), scan);
    cxCheckBoxBild = new QCheckBox(QStringLiteral("Bild:"), scan);
    // An indicator and not an input: ActionScannenExecute ticks it once a picture is held.
    cxCheckBoxBild->setEnabled(false);
    sz->addWidget(ButtonScannen);
    sz->addWidget(ButtonScannEinstellungen);
    sz->addWidget(cxCheckBoxBild);
    fs->addRow(sz);
    cxPageControlDokumentHerkunft->addWidget(scan);
    layout->addWidget(cxPageControlDokumentHerkunft);

    PanelImportOptionen = new QGroupBox(QStringLiteral("Import-Optionen"), this);
    auto *io = new QVBoxLayout(PanelImportOptionen);
    cxRadioButtonOptionVerschieben = new QRadioButton(QStringLiteral("Verschieben"), PanelImportOptionen);
    cxRadioButtonOptionKopieren = new QRadioButton(QStringLiteral("Kopieren"), PanelImportOptionen);
    cxRadioButtonOptionVerknuepfung = new QRadioButton(QStringLiteral("Verknüpfung speichern"), PanelImportOptionen);
    io->addWidget(cxRadioButtonOptionVerschieben);
    io->addWidget(new QLabel(QStringLiteral("Das Dokument wird in die Dokumentenverwaltung verschoben."), PanelImportOptionen));
    io->addWidget(cxRadioButtonOptionKopieren);
    io->addWidget(new QLabel(QStringLiteral("Eine Kopie des Dokumentes wird in der Dokumentenverwaltung abgelegt."), PanelImportOptionen));
    io->addWidget(cxRadioButtonOptionVerknuepfung);
    auto *warnung = new QLabel(QStringLiteral("<B>Achtung:</B> Wenn Sie nur einen Verweis auf ein Dokument speichern, wird das Dokument "
                                              "selbst von der programminternen Datensicherung nicht berücksichtigt!<BR>Stellen Sie bitte in "
                                              "so einem Fall sicher, dass das Dokument auf anderen Wegen gesichert wird."),
                               PanelImportOptionen);
    warnung->setWordWrap(true);
    io->addWidget(warnung);
    layout->addWidget(PanelImportOptionen);

    auto *zu = new QGroupBox(QStringLiteral("Zuordnung"), this);
    auto *zl = new QVBoxLayout(zu);
    LabelZuordnung = new QLabel(QStringLiteral("Bitte wählen Sie aus, wem das Dokument zugeordnet werden soll:"), zu);
    zl->addWidget(LabelZuordnung);
    auto *zh = new QHBoxLayout;
    cxButtonEditZuordnung = new QLineEdit(zu);
    cxButtonEditZuordnung->setReadOnly(true);
    ButtonZuordnung = new QPushButton(QStringLiteral("..."), zu);
    zh->addWidget(cxButtonEditZuordnung, 1);
    zh->addWidget(ButtonZuordnung);
    zl->addLayout(zh);
    layout->addWidget(zu);

    auto *tabs = new QTabWidget(this);
    auto *ort = new QWidget;
    auto *ol = new QVBoxLayout(ort);
    ol->addWidget(new QLabel(QStringLiteral("Kategorie:"), ort));
    cxImageComboBoxZielKategorie = new QComboBox(ort);
    ol->addWidget(cxImageComboBoxZielKategorie);
    ol->addWidget(new QLabel(QStringLiteral("ggf. Unterordner innerhalb der Kategorie\n(auswählbar erst nach der Zuordnung und Kategorieauswahl)"), ort));
    auto *uh = new QHBoxLayout;
    cxButtonEditKategorieUnterordner = new QLineEdit(ort);
    cxButtonEditKategorieUnterordner->setReadOnly(true);
    ButtonKategorieUnterordner = new QPushButton(QStringLiteral("..."), ort);
    uh->addWidget(cxButtonEditKategorieUnterordner, 1);
    uh->addWidget(ButtonKategorieUnterordner);
    ol->addLayout(uh);
    tabs->addTab(ort, QStringLiteral("Speicherort"));
    cxMemoAnmerkungen = new QPlainTextEdit;
    tabs->addTab(cxMemoAnmerkungen, QStringLiteral("Anmerkungen"));
    layout->addWidget(tabs);
    // Held through a pointer because the header merely declares the type; the destructor deletes
    // it.
    m_buttons = new ferolt::ui::SaveCancelRow(ferolt::ui::addSaveCancelRow(this, layout, QDialog::Rejected));

    ActionScannen = new QAction(QStringLiteral("Scannen..."), this);
    ActionScannEinstellungen = new QAction(QStringLiteral("Scann-Einstellungen bearbeiten..."), this);
    connect(ActionScannen, &QAction::triggered, this, &TFO_DokumentImportOptionenAnzeigen01::ActionScannenExecute);
    connect(ActionScannEinstellungen, &QAction::triggered, this, &TFO_DokumentImportOptionenAnzeigen01::ActionScannEinstellungenExecute);
    connect(ButtonScannen, &QPushButton::clicked, ActionScannen, &QAction::trigger);
    connect(ButtonScannEinstellungen, &QPushButton::clicked, ActionScannEinstellungen, &QAction::trigger);

    // The page of the origin; what does not belong to it is hidden.
    cxPageControlDokumentHerkunft->setCurrentIndex(int(herkunft));
    PanelImportOptionen->setVisible(herkunft == dkhImport);
    const bool scannen = herkunft == dkhScannvorgang;
    ActionScannen->setVisible(scannen);
    ActionScannEinstellungen->setVisible(scannen);
    if (herkunft == dkhNeuErstellung) {
        m_vorlagen = NeueDateiVorlagenErmitteln();
        // The data value is the position in m_vorlagen, with -1 for the prompt. EingabenPruefen
        // recognises a missing choice by the negative value, because 0 is already the first
        // template.
        cxImageComboBoxDokumenttyp->addItem(QStringLiteral("(Bitte Dokument-Typ auswählen)"), -1);
        for (int i = 0; i < m_vorlagen.size(); ++i)
            cxImageComboBoxDokumenttyp->addItem(m_vorlagen[i].Bezeichnung + QStringLiteral(" (") + m_vorlagen[i].Dateiendung + QLatin1Char(')'), i);
    } else if (herkunft == dkhImport) {
        // Without a preset option no button is checked, and the user has to decide before the
        // dialog can be accepted.
        switch (m_dm.ZuVerwendendeImportOption) {
        case dioVerschieben: cxRadioButtonOptionVerschieben->setChecked(true); break;
        case dioKopieren: cxRadioButtonOptionKopieren->setChecked(true); break;
        case dioVerknuepfen: cxRadioButtonOptionVerknuepfung->setChecked(true); break;
        default: break;
        }
        // Called only when files were handed in, as a refusal shows a message that would make no
        // sense for an empty selection.
        if (!m_dm.AusgewaehlteDateiSystemEintraege.isEmpty())
            verschiebenFreigeben(!m_dm.AuswahlImDokumentenordner());
        auswahlTextZeigen();
    } else {
        const TGrafikDateiFilter &formate = scanFormate();
        const QList<QByteArray> schreibbar = QImageWriter::supportedImageFormats();
        const ferolt::configuration::TScannerEinstellungen *s =
            Global() && Global()->glKonfiguration ? Global()->glKonfiguration->ScannerEinstellungen() : nullptr;
        // Entry 0 is left out, and a format is offered only if Qt can write it here. The combo box
        // position can therefore differ from the filter index, which is why i is stored as the
        // item's data.
        for (int i = 1; i < formate.dfDateiFilter.size(); ++i) {
            const TDateiFilterEintrag &e = formate.dfDateiFilter[i];
            // The first extension of a group stands for it: ".tif;.tiff" gives ".tif". Without its
            // dot and in lower case it is compared with Qt's list; ".jpg" also counts when Qt
            // names the format "jpeg".
            const QString endung = e.Dateiendung.section(QLatin1Char(';'), 0, 0);
            if (!schreibbar.contains(endung.mid(1).toLower().toLatin1()) && !(endung == QLatin1String(".jpg") && schreibbar.contains("jpeg")))
                continue;
            cxImageComboBoxDokumentformat->addItem(e.TypBezeichnung, i);
            // The setting is matched against the filter text as well as the type name. The entry
            // has just been appended, so count() - 1 is its position.
            if (s && (s->StandardGrafikFormat() == e.DateiFilter || s->StandardGrafikFormat() == e.TypBezeichnung))
                cxImageComboBoxDokumentformat->setCurrentIndex(cxImageComboBoxDokumentformat->count() - 1);
        }
    }
    ButtonScannen->setVisible(scannen);
    ButtonScannEinstellungen->setVisible(scannen);
    // The settings window is reached through a registered function; without one the button would
    // do nothing and stays disabled.
    ButtonScannEinstellungen->setEnabled(bool(ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen));

    zuordnungZeigen();
    DokumentKategorienInListeFuellen(cxImageComboBoxZielKategorie, m_dm.ZuVerwendendeTransaktion(), m_dm.ZuVerwendendeDokumentArt,
                                     m_dm.ZuVerwendendeKategorieNummer);
    // Has to follow the filling of the category list, because it reads the current category from
    // there.
    unterordnerZustandSetzen();

    TSteuerElementFeldNamenZuOrdnung &map = m_dm.SteuerElementZuordnung();
    // The name fault belongs to a different field on each page. Registering just the controls of
    // the visible page keeps a balloon from pointing at a hidden one.
    if (herkunft == dkhNeuErstellung) {
        map.Add(cxTextEditDokumentname, kName);
        map.Add(cxImageComboBoxDokumenttyp, kTyp);
    } else if (herkunft == dkhImport) {
        map.Add(cxButtonEditDokumentAuswahl, kAuswahl);
    } else {
        map.Add(cxTextEditScannDokumentname, kName);
    }
    map.Add(cxButtonEditZuordnung, kZuordnung);
    map.Add(cxImageComboBoxZielKategorie, kZiel);

    connect(ButtonDokumentAuswahl, &QPushButton::clicked, this, &TFO_DokumentImportOptionenAnzeigen01::cxButtonEditDokumentAuswahlPropertiesButtonClick);
    connect(ButtonZuordnung, &QPushButton::clicked, this, &TFO_DokumentImportOptionenAnzeigen01::cxButtonEditZuordnungPropertiesButtonClick);
    connect(ButtonKategorieUnterordner, &QPushButton::clicked, this,
            &TFO_DokumentImportOptionenAnzeigen01::cxButtonEditKategorieUnterordnerPropertiesButtonClick);
    // The activated signal comes from a choice by the user and not from filling the list, so the
    // preset category does not run the handler.
    connect(cxImageComboBoxZielKategorie, &QComboBox::activated, this,
            &TFO_DokumentImportOptionenAnzeigen01::cxImageComboBoxZielKategoriePropertiesEditValueChanged);
    for (QRadioButton *r : {cxRadioButtonOptionVerschieben, cxRadioButtonOptionKopieren, cxRadioButtonOptionVerknuepfung})
        connect(r, &QRadioButton::clicked, this, [this] { unterordnerZustandSetzen(); });
    // On the import page the chooser button gets the focus, not the path field, since picking a
    // file is the usual first step there.
    if (QWidget *erstes = herkunft == dkhImport ? static_cast<QWidget *>(ButtonDokumentAuswahl)
                          : herkunft == dkhScannvorgang ? static_cast<QWidget *>(cxTextEditScannDokumentname)
                                                        : static_cast<QWidget *>(cxTextEditDokumentname))
        erstes->setFocus();
}

TFO_DokumentImportOptionenAnzeigen01::~TFO_DokumentImportOptionenAnzeigen01() { delete m_buttons; }

QAction *TFO_DokumentImportOptionenAnzeigen01::speichernAction() const { return m_buttons->saveAction; }
QAction *TFO_DokumentImportOptionenAnzeigen01::abbrechenAction() const { return m_buttons->cancelAction; }

void TFO_DokumentImportOptionenAnzeigen01::zuordnungZeigen()
{
    // An owner known beforehand is shown and locked. Both label and ID are required: an ID whose
    // label could not be determined leaves the owner open for selection.
    if (!m_dm.ZuVerwendendeReferenzBezeichnung_Anzeige.isEmpty() && m_dm.ZuVerwendendeReferenzID > 0) {
        cxButtonEditZuordnung->setText(m_dm.ZuVerwendendeReferenzBezeichnung_Anzeige);
        cxButtonEditZuordnung->setEnabled(false);
        ButtonZuordnung->setVisible(false);
        LabelZuordnung->setText(QStringLiteral("Dieses Dokument ist zugeordnet zu:"));
        return;
    }
    const bool waehlbar = zuordnungWaehlbar(m_dm.ZuVerwendendeDokumentArt);
    ButtonZuordnung->setEnabled(waehlbar);
    if (!waehlbar)
        ButtonZuordnung->setToolTip(QStringLiteral("Für diese Dokumentart steht noch keine Auswahl zur Verfügung."));
}

// One path is shown as it is, several as a count: three files give "(3 Dokumente ausgewählt)". The
// text is for display; the paths themselves stay in the data module.
QString TFO_DokumentImportOptionenAnzeigen01::auswahlText() const
{
    const QStringList &a = m_dm.AusgewaehlteDateiSystemEintraege;
    return a.isEmpty() ? QString() : a.size() == 1 ? a.first() : QStringLiteral("(%1 Dokumente ausgewählt)").arg(a.size());
}

void TFO_DokumentImportOptionenAnzeigen01::auswahlTextZeigen() { cxButtonEditDokumentAuswahl->setText(auswahlText()); }

// Common end of typing a path and of using the chooser, so both update the move option, the text
// and the sub-folder field in the same way. An empty list clears the earlier selection.
void TFO_DokumentImportOptionenAnzeigen01::auswahlUebernehmen(const QStringList &pfade)
{
    if (pfade.isEmpty())
        m_dm.AusgewaehlteDateiSystemEintraege.clear();
    else
        m_dm.AuswahlUebernehmen(pfade);
    verschiebenFreigeben(!m_dm.AuswahlImDokumentenordner());
    auswahlTextZeigen();
    unterordnerZustandSetzen();
}

void TFO_DokumentImportOptionenAnzeigen01::verschiebenFreigeben(bool an)
{
    // Files already lying in the document folder cannot be moved into it. Passing false also tells
    // the user so, which means that each such call shows the message.
    if (!an) {
        MeldungHinweis(QStringLiteral("Die ausgewählten Dokumente befinden sich bereits innerhalb der programminternen Dokumentenstruktur.\r\n\r\n"
                                      "Die Option \"Verschieben\" kann in so einem Fall nicht genutzt werden und wird entsprechend deaktiviert."));
        if (cxRadioButtonOptionVerschieben->isChecked()) {
            // A radio group keeps one checked: take it out of the group to clear it.
            cxRadioButtonOptionVerschieben->setAutoExclusive(false);
            cxRadioButtonOptionVerschieben->setChecked(false);
            cxRadioButtonOptionVerschieben->setAutoExclusive(true);
        }
    }
    cxRadioButtonOptionVerschieben->setEnabled(an);
}

void TFO_DokumentImportOptionenAnzeigen01::unterordnerZustandSetzen()
{
    // A sub-folder lies below both owner and category, so both must be known. An empty list gives
    // an invalid data value, which toInt turns into 0 and thus into "no category".
    const bool an = !m_dm.ZuVerwendendeReferenzBezeichnung.isEmpty() && cxImageComboBoxZielKategorie->currentData().toInt() > 0;
    cxButtonEditKategorieUnterordner->setEnabled(an);
    ButtonKategorieUnterordner->setVisible(an);
    ButtonKategorieUnterordner->setEnabled(an);
}

void TFO_DokumentImportOptionenAnzeigen01::cxImageComboBoxZielKategoriePropertiesEditValueChanged()
{
    if (cxImageComboBoxZielKategorie->currentIndex() < 0)
        return;
    // The return value is not needed here, since the next steps read the list again. The call has
    // to come before them because evaluating the choice may change what is selected.
    DokumentKategorieAuswahlAuswerten(cxImageComboBoxZielKategorie, m_dm.ZuVerwendendeTransaktion(), m_dm.ZuVerwendendeDokumentArt);
    // The sub-folder was chosen within the previous category and does not carry over to the new
    // one.
    cxButtonEditKategorieUnterordner->clear();
    unterordnerZustandSetzen();
}

void TFO_DokumentImportOptionenAnzeigen01::cxButtonEditKategorieUnterordnerPropertiesButtonClick()
{
    QString unter;
    // The field is set only after a confirmed selection, so cancelling keeps the earlier
    // sub-folder. Its text is what ActionUebernehmenExecute later hands to the data module.
    if (KategorieUnterordnerAuswaehlen(m_dm.ZuVerwendendeDokumentArt, cxImageComboBoxZielKategorie->currentData().toInt(),
                                       m_dm.ZuVerwendendeReferenzBezeichnung, unter, this))
        cxButtonEditKategorieUnterordner->setText(unter);
}

void TFO_DokumentImportOptionenAnzeigen01::cxButtonEditZuordnungPropertiesButtonClick()
{
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion();
    qint32 id = 0;
    bool gewaehlt = false;
    // Each kind has its own selection window. Those for customers, suppliers and products report a
    // choice with 1 and deliver the ID through a parameter, whereas the one for business documents
    // returns the ID itself.
    switch (m_dm.ZuVerwendendeDokumentArt) {
    case dkaKunden: {
        TKunde k;
        gewaehlt = ferolt::contacts::KundeAuswaehlen(t, id, k, false, QString()) == 1;
        break;
    }
    case dkaLieferanten: {
        TLieferant l;
        gewaehlt = ferolt::contacts::LieferantAuswaehlen(t, id, l, false, QString()) == 1;
        break;
    }
    case dkaProdukte: {
        std::int32_t p = 0;
        gewaehlt = ferolt::products::ProduktAuswaehlen(t, p, daProdukte, 0, 0) == 1;
        id = p;
        break;
    }
    default:
        if (const int v = vorgangsArtZuDokumentArt(m_dm.ZuVerwendendeDokumentArt); v >= 0) {
            ::TAusgewaehlterVorgang vorgang;
            const int gewaehlteID = ferolt::documents::VorgangAuswahlAnzeigen(v, t, vorgang);
            gewaehlt = gewaehlteID > 0;
            id = gewaehlteID;
        }
        break;
    }
    // Cancelling leaves the previous owner untouched. On a choice, the ID and both labels are
    // replaced together: the short one is used to find folders, the long one is shown.
    if (gewaehlt && id > 0) {
        m_dm.ZuVerwendendeReferenzID = id;
        QString kurz, lang;
        ReferenzBezeichnungZuDokumentArtErmitteln(t, m_dm.ZuVerwendendeDokumentArt, id, kurz, lang);
        m_dm.ZuVerwendendeReferenzBezeichnung = kurz;
        m_dm.ZuVerwendendeReferenzBezeichnung_Anzeige = lang;
        if (!lang.isEmpty())
            cxButtonEditZuordnung->setText(lang);
    }
    // The short label may have been set just now, which can open the sub-folder field.
    unterordnerZustandSetzen();
}

void TFO_DokumentImportOptionenAnzeigen01::cxButtonEditDokumentAuswahlPropertiesButtonClick()
{
    TDateiSystemEintraege eintraege;
    QString erster, filter;
    // The dialog reports success with 0. Any other result, or an empty list, leaves the earlier
    // selection as it was.
    if (DateiUndOrdnerAuswahlDialogAnzeigen(m_dm.ZuVerwendendeParameterFuerDateiAuswahlDialog, eintraege, erster, filter, this) != 0
        || eintraege.isEmpty())
        return;
    QStringList pfade;
    for (const TDateiSystemEintrag &e : std::as_const(eintraege))
        pfade << e.KomplettPfad;
    // Replaces the selection by the paths picked; they are not added to the earlier ones.
    auswahlUebernehmen(pfade);
    activateWindow();
}

// Marks every faulty field it finds but opens the balloon at the first one only. True means that
// ActionUebernehmenExecute may take the values over; on false the user has been informed or asked
// and the dialog stays open.
bool TFO_DokumentImportOptionenAnzeigen01::EingabenPruefen()
{
    TSteuerElementFeldNamenZuOrdnung &map = m_dm.SteuerElementZuordnung();
    // Marks from the previous attempt are removed first, or a field corrected since then would
    // still be shown as faulty.
    map.FehlerEintraegeLoeschen();
    map.FarbenDerSteuerelementeZuruecksetzen();
    QString erster;
    // Records each fault in the map but keeps the first name, so the order of the tests below
    // decides where the balloon appears.
    auto fehler = [&](const QString &feld) {
        map.AddFehler(feld);
        if (erster.isEmpty())
            erster = feld;
    };
    switch (m_dm.ZuVerwendendeDokumentHerkunft) {
    case dkhNeuErstellung:
        // The type is tested only once the name is in order, so this page reports one of its two
        // faults at a time.
        if (nameUngueltig(cxTextEditDokumentname->text()))
            fehler(kName);
        else if (cxImageComboBoxDokumenttyp->currentData().toInt() < 0)
            fehler(kTyp);
        break;
    case dkhImport:
        // A path typed and not yet taken is taken or refused first.
        if (!m_getippt->Pruefen())
            return false;
        if (cxButtonEditDokumentAuswahl->text().isEmpty())
            fehler(kAuswahl);
        break;
    case dkhScannvorgang:
        if (nameUngueltig(cxTextEditScannDokumentname->text()))
            fehler(kName);
        break;
    }
    // The text is tested, not the ID: zuordnungZeigen and the owner selection write it when they
    // have a label to show.
    if (cxButtonEditZuordnung->text().isEmpty())
        fehler(kZuordnung);
    if (cxImageComboBoxZielKategorie->currentData().toInt() <= 0)
        fehler(kZiel);
    // Considered only when no field is faulty, so a missing import option never hides another
    // fault. isVisibleTo(this) is used because it does not depend on the window itself being on
    // screen.
    if (PanelImportOptionen->isVisibleTo(this) && !cxRadioButtonOptionVerschieben->isChecked() && !cxRadioButtonOptionKopieren->isChecked()
        && !cxRadioButtonOptionVerknuepfung->isChecked() && erster.isEmpty())
        erster = kOptionen;
    if (erster == kOptionen) {
        MeldungEingabeUnvollstaendig(kOptionen);
        return false;
    }
    if (!erster.isEmpty()) {
        showValidationErrors(map, *m_balloon, erster);
        return false;
    }
    // Comes last, as the missing picture has no field of its own and is reported in a message box.
    if (m_dm.ZuVerwendendeDokumentHerkunft == dkhScannvorgang && m_bild.isNull()) {
        MeldungFehler(QStringLiteral("Sie haben noch kein Bild eingescannt!\n\rBitte klicken Sie auf \"Scannen\", um dies nachzuholen."));
        return false;
    }
    // Moving and copying need access to the files themselves, so files in use stop the process.
    // Storing a link leaves them alone and skips the test.
    if (m_dm.ZuVerwendendeDokumentHerkunft == dkhImport && !cxRadioButtonOptionVerknuepfung->isChecked())
        return !m_dm.SindAusgewaehlteDateienInBenutzung();
    return true;
}

// Writes the scanned picture straight into its target folder and leaves the path in
// AktuellesDokument. On false a message has been shown and the dialog stays open, so the picture
// can be saved under another name or format.
bool TFO_DokumentImportOptionenAnzeigen01::scanSpeichern()
{
    const QString ordner = m_dm.Zielordner();
    TDateiFilterEintrag e;
    // Resolves the filter index stored with the format list back to its entry. As in the
    // constructor, the first extension of the group is used, so the name "Beleg" with ".tif;.tiff"
    // gives "Beleg.tif".
    scanFormate().dfHoleDateiFilter(cxImageComboBoxDokumentformat->currentData().toInt(), e);
    const QString endung = e.Dateiendung.section(QLatin1Char(';'), 0, 0);
    const QString datei = ordner + cxTextEditScannDokumentname->text() + endung;
    QString fehler;
    if (ordner.isEmpty() || endung.isEmpty()) {
        fehler = QStringLiteral("Der Zielordner konnte nicht angelegt werden.");
    } else if (QFileInfo::exists(datei)) {
        MeldungFehler(kVorhanden.arg(QFileInfo(datei).fileName()));
        return false;
    } else {
        QImageWriter w(datei);
        // TIFF through Qt compresses with LZW only.
        if (endung.startsWith(QLatin1String(".tif")))
            w.setCompression(1);
        if (!w.write(m_bild))
            fehler = w.errorString();
    }
    if (!fehler.isEmpty()) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Speichern des eingescannten Dokuments ist ein Fehler aufgetreten!"), fehler,
                                          QStringLiteral("Bitte prüfen und ändern Sie ggf. die Einstellungen unter \"Einstellungen - "
                                                         "Konfiguration - Lokale Einstellungen - Ausgabeoptionen - Scanner\"."));
        // A failed write can leave a partial file, which would count as existing at the next
        // attempt and block the name.
        if (QFileInfo(datei).isFile())
            QFile::remove(datei);
        // QDir::rmdir removes only an empty folder, so one that already holds other documents
        // stays.
        if (!ordner.isEmpty())
            QDir().rmdir(ordner);
        return false;
    }
    m_dm.AktuellesDokument = datei;
    return true;
}

// Creates the new document in its target folder, empty or as a copy of the template, and leaves
// its path in AktuellesDokument. On an occupied name it tells the user and changes nothing there.
bool TFO_DokumentImportOptionenAnzeigen01::neueDateiAnlegen()
{
    const int index = cxImageComboBoxDokumenttyp->currentData().toInt();
    // The index comes from the list's data and is checked against m_vorlagen before it is used;
    // the prompt's -1 is caught here as well.
    if (index < 0 || index >= m_vorlagen.size())
        return false;
    const TNeueDateiVorlage &v = m_vorlagen[index];
    const QString ordner = m_dm.Zielordner();
    const QString name = cxTextEditDokumentname->text();
    // Folder, name and extension are joined without separators, so the folder has to end with a
    // slash and the extension has to begin with its dot.
    const QString datei = ordner + name + v.Dateiendung;
    if (!ordner.isEmpty() && QFileInfo::exists(datei)) {
        MeldungFehler(kVorhanden.arg(QFileInfo(datei).fileName()));
        return false;
    }
    bool ok = !ordner.isEmpty();
    if (ok && v.Vorlage.isEmpty()) {
        QFile f(datei);
        // NewOnly makes opening fail if the file has appeared since the test above, so its content
        // is not truncated. The empty file is closed when f goes out of scope.
        ok = f.open(QIODevice::NewOnly | QIODevice::WriteOnly);
    } else if (ok) {
        ok = DateiKopieren(v.Vorlage, datei, false);
    }
    if (!ok) {
        MeldungFehler(QStringLiteral("Beim Erzeugen der Datei ist ein Fehler aufgetreten!\n\rVerzeichnis: %1\n\rDatei: %2").arg(ordner, name));
        return false;
    }
    m_dm.AktuellesDokument = datei;
    return true;
}

void TFO_DokumentImportOptionenAnzeigen01::ActionUebernehmenExecute()
{
    // Taking the focus from the field being edited makes a line edit finish its input before the
    // values are checked.
    m_buttons->saveButton->setFocus();
    if (!EingabenPruefen())
        return;
    try {
        // The data module is filled completely before a file is created, because the target folder
        // asked for in scanSpeichern and neueDateiAnlegen depends on category, owner and
        // sub-folder.
        m_dm.ZuVerwendendeKategorieNummer = cxImageComboBoxZielKategorie->currentData().toInt();
        m_dm.ZuVerwendendeKategorie = KategorieBezeichnungAusAnzeigetextErmitteln(cxImageComboBoxZielKategorie->currentText());
        m_dm.ZuVerwendendesReferenzUnterverzeichnis = cxButtonEditKategorieUnterordner->text();
        // Longer notes are cut without a message: of 300 characters, the first 255 are kept.
        m_dm.ZuVerwendendeAnmerkungen = cxMemoAnmerkungen->toPlainText().left(255);
        switch (m_dm.ZuVerwendendeDokumentHerkunft) {
        case dkhImport:
            // The last branch needs no test of its own, since EingabenPruefen has made sure that
            // one of the three buttons is checked.
            m_dm.ZuVerwendendeImportOption = cxRadioButtonOptionVerschieben->isChecked() ? dioVerschieben
                                             : cxRadioButtonOptionKopieren->isChecked() ? dioKopieren
                                                                                         : dioVerknuepfen;
            if (m_dm.ZuVerwendendeImportOption != dioVerknuepfen && !m_dm.AusgewaehlteDateiSystemEintraege.isEmpty()) {
                // Fills the record for the first selected file, after which DateipfadAbsolut names
                // its target. Testing this while the window is open lets the user choose another
                // category or sub-folder; a link has no target to test.
                m_dm.ZuVerwendendenDokumentdatensatzFuellen(m_dm.AusgewaehlteDateiSystemEintraege.first());
                if (QFileInfo::exists(m_dm.DokumentDatensatz.DateipfadAbsolut)) {
                    MeldungFehler(kVorhanden.arg(QFileInfo(m_dm.DokumentDatensatz.DateipfadAbsolut).fileName()));
                    return;
                }
            }
            break;
        case dkhScannvorgang:
            if (!scanSpeichern())
                return;
            break;
        case dkhNeuErstellung:
            if (!neueDateiAnlegen())
                return;
            break;
        }
    } catch (const FeroltException &e) {
        MeldungFehler(e.message());
        return;
    }
    // Calls the base class, because this class's own done would lead back into this method for an
    // accepted result.
    FeroltForm::done(QDialog::Accepted);
}

void TFO_DokumentImportOptionenAnzeigen01::ActionScannenExecute()
{
    // Asks only if a picture would be lost. Any answer but yes keeps it, together with the tick.
    if (!m_bild.isNull()
        && FrageJaNeinAbbrechen(QStringLiteral("Sie haben bereits ein Bild eingescannt.\n\rBeim erneuten Scannen geht dieses Bild verloren!\r\n\r\n"
                                               "Möchten Sie den Vorgang fortsetzen und ein anderes Bild einscannen?"))
               != ferolt::ui::ButtonYes)
        return;
    // The old picture is dropped before scanning starts. If the new scan is cancelled or fails,
    // none is left, and EingabenPruefen then demands another one.
    cxCheckBoxBild->setChecked(false);
    m_bild = QImage();
    QImage bild;
    if (DokumentEinscannen(bild) == 1) {
        m_bild = bild;
        cxCheckBoxBild->setChecked(!m_bild.isNull());
    }
}

void TFO_DokumentImportOptionenAnzeigen01::ActionScannEinstellungenExecute()
{
    const auto &dialog = ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
    // A result of 0 makes the scanner settings be read again from the database, so that the next
    // scan in this window can use the changed values. The registered function is tested because it
    // may be absent.
    if (dialog && dialog(0, 3) == 0)
        if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->ScannerEinstellungen())
            g->glKonfiguration->ScannerEinstellungen()->ScannerEinstellungenAusDatenbankHolen(m_dm.ZuVerwendendeTransaktion());
}

void TFO_DokumentImportOptionenAnzeigen01::done(int result)
{
    m_balloon->hideBalloon();
    // Accepting does not close the window directly: ActionUebernehmenExecute closes it after a
    // successful check, and otherwise simply returns here. Cancelling goes straight to the base
    // class.
    if (result == QDialog::Accepted) {
        ActionUebernehmenExecute();
        return;
    }
    FeroltForm::done(result);
}

void TFO_DokumentImportOptionenAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    // The balloon refers to the input as it was when checked, so it disappears as soon as the user
    // goes on typing.
    m_balloon->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// Returns the ID supplied by the import, 0 when the right is missing, the user cancelled or the
// import failed, and -1 when there are no owners or no company data to attach a document to.
int DokumentImportOptionenAnzeigen(db::FbTransaction *Transaktion, TDokumentHerkunft DokumentHerkunft, TDokumentArt DokumentArt,
                                   int ReferenzID, const QStringList &Dateiliste, const QString &QuellRootverzeichnis)
{
    if (!ferolt::products::lookupEditRight(QStringLiteral("xDokumentenverwaltung_Neu"))) {
        MeldungFehlendeRechte();
        return 0;
    }
    // Without a given owner the user must be able to pick one, so there must be at least some data
    // of that kind. The firm's own documents need the company data instead.
    if (ReferenzID == 0 && DokumentArt != dkaBetriebsintern && !ReferenzdatenVorhanden(Transaktion, DokumentArt, true))
        return -1;
    if (DokumentArt == dkaBetriebsintern && !FirmendatenFuerDokumenteVorhanden(Transaktion))
        return -1;
    HourglassCursor sanduhr;
    TFO_DokumentImportOptionenAnzeigenDM dm(Transaktion);
    // Declared after the data module, so it is destroyed before the transactions it was given.
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("DokumentImportieren"));
    dm.ZuVerwendendeDokumentHerkunft = DokumentHerkunft;
    dm.ZuVerwendendeDokumentArt = DokumentArt;
    // The firm's own documents have no owner to look up: whatever the store passes (it passes 1),
    // they lie in their owner folder "1", which also opens the sub-folder field.
    if (DokumentArt == dkaBetriebsintern) {
        dm.ZuVerwendendeReferenzID = 1;
        dm.ZuVerwendendeReferenzBezeichnung = QStringLiteral("1");
        dm.ZuVerwendendeReferenzBezeichnung_Anzeige = QStringLiteral("betriebsintern");
    } else if (ReferenzID > 0) {
        dm.ZuVerwendendeReferenzID = ReferenzID;
        // Supplies the short and the long label; if the long one stays empty, the window treats
        // the owner as not chosen.
        ReferenzBezeichnungZuDokumentArtErmitteln(dm.ZuVerwendendeTransaktion(), DokumentArt, ReferenzID, dm.ZuVerwendendeReferenzBezeichnung,
                                                  dm.ZuVerwendendeReferenzBezeichnung_Anzeige);
    }
    dm.ZuVerwendendeKategorieNummer = StandardKategorieOrdnernummerErmitteln(dm.ZuVerwendendeTransaktion(), DokumentArt);
    const ferolt::configuration::TDokumentenVerwaltung *einstellungen =
        Global() && Global()->glKonfiguration ? Global()->glKonfiguration->DokumentenVerwaltung() : nullptr;
    // Without configuration, or for another origin, no option is preset and the window checks none
    // of the radio buttons.
    dm.ZuVerwendendeImportOption = DokumentHerkunft == dkhImport && einstellungen ? einstellungen->StandardImportOption : dioKeineAngabe;
    OeffnenDialogParameterFuerDokumentImport(dm.ZuVerwendendeParameterFuerDateiAuswahlDialog, QStringLiteral("Dokument-Auswahl"),
                                             QStringLiteral("Bitte wählen Sie die zu importierenden Dokumente aus"),
                                             DokumentArtZuDateiAuswahlAufrufStelle(DokumentArt), QString());
    // Files handed in by the caller appear as the selection from the start. Without a source root,
    // the folder of the first file becomes the chooser's root: /a/b/x.pdf gives /a/b.
    if (!Dateiliste.isEmpty()) {
        if (!QuellRootverzeichnis.isEmpty())
            dm.ZuVerwendendesQuellRootverzeichnis = QuellRootverzeichnis;
        else
            dm.ZuVerwendendeParameterFuerDateiAuswahlDialog.RootVerzeichnisUebergeben = QFileInfo(Dateiliste.first()).absolutePath();
        dm.AusgewaehlteDateiSystemEintraege = Dateiliste;
    }
    int r;
    {
        // The inner block destroys the window before the import runs. The hourglass ends before
        // exec so that the user does not work under a waiting cursor; a second one covers the
        // import.
        TFO_DokumentImportOptionenAnzeigen01 w(dm);
        sanduhr.ende();
        r = w.exec();
    }
    HourglassCursor warten;
    int id = 0;
    // A cancelled dialog leaves id at 0 and so takes the same way back as a failed import.
    if (r == QDialog::Accepted) {
        try {
            id = dm.Uebernehmen();
        } catch (const FeroltException &e) {
            MeldungFehler(e.message());
            id = 0;
        }
    }
    // Commits only in the data module's own transaction; with a caller's transaction, committing
    // is left to the caller. A failed commit sets id to 0, which starts the clean-up below.
    if (id > 0 && !dm.AufruferTransaktion()) {
        try {
            dm.ZuVerwendendeTransaktion()->commit();
        } catch (const FeroltException &e) {
            MeldungFehler(e.message());
            id = 0;
        }
    }
    if (id <= 0) {
        // Files are not covered by the database transaction and have to be taken back separately.
        // This happens first, while the data module's transaction has not yet been rolled back.
        dm.DateienZuruecknehmen();
        savepoint.undo();
        // A caller's transaction is not rolled back as a whole, since it may contain other work;
        // the savepoint undoes this import's part. The editor's own is rolled back if it is still
        // active after a failed commit.
        if (!dm.AufruferTransaktion() && dm.ZuVerwendendeTransaktion()->isActive())
            dm.ZuVerwendendeTransaktion()->rollback();
        return 0;
    }
    // Reached only with a valid ID, so the changes now become part of the caller's transaction, if
    // there is one.
    savepoint.keep();
    return id;
}
