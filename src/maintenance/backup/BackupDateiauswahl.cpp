// The file selection of a backup: the users' folders of each selected company and the list of
// files the templates take, each with its entry name in the archive.

#include "BackupFortschritt.h"
#include "BackupOrdner.h"
#include "ModulAbfrage.h"
#include "uUN_BackupEintraege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStorageInfo>

#include <exception>

namespace {

// Builds the file list that the archive writer works through. Each selected company is first
// logged on to in turn, to read its users' folder paths and the names of its system print
// templates, and is marked as reachable or not. With the companies logged off, the folders the
// templates ask for are walked, and each file found becomes a candidate with its category and root
// folder, from which its entry name is made. Reading the companies therefore has to come before
// making the list. The totals gathered on the way feed a summary for display.
struct Kandidat
{
    int kategorie;
    QString pfad;
    QString ordner; // the folder it was collected from
};

// Collects a folder and its sub-folders: files first (hidden ones too), then each sub-folder,
// both by name. Links are neither followed nor taken: a loop would never end, and a link's
// target is not the company's file. The archive folder and unfinished archives stay out, or
// every backup would take all earlier ones.
class Sammler
{
public:
    Sammler(QList<Kandidat> &kandidaten, const QString &archivOrdner, const QString &iniOrdner)
        : m_kandidaten(kandidaten), m_archivOrdner(archivOrdner), m_iniOrdner(iniOrdner)
    {
    }

    // A root is walked once, so users who share a folder do not double its files. Overlapping
    // roots are caught file by file through m_genommen, and a file keeps the category of the root
    // that came first.
    void sammeln(int kategorie, const QString &wurzel)
    {
        if (wurzel.isEmpty() || m_gesucht.contains(wurzel))
            return;
        m_gesucht.insert(wurzel);
        ordner(kategorie, wurzel, wurzel);
    }

private:
    // Paths are plain strings that must end in "/": names are appended directly, and the
    // comparisons with the archive and ini folders are exact.
    void ordner(int kategorie, const QString &wurzel, const QString &pfad)
    {
        if (pfad == m_archivOrdner)
            return;
        const QDir d(pfad);
        const QFileInfoList dateien =
            d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &f : dateien) {
            if (f.isSymLink() || f.fileName().endsWith(QLatin1String(".part")))
                continue;
            // Ferolt.ini and the key file: never into an archive.
            if (pfad == m_iniOrdner)
                continue;
            const QString absolut = pfad + f.fileName();
            if (m_genommen.contains(absolut))
                continue;
            m_genommen.insert(absolut);
            m_kandidaten.append({kategorie, absolut, wurzel});
        }
        // Reached for the ini folder too: only the files directly in it are skipped, its
        // sub-folders are still collected.
        const QFileInfoList unter = d.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &u : unter)
            if (!u.isSymLink())
                ordner(kategorie, wurzel, pfad + u.fileName() + QLatin1Char('/'));
    }

    QList<Kandidat> &m_kandidaten;
    QString m_archivOrdner;
    QString m_iniOrdner;
    QSet<QString> m_gesucht;
    QSet<QString> m_genommen;
};

const char *kategorieWort(int kategorie)
{
    switch (kategorie) {
    case 1: return "Documents";
    case 2: return "Archive";
    case 6: return "Reports";
    case 7: return "Exports";
    case 8: return "Fileicons";
    case 9: return "Settings";
    default: return "";
    }
}

} // namespace

