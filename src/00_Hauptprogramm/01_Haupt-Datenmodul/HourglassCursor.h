#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <optional>

// The hourglass while a scope runs; the normal cursor again on every way out, or earlier by
// ende() (before a window or question shows).
class HourglassCursor
{
public:
    HourglassCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourglassCursor() { ende(); }
    HourglassCursor(const HourglassCursor &) = delete;
    HourglassCursor &operator=(const HourglassCursor &) = delete;
    void ende()
    {
        if (m_aktiv)
            QGuiApplication::restoreOverrideCursor();
        m_aktiv = false;
    }

private:
    bool m_aktiv = true;
};

// The hourglass for a scope unless a cursor of its own is shown already (that one stays).
class HourglassCursorUnlessShown
{
public:
    HourglassCursorUnlessShown()
    {
        if (!QGuiApplication::overrideCursor())
            m_cursor.emplace();
    }

private:
    std::optional<HourglassCursor> m_cursor;
};
