/*
 * Brings one company database up to the program's version and can return it to its earlier state.
 * Durchfuehren keeps a fixed order: safety backup, step modules, generators, commit, check. A
 * failure between backup and check runs one shared restore path, while a failed check first
 * fetches the backup from the folder where it was set aside. Step modules reach the running update
 * through free functions that share one data module and one page, held in file-level pointers.
 * DatenbankUpdateAnzeigen has to create both before DatenbankUpdateDurchfuehren can run, and
 * DatenbankUpdateFreigeben ends them.
 */
#include "uFR_DatenbankUpdateDM.h"

#include "uFO_DatensicherungDM.h"
#include "uFR_DatenbankUpdate01.h"
#include "uUN_DatenbankWartungsRoutinen.h"
#include "uUN_GBak.h"
#include "uUN_UpdateSicherung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QPointer>

namespace {

// "aufgetreten" and "Datenbank" spelled right (once "auftgetreten", "Datebank").
const QString M56738 = QStringLiteral("Bei Update der Datenbank ist ein Fehler aufgetreten. Die zuvor gesicherte Datenbank "
                                      "wurde wieder aufgespielt.");
const QString M56739 = QStringLiteral("Bei der Überprüfung der Datenbank ist ein Fehler aufgetreten. Die Integrität der "
                                      "Datenbank konnte nicht sichergestellt werden.");
const QString M56740 = QStringLiteral("Die alte Version Ihrer Datenbank wird nun wiederhergestellt. Bitte kontaktieren Sie "
                                      "den Support.");
const QString M56741 = QStringLiteral("Beim Update der Datenbank ist ein Fehler aufgetreten. Die gesicherte Version wird nun "
                                      "wiederhergestellt.");

// A plain owning pointer: DatenbankUpdateAnzeigen creates the module without a parent, so it lives
// until DatenbankUpdateFreigeben deletes it.
TFR_DatenbankUpdateDM *dasModul = nullptr;
// The page is a child of the panel, so Qt may delete it together with the panel. QPointer then
// turns null by itself, and no dangling page is used or deleted twice.
QPointer<TFR_DatenbankUpdate01> dieSeite;

TDatenbanken &updateDatenbanken() { return *Global()->glDatenbanken; }

QString programmVersion() { return Global()->glFrontend->ftVersion; }

// Whatever a stage raises is written to the exception log; the program's own exceptions wrote
// themselves when raised.
void protokollieren(const char *stufe)
{
    // Rethrows the exception being handled in order to sort it by type, so this may be called only
    // from inside a catch block; without a current exception the bare throw ends the program.
    try {
        throw;
    } catch (const FeroltException &) {
    } catch (...) {
        TFehlerProtokoll::UnbehandeltProtokollieren(std::current_exception(), QString::fromLatin1(stufe));
    }
}

// The logon of the remembered company again on every way out of a stage that logged it off.
struct WiederAnmelden
{
    int nummer;
    // A logon that fails is swallowed: the destructor may run while another exception is
    // unwinding, and a second one leaving it would end the program.
    ~WiederAnmelden()
    {
        try {
            updateDatenbanken().Anmelden(nummer);
        } catch (...) {
        }
    }
};

// Where the pre-update backup waits while the check uses the safety folder.
QString vorherOrdner() { return UpdateSicherungsOrdner().chopped(1) + QStringLiteral("Vorher/"); }
// A backup the database was not brought back to stays under a name of its own: the next
// update's safety backup and check write the working names anew.
QString bewahrtOrdner() { return UpdateSicherungsOrdner().chopped(1) + QStringLiteral("Bewahrt/"); }
// Where the backup lies afterwards; empty when there is none.
QString sicherungBewahren(const QString &datei, int n, const QString &version)
{
    if (!QFileInfo::exists(datei))
        return QString();
    // For company 3 and version 2.1 the name begins with Backup3_Version_2.1_ and ends with the
    // current time, so that a later failure of the same company gets a different name.
    const QString ziel = bewahrtOrdner() + QStringLiteral("Backup%1_Version_%2_%3.fbk")
                                               .arg(n)
                                               .arg(version, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")));
    // If the move is not possible the old path is returned, so the message to the user still names
    // the place where the backup really lies.
    if (QFileInfo::exists(ziel) || !QDir().mkpath(bewahrtOrdner()) || !QFile::rename(datei, ziel))
        return datei;
    // The checksum file follows its backup under the new name. Its own rename does not change the
    // result, which tells where the backup is.
    if (QFileInfo::exists(PruefsummenDatei(datei)))
        QFile::rename(PruefsummenDatei(datei), PruefsummenDatei(ziel));
    return ziel;
}
QString liegtUnter(const QString &datei)
{
    return datei.isEmpty() ? QStringLiteral("Die Sicherung ist nicht mehr vorhanden")
                           : QStringLiteral("Die Sicherung liegt unter %1").arg(QDir::toNativeSeparators(datei));
}
// A failed way back names the backup and, where the restore onto a server's database failed
// after its side database proved it, that kept copy on the server.
QString nichtWiederAufgespielt(const QString &datei, const TSicherungsFolge &folge)
{
    const QString kopie = BewahrteKopieSatz(folge);
    return QStringLiteral("Die zuvor gesicherte Datenbank konnte nicht wieder aufgespielt werden. ") + liegtUnter(datei) +
           QStringLiteral("; bitte kontaktieren Sie den Support.") +
           (kopie.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + kopie);
}
// chopped(1) takes off the closing slash, so the word joins the folder's own name: a folder
// "Update/" gives its neighbour "UpdateDateien/", not a subfolder.
QString dateiOrdner() { return UpdateSicherungsOrdner().chopped(1) + QStringLiteral("Dateien/"); }
// One folder per company: another program window's update keeps its file copies beside ours.
QString dateiOrdner(int n) { return dateiOrdner() + QString::number(n) + QLatin1Char('/'); }

bool verschieben(const QString &von, const QString &nach)
{
    // A missing source counts as done, which lets a backup without a checksum file pass. The
    // target is left as it is in that case.
    if (!QFile::exists(von))
        return true;
    // QFile::rename does not overwrite, so an older file of the same name has to go first.
    QFile::remove(nach);
    return QFile::rename(von, nach);
}

// The backup and its checksum file from one folder to the other.
bool sicherungVerschieben(const QString &datei, const QString &vonOrdner, const QString &nachOrdner)
{
    if (!QDir().mkpath(nachOrdner))
        return false;
    const QString name = QFileInfo(datei).fileName();
    // The checksum file is moved only after the backup itself has arrived. A false result can
    // therefore mean that the backup has moved and its checksum file has not.
    return verschieben(vonOrdner + name, nachOrdner + name) &&
           verschieben(PruefsummenDatei(vonOrdner + name), PruefsummenDatei(nachOrdner + name));
}

} // namespace

struct TFR_DatenbankUpdateDM::Private
{
    struct Vorgemerkt
    {
        QString datei;
        QString kopie; // empty: the file did not exist
    };
    // In order of registration; DateiVormerken adds each path once, and the position is also the
    // name of the copy.
    std::vector<Vorgemerkt> dateien;
    TFR_DatenbankUpdate01 *seite = nullptr;
    int nummer = 0; // the company being updated

