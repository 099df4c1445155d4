#pragma once

// Creating the process-wide configuration and installing it in TGlobal.

#include <QStringList>
#include <functional>

class TGlobal;
class CurrencySource;

namespace ferolt::configuration {

// Makes TGlobal's glKonfiguration (replacing one there), hooks the configuration's reload of
// changed data into the lookup-list holder and, with a currency list, keeps the amount formats
// of the basic settings on that list's base currency after each of its reloads.
void installConfiguration(TGlobal &global, CurrencySource *currencies = nullptr,
                          std::function<QStringList()> printers = {});

} // namespace ferolt::configuration
