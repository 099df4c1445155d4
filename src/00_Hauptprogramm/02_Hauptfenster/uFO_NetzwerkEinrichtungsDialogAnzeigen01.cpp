/*
 * Leads the user through setting up a network workstation on four pages: welcome, database server,
 * data directory and summary. Going forward, SeitePruefen checks the current page before
 * seiteSetzen changes it; the checks leave their results in AktuellerServer and AktuellePfade, and
 * saving writes these two together with the typed passwords. Two flags remember that the address
 * and the folder were already checked, and a change of the text clears the flag belonging to it.
 * The password checks of page 2 log on to the server found on page 1, so the pages build on each
 * other in this order.
 */
#include "uFO_NetzwerkEinrichtungsDialogAnzeigen01.h"

#include "platform/ui/EllipsisAction.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "ServerProbe.h"
#include "uFO_NetzwerkLaufwerkAuswahl01.h"
#include "uFO_NetzwerkServerAuswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/ProgramDatabaseAccount.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/SummaryText.h"
#include "platform/ui/TextLabel.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QStackedWidget>
#include <QThread>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// FormShow registers the input fields under these names and SeitePruefen reports errors under
// them. An error finds its field only while both sides use the same constant.
const QString kFeldServer = QStringLiteral("SERVER_NAME");
const QString kFeldDaten = QStringLiteral("DATA_DIRECTORY");
// Shown when a computer picked from a selection list fails the probe. An address typed by hand is
// reported through the field map instead.
const QString kKeinGueltigerServer = QStringLiteral("Dieser Netzwerkteilnehmer ist kein gültiger Ferolt Datenbankserver.\r\n"
                                                    "Bitte wählen Sie einen anderen Teilnehmer aus.");

// Builds a wrapped label owned by its parent. With fett the font becomes bold and 1.3 times as
// large, so a 10 point font gives a 13 point heading.
QLabel *textLabel(const QString &text, QWidget *parent, bool fett = false)
{
    auto *l = new QLabel(ferolt::ui::shownLineBreaks(text), parent);
    l->setWordWrap(true);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.3);
        l->setFont(f);
    }
    return l;
}

// Blocks the calling thread. The test for ms > 0 lets 0 switch the pauses off and keeps negative
// values from the cast: -1 as unsigned would be a wait of about 49 days.
void pause(int ms)
{
    if (ms > 0)
        QThread::msleep(unsigned(ms));
}

} // namespace

// The map starts empty; FormShow adds the two input fields when the dialog is first shown.
TFO_NetzwerkEinrichtungsDialogAnzeigenDM::TFO_NetzwerkEinrichtungsDialogAnzeigenDM()
    : SteuerElementZuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
}

TFO_NetzwerkEinrichtungsDialogAnzeigenDM::~TFO_NetzwerkEinrichtungsDialogAnzeigenDM() = default;

