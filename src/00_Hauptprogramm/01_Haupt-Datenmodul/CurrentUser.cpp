/*
 * Keeps one replaceable callable as the source of the user ID and asks it afresh on each id()
 * call.
 */
#include "CurrentUser.h"

namespace currentuser {

namespace {
std::function<int()> &quelle()
{
    static std::function<int()> q;
    return q;
}
} // namespace

int id()
{
    return quelle() ? quelle()() : -101;
}

void setSource(std::function<int()> source)
{
    quelle() = std::move(source);
}

} // namespace currentuser
