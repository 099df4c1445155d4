/*
 * Routes a backup or restore request to a registered window factory, wraps the safety copy of the
 * database update, and logs unattended runs that were refused. DatensicherungAufrufen builds a
 * data module, picks a factory from datensicherungsFenster() and hands the module to it; the
 * module dies with the call, and until then FO_DatensicherungDM() reaches it through a file-wide
 * pointer. Factories must be registered before that call, or it ends with 2. The unattended run
 * reports through AutoBackupExitCode() instead of the return value. The safety-copy wrappers need
 * no module and only carry path, status and Folge between the caller and a local worker object.
 */
#include "uFO_DatensicherungDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/AutoBackupFehler.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include "uUN_UpdateSicherung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_StartParameter.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <initializer_list>
#include <tuple>

namespace {

// Not owning: the constructor sets it, the destructor clears it, and the unique_ptr in
// DatensicherungAufrufen holds the object.
TFO_DatensicherungDM *aktuellesModul = nullptr;

// Every field has to be defined before createTable(), and the table is handed over open. The third
// tuple value is the length of a string field; the other types pass 0.
std::unique_ptr<memtable::MemTable> tabelle(const QString &name,
                                            std::initializer_list<std::tuple<const char *, db::FieldType, int>> defs)
{
    auto t = std::make_unique<memtable::MemTable>(name);
    for (const auto &[feld, typ, groesse] : defs)
        t->addFieldDef(QLatin1String(feld), typ, groesse);
    t->createTable();
    t->open();
    return t;
}

// The hourglass for the call, back to the default before a window shows and on the way out.
} // namespace

TFO_DatensicherungDM::TFO_DatensicherungDM(QObject *parent) : QObject(parent)
{
    // A backup or restore process starts without the main window and its data module.
    if (!TFO_HauptdatenModulDM::instance())
        new TFO_HauptdatenModulDM(QString(), qApp);
    // Dereferenced without a check, so the module created above must have registered itself as the
    // instance by now.
    TFO_HauptdatenModulDM &haupt = *TFO_HauptdatenModulDM::instance();
    db::TransactionOptions snapshot;
    // Under snapshot isolation the settings query keeps seeing one state of the database, whatever
    // others commit meanwhile.
    snapshot.isolation = db::Isolation::Snapshot;
    IB_TransactionNeuesFormular = std::make_unique<db::FbTransaction>(&haupt.IB_ConnectionMain, snapshot);
    IBOQuerySYS_SETTINGS_LOCAL = std::make_unique<db::FbQuery>(&haupt.IB_ConnectionMain, IB_TransactionNeuesFormular.get());
    IBOQuerySYS_SETTINGS_LOCAL->setReadOnly(true);
    // The condition on BAS_USERS.ID undoes the left join in effect: a setting without a matching
    // user yields NULL there and drops out. User 7 and user -102 are kept, user 0 is not.
    IBOQuerySYS_SETTINGS_LOCAL->sql()
        << QStringLiteral("select SYS_SETTINGS_LOCAL.USERID, SYS_SETTINGS_LOCAL.SETTING_VALUE, SYS_SETTINGS_LOCAL.SETTING_TYPE,")
        << QStringLiteral("BAS_USERS.NAME1, BAS_USERS.NAME2") << QStringLiteral("from SYS_SETTINGS_LOCAL")
        << QStringLiteral("left join BAS_USERS on (BAS_USERS.ID = SYS_SETTINGS_LOCAL.USERID)")
        << QStringLiteral("where ((SYS_SETTINGS_LOCAL.SETTING_TYPE = 58) or (SYS_SETTINGS_LOCAL.SETTING_TYPE = 59) or "
                          "((SYS_SETTINGS_LOCAL.SETTING_TYPE >= 1) and (SYS_SETTINGS_LOCAL.SETTING_TYPE <= 6))) and "
                          "((BAS_USERS.ID > 0) or (BAS_USERS.ID = -102))")
        << QStringLiteral("order by SYS_SETTINGS_LOCAL.USERID;");
    // Runs in the main transaction, so unlike the settings query it is not tied to the snapshot,
    // and the destructor leaves that transaction alone.
    IBOQuerySUP_BACKUP_TEMPLATES = std::make_unique<db::FbQuery>(&haupt.IB_ConnectionMain, &haupt.IB_TransactionMain);
    IBOQuerySUP_BACKUP_TEMPLATES->setReadOnly(true);
    IBOQuerySUP_BACKUP_TEMPLATES->sql()
        << QStringLiteral("select ID, TEMPLATE_NAME, TEMPLATE_TYPE, SAVE_DOCUMENTS, SAVE_REPORTS, SAVE_ARCHIVE,")
        << QStringLiteral("SAVE_FILEICONS, SAVE_LABELPRINTING, SAVE_MAILMERGE, SAVE_NEWSLETTER, SAVE_EXPORTS,")
        << QStringLiteral("SAVE_SETTINGS, SAVE_DATABASE") << QStringLiteral("from SUP_BACKUP_TEMPLATES")
        << QStringLiteral("where (ID > 0)") << QStringLiteral("order by TEMPLATE_NAME");

    using T = db::FieldType;
    SQLMemTableBackupDateien = tabelle(
        QStringLiteral("BackupDateien"),
        {{"ID", T::Integer, 0}, {"BACKUP_DATE", T::DateTime, 0}, {"BACKUP_FILENAME", T::String, 255},
         {"BACKUP_COMMENTS", T::Memo, 0}, {"BACKUP_FILECOUNT", T::Integer, 0}, {"BACKUP_AUTHOR", T::String, 20},
         {"BACKUP_DATABASE_VERSION", T::String, 20}, {"BACKUP_FEROLT_VERSION", T::String, 20},
         {"BACKUP_FIREBIRD_VERSION", T::String, 20}, {"BACKUP_SIZE", T::String, 20}, {"BACKUP_TEMPLATE", T::Memo, 0},
         {"BACKUP_INCOMPLETE", T::Integer, 0}});
    SQLMemTableRestorePfadAuswahl = tabelle(
        QStringLiteral("RestorePfadAuswahl"),
        {{"RESTORE_NAME", T::String, 255}, {"RESTORE_BACKUPPATH", T::String, 255}, {"RESTORE_RESTOREPATH", T::String, 255},
         {"RESTORE_OPEN", T::String, 20}, {"RESTORE_USERID", T::Integer, 0}, {"RESTORE_CLIENT", T::SmallInt, 0},
         {"RESTORE_BACKUPPATHCOMPLETE", T::String, 255}, {"RESTORE_RESTOREPATHCOMPLETE", T::String, 255}});
    SQLMemTableRestorePfadAuswahl->setFiltered(true);
    SQLMemTableRestoreBenutzer = tabelle(QStringLiteral("RestoreBenutzer"),
                                         {{"MANDATOR", T::SmallInt, 0}, {"USERID", T::String, 20}, {"NAME", T::String, 250}});
    // Published last, so that FO_DatensicherungDM() never hands out a module whose queries or
    // tables are still missing.
    aktuellesModul = this;
}

