#pragma once

// The per-user memory of an options dialog: which of its radio buttons was checked last, kept
// in the dialog's settings store so that the next question presets it.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"

#include <QList>

class QRadioButton;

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

} // namespace ferolt::processing
