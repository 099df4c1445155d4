#pragma once

#include "PickList.h"

#include <QComboBox>
#include <QListWidget>

class QStandardItemModel;

namespace ferolt::ui {

// A combo box that shows a pick list with pictures and keeps each item's value.
class ImageComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ImageComboBox(QWidget *parent = nullptr);

    // The list is shown as it is; the image list must outlive the box.
    void setImages(const ImageList *images) { m_images = images; }
    void setItems(const PickItemList &items);
    const PickItemList &items() const { return m_items; }

    QVariant value() const;
    // Selects the first item with that value; false (and no selection) when none has it.
    bool setValue(const QVariant &value);

    // A box whose choice changes what is printed: the wheel turned over it while it is closed
    // scrolls the window, never the choice.
    void setWheelKeepsChoice(bool keeps) { m_wheelKeepsChoice = keeps; }
    // As wide as its column gives it (at least that many characters), not as its longest entry:
    // entries filled in before or after its first showing neither widen the window nor move the
    // fields beside it.
    void setWidthByColumn(int characters = 12);
    // At least as wide as its longest entry, also for entries filled in after its first showing:
    // a box whose entries differ only at their end (a number range and its manual entry).
    void setWidthByEntries();
    QSize minimumSizeHint() const override;

protected:
    void wheelEvent(QWheelEvent *event) override;

private:
    PickItemList m_items;
    const ImageList *m_images = nullptr;
    bool m_wheelKeepsChoice = false;
    bool m_byEntries = false;
};

// A list of check boxes filled from a pick list; the states are read back into the list.
class CheckListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);
    void setItems(const PickItemList &items);
    // The items with their current check states.
    PickItemList items() const;
    QVariantList checkedValues() const;

private:
    PickItemList m_items;
};

// A combo box whose drop-down holds check boxes; its text lists the checked descriptions.
class CheckComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit CheckComboBox(QWidget *parent = nullptr);
    void setItems(const PickItemList &items);
    PickItemList items() const;
    QVariantList checkedValues() const;
    void setChecked(int index, bool checked);
    // "a; b" of the checked descriptions.
    QString checkedText() const;
    // What the closed box shows: the checked descriptions, else its placeholder text. With a
    // text for several set, two or more ticked show that text instead of their list.
    QString displayText() const;
    void setSeveralText(const QString &text) { m_severalText = text; update(); }

    void showPopup() override;

signals:
    void checkedChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Opening the box never changes its choice: the release of the press that opened it lands
    // in the list without a press there, and is no click on an item.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether the release now handled ends a press in the open list; clears the mark.
    bool klickImListeBeenden();

private:
    QStandardItemModel *m_model;
    PickItemList m_items;
    QString m_severalText;
    bool m_druckInListe = false;
};

} // namespace ferolt::ui