    void dateienZurueck()
    {
        // Undoes the registrations from the last to the first. The current file is removed before
        // copying because QFile::copy does not overwrite; a file that did not exist before the
        // update is just removed.
        for (auto it = dateien.rbegin(); it != dateien.rend(); ++it) {
            QFile::remove(it->datei);
            if (!it->kopie.isEmpty())
                QFile::copy(it->kopie, it->datei);
        }
        dateienFreigeben();
    }
    void dateienFreigeben()
    {
        dateien.clear();
        QDir(dateiOrdner(nummer)).removeRecursively();
        // rmdir removes an empty folder only, so the common folder stays as long as another
        // company's copies lie in it.
        QDir().rmdir(dateiOrdner());
    }
};

UpdateSchrittModule &updateSchrittModule()
{
    // Created at the first call, so a step module can register its factory even during static
    // initialisation, whatever the order of the source files.
    static UpdateSchrittModule module;
    return module;
}

TFR_DatenbankUpdateDM::TFR_DatenbankUpdateDM(QObject *parent) : QObject(parent), d(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("FR_DatenbankUpdateDM"));
    // Prefers the connection of the active company and falls back to the main connection. With
    // neither, the transaction and the query are built on a null connection.
    db::FbConnection *c = updateDatenbanken().dbAktiveDatenbank ? updateDatenbanken().dbAktiveDatenbank->dbIB_Connection : nullptr;
    if (!c && TFO_HauptdatenModulDM::instance())
        c = &TFO_HauptdatenModulDM::instance()->IB_ConnectionMain;
    db::TransactionOptions o;
    // With snapshot isolation the steps see one fixed state of the database plus their own
    // changes, whatever other transactions commit meanwhile.
    o.isolation = db::Isolation::Snapshot;
    IB_TransactionDatenbankUpdate = std::make_unique<db::FbTransaction>(c, o);
    IBOQueryDatenbankUpdate = std::make_unique<db::FbQuery>(c, IB_TransactionDatenbankUpdate.get());
    IBOQueryDatenbankUpdate->setReadOnly(true);
}