// Adds the pages in the order of their numbers, because the stack gives them the indexes 0 to 3
// that the page methods compare with. A page inserted in between shifts those numbers and needs
// changes in seiteSetzen, SeitePruefen, SchaltflaechenAktualisieren and SchrittHervorheben. The
// form works on the caller's dm object, which therefore has to live as long as the dialog.
TFO_NetzwerkEinrichtungsDialogAnzeigen01::TFO_NetzwerkEinrichtungsDialogAnzeigen01(
    TFO_NetzwerkEinrichtungsDialogAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_NetzwerkEinrichtungsDialogAnzeigen01"));
    setWindowTitle(QStringLiteral("Einrichtung eines Netzwerkarbeitsplatzes"));

    // Steps on the left.
    PanelSchritte = new QWidget(this);
    auto *schritte = new QVBoxLayout(PanelSchritte);
    schritte->addWidget(textLabel(QStringLiteral("Schritte"), PanelSchritte, true));
    const char *schrittNamen[] = {"Datenbankserver", "Datenverzeichnis", "Zusammenfassung"};
    // Label i stands for page i + 1, since the welcome page has no step of its own.
    // SchrittHervorheben relies on this offset.
    for (int i = 0; i < 3; ++i) {
        LabelSchritt[i] = new QLabel(QLatin1String(schrittNamen[i]), PanelSchritte);
        schritte->addWidget(LabelSchritt[i]);
    }
    schritte->addStretch();
    schritte->addWidget(new QLabel(QStringLiteral("Netzwerkinformationen:"), PanelSchritte));
    auto *info = new QFormLayout;
    LabelComputerName = new QLabel(QStringLiteral("(unbekannt)"), PanelSchritte);
    LabelIPAdresse = new QLabel(QStringLiteral("(unbekannt)"), PanelSchritte);
    info->addRow(QStringLiteral("Computername:"), LabelComputerName);
    info->addRow(QStringLiteral("IP-Adresse:"), LabelIPAdresse);
    schritte->addLayout(info);

    Seiten = new QStackedWidget(this);

    // Page 0
    auto *willkommen = new QWidget(Seiten);
    auto *w = new QVBoxLayout(willkommen);
    w->addWidget(textLabel(QStringLiteral("Einrichtung eines Netzwerkarbeitsplatzes."), willkommen, true));
    w->addWidget(textLabel(QStringLiteral(
        "Dieser Assistent hilft Ihnen bei der Einrichtung eines Netzwerkarbeitsplatzes. Damit die Ferolt Warenwirtschaft "
        "auf dem Netzwerkarbeitsplatz gestartet werden kann, muss eine Verbindung zum Netzwerkserver aufgebaut werden."),
        willkommen));
    w->addWidget(textLabel(QStringLiteral(
        "Zusätzlich zu einer Datenbankverbindung muss auf dem Server eine Netzwerkfreigabe eingerichtet werden, damit "
        "alle Netzwerkarbeitsplätze und der Server auf ein Datenverzeichnis zugreifen können. \r\rDie Netzwerkfreigabe "
        "muss auf jedem Arbeitsplatz als Netzlaufwerk verbunden werden."), willkommen));
    w->addStretch();
    Seiten->addWidget(willkommen);

    // Page 1
    auto *serverSeite = new QWidget(Seiten);
    auto *s = new QVBoxLayout(serverSeite);
    s->addWidget(textLabel(QStringLiteral("Auswahl des Datenbankservers"), serverSeite, true));
    s->addWidget(textLabel(QStringLiteral("Hier können Sie auswählen, ob der Assistent den Server selbständig suchen soll, "
                                          "oder ob Sie die Adresse des Servers selber angeben möchten."), serverSeite));
    cxRadioButtonServerAutomatischSuchen =
        new QRadioButton(QStringLiteral("Der Assistent soll den Server automatisch suchen"), serverSeite);
    // Only sets the starting choice. The enabled states that go with it come from
    // ServerOptionWaehlen at the end of the constructor.
    cxRadioButtonServerAutomatischSuchen->setChecked(true);
    s->addWidget(cxRadioButtonServerAutomatischSuchen);
    PanelSuche = new QWidget(serverSeite);
    auto *suche = new QHBoxLayout(PanelSuche);
    ProgressBarSuche = new QProgressBar(PanelSuche);
    ProgressBarSuche->setValue(0);
    LabelSuchFortschritt = new QLabel(PanelSuche);
    LabelSuchFortschritt->hide();
    ActionNetzwerkRechnerSuchen = new QAction(QStringLiteral("Suchen"), this);
    ButtonSuchen = new QToolButton(PanelSuche);
    // The button takes its text and enabled state from the action, so other methods switch the
    // action and not the button.
    ButtonSuchen->setDefaultAction(ActionNetzwerkRechnerSuchen);
    auto *sucheLinks = new QVBoxLayout;
    sucheLinks->addWidget(ProgressBarSuche);
    sucheLinks->addWidget(LabelSuchFortschritt);
    suche->addLayout(sucheLinks, 1);
    suche->addWidget(ButtonSuchen);
    s->addWidget(PanelSuche);
    cxRadioButtonBenutzerdefiniert = new QRadioButton(QStringLiteral("Ich kenne die Adresse des Servers"), serverSeite);
    s->addWidget(cxRadioButtonBenutzerdefiniert);
    // Label, field and selection button share one panel, so that a running search can hide them
    // together and ServerOptionWaehlen can disable them together.
    PanelAdresse = new QWidget(serverSeite);
    auto *adresse = new QHBoxLayout(PanelAdresse);
    LabelAdresse = new QLabel(QStringLiteral("IP-Adresse oder Computername:"), PanelAdresse);
    cxTextEditServerAdresse = new QLineEdit(PanelAdresse);
    cxTextEditServerAdresse->setToolTip(ferolt::ui::shownLineBreaks(QStringLiteral(
        "Geben Sie hier die IP-Adresse oder den Computernamen des Datenbankservers an. \r\rAuf dem Computer muss die "
        "Netzwerkversion der Ferolt Warenwirtschaft installiert \rsein und die Ports '6514' und '6515' müssen "
        "erreichbar sein.")));
    ActionComputerAuswahlDialogAnzeigen = ferolt::ui::ellipsisAction(this);
    ButtonComputerAuswahl = new QToolButton(PanelAdresse);
    ButtonComputerAuswahl->setDefaultAction(ActionComputerAuswahlDialogAnzeigen);
    adresse->addWidget(LabelAdresse);
    adresse->addWidget(cxTextEditServerAdresse, 1);
    adresse->addWidget(ButtonComputerAuswahl);
    s->addWidget(PanelAdresse);
    s->addStretch();
    Seiten->addWidget(serverSeite);

    // Page 2
    auto *datenSeite = new QWidget(Seiten);
    auto *d = new QVBoxLayout(datenSeite);
    d->addWidget(textLabel(QStringLiteral("Auswahl des Datenverzeichnisses"), datenSeite, true));
    d->addWidget(textLabel(QStringLiteral(
        "Wählen Sie hier bitte das Netzlaufwerk aus, welches mit dem Datenbankserver verbunden ist. Auf diesem Laufwerk "
        "werden alle externen Daten (Druckvorlagen, Dokumente etc.) gespeichert."), datenSeite));
    auto *ordner = new QHBoxLayout;
    ordner->addWidget(new QLabel(QStringLiteral("Datenverzeichnis:"), datenSeite));
    cxTextEditDatenlaufwerk = new QLineEdit(datenSeite);
    cxTextEditDatenlaufwerk->setToolTip(QStringLiteral("Geben Sie hier ein gültiges Verzeichnis als Datenverzeichnis an."));
    ActionDatenlaufwerkSuchdialogAnzeigen = ferolt::ui::ellipsisAction(this);
    ButtonDatenlaufwerk = new QToolButton(datenSeite);
    ButtonDatenlaufwerk->setDefaultAction(ActionDatenlaufwerkSuchdialogAnzeigen);
    ordner->addWidget(cxTextEditDatenlaufwerk, 1);
    ordner->addWidget(ButtonDatenlaufwerk);
    d->addLayout(ordner);
    // Takes the report of DatenverzeichnisPruefen, one line for each thing checked.
    RzLabelDatenLaufwerksPruefung = new QLabel(datenSeite);
    d->addWidget(RzLabelDatenLaufwerksPruefung);
    auto *kennwort = new QHBoxLayout;
    kennwort->addWidget(new QLabel(QStringLiteral("Kennwort des Datenbankbenutzers:"), datenSeite));
    EditDatenbankKennwort = new QLineEdit(datenSeite);
    EditDatenbankKennwort->setEchoMode(QLineEdit::Password);
    // The stored password is not loaded into the field. Left empty, the field keeps that password,
    // and ProgrammKennwortPruefen tests the stored one.
    EditDatenbankKennwort->setPlaceholderText(QStringLiteral("(unverändert)"));
    EditDatenbankKennwort->setToolTip(QStringLiteral(
        "Das Kennwort, das der Administrator dem Datenbankbenutzer des Programms auf dem Datenbankserver gegeben hat. "
        "Leer lassen, um das gespeicherte Kennwort zu behalten."));
    kennwort->addWidget(EditDatenbankKennwort, 1);
    d->addLayout(kennwort);
    LabelStandardKennwort = textLabel(
        QStringLiteral("Achtung: Der Datenbankbenutzer des Programms verwendet noch das mitgelieferte Standardkennwort, das "
                       "in jeder Installation gleich ist. Jeder im Netzwerk, der es kennt, kann damit auf die Datenbank "
                       "zugreifen. Bitte ändern Sie es auf dem Datenbankserver und tragen Sie das neue Kennwort hier ein."),
        datenSeite);
    LabelStandardKennwort->setStyleSheet(QStringLiteral("color: #b00000;"));
    // Decided once, from the password stored when the dialog is built. Typing a new one does not
    // take the warning away.
    LabelStandardKennwort->setVisible(StandardKennwortAktiv());
    d->addWidget(LabelStandardKennwort);
    auto *sysdba = new QHBoxLayout;
    sysdba->addWidget(new QLabel(QStringLiteral("Kennwort des Server-Administrators (SYSDBA):"), datenSeite));
    EditSysdbaKennwort = new QLineEdit(datenSeite);
    EditSysdbaKennwort->setObjectName(QStringLiteral("EditSysdbaKennwort"));
    EditSysdbaKennwort->setEchoMode(QLineEdit::Password);
    // Optional: with an empty field SysdbaKennwortPruefen asks the server nothing and saving
    // leaves the stored password alone.
    EditSysdbaKennwort->setPlaceholderText(QStringLiteral("(unverändert)"));
    EditSysdbaKennwort->setToolTip(QStringLiteral(
        "Das Kennwort, das der Administrator des Datenbankservers für SYSDBA vergeben hat. Datensicherung und "
        "Wiederherstellung melden sich damit an; für die tägliche Arbeit wird es nicht gebraucht. Leer lassen, um "
        "das gespeicherte Kennwort zu behalten."));
    sysdba->addWidget(EditSysdbaKennwort, 1);
    d->addLayout(sysdba);
    d->addStretch();
    Seiten->addWidget(datenSeite);

    // Page 3
    auto *zusammenfassung = new QWidget(Seiten);
    auto *z = new QVBoxLayout(zusammenfassung);
    z->addWidget(textLabel(QStringLiteral("Zusammenfassung"), zusammenfassung, true));
    z->addWidget(textLabel(QStringLiteral("Die folgenden Netzwerkeinstellungen werden nun gespeichert."), zusammenfassung));
    MemoZusammenfassung = new QTextEdit(zusammenfassung);
    MemoZusammenfassung->setAcceptRichText(false);
    MemoZusammenfassung->setReadOnly(true);
    z->addWidget(MemoZusammenfassung, 1);
    Seiten->addWidget(zusammenfassung);

    ActionSpeichern = new QAction(QStringLiteral("Speichern"), this);
    ActionWeiter = new QAction(QStringLiteral("Weiter"), this);
    ActionZurueck = new QAction(QStringLiteral("Zurück"), this);
    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(QKeySequence(Qt::Key_F11));
    // No menu holds this action, so it has to be added to the dialog itself for the F11 shortcut
    // to work.
    addAction(ActionAbbrechen);
    ButtonSpeichern = new TAdvGlassButtonFerolt(ActionSpeichern->text(), this);
    ButtonWeiter = new TAdvGlassButtonFerolt(ActionWeiter->text(), this);
    ButtonZurueck = new TAdvGlassButtonFerolt(ActionZurueck->text(), this);
    ButtonAbbrechen = new TAdvGlassButtonFerolt(ActionAbbrechen->text(), this);
    // These buttons are wired to their actions by hand: a click triggers the action, and a change
    // of the action carries its enabled and visible state over to the button. Switch the action,
    // therefore; a state set on the button directly is overwritten when the action next changes.
    const std::pair<TAdvGlassButtonFerolt *, QAction *> paare[] = {
        {ButtonSpeichern, ActionSpeichern}, {ButtonWeiter, ActionWeiter}, {ButtonZurueck, ActionZurueck},
        {ButtonAbbrechen, ActionAbbrechen}};
    for (const auto &[knopf, aktion] : paare) {
        connect(knopf, &QAbstractButton::clicked, aktion, &QAction::trigger);
        // The init captures copy both pointers, because C++17 does not allow a structured binding
        // to be captured by its plain name.
        connect(aktion, &QAction::changed, knopf, [knopf = knopf, aktion = aktion] {
            knopf->setEnabled(aktion->isEnabled());
            knopf->setVisible(aktion->isVisible());
        });
    }
    connect(ActionSpeichern, &QAction::triggered, this, &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionSpeichernExecute);
    connect(ActionWeiter, &QAction::triggered, this, &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionWeiterExecute);
    connect(ActionZurueck, &QAction::triggered, this, &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionZurueckExecute);
    connect(ActionAbbrechen, &QAction::triggered, this, &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionAbbrechenExecute);
    connect(ActionNetzwerkRechnerSuchen, &QAction::triggered, this,
            &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionNetzwerkRechnerSuchenExecute);
    connect(ActionComputerAuswahlDialogAnzeigen, &QAction::triggered, this,
            &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionComputerAuswahlDialogAnzeigenExecute);
    connect(ActionDatenlaufwerkSuchdialogAnzeigen, &QAction::triggered, this,
            &TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionDatenlaufwerkSuchdialogAnzeigenExecute);
    // clicked comes from the user's click and not from setChecked. ServerOptionWaehlen can
    // therefore set both radio buttons without being called again by them.
    connect(cxRadioButtonServerAutomatischSuchen, &QRadioButton::clicked, this, [this] { ServerOptionWaehlen(true); });
    connect(cxRadioButtonBenutzerdefiniert, &QRadioButton::clicked, this, [this] {
        ServerOptionWaehlen(false);
        // The address is typed next.
        cxTextEditServerAdresse->setFocus();
    });
    // Every change of the text voids the last probe, also one made with setText. Code that enters
    // an already probed server has to set the flag after setText, otherwise the flag is lost
    // again.
    connect(cxTextEditServerAdresse, &QLineEdit::textChanged, this,
            [this] { ServerWurdeAufFirebirdInstallationGeprueft = false; });
    // The same rule for the folder: the flag may only be set once the text is in the field.
    connect(cxTextEditDatenlaufwerk, &QLineEdit::textChanged, this, [this] { DatenverzeichnisWurdeGeprueft = false; });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonZurueck);
    knoepfe->addWidget(ButtonWeiter);
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);
    auto *oben = new QHBoxLayout;
    oben->addWidget(PanelSchritte);
    oben->addWidget(Seiten, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(knoepfe);
    resize(680, 460);

    BalloonHint1 = new ferolt::ui::BalloonHint(this);
    // Comes last because it touches widgets and actions of the whole server page, which must all
    // exist by now.
    ServerOptionWaehlen(true);
}

