/*
 * Brings a database up to date by running a list of migration steps one after another, with their
 * work on a shared update transaction. Vorbereiten comes first: it settles which transaction is
 * used and has the subclass fill the lists. UpdatesDurchfuehren then follows the chain from the
 * stored version, while UpdateAuf runs a single entry. Both take the step's body from a
 * process-wide map and give it to SchrittAusfuehren, which reconnects, runs the body with a
 * context object and closes the step. Zero means success; any other status stops the chain, with
 * 253, 254 and 255 set here and others possible from a body or the bank hook.
 */
#include "uUN_UpdateSchrittModul.h"

#include "maintenance/uUN_DatenbankWartungsRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace {

// Null while the globals, the database holder or the active database is absent;
// CommitUndNeuAnmelden then falls back on the transaction's own connection.
db::FbConnection *aktiveVerbindung()
{
    TGlobal *g = Global();
    return g && g->glDatenbanken && g->glDatenbanken->dbAktiveDatenbank ? g->glDatenbanken->dbAktiveDatenbank->dbIB_Connection
                                                                        : nullptr;
}

} // namespace

std::map<QString, TUpdateSchrittKoerper> &updateSchrittKoerper()
{
    // Built on the first call, so a registration made during static initialisation finds the map
    // ready whatever the order of the source files.
    static std::map<QString, TUpdateSchrittKoerper> koerper;
    return koerper;
}

