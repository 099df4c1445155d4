/*
 * Leads the user through a restore in seven wizard pages, from choosing an archive to the result
 * log, and runs the restore itself on page six. ActionWeiterExecute is the hub: it checks the page
 * being left, fills the next one and shows it, so later pages rely on what the earlier steps
 * stored. The chosen archive and its version pass into m_eintraege and m_archivVersion, the
 * companies read from it into m_firmen, and the target folders into a memory table of the data
 * module. The restore runs in the dialog's own call stack and reports through RestoreFortschritt,
 * which pumps events so that a cancel click can set a flag in m_eintraege meanwhile.
 */
#include "uFO_Datenwiederherstellung01.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "platform/memtable/MemTable.h"

#include "BackupFortschritt.h"
#include "BackupOrdner.h"
#include "WizardRahmen.h"
#include "uFO_Datensicherung01.h"
#include "uUN_BackupEintraege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AnsiCodePage.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DialogZustandSpeicher.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "platform/archive/BackupArchive.h"
#include "platform/os/IniDocument.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EllipsisAction.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace {

// Where a first restore looks: the folder this user's backups last went to, where the archives
// are; the data folder only when there is none.
QString SicherungsOrdnerVorschlag()
{
    // The remembered folder is tested before it is proposed, because it may have been deleted or
    // its drive unplugged since. An empty string fails isDir() as well, so a user without earlier
    // backups lands in the data folder by the same test.
    const QString ordner = TFO_Datensicherung01::ZuletztGewaehlterOrdner();
    return backupOrdner(QFileInfo(ordner).isDir() ? ordner : Global()->glPfade->pfBenutzerDaten);
}

// Heading and help text of one wizard page. The strings are UTF-8 literals, which seiteZeigen
// converts with fromUtf8.
struct Seite
{
    const char *titel;
    const char *hilfe;
};
// The position in this table is also the index of the page in the stack, so the entries must keep
// the order in which the constructor adds s1 to s7. Index 3, for example, pairs
// "Pfadeinstellungen" with s4; a page inserted in one place only would shift the texts of those
// after it.
const Seite Seiten[] = {
    {"Willkommen", "In diesem Bereich finden Sie zu jedem Schritt der Datenwiederherstellung Hinweise, was Sie einstellen müssen."},
    {"Datensicherungsauswahl", "In diesem Schritt wählen Sie bitte eine Ihrer erstellten Datensicherungen aus, welche Sie gerne "
                               "wiederherstellen möchten.\n\nLiegen Ihre Datensicherungen in einem anderen Verzeichnis, wählen Sie es "
                               "mit der Schaltfläche \"...\" aus."},
    {"Wiederherstellungsart", "Wählen Sie hier aus, auf welche Art Ihre Datensicherung wiederhergestellt werden soll.\n\nBei der "
                              "Gesamtwiederherstellung werden alle lokalen Daten sowie alle Datenbanken auf den Stand der Sicherungsdatei "
                              "zurückgesetzt, sofern diese Bestandteil der ausgewählten Sicherung waren.\n\nBei der benutzerdefinierten "
                              "Wiederherstellung können Sie auswählen welche Mandanten und welche Daten Sie speziell wiederherstellen möchten."},
    {"Pfadeinstellungen", "Hier können Sie die Pfade einstellen, in welche Sie die Dateien aus der Datensicherung wiederherstellen "
                          "möchten.\n\nDazu können Sie im oberen Bereich einen Mandanten und einen Benutzer auswählen, dessen "
                          "Pfadeinstellungen Sie als Vorlage nehmen möchten.\n\nAnschließend können Sie im unteren Bereich die Pfade einstellen."},
    {"Zusammenfassung", "Überprüfen Sie die Einstellungen und klicken Sie auf die Schaltfläche \"Starten\" um die "
                        "Datenwiederherstellung zu beginnen."},
    {"Fortschritt", "Die Datenwiederherstellung wird nun durchgeführt.\nDieser Vorgang kann je nach Anzahl der Daten mehrere Minuten in "
                    "Anspruch nehmen."},
    {"Protokoll", "Die Datenwiederherstellung ist beendet.\n\nBitte denken Sie daran, Ihre Daten regelmäßig zu sichern."},
};

// Without the global objects the result is empty, which QVersionNumber reads as a null version. A
// null version ranks below any numbered one, so archivPruefen then takes a numbered archive for
// newer than the program and refuses it.
QString programmVersion()
{
    const TGlobal *g = Global();
    return g && g->glFrontend ? g->glFrontend->ftVersion : QString();
}

// The kinds of the path grid in the order of the saved-folder labels.
const char *const PfadArten[] = {"Dokumente", "Export-Dateien", "Druckvorlagen", "Rechnungsarchiv", "Onlineupdate"};

const QString OrdnerFehlt = QStringLiteral("Es muss ein existierendes Verzeichnis ausgewählt werden.");
const QString KeinRestoreMandant = QStringLiteral("<Kein Mandant eingerichtet>");
const QString KeineRestoreVorlage = QStringLiteral("<Keine Vorlagenauswahl möglich>");

// A missing section or key reads as an empty string, and toInt() makes 0 of that. An archive
// without readable information therefore counts as one with no companies instead of raising an
// error.
QString iniWert(const IniDocument &ini, const QString &sektion, const char *schluessel)
{
    return ini.value(sektion, QLatin1String(schluessel)).value_or(QString());
}

} // namespace

// One company as the archive's BackupInfo.ini describes it. Its position in m_firmen is at the
// same time the index of its check box and template list on page three, so the list must not be
// sorted or thinned out on its own.
struct TFO_Datenwiederherstellung01::Firma
{
    // Compared with the company numbers of this installation; 0 when the archive gives none.
    int nummer = 0;
    QString name;
    QString vorlage;
    // Version of this company's database in the archive. When it is empty, the destructor falls
    // back on m_archivVersion, the version of the archive as a whole.
    QString version;
};

// Carries the progress reports of the restore to the widgets of page six. It holds a reference to
// the form that owns it, and because it is created before those widgets are, it may store the
// reference in its constructor but must not use them there.
class RestoreFortschritt : public BackupFortschritt
{
public:
    explicit RestoreFortschritt(TFO_Datenwiederherstellung01 &f) : m_f(f) {}
    // The value is clamped, since QProgressBar ignores a value outside its range and the bar would
    // stop moving: a reported 104 shows as 100.
    void Balken(int p) override { m_f.FortschrittVorgang->setValue(std::clamp(p, 0, 100)); }
    void BalkenGesamt(int p) override { m_f.Fortschritt->setValue(std::clamp(p, 0, 100)); }
    // A range of 0 to 0 makes QProgressBar show a running busy bar for steps without a known
    // length. Switching it off brings back 0 to 100, which Balken needs to show its percentages.
    void Laufschrift(bool an) override { m_f.FortschrittVorgang->setRange(0, an ? 0 : 100); }
    void StatusZeile(const QString &z) override { m_f.cxMemoStatus->appendPlainText(z); }
    void Vorgang(const QString &text) override { m_f.cxLabelVorgangRestore->setText(text); }
    // The restore occupies the GUI thread, so painting and the cancel button depend on these
    // calls. They also let other input in, which is why m_laeuft guards the actions that would
    // close the dialog.
    void NachrichtenVerarbeiten() override { QApplication::processEvents(); }

private:
    TFO_Datenwiederherstellung01 &m_f;
};