TFO_NetzwerkEinrichtungsDialogAnzeigen01::~TFO_NetzwerkEinrichtungsDialogAnzeigen01() = default;

// A window can receive several show events, for instance when it is hidden and shown again.
// m_gezeigt limits FormShow to the first, since it returns to page 0, drops both check flags and
// registers the fields.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (!m_gezeigt) {
        m_gezeigt = true;
        FormShow();
    }
}

void TFO_NetzwerkEinrichtungsDialogAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    // Hidden before the base class handles the key. The other way round, a balloon shown as a
    // result of that key would vanish at once.
    BalloonHint1->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

int TFO_NetzwerkEinrichtungsDialogAnzeigen01::Seite() const
{
    return Seiten->currentIndex();
}

// Brings the dialog into its starting state: page 0, no step list, nothing checked.
// SchaltflaechenAktualisieren has to follow seiteSetzen because it reads the current page.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::FormShow()
{
    if (TGlobal *g = Global())
        g->LayoutSetzen(this, false);
    EigeneNetzwerkDatenAnzeigen();
    PanelSchritte->hide();
    ServerWurdeAufFirebirdInstallationGeprueft = false;
    DatenverzeichnisWurdeGeprueft = false;
    seiteSetzen(0);
    // Links each error name to its widget. SeitePruefen later adds only the name to the map.
    m_dm.SteuerElementZuordnung->Add(cxTextEditServerAdresse, kFeldServer);
    m_dm.SteuerElementZuordnung->Add(cxTextEditDatenlaufwerk, kFeldDaten);
    SchaltflaechenAktualisieren();
}

