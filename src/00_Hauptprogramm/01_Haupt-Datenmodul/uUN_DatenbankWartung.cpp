/*
 * Takes a Firebird database offline for maintenance and brings it back online, through gfix as a
 * child process or through the server's services. A TDatenbankZugang carries target and
 * credentials into these calls, and a TDatenbankWartungsSchritte carries the log-off, logon and
 * progress steps. MitDatenbankFuerSichAllein is the full path: warn, log off, shut down, log on
 * again, run the caller's work, bring online. A note file records a shutdown that is under way, so
 * a later start can release a database whose maintenance process died. The rest explains failed
 * connections and refused logons and reads server properties.
 */
#include "uUN_DatenbankWartung.h"

#include "uFO_FortschrittsAnzeige01.h"
#include "uUN_DateiRoutinen.h"
#include "uUN_Fehlerprotokoll.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"
#include "uUN_KalenderErinnerungen.h"
#include "uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbServices.h"
#include "platform/db/FbTransaction.h"

#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QScopeGuard>
#include <QProcessEnvironment>
#include <QTimer>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <sys/stat.h>

namespace {

// Port for the two backup members that are given a server name of their own; the other services
// calls take the port from the TDatenbankZugang.
constexpr int NetzwerkPort = 6514;

// Error codes of a failed connection and their status, in the order they are looked for.
constexpr struct
{
    // Looked for as plain text within a message, so it also matches where the number stands among
    // other words.
    const char *code;
    // Handed out by VerbindungsfehlerCode. It stays between 0, which means connected, and -16,
    // which means that no entry matched.
    int status;
} VerbindungsFehlerCodes[] = {
    {"335544506", -3},  {"335544528", -4},  {"335544753", -5},  {"336723983", -6},  {"336723986", -7},
    {"336330940", -8},  {"336330941", -9},  {"336331019", -10}, {"335544404", -11}, {"335544375", -12},
    {"335544856", -13}, {"335740941", -14}, {"335740942", -15},
};

// The suffix goes behind the whole name, so "firma.fdb" gets "firma.fdbSave" in the same folder.
QString sicherungsDatei(const TDatenbankZugang &zugang) { return zugang.Datenbank + QStringLiteral("Save"); }


// Result codes: 254 when the services logon fails, 253 when the server refuses the shutdown or the
// return online, 0 on success. No exception of attach, shutdown or bringOnline leaves it, so
// callers need only test the number.
quint8 dienstAusfuehren(const QString &host, int port, const TDatenbankZugang &zugang, const QString &datenbank,
                        bool runter)
{
    db::FbServices dienst;
    try {
        dienst.attach(host, port, zugang.Benutzer, zugang.Kennwort);
    } catch (const std::exception &) {
        return 254;
    }
    try {
        if (runter)
            dienst.shutdown(datenbank, db::ShutdownMode::Single, 5);
        else
            dienst.bringOnline(datenbank);
    } catch (const std::exception &) {
        dienst.detach();
        return 253;
    }
    dienst.detach();
    return 0;
}

} // namespace

// Gives 0 for a remote database too, without copying anything, since its file is not reachable
// from here. DatenbankHerunterfahren reads values from 128 up as failure, which is why the failed
// copy is 129.
int SichereDatenbankAufDateiebene(const TDatenbankZugang &zugang)
{
    if (!zugang.Lokal())
        return 0;
    // The old copy stays until the new one stands complete beside it.
    return DateiDurchKopieErsetzen(zugang.Datenbank, sicherungsDatei(zugang)) ? 0 : 129;
}

// Builds the access data from the list entry. A local database leaves Host and Port untouched; for
// a server, empty address or port fields fall back to the standards, and a given path wins over
// the alias.
TDatenbankZugang DatenbankZugang(const TDatenbanken &liste, const TDatenbank &datenbank)
{
    TDatenbankZugang zugang;
    if (datenbank.IstLokal()) {
        zugang.Datenbank = liste.LokaleDatenbankDatei(datenbank);
    } else {
        const QString adresse = datenbank.dbServer->dbsServerAdresse.trimmed();
        const QString port = datenbank.dbServer->dbsServerPort.trimmed();
        zugang.Host = adresse.isEmpty() ? dbServerAdresseStandard : adresse;
        zugang.Port = (port.isEmpty() ? dbServerPortStandard : port).toInt();
        const QString pfad = datenbank.dbDatenbankPfad.trimmed();
        zugang.Datenbank = pfad.isEmpty() ? datenbank.dbDatenbankAlias.trimmed() : pfad;
    }
    // Must follow the lines that set host, port and database, because the note's name is the SHA-1
    // of GfixZiel. The same target therefore always finds the same note, and the hex form keeps
    // slashes and colons of the target out of the file name. Without an INI folder there is no
    // note, and the note functions then do nothing.
    if (!liste.dbINIOrdner.isEmpty())
        zugang.WartungsVermerk = liste.dbINIOrdner + QStringLiteral("Wartung/")
                                 + QString::fromLatin1(QCryptographicHash::hash(zugang.GfixZiel().toUtf8(), QCryptographicHash::Sha1).toHex());
    zugang.Benutzer = liste.dbZugang.programUser;
    zugang.Kennwort = liste.dbZugang.programPassword;
    zugang.SysdbaKennwort = liste.dbZugang.sysdbaPassword;
    return zugang;
}

// An object without any access data comes back when no database is active; a negative number in
// the list means that.
TDatenbankZugang AktiveDatenbankZugang()
{
    const TGlobal *g = Global();
    if (!g || !g->glDatenbanken || g->glDatenbanken->dbNummerAktiveDatenbank < 0)
        return {};
    return DatenbankZugang(*g->glDatenbanken, *g->glDatenbanken->dbAktiveDatenbank);
}

