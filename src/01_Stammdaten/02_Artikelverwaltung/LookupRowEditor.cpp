#include "LookupRowEditor.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/TabOrder.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::products {

namespace {


int fensterZeigen(const std::function<std::unique_ptr<LookupRowWindow>()> &makeWindow, HourglassCursor &sanduhr)
{
    std::unique_ptr<LookupRowWindow> w = makeWindow();
    sanduhr.ende();
    return w->exec();
}

// Reloads the lookup list the editor changed (in the caller's transaction, or after the commit).
void listeNeuLaden(const LookupRowModule &m)
{
    TGlobal *g = Global();
    if (!g || !g->glKleinstammdaten)
        return;
    if (m.kind().registersChange)
        g->glKleinstammdaten->AenderungRegistrieren(m.kind().changeCode);
    g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(m.callerTransaction());
    // The list now holds a row of the caller's transaction: when that goes back, so must the list.
    if (m.callerTransaction() && m.kind().registersChange)
        m.callerTransaction()->beimRollback([code = m.kind().changeCode] {
            if (TGlobal *jetzt = Global(); jetzt && jetzt->glKleinstammdaten) {
                jetzt->glKleinstammdaten->AenderungRegistrieren(code);
                jetzt->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
            }
        });
}

int abschliessen(LookupRowModule &m, int fensterErgebnis, db::SavepointScope &savepoint)
{
    db::FbQuery &q = m.row();
    if (fensterErgebnis != QDialog::Accepted) {
        if (q.isEditing())
            q.cancel();
        savepoint.undo();
        q.close();
        return -2;
    }
    const std::int32_t id = m.rowId();
    m.afterSave();
    q.close();
    savepoint.keep();
    // The window posted the row; an own transaction commits now, and a failing commit rolls back.
    if (!m.callerTransaction()) {
        db::FbTransaction *t = m.transaction();
        try {
            t->commit();
        } catch (const FeroltException &e) {
            try {
                t->rollback();
            } catch (const FeroltException &) {
                // The commit's message is the one the user needs.
            }
            MeldungFehler(e.message());
            return -2;
        }
    }
    listeNeuLaden(m);
    return id;
}

} // namespace

bool lookupEditRight(const QString &right)
{
    const GridAktionsDienste &d = gridAktionsDienste();
    return d.rechtErteilt && d.rechtErteilt(right);
}

namespace {
// A caller's transaction that commits each statement holds no savepoint: the editor then works
// in its own transaction.
db::FbTransaction *mitSicherungspunkt(db::FbTransaction *t) { return t && t->autoCommit() ? nullptr : t; }
} // namespace

LookupRowModule::LookupRowModule(const LookupRowKind &kind, db::FbTransaction *Transaktion)
    : m_kind(kind), m_transaction(contacts::makeEditorTransaction(mitSicherungspunkt(Transaktion))),
      m_map(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    m_row = std::make_unique<db::FbQuery>(c.connection, m_transaction->get());
    m_row->sql() << QStringLiteral("select *") << QStringLiteral("from ") + kind.table << QStringLiteral("where (ID = :ID);");
    m_row->setLive(true);
    m_row->setGeneratorLinks({QStringLiteral("ID=") + kind.generator});
}

LookupRowModule::~LookupRowModule()
{
    m_row.reset();
}

db::FbTransaction *LookupRowModule::transaction() const { return m_transaction->get(); }
db::FbTransaction *LookupRowModule::callerTransaction() const { return m_transaction->borrowed(); }

std::int32_t LookupRowModule::rowId() const { return m_row->field(QStringLiteral("ID")).asInteger(); }

bool LookupRowModule::isSystemRow() const
{
    return m_row->fieldIndex(QStringLiteral("IS_SYSTEM")) >= 0 && m_row->field(QStringLiteral("IS_SYSTEM")).asInteger() == -1;
}

