#pragma once

// Keeps the fields of text variables in an editor whole, which a QTextEdit does not do by
// itself: typing, pasting or dropping inside a field is refused, text typed at a field's edge
// is plain text, Backspace or Delete at a field removes the whole field, a double click
// selects it, and a field copied or cut and pasted stays a field of its own.

#include <QObject>

class QTextEdit;

namespace ferolt::reporting {

class TextVariableGuard : public QObject
{
    Q_OBJECT
public:
    explicit TextVariableGuard(QTextEdit *editor);

    // Copy, cut and paste that keep the fields as variables (a plain QTextEdit passes them on as
    // HTML, which turns a field into its bare label); other programs get HTML and plain text.
    void kopieren();
    void ausschneiden();
    void einfuegen();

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
