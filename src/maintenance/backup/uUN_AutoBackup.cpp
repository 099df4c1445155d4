/*
 * Runs the unattended backup from start to end and reports how it went. Constructing a TAutoBackup
 * is the run itself: it settles the folders and templates, assigns the companies, has
 * TBackupEintraege write the archive, judges the result and writes a log. The steps share the
 * TBackupEintraege object and the ab... members, and each builds on what earlier ones left there,
 * so their order matters. AutoBackupAusfuehren wraps the run, turns exceptions into a failure code
 * and leaves a note. installAutoBackup connects this to the program and takes due day and time
 * limit from the crontab task.
 */
#include "uUN_AutoBackup.h"

#include "BackupFortschritt.h"
#include "BackupOrdner.h"
#include "uFO_AutoBackupHinweis01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AutoBackupFehler.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "platform/archive/BackupArchive.h"
#include "platform/os/Crontab.h"
#include "platform/os/CrontabTasks.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace {

const QString Ablageordner = QStringLiteral("Ferolt Warenwirtschaft Datensicherung");

// The unattended progress: the notice stays alive, and a run past its time limit is cancelled
// (gbak ended, the unfinished archive removed by the writer).
class AutoBackupFortschritt : public BackupFortschritt
{
public:
    // The clock starts with the construction, so the object has to be created right before the
    // writing begins; otherwise preparation time would count against the limit.
    AutoBackupFortschritt(TBackupEintraege &e, int limitSekunden) : m_e(e), m_limit(limitSekunden) { m_uhr.start(); }
    void NachrichtenVerarbeiten() override
    {
        QApplication::processEvents();
        // A limit of 0 switches the check off. The limit is in seconds and the clock in
        // milliseconds, and the product is formed in 64 bits because a large limit times 1000 does
        // not fit an int. The test runs only when this method is called, so a run can pass its
        // limit by the time between two calls.
        if (m_limit > 0 && m_uhr.elapsed() >= qint64(m_limit) * 1000) {
            abgelaufen = true;
            m_e.BackUpAbgebroch = true;
        }
    }
    bool abgelaufen = false;

private:
    // Held by reference: the entries must outlive this object, and setting BackUpAbgebroch here
    // changes the very object that is being written from.
    TBackupEintraege &m_e;
    int m_limit;
    QElapsedTimer m_uhr;
};

bool ordnerAnlegen(const QString &ordner)
{
    // An empty name counts as unusable. The final isDir is asked again after mkpath, so that true
    // means the folder is really there.
    return !ordner.isEmpty() && (QFileInfo(ordner).isDir() || QDir().mkpath(ordner)) && QFileInfo(ordner).isDir();
}

QString dokumentenOrdner(const QString &unterordner)
{
    QString o = backupOrdner(EigeneDateienOrdnerErmitteln()) + Ablageordner + QLatin1Char('/');
    if (!unterordner.isEmpty())
        o += unterordner + QLatin1Char('/');
    QDir().mkpath(o);
    return o;
}

// Names the largest unit that divides the time without a remainder: 7200 gives "2 Stunden", 5400
// gives "90 Minuten" and 90 gives "90 Sekunden". The caller uses it only for a limit that has run
// out, so the value is above 0.
QString dauerText(int sekunden)
{
    if (sekunden % 3600 == 0)
        return sekunden == 3600 ? QStringLiteral("1 Stunde") : QStringLiteral("%1 Stunden").arg(sekunden / 3600);
    if (sekunden % 60 == 0)
        return sekunden == 60 ? QStringLiteral("1 Minute") : QStringLiteral("%1 Minuten").arg(sekunden / 60);
    return sekunden == 1 ? QStringLiteral("1 Sekunde") : QStringLiteral("%1 Sekunden").arg(sekunden);
}

void warten(int ms)
{
    if (ms <= 0)
        return;
    // A local event loop instead of a sleep: the notice window is still painted and served during
    // the pause.
    QEventLoop schleife;
    QTimer::singleShot(ms, &schleife, &QEventLoop::quit);
    schleife.exec();
}

} // namespace

std::function<TAutoBackupVorgaben()> &autoBackupVorgaben()
{
    // Returned by reference so that installAutoBackup can put its own function here. Until then
    // the run gets default-constructed settings.
    static std::function<TAutoBackupVorgaben()> vorgaben = [] { return TAutoBackupVorgaben(); };
    return vorgaben;
}

