/*
 * Keeps one process-wide dialog function that can be exchanged, and hands out a cancelling
 * substitute while none is set.
 */
#include "ConversionOptionsEntry.h"

#include <utility>

namespace ferolt::processing {

namespace {
// Built on first use, so a dialog can be installed during static initialisation whatever the order
// of the source files.
ConversionOptionsDialog &installed()
{
    static ConversionOptionsDialog dialog;
    return dialog;
}
} // namespace

ConversionOptionsDialog setConversionOptionsDialog(ConversionOptionsDialog Dialog)
{
    return std::exchange(installed(), std::move(Dialog));
}

ConversionOptionsDialog conversionOptionsDialog()
{
    if (installed())
        return installed();
    // The out arguments stay untouched, so callers must not read results from them after 254.
    return [](db::FbTransaction *, std::int32_t, documents::TVorgangsArt, std::int32_t, documents::TVorgangsArt &,
              TZuErzeugendeVorgaenge &, documents::TVorgangsEintraege &, documents::TVorgangskettenPositionen &, TUmwandlungsArt &,
              bool, bool) { return std::uint8_t(254); };
}

} // namespace ferolt::processing
