#pragma once

#include "platform/ui/FormBase.h"

#include <functional>

class TFokusVerwaltung;
class TFormStatusVerwaltung;
class TControlSkalierungsVerwaltung;

// Connects the windows of the platform layer to the managers: scaling, layout and the F1 help
// (the help context of the control under the mouse) when a window or frame is created, its stored state and the focus manager when it is shown, both stored and
// released when it closes. A window chooses its form-state variant by the dynamic property
// "formStatusVariante" (default: position and size per screen size); OnlyScaling keeps a window out
// of the form-state and focus managers. Without a scaling manager the windows keep their fonts.
class WindowRegistration : public ferolt::ui::WindowHooks
{
public:
    using LayoutSetter = std::function<void(QWidget *)>;
    static constexpr int OnlyScaling = -1;

    WindowRegistration(TFokusVerwaltung &fokus, TFormStatusVerwaltung &status, TControlSkalierungsVerwaltung *skalierung,
                       LayoutSetter layoutSetzen = {});
    ~WindowRegistration() override;

    // Makes this the hooks of every window (and undoes it when destroyed).
    void install();
    void uninstall();

    void formCreated(QWidget *form) override;
    void formShown(QWidget *form) override;
    void formClosed(QWidget *form) override;
    void frameCreated(QWidget *frame) override;

private:
    TFokusVerwaltung &m_fokus;
    TFormStatusVerwaltung &m_status;
    TControlSkalierungsVerwaltung *m_skalierung;
    LayoutSetter m_layout;
    bool m_installed = false;
};
