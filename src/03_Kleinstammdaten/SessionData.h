#pragma once

// What a logon loads: the session's lookup lists, the configuration and the user's folders.

#include <QStringList>
#include <cstdint>
#include <functional>

class TGlobal;
namespace db { class FbTransaction; }

namespace ferolt::lookups {

// After a logon: makes the session's lookup lists (document categories and number ranges
// included) and the configuration on their currency list, loads every lookup list, then every
// configuration section, and copies the user's folders into TGlobal's folder set. Returns the
// status of the lookup lists' load (0 all loaded); the configuration is loaded in any case.
// Database errors of the configuration pass to the caller.
std::uint8_t loadSessionData(TGlobal &global, db::FbTransaction *Transaktion = nullptr,
                             std::function<QStringList()> printers = {});

// At logoff: the configuration lets go of the currency list, then the lists are ended.
void releaseSessionData(TGlobal &global);

} // namespace ferolt::lookups
