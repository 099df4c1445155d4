/*
 * Lets the user edit a stored row of automatic backup settings and turns it into a crontab entry
 * that starts the program with backup arguments. The data module keeps the row and a scheduled
 * task side by side: the dialog binds its controls to the row, while the schedule editor works
 * directly on the task. As the dialog is built, the task is taken from the crontab, or else made
 * from defaults and the schedule the row kept. On saving, check() tests the row, afterSave()
 * carries its state into the task, and only then is the crontab written. A crontab failure is kept
 * as text and reported; the saved row stays.
 */
#include "uFO_DatensicherungsTaskNeuBearbeiten01.h"

#include "platform/ui/EllipsisAction.h"
#include "uFO_DatensicherungsTaskZeitPlanNeuBearbeiten01.h"
#include "uUN_DatensicherungsTemplates.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/os/Crontab.h"
#include "platform/os/CrontabTasks.h"
#include "platform/os/ScheduledTaskFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/FieldBinding.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace F = ScheduledTaskFormat;

const ferolt::products::LookupRowKind Aufgaben{QStringLiteral("SUP_BACKUP_TASKS"), QStringLiteral("SUP_BACKUP_TASKS_PRIMARYKEY"),
                                               QStringLiteral("DatensicherungsTaskNeu"), QStringLiteral("DatensicherungsTaskBearbeiten"),
                                               // "Datensicherung" spelled right (once "Datensicheurng").
                                               QStringLiteral("Beim Speichern der automatischen Datensicherung ist ein Fehler aufgetreten. [%s]"),
                                               ksdaPreislistenAktualisieren, false};

// Puts a company number into a column name: "MANDATOR%1_ACTIVE" with n = 3 gives MANDATOR3_ACTIVE.
QString spalte(const char *muster, int n) { return QString::fromLatin1(muster).arg(n); }

// A folder the crontab line can carry and that exists.
bool gueltigerOrdner(const QString &pfad)
{
    // An empty path fails here, so a caller that allows an empty field has to test for that
    // itself, as check() does for the log folder. The disk is asked at the moment of the call: a
    // folder on a drive that is not mounted counts as invalid.
    return !pfad.isEmpty() && F::isPlainValue(pfad) && QFileInfo(pfad).isDir();
}

} // namespace

// Returns a reference, so a caller can assign another program path; while it is empty,
// programmPfad() takes the running executable.
QString &DatensicherungsTaskProgramm()
{
    static QString programm;
    return programm;
}

namespace {
// TaskEinrichten() searches the crontab with this path and also sets it as the task's program, so
// both always agree.
QString programmPfad()
{
    return DatensicherungsTaskProgramm().isEmpty() ? QCoreApplication::applicationFilePath() : DatensicherungsTaskProgramm();
}
QString benutzerDaten() { return Global() && Global()->glPfade ? Global()->glPfade->pfBenutzerDaten : QString(); }
} // namespace

// The query is only prepared here; the dialog's constructor opens it, reads it once and closes it.
// It shares the module's transaction. Templates with an ID of 0 or below are left out, which fits
// the dialog replacing a stored 0 or -1 with template 1.
TFO_DatensicherungsTaskNeuBearbeitenDM::TFO_DatensicherungsTaskNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LookupRowModule(Aufgaben, Transaktion)
{
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    IBOQuerySUP_BACKUP_TEMPLATES = std::make_unique<db::FbQuery>(c.connection, transaction());
    IBOQuerySUP_BACKUP_TEMPLATES->setReadOnly(true);
    IBOQuerySUP_BACKUP_TEMPLATES->sql() << QStringLiteral(
        "select ID, TEMPLATE_NAME from SUP_BACKUP_TEMPLATES where ((TEMPLATE_TYPE = 2) and (ID > 0)) order by TEMPLATE_NAME;");
}

TFO_DatensicherungsTaskNeuBearbeitenDM::~TFO_DatensicherungsTaskNeuBearbeitenDM() { IBOQuerySUP_BACKUP_TEMPLATES.reset(); }

