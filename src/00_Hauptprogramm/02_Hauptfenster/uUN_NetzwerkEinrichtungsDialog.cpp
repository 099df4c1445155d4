/*
 * Checks whether a workstation still lacks a database server, opens the wizard if so, and holds
 * the steps that test a typed server and store the results. ServerErreichbar fills a
 * TNetzwerkServer, which NetzwerkServerInINISchreiben and ServerMandantenEintragen take as input,
 * in that order: the second looks for slots that already carry the address the first one writes.
 * PfadeAusDatenverzeichnis derives the folder set that goes into the fip file and the company
 * databases. Paths and loaded databases are reached through Global().
 */
#include "uUN_NetzwerkEinrichtungsDialog.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "ServerProbe.h"
#include "uFO_NetzwerkEinrichtungsDialogAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/os/IniDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// The fallback port where an address names none. ServerErreichbar and ServerMandantenEintragen
// read it on the caller's thread, and the search thread works on a copy, so this plain int needs
// no lock as long as it is set from that same thread.
int serverPort = 6514;

// The file in the frontend folder wins if it exists there. Otherwise the path beside the program
// is returned without a check, so callers must test that the file exists.
QString fipDatei()
{
    const TGlobal *g = Global();
    const QString name = QStringLiteral("Ferolt.fip");
    if (g && g->glPfade && !g->glPfade->pfFrontend.isEmpty()) {
        const QString dort = withTrailingSlash(g->glPfade->pfFrontend) + name;
        if (QFileInfo(dort).isFile())
            return dort;
    }
    return withTrailingSlash(QCoreApplication::applicationDirPath()) + name;
}

} // namespace

namespace NetzwerkEinrichtung {

// Pure string work: no folder is created or looked up. "//srv/data" gives "//srv/data/" as base
// and "//srv/data/Database/" for the databases.
TPfadEinstellungen PfadeAusDatenverzeichnis(const QString &datenverzeichnis)
{
    const QString d = withTrailingSlash(datenverzeichnis.trimmed());
    TPfadEinstellungen p;
    p.PfadBasis = d;
    p.PfadArchiv = d + QStringLiteral("Archive/");
    p.PfadDatenbanken = d + QStringLiteral("Database/");
    p.PfadDateiIcons = d + QStringLiteral("FileIcons/");
    p.PfadDokumente = d + QStringLiteral("Documents/");
    p.PfadEtiketten = d + QStringLiteral("LabelPrinting-Templates/");
    p.PfadExport = d + QStringLiteral("Export/");
    p.PfadNewsletter = d + QStringLiteral("Newsletter-Templates/");
    p.PfadOnlineUpdate = d + QStringLiteral("FeroltUpdate/");
    p.PfadReports = d + QStringLiteral("Reports/");
    p.PfadSeriendruck = d + QStringLiteral("MailMerge-Templates/");
    p.PfadTemplates = d + QStringLiteral("Printing-Templates/");
    return p;
}

int ServerPort()
{
    return serverPort;
}

void setServerPort(int port)
{
    serverPort = port;
}

// Splits off the port, settles both address and name, then knocks at the port. `server` is written
// after the knock succeeds, so on false it still holds what the caller put in.
bool ServerErreichbar(const QString &eingabe, TNetzwerkServer &server)
{
    // A port given as Firebird writes it ("host/3050") is the one knocked at.
    const TServerAdresse teile = ServerAdresseTeilen(eingabe, QString());
    // "host/3050" is probed at 3050, a bare "host" at serverPort.
    const int port = teile.Port.isEmpty() ? serverPort : teile.PortNummer();
    const QString &adresse = teile.Host;
    QString ip;
    QString computer;
    if (IstIPAdresseGueltig(adresse.trimmed())) {
        ip = adresse.trimmed();
        computer = HostNameErmitteln(ip);
        if (computer.isEmpty())
            computer = ip;
    } else {
        computer = adresse.trimmed();
        // A name typed in the Windows share style, \\SERVER, is looked up as SERVER; the name
        // service knows no backslashes.
        computer.remove(QStringLiteral("\\\\"));
        if (!IPAdresseErmitteln(computer, ip))
            ip.clear();
    }
    if (computer.isEmpty() || ip.isEmpty())
        return false;
    if (!ServerPortAntwortet(ip, port))
        return false;
    server.ComputerName = computer;
    server.IPAdresse = ip;
    // Zero, not the fallback port, records that none was typed, so the address later goes into
    // Ferolt.ini without a port.
    server.Port = teile.Port.isEmpty() ? 0 : port;
    return true;
}

} // namespace NetzwerkEinrichtung

