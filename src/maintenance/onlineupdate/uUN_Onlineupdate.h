#pragma once

// The online-update engine: decides whether and from where the program can be updated (the
// configured update source, or a copy another workstation left in the network folder), merges
// the control files of every newer version, downloads the files verified, checks a network copy
// and ends the update process for the restart. Nothing downloaded is used before its signature
// or SHA-256 was checked.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "uUN_INFDatei.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class IniDocument;

namespace ferolt::onlineupdate {

class TUpdateQuelle;

enum TUpdateArt : quint8 { uaKeinUpdate, uaInternet, uaNetzwerk, uaUpdateInfoFehlt };

// The engine's own path kinds (the configuration knows another TPfadTyp).
namespace onlineupdatepfad {
enum TPfadTyp : quint8 { ptSichern, ptErsetzen, ptEntpacken };
}

// The exit code of the update process that makes the waiting main program start again.
inline constexpr int NeustartExitCode = 75;

inline constexpr const char *MeldungPaketverwaltung =
    "Diese Installation wird über die Paketverwaltung des Systems aktualisiert. Updates mit Programmdateien werden hier nicht installiert.";
inline constexpr const char *MeldungKeineErlaubnis =
    "Die Nutzung der Onlinedienste ist nicht erlaubt (Einstellungen → Nutzung der Onlinedienste...).";

// What the start found of a switch cut by a kill or a power loss.
enum class TUmschaltungsErgebnis : quint8 { Keine, Abgeschlossen, Zurueckgenommen, Fehlgeschlagen, Abgelehnt };

using TDateiFortschrittsEvent = std::function<void(int DateiNummer, int GesamtAnzahl, const QString &Bezeichnung)>;

class TOnlineupdate
{
public:
    // What the engine takes from the running program; tests put their own.
    struct Umgebung
    {
        QString Quelle;
        QByteArray Schluessel;
        std::function<bool()> OnlineDiensteErlaubt;
        bool InterneTests = false;
        QString Version;
        QString Hauptversion;
        TInstallationsart Installationsart = isaEinzelplatz;
        QString ProgrammOrdner;
        QString ProgrammDatei;
        // ftName: the uninstall entries of the registry store that belong to this program contain it.
        QString ProgrammName;
        // pfBackupFuerOnlineupdate: where the safety copies of earlier updates are kept.
        QString BackupFuerOnlineupdate;
        // pfOnlineupdate: the user-data folder + "Feroltupdate/".
        QString Onlineupdate;
        // pfOnlineupdateImNetzwerk; empty: Onlineupdate.
        QString OnlineupdateImNetzwerk;
        // Where the installation puts templates (the company's report folder) and settings.
        QString Berichtsordner;
        QString Settings;
        QString SettingsFormStorage;
        // Asked whether a package of the system owns the program file.
        QString PaketAbfrage = QStringLiteral("dpkg-query");
        // Ends the update process with the given code.
        std::function<void(int)> Beenden;
        // Stores the time of the last check (ouLastcheck).
        std::function<void()> LetztePruefungSpeichern;
    };
    // The running program's: the deployment's source and key, the permission, folders and kind.
    static Umgebung ProgrammUmgebung();

    TOnlineupdate();
    explicit TOnlineupdate(Umgebung umgebung);
    ~TOnlineupdate();

    TUpdateArt ouUpdateArt = uaKeinUpdate;
    int ouAnzahlDateien = 0;
    QByteArray ouEula;
    QByteArray ouWhatsNew;
    bool ouInternerTestModus = false;
    QString ouPfadBackup;
    QString ouPfadUpdate;
    TDateiFortschrittsEvent ouDateiFortschrittsEvent;
    // Progress of the running download: bytes of the current file and of all files.
    std::function<void(qint64 datei, qint64 dateiGesamt, qint64 alle, qint64 alleGesamt)> ouDownloadFortschritt;
    std::atomic_bool ouDateiVorgangAbbrechen{false};
    QString ouVersionsNummerAufNetzwerkServer;
    bool ouUpdateImNetzwerkFehlerhaft = false;
    TINFDatei ouINFVerwaltung;
    // The control file being worked on.
    std::unique_ptr<IniDocument> ouUpdateIni;
    // Why the last step refused (no permission, package-managed, signature, download); empty otherwise.
    QString ouFehlermeldung;
    // The download was cancelled (not failed).
    bool ouDownloadAbgebrochen = false;

    const Umgebung &umgebung() const { return m_umgebung; }
    const TUpdateQuelle &quelle() const { return *m_quelle; }
    bool QuelleKonfiguriert() const;
    QString pfOnlineupdate() const { return m_umgebung.Onlineupdate; }
    QString pfOnlineupdateImNetzwerk() const { return m_netzwerk; }
    // The new version of the update being worked on.
    QString NeueVersion() const;