// Builds the call as one text with quoted values; AufrufArgumenteErmitteln() builds the same call
// as a list, so a new argument belongs in both. Kind 2 with the folders /b and /l and 5 backups to
// keep ends in -bp_AutoComplete=true -bp_BackupPath="/b"  -bp_LogPath="/l" -bp_KeepBackups="5".
QString TFO_DatensicherungsTaskNeuBearbeitenDM::AufrufParameterErmitteln() const
{
    db::FbQuery &q = row();
    const int art = q.field(QStringLiteral("BACKUP_TYPE")).asInteger();
    // A kind other than 1 (chosen companies) or 2 (whole backup) gives an empty text instead of a
    // call with half its arguments.
    if (art != 1 && art != 2)
        return QString();
    QString s = art == 2 ? QStringLiteral(" -ap_StartBackup=true -bp_CallingType=automatic -bp_AutoComplete=true -bp_BackupPath=")
                         : QStringLiteral(" -ap_StartBackup=true -bp_CallingType=automatic -bp_AutoComplete=false -bp_BackupPath=");
    s += QLatin1Char('"') + q.field(QStringLiteral("BACKUP_PATH")).asString() + QLatin1Char('"');
    s += QStringLiteral("  -bp_LogPath=") + QLatin1Char('"') + q.field(QStringLiteral("LOG_PATH")).asString() + QLatin1Char('"');
    if (art == 1)
        for (int n = 0; n < 10; ++n)
            if (q.field(spalte("MANDATOR%1_ACTIVE", n)).asInteger() == -1)
                s += QStringLiteral(" -bp_Template%1=\"%2\"").arg(n).arg(q.field(spalte("MANDATOR%1_TEMPLATEID", n)).asInteger());
    // With 0 no argument is added at all; the dialog's hint describes 0 as keeping every backup.
    if (const int behalten = q.field(QStringLiteral("KEEP_BACKUPS")).asInteger(); behalten > 0)
        s += QStringLiteral(" -bp_KeepBackups=\"%1\"").arg(behalten);
    return s;
}

// The form the crontab task takes. Each entry is one argument, so the values carry no quotes here.
// With kind 1, company 3 marked active (-1) and template 7, the list gains -bp_Template3=7; with
// kind 2 the company marks are ignored, even if they are still set in the row.
QStringList TFO_DatensicherungsTaskNeuBearbeitenDM::AufrufArgumenteErmitteln() const
{
    db::FbQuery &q = row();
    const int art = q.field(QStringLiteral("BACKUP_TYPE")).asInteger();
    if (art != 1 && art != 2)
        return {};
    QStringList w{QStringLiteral("-ap_StartBackup=true"), QStringLiteral("-bp_CallingType=automatic"),
                  art == 2 ? QStringLiteral("-bp_AutoComplete=true") : QStringLiteral("-bp_AutoComplete=false"),
                  QStringLiteral("-bp_BackupPath=") + q.field(QStringLiteral("BACKUP_PATH")).asString(),
                  QStringLiteral("-bp_LogPath=") + q.field(QStringLiteral("LOG_PATH")).asString()};
    if (art == 1)
        for (int n = 0; n < 10; ++n)
            if (q.field(spalte("MANDATOR%1_ACTIVE", n)).asInteger() == -1)
                w << QStringLiteral("-bp_Template%1=%2").arg(n).arg(q.field(spalte("MANDATOR%1_TEMPLATEID", n)).asInteger());
    if (const int behalten = q.field(QStringLiteral("KEEP_BACKUPS")).asInteger(); behalten > 0)
        w << QStringLiteral("-bp_KeepBackups=%1").arg(behalten);
    return w;
}

