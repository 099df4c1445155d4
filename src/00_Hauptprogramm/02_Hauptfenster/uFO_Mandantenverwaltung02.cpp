/*
 * Lets the user name, activate, deactivate and place up to ten companies, and writes the result to
 * the program's INI file. MandantenEinlesen loads each slot twice, as the state before and as a
 * working copy, and the grid's handlers change only the working copy. Saving runs in a fixed
 * order: check every active slot, create the databases still wanted, replace the INI entries, then
 * store a typed administrator password. A failing step leaves its text and position in HintText
 * and HintKoord, which EingabeFehlerAnzeigen turns into a balloon at the cell. The row number is
 * the slot number throughout, and the data module carries the flags shared with the caller.
 */
#include "uFO_Mandantenverwaltung02.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "ServerProbe.h"
#include "uFO_MandantenverwaltungDM.h"
#include "uFO_NetzwerkServerAuswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyDatabasePlace.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/uUN_Konfigurationsroutinen.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/os/IniDocument.h"
#include "platform/ui/BalloonHint.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shown in the name cell of an inactive slot. It is display text only and is never copied into the
// slot's stored name.
const QString kNichtAktiviert = QStringLiteral("(nicht aktiviert)");
// The display text is also accepted as input by istLokaleEingabe, so a cell that is opened and
// confirmed without a change stays local.
const QString kLokaleDatenbank = QStringLiteral("Lokale Datenbank");
const QString kDemodaten = QStringLiteral("Demodaten");
const QString kNameLeer = QStringLiteral(
    "Bitte geben Sie hier einen eindeutigen Mandantennamen an.\n\rDer Mandantenname darf nicht leer sein.");
const QString kNameZeilenumbruch = QStringLiteral(
    "Bitte geben Sie hier einen eindeutigen Mandantennamen an.\n\rDer Mandantenname darf keinen Zeilenumbruch enthalten.");
const QString kNameDoppelt = QStringLiteral(
    "Bitte geben Sie hier einen eindeutigen Mandantennamen an.\n\rDer Mandantenname darf nicht doppelt vergeben werden.");
const QString kVerbindungKurz = QStringLiteral(
    "Es konnte keine Verbindung zur Datenbank aufgebaut werden.\n\rBitte wenden Sie sich an Ihren Systemadministrator "
    "oder kontaktieren Sie den Support.");
// Built from kVerbindungKurz, so it has to stay below it: namespace constants of one source file
// are initialised from top to bottom.
const QString kVerbindungLang = kVerbindungKurz + QStringLiteral(
    "\n\r\rWenn Sie auf eine Datenbank zugreifen wollen, die sich nicht im Netzwerk,\n\rsondern lokal auf Ihrer "
    "Festplatte befindet, so lassen Sie dieses Feld einfach leer.");
// Appended to a connection error when the server refused the logon. %2 stands twice in the text,
// and QString::arg fills both places with the same user name.
const QString kProgrammBenutzerAbgelehnt = QStringLiteral(
    "\n\r\rDer Firebird-Server \"%1\" nimmt die Anmeldung des Datenbankbenutzers \"%2\" des Programms nicht an: Es gibt "
    "ihn dort nicht, oder er hat ein anderes Kennwort als diese Installation. Der Administrator des Servers legt ihn an "
    "(in isql-fb als SYSDBA: \"create user %2 password '...';\"), und jeder Arbeitsplatz trägt dieses Kennwort in der "
    "Netzwerk-Einrichtung ein.");
const QString kKeinMandant = QStringLiteral(
    "Bitte wählen Sie hier einen Mandanten aus.\n\rEs muss mindestens ein Mandant ausgewählt sein.");
const QString kVorhandeneDatenbank = QStringLiteral(
    "Die Datenbank \"%1\" besteht bereits. Sie wird weder verändert noch als neuer Mandant übernommen.");
const QString kNichtGespeichert = QStringLiteral(
    "Die Daten konnten nicht gespeichert werden.\n\rBitte wenden Sie sich an Ihren Systemadministrator oder "
    "kontaktieren Sie den Support.");

// "I/O error during ... for file ...": with "No such file" the file the alias stands for is missing.
constexpr qint64 kEinAusgabeFehler = 335544344;

// Sections count from 0 while the grid counts from 1: slot 3 is shown as "04", is stored in
// section "Database 3" and uses the alias number 3.
QString sektion(int n)
{
    return QStringLiteral("Database ") + QString::number(n);
}

// What the "Datenbank" cell accepts as the local server. A typed port names a server, also on this
// computer: the local engine has none.
bool istLokaleEingabe(const QString &text)
{
    // An empty cell counts as local, which is what the long connection message tells the user. The
    // port test comes first because it must win over the host: a local host name with a port typed
    // after it is treated as a server.
    const QString t = text.trimmed();
    if (!t.isEmpty() && !ServerAdresseTeilen(t, QString()).Port.isEmpty())
        return false;
    return t.isEmpty() || t.compare(QLatin1String("LOCALHOST"), Qt::CaseInsensitive) == 0
        || t.startsWith(QLatin1String("127.")) || t == kLokaleDatenbank;
}

// Returns null both without the global object and without a database list, so callers need only
// this one test before using the list.
TDatenbanken *datenbanken()
{
    TGlobal *g = Global();
    return g ? g->glDatenbanken.get() : nullptr;
}

} // namespace

