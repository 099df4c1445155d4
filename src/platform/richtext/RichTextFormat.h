#pragma once

// The one stored form of rich text: an XML serialisation of a QTextDocument. Every stored rich
// text (document texts, text modules, letters, default texts, printed reason texts) uses it.
// It keeps blocks with their alignment, indents, margins, list membership and horizontal rule,
// runs with their character format (including the program's own run properties below), tables
// with their cells, spans, widths, borders and padding (nested too), frames, and pictures with
// their stored PNG or JPEG bytes. Version-1 bytes (blocks, lists and runs only) read as before.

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
    TextVariableInstance = QTextFormat::UserProperty + 4, // int: keeps two fields of one variable side by side apart
};

// Takes the hidden runs out of a document (drawing, HTML and plain text leave them out).
void removeHiddenRuns(QTextDocument &document);

// The bytes of a document. An empty document gives empty bytes, so an empty text column stays empty.
QByteArray toBytes(const QTextDocument &document);

// Bounds of the readers for bytes from outside: a bigger picture or a deeper nesting of tables
// and frames stops the reading with false.
constexpr qint64 MaxPictureBytes = 50 * 1024 * 1024;
constexpr int MaxNesting = 32;
// A stored text above this size is not read into a document: the document then holds a message
// saying so, and fromBytes gives false.
constexpr qint64 MaxStoredTextBytes = 16 * 1024 * 1024;
// The point size the program's text editors type in (their standard font, Calibri 12).
constexpr double EditorPointSize = 12;

// Fills the document from stored bytes. Empty bytes give an empty document. Bytes that are not
// this format are taken as plain UTF-8 text (older rows and imports hold plain text); the result
// is false only when the bytes claim to be this format and are damaged or beyond a bound, and the
// document then holds what was read before. Pictures become image resources of the document.
bool fromBytes(const QByteArray &bytes, QTextDocument &document);

// The plain text, read from the bytes without building a document: the text of the runs (line
// separators as line breaks, no-break spaces as blanks), blocks separated by line breaks,
// pictures left out, a horizontal rule as 80 "-", table cells separated by tabs and rows by line
// breaks. Not trimmed. False as for fromBytes; the text then holds what was read before.
bool readPlainText(const QByteArray &bytes, QString &text);
// No bytes, no block, or one block without text and without any picture, rule or table. False
// for damaged bytes.
bool isEmptyText(const QByteArray &bytes);
// Whether a person sees anything of the text: a character other than blanks and line breaks, a
// picture or a rule (hidden runs are not seen). Every "is the text filled" question asks this.
// Damaged bytes count as seen.
bool hasVisibleText(const QByteArray &bytes);

// Shortcuts for callers that hold plain text. toPlainText is readPlainText's text; toHtml gives
// the pictures as data addresses.
QByteArray fromPlainText(const QString &text);
QString toPlainText(const QByteArray &bytes);
QString toHtml(const QByteArray &bytes);

// True when the bytes begin like this format.
bool isRichTextBytes(const QByteArray &bytes);

} // namespace ferolt::richtext
