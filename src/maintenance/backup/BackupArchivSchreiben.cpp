// The archive writer of the backup: files, database backups, the information file and the
// comment into one archive that counts only once it is closed and checked whole.

#include "platform/os/PrivateFiles.h"
#include "BackupFortschritt.h"
#include "BackupOrdner.h"
#include "uUN_BackupEintraege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "maintenance/FocusDrawingPause.h"
#include "maintenance/SicherungsArbeitsordner.h"
#include "maintenance/uUN_GBak.h"
#include "platform/archive/BackupArchive.h"
#include "platform/db/FbServices.h"
#include "platform/os/PrivateFiles.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace {

// Queues the chosen files, one database backup per company, the information file and the comment
// with an archive writer, and lets that writer pull them in when it is closed. The database and
// information entries are producers: they run during the close, in the order they were queued, and
// share the error counters and the set of companies left out. The archive grows under a ".part"
// name, is read back, and gets its final name only after that check and the proofs of the database
// backups. Older archives are pruned last, and only when no database failed.
const QString Datenbankeintrag = QStringLiteral("Database ");

// A value of the information file: one line, whatever a folder or name holds.
QString wert(const QString &v)
{
    // Control characters are dropped, not replaced: "A", a line break and "B" become "AB", so a
    // value can never begin a new key or section in the file.
    QString out;
    for (QChar c : v)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7f)
            out += c;
    return out;
}

QByteArray zeilen(const QStringList &l)
{
    // Each element ends in CRLF, the last one too, so an empty string in the list becomes a blank
    // line.
    QByteArray out;
    for (const QString &z : l)
        out += z.toUtf8() + "\r\n";
    return out;
}

} // namespace

// Whole percent of one entry, truncated: 1 of 3 bytes gives 33. An entry of size 0 gives 0 instead
// of a division by zero.
qint64 TBackupEintraege::SolveForY(qint64 X, qint64 Z) { return Z == 0 ? 0 : X * 100 / Z; }

// The current entry's part of the whole run. beDateiProzent is a file's percentage of all file
// bytes, and the factor 0.5 set at the start leaves the other half of the bar to the databases: a
// file with 20 percent of the bytes, half written, adds 20 * 0.5 / 2 = 5.
double TBackupEintraege::SolveForYGesamt(qint64 X, qint64 Z) const
{
    return Z == 0 ? 0 : double(X) * beDateiProzent * beDatenbankenProzent / double(Z);
}

