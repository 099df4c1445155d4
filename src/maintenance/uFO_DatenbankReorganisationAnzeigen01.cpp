/*
 * Shows the dialog that rebuilds the active company database by backing it up and restoring it. A
 * run checks the user's right and foreign connections, logs the database off, runs the cycle and
 * logs on again before it clears record locks and aligns the generators. Everything runs in the
 * GUI thread, so progress text is painted by hand between the steps. Small guard objects undo the
 * logoff and the blocked close action on each way out. The result code and TSicherungsFolge
 * together decide which message the user reads.
 */
#include "uFO_DatenbankReorganisationAnzeigen01.h"
#include "platform/ui/TextLabel.h"

#include "uFO_DatensicherungDM.h"
#include "uUN_DatenbankWartungsRoutinen.h"
#include "uUN_UpdateSicherung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FeroltButton.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString NichtDurchgefuehrt = QStringLiteral("Die Reorganisation wurde nicht durchgeführt.");

const QString Datenverlust = QStringLiteral("ACHTUNG: Das Arbeiten mit einer fehlerhaften Datenbank kann zu einem kompletten "
                                           "Datenverlust führen.");

// Picks the text for a failed cycle; status 0 must not come here. The order of the tests matters:
// possible damage comes first, then a refused shutdown, then other failures with 251, because the
// later texts say the database is unchanged or simply that nothing was done. Example: 250 with
// DatenbankUnveraendert set passes all three tests and gets the general text of the switch.
QString statusMeldung(std::uint8_t status, const TSicherungsFolge &folge)
{
    const QString z = QStringLiteral("\r\n");
    // A failed restore onto a server's live database may have left it damaged; its proved copy stays.
    if ((status == 250 || status == 251) && !folge.DatenbankUnveraendert) {
        QString m = QStringLiteral("Beim Zurückschreiben der reorganisierten Datenbank ist ein Fehler aufgetreten. Die Integrität "
                                   "der Datenbank ist nicht mehr gewährleistet.");
        if (!folge.Ursache.isEmpty())
            m += z + folge.Ursache;
        // The sentence about the kept copy appears only when there is one, so the user is not sent
        // looking for a file that does not exist.
        if (!folge.BewahrteKopie.isEmpty())
            m += z + z + BewahrteKopieSatz(folge);
        return m + z + QStringLiteral("Bitte schließen Sie die Anwendung und kontaktieren Sie den Support.") + z + z + Datenverlust;
    }
    // A refused shutdown (a workstation logged on since, another program on the file): its text already says nothing was changed.
    if (status == 251 && folge.AbschaltungAbgelehnt)
        return folge.Ursache + z + NichtDurchgefuehrt;
    // A tool error (gbak missing, a full disk) leaves the database as it was: the file copy was put back.
    if (status == 251)
        return QStringLiteral("Bei der Reorganisation ist ein Fehler aufgetreten.") + (folge.Ursache.isEmpty() ? QString() : z + folge.Ursache) +
               z + z + QStringLiteral("Die Datenbank ist unverändert.") + z + NichtDurchgefuehrt;
    // 251 has been answered completely above; what arrives here is 250 with an unchanged database,
    // 253, 254 or any other code.
    switch (status) {
    // 250 (the rebuilt database did not replace the old one) is a failure too: silence would read as done.
    case 253:
        return QStringLiteral("Beim Versuch die Datenbank zu kopieren ist ein Fehler aufgetreten.") + z + NichtDurchgefuehrt;
    case 254: return QStringLiteral("Die Datenbank konnte nicht gefunden werden.") + z + NichtDurchgefuehrt;
    default: return QStringLiteral("Bei der Durchführung der Reorganisation ist ein Fehler aufgetreten.") + z + NichtDurchgefuehrt;
    }
}


// Without a logged-on user or a loaded set of rights the answer is no, so a missing object blocks
// the run instead of allowing it.
bool rechtVorhanden()
{
    const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
    return b && b->bnRechte && b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt;
}

} // namespace

