#pragma once

// Keeps the fields of text variables in an editor whole, which a QTextEdit does not do by
// itself: typing, pasting or dropping inside a field is refused, text typed at a field's edge
// is plain text, Backspace or Delete at a field removes the whole field, and a double click
// selects it.

#include <QObject>

class QTextEdit;

namespace ferolt::reporting {

class TextVariableGuard : public QObject
{
    Q_OBJECT
public:
    explicit TextVariableGuard(QTextEdit *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False when an insertion at the cursor would land inside a field.
    bool insertionAllowed() const;
    // Backspace / Delete next to a field or with a selection reaching into one: the whole
    // fields go; true when handled.
    bool removeWholeFields(bool backwards);
    void plainAtEdge();

    QTextEdit *m_editor;
};

} // namespace ferolt::reporting
