#pragma once

#include <QString>

namespace testsupport {

// A folder bound read-only onto itself, so that no one writes into it, root neither; unbound
// again at the end. Binding needs root: active() tells whether it worked, problem() why not.
class ReadOnlyBind
{
public:
    explicit ReadOnlyBind(const QString &folder);
    ~ReadOnlyBind();
    ReadOnlyBind(const ReadOnlyBind &) = delete;
    ReadOnlyBind &operator=(const ReadOnlyBind &) = delete;

    bool active() const { return m_active; }
    const QString &problem() const { return m_problem; }

private:
    QString m_folder;
    bool m_active = false;
    QString m_problem;
};

} // namespace testsupport
