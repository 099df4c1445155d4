#pragma once

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QVariant>

namespace ferolt::ui {

// One entry of a pick list: what the user reads, the value the program keeps, a picture of an
// image list, a free tag and a check state.
struct PickItem
{
    QString description;
    QVariant value;
    int imageIndex = -1;
    qint64 tag = 0;
    bool checked = false;
};

// The plain list that pick-list fillers write to; widgets show it through the adapters.
class PickItemList
{
public:
    void clear() { m_items.clear(); }
    int add(const PickItem &item);
    int add(const QString &description, const QVariant &value, int imageIndex = -1, qint64 tag = 0);
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const PickItem &at(int i) const { return m_items.at(i); }
    PickItem &operator[](int i) { return m_items[i]; }
    const QList<PickItem> &items() const { return m_items; }
    void setItems(QList<PickItem> items) { m_items = std::move(items); }
    // First entry with that value, -1 when none.
    int indexOfValue(const QVariant &value) const;
    // Removes the entries of that value and type (a special entry whose dialog is not there).
    void removeValue(const QVariant &value);
    QStringList descriptions() const;

private:
    QList<PickItem> m_items;
};

// A list of pictures of one size, addressed by index (as the items' imageIndex).
class ImageList
{
public:
    explicit ImageList(QSize size = QSize(16, 16)) : m_size(size) {}
    QSize size() const { return m_size; }
    int add(const QPixmap &pixmap);
    void clear() { m_images.clear(); }
    int count() const { return int(m_images.size()); }
    QPixmap at(int i) const { return i >= 0 && i < count() ? m_images.at(i) : QPixmap(); }

private:
    QSize m_size;
    QList<QPixmap> m_images;
};

} // namespace ferolt::ui