TFO_Mandantenverwaltung02::TFO_Mandantenverwaltung02(TFO_MandantenverwaltungDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_Mandantenverwaltung02"));
    setWindowTitle(QStringLiteral("Mandantenverwaltung"));

    GroupBoxVerwalten = new QGroupBox(QStringLiteral("Mandanten verwalten / hinzufügen"), this);
    LabelText1 = new QLabel(QStringLiteral("Sie können an dieser Stelle bereits vorhandene Mandanten verwalten und neue "
                                           "Mandanten aktivieren."), GroupBoxVerwalten);
    LabelText1->setWordWrap(true);
    // One row for each slot, and the handlers use the row directly as the index into WerteVorher
    // and WerteNachher. That is why sorting is switched off below: a sorted grid would write one
    // company's values into another's slot.
    cxGridMandanten = new QTableWidget(10, spAnzahl, GroupBoxVerwalten);
    cxGridMandanten->setHorizontalHeaderLabels({QString(), QStringLiteral("Aktiv"), QStringLiteral("Name"),
                                                QStringLiteral("Index"), QStringLiteral("Datenbank"), QString()});
    cxGridMandanten->verticalHeader()->hide();
    cxGridMandanten->horizontalHeader()->setSectionsMovable(false);
    cxGridMandanten->setSortingEnabled(false);
    cxGridMandanten->setColumnHidden(spIndex, true);
    cxGridMandanten->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridMandanten->setSelectionBehavior(QAbstractItemView::SelectRows);
    // These triggers apply to the whole grid. Which cell really opens an editor is decided by its
    // ItemIsEditable flag, which zeileBearbeitbarSetzen grants only to the name and database cells
    // of an editable slot.
    cxGridMandanten->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed);
    cxGridMandanten->setColumnWidth(spNummer, 40);
    cxGridMandanten->setColumnWidth(spAktiv, 45);
    cxGridMandanten->setColumnWidth(spName, 220);
    cxGridMandanten->setColumnWidth(spDatenbank, 220);
    cxGridMandanten->setColumnWidth(spOpen, 30);
    cxGridMandanten->setToolTip(QStringLiteral("Geben Sie hier einen eindeutigen Mandantennamen ein.\rEs muss "
                                               "mindestens ein Mandant aktiviert sein."));
    LabelText2 = new QLabel(QStringLiteral("Über die Schaltfläche \"...\" auf der rechten Seiten können Sie sich eine "
                                           "Auswahl an erkannten Netzwerkverbindungen anzeigen lassen."), GroupBoxVerwalten);
    LabelText2->setWordWrap(true);
    auto *verwalten = new QVBoxLayout(GroupBoxVerwalten);
    verwalten->addWidget(LabelText1);
    verwalten->addWidget(cxGridMandanten);
    verwalten->addWidget(LabelText2);
    auto *sysdba = new QHBoxLayout;
    LabelSysdbaKennwort = new QLabel(QStringLiteral("Kennwort des Server-Administrators (SYSDBA):"), GroupBoxVerwalten);
    EditSysdbaKennwort = new QLineEdit(GroupBoxVerwalten);
    EditSysdbaKennwort->setObjectName(QStringLiteral("EditSysdbaKennwort"));
    EditSysdbaKennwort->setEchoMode(QLineEdit::Password);
    // An empty field means that the stored password stays in use. MandantenSpeichern tests and
    // stores a password only when something was typed here.
    EditSysdbaKennwort->setPlaceholderText(QStringLiteral("(unverändert)"));
    EditSysdbaKennwort->setToolTip(QStringLiteral("Das Kennwort, das der Administrator des Datenbankservers für SYSDBA vergeben hat. "
                                                  "Datensicherung und Wiederherstellung melden sich damit an. Für die tägliche Arbeit "
                                                  "eines Arbeitsplatzes wird es nicht gebraucht."));
    sysdba->addWidget(LabelSysdbaKennwort);
    sysdba->addWidget(EditSysdbaKennwort, 1);
    verwalten->addLayout(sysdba);

    GroupBoxAnmerkungen = new QGroupBox(QStringLiteral("Anmerkungen"), this);
    LabelAnmerkung = new QLabel(QStringLiteral(
        "Um mit einem neu eingerichteten Mandanten zu arbeiten, melden Sie sich über das kleine Schloss unten links im "
        "Hauptfenster ab und wählen den Mandanten bei der Anmeldung aus, oder Sie wechseln über den Menüpunkt zur "
        "Mandantenauswahl.\rEin neuer Mandant hat nur den Benutzer \"Administrator\" mit seinem Anfangskennwort."),
        GroupBoxAnmerkungen);
    LabelAnmerkung->setWordWrap(true);
    LabelAnmerkung->setStyleSheet(QStringLiteral("color: red;"));
    auto *anmerkungen = new QVBoxLayout(GroupBoxAnmerkungen);
    anmerkungen->addWidget(LabelAnmerkung);

    ActionSchliessen = new QAction(QStringLiteral("Speichern"), this);
    ActionSchliessen->setShortcut(QKeySequence(Qt::Key_F10));
    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(ActionSchliessen);
    addAction(ActionAbbrechen);
    connect(ActionSchliessen, &QAction::triggered, this, &TFO_Mandantenverwaltung02::ActionSchliessenExecute);
    connect(ActionAbbrechen, &QAction::triggered, this, &TFO_Mandantenverwaltung02::ActionAbbrechenExecute);
    ButtonSpeichern = new TAdvGlassButtonFerolt(QStringLiteral("Speichern"), this);
    ButtonAbbrechen = new TAdvGlassButtonFerolt(QStringLiteral("Abbrechen"), this);
    // The buttons trigger the actions instead of calling the slots, so a click and the F10 or F11
    // key take the same path.
    connect(ButtonSpeichern, &QAbstractButton::clicked, ActionSchliessen, &QAction::trigger);
    connect(ButtonAbbrechen, &QAbstractButton::clicked, ActionAbbrechen, &QAction::trigger);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonSpeichern);
    knoepfe->addWidget(ButtonAbbrechen);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBoxVerwalten);
    layout->addWidget(GroupBoxAnmerkungen);
    layout->addLayout(knoepfe);
    resize(620, 560);

    BalloonHint1 = new ferolt::ui::BalloonHint(this);

    for (int n = 0; n < 10; ++n) {
        for (int s = 0; s < spAnzahl; ++s) {
            auto *item = new QTableWidgetItem;
            // ItemIsUserCheckable is left out on purpose of the flags: a click on the check box
            // changes nothing by itself, and AktivUmschalten alone sets the mark together with the
            // slot's data.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            cxGridMandanten->setItem(n, s, item);
        }
        cxGridMandanten->item(n, spNummer)->setTextAlignment(Qt::AlignCenter);
        auto *knopf = new QToolButton(cxGridMandanten);
        knopf->setText(QStringLiteral("..."));
        // The slot number is captured by value, because the loop variable is gone by the time the
        // button is clicked.
        connect(knopf, &QToolButton::clicked, this, [this, n] { ServerAuswahlOeffnen(n); });
        cxGridMandanten->setCellWidget(n, spOpen, knopf);
    }
    // Connected only after the cells exist, so building the grid does not reach zelleGeaendert
    // with half-filled rows.
    connect(cxGridMandanten, &QTableWidget::itemChanged, this, &TFO_Mandantenverwaltung02::zelleGeaendert);
    connect(cxGridMandanten, &QTableWidget::cellClicked, this, [this](int zeile, int spalte) {
        if (spalte == spAktiv)
            AktivUmschalten(zeile);
    });
}

TFO_Mandantenverwaltung02::~TFO_Mandantenverwaltung02() = default;

// FormShow runs for the first show event only. Running it again when the window is hidden and
// shown would read the INI file anew and throw away unsaved entries.
void TFO_Mandantenverwaltung02::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (!m_gezeigt) {
        m_gezeigt = true;
        FormShow();
    }
}

void TFO_Mandantenverwaltung02::keyPressEvent(QKeyEvent *event)
{
    BalloonHint1->hideBalloon();
    // Space on the "Aktiv" column does the same as a mouse click there. The event ends here, so
    // the base class does not handle the key a second time.
    if (event->key() == Qt::Key_Space && cxGridMandanten->hasFocus() && cxGridMandanten->currentColumn() == spAktiv) {
        AktivUmschalten(cxGridMandanten->currentRow());
        return;
    }
    FeroltForm::keyPressEvent(event);
}