// Puts each local address on a line of its own. trimmed() removes the last line break, and a list
// that is empty or holds only blanks ends up as "(unbekannt)".
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::EigeneNetzwerkDatenAnzeigen()
{
    QStringList adressen;
    LokaleIPAdressenErmitteln(adressen);
    QString text;
    for (const QString &a : adressen)
        text += a + QStringLiteral("\r\n");
    LabelIPAdresse->setText(text.trimmed().isEmpty() ? QStringLiteral("(unbekannt)") : text.trimmed());
    const QString name = ComputerNameErmitteln();
    LabelComputerName->setText(name.isEmpty() ? QStringLiteral("(unbekannt)") : name);
}

// Changes the page without any check and without touching the buttons. The caller has to check the
// old page first, where that is wanted, and call SchaltflaechenAktualisieren afterwards. On page 1
// the address field gets the focus only with manual entry, as it is disabled during automatic
// search.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::seiteSetzen(int seite)
{
    Seiten->setCurrentIndex(seite);
    // Built anew at each arrival, so that a server, folder or password changed after going back
    // shows up in the text.
    if (seite == 3)
        ZusammenfassungErstellen();
    // What is typed after "Weiter" or "Zurück" goes into the page's field, not to the button.
    if (seite == 1 && cxRadioButtonBenutzerdefiniert->isChecked())
        cxTextEditServerAdresse->setFocus();
    else if (seite == 2)
        cxTextEditDatenlaufwerk->setFocus();
}

// Derives the navigation from the current page alone. Pages 0 to 2 offer Weiter, page 3 offers
// Speichern in its place, and page 0 has no way back. The hidden one of the two is also disabled,
// so it cannot be triggered either.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::SchaltflaechenAktualisieren()
{
    const int seite = Seite();
    ActionWeiter->setVisible(seite != 3);
    ActionWeiter->setEnabled(seite != 3);
    ActionZurueck->setEnabled(seite != 0);
    ActionSpeichern->setVisible(seite == 3);
    ActionSpeichern->setEnabled(seite == 3);
    // Return in a field goes on to the next step, on the last one it saves.
    ButtonWeiter->setDefaultButton(seite != 3);
    ButtonSpeichern->setDefaultButton(seite == 3);
}

// On page 2, i = 1 matches and "Datenverzeichnis" becomes bold and enabled, while the other two
// steps turn normal and grey. Page 0 would match no step; the callers hide or do not show the list
// there.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::SchrittHervorheben(int seite)
{
    for (int i = 0; i < 3; ++i) {
        QFont f = LabelSchritt[i]->font();
        f.setBold(i + 1 == seite);
        LabelSchritt[i]->setFont(f);
        LabelSchritt[i]->setEnabled(i + 1 == seite);
    }
}

// Keeps the two ways of naming a server exclusive: either the search or the address controls are
// enabled. Besides the user's click, a successful search and a failed address check call it with
// false, so that the address is open for editing afterwards.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ServerOptionWaehlen(bool automatischSuchen)
{
    cxRadioButtonServerAutomatischSuchen->setChecked(automatischSuchen);
    cxRadioButtonBenutzerdefiniert->setChecked(!automatischSuchen);
    cxTextEditServerAdresse->setEnabled(!automatischSuchen);
    LabelAdresse->setEnabled(!automatischSuchen);
    PanelAdresse->setEnabled(!automatischSuchen);
    ActionComputerAuswahlDialogAnzeigen->setEnabled(!automatischSuchen);
    ActionNetzwerkRechnerSuchen->setEnabled(automatischSuchen);
    ProgressBarSuche->setEnabled(automatischSuchen);
    PanelSuche->setEnabled(automatischSuchen);
    // The text belongs to the search that was just left; the next search shows the label again.
    if (!automatischSuchen)
        LabelSuchFortschritt->hide();
}

