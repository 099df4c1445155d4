#pragma once

// An editing data module of any kind for tests: its head (and positions) are live queries on
// the kind's tables in the transaction it is given, its answers come from a script, and every
// call the registry makes is written to a shared log as "<frame number>:<call>".
//
// Neu appends a head row without ID (the document counts as never saved until Speichern gives
// it one and posts); Bearbeiten opens the stored row and takes its record lock through the main
// data module: a lock held elsewhere opens it read-only, or gives -2 when the script or the
// remembered answer (101) says not to open.

#include "documents/processing/DocumentEditingModule.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace db { class FbQuery; }

namespace testsupport {

struct EditingScript
{
    QList<std::int8_t> speichern;     // results of Speichern in turn; 0 when used up, 99 throws
    std::int8_t abbrechen = 0;
    std::int8_t vorUmwandlung = 0, vorAusgabe = 0, vorVorschau = 0;
    bool limitUeberschritten = false;
    bool gesperrtNichtOeffnen = false; // a document locked elsewhere is not opened (-2)
    bool aenderungen = false;          // DatenWurdenGeaendert after opening
    QString name1;                     // NAME1 of a new document
};

class ScriptedEditingModule : public ferolt::processing::DocumentEditingModule
{
    Q_OBJECT
public:
    ScriptedEditingModule(ferolt::documents::TVorgangsArt art, QStringList &log, EditingScript script);
    ~ScriptedEditingModule() override;

    std::int8_t Neu(const ferolt::processing::NeuOptionen &o) override;
    std::int8_t Bearbeiten(const ferolt::processing::BearbeitenOptionen &o) override;
    std::int8_t Speichern(bool AutoSpeicherungVorAusgabe) override;
    std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) override;
    std::int8_t DatensatzPruefungVorUmwandlung() override;
    std::int8_t DatensatzPruefungVorAusgabe() override;
    std::int8_t DatensatzPruefungVorVorschau() override;
    void LeerePositionenFuerVorschauLoeschen() override;
    void TextvariablenImVorgangskopfErsetzen() override;
    void TextvariablenInVorgangspositionenErsetzen() override;
    bool IstRechnungsLimitUeberschritten() override;

    db::DataSet *KopfDaten() const override;
    db::DataSet *PositionsDaten() const override;
    ferolt::processing::DocumentEditingFrame *Frame() const override;
    ferolt::processing::TextVariableHints *RichViewController() const override;

    EditingScript script;
    ferolt::processing::NeuOptionen neuOptionen;
    ferolt::processing::BearbeitenOptionen bearbeitenOptionen;

private:
    void log(const QString &call) const;
    void oeffnen(db::FbTransaction *t, const QString &bedingung);
    class FakeFrame;
    class FakeHints;
    ferolt::documents::TVorgangsArt m_art;
    QStringList &m_log;
    std::unique_ptr<db::FbQuery> m_kopf, m_positionen;
    std::unique_ptr<FakeFrame> m_frame;
    std::unique_ptr<FakeHints> m_hints;
};

// Installs a factory of scripted modules for the kind; each new module takes the next script
// of the queue (the fallback when it is empty). Uninstalls in its destructor.
class ScriptedModuleFactory
{
public:
    explicit ScriptedModuleFactory(ferolt::documents::TVorgangsArt art, EditingScript fallback = {});
    ~ScriptedModuleFactory();
    void queue(EditingScript s) { m_queue.append(std::move(s)); }
    QStringList log;

private:
    ferolt::documents::TVorgangsArt m_art;
    QList<EditingScript> m_queue;
    EditingScript m_fallback;
};

} // namespace testsupport
