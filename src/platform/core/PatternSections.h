#pragma once

#include <QStringList>

namespace ferolt::core {

// The sections of a number pattern ("positive;negative;zero"): split at ";" outside quoted
// text (in "..." or '...'). Every section is returned, also a fourth or later one.
QStringList splitPatternSections(const QString &pattern);

} // namespace ferolt::core
