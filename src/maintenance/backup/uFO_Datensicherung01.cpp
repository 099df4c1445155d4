/*
 * Leads the user through a backup in six pages: welcome, choice of companies, target folder and
 * options, summary, run, and result. ActionWeiterExecute checks each page before it moves on, and
 * on the summary it calls sicherungStarten, which copies the widgets' values into m_eintraege and
 * lets that object do the work. The run happens inside this one click handler; it stays operable
 * because WizardFortschritt processes events, so a cancel arrives while sicherungStarten is still
 * on the stack. m_laeuft, m_abgebrochen and BackUpAbgebroch carry that state between the two. The
 * target path and the slider are restored on opening and stored on destruction.
 */
#include "uFO_Datensicherung01.h"

#include "platform/ui/EllipsisAction.h"
#include "BackupFortschritt.h"
#include "WizardRahmen.h"
#include "uFO_Datenwiederherstellung01.h"
#include "uUN_BackupEintraege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DialogZustandSpeicher.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/WinColor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// The names the wizard's kept state goes by.
const QString Formularname = QStringLiteral("FO_Datensicherung01");
// Object name of the path edit. The wizard's own edit and the temporary one in
// ZuletztGewaehlterOrdner must both carry it, as the stored state is found by form and field name.
const QString Pfadfeld = QStringLiteral("cxTextEditSicherungspfad");

// The only entry of a template box whose row has no company; MandantenFuellen replaces it with the
// real templates.
const QString KeineVorlage = QStringLiteral("<Keine Vorlagenauswahl möglich>");
// Read by bytes from the top, 8421631 is 0x8080FF: blue 128, green 128, red 255. fromWinColor must
// turn it round before Qt can use it.
constexpr int HellRot = 8421631; // 0x00BBGGRR

// The run's page (index of "Fortschritt").
constexpr int SeiteFortschritt = 4;

// The first sentence of the summary's hint, beside the running backup.
const QString HinweisVerzeichnis = QStringLiteral(
    "Während des Datensicherungsvorgangs bitten wir Sie keine Daten aus dem Verzeichnis der Ferolt Warenwirtschaft zu löschen,  zu "
    "verschieben oder zu bearbeiten, da sonst Fehler auftreten können.");

// Caption and help text of one page. The literals are UTF-8 and go through QString::fromUtf8 in
// seiteZeigen; a Latin-1 conversion would spoil the umlauts.
struct Gruppe
{
    const char *titel;
    const char *hilfe;
};
// Indexed by the zero-based page number, so the entries must stand in the order in which the
// constructor adds the pages to PageControl. A new page needs an entry at the same place, or
// seiteZeigen shows the wrong text or reads past the end.
const Gruppe Gruppen[] = {
    {"Willkommen", "In diesem Bereich finden Sie zu jedem Schritt der Datensicherung Hinweise, was Sie einstellen müssen, sowie "
                   "Detailinformationen zu bestimmten Abschnitten.\n\nSollten Sie dennoch Schwierigkeiten mit der Durchführung der "
                   "Datensicherung haben, so wenden Sie sich bitte an Ihren Systemadministrator, oder kontaktieren Sie den Support der "
                   "Ferolt Warenwirtschaft."},
    {"Sicherungsart", "Wählen Sie hier aus, welche Daten Sie sichern möchten.\n\nBei der Gesamtsicherung werden alle Daten von allen "
                      "eingerichteten Mandanten gesichert.\n\nBei der benutzerdefinierten Sicherung entscheiden Sie selbst, welche "
                      "Mandanten und welche Daten speziell gesichert werden sollen."},
    {"Einstellungen", "Wählen Sie hier das Verzeichnis aus, in welchem Sie ihre Datensicherung anlegen möchten.\n\nOptional können Sie "
                      "noch einen Kommentar eintragen, der zu Ihrer Datensicherung hinterlegt werden soll, und das "
                      "Komprimierungsverhältnis verändern, um die Dateigröße und die Dauer der Datensicherung anzupassen."},
    {"Zusammenfassung", "An dieser Stelle sehen Sie noch einmal alle Ihre Einstellungen zusammengefasst.\n\nÜberprüfen Sie die "
                        "Einstellungen und klicken Sie auf die Schaltfläche \"Starten\" um die Datensicherung zu beginnen."},
    {"Datensicherung", "Details zur Datensicherung:"},
    {"Protokoll", "Bitte sichern Sie Ihre Daten regelmäßig. Die automatische Datensicherung richten Sie unter \"Einstellungen\" -> "
                  "\"Automatische Datensicherung\" ein."},
};

} // namespace

// The wizard's page 5: bars, moving bar, status lines, and the message pump of the run.
class WizardFortschritt : public BackupFortschritt
{
public:
    // Only keeps the reference. The form creates this object in its initialiser list, when none of
    // its widgets exist, so the methods below may be called only after the constructor has built
    // page 5.
    explicit WizardFortschritt(TFO_Datensicherung01 &f) : m_f(f) {}
    // Clamped because QProgressBar ignores a value outside its range: a reported 103 would leave
    // the bar where it was instead of filling it.
    void Balken(int p) override { m_f.cxProgressbarFortschrittbalken->setValue(std::clamp(p, 0, 100)); }
    void BalkenGesamt(int p) override { m_f.cxProgressBarFortschrittGesamt->setValue(std::clamp(p, 0, 100)); }
    // A range of 0 to 0 is Qt's busy display, for work whose length is unknown; 0 to 100 brings
    // back the percentage.
    void Laufschrift(bool an) override { m_f.cxProgressbarFortschrittbalken->setRange(0, an ? 0 : 100); }
    void StatusZeile(const QString &z) override { m_f.cxMemoStatus->appendPlainText(z); }
    // Called from within the run. Clicks and keys are delivered here, so the cancel action can run
    // in the middle of sicherungStarten, and code after such a call must expect changed flags and
    // another page.
    void NachrichtenVerarbeiten() override { QApplication::processEvents(); }

private:
    TFO_Datensicherung01 &m_f;
};

