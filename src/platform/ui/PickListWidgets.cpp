/*
 * Shows a PickItemList in a combo box with pictures, a check list and a combo box with check
 * boxes. Each widget keeps its own copy of the list beside the Qt items, matched by row, so both
 * must be filled in the same order. Check states live in the Qt items while the user works;
 * items() merges them into a copy, and the checked values and texts are built from that.
 */
#include "PickListWidgets.h"

#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStylePainter>
#include <QWheelEvent>

namespace ferolt::ui {

ImageComboBox::ImageComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void ImageComboBox::setWidthByColumn(int characters)
{
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(characters);
}

void ImageComboBox::setWidthByEntries()
{
    // Qt measures the entries for the least width only without a minimum length.
    setMinimumContentsLength(0);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_byEntries = true;
    // The layout has to ask again, because minimumSizeHint now answers differently.
    updateGeometry();
}

QSize ImageComboBox::minimumSizeHint() const
{
    // Qt's least width ignores the entries: a layout short of room would cut the longest one.
    return m_byEntries ? QComboBox::sizeHint() : QComboBox::minimumSizeHint();
}

void ImageComboBox::setItems(const PickItemList &items)
{
    m_items = items;
    clear();
    for (const PickItem &item : items.items()) {
        // Pictures are looked up only here, so setImages has to come before setItems. An index
        // outside the image list, such as the default -1, gives a null pixmap and an entry with
        // text only.
        const QPixmap pixmap = m_images ? m_images->at(item.imageIndex) : QPixmap();
        if (pixmap.isNull())
            addItem(item.description, item.value);
        else
            addItem(QIcon(pixmap), item.description, item.value);
    }
    if (m_images)
        setIconSize(m_images->size());
    // QComboBox may make the first entry current while it is filled; the box starts without a
    // choice until setValue or the user makes one.
    setCurrentIndex(-1);
}

QVariant ImageComboBox::value() const { return currentIndex() >= 0 ? currentData() : QVariant(); }

bool ImageComboBox::setValue(const QVariant &value)
{
    // The index in the copy is also the row in the box. A value that is not found gives -1, which
    // clears the selection.
    const int i = m_items.indexOfValue(value);
    setCurrentIndex(i);
    return i >= 0;
}

void ImageComboBox::wheelEvent(QWheelEvent *event)
{
    // Ignored, the turn goes on to the scrolling parent.
    if (m_wheelKeepsChoice && !view()->isVisible()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

CheckListBox::CheckListBox(QWidget *parent)
    : QListWidget(parent)
{
}

void CheckListBox::setItems(const PickItemList &items)
{
    m_items = items;
    clear();
    for (const PickItem &item : items.items()) {
        // The parent argument appends the item to this list and hands over its ownership.
        auto *w = new QListWidgetItem(item.description, this);
        w->setFlags(w->flags() | Qt::ItemIsUserCheckable);
        w->setCheckState(item.checked ? Qt::Checked : Qt::Unchecked);
    }
}

PickItemList CheckListBox::items() const
{
    PickItemList out = m_items;
    // Both bounds are checked, so rows added to or taken from the widget directly cannot lead past
    // either list.
    for (int i = 0; i < out.count() && i < count(); ++i)
        out[i].checked = item(i)->checkState() == Qt::Checked;
    return out;
}

QVariantList CheckListBox::checkedValues() const
{
    QVariantList out;
    const PickItemList current = items();
    for (const PickItem &item : current.items())
        if (item.checked)
            out << item.value;
    return out;
}

CheckComboBox::CheckComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    // Mouse events of the open list arrive at the view's viewport, not at the box. A view set
    // later would not be watched.
    view()->viewport()->installEventFilter(this);
    // Ticks by the user and by setChecked both come through here.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] {
        update();
        emit checkedChanged();
    });
}

void CheckComboBox::showPopup()
{
    // Each opening starts without a mark, so a press left over from an earlier one does not count.
    m_druckInListe = false;
    QComboBox::showPopup();
}

bool CheckComboBox::klickImListeBeenden()
{
    // Read and cleared together: one press lets one release through.
    const bool klick = m_druckInListe;
    m_druckInListe = false;
    return klick;
}

bool CheckComboBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view()->viewport()) {
        // The release of the press that opened the box finds no mark and is swallowed. The next
        // press in the list sets the mark, so its release passes on and can tick the row. A double
        // click's second press arrives as its own event type and has to count as well.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
            m_druckInListe = true;
        else if (event->type() == QEvent::MouseButtonRelease && !klickImListeBeenden())
            return true;
    }
    return QComboBox::eventFilter(watched, event);
}

void CheckComboBox::setItems(const PickItemList &items)
{
    m_items = items;
    m_model->clear();
    for (const PickItem &item : items.items()) {
        // The item is completed before appendRow: outside a model it reports no itemChanged, so
        // filling the box emits no checkedChanged.
        auto *s = new QStandardItem(item.description);
        s->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        s->setData(item.checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        s->setData(item.value, Qt::UserRole);
        m_model->appendRow(s);
    }
    // Filling triggers no itemChanged, so the repaint is asked for here.
    update();
}

PickItemList CheckComboBox::items() const
{
    PickItemList out = m_items;
    for (int i = 0; i < out.count() && i < m_model->rowCount(); ++i)
        out[i].checked = m_model->item(i)->checkState() == Qt::Checked;
    return out;
}

QVariantList CheckComboBox::checkedValues() const
{
    QVariantList out;
    const PickItemList current = items();
    for (const PickItem &item : current.items())
        if (item.checked)
            out << item.value;
    return out;
}

void CheckComboBox::setChecked(int index, bool checked)
{
    // An index outside the rows yields no item and changes nothing.
    if (QStandardItem *s = m_model->item(index))
        s->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QString CheckComboBox::checkedText() const
{
    QStringList names;
    const PickItemList current = items();
    for (const PickItem &item : current.items())
        if (item.checked)
            names << item.description;
    return names.join(QLatin1String("; "));
}

QString CheckComboBox::displayText() const
{
    // With a text for several set, two ticks show that text, one tick its description and none the
    // placeholder.
    if (!m_severalText.isEmpty() && checkedValues().size() >= 2)
        return m_severalText;
    const QString text = checkedText();
    return text.isEmpty() ? placeholderText() : text;
}

void CheckComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style option carries the current row's text, which says nothing about the ticks, so it
    // is replaced before drawing.
    option.currentText = displayText();
    // Nothing ticked: the placeholder says what that means ("Preiswährung: egal"), in the box's
    // own text colour like the "...: egal" of the boxes beside it. The placeholder colour is the
    // same enabled and disabled, so the box looked disabled among enabled ones and the reverse.
    option.currentIcon = QIcon();
    // The frame and arrow come first; the label is a separate element drawn over them.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace ferolt::ui
