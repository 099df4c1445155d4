#pragma once

// The lookup lists in one include: the family, every member, the month and day pick lists and
// the set that the holder of the caches loads.

#include "LookupLists.h"
#include "uUN_MonatsListen.h"
#include "uUN_Waehrungen.h"
