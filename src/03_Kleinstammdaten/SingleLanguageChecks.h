#pragma once

// The check-list filler of the single-language lists: the optional "(keine Einschränkung)"
// (tag -1), then the given rows unchecked with their ID as tag; above 64 entries in the cached
// list the edit value switches to the states string.

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>

namespace ferolt::lookups {

struct CheckPickList;

using CheckRows = QList<std::pair<QString, std::int32_t>>;

// 254 when the cached list is empty, 253 when filling failed, else 0.
std::uint8_t fillSingleLanguageCheck(CheckPickList &target, qsizetype cachedEntries, bool keineEinschraenkung,
                                     const CheckRows &rows);

} // namespace ferolt::lookups