// Resets the field of the page that is current now, so it has to run before seiteSetzen moves on.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::EingabeFarbenZuruecksetzen()
{
    if (Seite() == 1)
        SteuerElementFarbeSetzen(cxTextEditServerAdresse, NormalFarbe);
    else if (Seite() == 2)
        SteuerElementFarbeSetzen(cxTextEditDatenlaufwerk, NormalFarbe);
}

void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionWeiterExecute()
{
    BalloonHint1->hideBalloon();
    // SeitePruefen has already shown the error; page, buttons and field colours stay as they are.
    if (!SeitePruefen())
        return;
    EingabeFarbenZuruecksetzen();
    // Page 0 leads to 1 and page 2 to 3; the upper limit keeps a call on the last page there.
    const int seite = qMin(Seite() + 1, 3);
    seiteSetzen(seite);
    if (seite >= 1) {
        PanelSchritte->show();
        SchrittHervorheben(seite);
    }
    SchaltflaechenAktualisieren();
}

// Goes back without a check, so a wrong entry does not hold the user on the page. The check flags
// stay set, and an unchanged address or folder passes the next Weiter without being tested again.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionZurueckExecute()
{
    BalloonHint1->hideBalloon();
    if (Seite() > 0)
        seiteSetzen(Seite() - 1);
    // Reads the page after the change: coming from page 1 it is now 0, and the step list
    // disappears.
    if (Seite() == 0)
        PanelSchritte->hide();
    else
        SchrittHervorheben(Seite());
    SchaltflaechenAktualisieren();
}

// Checks the page about to be left and shows any error itself, so the caller needs only the
// result. Pages 0 and 3 have no input to check and pass.
bool TFO_NetzwerkEinrichtungsDialogAnzeigen01::SeitePruefen()
{
    TSteuerElementFeldNamenZuOrdnung &map = *m_dm.SteuerElementZuordnung;
    // Entries of the previous attempt would otherwise be reported again together with the new one.
    map.FehlerEintraegeLoeschen();
    QString feld;
    if (Seite() == 1) {
        const QString adresse = cxTextEditServerAdresse->text().trimmed();
        if (adresse.isEmpty()) {
            feld = kFeldServer;
        } else if (!ServerWurdeAufFirebirdInstallationGeprueft) {
            // Reached only if the present text has not been probed successfully yet. An address
            // proven by the search or by a selection does not cost a second connection.
            HourglassCursor sanduhr;
            TNetzwerkServer server;
            if (NetzwerkEinrichtung::ServerErreichbar(adresse, server)) {
                // Server and flag are set together: a true flag means that AktuellerServer belongs
                // to the address in the field. A failed probe leaves the server as it was.
                AktuellerServer = server;
                ServerWurdeAufFirebirdInstallationGeprueft = true;
            } else {
                feld = kFeldServer;
            }
        }
        // The error has to be corrected in the address field, which is disabled in automatic mode.
        // Pressing Weiter with no address found yet thus leads to manual entry.
        if (!feld.isEmpty())
            ServerOptionWaehlen(false);
    } else if (Seite() == 2) {
        const QString ordner = cxTextEditDatenlaufwerk->text().trimmed();
        if (ordner.isEmpty())
            feld = kFeldDaten;
        else if (!DatenverzeichnisWurdeGeprueft) {
            // The label on the page lists the single findings, while the field map only learns
            // that the folder was refused.
            if (DatenverzeichnisPruefen(ordner, true))
                DatenverzeichnisWurdeGeprueft = true;
            else
                feld = kFeldDaten;
        }
    }
    // On page 2 the passwords follow once the folder is accepted. No flag remembers them, so the
    // server is asked again at each Weiter. The && stops after the first refusal, which leaves one
    // balloon for one problem.
    if (feld.isEmpty())
        return Seite() != 2 || (ProgrammKennwortPruefen() && SysdbaKennwortPruefen());
    map.AddFehler(feld);
    showValidationErrors(map, *BalloonHint1, feld);
    return false;
}

// Tries to log the program's database user on to AktuellerServer, with the typed password or, if
// none was typed, with the stored one. A refusal is shown in a balloon of its own at the password
// field and does not pass through the field map.
bool TFO_NetzwerkEinrichtungsDialogAnzeigen01::ProgrammKennwortPruefen()
{
    const TGlobal *g = Global();
    // Without the global paths there is no ini file to read the account from, and the page goes on
    // without this check.
    if (!g || !g->glPfade)
        return true;
    ProgramDatabaseAccount konto = programDatabaseAccount(g->glPfade->iniDateiName());
    // Replaces the password in this local account only. The ini file is not written before
    // ActionSpeichernExecute.
    if (!EditDatenbankKennwort->text().isEmpty())
        konto.password = EditDatenbankKennwort->text();
    HourglassCursor sanduhr;
    bool angenommen = false;
    // A port above 0 found by the probe wins; with 0 the port from ServerPort() is used.
    // angenommen is asked for separately because the test for the delivered password needs a logon
    // that really took place, which an empty reason alone does not tell.
    QString grund = ProgrammBenutzerAnmeldungAbgelehnt(
        AktuellerServer.IPAdresse, AktuellerServer.Port > 0 ? AktuellerServer.Port : NetzwerkEinrichtung::ServerPort(),
        konto.user, konto.password, ServerProbeTimeoutMs, &angenommen);
    // Ended by hand, so that the hourglass is gone when the balloon appears; the destructor would
    // run only on return.
    sanduhr.ende();
    // A server that still lets the program's user in with the password every installation is
    // delivered with is open to anyone on the network: the workstation is not set up against it.
    if (angenommen && konto.password == ProgramDatabaseAccount::defaultPassword())
        grund = QStringLiteral("Der Firebird-Server \"%1\" nimmt für den Datenbankbenutzer \"%2\" des Programms noch das "
                               "mitgelieferte Standardkennwort an, das in jeder Installation gleich ist. Bitte ändern Sie es "
                               "auf dem Datenbankserver und tragen Sie das neue Kennwort hier ein.")
                    .arg(AktuellerServer.IPAdresse, konto.user);
    else if (!grund.isEmpty())
        grund += QStringLiteral(" Bitte tragen Sie das Kennwort ein, das der Administrator des Servers dem Datenbankbenutzer "
                                "des Programms gegeben hat.");
    // From here grund alone decides. It also holds a text when the logon succeeded but the
    // password is still the delivered one.
    if (grund.isEmpty())
        return true;
    EditDatenbankKennwort->setFocus();
    BalloonHint1->showAt(EditDatenbankKennwort, grund, 8000);
    return false;
}