int &TAutoBackup::SchlussPauseMs()
{
    // A reference, so the closing pause can be changed from outside; warten returns at once for 0
    // or less.
    static int ms = 1000;
    return ms;
}

TAutoBackup::TAutoBackup(const TBackupParameter &Parameter) : m_parameter(Parameter)
{
    // An assigned but empty std::function would throw when called, so it is tested first and
    // replaced by the defaults.
    const TAutoBackupVorgaben vorgaben = autoBackupVorgaben() ? autoBackupVorgaben()() : TAutoBackupVorgaben();
    // A day the schedule does not name: the run ends as a sound one, leaving nothing.
    if (!vorgaben.Faellig) {
        ExitCode = Erfolgreich;
        return;
    }
    // A negative limit becomes 0, which AutoBackupFortschritt takes as no limit.
    m_zeitlimit = std::max(0, vorgaben.ZeitlimitSekunden);
    struct HinweisSchliessen
    {
        // The destructor closes the notice on every way out from here on, also when one of the
        // steps below throws.
        ~HinweisSchliessen() { AutoBackupHinweisSchliessen(); }
    } schliessen;
    AutoBackupHinweisAnzeigen(QStringLiteral("Automatische Sicherung initialisieren..."), 4);
    BackupEintraege = std::make_unique<TBackupEintraege>(TBackupEintraege::CreateAutoBackup());
    BackupEintraege->AutomatischeSicherung = true;
    // This fills abTemplate, which MandantenZuordnen reads. The templates have to be loaded from
    // the database in between, because the companies' template numbers are looked up in that list.
    ParameterVerarbeitung();
    BackupEintraege->beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    MandantenZuordnen();
    BackupEintraege->HolePfadeAusDatenbank();
    AutoBackupHinweisAktualisieren(QStringLiteral("Zu sichernde Dateien einlesen..."), 2);
    BackupEintraege->ListeZuSpeichernderDateienErstellen();
    AutoBackupHinweisAktualisieren(QStringLiteral("Sicherung wird durchgeführt..."), 3);
    SicherungDurchfuehren();
    // The result comes before the log, since ProtokollErstellen chooses its wording by ExitCode.
    // The log in turn comes before the note for the login, which names the log file.
    ExitCode = ergebnis();
    AutoBackupHinweisAktualisieren(QStringLiteral("Protokolldatei wird erstellt..."), 4);
    ProtokollErstellen();
    FehlerFuerDieAnmeldungMerken();
    warten(SchlussPauseMs());
}

void TAutoBackup::FehlerFuerDieAnmeldungMerken() const
{
    // A successful run leaves no note. Without the global paths there is no folder to put one in.
    if (ExitCode == Erfolgreich || !Global() || !Global()->glPfade)
        return;
    QString text = ExitCode == MitFehlern ? QStringLiteral("Die automatische Datensicherung vom %1 wurde mit Fehlern abgeschlossen: die "
                                                           "Sicherungsdatei ist unvollständig.")
                                          : QStringLiteral("Die automatische Datensicherung vom %1 ist fehlgeschlagen: es wurde keine "
                                                           "verwendbare Sicherungsdatei angelegt.");
    // The date is filled in before the log path is appended, so a percent sign in the path cannot
    // be mistaken for a placeholder.
    text = text.arg(AutoBackupZeitpunkt(QDateTime::currentDateTime()));
    if (!ProtokollDatei.isEmpty())
        text += QStringLiteral(" Einzelheiten stehen im Protokoll \"%1\".").arg(QDir::toNativeSeparators(ProtokollDatei));
    AutoBackupFehlerMerken(Global()->glPfade->pfBenutzerDaten, text);
}

TAutoBackup::~TAutoBackup() = default;

