// The plain text and the emptiness of stored bytes, read in one pass over the XML without
// building a document (exports read thousands of texts).

#include "RichTextFormat.h"

#include "RichTextNames.h"

#include <QHash>
#include <QXmlStreamReader>
#include <vector>

namespace ferolt::richtext {

using namespace detail;

namespace {

// Plain text as QTextDocument gives it for text that is not the stored form.
QString plainOfUtf8(const QByteArray &bytes)
{
    QString text = QString::fromUtf8(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString out;
    out.reserve(text.size());
    appendPlainRunText(out, text);
    return out;
}

// Walks the XML once and keeps a stack of open containers and tables. start() pushes a level and
// end() lets closeLevel() pop it and merge its text into the parent, so the finished text gathers
// in the bottom level. The flags for emptiness are kept beside the text, which lets read() stop
// early when only emptiness is asked.
class PlainReader
{
public:
    // The bottom level stands for the document itself. Callers of closeLevel() check that more
    // than one level is open, so back() and front() stay valid.
    explicit PlainReader(const QByteArray &bytes) : m_r(bytes) { m_levels.push_back({}); }

    // False: damaged or beyond a bound; the text holds what was read before.
    bool read(bool stopWhenNotEmpty)
    {
        bool ok = true;
        while (!m_r.atEnd()) {
            // Elements that start() skips or reads to their end do not reach end(), since the
            // reader has already passed their end tag.
            const auto token = m_r.readNext();
            if (token == QXmlStreamReader::Characters) {
                if (m_inRun) {
                    QString &t = m_levels.back().text;
                    // The length is compared because appendPlainRunText can drop characters: a run
                    // holding just a picture's object character adds nothing and must not count as
                    // text.
                    const qsizetype before = t.size();
                    const QStringView run = m_r.text();
                    appendPlainRunText(t, run);
                    if (t.size() > before)
                        m_blockHasText = true;
                    if (run.contains(QChar(QChar::ObjectReplacementCharacter)))
                        m_nonText = true; // a picture of an older text
                }
            } else if (token == QXmlStreamReader::StartElement) {
                const Step s = start();
                if (s == Step::Stop) {
                    ok = false;
                    break;
                }
                // Damage is remembered but reading goes on, so the text after a misplaced element
                // is still collected.
                if (s == Step::Damaged)
                    ok = false;
            } else if (token == QXmlStreamReader::EndElement) {
                end();
            }
            // After an early stop hasError() speaks for the part read so far. That suffices for
            // isEmptyText(), whose answer is already "not empty".
            if (stopWhenNotEmpty && knownNotEmpty())
                break;
        }
        // What is still open counts as read.
        while (m_levels.size() > 1)
            closeLevel();
        return ok && !m_r.hasError();
    }

    const QString &text() const { return m_levels.front().text; }
    // Empty: no item, or one block without text and without any non-text item.
    bool empty() const { return m_rootItems == 0 || (m_rootItems == 1 && !m_rootHasNonBlock && !m_anyText && !m_nonText); }
    // A picture or a rule is seen as well as text.
    bool hasNonText() const { return m_nonText; }

private:
    // Damaged skips one element and makes the result false; Stop ends the reading at a bound.
    enum class Step { Go, Damaged, Stop };

    // A container (the document, a cell, a frame) collects its items separated by line
    // breaks; a table collects the texts of its cells.
    struct Level
    {
        enum Kind { Container, Table } kind = Container;
        QString text;
        int items = 0;
        int rows = 0, columns = 0;
        // Keyed by row * columns + column, so cells may come in any order and gaps need no entry.
        QHash<int, QString> cells;
        int row = 0, column = 0; // of an open cell
    };

    // A hidden run (a text variable without value) is no text.
    bool hiddenRun() const { return m_r.attributes().value(QStringLiteral("hidden")) == QLatin1String("1"); }

    // The counterpart of empty() during reading. m_anyText is set when a block ends, so text stops
    // the reading at the end of its block, not at its first character.
    bool knownNotEmpty() const { return m_rootItems > 1 || m_rootHasNonBlock || m_anyText || m_nonText; }

    void beginItem()
    {
        Level &c = m_levels.back();
        // The break goes before the second and later items, so none trails: blocks a, b and c give
        // "a\nb\nc". A block without text still takes up its line.
        if (c.items++ > 0)
            c.text.append(QLatin1Char('\n'));
        if (m_levels.size() == 1)
            ++m_rootItems;
    }

    Step start()
    {
        const QStringView name = m_r.name();
        if (name == RunElement) {
            m_inRun = m_inBlock && !hiddenRun();
        } else if (name == BlockElement) {
            // A table holds cells only. A block directly in it has no place in the grid and is
            // skipped with its content.
            if (m_levels.back().kind == Level::Table) {
                m_r.skipCurrentElement();
                return Step::Damaged;
            }
            beginItem();
            m_inBlock = true;
            m_blockHasText = false;
            // The attribute's presence counts, not its value: rule="0" is a rule too.
            m_blockRule = !m_r.attributes().value(RuleAttribute).isNull();
            if (m_blockRule)
                m_nonText = true;
        } else if (name == PictureElement) {
            if (m_inBlock)
                m_nonText = true;
        } else if (name == ImageElement) {
            // The claimed size is checked before the content is read into a string. A missing or
            // unreadable number gives 0 and passes, so the real length is checked afterwards, four
            // characters counting as three bytes: 4000 characters make 3000.
            const qint64 claimed = m_r.attributes().value(BytesAttribute).toLongLong();
            if (claimed > MaxPictureBytes)
                return Step::Stop;
            const QString data = m_r.readElementText();
            if (data.size() / 4 * 3 > MaxPictureBytes)
                return Step::Stop;
        } else if (name == TableElement || name == FrameElement) {
            if (m_levels.back().kind == Level::Table) {
                m_r.skipCurrentElement();
                return Step::Damaged;
            }
            // Counts tables and frames but not cells; closeLevel() takes back the same ones.
            if (++m_nesting > MaxNesting)
                return Step::Stop;
            if (m_levels.size() == 1)
                m_rootHasNonBlock = true;
            Level l;
            if (name == TableElement) {
                const QXmlStreamAttributes a = m_r.attributes();
                l.kind = Level::Table;
                l.rows = a.value(QStringLiteral("rows")).toInt();
                l.columns = a.value(QStringLiteral("columns")).toInt();
                if (!tableSizeAccepted(l.rows, l.columns))
                    return Step::Stop;
            }
            // Must come before the push: the item belongs to the enclosing container, which is
            // still back() here.
            beginItem();
            m_inBlock = false;
            m_levels.push_back(std::move(l));
        } else if (name == CellElement) {
            // This reference into the vector ends with the push_back below, which may move the
            // levels, so it must not be used after that.
            const Level &t = m_levels.back();
            const QXmlStreamAttributes a = m_r.attributes();
            const int row = a.value(QStringLiteral("row")).toInt();
            const int column = a.value(QStringLiteral("column")).toInt();
            // With the column below t.columns, no cell can get the key of one in the next row.
            if (t.kind != Level::Table || row < 0 || column < 0 || row >= t.rows || column >= t.columns) {
                m_r.skipCurrentElement();
                return Step::Damaged;
            }
            Level cell;
            cell.row = row;
            cell.column = column;
            m_inBlock = false;
            m_levels.push_back(std::move(cell));
        }
        return Step::Go;
    }

    void end()
    {
        const QStringView name = m_r.name();
        if (name == RunElement) {
            m_inRun = false;
        } else if (name == BlockElement) {
            // A table or frame opened inside the block has already cleared m_inBlock, and the
            // block's end then adds nothing.
            if (!m_inBlock)
                return;
            // The dashes follow the block's own text on a line of their own, or stand alone when
            // it has none.
            if (m_blockRule) {
                QString &t = m_levels.back().text;
                if (m_blockHasText)
                    t.append(QLatin1Char('\n'));
                t.append(QString(RuleWidthInPlainText, QLatin1Char('-')));
            }
            if (m_blockHasText)
                m_anyText = true;
            m_inBlock = m_inRun = false;
        } else if ((name == CellElement && m_levels.size() > 1 && m_levels.back().kind == Level::Container
                    && m_levels[m_levels.size() - 2].kind == Level::Table)
                   || ((name == TableElement || name == FrameElement) && m_levels.size() > 1)) {
            closeLevel();
        }
    }

    void closeLevel()
    {
        // The level is moved out before the pop, which would destroy it.
        Level done = std::move(m_levels.back());
        m_levels.pop_back();
        m_inBlock = m_inRun = false;
        Level &parent = m_levels.back();
        if (parent.kind == Level::Table) { // a cell
            // With 3 columns, row 1 and column 2 give key 5. A second cell at the same position
            // replaces the first.
            parent.cells.insert(done.row * parent.columns + done.column, std::move(done.text));
            return;
        }
        --m_nesting;
        if (done.kind == Level::Container) { // a frame
            parent.text.append(done.text);
            return;
        }
        // Writes the full grid, with tabs between columns and line breaks between rows. A missing
        // cell gives an empty text: a 2 by 2 table with just "a" in its first cell becomes
        // "a\t\n\t".
        for (int r = 0; r < done.rows; ++r) {
            if (r > 0)
                parent.text.append(QLatin1Char('\n'));
            for (int c = 0; c < done.columns; ++c) {
                if (c > 0)
                    parent.text.append(QLatin1Char('\t'));
                parent.text.append(done.cells.value(r * done.columns + c));
            }
        }
    }

    QXmlStreamReader m_r;
    std::vector<Level> m_levels;
    int m_nesting = 0;
    int m_rootItems = 0;
    bool m_rootHasNonBlock = false;
    bool m_anyText = false;
    bool m_nonText = false;
    // One flag for all levels, not one per level: opening or closing a level clears it, so text
    // counts again from the next block on.
    bool m_inBlock = false;
    bool m_inRun = false;
    bool m_blockHasText = false;
    bool m_blockRule = false;
};

} // namespace

// On false, text still receives what was read up to the damage or the bound.
bool readPlainText(const QByteArray &bytes, QString &text)
{
    if (!isRichTextBytes(bytes)) {
        text = plainOfUtf8(bytes);
        return true;
    }
    PlainReader reader(bytes);
    const bool ok = reader.read(false);
    text = reader.text();
    return ok;
}

// Damaged bytes are not empty. Bytes that are not the stored form are empty only at length zero,
// so a single blank counts as content here, though not in hasVisibleText().
bool isEmptyText(const QByteArray &bytes)
{
    if (!isRichTextBytes(bytes))
        return bytes.isEmpty();
    PlainReader reader(bytes);
    return reader.read(true) && reader.empty();
}

bool hasVisibleText(const QByteArray &bytes)
{
    if (!isRichTextBytes(bytes))
        return !plainOfUtf8(bytes).trimmed().isEmpty();
    PlainReader reader(bytes);
    const bool ok = reader.read(false);
    // Damaged bytes count as text: nothing is overwritten unasked.
    return !ok || reader.hasNonText() || !reader.text().trimmed().isEmpty();
}

} // namespace ferolt::richtext