// Gives 254 when there is no data module or no row, else 0. The rows have to arrive grouped by
// USERID, since a new user begins whenever the id changes: 1, 1, 2 gives two users.
std::uint8_t TBackupEintraege::FuelleBenutzerArray(TListeBenutzerPfade &ListeBenutzerPfade, int MandantenNummer)
{
    Q_UNUSED(MandantenNummer); // the query runs on the company that is connected
    ListeBenutzerPfade.clear();
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return 254;
    ModulAbfrage lesen(*dm->IBOQuerySYS_SETTINGS_LOCAL);
    db::FbQuery &q = lesen.q;
    if (q.eof())
        return 254;
    int vorher = 0;
    // Needed because a first user with id 0 would equal the start value of vorher and get no
    // entry.
    bool erste = true;
    for (; !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("USERID")).asInteger();
        if (erste || id != vorher) {
            TBenutzerPfade b;
            b.ID = id;
            b.Name = q.field(QStringLiteral("NAME1")).asString();
            b.Vorname = q.field(QStringLiteral("NAME2")).asString();
            ListeBenutzerPfade.append(b);
            vorher = id;
            erste = false;
        }
        TBenutzerPfade &b = ListeBenutzerPfade.last();
        const QString wert = q.field(QStringLiteral("SETTING_VALUE")).asString();
        // Rows of other types are ignored, and a path without a row stays empty.
        switch (q.field(QStringLiteral("SETTING_TYPE")).asInteger()) {
        case 1: b.PfadReports = wert; break;
        case 2: b.PfadNewsletterTemplates = wert; break;
        case 3: b.PfadMailMergeTemplates = wert; break;
        case 4: b.PfadLabelPrintingTemplates = wert; break;
        case 5: b.PfadDokumente = wert; break;
        case 6: b.PfadArchiv = wert; break;
        case 58: b.PfadExports = wert; break;
        case 59: b.PfadOnlineupdate = wert; break;
        default: break;
        }
    }
    return 0;
}

QString TBackupEintraege::FirmaDerDatenbank(db::FbConnection &Verbindung, QString *Schluessel)
{
    // The leading :: picks the free function; without it the method would call itself.
    return ::FirmaDerDatenbank(Verbindung, Schluessel);
}

// Needs the connection to the company whose templates are wanted, and gives an empty list without
// it.
QStringList TBackupEintraege::systemDruckvorlagenDerFirma() const
{
    QStringList namen;
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance();
    if (!dm || !haupt || !haupt->IB_ConnectionMain.isConnected())
        return namen;
    TempCursor c = haupt->HoleFreienTEMPCursor(dm->IB_TransactionNeuesFormular.get());
    for (const QString &abfrage : {QStringLiteral("select FILENAME from BAS_REPORTING_LISTS where IS_SYSTEM = -1"),
                                   QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where IS_SYSTEM = -1")}) {
        c->close();
        c->sql().clear();
        c->sql() << abfrage;
        c->open();
        for (; !c->eof(); c->next())
            namen << c->fieldByIndex(0).asString();
    }
    c->close();
    return namen;
}

void TBackupEintraege::ListeDerSystemDruckvorlagenFuellen()
{
    ListeDerSystemDruckvorlagen.clear();
    // arg() puts the same number in both places: k = 3 gives Ridirezuz_3_3_1_1.fkrf.
    for (int k = 1; k <= 10; ++k)
        ListeDerSystemDruckvorlagen << QStringLiteral("Ridirezuz_%1_%1_1_1.fkrf").arg(k);
    // Read while each company was logged on: no company is connected when the list is made.
    for (const QString &n : std::as_const(m_systemNamenDerFirmen))
        ListeDerSystemDruckvorlagen << n;
}

// Always returns 0; whether a company was reached is in its MandantVerfuegbar. No company is
// logged on afterwards.
std::uint8_t TBackupEintraege::HolePfadeAusDatenbank()
{
    MandantenListeBenutzerPfade.clear();
    m_systemNamenDerFirmen.clear();
    TDatenbanken &d = *Global()->glDatenbanken;
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    db::FbTransaction *lesen = dm ? dm->IB_TransactionNeuesFormular.get() : nullptr;
    // Called before each log-off, so that no read transaction is still active when its connection
    // goes.
    auto lesenBeenden = [lesen] {
        if (lesen && lesen->isActive())
            lesen->rollback();
    };
    try {
        for (TMandantenTemplateAuswahl &m : AusgewaehlteMandanten) {
            lesenBeenden();
            d.Abmelden();
            // An unreachable company gets no entry in the path list but stays selected: if its
            // template asks for the database, the archive run reports it as failed.
            if (!d.Anmelden(m.MandantenNummer)) {
                m.MandantVerfuegbar = false;
                continue;
            }
            m.MandantVerfuegbar = true;
            TMandantListeBenutzerPfade e;
            e.MandantenNummer = m.MandantenNummer;
            e.MandantenName = m.MandantenName;
            e.DatenbankVersion = d.dbAktiveDatenbank->dbVersion;
            if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance())
                e.Firma = FirmaDerDatenbank(haupt->IB_ConnectionMain, &e.FirmaSchluessel);
            if (!AutomatischeSicherung)
                for (const TMandantenTemplateAuswahl &zeile : Mandanten)
                    if (zeile.MandantenName == m.MandantenName) {
                        e.MandantenTemplate = zeile.AusgewaehltesTemplate;
                        break;
                    }
            TListeBenutzerPfade benutzer;
            // The result can be ignored: on 254 the user list is empty, and the company is still
            // listed, without users.
            FuelleBenutzerArray(benutzer, m.MandantenNummer);
            e.ListeBenutzerPfade = benutzer;
            for (const QString &n : systemDruckvorlagenDerFirma())
                m_systemNamenDerFirmen.insert(n);
            MandantenListeBenutzerPfade.append(e);
        }
    } catch (const std::exception &) {
        // The remaining companies keep what they had; the log-off below still happens.
    }
    lesenBeenden();
    d.Abmelden();
    return 0;
}