// Binds the maintenance steps to the database active at this moment. The steps keep a plain
// pointer to the list, so they must not be used after the list is gone. Without a list all steps
// stay unset, which is why the callers test each one before the call.
TDatenbankWartungsSchritte AktiveDatenbankWartungsSchritte()
{
    TDatenbankWartungsSchritte s;
    TGlobal *g = Global();
    if (!g || !g->glDatenbanken)
        return s;
    TDatenbanken *liste = g->glDatenbanken.get();
    // Kept as a value because the logon step runs after the log-off, when the list no longer has
    // this database as its active one.
    const int nummer = liste->dbNummerAktiveDatenbank;
    s.AngemeldeteBenutzer = [liste] {
        db::FbConnection *c = liste->dbAktiveDatenbank->dbIB_Connection;
        return c && c->isConnected() ? c->attachedUserCount() : 0;
    };
    // Shared by the two steps below: the log-off writes whether reminders were running and the
    // logon reads it. Both steps can be copied freely and still see the same flag.
    auto erinnerungen = std::make_shared<bool>(false);
    // The reminder state is read before Abmelden, since the log-off stops the reminders and the
    // answer would then be lost.
    s.Abmelden = [liste, erinnerungen] {
        const TGlobal *g = Global();
        *erinnerungen = g && g->glKalenderErinnerungen && g->glKalenderErinnerungen->Aktiv();
        liste->Abmelden();
    };
    // Reminders start again only if the logon worked and they ran before; a user who had none
    // running gets none.
    s.Anmelden = [liste, nummer, erinnerungen] {
        if (!liste->Anmelden(nummer) || !*erinnerungen)
            return;
        // The log-off stopped the user's reminders; they go on with the new attachment.
        if (TGlobal *g = Global(); g && g->glKalenderErinnerungen) {
            try {
                g->glKalenderErinnerungen->Aktivieren();
            } catch (const std::exception &) {
                // Without its reminders the program still works; the logon must not fail for them.
            }
        }
    };
    s.FortschrittStarten = [](const QString &thema, const QString &schritt) {
        FortschrittsAnzeigeStarten(thema, schritt, true, 0, false);
    };
    s.FortschrittBeenden = [] { FortschrittsAnzeigeBeenden(); };
    return s;
}

// The target as gfix takes it. Host "srv", port 3050 and "/data/a.fdb" give
// "srv/3050:/data/a.fdb"; with port 0 it is "srv:/data/a.fdb", and a local database is its bare
// path. The name of the maintenance note depends on this text, so another format would no longer
// find notes already written.
QString TDatenbankZugang::GfixZiel() const
{
    if (Lokal())
        return Datenbank;
    return Port > 0 ? QStringLiteral("%1/%2:%3").arg(Host).arg(Port).arg(Datenbank)
                    : QStringLiteral("%1:%2").arg(Host, Datenbank);
}

// Ten minutes in milliseconds, the share of the limit that does not depend on the file size.
qint64 WerkzeugZeitlimitGrundMs = 10 * 60 * 1000;

// Whole megabytes count, as the division comes first: 300 MB give 600000 + 300 * 2000 = 1200000
// ms, twenty minutes, while a file under 1 MB gets just the base. A negative size counts as 0.
qint64 WerkzeugZeitlimitMs(qint64 bytes)
{
    // Two seconds per megabyte: a tenth of what gbak does on a slow disk.
    return WerkzeugZeitlimitGrundMs + qMax<qint64>(0, bytes) / (1024 * 1024) * 2000;
}

