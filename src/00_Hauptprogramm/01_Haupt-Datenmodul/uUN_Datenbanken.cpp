/*
 * Keeps a fixed list of company databases read from numbered sections of an INI file and logs the
 * program on to one of them at a time. AktualisiereDatenbanken fills the list and hands the same
 * connection and transaction to each entry it could read, so it has to run before Anmelden.
 * Anmelden points that shared connection at the chosen entry, attaches it and copies the entry
 * into dbAktiveDatenbank, a separate object holding the state of the active company. Abmelden
 * detaches it again, and Wechseln combines the two. Reports of damaged databases arrive through
 * one process-wide observer that leads to the list constructed last.
 */
#include "uUN_Datenbanken.h"

#include "GuardedApplication.h"
#include "uUN_DatenbankWartung.h"
#include "uUN_INIundRegistry.h"
#include "uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbBackgroundCount.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickList.h"
#include "platform/os/IniDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QThread>

namespace {

const QString kININame = QStringLiteral("Ferolt.ini");
// The one error after which Anmelden tries again; others end the logon at once, apart from a
// shutdown that could be lifted.
constexpr qint64 kEinAusgabeFehler = 335544344;
constexpr qint64 kDatenbankAbgeschaltet = 335544528; // "database shutdown"
// The embedded engine of another process holds the file: another program window has the company open.
constexpr qint64 kAndereEngineInstanz = 335545107;
constexpr int kVerbindungsVersuche = 10;

// Throws where the file is missing, so that a lost INI file is not taken for one without
// companies: without this check the reads could not be told from empty entries.
void iniDateiPruefen(const QString &datei)
{
    if (!QFileInfo::exists(datei))
        throw FeroltException(
            QStringLiteral("Die Einstellungen konnten nicht ausgelesen werden. Die Datei %1 existiert nicht.").arg(datei));
}

QString sektion(int nummer)
{
    return QStringLiteral("Database %1").arg(nummer);
}

} // namespace

// Takes only address and port into the temporary entry, because ServerStringZuINIEintrag looks at
// nothing else.
QString TDatenbankServer::HoleServerString() const
{
    TServerINIEintrag e;
    e.sieAdresse = dbsServerAdresse;
    e.siePort = dbsServerPort;
    return ServerStringZuINIEintrag(e);
}

// Blank parts are replaced separately: address " srv " with an empty port gives "srv/" followed by
// the standard port.
QString ServerStringZuINIEintrag(const TServerINIEintrag &e)
{
    const QString adresse = e.sieAdresse.trimmed().isEmpty() ? dbServerAdresseStandard : e.sieAdresse.trimmed();
    const QString port = e.siePort.trimmed().isEmpty() ? dbServerPortStandard : e.siePort.trimmed();
    return QStringLiteral("%1/%2").arg(adresse, port);
}

// Splits at the last slash, and only if a port from 1 to 65535 follows it. "srv/3051" gives host
// "srv" and port "3051", while "srv/70000" and "srv/abc" stay whole as the host and get
// standardPort.
TServerAdresse ServerAdresseTeilen(const QString &adresse, const QString &standardPort)
{
    const QString text = adresse.trimmed();
    const qsizetype trenner = text.lastIndexOf(QLatin1Char('/'));
    if (trenner >= 0) {
        bool zahl = false;
        const QString port = text.mid(trenner + 1).trimmed();
        const int nummer = port.toInt(&zahl);
        // toInt also accepts a leading plus sign, hence the extra test. Returning the number
        // instead of the text drops leading zeros: "srv/03051" gives port "3051".
        if (zahl && nummer > 0 && nummer <= 65535 && !port.startsWith(QLatin1Char('+')))
            return {text.left(trenner).trimmed(), QString::number(nummer)};
    }
    return {text, standardPort};
}

// The counterpart of ServerAdresseTeilen for writing. The standard port is left out, since reading
// adds it again; "srv" with port "3051" becomes "srv/3051".
QString ServerAdresseMitPort(const QString &host, const QString &port)
{
    const QString p = port.trimmed();
    return p.isEmpty() || p == dbServerPortStandard ? host.trimmed() : host.trimmed() + QLatin1Char('/') + p;
}