void TAutoBackup::ParameterVerarbeitung()
{
    const TBackupParameter &p = m_parameter;
    // A folder that cannot be made (a file in its path, no right) sends the archive to the
    // user's documents.
    const QString ziel = backupOrdner(p.BackupPfad);
    const bool zielBrauchbar = ordnerAnlegen(ziel);
    BackupEintraege->BackupSpeicherPfad = zielBrauchbar ? ziel : dokumentenOrdner(QString());
    // Only a folder that was asked for and failed is remembered for the log. An empty setting also
    // leads to the documents folder, but that needs no message.
    if (!zielBrauchbar && !ziel.isEmpty())
        m_unbrauchbarerOrdner = ziel;

    // The log folder has three outcomes: no setting puts the log beside the archive, a usable
    // folder is taken as it is, and an unusable one is replaced by a "Protokoll" folder in the
    // user's documents.
    const QString log = backupOrdner(p.ProtokollPfad);
    if (log.isEmpty())
        abLogPfad = BackupEintraege->BackupSpeicherPfad;
    else if (ordnerAnlegen(log))
        abLogPfad = log;
    else
        abLogPfad = dokumentenOrdner(QStringLiteral("Protokoll"));

    // The ten slots stand for the company numbers 0 to 9, and -100 marks a slot without a
    // template. The flag stays true only if all ten are -100.
    bool keiner = true;
    for (int n = 0; n < 10; ++n)
        keiner = keiner && p.Template(n) == -100;
    if (p.KomplettAutomatischeSicherung) {
        abGesamtSicherung = true;
        // Any value other than -100 would do: it makes MandantenZuordnen visit every number, and
        // in a whole backup the value is not looked up as a template.
        abTemplate.fill(1);
    } else if (keiner) {
        abGesamtSicherung = true;
        abTemplate.fill(1);
        // The message goes into the list of company errors, so even a sound archive ends as
        // MitFehlern and not as a success.
        abMandatenfehler << QStringLiteral(
            "Es wurde angegeben, dass keine Gesamtsicherung gemacht werden soll, jedoch wurden keine Mandanten angegeben. Aus "
            "Sicherheitsgründen wurde eine Gesamtsicherung angelegt. Bitte überprüfen Sie die eingestellten Startparameter.");
    } else {
        // The slots are copied as given, including the -100 entries, which MandantenZuordnen
        // skips.
        abGesamtSicherung = false;
        for (int n = 0; n < 10; ++n)
            abTemplate[size_t(n)] = p.Template(n);
    }
}

void TAutoBackup::MandantenZuordnen()
{
    TBackupEintraege &e = *BackupEintraege;
    e.AusgewaehlteMandanten.clear();
    const QString ini = Global()->glDatenbanken->INIDatei();
    for (int n = 0; n < 10; ++n) {
        const int vorlage = abTemplate[size_t(n)];
        if (vorlage == -100)
            continue;
        // The slot number is also the section number: slot 3 reads "Database 3". A section without
        // a DBName counts as a company that is not set up.
        const QString sektion = QStringLiteral("Database %1").arg(n);
        const QString name = IniWertLesen(ini, sektion, QStringLiteral("DBName"));
        if (name.isEmpty()) {
            // The whole backup takes every company there is; only a company asked for by
            // number is missed.
            if (!abGesamtSicherung)
                abMandatenfehler << QStringLiteral("Mandant %1 ist nicht eingerichtet und wurde daher nicht gesichert.").arg(n);
            continue;
        }
        TMandantenTemplateAuswahl m;
        if (abGesamtSicherung) {
            // Whole: every company whole, whatever the template rows say.
            m.AusgewaehltesTemplate = DatenKomplettSicherung;
        } else {
            const TListeTemplates &liste = e.beDatenSicherungsVorlagen.ListeTemplates;
            // The ID alone is not enough: the type must be 2, a backup template. A slot that names
            // the ID of a restore template is reported as not found, and its company is left out
            // while the others go on.
            const auto t = std::find_if(liste.cbegin(), liste.cend(), [vorlage](const TTemplate &v) { return v.ID == vorlage && v.TemplateType == 2; });
            if (t == liste.cend()) {
                abMandatenfehler << QStringLiteral("Die Vorlage konnte nicht gefunden werden. Mandant \"") + name +
                                        QStringLiteral("\" konnte aus diesem Grund nicht gesichert werden.");
                continue;
            }
            m.AusgewaehltesTemplate = t->Name;
        }
        m.MandantenName = name;
        m.MandantenNummer = n;
        m.DatenbankPfad = IniWertLesen(ini, sektion, QStringLiteral("DatabasePath"));
        m.DatenbankIP = IniWertLesen(ini, sektion, QStringLiteral("ServerIP"));
        e.AusgewaehlteMandanten.append(m);
    }
}

