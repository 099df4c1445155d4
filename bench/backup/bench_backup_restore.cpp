// The backup of one company of about 200 MB (generated contacts) and 2,000 documents of 5-50 KB:
// the writer (files, gbak backup proved in a scratch database, manifest, full check, rename)
// against gbak -b, gbak -c of that file into a scratch database and a plain libzip archive of the
// same files at the same level; and the restore of that archive (full check, extraction, side-file
// restore with validation, rename) against unpacking it with libzip and gbak -c -rep. One run, one
// database. BENCH_BACKUP_MB sets another database size.

#include "CompanyInstallation.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "maintenance/backup/uUN_BackupEintraege.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "maintenance/uUN_GBak.h"
#include "platform/archive/BackupArchive.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/DialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zip.h>

namespace {

// Times backing up and restoring one generated company, once through the program's own backup code
// and once through gbak and libzip directly. The four benchmarks share a single company, which
// firma() builds on the first call, so what one leaves behind the next one meets: the logged-off
// database, the restored data and the archive kept in archiv. Both restore benchmarks reuse that
// archive and make it themselves while archiv is empty. main drops the company before the
// application object ends.
struct Firma
{
    // Members end in reverse order: the working folder, the dialog responder, the two modules and
    // last the installation with its database, so the modules do not outlive the database they
    // work on. Keep this order when adding a member.
    std::unique_ptr<testsupport::CompanyInstallation> inst;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<TFO_DatensicherungDM> modul;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    QTemporaryDir arbeit;
    QString dokumente, ziel, archiv;
    QStringList dateien;
    int lauf = 0;