// Called by the producer of BackupInfo.ini, after the database producers: m_ohneDatenbank has to
// be final by then, as it decides which companies get a section.
QByteArray TBackupEintraege::BackupInfoText() const
{
    QStringList l;
    const TGlobal *g = Global();
    QString version = QStringLiteral("0.0.0.0");
    if (!MandantenListeBenutzerPfade.isEmpty())
        version = MandantenListeBenutzerPfade.last().DatenbankVersion;
    QString server;
    if (g && g->glDatenbanken && !MandantenListeBenutzerPfade.isEmpty())
        if (const TDatenbank *e = g->glDatenbanken->dbHoleDatenbank(MandantenListeBenutzerPfade.last().MandantenNummer)) {
            // The server object keeps what it fetched once; a single-user installation names its engine.
            const TInstallationsart art = g->glInstallation ? g->glInstallation->isInstallationsart : isaUnbekannt;
            if (ServerEigenschaftenHolen(*e->dbServer, DatenbankZugang(*g->glDatenbanken, *e), art,
                                         g->glPfade ? g->glPfade->pfFrontend : QString()) == 0)
                server = e->dbServer->dbsEigenschaften.serverVersion;
        }
    l << QStringLiteral("[VersionsNummer]") << QStringLiteral("DatenBankVersion=") + wert(version)
      << QStringLiteral("FireBirdVersion=") + wert(server)
      << QStringLiteral("FeroltVersion=") + wert(g && g->glFrontend ? g->glFrontend->ftVersion : QString()) << QString();
    // One consecutive index over the companies written; a company without users still gets one
    // section, or its database could not be chosen for a restore.
    QStringList anzahlen;
    // c advances only for companies that are written. With companies 3, 5 and 7 and 5 left out, 3
    // becomes "Mandant 0", 7 becomes "Mandant 1" and AnzahlMandanten is 2, so a reader counting
    // from 0 meets no gap.
    int c = 0;
    for (const TMandantListeBenutzerPfade &m : MandantenListeBenutzerPfade) {
        if (m_ohneDatenbank.contains(m.MandantenNummer))
            continue; // its database is not in the archive: a restore must not offer it
        // A copy, because the placeholder user added for a company without users must not get into
        // the member list. That section has an empty Benutzer_ID, and the user count below still
        // says 0.
        TListeBenutzerPfade benutzer = m.ListeBenutzerPfade;
        const bool ohne = benutzer.isEmpty();
        if (ohne)
            benutzer.append(TBenutzerPfade());
        for (int j = 0; j < benutzer.size(); ++j) {
            const TBenutzerPfade &b = benutzer[j];
            l << QStringLiteral("[Mandant %1 / Benutzer %2]").arg(c).arg(j) << QStringLiteral("Mandanten_Name=") + wert(m.MandantenName)
              << QStringLiteral("Mandanten_Nummer=%1").arg(m.MandantenNummer) << QStringLiteral("Mandanten_Template=") + wert(m.MandantenTemplate)
              << QStringLiteral("Benutzer_Name=") + wert(b.Name) << QStringLiteral("Benutzer_Vorname=") + wert(b.Vorname)
              << QStringLiteral("Benutzer_ID=") + (ohne ? QString() : QString::number(b.ID))
              << QStringLiteral("Benutzer_Dokumente=") + wert(b.PfadDokumente) << QStringLiteral("Benutzer_Reports=") + wert(b.PfadReports)
              << QStringLiteral("Benutzer_Archive=") + wert(b.PfadArchiv) << QStringLiteral("Benutzer_Exports=") + wert(b.PfadExports)
              << QStringLiteral("Benutzer_NewsletterTemplates=") + wert(b.PfadNewsletterTemplates)
              << QStringLiteral("Benutzer_LabelPrintingTemplates=") + wert(b.PfadLabelPrintingTemplates)
              << QStringLiteral("Benutzer_MailMergeTemplates=") + wert(b.PfadMailMergeTemplates)
              << QStringLiteral("Benutzer_Onlineupdate=") + wert(b.PfadOnlineupdate)
              << QStringLiteral("Mandanten_DatenbankVersion=") + wert(m.DatenbankVersion)
              << QStringLiteral("Mandanten_Firma=") + wert(m.Firma) << QStringLiteral("Mandanten_Firma_Schluessel=") + wert(m.FirmaSchluessel)
              << QString();
        }
        anzahlen << QStringLiteral("AnzahlBenutzer_Mandant%1=%2").arg(c).arg(ohne ? 0 : benutzer.size());
        ++c;
    }
    // The unattended archive carries no template sections: its companies name none.
    static const TListeTemplates keine;
    const TListeTemplates &vorlagen = AutomatischeSicherung ? keine : beDatenSicherungsVorlagen.ListeTemplates;
    for (int t = 0; t < vorlagen.size(); ++t) {
        const TTemplate &v = vorlagen[t];
        auto flagge = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
        l << QStringLiteral("[Template %1]").arg(t) << QStringLiteral("TemplateName=") + wert(v.Name)
          << QStringLiteral("TemplateType=%1").arg(int(v.TemplateType)) << QStringLiteral("SaveDocuments=") + flagge(v.DokumenteSichern)
          << QStringLiteral("SaveArchive=") + flagge(v.ArchiveSichern) << QStringLiteral("SaveFileIcons=") + flagge(v.FileIconsSichern)
          << QStringLiteral("SaveLabelPrinting=") + flagge(v.LabelPrintingTemplatesSichern)
          << QStringLiteral("SaveMailMerge=") + flagge(v.MailMergeTemplatesSichern)
          << QStringLiteral("SaveNewsletter=") + flagge(v.NewsletterTemplatesSichern) << QStringLiteral("SaveReports=") + flagge(v.ReportsSichern)
          << QStringLiteral("SaveExports=") + flagge(v.ExportsSichern) << QStringLiteral("SaveSettings=") + flagge(v.SettingsSichern)
          << QStringLiteral("SaveDatabase=") + flagge(v.DatenbankSichern) << QString();
    }
    l << QString() << QStringLiteral("[ProgrammInformationen]")
      << QStringLiteral("InstallationsPfad=") + wert(g && g->glPfade ? g->glPfade->pfBenutzerDaten : QString())
      << QStringLiteral("AnzahlMandanten=%1").arg(c) << anzahlen;
    // Set whichever way a database came to be missing: company not reached, backup or proof
    // failed, or finished backup not readable into the archive.
    if (!m_ohneDatenbank.isEmpty())
        l << QStringLiteral("Unvollstaendig=-1");
    if (!AutomatischeSicherung)
        l << QStringLiteral("AnzahlTemplates=%1").arg(vorlagen.size());
    return zeilen(l);
}

