#pragma once

// Small pieces the parts of the upgrade share.

#include "platform/core/FeroltException.h"

#include <QString>
#include <exception>

namespace upgrade {

// Line feed, then carriage return: the line break of the upgrade's messages.
inline const QString Zeilenwechsel = QStringLiteral("\n\r");

inline QString FehlerText(const std::exception &e)
{
    if (const auto *f = dynamic_cast<const FeroltException *>(&e))
        return f->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace upgrade
