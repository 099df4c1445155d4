#pragma once

// The printed texts of a condition row (delivery and payment terms, exemption reasons): one
// rich-text editor with its formatting tool bar per column family ("TEXT_OFFERS_L", ...,
// "LEADIN_TEXT_L"), on pages of a tab control when there are several. Binding a language slot
// loads each family's blob of that slot into its editor (plain-text bytes of older rows read as
// text); write() puts an editor's document back in the stored format only when it was changed,
// so an untouched text neither marks the row changed nor rewrites the blob. The dialog calls
// write() before every post; bind() writes the slot it leaves first.

#include <QList>
#include <QString>
#include <QWidget>

class QTabWidget;
class QTextEdit;
class QToolBar;

namespace db {
class DataSet;
}
namespace ferolt::reporting {
class TFO_RichViewControllerDM;
}

namespace ferolt::lookupdialogs {

struct ConditionTextFamily
{
    QString caption;      // the tab: "...Angeboten"
    QString columnPrefix; // "TEXT_OFFERS_L"
    QString objectName;   // the editor's: "DBRichViewEditAngebote"
};

class ConditionTexts : public QWidget
{
    Q_OBJECT
public:
    explicit ConditionTexts(const QList<ConditionTextFamily> &families, QWidget *parent = nullptr);
    ~ConditionTexts() override;

    int count() const { return int(m_families.size()); }
    QTextEdit *editor(int family) const { return m_editors.value(family); }
    QToolBar *toolBar(int family) const { return m_toolBars.value(family); }
    // Null with a single family (its editor stands alone).
    QTabWidget *pages() const { return m_pages; }
    // The controller's index of the family's tool bar; -1 before registration.
    int toolBarIndex(int family) const { return m_indexes.value(family, -1); }

    // Registers every editor with its tool bar on the controller in the order given (all
    // families in their own order when empty): the text variables of document heads, other and
    // user-defined values, as a text block. Then the variables show as fields.
    void registerWith(reporting::TFO_RichViewControllerDM &controller, const QList<int> &order = {});

    // The texts of the row's slot 1 to 10. A slot left is written back first.
    void bind(db::DataSet *row, int slot);
    int slot() const { return m_slot; }
    // The bound column of a family ("TEXT_INVOICES_L07"); empty when unbound.
    QString columnOf(int family) const;
    // The changed texts into the row (put into edit state when needed); false when nothing changed.
    bool write();
    // Editors and tool bars off; the pages can still be turned.
    void setReadOnly(bool on);

signals:
    // The user changed a text.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFields();

    QList<ConditionTextFamily> m_families;
    QList<QTextEdit *> m_editors;
    QList<QToolBar *> m_toolBars;
    QList<int> m_indexes;
    QTabWidget *m_pages = nullptr;
    reporting::TFO_RichViewControllerDM *m_controller = nullptr;
    db::DataSet *m_row = nullptr;
    int m_slot = 1;
    bool m_loading = false;
    bool m_readOnly = false;
};

} // namespace ferolt::lookupdialogs
