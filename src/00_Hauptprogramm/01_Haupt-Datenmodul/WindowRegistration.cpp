#include "WindowRegistration.h"

#include "uUN_FormularVerwaltungen.h"

#include <QVariant>
#include <QWidget>

WindowRegistration::WindowRegistration(TFokusVerwaltung &fokus, TFormStatusVerwaltung &status,
                                       TControlSkalierungsVerwaltung &skalierung, LayoutSetter layoutSetzen)
    : m_fokus(fokus), m_status(status), m_skalierung(skalierung), m_layout(std::move(layoutSetzen))
{
}

WindowRegistration::~WindowRegistration()
{
    if (m_installed && ferolt::ui::windowHooks() == this)
        ferolt::ui::setWindowHooks(nullptr);
}

void WindowRegistration::install()
{
    ferolt::ui::setWindowHooks(this);
    m_installed = true;
}

void WindowRegistration::formCreated(QWidget *form)
{
    m_skalierung.SkaliereControl(form);
    if (m_layout)
        m_layout(form);
    const QVariant variant = form->property("formStatusVariante");
    if (variant.isValid() && variant.toInt() == OnlyScaling)
        return;
    m_status.FormRegistrieren(form, variant.isValid() ? TFormStatusVerwaltungsVariante(variant.toInt())
                                                      : fsvvJvFormStorage);
}

void WindowRegistration::formShown(QWidget *form)
{
    if (form->property("formStatusVariante").toInt() == OnlyScaling && form->property("formStatusVariante").isValid())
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
    m_skalierung.SkaliereControl(frame);
    if (m_layout)
        m_layout(frame);
}
