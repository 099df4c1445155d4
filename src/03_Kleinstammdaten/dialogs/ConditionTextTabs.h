#pragma once

// The printed text of delivery and payment terms: one tab per document kind, each with a rich-text
// editor and its formatting tool bar, bound to the row's column of that kind in the language slot
// chosen ("TEXT_INVOICES_" and slot 2 is TEXT_INVOICES_L02). Only a text typed in goes back to
// the row; a text only shown keeps its stored bytes.

#include <QList>
#include <QString>
#include <QTabWidget>
#include <vector>

class QTextEdit;
class QToolBar;

namespace db {
class DataSet;
}
namespace ferolt::reporting {
class TFO_RichViewControllerDM;
}

namespace ferolt::lookupdialogs {

struct ConditionTextKind
{
    QString caption; // "...Rechnungen"
    QString column;  // "TEXT_INVOICES_", the slot's two digits follow
};

class ConditionTextTabs : public QTabWidget
{
    Q_OBJECT
public:
    ConditionTextTabs(db::DataSet &row, const QList<ConditionTextKind> &kinds, QWidget *parent = nullptr);
    ~ConditionTextTabs() override;

    QTextEdit *editor(int kind) const { return m_pages[size_t(kind)].editor; }
    QToolBar *toolBar(int kind) const { return m_pages[size_t(kind)].toolBar; }
    reporting::TFO_RichViewControllerDM *controller() const { return m_controller; }
    int language() const { return m_language; }
    // The column an editor shows now.
    QString columnOf(int kind) const;

    // Writes what was typed, then shows the texts of the slot.
    void setLanguage(int slot);
    // Writes the typed texts into the row (edit state when needed).
    void commit();
    void setReadOnly(bool on);

signals:
    // The user changed a text.
    void typed();

private:
    struct Page
    {
        QString column;
        QToolBar *toolBar = nullptr;
        QTextEdit *editor = nullptr;
        bool typed = false;
    };
    void load();

    db::DataSet &m_row;
    std::vector<Page> m_pages;
    reporting::TFO_RichViewControllerDM *m_controller;
    int m_language = 1;
    bool m_loading = false;
    bool m_readOnly = false;
};

} // namespace ferolt::lookupdialogs
