/*
 * Reads backup archives and the facts in their BackupInfo.ini and turns them into the two tables a
 * restore is chosen from: the archives of a folder, and a proposed target for the saved folders of
 * each user. The static helpers take the facts as bytes and keep no state, so the restore itself
 * can call them too. The tests for another installation's folder depend on the member
 * SicherungsInfo, which RestoreGridPfadeFuellen loads from the selected archive before it asks
 * them about a folder. Nothing is restored here, but the search for the update folder may create
 * that folder.
 */
#include "uUN_BackupEintraege.h"

#include "BackupOrdner.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AnsiCodePage.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "platform/archive/BackupArchive.h"
#include "platform/memtable/MemTable.h"
#include "platform/os/IniDocument.h"
#include "platform/ui/DialogSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVersionNumber>

namespace {

// A missing section or key gives the same empty string as an empty value, so callers treat both as
// "not stated", and toInt on it yields 0.
QString infoWert(const IniDocument &ini, const QString &sektion, const char *schluessel)
{
    return ini.value(sektion, QLatin1String(schluessel)).value_or(QString());
}

// A folder from the archive, cleaned, with a closing "/"; empty for one with a control character.
QString gesicherterOrdner(const QString &wert)
{
    // Looks at the raw value before backupOrdner trims it, so a tab or line break at either end
    // also rejects the folder.
    for (const QChar c : wert)
        if (c.category() == QChar::Other_Control)
            return {};
    return backupOrdner(wert);
}

bool istOrdner(const QString &ordner) { return !ordner.isEmpty() && QFileInfo(ordner).isDir(); }

// The start of a zip file: a cut-off or damaged archive still has it.
bool beginntWieZip(const QString &datei)
{
    QFile f(datei);
    // A file shorter than four bytes yields a shorter array and compares unequal. A zip without
    // entries begins with its end record instead of a local file header and is not recognised
    // either.
    return f.open(QIODevice::ReadOnly) && f.read(4) == QByteArray("PK\x03\x04", 4);
}

} // namespace