TFO_DatensicherungDM::~TFO_DatensicherungDM()
{
    // A newer module may have taken over the pointer; only the module it still names may clear it.
    if (aktuellesModul == this)
        aktuellesModul = nullptr;
    for (memtable::MemTable *t :
         {SQLMemTableBackupDateien.get(), SQLMemTableRestorePfadAuswahl.get(), SQLMemTableRestoreBenutzer.get()}) {
        t->close();
        t->deleteTable();
    }
    // Both queries hold raw pointers to their transaction, so they go before the rollback. The
    // settings query is read-only, so ending its snapshot this way discards no work.
    IBOQuerySYS_SETTINGS_LOCAL.reset();
    IBOQuerySUP_BACKUP_TEMPLATES.reset();
    if (IB_TransactionNeuesFormular && IB_TransactionNeuesFormular->isActive())
        IB_TransactionNeuesFormular->rollback();
}

TFO_DatensicherungDM *FO_DatensicherungDM() { return aktuellesModul; }

DatensicherungsFenster &datensicherungsFenster()
{
    // Built on first use, so registration works even from static initialisers of other source
    // files, in whatever order they run.
    static DatensicherungsFenster fenster;
    return fenster;
}

int &AutoBackupExitCode()
{
    static int code = 2;
    return code;
}

std::uint8_t DatensicherungAufrufen(std::uint8_t Aktion, bool &AeltereVersion)
{
    // Created before the module, so the wait cursor also covers opening the queries and tables.
    HourglassCursor sanduhr;
    auto modul = std::make_unique<TFO_DatensicherungDM>();
    // Hands the flag back on every way out, before the module goes.
    struct Rueckgabe
    {
        // Locals are destroyed in reverse order: this guard must stay declared after modul, or it
        // would read the flag from a deleted module.
        TFO_DatensicherungDM &m;
        bool &flag;
        ~Rueckgabe() { flag = m.AeltereDatenbankVersion; }
    } rueckgabe{*modul, AeltereVersion};
    modul->AeltereDatenbankVersion = false;
    modul->StartParameterDatensicherung = Aktion;

    // Start parameters that name a call type override Aktion: with braaRestore, an Aktion of 1
    // still opens the restore wizard.
    const TBackupRestoreAufrufArt art = StartParameter ? StartParameter->Backup().AufrufArt : braaKeineAngabe;
    const DatensicherungsFenster &f = datensicherungsFenster();
    std::function<int(TFO_DatensicherungDM &)> assistent;
    switch (art) {
    case braaBackup:
        assistent = f.Sicherung;
        break;
    case braaRestore:
        assistent = f.Wiederherstellung;
        break;
    case braaAutomatisch:
        // The outcome goes only into the exit code; the function itself returns 2 even when the
        // run gave 0. Without a registered factory the code is 2 as well.
        AutoBackupExitCode() = f.AutoBackup ? f.AutoBackup(*modul) : 2;
        return 2;
    case braaKeineAngabe:
        if (Aktion == 1)
            assistent = f.Sicherung;
        else if (Aktion == 2)
            assistent = f.Wiederherstellung;
        break;
    default:
        break;
    }
    // Reached with an empty function when no factory is registered or Aktion is neither 1 nor 2;
    // calling it would throw std::bad_function_call.
    if (!assistent)
        return 2;
    sanduhr.ende();
    return assistent(*modul) == 1 ? 1 : 2;
}

