/*
 * Runs one import from the rights check to the final commit or discard and decides which
 * transaction carries the work. A module object is built on the stack for the run, holds the
 * transaction, the queries and the run object, and is published through a static pointer while the
 * wizard is open. The wizard's modal result then selects the outcome: 1 keeps the work, any other
 * value discards it. A scope guard clears the pointer, empties the staging tables and releases the
 * savepoint on the way out, before the module itself is destroyed.
 */
#include "uFO_DatenimportNeuBearbeitenDM.h"

#include "uFO_DatenimportNeuBearbeiten01.h"
#include "uUN_Datenimport.h"
#include "uUN_ImportTabellen.h"
#include "uUN_Importlog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankWartung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QScopeGuard>

// The constructor sets the savepoint under this name and hands the name to the run object;
// DatenimportNeu releases it under the same name, so all three must agree.
const QString TFO_DatenimportNeuBearbeitenDM::Sicherungspunkt = QStringLiteral("DatenimportNeu");

struct TFO_DatenimportNeuBearbeitenDM::Teile
{
    explicit Teile(db::FbConnection *c)
        : transaktion(c, db::TransactionOptions{db::Isolation::Snapshot}), nummernKreis(c, &transaktion),
          vorlagen(c, &transaktion)
    {
    }
    // Declared before the queries because they are built with its address; members are destroyed
    // in reverse order, so the queries go first.
    db::FbTransaction transaktion;
    db::FbQuery nummernKreis;
    db::FbQuery vorlagen;
    TSteuerElementFeldNamenZuOrdnung zuordnung;
};

namespace {

TFO_DatenimportNeuBearbeitenDM *&aktuellesModul()
{
    static TFO_DatenimportNeuBearbeitenDM *modul = nullptr;
    return modul;
}

} // namespace

bool DatenimportRechtVorhanden()
{
    // Without a global object, a user or a rights object the answer is false, so the import is
    // refused.
    const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
    return b && b->bnRechte && b->bnRechte->xSonstiges_DatenreorganisationDurchfuehren.RechtErteilt;
}

// The caller's connection is taken when there is one, otherwise the company's. The module's own
// transaction object exists in both cases but is started only without a caller.
TFO_DatenimportNeuBearbeitenDM::TFO_DatenimportNeuBearbeitenDM(db::FbTransaction *AufruferTransaktion)
    : m_teile(std::make_unique<Teile>(AufruferTransaktion && AufruferTransaktion->connection()
                                          ? AufruferTransaktion->connection()
                                          : companycontext::require(nullptr).connection)),
      IB_TransactionDatenimport(m_teile->transaktion), IBOQueryNummernKreis(m_teile->nummernKreis),
      IBOQuerySUP_NUMERATION_TEMPLATES(m_teile->vorlagen), SteuerElementZuordnung(m_teile->zuordnung),
      m_aufrufer(AufruferTransaktion)
{
    IBOQueryNummernKreis.sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_RULES")
                               << QStringLiteral("where (ID = :ID);");
    IBOQuerySUP_NUMERATION_TEMPLATES.sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_TEMPLATES")
                                           << QStringLiteral("where (ID = :ID) and (ASSIGNED_TO = :ASSIGNED_TO)");
    // The queries were built on the module's own transaction and are moved to the caller's here.
    // The savepoint is set before the run object exists, so whatever that object writes lies
    // behind it and can be rolled back without touching the caller's earlier work.
    if (m_aufrufer) {
        ZuVerwendendeTransaktion = m_aufrufer;
        IBOQueryNummernKreis.setTransaction(m_aufrufer);
        IBOQuerySUP_NUMERATION_TEMPLATES.setTransaction(m_aufrufer);
        m_aufrufer->savepoint(Sicherungspunkt);
        m_datenimport = std::make_unique<TDatenimport>(m_aufrufer, Sicherungspunkt);
    } else {
        ZuVerwendendeTransaktion = &IB_TransactionDatenimport;
        IB_TransactionDatenimport.start();
        m_datenimport = std::make_unique<TDatenimport>(&IB_TransactionDatenimport);
    }
}

TFO_DatenimportNeuBearbeitenDM::~TFO_DatenimportNeuBearbeitenDM()
{
    IBOQueryNummernKreis.close();
    IBOQuerySUP_NUMERATION_TEMPLATES.close();
    // Freed before the transaction: the log is saved, the objects' queries are closed.
    m_datenimport.reset();
    // Never started when the run used the caller's transaction, hence the test; anything still
    // uncommitted here is given up.
    if (IB_TransactionDatenimport.isActive())
        IB_TransactionDatenimport.rollback();
}

void TFO_DatenimportNeuBearbeitenDM::DatensatzPruefung(QString &Meldung)
{
    Meldung.clear();
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
}