// Transaction and query share the main connection. The pointer is null when the main data module
// does not exist, and the transaction has to be created first because the query is given its
// address.
TFO_DatenbankReorganisationAnzeigenDM::TFO_DatenbankReorganisationAnzeigenDM(QObject *parent) : QObject(parent)
{
    db::FbConnection *c = TFO_HauptdatenModulDM::instance() ? &TFO_HauptdatenModulDM::instance()->IB_ConnectionMain : nullptr;
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    IB_TransactionDatenbankReorganisation = std::make_unique<db::FbTransaction>(c, o);
    IBOQueryDatenbankReorganisation = std::make_unique<db::FbQuery>(c, IB_TransactionDatenbankReorganisation.get());
}

TFO_DatenbankReorganisationAnzeigenDM::~TFO_DatenbankReorganisationAnzeigenDM() = default;

// Builds the window around two actions. Buttons and function keys both lead to the same action, so
// enabling or disabling that action governs every way to start it.
TFO_DatenbankReorganisationAnzeigen01::TFO_DatenbankReorganisationAnzeigen01(QWidget *parent) : FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_DatenbankReorganisationAnzeigen01"));
    setWindowTitle(QStringLiteral("Datenbank reorganisieren"));
    setProperty("HelpContext", 100);
    // Takes away minimise and maximise and marks the window as one of fixed size, matching the
    // fixed height set at the end.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMinMaxButtonsHint);
    auto *layout = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    auto *bild = new QLabel(this);
    bild->setFixedSize(65, 65);
    bild->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(60, 60));
    oben->addWidget(bild);
    oben->addWidget(ferolt::ui::textLabel(QStringLiteral("Reorganisation der Datenbank"), this, true), 1);
    layout->addLayout(oben);
    layout->addWidget(ferolt::ui::textLabel(QStringLiteral("Eine Reorganisation der Datenbank kann nur durchgeführt werden, wenn außer Ihnen "
                                          "kein Benutzer mehr an der Datenbank angemeldet ist.\n\nDa bei der Reorganisation "
                                          "temporäre Dateien erzeugt werden, muss auf dem Festplattenlaufwerk genügend "
                                          "Speicherplatz vorhanden sein."),
                           this, false));
    layout->addWidget(ferolt::ui::textLabel(QStringLiteral("Achtung:"), this, true));
    layout->addWidget(ferolt::ui::textLabel(QStringLiteral("Sie sollten in jedem Fall vor der Reorganisation der Datenbank eine "
                                          "Datensicherung durchführen, um so eventuellen Datenverlusten vorzubeugen. "),
                           this, false));
    // Kept as a member because vorgangAnzeigen rewrites the text at each step.
    RzLabelAktuellerVorgang = ferolt::ui::textLabel(QStringLiteral("Aktueller Vorgang:"), this, true);
    RzLabelAktuellerVorgang->setObjectName(QStringLiteral("RzLabelAktuellerVorgang"));
    layout->addWidget(RzLabelAktuellerVorgang);

    ActionRegorganisationDurchfuehren = new QAction(QStringLiteral("Durchführen..."), this);
    ActionRegorganisationDurchfuehren->setObjectName(QStringLiteral("ActionRegorganisationDurchfuehren"));
    ActionRegorganisationDurchfuehren->setShortcut(Qt::Key_F10);
    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setObjectName(QStringLiteral("ActionSchliessen"));
    ActionSchliessen->setShortcut(Qt::Key_F12);
    // The actions must belong to the window itself for F10 and F12 to work wherever the focus is
    // within it.
    addAction(ActionRegorganisationDurchfuehren);
    addAction(ActionSchliessen);
    connect(ActionRegorganisationDurchfuehren, &QAction::triggered, this,
            &TFO_DatenbankReorganisationAnzeigen01::ActionRegorganisationDurchfuehrenExecute);
    connect(ActionSchliessen, &QAction::triggered, this, &TFO_DatenbankReorganisationAnzeigen01::ActionSchliessenExecute);

    auto *unten = new QHBoxLayout;
    unten->addStretch();
    AdvGlassButtonFerolt1 = new ferolt::ui::FeroltButton(ActionRegorganisationDurchfuehren->text(), this);
    AdvGlassButtonFerolt1->setObjectName(QStringLiteral("AdvGlassButtonFerolt1"));
    AdvGlassButtonFerolt1->setAction(ActionRegorganisationDurchfuehren);
    AdvGlassButtonFeroltSchliessen = new ferolt::ui::FeroltButton(ActionSchliessen->text(), this);
    AdvGlassButtonFeroltSchliessen->setObjectName(QStringLiteral("AdvGlassButtonFeroltSchliessen"));
    AdvGlassButtonFeroltSchliessen->setAction(ActionSchliessen);
    unten->addWidget(AdvGlassButtonFerolt1);
    unten->addWidget(AdvGlassButtonFeroltSchliessen);
    layout->addLayout(unten);

    JvBalloonHintInfo = new ferolt::ui::BalloonHint(this);
    JvBalloonHintInfo->setIcon(ferolt::ui::BalloonHint::Icon::Error);
    ferolt::ui::EnterAsTab::install(this);
    setMinimumWidth(480);
    // Has to come after the last widget is in the layout, since sizeHint would otherwise give too
    // small a height.
    setFixedHeight(sizeHint().height());
}