TFR_DatenbankUpdateDM::~TFR_DatenbankUpdateDM()
{
    try {
        // The query uses the transaction, so it goes first. A transaction still open here was not
        // completed and is rolled back; errors stay inside the destructor.
        IBOQueryDatenbankUpdate.reset();
        if (IB_TransactionDatenbankUpdate->isActive())
            IB_TransactionDatenbankUpdate->rollback();
    } catch (...) {
    }
}

bool TFR_DatenbankUpdateDM::DateiVormerken(const QString &Datei)
{
    // The first copy counts: when a second step replaces the same file, the state before the whole
    // update is kept, not the one left by the first step. Paths are compared as text.
    for (const Private::Vorgemerkt &v : d->dateien)
        if (v.datei == Datei)
            return true;
    Private::Vorgemerkt v{Datei, QString()};
    if (QFile::exists(Datei)) {
        if (!QDir().mkpath(dateiOrdner(d->nummer)))
            return false;
        // The copy is named after its position in the list: for company 2 the third registered
        // file becomes "2/2" below the common folder. This avoids clashes between equal file names
        // from different folders.
        v.kopie = dateiOrdner(d->nummer) + QString::number(d->dateien.size());
        // A copy left by a run that ended early would make QFile::copy fail.
        QFile::remove(v.kopie);
        if (!QFile::copy(Datei, v.kopie))
            return false;
    }
    // Entered only once the copy exists. An entry with an empty copy means that the file was
    // absent, and the way back would delete it.
    d->dateien.push_back(v);
    return true;
}

void TFR_DatenbankUpdateDM::DatenbankUpdateFortschritt(TUpdateSchrittModul *Sender, const QString &AktuelleVersion,
                                                       int AktuellerSchritt, int GesamtAnzahlSchritte)
{
    if (Sender && d->seite)
        d->seite->FortschrittSetzen(AktuelleVersion, AktuellerSchritt, GesamtAnzahlSchritte);
}