bool TFO_NetzwerkEinrichtungsDialogAnzeigen01::SysdbaKennwortPruefen()
{
    // Daily work on a workstation logs on as the program's user; the administrator's password is
    // only for the backups of the workstation it is typed on, and only a typed one is checked.
    const QString kennwort = EditSysdbaKennwort->text();
    if (kennwort.isEmpty())
        return true;
    HourglassCursor sanduhr;
    // Needs neither the ini file nor the stored account: the server of page 1 and the typed
    // password are enough. Here the reason by itself decides, with no extra test for a delivered
    // password.
    const QString grund = SysdbaAnmeldungAbgelehnt(AktuellerServer.IPAdresse,
                                                   AktuellerServer.Port > 0 ? AktuellerServer.Port : NetzwerkEinrichtung::ServerPort(),
                                                   kennwort, ServerProbeTimeoutMs);
    sanduhr.ende();
    if (grund.isEmpty())
        return true;
    EditSysdbaKennwort->setFocus();
    BalloonHint1->showAt(EditSysdbaKennwort,
                         grund + QStringLiteral(" Bitte tragen Sie das Kennwort ein, das der Administrator des Servers für SYSDBA vergeben hat."),
                         8000);
    return false;
}

// Tests the folder, its write permission and six subfolders, and counts the errors. A writable
// folder that lacks Archive and Reports gives seven report lines, two of them errors, and the
// result false. With anzeigen false the same test would run without touching the label.
bool TFO_NetzwerkEinrichtungsDialogAnzeigen01::DatenverzeichnisPruefen(const QString &ordner, bool anzeigen)
{
    // The closing slash lets the names be appended directly: Z:/Daten becomes Z:/Daten/, and the
    // first subfolder asked for is Z:/Daten/Archive.
    const QString d = withTrailingSlash(ordner.trimmed());
    QStringList bericht;
    int fehler = 0;
    // Without the folder itself the other tests mean nothing, so the report ends after this one
    // line.
    if (!QFileInfo(d).isDir()) {
        bericht << QStringLiteral("FEHLER: Ungültiges Verzeichnis");
        fehler = 1;
    } else {
        if (IstOrdnerNichtBeschreibbar(d)) {
            bericht << QStringLiteral("FEHLER: Keine Schreibrechte");
            ++fehler;
        } else {
            bericht << QStringLiteral("Schreibrechte vorhanden");
        }
        const std::pair<const char *, const char *> unterordner[] = {
            {"Archive", "Archiv"},         {"Documents", "Dokumente"},       {"Export", "Export"},
            {"FileIcons", "Dateiicons"},   {"Reports", "Druckvorlagen"},     {"FeroltUpdate", "Onlineupdate"},
        };
        // Runs on after a missing subfolder, so that the user sees all of them at once and not one
        // per attempt.
        for (const auto &[name, bezeichnung] : unterordner) {
            if (QFileInfo(d + QLatin1String(name)).isDir()) {
                bericht << QStringLiteral("Verzeichnis für %1 vorhanden").arg(QString::fromUtf8(bezeichnung));
            } else {
                bericht << QStringLiteral("FEHLER: Verzeichnis für %1 nicht gefunden").arg(QString::fromUtf8(bezeichnung));
                ++fehler;
            }
        }
    }
    if (anzeigen)
        RzLabelDatenLaufwerksPruefung->setText(bericht.join(QStringLiteral("\r\n")));
    if (fehler > 0)
        return false;
    // Reached only without errors, so AktuellePfade keeps the paths of the last folder that
    // passed. Saving writes these paths and does not read the text field again.
    AktuellePfade = NetzwerkEinrichtung::PfadeAusDatenverzeichnis(d);
    return true;
}

// Asks about the stored password, not about one just typed. Without the global paths there is no
// ini file to ask, and the answer is false.
bool TFO_NetzwerkEinrichtungsDialogAnzeigen01::StandardKennwortAktiv() const
{
    const TGlobal *g = Global();
    return g && g->glPfade && programDatabasePasswordIsDefault(g->glPfade->iniDateiName());
}

// Takes the server as the probe returned it and joins the folders from the text field, which page
// 2 has accepted before this page can be reached. The six subfolders repeat the list in
// DatenverzeichnisPruefen; a change there has to be made here too.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ZusammenfassungErstellen()
{
    const QString d = withTrailingSlash(cxTextEditDatenlaufwerk->text().trimmed());
    QStringList zeilen;
    zeilen << QStringLiteral("Ausgewählter Datenbankserver:") << QString(47, QLatin1Char('-'))
           << QStringLiteral("Servername:\t") + AktuellerServer.ComputerName
           << QStringLiteral("IP-Adresse:\t") + AktuellerServer.IPAdresse;
    // A port the address named is kept with it ("host/3050").
    if (AktuellerServer.Port > 0 && QString::number(AktuellerServer.Port) != dbServerPortStandard)
        zeilen << QStringLiteral("Port:\t\t") + QString::number(AktuellerServer.Port);
    zeilen << QString() << QString()
           << QStringLiteral("Folgende Datenverzeichnisse werden gespeichert:") << QString(67, QLatin1Char('-'))
           << QStringLiteral("Archiv:\t\t") + d + QStringLiteral("Archive/")
           << QStringLiteral("Dokumente:\t") + d + QStringLiteral("Documents/")
           << QStringLiteral("Export:\t\t") + d + QStringLiteral("Export/")
           << QStringLiteral("Datei-Icons:\t") + d + QStringLiteral("FileIcons/")
           << QStringLiteral("Druckvorlagen:\t") + d + QStringLiteral("Reports/")
           << QStringLiteral("Onlineupdate:\t") + d + QStringLiteral("FeroltUpdate/");
    zeilen << QString() << QString();
    if (!EditSysdbaKennwort->text().isEmpty())
        zeilen << QStringLiteral("Das Kennwort des Server-Administrators (SYSDBA) wird verschlüsselt gespeichert.");
    // A typed password takes precedence over the warning: it is not stored yet, so
    // StandardKennwortAktiv would still judge the old one.
    if (!EditDatenbankKennwort->text().isEmpty())
        zeilen << QStringLiteral("Das neue Kennwort des Datenbankbenutzers wird verschlüsselt gespeichert.");
    else if (StandardKennwortAktiv())
        zeilen << QStringLiteral("Achtung: Der Datenbankbenutzer des Programms verwendet noch das mitgelieferte "
                                 "Standardkennwort. Bitte ändern Sie es auf dem Datenbankserver und tragen Sie es ein.");
    ferolt::ui::setSummaryLines(MemoZusammenfassung, zeilen);
}

