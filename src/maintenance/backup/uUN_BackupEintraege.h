#pragma once

// The backup engine: which companies and files a backup takes (the file selection), the archive
// writer, the restore lists and the restore. One object serves one run of a wizard or one
// unattended run; its counters and error lists stay for the summary and the log.

#include "uUN_DatensicherungsTemplates.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class BackupFortschritt;
namespace db {
class FbConnection;
}

// The mark of an archive kept without the database of every company chosen (status lines, log).
inline const QString SicherungUnvollstaendig =
    QStringLiteral("Die Sicherungsdatei ist unvollständig: sie enthält nicht die Datenbanken aller gewählten Mandanten.");

// One user's folders of a company (SYS_SETTINGS_LOCAL).
struct TBenutzerPfade
{
    int ID = 0;
    QString Name;
    QString Vorname;
    QString PfadDokumente;
    QString PfadReports;
    QString PfadArchiv;
    QString PfadExports;
    QString PfadNewsletterTemplates;
    QString PfadLabelPrintingTemplates;
    QString PfadMailMergeTemplates;
    QString PfadOnlineupdate;
};
using TListeBenutzerPfade = QList<TBenutzerPfade>;

// One available company with its users, the template chosen in the wizard and the database
// version it had at its logon (for the information file).
struct TMandantListeBenutzerPfade
{
    int MandantenNummer = 0;
    QString MandantenName;
    QString MandantenTemplate;
    QString DatenbankVersion;
    QString Firma; // the name in the database's own company row: which data the archive holds
    QString FirmaSchluessel; // and its tax key, which tells two firms of one name apart
    TListeBenutzerPfade ListeBenutzerPfade;
};

// One file of the list: its size, name, place on disk and entry name in the archive.
struct TBackupDateiEintrag
{
    qint64 DateiGroesseInByte = 0;
    QString DateiName;
    QString DateiPfadAbsolut;
    QString DateiPfadRelativ;
    QString DateiTyp;
};

struct TFehler
{
    QString FehlerhafteDatei;
    QString Fehler;
};

// A company chosen for the backup (by a wizard row or the unattended run).
struct TMandantenTemplateAuswahl
{
    QString MandantenName;
    int MandantenNummer = 0;
    QString AusgewaehltesTemplate;
    QString DatenbankPfad;
    QString DatenbankIP;
    bool MandantVerfuegbar = false;
};

// A company to restore: its number in the archive is the number of the entry of this
// installation that receives it; the restore template decides what comes back.
struct TRestoreMandant
{
    QString MandantenName;
    int MandantenNummer = 0;
    TTemplate MandantenTemplate;
};

// The target folders of a restore (each with "/"); the installation's own folders are TPfade.
struct TRestorePfade
{
    QString Dokumente;
    QString Archiv;
    QString Reports;
    QString FExports;
    QString NewsletterTemplates;
    QString MailMergeTemplates;
    QString LabelPrintingTemplates;
    QString OnlineUpdate;
};

class TBackupEintraege
{
public:
    // The sink is not owned; none: nothing is shown.
    explicit TBackupEintraege(BackupFortschritt *Fortschritt = nullptr);
    // The unattended run's object: no bars, no status lines of its own.
    static TBackupEintraege CreateAutoBackup();

    TDatensicherungsTemplates beDatenSicherungsVorlagen;
    BackupFortschritt *beFortschritt = nullptr;

    int beAnzahlEintraege = 0;
    qint64 beGroesseAllerDateien = 0;
    double beProgress = 0;
    double beDateiProzent = 0;
    double beDatenbankenProzent = 0;
    QString beRestorePfad;
    bool DatenbankRueckgesichert = false;
    int AnzahlFehlerfreierDatenbanken = 0;
    int AnzahlFehlerhafterDatenbanken = 0;
    int AnzahlFehlerfreierDateien = 0;
    bool KomplexePfadZuweisung = false;
    bool BackUpAbgebroch = false;
    bool AutomatischeSicherung = false;
    QString BackupSpeicherPfad;
    QString BackupDatei;
    // Why the run stopped before it wrote an archive (German, names the company); empty otherwise.
    QString Abbruchgrund;
    QString BackupDatumUhrzeit;
    QString AusgewaehlteRestoreDatei;
    QStringList Kommentar;