// Anything but "remote", in whatever case, counts as local, including an empty or misspelt type.
int ServerTypZuProtokoll(const QString &serverTyp)
{
    return serverTyp.trimmed().compare(QLatin1String("REMOTE"), Qt::CaseInsensitive) == 0 ? dbProtokollTCPIP
                                                                                          : dbProtokollLokal;
}

// Fills the entry from section "Database <nummer>". A missing section is no error here: the texts
// come back empty, and LeseEinstellungenEin recognises the gap by the empty alias. A missing file
// throws.
void DatenbankINIEintragLesen(const QString &iniDatei, int nummer, TDatenbankINIEintrag &e)
{
    iniDateiPruefen(iniDatei);
    const QString s = sektion(nummer);
    e.dieNummer = nummer;
    e.dieName = IniWertLesen(iniDatei, s, QStringLiteral("DBName")).trimmed();
    e.dieAlias = IniWertLesen(iniDatei, s, QStringLiteral("DatabasePath")).trimmed();
    e.diePfad = IniWertLesen(iniDatei, s, QStringLiteral("DatabaseCompletePath")).trimmed();
    e.dieAnzahlDatensaetzeFuerGridmode = IniGanzzahlLesen(iniDatei, s, QStringLiteral("OptimizeRecordCount"), 0);
    // The record count doubles as the switch: 0, a missing key or a negative number turns the
    // optimisation off.
    e.dieOptimierungAktiv = e.dieAnzahlDatensaetzeFuerGridmode > 0;
}

void ServerINIEintragLesen(const QString &iniDatei, int nummer, TServerINIEintrag &e)
{
    iniDateiPruefen(iniDatei);
    const QString s = sektion(nummer);
    // "ServerIP" may name the port as Firebird writes it ("host/3050"); without one the standard port.
    const TServerAdresse adresse = ServerAdresseTeilen(IniWertLesen(iniDatei, s, QStringLiteral("ServerIP")));
    // The host is empty for a missing key, but also for a value such as "/3051", which then means
    // the standard address with port 3051.
    e.sieAdresse = adresse.Host.isEmpty() ? dbServerAdresseStandard : adresse.Host;
    e.siePort = adresse.Port;
    QString typ = IniWertLesen(iniDatei, s, QStringLiteral("ServerType")).trimmed();
    if (typ.isEmpty())
        typ = QStringLiteral("Local");
    e.sieProtokoll = ServerTypZuProtokoll(typ);
}

// Returns 0 when the entry was written, 254 when the folder holds no INI file and 253 when writing
// failed or threw. The file is never created here. An empty iniOrdner leaves a bare file name,
// which is looked up in the current working directory.
int DatenbankINIEintragSchreiben(const QString &iniOrdner, int nummer, const TDatenbankINIEintrag &d,
                                 const TServerINIEintrag &server)
{
    QString ordner = iniOrdner;
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    const QString datei = ordner + kININame;
    if (!QFileInfo::exists(datei))
        return 254;
    const QString s = QStringLiteral("Database ") + QString::number(nummer);
    const bool entfernt = server.sieProtokoll != dbProtokollLokal;
    // The alias is derived from the number and d.dieAlias is ignored, so section and alias cannot
    // drift apart. For a local entry the standard address replaces whatever the server entry
    // holds. The record count of the grid mode is not among the keys and keeps its value in the
    // file.
    const std::pair<QString, QString> werte[] = {
        {QStringLiteral("DBName"), d.dieName},
        {QStringLiteral("DatabasePath"), dbAliasPraefix + QString::number(nummer)},
        {QStringLiteral("DatabaseCompletePath"), d.diePfad},
        {QStringLiteral("ServerType"), entfernt ? QStringLiteral("Remote") : QStringLiteral("Local")},
        {QStringLiteral("ServerIP"), entfernt ? ServerAdresseMitPort(server.sieAdresse, server.siePort) : dbServerAdresseStandard},
    };
    // All keys in one write: a file that takes none of them (read-only) keeps no half entry.
    bool geschrieben = false;
    try {
        geschrieben = IniDocument::change(datei, [&](IniDocument &doc) {
            bool geaendert = false;
            for (const auto &[schluessel, wert] : werte) {
                // An equal value is skipped only if the document can hold it; one it cannot hold
                // goes on to setValue. If just the name differs, four keys are skipped and one
                // change leads to Save; if nothing differs, the edit ends as Unchanged.
                if (doc.value(s, schluessel) == std::optional<QString>(wert) && IniDocument::canHoldValue(wert))
                    continue;
                // One refused value gives up the whole edit, including the keys set before it in
                // this pass.
                if (!doc.setValue(s, schluessel, wert))
                    return IniDocument::Edit::Refused;
                geaendert = true;
            }
            return geaendert ? IniDocument::Edit::Save : IniDocument::Edit::Unchanged;
        });
    } catch (...) {
        geschrieben = false;
    }
    return geschrieben ? 0 : 253;
}