TFO_Datensicherung01::TFO_Datensicherung01(QWidget *parent)
    : ferolt::ui::FeroltForm(parent), m_eintraege(std::make_unique<TBackupEintraege>()), m_fortschritt(std::make_unique<WizardFortschritt>(*this))
{
    // The stored state goes by this name: the constructor and destructor pass objectName(),
    // ZuletztGewaehlterOrdner passes Formularname. Changing only one of them would separate the
    // two.
    setObjectName(Formularname);
    setWindowTitle(QStringLiteral("Datensicherung"));
    // A borrowed pointer; m_fortschritt keeps the ownership and has to live as long as m_eintraege
    // reports through it.
    m_eintraege->beFortschritt = m_fortschritt.get();
    m_balloon = new ferolt::ui::BalloonHint(this);
    m_balloon->setIcon(ferolt::ui::BalloonHint::Icon::Error);

    const WizardRahmen rahmen = WizardRahmen::bauen(this);
    GruppenTitel = rahmen.Titel;
    GruppenHilfe = rahmen.Hilfe;
    PageControl = rahmen.Seiten;

    // 1 Willkommen
    auto *s1 = new QWidget;
    auto *l1 = new QVBoxLayout(s1);
    for (const char *t : {"Mit Hilfe des Datensicherungs-Assistenten der Ferolt Warenwirtschaft können Sie in nur wenigen Schritten Ihre "
                          "Datensicherung sicher und problemlos erstellen.",
                          "Der Datensicherung-Assistent wird Sie während der gesamten Datensicherung über alle nötigen Einstellungen "
                          "informieren. Im Bereich links finden Sie zu jedem Schritt Hinweise. Klicken Sie auf \"Weiter\", um zu "
                          "beginnen."}) {
        auto *l = new QLabel(QString::fromUtf8(t));
        l->setWordWrap(true);
        l1->addWidget(l);
    }
    l1->addStretch(1);
    PageControl->addWidget(s1);

    // 2 Sicherungsauswahl
    auto *s2 = new QWidget;
    auto *l2 = new QGridLayout(s2);
    l2->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die Art der Datensicherung aus.")), 0, 0, 1, 2);
    cxRadioButtonGesamtsicherung = new QRadioButton(QStringLiteral("Gesamtsicherung"));
    cxRadioButtonBenutzerdefiniert = new QRadioButton(QStringLiteral("Benutzerdefiniert"));
    cxRadioButtonGesamtsicherung->setChecked(true);
    l2->addWidget(cxRadioButtonGesamtsicherung, 1, 0);
    l2->addWidget(cxRadioButtonBenutzerdefiniert, 1, 1);
    // Ten fixed rows, one for each company slot. A row starts locked with the text
    // KeinMandantEingerichtet, and that text is the mark of an empty slot: the methods below
    // compare against it to skip the row, so it must not be changed for display only.
    for (int i = 0; i < 10; ++i) {
        CheckBoxMandant[size_t(i)] = new QCheckBox(KeinMandantEingerichtet);
        CheckBoxMandant[size_t(i)]->setObjectName(QStringLiteral("CheckBoxMandant%1").arg(i + 1));
        CheckBoxMandant[size_t(i)]->setEnabled(false);
        ComboBoxMandant[size_t(i)] = new QComboBox;
        ComboBoxMandant[size_t(i)]->addItem(KeineVorlage);
        ComboBoxMandant[size_t(i)]->setEnabled(false);
        l2->addWidget(CheckBoxMandant[size_t(i)], 2 + i, 0);
        l2->addWidget(ComboBoxMandant[size_t(i)], 2 + i, 1);
        // Bound to clicked and not to toggled, so it answers the user alone; the setChecked calls
        // in MandantenFuellen do not unlock a template box.
        connect(CheckBoxMandant[size_t(i)], &QCheckBox::clicked, this, [this, i] {
            QCheckBox *b = CheckBoxMandant[size_t(i)];
            ComboBoxMandant[size_t(i)]->setEnabled(b->isChecked() && b->isEnabled());
        });
    }
    CheckBoxMandant[0]->setToolTip(QStringLiteral("Bitte wählen Sie mindestens einen Mandanten aus."));
    // The custom choice unlocks the rows that hold a company. The template box of a row opens only
    // if the row is ticked too, the same rule as in the handler of the single check box.
    connect(cxRadioButtonBenutzerdefiniert, &QRadioButton::clicked, this, [this] {
        for (int i = 0; i < 10; ++i) {
            const bool da = CheckBoxMandant[size_t(i)]->text() != KeinMandantEingerichtet;
            CheckBoxMandant[size_t(i)]->setEnabled(da);
            ComboBoxMandant[size_t(i)]->setEnabled(da && CheckBoxMandant[size_t(i)]->isChecked());
        }
    });
    // Going back to the whole backup undoes a custom choice: MandantenFuellen ticks every company
    // again, puts each template box on its first entry and locks the rows. The selection is
    // gathered after that, so it sees the reset state.
    connect(cxRadioButtonGesamtsicherung, &QRadioButton::clicked, this, [this] {
        MandantenFuellen();
        MandantenAuswahlSammeln();
    });
    PageControl->addWidget(s2);

    // 3 Einstellungen
    auto *s3 = new QWidget;
    auto *seite3 = new QVBoxLayout(s3);
    auto *pfadGruppe = new QGroupBox(QStringLiteral("Speicherpfad der Sicherungsdatei"));
    auto *l3 = new QVBoxLayout(pfadGruppe);
    seite3->addWidget(pfadGruppe);
    l3->addWidget(new QLabel(QStringLiteral("Bitte geben Sie ein Verzeichnis an, in welches Sie die Datensicherung speichern möchten")));
    cxTextEditSicherungspfad = new QLineEdit;
    cxTextEditSicherungspfad->setObjectName(Pfadfeld);
    cxTextEditSicherungspfad->setToolTip(
        QStringLiteral("Bitte geben Sie hier ein gültiges Verzeichnis an, in welches Sie ihre Datensicherung speichern möchten."));
    auto *pfadZeile = new QHBoxLayout;
    pfadZeile->addWidget(cxTextEditSicherungspfad, 1);
    ActionPfadAuswahl = ferolt::ui::ellipsisAction(this);
    connect(ActionPfadAuswahl, &QAction::triggered, this, &TFO_Datensicherung01::ActionPfadAuswahlExecute);
    auto *pfadKnopf = new QToolButton;
    pfadKnopf->setDefaultAction(ActionPfadAuswahl);
    pfadZeile->addWidget(pfadKnopf);
    l3->addLayout(pfadZeile);
    auto *optionen = new QGroupBox(QStringLiteral("Optionale Einstellungen"));
    optionen->setObjectName(QStringLiteral("GroupBoxOptionaleEinstellungen"));
    seite3->addWidget(optionen, 1);
    l3 = new QVBoxLayout(optionen);
    l3->addWidget(new QLabel(QStringLiteral("Sie können hier Ihre Datensicherung zusätzlich mit einem Kommentar versehen.")));
    KommentarMemo = new QPlainTextEdit;
    l3->addWidget(KommentarMemo, 1);
    l3->addWidget(new QLabel(QStringLiteral("Geben Sie die von Ihnen gewünschte Komprimierungsrate an.")));
    // The slider across the page, its two ends named under it: beside it the long names left it
    // no more than its handle.
    auto *regler = new QGridLayout;
    TrackBar = new QSlider(Qt::Horizontal);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    // Three steps, 0 for speed to 2 for strong compression, with 1 as the start. The bare value
    // goes to DateienInBackupDateienSpeichern, so the range and what that method accepts have to
    // change together.
    TrackBar->setRange(0, 2);
    TrackBar->setValue(1);
    TrackBar->setTickPosition(QSlider::TicksBelow);
    regler->addWidget(TrackBar, 0, 0, 1, 2);
    regler->addWidget(new QLabel(QStringLiteral("Hohe Geschwindigkeit Geringere Komprimierung")), 1, 0, Qt::AlignLeft);
    regler->addWidget(new QLabel(QStringLiteral("Hohe Komprimierung Geringere Geschwindigkeit")), 1, 1, Qt::AlignRight);
    l3->addLayout(regler);
    PageControl->addWidget(s3);

    // 4 Zusammenfassung
    auto *s4 = new QWidget;
    auto *seite4 = new QVBoxLayout(s4);
    auto *beachten = new QGroupBox(QStringLiteral("Bitte beachten Sie..."));
    beachten->setObjectName(QStringLiteral("GroupBoxBitteBeachten"));
    seite4->addWidget(beachten);
    auto *l4 = new QVBoxLayout(beachten);
    auto *hinweis = new QLabel(QStringLiteral(
        "Während des Datensicherungsvorgangs bitten wir Sie keine Daten aus dem Verzeichnis der Ferolt Warenwirtschaft zu löschen,  zu "
        "verschieben oder zu bearbeiten, da sonst Fehler auftreten können. <br><br>Wenn Sie Ihre Datenbanken mitsichern, bedenken Sie "
        "bitte, dass während der Datensicherung niemand mehr an der Datenbank angemeldet sein darf, da es sonst unter Umständen zu "
        "Datenverlusten kommen kann."));
    hinweis->setWordWrap(true);
    l4->addWidget(hinweis);
    cxMemoZusammenfassung = new QPlainTextEdit;
    cxMemoZusammenfassung->setReadOnly(true);
    seite4->addWidget(cxMemoZusammenfassung, 1);
    PageControl->addWidget(s4);

    // 5 Fortschritt
    auto *s5 = new QWidget;
    auto *l5 = new QVBoxLayout(s5);
    // The details of the run stand in the help column beside the page, under "Details zur Datensicherung:".
    m_details = new QWidget(this);
    auto *details = new QVBoxLayout(m_details);
    details->setContentsMargins(0, 0, 0, 0);
    cxLabelAnzahl = new QLabel(QStringLiteral("Anzahl an Dateien: wird errechnet..."));
    cxLabelGroesse = new QLabel(QStringLiteral("Größe aller Dateien: wird errechnet..."));
    auto *warnung = new QLabel(HinweisVerzeichnis);
    warnung->setObjectName(QStringLiteral("LabelWarnungVerzeichnis"));
    for (QLabel *l : {cxLabelAnzahl, cxLabelGroesse, warnung}) {
        l->setWordWrap(true);
        details->addWidget(l);
    }
    rahmen.Links->addWidget(m_details);
    // Hidden until seiteZeigen reaches the run's page; the column belongs to the frame and would
    // otherwise show these lines beside every page.
    m_details->hide();
    l5->addWidget(new QLabel(QStringLiteral("Aktueller Vorgang:")));
    RzLabelVorgang = new QLabel(QStringLiteral("Vorgang:"));
    l5->addWidget(RzLabelVorgang);
    cxProgressbarFortschrittbalken = new QProgressBar;
    // Starts as a busy bar, since the amount of work is unknown until the file list stands;
    // sicherungStarten then switches to 0 to 100.
    cxProgressbarFortschrittbalken->setRange(0, 0);
    l5->addWidget(cxProgressbarFortschrittbalken);
    l5->addWidget(new QLabel(QStringLiteral("Gesamtfortschritt:")));
    cxProgressBarFortschrittGesamt = new QProgressBar;
    cxProgressBarFortschrittGesamt->setRange(0, 100);
    l5->addWidget(cxProgressBarFortschrittGesamt);
    auto *fortschritt = new QGroupBox(QStringLiteral("Fortschritt"));
    auto *lf = new QVBoxLayout(fortschritt);
    cxMemoStatus = new QPlainTextEdit;
    cxMemoStatus->setReadOnly(true);
    lf->addWidget(cxMemoStatus);
    l5->addWidget(fortschritt, 1);
    PageControl->addWidget(s5);

    // 6 Protokoll
    auto *s6 = new QWidget;
    auto *l6 = new QVBoxLayout(s6);
    LabelProtokoll = new QLabel;
    LabelProtokoll->setWordWrap(true);
    LabelProtokoll->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l6->addWidget(LabelProtokoll);
    GruppeDateien = new QLabel(QStringLiteral("Dateien sichern"));
    WerteDateien = new QLabel;
    GruppeDatenbanken = new QLabel(QStringLiteral("Datenbanken sichern"));
    WerteDatenbanken = new QLabel;
    for (QLabel *l : {GruppeDateien, WerteDateien, GruppeDatenbanken, WerteDatenbanken})
        l6->addWidget(l);
    cxLabelBackupAbbruch = new QLabel(QStringLiteral(
        "Die Datensicherung wurde vor ihrem Abschluss durch den Benutzer abgebrochen. Es konnte somit keine Datensicherung erstellt "
        "werden, von welcher zu einem späteren Zeitpunkt eine Datenwiederherstellung möglich ist."));
    cxLabelBackupAbbruch->setWordWrap(true);
    cxLabelBackupAbbruch->hide();
    l6->addWidget(cxLabelBackupAbbruch);
    // The log text is built at the click, after the run, and so contains the errors collected by
    // then.
    cxButtonFehlerProtokoll = WizardRahmen::fehlerProtokollKnopf(this, [this] { return FehlerProtokollText(); });
    l6->addWidget(cxButtonFehlerProtokoll);
    l6->addStretch(1);
    PageControl->addWidget(s6);

    ActionZurueck = rahmen.aktion(this, QStringLiteral("Zurück"), Qt::Key_F7, [this] { ActionZurueckExecute(); });
    ActionWeiter = rahmen.aktion(this, QStringLiteral("Weiter"), Qt::Key_F8, [this] { ActionWeiterExecute(); });
    ActionAbbrechen = rahmen.aktion(this, QStringLiteral("Abbrechen"), Qt::Key_F11, [this] { ActionAbbrechenExecute(); });
    // The dialog's result tells the caller how it ended: 3 after a cancelled run, 1 otherwise.
    // ActionAbbrechenExecute uses 3 as well when the user leaves before a run.
    ActionSchliessen = rahmen.aktion(this, QStringLiteral("Schliessen"), Qt::Key_F12, [this] { done(m_abgebrochen ? 3 : 1); });
    ActionZurueck->setEnabled(false);
    ActionSchliessen->setEnabled(false);

    // The templates are loaded before MandantenFuellen, which fills the boxes from them.
    // seiteZeigen needs the finished page stack.
    m_eintraege->beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    MandantenFuellen();
    seiteZeigen(0);
    resize(820, 560);
    // Comes last because the path edit and the slider must exist and have their defaults; a stored
    // value then replaces the default, for example the slider's 1.
    m_eigenschaften = std::make_unique<TDialogZustandSpeicher>(QStringLiteral("Einstellungen"), QList<QAbstractButton *>{},
                                                               QList<QLineEdit *>{cxTextEditSicherungspfad}, QList<QAbstractSlider *>{TrackBar});
    m_eigenschaften->Wiederherstellen(objectName());
}