// Returns false on both paths. A cancel shows in BackUpAbgebroch and leaves beAnzahlEintraege at
// 0, as the count is set only after the last file.
bool TBackupEintraege::ListeZuSpeichernderDateienErstellen()
{
    QList<Kandidat> kandidaten;
    BackupDateiEintraege.clear();
    beGroesseAllerDateien = 0;
    beAnzahlEintraege = 0;
    ListeDerSystemDruckvorlagenFuellen();
    const TPfade &pfade = *Global()->glPfade;
    Sammler sammler(kandidaten, backupOrdner(BackupSpeicherPfad), backupOrdner(pfade.pfINIDatei));

    auto vorlageVon = [this](const TMandantenTemplateAuswahl &m) {
        const TTemplate t = beDatenSicherungsVorlagen.SicherungsVorlageZuNamen(m.AusgewaehltesTemplate);
        return t;
    };
    // Icons and settings belong to no single company, so they are taken even for one that could
    // not be reached. Repeated requests for the same folder end in sammeln.
    for (const TMandantenTemplateAuswahl &m : std::as_const(AusgewaehlteMandanten)) {
        const TTemplate t = vorlageVon(m);
        if (t.FileIconsSichern)
            sammler.sammeln(8, backupOrdner(pfade.pfDateiIcons));
        if (t.SettingsSichern)
            sammler.sammeln(9, backupOrdner(pfade.pfSettings));
    }
    for (const TMandantenTemplateAuswahl &m : std::as_const(AusgewaehlteMandanten)) {
        if (!m.MandantVerfuegbar)
            continue;
        const TTemplate t = vorlageVon(m);
        // Each company's files lie in a sub-folder named by its number: for company 12,
        // /data/docs/ becomes /data/docs/12/.
        const QString nummer = QString::number(m.MandantenNummer) + QLatin1Char('/');
        for (const TMandantListeBenutzerPfade &e : std::as_const(MandantenListeBenutzerPfade)) {
            if (e.MandantenNummer != m.MandantenNummer)
                continue;
            for (const TBenutzerPfade &b : e.ListeBenutzerPfade) {
                const std::pair<int, QString> ordner[] = {{t.DokumenteSichern ? 1 : 0, b.PfadDokumente},
                                                          {t.ArchiveSichern ? 2 : 0, b.PfadArchiv},
                                                          {t.ReportsSichern ? 6 : 0, b.PfadReports},
                                                          {t.ExportsSichern ? 7 : 0, b.PfadExports}};
                // Category 0 marks a kind the template does not take. The empty test comes before
                // the number is appended; otherwise an unset path would become "12/" below the
                // working directory.
                for (const auto &[kategorie, pfad] : ordner)
                    if (kategorie && !backupOrdner(pfad).isEmpty())
                        sammler.sammeln(kategorie, backupOrdner(pfad) + nummer);
            }
        }
    }

    QMimeDatabase typen;
    for (const Kandidat &k : std::as_const(kandidaten)) {
        const QFileInfo f(k.pfad);
        // System print templates are left out by file name, ignoring case, and only among the
        // reports.
        if (k.kategorie == 6 && ListeDerSystemDruckvorlagen.contains(f.fileName(), Qt::CaseInsensitive))
            continue;
        TBackupDateiEintrag e;
        e.DateiPfadAbsolut = k.pfad;
        e.DateiName = f.fileName();
        // The file may have gone since its folder was read; it then stays in the list with size 0.
        e.DateiGroesseInByte = f.exists() ? f.size() : 0;
        // Matched by extension, so no file has to be opened to find its type.
        e.DateiTyp = typen.mimeTypeForFile(f, QMimeDatabase::MatchExtension).comment();
        // The category word, then the path below the folder it came from: for the company
        // folders that begins with the company number.
        QString unter = k.pfad.mid(k.ordner.size());
        // For /data/docs/12/a/b.pdf collected from /data/docs/12/, unter is "a/b.pdf"; chopping
        // the final slash lets fileName() give "12", and the entry becomes Documents/12/a/b.pdf.
        // Icons and settings get no such folder: Fileicons/x.png.
        if (k.kategorie != 8 && k.kategorie != 9)
            unter = QFileInfo(k.ordner.chopped(1)).fileName() + QLatin1Char('/') + unter;
        e.DateiPfadRelativ = QLatin1String(kategorieWort(k.kategorie)) + QLatin1Char('/') + unter;
        BackupDateiEintraege.append(e);
        beGroesseAllerDateien += e.DateiGroesseInByte;
        if (!AutomatischeSicherung)
            status(QStringLiteral("Lese Datei ein: ") + e.DateiName);
        if (BackUpAbgebroch)
            return false;
        nachrichten();
    }
    beAnzahlEintraege = AnzahlDateiEintraege();
    return false;
}

