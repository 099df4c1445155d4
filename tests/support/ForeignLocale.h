#pragma once

// The default locale of a machine set up in English ("en_US") for the life of the object: what
// shows or reads a number must keep the program's German rules under it. The previous default
// comes back at the end.

#include <QLocale>

class ForeignLocale
{
public:
    explicit ForeignLocale(const QLocale &fremd = QLocale(QLocale::English, QLocale::UnitedStates)) : m_vorher(QLocale())
    {
        QLocale::setDefault(fremd);
    }
    ~ForeignLocale() { QLocale::setDefault(m_vorher); }
    ForeignLocale(const ForeignLocale &) = delete;
    ForeignLocale &operator=(const ForeignLocale &) = delete;

private:
    QLocale m_vorher;
};