QByteArray TBackupEintraege::KommentarText(bool BenutzerdefinierteSicherung) const
{
    QStringList l;
    if (BenutzerdefinierteSicherung) {
        l << QStringLiteral("Sicherungsart: Benutzerdefiniert") << QString();
        for (const TMandantenTemplateAuswahl &m : AusgewaehlteMandanten)
            l << QStringLiteral("Mandant: ") + wert(m.MandantenName) + QStringLiteral("     -     Gewählte Vorlage: ") + wert(m.AusgewaehltesTemplate);
    } else {
        l << QStringLiteral("Sicherungsart: Gesamtsicherung");
    }
    l << QString();
    if (AutomatischeSicherung)
        return zeilen(l << QStringLiteral("Sicherung wurde automatisch angelegt"));
    QStringList kommentar;
    for (const QString &z : Kommentar)
        kommentar << wert(z);
    // Trailing blank lines go first, so a comment made only of blank lines counts as none.
    while (!kommentar.isEmpty() && kommentar.last().trimmed().isEmpty())
        kommentar.removeLast();
    if (kommentar.isEmpty())
        l << QStringLiteral("Kein Kommentar eingetragen");
    else
        l << QStringLiteral("Kommentar zu dieser Sicherung:") << kommentar;
    return zeilen(l);
}

// Writes the log under one name per day: a second call on the same day replaces the first file.
// QSaveFile puts it in place only at commit, so a failed write leaves the earlier log as it was.
void TBackupEintraege::fehlerProtokollSichern(const QStringList &log)
{
    const QString ordner = backupOrdner(Global()->glPfade->pfBenutzerDaten) + QStringLiteral("ErrorLog/");
    QDir().mkpath(ordner);
    // Named by the run's day, the day the archive's name carries.
    const QDate tag = (Uhr ? Uhr() : QDateTime::currentDateTime()).date();
    QSaveFile f(ordner + QStringLiteral("Datensicherung") + tag.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(".LOG"));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(zeilen(log));
        f.commit();
    }
}

// The proof of one fresh backup on a thread of its own: gbak and gfix are processes, so the
// archive compresses the backup meanwhile. Its cancel is the run's, handed over by the main thread.
struct SicherungsPruefung
{
    // Belongs to the worker while the thread runs; the main thread reads its Log only after wait()
    // has returned true.
    TGBak gbak;
    QString eintrag, name, datei;
    std::atomic<bool> abbrechen{false};
    // Declared last and therefore destroyed first, while the members the worker uses still exist.
    // The thread must have ended by then: pruefungenAbwarten waits before it clears the list.
    std::unique_ptr<QThread> thread;
};

// Waits for each started proof and enters its result in the counters and lists. With no proof
// pending it does nothing, so calling it again at the end of the run is harmless.
void TBackupEintraege::pruefungenAbwarten()
{
    for (const std::shared_ptr<SicherungsPruefung> &p : std::as_const(m_pruefungen)) {
        // The wait is cut into slices of 50 ms so that messages are still handled and a cancel
        // reaches the worker. Even then the loop goes on until the thread has ended.
        while (!p->thread->wait(50)) {
            nachrichten();
            if (BackUpAbgebroch)
                p->abbrechen = true;
        }
        bool fehlerzeile = false;
        // An ERROR line is a failure even when the Datenbankfehler flag is not set. Each such line
        // gets its own list entry, but the log is saved only when that entry is the first in the
        // list.
        for (const QString &z : std::as_const(p->gbak.Log))
            if (z.contains(QLatin1String("ERROR"))) {
                fehlerzeile = true;
                DatenbankFehlerListe.append({p->eintrag, z});
                if (DatenbankFehlerListe.size() == 1)
                    fehlerProtokollSichern(p->gbak.Log);
            }
        // After a cancel the counters stay as they are, because the run drops the archive anyway.
        if (BackUpAbgebroch || !(p->gbak.Datenbankfehler || fehlerzeile))
            continue;
        // The backup was counted when it was made: the failed proof makes it a database error.
        --AnzahlFehlerfreierDatenbanken;
        ++AnzahlFehlerhafterDatenbanken;
        status(QStringLiteral("--- Ein Fehler beim Sichern der Datenbank %1 ist aufgetreten").arg(p->name));
    }
    m_pruefungen.clear();
}

