#include "WindowRegistration.h"

#include "uUN_FormularVerwaltungen.h"
#include "uUN_Global.h"

#include <QVariant>
#include <QWidget>

WindowRegistration::WindowRegistration(TFokusVerwaltung &fokus, TFormStatusVerwaltung &status,
                                       TControlSkalierungsVerwaltung *skalierung, LayoutSetter layoutSetzen)
    : m_fokus(fokus), m_status(status), m_skalierung(skalierung), m_layout(std::move(layoutSetzen))
{
}

WindowRegistration::~WindowRegistration() { uninstall(); }

void WindowRegistration::install()
{
    ferolt::ui::setWindowHooks(this);
    m_installed = true;
}

void WindowRegistration::uninstall()
{
    if (m_installed && ferolt::ui::windowHooks() == this)
        ferolt::ui::setWindowHooks(nullptr);
    m_installed = false;
}

namespace {
// A form shown inside another window (as a page) has no placement of its own to keep.
bool keptApart(const QWidget *form)
{
    const QVariant variant = form->property("formStatusVariante");
    return !form->isWindow() || (variant.isValid() && variant.toInt() == WindowRegistration::OnlyScaling);
}
} // namespace

void WindowRegistration::formCreated(QWidget *form)
{
    if (m_skalierung)
        m_skalierung->SkaliereControl(form);
    if (m_layout)
        m_layout(form);
    // A form shown as a page answers through the window around it.
    if (form->isWindow())
        HilfeTasteEinrichten(form);
    if (keptApart(form))
        return;
    const QVariant variant = form->property("formStatusVariante");
    m_status.FormRegistrieren(form, variant.isValid() ? TFormStatusVerwaltungsVariante(variant.toInt())
                                                      : fsvvJvFormStorage);
}

void WindowRegistration::formShown(QWidget *form)
{
    if (keptApart(form))
        return;
    if (TFormStatusFerolt *state = m_status.formStatus(form))
        state->FormStatusWiederherstellen();
    m_fokus.FormRegistrieren(form);
}

void WindowRegistration::formClosed(QWidget *form)
{
    m_fokus.FormDeregistrieren(form);
    m_status.FormDeregistrieren(form);
}

void WindowRegistration::frameCreated(QWidget *frame)
{
    if (m_skalierung)
        m_skalierung->SkaliereControl(frame);
    if (m_layout)
        m_layout(frame);
}