using NetzwerkEinrichtung::TPfadEinstellungen;

// Answers true when it cannot tell, for instance without an installation record or ini file, so
// the wizard stays away unless the need for it is certain.
bool NetzwerkEinrichtungVorhanden()
{
    const TGlobal *g = Global();
    if (!g || !g->glInstallation || g->glInstallation->isInstallationsart != isaArbeitsplatz)
        return true;
    const QString ini = g->glPfade->iniDateiName();
    if (!QFileInfo::exists(ini))
        return true;
    // Either key in either slot is enough. With slot 0 "Local" and slot 1 empty the loop finds
    // nothing and the wizard is due, even if slot 0 has a DatabaseCompletePath.
    for (int n : {0, 1}) {
        const QString s = QStringLiteral("Database %1").arg(n);
        // A local company (the demo the first start makes) names no server: the workstation still needs one.
        if (IniWertLesen(ini, s, QStringLiteral("ServerType")).trimmed() == QLatin1String("Local"))
            continue;
        for (const char *schluessel : {"ServerIP", "DatabaseCompletePath"})
            if (!IniWertLesen(ini, s, QLatin1String(schluessel)).trimmed().isEmpty())
                return true;
    }
    return false;
}

bool NetzwerkServerInINISchreiben(const TNetzwerkServer &server)
{
    const TGlobal *g = Global();
    if (!g || !g->glPfade)
        return false;
    const QString ini = withTrailingSlash(g->glPfade->pfBenutzerDaten) + QStringLiteral("Ferolt.ini");
    if (!QFileInfo(ini).isFile())
        return false;
    // The ten slots are changed as one edit: a single refused value gives up the whole edit
    // instead of leaving some slots with the new server and others without.
    return IniDocument::change(ini, [&](IniDocument &doc) {
        for (int n = 0; n < 10; ++n) {
            const QString s = QStringLiteral("Database %1").arg(n);
            // A slot that already names a server keeps its address and type, so running the set-up
            // again with another server does not redirect existing companies.
            if (!doc.value(s, QStringLiteral("ServerIP")).value_or(QString()).trimmed().isEmpty())
                continue;
            const QString port = server.Port > 0 ? QString::number(server.Port) : QString();
            if (!doc.setValue(s, QStringLiteral("ServerIP"), ServerAdresseMitPort(server.IPAdresse, port))
                || !doc.setValue(s, QStringLiteral("ServerType"), QStringLiteral("Remote")))
                return IniDocument::Edit::Refused;
        }
        return IniDocument::Edit::Save;
    });
}