// Stores path and slider however the wizard ended, a cancel included. The widgets are still alive
// here, as Qt deletes the children only after this body.
TFO_Datensicherung01::~TFO_Datensicherung01()
{
    m_eigenschaften->Speichern(objectName());
}

// Reads the stored target folder without opening the wizard: a temporary edit with the wizard's
// field name is filled from the form's stored state. Gives an empty string when the restore
// reports anything but 0, so a caller cannot tell that from a stored blank path.
QString TFO_Datensicherung01::ZuletztGewaehlterOrdner()
{
    QLineEdit sicherungspfad;
    sicherungspfad.setObjectName(Pfadfeld);
    TDialogZustandSpeicher speicher(QStringLiteral("Einstellungen"), {}, {&sicherungspfad});
    return speicher.Wiederherstellen(Formularname) == 0 ? sicherungspfad.text().trimmed() : QString();
}

// Lets the user pick the folder. The field changes only if the dialog returns 0 together with a
// path; a cancel keeps the old text. A std::exception from the dialog ends here in a message, and
// the wizard stays usable.
void TFO_Datensicherung01::ActionPfadAuswahlExecute()
{
    TOeffnenDialogEingabeParameter p;
    p.UebergabeFormularCaption = QStringLiteral("Speicherort für Datensicherung");
    p.UebergabeFormularTitel = QStringLiteral("Bitte geben Sie einen Ordner an, in dem Sie die Datensicherungsdatei abspeichern möchten");
    p.AbbrechenButtonSichtbar = true;
    p.NeuanlegenOrdnerButtonSichtbar = true;
    p.KontextMenueAnzeigen = true;
    p.AuswahlAnzeigeTyp = aatNurOrdner;
    p.AuswahlRueckgabeTyp = artNurOrdner;
    p.DateiMultiAuswahl = false;
    p.DateiAuswahlAufrufStelle = daasDatensicherung;
    p.NeuErstellteOrdnerMitInhaltBeimAbbrechenLoeschen = true;
    p.NeuErstellteDateienLöschen = true;
    const QString ordner = cxTextEditSicherungspfad->text().trimmed();
    p.RootVerzeichnisUebergeben = ordner;
    // The current path is forced as root only while it is an existing folder. An empty field or a
    // folder that has since vanished leaves the flag off.
    p.RootVerzeichnisErzwingen = !ordner.isEmpty() && QFileInfo(ordner).isDir();
    TDateiSystemEintraege eintraege;
    QString erster, filter;
    try {
        if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, erster, filter, this) != 0 || erster.isEmpty())
            return;
        // Ends the path with exactly one added slash where none is there: "D:/Sicherung" becomes
        // "D:/Sicherung/", while "D:/" stays as it is.
        cxTextEditSicherungspfad->setText(erster.endsWith(QLatin1Char('/')) ? erster : erster + QLatin1Char('/'));
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Ein Fehler bei der Auswahl des Speicherortes ist aufgetreten."), QString::fromUtf8(e.what()));
    }
}