// Runs a Firebird command line tool and collects its output line by line while a local event loop
// keeps the window alive. The caller's code can therefore be entered again through events during
// the run. Failure is reported in the result: gestartet stays false if the tool did not start, and
// cancel and time limit have flags of their own.
GfixErgebnis FirebirdWerkzeugAusfuehren(const FirebirdWerkzeugLauf &lauf)
{
    GfixErgebnis ergebnis;
    QProcess prozess;
    // User and password go through the environment that the Firebird tools read, so they do not
    // appear in the argument list of the process.
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("ISC_USER"), lauf.Benutzer);
    umgebung.insert(QStringLiteral("ISC_PASSWORD"), lauf.Kennwort);
    prozess.setProcessEnvironment(umgebung);
    // gbak's backups and working copies hold a company's data: its owner's alone, whatever the umask.
    prozess.setChildProcessModifier([] { ::umask(077); });
    // One channel keeps the order in which the tool wrote its lines.
    prozess.setProcessChannelMode(QProcess::MergedChannels);
    // A question of the tool (gbak's next volume) must not wait for an answer nobody gives.
    prozess.setStandardInputFile(QProcess::nullDevice());
    // Bytes after the last line break. The pipe hands over output in arbitrary pieces, so a line
    // can arrive in halves.
    QByteArray rest;
    QStringList letzteZeilen;
    // Takes one complete line: adds it to the output, keeps the last five for the time limit
    // message, sets fehlerZeile if it begins with the tool's error prefix, and passes it to the
    // caller's callback.
    auto zeileAufnehmen = [&](QByteArray roh) {
        if (roh.endsWith('\r'))
            roh.chop(1);
        const QString zeile = QString::fromLocal8Bit(roh);
        ergebnis.ausgabe += zeile + QLatin1Char('\n');
        letzteZeilen << zeile;
        if (letzteZeilen.size() > 5)
            letzteZeilen.removeFirst();
        if (!lauf.FehlerPraefix.isEmpty() && zeile.startsWith(lauf.FehlerPraefix))
            ergebnis.fehlerZeile = true;
        if (lauf.Zeile)
            lauf.Zeile(zeile);
    };
    // Splits what has arrived: "ab\ncd" hands on "ab" and leaves "cd" in rest until its line break
    // comes. Decoding happens per whole line, so a multi-byte character cut by a read is put
    // together first.
    auto lesen = [&] {
        rest += prozess.readAll();
        for (qsizetype nl = rest.indexOf('\n'); nl >= 0; nl = rest.indexOf('\n')) {
            zeileAufnehmen(rest.left(nl));
            rest.remove(0, nl + 1);
        }
    };
    // Without a cancel of the caller, the progress window offers one for the run.
    TFO_FortschrittsAnzeige01 *fenster = lauf.Abbrechen ? nullptr : FortschrittsAnzeigeFenster();
    // Remembered so that the window gets back the state it had, also when its caller already
    // showed the cancel button.
    const bool knopfVorher = fenster && fenster->cancelVisible();
    if (fenster) {
        FortschrittAbgebrochen = false;
        fenster->setCancelVisible(true);
    }
    // Runs on every return, including the failed start. The window can be closed or replaced while
    // events are processed, so the pointer is compared with the current window before it is used.
    const auto knopfZurueck = qScopeGuard([&] {
        if (fenster && FortschrittsAnzeigeFenster() == fenster)
            fenster->setCancelVisible(knopfVorher);
    });
    // The caller's own cancel test comes first, then the button of the progress window. With
    // neither the function stays empty, and only the time limit can end the run early.
    const std::function<bool()> abbrechen = lauf.Abbrechen ? lauf.Abbrechen
                                            : fenster      ? std::function<bool()>([] { return FortschrittAbgebrochen; })
                                                           : std::function<bool()>();
    // A limit of 0 or less means the caller set none; the base time applies then.
    const qint64 zeitlimit = lauf.ZeitlimitMs > 0 ? lauf.ZeitlimitMs : WerkzeugZeitlimitMs(0);
    QElapsedTimer uhr;
    QEventLoop schleife;
    QTimer abfrage;
    abfrage.setInterval(100);
    QObject::connect(&prozess, &QProcess::readyRead, &schleife, lesen);
    QObject::connect(&prozess, &QProcess::finished, &schleife, &QEventLoop::quit);
    // Looks ten times a second for a cancel and for the time limit, the cancel first. Once either
    // flag is set the tool has been killed, and the early return keeps a later tick from setting
    // the other flag as well.
    QObject::connect(&abfrage, &QTimer::timeout, &schleife, [&] {
        if (prozess.state() == QProcess::NotRunning || ergebnis.abgebrochen || ergebnis.zeitUeberschritten)
            return;
        if (abbrechen && abbrechen()) {
            ergebnis.abgebrochen = true;
            prozess.kill();
        } else if (uhr.elapsed() > zeitlimit) {
            ergebnis.zeitUeberschritten = true;
            prozess.kill();
        }
    });
    prozess.start(lauf.Programm, lauf.Argumente);
    if (!prozess.waitForStarted(10000))
        return ergebnis;
    ergebnis.gestartet = true;
    // The clock starts once the tool runs, so the wait of up to ten seconds for its start does not
    // count against the limit.
    uhr.start();
    abfrage.start();
    // The state changes only while events are processed, so a finish after this test still
    // reaches the loop.
    if (prozess.state() != QProcess::NotRunning)
        schleife.exec();
    abfrage.stop();
    // Makes sure the process has ended before its exit status is read; after the loop has seen
    // finished this returns at once.
    prozess.waitForFinished(-1);
    // Fetches output that came in with the end of the process and was not yet read. What then
    // remains in rest is a last line without a line break, and it is handed on like the others.
    lesen();
    if (!rest.isEmpty())
        zeileAufnehmen(rest);
    // A tool that crashed or was killed has no usable exit code and gets -1, so a cancelled run
    // never looks like exit code 0.
    ergebnis.exitCode = prozess.exitStatus() == QProcess::NormalExit ? prozess.exitCode() : -1;
    if (ergebnis.zeitUeberschritten) {
        // The limit is rounded up to whole seconds, 1500 ms reads as 2. The last lines of output
        // are added because they show where the tool got stuck.
        QString text = QStringLiteral("%1: Das Programm hat sein Zeitlimit von %2 Sekunden überschritten und wurde beendet.")
                           .arg(lauf.FehlerPraefix.isEmpty() ? QFileInfo(lauf.Programm).fileName() : lauf.FehlerPraefix)
                           .arg((zeitlimit + 999) / 1000);
        if (!letzteZeilen.isEmpty())
            text += QStringLiteral(" Letzte Ausgabe:\n") + letzteZeilen.join(QLatin1Char('\n'));
        ergebnis.ausgabe += text + QLatin1Char('\n');
        if (lauf.Zeile)
            lauf.Zeile(text);
    }
    return ergebnis;
}

// Recognises the one failure of "gfix -online" that is harmless: the database was online already.
// The tool must have run to its end with a nonzero code and without a line carrying the error
// prefix; a killed run does not count, whatever it printed.
bool GfixBereitsOnline(const GfixErgebnis &e)
{
    return e.gestartet && e.exitCode != 0 && !e.fehlerZeile && !e.abgebrochen && !e.zeitUeberschritten
           && e.ausgabe.contains(QLatin1String("shutdown mode is invalid"));
}

// Writes the process ID on the first line and the target on the second. WartungsVermerkVerwaist
// reads only the first line, so that must remain the number.
void WartungsAbschaltungVermerken(const QString &vermerk, const QString &ziel)
{
    if (vermerk.isEmpty())
        return;
    QDir().mkpath(QFileInfo(vermerk).absolutePath());
    DateiInhaltErsetzen(vermerk, QByteArray::number(QCoreApplication::applicationPid()) + '\n' + ziel.toUtf8() + '\n');
}

void WartungsAbschaltungAufheben(const QString &vermerk)
{
    if (!vermerk.isEmpty())
        QFile::remove(vermerk);
}

