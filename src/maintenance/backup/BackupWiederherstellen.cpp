// The restore of a backup archive: checked whole before anything is replaced, each entry
// classified by its first name component and kept inside its target folder, each company
// database restored through a side file so that a failed restore keeps the old one.

#include "BackupFortschritt.h"
#include "BackupOrdner.h"
#include "ModulAbfrage.h"
#include "uUN_BackupEintraege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_Mandantenverwaltung02.h"
#include "maintenance/SicherungsArbeitsordner.h"
#include "maintenance/uUN_DatenbankWartungsRoutinen.h"
#include "maintenance/uUN_GBak.h"
#include "platform/archive/BackupArchive.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"

#include <QApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <exception>
#include <optional>

namespace {

enum class Art { Datei, Datenbank, Dateiicons, Einstellungen };

const QString Hinaus = QStringLiteral("Der Name des Eintrags führt aus dem Zielverzeichnis heraus.");

struct Kategorie
{
    const char *wort;
    bool TTemplate::*flagge;
    QString TRestorePfade::*ziel;
    const char *bezeichnung;
};

const Kategorie Dateikategorien[] = {
    {"Documents", &TTemplate::DokumenteSichern, &TRestorePfade::Dokumente, "Dokumente"},
    {"Archive", &TTemplate::ArchiveSichern, &TRestorePfade::Archiv, "Rechnungsarchiv"},
    {"LabelPrintingTemplates", &TTemplate::LabelPrintingTemplatesSichern, &TRestorePfade::LabelPrintingTemplates, "Etikettendruck-Vorlagen"},
    {"MailMergeTemplates", &TTemplate::MailMergeTemplatesSichern, &TRestorePfade::MailMergeTemplates, "Seriendruck-Vorlagen"},
    {"NewsletterTemplates", &TTemplate::NewsletterTemplatesSichern, &TRestorePfade::NewsletterTemplates, "Newsletter-Vorlagen"},
    {"Reports", &TTemplate::ReportsSichern, &TRestorePfade::Reports, "Druckvorlagen"},
    {"Exports", &TTemplate::ExportsSichern, &TRestorePfade::FExports, "Export-Dateien"},
};

// Where an entry belongs: by its first name component (ignoring case), the company number as the
// exact second one for the company folders, "Database n" only as the whole name. Anything else
// restores nothing: a name that merely contains a word ("Documents/0/Database 0.pdf") is a file.
struct Einordnung
{
    Art art = Art::Datei;
    const Kategorie *kategorie = nullptr;
    int mandant = -1;
    QString rest; // the path below the category word (with the company number)
};

std::optional<Einordnung> einordnen(const QString &name)
{
    Einordnung e;
    static const QRegularExpression datenbank(QStringLiteral("^Database ([0-9])$"));
    if (const QRegularExpressionMatch m = datenbank.match(name); m.hasMatch()) {
        e.art = Art::Datenbank;
        e.mandant = m.captured(1).toInt();
        return e;
    }
    const qsizetype trenner = name.indexOf(QLatin1Char('/'));
    if (trenner <= 0)
        return std::nullopt;
    const QString wort = name.left(trenner);
    e.rest = name.mid(trenner + 1);
    if (wort.compare(QLatin1String("Fileicons"), Qt::CaseInsensitive) == 0) {
        e.art = Art::Dateiicons;
        return e;
    }
    if (wort.compare(QLatin1String("Settings"), Qt::CaseInsensitive) == 0) {
        e.art = Art::Einstellungen;
        return e;
    }
    for (const Kategorie &k : Dateikategorien)
        if (wort.compare(QLatin1String(k.wort), Qt::CaseInsensitive) == 0) {
            const QString nummer = e.rest.section(QLatin1Char('/'), 0, 0);
            if (nummer.size() != 1 || !nummer[0].isDigit() || !e.rest.contains(QLatin1Char('/')))
                return std::nullopt;
            e.kategorie = &k;
            e.mandant = nummer.toInt();
            return e;
        }
    return std::nullopt;
}

// A name no archive of ours holds: an empty or ".." component, a leading "/", a backslash.
bool unsichererName(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return true;
    for (const QString &teil : name.split(QLatin1Char('/')))
        if (teil.isEmpty() || teil == QLatin1String("..") || teil == QLatin1String("."))
            return true;
    return false;
}

// The folders that making the target's folders would create.
QStringList fehlendeOrdner(const QString &ordner, const QString &datei)
{
    QStringList neu;
    for (const QString &pfad : {ordner, QFileInfo(datei).absolutePath()})
        for (QString o = QDir::cleanPath(pfad); !o.isEmpty() && !QFileInfo::exists(o) && !neu.contains(o); o = QFileInfo(o).absolutePath())
            neu << o;
    return neu;
}

// The target's folders made, its real parent must lie inside the real target folder.
bool innerhalb(const QString &ordner, const QString &datei)
{
    if (!QDir().mkpath(QFileInfo(datei).absolutePath()) || !QDir().mkpath(ordner))
        return false;
    const QString wurzel = QFileInfo(ordner).canonicalFilePath();
    const QString eltern = QFileInfo(QFileInfo(datei).absolutePath()).canonicalFilePath();
    if (wurzel.isEmpty() || eltern.isEmpty())
        return false;
    if (eltern != wurzel && !eltern.startsWith(wurzel + QLatin1Char('/')))
        return false;
    // A link already lying at the target would be written through.
    return !QFileInfo(datei).isSymLink();
}

// gbak's working copies ("Database n" in the user-data folder) of a run that was killed before
// removing them go with the next run; only one backup or restore runs at a time.
void VerwaisteArbeitskopienEntfernen(const QString &ordner)
{
    if (ordner.isEmpty())
        return;
    static const QRegularExpression name(QStringLiteral("^Database [0-9]$"));
    for (const QString &n : QDir(ordner).entryList({QStringLiteral("Database ?")}, QDir::Files | QDir::Hidden))
        if (name.match(n).hasMatch())
            QFile::remove(ordner + n);
}

bool istFarbdatei(const QString &datei)
{
    return datei.endsWith(QLatin1String(".clr"), Qt::CaseInsensitive) && QFileInfo(datei).absolutePath().endsWith(QLatin1String("/Colors"), Qt::CaseInsensitive);
}

// A colour file unpacked from an archive, written enciphered with this installation's keys
// over the target; false (the target as it was) when this installation cannot read it.
bool FarbdateiUebernehmen(const QString &zwischen, const QString &ziel)
{
    const QString kopf = QStringLiteral("[TForm0]");
    QByteArray klar;
    if (readSettingsFile(zwischen, kopf, klar) != 0)
        return false;
    const qsizetype ende = klar.indexOf('\n');
    if (QString::fromUtf8(klar.left(ende < 0 ? klar.size() : ende)).trimmed().compare(kopf, Qt::CaseInsensitive) != 0)
        return false;
    return writeEncipheredFile(ziel, klar) == 0;
}

struct Firma
{
    QString name, schluessel;
};

// The firm a company's live database holds, read through the side copy's access; none for a
// database that cannot be read (a damaged one is what a restore is for). Every attachment writes
// the database's header: a local one is read in a copy, so that a refused restore leaves it
// byte for byte.
Firma FirmaDesMandanten(const db::ConnectionParams &seite, const QString &datenbank, bool lokal, const QString &arbeitsOrdner)
{
    db::ConnectionParams live = seite;
    live.database = datenbank;
    // A scratch folder of the backup's: what a killed run left there goes with the next one.
    TSicherungsArbeitsordner kopie(arbeitsOrdner);
    if (lokal && kopie.isValid() && QFile::copy(datenbank, kopie.ordner() + QStringLiteral("Vergleich.fdb")))
        live.database = kopie.ordner() + QStringLiteral("Vergleich.fdb");
    Firma f;
    try {
        db::FbConnection c;
        c.attach(live);
        f.name = TBackupEintraege::FirmaDerDatenbank(c, &f.schluessel);
        c.detach();
    } catch (const std::exception &) {
        return {};
    }
    return f;
}

// The firm an archive's database entry holds, read before anything of the archive is written:
// unpacked and restored in a private scratch folder that goes again; none when it does not restore.
Firma FirmaDerSicherung(const archive::ArchiveReader &archiv, const QString &eintrag, const QString &arbeitsOrdner)
{
    Firma f;
    TSicherungsArbeitsordner ordner(arbeitsOrdner);
    const QString kopie = ordner.ordner() + QStringLiteral("Sicherung.fbk");
    if (!ordner.isValid() || !archiv.extractEntry(eintrag, kopie))
        return f;
    TGBak g;
    g.gbBenutzerDaten = ordner.ordner();
    g.SicherungLesen(kopie, [&f](const db::ConnectionParams &p) {
        try {
            db::FbConnection c;
            c.attach(p);
            f.name = TBackupEintraege::FirmaDerDatenbank(c, &f.schluessel);
            c.detach();
        } catch (const std::exception &) {
            f = {};
        }
    });
    return f;
}

// The question before a database of another firm replaces a company's: the archive's company and
// this installation's by number and name, as the company management lists them, each with its firm.
bool AndereFirmaErsetzen(int nummer, const QString &gesichertName, const QString &gefunden, const QString &schluessel, const QString &hier,
                         const Firma &jetzt)
{
    // The same name with another key: the keys tell the two firms apart.
    const bool schluesselZeigen = jetzt.name == gefunden;
    const auto firmaText = [schluesselZeigen](const QString &firmenName, const QString &firmenSchluessel) {
        return (firmenName.isEmpty() ? QStringLiteral("(ohne Namen)") : firmenName) +
               (schluesselZeigen ? QStringLiteral(", Nr. ") + firmenSchluessel : QString());
    };
    const QString frage = QStringLiteral("Der Mandant Nr. %1 \"%2\" der Sicherungsdatei enthält die Daten der Firma \"%3\", der "
                                         "Mandant Nr. %1 \"%4\" dieser Installation führt aber die Firma \"%5\".\n\nSoll die "
                                         "Datenbank der Firma \"%5\" wirklich durch die der Firma \"%3\" ersetzt werden?")
                              .arg(nummer)
                              .arg(gesichertName.isEmpty() ? hier : gesichertName, firmaText(gefunden, schluessel), hier,
                                   firmaText(jetzt.name, jetzt.schluessel));
    return FrageJaNein(frage, QStringLiteral("Andere Firma wiederherstellen?")) == ferolt::ui::ButtonYes;
}

bool AndereFirma(const Firma &jetzt, const QString &gefunden, const QString &schluessel)
{
    return !jetzt.name.isEmpty() && (jetzt.name != gefunden || (!jetzt.schluessel.isEmpty() && !schluessel.isEmpty() && jetzt.schluessel != schluessel));
}

// The entry "Ferolt.ini" would not take, named as the upgrade names it.
QString NichtEingetragen(const QString &name, const QString &ini)
{
    return QStringLiteral("Der Mandant \"%1\" konnte nicht in die Datei \"%2\" eingetragen werden.").arg(name, ini);
}

} // namespace