// Builds the pages in the order of the table Seiten, then the actions, and only after that loads
// templates, shows the first page and looks at the start parameters. The last steps touch widgets
// of several pages, so they have to stay behind the building of them all.
TFO_Datenwiederherstellung01::TFO_Datenwiederherstellung01(QWidget *parent)
    : ferolt::ui::FeroltForm(parent), m_eintraege(std::make_unique<TBackupEintraege>()), m_fortschritt(std::make_unique<RestoreFortschritt>(*this))
{
    setObjectName(QStringLiteral("FO_Datenwiederherstellung01"));
    setWindowTitle(QStringLiteral("Datenwiederherstellung"));
    // m_eintraege gets the bare pointer only; m_fortschritt keeps the ownership.
    m_eintraege->beFortschritt = m_fortschritt.get();
    m_rahmen = WizardRahmen::bauen(this);
    m_balloon = new ferolt::ui::BalloonHint(this);
    m_balloon->setIcon(ferolt::ui::BalloonHint::Icon::Error);

    auto *s1 = new QWidget;
    auto *l1 = new QVBoxLayout(s1);
    auto *willkommen = new QLabel(QStringLiteral("Mit Hilfe des Datenwiederherstellungs-Assistenten der Ferolt Warenwirtschaft können Sie in "
                                                 "nur wenigen Schritten Ihre zuvor angelegten Datensicherung wiederherstellen."));
    willkommen->setWordWrap(true);
    l1->addWidget(willkommen);
    LabelInternerAufruf = new QLabel(QStringLiteral("Durch Betätigung der Schaltfläche \"Weiter\" wird die Datenwiederherstellung fortgesetzt."));
    LabelInternerAufruf->setWordWrap(true);
    l1->addWidget(LabelInternerAufruf);
    RzPanelExternerAufruf = new QWidget;
    auto *lx = new QVBoxLayout(RzPanelExternerAufruf);
    lx->setContentsMargins(0, 0, 0, 0);
    lx->addWidget(new QLabel(QStringLiteral("Die von Ihnen ausgewählte Datensicherung:")));
    cxTextEditExternerAufrufRestoreDatei = new QLineEdit;
    cxTextEditExternerAufrufRestoreDatei->setReadOnly(true);
    lx->addWidget(cxTextEditExternerAufrufRestoreDatei);
    lx->addWidget(new QLabel(QStringLiteral("Details zu dieser Datensicherung:")));
    cxMemoExternerAufrufRestoreKommentar = new QPlainTextEdit;
    cxMemoExternerAufrufRestoreKommentar->setReadOnly(true);
    lx->addWidget(cxMemoExternerAufrufRestoreKommentar, 1);
    cxLabelExternWeiter = new QLabel(QStringLiteral("Klicken Sie auf \"Weiter\", um Ihre Daten aus dieser Datensicherung wiederherzustellen."));
    cxLabelExternWeiter->setWordWrap(true);
    lx->addWidget(cxLabelExternWeiter);
    RzPanelExternerAufruf->hide();
    l1->addWidget(RzPanelExternerAufruf, 1);
    l1->addStretch(1);
    m_rahmen.Seiten->addWidget(s1);

    auto *s2 = new QWidget;
    auto *a2 = new QVBoxLayout(s2);
    a2->setContentsMargins(0, 0, 0, 0);
    auto *g2 = new QGroupBox(QStringLiteral("Datensicherung auswählen"));
    a2->addWidget(g2);
    auto *l2 = new QVBoxLayout(g2);
    auto *text2 = new QLabel(QStringLiteral("Bitte wählen Sie die Sicherungsdatei aus, auf deren Datenbestand Sie Ihre lokalen Daten und "
                                            "Datenbanken zurücksetzen möchten."));
    text2->setWordWrap(true);
    l2->addWidget(text2);
    auto *ordner = new QHBoxLayout;
    cxTextEditRestorePfad = new QLineEdit;
    cxTextEditRestorePfad->setObjectName(QStringLiteral("cxTextEditRestorePfad"));
    auto *aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"));
    ActionPfadAuswahlDatensicherungsDatei = ferolt::ui::ellipsisAction(this);
    connect(ActionPfadAuswahlDatensicherungsDatei, &QAction::triggered, this, [this] { ActionPfadAuswahlDatensicherungsDateiExecute(); });
    auto *pfadKnopf = new QToolButton;
    pfadKnopf->setObjectName(QStringLiteral("ButtonPfadAuswahlDatensicherungsDatei"));
    pfadKnopf->setDefaultAction(ActionPfadAuswahlDatensicherungsDatei);
    ordner->addWidget(cxTextEditRestorePfad, 1);
    ordner->addWidget(pfadKnopf);
    ordner->addWidget(aktualisieren);
    l2->addWidget(new QLabel(QStringLiteral("Verzeichnis der Datensicherungen:")));
    l2->addLayout(ordner);
    // The column order is used elsewhere: archivGewaehlt reads the database version from column 4,
    // and column 1 carries the bare file name and the comment as user data. The filter fields are
    // laid out over the same columns by index.
    ArchivListe = new QTableWidget(0, 6);
    ArchivListe->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Name"), QStringLiteral("Größe"),
                                            QStringLiteral("Anzahl Dateien"), QStringLiteral("Datenbank Version"),
                                            QStringLiteral("Ferolt Version")});
    ArchivListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    ArchivListe->setSelectionMode(QAbstractItemView::SingleSelection);
    ArchivListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ArchivListe->horizontalHeader()->setStretchLastSection(true);
    // Whole captions before the first listing, which may stop at a message first.
    ArchivListe->resizeColumnsToContents();
    // The filter row lies over the columns and follows their widths and the sideways scrolling.
    auto *filterZeile = new QWidget;
    filterZeile->setObjectName(QStringLiteral("ArchivFilterZeile"));
    for (size_t c = 0; c < ArchivFilter.size(); ++c) {
        ArchivFilter[c] = new QLineEdit(filterZeile);
        ArchivFilter[c]->setObjectName(QStringLiteral("ArchivFilter%1").arg(c));
        ArchivFilter[c]->setToolTip(QStringLiteral("Filter: ") + ArchivListe->horizontalHeaderItem(int(c))->text());
        ArchivFilter[c]->setClearButtonEnabled(true);
        connect(ArchivFilter[c], &QLineEdit::textChanged, this, [this] { ArchivFilterAnwenden(); });
    }
    filterZeile->setFixedHeight(ArchivFilter[0]->sizeHint().height());
    // Places each filter field exactly above its column. The left edge adds the frame, the row
    // header if it is visible, and the column's position in the viewport: with a frame of 1, a row
    // header of 20 and a column at 150 the field starts at 171. Scrolled right by 40, the column
    // reports 110 and the field moves to 131.
    const auto filterPlatzieren = [this, filterZeile] {
        QHeaderView *kopf = ArchivListe->horizontalHeader();
        const int links = ArchivListe->frameWidth() + (ArchivListe->verticalHeader()->isVisible() ? ArchivListe->verticalHeader()->width() : 0);
        for (size_t c = 0; c < ArchivFilter.size(); ++c)
            ArchivFilter[c]->setGeometry(links + kopf->sectionViewportPosition(int(c)), 0, kopf->sectionSize(int(c)), filterZeile->height());
    };
    // Four signals are needed because four things can move a column under its field: its own
    // width, the layout of the header, sideways scrolling, and a row header that grows or shrinks
    // with the row numbers.
    connect(ArchivListe->horizontalHeader(), &QHeaderView::sectionResized, this, filterPlatzieren);
    connect(ArchivListe->horizontalHeader(), &QHeaderView::geometriesChanged, this, filterPlatzieren);
    connect(ArchivListe->horizontalScrollBar(), &QScrollBar::valueChanged, this, filterPlatzieren);
    connect(ArchivListe->verticalHeader(), &QHeaderView::geometriesChanged, this, filterPlatzieren);
    l2->addWidget(filterZeile);
    l2->addWidget(ArchivListe, 1);
    LabelKommentar = new QLabel;
    LabelKommentar->setWordWrap(true);
    l2->addWidget(LabelKommentar);
    connect(aktualisieren, &QPushButton::clicked, this, [this] { SicherungenAuflisten(); });
    connect(cxTextEditRestorePfad, &QLineEdit::returnPressed, this, [this] { SicherungenAuflisten(); });
    // Shows the comment stored with the archive when the current row changes. With no current row
    // the index is -1, item() returns null and the label is emptied.
    connect(ArchivListe, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        QTableWidgetItem *i = ArchivListe->item(zeile, 1);
        LabelKommentar->setText(i ? i->data(Qt::UserRole + 1).toString() : QString());
    });
    m_rahmen.Seiten->addWidget(s2);

    auto *s3 = new QWidget;
    auto *a3 = new QVBoxLayout(s3);
    a3->setContentsMargins(0, 0, 0, 0);
    auto *g3 = new QGroupBox(QStringLiteral("Wiederherstellungsart"));
    a3->addWidget(g3);
    a3->addStretch(1);
    auto *k3 = new QVBoxLayout(g3);
    k3->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die Art der Datenwiederherstellung aus.")));
    auto *l3 = new QGridLayout;
    k3->addLayout(l3);
    cxRadioButtonGesamt = new QRadioButton(QStringLiteral("Gesamte Datensicherung wiederherstellen"));
    cxRadioButtonBenutzerdefiniert = new QRadioButton(QStringLiteral("Benutzerdefinierte Wiederherstellung"));
    cxRadioButtonGesamt->setChecked(true);
    l3->addWidget(cxRadioButtonGesamt, 0, 0);
    l3->addWidget(cxRadioButtonBenutzerdefiniert, 0, 1);
    // The ten slots exist from the start and stay locked with placeholder texts until
    // firmenFuellen puts the companies of an archive into them. Slot i sits in grid row 1 + i,
    // below the two radio buttons.
    for (int i = 0; i < 10; ++i) {
        CheckBoxMandant[size_t(i)] = new QCheckBox(KeinRestoreMandant);
        CheckBoxMandant[size_t(i)]->setEnabled(false);
        ComboBoxMandant[size_t(i)] = new QComboBox;
        ComboBoxMandant[size_t(i)]->addItem(KeineRestoreVorlage);
        ComboBoxMandant[size_t(i)]->setEnabled(false);
        // This tooltip is also the text of the balloon that ActionWeiterExecute shows when no
        // company is ticked, so changing or removing it changes that message too.
        if (i == 0)
            CheckBoxMandant[0]->setToolTip(QStringLiteral("Bitte wählen Sie mindestens einen Mandanten aus."));
        l3->addWidget(CheckBoxMandant[size_t(i)], 1 + i, 0);
        l3->addWidget(ComboBoxMandant[size_t(i)], 1 + i, 1);
        connect(CheckBoxMandant[size_t(i)], &QCheckBox::clicked, this,
                [this, i] { ComboBoxMandant[size_t(i)]->setEnabled(CheckBoxMandant[size_t(i)]->isChecked()); });
    }
    // The whole restore ticks the companies of the archive again and locks their boxes and lists;
    // the user-defined one unlocks the boxes, and a list only where its box is ticked. Slots
    // without a company are left alone: with three companies the loop touches 0 to 2, while 3 to 9
    // stay disabled.
    auto umschalten = [this] {
        const bool frei = cxRadioButtonBenutzerdefiniert->isChecked();
        for (int i = 0; i < m_firmen.size() && i < 10; ++i) {
            CheckBoxMandant[size_t(i)]->setEnabled(frei);
            ComboBoxMandant[size_t(i)]->setEnabled(frei && CheckBoxMandant[size_t(i)]->isChecked());
            if (!frei)
                CheckBoxMandant[size_t(i)]->setChecked(true);
        }
    };
    // clicked, unlike toggled, is not emitted when code sets the button. firmenFuellen can
    // therefore select the whole restore without running this lambda, but has to set the boxes and
    // lists itself.
    connect(cxRadioButtonGesamt, &QRadioButton::clicked, this, umschalten);
    connect(cxRadioButtonBenutzerdefiniert, &QRadioButton::clicked, this, umschalten);
    m_rahmen.Seiten->addWidget(s3);

    auto *s4 = new QWidget;
    auto *l4 = new QVBoxLayout(s4);
    auto *gesichert = new QGroupBox(QStringLiteral("Gesicherte Pfadeinstellungen"));
    auto *lg = new QGridLayout(gesichert);
    lg->addWidget(new QLabel(QStringLiteral("Sie können die Pfade aller gesicherten Mandanten und Benutzer als Vorlage nehmen:")), 0, 0, 1, 4);
    cxComboBoxRestoreAuswahlMandant = new QComboBox;
    cxComboBoxRestoreAuswahlMandant->setObjectName(QStringLiteral("cxComboBoxRestoreAuswahlMandant"));
    cxComboBoxRestoreAuswahlBenutzer = new QComboBox;
    cxComboBoxRestoreAuswahlBenutzer->setObjectName(QStringLiteral("cxComboBoxRestoreAuswahlBenutzer"));
    lg->addWidget(new QLabel(QStringLiteral("Mandant :")), 1, 0);
    lg->addWidget(cxComboBoxRestoreAuswahlMandant, 1, 1);
    lg->addWidget(new QLabel(QStringLiteral("Benutzer:")), 1, 2);
    lg->addWidget(cxComboBoxRestoreAuswahlBenutzer, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Für den ausgewählten Mandanten / Benutzer wurden in der Datensicherung Folgende Pfade gespeichert:")), 2,
                  0, 1, 4);
    // Rows 0 to 2 hold the explanation, the two lists and the caption, so kind a goes to row 3 +
    // a: "Dokumente" to row 3, "Onlineupdate" to row 7. The labels share the index of PfadArten,
    // by which pfadListeZeigen finds the one to fill.
    for (int a = 0; a < 5; ++a) {
        lg->addWidget(new QLabel(QString::fromUtf8(PfadArten[a]) + QLatin1Char(':')), 3 + a, 0);
        LabelGesichertePfade[size_t(a)] = new QLabel;
        LabelGesichertePfade[size_t(a)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        lg->addWidget(LabelGesichertePfade[size_t(a)], 3 + a, 1, 1, 3);
    }
    lg->setColumnStretch(1, 1);
    lg->setColumnStretch(3, 1);
    l4->addWidget(gesichert);
    auto *zielGruppe = new QGroupBox(QStringLiteral("Pfadeinstellungen für die Datenwiederherstellung"));
    auto *lz = new QVBoxLayout(zielGruppe);
    PfadListe = new QTableWidget(0, 3);
    PfadListe->setObjectName(QStringLiteral("PfadListe"));
    PfadListe->setHorizontalHeaderLabels({QString(), QStringLiteral("Datenwiederherstellungsverzeichnis"), QStringLiteral("...")});
    PfadListe->verticalHeader()->hide();
    PfadListe->setSelectionMode(QAbstractItemView::SingleSelection);
    PfadListe->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    PfadListe->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // The five rows of a user at once.
    PfadListe->setMinimumHeight(6 * PfadListe->verticalHeader()->defaultSectionSize());
    lz->addWidget(PfadListe, 1);
    auto *hinweis = new QLabel;
    hinweis->setObjectName(QStringLiteral("HinweisPfade"));
    hinweis->setWordWrap(true);
    hinweis->setTextFormat(Qt::RichText);
    lz->addWidget(hinweis);
    l4->addWidget(zielGruppe, 1);
    // currentIndexChanged also fires when code fills or clears a list. The filling methods block
    // these signals and make the follow-up call themselves once, otherwise the path grid would be
    // rebuilt in the middle of a half-filled list.
    connect(cxComboBoxRestoreAuswahlMandant, &QComboBox::currentIndexChanged, this, [this] { benutzerZeigen(); });
    connect(cxComboBoxRestoreAuswahlBenutzer, &QComboBox::currentIndexChanged, this, [this] { pfadFilterSetzen(); });
    // A folder typed into the grid counts as one chosen with "...".
    connect(PfadListe, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *i) {
        // Column 1 is the only one that holds a folder. The rebuild that ZielOrdnerSetzen starts
        // sets items too, but with the signals of the grid blocked, so it does not come back here.
        if (i->column() == 1)
            ZielOrdnerSetzen(i->row(), i->text());
    });
    m_rahmen.Seiten->addWidget(s4);

    auto *s5 = new QWidget;
    auto *l5 = new QVBoxLayout(s5);
    l5->setContentsMargins(0, 0, 0, 0);
    auto *g5 = new QGroupBox(QStringLiteral("Ihre Einstellungen zusammengefasst"));
    auto *k5 = new QVBoxLayout(g5);
    cxMemoZusammenfassung = new QPlainTextEdit;
    cxMemoZusammenfassung->setReadOnly(true);
    k5->addWidget(cxMemoZusammenfassung);
    l5->addWidget(g5, 1);
    auto *b5 = new QGroupBox(QStringLiteral("Bitte beachten Sie..."));
    auto *h5 = new QVBoxLayout(b5);
    auto *beachten = new QLabel(QStringLiteral("Ändern Sie während der Datenwiederherstellung nicht das Datenverzeichnis des Programms. Bei "
                                               "einer Datenbank, die wiederhergestellt wird, darf niemand angemeldet sein."));
    beachten->setWordWrap(true);
    h5->addWidget(beachten);
    l5->addWidget(b5);
    m_rahmen.Seiten->addWidget(s5);

    auto *s6 = new QWidget;
    auto *a6 = new QVBoxLayout(s6);
    a6->setContentsMargins(0, 0, 0, 0);
    auto *g6 = new QGroupBox(QStringLiteral("Fortschritt"));
    a6->addWidget(g6);
    auto *l6 = new QVBoxLayout(g6);
    l6->addWidget(new QLabel(QStringLiteral("Aktueller Vorgang :")));
    cxLabelVorgangRestore = new QLabel;
    l6->addWidget(cxLabelVorgangRestore);
    FortschrittVorgang = new QProgressBar;
    FortschrittVorgang->setRange(0, 100);
    l6->addWidget(FortschrittVorgang);
    l6->addWidget(new QLabel(QStringLiteral("Gesamtfortschritt :")));
    Fortschritt = new QProgressBar;
    Fortschritt->setRange(0, 100);
    l6->addWidget(Fortschritt);
    cxMemoStatus = new QPlainTextEdit;
    cxMemoStatus->setReadOnly(true);
    l6->addWidget(cxMemoStatus, 1);
    m_rahmen.Seiten->addWidget(s6);

    auto *s7 = new QWidget;
    auto *a7 = new QVBoxLayout(s7);
    a7->setContentsMargins(0, 0, 0, 0);
    auto *g7 = new QGroupBox(QStringLiteral("Zusammenfassung der Datenwiederherstellung"));
    a7->addWidget(g7, 1);
    auto *l7 = new QVBoxLayout(g7);
    LabelProtokoll = new QLabel;
    LabelProtokoll->setWordWrap(true);
    LabelProtokoll->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l7->addWidget(LabelProtokoll);
    cxLabelBackupAbbruchRestore = new QLabel;
    cxLabelBackupAbbruchRestore->setWordWrap(true);
    cxLabelBackupAbbruchRestore->setStyleSheet(QStringLiteral("color: red;"));
    cxLabelBackupAbbruchRestore->hide();
    WerteDateien = new QLabel;
    WerteDatenbanken = new QLabel;
    for (QWidget *w : {static_cast<QWidget *>(new QLabel(QStringLiteral("Dateien wiederherstellen"))), static_cast<QWidget *>(WerteDateien),
                       static_cast<QWidget *>(new QLabel(QStringLiteral("Datenbanken wiederherstellen"))), static_cast<QWidget *>(WerteDatenbanken)})
        l7->addWidget(w);
    l7->addStretch(1);
    cxGroupBox19 = new QGroupBox(QStringLiteral("Pfad der Sicherungsdatei"));
    auto *p7 = new QVBoxLayout(cxGroupBox19);
    p7->addWidget(cxLabelBackupAbbruchRestore);
    cxLabelBackupVerwendet = new QLabel(QStringLiteral("Es wurde folgende Datensicherung zur Wiederherstellung verwendet :"));
    p7->addWidget(cxLabelBackupVerwendet);
    cxTextRestorePfad = new QLineEdit;
    cxTextRestorePfad->setReadOnly(true);
    p7->addWidget(cxTextRestorePfad);
    a7->addWidget(cxGroupBox19);
    // The button gets a function instead of a text, because the error lists are filled only by the
    // run. It stays disabled until starten has found errors.
    cxButtonFehlerProtokollRestore = WizardRahmen::fehlerProtokollKnopf(this, [this] { return FehlerProtokollText(); });
    cxButtonFehlerProtokollRestore->setObjectName(QStringLiteral("cxButtonFehlerProtokollRestore"));
    cxButtonFehlerProtokollRestore->setEnabled(false);
    a7->addWidget(cxButtonFehlerProtokollRestore);
    m_rahmen.Seiten->addWidget(s7);

    ActionZurueck = m_rahmen.aktion(this, QStringLiteral("Zurück"), Qt::Key_F7, [this] { ActionZurueckExecute(); });
    ActionWeiter = m_rahmen.aktion(this, QStringLiteral("Weiter"), Qt::Key_F8, [this] { ActionWeiterExecute(); });
    ActionAbbrechen = m_rahmen.aktion(this, QStringLiteral("Abbrechen"), Qt::Key_F11, [this] { ActionAbbrechenExecute(); });
    // The dialog result tells the caller how it ended: 3 for a cancelled restore, 1 otherwise.
    // ActionAbbrechenExecute uses the same 3 when the wizard is left before the run.
    ActionSchliessen = m_rahmen.aktion(this, QStringLiteral("Schliessen"), Qt::Key_F12, [this] { done(m_abgebrochen ? 3 : 1); });
    ActionZurueck->setEnabled(false);
    ActionSchliessen->setEnabled(false);
    ActionSchliessen->setVisible(false);

    // "Speichern" (F10, no button) closes with OK, but never under the running restore.
    auto *speichern = new QAction(QStringLiteral("Speichern"), this);
    speichern->setObjectName(QStringLiteral("ActionSpeichern"));
    speichern->setShortcut(Qt::Key_F10);
    speichern->setShortcutContext(Qt::WindowShortcut);
    addAction(speichern);
    connect(speichern, &QAction::triggered, this, [this] {
        // F10 can arrive in the middle of the restore, since the progress reports process pending
        // events.
        if (!m_laeuft)
            done(1);
    });

    // The templates have to be loaded before page three is reached: firmenFuellen fills its lists
    // from them and starten looks the chosen one up by its name.
    m_eintraege->beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    seiteZeigen(0);
    const TBackupParameter *bp = StartParameter ? &StartParameter->Backup() : nullptr;
    // The command line route holds only for a restore call that names an existing file. If one of
    // these conditions fails, the wizard starts as usual and the user picks an archive on page
    // two.
    m_extern = bp && bp->AufrufArt == braaRestore && !bp->RestoreDatei.isEmpty() && QFileInfo(bp->RestoreDatei).isFile();
    if (m_extern)
        externenAufrufZeigen(bp->RestoreDatei);
    // Tall enough for the path page: its five-row grid and the wrapped hint below it.
    resize(860, 660);
    // The folder edit is kept from one session to the next under the form's object name, which
    // must be set by now. A folder brought back here also keeps ActionWeiterExecute from proposing
    // another one, as it does so only for an empty edit.
    m_eigenschaften = std::make_unique<TDialogZustandSpeicher>(QStringLiteral("Einstellungen"), QList<QAbstractButton *>{},
                                                               QList<QLineEdit *>{cxTextEditRestorePfad});
    m_eigenschaften->Wiederherstellen(objectName());
}