TFO_DatenbankReorganisationAnzeigen01::~TFO_DatenbankReorganisationAnzeigen01() = default;

// Any key that reaches the form first removes an open balloon hint, then gets its normal handling.
void TFO_DatenbankReorganisationAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    JvBalloonHintInfo->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// The steps block the event loop, so a changed label would not show until the end. repaint draws
// it at once and processEvents lets waiting events through, which may include user input: callers
// must have disabled the actions before.
void TFO_DatenbankReorganisationAnzeigen01::vorgangAnzeigen(const QString &schritt)
{
    RzLabelAktuellerVorgang->setText(QStringLiteral("Aktueller Vorgang: %1").arg(schritt));
    repaint();
    QApplication::processEvents();
}

// Accepted only says that the user closed the dialog by this action, not that a reorganisation
// took place.
void TFO_DatenbankReorganisationAnzeigen01::ActionSchliessenExecute() { done(QDialog::Accepted); }

// Runs the whole cycle. The start action comes back only on the two ways out where nothing was
// done, foreign connections and a refused shutdown. After a finished or failed cycle it stays off,
// and a new attempt needs the dialog to be opened again.
void TFO_DatenbankReorganisationAnzeigen01::ActionRegorganisationDurchfuehrenExecute()
{
    // The right may have been taken away while the dialog was open.
    if (!rechtVorhanden()) {
        MeldungFehlendeRechte();
        return;
    }
    // Switched off before the first vorgangAnzeigen: its processEvents could otherwise deliver
    // another F10 and start a second run inside the first.
    ActionRegorganisationDurchfuehren->setEnabled(false);
    ActionSchliessen->setEnabled(false);
    // Gives the close action back on every return and also when an exception leaves the method, so
    // the user is not left with a dead button.
    struct SchliessenFreigeben
    {
        QAction *a;
        ~SchliessenFreigeben() { a->setEnabled(true); }
    } freigeben{ActionSchliessen};
    HourglassCursor sanduhr;
    TDatenbanken &d = *Global()->glDatenbanken;
    // The main window logged the company off before the dialog; its entry stays known.
    const int n = d.dbNummerAktiveDatenbank >= 0 ? d.dbNummerAktiveDatenbank : d.dbAktiveDatenbank->dbDatenbankNummer;
    // The forced shutdown of the cycle would throw other users off with their unsaved work.
    if (FremdeVerbindungenZaehlen(n) > 0) {
        // The wait cursor ends before the message, so that it does not hang over a box waiting for
        // an answer.
        sanduhr.ende();
        FremdeVerbindungenMelden(n);
        ActionRegorganisationDurchfuehren->setEnabled(true);
        return;
    }
    vorgangAnzeigen(QStringLiteral("Abmelden der Datenbank"));
    d.Abmelden();
    // Starts as a failure, so only a real 0 from the cycle can lead to the success message.
    std::uint8_t status = 255;
    TSicherungsFolge folge;
    bool abgelehnt = false;
    {
        // Logs on again when the block ends, also if the cycle throws. It uses the number n taken
        // before the logoff and not the active database, which may be gone by then.
        struct Anmelden
        {
            TFO_DatenbankReorganisationAnzeigen01 *f;
            TDatenbanken &d;
            int n;
            ~Anmelden()
            {
                f->vorgangAnzeigen(QStringLiteral("Anmelden an der Datenbank"));
                d.Anmelden(n);
            }
        } anmelden{this, d, n};
        vorgangAnzeigen(QStringLiteral("Reorganisation wird durchgeführt..."));
        // Must run between logoff and logon, as the program's own connection would stand in the
        // way of the shutdown. folge receives the details that statusMeldung needs beyond the bare
        // code.
        status = DatenbankSichernUndZuruecksichern(n, &folge);
        // A refused shutdown is read before the logon: that would meet the same other program,
        // whose end the message asks for.
        abgelehnt = status != 0 && folge.AbschaltungAbgelehnt;
        if (abgelehnt) {
            // This message appears while the logon guard is still waiting; its destructor runs
            // only when the block closes, after the user has confirmed.
            sanduhr.ende();
            const QString meldung = statusMeldung(status, folge);
            if (!meldung.isEmpty())
                MeldungHinweis(meldung);
        }
    }
    // Nothing ran: once the other program or user is gone the person tries again in this dialog.
    if (abgelehnt) {
        ActionRegorganisationDurchfuehren->setEnabled(true);
        return;
    }
    // From here on the logon has been tried again, which both follow-up steps rely on.
    if (status == 0) {
        QString zusatz;
        // After a good cycle these are extras: their failure is named, not hidden.
        try {
            // Results below 128 pass without a note; 128 and above count as failure.
            if (AlleSperrDatensaetzeLoeschen(nullptr) >= 128)
                zusatz += QStringLiteral("\r\n") + QStringLiteral("Die Datensatzsperren konnten nicht entfernt werden.");
        } catch (const std::exception &) {
            // An exception adds the same sentence as a bad result code and stops here, so the
            // second step and the success message still follow.
            zusatz += QStringLiteral("\r\n") + QStringLiteral("Die Datensatzsperren konnten nicht entfernt werden.");
        }
        try {
            // Uses the active database's own transaction, or null when the logon brought no active
            // database back.
            if (AlleGeneratorenAufMaxIDSetzen(d.dbAktiveDatenbank ? d.dbAktiveDatenbank->dbIB_Transaction : nullptr) != 0)
                zusatz += QStringLiteral("\r\n") + QStringLiteral("Die Zähler der Datensätze konnten nicht abgeglichen werden.");
        } catch (const std::exception &) {
            zusatz += QStringLiteral("\r\n") + QStringLiteral("Die Zähler der Datensätze konnten nicht abgeglichen werden.");
        }
        vorgangAnzeigen(QStringLiteral("Reorganisation erfolgreich"));
        sanduhr.ende();
        // The cycle itself succeeded, so the success text stays even with failures in the extras.
        // If both fail, two more lines follow it.
        MeldungHinweis(QStringLiteral("Die Reorganisation der Datenbank wurde erfolgreich durchgeführt.") + zusatz);
    } else {
        sanduhr.ende();
        const QString meldung = statusMeldung(status, folge);
        if (!meldung.isEmpty())
            MeldungHinweis(meldung);
    }
}

// Returns 1 when the dialog was closed through its close action and 2 for any other end, such as
// the window's close button. Neither value tells whether the database was reorganised.
int DatenbankReorganisationAnzeigen()
{
    // Covers only the building of the dialog; it ends before exec, as the user then has to work
    // with the window.
    HourglassCursor sanduhr;
    // Declared before the dialog, so it is destroyed after it and outlives it in every case.
    TFO_DatenbankReorganisationAnzeigenDM dm;
    TFO_DatenbankReorganisationAnzeigen01 dialog(QApplication::activeWindow());
    sanduhr.ende();
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}