// Counts from 1, while seiteZeigen and PageControl count from 0: after seiteZeigen(4) this returns
// 5. The switches and comparisons below use the counting from 1.
int TFO_Datensicherung01::aktuelleSeite() const { return PageControl->currentIndex() + 1; }

// Changes page, caption, help text and the run's details together, so page changes should go
// through here and not through PageControl directly. seite must be 0 to 5; it is not checked
// before it indexes Gruppen. Enabling the buttons is left to the callers.
void TFO_Datensicherung01::seiteZeigen(int seite)
{
    PageControl->setCurrentIndex(seite);
    GruppenTitel->setText(QString::fromUtf8(Gruppen[seite].titel));
    GruppenHilfe->setText(QString::fromUtf8(Gruppen[seite].hilfe));
    if (m_details)
        m_details->setVisible(seite == SeiteFortschritt);
}

// Puts the companies into their rows and ticks them, all still locked; the radio button handler
// unlocks them if the user wants a custom backup. Without Global() or its databases no row is
// filled. Runs at the start and again when the whole backup is clicked, and then drops the user's
// ticks and template choices.
void TFO_Datensicherung01::MandantenFuellen()
{
    const TDatenbanken *d = Global() ? Global()->glDatenbanken.get() : nullptr;
    ferolt::ui::PickItemList vorlagen;
    m_eintraege->beDatenSicherungsVorlagen.ComboBoxFuellen(vorlagen);
    for (int i = 0; i < 10; ++i) {
        QCheckBox *b = CheckBoxMandant[size_t(i)];
        QComboBox *c = ComboBoxMandant[size_t(i)];
        b->setEnabled(false);
        c->setEnabled(false);
        // Every slot is looked at: a firm may leave slots unused below its company.
        const TDatenbank *e = d && d->dbAnzahl > 0 ? d->dbHoleDatenbank(i) : nullptr;
        // The row stays locked and keeps its text, so an unused slot goes on carrying the empty
        // mark. The loop continues with the next slot instead of stopping.
        if (!e || e->dbDatenbankName.isEmpty())
            continue;
        b->setText(e->dbDatenbankName);
        b->setChecked(true);
        // Removes the KeineVorlage entry, and on a repeated call the earlier templates, which
        // would otherwise be listed twice.
        c->clear();
        for (const ferolt::ui::PickItem &v : vorlagen.items())
            c->addItem(v.description, v.value);
        c->setCurrentIndex(0);
    }
}