// Producer of one database entry, called by the writer. True hands over the finished gbak file in
// pfad; false gives the reason in grund, and the company is then in m_ohneDatenbank.
bool TBackupEintraege::datenbankSichern(const TMandantenTemplateAuswahl &m, const QString &ordner, int anzahl, QString &pfad,
                                        QString &grund)
{
    TDatenbanken &d = *Global()->glDatenbanken;
    const TDatenbank *e = d.dbHoleDatenbank(m.MandantenNummer);
    const QString name = e ? e->dbDatenbankName : m.MandantenName;
    d.Abmelden();
    // Integer division: three selected companies advance the bar by 16 each, 48 together. max()
    // guards against dividing by zero.
    beProgress += double(50 / std::max(1, anzahl));
    status(QStringLiteral("Folgende Datenbank wird gesichert: ") + name);
    TGBak g;
    // The scratch folder takes the place of the user-data folder, so the gbak file lands where the
    // end of the run removes it.
    g.gbBenutzerDaten = ordner;
    g.gbPruefsummeSchreiben = false;
    // Shared end of the failures before the proof. The entry in m_ohneDatenbank keeps the company
    // out of the information file and tells entryLeftOut that this database is already counted.
    auto scheitern = [&](const QString &text) {
        grund = text;
        status(QStringLiteral("--- Ein Fehler beim Sichern der Datenbank %1 ist aufgetreten").arg(name));
        ++AnzahlFehlerhafterDatenbanken;
        m_ohneDatenbank.insert(m.MandantenNummer);
        return false;
    };
    // Has to come before e is dereferenced below; name has already fallen back to the company
    // name.
    if (!e)
        return scheitern(QStringLiteral("Der Mandant ist nicht eingerichtet."));
    g.SetzeDatenbank(*e);
    const bool lokal = e->IstLokal();
    // The proof runs gbak and gfix as well, so a missing gfix stops the backup before it is made
    // rather than after.
    if (!QFileInfo(g.GBakProgramm()).isExecutable() || !QFileInfo(g.GfixProgramm()).isExecutable()) {
        // The folder named is the one set for the tools, else the one last looked in.
        const QString werkzeugOrdner = g.gbGBakOrdner.trimmed().isEmpty() ? QFileInfo(g.GBakProgramm()).absolutePath() : g.gbGBakOrdner;
        const QString text = QStringLiteral("Die Datenbank konnte nicht gesichert werden, da die Dateien \"gbak\" oder \"gfix\" nicht im Verzeichnis ") +
                             werkzeugOrdner + QStringLiteral(" vorhanden sind.");
        DatenbankFehlerListe.append({Datenbankeintrag + QString::number(m.MandantenNummer), text});
        return scheitern(text);
    }
    // Polled while gbak runs. Handling the messages first lets a click on cancel take effect in
    // the same call.
    const auto abbrechen = [this] {
        nachrichten();
        return BackUpAbgebroch;
    };
    if (beFortschritt)
        beFortschritt->Laufschrift(true);
    status(QStringLiteral("Die Sicherung der Datenbank %1 wird gestartet.").arg(name));
    // gbak reads a consistent snapshot while the company stays online for everyone.
    g.ErstelleSicherungsDatei(m.MandantenNummer, lokal, abbrechen);
    if (beFortschritt)
        beFortschritt->Laufschrift(false);
    // The same test as for the proof: either the flag or an ERROR line fails the backup, and no
    // proof is started then.
    bool fehlerzeile = false;
    for (const QString &z : std::as_const(g.Log))
        if (z.contains(QLatin1String("ERROR"))) {
            fehlerzeile = true;
            DatenbankFehlerListe.append({Datenbankeintrag + QString::number(m.MandantenNummer), z});
            if (DatenbankFehlerListe.size() == 1)
                fehlerProtokollSichern(g.Log);
        }
    if (g.Datenbankfehler || fehlerzeile)
        return scheitern(QStringLiteral("Die Datenbank %1 konnte nicht gesichert werden.").arg(name));
    // Counted as good before the proof; pruefungenAbwarten takes it back when the proof fails.
    ++AnzahlFehlerfreierDatenbanken;
    status(QStringLiteral("Die Datenbank %1 wurde gesichert.").arg(name));
    status(QString());
    pfad = g.SicherungsDatei(m.MandantenNummer);
    m_datenbankGroessen += QFileInfo(pfad).size();
    // The fresh file proves itself in a scratch database, so a backup that cannot be restored is
    // found now, not when it is needed, and stays out of the archive.
    auto p = std::make_shared<SicherungsPruefung>();
    // The copy carries the settings made above over to the worker. Its log is emptied so that a
    // log saved for the proof holds none of the backup's own lines.
    p->gbak = g;
    p->gbak.Log.clear();
    p->eintrag = Datenbankeintrag + QString::number(m.MandantenNummer);
    p->name = name;
    p->datei = pfad;
    // The thread gets a plain pointer: with a shared one the object would own the thread and the
    // thread's function the object. m_pruefungen keeps the object alive until the thread has
    // ended.
    SicherungsPruefung *roh = p.get();
    p->thread.reset(QThread::create([roh] { roh->gbak.SicherungPruefen(roh->datei, [roh] { return roh->abbrechen.load(); }); }));
    p->thread->start();
    m_pruefungen.append(p);
    // The proof reports through this counter, so a changed count means that this database failed.
    // A cancelled proof leaves it equal and the producer returns true; the archive is dropped all
    // the same, because BackUpAbgebroch is tested after the close.
    const int fehlerVorher = AnzahlFehlerhafterDatenbanken;
    pruefungenAbwarten();
    if (AnzahlFehlerhafterDatenbanken != fehlerVorher) {
        m_ohneDatenbank.insert(m.MandantenNummer);
        grund = QStringLiteral("Die Datenbank %1 konnte nicht gesichert werden.").arg(name);
        return false;
    }
    return true;
}