double TBackupEintraege::SolveForYGesamtRestore(qint64 X, qint64 Z) const
{
    return Z == 0 ? 0 : double(X) * beDateiProzentRestore / double(Z);
}

std::uint8_t TBackupEintraege::DateienAusBackupDateiRuecksichern(const QString &ArchivDatenbankVersion, bool Benutzerdefiniert)
{
    Q_UNUSED(Benutzerdefiniert);
    AnzahlFehlerfreierDateien = 0;
    AnzahlFehlerfreierDatenbanken = 0;
    AnzahlFehlerhafterDatenbanken = 0;
    beProgressRestore = 0;
    const TPfade &pfade = *Global()->glPfade;
    const QString benutzerDaten = backupOrdner(pfade.pfBenutzerDaten);
    auto abgelehnt = [this](const QString &text) {
        DateiFehlerEntpacken.append({AusgewaehlteRestoreDatei, text});
        status(text);
        return std::uint8_t(0);
    };
    auto beschaedigt = [&](const archive::CheckResult &pruefung) {
        return abgelehnt(QStringLiteral("Die Sicherungsdatei \"%1\" ist beschädigt oder unvollständig (%2). Es wurde nichts "
                                        "wiederhergestellt; Ihre Daten sind unverändert.")
                             .arg(QFileInfo(AusgewaehlteRestoreDatei).fileName(), pruefung.entry.isEmpty() ? pruefung.reason : pruefung.entry));
    };
    archive::ArchiveReader archiv;
    if (!archiv.open(AusgewaehlteRestoreDatei)) {
        archive::CheckResult pruefung = archive::checkArchive(AusgewaehlteRestoreDatei);
        if (pruefung.code == 0)
            pruefung = {254, QString(), QStringLiteral("keine Sicherungsdatei")};
        return beschaedigt(pruefung);
    }
    const QList<archive::EntryInfo> eintraege = archiv.entries();
    // A database goes only to the company the archive's facts name for it: an entry the facts do
    // not name (renamed, or from another archive) would replace another company's data.
    QByteArray info;
    archiv.readEntry(QStringLiteral("BackupInfo.ini"), info);
    const QHash<int, QString> gesichert = GesicherteMandanten(info);
    for (const archive::EntryInfo &e : eintraege)
        if (const std::optional<Einordnung> o = einordnen(e.name); o && o->art == Art::Datenbank && !gesichert.contains(o->mandant))
            return abgelehnt(QStringLiteral("Die Sicherungsdatei \"%1\" enthält die Datenbank \"%2\", doch laut ihren Angaben "
                                            "(BackupInfo.ini) wurde kein Mandant Nr. %3 gesichert. Die Datenbank gehört zu einem anderen "
                                            "Mandanten. Es wurde nichts wiederhergestellt; Ihre Daten sind unverändert.")
                                 .arg(QFileInfo(AusgewaehlteRestoreDatei).fileName(), e.name)
                                 .arg(o->mandant));

    // What goes where: a target per entry and company, decided before anything is written.
    struct Ziel
    {
        archive::EntryInfo eintrag;
        Art art = Art::Datei;
        QString datei;          // files; a database's working copy
        QString ordner;         // its target folder
        const TRestoreMandant *mandant = nullptr;
        QString fehler;         // not written, why
        QString zwischen;       // a colour file: unpacked here first, taken over in this installation's form
    };
    QList<Ziel> ziele;
    qint64 gesamt = 0;
    QHash<QString, qint64> bedarf; // per file system
    for (const archive::EntryInfo &e : eintraege) {
        if (IstVerwaltungsEintrag(e.name))
            continue;
        // Never trusted: a name leaving its folder, or a link, is written nowhere and named.
        if (e.symlink || unsichererName(e.name)) {
            Ziel z;
            z.eintrag = e;
            z.fehler = Hinaus;
            ziele.append(z);
            continue;
        }
        const QString gross = e.name.toUpper();
        if (gross.contains(QLatin1String("THUMBS.DB")) || gross.contains(QLatin1String("DESKTOP.INI")))
            continue;
        const std::optional<Einordnung> o = einordnen(e.name);
        if (!o)
            continue;
        auto ziel = [&](Art art, const QString &ordner, const TRestoreMandant *m) {
            Ziel z;
            z.eintrag = e;
            z.art = art;
            z.mandant = m;
            z.ordner = backupOrdner(ordner);
            if (art != Art::Datenbank) {
                if (z.ordner.isEmpty())
                    z.fehler = QStringLiteral("Fehler beim Entpacken der Dateien der Kategorie \"%1\": das Zielverzeichnis ist unbekannt")
                                   .arg(o->kategorie ? QLatin1String(o->kategorie->bezeichnung) : QLatin1String("Einstellungen"));
                else
                    z.datei = z.ordner + o->rest;
            }
            gesamt += e.size;
            const QString platz = art == Art::Datenbank ? benutzerDaten : z.ordner;
            if (!platz.isEmpty()) {
                QString vorhanden = platz;
                while (!QFileInfo(vorhanden).isDir() && vorhanden != QDir::rootPath())
                    vorhanden = QFileInfo(QDir::cleanPath(vorhanden)).absolutePath();
                bedarf[QStorageInfo(vorhanden).rootPath()] += e.size;
            }
            ziele.append(z);
        };
        switch (o->art) {
        case Art::Datei:
            for (const TRestoreMandant &m : std::as_const(RestoreMandant))
                if (m.MandantenNummer == o->mandant && m.MandantenTemplate.*(o->kategorie->flagge))
                    ziel(Art::Datei, RestorePfade.*(o->kategorie->ziel), &m);
            break;
        case Art::Datenbank:
            for (const TRestoreMandant &m : std::as_const(RestoreMandant))
                if (m.MandantenNummer == o->mandant && m.MandantenTemplate.DatenbankSichern)
                    ziel(Art::Datenbank, QString(), &m);
            break;
        case Art::Dateiicons:
        case Art::Einstellungen: {
            const bool icons = o->art == Art::Dateiicons;
            if (!icons && ArchivDatenbankVersion.startsWith(QLatin1String("2.0"), Qt::CaseInsensitive) &&
                (o->rest.startsWith(QLatin1String("Colors/"), Qt::CaseInsensitive) || o->rest.startsWith(QLatin1String("Skins/"), Qt::CaseInsensitive)))
                break; // colours and skins of a 2.0 installation do not fit this one
            for (const TRestoreMandant &m : std::as_const(RestoreMandant))
                if (icons ? m.MandantenTemplate.FileIconsSichern : m.MandantenTemplate.SettingsSichern) {
                    ziel(o->art, icons ? pfade.pfDateiIcons : pfade.pfSettings, &m);
                    break; // once per entry
                }
            break;
        }
        }
    }
    for (auto it = bedarf.cbegin(); it != bedarf.cend(); ++it) {
        const qint64 frei = QStorageInfo(it.key()).bytesAvailable();
        if (frei >= 0 && frei < it.value())
            return abgelehnt(QStringLiteral("Auf dem Datenträger von \"%1\" fehlen %2 für die Wiederherstellung. Es wurde nichts "
                                            "wiederhergestellt; Ihre Daten sind unverändert.")
                                 .arg(it.key(), DateiGroessenUmrechnung(it.value() - frei)));
    }
    if (gesamt == 0)
        gesamt = 1;

    // Every question that can stop the restore comes before anything is written: a database that
    // would replace a company holding another firm is asked about now, and "Nein" ends the restore
    // with every file and database as it was. The archive's facts name the firm and its key; where
    // they name none (an older writer) or no key, the archive's database itself is read in a
    // private scratch folder. (The restored copy is proved against this again later.)
    // The restore shuts the database down by force only where the users still attached elsewhere
    // were named and the user let it happen; elsewhere one who logs on meanwhile refuses it.
    QSet<int> trennen;
    for (const Ziel &z : std::as_const(ziele)) {
        if (z.art != Art::Datenbank || !z.fehler.isEmpty())
            continue;
        const int n = z.mandant->MandantenNummer;
        const TDatenbank *e = Global()->glDatenbanken->dbHoleDatenbank(n);
        // A local database is this process's alone, and attaching to ask would rewrite its header
        // before the restore is even accepted.
        if (!e || e->dbDatenbankName.isEmpty() || e->IstLokal())
            continue;
        const QString verbindungen = FremdeVerbindungenBeschreiben(n);
        if (verbindungen.isEmpty())
            continue;
        const QString frage = verbindungen + QStringLiteral(" Die Wiederherstellung des Mandanten Nr. %1 \"%2\" trennt diese Verbindungen; was "
                                                            "an diesen Arbeitsplätzen noch nicht gespeichert ist, geht verloren.\n\nSoll die "
                                                            "Datenbank trotzdem jetzt wiederhergestellt werden?")
                                                 .arg(n)
                                                 .arg(e->dbDatenbankName);
        if (FrageJaNein(frage, QStringLiteral("Mandant wird noch verwendet")) != ferolt::ui::ButtonYes) {
            DatenbankFehlerListe.append({z.eintrag.name, QStringLiteral("Der Mandant Nr. %1 \"%2\" wird noch an anderen Arbeitsplätzen "
                                                                        "verwendet. Es wurde nichts wiederhergestellt; Ihre Daten sind "
                                                                        "unverändert.")
                                                             .arg(n)
                                                             .arg(e->dbDatenbankName)});
            ++AnzahlFehlerhafterDatenbanken;
            status(QStringLiteral("--- Die Datenbank %1 wurde nicht wiederhergestellt.").arg(e->dbDatenbankName));
            return 0;
        }
        trennen.insert(n);
    }

    const QString arbeitsOrdner = TGBak().gbBenutzerDaten;
    const QHash<int, QString> firmen = GesicherteMandanten(info, "Mandanten_Firma");
    const QHash<int, QString> schluessel = GesicherteMandanten(info, "Mandanten_Firma_Schluessel");
    QHash<int, Firma> bestaetigt;
    for (const Ziel &z : std::as_const(ziele)) {
        if (z.art != Art::Datenbank || !z.fehler.isEmpty())
            continue;
        const int n = z.mandant->MandantenNummer;
        const TDatenbank *e = Global()->glDatenbanken->dbHoleDatenbank(n);
        if (!e || e->dbDatenbankName.isEmpty())
            continue;
        TGBak g;
        g.SetzeDatenbank(*e);
        const bool lokal = e->IstLokal();
        if (lokal && !QFileInfo::exists(g.gbDatenbankPfad))
            continue; // a company new here has no firm to lose
        db::ConnectionParams hier;
        hier.user = g.gbZugang.programUser;
        hier.password = g.gbZugang.programPassword;
        hier.database = lokal ? g.gbDatenbankPfad : g.DatenbankAdresse(false);
        const Firma jetzt = FirmaDesMandanten(hier, hier.database, lokal, arbeitsOrdner);
        if (jetzt.name.isEmpty())
            continue;
        Firma gesichertFirma{firmen.value(n), schluessel.value(n)};
        if (gesichertFirma.name.isEmpty() || (gesichertFirma.name == jetzt.name && gesichertFirma.schluessel.isEmpty() && !jetzt.schluessel.isEmpty())) {
            gesichertFirma = FirmaDerSicherung(archiv, z.eintrag.name, arbeitsOrdner);
            if (gesichertFirma.name.isEmpty())
                continue; // unreadable here: the restored copy is asked about before it replaces the company
            // An entry holding another firm than its facts name is another company's: refused, not asked.
            if (!firmen.value(n).isEmpty() && gesichertFirma.name != firmen.value(n))
                continue;
        }
        if (!AndereFirma(jetzt, gesichertFirma.name, gesichertFirma.schluessel))
            continue;
        if (!AndereFirmaErsetzen(n, gesichert.value(n), gesichertFirma.name, gesichertFirma.schluessel, e->dbDatenbankName, jetzt)) {
            DatenbankFehlerListe.append({z.eintrag.name, QStringLiteral("Der Mandant Nr. %1 \"%2\" der Sicherungsdatei enthält die Daten der Firma "
                                                                        "\"%3\", nicht die der Firma \"%4\" des Mandanten Nr. %1 \"%5\". Es wurde "
                                                                        "nichts wiederhergestellt; Ihre Daten sind unverändert.")
                                                             .arg(n)
                                                             .arg(gesichert.value(n), gesichertFirma.name, jetzt.name, e->dbDatenbankName)});
            ++AnzahlFehlerhafterDatenbanken;
            status(QStringLiteral("--- Die Datenbank %1 wurde nicht wiederhergestellt.").arg(e->dbDatenbankName));
            return 0;
        }
        bestaetigt.insert(n, gesichertFirma);
    }
    if (BackUpAbgebroch)
        return 0;

    // One reading checks the archive whole and writes each file under a temporary name beside its
    // target, each database entry as gbak's working copy. Only a sound archive gets its files
    // renamed over the old ones; a damaged one leaves nothing behind, not even new folders. The
    // working copies go when `entpacken` does.
    QStringList neueOrdner;
    bool dateienUebernommen = false;
    // Declared before `entpacken`, so it runs once its files not taken are gone: the folders this
    // restore made stay only when its files were taken; a folder that was there always stays.
    const auto ordnerEntfernen = qScopeGuard([&] {
        if (dateienUebernommen)
            return;
        // The deepest first (the longest name); a folder goes only when it is empty.
        std::sort(neueOrdner.begin(), neueOrdner.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &o : std::as_const(neueOrdner))
            QDir().rmdir(o);
    });
    archive::StagedExtraction entpacken;
    std::optional<TSicherungsArbeitsordner> farbOrdner;
    QList<int> geschrieben(ziele.size(), -1);
    QHash<QString, qint64> groessen;
    QSet<QString> datenbanken;
    VerwaisteArbeitskopienEntfernen(arbeitsOrdner);
    for (qsizetype i = 0; i < ziele.size(); ++i) {
        Ziel &z = ziele[i];
        if (!z.fehler.isEmpty())
            continue;
        groessen[z.eintrag.name] = z.eintrag.size;
        if (z.art == Art::Datenbank) {
            z.datei = arbeitsOrdner + QStringLiteral("Database %1").arg(z.mandant->MandantenNummer);
            datenbanken << z.eintrag.name;
            geschrieben[i] = entpacken.add(z.eintrag.name, z.datei, false);
            continue;
        }
        neueOrdner << fehlendeOrdner(z.ordner, z.datei);
        if (!innerhalb(z.ordner, z.datei)) {
            z.fehler = Hinaus;
        } else if (z.art == Art::Einstellungen && istFarbdatei(z.datei)) {
            if (!farbOrdner)
                farbOrdner.emplace(arbeitsOrdner);
            z.zwischen = farbOrdner->ordner() + QStringLiteral("Farben %1.clr").arg(i);
            geschrieben[i] = farbOrdner->isValid() ? entpacken.add(z.eintrag.name, z.zwischen, false) : -1;
            if (!farbOrdner->isValid())
                z.fehler = farbOrdner->fehler();
        } else {
            geschrieben[i] = entpacken.add(z.eintrag.name, z.datei);
        }
    }
    entpacken.pump = [this] { nachrichten(); };
    entpacken.entryStarted = [&](const QString &name) {
        vorgang(datenbanken.contains(name) ? QStringLiteral("Wiederherstellen von Datenbanken") : QStringLiteral("Wiederherstellen von Dateien"));
        if (!datenbanken.contains(name))
            status(QStringLiteral("Entpacke: ") + name);
        beDateiProzentRestore = double(groessen.value(name)) / double(gesamt) * 90;
    };
    entpacken.progress = [this](qint64 fertig, qint64 groesse) {
        balkenSetzen(SolveForY(fertig, groesse), SolveForYGesamtRestore(fertig, groesse) + beProgressRestore, beProgressRestore);
        return !BackUpAbgebroch;
    };
    const archive::CheckResult pruefung = entpacken.run(AusgewaehlteRestoreDatei);
    if (pruefung.code != 0 || entpacken.wasCancelled())
        return entpacken.wasCancelled() ? std::uint8_t(0) : beschaedigt(pruefung);
    // The databases first, the files last: a run that ends early (a failed database, a cancel, a
    // kill) never leaves the archive's files beside the old database.
    for (qsizetype i = 0; i < ziele.size(); ++i) {
        if (BackUpAbgebroch)
            break;
        const Ziel &z = ziele[i];
        const QString grund = !z.fehler.isEmpty() ? z.fehler : entpacken.failure(geschrieben[i]);
        if (z.art != Art::Datenbank)
            continue;

        // A database: restored from its checked working copy through TGBak's side file (the old
        // database stays whole when that fails), and online again on every path.
        const TRestoreMandant &m = *z.mandant;
        const int n = m.MandantenNummer;
        const QString name = m.MandantenName;
        TDatenbanken &d = *Global()->glDatenbanken;
        const TDatenbank *e = d.dbHoleDatenbank(n);
        // The entry first, so that gbak has a target.
        std::uint8_t eingerichtet = 0;
        if ((!e || e->dbDatenbankName.isEmpty()) && (eingerichtet = MandantEinrichten(m)) == 0)
            e = d.dbHoleDatenbank(n);
        if (!e || e->dbDatenbankName.isEmpty()) {
            DatenbankFehlerListe.append({z.eintrag.name, eingerichtet == 253 ? NichtEingetragen(name, d.INIDatei())
                                                                             : QStringLiteral("Der Mandant Nr. %1 ist in dieser Installation nicht eingerichtet.").arg(n)});
            status(QStringLiteral("--- Fehler beim Wiederherstellen der Datenbank ") + name);
            ++AnzahlFehlerhafterDatenbanken;
            continue;
        }
        TGBak g;
        g.SetzeDatenbank(*e);
        const bool lokal = e->IstLokal();
        // A company new to this installation has no file to shut down or compare yet.
        const bool vorhanden = !lokal || QFileInfo::exists(g.gbDatenbankPfad);
        // The live database is shut down only once its replacement is proved and accepted: a
        // refused one leaves it as it was, not even taken offline.
        bool unten = false;
        // The refused shutdown's cause named in words: gfix's exit codes (of the shutdown and of
        // the online call after it) say no more.
        bool inWorten = false;
        g.gbSeitePruefen = [&, firma = firmen.value(n), n, name, hier = e->dbDatenbankName, eintrag = z.eintrag.name](const db::ConnectionParams &seite) -> QString {
            QString gefunden, schluessel;
            try {
                db::FbConnection c;
                c.attach(seite);
                gefunden = FirmaDerDatenbank(c, &schluessel);
                c.detach();
            } catch (const std::exception &x) {
                return QStringLiteral("Die wiederhergestellte Datenbank konnte nicht geöffnet werden: ") + QString::fromUtf8(x.what());
            }
            // The restored data must be the company the facts name for this number (an archive of an
            // older writer names no company row and is not compared here).
            if (!firma.isEmpty() && gefunden != firma)
                return QStringLiteral("Die Datenbank \"%1\" der Sicherungsdatei enthält die Daten der Firma \"%2\", laut den Angaben der "
                                      "Sicherung (BackupInfo.ini) gehört sie aber zum Mandanten Nr. %3 \"%4\" mit der Firma \"%5\". Sie wurde "
                                      "nicht wiederhergestellt; die bisherige Datenbank bleibt erhalten.")
                    .arg(eintrag, gefunden)
                    .arg(n)
                    .arg(name, firma);
            if (!vorhanden)
                return QString();
            // What the archive says of itself may be rewritten: the firm the restored copy holds is
            // compared with the one the company holds now, and only the user lets another replace it
            // (asked before anything was written; here only where that reading could not be made).
            if (const Firma jetzt = FirmaDesMandanten(seite, g.gbDatenbankPfad, lokal, arbeitsOrdner);
                AndereFirma(jetzt, gefunden, schluessel) && !(bestaetigt.contains(n) && bestaetigt[n].name == gefunden && (bestaetigt[n].schluessel.isEmpty() || bestaetigt[n].schluessel == schluessel)) &&
                !AndereFirmaErsetzen(n, gesichert.value(n), gefunden, schluessel, hier, jetzt))
                return QStringLiteral("Der Mandant Nr. %1 \"%2\" der Sicherungsdatei enthält die Daten der Firma \"%3\", nicht die der Firma "
                                      "\"%4\" des Mandanten Nr. %1 \"%5\". Er wurde nicht wiederhergestellt; die bisherige Datenbank bleibt "
                                      "unverändert.")
                    .arg(n)
                    .arg(gesichert.value(n), gefunden, jetzt.name, hier);
            status(QStringLiteral("Fahre Datenbank %1 herunter.").arg(name));
            if (trennen.contains(n))
                g.FahreDatenbankRunterFull(0, lokal);
            else
                g.FahreDatenbankRunterOhneAbwurf(true, lokal);
            unten = true;
            // Not shut down, the live database may be in use: it is not replaced.
            if (g.Datenbankfehler && g.gbAndereAngemeldet)
                return InzwischenAngemeldetMeldung(QStringLiteral("die Wiederherstellung"));
            if (g.Datenbankfehler && lokal)
                if (const QString grund = AbschaltungsGrundDerAusgabe(g.gbAbschaltungsAusgabe); !grund.isEmpty()) {
                    inWorten = true;
                    return QStringLiteral("Die Datenbank konnte für die Wiederherstellung nicht heruntergefahren werden: %1\r\n\r\nSie "
                                          "wurde nicht wiederhergestellt; die bisherige Datenbank bleibt unverändert.")
                        .arg(grund);
                }
            if (g.Datenbankfehler) {
                const QString abgelehnt = SysdbaAbgelehntMeldung(QStringLiteral("die Wiederherstellung"), DatenbankZugang(d, *e));
                return abgelehnt.isEmpty() ? QStringLiteral("Die Datenbank konnte für die Wiederherstellung nicht heruntergefahren werden.")
                                           : abgelehnt;
            }
            return QString();
        };
        // The writer proved this backup in a scratch database; the manifest's sum proves the bytes.
        g.gbSicherungBewiesen = true;
        if (!QFileInfo(g.GBakProgramm()).isExecutable() || !QFileInfo(g.GfixProgramm()).isExecutable()) {
            DatenbankFehlerListe.append({z.eintrag.name, QStringLiteral("Die Datenbank %1 konnte nicht wiederhergestellt werden, da das Programm "
                                                                        "\"gbak\" oder \"gfix\" nicht gefunden wurde.")
                                                             .arg(name)});
            ++AnzahlFehlerhafterDatenbanken;
            continue;
        }
        // The working copy is handed over with the sum it was checked against.
        g.gbGepruefteSumme = entpacken.sum(geschrieben[i]);
        g.gbGepruefteDatei = entpacken.identity(geschrieben[i]);
        try {
            vorgang(QStringLiteral("Wiederherstellen von Datenbanken"));
            status(QString());
            d.Abmelden();
            if (!grund.isEmpty())
                throw std::runtime_error(grund.toStdString());
            status(QStringLiteral("Wiederherstellen der Datenbank ") + name);
            if (beFortschritt)
                beFortschritt->Laufschrift(true);
            g.StelleSicherungWiederher(n, lokal, [this] {
                nachrichten();
                return BackUpAbgebroch;
            });
            if (beFortschritt)
                beFortschritt->Laufschrift(false);
            // Failed or not, a database taken down is brought online again: the side-file restore
            // kept the old one whole.
            if (unten || !vorhanden)
                g.FahreDatenbankHoch(lokal);
            bool fehlerzeile = false;
            for (const QString &zeile : std::as_const(g.Log))
                if (zeile.contains(QLatin1String("ERROR")) && !(inWorten && zeile.startsWith(QLatin1String("gfix:")))) {
                    fehlerzeile = true;
                    DatenbankFehlerListe.append({QString(), zeile});
                    if (DatenbankFehlerListe.size() == 1)
                        fehlerProtokollSichern(g.Log);
                }
            if (fehlerzeile || g.Datenbankfehler) {
                DatenbankFehlerListe.append({z.eintrag.name, QString()});
                status(QStringLiteral("--- Fehler beim Wiederherstellen der Datenbank ") + name);
                ++AnzahlFehlerhafterDatenbanken;
                continue;
            }
            DatenbankRueckgesichert = true;
            status(QStringLiteral("Wiederherstellen der Datenbank %1 abgeschlossen.").arg(name));
            const int index = int(&m - RestoreMandant.constData());
            if (PfadeDerDatenbankAnpassen(index, false) != 0)
                DatenbankFehlerListe.append({QString(), QStringLiteral("Fehler beim Eintragen der neuen Pfade in die Datenbank ") + name});
            status(QStringLiteral("Fahre Datenbank %1 hoch.").arg(name));
            ++AnzahlFehlerfreierDatenbanken;
        } catch (const std::exception &x) {
            if (unten)
                g.FahreDatenbankHoch(lokal);
            DatenbankFehlerListe.append({z.eintrag.name, QString::fromStdString(x.what())});
            status(QStringLiteral("--- Fehler beim Wiederherstellen der Datenbank ") + name);
            ++AnzahlFehlerhafterDatenbanken;
        }
    }
    if (!BackUpAbgebroch && AnzahlFehlerhafterDatenbanken > 0) {
        DateiFehlerEntpacken.append({AusgewaehlteRestoreDatei, QStringLiteral("Da eine Datenbank nicht wiederhergestellt werden konnte, wurden "
                                                                              "auch keine Dateien wiederhergestellt; sie sind unverändert.")});
    } else if (!BackUpAbgebroch) {
        entpacken.commit();
        dateienUebernommen = true;
        for (qsizetype i = 0; i < ziele.size(); ++i) {
            const Ziel &z = ziele[i];
            if (z.art == Art::Datenbank)
                continue;
            const QString grund = !z.fehler.isEmpty() ? z.fehler : entpacken.failure(geschrieben[i]);
            if (grund.isEmpty() && !z.zwischen.isEmpty()) {
                // The colour file of another installation is enciphered with its keys, which no
                // archive holds: it would make every start warn, so this installation's stays.
                if (!FarbdateiUebernehmen(z.zwischen, z.datei)) {
                    status(QStringLiteral("Die Farbeinstellungen \"%1\" der Sicherung stammen aus einer anderen Installation; es bleiben die "
                                          "Farbeinstellungen dieser Installation.")
                               .arg(z.eintrag.name));
                    continue;
                }
            }
            if (grund.isEmpty()) {
                ++AnzahlFehlerfreierDateien;
                continue;
            }
            DateiFehlerEntpacken.append({z.eintrag.name, grund});
            status(QStringLiteral("--- Fehler beim Entpacken der Datei: ") + z.eintrag.name);
            nachrichten();
        }
    }
    if (!BackUpAbgebroch) {
        vorgang(QStringLiteral("Datenwiederherstellung abgeschlossen"));
        status(QString());
        status(QStringLiteral("Datenwiederherstellung abgeschlossen."));
        status(QStringLiteral("Zum Fortfahren bitte \"Weiter\" drücken."));
    }
    return 0;
}

