#include "DocumentEditingModule.h"

#include <array>

namespace ferolt::processing {

namespace {
std::array<DocumentEditingModuleFactory, 9> &factories()
{
    static std::array<DocumentEditingModuleFactory, 9> f;
    return f;
}
} // namespace

void setDocumentEditingModuleFactory(TVorgangsArt VorgangsArt, DocumentEditingModuleFactory Factory)
{
    if (VorgangsArt >= 0 && VorgangsArt <= 8)
        factories()[size_t(VorgangsArt)] = std::move(Factory);
}

std::unique_ptr<DocumentEditingModule> createDocumentEditingModule(TVorgangsArt VorgangsArt)
{
    if (VorgangsArt < 0 || VorgangsArt > 8 || !factories()[size_t(VorgangsArt)])
        return nullptr;
    return factories()[size_t(VorgangsArt)]();
}

} // namespace ferolt::processing
