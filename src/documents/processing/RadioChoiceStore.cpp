/*
 * Keeps a dialog's radio choice between calls and lets OK through only when something is chosen. A
 * derived dialog hands its buttons to auswahlEinrichten, which groups them, restores the saved
 * choice and sets the OK state; done then passes the choice on and saves it.
 */
#include "RadioChoiceStore.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "platform/ui/SaveCancelRow.h"

#include <QAction>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace ferolt::processing {

namespace {
const QString StoreSection = QStringLiteral("cxPropertiesStore1");
constexpr int Abbruch = 3; // the modal result of "Abbrechen"
} // namespace

void RadioChoiceStore::storeTo(SettingsText &text) const
{
    // Entries are keyed by object name, so each button needs its own name, and renaming one loses
    // its saved state.
    for (QRadioButton *r : m_buttons)
        text.setValue(StoreSection, r->objectName() + QStringLiteral(".Checked"), r->isChecked() ? QStringLiteral("True") : QStringLiteral("False"));
}

void RadioChoiceStore::restoreFrom(const SettingsText &text)
{
    // Only "True" is applied; with a missing entry the buttons stay as they were.
    for (QRadioButton *r : m_buttons)
        if (text.value(StoreSection, r->objectName() + QStringLiteral(".Checked")) == QLatin1String("True"))
            r->setChecked(true);
}

bool RadioChoiceStore::anyChecked() const
{
    return std::any_of(m_buttons.begin(), m_buttons.end(), [](QRadioButton *r) { return r->isChecked(); });
}

RadioChoiceDialog::RadioChoiceDialog(const QString &storeName, const QString &title, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowContextHelpButtonHint |
                             Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_storeName(storeName)
{
    setObjectName(storeName);
    setWindowTitle(title);
}

RadioChoiceDialog::~RadioChoiceDialog() = default;

void RadioChoiceDialog::auswahlEinrichten(QVBoxLayout *haupt, QGroupBox *gruppe, QVBoxLayout *box,
                                          QList<QRadioButton *> knoepfe, const QString &okText)
{
    auto *gruppeKnoepfe = new QButtonGroup(this);
    m_store = std::make_unique<RadioChoiceStore>(std::move(knoepfe));
    // Read back from the store because knoepfe has been moved from.
    for (QRadioButton *r : m_store->buttons()) {
        gruppeKnoepfe->addButton(r);
        box->addWidget(r);
    }
    haupt->addWidget(gruppe);

    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, haupt, Abbruch, okText);
    ButtonOK = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    ActionOK = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    connect(gruppeKnoepfe, &QButtonGroup::buttonClicked, this, [this] { auswahlGeaendert(); });

    FormEinstellungenWiederherstellen(m_store.get(), m_storeName);
    // Needed after restoring, since buttonClicked does not fire for setChecked.
    auswahlGeaendert();
}

void RadioChoiceDialog::auswahlGeaendert()
{
    const bool gewaehlt = m_store->anyChecked();
    ActionOK->setEnabled(gewaehlt);
    ButtonOK->setEnabled(gewaehlt);
}

void RadioChoiceDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        // Accepting by another route than the button is ignored too while nothing is checked.
        if (!ActionOK->isEnabled())
            return;
        auswahlUebernehmen();
        FormEinstellungenSpeichern(m_store.get(), m_storeName);
    }
    FeroltForm::done(result);
}

} // namespace ferolt::processing
