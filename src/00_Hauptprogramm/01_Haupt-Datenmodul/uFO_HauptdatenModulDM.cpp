/*
 * Sets up the program-wide state in a fixed order and takes it down again: transaction and pools
 * first, then the global object, the folders, and the settings read from those folders. The
 * database objects share one connection, and a transaction handed in without a connection is bound
 * to it. Pool objects are marked by their tag, 0 for free and 1 for lent, and are cleaned when
 * lent, not when they come back. The lock test of row sets relies on transactions that do not
 * wait, so a held row shows up as an error at once.
 */
#include "uFO_HauptdatenModulDM.h"

#include "CardViewStyleSheets.h"
#include "CipherKeyFile.h"
#include "ColourEngineHooks.h"
#include "GlobalParts.h"
#include "PlainMessage.h"
#include "ProgramDatabaseAccount.h"
#include "uFO_Textanzeige01.h"
#include "uUN_BenutzerDatensatzSperrung.h"
#include "uUN_Datenbanken.h"
#include "uUN_Fehlerprotokoll.h"
#include "uUN_Global.h"
#include "uUN_INIundRegistry.h"
#include "uUN_StartParameter.h"
#include "uUN_Standardmeldungen.h"

#include "uUN_Konfiguration.h"

#include "platform/db/FbError.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/SharedStyles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Set in DataModuleCreate and cleared in DataModuleDestroy, there only if it still points to the
// module being destroyed.
TFO_HauptdatenModulDM *moduleInstance = nullptr;

// Firebird can report a row held by another transaction under either code, so
// DatenSaetzeInBearbeitung treats both as a conflict and passes other errors on.
constexpr qint64 LockConflictCode = 335544345;
constexpr qint64 DeadlockCode = 335544336;

// Gives a folder with forward slashes and one closing slash, so that callers can append a file
// name directly. An empty folder would become "/", the root of the file system, which is why
// ordnerAusFip returns before calling this for an empty value.
QString mitTrenner(const QString &ordner)
{
    QString o = ordner;
    o.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return o.endsWith(QLatin1Char('/')) ? o : o + QLatin1Char('/');
}

// A folder of the installation-paths file; relative ones are taken from the program folder.
QString ordnerAusFip(const QString &wert, const QString &programmOrdner)
{
    QString w = wert.trimmed();
    w.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty result means "not set" and lets the caller choose its own fallback.
    if (w.isEmpty())
        return QString();
    // An absolute path is kept, a relative one is joined to the program folder, and cleanPath
    // resolves the dots: "..\Daten" with the program folder "C:/Ferolt/Prog/" gives
    // "C:/Ferolt/Daten/".
    return mitTrenner(QDir::cleanPath(QDir(programmOrdner).absoluteFilePath(w)));
}

} // namespace

QString BenutzerDatenOrdner(const QString &programmOrdner)
{
    // The closing slash must be there before the file name is appended in the next step.
    const QString ordner = mitTrenner(programmOrdner);
    const QString root = ordnerAusFip(IniWertLesen(ordner + QStringLiteral("Ferolt.fip"), QStringLiteral("InstallPaths"), QStringLiteral("Root")), ordner);
    return root.isEmpty() ? ordner : root;
}

QString DatenordnerEinerAnderenInstallation(const QString &programmOrdner)
{
    const auto gleich = [](const QString &a, const QString &b) {
        // Canonical paths resolve links and different spellings of the same folder. They are empty
        // for a path that does not exist, so two missing folders must not count as equal.
        const QString ka = QFileInfo(a).canonicalFilePath(), kb = QFileInfo(b).canonicalFilePath();
        return !ka.isEmpty() && ka == kb;
    };
    const QString ordner = mitTrenner(programmOrdner);
    const QString daten = BenutzerDatenOrdner(ordner);
    // Without a different data folder that has its own installation file there is no other
    // installation to report.
    if (gleich(daten, ordner) || !QFileInfo::exists(daten + QStringLiteral("Ferolt.fip")))
        return QString();
    // A copy holds the data it was copied with; a program folder that keeps its data elsewhere does not.
    if (!QFileInfo::exists(ordner + QStringLiteral("Ferolt.ini")) && !QFileInfo(ordner + QStringLiteral("Database")).isDir())
        return QString();
    // The data folder counts as an installation only when its own Ferolt.fip leads back to itself.
    // If C:/B/ is a copy of C:/A/ and both files name C:/A/ as Root, A resolves to A and "C:/A/"
    // is returned. If A named a third folder, the result would be empty.
    return gleich(BenutzerDatenOrdner(daten), daten) ? daten : QString();
}