// True when the process that wrote the note no longer runs. No note, or one that cannot be opened,
// is not orphaned; a note without a positive process ID counts as orphaned, since no process can
// be found for it.
bool WartungsVermerkVerwaist(const QString &vermerk)
{
    QFile f(vermerk);
    if (vermerk.isEmpty() || !f.open(QIODevice::ReadOnly))
        return false;
    bool ok = false;
    const qint64 pid = f.readLine().trimmed().toLongLong(&ok);
    if (!ok || pid <= 0)
        return true;
    // Our own note belongs to a maintenance that logs on again while the database is down.
    if (pid == QCoreApplication::applicationPid())
        return false;
    // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means it is
    // gone; EPERM means it runs under another user, and its maintenance is left alone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Releases a database that an interrupted maintenance left shut down. True only if this call
// brought it online; false also when there was nothing to do. A connection that came in attached
// is detached for gfix and attached again afterwards, even when gfix failed.
bool VerwaisteWartungsAbschaltungBeenden(const TDatenbankZugang &zugang, db::FbConnection &verbindung)
{
    if (!WartungsVermerkVerwaist(zugang.WartungsVermerk))
        return false;
    const bool verbunden = verbindung.isConnected();
    if (verbunden) {
        int modus = 0;
        {
            // The block ends the cursor and the transaction before the detach further down; they
            // depend on the connection.
            db::FbTransaction t(&verbindung);
            db::FbCursor q(&verbindung, &t);
            q.sql() << QStringLiteral("select MON$SHUTDOWN_MODE from MON$DATABASE");
            q.open();
            modus = q.fieldByIndex(0).asInteger();
            q.close();
            t.commit();
        }
        // Mode 0 of MON$SHUTDOWN_MODE is a database that is online.
        if (modus == 0) {
            // It came online some other way: the note is all that is left.
            WartungsAbschaltungAufheben(zugang.WartungsVermerk);
            return false;
        }
        // gfix is a process of its own: the embedded engine lets it at the file only without us.
        verbindung.detach();
    }
    const GfixErgebnis hoch = FahreDatenbankHoch(zugang);
    // A database that came online in the meantime counts as released, although gfix reports a
    // failure for it.
    const bool online = !hoch.Datenbankfehler() || GfixBereitsOnline(hoch);
    if (online)
        MeldungHinweis(QStringLiteral("Eine Wartung der Datenbank (zum Beispiel eine Massenänderung oder eine "
                                      "Datensicherung) wurde unterbrochen, bevor sie die Datenbank wieder freigeben "
                                      "konnte. Die Datenbank war deshalb noch für alle anderen Arbeitsplätze gesperrt.\r\n\r\n"
                                      "Sie wurde jetzt wieder freigegeben. Bitte prüfen Sie die Daten, die diese "
                                      "Wartung ändern sollte."));
    else
        MeldungFehler(QStringLiteral("Eine Wartung der Datenbank wurde unterbrochen, bevor sie die Datenbank wieder "
                                     "freigeben konnte. Die Datenbank ist noch für alle anderen Arbeitsplätze gesperrt "
                                     "und konnte nicht freigegeben werden:\r\n\r\n%1\r\n"
                                     "Bitte melden Sie alle Arbeitsplätze von der Datenbank ab und starten Sie das "
                                     "Programm neu. Gelingt es dann nicht, gibt der Administrator die Datenbank auf "
                                     "dem Datenbankrechner mit \"gfix -online\" frei.")
                          .arg(hoch.ausgabe.trimmed()));
    if (verbunden)
        verbindung.attach();
    return online;
}

// The single way to gfix in this code. The target is appended as the last argument, the logon is
// SYSDBA, and the maintenance note is kept in step with the action. The action is recognised by
// the first argument alone, so "-shut" or "-online" has to stand there.
GfixErgebnis GfixAusfuehren(const TDatenbankZugang &zugang, const QStringList &argumente)
{
    FirebirdWerkzeugLauf lauf;
    // The environment variable FEROLT_GFIX can name another gfix program; otherwise it is looked
    // up in the search path.
    lauf.Programm = qEnvironmentVariable("FEROLT_GFIX", QStringLiteral("gfix"));
    lauf.Argumente = QStringList(argumente) << zugang.GfixZiel();
    lauf.Benutzer = QStringLiteral("SYSDBA");
    lauf.Kennwort = zugang.SysdbaKennwort;
    lauf.FehlerPraefix = QStringLiteral("gfix: ERROR");
    // The size of a remote file is not known here, so it counts as 0 and gets the base limit.
    lauf.ZeitlimitMs = WerkzeugZeitlimitMs(zugang.Lokal() ? QFileInfo(zugang.Datenbank).size() : 0);
    const QString aktion = argumente.value(0);
    // Written before gfix runs: if this program dies during the shutdown or after it, the note
    // already exists. It stays after a failed shutdown too, until a "-online" succeeds or finds
    // the database online.
    if (aktion == QLatin1String("-shut"))
        WartungsAbschaltungVermerken(zugang.WartungsVermerk, zugang.GfixZiel());
    GfixErgebnis e = FirebirdWerkzeugAusfuehren(lauf);
    if (aktion == QLatin1String("-online") && (!e.Datenbankfehler() || GfixBereitsOnline(e)))
        WartungsAbschaltungAufheben(zugang.WartungsVermerk);
    return e;
}

GfixErgebnis FahreDatenbankHoch(const TDatenbankZugang &zugang)
{
    return GfixAusfuehren(zugang, {QStringLiteral("-online")});
}

// With "-force" gfix waits up to wartezeit seconds and then throws off whoever is still attached;
// 0 does so at once. AbschaltungOhneAbwurf gives the arguments for the gentle way.
GfixErgebnis FahreDatenbankRunter(const TDatenbankZugang &zugang, int wartezeit)
{
    return GfixAusfuehren(zugang, {QStringLiteral("-shut"), QStringLiteral("single"), QStringLiteral("-force"),
                                   QString::number(wartezeit)});
}

// "-attach 0" lets no new attachment in and fails at once if one is still there, instead of ending
// it.
QStringList AbschaltungOhneAbwurf(const QString &modus)
{
    return {QStringLiteral("-shut"), modus, QStringLiteral("-attach"), QStringLiteral("0")};
}

// The attachment made here is counted as well, so more than one means somebody else. If it cannot
// attach the answer is false, and DatenbankHerunterfahren then reports a plain failed shutdown
// (251) instead of another user (250).
bool AndereAngemeldet(const TDatenbankZugang &zugang)
{
    try {
        db::FbConnection c;
        db::ConnectionParams p;
        p.host = zugang.Host;
        p.port = zugang.Port;
        p.database = zugang.Datenbank;
        p.user = QStringLiteral("SYSDBA");
        p.password = zugang.SysdbaKennwort;
        c.setParams(p);
        c.attach();
        return c.attachedUserCount() > 1;
    } catch (const std::exception &) {
        return false;
    }
}

QString AbschaltungAbgelehntMeldung(const QString &Aktion, const QString &Grund)
{
    return QStringLiteral("Die Datenbank konnte für %1 nicht heruntergefahren werden: %2\r\n\r\nEs wurden keine Daten geändert.")
        .arg(Aktion, Grund);
}

QString InzwischenAngemeldetMeldung(const QString &Aktion)
{
    return AbschaltungAbgelehntMeldung(Aktion, QStringLiteral("Inzwischen hat sich ein weiterer Benutzer an der Datenbank angemeldet."
                                                              "\r\n\r\nBitte sorgen Sie dafür, dass sich alle anderen Benutzer "
                                                              "abmelden, und versuchen Sie es erneut."));
}

// Turns gfix output into a cause the person can act on. The tests run in order and the first match
// wins; an empty text means no known cause, and the caller falls back to its general message.
QString AbschaltungsGrundDerAusgabe(const QStringList &Ausgabe)
{
    const auto nennt = [&Ausgabe](const char *text) {
        for (const QString &z : Ausgabe)
            if (z.contains(QLatin1String(text), Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (nennt("engine instance"))
        return QStringLiteral("Ein anderes Programm auf diesem Rechner hat die Datenbank geöffnet, etwa die Ferolt Warenwirtschaft "
                              "in einem zweiten Fenster.\r\n\r\nBitte beenden Sie dieses Programm und versuchen Sie es erneut.");
    if (nennt("shutdown unsuccessful"))
        return QStringLiteral("Die Datenbank wird noch von einem anderen Programm verwendet.\r\n\r\nBitte beenden Sie dieses "
                              "Programm und versuchen Sie es erneut.");
    if (nennt("no permission for read-write access") || nennt("Permission denied"))
        return QStringLiteral("Die Datenbankdatei darf nicht geändert werden: Es fehlt das Recht, in sie zu schreiben.\r\n\r\n"
                              "Bitte lassen Sie dieses Recht vom Administrator des Rechners einrichten.");
    return {};
}

// Results: 0 shut down, 250 another user logged on meanwhile, 251 gfix refused, 252 an exception,
// 253 the safety copy failed, 254 cancelled by the person. After 250 and 251 it has already asked
// for the database to come online again; after 252 and 253 that is left to the caller. Ausgabe is
// filled only for 251.
quint8 DatenbankHerunterfahren(const TDatenbankZugang &zugang, const TDatenbankWartungsSchritte &schritte,
                               bool BeiAngemeldetenBenutzernWarnen, QStringList *Ausgabe)
{
    if (BeiAngemeldetenBenutzernWarnen && schritte.AngemeldeteBenutzer) {
        // The program's own attachment is part of the count: 3 attached means 2 others in the
        // message. Each OK counts again, so the loop ends only when the others are gone or the
        // person cancels, and a cancel comes before the log-off.
        for (int angemeldet = schritte.AngemeldeteBenutzer(); angemeldet > 1; angemeldet = schritte.AngemeldeteBenutzer()) {
            const QString text = QStringLiteral("Es sind noch %1 Benutzer an der Datenbank angemeldet.\r\n\r\n"
                                                "Bevor Sie fortfahren können, sorgen Sie bitte dafür, dass diese "
                                                "Benutzer sich abmelden.")
                                     .arg(angemeldet - 1);
            if (MeldungWarnungMitAbbrechen(text) != ferolt::ui::ButtonOk)
                return 254;
        }
    }
    if (schritte.FortschrittStarten)
        schritte.FortschrittStarten(QStringLiteral("Datenbank"), QStringLiteral("Datenbank herunterfahren"));
    if (schritte.Abmelden)
        schritte.Abmelden();
    quint8 ergebnis = 0;
    try {
        // Starts from the online state, in case an earlier shutdown is still in force. The result
        // is ignored because gfix reports a failure for a database that is online already.
        FahreDatenbankHoch(zugang);
        // Counted and warned: one who logged on since is not thrown off, the shutdown is refused instead.
        const GfixErgebnis runter = BeiAngemeldetenBenutzernWarnen ? GfixAusfuehren(zugang, AbschaltungOhneAbwurf(QStringLiteral("single")))
                                                                   : FahreDatenbankRunter(zugang, 0);
        if (runter.Datenbankfehler() && BeiAngemeldetenBenutzernWarnen && AndereAngemeldet(zugang)) {
            FahreDatenbankHoch(zugang);
            ergebnis = 250;
        } else if (runter.Datenbankfehler()) {
            // The shutdown did not take: the file is as it was, so it only comes online again.
            FahreDatenbankHoch(zugang);
            ergebnis = 251;
            if (Ausgabe)
                *Ausgabe = runter.ausgabe.split(QLatin1Char('\n'));
        } else if (SichereDatenbankAufDateiebene(zugang) >= 128) {
            ergebnis = 253;
        } else if (zugang.Lokal()) {
            QFile::remove(sicherungsDatei(zugang));
        }
    } catch (const std::exception &) {
        ergebnis = 252;
    }
    // Reached after every result except 254, exceptions included, so the person is not left logged
    // off. A caller that must log on later leaves this step unset, as MitDatenbankFuerSichAllein
    // does.
    if (schritte.Anmelden)
        schritte.Anmelden();
    if (schritte.FortschrittBeenden)
        schritte.FortschrittBeenden();
    return ergebnis;
}

quint8 DatenbankHochfahren(const TDatenbankZugang &zugang, const TDatenbankWartungsSchritte &schritte)
{
    if (schritte.FortschrittStarten)
        schritte.FortschrittStarten(QStringLiteral("Datenbank"), QStringLiteral("Datenbank hochfahren"));
    if (schritte.Abmelden)
        schritte.Abmelden();
    // 252 says only that gfix could not be started. A gfix that ran and reported an error still
    // gives 0, as it does for a database already online.
    quint8 ergebnis = FahreDatenbankHoch(zugang).gestartet ? 0 : 252;
    if (schritte.Anmelden)
        schritte.Anmelden();
    if (schritte.FortschrittBeenden)
        schritte.FortschrittBeenden();
    return ergebnis;
}

// The shutdown through the services interface: no gfix process, no maintenance note and the
// program's user instead of SYSDBA. The result codes are those of dienstAusfuehren.
quint8 DatenbankRunterfahren_IBO(const TDatenbankZugang &zugang)
{
    return dienstAusfuehren(zugang.Host, zugang.Port, zugang, zugang.Datenbank, true);
}

quint8 DatenbankHochfahren_IBO(const TDatenbankZugang &zugang)
{
    return dienstAusfuehren(zugang.Host, zugang.Port, zugang, zugang.Datenbank, false);
}

quint8 DatenbankRunterfahrenBackup_IBO(const TDatenbankZugang &zugang, const QString &ServerName,
                                       const QString &DatenbankName)
{
    return dienstAusfuehren(ServerName, NetzwerkPort, zugang, DatenbankName, true);
}

quint8 DatenbankHochfahrenBackup_IBO(const TDatenbankZugang &zugang, const QString &ServerName,
                                     const QString &DatenbankName)
{
    return dienstAusfuehren(ServerName, NetzwerkPort, zugang, DatenbankName, false);
}

// Shuts the database down and has the server write the backup. It does not bring the database
// online again; DatenbankHochfahren_IBO is the counterpart. If the shutdown fails, LogMemo stays
// unchanged.
bool DatenbankSichern_IBO(const TDatenbankZugang &zugang, const QString &DatenSicherungsDatei, QStringList *LogMemo)
{
    if (DatenbankRunterfahren_IBO(zugang) != 0)
        return false;
    db::FbServices dienst;
    QStringList zeilen;
    try {
        dienst.attach(zugang.Host, zugang.Port, zugang.Benutzer, zugang.Kennwort);
        zeilen = dienst.backup(zugang.Datenbank, DatenSicherungsDatei);
    } catch (const std::exception &e) {
        // An exception gets the same prefix as an error line of gbak, so the scan below finds both
        // and LogMemo shows the cause.
        zeilen << QStringLiteral("gbak: ERROR: ") + QString::fromUtf8(e.what());
    }
    dienst.detach();
    if (LogMemo)
        *LogMemo = zeilen;
    for (const QString &z : std::as_const(zeilen))
        if (z.toUpper().contains(QLatin1String("GBAK: ERROR")))
            return false;
    return true;
}

quint8 ServerEigenschaftenLesen(const TDatenbankZugang &zugang, db::ServerProperties &eigenschaften)
{
    db::FbServices dienst;
    try {
        dienst.attach(zugang.Host, zugang.Port, QStringLiteral("SYSDBA"), zugang.SysdbaKennwort);
        eigenschaften = dienst.serverProperties();
    } catch (const std::exception &) {
        dienst.detach();
        return 254;
    }
    dienst.detach();
    return 0;
}

// Fills server.dbsEigenschaften and gives 0, 254 when the server does not answer, or 255 for an
// unknown kind of installation. Server answers are kept until AktualisiereEigenschaften clears the
// flag; a failed read is not kept, so the next call asks again.
quint8 ServerEigenschaftenHolen(TDatenbankServer &server, const TDatenbankZugang &zugang, TInstallationsart art,
                                const QString &programmOrdner)
{
    if (server.dbsEigenschaftenGeholt)
        return 0;
    switch (art) {
    case isaServer:
    case isaArbeitsplatz: {
        db::ServerProperties p;
        const quint8 status = ServerEigenschaftenLesen(zugang, p);
        if (status != 0)
            return status;
        server.dbsEigenschaften = p;
        server.dbsEigenschaftenGeholt = true;
        return 0;
    }
    case isaEinzelplatz: {
        // The embedded engine in this process names its full version; the client library's
        // stands in when it does not answer. Asked again each time.
        db::ServerProperties eingebettet, p;
        // A copy without a host sends the question to the embedded engine and leaves the caller's
        // access data as they are.
        TDatenbankZugang lokal = zugang;
        lokal.Host.clear();
        p.serverVersion = ServerEigenschaftenLesen(lokal, eingebettet) == 0 && !eingebettet.serverVersion.isEmpty()
                              ? eingebettet.serverVersion
                              : db::clientLibraryVersion();
        // There is no server to name its folders in this case, so all four paths are the program
        // folder.
        p.rootPath = p.lockPath = p.messagePath = p.securityDatabase = programmOrdner;
        server.dbsEigenschaften = p;
        return 0;
    }
    case isaUnbekannt: break;
    }
    return 255;
}

quint8 AktualisiereEigenschaften(TDatenbankServer &server, const TDatenbankZugang &zugang, TInstallationsart art,
                                 const QString &programmOrdner)
{
    // The flag has to go first, or ServerEigenschaftenHolen would return the old state at once.
    // The old values are emptied too, so a failed read does not leave them looking current.
    server.dbsEigenschaftenGeholt = false;
    server.dbsEigenschaften = db::ServerProperties();
    return ServerEigenschaftenHolen(server, zugang, art, programmOrdner);
}

// The reference points into server, so it lives as long as that object, and its content changes
// with the next refresh.
const db::ServerProperties &ServerEigenschaften(TDatenbankServer &server, const TDatenbankZugang &zugang,
                                                 TInstallationsart art, const QString &programmOrdner)
{
    const quint8 status = ServerEigenschaftenHolen(server, zugang, art, programmOrdner);
    if (status != 0)
        throw FeroltException(QStringLiteral("Fehler beim Lesen der Datenbankeigenschaften: %1").arg(status));
    return server.dbsEigenschaften;
}

namespace {

// Three outcomes: accepted (angenommen true, empty text), refused (a text with the reason), and no
// answer (empty text, angenommen left as it was). An empty text alone is therefore no proof that
// the logon works.
QString anmeldungFragen(const QString &host, int port, const QString &benutzer, const QString &wer, const QString &kennwort,
                        bool &angenommen)
{
    db::FbServices dienst;
    // A refused user (no password yet, or a wrong one) is the answer asked for, no fault for the log.
    ExceptionLogPause pause;
    try {
        dienst.attach(host, port, benutzer, kennwort);
    } catch (const db::FbError &e) {
        dienst.detach();
        // Only a refused logon is an answer. Other errors, such as an unreachable host, are
        // entered in the log by hand, because the pause above keeps them out of it.
        if (!e.hasCode(db::FbError::LoginRefused)) {
            TFehlerProtokoll::Nachtragen(e);
            return {};
        }
        return QStringLiteral("Der Firebird-Server \"%1\" lehnt die Anmeldung %2 ab: %3")
            .arg(host, wer, kennwort.isEmpty() ? QStringLiteral("Es ist kein Kennwort für ihn eingetragen.")
                                          : QStringLiteral("Das eingetragene Kennwort wird nicht angenommen."));
    } catch (const FeroltException &e) {
        dienst.detach();
        TFehlerProtokoll::Nachtragen(e);
        return {};
    } catch (const std::exception &) {
        dienst.detach();
        return {};
    }
    dienst.detach();
    angenommen = true;
    return {};
}

} // namespace

// An empty text means accepted or not answered; this form does not tell the two apart, unlike the
// one for the program's user with its angenommen.
QString SysdbaAnmeldungAbgelehnt(const QString &host, int port, const QString &kennwort, int wartenMs)
{
    return AnmeldungAbgelehnt(host, port, QStringLiteral("SYSDBA"), QStringLiteral("des Server-Administrators (SYSDBA)"),
                              kennwort, wartenMs);
}

QString ProgrammBenutzerAnmeldungAbgelehnt(const QString &host, int port, const QString &benutzer, const QString &kennwort,
                                           int wartenMs, bool *angenommen)
{
    return AnmeldungAbgelehnt(host, port, benutzer, QStringLiteral("des Datenbankbenutzers \"%1\" des Programms").arg(benutzer),
                              kennwort, wartenMs, angenommen);
}

QString AnmeldungAbgelehnt(const QString &host, int port, const QString &benutzer, const QString &wer,
                           const QString &kennwort, int wartenMs, bool *angenommen)
{
    // On a thread of its own: a peer that takes the connection and never answers must not hold
    // the window; its question then counts as not answered.
    struct Frage
    {
        // Guards the fields below, which the asking thread writes and the waiting caller reads.
        std::mutex m;
        std::condition_variable cv;
        bool fertig = false;
        QString grund;
        bool angenommen = false;
    };
    // Shared ownership, because the detached thread can still be running after the caller gave up.
    // It then writes into an object that is still alive, and the last owner frees it. The other
    // captures are copies for the same reason.
    auto frage = std::make_shared<Frage>();
    std::thread([frage, host, port, benutzer, wer, kennwort] {
        bool ja = false;
        const QString grund = anmeldungFragen(host, port, benutzer, wer, kennwort, ja);
        // Taken only after the question is answered. Holding it during the logon would block the
        // waiting caller beyond its time limit.
        const std::lock_guard<std::mutex> sperre(frage->m);
        frage->grund = grund;
        frage->angenommen = ja;
        frage->fertig = true;
        frage->cv.notify_all();
    }).detach();
    std::unique_lock<std::mutex> sperre(frage->m);
    // The predicate covers an answer that came before the wait began and wake-ups without one.
    frage->cv.wait_for(sperre, std::chrono::milliseconds(wartenMs), [&] { return frage->fertig; });
    // Read while the lock is still held. Without an answer in time it is false, not left
    // unchanged.
    if (angenommen)
        *angenommen = frage->fertig && frage->angenommen;
    return frage->fertig ? frage->grund : QString();
}

// The order of the table decides when a message holds several codes: with 335544856 and 335544375
// both present the result is -12, since 335544375 stands earlier in the table.
int VerbindungsfehlerCode(const QString &meldung)
{
    for (const auto &c : VerbindungsFehlerCodes)
        if (meldung.contains(QLatin1String(c.code)))
            return c.status;
    return -16;
}

// 0 when connected, and the connection then stays attached; otherwise the status from the table.
int DatenbankVerbindungsfehlerAnalysieren(db::FbConnection &verbindung)
{
    try {
        if (!verbindung.isConnected())
            verbindung.attach();
        return 0;
    } catch (const db::FbError &e) {
        // The numeric codes are appended to the text, because the table is searched as text and a
        // readable message need not contain them.
        QString text = e.message();
        for (qint64 code : e.codes())
            text += QLatin1Char(' ') + QString::number(code);
        return VerbindungsfehlerCode(text);
    } catch (const std::exception &e) {
        return VerbindungsfehlerCode(QString::fromUtf8(e.what()));
    }
}

// Empty when the refusal of SYSDBA is not the cause: a local database, an accepted logon, or a
// server that gave no answer. Callers then use their own message.
QString SysdbaAbgelehntMeldung(const QString &Aktion, const TDatenbankZugang &zugang)
{
    // gfix logs on as SYSDBA: a server that refuses it is a cause the person can mend.
    const QString grund = zugang.Lokal() ? QString() : SysdbaAnmeldungAbgelehnt(zugang.Host, zugang.Port, zugang.SysdbaKennwort);
    if (grund.isEmpty())
        return {};
    return QStringLiteral("Die Datenbank konnte für %1 nicht heruntergefahren werden. %2\r\n\r\n"
                          "Bitte tragen Sie das Kennwort, das der Administrator des Servers für SYSDBA vergeben "
                          "hat, unter \"Einstellungen\" → \"Mandantenverwaltung...\" im Feld \"Kennwort des "
                          "Server-Administrators (SYSDBA)\" ein.")
        .arg(Aktion, grund);
}

// Runs Aufruf while the database is shut down for everybody else and returns its value. If the
// database cannot be had alone, Aufruf is not called, the person is told why unless they cancelled
// themselves, and the result is -2.
int MitDatenbankFuerSichAllein(const QString &Aktion, const std::function<int()> &Aufruf)
{
    const QString meldung = QStringLiteral("Die Datenbank konnte für %1 nicht heruntergefahren werden.\r\n\r\n"
                                           "Es wurden keine Daten geändert.")
                                .arg(Aktion);
    TDatenbanken *liste = Global() ? Global()->glDatenbanken.get() : nullptr;
    const int nummer = liste ? liste->dbNummerAktiveDatenbank : -1;
    if (nummer < 0) {
        MeldungFehler(meldung);
        return -2;
    }
    // Both are taken before the log-off, as they read the active database, which the shutdown
    // below logs off.
    const TDatenbankZugang zugang = AktiveDatenbankZugang();
    const TDatenbankWartungsSchritte schritte = AktiveDatenbankWartungsSchritte();
    // The second attempt covers a first logon that did not bring back the same database, and a
    // missing logon step.
    const auto anmelden = [&] {
        if (schritte.Anmelden)
            schritte.Anmelden();
        if (liste->dbNummerAktiveDatenbank != nummer)
            liste->Anmelden(nummer);
    };
    // The logon waits until a refusal is read: it would meet the other program the message names,
    // which the person ends meanwhile.
    TDatenbankWartungsSchritte ohneAnmelden = schritte;
    ohneAnmelden.Anmelden = nullptr;
    QStringList ausgabe;
    const quint8 runter = DatenbankHerunterfahren(zugang, ohneAnmelden, true, &ausgabe);
    // Cancelled while others were attached: nothing was touched, the company never logged off.
    if (runter == 254)
        return -2;
    if (runter == 0) {
        anmelden();
        // Aufruf works on the active database, so it runs only if the logon in the shut-down state
        // brought back the same one. If not, control falls through to the messages below.
        if (liste->dbNummerAktiveDatenbank == nummer) {
            // Up again on every path, also when the call throws.
            const auto hoch = qScopeGuard([&] {
                DatenbankHochfahren(zugang, schritte);
                if (liste->dbNummerAktiveDatenbank != nummer)
                    liste->Anmelden(nummer);
            });
            return Aufruf();
        }
    }
    // A failed safety copy or an exception can leave the database in single-user mode, and so can a
    // logon refused there: online again before the message and the logon (250 and 251 are already).
    if (runter != 250 && runter != 251)
        FahreDatenbankHoch(zugang);
    if (runter == 250) {
        // Refused so nobody is thrown off: a notice, nothing failed.
        MeldungHinweis(InzwischenAngemeldetMeldung(Aktion));
    } else if (const QString grund = zugang.Lokal() && runter == 251 ? AbschaltungsGrundDerAusgabe(ausgabe) : QString();
               !grund.isEmpty()) {
        // A local refusal names its cause (another program holds the file, no right to write it).
        MeldungFehler(AbschaltungAbgelehntMeldung(Aktion, grund));
    } else {
        // Asked only after the other causes are ruled out, since it has to contact the server and
        // may wait for it.
        const QString abgelehnt = SysdbaAbgelehntMeldung(Aktion, zugang);
        MeldungFehler(abgelehnt.isEmpty() ? meldung : abgelehnt + QStringLiteral("\r\n\r\nEs wurden keine Daten geändert."));
    }
    anmelden();
    return -2;
}

// Name of the company with the lowest positive ID, empty when the table has no such row.
// Schluessel, if wanted, gets TAXIDENTNO, or TAXNUMBER where the first is blank. The read-only
// transaction changes nothing in the database.
QString FirmaDerDatenbank(db::FbConnection &Verbindung, QString *Schluessel)
{
    db::TransactionOptions lesen;
    lesen.readOnly = true;
    db::FbTransaction t(&Verbindung, lesen);
    db::FbCursor c(&Verbindung, &t);
    c.sql() << QStringLiteral("select first 1 NAME1, TAXIDENTNO, TAXNUMBER from BAS_COMPANY where ID > 0 order by ID");
    c.open();
    const QString name = c.eof() ? QString() : c.fieldByIndex(0).asString().trimmed();
    if (Schluessel) {
        *Schluessel = c.eof() ? QString() : c.fieldByIndex(1).asString().trimmed();
        if (Schluessel->isEmpty() && !c.eof())
            *Schluessel = c.fieldByIndex(2).asString().trimmed();
    }
    c.close();
    t.commit();
    return name;
}