bool InstallationsPfadeSchreiben(const TPfadEinstellungen &p)
{
    const QString datei = fipDatei();
    if (!QFileInfo(datei).isFile())
        return false;
    return IniDocument::change(datei, [&](IniDocument &doc) {
        const QString s = QStringLiteral("InstallPaths");
        // The key names in the file differ from the field names, for example "Labeling" for
        // PfadEtiketten and "NetworkRoot" for PfadBasis. A new folder needs its pair here as well
        // as its line in PfadeAusDatenverzeichnis.
        const std::pair<const char *, const QString *> werte[] = {
            {"NetworkRoot", &p.PfadBasis},     {"Database", &p.PfadDatenbanken},  {"Reports", &p.PfadReports},
            {"Newsletter", &p.PfadNewsletter}, {"MailMerge", &p.PfadSeriendruck}, {"Labeling", &p.PfadEtiketten},
            {"Templates", &p.PfadTemplates},   {"FileIcons", &p.PfadDateiIcons},  {"Archive", &p.PfadArchiv},
            {"Documents", &p.PfadDokumente},   {"Export", &p.PfadExport},         {"OnlineUpdate", &p.PfadOnlineUpdate},
        };
        for (const auto &[schluessel, wert] : werte)
            if (!doc.setValue(s, QLatin1String(schluessel), *wert))
                return IniDocument::Edit::Refused;
        return IniDocument::Edit::Save;
    });
}

// Does not commit: the rows last only if the caller commits the transaction that
// companycontext::require settles on. The result is true whenever the function returns, so a
// failing statement can show itself only as an exception.
bool BenutzerPfadeInDatenbankSchreiben(db::FbTransaction *transaktion, const TPfadEinstellungen &p)
{
    const companycontext::CompanyDatabase c = companycontext::require(transaktion);
    // The numbers are the SETTING_TYPE values under which the folders are stored. Base, database,
    // printing template and file icon folders have no entry here; those four go into the fip file
    // alone.
    const std::pair<int, const QString *> werte[] = {
        {1, &p.PfadReports},   {2, &p.PfadNewsletter}, {3, &p.PfadSeriendruck}, {4, &p.PfadEtiketten},
        {5, &p.PfadDokumente}, {6, &p.PfadArchiv},     {58, &p.PfadExport},     {59, &p.PfadOnlineUpdate},
    };
    db::FbQuery q(c.connection, c.transaction);
    // The condition names the type but no user, so each existing row of that type takes the new
    // folder, including one a user had chosen differently.
    q.sql() << QStringLiteral("update SYS_SETTINGS_LOCAL") << QStringLiteral("set SETTING_VALUE = :WERT")
            << QStringLiteral("where SETTING_TYPE = :TYP");
    for (const auto &[typ, wert] : werte) {
        q.param(QStringLiteral("WERT")).setString(*wert);
        q.param(QStringLiteral("TYP")).setInteger(typ);
        q.execute();
        // A company older than one of these settings has no rows of it to update.
        if (!wert->isEmpty())
            usersFolderSettingAdd(*c.connection, *c.transaction, typ, *wert);
    }
    return true;
}

// Rereads the company list, then takes slots 0 to 9 one after the other. A slot that cannot be
// logged on is skipped without counting as a failure, so true does not mean that ten companies
// were written.
bool BenutzerPfadeInAllenMandantenSchreiben(db::FbTransaction *transaktion, const TPfadEinstellungen &p)
{
    TGlobal *g = Global();
    if (!g || !g->glDatenbanken)
        return false;
    TDatenbanken &d = *g->glDatenbanken;
    db::FbConnection *verbindung = d.dbAktiveDatenbank->dbIB_Connection;
    db::FbTransaction *haupt = d.dbAktiveDatenbank->dbIB_Transaction;
    // At a first start the set-up comes before the companies are read with the main connection;
    // without it no company could be logged on and no user would get the shared folders.
    if (!verbindung)
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance()) {
            verbindung = &dm->IB_ConnectionMain;
            haupt = &dm->IB_TransactionMain;
        }
    if (d.AktualisiereDatenbanken(verbindung, haupt) != 0)
        return false;
    bool fehler = false;
    for (int n = 0; n < 10; ++n) {
        if (!d.Anmelden(n))
            continue;
        // Each company is committed by itself. If slot 3 throws, the slots before it keep their
        // new folders, slot 3 is logged off, and the exception goes on to the caller with the
        // later slots untouched.
        try {
            if (!BenutzerPfadeInDatenbankSchreiben(transaktion, p))
                fehler = true;
            // Chosen after the logon, because without a transaction from the caller the one to
            // commit belongs to the database that is active now.
            db::FbTransaction *t = transaktion ? transaktion : d.dbAktiveDatenbank->dbIB_Transaction;
            // The company is logged off next, which would drop what is not committed.
            if (t && t->isActive())
                t->commit();
        } catch (...) {
            d.Abmelden();
            throw;
        }
        d.Abmelden();
    }
    return !fehler;
}