TFO_DatenimportNeuBearbeitenDM *FO_DatenimportNeuBearbeitenDM() { return aktuellesModul(); }

DatenimportFensterAufruf &datenimportFenster()
{
    static DatenimportFensterAufruf aufruf = DatenimportFensterZeigen;
    return aufruf;
}

int DatenimportNeu(db::FbTransaction *Transaktion)
{
    if (!DatenimportRechtVorhanden()) {
        MeldungFehlendeRechte();
        return -2;
    }
    HourglassCursor sanduhr;
    TFO_DatenimportNeuBearbeitenDM dm(Transaktion);
    aktuellesModul() = &dm;
    TDatenimport &lauf = *dm.pub_Datenimport();
    TImportLog &log = *lauf.dimpImportLog();
    bool abgeschlossen = false;
    // An error out of the wizard keeps nothing of the run either; the savepoint goes on every path.
    const auto ende = qScopeGuard([&] {
        // The guard is declared after dm and therefore runs while the module and its run object
        // still exist. Each step has its own try block: a failure in one does not keep the next
        // from running, and no exception leaves the guard's destructor, which would end the
        // program.
        aktuellesModul() = nullptr;
        try {
            if (!abgeschlossen)
                lauf.ArbeitVerwerfen();
        } catch (const std::exception &) {
        }
        // The staged rows hold the file's personal and bank data; nothing reads them once the
        // run is over, and kept they would outlive a customer deleted later (and go into every
        // backup). Emptied on every way out: saved, cancelled, failed.
        try {
            if (Transaktion) {
                ImportTabellenLeeren(*Transaktion);
            } else {
                // A separate transaction, so that the emptying is committed whether the run itself
                // was committed or discarded.
                db::FbTransaction leeren(dm.IB_TransactionDatenimport.connection());
                leeren.start();
                ImportTabellenLeeren(leeren);
                leeren.commit();
            }
        } catch (const std::exception &) {
        }
        try {
            if (Transaktion)
                Transaktion->releaseSavepoint(TFO_DatenimportNeuBearbeitenDM::Sicherungspunkt);
        } catch (const std::exception &) {
        }
    });
    dm.DatenWurdenGeaendert = false;
    sanduhr.ende();
    // An empty function counts as 2, which takes the cancel branch below.
    const int modal = datenimportFenster() ? datenimportFenster()(dm) : 2;

    log.SchreibeLogAbschnitt(QStringLiteral("Abschließende Speicherung"));
    TZeitmessung zeit;
    zeit.AnfangszeitErmitteln();
    int ergebnis = 0;
    // With a caller's transaction, result 1 needs no commit here: ergebnis stays 0 and the caller
    // decides about the changes.
    if (modal == 1) {
        if (!Transaktion) {
            try {
                dm.IB_TransactionDatenimport.commit();
                zeit.EndzeitErmitteln();
                log.SchreibeLogEintrag(0, QStringLiteral("Start: %1").arg(zeit.zmAnfangszeitString), QString());
                log.SchreibeLogEintrag(0, QStringLiteral("Ende: %1").arg(zeit.zmEndzeitString), QString());
            } catch (const std::exception &e) {
                const QString text = QStringLiteral(
                    "Beim Speichern der Importdaten ist ein Fehler aufgetreten. Der Import wurde nicht durchgeführt.");
                const QString fehler = QString::fromUtf8(e.what());
                MeldungAnwendungsfehlerMitDetails(text, fehler);
                log.SchreibeLogEintrag(0, text, fehler);
                lauf.ArbeitVerwerfen();
                // Unlike the success it resembles, the caller learns that nothing was stored.
                ergebnis = -1;
            }
        }
    } else {
        log.SchreibeLogEintrag(0, QStringLiteral("Der Vorgang wird abgebrochen."), QString());
        lauf.ArbeitVerwerfen();
        ergebnis = -2;
    }
    // From here the guard discards nothing more, so an error in the refreshes below does not make
    // it throw away a saved run.
    abgeschlossen = true;
    dm.IBOQueryNummernKreis.close();
    dm.IBOQuerySUP_NUMERATION_TEMPLATES.close();
    // Passing the caller's transaction on gives the refresh the one that holds the still
    // uncommitted import; after a commit of the module's own it is null.
    if (ergebnis == 0 && Global() && Global()->glKleinstammdaten)
        Global()->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(Transaktion);
    // The individual fields the import switched on are editable at once, not after the next logon.
    if (ergebnis == 0 && Global() && Global()->glKonfiguration && Global()->glKonfiguration->IndividuelleFelder())
        Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(Transaktion);
    return ergebnis;
}

int DatenimportNeuBearbeiten()
{
    return MitDatenbankFuerSichAllein(QStringLiteral("den Datenimport"), [] { return DatenimportNeu(nullptr); });
}
