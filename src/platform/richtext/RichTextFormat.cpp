/*
 * Saves a QTextDocument as XML bytes and loads it back, with shortcuts for plain text and HTML.
 * Writer first puts out list formats and picture bytes, then walks the frame tree and writes the
 * content that refers to them by list number or picture name. DocumentReader goes through the XML
 * tokens once, moving one cursor and keeping a stack of open containers that decides whether a
 * block element fills an existing block or adds one. A list or picture must therefore come before
 * the block that uses it. fromBytes picks between empty document, size message, plain text and
 * XML.
 */
#include "RichTextFormat.h"

#include <QScopeGuard>

#include "RichTextNames.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QScopeGuard>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace ferolt::richtext {

using namespace detail;

namespace {

// XML 1.0 cannot carry most control characters; a text keeps tabs and its line separators.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A carriage return goes as well: "a\x01\r\tb" comes out as "a\tb". One forbidden
        // character left in would make the whole stored text unreadable as XML.
        if (u < 0x20 && u != u'\t' && u != u'\n')
            continue;
        // These two lie far above the control range but are no XML characters either.
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

// The leading bytes decide here, not a name or a stated format. The writer and the reader use the
// same two tests, so both agree on which pictures may be stored.
bool isPng(const QByteArray &b) { return b.startsWith("\x89PNG\r\n\x1a\n"); }
bool isJpeg(const QByteArray &b) { return b.startsWith("\xFF\xD8\xFF"); }

QByteArray encodePng(const QImage &image)
{
    QByteArray out;
    // QImage::fromData gives a null image for bytes it cannot decode. It ends here as empty bytes,
    // which the callers take as "no picture".
    if (image.isNull())
        return out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// The stored bytes of a picture: PNG and JPEG bytes as they are, anything else as PNG.
QByteArray pictureBytes(const QTextDocument &document, const QString &name)
{
    // The resource may be held as raw bytes, as a QImage or as a QPixmap. A type not handled
    // below, or no resource at all, gives empty bytes.
    const QVariant v = document.resource(QTextDocument::ImageResource, QUrl(name));
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        // Passing these through spares a JPEG a new encoding at each save, and a picture loaded by
        // DocumentReader is written again byte for byte.
        if (isPng(b) || isJpeg(b))
            return b;
        return encodePng(QImage::fromData(b));
    }
    if (v.typeId() == QMetaType::QImage)
        return encodePng(v.value<QImage>());
    if (v.typeId() == QMetaType::QPixmap)
        return encodePng(v.value<QPixmap>().toImage());
    return {};
}

// Serialises one document in one call of write(); the list numbers and the XML stream belong to
// that single run. Attributes go to the tag opened last, so they must be written before the text
// or child elements of that tag.
class Writer
{
public:
    Writer(const QTextDocument &document, QByteArray &out) : m_document(document), m_w(&out)
    {
        // Without indentation the character data in the bytes is just run text and picture data.
        m_w.setAutoFormatting(false);
    }

    void write()
    {
        m_w.writeStartDocument();
        m_w.writeStartElement(RootElement);
        m_w.writeAttribute(QStringLiteral("version"), QString::number(FormatVersion));
        // Has to run before writeChildren: it fills m_lists, where writeBlock looks up its list
        // numbers, and DocumentReader inserts a picture only if its image element was read
        // earlier.
        writeListsAndImages();
        writeChildren(m_document.rootFrame()->begin());
        m_w.writeEndElement();
        m_w.writeEndDocument();
    }

private:
    // Lists and pictures first, so the blocks can refer to them.
    void writeListsAndImages()
    {
        QSet<QString> images;
        // Going from block to block also reaches those inside tables and frames, so no descent is
        // needed here.
        for (QTextBlock b = m_document.begin(); b.isValid(); b = b.next()) {
            if (const QTextList *list = b.textList(); list && !m_lists.contains(list))
                writeList(list);
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (!f.isImageFormat())
                    continue;
                const QString name = f.toImageFormat().name();
                if (images.contains(name))
                    continue;
                // Noted before the bytes are fetched, so a name that yields none is not tried
                // again at its next use.
                images.insert(name);
                const QByteArray bytes = pictureBytes(m_document, name);
                if (bytes.isEmpty())
                    continue;
                m_w.writeStartElement(ImageElement);
                m_w.writeAttribute(QStringLiteral("name"), name);
                m_w.writeAttribute(QStringLiteral("format"), isJpeg(bytes) ? QStringLiteral("jpeg") : QStringLiteral("png"));
                // The size of the raw bytes, not of the base64 text: 300 bytes become 400
                // characters. readImage compares it with what it decodes.
                m_w.writeAttribute(BytesAttribute, QString::number(bytes.size()));
                m_w.writeCharacters(QString::fromLatin1(bytes.toBase64()));
                m_w.writeEndElement();
            }
        }
    }