void TBackupEintraege::ZusammenfassungErstellenAuswahl(QStringList &ZusammenfassungsMemoLines, bool Benutzerdefiniert) const
{
    Q_UNUSED(Benutzerdefiniert);
    ZusammenfassungsMemoLines << QStringLiteral("Anzahl an Dateien die gesichert werden: ") + QString::number(beAnzahlEintraege);
    ZusammenfassungsMemoLines << QStringLiteral("Größe aller zu sichernden Dateien: ") + DateiGroessenUmrechnung(beGroesseAllerDateien);
    // The archive folder may not exist yet: its nearest existing parent's drive.
    QString ordner = QDir::cleanPath(BackupSpeicherPfad.trimmed().isEmpty() ? QDir::currentPath() : BackupSpeicherPfad);
    // Climbs one level per pass: if /mnt/b exists but /mnt/b/x/y does not, it stops at /mnt/b. The
    // test for the root ends the loop when nothing below it exists.
    while (!QFileInfo(ordner).isDir() && ordner != QDir::rootPath() && !ordner.isEmpty())
        ordner = QFileInfo(ordner).absolutePath();
    const QStorageInfo speicher(ordner);
    ZusammenfassungsMemoLines << QStringLiteral("Freier Speicher auf dem Datenträger: ") + DateiGroessenUmrechnung(speicher.bytesAvailable());
}