QString TFO_Datensicherung01::vorlageDerZeile(int i) const
{
    // The whole backup saves every company whole, whatever template a user's list puts first.
    return cxRadioButtonGesamtsicherung->isChecked() ? DatenKomplettSicherung : ComboBoxMandant[size_t(i)]->currentText();
}

// Turns the ticked rows into the list of companies the backup works on, with number, path, server
// and template for each. It is called more than once, by the radio button and again at the start
// of the run, so the list is emptied first and no company is entered twice.
void TFO_Datensicherung01::MandantenAuswahlSammeln()
{
    TBackupEintraege &e = *m_eintraege;
    e.AusgewaehlteMandanten.clear();
    const QString ini = Global()->glDatenbanken->INIDatei();
    for (int i = 0; i < 10; ++i) {
        if (!CheckBoxMandant[size_t(i)]->isChecked() || CheckBoxMandant[size_t(i)]->text() == KeinMandantEingerichtet)
            continue;
        TMandantenTemplateAuswahl m;
        m.MandantenName = CheckBoxMandant[size_t(i)]->text();
        // The row index is not taken as the company's number; the number comes from the ini
        // section whose DBName equals the row's text. If "Database 3" carries the name,
        // MandantenNummer becomes 3, whatever row it stands in. The search does not stop at a hit,
        // so with equal names the last section counts. Without a hit, number, path and server keep
        // their initial values.
        for (int k = 0; k < 10; ++k) {
            const QString sektion = QStringLiteral("Database %1").arg(k);
            if (IniWertLesen(ini, sektion, QStringLiteral("DBName")) == m.MandantenName) {
                m.MandantenNummer = k;
                m.DatenbankPfad = IniWertLesen(ini, sektion, QStringLiteral("DatabasePath"));
                m.DatenbankIP = IniWertLesen(ini, sektion, QStringLiteral("ServerIP"));
            }
        }
        m.AusgewaehltesTemplate = vorlageDerZeile(i);
        e.AusgewaehlteMandanten.append(m);
    }
}

// Writes the chosen settings as text for the user to check. Nothing reads this text back:
// sicherungStarten takes the values from the widgets again. Templates are named only for the
// custom backup, as the whole backup uses one for all companies.
void TFO_Datensicherung01::zusammenfassungSchreiben()
{
    QStringList l;
    if (cxRadioButtonBenutzerdefiniert->isChecked()) {
        l << QStringLiteral("Gewählte Sicherungsart: Benutzerdefiniert") << QString();
        for (int i = 0; i < 10; ++i)
            if (CheckBoxMandant[size_t(i)]->isChecked() && CheckBoxMandant[size_t(i)]->text() != KeinMandantEingerichtet)
                l << CheckBoxMandant[size_t(i)]->text() + QStringLiteral(": ") + ComboBoxMandant[size_t(i)]->currentText();
    } else {
        l << QStringLiteral("Gewählte Sicherungsart: Gesamtsicherung") << QString() << QStringLiteral("Zu sichernde Mandanten:");
        for (int i = 0; i < 10; ++i)
            if (CheckBoxMandant[size_t(i)]->isChecked() && CheckBoxMandant[size_t(i)]->text() != KeinMandantEingerichtet)
                l << CheckBoxMandant[size_t(i)]->text();
    }
    l << QString() << QStringLiteral("Sicherungspfad: ") + cxTextEditSicherungspfad->text() << QString();
    const QString kommentar = KommentarMemo->toPlainText();
    // An empty comment gets no heading. Otherwise each line of the comment becomes a line of the
    // summary.
    if (!kommentar.isEmpty())
        l << QStringLiteral("Angehängter Kommentar:") << kommentar.split(QLatin1Char('\n'));
    cxMemoZusammenfassung->setPlainText(l.join(QLatin1Char('\n')));
}