// Saves the dialog state first, so that this happens on each way out. The rest decides whether the
// main window has to bring a restored database up to date, and needs m_eintraege and m_firmen as
// the run left them.
TFO_Datenwiederherstellung01::~TFO_Datenwiederherstellung01()
{
    if (m_eigenschaften)
        m_eigenschaften->Speichern(objectName());
    // A company that came back older than the program makes the main window restart and update it.
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    // True as well when the named file was missing and m_extern is therefore false; a process
    // started for a restore does not set the flag in either case.
    const bool prozessFuerRestore = StartParameter && StartParameter->Backup().AufrufArt == braaRestore;
    if (!dm || !m_eintraege->DatenbankRueckgesichert || m_extern || prozessFuerRestore)
        return;
    const QVersionNumber programm = QVersionNumber::fromString(programmVersion());
    // RestoreMandant holds the companies starten was run with, not those of the archive in
    // general, so an unticked old company does not count. The version recorded for the company
    // itself goes before that of the archive.
    for (const TRestoreMandant &m : std::as_const(m_eintraege->RestoreMandant)) {
        QString version = m_archivVersion;
        for (const Firma &f : std::as_const(m_firmen))
            if (f.nummer == m.MandantenNummer && !f.version.isEmpty())
                version = f.version;
        // Versions are compared by number, not as text, so 2.9 is older than 2.10. With a program
        // 2.10, an archive version 2.10 and a company recorded as 2.9, the flag is set. A version
        // that cannot be read is a null version and counts as older. The flag is only raised here,
        // so one old company among several is enough.
        if (m.MandantenTemplate.DatenbankSichern && QVersionNumber::fromString(version) < programm)
            dm->AeltereDatenbankVersion = true;
    }
}