// The order matters: the single-workstation layout hides columns first, so that they do not count
// in the width, and the change flag is cleared last, so that loading the grid does not pass for an
// edit.
void TFO_Mandantenverwaltung02::FormShow()
{
    if (TGlobal *g = Global())
        g->LayoutSetzen(this, false);
    if (Global() && Global()->glInstallation && Global()->glInstallation->isInstallationsart == isaEinzelplatz)
        einzelplatzAnpassen();
    // Wide enough for every shown column, and opened at its left edge: the slot numbers and
    // "Aktiv" are what the user works with first.
    int breite = 2 * cxGridMandanten->frameWidth() + cxGridMandanten->verticalScrollBar()->sizeHint().width();
    for (int s = 0; s < spAnzahl; ++s)
        if (!cxGridMandanten->isColumnHidden(s))
            breite += cxGridMandanten->columnWidth(s);
    cxGridMandanten->setMinimumWidth(breite);
    MandantenEinlesen();
    cxGridMandanten->horizontalScrollBar()->setValue(0);
    // Registers the grid under the field name for entry errors. EingabeFehlerAnzeigen later asks
    // the same mapping for the control the error belongs to.
    m_dm.SteuerElementZuordnung->Add(cxGridMandanten, MandantEingabeFeld);
    m_dm.DatenWurdenGeaendert = false;
}

// A single workstation has only local databases to offer, so the server column, its button and the
// administrator password are hidden. The name column takes the freed width, scaled from 96 dpi: at
// 144 dpi the factor is 1.5 and 479 becomes 718.
void TFO_Mandantenverwaltung02::einzelplatzAnpassen()
{
    cxGridMandanten->setColumnHidden(spDatenbank, true);
    cxGridMandanten->setColumnHidden(spOpen, true);
    const double faktor = logicalDpiX() / 96.0;
    cxGridMandanten->setColumnWidth(spName, int(479 * faktor));
    LabelText2->hide();
    LabelSysdbaKennwort->hide();
    EditSysdbaKennwort->hide();
    adjustSize();
}

// The slot the user is logged on to, or -1 without a database list. Since -1 equals no slot
// number, the comparisons in the callers simply fail then.
int TFO_Mandantenverwaltung02::aktiverMandant() const
{
    const TDatenbanken *d = datenbanken();
    return d ? d->dbNummerAktiveDatenbank : -1;
}

// setText makes the grid emit itemChanged at once, which would lead back into zelleGeaendert and
// from there into this method again. The counter stops that. It is a counter and not a flag so
// that it can be raised inside a section that has already raised it.
void TFO_Mandantenverwaltung02::zelleSetzen(int slot, int spalte, const QString &text)
{
    ++m_interneAenderung;
    cxGridMandanten->item(slot, spalte)->setText(text);
    --m_interneAenderung;
}

// Fills the grid and both value arrays from the INI file. A slot counts as active only by its
// non-empty DBName, which is why saving a deactivated slot clears the name.
void TFO_Mandantenverwaltung02::MandantenEinlesen()
{
    ++m_interneAenderung;
    try {
        const TGlobal *g = Global();
        const QString ini = g && g->glPfade ? g->glPfade->iniDateiName() : QString();
        for (int n = 0; n < 10; ++n) {
            const QString s = sektion(n);
            const QString name = IniWertLesen(ini, s, QStringLiteral("DBName"));
            const QString typ = IniWertLesen(ini, s, QStringLiteral("ServerType"));
            const QString ip = IniWertLesen(ini, s, QStringLiteral("ServerIP"));
            TWerte w;
            w.Aktiv = !name.isEmpty();
            w.Lokal = typ == QLatin1String("Local");
            // A local slot gets the standard address whatever ServerIP holds. The same value is
            // written back on saving, so an untouched local slot does not appear changed.
            w.DatenbankPfad = w.Lokal ? dbServerAdresseStandard : ip;
            w.Name = name;
            // Stored before the fixed name of slot 0 is set. If the INI file gives an active slot
            // 0 another name, the two copies differ and the next save writes the fixed name.
            WerteVorher[size_t(n)] = w;
            if (n == 0)
                w.Name = kDemodaten;
            WerteNachher[size_t(n)] = w;

            // Two digits with a leading zero, counted from 1: slot 0 shows "01" and slot 9 shows
            // "10".
            cxGridMandanten->item(n, spNummer)->setText(QStringLiteral("%1").arg(n + 1, 2, 10, QLatin1Char('0')));
            cxGridMandanten->item(n, spAktiv)->setCheckState(w.Aktiv ? Qt::Checked : Qt::Unchecked);
            cxGridMandanten->item(n, spName)->setText(w.Aktiv ? name : kNichtAktiviert);
            cxGridMandanten->item(n, spIndex)->setText(QString::number(n));
            cxGridMandanten->item(n, spDatenbank)->setText(w.Lokal ? kLokaleDatenbank : ip);
            zeileBearbeitbarSetzen(n);
        }
        cxGridMandanten->setCurrentCell(0, spName);
    } catch (const std::exception &) {
        // The slots read before the exception keep their values, and control goes on to the
        // decrement below, so the grid reacts to edits again.
        MeldungFehler(QStringLiteral("Fehler beim auslesen der Mandanten. Bitte wenden Sie sich an Ihren "
                                     "Systemadministrator oder kontaktieren Sie den Support."));
    }
    --m_interneAenderung;
}

// Slot 0 is never editable, since its name is fixed, though AktivUmschalten can still switch it on
// and off. An inactive slot must be activated before its name or server can be changed.
bool TFO_Mandantenverwaltung02::ZeileBearbeitbar(int slot) const
{
    return slot > 0 && slot < 10 && WerteNachher[size_t(slot)].Aktiv;
}

QToolButton *TFO_Mandantenverwaltung02::OpenButton(int slot) const
{
    return qobject_cast<QToolButton *>(cxGridMandanten->cellWidget(slot, spOpen));
}

// Brings cell flags and the "..." button in line with ZeileBearbeitbar. It has to be called after
// each change of Aktiv, or the cells would keep the rights of the former state.
void TFO_Mandantenverwaltung02::zeileBearbeitbarSetzen(int slot)
{
    const bool an = ZeileBearbeitbar(slot);
    const Qt::ItemFlags basis = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    for (int s : {int(spName), int(spDatenbank)})
        cxGridMandanten->item(slot, s)->setFlags(an ? basis | Qt::ItemIsEditable : basis);
    if (QToolButton *k = OpenButton(slot))
        k->setEnabled(an);
}