// Handles the one button that leads forward, by the current page. A failed check returns before
// seiteZeigen, so the user stays on the page with the input intact. Page 6 has no case, since the
// button is hidden there.
void TFO_Datensicherung01::ActionWeiterExecute()
{
    switch (aktuelleSeite()) {
    case 1:
        seiteZeigen(1);
        ActionZurueck->setEnabled(true);
        break;
    case 2: {
        bool warnen = false, gewaehlt = false;
        for (int i = 0; i < 10; ++i) {
            if (!CheckBoxMandant[size_t(i)]->isChecked() || CheckBoxMandant[size_t(i)]->text() == KeinMandantEingerichtet)
                continue;
            gewaehlt = true;
            const TTemplate t = m_eintraege->beDatenSicherungsVorlagen.SicherungsVorlageZuNamen(vorlageDerZeile(i));
            // True for a template that parts the database from its files. Documents alone match
            // the first half; database and documents without reports match the second. All three
            // together, or none of them, give no warning. One such company is enough, and the
            // message appears once, after the loop.
            if (((t.DokumenteSichern || t.ReportsSichern) && !t.DatenbankSichern) ||
                (t.DatenbankSichern && !(t.DokumenteSichern && t.ReportsSichern)))
                warnen = true;
        }
        // At least one company must be ticked. The balloon points at the first row and borrows its
        // tool tip as text, so changing that tool tip changes this message too.
        if (!gewaehlt) {
            m_balloon->showAt(CheckBoxMandant[0], CheckBoxMandant[0]->toolTip(), 4000);
            return;
        }
        if (warnen)
            MeldungHinweis(QStringLiteral(
                "Achtung, Dokumente und Druckvorlagen werden so gespeichert, dass es einen Verweis darauf in der Datenbank gibt, sie "
                "selbst aber auf Dateiebene gespeichert werden. Dies bedeutet, dass es bei der Sicherung der Datenbank ohne Dokumente "
                "bzw. Druckvorlagen oder bei der Sicherung der Dokumente bzw. Druckvorlage ohne Datenbank bei einer späteren "
                "Datenwiederherstellung zu Unstimmigkeiten kommen kann."));
        seiteZeigen(2);
        break;
    }
    case 3: {
        const QString text = cxTextEditSicherungspfad->text();
        // Covers an empty field and a folder that does not exist. Blanks around the path are
        // overlooked here and dealt with by the next test.
        if (text.trimmed().isEmpty() || !QFileInfo(text.trimmed()).isDir()) {
            MeldungFehler(QStringLiteral("Das angegebene Zielverzeichnis existiert nicht!"));
            cxTextEditSicherungspfad->setFocus();
            return;
        }
        // The text is tested again without trimming, because this untrimmed text is what becomes
        // BackupSpeicherPfad. A path that is a folder only after its blanks are removed stops
        // here, and the field is coloured instead of a message being shown.
        if (!QFileInfo(text).isDir()) {
            ferolt::ui::setControlColor(cxTextEditSicherungspfad, ferolt::ui::fromWinColor(HellRot));
            m_balloon->showAt(cxTextEditSicherungspfad, cxTextEditSicherungspfad->toolTip(), 4000);
            return;
        }
        // Takes back the colour a failed attempt may have left.
        ferolt::ui::setControlColor(cxTextEditSicherungspfad, Qt::white);
        // On the summary the same button starts the backup. ActionZurueckExecute and
        // sicherungStarten put the old caption back when the page is left.
        ActionWeiter->setText(QStringLiteral("Starten"));
        zusammenfassungSchreiben();
        m_eintraege->BackupSpeicherPfad = text;
        seiteZeigen(3);
        break;
    }
    case 4: {
        // Tested when it runs: a process started for a backup reaches this page without the menu.
        if (!ferolt::products::lookupEditRight(QStringLiteral("xSonstiges_DatensicherungDurchfuehren"))) {
            MeldungFehlendeRechte();
            return;
        }
        // Returns only when the backup is over or cancelled. By then the page may already be the
        // result page, so nothing may follow here that counts on page 5.
        sicherungStarten();
        break;
    }
    case 5:
        ergebnisZeigen();
        break;
    default:
        break;
    }
}

// Steps back on pages 2 to 4. No entered value is reset, so going forward again finds it. Once the
// run has started there is no way back, as sicherungStarten locks and hides the action.
void TFO_Datensicherung01::ActionZurueckExecute()
{
    switch (aktuelleSeite()) {
    case 2:
        seiteZeigen(0);
        ActionZurueck->setEnabled(false);
        break;
    case 3:
        seiteZeigen(1);
        break;
    case 4:
        seiteZeigen(2);
        // Page 3 does not start anything, so the caption "Starten" has to go with the summary.
        ActionWeiter->setText(QStringLiteral("Weiter"));
        break;
    default:
        break;
    }
}

