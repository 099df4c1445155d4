#pragma once

// A borrowed pooled query or cursor of the main data module. Giving it back (by the destructor,
// or early by giveBack) closes it and clears its lent mark; one made beyond the pool is freed.

#include <utility>

template <class T>
class TempDataSetHandle
{
public:
    TempDataSetHandle() = default;
    TempDataSetHandle(T *dataSet, bool pooled) : m_dataSet(dataSet), m_pooled(pooled) {}
    ~TempDataSetHandle() { giveBack(); }

    TempDataSetHandle(TempDataSetHandle &&other) noexcept
        : m_dataSet(std::exchange(other.m_dataSet, nullptr)), m_pooled(other.m_pooled)
    {
    }
    TempDataSetHandle &operator=(TempDataSetHandle &&other) noexcept
    {
        if (this != &other) {
            giveBack();
            m_dataSet = std::exchange(other.m_dataSet, nullptr);
            m_pooled = other.m_pooled;
        }
        return *this;
    }
    TempDataSetHandle(const TempDataSetHandle &) = delete;
    TempDataSetHandle &operator=(const TempDataSetHandle &) = delete;

    T *operator->() const { return m_dataSet; }
    T &operator*() const { return *m_dataSet; }
    T *get() const { return m_dataSet; }
    explicit operator bool() const { return m_dataSet != nullptr; }
    // False for one made because all twenty were lent.
    bool isPooled() const { return m_pooled; }

    void giveBack() noexcept
    {
        if (!m_dataSet)
            return;
        T *dataSet = std::exchange(m_dataSet, nullptr);
        try {
            dataSet->close();
        } catch (...) {
            // A close that fails (a lost connection) must not keep the object lent.
        }
        dataSet->setTag(0);
        if (!m_pooled)
            delete dataSet;
    }

private:
    T *m_dataSet = nullptr;
    bool m_pooled = true;
};