    void writeList(const QTextList *list)
    {
        // Numbers run from 1 in the order of first use. 0 stays free, as it is what a failed
        // lookup or an unreadable number gives.
        const int n = int(m_lists.size()) + 1;
        m_lists.insert(list, n);
        const QTextListFormat lf = list->format();
        m_w.writeEmptyElement(ListElement);
        m_w.writeAttribute(QStringLiteral("id"), QString::number(n));
        m_w.writeAttribute(QStringLiteral("style"), QString::number(int(lf.style())));
        m_w.writeAttribute(QStringLiteral("indent"), QString::number(lf.indent()));
        if (!lf.numberPrefix().isEmpty())
            m_w.writeAttribute(QStringLiteral("prefix"), lf.numberPrefix());
        // Tested by presence and not by content, so a suffix deliberately set to nothing is kept
        // apart from one that was not set.
        if (lf.hasProperty(QTextFormat::ListNumberSuffix))
            m_w.writeAttribute(QStringLiteral("suffix"), lf.numberSuffix());
    }

    void writeChildren(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame()) {
                // A table is a frame too, so this cast has to come before the general case;
                // writeFrame would store neither its grid nor its cells.
                if (auto *table = qobject_cast<QTextTable *>(frame))
                    writeTable(table);
                else
                    writeFrame(frame);
            } else if (it.currentBlock().isValid()) {
                writeBlock(it.currentBlock());
            }
        }
    }

    void writeBlock(const QTextBlock &b)
    {
        m_w.writeStartElement(BlockElement);
        // The object index that ties a block to its list has meaning only inside this document and
        // is not written; the list number below stands in for it.
        writeBlockFormat(m_w, b.blockFormat());
        if (const QTextList *list = b.textList())
            m_w.writeAttribute(QStringLiteral("list"), QString::number(m_lists.value(list)));
        // The first block of a cell and the block after a frame carry the frame's marker
        // format (a cell's format), which is written with the cell.
        const QTextCharFormat bcf = b.charFormat();
        // For a block without runs this element is the one place that keeps its font, for example
        // the font of an empty line.
        if (hasStoredCharProperties(bcf) && !bcf.hasProperty(QTextFormat::ObjectIndex)) {
            m_w.writeEmptyElement(BlockCharElement);
            writeCharFormat(m_w, bcf);
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat f = fragment.charFormat();
            // The text of such a fragment consists of object replacement characters, so it must
            // not be written as a run.
            if (f.isImageFormat()) {
                // One picture element per object character (equal pictures side by side share a fragment).
                for (int i = 0; i < fragment.length(); ++i) {
                    m_w.writeEmptyElement(PictureElement);
                    // Both calls add attributes to the same tag, so their names must not overlap;
                    // an attribute given twice is not well-formed XML.
                    writeImageFormat(m_w, f.toImageFormat());
                    writeCharFormat(m_w, f);
                }
                continue;
            }
            m_w.writeStartElement(RunElement);
            writeCharFormat(m_w, f);
            m_w.writeCharacters(xmlSafe(fragment.text()));
            m_w.writeEndElement();
        }
        m_w.writeEndElement();
    }

    void writeTable(QTextTable *table)
    {
        m_w.writeStartElement(TableElement);
        m_w.writeAttribute(QStringLiteral("rows"), QString::number(table->rows()));
        m_w.writeAttribute(QStringLiteral("columns"), QString::number(table->columns()));
        writeFrameFormat(m_w, table->format());
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                // For a position under a merged cell, cellAt gives the merged cell with its own
                // top left position. With a cell at row 0, column 0 across two columns, cellAt(0,
                // 1).column() is 0, so the comparison below skips it and the cell is written once.
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue; // covered by a merged cell
                m_w.writeStartElement(CellElement);
                m_w.writeAttribute(QStringLiteral("row"), QString::number(r));
                m_w.writeAttribute(QStringLiteral("column"), QString::number(c));
                if (cell.rowSpan() > 1)
                    m_w.writeAttribute(QStringLiteral("rowspan"), QString::number(cell.rowSpan()));
                if (cell.columnSpan() > 1)
                    m_w.writeAttribute(QStringLiteral("colspan"), QString::number(cell.columnSpan()));
                // The character part carries the cell's background, the cell part its paddings and
                // borders. Both go to the same tag, before the content.
                const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                writeCharFormat(m_w, cf);
                writeCellFormat(m_w, cf);
                // A cell can hold tables and frames again, so this leads back into writeTable and
                // writeFrame.
                writeChildren(cell.begin());
                m_w.writeEndElement();
            }
        }
        m_w.writeEndElement();
    }

    void writeFrame(QTextFrame *frame)
    {
        m_w.writeStartElement(FrameElement);
        writeFrameFormat(m_w, frame->frameFormat());
        writeChildren(frame->begin());
        m_w.writeEndElement();
    }

    const QTextDocument &m_document;
    QXmlStreamWriter m_w;
    // The number given to each list, keyed by its address; the document must not change while it
    // is being written.
    QHash<const QTextList *, int> m_lists;
};