// Registers every error found but returns only the key of the last one, or an empty text when
// there is none. If both the companies and the backup folder fail, both keys are added and
// "BackupPfad.Fehler" is returned, because the order of the fehler() calls below decides.
QString TFO_DatensicherungsTaskNeuBearbeitenDM::check()
{
    FehlerBeiMandanten = FehlerBeiBackupPfad = FehlerBeiLogPfad = false;
    db::FbQuery &q = row();
    // A switched-off task may be saved with empty or invalid folders and no company; these tests
    // apply only to an active one (-1).
    if (q.field(QStringLiteral("TASK_ACTIVE")).asInteger() == -1) {
        const QString backup = q.field(QStringLiteral("BACKUP_PATH")).asString();
        const QString log = q.field(QStringLiteral("LOG_PATH")).asString();
        FehlerBeiBackupPfad = !gueltigerOrdner(backup);
        FehlerBeiLogPfad = !log.isEmpty() && !gueltigerOrdner(log);
        // An empty log folder takes over the backup folder, but only a valid one. The value goes
        // into the row itself, so the arguments built after saving already contain it.
        if (log.isEmpty() && !FehlerBeiBackupPfad)
            q.field(QStringLiteral("LOG_PATH")).setString(backup);
        if (q.field(QStringLiteral("BACKUP_TYPE")).asInteger() == 1) {
            bool einer = false;
            const TDatenbanken *d = Global() ? Global()->glDatenbanken.get() : nullptr;
            // The list position and the company number are different things: i walks through the
            // slots, while dbDatenbankNummer picks the column. A mark counts only if a slot has a
            // name and a number from 0 to 9, so a mark left over from a company that is gone does
            // not satisfy the test. Without a database list the test fails.
            for (int i = 0; d && d->dbAnzahl > 0 && i < 10; ++i)
                if (const TDatenbank *e = d->dbListeDatenbanken[size_t(i)].get();
                    e && !e->dbDatenbankName.isEmpty() && e->dbDatenbankNummer >= 0 && e->dbDatenbankNummer < 10)
                    einer = einer || q.field(spalte("MANDATOR%1_ACTIVE", e->dbDatenbankNummer)).asInteger() == -1;
            FehlerBeiMandanten = !einer;
        }
    }
    QString letzter;
    const auto fehler = [&](bool ja, const QString &schluessel) {
        if (!ja)
            return;
        SteuerElementZuordnung().AddFehler(schluessel);
        letzter = schluessel;
    };
    fehler(FehlerBeiMandanten, QStringLiteral("Benutzerdefiniert.MandantenFehler"));
    fehler(FehlerBeiBackupPfad, QStringLiteral("BackupPfad.Fehler"));
    fehler(FehlerBeiLogPfad, QStringLiteral("LogPfad.Fehler"));
    fehler(FehlerBeiZeitplanung, QStringLiteral("Zeitplanung.Fehler"));
    // The row keeps the schedule as well: a machine without crontab has no line to keep it.
    if (letzter.isEmpty())
        q.field(QStringLiteral("TASK_SCHEDULE")).setString(QString::fromUtf8(Task.scheduleLines()));
    return letzter;
}

// Needs the row to be open, since arguments and schedule are read from it. An entry already in the
// crontab wins over the schedule stored in the row; the row's copy is used only when no entry is
// found or the crontab can't be read. A failure does not stop the dialog: its text stays in
// CrontabFehler, and DatensicherungsTaskBearbeiten() then skips the writing.
void TFO_DatensicherungsTaskNeuBearbeitenDM::TaskEinrichten()
{
    CrontabFehler.clear();
    const QString programm = programmPfad();
    QByteArray crontab;
    try {
        crontab = Crontab::read();
        if (const std::optional<ferolt::os::ScheduledTask> t = ferolt::os::AufgabeFinden(crontab, programm)) {
            Task = *t;
            Task.program = programm;
            return;
        }
    } catch (const std::exception &e) {
        CrontabFehler = QString::fromUtf8(e.what());
    }
    // A new task: daily at 22:00 from today; it exists only once the dialog is saved.
    Task = ferolt::os::ScheduledTask();
    Task.program = programm;
    Task.workingFolder = benutzerDaten();
    // Provisional: afterSave() builds the arguments again from the saved row if the task is
    // active.
    Task.arguments = AufrufArgumenteErmitteln();
    Task.trigger.kind = ferolt::os::TaskTrigger::Daily;
    Task.trigger.start = QDateTime(QDate::currentDate(), QTime(22, 0));
    // The Enabled flag is not set here; afterSave() adds it once the row is saved as active.
    Task.settings.flags = F::AllowDemandStart | F::AllowHardTerminate;
    // An ISO 8601 duration: 72 hours.
    Task.settings.limit = QStringLiteral("PT72H");
    // No line (no crontab, or not written yet): the schedule the row kept.
    Task.takeSchedule(row().field(QStringLiteral("TASK_SCHEDULE")).asString().toUtf8());
    if (CrontabFehler.isEmpty()) {
        try {
            // A trial run on a copy, in memory only: entering the copy settles the name, which is
            // then taken over so that the dialog can put it into TASK_NAME. The resulting crontab
            // text is dropped. If the trial throws, the crontab counts as unavailable for the rest
            // of the dialog.
            ferolt::os::ScheduledTask probe = Task;
            ferolt::os::AufgabeEintragen(crontab, probe);
            Task.name = probe.name;
        } catch (const std::exception &e) {
            CrontabFehler = QString::fromUtf8(e.what());
        }
    }
}

