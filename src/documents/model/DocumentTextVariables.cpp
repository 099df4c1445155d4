#include "DocumentTextVariables.h"

namespace ferolt::documents {

namespace {
std::shared_ptr<DocumentTextVariables> &registered()
{
    static std::shared_ptr<DocumentTextVariables> implementation;
    return implementation;
}
} // namespace

DocumentTextVariables::~DocumentTextVariables() = default;

void DocumentTextVariables::overrideValue(const QString &, const QString &) {}

DocumentTextVariables *documentTextVariables() { return registered().get(); }

std::shared_ptr<DocumentTextVariables> setDocumentTextVariables(std::shared_ptr<DocumentTextVariables> implementation)
{
    return std::exchange(registered(), std::move(implementation));
}

} // namespace ferolt::documents