void TAutoBackup::SicherungDurchfuehren()
{
    // The wizard's writer with the unattended options: no shutdown, no file-level copy, the
    // database proven restorable, the archive counting only once closed and checked.
    TBackupEintraege &e = *BackupEintraege;
    // The counters start at 0 because the log later sets them against the databases found in the
    // archive.
    e.AnzahlFehlerfreierDatenbanken = 0;
    e.AnzahlFehlerhafterDatenbanken = 0;
    e.AlteSicherungenBehalten = m_parameter.AnzahlSicherungenBehalten;
    AutoBackupFortschritt fortschritt(e, m_zeitlimit);
    // The progress object lives on this stack frame, so the pointer is taken back after the
    // writing, before the object is gone.
    e.beFortschritt = &fortschritt;
    e.DateienInBackupDateienSpeichern(0, !abGesamtSicherung);
    e.beFortschritt = nullptr;
    // Copied into a member because the progress object ends with this method, while the result and
    // the log still need to know about the time limit.
    ZeitlimitAbgelaufen = fortschritt.abgelaufen;
}

// The worst case is tested first. A run past its limit, a missing archive or one that fails the
// check counts as no backup, whatever the error lists say. Only a sound archive can then be a run
// with errors or a success.
int TAutoBackup::ergebnis() const
{
    const TBackupEintraege &e = *BackupEintraege;
    if (ZeitlimitAbgelaufen || !QFileInfo::exists(e.BackupDatei) || e.BackupDateiPruefen() != 0)
        return KeineSicherung;
    if (!e.FehlerListe.isEmpty() || !e.DatenbankFehlerListe.isEmpty() || !abMandatenfehler.isEmpty())
        return MitFehlern;
    return Erfolgreich;
}