// Tries the SYSDBA logon for the reachable companies whose template takes the database and whose
// database is not local. The first refusal ends the run, with its text in Abbruchgrund and in the
// error list. MandantVerfuegbar must be set before, as HolePfadeAusDatenbank does.
bool TBackupEintraege::serverAnmeldungenPruefen()
{
    const TDatenbanken &d = *Global()->glDatenbanken;
    for (const TMandantenTemplateAuswahl &m : std::as_const(AusgewaehlteMandanten)) {
        if (!m.MandantVerfuegbar)
            continue;
        const TTemplate t = beDatenSicherungsVorlagen.SicherungsVorlageZuNamen(m.AusgewaehltesTemplate);
        const TDatenbank *e = d.dbHoleDatenbank(m.MandantenNummer);
        if (!t.DatenbankSichern || !e || e->IstLokal())
            continue;
        const TDatenbankZugang zugang = DatenbankZugang(d, *e);
        const QString grund = SysdbaAnmeldungAbgelehnt(zugang.Host, zugang.Port, zugang.SysdbaKennwort);
        if (grund.isEmpty())
            continue;
        // Both values go into one arg() call, so a "%2" inside the database name is not taken for
        // a placeholder.
        Abbruchgrund = QStringLiteral("Die Datenbank des Mandanten \"%1\" kann nicht gesichert werden. %2\n\nBitte tragen Sie das "
                                      "Kennwort, das der Administrator des Servers für SYSDBA vergeben hat, unter \"Einstellungen\" → "
                                      "\"Mandantenverwaltung...\" ein und starten Sie die Datensicherung erneut. Es wurde keine "
                                      "Sicherungsdatei geschrieben.")
                           .arg(e->dbDatenbankName, grund);
        DatenbankFehlerListe.append({Datenbankeintrag + QString::number(m.MandantenNummer), Abbruchgrund});
        ++AnzahlFehlerhafterDatenbanken;
        status(QStringLiteral("--- Ein Fehler beim Sichern der Datenbank %1 ist aufgetreten").arg(e->dbDatenbankName));
        status(Abbruchgrund);
        return false;
    }
    return true;
}

bool TBackupEintraege::IstVerwaltungsEintrag(const QString &Eintrag)
{
    return Eintrag == archive::ManifestName || Eintrag == QLatin1String("BackupInfo.ini") || Eintrag == QLatin1String("Kommentar.txt");
}

// Such an entry is the prefix plus the company number, as in "Database 12". File entries start
// with a category word and a slash, so the prefix matches none of them.
bool TBackupEintraege::IstDatenbankEintrag(const QString &Eintrag) { return Eintrag.startsWith(Datenbankeintrag); }

// Counts what the templates ask for, companies that could not be reached included, not what ended
// up in the archive.
int TBackupEintraege::VerlangteDatenbanken() const
{
    return int(std::count_if(AusgewaehlteMandanten.cbegin(), AusgewaehlteMandanten.cend(), [this](const TMandantenTemplateAuswahl &m) {
        return beDatenSicherungsVorlagen.SicherungsVorlageZuNamen(m.AusgewaehltesTemplate).DatenbankSichern;
    }));
}