// Fills a document from the stored form. Stops with false at a bound (a picture over 50 MB, a
// nesting over 32, a table grid too large); leaves out with false what is damaged.
class DocumentReader
{
public:
    DocumentReader(const QByteArray &bytes, QTextDocument &document)
        : m_r(bytes), m_document(document), m_cursor(&document)
    {
        // A cleared document still has one empty block. The first block element fills it instead
        // of leaving an empty line at the top.
        m_levels.push_back({Level::Root, document.rootFrame(), true});
    }

    bool read()
    {
        // One edit block: the layout of a shown document runs once at the end, not after every
        // block, and no undo step is kept per insert; the reading stays linear in the text.
        const bool undo = m_document.isUndoRedoEnabled();
        // Switching undo off also drops the steps recorded so far; the guard below brings back the
        // setting, not the steps.
        m_document.setUndoRedoEnabled(false);
        QTextCursor edit(&m_document);
        edit.beginEditBlock();
        // Runs on an early return as well, so the edit block is closed and the undo setting
        // restored when a bound stops the reading.
        const auto done = qScopeGuard([&] {
            edit.endEditBlock();
            m_document.setUndoRedoEnabled(undo);
        });
        // atEnd() is also true after an XML error, so broken XML ends the loop and hasError()
        // reports it below.
        while (!m_r.atEnd()) {
            const auto token = m_r.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (!startElement())
                    return false;
            } else if (token == QXmlStreamReader::Characters) {
                // The text of one run can arrive in several tokens; each is inserted with the
                // format kept from the start tag. Characters outside a run are dropped.
                if (m_inRun)
                    m_cursor.insertText(m_r.text().toString(), m_runFormat);
            } else if (token == QXmlStreamReader::EndElement) {
                endElement();
            }
        }
        // m_ok remembers elements that were left out while the reading went on; hasError() covers
        // XML that broke off. In both cases the content read so far stays in the document.
        return m_ok && !m_r.hasError();
    }