// Runs the steps one after the other and counts failures instead of stopping, so a later step is
// tried even if an earlier one failed. One warning then covers them all and the dialog stays open
// for another attempt; only a save without errors closes it through accept().
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionSpeichernExecute()
{
    int fehler = 0;
    FortschrittsAnzeigeStarten(QStringLiteral("Netzwerkeinstellungen speichern"),
                               // Spelled right (the old text read "Serverinstellungen werden").
                               QStringLiteral("Servereinstellungen werden gespeichert..."), false, 3, true);
    try {
        if (!NetzwerkServerInINISchreiben(AktuellerServer))
            ++fehler;
        pause(SpeichernPauseMs);
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Installationspfade werden gespeichert..."), true, 1);
        if (!InstallationsPfadeSchreiben(AktuellePfade))
            ++fehler;
        pause(SpeichernPauseMs);
        FortschrittsAnzeigeAktualisieren(QStringLiteral("Benutzerpfade werden gespeichert..."), true, 2);
        if (!BenutzerPfadeInAllenMandantenSchreiben(nullptr, AktuellePfade))
            ++fehler;
        // Written only if something was typed. Here a missing global object or path counts as an
        // error, because the new password could not be kept.
        if (const QString kennwort = EditDatenbankKennwort->text(); !kennwort.isEmpty()) {
            TGlobal *g = Global();
            if (g && g->glPfade && storeProgramDatabasePassword(g->glPfade->iniDateiName(), kennwort)) {
                // The running program gets the password only after the ini file has taken it, so
                // that memory and file do not differ.
                if (g->glDatenbanken)
                    g->glDatenbanken->dbZugang.programPassword = kennwort;
            } else {
                ++fehler;
            }
        }
        // Same order for the administrator's password: first the file, then the running program's
        // access data.
        if (const QString kennwort = EditSysdbaKennwort->text(); !kennwort.isEmpty()) {
            TGlobal *g = Global();
            if (g && g->glPfade && DatabaseAccounts::storeSysdbaPassword(g->glPfade->iniDateiName(), kennwort)) {
                if (g->glDatenbanken)
                    g->glDatenbanken->dbZugang.sysdbaPassword = kennwort;
            } else {
                ++fehler;
            }
        }
        // The company entries follow only when everything before was written, because they build
        // on the stored server and the password just handed to dbZugang.
        if (fehler == 0) {
            // With the program user's password the server now takes.
            ServerMandantenEintragen(AktuellerServer);
            FortschrittsAnzeigeAktualisieren(QStringLiteral("Netzwerkeinstellungen erfolgreich gespeichert..."), true, 3);
            pause(SpeichernPauseMs);
        }
    } catch (...) {
        // An exception would otherwise leave the progress display open. The caller still receives
        // the exception.
        FortschrittsAnzeigeBeenden();
        throw;
    }
    FortschrittsAnzeigeBeenden();
    if (fehler > 0) {
        MeldungWarnung(QStringLiteral("Der Versuch die Netzwerkeinstellungen zu speicher ist fehlgeschlagen. Bitte "
                                      "überprüfen Sie die Einstellungen."));
        return;
    }
    accept();
}

void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionAbbrechenExecute()
{
    BalloonHint1->hideBalloon();
    // Gives cancelling a result of its own, which the caller can tell from the Accepted result of
    // a successful save.
    done(3);
}

