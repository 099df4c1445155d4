#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <QtGlobal>

// A constant table indexed by the members First..Last of an enumeration.
template <typename E, E First, E Last, typename T>
struct TEnumArray
{
    static constexpr std::size_t Size = std::size_t(Last) - std::size_t(First) + 1;
    std::array<T, Size> items;

    const T &operator[](E e) const { return items.at(std::size_t(e) - std::size_t(First)); }
    static constexpr std::size_t size() { return Size; }
};

// A set of members of a one-byte enumeration with fewer than 64 members.
template <typename E>
class TEnumSet
{
public:
    constexpr TEnumSet() = default;
    constexpr TEnumSet(std::initializer_list<E> members)
    {
        for (E m : members)
            include(m);
    }
    constexpr bool contains(E m) const { return (m_bits >> unsigned(m)) & 1u; }
    constexpr void include(E m) { m_bits |= quint64(1) << unsigned(m); }
    constexpr void exclude(E m) { m_bits &= ~(quint64(1) << unsigned(m)); }
    constexpr bool isEmpty() const { return m_bits == 0; }
    constexpr quint64 bits() const { return m_bits; }
    friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.m_bits == b.m_bits; }

private:
    quint64 m_bits = 0;
};