private:
    // One open container. The stack of these tells where a block, cell or frame element is allowed
    // and whether a block is already waiting to be filled.
    struct Level
    {
        enum Kind { Root, Table, Cell, Frame } kind;
        // For a cell this is the table it belongs to.
        QTextFrame *frame;
        bool reuseBlock; // the container's current block is still to be filled by a block element
    };

    // Leaves out an element with all its content and notes it for the result. The end tag is read
    // past here and does not reach endElement, so a caller must not have pushed a level or counted
    // a nesting for the element.
    void damaged()
    {
        m_ok = false;
        m_r.skipCurrentElement();
    }

    // False: stop reading.
    bool startElement()
    {
        const QStringView name = m_r.name();
        const QXmlStreamAttributes a = m_r.attributes();
        // A push_back into m_levels can move the elements, so this reference must not be used once
        // a branch has opened a level.
        Level &top = m_levels.back();
        if (name == RunElement) {
            if (m_inBlock) {
                m_runFormat = readCharFormat(a);
                m_inRun = true;
            }
        } else if (name == BlockElement) {
            // Blocks belong to the cells of a table; directly below the table there is no place
            // for one.
            if (top.kind == Level::Table) {
                damaged();
                return true;
            }
            const QTextBlockFormat bf = readBlockFormat(a);
            // The first block of the document, of a cell or of a frame exists already, as does the
            // block after a closed frame. Inserting here would put an empty line before the text.
            if (top.reuseBlock) {
                m_cursor.setBlockFormat(bf);
                top.reuseBlock = false;
            } else {
                // The empty character format is passed explicitly so the new block does not take
                // over that of the block before it.
                m_cursor.insertBlock(bf, QTextCharFormat());
            }
            m_inBlock = true;
            if (a.hasAttribute(QStringLiteral("list"))) {
                const int n = a.value(QStringLiteral("list")).toInt();
                // The first block of a list creates it and becomes its first item; later ones join
                // it. This has to follow the block format above, because membership is kept in the
                // block format and setting that would undo it. A number without a list element
                // leaves the block outside a list.
                if (QTextList *list = m_lists.value(n))
                    list->add(m_cursor.block());
                else if (m_listFormats.contains(n))
                    m_lists.insert(n, m_cursor.createList(m_listFormats.value(n)));
            }
        } else if (name == BlockCharElement) {
            // A block that carries a frame's marker keeps it (a cell's format lives there).
            if (m_inBlock && !m_cursor.block().charFormat().hasProperty(QTextFormat::ObjectIndex))
                m_cursor.setBlockCharFormat(readCharFormat(a));
        } else if (name == PictureElement) {
            if (m_inBlock) {
                QTextImageFormat f;
                // Merging into a fresh image format keeps its mark as a picture; a plain character
                // format would not have it.
                f.merge(readCharFormat(a));
                readImageFormat(a, f);
                if (m_images.contains(f.name()))
                    m_cursor.insertImage(f);
                else
                    m_ok = false; // a picture without its bytes is left out
            }
        } else if (name == ListElement) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(a.value(QStringLiteral("style")).toInt()));
            lf.setIndent(a.value(QStringLiteral("indent")).toInt());
            if (a.hasAttribute(QStringLiteral("prefix")))
                lf.setNumberPrefix(a.value(QStringLiteral("prefix")).toString());
            if (a.hasAttribute(QStringLiteral("suffix")))
                lf.setNumberSuffix(a.value(QStringLiteral("suffix")).toString());
            // Only the format is kept here. The QTextList is created when a block first asks for
            // this number.
            m_listFormats.insert(a.value(QStringLiteral("id")).toInt(), lf);
        } else if (name == ImageElement) {
            return readImage(a);
        } else if (name == TableElement) {
            return startTable(a);
        } else if (name == CellElement) {
            startCell(a);
        } else if (name == FrameElement) {
            if (top.kind == Level::Table) {
                damaged();
                return true;
            }
            if (!enterNesting())
                return false;
            QTextFrameFormat ff;
            readFrameFormat(a, ff);
            QTextFrame *frame = m_cursor.insertFrame(ff);
            m_levels.push_back({Level::Frame, frame, true});
            m_inBlock = false;
        }
        return true;
    }

    void endElement()
    {
        const QStringView name = m_r.name();
        if (name == RunElement) {
            m_inRun = false;
        } else if (name == BlockElement) {
            m_inBlock = false;
            m_inRun = false;
        } else if (name == CellElement) {
            if (m_levels.back().kind == Level::Cell)
                m_levels.pop_back();
        } else if (name == TableElement || name == FrameElement) {
            const Level::Kind kind = name == TableElement ? Level::Table : Level::Frame;
            // A refused table or frame does not get here, since damaged() has read past its end
            // tag. Popping only a matching level keeps the stack and m_nesting in step.
            if (m_levels.back().kind != kind)
                return;
            QTextFrame *frame = m_levels.back().frame;
            m_levels.pop_back();
            --m_nesting;
            // Every frame is followed by a block; the next block element fills it.
            m_cursor.setPosition(frame->lastPosition() + 1);
            // This is now the container around the closed frame. Writer stores the block behind a
            // frame like the others, so inserting one for it would add an empty line with each
            // load and save.
            m_levels.back().reuseBlock = true;
            m_inBlock = false;
        }
    }

    // Counts tables and frames, not cells: the 32nd level is still accepted, the 33rd is not. The
    // count is not taken back on a refusal, because that ends the reading.
    bool enterNesting() { return ++m_nesting <= MaxNesting; }

    bool readImage(const QXmlStreamAttributes &a)
    {
        const QString name = a.value(QStringLiteral("name")).toString();
        const qint64 claimed = a.value(BytesAttribute).toLongLong();
        // Tested before the text is read, so a picture that states its size as too large costs no
        // memory for its content.
        if (claimed > MaxPictureBytes)
            return false;
        const QString text = m_r.readElementText();
        // Four base64 characters hold three bytes, so 400 characters are taken as 300 bytes. This
        // bounds the real content before decoding, whatever size the attribute stated.
        if (text.size() / 4 * 3 > MaxPictureBytes)
            return false;
        // Stops at a character outside the alphabet instead of skipping it, so a damaged picture
        // is noticed; white space in the data counts as damage too.
        const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        const QByteArray &bytes = decoded.decoded;
        // The stated size catches a shortened picture that still decodes. A refused picture does
        // not stop the reading, but its name stays out of m_images, so the places that use it are
        // left out later.
        if (!decoded || bytes.size() != claimed || !(isPng(bytes) || isJpeg(bytes))) {
            m_ok = false;
            return true;
        }
        // Stored as raw bytes, not as an image, so pictureBytes and toHtml get the original PNG or
        // JPEG data back.
        m_document.addResource(QTextDocument::ImageResource, QUrl(name), bytes);
        m_images.insert(name);
        return true;
    }

    bool startTable(const QXmlStreamAttributes &a)
    {
        if (m_levels.back().kind == Level::Table) {
            damaged();
            return true;
        }
        const int rows = a.value(QStringLiteral("rows")).toInt();
        const int columns = a.value(QStringLiteral("columns")).toInt();
        // A grid that is too large ends the reading, unlike a table in a wrong place. It has to be
        // refused before insertTable, which creates the cells at once.
        if (!enterNesting() || !tableSizeAccepted(rows, columns))
            return false;
        QTextTableFormat tf;
        readFrameFormat(a, tf);
        QTextTable *table = m_cursor.insertTable(rows, columns, tf);
        // The table itself has no block to fill; each cell brings its own.
        m_levels.push_back({Level::Table, table, false});
        m_inBlock = false;
        return true;
    }

    void startCell(const QXmlStreamAttributes &a)
    {
        auto *table = m_levels.back().kind == Level::Table ? qobject_cast<QTextTable *>(m_levels.back().frame) : nullptr;
        if (!table) {
            damaged();
            return;
        }
        // A missing or unreadable number reads as 0, which means the first row here, while a span
        // of 0 is refused below.
        const int row = a.value(QStringLiteral("row")).toInt();
        const int column = a.value(QStringLiteral("column")).toInt();
        const int rowSpan = a.hasAttribute(QStringLiteral("rowspan")) ? a.value(QStringLiteral("rowspan")).toInt() : 1;
        const int columnSpan = a.hasAttribute(QStringLiteral("colspan")) ? a.value(QStringLiteral("colspan")).toInt() : 1;
        // The spans are compared with what is left of the grid, as row + rowSpan could overflow.
        // In a table of 3 rows, row 1 with a span of 2 fits (2 > 3 - 1 is false), a span of 3 does
        // not.
        if (row < 0 || column < 0 || rowSpan < 1 || columnSpan < 1 || row >= table->rows() || column >= table->columns()
            || rowSpan > table->rows() - row || columnSpan > table->columns() - column) {
            damaged();
            return;
        }
        QTextTableCell cell = table->cellAt(row, column);
        if (cell.row() != row || cell.column() != column) {
            damaged(); // covered by a merged cell
            return;
        }
        if (rowSpan > 1 || columnSpan > 1) {
            table->mergeCells(row, column, rowSpan, columnSpan);
            // Fetched again because merging changes the cells of the table.
            cell = table->cellAt(row, column);
        }
        QTextTableCellFormat cf;
        cf.merge(readCharFormat(a));
        readCellFormat(a, cf);
        if (!cf.properties().isEmpty())
            cell.setFormat(cf);
        // Moves the insertion point into the cell, whose first block is there already. The cursor
        // stays here until the next cell starts or the table ends.
        m_cursor = cell.firstCursorPosition();
        m_levels.push_back({Level::Cell, table, true});
        m_inBlock = false;
    }

    QXmlStreamReader m_r;
    QTextDocument &m_document;
    QTextCursor m_cursor;
    // The root level stays at the bottom, since endElement pops only cells, tables and frames;
    // back() is therefore valid throughout.
    std::vector<Level> m_levels;
    // The list formats by stored number, filled by list elements; m_lists holds the lists actually
    // created from them.
    QHash<int, QTextListFormat> m_listFormats;
    QHash<int, QTextList *> m_lists;
    // Names of the pictures whose bytes were accepted.
    QSet<QString> m_images;
    QTextCharFormat m_runFormat;
    int m_nesting = 0;
    bool m_inBlock = false;
    bool m_inRun = false;
    bool m_ok = true;
};

} // namespace