// Probes each computer found in the network, one after the other within this call. No hit leaves a
// hint, one hit is taken over directly, and several are offered for selection.
void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionNetzwerkRechnerSuchenExecute()
{
    // Locks navigation and manual entry, so that the page cannot be left in the middle of the
    // search. Each return below has to go through wiederherstellen, or the dialog stays locked.
    ActionNetzwerkRechnerSuchen->setEnabled(false);
    ActionZurueck->setEnabled(false);
    ActionWeiter->setEnabled(false);
    cxRadioButtonBenutzerdefiniert->setEnabled(false);
    cxRadioButtonBenutzerdefiniert->hide();
    PanelAdresse->hide();
    LabelSuchFortschritt->setText(QStringLiteral("Netzwerkteilnehmer werden ermittelt..."));
    LabelSuchFortschritt->show();
    // Draws at once; a normal update would wait for the event loop while the search is holding the
    // thread.
    repaint();

    // The search action is enabled again only if automatic search is still chosen. After a hit
    // ServerOptionWaehlen(false) has switched to manual entry, where it must stay off.
    auto wiederherstellen = [&] {
        ActionNetzwerkRechnerSuchen->setEnabled(cxRadioButtonServerAutomatischSuchen->isChecked());
        ActionZurueck->setEnabled(true);
        ActionWeiter->setEnabled(true);
        cxRadioButtonBenutzerdefiniert->setEnabled(true);
        cxRadioButtonBenutzerdefiniert->show();
        PanelAdresse->show();
    };

    QStringList kandidaten;
    {
        HourglassCursor sanduhr;
        // The names are probed with two leading backslashes. They are removed again for the list
        // of hits, so the selection and the address field show the bare name.
        for (const QString &name : NetzwerkComputerErmitteln())
            kandidaten << QStringLiteral("\\\\") + name;
    }
    if (kandidaten.isEmpty()) {
        LabelSuchFortschritt->setText(QStringLiteral("Es konnten keine Netzwerkteilnehmer gefunden werden"));
        wiederherstellen();
        return;
    }
    // The list is not empty here, which matters because a maximum of 0 would turn the bar into a
    // busy indicator. With 20 computers the value runs from 1 to 20.
    ProgressBarSuche->setMaximum(int(kandidaten.size()));
    QStringList gefunden;
    for (int k = 0; k < kandidaten.size(); ++k) {
        LabelSuchFortschritt->setText(QStringLiteral("Überprüfe Netzwerkteilnehmer %1 von %2...").arg(k + 1).arg(kandidaten.size()));
        ProgressBarSuche->setValue(k + 1);
        repaint();
        HourglassCursor sanduhr;
        TNetzwerkServer server;
        if (NetzwerkEinrichtung::ServerErreichbar(kandidaten[k], server)) {
            // Each hit replaces the one before. With a single hit the right server is in place
            // after the loop; with several, the selected one is probed again below and set anew.
            AktuellerServer = server;
            gefunden << QString(kandidaten[k]).remove(QStringLiteral("\\\\"));
        }
    }
    if (gefunden.isEmpty()) {
        LabelSuchFortschritt->setText(QStringLiteral("Es konnte kein Server ermittelt werden"));
        ServerWurdeAufFirebirdInstallationGeprueft = false;
        MeldungHinweis(QStringLiteral("Die automatische Suche nach Servern im Netzwerk lieferte kein Ergebnis.\r\n"
                                      "Stellen Sie sicher, dass mindestens auf einem Computer im Netzwerk die "
                                      "Serverversion installiert ist.\r\nWenn Sie die Adresse des Servers kennen, können "
                                      "Sie diese auch direkt angeben."));
    } else if (gefunden.size() == 1) {
        LabelSuchFortschritt->setText(QStringLiteral("Es wurde ein Server ermittelt"));
        // The text has to come first: setText triggers textChanged, which clears the flag set on
        // the next line.
        cxTextEditServerAdresse->setText(gefunden.first());
        ServerWurdeAufFirebirdInstallationGeprueft = true;
        ServerOptionWaehlen(false);
        MeldungHinweis(QStringLiteral("Als Server wurde der Computer \"%1\" [%2] ermittelt.")
                           .arg(AktuellerServer.ComputerName, AktuellerServer.IPAdresse));
    } else {
        LabelSuchFortschritt->setText(QStringLiteral("Es wurden %1 Server ermittelt").arg(gefunden.size()));
        MeldungHinweis(QStringLiteral("Die Suche im Netzwerk lieferte %1 mögliche Server. Bitte wählen Sie einen davon aus")
                           .arg(gefunden.size()));
        QString ip;
        QString computer;
        const QString erklaerung = QStringLiteral("Bei der automatischen Suche wurden %1 Server gefunden.\r\n\r\n")
                                       .arg(gefunden.size())
            + QStringLiteral("Wählen Sie bitte einen Netzwerkserver aus der unten aufgeführten Liste aus. Anschließend "
                             "klicken Sie auf \"Übernehmen\".");
        // Only the computer name is used from the selection; the address comes from the new probe
        // in AktuellerServer.
        if (NetzwerkServerAuswahlAnzeigen(ip, computer, erklaerung, &gefunden, this) == 1) {
            cxTextEditServerAdresse->setText(computer);
            ServerOptionWaehlen(false);
            repaint();
            HourglassCursor sanduhr;
            TNetzwerkServer server;
            if (NetzwerkEinrichtung::ServerErreichbar(computer, server)) {
                AktuellerServer = server;
                ServerWurdeAufFirebirdInstallationGeprueft = true;
            } else {
                MeldungHinweis(kKeinGueltigerServer);
                // Emptying the field also clears the check flag through textChanged, so the next
                // Weiter asks for an address.
                cxTextEditServerAdresse->clear();
            }
        }
    }
    // Has to come after ServerOptionWaehlen, since it reads the radio button set there.
    wiederherstellen();
}

void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionComputerAuswahlDialogAnzeigenExecute()
{
    QString ip;
    QString computer;
    const QString erklaerung =
        QStringLiteral("An dieser Stelle können Sie einen Netzwerkserver auswählen.\r\n\r\n")
        + QStringLiteral("Wählen Sie dazu einfach aus der unten aufgeführten Liste den Netzwerkserver aus, auf dem sich "
                         "die Serverversion der Ferolt Warenwirtschaft befindet. Anschließend klicken Sie auf "
                         "\"Übernehmen\".");
    // The null pointer stands where the search passes its hits, so no list is given from here.
    // Cancelling leaves address and flag untouched.
    if (NetzwerkServerAuswahlAnzeigen(ip, computer, erklaerung, nullptr, this) != 1)
        return;
    cxTextEditServerAdresse->setText(computer);
    repaint();
    // Handles waiting events, redrawing among them, before the probe holds the thread.
    QApplication::processEvents();
    HourglassCursor sanduhr;
    TNetzwerkServer server;
    if (NetzwerkEinrichtung::ServerErreichbar(computer, server)) {
        AktuellerServer = server;
        // Set after setText above, which cleared it; Weiter then accepts the address without a
        // second probe.
        ServerWurdeAufFirebirdInstallationGeprueft = true;
    } else {
        MeldungHinweis(kKeinGueltigerServer);
        cxTextEditServerAdresse->clear();
    }
}

void TFO_NetzwerkEinrichtungsDialogAnzeigen01::ActionDatenlaufwerkSuchdialogAnzeigenExecute()
{
    QString ordner;
    // A cancelled selection or a path that is no existing folder leaves the field and the last
    // check as they were.
    if (NetzwerkLaufwerkAuswahlAnzeigen(ordner, this) != 1 || !QFileInfo(ordner).isDir())
        return;
    cxTextEditDatenlaufwerk->setText(ordner);
    // Checked at once, so the report appears before Weiter is pressed. The assignment follows
    // setText, which resets the flag; after a failed check it stays false and Weiter tests the
    // folder again.
    DatenverzeichnisWurdeGeprueft = DatenverzeichnisPruefen(ordner, true);
}