// Compares with the slot's own number, ignoring case and outer blanks: "kopudb3 " in slot 3 counts
// as an alias, while "KOPUDB3" in slot 4 counts as a name.
bool TraegtNurAliasNamen(const TDatenbank &Datenbank)
{
    return Datenbank.dbDatenbankName.trimmed().compare(dbAliasPraefix + QString::number(Datenbank.dbDatenbankNummer),
                                                       Qt::CaseInsensitive) == 0;
}

bool AliasNamenDurchFirmaErsetzen()
{
    TGlobal *g = Global();
    TDatenbank *aktiv = g && g->glDatenbanken ? g->glDatenbanken->dbAktiveDatenbank.get() : nullptr;
    if (!aktiv || !TraegtNurAliasNamen(*aktiv) || !aktiv->IstVerbunden())
        return false;
    // The "order by" travels inside the condition text, so that the company row with the lowest
    // positive ID comes first.
    const QString firma =
        FeldwertLesen(nullptr, QStringLiteral("NAME1"), QStringLiteral("BAS_COMPANY"), QStringLiteral("ID > 0 order by ID")).trimmed();
    const int n = aktiv->dbDatenbankNummer;
    // The ini file is written before the loaded entries. If that fails, the alias stays in memory
    // too, and a later call can try again.
    if (firma.isEmpty()
        || !IniWertSchreiben(g->glDatenbanken->INIDatei(), QStringLiteral("Database %1").arg(n), QStringLiteral("DBName"), firma))
        return false;
    // The active database and the list entry of the same slot each hold a name; changing just one
    // would leave the two showing different names.
    aktiv->dbDatenbankName = firma;
    if (TDatenbank *eintrag = g->glDatenbanken->dbHoleDatenbank(n))
        eintrag->dbDatenbankName = firma;
    return true;
}