bool isRichTextBytes(const QByteArray &bytes)
{
    // An XML declaration stands before the root element, so the marker is searched in a short head
    // and not expected at the very start.
    const QByteArray head = bytes.left(128);
    return head.contains("<ferolt-richtext");
}

QByteArray toBytes(const QTextDocument &document)
{
    // One block without text counts as empty, so its format is not stored.
    if (document.isEmpty())
        return {};
    QByteArray out;
    Writer(document, out).write();
    return out;
}

bool fromBytes(const QByteArray &bytes, QTextDocument &document)
{
    // Comes before the checks, so the former content is gone whatever the result.
    document.clear();
    if (bytes.isEmpty())
        return true;
    // A window showing such a text would be held for a long time; what it holds stays stored.
    if (bytes.size() > MaxStoredTextBytes) {
        // 20971520 bytes are shown as "20,0" MB. The message takes the place of the text in the
        // document, so a caller must not store this document after a false.
        document.setPlainText(QStringLiteral("Dieser Text ist mit %1 MB zu groß, um ihn anzuzeigen oder zu bearbeiten "
                                             "(höchstens %2 MB). Der gespeicherte Text bleibt unverändert.")
                                  .arg(QLocale(QLocale::German).toString(double(bytes.size()) / (1024 * 1024), 'f', 1))
                                  .arg(MaxStoredTextBytes / (1024 * 1024)));
        return false;
    }
    if (!isRichTextBytes(bytes)) {
        document.setPlainText(QString::fromUtf8(bytes));
        return true;
    }
    return DocumentReader(bytes, document).read();
}