std::uint8_t TBackupEintraege::MandantEinrichten(const TRestoreMandant &Mandant)
{
    TDatenbanken &d = *Global()->glDatenbanken;
    const int n = Mandant.MandantenNummer;
    auto hatEintrag = [&d](int i) {
        const TDatenbank *e = d.dbHoleDatenbank(i);
        return e && !e->dbDatenbankName.isEmpty();
    };
    auto neuLaden = [&d] {
        if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance())
            d.AktualisiereDatenbanken(&haupt->IB_ConnectionMain, &haupt->IB_TransactionMain);
    };
    // The name as a value of the INI file: no line breaks, no section brackets.
    QString name;
    for (const QChar c : Mandant.MandantenName)
        if (c.category() != QChar::Other_Control && c != QLatin1Char('[') && c != QLatin1Char(']'))
            name += c;
    name = name.trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Mandant %1").arg(n);
    int vorlage = d.dbNummerAktiveDatenbank;
    for (int i = 0; i < 10 && !hatEintrag(vorlage); ++i)
        vorlage = i;
    int ergebnis = 254;
    try {
        TDatenbankINIEintrag eintrag;
        TServerINIEintrag server;
        DatenbankINIEintragLesen(d.INIDatei(), vorlage, eintrag);
        ServerINIEintragLesen(d.INIDatei(), vorlage, server);
        if (!eintrag.dieName.isEmpty()) {
            eintrag.dieNummer = n;
            eintrag.dieName = name;
            // On a server the alias KOPUDB<n> names the company's database and its first logon notes
            // the file: the active company's file, whatever its name, would take the restore instead.
            if (server.sieProtokoll != dbProtokollLokal)
                eintrag.diePfad.clear();
            else
                eintrag.diePfad.replace(QStringLiteral("%1%2.fdb").arg(dbAliasPraefix).arg(vorlage),
                                        QStringLiteral("%1%2.fdb").arg(dbAliasPraefix).arg(n), Qt::CaseInsensitive);
            ergebnis = DatenbankINIEintragSchreiben(d.dbINIOrdner, n, eintrag, server);
        }
    } catch (const std::exception &) {
        ergebnis = 254;
    }
    if (ergebnis == 0) {
        neuLaden();
        if (hatEintrag(n)) {
            // A server restore works beside the database's file: its path as the server names it.
            if (TDatenbank *e = d.dbHoleDatenbank(n); !e->IstLokal() && e->dbDatenbankPfad.isEmpty()) {
                try {
                    db::FbConnection c;
                    c.attach(d.VerbindungsParameter(*e));
                    const QString pfad = c.serverFilePath();
                    c.detach();
                    if (!pfad.isEmpty() && IniWertSchreiben(d.INIDatei(), QStringLiteral("Database %1").arg(n),
                                                            QStringLiteral("DatabaseCompletePath"), pfad))
                        e->dbDatenbankPfad = pfad;
                } catch (const std::exception &) {
                    // No database under the alias: the restore names the missing path.
                }
            }
            return 0;
        }
    }
    // A read-only file takes no entry from the company management either: the cause, and no dialog.
    if (ergebnis == 253) {
        MeldungHinweis(NichtEingetragen(name, d.INIDatei()));
        return 253;
    }
    MeldungHinweis(QStringLiteral("Der wiederherzustellende Mandant Nr. %1 \"%2\", ist derzeit nicht eingerichtet.\n\r\n\rDer Versuch, die "
                                  "Einrichtung des fehlenden Mandanten automatisch vorzunehmen schlug fehl.\n\rEs wird nun die "
                                  "Konfigurationsmaske für Mandanteneinstellungen angezeigt, damit Sie die Einrichtung manuell vornehmen können.")
                       .arg(n)
                       .arg(name));
    bool deaktiviert = false;
    const auto &fenster = mainWindowHooks().MandantenverwaltungAnzeigen;
    if ((fenster ? fenster(deaktiviert) : MandantenverwaltungAnzeigen(deaktiviert, QApplication::activeWindow())) != 1)
        return 255;
    neuLaden();
    return hatEintrag(n) ? 0 : 255;
}

