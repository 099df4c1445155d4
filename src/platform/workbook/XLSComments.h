#pragma once

#include "XLSContainers.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace xls {

class TCellComments;

// The comment of one cell: a text with its author, run markup and the pixel size of its box.
class TCellComment
{
public:
    TCellComment(TCellComments *owner, int row, int column);
    int Row() const { return FRow; }
    int Column() const { return FColumn; }
    bool Stored() const { return FStored; }
    const QString &Text() const { return FText; }
    void SetText(const QString &text);
    const QString &Author() const { return FAuthor; }
    void SetAuthor(const QString &author);
    const QByteArray &RichFormat() const { return FRichFormat; }
    void SetRichFormat(const QByteArray &markup);
    int WidthPx() const { return FWidthPx; }
    void SetWidthPx(int width);
    int HeightPx() const { return FHeightPx; }
    void SetHeightPx(int height);
    // A stored comment leaves its list and is freed; do not use the object afterwards.
    void Clear();
    void Assign(const QString &text, const QString &author, const QByteArray &markup, bool addAuthorToText);
    void AssignWithSize(const QString &text, const QString &author, const QByteArray &markup, int width, int height,
                        bool addAuthorToText);

private:
    friend class TCellComments;
    TCellComments *FOwner;
    quint16 FRow;
    quint16 FColumn;
    bool FStored = false;
    QString FText;
    QString FAuthor;
    QByteArray FRichFormat;
    quint16 FWidthPx;
    quint16 FHeightPx;
};

class TCellComments
{
public:
    TCellComments();
    ~TCellComments();
    TCellComments(const TCellComments &) = delete;
    TCellComments &operator=(const TCellComments &) = delete;

    // The stored comment of the cell, else a temporary one that is stored once it gets content.
    TCellComment *Comment(int row, int column);
    // The stored comment of the cell, or nullptr.
    TCellComment *Find(int row, int column);
    int Count() const { return FItems.Count(); }
    TCellComment *Item(int position) const { return FItems.Item(position); }
    void Copy(const TCellComment &source, TCellComment &destination);
    void Clear();

private:
    friend class TCellComment;
    void store(TCellComment *comment);
    void remove(TCellComment *comment);

    THashedList<TCellComment> FItems;
    std::unique_ptr<TCellComment> FTmpItem;
};

} // namespace xls