// Counts from 1, whereas seiteZeigen takes an index from 0. After seiteZeigen(4) this returns 5,
// which is the number the case labels in ActionWeiterExecute use.
int TFO_Datenwiederherstellung01::aktuelleSeite() const { return m_rahmen.Seiten->currentIndex() + 1; }

// Takes the index from 0 to 6 and uses it unchecked for the table of texts. It only switches the
// display; buttons and their captions are up to the caller.
void TFO_Datenwiederherstellung01::seiteZeigen(int seite)
{
    m_rahmen.gruppeZeigen(seite, QString::fromUtf8(Seiten[seite].titel), QString::fromUtf8(Seiten[seite].hilfe));
}

// Refills the list from the folder in the edit, newest archive first. The folder is stored in
// beRestorePfad, and archivGewaehlt builds the file path from that value and not from the edit, so
// text typed without a refresh cannot be combined with names from the earlier folder.
void TFO_Datenwiederherstellung01::SicherungenAuflisten()
{
    ArchivListe->setRowCount(0);
    m_eintraege->beRestorePfad = backupOrdner(cxTextEditRestorePfad->text());
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return;
    // The full check runs when one is chosen.
    m_eintraege->RestoreGridFuellen();
    struct Zeile
    {
        QDateTime datum;
        QString name, groesse, anzahl, dbVersion, version, kommentar;
        bool unvollstaendig = false;
    };
    // The records are copied out first, because the display order is by date and not the order of
    // the table. Numbers and sizes stay text, as they are only shown and filtered.
    QList<Zeile> zeilen;
    memtable::MemTable &t = *dm->SQLMemTableBackupDateien;
    for (t.first(); !t.eof(); t.next()) {
        auto wert = [&t](const char *f) { return t.field(QLatin1String(f)).asString(); };
        zeilen.append({t.field(QStringLiteral("BACKUP_DATE")).asDateTime(), wert("BACKUP_FILENAME"), wert("BACKUP_SIZE"), wert("BACKUP_FILECOUNT"),
                       wert("BACKUP_DATABASE_VERSION"), wert("BACKUP_FEROLT_VERSION"), wert("BACKUP_COMMENTS"),
                       t.field(QStringLiteral("BACKUP_INCOMPLETE")).asInteger() != 0});
    }
    // Descending by date, so that the first row, selected below, is the latest backup. Archives
    // with the same time may come in either order.
    std::sort(zeilen.begin(), zeilen.end(), [](const Zeile &a, const Zeile &b) { return a.datum > b.datum; });
    for (const Zeile &z : std::as_const(zeilen)) {
        const int r = ArchivListe->rowCount();
        ArchivListe->insertRow(r);
        const QString name = z.unvollstaendig ? z.name + QStringLiteral(" (unvollständig)") : z.name;
        const QString werte[] = {z.datum.toString(QStringLiteral("dd.MM.yyyy hh:mm")), name, z.groesse, z.anzahl, z.dbVersion, z.version};
        for (int c = 0; c < 6; ++c) {
            ArchivListe->setItem(r, c, new QTableWidgetItem(werte[c]));
            if (z.unvollstaendig)
                ArchivListe->item(r, c)->setForeground(Qt::red);
        }
        // The visible name may carry the suffix " (unvollständig)", which is not part of the file
        // name. The bare name is kept here for opening the file, and the comment beside it for the
        // label below the list.
        ArchivListe->item(r, 1)->setData(Qt::UserRole, z.name);
        ArchivListe->item(r, 1)->setData(Qt::UserRole + 1, z.kommentar);
    }
    // Headers and values whole ("Anzahl Dateien", the archive's name); the list scrolls sideways.
    ArchivListe->resizeColumnsToContents();
    // The selection follows after the user data has been set, since changing the current cell
    // makes the label read the comment from it.
    if (ArchivListe->rowCount() > 0)
        ArchivListe->setCurrentCell(0, 0);
    // Filters typed for the previous listing stay in force for the new one and may move the
    // selection away from the first row.
    ArchivFilterAnwenden();
}

// A row stays visible when every filled filter field is contained in its column, regardless of
// case; empty fields let everything pass. With "2024" above the date and "voll" above the name, a
// row must contain both. Hidden rows stay in the table, so row numbers keep their meaning.
void TFO_Datenwiederherstellung01::ArchivFilterAnwenden()
{
    int erste = -1;
    for (int r = 0; r < ArchivListe->rowCount(); ++r) {
        bool zeigen = true;
        for (size_t c = 0; c < ArchivFilter.size() && zeigen; ++c) {
            const QString f = ArchivFilter[c]->text().trimmed();
            const QTableWidgetItem *i = ArchivListe->item(r, int(c));
            zeigen = f.isEmpty() || (i && i->text().contains(f, Qt::CaseInsensitive));
        }
        ArchivListe->setRowHidden(r, !zeigen);
        if (zeigen && erste < 0)
            erste = r;
    }
    // A hidden archive is not the chosen one: the first shown one is, or none.
    const int jetzt = ArchivListe->currentRow();
    // The current row is kept as long as it is visible, so that typing in a filter does not throw
    // away a choice that still matches. Otherwise the user could go on with an archive that is no
    // longer on the screen.
    if (jetzt < 0 || ArchivListe->isRowHidden(jetzt)) {
        if (erste >= 0)
            ArchivListe->setCurrentCell(erste, 0);
        else {
            // Leaves currentRow() at -1, which archivGewaehlt answers with a message. The label is
            // cleared directly, because no change signal comes when no cell was current before.
            ArchivListe->setCurrentCell(-1, -1);
            LabelKommentar->clear();
        }
    }
}

