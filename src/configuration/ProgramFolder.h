#pragma once

#include <QString>

namespace ferolt::configuration {

// TGlobal's program folder; empty before TGlobal exists.
QString programFolder();

} // namespace ferolt::configuration