void TAutoBackup::ProtokollErstellen()
{
    const TBackupEintraege &e = *BackupEintraege;
    bool vorlagenAngegeben = false;
    for (int n = 0; n < 10; ++n)
        vorlagenAngegeben = vorlagenAngegeben || m_parameter.Template(n) != -100;
    // True when a whole backup was asked for and single slots were filled as well. The fallback to
    // a whole backup for lack of any template does not count here, because then all slots are
    // -100.
    const bool w = abGesamtSicherung && vorlagenAngegeben;
    const auto warnblock = [](QStringList &l, const QString &dritte) {
        l << QStringLiteral("Es wurde eine Gesamtsicherung ausgewählt und zudem noch einzelne Mandanten mit zugewiesenen Templates angegeben.")
          << QStringLiteral("Aus Sicherheitsgründen wurde eine Gesamtsicherung durchgeführt um keine Mandanten von der Sicherung auszuschliessen.")
          << dritte;
    };
    // The full check reads the whole archive: once.
    const bool archivHeil = QFileInfo::exists(e.BackupDatei) && e.BackupDateiPruefen() == 0;
    QStringList l;
    if (ZeitlimitAbgelaufen)
        l << QStringLiteral("Die automatische Datensicherung wurde nach Ablauf des Zeitlimits von %1 abgebrochen.").arg(dauerText(m_zeitlimit))
          << QString();
    // Empty error lists alone do not mean success, as a run without any archive can have them too;
    // ExitCode decides between the two texts.
    const bool fehlerfrei = e.FehlerListe.isEmpty() && e.DatenbankFehlerListe.isEmpty() && abMandatenfehler.isEmpty();
    if (fehlerfrei && ExitCode == Erfolgreich) {
        l << QStringLiteral("Datensicherung erfolgreich abgeschlossen");
        if (w) {
            l << QString();
            warnblock(l, QStringLiteral("Bitte überprüfen Sie die Startparameter der automatischen Sicherung."));
        }
    } else if (fehlerfrei && !ZeitlimitAbgelaufen) {
        // Nothing could be taken: no file and no database.
        l << QStringLiteral("Es wurde keine Sicherungsdatei angelegt, da keine Dateien oder Datenbanken gesichert werden konnten.");
    }
    // Otherwise "erfolgreich" with no archive in the folder the administrator chose.
    if (!m_unbrauchbarerOrdner.isEmpty() && QFileInfo::exists(e.BackupDatei))
        l << QString()
          << QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden. Die Sicherungsdatei wurde daher in \"%2\" gespeichert.")
                 .arg(QDir::toNativeSeparators(m_unbrauchbarerOrdner), QDir::toNativeSeparators(e.BackupDatei))
          << QString();
    if (e.AnzahlFehlerhafterDatenbanken > 0 && ExitCode == MitFehlern)
        l << SicherungUnvollstaendig << QString();
    if (!e.FehlerListe.isEmpty()) {
        l << QStringLiteral("Fehlerhafte Dateien:") << QString(22, QLatin1Char('-'));
        for (int i = 0; i < e.FehlerListe.size(); ++i)
            l << QStringLiteral("Dateienfehler Nr. %1/%2").arg(i + 1).arg(e.FehlerListe.size()) << e.FehlerListe[i].FehlerhafteDatei
              << e.FehlerListe[i].Fehler;
        l << QString() << QString();
    }
    if (!e.DatenbankFehlerListe.isEmpty()) {
        l << QStringLiteral("Datenbankenfehler: ") << QString(21, QLatin1Char('-')) + QLatin1Char(' ') << QString();
        for (int i = 0; i < e.DatenbankFehlerListe.size(); ++i)
            l << QStringLiteral("Datenbankfehler Nr. %1/%2").arg(i + 1).arg(e.DatenbankFehlerListe.size())
              << e.DatenbankFehlerListe[i].FehlerhafteDatei << e.DatenbankFehlerListe[i].Fehler;
        l << QString() << QString();
    }
    if (!abMandatenfehler.isEmpty()) {
        l << QStringLiteral("Mandantenfehler: ") << QString(21, QLatin1Char('-')) + QLatin1Char(' ') << QString();
        if (w)
            warnblock(l, QStringLiteral("Bitte überprüfen Sie die Startparameter der automatischen Sicherung auf Richtigkeit."));
        for (int i = 0; i < abMandatenfehler.size(); ++i)
            l << QStringLiteral("Mandantenfehler Nr. %1/%2").arg(i + 1).arg(abMandatenfehler.size()) << abMandatenfehler[i];
    }
    l << QString() << QString();
    // What the archive holds, not what the run meant to take: a run that wrote no sound archive
    // saved nothing, and a database is sound only when it is in the archive.
    int gesichert = 0, datenbanken = 0;
    // Counting needs an archive that passed the check and a run within its limit; otherwise both
    // counts stay 0 and their lines are left out below.
    if (archivHeil && !ZeitlimitAbgelaufen) {
        archive::ArchiveReader r;
        // The pattern takes exactly one digit, so "Database 0" to "Database 9" count as databases.
        // Entries that IstVerwaltungsEintrag recognises are counted nowhere, and the rest are
        // files.
        static const QRegularExpression datenbank(QStringLiteral("^Database [0-9]$"));
        if (r.open(e.BackupDatei)) {
            for (const archive::EntryInfo &i : r.entries()) {
                if (datenbank.match(i.name).hasMatch())
                    ++datenbanken;
                else if (!TBackupEintraege::IstVerwaltungsEintrag(i.name))
                    ++gesichert;
            }
        }
    }
    // Databases that were reported as good but are not in the archive count as faulty. With 3 good
    // and 1 faulty reported and 2 found in the archive, 3 + 1 - 2 gives 2, which beats the
    // reported 1. Without a sound archive all 4 are faulty.
    const int fehlerhafteDatenbanken =
        std::max(e.AnzahlFehlerhafterDatenbanken, e.AnzahlFehlerfreierDatenbanken + e.AnzahlFehlerhafterDatenbanken - datenbanken);
    if (gesichert > 0)
        l << QStringLiteral("Anzahl gesicherter Dateien: %1").arg(gesichert);
    if (!e.FehlerListe.isEmpty())
        l << QStringLiteral("Anzahl fehlerhafter Dateien: %1").arg(e.FehlerListe.size());
    if (datenbanken != 0)
        l << QStringLiteral("Anzahl fehlerfreier Datenbanken: %1").arg(datenbanken);
    if (fehlerhafteDatenbanken != 0)
        l << QStringLiteral("Anzahl fehlerhafter Datenbanken: %1").arg(fehlerhafteDatenbanken);
    l << QString();
    if (abGesamtSicherung) {
        l << QStringLiteral("Gewählte Sicherungsart: Gesamtsicherung");
    } else {
        l << QStringLiteral("Gewählte Sicherungsart: Benutzerdefinierte Sicherung") << QString();
        // The list holds the companies that were assigned; those that were dropped appear above
        // among the company errors.
        for (const TMandantenTemplateAuswahl &m : e.AusgewaehlteMandanten)
            l << QStringLiteral("Ausgewählter Mandant: ") + m.MandantenName << QStringLiteral("Ausgewählter Template: ") + m.AusgewaehltesTemplate
              << QString();
    }
    if (QFileInfo::exists(e.BackupDatei) && !archivHeil)
        l << QString()
          << QStringLiteral("Achtung, die Datensicherung wurde abgeschlossen, jedoch scheint die Sicherungsdatei korrupt zu sein. Eine "
                            "Wiederherstellung dieser Sicherung wird vermutlich nicht möglich sein.")
          << QString() << QStringLiteral("Bitte führen Sie die Datensicherung erneut durch oder kontaktieren Sie den Support.");

    // The log takes the time stamp of the backup, which ties the two together. If the run never
    // set one, the current time makes up the name.
    QString stempel = e.BackupDatumUhrzeit;
    if (stempel.isEmpty())
        stempel = QStringLiteral("Backup") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QByteArray text;
    for (const QString &z : std::as_const(l))
        text += z.toUtf8() + "\r\n";
    // The log goes where it was asked, or where the archive went when that folder fails.
    for (const QString &ordner : {abLogPfad, e.BackupSpeicherPfad}) {
        if (ordner.isEmpty())
            continue;
        // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
        // leaves no half log under the final name and the loop tries the next folder.
        // ProtokollDatei is set only after the commit; if both folders fail it stays as it was,
        // and the note for the login names no log when it is empty.
        QSaveFile f(ordner + stempel + QStringLiteral(" (Autobackup).txt"));
        if (f.open(QIODevice::WriteOnly) && f.write(text) == text.size() && f.commit()) {
            ProtokollDatei = f.fileName();
            return;
        }
    }
}