// Tests a path against the data folders of the other installations registered on this machine. The
// data folder may occur anywhere in the path and case is ignored. An empty path, or globals that
// are not set up, count as no match.
bool TBackupEintraege::GehoertPfadZuEinerAnderenFeroltInstallation(const QString &ZuPruefenderPfad)
{
    const QString pfad = backupOrdner(ZuPruefenderPfad);
    TGlobal *g = Global();
    if (pfad.isEmpty() || !g || !g->glInstallation)
        return false;
    for (const TWeitereInstallierteFeroltVersion &v : std::as_const(g->glInstallation->isWeitereInstallierteFeroltVersionen)) {
        // Compared as folders: "/srv/Daten2/" does not lie in "/srv/Daten/".
        const QString daten = backupOrdner(v.Datenverzeichnis);
        // "/" is left out because every absolute path contains it: one such entry would make all
        // folders belong to another installation.
        if (!daten.isEmpty() && daten != QLatin1String("/") && pfad.contains(daten, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

namespace {

// The data folder the archive's facts name as its installation's.
QString archivInstallation(const QByteArray &info)
{
    // A root folder is treated as not stated, since IstOrdnerEinerAnderenInstallation compares by
    // prefix and every absolute path begins with "/".
    const QString archiv = backupOrdner(infoWert(IniDocument::fromBytes(info), QStringLiteral("ProgrammInformationen"), "InstallationsPfad"));
    return archiv == QLatin1String("/") ? QString() : archiv;
}

// This installation's data folders (its own and the network's).
QStringList dieseDatenordner()
{
    // Holds no, one or two folders, as unset ones are dropped. With an empty list, an archive that
    // names its installation counts as another one's.
    QStringList l;
    if (const TGlobal *g = Global(); g && g->glPfade)
        for (const QString &o : {g->glPfade->pfBenutzerDaten, g->glPfade->pfNetzwerkDatenverzeichnis.trimmed()})
            if (const QString b = backupOrdner(o); !b.isEmpty())
                l << b;
    return l;
}

} // namespace

// Compares whole folders exactly, including case. An archive that names no installation folder
// counts as this installation's own.
bool TBackupEintraege::ArchivAusAndererInstallation() const
{
    const QString archiv = archivInstallation(SicherungsInfo);
    return !archiv.isEmpty() && !dieseDatenordner().contains(archiv);
}

// Combines the registered installations with the one the archive came from, which may never have
// been on this machine. The second test needs SicherungsInfo to be loaded; while it is empty, the
// registered installations alone decide.
bool TBackupEintraege::IstOrdnerEinerAnderenInstallation(const QString &Ordner) const
{
    if (GehoertPfadZuEinerAnderenFeroltInstallation(Ordner))
        return true;
    const QString pfad = backupOrdner(Ordner);
    if (pfad.isEmpty() || !ArchivAusAndererInstallation())
        return false;
    // This installation's folders are asked before the archive's, because one may lie inside the
    // other: with the archive from "/srv/" and this data folder "/srv/Daten/", the path
    // "/srv/Daten/Export/" begins with both and must count as our own.
    for (const QString &h : dieseDatenordner())
        if (pfad.startsWith(h))
            return false;
    return pfad.startsWith(archivInstallation(SicherungsInfo));
}

// Finds the newest database version among the companies; the general version is the fallback for
// facts without company versions.
QString TBackupEintraege::HoechsteDatenbankVersion(const QByteArray &BackupInfo)
{
    const IniDocument ini = IniDocument::fromBytes(BackupInfo);
    QString dbVersion = infoWert(ini, QStringLiteral("VersionsNummer"), "DatenBankVersion");
    bool firmenVersion = false;
    for (const QString &s : ini.sections()) {
        const QString fv = infoWert(ini, s, "Mandanten_DatenbankVersion");
        if (fv.isEmpty())
            continue;
        // The first company version replaces the general one even when it is lower; from then on
        // the higher one wins. General 2.5 with companies 2.3 and 2.4 gives 2.4. Versions are
        // compared number by number, so 2.10 is above 2.9, which a text comparison would reverse.
        if (!firmenVersion || QVersionNumber::fromString(fv) > QVersionNumber::fromString(dbVersion))
            dbVersion = fv;
        firmenVersion = true;
    }
    return dbVersion;
}

// An archive is incomplete when its facts say so or when a company database that should be in it
// has no entry. What should be there follows from the company's template, so the templates are
// collected first. Missing counts read as 0 and skip their loop.
bool TBackupEintraege::SicherungIstUnvollstaendig(const QByteArray &BackupInfo, const QStringList &Eintraege)
{
    const IniDocument ini = IniDocument::fromBytes(BackupInfo);
    if (infoWert(ini, QStringLiteral("ProgrammInformationen"), "Unvollstaendig") == QLatin1String("-1"))
        return true;
    QHash<QString, bool> mitDatenbank;
    const int vorlagen = infoWert(ini, QStringLiteral("ProgrammInformationen"), "AnzahlTemplates").toInt();
    for (int t = 0; t < vorlagen; ++t) {
        const QString s = QStringLiteral("Template %1").arg(t);
        mitDatenbank.insert(infoWert(ini, s, "TemplateName"), infoWert(ini, s, "SaveDatabase") == QLatin1String("-1"));
    }
    const int firmen = infoWert(ini, QStringLiteral("ProgrammInformationen"), "AnzahlMandanten").toInt();
    for (int c = 0; c < firmen; ++c) {
        const QString s = QStringLiteral("Mandant %1 / Benutzer 0").arg(c);
        const QString vorlage = infoWert(ini, s, "Mandanten_Template");
        // The full backup is asked for by name and needs no template section. A template the facts
        // do not list gives false, so no database is expected for it. The entry is named by the
        // company number, not the section index: section "Mandant 0" with number 3 needs "Database
        // 3".
        if ((vorlage == DatenKomplettSicherung || mitDatenbank.value(vorlage))
            && !Eintraege.contains(QStringLiteral("Database ") + infoWert(ini, s, "Mandanten_Nummer")))
            return true;
    }
    return false;
}

// Maps company numbers to the value stored under Schluessel, for example the firm's name. The
// restore refuses a database whose number is not a key here, so a company without the value still
// gets an entry, with an empty string.
QHash<int, QString> TBackupEintraege::GesicherteMandanten(const QByteArray &BackupInfo, const char *Schluessel)
{
    const IniDocument ini = IniDocument::fromBytes(BackupInfo);
    QHash<int, QString> firmen;
    // Probes all ten possible sections instead of trusting the stored count. The index in the
    // section name is a position and may differ from the company number.
    for (int c = 0; c < 10; ++c) {
        const QString s = QStringLiteral("Mandant %1 / Benutzer 0").arg(c);
        bool zahl = false;
        const int nummer = infoWert(ini, s, "Mandanten_Nummer").toInt(&zahl);
        // Without this check a missing section would read as number 0 and pass for company 0.
        if (zahl)
            firmen.insert(nummer, infoWert(ini, s, Schluessel));
    }
    return firmen;
}

// Firma is the index used in the section names, not the company number. Older facts have a single
// user count, which is credited to index 0, so the other companies get 0 users there.
int TBackupEintraege::GesicherteBenutzerAnzahl(const QByteArray &BackupInfo, int Firma)
{
    const IniDocument ini = IniDocument::fromBytes(BackupInfo);
    const QString p = QStringLiteral("ProgrammInformationen");
    if (const QString alt = infoWert(ini, p, "AnzahlBenutzer").trimmed(); !alt.isEmpty())
        return Firma == 0 ? alt.toInt() : 0;
    return infoWert(ini, p, QStringLiteral("AnzahlBenutzer_Mandant%1").arg(Firma).toLatin1().constData()).toInt();
}

// Gathers candidates in order of preference and returns the first that exists: the folder set in
// the configuration, then the known names below the data folder. An unknown category or no
// existing candidate gives an empty string.
QString TBackupEintraege::EigenerOrdner(const QString &Kategorie)
{
    const TGlobal *g = Global();
    const TPfadEinstellungen *benutzer = g && g->glKonfiguration ? g->glKonfiguration->PfadEinstellungen() : nullptr;
    struct Art
    {
        const char *name;
        QStringList ordner; // in the data folder, as this program and earlier ones name them
        // A pointer to the getter, not its value: the table is built once, while the configured
        // folder is read anew on each call.
        const QString &(TPfadEinstellungen::*aktuell)() const;
    };
    static const Art arten[] = {
        {"Dokumente", {QStringLiteral("Dokumente/"), QStringLiteral("Documents/")}, &TPfadEinstellungen::Dokumente},
        {"Export-Dateien", {QStringLiteral("Export/")}, &TPfadEinstellungen::DateiExport},
        {"Druckvorlagen", {QStringLiteral("Reports/")}, &TPfadEinstellungen::DruckVorlagen},
        {"Rechnungsarchiv", {QStringLiteral("Archiv/"), QStringLiteral("Archive/")}, &TPfadEinstellungen::VorgangsArchiv},
        {"Onlineupdate", {QStringLiteral("Feroltupdate/"), QStringLiteral("FeroltUpdate/")}, &TPfadEinstellungen::Onlineupdate},
    };
    for (const Art &a : arten) {
        if (Kategorie != QLatin1String(a.name))
            continue;
        QStringList kandidaten;
        if (benutzer)
            kandidaten << backupOrdner((benutzer->*(a.aktuell))());
        if (g && g->glPfade) {
            const QString netz = g->glPfade->pfNetzwerkDatenverzeichnis.trimmed();
            // A network data folder takes precedence over the user's own; the two are not searched
            // one after the other.
            const QString basis = backupOrdner(!netz.isEmpty() ? netz : g->glPfade->pfBenutzerDaten);
            if (!basis.isEmpty())
                for (const QString &o : a.ordner)
                    kandidaten << basis + o;
            // The update folder is the program's own; a new installation makes it with its first update.
            if (a.aktuell == &TPfadEinstellungen::Onlineupdate && !basis.isEmpty() && QFileInfo(basis).isDir()) {
                // The base must already exist, so a data folder that is not reachable is not
                // created as an empty one. The update folder is made while candidates are
                // gathered, even if an earlier one is then chosen.
                const QString update = backupOrdner(g->glPfade->pfOnlineupdate.isEmpty() ? basis + a.ordner.first() : g->glPfade->pfOnlineupdate);
                if (QDir().mkpath(update))
                    kandidaten << update;
            }
        }
        for (const QString &k : std::as_const(kandidaten))
            if (istOrdner(k))
                return k;
        return QString();
    }
    return QString();
}

// Lists the readable archives in beRestorePfad, one row per file in name order. The result is 0 on
// every path, so a caller cannot tell a cancelled run from a finished one; after a cancel the rows
// read so far remain.
std::uint8_t TBackupEintraege::RestoreGridFuellen()
{
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return 0;
    memtable::MemTable &t = *dm->SQLMemTableBackupDateien;
    t.disableControls();
    t.open();
    t.emptyTable();
    t.enableControls();
    const QString ordner = backupOrdner(beRestorePfad);
    int id = 0;
    // An empty path must not reach QDir, which would take it as the current directory and list
    // whatever lies there.
    const QStringList dateien = ordner.isEmpty() ? QStringList() : QDir(ordner).entryList({QStringLiteral("*.fkbr")}, QDir::Files, QDir::Name);
    t.disableControls();
    for (const QString &n : dateien) {
        const QString datei = ordner + n;
        // Any other file is passed over; one that starts as a zip must open as an archive.
        const bool unsere = archive::isArchive(datei);
        if (!unsere && !beginntWieZip(datei))
            continue;
        archive::ArchiveReader r;
        QByteArray info, kommentar;
        if (!unsere || !r.open(datei) || !r.readEntry(QStringLiteral("BackupInfo.ini"), info)) {
            // The controls are switched on before the message opens and off again only if the run
            // continues, so the early return leaves them enabled.
            t.enableControls();
            // A whole zip archive without our marker was written by another program: it is no damaged backup.
            const QString grund = !unsere && archive::isZipArchive(datei)
                                      ? QStringLiteral("Die Datei \"%1\" ist keine Sicherungsdatei der Ferolt Warenwirtschaft, sondern ein "
                                                       "Zip-Archiv eines anderen Programms.")
                                      : QStringLiteral("Die Datei \"%1\" ist beschädigt oder unvollständig.");
            const int antwort = MeldungWarnungMitAbbrechen(QStringLiteral("Beim Einlesen der Sicherungsdateien ist ein Fehler aufgetreten!\n\r\n\r") +
                                                           grund.arg(n));
            if (antwort != ferolt::ui::ButtonOk)
                return 0;
            t.disableControls();
            continue;
        }
        // The comment is optional, so the result is not checked, unlike that of BackupInfo.ini
        // above.
        r.readEntry(QStringLiteral("Kommentar.txt"), kommentar);
        const IniDocument ini = IniDocument::fromBytes(info);
        const QString v = QStringLiteral("VersionsNummer");
        // The highest company version: the refusal of newer archives covers every company in it.
        const QString dbVersion = HoechsteDatenbankVersion(info);
        // The user's files, as the backup's protocol counts them: no databases, nothing of the program's.
        int anzahl = 0;
        QStringList eintraege;
        for (const archive::EntryInfo &e : r.entries()) {
            // The "||" binds tighter than "?:", so either test makes the entry count 0. The name
            // list still takes every entry, because the completeness check looks for the databases
            // in it.
            anzahl += IstVerwaltungsEintrag(e.name) || IstDatenbankEintrag(e.name) ? 0 : 1;
            eintraege << e.name;
        }
        const bool unvollstaendig = SicherungIstUnvollstaendig(info, eintraege);
        QString kommentarText = Utf8OderAnsiZuText(kommentar).trimmed();
        if (unvollstaendig)
            kommentarText = SicherungUnvollstaendig + QStringLiteral("\n\n") + kommentarText;
        t.append();
        // Numbers the rows, not the files: a skipped file uses up no ID.
        t.field(QStringLiteral("ID")).setValue(++id);
        t.field(QStringLiteral("BACKUP_DATE")).setValue(r.created());
        t.field(QStringLiteral("BACKUP_FILENAME")).setValue(n);
        t.field(QStringLiteral("BACKUP_SIZE")).setValue(DateiGroessenUmrechnung(QFileInfo(datei).size()));
        t.field(QStringLiteral("BACKUP_FILECOUNT")).setValue(anzahl);
        t.field(QStringLiteral("BACKUP_DATABASE_VERSION")).setValue(dbVersion);
        t.field(QStringLiteral("BACKUP_FEROLT_VERSION")).setValue(infoWert(ini, v, "FeroltVersion"));
        t.field(QStringLiteral("BACKUP_FIREBIRD_VERSION")).setValue(infoWert(ini, v, "FireBirdVersion"));
        t.field(QStringLiteral("BACKUP_COMMENTS")).setValue(kommentarText);
        t.field(QStringLiteral("BACKUP_INCOMPLETE")).setValue(unvollstaendig ? -1 : 0);
        t.post();
    }
    t.enableControls();
    t.first();
    return 0;
}

// Proposes a target for every company, user and folder category in the selected archive. Two
// companies with one and three users give (1 + 3) * 5 = 20 rows. An archive that cannot be read
// leaves the table empty.
std::uint8_t TBackupEintraege::RestoreGridPfadeFuellen()
{
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return 0;
    memtable::MemTable &t = *dm->SQLMemTableRestorePfadAuswahl;
    const bool gefiltert = t.isFiltered();
    t.setFiltered(false);
    t.open();
    t.emptyTable();
    // Cleared before opening, so that an unreadable archive does not leave the facts of the one
    // selected earlier. It must be filled before the first proposal, which uses it to recognise
    // the archive's installation.
    SicherungsInfo.clear();
    KomplexePfadZuweisung = false;
    archive::ArchiveReader r;
    if (r.open(AusgewaehlteRestoreDatei))
        r.readEntry(QStringLiteral("BackupInfo.ini"), SicherungsInfo);
    // The current users' folders of the selected companies; none in a fresh restore.
    if (!AusgewaehlteMandanten.isEmpty()) {
        try {
            // A database that cannot be read does not stop the table: the proposals then go by
            // whatever MandantenListeBenutzerPfade holds, and an empty list is handled like a
            // fresh restore.
            HolePfadeAusDatenbank();
        } catch (...) {
        }
    }
    const IniDocument ini = IniDocument::fromBytes(SicherungsInfo);
    const int firmen = infoWert(ini, QStringLiteral("ProgrammInformationen"), "AnzahlMandanten").toInt();

    struct Art
    {
        const char *name, *schluessel;
        QString TBenutzerPfade::*aktuell;
    };
    static const Art arten[] = {
        {"Dokumente", "Benutzer_Dokumente", &TBenutzerPfade::PfadDokumente},
        {"Export-Dateien", "Benutzer_Exports", &TBenutzerPfade::PfadExports},
        {"Druckvorlagen", "Benutzer_Reports", &TBenutzerPfade::PfadReports},
        {"Rechnungsarchiv", "Benutzer_Archive", &TBenutzerPfade::PfadArchiv},
        {"Onlineupdate", "Benutzer_Onlineupdate", &TBenutzerPfade::PfadOnlineupdate},
    };
    const bool mitAktuellen = !MandantenListeBenutzerPfade.isEmpty();
    auto vorschlag = [&](const Art &a, const QString &gesichert) -> QString {
        const QString ersatz = EigenerOrdner(QLatin1String(a.name));
        // "Dokumente" always, the others without current folders: the backup folder when it is
        // here and no other installation's, else the installation's own folder.
        if (!mitAktuellen || a.aktuell == &TBenutzerPfade::PfadDokumente) {
            if (istOrdner(gesichert) && !IstOrdnerEinerAnderenInstallation(gesichert))
                return gesichert;
            return istOrdner(ersatz) ? ersatz : QString();
        }
        // A saved folder that a current user still has configured is proposed without checking
        // that it exists on disk; the checks further down require that.
        for (const TMandantListeBenutzerPfade &m : std::as_const(MandantenListeBenutzerPfade))
            for (const TBenutzerPfade &b : m.ListeBenutzerPfade)
                if (!gesichert.isEmpty() && backupOrdner(b.*(a.aktuell)) == gesichert && !IstOrdnerEinerAnderenInstallation(gesichert))
                    return gesichert;
        // Another installation's folder is never proposed: the restore would write into its data.
        if (istOrdner(gesichert) && !IstOrdnerEinerAnderenInstallation(gesichert))
            return gesichert;
        if (istOrdner(ersatz))
            return ersatz;
        // Reached only with current folders, outside "Dokumente", when neither the saved nor the
        // own folder is usable. One such row sets the flag for the whole table.
        KomplexePfadZuweisung = true;
        return {};
    };
    // The extracted information is not changed for an older layout's user count: the wizard still
    // reads the company and template counts of that section.
    for (int c = 0; c < firmen; ++c) {
        const int benutzer = GesicherteBenutzerAnzahl(SicherungsInfo, c);
        for (int u = 0; u < benutzer; ++u) {
            const QString s = QStringLiteral("Mandant %1 / Benutzer %2").arg(c).arg(u);
            for (const Art &a : arten) {
                const QString gesichert = gesicherterOrdner(infoWert(ini, s, a.schluessel));
                // Tells two empty cases apart. A value that was present but rejected, say for a
                // control character, gets no target at all; a value that was never stored still
                // gets this installation's own folder.
                const QString ziel = gesichert.isEmpty() && !infoWert(ini, s, a.schluessel).isEmpty() ? QString() : vorschlag(a, gesichert);
                t.append();
                // Holds the section index, not the company number from "Mandanten_Nummer".
                t.field(QStringLiteral("RESTORE_CLIENT")).setValue(c);
                t.field(QStringLiteral("RESTORE_USERID")).setValue(infoWert(ini, s, "Benutzer_ID").toInt());
                t.field(QStringLiteral("RESTORE_NAME")).setValue(QString::fromLatin1(a.name));
                t.field(QStringLiteral("RESTORE_BACKUPPATH")).setValue(gesichert);
                t.field(QStringLiteral("RESTORE_BACKUPPATHCOMPLETE")).setValue(gesichert);
                t.field(QStringLiteral("RESTORE_RESTOREPATH")).setValue(ziel);
                t.field(QStringLiteral("RESTORE_RESTOREPATHCOMPLETE")).setValue(ziel);
                t.post();
            }
        }
    }
    // Puts back the filter state found at the start; it was off so that emptying and filling
    // worked on the unfiltered table.
    t.setFiltered(gefiltert);
    t.first();
    return 0;
}
