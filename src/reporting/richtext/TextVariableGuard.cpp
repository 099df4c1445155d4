/*
 * Filters an editor's events so that the run of characters forming a text variable is edited as
 * one unit. Keys are watched on the editor, double clicks and drops on its viewport. The event
 * filter sends deletions to removeWholeFields and clipboard keys to the three clipboard methods,
 * and swallows insertions that would split a run. Copying writes a format of its own beside the
 * usual ones, and pasting reads it back with fresh instance numbers.
 */
#include "TextVariableGuard.h"

#include "TextvariablenKonvertierung.h"
#include "platform/richtext/RichTextFormat.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace ferolt::reporting {

namespace {

using Lauf = TTextvariablenKonvertierung::Lauf;

// The field a position lies strictly inside of.
std::optional<Lauf> innen(const QTextDocument &d, int p)
{
    // The start of a run does not count as inside: for a run from 5 to 9, position 5 gives
    // nothing, so text can go in before the field, while 6 returns the run.
    const std::optional<Lauf> l = TTextvariablenKonvertierung::LaufAn(d, p);
    return l && l->anfang < p ? l : std::nullopt;
}

bool einfuegendeTaste(const QKeyEvent *k)
{
    if (k->matches(QKeySequence::Paste) || k->matches(QKeySequence::Cut))
        return true;
    // These keys are named because their text is a control character, which the isPrint test below
    // would turn down.
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        return true;
    default:
        break;
    }
    // Arrow keys and bare modifiers carry no text and so do not count; Ctrl combinations are left
    // out as shortcuts.
    const QString t = k->text();
    return !t.isEmpty() && t.at(0).isPrint() && !(k->modifiers() & Qt::ControlModifier);
}

// The clipboard form of the program's own: the selection as stored rich text, variables included.
const QString RichTextMime = QStringLiteral("application/x-ferolt-richtext");

} // namespace

void TextVariableGuard::kopieren()
{
    const QTextCursor c = m_editor->textCursor();
    if (!c.hasSelection())
        return;
    const QTextDocumentFragment auswahl = c.selection();
    QTextDocument d;
    // The selection goes through a scratch document because toBytes writes a document, not a
    // fragment.
    QTextCursor(&d).insertFragment(auswahl);
    auto *m = new QMimeData;
    m->setData(RichTextMime, richtext::toBytes(d));
    m->setHtml(auswahl.toHtml());
    m->setText(auswahl.toPlainText());
    // The clipboard takes ownership of the mime data, so it must not be deleted or used
    // afterwards.
    QGuiApplication::clipboard()->setMimeData(m);
}

void TextVariableGuard::ausschneiden()
{
    // A selection that starts or ends within a field is not cut at all, whereas one covering the
    // field completely is.
    if (m_editor->isReadOnly() || !m_editor->textCursor().hasSelection() || !insertionAllowed())
        return;
    // Copying comes first, as it reads the selection that the next lines remove.
    kopieren();
    QTextCursor c = m_editor->textCursor();
    c.removeSelectedText();
    m_editor->setTextCursor(c);
}

void TextVariableGuard::einfuegen()
{
    if (m_editor->isReadOnly() || !insertionAllowed())
        return;
    const QMimeData *m = QGuiApplication::clipboard()->mimeData();
    // Content from elsewhere has no such format and takes the editor's normal paste.
    if (!m || !m->hasFormat(RichTextMime)) {
        m_editor->paste();
        return;
    }
    QTextDocument d;
    if (!richtext::fromBytes(m->data(RichTextMime), d))
        return;
    // Each pasted field is a variable of its own, also beside the one it was copied from.
    int instanz = TTextvariablenKonvertierung::NeueInstanz(*m_editor->document());
    // Numbering continues from the target document: if NeueInstanz gives 7, two pasted fields
    // become 7 and 8. Merging sets only that property and moves no text, so the remaining
    // positions stay valid and the field keeps its other formatting.
    for (const Lauf &l : TTextvariablenKonvertierung::Laeufe(d)) {
        QTextCursor f(&d);
        f.setPosition(l.anfang);
        f.setPosition(l.ende, QTextCursor::KeepAnchor);
        QTextCharFormat nummer;
        nummer.setProperty(richtext::TextVariableInstance, instanz++);
        f.mergeCharFormat(nummer);
    }
    QTextCursor c = m_editor->textCursor();
    c.insertFragment(QTextDocumentFragment(&d));
    m_editor->setTextCursor(c);
}

