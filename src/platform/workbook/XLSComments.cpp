#include "XLSComments.h"

#include "XLSError.h"
#include "XLSItems.h"
#include "XLSPalette.h"
#include "XLSRichText.h"

namespace xls {

namespace {
QByteArray commentKey(int row, int column) { return CellKey(row, column); }
} // namespace

TCellComment::TCellComment(TCellComments *owner, int row, int column)
    : FOwner(owner), FRow(quint16(row)), FColumn(quint16(column)),
      FWidthPx(quint16(ScreenMetrics().DefaultCommentWidthPx)), FHeightPx(quint16(ScreenMetrics().DefaultCommentHeightPx))
{
}

void TCellComment::SetText(const QString &text)
{
    if (text != FText)
        FText = text;
    if (!text.isEmpty())
        FOwner->store(this);
}

void TCellComment::SetAuthor(const QString &author)
{
    if (author != FAuthor)
        FAuthor = author;
    if (!author.isEmpty())
        FOwner->store(this);
}

void TCellComment::SetRichFormat(const QByteArray &markup)
{
    if (markup != FRichFormat)
        FRichFormat = markup;
    if (!markup.isEmpty())
        FOwner->store(this);
}

void TCellComment::SetWidthPx(int width)
{
    FWidthPx = quint16(width);
    FOwner->store(this);
}

void TCellComment::SetHeightPx(int height)
{
    FHeightPx = quint16(height);
    FOwner->store(this);
}

void TCellComment::Clear()
{
    if (FStored)
        FOwner->remove(this);
}

void TCellComment::Assign(const QString &text, const QString &author, const QByteArray &markup, bool addAuthorToText)
{
    QByteArray runs = markup;
    if (runs.isEmpty() && !text.isEmpty())
        runs = "1-" + QByteArray::number(text.size()) + "(font:Tahoma;size:8);";
    SetAuthor(author);
    if (addAuthorToText && !author.isEmpty()) {
        const int shift = int(author.size()) + 2;
        SetText(author + QLatin1Char(':') + QChar(10) + text);
        runs = "1-" + QByteArray::number(shift) + "(style:b;font:Tahoma;size:8);" + ShiftMarkup(runs, shift);
    } else {
        SetText(text);
    }
    SetRichFormat(runs);
}

void TCellComment::AssignWithSize(const QString &text, const QString &author, const QByteArray &markup, int width,
                                  int height, bool addAuthorToText)
{
    Assign(text, author, markup, addAuthorToText);
    SetWidthPx(width);
    SetHeightPx(height);
}

TCellComments::TCellComments()
    : FItems(16383, [](const TCellComment *c) { return commentKey(c->Row(), c->Column()); })
{
}

TCellComments::~TCellComments() { Clear(); }

void TCellComments::Clear()
{
    for (int i = 0; i < FItems.Count(); ++i)
        delete FItems.Item(i);
    FItems.Clear();
    FTmpItem.reset();
}

TCellComment *TCellComments::Find(int row, int column) { return FItems.ItemByKey(commentKey(row, column)); }

TCellComment *TCellComments::Comment(int row, int column)
{
    if (column < 0 || column > 255 || row < 0 || row > 65535)
        throw EXLSError::Create(EXLS_BADROWCOL);
    if (TCellComment *stored = Find(row, column))
        return stored;
    FTmpItem = std::make_unique<TCellComment>(this, row, column);
    return FTmpItem.get();
}

void TCellComments::Copy(const TCellComment &source, TCellComment &destination)
{
    destination.SetText(source.Text());
    destination.SetAuthor(source.Author());
    destination.SetRichFormat(source.RichFormat());
    destination.SetWidthPx(source.WidthPx());
    destination.SetHeightPx(source.HeightPx());
}

void TCellComments::store(TCellComment *comment)
{
    if (comment->FStored)
        return;
    if (FTmpItem.get() == comment)
        (void)FTmpItem.release();
    FItems.Add(comment);
    comment->FStored = true;
}

void TCellComments::remove(TCellComment *comment)
{
    FItems.RemoveItemByKey(commentKey(comment->Row(), comment->Column()));
    delete comment;
}

} // namespace xls