QString LookupRowModule::DatensatzPruefung()
{
    m_map->FehlerEintraegeLoeschen();
    if (!m_row->isEditing())
        m_row->edit();
    companycontext::stampAudit(*m_row, false);
    return check();
}

bool LookupRowModule::post()
{
    if (!m_row->isEditing())
        return true;
    // Not posted also when the edit was cancelled while the post waited for a held row (253), or
    // when another save of the row still waits (252).
    return DatensatzPostenMitWiederholung(m_row.get(), m_kind.postMessage, true) == 0;
}

LookupRowWindow::LookupRowWindow(LookupRowModule &module, QWidget *parent)
    : FeroltForm(parent), m_module(module), m_binding(std::make_unique<ferolt::ui::FieldBinding>(&module.row())),
      m_balloon(new ferolt::ui::BalloonHint(this))
{
    ferolt::ui::EnterAsTab::install(this);
    // Typing the correction into the faulty field takes the balloon away.
    ferolt::ui::hideBalloonsOnAnyKey(this);
    auto *layout = new QVBoxLayout(this);
    m_content = new QVBoxLayout;
    layout->addLayout(m_content, 1);
    m_buttons = new ferolt::ui::SaveCancelRow(ferolt::ui::addSaveCancelRow(this, layout, 3));
    connect(m_binding.get(), &ferolt::ui::FieldBinding::changed, this, [this] {
        m_module.DatenWurdenGeaendert = true;
        fehlerNachpruefen();
    });
}

LookupRowWindow::~LookupRowWindow() { delete m_buttons; }

void LookupRowWindow::setVisible(bool visible)
{
    // Once every member has added its controls: the fields a member inserts above the default
    // switch came after it in Tab's order, and what was typed went into the switch.
    if (visible && !m_tabsOrdered) {
        m_tabsOrdered = true;
        ferolt::ui::orderTabsAsLaidOut(layout());
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            connect(edit, &QLineEdit::textEdited, this, [this, edit] { nachEingabe(edit); });
    }
    FeroltForm::setVisible(visible);
}

QAction *LookupRowWindow::speichernAction() const { return m_buttons->saveAction; }
QAction *LookupRowWindow::abbrechenAction() const { return m_buttons->cancelAction; }
QPushButton *LookupRowWindow::abbrechenButton() const { return m_buttons->cancelButton; }
QPushButton *LookupRowWindow::speichernButton() const { return m_buttons->saveButton; }

bool confirmNewDefault(LookupRowWindow &window, const QString &column, const QString &question,
                       const std::function<bool()> &otherDefault, const std::function<bool()> &resetOthers)
{
    return confirmNewDefault(window.module().row(), window.binding(), column, question, otherDefault, resetOthers);
}

bool confirmNewDefault(db::DataSet &q, ferolt::ui::FieldBinding &binding, const QString &column, const QString &question,
                       const std::function<bool()> &otherDefault, const std::function<bool()> &resetOthers)
{
    if (q.field(column).asInteger() != -1)
        return false;
    if (!otherDefault || !otherDefault())
        return true;
    QString frage = question;
    frage.replace(QStringLiteral("%s"), QStringLiteral("\r\n\r\n"));
    // At once, inside the dialog's transaction: a later cancel brings the other default back.
    if (FrageJaNein(frage) == ferolt::ui::ButtonYes && (!resetOthers || resetOthers()))
        return true;
    // What was typed meanwhile goes to the row first, or the refresh would show it no more.
    binding.commitPending();
    contacts::inBearbeitung(q);
    q.field(column).setInteger(0);
    binding.refresh();
    return false;
}

bool LookupRowWindow::EingabePruefen()
{
    m_binding->commitPending();
    if (!beforeCheck())
        return false;
    const QString feld = m_module.DatensatzPruefung();
    m_abgelehnt = !feld.isEmpty();
    if (feld.isEmpty()) {
        m_module.SteuerElementZuordnung().FarbenDerSteuerelementeZuruecksetzen();
        return afterCheck();
    }
    beforeShowingErrors();
    showValidationErrors(m_module.SteuerElementZuordnung(), *m_balloon, feld);
    return false;
}

