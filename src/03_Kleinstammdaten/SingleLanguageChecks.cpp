#include "SingleLanguageChecks.h"

#include "CheckPickList.h"
#include "LookupListFamily.h"

namespace ferolt::lookups {

namespace {

ui::PickItem checkItem(const QString &text, qint64 tag)
{
    ui::PickItem item;
    item.description = text;
    item.value = int(tag);
    item.tag = tag;
    return item;
}

} // namespace

std::uint8_t fillSingleLanguageCheck(CheckPickList &target, qsizetype cachedEntries, bool keineEinschraenkung,
                                     const CheckRows &rows)
{
    return fillFrame(target.items, cachedEntries == 0, [&] {
        if (cachedEntries > 64)
            target.format = CheckValueFormat::StatesString;
        ui::PickItemList out;
        if (keineEinschraenkung)
            out.add(checkItem(keineEinschraenkungText(), -1));
        for (const auto &[text, id] : rows)
            out.add(checkItem(text, id));
        target.items = std::move(out);
    });
}

} // namespace ferolt::lookups