// Runs the whole backup: locks the buttons, hands the settings to m_eintraege, builds the file
// list and writes the archive. Events are processed in between, so the locking must come before
// any work; otherwise a second click on the start button could begin another run inside this one.
// At the end only the way to the result is opened.
void TFO_Datensicherung01::sicherungStarten()
{
    ActionZurueck->setEnabled(false);
    ActionZurueck->setVisible(false);
    ActionWeiter->setEnabled(false);
    ActionWeiter->setText(QStringLiteral("Weiter"));
    seiteZeigen(4);
    // Together with page 5 this makes ActionAbbrechenExecute ask before it stops. It is set before
    // the first step that may process events, and cleared as soon as the writing is over.
    m_laeuft = true;
    TBackupEintraege &e = *m_eintraege;
    MandantenAuswahlSammeln();
    // An empty text needs its own case: split would return a list with one empty line, and the
    // backup would then carry a comment of one blank line instead of none.
    e.Kommentar = KommentarMemo->toPlainText().isEmpty() ? QStringList() : KommentarMemo->toPlainText().split(QLatin1Char('\n'));
    // All ten rows are passed, unticked and empty ones too, the latter with the empty mark as
    // their name. Mandanten thus keeps the slot order, while AusgewaehlteMandanten holds just the
    // ticked companies.
    for (int i = 0; i < 10; ++i) {
        e.Mandanten[size_t(i)].MandantenName = CheckBoxMandant[size_t(i)]->text();
        e.Mandanten[size_t(i)].AusgewaehltesTemplate = vorlageDerZeile(i);
    }
    e.HolePfadeAusDatenbank();
    e.ListeZuSpeichernderDateienErstellen();
    // Count and size are known only after the list has been built, so the labels change from "wird
    // errechnet..." here.
    cxLabelAnzahl->setText(QStringLiteral("Anzahl an Dateien: %1").arg(e.AnzahlDateiEintraege()));
    cxLabelGroesse->setText(QStringLiteral("Größe aller Dateien: ") + TBackupEintraege::DateiGroessenUmrechnung(e.beGroesseAllerDateien));
    cxProgressbarFortschrittbalken->setRange(0, 100);
    RzLabelVorgang->setText(QStringLiteral("Dateien werden in Sicherungsdatei gespeichert"));
    // The user may have cancelled while the list was being built, and then no archive is begun.
    // The slider value and the kind of backup go along as parameters.
    if (!e.BackUpAbgebroch)
        e.DateienInBackupDateienSpeichern(TrackBar->value(), cxRadioButtonBenutzerdefiniert->isChecked());
    m_laeuft = false;
    // After a cancel abgebrochenZeigen has already set up the last page. Going on would enable the
    // forward button again and report a finished backup.
    if (m_abgebrochen)
        return;
    // Written: the figures of what the archive holds, the ones of the protocol.
    cxLabelAnzahl->setText(QStringLiteral("Anzahl an Dateien: %1").arg(e.AnzahlFehlerfreierDateien));
    cxLabelGroesse->setText(QStringLiteral("Größe aller Dateien: ") + TBackupEintraege::DateiGroessenUmrechnung(e.beGroesseAllerDateien));
    // Moves the overall bar smoothly to its end from wherever the run left it. From 60 that takes
    // 41 steps with a pause of 2 ms each, roughly a tenth of a second.
    for (int p = cxProgressBarFortschrittGesamt->value(); p <= 100; ++p) {
        cxProgressBarFortschrittGesamt->setValue(p);
        QApplication::processEvents();
        QThread::msleep(2);
    }
    RzLabelVorgang->setText(QStringLiteral("Backup abgeschlossen"));
    // The user goes on to the result by hand, which leaves time to read the status lines. There is
    // nothing left to cancel.
    ActionWeiter->setEnabled(true);
    ActionAbbrechen->setEnabled(false);
    ActionAbbrechen->setVisible(false);
}

// Fills the last page after a run that was not cancelled; a cancelled one goes through
// abgebrochenZeigen instead. Sums up errors, counts and sizes from m_eintraege and checks the
// written archive. From here only closing is possible.
void TFO_Datensicherung01::ergebnisZeigen()
{
    TBackupEintraege &e = *m_eintraege;
    ActionWeiter->setVisible(false);
    ActionAbbrechen->setVisible(false);
    ActionSchliessen->setEnabled(true);
    seiteZeigen(5);
    const int dateifehler = int(e.FehlerListe.size());
    // Counts as failed not only with recorded errors but also if fewer databases were saved than
    // asked for: 3 wanted and 2 saved is an error even when both error lists are empty. The same
    // value decides on the log button.
    const bool fehler = dateifehler > 0 || e.AnzahlFehlerhafterDatenbanken > 0 || !e.DatenbankFehlerListe.isEmpty() ||
                        e.AnzahlFehlerfreierDatenbanken < e.VerlangteDatenbanken();
    cxButtonFehlerProtokoll->setVisible(fehler);
    cxButtonFehlerProtokoll->setEnabled(fehler);
    // The reason for an abort comes first, then the general error text; success is shown only if
    // neither applies.
    LabelProtokoll->setText(!e.Abbruchgrund.isEmpty() ? QStringLiteral("Es sind Fehler aufgetreten.\n\n") + e.Abbruchgrund
                            : fehler                  ? QStringLiteral("Es sind Fehler aufgetreten.")
                                                      : QStringLiteral("Datensicherung erfolgreich abgeschlossen."));
    if (dateifehler > 0)
        GruppeDateien->setText(QStringLiteral("Dateien sichern") + QString(82, QLatin1Char(' ')) + QString::number(dateifehler) + QStringLiteral(" Fehler"));
    if (e.AnzahlFehlerhafterDatenbanken > 0)
        GruppeDatenbanken->setText(QStringLiteral("Datenbanken sichern") + QString(71, QLatin1Char(' ')) +
                                   QString::number(e.AnzahlFehlerhafterDatenbanken) + QStringLiteral(" Fehler"));
    // The check returns 0 for an intact archive. If it fails, the size counts as 0, and the page
    // then shows a size and a ratio of zero instead of figures from a damaged file.
    const bool gesund = e.BackupDateiPruefen() == 0;
    const qint64 archiv = gesund ? QFileInfo(e.BackupDatei).size() : 0;
    // The archive holds the files and the databases' backups: the ratio is against both.
    const qint64 inhalt = e.beGroesseAllerDateien + e.GroesseDerDatenbanken();
    // The archive's share of the original size, so a smaller figure means stronger compression:
    // 250 MB from 1000 MB gives 25 %. With no content at all the division is left out and a plain
    // 0 is shown.
    const QString verhaeltnis =
        inhalt == 0 ? QStringLiteral("0") : ferolt::format::formatFloat(QStringLiteral("0.00"), double(archiv) / double(inhalt) * 100) + QStringLiteral(" %");
    // Each arg call fills the lowest numbers still open: the first takes %1, the one with three
    // strings %2 to %4, the last %5. The order of the calls must therefore follow the numbers in
    // the text.
    WerteDateien->setText(QStringLiteral("Anzahl der gesicherten Dateien: %1\nGröße aller gesicherten Dateien: %2\nGröße der Sicherungsdatei: "
                                         "%3\nKomprimierungsverhältnis: %4\nAnzahl fehlerhafter Dateien: %5")
                              .arg(e.AnzahlFehlerfreierDateien)
                              .arg(TBackupEintraege::DateiGroessenUmrechnung(e.beGroesseAllerDateien),
                                   TBackupEintraege::DateiGroessenUmrechnung(archiv), verhaeltnis)
                              .arg(dateifehler));
    WerteDatenbanken->setText(QStringLiteral("Anzahl gesicherter Datenbanken: %1\nGröße der gesicherten Datenbanken: %2\nAnzahl fehlerhafter "
                                             "Datenbanken: %3")
                                  .arg(e.AnzahlFehlerfreierDatenbanken)
                                  .arg(TBackupEintraege::DateiGroessenUmrechnung(e.GroesseDerDatenbanken()))
                                  .arg(e.AnzahlFehlerhafterDatenbanken));
    // With an Abbruchgrund the page already tells why the archive is unusable, so the extra
    // warning is only for a run that seemed to finish normally.
    if (!gesund && e.Abbruchgrund.isEmpty())
        MeldungWarnung(QStringLiteral("Achtung, die Datensicherung wurde abgeschlossen, jedoch scheint die Sicherungsdatei korrupt zu sein. "
                                      "Eine Wiederherstellung dieser Sicherung wird vermutlich nicht möglich sein.\n\r\n\rBitte führen Sie die "
                                      "Datensicherung erneut durch oder kontaktieren Sie den Support."));
}