    Firma()
    {
        dialoge = std::make_unique<ferolt::ui::ScriptedResponder>(ferolt::ui::ButtonOk);
        inst = std::make_unique<testsupport::CompanyInstallation>(QList<testsupport::CompanyInstallation::Slot>{{0, QStringLiteral("Firma Null")}});
        // An unset, unreadable, zero or negative value gives 200. At 2,000 rows per MB that is
        // 400,000 contacts, written in 20 blocks; 1 MB gives 2,000 contacts in one short block,
        // cut off by the std::min below.
        const int mb = qEnvironmentVariableIntValue("BENCH_BACKUP_MB") > 0 ? qEnvironmentVariableIntValue("BENCH_BACKUP_MB") : 200;
        // About 250 bytes of data a contact, in blocks so no statement runs for minutes.
        const int zeilen = mb * 2000;
        for (int start = 0; start < zeilen; start += 20000)
            inst->ownerExecute(0, QStringLiteral("execute block as declare i integer = %1; begin while (i < %2) do begin "
                                                 "insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, NAME2, SALUTATORY_ADDRESS, "
                                                 "CONTACTNO_EXTERNAL) values (:i + 1000, 1, 1, 'K-' || :i, uuid_to_char(gen_uuid()) || ' GmbH', "
                                                 "uuid_to_char(gen_uuid()) || uuid_to_char(gen_uuid()), "
                                                 "uuid_to_char(gen_uuid()) || uuid_to_char(gen_uuid()) || uuid_to_char(gen_uuid()) || uuid_to_char(gen_uuid()), "
                                                 "uuid_to_char(gen_uuid()) || uuid_to_char(gen_uuid()) || uuid_to_char(gen_uuid())); i = i + 1; end end")
                                      .arg(start)
                                      .arg(std::min(zeilen, start + 20000)));
        dokumente = arbeit.filePath(QStringLiteral("D")) + QLatin1Char('/');
        // The fixed seed gives the same sizes and contents in each run. bounded(46080) yields 0 to
        // 46,079, so a document has 5,120 to 51,199 bytes.
        QRandomGenerator zufall(11);
        for (int i = 0; i < 2000; ++i) {
            // Twenty folders of 100 documents each: i = 27 gives 0/07/Beleg27.pdf.
            const QString pfad = dokumente + QStringLiteral("0/%1/Beleg%2.pdf").arg(i % 20, 2, 10, QLatin1Char('0')).arg(i);
            QDir().mkpath(QFileInfo(pfad).absolutePath());
            // The buffer may start uninitialised because the loop below writes each byte of it.
            QByteArray inhalt(int(5 * 1024 + zufall.bounded(45 * 1024)), Qt::Uninitialized);
            // Half random, half text: documents compress somewhat.
            for (int j = 0; j < inhalt.size(); ++j)
                inhalt[j] = j % 2 ? char(zufall.bounded(256)) : char('a' + j % 26);
            QFile f(pfad);
            f.open(QIODevice::WriteOnly);
            f.write(inhalt);
            dateien << pfad;
        }
        // sichern() takes the paths from the database, so this row is what leads the backup to the
        // generated documents.
        dokumenteEintragen();
        dm = std::make_unique<TFO_HauptdatenModulDM>(inst->folder());
        TDatenbanken &d = *Global()->glDatenbanken;
        d.dbINIOrdner = inst->folder();
        d.dbDatenbankOrdner = inst->databaseFolder();
        // An empty function, so this callback shows nothing in an unattended run.
        d.VerbindungsfehlerAnzeigen = [](const QString &, const QString &) {};
        db::ConnectionParams p = dm->IB_ConnectionMain.params();
        p.forcedWrites.reset();
        p.reservePageSpace.reset();
        dm->IB_ConnectionMain.setParams(p);
        d.AktualisiereDatenbanken(&dm->IB_ConnectionMain, &dm->IB_TransactionMain);
        Global()->glPfade->pfBenutzerDaten = inst->folder();
        modul = std::make_unique<TFO_DatensicherungDM>();
        ziel = arbeit.filePath(QStringLiteral("Sicherung")) + QLatin1Char('/');
        QDir().mkpath(ziel);
    }
    // The documents folder of the company; a restore into new folders points it elsewhere.
    void dokumenteEintragen()
    {
        // matching (ID) overwrites row 10205 when it is already there, so repeated calls leave one
        // row.
        inst->ownerExecute(0, QStringLiteral("update or insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_VALUE) "
                                             "values (10205, -102, 5, '%1') matching (ID)")
                                  .arg(dokumente));
    }
    QString datenbank() const { return inst->databaseFile(0); }
    QString gbak() const
    {
        TGBak g;
        return g.GBakProgramm();
    }
    // True when the tool ended with 0.
    static bool werkzeug(const QString &programm, const QStringList &argumente)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The user name goes in through the environment, so the callers' argument lists need none.
        env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(programm, argumente);
        // No time limit: the default of 30 seconds would give up on a large database while gbak is
        // still running.
        p.waitForFinished(-1);
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // The writer with "Alles Sichern" at slider 1: the archive it wrote.
    QString sichern()
    {
        TBackupEintraege e;
        e.BackupSpeicherPfad = ziel;
        // The number is copied into the lambda, so a later call does not shift an earlier clock.
        // The first backup gets 18:00:01, the second 18:00:02, so no two share a time.
        const int n = ++lauf;
        e.Uhr = [n] { return QDateTime(QDate(2014, 3, 7), QTime(18, 0, 0)).addSecs(n); };
        TMandantenTemplateAuswahl a;
        a.MandantenName = QStringLiteral("Firma Null");
        a.AusgewaehltesTemplate = QStringLiteral("Alles Sichern");
        e.AusgewaehlteMandanten = {a};
        e.Mandanten[0] = a;
        // Keep these four calls in order: the file list needs the templates and paths, and the
        // archive is written from the file list.
        e.beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
        e.HolePfadeAusDatenbank();
        e.ListeZuSpeichernderDateienErstellen();
        e.DateienInBackupDateienSpeichern(1, true);
        // The writer renames only a checked and proved archive: checking it again here would
        // count the check twice.
        if (!QFileInfo::exists(e.BackupDatei) || e.AnzahlFehlerfreierDatenbanken != 1 || !e.FehlerListe.isEmpty())
            return {};
        // Reached only when the archive exists, exactly one database (that of the one company)
        // went through without fault and the error list is empty. Otherwise the result is an empty
        // string, which BM_Sicherung reports as a failure.
        return e.BackupDatei;
    }
};

// Ended in main, while the application still exists.
std::unique_ptr<Firma> dieFirma;

// The benchmarks fetch the company before their timed loops, so the long build stays off the
// clock.
Firma &firma()
{
    if (!dieFirma)
        dieFirma = std::make_unique<Firma>();
    return *dieFirma;
}

void BM_Sicherung(benchmark::State &state)
{
    Firma &f = firma();
    QElapsedTimer pruefung;
    qint64 pruefungMs = 0;
    for (auto _ : state) {
        const QString archiv = f.sichern();
        if (archiv.isEmpty()) {
            state.SkipWithError("the backup failed");
            return;
        }
        state.PauseTiming();
        // The writer's full check, measured apart: it overlaps the proof in the writer.
        pruefung.start();
        if (archive::checkArchive(archiv).code != 0) {
            state.SkipWithError("the archive does not pass its check");
            return;
        }
        pruefungMs += pruefung.elapsed();
        // kAvgIterations divides the sum by the number of iterations. Each repetition calls the
        // function anew, so the sum starts again from 0.
        state.counters["PruefungMs"] = benchmark::Counter(double(pruefungMs), benchmark::Counter::kAvgIterations);
        state.counters["ArchivMB"] = double(QFileInfo(archiv).size()) / 1e6;
        state.counters["DatenbankMB"] = double(QFileInfo(f.datenbank()).size()) / 1e6;
        QFile::remove(archiv);
        state.ResumeTiming();
    }
}

void BM_GbakUndZip(benchmark::State &state)
{
    Firma &f = firma();
    // The writer logs on to the company again at its end; the tools need the file to themselves.
    Global()->glDatenbanken->Abmelden();
    for (auto _ : state) {
        // Made inside the timed loop, so removing the scratch database and the archive at the end
        // of the round is timed as well.
        QTemporaryDir t;
        const QString fbk = t.filePath(QStringLiteral("Backup0.fbk"));
        // The || stops at the first failure, so no restore is tried from a backup that gbak could
        // not write.
        if (!Firma::werkzeug(f.gbak(), {QStringLiteral("-b"), f.datenbank(), fbk}) ||
            !Firma::werkzeug(f.gbak(), {QStringLiteral("-c"), fbk, t.filePath(QStringLiteral("Probe.fdb"))})) {
            state.SkipWithError("gbak failed");
            return;
        }
        int fehler = 0;
        zip_t *za = zip_open(QFile::encodeName(t.filePath(QStringLiteral("a.zip"))).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
        QStringList alle = f.dateien;
        alle << fbk;
        for (const QString &d : std::as_const(alle)) {
            // This only names the file, from offset 0 to its end (-1). The data is read in
            // zip_close(), so the files must stay in place until then.
            zip_source_t *s = zip_source_file(za, QFile::encodeName(d).constData(), 0, -1);
            // mid(1) drops the leading slash to give a relative entry name:
            // /tmp/x/D/0/07/Beleg27.pdf becomes tmp/x/D/0/07/Beleg27.pdf. After a successful add
            // the archive owns the source.
            const zip_int64_t i = zip_file_add(za, QFile::encodeName(d.mid(1)).constData(), s, ZIP_FL_ENC_UTF_8);
            zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, archive::LevelNormal);
        }
        // The reading, deflating and writing happen here, so this call carries nearly the whole
        // cost of the archive.
        zip_close(za);
    }
}

void BM_Wiederherstellung(benchmark::State &state)
{
    Firma &f = firma();
    // Made once and outside the clock, then kept for the later rounds and for BM_UnzipUndGbak.
    if (f.archiv.isEmpty())
        f.archiv = f.sichern();
    QElapsedTimer pruefung;
    qint64 pruefungMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Created while the clock stands, but removed at the end of the round after
        // ResumeTiming(), so deleting the restored files is timed.
        QTemporaryDir t;
        pruefung.start();
        archive::checkArchive(f.archiv);
        pruefungMs += pruefung.elapsed();
        state.ResumeTiming();
        TBackupEintraege r;
        r.AusgewaehlteRestoreDatei = f.archiv;
        TRestoreMandant m;
        m.MandantenName = QStringLiteral("Firma Null");
        TDatensicherungsTemplates vorlagen;
        // The built-in templates serve here, not those stored in the database; the one named below
        // is filled into the company's entry.
        vorlagen.ListeTemplates = TDatensicherungsTemplates::EingebauteVorlagen();
        vorlagen.dstHoleVorlageZuNamen(QStringLiteral("Alles Wiederherstellen"), m.MandantenTemplate);
        r.RestoreMandant = {m};
        // New folders in each round keep the restore away from the generated documents, which
        // later backups still read.
        r.RestorePfade.Dokumente = t.filePath(QStringLiteral("D")) + QLatin1Char('/');
        r.RestorePfade.Reports = t.filePath(QStringLiteral("R")) + QLatin1Char('/');
        r.DateienAusBackupDateiRuecksichern(QStringLiteral("3.0.0.1"));
        if (r.AnzahlFehlerfreierDatenbanken != 1) {
            state.SkipWithError("the restore failed");
            return;
        }
        // Without this the next backup would look for its documents in this round's temporary
        // folder, which is gone by then. It is no part of a restore, so it stays off the clock.
        state.PauseTiming();
        f.dokumenteEintragen();
        state.ResumeTiming();
    }
    // The full check is part of the restore; its share measured apart.
    state.counters["PruefungMs"] = benchmark::Counter(double(pruefungMs), benchmark::Counter::kAvgIterations);
}