// Returns an empty text on success, otherwise the error's text.
QString TFO_DatensicherungsTaskNeuBearbeitenDM::TaskSpeichern()
{
    try {
        // The crontab is read afresh rather than reused from TaskEinrichten(), so lines changed
        // while the dialog was open are not overwritten with their old state.
        const QByteArray neu = ferolt::os::AufgabeEintragen(Crontab::read(), Task);
        Crontab::write(neu);
        return QString();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
}

// ---- the dialog

TFO_DatensicherungsTaskNeuBearbeiten01::TFO_DatensicherungsTaskNeuBearbeiten01(TFO_DatensicherungsTaskNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent)
{
    // The order in this constructor matters: build the controls, put the row in order, set up the
    // task, bind and refresh, and only then connect the two switches and set the enabled states.
    setObjectName(QStringLiteral("FO_DatensicherungsTaskNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Automatische Datensicherung"));
    const bool nurLesen = dm.SchreibschutzAktiv;

    auto *aktivieren = new QGroupBox(QStringLiteral("Aktivieren"), this);
    auto *al = new QVBoxLayout(aktivieren);
    cxDBCheckBoxAktivieren = new QCheckBox(QStringLiteral("Automatische Datensicherung aktivieren"), aktivieren);
    al->addWidget(cxDBCheckBoxAktivieren);
    contentLayout()->addWidget(aktivieren);

    GroupBoxSicherungsauswahl = new QGroupBox(QStringLiteral("Sicherungsauswahl"), this);
    // The wrapped texts stand in a column of their own: a grid does not give a wrapped text that
    // spans its columns the height it needs.
    auto *spalte1 = new QVBoxLayout(GroupBoxSicherungsauswahl);
    auto *text1 = new QLabel(QStringLiteral("Bitte wählen Sie hier aus, ob Sie eine Gesamtsicherung, oder eine benutzerdefinierte Sicherung durchführen möchten."),
                             GroupBoxSicherungsauswahl);
    text1->setWordWrap(true);
    spalte1->addWidget(text1);
    cxDBRadioGroupSicherungsart = new QButtonGroup(GroupBoxSicherungsauswahl);
    auto *gesamt = new QRadioButton(QStringLiteral("Gesamtsicherung"), GroupBoxSicherungsauswahl);
    auto *benutzer = new QRadioButton(QStringLiteral("Benutzerdefiniert"), GroupBoxSicherungsauswahl);
    // The button ids are the values of BACKUP_TYPE, and MandantenEinrichten() tests for id 1; they
    // can't be renumbered on their own.
    cxDBRadioGroupSicherungsart->addButton(gesamt, 2);
    cxDBRadioGroupSicherungsart->addButton(benutzer, 1);
    auto *sl = new QGridLayout;
    sl->addWidget(gesamt, 0, 0);
    sl->addWidget(benutzer, 0, 1);
    spalte1->addLayout(sl);
    auto *text2 = new QLabel(QStringLiteral("Bitte wählen Sie aus, welche Mandanten Sie sichern möchten.\nSie können zu jedem Mandanten eine eigene "
                                            "Sicherungsvorlage auswählen."),
                             GroupBoxSicherungsauswahl);
    text2->setWordWrap(true);
    spalte1->addWidget(text2);
    auto *mandanten = new QGridLayout;
    spalte1->addLayout(mandanten);
    // The templates are read once and then copied into all ten boxes, with the ID as each item's
    // data.
    ferolt::ui::PickItemList vorlagen;
    db::FbQuery &v = *dm.IBOQuerySUP_BACKUP_TEMPLATES;
    for (v.open(); !v.eof(); v.next())
        vorlagen.add(v.field(QStringLiteral("TEMPLATE_NAME")).asString(), v.field(QStringLiteral("ID")).asInteger());
    v.close();
    for (int n = 0; n < 10; ++n) {
        auto *box = new QCheckBox(KeinMandantEingerichtet, GroupBoxSicherungsauswahl);
        box->setObjectName(QStringLiteral("cxDBCheckBoxMandant%1").arg(n));
        box->setEnabled(false);
        auto *liste = new QComboBox(GroupBoxSicherungsauswahl);
        liste->setObjectName(QStringLiteral("cxDBLookupComboBox%1").arg(n));
        for (const ferolt::ui::PickItem &i : vorlagen.items())
            liste->addItem(i.description, i.value);
        liste->setEnabled(false);
        mandanten->addWidget(box, n, 0);
        mandanten->addWidget(liste, n, 1);
        cxDBCheckBoxMandant[size_t(n)] = box;
        cxDBLookupComboBox[size_t(n)] = liste;
        // MandantenEinrichten() runs through all ten slots of both arrays, so no box may be
        // toggled before this loop has filled them. Binding and refresh therefore come later.
        connect(box, &QCheckBox::toggled, this, [this] { MandantenEinrichten(); });
    }
    cxDBCheckBoxMandant[0]->setToolTip(QStringLiteral("Wählen Sie hier mindestens einen Mandanten aus, \rder in die Datensicherung aufgenommen werden soll."));
    contentLayout()->addWidget(GroupBoxSicherungsauswahl);

    GroupBoxWeitereEinstellungen = new QGroupBox(QStringLiteral("Weitere Einstellungen"), this);
    auto *wl = new QGridLayout(GroupBoxWeitereEinstellungen);
    // Builds one folder row. The field and the action are passed as references to the members,
    // which are set here; nummer tells OrdnerWaehlen() which column to fill: 1 for the backup
    // folder, 2 for the log folder.
    const auto pfadFeld = [&](int zeile, const QString &beschriftung, QLineEdit *&feld, QAction *&aktion, int nummer) {
        wl->addWidget(new QLabel(beschriftung, GroupBoxWeitereEinstellungen), zeile, 0);
        feld = new QLineEdit(GroupBoxWeitereEinstellungen);
        feld->setMaxLength(255);
        aktion = ferolt::ui::ellipsisAction(this);
        auto *knopf = new QToolButton(GroupBoxWeitereEinstellungen);
        knopf->setDefaultAction(aktion);
        // nummer is captured by value because the connection outlives this helper's call.
        connect(aktion, &QAction::triggered, this, [this, nummer] { OrdnerWaehlen(nummer); });
        auto *h = new QHBoxLayout;
        h->addWidget(feld);
        h->addWidget(knopf);
        wl->addLayout(h, zeile, 1);
    };
    pfadFeld(0, QStringLiteral("Speicherpfad der Sicherungsdatei:"), cxDBButtonEditBackupPfad, ActionBackupPfad, 1);
    pfadFeld(1, QStringLiteral("Speicherpfad des Sicherungsprotokolls:"), cxDBButtonEditLogPfad, ActionLogPfad, 2);
    cxDBButtonEditBackupPfad->setToolTip(QStringLiteral("Geben Sie hier ein gültiges Verzeichnis an, in welches die Datensicherung abgespeichert werden soll."));
    cxDBButtonEditLogPfad->setToolTip(QStringLiteral("Geben Sie hier ein gültiges Verzeichnis an, in welches das Protokoll der Datensicherung abgespeichert "
                                                     "werden soll.\r\rSie können dieses Feld auch unausgefüllt lassen.\rIn diesem Fall wird das "
                                                     "Verzeichnis der Datensicherung auch für das Protokoll genutzt."));
    wl->addWidget(new QLabel(QStringLiteral("Anzahl aufzubewahrender Sicherungen:"), GroupBoxWeitereEinstellungen), 2, 0);
    cxDBSpinEditAnzahlSicherungen = new QSpinBox(GroupBoxWeitereEinstellungen);
    cxDBSpinEditAnzahlSicherungen->setRange(0, 999);
    cxDBSpinEditAnzahlSicherungen->setToolTip(QStringLiteral("0 bewahrt alle Sicherungen auf."));
    wl->addWidget(cxDBSpinEditAnzahlSicherungen, 2, 1);
    cxButtonZeitplanung = new QPushButton(QStringLiteral("Zeitplanung ..."), GroupBoxWeitereEinstellungen);
    cxButtonZeitplanung->setToolTip(QStringLiteral("Wählen Sie hier Ihre gültigen Termine, an denen die automatische Datensicherung durchgeführt werden soll."));
    wl->addWidget(cxButtonZeitplanung, 3, 1);
    connect(cxButtonZeitplanung, &QPushButton::clicked, this, [this] {
        TFO_DatensicherungsTaskNeuBearbeitenDM &m = taskModul();
        // The schedule editor changes the module's task directly, and a result of 0 is taken as
        // confirmed. The row does not hold the new schedule until check() passes, so the change
        // has to be flagged by hand.
        if (ZeitplanBearbeiten(m.Task, m.SchreibschutzAktiv) == 0)
            m.DatenWurdenGeaendert = true;
    });
    contentLayout()->addWidget(GroupBoxWeitereEinstellungen);

    // The row as the dialog shows it: a template 0, -1 or empty is template 1, a kind other
    // than the two is the whole backup, the task's name is the one of the crontab.
    db::FbQuery &q = dm.row();
    if (!nurLesen) {
        for (int n = 0; n < 10; ++n) {
            const QString feld = spalte("MANDATOR%1_TEMPLATEID", n);
            const int id = q.field(feld).asInteger();
            if (q.field(feld).isNull() || id == 0 || id == -1)
                q.field(feld).setInteger(1);
        }
        const int art = q.field(QStringLiteral("BACKUP_TYPE")).asInteger();
        if (art != 1 && art != 2)
            q.field(QStringLiteral("BACKUP_TYPE")).setInteger(2);
    }
    // Comes after the row has been put in order: with a kind other than 1 or 2 a new task would
    // get an empty argument list. It also has to precede the next step, which needs the task's
    // name.
    dm.TaskEinrichten();
    if (!nurLesen)
        q.field(QStringLiteral("TASK_NAME")).setString(dm.Task.name);

    ferolt::ui::FieldBinding &f = binding();
    f.setReadOnly(nurLesen);
    f.bindCheckBox(cxDBCheckBoxAktivieren, QStringLiteral("TASK_ACTIVE"));
    f.bindRadioGroup(cxDBRadioGroupSicherungsart, QStringLiteral("BACKUP_TYPE"));
    for (int n = 0; n < 10; ++n) {
        f.bindCheckBox(cxDBCheckBoxMandant[size_t(n)], spalte("MANDATOR%1_ACTIVE", n));
        f.bindComboBox(cxDBLookupComboBox[size_t(n)], spalte("MANDATOR%1_TEMPLATEID", n));
    }
    f.bindLineEdit(cxDBButtonEditBackupPfad, QStringLiteral("BACKUP_PATH"));
    f.bindLineEdit(cxDBButtonEditLogPfad, QStringLiteral("LOG_PATH"));
    f.bindSpinEdit(cxDBSpinEditAnzahlSicherungen, QStringLiteral("KEEP_BACKUPS"));
    TSteuerElementFeldNamenZuOrdnung &map = dm.SteuerElementZuordnung();
    // These keys have to match the ones check() passes to AddFehler() letter for letter. The
    // company error has no control of its own and is tied to the first company's box, which
    // carries the matching hint.
    map.Add(cxButtonZeitplanung, QStringLiteral("Zeitplanung.Fehler"));
    map.Add(cxDBButtonEditBackupPfad, QStringLiteral("BackupPfad.Fehler"));
    map.Add(cxDBButtonEditLogPfad, QStringLiteral("LogPfad.Fehler"));
    map.Add(cxDBCheckBoxMandant[0], QStringLiteral("Benutzerdefiniert.MandantenFehler"));
    // Fills the controls before the two switches below are connected; the first state is then set
    // by one direct call to aktivierungUmsetzen().
    f.refresh();
    connect(cxDBCheckBoxAktivieren, &QCheckBox::toggled, this, [this] { aktivierungUmsetzen(); });
    // idClicked comes only from a click, not when code checks a button, so a kind set by the
    // program needs its own call to MandantenEinrichten().
    connect(cxDBRadioGroupSicherungsart, &QButtonGroup::idClicked, this, [this] { MandantenEinrichten(); });
    aktivierungUmsetzen();
    // What the dialog set while showing counts as a change (the close box asks).
    if (!nurLesen)
        dm.DatenWurdenGeaendert = true;
}

TFO_DatensicherungsTaskNeuBearbeitenDM &TFO_DatensicherungsTaskNeuBearbeiten01::taskModul() const
{
    // The cast holds because the constructor accepts only this type of module.
    return static_cast<TFO_DatensicherungsTaskNeuBearbeitenDM &>(module());
}

void TFO_DatensicherungsTaskNeuBearbeiten01::aktivierungUmsetzen()
{
    const bool nurLesen = taskModul().SchreibschutzAktiv;
    const bool an = cxDBCheckBoxAktivieren->isChecked();
    GroupBoxSicherungsauswahl->setEnabled(an && !nurLesen);
    // In read-only mode this group has to stay enabled: a disabled group box disables its children
    // too, and the schedule button could not be pressed. The other controls in it are therefore
    // switched off one by one below.
    GroupBoxWeitereEinstellungen->setEnabled(an || nurLesen);
    cxDBCheckBoxAktivieren->setEnabled(!nurLesen);
    if (nurLesen) {
        // Read-only: the schedule can be looked at, nothing chosen.
        cxDBButtonEditBackupPfad->setEnabled(false);
        cxDBButtonEditLogPfad->setEnabled(false);
        ActionBackupPfad->setEnabled(false);
        ActionLogPfad->setEnabled(false);
        cxDBSpinEditAnzahlSicherungen->setEnabled(false);
        cxButtonZeitplanung->setEnabled(true);
    }
    // Has to come after the group boxes are set, because MandantenEinrichten() asks the boxes for
    // isEnabled(), which is false while their group is disabled.
    MandantenEinrichten();
}

// Sets captions and enabled states from the chosen kind and the company list; it is safe to call
// repeatedly because it never changes a tick. Switching to the whole backup and back keeps the
// earlier choice.
void TFO_DatensicherungsTaskNeuBearbeiten01::MandantenEinrichten()
{
    const bool benutzerdefiniert = cxDBRadioGroupSicherungsart->checkedId() == 1;
    std::array<bool, 10> eingerichtet{};
    const TDatenbanken *d = Global() ? Global()->glDatenbanken.get() : nullptr;
    // Every slot is looked at: a firm may leave slots unused below its company.
    for (int i = 0; d && d->dbAnzahl > 0 && i < 10; ++i) {
        const TDatenbank *e = d->dbListeDatenbanken[size_t(i)].get();
        // The number becomes an array index below, so anything outside 0 to 9 has to be dropped
        // here. A slot without an alias leaves its box's caption as it was.
        if (!e || e->dbDatenbankAlias.isEmpty() || e->dbDatenbankNummer < 0 || e->dbDatenbankNummer > 9)
            continue;
        const int n = e->dbDatenbankNummer;
        QCheckBox *box = cxDBCheckBoxMandant[size_t(n)];
        // A company with an alias but no name is shown as not activated, and its box stays
        // disabled.
        box->setText(e->dbDatenbankName.isEmpty() ? QStringLiteral("(nicht aktiviert)") : e->dbDatenbankName);
        eingerichtet[size_t(n)] = !e->dbDatenbankName.isEmpty();
    }
    for (int n = 0; n < 10; ++n) {
        QCheckBox *box = cxDBCheckBoxMandant[size_t(n)];
        box->setEnabled(benutzerdefiniert && eingerichtet[size_t(n)]);
        // The template list follows its box: with kind 1 and company 3 set up and ticked, list 3
        // is enabled; unticking the box or choosing kind 2 disables it. Its selection is left
        // alone.
        cxDBLookupComboBox[size_t(n)]->setEnabled(box->isEnabled() && box->isChecked());
    }
}

void TFO_DatensicherungsTaskNeuBearbeiten01::OrdnerWaehlen(int Feld)
{
    try {
        TOeffnenDialogEingabeParameter p;
        OeffnenDialogParameterFuerOrdnerauswahl(
            p, QStringLiteral("Ordner auswählen"),
            Feld == 1 ? QStringLiteral("Bitte geben Sie einen Ordner an, in welchem Sie die Datensicherung speichern möchten.")
                      : QStringLiteral("Bitte geben Sie einen Ordner an, in welchem Sie das Protokoll der Datensicherung speichern möchten."),
            daasDatensicherung, QString());
        TDateiSystemEintraege eintraege;
        QString ordner, filter;
        // A result other than 0 or an empty folder changes nothing.
        if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, ordner, filter, this) != 0 || ordner.isEmpty())
            return;
        db::FbQuery &q = module().row();
        // The choice goes into the row, not into the edit; the refresh afterwards brings it to the
        // screen and so has to come last.
        q.field(Feld == 1 ? QStringLiteral("BACKUP_PATH") : QStringLiteral("LOG_PATH")).setString(ordner);
        module().DatenWurdenGeaendert = true;
        binding().refresh();
    } catch (const std::exception &) {
        // The field keeps its value.
    }
}

