/*
 * Stands in for a real editing module by driving live queries on the kind's tables while taking
 * its return values from a script. Neu or Bearbeiten comes first: both go through oeffnen, which
 * creates the head and position queries that Speichern and Abbrechen then work on. The fake frame
 * and hints keep a reference back to their module, so their calls land in the same log under the
 * same frame number. The factory owns that log and hands it to its modules by reference, so it has
 * to outlive them.
 */
#include "ScriptedEditingModule.h"

#include <stdexcept>

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

using namespace ferolt;

namespace testsupport {

// Records the calls made on the frame and does nothing else. The reference stays valid because the
// module owns this object.
class ScriptedEditingModule::FakeFrame : public processing::DocumentEditingFrame
{
public:
    explicit FakeFrame(const ScriptedEditingModule &m) : module(m) {}
    void GridViewEreignisseWechseln(bool Aktiv) override
    {
        module.log(QStringLiteral("GridViewEreignisseWechseln(%1)").arg(Aktiv));
    }
    void DataSourceZuweisungenEntfernen() override { module.log(QStringLiteral("DataSourceZuweisungenEntfernen")); }
    const ScriptedEditingModule &module;
};

class ScriptedEditingModule::FakeHints : public processing::TextVariableHints
{
public:
    explicit FakeHints(const ScriptedEditingModule &m) : module(m) {}
    void HinweistextZuruecksetzen() override { module.log(QStringLiteral("HinweistextZuruecksetzen")); }
    void HinweisZuVariablenOhneWerteAnzeigen(int VorgangsArt, const QString &VorgangsNummer) override
    {
        module.log(QStringLiteral("Hinweis(%1,%2)").arg(VorgangsArt).arg(VorgangsNummer));
    }
    const ScriptedEditingModule &module;
};

ScriptedEditingModule::ScriptedEditingModule(documents::TVorgangsArt art, QStringList &log, EditingScript s)
    : script(std::move(s)), m_art(art), m_log(log), m_frame(std::make_unique<FakeFrame>(*this)),
      m_hints(std::make_unique<FakeHints>(*this))
{
}

// Defined here because the unique_ptr members need the complete types of FbQuery, FakeFrame and
// FakeHints, which the header only declares.
ScriptedEditingModule::~ScriptedEditingModule() = default;

// Reads the frame number at the time of the call, so Neu and Bearbeiten set it before they log:
// opening ID 42 in frame 3 gives "3:Bearbeiten(42)".
void ScriptedEditingModule::log(const QString &call) const
{
    m_log.append(QString::number(EindeutigeFrameNummer) + QLatin1Char(':') + call);
}

// bedingung is a complete where clause. The transaction is kept because Speichern later fetches a
// new ID through it.
void ScriptedEditingModule::oeffnen(db::FbTransaction *t, const QString &bedingung)
{
    const documents::DocumentKindTraits &k = *documents::VorgangsArtTraits(m_art);
    const companycontext::CompanyDatabase d = companycontext::require(t);
    db::FbConnection *c = d.connection;
    ZuVerwendendeTransaktion = t;
    m_kopf = std::make_unique<db::FbQuery>(c, d.transaction);
    m_kopf->setLive(true);
    m_kopf->sql() << QStringLiteral("select * from ") + k.VorgangsKopfTabelle << bedingung;
    m_kopf->open();
    // For a kind without positions m_positionen stays null, and PositionsDaten returns null.
    if (!k.HatPositionen())
        return;
    m_positionen = std::make_unique<db::FbQuery>(c, d.transaction);
    m_positionen->setLive(true);
    m_positionen->sql() << QStringLiteral("select * from ") + k.VorgangsPositionsTabelle
                        << QStringLiteral("where (%1 = :ID)").arg(k.VorgangsIDFeldname);
    // With no head row, as when Neu opens the queries, the positions are still opened, with the
    // same -10000 that Neu selects by, so callers get an open data set.
    m_positionen->param(QStringLiteral("ID")).setInteger(m_kopf->eof() ? -10000 : m_kopf->field(QStringLiteral("ID")).asInteger());
    m_positionen->open();
}

std::int8_t ScriptedEditingModule::Neu(const processing::NeuOptionen &o)
{
    neuOptionen = o;
    InstanzenIndex = o.ListenIndex;
    EindeutigeFrameNummer = o.EindeutigeNummer;
    NeuAnlage = true;
    log(QStringLiteral("Neu"));
    oeffnen(o.Transaktion, QStringLiteral("where (ID = -10000)"));
    // Must follow oeffnen, which creates the query. The row stays in edit state, which is what
    // later makes Speichern post it.
    m_kopf->append();
    m_kopf->field(QStringLiteral("NAME1")).setString(script.name1);
    DatenWurdenGeaendert = true;
    return 0;
}

std::int8_t ScriptedEditingModule::Bearbeiten(const processing::BearbeitenOptionen &o)
{
    bearbeitenOptionen = o;
    InstanzenIndex = o.ListenIndex;
    EindeutigeFrameNummer = o.EindeutigeNummer;
    Bearbeitung = true;
    DatensatzID = o.BearbeitungsID;
    log(QStringLiteral("Bearbeiten(%1)").arg(o.BearbeitungsID));
    const documents::DocumentKindTraits &k = *documents::VorgangsArtTraits(m_art);
    // The lock is requested before any query opens, so a refusal below returns with m_kopf still
    // null.
    const std::int8_t sperre =
        TFO_HauptdatenModulDM::instance()->DatenSatzInBearbeitung(o.Transaktion, k.VorgangsKopfTabelle, o.BearbeitungsID, false, false);
    if (sperre != 0) {
        if (script.gesperrtNichtOeffnen || (o.AuswahlBeiSchreibschutz && *o.AuswahlBeiSchreibschutz == 101))
            return -2;
        SchreibschutzAktiv = true;
        VorgangsStatus = documents::vsSchreibgeschuetzt;
    }
    oeffnen(o.Transaktion, QStringLiteral("where (ID = %1)").arg(o.BearbeitungsID));
    // Write protection takes precedence: a row with LOCKED = -1 that is also held elsewhere keeps
    // vsSchreibgeschuetzt.
    if (!SchreibschutzAktiv && m_kopf->field(QStringLiteral("LOCKED")).asInteger() == -1)
        VorgangsStatus = documents::vsGesperrt;
    // The flag follows the script even for a write-protected document, but only a writable one is
    // put into edit state.
    DatenWurdenGeaendert = script.aenderungen;
    if (script.aenderungen && !SchreibschutzAktiv)
        m_kopf->edit();
    return 0;
}

// Logs before acting on the result, so failed saves show up too: with results 0 and 99, two
// automatic saves in frame 3 log "3:Speichern(1)=0" and "3:Speichern(1)=99", and the second
// throws. Any result but 0 leaves the row unposted and DatenWurdenGeaendert as it was.
std::int8_t ScriptedEditingModule::Speichern(bool AutoSpeicherungVorAusgabe)
{
    const std::int8_t r = script.speichern.isEmpty() ? 0 : script.speichern.takeFirst();
    log(QStringLiteral("Speichern(%1)=%2").arg(AutoSpeicherungVorAusgabe).arg(r));
    // 99 in the script: the save throws, as a lost connection does.
    if (r == 99)
        throw std::runtime_error("Speichern fehlgeschlagen");
    if (r != 0)
        return r;
    if (m_kopf->isEditing()) {
        // Only a row from Neu lacks an ID; one opened by Bearbeiten keeps its own. The generator
        // value has to be in the field before the post.
        if (m_kopf->field(QStringLiteral("ID")).isNull()) {
            const documents::DocumentKindTraits &k = *documents::VorgangsArtTraits(m_art);
            const companycontext::CompanyDatabase d = companycontext::require(ZuVerwendendeTransaktion);
            db::FbCursor g(d.connection, d.transaction);
            g.sql() << QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(k.KopfGenerator);
            g.open();
            m_kopf->field(QStringLiteral("ID")).setInteger(g.fieldByIndex(0).asInteger());
        }
        m_kopf->post();
    }
    DatenWurdenGeaendert = false;
    return 0;
}

// Discards the pending edit whatever the script answers. m_kopf is null when Bearbeiten ended with
// -2 or nothing was opened.
std::int8_t ScriptedEditingModule::Abbrechen(bool GespeicherteVersionWiederherstellen)
{
    log(QStringLiteral("Abbrechen(%1)").arg(GespeicherteVersionWiederherstellen));
    if (m_kopf && m_kopf->isEditing())
        m_kopf->cancel();
    return script.abbrechen;
}

// This check, the one before output and the invoice limit answer without a log entry, unlike the
// check before the preview.
std::int8_t ScriptedEditingModule::DatensatzPruefungVorUmwandlung() { return script.vorUmwandlung; }
std::int8_t ScriptedEditingModule::DatensatzPruefungVorAusgabe() { return script.vorAusgabe; }
std::int8_t ScriptedEditingModule::DatensatzPruefungVorVorschau()
{
    log(QStringLiteral("DatensatzPruefungVorVorschau"));
    return script.vorVorschau;
}
void ScriptedEditingModule::LeerePositionenFuerVorschauLoeschen() { log(QStringLiteral("LeerePositionenFuerVorschauLoeschen")); }
void ScriptedEditingModule::TextvariablenImVorgangskopfErsetzen() { log(QStringLiteral("TextvariablenImVorgangskopfErsetzen")); }
void ScriptedEditingModule::TextvariablenInVorgangspositionenErsetzen()
{
    log(QStringLiteral("TextvariablenInVorgangspositionenErsetzen"));
}
bool ScriptedEditingModule::IstRechnungsLimitUeberschritten() { return script.limitUeberschritten; }

db::DataSet *ScriptedEditingModule::KopfDaten() const { return m_kopf.get(); }
db::DataSet *ScriptedEditingModule::PositionsDaten() const { return m_positionen.get(); }
processing::DocumentEditingFrame *ScriptedEditingModule::Frame() const { return m_frame.get(); }
processing::TextVariableHints *ScriptedEditingModule::RichViewController() const { return m_hints.get(); }

ScriptedModuleFactory::ScriptedModuleFactory(documents::TVorgangsArt art, EditingScript fallback)
    : m_art(art), m_fallback(std::move(fallback))
{
    // The lambda captures this, so the registration must not outlast the factory object; the
    // destructor removes it.
    processing::setDocumentEditingModuleFactory(art, [this]() -> std::unique_ptr<processing::DocumentEditingModule> {
        // Scripts are taken when a module is created: with A and B queued, the third module gets
        // the fallback. That one is copied, so results used up by one module are there again for
        // the next.
        EditingScript s = m_queue.isEmpty() ? m_fallback : m_queue.takeFirst();
        return std::make_unique<ScriptedEditingModule>(m_art, log, std::move(s));
    });
}

// Registers an empty function; a factory set for this kind before this one does not come back.
ScriptedModuleFactory::~ScriptedModuleFactory() { processing::setDocumentEditingModuleFactory(m_art, {}); }

} // namespace testsupport