// Switches a slot on or off in the working copy and the grid; nothing reaches the INI file before
// saving. The name stays in the working copy on deactivation, so switching the slot on again
// brings it back. The range test also catches the row -1 that a grid without a current cell
// reports.
void TFO_Mandantenverwaltung02::AktivUmschalten(int slot)
{
    if (slot < 0 || slot > 9)
        return;
    BalloonHint1->hideBalloon();
    TWerte &w = WerteNachher[size_t(slot)];
    // Read before the cell is overwritten, because the question below names the company as the
    // user sees it.
    const QString gezeigt = cxGridMandanten->item(slot, spName)->text();
    ++m_interneAenderung;
    if (w.Aktiv) {
        if (slot == aktiverMandant()) {
            const int antwort = FrageJaNein(
                QStringLiteral("Sie sind derzeit mit dem Mandanten %1 am System angemeldet. Wenn Sie den Mandanten "
                               "deaktivieren werden Sie nach der Einrichtung Ihrer Mandanten vom System abgemeldet.\n\r\n\r"
                               "Möchten Sie den Mandanten %1 wirklich deaktivieren ?").arg(gezeigt),
                QStringLiteral("Aktiven Mandanten deaktivieren"));
            if (antwort != ferolt::ui::ButtonYes) {
                // On any answer but yes the slot stays as it was. The early return must lower the
                // counter itself, or later edits in the grid would be ignored.
                cxGridMandanten->item(slot, spAktiv)->setCheckState(Qt::Checked);
                --m_interneAenderung;
                return;
            }
            // Only a request: the logoff is left to the caller, which learns of it from
            // MandantenverwaltungAnzeigen after a successful save. Activating the same slot again
            // withdraws it.
            m_dm.AktivenMandantenAbmelden = true;
        }
        w.Aktiv = false;
        cxGridMandanten->item(slot, spName)->setText(kNichtAktiviert);
        cxGridMandanten->item(slot, spAktiv)->setCheckState(Qt::Unchecked);
    } else {
        if (slot == aktiverMandant())
            m_dm.AktivenMandantenAbmelden = false;
        w.Aktiv = true;
        // A slot that names no server yet is a new company of this computer: left remote, its test
        // connection could only fail, and a single workstation does not even show the server cell.
        if (slot > 0 && !w.Lokal && w.DatenbankPfad.trimmed().isEmpty()) {
            w.Lokal = true;
            w.DatenbankPfad = dbServerAdresseStandard;
            cxGridMandanten->item(slot, spDatenbank)->setText(kLokaleDatenbank);
        }
        cxGridMandanten->item(slot, spAktiv)->setCheckState(Qt::Checked);
        // The first activation of an empty slot gets a default name made from the slot number, so
        // slot 3, shown as "04", becomes "Mandant 3". The user can overwrite it in the editor
        // opened below.
        if (w.Name.isEmpty())
            w.Name = QStringLiteral("Mandant ") + QString::number(slot);
        cxGridMandanten->item(slot, spName)->setText(w.Name);
    }
    zeileBearbeitbarSetzen(slot);
    --m_interneAenderung;
    m_dm.DatenWurdenGeaendert = true;
    // Opens the name for typing at once, but not for slot 0, whose name is fixed, nor while the
    // window is not visible. It comes after the counter is lowered, so that the typed name is
    // taken over by zelleGeaendert.
    if (w.Aktiv && ZeileBearbeitbar(slot) && isVisible()) {
        cxGridMandanten->setCurrentCell(slot, spName);
        cxGridMandanten->editItem(cxGridMandanten->item(slot, spName));
    }
}

void TFO_Mandantenverwaltung02::zelleGeaendert(QTableWidgetItem *item)
{
    // Lets only the user's own edits through. Changes the program makes to the cells arrive here
    // as well and are recognised by the raised counter.
    if (m_interneAenderung > 0 || !item)
        return;
    if (item->column() == spName)
        NameEingegeben(item->row(), item->text());
    else if (item->column() == spDatenbank)
        DatenbankEingegeben(item->row(), item->text());
}

void TFO_Mandantenverwaltung02::NameEingegeben(int slot, const QString &text)
{
    if (!ZeileBearbeitbar(slot))
        return;
    zelleSetzen(slot, spName, text);
    // The name is kept as typed, with any blanks at its ends. The check for empty and duplicate
    // names trims it first, so "Muster" and "Muster " count as the same name there.
    WerteNachher[size_t(slot)].Name = text;
    m_dm.DatenWurdenGeaendert = true;
}

// Turns the typed text into a local or a server slot. Typing "localhost" shows "Lokale Datenbank"
// in the cell and sets Lokal. From then on the path is not used as an address, because the save
// writes the standard address for a local slot.
void TFO_Mandantenverwaltung02::DatenbankEingegeben(int slot, const QString &text)
{
    if (!ZeileBearbeitbar(slot))
        return;
    const bool lokal = istLokaleEingabe(text);
    zelleSetzen(slot, spDatenbank, lokal ? kLokaleDatenbank : text);
    TWerte &w = WerteNachher[size_t(slot)];
    w.DatenbankPfad = text.trimmed();
    w.Lokal = lokal;
    m_dm.DatenWurdenGeaendert = true;
}

void TFO_Mandantenverwaltung02::ServerAuswahlOeffnen(int slot)
{
    BalloonHint1->hideBalloon();
    if (!ZeileBearbeitbar(slot))
        return;
    QString adresse;
    QString computer;
    if (NetzwerkServerAuswahlAnzeigen(adresse, computer, QString(), nullptr, this) != 1)
        return;
    if (adresse.isEmpty() || computer.isEmpty())
        return;
    // The cell shows the computer's name with the address in brackets, while the slot stores the
    // bare address. zelleSetzen keeps this display text from being read back as an entry, which
    // would store the whole text as the server.
    zelleSetzen(slot, spDatenbank, computer + QStringLiteral(" (") + adresse + QLatin1Char(')'));
    TWerte &w = WerteNachher[size_t(slot)];
    w.DatenbankPfad = adresse;
    w.Lokal = false;
    m_dm.DatenWurdenGeaendert = true;
}

// The middle of the cell's lower edge, in coordinates of the grid's viewport: a cell that starts
// at 100 and is 40 wide gives x = 120. EingabeFehlerAnzeigen must therefore map the point through
// the viewport and not through the form.
QPoint TFO_Mandantenverwaltung02::zellenPosition(int slot, int spalte) const
{
    const QRect r = cxGridMandanten->visualItemRect(cxGridMandanten->item(slot, spalte));
    return QPoint(r.left() + r.width() / 2, r.bottom());
}