std::uint8_t TBackupEintraege::PfadeDerDatenbankAnpassen(int MandantenNr, bool RekursiverAufruf)
{
    if (MandantenNr < 0 || MandantenNr >= RestoreMandant.size())
        return 254;
    const TRestoreMandant &m = RestoreMandant[MandantenNr];
    TDatenbanken &d = *Global()->glDatenbanken;
    if (d.KannDatenBankAktiviertWerden(m.MandantenNummer)) {
        try {
            if (!d.Anmelden(m.MandantenNummer))
                return 254;
            TFO_HauptdatenModulDM &haupt = *TFO_HauptdatenModulDM::instance();
            TempQuery q = haupt.HoleFreieTEMPQuery(nullptr);
            q->sql() << QStringLiteral("select ID, SETTING_TYPE, SETTING_VALUE") << QStringLiteral("from SYS_SETTINGS_LOCAL")
                     << QStringLiteral("where ((SETTING_TYPE >= 1) and (SETTING_TYPE <= 6)) or (SETTING_TYPE = 58) or (SETTING_TYPE = 59)");
            q->open();
            QList<QPair<int, QString>> neu;
            for (; !q->eof(); q->next()) {
                const int art = q->field(QStringLiteral("SETTING_TYPE")).asInteger();
                const QString alt = q->field(QStringLiteral("SETTING_VALUE")).asString();
                const QString *ziel = art == 1 ? &RestorePfade.Reports : art == 5 ? &RestorePfade.Dokumente : art == 6 ? &RestorePfade.Archiv
                                    : art == 58 ? &RestorePfade.FExports : art == 59 ? &RestorePfade.OnlineUpdate : nullptr;
                if (!ziel || ziel->isEmpty() || (art != 59 && alt.isEmpty()))
                    continue;
                neu.append({q->field(QStringLiteral("ID")).asInteger(), *ziel});
            }
            q->close();
            q->sql().clear();
            q->sql() << QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = :WERT where ID = :ID");
            for (const auto &[id, wert] : std::as_const(neu)) {
                q->param(QStringLiteral("WERT")).setString(wert);
                q->param(QStringLiteral("ID")).setInteger(id);
                q->execute();
            }
            return 0;
        } catch (const std::exception &) {
            return 254;
        }
    }
    if (RekursiverAufruf) {
        // "Wiederherstellungsvorgang" spelled right (once "Widerherstellungsvorgang").
        MeldungHinweis(QStringLiteral("Aktualisierung der Pfade beim Mandanten \"%1\" war nicht erfolgreich.\n\r\n\rBitte wechseln Sie nach "
                                      "dem Wiederherstellungsvorgang zu diesem Mandanten und prüfen Sie die Pfade in der Konfigurationsmaske.")
                           .arg(m.MandantenName));
        return 253;
    }
    return 254;
}