bool TFO_DatensicherungsTaskNeuBearbeiten01::afterCheck()
{
    // Tested again when it is used: the menu tested it when the dialog opened.
    if (!ferolt::products::lookupEditRight(QStringLiteral("xSonstiges_DatensicherungDurchfuehren"))) {
        MeldungFehlendeRechte();
        return false;
    }
    return true;
}

namespace {

// Adds the step that links the saved row to the crontab task, and remembers whether saving took
// place.
class TaskModul : public TFO_DatensicherungsTaskNeuBearbeitenDM
{
public:
    using TFO_DatensicherungsTaskNeuBearbeitenDM::TFO_DatensicherungsTaskNeuBearbeitenDM;
    // The saved row's state goes into the task before the row is closed; the crontab itself
    // is written only after the commit.
    void afterSave() override
    {
        db::FbQuery &q = row();
        const bool an = q.field(QStringLiteral("TASK_ACTIVE")).asInteger() == -1;
        Task.enabled = an;
        // Set again on each save, because a task found in the crontab keeps its old folder in
        // TaskEinrichten().
        Task.workingFolder = benutzerDaten();
        if (an) {
            // The state is held twice, in Task.enabled and in this flag, and both have to change
            // together.
            Task.settings.flags |= F::Enabled;
            Task.arguments = AufrufArgumenteErmitteln();
        } else {
            // Switched off: the line stays disabled with the arguments it had.
            Task.settings.flags &= ~unsigned(F::Enabled);
        }
        // Tells DatensicherungsTaskBearbeiten() that there is a saved state to carry into the
        // crontab.
        m_gespeichert = true;
    }
    bool m_gespeichert = false;
};

} // namespace