    QList<TMandantListeBenutzerPfade> MandantenListeBenutzerPfade;
    QList<TFehler> FehlerListe;
    QList<TBackupDateiEintrag> BackupDateiEintraege;
    QList<TFehler> DatenbankFehlerListe;
    QList<TFehler> DateiFehlerEntpacken;
    QList<TMandantenTemplateAuswahl> AusgewaehlteMandanten;
    std::array<TMandantenTemplateAuswahl, 10> Mandanten;
    QStringList ListeDerSystemDruckvorlagen;

    int AnzahlDateiEintraege() const { return int(BackupDateiEintraege.size()); }
    // The size of the databases' backups in the written archive (beGroesseAllerDateien counts the
    // files alone).
    qint64 GroesseDerDatenbanken() const { return m_datenbankGroessen; }
    // An archive's entries of the program's own (manifest, facts, comment), no data of the user's.
    static bool IstVerwaltungsEintrag(const QString &Eintrag);
    // A company database's entry ("Database 0").
    static bool IstDatenbankEintrag(const QString &Eintrag);

    // ---- file selection
    // The users' folders of every selected company that can be logged on (MandantVerfuegbar);
    // afterwards no company database is connected. 0.
    std::uint8_t HolePfadeAusDatenbank();
    // The users of the connected company with their folders: 0, or 254 when there is none.
    std::uint8_t FuelleBenutzerArray(TListeBenutzerPfade &ListeBenutzerPfade, int MandantenNummer);
    // The program's own print-template files (never backed up): the ten built-in names and the
    // system rows of the companies read by HolePfadeAusDatenbank.
    void ListeDerSystemDruckvorlagenFuellen();
    // The file list of the selected companies' templates; false.
    bool ListeZuSpeichernderDateienErstellen();
    // Count, total size and free space of the archive folder.
    void ZusammenfassungErstellenAuswahl(QStringList &ZusammenfassungsMemoLines, bool Benutzerdefiniert) const;

    // "10000 Byte", "9 KB", ... (1024 steps while above 10000).
    static QString DateiGroessenUmrechnung(qint64 GroesseInKB);

    // ---- archive writer
    // The clock of the archive's name and creation time (tests set it).
    std::function<QDateTime()> Uhr;
    // Archives of the same kind kept after a sound run (0 keeps all).
    int AlteSicherungenBehalten = 0;

    // Writes "Backup<stamp>.fkbr" into BackupSpeicherPfad: the listed files, a checked gbak backup
    // of each company whose template saves its database, "BackupInfo.ini" and "Kommentar.txt".
    // The archive counts only once it is closed and checked whole; the outcome is in the counters
    // and error lists. Slider 0, 1, 2: fast, normal, maximum. False.
    bool DateienInBackupDateienSpeichern(int Schieberegler, bool BenutzerdefinierteSicherung);
    // The number of databases the chosen companies' templates ask for.
    int VerlangteDatenbanken() const;
    // 0 sound, 253 damaged, 254 no archive.
    std::uint8_t BackupDateiPruefen() const;
    // Removes archives of the kind ("Backup<stamp>.fkbr", or the "(Autobackup)" ones) beyond the
    // newest Behalten; 0 keeps all; no other file is touched. The number removed.
    static int AlteSicherungenEntfernen(const QString &Ordner, int Behalten, bool Autobackup);

    static qint64 SolveForY(qint64 X, qint64 Z);
    double SolveForYGesamt(qint64 X, qint64 Z) const;

