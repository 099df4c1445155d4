#pragma once

// What the small editors of one lookup-table row share (price lists, product categories): the
// data module with its row query ("select * from <table> where (ID = :ID)") in the caller's
// transaction under a savepoint or in an own snapshot, the field map of its checks, the window
// with "Speichern"/"Abbrechen", the closing protocol and the error balloon, and the two entry
// runs (new row / edit with the record lock).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class TSteuerElementFeldNamenZuOrdnung;

namespace db {
class DataSet;
class EditorTransaction;
class FbQuery;
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
struct SaveCancelRow;
}

namespace ferolt::products {

struct LookupRowKind
{
    QString table;           // "SUP_PRICELISTS"
    QString generator;       // its ID generator
    QString savepointNew;    // "PreislistenNeu"
    QString savepointEdit;   // "PreislistenBearbeiten"
    QString postMessage;     // "Fehler beim Speichern der Preisliste aufgetreten. [%s]"
    TKleinstammdatenAenderungen changeCode;
    // False: the row is no lookup list of its own; only the lists marked changed meanwhile reload.
    bool registersChange = true;
};

class LookupRowModule : public QObject
{
    Q_OBJECT
public:
    LookupRowModule(const LookupRowKind &kind, db::FbTransaction *Transaktion);
    ~LookupRowModule() override;

    const LookupRowKind &kind() const { return m_kind; }
    db::FbTransaction *transaction() const;
    db::FbTransaction *callerTransaction() const;
    db::FbQuery &row() const { return *m_row; }
    TSteuerElementFeldNamenZuOrdnung &SteuerElementZuordnung() const { return *m_map; }
    std::int32_t rowId() const;
    bool isSystemRow() const;

    // Puts the row into edit state, stamps the audit columns and runs check(); the faulty
    // field's name ("LABEL"), empty when the row is valid.
    QString DatensatzPruefung();
    // The final post (with its retries); false keeps the window open.
    bool post();
    // After the window was accepted and the row posted, before an own transaction commits: work
    // that belongs to the save runs here, in the dialog's transaction.
    virtual void afterSave() {}

    bool DatenWurdenGeaendert = false;
    bool SchreibschutzAktiv = false;

protected:
    // The row's own checks after the audit stamp: record the error ("TABLE.COLUMN") in the field
    // map and return the column, or return an empty text.
    virtual QString check() = 0;

private:
    LookupRowKind m_kind;
    std::unique_ptr<db::EditorTransaction> m_transaction;
    std::unique_ptr<db::FbQuery> m_row;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_map;
};

class LookupRowWindow : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    LookupRowWindow(LookupRowModule &module, QWidget *parent = nullptr);
    ~LookupRowWindow() override;

    ferolt::ui::FieldBinding &binding() const { return *m_binding; }
    LookupRowModule &module() const { return m_module; }
    ferolt::ui::BalloonHint &balloon() const { return *m_balloon; }
    QAction *speichernAction() const;
    QAction *abbrechenAction() const;
    QPushButton *abbrechenButton() const;
    QPushButton *speichernButton() const;

    // Checks the row; a fault marks and focuses its control and shows its hint (or the message
    // on incomplete input). True when the row may be saved.
    bool EingabePruefen();

    void setVisible(bool visible) override;

protected:
    // The input area goes between the window's top and the button row.
    QBoxLayout *contentLayout() const { return m_content; }
    // Before the check: a window may bring the faulty field's language back (categories).
    virtual void beforeShowingErrors() {}
    // Around the row's check: a window may refuse before it (incomplete input it reports itself)
    // or after it passed (a question the user declines).
    virtual bool beforeCheck() { return true; }
    virtual bool afterCheck() { return true; }
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

    LookupRowModule &m_module;

private:
    std::unique_ptr<ferolt::ui::FieldBinding> m_binding;
    ferolt::ui::BalloonHint *m_balloon;
    QBoxLayout *m_content;
    ferolt::ui::SaveCancelRow *m_buttons;
    bool m_tabsOrdered = false;
    // Once a save was refused, every change checks the row again: a mark goes as soon as its
    // field holds a valid value (and comes back when it no longer does).
    void fehlerNachpruefen();
    void nachEingabe(QLineEdit *edit);
    bool m_abgelehnt = false;
    bool m_nachpruefen = false;
};

// New row: opens ID -10000, appends it stamped, fill() sets its defaults, the window runs; OK
// gives the new ID (after the commit of an own transaction and the reload of the lookup list),
// anything else -2 with everything rolled back. Without makeWindow the filled row is posted.
int runLookupRowNew(LookupRowModule &module, const std::function<void(db::FbQuery &)> &fill,
                    const std::function<std::unique_ptr<LookupRowWindow>()> &makeWindow);
// Existing row: 0 when another user holds it (the lock routine told the user) and read-only is
// not offered or declined, else as above with the row's ID. Read-only (chosen, or a read-only
// caller's transaction when offered) shows the row without edit state.
// With appendWhenMissing a missing row is appended (stamped, then filled) instead of giving -2.
int runLookupRowEdit(LookupRowModule &module, std::int32_t id,
                     const std::function<std::unique_ptr<LookupRowWindow>()> &makeWindow, bool offerReadOnly = false,
                     const std::function<void(db::FbQuery &)> &appendWhenMissing = {});

// A default flag that only one row holds in its column, just switched by the user: when it is on
// (-1) and another row holds it, the question ("%s" two line breaks) decides. Yes clears the
// other rows at once in the dialog's transaction (a cancel brings them back); No, or a reset that
// refused (false: another user holds the old default open), switches this row back to 0. True
// when the flag stays on.
bool confirmNewDefault(LookupRowWindow &window, const QString &column, const QString &question,
                       const std::function<bool()> &otherDefault, const std::function<bool()> &resetOthers);
// The same for an editor of its own (row and binding of its window, not a lookup row).
bool confirmNewDefault(db::DataSet &row, ferolt::ui::FieldBinding &binding, const QString &column, const QString &question,
                       const std::function<bool()> &otherDefault, const std::function<bool()> &resetOthers);

// A right of the logged-on user by its field name; refused without a rights service.
bool lookupEditRight(const QString &right);

} // namespace ferolt::products