// Asks the server on a background thread for the database behind each free slot, while the ini
// file is written on the calling thread. Returns 0 if there is no slot to ask for or none answered
// with a database.
int ServerMandantenEintragen(const TNetzwerkServer &server)
{
    TGlobal *g = Global();
    if (!g || !g->glPfade || !g->glDatenbanken || server.IPAdresse.isEmpty())
        return 0;
    TDatenbanken &d = *g->glDatenbanken;
    const QString ini = g->glPfade->iniDateiName();
    // Must be built exactly as in NetzwerkServerInINISchreiben, port included, because the slots
    // are found by comparing this text with their ServerIP.
    const QString adresse = ServerAdresseMitPort(server.IPAdresse, server.Port > 0 ? QString::number(server.Port) : QString());
    QList<int> plaetze;
    for (int n = 0; n < 10; ++n) {
        const QString s = QStringLiteral("Database %1").arg(n);
        if (IniWertLesen(ini, s, QStringLiteral("DBName")).trimmed().isEmpty()
            && IniWertLesen(ini, s, QStringLiteral("ServerIP")).trimmed() == adresse)
            plaetze << n;
    }
    if (plaetze.isEmpty())
        return 0;
    db::ConnectionParams p;
    p.host = server.IPAdresse;
    p.port = server.Port > 0 ? server.Port : NetzwerkEinrichtung::ServerPort();
    p.user = d.dbZugang.programUser;
    p.password = d.dbZugang.programPassword;

    // On a thread of its own: a peer that takes the connection and never answers must not hold the
    // window; the slots after one not answered in time are left as they are.
    struct Suche
    {
        std::mutex m;
        std::condition_variable cv;
        QList<std::optional<QString>> firmen; // per slot asked: the firm, none when no database
    };
    // The thread is detached and may outlive this call, so it shares ownership of the results and
    // holds its own copies of the slot list and the connection data. References to locals would
    // dangle once the wait below gives up.
    auto suche = std::make_shared<Suche>();
    std::thread([suche, plaetze, p]() mutable {
        // Most aliases hold no database: no fault for the log.
        ExceptionLogPause pause;
        for (int n : plaetze) {
            // Three outcomes: no value if the connection failed, an empty string if the database
            // opened but gave no firm, otherwise the firm's name.
            std::optional<QString> firma;
            p.database = dbAliasPraefix + QString::number(n);
            db::FbConnection verbindung;
            try {
                verbindung.attach(p);
                // Set before the firm is read, so that a failed read still leaves "database found"
                // rather than "no database".
                firma = QString();
                try {
                    firma = FirmaDerDatenbank(verbindung);
                } catch (const std::exception &) {
                    // A database without the firm's table is still the slot's database.
                }
                verbindung.detach();
            } catch (const std::exception &) {
            }
            // Locked just for the append, not during the slow connect. One entry is added per
            // slot, failures included, which keeps firmen.at(i) matched to plaetze.at(i).
            const std::lock_guard<std::mutex> sperre(suche->m);
            suche->firmen << firma;
            suche->cv.notify_all();
        }
    }).detach();

    int eingetragen = 0;
    for (qsizetype i = 0; i < plaetze.size(); ++i) {
        std::optional<QString> firma;
        {
            std::unique_lock<std::mutex> sperre(suche->m);
            // The time limit applies to each slot, not to the whole search, so several slow
            // answers add up. An answer that is already there passes at once; after a timeout the
            // thread may still add results, but nobody reads them.
            if (!suche->cv.wait_for(sperre, std::chrono::milliseconds(ServerProbeTimeoutMs),
                                    [&] { return suche->firmen.size() > i; }))
                break;
            firma = suche->firmen.at(i);
        }
        if (!firma)
            continue;
        // The index counts the slots asked, not the slots themselves: with slots 2 and 5 asked, i
        // = 1 means slot 5 and alias "KOPUDB5".
        const int n = plaetze.at(i);
        const QString s = QStringLiteral("Database %1").arg(n);
        // Without its firm's data a company goes by its alias, the name its server's administrator gave it.
        const QString alias = dbAliasPraefix + QString::number(n);
        const QString name = firma->isEmpty() ? alias : *firma;
        if (IniWertSchreiben(ini, s, QStringLiteral("DBName"), name) && IniWertSchreiben(ini, s, QStringLiteral("DatabasePath"), alias))
            ++eingetragen;
    }
    // Rereads the list so that the companies just entered in the ini file are loaded as well.
    if (eingetragen > 0 && d.dbAktiveDatenbank)
        d.AktualisiereDatenbanken(d.dbAktiveDatenbank->dbIB_Connection, d.dbAktiveDatenbank->dbIB_Transaction);
    return eingetragen;
}

std::uint8_t NetzwerkEinrichtungsDialogAnzeigen(QWidget *parent)
{
    // The form is built on the data module and so is declared after it: locals are destroyed in
    // reverse order, and the form goes first.
    std::unique_ptr<TFO_NetzwerkEinrichtungsDialogAnzeigenDM> dm;
    std::unique_ptr<TFO_NetzwerkEinrichtungsDialogAnzeigen01> form;
    {
        // The inner block ends the hourglass before exec(), which would otherwise run the whole
        // wizard under a busy cursor.
        HourglassCursor sanduhr;
        if (NetzwerkEinrichtungVorhanden())
            return 254;
        dm = std::make_unique<TFO_NetzwerkEinrichtungsDialogAnzeigenDM>();
        form = std::make_unique<TFO_NetzwerkEinrichtungsDialogAnzeigen01>(*dm, parent);
    }
    return form->exec() == QDialog::Accepted ? 0 : 253;
}