int AutoBackupAusfuehren(TFO_DatensicherungDM &Modul)
{
    Q_UNUSED(Modul);
    // Stands in when there are no start parameters. All ten slots are set to -100, so without
    // KomplettAutomatischeSicherung the run takes the fallback in ParameterVerarbeitung and backs
    // up everything. Being static, it is built once and outlives the reference handed to
    // TAutoBackup.
    static const TBackupParameter ohne = [] {
        TBackupParameter p;
        for (int n = 0; n < 10; ++n)
            p.Template(n) = -100;
        return p;
    }();
    // The whole run happens in the constructor, so an exception leaves no object and no ExitCode
    // to read. The note for the login is therefore written here, with the text of the exception,
    // and the code is given directly.
    try {
        TAutoBackup lauf(StartParameter ? StartParameter->Backup() : ohne);
        return lauf.ExitCode;
    } catch (const std::exception &x) {
        if (Global() && Global()->glPfade)
            AutoBackupFehlerMerken(Global()->glPfade->pfBenutzerDaten,
                                   QStringLiteral("Die automatische Datensicherung vom %1 ist fehlgeschlagen: %2")
                                       .arg(AutoBackupZeitpunkt(QDateTime::currentDateTime()), QString::fromUtf8(x.what())));
        return TAutoBackup::KeineSicherung;
    }
}

// Crontab text, program path and day all come in as parameters, so the answer depends on nothing
// but them.
TAutoBackupVorgaben AufgabeVorgaben(const QByteArray &crontab, const QString &programm, const QDate &heute)
{
    TAutoBackupVorgaben v;
    const std::optional<ferolt::os::ScheduledTask> t = ferolt::os::AufgabeFinden(crontab, programm);
    if (!t)
        return v;
    v.Faellig = ferolt::os::ZeitplanFaellig(t->trigger, heute);
    // A limit that is missing or cannot be read as a duration becomes 0, which means none, and a
    // negative one is raised to 0. The upper bound of 1 << 30 seconds keeps the 64-bit value
    // within an int.
    v.ZeitlimitSekunden = int(std::clamp<qint64>(ferolt::os::DauerSekunden(t->settings.limit).value_or(0), 0, 1 << 30));
    return v;
}

void installAutoBackup()
{
    // The scheduled run tests its own task's trigger (cron starts it daily where it cannot say
    // the trigger) and takes its time limit; started by hand, without a task: due, no limit.
    autoBackupVorgaben() = [] {
        // A crontab that cannot be read must not stop the backup: the exception ends here and the
        // run goes on with the default settings, as if there were no task.
        try {
            return AufgabeVorgaben(Crontab::read(), QCoreApplication::applicationFilePath(), QDate::currentDate());
        } catch (const std::exception &) {
            return TAutoBackupVorgaben();
        }
    };
    // The window module calls the run through this hook, and the return value is the exit code of
    // the run.
    datensicherungsFenster().AutoBackup = [](TFO_DatensicherungDM &m) { return AutoBackupAusfuehren(m); };
}