// Runs the whole backup. Every path returns false, so the outcome is to be read from Abbruchgrund,
// the error lists and the counters. The file and company lists must have been filled before.
bool TBackupEintraege::DateienInBackupDateienSpeichern(int Schieberegler, bool BenutzerdefinierteSicherung)
{
    FocusDrawingPause fokus;
    Abbruchgrund.clear();
    // A refused logon would show only after the files were packed: the run stops before anything is written.
    if (!serverAnmeldungenPruefen())
        return false;
    status(QStringLiteral("Die Erstellung der Sicherungsdatei wird gestartet."));
    beDatenbankenProzent = 0.5;
    m_datenbankGroessen = 0;
    const QString ordner = backupOrdner(BackupSpeicherPfad);
    // A folder made for the archives is as private as they are.
    ferolt::os::makePrivateFolder(ordner);
    // What a killed run left: its unfinished archive and libzip's temporary files beside it.
    for (const QString &rest : QDir(ordner).entryList({QStringLiteral("Backup*.fkbr.part"), QStringLiteral("Backup*.fkbr.part.*")},
                                                      QDir::Files | QDir::Hidden))
        QFile::remove(ordner + rest);
    QDateTime jetzt = Uhr ? Uhr() : QDateTime::currentDateTime();
    // The stamp moves on while the name is taken: nothing is ever replaced.
    for (;;) {
        // Both names are rebuilt on each pass, so the stamp kept in the member is the one in the
        // file name. A taken 12-00-59 moves on to 12-01-00.
        BackupDatumUhrzeit = QStringLiteral("Backup") + jetzt.toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
        BackupDatei = ordner + BackupDatumUhrzeit + (AutomatischeSicherung ? QStringLiteral(" (Autobackup)") : QString()) +
                      QStringLiteral(".fkbr");
        if (!QFileInfo::exists(BackupDatei) && !QFileInfo::exists(BackupDatei + QStringLiteral(".part")))
            break;
        jetzt = jetzt.addSecs(1);
    }
    const QString teil = BackupDatei + QStringLiteral(".part");
    // Lists the error under the final archive name and removes the unfinished file. Also used when
    // the check or the rename fails at the end.
    auto schreibfehler = [&](const QString &grund) {
        FehlerListe.append({BackupDatei, QStringLiteral("Die Sicherungsdatei konnte nicht geschrieben werden: ") + grund});
        QFile::remove(teil);
    };
    archive::ArchiveWriter w(teil, jetzt);
    if (!w.isOpen()) {
        schreibfehler(w.errorText());
        return false;
    }
    // The slider acts on the files only: 0 or less is fast, 1 normal, 2 and more maximum. The
    // database entries use the normal level whatever it says.
    const int stufe = Schieberegler <= 0 ? archive::LevelFast : Schieberegler == 1 ? archive::LevelNormal : archive::LevelMaximum;
    for (const TBackupDateiEintrag &e : std::as_const(BackupDateiEintraege))
        w.addFile(e.DateiPfadAbsolut, e.DateiPfadRelativ, stufe);

    // The database backups are made in a folder only this user reads, when their turn comes. One
    // that a killed run left (its gbak copies, a proof's scratch database) goes now.
    TSicherungsArbeitsordner privat(Global()->glPfade->pfBenutzerDaten);
    // Without its own folder the run would write its database backups into the working directory.
    if (!privat.isValid()) {
        w.discard();
        schreibfehler(privat.fehler());
        return false;
    }
    const QString privatOrdner = privat.ordner();
    // The company to log on to again at the end, since each database backup logs off first; -1
    // when the list is empty.
    const int anmeldung = MandantenListeBenutzerPfade.isEmpty() ? -1 : MandantenListeBenutzerPfade.last().MandantenNummer;
    // Gathered apart from m_ohneDatenbank, which may still hold companies of an earlier run and is
    // replaced as a whole below.
    QSet<int> unerreicht;
    for (const TMandantenTemplateAuswahl &m : std::as_const(AusgewaehlteMandanten)) {
        const TTemplate t = beDatenSicherungsVorlagen.SicherungsVorlageZuNamen(m.AusgewaehltesTemplate);
        if (!t.DatenbankSichern)
            continue;
        if (!m.MandantVerfuegbar) {
            // A company that could not be reached is a database missing from the archive, not success.
            const QString text = QStringLiteral("Die Anmeldung am Mandanten \"%1\" ist fehlgeschlagen. Seine Datenbank wurde nicht gesichert.")
                                     .arg(m.MandantenName);
            DatenbankFehlerListe.append({Datenbankeintrag + QString::number(m.MandantenNummer), text});
            ++AnzahlFehlerhafterDatenbanken;
            unerreicht.insert(m.MandantenNummer);
            status(text);
            continue;
        }
        const int anzahl = int(AusgewaehlteMandanten.size());
        w.addProduced(Datenbankeintrag + QString::number(m.MandantenNummer), archive::LevelNormal,
                      [this, m, privatOrdner, anzahl](QString &pfad, QString &grund) {
                          return datenbankSichern(m, privatOrdner, anzahl, pfad, grund);
                      });
    }
    // The facts are written once the databases are decided: they name only those in the archive.
    m_ohneDatenbank = unerreicht;
    w.addProduced(QStringLiteral("BackupInfo.ini"), archive::LevelNormal, [this, privatOrdner](QString &pfad, QString &grund) {
        // Goes to the scratch folder first because a producer hands the writer a path. The chain
        // stops at the first step that fails, so errorString() belongs to that step.
        QSaveFile f(privatOrdner + QStringLiteral("BackupInfo.ini"));
        if (!f.open(QIODevice::WriteOnly) || f.write(BackupInfoText()) < 0 || !f.commit()) {
            grund = f.errorString();
            return false;
        }
        pfad = f.fileName();
        return true;
    });
    // Can be built at once: unlike the information file, it does not depend on how the databases
    // turn out.
    w.addData(KommentarText(BenutzerdefinierteSicherung), QStringLiteral("Kommentar.txt"), archive::LevelNormal);

    // Makes the headings between files and databases appear once, at the first entry that is not a
    // file. The callback holds it by reference, so it has to live until close() returns.
    bool dateienFertig = false;
    w.entryStarted = [&](const QString &eintrag) {
        const bool datei = std::any_of(BackupDateiEintraege.cbegin(), BackupDateiEintraege.cend(),
                                       [&](const TBackupDateiEintrag &e) { return e.DateiPfadRelativ == eintrag; });
        if (datei) {
            for (const TBackupDateiEintrag &e : std::as_const(BackupDateiEintraege))
                if (e.DateiPfadRelativ == eintrag) {
                    // This file's percentage of all bytes, for the progress callback: 5 MB of 20
                    // MB gives 25. When all files are empty the total is 0 and so is the share.
                    beDateiProzent = beGroesseAllerDateien == 0 ? 0 : double(e.DateiGroesseInByte) / double(beGroesseAllerDateien) * 100;
                    status(QStringLiteral("Schreibe Datei: ") + e.DateiName);
                    break;
                }
            return;
        }
        if (!dateienFertig) {
            dateienFertig = true;
            status(QString());
            status(QStringLiteral("Die Sicherung der Dateien ist abgeschlossen."));
            status(QStringLiteral("------------------------------------"));
            status(QStringLiteral("Die Datenbanken werden gesichert."));
            status(QString());
        }
    };
    // The first value is the percentage of the current entry. The second is its part of the whole
    // run on top of beProgress, which datenbankSichern raises per database.
    w.progress = [&](const QString &, qint64 fertig, qint64 groesse) {
        balkenSetzen(SolveForY(fertig, groesse), SolveForYGesamt(fertig, groesse) + beProgress, beProgress);
    };
    w.cancelled = [this] {
        nachrichten();
        if (BackUpAbgebroch)
            for (const std::shared_ptr<SicherungsPruefung> &p : std::as_const(m_pruefungen))
                p->abbrechen = true;
        return BackUpAbgebroch;
    };
    // A database backup that was made and proved but could not be read into the archive is a
    // failed database, and the facts written after it must not name it.
    w.entryLeftOut = [this](const archive::ArchiveWriter::Failure &f) {
        if (!IstDatenbankEintrag(f.entry))
            return;
        // "Database 12" without its nine leading characters gives 12, the number the set is keyed
        // by.
        const int nummer = f.entry.mid(Datenbankeintrag.size()).toInt();
        if (m_ohneDatenbank.contains(nummer))
            return; // its backup failed and was counted then
        m_ohneDatenbank.insert(nummer);
        // datenbankSichern had counted this one as good, so it changes sides: 3 good and 0 failed
        // become 2 and 1.
        --AnzahlFehlerfreierDatenbanken;
        ++AnzahlFehlerhafterDatenbanken;
        DatenbankFehlerListe.append({f.entry, QStringLiteral("Die Sicherung der Datenbank konnte nicht in die Sicherungsdatei geschrieben "
                                                             "werden: ") + f.message});
        const TDatenbank *db = Global()->glDatenbanken->dbHoleDatenbank(nummer);
        status(QStringLiteral("--- Ein Fehler beim Sichern der Datenbank %1 ist aufgetreten").arg(db ? db->dbDatenbankName : f.entry));
    };
    QList<archive::ArchiveWriter::Failure> fehler;
    const bool geschlossen = w.close(fehler);
    if (!geschlossen)
        for (const std::shared_ptr<SicherungsPruefung> &p : std::as_const(m_pruefungen))
            p->abbrechen = true;
    // The whole archive is read back while the proofs still run in their processes; both decide
    // before the rename.
    archive::CheckResult pruefung;
    // The callback only handles messages; a cancel during the check shows in BackUpAbgebroch
    // afterwards.
    if (geschlossen)
        pruefung = archive::checkArchive(teil, [this] { nachrichten(); });
    // The proofs end before their scratch folders go.
    pruefungenAbwarten();
    privat.entfernen();
    if (!geschlossen || BackUpAbgebroch) {
        // A cancel leaves nothing and logs on to nothing, also one that broke off a proof: an
        // unproved backup is no backup. Any other end is a write failure.
        if (BackUpAbgebroch) {
            QFile::remove(teil);
        } else {
            schreibfehler(w.errorText());
            Global()->glDatenbanken->Anmelden(anmeldung);
        }
        return false;
    }
    int dateifehler = 0;
    for (const archive::ArchiveWriter::Failure &f : std::as_const(fehler)) {
        if (IstDatenbankEintrag(f.entry))
            continue; // counted and listed by its backup, or when it was left out
        ++dateifehler;
        FehlerListe.append({f.diskPath, f.message});
        status(QStringLiteral("--- Ein Fehler beim Sichern der Datei %1 ist aufgetreten").arg(QFileInfo(f.diskPath).fileName()));
        // Takes the failed file's bytes out of the total, so the size matches what is in the
        // archive.
        for (const TBackupDateiEintrag &e : std::as_const(BackupDateiEintraege))
            if (e.DateiPfadAbsolut == f.diskPath)
                beGroesseAllerDateien -= e.DateiGroesseInByte;
    }
    AnzahlFehlerfreierDateien = AnzahlDateiEintraege() - dateifehler;
    status(QStringLiteral("Sicherung der Datenbanken abgeschlossen."));
    if (AnzahlFehlerhafterDatenbanken > 0) {
        status(QStringLiteral("---------------------------------------"));
        status(QStringLiteral("Es sind Fehler während der Datensicherung aufgetreten"));
        status(SicherungUnvollstaendig);
    }
    status(QStringLiteral("---------------------------------------"));
    status(QStringLiteral("Klicken Sie bitte auf die Schaltfläche \"Weiter\" um die Datensicherung abzuschliessen."));

    // Also true without any files, as 0 == 0: with no good database either, the archive would hold
    // nothing but its administrative entries.
    const bool nichtsGesichert = AnzahlFehlerfreierDatenbanken == 0 && AnzahlDateiEintraege() == dateifehler;
    // The order matters: check result, emptiness, rename, pruning. QFile::rename does not
    // overwrite an existing file. As pruning comes last, the new archive is among those kept: with
    // 3 to keep, two earlier ones of its kind stay.
    if (pruefung.code != 0)
        schreibfehler(pruefung.reason);
    else if (nichtsGesichert)
        QFile::remove(teil);
    else if (!QFile::rename(teil, BackupDatei))
        schreibfehler(QStringLiteral("Die Datei konnte nicht umbenannt werden."));
    else if (AnzahlFehlerhafterDatenbanken == 0) // an incomplete archive replaces no earlier one
        AlteSicherungenEntfernen(ordner, AlteSicherungenBehalten, BackupDatei.endsWith(QLatin1String(" (Autobackup).fkbr")));
    Global()->glDatenbanken->Anmelden(anmeldung);
    return false;
}

