#include "ConditionTextTabs.h"

#include "platform/db/DataSet.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"

#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

ConditionTextTabs::ConditionTextTabs(db::DataSet &row, const QList<ConditionTextKind> &kinds, QWidget *parent)
    : QTabWidget(parent), m_row(row), m_controller(new reporting::TFO_RichViewControllerDM(this))
{
    // 17.3 cm of text per line, as on the printed page, at most 1024 pixels.
    const int breite = std::min(1024, qRound(logicalDpiX() * 17.3 / 2.54));
    const TVerfuegbareTextvariablen arten{tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert};
    // Building the tool bars formats the empty editors: that is no typing.
    m_loading = true;
    for (const ConditionTextKind &k : kinds) {
        auto *seite = new QWidget(this);
        auto *l = new QVBoxLayout(seite);
        Page p;
        p.column = k.column;
        p.toolBar = new QToolBar(seite);
        p.editor = new QTextEdit(seite);
        p.editor->setObjectName(k.column);
        p.editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
        p.editor->setLineWrapColumnOrWidth(breite);
        l->addWidget(p.toolBar);
        l->addWidget(p.editor, 1);
        addTab(seite, k.caption);
        const size_t index = m_pages.size();
        connect(p.editor, &QTextEdit::textChanged, this, [this, index] {
            if (m_loading || m_readOnly)
                return;
            m_pages[index].typed = true;
            emit typed();
        });
        m_pages.push_back(p);
        m_controller->RichViewEditToolbarRegistrieren(p.editor, p.toolBar, arten, reporting::RichViewEditToolBarStandardOptionen(),
                                                      reporting::rvetbvTextbaustein);
    }
    connect(this, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && size_t(i) < m_pages.size() && m_pages[size_t(i)].editor->isEnabled())
            m_pages[size_t(i)].editor->setFocus();
    });
    load();
}

ConditionTextTabs::~ConditionTextTabs() = default;

QString ConditionTextTabs::columnOf(int kind) const
{
    return m_pages[size_t(kind)].column + QStringLiteral("L%1").arg(m_language, 2, 10, QLatin1Char('0'));
}

void ConditionTextTabs::load()
{
    m_loading = true;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        Page &p = m_pages[i];
        const int f = m_row.fieldIndex(columnOf(int(i)));
        if (f < 0 || !richtext::fromBytes(m_row.field(columnOf(int(i))).asBytes(), *p.editor->document()))
            p.editor->clear();
        p.typed = false;
        m_controller->TextvariablenFelderEinblenden(int(i));
        m_controller->SchriftAttributeAktualisieren(int(i));
    }
    m_loading = false;
}

void ConditionTextTabs::commit()
{
    if (m_readOnly)
        return;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        Page &p = m_pages[i];
        if (!p.typed)
            continue;
        if (!m_row.isEditing())
            m_row.edit();
        m_row.field(columnOf(int(i))).setBytes(richtext::toBytes(*p.editor->document()));
        p.typed = false;
    }
}

void ConditionTextTabs::setLanguage(int slot)
{
    commit();
    m_language = slot;
    load();
}

void ConditionTextTabs::setReadOnly(bool on)
{
    m_readOnly = on;
    for (Page &p : m_pages) {
        p.editor->setReadOnly(on);
        p.toolBar->setEnabled(!on);
    }
}

} // namespace ferolt::lookupdialogs
