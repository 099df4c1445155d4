#pragma once

#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace ferolt::ui {

// A captioned part of a page that opens and closes under its caption (the groups of a group
// bar, the rows of a master list that each show their own detail).
class CollapsibleSection : public QWidget
{
    Q_OBJECT
public:
    explicit CollapsibleSection(const QString &caption, QWidget *parent = nullptr);

    // The section's content; the section takes it over. A second call replaces the first.
    void setContent(QWidget *content);
    QWidget *content() const { return m_content; }

    QString caption() const;
    bool isExpanded() const { return m_expanded; }
    // Signals only when the state changes.
    void setExpanded(bool expanded);
    QToolButton *header() const { return m_header; }

signals:
    void expandedChanged(bool expanded);

private:
    QToolButton *m_header;
    QVBoxLayout *m_layout;
    QWidget *m_content = nullptr;
    bool m_expanded = true;
};

} // namespace ferolt::ui