std::uint8_t TBackupEintraege::BackupDateiPruefen() const { return std::uint8_t(archive::checkArchive(BackupDatei).code); }

// Keeps the newest archives of one kind and returns how many were really deleted. Manual and
// automatic archives are counted apart, so neither kind pushes out the other. A value of 0 or less
// turns pruning off.
int TBackupEintraege::AlteSicherungenEntfernen(const QString &Ordner, int Behalten, bool Autobackup)
{
    if (Behalten <= 0)
        return 0;
    static const QRegularExpression muster(QStringLiteral("^Backup(\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d)( \\(Autobackup\\))?\\.fkbr$"));
    QList<QPair<QString, QString>> archive; // stamp, file
    const QDir d(Ordner);
    for (const QString &n : d.entryList(QDir::Files)) {
        const QRegularExpressionMatch m = muster.match(n);
        if (m.hasMatch() && (m.capturedLength(2) > 0) == Autobackup)
            archive.append({m.captured(1), n});
    }
    // The stamp runs from year to second with fixed digits, so text order is time order. With 5
    // archives and 3 to keep, indices 3 and 4, the two oldest, go.
    std::sort(archive.begin(), archive.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    int entfernt = 0;
    for (int i = Behalten; i < archive.size(); ++i)
        entfernt += QFile::remove(d.filePath(archive[i].second)) ? 1 : 0;
    return entfernt;
}