TFO_HauptdatenModulDM *TFO_HauptdatenModulDM::instance() { return moduleInstance; }

// The transaction takes the address of the connection, so IB_ConnectionMain must stay declared
// before IB_TransactionMain in the class; members are built in that order and destroyed in
// reverse.
TFO_HauptdatenModulDM::TFO_HauptdatenModulDM(const QString &programmOrdner, QObject *parent)
    : QObject(parent), IB_TransactionMain(&IB_ConnectionMain), m_stile(std::make_unique<ferolt::ui::SharedStyles>())
{
    setObjectName(QStringLiteral("FO_HauptdatenModulDM"));
    m_programmOrdner = mitTrenner(programmOrdner.isEmpty() ? QCoreApplication::applicationDirPath() : programmOrdner);

    db::TransactionOptions optionen;
    optionen.isolation = db::Isolation::ReadCommitted;
    // A row another user holds must fail at once, so the lock tests and the post retries see it.
    optionen.wait = false;
    optionen.autoCommit = true;
    IB_TransactionMain.setOptions(optionen);
    connect(&IB_ConnectionMain, &db::FbConnection::errorOccurred, this, &TFO_HauptdatenModulDM::IB_ConnectionMainError);

    for (int i = 0; i < PoolGroesse; ++i) {
        m_queries[size_t(i)] = std::make_unique<db::FbQuery>(&IB_ConnectionMain, &IB_TransactionMain);
        // Names count from 01 while the array counts from 0: index 0 is "IBOQueryTEMP01", index 19
        // is "IBOQueryTEMP20". The accessor IBOQueryTEMP subtracts the one again.
        m_queries[size_t(i)]->setObjectName(QStringLiteral("IBOQueryTEMP%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        m_queries[size_t(i)]->setReadOnly(true);
        m_cursors[size_t(i)] = std::make_unique<db::FbCursor>(&IB_ConnectionMain, &IB_TransactionMain);
        m_cursors[size_t(i)]->setObjectName(QStringLiteral("IB_CursorTEMP%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        m_cursors[size_t(i)]->setReadOnly(true);
    }
    DataModuleCreate();
}

// The members still exist while the destructor body runs, so the cleanup can use the pools, the
// lock object and the connection.
TFO_HauptdatenModulDM::~TFO_HauptdatenModulDM() { DataModuleDestroy(); }

void TFO_HauptdatenModulDM::DataModuleCreate()
{
    // Has to come first, because the steps below, ErmittleSystemPfade among them, reach their data
    // through Global(). The module owns this object and deletes it in DataModuleDestroy.
    auto *global = new TGlobal(m_programmOrdner);
    setGlobal(global);
    moduleInstance = this;
    m_sperrung = std::make_unique<TBenutzerDatensatzSperrung>();
    m_cardViews = std::make_unique<TCardViewStyleRepository>();
    // The callback captures this module and therefore must be taken back before the module goes;
    // DataModuleDestroy does that before it releases m_sperrung.
    standardmeldungen::setLockHolderDescriber([this](int datensatzID, const QString &tabellenName) {
        return m_sperrung ? m_sperrung->BenutzerInformationenZuSperreHolen(datensatzID, tabellenName) : QString();
    });
    // Messages show amounts in the firm's format: its currency's symbol where the settings put it.
    standardmeldungen::setAmountFormatter([](double betrag) {
        // The settings are looked up at each call, so a changed format applies to the next
        // message. Without settings or with an empty format, two decimals without a currency
        // symbol are used.
        const TGrundEinstellungen *g = AktiveGrundEinstellungen();
        return ferolt::format::formatPrintf(g && !g->FormatierungsFormatBetraege.isEmpty() ? g->FormatierungsFormatBetraege
                                                                                          : QStringLiteral("%2.2f"),
                                            betrag);
    });
    // Must run before ErmittleSystemPfade, which takes a settings folder given at program start
    // from these parameters.
    StartParameter->StartParameterEinlesen();

    TFrontend &frontend = *global->glFrontend;
    frontend.ftVersion = QStringLiteral("3.0.2.8");
    frontend.ftHauptversion = frontend.ftVersion.section(QLatin1Char('.'), 0, 0);
    frontend.ftName = QStringLiteral("Ferolt Warenwirtschaft");
    frontend.ftSprache = spDeutsch;
    global->glInstallation->isLand = QStringLiteral("DE");

    // From here on, files are found through glPfade; a step that reads the ini file or a folder
    // must not move above this call.
    ErmittleSystemPfade();
    // Whether windows may scale with the desktop's font, decided once per start (the user is asked
    // once when the desktop's font is larger); the colours below follow it.
    global->glControlSkalierung->setIniDatei(global->glPfade->iniDateiName());
    global->glControlSkalierung->SkalierungsverfuegbarkeitErmitteln();
    // The colour file, the shared styles and the user skin (the hook of the colours library).
    if (global->glFarbEngine && colourEngineHooks().starten)
        colourEngineHooks().starten(*global->glFarbEngine, global->glPfade->pfFarbDateien);

    const TPfade &pfade = *global->glPfade;
    // The .chm file wins when both exist. With neither, no help file is set, but the help folder
    // still is.
    const QString chm = pfade.pfHilfeDatei + QStringLiteral("Hilfe.chm");
    const QString hlp = pfade.pfHilfeDatei + QStringLiteral("Hilfe.hlp");
    if (QFileInfo::exists(chm))
        global->glHilfeSystem->setHilfeDatei(chm);
    else if (QFileInfo::exists(hlp))
        global->glHilfeSystem->setHilfeDatei(hlp);
    global->glHilfeSystem->hsHilfeOrdner = pfade.pfHilfeDatei;

    global->glFehlerProtokoll->EinstellungenSetzen(pfade.pfBenutzerDaten + QStringLiteral("ErrorLog/"), frontend.ftVersion, true);
    // The error protocol sent to support is written into the user's own folder.
    TFO_Textanzeige01::setBenutzerDatenOrdner(pfade.pfBenutzerDaten);
    // The maker's support address is the deployment's, the one the update window names too.
    TFO_Textanzeige01::setSupportAdresse(
        IniWertLesen(pfade.pfFrontend + QStringLiteral("Ferolt.fip"), QStringLiteral("Onlineupdate"), QStringLiteral("SupportEMail")).trimmed());
    // Picture-file filters and the system icon lists join here.
    global->glInstallation->isFormatierungMwStSatze = QStringLiteral("%2.2f %%");
    global->glAutomatischeAnmeldung->HoleEinstellungen(pfade.iniDateiName());
    global->glHilfeSystem->Aktivieren();

    const QString sektion = QStringLiteral("System Configuration");
    global->glInstallation->isInstallationsart =
        TInstallation::InstallationsartAusText(IniWertLesen(pfade.iniDateiName(), sektion, QStringLiteral("Installationsart")), true);
    // The network root of a workstation is completed by the configuration once it exists.
    global->glInstallation->isOnlineDiensteNutzen =
        IniWertLesen(pfade.iniDateiName(), sektion, QStringLiteral("OnlineDiensteAktivieren")).toUpper() == QLatin1String("TRUE");
    // Focus drawing joins here.
    global->glFarbeinstellungen->feFarbverlaufEndePositionstoolbarPanelsVorgang = 14408667;

    // The main connection's fixed settings; server and database are set at each logon.
    db::ConnectionParams params;
    const ProgramDatabaseAccount konto = programDatabaseAccount(pfade.iniDateiName());
    params.user = konto.user;
    params.password = konto.password;
    params.charset = QStringLiteral("UTF8");
    params.dialect = 3;
    params.forcedWrites = true;
    params.reservePageSpace = true;
    IB_ConnectionMain.setParams(params);
}

// Undoes the setup in an order that matters: data sets are closed and locks released while the
// connection is attached, and TGlobal goes last because a connection error during these steps is
// still recorded in it.
void TFO_HauptdatenModulDM::DataModuleDestroy()
{
    for (auto &q : m_queries)
        q->close();
    for (auto &c : m_cursors)
        c->close();
    // Its lock transactions are rolled back while the connection still exists.
    standardmeldungen::setLockHolderDescriber({});
    standardmeldungen::setAmountFormatter({});
    m_sperrung.reset();
    IB_ConnectionMain.detach();
    // The reporting and evaluation modules are released here once they exist.
    if (moduleInstance == this)
        moduleInstance = nullptr;
    // The global pointer is cleared before the object is deleted, so that code testing Global()
    // while the destructor runs finds null and not a half-destroyed object.
    TGlobal *global = Global();
    setGlobal(nullptr);
    delete global;
}

// Keeps the number of the last error for later queries. The null test covers errors that arrive
// before DataModuleCreate or after TGlobal has been released.
void TFO_HauptdatenModulDM::IB_ConnectionMainError(const db::FbError &error)
{
    if (TGlobal *global = Global())
        global->glDatenbanken->dbLetzteFehlerNummer = int(error.errorCode());
}

int TFO_HauptdatenModulDM::ErmittleSystemPfade()
{
    TPfade &p = *Global()->glPfade;
    p.pfFrontend = m_programmOrdner;
    const QString fip = p.pfFrontend + QStringLiteral("Ferolt.fip");

    const QString einstellungsPfad = StartParameter->Anwendung().EinstellungsPfad.trimmed();
    if (!einstellungsPfad.isEmpty() && QFileInfo(einstellungsPfad).isDir())
        p.pfSettings = mitTrenner(QDir(einstellungsPfad).absolutePath());

    const QString sektion = QStringLiteral("InstallPaths");
    if (QFileInfo::exists(fip)) {
        // An empty Root or Settings falls back to the program folder's own, never to the root
        // of the file system.
        const QString root = BenutzerDatenOrdner(p.pfFrontend);
        p.pfBenutzerDaten = root;
        p.pfINIDatei = root;
        // Not empty when the start parameter has supplied the folder, which then takes precedence
        // over the file.
        if (p.pfSettings.isEmpty()) {
            p.pfSettings = ordnerAusFip(IniWertLesen(fip, sektion, QStringLiteral("Settings")), p.pfFrontend);
            if (p.pfSettings.isEmpty())
                p.pfSettings = p.pfFrontend + QStringLiteral("Settings/");
        }
        p.pfTemplates = root + QStringLiteral("Templates/");
        p.pfHelpDesk = root + QStringLiteral("HelpDesk/");
        // Stays empty when the file has no NetworkRoot, unlike the branch without a file, which
        // uses the user-data folder.
        p.pfNetzwerkDatenverzeichnis = ordnerAusFip(IniWertLesen(fip, sektion, QStringLiteral("NetworkRoot")), p.pfFrontend);
    } else {
        if (p.pfSettings.isEmpty())
            p.pfSettings = p.pfFrontend + QStringLiteral("Settings/");
        p.pfBenutzerDaten = p.pfFrontend;
        p.pfINIDatei = p.pfFrontend;
        p.pfTemplates = p.pfFrontend + QStringLiteral("Templates/");
        p.pfHelpDesk = p.pfFrontend + QStringLiteral("HelpDesk/");
        p.pfNetzwerkDatenverzeichnis = p.pfBenutzerDaten;
    }
    // These folders derive from pfSettings, pfFrontend and pfBenutzerDaten, so they can be set
    // only after both branches have settled those.
    p.pfSettingsFormStorage = p.pfSettings + QStringLiteral("FormStorage/");
    p.pfSkins = p.pfSettings + QStringLiteral("Skins/");
    p.pfHilfeDatei = p.pfFrontend + QStringLiteral("Help/");
    p.pfSprachDateien = p.pfFrontend + QStringLiteral("Language/");
    p.pfFarbDateien = p.pfSettings + QStringLiteral("Colors/");
    p.pfOnlineupdate = p.pfBenutzerDaten + QStringLiteral("Onlineupdate/");
    p.pfGBakDatei = p.pfFrontend;
    p.pfGFixDatei = p.pfFrontend;
    // Needs pfINIDatei, and runs before DataModuleCreate reads the database account from the ini
    // file.
    cipherkeys::useInstallationKeys(p.pfINIDatei);
    return 0;
}

db::FbTransaction *TFO_HauptdatenModulDM::gewaehlteTransaktion(db::FbTransaction *Transaktion)
{
    db::FbTransaction *t = Transaktion ? Transaktion : &IB_TransactionMain;
    // Changes the caller's object: a transaction without a connection is bound to the main one,
    // while one that already has a connection keeps it.
    if (!t->connection())
        t->setConnection(&IB_ConnectionMain);
    return t;
}

// Brings a pool object back to its basic state at the moment it is lent, whatever the former
// borrower changed, and marks it as lent. Cursors pass through here too. A property that borrowers
// may change must be reset here, or it leaks into the next use.
void TFO_HauptdatenModulDM::zuruecksetzen(db::FbQuery &q, db::FbTransaction *Transaktion, bool AnweisungBehalten)
{
    q.close();
    // Handlers a former borrower connected must not fire for the next one.
    QObject::disconnect(&q, nullptr, nullptr, nullptr);
    // A kept statement also keeps its parameter setting, since changing either would defeat the
    // reuse of the prepared statement.
    if (!AnweisungBehalten) {
        q.sql().clear();
        q.setParamCheck(true);
    }
    if (!q.connection())
        q.setConnection(&IB_ConnectionMain);
    q.setTransaction(gewaehlteTransaktion(Transaktion));
    q.setReadOnly(true);
    q.setLive(false);
    q.clearGeneratorLinks();
    q.setKeyLinks({});
    q.setUpdateTable(QString());
    // The statement stays with the query: the next borrower asking the same text uses it again.
    q.setTag(1);
}

// Takes the first pool query whose tag is 0. The flag given to the handle tells a pool object
// (true) from one made for this call alone (false).
TempQuery TFO_HauptdatenModulDM::HoleFreieTEMPQuery(db::FbTransaction *Transaktion)
{
    for (auto &q : m_queries) {
        if (q->tag() == 0) {
            zuruecksetzen(*q, Transaktion);
            return TempQuery(q.get(), true);
        }
    }
    // Reached only when all pool queries are lent. The new object needs no reset, just the
    // read-only setting and the tag.
    auto *q = new db::FbQuery(&IB_ConnectionMain, gewaehlteTransaktion(Transaktion));
    q->setReadOnly(true);
    q->setTag(1);
    return TempQuery(q, false);
}

TempCursor TFO_HauptdatenModulDM::HoleFreienTEMPCursor(db::FbTransaction *Transaktion)
{
    for (auto &c : m_cursors) {
        if (c->tag() == 0) {
            zuruecksetzen(*c, Transaktion);
            return TempCursor(c.get(), true);
        }
    }
    auto *c = new db::FbCursor(&IB_ConnectionMain, gewaehlteTransaktion(Transaktion));
    c->setReadOnly(true);
    c->setTag(1);
    plainMessage(QStringLiteral("Mehr TempCursor benötigt als vorhanden"));
    return TempCursor(c, false);
}

namespace {

// Whether the line is the pieces one after the other.
bool ausTeilen(const QString &zeile, std::initializer_list<QStringView> teile)
{
    // Compares piece by piece without building the joined text. For the line "SELECT 12" and the
    // pieces "SELECT " and "1", pos goes from 0 to 7 to 8; both pieces match, but 8 is not the
    // length 9, so the answer is false.
    qsizetype pos = 0;
    for (QStringView t : teile) {
        // The length test must come first, because sliced() requires a range that lies within the
        // string.
        if (zeile.size() - pos < t.size() || QStringView(zeile).sliced(pos, t.size()) != t)
            return false;
        pos += t.size();
    }
    return pos == zeile.size();
}

} // namespace

// Looks for a free cursor that already holds this exact statement, then for one to refill, and
// falls back to the other overload when none is free.
TempCursor TFO_HauptdatenModulDM::HoleFreienTEMPCursor(db::FbTransaction *Transaktion,
                                                      std::initializer_list<QStringView> Anweisung)
{
    // Else the first free one that holds no statement yet, so that reads of several texts each
    // keep theirs; when every free one holds one, the first free.
    db::FbCursor *frei = nullptr;
    for (auto &c : m_cursors) {
        if (c->tag() != 0)
            continue;
        const bool haeltEine = c->holdsCurrentStatement();
        // The text alone is not enough: a statement read with parameter checking would treat a ":"
        // differently, so only cursors with it switched off qualify. The count test also makes
        // front() valid.
        if (haeltEine && !c->paramCheck() && c->sql().count() == 1 && ausTeilen(c->sql().lines().front(), Anweisung)) {
            zuruecksetzen(*c, Transaktion, true);
            return TempCursor(c.get(), true);
        }
        // The first free cursor is noted and gives way only to one without a statement. With free
        // cursors A (holds one), B and C (hold none), A is noted, B replaces it, and C changes
        // nothing.
        if (!frei || (!haeltEine && frei->holdsCurrentStatement()))
            frei = c.get();
    }
    TempCursor c;
    if (frei) {
        zuruecksetzen(*frei, Transaktion);
        c = TempCursor(frei, true);
    } else {
        c = HoleFreienTEMPCursor(Transaktion);
    }
    // The reset switched parameter checking on, so it is switched off here, before the text is
    // added.
    c->setParamCheck(false);
    qsizetype laenge = 0;
    for (QStringView t : Anweisung)
        laenge += t.size();
    QString zeile;
    zeile.reserve(laenge);
    for (QStringView t : Anweisung)
        zeile += t;
    // Added as one single line, because the search above recognises only statements of exactly one
    // line.
    c->sql() << zeile;
    return c;
}

// Tests for locks by writing: SET ID=ID changes no value, but the server must take each selected
// row for this transaction and fails if another one holds it. The result is also left in the
// member SperrMeldung.
bool TFO_HauptdatenModulDM::DatenSaetzeInBearbeitung(db::FbTransaction *Transaktion, const QString &Tabelle,
                                                       const QString &Bedingung, bool MeldungenZeigen)
{
    db::FbTransaction *t = gewaehlteTransaktion(Transaktion);
    // Remembered so that only a transaction started by this test is rolled back; one that was
    // already running keeps its earlier work and is left to the caller.
    const bool warGestartet = t->isActive();
    SperrMeldung = false;
    DatenSatzInBearbeitung_Pruefung = true;
    // Clears the flag on each way out, including the exception that is rethrown below.
    struct PruefungBeenden
    {
        bool &flag;
        ~PruefungBeenden() { flag = false; }
    } beenden{DatenSatzInBearbeitung_Pruefung};

    // Owned by this call, not one of the pool.
    db::FbQuery q(&IB_ConnectionMain, t);
    // Keeps a ":" inside Bedingung as plain text and not the start of a parameter.
    q.setParamCheck(false);
    // Without a condition the whole table is tested, so a single row held elsewhere is enough for
    // true.
    if (Bedingung.isEmpty())
        q.sql() << QStringLiteral("UPDATE ") + Tabelle + QStringLiteral(" SET ID=ID");
    else
        q.sql() << QStringLiteral("UPDATE ") + Tabelle + QStringLiteral(" SET ID=ID WHERE ") + Bedingung;
    try {
        q.execute();
    } catch (const db::FbError &e) {
        // Only a conflict is an answer to the question; any other database error goes on to the
        // caller.
        if (!(e.hasCode(LockConflictCode) || e.hasCode(DeadlockCode)))
            throw;
        SperrMeldung = true;
    }
    if (SperrMeldung) {
        if (MeldungenZeigen)
            MeldungHinweis(QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet!"));
        if (!warGestartet && t->isActive())
            t->rollback();
    }
    return SperrMeldung;
}

std::int8_t TFO_HauptdatenModulDM::DatenSatzInBearbeitung(db::FbTransaction *Transaktion, const QString &Tabelle, int ID,
                                                          bool MeldungenZeigen, bool SchreibschutzOptionAnzeigen,
                                                          const std::function<void(db::FbTransaction &)> &Mit)
{
    // The lock object takes the ID before the table name, the reverse of this method's order.
    return m_sperrung->IstDatensatzInBearbeitung(Transaktion, ID, Tabelle, MeldungenZeigen, SchreibschutzOptionAnzeigen, Mit);
}

bool TFO_HauptdatenModulDM::LoescheSperrDatensatz(const QString &Tabelle, int ID)
{
    return m_sperrung->LoescheSperrDatensatz(ID, Tabelle);
}

const TCardViewStyleSheet *TFO_HauptdatenModulDM::HoleZuVerwendendenCxCardViewStyleSheet(quint8 AdressArt,
                                                                                       bool ZielFormularIstSkalierbar,
                                                                                       bool HervorgehobenenStyleVerwenden)
{
    // A negative index stands for an address kind without a style sheet.
    const int index = cardViewStyleSheetIndex(AdressArt, HervorgehobenenStyleVerwenden);
    if (index < 0)
        return nullptr;
    if (ZielFormularIstSkalierbar)
        return &m_cardViews->at(index);
    // The unscaled sheets are built once, on first need, and then kept. Returned pointers lead
    // into repositories owned by this module and must not be used after it is gone.
    if (!m_cardViewsUnscaled)
        m_cardViewsUnscaled = std::make_unique<TCardViewStyleRepository>(true);
    return &m_cardViewsUnscaled->at(index);
}