std::vector<db::SqlScript> MigrationsSkripte(const QString &Version)
{
    std::vector<db::SqlScript> skripte;
    const QDir ordner(QStringLiteral(":/db/migrations/") + Version);
    // Names sort as text, so a script ending in _10 comes before one ending in _2.
    for (const QString &name : ordner.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(ordner.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            skripte.push_back({name, QString::fromUtf8(f.readAll())});
    }
    return skripte;
}

std::uint8_t UpdateSchrittVerweigern(const QString &Version)
{
    MeldungHinweis(QStringLiteral("Update-Schritt %1 muss über eine gesonderte Upgrade-Datei stattfinden").arg(Version));
    return 255;
}

TUpdateSchrittKontext::TUpdateSchrittKontext(TUpdateSchrittModulBasis &modul, const TUpdateVersion &schritt)
    : m_modul(modul), m_schritt(schritt)
{
}

db::FbTransaction &TUpdateSchrittKontext::Transaktion() const { return m_modul.Transaktion(); }

void TUpdateSchrittKontext::Fortschritt(int k)
{
    m_modul.UpdateFortschrittMelden(m_schritt.Nummer, k, m_schritt.AnzahlUpdateSchritte);
}

// Work committed here stays in the database even if the same step fails later.
void TUpdateSchrittKontext::Commit()
{
    if (Transaktion().isActive())
        Transaktion().commit();
}

void TUpdateSchrittKontext::Skript(const QString &name)
{
    // The name must match exactly once the suffix is added: "IB_Script_2002_1" finds
    // "IB_Script_2002_1.sql". Without a match the exception below makes SchrittAusfuehren return
    // 254.
    for (const db::SqlScript &s : MigrationsSkripte(m_schritt.Nummer))
        if (s.name == name + QStringLiteral(".sql")) {
            Skript(s);
            return;
        }
    throw FeroltException(QStringLiteral("Das Skript %1 des Update-Schritts %2 fehlt.").arg(name, m_schritt.Nummer));
}

void TUpdateSchrittKontext::Skript(const db::SqlScript &skript) { db::FbScript::runOn(Transaktion(), skript); }

std::uint8_t TUpdateSchrittKontext::Abschluss(bool StempelSetzen)
{
    // Set first, so SchrittAusfuehren does not run the closing actions again after a body that
    // called this itself.
    m_abgeschlossen = true;
    // A refusal by the bank hook leaves before the version write, so this step is not recorded as
    // reached.
    if (const std::uint8_t bank = m_modul.BankdatenUpdateAusfuehren(m_schritt.Nummer); bank != 0)
        return bank;
    if (StempelSetzen)
        SystemDruckvorlagenVersionSetzen(&Transaktion(), m_schritt.Nummer, QDateTime::currentDateTime());
    // The version names the last step that completed; a failed write is caught by the driver's
    // reading of the version after the chain.
    DatenbankVersionSchreiben(&Transaktion(), m_schritt.Nummer);
    return 0;
}

TUpdateSchrittModulBasis::TUpdateSchrittModulBasis()
{
    db::FbConnection *c = aktiveVerbindung();
    db::TransactionOptions o;
    // A snapshot shows the database as it stood when the transaction started, plus its own
    // changes. The commit before each step therefore also gives that step a current view.
    o.isolation = db::Isolation::Snapshot;
    o.recordVersion = false;
    IB_TransactionUpdates = std::make_unique<db::FbTransaction>(c, o);
    IBOQueryUpdates = std::make_unique<db::FbQuery>(c, IB_TransactionUpdates.get());
    IBOQueryUpdates->setReadOnly(true);
}

TUpdateSchrittModulBasis::~TUpdateSchrittModulBasis()
{
    // The query goes first because it holds a plain pointer to the transaction. Work still open
    // here belongs to a failed or abandoned run and is rolled back; no exception may leave a
    // destructor.
    try {
        IBOQueryUpdates.reset();
        if (IB_TransactionUpdates->isActive())
            IB_TransactionUpdates->rollback();
    } catch (...) {
    }
}

// The query's transaction is the one in force, not the member: once Vorbereiten was given another,
// the steps work on that one.
db::FbTransaction &TUpdateSchrittModulBasis::Transaktion() const { return *IBOQueryUpdates->transaction(); }

void TUpdateSchrittModulBasis::Vorbereiten(db::FbTransaction *Transaktion)
{
    // Null keeps the transaction already set, which is the module's own on a first call.
    if (Transaktion)
        IBOQueryUpdates->setTransaction(Transaktion);
    // Emptied so that a repeated call does not double the entries. The lists are built here and
    // not in the constructor, where the subclass's override could not be reached yet.
    VersionsListe.clear();
    VorgaengerListe.clear();
    VersionsListeAufbauen();
}

// Both lists grow together, because UpdatesDurchfuehren pairs a step with its predecessor by
// index.
void TUpdateSchrittModulBasis::EintragHinzufuegen(const QString &Vorher, const QString &Nummer, int Einheiten, bool Bankdaten)
{
    TUpdateVersion v;
    v.Nummer = Nummer;
    v.AnzahlUpdateSchritte = Einheiten;
    v.BankdatenUpdate = Bankdaten;
    VersionsListe.append(v);
    VorgaengerListe.append(Vorher);
}

// Sums by list position: with entries of 3, 5 and 2 units, the first version gives 5 + 2 = 7 and
// the last gives 0.
int TUpdateSchrittModulBasis::AnzahlGesamtSchritte(const QString &ZuVersionsNummer) const
{
    int index = -1;
    for (int i = 0; i < VersionsListe.size(); ++i)
        if (VersionsListe[i].Nummer == ZuVersionsNummer)
            index = i;
    if (index < 0)
        return UnbekannteVersionSchritte();
    int summe = 0;
    for (int i = index + 1; i < VersionsListe.size(); ++i)
        summe += VersionsListe[i].AnzahlUpdateSchritte;
    return summe;
}

void TUpdateSchrittModulBasis::UpdateFortschrittMelden(const QString &AktuelleVersion, int AktuellerSchritt,
                                                       int GesamtAnzahlSchritte)
{
    if (OnUpdateProgress)
        OnUpdateProgress(this, AktuelleVersion, AktuellerSchritt, GesamtAnzahlSchritte);
}

std::uint8_t TUpdateSchrittModulBasis::BankdatenUpdateAusfuehren(const QString &Version)
{
    // The empty check keeps an empty version from matching a marker that was cleared because no
    // entry carries bank data.
    if (Version != VersionFuerAusfuehrungVonBankdatenUpdate || VersionFuerAusfuehrungVonBankdatenUpdate.isEmpty())
        return 0;
    return BankdatenUpdate ? BankdatenUpdate(Transaktion()) : 0;
}

std::uint8_t TUpdateSchrittModulBasis::SchrittOhneKoerper(const TUpdateVersion &Schritt)
{
    return UpdateSchrittVerweigern(Schritt.Nummer);
}

std::uint8_t TUpdateSchrittModulBasis::CommitUndNeuAnmelden()
{
    db::FbTransaction &t = Transaktion();
    db::FbConnection *c = aktiveVerbindung();
    if (!c)
        c = t.connection();
    try {
        // This also makes permanent what the previous step left open, its version write included,
        // so a 253 can concern the step before the one about to start.
        if (t.isActive())
            t.commit();
    } catch (const std::exception &) {
        try {
            // A lost attachment still holds its handle: only an answer shows it is connected.
            if (!c->isAlive())
                c->attach();
        } catch (const std::exception &) {
        }
        return 253;
    }
    // A fresh attachment, so the step's definitions meet no cached metadata of earlier ones. It
    // is the database owner's: the program's own account may not define tables ("There is no
    // privilege for this operation"). The program's account comes back after the chain.
    try {
        c->detach();
    } catch (const std::exception &) {
    }
    // The account has to change between detach and attach, since it takes effect only with a new
    // attachment.
    AlsEigentuemerAnmelden(*c);
    if (!c->isConnected())
        c->attach();
    return 0;
}

std::uint8_t TUpdateSchrittModulBasis::SchrittAusfuehren(const TUpdateVersion &Schritt, const TUpdateSchrittKoerper &Koerper)
{
    if (const std::uint8_t r = CommitUndNeuAnmelden(); r != 0)
        return r;
    try {
        TUpdateSchrittKontext k(*this, Schritt);
        const std::uint8_t r = Koerper(k);
        if (r != 0)
            return r;
        // A body that returns 0 without closing gets the closing actions here, and their result
        // becomes the step's status.
        return k.AbschlussGelaufen() ? 0 : k.Abschluss();
    } catch (...) {
        // Nothing is rolled back at this point: the callers skip their commit on a non-zero
        // status, and the destructor discards the module's own transaction.
        return 254;
    }
}

void TUpdateSchrittModulBasis::AlsEigentuemerAnmelden(db::FbConnection &c)
{
    TGlobal *g = Global();
    if (!g || !g->glDatenbanken || g->glDatenbanken->dbZugang.sysdbaUser.isEmpty())
        return;
    const DatabaseAccounts &konten = g->glDatenbanken->dbZugang;
    db::ConnectionParams p = c.params();
    // Saved only once per chain. On the second step the parameters already hold the owner's
    // account, which would otherwise replace the program's.
    if (!m_programmkonto)
        m_programmkonto = Programmkonto{&c, p.user, p.password};
    p.user = konten.sysdbaUser;
    p.password = konten.sysdbaPassword;
    c.setParams(p);
}

// The account is set on the connection only: the next attachment (the driver's check logs off
// and on again) is the program's own.
void TUpdateSchrittModulBasis::ProgrammkontoZuruecksetzen()
{
    if (!m_programmkonto)
        return;
    db::ConnectionParams p = m_programmkonto->verbindung->params();
    p.user = m_programmkonto->benutzer;
    p.password = m_programmkonto->kennwort;
    m_programmkonto->verbindung->setParams(p);
    // Cleared so that the next chain saves the account afresh.
    m_programmkonto.reset();
}

std::uint8_t TUpdateSchrittModulBasis::UpdateAuf(const QString &Nummer)
{
    for (const TUpdateVersion &s : VersionsListe) {
        const auto koerper = updateSchrittKoerper().find(s.Nummer);
        if (s.Nummer != Nummer)
            continue;
        const std::uint8_t r = koerper == updateSchrittKoerper().end() ? SchrittOhneKoerper(s) : SchrittAusfuehren(s, koerper->second);
        ProgrammkontoZuruecksetzen();
        if (r == 0 && IBOQueryUpdates->transaction() == IB_TransactionUpdates.get() && IB_TransactionUpdates->isActive())
            IB_TransactionUpdates->commit();
        return r;
    }
    // Reached when the number is not in the list; no step has run.
    return 0;
}

std::uint8_t TUpdateSchrittModulBasis::UpdatesDurchfuehren()
{
    VersionFuerAusfuehrungVonBankdatenUpdate.clear();
    // Searched from the end: with marks on the second and fifth entries, only the fifth runs the
    // hook.
    for (auto it = VersionsListe.rbegin(); it != VersionsListe.rend(); ++it)
        if (it->BankdatenUpdate) {
            VersionFuerAusfuehrungVonBankdatenUpdate = it->Nummer;
            break;
        }
    QString aktuell;
    EinstellungsWertLesen(&Transaktion(), -10, true, aktuell);
    // The comparison with the predecessors is exact, so surrounding blanks would keep every step
    // from matching.
    aktuell = aktuell.trimmed();
    std::uint8_t status = 0;
    std::vector<QString> gelaufen;
    for (int i = 0; i < VersionsListe.size(); ++i) {
        const TUpdateVersion &s = VersionsListe[i];
        // With entries A to B, B to C and C to D and a database at B, the first is skipped, the
        // second runs and moves the version to C, and the third then matches. The single forward
        // pass needs each entry listed after its predecessor. After a failure the remaining
        // entries are skipped.
        if (status != 0 || aktuell != VorgaengerListe.value(i))
            continue;
        const auto koerper = updateSchrittKoerper().find(s.Nummer);
        status = koerper == updateSchrittKoerper().end() ? SchrittOhneKoerper(s) : SchrittAusfuehren(s, koerper->second);
        gelaufen.push_back(s.Nummer);
        aktuell = s.Nummer;
    }
    ProgrammkontoZuruecksetzen();
    if (status == 0) {
        // A handed-in transaction is its owner's to commit.
        if (IBOQueryUpdates->transaction() == IB_TransactionUpdates.get() && IB_TransactionUpdates->isActive())
            IB_TransactionUpdates->commit();
        // Called after the commit of the module's own transaction, and also with an empty list
        // when no step was due.
        NachDenSchritten(gelaufen);
    }
    return status;
}