// Shows the last page for a cancelled run. It is called from an event handled inside the run, so
// sicherungStarten is still active beneath it and has yet to return. m_abgebrochen makes it leave
// its own ending out, and it makes the close button return 3.
void TFO_Datensicherung01::abgebrochenZeigen()
{
    m_abgebrochen = true;
    seiteZeigen(5);
    LabelProtokoll->setText(QStringLiteral("Datensicherung durch den Benutzer abgebrochen."));
    cxButtonFehlerProtokoll->setVisible(false);
    cxButtonFehlerProtokoll->setEnabled(false);
    cxLabelBackupAbbruch->show();
    ActionAbbrechen->setVisible(false);
    ActionWeiter->setVisible(false);
    ActionSchliessen->setEnabled(true);
}

// What a cancel does depends on the state: during the run it asks first, on the last page it does
// nothing, and elsewhere it ends the wizard with 3. During the run the dialog is not ended here;
// it only changes to the last page, and the user closes it there.
void TFO_Datensicherung01::ActionAbbrechenExecute()
{
    if (aktuelleSeite() == 5 && m_laeuft) {
        if (FrageJaNein(QStringLiteral("Möchten Sie die Datensicherung wirklich Abbrechen ?"), QStringLiteral("Datensicherung abbrechen")) !=
            ferolt::ui::ButtonYes)
            return;
        // The signal to the run, which goes on below this handler in the same thread. It is set
        // before the page changes, so the run finds it as soon as control returns.
        m_eintraege->BackUpAbgebroch = true;
        abgebrochenZeigen();
        return;
    }
    if (aktuelleSeite() == 6)
        return;
    done(3);
}

// The window's close button is turned into one of the two actions, so closing keeps to the same
// rules: a question during the run, the right result code at the end. The event itself is refused
// each time, and the action decides. A disabled action ignores trigger(), so after a finished run
// the window stays open until the result page has been shown.
void TFO_Datensicherung01::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (aktuelleSeite() == 6)
        ActionSchliessen->trigger();
    else
        ActionAbbrechen->trigger();
}

// The next key puts an open balloon away and is still handled as usual. Keys that the focused
// field uses up itself do not arrive here.
void TFO_Datensicherung01::keyPressEvent(QKeyEvent *e)
{
    if (m_balloon->isShowing())
        m_balloon->hideBalloon();
    QDialog::keyPressEvent(e);
}

// Builds the text for the log window from the two error lists, files first and databases after
// them. Each error gives three lines: its number with the total, such as "1/3", the file, and the
// message. Both headings appear even when their list is empty.
QString TFO_Datensicherung01::FehlerProtokollText() const
{
    const TBackupEintraege &e = *m_eintraege;
    QStringList l{QStringLiteral("Fehlerhafte Dateien: "), QStringLiteral("--------------------- "), QString()};
    for (int i = 0; i < e.FehlerListe.size(); ++i)
        l << QStringLiteral("Dateienfehler Nr. %1/%2").arg(i + 1).arg(e.FehlerListe.size()) << e.FehlerListe[i].FehlerhafteDatei
          << e.FehlerListe[i].Fehler;
    l << QString() << QString() << QStringLiteral("Datenbankenfehler: ") << QStringLiteral("--------------------- ") << QString();
    for (int i = 0; i < e.DatenbankFehlerListe.size(); ++i)
        l << QStringLiteral("Datenbankfehler Nr. %1/%2").arg(i + 1).arg(e.DatenbankFehlerListe.size())
          << e.DatenbankFehlerListe[i].FehlerhafteDatei << e.DatenbankFehlerListe[i].Fehler;
    return l.join(QLatin1Char('\n'));
}

// Opens the wizard modally over the active window and returns its result, 1 after closing and 3
// after a cancel. The data module is required by the signature alone and is not used.
int DatensicherungsAssistentAnzeigen(TFO_DatensicherungDM &)
{
    TFO_Datensicherung01 f(QApplication::activeWindow());
    return f.exec();
}

// Enters both wizards in the shared datensicherungsFenster() object, through which other code can
// open them without including their classes. It has to run before the first such call; running it
// again merely sets the same functions once more.
void DatensicherungsAssistentenRegistrieren()
{
    datensicherungsFenster().Sicherung = [](TFO_DatensicherungDM &m) { return DatensicherungsAssistentAnzeigen(m); };
    datensicherungsFenster().Wiederherstellung = [](TFO_DatensicherungDM &m) { return DatenwiederherstellungsAssistentAnzeigen(m); };
}