// Turns the current row into a file path and leaves the decision to archivPruefen. Returns false
// after a message, and the wizard then stays on its page.
bool TFO_Datenwiederherstellung01::archivGewaehlt()
{
    const int zeile = ArchivListe->currentRow();
    if (zeile < 0) {
        MeldungHinweis(QStringLiteral("Bitte wählen Sie eine Datensicherung aus"), QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    // Has to be set before archivPruefen, which takes the version from this member and not from a
    // parameter. For an archive from the command line externenAufrufZeigen has set it already.
    m_archivVersion = ArchivListe->item(zeile, 4)->text();
    return archivPruefen(m_eintraege->beRestorePfad + ArchivListe->item(zeile, 1)->data(Qt::UserRole).toString());
}

// Decides whether an archive may be restored, with cheap checks before the expensive one. A newer
// version, a 1.0 version or a damaged file ends it with a message and false; an incomplete backup
// is only pointed out and passes. AusgewaehlteRestoreDatei is written at the very end, so a
// refused file does not replace an earlier choice.
bool TFO_Datenwiederherstellung01::archivPruefen(const QString &datei)
{
    // The versions first: they need no reading of the whole archive.
    if (QVersionNumber::fromString(m_archivVersion) > QVersionNumber::fromString(programmVersion())) {
        MeldungHinweis(QStringLiteral("Die von Ihnen ausgewählte Sicherungsdatei wurde mit einer neueren Programmversion (%1) erstellt als die, mit "
                                      "der Sie gerade arbeiten (%2).\n\r\n\rDie Datenwiederherstellung kann in so einem Fall nicht durchgeführt werden.")
                           .arg(m_archivVersion, programmVersion()),
                       QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    // A comparison of text at the start: 1.0.7 and 1.05 are caught, while 10.2 is not, since its
    // second character is a digit and not the dot.
    if (m_archivVersion.startsWith(QLatin1String("1.0"), Qt::CaseInsensitive)) {
        MeldungHinweis(QStringLiteral("Die von Ihnen ausgewählte Sicherungsdatei wurde mit der Version 1 erstellt.\n\r\n\rDie Datenwiederherstellung "
                                      "in die Version 2 und höher kann in so einem Fall nicht durchgeführt werden."),
                       QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    HourglassCursor sanduhr;
    // Checking a large archive takes a while, so the callback lets the window repaint in between.
    // The hourglass is ended right after it, before a message may have to wait for the user.
    const archive::CheckResult c = archive::checkArchive(datei, [] { QApplication::processEvents(); });
    sanduhr.ende();
    if (c.code != 0) {
        MeldungHinweis(QStringLiteral("Die Sicherungsdatei \"%1\" ist beschädigt oder unvollständig (%2). Eine Wiederherstellung aus dieser "
                                      "Datei ist nicht möglich.")
                           .arg(QFileInfo(datei).fileName(), c.entry.isEmpty() ? c.reason : c.entry),
                       QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    // Named as what it is: only what it holds can come back.
    archive::ArchiveReader r;
    QByteArray info;
    // Compares what BackupInfo.ini promises with the entries the archive really has. If the file
    // or the entry cannot be read here, just this notice is left out; the result of the method
    // stays the same.
    if (r.open(datei) && r.readEntry(QStringLiteral("BackupInfo.ini"), info)) {
        QStringList eintraege;
        for (const archive::EntryInfo &e : r.entries())
            eintraege << e.name;
        if (TBackupEintraege::SicherungIstUnvollstaendig(info, eintraege))
            MeldungHinweis(QStringLiteral("Die Sicherungsdatei \"%1\" ist unvollständig: sie enthält nicht die Datenbanken aller Mandanten, "
                                          "die gesichert werden sollten. Wiederhergestellt werden kann nur, was sie enthält.")
                               .arg(QFileInfo(datei).fileName()),
                           QStringLiteral("Unvollständige Sicherung"));
    }
    // From here on firmenFuellen, the summary and the result page take the archive from this
    // member.
    m_eintraege->AusgewaehlteRestoreDatei = datei;
    return true;
}

// Fills the first page for an archive named at program start, where the user sees its details in
// place of a list. It only displays; whether the archive is accepted is decided by archivPruefen
// when the user goes on.
void TFO_Datenwiederherstellung01::externenAufrufZeigen(const QString &datei)
{
    LabelInternerAufruf->hide();
    RzPanelExternerAufruf->show();
    cxTextEditExternerAufrufRestoreDatei->setText(datei);
    archive::ArchiveReader r;
    QByteArray info, kommentar;
    // The order matters: the reader must be open before an entry is read, and && stops at the
    // first failure. A backup of this program is recognised by having both the information file
    // and the comment.
    const bool unsere = archive::isArchive(datei) && r.open(datei) && r.readEntry(QStringLiteral("BackupInfo.ini"), info) &&
                        r.readEntry(QStringLiteral("Kommentar.txt"), kommentar);
    if (!unsere) {
        // Display typo of the message mended ("Standard").
        cxMemoExternerAufrufRestoreKommentar->setPlainText(
            QStringLiteral("Die von Ihnen ausgewählte Datei entspricht nicht dem Standard der Datensicherung der Ferolt Warenwirtschaft. Bitte "
                           "wenden Sie sich an Ihren Systemadministrator oder kontaktieren Sie den Support."));
        cxMemoExternerAufrufRestoreKommentar->setStyleSheet(QStringLiteral("color: red;"));
        cxLabelExternWeiter->hide();
        return;
    }
    int anzahl = 0;
    // The manifest describes the archive and is not one of the saved files. An archive with 12
    // entries, the manifest among them, is shown with 11.
    for (const archive::EntryInfo &e : r.entries())
        anzahl += e.name == archive::ManifestName ? 0 : 1;
    m_archivVersion = TBackupEintraege::HoechsteDatenbankVersion(info);
    cxMemoExternerAufrufRestoreKommentar->setPlainText(
        Utf8OderAnsiZuText(kommentar).trimmed() + QStringLiteral("\n\nDatensicherung wurde erstellt am ") +
        r.created().toString(QStringLiteral("dd.MM.yyyy 'um' hh:mm 'Uhr.'")) + QStringLiteral("\nAnzahl gesicherter Dateien: ") +
        QString::number(anzahl));
}

// Reads the companies of the chosen archive and resets page three to a whole restore of all of
// them. If the archive cannot be opened, the information stays empty, m_firmen too, and page three
// cannot be left forwards because nothing can be ticked.
void TFO_Datenwiederherstellung01::firmenFuellen()
{
    m_firmen.clear();
    archive::ArchiveReader r;
    QByteArray info;
    if (r.open(m_eintraege->AusgewaehlteRestoreDatei))
        r.readEntry(QStringLiteral("BackupInfo.ini"), info);
    const IniDocument ini = IniDocument::fromBytes(info);
    const int anzahl = iniWert(ini, QStringLiteral("ProgrammInformationen"), "AnzahlMandanten").toInt();
    // The data of a company stands in the section of its first user, so company 2 is read from
    // "Mandant 2 / Benutzer 0". More than ten are not taken, since the check boxes and lists are
    // arrays of ten and are accessed with the index of m_firmen.
    for (int c = 0; c < anzahl && c < 10; ++c) {
        const QString s = QStringLiteral("Mandant %1 / Benutzer 0").arg(c);
        Firma f;
        f.nummer = iniWert(ini, s, "Mandanten_Nummer").toInt();
        f.name = iniWert(ini, s, "Mandanten_Name");
        f.vorlage = iniWert(ini, s, "Mandanten_Template");
        f.version = iniWert(ini, s, "Mandanten_DatenbankVersion");
        m_firmen.append(f);
    }
    // Runs over all ten slots and not just the filled ones. After going back and choosing an
    // archive with fewer companies, the names and templates of the previous one would otherwise
    // remain in the rest.
    for (int i = 0; i < 10; ++i) {
        QCheckBox *b = CheckBoxMandant[size_t(i)];
        QComboBox *k = ComboBoxMandant[size_t(i)];
        k->clear();
        b->setEnabled(false);
        k->setEnabled(false);
        if (i >= m_firmen.size()) {
            b->setText(KeinRestoreMandant);
            b->setChecked(false);
            k->addItem(KeineRestoreVorlage);
            continue;
        }
        b->setText(m_firmen[i].name);
        b->setChecked(true);
        ferolt::ui::PickItemList liste;
        int auswahl = -1;
        // A whole backup has no template name: every restore template fits it.
        m_eintraege->beDatenSicherungsVorlagen.ComboBoxRestoreFuellen(
            liste, auswahl, m_firmen[i].vorlage.isEmpty() ? DatenKomplettSicherung : m_firmen[i].vorlage);
        for (const ferolt::ui::PickItem &p : liste.items())
            k->addItem(p.description, p.value);
        k->setCurrentIndex(auswahl);
    }
    // Does not emit clicked, so the lambda of the radio buttons does not run. The boxes ticked and
    // locked above already match the whole restore.
    cxRadioButtonGesamt->setChecked(true);
}

// Fills the list of companies and the table of their users, from which the path page is narrowed
// down. Companies are identified here by their position in the archive, counted from 0, and not by
// their number: the same position is stored in MANDATOR, in the list's item data and in the filter
// on the path table.
void TFO_Datenwiederherstellung01::benutzerListenFuellen()
{
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return;
    const IniDocument ini = IniDocument::fromBytes(m_eintraege->SicherungsInfo);
    const QString p = QStringLiteral("ProgrammInformationen");
    const int anzahl = iniWert(ini, p, "AnzahlMandanten").toInt();
    memtable::MemTable &b = *dm->SQLMemTableRestoreBenutzer;
    b.open();
    b.emptyTable();
    // The first item added would already change the index and start benutzerZeigen while the user
    // table is incomplete. The call at the end replaces the blocked signals.
    const QSignalBlocker sperre(cxComboBoxRestoreAuswahlMandant);
    cxComboBoxRestoreAuswahlMandant->clear();
    for (int c = 0; c < anzahl; ++c) {
        const QString name = iniWert(ini, QStringLiteral("Mandant %1 / Benutzer 0").arg(c), "Mandanten_Name");
        // A company without a name is left out of the list, but the position of the others does
        // not move: if company 1 has no name, company 2 still carries the value 2.
        if (!name.isEmpty())
            cxComboBoxRestoreAuswahlMandant->addItem(name, c);
        const int benutzer = TBackupEintraege::GesicherteBenutzerAnzahl(m_eintraege->SicherungsInfo, c);
        for (int u = 0; u < benutzer; ++u) {
            const QString s = QStringLiteral("Mandant %1 / Benutzer %2").arg(c).arg(u);
            const QString bn = iniWert(ini, s, "Benutzer_Name");
            if (bn.isEmpty())
                continue;
            b.append();
            b.field(QStringLiteral("MANDATOR")).setValue(c);
            b.field(QStringLiteral("NAME")).setValue((bn + QLatin1Char(' ') + iniWert(ini, s, "Benutzer_Vorname")).trimmed());
            b.field(QStringLiteral("USERID")).setValue(iniWert(ini, s, "Benutzer_ID"));
            b.post();
        }
    }
    cxComboBoxRestoreAuswahlMandant->setCurrentIndex(cxComboBoxRestoreAuswahlMandant->count() > 0 ? 0 : -1);
    benutzerZeigen();
}

// Lists the users of the selected company and goes on to their paths. Without a company or a data
// module the list stays empty, and pfadFilterSetzen then shows no paths. It is called by the
// signal of the company list and once by benutzerListenFuellen.
void TFO_Datenwiederherstellung01::benutzerZeigen()
{
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    {
        const QSignalBlocker sperre(cxComboBoxRestoreAuswahlBenutzer);
        cxComboBoxRestoreAuswahlBenutzer->clear();
        const QVariant firma = cxComboBoxRestoreAuswahlMandant->currentData();
        if (dm && firma.isValid()) {
            memtable::MemTable &b = *dm->SQLMemTableRestoreBenutzer;
            for (b.first(); !b.eof(); b.next())
                if (b.field(QStringLiteral("MANDATOR")).asInteger() == firma.toInt())
                    cxComboBoxRestoreAuswahlBenutzer->addItem(b.field(QStringLiteral("NAME")).asString(),
                                                              b.field(QStringLiteral("USERID")).asString().toInt());
        }
        cxComboBoxRestoreAuswahlBenutzer->setCurrentIndex(cxComboBoxRestoreAuswahlBenutzer->count() > 0 ? 0 : -1);
    }
    pfadFilterSetzen();
}

// Narrows the path table to one user of one company and redraws the grid. Position 1 and user 4
// give "(RESTORE_CLIENT = 1) AND (RESTORE_USERID = 4)". Without a selection it filters for -1,
// which no position in the list can be, as they count from 0, so paths of a previous choice do not
// stay visible.
void TFO_Datenwiederherstellung01::pfadFilterSetzen()
{
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return;
    const QVariant firma = cxComboBoxRestoreAuswahlMandant->currentData();
    const QVariant benutzer = cxComboBoxRestoreAuswahlBenutzer->currentData();
    memtable::MemTable &t = *dm->SQLMemTableRestorePfadAuswahl;
    // Both are numbers of the pick lists, never text of the archive.
    if (firma.isValid() && benutzer.isValid())
        t.setFilter(QStringLiteral("(RESTORE_CLIENT = %1) AND (RESTORE_USERID = %2)").arg(firma.toInt()).arg(benutzer.toInt()));
    else
        t.setFilter(QStringLiteral("RESTORE_CLIENT = -1"));
    t.setFiltered(true);
    pfadListeZeigen();
}

// Rebuilds the grid and the labels of the saved paths from the filtered table. The signals of the
// grid stay blocked throughout, because each item set here would otherwise be reported as user
// input, written back by ZielOrdnerSetzen, and end in this method again.
void TFO_Datenwiederherstellung01::pfadListeZeigen()
{
    const QSignalBlocker sperre(PfadListe);
    PfadListe->setRowCount(0);
    for (QLabel *l : LabelGesichertePfade)
        l->clear();
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return;
    memtable::MemTable &t = *dm->SQLMemTableRestorePfadAuswahl;
    for (t.first(); !t.eof(); t.next()) {
        const QString art = t.field(QStringLiteral("RESTORE_NAME")).asString();
        const QString ziel = t.field(QStringLiteral("RESTORE_RESTOREPATHCOMPLETE")).asString();
        for (int a = 0; a < 5; ++a)
            if (art == QString::fromUtf8(PfadArten[a]))
                LabelGesichertePfade[size_t(a)]->setText(t.field(QStringLiteral("RESTORE_BACKUPPATHCOMPLETE")).asString());
        const int r = PfadListe->rowCount();
        PfadListe->insertRow(r);
        auto *name = new QTableWidgetItem(art);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        // The bookmark ties the row to its record. Edits find the record by it, so they do not
        // depend on where the table's cursor was left.
        name->setData(Qt::UserRole, QVariant::fromValue(t.bookmark()));
        PfadListe->setItem(r, 0, name);
        auto *zelle = new QTableWidgetItem(ziel);
        // A folder that is not there is drawn red.
        if (ziel.isEmpty() || !QFileInfo(ziel).isDir())
            zelle->setForeground(Qt::red);
        PfadListe->setItem(r, 1, zelle);
        auto *knopf = new QToolButton;
        knopf->setText(QStringLiteral("..."));
        // The row number can be captured by value because rows are not moved or removed singly: a
        // change rebuilds the whole grid together with its buttons.
        connect(knopf, &QToolButton::clicked, this, [this, r] { ordnerWaehlen(r); });
        PfadListe->setCellWidget(r, 2, knopf);
    }
}

// Writes a typed or chosen folder into the record of the row, into both target fields so that they
// do not drift apart. The table is the lasting store and the grid just its view, so it is redrawn
// afterwards, which also renews the red colour of missing folders.
void TFO_Datenwiederherstellung01::ZielOrdnerSetzen(int zeile, const QString &ordner)
{
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    QTableWidgetItem *name = PfadListe->item(zeile, 0);
    if (!dm || !name)
        return;
    memtable::MemTable &t = *dm->SQLMemTableRestorePfadAuswahl;
    t.gotoBookmark(name->data(Qt::UserRole).value<db::Bookmark>());
    t.edit();
    t.field(QStringLiteral("RESTORE_RESTOREPATHCOMPLETE")).setValue(ordner);
    t.field(QStringLiteral("RESTORE_RESTOREPATH")).setValue(ordner);
    t.post();
    pfadListeZeigen();
}

// Lets the user pick the target folder for one row. Cancelling, an empty result or an exception
// leaves the row as it was.
void TFO_Datenwiederherstellung01::ordnerWaehlen(int zeile)
{
    QTableWidgetItem *name = PfadListe->item(zeile, 0);
    QTableWidgetItem *ziel = PfadListe->item(zeile, 1);
    if (!name || !ziel)
        return;
    // Looks up the kind by the text of the row. A kind not in the table gives 5, one past the end,
    // and is then treated as having no saved path.
    const int a = int(std::find_if(std::begin(PfadArten), std::end(PfadArten), [&](const char *n) { return name->text() == QString::fromUtf8(n); }) -
                      std::begin(PfadArten));
    const QString gesichert = a < 5 ? LabelGesichertePfade[size_t(a)]->text() : QString();
    const QString benutzerDaten = Global()->glPfade->pfBenutzerDaten;
    // The dialog opens at the first of three folders that exists: the current target, the folder
    // saved in the archive, the user's data folder. If the target is empty and the saved path
    // belongs to a drive missing here, it starts in the data folder.
    QString start;
    for (const QString &o : {ziel->text(), gesichert, benutzerDaten})
        if (start.isEmpty() && !o.isEmpty() && QFileInfo(o).isDir())
            start = o;
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Verzeichnis auswählen..."),
                                            QStringLiteral("Bitte wählen Sie ein Verzeichnis für die Dateien der Kategorie \"%1\" aus, in "
                                                           "welches Sie zurücksichern möchten.")
                                                .arg(name->text()),
                                            daasDatensicherung, start);
    p.AbbrechenButtonSichtbar = true;
    p.RootVerzeichnisErzwingen = !start.isEmpty();
    TDateiSystemEintraege eintraege;
    QString erster, filter;
    try {
        if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, erster, filter, this) != 0 || erster.isEmpty())
            return;
        ZielOrdnerSetzen(zeile, backupOrdner(erster));
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Ein Fehler bei der Auswahl des Verzeichnisses ist aufgetreten."), QString::fromUtf8(e.what()));
    }
}

void TFO_Datenwiederherstellung01::ActionPfadAuswahlDatensicherungsDateiExecute()
{
    const QString ordner = cxTextEditRestorePfad->text().trimmed();
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Datensicherungsverzeichnis"),
                                            QStringLiteral("Bitte geben Sie ein Verzeichnis an, in dem Sie die Datensicherungsdateien "
                                                           "gespeichert haben."),
                                            daasDatensicherung, ordner);
    p.AbbrechenButtonSichtbar = true;
    p.RootVerzeichnisErzwingen = !ordner.isEmpty() && QFileInfo(ordner).isDir();
    TDateiSystemEintraege eintraege;
    QString erster, filter;
    try {
        // Setting the text does not list anything, since only the Enter key and the button are
        // connected to that; the listing follows below.
        if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, erster, filter, this) == 0 && !erster.isEmpty())
            cxTextEditRestorePfad->setText(backupOrdner(erster));
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Ein Fehler bei der Auswahl des Verzeichnisses ist aufgetreten."), QString::fromUtf8(e.what()));
    }
    // Chosen or not, the list follows the edit.
    SicherungenAuflisten();
    ArchivListe->setFocus();
}

// Checks the target folders before the summary and marks the first bad one with a balloon. With no
// other installation known and an archive of this installation it returns true without looking at
// the folders, and so it does when the installation data is not there.
bool TFO_Datenwiederherstellung01::zielOrdnerGeprueft()
{
    // Only with other installed versions, or an archive of another installation: their data
    // folders must not be overwritten.
    const TGlobal *g = Global();
    if (!g || !g->glInstallation || (g->glInstallation->isWeitereInstallierteFeroltVersionen.isEmpty() && !m_eintraege->ArchivAusAndererInstallation()))
        return true;
    if (PfadListe->rowCount() == 0)
        return false;
    const QString andere = QStringLiteral("Dieses Verzeichnis gehört zum Datenverzeichnis\n\reiner anderen Installation von Ferolt Warenwirtschaft\n\r"
                                          "und kann daher nicht verwendet werden.");
    // Belonging to another installation is tested before existence, so such a folder gets the more
    // precise reason even if it is missing at the moment. The first error ends the check, as there
    // is one balloon for the whole grid.
    for (int r = 0; r < PfadListe->rowCount(); ++r) {
        const QString ordner = PfadListe->item(r, 1)->text();
        QString fehler;
        if (ordner.isEmpty())
            fehler = OrdnerFehlt;
        else if (m_eintraege->IstOrdnerEinerAnderenInstallation(ordner))
            fehler = andere;
        else if (!QFileInfo(ordner).isDir())
            fehler = OrdnerFehlt;
        if (!fehler.isEmpty()) {
            PfadListe->setCurrentCell(r, 1);
            m_balloon->showAt(PfadListe, fehler, 5000);
            return false;
        }
    }
    return true;
}

// Does more than write the text: it also hands the target folders over to
// m_eintraege->RestorePfade, so the step to page five must not skip it. The text names the
// companies by the archive and says for each what happens to this installation.
void TFO_Datenwiederherstellung01::zusammenfassungSchreiben()
{
    QStringList l{QStringLiteral("Ausgewählte Datensicherung: ") + m_eintraege->AusgewaehlteRestoreDatei, QString(),
                  QStringLiteral("Ausgewählte Rücksicherungsart: ") + (cxRadioButtonGesamt->isChecked() ? cxRadioButtonGesamt->text()
                                                                                                         : cxRadioButtonBenutzerdefiniert->text()),
                  QString()};
    const TDatenbanken *d = Global()->glDatenbanken.get();
    for (int i = 0; i < m_firmen.size(); ++i) {
        if (!CheckBoxMandant[size_t(i)]->isChecked())
            continue;
        // The whole restore takes everything, whatever template the list shows.
        l << (cxRadioButtonBenutzerdefiniert->isChecked() ? m_firmen[i].name + QStringLiteral(": ") + ComboBoxMandant[size_t(i)]->currentText()
                                                          : m_firmen[i].name);
        // The archive's number decides which company of this installation is overwritten.
        const TDatenbank *e = d ? d->dbHoleDatenbank(m_firmen[i].nummer) : nullptr;
        // The match is by number alone. If number 3 is "A" in the archive and "B" here, the
        // summary says that number 3 "B" will be replaced, which makes the user aware of a
        // different company under the same number.
        if (e && !e->dbDatenbankName.isEmpty())
            l << QStringLiteral("Der Mandant Nr. %1 \"%2\" dieser Installation wird durch die Sicherung ersetzt.")
                     .arg(m_firmen[i].nummer)
                     .arg(e->dbDatenbankName);
        else
            l << QStringLiteral("Der Mandant Nr. %1 ist in dieser Installation nicht eingerichtet und wird angelegt.").arg(m_firmen[i].nummer);
    }
    l << QString() << QStringLiteral("Pfadeinstellungen für die Rücksicherung:");
    // Emptied first, because the user may have gone back and picked other paths. The rows shown
    // are the ones taken, so the company and user selected when leaving page four decide which
    // folders count.
    TRestorePfade &z = m_eintraege->RestorePfade;
    z = TRestorePfade();
    // Runs parallel to PfadArten: index 1, "Export-Dateien", goes to FExports, index 2,
    // "Druckvorlagen", to Reports. A new kind or another order has to be entered in both places.
    QString *ziele[] = {&z.Dokumente, &z.FExports, &z.Reports, &z.Archiv, &z.OnlineUpdate};
    for (int r = 0; r < PfadListe->rowCount(); ++r) {
        const QString art = PfadListe->item(r, 0)->text();
        const QString ordner = PfadListe->item(r, 1)->text();
        for (int a = 0; a < 5; ++a)
            if (art == QString::fromUtf8(PfadArten[a])) {
                l << art + QStringLiteral(": ") + ordner;
                *ziele[a] = backupOrdner(ordner);
            }
    }
    cxMemoZusammenfassung->setPlainText(l.join(QLatin1Char('\n')));
}

// The case labels are the page being left, counted from 1, while seiteZeigen takes the next page
// as an index from 0; case 3 thus calls seiteZeigen(3) to show page four. A failed check returns
// before anything is switched, and the user stays where the mistake can be mended.
void TFO_Datenwiederherstellung01::ActionWeiterExecute()
{
    switch (aktuelleSeite()) {
    case 1:
        if (m_extern) {
            // The refusals and the full check hold for an archive named on the command line too.
            if (!archivPruefen(cxTextEditExternerAufrufRestoreDatei->text()))
                return;
            // Page two is skipped, as the archive is already known; ActionZurueckExecute skips it
            // on the way back.
            firmenFuellen();
            seiteZeigen(2);
            ActionZurueck->setEnabled(true);
            break;
        }
        seiteZeigen(1);
        ActionZurueck->setEnabled(true);
        // A folder from the last session or typed before going back is kept; the proposal fills an
        // empty edit only.
        if (cxTextEditRestorePfad->text().isEmpty())
            cxTextEditRestorePfad->setText(SicherungsOrdnerVorschlag());
        SicherungenAuflisten();
        break;
    case 2:
        if (!archivGewaehlt())
            return;
        firmenFuellen();
        seiteZeigen(2);
        break;
    case 3: {
        bool gewaehlt = false;
        for (int i = 0; i < m_firmen.size(); ++i)
            gewaehlt = gewaehlt || CheckBoxMandant[size_t(i)]->isChecked();
        if (!gewaehlt) {
            m_balloon->showAt(CheckBoxMandant[0], CheckBoxMandant[0]->toolTip(), 4000);
            return;
        }
        // The path table comes before the lists, because benutzerListenFuellen ends by filtering
        // and showing it for the first user.
        m_eintraege->RestoreGridPfadeFuellen();
        benutzerListenFuellen();
        hinweisFuellen();
        seiteZeigen(3);
        break;
    }
    case 4:
        if (!zielOrdnerGeprueft())
            return;
        zusammenfassungSchreiben();
        ActionWeiter->setText(QStringLiteral("Starten"));
        seiteZeigen(4);
        break;
    case 5:
        // The right is checked at the last moment before the restore begins. Without it the user
        // can look through the wizard up to the summary, and the page stays as it is.
        if (!ferolt::products::lookupEditRight(QStringLiteral("xSonstiges_DatenwiederherstellungDurchfuehren"))) {
            MeldungFehlendeRechte();
            return;
        }
        starten();
        break;
    // Reached when the run is over, since the button is disabled while it lasts. After a cancelled
    // run starten calls this step itself.
    case 6:
        seiteZeigen(6);
        ActionWeiter->setVisible(false);
        ActionAbbrechen->setVisible(false);
        ActionSchliessen->setEnabled(true);
        break;
    default:
        break;
    }
}

// Works on pages two to five only: there is nothing before the first one, and once the run has
// started there is no way back.
void TFO_Datenwiederherstellung01::ActionZurueckExecute()
{
    const int seite = aktuelleSeite();
    if (seite < 2 || seite > 5)
        return;
    // Page five had renamed the button to "Starten"; on the pages before it, it leads on as usual.
    if (seite == 5)
        ActionWeiter->setText(QStringLiteral("Weiter"));
    // An archive from the command line skips the archive page both ways.
    const int ziel = seite == 3 && m_extern ? 1 : seite - 1;
    // ziel counts from 1 and the call from 0. From page three with an archive of the command line,
    // ziel is 1, so index 0 is shown and the button goes off.
    seiteZeigen(ziel - 1);
    ActionZurueck->setEnabled(ziel > 1);
}

namespace {

// Brings the database errors into readable lines. The entries ("", "a"), ("", "b"), ("DB1", ""),
// ("DB2", "c") become "DB1: a", with b on the line below it, and "DB2: c": a and b wait in offen
// until the entry with the name closes them.
QStringList DatenbankFehlerZeilen(const QList<TFehler> &Liste)
{
    // The tool's error lines come without a name, and the entry of their database follows them
    // without a text: the name goes in front of its own lines.
    QStringList zeilen, offen;
    for (const TFehler &f : Liste) {
        if (f.FehlerhafteDatei.isEmpty()) {
            offen << f.Fehler;
            continue;
        }
        if (f.Fehler.isEmpty() && !offen.isEmpty()) {
            zeilen << f.FehlerhafteDatei + QStringLiteral(": ") + offen.join(QLatin1Char('\n'));
            offen.clear();
            continue;
        }
        // An entry with a name and its own text does not close the waiting lines, so they are put
        // out before it without a name. Lines still waiting at the end are appended in the same
        // way, and no message is lost.
        zeilen << offen;
        offen.clear();
        zeilen << (f.Fehler.isEmpty() ? f.FehlerhafteDatei : f.FehlerhafteDatei + QStringLiteral(": ") + f.Fehler);
    }
    return zeilen << offen;
}

} // namespace

// Carries out the restore and prepares the result page. The call in the middle returns only when
// the restore has ended or was cancelled; until then the buttons for going back and on are
// disabled, because events are still processed. Afterwards the texts, counts and buttons are set
// from the results in m_eintraege.
void TFO_Datenwiederherstellung01::starten()
{
    ActionZurueck->setEnabled(false);
    ActionZurueck->setVisible(false);
    ActionWeiter->setEnabled(false);
    ActionWeiter->setText(QStringLiteral("Weiter"));
    seiteZeigen(5);
    TBackupEintraege &e = *m_eintraege;
    e.RestoreMandant.clear();
    for (int i = 0; i < m_firmen.size(); ++i) {
        if (!CheckBoxMandant[size_t(i)]->isChecked())
            continue;
        TRestoreMandant m;
        m.MandantenName = m_firmen[i].name;
        m.MandantenNummer = m_firmen[i].nummer;
        // The whole restore takes everything; only the user-defined one goes by the chosen template.
        if (cxRadioButtonBenutzerdefiniert->isChecked())
            e.beDatenSicherungsVorlagen.dstHoleVorlageZuNamen(ComboBoxMandant[size_t(i)]->currentText(), m.MandantenTemplate, 1);
        else
            m.MandantenTemplate = GesamtWiederherstellungsVorlage();
        e.RestoreMandant.append(m);
    }
    // Brackets exactly the restore call. While it is set, F10 does nothing and cancelling asks a
    // question and sets a flag instead of closing the form under the running code.
    m_laeuft = true;
    e.DateienAusBackupDateiRuecksichern(m_archivVersion, cxRadioButtonBenutzerdefiniert->isChecked());
    m_laeuft = false;
    // Three outcomes, of which cancelling comes first: errors collected before it are not listed
    // here. Success needs both error lists to be empty.
    if (e.BackUpAbgebroch) {
        m_abgebrochen = true;
        LabelProtokoll->setText(QStringLiteral("Datenwiederherstellung durch den Benutzer abgebrochen."));
        // Without the warning of damaged databases: a database comes back from a side file or not at all.
        cxLabelBackupAbbruchRestore->setText(QStringLiteral("Die Datenwiederherstellung wurde vor ihrem Abschluss durch den Benutzer abgebrochen."));
        cxLabelBackupAbbruchRestore->show();
    } else if (e.DateiFehlerEntpacken.isEmpty() && e.DatenbankFehlerListe.isEmpty()) {
        LabelProtokoll->setText(QStringLiteral("Datenwiederherstellung erfolgreich abgeschlossen."));
    } else {
        // File errors bring name and text together, while those of the databases are first joined
        // by DatenbankFehlerZeilen.
        QStringList fehler;
        for (const TFehler &f : std::as_const(e.DateiFehlerEntpacken))
            fehler << f.FehlerhafteDatei + QStringLiteral(": ") + f.Fehler;
        fehler << DatenbankFehlerZeilen(e.DatenbankFehlerListe);
        LabelProtokoll->setText(QStringLiteral("Es sind Fehler aufgetreten.\n\n") + fehler.join(QLatin1Char('\n')));
        cxButtonFehlerProtokollRestore->setEnabled(true);
        cxButtonFehlerProtokollRestore->show();
    }
    WerteDateien->setText(QStringLiteral("Anzahl der wiederhergestellten Dateien: %1\nAnzahl fehlerhafter Dateien: %2")
                              .arg(e.AnzahlFehlerfreierDateien)
                              .arg(e.DateiFehlerEntpacken.size()));
    WerteDatenbanken->setText(QStringLiteral("Anzahl wiederhergestellter Datenbanken: %1\nAnzahl fehlerhafter Datenbanken: %2")
                                  .arg(e.AnzahlFehlerfreierDatenbanken)
                                  .arg(e.AnzahlFehlerhafterDatenbanken));
    cxTextRestorePfad->setText(e.AusgewaehlteRestoreDatei);
    if (m_abgebrochen) {
        cxGroupBox19->setTitle(QStringLiteral("Datenwiederherstellung abgebrochen"));
        cxLabelBackupVerwendet->hide();
        cxTextRestorePfad->hide();
    }
    // The run is over: the bar stands full and nothing is left to cancel.
    Fortschritt->setValue(100);
    // The bar may have been left in its busy state with the range 0 to 0, where 100 would not show
    // as full. So the range is set before the value.
    FortschrittVorgang->setRange(0, 100);
    FortschrittVorgang->setValue(100);
    ActionAbbrechen->setEnabled(false);
    ActionAbbrechen->setVisible(false);
    ActionSchliessen->setVisible(true);
    ActionWeiter->setEnabled(true);
    // A cancelled restore goes straight on to the result page. Page six is still current and the
    // step there needs no further input.
    if (m_abgebrochen)
        ActionWeiterExecute();
}

// During the restore this only sets a flag after a confirmation, and starten goes on when the
// running call returns. Before the run it closes the dialog with 3, as nothing has been changed
// yet. On the last two pages without a run it does nothing.
void TFO_Datenwiederherstellung01::ActionAbbrechenExecute()
{
    if (m_laeuft) {
        if (FrageJaNein(QStringLiteral("Möchten Sie die Datenwiederherstellung wirklich abbrechen?"),
                        QStringLiteral("Datenwiederherstellung abbrechen")) == ferolt::ui::ButtonYes)
            m_eintraege->BackUpAbgebroch = true;
        return;
    }
    if (aktuelleSeite() < 6)
        done(3);
}

// Typing takes the error balloon away, so that it does not cover the field being corrected. The
// key is then passed on to the dialog's normal handling.
void TFO_Datenwiederherstellung01::keyPressEvent(QKeyEvent *e)
{
    if (m_balloon->isShowing())
        m_balloon->hideBalloon();
    QDialog::keyPressEvent(e);
}

// Writes the hint on page four with the folders of the running installation. If a network data
// folder is set, it is named as the main one and the local folder follows in brackets; otherwise
// the local one stands alone. The label shows rich text, so the folder names are escaped, or an &
// or < in them would be taken for markup.
void TFO_Datenwiederherstellung01::hinweisFuellen()
{
    const TGlobal *g = Global();
    const QString netz = g->glPfade->pfNetzwerkDatenverzeichnis.trimmed();
    const QString benutzer = g->glPfade->pfBenutzerDaten;
    const QString art = netz.isEmpty() ? QString() : QStringLiteral("Netzwerk-");
    const QString ordner = (netz.isEmpty() ? benutzer : netz).toHtmlEscaped();
    const QString lokal = netz.isEmpty() ? QString() : QStringLiteral(" (lokales Datenverzeichnis: \"%1\")").arg(benutzer.toHtmlEscaped());
    // The installation's own folders, the ones the path table proposes.
    QStringList unterordner;
    for (const char *kategorie : {"Druckvorlagen", "Dokumente", "Rechnungsarchiv", "Export-Dateien", "Onlineupdate"})
        if (const QString o = TBackupEintraege::EigenerOrdner(QLatin1String(kategorie)); !o.isEmpty())
            unterordner << QStringLiteral("\"%1\" (%2)").arg(o.toHtmlEscaped(), QLatin1String(kategorie));
    // Joins the folders as in a sentence: one gives "A", two "A und B", three "A, B und C". With
    // none the text is empty, and the half-sentence that introduces the list is dropped as well.
    const QString liste = unterordner.size() < 2 ? unterordner.join(QString())
                                                 : unterordner.mid(0, unterordner.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" und ") +
                                                       unterordner.last();
    // The label is found by the object name given in the constructor, so both places must use the
    // same one. The four texts go in with a single arg call; a folder name containing %2 is
    // therefore not replaced in turn.
    findChild<QLabel *>(QStringLiteral("HinweisPfade"))
        ->setText(QStringLiteral("<B>Das Datenverzeichnis für die Wiederherstellung kann mit der Schaltfläche \"...\" geändert werden, muss aber ein "
                                 "existierendes Verzeichnis sein und darf NICHT das Datenverzeichnis einer anderen installierten Version von Ferolt "
                                 "Warenwirtschaft sein.</B><BR>Das %1Datenverzeichnis der Version, die Sie gerade ausführen, lautet: <BR><B>\"%2\"</B>%3"
                                 "<BR>Bitte geben Sie auch die Unterverzeichnisse an%4.")
                      .arg(art, ordner, lokal,
                           liste.isEmpty() ? QString() : QStringLiteral("; die dieser Installation sind ") + liste));
}

// The window's close button is turned into one of the two actions, so that the question during a
// run and the dialog results apply to it too. Triggering a disabled action has no effect, and the
// cancel action is disabled as soon as the run is over.
void TFO_Datenwiederherstellung01::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (aktuelleSeite() == 7)
        ActionSchliessen->trigger();
    else
        ActionAbbrechen->trigger();
}

// Builds the full log for the button on the result page. Both headings appear even if their list
// is empty, and the entries are numbered with the total, as in "1/3". Database errors are listed
// one by one as they were recorded, not joined as in the short text of the result page.
QString TFO_Datenwiederherstellung01::FehlerProtokollText() const
{
    const TBackupEintraege &e = *m_eintraege;
    const QString striche(28, QLatin1Char('-'));
    QStringList l{QStringLiteral("Fehlerhafte Dateien: "), striche, QString()};
    for (int i = 0; i < e.DateiFehlerEntpacken.size(); ++i)
        l << QStringLiteral("Dateienfehler Nr. %1/%2").arg(i + 1).arg(e.DateiFehlerEntpacken.size())
          << QStringLiteral("Datei: ") + e.DateiFehlerEntpacken[i].FehlerhafteDatei << QStringLiteral("Meldung: ") + e.DateiFehlerEntpacken[i].Fehler
          << QString();
    l << QString() << QString() << QStringLiteral("Datenbankenfehler: ") << striche << QString();
    for (int i = 0; i < e.DatenbankFehlerListe.size(); ++i)
        l << QStringLiteral("Datenbankenfehler Nr. %1/%2").arg(i + 1).arg(e.DatenbankFehlerListe.size())
          << e.DatenbankFehlerListe[i].FehlerhafteDatei << e.DatenbankFehlerListe[i].Fehler << QString();
    return l.join(QLatin1Char('\n'));
}

// Runs the wizard modally and returns its result. The form lives on the stack, so its destructor
// has saved the dialog state and, where needed, set AeltereDatenbankVersion before the caller gets
// the value. The parameter is not used; the form fetches the data module through
// FO_DatensicherungDM().
int DatenwiederherstellungsAssistentAnzeigen(TFO_DatensicherungDM &)
{
    TFO_Datenwiederherstellung01 f(QApplication::activeWindow());
    return f.exec();
}
