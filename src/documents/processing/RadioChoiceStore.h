#pragma once

// The per-user memory of an options dialog: which of its radio buttons was checked last, kept
// in the dialog's settings store so that the next question presets it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "platform/ui/FormBase.h"

#include <QList>
#include <memory>

class QAction;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace ferolt::processing {

class RadioChoiceStore : public PropertiesStore
{
public:
    explicit RadioChoiceStore(QList<QRadioButton *> buttons) : m_buttons(std::move(buttons)) {}
    void storeTo(SettingsText &text) const override;
    void restoreFrom(const SettingsText &text) override;
    const QList<QRadioButton *> &buttons() const { return m_buttons; }
    bool anyChecked() const;

private:
    QList<QRadioButton *> m_buttons;
};

// A modal question with one radio choice in the group "Optionen" and an OK/cancel row; OK is
// enabled once a choice is checked, and the choice is kept per user under the dialog's name.
class RadioChoiceDialog : public ui::FeroltForm
{
    Q_OBJECT
public:
    ~RadioChoiceDialog() override;
    void done(int result) override;

    QPushButton *ButtonOK = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    QAction *ActionOK = nullptr;
    QAction *ActionAbbrechen = nullptr;

protected:
    RadioChoiceDialog(const QString &storeName, const QString &title, QWidget *parent);
    // Adds the buttons to box, the group to haupt, the OK/cancel row, and presets the last choice.
    void auswahlEinrichten(QVBoxLayout *haupt, QGroupBox *gruppe, QVBoxLayout *box, QList<QRadioButton *> knoepfe,
                           const QString &okText);
    // Called on OK with a choice checked, before the choice is stored.
    virtual void auswahlUebernehmen() = 0;

private:
    void auswahlGeaendert();
    QString m_storeName;
    std::unique_ptr<RadioChoiceStore> m_store;
};

} // namespace ferolt::processing