// Searches the text for the known codes, so a bare number works as well as a longer message
// containing one. With several codes in the text the order of the table decides, not their order
// in the text. The code found is appended in brackets, as in " [335544375]".
QString VerbindungsfehlerMeldung(const QString &fehlerNummer)
{
    static const struct { const char *code; const char *text; } kZeilen[] = {
        {"335545107", "Die Datenbank dieses Mandanten ist bereits in einem anderen Programmfenster geöffnet. Bitte arbeiten Sie in "
                      "dem anderen Programmfenster weiter oder schließen Sie es, bevor Sie den Mandanten hier öffnen."},
        {"335544506", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil Sie gerade vom Administrator heruntergefahren wird."},
        {"335544528", "Es kann keine Verbindung zur Datenbank  aufgebaut werden, weil Sie vom Administrator heruntergefahren wurde."},
        {"335544753", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Server die Anmeldedaten nicht akzeptiert hat."},
        {"335544404", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil die interne Datenstruktur ungültig ist."},
        {"335544375", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Server nicht erreichbar ist."},
        // Spelled right (the old text read "die Verbindungdkomponente").
        {"335544856", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil die Verbindungskomponente heruntergefahren wird."},
        {"335544344", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil der Zugriff auf die Datenbank-Datei nicht erfolgreich war."},
        {"335544721", "Es kann keine Verbindung zur Datenbank aufgebaut werden, weil beim Verbindungsversuch ein Netzwerkfehler aufgetreten ist."},
    };
    for (const auto &z : kZeilen) {
        const QString code = QLatin1String(z.code);
        if (fehlerNummer.contains(code))
            return QString::fromUtf8(z.text) + QStringLiteral(" [") + code + QLatin1Char(']');
    }
    return QStringLiteral("Bei dem Versuch eine Verbindung zur Datenbank aufzubauen ist ein unbekannter Fehler aufgetreten.");
}

// --- TDatenbank

TDatenbank::TDatenbank() : dbServer(std::make_unique<TDatenbankServer>()) {}
TDatenbank::~TDatenbank() = default;

bool TDatenbank::IstVerbunden() const
{
    return dbIB_Connection && dbIB_Connection->isConnected();
}

// Returns 0 when the entry was taken over, 252 for a negative number and 253 for a section without
// an alias. With 252 and 253 the members keep their former values, so it is the caller that clears
// an entry gone from the file. A missing file throws out of here.
int TDatenbank::LeseEinstellungenEin(const QString &datei)
{
    if (dbDatenbankNummer < 0)
        return 252;
    TDatenbankINIEintrag d;
    DatenbankINIEintragLesen(datei, dbDatenbankNummer, d);
    TServerINIEintrag s;
    ServerINIEintragLesen(datei, dbDatenbankNummer, s);
    if (d.dieAlias.isEmpty())
        return 253;
    dbDatenbankName = d.dieName;
    dbDatenbankAlias = d.dieAlias;
    dbDatenbankPfad = d.diePfad;
    dbOptimierungAktiv = d.dieOptimierungAktiv;
    dbAnzahlDatensaetzeFuerGridmode = d.dieAnzahlDatensaetzeFuerGridmode;
    if (s.sieAdresse.isEmpty())
        return 254;
    dbServer->dbsServerAdresse = s.sieAdresse;
    dbServer->dbsServerPort = s.siePort;
    dbServer->dbsServerProtokoll = s.sieProtokoll;
    return 0;
}

// Needs an attached connection. The zero version is set first, so it remains when the settings
// table has no row with ID -10, and a version from an earlier logon does not survive.
void TDatenbank::ErmittleGespeicherteDatenbankVersion()
{
    dbVersion = QStringLiteral("0.0.0.0");
    db::FbCursor q(dbIB_Connection, dbIB_Transaction);
    q.sql() << QStringLiteral("select SETTING_VALUE") << QStringLiteral("from SYS_SETTINGS_GLOBAL")
            << QStringLiteral("where (ID = -10)");
    q.open();
    if (!q.eof())
        dbVersion = q.field(QStringLiteral("SETTING_VALUE")).asString();
    q.close();
}

// --- TDatenbanken

namespace {
// The company list that hears of damaged databases: the one made last.
TDatenbanken *konsistenzBeobachter = nullptr;
// Guards konsistenzBeobachter, because the observer may be called on a background thread while a
// list is made or destroyed.
QMutex konsistenzMutex;
} // namespace

TDatenbanken::TDatenbanken() : dbAktiveDatenbank(std::make_unique<TDatenbank>())
{
    // The position in the list is the company number and also the number of the INI section.
    // dbHoleDatenbank relies on this when it uses the number as an index.
    for (int i = 0; i < int(dbListeDatenbanken.size()); ++i) {
        dbListeDatenbanken[size_t(i)] = std::make_unique<TDatenbank>();
        dbListeDatenbanken[size_t(i)]->dbDatenbankNummer = i;
    }
    KonsistenzfehlerAnzeigen = [](const QString &text, const QString &detail) {
        MeldungAnwendungsfehlerMitDetails(text, detail);
    };
    QMutexLocker lock(&konsistenzMutex);
    konsistenzBeobachter = this;
    // The observer captures no list. It looks the pointer up when the message is delivered, so a
    // report still queued when the list is destroyed finds null and is dropped.
    db::setConsistencyErrorObserver([](const db::FbError &e) {
        const QString detail = e.message();
        auto melden = [detail] {
            QMutexLocker lock(&konsistenzMutex);
            if (TDatenbanken *d = konsistenzBeobachter) {
                // Unlocked before the call because the message may stay open for long, and a
                // further report on this thread would block for good on the non-recursive mutex.
                lock.unlock();
                d->KonsistenzfehlerMelden(detail);
            }
        };
        // A background task meets it on its own thread; the message belongs to the main thread.
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || QThread::currentThread() == app->thread())
            melden();
        else
            QMetaObject::invokeMethod(app, melden, Qt::QueuedConnection);
    });
}

TDatenbanken::~TDatenbanken()
{
    QMutexLocker lock(&konsistenzMutex);
    // A list that is no longer the observed one leaves the observer alone, since it belongs to a
    // list made later.
    if (konsistenzBeobachter == this) {
        konsistenzBeobachter = nullptr;
        db::setConsistencyErrorObserver({});
    }
}

QString TDatenbanken::KonsistenzfehlerMeldung(const QString &mandant)
{
    return QStringLiteral("Die Datenbank des Mandanten \"%1\" ist beschädigt: Der Datenbankserver hat einen "
                          "Konsistenzfehler gemeldet.\r\n\r\nBitte arbeiten Sie mit diesem Mandanten nicht weiter und "
                          "spielen Sie die letzte Datensicherung zurück.")
        .arg(mandant);
}

void TDatenbanken::KonsistenzfehlerMelden(const QString &detail)
{
    // During a logon dbNummerAktiveDatenbank is still -1 until AktiveDatenbankSetzen has finished,
    // so the number being logged on to comes first.
    const int n = m_anmeldungNummer >= 0 ? m_anmeldungNummer : dbNummerAktiveDatenbank;
    if (m_konsistenzfehlerGemeldet.contains(n))
        return;
    // Noted before the message is shown, so errors that arrive while it is open do not open a
    // second one. Anmelden removes the note, and the next logon can report again.
    m_konsistenzfehlerGemeldet.insert(n);
    const TDatenbank *e = dbHoleDatenbank(n);
    const QString mandant = e && !e->dbDatenbankName.isEmpty() ? QStringLiteral("%1 (Mandant %2)").arg(e->dbDatenbankName).arg(n)
                                                               : QStringLiteral("Mandant %1").arg(n);
    if (KonsistenzfehlerAnzeigen)
        KonsistenzfehlerAnzeigen(KonsistenzfehlerMeldung(mandant), detail);
}

// Returns null for a number outside the list, including the -1 that stands for no active database.
// The list keeps ownership of the entry.
TDatenbank *TDatenbanken::dbHoleDatenbank(int n) const
{
    return n >= 0 && n < int(dbListeDatenbanken.size()) ? dbListeDatenbanken[size_t(n)].get() : nullptr;
}

// An alias with a slash is taken as the complete file path. Otherwise the file is looked for in
// dbDatenbankOrdner, which has to end with a separator because none is added: "db/" and alias
// "Firma3" give "db/Firma3.fdb".
QString TDatenbanken::LokaleDatenbankDatei(const TDatenbank &e) const
{
    const QString alias = e.dbDatenbankAlias.trimmed();
    if (alias.contains(QLatin1Char('/')))
        return alias;
    return dbDatenbankOrdner + alias + QStringLiteral(".fdb");
}

// A local entry leaves the host unset and names a file; a remote one passes the alias, which the
// server resolves itself. Both use the program's database user.
db::ConnectionParams TDatenbanken::VerbindungsParameter(const TDatenbank &e) const
{
    db::ConnectionParams p;
    if (e.IstLokal()) {
        p.database = LokaleDatenbankDatei(e);
    } else {
        const QString adresse = e.dbServer->dbsServerAdresse.trimmed();
        const QString port = e.dbServer->dbsServerPort.trimmed();
        p.host = adresse.isEmpty() ? dbServerAdresseStandard : adresse;
        p.port = (port.isEmpty() ? dbServerPortStandard : port).toInt();
        p.database = e.dbDatenbankAlias.trimmed();
    }
    p.user = dbZugang.programUser;
    p.password = dbZugang.programPassword;
    return p;
}

// Throws when the INI file is missing; the count has been reset to 0 by then, and with it
// IstDatenbankAktivierbar refuses every number. Otherwise it returns 0 even if no entry was found,
// so callers look at dbAnzahl.
int TDatenbanken::AktualisiereDatenbanken(db::FbConnection *c, db::FbTransaction *t)
{
    if (dbZuBeauskunftendeINIDatei.trimmed().isEmpty())
        dbZuBeauskunftendeINIDatei = INIDatei();
    dbAnzahl = 0;
    for (auto &e : dbListeDatenbanken) {
        const int gelesen = e->LeseEinstellungenEin(dbZuBeauskunftendeINIDatei);
        if (gelesen == 0) {
            e->SetIB_Connection(c);
            e->SetIB_Transaction(t);
            ++dbAnzahl;
        } else if (gelesen == 253) {
            // An entry gone from the file is no company any more.
            e->dbDatenbankName.clear();
            e->dbDatenbankAlias.clear();
            e->dbDatenbankPfad.clear();
        }
    }
    return 0;
}

// A local company needs a stored path to an existing file. A remote one passes without a path, as
// its file is out of reach from here; Anmelden fills the path in after attaching.
bool TDatenbanken::IstDatenbankAktivierbar(int n) const
{
    const TDatenbank *e = dbHoleDatenbank(n);
    if (dbAnzahl < 1 || !e || e->dbDatenbankName.isEmpty())
        return false;
    return !e->IstLokal() || QFileInfo::exists(e->dbDatenbankPfad);
}

// Aims the shared connection at entry n without attaching it. True without an entry or connection
// means there was nothing to set; false means detaching or setting the parameters threw.
bool TDatenbanken::VerbindungKonfigurieren(int n)
{
    TDatenbank *e = dbHoleDatenbank(n);
    if (!e || !e->dbIB_Connection)
        return true;
    try {
        if (e->dbIB_Connection->isConnected())
            e->dbIB_Connection->detach();
        db::ConnectionParams p = VerbindungsParameter(*e);
        const db::ConnectionParams bisher = e->dbIB_Connection->params();
        // VerbindungsParameter builds a fresh set that knows nothing of these two settings, so
        // they are carried over from the connection; otherwise each logon would put them back to
        // the defaults.
        p.forcedWrites = bisher.forcedWrites;
        p.reservePageSpace = bisher.reservePageSpace;
        if (p.isEmbedded())
            p.pageBuffers = db::fittedPageBuffers(p.database);
        e->dbIB_Connection->setParams(p);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// A negative number selects the standard database. An entry that cannot be activated is refused
// before the log-off, so the current company stays logged on; after that point a failure leaves no
// company logged on. Connection errors are shown through VerbindungsfehlerAnzeigen, not thrown.
bool TDatenbanken::Anmelden(int DatenbankNummer)
{
    const int n = DatenbankNummer < 0 ? dbStandardDatenbank : DatenbankNummer;
    if (!IstDatenbankAktivierbar(n) || !dbHoleDatenbank(n)->dbIB_Connection)
        return false;
    Abmelden();
    if (!VerbindungKonfigurieren(n))
        return false;
    TDatenbank *e = dbHoleDatenbank(n);
    bool ergebnis = false;
    QString fehlerText;
    m_anmeldungNummer = n;
    m_konsistenzfehlerGemeldet.remove(n);
    // Compared again after the loop: a rise means some step met a consistency error, even if that
    // step swallowed the exception.
    const quint64 konsistenzfehlerVorher = db::consistencyErrorCount();
    bool abschaltungGeprueft = false;
    for (int versuch = 0; versuch < kVerbindungsVersuche; ++versuch) {
        try {
            e->dbIB_Connection->attach();
            // A maintenance run of ours that was killed leaves the database shut for everyone else.
            if (!abschaltungGeprueft) {
                // Set before the call, so the check runs once per logon and a retry does not
                // repeat it.
                abschaltungGeprueft = true;
                VerwaisteWartungsAbschaltungBeenden(DatenbankZugang(*this, *e), *e->dbIB_Connection);
            }
            // The path in the file has priority, then the one the server reports. It is written
            // back to the INI file, so later starts know it without asking.
            if (e->dbIB_Connection->isConnected() && e->dbDatenbankPfad.isEmpty()) {
                QString pfad = IniWertLesen(INIDatei(), sektion(n), QStringLiteral("DatabaseCompletePath")).trimmed();
                if (pfad.isEmpty())
                    pfad = e->dbIB_Connection->serverFilePath();
                if (!pfad.isEmpty()) {
                    IniWertSchreiben(INIDatei(), sektion(n), QStringLiteral("DatabaseCompletePath"), pfad);
                    e->dbDatenbankPfad = pfad;
                }
            }
            // Has to precede AktiveDatenbankSetzen, which copies dbVersion from the entry to the
            // active database.
            e->ErmittleGespeicherteDatenbankVersion();
            AktiveDatenbankSetzen(n);
            if (StartBildschirmFortschritt) {
                StartBildschirmFortschritt(4, QStringLiteral("Kleinstammdaten auslesen..."));
                StartBildschirmFortschritt(5, QStringLiteral("Benutzer auslesen..."));
            }
            if (BenutzerListeNeuLaden)
                BenutzerListeNeuLaden(e->dbIB_Transaction);
            GuardedApplication::connectionBackAfterLogon();
            ergebnis = true;
            break;
        } catch (const db::FbError &err) {
            fehlerText = err.message();
            dbLetzteFehlerNummer = int(err.errorCode());
            // A full shutdown left by a killed maintenance takes no attachment at all.
            if (!abschaltungGeprueft && err.errorCode() == kDatenbankAbgeschaltet) {
                abschaltungGeprueft = true;
                if (VerwaisteWartungsAbschaltungBeenden(DatenbankZugang(*this, *e), *e->dbIB_Connection)) {
                    // Cannot loop endlessly: abschaltungGeprueft is already set, so this branch is
                    // taken at most once per logon.
                    --versuch; // the attempt that met the shutdown does not count
                    continue;
                }
            }
            // Tested before the I/O error below, since an error that carries both codes would
            // otherwise be retried up to ten times although the other window keeps the file. The
            // number is replaced so that VerbindungsfehlerMeldung finds the matching text.
            if (err.hasCode(kAndereEngineInstanz)) {
                // Said in German; the engine's English text tells the user nothing more.
                dbLetzteFehlerNummer = int(kAndereEngineInstanz);
                fehlerText = QStringLiteral("Fehlercode: %1").arg(kAndereEngineInstanz);
                break;
            }
            if (err.errorCode() != kEinAusgabeFehler)
                break;
            QThread::msleep(unsigned(dbWiederholungsPauseMs));
        } catch (const FeroltException &err) {
            // No error number is set here. Unless an earlier attempt left one, it is still the 0
            // from Abmelden, which leads to the general message with this text as its detail.
            fehlerText = err.message();
            break;
        }
    }
    m_anmeldungNummer = -1;
    // A damaged database is no successful logon, even where a step only logged the error; its
    // message has been shown already.
    const bool beschaedigt = db::consistencyErrorCount() != konsistenzfehlerVorher;
    if (beschaedigt || !ergebnis) {
        ergebnis = false;
        if (e->dbIB_Connection->isConnected())
            e->dbIB_Connection->detach();
        // AktiveDatenbankSetzen may have set the number already when a later step failed or the
        // damage was noticed, so it is taken back.
        dbNummerAktiveDatenbank = -1;
        if (!beschaedigt && VerbindungsfehlerAnzeigen)
            VerbindungsfehlerAnzeigen(VerbindungsfehlerMeldung(QString::number(dbLetzteFehlerNummer)), fehlerText);
    }
    return ergebnis;
}

// Can be called without a connection; it then just resets the two numbers. The name and path in
// dbAktiveDatenbank stay until the next AktiveDatenbankSetzen.
bool TDatenbanken::Abmelden()
{
    if (dbAktiveDatenbank->IstVerbunden()) {
        // Ended while the connection is still attached, before the detach below takes it away.
        if (EreignisseBeenden)
            EreignisseBeenden();
        const QString datenbank = dbAktiveDatenbank->dbIB_Connection->params().connectionString();
        dbAktiveDatenbank->dbIB_Connection->detach();
        // The lists' counts keep attachments of their own: they go with the log-off.
        db::FbBackgroundCount::detachAll(datenbank);
    }
    dbNummerAktiveDatenbank = -1;
    dbLetzteFehlerNummer = 0;
    return true;
}

// If the logon to n fails, the previous company is logged on again, and true then stands for that
// return. With no company active before, vorher is -1 and Anmelden falls back to the standard
// database.
bool TDatenbanken::Wechseln(int n)
{
    if (dbAnzahl < 1 || n == dbNummerAktiveDatenbank)
        return false;
    const int vorher = dbNummerAktiveDatenbank;
    if (Anmelden(n))
        return true;
    return Anmelden(vorher);
}

void TDatenbanken::AktiveDatenbankZuruecksetzen()
{
    TDatenbank &a = *dbAktiveDatenbank;
    a.dbDatenbankName.clear();
    a.dbDatenbankAlias.clear();
    a.dbDatenbankPfad.clear();
    a.dbServer->dbsServerAdresse.clear();
    a.dbServer->dbsServerProtokoll = dbProtokollLokal;
    a.dbImportierteKontakteVorhanden = false;
    a.dbImportierteAnschriftenVorhanden = false;
    a.dbImportierteAnsprechpartnerVorhanden = false;
    a.dbImportierteProdukteVorhanden = false;
    a.dbImportiertePreiseVorhanden = false;
}

// Copies entry n into the active object and finds out which tables hold imported rows. It runs
// queries, so the connection must be attached. An unknown number changes nothing.
void TDatenbanken::AktiveDatenbankSetzen(int n)
{
    const TDatenbank *e = dbHoleDatenbank(n);
    if (dbAnzahl < 1 || !e)
        return;
    AktiveDatenbankZuruecksetzen();
    TDatenbank &a = *dbAktiveDatenbank;
    a.dbIB_Connection = e->dbIB_Connection;
    a.dbIB_Transaction = e->dbIB_Transaction;
    a.dbDatenbankName = e->dbDatenbankName;
    a.dbDatenbankAlias = e->dbDatenbankAlias;
    a.dbDatenbankPfad = e->dbDatenbankPfad;
    a.dbServer->dbsServerAdresse = e->dbServer->dbsServerAdresse;
    a.dbServer->dbsServerPort = e->dbServer->dbsServerPort;
    a.dbServer->dbsServerProtokoll = e->dbServer->dbsServerProtokoll;
    a.dbOptimierungAktiv = e->dbOptimierungAktiv;
    a.dbAnzahlDatensaetzeFuerGridmode = e->dbAnzahlDatensaetzeFuerGridmode;
    a.dbVersion = e->dbVersion;

    // Each table is asked only when it has the import flag: the product tables may not exist yet.
    // One catalogue query tells which of them have it.
    db::FbCursor q(a.dbIB_Connection, a.dbIB_Transaction);
    const struct { bool *flag; const char *tabelle; } kTests[] = {
        {&a.dbImportierteKontakteVorhanden, "BAS_CONTACTS"},
        {&a.dbImportierteAnschriftenVorhanden, "BAS_CONTACT_ADDRESSES"},
        {&a.dbImportierteAnsprechpartnerVorhanden, "BAS_CONTACT_PERSONS"},
        {&a.dbImportierteProdukteVorhanden, "BAS_PRODUCTS"},
        {&a.dbImportiertePreiseVorhanden, "BAS_PRODUCTS_PRICES"},
    };
    // The trim is needed because Firebird pads system table names with blanks, and the comparison
    // with the names in kTests is exact.
    q.sql() << QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATION_FIELDS")
            << QStringLiteral("where (RDB$FIELD_NAME = 'IMPORTED') and (RDB$RELATION_NAME starting with 'BAS_')");
    q.open();
    QStringList mitImport;
    for (; !q.eof(); q.next())
        mitImport << q.fieldByIndex(0).asString();
    q.close();
    for (const auto &t : kTests) {
        *t.flag = false;
        if (!mitImport.contains(QLatin1String(t.tabelle)))
            continue;
        q.sql().clear();
        // One row is enough to answer the question, so the query stops at the first. The table
        // name has to be inserted as text because SQL takes no parameter for it; it comes from the
        // fixed list above.
        q.sql() << QStringLiteral("select first 1 ID from %1 where IMPORTED = -1").arg(QLatin1String(t.tabelle));
        q.open();
        *t.flag = !q.eof();
        q.close();
    }
    // The numbers are set last: if one of the queries throws, the database does not count as
    // active.
    a.dbDatenbankNummer = n;
    dbNummerAktiveDatenbank = n;
}

// The format "name (path)" is the key by which DatenbankNummerZuDatenbankName finds the entry
// again, so both have to change together.
int TDatenbanken::ComboBoxMitListeDatenbankenFuellen(QStringList &items) const
{
    items.clear();
    for (const auto &e : dbListeDatenbanken)
        if (!e->dbDatenbankName.isEmpty())
            items << QStringLiteral("%1 (%2)").arg(e->dbDatenbankName, e->dbDatenbankPfad);
    return 0;
}

// Each item carries the company number, so a choice needs no search by text and companies of the
// same name stay distinct.
int TDatenbanken::ComboboxFuellenMandantenAuswahl(ferolt::ui::PickItemList &items) const
{
    items.clear();
    for (const auto &e : dbListeDatenbanken)
        if (!e->dbDatenbankName.isEmpty())
            items.add(e->dbDatenbankName, e->dbDatenbankNummer);
    return 0;
}

// Expects the complete text from ComboBoxMitListeDatenbankenFuellen, in any case: "muster
// (/db/m.fdb)" finds the entry "Muster" with path "/db/M.fdb", but "Muster" alone gives -1. Of two
// equal entries the lower number wins.
int TDatenbanken::DatenbankNummerZuDatenbankName(const QString &name) const
{
    const QString gesucht = name.toUpper();
    for (const auto &e : dbListeDatenbanken)
        if (QStringLiteral("%1 (%2)").arg(e->dbDatenbankName, e->dbDatenbankPfad).toUpper() == gesucht)
            return e->dbDatenbankNummer;
    return -1;
}