// Returns the result of the row dialog unchanged, even if the crontab could not be written
// afterwards: the settings are saved by then, and the user gets a message instead.
int DatensicherungsTaskBearbeiten(db::FbTransaction *Transaktion, int ID)
{
    TaskModul dm(Transaktion);
    bool &dialogOffen = DatensicherungsAufgabenDialogOffen();
    dialogOffen = true;
    struct Zurueck
    {
        bool &flag;
        // Clears the shared flag on every way out, including an early return or an exception. It
        // stays set while the messages at the end are shown.
        ~Zurueck() { flag = false; }
    } zurueck{dialogOffen};
    const int r = ferolt::products::runLookupRowEdit(
        dm, ID, [&] { return std::make_unique<TFO_DatensicherungsTaskNeuBearbeiten01>(dm); }, true,
        [ID](db::FbQuery &q) {
            // Start values for a new row: switched off, whole backup, no limit on kept backups, no
            // company marked and template 1 everywhere, the same template the dialog puts in place
            // of a missing one.
            q.field(QStringLiteral("ID")).setInteger(ID);
            q.field(QStringLiteral("TASK_ACTIVE")).setInteger(0);
            q.field(QStringLiteral("BACKUP_TYPE")).setInteger(2);
            q.field(QStringLiteral("KEEP_BACKUPS")).setInteger(0);
            for (int n = 0; n < 10; ++n) {
                q.field(spalte("MANDATOR%1_ACTIVE", n)).setInteger(0);
                q.field(spalte("MANDATOR%1_TEMPLATEID", n)).setInteger(1);
            }
        });
    // Both conditions are needed before the crontab is touched: a positive result, and an
    // afterSave() that has run and brought the task up to date.
    if (r <= 0 || !dm.m_gespeichert)
        return r;
    // Without crontab the settings are kept all the same; saved again once crontab is there, they
    // make the line.
    if (!dm.CrontabFehler.isEmpty()) {
        // The notice is shown only for an active task; for a switched-off one, nothing would have
        // been run anyway.
        if (dm.Task.enabled)
            MeldungHinweis(QStringLiteral("Die Einstellungen der automatischen Datensicherung wurden gespeichert, die Aufgabenplanung "
                                          "(crontab) ist aber nicht verfügbar: %1\n\nSobald crontab eingerichtet ist, öffnen Sie "
                                          "\"Einstellungen\" → \"Automatische Datensicherung...\" und speichern Sie erneut; "
                                          "dann wird die Datensicherung zu den eingestellten Zeiten ausgeführt.")
                               .arg(dm.CrontabFehler));
        return r;
    }
    const QString fehler = dm.TaskSpeichern();
    if (!fehler.isEmpty())
        MeldungFehler(QStringLiteral("Die automatische Datensicherung wurde gespeichert, konnte aber nicht in die Aufgabenplanung (crontab) "
                                     "eingetragen werden: %1")
                          .arg(fehler));
    return r;
}
