#pragma once

// The lookup rows that are a label in eight language slots, with an optional default flag that
// only one row holds (product units, salutations, titles, the documents' categories and states):
// one member record per table, the module with the label check, the dialog with the language
// tool bar and the default question, and the two entries.

#include "LookupRowEditor.h"

#include <cstdint>
#include <functional>

class QCheckBox;
class QToolBar;
class QVBoxLayout;

namespace ferolt::ui {
class TSprachauswahlToolBar;
}

namespace ferolt::products {

struct LabelRowMember
{
    QString objectName;           // "FO_AnredenNeuBearbeiten01"
    QString table;                // "SUP_SALUTATIONS"
    QString generator;            // "SUP_SALUT_PRIMARYKEY"
    int labelWidth = 30;
    // The label's columns are this and the slot in two digits.
    QString labelPrefix = QStringLiteral("LABEL_L");
    QString defaultColumn;        // "DEFAULT_ENTITY"; empty for a table without a default row
    QString savepointNew, savepointEdit;
    QString postMessage;          // the entry's final post
    QString switchPostMessage;    // the post on a language switch
    QString defaultQuestion;      // "%s" becomes two line breaks
    QString caption;              // "Anreden"
    QString labelCaption;         // "Bezeichnung der Anrede auf..."
    QString nameHint;
    int helpContext = 100;
    TKleinstammdatenAenderungen changeArea{};
    // The table's rules of the master-data layer.
    bool (*labelUnique)(db::FbTransaction *, int, const QString &, std::int8_t) = nullptr;
    // True: the label test sees committed rows only; else it reads in the dialog's transaction.
    bool uniqueInSharedTransaction = false;
    // True: a row another user holds may be opened read-only.
    bool readOnlyCapable = false;
    bool (*otherDefault)(db::FbTransaction *, int) = nullptr;
    bool (*resetOtherDefaults)(db::FbTransaction *, int) = nullptr;
};

class LabelRowModule : public LookupRowModule
{
    Q_OBJECT
public:
    LabelRowModule(const LabelRowMember &member, db::FbTransaction *Transaktion);

    const LabelRowMember &labelMember() const { return m_labelMember; }
    // The default flag off; a preset that is not only blanks becomes the German label as given.
    virtual void NeuenDatensatzVorbelegen(db::FbQuery &row, const QString &Vorgabe);
    // "TABLE.COLUMN" of the faulty control map.
    QString columnKey(const QString &column) const { return m_labelMember.table + QLatin1Char('.') + column; }
    // The label's column of a language slot.
    QString labelColumn(int slot = 1) const;

protected:
    QString check() override;

private:
    const LabelRowMember &m_labelMember;
};

class LabelRowDialog : public LookupRowWindow
{
    Q_OBJECT
public:
    explicit LabelRowDialog(LabelRowModule &module, QWidget *parent = nullptr);

    QLineEdit *cxDBTextEditName = nullptr;
    QCheckBox *cxDBCheckBoxStandard = nullptr; // none without a default column
    QToolBar *ToolBarSprachAuswahl = nullptr;
    ferolt::ui::TSprachauswahlToolBar *SprachauswahlToolBar = nullptr;

    // Posts what was typed and binds the label to the slot; members bind their texts too.
    virtual void SpracheDerBezeichnungWechseln(int Sprache);

protected:
    void beforeShowingErrors() override;
    // A default flag just turned on in the column: the family's question (confirmNewDefault).
    bool standardFrage(const QString &spalte, const QString &frage, const std::function<bool()> &andere,
                       const std::function<bool()> &zuruecksetzen);
    // The input box's rows (a member adds its own before the default switch).
    QVBoxLayout *inputLayout() const { return m_eingabe; }

private:
    void standardGeaendert();

    LabelRowModule &m_lm;
    QVBoxLayout *m_eingabe = nullptr;
};

// The entries: ID of the row, -2 cancelled, -1 right missing ("xKleintammdaten_Neu" for a new
// row, "xKleintammdaten_Bearbeiten" for an edit), 0 row held by another user. prepare runs on
// the module before its row opens.
using MakeLabelRowModule = std::function<std::unique_ptr<LabelRowModule>(db::FbTransaction *)>;
using MakeLabelRowWindow = std::function<std::unique_ptr<LabelRowDialog>(LabelRowModule &)>;
int labelRowNew(const MakeLabelRowModule &makeModule, const MakeLabelRowWindow &makeWindow, db::FbTransaction *Transaktion,
                const QString &Vorgabe, const std::function<void(LabelRowModule &)> &prepare = {});
int labelRowEdit(const MakeLabelRowModule &makeModule, const MakeLabelRowWindow &makeWindow, db::FbTransaction *Transaktion,
                 std::int32_t ID, const std::function<void(LabelRowModule &)> &prepare = {});

// The same entries for a member whose module and window are the form classes Module and Window.
template <class Module, class Window>
struct LabelRowForms
{
    static std::unique_ptr<LabelRowModule> module(db::FbTransaction *t) { return std::make_unique<Module>(t); }
    static std::unique_ptr<LabelRowDialog> window(LabelRowModule &dm) { return std::make_unique<Window>(static_cast<Module &>(dm)); }
};
template <class Module, class Window>
int labelRowNew(db::FbTransaction *Transaktion, const QString &Vorgabe = {}, const std::function<void(LabelRowModule &)> &prepare = {})
{
    using F = LabelRowForms<Module, Window>;
    return labelRowNew(F::module, F::window, Transaktion, Vorgabe, prepare);
}
template <class Module, class Window>
int labelRowEdit(db::FbTransaction *Transaktion, std::int32_t ID, const std::function<void(LabelRowModule &)> &prepare = {})
{
    using F = LabelRowForms<Module, Window>;
    return labelRowEdit(F::module, F::window, Transaktion, ID, prepare);
}

} // namespace ferolt::products