TextVariableGuard::TextVariableGuard(QTextEdit *editor) : QObject(editor), m_editor(editor)
{
    editor->installEventFilter(this);
    editor->viewport()->installEventFilter(this);
    connect(editor, &QTextEdit::cursorPositionChanged, this, &TextVariableGuard::plainAtEdge);
}

bool TextVariableGuard::insertionAllowed() const
{
    // Testing both ends is enough, since a field lying completely between them is replaced as a
    // whole. Without a selection both ends are the cursor.
    const QTextCursor c = m_editor->textCursor();
    const QTextDocument &d = *m_editor->document();
    return !innen(d, c.selectionStart()) && !innen(d, c.selectionEnd());
}

bool TextVariableGuard::removeWholeFields(bool backwards)
{
    QTextCursor c = m_editor->textCursor();
    const QTextDocument &d = *m_editor->document();
    int von = c.selectionStart(), bis = c.selectionEnd();
    if (!c.hasSelection()) {
        // Backspace looks at the character left of the cursor, Delete at the one right of it. For
        // a field from 5 to 9, Backspace at 9 checks 8 and Delete at 5 checks 5; both remove 5 to
        // 9.
        const std::optional<Lauf> l = TTextvariablenKonvertierung::LaufAn(d, backwards ? von - 1 : von);
        if (!l)
            return false;
        von = l->anfang;
        bis = l->ende;
    } else {
        // An end inside a field moves out to that field's edge: with a field from 5 to 9, a
        // selection from 7 to 20 grows to 5 to 20. If neither end is inside, false leaves the
        // deletion to the editor.
        const std::optional<Lauf> a = innen(d, von), b = innen(d, bis);
        if (!a && !b)
            return false;
        if (a)
            von = a->anfang;
        if (b)
            bis = b->ende;
    }
    c.setPosition(von);
    c.setPosition(bis, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    m_editor->setTextCursor(c);
    return true;
}

// Text typed right after a field is plain text: no code, no field colours, no protection.
void TextVariableGuard::plainAtEdge()
{
    // A selection is left alone because setCurrentCharFormat would then reformat the selected text
    // itself.
    const QTextCursor c = m_editor->textCursor();
    if (c.hasSelection())
        return;
    const QTextCharFormat f = m_editor->currentCharFormat();
    if (f.hasProperty(richtext::TextVariableCode))
        m_editor->setCurrentCharFormat(TTextvariablenKonvertierung::OhneVariable(f));
}

bool TextVariableGuard::eventFilter(QObject *watched, QEvent *event)
{
    // Copied from a locked document too, a field stays a field.
    if (watched == m_editor && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->matches(QKeySequence::Copy)) {
        kopieren();
        return true;
    }
    // Editing and field selection below apply only to a writable editor; false passes the event
    // on.
    if (m_editor->isReadOnly())
        return false;
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete)
            return removeWholeFields(k->key() == Qt::Key_Backspace);
        if (k->matches(QKeySequence::Cut)) {
            // Handled even when the cut is refused, otherwise the editor's own cut would run and
            // split the field.
            ausschneiden();
            return true;
        }
        if (k->matches(QKeySequence::Paste)) {
            einfuegen();
            return true;
        }
        if (einfuegendeTaste(k) && !insertionAllowed())
            return true;
        // Repeated just before the key reaches the editor, so the character takes a plain format
        // even if the format changed without a cursor move.
        if (einfuegendeTaste(k))
            plainAtEdge();
        return false;
    }
    if (watched == m_editor->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            const QTextCursor c = m_editor->cursorForPosition(static_cast<QMouseEvent *>(event)->position().toPoint());
            const QTextDocument &d = *m_editor->document();
            std::optional<Lauf> l = TTextvariablenKonvertierung::LaufAn(d, c.position());
            // A click near the right edge can give the position behind the field, so the character
            // before it is tried as well: for a field from 5 to 9, position 9 finds it through 8.
            if (!l)
                l = TTextvariablenKonvertierung::LaufAn(d, c.position() - 1);
            if (!l)
                return false;
            QTextCursor s(m_editor->document());
            s.setPosition(l->anfang);
            s.setPosition(l->ende, QTextCursor::KeepAnchor);
            m_editor->setTextCursor(s);
            return true;
        }
        if (event->type() == QEvent::Drop) {
            const QTextCursor c = m_editor->cursorForPosition(static_cast<QDropEvent *>(event)->position().toPoint());
            // True swallows a drop inside a field; at its edges the drop goes through.
            return bool(innen(*m_editor->document(), c.position()));
        }
    }
    return false;
}

} // namespace ferolt::reporting
