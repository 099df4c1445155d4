/*
 * Shows or hides one content widget under a checkable header button. A click on the header and a
 * call from code both end in setExpanded(), which keeps the header's check mark, its arrow, the
 * content and m_expanded in step.
 */
#include "CollapsibleSection.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::ui {

CollapsibleSection::CollapsibleSection(const QString &caption, QWidget *parent)
    : QWidget(parent), m_header(new QToolButton(this)), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(2);
    m_header->setText(caption);
    m_header->setCheckable(true);
    m_header->setChecked(true);
    m_header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_header->setArrowType(Qt::DownArrow);
    m_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header->setAutoRaise(true);
    QFont f = m_header->font();
    f.setBold(true);
    m_header->setFont(f);
    m_layout->addWidget(m_header);
    // clicked comes from the user's click but not from setChecked(), so setExpanded() can set the
    // check mark without calling itself again.
    connect(m_header, &QToolButton::clicked, this, [this](bool on) { setExpanded(on); });
}

void CollapsibleSection::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    // The section owns its content: the old widget is destroyed here, and pointers to it end with
    // this call.
    delete m_content;
    m_content = content;
    if (!content)
        return;
    content->setParent(this);
    m_layout->addWidget(content);
    content->setVisible(m_expanded);
}

QString CollapsibleSection::caption() const { return m_header->text(); }

void CollapsibleSection::setExpanded(bool expanded)
{
    // Set before the early return, so that the header agrees with m_expanded even when nothing
    // changes.
    m_header->setChecked(expanded);
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_header->setArrowType(expanded ? Qt::DownArrow : Qt::RightArrow);
    if (m_content)
        m_content->setVisible(expanded);
    emit expandedChanged(expanded);
}

} // namespace ferolt::ui