    // ---- restore selection lists
    // The archives of beRestorePfad into the data module's archive table, rows from 1 (a ".part"
    // never). One that looks like an archive but cannot be read asks whether to go on. 0.
    std::uint8_t RestoreGridFuellen();
    // Five folder rows per company and user of AusgewaehlteRestoreDatei into the data module's
    // folder table, each with a proposed target; the archive's "BackupInfo.ini" is kept in
    // SicherungsInfo (nothing is extracted). 0.
    std::uint8_t RestoreGridPfadeFuellen();
    // This installation's own folder of a restore category ("Dokumente", "Export-Dateien",
    // "Druckvorlagen", "Rechnungsarchiv", "Onlineupdate"): the logged-on user's, else the one of
    // its kind in the installation's data folder, the first that exists; with "/", else empty.
    static QString EigenerOrdner(const QString &Kategorie);
    // The folder lies in the data folder of another installed version of the program.
    static bool GehoertPfadZuEinerAnderenFeroltInstallation(const QString &ZuPruefenderPfad);
    // Also the data folder of the installation that wrote the chosen archive (its facts name it),
    // when that is not this one, whether or not it is registered on this machine.
    bool IstOrdnerEinerAnderenInstallation(const QString &Ordner) const;
    // The chosen archive was written by another installation than this one.
    bool ArchivAusAndererInstallation() const;
    // The highest "Mandanten_DatenbankVersion" of an archive's "BackupInfo.ini", its
    // "DatenBankVersion" when no company has one.
    // The archive lacks a database its facts say it holds: marked so when it was written, or a
    // company whose template saves its database without that database's entry.
    static bool SicherungIstUnvollstaendig(const QByteArray &BackupInfo, const QStringList &Eintraege);
    static QString HoechsteDatenbankVersion(const QByteArray &BackupInfo);
    // The companies an archive's "BackupInfo.ini" names: number and name (or the value of another
    // key) of each section "Mandant c / Benutzer 0".
    static QHash<int, QString> GesicherteMandanten(const QByteArray &BackupInfo, const char *Schluessel = "Mandanten_Name");
    // The users the facts hold of the company at position Firma: an older layout's single
    // "AnzahlBenutzer" goes to the first company, the later ones get none.
    static int GesicherteBenutzerAnzahl(const QByteArray &BackupInfo, int Firma);
    // The name of a company database's own company row ("" without one); its own key (the VAT
    // identification number, else the tax number) into *Schluessel when asked.
    static QString FirmaDerDatenbank(db::FbConnection &Verbindung, QString *Schluessel = nullptr);
    // "BackupInfo.ini" of the chosen archive, read by RestoreGridPfadeFuellen.
    QByteArray SicherungsInfo;

    // ---- restore
    QList<TRestoreMandant> RestoreMandant;
    TRestorePfade RestorePfade;
    double beProgressRestore = 0;
    double beDateiProzentRestore = 0;

    // Checks the whole archive and the space first (nothing is touched when either fails), then
    // restores per chosen company what its template allows. ArchivDatenbankVersion: the archive's
    // database version (colour and skin settings of "2.0" archives stay out). 0.
    std::uint8_t DateienAusBackupDateiRuecksichern(const QString &ArchivDatenbankVersion, bool Benutzerdefiniert = true);
    // The users' folder settings of the restored company point to the targets: 0, 253, 254, 255.
    std::uint8_t PfadeDerDatenbankAnpassen(int MandantenNr, bool RekursiverAufruf);
    // A restored company without an entry in "Ferolt.ini" gets one made from the active entry (or
    // the first one) before its database comes back; when that cannot be written, the user sets
    // it up in the company management; a read-only file is named instead. 0 set up, 253 the file
    // takes no entry, 255 not.
    std::uint8_t MandantEinrichten(const TRestoreMandant &Mandant);
    double SolveForYGesamtRestore(qint64 X, qint64 Z) const;

    QByteArray BackupInfoText() const;
    QByteArray KommentarText(bool BenutzerdefinierteSicherung) const;

private:
    void status(const QString &zeile) const;
    void vorgang(const QString &text) const;
    void nachrichten() const;
    // The entry bar, the total bar and its base once the entry is done; then the message pump.
    void balkenSetzen(qint64 Balken, double Gesamt, double &Basis) const;
    // The system print-template names of the connected company.
    QStringList systemDruckvorlagenDerFirma() const;

    QSet<QString> m_systemNamenDerFirmen;
    // The backup of one company into the private folder: its path, or false (counted, listed).
    bool datenbankSichern(const TMandantenTemplateAuswahl &m, const QString &ordner, int anzahl, QString &pfad, QString &grund);
    void fehlerProtokollSichern(const QStringList &log);
    // Every selected server company whose database is to be saved lets its administrator in;
    // false (Abbruchgrund, the error lists) at the first that does not.
    bool serverAnmeldungenPruefen();
    // The proof of a fresh database backup; it decides before its entry is written, so an
    // archive holds only databases that restore.
    QList<std::shared_ptr<struct SicherungsPruefung>> m_pruefungen;
    // Companies whose database was to be saved but is not in the archive: the facts leave them out.
    QSet<int> m_ohneDatenbank;
    void pruefungenAbwarten();
    qint64 m_datenbankGroessen = 0;
    int m_gesichertePosition = 0;
};