std::uint8_t TFR_DatenbankUpdateDM::Durchfuehren(TFR_DatenbankUpdate01 *Seite)
{
    if (!Seite)
        return 255;
    d->seite = Seite;
    TDatenbanken &dbs = updateDatenbanken();
    NummerDerZuAktualisierendenDatenbank = dbs.dbNummerAktiveDatenbank;
    VersionInDerDatenbank = dbs.dbAktiveDatenbank->dbVersion;
    const int n = NummerDerZuAktualisierendenDatenbank;
    const QString alteVersion = VersionInDerDatenbank;
    d->nummer = n;
    // An equal or newer database ends here with 255, before anyone is logged off or anything is
    // written.
    if (VersionenVergleichen(VersionInDerDatenbank, programmVersion()) >= 0)
        return 255;
    // The forced shutdown of the backup would throw the other users off with their unsaved work.
    if (FremdeVerbindungenMelden(n))
        return 255;

    // Ends the module's own transaction, and only while the query still carries it; another
    // transaction put on the query by DatenbankUpdateAnzeigen is not ended here. An inactive one
    // is left alone, so a call after the commit does nothing.
    const auto transaktionBeenden = [this](bool festschreiben) {
        db::FbTransaction *t = IB_TransactionDatenbankUpdate.get();
        if (IBOQueryDatenbankUpdate->transaction() != t || !t->isActive())
            return;
        festschreiben ? t->commit() : t->rollback();
    };
    // Reads through the query's transaction, so a version a step has written there is seen before
    // it is committed.
    const auto versionLesen = [this] {
        QString v;
        EinstellungsWertLesen(IBOQueryDatenbankUpdate->transaction(), -10, true, v);
        return v.trimmed();
    };

    // 1. The safety backup.
    std::uint8_t status = 0;
    TSicherungsFolge sicherungsFolge;
    {
        // Stands before Abmelden so that company n is logged on again at the end of the block,
        // even when the backup throws. The steps that follow work on the database again.
        WiederAnmelden anmelden{n};
        dbs.Abmelden();
        Seite->GruppeOeffnen(0);
        Seite->cxProgressBarAktivieren(0);
        Seite->Auffrischen();
        status = UpdateSicherungErstellen(DateiNameDerDatenbankSicherung, n, &sicherungsFolge);
        Seite->cxProgressBarAktivieren(-1);
        Seite->Auffrischen();
        Seite->GruppeStatusSetzen(0, status >= 128);
    }
    if (status >= 128 && sicherungsFolge.AbschaltungAbgelehnt) {
        // The cause in words: the code says nothing to the person.
        MeldungHinweis(sicherungsFolge.Ursache + QStringLiteral("\r\n\r\nDas Update wurde nicht durchgeführt."));
        return 255;
    }
    if (status >= 128) {
        // Nothing was changed, and a backup in the folder may be an earlier run's: no way back.
        MeldungHinweis(QStringLiteral("Die Sicherung der Datenbank vor dem Update ist fehlgeschlagen (Fehler: %1). Das "
                                      "Update wurde nicht durchgeführt; die Datenbank ist unverändert.")
                               .arg(status) +
                           (sicherungsFolge.Ursache.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + sicherungsFolge.Ursache));
        return 255;
    }

    // The common way back for failures between the backup and the check. It returns 255 so that
    // callers can leave Durchfuehren with its result in one statement. Rollback and restore each
    // catch their own exceptions, so the later stages still run.
    const auto wegZurueck = [&](const QString &vorMeldung) {
        Seite->GruppeStatusSetzen(1, true);
        Seite->GruppeStatusSetzen(2, true);
        Seite->GruppeOeffnen(3);
        if (!vorMeldung.isEmpty())
            MeldungHinweis(vorMeldung);
        MeldungHinweis(M56741);
        // Nothing of the update transaction may outlive the restore.
        try {
            transaktionBeenden(false);
        } catch (...) {
            protokollieren("Datenbankupdate");
        }
        Seite->cxProgressBarAktivieren(3);
        Seite->Auffrischen();
        bool ok = false;
        TSicherungsFolge folge;
        try {
            ok = UpdateSicherungBeenden(DateiNameDerDatenbankSicherung, n, true, &folge);
        } catch (...) {
            protokollieren("Datenbankupdate");
        }
        // The files go back even if the database restore failed; this also empties the list and
        // deletes the copies.
        d->dateienZurueck();
        Seite->GruppeStatusSetzen(3, !ok);
        Seite->cxProgressBarAktivieren(-1);
        if (ok)
            MeldungHinweis(M56738);
        else
            MeldungHinweis(nichtWiederAufgespielt(
                sicherungBewahren(UpdateSicherungsOrdner() + QFileInfo(DateiNameDerDatenbankSicherung).fileName(), n, alteVersion), folge));
        return std::uint8_t(255);
    };

    // 2. The version chain, 3. the generators.
    try {
        Seite->GruppeOeffnen(1);
        for (const auto &fabrik : {updateSchrittModule().Version2, updateSchrittModule().Version3}) {
            // Read again for each module, because the version 2 steps may have moved it on and the
            // version 3 module counts its progress units from the new value.
            VersionInDerDatenbank = versionLesen();
            if (!fabrik) {
                Seite->GesamtFortschrittInitialisieren(0);
                continue;
            }
            std::unique_ptr<TUpdateSchrittModul> modul = fabrik();
            modul->Vorbereiten(IB_TransactionDatenbankUpdate.get());
            // The module hands its progress to the page through this object. The module itself is
            // destroyed at the end of each pass, and the next one gets its own callback.
            modul->OnUpdateProgress = [this](TUpdateSchrittModul *s, const QString &v, int a, int g) {
                DatenbankUpdateFortschritt(s, v, a, g);
            };
            Seite->GesamtFortschrittInitialisieren(modul->HoleGesamtSchritte(VersionInDerDatenbank));
            status = modul->UpdatesDurchfuehren();
            if (status >= 128)
                return wegZurueck(QString());
        }
        // A version no step leads on from would be asked about at every logon.
        VersionInDerDatenbank = versionLesen();
        if (VersionInDerDatenbank != programmVersion())
            return wegZurueck(QStringLiteral("Die Datenbankversion %1 kann von diesem Programm nicht auf Version %2 gebracht "
                                             "werden.")
                                  .arg(VersionInDerDatenbank, programmVersion()));
        Seite->GruppeStatusSetzen(1, false);
        Seite->GruppeOeffnen(2);
        Seite->Auffrischen();
        // Firebird generators stand outside transaction control: a rollback does not reset them,
        // but restoring the backup does.
        if (AlleGeneratorenAufMaxIDSetzen(IBOQueryDatenbankUpdate->transaction()) != 0)
            return wegZurueck(QString());
        // The commit has to come before the check, which logs the company off and works on what
        // the database then holds.
        transaktionBeenden(true);
    } catch (...) {
        protokollieren("Datenbankupdate");
        return wegZurueck(QString());
    }

    // 4. The check. The pre-update backup waits apart, so a failed check can still go back to it.
    if (!sicherungVerschieben(DateiNameDerDatenbankSicherung, UpdateSicherungsOrdner(), vorherOrdner()))
        return wegZurueck(QString());
    std::uint8_t pruefung = 0;
    TSicherungsFolge pruefFolge;
    {
        Seite->cxProgressBarAktivieren(1);
        Seite->Auffrischen();
        WiederAnmelden anmelden{n};
        dbs.Abmelden();
        try {
            pruefung = DatenbankSichernUndZuruecksichern(n, &pruefFolge);
        } catch (...) {
            protokollieren("Datenbankupdate");
            // An exception counts as a failed check: 252 is above the 251 limit below, so the
            // integrity message appears and the old database is restored.
            pruefung = 252;
        }
    }
    Seite->cxProgressBarAktivieren(-1);
    // Someone logged on during the update: the check was refused before it touched anything, the
    // update stands whole, and the way back would be refused as well.
    // So too when the local shutdown was refused (another program holds the file): the way back
    // would meet the same refusal, and the update is sound.
    const bool ungeprueft = pruefung >= 128 && (pruefFolge.AndereAngemeldet || !pruefFolge.Grund.isEmpty());
    Seite->GruppeStatusSetzen(2, pruefung >= 128);
    const QString name = QFileInfo(DateiNameDerDatenbankSicherung).fileName();
    bool sicherungBleibt = false;
    if (ungeprueft) {
        // Unchecked, the update has not ended cleanly: the way back to the old version stays at hand.
        const QString bewahrt = sicherungBewahren(vorherOrdner() + name, n, alteVersion);
        // Keeps the clean-up at the end from removing the backup the user has just been told
        // about, even if it could not be moved and still has its old name.
        sicherungBleibt = true;
        const QString sicherung = bewahrt.isEmpty() ? QString()
                                                    : QStringLiteral("\r\n\r\nDie Sicherung der Datenbank vor dem Update (Version %1) "
                                                                     "bleibt unter %2 erhalten.")
                                                          .arg(alteVersion, QDir::toNativeSeparators(bewahrt));
        if (!pruefFolge.AndereAngemeldet)
            MeldungHinweis(QStringLiteral("Die aktualisierte Datenbank konnte nicht abschließend überprüft werden: %1\r\n\r\nDas Update "
                                      "wurde vollständig durchgeführt. Bitte holen Sie die Überprüfung mit \"Datenbank "
                                      "reorganisieren...\" nach.")
                           .arg(pruefFolge.Grund.section(QStringLiteral("\r\n\r\n"), 0, 0)) + sicherung);
        else
            MeldungHinweis(QStringLiteral("Die aktualisierte Datenbank konnte nicht abschließend überprüft werden: Inzwischen hat sich ein "
                                      "weiterer Benutzer an der Datenbank angemeldet.\r\n\r\nDas Update wurde vollständig "
                                      "durchgeführt. Bitte holen Sie die Überprüfung mit \"Datenbank reorganisieren...\" nach, "
                                      "sobald alle anderen Benutzer abgemeldet sind.") + sicherung);
        EigeneSicherungEntfernen(UpdateSicherungsOrdner() + QFileInfo(DateiNameDerDatenbankSicherung).fileName(), UpdateSicherungsOrdner());
        // Sends an unchecked update along the success path below: file copies are dropped, the new
        // version is noted and 0 is returned.
        pruefung = 0;
    }
    if (pruefung >= 128) {
        if (pruefung >= 251)
            MeldungHinweis(M56739 + QStringLiteral("\r\n\r\n") + M56740);
        bool ok = false;
        TSicherungsFolge folge;
        {
            // The block ends the hourglass before the messages that follow.
            HourglassCursor sanduhr;
            EigeneSicherungEntfernen(UpdateSicherungsOrdner() + QFileInfo(DateiNameDerDatenbankSicherung).fileName(), UpdateSicherungsOrdner());
            ok = sicherungVerschieben(DateiNameDerDatenbankSicherung, vorherOrdner(), UpdateSicherungsOrdner());
            try {
                // Without the backup back in its working folder no restore is tried, and the
                // outcome is reported as failed.
                ok = ok && UpdateSicherungBeenden(DateiNameDerDatenbankSicherung, n, true, &folge);
            } catch (...) {
                protokollieren("Datenbankupdate");
                ok = false;
            }
            d->dateienZurueck();
        }
        if (ok) {
            EigeneSicherungEntfernen(vorherOrdner() + name, vorherOrdner());
        } else {
            // Moved back for the restore, or still waiting where the check left it.
            const QString liegt = QFileInfo::exists(UpdateSicherungsOrdner() + name) ? UpdateSicherungsOrdner() + name : vorherOrdner() + name;
            MeldungHinweis(nichtWiederAufgespielt(sicherungBewahren(liegt, n, alteVersion), folge));
            QDir().rmdir(vorherOrdner());
        }
        // The caller gets the check's own code, not 255, even when the old database was restored
        // successfully.
        return pruefung;
    }
    if (!sicherungBleibt)
        EigeneSicherungEntfernen(vorherOrdner() + name, vorherOrdner());
    QDir().rmdir(vorherOrdner());
    d->dateienFreigeben();
    // Fetched anew because the company was logged off and on in between. The version held in
    // memory is brought in line with the one just written to the database.
    if (TDatenbank *a = dbs.dbAktiveDatenbank.get())
        a->dbVersion = programmVersion();
    return 0;
}