// Attaches once as the program's user and detaches again. On success it records the database's
// path on the server and the firm's name in the working copy, which the save and the check for a
// shared database rely on. befund may be null; otherwise it tells why a server refused, and stays
// Keiner for other causes.
bool TFO_Mandantenverwaltung02::DatenbankVerbindungTesten(const QString &alias, int slot, const QString &serverAdresse,
                                                           bool lokal, ServerBefund *befund)
{
    if (befund)
        *befund = ServerBefund::Keiner;
    TDatenbanken *d = datenbanken();
    if (!d || slot < 0 || slot > 9)
        return false;
    db::ConnectionParams p;
    if (lokal) {
        TDatenbank eintrag;
        eintrag.dbDatenbankAlias = alias;
        p.database = d->LokaleDatenbankDatei(eintrag);
        // The embedded engine would create nothing, but a missing file is no company; a link or a
        // device is none either (reading one may never end).
        if (databasePlace(p.database) != DatabasePlace::File)
            return false;
    } else {
        // The port set in the data module is handed over as the default for an address that names
        // none.
        const TServerAdresse server = ServerAdresseTeilen(serverAdresse, QString::number(m_dm.ServerPort));
        p.host = server.Host;
        p.port = server.PortNummer();
        p.database = alias;
        // Without an address the embedded engine would answer for the server.
        if (p.host.isEmpty() || !ServerPortAntwortet(p.host, p.port))
            return false;
    }
    p.user = d->dbZugang.programUser;
    p.password = d->dbZugang.programPassword;
    db::FbConnection verbindung;
    // A server database not made yet is what this probe may find: no fault for the log.
    ExceptionLogPause pause;
    try {
        verbindung.attach(p);
        WerteNachher[size_t(slot)].KompletterPfad = verbindung.serverFilePath();
        WerteNachher[size_t(slot)].Firma.clear();
        // Has its own try block so that a database without a readable firm name still passes the
        // test, with Firma left empty.
        try {
            WerteNachher[size_t(slot)].Firma = FirmaDerDatenbank(verbindung);
        } catch (const std::exception &) {
            // A database without the firm's table holds no firm to name.
        }
        verbindung.detach();
        return true;
    } catch (const db::FbError &e) {
        // The error code alone is not enough, as it covers every kind of I/O failure. Only
        // together with the "No such file" argument does it mean that the database is not there
        // yet; a file the server may not open has the same code but is logged as a fault.
        const bool keineDatenbank =
            !lokal && e.hasCode(kEinAusgabeFehler) && e.arguments().contains(QStringLiteral("No such file or directory"));
        // The server answered and found no file under the alias.
        if (befund && keineDatenbank)
            *befund = ServerBefund::KeineDatenbank;
        if (befund && !lokal && e.hasCode(db::FbError::LoginRefused))
            *befund = ServerBefund::ProgrammBenutzerAbgelehnt;
        if (!keineDatenbank)
            TFehlerProtokoll::Nachtragen(e);
        return false;
    } catch (const FeroltException &e) {
        TFehlerProtokoll::Nachtragen(e);
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

QString TFO_Mandantenverwaltung02::iniDatei() const
{
    const TGlobal *g = Global();
    return g && g->glPfade ? g->glPfade->iniDateiName() : QString();
}

// The path where a slot's local database belongs, whether or not a file is there. Empty without a
// database list, which NeueDatenbankAnzulegen takes as a reason to create nothing.
QString TFO_Mandantenverwaltung02::lokaleDatenbankDatei(int slot) const
{
    const TDatenbanken *d = datenbanken();
    if (!d)
        return {};
    TDatenbank eintrag;
    eintrag.dbDatenbankAlias = dbAliasPraefix + QString::number(slot);
    return d->LokaleDatenbankDatei(eintrag);
}

// True for a slot other than 0 that was switched on in this dialog, is local and has no file yet.
// If slot 3 is newly active and its file exists, the answer is false and MandantenSpeichern asks
// whether to take that file over.
bool TFO_Mandantenverwaltung02::NeueDatenbankAnzulegen(int slot) const
{
    // Only a slot activated here: a registered company whose file is gone is a loss to restore,
    // not an empty database to hide it.
    const TWerte &w = WerteNachher[size_t(slot)];
    return slot > 0 && w.Aktiv && w.Lokal && !WerteVorher[size_t(slot)].Aktiv && !lokaleDatenbankDatei(slot).isEmpty()
        && !QFileInfo::exists(lokaleDatenbankDatei(slot));
}

// The server counterpart of NeueDatenbankAnzulegen. That a database is missing can only be learned
// from the server's answer, so the result of the connection test has to be passed in.
bool TFO_Mandantenverwaltung02::ServerDatenbankAnzubieten(int slot, ServerBefund befund) const
{
    const TWerte &w = WerteNachher[size_t(slot)];
    return befund == ServerBefund::KeineDatenbank && slot > 0 && w.Aktiv && !w.Lokal && !WerteVorher[size_t(slot)].Aktiv;
}

// A server slot set up here whose alias leads to the database another company of this
// installation already works in: registered unasked, two companies would write into one firm.
int TFO_Mandantenverwaltung02::MandantDerselbenServerDatenbank(int slot) const
{
    const TWerte &w = WerteNachher[size_t(slot)];
    const TWerte &v = WerteVorher[size_t(slot)];
    // Nothing to compare for a local slot or before a successful test has supplied the path. A
    // server slot that was already registered at the same address is left out too, so a company in
    // use is not questioned at each save.
    if (w.Lokal || w.KompletterPfad.isEmpty()
        || (v.Aktiv && !v.Lokal && v.DatenbankPfad.trimmed() == w.DatenbankPfad.trimmed()))
        return -1;
    const QString ini = iniDatei();
    for (int m = 0; m < 10; ++m) {
        const TWerte &a = WerteNachher[size_t(m)];
        if (m == slot || !a.Aktiv || !WerteVorher[size_t(m)].Aktiv || a.Lokal
            || a.DatenbankPfad.trimmed().compare(w.DatenbankPfad.trimmed(), Qt::CaseInsensitive) != 0)
            continue;
        // A slot not tested yet has no path in the working copy, so the one in its INI section is
        // used. While slot 2 is checked, slot 5 is normally still untested and its path comes from
        // "Database 5".
        const QString pfad = !a.KompletterPfad.isEmpty() ? a.KompletterPfad
                                                         : IniWertLesen(ini, sektion(m), QStringLiteral("DatabaseCompletePath"));
        if (pfad == w.KompletterPfad)
            return m;
    }
    return -1;
}

// The one question before an existing database becomes a slot's; where it is another company's,
// it names that company as the grid lists it, and the firm its database holds.
bool TFO_Mandantenverwaltung02::VorhandeneDatenbankUebernehmen(int slot, const QString &datenbank, int andererMandant)
{
    const QString name = WerteNachher[size_t(slot)].Name.trimmed();
    QString frage = QStringLiteral("Am Platz des Mandanten liegt bereits die Datenbank \"%1\".").arg(QDir::toNativeSeparators(datenbank));
    QString mandant = QStringLiteral("\"%1\"").arg(name);
    if (andererMandant >= 0) {
        const QString firma = WerteNachher[size_t(slot)].Firma;
        frage += QStringLiteral(" Sie ist die Datenbank des Mandanten Nr. %1 \"%2\" und enthält die Daten der Firma \"%3\".")
                     .arg(cxGridMandanten->item(andererMandant, spNummer)->text(),
                          cxGridMandanten->item(andererMandant, spName)->text(),
                          firma.isEmpty() ? QStringLiteral("(ohne Namen)") : firma);
        // With two companies in one question the number is put in front of the name as well, so
        // that the user can tell the rows apart.
        mandant = QStringLiteral("Nr. %1 ").arg(cxGridMandanten->item(slot, spNummer)->text()) + mandant;
    }
    frage += QStringLiteral("\n\r\n\rSoll sie als Datenbank des Mandanten %1 übernommen werden?").arg(mandant);
    return FrageJaNein(frage, QStringLiteral("Vorhandene Datenbank")) == ferolt::ui::ButtonYes;
}

// Returns true only when all parts are stored. On false the hint text, its position and
// EingabeFehler are set for EingabeFehlerAnzeigen. All checks run before the first database is
// made, so an entry error in the last slot does not leave databases behind for the earlier ones.
bool TFO_Mandantenverwaltung02::MandantenSpeichern()
{
    HintText.clear();
    QList<int> neuAngelegt;
    // Databases made by this save: a save that fails later (another slot, the INI file) takes them
    // away again, so that no company is left made without its entry.
    QList<db::ConnectionParams> gemacht;
    const auto gemachteVerwerfen = [&] {
        for (const db::ConnectionParams &p : std::as_const(gemacht)) {
            try {
                // An empty host marks a local database, which is removed as a file; a server
                // database has to be attached and dropped. Each entry has its own try block, so
                // one failure does not keep the rest from being removed.
                if (p.host.isEmpty()) {
                    QFile::remove(p.database);
                } else {
                    db::FbConnection c;
                    c.attach(p);
                    c.dropDatabase();
                }
            } catch (const std::exception &) {
                // A server database the program's user may not drop stays for its administrator.
            }
        }
        gemacht.clear();
    };
    const int aktiv = aktiverMandant();
    bool einzelplatz = false;
    if (const TGlobal *g = Global(); g && g->glInstallation)
        einzelplatz = g->glInstallation->isInstallationsart == isaEinzelplatz;

    bool einerAktiv = false;
    std::array<bool, 10> anzulegen{};
    for (int n = 0; n < 10; ++n) {
        TWerte &w = WerteNachher[size_t(n)];
        // Inactive slots are not checked at all: their name is cleared further down and their
        // server is not contacted.
        if (!w.Aktiv)
            continue;
        einerAktiv = true;
        QString fehler;
        int spalte = spName;
        const QString name = w.Name.trimmed();
        if (name.isEmpty()) {
            fehler = kNameLeer;
        } else if (!IniDocument::canHoldValue(w.Name)) {
            // Checked before anything is made: the INI could not register it afterwards.
            fehler = kNameZeilenumbruch;
        } else {
            for (int m = 0; m < n; ++m)
                if (WerteNachher[size_t(m)].Name.trimmed() == name) {
                    fehler = kNameDoppelt;
                    break;
                }
        }
        bool verbunden = true;
        ServerBefund befundDesSlots = ServerBefund::Keiner;
        // The company in use is checked through the connection the program already holds. If that
        // is closed, it is opened just to read the path and closed again, so the rest of the
        // program finds it as it was.
        if (n == aktiv) {
            TDatenbanken *d = datenbanken();
            db::FbConnection *c = d ? d->dbAktiveDatenbank->dbIB_Connection : nullptr;
            verbunden = false;
            if (c) {
                try {
                    const bool warVerbunden = c->isConnected();
                    if (!warVerbunden)
                        c->attach();
                    w.KompletterPfad = c->serverFilePath();
                    if (!warVerbunden)
                        c->detach();
                    verbunden = true;
                } catch (const std::exception &) {
                }
            }
        } else if (NeueDatenbankAnzulegen(n)) {
            // Made only once every slot has passed its checks.
            anzulegen[size_t(n)] = true;
        } else if (const QString platz = lokaleDatenbankDatei(n);
                   w.Lokal && !WerteVorher[size_t(n)].Aktiv && databasePlace(platz) != DatabasePlace::File) {
            // A link or a device in the slot's place is neither a new company nor an existing one.
            fehler = databasePlaceRefusal(platz);
        } else if (w.Lokal && !WerteVorher[size_t(n)].Aktiv && !VorhandeneDatenbankUebernehmen(n, platz, -1)) {
            // Reached when the user declines to take over the file in the slot's place. The slot
            // then fails the check, so the file is neither overwritten nor registered.
            fehler = kVorhandeneDatenbank.arg(QDir::toNativeSeparators(platz));
        } else {
            ServerBefund &befund = befundDesSlots;
            const QString alias = dbAliasPraefix + QString::number(n);
            // Registered slots, new server slots and new local slots whose existing file the user
            // has just accepted arrive here. The test also fills in KompletterPfad, which goes
            // into the INI file.
            verbunden = DatenbankVerbindungTesten(alias, n, w.DatenbankPfad, w.Lokal, &befund);
            if (!verbunden && ServerDatenbankAnzubieten(n, befund)) {
                anzulegen[size_t(n)] = true;
                // Counts as passed for now, so that the error block below is skipped. Whether the
                // database is really created is asked later, when all slots have been checked.
                verbunden = true;
            } else if (const int anderer = MandantDerselbenServerDatenbank(n);
                       verbunden && anderer >= 0 && !VorhandeneDatenbankUebernehmen(n, w.KompletterPfad, anderer)) {
                fehler = kVorhandeneDatenbank.arg(w.KompletterPfad);
            }
        }
        if (!verbunden) {
            // A connection error takes the place of a name error found above. A single workstation
            // gets the short text and the name cell, because its server column is hidden.
            fehler = einzelplatz ? kVerbindungKurz : kVerbindungLang;
            if (!einzelplatz)
                spalte = spDatenbank;
            // The administrator reading the text is the one to act: it names what the server refused.
            if (befundDesSlots == ServerBefund::ProgrammBenutzerAbgelehnt)
                fehler += kProgrammBenutzerAbgelehnt.arg(ServerAdresseTeilen(w.DatenbankPfad).Host,
                                                         datenbanken()->dbZugang.programUser.trimmed().toUpper());
        }
        if (!fehler.isEmpty()) {
            m_dm.EingabeFehler = 1;
            HintText = fehler;
            HintKoord = zellenPosition(n, spalte);
            if (spalte == spDatenbank)
                HintKoord.rx() += 30;
            return false;
        }
    }
    // At least one company must remain active, or nobody could log on. The later search for a new
    // automatic logon relies on this too.
    if (!einerAktiv) {
        m_dm.EingabeFehler = 1;
        HintKoord = zellenPosition(0, spAktiv);
        HintText = kKeinMandant;
        return false;
    }

    // A workstation works on a server slot as the program's user (tested above); the server's
    // administrator is needed only where a database is made or backed up, so only a typed
    // password is checked here, before it is stored.
    const QString sysdbaEingabe = EditSysdbaKennwort->text();
    // A typed password wins over the stored one. It is needed again further down, when a server
    // database is created.
    const QString sysdba = !sysdbaEingabe.isEmpty() ? sysdbaEingabe : datenbanken() ? datenbanken()->dbZugang.sysdbaPassword : QString();
    for (int n = 0; n < 10; ++n) {
        const TWerte &w = WerteNachher[size_t(n)];
        if (!w.Aktiv || w.Lokal || sysdbaEingabe.isEmpty())
            continue;
        const TServerAdresse server = ServerAdresseTeilen(w.DatenbankPfad, QString::number(m_dm.ServerPort));
        // An empty reason means that the server accepted the password. Testing every active server
        // slot here, before anything is created, means that a mistyped password costs nothing but
        // the message.
        const QString grund = SysdbaAnmeldungAbgelehnt(server.Host, server.PortNummer(), sysdba, ServerProbeTimeoutMs);
        if (grund.isEmpty())
            continue;
        m_dm.EingabeFehler = 1;
        HintText = grund + QStringLiteral("\n\rBitte tragen Sie unten das Kennwort ein, das der Administrator des Servers für SYSDBA vergeben hat.");
        HintKoord = zellenPosition(n, spDatenbank);
        HintKoord.rx() += 30;
        return false;
    }

    // Second pass, over the slots marked above. A new local database is made without a question,
    // while one on a server needs the user's consent, because it is created on a computer others
    // use.
    for (int n = 0; n < 10; ++n) {
        if (!anzulegen[size_t(n)])
            continue;
        QString fehler;
        const TWerte &w = WerteNachher[size_t(n)];
        const QString alias = dbAliasPraefix + QString::number(n);
        if (!w.Lokal
            && FrageJaNein(QStringLiteral("Auf dem Firebird-Server \"%1\" besteht unter dem Alias \"%2\" noch keine Datenbank.\n\r\n\r"
                                          "Soll die Datenbank des Mandanten \"%3\" dort neu angelegt werden?")
                               .arg(w.DatenbankPfad.trimmed(), alias, w.Name.trimmed()),
                           QStringLiteral("Neuen Mandanten anlegen"))
                   != ferolt::ui::ButtonYes) {
            // Declined: nothing is made, and the slot is not saved without its database.
            gemachteVerwerfen();
            m_dm.EingabeFehler = 1;
            HintText = kVerbindungLang;
            HintKoord = zellenPosition(n, spDatenbank);
            HintKoord.rx() += 30;
            return false;
        }
        try {
            HourglassCursor sanduhr;
            if (w.Lokal) {
                createCompanyDatabase(lokaleDatenbankDatei(n), iniDatei(), QFileInfo(iniDatei()).absolutePath(), false);
                db::ConnectionParams datei;
                datei.database = lokaleDatenbankDatei(n);
                // Entered only after the creation has succeeded, so a failed attempt is not in the
                // list. Existing databases that were taken over never get into it, and so the
                // clean-up cannot delete them.
                gemacht.append(datei);
            } else {
                const TServerAdresse server = ServerAdresseTeilen(w.DatenbankPfad, QString::number(m_dm.ServerPort));
                db::ConnectionParams p;
                p.host = server.Host;
                p.port = server.PortNummer();
                p.database = alias;
                p.user = datenbanken()->dbZugang.programUser;
                p.password = datenbanken()->dbZugang.programPassword;
                p.charset = QStringLiteral("UTF8");
                // A workstation's company keeps its files in the data folder its network set-up named,
                // which every workstation reaches, not in this one's program folder.
                QMap<int, QString> ordner;
                const QString programm = Global() && Global()->glPfade ? Global()->glPfade->pfFrontend : QString();
                for (const auto &[art, pfadArt] : {std::pair{1, 3}, std::pair{5, 13}, std::pair{6, 12}, std::pair{58, 14}, std::pair{59, 15}})
                    if (const QString o = ferolt::configuration::InstallationsPfadHolen(pfadArt, programm); !o.isEmpty())
                        ordner.insert(art, o);
                // The administrator's password, proven above, lets the program's user create it.
                createServerCompanyDatabase(p, iniDatei(), QFileInfo(iniDatei()).absolutePath(), sysdba, ordner);
                gemacht.append(p);
            }
            // Proves that the program's user can work in the new database and at the same time
            // records its path. Without this call DatabaseCompletePath would be written without
            // the path of the new database.
            if (!DatenbankVerbindungTesten(alias, n, w.DatenbankPfad, w.Lokal))
                fehler = einzelplatz ? kVerbindungKurz : kVerbindungLang;
        } catch (const std::exception &e) {
            fehler = QString::fromUtf8(e.what());
        }
        if (!fehler.isEmpty()) {
            // Also removes the database of this slot when it was created but then failed the test,
            // because it is already in the list.
            gemachteVerwerfen();
            m_dm.EingabeFehler = 1;
            HintText = fehler;
            HintKoord = zellenPosition(n, spName);
            return false;
        }
        neuAngelegt.append(n);
    }

    // Marks the slots whose INI section has to be rewritten. For an inactive slot the server does
    // not count: one that was inactive before and was switched on and off again, ending inactive,
    // is not written.
    bool geaendert = false;
    for (int n = 0; n < 10; ++n) {
        TWerte &w = WerteNachher[size_t(n)];
        const TWerte &v = WerteVorher[size_t(n)];
        if (!w.Aktiv)
            w.Name.clear();
        w.WerteGeaendert = w.Name != v.Name || w.Aktiv != v.Aktiv
            || (w.Aktiv && (w.DatenbankPfad != v.DatenbankPfad || w.Lokal != v.Lokal));
        geaendert = geaendert || w.WerteGeaendert;
    }

    // The automatic logon follows the first active slot when its company is gone.
    TAutomatischeAnmeldung *auto_ = Global() ? Global()->glAutomatischeAnmeldung.get() : nullptr;
    int neueAnmeldung = -1;
    // The stored number is used as an array index, so it is tested against 0 to 9 first. If the
    // automatic logon uses slot 4, which is now inactive, and slots 1 and 6 are active, it moves
    // to slot 1.
    if (auto_ && auto_->aaAktiv && auto_->aaDatenbankNummer >= 0 && auto_->aaDatenbankNummer <= 9
        && !WerteNachher[size_t(auto_->aaDatenbankNummer)].Aktiv) {
        for (int i = 0; i < 10 && neueAnmeldung < 0; ++i)
            if (WerteNachher[size_t(i)].Aktiv)
                neueAnmeldung = i;
    }

    if (geaendert || neueAnmeldung >= 0) {
        // Without any change the INI file is not touched. A missing file counts as a failure and
        // is not created anew.
        const QString ini = Global() && Global()->glPfade ? Global()->glPfade->iniDateiName() : QString();
        // Read, changed and replaced in one step under the file's lock: a failure leaves the old
        // file as it was, and a workstation writing at the same time loses nothing.
        const bool ok = !ini.isEmpty() && QFileInfo(ini).isFile() && IniDocument::change(ini, [&](IniDocument &doc) {
            for (int n = 0; n < 10; ++n) {
                const TWerte &w = WerteNachher[size_t(n)];
                // Unchanged slots are skipped, so entries that another workstation has changed in
                // the meantime are not overwritten with the values read when the dialog opened.
                if (!w.WerteGeaendert)
                    continue;
                const QString s = sektion(n);
                if (!(doc.setValue(s, QStringLiteral("DBName"), w.Name)
                      && doc.setValue(s, QStringLiteral("DatabasePath"), dbAliasPraefix + QString::number(n))
                      && doc.setValue(s, QStringLiteral("DatabaseCompletePath"), w.KompletterPfad)
                      && doc.setValue(s, QStringLiteral("ServerType"), w.Lokal ? QStringLiteral("Local") : QStringLiteral("Remote"))
                      && doc.setValue(s, QStringLiteral("ServerIP"), w.Lokal ? dbServerAdresseStandard : w.DatenbankPfad)))
                    return IniDocument::Edit::Refused;
            }
            if (neueAnmeldung >= 0)
                doc.setValue(QStringLiteral("LogonSettings"), QStringLiteral("DatabaseNo"), QString::number(neueAnmeldung));
            return IniDocument::Edit::Save;
        });
        if (!ok) {
            // The INI file does not name the new databases, so they are removed again. From here
            // on, after a successful write, they belong to registered companies and must stay.
            gemachteVerwerfen();
            m_dm.EingabeFehler = 1;
            HintKoord = zellenPosition(0, spName);
            HintText = kNichtGespeichert;
            return false;
        }
    }

    if (!sysdbaEingabe.isEmpty()) {
        TDatenbanken *d = datenbanken();
        // Comes after the INI entries. A failure here reports an error but removes no database,
        // since the companies are already registered.
        if (!DatabaseAccounts::storeSysdbaPassword(iniDatei(), sysdbaEingabe)) {
            m_dm.EingabeFehler = 1;
            HintKoord = zellenPosition(0, spName);
            HintText = kNichtGespeichert;
            return false;
        }
        if (d)
            d->dbZugang.sysdbaPassword = sysdbaEingabe;
        EditSysdbaKennwort->clear();
    }

    // Reported only now that everything is stored, so that no company is announced that a later
    // failure would have taken away.
    for (int n : std::as_const(neuAngelegt))
        MeldungHinweis(QStringLiteral("Die Datenbank des Mandanten \"%1\" wurde neu angelegt:\r\n%2\r\n\r\nUm mit ihm zu "
                                      "arbeiten, melden Sie sich über das kleine Schloss unten links im Hauptfenster ab und "
                                      "wählen ihn bei der Anmeldung aus. Er hat nur den Benutzer \"Administrator\" mit seinem "
                                      "Anfangskennwort.")
                           .arg(WerteNachher[size_t(n)].Name.trimmed(),
                                WerteNachher[size_t(n)].Lokal ? QDir::toNativeSeparators(lokaleDatenbankDatei(n))
                                                              : WerteNachher[size_t(n)].KompletterPfad));

    if (neueAnmeldung >= 0) {
        MeldungHinweis(QStringLiteral("Sie haben den Mandanten %1 deaktiviert. \n\rDieser Mandant war für die "
                                      "automatische Anmeldung beim Programmstart angegeben. \n\rDie automatische "
                                      "Anmeldung wird sich ab jetzt mit dem Mandanten %2 anmelden. \n\r\n\rSie können "
                                      "diese Einstellung jederzeit in der Konfiguration ändern.")
                           .arg(WerteVorher[size_t(auto_->aaDatenbankNummer)].Name, WerteNachher[size_t(neueAnmeldung)].Name));
        auto_->aaDatenbankNummer = neueAnmeldung;
    }
    return true;
}

// Returns true when the data module reports no faulty field. Otherwise it points at the cell with
// a balloon, or falls back to a general message when there is no control or no text. The error
// marks are cleared either way, so the next save starts without them.
bool TFO_Mandantenverwaltung02::EingabeFehlerAnzeigen()
{
    bool ergebnis = true;
    const QString feld = m_dm.DatensatzPruefung();
    if (feld.isEmpty()) {
        m_dm.SteuerElementZuordnung->FarbenDerSteuerelementeZuruecksetzen();
    } else {
        ergebnis = false;
        QWidget *control = m_dm.SteuerElementZuordnung->SetzeFokusBeiSteuerElement();
        if (control && !HintText.isEmpty()) {
            BalloonHintFehlerEinrichten(*BalloonHint1);
            QWidget *flaeche = cxGridMandanten->viewport();
            BalloonHint1->showAt(flaeche, HintText, BalloonHintAnzeigeDauer(int(HintText.size())));
            // HintKoord is relative to the viewport, so it is converted to screen coordinates
            // here. The move follows showAt, which places the balloon by the widget and not by the
            // cell.
            BalloonHint1->move(flaeche->mapToGlobal(HintKoord));
        } else {
            MeldungEingabeUnvollstaendig(feld);
        }
    }
    m_dm.EingabeFehler = 0;
    m_dm.EingabeFehlerName = 0;
    return ergebnis;
}

void TFO_Mandantenverwaltung02::ActionSchliessenExecute()
{
    BalloonHint1->hideBalloon();
    // Takes the focus away from a cell editor that is still open, which makes it commit its text.
    // Without this, F10 pressed while typing would save the old value of the cell.
    ButtonSpeichern->setFocus();
    bool gespeichert = false;
    {
        // The block ends the hourglass before the error balloon or message appears.
        HourglassCursor sanduhr;
        gespeichert = MandantenSpeichern();
    }
    // Called after a successful save too, because it also resets the colours and the error marks.
    const bool keinFehler = EingabeFehlerAnzeigen();
    if (gespeichert && keinFehler)
        accept();
}

void TFO_Mandantenverwaltung02::ActionAbbrechenExecute()
{
    // Any result other than QDialog::Accepted, which is 1, makes MandantenverwaltungAnzeigen
    // report a cancel.
    done(3);
}

// Saving, cancelling and closing the window all end here. The list of databases is refreshed in
// each case, while the form still exists.
void TFO_Mandantenverwaltung02::done(int result)
{
    BalloonHint1->hideBalloon();
    if (TDatenbanken *d = datenbanken()) {
        try {
            d->AktualisiereDatenbanken(d->dbAktiveDatenbank->dbIB_Connection, d->dbAktiveDatenbank->dbIB_Transaction);
        } catch (const std::exception &) {
            // A vanished INI file leaves the list as it was.
        }
    }
    FeroltForm::done(result);
}

// Returns 1 after a save and 2 otherwise. The logoff request is handed over only after a save: if
// the user deactivates the current company and then cancels, the parameter stays false.
int MandantenverwaltungAnzeigen(bool &AktiverMandantDeaktiviert, QWidget *parent)
{
    AktiverMandantDeaktiviert = false;
    // The form keeps a reference to the data module, so dm is declared first and is therefore
    // destroyed last.
    std::unique_ptr<TFO_MandantenverwaltungDM> dm;
    std::unique_ptr<TFO_Mandantenverwaltung02> form;
    {
        HourglassCursor sanduhr;
        dm = std::make_unique<TFO_MandantenverwaltungDM>();
        dm->AktivenMandantenAbmelden = false;
        form = std::make_unique<TFO_Mandantenverwaltung02>(*dm, parent);
    }
    if (form->exec() != QDialog::Accepted)
        return 2;
    AktiverMandantDeaktiviert = dm->AktivenMandantenAbmelden;
    return 1;
}
