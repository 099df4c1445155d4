#pragma once

#include <functional>

// The ID of the logged-on user (TGlobal's glBenutzer) as the writers of this library stamp it
// into audit columns. The user model lives above this library and installs the source.
namespace currentuser {

// -101 (the super user of a fresh user object) until a source is installed.
int id();
void setSource(std::function<int()> source);

} // namespace currentuser