    // Always 1; sets ouUpdateArt.
    int ErmittleUpdateArt();
    // The merge of every newer version's control file; its texts fetched and verified. 0, or the
    // merge's status (254 nothing newer, 253 a control file or text failed its check, 252 unreadable).
    int ErmittleBenoetigteDateienAusAltenUpdates();
    // Checks the copy in the network folder; false switches to the internet when it is faulty.
    bool PruefeUpdateAufServer();
    bool LadeDasUpdateHerunter();
    void LoescheDasAlteUpdateAufDemServer();
    void LoescheDasAlteUpdateBeiMir();
    // Moves the kept safety copies of earlier updates into the trash, without a question.
    bool SicherungWiederLoeschen();
    // The uninstall entries of the registry store for this program folder name the new version;
    // true when at least one was written.
    bool AktualisiereDieUninstallinformationen();
    void StarteDasProgrammNeu();
    // A newer version is offered; stores the time of the check.
    bool PruefeObUpdatesVorhanden();
    void UpdatePfadSetzen(const QString &version, bool erstellen);
    void BackupPfadSetzen(bool erstellen);
    // The program belongs to a system package, or its folder is not writable.
    bool IstPaketverwaltet() const;

    // Installation, three steps: oudaSichern (verification, safety copies, unpacking),
    // oudaKopieren (staging beside every target, then the switch), and NichtMehrBenoetigteDateienLoeschen;
    // oudaWiederherstellen puts every file back. Status 0, 246 cancelled, 251 the switch failed,
    // 252 a copy into an additional folder failed, 253 a copy differs, 254 a check failed.
    QString FormatierePfad(const QString &AktuellerPfad, onlineupdatepfad::TPfadTyp AktuellerPfadTyp, TOnlineUpdateEintragsTyp EintragsTyp) const;
    int FuehreDateiAktionAus(TOnlineUpdateDateiAktion AktuelleAktion);
    int FuehreDateiAktionAusFuerMehrfachPfade(TOnlineUpdateDateiAktion AktuelleAktion, int NummerINIEintrag, TOnlineUpdateEintragsTyp EintragsTyp);
    int NichtMehrBenoetigteDateienLoeschen();
    // For tests: called after each file the switch renamed into place (their count so far).
    std::function<void(int umgeschaltet)> ouNachUmschaltung;
    // The journal a switch keeps in the update folder until its last file is in place.
    static QString UmschaltungsJournal(const QString &onlineupdateOrdner);
    // A cut switch completed (every staged copy still checks) or undone from the safety copies;
    // a journal that cannot be carried out stays for the next start. The journal may name only
    // files inside the installation's folders and the update folder, safety copies only inside
    // the update folder, and it must carry the signed control files of its update (verified with
    // `schluessel`, the running `version` the one before or after it, every file one of its
    // entries): any other journal is refused (`grund` says why), set aside, nothing moved.
    static TUmschaltungsErgebnis UnterbrocheneUmschaltungBeenden(const QString &onlineupdateOrdner, const QStringList &installation,
                                                                 const QByteArray &schluessel, const QString &version, QString *grund = nullptr);
    QString EntpacktPfad() const { return m_umgebung.Onlineupdate + QStringLiteral("Entpackt/"); }
    // Where the safety copies stay after a successful update.
    QString VorversionPfad() const { return m_umgebung.Onlineupdate + QStringLiteral("Vorversion/") + m_umgebung.Version + QLatin1Char('/'); }
    // Where an entry's delivered file lies in the update folder.
    QString DownloadOrt(const TDateiEintrag &e) const;

private:
    struct Ziel;
    int InstallationPruefen();
    int Sichern();
    int Kopieren();
    int Wiederherstellen();
    QList<Ziel> ZieleVon(const TDateiEintrag &e) const;

    int VersionImNetzwerkErmitteln(QString &version);
    int VersionImInternetErmitteln(QString &version);
    void AufInternetUmschalten();
    bool DateiHerunterladen(const TDateiEintrag &e, const QString &ziel, qint64 &alle, qint64 alleGesamt);
    void Melden(int nummer, int anzahl, const QString &text);

    Umgebung m_umgebung;
    std::unique_ptr<TUpdateQuelle> m_quelle;
    QString m_netzwerk;
    // The verified control file of the main-version folder (the newest version offered).
    QByteArray m_internetINF;
    // The entries being installed (from the kept signed originals) and the targets the update
    // adds (no safety copy: the restore removes them).
    TDateiEintragsListe m_installation;
    // Their signed control files, which the switch's journal carries.
    QList<TSigniertesINF> m_signiert;
    // The SHA-256 of each unpacked file as step 1 made it from its checked download: step 2
    // installs only a copy that still has it.
    QList<QByteArray> m_entpacktSummen;
    QStringList m_hinzugefuegt;
};

// A relative target folder of a control file as a folder below the download folder: "\" becomes
// "/", a closing "/" is added; empty for an absolute one or one with "..".
QString SichererUnterordner(const QString &ziel);

} // namespace ferolt::onlineupdate
