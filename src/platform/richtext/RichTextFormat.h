#pragma once

// The one stored form of rich text: an XML serialisation of a QTextDocument. Every stored rich
// text (document texts, text modules, letters, default texts, printed reason texts) uses it.
// It keeps blocks with their alignment, indents, margins and list membership, and runs with
// their character format, including the program's own run properties below.

#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QTextDocument;

namespace ferolt::richtext {

// Run properties of the program's own (character formats).
enum RunProperty : int {
    TextVariableCode = QTextFormat::UserProperty + 1, // QString: the run stands for this text variable
    ProtectedRun = QTextFormat::UserProperty + 2,     // bool: the user may not change the run
    HiddenRun = QTextFormat::UserProperty + 3,        // bool: the run is not shown or printed
};

// The bytes of a document. An empty document gives empty bytes, so an empty text column stays empty.
QByteArray toBytes(const QTextDocument &document);

// Fills the document from stored bytes. Empty bytes give an empty document. Bytes that are not
// this format are taken as plain UTF-8 text (older rows and imports hold plain text); the result
// is false only when the bytes claim to be this format and are damaged, and the document then
// holds what was read before the damage.
bool fromBytes(const QByteArray &bytes, QTextDocument &document);

// Shortcuts for callers that hold plain text.
QByteArray fromPlainText(const QString &text);
QString toPlainText(const QByteArray &bytes);
QString toHtml(const QByteArray &bytes);

// True when the bytes begin like this format.
bool isRichTextBytes(const QByteArray &bytes);

} // namespace ferolt::richtext
