#pragma once

// The target of the check-list fillers: the items and the form the box reports its checked
// items in (the default value list, or one character per item once a list grows past 64).

#include "platform/ui/PickList.h"

#include <QString>

namespace ferolt::lookups {

enum class CheckValueFormat { Standard, StatesString };

struct CheckPickList
{
    ui::PickItemList items;
    CheckValueFormat format = CheckValueFormat::Standard;
};

// One character per item: '1' checked, '0' not.
QString statesString(const ui::PickItemList &items);

} // namespace ferolt::lookups