std::uint8_t UpdateSicherungErstellen(QString &Pfad, int MandantenNummer, TSicherungsFolge *Folge)
{
    TUpdateSicherung sicherung(Pfad, MandantenNummer);
    const std::uint8_t ergebnis = sicherung.DatenbankSichern();
    // Copied back whatever the status, so after a failure Pfad holds what the worker left there,
    // not necessarily the caller's value.
    Pfad = sicherung.usSicherungsPfad;
    if (Folge)
        *Folge = sicherung.usFolge;
    return ergebnis;
}

bool UpdateSicherungBeenden(const QString &Datei, int MandantenNummer, bool Wiederherstellen, TSicherungsFolge *Folge)
{
    TUpdateWiederherstellung wiederherstellung(Datei, MandantenNummer, Wiederherstellen);
    const bool ok = wiederherstellung.SicherungLoeschen();
    if (Folge)
        *Folge = wiederherstellung.uwFolge;
    return ok;
}

// The restore starts only after a copy with status 0; a copy status of 3, say, is returned as it
// is and nothing is put back. In the second step Folge is overwritten with the outcome of the
// restore.
std::uint8_t DatenbankSichernUndZuruecksichern(int MandantenNummer, TSicherungsFolge *Folge)
{
    QString pfad;
    std::uint8_t r = UpdateSicherungErstellen(pfad, MandantenNummer, Folge);
    if (r == 0)
        r = UpdateSicherungBeenden(pfad, MandantenNummer, true, Folge) ? 0 : 250;
    return r;
}

namespace {

const char *AutoBackupNichtGestartetMeldung(std::uint8_t Grund)
{
    // The position is the reason number, so the order must match the values callers pass.
    static const char *const Meldungen[] = {
        "Die automatische Datensicherung konnte nicht gestartet werden, da die Ferolt Warenwirtschaft noch "
        "ausgeführt wurde.",
        "Die automatische Datensicherung konnte nicht gestartet werden, da bereits eine Instanz vom Backup "
        "ausgeführt wird.",
        "Die automatische Datensicherung konnte nicht gestartet werden, da das Online-Update noch ausgeführt wird.",
    };
    return Grund < 3 ? Meldungen[Grund] : "";
}

} // namespace

bool AutoBackupNichtGestartetProtokollieren(std::uint8_t Grund)
{
    const QString ordner = StartParameter ? StartParameter->Backup().ProtokollPfad : QString();
    // Read once, so that the remembered error and the log file carry the same moment.
    const QDateTime jetzt = QDateTime::currentDateTime();
    // A run is refused before the program has read its installation: the user-data folder is
    // then the one of the installation this program file belongs to.
    const QString benutzerDaten = Global() && Global()->glPfade ? Global()->glPfade->pfBenutzerDaten
                                                                : BenutzerDatenOrdner(QCoreApplication::applicationDirPath());
    // Remembered independently of the log folder: this note is made even if the call below returns
    // false for want of a folder.
    if (Grund < 3)
        AutoBackupFehlerMerken(benutzerDaten, AutoBackupZeitpunkt(jetzt) + QStringLiteral(": ") + QString::fromUtf8(AutoBackupNichtGestartetMeldung(Grund)));
    return AutoBackupNichtGestartetProtokollieren(Grund, ordner, jetzt);
}

bool AutoBackupNichtGestartetProtokollieren(std::uint8_t Grund, const QString &ProtokollPfad, const QDateTime &Jetzt)
{
    // The folder is not created: a log folder that is gone leaves no trace.
    if (ProtokollPfad.trimmed().isEmpty() || !QFileInfo(ProtokollPfad).isDir())
        return false;
    QString ordner = ProtokollPfad;
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    // The name is exact to the second, and Truncate replaces an existing file, so two refusals
    // within the same second leave only the later one.
    QFile datei(ordner + QStringLiteral("Backup") + Jetzt.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) +
                QStringLiteral(".txt"));
    if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A reason of 3 or more has no message: the file is still created, stays empty and counts as
    // success.
    if (Grund < 3) {
        const QString zeile = Jetzt.toString(QStringLiteral("dd.MM.yyyy - HH:mm 'Uhr'    - ")) +
                              QString::fromUtf8(AutoBackupNichtGestartetMeldung(Grund)) + QStringLiteral("\r\n");
        // Compared in bytes, not characters: an umlaut takes two bytes in UTF-8, so the length of
        // zeile would not match what write() returns.
        const QByteArray bytes = zeile.toUtf8();
        if (datei.write(bytes) != bytes.size())
            return false;
    }
    // write() may only have filled the buffer; flushing brings a full disk to light before success
    // is reported.
    if (!datei.flush())
        return false;
    datei.close();
    // Asked after close(), so that an error on closing also turns the result to false.
    return datei.error() == QFileDevice::NoError;
}
