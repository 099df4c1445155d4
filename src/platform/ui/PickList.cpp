/*
 * Holds pick entries and pictures by position: both add methods return the new index, by which
 * callers address the entry later.
 */
#include "PickList.h"

namespace ferolt::ui {

int PickItemList::add(const PickItem &item)
{
    m_items << item;
    return count() - 1;
}

int PickItemList::add(const QString &description, const QVariant &value, int imageIndex, qint64 tag)
{
    PickItem item;
    item.description = description;
    item.value = value;
    item.imageIndex = imageIndex;
    item.tag = tag;
    return add(item);
}

int PickItemList::indexOfValue(const QVariant &value) const
{
    for (int i = 0; i < count(); ++i)
        if (m_items.at(i).value == value)
            return i;
    return -1;
}

void PickItemList::removeValue(const QVariant &value)
{
    // QVariant compares numbers across types, so an int 1 equals a qint64 1; the type check keeps
    // the other one.
    m_items.removeIf([&](const PickItem &i) { return i.value == value && i.value.typeId() == value.typeId(); });
}

QStringList PickItemList::descriptions() const
{
    QStringList out;
    for (const PickItem &item : m_items)
        out << item.description;
    return out;
}

int ImageList::add(const QPixmap &pixmap)
{
    // A null pixmap is stored too, so later indexes still match. Scaling keeps the proportions: 32
    // x 16 becomes 16 x 8 in a 16 x 16 list.
    m_images << (pixmap.size() == m_size || pixmap.isNull()
                     ? pixmap
                     : pixmap.scaled(m_size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return count() - 1;
}

} // namespace ferolt::ui
