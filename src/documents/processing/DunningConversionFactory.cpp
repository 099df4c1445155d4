/*
 * Keeps one process-wide factory for dunning documents: the setter swaps it and returns the
 * previous one for restoring, and creation yields null while none is installed.
 */
#include "DunningConversionFactory.h"

#include <utility>

namespace ferolt::processing {

namespace {
DunningDocumentFactory &registered()
{
    static DunningDocumentFactory factory;
    return factory;
}
} // namespace

DunningDocumentFactory setDunningDocumentFactory(DunningDocumentFactory Factory)
{
    return std::exchange(registered(), std::move(Factory));
}

std::unique_ptr<DunningDocument> MahnungsVorgangErzeugen(db::FbTransaction *Transaktion)
{
    return registered() ? registered()(Transaktion) : nullptr;
}

} // namespace ferolt::processing
