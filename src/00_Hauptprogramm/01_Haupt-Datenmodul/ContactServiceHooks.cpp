/*
 * Holds the one program-wide hooks record, built empty on first use.
 */
#include "ContactServiceHooks.h"

ContactServiceHooks &contactServiceHooks()
{
    static ContactServiceHooks hooks;
    return hooks;
}