QByteArray fromPlainText(const QString &text)
{
    QTextDocument d;
    d.setPlainText(text);
    return toBytes(d);
}

QString toPlainText(const QByteArray &bytes)
{
    QString text;
    // The result is not passed on: for damaged bytes the caller gets the text up to the damage.
    readPlainText(bytes, text);
    return text;
}

QString toHtml(const QByteArray &bytes)
{
    QTextDocument d;
    fromBytes(bytes, d);
    // Has to come before toHtml() and the picture loop, so hidden text and hidden pictures do not
    // reach the HTML.
    removeHiddenRuns(d);
    QString html = d.toHtml();
    // Pictures go into the HTML as data addresses, so it stands on its own.
    QSet<QString> done;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QString name = f.toImageFormat().name();
            if (done.contains(name))
                continue;
            done.insert(name);
            // fromBytes stored the pictures as byte arrays, so the conversion gives the original
            // file data.
            const QByteArray data = d.resource(QTextDocument::ImageResource, QUrl(name)).toByteArray();
            if (data.isEmpty())
                continue;
            const QString url = QStringLiteral("data:image/%1;base64,").arg(isJpeg(data) ? u"jpeg" : u"png")
                                + QString::fromLatin1(data.toBase64());
            // toHtml() writes the name escaped, so "a&b.png" has to be looked for as
            // "a&amp;b.png". All places with this name are replaced at once, which is why each
            // name is handled only once.
            html.replace(QStringLiteral("src=\"%1\"").arg(name.toHtmlEscaped()), QStringLiteral("src=\"%1\"").arg(url));
        }
    }
    return html;
}

} // namespace ferolt::richtext
