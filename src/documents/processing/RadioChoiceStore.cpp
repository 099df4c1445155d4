#include "RadioChoiceStore.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"

#include <QRadioButton>
#include <algorithm>

namespace ferolt::processing {

namespace {
const QString StoreSection = QStringLiteral("cxPropertiesStore1");
}

void RadioChoiceStore::storeTo(SettingsText &text) const
{
    for (QRadioButton *r : m_buttons)
        text.setValue(StoreSection, r->objectName() + QStringLiteral(".Checked"), r->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void RadioChoiceStore::restoreFrom(const SettingsText &text)
{
    for (QRadioButton *r : m_buttons)
        if (text.value(StoreSection, r->objectName() + QStringLiteral(".Checked")) == QLatin1String("True"))
            r->setChecked(true);
}

bool RadioChoiceStore::anyChecked() const
{
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](QRadioButton *r) { return r->isChecked(); });
}

} // namespace ferolt::processing