void LookupRowWindow::nachEingabe(QLineEdit *edit)
{
    if (!m_abgelehnt)
        return;
    // A text goes to the row as typed; a number waits until the edit is left, or it would be
    // reformatted under the typing.
    const db::Field *f = m_module.row().findField(m_binding->fieldOf(edit));
    if (f && f->type() == db::FieldType::String)
        m_binding->commitPending();
    fehlerNachpruefen();
}

void LookupRowWindow::fehlerNachpruefen()
{
    if (!m_abgelehnt || m_nachpruefen)
        return;
    m_nachpruefen = true;
    m_module.DatensatzPruefung();
    m_module.SteuerElementZuordnung().FehlerFarbenSetzen();
    m_nachpruefen = false;
}

void LookupRowWindow::done(int result)
{
    m_balloon->hideBalloon();
    if (m_module.SchreibschutzAktiv && result == QDialog::Accepted)
        return;
    m_binding->commitPending();
    // "Speichern", and Yes to the close box's question, save: the check and then the final post
    // must pass, else the window stays open.
    const int ende = editors::closingDecision(result, m_module.DatenWurdenGeaendert && !m_module.SchreibschutzAktiv,
                                           [this] { return EingabePruefen() && m_module.post(); });
    if (ende < 0)
        return;
    // A save waiting for a held row must not post what the person has just declined.
    if (ende != QDialog::Accepted && m_module.row().isEditing())
        m_module.row().cancel();
    FeroltForm::done(ende);
}

void LookupRowWindow::keyPressEvent(QKeyEvent *event)
{
    m_balloon->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

int runLookupRowNew(LookupRowModule &module, const std::function<void(db::FbQuery &)> &fill,
                    const std::function<std::unique_ptr<LookupRowWindow>()> &makeWindow)
{
    HourglassCursor sanduhr;
    db::SavepointScope savepoint(module.callerTransaction(), module.kind().savepointNew);
    db::FbQuery &q = module.row();
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    companycontext::stampAudit(q, true);
    fill(q);
    module.DatenWurdenGeaendert = false;
    // Without a window the row as filled is saved.
    const int r = makeWindow ? fensterZeigen(makeWindow, sanduhr) : (module.post() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    return abschliessen(module, r, savepoint);
}

int runLookupRowEdit(LookupRowModule &module, std::int32_t id,
                     const std::function<std::unique_ptr<LookupRowWindow>()> &makeWindow, bool offerReadOnly,
                     const std::function<void(db::FbQuery &)> &appendWhenMissing)
{
    HourglassCursor sanduhr;
    db::RecordLockScope sperre;
    db::FbTransaction *pruefung = module.callerTransaction() ? module.callerTransaction() : module.transaction();
    switch (editors::lockForEditor(pruefung, module.kind().table, id, offerReadOnly, sperre, editors::Unanswered::Refuses)) {
    case editors::EditorLock::Held:
        break;
    case editors::EditorLock::ReadOnly:
        if (!offerReadOnly)
            return 0;
        module.SchreibschutzAktiv = true;
        break;
    default:
        return 0;
    }
    db::SavepointScope savepoint(module.callerTransaction(), module.kind().savepointEdit);
    db::FbQuery &q = module.row();
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    if (q.isEmpty() && appendWhenMissing && !module.SchreibschutzAktiv) {
        // A fixed row the editor makes on its first save (its key set by the filler).
        q.append();
        companycontext::stampAudit(q, true);
        appendWhenMissing(q);
    } else if (q.isEmpty()) {
        q.close();
        return -2;
    } else if (!module.SchreibschutzAktiv) {
        q.edit();
    }
    module.DatenWurdenGeaendert = false;
    const int r = fensterZeigen(makeWindow, sanduhr);
    return abschliessen(module, r, savepoint);
}

} // namespace ferolt::products