TFR_DatenbankUpdateDM *FR_DatenbankUpdateDM() { return dasModul; }
TFR_DatenbankUpdate01 *FR_DatenbankUpdate01() { return dieSeite; }

void DatenbankUpdateAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel)
{
    // May be called repeatedly: an existing module and page are kept, while a transaction passed
    // in is put on the query each time.
    if (!dasModul)
        dasModul = new TFR_DatenbankUpdateDM;
    if (Transaktion)
        dasModul->IBOQueryDatenbankUpdate->setTransaction(Transaktion);
    if (!dieSeite) {
        dieSeite = new TFR_DatenbankUpdate01(Panel ? Panel->parentWidget() : nullptr);
        if (Panel) {
            dieSeite->setParent(Panel);
            // A panel with a layout of its own keeps it; otherwise a borderless one is added so
            // that the page fills the panel.
            if (!Panel->layout()) {
                auto *l = new QVBoxLayout(Panel);
                l->setContentsMargins(0, 0, 0, 0);
            }
            Panel->layout()->addWidget(dieSeite);
        }
        dieSeite->show();
    }
}

std::uint8_t DatenbankUpdateDurchfuehren()
{
    if (!dasModul || !dieSeite)
        return 255;
    return dasModul->Durchfuehren(dieSeite);
}

void DatenbankUpdateSeiteFreigeben()
{
    delete dieSeite.data();
    dieSeite = nullptr;
}

void DatenbankUpdateFreigeben()
{
    // The page goes before the module, which still holds a pointer to it from Durchfuehren.
    DatenbankUpdateSeiteFreigeben();
    delete dasModul;
    dasModul = nullptr;
}

bool UpdateDateiVormerken(const QString &Datei) { return !dasModul || dasModul->DateiVormerken(Datei); }