void BM_UnzipUndGbak(benchmark::State &state)
{
    Firma &f = firma();
    if (f.archiv.isEmpty())
        f.archiv = f.sichern();
    // gbak -rep replaces the company's database file, so the program must not hold it open.
    Global()->glDatenbanken->Abmelden();
    for (auto _ : state) {
        QTemporaryDir t;
        archive::ArchiveReader r;
        r.open(f.archiv);
        for (const archive::EntryInfo &e : r.entries()) {
            const QString ziel = t.filePath(e.name);
            QDir().mkpath(QFileInfo(ziel).absolutePath());
            r.extractEntry(e.name, ziel);
        }
        // The archive keeps the gbak file of company 0 under the name Database 0. -rep lets -c
        // overwrite the existing database.
        if (!Firma::werkzeug(f.gbak(), {QStringLiteral("-c"), QStringLiteral("-rep"), t.filePath(QStringLiteral("Database 0")), f.datenbank()})) {
            state.SkipWithError("gbak failed");
            return;
        }
    }
}

// One iteration, repeated three times: each repetition is a fresh call with its own time, from
// which the library also reports mean, median and deviation. The benchmarks run in the order of
// registration, and the company's state passes from one to the next.
BENCHMARK(BM_Sicherung)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_GbakUndZip)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Wiederherstellung)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
BENCHMARK(BM_UnzipUndGbak)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before QApplication is made, because that is when the platform is picked.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    dieFirma.reset();
    return 0;
}
