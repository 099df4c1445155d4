#include "LabelRowEditor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SprachauswahlToolBar.h"

#include <QPushButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::products {

// --- module

LabelRowModule::LabelRowModule(const LabelRowMember &member, db::FbTransaction *Transaktion)
    : LookupRowModule(LookupRowKind{member.table, member.generator, member.savepointNew, member.savepointEdit, member.postMessage,
                                    member.changeArea},
                      Transaktion),
      m_labelMember(member)
{
}

QString LabelRowModule::labelColumn(int slot) const
{
    return m_labelMember.labelPrefix + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

void LabelRowModule::NeuenDatensatzVorbelegen(db::FbQuery &q, const QString &Vorgabe)
{
    if (!m_labelMember.defaultColumn.isEmpty())
        q.field(m_labelMember.defaultColumn).setInteger(0);
    if (!Vorgabe.trimmed().isEmpty())
        q.field(labelColumn()).setString(Vorgabe);
}

QString LabelRowModule::check()
{
    const QString Bezeichnung = labelColumn();
    const QString name = row().field(Bezeichnung).asString().trimmed();
    db::FbTransaction *lesen = m_labelMember.uniqueInSharedTransaction ? nullptr : transaction();
    if (name.isEmpty() || (m_labelMember.labelUnique && !m_labelMember.labelUnique(lesen, rowId(), name, 1))) {
        SteuerElementZuordnung().AddFehler(columnKey(Bezeichnung));
        return Bezeichnung;
    }
    return {};
}

// --- window

LabelRowDialog::LabelRowDialog(LabelRowModule &module, QWidget *parent) : LookupRowWindow(module, parent), m_lm(module)
{
    const LabelRowMember &m = module.labelMember();
    setObjectName(m.objectName);
    setWindowTitle(m.caption);
    setProperty("HelpContext", m.helpContext);
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), this);
    m_eingabe = new QVBoxLayout(eingabe);
    ToolBarSprachAuswahl = ferolt::ui::BeschriftungMitSprachLeiste(m_eingabe, eingabe, m.labelCaption);
    cxDBTextEditName = new QLineEdit(eingabe);
    cxDBTextEditName->setMaxLength(m.labelWidth);
    cxDBTextEditName->setToolTip(m.nameHint);
    m_eingabe->addWidget(cxDBTextEditName);
    binding().bindLineEdit(cxDBTextEditName, module.labelColumn());
    if (!m.defaultColumn.isEmpty()) {
        cxDBCheckBoxStandard = new QCheckBox(QStringLiteral("als Standard festlegen"), eingabe);
        m_eingabe->addWidget(cxDBCheckBoxStandard);
        binding().bindCheckBox(cxDBCheckBoxStandard, m.defaultColumn);
        connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
            if (feld == m_lm.labelMember().defaultColumn)
                standardGeaendert();
        });
    }
    contentLayout()->addWidget(eingabe);
    binding().refresh();
    SprachauswahlToolBar = new ferolt::ui::TSprachauswahlToolBar(
        ToolBarSprachAuswahl, [this](QAbstractButton *b, int sprache) {
            if (b)
                SpracheDerBezeichnungWechseln(sprache);
        },
        this);
    m_lm.SteuerElementZuordnung().Add(cxDBTextEditName, m_lm.columnKey(m_lm.labelColumn()));
    if (module.SchreibschutzAktiv) {
        // Shown only: nothing writes, the language can still be changed.
        binding().setReadOnly(true);
        cxDBTextEditName->setReadOnly(true);
        if (cxDBCheckBoxStandard)
            cxDBCheckBoxStandard->setEnabled(false);
        // Nothing to save: "Speichern" and F10 are greyed, "Abbrechen" closes.
        speichernAction()->setEnabled(false);
        speichernButton()->setEnabled(false);
    }
    cxDBTextEditName->setFocus();
}

void LabelRowDialog::SpracheDerBezeichnungWechseln(int Sprache)
{
    binding().commitPending();
    db::FbQuery &q = m_lm.row();
    // The slot typed so far goes into the dialog's transaction or savepoint; a cancel still takes it back.
    if (q.isEditing()) {
        DatensatzPostenMitWiederholung(&q, m_lm.labelMember().switchPostMessage, true);
        if (!q.isEditing())
            q.edit();
    }
    binding().rebind(cxDBTextEditName, m_lm.labelColumn(Sprache));
    // The flags take no focus: what is typed next is the name in the chosen language.
    cxDBTextEditName->setFocus();
    cxDBTextEditName->selectAll();
}

void LabelRowDialog::beforeShowingErrors()
{
    // The label that is checked is the German one.
    SprachauswahlToolBar->SpracheAktivieren(1);
}

void LabelRowDialog::standardGeaendert()
{
    const LabelRowMember &m = m_lm.labelMember();
    if (!m.otherDefault)
        return;
    standardFrage(
        m.defaultColumn, m.defaultQuestion, [&] { return m.otherDefault(m_lm.transaction(), m_lm.rowId()); },
        [&] { return !m.resetOtherDefaults || m.resetOtherDefaults(m_lm.transaction(), m_lm.rowId()); });
}

bool LabelRowDialog::standardFrage(const QString &spalte, const QString &frage, const std::function<bool()> &andere,
                                   const std::function<bool()> &zuruecksetzen)
{
    return confirmNewDefault(*this, spalte, frage, andere, zuruecksetzen);
}

// --- entries

int labelRowNew(const MakeLabelRowModule &makeModule, const MakeLabelRowWindow &makeWindow, db::FbTransaction *Transaktion,
                const QString &Vorgabe, const std::function<void(LabelRowModule &)> &prepare)
{
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    // One module and window per call, so a dialog may open another of its kind.
    std::unique_ptr<LabelRowModule> dm = makeModule(Transaktion);
    if (prepare)
        prepare(*dm);
    return runLookupRowNew(
        *dm, [&](db::FbQuery &q) { dm->NeuenDatensatzVorbelegen(q, Vorgabe); },
        [&]() -> std::unique_ptr<LookupRowWindow> { return makeWindow(*dm); });
}

int labelRowEdit(const MakeLabelRowModule &makeModule, const MakeLabelRowWindow &makeWindow, db::FbTransaction *Transaktion,
                 std::int32_t ID, const std::function<void(LabelRowModule &)> &prepare)
{
    // Editing is a right of its own, as in the other small-data editors.
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    std::unique_ptr<LabelRowModule> dm = makeModule(Transaktion);
    if (prepare)
        prepare(*dm);
    return runLookupRowEdit(*dm, ID, [&]() -> std::unique_ptr<LookupRowWindow> { return makeWindow(*dm); },
                            dm->labelMember().readOnlyCapable);
}

} // namespace ferolt::products
